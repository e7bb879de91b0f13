// Pointer feedback of the data grid: the cursor over the indicator, the
// title strip, frozen edges and links, the mouse wheel with and without extended scrolling, and the
// auto-scroll of a row selection dragged below the grid (timers through the
// virtual clock).

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "dbgrid/tests/GridViewModeTestSupport.h"
#include "platform/vcl/Controls.h"
#include "platform/win/Input.h"

namespace vx::test {
namespace {

class PointerTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Grid->SetOptions(Grid->Options() + dgMultiSelect);
    Pump();
  }
  TPoint CellMiddle(Integer Col, Integer Row) {
    const TRect R = Grid->CellRect(Col, Row);
    return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  // Moves onto the selection strip of a title (its cursor follows) and
  // presses there; the screen point.
  TPoint PressOnStrip(Integer Col) {
    const TRect R = Grid->CellRect(Col, 0);
    const TPoint Strip = Grid->ClientToScreen(TPoint((R.Left + R.Right) / 2, R.Bottom - 2));
    Headless->AdvanceClock(2000);
    Headless->MouseMove(TPoint(Strip.X, Strip.Y - 1));
    Pump();
    Headless->MouseMove(Strip);
    Pump();
    StripCursorShown = GetCursor() == vx::Screen()->Cursors(TCursor(hcrDownCurVx));
    Headless->MouseDown(bmbLeft, Strip);
    Pump();
    return Strip;
  }
  bool StripCursorShown = false;
};

struct TCursorCase {
  const char* Name;
  bool RightToLeft;
  bool RowCheckBoxes;
  bool MultiSelect;
  bool TitleStrip;  // a point in the title's strip, else an indicator cell of a data row
  Integer StripOffset;  // pixels above the title's bottom edge
  bool ExpectDefault;
  bool ExpectLeft;  // the row-select arrow points left
};

TEST_F(PointerTest, CursorsOfTheIndicatorAndTheTitleStrip) {
  const TCursorCase Cases[] = {
      {"indicator row select", false, false, true, false, 0, false, false},
      {"indicator right to left", true, false, true, false, 0, false, true},
      {"row-select check boxes", false, true, true, false, 0, true, false},
      {"no multi-select", false, false, false, false, 0, true, false},
      {"title strip bottom", false, false, true, true, 1, false, false},
      {"title strip top line", false, false, true, true, 7, false, false},
      {"title above the strip", false, false, true, true, 8, true, false},
  };
  for (const TCursorCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Grid->SetBiDiMode(C.RightToLeft ? bdRightToLeft : bdLeftToRight);
    TDBGridVxIndicatorOptions I = Grid->IndicatorOptions();
    if (C.RowCheckBoxes)
      I.Include(gioShowRowselCheckboxesVx);
    else
      I.Exclude(gioShowRowselCheckboxesVx);
    Grid->SetIndicatorOptions(I);
    TDBGridOptions O = Grid->Options();
    if (C.MultiSelect)
      O.Include(dgMultiSelect);
    else
      O.Exclude(dgMultiSelect);
    Grid->SetOptions(O);
    Pump();
    TPoint P;
    if (C.TitleStrip) {
      const TRect R = Grid->CellRect(2, 0);
      ASSERT_GT(R.Height(), 8);
      P = TPoint((R.Left + R.Right) / 2, R.Bottom - C.StripOffset);
    } else {
      P = CellMiddle(0, Grid->TopDataOffset() + 2);
    }
    const TCursor Got = Grid->GetCursorAtPos(P);
    if (C.ExpectDefault) {
      EXPECT_NE(Got, TCursor(hcrRightCurVx));
      EXPECT_NE(Got, TCursor(hcrLeftCurVx));
      EXPECT_NE(Got, TCursor(hcrDownCurVx));
    } else if (C.TitleStrip) {
      EXPECT_EQ(Got, TCursor(hcrDownCurVx));
    } else {
      EXPECT_EQ(Got, TCursor(C.ExpectLeft ? hcrLeftCurVx : hcrRightCurVx));
    }
  }
}

TEST_F(PointerTest, TheStripIsTheWholeCellWhenTheTitleIsLower) {
  const Integer Saved = ColSelectionAreaHeight;
  ColSelectionAreaHeight = 1000;
  const TRect R = Grid->CellRect(2, 0);
  EXPECT_EQ(Grid->GetCursorAtPos(TPoint((R.Left + R.Right) / 2, R.Top + 1)), TCursor(hcrDownCurVx));
  ColSelectionAreaHeight = Saved;
  EXPECT_NE(Grid->GetCursorAtPos(TPoint((R.Left + R.Right) / 2, R.Top + 1)), TCursor(hcrDownCurVx));
}

// The cursor the strip shows is what a press there acts on.
TEST_F(PointerTest, APressUnderTheStripCursorSelectsTheColumn) {
  const TPoint Strip = PressOnStrip(2);
  EXPECT_TRUE(StripCursorShown);
  Headless->MouseUp(bmbLeft, Strip);
  Pump();
  EXPECT_EQ(Grid->Selection()->SelectionType(), gstColumns);
  EXPECT_EQ(Grid->Selection()->Columns()->IndexOf(Grid->VisibleColumns()->Columns(1)), 0);
}

// Selecting columns by dragging the strip beyond the right edge scrolls
// the columns into view and extends the selection, faster further out.
TEST_F(PointerTest, DraggingTheStripBeyondTheRightEdgeScrollsColumns) {
  delete Grid;
  Grid = MakeGrid(true, TRect(10, 10, 200, 250));
  Grid->SetOptions(Grid->Options() + dgMultiSelect);
  for (Integer I = 0; I < Grid->Columns()->Count(); ++I) Grid->Columns()->Columns(I)->SetWidth(70);
  Pump();
  ASSERT_LT(Grid->GetLastFullVisibleCol(), Grid->ColCount() - 1);
  const TPoint Strip = PressOnStrip(1);
  ASSERT_EQ(Grid->DBGridVxState(), TDBGridVxState::dgsColSelecting);
  const Integer Distance = 8;
  const TPoint Out(Grid->ClientToScreen(TPoint(Grid->DataRect().Right - 1 + Distance, 0)).X, Strip.Y);
  Headless->MouseMove(Out);
  Pump();
  EXPECT_EQ(Grid->GridTimerInterval(), 200 - 10 * Distance);
  for (Integer Ms = 0; Ms < 400 && Grid->Selection()->Columns()->Count() < 3; Ms += 10) {
    Headless->AdvanceClock(10);
    Pump();
  }
  EXPECT_EQ(Grid->Selection()->Columns()->Count(), 3);
  EXPECT_EQ(Grid->LeftCol(), 2);
  EXPECT_EQ(Grid->GetLastFullVisibleCol(), Grid->ColCount() - 1);
  Headless->MouseUp(bmbLeft, Out);
  Pump();
  EXPECT_FALSE(Grid->GridTimerEnabled());
}

TEST_F(PointerTest, ARowMoveThatCouldStartTakesTheIndicatorCursor) {
  // A press there drags the record instead of selecting rows.
  Grid->SetOptionsVx(Grid->OptionsVx() + dghRecordMoving);
  DS->First();
  Grid->SelectedRows()->SetCurrentRowSelected(true);
  Pump();
  EXPECT_NE(Grid->GetCursorAtPos(CellMiddle(0, Grid->TopDataOffset())), TCursor(hcrRightCurVx));
  EXPECT_EQ(Grid->GetCursorAtPos(CellMiddle(0, Grid->TopDataOffset() + 1)), TCursor(hcrRightCurVx));
}

// The hot button follows the mouse inside the hot cell: the row-select
// check box of the indicator, the filter editor button of the filter row.
TEST_F(PointerTest, TheHotButtonFollowsTheMouseInsideTheCell) {
  TDBGridVxIndicatorOptions I = Grid->IndicatorOptions();
  I.Include(gioShowRowselCheckboxesVx);
  I.Include(gioShowRowIndicatorVx);
  Grid->SetIndicatorOptions(I);
  Grid->STFilter()->SetLocation(stflUnderTitleFilterVx);
  Grid->STFilter()->SetVisible(true);
  Pump();
  ASSERT_GT(Grid->RowselCheckboxesWidth(), 0);
  const Integer Row = Grid->TopDataOffset() + 1;
  const TRect Ind = Grid->CellRect(0, Row);
  const Integer BoxRight = Ind.Right - 11;
  const TRect Sub = Grid->CellRect(2, 1);
  ASSERT_EQ(Grid->TopDataOffset(), 2) << "the filter row lies under the titles";
  struct TCase {
    const char* Name;
    TPoint P;
    Integer Button;
  };
  const TCase Cases[] = {
      {"check box", TPoint(BoxRight - Grid->RowselCheckboxesWidth() / 2, (Ind.Top + Ind.Bottom) / 2), 1},
      {"indicator right of the box", TPoint(Ind.Right - 4, (Ind.Top + Ind.Bottom) / 2), -1},
      {"filter editor button", TPoint(Sub.Right - 3, Sub.Top + 3), 0},
      {"filter cell text", TPoint(Sub.Left + 3, Sub.Top + 3), -1},
      {"data cell", TPoint(Sub.Right - 3, (Ind.Top + Ind.Bottom) / 2), -1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Into the cell first, then to the point: the button is decided once the cell is hot.
    const TPoint Screen = Grid->ClientToScreen(C.P);
    Headless->MouseMove(TPoint(Screen.X - 1, Screen.Y));
    Pump();
    Headless->MouseMove(Screen);
    Pump();
    EXPECT_EQ(Grid->HotTrackButton(), C.Button);
  }
}

// With whole-row highlighting the hot row repaints as a whole when the
// mouse moves to another row; without it only the cells do.
TEST_F(PointerTest, AHotRowRepaintsWholeOnlyWithRowHighlighting) {
  const auto WholeRow = [&](Integer Row) {
    for (const TGridRect& R : Grid->InvalidatedRects)
      if (R.Top == Row && R.Bottom == Row && R.Left == 0 && R.Right >= 2) return true;
    return false;
  };
  for (const bool Highlight : {true, false}) {
    SCOPED_TRACE(Highlight ? "row highlight" : "cells only");
    TDBGridVxOptions O = Grid->OptionsVx() + dghHotTrack;
    if (Highlight)
      O.Include(dghRowHighlight);
    else
      O.Exclude(dghRowHighlight);
    Grid->SetOptionsVx(O);
    const Integer Top = Grid->TopDataOffset();
    Headless->MouseMove(Grid->ClientToScreen(CellMiddle(2, Top + 3)));
    Pump();
    Grid->Reset();
    Headless->MouseMove(Grid->ClientToScreen(CellMiddle(2, Top + 4)));
    Pump();
    EXPECT_EQ(Grid->HotTrackCell().Y, Top + 4);
    EXPECT_EQ(WholeRow(Top + 4), Highlight);
    EXPECT_EQ(WholeRow(Top + 3), Highlight);
  }
}

// Filter buttons drawn only in a hot title row follow the mouse into the titles.
TEST_F(PointerTest, TheTitleRowIsHotForFilterButtonsDrawnOnlyThere) {
  Grid->STFilter()->SetLocation(stflInTitleFilterVx);
  Grid->STFilter()->SetVisible(true);
  Grid->STFilter()->SetFilterButtonDrawTime(fbdtWhenRowHotVx);
  Pump();
  const struct {
    const char* Name;
    TPoint P;
    bool InTitleRow;
  } Cases[] = {
      {"data title", CellMiddle(2, 0), true},
      {"data cell", CellMiddle(2, Grid->TopDataOffset() + 1), false},
      {"indicator title", CellMiddle(0, 0), false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Headless->MouseMove(Grid->ClientToScreen(C.P));
    Pump();
    EXPECT_EQ(Grid->MouseInTitleRow(), C.InTitleRow);
  }
}

TEST_F(PointerTest, WheelMovesOneRecordOutsideTheViewMode) {
  DS->First();
  Grid->DoMouseWheelDown(TShiftState(), TPoint());
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 2);
  Grid->DoMouseWheelUp(TShiftState(), TPoint());
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 1);
  bool Asked = false;
  Grid->SetOnMouseWheelDown([&](TObject*, TShiftState, TPoint, bool& Handled) {
    Asked = true;
    Handled = true;
  });
  EXPECT_TRUE(Grid->DoMouseWheelDown(TShiftState(), TPoint()));
  EXPECT_TRUE(Asked);
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 1);
}

// The row selection dragged below the grid: each tick selects more rows the
// further the mouse is, at most 8, and ticks faster.
TEST_F(PointerTest, DraggingASelectionBelowTheGridScrollsFasterTheFurtherDown) {
  struct TCase {
    Integer Distance;
    Integer RowsPerTick;
  };
  const TCase Cases[] = {{3, 0}, {13, 2}, {31, 5}, {48, 8}, {120, 8}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Distance);
    DS->First();
    Grid->Selection()->Clear();
    Pump();
    Headless->AdvanceClock(2000);
    const TPoint FromClient = CellMiddle(0, Grid->TopDataOffset());
    const TPoint From = Grid->ClientToScreen(FromClient);
    Headless->MouseMove(From);
    Headless->MouseDown(bmbLeft, From);
    Pump();
    ASSERT_EQ(Grid->DBGridVxState(), TDBGridVxState::dgsRowSelecting);
    const TRect Data = Grid->DataRect();
    const TPoint Below = Grid->ClientToScreen(TPoint(FromClient.X, Data.Bottom - 1 + C.Distance));
    Headless->MouseMove(Below);
    Pump();
    ASSERT_TRUE(Grid->GridTimerEnabled());
    EXPECT_EQ(Grid->GridTimerInterval(), std::max(1, 200 - 15 * C.Distance));
    for (Integer Tick = 0; Tick < 3; ++Tick) {
      // The clock goes on a millisecond at a time until the tick has come
      // (timers tick at least 10 ms apart).
      const Integer Before = DS->FieldByName("ID")->AsInteger();
      Integer Moved = 0;
      for (Integer Ms = 0; Ms <= std::max(Grid->GridTimerInterval(), 10) + 2 && Moved == 0; ++Ms) {
        Headless->AdvanceClock(1);
        Pump();
        Moved = DS->FieldByName("ID")->AsInteger() - Before;
      }
      EXPECT_EQ(Moved, C.RowsPerTick) << "tick " << Tick;
    }
    Headless->MouseUp(bmbLeft, Below);
    Pump();
    EXPECT_FALSE(Grid->GridTimerEnabled());
  }
}

TEST_F(PointerTest, BackInsideTheDataTheAutoScrollStops) {
  DS->First();
  Headless->AdvanceClock(2000);
  const TPoint From = Grid->ClientToScreen(CellMiddle(0, Grid->TopDataOffset()));
  Headless->MouseDown(bmbLeft, From);
  Pump();
  const TRect Data = Grid->DataRect();
  Headless->MouseMove(Grid->ClientToScreen(TPoint(5, Data.Bottom + 40)));
  Pump();
  ASSERT_TRUE(Grid->GridTimerEnabled());
  Headless->MouseMove(Grid->ClientToScreen(CellMiddle(0, Grid->TopDataOffset() + 2)));
  Pump();
  EXPECT_FALSE(Grid->GridTimerEnabled());
  Headless->MouseUp(bmbLeft, Grid->ClientToScreen(CellMiddle(0, Grid->TopDataOffset() + 2)));
  Pump();
}

// While the filter row is edited the wheel goes to the filter editor.
class TWheelCountingFilterEdit : public TInplaceFilterEditVx {
 public:
  using TInplaceFilterEditVx::TInplaceFilterEditVx;
  void WndProc(TMessage& Message) override {
    if (Message.Msg == CM_MOUSEWHEEL) ++Wheels;
    TInplaceFilterEditVx::WndProc(Message);
  }
  Integer Wheels = 0;
};

class TWheelFilterGrid : public TDBGridTestGrid {
 public:
  using TDBGridTestGrid::TDBGridTestGrid;
  TInplaceFilterEditVx* CreateFilterEditor() override {
    Editor = new TWheelCountingFilterEdit(this);
    return Editor;
  }
  TWheelCountingFilterEdit* Editor = nullptr;
};

TEST_F(PointerTest, WhileTheFilterRowIsEditedTheWheelGoesToItsEditor) {
  auto* G = ReplaceGrid<TWheelFilterGrid>();
  Grid = G;
  G->STFilter()->SetLocation(stflUnderTitleFilterVx);
  G->STFilter()->SetVisible(true);
  Pump();
  DS->First();
  G->StartEditFilter(1);
  Pump();
  ASSERT_TRUE(G->FilterEditMode());
  ASSERT_NE(G->Editor, nullptr);
  const TPoint P = G->ClientToScreen(CellMiddle(2, G->TopDataOffset() + 2));
  G->Perform(CM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<Word>(-WHEEL_DELTA)), MAKELPARAM(P.X, P.Y));
  Pump();
  EXPECT_EQ(G->Editor->Wheels, 1);
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 1) << "the grid's record stays";
  G->StopEditFilter();
  Pump();
  G->Perform(CM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<Word>(-WHEEL_DELTA)), MAKELPARAM(P.X, P.Y));
  Pump();
  EXPECT_EQ(G->Editor->Wheels, 1);
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 2);
}

// Over an in-memory table with extended scrolling.
class PointerWheelViewModeTest : public GridViewModeFixture {};

TEST_F(PointerWheelViewModeTest, ShiftMovesTheRecordAndThePlainWheelScrollsTheView) {
  AppendRecords(1, 100);
  Table->First();
  MakeGrid();
  ASSERT_TRUE(Grid->ExtendedScrolling());
  const Integer Page = Grid->VisibleDataRowCount();
  ASSERT_GT(Page, 2);
  struct TCase {
    const char* Name;
    TShiftState Shift;
    Integer RecordDelta;
    bool ViewMoves;
  };
  const TCase Cases[] = {
      {"plain", TShiftState(), 0, true},
      {"shift", TShiftState{ssShift}, 1, false},
      {"ctrl shift", TShiftState{ssShift, ssCtrl}, Page, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Table->First();
    Grid->SetTopRow(Grid->TopDataOffset());
    ProcessPendingMessages();
    const Integer Top = Grid->TopRow();
    Grid->DoMouseWheelDown(C.Shift, TPoint());
    ProcessPendingMessages();
    EXPECT_EQ(CurrentId(), 1 + C.RecordDelta);
    if (C.ViewMoves) {
      EXPECT_GT(Grid->TopRow(), Top);
    }
    // And back up.
    Grid->DoMouseWheelUp(C.Shift, TPoint());
    ProcessPendingMessages();
    EXPECT_EQ(CurrentId(), 1);
  }
  // A handler that takes the wheel suppresses both.
  Grid->SetOnMouseWheelDown([](TObject*, TShiftState, TPoint, bool& Handled) { Handled = true; });
  Table->First();
  Grid->SetTopRow(Grid->TopDataOffset());
  ProcessPendingMessages();
  const Integer Top = Grid->TopRow();
  for (const TShiftState S : {TShiftState(), TShiftState{ssShift}}) {
    Grid->DoMouseWheelDown(S, TPoint());
    ProcessPendingMessages();
    EXPECT_EQ(CurrentId(), 1);
    EXPECT_EQ(Grid->TopRow(), Top);
  }
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

class TDesignedPointerGrid : public TDBGridTestGrid {
 public:
  using TDBGridTestGrid::TDBGridTestGrid;
  using TComponent::SetDesigning;
};

// At design time the default columns of the data set's default fields show
// no sizing cursor; columns of the grid's own do.
TEST_F(PointerTest, AtDesignTimeOnlyTheGridsOwnColumnsShowTheSizingCursor) {
  auto* G = ReplaceGrid<TDesignedPointerGrid>();
  G->SetDesigning(true);
  const auto EdgeCursor = [&] {
    const TRect R = G->CellRect(G->IndicatorOffset() + 1, 0);
    return G->GetCursorAtPos(TPoint(R.Right, (R.Top + R.Bottom) / 2));
  };
  ASSERT_EQ(G->Columns()->State(), csDefault);
  EXPECT_EQ(EdgeCursor(), crDefault) << "default columns";
  G->Columns()->SetState(csCustomized);
  Pump();
  EXPECT_EQ(EdgeCursor(), crHSplit) << "the grid's own columns";
  G->SetDesigning(false);
}

class PointerCursors : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    HideScrollBars();
  }
  // The cursor with the mouse resting at a client point after moving
  // there within its cell (entering a cell measures its text first).
  TCursor At(const TPoint& P) {
    for (const TPoint& Q : {TPoint(P.X + 1, P.Y), P}) {
      Headless->MouseMove(Grid->ClientToScreen(Q));
      Pump();
    }
    return Grid->GetCursorAtPos(P);
  }
};

TEST_F(PointerCursors, AFrozenEdgeShowsTheSplitCursorAndALinkTheHand) {
  EXPECT_EQ(crHSplit, TCursor(-14));
  EXPECT_EQ(crHandPoint, TCursor(-21));
  Grid->SetFrozenCols(1);
  Grid->VisibleColumns()->Columns(1)->SetCellDataIsLink(true);
  Pump();
  const TRect Frozen = Grid->CellRect(1, 0);
  const TRect Link = Grid->CellRect(2, Grid->TopDataOffset() + 1);
  const TRect Plain = Grid->CellRect(3, Grid->TopDataOffset() + 1);
  struct TCase {
    const char* Where;
    TPoint P;
    TCursor Expected;  // crDefault for anything else
  };
  const TCase Cases[] = {
      {"on the frozen column's edge in the title", TPoint(Frozen.Right, Frozen.Top + 2), crHSplit},
      {"that edge in a data row", TPoint(Frozen.Right, Link.Top + 2), crDefault},
      {"on the text of a link cell", TPoint(Link.Left + 4, (Link.Top + Link.Bottom) / 2), crHandPoint},
      {"past the end of that text", TPoint(Link.Right - 3, (Link.Top + Link.Bottom) / 2), crDefault},
      {"on the text of a plain cell", TPoint(Plain.Right - 4, (Plain.Top + Plain.Bottom) / 2), crDefault},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Where);
    const TCursor Got = At(C.P);
    if (C.Expected == crDefault) {
      EXPECT_NE(Got, crHSplit);
      EXPECT_NE(Got, crHandPoint);
    } else {
      EXPECT_EQ(Got, C.Expected);
    }
  }
}

}  // namespace
}  // namespace vx::test
