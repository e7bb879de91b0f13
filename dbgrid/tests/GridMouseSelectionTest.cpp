// Selections made with the mouse on the data grid, injected on the headless
// backend over the hundred-record data set: rows dragged over the
// indicator or in row-select mode, rectangles dragged over data cells,
// Shift and Ctrl presses, the column-selection strip of the titles, the
// row detail sign and presses on in-cell buttons.

#include <gtest/gtest.h>

#include <vector>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/vcl/Controls.h"
#include "platform/win/Input.h"

namespace vx::test {
namespace {

// The titles show the column-selection cursor, as the cursor rules give
// it over a title's selection strip.
class TSelectGrid : public TDBGridTestGrid {
 public:
  using TDBGridTestGrid::TDBGridTestGrid;
  TCursor GetCursorAtPos(const TPoint& P) override {
    if (StripCursor && MouseCoord(P.X, P.Y).Y == 0 && MouseCoord(P.X, P.Y).X > 0) return TCursor(hcrDownCurVx);
    return TDBGridTestGrid::GetCursorAtPos(P);
  }
  bool StripCursor = false;
};

class GridMouseSelectionTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    G = ReplaceGrid<TSelectGrid>();
    G->SetOptions(G->Options() + dgMultiSelect);
    G->SetOptionsVx(G->OptionsVx() + dghClearSelection);
    Pump();
  }
  // The screen point in a cell: its middle, Dx from its left edge, or -Dx
  // from its right edge.
  static constexpr Integer Middle = -100000;
  TPoint CellPoint(Integer Col, Integer Row, Integer Dx = Middle) {
    const TRect R = G->CellRect(Col, Row);
    const Integer X = Dx == Middle ? (R.Left + R.Right) / 2 : (Dx >= 0 ? R.Left + Dx : R.Right + Dx);
    return G->ClientToScreen(TPoint(X, (R.Top + R.Bottom) / 2));
  }
  // Presses at From, moves through Path and releases at the last point.
  void Drag(const TPoint& From, const std::vector<TPoint>& Path) {
    // Far from the last press in time: never a double click.
    Headless->AdvanceClock(2000);
    Headless->MouseMove(From);
    Headless->MouseDown(bmbLeft, From);
    Pump();
    for (const TPoint& P : Path) {
      Headless->MouseMove(P);
      Pump();
    }
    Headless->MouseUp(bmbLeft, Path.empty() ? From : Path.back());
    Pump();
  }
  void Click(const TPoint& P, Word HeldKey = 0) {
    Headless->AdvanceClock(2000);
    if (HeldKey) Headless->KeyDown(HeldKey);
    Headless->MouseMove(P);
    Headless->MouseDown(bmbLeft, P);
    Headless->MouseUp(bmbLeft, P);
    Pump();
    if (HeldKey) Headless->KeyUp(HeldKey);
    Pump();
    // Two clicks on one spot would make a double click.
    Headless->MouseMove(TPoint(1, 1));
    Pump();
  }
  // The IDs of the selected records, in order.
  std::vector<Integer> SelectedIds() {
    std::vector<Integer> Ids;
    for (Integer Id = 1; Id <= RecordTotal; ++Id)
      if (G->Selection()->Rows()->IndexOf(BookmarkOf(Id)) >= 0) Ids.push_back(Id);
    return Ids;
  }
  Integer IdOf(const TBookmark& B) {
    const TBookmark Saved = DS->Bookmark();
    DS->GotoBookmark(B);
    const Integer Id = DS->FieldByName("ID")->AsInteger();
    DS->GotoBookmark(Saved);
    return Id;
  }

  TSelectGrid* G = nullptr;
};

// One title row: grid row R shows record R while the top row is the first.
TEST_F(GridMouseSelectionTest, DraggingOverTheIndicatorSelectsTheRowsPassed) {
  const struct {
    const char* Name;
    std::vector<Integer> Rows;
    std::vector<Integer> Selected;
  } Cases[] = {
      {"down", {3, 4, 5}, {2, 3, 4, 5}},
      {"down and back", {4, 5, 3}, {2, 3}},
      {"up", {1}, {1, 2}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    std::vector<TPoint> Path;
    for (Integer R : C.Rows) Path.push_back(CellPoint(0, R));
    Drag(CellPoint(0, 2), Path);
    EXPECT_EQ(G->Selection()->SelectionType(), gstRecordBookmarks);
    EXPECT_EQ(SelectedIds(), C.Selected);
    EXPECT_EQ(G->DBGridVxState(), TDBGridVxState::dgsNormal);
    EXPECT_FALSE(G->MouseTracking());
    EXPECT_EQ(GetCapture(), HWND(0));
    G->ClearSelection();
    Headless->MouseMove(TPoint(1, 1));
    Pump();
  }
}

TEST_F(GridMouseSelectionTest, DraggingOverDataCellsMakesARectangleUnlessRowsAreSelected) {
  for (bool RowSelect : {false, true}) {
    SCOPED_TRACE(RowSelect ? "row select" : "cells");
    G->SetOptions(RowSelect ? G->Options() + dgRowSelect : G->Options() - dgRowSelect);
    Pump();
    Drag(CellPoint(2, 2), {CellPoint(2, 3), CellPoint(3, 4)});
    if (RowSelect) {
      EXPECT_EQ(G->Selection()->SelectionType(), gstRecordBookmarks) << "no rectangle in row-select mode";
      EXPECT_EQ(SelectedIds(), (std::vector<Integer>{2, 3, 4}));
    } else {
      ASSERT_EQ(G->Selection()->SelectionType(), gstRectangle);
      TDBGridVxSelectionRect* R = G->Selection()->Rect();
      EXPECT_EQ(R->LeftCol(), 1);
      EXPECT_EQ(R->RightCol(), 2);
      EXPECT_EQ(IdOf(R->TopRow()), 2);
      EXPECT_EQ(IdOf(R->BottomRow()), 4);
    }
    EXPECT_EQ(G->DBGridVxState(), TDBGridVxState::dgsNormal);
    G->ClearSelection();
    Headless->MouseMove(TPoint(1, 1));
    Pump();
  }
}

TEST_F(GridMouseSelectionTest, ShiftAndCtrlPressesOnTheIndicator) {
  Click(CellPoint(0, 2));
  EXPECT_EQ(SelectedIds(), std::vector<Integer>{2}) << "a plain press selects only its row";
  Click(CellPoint(0, 5), VK_SHIFT);
  EXPECT_EQ(SelectedIds(), (std::vector<Integer>{2, 3, 4, 5})) << "Shift selects the rows between";
  Click(CellPoint(0, 3), VK_CONTROL);
  EXPECT_EQ(SelectedIds(), (std::vector<Integer>{2, 4, 5})) << "Ctrl toggles one row";
  Click(CellPoint(0, 7));
  EXPECT_EQ(SelectedIds(), std::vector<Integer>{7}) << "a plain press starts afresh";
}

TEST_F(GridMouseSelectionTest, ShiftPressOnADataCellExtendsTheRectangleFromTheCurrentCell) {
  Click(CellPoint(2, 2));
  Click(CellPoint(3, 5), VK_SHIFT);
  ASSERT_EQ(G->Selection()->SelectionType(), gstRectangle);
  TDBGridVxSelectionRect* R = G->Selection()->Rect();
  EXPECT_EQ(R->LeftCol(), 1);
  EXPECT_EQ(R->RightCol(), 2);
  EXPECT_EQ(IdOf(R->TopRow()), 2);
  EXPECT_EQ(IdOf(R->BottomRow()), 5);
}

TEST_F(GridMouseSelectionTest, TheTitleStripSelectsColumnsUnderItsCursor) {
  ASSERT_NE(hcrDownCurVx, 0);
  G->StripCursor = true;
  Drag(CellPoint(1, 0), {CellPoint(2, 3), CellPoint(3, 3)});
  ASSERT_EQ(G->Selection()->SelectionType(), gstColumns);
  TDBGridVxSelectionCols* Cols = G->Selection()->Columns();
  ASSERT_EQ(Cols->Count(), 3) << "dragging over the data extends to the column under the mouse";
  EXPECT_EQ(Cols->Items(0), G->VisibleColumns()->Columns(0));
  EXPECT_EQ(Cols->Items(2), G->VisibleColumns()->Columns(2));
  EXPECT_EQ(G->DBGridVxState(), TDBGridVxState::dgsNormal);
  // Without the cursor the title press is a title press.
  G->StripCursor = false;
  G->ClearSelection();
  Click(CellPoint(2, 0));
  EXPECT_EQ(G->Selection()->SelectionType(), gstNon);
}

TEST_F(GridMouseSelectionTest, APressOnTheDetailSignTogglesThePanelOfItsRow) {
  G->RowDetailPanel()->SetActive(true);
  Pump();
  const struct {
    const char* Name;
    Integer Row, Dx;
    bool Visible;
  } Cases[] = {
      {"sign opens", 3, 5, true},
      {"beside the sign", 3, 30, true},
      {"sign again closes", 3, 5, false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Click(CellPoint(1, C.Row, C.Dx));
    EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), C.Row) << "the press makes its row current";
    EXPECT_EQ(G->RowDetailPanel()->Visible(), C.Visible);
  }
}

TEST_F(GridMouseSelectionTest, APressOnACellButtonGoesToTheButton) {
  TColumnVx* Column = G->VisibleColumns()->Columns(1);
  TCellButtonVx* Button = Column->CellButtons()->Add();
  Button->SetWidth(12);
  Integer Downs = 0;
  Button->SetOnDown([&](TObject*, bool, bool&, bool& Handled) {
    ++Downs;
    Handled = true;
  });
  // The layout gives the new button its height.
  G->LayoutChanged();
  Pump();
  Click(CellPoint(2, 3, -4));
  EXPECT_EQ(Downs, 1);
  EXPECT_FALSE(G->InplaceEditorVisible());
  Click(CellPoint(2, 4, 4));
  EXPECT_EQ(Downs, 1) << "the text part of the cell is not the button";
}

// The editor's own button takes a press that fell on the cell's picture of
// it: the editor opens and the press is sent on to the window under it.
TEST_F(GridMouseSelectionTest, APressOnACellsEditButtonOpensTheEditorAndReachesItsButton) {
  G->SetOptions(G->Options() - dgMultiSelect + dgEditing);
  TColumnVx* Column = G->VisibleColumns()->Columns(1);
  ASSERT_NE(Column->EditButton(), nullptr);
  Column->EditButton()->SetAxisBarButtonStyle(cbsEllipsis);
  Column->SetAlwaysShowEditButton(true);
  Integer Clicks = 0;
  Column->EditButton()->SetOnClick([&](TObject*, bool& Handled) {
    ++Clicks;
    Handled = true;
  });
  G->LayoutChanged();
  Pump();
  const TPoint P = CellPoint(2, 4, -3);
  Headless->AdvanceClock(2000);
  Headless->MouseMove(P);
  Headless->MouseDown(bmbLeft, P);
  Pump();
  EXPECT_TRUE(G->InplaceEditorVisible());
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 4);
  Headless->MouseUp(bmbLeft, P);
  Pump();
  EXPECT_EQ(Clicks, 1);
}

TEST_F(GridMouseSelectionTest, WithAutoDragACtrlClickOnASelectedRowTogglesItInRowSelectMode) {
  G->SetOptions(G->Options() + dgRowSelect);
  G->SetDragMode(dmAutomatic);
  Click(CellPoint(0, 2));
  Click(CellPoint(0, 4), VK_SHIFT);
  ASSERT_EQ(SelectedIds(), (std::vector<Integer>{2, 3, 4}));
  Click(CellPoint(2, 3), VK_CONTROL);
  EXPECT_EQ(SelectedIds(), (std::vector<Integer>{2, 4})) << "the press waited for a drag; the release toggled";
  Click(CellPoint(2, 4));
  EXPECT_EQ(G->Selection()->SelectionType(), gstNon) << "a plain click inside the selection clears it";
}

}  // namespace
}  // namespace vx::test
