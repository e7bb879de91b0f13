/*
 * Runs the exporter on small data sets and compares the text it writes, byte for byte, with the
 * expected one. A typical test builds the fields, appends rows, moves to the first record, sets
 * properties or events and exports to a text, a stream or a file. The cases cover delimited and
 * fixed-width layouts, formats, encodings, field maps, component streaming and runs that fail. An
 * export starts at the current record and returns to it, which is why the cursor is placed
 * beforehand and one test can export twice.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "memtable/tests/DataSetTextTestUtil.h"
#include "platform/db/FMTBcd.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TextStreams.h"

using namespace vx;
using namespace vx::impexptest;

namespace {

// The data set is declared before the exporter, so the exporter is destroyed first, while the data
// set it points to still lives.
struct TExporterFixture : ::testing::Test {
  std::unique_ptr<TRefDataSet> DS = MakeDataSet({{"S", ftString, 20}, {"N", ftInteger}, {"T", ftString, 20}});
  TDataSetTextExporterVx E{nullptr};
  TExporterFixture() { E.SetDataSet(DS.get()); }
  // Appends r1 to rCount, then goes back to the first record, as an export from the last one would
  // miss the rows before it.
  void Rows(Integer Count) {
    for (Integer I = 1; I <= Count; ++I) AppendRow(DS.get(), {String("r") + IntToStr(I), I, String("t")});
    DS->First();
  }
};

struct QuoteCase {
  const char* Name;
  const char* Value;
  const char* Quoted;
};

// A value that needs quotes gets one at both ends, and quotes inside are doubled: a lone quote
// becomes two and, with the outer pair, four. A blank is reason enough for quoting although it is
// not the delimiter. The empty text stays bare.
const QuoteCase QuoteCases[] = {
    {"Plain", "abc", "abc"},
    {"Empty", "", ""},
    {"Blank", "a b", "\"a b\""},
    {"DelimiterAndQuote", "a;b\"c", "\"a;b\"\"c\""},
    {"LoneQuote", "\"", "\"\"\"\""},
    {"LeadingQuote", "\"x", "\"\"\"x\""},
    {"LineBreak", "a\r\nb", "\"a\r\nb\""},
    // Bare, these would end the record for any reader that takes either as a line end.
    {"LoneLineFeed", "a\nb", "\"a\nb\""},
    {"LoneCarriageReturn", "a\rb", "\"a\rb\""},
};

}  // namespace

class QuoteValueTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteValueTest, QuotesWhatAReaderWouldSplit) {
  TDataSetTextExporterVx E(nullptr);
  EXPECT_EQ(E.QuoteValue(GetParam().Value), GetParam().Quoted);
  // Without a quote character nothing is quoted or doubled.
  E.SetQuoteChar(0);
  EXPECT_EQ(E.QuoteValue(GetParam().Value), GetParam().Value);
}

INSTANTIATE_TEST_SUITE_P(Values, QuoteValueTest, ::testing::ValuesIn(QuoteCases),
                         [](const auto& Info) { return String(Info.param.Name); });

TEST_F(TExporterFixture, DefaultsWriteATitleDelimitersAndLineBreaks) {
  AppendRow(DS.get(), {String("a;b\"c"), Null(), String("x y")});
  AppendRow(DS.get(), {String("plain"), 7, Null()});
  DS->First();
  // Null writes nothing between its delimiters, just like an empty text, and the last column keeps
  // its place: Null in T leaves the record ending in a delimiter.
  EXPECT_EQ(ExportText(E), "S;N;T\r\n\"a;b\"\"c\";;\"x y\"\r\nplain;7;\r\n");
}

TEST_F(TExporterFixture, AFieldMapChoosesColumnsAndTitles) {
  AppendRow(DS.get(), {String("s"), 1, String("t")});
  DS->First();
  // Columns come out in the order of the map's items, not of the data set: T, Missing, N. S has no
  // item and is left out. An item without a file field name uses its data set field name as the
  // title.
  auto* A = E.FieldsMap()->Add();
  A->SetDataSetFieldName("T");
  A->SetFileFieldName("Title T");
  auto* B = E.FieldsMap()->Add();
  B->SetDataSetFieldName("Missing");
  auto* C = E.FieldsMap()->Add();
  C->SetDataSetFieldName("N");
  // A map item that names no field gives an empty value.
  EXPECT_EQ(ExportText(E), "\"Title T\";Missing;N\r\nt;;1\r\n");
  // The same pointer: a map that has items is used itself for the run, not through a copy.
  EXPECT_EQ(E.ActiveFieldsMap(), E.FieldsMap());
}

TEST_F(TExporterFixture, EventsReplaceValuesAndLines) {
  Rows(2);
  E.SetIsExportFieldNames(false);
  E.SetLineBreak("|");
  // Processed tells the exporter to take Value as the handler left it. For S and T the handler
  // leaves it alone, so these keep their default text.
  E.SetOnFormatExportValue([](TDataSetTextExporterVx*, TExportFieldsMapItemVx* Item, String& Value, bool& Processed) {
    if (Item->DataSetFieldName() == "N") {
      Value = "#" + Item->Field()->AsString();
      Processed = true;
    }
  });
  EXPECT_EQ(ExportText(E), "r1;#1;t|r2;#2;t|");
  // A record handler takes over the whole line with its break: the result is RR without any "|",
  // so a handler that wants line ends has to write them itself. The value handler set above no
  // longer shows in the output.
  E.SetOnExportRecord([](TDataSetTextExporterVx*, TStreamWriter* W) { W->Write(String("R")); });
  EXPECT_EQ(ExportText(E), "RR");
}

TEST_F(TExporterFixture, RecordsCountStartsAtTheCurrentRecordAndComesBackToIt) {
  Rows(6);
  DS->Next();  // r2
  Integer Finished = 0;
  E.SetOnFinishExport([&](TObject*) { ++Finished; });
  E.SetIsExportFieldNames(false);
  E.SetExportRecordsCount(3);
  // Starting at r2, a count of 3 takes r2, r3 and r4, and the cursor then goes back to r2 and not
  // to the first record.
  EXPECT_EQ(ExportText(E), "r2;2;t\r\nr3;3;t\r\nr4;4;t\r\n");
  EXPECT_EQ(DS->FieldByName("S")->AsString(), "r2");
  EXPECT_FALSE(DS->ControlsDisabled());
  EXPECT_EQ(Finished, 1);  // also when the count ends the run
  // Zero means no records, not an unlimited run; the title is still written.
  E.SetExportRecordsCount(0);
  E.SetIsExportFieldNames(true);
  EXPECT_EQ(ExportText(E), "S;N;T\r\n");
}

TEST_F(TExporterFixture, AFailedRunKeepsWhatWasWrittenAndRestoresTheDataSet) {
  Rows(4);
  DS->Next();
  E.SetOnFormatExportValue([](TDataSetTextExporterVx*, TExportFieldsMapItemVx* Item, String&, bool&) {
    // S is the first column, so the error comes before r4 has given any text, and the output ends
    // after the whole line of r3.
    if (Item->Field()->AsString() == "r4") throw Exception("boom");
  });
  TMemoryStream S;
  EXPECT_THROW(E.ExportToStream(&S), Exception);
  // A stream is not rolled back: lines written before the error stay in it. An export to a file
  // behaves differently, as a later test shows.
  EXPECT_EQ(StreamText(S), "S;N;T\r\nr2;2;t\r\nr3;3;t\r\n");
  EXPECT_EQ(DS->FieldByName("S")->AsString(), "r2");
  EXPECT_FALSE(DS->ControlsDisabled());
  // The writer exists for the run alone; after an error too, the exporter must not keep a pointer
  // to it.
  EXPECT_EQ(E.StreamWriter(), nullptr);
}

TEST(DataSetTextExporter, DatesTimesAndNumbersFollowTheFormatsNotTheLocale) {
  TCommaLocale Locale;
  auto DS = MakeDataSet({{"DT", ftDateTime}, {"D", ftDate}, {"T", ftTime}, {"F", ftFloat}, {"C", ftCurrency},
                         {"B", ftBCD, 4}, {"M", ftFMTBcd, 6}, {"G", ftSingle}});
  // The decimal for M is given as "0,125" because the comma locale is in force when the field
  // reads it; the export below still writes 0.125. The value for T lies on 1899-12-30, day zero of
  // a date-time, so it consists of the time part alone.
  AppendRow(DS.get(), {VarFromDateTime(DT(2024, 3, 5, 14, 7, 9)), VarFromDateTime(DT(2024, 3, 5)),
                       VarFromDateTime(DT(1899, 12, 30, 14, 7, 9)), 1.5, 2.25, Currency::FromDouble(3.5), Variant(String("0,125")),
                       0.5});
  DS->First();
  TDataSetTextExporterVx E(nullptr);
  E.SetDataSet(DS.get());
  E.SetIsExportFieldNames(false);
  EXPECT_EQ(ExportText(E), "2024-03-05T14:07:09;2024-03-05;14:07:09;1.5;2.25;3.5;0.125;0.5\r\n");
  // The process-wide settings stay as they were.
  EXPECT_EQ(FormatSettings().DateSeparator, U'.');
  EXPECT_EQ(FormatSettings().DecimalSeparator, U',');
  E.ExportFormats()->SetDecimalSeparator(U',');
  E.ExportFormats()->SetDateTimeFormat("");
  // A slash in a date format stands for the date separator: the default date-time format is
  // written with slashes, yet gave 2024-03-05 above. For 05/03/2024 the separator therefore has to
  // change together with the format.
  E.ExportFormats()->SetDateSeparator(U'/');
  E.ExportFormats()->SetDateFormat("DD/MM/YYYY");
  // An empty date-time format falls back to the field's own text.
  EXPECT_EQ(ExportText(E), E.QuoteValue(DS->FieldByName("DT")->AsString()) + ";05/03/2024;14:07:09;1,5;2,25;3,5;0,125;0,5\r\n");
}

TEST(DataSetTextExporter, BlobsAreHexadecimal) {
  auto DS = MakeDataSet({{"B", ftBlob}, {"G", ftGraphic}});
  DS->Append();
  // Two uppercase digits are written per byte, with the leading zero kept, so 0x0A gives 0A. G is
  // left Null and its column stays empty.
  DS->FieldByName("B")->SetAsBytes({0x0A, 0xFF});
  DS->Post();
  DS->First();
  TDataSetTextExporterVx E(nullptr);
  E.SetDataSet(DS.get());
  EXPECT_EQ(ExportText(E), "B;G\r\n0AFF;\r\n");
}

// Three text columns for the fixed-width style. The titles are off, so that a test sees just the
// record lines unless it turns them on.
struct TFixedFixture : ::testing::Test {
  std::unique_ptr<TRefDataSet> DS = MakeDataSet({{"A", ftString, 20}, {"B", ftString, 20}, {"C", ftString, 20}});
  TDataSetTextExporterVx E{nullptr};
  TFixedFixture() {
    E.SetDataSet(DS.get());
    E.SetValueSeparationStyle(vssFixedPositionAndSizeVx);
    E.SetIsExportFieldNames(false);
    Column("A", -1, 5);
    Column("B", -1, 3);
    // Positions count from 0, and -1 means right after the column before. A takes 0 to 4, B takes
    // 5 to 7, and C starts at 10, which leaves 8 and 9 to be filled with blanks.
    Column("C", 10, 4);
  }
  void Column(const char* Name, Integer Pos, Integer Len) {
    auto* I = E.FieldsMap()->Add();
    I->SetDataSetFieldName(Name);
    I->SetFileFieldPos(Pos);
    I->SetFileFieldLen(Len);
  }
  void Row(const char* A, const char* B, const char* C) {
    AppendRow(DS.get(), {String(A), String(B), String(C)});
    DS->First();
  }
};

TEST_F(TFixedFixture, ColumnsFollowEachOtherOrStartWhereTheySay) {
  Row("abc", "de", "xyz");
  // Widths 5 and 3, then two blanks up to column 10.
  EXPECT_EQ(ExportText(E), "abc  de   xyz \r\n");
  // Titles are padded to the same widths and positions as the values, so they stand above their
  // columns.
  E.SetIsExportFieldNames(true);
  EXPECT_EQ(ExportText(E), "A    B    C   \r\nabc  de   xyz \r\n");
}

TEST_F(TFixedFixture, ATooLongValueIsCutOrRaises) {
  // The first value has 6 characters for a width of 5 and the second 4 for a width of 3; by
  // default both are cut at the end without an error.
  Row("abcdef", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "x");
  // Widths count characters, not bytes.
  EXPECT_EQ(ExportText(E), "abcde\xC3\xA9\xC3\xA9\xC3\xA9  x   \r\n");
  E.SetValueExceedsSizeLimitAction(vesRaiseExceptionVx);
  try {
    ExportText(E);
    ADD_FAILURE();
  } catch (const Exception& X) {
    // The text names the whole value, before any cutting, and the width of its column.
    EXPECT_EQ(X.Message(), "Field value 'abcdef' exceeds length limit of 5 symbol(s).");
  }
}

TEST_F(TFixedFixture, AValueAHandlerShortensStillFillsItsColumn) {
  Row("abcdef", "b", "c");
  // The handler is asked before the exceed action applies. It turns "abcdef" into "ab", which fits
  // the width of 5, so nothing is raised, and three blanks fill the column.
  E.SetOnTruncateDataField([](TDataSetTextExporterVx*, TField*, String& Value, Integer) { Value = "ab"; });
  E.SetValueExceedsSizeLimitAction(vesRaiseExceptionVx);
  EXPECT_EQ(ExportText(E), "ab   b    c   \r\n");
}

// A layout for the second column that cannot be written, with the message it must raise. The first
// column takes positions 0 to 4.
struct FixedErrorCase {
  const char* Name;
  Integer PosC;
  Integer LenC;
  const char* Message;
};

class FixedLayoutErrorTest : public ::testing::TestWithParam<FixedErrorCase> {};

TEST_P(FixedLayoutErrorTest, ABadLayoutRaisesBeforeAnyLineIsWritten) {
  auto DS = MakeDataSet({{"A", ftString, 20}, {"C", ftBlob}});
  AppendRow(DS.get(), {String("a"), Null()});
  TDataSetTextExporterVx E(nullptr);
  E.SetDataSet(DS.get());
  E.SetValueSeparationStyle(vssFixedPositionAndSizeVx);
  auto* A = E.FieldsMap()->Add();
  A->SetDataSetFieldName("A");
  A->SetFileFieldLen(5);
  auto* C = E.FieldsMap()->Add();
  C->SetDataSetFieldName("C");
  C->SetFileFieldPos(GetParam().PosC);
  // Overlap starts C at 4, which A still covers. NoWidth has a length of 0, and C is a blob
  // declared without a size, so there is no width to take instead.
  C->SetFileFieldLen(GetParam().LenC);
  TMemoryStream S;
  try {
    E.ExportToStream(&S);
    ADD_FAILURE();
  } catch (const Exception& X) {
    EXPECT_EQ(X.Message(), GetParam().Message);
  }
  // Titles are on by default, so an empty stream shows that the layout is checked before even the
  // title line goes out.
  EXPECT_EQ(S.Size(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FixedLayoutErrorTest,
    ::testing::Values(
        FixedErrorCase{"Overlap", 4, 3,
                       "Field 'C' has small FileFieldPos value which cause overlapping of previous values during "
                       "export of fields."},
        FixedErrorCase{"NoWidth", -1, 0, "Can't get column width for field: 'C'"}),
    [](const auto& Info) { return String(Info.param.Name); });

TEST(DataSetTextExporter, AFileIsRecreatedOrContinued) {
  const String Name = (std::filesystem::temp_directory_path() / "vx_export_append.txt").string();
  auto DS = MakeDataSet({{"S", ftString, 10}});
  AppendRow(DS.get(), {String("a")});
  DS->First();
  TDataSetTextExporterVx E(nullptr);
  E.SetDataSet(DS.get());
  E.SetEncoding(eieUnicodeVx);
  E.ExportToFile(Name);
  // Appending writes the title again but no second byte-order mark, which in the middle of a file
  // would be read as a character.
  E.ExportToFile(Name, true);
  TMemoryStream M;
  M.LoadFromFile(Name);
  // One byte-order mark, then the text twice.
  const TBytes Body = TEncoding::Unicode()->GetBytes(String("S\r\na\r\nS\r\na\r\n"));
  TBytes Expected{0xFF, 0xFE};
  Expected.insert(Expected.end(), Body.begin(), Body.end());
  EXPECT_EQ(StreamText(M), String(Expected.begin(), Expected.end()));
  E.ExportToFile(Name);
  M.LoadFromFile(Name);
  // Without appending, one copy replaces the two. The text of both has 12 characters, 24 bytes in
  // UTF-16, so 2 bytes of mark and 12 of text remain.
  EXPECT_EQ(M.Size(), Int64(2 + Body.size() / 2));
  std::remove(Name.c_str());
}

struct EncodingCase {
  TExportImportEncodingVx Encoding;
  TBytes Expected;  // "\u00e9\r\n" without a title
};

class ExportEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(ExportEncodingTest, WritesTheChosenEncoding) {
  auto DS = MakeDataSet({{"S", ftString, 10}});
  AppendRow(DS.get(), {String("\xC3\xA9")});
  DS->First();
  TDataSetTextExporterVx E(nullptr);
  E.SetDataSet(DS.get());
  E.SetIsExportFieldNames(false);
  E.SetEncoding(GetParam().Encoding);
  EXPECT_EQ(ExportText(E), String(GetParam().Expected.begin(), GetParam().Expected.end()));
}

// The two UTF-16 encodings begin with a byte-order mark; UTF-8 has none, and the automatic choice
// writes the same bytes as UTF-8. ASCII has no code for the letter and puts a question mark. UTF-7
// takes the 16 bits of 0x00E9 in groups of six, giving the digits A, O and k between plus and
// minus.
INSTANTIATE_TEST_SUITE_P(Encodings, ExportEncodingTest,
                         ::testing::Values(EncodingCase{eieAutoVx, {0xC3, 0xA9, 13, 10}},
                                           EncodingCase{eieUTF8Vx, {0xC3, 0xA9, 13, 10}},
                                           EncodingCase{eieUnicodeVx, {0xFF, 0xFE, 0xE9, 0, 13, 0, 10, 0}},
                                           EncodingCase{eieBigEndianUnicodeVx, {0xFE, 0xFF, 0, 0xE9, 0, 13, 0, 10}},
                                           EncodingCase{eieANSIVx, {0xE9, 13, 10}},
                                           EncodingCase{eieASCIIVx, {'?', 13, 10}},
                                           EncodingCase{eieUTF7Vx, {'+', 'A', 'O', 'k', '-', 13, 10}}));

TEST(FieldsMap, FillsItselfFromTheDataSetAndNamesItsItems) {
  auto DS = MakeDataSet({{"A", ftString, 5}, {"B", ftInteger}});
  TDataSetTextExporterVx E(nullptr);
  TDataSetTextImporterVx I(nullptr);
  auto* Intf = Supports<IDefaultItemsCollectionVx>(E.FieldsMap());
  ASSERT_NE(Intf, nullptr);
  EXPECT_TRUE(Supports(E.FieldsMap(), IDefaultItemsCollectionVx::IID));
  // Default items come from the fields of a data set, so there is nothing to add until one is
  // assigned.
  EXPECT_FALSE(Intf->CanAddDefaultItems());
  E.SetDataSet(DS.get());
  I.SetDataSet(DS.get());
  EXPECT_TRUE(Intf->CanAddDefaultItems());
  E.FieldsMap()->Add()->SetDataSetFieldName("old");
  // True removes the items already there: "old" is gone, and the count is 2 and not 3.
  Intf->AddAllItems(true);
  ASSERT_EQ(E.FieldsMap()->Count(), 2);
  EXPECT_EQ(E.FieldsMap()->GetItem(1)->FileFieldName(), "B");
  EXPECT_EQ(E.FieldsMap()->GetItem(1)->DisplayName(), "B -> B");
  EXPECT_EQ(E.FieldsMap()->ItemByFileFieldName("A"), E.FieldsMap()->GetItem(0));
  // Names in the file are looked up with regard to case.
  EXPECT_EQ(E.FieldsMap()->ItemByFileFieldName("a"), nullptr);
  auto* Item = I.FieldsMap()->Add();
  Item->SetDataSetFieldName("A");
  Item->SetFileFieldName("col");
  // The arrow follows the data. On import that is from the file to the data set, so the file's
  // name stands first.
  EXPECT_EQ(Item->DisplayName(), "col -> A");
  EXPECT_EQ(Item->Collection(), I.FieldsMap());
}

TEST(FieldsMap, AssigningAMapCopiesItsItemsWithTheirEvents) {
  TDataSetTextExporterVx A(nullptr), B(nullptr);
  auto* Item = A.FieldsMap()->Add();
  Item->SetDataSetFieldName("D");
  Item->SetFileFieldName("F");
  Item->SetFileFieldPos(3);
  Item->SetFileFieldLen(7);
  Item->SetOnFormatExportValue([](TDataSetTextExporterVx*, TExportFieldsMapItemVx*, String& V, bool& P) {
    V = "ev";
    P = true;
  });
  // The setter copies the items and does not take over the map passed in. The copies belong to the
  // map of B, so both exporters can be destroyed independently.
  B.SetFieldsMap(A.FieldsMap());
  ASSERT_EQ(B.FieldsMap()->Count(), 1);
  auto* Copy = B.FieldsMap()->GetItem(0);
  EXPECT_EQ(Copy->DataSetFieldName(), "D");
  EXPECT_EQ(Copy->FileFieldName(), "F");
  EXPECT_EQ(Copy->FileFieldPos(), 3);
  EXPECT_EQ(Copy->FileFieldLen(), 7);
  ASSERT_TRUE(bool(Copy->OnFormatExportValue()));
  EXPECT_EQ(Copy->Collection(), B.FieldsMap());
}

TEST(DataSetTextExporter, ForgetsAFreedDataSetAndRefusesToRunWithout) {
  TDataSetTextExporterVx E(nullptr);
  {
    auto DS = MakeDataSet({{"A", ftString, 5}});
    E.SetDataSet(DS.get());
  }
  // The data set is freed at the end of the block while the exporter lives on. The exporter must
  // drop its pointer at that moment, or the run below would use freed memory.
  EXPECT_EQ(E.DataSet(), nullptr);
  TMemoryStream S;
  try {
    E.ExportToStream(&S);
    ADD_FAILURE();
  } catch (const Exception& X) {
    EXPECT_EQ(X.Message(), "TDataSetTextExporterVx.ExportToStream: DataSet is not assigned");
  }
}

TEST(DataSetFormats, DefaultsAndAssign) {
  TExportFormatsVx F;
  EXPECT_EQ(F.DateTimeFormat(), "YYYY/MM/DD\"T\"HH:NN:SS");
  // A format at its default counts as not stored, which keeps it out of a component stream; once
  // changed, it is stored.
  EXPECT_FALSE(F.IsDateFormatStored());
  F.SetDateFormat("DD/MM/YYYY");
  F.SetDecimalSeparator(U',');
  EXPECT_TRUE(F.IsDateFormatStored());
  TImportFormatsVx I;
  // The two kinds of formats can be assigned to each other; the settings they share are carried
  // over.
  I.Assign(&F);
  EXPECT_EQ(I.DateFormat(), "DD/MM/YYYY");
  EXPECT_EQ(I.DecimalSeparator(), U',');
  TExportFormatsVx G;
  G.SetDateTimeFormat("x");
  G.Assign(&I);  // a plain import format leaves the date-time format alone
  EXPECT_EQ(G.DateTimeFormat(), "x");
  EXPECT_EQ(G.DateFormat(), "DD/MM/YYYY");
}

TEST(DataSetTextExporter, AnEmptyDataSetGivesTheTitleAndAClosedOneRaises) {
  auto DS = MakeDataSet({{"A", ftString, 5}, {"B", ftInteger}});
  TDataSetTextExporterVx E(nullptr);
  E.SetDataSet(DS.get());
  // No record is needed for the title, since it is made from the fields.
  EXPECT_EQ(ExportText(E), "A;B\r\n");
  DS->Close();
  TMemoryStream S;
  EXPECT_THROW(E.ExportToStream(&S), EDatabaseError);
  // The closed data set is noticed before anything is written, the title included.
  EXPECT_EQ(S.Size(), 0);
}

// The published properties and the field map travel with a component stream;
// properties at their defaults are not written.
TEST(DataSetTextExporter, StreamsItsPublishedProperties) {
  TDataSetTextExporterVx A(nullptr);
  A.SetValueDelimiter(U',');
  A.SetValueSeparationStyle(vssFixedPositionAndSizeVx);
  A.SetExportRecordsCount(5);
  A.ExportFormats()->SetDateFormat("DD.MM.YYYY");
  auto* Item = A.FieldsMap()->Add();
  Item->SetDataSetFieldName("D");
  Item->SetFileFieldLen(4);
  TMemoryStream S;
  WriteComponent(S, &A);
  TMemoryStream Text;
  // Writing leaves the position at the end of the stream, so it must go back to the start before
  // the component is read.
  S.SetPosition(0);
  ObjectBinaryToText(&S, &Text);
  const String Form = StreamText(Text);
  EXPECT_NE(Form.find("ValueDelimiter"), String::npos) << Form;
  EXPECT_EQ(Form.find("QuoteChar"), String::npos) << Form;
  // This search also finds DateTimeFormat, so one check covers both properties, neither of which
  // was changed.
  EXPECT_EQ(Form.find("TimeFormat"), String::npos) << Form;
  TDataSetTextExporterVx B(nullptr);
  S.SetPosition(0);
  ReadComponent(S, &B);
  EXPECT_EQ(B.ValueDelimiter(), U',');
  EXPECT_EQ(B.QuoteChar(), U'"');
  EXPECT_EQ(B.ValueSeparationStyle(), vssFixedPositionAndSizeVx);
  EXPECT_EQ(B.ExportRecordsCount(), 5);
  EXPECT_EQ(B.ExportFormats()->DateFormat(), "DD.MM.YYYY");
  ASSERT_EQ(B.FieldsMap()->Count(), 1);
  EXPECT_EQ(B.FieldsMap()->GetItem(0)->DataSetFieldName(), "D");
  EXPECT_EQ(B.FieldsMap()->GetItem(0)->FileFieldLen(), 4);
  // Never set and so not written, the position keeps the default a new item has.
  EXPECT_EQ(B.FieldsMap()->GetItem(0)->FileFieldPos(), -1);
}

// An export to a file replaces the file only when it is whole: one that
// fails midway, fresh or appending, leaves the old bytes and no other file.
TEST(DataSetTextExporter, AFailedExportToAFileLeavesTheOldFileAndNoTemporaryFile) {
  // A directory of its own, emptied first, lets the test count its entries; files of others in the
  // temporary directory would spoil the count.
  const std::filesystem::path Dir = std::filesystem::temp_directory_path() / "vx_export_atomic";
  std::filesystem::remove_all(Dir);
  std::filesystem::create_directories(Dir);
  const String Name = (Dir / "out.txt").string();
  auto DS = MakeDataSet({{"S", ftString, 10}, {"N", ftInteger}});
  for (Integer I = 1; I <= 20; ++I) AppendRow(DS.get(), {String("row") + IntToStr(I), I});
  TDataSetTextExporterVx E(nullptr);
  E.SetDataSet(DS.get());
  E.ExportToFile(Name);
  TMemoryStream Old;
  Old.LoadFromFile(Name);
  Integer Values = 0;
  E.SetOnFormatExportValue([&](TDataSetTextExporterVx*, TExportFieldsMapItemVx*, String&, bool&) {
    // With two values a record, the tenth is N of the fifth record, so the run breaks when several
    // lines are already out.
    if (++Values == 10) throw Exception("the tenth value fails");
  });
  for (bool Append : {false, true}) {
    // The handler throws at exactly ten, so without a reset the second pass would count on past it
    // and succeed.
    Values = 0;
    DS->First();
    EXPECT_THROW(E.ExportToFile(Name, Append), Exception);
    TMemoryStream Now;
    Now.LoadFromFile(Name);
    EXPECT_EQ(StreamText(Now), StreamText(Old));
    // One entry means out.txt alone, with no leftover of the failed run beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir), std::filesystem::directory_iterator()), 1);
  }
  std::filesystem::remove_all(Dir);
}
