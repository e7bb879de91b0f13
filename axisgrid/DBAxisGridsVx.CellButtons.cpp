// Cell buttons: buttons drawn inside every data cell of a bar, pressed
// with the mouse without the in-place editor, with their repeat and
// re-press timer.

#include "axisgrid/DBAxisGridsVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TCellButtonDrawParamsVx)
VX_IMPLEMENT_CLASS(TCellButtonMouseParamsVx)
VX_IMPLEMENT_CLASS(TCellButtonVx)
VX_IMPLEMENT_CLASS(TCellButtonsVx)

VX_PUBLISHED(TCellButtonVx) {
  using C = TCellButtonVx;
  Prop("HorzPlacement", &C::HorzPlacement, &C::SetHorzPlacement).Default(ebhpRightVx);
  Prop("Pressable", &C::Pressable, &C::SetPressable).Default(true);
}

TCellButtonVx::TCellButtonVx(TCollection* Collection)
    : TAxisBarVisibleEditButtonVx(Collection),
      FButtonDrawParams(std::make_unique<TCellButtonDrawParamsVx>()),
      FCellButtonMouseParams(std::make_unique<TCellButtonMouseParamsVx>()) {}

TCellButtonVx::~TCellButtonVx() = default;

void TCellButtonVx::SetHorzPlacement(TEditButtonHorzPlacementVx Value) {
  if (Value == FHorzPlacement) return;
  FHorzPlacement = Value;
  Changed();
}

void TCellButtonVx::SetPersistentDown(bool Value) {
  if (Value != FPersistentDown) FPersistentDown = Value;
}

TTimer* TCellButtonVx::GetTimer() {
  if (!FTimer) {
    FTimer = std::make_unique<TTimer>(nullptr);
    FTimer->SetEnabled(false);
  }
  return FTimer.get();
}

void TCellButtonVx::StopTimer() {
  if (!FTimer) return;
  FTimer->SetEnabled(false);
  FTimer->SetOnTimer(nullptr);
}

TCustomDBAxisGridVx* TCellButtonVx::Grid() const { return nullptr; }

bool TCellButtonVx::GetEnabledState() { return Enabled(); }

void TCellButtonVx::CheckUpDownComboMouseDown(Integer, Integer, TInCellPlaceBoxVx*, TMouseButton, TShiftState,
                                              Integer, Integer, bool&) {}

void TCellButtonVx::MouseDownTimerEvent(TObject*) {}

void TCellButtonVx::ResetTimer(Cardinal Interval) {
  TTimer* T = GetTimer();
  if (T->Enabled() && T->Interval() == Interval && T->OnTimer()) return;
  if (T->Enabled()) T->SetEnabled(false);
  T->SetOnTimer([this](TObject* Sender) { MouseDownTimerEvent(Sender); });
  T->SetInterval(Interval);
  T->SetEnabled(true);
}

void TCellButtonVx::RepeatMouseDown() {}

void TCellButtonVx::SetTimerForRepress(TInCellPlaceBoxVx* PlaceBox) {
  TTimer* T = GetTimer();
  if (T->Enabled()) return;
  FWaitingForRepress = true;
  FPressedPlaceBox = PlaceBox;
  T->SetOnTimer([this](TObject* Sender) { WaitForRepressTimerEvent(Sender); });
  T->SetInterval(100);
  T->SetEnabled(true);
}

void TCellButtonVx::WaitForRepressTimerEvent(TObject*) {
  StopTimer();
  FWaitingForRepress = false;
}

bool TCellButtonVx::PlaceBoxIsWatingRepressed(TInCellPlaceBoxVx* PlaceBox) const {
  return FWaitingForRepress && PlaceBox == FPressedPlaceBox;
}

void TCellButtonVx::DefaultDrawEditButton(TAxisBarVx*, TCanvas*, const TGridCoord&, const TGridCoord&, const TRect&,
                                          TCellButtonDrawParamsVx*) {}

void TCellButtonVx::DoDownUpAction() {}

bool TCellButtonVx::IsMouseDownPassToEditor() { return false; }

void TCellButtonVx::Draw(TCanvas*, const TGridCoord&, const TGridCoord&, TAxisBarVx*, const TRect&,
                         TAxisColCellParamsVx*, TInCellPlaceBoxVx*) {}

void TCellButtonVx::MouseDown(Integer, Integer, TInCellPlaceBoxVx*, TMouseButton, TShiftState, Integer, Integer) {}

void TCellButtonVx::MouseUp(Integer, Integer, TInCellPlaceBoxVx*, TMouseButton, TShiftState, Integer, Integer) {}

void TCellButtonVx::MouseClick(Integer, Integer, TInCellPlaceBoxVx*, TMouseButton, TShiftState, Integer, Integer) {}

void TCellButtonVx::CancelMode(TInCellPlaceBoxVx*) { FUpDownButtonNum = 0; }

// ---------------------------------------------------------------- collection

TCellButtonsVx::TCellButtonsVx(TPersistent* Owner, TCollectionItemClass ItemClass)
    : TEditButtonsVx(Owner, ItemClass) {}

TCellButtonVx* TCellButtonsVx::Items(Integer Index) const { return static_cast<TCellButtonVx*>(EditButton(Index)); }

void TCellButtonsVx::SetItems(Integer Index, TCellButtonVx* Value) { SetEditButton(Index, Value); }

TCellButtonVx* TCellButtonsVx::GetButtonByShortCut(TShortCut ShortCut) const {
  for (Integer i = 0; i < Count(); ++i)
    if (Items(i)->ShortCut() == ShortCut) return Items(i);
  return nullptr;
}

}  // namespace vx
