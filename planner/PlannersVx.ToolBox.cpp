// The planner tool box.

#include "planner/PlannersVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TPlannerToolBoxVx)

TPlannerToolBoxVx::TPlannerToolBoxVx(TComponent* AOwner) : TCustomPanel(AOwner) {}

TPlannerControlVx* TPlannerToolBoxVx::PlannerControl() const { return dynamic_cast<TPlannerControlVx*>(Owner()); }

void TPlannerToolBoxVx::UpdatePeriodInfo() {}

}  // namespace vx
