// The planner control: its draw style and the looks it owns.

#include "planner/PlannersVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TPlannerControlVx)

TPlannerControlVx::TPlannerControlVx(TComponent* AOwner)
    : TCustomControlVx(AOwner),
      FTimeSpanParams(std::make_unique<TPlannerControlTimeSpanParamsVx>(this)),
      FEventNavBoxParams(std::make_unique<TEventNavBoxParamsVx>(this)) {}

TPlannerControlVx::~TPlannerControlVx() = default;

void TPlannerControlVx::SetDrawStyle(TPlannerDrawStyleVx* Value) {
  if (FDrawStyle == Value) return;
  FDrawStyle = Value;
  LayoutChanged();
}

TPlannerDrawStyleVx* TPlannerControlVx::GetActualDrawStyle() const {
  return FDrawStyle ? FDrawStyle : PlannerDrawStyleVx();
}

void TPlannerControlVx::LayoutChanged() { Invalidate(); }

void TPlannerControlVx::NavBoxParamsChanges() { Invalidate(); }

void TPlannerControlVx::CreateWnd() {
  TCustomControlVx::CreateWnd();
  FTimeSpanParams->ResetDefaultProps();
}

void TPlannerControlVx::CMFontChanged(TMessage& Message) {
  TCustomControlVx::CMFontChanged(Message);
  FTimeSpanParams->RefreshDefaultFont();
  FEventNavBoxParams->RefreshDefaultFont();
}

}  // namespace vx

namespace vx {

// ---- views, period and data source

void TPlannerControlVx::SetActivePlannerView(TCustomPlannerViewVx* Value) { FActivePlannerGrid = Value; }

TCustomPlannerViewVx* TPlannerControlVx::GetPlannerGrid(Integer Index) const {
  return static_cast<TCustomPlannerViewVx*>(FPlannerGrids.Items(Index));
}

void TPlannerControlVx::AddPlannerGrid(TCustomPlannerViewVx* View) {
  if (FPlannerGrids.IndexOf(View) < 0) FPlannerGrids.Add(View);
}

void TPlannerControlVx::RemovePlannerGrid(TCustomPlannerViewVx* View) {
  FPlannerGrids.Remove(View);
  if (FActivePlannerGrid == View) FActivePlannerGrid = nullptr;
}

void TPlannerControlVx::SetPlannerDataSource(TPlannerDataSourceVx* Value) { FPlannerDataSource = Value; }

void TPlannerControlVx::SetCurrentTime(TDateTime Value) {
  if (FCurrentTime == Value) return;
  if (FActivePlannerGrid)
    FActivePlannerGrid->SetCurrentTime(Value);
  else
    GridCurrentTimeChanged(Value);
}

TDateTime TPlannerControlVx::StartDate() const { return FActivePlannerGrid ? FActivePlannerGrid->StartDate() : 0; }

void TPlannerControlVx::SetWorkingTimeStart(TDateTime Value) { FWorkingTimeStart = Value; }
void TPlannerControlVx::SetWorkingTimeEnd(TDateTime Value) { FWorkingTimeEnd = Value; }
void TPlannerControlVx::SetOptions(TPlannerViewOptionsVx Value) { FOptions = Value; }

TWorkingTimeCalendarVx* TPlannerControlVx::CurWorkingTimeCalendar() {
  return FOptions.Contains(pvoUseGlobalWorkingTimeCalendarVx) ? GlobalWorkingTimeCalendar() : nullptr;
}

void TPlannerControlVx::NextPeriod() {
  if (FActivePlannerGrid) FActivePlannerGrid->NextPeriod();
}

void TPlannerControlVx::PriorPeriod() {
  if (FActivePlannerGrid) FActivePlannerGrid->PriorPeriod();
}

String TPlannerControlVx::GetPeriodCaption() {
  return FActivePlannerGrid ? FActivePlannerGrid->GetPeriodCaption() : String();
}

void TPlannerControlVx::GridCurrentTimeChanged(TDateTime Time) { FCurrentTime = Time; }

void TPlannerControlVx::StartDateChanged() {}

}  // namespace vx
