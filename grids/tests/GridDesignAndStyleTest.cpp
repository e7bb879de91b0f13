// The grid's notifications around the mouse: the designer after interactive
// sizing and moving, style changes, fast invalidation, stored touch
// properties, the move target near empty rows and the fixed area, hot
// tracking from the frame and sizing in a right-to-left grid.

#include <gtest/gtest.h>

#include <vector>

#include "grids/GridsVx.h"
#include "grids/tests/GridTestSupport.h"
#include "platform/win/Messages.h"
#include "platform/win/Painting.h"
#include "toolctrls/GridToolCtrlsVx.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "toolctrls/tests/ToolCtrlsTestSupport.h"

namespace vx::test {
namespace {

// Drives a grid with headless mouse input, messages and a stepped clock, then checks what it
// reports and how its layout reacts. The fixture installs a recording designer for each test and
// builds grids through one helper, which deletes the earlier grids and clears the record. A drag
// goes through press, move, tick and release, with the message queue drained after each step, so
// timer-driven work is done before a test looks at the result. The test grid exposes protected
// members, counts colour set-up calls and lets a test switch hot tracking on.
class TNotifyGrid : public TDrawGridVx {
 public:
  using TDrawGridVx::TDrawGridVx;
  using TCustomGridVx::FastInvalidate;
  using TCustomGridVx::IsTouchPropertyStored;
  using TDrawGridVx::SetDesigning;
  Integer PaintColorCalls = 0;
  bool HotTrack = false;
  void SetPaintColors() override {
    ++PaintColorCalls;
    TDrawGridVx::SetPaintColors();
  }
  // Negative indexes are refused, so a point outside the cells can't become hot even with tracking
  // on.
  bool CanHotTackCell(Integer C, Integer R) override { return HotTrack && C >= 0 && R >= 0; }
};

// Records what the grids tell the designer; answers no to everything else.
class TRecordingDesignControler : public TDesignControlerVx {
 public:
  std::vector<TControl*> Modified;
  bool IsDesignHitTest(TPersistent*, Integer, Integer, TShiftState) override { return false; }
  bool ControlIsObjInspSelected(TPersistent*) override { return false; }
  TPersistent* GetObjInspSelectedControl(TPersistent*) override { return nullptr; }
  TBitmap* GetSelectComponentCornerImage() override { return nullptr; }
  void DesignMouseDown(TPersistent*, Integer, Integer, TShiftState) override {}
  void DrawDesignSelectedBorder(TCanvas*, const TRect&) override {}
  void RegisterChangeSelectedNotification(TPersistent*) override {}
  void UnregisterChangeSelectedNotification(TPersistent*) override {}
  void KeyProperyModified(TControl* Control) override { Modified.push_back(Control); }
  void SelectComponent(TComponent*, TPersistent*) override {}
};

class GridNotifyTest : public GridWindowTest {
 protected:
  void SetUp() override {
    GridWindowTest::SetUp();
    Previous = SetDBGridVxDesigntControler(&Designer);
  }
  // The base tears down first, while the recording designer is still installed; only then does the
  // earlier controller return.
  void TearDown() override {
    GridWindowTest::TearDown();
    SetDBGridVxDesigntControler(Previous);
  }
  // The record is cleared after the old grids are deleted, so nothing they report on the way out
  // counts for the new one. Design mode is switched on last, after the cells and the current cell
  // are set up.
  TNotifyGrid* Make(bool Designing = false) {
    for (TControl* C : Owned) delete C;
    Owned.clear();
    Designer.Modified.clear();
    TNotifyGrid* G = MakeGrid<TNotifyGrid>(300, 120);
    SetUpInteractionCells(G);
    G->MoveCurrent(1, 1, true, true);
    if (Designing) G->SetDesigning(true);
    Drain();
    return G;
  }
  // Turns a point in the grid into screen coordinates, which the headless mouse expects.
  TPoint Scr(Integer X, Integer Y) const { return TPoint(HostX + X, HostY + Y); }
  void Drag(Integer X1, Integer Y1, Integer X2, Integer Y2) {
    Headless->MouseDown(bmbLeft, Scr(X1, Y1));
    Drain();
    Headless->MouseMove(Scr(X2, Y2));
    Drain();
    Tick();
    Headless->MouseUp(bmbLeft, Scr(X2, Y2));
    Drain();
  }
  void Tick() {
    Headless->AdvanceClock(60);
    Drain();
  }
  TRecordingDesignControler Designer;
  TDesignControlerVx* Previous = nullptr;
};

TEST_F(GridNotifyTest, TheDesignerHearsOfAppliedSizingAndMovingOnly) {
  // Column 1 spans 50 to 100 and row 1 spans 20 to 40. Dragging the border from 100 to 140 applies
  // a width of 90 and gives one note; dragging it to 51 would leave 1 pixel, so nothing is applied
  // and no note is sent.
  const struct {
    const char* What;
    bool Designing;
    Integer X1, Y1, X2, Y2;
    size_t Notes;
  } Cases[] = {
      {"column sized", true, 100, 10, 140, 10, 1},
      {"row sized", true, 10, 40, 10, 70, 1},
      {"sizing under 2 pixels", true, 100, 10, 51, 10, 0},
      {"column moved", true, 75, 10, 190, 10, 1},
      {"column dropped on itself", true, 75, 10, 80, 10, 0},
      {"row moved", true, 10, 45, 10, 85, 1},
      {"sized at run time", false, 100, 10, 140, 10, 0},
  };
  for (const auto& C : Cases) {
    TNotifyGrid* G = Make(C.Designing);
    Drag(C.X1, C.Y1, C.X2, C.Y2);
    EXPECT_EQ(G->GridState(), gsNormalVx) << C.What;
    // An assertion that stops the test, because the next check reads the first entry.
    ASSERT_EQ(Designer.Modified.size(), C.Notes) << C.What;
    if (C.Notes) {
      EXPECT_EQ(Designer.Modified[0], G) << C.What;
    }
  }
  // Without a controller the designer is simply not told.
  SetDBGridVxDesigntControler(nullptr);
  TNotifyGrid* G = Make(true);
  Drag(100, 10, 140, 10);
  EXPECT_EQ(G->ColWidths(1), 90);
  SetDBGridVxDesigntControler(&Designer);
}

TEST_F(GridNotifyTest, AStyleChangeClearsTheButtonFacesAndResolvesColours) {
  TNotifyGrid* G = Make();
  TButtonBitmapInfoVx Info;
  Info.Size = TPoint(16, 16);
  ASSERT_NE(ButtonsBitmapCache->GetButtonBitmap(Info), nullptr);
  // Proves the cache holds something, so the zero below can only come from the style change.
  ASSERT_GT(ButtonsBitmapCache->Count(), 0);
  // Compared as a difference, since building the grid may already have set the colours.
  const Integer Before = G->PaintColorCalls;
  G->Perform(CM_STYLECHANGED);
  EXPECT_EQ(ButtonsBitmapCache->Count(), 0);
  EXPECT_EQ(G->PaintColorCalls, Before + 1);
}

TEST_F(GridNotifyTest, FastInvalidateCoversTheWindowAndThemedChildren) {
  TNotifyGrid* G = Make();
  auto* Child = new TPanel(G);
  Child->SetParent(G);
  Child->SetBounds(10, 10, 40, 30);
  Child->SetParentBackground(true);
  Child->HandleNeeded();
  Drain();
  // GetUpdateRect returns zero when nothing is pending, which becomes an empty rectangle here.
  // FALSE keeps the query from erasing the background.
  const auto Pending = [](HWND W) {
    TRect R;
    return GetUpdateRect(W, &R, FALSE) ? R : TRect();
  };
  for (const bool Themed : {false, true}) {
    // The scope exists only in the second pass and ends with it, so the first pass runs without
    // themes.
    std::unique_ptr<TThemeScope> Theme;
    if (Themed) Theme = std::make_unique<TThemeScope>();
    // Both windows start with nothing pending; otherwise earlier paint requests would pass for the
    // work of the call under test.
    ValidateRect(G->Handle(), nullptr);
    ValidateRect(Child->Handle(), nullptr);
    G->FastInvalidate();
    EXPECT_EQ(Pending(G->Handle()), G->ClientRect()) << Themed;
    EXPECT_EQ(!Pending(Child->Handle()).IsEmpty(), Themed) << Themed;
    Drain();
  }
  // Without a window there is nothing to invalidate and no window is made.
  TNotifyGrid Loose(nullptr);
  Loose.FastInvalidate();
  EXPECT_FALSE(Loose.HandleAllocated());
}

TEST_F(GridNotifyTest, TouchPropertiesAreStoredOnlyWhenChanged) {
  TNotifyGrid* G = Make();
  TTouchManager* T = G->Touch();
  // This pair counts as the default, so assigning it leaves the property unstored; dropping one
  // gesture makes it differ.
  T->SetInteractiveGestures(TInteractiveGestures{igPan, igPressAndTap});
  EXPECT_FALSE(G->IsTouchPropertyStored(tpInteractiveGestures));
  T->SetInteractiveGestures(TInteractiveGestures{igPan});
  EXPECT_TRUE(G->IsTouchPropertyStored(tpInteractiveGestures));
  EXPECT_FALSE(G->IsTouchPropertyStored(tpInteractiveGestureOptions));
  T->SetInteractiveGestureOptions(TInteractiveGestureOptions{igoPanInertia});
  EXPECT_TRUE(G->IsTouchPropertyStored(tpInteractiveGestureOptions));
  EXPECT_TRUE(G->IsTouchPropertyStored(tpTabletOptions));
}

// Rows 2 and 3 lose their height while row 2 is moved: over the first row
// with a height the marker stays before it up to its middle.
TEST_F(GridNotifyTest, AMovedEmptyRowStaysBeforeTheNextRowUpToItsMiddle) {
  // Rows 0 and 1 end at 40, so with rows 2 and 3 empty row 4 starts there and its middle lies at
  // 50. At 49 the marker is still before it, at 50 it is after it.
  const struct {
    Integer Y;
    bool RightSite;
  } Cases[] = {{42, false}, {49, false}, {50, true}, {58, true}};
  for (const auto& C : Cases) {
    TNotifyGrid* G = Make();
    Headless->MouseDown(bmbLeft, Scr(10, 45));
    Drain();
    ASSERT_EQ(G->GridState(), gsRowMovingVx);
    // The heights go only after the move has begun, because the press at 45 needs row 2 to have a
    // height.
    G->SetRowHeights(2, 0);
    G->SetRowHeights(3, 0);
    Headless->MouseMove(Scr(10, C.Y));
    Drain();
    Tick();
    Tick();
    EXPECT_EQ(G->MoveToIndex(), 4) << C.Y;
    EXPECT_EQ(G->MovePosRightSite(), C.RightSite) << C.Y;
    G->CancelMode();
  }
}

// With the mouse over the fixed column a column move scrolls back one column
// per tick until the first scrolling column, then nothing changes.
TEST_F(GridNotifyTest, AColumnMoveScrollsBackToTheFirstColumnAndStops) {
  TNotifyGrid* G = Make();
  G->SetColCount(12);
  for (Integer I = 6; I < 12; ++I) G->SetColWidths(I, 50);
  // Column 3 now follows the fixed column directly, so the press at 60 picks it up.
  G->SetLeftCol(3);
  Drain();
  Headless->MouseDown(bmbLeft, Scr(60, 10));
  Drain();
  ASSERT_EQ(G->GridState(), gsColMovingVx);
  ASSERT_EQ(G->MoveToIndex(), 3);
  Headless->MouseMove(Scr(20, 10));
  Drain();
  // The view scrolls in small steps; each tick targets the first column in view.
  const auto Step = [&] {
    Headless->AdvanceClock(360);  // the column-move interval is at most 360 ms
    Drain();
  };
  Integer Ticks = 0;
  // Column 1 is fully back when its right edge is at 100: 50 for the fixed column plus its own 50.
  const auto FirstShownWhole = [&] { return G->CellRect(1, 0, false, false).Right == 100; };
  // The limit of 40 ticks turns a view that never arrives into a failure instead of an endless
  // loop.
  while (!FirstShownWhole() && Ticks++ < 40) {
    Step();
    EXPECT_EQ(G->MoveToIndex(), G->LeftCol());
  }
  ASSERT_TRUE(FirstShownWhole());
  ASSERT_EQ(G->LeftCol(), 1);
  const TRect Before = G->CellRect(1, 0, false, false);
  for (Integer I = 0; I < 3; ++I) {
    Step();
    EXPECT_EQ(G->LeftCol(), 1);
    EXPECT_EQ(G->MoveToIndex(), 1);
    EXPECT_EQ(G->CellRect(1, 0, false, false), Before) << "scrolled back to its start, the view stays";
  }
  G->CancelMode();
}

TEST_F(GridNotifyTest, FrameMouseMovesTrackTheHotCell) {
  TNotifyGrid* G = Make();
  G->HotTrack = true;
  // The order matters for the last point: it lies left of the grid and must clear the cell made
  // hot by the case before it.
  const struct {
    Integer X, Y;
    TGridCoord Cell;
  } Cases[] = {{131, 46, {2, 2}}, {181, 66, {3, 3}}, {60, 30, {1, 1}}, {-5, 60, {-1, -1}}};
  for (const auto& C : Cases) {
    const TPoint P = Scr(C.X, C.Y);
    // WM_NCMOUSEMOVE carries screen coordinates, unlike the client-area mouse messages.
    G->Perform(WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(P.X, P.Y));
    EXPECT_EQ(G->HotTrackCell(), C.Cell) << C.X << "," << C.Y;
  }
}

// Right to left the title borders and the fixed column are mirrored; the
// sizes come out as in the left-to-right grid.
TEST_F(GridNotifyTest, RightToLeftSizingMirrorsTheBorders) {
  // The length is the old size plus the distance dragged, not the release position: 102 to 150
  // gives 50 + 48 = 98. A result of 2 is still applied, while 100 to 51 would give 1 and leaves
  // the column at 50.
  const struct {
    bool Col;
    Integer Press, Release, Length;
  } Cases[] = {{true, 100, 140, 90}, {true, 102, 150, 98}, {true, 100, 52, 2}, {true, 100, 51, 50},
               {false, 40, 70, 50}, {false, 40, 22, 2}};
  for (const auto& C : Cases) {
    for (const bool RTL : {false, true}) {
      TNotifyGrid* G = Make();
      if (RTL) G->SetBiDiMode(bdRightToLeft);
      Drain();
      // Read after the direction is set and the queue drained, as each mirrored x is taken from
      // this width.
      const Integer W = G->ClientWidth();
      // Column drags run along the title row at y 10. Row drags keep x at 40 inside the fixed
      // column, which lies at the right edge when mirrored.
      if (C.Col)
        Drag(RTL ? W - C.Press : C.Press, 10, RTL ? W - C.Release : C.Release, 10);
      else
        Drag(RTL ? W - 40 : 40, C.Press, RTL ? W - 40 : 40, C.Release);
      EXPECT_EQ(C.Col ? G->ColWidths(1) : G->RowHeights(1), C.Length)
          << (C.Col ? "column " : "row ") << C.Press << " to " << C.Release << (RTL ? " right to left" : "");
      EXPECT_EQ(C.Col ? G->RowHeights(1) : G->ColWidths(1), C.Col ? 20 : 50) << "the other axis";
    }
  }
}

}  // namespace
}  // namespace vx::test
