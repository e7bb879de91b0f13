/*
 * Gives every control that has a system window its behaviour: making and destroying the window,
 * layout, focus, keys, mouse and painting. Messages enter at ControlWindowProc, which finds the
 * object for the handle and calls MainWndProc; that takes out drag input and used-up keys and
 * hands the rest to the control's WindowProc, with WndProc, Dispatch and DefaultHandler as the
 * later stages. Windows are made late, parents first, by Handle or UpdateShowing, so many methods
 * have one path with a window and one that works on fields. State() holds what controls share: the
 * handle map, the control being created, mouse, capture, drag and the last translated key.
 */
#include <algorithm>

#include "platform/rtl/Math.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ControlsInternal.h"
#include "platform/vcl/ImeSettings.h"
#include "platform/win/Windows.h"

namespace vx {

VX_IMPLEMENT_CLASS(TWinControl)
VX_IMPLEMENT_CLASS(TCustomControl)

using controls::State;

// ---------------------------------------------------------------------------
// Windows of controls

LRESULT ControlWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  controls::TState& S = State();
  TWinControl* C = nullptr;
  auto It = S.Windows.find(Wnd);
  if (It != S.Windows.end()) {
    C = It->second;
  } else if (S.CreationControl) {
    // The first message of a window being made for a control.
    C = S.CreationControl;
    // Cleared at once, so that another window made while this one handles its first messages is
    // not bound to the same control. Binding here, before CreateWindowEx has returned, lets
    // creation messages reach the control with FHandle already set.
    S.CreationControl = nullptr;
    C->FHandle = Wnd;
    S.Windows[Wnd] = C;
  }
  // Unknown windows get the system's processing. That includes a window whose map entry has
  // already been erased.
  if (!C) return DefWindowProc(Wnd, Msg, WParam, LParam);
  TMessage M;
  M.Msg = Msg;
  M.WParam = WParam;
  M.LParam = LParam;
  C->MainWndProc(M);
  return M.Result;
}

// Looks for an exact match in the map, so null and handles not made for a control give nullptr. No
// search is made up the window's parents.
TWinControl* FindControl(HWND Handle) {
  if (!Handle) return nullptr;
  auto& W = State().Windows;
  auto It = W.find(Handle);
  return It == W.end() ? nullptr : It->second;
}

namespace {

// Device contexts for TControlCanvas: a windowed control's own, a graphic
// control's parent's moved to the control and clipped to it.
struct TControlsRegistrar {
  TControlsRegistrar() {
    TControlCanvas::SetControlHooks(
        [](TControl* Control) -> HDC {
          auto* W = dynamic_cast<TWinControl*>(Control);
          // A graphic control borrows its parent's window, so without a parent there is nothing to
          // take a device context from.
          if (!W && !Control->Parent()) throw EInvalidOperation(SParentRequired, {Control->Name()});
          HDC DC = GetDC(W ? W->Handle() : Control->Parent()->Handle());
          if (!DC) throw EOutOfResources(SWindowDCError);
          if (!W) {
            // Moves the origin before clipping, because the clip rectangle is given in logical
            // coordinates. With the control at (10, 20), its own point (0, 0) lands on the
            // parent's (10, 20), and the clip then covers just the control.
            SetViewportOrgEx(DC, Control->Left(), Control->Top(), nullptr);
            IntersectClipRect(DC, 0, 0, Control->Width(), Control->Height());
          }
          return DC;
        },
        [](TControl*, HDC DC) { ReleaseDC(WindowFromDC(DC), DC); },
        [](TControl* Control) { return Control->UseRightToLeftReading(); });
  }
};
// The constructor of this object installs the hooks during static initialization, before main
// runs.
const TControlsRegistrar Registrar;


bool IsMouseMessage(UINT Msg) {
  // The wheel messages lie inside this numeric range but carry screen coordinates, so they must
  // not be routed to a child by position like the others.
  return Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST && Msg != WM_MOUSEWHEEL && Msg != WM_MOUSEHWHEEL;
}

}  // namespace

// ---------------------------------------------------------------------------
// TWinControl: life

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
  FBrush = std::make_unique<TBrush>();
  FBrush->SetColor(Color());
  FPadding = std::make_unique<TPadding>(this);
  // Each padding change lays the children out again. ChangeScale takes this handler off while it
  // sets four values at once.
  FPadding->SetOnChange([this](TObject*) { Realign(); });
}

// Makes a control that lives directly in a window not managed by a TWinControl. It is created with
// no owner, so the caller has to delete it.
TWinControl* TWinControl::CreateParented(TClass ControlClass, HWND ParentWindow) {
  if (!ControlClass || !ControlClass->InheritsFrom(TWinControl::StaticClass())) RaiseInvalidCast();
  auto* C = As<TWinControl>(ControlClass->Create(nullptr));
  C->SetParentWindow(ParentWindow);
  return C;
}

// The order matters: focus is moved away while FParent still leads to the root, then the window
// goes, then the children, and last the link to the parent.
TWinControl::~TWinControl() {
  controls::Forget(this);
  if (FParent) {
    if (TWinControl* Root = GetRootParent(this); Root && Root != this) Root->DefocusControl(this, true);
  }
  // DestroyWindow takes the child windows with it. The child objects still exist here, so each can
  // handle WM_NCDESTROY and drop its handle.
  if (FHandle) DestroyWindowHandle();
  while (!FControls.empty()) {
    TControl* C = FControls.back();
    // Unlinking first sets the child's FParent to null, so its destructor does not call back into
    // RemoveControl of this half-destroyed parent.
    Remove(C);
    delete C;
  }
  if (FParent) FParent->RemoveControl(this);
  FFocusedControl = nullptr;
}

// ---------------------------------------------------------------------------
// The window

HWND TWinControl::Handle() {
  HandleNeeded();
  return FHandle;
}

void TWinControl::HandleNeeded() {
  if (FHandle) return;
  // The parent's window must exist first, since it becomes WndParent of this one. The recursion
  // therefore creates windows from the outermost control inwards.
  if (FParent) FParent->HandleNeeded();
  CreateHandle();
}

// Fills in the description that CreateWnd turns into a window class and a window. Derived classes
// can change it before anything is created.
void TWinControl::CreateParams(TCreateParams& Params) {
  Params = TCreateParams();
  Params.Caption = FText;
  // WS_VISIBLE is left out: the window starts hidden, and CMShowingChanged shows it once its
  // children are ready.
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (ControlStyle().Contains(csAcceptsControls)) {
    // A container does not paint over its child windows, and the extended style lets dialog
    // navigation go into it.
    Params.Style |= WS_CLIPCHILDREN;
    Params.ExStyle |= WS_EX_CONTROLPARENT;
  }
  // In the designer the window stays enabled even for a disabled control, so that it still gets
  // mouse input.
  if (!ComponentState().Contains(csDesigning) && !Enabled()) Params.Style |= WS_DISABLED;
  if (FTabStop) Params.Style |= WS_TABSTOP;
  Params.X = Left();
  Params.Y = Top();
  Params.Width = Width();
  Params.Height = Height();
  Params.WndParent = FParent ? FParent->Handle() : FParentWindow;
  Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  // CreateWnd keeps this procedure in FDefWndProc as the target of default processing, then
  // registers the class with ControlWindowProc in its place.
  Params.WindowClass.lpfnWndProc = DefWindowProc;
  Params.WindowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // No class brush is needed, because WMEraseBkgnd fills the background with the control's own
  // brush.
  Params.WindowClass.hbrBackground = nullptr;
  Params.WinClassName = ClassName();
}

// Bases the control on an existing window class: its whole description, including its procedure,
// is copied, but the control keeps its own class name. CreateWnd then registers that name and
// DefaultHandler reaches the copied procedure. An unknown class or a null name leaves Params as
// they were.
void TWinControl::CreateSubClass(TCreateParams& Params, const char* ControlClassName) {
  WNDCLASS WC;
  if (!ControlClassName || !GetClassInfo(Params.WindowClass.hInstance, ControlClassName, &WC)) return;
  const String Name = Params.WinClassName;
  Params.WindowClass = WC;
  Params.WinClassName = Name;
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params) {
  HWND H = CreateWindowEx(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(), Params.Style, Params.X,
                          Params.Y, Params.Width, Params.Height, Params.WndParent, nullptr,
                          Params.WindowClass.hInstance, Params.Param);
  if (H) {
    // ControlWindowProc has normally stored both during the first message, and storing them again
    // gives the same result. On failure nothing is stored here and CreateWnd throws.
    FHandle = H;
    State().Windows[H] = this;
  }
}

// Turns the parameters into a registered class and a window. On success the text lives in the
// window, FDefWndProc holds the class's own procedure, and state saved by DestroyWnd is put back.
void TWinControl::CreateWnd() {
  TCreateParams Params;
  CreateParams(Params);
  // A child window cannot exist without a parent. While the owner is still being read from a
  // stream the parent may not be set yet, so the owner's window stands in; otherwise this is an
  // error.
  if (!Params.WndParent && (Params.Style & WS_CHILD)) {
    auto* O = dynamic_cast<TWinControl*>(Owner());
    if (O && O->ComponentState().Contains(csReading))
      Params.WndParent = O->Handle();
    else
      throw EInvalidOperation(SParentRequired, {Name()});
  }
  // Must be saved before ControlWindowProc takes its place in the registered copy, or default
  // processing would have no procedure to go to.
  FDefWndProc = Params.WindowClass.lpfnWndProc ? Params.WindowClass.lpfnWndProc : DefWindowProc;
  WNDCLASS Existing;
  const bool Known = GetClassInfo(Params.WindowClass.hInstance, Params.WinClassName.c_str(), &Existing);
  // A class of this name with another procedure would send its messages past ControlWindowProc, so
  // it is unregistered and registered anew.
  if (!Known || Existing.lpfnWndProc != ControlWindowProc) {
    if (Known) UnregisterClass(Params.WinClassName.c_str(), Params.WindowClass.hInstance);
    WNDCLASS WC = Params.WindowClass;
    WC.lpfnWndProc = ControlWindowProc;
    WC.lpszClassName = Params.WinClassName.c_str();
    if (!RegisterClass(&WC)) throw EOutOfResources(SWindowClass);
  }
  controls::TState& S = State();
  {
    // Tells ControlWindowProc which control the first message belongs to. The scoped value is put
    // back even when creation throws.
    TScopedValue<TWinControl*> Creating(S.CreationControl, this);
    CreateWindowHandle(Params);
  }
  if (!FHandle) throw EOutOfResources(SWindowCreate);
  // The window holds the text now; it comes back to FText when the window goes.
  FText.clear();
  // Set by DestroyWnd during a recreation, so the saved state is restored once and not on an
  // ordinary first creation.
  if (FSavedText) {
    FSavedText = false;
    RestoreWindowState();
  }
}

void TWinControl::CreateHandle() {
  if (FHandle) return;
  CreateWnd();
  // The newest window goes on top of its siblings. UpdateShowing creates windows in list order, so
  // later controls end up above earlier ones, which is also how ControlAtPos searches.
  if (FParent && FHandle)
    SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The client size now comes from the real window and not from the computed frame, so the
  // children's anchor rules are taken again.
  for (TControl* C : FControls) C->UpdateAnchorRules();
}

void TWinControl::DestroyWindowHandle() {
  // While this flag is set, WMWindowPosChanged leaves the stored bounds alone, so the place and
  // size survive for the next window.
  FControlState.Include(csDestroyingHandle);
  // A local copy is needed because WMNCDestroy, running inside DestroyWindow, sets FHandle to
  // null.
  HWND H = FHandle;
  if (H) {
    DestroyWindow(H);
    State().Windows.erase(H);
  }
  FHandle = nullptr;
  FShowing = false;
  FControlState.Exclude(csDestroyingHandle);
}

// Destroys the window but keeps what is needed to make it again: the text is read while the window
// still holds it and goes back into FText, where CreateParams takes the caption from.
void TWinControl::DestroyWnd() {
  const String Text = GetText();
  if (Recreating()) {
    SaveWindowState();
    FSavedText = true;
  }
  DestroyWindowHandle();
  FText = Text;
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  // Children go first, each saving its own text and state. If this window went first, the system
  // would destroy theirs before they could.
  for (TWinControl* C : FWinControls) C->DestroyHandle();
  DestroyWnd();
}

// Marks the whole subtree, since the child windows are lost together with this one and each
// DestroyWnd decides by the flag whether to save its state.
static void SetRecreatingFlag(TWinControl* Control, bool Value) {
  TControlState St = Control->ControlState();
  if (Value)
    St.Include(csRecreating);
  else
    St.Exclude(csRecreating);
  Control->SetControlState(St);
  for (Integer I = 0; I < Control->WinControlCount(); ++I) SetRecreatingFlag(Control->WinControls(I), Value);
}

void TWinControl::RecreateWnd() {
  // Without a window there is nothing to do, because the next creation reads the current
  // properties anyway.
  if (FHandle) Perform(CM_RECREATEWND, 0, 0);
}

void TWinControl::CMRecreateWnd(TMessage&) {
  // Must be read before the window is destroyed, since the focus is lost with it.
  const bool WasFocused = Focused();
  SetRecreatingFlag(this, true);
  {
    // Clears the marks in the whole subtree after the new windows exist, and also when creating
    // them throws.
    TScopeGuard Done([&] { SetRecreatingFlag(this, false); });
    DestroyHandle();
    UpdateControlState();
    // UpdateControlState gives up when a parent is not showing or the top control is neither a
    // form nor in a foreign window. A visible control then still gets its window back here.
    if (!FHandle) UpdateShowing();
  }
  if (WasFocused && FHandle) ::vx::SetFocus(FHandle);
}

// Places the control in a foreign window. This has no effect while it has a TWinControl parent, or
// when the window stays the same.
void TWinControl::SetParentWindow(HWND Value) {
  if (FParent || FParentWindow == Value) return;
  // Going from one foreign window to another keeps the control's own window and just moves it
  // over.
  if (FHandle && FParentWindow && Value) {
    ::vx::SetParent(FHandle, Value);
    FParentWindow = Value;
  } else {
    // Coming from no window or going to none, the old window is dropped; UpdateControlState makes
    // a new one if the control can show.
    DestroyHandle();
    FParentWindow = Value;
  }
  UpdateControlState();
}

// Brings the window in line with Visible: creates it if needed, updates the children, then
// announces the change. Children are done before the message, so a container appears with its
// contents in place. While it is being read, a control counts as not visible.
void TWinControl::UpdateShowing() {
  const bool ShowControl = Visible() && !FControlState.Contains(csReadingState);
  if (ShowControl) {
    if (!FHandle) CreateHandle();
    // Walks a copy, because creating and showing windows runs handlers that may change the list.
    const std::vector<TWinControl*> Children = FWinControls;
    for (TWinControl* C : Children) C->UpdateShowing();
  }
  if (FHandle && FShowing != ShowControl) {
    // Set before the message because CMShowingChanged reads it to choose between showing and
    // hiding. If a handler throws, the old value comes back and a later call tries again.
    FShowing = ShowControl;
    try {
      Perform(CM_SHOWINGCHANGED, 0, 0);
    } catch (...) {
      FShowing = !ShowControl;
      throw;
    }
  }
}

// Climbs to the outermost control and stops if any parent is not showing, since that parent will
// update its children when it shows. At the top there must be a form or a foreign window, or no
// window could be made.
void TWinControl::UpdateControlState() {
  TWinControl* C = this;
  while (C->Parent()) {
    C = C->Parent();
    if (!C->Showing()) return;
  }
  if (C->AsForm() || C->FParentWindow) UpdateShowing();
}

void TWinControl::CMShowingChanged(TMessage&) {
  if (!FHandle) return;
  SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// Copies the window's actual place into the fields. This is how a move or resize made by the
// system, or limited by it, reaches the control.
void TWinControl::UpdateBounds() {
  if (!FHandle) return;
  TRect R;
  GetWindowRect(FHandle, &R);
  if (GetWindowLong(FHandle, GWL_STYLE) & static_cast<LONG>(WS_CHILD)) {
    HWND P = GetParent(FHandle);
    // Treats the rectangle as two points and turns screen into parent coordinates. With the
    // parent's client area at (100, 50), a window at (110, 70)-(210, 90) becomes (10, 20)-(110,
    // 40).
    if (P) MapWindowPoints(nullptr, P, reinterpret_cast<TPoint*>(&R), 2);
  }
  UpdateBoundsRect(R);
}

// ---------------------------------------------------------------------------
// Children

TControl* TWinControl::Controls(Integer Index) const {
  if (Index < 0 || Index >= ControlCount()) throw EListError(SListIndexError, {Index});
  return FControls[static_cast<std::size_t>(Index)];
}

TWinControl* TWinControl::WinControls(Integer Index) const {
  if (Index < 0 || Index >= WinControlCount()) throw EListError(SListIndexError, {Index});
  return FWinControls[static_cast<std::size_t>(Index)];
}

// Just links the control into the lists, with no messages, window or layout; InsertControl adds
// those. A new control comes last, which makes it the topmost and the last in tab order.
void TWinControl::Insert(TControl* AControl) {
  if (!AControl) return;
  FControls.push_back(AControl);
  if (auto* W = dynamic_cast<TWinControl*>(AControl)) {
    FWinControls.push_back(W);
    FTabList.push_back(W);
  }
  AControl->FParent = this;
}

// Undoes Insert and nothing more: the control keeps its window, if it has one, and is not deleted.
void TWinControl::Remove(TControl* AControl) {
  if (auto* W = dynamic_cast<TWinControl*>(AControl)) {
    FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), W), FTabList.end());
    FWinControls.erase(std::remove(FWinControls.begin(), FWinControls.end(), W), FWinControls.end());
  }
  FControls.erase(std::remove(FControls.begin(), FControls.end(), AControl), FControls.end());
  // Otherwise the next mouse move would send CM_MOUSELEAVE to a control that may be gone by then.
  if (State().MouseControl == AControl) State().MouseControl = nullptr;
  AControl->FParent = nullptr;
}

// Links the control, lets it react to the parent's settings, creates its window if this one is
// showing, lays it out and sends the notices. The last number in the list messages is 1 for an
// insertion and 0 for a removal.
void TWinControl::InsertControl(TControl* AControl) {
  if (!AControl) return;
  Perform(CM_CONTROLLISTCHANGING, reinterpret_cast<WPARAM>(AControl), 1);
  Insert(AControl);
  // A control still being read has incomplete properties, so neither its window nor its layout is
  // started from here.
  if (!AControl->ComponentState().Contains(csReading)) {
    AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
    AControl->Perform(CM_PARENTCTL3DCHANGED, 0, 0);
    if (auto* W = dynamic_cast<TWinControl*>(AControl)) {
      W->Perform(CM_PARENTDOUBLEBUFFEREDCHANGED, 0, 0);
      // Comes after the settings above, so a window made here already starts with them.
      W->UpdateControlState();
    } else if (FHandle) {
      AControl->Invalidate();
    }
    AlignControl(AControl);
  }
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
}

// Takes a control out without deleting it. A control that belongs to another parent is ignored.
void TWinControl::RemoveControl(TControl* AControl) {
  if (!AControl || AControl->FParent != this) return;
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
  if (auto* W = dynamic_cast<TWinControl*>(AControl)) {
    // The root must let go of the focused control while the parent chain is still intact, because
    // it finds out by climbing it.
    if (TWinControl* Root = GetRootParent(this)) Root->DefocusControl(W, true);
    W->DestroyHandle();
  } else if (FHandle) {
    // A graphic control has no window whose removal would uncover the area, so the parent's window
    // is repainted there while the control still knows its parent.
    AControl->InvalidateControl(AControl->Visible(), false);
  }
  Remove(AControl);
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
  // The remaining aligned controls move into the space set free.
  Realign();
}

// A control counts as containing itself. A null Control gives false.
bool TWinControl::ContainsControl(TControl* Control) const {
  while (Control && Control != this) Control = Control->Parent();
  return Control != nullptr;
}

// Finds the topmost child at a point in this control's client coordinates. It searches from the
// end of the list, since later controls lie above earlier ones.
TControl* TWinControl::ControlAtPos(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls, bool AllLevels) {
  for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
    TControl* C = *It;
    auto* W = dynamic_cast<TWinControl*>(C);
    if (W && !AllowWinControls) continue;
    if (!C->Visible() && !C->ComponentState().Contains(csDesigning)) continue;
    if (!AllowDisabled && !C->Enabled()) continue;
    if (!C->BoundsRect().Contains(Pos)) continue;
    // The point in the child's own coordinates: (30, 40) over a child at (10, 15) becomes (20,
    // 25). Both the hit test and the deeper search expect it this way.
    const TPoint P(Pos.X - C->Left(), Pos.Y - C->Top());
    // A control may answer 0 to say that this point does not belong to it; the search then goes on
    // with the controls beneath.
    if (C->Perform(CM_HITTEST, 0, PointToLParam(P)) == 0) continue;
    if (AllLevels && W)
      if (TControl* Inner = W->ControlAtPos(P, AllowDisabled, AllowWinControls, true)) return Inner;
    return C;
  }
  return nullptr;
}

// Compares names without regard to case and looks at direct children alone. Equal lengths are
// checked first, because std::equal gets no end for the second name.
TControl* TWinControl::FindChildControl(const String& ControlName) const {
  for (TControl* C : FControls)
    if (C->Name().size() == ControlName.size() &&
        std::equal(C->Name().begin(), C->Name().end(), ControlName.begin(),
                   [](char A, char B) { return std::tolower(static_cast<unsigned char>(A)) ==
                                               std::tolower(static_cast<unsigned char>(B)); }))
      return C;
  return nullptr;
}

void TWinControl::Broadcast(TMessage& Message) {
  // A handler may add or remove controls: walk a copy and skip the gone.
  const std::vector<TControl*> List = FControls;
  for (TControl* C : List) {
    if (std::find(FControls.begin(), FControls.end(), C) == FControls.end()) continue;
    C->WindowProc()(Message);
    // The first child that gives a nonzero result ends the walk, so one child can claim a key for
    // itself. The message must therefore start with a Result of 0.
    if (Message.Result != 0) return;
  }
}

void TWinControl::NotifyControls(UINT Msg) {
  TMessage M;
  M.Msg = Msg;
  Broadcast(M);
}

void TWinControl::GetChildren(TGetChildProc Proc, TComponent* Root) {
  // Children owned by another component than Root are left out.
  for (TControl* C : FControls)
    if (C->Owner() == Root) Proc(C);
}

void TWinControl::SetChildOrder(TComponent* Child, Integer Order) {
  auto* C = dynamic_cast<TControl*>(Child);
  if (!C || C->Parent() != this) return;
  auto It = std::find(FControls.begin(), FControls.end(), C);
  if (It == FControls.end()) return;
  FControls.erase(It);
  // The control is already out of the list, so the count is one less and is itself a valid
  // position, the end. With three controls an Order of 5 becomes 2, the last place.
  Order = std::clamp<Integer>(Order, 0, ControlCount());
  FControls.insert(FControls.begin() + Order, C);
  if (dynamic_cast<TWinControl*>(C)) {
    // Rebuilt from FControls so that both lists keep the same relative order. The tab order is
    // separate and stays.
    FWinControls.clear();
    for (TControl* X : FControls)
      if (auto* XW = dynamic_cast<TWinControl*>(X)) FWinControls.push_back(XW);
  }
}

// Holds back layout and showing until all children are read. The flag also makes SetTabOrder store
// values for later and keeps UpdateShowing from creating windows. The guard lifts both, even after
// a failed read.
void TWinControl::ReadState(TReader* Reader) {
  DisableAlign();
  FControlState.Include(csReadingState);
  TScopeGuard OnExit([&] {
    FControlState.Exclude(csReadingState);
    EnableAlign();
  });
  TControl::ReadState(Reader);
}

// Applies the tab orders that were stored while reading, when later siblings did not exist yet.
void TWinControl::FixupTabList() {
  std::vector<std::pair<Integer, TWinControl*>> Order;
  for (std::size_t I = 0; I < FTabList.size(); ++I) {
    TWinControl* W = FTabList[I];
    // Controls without a stored order get keys from 0x10000 up and so follow the others in their
    // present order. Stored values 2, -1, 0 give the keys 2, 0x10001, 0, which puts the third
    // control first, then the first, then the second.
    Order.emplace_back(W->FTabOrderValue >= 0 ? W->FTabOrderValue : static_cast<Integer>(I) + 0x10000, W);
  }
  std::stable_sort(Order.begin(), Order.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
  for (std::size_t I = 0; I < Order.size(); ++I) FTabList[I] = Order[I].second;
  // Back to -1, meaning no stored order, so the values are not applied a second time.
  for (TWinControl* W : FTabList) W->FTabOrderValue = -1;
}

void TWinControl::Loaded() {
  TControl::Loaded();
  FixupTabList();
  if (FHandle) UpdateBounds();
  Realign();
}

void TWinControl::Notification(TComponent* AComponent, TOperation Operation) {
  TControl::Notification(AComponent, Operation);
}

// Each level asks its parent to show that level itself and not the control first asked for. At the
// top nothing happens.
void TWinControl::ShowControl(TControl* AControl) {
  (void)AControl;
  if (FParent) FParent->ShowControl(this);
}

// ---------------------------------------------------------------------------
// Alignment

void TWinControl::DisableAlign() { ++FAlignLevel; }

// Calls nest: just the one that brings the level back to 0 runs the layout, and then once, however
// many requests came in between. The level does not go below 0.
void TWinControl::EnableAlign() {
  if (FAlignLevel > 0) --FAlignLevel;
  if (FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() { AlignControl(nullptr); }

void TWinControl::AlignControl(TControl* AControl) {
  if (ComponentState().Contains(csDestroying)) return;
  // Puts the layout off and remembers that one is due; EnableAlign or Loaded brings it about.
  if (FAlignLevel != 0 || ComponentState().Contains(csLoading)) {
    FControlState.Include(csAlignmentNeeded);
    return;
  }
  // Placing children changes their bounds, which asks for a layout again. With the level raised,
  // such requests are just noted instead of recursing.
  DisableAlign();
  try {
    TRect R = GetClientRect();
    AlignControls(AControl, R);
  } catch (...) {
    // A failed layout is not tried again by itself, and the level must still come down or the
    // control would stop aligning for good.
    FControlState.Exclude(csAlignmentNeeded);
    --FAlignLevel;
    throw;
  }
  // Drops the requests the layout caused itself; EnableAlign would otherwise start another one at
  // once.
  FControlState.Exclude(csAlignmentNeeded);
  EnableAlign();
}

// Narrows the area for aligned children by the padding. The result can have a negative size when
// the padding exceeds the client area; DoAlign limits the sizes it derives from it.
void TWinControl::AdjustClientRect(TRect& Rect) {
  Rect.Left += FPadding->Left();
  Rect.Top += FPadding->Top();
  Rect.Right -= FPadding->Right();
  Rect.Bottom -= FPadding->Bottom();
}

void TWinControl::CustomAlignPosition(TControl* Control, Integer& NewLeft, Integer& NewTop, Integer& NewWidth,
                                      Integer& NewHeight, TRect& AlignRect) {
  if (FOnAlignPosition) FOnAlignPosition(this, Control, NewLeft, NewTop, NewWidth, NewHeight, AlignRect);
}

// Says whether C1 comes nearer to the edge than C2. Bottom and right compare the far edges
// downwards: of two bottom controls ending at 100 and 80, the first takes the outer strip. Their
// >= also lets the later one win a tie, while top and left keep the earlier one first.
static bool InsertBefore(TWinControl* Parent, TControl* C1, TControl* C2, TAlign A, bool (*Custom)(TWinControl*, TControl*, TControl*)) {
  switch (A) {
    case alTop: return C1->Top() < C2->Top();
    case alBottom: return C1->Top() + C1->Height() >= C2->Top() + C2->Height();
    case alLeft: return C1->Left() < C2->Left();
    case alRight: return C1->Left() + C1->Width() >= C2->Left() + C2->Width();
    case alCustom: return Custom(Parent, C1, C2);
    default: return false;
  }
}

// Works out the bounds a control gets from its anchors after the parent changed size. What
// FAnchorRules holds depends on the anchors: a size for two opposite ones, a position for the far
// one alone, and a centre point for neither.
void TWinControl::DoPosition(TControl* Control, const TRect& ClientArea) {
  (void)ClientArea;
  // A zero size means there is no earlier parent size to compare with or divide by.
  if (Control->FOriginalParentSize.X == 0 || Control->FOriginalParentSize.Y == 0) return;
  Integer NewLeft = Control->Left(), NewTop = Control->Top();
  Integer NewWidth = Control->Width(), NewHeight = Control->Height();
  const TRect PR = GetClientRect();
  const TPoint ParentSize(PR.Right, PR.Bottom);
  const TAnchors A = Control->Anchors();
  const TPoint& Orig = Control->FOriginalParentSize;
  const TPoint& Rules = Control->FAnchorRules;
  // Keeps the distance to the right edge. With a parent that grew from 200 to 260, a control 150
  // wide with both anchors becomes 260 - (200 - 150) = 210 wide; with the right anchor alone, one
  // at 120 moves to 180.
  if (A.Contains(akRight)) {
    if (A.Contains(akLeft))
      NewWidth = ParentSize.X - (Orig.X - Rules.X);
    else
      NewLeft = ParentSize.X - (Orig.X - Rules.X);
  } else if (!A.Contains(akLeft)) {
    // Without either anchor the centre keeps its share of the parent: a centre at 100 of 200 goes
    // to 150 of 300, so a control 40 wide starts at 130.
    NewLeft = MulDiv(Rules.X, ParentSize.X, Orig.X) - NewWidth / 2;
  }
  if (A.Contains(akBottom)) {
    if (A.Contains(akTop))
      NewHeight = ParentSize.Y - (Orig.Y - Rules.Y);
    else
      NewTop = ParentSize.Y - (Orig.Y - Rules.Y);
  } else if (!A.Contains(akTop)) {
    NewTop = MulDiv(Rules.Y, ParentSize.Y, Orig.Y) - NewHeight / 2;
  }
  // SetBounds updates the anchor rules too, so the flag marks this move as one made by the layout.
  const TScopedFlag Moving(State().AnchorMove);
  Control->SetBounds(NewLeft, NewTop, std::max<Integer>(0, NewWidth), std::max<Integer>(0, NewHeight));
}

// Places the visible children of one alignment, each at the edge of Rect, and cuts the space used
// off Rect for those that follow. List is a buffer the caller lends, cleared on each call.
void TWinControl::DoAlign(TAlign AAlign, TControl* AControl, TRect& Rect, std::vector<TControl*>& List) {
  List.clear();
  auto Takes = [AAlign](TControl* C) {
    if (C->Align() != AAlign) return false;
    if (!C->Visible() && !C->ComponentState().Contains(csDesigning)) return false;
    // Anchored to the left and top, an unaligned control stays where it is whatever the parent's
    // size, so it needs no work.
    if (AAlign == alNone && C->Anchors() == TAnchors{akLeft, akTop}) return false;
    return true;
  };
  auto Custom = [](TWinControl* P, TControl* C1, TControl* C2) { return P->CustomAlignInsertBefore(C1, C2); };
  // The control that caused the layout goes in first, so among top or left controls at the same
  // position it stays ahead of the others.
  if (AControl && AControl->Parent() == this && Takes(AControl)) List.push_back(AControl);
  for (TControl* C : FControls) {
    if (C == AControl || !Takes(C)) continue;
    std::size_t J = 0;
    while (J < List.size() && !InsertBefore(this, C, List[J], AAlign, Custom)) ++J;
    // Insertion sort: each control goes before the first entry that InsertBefore ranks behind it.
    List.insert(List.begin() + static_cast<std::ptrdiff_t>(J), C);
  }
  for (TControl* C : List) {
    // Anchors other than the usual ones for this alignment are applied first, so that the
    // control's size is right before its strip is measured. Unaligned controls are finished after
    // that.
    if (AAlign == alNone || C->Anchors() != AnchorAlign(AAlign)) {
      DoPosition(C, Rect);
      if (AAlign == alNone) continue;
    }
    const bool M = C->AlignWithMargins();
    const Integer ML = M ? C->Margins()->Left() : 0, MT = M ? C->Margins()->Top() : 0;
    const Integer MR = M ? C->Margins()->Right() : 0, MB = M ? C->Margins()->Bottom() : 0;
    Integer NewLeft = Rect.Left, NewTop = Rect.Top;
    Integer NewWidth = Rect.Width(), NewHeight = Rect.Height();
    switch (AAlign) {
      // The strip includes the margins: with a height of 20 and margins of 3 the control takes 26,
      // and Rect.Top moves from 0 to 26 below.
      case alTop: NewHeight = C->Height() + MT + MB; break;
      case alBottom:
        NewHeight = C->Height() + MT + MB;
        NewTop = Rect.Bottom - NewHeight;
        break;
      case alLeft: NewWidth = C->Width() + ML + MR; break;
      case alRight:
        NewWidth = C->Width() + ML + MR;
        NewLeft = Rect.Right - NewWidth;
        break;
      case alCustom:
        // A custom control starts from its present place with margins; the handler may change the
        // numbers and also the remaining Rect.
        NewLeft = C->Left() - ML;
        NewTop = C->Top() - MT;
        NewWidth = C->Width() + ML + MR;
        NewHeight = C->Height() + MT + MB;
        DoAlignPosition(C, NewLeft, NewTop, NewWidth, NewHeight, Rect);
        break;
      default: break;
    }
    // A control never gets a negative size, however small the space left.
    NewWidth = std::max<Integer>(NewWidth, ML + MR);
    NewHeight = std::max<Integer>(NewHeight, MT + MB);
    {
      const TScopedFlag Moving(State().AnchorMove);
      // Marks the control as being placed by its parent while its bounds are set, and the guard
      // takes the mark off even after an exception.
      C->FControlState.Include(csAligning);
      TScopeGuard OnExit([&] { C->FControlState.Exclude(csAligning); });
      C->Margins()->SetControlBounds(TRect(NewLeft, NewTop, NewLeft + NewWidth, NewTop + NewHeight), true);
    }
    switch (AAlign) {
      // Uses the height the control has now and not the one asked for, since its own size limits
      // may have changed it.
      case alTop: Rect.Top += C->Height() + MT + MB; break;
      case alBottom: Rect.Bottom -= C->Height() + MT + MB; break;
      case alLeft: Rect.Left += C->Width() + ML + MR; break;
      case alRight: Rect.Right -= C->Width() + ML + MR; break;
      // Client and custom controls take nothing off Rect, so several client controls all get the
      // same area.
      default: break;
    }
  }
}

// The order of alignments decides who gets the corners. In a 200 by 100 area, a top control 20
// high takes the full width, a left one 50 wide starts below it, and a client control gets (50,
// 20)-(200, 100).
void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  AdjustClientRect(Rect);
  std::vector<TControl*> List;
  for (TAlign A : {alTop, alBottom, alLeft, alRight, alClient, alCustom, alNone}) DoAlign(A, AControl, Rect, List);
}

// ---------------------------------------------------------------------------
// Size and place

TRect TWinControl::GetClientRect() {
  if (FHandle) {
    TRect R;
    ::vx::GetClientRect(FHandle, &R);
    return R;
  }
  // Without a window the client size is computed from the border and bevels. A width of 100 with
  // insets of 5 on both sides gives 90, and a frame wider than the control gives 0.
  const TRect I = FrameInsets();
  return TRect(0, 0, std::max<Integer>(0, Width() - I.Left - I.Right), std::max<Integer>(0, Height() - I.Top - I.Bottom));
}

TPoint TWinControl::GetClientOrigin() {
  if (FHandle) {
    TPoint P(0, 0);
    ::vx::ClientToScreen(FHandle, &P);
    return P;
  }
  // Adds up positions and frames through the parents until one with a window can give its real
  // screen position.
  const TPoint P = FParent ? FParent->ClientOrigin() : TPoint(0, 0);
  const TRect I = FrameInsets();
  return TPoint(P.X + Left() + I.Left, P.Y + Top() + I.Top);
}

void TWinControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // The size check may refuse the new size; then nothing changes.
  if (!CheckNewSize(AWidth, AHeight)) return;
  if (ALeft == Left() && ATop == Top() && AWidth == Width() && AHeight == Height()) return;
  if (FHandle && !IsIconic(FHandle)) {
    // The fields are not set here. The system reports the outcome through WM_WINDOWPOSCHANGED and
    // WM_SIZE, and UpdateBounds reads back what it really granted.
    SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    const bool Sized = AWidth != Width() || AHeight != Height();
    // With no window, or a minimized one, the fields themselves hold the bounds, and the layout
    // that WM_SIZE would bring must be asked for here.
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    if (Sized) Realign();
  }
  UpdateAnchorRules();
  UpdateExplicitBounds();
  RequestAlign();
}

void TWinControl::SetParent(TWinControl* AParent) {
  // A control has either a TWinControl parent or a foreign window, so gaining the first gives up
  // the second.
  if (AParent && FParentWindow) FParentWindow = nullptr;
  TControl::SetParent(AParent);
}

void TWinControl::Resize() { TControl::Resize(); }

// Scales the children and then this control by M / D, with one layout at the end instead of one
// per child.
void TWinControl::ChangeScale(Integer M, Integer D) {
  DisableAlign();
  TScopeGuard Enable([&] { EnableAlign(); });
  const std::vector<TControl*> List = FControls;
  for (TControl* C : List) C->ChangeScale(M, D);
  TControl::ChangeScale(M, D);
  if (M != D && D != 0) {
    // The handler is taken off while the padding is scaled, since the layout is on hold anyway.
    // Going from 96 to 120, a padding of 8 becomes 10.
    const TNotifyEvent Saved = FPadding->OnChange();
    FPadding->SetOnChange(nullptr);
    FPadding->SetBounds(MulDiv(FPadding->Left(), M, D), MulDiv(FPadding->Top(), M, D),
                        MulDiv(FPadding->Right(), M, D), MulDiv(FPadding->Bottom(), M, D));
    FPadding->SetOnChange(Saved);
  }
}

// ---------------------------------------------------------------------------
// Focus and tab order

bool TWinControl::CanFocus() {
  TWinControl* Root = GetRootParent(this);
  if (Root == this) return Visible() && Enabled();
  for (TWinControl* C = this; C && C != Root; C = C->Parent())
    if (!(C->Visible() && C->Enabled())) return false;
  return true;
}

// True for this very window alone; focus inside a child gives false.
bool TWinControl::Focused() const { return FHandle && GetFocus() == FHandle; }

void TWinControl::SetFocus() {
  TWinControl* Root = GetRootParent(this);
  (Root ? Root : this)->FocusControl(this);
}

void TWinControl::FocusControl(TWinControl* Control) {
  if (!Control) return;
  // Throws instead of ignoring the call. After that the system focus is set, and FFocusedControl
  // follows when WM_SETFOCUS reaches WndProc.
  if (!Control->CanFocus()) throw EInvalidOperation(SCannotFocus);
  ::vx::SetFocus(Control->Handle());
}

// Called on the root when Control is about to go, hide or be disabled. Nothing happens unless the
// focused control is Control itself or lies inside it.
void TWinControl::DefocusControl(TWinControl* Control, bool Removing) {
  if (!Control || !FFocusedControl || !Control->ContainsControl(FFocusedControl)) return;
  if (Removing) {
    // The control is going away, so the record just moves to its parent; no CM_EXIT is sent and
    // the system focus is left alone.
    FFocusedControl = Control->Parent();
    return;
  }
  // Hidden or disabled with the focus inside: the focus goes to its parent,
  // which sends CM_EXIT up from the control that had it.
  HWND Focus = GetFocus();
  TWinControl* P = Control->Parent();
  // Moves the system focus only if it really is in this control, so focus in another window is not
  // pulled over.
  if (P && P->HandleAllocated() && Control->HandleAllocated() &&
      (Focus == Control->FHandle || IsChild(Control->FHandle, Focus)))
    ::vx::SetFocus(P->FHandle);
}

// Runs on the root and moves the record of the focused control, sending CM_EXIT upwards from the
// old one and CM_ENTER downwards to the new one. Going from B to C inside the same panel, B gets
// CM_EXIT and C gets CM_ENTER, while the panel gets neither. False means the change was refused or
// overtaken.
bool TWinControl::SetFocusedControl(TWinControl* Control) {
  if (!Control) return false;
  ++FFocusCount;
  // A handler may move the focus itself, which raises FFocusCount. This call then sees a different
  // number and stops, so the newer request wins.
  const Integer Count = FFocusCount;
  if (Control->FControlState.Contains(csFocusing)) return false;
  // Blocks a second entry for the same control, and makes WndProc swallow WM_KILLFOCUS for it
  // until the change is done.
  Control->FControlState.Include(csFocusing);
  struct TClear {
    TWinControl* C;
    ~TClear() { C->FControlState.Exclude(csFocusing); }
  } Clear{Control};
  if (!FFocusedControl) FFocusedControl = this;
  if (FFocusedControl != Control) {
    while (FFocusedControl && !FFocusedControl->ContainsControl(Control)) {
      TWinControl* Old = FFocusedControl;
      // Updated before the message, so a handler already finds the new state.
      FFocusedControl = Old->Parent();
      Old->Perform(CM_EXIT, 0, 0);
      if (FFocusCount != Count) return false;
    }
    while (FFocusedControl != Control) {
      // Climbs from the target to the level just below the present one, so CM_ENTER goes to the
      // outer containers before the inner ones.
      TWinControl* T = Control;
      while (T->Parent() != FFocusedControl) T = T->Parent();
      FFocusedControl = T;
      T->Perform(CM_ENTER, 0, 0);
      if (FFocusCount != Count) return false;
    }
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Control));
    if (const auto& H = State().AppHooks.FocusedControlChanged) H(this, Control);
  }
  return true;
}

void TWinControl::SetTabStop(bool Value) {
  if (FTabStop == Value) return;
  FTabStop = Value;
  // The style is changed on the living window, so no recreation is needed.
  if (FHandle) {
    LONG St = GetWindowLong(FHandle, GWL_STYLE);
    if (Value)
      St |= static_cast<LONG>(WS_TABSTOP);
    else
      St &= ~static_cast<LONG>(WS_TABSTOP);
    SetWindowLong(FHandle, GWL_STYLE, St);
  }
  Perform(CM_TABSTOPCHANGED, 0, 0);
}

// The tab order is not stored but is the position in the parent's list; -1 means there is no
// parent.
TTabOrder TWinControl::TabOrder() const {
  if (!FParent) return -1;
  const auto& L = FParent->FTabList;
  auto It = std::find(L.begin(), L.end(), this);
  return It == L.end() ? -1 : static_cast<TTabOrder>(It - L.begin());
}

void TWinControl::SetTabOrder(TTabOrder Value) {
  if (FParent && (FParent->FControlState.Contains(csReadingState) || ComponentState().Contains(csLoading))) {
    // While reading, siblings may still be missing and a position would come out wrong, so the
    // value waits for FixupTabList.
    FTabOrderValue = Value;
    return;
  }
  UpdateTabOrder(Value);
}

void TWinControl::UpdateTabOrder(TTabOrder Value) {
  const TTabOrder Cur = TabOrder();
  if (Cur < 0) return;
  auto& L = FParent->FTabList;
  const Integer Count = static_cast<Integer>(L.size());
  // Cur was found in the list, so Count is at least 1 and the range is valid.
  Value = std::clamp<Integer>(Value, 0, Count - 1);
  if (Value == Cur) return;
  L.erase(L.begin() + Cur);
  // The control is out of the list, so Value is its final position: in A, B, C, moving A to 2
  // gives B, C, A.
  L.insert(L.begin() + Value, this);
}

// Lists each control before its own children, in tab order, at all levels. A panel P holding X,
// followed by Q, gives P, X, Q.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) {
  for (TWinControl* C : FTabList) {
    List.push_back(C);
    C->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) {
  std::vector<TWinControl*> List;
  GetTabOrderList(List);
  if (List.empty()) return nullptr;
  const Integer Count = static_cast<Integer>(List.size());
  auto It = std::find(List.begin(), List.end(), CurControl);
  // An unknown or null control starts so that the first step lands at the right end: forwards from
  // the last entry to index 0, backwards from 0 to the last.
  Integer Start = It == List.end() ? (GoForward ? Count - 1 : 0) : static_cast<Integer>(It - List.begin());
  Integer I = Start;
  do {
    if (GoForward) {
      if (++I == Count) I = 0;
    } else {
      if (I == 0) I = Count;
      --I;
    }
    TWinControl* C = List[static_cast<std::size_t>(I)];
    // The starting control is tested last, after a full round, so it can come back as its own
    // successor when nothing else qualifies.
    if (C->CanFocus() && (!CheckTabStop || C->TabStop()) && (!CheckParent || C->Parent() == this)) return C;
  } while (I != Start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  // Going by tab stops covers all levels; without them the search stays among the direct children,
  // as the arrow keys need it.
  TWinControl* C = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop);
  if (C) C->SetFocus();
}

void TWinControl::SelectFirst() {
  TWinControl* C = FindNextControl(nullptr, true, true, false);
  // With no tab stop to be found, any control that can take the focus will do.
  if (!C) C = FindNextControl(nullptr, true, false, false);
  if (C) C->SetFocus();
}

void TWinControl::DoEnter() {
  if (FOnEnter) FOnEnter(this);
}

void TWinControl::DoExit() {
  if (FOnExit) FOnExit(this);
}

// ---------------------------------------------------------------------------
// Keys

Char TWinControl::CharFromMessage(const TMessage& Message) { return static_cast<Char>(Message.WParam); }

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  if (FOnKeyDown) FOnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(Char& Key) {
  if (FOnKeyPress) FOnKeyPress(this, Key);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
  if (FOnKeyUp) FOnKeyUp(this, Key, Shift);
}

// The root's preview first, then the control's own event; the changed key
// goes back into the message; true when it became 0.
bool TWinControl::DoKeyEvent(TMessage& M, bool (TWinControl::*Preview)(TMessage&),
                             void (TWinControl::*Event)(Word&, TShiftState)) {
  TWinControl* Root = GetRootParent(this);
  // The root runs its own version of the same step, where Root equals this, so the preview does
  // not recurse further.
  if (Root && Root != this && Root->KeyPreviewActive() && (Root->*Preview)(M)) return true;
  if (!FControlStyle.Contains(csNoStdEvents)) {
    Word Key = static_cast<Word>(M.WParam);
    (this->*Event)(Key, KeyDataToShiftState(static_cast<LongInt>(M.LParam)));
    // The handler may replace the key, and default processing then sees the new one. A key of 0
    // means the handler used it up.
    M.WParam = Key;
    if (Key == 0) return true;
  }
  return false;
}

bool TWinControl::DoKeyDown(TMessage& M) { return DoKeyEvent(M, &TWinControl::DoKeyDown, &TWinControl::KeyDown); }

// The same order as DoKeyEvent, for characters: the root's preview, the control's own event, then
// the changed character back into the message.
bool TWinControl::DoKeyPress(TMessage& M) {
  TWinControl* Root = GetRootParent(this);
  if (Root && Root != this && Root->KeyPreviewActive() && Root->DoKeyPress(M)) return true;
  if (!FControlStyle.Contains(csNoStdEvents)) {
    Char Ch = CharFromMessage(M);
    KeyPress(Ch);
    M.WParam = static_cast<WPARAM>(Ch);
    if (Ch == 0) return true;
  }
  return false;
}

bool TWinControl::DoKeyUp(TMessage& M) { return DoKeyEvent(M, &TWinControl::DoKeyUp, &TWinControl::KeyUp); }

// Gives the control a key message ahead of its window. What was looked at is recorded, so that
// MainWndProc recognizes the same message when it arrives and does not reflect it twice.
bool TWinControl::IsKeyMsg(TMessage& Message) {
  if (Message.Msg < WM_KEYFIRST || Message.Msg > WM_KEYLAST) return false;
  controls::TState& S = State();
  S.KeyPreTranslated = true;
  S.KeyMsg = Message.Msg;
  S.KeyWParam = Message.WParam;
  S.KeyLParam = Message.LParam;
  return ReflectKey(Message);
}

bool TWinControl::ReflectKey(TMessage& Message) {
  // The key goes to the control itself as a CN_ message, which asks whether it is a shortcut or
  // dialog key. A nonzero answer means it was used up.
  if (Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam) != 0) {
    Message.Result = 0;
    return true;
  }
  return false;
}

// Tries the popup menus of the control and then of each parent, so the nearest menu wins, and
// after them the application's shortcuts.
bool TWinControl::IsMenuKey(TMessage& Message) {
  TWMKey K = TWMKey::From(Message);
  if (const auto& IsSC = State().MenuHooks.IsShortCut)
    for (TControl* C = this; C; C = C->Parent())
      if (C->PopupMenu() && IsSC(C->PopupMenu(), K)) return true;
  if (const auto& H = State().AppHooks.IsShortCut)
    if (H(this, K)) return true;
  return false;
}

void TWinControl::CNKeyDown(TMessage& M) {
  // Set first, so each early return below reports the key as used; the 0 at the end is reached if
  // nobody took it.
  M.Result = 1;
  if (IsMenuKey(M)) return;
  if (!ComponentState().Contains(csDesigning)) {
    // Goes up through the parents, so a container can take a key before its child does.
    if (Perform(CM_CHILDKEY, M.WParam, reinterpret_cast<LPARAM>(this)) != 0) return;
    // The answer to WM_GETDLGCODE that lets the control keep this key. A mask of 0 marks an
    // ordinary key, which is not offered as a dialog key.
    LRESULT Mask = 0;
    switch (static_cast<Word>(M.WParam)) {
      case VK_TAB: Mask = DLGC_WANTTAB; break;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN: Mask = DLGC_WANTARROWS; break;
      case VK_RETURN:
      case VK_EXECUTE:
      case VK_ESCAPE:
      case VK_CANCEL: Mask = DLGC_WANTALLKEYS; break;
      default: break;
    }
    // Special keys go to the root unless the control claims them. Tab moves the focus from a
    // control that does not answer DLGC_WANTTAB, and stays with one that does.
    if (Mask != 0 && Perform(CM_WANTSPECIALKEY, M.WParam, M.LParam) == 0 &&
        (Perform(WM_GETDLGCODE, 0, 0) & Mask) == 0) {
      TWinControl* Root = GetRootParent(this);
      if (Root && Root->Perform(CM_DIALOGKEY, M.WParam, M.LParam) != 0) return;
    }
  }
  M.Result = 0;
}

void TWinControl::CNKeyUp(TMessage& M) { M.Result = 0; }

void TWinControl::CNChar(TMessage& M) {
  M.Result = 0;
  if (ComponentState().Contains(csDesigning)) return;
  // A control that wants characters, such as a text field, keeps them. Otherwise the root may take
  // the letter, and Result 1 keeps it from the control.
  if ((Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0) {
    TWinControl* Root = GetRootParent(this);
    if (Root && Root->Perform(CM_DIALOGCHAR, M.WParam, M.LParam) != 0) M.Result = 1;
  }
}

// Like CNKeyDown, but without asking for the dialog code: each key pressed with Alt that no menu
// or parent took is offered to the root.
void TWinControl::CNSysKeyDown(TMessage& M) {
  M.Result = 1;
  if (IsMenuKey(M)) return;
  if (!ComponentState().Contains(csDesigning)) {
    if (Perform(CM_CHILDKEY, M.WParam, reinterpret_cast<LPARAM>(this)) != 0) return;
    TWinControl* Root = GetRootParent(this);
    if (Root && Root->Perform(CM_DIALOGKEY, M.WParam, M.LParam) != 0) return;
  }
  M.Result = 0;
}

void TWinControl::CNSysChar(TMessage& M) {
  M.Result = 0;
  // Alt+Space is left to the system, which opens the window menu with it.
  if (ComponentState().Contains(csDesigning) || M.WParam == VK_SPACE) return;
  TWinControl* Root = GetRootParent(this);
  if (Root) M.Result = Root->Perform(CM_DIALOGCHAR, M.WParam, M.LParam);
}

void TWinControl::CMChildKey(TMessage& M) {
  // Passed up to the top unless a parent on the way handles it; without a parent the result stays
  // as it was.
  if (FParent) M.Result = FParent->Perform(CM_CHILDKEY, M.WParam, M.LParam);
}

void TWinControl::CMDialogKey(TMessage& M) {
  // Focus is moved by the topmost control alone. If that control has the focus itself, null is
  // passed, so the search starts at the end of the list. Other keys are offered to the children in
  // turn.
  if (!FParent && DialogKeyMovesFocus(FFocusedControl == this ? nullptr : FFocusedControl, M)) return;
  Broadcast(M);
}

bool TWinControl::DialogKeyMovesFocus(TWinControl* From, TMessage& M) {
  // A negative key state means the key is down. Keys with Alt do not move the focus, and neither
  // does Ctrl+Tab below.
  if (GetKeyState(VK_MENU) < 0) return false;
  const Word Key = static_cast<Word>(M.WParam);
  switch (Key) {
    case VK_TAB:
      if (GetKeyState(VK_CONTROL) < 0) return false;
      SelectNext(From, GetKeyState(VK_SHIFT) >= 0, true);
      M.Result = 1;
      return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      if (From && From->Parent()) {
        // Arrow keys step among the siblings under the same parent, right and down forwards,
        // whether or not they are tab stops.
        From->Parent()->SelectNext(From, Key == VK_RIGHT || Key == VK_DOWN, false);
        M.Result = 1;
      }
      // Arrows are not broadcast even when there is no control to start from; Result then stays as
      // it was.
      return true;
    default: return false;
  }
}

void TWinControl::CMDialogChar(TMessage& M) { Broadcast(M); }
void TWinControl::CMWantSpecialKey(TMessage& M) { M.Result = 0; }

// A key used up by the events does not reach the window's own class. The other key handlers follow
// the same pattern.
void TWinControl::WMKeyDown(TMessage& M) {
  if (!DoKeyDown(M)) DefaultHandler(M);
}

void TWinControl::WMSysKeyDown(TMessage& M) {
  if (!DoKeyDown(M)) DefaultHandler(M);
}

void TWinControl::WMKeyUp(TMessage& M) {
  if (!DoKeyUp(M)) DefaultHandler(M);
}

void TWinControl::WMSysKeyUp(TMessage& M) {
  if (!DoKeyUp(M)) DefaultHandler(M);
}

void TWinControl::WMChar(TMessage& M) {
  if (!DoKeyPress(M)) DefaultHandler(M);
}

// Characters typed with Alt raise no OnKeyPress.
void TWinControl::WMSysChar(TMessage& M) { DefaultHandler(M); }
void TWinControl::WMGetDlgCode(TMessage& M) { DefaultHandler(M); }

// ---------------------------------------------------------------------------
// Focus messages

void TWinControl::WMSetFocus(TMessage& M) {
  DefaultHandler(M);
  // The window system learns the mode once the focus has arrived.
  ApplyImeMode(Handle(), FImeMode);
}
void TWinControl::WMKillFocus(TMessage& M) { DefaultHandler(M); }
void TWinControl::CMEnter(TMessage&) { DoEnter(); }
void TWinControl::CMExit(TMessage&) { DoExit(); }
void TWinControl::CMFocusChanged(TMessage& M) { Broadcast(M); }

void TWinControl::CMCancelMode(TMessage& M) {
  TControl* Sender = MessageControl(M);
  // The top control passes the message on to the focused control, unless that one sent it or is
  // the top control itself.
  if (!FParent && FFocusedControl && FFocusedControl != this && FFocusedControl != Sender)
    FFocusedControl->Perform(CM_CANCELMODE, 0, M.LParam);
}

// ---------------------------------------------------------------------------
// Painting

void TWinControl::Invalidate() {
  // An opaque control paints its whole area, so erasing first would just cause flicker.
  if (FHandle) InvalidateRect(FHandle, nullptr, FControlStyle.Contains(csOpaque) ? FALSE : TRUE);
}

void TWinControl::Update() {
  if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

// Lets the window class's own procedure paint into the given context. TCustomControl replaces this
// with its canvas.
void TWinControl::PaintWindow(HDC DC) {
  TMessage M;
  M.Msg = WM_PAINT;
  M.WParam = HandleToInt(DC);
  DefaultHandler(M);
}

// Paints the graphic children, bottom to top, into this control's context; children with windows
// get their own WM_PAINT. First, if it is in the list, is where painting begins.
void TWinControl::PaintControls(HDC DC, TControl* First) {
  std::size_t Start = 0;
  if (First) {
    auto It = std::find(FControls.begin(), FControls.end(), First);
    if (It != FControls.end()) Start = static_cast<std::size_t>(It - FControls.begin());
  }
  const std::vector<TControl*> List = FControls;
  for (std::size_t I = Start; I < List.size(); ++I) {
    TControl* C = List[I];
    if (dynamic_cast<TWinControl*>(C)) continue;
    if (std::find(FControls.begin(), FControls.end(), C) == FControls.end()) continue;
    if (!C->Visible() && !C->ComponentState().Contains(csDesigning)) continue;
    const TRect B = C->BoundsRect();
    // Skips controls fully outside the area being repainted.
    if (!RectVisible(DC, &B)) continue;
    if (FControlState.Contains(csPaintCopy)) C->FControlState.Include(csPaintCopy);
    const Integer Saved = SaveDC(DC);
    TPoint Org;
    GetWindowOrgEx(DC, &Org);
    // Moves the origin so the child paints in its own coordinates: with an origin of 0 and Left 10
    // it becomes -10, and the child's 0 lands on 10. The clip set next is in these coordinates
    // too.
    SetWindowOrgEx(DC, Org.X - C->Left(), Org.Y - C->Top(), nullptr);
    IntersectClipRect(DC, 0, 0, C->Width(), C->Height());
    // Runs after each child, even if its painting throws, so the next one starts from the same
    // context.
    TScopeGuard Restore([&] {
      RestoreDC(DC, Saved);
      C->FControlState.Exclude(csPaintCopy);
    });
    C->Perform(WM_PAINT, HandleToInt(DC), 0);
  }
}

void TWinControl::PaintHandler(TMessage& M) {
  HDC DC = HandleFromInt<HDC>(M.WParam);
  PAINTSTRUCT PS;
  // A context in WParam comes from the caller, such as the double buffer or PaintTo. Otherwise a
  // normal paint is begun, which the guard also ends.
  if (!DC) DC = BeginPaint(FHandle, &PS);
  if (!DC) return;
  TScopeGuard End([&] {
    if (!M.WParam) EndPaint(FHandle, &PS);
  });
  const bool HasGraphic =
      std::any_of(FControls.begin(), FControls.end(), [](TControl* C) { return !dynamic_cast<TWinControl*>(C); });
  if (!HasGraphic) {
    PaintWindow(DC);
  } else {
    // Opaque graphic children are cut out while the window paints itself, so their areas are not
    // painted twice. The clip is restored before they are drawn.
    const Integer Saved = SaveDC(DC);
    Integer Clip = SIMPLEREGION;
    for (TControl* C : FControls) {
      if (dynamic_cast<TWinControl*>(C)) continue;
      if (C->Visible() && C->ControlStyle().Contains(csOpaque)) {
        Clip = ExcludeClipRect(DC, C->Left(), C->Top(), C->Left() + C->Width(), C->Top() + C->Height());
        // Nothing of the window's own surface is left to paint.
        if (Clip == NULLREGION) break;
      }
    }
    if (Clip != NULLREGION) PaintWindow(DC);
    RestoreDC(DC, Saved);
  }
  PaintControls(DC, nullptr);
}

void TWinControl::WMPaint(TMessage& M) {
  // A message that already carries a context is painted straight into it, which also avoids a
  // buffer inside a buffer.
  if (!FDoubleBuffered || M.WParam != 0) {
    PaintHandler(M);
    return;
  }
  PAINTSTRUCT PS;
  HDC DC = BeginPaint(FHandle, &PS);
  if (!DC) return;
  TRect R;
  ::vx::GetClientRect(FHandle, &R);
  HDC MemDC = CreateCompatibleDC(DC);
  // An empty client area still needs a valid bitmap, so it is at least 1 by 1.
  HBITMAP Bmp = CreateCompatibleBitmap(DC, std::max<Integer>(1, R.Right), std::max<Integer>(1, R.Bottom));
  HGDIOBJ Old = SelectObject(MemDC, Bmp);
  TScopeGuard OnExit([&] {
    // The old bitmap goes back first, because GDI does not delete one that is still selected.
    SelectObject(MemDC, Old);
    DeleteObject(Bmp);
    DeleteDC(MemDC);
    EndPaint(FHandle, &PS);
  });
  // The same context in both parameters tells WMEraseBkgnd to erase this buffer, which it would
  // otherwise skip.
  Perform(WM_ERASEBKGND, HandleToInt(MemDC), static_cast<LPARAM>(HandleToInt(MemDC)));
  TMessage P = M;
  // With the buffer in WParam, PaintHandler does not begin a second paint.
  P.WParam = HandleToInt(MemDC);
  PaintHandler(P);
  BitBlt(DC, 0, 0, R.Right, R.Bottom, MemDC, 0, 0, SRCCOPY);
}

void TWinControl::EraseBackground(HDC DC) {
  TRect R;
  ::vx::GetClientRect(FHandle, &R);
  // With csParentBackground the parent's brush is used, so the control blends into it.
  TBrush* B = (FControlStyle.Contains(csParentBackground) && FParent) ? FParent->Brush() : FBrush.get();
  FillRect(DC, &R, B->Handle());
}

void TWinControl::WMEraseBkgnd(TMessage& M) {
  // Double buffered: the buffer is erased instead of the window.
  if (FDoubleBuffered && M.WParam != static_cast<WPARAM>(M.LParam)) {
    // Claims the erasing is done, though it happens later in the buffer. This avoids a flash of
    // empty background on the screen.
    M.Result = 1;
    return;
  }
  EraseBackground(HandleFromInt<HDC>(M.WParam));
  M.Result = 1;
}

// Draws the control and its visible child windows into a foreign context at X, Y, with origin and
// clip restored afterwards.
void TWinControl::PaintTo(HDC DC, Integer X, Integer Y) {
  if (!DC) return;
  HandleNeeded();
  const Integer Saved = SaveDC(DC);
  TPoint Org;
  GetWindowOrgEx(DC, &Org);
  SetWindowOrgEx(DC, Org.X - X, Org.Y - Y, nullptr);
  const TRect R = GetClientRect();
  IntersectClipRect(DC, 0, 0, R.Right, R.Bottom);
  // Tells painting code that this is a copy and not the screen; PaintControls hands the mark on to
  // graphic children.
  FControlState.Include(csPaintCopy);
  TScopeGuard OnExit([&] {
    FControlState.Exclude(csPaintCopy);
    RestoreDC(DC, Saved);
  });
  // Equal parameters get past the double buffer test, so the background is really drawn here.
  Perform(WM_ERASEBKGND, HandleToInt(DC), static_cast<LPARAM>(HandleToInt(DC)));
  Perform(WM_PAINT, HandleToInt(DC), 0);
  for (TWinControl* C : FWinControls)
    if (C->Visible()) C->PaintTo(DC, C->Left(), C->Top());
}

void TWinControl::PaintTo(TCanvas* Canvas, Integer X, Integer Y) {
  if (!Canvas) return;
  Canvas->Lock();
  // The canvas stays locked while its handle is in use and is unlocked even after an exception.
  TScopeGuard Unlock([&] { Canvas->Unlock(); });
  PaintTo(Canvas->Handle(), X, Y);
}

void TWinControl::SetDoubleBuffered(bool Value) {
  if (FDoubleBuffered == Value) return;
  FDoubleBuffered = Value;
  // A value set directly ends following the parent.
  FParentDoubleBuffered = false;
  Perform(CM_DOUBLEBUFFEREDCHANGED, 0, 0);
}

void TWinControl::SetParentDoubleBuffered(bool Value) {
  if (FParentDoubleBuffered == Value) return;
  FParentDoubleBuffered = Value;
  if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTDOUBLEBUFFEREDCHANGED, 0, 0);
}

// Tells the children, and those that follow their parent take the new value and tell their own
// children in turn.
void TWinControl::DoubleBufferedChanged() { NotifyControls(CM_PARENTDOUBLEBUFFEREDCHANGED); }

void TWinControl::CMDoubleBufferedChanged(TMessage&) {
  DoubleBufferedChanged();
  Invalidate();
}

void TWinControl::CMParentDoubleBufferedChanged(TMessage&) {
  if (!FParentDoubleBuffered || !FParent) return;
  SetDoubleBuffered(FParent->DoubleBuffered());
  // SetDoubleBuffered has just cleared this flag, so it must be set again or the control would
  // follow its parent only once.
  FParentDoubleBuffered = true;
}

void TWinControl::SetParentBackground(bool Value) {
  if (ParentBackground() == Value) return;
  TControlStyle S = ControlStyle();
  if (Value)
    S.Include(csParentBackground);
  else
    S.Exclude(csParentBackground);
  SetControlStyle(S);
  Invalidate();
}

// Each cut that is drawn adds one bevel width: with both inner and outer at width 2 the bevel
// takes 4.
Integer TWinControl::BevelExtent() const {
  if (FBevelKind == bkNone) return 0;
  Integer E = 0;
  if (FBevelInner != bvNone) E += FBevelWidth;
  if (FBevelOuter != bvNone) E += FBevelWidth;
  return E;
}

// The space between the window's edge and its client area on each side. A border of 3 and a bevel
// of 4 give 7 on a side with a bevel and 3 on one without.
TRect TWinControl::FrameInsets() const {
  const Integer E = BevelExtent();
  auto Side = [&](TBevelEdge Edge) { return FBorderWidth + (FBevelEdges.Contains(Edge) ? E : 0); };
  return TRect(Side(beLeft), Side(beTop), Side(beRight), Side(beBottom));
}

void TWinControl::SetBorderWidth(TBorderWidth Value) { ChangeBorder(FBorderWidth, ControlExtentInRange(Value, 0)); }

void TWinControl::SetBevelInner(TBevelCut Value) { ChangeBorder(FBevelInner, Value); }

void TWinControl::SetBevelOuter(TBevelCut Value) { ChangeBorder(FBevelOuter, Value); }

void TWinControl::SetBevelKind(TBevelKind Value) { ChangeBorder(FBevelKind, Value); }

void TWinControl::SetBevelEdges(TBevelEdges Value) { ChangeBorder(FBevelEdges, Value); }

void TWinControl::SetBevelWidth(TBevelWidth Value) { ChangeBorder(FBevelWidth, ControlExtentInRange(Value, 1)); }

void TWinControl::CMBorderChanged(TMessage&) {
  if (FHandle) {
    // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE again, which is where the new insets
    // take effect. Nothing is moved or resized.
    SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                 SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED);
    RedrawWindow(FHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
  }
  Realign();
}

void TWinControl::WMNCCalcSize(TMessage& M) {
  // Default processing comes first and takes off the standard frame and scroll bars; the control's
  // own insets go inside what is left.
  DefaultHandler(M);
  // The form of LParam depends on WParam: nonzero means a structure whose first rectangle counts,
  // zero a plain rectangle.
  TRect* R = M.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(M.LParam)->rgrc[0] : reinterpret_cast<TRect*>(M.LParam);
  if (!R) return;
  const TRect I = FrameInsets();
  R->Left += I.Left;
  R->Top += I.Top;
  R->Right -= I.Right;
  R->Bottom -= I.Bottom;
  // A frame larger than the window leaves an empty client area instead of an inverted one.
  if (R->Right < R->Left) R->Right = R->Left;
  if (R->Bottom < R->Top) R->Bottom = R->Top;
}

// Draws the bevel and border around the client area. From the outside in come the bevel, then the
// border filled with the brush, then the client area, which is cut out.
void TWinControl::PaintNonClient() {
  if (!FHandle || (FBevelKind == bkNone && FBorderWidth <= 0)) return;
  HDC DC = GetWindowDC(FHandle);
  if (!DC) return;
  TRect RW;
  GetWindowRect(FHandle, &RW);
  TPoint O(0, 0);
  ::vx::ClientToScreen(FHandle, &O);
  TRect RC;
  ::vx::GetClientRect(FHandle, &RC);
  // Turns client into window coordinates, whose 0 is the window's own corner. With the window at
  // (100, 100) and the client area at (107, 107) on the screen, the client area begins at (7, 7).
  RC = TRect(RC.Left + O.X - RW.Left, RC.Top + O.Y - RW.Top, RC.Right + O.X - RW.Left, RC.Bottom + O.Y - RW.Top);
  ExcludeClipRect(DC, RC.Left, RC.Top, RC.Right, RC.Bottom);
  TRect R(RC.Left - FBorderWidth, RC.Top - FBorderWidth, RC.Right + FBorderWidth, RC.Bottom + FBorderWidth);
  if (FBevelKind != bkNone) {
    // These tables are indexed by the enum values, so their order must match the order of the
    // enums.
    static const UINT Inner[] = {0, BDR_SUNKENINNER, BDR_RAISEDINNER, 0};
    static const UINT Outer[] = {0, BDR_SUNKENOUTER, BDR_RAISEDOUTER, 0};
    static const UINT Kind[] = {0, 0, BF_SOFT, BF_FLAT};
    const Integer E = BevelExtent();
    // Grows the rectangle from the border outwards, on the sides that have a bevel.
    if (FBevelEdges.Contains(beLeft)) R.Left -= E;
    if (FBevelEdges.Contains(beTop)) R.Top -= E;
    if (FBevelEdges.Contains(beRight)) R.Right += E;
    if (FBevelEdges.Contains(beBottom)) R.Bottom += E;
    UINT Edges = 0;
    if (FBevelEdges.Contains(beLeft)) Edges |= BF_LEFT;
    if (FBevelEdges.Contains(beTop)) Edges |= BF_TOP;
    if (FBevelEdges.Contains(beRight)) Edges |= BF_RIGHT;
    if (FBevelEdges.Contains(beBottom)) Edges |= BF_BOTTOM;
    // BF_ADJUST shrinks R to the inside of the edge, so the fill that follows does not cover the
    // bevel.
    DrawEdge(DC, &R, Inner[FBevelInner] | Outer[FBevelOuter], Edges | Kind[FBevelKind] | (Ctl3D() ? 0 : BF_MONO) | BF_ADJUST);
  }
  // Limits the fill to the border and leaves the standard frame and scroll bars as default
  // processing drew them.
  IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  const TRect All(0, 0, RW.Width(), RW.Height());
  FillRect(DC, &All, FBrush->Handle());
  ReleaseDC(FHandle, DC);
}

void TWinControl::WMNCPaint(TMessage& M) {
  DefaultHandler(M);
  PaintNonClient();
}

// ---------------------------------------------------------------------------
// Messages

void TWinControl::MainWndProc(TMessage& M) {
  // First stop for each message of the window. During a drag, mouse moves and buttons belong to
  // the drag; keys are offered as shortcuts and dialog keys before the control sees them.
  controls::TState& S = State();
  if (S.DragObject) {
    switch (M.Msg) {
      case WM_MOUSEMOVE: {
        TPoint P = LParamToPoint(M.LParam);
        ::vx::ClientToScreen(FHandle, &P);
        DragTo(P);
        M.Result = 0;
        return;
      }
      case WM_LBUTTONUP:
        DragDone(true);
        M.Result = 0;
        return;
      case WM_RBUTTONDOWN:
        DragDone(false);
        M.Result = 0;
        return;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        // Escape cancels the drag, as the right button does; other keys go on as usual.
        if (M.WParam == VK_ESCAPE) {
          DragDone(false);
          M.Result = 0;
          return;
        }
        break;
      case WM_CAPTURECHANGED:
        // Losing the capture to another window ends the drag without a drop. The message itself
        // still goes on.
        if (HandleFromInt<HWND>(static_cast<UINT_PTR>(M.LParam)) != GetParentHandle(S.DragControl)) DragDone(false);
        break;
      default: break;
    }
  }
  if (M.Msg >= WM_KEYFIRST && M.Msg <= WM_KEYLAST) {
    // All parts must match, so a different key that arrives in between is not taken for the one
    // already looked at.
    if (S.KeyPreTranslated && S.KeyMsg == M.Msg && S.KeyWParam == M.WParam && S.KeyLParam == M.LParam) {
      S.KeyPreTranslated = false;  // the application's loop ran it already
    } else if (ReflectKey(M)) {
      // The key was used up (a dialog key, a shortcut): the character that
      // translating it posted must not reach the control either.
      if (M.Msg == WM_KEYDOWN || M.Msg == WM_SYSKEYDOWN) {
        // The range of two messages also covers the dead character that directly follows each of
        // these.
        const UINT First = M.Msg == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
        MSG Pending;
        if (FHandle && PeekMessage(&Pending, FHandle, First, First + 1, PM_NOREMOVE))
          PeekMessage(&Pending, FHandle, First, First + 1, PM_REMOVE);
      }
      return;
    }
  }
  WindowProc()(M);
}

void TWinControl::UpdateMouseTracking(TControl* Control) {
  controls::TState& S = State();
  if (S.MouseControl != Control) {
    TControl* Old = S.MouseControl;
    // Set before the messages, so handlers find the new state. A leave handler may change it
    // again, and then CM_MOUSEENTER is no longer sent.
    S.MouseControl = Control;
    if (Old) Old->Perform(CM_MOUSELEAVE, 0, 0);
    if (S.MouseControl == Control && Control) Control->Perform(CM_MOUSEENTER, 0, 0);
  }
  // The system reports a leave once per request, so the request is renewed with each move.
  if (FHandle) {
    TRACKMOUSEEVENT T;
    T.dwFlags = TME_LEAVE;
    T.hwndTrack = FHandle;
    TrackMouseEvent(&T);
  }
}

// Graphic controls cannot hold the system capture, so their parent's window holds it for them.
// This returns the child concerned, or nullptr when the window captures for itself.
TControl* TWinControl::CaptureChild() const {
  TControl* C = State().CaptureControl;
  return FHandle && GetCapture() == FHandle && C && C->Parent() == this ? C : nullptr;
}

TControl* TWinControl::MouseMessageTarget(LPARAM LParam) {
  // While this window holds the capture, only the child holding it through
  // the window gets the mouse.
  if (FHandle && GetCapture() == FHandle) return CaptureChild();
  return ControlAtPos(LParamToPoint(LParam), false);
}

// Passes a mouse message on to a child, with the point in the child's coordinates. False means the
// message is for this control.
bool TWinControl::IsControlMouseMsg(TMessage& M) {
  TControl* C = MouseMessageTarget(M.LParam);
  if (!C) return false;
  TPoint P = LParamToPoint(M.LParam);
  P.X -= C->Left();
  P.Y -= C->Top();
  M.Result = C->Perform(M.Msg, M.WParam, PointToLParam(P));
  return true;
}

void TWinControl::WndProc(TMessage& M) {
  switch (M.Msg) {
    case WM_SETFOCUS: {
      TWinControl* Root = GetRootParent(this);
      // False means a handler sent the focus elsewhere meanwhile, so this message is out of date
      // and is dropped.
      if (Root && !Root->SetFocusedControl(this)) return;
      break;
    }
    case WM_KILLFOCUS:
      // Loss of focus caused by the enter and exit handlers during a running change is ignored.
      if (FControlState.Contains(csFocusing)) return;
      break;
    case WM_NCHITTEST:
      TControl::WndProc(M);
      // A window that lets the mouse through must still take it where a graphic child lies, since
      // that child gets its input through this window.
      if (M.Result == HTTRANSPARENT && ControlAtPos(ScreenToClient(LParamToPoint(M.LParam)), false))
        M.Result = HTCLIENT;
      return;
    case WM_CANCELMODE:
      // The child using this window's capture must hear of the cancellation as well.
      if (TControl* C = CaptureChild()) C->Perform(WM_CANCELMODE, 0, 0);
      break;
    default: break;
  }
  if (IsMouseMessage(M.Msg)) {
    if (M.Msg == WM_MOUSEMOVE) {
      TControl* Target = MouseMessageTarget(M.LParam);
      // Done before the message is delivered, so a control gets its enter notice before its first
      // move.
      UpdateMouseTracking(Target ? Target : this);
    }
    if (IsControlMouseMsg(M)) {
      // The window's default processing still sees the message (a right
      // button going up asks for the context menu), as in the class library.
      // The child's handler may have freed the window: check it is still there.
      if (M.Result == 0 && FHandle) DefWindowProc(FHandle, M.Msg, M.WParam, M.LParam);
      return;
    }
  } else if (M.Msg >= WM_KEYFIRST && M.Msg <= WM_KEYLAST) {
    // Keys are dropped while this control is being dragged.
    if (Dragging()) return;
  }
  TControl::WndProc(M);
}

void TWinControl::Dispatch(TMessage& M) {
  // Sends each message to its handler. What has no case here goes on to TControl, so a new handler
  // does nothing until it has a case.
  switch (M.Msg) {
    case WM_PAINT: WMPaint(M); break;
    case WM_ERASEBKGND: WMEraseBkgnd(M); break;
    case WM_NCPAINT: WMNCPaint(M); break;
    case WM_NCCALCSIZE: WMNCCalcSize(M); break;
    case WM_SETFOCUS: WMSetFocus(M); break;
    case WM_KILLFOCUS: WMKillFocus(M); break;
    case WM_KEYDOWN: WMKeyDown(M); break;
    case WM_SYSKEYDOWN: WMSysKeyDown(M); break;
    case WM_KEYUP: WMKeyUp(M); break;
    case WM_SYSKEYUP: WMSysKeyUp(M); break;
    case WM_CHAR: WMChar(M); break;
    case WM_SYSCHAR: WMSysChar(M); break;
    case WM_GETDLGCODE: WMGetDlgCode(M); break;
    case WM_SIZE: WMSize(M); break;
    case WM_MOVE: WMMove(M); break;
    case WM_WINDOWPOSCHANGED: WMWindowPosChanged(M); break;
    case WM_SETCURSOR: WMSetCursor(M); break;
    case WM_COMMAND: WMCommand(M); break;
    case WM_NOTIFY: WMNotify(M); break;
    case WM_HSCROLL: WMHScroll(M); break;
    case WM_VSCROLL: WMVScroll(M); break;
    case WM_CONTEXTMENU: WMContextMenu(M); break;
    case WM_DESTROY: WMDestroy(M); break;
    case WM_NCDESTROY: WMNCDestroy(M); break;
    case WM_MOUSEWHEEL: WMMouseWheel(M); break;
    case WM_MOUSELEAVE: WMMouseLeave(M); break;
    case WM_CAPTURECHANGED: WMCaptureChanged(M); break;
    case CN_KEYDOWN: CNKeyDown(M); break;
    case CN_KEYUP: CNKeyUp(M); break;
    case CN_CHAR: CNChar(M); break;
    case CN_SYSKEYDOWN: CNSysKeyDown(M); break;
    case CN_SYSCHAR: CNSysChar(M); break;
    case CM_CHILDKEY: CMChildKey(M); break;
    case CM_DIALOGKEY: CMDialogKey(M); break;
    case CM_DIALOGCHAR: CMDialogChar(M); break;
    case CM_WANTSPECIALKEY: CMWantSpecialKey(M); break;
    case CM_ENTER: CMEnter(M); break;
    case CM_EXIT: CMExit(M); break;
    case CM_FOCUSCHANGED: CMFocusChanged(M); break;
    case CM_CANCELMODE: CMCancelMode(M); break;
    case CM_RECREATEWND: CMRecreateWnd(M); break;
    case CM_INVALIDATE: CMInvalidate(M); break;
    case CM_SHOWINGCHANGED: CMShowingChanged(M); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(M); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(M); break;
    case CM_COLORCHANGED: CMColorChanged(M); break;
    case CM_FONTCHANGED: CMFontChanged(M); break;
    case CM_CTL3DCHANGED: CMCtl3DChanged(M); break;
    case CM_BIDIMODECHANGED: CMBiDiModeChanged(M); break;
    case CM_PARENTDOUBLEBUFFEREDCHANGED: CMParentDoubleBufferedChanged(M); break;
    case CM_DOUBLEBUFFEREDCHANGED: CMDoubleBufferedChanged(M); break;
    case CM_SYSCOLORCHANGE: CMSysColorChange(M); break;
    case CM_SHOWHINTCHANGED: CMShowHintChanged(M); break;
    case CM_BORDERCHANGED: CMBorderChanged(M); break;
    case CM_TABSTOPCHANGED: CMTabStopChanged(M); break;
    case CM_CONTROLLISTCHANGE: CMControlListChange(M); break;
    case CM_CONTROLCHANGE: CMControlChange(M); break;
    case CM_DRAG: CMDrag(M); break;
    case CM_MOUSEWHEEL: CMMouseWheel(M); break;
    default: TControl::Dispatch(M); break;
  }
}

void TWinControl::DefaultHandler(TMessage& M) {
  if (FHandle) {
    // Our own notifications mean nothing to the window's class.
    if ((M.Msg >= CM_BASE && M.Msg < CM_BASE + 0x100) || (M.Msg >= CN_BASE && M.Msg < CN_BASE + 0x400)) return;
    // FDefWndProc is the procedure of the class the control is based on, so a wrapped system
    // control does its own work here.
    M.Result = CallWindowProc(FDefWndProc ? FDefWndProc : DefWindowProc, FHandle, M.Msg, M.WParam, M.LParam);
    return;
  }
  TControl::DefaultHandler(M);
}

String TWinControl::GetText() { return TControl::GetText(); }

// The order matters: the new bounds are stored first, so that layout and the Resize event already
// see them.
void TWinControl::WMSize(TMessage& M) {
  UpdateBounds();
  UpdateExplicitBounds();
  DefaultHandler(M);
  Realign();
  if (!ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::WMMove(TMessage& M) {
  UpdateBounds();
  UpdateExplicitBounds();
  DefaultHandler(M);
}

void TWinControl::WMWindowPosChanged(TMessage& M) {
  // While the window is being destroyed its last position changes must not overwrite the stored
  // bounds.
  if (!FControlState.Contains(csDestroyingHandle)) UpdateBounds();
  // Default processing sends WM_SIZE and WM_MOVE from here and reads the structure LParam points
  // to, so it is left out when there is none.
  if (M.LParam) DefaultHandler(M);
}

void TWinControl::WMSetCursor(TMessage& M) {
  const HWND CursorWnd = HandleFromInt<HWND>(M.WParam);
  const SHORT HitTest = static_cast<SHORT>(LOWORD(static_cast<UINT_PTR>(M.LParam)));
  if (FHandle && CursorWnd == FHandle && HitTest == HTCLIENT) {
    // The first setting other than crDefault wins: the cursor for the whole screen, then that of
    // the child under the mouse, then this control's own, and after these the window class
    // decides.
    TCursor C = crDefault;
    if (const auto& SC = State().AppHooks.ScreenCursor) C = SC();
    if (C == crDefault) {
      TPoint P;
      GetCursorPos(&P);
      if (TControl* Ctl = ControlAtPos(ScreenToClient(P), false)) C = Ctl->Cursor();
      if (C == crDefault) C = Cursor();
    }
    if (C != crDefault) {
      ::vx::SetCursor(controls::CursorHandleOf(C));
      M.Result = 1;
      return;
    }
  }
  DefaultHandler(M);
}

// Notifications of a child window (its handle in lParam) go back to the
// child's control as CN_* messages.
static bool ReflectToChild(TWinControl* Self, TMessage& M) {
  TWinControl* C = FindControl(HandleFromInt<HWND>(static_cast<UINT_PTR>(M.LParam)));
  // A zero LParam, as from a menu or the window's own scroll bar, finds no control, and default
  // processing goes on.
  if (!C || C == Self) return false;
  M.Result = C->Perform(CN_BASE + M.Msg, M.WParam, M.LParam);
  return true;
}

void TWinControl::WMCommand(TMessage& M) {
  if (!ReflectToChild(this, M)) DefaultHandler(M);
}

void TWinControl::WMNotify(TMessage& M) { DefaultHandler(M); }

void TWinControl::WMHScroll(TMessage& M) {
  if (!ReflectToChild(this, M)) DefaultHandler(M);
}

void TWinControl::WMVScroll(TMessage& M) {
  if (!ReflectToChild(this, M)) DefaultHandler(M);
}

void TWinControl::WMContextMenu(TMessage& M) {
  if (M.Result != 0) return;
  const TPoint Pt = LParamToPoint(M.LParam);
  // A position of (-1, -1) means the menu was asked for by keyboard, so there is no point at which
  // to look for a child.
  if (!(Pt.X == -1 && Pt.Y == -1)) {
    if (TControl* C = ControlAtPos(ScreenToClient(Pt), false)) {
      M.Result = C->Perform(WM_CONTEXTMENU, 0, M.LParam);
      // The child dealt with it; otherwise this control gets its turn.
      if (M.Result != 0) return;
    }
  }
  TControl::WMContextMenu(M);
}

void TWinControl::WMDestroy(TMessage& M) { DefaultHandler(M); }

// The last message of a window, which also comes when the system destroys it together with its
// parent. The map entry and the handle go after default processing, which still needs the handle.
void TWinControl::WMNCDestroy(TMessage& M) {
  HWND H = FHandle;
  DefaultHandler(M);
  if (H) State().Windows.erase(H);
  FHandle = nullptr;
  FShowing = false;
}

void TWinControl::WMMouseWheel(TMessage& M) { TControl::WMMouseWheel(M); }

void TWinControl::WMMouseLeave(TMessage& M) {
  controls::TState& S = State();
  TControl* C = S.MouseControl;
  // Acts for this control and its graphic children alone. If the mouse went into another window,
  // that control may already be recorded, and its entry must stay.
  if (C && (C == this || (C->Parent() == this && !dynamic_cast<TWinControl*>(C)))) {
    S.MouseControl = nullptr;
    C->Perform(CM_MOUSELEAVE, 0, 0);
  }
  DefaultHandler(M);
}

void TWinControl::WMCaptureChanged(TMessage& M) {
  controls::TState& S = State();
  if (S.CaptureControl && S.CaptureControl->Parent() == this &&
      HandleFromInt<HWND>(static_cast<UINT_PTR>(M.LParam)) != FHandle)
    S.CaptureControl = nullptr;
  DefaultHandler(M);
}

void TWinControl::CMInvalidate(TMessage&) { Invalidate(); }

void TWinControl::CMVisibleChanged(TMessage& M) {
  if (!Visible() && FParent)
    if (TWinControl* Root = GetRootParent(this); Root && Root != this) Root->DefocusControl(this, false);
  TControl::CMVisibleChanged(M);
  // In the designer the control stays shown whatever Visible says.
  if (!ComponentState().Contains(csDesigning)) UpdateControlState();
}

void TWinControl::CMEnabledChanged(TMessage& M) {
  if (!Enabled() && FParent)
    if (TWinControl* Root = GetRootParent(this); Root && Root != this) Root->DefocusControl(this, false);
  // Comes after the focus has been moved, so the window being disabled does not hold it. In the
  // designer the window stays enabled.
  if (FHandle && !ComponentState().Contains(csDesigning)) EnableWindow(FHandle, Enabled() ? TRUE : FALSE);
  TControl::CMEnabledChanged(M);
}

void TWinControl::CMColorChanged(TMessage& M) {
  TControl::CMColorChanged(M);
  // The brush must follow the color before the children hear of it, since they may paint with the
  // parent's brush.
  FBrush->SetColor(Color());
  NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& M) {
  TControl::CMFontChanged(M);
  NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMCtl3DChanged(TMessage& M) {
  TControl::CMCtl3DChanged(M);
  NotifyControls(CM_PARENTCTL3DCHANGED);
}

void TWinControl::CMBiDiModeChanged(TMessage& M) {
  TControl::CMBiDiModeChanged(M);
  NotifyControls(CM_PARENTBIDIMODECHANGED);
}

void TWinControl::CMSysColorChange(TMessage& M) {
  TControl::CMSysColorChange(M);
  Broadcast(M);
}

void TWinControl::CMShowHintChanged(TMessage&) { NotifyControls(CM_PARENTSHOWHINTCHANGED); }
void TWinControl::CMTabStopChanged(TMessage&) {}
void TWinControl::CMControlListChange(TMessage& M) { M.Result = 0; }
void TWinControl::CMControlChange(TMessage& M) { M.Result = 0; }

void TWinControl::CMDrag(TMessage& M) {
  TCMDrag D = TCMDrag::From(M);
  if (D.DragMessage == dmFindTarget && D.DragRec) {
    TControl* C = ControlAtPos(ScreenToClient(D.DragRec->Pos), false);
    // The answer to a target search is a pointer in Result: the child at the point, or this
    // control if there is none.
    M.Result = reinterpret_cast<LRESULT>(C ? C : this);
    return;
  }
  TControl::CMDrag(M);
}

void TWinControl::CMMouseWheel(TMessage& M) { TControl::CMMouseWheel(M); }

// ---------------------------------------------------------------------------
// TCustomControl

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {
  FCanvas = std::make_unique<TControlCanvas>();
  FCanvas->SetControl(this);
}

TCustomControl::~TCustomControl() {
  // The window goes while the canvas still exists: its last messages may paint.
  if (HandleAllocated()) DestroyHandle();
}

TCanvas* TCustomControl::Canvas() const { return FCanvas.get(); }

// Replaces the window class's painting with Paint, drawn on the canvas. DC may be the screen or
// the double buffer, as PaintHandler passes on either.
void TCustomControl::PaintWindow(HDC DC) { controls::PaintWithCanvas(FCanvas.get(), DC, [this] { Paint(); }); }

}  // namespace vx
