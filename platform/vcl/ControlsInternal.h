#pragma once
// What the controls unit keeps for all controls: the window-to-control
// table, the capture and mouse-over controls, the drag under way and the
// hooks of higher units. Private to Controls*.cpp.

#include <functional>
#include <unordered_map>

#include "platform/vcl/Controls.h"

namespace vx::controls {

struct TState {
  std::unordered_map<HWND, TWinControl*> Windows;
  // The control whose window is being made: the first message of the new
  // window ties the window to it.
  TWinControl* CreationControl = nullptr;
  TControl* CaptureControl = nullptr;  // a graphic control holding its parent's capture
  TControl* MouseControl = nullptr;    // the control the mouse is over (CM_MOUSEENTER sent)
  TControl* DragControl = nullptr;
  TDragObject* DragObject = nullptr;
  bool DragFreeObject = false;
  bool DragActive = false;  // past the threshold
  Integer DragThreshold = 5;
  TPoint DragStartPos;
  // Set while alignment and anchors move a control, so that its anchor
  // rules and explicit bounds stay as the user set them.
  bool AnchorMove = false;
  // The key message the application's loop ran through IsKeyMsg before
  // dispatching it, so that the window procedure does not run it again.
  bool KeyPreTranslated = false;
  UINT KeyMsg = 0;
  WPARAM KeyWParam = 0;
  LPARAM KeyLParam = 0;
  TControlApplicationHooks AppHooks;
  TPopupMenuHooks MenuHooks;
};

TState& State();
// Runs Paint with Canvas drawing on DC, giving the DC back afterwards
// (also when Paint raises).
void PaintWithCanvas(TControlCanvas* Canvas, HDC DC, const std::function<void()>& Paint);
// The cursor's handle, through the application's screen cursors when set.
HCURSOR CursorHandleOf(TCursor Cursor);
// Drops every reference the unit holds to a control that goes away.
void Forget(TControl* Control);

}  // namespace vx::controls
