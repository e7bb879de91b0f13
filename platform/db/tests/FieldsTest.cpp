// The TField family: conversions, display and edit texts, rejected input,
// ranges, Boolean texts, field lists and definitions.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/db/tests/DataSetTestSupport.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/db/FMTBcd.h"
#include "platform/db/MaskUtils.h"
#include "platform/db/SqlTimSt.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/tests/AtomicSaveTestSupport.h"
#include "platform/rtl/tests/TestHelpers.h"

namespace vx {
namespace {

// One data set with a field of every common type, in edit mode.
class FieldsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // FormatSettings() is global to the process. The copy taken here is put back in TearDown,
    // otherwise the values set below would leak into tests that run later. Pinning them keeps the
    // expected texts independent of the machine's locale.
    Saved = FormatSettings();
    FormatSettings().DecimalSeparator = '.';
    FormatSettings().ThousandSeparator = ',';
    FormatSettings().CurrencyString = "$";
    FormatSettings().CurrencyFormat = 0;
    FormatSettings().NegCurrFormat = 0;
    FormatSettings().CurrencyDecimals = 2;
    FormatSettings().ShortDateFormat = "yyyy-mm-dd";
    FormatSettings().DateSeparator = '-';
    FormatSettings().LongTimeFormat = "hh:nn:ss";
    FormatSettings().TimeSeparator = ':';
    DS = std::make_unique<TRefDataSet>(nullptr);
    // The names are the keys the tests pass to F, and the tables below depend on them. The order
    // matters too, since DefaultFieldClassesFollowTheTypes checks FieldNo against the position.
    const std::pair<const char*, TFieldType> Defs[] = {
        {"S", ftString},     {"I", ftInteger},  {"SI", ftSmallint}, {"W", ftWord},    {"B8", ftByte},
        {"SH", ftShortint},  {"L", ftLargeint}, {"LW", ftLongWord}, {"F", ftFloat},   {"C", ftCurrency},
        {"SG", ftSingle},    {"X", ftExtended}, {"Bo", ftBoolean},  {"D", ftDate},    {"T", ftTime},
        {"DT", ftDateTime},  {"M", ftMemo},     {"Bl", ftBlob},     {"V", ftVariant}, {"A", ftAutoInc},
        {"By", ftBytes},     {"G", ftGuid},
    };
    // Only three types need a size: 8 characters for the string, 4 bytes for the byte field and 38
    // characters for a GUID written with its braces and hyphens. ConversionsBetweenTypes relies on
    // the 8 and the 4.
    for (auto [Name, Type] : Defs)
      DS->FieldDefs()->Add(Name, Type, Type == ftString ? 8 : (Type == ftBytes ? 4 : (Type == ftGuid ? 38 : 0)));
    DS->Open();
    // Append leaves the data set in insert state, in which the field setters are accepted. Most
    // tests work on this one unposted record.
    DS->Append();
  }
  void TearDown() override {
    // The data set is destroyed first, while the pinned settings are still in force.
    DS.reset();
    FormatSettings() = Saved;
  }
  // Tests cast the result with static_cast, which checks nothing. The casts hold only as long as
  // each name has the class listed in DefaultFieldClassesFollowTheTypes.
  TField* F(const char* Name) { return DS->FieldByName(Name); }
  std::unique_ptr<TRefDataSet> DS;
  TFormatSettings Saved;
};

TEST_F(FieldsFixture, DefaultFieldClassesFollowTheTypes) {
  const std::pair<const char*, const char*> Cases[] = {
      {"S", "TStringField"},     {"I", "TIntegerField"},   {"SI", "TSmallintField"}, {"W", "TWordField"},
      {"B8", "TByteField"},      {"SH", "TShortintField"}, {"L", "TLargeintField"},  {"LW", "TLongWordField"},
      {"F", "TFloatField"},      {"C", "TCurrencyField"},  {"SG", "TSingleField"},   {"X", "TExtendedField"},
      {"Bo", "TBooleanField"},   {"D", "TDateField"},      {"T", "TTimeField"},      {"DT", "TDateTimeField"},
      {"M", "TMemoField"},       {"Bl", "TBlobField"},     {"V", "TVariantField"},   {"A", "TAutoIncField"},
      {"By", "TBytesField"},     {"G", "TGuidField"},
  };
  for (auto [Name, Class] : Cases) {
    EXPECT_EQ(F(Name)->ClassName(), Class) << Name;
    // FieldNo counts from 1 and Index from 0. They agree here because no field has been moved;
    // IndexReordersAndNamesAreChecked shows them parting once one has.
    EXPECT_EQ(F(Name)->FieldNo(), F(Name)->Index() + 1) << Name;
  }
  EXPECT_EQ(F("S")->Size(), 8);
  EXPECT_EQ(F("C")->DataType(), ftCurrency);
}

struct TextCase {
  const char* Field;
  const char* DisplayFormat;  // nullptr: none; Text uses it too while EditFormat is empty
  // A callable and not a value, because the rows need different typed setters: integer, float,
  // currency, date and time, Boolean, text, or Clear.
  std::function<void(TField*)> Set;
  const char* Text;
  const char* DisplayText;
};

TEST_F(FieldsFixture, DisplayTextFollowsDisplayFormat) {
  // For numbers Text follows the display format too, but for dates it stays in the pinned date and
  // time formats. The '/' in "dd/mm/yy" stands for the date separator, so it prints as '-'. A date
  // field drops the time part (+ 0.5 is noon). A currency without a format shows its symbol and
  // grouping in DisplayText only. An empty blob reads "(blob)" in lower case; BlobStreamsAndFiles
  // covers the upper case of a filled one.
  const TextCase Cases[] = {
      {"I", nullptr, [](TField* f) { f->SetAsInteger(-1234); }, "-1234", "-1234"},
      {"I", "#,##0", [](TField* f) { f->SetAsInteger(1234567); }, "1,234,567", "1,234,567"},
      {"SI", "000", [](TField* f) { f->SetAsInteger(7); }, "007", "007"},
      {"L", "#,##0", [](TField* f) { f->SetAsLargeInt(9000000000LL); }, "9,000,000,000", "9,000,000,000"},
      {"F", nullptr, [](TField* f) { f->SetAsFloat(2.5); }, "2.5", "2.5"},
      {"F", "0.00", [](TField* f) { f->SetAsFloat(2.5); }, "2.50", "2.50"},
      {"F", "#,##0.0", [](TField* f) { f->SetAsFloat(12345.67); }, "12,345.7", "12,345.7"},
      {"C", nullptr, [](TField* f) { f->SetAsFloat(1234.5); }, "1234.50", "$1,234.50"},
      {"C", "0.000", [](TField* f) { f->SetAsCurrency(Currency(2)); }, "2.000", "2.000"},
      {"SG", "0.0", [](TField* f) { f->SetAsFloat(0.25); }, "0.3", "0.3"},
      {"D", nullptr, [](TField* f) { f->SetAsDateTime(EncodeDate(2024, 3, 9) + 0.5); }, "2024-03-09", "2024-03-09"},
      {"D", "dd/mm/yy", [](TField* f) { f->SetAsDateTime(EncodeDate(2024, 3, 9)); }, "2024-03-09", "09-03-24"},
      {"T", nullptr, [](TField* f) { f->SetAsDateTime(EncodeTime(13, 5, 7, 0)); }, "13:05:07", "13:05:07"},
      {"DT", "yyyy mmm d hh:nn", [](TField* f) { f->SetAsDateTime(EncodeDate(2020, 1, 2) + EncodeTime(3, 4, 0, 0)); },
       "2020-01-02 03:04:00", "2020 Jan 2 03:04"},
      {"Bo", nullptr, [](TField* f) { f->SetAsBoolean(true); }, "True", "True"},
      {"S", nullptr, [](TField* f) { f->SetAsString("abc"); }, "abc", "abc"},
      {"M", nullptr, [](TField* f) { f->SetAsString("memo"); }, "memo", "(MEMO)"},
      {"Bl", nullptr, [](TField* f) { f->Clear(); }, "(blob)", "(blob)"},
  };
  for (const TextCase& C : Cases) {
    TField* Field = F(C.Field);
    // Several rows share a field, so a row without a format has to reset what an earlier row left
    // behind. Numeric and date fields each have their own SetDisplayFormat, hence the two casts;
    // for strings, memos, blobs and Booleans neither applies.
    if (auto* N = dynamic_cast<TNumericField*>(Field)) N->SetDisplayFormat(C.DisplayFormat ? C.DisplayFormat : "");
    if (auto* D = dynamic_cast<TDateTimeField*>(Field)) D->SetDisplayFormat(C.DisplayFormat ? C.DisplayFormat : "");
    C.Set(Field);
    EXPECT_EQ(Field->Text(), C.Text) << C.Field << " " << (C.DisplayFormat ? C.DisplayFormat : "");
    EXPECT_EQ(Field->DisplayText(), C.DisplayText) << C.Field << " " << (C.DisplayFormat ? C.DisplayFormat : "");
  }
}

TEST_F(FieldsFixture, EditFormatAppliesToTextOnly) {
  auto* Fl = static_cast<TFloatField*>(F("F"));
  Fl->SetDisplayFormat("0.00 kg");
  // Once an edit format is set, Text uses it in place of the display format. 3.14159 is edited as
  // "3.1" and shown as "3.14 kg", which keeps the unit out of the text being edited.
  Fl->SetEditFormat("0.0");
  Fl->SetAsFloat(3.14159);
  EXPECT_EQ(Fl->Text(), "3.1");
  EXPECT_EQ(Fl->DisplayText(), "3.14 kg");
}

struct BadTextCase {
  const char* Field;
  const char* Text;
  bool ConvertError;  // EConvertError, otherwise EDatabaseError
  // With nullptr only the kind of exception is checked, not its wording.
  const char* Message;
};

TEST_F(FieldsFixture, TextSettersRejectBadInputAndChangeNothing) {
  // Two kinds of refusal are told apart. Text that cannot be read as a number, date, time or GUID
  // is an EConvertError; a readable number outside the range of the type is an EDatabaseError that
  // names the range. 99999999999 does not fit 32 bits and must still be reported as out of range,
  // not as unreadable. A bad Boolean text counts as an EDatabaseError.
  const BadTextCase Cases[] = {
      {"I", "12x", true, "'12x' is not a valid integer value for field 'I'"},
      {"I", "99999999999", false, "99999999999 is not a valid value for field 'I'. The allowed range is -2147483648 to 2147483647"},
      {"SI", "40000", false, "40000 is not a valid value for field 'SI'. The allowed range is -32768 to 32767"},
      {"W", "-1", false, "-1 is not a valid value for field 'W'. The allowed range is 0 to 65535"},
      {"B8", "256", false, "256 is not a valid value for field 'B8'. The allowed range is 0 to 255"},
      {"SH", "-129", false, "-129 is not a valid value for field 'SH'. The allowed range is -128 to 127"},
      {"F", "1.2.3", true, "'1.2.3' is not a valid floating point value for field 'F'"},
      {"C", "abc", true, "'abc' is not a valid floating point value for field 'C'"},
      {"Bo", "maybe", false, "'maybe' is not a valid boolean value for field 'Bo'"},
      {"D", "2024-13-45", true, nullptr},
      {"T", "25:99:00", true, nullptr},
      {"G", "{nonsense}", true, nullptr},
  };
  for (const BadTextCase& C : Cases) {
    TField* Field = F(C.Field);
    // Each field starts from a valid value, so that "nothing changed" can be told from "became
    // null". A GUID field needs a GUID text and a Boolean field a Boolean; the rest take 5, which
    // for the date and time fields is a day number.
    Field->SetAsVariant(Field->DataType() == ftGuid ? Variant("{00000000-0000-0000-0000-000000000001}")
                        : Field->DataType() == ftBoolean ? Variant(true)
                                                          : Variant(5));
    Variant Before = Field->Value();
    try {
      Field->SetText(C.Text);
      ADD_FAILURE() << C.Field << " accepted " << C.Text;
    } catch (EConvertError& E) {
      EXPECT_TRUE(C.ConvertError) << C.Field << ": " << E.Message();
      if (C.Message) {
        EXPECT_EQ(E.Message(), C.Message);
      }
    } catch (EDatabaseError& E) {
      EXPECT_FALSE(C.ConvertError) << C.Field << ": " << E.Message();
      if (C.Message) {
        EXPECT_EQ(E.Message(), C.Message);
      }
    }
    // This runs after either handler, so it also covers a setter that raises the right error but
    // has already stored something.
    EXPECT_TRUE(Field->Value() == Before) << C.Field;
  }
}

TEST_F(FieldsFixture, MinAndMaxValueNarrowTheRange) {
  auto* I = static_cast<TIntegerField*>(F("I"));
  // The limits are inclusive, so 10 is accepted and 11 is not. They apply to the typed setter and
  // to SetText alike, and a refused value leaves the previous one in place.
  I->SetMinValue(1);
  I->SetMaxValue(10);
  I->SetAsInteger(10);
  EXPECT_THROW(I->SetAsInteger(11), EDatabaseError);
  EXPECT_THROW(I->SetText("0"), EDatabaseError);
  EXPECT_EQ(I->AsInteger(), 10);
  auto* Fl = static_cast<TFloatField*>(F("F"));
  Fl->SetMinValue(-1);
  Fl->SetMaxValue(1);
  Fl->SetAsFloat(0.5);
  EXPECT_THROW(Fl->SetAsFloat(1.5), EDatabaseError);
  EXPECT_DOUBLE_EQ(Fl->AsFloat(), 0.5);
}

TEST_F(FieldsFixture, BooleanDisplayValues) {
  auto* B = static_cast<TBooleanField*>(F("Bo"));
  struct Case {
    const char* Values;
    const char* Input;
    bool Expected;
    const char* Shown;
  };
  // Input is matched without regard to case, and the beginning of a text is enough: "FAL" means
  // False and "y" means Yes. "of" selects Off although On starts with the same letter. The shown
  // text is always the full one from DisplayValues, or True and False when none are set.
  const Case Cases[] = {
      {"", "t", true, "True"},       {"", "FAL", false, "False"},     {"Yes;No", "y", true, "Yes"},
      {"Yes;No", "NO", false, "No"}, {"On;Off", "of", false, "Off"}, {"Ja;Nein", "ja", true, "Ja"},
  };
  for (const Case& C : Cases) {
    B->SetDisplayValues(C.Values);
    B->SetText(C.Input);
    EXPECT_EQ(B->AsBoolean(), C.Expected) << C.Values << " " << C.Input;
    EXPECT_EQ(B->DisplayText(), C.Shown) << C.Values << " " << C.Input;
  }
  B->SetDisplayValues("Yes;No");
  // Custom texts replace the default ones and do not add to them, so "True" is no longer
  // understood.
  EXPECT_THROW(B->SetText("True"), EDatabaseError);
  B->SetText("");
  EXPECT_TRUE(B->IsNull());
  EXPECT_EQ(B->DisplayText(), "");
}

TEST_F(FieldsFixture, ConversionsBetweenTypes) {
  F("S")->SetAsInteger(42);
  EXPECT_EQ(F("S")->AsInteger(), 42);
  F("S")->SetAsString("toolongtext");  // cut to Size
  // A string longer than Size is cut without an error, while the byte field further down raises on
  // its fifth byte. What is left, "toolongt", is not a number, so reading it as an integer raises.
  EXPECT_EQ(F("S")->AsString(), "toolongt");
  EXPECT_THROW(F("S")->AsInteger(), EConvertError);
  F("I")->SetAsString(" 17 ");
  EXPECT_DOUBLE_EQ(F("I")->AsFloat(), 17.0);
  EXPECT_EQ(F("I")->AsString(), "17");
  F("I")->SetAsFloat(2.6);
  // Assigning a float to an integer field rounds, 2.6 to 3, and does not truncate.
  EXPECT_EQ(F("I")->AsInteger(), 3);
  F("F")->SetAsString("1e3");
  EXPECT_EQ(F("F")->AsInteger(), 1000);
  EXPECT_EQ(F("F")->AsCurrency(), Currency(1000));
  F("L")->SetAsVariant(Variant(static_cast<long long>(1) << 40));
  EXPECT_EQ(F("L")->AsLargeInt(), Int64(1) << 40);
  // 2^40 does not fit into 32 bits. Reading it as an Integer must raise and not hand back the low
  // bits.
  EXPECT_THROW(F("L")->AsInteger(), ERangeError);
  F("V")->SetAsVariant(Variant("text"));
  EXPECT_EQ(F("V")->AsString(), "text");
  F("By")->SetAsBytes({1, 2, 3});
  // Three bytes in a field of size 4 come back as three; the value is not padded to the field's
  // size.
  EXPECT_EQ(F("By")->AsBytes(), (TBytes{1, 2, 3}));
  EXPECT_THROW(F("By")->SetAsBytes({1, 2, 3, 4, 5}), EDatabaseError);
  F("G")->SetAsString("{6B29FC40-CA47-1067-B31D-00DD010662DA}");
  EXPECT_EQ(F("G")->AsString(), "{6B29FC40-CA47-1067-B31D-00DD010662DA}");
  // Access as a type the field does not have.
  try {
    // A Boolean has no reading as a date, so the getter raises and names both the field and the
    // requested type. The next check makes the same point for a setter, with a Boolean assigned to
    // a date field.
    F("Bo")->AsDateTime();
    FAIL();
  } catch (EDatabaseError& E) {
    EXPECT_EQ(E.Message(), "Cannot access field 'Bo' as type DateTime");
  }
  EXPECT_THROW(F("D")->SetAsBoolean(true), EDatabaseError);
  F("I")->Clear();
  EXPECT_TRUE(F("I")->IsNull());
  // A null field reads as 0 through the typed getter, so a caller that must tell null from zero
  // has to ask IsNull or look at Value.
  EXPECT_EQ(F("I")->AsInteger(), 0);
  EXPECT_EQ(F("I")->AsString(), "");
  EXPECT_TRUE(VarIsNull(F("I")->Value()));
}

TEST_F(FieldsFixture, ReadOnlyFieldsAndGetSetTextEvents) {
  // Read-only belongs to the single field: "S" refuses changes while "I" in the same record still
  // accepts them.
  F("S")->SetReadOnly(true);
  try {
    F("S")->SetAsString("x");
    FAIL();
  } catch (EDatabaseError& E) {
    EXPECT_EQ(E.Message(), "Field 'S' cannot be modified");
  }
  EXPECT_FALSE(F("S")->CanModify());
  EXPECT_TRUE(F("I")->CanModify());
  // One handler serves both texts, and Display tells it which is wanted: true for DisplayText,
  // false for Text. It reads AsString, which does not come back through the handler, so there is
  // no recursion.
  F("I")->SetOnGetText([](TField* Sender, String& Text, bool Display) {
    Text = (Display ? "#" : "") + Sender->AsString();
  });
  // The handler takes the place of the normal parsing. "abcd" is no integer, yet it is accepted,
  // because the handler stores its length, 4.
  F("I")->SetOnSetText([](TField* Sender, const String& Text) { Sender->SetAsInteger(Integer(Text.size())); });
  F("I")->SetText("abcd");
  EXPECT_EQ(F("I")->AsInteger(), 4);
  EXPECT_EQ(F("I")->Text(), "4");
  EXPECT_EQ(F("I")->DisplayText(), "#4");
  int Changes = 0;
  // Attached only after the earlier assignments, so the count covers the single SetAsInteger that
  // follows.
  F("I")->SetOnChange([&](TField*) { ++Changes; });
  F("I")->SetAsInteger(9);
  EXPECT_EQ(Changes, 1);
}

TEST_F(FieldsFixture, BlobStreamsAndFiles) {
  auto* Bl = static_cast<TBlobField*>(F("Bl"));
  TMemoryStream In;
  // The length is given explicitly because the data begins with a zero byte. Anything that
  // measured it as a C string would find it empty. The 9 bytes are two control bytes and the seven
  // letters of "payload".
  In.WriteBuffer("\x00\x01payload", 9);
  // Writing left the position at the end, so the stream is rewound before the field loads from it.
  In.SetPosition(0);
  Bl->LoadFromStream(&In);
  EXPECT_EQ(Bl->BlobSize(), 9);
  EXPECT_EQ(Bl->DisplayText(), "(BLOB)");
  TMemoryStream Out;
  Bl->SaveToStream(&Out);
  EXPECT_EQ(Out.Size(), 9);
  String Path = "/tmp/vx_blob_field_test.bin";
  Bl->SaveToFile(Path);
  // Cleared between saving and loading, so that the comparison below can succeed only with bytes
  // that came from the file.
  Bl->Clear();
  EXPECT_TRUE(Bl->IsNull());
  Bl->LoadFromFile(Path);
  EXPECT_EQ(Bl->AsString(), String("\x00\x01payload", 9));
  std::remove(Path.c_str());
}

// A blob saved to a file replaces it whole or not at all.
TEST_F(FieldsFixture, BlobSavedToAFileReplacesItWholeOrNotAtAll) {
  auto* Bl = static_cast<TBlobField*>(F("Bl"));
  // 10005 bytes with a zero byte five places before the end. A save that treated the value as a C
  // string would lose the tail.
  Bl->SetAsString(String(10000, 'b') + String("\x00 end", 5));
  // The helpers get a plain function from file name to save, so they need not know about fields.
  // It captures the field pointer by value; the field belongs to the fixture's data set and lives
  // until TearDown.
  auto Save = [Bl](const String& FileName) { Bl->SaveToFile(FileName); };
  savetest::ExpectFailedSaveKeepsOldFile(Save);
  savetest::ExpectPlantedLinksAreNotFollowed(Save);
}

// Saves fixed bytes, or fails, like a graphic would.
class TSavedThing : public TPersistent, public IStreamPersist {
 public:
  bool Fail = false;
  // Empty because Assign only asks the object to save itself; nothing here loads it.
  void LoadFromStream(TStream*) override {}
  void SaveToStream(TStream* Stream) override {
    // Raised before any byte is written. The blob test uses it to show that a failed Assign leaves
    // the old value alone.
    if (Fail) throw EWriteError("Stream write error");
    Stream->WriteBuffer("\x89PNG", 4);
  }
};

TEST_F(FieldsFixture, BlobAssignTakesBlobsStringsAndStreamables) {
  auto* Bl = static_cast<TBlobField*>(F("Bl"));
  // Handled through the blob base class, since a memo is a blob field and Assign works the same
  // for both.
  auto* M = static_cast<TBlobField*>(F("M"));
  TSavedThing Thing;
  Bl->Assign(&Thing);
  EXPECT_EQ(Bl->AsString(), String("\x89PNG", 4));
  // Blob to blob copies the bytes as they are, including the \x89 that is not text, even though
  // the target is a memo.
  M->Assign(Bl);
  EXPECT_EQ(M->BlobSize(), 4);
  TStringList L;
  L.Add("one");
  L.Add("two");
  M->Assign(&L);
  // A string list arrives as its Text, with the list's own line breaks; the expected value is
  // taken from the list so that the test does not fix which ones they are.
  EXPECT_EQ(M->AsString(), L.Text());
  // A failing save leaves the value as it was.
  Thing.Fail = true;
  EXPECT_THROW(Bl->Assign(&Thing), EWriteError);
  // Still the four bytes of the first, successful Assign.
  EXPECT_EQ(Bl->BlobSize(), 4);
  Bl->Assign(nullptr);
  EXPECT_TRUE(Bl->IsNull());
  // Cancel leaves the insert state that SetUp created, so the next Assign has to be refused for
  // the state alone, whatever its source.
  DS->Cancel();
  ExpectRaises<EDatabaseError>([&] { Bl->Assign(&L); }, "Dataset not in edit or insert mode");
}

TEST_F(FieldsFixture, ValidCharsOfNumbers) {
  EXPECT_TRUE(F("I")->IsValidChar('5'));
  EXPECT_TRUE(F("F")->IsValidChar('.'));
  EXPECT_FALSE(F("I")->IsValidChar('x'));
  EXPECT_TRUE(F("S")->IsValidChar('x'));
  // An explicit set replaces the default rule: a string field accepted 'x' before and now accepts
  // only what the set contains.
  F("S")->SetValidChars({'a', 'b'});
  EXPECT_FALSE(F("S")->IsValidChar('x'));
}

TEST(Fields, IndexReordersAndNamesAreChecked) {
  auto DS = dbtest::MakePeople(2);
  DS->Open();
  TField* Price = DS->FieldByName("Price");
  // Moving a field changes its place in the list and shifts the others, so Id goes to 1. FieldNo
  // stays 3, because it tells where the field stands in the record, not in the list.
  Price->SetIndex(0);
  EXPECT_EQ(DS->Fields()->Fields(0), Price);
  EXPECT_EQ(DS->Fields()->Fields(1)->FieldName(), "Id");
  EXPECT_EQ(Price->FieldNo(), 3);
  EXPECT_THROW(DS->Fields()->Fields(9), EDatabaseError);
  // Names are found without regard to case. FindField answers nullptr for an unknown name, whereas
  // an index past the end raises.
  EXPECT_EQ(DS->FindField("price"), Price);
  EXPECT_EQ(DS->FindField("nope"), nullptr);
  // The new name is already taken by another field of the same data set.
  EXPECT_THROW(DS->FieldByName("Id")->SetFieldName("Name"), EDatabaseError);
  EXPECT_THROW(Price->SetSize(4), EDatabaseError);
  EXPECT_EQ(Price->DisplayLabel(), "Price");
  Price->SetDisplayLabel("Cost");
  EXPECT_EQ(Price->DisplayName(), "Cost");
}

TEST(Fields, AFreedFieldHasLeftItsDataSetWhenItsWatchersHearOfIt) {
  auto DS = dbtest::MakePeople(2);
  DS->Open();
  TField* Price = DS->FieldByName("Price");
  struct TWatcher : TComponent {
    using TComponent::TComponent;
    TDataSet* Watched = nullptr;
    // Starts as a non-null marker that is never dereferenced. A nullptr at the end therefore
    // proves two things: the notification arrived, and the lookup made inside it found nothing.
    TField* FoundThen = reinterpret_cast<TField*>(1);
    void Notification(TComponent* AComponent, TOperation Operation) override {
      TComponent::Notification(AComponent, Operation);
      // The cast succeeds only while the object is still a TField. If the notice came as late as
      // the TComponent destructor, the dynamic type would already be the base class and FoundThen
      // would keep its marker. So the field must announce its removal early, but after it has left
      // the data set.
      if (Operation == opRemove && dynamic_cast<TField*>(AComponent)) FoundThen = Watched->FindField("Price");
    }
  } Watcher(nullptr);
  Watcher.Watched = DS.get();
  // Registers the watcher for the field's destruction; it is neither the field's owner nor its
  // data set.
  Price->FreeNotification(&Watcher);
  delete Price;
  EXPECT_EQ(Watcher.FoundThen, nullptr) << "a control looking the field up again must not find it";
  EXPECT_EQ(DS->FindField("Price"), nullptr);
}

TEST(FieldDefs, AddFindAndErrors) {
  TRefDataSet DS(nullptr);
  DS.FieldDefs()->Add("A", ftString, 10, true);
  DS.FieldDefs()->Add("B", ftInteger);
  EXPECT_EQ(DS.FieldDefs()->Count(), 2);
  // Lookup ignores case here as well. Unlike FindField on a data set, Find raises for an unknown
  // name.
  EXPECT_EQ(DS.FieldDefs()->Find("a")->Size(), 10);
  EXPECT_TRUE(DS.FieldDefs()->Find("A")->Required());
  EXPECT_EQ(DS.FieldDefs()->IndexOf("B"), 1);
  EXPECT_EQ(DS.FieldDefs()->Items(1)->FieldNo(), 2);
  EXPECT_THROW(DS.FieldDefs()->Find("C"), EDatabaseError);
  EXPECT_THROW(DS.FieldDefs()->Add("", ftInteger), EDatabaseError);
  EXPECT_THROW(DS.FieldDefs()->Add("C", ftString, -1), EDatabaseError);
  // The refused additions must leave nothing behind, so the count is still the two valid
  // definitions.
  EXPECT_EQ(DS.FieldDefs()->Count(), 2);
  TFieldDef* Child = DS.FieldDefs()->Items(0)->AddChild();
  Child->SetName("Inner");
  EXPECT_TRUE(DS.FieldDefs()->Items(0)->HasChildDefs());
  DS.Open();
  // Size and the required flag set on the definition reach the field that Open creates from it.
  EXPECT_TRUE(DS.FieldByName("A")->Required());
  EXPECT_EQ(DS.FieldByName("A")->Size(), 10);
}

TEST(IndexDefs, FindAndFieldsLookup) {
  TRefDataSet DS(nullptr);
  DS.IndexDefs()->Add("PK", "Id", {ixPrimary, ixUnique});
  DS.IndexDefs()->Add("ByName", "Name;Id", {ixCaseInsensitive});
  EXPECT_TRUE(DS.IndexDefs()->Find("pk")->Options().Contains(ixPrimary));
  EXPECT_THROW(DS.IndexDefs()->Find("None"), EDatabaseError);
  EXPECT_THROW(DS.IndexDefs()->Add("PK", "X", {}), EDatabaseError);
  // An index matches when the wanted fields are the leading ones of its list, so "Name" finds
  // "Name;Id". The flag asks for case-insensitive matching; with false the same index is passed
  // over, because it was defined with ixCaseInsensitive.
  EXPECT_EQ(DS.IndexDefs()->GetIndexForFields("Name", true)->Name(), "ByName");
  EXPECT_EQ(DS.IndexDefs()->GetIndexForFields("Name", false), nullptr);
  // Whole field names are compared. "Nam" is a prefix of the index's text but not a field in it.
  EXPECT_EQ(DS.IndexDefs()->GetIndexForFields("Nam", true), nullptr);
  // The key fields come from the index marked ixPrimary, and the data set need not be open for
  // that.
  EXPECT_EQ(DS.PSGetKeyFields(), "Id");
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

class DecimalFields : public ::testing::Test {
 protected:
  void SetUp() override {
    // Same save and restore of the global settings as in FieldsFixture, needed here because the
    // tests parse and print decimals, dates and times.
    Saved = FormatSettings();
    FormatSettings().DecimalSeparator = '.';
    FormatSettings().ThousandSeparator = ',';
    FormatSettings().ShortDateFormat = "yyyy-mm-dd";
    FormatSettings().DateSeparator = '-';
    FormatSettings().LongTimeFormat = "hh:nn:ss";
    FormatSettings().TimeSeparator = ':';
    DS = std::make_unique<TRefDataSet>(nullptr);
    // For both decimal types the size is the number of decimals, 2 and 4, not a length.
    DS->FieldDefs()->Add("B", ftBCD, 2);
    DS->FieldDefs()->Add("FB", ftFMTBcd, 4);
    // 20 digits in all with 4 decimals leave 16 for the integer part. It has to be set before
    // Open, which builds the field from this definition.
    DS->FieldDefs()->Items(1)->SetPrecision(20);
    DS->FieldDefs()->Add("TS", ftTimeStamp);
    DS->Open();
    DS->Append();
  }
  void TearDown() override {
    DS.reset();
    FormatSettings() = Saved;
  }
  std::unique_ptr<TRefDataSet> DS;
  TFormatSettings Saved;
};

TEST_F(DecimalFields, BcdFieldsKeepExactValues) {
  TField* B = DS->FieldByName("B");
  TField* FB = DS->FieldByName("FB");
  EXPECT_EQ(B->ClassName(), "TBCDField");
  EXPECT_EQ(FB->ClassName(), "TFMTBCDField");
  B->SetText("12.345");  // two decimals
  EXPECT_EQ(B->AsString(), "12.35");
  static_cast<TBCDField*>(B)->SetDisplayFormat("#,##0.00");
  // The typed setter goes through a double, so the test uses 1234567.5, which a double holds
  // exactly.
  B->SetAsFloat(1234567.5);
  EXPECT_EQ(B->DisplayText(), "1,234,567.50");
  FB->SetText("1234567890123456.7891");
  // 16 integer digits and 4 decimals fill the field's 20 digits completely. A double could not
  // keep them all, so the text shows that the value is stored as a decimal.
  EXPECT_EQ(FB->AsString(), "1234567890123456.7891");
  EXPECT_EQ(BcdToStr(FB->AsBCD()), "1234567890123456.7891");
  FB->SetAsBCD(BcdAdd(FB->AsBCD(), StrToBcd("0.0009")));
  // 0.7891 + 0.0009 is 0.7900, and the trailing zeros are not printed.
  EXPECT_EQ(FB->AsString(), "1234567890123456.79");
  const char* Bad[] = {"12a", "1.2.3", ""};
  for (const char* S : Bad) {
    Variant Before = FB->Value();
    if (*S) {
      // Unreadable text raises a conversion error, while the number with too many integer digits
      // further down raises a database error. The value stays the same in both cases.
      EXPECT_THROW(FB->SetText(S), EConvertError) << S;
      EXPECT_EQ(FB->AsString(), "1234567890123456.79") << S;
    }
    (void)Before;
  }
  EXPECT_THROW(FB->SetText("123456789012345678.5"), EDatabaseError);  // 18 integer digits > 20 - 4
  EXPECT_EQ(FB->AsString(), "1234567890123456.79");
}

TEST_F(DecimalFields, TimeStampField) {
  TField* TS = DS->FieldByName("TS");
  EXPECT_EQ(TS->ClassName(), "TSQLTimeStampField");
  TS->SetAsDateTime(EncodeDate(2021, 7, 4) + EncodeTime(10, 20, 30, 0));
  TSQLTimeStamp T = TS->AsSQLTimeStamp();
  EXPECT_EQ(T.Year, 2021);
  EXPECT_EQ(T.Month, 7);
  EXPECT_EQ(T.Hour, 10);
  // The dots are literal characters of the mask, so they appear as written although the pinned
  // date separator is '-'.
  static_cast<TSQLTimeStampField*>(TS)->SetDisplayFormat("dd.mm.yyyy hh:nn");
  EXPECT_EQ(TS->DisplayText(), "04.07.2021 10:20");
  EXPECT_DOUBLE_EQ(TS->AsDateTime(), EncodeDate(2021, 7, 4) + EncodeTime(10, 20, 30, 0));
  EXPECT_THROW(TS->SetText("not a time"), Exception);
  // A minute of 20 is from the value assigned at the start, so the refused text has not touched
  // it.
  EXPECT_EQ(TS->AsSQLTimeStamp().Minute, 20);
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

TEST(AggregateField, LivesInAggFieldsAndShowsItsValue) {
  // Owns both fields created with new below. Locals are destroyed in reverse order, so the data
  // set goes before this owner.
  TComponent Owner(nullptr);
  auto DS = dbtest::MakePeople(3);
  auto* Total = new TAggregateField(&Owner);
  Total->SetFieldName("Total");
  Total->SetExpression("SUM(Price)");
  // The field joins AggFields and not Fields because of its kind, which is fixed by its class:
  // trying to make it fkData raises.
  Total->SetDataSet(DS.get());
  EXPECT_EQ(DS->AggFields()->Count(), 1);
  EXPECT_EQ(DS->Fields()->Count(), 0);
  EXPECT_EQ(Total->FieldKind(), fkAggregate);
  EXPECT_THROW(Total->SetFieldKind(fkData), EDatabaseError);
  DS->Open();
  EXPECT_EQ(DS->FieldCount(), 5);  // the aggregate does not stop default fields
  // The records are there and the expression is set, but this data set does not evaluate it. The
  // field stays null until SetAggregateValue supplies a number.
  EXPECT_TRUE(Total->IsNull());
  Total->SetDisplayFormat("0.00");
  Total->SetAggregateValue(Variant(15.0));
  EXPECT_EQ(Total->DisplayText(), "15.00");
  EXPECT_EQ(Total->AsInteger(), 15);
  Total->SetActive(false);
  // Switching the aggregate off hides the value that was set above.
  EXPECT_TRUE(Total->IsNull());
  auto* Dup = new TIntegerField(&Owner);
  Dup->SetFieldName("Total");
  // Closed first, so that the refusal below comes from the name and not from the data set being
  // open.
  DS->Close();
  // The new field is an ordinary one and would go into Fields, yet its name clashes with one in
  // AggFields. Names have to be unique across both lists.
  EXPECT_THROW(Dup->SetDataSet(DS.get()), EDatabaseError);
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

TEST(BlobStream, ReadsAndWritesThroughTheField) {
  auto DS = std::make_unique<TRefDataSet>(nullptr);
  DS->FieldDefs()->Add("M", ftMemo);
  // The record is added before Open, so the memo has content to read from the start.
  DS->AddRecordValues({Variant("hello")});
  DS->Open();
  TField* M = DS->FieldByName("M");
  {
    auto R = DS->CreateBlobStream(M, false);
    EXPECT_EQ(R->Size(), 5);
    char Buf[5];
    R->ReadBuffer(Buf, 5);
    EXPECT_EQ(String(Buf, 5), "hello");
    // A stream opened for reading refuses writes even though it belongs to a blob that could be
    // written.
    EXPECT_THROW(R->WriteBuffer("x", 1), EDatabaseError);
  }
  EXPECT_THROW(DS->CreateBlobStream(M, true), EDatabaseError);  // not editing
  DS->Edit();
  {
    // Opening for writing starts from nothing: the result is "new text", with no trace of "hello".
    // The two writes follow each other, and the block ends the stream before Post, so its content
    // is complete when the record is posted.
    auto W = DS->CreateBlobStream(M, true);
    W->WriteBuffer("new ", 4);
    W->WriteBuffer("text", 4);
  }
  DS->Post();
  EXPECT_EQ(M->AsString(), "new text");
}

// Edit masks on field texts: what is stored, what Text and DisplayText show
// and which texts are refused without a change.
TEST_F(FieldsFixture, EditMaskAppliesToText) {
  struct Case {
    const char* Field;
    const char* Mask;
    const char* Input;
    const char* Stored;  // AsString afterwards; nullptr: refused
    const char* Shown;   // Text and, for text fields, DisplayText
  };
  // A mask has three parts: the pattern, 1 or 0 for whether literals are stored, and the character
  // that marks a blank. With 0, "555-1234" is stored as "5551234" and shown with its hyphen again;
  // with 1 the hyphen is stored even if it was not typed. '>' turns letters into capitals, and '!'
  // fills from the right, so "7" shows as "  7". Refused are a blank in a required place, one
  // digit too many, and a digit where a letter belongs.
  const Case Cases[] = {
      {"S", "000-0000;0;_", "555-1234", "5551234", "555-1234"},
      {"S", "000-0000;0;_", "5551234", "5551234", "555-1234"},
      {"S", "000-0000;1;_", "5551234", "555-1234", "555-1234"},
      {"S", "000-0000;1;_", "555-1234", "555-1234", "555-1234"},
      {"S", ">LL-00;1;_", "ab-12", "AB-12", "AB-12"},
      {"S", "!999;0;_", "7", "7", "  7"},
      {"S", "000-0000;0;_", "555-12_4", nullptr, nullptr},
      {"S", "000-0000;0;_", "55512345", nullptr, nullptr},
      {"S", "LL;0;_", "a1", nullptr, nullptr},
      {"I", "999;0;_", "42", "42", "42"},
      {"I", "999;0;_", "4x", nullptr, nullptr},
      {"F", "0.00;1;_", "1.25", "1.25", "1.25"},
      {"F", "0.00;0;_", "125", "1.25", "1.25"},  // converted with its literals
      {"D", "0000-00-00;1;_", "2024-02-29", "2024-02-29", "2024-02-29"},
  };
  for (const Case& C : Cases) {
    TField* Field = F(C.Field);
    // The previous row may have left a mask on the same field. It is removed before the starting
    // value is set, and the new mask is applied only afterwards.
    Field->SetEditMask("");
    Field->SetAsString(Field->DataType() == ftString ? "keep" : (Field->DataType() == ftDate ? "2000-01-01" : "5"));
    const Variant Before = Field->Value();
    Field->SetEditMask(C.Mask);
    EXPECT_EQ(Field->EditMask(), C.Mask);
    if (!C.Stored) {
      try {
        Field->SetText(C.Input);
        ADD_FAILURE() << C.Field << " accepted " << C.Input << " for " << C.Mask;
      } catch (const EDBEditError& E) {
        EXPECT_EQ(E.Message(), "Invalid input value");
      }
      // The mask is checked before anything is stored, so a refused text leaves the starting value
      // in place.
      EXPECT_EQ(VarCompareValue(Field->Value(), Before), vrEqual) << C.Input;
      continue;
    }
    Field->SetText(C.Input);
    EXPECT_EQ(Field->AsString(), C.Stored) << C.Field << " " << C.Mask << " " << C.Input;
    EXPECT_EQ(Field->Text(), C.Shown) << C.Field << " " << C.Mask << " " << C.Input;
    // Only string fields show the masked text in DisplayText as well; numbers and dates have
    // display formats of their own, so just their Text is compared.
    if (Field->DataType() == ftString) {
      EXPECT_EQ(Field->DisplayText(), C.Shown);
    }
  }
}

TEST_F(FieldsFixture, EditMaskLeavesEmptyTextEventsAndNullAlone) {
  TField* S = F("S");
  S->SetEditMask("000;0;_");
  S->SetText("123");
  S->SetText("");  // clearing is not checked against the mask
  EXPECT_EQ(S->AsString(), "");
  S->Clear();
  EXPECT_EQ(S->Text(), "");
  EXPECT_EQ(S->DisplayText(), "");
  String Seen;
  // With a handler attached the mask no longer judges the input: "abc" does not fit "000" and is
  // passed on as typed. This handler only records it and does not store it in the field.
  S->SetOnSetText([&](TField*, const String& T) { Seen = T; });
  EXPECT_NO_THROW(S->SetText("abc"));  // the handler decides
  EXPECT_EQ(Seen, "abc");
  // The handler's text wins over the mask for display too.
  S->SetOnGetText([](TField*, String& T, bool) { T = "own"; });
  EXPECT_EQ(S->DisplayText(), "own");
}

}  // namespace
}  // namespace vx
