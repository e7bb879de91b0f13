// Objects drawn inside a planner view: the in-grid base of span items, the
// "Prior event" and "Next event" buttons and their placement, and the hint
// that shows an item's times while it is dragged.

#include "planner/PlannerDataVx.h"
#include "planner/PlannersVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TInGridControlVx)
VX_IMPLEMENT_CLASS(TPlannerInGridControlVx)

// ---------------------------------------------------------------------------
// In-grid objects

void TInGridControlVx::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TInGridControlVx*>(Source);
  if (!Other) return;
  FHorzLocating = Other->FHorzLocating;
  FVertLocating = Other->FVertLocating;
  FBoundRect = Other->FBoundRect;
}

void TInGridControlVx::GetInGridDrawRect(TRect& ARect) const {
  ARect = FBoundRect;
  if (FHorzLocating == brrlGridRolAreaVx) {
    const Integer DX =
        FGrid->HorzAxis()->FixedBoundary() - static_cast<Integer>(FGrid->HorzAxis()->RolStartVisPos());
    ARect.Left += DX;
    ARect.Right += DX;
  }
  if (FVertLocating == brrlGridRolAreaVx) {
    const Integer DY =
        FGrid->VertAxis()->FixedBoundary() - static_cast<Integer>(FGrid->VertAxis()->RolStartVisPos());
    ARect.Top += DY;
    ARect.Bottom += DY;
  }
}

// ---------------------------------------------------------------------------
// The event buttons

TPlannerInGridControlVx::TPlannerInGridControlVx(TCustomPlannerViewVx* AGrid, TPlannerGridControlTypeVx AControlType)
    : TCustomControl(AGrid), FGrid(AGrid), FControlType(AControlType) {}

void TPlannerInGridControlVx::Realign() { FGrid->RealignGridControl(this); }

void TPlannerInGridControlVx::SetClickEnabled(bool Value) { FClickEnabled = Value; }

void TPlannerInGridControlVx::Paint() {}

void TPlannerInGridControlVx::Click() {}

TPlannerInGridControlVx* TCustomPlannerViewVx::GridControls(Integer Index) const {
  return static_cast<TPlannerInGridControlVx*>(FGridControls.Items(Index));
}

void TCustomPlannerViewVx::CreateGridControls() {}

void TCustomPlannerViewVx::DeleteGridControls() {}

void TCustomPlannerViewVx::ResetGridControlsState() {}

void TCustomPlannerViewVx::RealignGridControls() {}

void TCustomPlannerViewVx::RealignGridControl(TPlannerInGridControlVx*) {}

// ---------------------------------------------------------------------------
// The move hint

void TCustomPlannerViewVx::ShowMoveHintWindow(TPlannerDataItemVx*, const TPoint&) {}

void TCustomPlannerViewVx::HideMoveHintWindow() {}

}  // namespace vx
