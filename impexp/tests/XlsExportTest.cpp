// The binary worksheet export: the records' bytes, the cell kinds per field
// type, footers, long texts and the 16-bit row limit; Python's struct reads
// every file back record by record.

#include <gtest/gtest.h>

#include "impexp/DBGridVxImpExp.h"
#include "impexp/tests/ExportTestSupport.h"
#include "impexp/tests/ReadBackSupport.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

namespace vx::test {
namespace {

using readback::TReadBackDir;

// Exports small table grids to the binary worksheet format and checks the result both as raw bytes
// and as a list of records. MakeGrid has to come first, as it sets the form, data set and grid
// that the rest of the fixture works on. Export then writes the grid to memory, and Records passes
// those bytes through a file to the outside reader, which returns one line of text per record. The
// expected lines give the record kind, row, column and content, so a test can compare a whole
// sheet with a list.
String Hex(const String& Bytes) {
  static const char Digits[] = "0123456789ABCDEF";
  String Out;
  for (char C : Bytes) {
    if (!Out.empty()) Out += ' ';
    (Out += Digits[Byte(C) >> 4]) += Digits[Byte(C) & 15];
  }
  return Out;
}

// Text as read_back.py prints a LABEL's text.
String HexText(const String& Text) {
  static const char Digits[] = "0123456789abcdef";
  String Out;
  // The cast to Byte comes before the shift, since a signed char above 0x7F would otherwise give a
  // negative index.
  for (char C : Text) (Out += Digits[Byte(C) >> 4]) += Digits[Byte(C) & 15];
  // Empty text is shown as "-", which keeps a LABEL line from ending without a text.
  return Out.empty() ? String("-") : Out;
}

// A grid over a table of its own; the form is freed at the end of the test.
class XlsGridFixture : public ::testing::Test {
 protected:
  // Without a backend no form can be made; a failed assertion here keeps the test body from
  // running.
  void SetUp() override { ASSERT_NE(HeadlessBackend(), nullptr); }
  void TearDown() override {
    if (Form) FreeTestForm(Form);
  }
  // TearDown frees the one form that Form points to, so a test calls this once.
  TDBGridTestGrid* MakeGrid(const std::vector<TExportFieldDef>& Fields, const std::vector<std::vector<Variant>>& Rows) {
    Grid = MakeTableGrid(Form, Fields, Rows);
    DS = TableOf(Grid);
    return Grid;
  }
  // With All false the export is limited to the grid's selection, which the test must have made
  // beforehand.
  String Export(bool All = true) {
    TMemoryStream S;
    TDBGridVxExportAsXLS E;
    E.SetDBGridVx(Grid);
    E.ExportToStream(&S, All);
    // The length is passed explicitly because the records are full of zero bytes.
    return String(static_cast<const char*>(S.Memory()), std::size_t(S.Size()));
  }
  // The records of the exported file as Python's struct reads them.
  std::vector<String> Records(bool All = true) {
    const String File = Dir.File("out.xls");
    readback::WriteFile(File, Export(All));
    return readback::BiffRecords(Dir, File);
  }

  TForm* Form = nullptr;
  TRefDataSet* DS = nullptr;
  TDBGridTestGrid* Grid = nullptr;
  // Named after the running test, so the fixture can be constructed only while a test is running.
  TReadBackDir Dir{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(XlsGridFixture, TitlesRecordsAndFooterInRowMajorOrder) {
  MakeGrid({{"N", ftInteger}, {"S", ftString, 10}},
           {{Variant(7), Variant(String("x"))}, {Variant(8), Variant(String("y"))}, {Variant(9), Variant(String("z"))}});
  Grid->SetFooterRowCount(1);
  Grid->Columns()->Columns(0)->UsedFooter(0)->SetValueType(fvtSum);
  Grid->Columns()->Columns(1)->UsedFooter(0)->SetValueType(fvtStaticText);
  Grid->Columns()->Columns(1)->UsedFooter(0)->SetValue("total");
  const String Out = Export();
  // A BOF record of 12 bytes and an EOF record of 4 are the least a file can have; the fixed
  // substrings below rely on it.
  ASSERT_GE(Out.size(), 16u);
  // Numbers are little endian: record 0x0809, 8 bytes of data, then the four words 0, 16, 0, 0
  // that the reader prints.
  EXPECT_EQ(Hex(Out.substr(0, 12)), "09 08 08 00 00 00 10 00 00 00 00 00");
  // Record 0x0204 with 9 bytes of data: row, column, attribute and text length take two bytes
  // each, followed by the one character.
  EXPECT_EQ(Hex(Out.substr(12, 13)), "04 02 09 00 00 00 00 00 00 00 01 00 4E");  // LABEL (0,0) "N"
  EXPECT_EQ(Hex(Out.substr(Out.size() - 4)), "0A 00 00 00");
  // Titles take row 0, the records rows 1 to 3 and the footer row 4, where the sum is 7 + 8 + 9 =
  // 24.
  const std::vector<String> Want = {
      "BOF 0 16 0 0",
      "LABEL 0 0 0 " + HexText("N"), "LABEL 0 1 0 " + HexText("S"),
      "NUMBER 1 0 0 7.0", "LABEL 1 1 0 " + HexText("x"),
      "NUMBER 2 0 0 8.0", "LABEL 2 1 0 " + HexText("y"),
      "NUMBER 3 0 0 9.0", "LABEL 3 1 0 " + HexText("z"),
      "NUMBER 4 0 0 24.0", "LABEL 4 1 0 " + HexText("total"),
      "EOF",
  };
  // The bytes checked above are written out again, so both checks look at the same export.
  const String File = Dir.File("out.xls");
  readback::WriteFile(File, Out);
  EXPECT_EQ(readback::BiffRecords(Dir, File), Want);
}

struct TXlsCellCase {
  // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
  // or underscores.
  const char* Name;
  TFieldType Type;
  Integer Size;
  Variant Value;
  // The cell's record after "row col" as read back; a LABEL's text is the
  // grid's display text and is filled in by the test.
  const char* Record;
};

// A null gives BLANK whatever the field type. Integer, word, float and currency values give
// NUMBER; the 64-bit integer, the date and the Boolean go out as their display text.
const TXlsCellCase XlsCellCases[] = {
    {"Integer", ftInteger, 0, Variant(-42), "NUMBER 0 0 0 -42.0"},
    {"Word", ftWord, 0, Variant(65535), "NUMBER 0 0 0 65535.0"},
    {"Float", ftFloat, 0, Variant(2.25), "NUMBER 0 0 0 2.25"},
    {"Currency", ftCurrency, 0, Variant(1.5), "NUMBER 0 0 0 1.5"},
    {"NullInteger", ftInteger, 0, Null(), "BLANK 0 0 23"},
    {"NullFloat", ftFloat, 0, Null(), "BLANK 0 0 23"},
    {"NullString", ftString, 10, Null(), "BLANK 0 0 23"},
    // Bytes are no number: an empty cell, as in every spreadsheet export.
    {"Bytes", ftBytes, 4, Variant(String("ab\x01\x02")), "BLANK 0 0 23"},
    {"VarBytes", ftVarBytes, 4, Variant(String("zz")), "BLANK 0 0 23"},
    {"String", ftString, 10, Variant(String("caf\xC3\xA9")), "LABEL 0 0 0"},
    {"LargeInt", ftLargeint, 0, Variant(Int64(5000000000)), "LABEL 0 0 0"},
    {"Date", ftDate, 0, Variant(TDateTime(45000.0)), "LABEL 0 0 0"},
    {"Boolean", ftBoolean, 0, Variant(true), "LABEL 0 0 0"},
};

class XlsCellTest : public XlsGridFixture, public ::testing::WithParamInterface<TXlsCellCase> {};

TEST_P(XlsCellTest, OneCellPerFieldType) {
  const TXlsCellCase& C = GetParam();
  MakeGrid({{"V", C.Type, C.Size}}, {{C.Value}});
  // Without titles the cell sits in row 0 and is the only record between BOF and EOF.
  Grid->SetOptions(Grid->Options() - dgTitles);
  String Want = C.Record;
  // rfind with position 0 tests the start of the string only. The text is taken from the grid, so
  // the case does not depend on the locale's date format.
  if (Want.rfind("LABEL", 0) == 0) Want += " " + HexText(Grid->Columns()->Columns(0)->DisplayText());
  EXPECT_EQ(Records(), (std::vector<String>{"BOF 0 16 0 0", Want, "EOF"}));
}

INSTANTIATE_TEST_SUITE_P(Types, XlsCellTest, ::testing::ValuesIn(XlsCellCases),
                         [](const auto& Info) { return String(Info.param.Name); });

TEST_F(XlsGridFixture, ColumnWithoutFieldIsBlankAndLongTextIsCut) {
  // The field is wider than the value, so the cut to 255 characters comes from the export and not
  // from the data set.
  MakeGrid({{"S", ftString, 400}}, {{Variant(String(300, 'a'))}});
  Grid->SetOptions(Grid->Options() - dgTitles);
  Grid->Columns()->SetState(csCustomized);
  Grid->Columns()->Add();
  ASSERT_EQ(Grid->Columns()->Count(), 2);
  ASSERT_EQ(Grid->Columns()->Columns(1)->Field(), nullptr);
  const std::vector<String> R = Records();
  // BOF, the long LABEL, the BLANK of the column without a field, and EOF.
  ASSERT_EQ(R.size(), 4u);
  EXPECT_EQ(R[1], "LABEL 0 0 0 " + HexText(String(255, 'a')));
  EXPECT_EQ(R[2], "BLANK 0 1 23");
}

// A column that shows a key's item from its pick list writes the item.
TEST_F(XlsGridFixture, KeyPickListColumnWritesTheShownItem) {
  MakeGrid({{"K", ftInteger}}, {{Variant(2)}});
  Grid->SetOptions(Grid->Options() - dgTitles);
  TColumnVx* Column = Grid->Columns()->Columns(0);
  // The two lists are paired by position: the value 2 matches the second key and so shows "two". A
  // plain integer column would give a NUMBER record instead.
  Column->KeyList()->Add("1");
  Column->KeyList()->Add("2");
  Column->PickList()->Add("one");
  Column->PickList()->Add("two");
  ASSERT_EQ(Column->GetBarType(), ctKeyPickList);
  EXPECT_EQ(Records(), (std::vector<String>{"BOF 0 16 0 0", "LABEL 0 0 0 " + HexText("two"), "EOF"}));
}

TEST_F(XlsGridFixture, CountFooterOverTheExportedRecords) {
  std::vector<std::vector<Variant>> Rows;
  for (Integer I = 1; I <= 9; ++I) Rows.push_back({Variant(I), Variant(I * 0.5)});
  MakeGrid({{"ID", ftInteger, 0}, {"F", ftFloat, 0}}, Rows);
  Grid->SetFooterRowCount(1);
  Grid->Columns()->Columns(0)->UsedFooter(0)->SetValueType(fvtCount);
  Grid->Columns()->Columns(1)->UsedFooter(0)->SetValueType(fvtSum);
  // Selects the first five of the nine records, moving the cursor along. The footers must cover
  // these five and not the table, whose sum would be 22.5.
  for (Integer I = 0; I < 5; ++I) {
    Grid->Selection()->Rows()->SetCurrentRowSelected(true);
    DS->Next();
  }
  const std::vector<String> R = Records(false);
  // BOF, two titles, five records of two cells, two footers and EOF; the footers are therefore
  // entries 13 and 14.
  ASSERT_EQ(R.size(), 1u + 2 + 10 + 2 + 1);
  EXPECT_EQ(R[13], "NUMBER 6 0 0 5.0");
  EXPECT_EQ(R[14], "NUMBER 6 1 0 7.5");  // 0.5 + 1 + 1.5 + 2 + 2.5
}

// Row numbers are 16 bits: row 65535 is the last one.
class XlsRowLimitTest : public XlsGridFixture {
 protected:
  void SetUp() override {
    XlsGridFixture::SetUp();
    // 65536 records fill rows 0 to 65535 exactly, provided that no title row is written.
    std::vector<std::vector<Variant>> Rows(65536, std::vector<Variant>{Variant(1)});
    MakeGrid({{"N", ftInteger, 0}}, Rows);
  }
};

TEST_F(XlsRowLimitTest, SixtyFiveThousandFiveHundredThirtySixRowsFit) {
  Grid->SetOptions(Grid->Options() - dgTitles);
  const String Out = Export();
  // A NUMBER record takes 18 bytes: a header of 4, three words and a double of 8. BOF adds 12
  // bytes and EOF 4.
  EXPECT_EQ(Out.size(), 12u + 65536u * 18 + 4);
  // The last cell is in row 65535.
  EXPECT_EQ(Hex(Out.substr(Out.size() - 22, 6)), "03 02 0E 00 FF FF");
}

// The titles stay on here, so the last record would need row 65536, which 16 bits cannot hold.
TEST_F(XlsRowLimitTest, ARowMoreRaisesAndTheFileIsNotWritten) {
  const String Target = Dir.File("big.xls");
  readback::WriteFile(Target, "old");
  try {
    SaveDBGridVxToExportFile(&CreateDBGridVxExport<TDBGridVxExportAsXLS>, Grid, Target, true);
    // Records the failure without leaving the test, so the state of the file is still checked.
    ADD_FAILURE() << "no error";
  } catch (const ERangeError& E) {
    EXPECT_STREQ(E.what(), "Binary worksheet export: more than 65536 rows or columns");
  }
  EXPECT_EQ(readback::ReadFile(Target), "old");
  // Only the old file may be in the directory; a temporary file left by the failed export would
  // raise the count.
  EXPECT_EQ(Dir.FileCount(), 1);
  EXPECT_FALSE(DS->ControlsDisabled());
}

}  // namespace
}  // namespace vx::test
