// The height rules of field rows: the preset height, fitting to data, the
// caps of the data column, the dragged height, the edit-button height and
// the standard heights for a 13-pixel font.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/vcl/ImgList.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

// Checks field row heights mostly as sums of a line height measured at run time and a few pixels,
// so the expected values follow whatever font the machine provides. SetUp binds the grid and keeps
// the NAME row in Row; a test then changes settings on the row, its label or the grid's column
// parameters and reads PresetHeight, which comes from settings and fonts, or CalcRowHeight, which
// can also fit the data. RowDrag runs the same fixture over a table of dragged heights.
// StandardRowHeights uses the plain grid fixture instead, because it needs only the grid's font.
class RowHeights : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    BindWithRows();
    Row = RowOf("NAME");
  }
  void SetRowLinesOption(bool On) { SetOption(dgvhRowLines, On); }
  // This measure and Wg are separate: heights given as a number of lines are multiples of this
  // one, while the default height without settings is Wg plus a margin.
  Integer LineWithLeading(TFont* F) { return GetFontTextHeight(nullptr, F, true); }
  // A record value for the NAME row.
  void SetName(const String& Text) {
    // A dataset field can be written only in edit or insert state, and Post stores the record
    // before a height is read.
    DS->Edit();
    DS->FieldByName("NAME")->SetAsString(Text);
    DS->Post();
  }

  TFieldRowVx* Row = nullptr;
};

TEST_F(RowHeights, PresetHeightWithoutSettingsIsWgPlusMarginAndLine) {
  struct Case {
    bool Flat, RowLines;
    Integer LineWidth, Extra;
  };
  // Extra is 2 when flat and 4 when not, plus the line width when row lines are on: the last case
  // is 4 + 2 = 6.
  const Case Cases[] = {{true, false, 1, 2}, {false, false, 1, 4}, {true, true, 1, 3}, {false, true, 2, 6}};
  const Integer H = Wg(Row->Font());
  for (const Case& C : Cases) {
    Grid->SetFlat(C.Flat);
    SetRowLinesOption(C.RowLines);
    Grid->SetGridLineWidth(C.LineWidth);
    EXPECT_EQ(Row->PresetHeight(), H + C.Extra) << C.Flat << C.RowLines << C.LineWidth;
    EXPECT_EQ(Row->CalcRowHeight(), H + C.Extra) << "no fitting to data";
  }
}

TEST_F(RowHeights, HeightSettingsOfTheRowComeBeforeTheDataColumns) {
  const Integer L = LineWithLeading(Row->Font());
  // Pixels and lines add up rather than replace each other, so height 3 with two lines gives 3 +
  // 2L.
  Grid->DataColParams()->SetRowHeight(3);
  Grid->DataColParams()->SetRowLines(2);
  // The label's "Wg" line is the floor while the label fits its height.
  Row->RowLabel()->SetFitHeightToData(false);
  EXPECT_EQ(Row->PresetHeight(), 3 + 2 * L);
  // Setting one value on the row puts both of the column's values out of use: the result is L, not
  // 3 + L.
  Row->SetRowLines(1);
  EXPECT_EQ(Row->PresetHeight(), L) << "the row's own pair: height 0, one line";
  Row->SetRowHeight(30);
  EXPECT_EQ(Row->PresetHeight(), 30 + L);
}

TEST_F(RowHeights, ALargerLabelFontRaisesTheRow) {
  Grid->SetFlat(false);
  SetRowLinesOption(false);
  // Three times the grid's size makes the label line clearly the taller one; the assertion below
  // confirms it before the height is compared.
  Grid->LabelColParams()->Font()->SetSize(Grid->Font()->Size() * 3);
  const Integer LabelLine = Wg(Row->RowLabel()->Font()) + 4;
  ASSERT_GT(LabelLine, Wg(Row->Font()) + 4);
  EXPECT_EQ(Row->PresetHeight(), LabelLine);
  // Without fitting, the label no longer counts and the row falls back to its own text line plus
  // 4.
  Row->RowLabel()->SetFitHeightToData(false);
  EXPECT_EQ(Row->PresetHeight(), Wg(Row->Font()) + 4);
}

TEST_F(RowHeights, WrappedFittedRowStaysWithinMaxRowLines) {
  SetName("word word word word word word word word");
  Grid->DataColParams()->SetColWidth(40);
  Row->SetWordWrap(true);
  Row->SetFitRowHeightToData(true);
  // The label must not act as a floor here, or it could hide the effect of the caps.
  Row->RowLabel()->SetFitHeightToData(false);
  const Integer L = LineWithLeading(Row->Font());
  // Measured before a cap is set. If the text took three lines or fewer, the capped height below
  // would prove nothing.
  const Integer Free = Row->CalcRowHeight();
  ASSERT_GT(Free, 3 * L) << "the text needs more than three lines";
  Grid->DataColParams()->SetMaxRowLines(3);
  EXPECT_EQ(Row->CalcRowHeight(), 3 * L);
  // The two caps add up as well: 5 pixels on top of the three lines.
  Grid->DataColParams()->SetMaxRowHeight(5);
  EXPECT_EQ(Row->CalcRowHeight(), 5 + 3 * L);
  // A short text stays below the cap.
  SetName("w");
  EXPECT_LT(Row->CalcRowHeight(), 5 + 3 * L);
}

TEST_F(RowHeights, AFittedLabelWithALongCaptionWrapsOnlyWithTheGridWideWordWrap) {
  Row->SetFitRowHeightToData(true);
  Row->RowLabel()->SetCaption("a long caption of many words for a narrow label column");
  Grid->SetLabelColWidth(40);
  // Taken after the column is narrowed, so the word wrap setting is the only difference between
  // the two heights.
  const Integer OneLine = Row->CalcRowHeight();
  Grid->RowsDefValues()->RowLabel()->SetWordWrap(true);
  EXPECT_GT(Row->CalcRowHeight(), OneLine);
}

// RowHeight and RowLines are the settings before the drag, the Want fields those after it. A
// RowHeight of -3 stands for five text lines in pixels, which can be worked out only once the font
// is known.
struct TDragCase {
  const char* Name;
  bool FitToTextLines;
  Integer RowHeight, RowLines;
  // The dragged height is Base + Lines x L (L: the row's text line).
  Integer Base, Lines;
  Integer WantRowHeight, WantLines;  // -1: the row's margin; -2: the preset height
};

class RowDrag : public RowHeights, public ::testing::WithParamInterface<TDragCase> {};

TEST_P(RowDrag, SafeSetNewHeight) {
  const TDragCase& C = GetParam();
  Grid->SetFlat(false);
  SetRowLinesOption(false);
  Row->SetFitRowHeightToTextLines(C.FitToTextLines);
  Row->SetRowHeight(C.RowHeight == -3 ? 5 * Row->TextLineHeight() : C.RowHeight);
  Row->SetRowLines(C.RowLines);
  const Integer L = Row->TextLineHeight();
  // L and the preset height are read after the settings are made but before the drag, because the
  // drag overwrites the settings that the preset height comes from.
  const Integer Preset = Row->PresetHeight();
  Row->SafeSetNewHeight(C.Base + C.Lines * L);
  const Integer Want = C.WantRowHeight == -1 ? Grid->CellMargin() : C.WantRowHeight == -2 ? Preset : C.WantRowHeight;
  EXPECT_EQ(Row->RowHeight(), Want);
  EXPECT_EQ(Row->RowLines(), C.WantLines);
}

// With fitting to text lines, a drag to 4 + 3L ends as the cell margin plus three lines, and 5
// pixels still give one line. A drag to 3 pixels stores the preset height with no lines. Without
// fitting, pixels are taken as they are and the line count is dropped: 33 stays 33, and -5 becomes
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowDrag,
    ::testing::Values(
        TDragCase{"NoSettingsSnapsToLines", true, 0, 0, 4, 3, -1, 3},
        TDragCase{"NoSettingsBelowTheMargin", true, 0, 0, 3, 0, -2, 0},
        TDragCase{"NoSettingsAtLeastOneLine", true, 0, 0, 5, 0, -1, 1},
        TDragCase{"LinesKeepTheirHeight", true, 6, 1, 6, 4, 6, 4},
        // A pixel height without lines takes the dragged height too.
        TDragCase{"PixelHeightTakesTheDraggedHeight", true, -3, 0, 4, 2, -1, 2},
        TDragCase{"PlainPixels", false, 0, 2, 33, 0, 33, 0},
        TDragCase{"PlainPixelsNeverNegative", false, 10, 0, -5, 0, 0, 0}),
    [](const ::testing::TestParamInfo<TDragCase>& I) { return String(I.param.Name); });

TEST_F(RowHeights, DraggingChangesTheRowOnce) {
  Grid->SetFlat(false);
  SetRowLinesOption(false);
  const Integer L = Row->TextLineHeight();
  // Clears the count left by the option changes above, so that what follows comes from the drag
  // alone.
  Grid->Reset();
  Row->SafeSetNewHeight(4 + 2 * L);
  EXPECT_GT(Grid->LayoutChangedCount, 0);
  Grid->Reset();
  Row->SafeSetNewHeight(4 + 2 * L);
  EXPECT_EQ(Grid->LayoutChangedCount, 0) << "the same pair changes nothing";
}

TEST_F(RowHeights, EditButtonHeightFollowsTheRowUpToTheStandardHeight) {
  const Integer W = Grid->InplaceEditorButtonWidth();
  ASSERT_GT(W, 0);
  Row->RowLabel()->SetFitHeightToData(false);
  Row->SetRowHeight(3);
  Row->SetRowLines(0);
  // Called explicitly before both readings, so that they don't depend on the setters to announce
  // the new height.
  Row->RowHeightChanged();
  EXPECT_EQ(Row->InplaceEditorButtonHeight(), Row->CalcRowHeight()) << "a low row";
  Row->SetRowHeight(W * 3);
  Row->RowHeightChanged();
  EXPECT_EQ(Row->InplaceEditorButtonHeight(), DefaultEditButtonHeight(W, Grid->Flat())) << "a tall row";
}

TEST_F(RowHeights, TextAreaLeavesRoomForButtonsAndImages) {
  TImageList Images(Form, 16, 16);
  const TRect Cell(0, 0, 200, 20);
  TRect R = Cell;
  Row->SetTextArea(R);
  EXPECT_EQ(R, Cell);
  Row->SetAlwaysShowEditButton(true);
  Row->SetImageList(&Images);
  Row->SetShowImageAndText(true);
  R = Cell;
  Row->SetTextArea(R);
  // The button width comes off the right edge, and the left edge moves by the image width plus 5,
  // to 21.
  EXPECT_EQ(R.Right, 200 - Row->EditButtonsWidth());
  EXPECT_EQ(R.Left, 16 + 5);
  // The image list is a local that is destroyed before the fixture's row, so the row must let go
  // of it first.
  Row->SetImageList(nullptr);
}

TEST_F(RowHeights, LabelWidthsOfCaptionAndImage) {
  TRowLabelVx* L = Row->RowLabel();
  L->SetCaption("Caption");
  TCanvas* C = GetScreenCanvas();
  // The width is only comparable if the canvas measures with the label's own font.
  C->SetFont(L->Font());
  EXPECT_EQ(L->OptimalWidth(), C->TextWidth("Caption") + 6);
  TImageList Images(Form, 12, 12);
  EXPECT_EQ(L->ImageAreaWidth(), 0);
  Grid->LabelColParams()->SetImages(&Images);
  EXPECT_EQ(L->ImageAreaWidth(), 0) << "no image index";
  // An image list alone reserves no room; with an index set as well, the area is the image's 12
  // pixels plus 2.
  L->SetImageIndex(0);
  EXPECT_EQ(L->ImageAreaWidth(), 14);
  Grid->LabelColParams()->SetImages(nullptr);
}

using StandardRowHeights = VertGridFixture;

TEST_F(StandardRowHeights, AThirteenPixelFontGivesTheStandardRowHeights) {
  TFont F;
  F.Assign(Grid->Font());
  // The first face and pixel height whose "Wg" measures 13.
  for (const char* Name : {"DejaVu Sans Mono", "DejaVu Serif", "DejaVu Sans"}) {
    F.SetName(Name);
    // The height is tested before the next size is set, so the last size tried, 19, is checked
    // only by the line after the loop.
    for (Integer H = 8; H < 20 && Wg(&F) != 13; ++H) F.SetHeight(-H);
    if (Wg(&F) == 13) break;
  }
  ASSERT_EQ(Wg(&F), 13) << "no font size measures 13 here";
  Grid->Font()->Assign(&F);
  Grid->SetGridLineWidth(1);
  struct Case {
    bool Flat, RowLines;
    Integer Height;
  };
  // These are 13 + 3 when not flat and 13 + 1 when flat, each one pixel less than PresetHeight
  // would add; a one-pixel row line makes 16 into 17.
  const Case Cases[] = {{false, false, 16}, {true, false, 14}, {false, true, 17}};
  for (const Case& C : Cases) {
    Grid->SetFlat(C.Flat);
    SetOption(dgvhRowLines, C.RowLines);
    EXPECT_EQ(Grid->CalcStdDefaultRowHeight(), C.Height) << C.Flat << C.RowLines;
  }
}

}  // namespace
}  // namespace vx::test
