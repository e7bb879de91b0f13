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
