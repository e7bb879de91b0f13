// Tooltips of the vertical grid: where a cut caption's tooltip shows for
// each alignment, in both reading orders; the image area of a label; and
// the order in which the grid's and the row's data-hint handlers and the
// default tooltip fill a data cell's hint.

#include <gtest/gtest.h>

#include <memory>

#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/tests/HintQueryTestSupport.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

// Checks the text, position, mouse rectangle and window class of tooltips over labels and data
// cells. Each test sets up the NAME row, queries a point in its cell and compares the answer in
// client coordinates, since hint positions come back in screen coordinates. Right-to-left cases go
// through RightToLeft, which changes the process-wide locale as well as the grid, so TearDown
// restores the locale. The data cell tests install handlers that count their calls, which shows
// the order in which the grid and the row are asked.
const char* const LongCaption = "A caption far too long for the label column";

class Tooltips : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    BindWithRows();
    Grid->SetShowHint(true);
    Grid->SetHint("The grid");
    // Read before any test calls RightToLeft, which overwrites this process-wide flag.
    SavedMiddleEast = SysLocale().MiddleEast;
  }
  void TearDown() override {
    SysLocale().MiddleEast = SavedMiddleEast;
    // Releases Ctrl also when a test ends early while holding it.
    SetCtrlHeld(false);
    Grid->LabelColParams()->SetImages(nullptr);
    VertGridFixture::TearDown();
  }
  // Right-to-left rows need a right-to-left system as well as the mode.
  void RightToLeft(bool On) {
    SysLocale().MiddleEast = On;
    Grid->SetBiDiMode(On ? bdRightToLeft : bdLeftToRight);
    Pump();
  }
  // FromLeft counts from the cell's left edge on the screen in both reading orders, so callers
  // mirror it themselves where that matters.
  TPoint At(Integer ACol, Integer ARow, Integer FromLeft) {
    const TRect R = Grid->CellRect(ACol, ARow);
    return TPoint(R.Left + FromLeft, R.Top + R.Height() / 2);
  }
  TRowLabelVx* Label(const char* FieldName) { return RowOf(FieldName)->RowLabel(); }
  TPoint ClientPos(const THintInfo& Info) { return Grid->ScreenToClient(Info.HintPos); }
  bool SavedMiddleEast = false;
};

TEST_F(Tooltips, ACutCaptionsTooltipKeepsTheMouseInItsCellInBothReadingOrders) {
  struct TCase {
    const char* Name;
    bool RightToLeft;
    TAlignment Alignment;
  };
  const TCase Cases[] = {
      {"left to right, left", false, taLeftJustify},
      {"left to right, right", false, taRightJustify},
      {"left to right, centre", false, taCenter},
      {"right to left, left", true, taLeftJustify},
      {"right to left, right", true, taRightJustify},
      {"right to left, centre", true, taCenter},
  };
  TRowLabelVx* L = Label("NAME");
  L->SetToolTips(true);
  L->SetCaption(LongCaption);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    RightToLeft(C.RightToLeft);
    // Without this check the last three cases could pass as mere repeats of the left-to-right
    // ones.
    ASSERT_EQ(RowOf("NAME")->UseRightToLeftAlignment(), C.RightToLeft);
    L->SetAlignment(C.Alignment);
    const TRect Cell = Grid->CellRect(0, 1);
    const THintInfo Info = HintInfoAt(Grid, At(0, 1, Cell.Width() / 2));
    EXPECT_EQ(Info.HintStr, LongCaption);
    EXPECT_EQ(Info.CursorRect, Cell) << "the rectangle the mouse stays in is the cell on the screen";
    // Only the height is compared here, as the horizontal start depends on the alignment.
    EXPECT_EQ(ClientPos(Info).Y, Cell.Top - (Grid->Flat() ? 2 : 1));
    EXPECT_EQ(Info.HintWindowClass, THintWindowVx::StaticClass());
  }
}

TEST_F(Tooltips, TheHintOfAWideCaptionStartsFurtherLeftTheFurtherRightTheCaptionIsAligned) {
  TRowLabelVx* L = Label("NAME");
  L->SetToolTips(true);
  L->SetCaption(LongCaption);
  const TRect Cell = Grid->CellRect(0, 1);
  // Start of the hint for left, centred and right alignment. By plain geometry a text 200 wide in
  // a cell 64 wide starts at about 0, -68 and -136 from the cell's left, so the three values must
  // fall.
  Integer X[3] = {};
  const TAlignment Alignments[3] = {taLeftJustify, taCenter, taRightJustify};
  for (Integer I = 0; I < 3; ++I) {
    L->SetAlignment(Alignments[I]);
    X[I] = ClientPos(HintInfoAt(Grid, At(0, 1, 8))).X;
  }
  EXPECT_EQ(X[0], Cell.Left) << "left: at the text area's left edge";
  EXPECT_LT(X[1], X[0]) << "centred: about the cell's middle, so left of it for a wide text";
  EXPECT_LT(X[2], X[1]) << "right: the text's end at the cell's right";
}

TEST_F(Tooltips, OverTheLabelsImageAreaNoCaptionShowsWhicheverSideTheImageIsOn) {
  auto Images = std::make_unique<TImageList>(nullptr);
  Images->SetSize(12, 12);
  TBitmap Bmp;
  Bmp.SetSize(12, 12);
  // One blank picture is enough: only the space it takes in the label matters.
  Images->Add(&Bmp, nullptr);
  Grid->LabelColParams()->SetImages(Images.get());
  TRowLabelVx* L = Label("NAME");
  L->SetImageIndex(0);
  L->SetToolTips(true);
  L->SetCaption(LongCaption);
  const Integer ImageW = L->ImageAreaWidth();
  // The 12 pixels of the image and 2 more. The points and rectangles below are built on this
  // width.
  ASSERT_EQ(ImageW, 14);
  struct TCase {
    const char* Name;
    bool RightToLeft;
    bool OnImage;
  };
  const TCase Cases[] = {
      {"left to right, on the image", false, true},
      {"left to right, on the text", false, false},
      {"right to left, on the image", true, true},
      {"right to left, on the text", true, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    RightToLeft(C.RightToLeft);
    const TRect Cell = Grid->CellRect(0, 1);
    // The image lies at the cell's reading start: the left, or the right
    // under right-to-left reading.
    const Integer ImageX = C.RightToLeft ? Cell.Width() - 4 : 4;
    // The point lies 6 pixels past the image area, seen from the reading start. In a cell 64 wide
    // the image points are 4 and 60, and the text points 20 and 44.
    const Integer TextX = C.RightToLeft ? Cell.Width() - ImageW - 6 : ImageW + 6;
    const THintInfo Info = HintInfoAt(Grid, At(0, 1, C.OnImage ? ImageX : TextX));
    if (C.OnImage) {
      // An empty text, not "untouched": the grid does answer the query, but with nothing to show.
      EXPECT_EQ(Info.HintStr, "");
      continue;
    }
    EXPECT_EQ(Info.HintStr, LongCaption);
    // The mouse rectangle leaves out the image area on whichever side it lies, so moving onto the
    // image leaves the tooltip's rectangle.
    const TRect TextArea = C.RightToLeft ? TRect(Cell.Left, Cell.Top, Cell.Right - ImageW, Cell.Bottom)
                                         : TRect(Cell.Left + ImageW, Cell.Top, Cell.Right, Cell.Bottom);
    EXPECT_EQ(Info.CursorRect, TextArea);
  }
}

TEST_F(Tooltips, WithoutATooltipTheGridsOwnHintStays) {
  TRowLabelVx* L = Label("NAME");
  L->SetCaption(LongCaption);
  L->SetToolTips(false);
  THintInfo Info = HintInfoAt(Grid, At(0, 1, 8));
  EXPECT_EQ(Info.HintStr, "untouched") << "labels without tooltips";
  L->SetToolTips(true);
  SetCtrlHeld(true);
  Info = HintInfoAt(Grid, At(0, 1, 8));
  EXPECT_EQ(Info.HintStr, "untouched") << "Ctrl held";
  // No window class is set either, so the query comes back unchanged.
  EXPECT_EQ(Info.HintWindowClass, nullptr);
}

TEST_F(Tooltips, ADataCellsHintComesFromTheGridThenTheRowThenTheDefaultTooltip) {
  struct TCase {
    const char* Name;
    bool GridProcesses, RowHandler, RowProcesses, ToolTips;
    const char* Expected;
    Integer GridCalls, RowCalls;
  };
  // The grid's handler is asked in each case. The row's handler follows only if the grid's left
  // Processed false, and the default tooltip only if neither set it. "LONG" stands for the field's
  // value.
  const TCase Cases[] = {
      {"the grid's handler decides", true, true, true, true, "grid", 1, 0},
      {"the row's handler after an unprocessing grid", false, true, true, true, "row", 1, 1},
      {"the default tooltip last", false, true, false, true, "LONG", 1, 1},
      {"no tooltip without ToolTips", false, false, false, false, "", 1, 0},
  };
  DS->Edit();
  DS->FieldByName("NAME")->SetAsString("A value much wider than the data column of this grid");
  DS->Post();
  // Narrow enough to cut the long value, which the default tooltip needs in order to show it.
  Grid->SetWidth(150);
  Pump();
  const String Value = DS->FieldByName("NAME")->AsString();
  TFieldRowVx* Name = RowOf("NAME");
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Fresh counters for each case; both handlers below capture them by reference and are
    // installed again on each pass.
    Integer GridCalls = 0, RowCalls = 0;
    Grid->SetOnDataHintShow([&](TObject*, const TPoint&, const TGridCoord&, const TPoint&, TFieldRowVx*,
                                TDBVertGridVxDataHintParams*& Params, bool& Processed) {
      ++GridCalls;
      if (C.GridProcesses) {
        Params->HintStr = "grid";
        Processed = true;
      }
    });
    if (C.RowHandler)
      Name->SetOnDataHintShow([&](TObject*, const TPoint&, const TGridCoord&, const TPoint&, TFieldRowVx*,
                                  TDBVertGridVxDataHintParams*& Params, bool& Processed) {
        ++RowCalls;
        if (C.RowProcesses) {
          Params->HintStr = "row";
          Processed = true;
        }
      });
    else
      Name->SetOnDataHintShow(nullptr);
    // The row is shared by all passes, so its tooltip switch and its handler are set each time,
    // the handler to null where the case has none.
    Name->SetToolTips(C.ToolTips);
    const THintInfo Info = HintInfoAt(Grid, At(1, 1, 8));
    EXPECT_EQ(Info.HintStr, String(C.Expected) == "LONG" ? Value : String(C.Expected));
    EXPECT_EQ(GridCalls, C.GridCalls);
    EXPECT_EQ(RowCalls, C.RowCalls);
    // Holds for the last case too: a data cell's hint gets the tooltip window even when its text
    // is empty.
    EXPECT_EQ(Info.HintWindowClass, THintWindowVx::StaticClass());
  }
}

TEST_F(Tooltips, ADataTooltipUnderRightToLeftReadingKeepsTheMouseInItsCell) {
  RightToLeft(true);
  TFieldRowVx* Name = RowOf("NAME");
  ASSERT_TRUE(Name->UseRightToLeftAlignment());
  TRect Seen;
  Grid->SetOnDataHintShow([&](TObject*, const TPoint&, const TGridCoord&, const TPoint&, TFieldRowVx*,
                              TDBVertGridVxDataHintParams*& Params, bool& Processed) {
    // Keeps the rectangle as the handler receives it, before the grid turns it into the final one.
    Seen = Params->CursorRect;
    Params->HintStr = "value";
    Processed = true;
  });
  const TRect Cell = Grid->CellRect(1, 1);
  const THintInfo Info = HintInfoAt(Grid, At(1, 1, 8));
  EXPECT_EQ(Info.HintStr, "value");
  const Integer W = Grid->ClientWidth();
  // Mirrors the cell about the client width. With a width of 300, a cell from 0 to 236 on the
  // screen is handed over as 64 to 300.
  EXPECT_EQ(Seen, TRect(W - Cell.Right, Cell.Top, W - Cell.Left, Cell.Bottom))
      << "the handlers measure the row in its unmirrored place";
  // The handler left the rectangle alone, so the grid has mirrored it back to where the cell is on
  // the screen.
  EXPECT_EQ(Info.CursorRect, Cell);
}

TEST_F(Tooltips, OverACategoryRowNothingIsTouched) {
  Grid->CategoriesActive = true;
  // One entry for each grid row: -1 makes row 0 a category, and the others are field row indexes.
  // The field rows thus move down by one, and ID lies in grid row 1.
  Grid->FlatItems = {-1, 0, 1, 2, 3};
  Grid->LayoutChanged();
  Pump();
  ASSERT_EQ(Grid->FieldRowAtRow(0), nullptr);
  Integer Calls = 0;
  Grid->SetOnHintShowPause([&](TObject*, const TPoint&, const TGridCoord&, const TPoint&, TFieldRowVx*, Integer&,
                               bool&) { ++Calls; });
  EXPECT_EQ(HintPauseAt(Grid, At(0, 0, 8)), -1);
  EXPECT_EQ(HintInfoAt(Grid, At(1, 0, 8)).HintStr, "untouched");
  EXPECT_EQ(Calls, 0);
  RowOf("ID")->SetToolTips(true);
  // The handler does not process the query, so the default pause of 0 for tooltips stands.
  EXPECT_EQ(HintPauseAt(Grid, At(1, 1, 8)), 0) << "a data cell of a field row with tooltips";
  EXPECT_EQ(Calls, 1);
}

}  // namespace
}  // namespace vx::test
