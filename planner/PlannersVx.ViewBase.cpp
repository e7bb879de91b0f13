// The planner view base: construction and the defaults its areas ask for.

#include <algorithm>

#include "planner/PlannersVx.h"
#include "platform/win/Messages.h"

namespace vx {

VX_IMPLEMENT_CLASS(TCustomPlannerViewVx)

TCustomPlannerViewVx::TCustomPlannerViewVx(TComponent* AOwner)
    : TCustomSpreadGridVx(AOwner),
      FDrawCellArgs(std::make_unique<TPlannerViewCellDrawArgsVx>()),
      FDrawTimeCellArgs(std::make_unique<TPlannerViewTimeCellDrawArgsVx>()),
      FDayNamesCellArgs(std::make_unique<TPlannerViewDayNamesCellDrawArgsVx>()) {
  // The grid made its line colours before this class existed. The view's
  // own colours and locale are read here by name: no descendant part is
  // there yet to take them.
  RecreateFactoryParts();
  TCustomPlannerViewVx::SetPaintColors();
  ReadLocaleInfo();
}

TCustomPlannerViewVx::~TCustomPlannerViewVx() = default;

TPlannerControlVx* TCustomPlannerViewVx::PlannerControl() const { return dynamic_cast<TPlannerControlVx*>(Parent()); }

TPlannerDrawStyleVx* TCustomPlannerViewVx::ActualDrawStyle() const {
  TPlannerControlVx* Control = PlannerControl();
  return Control ? Control->GetActualDrawStyle() : PlannerDrawStyleVx();
}

TColor TCustomPlannerViewVx::GetDayNameAreaDefaultColor() { return ActualDrawStyle()->DayNameAreaFillColor(); }

TFont* TCustomPlannerViewVx::GetDayNameAreaDefaultFont() {
  return PlannerControl() ? ActualDrawStyle()->GetDayNameAreaFont(this, Font()) : Font();
}

namespace {

// The height of "Wg" in Font times 1.5, or Fallback before the window exists.
Integer OneAndAHalfLines(TCustomPlannerViewVx* View, TFont* Font, Integer Fallback) {
  if (!View->HandleAllocated()) return Fallback;
  return GetFontTextHeight(View->Canvas(), Font, false) * 3 / 2;
}

}  // namespace

Integer TCustomPlannerViewVx::GetDayNameAreaDefaultSize() {
  return OneAndAHalfLines(this, GetDayNameAreaDefaultFont(), 16);
}

Integer TCustomPlannerViewVx::GetDataBarsAreaDefaultBarSize() { return OneAndAHalfLines(this, Font(), 16); }

Integer TCustomPlannerViewVx::GetResourceCaptionAreaDefaultSize() {
  TResourceCaptionAreaVx* Area = ResourceCaptionAreaParams();
  TFont* CaptionFont = Area ? Area->Font() : Font();
  const Integer TextHeight = HandleAllocated() ? GetFontTextHeight(Canvas(), CaptionFont, false) + 4 : 0;
  return std::max(DefaultRowHeight(), TextHeight);
}

void TCustomPlannerViewVx::ReadLocaleInfo() {
  GetHoursTimeFormat(FHoursFormat, FAmPmPos);
  // The start date snaps to a new week start with the periods of the views.
  FFirstWeekDayNum = PlannerFirstWeekDayNumVx();
}

void TCustomPlannerViewVx::UpdateLocaleInfo() {
  ReadLocaleInfo();
  GridLayoutChanged();
  Invalidate();
}

void TCustomPlannerViewVx::Dispatch(TMessage& Message) {
  TCustomSpreadGridVx::Dispatch(Message);
  if ((Message.Msg == WM_SETTINGCHANGE || Message.Msg == CM_WININICHANGE) && Showing()) UpdateLocaleInfo();
}

TGridLineColorsVx* TCustomPlannerViewVx::CreateGridLineColors() { return new TPlannerGridLineParamsVx(this); }

}  // namespace vx

namespace vx {

THoursBarAreaVx* TCustomPlannerViewVx::CreateHoursBarArea() {
  throw Exception("TCustomPlannerViewVx.CreateHoursBarArea must be defined");
}

TDayNameAreaVx* TCustomPlannerViewVx::CreateDayNameArea() {
  throw Exception("TCustomPlannerViewVx.CreateDayNameArea must be defined");
}

TDataBarsAreaVx* TCustomPlannerViewVx::CreateDataBarsArea() { return new TDataBarsVertAreaVx(this); }

// ---- period and data; the control's side of each is in the control's source

TPlannerDataSourceVx* TCustomPlannerViewVx::PlannerDataSource() const {
  TPlannerControlVx* Control = PlannerControl();
  return Control ? Control->PlannerDataSource() : nullptr;
}

Integer TCustomPlannerViewVx::ViewIndex() const {
  TPlannerControlVx* Control = PlannerControl();
  return Control ? Control->FPlannerGrids.IndexOf(const_cast<TCustomPlannerViewVx*>(this)) : -1;
}

void TCustomPlannerViewVx::SetViewIndex(Integer Value) {
  TPlannerControlVx* Control = PlannerControl();
  if (!Control) return;
  Control->FPlannerGrids.Move(ViewIndex(), Value);
}

void TCustomPlannerViewVx::SetActiveMode(bool Value) {
  if (FActiveMode == Value) return;
  FActiveMode = Value;
  if (FActiveMode) PlannerDataSourceChanged();
}

void TCustomPlannerViewVx::SetCurrentTime(TDateTime Value) {
  if (FCurrentTime == Value) return;
  FCurrentTime = Value;
  if (TPlannerControlVx* Control = PlannerControl()) Control->GridCurrentTimeChanged(Value);
  SetStartDate(Value);
}

TDateTime TCustomPlannerViewVx::AdjustDate(TDateTime Date) { return DateOf(Date); }

void TCustomPlannerViewVx::SetStartDate(TDateTime Value) {
  const TDateTime Adjusted = AdjustDate(Value);
  if (FStartDate != Adjusted) {
    FStartDate = Adjusted;
    ResetLoadedTimeRange();
  }
  if (TPlannerControlVx* Control = PlannerControl()) Control->StartDateChanged();
}

void TCustomPlannerViewVx::CoveragePeriod(TDateTime& FromTime, TDateTime& ToTime) {
  FromTime = FStartDate;
  ToTime = FStartDate + 1;
}

void TCustomPlannerViewVx::GetViewPeriod(TDateTime& AStartDate, TDateTime& AEndDate) {
  AStartDate = FStartDate;
  AEndDate = FStartDate + 1;
}

void TCustomPlannerViewVx::NextPeriod() {}
void TCustomPlannerViewVx::PriorPeriod() {}

bool TCustomPlannerViewVx::NewItemParams(TDateTime& StartTime, TDateTime& EndTime, TPlannerResourceVx*& Resource) {
  StartTime = 0;
  EndTime = 0;
  Resource = nullptr;
  return true;
}

void TCustomPlannerViewVx::PlannerDataSourceChanged() { Invalidate(); }

void TCustomPlannerViewVx::RecreateDummyData() {}

}  // namespace vx
