#pragma once
// The classic non-client area of windows: where the frame, the caption and
// its buttons lie, and the tracking of a caption button held down. Used by
// the default window procedure; drawing lives in NonClient.cpp.

#include "platform/win/WinTypes.h"

namespace vx::winstate {

// The caption of a window in window coordinates (its top-left corner at
// 0, 0). Empty rectangles for the parts it lacks.
struct TCaptionLayout {
  bool HasCaption = false;
  TRect Bar;  // the coloured bar
  TRect Icon;
  TRect Text;
  TRect Close, Max, Min, Help;
  bool MinEnabled = false, MaxEnabled = false;
};

// Width of the window's outer frame (border, dialog frame or sizing frame).
Integer OuterFrameWidth(DWORD Style, DWORD ExStyle);
TCaptionLayout CaptionLayoutOf(DWORD Style, DWORD ExStyle, Integer WindowWidth);
// HTCLOSE, HTMAXBUTTON, HTMINBUTTON, HTHELP, HTSYSMENU, HTCAPTION, or
// HTNOWHERE when P (window coordinates) is not in the caption.
LRESULT CaptionHitTest(const TCaptionLayout& L, const TPoint& P);

// Caption button tracking (lock not held). NonClientButtonDown starts it
// for a hit code of a caption button and tells whether it did; the mouse
// messages then go to NonClientTrack, which answers true when it used them.
bool NonClientButtonDown(HWND Wnd, WPARAM Hit);
bool NonClientTrack(HWND Wnd, UINT Msg, LPARAM LParam);

}  // namespace vx::winstate
