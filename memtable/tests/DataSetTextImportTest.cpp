/*
 * Feeds texts to the importer and checks the records that arrive in the data set, or the error
 * raised instead. A line is split into values, these are matched to fields by title, by position
 * or through a field map, then converted and written into an appended record; events can step in
 * at each of these stages. Further cases read fixed-width columns, other encodings, very long
 * lines and values that a field cannot hold. An error ends the run, keeps the records posted
 * before it and must leave the data set browsing with its controls enabled.
 */
#include <gtest/gtest.h>

#include "memtable/MemTableVx.h"
#include "memtable/tests/DataSetTextTestUtil.h"
#include "platform/db/FMTBcd.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

using namespace vx;
using namespace vx::impexptest;

namespace {

// A line and the values it splits into, with the default delimiter and quote character.
struct ParseCase {
  const char* Name;
  const char* Line;
  std::vector<String> Values;
};

// A quote opens a quoted value just at its very start: after a blank or a letter it is plain text.
// Within quotes a doubled one stands for one, so four quotes give a single quote. Text after the
// closing quote is joined to the value, as "a"x gives ax. A delimiter at the end adds an empty
// value, while an empty line has no values at all.
const ParseCase ParseCases[] = {
    {"QuotedDelimiterAndLoneQuote", "x;\"a;b\";\"\"\"\"", {"x", "a;b", "\""}},
    {"TrailingDelimiter", "a;", {"a", ""}},
    {"OnlyDelimiter", ";", {"", ""}},
    {"TwoQuotesAlone", "\"\"", {""}},
    {"FourQuotesAlone", "\"\"\"\"", {"\""}},
    {"DoubledQuoteInside", "\"a\"\"b\";c", {"a\"b", "c"}},
    {"QuoteInsideAnUnquotedValue", "a\"b;c\"", {"a\"b", "c\""}},
    {"TextAfterTheClosingQuote", "\"a\"x;y", {"ax", "y"}},
    {"LeadingBlankKeepsQuotes", " \"a\";b", {" \"a\"", "b"}},
    {"BlanksAreKept", " a ; b ", {" a ", " b "}},
    {"QuotedLineBreak", "\"a\r\nb\";c", {"a\r\nb", "c"}},
    {"EmptyLine", "", {}},
};

// Copies the list into a vector, which the test framework can compare and print as a whole.
std::vector<String> Strings(TStrings& L) {
  std::vector<String> R;
  for (Integer I = 0; I < L.Count(); ++I) R.push_back(L.Strings(I));
  return R;
}

// The importer is declared last and so destroyed first, before the data set it refers to.
struct TImporterFixture : ::testing::Test {
  std::unique_ptr<TRefDataSet> DS = MakeDataSet({{"S", ftString, 20}, {"N", ftInteger}, {"F", ftFloat}});
  TDataSetTextImporterVx I{nullptr};
  TImporterFixture() { I.SetDataSet(DS.get()); }
};

}  // namespace

class ParseLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseLineTest, SplitsByTheUsualQuotingOfDelimitedText) {
  TDataSetTextImporterVx I(nullptr);
  TStringList Values;
  // Called directly, the splitting needs neither a data set nor a run.
  I.DefaultParseLine(GetParam().Line, &Values);
  EXPECT_EQ(Strings(Values), GetParam().Values);
}

INSTANTIATE_TEST_SUITE_P(Lines, ParseLineTest, ::testing::ValuesIn(ParseCases),
                         [](const auto& Info) { return String(Info.param.Name); });

TEST_F(TImporterFixture, AppendsARecordPerLineByTheTitle) {
  ImportText(I, "N;S;F\r\n1;\"a;b\";1.5\r\n2;;\r\n\r\n");
  // The last line break ends the empty third line and does not start a fourth, so there are three
  // records.
  ASSERT_EQ(DS->RecordCount(), 3);
  EXPECT_EQ(Column(DS.get(), "S"), (std::vector<String>{"a;b", "", ""}));
  EXPECT_EQ(Column(DS.get(), "N"), (std::vector<String>{"1", "2", ""}));
  DS->First();
  EXPECT_DOUBLE_EQ(DS->FieldByName("F")->AsFloat(), 1.5);
  DS->Last();
  // An empty line clears every mapped field.
  EXPECT_TRUE(DS->FieldByName("N")->IsNull());
  EXPECT_FALSE(DS->ControlsDisabled());
  // Four lines were read, the title among them, and the index stands at 3 after the last.
  EXPECT_EQ(I.ProcessLineIndex(), 3);
}

struct LineEndCase {
  const char* Name;
  const char* Break;
};

class LineBreakAutoDetectTest : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineBreakAutoDetectTest, EveryKindOfLineEndReadsAlike) {
  auto DS = MakeDataSet({{"S", ftString, 20}, {"N", ftInteger}});
  TDataSetTextImporterVx I(nullptr);
  I.SetDataSet(DS.get());
  I.SetLineBreakAutoDetect(true);
  const String B = GetParam().Break;
  // The last line has no break after it and still gives a record. Inside the quotes the same break
  // belongs to the value and is kept as it came, not turned into another kind.
  ImportText(I, "S;N" + B + "a;1" + B + "\"x" + B + "y\";2" + B + "c;3");
  EXPECT_EQ(Column(DS.get(), "S"), (std::vector<String>{"a", "x" + B + "y", "c"}));
  EXPECT_EQ(Column(DS.get(), "N"), (std::vector<String>{"1", "2", "3"}));
}

INSTANTIATE_TEST_SUITE_P(Breaks, LineBreakAutoDetectTest,
                         ::testing::Values(LineEndCase{"CR", "\r"}, LineEndCase{"LF", "\n"},
                                           LineEndCase{"CRLF", "\r\n"}),
                         [](const auto& Info) { return String(Info.param.Name); });

TEST_F(TImporterFixture, AQuotedLineBreakContinuesOnTheNextLine) {
  // Two kinds of break stand in one quoted value. Neither ends the record, and both are kept
  // unchanged.
  ImportText(I, "S;N\r\n\"one\r\ntwo\nthree\";1\r\nnext;2\r\n");
  EXPECT_EQ(Column(DS.get(), "S"), (std::vector<String>{"one\r\ntwo\nthree", "next"}));
}

TEST_F(TImporterFixture, AnOwnLineBreakAndACarriageReturnBeforeIt) {
  I.SetLineBreak("\r\n");
  // A carriage return that does not complete the break may start it.
  ImportText(I, "S;N\r\nx\r\r\n");
  // Of x, CR, CR, LF the first CR is followed by another CR and not by LF, so it is text. The
  // second one then begins the real break. Dropping it as part of a failed match would lose the
  // line end.
  EXPECT_EQ(Column(DS.get(), "S"), (std::vector<String>{"x\r"}));
}

TEST_F(TImporterFixture, TitleColumnsInAnotherOrderMatchByName) {
  auto* A = I.FieldsMap()->Add();
  A->SetFileFieldName("colS");
  A->SetDataSetFieldName("S");
  auto* B = I.FieldsMap()->Add();
  B->SetFileFieldName("colN");
  B->SetDataSetFieldName("N");
  // The title decides which value goes where: "five" comes third in the line and reaches S, the
  // first item of the map. The column "other" has no item and is passed over.
  ImportText(I, "other;colN;colS\r\nq;5;five\r\n");
  EXPECT_EQ(Column(DS.get(), "S"), (std::vector<String>{"five"}));
  EXPECT_EQ(Column(DS.get(), "N"), (std::vector<String>{"5"}));
}

TEST_F(TImporterFixture, UnknownTitleColumnsAreSkippedUnlessAHandlerRefuses) {
  ImportText(I, "Q;S\r\nq;s\r\n");
  EXPECT_EQ(Column(DS.get(), "S"), (std::vector<String>{"s"}));
  // Skip comes in as true, as the first import shows, where Q was ignored without a handler.
  // Setting it to false turns the unknown column into an error.
  I.SetOnUnknownFieldName([](TDataSetTextImporterVx*, const String&, bool& Skip) { Skip = false; });
  try {
    ImportText(I, "Q;S\r\nq;s\r\n");
    ADD_FAILURE();
  } catch (const Exception& X) {
    EXPECT_EQ(X.Message(), "Unknown field name 'Q'.");
  }
  // The one record is from the first import; the second fails at its title, before a record is
  // appended.
  EXPECT_EQ(DS->RecordCount(), 1);
}

TEST_F(TImporterFixture, WithoutATitleColumnsMapByPosition) {
  I.SetIsFirstLineFieldNames(false);
  // With no title and no map items, values go to the fields in their order. The second line is one
  // value short, and F stays empty instead of raising an error.
  ImportText(I, "a;1;0.5\r\nb;2\r\n");
  EXPECT_EQ(Column(DS.get(), "S"), (std::vector<String>{"a", "b"}));
  EXPECT_EQ(Column(DS.get(), "F"), (std::vector<String>{"0.5", ""}));
}

TEST_F(TImporterFixture, RecordsCountStopsReading) {
  Integer Finished = 0;
  I.SetOnFinishImport([&](TObject*) { ++Finished; });
  // The limit counts records, not lines: the title comes on top of the two. Stopping early still
  // ends in the finish event and lets go of the reader.
  I.SetImportRecordsCount(2);
  ImportText(I, "S\r\na\r\nb\r\nc\r\n");
  EXPECT_EQ(Column(DS.get(), "S"), (std::vector<String>{"a", "b"}));
  EXPECT_EQ(Finished, 1);
  EXPECT_EQ(I.StreamReader(), nullptr);
}

TEST(DataSetTextImporter, NumbersFollowTheFormatsUnderACommaLocale) {
  TCommaLocale Locale;
  auto DS = MakeDataSet({{"F", ftFloat}, {"C", ftCurrency}, {"B", ftBCD, 4}, {"M", ftFMTBcd, 9, 30}, {"G", ftSingle},
                         {"L", ftLargeint}, {"W", ftLongWord}});
  TDataSetTextImporterVx I(nullptr);
  I.SetDataSet(DS.get());
  // The decimal for M has 26 digits, more than a double can hold, so converting it through
  // floating point would change its last places.
  ImportText(I, "F;C;B;M;G;L;W\r\n1.5;2.25;123456789012.3456;12345678901234567.123456789;0.5;-9000000000;4000000000\r\n");
  DS->First();
  EXPECT_DOUBLE_EQ(DS->FieldByName("F")->AsFloat(), 1.5);
  EXPECT_DOUBLE_EQ(DS->FieldByName("C")->AsFloat(), 2.25);
  // A currency is held as an integer of ten-thousandths, so the four decimals of the value give
  // 1234567890123456 exactly.
  EXPECT_EQ(DS->FieldByName("B")->AsCurrency().Raw(), 1234567890123456LL);
  // Every digit of the decimal survives.
  EXPECT_EQ(BcdToStr(DS->FieldByName("M")->AsBCD(), TFormatSettings::Invariant()), "12345678901234567.123456789");
  EXPECT_DOUBLE_EQ(DS->FieldByName("G")->AsFloat(), 0.5);
  // Both integers are outside the signed 32-bit range, which ends at 2147483647, hence the 64-bit
  // reads.
  EXPECT_EQ(DS->FieldByName("L")->AsLargeInt(), -9000000000LL);
  EXPECT_EQ(DS->FieldByName("W")->AsLargeInt(), 4000000000LL);
}

TEST(DataSetTextImporter, DatesAndTimesFollowTheFormats) {
  TCommaLocale Locale;
  auto DS = MakeDataSet({{"DT", ftDateTime}, {"D", ftDate}, {"T", ftTime}});
  TDataSetTextImporterVx I(nullptr);
  I.SetDataSet(DS.get());
  // Nothing process-wide is switched while values are read.
  I.SetOnWriteFieldValue([](TDataSetTextImporterVx*, TImportFieldsMapItemVx*, const Variant&, bool&) {
    EXPECT_EQ(FormatSettings().DateSeparator, U'.');
  });
  // A date and a time may be joined by a T or by a blank. The empty texts in the second line
  // become Null, not day zero.
  ImportText(I, "DT;D;T\r\n2024-03-05T14:07:09;2024-03-05;14:07:09\r\n2024-03-05 01:02:03;;\r\n");
  DS->First();
  EXPECT_EQ(DS->FieldByName("DT")->AsDateTime(), DT(2024, 3, 5, 14, 7, 9));
  EXPECT_EQ(DS->FieldByName("D")->AsDateTime(), DT(2024, 3, 5));
  // A time without a date lies on 1899-12-30, day zero of a date-time.
  EXPECT_EQ(DS->FieldByName("T")->AsDateTime(), DT(1899, 12, 30, 14, 7, 9));
  DS->Next();
  EXPECT_EQ(DS->FieldByName("DT")->AsDateTime(), DT(2024, 3, 5, 1, 2, 3));
  EXPECT_TRUE(DS->FieldByName("D")->IsNull());
  // With an empty format a date-time stays Null.
  I.ImportFormats()->SetTimeFormat("");
  ImportText(I, "DT\r\n2024-03-05T14:07:09\r\n");
  // Imports add to what is there, so the record of this run is the last one.
  DS->Last();
  EXPECT_TRUE(DS->FieldByName("DT")->IsNull());
}

TEST(DataSetTextImporter, HexadecimalBlobsReadBackToTheirBytes) {
  auto DS = MakeDataSet({{"B", ftBlob}});
  TDataSetTextImporterVx I(nullptr);
  I.SetDataSet(DS.get());
  // The empty second line gives a record whose blob is Null.
  ImportText(I, "B\r\n0AFF00\r\n\r\n");
  DS->First();
  EXPECT_EQ(DS->FieldByName("B")->AsBytes(), (TBytes{0x0A, 0xFF, 0x00}));
  DS->Next();
  EXPECT_TRUE(DS->FieldByName("B")->IsNull());
  // The first text has an odd number of digits and the second a letter that is no digit; both must
  // fail as a whole and not store the bytes before the fault.
  for (const char* Bad : {"0AF", "0G"}) {
    try {
      ImportText(I, String("B\r\n") + Bad + "\r\n");
      ADD_FAILURE() << Bad;
    } catch (const EConvertError& X) {
      EXPECT_EQ(X.Message(), "Invalid hexadecimal text");
    }
  }
  EXPECT_EQ(DS->RecordCount(), 2);
}

TEST_F(TImporterFixture, AValueHandlerMayCorrectTheTextAndTryAgain) {
  std::vector<String> Seen;
  I.SetOnParseImportValueError([&](TDataSetTextImporterVx*, const String&, TFieldType T, String& Value, bool& Try) {
    EXPECT_EQ(T, ftInteger);
    Seen.push_back(Value);
    // Value is passed by reference: what the handler leaves there is the text of the next try.
    // That try succeeds with 42, so the handler is called once, as Seen shows.
    Value = "42";
    Try = true;
  });
  ImportText(I, "S;N\r\na;forty-two\r\n");
  EXPECT_EQ(Seen, (std::vector<String>{"forty-two"}));
  EXPECT_EQ(Column(DS.get(), "N"), (std::vector<String>{"42"}));
}

TEST_F(TImporterFixture, RetriesWithoutAUsefulChangeEndAndLoseNothing) {
  Integer Calls = 0;
  I.SetOnParseImportValueError([&](TDataSetTextImporterVx*, const String&, TFieldType, String&, bool& Try) {
    ++Calls;
    Try = true;
  });
  EXPECT_THROW(ImportText(I, "S;N\r\nok;1\r\nbad;x\r\nlater;3\r\n"), EConvertError);
  // The handler asks for another try each time but changes nothing. The number of tries is
  // limited, and it is called one time fewer than the limit, so such a handler cannot keep the
  // import running forever.
  EXPECT_EQ(Calls, TDataSetTextImporterVx::MaxParseTries - 1);
  // The record before the error stays; no half-made record and no disabled controls.
  EXPECT_EQ(Column(DS.get(), "S"), (std::vector<String>{"ok"}));
  EXPECT_EQ(DS->State(), dsBrowse);
  EXPECT_FALSE(DS->ControlsDisabled());
}

TEST_F(TImporterFixture, AFieldThatRefusesItsValueLeavesNoHalfMadeRecord) {
  // The refusal comes while the appended record is still being filled. The importer has to cancel
  // that record, or the data set would stay in insert state with a half-filled row.
  DS->FieldByName("S")->SetOnValidate([](TField* F) {
    if (F->AsString() == "no") throw Exception("refused");
  });
  EXPECT_THROW(ImportText(I, "S\r\nyes\r\nno\r\n"), Exception);
  EXPECT_EQ(Column(DS.get(), "S"), (std::vector<String>{"yes"}));
  EXPECT_EQ(DS->State(), dsBrowse);
}

TEST_F(TImporterFixture, EventsReplaceConversionAndWriting) {
  I.SetOnParseImportValue([](TDataSetTextImporterVx*, TImportFieldsMapItemVx* Item, const String& Source, Variant& Target,
                             bool& Processed) {
    if (Item->DataSetFieldName() == "S") {
      // Setting Processed makes Target the value and skips the usual conversion. For N the flag is
      // left alone, so "4" still becomes a number.
      Target = Variant("<" + Source + ">");
      Processed = true;
    }
  });
  I.SetOnWriteFieldValue([](TDataSetTextImporterVx*, TImportFieldsMapItemVx* Item, const Variant& V, bool& Processed) {
    if (Item->DataSetFieldName() == "N") {
      // The handler writes the field itself, and Processed keeps the importer from writing 4 over
      // the 40.
      Item->Field()->SetAsInteger(V.AsInteger() * 10);
      Processed = true;
    }
  });
  ImportText(I, "S;N\r\nx;4\r\n");
  EXPECT_EQ(Column(DS.get(), "S"), (std::vector<String>{"<x>"}));
  EXPECT_EQ(Column(DS.get(), "N"), (std::vector<String>{"40"}));
}

// Set up for fixed-width lines without a title, so that the first line of a text is already a
// record.
struct TFixedImportFixture : ::testing::Test {
  std::unique_ptr<TRefDataSet> DS = MakeDataSet({{"A", ftString, 20}, {"B", ftString, 20}, {"C", ftString, 20}});
  TDataSetTextImporterVx I{nullptr};
  TFixedImportFixture() {
    I.SetDataSet(DS.get());
    I.SetValueSeparationStyle(vssFixedPositionAndSizeVx);
    I.SetIsFirstLineFieldNames(false);
  }
  // Adds an item whose name is the same in the file and the data set. It hides the helper of the
  // same name in the namespace, which is why the test below calls that one with its qualifier.
  void Column(const char* Name, Integer Pos, Integer Len) {
    auto* It = I.FieldsMap()->Add();
    It->SetDataSetFieldName(Name);
    It->SetFileFieldName(Name);
    It->SetFileFieldPos(Pos);
    It->SetFileFieldLen(Len);
  }
};

TEST_F(TFixedImportFixture, ReadsColumnsByWidthAndPosition) {
  Column("A", -1, 5);
  Column("B", -1, 3);
  Column("C", 10, 4);
  // The second line has 8 characters, so C, which starts at 10, gets nothing; the third ends after
  // A. Blanks that fill a column are taken off, as "abc  " gives "abc". The literal is split
  // before fgh because f is a hexadecimal digit and would otherwise be read as part of the escape.
  ImportText(I, "abc  de   xyz \r\n\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9" "fgh\r\nshort\r\n");
  EXPECT_EQ(impexptest::Column(DS.get(), "A"), (std::vector<String>{"abc", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "short"}));
  EXPECT_EQ(impexptest::Column(DS.get(), "B"), (std::vector<String>{"de", "fgh", ""}));
  EXPECT_EQ(impexptest::Column(DS.get(), "C"), (std::vector<String>{"xyz", "", ""}));
}

// A style, a map and a text that do not go together, with the message they must raise.
struct ImportErrorCase {
  const char* Name;
  TValueSeparationStyleVx Style;
  // Null leaves the map empty; otherwise it is the file field name of the second item, the first
  // being A.
  const char* SecondFileName;
  const char* Text;
  const char* Message;
};

class ImportLayoutErrorTest : public ::testing::TestWithParam<ImportErrorCase> {};

TEST_P(ImportLayoutErrorTest, RaisesItsTextAndAddsNoRecord) {
  auto DS = MakeDataSet({{"A", ftString, 20}, {"B", ftString, 20}});
  TDataSetTextImporterVx I(nullptr);
  I.SetDataSet(DS.get());
  I.SetValueSeparationStyle(GetParam().Style);
  if (GetParam().SecondFileName) {
    auto* A = I.FieldsMap()->Add();
    A->SetDataSetFieldName("A");
    A->SetFileFieldName("A");
    A->SetFileFieldLen(2);
    auto* B = I.FieldsMap()->Add();
    B->SetDataSetFieldName("B");
    B->SetFileFieldName(GetParam().SecondFileName);
    // The lengths matter for the fixed-width cases, where A takes characters 0 and 1 and the
    // second item 2 and 3.
    B->SetFileFieldLen(2);
  }
  try {
    ImportText(I, GetParam().Text);
    ADD_FAILURE();
  } catch (const Exception& X) {
    EXPECT_EQ(X.Message(), GetParam().Message);
  }
  EXPECT_EQ(DS->RecordCount(), 0);
  EXPECT_FALSE(DS->ControlsDisabled());
}

// In the third case the title "A X " is cut into "A " and "X ", and X is not the B the map
// expects. In the last the title names just A while the map has two items, so the file is refused
// before its data line is read.
INSTANTIATE_TEST_SUITE_P(
    Errors, ImportLayoutErrorTest,
    ::testing::Values(
        ImportErrorCase{"FixedWithoutMap", vssFixedPositionAndSizeVx, nullptr, "ab\r\n",
                        "FieldsMap should be defined before import"},
        ImportErrorCase{"SameFileFieldName", vssFixedPositionAndSizeVx, "A", "ab\r\n",
                        "FieldMap has two identical FileFieldName 'A' in different positions."},
        ImportErrorCase{"FixedTitleOfAnotherName", vssFixedPositionAndSizeVx, "B", "A X \r\nab\r\n",
                        "Unknown field name 'X'."},
        ImportErrorCase{"TitleShorterThanMap", vssDelimiterSeparatedVx, "B", "A\r\nab\r\n",
                        "File contains less number of fields than expected by FieldMap."}),
    [](const auto& Info) { return String(Info.param.Name); });

TEST(DataSetTextImporter, AByteOrderMarkChoosesTheEncoding) {
  auto DS = MakeDataSet({{"S", ftString, 20}});
  TDataSetTextImporterVx I(nullptr);
  I.SetDataSet(DS.get());
  // These two bytes are the mark of little-endian UTF-16. No encoding is set on the importer, so
  // the mark alone must bring about the right decoding.
  TBytes Data{0xFF, 0xFE};
  const TBytes Body = TEncoding::Unicode()->GetBytes(String("S\r\n\xC3\xA9t\xC3\xA9\r\n"));
  Data.insert(Data.end(), Body.begin(), Body.end());
  // Built from a range, the String keeps the zero bytes of UTF-16; built from a char pointer, it
  // would end at the first one.
  ImportText(I, String(Data.begin(), Data.end()));
  EXPECT_EQ(Column(DS.get(), "S"), (std::vector<String>{"\xC3\xA9t\xC3\xA9"}));
}

TEST(DataSetTextImporter, RefusesToRunWithoutADataSet) {
  TDataSetTextImporterVx I(nullptr);
  try {
    ImportText(I, "S\r\n");
    ADD_FAILURE();
  } catch (const Exception& X) {
    EXPECT_EQ(X.Message(), "TDataSetTextImporterVx.ImportFromStream: DataSet is not assigned");
  }
}

// ---------------------------------------------------------------------------
// Values a field cannot hold

struct UnfitValueCase {
  const char* Name;
  const char* Text;
  const char* Message;
};

const UnfitValueCase UnfitValueCases[] = {
    {"TooLongText", "S;N;F\r\nok;1;1\r\n123456789012345678901;2;2\r\n",
     "Line 3: the value of field 'S' is longer than 20 characters"},
    {"TooLongInCharactersNotBytes", "S;N;F\r\nok;1;1\r\nééééééééééééééééééééé;2;2\r\n",
     "Line 3: the value of field 'S' is longer than 20 characters"},
    {"NotANumber", "S;N;F\r\nok;1;1\r\nx;2;nan\r\n", "Line 3: the value of field 'F' is not a finite number"},
    {"Infinity", "S;N;F\r\nok;1;1\r\nx;2;inf\r\n", "Line 3: the value of field 'F' is not a finite number"},
    {"NegativeInfinity", "S;N;F\r\nok;1;1\r\nx;2;-INF\r\n", "Line 3: the value of field 'F' is not a finite number"},
};

class UnfitValueTest : public ::testing::TestWithParam<UnfitValueCase> {};

TEST_P(UnfitValueTest, IsAnErrorNamingTheLineAndTheFieldAndAddsNoRecordForIt) {
  auto DS = MakeDataSet({{"S", ftString, 20}, {"N", ftInteger}, {"F", ftFloat}});
  TDataSetTextImporterVx I(nullptr);
  I.SetDataSet(DS.get());
  try {
    ImportText(I, GetParam().Text);
    // FAIL leaves the test at once, so the checks after the catch run just when an error was
    // raised.
    FAIL() << "no error";
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), GetParam().Message);
  }
  // Records before the bad line stay, as the import is not one transaction.
  EXPECT_EQ(Column(DS.get(), "S"), (std::vector<String>{"ok"}));
  EXPECT_EQ(DS->State(), dsBrowse);
}

INSTANTIATE_TEST_SUITE_P(Values, UnfitValueTest, ::testing::ValuesIn(UnfitValueCases),
                         [](const auto& Info) { return String(Info.param.Name); });

TEST(DataSetTextImporter, AValueHandlerMayCutATooLongText) {
  auto DS = MakeDataSet({{"S", ftString, 4}});
  TDataSetTextImporterVx I(nullptr);
  I.SetDataSet(DS.get());
  I.SetOnParseImportValueError([](TDataSetTextImporterVx*, const String&, TFieldType, String& Value, bool& Try) {
    // A text that is too long reaches the same event as one that cannot be converted. Copy counts
    // from 1, so it takes characters 1 to 4, "abcd", which fits the field, and the next try
    // succeeds. The second line fits as it is.
    Value = Copy(Value, 1, 4);
    Try = true;
  });
  ImportText(I, "S\r\nabcdefgh\r\nxy\r\n");
  EXPECT_EQ(Column(DS.get(), "S"), (std::vector<String>{"abcd", "xy"}));
}

// A long line is parsed in place: what a value takes is its own bytes, not
// four bytes a character of the whole line.
TEST(DataSetTextImporter, ALongLineGivesItsValuesWhole) {
  auto DS = MakeDataSet({{"S", ftMemo}, {"T", ftMemo}});
  TDataSetTextImporterVx I(nullptr);
  I.SetDataSet(DS.get());
  I.SetIsFirstLineFieldNames(false);
  const String Long(200000, 'x');
  // One value is bare and the other is quoted and starts with a two-byte letter, so both ways of
  // taking a value out of a long line are used, one of them with text that is not plain ASCII.
  ImportText(I, Long + ";\"é" + Long + "\"\r\n");
  ASSERT_EQ(DS->RecordCount(), 1);
  DS->First();
  EXPECT_EQ(DS->FieldByName("S")->AsString(), Long);
  EXPECT_EQ(DS->FieldByName("T")->AsString(), "é" + Long);
}

// Into the in-memory table a long text is held once: the posted record keeps
// the very value the item made of the line, and the next line lets it go.
TEST(DataSetTextImporter, ALongTextIsStoredAsTheItemsValue) {
  TMemTableVx T(nullptr);
  T.FieldDefs()->Add("S", ftMemo);
  T.FieldDefs()->Add("T", ftString, 10);
  T.CreateDataSet();
  TDataSetTextImporterVx I(nullptr);
  I.SetDataSet(&T);
  I.SetIsFirstLineFieldNames(false);
  const String Long(200000, 'x');
  // A single line is read, so after the run the items still hold its values and can be compared
  // with the stored record.
  ImportText(I, Long + ";short\r\n");
  ASSERT_EQ(T.RecordCount(), 1);
  // Reads the stored record itself and not the fields, which could hand out a text of their own.
  const TMemoryRecordVx* Rec = T.MemTableData()->RecordsList()->Rec(0);
  for (Integer F = 0; F < 2; ++F)
    EXPECT_EQ(Rec->Data()[F].StringData(), I.ActiveFieldsMap()->GetItem(F)->TargetValue().StringData()) << F;
  T.First();
  EXPECT_EQ(T.FieldByName("S")->AsString(), Long);
  EXPECT_EQ(T.FieldByName("T")->AsString(), "short");
}

// A line longer than the reader's blocks, with a line break of several
// characters falling across the end of a block, ends where the break is.
TEST(DataSetTextImporter, ALineBreakAcrossTheReadBlocksEndsTheLine) {
  // Counting from 0, a break after 65533 characters lies at 65533 to 65536, with just its last
  // character beyond the mark of 65536. The next two lengths move the cut through the break, 65536
  // and 65537 put it wholly behind, and 131071 does the same at the second mark, 131072.
  for (std::size_t Length : {65533u, 65534u, 65535u, 65536u, 65537u, 131071u}) {
    SCOPED_TRACE(Length);
    auto DS = MakeDataSet({{"S", ftMemo}});
    TDataSetTextImporterVx I(nullptr);
    I.SetDataSet(DS.get());
    I.SetIsFirstLineFieldNames(false);
    I.SetLineBreak("<br>");
    const String Long(Length, 'a');
    // The short second line shows that reading goes on right after the break, with no character
    // lost or read twice.
    ImportText(I, Long + "<br>b<br>");
    EXPECT_EQ(Column(DS.get(), "S"), (std::vector<String>{Long, "b"}));
  }
}

// Events see each value's text as read and the value written, and the text
// stays the item's own when its value is changed afterwards.
TEST_F(TImporterFixture, ItemsKeepTheTextAsReadBesideTheValueWritten) {
  std::vector<String> Seen;
  I.SetOnWriteFieldValue([&](TDataSetTextImporterVx*, TImportFieldsMapItemVx* Item, const Variant& V, bool&) {
    // The handler leaves its flag alone, so it just records, and the importer still writes the
    // values.
    Seen.push_back(Item->DataSetFieldName() + "=" + Item->SourceValue() + "|" + VarToStr(V));
  });
  ImportText(I, "S;N\r\nabc;4\r\n");
  EXPECT_EQ(Seen, (std::vector<String>{"S=abc|abc", "N=4|4"}));
  EXPECT_EQ(Column(DS.get(), "S"), (std::vector<String>{"abc"}));
  // The items outlive the run and can be read and changed after it.
  TImportFieldsMapItemVx* Item = I.ActiveFieldsMap()->GetItem(0);
  Item->SetTargetValue(Variant("other"));
  EXPECT_EQ(Item->SourceValue(), "abc");
  EXPECT_EQ(Item->TargetValue(), Variant("other"));
  // Neither setter touches the other value: a new source text is not converted again.
  Item->SetSourceValue(String("new"));
  EXPECT_EQ(Item->TargetValue(), Variant("other"));
}

// A line handler fills the importer's list of values as it would a string list.
TEST_F(TImporterFixture, ALineHandlerFillsTheValues) {
  I.SetOnParseLine([](TDataSetTextImporterVx*, String& Line, TStrings* Values) {
    // The comma text splits at commas, although the importer's own delimiter is a semicolon. The
    // title passes through the handler too, so after the exchange both lines have S first: S, N
    // and then seven, 7. Swapping the data line alone would put the values into the wrong fields.
    Values->SetCommaText(Line);
    Values->Exchange(0, 1);
  });
  ImportText(I, "N,S\r\n7,seven\r\n");
  EXPECT_EQ(Column(DS.get(), "S"), (std::vector<String>{"seven"}));
  EXPECT_EQ(Column(DS.get(), "N"), (std::vector<String>{"7"}));
}
