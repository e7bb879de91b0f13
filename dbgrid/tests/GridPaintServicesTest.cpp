// Small painting services of the data grid that its painters call back:
// the translucency of edit buttons in data cells, the focus rectangle with
// a clip, the focus-row test, the detail panel's part of the current row
// and the cell-parameter event.

#include <gtest/gtest.h>

#include "dbgrid/tests/PaintTestSupport.h"

namespace vx::test {
namespace {

// Calls the services directly on a grid over ten records and compares what they return, draw or
// pass on with the expected result. The grid is built once in SetUp, and the tests then change
// options, focus or handlers on it. Pending messages are processed after focus or panel changes,
// before the grid is asked again. Pass-through stays as the grid has it except in the detail panel
// test, which needs only the recorded cell rectangles.
class GridPaintServices : public GridPaintFixture {
 protected:
  void SetUp() override {
    GridPaintFixture::SetUp();
    OpenTable(10);
    MakeGrid<TPaintRecordingGrid>();
  }
};

TEST_F(GridPaintServices, EditButtonTranslucencyByFocusRowHighlightAndHotTracking) {
  // Obtained from the grid rather than created here, which is why the state is put back at the
  // end.
  TAxisColCellParamsVx* P = Grid->GetColCellParamsVx();
  const Integer Current = Grid->Row(), Other = Grid->Row() + 2;
  struct TCase {
    const char* Name;
    TGridDrawState State;
    bool RowHighlight;
    Integer Row;
    Integer Expected;
  };
  // Row highlight and the current row count only together: the current row gives 0 with the option
  // and 80 without it, and another row gives 80 even with it.
  const TCase Cases[] = {
      {"focused cell is opaque", {gdFocused}, false, Other, 0},
      {"current row with row highlight is opaque", {}, true, Current, 0},
      {"current row without row highlight", {}, false, Current, 80},
      {"other row with row highlight", {}, true, Other, 80},
      {"hot-tracked cell", {gdHotTrack}, false, Other, 30},
  };
  for (const TCase& C : Cases) {
    P->SetState(C.State);
    Grid->SetOptionsVx(C.RowHighlight ? Grid->OptionsVx() + dghRowHighlight : Grid->OptionsVx() - dghRowHighlight);
    EXPECT_EQ(Grid->GetDataEditButtonTransparency(1, C.Row, nullptr, P, nullptr), C.Expected) << C.Name;
  }
  P->SetState(TGridDrawState());
}

TEST_F(GridPaintServices, FocusRectangleStaysInsideItsClipAndTheClipEnds) {
  auto Bmp = std::make_unique<TBitmap>();
  Bmp->SetWidth(40);
  Bmp->SetHeight(20);
  TCanvas* C = Bmp->Canvas();
  C->Brush()->SetColor(clWhite);
  C->FillRect(TRect(0, 0, 40, 20));
  const TRect Clip(0, 0, 20, 20);
  // The rectangle runs from x 2 to 38 and the clip ends at 20, so its top edge crosses the clip's
  // border.
  Recorder->DrawFocusRect(C, TRect(2, 2, 38, 18), &Clip);
  const auto Px = [&](Integer X, Integer Y) { return static_cast<TColor>(GetPixel(C->Handle(), X, Y)); };
  bool Inside = false, Outside = false;
  // Walks along the top edge: x 2 to 19 lies inside the clip, 20 to 37 outside. One changed pixel
  // is enough, since a focus rectangle is dotted.
  for (Integer X = 2; X < 38; ++X) {
    if (Px(X, 2) != clWhite) (X < 20 ? Inside : Outside) = true;
  }
  EXPECT_TRUE(Inside);
  EXPECT_FALSE(Outside) << "nothing beyond the clip";
  C->Brush()->SetColor(clRed);
  C->FillRect(TRect(0, 0, 40, 20));
  // x 30 lies beyond the clip, so it would have stayed white had the clip still been in force
  // during the red fill.
  EXPECT_EQ(Px(30, 10), ColorToRGB(clRed)) << "the former clip is back";
}

TEST_F(GridPaintServices, FocusRowNeedsRowSelectDefaultDrawingAndFocus) {
  Grid->SetOptions(Grid->Options() + dgRowSelect);
  // Moves the focus to the form first, so that with row select already on, only the missing focus
  // can explain the refusal.
  vx::SetFocus(Form->Handle());
  ProcessPendingMessages();
  EXPECT_FALSE(Recorder->CanDrawFocusRowRect());
  Grid->SetFocus();
  ProcessPendingMessages();
  EXPECT_TRUE(Recorder->CanDrawFocusRowRect());
  // Now the grid keeps the focus and only the option is missing.
  Grid->SetOptions(Grid->Options() - dgRowSelect);
  EXPECT_FALSE(Recorder->CanDrawFocusRowRect());
  Grid->Style()->SetIsDrawFocusRect(false);
  EXPECT_FALSE(Recorder->DefaultDrawFocusFrame());
  Grid->Style()->SetIsDrawFocusRect(true);
  EXPECT_TRUE(Recorder->DefaultDrawFocusFrame());
}

TEST_F(GridPaintServices, CellParameterEventGetsTheColumnOrNil) {
  std::vector<TColumnVx*> Seen;
  Grid->SetOnGetCellParams([&](TObject* Sender, TColumnVx* Column, TFont*, TColor& Background, TGridDrawState) {
    EXPECT_EQ(Sender, Grid);
    Seen.push_back(Column);
    Background = clFuchsia;
  });
  TColor B = clWhite;
  Grid->GetCellParams(Grid->Columns()->Columns(1), Grid->Canvas()->Font(), B, TGridDrawState());
  Grid->GetCellParams(nullptr, Grid->Canvas()->Font(), B, TGridDrawState());
  ASSERT_EQ(Seen.size(), 2u);
  EXPECT_EQ(Seen[0], Grid->Columns()->Columns(1));
  EXPECT_EQ(Seen[1], nullptr);
  EXPECT_EQ(B, clFuchsia);
  // Also drops the lambda's reference to Seen, a local of this test.
  Grid->SetOnGetCellParams(nullptr);
  B = clWhite;
  Grid->GetCellParams(nullptr, Grid->Canvas()->Font(), B, TGridDrawState());
  EXPECT_EQ(B, clWhite) << "no handler, nothing changes";
}


TEST_F(GridPaintServices, AnOpenDetailPanelLeavesTheCellsOfItsRowTheirDataHeight) {
  Recorder->PassThrough = false;
  Grid->RowDetailPanel()->SetActive(true);
  Grid->RowDetailPanel()->SetVisible(true);
  ProcessPendingMessages();
  ASSERT_TRUE(Grid->RowDetailPanel()->Visible());
  const Integer RowH = Grid->RowHeights(Grid->Row());
  Snapshot();
  const TPaintedCell* Cell = Recorder->Painted(2, Grid->Row());
  ASSERT_NE(Cell, nullptr);
  // Expects a data row number, so the rows above the data are subtracted: with a TopDataOffset of
  // 2, raw row 2 becomes 0.
  const Integer DataH = Recorder->CalcRowDataRowHeight(Grid->Row() - Grid->TopDataOffset());
  ASSERT_GT(RowH, DataH) << "the row makes room for the panel";
  EXPECT_EQ(Cell->Rect.Height(), DataH);
  // The other rows keep their whole height.
  const TPaintedCell* Other = Recorder->Painted(2, Grid->Row() + 1);
  ASSERT_NE(Other, nullptr);
  // One pixel less than the row height, because the row's bottom line takes the last pixel row.
  EXPECT_EQ(Other->Rect.Height(), Grid->RowHeights(Grid->Row() + 1) - 1);
}

}  // namespace
}  // namespace vx::test
