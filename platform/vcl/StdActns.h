#pragma once
// Standard edit actions: Cut, Copy, Paste, Select All, Undo and Delete for
// whatever edit control has the focus. They speak to it through the edit
// messages (WM_CUT, EM_GETSEL, ...), so any window that answers them as an
// edit control does is a target: one that answers WM_GETDLGCODE with
// DLGC_HASSETSEL.
//
// A target is found as in the class library: the application offers the
// focused control to the action (HandlesTarget, then UpdateTarget or
// ExecuteTarget). When nothing else handles the action, it acts on the
// focused window itself; an action without a target is disabled by Update.

#include "platform/rtl/Actions.h"
#include "platform/win/WinTypes.h"

namespace vx {

// The window handle of a control (a TWinControl), for the edit actions; the
// controls layer installs it. Without it, any target stands for the focused
// window.
using TTargetWindowFunc = std::function<HWND(TObject* Target)>;
void SetEditActionTargetWindowFunc(const TTargetWindowFunc& Value);

class TEditAction : public TAction {
  VX_CLASS(TEditAction, TAction)
 public:
  explicit TEditAction(TComponent* AOwner) : TAction(AOwner) {}

  // The edit window the action works on for Target: the focused window when
  // it is an edit window and Target stands for it (or Target is null); null
  // otherwise.
  HWND TargetWindow(TObject* Target) const;
  // A fixed edit window to act on whenever it has the focus (null: any).
  HWND Control() const { return FControl; }
  void SetControl(HWND Value) { FControl = Value; }

  bool HandlesTarget(TObject* Target) override;
  // Enabled: the target is there; descendants narrow it.
  void UpdateTarget(TObject* Target) override;
  bool Execute() override;
  bool Update() override;

  // The selection of an edit window (EM_GETSEL) and its length.
  static void GetSelection(HWND Wnd, DWORD& Start, DWORD& End);
  static DWORD SelLength(HWND Wnd);
  // ES_READONLY in the window's style.
  static bool IsReadOnly(HWND Wnd);

 private:
  HWND FControl = nullptr;
};

// WM_CUT; enabled while text is selected in an editable control.
class TEditCut : public TEditAction {
  VX_CLASS(TEditCut, TEditAction)
 public:
  explicit TEditCut(TComponent* AOwner) : TEditAction(AOwner) {}
  void UpdateTarget(TObject* Target) override;
  void ExecuteTarget(TObject* Target) override;
};

// WM_COPY; enabled while text is selected.
class TEditCopy : public TEditAction {
  VX_CLASS(TEditCopy, TEditAction)
 public:
  explicit TEditCopy(TComponent* AOwner) : TEditAction(AOwner) {}
  void UpdateTarget(TObject* Target) override;
  void ExecuteTarget(TObject* Target) override;
};

// WM_PASTE; enabled while the clipboard holds text and the control is editable.
class TEditPaste : public TEditAction {
  VX_CLASS(TEditPaste, TEditAction)
 public:
  explicit TEditPaste(TComponent* AOwner) : TEditAction(AOwner) {}
  void UpdateTarget(TObject* Target) override;
  void ExecuteTarget(TObject* Target) override;
};

// EM_SETSEL(0, -1); enabled while the control has text.
class TEditSelectAll : public TEditAction {
  VX_CLASS(TEditSelectAll, TEditAction)
 public:
  explicit TEditSelectAll(TComponent* AOwner) : TEditAction(AOwner) {}
  void UpdateTarget(TObject* Target) override;
  void ExecuteTarget(TObject* Target) override;
};

// WM_UNDO; enabled while EM_CANUNDO says so.
class TEditUndo : public TEditAction {
  VX_CLASS(TEditUndo, TEditAction)
 public:
  explicit TEditUndo(TComponent* AOwner) : TEditAction(AOwner) {}
  void UpdateTarget(TObject* Target) override;
  void ExecuteTarget(TObject* Target) override;
};

// WM_CLEAR (deletes the selection); enabled while text is selected in an
// editable control.
class TEditDelete : public TEditAction {
  VX_CLASS(TEditDelete, TEditAction)
 public:
  explicit TEditDelete(TComponent* AOwner) : TEditAction(AOwner) {}
  void UpdateTarget(TObject* Target) override;
  void ExecuteTarget(TObject* Target) override;
};

}  // namespace vx
