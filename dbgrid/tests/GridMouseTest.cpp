// Mouse presses and releases on the data grid, injected on the headless
// backend: title buttons and their clicks, the hand-over to column moving,
// check boxes stepped on release, the buttons' capture rules, double clicks
// on column edges and the auto-drag of a selection.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/win/Input.h"

namespace vx::test {
namespace {

// Records the columns whose width the grid wants to optimise. The base method is not called, so no
// width changes and a test can go on using an edge point it worked out earlier.
class TMouseGrid : public TDBGridTestGrid {
 public:
  using TDBGridTestGrid::TDBGridTestGrid;
  void OptimizeSelectedColsWidth(TColumnVx* Column, Integer) override { Optimized.push_back(Column); }
  std::vector<TColumnVx*> Optimized;
};

// Runs its tests on MG, which takes the place of the base fixture's grid on the same form and data
// source. A test injects input through Headless at screen points, calls Pump() so that the grid
// handles it, and then reads the grid's state and the counters. The counters only grow, so a test
// that loops over cases sets those it checks back before each one.
class GridMouseTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    // This has to follow the base SetUp(), which provides Form, Source and the grid deleted here.
    // Grid is null from then on, so tests in this file must use MG.
    FreeAndNilGrid();
    MG = new TMouseGrid(Form);
    MG->SetParent(Form);
    MG->SetBounds(10, 10, 400, 240);
    MG->SetDataSource(Source);
    MG->SetOnMouseDown([this](TObject*, TMouseButton, TShiftState, Integer, Integer) { ++MouseDowns; });
    MG->SetOnDblClick([this](TObject*) { ++DblClicks; });
    MG->SetOnTitleBtnClick([this](TObject*, Integer ACol, TColumnVx*) { TitleClicks.push_back(ACol); });
    Pump();
  }
  void FreeAndNilGrid() {
    delete Grid;
    Grid = nullptr;
  }
  // The screen point inside a grid cell, Dx pixels from its left edge.
  TPoint CellPoint(Integer Col, Integer Row, Integer Dx = -1) {
    const TRect R = MG->CellRect(Col, Row);
    // A negative Dx, the default, means the middle of the cell. For a cell from 100 to 180 that is
    // 140, while a Dx of 20 gives 120.
    const Integer X = Dx < 0 ? (R.Left + R.Right) / 2 : R.Left + Dx;
    return MG->ClientToScreen(TPoint(X, (R.Top + R.Bottom) / 2));
  }
  // Reaches only the columns that exist at the time of the call; columns added later need their
  // own SetTitleButton().
  void WithTitleButtons() {
    for (Integer I = 0; I < MG->Columns()->Count(); ++I) MG->Columns()->Columns(I)->Title()->SetTitleButton(true);
  }

  TMouseGrid* MG = nullptr;
  Integer MouseDowns = 0;
  Integer DblClicks = 0;
  std::vector<Integer> TitleClicks;
};

TEST_F(GridMouseTest, ATitleButtonClicksOnlyWhenReleasedOverItsOwnTitle) {
  WithTitleButtons();
  const struct {
    const char* Name;
    Integer PressCol, Col, Row;
    bool Clicked;
  } Cases[] = {
      // Each case presses another title: two presses on one spot would
      // make a double click.
      {"same title", 1, 1, 0, true},
      {"next column's title", 2, 3, 0, false},
      {"below the titles", 3, 3, 2, false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TitleClicks.clear();
    // With column moving allowed, a title press may turn into a move, which gives no title click.
    // Taking the option out leaves the release position as the only thing that decides.
    MG->SetOptionsVx(MG->OptionsVx() - dghColumnMove);
    Headless->MouseDown(bmbLeft, CellPoint(C.PressCol, 0));
    Pump();
    EXPECT_TRUE(MG->MouseTracking());
    EXPECT_TRUE(MG->TitleButtonDown());
    Headless->MouseUp(bmbLeft, CellPoint(C.Col, C.Row));
    Pump();
    EXPECT_FALSE(MG->MouseTracking());
    EXPECT_FALSE(MG->TitleButtonDown());
    // An assertion that stops the test, because the element is read right after it.
    ASSERT_EQ(TitleClicks.size(), C.Clicked ? 1u : 0u);
    if (C.Clicked) {
      EXPECT_EQ(TitleClicks[0], C.PressCol - 1) << "the data column, without the indicator";
    }
    EXPECT_EQ(GetCapture(), HWND(0));
  }
}

TEST_F(GridMouseTest, MovingMoreThanThreePixelsTurnsATitlePressIntoColumnMoving) {
  WithTitleButtons();
  MG->SetOptionsVx(MG->OptionsVx() + dghColumnMove);
  // 20 pixels in from the left keeps the press off the column's edges, where it could start sizing
  // instead.
  const TPoint Start = CellPoint(2, 0, 20);
  Headless->MouseDown(bmbLeft, Start);
  Pump();
  Headless->MouseMove(TPoint(Start.X + 3, Start.Y));
  Pump();
  EXPECT_TRUE(MG->MouseTracking()) << "three pixels keep the button";
  // Only one pixel past the previous move but four from the press, so this shows that the distance
  // is counted from the press and not from move to move.
  Headless->MouseMove(TPoint(Start.X + 4, Start.Y));
  Pump();
  EXPECT_FALSE(MG->MouseTracking());
  EXPECT_EQ(MG->GridState(), gsColMovingVx);
  Headless->MouseUp(bmbLeft, TPoint(Start.X + 4, Start.Y));
  Pump();
  // The press had become a column move, so its release must not count as a click on the title.
  EXPECT_TRUE(TitleClicks.empty());
  EXPECT_EQ(MG->GridState(), gsNormalVx);
}

TEST_F(GridMouseTest, ACheckBoxCellStepsOnReleaseNotOnPress) {
  auto* Flags = new TRefDataSet(Form);
  Flags->FieldDefs()->Add("ID", ftInteger);
  Flags->FieldDefs()->Add("DONE", ftBoolean);
  Flags->AddRecordValues({Variant(1), Variant(false)});
  Flags->AddRecordValues({Variant(2), Variant(false)});
  Flags->Open();
  auto* FlagSource = new TDataSource(Form);
  FlagSource->SetDataSet(Flags);
  MG->SetDataSource(FlagSource);
  Pump();
  // The indicator is grid column 0, so visible column 1 (DONE) is grid column 2, the one pressed
  // below. Its check box comes from the field being boolean; the test sets no style.
  ASSERT_EQ(MG->VisibleColumns()->Columns(1)->GetBarType(), ctCheckboxes);
  // Grid row 2 lies under one title row and so shows the second record, ID 2. The first record is
  // current before the press, which makes the change of row visible.
  const TPoint P = CellPoint(2, 2);
  Headless->MouseDown(bmbLeft, P);
  Pump();
  EXPECT_EQ(Flags->FieldByName("ID")->AsInteger(), 2) << "the press makes the row current";
  EXPECT_FALSE(Flags->FieldByName("DONE")->AsBoolean()) << "nothing on the press";
  Headless->MouseUp(bmbLeft, P);
  Pump();
  EXPECT_TRUE(Flags->FieldByName("DONE")->AsBoolean());
  EXPECT_FALSE(MG->InplaceEditorVisible());
  // A release on another cell steps nothing.
  Headless->MouseDown(bmbLeft, P);
  Pump();
  Headless->MouseUp(bmbLeft, CellPoint(1, 2));
  Pump();
  // The first click left DONE true, so a step taken here by mistake would show as false.
  EXPECT_TRUE(Flags->FieldByName("DONE")->AsBoolean());
}

TEST_F(GridMouseTest, EachButtonFollowsItsCaptureRule) {
  // The middle button is the odd one out: it takes no capture and raises no OnMouseDown, yet it
  // still makes the pressed cell current, as the checks on ID and Col() show.
  const struct {
    const char* Name;
    TBackendMouseButton Button;
    bool Captured;
    Integer MouseDowns;
  } Cases[] = {
      {"left", bmbLeft, true, 1},
      {"right", bmbRight, true, 1},
      {"middle", bmbMiddle, false, 0},
  };
  // Each case presses one row further down (3, 4, 5). The row is then never current already, and
  // no two presses fall on one spot.
  Integer Row = 3;
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    MouseDowns = 0;
    const TPoint P = CellPoint(2, Row);
    Headless->MouseDown(C.Button, P);
    Pump();
    EXPECT_EQ(GetCapture() == MG->Handle(), C.Captured);
    EXPECT_EQ(MouseDowns, C.MouseDowns);
    EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), Row) << "the pressed row (below one title row) becomes current";
    EXPECT_EQ(MG->Col(), 2);
    Headless->MouseUp(C.Button, P);
    Pump();
    EXPECT_EQ(GetCapture(), HWND(0));
    ++Row;
  }
}

// The option decides who gets the double click: either the column is optimised and OnDblClick
// stays silent, or OnDblClick fires once and nothing is optimised.
TEST_F(GridMouseTest, ADoubleClickOnAColumnEdgeOptimisesInsteadOfDoubleClicking) {
  const TRect R = MG->CellRect(2, 0);
  // The last pixel inside the title cell of grid column 2, so the column to optimise is visible
  // column 1.
  const TPoint Edge = MG->ClientToScreen(TPoint(R.Right - 1, (R.Top + R.Bottom) / 2));
  const struct {
    const char* Name;
    bool Option;
    size_t Optimized;
    Integer DblClicks;
  } Cases[] = {{"with the option", true, 1, 0}, {"without", false, 0, 1}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    MG->Optimized.clear();
    DblClicks = 0;
    MG->SetOptionsVx(C.Option ? MG->OptionsVx() + dghDblClickOptimizeColWidth
                              : MG->OptionsVx() - dghDblClickOptimizeColWidth);
    Headless->DoubleClick(bmbLeft, Edge);
    Pump();
    ASSERT_EQ(MG->Optimized.size(), C.Optimized);
    if (C.Optimized) {
      EXPECT_EQ(MG->Optimized[0], MG->VisibleColumns()->Columns(1));
    }
    EXPECT_EQ(DblClicks, C.DblClicks);
    Headless->MouseMove(TPoint(1, 1));
    Pump();
  }
}

TEST_F(GridMouseTest, WithAutoDragAPressInsideTheSelectionAndAReleaseClearIt) {
  MG->SetOptions(MG->Options() + dgMultiSelect);
  MG->SetOptionsVx(MG->OptionsVx() + dghClearSelection);
  MG->SetDragMode(dmAutomatic);
  // Selects the current record, the first one after opening. It is shown in grid row 1, so the
  // press at CellPoint(2, 1) falls inside the selection.
  MG->Selection()->Rows()->SetCurrentRowSelected(true);
  ASSERT_NE(MG->Selection()->SelectionType(), gstNon);
  const TPoint P = CellPoint(2, 1);
  Headless->MouseDown(bmbLeft, P);
  Pump();
  // Under automatic dragging the press could be the start of a drag of the selected rows, so
  // clearing has to wait until the release shows that there was none.
  EXPECT_NE(MG->Selection()->SelectionType(), gstNon) << "the press keeps it for a drag";
  Headless->MouseUp(bmbLeft, P);
  Pump();
  EXPECT_EQ(MG->Selection()->SelectionType(), gstNon);
}

// Over a two-level title only the column's own (lower) part is its title
// button; the upper part belongs to the group title above it.
TEST_F(GridMouseTest, AMultiLevelTitleButtonIsOnlyTheColumnsOwnPart) {
  MG->Columns()->SetState(csCustomized);
  MG->Columns()->Clear();
  const char* Fields[] = {"ID", "NAME", "AMOUNT"};
  // The bar separates the title levels. ID and NAME share the super-title "Top", while AMOUNT has
  // one level only. The test works on NAME, which is grid column 2.
  const char* Captions[] = {"Top|ID", "Top|NAME", "AMOUNT"};
  for (Integer I = 0; I < 3; ++I) {
    TColumnVx* C = MG->Columns()->Add();
    C->SetFieldName(Fields[I]);
    C->Title()->SetCaption(Captions[I]);
    C->Title()->SetTitleButton(true);
  }
  MG->SetOptionsVx(MG->OptionsVx() - dghColumnMove);
  Pump();
  // Measured before multi-level titles are switched on, as the yardstick for the check below. With
  // 17 pixels for one level, the two-level cell must be at least 32 high.
  const Integer OneLevel = MG->CellRect(2, 0).Height();
  MG->TitleParams()->SetMultiTitle(true);
  Pump();
  const TRect Cell = MG->CellRect(2, 0);
  ASSERT_GE(Cell.Height(), 2 * OneLevel - 2) << "two title levels";
  // The lowest and the highest quarter of the title.
  const Integer X = (Cell.Left + Cell.Right) / 2;
  // A quarter in from either end stays well clear of the border between the levels. In a cell 36
  // pixels high the points lie 9 pixels from the bottom and 9 from the top.
  const TPoint InOwn = MG->ClientToScreen(TPoint(X, Cell.Bottom - Cell.Height() / 4));
  const TPoint Above = MG->ClientToScreen(TPoint(X, Cell.Top + Cell.Height() / 4));
  // Both ends of the click must lie in the column's own part. Released above it, the press was
  // tracked but gives no click; pressed above it, tracking never starts, so a release over the
  // button gives none either.
  const struct {
    const char* Name;
    TPoint Press, Release;
    bool Tracks, Clicked;
  } Cases[] = {
      {"own part", InOwn, InOwn, true, true},
      {"released above it", InOwn, Above, true, false},
      {"pressed above it", Above, InOwn, false, false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TitleClicks.clear();
    Headless->AdvanceClock(2000);
    Headless->MouseMove(C.Press);
    Headless->MouseDown(bmbLeft, C.Press);
    Pump();
    EXPECT_EQ(MG->MouseTracking(), C.Tracks);
    Headless->MouseMove(C.Release);
    Pump();
    if (C.Tracks) {
      // Clicked can stand for the drawn state because both depend on the same thing here: whether
      // the pointer, now at the release point, is over the own part.
      EXPECT_EQ(MG->TitleButtonDown(), C.Clicked) << "drawn down only over the own part";
    }
    Headless->MouseUp(bmbLeft, C.Release);
    Pump();
    EXPECT_EQ(TitleClicks.size(), C.Clicked ? 1u : 0u);
  }
}

// While a column is sized live the view does not scroll sideways; the
// release and Esc both give the scrolling back.
TEST_F(GridMouseTest, LiveColumnSizingLocksTheHorizontalScrolling) {
  MG->SetOptionsVx(MG->OptionsVx() + dghTraceColSizing);
  Pump();
  for (const bool ByEscape : {false, true}) {
    SCOPED_TRACE(ByEscape ? "Esc" : "release");
    // Read again in each pass, since sizing in the first pass may have moved the edge.
    const TRect R = MG->CellRect(2, 0);
    const TPoint Edge = MG->ClientToScreen(TPoint(R.Right - 1, (R.Top + R.Bottom) / 2));
    Headless->AdvanceClock(2000);
    Headless->MouseMove(Edge);
    Headless->MouseDown(bmbLeft, Edge);
    Pump();
    ASSERT_EQ(MG->GridState(), gsColSizingVx);
    EXPECT_EQ(MG->HorzScotllingLockCount(), 1);
    Headless->MouseMove(TPoint(Edge.X + 20, Edge.Y));
    Pump();
    if (ByEscape) {
      // The injected key goes to the focused window, so the grid needs the focus to see Esc.
      MG->SetFocus();
      Headless->KeyPress(VK_ESCAPE);
      Pump();
      // Esc must give the lock back at once, while the mouse button is still down.
      EXPECT_EQ(MG->HorzScotllingLockCount(), 0);
    }
    Headless->MouseUp(bmbLeft, TPoint(Edge.X + 20, Edge.Y));
    Pump();
    EXPECT_EQ(MG->GridState(), gsNormalVx);
    // After Esc the count is already 0 when the button comes up, so this also checks that the
    // release does not unlock a second time and leave -1.
    EXPECT_EQ(MG->HorzScotllingLockCount(), 0);
  }
}

}  // namespace
}  // namespace vx::test
