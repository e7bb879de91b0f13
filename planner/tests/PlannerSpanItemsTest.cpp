// Span items: reading the items of a view's period, the two orders, the
// in-cell geometry, the stand-in of a dragged item and the painting of a
// box (colours, frames, out-info marks, clipping and right-to-left).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "foundation/VexorLangConsts.h"
#include "planner/PlannerDataVx.h"
#include "planner/PlannersVx.h"
#include "planner/tests/PlannerControlTestSupport.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Graphics.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx::test {

// A view of one day whose boxes lie where the test puts them: a fixed
// column of 50 and a fixed row of 30 pixels before data cells of 150 x 40.
// Each item's box gets the rectangle (in scrolling-area pixels) that Place
// gives it, horizontal time and the marks the test asks for.
class TSpanBoxTestViewVx : public TTestDayViewVx {
  VX_CLASS(TSpanBoxTestViewVx, TTestDayViewVx)
 public:
  static constexpr Integer FixedWidth = 50, FixedHeight = 30, ColWidth = 150, RowHeight = 40;

  explicit TSpanBoxTestViewVx(TComponent* AOwner) : TTestDayViewVx(AOwner) {}

  void BuildGridData() override {
    SetFixedColCount(1);
    SetFixedRowCount(1);
    SetGridSize(4, 8);
    SetColWidths(0, FixedWidth);
    for (Integer I = 1; I < 4; ++I) SetColWidths(I, ColWidth);
    SetRowHeights(0, FixedHeight);
    for (Integer J = 1; J < 8; ++J) SetRowHeights(J, RowHeight);
    TTestDayViewVx::BuildGridData();
  }
  void GetCellType(Integer ACol, Integer ARow, TPlannerViewCellTypeVx& CellType, Integer& LocalCol,
                   Integer& LocalRow) override {
    LocalCol = ACol;
    LocalRow = ARow;
    CellType = ACol == 0 || ARow == 0 ? pctTopLeftCellVx : pctDataCellVx;
  }
  void InitSpanItem(TTimeSpanDisplayItemVx* Span) override {
    Span->SetStartTime(Span->PlanItem()->StartTime());
    Span->SetEndTime(Span->PlanItem()->EndTime());
    Span->SetTimeOrientation(Orientation);
    Span->SetDrawBackOutInfo(Marks);
    Span->SetDrawForwardOutInfo(Marks);
    Span->SetAllowedInteractiveChanges(TSpanInteractiveChanges{sichSpanMovingVx});
    auto It = Boxes.find(Span->PlanItem()->Title());
    if (It != Boxes.end()) Span->SetBoundRect(It->second);
  }

  // Box rectangles by item title; an item without one gets an empty box.
  std::map<String, TRect> Boxes;
  TTimeOrientationVx Orientation = toHorizontalVx;
  bool Marks = false;
};

VX_IMPLEMENT_CLASS(TSpanBoxTestViewVx)

namespace {

// The screen colour at a client point of C.
TColor ScreenColorAt(TControl* C, Integer X, Integer Y) {
  const TPoint S = C->ClientToScreen(TPoint(X, Y));
  const UInt32 P = HeadlessBackend()->ScreenPixel(S.X, S.Y);
  return static_cast<TColor>(((P >> 16) & 0xFF) | (P & 0xFF00) | ((P & 0xFF) << 16));
}

bool CloseColors(TColor A, TColor B, Integer Tolerance = 3) {
  const TColorRef X = ColorToRGB(A), Y = ColorToRGB(B);
  for (Integer Shift : {0, 8, 16})
    if (std::abs(Integer((X >> Shift) & 0xFF) - Integer((Y >> Shift) & 0xFF)) > Tolerance) return false;
  return true;
}

class PlannerSpanItemsTest : public PlannerControlOnForm {
 protected:
  void SetUp() override {
    PlannerControlOnForm::SetUp();
    Source = new TPlannerDataSourceVx(Form);
    Source->Resources()->Add()->SetName("Anna");
    Control->SetPlannerDataSource(Source);
    View = static_cast<TSpanBoxTestViewVx*>(Control->CreatePlannerGrid(TSpanBoxTestViewVx::StaticClass(), Form));
    View->SetCurrentTime(March15);
    ProcessPendingMessages();
  }

  // A titled item of the first resource from Hour to EndHour (hours of 15 March).
  TPlannerDataItemVx* Add(const String& Title, Double Hour, Double EndHour, bool WithResource = true) {
    TPlannerDataItemVx* Item = Source->CreatePlannerItem();
    Item->SetTitle(Title);
    Item->SetStartTime(March15 + Hour / 24);
    Item->SetEndTime(March15 + EndHour / 24);
    if (WithResource) Item->SetResource(Source->Resources()->Items(0));
    Source->AddItem(Item);
    return Item;
  }
  // The view read again and painted.
  void Repaint() {
    View->PlannerDataSourceChanged();
    View->Invalidate();
    ProcessPendingMessages();
  }
  // A box at R in scrolling-area pixels shows at R shifted by the fixed column and row.
  static TRect OnClient(const TRect& R) {
    return TRect(R.Left + TSpanBoxTestViewVx::FixedWidth, R.Top + TSpanBoxTestViewVx::FixedHeight,
                 R.Right + TSpanBoxTestViewVx::FixedWidth, R.Bottom + TSpanBoxTestViewVx::FixedHeight);
  }
  TColor At(Integer X, Integer Y) { return ScreenColorAt(View, X, Y); }
  // Whether any pixel of Area (client coordinates) differs from the colour of
  // its own row in column XRef, where only the gradient shows.
  bool AnythingDrawnIn(const TRect& Area, Integer XRef) {
    for (Integer Y = Area.Top; Y < Area.Bottom; ++Y) {
      const TColor Row = At(XRef, Y);
      for (Integer X = Area.Left; X < Area.Right; ++X)
        if (At(X, Y) != Row) return true;
    }
    return false;
  }
  // Whether Area holds a pixel darker than the box colours (a mark picture).
  bool DarkPixelIn(const TRect& Area) {
    for (Integer Y = Area.Top; Y < Area.Bottom; ++Y)
      for (Integer X = Area.Left; X < Area.Right; ++X)
        if (GetColorLuminance(At(X, Y)) < 90) return true;
    return false;
  }

  TPlannerDataSourceVx* Source = nullptr;
  TSpanBoxTestViewVx* View = nullptr;
};

}  // namespace

// ---------------------------------------------------------------------------
// Reading the period

TEST_F(PlannerSpanItemsTest, TheItemsOfThePeriodBecomeSpanItems) {
  TPlannerDataItemVx* Zero = Add("zero", 10, 10);
  TPlannerDataItemVx* EndsAtStart = Add("before", -2, 0);
  TPlannerDataItemVx* Hidden = Add("hidden", 11, 12, false);
  TPlannerDataItemVx* Shown = Add("shown", 13, 14);
  View->SetOnReadPlannerDataItem(
      [&](TPlannerControlVx*, TCustomPlannerViewVx*, TPlannerDataItemVx* Item, bool& Read) { Read = Item != Hidden; });
  View->PlannerDataSourceChanged();
  EXPECT_NE(View->SpanItemByPlanItem(Zero), nullptr) << "a zero-length item inside the period is read";
  EXPECT_EQ(View->SpanItemByPlanItem(EndsAtStart), nullptr) << "an end is exclusive";
  EXPECT_EQ(View->SpanItemByPlanItem(Hidden), nullptr) << "the application kept it off the view";
  ASSERT_NE(View->SpanItemByPlanItem(Shown), nullptr);
  EXPECT_EQ(View->SpanItemsCount(), 2);
  // The hidden item has no resource: its group is shown all the same.
  EXPECT_TRUE(View->ShowUnassignedResource());
  ASSERT_EQ(View->ResourcesViewCount(), 2);
  EXPECT_EQ(View->ResourcesView(1).Resource, nullptr);
  // Boxes are located in the scrolling area and start left-aligned.
  TTimeSpanDisplayItemVx* Span = View->SpanItemByPlanItem(Shown);
  EXPECT_EQ(Span->HorzLocating(), brrlGridRolAreaVx);
  EXPECT_EQ(Span->VertLocating(), brrlGridRolAreaVx);
  EXPECT_EQ(Span->Alignment(), taLeftJustify);
}

// ---------------------------------------------------------------------------
// Orders and in-cell geometry

TEST_F(PlannerSpanItemsTest, OrdersSortLongerBoxesOfADayFirst) {
  struct TBox {
    const char* Title;
    Double FromHour, ToHour;  // hours from 1 March
  };
  // Read in this order; the comments give the order by span.
  const TBox Boxes[] = {
      {"2 March", 24 + 9, 24 + 10},       // 4: starts a day later
      {"1-2 March", 9, 24 + 17},          // 2: ends before 1-3 March
      {"1 March late", 15, 16},           // 3: a one-day box, its item starts after 1-2 March's
      {"1-3 March", 11, 48 + 17},         // 1: the longest box of 1 March
      {"2 March same", 24 + 9, 24 + 10},  // 5: equal keys keep their reading order
  };
  std::vector<std::unique_ptr<TPlannerDataItemVx>> Items;
  std::vector<std::unique_ptr<TTimeSpanDisplayItemVx>> Owned;
  std::vector<TTimeSpanDisplayItemVx*> Spans;
  const TDateTime March1 = EncodeDate(2027, 3, 1);
  for (const TBox& B : Boxes) {
    Items.emplace_back(Source->CreatePlannerItem());
    Items.back()->SetTitle(B.Title);
    Items.back()->SetStartTime(March1 + B.FromHour / 24);
    Items.back()->SetEndTime(March1 + B.ToHour / 24);
    Owned.push_back(std::make_unique<TTimeSpanDisplayItemVx>(View, Items.back().get()));
    Owned.back()->SetStartTime(Items.back()->StartTime());
    Owned.back()->SetEndTime(Items.back()->EndTime());
    Spans.push_back(Owned.back().get());
  }
  auto Titles = [](std::vector<TTimeSpanDisplayItemVx*> List,
                   Integer (*Compare)(const TTimeSpanDisplayItemVx*, const TTimeSpanDisplayItemVx*)) {
    std::stable_sort(List.begin(), List.end(), [Compare](auto* A, auto* B) { return Compare(A, B) < 0; });
    std::vector<String> R;
    for (auto* S : List) R.push_back(S->PlanItem()->Title());
    return R;
  };
  EXPECT_EQ(Titles(Spans, &TCustomPlannerViewVx::CompareSpanItemFuncBySpan),
            (std::vector<String>{"1-3 March", "1-2 March", "1 March late", "2 March", "2 March same"}));
  // By plan: start, then end, whatever the days.
  EXPECT_EQ(Titles(Spans, &TCustomPlannerViewVx::CompareSpanItemFuncByPlan),
            (std::vector<String>{"1-2 March", "1-3 March", "1 March late", "2 March", "2 March same"}));
}

TEST_F(PlannerSpanItemsTest, InCellColumnsAndRowsShareOnePixelLine) {
  TPlannerDataItemVx* Item = Add("box", 9, 10);
  TTimeSpanDisplayItemVx Span(View, Item);
  struct TCase {
    Integer Count, From, To;
    Integer Left, Right;  // from a 100 pixel wide cell at x = 200
  };
  const TCase Cases[] = {
      {3, 1, 1, 233, 267}, {3, 0, 0, 200, 234}, {3, 2, 2, 266, 300},
      {3, 0, 2, 200, 300}, {2, 1, 1, 250, 301}, {0, 0, 0, 200, 300},  // no columns: unchanged
  };
  for (const TCase& C : Cases) {
    Span.SetInCellCols(C.Count);
    Span.SetInCellFromCol(C.From);
    Span.SetInCellToCol(C.To);
    TRect R(200, 10, 300, 30);
    View->CalcRectForInCellCols(&Span, R);
    EXPECT_EQ(R, TRect(C.Left, 10, C.Right, 30)) << C.Count << " columns, " << C.From << ".." << C.To;
    // The same split of a 100 pixel high cell.
    Span.SetInCellRows(C.Count);
    Span.SetInCellFromRow(C.From);
    Span.SetInCellToRow(C.To);
    TRect V(10, 200, 30, 300);
    View->CalcRectForInCellRows(&Span, V);
    EXPECT_EQ(V, TRect(10, C.Left, 30, C.Right)) << C.Count << " rows, " << C.From << ".." << C.To;
  }
}

// ---------------------------------------------------------------------------
// The stand-in of a dragged item

TEST_F(PlannerSpanItemsTest, AStandInTakesTheBoxAndTheTimesOfItsItem) {
  TPlannerDataItemVx* Item = Add("week piece", 9, 24 * 9);
  TTimeSpanDisplayItemVx Piece(View, Item);
  // One week row's piece of a longer item.
  Piece.SetStartTime(March15 + 2);
  Piece.SetEndTime(March15 + 4);
  Piece.SetBoundRect(TRect(5, 6, 70, 26));
  Piece.SetHorzLocating(brrlGridRolAreaVx);
  Piece.SetStartGridRollPos(5);
  Piece.SetStopGridRolPosl(70);
  Piece.SetInCellCols(3);
  Piece.SetInCellFromCol(1);
  Piece.SetInCellToCol(2);
  Piece.SetGridColNum(4);
  Piece.SetVisible(false);
  TDummyTimeSpanDisplayItemVx Dummy(View, nullptr);
  Dummy.Assign(&Piece);
  EXPECT_EQ(Dummy.PlanItem(), Item);
  EXPECT_EQ(Dummy.StartTime(), Item->StartTime()) << "the whole item, not the piece";
  EXPECT_EQ(Dummy.EndTime(), Item->EndTime());
  EXPECT_EQ(Dummy.BoundRect(), TRect(5, 6, 70, 26));
  EXPECT_EQ(Dummy.HorzLocating(), brrlGridRolAreaVx);
  EXPECT_EQ(Dummy.VertLocating(), brrlWindowClientVx);
  EXPECT_EQ(Dummy.StartGridRollPos(), 5);
  EXPECT_EQ(Dummy.StopGridRolPosl(), 70);
  EXPECT_EQ(Dummy.InCellCols(), 3);
  EXPECT_EQ(Dummy.InCellFromCol(), 1);
  EXPECT_EQ(Dummy.InCellToCol(), 2);
  EXPECT_EQ(Dummy.GridColNum(), 4);
  EXPECT_TRUE(Dummy.Visible()) << "visibility is not copied";
  // Anything but a span item is ignored.
  TDummyTimeSpanDisplayItemVx Other(View, nullptr);
  Other.Assign(Item);
  EXPECT_EQ(Other.PlanItem(), nullptr);
}

TEST_F(PlannerSpanItemsTest, DoubleClickOpensTheItemDialogWhenTheSpanLookAllowsIt) {
  TPlannerDataItemVx* Item = Add("box", 9, 10);
  View->PlannerDataSourceChanged();
  std::vector<TPlannerDataItemVx*> Opened;
  Control->SetOnShowPlanItemDialog(
      [&](TPlannerControlVx*, TCustomPlannerViewVx*, TPlannerDataItemVx* I, TPlanItemChangeModeVx Mode) {
        EXPECT_EQ(Mode, picmModifyVx);
        Opened.push_back(I);
      });
  View->SpanItemByPlanItem(Item)->DblClick();
  EXPECT_EQ(Opened, std::vector<TPlannerDataItemVx*>{Item});
  Control->TimeSpanParams()->SetDblClickOpenEventEditor(false);
  View->SpanItemByPlanItem(Item)->DblClick();
  EXPECT_EQ(Opened.size(), 1u);
}

// ---------------------------------------------------------------------------
// Painting

TEST_F(PlannerSpanItemsTest, BoxColoursComeFromTheItemOrFromTheSpanLook) {
  TPlannerDataItemVx* Item = Add("", 9, 10);
  const TRect Box(20, 10, 120, 110);
  View->Boxes[""] = Box;
  const TRect R = OnClient(Box);
  TPlannerControlTimeSpanParamsVx* Params = Control->TimeSpanParams();
  struct TCase {
    TColor ItemFill;
    TColor Fill, Alt, Frame;
  };
  const TColor Own = RGB(200, 60, 40);
  const TCase Cases[] = {
      {clDefault, Params->GetActualColor(), Params->GetActualAltColor(), Params->GetActualBorderColor()},
      {Own, Own, ChangeRelativeColorLuminance(Own, 20), TColor(clNone)},
  };
  for (const TCase& C : Cases) {
    Item->SetFillColor(C.ItemFill);
    const TColor Frame = C.Frame == clNone ? Item->GetFrameColor() : C.Frame;
    Repaint();
    const Integer Mid = (R.Left + R.Right) / 2;
    EXPECT_TRUE(CloseColors(At(Mid, R.Top + 1), C.Fill)) << "top of the gradient, item colour " << C.ItemFill;
    EXPECT_TRUE(CloseColors(At(Mid, R.Bottom - 2), C.Alt)) << "bottom of the gradient";
    EXPECT_EQ(At(Mid, R.Top), ColorToRGB(Frame));
    EXPECT_EQ(At(R.Left, (R.Top + R.Bottom) / 2), ColorToRGB(Frame));
    EXPECT_EQ(At(R.Right - 1, R.Bottom - 1), ColorToRGB(Frame));
    EXPECT_NE(At(R.Right, (R.Top + R.Bottom) / 2), ColorToRGB(Frame)) << "nothing beyond the box";
  }
}

TEST_F(PlannerSpanItemsTest, SelectedBoxesGetADoubleFrameAndTheDraggedItemsStandInIsSelected) {
  TPlannerDataItemVx* A = Add("A", 9, 10);
  TPlannerDataItemVx* B = Add("B", 11, 12);
  A->SetFillColor(RGB(200, 60, 40));
  B->SetFillColor(RGB(200, 60, 40));
  View->Boxes["A"] = TRect(20, 10, 120, 60);
  View->Boxes["B"] = TRect(20, 100, 120, 150);
  const TRect RA = OnClient(View->Boxes["A"]), RB = OnClient(View->Boxes["B"]);
  const TColor Frame = ColorToRGB(A->GetFrameColor());
  TColor Outer = Frame;
  auto Doubled = [&](const TRect& R) { return At(R.Left + 1, (R.Top + R.Bottom) / 2) == Outer; };
  Repaint();
  EXPECT_FALSE(Doubled(RA));
  View->SetSelectedPlanItem(A);
  Repaint();
  EXPECT_TRUE(Doubled(RA));
  EXPECT_FALSE(Doubled(RB));
  // With the focus the double frame takes the highlight, half way to the view's font colour.
  View->SetFocus();
  ASSERT_TRUE(View->Focused());
  Repaint();
  const TColor Focused = ColorToRGB(ApproximateColor(clHighlight, View->Font()->Color(), 127));
  EXPECT_EQ(At(RA.Left, (RA.Top + RA.Bottom) / 2), Focused);
  EXPECT_EQ(At(RA.Left + 1, (RA.Top + RA.Bottom) / 2), Focused);
  EXPECT_EQ(At(RB.Left, (RB.Top + RB.Bottom) / 2), Frame) << "unselected boxes keep their own frame";
  Outer = Focused;
  // B is selected while A is dragged: only A's stand-in shows as selected.
  View->SetSelectedPlanItem(B);
  View->StartSpanMove(View->SpanItemByPlanItem(A), TPoint(RA.Left + 10, RA.Top + 10));
  View->SetPlannerState(psSpanMovingVx);
  Repaint();
  EXPECT_EQ(View->SpanItemByPlanItem(A), nullptr) << "the dragged item's own box is left out";
  ASSERT_NE(View->SpanItemByPlanItem(View->DummyPlanItem()), nullptr);
  EXPECT_TRUE(Doubled(RA));
  EXPECT_FALSE(Doubled(RB)) << "no other box is selected while an item moves";
  View->StopPlannerState(false);
}

TEST_F(PlannerSpanItemsTest, MarksShowTheirDatesOnlyWhereBothDatesFit) {
  Add("", 9, 10);
  View->Marks = true;
  TCanvas* C = View->Canvas();
  C->Font()->Assign(Control->TimeSpanParams()->Font());
  TVexorLanguageConsts* L = VexorLanguageConsts();
  const Integer W0 = static_cast<Integer>(
      Round(C->TextWidth(L->PlannerPeriodFromVx() + ": DD MMM " + L->PlannerPeriodToVx() + ": DD MMM") * 1.2));
  ASSERT_LT(W0 + 2, 400) << "the wide box must pass the width test";
  struct TCase {
    Integer Width;
    bool Texts;
  };
  for (const TCase& Case : {TCase{W0, false}, TCase{W0 + 1, true}, TCase{400, true}}) {
    View->Boxes[""] = TRect(10, 10, 10 + Case.Width, 50);
    const TRect R = OnClient(View->Boxes[""]);
    Repaint();
    const Integer Mid = (R.Left + R.Right) / 2;
    const TRect Inner(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
    EXPECT_TRUE(DarkPixelIn(TRect(Inner.Left, Inner.Top, Inner.Left + 15, Inner.Bottom))) << "start mark";
    EXPECT_TRUE(DarkPixelIn(TRect(Inner.Right - 15, Inner.Top, Inner.Right, Inner.Bottom))) << "end mark";
    EXPECT_EQ(AnythingDrawnIn(TRect(Inner.Left + 16, Inner.Top, Mid - 2, Inner.Bottom), Mid), Case.Texts)
        << "start date, width " << Case.Width;
    EXPECT_EQ(AnythingDrawnIn(TRect(Mid + 2, Inner.Top, Inner.Right - 16, Inner.Bottom), Mid), Case.Texts)
        << "end date, width " << Case.Width;
  }
  // Vertical time: the marks sit in the top-left and bottom-left squares, without dates.
  View->Orientation = toVerticalVx;
  View->Boxes[""] = TRect(10, 10, 410, 110);
  const TRect R = OnClient(View->Boxes[""]);
  Repaint();
  EXPECT_TRUE(DarkPixelIn(TRect(R.Left + 1, R.Top + 1, R.Left + 16, R.Top + 16)));
  EXPECT_TRUE(DarkPixelIn(TRect(R.Left + 1, R.Bottom - 16, R.Left + 16, R.Bottom - 1)));
  EXPECT_FALSE(AnythingDrawnIn(TRect(R.Left + 20, R.Top + 1, R.Right - 2, R.Bottom - 1), R.Right - 2));
}

TEST_F(PlannerSpanItemsTest, BoxesAreClippedToTheDataAreaAndMirroredRightToLeft) {
  TPlannerDataItemVx* Item = Add("", 9, 10);
  Item->SetFillColor(RGB(200, 60, 40));
  // Reaching back over the fixed column and row.
  View->Boxes[""] = TRect(-30, -20, 100, 60);
  Repaint();
  const TColor Fill = At(100, 60);
  ASSERT_TRUE(CloseColors(Fill, RGB(200, 60, 40), 40));
  EXPECT_FALSE(CloseColors(At(30, 60), Fill, 40)) << "the fixed column keeps its cells";
  EXPECT_FALSE(CloseColors(At(100, 20), Fill, 40)) << "the fixed row keeps its cells";
  // The mirrored view shows the box at the other side of its client area.
  View->Boxes[""] = TRect(10, 10, 110, 60);
  View->SetBiDiMode(bdRightToLeft);
  Repaint();
  const Integer W = View->ClientWidth();
  const TRect R = OnClient(View->Boxes[""]);
  EXPECT_TRUE(CloseColors(At(W - (R.Left + R.Right) / 2, 60), Fill, 40));
  EXPECT_FALSE(CloseColors(At((R.Left + R.Right) / 2, 60), Fill, 40));
}

TEST_F(PlannerSpanItemsTest, TitlesGoToTheReadingSideOfTheBox) {
  Add("Meeting", 9, 10);
  View->Boxes["Meeting"] = TRect(10, 10, 310, 50);
  for (bool RTL : {false, true}) {
    View->SetBiDiMode(RTL ? bdRightToLeft : bdLeftToRight);
    Repaint();
    TRect R = OnClient(View->Boxes["Meeting"]);
    if (RTL) R = RightToLeftReflectRect(View->ClientRect(), R);
    const Integer Mid = (R.Left + R.Right) / 2;
    EXPECT_EQ(AnythingDrawnIn(TRect(R.Left + 2, R.Top + 1, Mid, R.Bottom - 1), Mid), !RTL) << RTL;
    EXPECT_EQ(AnythingDrawnIn(TRect(Mid, R.Top + 1, R.Right - 2, R.Bottom - 1), Mid), RTL) << RTL;
  }
}

TEST_F(PlannerSpanItemsTest, OnDrawSpanItemTakesTheBoxOver) {
  TPlannerDataItemVx* Item = Add("Call", 9, 10);
  View->Boxes["Call"] = TRect(20, 10, 120, 60);
  View->SetSelectedPlanItem(Item);
  Integer Calls = 0;
  bool TakeOver = true;
  Control->SetOnDrawSpanItem([&](TPlannerControlVx* PC, TCustomPlannerViewVx* V, TTimeSpanDisplayItemVx* Span,
                                 const TRect& Rect, TDrawSpanItemArgsVx* Args, bool& Processed) {
    ++Calls;
    EXPECT_EQ(PC, Control);
    EXPECT_EQ(V, View);
    EXPECT_EQ(Span->PlanItem(), Item);
    EXPECT_EQ(Rect, OnClient(TRect(20, 10, 120, 60)));
    EXPECT_EQ(Args->Text(), "Call");
    EXPECT_TRUE(Args->DrawState().Contains(sidsSelectedVx));
    EXPECT_EQ(Args->FillColor(), Control->TimeSpanParams()->GetActualColor());
    EXPECT_FALSE(Processed);
    V->Canvas()->Brush()->SetColor(clLime);
    V->Canvas()->FillRect(Rect);
    Processed = TakeOver;
  });
  Repaint();
  EXPECT_GE(Calls, 1);
  EXPECT_EQ(At(70, 60), ColorToRGB(clLime));
  // Not processed: the default box is painted over the handler's fill.
  TakeOver = false;
  Repaint();
  EXPECT_NE(At(120, 60), ColorToRGB(clLime));
  Control->SetOnDrawSpanItem(nullptr);
}

}  // namespace vx::test

VX_PUBLISHED(vx::test::TSpanBoxTestViewVx) {}
