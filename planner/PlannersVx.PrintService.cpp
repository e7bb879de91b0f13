// The base of the planner control's print service: the control it prints.

#include "planner/PlannersVx.h"

namespace vx {

// Holds the planner control to print without owning it: setting it asks for its free notification,
// and the removal notice then clears the pointer so that it cannot dangle.
VX_IMPLEMENT_CLASS(TCustomPlannerControlPrintServiceVx)

TCustomPlannerControlPrintServiceVx::TCustomPlannerControlPrintServiceVx(TComponent* AOwner)
    : TBaseGridPrintServiceVx(AOwner) {}

TCustomPlannerControlPrintServiceVx::~TCustomPlannerControlPrintServiceVx() = default;

void TCustomPlannerControlPrintServiceVx::SetPlanner(TPlannerControlVx* Value) {
  if (FPlanner == Value) return;
  // The old control is released before the new one is taken, so notices come only for the one
  // held.
  if (FPlanner) FPlanner->RemoveFreeNotification(this);
  FPlanner = Value;
  if (FPlanner) FPlanner->FreeNotification(this);
}

void TCustomPlannerControlPrintServiceVx::Notification(TComponent* AComponent, TOperation Operation) {
  TBaseGridPrintServiceVx::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPlanner) FPlanner = nullptr;
}

}  // namespace vx

VX_PUBLISHED(vx::TCustomPlannerControlPrintServiceVx) {}
