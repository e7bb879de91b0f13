// Clicks on a grid whose columns include a hidden one (grouping hides the
// grouped column): every column keeps its raw column, so a click on a
// title or cell after the hidden column must reach the column drawn there.

#include <gtest/gtest.h>

#include "dbgrid/tests/PaintTestSupport.h"

namespace vx::test {
namespace {

class GridMouseHiddenColumnTest : public GridPaintFixture {
 protected:
  void SetUp() override {
    GridPaintFixture::SetUp();
    OpenTable(6);
    G = MakeGrid<TPaintRecordingGrid>(500, 240);
    G->Columns()->SetState(csCustomized);
    G->Columns()->Clear();
    for (const char* F : {"id", "city", "cat"}) G->Columns()->Add()->SetFieldName(F);
    G->Columns()->Columns(1)->SetVisible(false);
    G->SetOnTitleBtnClick([this](TObject*, Integer ACol, TColumnVx* C) { TitleBtnClicks.push_back({ACol, C}); });
    G->SetOnCheckButton([this](TObject*, Integer ACol, TColumnVx* C, bool&) { Checked.push_back({ACol, C}); });
    G->SetOnTitleClick([this](TColumnVx* C) { TitleClicks.push_back(C); });
    G->SetOnCellClick([this](TColumnVx* C) { CellClicks.push_back(C); });
    // A title press tracks its button instead of starting a column move.
    G->SetOptionsVx(G->OptionsVx() - dghColumnMove);
    ProcessPendingMessages();
  }
  TColumnVx* Third() { return G->Columns()->Columns(2); }
  // Dx pixels into the third column's cell: presses on one spot in a row
  // would make a double click.
  void Click(Integer Row, Integer Dx = 20) {
    const TRect R = G->CellRect(G->DataToRawColumn(Third()->Index()), Row);
    const TPoint P = G->ClientToScreen(TPoint(R.Left + Dx, (R.Top + R.Bottom) / 2));
    HeadlessBackend()->MouseDown(bmbLeft, P);
    ProcessPendingMessages();
    HeadlessBackend()->MouseUp(bmbLeft, P);
    ProcessPendingMessages();
  }

  TPaintRecordingGrid* G = nullptr;
  std::vector<std::pair<Integer, TColumnVx*>> TitleBtnClicks, Checked;
  std::vector<TColumnVx*> TitleClicks, CellClicks;
};

TEST_F(GridMouseHiddenColumnTest, ATitleClickAfterAHiddenColumnReachesItsOwnColumn) {
  ASSERT_EQ(G->VisibleColumns()->Count(), 2);
  for (const bool Button : {false, true}) {
    SCOPED_TRACE(Button ? "title button" : "plain title");
    TitleBtnClicks.clear();
    Checked.clear();
    TitleClicks.clear();
    for (Integer I = 0; I < G->Columns()->Count(); ++I) G->Columns()->Columns(I)->Title()->SetTitleButton(Button);
    Click(0, Button ? 30 : 20);
    if (Button) {
      ASSERT_EQ(TitleBtnClicks.size(), 1u);
      EXPECT_EQ(TitleBtnClicks[0].first, 2);
      EXPECT_EQ(TitleBtnClicks[0].second, Third());
      ASSERT_FALSE(Checked.empty());
      EXPECT_EQ(Checked[0].first, 2);
      EXPECT_EQ(Checked[0].second, Third());
    } else {
      EXPECT_TRUE(TitleBtnClicks.empty());
    }
    ASSERT_EQ(TitleClicks.size(), 1u);
    EXPECT_EQ(TitleClicks[0], Third());
  }
}

TEST_F(GridMouseHiddenColumnTest, ACellClickAfterAHiddenColumnReachesItsOwnColumn) {
  Click(G->TopDataOffset() + 1);
  ASSERT_EQ(CellClicks.size(), 1u);
  EXPECT_EQ(CellClicks[0], Third());
}

}  // namespace
}  // namespace vx::test
