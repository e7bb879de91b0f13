#pragma once
// Shared by the planner tests: a view that stands alone (no control) with
// the defaults a test chooses, and the box of what a painter drew.

#include <gtest/gtest.h>

#include "planner/PlannersVx.h"
#include "platform/vcl/Graphics.h"

namespace vx::test {

// A view whose defaults and current-time line the test sets, which makes
// vertical areas of its own and counts the layout changes and reloads its
// areas and periods ask for.
class TestPlannerView : public TCustomPlannerViewVx {
 public:
  using TCustomPlannerViewVx::TCustomPlannerViewVx;

  THoursBarAreaVx* CreateHoursBarArea() override { return new THoursVertBarAreaVx(this); }
  TDayNameAreaVx* CreateDayNameArea() override { return new TDayNameVertAreaVx(this); }
  TResourceCaptionAreaVx* CreateResourceCaptionArea() override { return new TResourceVertCaptionAreaVx(this); }
  Integer DefaultHoursBarSize() override { return HoursBarSize; }
  bool IsResourceCaptionNeedVisible() override { return HasResources; }
  bool IsDayNameAreaNeedVisible() override { return ShowDayNames; }
  void GridLayoutChanged() override {
    ++LayoutChanges;
    TCustomPlannerViewVx::GridLayoutChanged();
  }
  void ResetLoadedTimeRange() override {
    ++Reloads;
    TCustomPlannerViewVx::ResetLoadedTimeRange();
  }
  TRect GetCurrentTimeLineRect() override { return LineRect; }
  // The line goes on the canvas the painter was given.
  void DrawCurTimeLineRect(const TRect& Line, const TRect& Clip) override {
    ++LinesDrawn;
    if (PaintCanvas) DrawCurTimeLineRectOn(PaintCanvas, Line, Clip);
  }

  Integer HoursBarSize = 40;
  bool HasResources = false;
  bool ShowDayNames = true;
  Integer LayoutChanges = 0;
  Integer Reloads = 0;
  TRect LineRect;
  Integer LinesDrawn = 0;
  TCanvas* PaintCanvas = nullptr;
};

// The smallest rectangle holding every pixel of Area that is not Background.
inline TRect PaintedBox(TBitmap& B, TColor Background, TRect Area = TRect(0, 0, -1, -1)) {
  if (Area.Right < 0) Area = TRect(0, 0, B.Width(), B.Height());
  TRect Box(Area.Right, Area.Bottom, Area.Left, Area.Top);
  for (Integer Y = Area.Top; Y < Area.Bottom; ++Y)
    for (Integer X = Area.Left; X < Area.Right; ++X)
      if (B.Canvas()->Pixels(X, Y) != Background) {
        Box.Left = std::min(Box.Left, X);
        Box.Top = std::min(Box.Top, Y);
        Box.Right = std::max(Box.Right, X + 1);
        Box.Bottom = std::max(Box.Bottom, Y + 1);
      }
  return Box.Left < Box.Right ? Box : TRect();
}

}  // namespace vx::test

#include <map>
#include <utility>
#include <vector>

#include "planner/PlannerDataVx.h"
#include "planner/tests/PlannerControlTestSupport.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/DateUtils.h"
#include "platform/win/Headless.h"
#include "platform/win/Locale.h"
#include "platform/win/Windows.h"

namespace vx::test {

// The window class of the plain host windows that planner controls stand
// on in the tests, registered the first time it is asked for.
inline const char* RegisterPlannerHostClass() {
  static const bool Registered = [] {
    WNDCLASS WC;
    WC.lpfnWndProc = DefWindowProc;
    WC.lpszClassName = "VxPlannerViewHost";
    RegisterClass(&WC);
    return true;
  }();
  (void)Registered;
  return "VxPlannerViewHost";
}

// A planner control without tool box on a host window of the headless
// screen (HostBounds) over a data source, with a view of class V that Open
// makes once the test chose its locale, resources and size. What each cell
// was handed to paint is recorded by (column, row).
template <class V>
class PlannerHostedViewTest : public ::testing::Test, public TViewOnScreen {
 protected:
  explicit PlannerHostedViewTest(const TRect& HostBounds) : FHostBounds(HostBounds) {}

  TControl* MouseTarget() override { return View; }
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    Host = CreateWindowEx(0, RegisterPlannerHostClass(), "", WS_POPUP | WS_VISIBLE, FHostBounds.Left, FHostBounds.Top,
                          FHostBounds.Width(), FHostBounds.Height(), nullptr, nullptr, nullptr, nullptr);
    Source = new TPlannerDataSourceVx(nullptr);
  }
  void TearDown() override {
    delete Control;
    delete Source;
    if (IsWindow(Host)) DestroyWindow(Host);
    ProcessPendingMessages();
    SetUserDefaultLCID(0x0409);
  }

  // The control, Width by Height, and its view showing the period of Day
  // in Locale (with the first weekday FirstDayOfWeek when given).
  void OpenView(TDateTime Day, LCID Locale, Integer Width, Integer Height, const char* FirstDayOfWeek = nullptr) {
    SetUserDefaultLCID(Locale);
    if (FirstDayOfWeek) SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, FirstDayOfWeek);
    Control = new TPlannerControlVx(nullptr);
    Control->SetOptions(TPlannerViewOptionsVx{pvoUseGlobalWorkingTimeCalendarVx, pvoHighlightTodayVx});
    Control->SetBounds(0, 0, Width, Height);
    Control->SetParentWindow(Host);
    Control->SetPlannerDataSource(Source);
    Control->HandleNeeded();
    View = static_cast<V*>(Control->CreatePlannerGrid(V::StaticClass(), Control));
    View->SetOnDrawCell([this](TCustomPlannerViewVx*, Integer ACol, Integer ARow, const TRect&, TGridDrawState,
                               TPlannerViewCellTypeVx Type, Integer, Integer, TPlannerViewCellDrawArgsVx* Args,
                               bool&) {
      Texts[{ACol, ARow}] = Args->Text;
      BackColors[{ACol, ARow}] = Args->BackColor;
      Types[{ACol, ARow}] = Type;
    });
    Control->SetCurrentTime(Day);
    ProcessPendingMessages();
  }

  TPlannerResourceVx* AddResource(const String& Name) { return AddPlannerResource(Source, Name); }
  TPlannerDataItemVx* AddItem(TDateTime Start, TDateTime End, TPlannerResourceVx* Resource = nullptr,
                              const String& Title = "Item") {
    return AddPlannerItem(Source, Start, End, Resource, Title);
  }
  // The pieces of Item in placement order.
  std::vector<TTimeSpanDisplayItemVx*> PiecesOf(TPlannerDataItemVx* Item) {
    std::vector<TTimeSpanDisplayItemVx*> Result;
    for (Integer I = 0; I < View->SortedSpanCount(); ++I)
      if (View->SortedSpans(I)->PlanItem() == Item) Result.push_back(View->SortedSpans(I));
    return Result;
  }
  TRect CellRect(Integer ACol, Integer ARow) { return View->CellRect(ACol, ARow, false, true); }
  static TRect Drawn(TTimeSpanDisplayItemVx* Span) {
    TRect R;
    Span->GetInGridDrawRect(R);
    return R;
  }
  const String& TextAt(Integer ACol, Integer ARow) { return Texts[{ACol, ARow}]; }
  TColor BackAt(Integer ACol, Integer ARow) { return BackColors[{ACol, ARow}]; }
  TPlannerViewCellTypeVx TypeAt(Integer ACol, Integer ARow) { return Types[{ACol, ARow}]; }
  void Repaint() {
    Texts.clear();
    BackColors.clear();
    Types.clear();
    View->Invalidate();
    ProcessPendingMessages();
  }

  THeadlessBackend* Headless = nullptr;
  HWND Host = nullptr;
  TPlannerDataSourceVx* Source = nullptr;
  TPlannerControlVx* Control = nullptr;
  V* View = nullptr;
  std::map<std::pair<Integer, Integer>, String> Texts;
  std::map<std::pair<Integer, Integer>, TColor> BackColors;
  std::map<std::pair<Integer, Integer>, TPlannerViewCellTypeVx> Types;

 private:
  TRect FHostBounds;
};

// A day view in small: column 0 holds the hours, columns 1 and 2 the data
// of the data source's first two resources; row 0 the resource captions,
// row 1 the day names, rows 2 to 5 the hours 00:00, 08:00, 12:00 and
// 17:00 of the start date. It records what each cell was handed.
class TestGridView : public TestPlannerView {
 public:
  static constexpr Integer Cols = 3, Rows = 6, CellWidth = 60, CellHeight = 20;
  static constexpr Integer Hours[] = {0, 8, 12, 17};

  using TestPlannerView::TestPlannerView;

  void BuildGridData() override {
    SetFixedColCount(1);
    SetFixedRowCount(2);
    SetGridSize(Cols, Rows);
    for (Integer I = 0; I < Cols; ++I) SetColWidths(I, CellWidth);
    for (Integer J = 0; J < Rows; ++J) SetRowHeights(J, CellHeight);
    for (Integer J = 2; J < Rows; ++J) GetCell(0, J)->SetValue(Variant(CellToDateTime(0, J)));
    ++Builds;
    TestPlannerView::BuildGridData();
  }
  void GetCellType(Integer ACol, Integer ARow, TPlannerViewCellTypeVx& CellType, Integer& LocalCol,
                   Integer& LocalRow) override {
    LocalCol = ACol;
    LocalRow = ARow;
    if (ACol == 0)
      CellType = ARow < 2 ? pctTopLeftCellVx : pctTimeCellVx;
    else
      CellType = ARow == 0 ? pctResourceCaptionCellVx : ARow == 1 ? pctDayNameCellVx : pctDataCellVx;
  }
  TDateTime CellToDateTime(Integer, Integer ARow) override {
    if (ARow < 1 || ARow >= Rows) return 0;
    return ARow == 1 ? StartDate() : StartDate() + Hours[ARow - 2] / 24.0;
  }
  TDateTime GetDataCellTimeLength() override { return 1.0 / 24; }
  TPlannerResourceVx* GetResourceAtCell(Integer ACol, Integer) override {
    TPlannerDataSourceVx* Source = PlannerDataSource();
    if (!Source || ACol < 1 || ACol > Source->Resources()->Count()) return nullptr;
    return Source->Resources()->Items(ACol - 1);
  }
  void MakeSpanItems() override {
    ++SpanRuns;
    TestPlannerView::MakeSpanItems();
  }
  void TimerEvent() override {
    ++Ticks;
    TestPlannerView::TimerEvent();
  }

  // The form loader's brackets.
  void BeginLoading() { Loading(); }
  void EndLoading() { Loaded(); }
  void SetBarsPerResource(Integer Bars, Integer DataColsOffset) {
    FBarsPerRes = Bars;
    FDataColsOffset = DataColsOffset;
  }

  Integer Builds = 0;
  Integer SpanRuns = 0;
  Integer Ticks = 0;
};

// What one cell was handed to paint.
struct TCellRecord {
  TPlannerViewCellTypeVx CellType = pctTopGridLineCellVx;
  TStateBooleanVx WorkTime = stUndefinedVx;
  TStateBooleanVx TodayDate = stUndefinedVx;
  bool HighlightToday = false;
  bool Selected = false;
  String Text;
  String HoursStr;
  String MinutesStr;
  TPlannerResourceVx* Resource = nullptr;
  TColor BackColor = clNone;
  bool DrawTimeLine = false;
  TRect DrawTimeRect;
};

// A planner control on a window of the headless screen, with one
// TestGridView that is shown and active, over a data source with two
// resources. Every cell the view paints is recorded by (column, row).
class PlannerViewWindowTest : public ::testing::Test, public TViewOnScreen {
 protected:
  TControl* MouseTarget() override { return View; }
  static constexpr Integer HostX = 40, HostY = 40;

  void SetUp() override {
    RegisterPlannerHostClass();
    SetUserDefaultLCID(0x0409);
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    Host = CreateWindowEx(0, "VxPlannerViewHost", "", WS_POPUP | WS_VISIBLE, HostX, HostY, 400, 300, nullptr, nullptr,
                          nullptr, nullptr);
    Control = new TPlannerControlVx(nullptr);
    Control->SetBounds(0, 0, 300, 200);
    Control->SetParentWindow(Host);
    Source = new TPlannerDataSourceVx(nullptr);
    Source->Resources()->Add()->SetName("Anna");
    Source->Resources()->Add()->SetName("Ben");
    Control->SetPlannerDataSource(Source);
    View = new TestGridView(Control);
    View->SetParent(Control);
    View->SetOnDrawCell([this](TCustomPlannerViewVx*, Integer ACol, Integer ARow, const TRect& ARect,
                               TGridDrawState State, TPlannerViewCellTypeVx CellType, Integer, Integer,
                               TPlannerViewCellDrawArgsVx* Args, bool& Processed) {
      TCellRecord& R = Cells[{ACol, ARow}];
      R.CellType = CellType;
      R.WorkTime = Args->WorkTime;
      R.TodayDate = Args->TodayDate;
      R.HighlightToday = Args->HighlightToday;
      R.Selected = State.Contains(gdSelected);
      R.Text = Args->Text;
      R.Resource = Args->Resource;
      R.BackColor = Args->BackColor;
      if (CellType == pctTimeCellVx) {
        auto* T = static_cast<TPlannerViewTimeCellDrawArgsVx*>(Args);
        R.HoursStr = T->HoursStr;
        R.MinutesStr = T->MinutesStr;
        R.DrawTimeLine = T->DrawTimeLine;
        R.DrawTimeRect = T->DrawTimeRect;
      }
      Processed = ProcessAll;
      if (OnCell) OnCell(ACol, ARow, ARect, Processed);
    });
    View->SetCurrentTime(Monday);
    View->SetVisible(true);
    Control->HandleNeeded();
    View->SetActiveMode(true);
    Drain();
  }

  void TearDown() override {
    delete Control;
    delete Source;
    if (IsWindow(Host)) DestroyWindow(Host);
    Drain();
    SetUserDefaultLCID(0x0409);
  }

  static void Drain() { ProcessPendingMessages(); }

  // Paints the view again from scratch and records its cells.
  void Repaint() {
    Cells.clear();
    View->Invalidate();
    Drain();
  }
  const TCellRecord& Cell(Integer ACol, Integer ARow) { return Cells[{ACol, ARow}]; }

  // The colour on the screen at the middle of a cell of the view.
  TColor ColorOfCell(Integer ACol, Integer ARow) {
    Drain();
    const TPoint P = Centre(View->CellRect(ACol, ARow, false, true));
    return PixelAt(P.X, P.Y);
  }

  const TDateTime Monday = EncodeDate(2024, 3, 4);
  THeadlessBackend* Headless = nullptr;
  HWND Host = nullptr;
  TPlannerControlVx* Control = nullptr;
  TPlannerDataSourceVx* Source = nullptr;
  TestGridView* View = nullptr;
  std::map<std::pair<Integer, Integer>, TCellRecord> Cells;
  bool ProcessAll = false;
  // Called after the record, with the canvas as the view set it for the cell.
  std::function<void(Integer ACol, Integer ARow, const TRect& ARect, bool& Processed)> OnCell;
};

}  // namespace vx::test
