// The export through the spreadsheet application, against a recording
// stand-in of the application: the order of the calls, the values of the
// block, formats, fonts, colours, footers, failures.

#include <gtest/gtest.h>

#include <filesystem>

#include "impexp/DBGridVxImpExp.h"
#include "impexp/tests/OleXlsTestSupport.h"
#include "impexp/tests/XlsMemFileExportTestSupport.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/vcl/Graphics.h"

namespace vx::test {
namespace {

class OleXlsExportTest : public SpreadsheetExportFixture {
 protected:
  void SetUp() override {
    SpreadsheetExportFixture::SetUp();
    Grid->Font()->SetSize(10);
    Registration = std::make_unique<TOleServerRegistration>(DBGridVxOleExcelProgID, Excel.Factory());
  }
  void TearDown() override {
    Registration.reset();
    SpreadsheetExportFixture::TearDown();
  }

  Variant Export(TDBGridVxExportAsOLEXLSOptions Options = {}) { return ExportDBGridVxToOleExcel(Grid, Options, true); }

  // The block of values put into the sheet (the last such put).
  Variant Block() const {
    const auto Puts = Excel.Puts("Value");
    for (auto It = Puts.rbegin(); It != Puts.rend(); ++It)
      if (VarIsArray((*It)->PutValue())) return (*It)->PutValue();
    return Unassigned();
  }
  static String Row(const Variant& Block, Integer R) {
    String S;
    for (Integer C = VarArrayLowBound(Block, 2); C <= VarArrayHighBound(Block, 2); ++C) {
      const Variant V = Block.GetElement({R, C});
      S += (C ? "|" : "") + (VarIsNull(V) ? String("<null>") : VarToStr(V));
    }
    return S;
  }
  void Sum(Integer Column) {
    Grid->SetFooterRowCount(1);
    Col(Column)->UsedFooter(0)->SetValueType(fvtSum);
  }

  TFakeExcel Excel;
  std::unique_ptr<TOleServerRegistration> Registration;
};

TEST_F(OleXlsExportTest, StartsTheApplicationWritesTitlesThenTheBlockAndShowsIt) {
  ThreeRecords();
  const Variant App = Export();
  EXPECT_TRUE(VarIsDispatch(App));
  const std::vector<String> L = Excel.Lines();
  ASSERT_GE(L.size(), 8u);
  const std::vector<String> Start = {"App.Application",
                                     "App.Application.EnableEvents = False",
                                     "App.WorkBooks",
                                     "App.WorkBooks.Add",
                                     "App.WorkBooks.Add.ActiveSheet",
                                     "Sheet.Range(A1,A1)",
                                     "Sheet.Range(A1,A1).Font",
                                     "Sheet.Range(A1,A1).Font.Size"};
  EXPECT_EQ(std::vector<String>(L.begin(), L.begin() + 8), Start);
  // Titles: text format before the caption, one sheet column per grid column.
  const Integer Caption = Excel.Find("Sheet.Cells(1,2).Value = NAME");
  EXPECT_GT(Caption, Excel.Find("Sheet.Cells(1,2).NumberFormat = @"));
  EXPECT_GE(Excel.Find("Sheet.Range(Sheet.Cells(1,1),Sheet.Cells(1,3)).Borders.LineStyle = 1"), Caption);
  // Column widths: the sheet's characters per point times the grid column's pixels, whole.
  const Integer Pixels = Col(0)->Width();
  EXPECT_GE(Excel.Find("Sheet.Columns.Item(1).ColumnWidth = " + IntToStr(Integer(Round(8.43 / 48 * Pixels)))), 0);
  // The data: rows 2 to 4 in one block, put twice.
  const String BlockName = "Sheet.Range(A2,Sheet.Cells.Item(4,3))";
  EXPECT_EQ(Excel.Find(BlockName + ".Value = <array>", Excel.Find(BlockName + ".Value = <array>") + 1) -
                Excel.Find(BlockName + ".Value = <array>"),
            1);
  const Variant B = Block();
  ASSERT_EQ(VarArrayHighBound(B, 1), 2);
  EXPECT_EQ(Row(B, 0), "1|a|1.5");
  EXPECT_EQ(Row(B, 1), "2|b|<null>");
  EXPECT_EQ(VarType(B.GetElement({0, 0})), varInteger);  // numbers stay numbers
  EXPECT_GE(Excel.Find(BlockName + ".Borders(9).LineStyle = 1"), 0);
  EXPECT_GE(Excel.Find(BlockName + ".Borders(10).LineStyle = 1"), 0);
  EXPECT_EQ(L.back(), "App.Visible = True");
}

// "007" keeps its zeros: its column is text before the values arrive.
TEST_F(OleXlsExportTest, ATextColumnIsFormattedAsTextBeforeTheValues) {
  Records({{Variant(1), Variant("007"), Variant(1.0)}});
  Export();
  const Integer Format = Excel.Find("Sheet.Range(Sheet.Cells.Item(2,2),Sheet.Cells.Item(2,2)).NumberFormat = @");
  const Integer Values = Excel.Find("Sheet.Range(A2,Sheet.Cells.Item(2,3)).Value = <array>");
  ASSERT_GE(Format, 0);
  EXPECT_LT(Format, Values);
  // Number columns are not text.
  EXPECT_EQ(Excel.Find("Sheet.Range(Sheet.Cells.Item(2,1),Sheet.Cells.Item(2,1)).NumberFormat = @"), -1);
  EXPECT_EQ(Row(Block(), 0), "1|007|1");
}

// Texts the application would read as formulas arrive with an apostrophe
// (titles, values and footers); plain numbers and other texts as they are.
TEST_F(OleXlsExportTest, FormulaLikeTextsArriveWithAnApostrophe) {
  Records({{Variant(1), Variant("=1+2"), Variant(1.0)},
           {Variant(2), Variant("-5"), Variant(2.0)},
           {Variant(3), Variant("'quoted"), Variant(3.0)},
           {Variant(4), Variant("@home"), Variant(4.0)}});
  Col(1)->Title()->SetCaption("+Name");
  Grid->SetFooterRowCount(1);
  Col(1)->UsedFooter(0)->SetValueType(fvtStaticText);
  Col(1)->UsedFooter(0)->SetValue("=SUM(A:A)");
  Export();
  const Variant B = Block();
  EXPECT_EQ(B.GetElement({0, 1}), Variant("'=1+2"));
  EXPECT_EQ(B.GetElement({1, 1}), Variant("-5"));
  EXPECT_EQ(B.GetElement({2, 1}), Variant("''quoted"));  // the application drops one apostrophe
  EXPECT_EQ(B.GetElement({3, 1}), Variant("'@home"));
  EXPECT_GE(Excel.Find("Sheet.Cells(1,2).Value = '+Name"), 0);
  EXPECT_GE(Excel.Find("Sheet.Cells.Item(6,2).Value = '=SUM(A:A)"), 0);
}

struct TCheckCase {
  bool Value;
  const char* Expected;
};

TEST_F(OleXlsExportTest, ACheckBoxColumnGivesXForCheckedRecordsCentred) {
  auto* Flags = new TRefDataSet(Form);
  Flags->FieldDefs()->Add("ID", ftInteger);
  Flags->FieldDefs()->Add("FLAG", ftBoolean);
  const TCheckCase Cases[] = {{true, "X"}, {false, ""}, {true, "X"}};
  Integer Id = 0;
  for (const TCheckCase& C : Cases) Flags->AddRecordValues({Variant(++Id), Variant(C.Value)});
  Flags->Open();
  auto* FlagSource = new TDataSource(Form);
  FlagSource->SetDataSet(Flags);
  Grid->SetDataSource(FlagSource);
  Pump();
  ASSERT_EQ(Grid->Columns()->Count(), 2);
  Col(1)->SetCheckboxes(true);
  Export();
  const Variant B = Block();
  for (Integer R = 0; R < 3; ++R) EXPECT_EQ(B.GetElement({R, 1}), Variant(Cases[R].Expected)) << R;
  EXPECT_GE(Excel.Find("Sheet.Range(Sheet.Cells.Item(2,2),Sheet.Cells.Item(4,2)).HorizontalAlignment = 3"), 0);
  EXPECT_GE(Excel.Find("Sheet.Range(Sheet.Cells.Item(2,1),Sheet.Cells.Item(4,1)).HorizontalAlignment = 4"), 0);
}

// Only cells whose background differs from the grid's colour are coloured,
// and only with oxlsColoredVx.
TEST_F(OleXlsExportTest, OnlyDifferingBackgroundsAreColouredAndOnlyWhenAsked) {
  ThreeRecords();
  Grid->SetOnGetCellParams([](TObject*, TColumnVx* Column, TFont*, TColor& Background, TGridDrawState) {
    if (Column->FieldName() == "NAME" && Column->Field()->AsString() == "b") Background = clRed;
  });
  for (const bool Colored : {false, true}) {
    Excel.Calls.clear();
    Export(Colored ? TDBGridVxExportAsOLEXLSOptions{oxlsColoredVx} : TDBGridVxExportAsOLEXLSOptions{});
    const auto Puts = Excel.Puts("Color");
    std::vector<String> Coloured;
    for (const TOleCall* C : Puts)
      if (C->Path.find(".Interior") != String::npos) Coloured.push_back(C->Path + " = " + VarToStr(C->PutValue()));
    if (Colored)
      EXPECT_EQ(Coloured, std::vector<String>{"Sheet.Cells.Item(3,2).Interior = " + IntToStr(Integer(ColorToRGB(clRed)))});
    else
      EXPECT_TRUE(Coloured.empty());
  }
}

// The grid's font on the block must not cover a column's own font: the
// column's size (scaled by the sheet's default size) comes after it.
TEST_F(OleXlsExportTest, AColumnFontOutlivesTheGridFontOfTheBlock) {
  ThreeRecords();
  Excel.FontSize = 11;  // the sheet's default, the grid's font is 10
  Col(2)->Font()->SetSize(12);
  Export();
  const String Amount = "Sheet.Range(Sheet.Cells.Item(2,3),Sheet.Cells.Item(4,3)).Font.Size = 13";  // 12 * 11 / 10
  const String Grid = "Sheet.Range(A2,Sheet.Cells.Item(4,3)).Font.Size = 11";
  ASSERT_GE(Excel.Find(Grid), 0);
  EXPECT_GT(Excel.Find(Amount), Excel.Find(Grid));
  // Columns in the grid's font get nothing of their own.
  EXPECT_EQ(Excel.Find("Sheet.Range(Sheet.Cells.Item(2,1),Sheet.Cells.Item(4,1)).Font"), -1);
}

TEST_F(OleXlsExportTest, FootersFollowTheDataWithTheirAlignmentAndEdges) {
  ThreeRecords();
  Sum(2);
  Col(2)->UsedFooter(0)->SetAlignment(taRightJustify);
  Export();
  EXPECT_GE(Excel.Find("Sheet.Cells.Item(5,3).Value = 5.5"), 0);
  EXPECT_GE(Excel.Find("Sheet.Cells.Item(5,3).HorizontalAlignment = 4"), 0);
  EXPECT_GE(Excel.Find("Sheet.Range(A5,Sheet.Cells.Item(5,3)).Borders(9).LineStyle = 1"), 0);
}

TEST_F(OleXlsExportTest, MultiLevelTitlesAreMergedOverTheirColumns) {
  ThreeRecords();
  const char* Captions[] = {"Key", "Group|Name", "Group|Amount"};
  for (Integer I = 0; I < 3; ++I) Col(I)->Title()->SetCaption(Captions[I]);
  Grid->TitleParams()->SetMultiTitle(true);
  Grid->HeadTree()->CreateFieldTree(Grid);
  ASSERT_TRUE(Grid->IsUseMultiTitle());
  Export();
  // "Key" spans both title rows, "Group" two columns of the top row.
  const Integer Key = Excel.Find("Sheet.Range(Sheet.Cells(1,1),Sheet.Cells(2,1)).Select");
  ASSERT_GE(Key, 0);
  EXPECT_EQ(Excel.Find("Selection.MergeCells = True", Key), Key + 2);
  EXPECT_GE(Excel.Find("Sheet.Range(Sheet.Cells(1,2),Sheet.Cells(1,3)).Select"), 0);
  EXPECT_GE(Excel.Find("Sheet.Cells(1,2).Value = Group"), 0);
  EXPECT_GE(Excel.Find("Sheet.Cells(1,2).HorizontalAlignment = 3"), 0);
  EXPECT_GE(Excel.Find("Sheet.Cells(2,3).Value = Amount"), 0);
  EXPECT_EQ(Excel.Find("Sheet.Cells(1,2).NumberFormat = @"), -1);  // a super-title is no column title
  EXPECT_GE(Excel.Find("Sheet.Cells(1,1).Activate"), 0);
  // The data start below both title rows.
  EXPECT_GE(Excel.Find("Sheet.Range(A3,Sheet.Cells.Item(5,3)).Value = <array>"), 0);
}

// A failure quits the application and releases it before the error passes on.
TEST_F(OleXlsExportTest, AFailingCallQuitsAndReleasesTheApplication) {
  ThreeRecords();
  Excel.FailWhen = [](const TOleCall& C) { return C.IsPut() && C.Name == "Value" && VarIsArray(C.PutValue()); };
  try {
    Export();
    ADD_FAILURE() << "nothing raised";
  } catch (const EOleException& E) {
    EXPECT_NE(E.Message().find("The fake refused"), String::npos);
  }
  ASSERT_FALSE(Excel.Calls.empty());
  EXPECT_EQ(Excel.Calls.back().Text(), "App.Quit");
  EXPECT_EQ(Excel.Find("App.Visible = True"), -1);
  // Nothing but the record of the calls holds an object of the application.
  Excel.Calls.clear();
  EXPECT_EQ(Excel.Alive, 0);
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 1);  // the grid is back where it was
}

// The file routine hands the file to the application, relative names to
// the current directory; a failing save quits the application too.
TEST_F(OleXlsExportTest, ExportToFileSavesThroughTheApplicationAndQuitsWhenThatFails) {
  ThreeRecords();
  for (const bool Fail : {false, true}) {
    Excel.Calls.clear();
    Excel.FailWhen = [Fail](const TOleCall& C) { return Fail && C.Name == "SaveAs"; };
    TDBGridVxExportAsOLEXLS E;
    E.SetDBGridVx(Grid);
    if (Fail) {
      EXPECT_THROW(E.ExportToFile("out.xlsx", true), EOleException);
      EXPECT_EQ(Excel.Calls.back().Text(), "App.Quit");
      continue;
    }
    E.ExportToFile("out.xlsx", true);
    const std::vector<String> L = Excel.Lines();
    ASSERT_GE(L.size(), 3u);
    EXPECT_EQ(L[L.size() - 3], "App.DefaultFilePath = " + std::filesystem::current_path().string());
    EXPECT_EQ(L[L.size() - 2], "App.ActiveWorkbook");
    EXPECT_EQ(L.back(), "App.ActiveWorkbook.SaveAs(out.xlsx)");
  }
}

TEST_F(OleXlsExportTest, WithoutAServerTheExportRaisesBeforeTheGridMoves) {
  Registration.reset();
  TOleServerFactory Saved = RegisterOleServer(DBGridVxOleExcelProgID, nullptr);
  DS->MoveBy(4);
  Integer Scrolls = 0;
  DS->SetAfterScroll([&](TDataSet*) { ++Scrolls; });
  try {
    Export();
    ADD_FAILURE() << "nothing raised";
  } catch (const EOleSysError& E) {
    EXPECT_EQ(E.Message(), "Invalid class string");
  }
  EXPECT_EQ(Scrolls, 0);
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 5);
  RegisterOleServer(DBGridVxOleExcelProgID, Saved);
}

TEST_F(OleXlsExportTest, AnEmptyExportShowsItsEmptyWorkbook) {
  Records({});
  Export();
  EXPECT_EQ(Excel.Lines().back(), "App.Visible = True");
  EXPECT_EQ(Excel.Puts("Value").size(), 3u);  // the three titles, no block
}

// The counting walk reports no progress: the writing walk counts from zero.
TEST_F(OleXlsExportTest, ProgressCountsTheRecordsOnce) {
  ThreeRecords();
  TDBGridVxExportAsOLEXLS E;
  E.SetDBGridVx(Grid);
  std::vector<Integer> Done;
  E.SetOnExportProgress([&](TObject*, Integer RecordsDone, Integer Total, bool&) {
    Done.push_back(RecordsDone);
    EXPECT_EQ(Total, 3);
  });
  E.ExportToExcel(true, {});
  ASSERT_FALSE(Done.empty());
  EXPECT_EQ(Done.back(), 3);
  EXPECT_LE(Done.size(), 4u);
}

TEST_F(OleXlsExportTest, ValuesAsDisplayOrEditTextAndDatesBefore1900AsText) {
  auto* Mixed = new TRefDataSet(Form);
  Mixed->FieldDefs()->Add("DAY", ftDate);
  Mixed->FieldDefs()->Add("PIC", ftBlob);
  Mixed->FieldDefs()->Add("NUM", ftFloat);
  Mixed->AddRecordValues({VarFromDateTime(EncodeDate(1850, 3, 1)), Variant("bytes"), Variant(2.5)});
  Mixed->AddRecordValues({VarFromDateTime(EncodeDate(2021, 1, 17)), Null(), Variant(3.0)});
  Mixed->Open();
  auto* Src = new TDataSource(Form);
  Src->SetDataSet(Mixed);
  Grid->SetDataSource(Src);
  Pump();
  static_cast<TFloatField*>(Mixed->FieldByName("NUM"))->SetDisplayFormat("0.00 kg");
  Export();
  Variant B = Block();
  EXPECT_TRUE(VarIsStr(B.GetElement({0, 0})));  // before 1900: the displayed text
  EXPECT_EQ(VarType(B.GetElement({1, 0})), varDate);
  EXPECT_TRUE(VarIsNull(B.GetElement({0, 1})));  // a BLOB is an empty cell
  EXPECT_EQ(B.GetElement({0, 2}), Variant(2.5));
  Excel.Calls.clear();
  Export({oxlsDataAsDisplayText});
  B = Block();
  EXPECT_EQ(B.GetElement({0, 2}), Variant("2.50 kg"));
}

}  // namespace
}  // namespace vx::test
