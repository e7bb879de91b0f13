// Hints of the data grid: a title's own hint text (its short part, never
// the caption tool tip), cut titles, data cells and footers repeated as
// tool tips at once, Ctrl suppressing tool tips, the data hint events and
// the row panel's own cells.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/tests/HintQueryTestSupport.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx::test {
namespace {

// The tests drive a grid of three 70-pixel columns and ask, for a point in a cell, which pause and
// which hint record result. Title cells are row 0 and cell column 0 is the indicator, so Col(I) is
// drawn in cell column I + 1: Col(1), the NAME column, is probed with InCell(2, ...). Titles, data
// cells, footers and the row panel are all queried through the same two helpers, PauseAt and
// HintAt.
class CellHintsTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Grid->SetShowHint(true);
    Grid->HorzScrollBar()->SetVisibleMode(sbNeverShowVx);
    Grid->VertScrollBar()->SetVisibleMode(sbNeverShowVx);
    TDBGridColumnsVx* Cols = Grid->Columns();
    Cols->BeginUpdate();
    Cols->Clear();
    for (const char* F : {"ID", "NAME", "AMOUNT"}) {
      TColumnVx* C = Cols->Add();
      C->SetFieldName(F);
      // The tests' long captions are cut at this width, and the sort marker test derives its
      // caption length from it, so 70 here and 70 there must change together.
      C->SetWidth(70);
    }
    Cols->EndUpdate();
    Pump();
  }
  void TearDown() override {
    // Done here rather than in the tests so that the key is also released when a test that holds
    // it stops early; otherwise the next test would run with Ctrl down.
    PressCtrl(false);
    DBGridFixture::TearDown();
  }
  TColumnVx* Col(Integer I) { return Grid->Columns()->Columns(I); }
  // Gives a point DX pixels in from the cell's left edge, at half its height. The tests pass a
  // smaller DX for the indicator cell.
  TPoint InCell(Integer ACol, Integer ARow, Integer DX = 8) {
    const TRect R = Grid->CellRect(ACol, ARow);
    return TPoint(R.Left + DX, R.Top + R.Height() / 2);
  }
  Integer PauseAt(const TPoint& P) { return HintPauseAt(Grid, P); }
  THintInfo HintAt(const TPoint& P) { return HintInfoAt(Grid, P); }
  static void PressCtrl(bool Down) { SetCtrlHeld(Down); }
  Integer DataRow(Integer I = 0) { return Grid->TopDataOffset() + I; }
};

TEST_F(CellHintsTest, ATitlesOwnHintShowsItsShortPartNeverTheCaptionToolTip) {
  Col(1)->Title()->SetHint("Customer name|The name as given");
  Col(1)->Title()->SetToolTips(true);
  // The caption is cut and tool tips are on, so the tool tip is a real competitor of the title's
  // own hint here.
  Col(1)->Title()->SetCaption("A caption far too long for its title cell");
  const TPoint P = InCell(2, 0);
  // The own hint waits the usual pause; a caption tool tip would have made it 0.
  EXPECT_EQ(PauseAt(P), Application()->HintPause());
  const THintInfo Info = HintAt(P);
  EXPECT_EQ(Info.HintStr, "Customer name");
  EXPECT_EQ(Info.CursorRect, Grid->CellRect(2, 0));
  EXPECT_EQ(Info.HintWindowClass, nullptr);
}

TEST_F(CellHintsTest, ACutTitleShowsAtOnceAFittingOneShowsNothing) {
  Col(0)->Title()->SetToolTips(true);
  Col(0)->Title()->SetCaption("Id");
  Col(1)->Title()->SetToolTips(true);
  Col(1)->Title()->SetCaption("A caption far too long for its title cell");
  EXPECT_EQ(PauseAt(InCell(2, 0)), 0);
  // "Id" fits its 70 pixels, so tool tips being on is not enough to get a text.
  EXPECT_EQ(HintAt(InCell(1, 0)).HintStr, "");
  const THintInfo Cut = HintAt(InCell(2, 0));
  EXPECT_EQ(Cut.HintStr, "A caption far too long for its title cell");
  EXPECT_EQ(Cut.HintWindowClass, THintWindowVx::StaticClass());
  EXPECT_NE(Cut.HintData, nullptr);
  // Laid over the cell: just left of it and a line above its top.
  const TRect R = Grid->CellRect(2, 0);
  // For a title cell whose left top is (82, 0) the hint is expected at client point (81, -1), or
  // (81, -2) in a flat grid, converted to screen coordinates.
  EXPECT_EQ(Cut.HintPos, Grid->ClientToScreen(TPoint(R.Left - 1, R.Top - (Grid->Flat() ? 2 : 1))));
  // Without tool tips of the title: the usual pause, nothing shown.
  Col(1)->Title()->SetToolTips(false);
  EXPECT_EQ(PauseAt(InCell(2, 0)), Application()->HintPause());
  EXPECT_NE(HintAt(InCell(2, 0)).HintStr, "A caption far too long for its title cell");
}

TEST_F(CellHintsTest, HoldingCtrlOnACutCellShowsNoToolTip) {
  Col(1)->Title()->SetToolTips(true);
  Col(1)->Title()->SetCaption("A caption far too long for its title cell");
  PressCtrl(true);
  EXPECT_NE(HintAt(InCell(2, 0)).HintStr, "A caption far too long for its title cell");
  PressCtrl(false);
  // Only the key changed between the two queries, so the missing tool tip above was due to Ctrl
  // and not to the caption or the column.
  EXPECT_EQ(HintAt(InCell(2, 0)).HintStr, "A caption far too long for its title cell");
}

TEST_F(CellHintsTest, ARightAlignedTitleRunningUnderItsMarkerGetsAToolTip) {
  // A caption that fits the cell but not beside the sort marker.
  Col(1)->Title()->SetToolTips(true);
  Col(1)->Title()->SetAlignment(taRightJustify);
  String Caption = "N";
  while (Grid->Canvas()->TextWidth(Caption + "N") < 70 - 12) Caption += "N";
  // The loop stops before the caption reaches 58 pixels. If an N were 8 pixels wide it would end
  // with seven of them, 56 pixels, which leaves 14 of the cell's 70 free.
  Col(1)->Title()->SetCaption(Caption);
  EXPECT_EQ(HintAt(InCell(2, 0)).HintStr, "");
  Col(1)->Title()->SetSortMarker(smUpVx);
  Grid->Invalidate();
  Pump();
  // An assertion that ends the test, because without a marker of real width the next check would
  // prove nothing about the marker.
  ASSERT_GT(Col(1)->Title()->GetSortMarkingWidth(), 2);
  EXPECT_EQ(HintAt(InCell(2, 0)).HintStr, Caption);
}

TEST_F(CellHintsTest, DataCellsGoThroughTheEventsThenTheDefaultHint) {
  std::vector<String> Calls;
  Grid->SetOnDataHintShow([&](TCustomDBGridVx*, const TPoint&, const TGridCoord&, const TPoint&, TColumnVx* Column,
                              TDBAxisGridDataHintParamsVx*& Params, bool& Processed) {
    Calls.push_back("grid " + Column->FieldName());
    EXPECT_NE(dynamic_cast<TDBGridVxDataHintParams*>(Params), nullptr);
    if (Column->FieldName() == "ID") {
      Params->HintStr = "from the grid";
      // Ends the chain for the ID cell. For NAME the flag stays false, which lets the column's own
      // event be asked next.
      Processed = true;
    }
  });
  Col(1)->SetOnDataHintShow([&](TCustomDBGridVx*, const TPoint&, const TGridCoord&, const TPoint&, TColumnVx*,
                                TDBAxisGridDataHintParamsVx*& Params, bool& Processed) {
    Calls.push_back("column");
    Params->HintStr = "from the column";
    Processed = true;
  });
  EXPECT_EQ(HintAt(InCell(1, DataRow())).HintStr, "from the grid");
  const THintInfo Info = HintAt(InCell(2, DataRow()));
  EXPECT_EQ(Info.HintStr, "from the column");
  EXPECT_EQ(Info.HintWindowClass, THintWindowVx::StaticClass());
  // The exact list checks the order as well as the count: one call for the ID cell, then the
  // grid's and the column's for NAME.
  EXPECT_EQ(Calls, (std::vector<String>{"grid ID", "grid NAME", "column"}));
  // Tool tips of a column make the pause 0.
  EXPECT_EQ(PauseAt(InCell(3, DataRow())), Application()->HintPause());
  Col(2)->SetToolTips(true);
  EXPECT_EQ(PauseAt(InCell(3, DataRow())), 0);
}

TEST_F(CellHintsTest, APauseEventDecidesFirstTheGridsThenTheColumns) {
  // Tool tips alone would make the pause 0, so getting 777 below shows that the event's answer
  // wins over them.
  Col(0)->SetToolTips(true);
  Integer Asked = 0;
  Grid->SetOnHintShowPause([&](TCustomDBGridVx*, const TPoint&, const TGridCoord&, const TPoint&, TColumnVx*,
                               Integer& Pause, bool& Processed) {
    ++Asked;
    Pause = 777;
    Processed = true;
  });
  EXPECT_EQ(PauseAt(InCell(1, DataRow())), 777);
  EXPECT_EQ(Asked, 1);
  // Over the indicator the pause stays as the base left it.
  const Integer Base = PauseAt(InCell(0, DataRow(), 2));
  // The count is still 1, so the event was not raised for the indicator, which belongs to no
  // column.
  EXPECT_EQ(Asked, 1);
  EXPECT_NE(Base, 777);
}

TEST_F(CellHintsTest, AFooterWithoutToolTipsKeepsThePauseAndShowsNothing) {
  Grid->SetFooterRowCount(1);
  Pump();
  // The footer is the last row of the full count, so the index is taken only after the footer row
  // has been added.
  const Integer FooterRow = Grid->FullRowCount() - 1;
  TColumnFooterVx* F = Col(1)->UsedFooter(0);
  F->SetValueType(fvtStaticText);
  F->SetValue("A footer text far too long for its cell");
  Pump();
  EXPECT_EQ(PauseAt(InCell(2, FooterRow)), Application()->HintPause());
  EXPECT_NE(HintAt(InCell(2, FooterRow)).HintStr, "A footer text far too long for its cell");
  F->SetToolTips(true);
  EXPECT_EQ(PauseAt(InCell(2, FooterRow)), 0);
  EXPECT_EQ(HintAt(InCell(2, FooterRow)).HintStr, "A footer text far too long for its cell");
}

TEST_F(CellHintsTest, InTheRowPanelTheHintComesFromTheCellUnderTheMouse) {
  Col(1)->Title()->SetToolTips(true);
  Col(1)->Title()->SetCaption("A caption far too long for its title cell");
  Grid->GridRowPanel()->SetActive(true);
  Pump();
  const TRect Master = Grid->RowPanelMasterCellRect(0);
  const TColumnVxInRowPanelPlacement& P = Col(1)->RowPlacement();
  // A placement is relative to the master cell. With the master cell at (12, 0) and a placement at
  // (70, 0), the point is (87, 3).
  const TPoint Over(Master.Left + P.Left + 5, Master.Top + P.Top + 3);
  const THintInfo Info = HintAt(Over);
  EXPECT_EQ(Info.HintStr, "A caption far too long for its title cell");
  // The column's own cell (less the title's margin at the right).
  EXPECT_EQ(Info.CursorRect.Left, Master.Left + P.Left);
  EXPECT_EQ(Info.CursorRect.Top, Master.Top + P.Top);
  EXPECT_EQ(Info.CursorRect.Bottom, Master.Top + P.Top + P.Height);
  EXPECT_LE(Info.CursorRect.Right, Master.Left + P.Left + P.Width);
  // Together with the check above this allows the right edge to fall short by at most 3 pixels:
  // for a left edge of 82 and a width of 70 it must be 149 to 152.
  EXPECT_GT(Info.CursorRect.Right, Master.Left + P.Left + P.Width - 4);
  // Beside every cell of the panel nothing more is done.
  const TPoint Beside(Master.Left + Grid->GridMasterCellWidth() + 5, Master.Top + 3);
  // The point is tested only if the master cell reaches past the columns' cells; otherwise it
  // would lie outside the cell and the check is skipped.
  if (Beside.X < Master.Right) {
    // Differs from the empty text that a fitting title gives, so the two outcomes can be told
    // apart.
    EXPECT_EQ(HintAt(Beside).HintStr, "untouched");
  }
}

}  // namespace
}  // namespace vx::test
