// Drawing of the pivot grid on the headless backend: what each paint pass
// writes into the cells (the filled draw parameters, recorded) and the
// pixels it leaves.

#include <algorithm>

#include "pivot/tests/PivotGridFixture.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Gdi.h"
#include "platform/win/Messages.h"

namespace vx::pivotgridtest {
namespace {

// The pivot grid with its paint recorded: the display text of every axis
// and data cell drawn, the filter buttons drawn, and the canvas as the
// paint left it.
class TRecordingPivotGrid : public TPivotGridVx {
 public:
  // What it records comes from the last Paint alone: Texts and the counters are refilled there,
  // and Captured is replaced at its end. A test therefore reads them after a paint and before the
  // next one.
  explicit TRecordingPivotGrid(TComponent* AOwner) : TPivotGridVx(AOwner) {}
  struct TText {
    Integer Col, Row;
    String Text;
  };
  void FillAxisValueCellParams(TPivotCellDrawParamsVx* Params, Integer ACol, Integer ARow, const TRect& ARect,
                               TGridDrawState AState, TPivotCellVx* Cell) override {
    // The base runs first because it fills Params; DisplayValue read before it would not yet be
    // the text of this cell.
    TPivotGridVx::FillAxisValueCellParams(Params, ACol, ARow, ARect, AState, Cell);
    // Fills made outside Paint are not recorded, so a text in Texts means the cell took part in
    // the paint itself.
    if (Recording) Texts.push_back({ACol, ARow, Params->DisplayValue()});
  }
  void FillDataCellParams(TPivotCellDrawParamsVx* Params, Integer ACol, Integer ARow, const TRect& ARect,
                          TGridDrawState AState, TPivotCellVx* Cell) override {
    TPivotGridVx::FillDataCellParams(Params, ACol, ARow, ARect, AState, Cell);
    if (Recording) Texts.push_back({ACol, ARow, Params->DisplayValue()});
  }
  void DrawFilterButton(TRect& ARect, TGridDrawState AState, bool HasHiddenKeys) override {
    ++FilterButtons;
    if (HasHiddenKeys) ++HiddenKeyButtons;
    TPivotGridVx::DrawFilterButton(ARect, AState, HasHiddenKeys);
  }
  void Paint() override {
    Texts.clear();
    FilterButtons = HiddenKeyButtons = 0;
    Recording = true;
    TPivotGridVx::Paint();
    Recording = false;
    // The copy is made while Paint still runs, when the canvas holds the finished picture. It
    // starts at the client origin, so client coordinates from CellRect index the bitmap directly.
    Captured = std::make_unique<TBitmap>();
    Captured->SetPixelFormat(pf32bit);
    Captured->SetSize(ClientWidth(), ClientHeight());
    BitBlt(Captured->Canvas()->Handle(), 0, 0, ClientWidth(), ClientHeight(), Canvas()->Handle(), 0, 0, SRCCOPY);
  }
  // Returns the first record of the cell. The marker text keeps a cell that was not painted apart
  // from one painted with an empty text, which ValueTexts expects for a missing aggregate.
  String TextAt(Integer Col, Integer Row) const {
    for (const TText& T : Texts)
      if (T.Col == Col && T.Row == Row) return T.Text;
    return "<not drawn>";
  }
  bool Recording = false;
  std::vector<TText> Texts;
  Integer FilterButtons = 0;
  Integer HiddenKeyButtons = 0;
  std::unique_ptr<TBitmap> Captured;
};

class PivotGridDrawingTest : public PivotGridFixture {
 protected:
  void SetUp() override {
    PivotGridFixture::SetUp();
    // The plain grid made by the base SetUp is replaced by the recording one. Grid is pointed at
    // the new one too, so that Build, Vis and the other inherited helpers work on the grid that
    // records.
    delete Grid;
    RG = new TRecordingPivotGrid(Form);
    RG->SetParent(Form);
    RG->SetBounds(0, 0, 600, 400);
    RG->SetPivotDataSource(DS);
    Grid = RG;
    Pump();
  }
  // Forces one fresh paint and returns its picture. Messages already queued are handled before
  // Captured is dropped, so an earlier pending paint cannot pass for this one. The bitmap stays
  // owned by the grid, and the next paint replaces it.
  TBitmap* Shot() {
    Pump();
    RG->Captured.reset();
    RG->Invalidate();
    RG->Update();
    Pump();
    EXPECT_TRUE(RG->Captured) << "the grid painted";
    return RG->Captured.get();
  }
  COLORREF Pixel(Integer X, Integer Y) { return GetPixel(RG->Captured->Canvas()->Handle(), X, Y); }
  // Right and Bottom are exclusive, as in any TRect; an empty rectangle counts 0.
  Integer CountOf(const TRect& R, COLORREF Color) {
    Integer N = 0;
    for (Integer X = R.Left; X < R.Right; ++X)
      for (Integer Y = R.Top; Y < R.Bottom; ++Y)
        if (Pixel(X, Y) == Color) ++N;
    return N;
  }
  // Pixels inside a cell's lines that differ from its background.
  Integer InkIn(const TRect& Cell) {
    // Leaves out one pixel at the left and top and two at the right and bottom. A cell of
    // 0,0,64,20 gives 1,1,62,18, which is 61 * 17 = 1037 pixels to look at.
    const TRect R{Cell.Left + 1, Cell.Top + 1, Cell.Right - 2, Cell.Bottom - 2};
    // The bottom left inner pixel stands for the background, so the count is right only where text
    // and signs stay clear of that corner.
    const COLORREF Back = Pixel(R.Left, R.Bottom - 1);
    return (R.Right - R.Left) * (R.Bottom - R.Top) - CountOf(R, Back);
  }
  TRecordingPivotGrid* RG = nullptr;
};

TEST_F(PivotGridDrawingTest, SubtotalAndGrandTotalLabels) {
  // The two row fields take columns 0 and 1, which puts A and B in columns 2 and 3 and the grand
  // total in column 4. Two header rows come first, so 2020/1 is row 2.
  Build({"Year", "Quarter"}, {"Country"}, {{"Amount", svtSumVx}});
  Shot();
  // Rows: 2020/1, 2020/2, 2020 Total, 2021/1, 2021 Total, Grand Total.
  EXPECT_EQ(RG->TextAt(0, 4), "2020 Total");
  EXPECT_EQ(RG->TextAt(0, 6), "2021 Total");
  EXPECT_EQ(RG->TextAt(0, 7), "Grand Total");
  // Above the first grand-total column, in the last column axis row.
  EXPECT_EQ(RG->TextAt(4, 1), "Grand Total");
  EXPECT_EQ(RG->TextAt(2, 1), "A");
}

struct TValueTextCase {
  const char* Label;
  TPivotValueTypeVx Function;
  const char* DisplayFormat;
  Integer Col, Row;
  const char* Expected;
};

TEST_F(PivotGridDrawingTest, ValueTexts) {
  // With Country down and Year across, row 2 is A, row 3 is B, column 1 is 2020 and column 2 is
  // 2021. A in 2020 sums 1234.5 + 0.25 = 1234.75 over two sales, averaging 617.375; B has no sale
  // in 2020, so that cell is empty.
  Load({{"A", 2020, 1, 1234.5}, {"A", 2021, 1, 2}, {"B", 2021, 1, 1000000}, {"A", 2020, 2, 0.25}});
  const std::vector<TValueTextCase> Cases = {
      {"a sum has two decimals and thousands", svtSumVx, "", 1, 2, "1,234.75"},
      {"millions", svtSumVx, "", 2, 3, "1,000,000.00"},
      {"a missing aggregate is empty", svtSumVx, "", 1, 3, ""},
      {"a count has no decimals", svtCountVx, "", 1, 2, "2"},
      {"the field's format wins", svtSumVx, "0.0", 1, 2, "1234.8"},
      {"an average", svtAvgVx, "", 1, 2, "617.38"},
  };
  for (const TValueTextCase& Case : Cases) {
    Build({"Country"}, {"Year"}, {{"Amount", Case.Function}});
    // Set after Build, which clears and adds the value fields again, and before Shot, so that the
    // paint uses it.
    DS->ActualValueFields()->Items(0)->SetDisplayFormat(Case.DisplayFormat);
    Shot();
    EXPECT_EQ(RG->TextAt(Case.Col, Case.Row), Case.Expected) << Case.Label;
  }
}

TEST_F(PivotGridDrawingTest, ASumWithACountShowsTheCountInParentheses) {
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}, {"Amount", svtCountVx}});
  TPivotCellVx* Cell = Vis(1, 3);
  // The two values are planted by hand, in the order of the value fields: the sum, then the count.
  // The text is asked for directly, without a paint.
  Cell->ArrayValue = {Variant(1234.5), Variant(7)};
  EXPECT_EQ(Grid->DataCellDisplayText(1, Cell), "1,234.50 (7)");
  // The cell belongs to the grid, so the planted values are taken out again.
  Cell->ArrayValue.clear();
}

TEST_F(PivotGridDrawingTest, FilterButtonsFollowTheOption) {
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  Shot();
  EXPECT_EQ(RG->FilterButtons, 2) << "one per field caption";
  EXPECT_EQ(RG->HiddenKeyButtons, 0);
  // A field that hides values shows the filter glyph, fully opaque.
  DS->PivotFields()->FindFieldByName("Country")->KeyValueStates()->ItemByKeyValue("B")->SetVisible(false);
  DS->SetDataFilter();
  Shot();
  EXPECT_EQ(RG->HiddenKeyButtons, 1);
  // Two header rows and A are left, where the unfiltered grid had five rows with B and the grand
  // total.
  EXPECT_EQ(Grid->VisPivotRowCount(), 3) << "B is filtered out, and one country needs no grand total";
  {
    // The glyph is the data grid's filter picture: a funnel whose rim is a
    // row of eight black pixels above black, four grey, black.
    TRect Button, Area;
    Grid->GetFilterButtonRect(Grid->CellRect(0, 1, false, false), Button, Area, false);
    const auto Is = [&](Integer X, Integer Y, COLORREF C) { return Pixel(X, Y) == C; };
    // The colours are compared exactly, so a glyph blended with the background would not be found.
    const COLORREF Black = RGB(0, 0, 0), Grey = RGB(128, 128, 128);
    bool Found = false;
    // The search looks at two rows and eight columns at a time, hence the bounds Y + 1 and X + 8.
    for (Integer Y = Button.Top; Y + 1 < Button.Bottom && !Found; ++Y)
      for (Integer X = Button.Left; X + 8 <= Button.Right && !Found; ++X) {
        // The pixels on both sides must not be black, so the run is exactly eight long. Below it,
        // offsets 1 and 6 are black and 2 to 5 grey.
        bool Rim = !Is(X - 1, Y, Black) && !Is(X + 8, Y, Black) && Is(X + 1, Y + 1, Black) && Is(X + 6, Y + 1, Black);
        for (Integer I = 0; I < 8; ++I) Rim = Rim && Is(X + I, Y, Black);
        for (Integer I = 2; I < 6; ++I) Rim = Rim && Is(X + I, Y + 1, Grey);
        Found = Rim;
      }
    EXPECT_TRUE(Found);
  }
  // O is a copy; the change reaches the grid only through SetOptions.
  TPivotGridOptionsVx O = Grid->Options();
  O.Exclude(pgoDataFiltersVx);
  Grid->SetOptions(O);
  Shot();
  EXPECT_EQ(RG->FilterButtons, 0);
  // The caption's text area takes the whole cell.
  const TRect CR = Grid->CellRect(0, 1, false, false);
  const TRect Area = Grid->GetCellContentRect(0, 1, CR, Vis(0, 1));
  EXPECT_GT(Area.Right, CR.Right - 30);
}

TEST_F(PivotGridDrawingTest, AProcessedDataCellIsLeftToTheHandler) {
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  // The focus is put on the very cell the handler paints, so a selection drawn over the red would
  // show up in the count.
  Grid->FocusCell(1, 2, true);
  Grid->SetOnDrawDataCell([this](TCustomPivotGridVx*, Integer ACol, Integer ARow, TPivotCellDrawParamsVx*,
                                 bool& Processed) {
    // For other cells the handler leaves Processed as it came, and the grid draws them.
    if (ACol != 1 || ARow != 2) return;
    TCanvas* C = Grid->Canvas();
    C->Brush()->SetColor(clRed);
    C->FillRect(Grid->CellRect(ACol, ARow, false, false));
    Processed = true;
  });
  Shot();
  TRect R = Grid->CellRect(1, 2, false, false);
  R = TRect{R.Left + 1, R.Top + 1, R.Right - 2, R.Bottom - 2};
  // No selection colour, no text: only the handler's red.
  EXPECT_EQ(CountOf(R, ColorToRGB(clRed)), (R.Right - R.Left) * (R.Bottom - R.Top));
  // Its neighbour is drawn by the grid.
  const TRect N = Grid->CellRect(2, 2, false, false);
  EXPECT_EQ(CountOf(N, ColorToRGB(clRed)), 0);
  EXPECT_EQ(RG->TextAt(2, 2), "30.00");
}

// A handler may ask for a sign: a filled square or a framed circle at the
// cell's left, the text after it.
TEST_F(PivotGridDrawingTest, ASignAskedForByTheHandlerStandsAtTheLeft) {
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  // Keeps the selection away from cell (1, 2), whose colours are counted.
  Grid->FocusCell(3, 3, true);
  for (TPivotCellSignTypeVx Sign : {pcstRectangleVx, pcstCircleVx}) {
    Grid->SetOnDrawDataCell([Sign](TCustomPivotGridVx*, Integer ACol, Integer ARow, TPivotCellDrawParamsVx* P, bool&) {
      if (ACol != 1 || ARow != 2) return;
      P->SetSignType(Sign);
      P->SetSignFillColor(clRed);
      P->SetSignFrameColor(clBlue);
    });
    Shot();
    const TRect R = Grid->CellRect(1, 2, false, false);
    const Integer H = R.Bottom - R.Top;
    // For a cell 20 pixels high starting at x = 100, Square covers x from 100 to 120 and Rest
    // starts at 122.
    const TRect Square{R.Left, R.Top, R.Left + H + 1, R.Bottom};
    const TRect Rest{R.Left + H + 2, R.Top, R.Right, R.Bottom};
    EXPECT_GT(CountOf(Square, ColorToRGB(clRed)), 10) << Sign;
    EXPECT_EQ(CountOf(Rest, ColorToRGB(clRed)), 0) << Sign;
    // The frame colour is set for both signs, but only the circle may show it.
    EXPECT_EQ(CountOf(Square, ColorToRGB(clBlue)) > 0, Sign == pcstCircleVx) << Sign;
    EXPECT_EQ(RG->TextAt(1, 2), "30.00");
  }
}

TEST_F(PivotGridDrawingTest, AGroupScrolledAwayShowsItsLabelInTheFirstVisibleRow) {
  // Rows 2 to 5 are A's four years, row 6 is A's subtotal, and B follows from row 7. Row 4 is thus
  // in the middle of the group.
  Load({{"A", 2019, 1, 1}, {"A", 2020, 1, 2}, {"A", 2021, 1, 3}, {"A", 2022, 1, 4}, {"B", 2020, 1, 5}});
  Build({"Country", "Year"}, {"Quarter"}, {{"Amount", svtSumVx}});
  ASSERT_EQ(Grid->FixedRowCount(), 2);
  Shot();
  const TRect Middle = Grid->CellRect(0, 4, false, false);
  EXPECT_EQ(InkIn(Middle), 0) << "a continuation row shows no label";
  Grid->SetTopRow(4);
  Shot();
  // The row keeps its index when the grid scrolls, but its place changes, so the rectangle is
  // fetched again.
  const TRect Top = Grid->CellRect(0, 4, false, false);
  EXPECT_GT(InkIn(Top), 20) << "the label and sign of A";
  // The first visible row being the group's subtotal shows its own text.
  Grid->SetTopRow(6);
  Shot();
  EXPECT_EQ(RG->TextAt(0, 6), "A Total");
}

TEST_F(PivotGridDrawingTest, AnUnboundGridSaysItsDataIsNotLoaded) {
  Grid->SetPivotDataSource(nullptr);
  Shot();
  const TRect Client = Grid->ClientRect();
  // A box of 120 by 16 pixels about the centre of the client area, where the message is expected.
  const TRect Middle{Client.Right / 2 - 60, Client.Bottom / 2 - 8, Client.Right / 2 + 60, Client.Bottom / 2 + 8};
  EXPECT_GT(InkIn(Middle), 30);
  Grid->SetPivotDataSource(DS);
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  Shot();
  EXPECT_FALSE(Grid->GridTextIsVisible());
}

TEST_F(PivotGridDrawingTest, TheCurrentCellsHeadersAreShaded) {
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  Grid->FocusCell(2, 3, true);
  Shot();
  const TRect Shaded = Grid->CellRect(0, 3, false, false);
  const TRect Plain = Grid->CellRect(0, 2, false, false);
  // Three pixels in from the bottom right corner lies inside the lines and away from the short
  // label, so the background colours are compared.
  EXPECT_NE(Pixel(Shaded.Right - 3, Shaded.Bottom - 3), Pixel(Plain.Right - 3, Plain.Bottom - 3));
}

}  // namespace
}  // namespace vx::pivotgridtest

namespace vx::pivotgridtest {
namespace {

class PivotGridToolTipTest : public PivotGridFixture {
 protected:
  THintInfo HintAt(const TPoint& P) {
    // The hit test takes screen coordinates, while CursorPos in the hint request below is in
    // client coordinates.
    Grid->Perform(WM_NCHITTEST, 0, PointToLParam(Grid->ClientToScreen(P)));
    THintInfo Info;
    Info.HintControl = Grid;
    Info.CursorPos = P;
    // A known text to start from: a handler that leaves the hint alone returns it unchanged.
    Info.HintStr = "untouched";
    Grid->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info));
    return Info;
  }
  TPoint InCell(Integer Col, Integer Row) {
    const TRect R = Grid->CellRect(Col, Row, false, false);
    return TPoint(R.Left + 6, R.Top + R.Height() / 2);
  }
};

TEST_F(PivotGridToolTipTest, ATruncatedCellShowsItsWholeTextAtItsBottomLeft) {
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  Grid->SetDefaultColWidth(40);
  Grid->SetShowToolTips(true);
  // Turning tool tips on must also switch on the control's own hints and stop it following its
  // parent.
  EXPECT_TRUE(Grid->TControl::ShowHint());
  EXPECT_FALSE(Grid->ParentShowHint());
  // "Grand Total" does not fit in 40 pixels; "A" does.
  const THintInfo Cut = HintAt(InCell(0, 4));
  EXPECT_EQ(Cut.HintStr, "Grand Total");
  const TRect R = Grid->CellRect(0, 4, false, false);
  EXPECT_EQ(Cut.HintPos, Grid->ClientToScreen(TPoint(R.Left, R.Bottom)));
  EXPECT_NE(HintAt(InCell(0, 2)).HintStr, "A");
  Grid->SetShowToolTips(false);
  EXPECT_NE(HintAt(InCell(0, 4)).HintStr, "Grand Total");
}

}  // namespace
}  // namespace vx::pivotgridtest
