// Drawing of the vertical grid on the headless backend: the grid painted
// into a bitmap and its pixels read back, and the drawing hooks recorded.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "vertgrid/tests/DrawingTestSupport.h"

namespace vx::test {
namespace {

// --- label cells ------------------------------------------------------------

TEST_F(Drawing, ASelectedLabelIsDarkHighlightWithAWhiteCaption) {
  VG->SetAllowedSelections({vgstRowsVx});
  VG->Selection()->Rows()->AddSelectedRow(Row("NAME"));
  // Makes sure the selection took hold before any pixel is judged, so a failure further down is
  // about drawing.
  ASSERT_TRUE(VG->Selection()->IsCellSelected(0, 1));
  auto B = Shot();
  const TRect R = VG->CellRect(0, 1);
  const COLORREF Expected = ColorToRGB(ApproximateColor(RGB(64, 64, 64), clHighlight, 63));
  // Near the right edge the label shows its fill and not its caption, so one exact pixel is
  // enough.
  EXPECT_EQ(Pixel(B.get(), R.Right - 3, R.Top + R.Height() / 2), Expected);
  EXPECT_GT(CountOf(B.get(), R, ColorToRGB(clWhite)), 0) << "the caption is white";
  const TRect Unselected = VG->CellRect(0, 2);
  // The same point in an unselected label must differ; otherwise the expected colour could simply
  // be what all labels have.
  EXPECT_NE(Pixel(B.get(), Unselected.Right - 3, Unselected.Top + Unselected.Height() / 2), Expected);
}

// Services of a theme engine, as a display backend installs them.
class TThemedServices : public TCustomStyleServices {
 public:
  // The fixture asserts that Enabled, read back through ThemeServices(), equals the test
  // parameter, so this answer is what makes the themed run themed.
  bool Available() const override { return true; }
  bool Enabled() const override { return true; }
};

// The parameter tells whether theme services are installed; the same measurements must hold both
// ways.
class LabelImages : public Drawing, public ::testing::WithParamInterface<bool> {
 protected:
  void TearDown() override {
    // Runs for the classic case too, where nothing was installed, so both cases leave the same
    // state behind.
    SetStyleServices(nullptr);
    Drawing::TearDown();
  }
};

TEST_P(LabelImages, TakeTheImageWidthPlusTwoBeforeTheCaption) {
  if (GetParam()) SetStyleServices(std::make_unique<TThemedServices>());
  // Also catches services left over from an earlier test, which would turn the classic case into a
  // second themed one.
  ASSERT_EQ(ThemeServices()->Enabled(), GetParam());
  // Both halves are red, so the whole 12 by 8 image can be found by one colour.
  auto Images = HalvedImages(12, 8, clRed, clRed);
  // The grid is handed a plain pointer while this function owns the list, so the last line
  // detaches it before the list is destroyed.
  VG->LabelColParams()->SetImages(Images.get());
  VG->LabelColParams()->SetFillStyle(cfstSolidVx);
  TRowLabelVx* L = Row("ID")->RowLabel();
  L->SetCaption("M");
  L->Font()->SetColor(clBlue);
  const TRect R = VG->CellRect(0, 0);
  const COLORREF Red = ColorToRGB(clRed), Blue = ColorToRGB(clBlue);

  // The image list stays assigned; the index of -1 alone must remove the image box.
  L->SetImageIndex(-1);
  auto Without = Shot();
  EXPECT_EQ(CountOf(Without.get(), R, Red), 0) << "no image box without an image";
  const Integer PlainText = FirstColumnOf(Without.get(), R, Blue);
  // FirstColumnOf returns -1 when the colour is absent, and that value would spoil the difference
  // taken later.
  ASSERT_GE(PlainText, 0);

  L->SetImageIndex(0);
  auto With = Shot();
  const Integer FirstRed = FirstColumnOf(With.get(), R, Red);
  EXPECT_GE(FirstRed, R.Left);
  // The box is 14 pixels wide for a 12 pixel image, so the image may start at most two pixels
  // after the cell's left edge.
  EXPECT_LE(FirstRed + 12, R.Left + 12 + 2) << "the image lies in its box";
  // Both shots draw the same letter in the same font, so its own left margin cancels out and the
  // difference is the box alone: 12 + 2 = 14.
  EXPECT_EQ(FirstColumnOf(With.get(), R, Blue) - PlainText, 12 + 2) << "the caption moves by the box";
  VG->LabelColParams()->SetImages(nullptr);
}

// Each parameter value becomes a separate test, with the suffix Classic for false and Themed for
// true.
INSTANTIATE_TEST_SUITE_P(Drawing, LabelImages, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& I) {
                           return std::string(I.param ? "Themed" : "Classic");
                         });

// --- category rows -------------------------------------------------------------

TEST_F(CategoryDrawing, ACategoryRowIsDrawnOnceAcrossBothColumns) {
  auto B = Shot();
  // Row 0 is the first category, rows 1 and 2 its field rows.
  ASSERT_EQ(VG->FieldRowAtRow(0), nullptr);
  // DrawCell records its calls in order and Paint clears the record first, so these are the calls
  // of the last paint, from left to right if the base grid asks in that order.
  std::vector<TDrawingGrid::TCellCall> Row0;
  for (const auto& C : VG->Calls)
    if (C.Row == 0) Row0.push_back(C);
  // Fatal on a mismatch, because the next lines index both entries.
  ASSERT_EQ(Row0.size(), 2u) << "the base grid asks for both cells";
  // The counts are sizes of the drawn group list before and after the inherited DrawCell. The
  // first cell adds one entry, for example 0 to 1, and the second finds it there and adds none, 1
  // to 1.
  EXPECT_EQ(Row0[0].DrawnAfter, Row0[0].DrawnBefore + 1) << "the first cell draws the row";
  EXPECT_EQ(Row0[1].DrawnAfter, Row0[1].DrawnBefore) << "the second paints nothing";
  const TRect Data = VG->CellRect(1, 0);
  EXPECT_EQ(Pixel(B.get(), Data.Right - 3, Data.Top + 2), ColorToRGB(clYellow)) << "the band spans the data column";
  // The caption's font colour inside the data column shows that the text is not cut off at the
  // column border.
  EXPECT_GT(CountOf(B.get(), Data, ColorToRGB(VG->RowCategories()->Font()->Color())), 0)
      << "the long caption runs into the data column";
  // The list serves a single paint. Entries left in it would keep the next paint from starting its
  // counts at zero.
  EXPECT_TRUE(VG->DrawnGroupList().empty()) << "emptied after the paint";
}

TEST_F(CategoryDrawing, AFieldRowUnderACategoryHasOneIndentationBoxAndTheLastOneABottomLine) {
  auto B = Shot();
  // The indentation box is taken to be as wide as a default row is high, so D / 2 from the left
  // edge is its middle.
  const Integer D = VG->DefaultRowHeight();
  const COLORREF Band = ColorToRGB(clYellow);
  const COLORREF Line = ColorToRGB(VG->LabelColParams()->HorzLineColor());
  // With equal colours the bottom pixel could not tell a closed box from an open one.
  ASSERT_NE(Band, Line);
  const TRect First = VG->CellRect(0, 1), Last = VG->CellRect(0, 2);
  ASSERT_NE(VG->FieldRowAtRow(1), nullptr);
  ASSERT_NE(VG->FieldRowAtRow(2), nullptr);
  EXPECT_EQ(Pixel(B.get(), First.Left + D / 2, First.Top + First.Height() / 2), Band);
  // A point near the right edge already has the label's own colour, so the band colour is confined
  // to the box.
  EXPECT_EQ(Pixel(B.get(), First.Right - 3, First.Top + First.Height() / 2),
            ColorToRGB(Row("ID")->RowLabel()->Color()))
      << "one box only: the label starts after it";
  EXPECT_EQ(Pixel(B.get(), First.Left + D / 2, First.Bottom - 1), Band) << "not the last child";
  // The same bottom pixel is read in both rows: band colour under the first child, line colour
  // under the last one.
  EXPECT_EQ(Pixel(B.get(), Last.Left + D / 2, Last.Bottom - 1), Line) << "the last child closes its box";
}

// --- search highlights -------------------------------------------------------------

TEST_F(Drawing, MatchesOutsideAShortCellCountInABoxAtHalfTheFontSize) {
  VG->SearchPanel()->SetEnabled(true);
  VG->SetSearchEditorMode(true);
  ASSERT_TRUE(VG->SearchPanel()->Active());
  DS->Edit();
  // The field holds 40 characters: the three last ones lie beyond the cell.
  DS->FieldByName("NAME")->SetAsString("a" + String(33, 'x') + "aaa");
  // The narrow grid leaves the data cell too short for the text. The text has 1 + 33 + 3 = 37
  // characters, with one match at its start and three at its far end.
  VG->SetWidth(150);
  DS->Post();
  VG->SearchPanel()->InterSetSearchingText("a");
  auto B = Shot();
  std::vector<std::pair<String, Integer>> ForName;
  // The recording belongs to the latest paint, as Paint empties it before drawing.
  for (const auto& C : VG->Counters) ForName.push_back(C);
  ASSERT_FALSE(ForName.empty());
  bool Three = false;
  for (const auto& C : ForName)
    if (C.first == "3") {
      Three = true;
      // Integer division: a font size of 9 would give 4.
      EXPECT_EQ(C.second, VG->Font()->Size() / 2);
    }
  EXPECT_TRUE(Three) << "three matches lie beyond the cell";
  const TRect R = VG->CellRect(1, 1);
  // This corner of the cell holds the counter's box, whose background is the normal highlight
  // colour.
  EXPECT_EQ(Pixel(B.get(), R.Right - 2, R.Top + 1), ColorToRGB(VG->SearchPanel()->NormalHighlightBackColor()));
}

// --- borders ---------------------------------------------------------------------

TEST_F(Drawing, BordersFollowTheLabelAndDataLineSettings) {
  struct TCase {
    const char* Name;
    Integer Col;
    TGridCellBorderTypeVx Border;
    bool LabelLines, DataLines;
    bool Drawn;
  };
  // In the second and the last case the other column's lines are switched on, so a border that
  // followed the wrong setting would be reported as drawn.
  const TCase Cases[] = {
      {"label right with lines", 0, cbtRightVx, true, false, true},
      {"label right without", 0, cbtRightVx, false, true, false},
      {"label bottom with lines", 0, cbtBottomVx, true, false, true},
      {"data bottom with lines", 1, cbtBottomVx, false, true, true},
      {"data bottom without", 1, cbtBottomVx, true, false, false},
  };
  for (const TCase& C : Cases) {
    VG->LabelColParams()->SetVertLines(C.LabelLines);
    VG->LabelColParams()->SetHorzLines(C.LabelLines);
    VG->GridLineParams()->SetDataVertLines(C.DataLines);
    VG->GridLineParams()->SetDataHorzLines(C.DataLines);
    // Boundaries are off so that the answer depends on the line settings alone.
    VG->GridLineParams()->SetGridBoundaries(false);
    // IsDraw starts as true and is passed by reference, so a false result must come from the call
    // itself.
    bool IsDraw = true, IsExtent = false;
    TColor Color = clNone;
    VG->CheckDrawCellBorder(C.Col, 1, C.Border, IsDraw, Color, IsExtent);
    EXPECT_EQ(IsDraw, C.Drawn) << C.Name;
    // The colour is compared for drawn label borders only; the right and the bottom border are
    // both expected in HorzLineColor.
    if (C.Drawn && C.Col == 0) {
      EXPECT_EQ(Color, VG->LabelColParams()->HorzLineColor()) << C.Name;
    }
  }
}

TEST_F(Drawing, TheGridBoundaryWithEqualLineColoursIsTheDarkColour) {
  TDBVertGridLineParamsVx* LP = VG->GridLineParams();
  LP->SetGridBoundaries(true);
  LP->SetDataVertLines(true);
  LP->SetDataHorzLines(true);
  LP->SetDataVertColor(clSilver);
  LP->SetDataHorzColor(clSilver);
  // With clDefault the boundary has no colour of its own, so it has to be derived from the two
  // data line colours.
  LP->SetDataBoundaryColor(clDefault);
  bool IsDraw = true, IsExtent = false;
  TColor Color = clNone;
  // The right border of the last column is the outer edge of the grid, which makes it a boundary
  // and not an inner line.
  VG->CheckDrawCellBorder(VG->ColCount() - 1, 1, cbtRightVx, IsDraw, Color, IsExtent);
  EXPECT_TRUE(IsDraw);
  EXPECT_EQ(Color, LP->GetDarkColor());
  LP->SetDataHorzColor(clRed);
  // The flag is handed in and out by reference, so it is set again before the second call.
  IsDraw = true;
  VG->CheckDrawCellBorder(VG->ColCount() - 1, 1, cbtRightVx, IsDraw, Color, IsExtent);
  EXPECT_EQ(Color, MightierColor(clSilver, clRed)) << "different colours: the mightier one";
}

// --- data cells -------------------------------------------------------------------

TEST_F(Drawing, AnEmptyDataSetLeavesTheDataCellsBlank) {
  while (!DS->IsEmpty()) DS->Delete();
  // A colour of its own for row 2 gives a known background to count in its data cell.
  VG->Rows()->Items(2)->SetColor(clAqua);
  auto B = Shot();
  const TRect R = VG->CellRect(1, 2);
  // The cell is inset by one pixel on each side to leave out its borders. Every pixel inside must
  // be aqua, so for a 100 by 18 cell the count is 98 * 16 = 1568, and a single pixel of text would
  // lower it.
  EXPECT_EQ(CountOf(B.get(), TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1), ColorToRGB(clAqua)),
            (R.Width() - 2) * (R.Height() - 2));
}

TEST_F(Drawing, TheCellParameterEventsRunForEveryDataCell) {
  std::vector<String> Seen;
  // Background is a reference, so the assignment below is what changes the cell's fill. The
  // handler sees every data row but recolours AMOUNT alone.
  VG->SetOnGetCellParams([&](TObject*, TFieldRowVx* R, TFont*, TColor& Background, TGridDrawState) {
    Seen.push_back(R->FieldName());
    if (R->FieldName() == "AMOUNT") Background = clLime;
  });
  auto B = Shot();
  // Seen is never cleared, so equality demands one call for each row, in row order, from setting
  // the handler to the end of the shot.
  EXPECT_EQ(Seen, (std::vector<String>{"ID", "NAME", "AMOUNT", "NOTE"}));
  const TRect R = VG->CellRect(1, 2);
  EXPECT_EQ(Pixel(B.get(), R.Right - 3, R.Top + 2), ColorToRGB(clLime));
}

}  // namespace
}  // namespace vx::test
