// The option-driven string and text-file exporters over the data grid
// fixture (ID, NAME, AMOUNT = ID * 1.5) and small tables of their own.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "impexp/DBGridVxImpExp.h"
#include "impexp/tests/ExportTestSupport.h"
#include "impexp/tests/ReadBackSupport.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

namespace vx::test {
namespace {

using readback::TReadBackDir;

// Two records and one footer row: a count under N, a text under S.
class StringExportTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(HeadlessBackend(), nullptr);
    Grid = MakeTableGrid(Form, {{"N", ftInteger}, {"S", ftString, 20}},
                         {{Variant(1), Variant(String("x"))}, {Variant(2), Variant(String("y"))}});
    Grid->SetFooterRowCount(1);
    // The count of two records is 2, so the footer line starts like the second record's line. The
    // text "end" tells them apart.
    Grid->Columns()->Columns(0)->UsedFooter(0)->SetValueType(fvtCount);
    Grid->Columns()->Columns(1)->UsedFooter(0)->SetValueType(fvtStaticText);
    Grid->Columns()->Columns(1)->UsedFooter(0)->SetValue("end");
  }
  void TearDown() override {
    if (Form) FreeTestForm(Form);
  }
  TForm* Form = nullptr;
  TDBGridTestGrid* Grid = nullptr;
};

// Set is a plain function pointer, so the lambdas in the table cannot capture anything. It
// receives freshly built options, and a case therefore differs from the defaults just by what it
// sets.
struct TOptionCase {
  const char* Name;
  void (*Set)(TDBGridVxStringExportOptions* O);
  const char* Text;
};

const TOptionCase OptionCases[] = {
    {"Defaults", [](TDBGridVxStringExportOptions*) {}, "N\tS\r\n1\tx\r\n2\ty\r\n2\tend\r\n"},
    {"NoTrailingLineDelimiter", [](TDBGridVxStringExportOptions* O) { O->SetTrailingLineDelimiter(false); },
     "N\tS\r\n1\tx\r\n2\ty\r\n2\tend"},
    {"NoTitle", [](TDBGridVxStringExportOptions* O) { O->SetIsExportTitle(false); }, "1\tx\r\n2\ty\r\n2\tend\r\n"},
    {"NoFooter", [](TDBGridVxStringExportOptions* O) { O->SetIsExportFooter(false); }, "N\tS\r\n1\tx\r\n2\ty\r\n"},
    {"OwnDelimiters",
     [](TDBGridVxStringExportOptions* O) {
       O->SetCellDelimiter(", ");
       O->SetLineDelimiter("\n");
     },
     "N, S\n1, x\n2, y\n2, end\n"},
    {"EmptyDelimiters",
     [](TDBGridVxStringExportOptions* O) {
       // An empty delimiter must not count as contained in a value, although a plain substring
       // search would find it there. Otherwise the cells would come out quoted.
       O->SetCellDelimiter("");
       O->SetLineDelimiter("");
     },
     "NS1x2y2end"},
    {"EditFormat", [](TDBGridVxStringExportOptions* O) { O->SetUseEditFormat(true); },
     "N\tS\r\n1\tx\r\n2\ty\r\n2\tend\r\n"},
};

class StringExportOptionTest : public StringExportTable, public ::testing::WithParamInterface<TOptionCase> {};

TEST_P(StringExportOptionTest, Lines) {
  TDBGridVxStringExportOptions Options;
  GetParam().Set(&Options);
  EXPECT_EQ(WriteDBGridVxToString(Grid, &Options), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Options, StringExportOptionTest, ::testing::ValuesIn(OptionCases),
                         [](const auto& Info) { return String(Info.param.Name); });

TEST_F(StringExportTable, NilOptionsAreTheDefaultsAndARunStartsAfresh) {
  TDBGridVxToStringExporter E;
  E.SetGrid(Grid);
  E.ExportGrid();
  const String First = E.ResultString();
  // The second run uses the same exporter. Without a reset at the start, its result would hold the
  // text twice.
  E.ExportGrid();
  EXPECT_EQ(E.ResultString(), First);
  EXPECT_EQ(WriteDBGridVxToString(Grid, nullptr), First);
}

TEST_F(StringExportTable, NoTitleWithoutTheGridsTitleRow) {
  // The title line needs both the option and the grid's own title row. Here the option stays on,
  // as the assertion below confirms, and the line is still left out.
  Grid->SetOptions(Grid->Options() - dgTitles);
  TDBGridVxStringExportOptions Options;
  ASSERT_TRUE(Options.IsExportTitle());
  EXPECT_EQ(WriteDBGridVxToString(Grid, &Options), "1\tx\r\n2\ty\r\n2\tend\r\n");
}

TEST_F(StringExportTable, TextStreamStartsWithTheUtf8Preamble) {
  TMemoryStream S;
  WriteDBGridVxToTextStream(Grid, &S, nullptr);
  const String Out(static_cast<const char*>(S.Memory()), std::size_t(S.Size()));
  EXPECT_EQ(Out, "\xEF\xBB\xBFN\tS\r\n1\tx\r\n2\ty\r\n2\tend\r\n");
  TDBGridVxTextExportOptions Plain;
  Plain.SetWriteBOM(false);
  Plain.SetEncoding(TEncoding::Unicode());
  TMemoryStream U;
  WriteDBGridVxToTextStream(Grid, &U, &Plain);
  // The text is plain ASCII, so each character takes one byte in UTF-8 and two in UTF-16. Out has
  // 25 bytes, 3 of them the byte-order mark, which leaves 22 characters and 44 bytes.
  EXPECT_EQ(U.Size(), Int64(Out.size() - 3) * 2);
}

// One value with the default delimiters, without title and trailing break.
struct TQuoteCase {
  const char* Value;
  const char* Written;
};

// A quote character inside a value is doubled and the value enclosed: q"r becomes "q""r". A
// leading sign alone does not make a formula: +x gets the apostrophe, but -5 and -1.5e3 are
// numbers and stay as they are.
const TQuoteCase QuoteCases[] = {
    {"plain", "plain"},
    {"a\tb", "\"a\tb\""},
    {"q\"r", "\"q\"\"r\""},
    // A line break inside a value is quoted, or it would start a new record.
    {"x\r\ny", "\"x\r\ny\""},
    {"x\ny", "\"x\ny\""},
    {"x\ry", "\"x\ry\""},
    // Formula-like texts get an apostrophe; plain numbers stay numbers.
    {"=1+2", "'=1+2"},
    {"@SUM(A1)", "'@SUM(A1)"},
    {"+x", "'+x"},
    {"-5", "-5"},
    {"-1.5e3", "-1.5e3"},
    {"", ""},
};

class StringExportQuoteTest : public ::testing::TestWithParam<TQuoteCase> {
 protected:
  void SetUp() override { ASSERT_NE(HeadlessBackend(), nullptr); }
  void TearDown() override {
    if (Form) FreeTestForm(Form);
  }
  // Without title row and trailing line break, the result is the written form of the one cell. The
  // caller's Options are changed on the way. TearDown frees a single form, so call this once per
  // test.
  String Written(const String& Value, TDBGridVxStringExportOptions& Options) {
    TDBGridTestGrid* G = MakeTableGrid(Form, {{"V", ftString, 20}}, {{Variant(Value)}});
    G->SetOptions(G->Options() - dgTitles);
    Options.SetTrailingLineDelimiter(false);
    return WriteDBGridVxToString(G, &Options);
  }
  TForm* Form = nullptr;
};

TEST_P(StringExportQuoteTest, OneValue) {
  TDBGridVxStringExportOptions Options;
  EXPECT_EQ(Written(GetParam().Value, Options), GetParam().Written);
}

INSTANTIATE_TEST_SUITE_P(Values, StringExportQuoteTest, ::testing::ValuesIn(QuoteCases));

TEST_F(StringExportQuoteTest, NoQuoteCharQuotesNothing) {
  TDBGridVxStringExportOptions Options;
  // Zero turns quoting off altogether: the value holds a tab, a quote and a line break, and comes
  // out unchanged with its quote not doubled.
  Options.SetQuoteChar(0);
  EXPECT_EQ(Written("a\t\"b\r\n", Options), "a\t\"b\r\n");
}

TEST_F(StringExportQuoteTest, ValueHoldingTheLineDelimiterIsQuoted) {
  TDBGridVxStringExportOptions Options;
  // Neither CR nor LF occurs in the value, so this shows that the configured line delimiter is
  // looked for as well.
  Options.SetLineDelimiter("|");
  Options.SetCellDelimiter(";");
  Options.SetQuoteChar(U'\'');
  EXPECT_EQ(Written("a|b", Options), "'a|b'");
}

TEST_F(StringExportQuoteTest, CellDelimiterIsFoundWithoutLetterCase) {
  TDBGridVxStringExportOptions Options;
  // The value holds a small x and the delimiter is a capital X. The match still leads to quoting.
  Options.SetCellDelimiter("X");
  EXPECT_EQ(Written("axb", Options), "\"axb\"");
}

class StringExportFixture : public DBGridFixture {
 protected:
  TDBGridVxSelection* Sel() { return Grid->Selection(); }
  // Selecting moves the data set's cursor to the record, and further calls add to the selection.
  // Tests that check the cursor afterwards set it again themselves.
  void SelectRecord(Integer Id) {
    DS->GotoBookmark(BookmarkOf(Id));
    Sel()->Rows()->SetCurrentRowSelected(true);
  }
  Integer CurrentId() { return DS->FieldByName("ID")->AsInteger(); }
  TDBGridVxStringExportOptions Options;
};

TEST_F(StringExportFixture, ExportColumnsMayHoldHiddenOnes) {
  Grid->Columns()->Columns(1)->SetVisible(false);
  Options.SetIsExportSelecting(true);
  Options.SetTrailingLineDelimiter(false);
  SelectRecord(4);
  // Without a column list of its own the export takes the visible columns, so NAME is missing. The
  // amount of record 4 is 4 * 1.5 = 6.
  EXPECT_EQ(WriteDBGridVxToString(Grid, &Options), "ID\tAMOUNT\r\n4\t6");
  TColumnsVxList Chosen;
  // The list decides both which columns are written and their order: the hidden NAME comes first,
  // then ID.
  Chosen.Add(Grid->Columns()->Columns(1));
  Chosen.Add(Grid->Columns()->Columns(0));
  Options.SetExportColumns(&Chosen);
  // Emptying the caller's list must not touch the options, which hold a copy. The count of 2 below
  // proves it.
  Chosen.Clear();
  ASSERT_EQ(Options.ExportColumns()->Count(), 2);
  EXPECT_EQ(WriteDBGridVxToString(Grid, &Options), "NAME\tID\r\nName 4\t4");
}

TEST_F(StringExportFixture, SelectionKindsAndTheCursorComesBack) {
  Options.SetIsExportSelecting(true);
  Options.SetIsExportTitle(false);
  // Record 9 is selected before record 2, yet the lines follow the order of the data set.
  SelectRecord(9);
  SelectRecord(2);
  DS->GotoBookmark(BookmarkOf(50));
  EXPECT_EQ(WriteDBGridVxToString(Grid, &Options), "2\tName 2\t3\r\n9\tName 9\t13.5\r\n");
  EXPECT_EQ(CurrentId(), 50);
  // The two corners are column 1 at record 3 and column 2 at record 4, so the rectangle covers
  // NAME and AMOUNT of both records and leaves out ID.
  Sel()->Rect()->Select(1, BookmarkOf(3), false);
  Sel()->Rect()->Select(2, BookmarkOf(4), true);
  ASSERT_EQ(Sel()->SelectionType(), gstRectangle);
  EXPECT_EQ(WriteDBGridVxToString(Grid, &Options), "Name 3\t4.5\r\nName 4\t6\r\n");
  EXPECT_EQ(CurrentId(), 50);
  EXPECT_FALSE(DS->ControlsDisabled());
  // Without selection: only the current cell.
  Sel()->SetSelectionType(gstNon);
  // Index 1 is NAME and the cursor still stands on record 50, hence "Name 50".
  Grid->SetSelectedIndex(1);
  EXPECT_EQ(WriteDBGridVxToString(Grid, &Options), "Name 50\r\n");
}

TEST_F(StringExportFixture, SumFootersOverTheSelectionAndPlainInEditFormat) {
  auto* Amount = dynamic_cast<TNumericField*>(DS->FieldByName("AMOUNT"));
  ASSERT_NE(Amount, nullptr);
  // Two different formats show which one the export used: 1.5 is written as 1.50 EUR for display
  // and as 1.500 for editing.
  Amount->SetDisplayFormat("0.00 EUR");
  Amount->SetEditFormat("0.000");
  Grid->SetFooterRowCount(1);
  Grid->Columns()->Columns(2)->UsedFooter(0)->SetValueType(fvtSum);
  Grid->Columns()->Columns(0)->UsedFooter(0)->SetValueType(fvtCount);
  Options.SetIsExportSelecting(true);
  Options.SetIsExportTitle(false);
  Options.SetTrailingLineDelimiter(false);
  SelectRecord(1);
  SelectRecord(2);
  EXPECT_EQ(WriteDBGridVxToString(Grid, &Options), "1\tName 1\t1.50 EUR\r\n2\tName 2\t3.00 EUR\r\n2\t\t4.50 EUR");
  Options.SetUseEditFormat(true);
  // The footers cover the two selected records: a count of 2 and 1.5 + 3 = 4.5. With the edit
  // format on, the sum is written as a plain number, not as 4.500.
  EXPECT_EQ(WriteDBGridVxToString(Grid, &Options), "1\tName 1\t1.500\r\n2\tName 2\t3.000\r\n2\t\t4.5");
}

TEST_F(StringExportFixture, AFailingCellLeavesTheGridAsItWas) {
  Integer Cells = 0;
  Grid->SetOnGetCellParams([&](TObject*, TColumnVx*, TFont*, TColor&, TGridDrawState) {
    // The handler runs once per data cell and a record has three, so call 20 is the second cell of
    // the seventh record. The walk has then left record 33, and the checks below show that the
    // cursor and the data set's controls are restored after the exception.
    if (++Cells == 20) throw EConvertError("bad cell");
  });
  DS->GotoBookmark(BookmarkOf(33));
  TDBGridVxToStringExporter E;
  E.SetGrid(Grid);
  EXPECT_THROW(E.ExportGrid(), EConvertError);
  EXPECT_EQ(CurrentId(), 33);
  EXPECT_FALSE(DS->ControlsDisabled());
}

TEST_F(StringExportFixture, EmptyDataSetWithoutSelectionGivesAnEmptyText) {
  // With no selection the export would take the current cell, but an emptied data set has none.
  // The title line is left out too, although its option is on by default.
  Sel()->SetSelectionType(gstNon);
  while (!DS->IsEmpty()) DS->Delete();
  Options.SetIsExportSelecting(true);
  EXPECT_EQ(WriteDBGridVxToString(Grid, &Options), "");
}

TEST(StringExportOptionsTest, AssignCopiesEverySettingAndIgnoresOtherSources) {
  // A gets values unlike the defaults, such as a semicolon for the tab and a lone LF for CR LF, so
  // that a setting not carried over to B would show.
  TDBGridVxTextExportOptions A;
  A.SetUseFormatSettings(true);
  A.SetLineDelimiter("\n");
  A.SetCellDelimiter(";");
  A.SetUseEditFormat(true);
  A.SetQuoteChar(U'\'');
  A.SetIsExportTitle(false);
  A.SetTrailingLineDelimiter(false);
  A.SetIsExportFooter(false);
  A.SetIsExportSelecting(true);
  A.SetEncoding(TEncoding::Unicode());
  A.SetWriteBOM(false);
  TDBGridVxTextExportOptions B;
  B.Assign(&A);
  EXPECT_TRUE(B.UseFormatSettings());
  EXPECT_EQ(B.LineDelimiter(), "\n");
  EXPECT_EQ(B.CellDelimiter(), ";");
  EXPECT_TRUE(B.UseEditFormat());
  EXPECT_EQ(B.QuoteChar(), U'\'');
  EXPECT_FALSE(B.IsExportTitle());
  EXPECT_FALSE(B.TrailingLineDelimiter());
  EXPECT_FALSE(B.IsExportFooter());
  EXPECT_TRUE(B.IsExportSelecting());
  EXPECT_EQ(B.Encoding(), TEncoding::Unicode());
  EXPECT_FALSE(B.WriteBOM());
  // Each options object owns its column list. Sharing the pointer would tie B to the list of A.
  EXPECT_NE(B.ExportColumns(), A.ExportColumns());
  // A plain option object copies the common settings only.
  TDBGridVxStringExportOptions Plain;
  TDBGridVxTextExportOptions C;
  // The source has no encoding to offer, so C keeps its own UTF-8.
  C.Assign(&Plain);
  EXPECT_TRUE(C.IsExportTitle());
  EXPECT_EQ(C.Encoding(), TEncoding::UTF8());
  // Another class changes nothing and raises nothing.
  TPersistent Other;
  EXPECT_NO_THROW(B.Assign(&Other));
  EXPECT_EQ(B.LineDelimiter(), "\n");
  EXPECT_NO_THROW(B.Assign(nullptr));
  TDBGridVxToStringExporter E;
  // The exporter copies the settings into an options object of its own, so later changes to A do
  // not reach it.
  E.SetExportOptions(&A);
  EXPECT_NE(E.ExportOptions(), &A);
  EXPECT_EQ(E.ExportOptions()->CellDelimiter(), ";");
}

class TextFileExportFixture : public StringExportFixture {
 protected:
  // The directory is named after the running test, which keeps the tests' files apart.
  TReadBackDir Dir{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  // Members are initialised in the order of declaration, and this initialiser calls Dir, so Target
  // has to stay below it.
  String Target = Dir.File("out.txt");
  Integer FilesInDir() const { return Dir.FileCount(); }
};

TEST_F(TextFileExportFixture, FileIsReplacedAfterACompleteExport) {
  readback::WriteFile(Target, "old");
  TDBGridVxTextExportOptions Text;
  Text.SetIsExportSelecting(true);
  SelectRecord(5);
  SaveDBGridVxToTextFile(Grid, Target, &Text);
  EXPECT_EQ(readback::ReadFile(Target), "\xEF\xBB\xBFID\tNAME\tAMOUNT\r\n5\tName 5\t7.5\r\n");
  // One file means that the export left nothing beside the target.
  EXPECT_EQ(FilesInDir(), 1);
}

TEST_F(TextFileExportFixture, CancelOnTheFirstProgressCallLeavesTheOldFile) {
  TDBGridVxToTextExporter E;
  E.SetGrid(Grid);
  std::vector<TObject*> Senders;
  E.SetOnExportProgress([&](TObject* Sender, Integer, Integer, bool& Cancel) {
    Senders.push_back(Sender);
    // Cancelling makes the export raise EAbort. Since each of the two runs ends at its first
    // progress call, Senders holds the exporter exactly twice.
    Cancel = true;
  });
  DS->GotoBookmark(BookmarkOf(70));
  // No file before: none after.
  EXPECT_THROW(E.ExportToFile(Target), EAbort);
  EXPECT_EQ(FilesInDir(), 0);
  readback::WriteFile(Target, "old");
  EXPECT_THROW(E.ExportToFile(Target), EAbort);
  EXPECT_EQ(readback::ReadFile(Target), "old");
  EXPECT_EQ(FilesInDir(), 1);
  EXPECT_EQ(Senders, (std::vector<TObject*>{&E, &E}));
  EXPECT_EQ(CurrentId(), 70);
  EXPECT_FALSE(DS->ControlsDisabled());
}

TEST_F(TextFileExportFixture, ProgressFollowsTheClock) {
  std::vector<Integer> Done;
  Integer Cells = 0;
  Grid->SetOnGetCellParams([&](TObject*, TColumnVx*, TFont*, TColor&, TGridDrawState) {
    // Three columns make 75 cells for 25 records. The clock stands still in between, so progress
    // calls can be due only at these points.
    if (++Cells % 75 == 0) Headless->AdvanceClock(100);  // every 25th record
  });
  WriteDBGridVxToString(Grid, nullptr, [&](TObject*, Integer D, Integer T, bool&) {
    Done.push_back(D);
    EXPECT_EQ(T, RecordTotal);
  });
  // The clock moves for the fourth time within record 100, which gives the first 100. The second
  // is the closing call at the end of the export.
  EXPECT_EQ(Done, (std::vector<Integer>{25, 50, 75, 100, 100}));
}

}  // namespace
}  // namespace vx::test
