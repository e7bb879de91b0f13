// The data grid's record cells: hidden duplicate values, odd and even row
// colours, the cell handlers, the required-value mark, the focus frame and
// the small services of the cell painting. Painted on the headless screen
// and checked by pixels or by what the painting layers were handed.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/tests/PaintTestSupport.h"
#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "memtable/tests/MemTableTestUtil.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx::test {
namespace {

// A reference data set that can say it has no record numbers.
class TUnsequencedDataSet : public TRefDataSet {
 public:
  using TRefDataSet::TRefDataSet;
  // The answer comes from the field below, so a test can change it after construction. It starts
  // true, so the data set counts as numbered unless a test says otherwise.
  bool IsSequenced() const override { return Sequenced; }
  bool Sequenced = true;
};

// The data grid with the texts its content layer was handed recorded.
class TDataCellsTestGrid : public TCustomDBGridVx {
 public:
  using TCustomDBGridVx::TCustomDBGridVx;

  // One call of the content layer. Text is taken at the moment of the call because the same
  // parameter object serves the next cell too; Params is kept for comparing addresses, not for
  // reading values later.
  struct TContent {
    TGridCoord Cell;
    String Text;
    TColCellParamsVx* Params;
    TRect AreaRect;
  };
  // Col and Row are grid coordinates, so they count the indicator column and the title rows.
  struct TTreeArea {
    Integer Col, Row;
    TRect Rect;
  };
  // Records first and then lets the grid paint, so the recording changes nothing in the picture.
  // The other two recorders work the same way.
  void DrawCellTreeArea(Integer ACol, Integer ARow, TGridDrawState State, const TRect& ARect) override {
    TreeAreas.push_back({ACol, ARow, ARect});
    TCustomDBGridVx::DrawCellTreeArea(ACol, ARow, State, ARect);
  }
  std::vector<TTreeArea> TreeAreas;
  // Clip means something only where Clipped is true; without a clip it is an empty rectangle.
  struct TFocusFrame {
    TRect Frame;
    bool Clipped;
    TRect Clip;
  };
  // ClipRect may be null. Its rectangle is copied, as the pointer need not outlive the call.
  void DrawFocusRect(TCanvas* ACanvas, const TRect& ARect, const TRect* ClipRect) override {
    FocusFrames.push_back({ARect, ClipRect != nullptr, ClipRect ? *ClipRect : TRect()});
    TCustomDBGridVx::DrawFocusRect(ACanvas, ARect, ClipRect);
  }
  std::vector<TFocusFrame> FocusFrames;
  // Params is a reference to a pointer, which the inherited call could exchange, so the text and
  // the address are noted before it runs. AreaRect is recorded rather than ContentRect: the tree
  // test needs the left edge that remains after the tree area.
  void DrawColumnDataCellMainContent(const TGridCoord& Cell, const TGridCoord& AreaCell, TColumnVx* Column,
                                     const TRect& AreaRect, TColCellParamsVx*& Params,
                                     const TRect& ContentRect) override {
    Contents.push_back({Cell, Params->Text(), Params, AreaRect});
    TCustomDBGridVx::DrawColumnDataCellMainContent(Cell, AreaCell, Column, AreaRect, Params, ContentRect);
  }
  // Lines in a colour of their own, so that a covered one shows.
  void CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType, bool& IsDraw,
                           TColor& BorderColor, bool& IsExtent) override {
    // The inherited answer has to come first, since the lines below overwrite part of it. Title
    // rows and vertical lines keep what the grid decided.
    TCustomDBGridVx::CheckDrawCellBorder(ACol, ARow, BorderType, IsDraw, BorderColor, IsExtent);
    // Both horizontal sides are forced, so the line between two rows is navy whether it is asked
    // for as the bottom of one cell or the top of the next.
    if (ARow >= TopDataOffset() && (BorderType == cbtBottomVx || BorderType == cbtTopVx)) {
      IsDraw = true;
      BorderColor = clNavy;
    }
  }
  // The text the content layer last got for a cell; "<none>" when it got none.
  String ContentText(Integer ACol, Integer ARow) const {
    String Result = "<none>";
    // The loop runs to the end on purpose, so a cell handed over twice in one paint answers with
    // its latest text.
    for (const TContent& C : Contents)
      if (C.Cell.X == ACol && C.Cell.Y == ARow) Result = C.Text;
    return Result;
  }
  std::vector<TContent> Contents;
};

// A form with a reference data set of the fields ID and CITY, a data
// source and a grid bound to it, painted into a bitmap on request.
class GridDataCells : public ::testing::Test {
 protected:
  // The pointer is parked at (1, 1), outside the form that starts at (100, 100), so no cell lies
  // under the mouse. The form owns the data set and the source, and later the grid and the table,
  // so freeing the form ends them all. The data set stays closed here until a test has added its
  // records.
  void SetUp() override {
    ASSERT_NE(HeadlessBackend(), nullptr);
    HeadlessBackend()->MouseMove(TPoint(1, 1));
    Form = new TForm(nullptr, 0);
    Form->SetBounds(100, 100, 500, 400);
    DS = new TUnsequencedDataSet(Form);
    DS->FieldDefs()->Add("ID", ftInteger);
    DS->FieldDefs()->Add("CITY", ftString, 20);
    DS->FieldDefs()->Add("ZIP", ftInteger);
    Source = new TDataSource(Form);
    Source->SetDataSet(DS);
    Form->Show();
  }
  void TearDown() override { FreeTestForm(Form); }

  // Adds one record for each city and opens the data set on the first. ID counts from 1 and ZIP is
  // ten times the ID, so {"Oslo", "Rome"} gives (1, Oslo, 10) and (2, Rome, 20).
  void Fill(const std::vector<const char*>& Cities) {
    Integer Id = 0;
    for (const char* C : Cities) {
      ++Id;
      DS->AddRecordValues({Variant(Id), Variant(String(C)), Variant(Id * 10)});
    }
    DS->Open();
    DS->First();
  }
  // Call it once the source points at the wanted data, so after Fill or OpenTable. Without a
  // border the cell rectangles match the bitmap's coordinates directly. The pending messages are
  // run so that columns and layout are in place before a test touches them.
  TDataCellsTestGrid* MakeGrid() {
    Grid = new TDataCellsTestGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 400, 240);
    Grid->SetBorderStyle(bsNone);
    Grid->SetDataSource(Source);
    ProcessPendingMessages();
    return Grid;
  }
  // An open in-memory table of ID, CITY and PARENT behind the data source.
  TMemTableVx* OpenTable() {
    // The fields must be in the structure before the table opens. The source is switched from DS
    // to the table, which is still empty: callers append their records and go to the first one
    // before making the grid.
    auto* Table = new TMemTableVx(Form);
    TMTDataStructVx* S = Table->MemTableData()->DataStruct();
    mttest::AddNumber(S, "ID");
    mttest::AddString(S, "CITY", 20);
    mttest::AddNumber(S, "PARENT");
    Table->Open();
    Source->SetDataSet(Table);
    return Table;
  }
  TColumnVx* Column(Integer I) { return Grid->Columns()->Columns(I); }
  Integer Top() { return Grid->TopDataOffset(); }
  // The grid painted afresh into Bmp, in client coordinates; Pending runs
  // between the pending messages and the paint.
  void Paint(const std::function<void()>& Pending = nullptr) {
    // The order matters. Pending messages may paint the grid themselves, so they run first; then
    // the caller's hook can reset its counters; then the records are cleared. What is left
    // afterwards belongs to the one PaintTo below.
    ProcessPendingMessages();
    if (Pending) Pending();
    Grid->Contents.clear();
    Grid->TreeAreas.clear();
    Grid->FocusFrames.clear();
    Bmp.SetPixelFormat(pf32bit);
    Bmp.SetSize(Grid->Width(), Grid->Height());
    Grid->PaintTo(Bmp.Canvas(), 0, 0);
  }
  // Both this and RGBOf go through ColorToRGB, so a system colour such as the grid's own can be
  // compared with a painted pixel.
  TColorRef Pixel(Integer X, Integer Y) { return static_cast<TColorRef>(ColorToRGB(Bmp.Canvas()->Pixels(X, Y))); }
  static TColorRef RGBOf(TColor C) { return static_cast<TColorRef>(ColorToRGB(C)); }
  // Turns data coordinates into a client rectangle by adding the indicator column and the title
  // rows. Cell(1, 0) is thus CITY in the first data row.
  TRect Cell(Integer DataCol, Integer DataRow) {
    return Grid->CellRect(DataCol + Grid->IndicatorOffset(), DataRow + Top());
  }

  TForm* Form = nullptr;
  TUnsequencedDataSet* DS = nullptr;
  TDataSource* Source = nullptr;
  TDataCellsTestGrid* Grid = nullptr;
  TBitmap Bmp;
};

// ---------------------------------------------------------------------------
// Hidden duplicate values

TEST_F(GridDataCells, HiddenDuplicatesShowEachValueOnceAndCoverTheLineBetweenEqualValues) {
  // Runs of two, three and one equal values. Only the first row of each run keeps its text, so
  // rows 1, 3 and 4 are expected empty.
  Fill({"Oslo", "Oslo", "Rome", "Rome", "Rome", "Bern"});
  MakeGrid();
  Grid->SetOptions(Grid->Options() + dgRowLines);
  Column(1)->SetHideDuplicates(true);
  Paint();
  const std::vector<String> Expected{"Oslo", "", "Rome", "", "", "Bern"};
  for (Integer R = 0; R < 6; ++R) EXPECT_EQ(Grid->ContentText(2, R + Top()), Expected[R]) << "row " << R;
  // The line under a cell whose value the next row repeats takes the cell's
  // colour; under the last of a run it stays.
  const TColorRef LineColor = RGBOf(clNavy);
  // Bottom and Right are exclusive edges, so the pixel at Bottom already lies on the row line. The
  // samples are taken three pixels from the right edge, clear of the short text at the left.
  const TRect Oslo = Cell(1, 0);
  const TRect LastRome = Cell(1, 4);
  // The ID column hides nothing, so its line must be navy. Without this check the comparison below
  // could pass merely because no line was painted anywhere.
  ASSERT_EQ(Pixel(Cell(0, 0).Right - 3, Cell(0, 0).Bottom), LineColor);
  // The line is compared with a pixel two rows higher, inside the cell, so the test does not
  // depend on which background colour the current row has.
  EXPECT_EQ(Pixel(Oslo.Right - 3, Oslo.Bottom), Pixel(Oslo.Right - 3, Oslo.Bottom - 2));
  EXPECT_EQ(Pixel(LastRome.Right - 3, LastRome.Bottom), LineColor);
  // The column without the option shows every value.
  EXPECT_EQ(Grid->ContentText(1, 1 + Top()), "2");
}

TEST_F(GridDataCells, TheFirstRowInViewShowsItsValueEvenWhenTheRowAboveHoldsTheSame) {
  // Far more records than fit into a grid 240 pixels high, so that going to the last one has to
  // scroll.
  std::vector<const char*> Cities(60, "Oslo");
  Fill(Cities);
  MakeGrid();
  Column(1)->SetHideDuplicates(true);
  // Scroll the buffer down: the first row in view now has "Oslo" above it.
  DS->Last();
  ProcessPendingMessages();
  Paint();
  const Integer FirstInView = Grid->TopRow();
  // The row above is out of sight, so the run starts afresh at the top edge: the first visible row
  // shows its text and the second hides it.
  EXPECT_EQ(Grid->ContentText(2, FirstInView), "Oslo");
  EXPECT_EQ(Grid->ContentText(2, FirstInView + 1), "");
}

// Over an in-memory table the grid reads any view row, so the row above the
// first one in view is there to compare with; it must not be.
TEST_F(GridDataCells, InViewModeTheFirstRowInViewShowsItsValueThoughTheRowAboveIsReadable) {
  // All sixty rows hold the same city, so a text appears only where the grid decides that a run
  // begins.
  TMemTableVx* Table = OpenTable();
  for (Integer I = 1; I <= 60; ++I) Table->AppendRecord({Variant(I), Variant(String("Oslo")), Variant(0)});
  Table->First();
  MakeGrid();
  ASSERT_TRUE(Grid->ViewScroll());
  Column(1)->SetHideDuplicates(true);
  // The top row is a grid row, so Top() + 5 is the sixth record, with five equal ones above the
  // view.
  Grid->SetTopRow(Top() + 5);
  Paint();
  EXPECT_EQ(Grid->ContentText(2, Top() + 5), "Oslo");
  EXPECT_EQ(Grid->ContentText(2, Top() + 6), "");
  EXPECT_EQ(Grid->ContentText(2, Top() + 7), "");
}

TEST_F(GridDataCells, TheTreeAreaOfATreeViewIsPaintedInTheFirstVisibleColumnBeforeItsContent) {
  TMemTableVx* Table = OpenTable();
  // Pairs of ID and PARENT. No record has the ID 0, so 1 and 4 are roots, while 2 hangs under 1
  // and 3 under 2.
  const Integer Nodes[][2] = {{1, 0}, {2, 1}, {3, 2}, {4, 0}};
  for (const auto& N : Nodes) Table->AppendRecord({Variant(N[0]), Variant(String("Node")), Variant(N[1])});
  Table->TreeList()->SetKeyFieldName("ID");
  Table->TreeList()->SetRefParentFieldName("PARENT");
  // The key and parent fields are named before the tree is switched on, as they tell it how the
  // records hang together. The full expansion then makes all four nodes view rows; in a collapsed
  // tree the children would have no row to paint.
  Table->TreeList()->SetActive(true);
  Table->TreeList()->FullExpand();
  Table->First();
  MakeGrid();
  // The first column hidden: the tree goes into the first visible one.
  Column(0)->SetVisible(false);
  Paint();
  const Integer Slot = Grid->TreeSlotWidth();
  // Depths of the four nodes, counted from 1. The tree area takes one slot for each level, so the
  // third record's area is three slots wide.
  const Integer Levels[] = {1, 2, 3, 1};
  ASSERT_EQ(Grid->TreeAreas.size(), 4u);
  for (Integer R = 0; R < 4; ++R) {
    const auto& A = Grid->TreeAreas[R];
    // A hidden column keeps its place in the numbering, so the first visible one is still grid
    // column 2.
    EXPECT_EQ(A.Col, 2) << "row " << R;
    EXPECT_EQ(A.Row, Top() + R);
    EXPECT_EQ(A.Rect.Width(), Levels[R] * Slot) << "row " << R;
    // The content starts where the tree area ends; other columns start at their cell.
    Integer ContentLeft = -1, OtherLeft = -1;
    for (const auto& C : Grid->Contents) {
      if (C.Cell.Y != Top() + R) continue;
      if (C.Cell.X == 2) ContentLeft = C.AreaRect.Left;
      if (C.Cell.X == 3) OtherLeft = C.AreaRect.Left;
    }
    EXPECT_EQ(ContentLeft, A.Rect.Right) << "row " << R;
    EXPECT_EQ(OtherLeft, Grid->CellRect(3, Top() + R).Left) << "row " << R;
  }
}

TEST_F(GridDataCells, AValueEventComparesWhatItMakesOfTheTexts) {
  Fill({"Oslo", "OSLO", "Rome"});
  MakeGrid();
  Column(1)->SetHideDuplicates(true);
  // The event changes the value that is compared, not the one that is shown. "Oslo" and "OSLO"
  // both become "OSLO", so the second is hidden, yet the first still appears as "Oslo".
  Column(1)->SetOnGetHideDuplicatesValue([](TCustomDBGridVx*, TColumnVx*, Variant& Value) {
    Value = Variant(UpperCase(VarToStr(Value)));
  });
  Paint();
  EXPECT_EQ(Grid->ContentText(2, Top()), "Oslo");
  EXPECT_EQ(Grid->ContentText(2, Top() + 1), "");
  EXPECT_EQ(Grid->ContentText(2, Top() + 2), "Rome");
}

// ---------------------------------------------------------------------------
// Row colours

struct TRowColorCase {
  const char* Name;
  // Applies to the reference data set alone; the in-memory table of view mode does not look at it.
  bool Sequenced;
  bool OwnColumnColor;
  bool ViewMode;
  // The expected outcome: true for yellow and aqua in turn, false for one plain colour in all
  // rows.
  bool Alternates;
};

class GridDataCellsRowColors : public GridDataCells, public ::testing::WithParamInterface<TRowColorCase> {};

TEST_P(GridDataCellsRowColors, OddAndEvenRowsTakeTheirColoursOnlyWhenRecordsAreNumbered) {
  const TRowColorCase& C = GetParam();
  // The data has to be chosen before the grid is made, and so has the Sequenced answer, so that
  // the grid meets the final state from the start.
  if (C.ViewMode) {
    TMemTableVx* Table = OpenTable();
    for (Integer I = 1; I <= 4; ++I) Table->AppendRecord({Variant(I), Variant(String("A")), Variant(0)});
    Table->First();
  } else {
    Fill({"A", "B", "C", "D"});
    DS->Sequenced = C.Sequenced;
  }
  MakeGrid();
  Grid->SetOddRowColor(clYellow);
  Grid->SetEvenRowColor(clAqua);
  if (C.OwnColumnColor) Column(1)->SetColor(clLime);
  Paint();
  const TColorRef Plain = RGBOf(C.OwnColumnColor ? clLime : Grid->Color());
  for (Integer R = 0; R < 4; ++R) {
    const TRect Cl = Cell(1, R);
    // R counts from 0 and records from 1, so R = 0 is record 1 and takes the odd colour, yellow.
    const TColorRef Expected = C.Alternates ? RGBOf(R % 2 == 0 ? clYellow : clAqua) : Plain;
    EXPECT_EQ(Pixel(Cl.Right - 3, Cl.Top + 2), Expected) << "row " << R;
  }
}

// The last two cases each take away one condition: without record numbers there is no odd or even,
// and a column with a colour of its own keeps it over the row colours.
INSTANTIATE_TEST_SUITE_P(Cases, GridDataCellsRowColors,
                         ::testing::Values(TRowColorCase{"Numbered", true, false, false, true},
                                           TRowColorCase{"NumberedView", true, false, true, true},
                                           TRowColorCase{"Unsequenced", false, false, false, false},
                                           TRowColorCase{"OwnColumnColour", true, true, false, false}),
                         [](const auto& Info) { return String(Info.param.Name); });

// ---------------------------------------------------------------------------
// Themed row highlight

struct TRowHighlightCase {
  const char* Name;
  bool Themes;
  bool RowHighlight;
  // The expected outcome: whether the current row's other cells are lightened.
  bool Blended;
};

class GridDataCellsRowHighlight : public GridDataCells, public ::testing::WithParamInterface<TRowHighlightCase> {};

TEST_P(GridDataCellsRowHighlight, UnderThemesTheCurrentRowIsLightenedButNotItsCurrentCell) {
  const TRowHighlightCase& C = GetParam();
  // Stands before the grid is made and lives to the end of the test, so creation and painting
  // happen under the same theme setting.
  TStyleServicesScope Services(C.Themes, false);
  Fill({"Oslo", "Rome"});
  MakeGrid();
  // One known ground in all three columns, so that any difference between the samples comes from
  // the highlight.
  for (Integer I = 0; I < 3; ++I) Column(I)->SetColor(clYellow);
  if (C.RowHighlight) Grid->SetOptionsVx(Grid->OptionsVx() + dghRowHighlight);
  // ZIP becomes the current cell, which leaves CITY in the same row as an ordinary cell of the
  // current row.
  Grid->SetSelectedIndex(2);
  Paint();
  const TColorRef Yellow = RGBOf(clYellow);
  const TColorRef Light = RGBOf(ApproximateColor(clYellow, clBtnHighlight, 153));
  // If blending gave yellow again, the expectations below could not tell a lightened cell from an
  // untouched one.
  ASSERT_NE(Light, Yellow);
  const TRect Other = Cell(1, 0), Current = Cell(2, 0), NextRow = Cell(1, 1);
  EXPECT_EQ(Pixel(Other.Right - 3, Other.Top + 2), C.Blended ? Light : Yellow);
  EXPECT_EQ(Pixel(Current.Left + 2, Current.Top + 2), Yellow);
  EXPECT_EQ(Pixel(NextRow.Right - 3, NextRow.Top + 2), Yellow);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridDataCellsRowHighlight,
                         ::testing::Values(TRowHighlightCase{"Themed", true, true, true},
                                           TRowHighlightCase{"Classic", false, true, false},
                                           TRowHighlightCase{"NoRowHighlight", true, false, false}),
                         [](const auto& Info) { return String(Info.param.Name); });

// ---------------------------------------------------------------------------
// Selection colours

TEST_F(GridDataCells, SelectedRecordsAreColouredInEveryColumnAndOthersKeepTheColumnColour) {
  Fill({"Oslo", "Rome", "Bern", "Gent"});
  MakeGrid();
  Grid->SetOptions(Grid->Options() + dgMultiSelect);
  // The third record selected, the first current.
  DS->MoveBy(2);
  Grid->SelectedRows()->SetCurrentRowSelected(true);
  DS->First();
  Paint();
  const TColorRef Plain = RGBOf(Grid->Color());
  // Row 0 is left out because it is the current row, whose cells may have colours for that reason
  // alone.
  for (Integer R = 1; R < 4; ++R) {
    for (Integer DataCol = 0; DataCol < 2; ++DataCol) {
      const TRect Cl = Cell(DataCol, R);
      const TColorRef Back = Pixel(Cl.Right - 3, Cl.Top + 2);
      if (R == 2) {
        EXPECT_NE(Back, Plain) << "row " << R << " column " << DataCol;
      } else {
        EXPECT_EQ(Back, Plain) << "row " << R << " column " << DataCol;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Cell handlers

TEST_F(GridDataCells, AProcessedGridHandlerSuppressesTheColumnHandlerAndTheLayers) {
  Fill({"Oslo", "Rome"});
  MakeGrid();
  // Each case gives what the two handlers answer, how often the column's handler runs for one
  // cell, and whether the default layers still paint. A grid handler that answers true leaves the
  // column's handler uncalled.
  struct TCase {
    bool GridProcesses;
    bool ColumnProcesses;
    Integer ColumnCalls;
    bool LayersRun;
  };
  for (const TCase& T : {TCase{true, false, 0, false}, TCase{false, true, 1, false}, TCase{false, false, 1, true}}) {
    Integer ColumnCalls = 0, DrawColumnCalls = 0;
    TColCellParamsVx* Seen = nullptr;
    Grid->SetOnAdvDrawDataCell([&](TCustomDBGridVx*, const TGridCoord&, const TGridCoord& AreaCell, TColumnVx*,
                                   const TRect&, TColCellParamsVx*& Params, bool& Processed) {
      // AreaCell counts from the first data column, so X = 1 is CITY, the cell that the recorder
      // knows as grid column 2. Other columns are left unprocessed.
      if (AreaCell.X == 1) {
        Seen = Params;
        Processed = T.GridProcesses;
      }
    });
    Column(1)->SetOnAdvDrawDataCell([&](TCustomDBGridVx*, const TGridCoord&, const TGridCoord&, TColumnVx*,
                                        const TRect&, TAxisColCellParamsVx*&, bool& Processed) {
      ++ColumnCalls;
      Processed = T.ColumnProcesses;
    });
    Grid->SetOnDrawColumnCell([&](TObject*, const TRect&, Integer DataCol, TColumnVx*, TGridDrawState) {
      if (DataCol == 1) ++DrawColumnCalls;
    });
    Grid->Invalidate();
    // The invalidation above may cause a paint of its own while the messages are processed.
    // Resetting the counters after that lets the exact count below cover a single paint.
    Paint([&] { ColumnCalls = DrawColumnCalls = 0; });
    // Each paint of the two rows: two calls, or none.
    EXPECT_EQ(ColumnCalls, 2 * T.ColumnCalls);
    EXPECT_EQ(DrawColumnCalls > 0, T.LayersRun);
    EXPECT_EQ(Grid->ContentText(2, Top()) != "<none>", T.LayersRun);
    // The handler gets the grid's one parameter object.
    EXPECT_EQ(Seen, Grid->DataCellParams());
  }
}

// A handler that paints its own ground and then the default cell: the
// default drawing hides a repeated value as the layers do.
TEST_F(GridDataCells, TheHandlersDefaultDrawingHidesRepeatedValuesToo) {
  Fill({"Oslo", "Oslo", "Rome"});
  MakeGrid();
  Column(1)->SetHideDuplicates(true);
  // Each CITY cell is first filled with yellow, and the default drawing then adds its text on that
  // ground. Any pixel that is not yellow therefore counts as text.
  Grid->SetOnDrawColumnCell([this](TObject*, const TRect& Rect, Integer DataCol, TColumnVx* Col, TGridDrawState State) {
    if (DataCol != 1) return;
    Grid->Canvas()->Brush()->SetColor(clYellow);
    Grid->Canvas()->FillRect(Rect);
    Grid->DefaultDrawColumnCell(Rect, DataCol, Col, State);
  });
  Paint();
  const auto HasText = [this](const TRect& R) {
    for (Integer X = R.Left; X < R.Right; ++X)
      for (Integer Y = R.Top; Y < R.Bottom; ++Y)
        if (Pixel(X, Y) != RGBOf(clYellow)) return true;
    return false;
  };
  EXPECT_TRUE(HasText(Cell(1, 0)));
  EXPECT_FALSE(HasText(Cell(1, 1)));
  EXPECT_TRUE(HasText(Cell(1, 2)));
}

TEST_F(GridDataCells, TheGridsThenTheColumnsCellParameterEventsDecideTheColours) {
  Fill({"Oslo", "Rome"});
  MakeGrid();
  // CITY and ZIP turn fuchsia while ID, with index 0, keeps the grid's colour. The column may be
  // null, so it is tested first.
  Grid->SetOnGetCellParams([](TObject*, TColumnVx* Column, TFont*, TColor& Background, TGridDrawState) {
    if (Column && Column->Index() >= 1) Background = clFuchsia;
  });
  // The column's event comes second and may change what the grid's gave.
  Column(2)->SetOnGetCellParams([](TObject*, bool, TAxisColCellParamsVx* Params) {
    if (Params->Background() == clFuchsia) Params->SetBackground(clTeal);
  });
  Paint();
  // The second row is sampled, as the first is current and may be coloured for that.
  const TRect Id = Cell(0, 1), City = Cell(1, 1), Zip = Cell(2, 1);
  EXPECT_EQ(Pixel(Id.Right - 3, Id.Top + 2), RGBOf(Grid->Color()));
  EXPECT_EQ(Pixel(City.Right - 3, City.Top + 2), RGBOf(clFuchsia));
  EXPECT_EQ(Pixel(Zip.Left + 3, Zip.Top + 2), RGBOf(clTeal));
}

TEST_F(GridDataCells, EveryCellIsPaintedThroughTheGridsOneParameterObject) {
  Fill({"Oslo", "Rome", "Bern"});
  MakeGrid();
  Paint();
  // The loop below would pass without a single check if nothing had been recorded.
  ASSERT_FALSE(Grid->Contents.empty());
  for (const auto& C : Grid->Contents) EXPECT_EQ(C.Params, Grid->DataCellParams());
}

// ---------------------------------------------------------------------------
// The focus frame

// The ends of the row are its first and last visible columns: with a hidden
// first column the frame still closes at the left.
class GridDataCellsRowFrame : public GridDataCells, public ::testing::WithParamInterface<bool> {};

TEST_P(GridDataCellsRowFrame, WithRowSelectTheFocusFrameIsOneFrameAcrossTheRow) {
  const bool HideFirst = GetParam();
  Fill({"Oslo", "Rome"});
  MakeGrid();
  Grid->SetOptions(Grid->Options() + dgRowSelect + dgColLines);
  if (HideFirst) Column(0)->SetVisible(false);
  // Without the focus the grid draws no frame at all, so there would be nothing to compare.
  Grid->SetFocus();
  Paint();
  const Integer First = HideFirst ? 1 : 0;
  // Each visible column draws its own piece, so there are three, or two with the first column
  // hidden.
  ASSERT_EQ(Grid->FocusFrames.size(), static_cast<size_t>(3 - First));
  for (Integer I = First; I < 3; ++I) {
    const auto& F = Grid->FocusFrames[I - First];
    const TRect Cl = Cell(I, 0);
    ASSERT_TRUE(F.Clipped);
    // Each clip takes the cell and the line right of it, but at the end.
    EXPECT_EQ(F.Clip, TRect(Cl.Left, Cl.Top, I < 2 ? Cl.Right + 1 : Cl.Right, Cl.Bottom)) << "column " << I;
    // At an inner side the frame reaches two pixels past its clip, so its vertical edge is cut off
    // and only the outer ends close. With a first cell from 12 to 76, the clip runs from 12 to 77
    // and the frame from 12 to 79; the next clip starts at 77 and its frame at 75.
    EXPECT_EQ(F.Frame.Left, I > First ? F.Clip.Left - 2 : F.Clip.Left) << "column " << I;
    EXPECT_EQ(F.Frame.Right, I < 2 ? F.Clip.Right + 2 : F.Clip.Right) << "column " << I;
    if (I > First) {
      // The clips meet exactly, so the pieces join into one frame without a gap or an overlap.
      EXPECT_EQ(F.Clip.Left, Grid->FocusFrames[I - First - 1].Clip.Right) << "column " << I;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GridDataCellsRowFrame, ::testing::Bool(),
                         [](const auto& Info) { return String(Info.param ? "FirstHidden" : "AllVisible"); });

TEST_F(GridDataCells, WithoutRowSelectOnlyTheFocusedCellGetsAFrameAndAProcessedHandlerKeepsIt) {
  Fill({"Oslo", "Rome"});
  MakeGrid();
  Grid->SetSelectedIndex(1);
  Grid->SetFocus();
  // The expectations are the same in both rounds: a processed handler suppresses the cell's
  // layers, but the focus frame is drawn apart from them.
  for (const bool Processes : {false, true}) {
    Grid->SetOnAdvDrawDataCell([Processes](TCustomDBGridVx*, const TGridCoord&, const TGridCoord&, TColumnVx*,
                                           const TRect&, TColCellParamsVx*&, bool& Processed) {
      Processed = Processes;
    });
    Grid->Invalidate();
    Paint();
    ASSERT_EQ(Grid->FocusFrames.size(), 1u) << "processed " << Processes;
    EXPECT_FALSE(Grid->FocusFrames[0].Clipped);
    EXPECT_EQ(Grid->FocusFrames[0].Frame, Cell(1, 0));
  }
}

TEST_F(GridDataCells, AnUnfocusedGridDrawsNoFocusFrame) {
  Fill({"Oslo", "Rome"});
  MakeGrid();
  // Row selection alone would give the frame of the whole row; what is absent here is the call to
  // SetFocus.
  Grid->SetOptions(Grid->Options() + dgRowSelect);
  Paint();
  EXPECT_TRUE(Grid->FocusFrames.empty());
}

// ---------------------------------------------------------------------------
// Required values

struct TRequiredCase {
  const char* Name;
  bool HighlightRequired;
  bool Required;
  bool Editing;
  bool HandlerClears;
  // The expected outcome. The mark needs the highlight option, a required field and an edited row,
  // and a handler that does not turn it down.
  bool Marked;
};

class GridDataCellsRequired : public GridDataCells, public ::testing::WithParamInterface<TRequiredCase> {};

TEST_P(GridDataCellsRequired, ARequiredNullFieldOfTheEditedRowIsUnderlinedInRed) {
  const TRequiredCase& C = GetParam();
  // The second record has no city.
  DS->AddRecordValues({Variant(1), Variant(String("Oslo")), Variant(10)});
  // The empty Variant makes CITY null. Going to the last record below makes this the row that is
  // edited.
  DS->AddRecordValues({Variant(2), Variant(), Variant(20)});
  DS->Open();
  DS->Last();
  MakeGrid();
  // The field is looked up after the data set is open, when its fields exist.
  DS->FieldByName("CITY")->SetRequired(C.Required);
  Column(1)->SetHighlightRequired(C.HighlightRequired);
  if (C.HandlerClears)
    Column(1)->SetOnCheckDrawRequiredState([](TObject*, const String&, bool& DrawState) { DrawState = false; });
  if (C.Editing) DS->Edit();
  ProcessPendingMessages();
  Paint();
  // Row() is a grid row, while Cell expects a data row, so the title rows are taken off again.
  const Integer DataRow = Grid->Row() - Top();
  const TRect Cl = Cell(1, DataRow);
  Integer Red = 0;
  // Scans the lowest pixel row of the cell, which is Width - 5 pixels. In a cell 65 wide that is
  // 60 pixels, of which a dotted line colours about 30; the bound of a third asks for 20.
  for (Integer X = Cl.Left + 2; X < Cl.Right - 3; ++X)
    if (Pixel(X, Cl.Bottom - 1) == RGBOf(clRed)) ++Red;
  // A dotted line: about every other pixel.
  if (C.Marked)
    EXPECT_GE(Red, (Cl.Width() - 5) / 3);
  else
    EXPECT_EQ(Red, 0);
  // Leaves edit state, so that the form is freed with no change pending.
  if (C.Editing) DS->Cancel();
}

// The first case meets every condition, and each of the others breaks exactly one of them.
INSTANTIATE_TEST_SUITE_P(Cases, GridDataCellsRequired,
                         ::testing::Values(TRequiredCase{"Shown", true, true, true, false, true},
                                           TRequiredCase{"NotHighlighted", false, true, true, false, false},
                                           TRequiredCase{"NotRequired", true, false, true, false, false},
                                           TRequiredCase{"NotEditing", true, true, false, false, false},
                                           TRequiredCase{"HandlerClears", true, true, true, true, false}),
                         [](const auto& Info) { return String(Info.param.Name); });

// ---------------------------------------------------------------------------
// The in-place search prefix

struct TSearchPrefixCase {
  const char* Name;
  TAlignment Alignment;
  bool Focused;
  bool Drawn;
};

class GridDataCellsSearchPrefix : public GridDataCells, public ::testing::WithParamInterface<TSearchPrefixCase> {};

TEST_P(GridDataCellsSearchPrefix, TheTypedTextIsMarkedWhereItStandsInTheCurrentCell) {
  const TSearchPrefixCase& C = GetParam();
  Fill({"Oslo", "Rome"});
  MakeGrid();
  Column(1)->SetAlignment(C.Alignment);
  // Wide enough for a four-letter text to stay within its own half of the cell, which the
  // comparisons with the middle rely on.
  Column(1)->SetWidth(120);
  Grid->SetSelectedIndex(1);
  if (C.Focused) Grid->SetFocus();
  Grid->SetInplaceSearchState(true, "Os");
  Paint();
  const TRect Cl = Cell(1, 0);
  const TColorRef Mark = RGBOf(DBGridVxInplaceSearchColor);
  // Starts as an inverted range. If no pixel has the mark's colour it stays so, and MinX > MaxX
  // tells that nothing was drawn.
  Integer MinX = Cl.Right, MaxX = Cl.Left - 1;
  for (Integer X = Cl.Left; X < Cl.Right; ++X)
    for (Integer Y = Cl.Top; Y < Cl.Bottom; ++Y)
      if (Pixel(X, Y) == Mark) {
        MinX = std::min(MinX, X);
        MaxX = std::max(MaxX, X);
      }
  // No other row shows it.
  const TRect Other = Cell(1, 1);
  for (Integer X = Other.Left; X < Other.Right; X += 2) ASSERT_NE(Pixel(X, Other.Top + Other.Height() / 2), Mark);
  if (!C.Drawn) {
    EXPECT_GT(MinX, MaxX);
    return;
  }
  ASSERT_LE(MinX, MaxX);
  // The mark covers the prefix only, where it stands in the full text: at
  // the start of a left-aligned text, before the rest of a right-aligned one.
  Grid->Canvas()->Font()->Assign(Column(1)->Font());
  // Width of what follows "Os" in "Oslo", measured in the column's font, which is why the font is
  // assigned to the canvas first.
  const Integer Rest = Grid->Canvas()->TextWidth("lo");
  const Integer Mid = Cl.Left + Cl.Width() / 2;
  if (C.Alignment == taLeftJustify) {
    EXPECT_LT(MinX - Cl.Left, 6);
    EXPECT_LT(MaxX, Mid);
  } else {
    EXPECT_GT(MinX, Mid);
    // In a right-aligned cell "lo" stands between the mark and the edge. With a rest of 10 pixels
    // the gap must be at least 6; the 4 pixels allow for margins and rounding.
    EXPECT_GE(Cl.Right - 1 - MaxX, Rest - 4);
  }
  Grid->SetInplaceSearchState(false, String());
}

INSTANTIATE_TEST_SUITE_P(Cases, GridDataCellsSearchPrefix,
                         ::testing::Values(TSearchPrefixCase{"Left", taLeftJustify, true, true},
                                           TSearchPrefixCase{"Right", taRightJustify, true, true},
                                           TSearchPrefixCase{"NotFocused", taLeftJustify, false, false}),
                         [](const auto& Info) { return String(Info.param.Name); });

// ---------------------------------------------------------------------------
// Small services

TEST(GridDataCellsServices, ACheckBoxIsCentredWhereItFits) {
  struct TCase {
    TRect In;
    TRect Out;
  };
  // The spare room is halved on each axis separately: 20 pixels too wide moves the box 10 to the
  // right, and 10 too high moves it 5 down. An axis with no room to spare keeps its edges, even
  // while the other is centred.
  const Integer W = DefaultCheckBoxWidth, H = DefaultCheckBoxHeight;
  const TCase Cases[] = {
      {TRect(0, 0, W + 20, H + 10), TRect(10, 5, 10 + W, 5 + H)},
      {TRect(100, 50, 100 + W, 50 + H), TRect(100, 50, 100 + W, 50 + H)},
      // Too small either way: that side stays.
      {TRect(0, 0, W - 4, H + 2), TRect(0, 1, W - 4, 1 + H)},
      {TRect(0, 0, W + 4, H - 1), TRect(2, 0, 2 + W, H - 1)},
  };
  for (const TCase& C : Cases) {
    // The call changes the rectangle in place, so it works on a copy of the input.
    TRect R = C.In;
    TCustomDBGridVx::SetMaxSizeForCheckbox(R);
    EXPECT_EQ(R, C.Out);
  }
}

TEST_F(GridDataCells, AHighlightItemIsKeptOnceAndRepaintsWhenAddedOrRemoved) {
  Fill({"Oslo"});
  MakeGrid();
  // The test owns the item and the grid's list merely refers to it. It has to leave the list
  // before the pointer goes out of scope, which happens before TearDown frees the grid.
  std::unique_ptr<TGridHighlightTextParamsVx> Item(Grid->AddHighlightSubstrParams("sl", true, Column(1), clYellow));
  ASSERT_EQ(Grid->HighlightTextParamsList().size(), 1u);
  EXPECT_EQ(Item->ColumnsList()->Count(), 1);
  EXPECT_EQ(Item->ColumnsList()->Columns(0), Column(1));
  // The item was already listed when it was created, so adding it again must leave the count at
  // one.
  Grid->AddHighlightSubstr(Item.get());
  EXPECT_EQ(Grid->HighlightTextParamsList().size(), 1u);
  // The marked text shows in the item's colour in the cell.
  Paint();
  const TRect Cl = Cell(1, 0);
  bool Yellow = false;
  for (Integer X = Cl.Left; X < Cl.Right && !Yellow; ++X)
    for (Integer Y = Cl.Top; Y < Cl.Bottom && !Yellow; ++Y) Yellow = Pixel(X, Y) == RGBOf(clYellow);
  EXPECT_TRUE(Yellow);
  Grid->RemoveHighlightSubstr(Item.get());
  // Removing an item that is no longer in the list is allowed and changes nothing.
  Grid->RemoveHighlightSubstr(Item.get());
  EXPECT_TRUE(Grid->HighlightTextParamsList().empty());
}

struct TEditButtonCase {
  const char* Name;
  // An empty set means no narrowing: the button then shows in any row and column.
  TEditButtonsShowOptionsVx Options;
  bool CurrentRow;
  bool CurrentColumn;
  bool Editing;
  bool Shown;
};

class GridDataCellsEditButton : public GridDataCells, public ::testing::WithParamInterface<TEditButtonCase> {};

TEST_P(GridDataCellsEditButton, TheOptionsEachNarrowWhereTheButtonShows) {
  const TEditButtonCase& C = GetParam();
  Fill({"Oslo", "Rome", "Bern"});
  MakeGrid();
  Column(1)->SetAlwaysShowEditButton(true);
  Grid->SetEditButtonsShowOptions(C.Options);
  Grid->SetSelectedIndex(C.CurrentColumn ? 1 : 0);
  if (C.Editing) DS->Edit();
  // The current record is the first of three, so the row below it exists and is not current.
  const Integer Row = C.CurrentRow ? Grid->Row() : Grid->Row() + 1;
  // Asks the grid for its decision directly, so no paint is needed.
  EXPECT_EQ(Grid->IsDrawEditButton(Column(1), Row), C.Shown);
  if (C.Editing) DS->Cancel();
}

// The row option ignores the column, and the editing option ignores both: "EditingYes" asks about
// another row and column and still gets the button. In "GridInactive" the cell is the current one,
// but the grid was not given the focus.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridDataCellsEditButton,
    ::testing::Values(TEditButtonCase{"Always", {}, false, false, false, true},
                      TEditButtonCase{"CurCellThere", {sebShowOnlyForCurCellVx}, true, true, false, true},
                      TEditButtonCase{"CurCellOtherColumn", {sebShowOnlyForCurCellVx}, true, false, false, false},
                      TEditButtonCase{"CurRowThere", {sebShowOnlyForCurRowVx}, true, false, false, true},
                      TEditButtonCase{"CurRowOther", {sebShowOnlyForCurRowVx}, false, true, false, false},
                      TEditButtonCase{"EditingYes", {sebShowOnlyWhenDataEditingVx}, false, false, true, true},
                      TEditButtonCase{"EditingNo", {sebShowOnlyWhenDataEditingVx}, false, false, false, false},
                      TEditButtonCase{"GridInactive", {sebShowOnlyWhenGridActiveVx}, true, true, false, false}),
    [](const auto& Info) { return String(Info.param.Name); });

}  // namespace
}  // namespace vx::test
