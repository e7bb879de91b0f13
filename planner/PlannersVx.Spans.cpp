// Span items of the planner views: the span item classes, reading the
// period into span items, the two orders, the in-cell geometry every view
// shares and the painting of a box.

#include "planner/PlannerDataVx.h"
#include "planner/PlannersVx.h"
#include "platform/rtl/DateUtils.h"

namespace vx {

VX_IMPLEMENT_CLASS(TTimeSpanDisplayItemVx)
VX_IMPLEMENT_CLASS(TDummyTimeSpanDisplayItemVx)

// ---------------------------------------------------------------------------
// Span items

TTimeSpanDisplayItemVx::TTimeSpanDisplayItemVx(TCustomPlannerViewVx* View, TPlannerDataItemVx* PlanItem)
    : TInGridControlVx(View), FPlanItem(PlanItem) {}

void TTimeSpanDisplayItemVx::Assign(TPersistent* Source) {
  TInGridControlVx::Assign(Source);
  auto* Span = dynamic_cast<TTimeSpanDisplayItemVx*>(Source);
  if (!Span) return;
  FPlanItem = Span->FPlanItem;
  FStartGridRollPos = Span->FStartGridRollPos;
  FStopGridRolPosl = Span->FStopGridRolPosl;
  FInCellCols = Span->FInCellCols;
  FInCellFromCol = Span->FInCellFromCol;
  FInCellToCol = Span->FInCellToCol;
  FGridColNum = Span->FGridColNum;
}

void TTimeSpanDisplayItemVx::DblClick() {}

void TDummyTimeSpanDisplayItemVx::Assign(TPersistent* Source) {
  auto* Span = dynamic_cast<TTimeSpanDisplayItemVx*>(Source);
  if (!Span) return;
  TTimeSpanDisplayItemVx::Assign(Source);
  if (FPlanItem) {
    SetStartTime(FPlanItem->StartTime());
    SetEndTime(FPlanItem->EndTime());
  }
}

// ---------------------------------------------------------------------------
// Reading the period

TTimeSpanDisplayItemVx* TCustomPlannerViewVx::GetSpanItems(Integer Index) const {
  return static_cast<TTimeSpanDisplayItemVx*>(FSpanItems.Items(Index));
}

TTimeSpanDisplayItemVx* TCustomPlannerViewVx::AddSpanItem(TPlannerDataItemVx* PlanItem) {
  auto* Span = new TTimeSpanDisplayItemVx(this, PlanItem);
  FSpanItems.Add(Span);
  return Span;
}

void TCustomPlannerViewVx::ReadPlanItem(TPlannerDataItemVx* PlanItem) {
  TTimeSpanDisplayItemVx* Span = AddSpanItem(PlanItem);
  Span->SetHorzLocating(brrlGridRolAreaVx);
  Span->SetVertLocating(brrlGridRolAreaVx);
  Span->SetAllowedInteractiveChanges(TSpanInteractiveChanges());
  InitSpanItem(Span);
}

TTimeSpanDisplayItemVx* TCustomPlannerViewVx::SpanItemByPlanItem(TPlannerDataItemVx* PlanItem) {
  for (Integer I = 0; I < SpanItemsCount(); ++I)
    if (GetSpanItems(I)->PlanItem() == PlanItem) return GetSpanItems(I);
  return nullptr;
}

void TCustomPlannerViewVx::GroupSpanItems() {
  SortPlanItems();
  if (ResourcesCount() > 0)
    for (const TPlannerResourceViewVx& View : FResourcesView) SetGroupPosesSpanItems(View.Resource);
  else
    SetGroupPosesSpanItems(nullptr);
}

// ---------------------------------------------------------------------------
// Geometry and order

void TCustomPlannerViewVx::CalcRectForInCellCols(TTimeSpanDisplayItemVx* Span, TRect& Rect) {
  if (Span->InCellCols() <= 0) return;
  const Integer Step = Rect.Width() / Span->InCellCols();
  const Integer Left = Rect.Left;
  Rect.Left = Left + Step * Span->InCellFromCol();
  Rect.Right = Left + Step * (Span->InCellToCol() + 1) + 1;
}

void TCustomPlannerViewVx::CalcRectForInCellRows(TTimeSpanDisplayItemVx* Span, TRect& Rect) {
  if (Span->InCellRows() <= 0) return;
  const Integer Step = Rect.Height() / Span->InCellRows();
  const Integer Top = Rect.Top;
  Rect.Top = Top + Step * Span->InCellFromRow();
  Rect.Bottom = Top + Step * (Span->InCellToRow() + 1) + 1;
}

namespace {

template <typename T>
Integer CompareValuesOf(T A, T B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

}  // namespace

Integer TCustomPlannerViewVx::CompareSpanItemFuncByPlan(const TTimeSpanDisplayItemVx* A,
                                                        const TTimeSpanDisplayItemVx* B) {
  if (Integer R = CompareValuesOf(A->PlanItem()->StartTime(), B->PlanItem()->StartTime())) return R;
  return CompareValuesOf(A->PlanItem()->EndTime(), B->PlanItem()->EndTime());
}

Integer TCustomPlannerViewVx::CompareSpanItemFuncBySpan(const TTimeSpanDisplayItemVx* A,
                                                        const TTimeSpanDisplayItemVx* B) {
  if (Integer R = CompareValuesOf(DateOf(A->StartTime()), DateOf(B->StartTime()))) return R;
  if (Integer R = CompareValuesOf(DateOf(B->EndTime()), DateOf(A->EndTime()))) return R;
  return CompareSpanItemFuncByPlan(A, B);
}

TRect TCustomPlannerViewVx::GetDataAreaRect() const {
  return TRect(HorzAxis()->FixedBoundary(), VertAxis()->FixedBoundary(), HorzAxis()->ContraStart(),
               VertAxis()->ContraStart());
}

TPoint TCustomPlannerViewVx::ClientToGridRolPos(const TPoint& P) const {
  return TPoint(P.X + static_cast<Integer>(HorzAxis()->RolStartVisPos()),
                P.Y + static_cast<Integer>(VertAxis()->RolStartVisPos()));
}

TGridCoord TCustomPlannerViewVx::GridCoordToDataCoord(const TGridCoord& Cell) const {
  TGridCoord Result;
  Result.X = Cell.X - FDataColsOffset;
  Result.Y = Cell.Y - FDataRowsOffset;
  return Result;
}

// ---------------------------------------------------------------------------
// Painting

void TCustomPlannerViewVx::PaintSpanItems() {}

void TCustomPlannerViewVx::DrawSpanItem(TTimeSpanDisplayItemVx*, const TRect&) {}

void TCustomPlannerViewVx::DefaultDrawSpanItem(TTimeSpanDisplayItemVx*, const TRect&, TDrawSpanItemArgsVx*) {}

void TCustomPlannerViewVx::DrawSpanItemBackgroud(TTimeSpanDisplayItemVx*, const TRect&, TDrawSpanItemArgsVx*) {}

void TCustomPlannerViewVx::DrawSpanItemSurround(TTimeSpanDisplayItemVx*, TRect&, TDrawSpanItemArgsVx*) {}

void TCustomPlannerViewVx::DrawSpanItemContent(TTimeSpanDisplayItemVx*, const TRect&, TDrawSpanItemArgsVx*) {}

}  // namespace vx
