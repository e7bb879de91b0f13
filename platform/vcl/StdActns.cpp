/*
 * Implements the standard edit actions, such as cut, paste and undo, by sending window messages to
 * the edit window that has the focus. TargetWindow picks that window or returns null, and both the
 * UpdateTarget and the ExecuteTarget methods start from it. Execute and Update first let TAction
 * try and fall back to the focused window when it reports nothing handled.
 */
#include "platform/vcl/StdActns.h"

#include "platform/rtl/ClassRegistry.h"
#include "platform/win/Windows.h"

namespace vx {

VX_IMPLEMENT_CLASS(TEditAction)
VX_IMPLEMENT_CLASS(TEditCut)
VX_IMPLEMENT_CLASS(TEditCopy)
VX_IMPLEMENT_CLASS(TEditPaste)
VX_IMPLEMENT_CLASS(TEditSelectAll)
VX_IMPLEMENT_CLASS(TEditUndo)
VX_IMPLEMENT_CLASS(TEditDelete)

namespace {

// A local static is constructed on first use, so the function can be installed during static
// initialisation of another unit.
TTargetWindowFunc& TargetWindowFunc() {
  static TTargetWindowFunc F;
  return F;
}

// Asks the window itself instead of comparing class names: a control that understands EM_SETSEL
// reports DLGC_HASSETSEL.
bool IsEditWindow(HWND Wnd) {
  return Wnd && IsWindow(Wnd) && (SendMessage(Wnd, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0;
}

struct TStdActnsRegistrar {
  TStdActnsRegistrar() {
    RegisterClasses({TEditCut::StaticClass(), TEditCopy::StaticClass(), TEditPaste::StaticClass(),
                     TEditSelectAll::StaticClass(), TEditUndo::StaticClass(), TEditDelete::StaticClass()});
  }
};
// Its constructor registers the classes during static initialisation.
const TStdActnsRegistrar StdActnsRegistrar;

}  // namespace

void SetEditActionTargetWindowFunc(const TTargetWindowFunc& Value) { TargetWindowFunc() = Value; }

// Applies up to three tests to the focus: it is an edit window, it is FControl if that is set, and
// it belongs to Target if one is given and a function is installed to map it.
HWND TEditAction::TargetWindow(TObject* Target) const {
  const HWND Focus = GetFocus();
  if (!IsEditWindow(Focus)) return nullptr;
  if (FControl && FControl != Focus) return nullptr;
  if (Target && TargetWindowFunc() && TargetWindowFunc()(Target) != Focus) return nullptr;
  return Focus;
}

void TEditAction::GetSelection(HWND Wnd, DWORD& Start, DWORD& End) {
  // Zeroed first, so a window that does not fill them in counts as having no selection.
  Start = End = 0;
  SendMessage(Wnd, EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
}

DWORD TEditAction::SelLength(HWND Wnd) {
  DWORD Start = 0, End = 0;
  GetSelection(Wnd, Start, End);
  return End > Start ? End - Start : 0;
}

bool TEditAction::IsReadOnly(HWND Wnd) { return (GetWindowLong(Wnd, GWL_STYLE) & ES_READONLY) != 0; }

bool TEditAction::HandlesTarget(TObject* Target) { return TargetWindow(Target) != nullptr; }

void TEditAction::UpdateTarget(TObject* Target) { SetEnabled(TargetWindow(Target) != nullptr); }

bool TEditAction::Execute() {
  if (TAction::Execute()) return true;
  // Nobody took it: the focused edit window is the target.
  if (Suspended() || !Enabled() || !HandlesTarget(nullptr)) return false;
  ExecuteTarget(nullptr);
  return true;
}

// Always reports the update as handled; without a suitable focus the action is disabled.
bool TEditAction::Update() {
  if (TAction::Update()) return true;
  if (HandlesTarget(nullptr))
    UpdateTarget(nullptr);
  else
    SetEnabled(false);
  return true;
}

void TEditCut::UpdateTarget(TObject* Target) {
  const HWND W = TargetWindow(Target);
  SetEnabled(W && SelLength(W) > 0 && !IsReadOnly(W));
}

// The target is looked up again, as the focus may have moved since the last update.
void TEditCut::ExecuteTarget(TObject* Target) {
  if (const HWND W = TargetWindow(Target)) SendMessage(W, WM_CUT, 0, 0);
}

// Unlike cutting, copying is allowed in a read-only window.
void TEditCopy::UpdateTarget(TObject* Target) {
  const HWND W = TargetWindow(Target);
  SetEnabled(W && SelLength(W) > 0);
}

void TEditCopy::ExecuteTarget(TObject* Target) {
  if (const HWND W = TargetWindow(Target)) SendMessage(W, WM_COPY, 0, 0);
}

void TEditPaste::UpdateTarget(TObject* Target) {
  const HWND W = TargetWindow(Target);
  SetEnabled(W && !IsReadOnly(W) &&
             (IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(CF_UNICODETEXT)));
}

void TEditPaste::ExecuteTarget(TObject* Target) {
  if (const HWND W = TargetWindow(Target)) SendMessage(W, WM_PASTE, 0, 0);
}

void TEditSelectAll::UpdateTarget(TObject* Target) {
  const HWND W = TargetWindow(Target);
  SetEnabled(W && GetWindowTextLength(W) > 0);
}

void TEditSelectAll::ExecuteTarget(TObject* Target) {
  // From 0 to -1 selects the whole text.
  if (const HWND W = TargetWindow(Target)) SendMessage(W, EM_SETSEL, 0, static_cast<LPARAM>(-1));
}

void TEditUndo::UpdateTarget(TObject* Target) {
  const HWND W = TargetWindow(Target);
  SetEnabled(W && SendMessage(W, EM_CANUNDO, 0, 0) != 0);
}

void TEditUndo::ExecuteTarget(TObject* Target) {
  if (const HWND W = TargetWindow(Target)) SendMessage(W, WM_UNDO, 0, 0);
}

void TEditDelete::UpdateTarget(TObject* Target) {
  const HWND W = TargetWindow(Target);
  SetEnabled(W && SelLength(W) > 0 && !IsReadOnly(W));
}

void TEditDelete::ExecuteTarget(TObject* Target) {
  // WM_CLEAR deletes the selection without putting it on the clipboard, unlike WM_CUT.
  if (const HWND W = TargetWindow(Target)) SendMessage(W, WM_CLEAR, 0, 0);
}

}  // namespace vx
