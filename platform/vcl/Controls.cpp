/*
 * Implements the common behaviour of visual controls on Windows: bounds, alignment, text,
 * painting, mouse input, capture, drag and drop, and scaling. A typical setter stores its value
 * and calls Perform, which runs a replaceable window procedure, then WndProc, Dispatch and a
 * handler, with DefaultHandler as the last stop. A control without a window of its own borrows its
 * parent's window for capture and painting. Capture, the running drag and the application and menu
 * hooks live in one shared object reached through State(). Event handlers can change that object
 * or destroy controls, so the drag code reads it again after each call out.
 */
#include "platform/vcl/Controls.h"

#include <algorithm>
#include <cstdlib>

#include "platform/rtl/Math.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/vcl/ControlsInternal.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Windows.h"

namespace vx {

VX_IMPLEMENT_CLASS(TMargins)
VX_IMPLEMENT_CLASS(TPadding)
VX_IMPLEMENT_CLASS(TSizeConstraints)
VX_IMPLEMENT_CLASS(TDragObject)
VX_IMPLEMENT_CLASS(TDragObjectEx)
VX_IMPLEMENT_CLASS(TBaseDragControlObject)
VX_IMPLEMENT_CLASS(TDragControlObject)
VX_IMPLEMENT_CLASS(TDragControlObjectEx)
VX_IMPLEMENT_CLASS(TControl)
VX_IMPLEMENT_CLASS(TGraphicControl)

namespace controls {

TState& State() {
  // Allocated on first use and not deleted here, so controls destroyed late in the program's exit
  // can still reach it.
  static auto* S = new TState;
  return *S;
}

// The DC stays the caller's: the canvas only borrows it for the length of Paint. The guard is set
// up before the handle is attached, so an exception from Paint still detaches the DC and unlocks
// the canvas, in that order.
void PaintWithCanvas(TControlCanvas* Canvas, HDC DC, const std::function<void()>& Paint) {
  Canvas->Lock();
  TScopeGuard Restore([&] {
    Canvas->SetHandle(nullptr);
    Canvas->Unlock();
  });
  Canvas->SetHandle(DC);
  Canvas->UpdateTextFlags();
  Paint();
}

// Clears the pointers that the shared state and the current drag object hold to a control being
// destroyed. The destructor calls it before SetParent(nullptr), because the capture test below
// still needs Parent().
void Forget(TControl* Control) {
  controls::TState& S = State();
  if (S.CaptureControl == Control) {
    // The parent's window holds the capture for it: let it go too.
    S.CaptureControl = nullptr;
    // The capture is released only if the parent's window really holds it; another window may have
    // taken it since. CaptureControl is cleared first because ReleaseCapture sends
    // WM_CAPTURECHANGED before it returns.
    if (Control->Parent() && Control->Parent()->HandleAllocated() && GetCapture() == Control->Parent()->Handle())
      ReleaseCapture();
  }
  if (S.MouseControl == Control) S.MouseControl = nullptr;
  if (S.DragControl == Control) {
    // The drag ends without anyone to tell: the source is going.
    TDragObject* Obj = S.DragObject;
    // The flag is copied and the shared fields are cleared before the delete, so code reached from
    // the object's destructor sees no drag. Finished is not called on this path.
    bool Free = S.DragFreeObject;
    S.DragControl = nullptr;
    S.DragObject = nullptr;
    S.DragActive = false;
    if (Free) delete Obj;
  }
  // A drag is still running here only if the dying control is not its source. Clearing the target
  // is what lets DragDone and DragTo notice that a handler destroyed it.
  if (S.DragObject && S.DragObject->DragTarget() == Control) S.DragObject->SetDragTarget(nullptr);
  if (S.DragObject) {
    // A drag object supplied by an OnStartDrag handler may name a control other than the drag's
    // source. With its control set to null, Finished does nothing.
    if (auto* C = dynamic_cast<TBaseDragControlObject*>(S.DragObject); C && C->Control() == Control)
      C->SetControl(nullptr);
  }
}

}  // namespace controls

using controls::State;

// ---------------------------------------------------------------------------
// Shift states and hooks

TAnchors AnchorAlign(TAlign Align) {
  // An aligned control is anchored to the edge it sits on and to both edges it spans: alTop gets
  // left, top and right, so it follows the parent's width but keeps its height. Values without a
  // case, such as alNone and alCustom, get the plain left and top anchors.
  switch (Align) {
    case alTop: return TAnchors{akLeft, akTop, akRight};
    case alBottom: return TAnchors{akLeft, akRight, akBottom};
    case alLeft: return TAnchors{akLeft, akTop, akBottom};
    case alRight: return TAnchors{akRight, akTop, akBottom};
    case alClient: return TAnchors{akLeft, akTop, akRight, akBottom};
    default: return TAnchors{akLeft, akTop};
  }
}

// Shift and Ctrl come from GetKeyState, whose result is negative while a key is down. Alt comes
// from bit 29 of the keystroke message's own data, so KeyData must be the LParam of such a
// message.
TShiftState KeyDataToShiftState(LongInt KeyData) {
  TShiftState R;
  if (GetKeyState(VK_SHIFT) < 0) R.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) R.Include(ssCtrl);
  if (KeyData & 0x20000000) R.Include(ssAlt);
  return R;
}

TShiftState KeysToShiftState(WPARAM Keys) {
  TShiftState R;
  if (Keys & MK_SHIFT) R.Include(ssShift);
  if (Keys & MK_CONTROL) R.Include(ssCtrl);
  if (Keys & MK_LBUTTON) R.Include(ssLeft);
  if (Keys & MK_RBUTTON) R.Include(ssRight);
  if (Keys & MK_MBUTTON) R.Include(ssMiddle);
  // The key flags of a mouse message have no bit for Alt, so it has to be asked for separately.
  if (GetKeyState(VK_MENU) < 0) R.Include(ssAlt);
  return R;
}

// GetKeyState answers for the last message this thread took from its queue, not for the keys at
// this very instant, so the result fits the message being handled.
TShiftState GetShiftState() {
  TShiftState R;
  if (GetKeyState(VK_SHIFT) < 0) R.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) R.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) R.Include(ssAlt);
  if (GetKeyState(VK_LBUTTON) < 0) R.Include(ssLeft);
  if (GetKeyState(VK_RBUTTON) < 0) R.Include(ssRight);
  if (GetKeyState(VK_MBUTTON) < 0) R.Include(ssMiddle);
  return R;
}

// Replaces the whole set at once. To change one hook, start from a copy of
// ControlApplicationHooks(). Any hook may be left empty, since the code here tests each one before
// calling it.
void SetControlApplicationHooks(const TControlApplicationHooks& Hooks) { State().AppHooks = Hooks; }
const TControlApplicationHooks& ControlApplicationHooks() { return State().AppHooks; }
void SetPopupMenuHooks(const TPopupMenuHooks& Hooks) { State().MenuHooks = Hooks; }
const TPopupMenuHooks& PopupMenuHooks() { return State().MenuHooks; }

// crNone gives a null handle, which makes Windows show no pointer at all. Cursors without a case,
// crDefault and crDrag among them, end up as the arrow, so an accepted drag shows an arrow unless
// a CursorHandle hook supplies something else.
HCURSOR DefaultCursorHandle(TCursor Cursor) {
  LPCSTR Id = IDC_ARROW;
  switch (Cursor) {
    case crNone: return nullptr;
    case crCross: Id = IDC_CROSS; break;
    case crIBeam: Id = IDC_IBEAM; break;
    case crSizeAll: Id = IDC_SIZEALL; break;
    case crSizeNESW: Id = IDC_SIZENESW; break;
    case crSizeNS: case crVSplit: Id = IDC_SIZENS; break;
    case crSizeNWSE: Id = IDC_SIZENWSE; break;
    case crSizeWE: case crHSplit: Id = IDC_SIZEWE; break;
    case crUpArrow: Id = IDC_UPARROW; break;
    case crHourGlass: case crSQLWait: Id = IDC_WAIT; break;
    case crNoDrop: case crNo: Id = IDC_NO; break;
    case crAppStart: Id = IDC_APPSTARTING; break;
    case crHelp: Id = IDC_HELP; break;
    case crHandPoint: Id = IDC_HAND; break;
    default: break;
  }
  // With a null instance LoadCursor returns shared system cursors, which the caller must not
  // destroy.
  return LoadCursor(nullptr, Id);
}

namespace controls {

// A hook, once set, answers for every cursor; the built-in table is not tried after it.
HCURSOR CursorHandleOf(TCursor Cursor) {
  const auto& H = State().AppHooks.CursorHandle;
  return H ? H(Cursor) : DefaultCursorHandle(Cursor);
}

}  // namespace controls

using controls::CursorHandleOf;

// A null control is allowed and gives 0, the same answer as a message nobody handled.
LRESULT SendControlMessage(TControl* Control, UINT Msg, WPARAM WParam, LPARAM LParam) {
  return Control ? Control->Perform(Msg, WParam, LParam) : 0;
}

// ---------------------------------------------------------------------------
// Margins and constraints

TMargins::TMargins(TControl* Control) : FControl(Control) {}

// The defaults are filled in from this constructor because virtual calls made while the TMargins
// constructor runs would still resolve to TMargins.
TPadding::TPadding(TControl* Control) : TMargins(Control) { InitDefaults(); }

// Writes the fields directly, so no OnChange is raised for the initial values.
void TMargins::InitDefaults() {
  const Integer V = DefaultValue();
  FLeft = FTop = FRight = FBottom = V;
}

// Copies the four distances only; the owning control and the OnChange handler stay as they are.
// Going through SetBounds gives at most one notification, and none if the values are equal.
void TMargins::Assign(TPersistent* Source) {
  if (auto* M = dynamic_cast<TMargins*>(Source)) {
    SetBounds(M->FLeft, M->FTop, M->FRight, M->FBottom);
    return;
  }
  TPersistent::Assign(Source);
}

// Margin is a reference to one of the four fields, so the single setters share this test. An
// unchanged value raises no OnChange and causes no new layout.
void TMargins::SetMargin(Integer& Margin, Integer Value) {
  if (Margin == Value) return;
  Margin = Value;
  Change();
}

// Changing all four through the single setters could notify four times; here the owner hears of it
// once, after all fields are consistent.
void TMargins::SetBounds(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom) {
  if (FLeft == ALeft && FTop == ATop && FRight == ARight && FBottom == ABottom) return;
  FLeft = ALeft;
  FTop = ATop;
  FRight = ARight;
  FBottom = ABottom;
  Change();
}

void TMargins::Change() {
  if (FOnChange) FOnChange(this);
}

// Grows the control's rectangle outwards by the margins. With margins of 3, a control at (10,
// 10)-(50, 30) takes up (7, 7)-(53, 33).
TRect TMargins::ExplicitBounds(const TRect& ControlBounds) const {
  return TRect(ControlBounds.Left - FLeft, ControlBounds.Top - FTop, ControlBounds.Right + FRight,
               ControlBounds.Bottom + FBottom);
}

// The reverse of ExplicitBounds: R is the space given to the control, and the margins are taken
// off it. A space of 100 by 40 at (0, 0) with margins of 3 puts the control at (3, 3) with size 94
// by 34. Without AlignWithMargins or without a parent the control fills R.
void TMargins::SetControlBounds(const TRect& R, bool Aligning) {
  (void)Aligning;
  if (!FControl) return;
  if (FControl->AlignWithMargins() && FControl->Parent())
    FControl->SetBounds(R.Left + FLeft, R.Top + FTop, R.Width() - (FLeft + FRight), R.Height() - (FTop + FBottom));
  else
    FControl->SetBounds(R.Left, R.Top, R.Width(), R.Height());
}

TSizeConstraints::TSizeConstraints(TControl* Control) : FControl(Control) {}

// The limits are copied as a set, without SetLimit, so none of them moves another while the copy
// is half done. Change is raised once, even if nothing differs.
void TSizeConstraints::Assign(TPersistent* Source) {
  if (auto* C = dynamic_cast<TSizeConstraints*>(Source)) {
    FMinHeight = C->FMinHeight;
    FMaxHeight = C->FMaxHeight;
    FMinWidth = C->FMinWidth;
    FMaxWidth = C->FMaxWidth;
    Change();
    return;
  }
  TPersistent::Assign(Source);
}

// A new limit that crosses the other one of its pair (0 meaning none) moves
// that one with it.
void TSizeConstraints::SetLimit(Integer& Limit, Integer& Other, Integer Value, bool IsMax) {
  // Negative limits become 0, which means no limit.
  Value = std::max<Integer>(0, Value);
  if (Value == Limit) return;
  Limit = Value;
  // With a minimum of 80, setting the maximum to 50 also lowers the minimum to 50. Setting the
  // maximum to 0 removes it and leaves the minimum at 80.
  if (IsMax ? (Value > 0 && Value < Other) : (Other > 0 && Value > Other)) Other = Value;
  Change();
}

// The first argument is the limit being set, the second its partner on the same axis, which
// SetLimit may move.
void TSizeConstraints::SetMaxHeight(Integer Value) { SetLimit(FMaxHeight, FMinHeight, Value, true); }
void TSizeConstraints::SetMaxWidth(Integer Value) { SetLimit(FMaxWidth, FMinWidth, Value, true); }
void TSizeConstraints::SetMinHeight(Integer Value) { SetLimit(FMinHeight, FMaxHeight, Value, false); }
void TSizeConstraints::SetMinWidth(Integer Value) { SetLimit(FMinWidth, FMaxWidth, Value, false); }

void TSizeConstraints::Change() {
  if (FOnChange) FOnChange(this);
}

// ---------------------------------------------------------------------------
// The mouse

TMouse::TMouse() { SettingChanged(0); }

// Rereads the system settings whatever Setting says. The constructor calls it too, so the values
// are filled in from the start.
void TMouse::SettingChanged(Integer Setting) {
  (void)Setting;
  UINT Lines = 3;
  // If the query fails, the earlier value stays. The system's choice to scroll a page at a time is
  // reported as the largest UINT and becomes -1 in the cast.
  if (SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0)) FWheelScrollLines = static_cast<Integer>(Lines);
  // The horizontal drag distance is used for both axes, as DragTo compares X and Y with one
  // threshold. A metric of 0 or less leaves the threshold as it was.
  const Integer Drag = GetSystemMetrics(SM_CXDRAG);
  if (Drag > 0) FDragThreshold = Drag;
}

HWND TMouse::Capture() const { return GetCapture(); }

void TMouse::SetCapture(HWND Value) {
  // The qualified name selects the platform function; a plain SetCapture would call this method
  // again.
  if (Value)
    ::vx::SetCapture(Value);
  else
    ReleaseCapture();
}

TPoint TMouse::CursorPos() const {
  TPoint P;
  if (!GetCursorPos(&P)) return TPoint(0, 0);
  return P;
}

void TMouse::SetCursorPos(TPoint Value) { ::vx::SetCursorPos(Value.X, Value.Y); }

// Created on first use and kept for the rest of the process, so callers may hold the pointer but
// must not delete it.
TMouse* Mouse() {
  static auto* M = new TMouse;
  return M;
}

// ---------------------------------------------------------------------------
// Capture and lookup

TControl* GetCaptureControl() {
  TControl* R = FindControl(GetCapture());
  TControl* C = State().CaptureControl;
  // Windows knows only about the parent's window, so the windowless control is taken from the
  // shared state. That entry counts only while its parent really has the capture; a stale one is
  // ignored and the windowed control is returned.
  if (R && C && C->Parent() == R) return C;
  return R;
}

// Gives the mouse to a control, or releases it for null. A windowed control captures with its own
// window. One without a window captures through its parent and is remembered in CaptureControl,
// and without a parent the capture is simply released.
void SetCaptureControl(TControl* Control) {
  controls::TState& S = State();
  S.CaptureControl = nullptr;
  if (!Control) {
    ReleaseCapture();
    return;
  }
  auto* W = dynamic_cast<TWinControl*>(Control);
  if (!W) {
    if (!Control->Parent()) {
      ReleaseCapture();
      return;
    }
    W = Control->Parent();
    // Recorded before SetCapture, because that call notifies the window losing the capture at
    // once, and code run from there may already ask GetCaptureControl.
    S.CaptureControl = Control;
  }
  SetCapture(W->Handle());
}

// Climbs to the topmost parent. A windowed control without a parent is its own root, while a
// windowless one without a parent gives null.
TWinControl* GetRootParent(TControl* Control) {
  if (!Control) return nullptr;
  TWinControl* R = dynamic_cast<TWinControl*>(Control);
  TWinControl* P = Control->Parent();
  while (P) {
    R = P;
    P = P->Parent();
  }
  return R;
}

bool NewStyleControls = true;

// With TopForm false the nearest form wins, which may be Control itself. With TopForm true only
// the root counts, and the result is null if the root is not a form. For a button on a form
// embedded in another form, false gives the inner form and true the outer one.
TCustomForm* GetParentForm(TControl* Control, bool TopForm) {
  if (!Control) return nullptr;
  if (!TopForm) {
    for (TControl* C = Control; C; C = C->Parent())
      if (auto* W = dynamic_cast<TWinControl*>(C))
        if (TCustomForm* F = W->AsForm()) return F;
    return nullptr;
  }
  TWinControl* R = GetRootParent(Control);
  return R ? R->AsForm() : nullptr;
}

// A control without a window answers with its parent's handle, or null if it has no parent.
HWND GetParentHandle(TControl* Control) {
  if (!Control) return nullptr;
  if (auto* W = dynamic_cast<TWinControl*>(Control)) return W->Handle();
  return Control->Parent() ? Control->Parent()->Handle() : nullptr;
}

TWinControl* FindVCLWindow(const TPoint& Pos) {
  HWND Wnd = WindowFromPoint(Pos);
  // The window under the point may not belong to a control of this library, such as a child window
  // created by a system control. The walk goes up until an ancestor is known to FindControl, or
  // ends with null.
  while (Wnd) {
    if (TWinControl* C = FindControl(Wnd)) return C;
    Wnd = GetParent(Wnd);
  }
  return nullptr;
}

bool IsVCLControl(HWND Handle) { return FindControl(Handle) != nullptr; }

// ---------------------------------------------------------------------------
// Drag and drop

TDragObject::~TDragObject() = default;

// Copies where the drag is and what it is over. The cancelling and dropped marks are not taken
// along, and a null source changes nothing.
void TDragObject::Assign(TDragObject* Source) {
  if (!Source) return;
  FDragTarget = Source->FDragTarget;
  FDragHandle = Source->FDragHandle;
  FDragPos = Source->FDragPos;
  FDragTargetPos = Source->FDragTargetPos;
  FMouseDeltaX = Source->FMouseDeltaX;
  FMouseDeltaY = Source->FMouseDeltaY;
}

// DragDone calls this at the end of a drag, after the shared drag state has been cleared. The base
// has nothing to report to.
void TDragObject::Finished(TObject* Target, Integer X, Integer Y, bool Accepted) {
  (void)Target;
  (void)X;
  (void)Y;
  (void)Accepted;
}

TCursor TDragObject::GetDragCursor(bool Accepted, Integer X, Integer Y) {
  (void)X;
  (void)Y;
  return Accepted ? crDrag : crNoDrop;
}

void TBaseDragControlObject::Assign(TDragObject* Source) {
  TDragObject::Assign(Source);
  if (auto* S = dynamic_cast<TBaseDragControlObject*>(Source)) FControl = S->FControl;
}

// A refused drag reports DragCanceled first and then still goes through EndDrag, with a null
// target. OnEndDrag therefore fires for cancelled drags as well, and a null target is how its
// handler can tell.
void TBaseDragControlObject::Finished(TObject* Target, Integer X, Integer Y, bool Accepted) {
  if (!FControl) return;
  if (!Accepted) {
    FControl->DragCanceled();
    Target = nullptr;
  }
  EndDrag(Target, X, Y);
}

void TBaseDragControlObject::EndDrag(TObject* Target, Integer X, Integer Y) {
  if (FControl) FControl->DoEndDrag(Target, X, Y);
}

// The control's own DragCursor is used only over a target that accepts; a refusal falls back to
// the base's crNoDrop.
TCursor TDragControlObject::GetDragCursor(bool Accepted, Integer X, Integer Y) {
  if (Accepted && Control()) return Control()->DragCursor();
  return TDragObject::GetDragCursor(Accepted, X, Y);
}

// True from BeginDrag on, even before the pointer has moved far enough for the drag to become
// active. It is already false again when the object's Finished runs.
bool IsDragging() { return State().DragObject != nullptr; }
TDragObject* DragObject() { return State().DragObject; }
bool IsDragObject(TObject* Sender) { return dynamic_cast<TDragObject*>(Sender) != nullptr; }

// Finds the windowed control first, then looks inside it for a child at that point, which is how
// controls without a window become targets. If no child is hit, the windowed control itself is the
// target.
TControl* FindDragTarget(const TPoint& Pos, bool AllowDisabled) {
  HWND Wnd = WindowFromPoint(Pos);
  TWinControl* C = nullptr;
  while (Wnd && !(C = FindControl(Wnd))) Wnd = GetParent(Wnd);
  if (!C) return nullptr;
  TControl* R = C->ControlAtPos(C->ScreenToClient(Pos), AllowDisabled);
  return R ? R : C;
}

// Sends a CM_DRAG message to the current target and returns whether it answered with a nonzero
// result. The record lives on this stack frame, so a receiver must not keep its address. Pos is in
// screen coordinates; DoDragMsg converts it for the target.
static bool DoDragOver(TDragMessage DragMsg) {
  controls::TState& S = State();
  TDragObject* Obj = S.DragObject;
  if (!Obj || !Obj->DragTarget()) return false;
  TDragRec Rec;
  Rec.Pos = Obj->DragPos();
  Rec.Source = Obj;
  Rec.Target = Obj->DragTarget();
  return Obj->DragTarget()->Perform(CM_DRAG, static_cast<WPARAM>(DragMsg), reinterpret_cast<LPARAM>(&Rec)) != 0;
}

// Moves the running drag to a screen position: checks the threshold, switches targets with a leave
// and an enter, reports the move and sets the cursor. Each message can run user code that ends the
// drag and deletes Obj, so S.DragObject is compared with Obj before Obj is touched again.
void DragTo(const TPoint& Pos) {
  controls::TState& S = State();
  TDragObject* Obj = S.DragObject;
  if (!Obj) return;
  if (!S.DragActive) {
    // Both axes must stay below the threshold for the drag to keep waiting. With a threshold of 5
    // and a start at (100, 100), a move to (104, 103) does nothing and (105, 100) starts the drag.
    // Once active, it stays so even if the pointer returns.
    if (std::abs(Pos.X - S.DragStartPos.X) < S.DragThreshold && std::abs(Pos.Y - S.DragStartPos.Y) < S.DragThreshold)
      return;
    S.DragActive = true;
  }
  TControl* Target = FindDragTarget(Pos, false);
  if (Target != Obj->DragTarget()) {
    // The leave goes out while the object still holds the old target and its last position; only
    // then are the new ones stored and the enter sent.
    DoDragOver(dmDragLeave);
    if (S.DragObject != Obj) return;  // the drag ended in the handler
    Obj->FDragTarget = Target;
    Obj->FDragPos = Pos;
    if (Target) Obj->FDragTargetPos = Target->ScreenToClient(Pos);
    DoDragOver(dmDragEnter);
    if (S.DragObject != Obj) return;
  }
  Obj->FDragPos = Pos;
  if (Obj->DragTarget()) Obj->FDragTargetPos = Obj->DragTarget()->ScreenToClient(Pos);
  // Only the answer to the move decides the cursor; the answer to the enter is ignored.
  const bool Accepted = DoDragOver(dmDragMove);
  if (S.DragObject != Obj) return;
  SetCursor(CursorHandleOf(Obj->GetDragCursor(Accepted, Pos.X, Pos.Y)));
}

// Ends the drag, by a drop or a cancel. The target gets a leave either way. It gets the drop only
// if the drag was active, Drop is set, the leave was accepted and the target still exists.
// Finished then informs the source, and the object is deleted if this code owns it.
void DragDone(bool Drop) {
  controls::TState& S = State();
  TDragObject* Obj = S.DragObject;
  if (!Obj) return;
  // Read before anything is sent: a handler further down may begin a new drag, which overwrites
  // the shared fields.
  const bool FreeObj = S.DragFreeObject;
  const bool WasActive = S.DragActive;
  // Cleared first: releasing the capture below comes back here through WM_CAPTURECHANGED.
  S.DragObject = nullptr;
  S.DragActive = false;
  TControl* Source = S.DragControl;
  S.DragControl = nullptr;
  // The first test finds a source that really has the capture. The second finds a windowless one
  // still recorded although its parent's window has already lost it.
  if (GetCaptureControl() == Source || S.CaptureControl == Source) SetCaptureControl(nullptr);
  Obj->FCancelling = !Drop;
  bool Accepted = false;
  TControl* Target = Obj->DragTarget();
  if (WasActive && Target) {
    S.DragObject = Obj;  // the target's handlers see the drag under way
    // The target's answer to the leave decides whether it gets the drop, so an OnDragOver handler
    // must also accept in the leave state to receive one.
    Accepted = DoDragOver(dmDragLeave) && Drop;
    // The leave handler may have dropped the target (it went away).
    if (Accepted && Obj->DragTarget()) {
      Obj->FDropped = true;
      DoDragOver(dmDragDrop);
    }
    S.DragObject = nullptr;
  }
  // Read again because the leave or drop handler may have destroyed the target. Forget then set it
  // to null in the object, which it could reach because S.DragObject was put back for the duration
  // of those calls.
  Target = Obj->DragTarget();
  const TPoint P = Obj->DragTargetPos();
  Obj->Finished(Accepted ? Target : nullptr, P.X, P.Y, Accepted);
  if (FreeObj) delete Obj;
  SetCursor(CursorHandleOf(crDefault));
}

void CancelDrag() {
  if (State().DragObject) DragDone(false);
}

// ---------------------------------------------------------------------------
// TControl

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  // The default procedure simply forwards to WndProc. SetWindowProc can put another one in front
  // and, given an empty one, restores this.
  FWindowProc = [this](TMessage& M) { WndProc(M); };
  FMargins = std::make_unique<TMargins>(this);
  // Margins, constraints and font are objects that callers change directly, so their OnChange is
  // the way the control learns of it and can lay out or repaint itself.
  FMargins->SetOnChange([this](TObject* S) { DoMarginChange(S); });
  FConstraints = std::make_unique<TSizeConstraints>(this);
  FConstraints->SetOnChange([this](TObject* S) { DoConstraintsChange(S); });
  FFont = std::make_unique<TFont>();
  FFont->SetOnChange([this](TObject* S) { FontChangedHandler(S); });
  FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
}

// The order matters: the hook runs while the control still has its parent, Forget needs that
// parent to release the capture, and only then is the control removed from it.
TControl::~TControl() {
  if (const auto& H = State().AppHooks.ControlDestroyed) H(this);
  controls::Forget(this);
  if (FParent) SetParent(nullptr);
  if (FPopupMenu) {
    // The menu is known as a component only through the hook. Withdrawing the notification keeps
    // the menu from later calling into a control that is gone.
    if (const auto& AsComp = State().MenuHooks.AsComponent)
      if (TComponent* C = AsComp(FPopupMenu)) C->RemoveFreeNotification(this);
    FPopupMenu = nullptr;
  }
}

// Both checks come before any change, so a refused parent leaves the old one in place. The control
// leaves the old parent before it enters the new one, and the anchor rules are then measured
// against the new parent.
void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  if (AParent == this) throw EInvalidOperation(SControlParentSetToSelf);
  // A parent inside this control would make a loop of parents.
  for (TWinControl* P = AParent; P; P = P->Parent())
    if (P == this) throw EInvalidOperation(SControlParentSetToSelf);
  if (FParent) FParent->RemoveControl(this);
  if (AParent) {
    AParent->InsertControl(this);
    UpdateAnchorRules();
  }
}

TComponent* TControl::GetParentComponent() const { return FParent; }

// A value that is not a windowed control is ignored, and so is null, so this cannot be used to
// take a control off its parent.
void TControl::SetParentComponent(TComponent* Value) {
  if (auto* W = dynamic_cast<TWinControl*>(Value)) SetParent(W);
}

void TControl::SetName(const String& Value) {
  // A caption that followed the name keeps following it.
  const bool ChangeText = FControlStyle.Contains(csSetCaption) && !ComponentState().Contains(csLoading) &&
                          Name() == GetText() && (Owner() == nullptr || !Owner()->ComponentState().Contains(csLoading));
  // The comparison of name and text has to be made before this call changes the name. A caption
  // "Button1" on a control named Button1 follows a rename; a caption "Save" stays.
  TComponent::SetName(Value);
  if (ChangeText) SetText(Value);
}

// Asks up the chain of parents, so one hidden ancestor, or a missing parent, makes the answer
// false.
bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

// CheckNewSize takes the size by reference and may clamp it, so the comparison uses the adjusted
// values. Asking for a size that is clamped back to the present one therefore does nothing, and a
// vetoed size also cancels the move.
void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  if (CheckNewSize(AWidth, AHeight) &&
      (ALeft != FLeft || ATop != FTop || AWidth != FWidth || AHeight != FHeight)) {
    // Marks the old area while the fields still describe it, and as not opaque, so that the
    // parent's background is redrawn where the control was. The second Invalidate covers the new
    // area.
    InvalidateControl(FVisible, false);
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    UpdateAnchorRules();
    UpdateExplicitBounds();
    Invalidate();
    // Windows sends no such message for a control without a window, so it is performed here.
    // LParam is 0, so handlers must not expect a WINDOWPOS behind it.
    Perform(WM_WINDOWPOSCHANGED, 0, 0);
    RequestAlign();
    if (!ComponentState().Contains(csLoading)) Resize();
  }
}

// Stores the bounds as given. Unlike SetBounds it checks no limits, requests no repaint or
// alignment and raises no OnResize.
void TControl::UpdateBoundsRect(const TRect& R) {
  UpdateAnchorRules();
  FLeft = R.Left;
  FTop = R.Top;
  FWidth = R.Width();
  FHeight = R.Height();
  UpdateExplicitBounds();
}

// The explicit bounds are those asked for, as opposed to those that layout produced. Moves made by
// aligning or by anchors are therefore left out, and SetAlign can return to the explicit bounds
// when alignment is switched off.
void TControl::UpdateExplicitBounds() {
  if (ComponentState().Contains(csReading) || FControlState.Contains(csAligning)) return;
  if (State().AnchorMove) return;
  FExplicitLeft = FLeft;
  FExplicitTop = FTop;
  FExplicitWidth = FWidth;
  FExplicitHeight = FHeight;
}

// The handler may both change the size, through the references, and refuse it altogether.
bool TControl::CanResize(Integer& NewWidth, Integer& NewHeight) {
  bool R = true;
  if (FOnCanResize) FOnCanResize(this, NewWidth, NewHeight, R);
  return R;
}

bool TControl::CanAutoSize(Integer& NewWidth, Integer& NewHeight) {
  (void)NewWidth;
  (void)NewHeight;
  return true;
}

// The handler gets copies of the limits, so whatever it changes applies to the check in progress
// and leaves Constraints as set.
void TControl::ConstrainedResize(Integer& MinWidth, Integer& MinHeight, Integer& MaxWidth, Integer& MaxHeight) {
  if (FOnConstrainedResize) FOnConstrainedResize(this, MinWidth, MinHeight, MaxWidth, MaxHeight);
}

// Decides whether a size is allowed and adjusts it. The caller's variables are written only on
// success, so a refused size leaves them untouched.
bool TControl::CheckNewSize(Integer& NewWidth, Integer& NewHeight) {
  auto DoCanResize = [this](Integer& W, Integer& H) {
    if (!CanResize(W, H)) return false;
    Integer MinW = FConstraints->MinWidth(), MinH = FConstraints->MinHeight();
    Integer MaxW = FConstraints->MaxWidth(), MaxH = FConstraints->MaxHeight();
    ConstrainedResize(MinW, MinH, MaxW, MaxH);
    // A limit of 0 is not applied, and the maximum is tested first. With a maximum of 200 and a
    // minimum of 50, 250 becomes 200 and 20 becomes 50.
    if (MaxW > 0 && W > MaxW)
      W = MaxW;
    else if (MinW > 0 && W < MinW)
      W = MinW;
    if (MaxH > 0 && H > MaxH)
      H = MaxH;
    else if (MinH > 0 && H < MinH)
      H = MinH;
    return true;
  };
  Integer W = NewWidth, H = NewHeight;
  if (!DoCanResize(W, H)) return false;
  Integer W2 = W, H2 = H;
  // Without AutoSize the first result stands. With it, CanAutoSize may propose another size; if it
  // does, or if it returns false, W2 and H2 go through the handler and the limits once more.
  const bool Ok = !AutoSize() || (CanAutoSize(W2, H2) && W2 == W && H2 == H) || DoCanResize(W2, H2);
  if (Ok) {
    NewWidth = W2;
    NewHeight = H2;
  }
  return Ok;
}

void TControl::Resize() {
  if (FOnResize) FOnResize(this);
}

// Passing the present bounds looks idle, but SetBounds runs CheckNewSize again, so automatic
// sizing and the limits take effect now.
void TControl::AdjustSize() {
  if (!ComponentState().Contains(csLoading)) SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TControl::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  if (Value) AdjustSize();
}

void TControl::RequestAlign() {
  if (FParent) FParent->AlignControl(this);
}

void TControl::ConstraintsChanged() { AdjustSize(); }

// Setting the bounds to their present values applies a new limit at once: a control 300 wide that
// gets a MaxWidth of 200 shrinks to 200.
void TControl::DoConstraintsChange(TObject*) {
  ConstraintsChanged();
  if (!ComponentState().Contains(csLoading)) SetBounds(FLeft, FTop, FWidth, FHeight);
}

// Margins play no part in the layout unless AlignWithMargins is set, so otherwise nothing needs to
// move.
void TControl::DoMarginChange(TObject*) {
  if (AlignWithMargins()) RequestAlign();
}

void TControl::SetAlign(TAlign Value) {
  if (FAlign == Value) return;
  const TAlign Old = FAlign;
  FAlign = Value;
  // A new alignment replaces any anchors set by hand.
  SetAnchors(AnchorAlign(Value));
  // Changing between a horizontal and a vertical side swaps width and height, so the thickness is
  // kept: a 400 by 30 control going from alTop to alLeft becomes 30 by 400 before the parent
  // stretches it. Going to alNone brings back the explicit bounds. While loading, the bounds being
  // read are left alone.
  if (!ComponentState().Contains(csLoading) && Value != alCustom && Old != alCustom) {
    // Filling a side keeps the other dimension as explicitly set.
    if ((Old == alTop || Old == alBottom) == (Value == alRight || Value == alLeft) && Old != alNone &&
        Old != alClient && Value != alNone && Value != alClient)
      SetBounds(FLeft, FTop, FHeight, FWidth);
    else if (Old != alNone && Value == alNone)
      SetBounds(FExplicitLeft, FExplicitTop, FExplicitWidth, FExplicitHeight);
  }
  RequestAlign();
}

void TControl::SetAlignWithMargins(bool Value) {
  if (AlignWithMargins() == Value) return;
  if (Value)
    FControlStyle.Include(csAlignWithMargins);
  else
    FControlStyle.Exclude(csAlignWithMargins);
  RequestAlign();
}

void TControl::SetAnchors(TAnchors Value) {
  if (FAnchors == Value) return;
  FAnchors = Value;
  if (!ComponentState().Contains(csLoading)) UpdateAnchorRules();
}

// Records the reference values for later anchor moves. It does nothing during such a move, since
// the moved bounds would otherwise replace the very reference they were computed from.
void TControl::UpdateAnchorRules() {
  if (State().AnchorMove || ComponentState().Contains(csLoading)) return;
  const TAnchors A = FAnchors;
  // With these anchors the control keeps its place whatever the parent's size, so a zero parent
  // size is stored instead of a reference.
  if (A == TAnchors{akLeft, akTop}) {
    FOriginalParentSize = TPoint(0, 0);
    return;
  }
  // Anchored left and right, the width is remembered; right alone, the left edge; neither, the
  // centre. With Left 10, Width 80 and no horizontal anchor, X is 10 + 40 = 50. The vertical axis
  // works the same way.
  if (A.Contains(akRight))
    FAnchorRules.X = A.Contains(akLeft) ? FWidth : FLeft;
  else
    FAnchorRules.X = FLeft + FWidth / 2;
  if (A.Contains(akBottom))
    FAnchorRules.Y = A.Contains(akTop) ? FHeight : FTop;
  else
    FAnchorRules.Y = FTop + FHeight / 2;
  if (FParent) {
    const TRect R = FParent->ClientRect();
    FOriginalParentSize = TPoint(R.Right, R.Bottom);
  }
}

TRect TControl::ClientRect() { return GetClientRect(); }
TRect TControl::GetClientRect() { return TRect(0, 0, FWidth, FHeight); }

// Keeps the difference between outer and client size. With Width 100 and ClientWidth 96, asking
// for a client width of 200 sets Width to 204. For a plain control the two are equal.
void TControl::SetClientWidth(Integer Value) { SetBounds(FLeft, FTop, FWidth - ClientWidth() + Value, FHeight); }
void TControl::SetClientHeight(Integer Value) { SetBounds(FLeft, FTop, FWidth, FHeight - ClientHeight() + Value); }

TPoint TControl::GetClientOrigin() {
  // Screen positions are found by adding up offsets from the parent, so a control without one has
  // no origin and this throws. The conversions to and from screen coordinates inherit that
  // requirement.
  if (!FParent) throw EInvalidOperation(SParentRequired, {Name()});
  TPoint P = FParent->ClientOrigin();
  return TPoint(P.X + FLeft, P.Y + FTop);
}

TPoint TControl::ClientOrigin() { return GetClientOrigin(); }

TPoint TControl::ClientToScreen(const TPoint& P) {
  const TPoint O = ClientOrigin();
  return TPoint(P.X + O.X, P.Y + O.Y);
}

TPoint TControl::ScreenToClient(const TPoint& P) {
  const TPoint O = ClientOrigin();
  return TPoint(P.X - O.X, P.Y - O.Y);
}

TRect TControl::ClientToScreen(const TRect& R) {
  return TRect(ClientToScreen(R.TopLeft()), ClientToScreen(R.BottomRight()));
}

TRect TControl::ScreenToClient(const TRect& R) {
  return TRect(ScreenToClient(R.TopLeft()), ScreenToClient(R.BottomRight()));
}

// Adds up offsets from this control to AParent, or to the direct parent if none is given. X 5 in a
// control at Left 10, on a panel at Left 20 of a form, is 35 on that form. AParent must be one of
// the control's ancestors for the sum to be relative to it.
TPoint TControl::ClientToParent(const TPoint& P, TWinControl* AParent) {
  if (!AParent) AParent = FParent;
  if (!AParent) throw EInvalidOperation(SParentRequired, {Name()});
  TPoint R(P.X + FLeft, P.Y + FTop);
  for (TWinControl* C = FParent; C && C != AParent; C = C->Parent()) {
    R.X += C->Left();
    R.Y += C->Top();
  }
  return R;
}

// Converts the control's origin once and subtracts it, so the same parent rules apply as in
// ClientToParent.
TPoint TControl::ParentToClient(const TPoint& P, TWinControl* AParent) {
  const TPoint O = ClientToParent(TPoint(0, 0), AParent);
  return TPoint(P.X - O.X, P.Y - O.Y);
}

void TControl::SetVisible(bool Value) {
  if (FVisible == Value) return;
  // Runs while the old value is still in place, so an exception thrown from it leaves the
  // visibility unchanged.
  VisibleChanging();
  FVisible = Value;
  Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
  RequestAlign();
}

void TControl::Show() {
  if (FParent) FParent->ShowControl(this);
  SetVisible(true);
}

void TControl::Hide() { SetVisible(false); }

void TControl::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

// Giving a control its own colour ends the use of the parent's. CMParentColorChanged also goes
// through here and therefore sets the flag again afterwards. Ctl3D, BiDiMode and ShowHint follow
// the same pattern.
void TControl::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  FParentColor = false;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) { SetParentFlag(FParentColor, Value, CM_PARENTCOLORCHANGED); }

void TControl::SetParentFlag(bool& Flag, bool Value, UINT Msg) {
  if (Flag == Value) return;
  Flag = Value;
  // The message makes the control fetch the parent's value. While the control is being read the
  // flag is only stored, and Loaded sends the messages later.
  if (FParent && !ComponentState().Contains(csReading)) Perform(Msg, 0, 0);
}

void TControl::FontChangedHandler(TObject* Sender) { FontChanged(Sender); }

void TControl::FontChanged(TObject*) {
  // A nonzero count means the font is being changed from inside, by the parent's font or by
  // scaling. At 0 the change comes from a user of the control, which ends the use of the parent's
  // font.
  if (FUpdatingFont == 0) FParentFont = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value) { SetParentFlag(FParentFont, Value, CM_PARENTFONTCHANGED); }

void TControl::SetCtl3D(bool Value) {
  if (FCtl3D == Value) return;
  FCtl3D = Value;
  FParentCtl3D = false;
  Perform(CM_CTL3DCHANGED, 0, 0);
}

void TControl::SetParentCtl3D(bool Value) { SetParentFlag(FParentCtl3D, Value, CM_PARENTCTL3DCHANGED); }

void TControl::SetBiDiMode(TBiDiMode Value) {
  if (FBiDiMode == Value) return;
  FBiDiMode = Value;
  FParentBiDiMode = false;
  Perform(CM_BIDIMODECHANGED, 0, 0);
}

void TControl::SetParentBiDiMode(bool Value) { SetParentFlag(FParentBiDiMode, Value, CM_PARENTBIDIMODECHANGED); }

void TControl::SetShowHint(bool Value) {
  if (FShowHint == Value) return;
  FShowHint = Value;
  FParentShowHint = false;
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool Value) { SetParentFlag(FParentShowHint, Value, CM_PARENTSHOWHINTCHANGED); }

void TControl::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  Perform(CM_CURSORCHANGED, 0, 0);
}

// Moves the free notification from the old menu to the new one, so that Notification can clear the
// pointer when the menu is destroyed.
void TControl::SetPopupMenu(TPopupMenu* Value) {
  if (FPopupMenu == Value) return;
  const auto& AsComp = State().MenuHooks.AsComponent;
  if (FPopupMenu && AsComp)
    if (TComponent* C = AsComp(FPopupMenu)) C->RemoveFreeNotification(this);
  FPopupMenu = Value;
  if (Value && AsComp)
    if (TComponent* C = AsComp(Value)) C->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && FPopupMenu) {
    const auto& AsComp = State().MenuHooks.AsComponent;
    if (AsComp && AsComp(FPopupMenu) == AComponent) FPopupMenu = nullptr;
  }
}

bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool Value) {
  // Besides saving work, this keeps a control that does not have the capture from releasing
  // somebody else's.
  if (MouseCapture() == Value) return;
  SetCaptureControl(Value ? this : nullptr);
}

// Text

String TControl::GetText() {
  const Integer Len = GetTextLen();
  if (Len <= 0) return String();
  // One byte more than the text, for the terminator that WM_GETTEXT writes.
  String Buf(static_cast<std::size_t>(Len) + 1, '\0');
  const LRESULT N = Perform(WM_GETTEXT, static_cast<WPARAM>(Len + 1), reinterpret_cast<LPARAM>(Buf.data()));
  // Cuts off the terminator and guards against an answer outside the buffer. For "Save", Len is 4,
  // the buffer has 5 bytes and the result is cut to 4.
  Buf.resize(static_cast<std::size_t>(std::max<LRESULT>(0, std::min<LRESULT>(N, Len))));
  return Buf;
}

Integer TControl::GetTextLen() { return static_cast<Integer>(Perform(WM_GETTEXTLENGTH, 0, 0)); }

void TControl::SetText(const String& Value) {
  // The text is compared and set through messages, so a control that keeps its text elsewhere only
  // needs to answer those. CM_TEXTCHANGED goes out only on a real change.
  if (GetText() == Value) return;
  Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Value.c_str()));
  Perform(CM_TEXTCHANGED, 0, 0);
}

// Messages

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // Calls the window procedure directly, without the Windows message queue, so it also works for
  // controls that have no window. Result starts at 0, which is what a caller gets for an unhandled
  // message.
  TMessage M;
  M.Msg = Msg;
  M.WParam = WParam;
  M.LParam = LParam;
  M.Result = 0;
  if (FWindowProc)
    FWindowProc(M);
  else
    WndProc(M);
  return M.Result;
}

// A replacement sees each message sent through Perform and must pass on those it does not handle
// itself; nothing calls WndProc behind it.
void TControl::SetWindowProc(TWndMethod Value) {
  if (Value)
    FWindowProc = std::move(Value);
  else
    FWindowProc = [this](TMessage& M) { WndProc(M); };
}

void TControl::WndProc(TMessage& Message) {
  if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) {
    if (!FControlStyle.Contains(csDoubleClicks)) {
      switch (Message.Msg) {
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
          // Turns a double click into a plain press for controls that do not want one. The
          // distance between the two messages is 2 for all three buttons, so one subtraction
          // serves them all, and the second switch below already sees the press.
          Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
          break;
        default: break;
      }
    }
    if (Message.Msg == WM_MOUSEMOVE)
      if (const auto& H = State().AppHooks.HintMouseMessage) H(this, Message);
    switch (Message.Msg) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        // In automatic mode the press starts a drag and is not dispatched, so it causes no
        // OnMouseDown and no click.
        if (FDragMode == dmAutomatic && FDragKind == dkDrag) {
          BeginDrag(Mouse()->DragImmediate(), Mouse()->DragThreshold());
          return;
        }
        // Lets WMCancelMode know that a press has not yet been matched by a release.
        FControlState.Include(csLButtonDown);
        break;
      case WM_LBUTTONUP: FControlState.Exclude(csLButtonDown); break;
      default: break;
    }
  }
  Dispatch(Message);
}

// Maps each message to its handler method. A derived class that adds messages handles its own and
// passes the rest up, as TGraphicControl does with WM_PAINT.
void TControl::Dispatch(TMessage& M) {
  switch (M.Msg) {
    case WM_LBUTTONDOWN: WMLButtonDown(M); break;
    case WM_RBUTTONDOWN: WMRButtonDown(M); break;
    case WM_MBUTTONDOWN: WMMButtonDown(M); break;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(M); break;
    case WM_RBUTTONDBLCLK: WMRButtonDblClk(M); break;
    case WM_MBUTTONDBLCLK: WMMButtonDblClk(M); break;
    case WM_MOUSEMOVE: WMMouseMove(M); break;
    case WM_LBUTTONUP: WMLButtonUp(M); break;
    case WM_RBUTTONUP: WMRButtonUp(M); break;
    case WM_MBUTTONUP: WMMButtonUp(M); break;
    case WM_MOUSEWHEEL: WMMouseWheel(M); break;
    case WM_CANCELMODE: WMCancelMode(M); break;
    case WM_WINDOWPOSCHANGED: WMWindowPosChanged(M); break;
    case WM_CONTEXTMENU: WMContextMenu(M); break;
    case WM_SETTEXT: WMSetText(M); break;
    case WM_GETTEXT: WMGetText(M); break;
    case WM_GETTEXTLENGTH: WMGetTextLength(M); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(M); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(M); break;
    case CM_FONTCHANGED: CMFontChanged(M); break;
    case CM_COLORCHANGED: CMColorChanged(M); break;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(M); break;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(M); break;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(M); break;
    case CM_PARENTCTL3DCHANGED: CMParentCtl3DChanged(M); break;
    case CM_CTL3DCHANGED: CMCtl3DChanged(M); break;
    case CM_BIDIMODECHANGED: CMBiDiModeChanged(M); break;
    case CM_PARENTBIDIMODECHANGED: CMParentBiDiModeChanged(M); break;
    case CM_HITTEST: CMHitTest(M); break;
    case CM_MOUSEENTER: CMMouseEnter(M); break;
    case CM_MOUSELEAVE: CMMouseLeave(M); break;
    case CM_DESIGNHITTEST: CMDesignHitTest(M); break;
    case CM_HINTSHOW: CMHintShow(M); break;
    case CM_HINTSHOWPAUSE: CMHintShowPause(M); break;
    case CM_MOUSEWHEEL: CMMouseWheel(M); break;
    case CM_TEXTCHANGED: CMTextChanged(M); break;
    case CM_SHOWINGCHANGED: CMShowingChanged(M); break;
    case CM_SYSCOLORCHANGE: CMSysColorChange(M); break;
    case CM_DRAG: CMDrag(M); break;
    case CM_CHANGED: CMChanged(M); break;
    case CM_CURSORCHANGED: CMCursorChanged(M); break;
    default: DefaultHandler(M); break;
  }
}

// Keeps the text in FText for controls with no window to store it. Messages without a case here
// leave Result as it was.
void TControl::DefaultHandler(TMessage& M) {
  switch (M.Msg) {
    case WM_GETTEXT: {
      auto* Buf = reinterpret_cast<char*>(M.LParam);
      const std::size_t Max = static_cast<std::size_t>(M.WParam);
      if (!Buf || Max == 0) {
        M.Result = 0;
        break;
      }
      // Max counts the terminator, so Max - 1 bytes are left for text. UTF-8 bytes that continue a
      // character start with the bits 10, and the cut moves back past them: for "a" followed by a
      // two-byte character and Max 3, N goes from 2 to 1 and only "a" is copied.
      std::size_t N = std::min(FText.size(), Max - 1);
      // A cut never splits a character.
      while (N > 0 && N < FText.size() && (static_cast<unsigned char>(FText[N]) & 0xC0) == 0x80) --N;
      std::copy_n(FText.data(), N, Buf);
      Buf[N] = '\0';
      M.Result = static_cast<LRESULT>(N);
      break;
    }
    // The length is in bytes and leaves out the terminator, as GetText expects.
    case WM_GETTEXTLENGTH: M.Result = static_cast<LRESULT>(FText.size()); break;
    case WM_SETTEXT: {
      const auto* P = reinterpret_cast<const char*>(M.LParam);
      FText = P ? String(P) : String();
      M.Result = 1;
      break;
    }
    default: break;
  }
}

// Painting

void TControl::InvalidateControl(bool IsVisible, bool IsOpaque) {
  // The control's area belongs to the parent's window, so without that window there is nothing to
  // mark. Visibility is a parameter because CMVisibleChanged has to repaint the area of a control
  // that was just hidden. An opaque control covers its whole area, so the background need not be
  // erased.
  if (!FParent || !FParent->HandleAllocated()) return;
  if (!(IsVisible || ComponentState().Contains(csDesigning))) return;
  const TRect R = BoundsRect();
  InvalidateRect(FParent->Handle(), &R, IsOpaque ? FALSE : TRUE);
}

void TControl::Invalidate() { InvalidateControl(FVisible, FControlStyle.Contains(csOpaque)); }

void TControl::Update() {
  if (FParent) FParent->Update();
}

void TControl::Repaint() {
  if (!FParent || !FParent->HandleAllocated() || !FVisible) return;
  // An opaque control can be painted at once on the parent's DC, with no background behind it. Any
  // other needs the parent to draw underneath first, so its area is invalidated and updated.
  if (FControlStyle.Contains(csOpaque)) {
    HDC DC = GetDC(FParent->Handle());
    if (!DC) return;
    // Saving the DC lets RestoreDC remove the clip region again. The clip keeps this painting
    // inside the control's bounds.
    const Integer Saved = SaveDC(DC);
    IntersectClipRect(DC, FLeft, FTop, FLeft + FWidth, FTop + FHeight);
    FParent->PaintControls(DC, this);
    RestoreDC(DC, Saved);
    ReleaseDC(FParent->Handle(), DC);
  } else {
    Invalidate();
    Update();
  }
}

// The end of the parent's list is the front and its beginning the back. A windowed control is
// moved in the second list and in the order of the windows too, so that all three agree.
void TControl::SetZOrder(bool TopMost) {
  if (!FParent) return;
  auto& L = FParent->FControls;
  auto It = std::find(L.begin(), L.end(), this);
  if (It == L.end()) return;
  L.erase(It);
  if (TopMost)
    L.push_back(this);
  else
    L.insert(L.begin(), this);
  if (auto* W = dynamic_cast<TWinControl*>(this)) {
    auto& WL = FParent->FWinControls;
    // Takes for granted that a windowed control in FControls is also in FWinControls; the two
    // lists must be kept in step.
    WL.erase(std::find(WL.begin(), WL.end(), W));
    if (TopMost)
      WL.push_back(W);
    else
      WL.insert(WL.begin(), W);
    if (W->HandleAllocated())
      SetWindowPos(W->Handle(), TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  Invalidate();
}

void TControl::BringToFront() { SetZOrder(true); }
void TControl::SendToBack() { SetZOrder(false); }

// Mouse

void TControl::SendCancelMode(TControl* Sender) {
  // Only the root is told, with Sender naming the control that caused it, or null. If this control
  // is the root itself, nothing is sent.
  TWinControl* Root = GetRootParent(this);
  if (Root && Root != this) Root->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(Sender));
}

void TControl::DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift) {
  if (FControlStyle.Contains(csNoStdEvents)) return;
  const TWMMouse W = TWMMouse::From(Message);
  // The message supplies the keys and buttons held; Shift adds what it cannot, such as ssDouble
  // for a double click.
  MouseDown(Button, KeysToShiftState(W.Keys) + Shift, W.XPos, W.YPos);
}

void TControl::DoMouseUp(TMessage& Message, TMouseButton Button) {
  if (FControlStyle.Contains(csNoStdEvents)) return;
  const TWMMouse W = TWMMouse::From(Message);
  MouseUp(Button, KeysToShiftState(W.Keys), W.XPos, W.YPos);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (FOnMouseDown) FOnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (FOnMouseMove) FOnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (FOnMouseUp) FOnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Click() {
  if (FOnClick) FOnClick(this);
}

void TControl::DblClick() {
  if (FOnDblClick) FOnDblClick(this);
}

// Capture and csClicked are set before OnMouseDown runs. A handler that calls BeginDrag can then
// clear csClicked again, so the release that ends the drag does not count as a click.
void TControl::WMLButtonDown(TMessage& M) {
  SendCancelMode(this);
  DefaultHandler(M);
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
  DoMouseDown(M, mbLeft, TShiftState());
}

void TControl::WMRButtonDown(TMessage& M) {
  DefaultHandler(M);
  DoMouseDown(M, mbRight, TShiftState());
}

void TControl::WMMButtonDown(TMessage& M) {
  DefaultHandler(M);
  DoMouseDown(M, mbMiddle, TShiftState());
}

void TControl::WMLButtonDblClk(TMessage& M) {
  SendCancelMode(this);
  DefaultHandler(M);
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  // csClicked is not set here, so the release after a double click brings no further Click.
  // DblClick runs before OnMouseDown.
  if (FControlStyle.Contains(csClickEvents)) DblClick();
  DoMouseDown(M, mbLeft, TShiftState{ssDouble});
}

void TControl::WMRButtonDblClk(TMessage& M) {
  DefaultHandler(M);
  DoMouseDown(M, mbRight, TShiftState{ssDouble});
}

void TControl::WMMButtonDblClk(TMessage& M) {
  DefaultHandler(M);
  DoMouseDown(M, mbMiddle, TShiftState{ssDouble});
}

void TControl::WMMouseMove(TMessage& M) {
  DefaultHandler(M);
  if (FControlStyle.Contains(csNoStdEvents)) return;
  const TWMMouse W = TWMMouse::From(M);
  MouseMove(KeysToShiftState(W.Keys), W.XPos, W.YPos);
}

void TControl::WMLButtonUp(TMessage& M) {
  DefaultHandler(M);
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
  // A click needs a press on this control and a release inside it: on a control 80 wide, a release
  // at X 90 is none. The mark is cleared before Click, so a handler that runs messages cannot
  // cause a second one. OnMouseUp follows OnClick.
  if (FControlState.Contains(csClicked)) {
    FControlState.Exclude(csClicked);
    const TWMMouse W = TWMMouse::From(M);
    if (ClientRect().Contains(TPoint(W.XPos, W.YPos))) Click();
  }
  DoMouseUp(M, mbLeft);
}

void TControl::WMRButtonUp(TMessage& M) {
  DefaultHandler(M);
  DoMouseUp(M, mbRight);
}

void TControl::WMMButtonUp(TMessage& M) {
  DefaultHandler(M);
  DoMouseUp(M, mbMiddle);
}

// Repacks the Windows message as CM_MOUSEWHEEL, with the shift set in the low word and the signed
// delta in the high word. Default handling runs only if neither this control nor a parent took it.
void TControl::WMMouseWheel(TMessage& M) {
  const TWMMouseWheel W = TWMMouseWheel::From(M);
  const TShiftState Shift = KeysToShiftState(static_cast<WPARAM>(static_cast<Word>(W.Keys)));
  const WPARAM WP = MAKEWPARAM(static_cast<WORD>(Shift.ToBits()), static_cast<WORD>(W.WheelDelta));
  M.Result = Perform(CM_MOUSEWHEEL, WP, M.LParam);
  if (M.Result == 0) DefaultHandler(M);
}

void TControl::CMMouseWheel(TMessage& M) {
  const TCMMouseWheel W = TCMMouseWheel::From(M);
  M.Result = 0;
  // An unhandled wheel message climbs from parent to parent until one handles it, and each of them
  // applies its own handlers on the way.
  if (DoMouseWheel(W.ShiftState, W.WheelDelta, W.Pos))
    M.Result = 1;
  else if (FParent)
    M.Result = FParent->Perform(CM_MOUSEWHEEL, M.WParam, M.LParam);
}

bool TControl::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  bool Handled = false;
  if (FOnMouseWheel) FOnMouseWheel(this, Shift, WheelDelta, MousePos, Handled);
  if (Handled) return true;
  // Devices may report less than a notch at a time. WHEEL_DELTA is 120, so three deltas of 50
  // reach 150, make one step up and leave 30. A delta taken by OnMouseWheel is not added. If no
  // whole step results, the answer is false and the parent gets its turn.
  FWheelAccumulator += WheelDelta;
  // Each whole notch makes one step; the rest waits for the next delta.
  while (std::abs(FWheelAccumulator) >= WHEEL_DELTA) {
    if (FWheelAccumulator < 0) {
      FWheelAccumulator += WHEEL_DELTA;
      Handled = DoMouseWheelDown(Shift, MousePos);
    } else {
      FWheelAccumulator -= WHEEL_DELTA;
      Handled = DoMouseWheelUp(Shift, MousePos);
    }
  }
  return Handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  bool Handled = false;
  if (FOnMouseWheelDown) FOnMouseWheelDown(this, Shift, MousePos, Handled);
  return Handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  bool Handled = false;
  if (FOnMouseWheelUp) FOnMouseWheelUp(this, Shift, MousePos, Handled);
  return Handled;
}

// Gives up the capture. If the left button was pressed on this control, a release is performed at
// the pointer's position so that the press does not stay open.
void TControl::WMCancelMode(TMessage& M) {
  DefaultHandler(M);
  if (MouseCapture()) {
    SetMouseCapture(false);
    if (FControlState.Contains(csLButtonDown)) {
      // The press ends here: the control sees its button go up.
      TPoint P;
      GetCursorPos(&P);
      Perform(WM_LBUTTONUP, 0, PointToLParam(ScreenToClient(P)));
    }
  }
}

void TControl::WMWindowPosChanged(TMessage& M) { DefaultHandler(M); }

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) {
  if (FOnContextPopup) FOnContextPopup(this, MousePos, Handled);
}

void TControl::WMContextMenu(TMessage& M) {
  // A nonzero result means the message has already been answered.
  if (M.Result != 0) return;
  if (ComponentState().Contains(csDesigning)) return;
  TPoint Pt = LParamToPoint(M.LParam);
  // Windows sends (-1, -1) when the menu is asked for by keyboard. The handler gets this pair
  // unconverted, and the menu then opens at the control's top left corner.
  const bool Invalid = Pt.X == -1 && Pt.Y == -1;
  const TPoint Local = Invalid ? Pt : ScreenToClient(Pt);
  bool Handled = false;
  DoContextPopup(Local, Handled);
  M.Result = Handled ? 1 : 0;
  if (Handled) return;
  if (FPopupMenu && State().MenuHooks.Popup) {
    // Sent before the menu opens, with a null sender, as no particular control is to be left out.
    SendCancelMode(nullptr);
    if (Invalid) Pt = ClientToScreen(TPoint(0, 0));
    State().MenuHooks.Popup(FPopupMenu, this, Pt);
    M.Result = 1;
  }
  if (M.Result == 0) DefaultHandler(M);
}

void TControl::WMSetText(TMessage& M) { DefaultHandler(M); }
void TControl::WMGetText(TMessage& M) { DefaultHandler(M); }
void TControl::WMGetTextLength(TMessage& M) { DefaultHandler(M); }

// Control notifications

void TControl::CMVisibleChanged(TMessage&) { InvalidateControl(true, FVisible && FControlStyle.Contains(csOpaque)); }
void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }
void TControl::CMFontChanged(TMessage&) { Invalidate(); }
void TControl::CMColorChanged(TMessage&) { Invalidate(); }

void TControl::CMParentFontChanged(TMessage& M) {
  if (!FParentFont) return;
  {
    // Keeps the count above 0 while the font is assigned, so FontChanged does not take it for a
    // change by the user and clear FParentFont. A nonzero WParam means the sender passes the font
    // in LParam; otherwise it is fetched from the parent.
    TScopedCount Updating(FUpdatingFont);
    if (M.WParam != 0)
      FFont->Assign(reinterpret_cast<TFont*>(M.LParam));
    else if (FParent)
      FFont->Assign(FParent->Font());
  }
  FParentFont = true;
}

void TControl::CMParentColorChanged(TMessage& M) {
  if (!FParentColor) return;
  if (M.WParam != 0)
    SetColor(static_cast<TColor>(M.LParam));
  else if (FParent)
    SetColor(FParent->Color());
  // SetColor has just cleared the flag, so it is set again to keep following the parent. The
  // handlers for the hint, Ctl3D and BiDiMode settings do the same.
  FParentColor = true;
}

void TControl::CMParentShowHintChanged(TMessage&) {
  if (!FParentShowHint || !FParent) return;
  SetShowHint(FParent->ShowHint());
  FParentShowHint = true;
}

void TControl::CMParentCtl3DChanged(TMessage&) {
  if (!FParentCtl3D || !FParent) return;
  SetCtl3D(FParent->Ctl3D());
  FParentCtl3D = true;
}

void TControl::CMCtl3DChanged(TMessage&) { Invalidate(); }
void TControl::CMBiDiModeChanged(TMessage&) { Invalidate(); }

void TControl::CMParentBiDiModeChanged(TMessage&) {
  if (!FParentBiDiMode || !FParent) return;
  SetBiDiMode(FParent->BiDiMode());
  FParentBiDiMode = true;
}

// The whole rectangle counts as part of the control. One with another shape can answer 0 for
// points outside it.
void TControl::CMHitTest(TMessage& M) { M.Result = 1; }

// LParam 0 means the pointer entered this control. The parent is told first, with LParam naming
// the control, and passes that on upwards without raising its own event. CMMouseLeave works the
// same way.
void TControl::CMMouseEnter(TMessage& M) {
  if (FParent) FParent->Perform(CM_MOUSEENTER, 0, M.LParam ? M.LParam : reinterpret_cast<LPARAM>(this));
  if (M.LParam == 0) {
    FMouseInControl = true;
    MouseEnter();
    if (FOnMouseEnter) FOnMouseEnter(this);
  }
}

void TControl::CMMouseLeave(TMessage& M) {
  if (FParent) FParent->Perform(CM_MOUSELEAVE, 0, M.LParam ? M.LParam : reinterpret_cast<LPARAM>(this));
  if (M.LParam == 0) {
    FMouseInControl = false;
    MouseLeave();
    if (FOnMouseLeave) FOnMouseLeave(this);
  }
}

void TControl::CMDesignHitTest(TMessage& M) { M.Result = 0; }
void TControl::CMHintShow(TMessage& M) { M.Result = 0; }
void TControl::CMHintShowPause(TMessage& M) { M.Result = 0; }
void TControl::CMTextChanged(TMessage&) { Invalidate(); }
void TControl::CMShowingChanged(TMessage&) {}
void TControl::CMSysColorChange(TMessage&) { Invalidate(); }
void TControl::CMChanged(TMessage& M) {
  // The first control puts itself in LParam and the parents pass that on, so each ancestor can
  // tell where the change began.
  if (FParent) FParent->Perform(CM_CHANGED, M.WParam, M.LParam ? M.LParam : reinterpret_cast<LPARAM>(this));
}

void TControl::CMCursorChanged(TMessage&) {
  if (const auto& H = State().AppHooks.CursorChanged) H(this);
  // The pointer changes at once only if the mouse is over this control. A cursor set for the whole
  // screen takes precedence, and crDefault leaves the pointer as it is.
  if (State().MouseControl == this) {
    TCursor C = FCursor;
    if (const auto& SC = State().AppHooks.ScreenCursor)
      if (SC() != crDefault) C = SC();
    if (C != crDefault) ::vx::SetCursor(CursorHandleOf(C));
  }
}

// Dragging

TDragObject* TControl::CreateDragObject() { return new TDragControlObjectEx(this); }

// The handler may put its own drag object into the reference; if it stays null, BeginDrag creates
// one.
void TControl::DoStartDrag(TDragObject*& DragObject) {
  if (FOnStartDrag) FOnStartDrag(this, DragObject);
}

void TControl::DoEndDrag(TObject* Target, Integer X, Integer Y) {
  if (FOnEndDrag) FOnEndDrag(this, Target, X, Y);
}

// Sets up a drag with this control as the source; only one can run at a time, so a second call is
// ignored. The drag becomes active when DragTo sees enough movement, or at once with Immediate. A
// negative Threshold means the mouse's own setting.
void TControl::BeginDrag(bool Immediate, Integer Threshold) {
  controls::TState& S = State();
  if (S.DragControl) return;
  if (Threshold < 0) Threshold = Mouse()->DragThreshold();
  TDragObject* Obj = nullptr;
  DoStartDrag(Obj);
  bool FreeObj;
  if (!Obj) {
    Obj = CreateDragObject();
    FreeObj = true;
  } else {
    // An object from the handler is deleted afterwards only if its AutoFree says so; one created
    // here is deleted by DragDone.
    FreeObj = Obj->AutoFree();
  }
  S.DragControl = this;
  S.DragObject = Obj;
  S.DragFreeObject = FreeObj;
  S.DragActive = false;
  S.DragThreshold = Threshold;
  // The button that starts a drag makes no click when it goes up.
  FControlState.Exclude(csClicked);
  TPoint P;
  GetCursorPos(&P);
  S.DragStartPos = P;
  Obj->FDragPos = P;
  Obj->FDragTarget = nullptr;
  // The capture brings the source the mouse moves even when the pointer has left it.
  SetCaptureControl(this);
  if (Immediate) {
    // Set before DragTo, which then skips the threshold and reports to the control under the
    // pointer right away.
    S.DragActive = true;
    DragTo(P);
  }
}

void TControl::EndDrag(bool Drop) {
  // Only the source can end its drag; a call on any other control does nothing.
  if (State().DragControl == this) DragDone(Drop);
}

bool TControl::Dragging() const { return State().DragControl == this; }

void TControl::DragOver(TObject* Source, Integer X, Integer Y, TDragState AState, bool& Accept) {
  // Without a handler the drag is refused. With one, Accept starts as true, so a handler that does
  // not touch it accepts.
  Accept = static_cast<bool>(FOnDragOver);
  if (Accept) FOnDragOver(this, Source, X, Y, AState, Accept);
}

void TControl::DragDrop(TObject* Source, Integer X, Integer Y) {
  if (FOnDragDrop) FOnDragDrop(this, Source, X, Y);
}

// The receiving end of CM_DRAG: turns the record into calls of DragOver or DragDrop in client
// coordinates. For the over states the result carries the acceptance that DoDragOver returns.
void TControl::DoDragMsg(TMessage& M) {
  TCMDrag D = TCMDrag::From(M);
  if (!D.DragRec) return;
  TObject* Source = D.DragRec->Source;
  // Handlers get the dragged control itself as the source if the drag object wraps one, and
  // otherwise the drag object.
  if (auto* C = dynamic_cast<TBaseDragControlObject*>(D.DragRec->Source)) Source = C->Control();
  const TPoint P = ScreenToClient(D.DragRec->Pos);
  switch (D.DragMessage) {
    case dmDragEnter:
    case dmDragLeave:
    case dmDragMove: {
      bool Accepts = true;
      const TDragState St = D.DragMessage == dmDragEnter   ? dsDragEnter
                            : D.DragMessage == dmDragLeave ? dsDragLeave
                                                           : dsDragMove;
      DragOver(Source, P.X, P.Y, St, Accepts);
      M.Result = Accepts ? 1 : 0;
      break;
    }
    case dmDragDrop: DragDrop(Source, P.X, P.Y); break;
    case dmFindTarget: M.Result = reinterpret_cast<LRESULT>(this); break;
    default: break;
  }
}

void TControl::CMDrag(TMessage& M) { DoDragMsg(M); }

// Scaling

void TControl::ChangeScale(Integer M, Integer D) {
  if (M != D && D != 0) {
    // While loading, only the parts named in FScalingFlags are scaled; afterwards all of them are.
    // The flags serve one call and are cleared at the end.
    const TScalingFlags Flags = ComponentState().Contains(csLoading)
                                    ? FScalingFlags
                                    : TScalingFlags{sfLeft, sfTop, sfWidth, sfHeight, sfFont};
    const Integer X = Flags.Contains(sfLeft) ? MulDiv(FLeft, M, D) : FLeft;
    const Integer Y = Flags.Contains(sfTop) ? MulDiv(FTop, M, D) : FTop;
    // Width is the scaled right edge minus the scaled left edge, so that neighbours still touch
    // after rounding. At 3/2, a control with Left 3 and Width 3 gets Left 5 and a right edge of 9,
    // hence Width 4. Scaling the width alone would give 5 and overlap a neighbour that moved from
    // 6 to 9.
    Integer W = FWidth, H = FHeight;
    if (Flags.Contains(sfWidth) && !FControlStyle.Contains(csFixedWidth))
      W = Flags.Contains(sfLeft) ? MulDiv(FLeft + FWidth, M, D) - X : MulDiv(FWidth, M, D);
    if (Flags.Contains(sfHeight) && !FControlStyle.Contains(csFixedHeight))
      H = Flags.Contains(sfTop) ? MulDiv(FTop + FHeight, M, D) - Y : MulDiv(FHeight, M, D);
    // Constraints and margins scale with the control, without realigning in between.
    TSizeConstraints* C = FConstraints.get();
    const TNotifyEvent Saved = C->OnChange();
    C->SetOnChange(nullptr);
    if (C->MaxWidth() > 0) C->SetMaxWidth(MulDiv(C->MaxWidth(), M, D));
    if (C->MinWidth() > 0) C->SetMinWidth(MulDiv(C->MinWidth(), M, D));
    if (C->MaxHeight() > 0) C->SetMaxHeight(MulDiv(C->MaxHeight(), M, D));
    if (C->MinHeight() > 0) C->SetMinHeight(MulDiv(C->MinHeight(), M, D));
    C->SetOnChange(Saved);
    const TNotifyEvent SavedM = FMargins->OnChange();
    FMargins->SetOnChange(nullptr);
    FMargins->SetBounds(MulDiv(FMargins->Left(), M, D), MulDiv(FMargins->Top(), M, D),
                        MulDiv(FMargins->Right(), M, D), MulDiv(FMargins->Bottom(), M, D));
    FMargins->SetOnChange(SavedM);
    SetBounds(X, Y, W, H);
    // An inherited font is not scaled here, since it is replaced when the parent's font arrives
    // through CM_PARENTFONTCHANGED.
    if (!FParentFont && Flags.Contains(sfFont)) {
      ++FUpdatingFont;
      FFont->SetHeight(MulDiv(FFont->Height(), M, D));
      --FUpdatingFont;
    }
    FScaleFactor = FScaleFactor * M / D;
  }
  FScalingFlags = TScalingFlags();
}

// The control's own value comes first, then that of the nearest ancestor that has one, and at last
// the system's DPI.
Integer TControl::CurrentPPI() const {
  if (FCurrentPPI > 0) return FCurrentPPI;
  if (FParent) return FParent->CurrentPPI();
  return static_cast<Integer>(GetDpiForSystem());
}

void TControl::ScaleBy(Integer M, Integer D) {
  auto* W = dynamic_cast<TWinControl*>(this);
  if (W) W->DisableAlign();
  // Alignment is switched on again even if scaling throws. Holding it back keeps the children from
  // being laid out while only some bounds are scaled.
  TScopeGuard Enable([&] {
    if (W) W->EnableAlign();
  });
  ChangeScale(M, D);
}

void TControl::Changed() { Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this)); }

// Catches up on what was held back during loading. The base comes first, because UpdateAnchorRules
// does nothing while csLoading is set. Values taken from the parent follow, and alignment is
// requested last, when the explicit bounds have been recorded.
void TControl::Loaded() {
  TComponent::Loaded();
  if (FParent) {
    if (FParentColor) Perform(CM_PARENTCOLORCHANGED, 0, 0);
    if (FParentFont) Perform(CM_PARENTFONTCHANGED, 0, 0);
    if (FParentShowHint) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    if (FParentBiDiMode) Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
  }
  UpdateAnchorRules();
  UpdateExplicitBounds();
  RequestAlign();
}

// ---------------------------------------------------------------------------
// TGraphicControl

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {
  FCanvas = std::make_unique<TControlCanvas>();
  FCanvas->SetControl(this);
}

TGraphicControl::~TGraphicControl() = default;

TCanvas* TGraphicControl::Canvas() const { return FCanvas.get(); }

void TGraphicControl::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_PAINT)
    WMPaint(Message);
  else
    TControl::Dispatch(Message);
}

void TGraphicControl::WMPaint(TMessage& M) {
  // A control without a window is sent WM_PAINT with the DC to draw on in WParam. Without a DC
  // nothing is drawn, and the DC remains the sender's to release.
  HDC DC = HandleFromInt<HDC>(M.WParam);
  if (DC) controls::PaintWithCanvas(FCanvas.get(), DC, [this] { Paint(); });
}

// ---------------------------------------------------------------------------
// Published properties

VX_PUBLISHED(TMargins) {
  Prop("Left", &TMargins::Left, &TMargins::SetLeft).Default(3).ReadRange(0, MaxControlExtent);
  Prop("Top", &TMargins::Top, &TMargins::SetTop).Default(3).ReadRange(0, MaxControlExtent);
  Prop("Right", &TMargins::Right, &TMargins::SetRight).Default(3).ReadRange(0, MaxControlExtent);
  Prop("Bottom", &TMargins::Bottom, &TMargins::SetBottom).Default(3).ReadRange(0, MaxControlExtent);
}

VX_PUBLISHED(TPadding) {
  // Only the default differs from TMargins, 0 in place of 3.
  Redeclare("Left").Default(0);
  Redeclare("Top").Default(0);
  Redeclare("Right").Default(0);
  Redeclare("Bottom").Default(0);
}

VX_IMPLEMENT_CLASS(TTouchManager)

void TTouchManager::Assign(TPersistent* Source) {
  // Another touch manager is copied field by field, without a notification; any other source is
  // left to the base class.
  auto* T = dynamic_cast<TTouchManager*>(Source);
  if (!T) {
    TPersistent::Assign(Source);
    return;
  }
  FInteractiveGestures = T->FInteractiveGestures;
  FInteractiveGestureOptions = T->FInteractiveGestureOptions;
  FParentTabletOptions = T->FParentTabletOptions;
  FTabletOptions = T->FTabletOptions;
}

VX_PUBLISHED(TTouchManager) {
  Prop("InteractiveGestures", &TTouchManager::InteractiveGestures, &TTouchManager::SetInteractiveGestures)
      .Default(TInteractiveGestures{});
  Prop("InteractiveGestureOptions", &TTouchManager::InteractiveGestureOptions,
       &TTouchManager::SetInteractiveGestureOptions)
      .Default(TInteractiveGestureOptions{igoPanSingleFingerHorizontal, igoPanSingleFingerVertical, igoPanInertia,
                                          igoPanGutter, igoParentPassthrough});
  Prop("ParentTabletOptions", &TTouchManager::ParentTabletOptions, &TTouchManager::SetParentTabletOptions)
      .Default(true);
  // The options are stored only if they are the control's own; while ParentTabletOptions is true
  // they are left out.
  Prop("TabletOptions", &TTouchManager::TabletOptions, &TTouchManager::SetTabletOptions)
      .StoredFn([](TObject* O) { return !static_cast<TTouchManager*>(O)->ParentTabletOptions(); });
}

VX_PUBLISHED(TSizeConstraints) {
  // The default of 0 is the value that SetLimit and CheckNewSize treat as no limit.
  Prop("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight).Default(0).ReadRange(0, MaxControlExtent);
  Prop("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth).Default(0).ReadRange(0, MaxControlExtent);
  Prop("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight).Default(0).ReadRange(0, MaxControlExtent);
  Prop("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth).Default(0).ReadRange(0, MaxControlExtent);
}

VX_PUBLISHED(TControl) {
  // Positions may be negative, as a control can lie partly outside its parent; sizes start at 0.
  Prop("Left", &TControl::Left, &TControl::SetLeft).ReadRange(-MaxControlExtent, MaxControlExtent);
  Prop("Top", &TControl::Top, &TControl::SetTop).ReadRange(-MaxControlExtent, MaxControlExtent);
  Prop("Width", &TControl::Width, &TControl::SetWidth).ReadRange(0, MaxControlExtent);
  Prop("Height", &TControl::Height, &TControl::SetHeight).ReadRange(0, MaxControlExtent);
  Prop("Cursor", &TControl::Cursor, &TControl::SetCursor).Type(TypeInfoTCursor()).Default(crDefault);
  Prop("Hint", &TControl::Hint, &TControl::SetHint);
  Prop("Margins", &TControl::Margins, &TControl::SetMargins);
}

}  // namespace vx
