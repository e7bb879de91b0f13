// Forms: following the resolution of the monitor a form is on.

#include "platform/rtl/Math.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Windows.h"

namespace vx {

Integer TCustomForm::PlacementPPI() {
  TMonitor* M = nullptr;
  TCustomForm* Center = nullptr;
  if (FPosition == poMainFormCenter) Center = Application()->MainForm();
  if (FPosition == poOwnerFormCenter) Center = dynamic_cast<TCustomForm*>(Owner());
  if (Center && Center != this) {
    M = Screen()->MonitorFromRect(Center->BoundsRect(), mdNearest);
  } else if (FPosition == poDesktopCenter) {
    const TRect D = Screen()->DesktopRect();
    M = Screen()->MonitorFromPoint(TPoint(D.Left + D.Width() / 2, D.Top + D.Height() / 2), mdNearest);
  } else {
    // Designed, default and screen-centred forms show on the monitor of
    // their designed rectangle (centring keeps them there).
    M = Screen()->MonitorFromRect(BoundsRect(), mdNearest);
  }
  return M ? M->PixelsPerInch() : Screen()->PixelsPerInch();
}

void TCustomForm::DoBeforeMonitorDpiChanged(Integer OldDPI, Integer NewDPI) {
  if (FOnBeforeMonitorDpiChanged) FOnBeforeMonitorDpiChanged(this, OldDPI, NewDPI);
}

void TCustomForm::DoAfterMonitorDpiChanged(Integer OldDPI, Integer NewDPI) {
  if (FOnAfterMonitorDpiChanged) FOnAfterMonitorDpiChanged(this, OldDPI, NewDPI);
}

void TCustomForm::WMDpiChanged(TMessage& Message) {
  Message.Result = 0;
  const Integer NewDPI = HIWORD(static_cast<UINT_PTR>(Message.WParam));
  const Integer OldDPI = CurrentPPI();
  // A form that is not Scaled keeps its pixel sizes wherever it goes.
  if (!FScaled || NewDPI <= 0 || NewDPI == OldDPI || ComponentState().Contains(csDesigning)) return;
  DoBeforeMonitorDpiChanged(OldDPI, NewDPI);
  const auto* Suggested = reinterpret_cast<const TRect*>(Message.LParam);
  const TRect Target = Suggested ? *Suggested
                                 : TRect(Left(), Top(), Left() + MulDiv(Width(), NewDPI, OldDPI),
                                         Top() + MulDiv(Height(), NewDPI, OldDPI));
  const bool Normal = FWindowState == wsNormal;
  const TRect Kept = BoundsRect();
  DisableAlign();
  {
    TScopeGuard Enable([&] { EnableAlign(); });
    // The form's own bounds scale too; they are replaced by the suggestion
    // (or kept, for a minimised or maximised form) at once.
    TScrollingWinControl::ChangeScale(NewDPI, OldDPI);
    SetBoundsRect(Normal ? Target : Kept);
  }
  FPixelsPerInch = NewDPI;
  SetCurrentPPI(NewDPI);
  DoAfterMonitorDpiChanged(OldDPI, NewDPI);
}

}  // namespace vx
