// The row detail panel's sign and place: the plus and minus drawn in the
// first column's strip (nothing while the panel is off), the strip a press
// hits, a row made inert by OnCheckRowHaveDetailPanel, the panel filling
// the room down to the footer, and the panel kept while its row is only
// partly in view.

#include <gtest/gtest.h>

#include "dbgrid/tests/PaintTestSupport.h"

namespace vx::test {
namespace {

class TSignGrid : public TPaintRecordingGrid {
 public:
  using TPaintRecordingGrid::TPaintRecordingGrid;
  using TCustomDBGridVx::CheckDataCellMouseDownInRowDetailSign;
  using TCustomDBGridVx::CheckMouseDownInRowDetailSign;
};

class RowDetailTest : public GridPaintFixture {
 protected:
  void SetUp() override {
    GridPaintFixture::SetUp();
    OpenTable(30);
    G = MakeGrid<TSignGrid>(500, 300);
    G->Columns()->Columns(0)->SetWidth(80);
    ProcessPendingMessages();
  }
  TRowDetailPanelVx* Panel() { return G->RowDetailPanel(); }
  TColumnVx* First() { return G->Columns()->Columns(0); }
  // Pixels of glyph ink in a column of the strip, over the row's height.
  Integer InkInStripColumn(Integer Row, Integer Dx) {
    const TRect Cell = G->CellRect(1, Row);
    const TColor Back = At(Cell.Left + 1, Cell.Top + 1);
    Integer N = 0;
    for (Integer Y = Cell.Top; Y < Cell.Bottom - 1; ++Y)
      if (At(Cell.Left + Dx, Y) != Back) ++N;
    return N;
  }
  bool SignHit(Integer X) {
    const TRect Cell = G->CellRect(1, G->TopDataOffset());
    return G->CheckDataCellMouseDownInRowDetailSign(First(), mbLeft, {}, X, 3, Cell);
  }
  TSignGrid* G = nullptr;
};

TEST_F(RowDetailTest, TheSignShowsPlusOnOtherRowsAndMinusOnTheOpenRow) {
  Panel()->SetActive(true);
  Panel()->SetHeight(40);
  Panel()->SetVisible(true);
  ProcessPendingMessages();
  Snapshot();
  const Integer W = 18;
  const Integer Current = G->Row();
  const Integer Other = Current + 1;
  // The glyph's vertical stroke: a plus has it in the strip's middle column,
  // a minus only its bar; the middle row of the cell has ink in both.
  const Integer PlusStroke = InkInStripColumn(Other, W / 2);
  const Integer MinusStroke = InkInStripColumn(Current, W / 2);
  EXPECT_GT(PlusStroke, MinusStroke);
  EXPECT_GT(MinusStroke, 0);
}

TEST_F(RowDetailTest, WithThePanelOffNoSignIsDrawnAndNoPressHitsIt) {
  Panel()->SetActive(false);
  ProcessPendingMessages();
  EXPECT_EQ(G->DrawDetailPanelSign(1, G->TopDataOffset(), TGridDrawState(), G->CellRect(1, G->TopDataOffset())), 0);
  for (Integer X : {0, 5, 17}) EXPECT_FALSE(SignHit(X)) << X;
}

TEST_F(RowDetailTest, APressHitsTheStripFromItsFirstToItsLastPixel) {
  Panel()->SetActive(true);
  ProcessPendingMessages();
  EXPECT_EQ(G->DetailPanelSignWidth(), 18);
  const struct {
    Integer X;
    bool Hit;
  } Cases[] = {{-1, false}, {0, true}, {17, true}, {18, false}};
  for (const auto& C : Cases) EXPECT_EQ(SignHit(C.X), C.Hit) << C.X;
  // Only the first visible column holds the sign.
  const TRect Cell = G->CellRect(2, G->TopDataOffset());
  EXPECT_FALSE(G->CheckDataCellMouseDownInRowDetailSign(G->Columns()->Columns(1), mbLeft, {}, 3, 3, Cell));
}

TEST_F(RowDetailTest, ARowAnsweredWithoutPanelHasAnInertSign) {
  Panel()->SetActive(true);
  bool Have = false;
  G->SetOnCheckRowHaveDetailPanel([&](TCustomDBGridVx*, bool& RowHave) { RowHave = Have; });
  ProcessPendingMessages();
  EXPECT_FALSE(SignHit(5));
  Have = true;
  EXPECT_TRUE(SignHit(5));
  // The whole press: no hit over the titles or the indicator.
  const TRect Title = G->CellRect(1, 0);
  EXPECT_FALSE(G->CheckMouseDownInRowDetailSign(mbLeft, {}, Title.Left + 5, Title.Top + 3));
  const TRect Data = G->CellRect(1, G->TopDataOffset());
  EXPECT_TRUE(G->CheckMouseDownInRowDetailSign(mbLeft, {}, Data.Left + 5, Data.Top + 3));
  const TRect Ind = G->CellRect(0, G->TopDataOffset());
  EXPECT_FALSE(G->CheckMouseDownInRowDetailSign(mbLeft, {}, Ind.Left + 2, Ind.Top + 3));
}

TEST_F(RowDetailTest, APanelTallerThanTheRoomDownToTheFooterFillsExactlyThatRoom) {
  G->SetFooterRowCount(2);
  G->SetOptions(G->Options());
  ProcessPendingMessages();
  ASSERT_GT(G->ContraRowCount(), 0);
  Panel()->SetActive(true);
  Panel()->SetHeight(5000);
  Panel()->SetVisible(true);
  ProcessPendingMessages();
  TRowDetailPanelControlVx* W = G->RowDetailPanelControl();
  ASSERT_TRUE(W->Visible());
  const Integer FooterTop = G->VertAxis()->ContraStart();
  ASSERT_LT(FooterTop, G->ClientHeight());
  EXPECT_EQ(W->Top() + W->Height(), FooterTop);
}

TEST_F(RowDetailTest, ThePanelStaysWhileItsRowIsOnlyPartlyInView) {
  Table->MoveBy(3);
  ProcessPendingMessages();
  Panel()->SetActive(true);
  // At least 100 high: the shrunk grid cannot hold the row with its panel.
  Panel()->SetMinHeight(100);
  Panel()->SetHeight(120);
  Panel()->SetVisible(true);
  ProcessPendingMessages();
  TRowDetailPanelControlVx* W = G->RowDetailPanelControl();
  ASSERT_TRUE(W->Visible());
  // The grid shrinks until the current row (data and panel) is cut.
  const TRect Cell = G->CellRect(1, G->Row());
  G->SetBounds(G->Left(), G->Top(), G->Width(), Cell.Top + G->DefaultRowHeight() + 30);
  ProcessPendingMessages();
  ASSERT_LT(G->GetLastFullVisibleRow(), G->Row()) << "the row must be cut for the test";
  ASSERT_GE(G->GetLastVisibleRow(), G->Row());
  EXPECT_TRUE(W->Visible());
}

}  // namespace
}  // namespace vx::test
