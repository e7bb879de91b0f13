// Presses and typed characters that reach the data grid's filter row,
// injected on the headless backend: a press on a filter cell starts its
// editing and goes on to the editor, a press in the data ends it, typed
// text goes to the editor, hidden filters are not entered, and the title's
// filter button opens the column's filter form.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/win/MessageQueue.h"

namespace vx::test {
namespace {

// The grid's cell-selection answer, which the engine asks before it moves.
struct TSelectCellAccess : TCustomDBGridVx {
  using TCustomDBGridVx::SelectCell;
};
bool CanSelect(TCustomDBGridVx* G, Integer ACol, Integer ARow) {
  bool (TCustomDBGridVx::*Fn)(Integer, Integer) = &TSelectCellAccess::SelectCell;
  return (G->*Fn)(ACol, ARow);
}

class GridMouseFilterRowTest : public DBGridFixture {
 protected:
  // Nothing here applies a filter: the data set needs no features.
  void SetUp() override {
    DBGridFixture::SetUp();
    Grid->STFilter()->SetVisible(true);
    Grid->SetFocus();
    Pump();
  }
  Integer FilterRow() { return Grid->TopDataOffset() - 1; }
  TPoint CellPoint(Integer Col, Integer Row, Integer Dx = -1) {
    const TRect R = Grid->CellRect(Col, Row);
    const Integer X = Dx < 0 ? (R.Left + R.Right) / 2 : R.Left + Dx;
    return Grid->ClientToScreen(TPoint(X, (R.Top + R.Bottom) / 2));
  }
  // The press hands the capture to the filter editor; the release is its.
  void Press(TBackendMouseButton Button, const TPoint& P) { Click(Button, P); }
  TInplaceFilterEditVx* Editor() { return Grid->InplaceFilterEdit(); }
};

TEST_F(GridMouseFilterRowTest, APressOnAFilterCellStartsEditingItsColumn) {
  const struct {
    const char* Name;
    TBackendMouseButton Button;
    Integer Col;
    bool Editing;
    Integer FilterCol;
  } Cases[] = {
      {"left on the second column", bmbLeft, 2, true, 1},
      {"right on the third column", bmbRight, 3, true, 2},
      {"on the indicator", bmbLeft, 0, false, -1},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Press(C.Button, CellPoint(C.Col, FilterRow()));
    EXPECT_EQ(Grid->FilterEditMode(), C.Editing);
    if (C.Editing) {
      EXPECT_EQ(Grid->FilterCol(), C.FilterCol);
      ASSERT_NE(Editor(), nullptr);
      EXPECT_TRUE(Editor()->Visible());
    }
    Grid->StopEditFilter();
    Pump();
  }
}

TEST_F(GridMouseFilterRowTest, AFilterCellOfAHiddenFilterIsNotEntered) {
  Grid->VisibleColumns()->Columns(1)->STFilter()->SetVisible(false);
  Press(bmbLeft, CellPoint(2, FilterRow()));
  EXPECT_FALSE(Grid->FilterEditMode());
  EXPECT_FALSE(CanSelect(Grid, 2, FilterRow()));
  EXPECT_TRUE(CanSelect(Grid, 3, FilterRow()));
  EXPECT_TRUE(CanSelect(Grid, 2, FilterRow() + 1)) << "its data cells stay selectable";
}

TEST_F(GridMouseFilterRowTest, APressInTheDataEndsFilterEditing) {
  Press(bmbLeft, CellPoint(2, FilterRow()));
  ASSERT_TRUE(Grid->FilterEditMode());
  Press(bmbLeft, CellPoint(2, FilterRow() + 3));
  EXPECT_FALSE(Grid->FilterEditMode());
  EXPECT_FALSE(Editor()->Visible());
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 3) << "the press went on to the data";
}

TEST_F(GridMouseFilterRowTest, TextTypedAtTheGridGoesToTheFilterEditor) {
  Press(bmbLeft, CellPoint(2, FilterRow()));
  ASSERT_TRUE(Grid->FilterEditMode());
  Editor()->SetText("");
  SendMessage(Grid->Handle(), WM_CHAR, WPARAM('N'), 0);
  Pump();
  EXPECT_EQ(Editor()->Text(), "N");
  EXPECT_EQ(DS->State(), dsBrowse) << "no cell editing began";
}

TEST_F(GridMouseFilterRowTest, TheTitlesFilterButtonOpensTheColumnsFilterForm) {
  Grid->STFilter()->SetLocation(stflInTitleFilterVx);
  Pump();
  const TRect Title = Grid->CellRect(2, 0);
  TRect Button;
  ASSERT_TRUE(TCustomDBGridVx::CheckTitleCellFilterButtonPos(TPoint(Title.Right - 3, (Title.Top + Title.Bottom) / 2),
                                                            Title, Grid->VisibleColumns()->Columns(1), Button));
  Press(bmbLeft, Grid->ClientToScreen(TPoint((Button.Left + Button.Right) / 2, (Button.Top + Button.Bottom) / 2)));
  EXPECT_TRUE(Grid->InTitleFilterListboxVisible());
  EXPECT_EQ(Grid->InTitleFilterListboxColumn(), Grid->VisibleColumns()->Columns(1));
  Grid->InTitleFilterListboxCloseUp(false);
  Pump();
  // The rest of the title is the title's own press.
  Press(bmbLeft, CellPoint(2, 0, 4));
  EXPECT_FALSE(Grid->InTitleFilterListboxVisible());
}

TEST_F(GridMouseFilterRowTest, WithMultiLevelTitlesTheFilterButtonIsPressedInTheColumnsOwnPart) {
  Grid->STFilter()->SetLocation(stflInTitleFilterVx);
  Grid->Columns()->SetState(csCustomized);
  for (Integer I = 0; I < Grid->Columns()->Count(); ++I)
    Grid->Columns()->Columns(I)->Title()->SetCaption("Top|" + IntToStr(I));
  Grid->TitleParams()->SetMultiTitle(true);
  Grid->LayoutChanged();
  Pump();
  ASSERT_TRUE(Grid->IsUseMultiTitle());
  const TRect Title = Grid->CellRect(2, 0);
  TColumnVx* Column = Grid->VisibleColumns()->Columns(1);
  // The button is drawn in the leaf, below the super-title; the middle of
  // the leaf lies outside a button centred in the whole cell.
  const Integer OwnTop = Title.Bottom - Grid->LeafFieldArr()[1].FLeaf->Height() + 1;
  TRect WholeCellButton;
  TCustomDBGridVx::CheckTitleCellFilterButtonPos(TPoint(), Title, Column, WholeCellButton);
  const TPoint Low((WholeCellButton.Left + WholeCellButton.Right) / 2, (OwnTop + Title.Bottom) / 2);
  ASSERT_FALSE(WholeCellButton.Contains(Low)) << "the cell must be taller than the button";
  Press(bmbLeft, Grid->ClientToScreen(Low));
  EXPECT_TRUE(Grid->InTitleFilterListboxVisible());
  EXPECT_EQ(Grid->InTitleFilterListboxColumn(), Column);
  Grid->InTitleFilterListboxCloseUp(false);
  Pump();
  // The super-title above the button opens nothing.
  Press(bmbLeft, Grid->ClientToScreen(TPoint(Low.X, Title.Top + 2)));
  EXPECT_FALSE(Grid->InTitleFilterListboxVisible());
}

}  // namespace
}  // namespace vx::test
