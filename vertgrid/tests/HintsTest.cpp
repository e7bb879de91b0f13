// Hints of the vertical grid: a label's hint text after the usual pause, a
// cut caption repeated as a tooltip at once, data tooltips filled by the
// events, and Ctrl suppressing tooltips.

#include <gtest/gtest.h>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/WinTypes.h"
#include "platform/vcl/tests/HintQueryTestSupport.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

// Asks the grid for its hint pause and its hint data at chosen points, and compares the answers
// with what a label, a data cell or an event handler supplies. The fixture binds the records,
// turns hints on and turns cells into points for the two queries. Column 0 holds the labels and
// column 1 the data, with ID in row 0 and NAME in row 1. A pause of -1 or the text "untouched"
// means that the grid left the query as it came.
class Hints : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    BindWithRows();
    Grid->SetShowHint(true);
  }
  void TearDown() override {
    // Runs even when a test stops halfway with Ctrl down, so the held key does not reach the next
    // test.
    PressCtrl(false);
    VertGridFixture::TearDown();
  }
  // Gives a client point DX pixels in from the cell's left edge, at half its height.
  TPoint InCell(Integer ACol, Integer ARow, Integer DX = 8) {
    const TRect R = Grid->CellRect(ACol, ARow);
    return TPoint(R.Left + DX, R.Top + R.Height() / 2);
  }
  Integer PauseAt(const TPoint& P) { return HintPauseAt(Grid, P); }
  THintInfo HintAt(const TPoint& P) { return HintInfoAt(Grid, P); }
  static void PressCtrl(bool Down) { SetCtrlHeld(Down); }
  TRowLabelVx* Label(const char* FieldName) { return RowOf(FieldName)->RowLabel(); }
};

TEST_F(Hints, ALabelsHintTextShowsItsShortPartOverTheCellAfterThePause) {
  // The bar splits the text: the part before it is the short hint, the only part expected below.
  Label("NAME")->SetHint("Customer name|The name as the customer gave it");
  Label("NAME")->SetToolTips(true);
  const TPoint P = InCell(0, 1);
  EXPECT_EQ(PauseAt(P), Application()->HintPause()) << "a hint text waits as hints do";
  const THintInfo Info = HintAt(P);
  EXPECT_EQ(Info.HintStr, "Customer name");
  EXPECT_EQ(Info.CursorRect, Grid->CellRect(0, 1));
  EXPECT_EQ(Info.HintWindowClass, nullptr) << "no tooltip of the label";
}

TEST_F(Hints, ACutCaptionShowsAsATooltipAtOnceAFittingOneShowsNothing) {
  Label("ID")->SetToolTips(true);
  Label("ID")->SetCaption("Id");
  Label("NAME")->SetToolTips(true);
  Label("NAME")->SetCaption("A caption far too long for the label column");
  EXPECT_EQ(PauseAt(InCell(0, 1)), 0) << "tooltips show at once";

  const THintInfo Fits = HintAt(InCell(0, 0));
  EXPECT_EQ(Fits.HintStr, "");
  const THintInfo Cut = HintAt(InCell(0, 1));
  EXPECT_EQ(Cut.HintStr, "A caption far too long for the label column");
  const TRect R = Grid->CellRect(0, 1);
  EXPECT_EQ(Cut.CursorRect, R);
  // The tooltip starts slightly above the cell: 2 pixels on a flat grid, 1 otherwise.
  const Integer D = Grid->Flat() ? 2 : 1;
  EXPECT_EQ(Cut.HintPos, Grid->ClientToScreen(TPoint(R.Left, R.Top - D)))
      << "a left-aligned caption: the hint's left edge is the text area's";
  EXPECT_EQ(Cut.HintWindowClass, THintWindowVx::StaticClass());
}

TEST_F(Hints, CtrlSuppressesTooltipsButNotHintTexts) {
  Label("NAME")->SetToolTips(true);
  Label("NAME")->SetCaption("A caption far too long for the label column");
  Label("ID")->SetHint("The key");
  // NAME has only a tooltip and ID only a hint text, so one key state shows both outcomes.
  PressCtrl(true);
  EXPECT_EQ(HintAt(InCell(0, 1)).HintStr, "untouched") << "no tooltip: the hint stays as the application filled it";
  EXPECT_EQ(HintAt(InCell(0, 0)).HintStr, "The key");
  PressCtrl(false);
  EXPECT_EQ(HintAt(InCell(0, 1)).HintStr, "A caption far too long for the label column");
}

TEST_F(Hints, TheDataHintEventShowsItsTextEvenWithoutTooltips) {
  TFieldRowVx* Name = RowOf("NAME");
  Name->SetToolTips(false);
  Integer Calls = 0;
  Grid->SetOnDataHintShow([&](TObject*, const TPoint&, const TGridCoord& Cell, const TPoint&, TFieldRowVx* Row,
                              TDBVertGridVxDataHintParams*& Params, bool& Processed) {
    ++Calls;
    EXPECT_EQ(Row, Name);
    // The handler is told the grid's column, and 1 is the data column.
    EXPECT_EQ(Cell.X, 1);
    Params->HintStr = "from the event";
    Processed = true;
  });
  const THintInfo Info = HintAt(InCell(1, 1));
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(Info.HintStr, "from the event");
  EXPECT_EQ(Info.CursorRect, Grid->CellRect(1, 1));
}

TEST_F(Hints, ThePauseEventDecidesFirst) {
  Grid->SetOnHintShowPause([](TObject*, const TPoint&, const TGridCoord&, const TPoint&, TFieldRowVx*,
                              Integer& Pause, bool& Processed) {
    // Differs from the 0 that a label with tooltips gives, so the result can only come from the
    // handler.
    Pause = 1234;
    Processed = true;
  });
  Label("NAME")->SetToolTips(true);
  EXPECT_EQ(PauseAt(InCell(0, 1)), 1234);
}

TEST_F(Hints, OutsideTheCellsNothingChanges) {
  // Two pixels above the bottom edge of the client area. The test needs the rows to end before
  // that, which the negative row number from MouseCoord confirms.
  const TPoint Below(5, Grid->ClientHeight() - 2);
  ASSERT_LT(Grid->MouseCoord(Below.X, Below.Y).Y, 0) << "below the rows";
  EXPECT_EQ(PauseAt(Below), -1);
  EXPECT_EQ(HintAt(Below).HintStr, "untouched");
}

}  // namespace
}  // namespace vx::test
