#pragma once
// Asking a control the class library's two hint questions as the
// application's hint timer does: the mouse over a client point first (the
// control learns it from WM_NCHITTEST), then CM_HINTSHOWPAUSE or
// CM_HINTSHOW; and Ctrl held or let go through the keyboard state.

#include "platform/vcl/Controls.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/WinTypes.h"

namespace vx::test {

inline void HintMouseAt(TControl* C, const TPoint& P) {
  C->Perform(WM_NCHITTEST, 0, PointToLParam(C->ClientToScreen(P)));
}

// The pause the control asks for with the mouse at client point P.
inline Integer HintPauseAt(TControl* C, const TPoint& P) {
  HintMouseAt(C, P);
  Integer Pause = -1;
  C->Perform(CM_HINTSHOWPAUSE, 0, reinterpret_cast<LPARAM>(&Pause));
  return Pause;
}

// The hint the control fills with the mouse at client point P; HintStr
// starts as "untouched".
inline THintInfo HintInfoAt(TControl* C, const TPoint& P) {
  HintMouseAt(C, P);
  THintInfo Info;
  Info.HintControl = C;
  Info.CursorPos = P;
  Info.HintStr = "untouched";
  C->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info));
  return Info;
}

inline void SetCtrlHeld(bool Down) {
  BYTE State[256] = {};
  GetKeyboardState(State);
  State[VK_CONTROL] = Down ? 0x80 : 0;
  SetKeyboardState(State);
}

}  // namespace vx::test
