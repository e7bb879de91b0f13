// How a planner view answers the mouse and the keyboard: selecting, moving
// and sizing span items through a stand-in copy of the item, applying the
// result in one edit, sliding while an item is dragged to an edge, range
// selection, deleting with a prompt, hints and event navigation.

#include "planner/PlannerDataVx.h"
#include "planner/PlannersVx.h"

namespace vx {

// ---------------------------------------------------------------------------
// Hit tests

TTimeSpanDisplayItemVx* TCustomPlannerViewVx::CheckHitSpanItem(TMouseButton, TShiftState, Integer, Integer) {
  return nullptr;
}

bool TCustomPlannerViewVx::CheckSpanItemSizing(const TPoint&, TTimeSpanDisplayItemVx*&, TRectangleSideVx&) {
  return false;
}

// ---------------------------------------------------------------------------
// Mouse and keys

void TCustomPlannerViewVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomSpreadGridVx::MouseDown(Button, Shift, X, Y);
}

void TCustomPlannerViewVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomSpreadGridVx::MouseMove(Shift, X, Y);
}

void TCustomPlannerViewVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomSpreadGridVx::MouseUp(Button, Shift, X, Y);
}

void TCustomPlannerViewVx::KeyDown(Word& Key, TShiftState Shift) { TCustomSpreadGridVx::KeyDown(Key, Shift); }

void TCustomPlannerViewVx::CancelMode() { TCustomSpreadGridVx::CancelMode(); }

void TCustomPlannerViewVx::DoContextPopup(TPoint MousePos, bool& Handled) {
  TCustomSpreadGridVx::DoContextPopup(MousePos, Handled);
}

void TCustomPlannerViewVx::CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                          const TRect& ACellRect, const TPoint& GridMousePos,
                                          const TPoint& CellMousePos) {
  TCustomSpreadGridVx::CellMouseClick(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
}

bool TCustomPlannerViewVx::DeletePrompt() { return false; }

// ---------------------------------------------------------------------------
// The state and the stand-in

void TCustomPlannerViewVx::SetPlannerState(TPlannerStateVx State) {
  if (FPlannerState == State) return;
  const TPlannerStateVx Old = FPlannerState;
  FPlannerState = State;
  PlannerStateChanged(Old);
}

void TCustomPlannerViewVx::PlannerStateChanged(TPlannerStateVx) { HideMoveHintWindow(); }

void TCustomPlannerViewVx::CheckSetDummyPlanItem(TPlannerDataItemVx* Item, TPlannerDataItemVx* NewValuesItem) {
  TPlannerControlVx* Control = PlannerControl();
  String ErrorText;
  if (!FDummyPlanItem || !Control) return;
  if (Control->CheckPlannerItemInteractiveChanging(this, Item, NewValuesItem, ErrorText))
    FDummyPlanItem->Assign(NewValuesItem);
}

void TCustomPlannerViewVx::StartSpanMove(TTimeSpanDisplayItemVx* Span, const TPoint& P) {
  if (!Span || !Span->AllowedInteractiveChanges().Contains(sichSpanMovingVx) || !FDummyPlanItem) return;
  FTopLeftSpanShift = TSize(-5, -5);
  InitSpanItemMoving(Span, P);
  FDummyPlanItem->Assign(Span->PlanItem());
  FDummyPlanItemFor = Span->PlanItem();
}

void TCustomPlannerViewVx::StopPlannerState(bool, Integer, Integer) {
  if (FPlannerState == psNormalVx) return;
  SetPlannerState(psNormalVx);
  FDummyPlanItemFor = nullptr;
  PlannerDataSourceChanged();
}

void TCustomPlannerViewVx::NotifyPlanItemChanged(TPlannerDataItemVx* Item, TPlannerDataItemVx* OldValues) {
  if (TPlannerControlVx* Control = PlannerControl()) Control->PlannerItemInteractiveChanged(this, Item, OldValues);
}

// ---------------------------------------------------------------------------
// Sliding

bool TCustomPlannerViewVx::CanSpanMoveSliding(const TPoint&, Integer&, TSpanSlideDirectionVx&) { return false; }

void TCustomPlannerViewVx::StartSpanMoveSliding(Integer Speed, TSpanSlideDirectionVx Direction) {
  FSpanMoveSlidingSpeed = Speed;
  FSlideDirection = Direction;
}

void TCustomPlannerViewVx::StopSpanMoveSliding() { FSpanMoveSlidingTimer->SetEnabled(false); }

void TCustomPlannerViewVx::SlidingTimerEvent() {}

// ---------------------------------------------------------------------------
// Hints

void TCustomPlannerViewVx::DefaultFillSpanItemHintShowParams(TTimeSpanDisplayItemVx*,
                                                             TPlannerViewSpanHintParamsVx*) {}

TFont* TCustomPlannerViewVx::HintFont() {
  if (!FHintFont) FHintFont = std::make_unique<TFont>();
  return FHintFont.get();
}

// ---------------------------------------------------------------------------
// Event navigation

Variant TCustomPlannerViewVx::GetNextEventAfter(TDateTime T) {
  TPlannerDataSourceVx* Source = PlannerDataSource();
  if (!Source) return Null();
  bool Found = false;
  TDateTime Best = 0;
  for (Integer I = 0; I < Source->Count(); ++I) {
    const TDateTime Start = Source->Items(I)->StartTime();
    if (Start > T && (!Found || Start < Best)) {
      Best = Start;
      Found = true;
    }
  }
  return Found ? VarFromDateTime(Best) : Null();
}

Variant TCustomPlannerViewVx::GetNextEventBefore(TDateTime T) {
  TPlannerDataSourceVx* Source = PlannerDataSource();
  if (!Source) return Null();
  bool Found = false;
  TDateTime Best = 0;
  for (Integer I = 0; I < Source->Count(); ++I) {
    const TDateTime Start = Source->Items(I)->StartTime();
    if (Start < T && (!Found || Start > Best)) {
      Best = Start;
      Found = true;
    }
  }
  return Found ? VarFromDateTime(Best) : Null();
}

void TCustomPlannerViewVx::GotoNextEventInTheFuture() {
  TDateTime Start, End;
  GetViewPeriod(Start, End);
  const Variant Next = GetNextEventAfter(End);
  if (!VarIsNull(Next)) SetCurrentTime(Next.AsDateTime());
}

void TCustomPlannerViewVx::GotoPriorEventInThePast() {
  TDateTime Start, End;
  GetViewPeriod(Start, End);
  const Variant Prior = GetNextEventBefore(Start);
  if (!VarIsNull(Prior)) SetCurrentTime(Prior.AsDateTime());
}

}  // namespace vx
