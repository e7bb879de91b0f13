// The data grid's themed and custom-style branches, under style services
// that answer "themes enabled" or "custom style": which cells are filled
// through the theme, the default fill of fixed cells, the element of a
// themed selection and the continuous bar of a selected row.

#include <gtest/gtest.h>

#include "dbgrid/tests/PaintTestSupport.h"

namespace vx::test {
namespace {

// Checks theme drawing at two levels: the decision methods are asked directly for combinations of
// settings, and the background painting is judged by the elements that the style services record.
// A TStyleServicesScope fixes the answers of the style services for as long as it lives, so each
// check runs inside one. SetUp adds a footer row and narrows the columns to 50 pixels, which the
// last test needs for room right of them. Tests that depend on focus pump messages after moving
// it.
class GridPaintThemes : public GridPaintFixture {
 protected:
  void SetUp() override {
    GridPaintFixture::SetUp();
    OpenTable(10);
    MakeGrid<TPaintRecordingGrid>(400, 240, [](TPaintRecordingGrid* G) { G->SetFooterRowCount(1); });
    for (Integer I = 0; I < Grid->Columns()->Count(); ++I) Grid->Columns()->Columns(I)->SetWidth(50);
    ProcessPendingMessages();
  }
};

struct TThemedFillCase {
  const char* Name;
  bool Themes;
  bool Custom;
  TCellAreaTypeVx Area;
  bool Expected;
};

TEST_F(GridPaintThemes, ThemedFixedCellsAreFilledThroughTheThemeOrTheCustomStyle) {
  Grid->TitleParams()->SetFillStyle(cfstThemedVx);
  Grid->IndicatorParams()->SetFillStyle(cfstThemedVx);
  Grid->FooterParams()->SetFillStyle(cfstThemedVx);
  const TCellAreaTypeVx Title{hctDataVx, vctTitleVx}, IndicatorTitle{hctIndicatorVx, vctTitleVx},
      Indicator{hctIndicatorVx, vctDataVx}, Footer{hctDataVx, vctFooterVx}, Data{hctDataVx, vctDataVx},
      Filter{hctDataVx, vctSubTitleVx};
  const TThemedFillCase Cases[] = {
      {"title, themes on", true, false, Title, true},
      {"title, custom style", true, true, Title, true},
      {"title, classic look", false, false, Title, false},
      {"indicator's title follows the titles", true, false, IndicatorTitle, true},
      {"indicator cell", true, false, Indicator, true},
      {"footer cell", true, false, Footer, true},
      {"data cell never", true, true, Data, false},
      {"filter cell never", true, true, Filter, false},
  };
  for (const TThemedFillCase& C : Cases) {
    TStyleServicesScope Scope(C.Themes, C.Custom);
    // Column, row and state are the same in every case, so the answer can turn only on the area
    // and the two style flags.
    EXPECT_EQ(Recorder->IsDrawCellByThemes(1, 1, 0, 0, TGridDrawState(), C.Area, false), C.Expected) << C.Name;
  }
  // A solid title fill is never themed.
  Grid->TitleParams()->SetFillStyle(cfstSolidVx);
  TStyleServicesScope Scope(true, true);
  EXPECT_FALSE(Recorder->IsDrawCellByThemes(1, 0, 0, 0, TGridDrawState(), Title, false));
}

TEST_F(GridPaintThemes, DefaultFillOfFixedCells) {
  struct TCase {
    bool Flat, Fixed3D, Themes;
    TGridCellFillStyleVx Expected;
  };
  // A flat grid does not take the themed fill even with themes on: the 3-D option gives it a
  // gradient, with or without themes, and its absence a solid fill. A grid that is not flat is
  // themed with themes on and solid in the case without them.
  const TCase Cases[] = {
      {true, true, true, cfstGradientVx},  {true, true, false, cfstGradientVx}, {true, false, true, cfstSolidVx},
      {false, false, true, cfstThemedVx}, {false, true, false, cfstSolidVx},
  };
  const TDBGridVxOptions Base = Grid->OptionsVx() - dghFixed3D;
  for (const TCase& C : Cases) {
    TStyleServicesScope Scope(C.Themes, false);
    Grid->SetFlat(C.Flat);
    Grid->SetOptionsVx(C.Fixed3D ? Base + dghFixed3D : Base);
    EXPECT_EQ(Recorder->GetDefaultFixedCellFillStyle(), C.Expected)
        << "flat " << C.Flat << ", 3-D " << C.Fixed3D << ", themes " << C.Themes;
  }
  TStyleServicesScope Scope(true, false);
  Grid->SetFlat(false);
  // Both sides are booleans: the two methods must agree, whichever answer they give.
  EXPECT_TRUE(Recorder->DrawTitleByThemes() == (Grid->TitleParams()->GetActualFillStyle() == cfstThemedVx));
}

TEST_F(GridPaintThemes, SelectionElementBySelectionStyleStateAndFocus) {
  TStyleServicesScope Scope(true, false);
  Grid->SetFocus();
  ProcessPendingMessages();
  ASSERT_TRUE(Grid->Focused());
  TCustomStyleServices* S = StyleServices();
  // A marker put in before each call. Where a case expects it back, the method must have left its
  // output parameter alone.
  const TThemedElementDetails Untouched{teButton, 77, 77};
  struct TCase {
    const char* Name;
    TGridSelectionDrawStyleVx Style;
    TGridDrawState State;
    bool Focus;
    TThemedElementDetails Expected;
  };
  // In the list view style a selected cell of a focused grid gets the full selected element.
  // Without the focus, or for a cell that is only current, it is the not-focused one. The grid
  // theme gives its element even for an empty state.
  const TCase Cases[] = {
      {"list view, selected and focused", gsdsListViewThemedVx, {gdSelected}, true,
       S->GetElementDetails(tlListItemSelected)},
      {"list view, grid without focus", gsdsListViewThemedVx, {gdSelected}, false,
       S->GetElementDetails(tlListItemSelectedNotFocus)},
      {"list view, only current", gsdsListViewThemedVx, {gdCurrent}, true,
       S->GetElementDetails(tlListItemSelectedNotFocus)},
      {"list view, plain cell", gsdsListViewThemedVx, {}, true, Untouched},
      {"grid theme", gsdsGridThemedVx, {}, true, S->GetElementDetails(tgCellSelected)},
      {"classic keeps the details", gsdsClassicVx, {gdSelected}, true, Untouched},
  };
  for (const TCase& C : Cases) {
    // The focus is not an argument of the method, so it is really moved for each case and the
    // messages are pumped before it is asserted.
    if (C.Focus)
      Grid->SetFocus();
    else
      vx::SetFocus(Form->Handle());
    ProcessPendingMessages();
    ASSERT_EQ(Grid->Focused(), C.Focus) << C.Name;
    TThemedElementDetails D = Untouched;
    Recorder->GetSelectionThemedElement(C.Style, C.State, D);
    EXPECT_EQ(D, C.Expected) << C.Name;
  }
}

TEST_F(GridPaintThemes, SelectedRowIsOneBarOfWidenedClippedElements) {
  TStyleServicesScope Scope(true, false);
  Grid->SelectionDrawParams()->SetSelectionStyle(gsdsGridThemedVx);
  const Integer Row = Grid->TopDataOffset();
  const TGridDrawState State{gdSelected, gdFocused};
  struct TCase {
    const char* Name;
    Integer Col;
    TDBGridHorzEmptySpaceStyleVx Space;
    Integer LeftWiden, RightWiden;
  };
  const Integer First = Grid->IndicatorOffset(), Last = Grid->ColCount() - 1;
  // Each cell draws its own piece of the bar, and the clip hides the ends that reach past the
  // cell, so the pieces join. For a middle cell from 100 to 150 the element runs from 90 to 160,
  // clipped to 100 to 151. The first cell's element starts at 100 instead, so the bar's left end
  // shows.
  const TCase Cases[] = {
      {"middle cell, both sides", First + 1, deshNonVx, 10, 10},
      {"first cell keeps its left end", First, deshNonVx, 0, 10},
      {"last cell keeps its right end", Last, deshNonVx, 10, 0},
      {"last cell runs on into the grid-wide strip", Last, deshExtendGridWideSpaceVx, 10, 10},
  };
  for (const TCase& C : Cases) {
    Grid->GridLineParams()->SetHorzEmptySpaceStyle(C.Space);
    const TRect R = Grid->CellRect(C.Col, Row);
    Scope.Services()->ClearDrawnElements();
    Snapshot();
    // Snapshot paints the grid and records elements of its own. Clearing again after it leaves
    // only the direct call below to be counted.
    Scope.Services()->ClearDrawnElements();
    Recorder->DrawCellDataBackground(C.Col, Row, C.Col - First, 0, nullptr, R, State, true);
    ASSERT_EQ(Scope.Services()->DrawnElements().size(), 1u) << C.Name;
    const auto& E = Scope.Services()->DrawnElements()[0];
    EXPECT_EQ(E.Details, StyleServices()->GetElementDetails(tgCellSelected)) << C.Name;
    EXPECT_EQ(E.Rect.Left, R.Left - C.LeftWiden) << C.Name;
    EXPECT_EQ(E.Rect.Right, R.Right + C.RightWiden) << C.Name;
    ASSERT_TRUE(E.Clipped) << C.Name;
    EXPECT_EQ(E.Clip.Left, R.Left) << C.Name;
    // Where it runs on to the right, the cell's own right line is covered.
    EXPECT_EQ(E.Clip.Right, R.Right + (C.RightWiden ? 1 : 0)) << C.Name;
  }
  // Without row selection the element fills the cell alone.
  Scope.Services()->ClearDrawnElements();
  const TRect R = Grid->CellRect(First + 1, Row);
  // The last argument, row selection, is now false. The space style is still the extending one
  // from the last case, yet the element must not be widened.
  Recorder->DrawCellDataBackground(First + 1, Row, 1, 0, nullptr, R, State, false);
  ASSERT_EQ(Scope.Services()->DrawnElements().size(), 1u);
  EXPECT_EQ(Scope.Services()->DrawnElements()[0].Rect, R);
  EXPECT_FALSE(Scope.Services()->DrawnElements()[0].Clipped);
}

TEST_F(GridPaintThemes, ThemedSelectionBarRunsOnThroughTheStripRightOfTheRow) {
  TStyleServicesScope Scope(true, false);
  Grid->SelectionDrawParams()->SetSelectionStyle(gsdsGridThemedVx);
  Grid->SetOptions(Grid->Options() + dgRowSelect);
  Grid->GridLineParams()->SetHorzEmptySpaceStyle(deshExtendGridWideSpaceVx);
  Grid->SetFocus();
  ProcessPendingMessages();
  Scope.Services()->ClearDrawnElements();
  Snapshot();
  const TRect Last = CellBox(Grid->ColCount() - 1, Grid->Row());
  ASSERT_LT(Last.Right, Grid->ClientWidth()) << "there is room right of the columns";
  bool Found = false;
  // The snapshot records elements for other cells too, so the strip's is picked by its clip, which
  // starts where the last cell's box ends and at the current row's top.
  for (const auto& E : Scope.Services()->DrawnElements())
    if (E.Clipped && E.Clip.Left == Last.Right && E.Clip.Top == Last.Top) {
      Found = true;
      EXPECT_EQ(E.Rect.Left, Last.Right - 10) << "it joins the last cell's bar";
      EXPECT_EQ(E.Details, StyleServices()->GetElementDetails(tgCellSelected));
    }
  // The checks in the loop run only on a match, so without this line a missing strip would go
  // unnoticed.
  EXPECT_TRUE(Found);
}

}  // namespace
}  // namespace vx::test
