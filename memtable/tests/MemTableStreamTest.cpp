// The record store's component stream, binary and text.

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>

#include "memtable/tests/MemTableTestUtil.h"
#include "platform/db/FMTBcd.h"
#include "platform/db/SqlTimSt.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"

namespace vx {
namespace {

using mttest::TEventLog;
using mttest::TStoreFixture;

// ---------------------------------------------------------------------------
// Helpers

String Saved(TMemTableDataVx* Store, bool Text) {
  // Both switches stay on in the store after the call, so a later save of the same store writes
  // its structure and records as well.
  Store->SetStoreStructInStream(true);
  Store->SetStoreRecordsInStream(true);
  TMemoryStream Bin;
  WriteComponent(Bin, Store);
  // Writing leaves the position at the end, and the conversion to text reads from the current
  // position.
  Bin.SetPosition(0);
  // The length is passed explicitly because the binary form can hold zero bytes, which would cut
  // short a string built from the pointer alone.
  if (!Text) return String(static_cast<const char*>(Bin.Memory()), static_cast<std::size_t>(Bin.Size()));
  TMemoryStream Out;
  ObjectBinaryToText(&Bin, &Out);
  return String(static_cast<const char*>(Out.Memory()), static_cast<std::size_t>(Out.Size()));
}

// Puts the saved form back into a stream, turns text into binary first where needed, and reads the
// component over an emptied store.
void Load(TMemTableDataVx* Store, const String& Data, bool Text) {
  TMemoryStream In;
  In.WriteBuffer(Data.data(), static_cast<Int64>(Data.size()));
  In.SetPosition(0);
  TMemoryStream Bin;
  if (Text) {
    ObjectTextToBinary(&In, &Bin);
    Bin.SetPosition(0);
  }
  // Drops the fields the store may already have, so that the result comes from the stream alone.
  Store->DestroyTable();
  // For text the binary form is in the second stream; binary data is read directly from the first,
  // which was rewound above.
  ReadComponent(Text ? Bin : In, Store);
}

Variant Bytes(std::initializer_list<Byte> B) {
  // The upper bound is the count less one: four bytes give 0..3, and an empty list gives 0..-1, an
  // array without elements that is still not Null.
  Variant A = VarArrayCreate({0, static_cast<Integer>(B.size()) - 1}, varByte);
  Integer I = 0;
  for (Byte X : B) A.SetElement({I++}, Variant(X));
  return A;
}

// A comparable text of a value, its type included.
String Described(const Variant& V) {
  if (VarIsNull(V)) return "Null";
  // The prefix keeps values of different types apart even when their texts match. The bytes 1, 2,
  // 0, 255 become "bytes:1,2,0,255,".
  if (V.VType() == VarArrayOfBytesVarType) {
    String R = "bytes:";
    for (Byte B : VarToVarBytes(V)) R += IntToStr(Integer(B)) + ",";
    return R;
  }
  // These three variant types get their codes at run time, so they are compared with function
  // results and could not be case labels.
  if (V.VType() == VarSQLTimeStamp()) return "ts:" + VarSQLTimeStampToISO8601(V);
  if (V.VType() == VarSQLTimeStampOffset()) return "tso:" + VarSQLTimeStampOffsetToISO8601(V);
  if (V.VType() == VarFMTBcd()) return "bcd:" + BcdToStr(VarToBcd(V));
  return VarTypeAsText(V.VType()) + ":" + VarToStr(V);
}

// Every published property of a field as "Name=Value" lines.
String Properties(TMTDataFieldVx* F) {
  String R = F->ClassName() + " " + F->Name() + "\n";
  // Goes by the type information, so a property published later is compared without a change here.
  // Name is left out because it already stands in the heading line.
  for (PPropInfo P : GetPropInfos(F->ClassType()))
    if (P->HasSetter() && P->Name != "Name") R += P->Name + "=" + VarToStr(GetPropValue(F, P)) + "\n";
  return R;
}

// A store with one field of every kind, a record of values and a record of Nulls.
class EveryKind : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    auto Str = [&](const char* N, TStringDataFieldTypesVx K) {
      auto* F = S.Add<TMTStringDataFieldVx>(N);
      F->SetStringDataType(K);
      return F;
    };
    auto Num = [&](const char* N, TNumericDataFieldTypesVx K) {
      auto* F = S.Add<TMTNumericDataFieldVx>(N);
      F->SetNumericDataType(K);
      return F;
    };
    auto Blob = [&](const char* N, TFieldType T) { S.Add<TMTBlobDataFieldVx>(N)->SetBlobType(T); };
    // The space makes this field name unfit as a component name, so the component is called
    // "OrderDate". The load test checks that name.
    Str("Order Date", fdtStringVx)->SetDisplayLabel("Ordered");
    Str("Wide", fdtWideStringVx);
    Str("Guid", fdtGuidVx);
    Str("Fixed", fdtFixedWideCharVx)->SetSize(5);
    Num("Small", fdtSmallintVx)->SetMaxValue(100);
    Num("Int", fdtIntegerVx);
    Num("Float", fdtFloatVx)->SetDisplayFormat("0.00");
    Num("Money", fdtCurrencyVx);
    Num("Bcd", fdtBCDVx)->SetScale(2);
    Num("Fmt", fdtFMTBcdVx);
    Num("Large", fdtLargeintVx);
    Num("Single", fdtSingleVx);
    Num("Byte", fdtByteVx);
    Num("Word", fdtWordVx);
    Num("Long", fdtLongWordVx);
    Num("Short", fdtShortintVx);
    Num("Ext", fdtExtendedVx);
    S.Add<TMTDateTimeDataFieldVx>("When")->SetDateTimeDataType(fdtDateTimeVx);
    Blob("Blob", ftBlob);
    Blob("Memo", ftMemo);
    Blob("WideMemo", ftWideMemo);
    Blob("OraBlob", ftOraBlob);
    S.Add<TMTBooleanDataFieldVx>("Flag")->SetDisplayValues("Y;N");
    S.Add<TMTInterfaceDataFieldVx>("Intf");
    S.Add<TMTVariantDataFieldVx>("Var");
    auto* Raw = S.Add<TMTVariantDataFieldVx>("Raw");
    Raw->SetVariantDataType(fdtBytes);
    Raw->SetSize(16);
    S.Add<TMTRefObjectFieldVx>("Ref")->SetSize(3);
    S.Add<TMTSQLTimeStampDataFieldVx>("Stamp");
    S.Add<TMTSQLTimeStampDataFieldVx>("Zoned")->SetSQLTimeStampDataFieldType(fdtTimeStampOffsetVx);

    TSQLTimeStampOffset Z;
    // Both parts of the offset carry the sign, so -5 and -30 together mean -05:30. The 250
    // fractions are milliseconds.
    Z.Year = 2024, Z.Month = 3, Z.Day = 5, Z.Hour = 14, Z.Minute = 7, Z.Second = 9, Z.Fractions = 250;
    Z.TimeZoneHour = -5, Z.TimeZoneMinute = -30;
    // The values go by position and must follow the order in which the fields were added above.
    // Several need the full width of their type: 4000000000 does not fit a signed 32-bit integer,
    // and 1 shifted left by 40 needs 64 bits.
    S.Append({"Grüße", "€uro", "{6F9619FF-8B86-D011-B42D-00C04FC964FF}", "ab", 7, -70000, 1.25,
              Currency::FromDouble(12.3456), Currency::FromDouble(3.14), VarFMTBcdCreate(StrToBcd("123.4567")),
              Variant(static_cast<long long>(1) << 40), 0.5f, 200, 60000, 4000000000u, -5, 2.5,
              VarFromDateTime(45356.25), Bytes({1, 2, 0, 255}), "memo text", "wide memo", Bytes({9, 8}), true,
              Null(), "any", Bytes({7}), Null(), VarSQLTimeStampCreate(String("2024-03-05 14:07:09")),
              VarSQLTimeStampOffsetCreate(Z)});
    // No value is set in this record, so its fields stay Null, apart from the Blob that is filled
    // below. The list takes ownership through the move.
    std::unique_ptr<TMemoryRecordVx> Nulls = S.List()->NewRecord();
    S.List()->AddRecord(std::move(Nulls));
    // An empty byte array is not Null.
    S.List()->SetValue(1, S.Struct()->FieldIndex("Blob"), Bytes({}));
  }
  TStoreFixture S;
};

TEST_P(EveryKind, SurvivesSaveAndLoad) {
  const String Data = Saved(S.Store.get(), GetParam());
  TStoreFixture L;
  // The new store has no fields of its own, so each field found after this was made from the
  // stream.
  Load(L.Store.get(), Data, GetParam());
  ASSERT_EQ(L.Struct()->Count(), S.Struct()->Count());
  for (Integer I = 0; I < S.Struct()->Count(); ++I) {
    EXPECT_EQ(Properties(L.Struct()->DataFields(I)), Properties(S.Struct()->DataFields(I)));
    EXPECT_EQ(L.Struct()->DataFields(I)->Size(), S.Struct()->DataFields(I)->Size())
        << S.Struct()->DataFields(I)->GetFieldName();
  }
  // An assertion and not an expectation, since the loops below index both records.
  ASSERT_EQ(L.List()->Count(), 2);
  for (Integer R = 0; R < 2; ++R)
    for (Integer F = 0; F < S.Struct()->Count(); ++F)
      EXPECT_EQ(Described(L.Value(R, F)), Described(S.Value(R, F)))
          << "record " << R << " field " << S.Struct()->DataFields(F)->GetFieldName();
  EXPECT_EQ(L.Struct()->DataFields(0)->Name(), "OrderDate");
  // Only the text form puts strings in quotes, so these searches make sense for it alone.
  if (GetParam()) {
    EXPECT_NE(Data.find("'2024-03-05T14:07:09.250-05:30'"), String::npos);
    // The closing quote matters: it shows that a stamp without fractions ends after the seconds,
    // and keeps the zoned text above, which begins the same way, from matching.
    EXPECT_NE(Data.find("'2024-03-05T14:07:09'"), String::npos);
  }
  // Compares through the product's own function as well, which the later stream tests rely on.
  EXPECT_TRUE(RecordsListDataEqual(S.List(), L.List()));
  // What was loaded saves to the same stream.
  EXPECT_EQ(Saved(L.Store.get(), GetParam()), Data);
}

// The second record has a Raw that was never set and a Blob that was set to an empty array. Both
// carry no bytes, yet they must come back as different things.
TEST_P(EveryKind, ANullBinaryValueStaysNull) {
  TStoreFixture L;
  Load(L.Store.get(), Saved(S.Store.get(), GetParam()), GetParam());
  const Integer Blob = L.Struct()->FieldIndex("Blob"), Raw = L.Struct()->FieldIndex("Raw");
  EXPECT_TRUE(VarIsNull(L.Value(1, Raw)));
  EXPECT_EQ(L.Value(1, Blob).VType(), VarArrayOfBytesVarType);
  // An upper bound of -1 over a lower bound of 0 is how an array without elements looks.
  EXPECT_EQ(VarArrayHighBound(L.Value(1, Blob), 1), -1);
}

// Runs each test on both forms; the function turns the parameter into the readable end of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Forms, EveryKind, ::testing::Values(false, true),
                         [](const auto& Info) { return String(Info.param ? "Text" : "Binary"); });

TEST(StreamLayout, TextFormNamesWhatTheStoreWrites) {
  TStoreFixture S;
  S.Add<TMTNumericDataFieldVx>("Qty");
  auto* V = S.Add<TMTVariantDataFieldVx>("Raw");
  V->SetVariantDataType(fdtBytes);
  V->SetSize(16);
  const String T = Saved(S.Store.get(), true);
  EXPECT_NE(T.find("object DataStruct: TMTDataStructVx"), String::npos) << T;
  EXPECT_NE(T.find("object Qty: TMTNumericDataFieldVx"), String::npos) << T;
  // The test sets no type for this field, so the default is written out too, as are the False
  // values below. Alignment, by contrast, must not appear.
  EXPECT_NE(T.find("NumericDataType = fdtSmallintVx"), String::npos) << T;
  EXPECT_NE(T.find("AutoIncrement = False"), String::npos) << T;
  EXPECT_NE(T.find("currency = False"), String::npos) << T;
  EXPECT_NE(T.find("Precision = 15"), String::npos) << T;
  EXPECT_EQ(T.find("Alignment"), String::npos) << T;
  EXPECT_NE(T.find("Size = 16"), String::npos) << T;
  EXPECT_NE(T.find("object RecordsList: TRecordsListVx"), String::npos) << T;
  // The store has no records and its counter has not moved, so neither the data nor the counter is
  // written, although the records list object itself is.
  EXPECT_EQ(T.find("Data ="), String::npos) << T;
  EXPECT_EQ(T.find("AutoIncCurValue"), String::npos) << T;
}

TEST(StreamLayout, TheCounterTravelsOnlyWhenItMoved) {
  TStoreFixture S;
  S.Add<TMTNumericDataFieldVx>("Id")->SetNumericDataType(fdtAutoIncVx);
  S.Append({Null()});
  S.Append({Null()});
  const String T = Saved(S.Store.get(), true);
  // The counter starts at -1 and steps down: the two Nulls become -1 and -2, and the next value to
  // give is -3.
  EXPECT_NE(T.find("AutoIncCurValue = -3"), String::npos) << T;
  TStoreFixture L;
  Load(L.Store.get(), T, true);
  EXPECT_EQ(L.Store->AutoIncrement()->CurValue(), -3);
  // The loaded record keeps the -2 it was saved with; loading does not number it again.
  EXPECT_EQ(L.Value(1, 0).AsInteger(), -2);
}

TEST(StreamLayout, LoadedRecordsKeepTheirCounterValues) {
  TStoreFixture S;
  S.Add<TMTNumericDataFieldVx>("Id")->SetNumericDataType(fdtAutoIncVx);
  for (Integer Id : {42, 43}) {
    auto R = S.List()->NewRecord();
    R->SetDataValue(0, dvvValueVx, Id);
    // Fetching, unlike appending a Null, leaves the counter where it was, so the keys 42 and 43
    // are kept and the saved text has no counter entry.
    S.List()->FetchRecord(std::move(R));
  }
  const String T = Saved(S.Store.get(), true);
  EXPECT_EQ(T.find("AutoIncCurValue"), String::npos) << T;
  TStoreFixture L;
  Load(L.Store.get(), T, true);
  EXPECT_EQ(L.Value(0, 0).AsInteger(), 42);
  EXPECT_EQ(L.Value(1, 0).AsInteger(), 43);
  // Adding the records while loading must not use up counter values either, so the counter still
  // stands at its start.
  EXPECT_EQ(L.Store->AutoIncrement()->CurValue(), -1);
}

TEST(StreamLayout, DeletedRecordsLoadAsUnmodifiedAndLoadingAnnouncesEachStep) {
  TStoreFixture S;
  S.Add<TMTStringDataFieldVx>("A");
  S.Add<TMTStringDataFieldVx>("B");
  S.Append({"1", "x"});
  S.Append({"2", "y"});
  // With cached updates the deleted record stays in the list, marked as deleted, and is therefore
  // saved. Without them it would be gone and only one record would load.
  S.List()->SetCachedUpdates(true);
  S.List()->DeleteRecord(0);
  const String Data = Saved(S.Store.get(), false);
  TStoreFixture L;
  Integer StructChanges = 0;
  TRecordsListNotificatorVx Counter(nullptr);
  Counter.SetMemTableData(L.Store.get());
  Counter.SetOnStructChanged([&](TMemTableDataVx*) { ++StructChanges; });
  L.Store->DestroyTable();
  // Emptying the store may announce structure changes of its own; only those made by loading are
  // to be counted. For the same reason the event log is attached after that step.
  StructChanges = 0;
  TEventLog Log(L.Store.get());
  TMemoryStream In;
  In.WriteBuffer(Data.data(), static_cast<Int64>(Data.size()));
  In.SetPosition(0);
  // Called directly and not through Load, which would empty the store again and add its own
  // events.
  ReadComponent(In, L.Store.get());
  EXPECT_EQ(StructChanges, 2);
  // One change of the whole list, then a pair of adding and added for each of the two records.
  std::vector<TRecordsListNotification> Expected{rlnListChangedVx, rlnRecAddingVx, rlnRecAddedVx, rlnRecAddingVx,
                                                 rlnRecAddedVx};
  EXPECT_EQ(Log.Actions(), Expected);
  ASSERT_EQ(L.List()->Count(), 2);
  EXPECT_EQ(L.List()->Rec(0)->UpdateStatus(), usUnmodified);
  EXPECT_FALSE(L.List()->HasCachedChanges());
  // The first record is deleted in one list and unmodified in the other, yet they count as equal:
  // the comparison looks at values, not at update status.
  EXPECT_TRUE(RecordsListDataEqual(S.List(), L.List()));
  // Shows that the comparison can also fail, so the equality above means something.
  L.List()->SetValue(0, 0, "changed");
  EXPECT_FALSE(RecordsListDataEqual(S.List(), L.List()));
}

TEST(StreamLayout, BcdTextsIgnoreTheLocale) {
  TStoreFixture S;
  S.Add<TMTNumericDataFieldVx>("Fmt")->SetNumericDataType(fdtFMTBcdVx);
  S.Append({VarFMTBcdCreate(StrToBcd("123.4567"))});
  TFormatSettings& FS = FormatSettings();
  const Char OldSeparator = FS.DecimalSeparator;
  // Changed only after the value was made from its text, so just saving and loading run under the
  // comma. A writer that followed the setting would give 123,4567.
  FS.DecimalSeparator = U',';
  String T;
  TStoreFixture L;
  try {
    T = Saved(S.Store.get(), true);
    Load(L.Store.get(), T, true);
  } catch (...) {
    // The settings are shared by the whole program, so they are put back on this path too;
    // otherwise an exception would leave the comma to later tests.
    FS.DecimalSeparator = OldSeparator;
    throw;
  }
  // Put back before the values are described, because that turns them into text again.
  FS.DecimalSeparator = OldSeparator;
  EXPECT_NE(T.find("'123.4567'"), String::npos) << T;
  EXPECT_EQ(Described(L.Value(0, 0)), Described(S.Value(0, 0)));
}

// From is a piece of the saved text and To is what replaces it. To must contain ": " followed by
// the class name, because the test cuts the expected name out of it.
struct TForeignCase {
  const char* Title;
  const char* From;
  const char* To;
};
// GoogleTest finds this by argument type and prints the title where it would otherwise print the
// raw bytes of the struct.
void PrintTo(const TForeignCase& C, std::ostream* Os) { *Os << C.Title; }


class ForeignClasses : public ::testing::TestWithParam<TForeignCase> {};

TEST_P(ForeignClasses, AreRefusedBeforeTheyAreMade) {
  TStoreFixture S;
  S.Add<TMTStringDataFieldVx>("A");
  S.Add<TMTStringDataFieldVx>("B");
  S.Append({"1", "2"});
  String T = Saved(S.Store.get(), true);
  const std::size_t At = T.find(GetParam().From);
  // Stops here if the saved text no longer has the line to be swapped; replacing at npos would
  // throw and hide the reason.
  ASSERT_NE(At, String::npos) << T;
  T.replace(At, std::strlen(GetParam().From), GetParam().To);
  TStoreFixture L;
  try {
    Load(L.Store.get(), T, true);
    // Reached only when the altered stream loads without an error.
    FAIL() << T;
  } catch (const EReadError& E) {
    // Takes what follows ": ", so "object B: TNoSuchClassVx" gives "TNoSuchClassVx", which the
    // error has to mention.
    const String Name = String(GetParam().To).substr(String(GetParam().To).find(": ") + 2);
    EXPECT_NE(E.Message().find(Name), String::npos) << E.Message();
  }
  // Every component the structure owns must be one of its fields; an object made from the foreign
  // class and left behind would make the two counts differ.
  EXPECT_EQ(L.Struct()->ComponentCount(), L.Struct()->Count());
  EXPECT_EQ(L.List()->Count(), 0);
}

// Three cases change the class of the second field. The last one uses a class that is valid for a
// field, but in the place of the records list, so being registered is not enough to be accepted.
INSTANTIATE_TEST_SUITE_P(
    Streams, ForeignClasses,
    ::testing::Values(TForeignCase{"StoreAsField", "object B: TMTStringDataFieldVx", "object B: TMemTableDataVx"},
                      TForeignCase{"StructAsField", "object B: TMTStringDataFieldVx", "object B: TMTDataStructVx"},
                      TForeignCase{"Unregistered", "object B: TMTStringDataFieldVx", "object B: TNoSuchClassVx"},
                      TForeignCase{"FieldUnderStore", "object RecordsList: TRecordsListVx",
                                   "object RecordsList: TMTStringDataFieldVx"}),
    [](const auto& Info) { return String(Info.param.Title); });

TEST(StreamValues, AnUnassignedValueCannotBeWritten) {
  TStoreFixture S;
  S.Add<TMTStringDataFieldVx>("A");
  S.Append({"1"});
  // A default Variant is Empty, which is not the same as Null: a Null can be saved, while this
  // must raise the error below.
  S.List()->SetValue(0, 0, Variant());
  try {
    Saved(S.Store.get(), false);
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "\"TMemoryRecordVx.WriteData\" - Invalid variant type - varEmpty");
  }
}

// ---------------------------------------------------------------------------
// Time-stamp texts

struct TEncodeCase {
  Integer Y, Mo, D, H, Mi, S, Ms, OH, OM;
  const char* Text;
};
// Shows the expected text as the parameter's name in GoogleTest's messages.
void PrintTo(const TEncodeCase& C, std::ostream* Os) { *Os << C.Text; }


class IsoEncoding : public ::testing::TestWithParam<TEncodeCase> {};

TEST_P(IsoEncoding, WritesAndReadsBack) {
  const TEncodeCase& C = GetParam();
  EXPECT_EQ(EncodeISO8601Time(C.Y, C.Mo, C.D, C.H, C.Mi, C.S, C.Ms, C.OH, C.OM), C.Text);
  Integer Y, Mo, D, H, Mi, S, Ms, OH, OM;
  DecodeISO8601DateTime(C.Text, Y, Mo, D, H, Mi, S, Ms, OH, OM);
  // Putting the nine parts into vectors compares them in one check and prints all of them when one
  // differs.
  EXPECT_EQ((std::vector<Integer>{Y, Mo, D, H, Mi, S, Ms, OH, OM}),
            (std::vector<Integer>{C.Y, C.Mo, C.D, C.H, C.Mi, C.S, C.Ms, C.OH, C.OM}));
}

// The cases cover what is left out and what is padded: zero milliseconds and a zero offset vanish,
// year 999 becomes 0999, and 5 milliseconds become .005. With an hour of 0 and -30 minutes, the
// sign of -00:30 comes from the minutes alone.
INSTANTIATE_TEST_SUITE_P(Texts, IsoEncoding,
                         ::testing::Values(TEncodeCase{2024, 3, 5, 14, 7, 9, 250, -5, -30,
                                                       "2024-03-05T14:07:09.250-05:30"},
                                           TEncodeCase{2024, 3, 5, 14, 7, 9, 0, 0, 0, "2024-03-05T14:07:09"},
                                           TEncodeCase{999, 12, 31, 0, 0, 0, 5, 1, 0, "0999-12-31T00:00:00.005+01:00"},
                                           TEncodeCase{2000, 1, 1, 0, 0, 0, 0, 0, -30, "2000-01-01T00:00:00-00:30"}));

TEST(IsoDecoding, ShortTextsAndBadDates) {
  Integer Y, Mo, D, H, Mi, S, Ms, OH, OM;
  // A date without a time is accepted, and each of the other parts comes back as 0.
  DecodeISO8601DateTime("2024-03-05", Y, Mo, D, H, Mi, S, Ms, OH, OM);
  EXPECT_EQ((std::vector<Integer>{Y, Mo, D, H, Mi, S, Ms, OH, OM}), (std::vector<Integer>{2024, 3, 5, 0, 0, 0, 0, 0, 0}));
  // A letter among the digits of the year is an error and is not read as a shorter number.
  EXPECT_THROW(DecodeISO8601DateTime("20x4-03-05", Y, Mo, D, H, Mi, S, Ms, OH, OM), EConvertError);
  const Variant V = ISO8601ToVarSQLTimeStampOffset("2024-03-05T14:07:09.250-05:30");
  const TSQLTimeStampOffset T = VarToSQLTimeStampOffset(V);
  EXPECT_EQ(T.TimeZoneHour, -5);
  EXPECT_EQ(T.TimeZoneMinute, -30);
  EXPECT_EQ(T.Fractions, 250u);
  // The way back through the variant gives the same text, so neither the milliseconds nor the
  // offset is lost in it.
  EXPECT_EQ(VarSQLTimeStampOffsetToISO8601(V), "2024-03-05T14:07:09.250-05:30");
}

}  // namespace
}  // namespace vx
