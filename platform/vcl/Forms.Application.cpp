// Forms: the application (message loop, exceptions, hints) and the hint window.

#include <unistd.h>

#include <climits>

#include "platform/backend/GtkBackend.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/Actions.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/UtilWindow.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Windows.h"

namespace vx {

VX_IMPLEMENT_CLASS(THintWindow)
VX_IMPLEMENT_CLASS(TApplication)

namespace {

constexpr UINT_PTR HintTimerId = 1;
// What the expiry of the hint timer means. Both waits share one timer id, so a pending show and a
// pending hide replace each other.
constexpr Integer tmShow = 1;
constexpr Integer tmHide = 2;

// Read at call time by the hooks below, which test them for null because controls can come and go
// while no screen or application is registered.
TScreen* GScreen = nullptr;
TApplication* GApplication = nullptr;
TClass GHintWindowClass = nullptr;

// The nearest control from Control up that shows hints.
TControl* GetHintControl(TControl* Control) {
  while (Control && !Control->ShowHint()) Control = Control->Parent();
  // A control being designed ends the search: its parents are not tried.
  if (Control && Control->ComponentState().Contains(csDesigning)) return nullptr;
  return Control;
}

// The hint of the control or, when it has none, of its nearest parent with one.
String GetHint(TControl* Control) {
  for (; Control; Control = Control->Parent())
    if (!Control->Hint().empty()) return Control->Hint();
  return String();
}

// The hooks capture no application or screen but look up the globals on each call, so they follow
// SetApplication and SetScreen without being installed again.
void InstallHooks() {
  TControlApplicationHooks H;
  H.HintMouseMessage = [](TControl* Control, TMessage& Message) {
    if (GApplication) GApplication->HintMouseMessage(Control, Message);
  };
  H.ControlDestroyed = [](TControl* Control) {
    if (GScreen) GScreen->ControlDestroyed(Control);
    if (GApplication) GApplication->ControlDestroyed(Control);
  };
  H.FocusedControlChanged = [](TWinControl*, TWinControl*) {
    if (GScreen) GScreen->UpdateLastActive();
  };
  H.CursorHandle = [](TCursor Cursor) -> HCURSOR { return Screen()->Cursors(Cursor); };
  // The screen's cursor, while one is set, wins over the controls'.
  H.ScreenCursor = []() -> TCursor { return Screen()->Cursor(); };
  // The control's form is asked first; the application gets the key when the form declines it.
  H.IsShortCut = [](TWinControl* Control, TWMKey& Message) {
    if (TCustomForm* F = GetParentForm(Control))
      if (F->IsShortCut(Message)) return true;
    return GApplication && GApplication->IsShortCut(Message);
  };
  SetControlApplicationHooks(H);

  TActionHooks A;
  A.ApplicationExecute = [](TBasicAction* Action) { return GApplication && GApplication->ExecuteAction(Action); };
  A.ApplicationUpdate = [](TBasicAction* Action) { return GApplication && GApplication->UpdateAction(Action); };
  // The active form first, then the main form (when it is another).
  auto Target = [](TBasicAction* Action, bool Execute) {
    TCustomForm* Forms[2] = {GScreen ? GScreen->ActiveCustomForm() : nullptr,
                             GApplication ? GApplication->MainForm() : nullptr};
    // When the main form is also the active one, it would otherwise be asked a second time after
    // declining.
    if (Forms[1] == Forms[0]) Forms[1] = nullptr;
    for (TCustomForm* F : Forms)
      if (F && (Execute ? F->ExecuteAction(Action) : F->UpdateAction(Action))) return true;
    return false;
  };
  A.TargetExecute = [Target](TBasicAction* Action) { return Target(Action, true); };
  A.TargetUpdate = [Target](TBasicAction* Action) { return Target(Action, false); };
  SetActionHooks(A);
}

// The lower units reach the application's exception report through the
// run-time library's hooks.
struct TFormsRegistrar {
  // Runs during static initialization, when there need not be an application yet; the first report
  // creates one through Application().
  TFormsRegistrar() {
    SetApplicationHandleException([](TObject* Sender) { Application()->HandleException(Sender); });
    SetApplicationShowException([](Exception* E) { Application()->ShowException(E); });
  }
  ~TFormsRegistrar() {
    SetApplicationHandleException(nullptr);
    SetApplicationShowException(nullptr);
  }
} GFormsRegistrar;

}  // namespace

// ---------------------------------------------------------------- globals

TScreen* Screen() {
  if (!GScreen) GScreen = new TScreen(nullptr);
  return GScreen;
}

void SetScreen(TScreen* Value) { GScreen = Value; }

TApplication* Application() {
  // The constructor stores the new object in GApplication itself, so the result of new is not
  // needed here.
  if (!GApplication) new TApplication(nullptr);
  return GApplication;
}

void SetApplication(TApplication* Value) { GApplication = Value; }

// A null class stands for the default, THintWindow.
TClass HintWindowClass() { return GHintWindowClass ? GHintWindowClass : THintWindow::StaticClass(); }
void SetHintWindowClass(TClass Value) { GHintWindowClass = Value; }

// The part before the first bar: "Save|Saves the file" gives "Save". Without a bar the short and
// the long hint are both the whole text.
String GetShortHint(const String& Hint) {
  const auto Bar = Hint.find('|');
  return Bar == String::npos ? Hint : Hint.substr(0, Bar);
}

// The part after the first bar; later bars stay in the text, so "a|b|c" gives "b|c".
String GetLongHint(const String& Hint) {
  const auto Bar = Hint.find('|');
  return Bar == String::npos ? Hint : Hint.substr(Bar + 1);
}

// ---------------------------------------------------------------- THintWindow

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
  SetVisible(false);
  SetColor(clInfoBk);
  Font()->Assign(Screen()->HintFont());
  // CalcHintRect measures and Paint draws through the canvas, so both need the hint font there.
  Canvas()->Font()->Assign(Screen()->HintFont());
}

void THintWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // Assigned, not added to the inherited style: the hint is a popup without a parent, so no form
  // clips it, and WS_EX_NOACTIVATE keeps it from taking activation.
  Params.Style = WS_POPUP | WS_BORDER;
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  Params.WindowClass.style |= CS_SAVEBITS | CS_DROPSHADOW;
  Params.WndParent = nullptr;
}

// Returns the window size as a rectangle at the origin. DT_CALCRECT measures without drawing and
// breaks lines at MaxWidth; text of 100 by 13 gives 108 by 17 with margins and border.
TRect THintWindow::CalcHintRect(Integer MaxWidth, const String& AHint, void* AData) {
  (void)AData;
  TRect R(0, 0, MaxWidth, 0);
  DrawText(Canvas()->Handle(), AHint, &R, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  R.Right += 6;
  R.Bottom += 2;
  // The border on each side.
  R.Right += 2;
  R.Bottom += 2;
  return R;
}

void THintWindow::ActivateHint(TRect Rect, const String& AHint) {
  FActive = true;
  SetCaption(AHint);
  // Kept on the monitor of the rectangle.
  if (TMonitor* M = Screen()->MonitorFromRect(Rect, mdNearest)) {
    const TRect Area = M->BoundsRect();
    // The size is taken before any edge moves, since the steps below shift just Left and Top. The
    // left and top tests come last, so a hint larger than the monitor keeps its beginning visible.
    // On a monitor from 0 to 1920, a hint 200 wide at 1800 moves to 1720.
    const Integer W = Rect.Width(), H = Rect.Height();
    if (Rect.Right > Area.Right) Rect.Left = Area.Right - W;
    if (Rect.Left < Area.Left) Rect.Left = Area.Left;
    if (Rect.Bottom > Area.Bottom) Rect.Top = Area.Bottom - H;
    if (Rect.Top < Area.Top) Rect.Top = Area.Top;
    Rect.Right = Rect.Left + W;
    Rect.Bottom = Rect.Top + H;
  }
  SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
  SetWindowPos(Handle(), HWND_TOPMOST, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(),
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  Invalidate();
}

void THintWindow::ActivateHintData(TRect Rect, const String& AHint, void* AData) {
  (void)AData;
  ActivateHint(Rect, AHint);
}

bool THintWindow::IsHintMsg(const MSG& Msg) {
  // Tells which messages should end a hint. Plain WM_MOUSEMOVE is left out by the strict
  // comparison, because HintMouseMessage decides about moves itself; buttons, the wheel and moves
  // over the non-client area do count.
  const UINT M = Msg.message;
  return (M >= WM_KEYFIRST && M <= WM_KEYLAST) || M == CM_ACTIVATE || M == CM_DEACTIVATE || M == CM_APPKEYDOWN ||
         M == CM_APPSYSCOMMAND || M == WM_COMMAND || (M > WM_MOUSEMOVE && M <= WM_MOUSELAST) ||
         M == WM_NCMOUSEMOVE;
}

// Destroys the window but keeps the object, so the next hint of the same class can use it again.
void THintWindow::ReleaseHandle() {
  FActive = false;
  if (HandleAllocated()) DestroyHandle();
}

void THintWindow::Paint() {
  TRect R = ClientRect();
  R.Left += 2;
  R.Top += 2;
  // Taken from the screen's font at each paint, so a colour changed after construction still
  // shows. The clear brush keeps the text from filling its own background.
  Canvas()->Font()->SetColor(Screen()->HintFont()->Color());
  Canvas()->Brush()->SetStyle(bsClear);
  DrawText(Canvas()->Handle(), Caption(), &R, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK);
}

void THintWindow::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    // Mouse messages pass to the window below, so a hint under the cursor does not cut its control
    // off from them.
    case WM_NCHITTEST: Message.Result = HTTRANSPARENT; return;
    case WM_MOUSEACTIVATE: Message.Result = MA_NOACTIVATE; return;
    case WM_GETMINMAXINFO:
      // A hint is as small as its text: no minimum size of framed windows.
      reinterpret_cast<MINMAXINFO*>(Message.LParam)->ptMinTrackSize = {0, 0};
      Message.Result = 0;
      return;
    default: break;
  }
  TCustomControl::Dispatch(Message);
}

// ---------------------------------------------------------------- TApplication

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
  // Registered first, so that what the constructor makes already finds the application.
  GApplication = this;
  // The hidden window that receives the hint timer's WM_TIMER and the CM_RELEASE of forms; see
  // WndProc.
  FHandle = AllocateHWnd([this](TMessage& Message) { WndProc(Message); });
  InstallHooks();
}

TApplication::~TApplication() {
  // Needs FHandle, so it comes before the window is given back.
  StopHintTimer();
  FHintControl = nullptr;
  // The forms go while the application is still whole.
  DestroyComponents();
  // The application owns the hint window, so DestroyComponents has already deleted it; just the
  // pointer is dropped.
  FHintWindow = nullptr;
  DeallocateHWnd(FHandle);
  // If SetApplication has registered another object meanwhile, that one keeps its place and its
  // hooks.
  if (GApplication == this) {
    GApplication = nullptr;
    SetControlApplicationHooks(TControlApplicationHooks());
    SetActionHooks(TActionHooks());
  }
}

// A real program gets real windows without asking: the display backend,
// unless VX_BACKEND=headless says otherwise or windows exist already.
void TApplication::Initialize() { UseDisplayBackend(); }

void TApplication::CreateForm(TClass InstanceClass, TComponent** Reference) {
  CreateFormInstance(InstanceClass, Reference, [](TComponent*) {});
}

void TApplication::CreateFormInstance(TClass InstanceClass, TComponent** Reference,
                                      const std::function<void(TComponent*)>& Store) {
  if (!InstanceClass || !InstanceClass->InheritsFrom(TComponent::StaticClass()))
    throw EInvalidCast(SInvalidCast);
  auto* C = static_cast<TComponent*>(InstanceClass->Create(this));
  // Stored before AfterConstruction, so that code run from there already finds the instance in its
  // variable. If it throws, both references are cleared before the object is deleted.
  Store(C);
  if (Reference) *Reference = C;
  try {
    if (auto* F = dynamic_cast<TCustomForm*>(C))
      F->AfterConstruction();
    else if (auto* D = dynamic_cast<TDataModule*>(C))
      D->AfterConstruction();
    else if (auto* Fr = dynamic_cast<TCustomFrame*>(C))
      Fr->AfterConstruction();
  } catch (...) {
    Store(nullptr);
    if (Reference) *Reference = nullptr;
    delete C;
    throw;
  }
  // The first TForm created becomes the main form; data modules and frames created earlier do not
  // take that place.
  if (!FMainForm)
    if (auto* F = dynamic_cast<TForm*>(C)) {
      F->HandleNeeded();
      FMainForm = F;
    }
}

void TApplication::SetMainForm(TForm* Value) { FMainForm = Value; }

// Returns at once without a main form. Otherwise an exception is reported and the loop goes on,
// except for EMessageLoopStalled: it means that nothing can arrive any more, and the next round
// would only stall again.
void TApplication::Run() {
  FRunning = true;
  if (FMainForm && FShowMainForm) FMainForm->SetVisible(true);
  if (FMainForm) {
    do {
      try {
        HandleMessage();
      } catch (EMessageLoopStalled&) {
        FRunning = false;
        throw;
      } catch (...) {
        HandleException(this);
      }
    } while (!FTerminated);
  }
  FRunning = false;
}

// FTerminated is not set here but when ProcessMessage takes WM_QUIT from the queue, so the current
// handler finishes first.
void TApplication::Terminate() { PostQuitMessage(0); }

// True means that a message was taken, even if it was WM_QUIT or OnMessage handled it; false means
// an empty queue.
bool TApplication::ProcessMessage(MSG& Msg) {
  if (!PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (Msg.message == WM_QUIT) {
    FTerminated = true;
    return true;
  }
  bool Handled = false;
  if (FOnMessage) FOnMessage(Msg, Handled);
  // IsHintMsg is evaluated first, so a message that OnMessage has handled can still cancel the
  // hint.
  if (!IsHintMsg(Msg) && !Handled) {
    TranslateMessage(&Msg);
    DispatchMessage(&Msg);
  }
  return true;
}

void TApplication::ProcessMessages() {
  MSG Msg;
  while (ProcessMessage(Msg)) {
  }
}

void TApplication::HandleMessage() {
  MSG Msg;
  if (!ProcessMessage(Msg)) Idle(Msg);
}

// False means that no message can come any more, which can happen with the headless backend alone;
// Idle turns it into EMessageLoopStalled.
bool TApplication::WaitForMessage() {
  THeadlessBackend* H = HeadlessBackend();
  if (!H) {
    WaitMessage();
    return true;
  }
  MSG M;
  if (PeekMessage(&M, nullptr, 0, 0, PM_NOREMOVE)) return true;
  // Only the test's idle step (or another thread's wake-up) can bring
  // something now; without either, waiting would never end.
  if (H->WaitForEvents(INFINITE_WAIT)) return true;
  return PeekMessage(&M, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
}

void TApplication::Idle(const MSG& Msg) {
  (void)Msg;
  TPoint P;
  GetCursorPos(&P);
  // With no control under the cursor the hint becomes empty. SetHint calls OnHint just for a
  // changed text, so repeated idle rounds do not repeat the event.
  TControl* Control = FindDragTarget(P, true);
  SetHint(GetLongHint(GetHint(Control)));
  bool Done = true;
  try {
    // A handler that clears Done asks for more idle time: the actions are not updated and the loop
    // does not wait, so Idle runs again as soon as the queue is empty.
    if (FOnIdle) FOnIdle(this, Done);
    // The actions of the visible forms follow the state of the application.
    if (Done) {
      TScreen* S = Screen();
      std::vector<TCustomForm*> Forms;
      for (Integer I = 0; I < S->CustomFormCount(); ++I) Forms.push_back(S->CustomForms(I));
      for (TCustomForm* F : Forms)
        if (F->Visible()) F->UpdateActions();
    }
  } catch (...) {
    HandleException(this);
  }
  // Outside the try block, so that the stall reaches Run and is not reported as an ordinary error.
  // After a throwing handler Done is still true unless it was cleared, so the loop waits here too.
  if (Done && !WaitForMessage()) throw EMessageLoopStalled(SMessageLoopStalled);
}

// Works on the exception being handled, so it must be called from within a catch block; elsewhere
// it does nothing.
void TApplication::HandleException(TObject* Sender) {
  std::exception_ptr P = std::current_exception();
  if (!P) return;
  // Lets the window holding the mouse capture end its drag or other mode before a message box may
  // open.
  if (HWND Cap = GetCapture()) SendMessage(Cap, WM_CANCELMODE, 0, 0);
  auto Report = [&](Exception& E) {
    if (FOnException)
      FOnException(Sender, &E);
    else
      ShowException(&E);
  };
  // Thrown again to sort it by type. EAbort must come before Exception and ends silently; foreign
  // exceptions are wrapped in a local Exception that lives just for the report, so OnException
  // must not keep the pointer.
  try {
    std::rethrow_exception(P);
  } catch (EAbort&) {
  } catch (Exception& E) {
    Report(E);
  } catch (std::exception& E) {
    Exception X(E.what());
    Report(X);
  } catch (...) {
    Exception X("Unknown exception");
    Report(X);
  }
}

void TApplication::ShowException(Exception* E) {
  String Msg = E->Message();
  // Adds a full stop after letters and digits: "Disk full" becomes "Disk full.", while a text
  // ending in "." or "!" stays. The unsigned cast makes bytes above 127 count as letters, not as
  // negative values.
  if (!Msg.empty() && static_cast<unsigned char>(Msg.back()) > '.') Msg += '.';
  MessageBox(Msg, Title(), MB_OK | MB_ICONSTOP);
}

Integer TApplication::MessageBox(const String& Text, const String& Caption, UINT Flags) {
  // Tests HandleAllocated first, so that reporting an error does not itself create the main form's
  // window.
  HWND Owner = FMainForm && FMainForm->HandleAllocated() ? FMainForm->Handle() : nullptr;
  return ::vx::MessageBox(Owner, Text.c_str(), Caption.c_str(), Flags);
}

String TApplication::ExeName() const {
  char Buf[PATH_MAX + 1] = {};
  // readlink writes no terminating zero, so the length comes from its result; a failure gives an
  // empty name.
  const ssize_t N = readlink("/proc/self/exe", Buf, PATH_MAX);
  return N > 0 ? String(Buf, static_cast<std::size_t>(N)) : String();
}

// Without a set title, the program's file name without directory and last extension:
// "/opt/bin/demo.bin" gives "demo". A dot in first place is kept, so ".demo" does not become
// empty.
String TApplication::Title() const {
  if (!FTitle.empty()) return FTitle;
  String Name = ExeName();
  const auto Slash = Name.rfind('/');
  if (Slash != String::npos) Name = Name.substr(Slash + 1);
  const auto Dot = Name.rfind('.');
  if (Dot != String::npos && Dot > 0) Name = Name.substr(0, Dot);
  return Name;
}

void TApplication::ModalStarted() {
  // Counts nested modal forms, so OnModalBegin and OnModalEnd fire for the outermost one alone.
  if (++FModalLevel == 1 && FOnModalBegin) FOnModalBegin(this);
}

void TApplication::ModalFinished() {
  // The first test keeps an unmatched call from taking the level below zero.
  if (FModalLevel > 0 && --FModalLevel == 0 && FOnModalEnd) FOnModalEnd(this);
}

void TApplication::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  if (Value) {
    if (FOnActivate) FOnActivate(this);
  } else {
    CancelHint();
    if (FOnDeactivate) FOnDeactivate(this);
  }
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FMainForm) FMainForm = nullptr;
  if (AComponent == FHintWindow) FHintWindow = nullptr;
  if (AComponent == FHintControl) FHintControl = nullptr;
}

void TApplication::ControlDestroyed(TControl* Control) {
  // Cancelling also closes the hint window and stops the timer, which would otherwise still refer
  // to the dying control.
  if (Control == FHintControl) CancelHint();
  if (Control == FHintWindow) FHintWindow = nullptr;
}

void TApplication::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_TIMER:
      if (Message.WParam == HintTimerId) {
        try {
          HintTimerExpired();
        } catch (...) {
          HandleException(this);
        }
        return;
      }
      break;
    case CM_RELEASE: {
      // A released form that still exists goes now.
      auto* Form = reinterpret_cast<TCustomForm*>(Message.LParam);
      // The pointer from the message may be stale by now. It is compared with the screen's list,
      // and FReleased is read after a match, so a form already deleted is not touched.
      TScreen* S = Screen();
      for (Integer I = 0; I < S->CustomFormCount(); ++I)
        if (S->CustomForms(I) == Form && Form->FReleased) {
          delete Form;
          break;
        }
      return;
    }
    default: break;
  }
  Message.Result = DefWindowProc(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

bool TApplication::ExecuteAction(TBasicAction* Action) {
  bool Handled = false;
  if (FOnActionExecute) FOnActionExecute(Action, Handled);
  return Handled;
}

bool TApplication::UpdateAction(TBasicAction* Action) {
  bool Handled = false;
  if (FOnActionUpdate) FOnActionUpdate(Action, Handled);
  return Handled;
}

// OnShortCut comes first, then the main form, unless it holds the focus, as it was then asked
// already. The enabled test keeps its shortcuts quiet while a modal form has disabled it.
bool TApplication::IsShortCut(TWMKey& Message) {
  bool Handled = false;
  if (FOnShortCut) FOnShortCut(Message, Handled);
  if (Handled) return true;
  return FMainForm && FMainForm->HandleAllocated() && IsWindowEnabled(FMainForm->Handle()) &&
         FMainForm != GetParentForm(FindControl(GetFocus())) && FMainForm->IsShortCut(Message);
}

// Hints

void TApplication::SetHint(const String& Value) {
  if (FHint == Value) return;
  FHint = Value;
  if (FOnHint) FOnHint(this);
}

void TApplication::SetHintColor(TColor Value) {
  FHintColor = Value;
  if (FHintWindow) FHintWindow->SetColor(Value);
}

void TApplication::SetShowHint(bool Value) {
  if (FShowHint == Value) return;
  FShowHint = Value;
  if (!Value) CancelHint();
}

// Returns false in either case: the message that ends a hint is still dispatched.
bool TApplication::IsHintMsg(MSG& Msg) {
  if (FHintWindow && FHintWindow->Active() && FHintWindow->IsHintMsg(Msg)) CancelHint();
  return false;
}

// A negative wait counts as 0. If no timer can be had, the hint is given up without an error.
void TApplication::StartHintTimer(Integer Value, Integer TimerMode) {
  StopHintTimer();
  if (SetTimer(FHandle, HintTimerId, static_cast<UINT>(std::max<Integer>(Value, 0)), nullptr) == 0) {
    CancelHint();
    return;
  }
  FHintTimerRunning = true;
  FHintTimerMode = TimerMode;
}

void TApplication::StopHintTimer() {
  if (!FHintTimerRunning) return;
  FHintTimerRunning = false;
  KillTimer(FHandle, HintTimerId);
}

void TApplication::HintTimerExpired() {
  const Integer Mode = FHintTimerMode;
  // System timers repeat, so it is stopped to act once.
  StopHintTimer();
  if (Mode == tmHide) {
    // Hides the window but keeps FHintControl and FHintActive: the hint does not reappear while
    // the cursor stays in place, and the next control gets the short pause.
    HideHint();
    return;
  }
  TPoint P;
  GetCursorPos(&P);
  // The cursor may have left the control during the wait, so its place is checked again before
  // showing.
  if (FHintControl && GetHintControl(FindDragTarget(P, true)) == FHintControl)
    ActivateHint(P);
  else
    CancelHint();
}

void TApplication::HintMouseMessage(TControl* Control, TMessage& Message) {
  if (Message.Msg != WM_MOUSEMOVE) return;
  if (!FShowHint) {
    CancelHint();
    return;
  }
  const TWMMouse M = TWMMouse::From(Message);
  const TPoint P = Control->ClientToScreen(TPoint(M.XPos, M.YPos));
  TControl* NewHintControl = GetHintControl(FindDragTarget(P, true));
  if (!NewHintControl || !NewHintControl->ShowHint()) {
    CancelHint();
    return;
  }
  // Moves within the rectangle keep the running hint or wait. ActivateHint stores the CursorRect
  // chosen by the handlers, so a control can give its parts different hints by narrowing it.
  if (NewHintControl == FHintControl && FHintCursorRect.Contains(NewHintControl->ScreenToClient(P))) return;
  const bool WasActive = FHintActive;
  Integer Pause = WasActive ? FHintShortPause : FHintPause;
  // The control may change the pause through the pointer; WParam is 1 when a hint was already
  // active.
  NewHintControl->Perform(CM_HINTSHOWPAUSE, WasActive ? 1 : 0, reinterpret_cast<LPARAM>(&Pause));
  HideHint();
  FHintControl = NewHintControl;
  FHintCursorRect = NewHintControl->ClientRect();
  StartHintTimer(Pause, tmShow);
}

void TApplication::ActivateHint(const TPoint& CursorPos) {
  StopHintTimer();
  if (!FHintControl) return;
  THintInfo Info;
  Info.HintControl = FHintControl;
  // Placed one cursor height below the pointer: at (100, 200) with a height of 32 the hint starts
  // at (100, 232).
  Info.HintPos = TPoint(CursorPos.X, CursorPos.Y + GetSystemMetrics(SM_CYCURSOR));
  Info.HintMaxWidth = Screen()->Width();
  Info.HintColor = FHintColor;
  Info.CursorRect = FHintControl->ClientRect();
  Info.CursorPos = FHintControl->ScreenToClient(CursorPos);
  Info.HintStr = GetShortHint(GetHint(FHintControl));
  Info.ReshowTimeout = 0;
  Info.HideTimeout = FHintHidePause;
  Info.HintWindowClass = HintWindowClass();
  Info.HintData = nullptr;
  // The control may edit Info here, and a nonzero result refuses the hint. OnShowHint is asked
  // after it and sees those edits.
  bool CanShow = FHintControl->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info)) == 0;
  if (CanShow && FOnShowHint) FOnShowHint(Info.HintStr, CanShow, Info);
  // A handler may have destroyed the control, in which case ControlDestroyed has cleared
  // FHintControl; hence the second test.
  FHintActive = CanShow && FHintControl;
  if (FHintActive && !Info.HintStr.empty()) {
    TClass WC = Info.HintWindowClass ? Info.HintWindowClass : HintWindowClass();
    // The handlers can choose another window class; a window of a different class is replaced, not
    // reused.
    if (FHintWindow && FHintWindow->ClassType() != WC) {
      delete FHintWindow;
      FHintWindow = nullptr;
    }
    if (!FHintWindow) {
      if (!WC->InheritsFrom(THintWindow::StaticClass())) throw EInvalidCast(SInvalidCast);
      FHintWindow = static_cast<THintWindow*>(WC->Create(this));
    }
    FHintWindow->SetColor(Info.HintColor);
    TRect R = FHintWindow->CalcHintRect(Info.HintMaxWidth, Info.HintStr, Info.HintData);
    const Integer W = R.Width(), H = R.Height();
    R = TRect(Info.HintPos.X, Info.HintPos.Y, Info.HintPos.X + W, Info.HintPos.Y + H);
    FHintCursorRect = Info.CursorRect;
    FHintWindow->ActivateHintData(R, Info.HintStr, Info.HintData);
    // A reshow time wins over the hide time: the hint stays up and the handlers are asked again
    // when it expires, which lets the text follow a changing state.
    if (Info.ReshowTimeout > 0)
      StartHintTimer(Info.ReshowTimeout, tmShow);
    else
      StartHintTimer(Info.HideTimeout, tmHide);
    return;
  }
  // Nothing is shown now, but a reshow time keeps the control waiting for another try.
  if (Info.ReshowTimeout > 0)
    StartHintTimer(Info.ReshowTimeout, tmShow);
  else
    CancelHint();
}

void TApplication::HideHint() {
  if (FHintWindow) FHintWindow->ReleaseHandle();
}

// Unlike HideHint, it forgets the control and the active state, so the next hint waits the full
// pause again.
void TApplication::CancelHint() {
  if (!FHintControl) return;
  HideHint();
  FHintControl = nullptr;
  FHintActive = false;
  StopHintTimer();
}

}  // namespace vx
