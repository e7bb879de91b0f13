// The grid export walk and the delimited-text exporters over the hundred
// records of the data grid fixture (ID, NAME, AMOUNT = ID * 1.5).

#include <gtest/gtest.h>


#include "dbgrid/tests/DBGridTestSupport.h"
#include "impexp/tests/ExportTestSupport.h"
#include "impexp/tests/ReadBackSupport.h"
#include "impexp/DBGridVxImpExp.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

namespace vx::test {
namespace {

// Records which write operations ran; can be told to fail on a data cell.
class TRecordingExport : public TDBGridVxExport {
 public:
  // Each write step appends its mark here in call order, so one comparison checks content, order
  // and absence together: P prefix, T with the column count, a data cell in brackets, a footer
  // cell in braces, S suffix.
  String Log;
  // Zero-based number of the data cell that throws; -1 never matches, because the count starts at
  // 0 and only grows.
  Integer FailAtCell = -1;
  // Counts data cells over the life of the object and is not reset between exports.
  Integer Cells = 0;

 protected:
  void WritePrefix() override { Log += "P"; }
  void WriteSuffix() override { Log += "S"; }
  void WriteTitle(TColumnsVxList* L) override { Log += "T" + IntToStr(L->Count()); }
  void WriteDataCell(TColumnVx*, TColCellParamsVx* P) override {
    // The old count is compared before it is raised, so FailAtCell = 5 throws on the sixth cell,
    // and that cell never reaches the log.
    if (Cells++ == FailAtCell) throw Exception("write failed");
    Log += "[" + P->Text() + "]";
  }
  void WriteFooterCell(Integer, Integer, TColumnVx*, TFont*, TColor, TAlignment, const String& Text) override {
    Log += "{" + Text + "}";
  }
};

class ExportFixture : public DBGridFixture {
 protected:
  TDBGridVxSelection* Sel() { return Grid->Selection(); }
  // Adds the record to the selection and leaves the cursor on it. A test that checks where the
  // cursor ends must therefore call GoTo afterwards.
  void SelectRecord(Integer Id) {
    DS->GotoBookmark(BookmarkOf(Id));
    Sel()->Rows()->SetCurrentRowSelected(true);
  }
  void GoTo(Integer Id) { DS->GotoBookmark(BookmarkOf(Id)); }
  Integer CurrentId() { return DS->FieldByName("ID")->AsInteger(); }

  // The stream is new on each call, so the result holds this export alone. E belongs to the
  // caller, so a recording exporter's log can still be read after the export has thrown.
  template <class T>
  String Run(T& E, bool All) {
    TMemoryStream S;
    E.SetDBGridVx(Grid);
    E.ExportToStream(&S, All);
    return Bytes(S);
  }
  String Csv(bool All) {
    TDBGridVxExportAsCSV E;
    return Run(E, All);
  }
  // Gives the grid one footer row and sets the given type, whichever it is, on the columns bound
  // to Field. The other columns keep their footers as they were, and a name that matches no column
  // changes none.
  void SumFooterOn(const char* Field, TFooterValueType Type) {
    Grid->SetFooterRowCount(1);
    for (Integer I = 0; I < Grid->Columns()->Count(); ++I) {
      TColumnVx* C = Grid->Columns()->Columns(I);
      if (C->FieldName() == Field) C->UsedFooter(0)->SetValueType(Type);
    }
  }
};

TEST_F(ExportFixture, SelectedRecordsAreWalkedInOrderAndTheCursorComesBack) {
  SelectRecord(7);
  SelectRecord(3);
  // Parks the cursor on a record outside the selection, so that finding 50 again shows it was put
  // back.
  GoTo(50);
  TRecordingExport E;
  Run(E, false);
  // Record 3 comes before 7 although 7 was selected first: the walk follows the data set, not the
  // order of selecting.
  EXPECT_EQ(E.Log, "PT3[3][Name 3][4.5][7][Name 7][10.5]S");
  EXPECT_EQ(CurrentId(), 50);
  EXPECT_FALSE(DS->ControlsDisabled());
}

TEST_F(ExportFixture, NoSelectionExportsOnlyTheCurrentCell) {
  Sel()->SetSelectionType(gstNon);
  GoTo(12);
  TRecordingExport E;
  Run(E, false);
  // There is no T mark: a single cell goes out without a title row.
  EXPECT_EQ(E.Log, "P[12]S");
  EXPECT_EQ(CurrentId(), 12);
}

TEST_F(ExportFixture, RectangleExportsVisibleColumnsAndStopsAtItsBottom) {
  // The rectangle below spans columns 0 to 2, but with NAME hidden only two are exported. The log
  // then reads in pairs of ID and AMOUNT: 2 and 3, 3 and 4.5, 4 and 6.
  Grid->Columns()->Columns(1)->SetVisible(false);
  Sel()->Rect()->Select(0, BookmarkOf(2), false);
  Sel()->Rect()->Select(2, BookmarkOf(4), true);
  ASSERT_EQ(Sel()->SelectionType(), gstRectangle);
  GoTo(90);
  TRecordingExport E;
  Run(E, false);
  EXPECT_EQ(E.Log, "PT2[2][3][3][4.5][4][6]S");
  EXPECT_EQ(CurrentId(), 90);
}

TEST_F(ExportFixture, SelectedColumnsExportEveryRecord) {
  Sel()->Columns()->Select(Grid->Columns()->Columns(1), false);
  ASSERT_EQ(Sel()->SelectionType(), gstColumns);
  const String Out = Csv(false);
  // The 26 characters are the quoted title (6), a break (2), the first cell (8), a break (2) and
  // the second cell (8).
  EXPECT_EQ(Out.substr(0, 26), "\"NAME\"\r\n\"Name 1\"\r\n\"Name 2\"");
  // One title line and a hundred records make 101 lines, with 100 breaks between them and none
  // after the last.
  EXPECT_EQ(std::count(Out.begin(), Out.end(), '\n'), 100);
}

TEST_F(ExportFixture, AFailingWriteLeavesTheGridAsItWas) {
  GoTo(20);
  TRecordingExport E;
  // With three cells to a record, the sixth cell is the AMOUNT of the second record, so the walk
  // is broken off after output has begun.
  E.FailAtCell = 5;
  EXPECT_THROW(Run(E, true), Exception);
  // A capital S can only come from the suffix, since neither the cell texts nor the other marks
  // contain one.
  EXPECT_EQ(E.Log.find('S'), String::npos);
  EXPECT_EQ(CurrentId(), 20);
  EXPECT_FALSE(DS->ControlsDisabled());
}

TEST_F(ExportFixture, GridWithoutDataExportsNothing) {
  TDBGridTestGrid* Unbound = MakeGrid(false);
  TRecordingExport E;
  // Run would bind the exporter to the fixture's own grid, so the export is spelled out here for
  // the unbound one.
  TMemoryStream S;
  E.SetDBGridVx(Unbound);
  EXPECT_NO_THROW(E.ExportToStream(&S, true));
  EXPECT_EQ(E.Log, "");
  // The second case is a grid that has a data set, but a closed one; not even the title line is
  // written.
  DS->Close();
  TDBGridVxExportAsCSV C;
  EXPECT_EQ(Run(C, true), "");
}

TEST_F(ExportFixture, SumAndCountFootersCoverTheExportedRecordsOnly) {
  SumFooterOn("AMOUNT", fvtSum);
  Grid->Columns()->Columns(0)->UsedFooter(0)->SetValueType(fvtCount);
  SelectRecord(1);
  SelectRecord(2);
  TRecordingExport E;
  Run(E, false);
  // 1.5 + 3 over two records; NAME has no footer.
  EXPECT_NE(E.Log.find("{2}{}{4.5}"), String::npos) << E.Log;
}

TEST_F(ExportFixture, IntegerSumsAreExact) {
  SumFooterOn("ID", fvtSum);
  TRecordingExport E;
  Run(E, true);
  // 100 * 101 / 2 = 5050, written without a decimal part.
  EXPECT_NE(E.Log.find("{5050}"), String::npos) << E.Log;
}

TEST_F(ExportFixture, CsvLinesHaveNoTrailingBreak) {
  SelectRecord(1);
  SelectRecord(2);
  EXPECT_EQ(Csv(false), "\"ID\";\"NAME\";\"AMOUNT\"\r\n\"1\";\"Name 1\";\"1.5\"\r\n\"2\";\"Name 2\";\"3\"");
}

TEST_F(ExportFixture, CsvSeparatorAndQuoteCanBeNone) {
  SelectRecord(1);
  TDBGridVxExportAsCSV E;
  // Zero stands for no character at all. With both gone the cells run together: 1, Name 1 and 1.5
  // become "1Name 11.5".
  E.SetSeparator(0);
  E.SetQuoteChar(0);
  EXPECT_EQ(Run(E, false), "IDNAMEAMOUNT\r\n1Name 11.5");
}

TEST_F(ExportFixture, TextIsTabSeparatedAndUtf8CanCarryABom) {
  SelectRecord(3);
  TDBGridVxExportAsText E;
  E.SetEncoding(TEncoding::UTF8());
  E.SetWriteBOM(true);
  EXPECT_EQ(Run(E, false), "\xEF\xBB\xBFID\tNAME\tAMOUNT\r\n3\tName 3\t4.5");
  TDBGridVxExportAsText Plain;
  EXPECT_EQ(Run(Plain, false), "ID\tNAME\tAMOUNT\r\n3\tName 3\t4.5");
}

TEST_F(ExportFixture, UnicodeTextIsUtf16WithoutPreamble) {
  Sel()->SetSelectionType(gstNon);
  GoTo(42);
  TDBGridVxExportAsUnicodeText E;
  // Each character takes two bytes, low byte first. The literal is split because "\02" would be
  // read as one octal escape, and the length is given because the text holds zero bytes.
  EXPECT_EQ(Run(E, false), String("4\0" "2\0", 4));
}

// One cell value and the exact bytes expected from each exporter. CSV quotes every cell; the
// tab-separated form quotes only those holding a tab, a quote or a break. In both, an inner quote
// is doubled, and a leading apostrophe marks text that would be taken for a formula, while signed
// numbers such as -5 are left alone.
struct TCellCase {
  const char* Value;
  const char* Csv;
  const char* Tsv;
};

// Cells a spreadsheet would misread: formulas, separators, quotes, breaks.
const TCellCase CellCases[] = {
    {"a;b", "\"a;b\"", "a;b"},
    {"\"", "\"\"\"\"", "\"\"\"\""},
    {"=1+2", "\"'=1+2\"", "'=1+2"},
    {"-5", "\"-5\"", "-5"},
    {"+1.5e3", "\"+1.5e3\"", "+1.5e3"},
    {"@SUM(A1)", "\"'@SUM(A1)\"", "'@SUM(A1)"},
    {"-", "\"'-\"", "'-"},
    {"a\tb", "\"a\tb\"", "\"a\tb\""},
    {"x\r\ny", "\"x\r\ny\"", "\"x\r\ny\""},
    {"plain", "\"plain\"", "plain"},
};

class CellQuotingTest : public ::testing::TestWithParam<TCellCase> {};

// A form with a one-field data set holding Values, shown by a grid without
// title row; freed with the form.
TDBGridTestGrid* OneFieldGrid(TForm*& Form, TFieldType Type, const std::vector<Variant>& Values) {
  std::vector<std::vector<Variant>> Rows;
  for (const Variant& V : Values) Rows.push_back({V});
  // Only string fields are given a size; for the other types it is 0.
  TDBGridTestGrid* G = MakeTableGrid(Form, {{"V", Type, Type == ftString ? 40 : 0}}, Rows);
  G->SetOptions(G->Options() - dgTitles);
  return G;
}

// All of G exported by E.
String Exported(TDBGridVxExport& E, TCustomDBGridVx* G) {
  TMemoryStream S;
  E.SetDBGridVx(G);
  E.ExportToStream(&S, true);
  return Bytes(S);
}

TEST_P(CellQuotingTest, OneCell) {
  ASSERT_NE(HeadlessBackend(), nullptr);
  // The expected apostrophes appear only while this global switch is on, so a test that turns it
  // off has to turn it on again.
  ASSERT_TRUE(DBGridVxImpExpDefuseFormulas);
  TForm* Form = nullptr;
  TDBGridTestGrid* G = OneFieldGrid(Form, ftString, {Variant(String(GetParam().Value))});
  for (int Kind = 0; Kind < 2; ++Kind) {
    // The cast gives both branches of the conditional a common pointer type; Kind 0 is CSV and 1
    // is text.
    std::unique_ptr<TDBGridVxExport> E(Kind ? static_cast<TDBGridVxExport*>(new TDBGridVxExportAsText())
                                            : new TDBGridVxExportAsCSV());
    TMemoryStream S;
    E->SetDBGridVx(G);
    if (Kind) static_cast<TDBGridVxExportAsText*>(E.get())->SetEncoding(TEncoding::UTF8());
    E->ExportToStream(&S, true);
    EXPECT_EQ(Bytes(S), Kind ? GetParam().Tsv : GetParam().Csv) << GetParam().Value;
  }
  FreeTestForm(Form);
}

// A text that looks like a formula keeps it in titles and footers too; a
// negative number in a number column stays a number.
TEST(CellQuotingTitleAndFooterTest, TitlesFootersAndNumbers) {
  ASSERT_NE(HeadlessBackend(), nullptr);
  TForm* Form = nullptr;
  TDBGridTestGrid* G = OneFieldGrid(Form, ftInteger, {Variant(Integer(-5)), Variant(Integer(7))});
  // OneFieldGrid took the title row away; this test needs it back.
  G->SetOptions(G->Options() + dgTitles);
  TColumnVx* Column = G->Columns()->Columns(0);
  Column->Title()->SetCaption("=HYPERLINK(1)");
  G->SetFooterRowCount(1);
  Column->UsedFooter(0)->SetValueType(fvtStaticText);
  Column->UsedFooter(0)->SetValue("@cmd");
  TDBGridVxExportAsCSV E;
  EXPECT_EQ(Exported(E, G), "\"'=HYPERLINK(1)\"\r\n\"-5\"\r\n\"7\"\r\n\"'@cmd\"");
  FreeTestForm(Form);
}

// Switched off, the data go out as they are.
TEST(CellQuotingDefaultTest, FormulasAreWrittenAsTheyAreWhenSwitchedOff) {
  ASSERT_NE(HeadlessBackend(), nullptr);
  DBGridVxImpExpDefuseFormulas = false;
  // The destructor turns the switch on again however the test is left, by a failed assertion or an
  // exception too. Otherwise the later tests that expect apostrophes would fail.
  struct TOn {
    ~TOn() { DBGridVxImpExpDefuseFormulas = true; }
  } On;
  TForm* Form = nullptr;
  TDBGridTestGrid* G = OneFieldGrid(Form, ftString, {Variant(String("=1+2"))});
  TDBGridVxExportAsText E;
  E.SetEncoding(TEncoding::UTF8());
  EXPECT_EQ(Exported(E, G), "=1+2");
  FreeTestForm(Form);
}

TEST(LargeIntegerFooterTest, SumIsFormattedLikeOtherIntegers) {
  ASSERT_NE(HeadlessBackend(), nullptr);
  TForm* Form = nullptr;
  // Each value is above 2147483647 and their sum is above 4294967295, so a total held in 32 bits
  // would come out wrong.
  TDBGridTestGrid* G = OneFieldGrid(Form, ftLargeint, {Variant(Int64(3000000000)), Variant(Int64(3000000001))});
  G->SetFooterRowCount(1);
  G->Columns()->Columns(0)->UsedFooter(0)->SetValueType(fvtSum);
  TDBGridVxExportAsText E;
  EXPECT_EQ(Exported(E, G), "3000000000\r\n3000000001\r\n6000000001");
  FreeTestForm(Form);
}

INSTANTIATE_TEST_SUITE_P(Cells, CellQuotingTest, ::testing::ValuesIn(CellCases));

class FileExportFixture : public ExportFixture {
 protected:
  static String Read(const String& Name) { return readback::ReadFile(Name); }
  Integer FilesInDir() const { return Dir.FileCount(); }
  readback::TReadBackDir Dir{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  // Initialised from Dir, so it must stay declared after it: members are initialised in the order
  // of their declaration.
  String Target = Dir.File("out.csv");
};

TEST_F(FileExportFixture, FileIsReplacedOnlyAfterACompleteExport) {
  readback::WriteFile(Target, "old");
  SelectRecord(1);
  SaveDBGridVxToExportFile(&CreateDBGridVxExport<TDBGridVxExportAsCSV>, Grid, Target, false);
  EXPECT_EQ(Read(Target), "\"ID\";\"NAME\";\"AMOUNT\"\r\n\"1\";\"Name 1\";\"1.5\"");
  // The target is the only file left, so no temporary file stays beside it.
  EXPECT_EQ(FilesInDir(), 1);
}

TEST_F(FileExportFixture, CancelLeavesTheOldFileAndNoTemporary) {
  readback::WriteFile(Target, "old");
  Integer Calls = 0;
  auto Cancel = [&](TObject*, Integer, Integer, bool& C) {
    ++Calls;
    C = true;
  };
  EXPECT_THROW(SaveDBGridVxToExportFile(&CreateDBGridVxExport<TDBGridVxExportAsCSV>, Grid, Target, true, Cancel),
               EAbort);
  // The first report asks to cancel, and no second one follows.
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(Read(Target), "old");
  EXPECT_EQ(FilesInDir(), 1);
  EXPECT_FALSE(DS->ControlsDisabled());
}

TEST_F(FileExportFixture, ProgressIsReportedOnceAtTheEndWithoutTimePassing) {
  std::vector<Integer> Done;
  TMemoryStream S;
  WriteDBGridVxToExportStream(&CreateDBGridVxExport<TDBGridVxExportAsText>, Grid, &S, true,
                              [&](TObject*, Integer D, Integer T, bool&) {
                                Done.push_back(D);
                                EXPECT_EQ(T, RecordTotal);
                              });
  // The braces make a list of one element, the record total; parentheses would make that many
  // zeros.
  EXPECT_EQ(Done, std::vector<Integer>{RecordTotal});
}

TEST_F(ExportFixture, EmptyDataSetWithoutSelectionWritesNothing) {
  Sel()->SetSelectionType(gstNon);
  while (!DS->IsEmpty()) DS->Delete();
  TRecordingExport E;
  Run(E, false);
  // Without a current record there is no cell to export, and the prefix and suffix are left out as
  // well.
  EXPECT_EQ(E.Log, "");
  EXPECT_FALSE(DS->ControlsDisabled());
}

TEST_F(ExportFixture, AverageFooterCarriesTheGridsText) {
  SumFooterOn("AMOUNT", fvtAvg);
  SelectRecord(1);
  TRecordingExport E;
  Run(E, false);
  TColumnVx* Amount = Grid->Columns()->Columns(2);
  // The expected text is taken from the grid's own footer rather than worked out from the one
  // exported record, unlike in the sum and count tests.
  EXPECT_NE(E.Log.find("{" + Grid->GetFooterValue(0, Amount) + "}"), String::npos) << E.Log;
}

TEST_F(ExportFixture, EditFormatOfNumbersGoesToTextButNotToCsv) {
  auto* Amount = dynamic_cast<TNumericField*>(DS->FieldByName("AMOUNT"));
  ASSERT_NE(Amount, nullptr);
  Amount->SetDisplayFormat("0.00 EUR");
  // The two formats give different texts for 4.5, "4.50 EUR" and "4.500", so the output shows
  // which one was used.
  Amount->SetEditFormat("0.000");
  Grid->SetOptions(Grid->Options() - dgTitles);
  Sel()->SetSelectionType(gstNon);
  Grid->SetSelectedIndex(2);
  GoTo(3);
  ASSERT_NE(Grid->Center(), nullptr);
  // The preference is saved and put back before the results are compared, so a failed comparison
  // cannot leave it changed.
  const bool Saved = Grid->Center()->PreferEditFormatForNumberFields();
  Grid->Center()->SetPreferEditFormatForNumberFields(true);
  TDBGridVxExportAsText T;
  TDBGridVxExportAsCSV C;
  // The local Csv already hides the method of that name within its own initialiser, hence this->.
  const String Text = Run(T, false), Csv = this->Csv(false);
  Grid->Center()->SetPreferEditFormatForNumberFields(Saved);
  EXPECT_EQ(Text, "4.500");
  EXPECT_EQ(Csv, "\"4.50 EUR\"");
}

TEST_F(ExportFixture, ProgressFollowsTheClockAndCancelStopsTheWalk) {
  std::vector<Integer> Done;
  TRecordingExport E;
  E.SetOnExportProgress([&](TObject*, Integer D, Integer, bool& Cancel) {
    Done.push_back(D);
    Cancel = D >= 30;
  });
  Integer Cells = 0;
  // Every tenth record takes 100 ms of the virtual clock.
  Grid->SetOnGetCellParams([&](TObject*, TColumnVx*, TFont*, TColor&, TGridDrawState) {
    // Three columns make 30 cells ten records, so the clock moves on after records 10, 20 and 30.
    // The report at 30 sets Cancel, which ends the walk.
    if (++Cells % 30 == 0) Headless->AdvanceClock(100);
  });
  GoTo(60);
  EXPECT_THROW(Run(E, true), EAbort);
  EXPECT_EQ(Done, (std::vector<Integer>{10, 20, 30}));
  EXPECT_EQ(E.Log.find('S'), String::npos);
  EXPECT_EQ(CurrentId(), 60);
  EXPECT_FALSE(DS->ControlsDisabled());
}

struct TEncodingCase {
  const char* Name;
  // A function rather than an encoding object, so the encoding is fetched when the test runs and
  // not while the static table is being set up.
  TEncoding* (*Encoding)();
  const char* Text;
  const char* Bytes;
};

// Text is UTF-8 in every row. The accented letter C3 A9 becomes the single byte E9 in ANSI and a
// question mark in ASCII, which has no such letter; the euro sign becomes 80 in ANSI.
const TEncodingCase EncodingCases[] = {
    {"AnsiPlain", &TEncoding::ANSI, "abc", "abc"},
    {"AnsiAccent", &TEncoding::ANSI, "\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},
    {"AnsiEuro", &TEncoding::ANSI, "5 \xE2\x82\xAC", "5 \x80"},
    {"AsciiAccent", &TEncoding::ASCII, "\xC3\xA9t\xC3\xA9", "?t?"},
    {"Utf8Accent", &TEncoding::UTF8, "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
    {"Utf8Plain", &TEncoding::UTF8, "abc", "abc"},
};

class TextEncodingTest : public ::testing::TestWithParam<TEncodingCase> {};

// Plain ASCII goes out as it is, anything else through the encoding.
TEST_P(TextEncodingTest, CellTextIsEncoded) {
  TForm* Form = nullptr;
  TCustomDBGridVx* Grid = MakeTableGrid(Form, {{"T", ftString, 20}}, {{Variant(String(GetParam().Text))}});
  TDBGridVxExportAsText E;
  E.SetEncoding(GetParam().Encoding());
  TMemoryStream S;
  E.SetDBGridVx(Grid);
  E.ExportToStream(&S, true);
  FreeTestForm(Form);
  // The grid keeps its title row here, so the field name T comes before the cell.
  EXPECT_EQ(Bytes(S), String("T\r\n") + GetParam().Bytes);
}

// The test names are taken from the Name column, which must therefore stay unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Encodings, TextEncodingTest, ::testing::ValuesIn(EncodingCases),
                         [](const auto& Info) { return String(Info.param.Name); });

}  // namespace
}  // namespace vx::test
