// The planner view base: its life inside the control, periods, working
// time, locale, areas, layout, data pipeline and selected range.

#include <algorithm>

#include "foundation/VexorLangConsts.h"
#include "planner/PlannerDataVx.h"
#include "planner/PlannersVx.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Locale.h"
#include "platform/win/Messages.h"

namespace vx {

// Carries a planner view through its life inside the control: it loads the items of the shown
// period, wraps them in span items, lays out the grid and keeps selection and locale in step. A
// new current time sets the start date, and a changed start date reloads the span items; notices
// from the data source lead to ResetAllData, which also rebuilds the layout. Both paths read the
// items before the resource blocks, and those before grouping and positions. Loading and inactive
// views are held back, and catch up in Loaded and SetActiveMode.
VX_IMPLEMENT_CLASS(TCustomPlannerViewVx)
VX_IMPLEMENT_CLASS(TDrawSpanItemArgsVx)
VX_IMPLEMENT_CLASS(TMoveHintWindow)
VX_IMPLEMENT_CLASS(TPlannerViewSelectedRangeVx)

void TMoveHintWindow::Dispatch(TMessage& Message) {
  // Handled without erasing: the paint covers the whole window.
  if (Message.Msg == WM_ERASEBKGND) {
    // A result of 1 tells Windows that the background is done, which avoids the flicker of erasing
    // before painting.
    Message.Result = 1;
    return;
  }
  THintWindow::Dispatch(Message);
}

// ---------------------------------------------------------------------------
// Construction and destruction

TCustomPlannerViewVx::TCustomPlannerViewVx(TComponent* AOwner) : TCustomSpreadGridVx(AOwner) {
  // The grid made its line colours before this class existed.
  RecreateFactoryParts();
  TCustomGridVx::SetOptions(
      TGridOptionsVx{goFixedVertLineVx, goFixedHorzLineVx, goVertLineVx, goHorzLineVx, goDrawFocusSelectedVx});
  // The locale is read here by name: no descendant part is there yet.
  ReadLocaleInfo();
  // Depends on the line before: ReadLocaleInfo is what fills in the first day of the week.
  FFirstGridDayNum = FFirstWeekDayNum;
  SetBorderStyle(bsNone);
  // The base's two event buttons; a view class is not there yet to make others.
  TCustomPlannerViewVx::CreateGridControls();
  HorzScrollBar()->SetSmoothStep(true);
  SetShowHint(true);
  FMoveHintWindow = new TMoveHintWindow(this);
  FSpanMoveSlidingTimer = std::make_unique<TTimer>(nullptr);
  // Both timers are created switched off; this one ticks every millisecond once it is enabled.
  FSpanMoveSlidingTimer->SetEnabled(false);
  FSpanMoveSlidingTimer->SetInterval(1);
  FSpanMoveSlidingTimer->SetOnTimer([this](TObject*) { SlidingTimerEvent(); });
  SetAlign(alClient);
  FDrawCellArgs = std::make_unique<TPlannerViewCellDrawArgsVx>();
  FDrawTimeCellArgs = std::make_unique<TPlannerViewTimeCellDrawArgsVx>();
  FDayNamesCellArgs = std::make_unique<TPlannerViewDayNamesCellDrawArgsVx>();
  FDrawSpanItemArgs = std::make_unique<TDrawSpanItemArgsVx>();
  FInvalidateTime = std::make_unique<TTimer>(nullptr);
  FInvalidateTime->SetEnabled(false);
  // In milliseconds: a visible view repaints once a minute.
  FInvalidateTime->SetInterval(60000);
  FInvalidateTime->SetOnTimer([this](TObject*) { TimerEvent(); });
  // A new view starts hidden; CMVisibleChanged starts the minute timer when it is shown.
  SetVisible(false);
  FSelectedRange = std::make_unique<TPlannerViewSelectedRangeVx>();
  TCustomPlannerViewVx::SetPaintColors();
}

TCustomPlannerViewVx::~TCustomPlannerViewVx() {
  // Marks the view as being destroyed first, so that a data source notice arriving during the
  // teardown clears the spans but does not build them again.
  Destroying();
  if (TPlannerControlVx* Control = PlannerControl()) Control->RemovePlannerGrid(this);
  // The spans go before the dummy plan items, because the span of a dragged item points at
  // FDummyPlanItem.
  TCustomPlannerViewVx::ClearSpanItems();
  FDummyPlanItem.reset();
  FDummyCheckPlanItem.reset();
  FGridControls.Clear();
  delete FMoveHintWindow;
  FMoveHintWindow = nullptr;
  FSpanMoveSlidingTimer.reset();
  FInvalidateTime.reset();
}

// ---------------------------------------------------------------------------
// The control

TPlannerControlVx* TCustomPlannerViewVx::PlannerControl() const { return dynamic_cast<TPlannerControlVx*>(Parent()); }

TPlannerDataSourceVx* TCustomPlannerViewVx::PlannerDataSource() const {
  TPlannerControlVx* Control = PlannerControl();
  return Control ? Control->PlannerDataSource() : nullptr;
}

TPlannerDrawStyleVx* TCustomPlannerViewVx::ActualDrawStyle() const {
  TPlannerControlVx* Control = PlannerControl();
  return Control ? Control->GetActualDrawStyle() : PlannerDrawStyleVx();
}

Integer TCustomPlannerViewVx::ResourcesCount() {
  TPlannerDataSourceVx* Source = PlannerDataSource();
  return Source ? Source->Resources()->Count() : 0;
}

// Gives -1 without a control, or once the control has taken the view off its list; SetParent
// relies on the latter.
Integer TCustomPlannerViewVx::ViewIndex() const {
  TPlannerControlVx* Control = PlannerControl();
  return Control ? Control->FPlannerGrids.IndexOf(const_cast<TCustomPlannerViewVx*>(this)) : -1;
}

void TCustomPlannerViewVx::SetViewIndex(Integer Value) {
  TPlannerControlVx* Control = PlannerControl();
  if (!Control) return;
  // The index must name an existing place: with three views, 2 is the last one accepted and 3
  // raises.
  if (Value > Control->FPlannerGrids.Count() - 1) throw EListError("SGridIndexError");
  Control->FPlannerGrids.Move(ViewIndex(), Value);
}

// Moves the view from one control to another. Only a planner control or null is accepted as
// parent, and this is checked before anything changes, so a refused parent leaves the view where
// it was.
void TCustomPlannerViewVx::SetParent(TWinControl* AParent) {
  if (AParent == Parent()) return;
  auto* NewControl = dynamic_cast<TPlannerControlVx*>(AParent);
  if (AParent && !NewControl)
    throw Exception("TCustomPlannerGridVx.SetParent: Parent must be of TPlannerControlVx type  ");
  if (TPlannerControlVx* OldControl = PlannerControl()) {
    // The spans point at items of the old control's data source and must not survive the move.
    ClearSpanItems();
    // The control may hand the view back here to drop its parent: only a
    // view still in the list leaves it.
    if (ViewIndex() >= 0) OldControl->RemovePlannerGrid(this);
    // Taking the view off the list may already have set the new parent through a nested call; then
    // nothing is left to do.
    if (Parent() == AParent) return;
  }
  TCustomSpreadGridVx::SetParent(AParent);
  if (NewControl) {
    NewControl->AddPlannerGrid(this);
    // The dummy items come from the data source of the control, which is found through the parent,
    // so this has to wait until the parent is set.
    if (!IsLoading()) RecreateDummyData();
  }
}

// The old dummies are dropped even if there is no source to make new ones, so none outlives a
// change of source here.
void TCustomPlannerViewVx::RecreateDummyData() {
  FDummyPlanItem.reset();
  FDummyCheckPlanItem.reset();
  TPlannerDataSourceVx* Source = PlannerDataSource();
  if (!Source) return;
  FDummyCheckPlanItem.reset(Source->CreateTmpPlannerItem());
  FDummyPlanItem.reset(Source->CreateTmpPlannerItem());
}

// ---------------------------------------------------------------------------
// Mode and period

void TCustomPlannerViewVx::SetActiveMode(bool Value) {
  // Activating reads the data afresh, as nothing was kept while the view was inactive.
  if (FActiveMode == Value) return;
  FActiveMode = Value;
  // Only the active view keeps span items.
  if (FActiveMode)
    PlannerDataSourceChanged();
  else
    ClearSpanItems();
}

void TCustomPlannerViewVx::SetRangeMode(TPlannerDateRangeModeVx Value) {
  if (FRangeMode == Value) return;
  FRangeMode = Value;
  RangeModeChanged();
}

void TCustomPlannerViewVx::SetCurrentTime(TDateTime Value) {
  if (FCurrentTime == Value) return;
  FCurrentTime = Value;
  // The control hears of the new time before the start date moves.
  if (TPlannerControlVx* Control = PlannerControl()) Control->GridCurrentTimeChanged(Value);
  SetStartDate(Value);
}

// The start of the day by default; a view with longer periods snaps to its own start here.
TDateTime TCustomPlannerViewVx::AdjustDate(TDateTime Date) { return DateOf(Date); }

void TCustomPlannerViewVx::SetStartDate(TDateTime Value) {
  const TDateTime Adjusted = AdjustDate(Value);
  // Compared after adjusting: going from 10:00 to 15:00 on the same day loads nothing again, yet
  // StartDateChanged below still tells the control.
  if (FStartDate != Adjusted) {
    FStartDate = Adjusted;
    ResetLoadedTimeRange();
  }
  StartDateChanged();
}

void TCustomPlannerViewVx::StartDateChanged() {
  if (TPlannerControlVx* Control = PlannerControl()) Control->StartDateChanged();
}

// ToTime is the first moment after the period. A month covers six whole weeks, as its grid does:
// starting on 1 March it ends at 12 April. A year is counted in calendar months, so leap years
// come out right.
void TCustomPlannerViewVx::CoveragePeriod(TDateTime& FromTime, TDateTime& ToTime) {
  FromTime = FStartDate;
  switch (GetCoveragePeriodType()) {
    case pcpDayVx: ToTime = FStartDate + 1; break;
    case pcpWeekVx: ToTime = FStartDate + 7; break;
    case pcpMonthVx: ToTime = FStartDate + 6 * 7; break;
    case pcpYearVx: ToTime = IncMonth(FStartDate, 12); break;
  }
}

// One day by default, with the end not included. Reading, filtering and UpdateLocaleInfo all go by
// this period, so a view that shows more has to override it.
void TCustomPlannerViewVx::GetViewPeriod(TDateTime& AStartDate, TDateTime& AEndDate) {
  AStartDate = FStartDate;
  AEndDate = FStartDate + 1;
}

// Both directions go through SetCurrentTime, so the control is told and the data reloaded as for
// any other change of time. AppendPeriod raises in this class; a view needs its own before these
// can be used.
void TCustomPlannerViewVx::NextPeriod() { SetCurrentTime(AppendPeriod(CurrentTime(), 1)); }
void TCustomPlannerViewVx::PriorPeriod() { SetCurrentTime(AppendPeriod(CurrentTime(), -1)); }

TDateTime TCustomPlannerViewVx::AppendPeriod(TDateTime, Integer) { throw Exception("AppendPeriod is not implemented"); }

bool TCustomPlannerViewVx::NewItemParams(TDateTime& StartTime, TDateTime& EndTime, TPlannerResourceVx*& Resource) {
  StartTime = 0;
  EndTime = 0;
  Resource = nullptr;
  return true;
}

bool TCustomPlannerViewVx::NewItemParamsFromSelection(TDateTime CellStart, TDateTime CellEnd, TDateTime& StartTime,
                                                      TDateTime& EndTime, TPlannerResourceVx*& Resource) {
  const TPlannerViewSelectedRangeVx* Range = SelectedRange();
  // An empty range has equal ends, as ResetSelectedRange leaves it; then the times of the cell are
  // used. The resource is that of the current cell in both cases.
  const bool Selected = Range->ToDateTime() > Range->FromDateTime();
  StartTime = Selected ? Range->FromDateTime() : CellStart;
  EndTime = Selected ? Range->ToDateTime() : CellEnd;
  Resource = GetResourceAtCell(Col(), Row());
  return true;
}

// ---------------------------------------------------------------------------
// Working time and locale

bool TCustomPlannerViewVx::IsWorkingTime(TDateTime T) {
  TPlannerControlVx* Control = PlannerControl();
  if (!Control) return false;
  const TDateTime Day = DateOf(T);
  const TDateTime At = NormalizeDateTime(T);
  // The start belongs to working time, the end does not: with 8:00 to 17:00, a cell at 8:00 counts
  // and one at 17:00 does not. Both sides are normalized alike, so that they compare on equal
  // terms.
  return At >= NormalizeDateTime(Day + TimeOf(Control->WorkingTimeStart())) &&
         At < NormalizeDateTime(Day + TimeOf(Control->WorkingTimeEnd()));
}

bool TCustomPlannerViewVx::IsWorkingDay(TDateTime T) {
  TPlannerControlVx* Control = PlannerControl();
  // A calendar set for the control decides alone; the general set of weekdays counts only without
  // one.
  if (TWorkingTimeCalendarVx* Calendar = Control ? Control->CurWorkingTimeCalendar() : nullptr)
    return Calendar->IsWorkday(T);
  return VexorManager()->WeekWorkingDays().Contains(DateToWeekDayVx(T));
}

void TCustomPlannerViewVx::ReadLocaleInfo() {
  GetHoursTimeFormat(FHoursFormat, FAmPmPos);
  FFirstWeekDayNum = PlannerFirstWeekDayNumVx();
}

void TCustomPlannerViewVx::UpdateLocaleInfo() {
  const Integer OldFirstWeekDay = FFirstWeekDayNum;
  ReadLocaleInfo();
  if (FFirstWeekDayNum != OldFirstWeekDay) {
    // The start date snaps to the new week start where the view's periods
    // are weeks. It is found again from the middle of the shown period: the
    // start itself may lie before the period it begins (a month's grid
    // starts in the month before), or on a day the new weeks give to the
    // week before.
    TDateTime From = FStartDate, To = FStartDate;
    GetViewPeriod(From, To);
    // A week from Monday has its middle at Thursday noon. If weeks now begin on Sunday, AdjustDate
    // can take that back to the Sunday before, and the view stays on the week it showed.
    SetStartDate(From + (To - From) / 2);
  }
  // Runs even if the first weekday stayed the same, since the hours format may have changed.
  GridLayoutChanged();
  Invalidate();
}

void TCustomPlannerViewVx::Dispatch(TMessage& Message) {
  // A sizing cursor that was set ends the message here; the inherited handling would otherwise
  // choose its own cursor.
  if (Message.Msg == WM_SETCURSOR && SetSpanSizingCursor(Message)) return;
  TCustomSpreadGridVx::Dispatch(Message);
  // After the inherited handling, so that the item's hint is applied on top of what that prepared.
  if (Message.Msg == CM_HINTSHOW && Message.LParam) SpanItemHintShow(*reinterpret_cast<THintInfo*>(Message.LParam));
  if ((Message.Msg == WM_SETTINGCHANGE || Message.Msg == CM_WININICHANGE) && Showing()) UpdateLocaleInfo();
}

void TCustomPlannerViewVx::GetWeekDayNamesParams(Integer ACol, Integer, Integer& DayNum, String& DayName) {
  // At least 1, because the remainder below divides by it.
  const Integer Bars = std::max<Integer>(FBarsPerRes, 1);
  const Integer InGroup = (FRangeMode == pdrmMonthVx ? ACol - FDataColsOffset : ACol - 1) % Bars;
  // Adding Bars before the second remainder turns a negative place into a valid one: with seven
  // bars, -1 becomes 6. For column 3 outside month mode the place is 2; with the grid starting on
  // Monday, number 2, the day is 4, Wednesday. Its name index is (4 + 5) % 7 = 2, the third name
  // counted from Monday.
  DayNum = (InGroup + Bars) % Bars + 1 + FFirstGridDayNum - 1;
  while (DayNum > 7) DayNum -= 7;
  // Day number 1 = Sunday; the locale's names start on Monday.
  const LCTYPE Index = static_cast<LCTYPE>((DayNum + 5) % 7);
  switch (FDayNameFormat) {
    case dnfLongFormatVx: DayName = GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_SDAYNAME1 + Index); break;
    case dnfShortFormatVx: DayName = GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_SABBREVDAYNAME1 + Index); break;
    case dnfNonVx: DayName.clear(); break;
  }
}

// Chooses the longest form of the day names that fits the first data column, by the widest name of
// the locale, so that the seven headings use the same form.
void TCustomPlannerViewVx::ResetDayNameFormat(Double LongFactor, Double ShortFactor) {
  if (!HandleAllocated()) return;
  TCanvas* C = Canvas();
  // The canvas may still hold another font from painting; the widths must be those of the view's
  // font.
  C->Font()->Assign(Font());
  Integer LongWidth = 0, ShortWidth = 0;
  for (LCTYPE I = 0; I < 7; ++I) {
    LongWidth = std::max(LongWidth, C->TextWidth(GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_SDAYNAME1 + I)));
    ShortWidth =
        std::max(ShortWidth, C->TextWidth(GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_SABBREVDAYNAME1 + I)));
  }
  // Keeps the index inside the grid. Without columns it is -1, the width counts as 0 and no names
  // are shown.
  const Integer FirstDataCol = std::min(FDataColsOffset, ColCount() - 1);
  const Double Width = FirstDataCol >= 0 ? ColWidths(FirstDataCol) : 0;
  // With a widest long name of 60 and a factor of 1.2, the column must be wider than 72 for long
  // names; otherwise the short ones are tried in the same way.
  if (Width > LongWidth * LongFactor)
    FDayNameFormat = dnfLongFormatVx;
  else if (Width > ShortWidth * ShortFactor)
    FDayNameFormat = dnfShortFormatVx;
  else
    FDayNameFormat = dnfNonVx;
}

// ---------------------------------------------------------------------------
// Areas and their defaults

THoursBarAreaVx* TCustomPlannerViewVx::CreateHoursBarArea() {
  // A view has to supply its own: EnsureAreas calls this factory, so the first request for any
  // area would raise.
  throw Exception("TCustomPlannerViewVx.CreateHoursBarArea must be defined");
}

TDayNameAreaVx* TCustomPlannerViewVx::CreateDayNameArea() {
  throw Exception("TCustomPlannerViewVx.CreateDayNameArea must be defined");
}

TDataBarsAreaVx* TCustomPlannerViewVx::CreateDataBarsArea() { return new TDataBarsVertAreaVx(this); }

void TCustomPlannerViewVx::EnsureAreas() {
  // A factory that asks for an area meanwhile finds none yet.
  if (FAreasMade || FMakingAreas) return;
  FMakingAreas = true;
  // Also cleared when a factory raises, so that the next request tries again instead of finding
  // the areas forever in the making.
  TScopeGuard Done([this] { FMakingAreas = false; });
  // All four or none: a factory that raises leaves the view as it was.
  std::unique_ptr<THoursBarAreaVx> Hours(CreateHoursBarArea());
  std::unique_ptr<TResourceCaptionAreaVx> Captions(CreateResourceCaptionArea());
  std::unique_ptr<TDayNameAreaVx> DayNames(CreateDayNameArea());
  std::unique_ptr<TDataBarsAreaVx> DataBars(CreateDataBarsArea());
  // From here on only pointers are moved, which cannot fail, so the four members change together.
  FHoursBarArea = std::move(Hours);
  FResourceCaptionArea = std::move(Captions);
  FDayNameArea = std::move(DayNames);
  FDataBarsArea = std::move(DataBars);
  FAreasMade = true;
}

// Creates the areas on first use. While they are being made the result is null, which is why the
// setters and the size methods test it.
THoursBarAreaVx* TCustomPlannerViewVx::HoursBarArea() {
  EnsureAreas();
  return FHoursBarArea.get();
}

TDayNameAreaVx* TCustomPlannerViewVx::DayNameArea() {
  EnsureAreas();
  return FDayNameArea.get();
}

TResourceCaptionAreaVx* TCustomPlannerViewVx::ResourceCaptionArea() {
  EnsureAreas();
  return FResourceCaptionArea.get();
}

TDataBarsAreaVx* TCustomPlannerViewVx::DataBarsArea() {
  EnsureAreas();
  return FDataBarsArea.get();
}

void TCustomPlannerViewVx::SetHoursBarArea(THoursBarAreaVx* Value) {
  if (THoursBarAreaVx* Area = HoursBarArea()) Area->Assign(Value);
}

void TCustomPlannerViewVx::SetDayNameArea(TDayNameAreaVx* Value) {
  if (TDayNameAreaVx* Area = DayNameArea()) Area->Assign(Value);
}

void TCustomPlannerViewVx::SetResourceCaptionArea(TResourceCaptionAreaVx* Value) {
  if (TResourceCaptionAreaVx* Area = ResourceCaptionArea()) Area->Assign(Value);
}

void TCustomPlannerViewVx::SetDataBarsArea(TDataBarsAreaVx* Value) {
  if (TDataBarsAreaVx* Area = DataBarsArea()) Area->Assign(Value);
}

TColor TCustomPlannerViewVx::GetDayNameAreaDefaultColor() { return ActualDrawStyle()->DayNameAreaFillColor(); }

TFont* TCustomPlannerViewVx::GetDayNameAreaDefaultFont() {
  // Without a control the view's own font is used unchanged.
  return PlannerControl() ? ActualDrawStyle()->GetDayNameAreaFont(this, Font()) : Font();
}

namespace {

// The height of "Wg" in Font on the view's canvas.
Integer TextHeightOf(TCustomPlannerViewVx* View, TFont* Font) { return GetFontTextHeight(View->Canvas(), Font, false); }

// That height times 1.5, or Fallback before the window exists.
Integer OneAndAHalfLines(TCustomPlannerViewVx* View, TFont* Font, Integer Fallback) {
  // Text cannot be measured on the canvas before the window exists. Afterwards the result is
  // rounded down: a height of 13 gives 19.
  if (!View->HandleAllocated()) return Fallback;
  return TextHeightOf(View, Font) * 3 / 2;
}

}  // namespace

Integer TCustomPlannerViewVx::GetDayNameAreaDefaultSize() {
  TDayNameAreaVx* Area = DayNameArea();
  return OneAndAHalfLines(this, Area ? Area->Font() : GetDayNameAreaDefaultFont(), 16);
}

Integer TCustomPlannerViewVx::GetDataBarsAreaDefaultBarSize() { return OneAndAHalfLines(this, Font(), 16); }

Integer TCustomPlannerViewVx::GetResourceCaptionAreaDefaultSize() {
  TResourceCaptionAreaVx* Area = ResourceCaptionArea();
  TFont* CaptionFont = Area ? Area->Font() : Font();
  const Integer TextHeight = HandleAllocated() ? TextHeightOf(this, CaptionFont) + 4 : 0;
  // Never lower than a default row: with rows of 17, a text height of 20 gives 24, while one of 10
  // leaves 17.
  return std::max(DefaultRowHeight(), TextHeight);
}

Integer TCustomPlannerViewVx::UpdateDefaultTimeSpanBoxHeight() {
  // Text height plus six pixels; 0 before the window exists, until a later call measures it.
  FDefaultTimeSpanBoxHeight = HandleAllocated() ? TextHeightOf(this, Font()) + 6 : 0;
  return FDefaultTimeSpanBoxHeight;
}

TColor TCustomPlannerViewVx::EventNavBoxColor() {
  TPlannerControlVx* Control = PlannerControl();
  return Control ? Control->EventNavBoxParams()->GetActualColor() : FResourceCellFillColor;
}

TColor TCustomPlannerViewVx::EventNavBoxBorderColor() {
  TPlannerControlVx* Control = PlannerControl();
  return Control ? Control->EventNavBoxParams()->GetActualBorderColor()
                 : ChangeColorLuminance(FResourceCellFillColor, 150);
}

TFont* TCustomPlannerViewVx::EventNavBoxFont() {
  TPlannerControlVx* Control = PlannerControl();
  return Control ? Control->EventNavBoxParams()->Font() : Font();
}

// ---------------------------------------------------------------------------
// Resources shown

void TCustomPlannerViewVx::ResetResviewArray() {
  // Makes one entry for a resource, in the order of the source, and one more at the end if items
  // without resource are shown. Three resources and the flag give four entries, the last with a
  // null resource. MakeSpanItems sets the flag, so it has to run before.
  TPlannerDataSourceVx* Source = PlannerDataSource();
  const Integer Resources = Source ? Source->Resources()->Count() : 0;
  FResourcesView.assign(static_cast<std::size_t>(Resources + (FShowUnassignedResource ? 1 : 0)),
                        TPlannerResourceViewVx());
  for (Integer I = 0; I < Resources; ++I)
    FResourcesView[static_cast<std::size_t>(I)].Resource = Source->Resources()->Items(I);
}

// ---------------------------------------------------------------------------
// Layout

void TCustomPlannerViewVx::GridLayoutChanged() {
  if (IsLoading() || !FActiveMode) return;
  EnsureAreas();
  // The area fonts are refreshed before the grid is built, because default area sizes are measured
  // from them.
  if (FHoursBarArea) FHoursBarArea->RefreshDefaultFont();
  if (FResourceCaptionArea) FResourceCaptionArea->RefreshDefaultFont();
  if (FDayNameArea) FDayNameArea->RefreshDefaultFont();
  BuildGridData();
}

// The common part only: repaint, notice to the grid's controls, and whether a line is drawn at the
// top, with -1 for none.
void TCustomPlannerViewVx::BuildGridData() {
  Invalidate();
  NotifyControls(WM_PAINT);
  FTopGridLineIndex = ShowTopGridLine() ? 0 : -1;
}

void TCustomPlannerViewVx::Resize() {
  TCustomSpreadGridVx::Resize();
  if (!HandleAllocated() || IsLoading()) return;
  // The size can change what fits into the view, so the range mode is applied again as if it had
  // been switched.
  RangeModeChanged();
  RealignGridControls();
}

void TCustomPlannerViewVx::CMFontChanged(TMessage& Message) {
  TCustomSpreadGridVx::CMFontChanged(Message);
  GridLayoutChanged();
}

void TCustomPlannerViewVx::CreateWnd() {
  TCustomSpreadGridVx::CreateWnd();
  ResetLoadedTimeRange();
  // Sizes taken without a window were fallbacks; the layout is repeated now that text can be
  // measured.
  GridLayoutChanged();
}

void TCustomPlannerViewVx::Loaded() {
  TCustomSpreadGridVx::Loaded();
  // What loading held back is done now; inactive views keep no span items.
  if (FActiveMode) PlannerDataSourceChanged();
}

// ---------------------------------------------------------------------------
// Data

void TCustomPlannerViewVx::PlannerDataSourceChanged() {
  // Cleared before the checks, even if no rebuild follows: the spans hold plain pointers to items
  // the source may just have dropped.
  ClearSpanItems();
  if (ComponentState().Contains(csDestroying) || IsLoading() || FIgnorePlannerDataSourceChanged) return;
  ResetAllData();
}

// The order is binding: reading the items settles whether the block without resource is shown, the
// resource array is built from that, grouping walks the array, and the display positions need the
// finished layout. The selection is checked once the new spans exist.
void TCustomPlannerViewVx::ResetAllData() {
  MakeSpanItems();
  ResetResviewArray();
  GroupSpanItems();
  GridLayoutChanged();
  SetDisplayPosesSpanItems();
  UpdateSelectedPlanItem();
  ResetGridControlsState();
  Invalidate();
}

void TCustomPlannerViewVx::ResetLoadedTimeRange() {
  if (IsLoading() || !FActiveMode) return;
  const std::size_t Shown = FResourcesView.size();
  MakeSpanItems();
  // Loading the period may bring the first item without resource, whose
  // block the grid then shows too; the source's notices are held back
  // meanwhile, so the blocks are taken again here.
  ResetResviewArray();
  // Another number of blocks needs another grid, so the full rebuild runs; otherwise the layout
  // stands, and only grouping and positions are redone.
  if (FResourcesView.size() != Shown) {
    ResetAllData();
    return;
  }
  ProcessedSpanItems();
}

void TCustomPlannerViewVx::ProcessedSpanItems() {
  GroupSpanItems();
  SetDisplayPosesSpanItems();
  ResetGridControlsState();
  Invalidate();
}

void TCustomPlannerViewVx::EnsureDataForPeriod(TDateTime AStartDate, TDateTime AEndDate) {
  TPlannerDataSourceVx* Source = PlannerDataSource();
  if (!Source) return;
  // Loading can make the source report a change. Without this flag the report would start a
  // rebuild in the middle of MakeSpanItems.
  FIgnorePlannerDataSourceChanged = true;
  // Cleared by a guard, so that a failed load does not leave the view deaf to later changes.
  TScopeGuard Clear([this] { FIgnorePlannerDataSourceChanged = false; });
  Source->EnsureDataForPeriod(AStartDate, AEndDate);
}

void TCustomPlannerViewVx::MakeSpanItems() {
  TDateTime Start, End;
  GetViewPeriod(Start, End);
  // Old spans go before the source is asked for data, as loading may change its items.
  ClearSpanItems();
  FShowUnassignedResource = false;
  if (TPlannerDataSourceVx* Source = PlannerDataSource()) {
    EnsureDataForPeriod(Start, End);
    for (Integer I = 0; I < Source->Count(); ++I) {
      TPlannerDataItemVx* Item = Source->Items(I);
      if (CheckPlanItemForRead(Item) && Item != FDummyPlanItemFor) {
        bool Read = true;
        // Read starts as true, so an item is shown unless the handler refuses it.
        if (FOnReadPlannerDataItem) FOnReadPlannerDataItem(PlannerControl(), this, Item, Read);
        if (Read) ReadPlanItem(Item);
      }
      // Whatever the period: the group of items without resource is shown.
      if (!Item->Resource()) FShowUnassignedResource = true;
    }
    if (FDummyPlanItemFor && FDummyPlanItem) ReadPlanItem(FDummyPlanItem.get());
  }
  // Captions shown over no resource still make one group.
  TResourceCaptionAreaVx* Captions = ResourceCaptionArea();
  if (Captions && Captions->Visible() && ResourcesCount() == 0) FShowUnassignedResource = true;
}

void TCustomPlannerViewVx::ClearSpanItems() { FSpanItems.Clear(); }

// Any overlap with the period is enough. For a single day, an item from 23:00 to 1:00 the next
// morning is read, while one that ended exactly at the midnight the day begins with is not.
bool TCustomPlannerViewVx::CheckPlanItemForRead(TPlannerDataItemVx* PlanItem) {
  TDateTime Start, End;
  GetViewPeriod(Start, End);
  return PlanItem->EndTime() > Start && PlanItem->StartTime() < End;
}

// ---------------------------------------------------------------------------
// Selection

void TCustomPlannerViewVx::SetSelectedPlanItem(TPlannerDataItemVx* Value) {
  if (FSelectedPlanItem == Value) return;
  FSelectedPlanItem = Value;
  InvalidateGrid();
  SelectionChanged();
}

void TCustomPlannerViewVx::SelectionChanged() {
  if (FOnSelectionChanged) FOnSelectionChanged(this);
}

void TCustomPlannerViewVx::UpdateSelectedPlanItem() {
  // A dragged item is shown by its stand-in: it stays selected.
  if (FSelectedPlanItem && FSelectedPlanItem != FDummyPlanItemFor && !SpanItemByPlanItem(FSelectedPlanItem))
    SetSelectedPlanItem(nullptr);
}

void TCustomPlannerViewVx::CurrentCellMoved(TGridCoord OldCurrent) {
  TCustomSpreadGridVx::CurrentCellMoved(OldCurrent);
  // Moving the current cell gives up the selected range, and listeners are told after it has been
  // reset.
  ResetSelectedRange();
  SelectionChanged();
}

void TCustomPlannerViewVx::ResetSelectedRange() {
  const TDateTime At = NormalizeDateTime(CellToDateTime(Col(), Row()));
  // Equal ends stand for an empty range that still remembers the time of the current cell.
  FSelectedRange->FFromDateTime = At;
  FSelectedRange->FToDateTime = At;
  FSelectedRange->FResource = nullptr;
  InvalidateGrid();
}

// The cells may come in either order. The length of a cell is added to the later time, so that
// this cell is included: half-hour cells at 10:30 and 9:00 give 9:00 to 11:00. The resources keep
// the order of the cells.
void TCustomPlannerViewVx::CellsRangeToTimeRange(const TGridCoord& Cell1, const TGridCoord& Cell2, TDateTime& FromTime,
                                                 TDateTime& ToTime, TPlannerResourceVx*& FromResource,
                                                 TPlannerResourceVx*& ToResource) {
  const TDateTime T1 = CellToDateTime(Cell1.X, Cell1.Y), T2 = CellToDateTime(Cell2.X, Cell2.Y);
  FromTime = std::min(T1, T2);
  ToTime = std::max(T1, T2) + GetDataCellTimeLength();
  FromResource = GetResourceAtCell(Cell1.X, Cell1.Y);
  ToResource = GetResourceAtCell(Cell2.X, Cell2.Y);
}

void TCustomPlannerViewVx::SetSelectionRange(const TGridCoord& Cell1, const TGridCoord& Cell2) {
  TDateTime From, To;
  TPlannerResourceVx *FromResource, *ToResource;
  CellsRangeToTimeRange(Cell1, Cell2, From, To, FromResource, ToResource);
  // A range lies within one resource; dragging on into another keeps the last valid range.
  if (FromResource != ToResource) return;
  // Normalized before the comparison, since the stored times are normalized too and equal ranges
  // would otherwise look different.
  From = NormalizeDateTime(From);
  To = NormalizeDateTime(To);
  // The same times of another resource are another range.
  if (From == FSelectedRange->FFromDateTime && To == FSelectedRange->FToDateTime &&
      FromResource == FSelectedRange->FResource)
    return;
  FSelectedRange->FFromDateTime = From;
  FSelectedRange->FToDateTime = To;
  FSelectedRange->FResource = FromResource;
  InvalidateGrid();
}

// ---------------------------------------------------------------------------
// Timers and visibility

void TCustomPlannerViewVx::CMVisibleChanged(TMessage& Message) {
  TCustomSpreadGridVx::CMVisibleChanged(Message);
  // The message can also arrive while the timer does not exist, early in construction or during
  // destruction.
  if (FInvalidateTime) FInvalidateTime->SetEnabled(Visible());
}

void TCustomPlannerViewVx::TimerEvent() {
  if (Visible()) Invalidate();
}

TGridLineColorsVx* TCustomPlannerViewVx::CreateGridLineColors() { return new TPlannerGridLineParamsVx(this); }

}  // namespace vx

// Publishes the drawing arguments by name. In Delphi-style streaming a value equal to its declared
// default is not stored, so these defaults have to agree with what a new object holds.
VX_PUBLISHED(vx::TDrawSpanItemArgsVx) {
  using T = vx::TDrawSpanItemArgsVx;
  Prop("Alignment", &T::Alignment, &T::SetAlignment).Default(vx::taLeftJustify);
  Prop("AltFillColor", &T::AltFillColor, &T::SetAltFillColor).Type(vx::TypeInfoTColor()).Default(vx::clDefault);
  Prop("DrawState", &T::DrawState, &T::SetDrawState);
  Prop("FillColor", &T::FillColor, &T::SetFillColor).Type(vx::TypeInfoTColor()).Default(vx::clDefault);
  Prop("FrameColor", &T::FrameColor, &T::SetFrameColor).Type(vx::TypeInfoTColor()).Default(vx::clDefault);
  Prop("Text", &T::Text, &T::SetText);
}
