#pragma once
// Drawing helpers shared by the sources of the standard controls.

#include "platform/vcl/StdCtrls.h"

namespace vx::stdctrls {

inline void InflateRect(TRect& R, Integer DX, Integer DY) {
  R.Left -= DX;
  R.Top -= DY;
  R.Right += DX;
  R.Bottom += DY;
}
inline void OffsetRect(TRect& R, Integer DX, Integer DY) {
  R.Left += DX;
  R.Top += DY;
  R.Right += DX;
  R.Bottom += DY;
}

// DrawText with Font and Color, transparent; the text height.
Integer DrawControlText(HDC DC, TFont* Font, const String& Text, TRect& R, UINT Flags, TColor Color);
// The text, engraved when not enabled.
void DrawStateText(HDC DC, TFont* Font, const String& Text, TRect R, UINT Flags, bool Enabled, TColor Color);
// The size DrawText gives the text (an empty text: one space), wrapped at MaxWidth with DT_WORDBREAK.
TSize MeasureControlText(TFont* Font, const String& Text, UINT Flags, Integer MaxWidth);
// The height of a line of the font.
Integer FontHeight(TFont* Font);
// A check box or radio button's box, caption and focus rectangle.
void PaintCheckControl(TButtonControl* Control, TCanvas* C, UINT BoxState, TAlignment Alignment, bool WordWrap,
                       TColor Color, TFont* Font, const String& Caption, bool Focused);
// Sends a notification (BN_*, LBN_*, CBN_*) through WM_COMMAND to the
// parent window, which reflects it to Control as CN_COMMAND; false
// without a window or a parent window.
bool NotifyParentCommand(TWinControl* Control, WORD Code);
// Lines of Width pixels round R (top and left in TopColor); R shrinks to the inside.
void Frame3D(HDC DC, TRect& R, TColor TopColor, TColor BottomColor, Integer Width);

}  // namespace vx::stdctrls
