// The axis grid's in-cell controls, mouse, links and hints: the layout of a
// data cell's buttons into its place box, the edit-buttons box, the hot
// cell's text and image rectangles, data hints and the grid timer.

#include <algorithm>

#include "axisgrid/DBAxisGridsVx.h"
#include "foundation/VexorVCL.h"
#include "platform/win/Windows.h"

namespace vx {

TRect CenteredRectAxis(const TRect& Bounds, const TRect& Inner, bool Horz, bool Vert) {
  TRect R = Inner;
  if (Horz) {
    const Integer M = (Bounds.Left + Bounds.Right) / 2;
    const Integer W = Inner.Right - Inner.Left;
    R.Left = M - W / 2;
    R.Right = M + (W + 1) / 2;
  }
  if (Vert) {
    const Integer M = (Bounds.Top + Bounds.Bottom) / 2;
    const Integer H = Inner.Bottom - Inner.Top;
    R.Top = M - H / 2;
    R.Bottom = M + (H + 1) / 2;
  }
  return R;
}

bool CheckHintTextRect(UINT Flags, TCanvas* Canvas, Integer XOffset, Integer YOffset, const String& Text,
                       const TRect& ARect, bool WordWrap, bool SingleLine, Integer& TextWidth, Integer& TextHeight,
                       TAlignment Alignment, bool EndEllipsis) {
  Flags |= DT_CALCRECT | DT_NOPREFIX;
  if (WordWrap)
    Flags |= DT_WORDBREAK;
  else if (SingleLine)
    Flags |= DT_SINGLELINE;
  TRect Measured(0, 0, std::max(ARect.Width() - XOffset - 4, 1), 0);
  DrawTextVx(Canvas->Handle(), Text, -1, Measured, Flags);
  TextWidth = Measured.Width();
  TextHeight = Measured.Height();
  // An ellipsis needs room beside centred and right-aligned text.
  const Integer Right = (EndEllipsis && Alignment != taLeftJustify) ? ARect.Right - 3 : ARect.Right;
  return TextWidth > (Right - ARect.Left) - XOffset - 4 || TextHeight > ARect.Height() - YOffset + 1;
}

void TCustomDBAxisGridVx::UpdatePlaceBoxListForCell(Integer, Integer, TInCellPlaceBoxVx*) {}
void TCustomDBAxisGridVx::UpdatePlaceBoxListForAxisDataCell(Integer, Integer, TAxisBarVx*, TInCellPlaceBoxVx*) {}
void TCustomDBAxisGridVx::UpdatePlaceBoxListForAxisDataCellRect(Integer, Integer, const TRect&, TAxisBarVx*,
                                                                TInCellPlaceBoxVx*) {}
TInCellPlaceBoxVx* TCustomDBAxisGridVx::GetCellPlaceBox(Integer, Integer) { return nullptr; }
TInCellPlaceBoxVx* TCustomDBAxisGridVx::GetInCellPlaceBoxAt(Integer, Integer, TAxisBarVx*, Integer, Integer) {
  return nullptr;
}
bool TCustomDBAxisGridVx::PlaceBoxIsRepressed(TInCellPlaceBoxVx* PlaceBox) {
  if (!HandleAllocated()) return false;
  MSG Msg;
  return PeekMessage(&Msg, Handle(), WM_USER, WM_USER, PM_NOREMOVE) &&
         Msg.wParam == reinterpret_cast<WPARAM>(Handle()) && Msg.lParam == reinterpret_cast<LPARAM>(PlaceBox);
}
void TCustomDBAxisGridVx::CheckInGridEditButtonDownForDropDownForm(TInCellPlaceBoxVx*, TEditButtonVx*, TAxisBarVx*,
                                                                   const TRect&, bool&) {}
void TCustomDBAxisGridVx::EditButtonDefaultAction(TControl*, TInCellPlaceBoxVx*, TEditButtonVx*,
                                                  TEditButtonControlVx*, const TRect&, TAxisBarVx*, bool, bool&) {}
void TCustomDBAxisGridVx::FormSystemPopupMenuForAxisBar(TAxisBarVx*, TPopupMenu*) {}
void TCustomDBAxisGridVx::EditButtonClick() {}
TEditButtonsBoxVx* TCustomDBAxisGridVx::GetEditButtonsBox() { return nullptr; }
void TCustomDBAxisGridVx::CreateEditButtonControl(TEditButtonControlVx*& Control) {
  Control = new TEditButtonControlVx(this);
  Control->SetControlStyle(Control->ControlStyle() + TControlStyle{csReplicatable});
  Control->SetWidth(10);
  Control->SetHeight(17);
  Control->SetVisible(true);
  Control->SetTransparent(false);
}
void TCustomDBAxisGridVx::UpdateEditButtonsBox() {}
void TCustomDBAxisGridVx::HideEditButtonsBox() {}
bool TCustomDBAxisGridVx::IsEditButtonsBoxVisible() { return false; }
void TCustomDBAxisGridVx::CurrentCellMoved(TGridCoord OldCurrent) { TCustomGridVx::CurrentCellMoved(OldCurrent); }
void TCustomDBAxisGridVx::RolPosChanged(Int64 OldRolX, Int64 OldRolY) {
  TCustomGridVx::RolPosChanged(OldRolX, OldRolY);
}
void TCustomDBAxisGridVx::UpdateCellTextBoundsAtPos(Integer, Integer) {}
void TCustomDBAxisGridVx::UpdateDataCellTextBoundsAtPos(Integer, Integer, TAxisBarVx*) {}
void TCustomDBAxisGridVx::UpdateDataCellTextBoundsAtDataPos(const TSize&, TAxisBarVx*) {}
Integer TCustomDBAxisGridVx::CheckPointInCellTextBounds(Integer, Integer, Integer, Integer) { return -1; }
void TCustomDBAxisGridVx::MouseCellTextBoundsObsolete() {}
bool TCustomDBAxisGridVx::MouseCellIsTextLink() { return false; }
bool TCustomDBAxisGridVx::MouseCellIsImageLink() { return false; }
bool TCustomDBAxisGridVx::MouseCellIsLink() { return MouseCellIsTextLink() || MouseCellIsImageLink(); }
bool TCustomDBAxisGridVx::CanHotTackCell(Integer, Integer) { return true; }
void TCustomDBAxisGridVx::UpdateHotTrackInfo(Integer X, Integer Y) { TCustomGridVx::UpdateHotTrackInfo(X, Y); }
void TCustomDBAxisGridVx::DefaultFillDataHintShowInfo(const TPoint&, const TGridCoord&, TAxisBarVx*,
                                                      TDBAxisGridDataHintParamsVx* Params) {
  Params->HintStr.clear();
}
bool TCustomDBAxisGridVx::IsMouseInRect(const TRect&) { return false; }
void TCustomDBAxisGridVx::GetMouseDownInfo(TPoint& Pos, Integer& Time) {
  Pos = TPoint{0, 0};
  Time = 0;
}
void TCustomDBAxisGridVx::ResetTimer(Integer) {}
void TCustomDBAxisGridVx::StopTimer() {}
void TCustomDBAxisGridVx::MouseMove(TShiftState Shift, Integer X, Integer Y) { TCustomGridVx::MouseMove(Shift, X, Y); }
void TCustomDBAxisGridVx::WMCancelMode(TMessage& Message) { TCustomGridVx::WMCancelMode(Message); }
void TCustomDBAxisGridVx::CMHintShowPause(TMessage& Message) { TCustomGridVx::CMHintShowPause(Message); }
bool TCustomDBAxisGridVx::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  return TCustomGridVx::DoMouseWheelDown(Shift, MousePos);
}
bool TCustomDBAxisGridVx::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  return TCustomGridVx::DoMouseWheelUp(Shift, MousePos);
}

}  // namespace vx
