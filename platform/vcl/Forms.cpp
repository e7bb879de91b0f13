// Forms: scrolling containers, forms, frames and data modules.

#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrlsPublish.h"

#include <algorithm>
#include <functional>

#include "platform/rtl/Actions.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Windows.h"

namespace vx {

namespace {

// Creation and destruction events must not stop the object being made or
// freed: what they raise goes to the application.
void CallHandlingExceptions(const TNotifyEvent& Event, TObject* Sender) {
  if (!Event) return;
  try {
    Event(Sender);
  } catch (...) {
    // Runs inside the catch block, so the exception is still the current one while the application
    // handles it. The caller then goes on as if the event had returned normally.
    Application()->HandleException(Sender);
  }
}

// Components without a parent control are streamed as the root's children.
void NonControlChildren(TComponent* Self, const TGetChildProc& Proc) {
  // Walks a copy of the list, because Proc may run code that adds or removes components, which
  // would invalidate iterators into the live one.
  for (TComponent* C : std::vector<TComponent*>(Self->Components()))
    if (!C->HasParent()) Proc(C);
}

}  // namespace

VX_IMPLEMENT_CLASS(TControlScrollBar)
VX_IMPLEMENT_CLASS(TScrollingWinControl)
VX_IMPLEMENT_CLASS(TScrollBox)
VX_IMPLEMENT_CLASS(TCustomForm)
VX_IMPLEMENT_CLASS(TForm)
VX_IMPLEMENT_CLASS(TCustomFrame)
VX_IMPLEMENT_CLASS(TFrame)
VX_IMPLEMENT_CLASS(TDataModule)
VX_IMPLEMENT_CLASS(EMessageLoopStalled)

// ---------------------------------------------------------------- TControlScrollBar

TControlScrollBar::TControlScrollBar(TScrollingWinControl* AControl, TScrollBarKind AKind)
    : FControl(AControl), FKind(AKind) {}

// Copies the settings but not the kind or the owning control, so a horizontal bar can take its
// settings from a vertical one.
void TControlScrollBar::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TControlScrollBar*>(Source)) {
    FIncrement = S->FIncrement;
    FMargin = S->FMargin;
    FTracking = S->FTracking;
    FVisible = S->FVisible;
    // The range goes before the position, since SetPosition limits its value to the current range.
    // In the other order, position 80 assigned to a bar with range 0 would end as 0.
    SetRange(S->FRange);
    SetPosition(S->FPosition);
    return;
  }
  TPersistent::Assign(Source);
}

Integer TControlScrollBar::ControlSize() {
  TRect R = FControl->ClientRect();
  return FKind == sbHorizontal ? R.Width() : R.Height();
}

bool TControlScrollBar::IsScrollBarVisible() { return FVisible && FRange > ControlSize(); }

// With AutoScroll on, a range set here lasts only until the next UpdateScrollBars, where
// CalcAutoRange computes it again from the children.
void TControlScrollBar::SetRange(Integer Value) {
  FRange = std::max<Integer>(Value, 0);
  Update();
}

void TControlScrollBar::SetVisible(bool Value) {
  FVisible = Value;
  Update();
}

void TControlScrollBar::SetPosition(Integer Value) {
  // The largest position shows the end of the range at the edge of the client area: range 300 in a
  // client size of 100 gives 200. When everything fits, it is 0.
  const Integer MaxPos = std::max<Integer>(0, FRange - ControlSize());
  Value = std::clamp<Integer>(Value, 0, MaxPos);
  if (Value == FPosition) return;
  // Children move against the scroll direction. Going from position 0 to 40 gives a delta of -40,
  // so a control at Top 50 moves to 10.
  const Integer Delta = FPosition - Value;
  FPosition = Value;
  if (FKind == sbHorizontal)
    FControl->ScrollBy(Delta, 0);
  else
    FControl->ScrollBy(0, Delta);
  FControl->UpdateWindowScrollBars();
}

void TControlScrollBar::CalcAutoRange() {
  Integer NewRange = 0;
  for (TControl* C : FControl->ControlList()) {
    // Hidden controls do not extend the range. Neither do those whose size along this bar follows
    // the client area, such as alTop for the horizontal bar: they would feed the client size back
    // into the range.
    if (!C->Visible()) continue;
    const TAlign A = C->Align();
    if (FKind == sbHorizontal) {
      // Left is where the control stands after scrolling, so the position is added to get its
      // unscrolled place. At position 30, a control with Left 50 and Width 100 needs a range of
      // 180, the same as at position 0.
      if (A == alNone || A == alLeft || A == alRight)
        NewRange = std::max<Integer>(NewRange, FPosition + C->Left() + C->Width());
    } else if (A == alNone || A == alTop || A == alBottom) {
      NewRange = std::max<Integer>(NewRange, FPosition + C->Top() + C->Height());
    }
  }
  // The margin is added only when some control counts, so an empty container has range 0 and no
  // bar.
  FRange = NewRange > 0 ? NewRange + FMargin : 0;
  Update();
}

void TControlScrollBar::Update() {
  // Keeps the position inside the range that the client size leaves.
  const Integer MaxPos = std::max<Integer>(0, FRange - ControlSize());
  // Happens when the client area grows or the range shrinks. With range 300, client size 100 and
  // position 200, growing to 150 lowers the limit to 150, and the children move by 50 to fill the
  // space.
  if (FPosition > MaxPos)
    SetPosition(MaxPos);  // which updates the window's bars
  else
    FControl->UpdateWindowScrollBars();
}

// ---------------------------------------------------------------- TScrollingWinControl

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner)
    : TWinControl(AOwner),
      FHorzScrollBar(std::make_unique<TControlScrollBar>(this, sbHorizontal)),
      FVertScrollBar(std::make_unique<TControlScrollBar>(this, sbVertical)) {
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
}

TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::SetAutoScroll(bool Value) {
  if (FAutoScroll == Value) return;
  FAutoScroll = Value;
  // A range of 0 also forces the position to 0, which moves the children back to their unscrolled
  // places. The UpdateScrollBars call below then returns at once, as it acts only with AutoScroll
  // on.
  if (!Value) {
    FHorzScrollBar->SetRange(0);
    FVertScrollBar->SetRange(0);
  }
  UpdateScrollBars();
}

void TScrollingWinControl::ScrollBy(Integer DeltaX, Integer DeltaY) {
  if (DeltaX == 0 && DeltaY == 0) return;
  // Moving children can lead to AlignControls, which calls UpdateScrollBars. The flag turns that
  // call away, so that no range is computed while some children have moved and others have not.
  FUpdatingScrollBars = true;
  DisableAlign();
  {
    // Alignment is enabled again before the flag is cleared, so an alignment that was held back
    // runs while range updates are still blocked. The guard does both even if SetBounds throws.
    TScopeGuard Enable([&] {
      EnableAlign();
      FUpdatingScrollBars = false;
    });
    for (TControl* C : ControlList()) C->SetBounds(C->Left() + DeltaX, C->Top() + DeltaY, C->Width(), C->Height());
  }
  Invalidate();
}

void TScrollingWinControl::ScrollInView(TControl* AControl) {
  if (!AControl || !ContainsControl(AControl)) return;
  TRect R = AControl->BoundsRect();
  // Bounds relative to this control, through the parents in between.
  for (TWinControl* P = AControl->Parent(); P && P != this; P = P->Parent()) {
    R.Left += P->Left();
    R.Right += P->Left();
    R.Top += P->Top();
    R.Bottom += P->Top();
  }
  const TRect Client = ClientRect();
  // A control that begins before the visible area is brought to its near edge. At position 100
  // with R.Left at -30, the new position is 70.
  if (R.Left < 0)
    FHorzScrollBar->SetPosition(FHorzScrollBar->Position() + R.Left);
  else if (R.Right > Client.Right)
    FHorzScrollBar->SetPosition(FHorzScrollBar->Position() + std::min(R.Right - Client.Right, R.Left));
  // The same rule for the vertical direction. The smaller of the two distances is used so that a
  // control larger than the client area shows its start: with client height 200 and a control from
  // 20 to 300, min(100, 20) scrolls by 20 and its top lands at 0.
  if (R.Top < 0)
    FVertScrollBar->SetPosition(FVertScrollBar->Position() + R.Top);
  else if (R.Bottom > Client.Bottom)
    FVertScrollBar->SetPosition(FVertScrollBar->Position() + std::min(R.Bottom - Client.Bottom, R.Top));
}

void TScrollingWinControl::AutoScrollInView(TControl* AControl) {
  // Nothing scrolls while either side is still loading, because bounds and ranges may not be final
  // until the whole stream has been read.
  if (AControl && FAutoScroll && !ComponentState().Contains(csLoading) && !AControl->ComponentState().Contains(csLoading))
    ScrollInView(AControl);
}

void TScrollingWinControl::UpdateScrollBars() {
  // Called from alignment and resizing, and able to cause both by moving children; the flag stops
  // that recursion. With AutoScroll off, the ranges set by hand are left alone.
  if (FUpdatingScrollBars || !FAutoScroll) return;
  FUpdatingScrollBars = true;
  TScopeGuard Restore([&] { FUpdatingScrollBars = false; });
  FHorzScrollBar->CalcAutoRange();
  FVertScrollBar->CalcAutoRange();
}

void TScrollingWinControl::UpdateWindowScrollBars() {
  // Update, called in the loop below, ends in this method again, directly or through SetPosition.
  // The flag makes those inner calls return, so the passes are not nested. Without a window there
  // are no bars to set, and CreateWnd calls again once there is one.
  if (FUpdatingWindowBars || !HandleAllocated()) return;
  FUpdatingWindowBars = true;
  TScopeGuard Restore([&] { FUpdatingWindowBars = false; });
  // Showing or hiding one bar changes the client area along the other:
  // more passes settle both pages and keep the positions within them.
  for (Integer Pass = 0; Pass < 3; ++Pass) {
    FHorzScrollBar->Update();
    FVertScrollBar->Update();
    for (TControlScrollBar* Bar : {FHorzScrollBar.get(), FVertScrollBar.get()}) {
      SCROLLINFO SI;
      SI.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
      if (Bar->Visible() && Bar->Range() > 0) {
        // The system counts nMax as part of the range, hence the -1. With range 300 and page 100,
        // the last position it allows is 299 - 100 + 1 = 200, the same limit as in SetPosition.
        SI.nMax = Bar->Range() - 1;
        SI.nPage = static_cast<UINT>(std::max<Integer>(0, Bar->ControlSize()));
        SI.nPos = Bar->Position();
      }
      SetScrollInfo(Handle(), Bar->Kind() == sbHorizontal ? SB_HORZ : SB_VERT, &SI, TRUE);
    }
  }
}

void TScrollingWinControl::CreateWnd() {
  // Ranges and positions may have been set before the window existed, so they are passed on as
  // soon as it does.
  TWinControl::CreateWnd();
  UpdateWindowScrollBars();
}

void TScrollingWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  // The children get their final bounds first; the ranges are then computed from them.
  TWinControl::AlignControls(AControl, Rect);
  UpdateScrollBars();
}

void TScrollingWinControl::Resize() {
  TWinControl::Resize();
  UpdateScrollBars();
}

namespace {

void ScrollMessage(TControlScrollBar* Bar, const TMessage& Message) {
  // A page is nine tenths of the visible size, so some of the old view stays in sight: 200 pixels
  // scroll by 180. At least 1 keeps paging alive in a tiny client area.
  const Integer Page = std::max<Integer>(1, Bar->ControlSize() * 9 / 10);
  switch (Message.WParamLo()) {
    case SB_LINEUP: Bar->SetPosition(Bar->Position() - Bar->Increment()); break;
    case SB_LINEDOWN: Bar->SetPosition(Bar->Position() + Bar->Increment()); break;
    case SB_PAGEUP: Bar->SetPosition(Bar->Position() - Page); break;
    case SB_PAGEDOWN: Bar->SetPosition(Bar->Position() + Page); break;
    case SB_THUMBPOSITION: Bar->SetPosition(static_cast<SmallInt>(Message.WParamHi())); break;
    case SB_THUMBTRACK:
      // Without tracking, the content stays still during the drag and moves when the thumb is
      // released, which arrives as SB_THUMBPOSITION.
      if (Bar->Tracking()) Bar->SetPosition(static_cast<SmallInt>(Message.WParamHi()));
      break;
    case SB_TOP: Bar->SetPosition(0); break;
    // Range lies beyond the last valid position; SetPosition brings it back to the limit.
    case SB_BOTTOM: Bar->SetPosition(Bar->Range()); break;
    default: break;
  }
}

}  // namespace

void TScrollingWinControl::WMHScroll(TMessage& Message) {
  // A zero LParam means the window's own scroll bar. Otherwise it holds the handle of a scroll bar
  // control, and the inherited handler takes the message.
  if (Message.LParam == 0) {
    ScrollMessage(FHorzScrollBar.get(), Message);
    Message.Result = 0;
    return;
  }
  TWinControl::WMHScroll(Message);
}

void TScrollingWinControl::WMVScroll(TMessage& Message) {
  if (Message.LParam == 0) {
    ScrollMessage(FVertScrollBar.get(), Message);
    Message.Result = 0;
    return;
  }
  TWinControl::WMVScroll(Message);
}

// ---------------------------------------------------------------- TScrollBox

TScrollBox::TScrollBox(TComponent* AOwner) : TScrollingWinControl(AOwner) {
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
  SetBounds(Left(), Top(), 185, 41);
}

void TScrollBox::SetBorderStyle(TFormBorderStyle Value) {
  // Any border other than none becomes a single one, so CreateParams has just two cases to deal
  // with.
  if (Value != bsNone && Value != bsSingle) Value = bsSingle;
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  // The border is a style given at window creation, so an existing window has to be made again.
  if (HandleAllocated()) RecreateWnd();
}

void TScrollBox::CreateParams(TCreateParams& Params) {
  TScrollingWinControl::CreateParams(Params);
  if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

// ---------------------------------------------------------------- TCustomForm

TCustomForm::TCustomForm(TComponent* AOwner) : TScrollingWinControl(AOwner) { InitializeNewForm(); }

// The unnamed Integer only selects this overload. FCreateNew makes AfterConstruction skip the
// stored form, so a derived class can be built purely in code.
TCustomForm::TCustomForm(TComponent* AOwner, Integer) : TScrollingWinControl(AOwner) {
  FCreateNew = true;
  InitializeNewForm();
}

void TCustomForm::InitializeNewForm() {
  SetControlStyle(
      TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
  SetBounds(0, 0, 320, 240);
  SetVisible(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  FCanvas = std::make_unique<TControlCanvas>();
  FCanvas->SetControl(this);
  // A start value from the system resolution. A stored form overwrites it with the resolution it
  // was designed at, and Loaded compares that with the monitor's.
  FPixelsPerInch = Screen()->PixelsPerInch();
  SetCurrentPPI(FPixelsPerInch);
  Screen()->AddForm(this);
}

void TCustomForm::AfterConstruction() {
  // Makes a second call harmless, so the form is neither read twice nor told of its creation
  // twice.
  if (FConstructed) return;
  FConstructed = true;
  // Reading waits until the constructors are done, because only then does the object have its
  // final class, whose name finds the stored form. TForm and TCustomForm themselves have none to
  // look for; for a derived class, finding none is an error.
  const TClass C = ClassType();
  if (!FCreateNew && C != TForm::StaticClass() && C != TCustomForm::StaticClass() &&
      !InitInheritedComponent(this, TForm::StaticClass()))
    throw EResNotFound(SResNotFound, {C->ClassName()});
  // Comes after reading, so that an OnCreate handler named in the stored form is already assigned
  // and finds its controls in place.
  DoCreate();
}

void TCustomForm::BeforeDestruction() {
  // The handler runs before any destructor, while the members of derived classes still exist.
  DoDestroy();
  TScrollingWinControl::BeforeDestruction();
}

TCustomForm::~TCustomForm() {
  // The order matters here. The hint is dropped while its control can still be looked up, and the
  // menu lets go of the window before the window is destroyed. RemoveForm calls ContainsControl on
  // the form, so it must run before the base class destructor takes the children apart.
  if (Application()->HintControl() && ContainsControl(Application()->HintControl())) Application()->CancelHint();
  if (FMenu) FMenu->SetWindowHandle(nullptr);
  if (HandleAllocated()) DestroyHandle();
  Screen()->RemoveForm(this);
  if (Application()->MainForm() == this) Application()->SetMainForm(nullptr);
}

void TCustomForm::DoCreate() { CallHandlingExceptions(FOnCreate, this); }

void TCustomForm::DoDestroy() { CallHandlingExceptions(FOnDestroy, this); }

void TCustomForm::DoShow() {
  if (FOnShow) FOnShow(this);
}

void TCustomForm::DoHide() {
  if (FOnHide) FOnHide(this);
}

void TCustomForm::DoClose(TCloseAction& Action) {
  if (FOnClose) FOnClose(this, Action);
}

void TCustomForm::Activate() {
  if (FOnActivate) FOnActivate(this);
}

void TCustomForm::Deactivate() {
  if (FOnDeactivate) FOnDeactivate(this);
}

void TCustomForm::Paint() {
  if (FOnPaint) FOnPaint(this);
}

void TCustomForm::PaintWindow(HDC DC) {
  // The canvas borrows the DC only for this call. The guard takes it back and unlocks even if
  // Paint throws, so no later drawing uses a DC that is no longer valid.
  FCanvas->Lock();
  FCanvas->SetHandle(DC);
  TScopeGuard Restore([&] {
    FCanvas->SetHandle(nullptr);
    FCanvas->Unlock();
  });
  Paint();
}

void TCustomForm::Resize() { TScrollingWinControl::Resize(); }

void TCustomForm::Loaded() {
  // The resolution of the monitor where the form will show, which need not
  // be the primary monitor's.
  const Integer ScreenPPI = PlacementPPI();
  if (FScaled && FPixelsPerInch > 0 && FPixelsPerInch != ScreenPPI) {
    // The children are still loading (they are told after the form): they
    // scale everything that was read from the stream.
    std::function<void(TWinControl*)> MarkLoading = [&](TWinControl* W) {
      // Only controls still marked as loading get the flags, but the walk enters every windowed
      // child, since a finished container can hold controls that are still being read.
      for (TControl* C : W->ControlList()) {
        if (C->ComponentState().Contains(csLoading))
          C->SetScalingFlags(TScalingFlags{sfLeft, sfTop, sfWidth, sfHeight, sfFont});
        if (auto* CW = dynamic_cast<TWinControl*>(C)) MarkLoading(CW);
      }
    };
    MarkLoading(this);
    // The form keeps its place; its client area scales with its controls.
    const Integer CW = ClientWidth(), CH = ClientHeight();
    // Limits the form's own scaling to its font. Its size is set from the client area just below,
    // and scaling the bounds as well would count the change twice.
    SetScalingFlags(TScalingFlags{sfFont});
    TScrollingWinControl::ChangeScale(ScreenPPI, FPixelsPerInch);
    SetClientWidth(MulDiv(CW, ScreenPPI, FPixelsPerInch));
    SetClientHeight(MulDiv(CH, ScreenPPI, FPixelsPerInch));
    // Changed last, because the lines above divide by the design resolution.
    FPixelsPerInch = ScreenPPI;
  }
  SetCurrentPPI(FPixelsPerInch > 0 ? FPixelsPerInch : ScreenPPI);
  TScrollingWinControl::Loaded();
}

// Gives the style and adds to ExStyle without clearing it. Both CreateParams and GetClientRect use
// it, so the frame measured for a form without a window is the one it will be created with.
DWORD TCustomForm::BorderStyleFlags(DWORD& ExStyle) const {
  DWORD Style = 0;
  switch (FBorderStyle) {
    case bsNone: Style = WS_POPUP; break;
    case bsSingle: Style = WS_CAPTION | WS_BORDER; break;
    case bsSizeable: Style = WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
      Style = WS_POPUP | WS_CAPTION;
      ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
      break;
    case bsToolWindow:
      Style = WS_CAPTION | WS_BORDER;
      ExStyle |= WS_EX_TOOLWINDOW;
      break;
    case bsSizeToolWin:
      Style = WS_CAPTION | WS_THICKFRAME;
      ExStyle |= WS_EX_TOOLWINDOW;
      break;
  }
  if (FBorderStyle != bsNone && FBorderIcons.Contains(biSystemMenu)) {
    Style |= WS_SYSMENU;
    // Dialogs and tool windows get a close button but no minimise or maximise buttons, whatever
    // FBorderIcons says.
    if (FBorderStyle != bsDialog && FBorderStyle != bsToolWindow && FBorderStyle != bsSizeToolWin) {
      if (FBorderIcons.Contains(biMinimize)) Style |= WS_MINIMIZEBOX;
      if (FBorderIcons.Contains(biMaximize)) Style |= WS_MAXIMIZEBOX;
    }
    // Windows does not show the help button together with minimise or maximise buttons, so it is
    // asked for only when both icons are off.
    if (FBorderIcons.Contains(biHelp) && !FBorderIcons.Contains(biMinimize) && !FBorderIcons.Contains(biMaximize))
      ExStyle |= WS_EX_CONTEXTHELP;
  }
  return Style;
}

void TCustomForm::CreateParams(TCreateParams& Params) {
  TScrollingWinControl::CreateParams(Params);
  // A form placed inside another control stays an ordinary child window; the frame, owner and
  // window state below are for top-level forms.
  if (Parent() || ParentWindow()) return;
  // The child and frame bits of the base class are cleared first, so that only BorderStyleFlags
  // decides the frame.
  Params.Style &= ~(WS_CHILD | WS_GROUP | WS_TABSTOP | WS_VISIBLE | WS_POPUP | WS_CAPTION | WS_THICKFRAME |
                    WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  Params.ExStyle &= ~(WS_EX_CONTROLPARENT | WS_EX_CLIENTEDGE);
  Params.Style |= WS_CLIPCHILDREN | BorderStyleFlags(Params.ExStyle);
  Params.ExStyle |= WS_EX_CONTROLPARENT;
  if (FFormStyle == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
  if (FAlphaBlend || FTransparentColor) Params.ExStyle |= WS_EX_LAYERED;
  if (FWindowState == wsMinimized) Params.Style |= WS_MINIMIZE;
  if (FWindowState == wsMaximized) Params.Style |= WS_MAXIMIZE;
  // Other forms belong to the main form, so that they stay above it.
  Params.WndParent = nullptr;
  TForm* Main = Application()->MainForm();
  // The main form must already have a window to act as owner. It never owns itself.
  if (Main && Main != this && Main->HandleAllocated()) Params.WndParent = Main->Handle();
}

void TCustomForm::CreateWnd() {
  TScrollingWinControl::CreateWnd();
  // These calls act only on an existing window, so they are repeated for each one made, including
  // after RecreateWnd. A layered window is not displayed until its attributes are set, which
  // ApplyLayered does.
  if (!Parent()) ApplyStayOnTop();
  ApplyLayered();
  if (FMenu) FMenu->SetWindowHandle(Handle());
}

// ---- client area of a form without a window ----

TRect TCustomForm::GetClientRect() {
  TRect R = TScrollingWinControl::GetClientRect();
  // An existing window, or a form inside a parent, is measured by the inherited code. The rest
  // estimates the client area a top-level form will have.
  if (HandleAllocated() || Parent()) return R;
  DWORD ExStyle = 0;
  const DWORD Style = BorderStyleFlags(ExStyle);
  // Enlarging an empty rectangle yields the thickness of the frame alone. If it comes back as (-8,
  // -31, 8, 8), the frame takes 16 by 39, and a 320 by 240 form has a client area of 304 by 201.
  TRect Frame(0, 0, 0, 0);
  AdjustWindowRectEx(&Frame, Style, FMenu != nullptr, ExStyle);
  return TRect(0, 0, std::max<Integer>(0, R.Width() - Frame.Width()), std::max<Integer>(0, R.Height() - Frame.Height()));
}

void TCustomForm::SetMenu(TMainMenu* Value) {
  if (FMenu == Value) return;
  // The old menu is detached first, so that two menus never claim the same window.
  if (FMenu) FMenu->SetWindowHandle(nullptr);
  FMenu = Value;
  if (!Value) {
    if (HandleAllocated())
      SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return;
  }
  // Asks to be told when the menu is freed, so that Notification can clear FMenu.
  Value->FreeNotification(this);
  if (HandleAllocated()) Value->SetWindowHandle(Handle());
}

void TCustomForm::UpdateActions() {
  // A copy of the list is walked, because update handlers may add or remove components.
  for (TComponent* C : std::vector<TComponent*>(Components()))
    if (auto* L = dynamic_cast<TCustomActionList*>(C)) L->UpdateActions();
}

void TCustomForm::ApplyStayOnTop() {
  if (!HandleAllocated() || Parent()) return;
  SetWindowPos(Handle(), FFormStyle == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::ApplyLayered() {
  if (!HandleAllocated() || Parent()) return;
  LONG_PTR Ex = GetWindowLongPtr(Handle(), GWL_EXSTYLE);
  // The layered bit is needed for either effect and is taken away when both are off, after which
  // there are no attributes to set.
  const LONG_PTR NewEx = (FAlphaBlend || FTransparentColor) ? (Ex | WS_EX_LAYERED) : (Ex & ~LONG_PTR(WS_EX_LAYERED));
  if (NewEx != Ex) SetWindowLongPtr(Handle(), GWL_EXSTYLE, NewEx);
  if (!(NewEx & WS_EX_LAYERED)) return;
  // Both values are passed each time, but the flags decide which of them count: with only
  // FAlphaBlend set, the colour key is ignored.
  DWORD Flags = 0;
  if (FAlphaBlend) Flags |= LWA_ALPHA;
  if (FTransparentColor) Flags |= LWA_COLORKEY;
  SetLayeredWindowAttributes(Handle(), ColorToRGB(FTransparentColorValue), FAlphaBlendValue, Flags);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  if (HandleAllocated() && !ComponentState().Contains(csLoading)) RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
  if (FBorderIcons == Value) return;
  FBorderIcons = Value;
  if (HandleAllocated() && !ComponentState().Contains(csLoading)) RecreateWnd();
}

// Only stored here. MoveToPosition reads it the next time the form is shown.
void TCustomForm::SetPosition(TPosition Value) { FPosition = Value; }

void TCustomForm::SetFormStyle(TFormStyle Value) {
  if (FFormStyle == Value) return;
  if (Value == fsMDIChild || Value == fsMDIForm || FFormStyle == fsMDIChild || FFormStyle == fsMDIForm) {
    // The multiple-document frame is not part of this platform: such forms
    // behave as normal ones, but the style is kept for the library to read.
    FFormStyle = Value;
    return;
  }
  FFormStyle = Value;
  ApplyStayOnTop();
}

void TCustomForm::SetWindowState(TWindowState Value) {
  if (FWindowState == Value) return;
  FWindowState = Value;
  // A hidden form only remembers the state, and CMShowingChanged applies it on showing. The table
  // is indexed by the enumeration, so its order must follow normal, minimised, maximised.
  if (HandleAllocated() && Showing() && !Parent()) {
    static const Integer Cmd[] = {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
    ShowWindow(Handle(), Cmd[Value]);
  }
}

void TCustomForm::SetAlphaBlend(bool Value) {
  FAlphaBlend = Value;
  ApplyLayered();
}

void TCustomForm::SetAlphaBlendValue(Byte Value) {
  if (FAlphaBlendValue == Value) return;
  FAlphaBlendValue = Value;
  ApplyLayered();
}

void TCustomForm::SetTransparentColor(bool Value) {
  FTransparentColor = Value;
  ApplyLayered();
}

void TCustomForm::SetTransparentColorValue(TColor Value) {
  if (FTransparentColorValue == Value) return;
  FTransparentColorValue = Value;
  ApplyLayered();
}

// Showing and placement

void TCustomForm::Show() {
  SetVisible(true);
  BringToFront();
}

TMonitor* TCustomForm::Monitor() {
  // With a window, the system knows where it is; before that, the stored bounds decide. mdNearest
  // gives an answer even for a form outside all monitors.
  if (HandleAllocated()) return Screen()->MonitorFromWindow(Handle(), mdNearest);
  return Screen()->MonitorFromRect(BoundsRect(), mdNearest);
}

void TCustomForm::MoveToPosition() {
  TRect Area;
  TCustomForm* Center = nullptr;
  switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter: {
      TMonitor* M = Screen()->MonitorFromWindow(Handle(), mdPrimary);
      Area = FPosition == poDesktopCenter ? Screen()->DesktopRect() : (M ? M->WorkareaRect() : Screen()->WorkAreaRect());
      break;
    }
    case poMainFormCenter: Center = Application()->MainForm(); break;
    case poOwnerFormCenter: Center = dynamic_cast<TCustomForm*>(Owner()); break;
    // The other positions leave the form where its bounds put it.
    default: return;
  }
  if (FPosition == poMainFormCenter || FPosition == poOwnerFormCenter) {
    // Without a form to centre on, or when that form is this one, the monitor's work area is used.
    // An owner that is not a form ends here too, because the cast gives null.
    if (!Center || Center == this) {
      TMonitor* M = Screen()->MonitorFromWindow(Handle(), mdPrimary);
      Area = M ? M->WorkareaRect() : Screen()->WorkAreaRect();
    } else {
      Area = Center->BoundsRect();
    }
  }
  // Half of the spare space goes on each side. In an area of 1920 by 1040 at the origin, a 320 by
  // 240 form lands at 800, 400. A form larger than the area begins before its edge.
  SetBounds(Area.Left + (Area.Width() - Width()) / 2, Area.Top + (Area.Height() - Height()) / 2, Width(), Height());
}

void TCustomForm::CMShowingChanged(TMessage& Message) {
  if (Parent()) {
    TScrollingWinControl::CMShowingChanged(Message);
    return;
  }
  if (Showing()) {
    FFormState.Include(fsShowing);
    {
      // The flag covers only the OnShow handler and is cleared even if that throws. In that case
      // the window is not shown, since ShowWindow comes later. Centring comes after the handler as
      // well, so a size changed there is taken into account.
      TScopeGuard Shown([&] { FFormState.Exclude(fsShowing); });
      DoShow();
    }
    // Centred forms are centred each time they show (a dialog reused
    // after the user moved it comes back to the middle).
    MoveToPosition();
    static const Integer Cmd[] = {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
    ShowWindow(Handle(), Cmd[FWindowState]);
    ApplyStayOnTop();
    FFormState.Include(fsVisible);
  } else {
    FFormState.Exclude(fsVisible);
    try {
      DoHide();
    } catch (...) {
      // The window is hidden even when the OnHide handler fails; otherwise a form that counts as
      // hidden would stay on the screen.
      ShowWindow(Handle(), SW_HIDE);
      throw;
    }
    if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
  }
}

Integer TCustomForm::ShowModal() {
  CancelDrag();
  // Checked before anything is changed, so a refused call leaves nothing to undo. The form must be
  // hidden, enabled and not already modal.
  if (Visible() || !Enabled() || InFormState(fsModal) || FFormStyle == fsMDIChild)
    throw EInvalidOperation(SCannotShowModal);
  // A window holding the mouse, such as one in the middle of a drag, is told to give up first,
  // because it would otherwise keep receiving the mouse input meant for the modal form.
  if (HWND Cap = GetCapture()) SendMessage(Cap, WM_CANCELMODE, 0, 0);
  ReleaseCapture();
  Application()->ModalStarted();
  FFormState.Include(fsModal);
  HWND ActiveWindow = GetActiveWindow();
  TScreen* S = Screen();
  // Saved as a stack, newest first, so that nested modal forms each restore the form that was
  // focused before them.
  S->FSaveFocusedList.insert(S->FSaveFocusedList.begin(), S->FFocusedForm);
  S->FFocusedForm = this;
  const TCursor SaveCursor = S->Cursor();
  S->SetCursor(crDefault);
  // Must come before Show: it disables the visible, enabled windows of the thread, and this form
  // escapes only because it is still hidden.
  std::vector<HWND> WindowList = DisableTaskWindows(nullptr);
  Integer Result = mrNone;
  // Undoes what the modal state changed, whatever ends the loop.
  auto Restore = [&] {
    EnableTaskWindows(WindowList);
    if (!S->FSaveFocusedList.empty()) {
      // May be null if that form was destroyed in the meantime, since RemoveForm clears its
      // entries.
      TCustomForm* Saved = S->FSaveFocusedList.front();
      S->FSaveFocusedList.erase(S->FSaveFocusedList.begin());
      S->FFocusedForm = Saved;
    }
    S->SetCursor(SaveCursor);
    // The earlier window may have been destroyed during the loop, hence IsWindow.
    if (ActiveWindow && IsWindow(ActiveWindow)) SetActiveWindow(ActiveWindow);
    FFormState.Exclude(fsModal);
    Application()->ModalFinished();
  };
  {
    // Guards run in reverse order of declaration, so the form is hidden first and the other
    // windows are enabled after it. Both steps also happen when a handler throws out of the loop.
    TScopeGuard Again([&] { Restore(); });
    TScopeGuard OnExit([&] { Hide(); });
    Show();
    Perform(CM_ACTIVATE, 0, 0);
    // Reset after showing and activation, so a result set by a handler during either does not end
    // the loop before it starts.
    FModalResult = mrNone;
    // An application that has ended lets no modal form wait.
    while (FModalResult == mrNone && !Application()->Terminated()) {
      Application()->HandleMessage();
      // A result is only a request to close. CloseModal may put it back to mrNone, and then the
      // loop goes on.
      if (!Application()->Terminated() && FModalResult != mrNone) CloseModal();
    }
    // The end of the application closes the form without asking CloseQuery and counts as a cancel.
    if (Application()->Terminated()) FModalResult = mrCancel;
    // Kept in a local variable before the deactivation handlers run, so they cannot change what
    // the caller gets.
    Result = FModalResult;
    Perform(CM_DEACTIVATE, 0, 0);
    // If another window has become active by now, Restore should not take the activation away from
    // it. It reads this variable by reference, so clearing it here is enough.
    if (GetActiveWindow() != Handle()) ActiveWindow = nullptr;
  }
  return Result;
}

void TCustomForm::CloseModal() {
  // Starting from caNone means that a refusal by CloseQuery and an OnClose handler that picks
  // caNone end the same way: the result is cleared and the form stays open.
  TCloseAction Action = caNone;
  if (CloseQuery()) {
    Action = caHide;
    DoClose(Action);
  }
  switch (Action) {
    case caNone: FModalResult = mrNone; break;
    // Hiding is left to ShowModal as it ends. Release only posts a message, so the form still
    // exists while ShowModal finishes.
    case caFree: Release(); break;
    default: break;
  }
}

bool TCustomForm::CloseQuery() {
  bool CanClose = true;
  if (FOnCloseQuery) FOnCloseQuery(this, CanClose);
  return CanClose;
}

void TCustomForm::Close() {
  // In the modal state only the result is set. ShowModal's loop sees it and calls CloseModal,
  // which asks the same questions, so they are not asked twice.
  if (InFormState(fsModal)) {
    FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction Action = caHide;
  if (FFormStyle == fsMDIChild) Action = FBorderIcons.Contains(biMinimize) ? caMinimize : caNone;
  DoClose(Action);
  if (Action == caNone) return;
  // Closing the main form ends the application for any action but caNone, whether the handler
  // chose to hide, minimise or free.
  if (Application()->MainForm() == this)
    Application()->Terminate();
  else if (Action == caHide)
    Hide();
  else if (Action == caMinimize)
    SetWindowState(wsMinimized);
  else
    Release();
}

void TCustomForm::Release() {
  // A second message would free the form twice, so only the first call posts one.
  if (FReleased) return;
  FReleased = true;
  // The application's window frees the form when it gets the message, so
  // that the form is never freed inside one of its own handlers.
  PostMessage(Application()->Handle(), CM_RELEASE, 0, reinterpret_cast<LPARAM>(this));
}

// Focus

bool TCustomForm::CanFocus() { return Visible() && Enabled(); }

void TCustomForm::SetFocus() {
  if (FActive) return;
  if (!Visible() || !Enabled()) throw EInvalidOperation(SCannotFocus);
  SetWindowFocus();
}

void TCustomForm::SetWindowFocus() {
  // Without an active control, the form's own window takes the focus.
  TWinControl* C = FActiveControl ? FActiveControl : this;
  if (!C->HandleAllocated() && !HandleAllocated()) return;
  ::vx::SetFocus(C->Handle());
}

void TCustomForm::SetActive(bool Value) {
  // Deactivation leaves FActiveControl alone, so the focus returns to the same control the next
  // time the form is activated.
  FActive = Value;
  if (!Value) return;
  // On first activation the search from null finds the first control in tab order. A form being
  // designed gets none.
  if (!FActiveControl && !ComponentState().Contains(csDesigning)) FActiveControl = FindNextControl(nullptr, true, true, false);
  SetWindowFocus();
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
  if (FActiveControl == Control) return;
  if (Control) {
    // The control must belong to this form, and it and each parent below the form must be visible
    // and enabled. While loading, that second test is skipped, since those properties may not have
    // been read yet. Null is accepted and means no active control.
    bool Ok = Control != this && GetParentForm(Control) == this;
    if (Ok && !ComponentState().Contains(csLoading))
      for (TWinControl* C = Control; C && C != this; C = C->Parent())
        if (!C->Visible() || !C->Enabled()) Ok = false;
    if (!Ok) throw EInvalidOperation(SCannotFocus);
  }
  FActiveControl = Control;
  if (!ComponentState().Contains(csLoading) && FActive) SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* Control) {
  // Noted first because an active form has its focus moved by SetActiveControl itself; only an
  // inactive one needs SetFocus, which brings the focus to the control just stored.
  const bool WasActive = FActive;
  SetActiveControl(Control);
  if (!WasActive) SetFocus();
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
  (void)Removing;
  if (!Control) return;
  // Also applies when the focus is deeper inside Control, as when a panel holding the active edit
  // field is hidden. The form's window then takes the focus.
  if (FActiveControl && (Control == FActiveControl || Control->ContainsControl(FActiveControl))) {
    FActiveControl = nullptr;
    if (FActive && HandleAllocated()) ::vx::SetFocus(Handle());
  }
}

bool TCustomForm::SetFocusedControl(TWinControl* Control) {
  // Focus on the form itself is stored as no active control.
  if (!ComponentState().Contains(csDesigning)) FActiveControl = Control != this ? Control : nullptr;
  TScreen* S = Screen();
  // The screen's state is brought up to date before any handler runs, so OnDeactivate and
  // OnActivate already see the new form and control. The screen's own change events wait for
  // UpdateLastActive at the end.
  S->SetActive(this, Control);
  if (S->FFocusedForm != this) {
    if (TCustomForm* Old = S->FFocusedForm) {
      // Cleared before the old form is told, so that a focus change made by its handler does not
      // deactivate it a second time.
      S->FFocusedForm = nullptr;
      Old->Perform(CM_DEACTIVATE, 0, 0);
    }
    S->FFocusedForm = this;
    Perform(CM_ACTIVATE, 0, 0);
  }
  const bool Result = TScrollingWinControl::SetFocusedControl(Control);
  // Every scrolling container around the control gets a chance to scroll, from the innermost
  // outwards, so that a control in nested scroll boxes comes into view in each of them.
  for (TWinControl* P = Control ? Control->Parent() : nullptr; P; P = P->Parent())
    if (auto* SW = dynamic_cast<TScrollingWinControl*>(P)) SW->AutoScrollInView(Control);
  S->UpdateLastActive();
  return Result;
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  TScrollingWinControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // The component is about to be freed, so pointers to it are dropped here; keeping them would
  // leave them dangling.
  if (AComponent == FActiveControl) FActiveControl = nullptr;
  if (AComponent == FMenu) {
    FMenu = nullptr;
    // The band of a menu that goes is given back to the client area.
    if (HandleAllocated() && !ComponentState().Contains(csDestroying))
      SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
}

// Messages

void TCustomForm::CMActivate(TMessage& Message) {
  (void)Message;
  Activate();
}

void TCustomForm::CMDeactivate(TMessage& Message) {
  (void)Message;
  Deactivate();
}

void TCustomForm::CMDialogKey(TMessage& Message) {
  // Keys that move the focus between controls are used up here; others go on to the inherited
  // handling.
  if (DialogKeyMovesFocus(FActiveControl, Message)) return;
  TScrollingWinControl::CMDialogKey(Message);
}

void TCustomForm::WMActivate(TMessage& Message) {
  const bool Activating = Message.WParamLo() != WA_INACTIVE;
  SetActive(Activating);
  if (Activating) {
    Application()->SetActive(true);
  } else {
    // Activation that leaves every window of the application deactivates it.
    HWND Other = reinterpret_cast<HWND>(Message.LParam);
    TWinControl* OtherControl = Other ? FindControl(Other) : nullptr;
    if (!OtherControl || !OtherControl->AsForm()) Application()->SetActive(false);
  }
  Message.Result = 0;
}

void TCustomForm::WMClose(TMessage& Message) {
  (void)Message;
  Close();
}

void TCustomForm::WMSize(TMessage& Message) {
  if (!Parent()) {
    // Keeps FWindowState in step when the user minimises, maximises or restores through the window
    // frame, where SetWindowState is not called. A form inside a parent has no such state of its
    // own.
    switch (Message.WParam) {
      case SIZE_MINIMIZED: FWindowState = wsMinimized; break;
      case SIZE_MAXIMIZED: FWindowState = wsMaximized; break;
      case SIZE_RESTORED: FWindowState = wsNormal; break;
      default: break;
    }
  }
  TScrollingWinControl::WMSize(Message);
}

namespace {

// The main menu's band in the form's non-client area: room for it below the
// caption, its painting, hit testing and opening, and its commands. True
// when the message was used (Inherited having run where it had to).
bool MenuBandMessage(TMainMenu* Menu, TMessage& Message, const std::function<void()>& Inherited) {
  switch (Message.Msg) {
    case WM_NCCALCSIZE: {
      Inherited();
      if (!Message.LParam) return true;
      // LParam points to a structure or to a plain rectangle, depending on WParam. In both cases
      // the inherited call has already reduced the rectangle to the client area, and the band is
      // cut from its top.
      TRect& R = Message.WParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                                : *reinterpret_cast<TRect*>(Message.LParam);
      // Limited to the bottom so that the height cannot become negative: with Top 31, Bottom 40
      // and a band of 20, Top becomes 40, not 51.
      R.Top = std::min(R.Bottom, R.Top + Menu->BarHeight());
      return true;
    }
    case WM_NCPAINT: {
      Inherited();
      // A window DC covers the frame as well as the client area, which the band needs as it lies
      // outside the latter.
      if (HDC DC = GetWindowDC(Menu->WindowHandle())) {
        Menu->PaintBar(DC);
        ReleaseDC(Menu->WindowHandle(), DC);
      }
      return true;
    }
    case WM_NCHITTEST:
      Inherited();
      // The inherited answer is replaced only over the band. Reporting HTMENU is what makes a
      // later press there arrive as WM_NCLBUTTONDOWN with that code.
      if (Menu->BarRect().Contains(LParamToPoint(Message.LParam))) Message.Result = HTMENU;
      return true;
    case WM_NCLBUTTONDOWN: {
      if (Message.WParam != HTMENU) return false;
      // A press on an empty part of the band opens nothing but is still used up.
      const Integer Index = Menu->BarItemAt(LParamToPoint(Message.LParam));
      if (Index >= 0) Menu->TrackBar(Index, false);
      Message.Result = 0;
      return true;
    }
    case WM_SYSCOMMAND:
      // The system uses the low four bits of WParam for itself, so they are masked off before
      // comparing.
      if ((Message.WParam & 0xFFF0) != SC_KEYMENU) return false;
      if (!Menu->KeyMenu(static_cast<Char>(Message.LParam))) return false;
      Message.Result = 0;
      return true;
    case WM_COMMAND:
      // Menu commands come without a control and with notification code 0.
      if (Message.LParam != 0 || HIWORD(Message.WParam) != 0) return false;
      if (!Menu->DispatchCommand(LOWORD(Message.WParam))) return false;
      Message.Result = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace

void TCustomForm::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_ACTIVATE: CMActivate(Message); return;
    case CM_DEACTIVATE: CMDeactivate(Message); return;
    case WM_ACTIVATE:
      if (!Parent()) {
        WMActivate(Message);
        return;
      }
      break;
    case WM_CLOSE: WMClose(Message); return;
    case WM_GETMINMAXINFO:
      // Sizes the user or the window system gives the window keep the form's constraints.
      TScrollingWinControl::Dispatch(Message);
      // The inherited handler has filled in its values first, so the constraints win. A constraint
      // of 0 means no limit and leaves the value as it was.
      if (auto* MM = reinterpret_cast<MINMAXINFO*>(Message.LParam); MM && !Parent()) {
        const TSizeConstraints* C = Constraints();
        if (C->MinWidth() > 0) MM->ptMinTrackSize.X = C->MinWidth();
        if (C->MinHeight() > 0) MM->ptMinTrackSize.Y = C->MinHeight();
        if (C->MaxWidth() > 0) MM->ptMaxTrackSize.X = C->MaxWidth();
        if (C->MaxHeight() > 0) MM->ptMaxTrackSize.Y = C->MaxHeight();
      }
      return;
    case WM_DPICHANGED:
      if (!Parent()) {
        WMDpiChanged(Message);
        return;
      }
      break;
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
    case WM_NCHITTEST:
    case WM_NCLBUTTONDOWN:
    case WM_SYSCOMMAND:
    case WM_COMMAND:
      // The band is handled only when the menu is attached to this very window. True from
      // MenuBandMessage means that the inherited handling has run where needed, so running it
      // again below would be wrong; false sends the message on.
      if (FMenu && !Parent() && HandleAllocated() && FMenu->WindowHandle() == Handle() &&
          MenuBandMessage(FMenu, Message, [&] { TScrollingWinControl::Dispatch(Message); }))
        return;
      break;
    default: break;
  }
  TScrollingWinControl::Dispatch(Message);
}

bool TCustomForm::IsShortCut(TWMKey& Message) {
  bool Handled = false;
  // The form's own handler comes first, then the menu, then the action lists. The first to accept
  // the key ends the search.
  if (FOnShortCut) FOnShortCut(Message, Handled);
  if (Handled) return true;
  if (FMenu && FMenu->WindowHandle() && FMenu->IsShortCut(Message)) return true;
  for (TComponent* C : std::vector<TComponent*>(Components()))
    if (auto* L = dynamic_cast<TCustomActionList*>(C))
      if (L->IsShortCut(Message)) return true;
  return false;
}

// Actions

bool TCustomForm::ExecuteAction(TBasicAction* Action) {
  // The control with the focus is asked first, then the form, then the other components. The first
  // that takes the action ends the search, so an edit action reaches the field being edited before
  // any other. The loop passes over the active control, as it has already been asked.
  if (FActiveControl && FActiveControl->ExecuteAction(Action)) return true;
  if (TScrollingWinControl::ExecuteAction(Action)) return true;
  for (TComponent* C : std::vector<TComponent*>(Components()))
    if (C != FActiveControl && C->ExecuteAction(Action)) return true;
  return false;
}

bool TCustomForm::UpdateAction(TBasicAction* Action) {
  // The same order as in ExecuteAction, so that an action shows the state of the target it would
  // act on.
  if (FActiveControl && FActiveControl->UpdateAction(Action)) return true;
  if (TScrollingWinControl::UpdateAction(Action)) return true;
  for (TComponent* C : std::vector<TComponent*>(Components()))
    if (C != FActiveControl && C->UpdateAction(Action)) return true;
  return false;
}

// Streaming

void TCustomForm::GetChildren(TGetChildProc Proc, TComponent* Root) {
  TScrollingWinControl::GetChildren(Proc, Root);
  // Only the form being written adds its components without a parent; one nested in another root
  // leaves them out.
  if (Root == this) NonControlChildren(this, Proc);
}

VX_PUBLISHED(TCustomForm) {}

VX_PUBLISHED(TForm) {
  Prop("ActiveControl", &TForm::ActiveControl, &TForm::SetActiveControl);
  Prop("Align", &TForm::Align, &TForm::SetAlign).Default(alNone);
  Prop("AlphaBlend", &TForm::AlphaBlend, &TForm::SetAlphaBlend).Default(false);
  Prop("AlphaBlendValue", &TForm::AlphaBlendValue, &TForm::SetAlphaBlendValue).Default(255);
  Prop("AutoScroll", &TForm::AutoScroll, &TForm::SetAutoScroll).Default(true);
  Prop("BorderIcons", &TForm::BorderIcons, &TForm::SetBorderIcons)
      .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
  Prop("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle).Default(bsSizeable);
  Prop("BiDiMode", &TForm::BiDiMode, &TForm::SetBiDiMode).Default(bdLeftToRight);
  Prop<String>("Caption", &TForm::Caption, &TForm::SetCaption);
  // The client size is stored, not the outer size, so a form keeps room for its controls under any
  // frame thickness. Loaded scales these same two values.
  Prop<Integer>("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight);
  Prop<Integer>("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth);
  Prop("Color", &TForm::Color, &TForm::SetColor).Type(TypeInfoTColor()).Default(clBtnFace);
  Prop("Ctl3D", &TForm::Ctl3D, &TForm::SetCtl3D).Default(true);
  Prop("Enabled", &TForm::Enabled, &TForm::SetEnabled).Default(true);
  Prop("Font", &TForm::Font, &TForm::SetFont);
  Prop("ParentFont", &TForm::ParentFont, &TForm::SetParentFont).Default(false);
  Prop("ShowHint", &TForm::ShowHint, &TForm::SetShowHint).Default(false);
  Prop("Visible", &TForm::Visible, &TForm::SetVisible).Default(false);
  Prop("FormStyle", &TForm::FormStyle, &TForm::SetFormStyle).Default(fsNormal);
  Prop("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview).Default(false);
  Prop("Menu", &TForm::Menu, &TForm::SetMenu);
  // Without a default value, as Loaded relies on it to know the resolution the stored sizes were
  // designed for.
  Prop("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch).NoDefault();
  Prop("Position", &TForm::Position, &TForm::SetPosition).Default(poDefaultPosOnly);
  Prop("Scaled", &TForm::Scaled, &TForm::SetScaled).Default(true);
  Prop("TransparentColor", &TForm::TransparentColor, &TForm::SetTransparentColor).Default(false);
  Prop("TransparentColorValue", &TForm::TransparentColorValue, &TForm::SetTransparentColorValue)
      .Type(TypeInfoTColor())
      .Default(0);
  Prop("WindowState", &TForm::WindowState, &TForm::SetWindowState).Default(wsNormal);
  Event<TNotifyEvent>("OnActivate", &TForm::OnActivate, &TForm::SetOnActivate);
  Event<TMonitorDpiChangedEvent>("OnAfterMonitorDpiChanged", &TForm::OnAfterMonitorDpiChanged,
                                 &TForm::SetOnAfterMonitorDpiChanged);
  Event<TMonitorDpiChangedEvent>("OnBeforeMonitorDpiChanged", &TForm::OnBeforeMonitorDpiChanged,
                                 &TForm::SetOnBeforeMonitorDpiChanged);
  Event<TNotifyEvent>("OnClick", &TForm::OnClick, &TForm::SetOnClick);
  Event<TCloseEvent>("OnClose", &TForm::OnClose, &TForm::SetOnClose);
  Event<TCloseQueryEvent>("OnCloseQuery", &TForm::OnCloseQuery, &TForm::SetOnCloseQuery);
  Event<TNotifyEvent>("OnCreate", &TForm::OnCreate, &TForm::SetOnCreate);
  Event<TNotifyEvent>("OnDeactivate", &TForm::OnDeactivate, &TForm::SetOnDeactivate);
  Event<TNotifyEvent>("OnDestroy", &TForm::OnDestroy, &TForm::SetOnDestroy);
  Event<TNotifyEvent>("OnHide", &TForm::OnHide, &TForm::SetOnHide);
  Event<TKeyEvent>("OnKeyDown", &TForm::OnKeyDown, &TForm::SetOnKeyDown);
  Event<TKeyPressEvent>("OnKeyPress", &TForm::OnKeyPress, &TForm::SetOnKeyPress);
  Event<TKeyEvent>("OnKeyUp", &TForm::OnKeyUp, &TForm::SetOnKeyUp);
  Event<TMouseEvent>("OnMouseDown", &TForm::OnMouseDown, &TForm::SetOnMouseDown);
  Event<TMouseMoveEvent>("OnMouseMove", &TForm::OnMouseMove, &TForm::SetOnMouseMove);
  Event<TMouseEvent>("OnMouseUp", &TForm::OnMouseUp, &TForm::SetOnMouseUp);
  Event<TNotifyEvent>("OnPaint", &TForm::OnPaint, &TForm::SetOnPaint);
  Event<TNotifyEvent>("OnResize", &TForm::OnResize, &TForm::SetOnResize);
  Event<TNotifyEvent>("OnShow", &TForm::OnShow, &TForm::SetOnShow);
}

VX_PUBLISHED(TScrollBox) {
  // A scroll box in a stored form is placed like any other control.
  VX_PUBLISH_CONTROL(TScrollBox);
  VX_PUBLISH_FOCUS(TScrollBox, false);
  Prop("AutoScroll", &TScrollBox::AutoScroll, &TScrollBox::SetAutoScroll).Default(true);
  Prop("BorderStyle", &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle).Default(bsSingle);
}

// ---------------------------------------------------------------- TCustomFrame

TCustomFrame::TCustomFrame(TComponent* AOwner) : TScrollingWinControl(AOwner) {
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
  SetBounds(0, 0, 320, 240);
}

void TCustomFrame::AfterConstruction() {
  // Works as for forms, but a frame has no creation event and no way to skip the stored data: a
  // derived frame class must have some.
  if (FConstructed) return;
  FConstructed = true;
  const TClass C = ClassType();
  if (C != TFrame::StaticClass() && C != TCustomFrame::StaticClass() &&
      !InitInheritedComponent(this, TFrame::StaticClass()))
    throw EResNotFound(SResNotFound, {C->ClassName()});
}

void TCustomFrame::GetChildren(TGetChildProc Proc, TComponent* Root) {
  TScrollingWinControl::GetChildren(Proc, Root);
  if (Root == this) NonControlChildren(this, Proc);
}

void TCustomFrame::SetParent(TWinControl* AParent) {
  TScrollingWinControl::SetParent(AParent);
  // A frame placed in a parent takes over that parent's background; removing it with a null parent
  // leaves the setting as it is.
  if (AParent) SetParentBackground(true);
}

VX_PUBLISHED(TFrame) { Prop("AutoScroll", &TFrame::AutoScroll, &TFrame::SetAutoScroll).Default(true); }

// ---------------------------------------------------------------- TDataModule

TDataModule::TDataModule(TComponent* AOwner) : TComponent(AOwner) { Screen()->AddDataModule(this); }

TDataModule::TDataModule(TComponent* AOwner, Integer) : TComponent(AOwner) {
  // As with forms, this overload skips the stored module, and AfterConstruction then only fires
  // OnCreate.
  FCreateNew = true;
  Screen()->AddDataModule(this);
}

TDataModule::~TDataModule() { Screen()->RemoveDataModule(this); }

void TDataModule::BeforeDestruction() {
  // The handler still finds the components of the module, which are freed later.
  DoDestroy();
  TComponent::BeforeDestruction();
}

void TDataModule::AfterConstruction() {
  if (FConstructed) return;
  FConstructed = true;
  const TClass C = ClassType();
  // Only derived classes are read from a stored module. OnCreate fires afterwards, when the
  // handler read with it has been assigned.
  if (!FCreateNew && C != TDataModule::StaticClass() && !InitInheritedComponent(this, TDataModule::StaticClass()))
    throw EResNotFound(SResNotFound, {C->ClassName()});
  DoCreate();
}

void TDataModule::DoCreate() { CallHandlingExceptions(FOnCreate, this); }

void TDataModule::DoDestroy() { CallHandlingExceptions(FOnDestroy, this); }

void TDataModule::GetChildren(TGetChildProc Proc, TComponent* Root) {
  TComponent::GetChildren(Proc, Root);
  if (Root == this) NonControlChildren(this, Proc);
}

VX_PUBLISHED(TDataModule) {
  Event<TNotifyEvent>("OnCreate", &TDataModule::OnCreate, &TDataModule::SetOnCreate);
  Event<TNotifyEvent>("OnDestroy", &TDataModule::OnDestroy, &TDataModule::SetOnDestroy);
}

// ---------------------------------------------------------------- modal helpers

namespace {

// Carries the window to spare and the list to fill through the single parameter that the
// enumeration passes on.
struct TDisableState {
  HWND Active;
  std::vector<HWND>* List;
};

BOOL DisableWindow(HWND Wnd, LPARAM Param) {
  auto* S = reinterpret_cast<TDisableState*>(Param);
  // Windows already disabled are not listed, so they stay disabled afterwards. With two nested
  // modal forms, the second lists just the first, and ending it enables the first alone, not the
  // windows the first had disabled.
  if (Wnd != S->Active && IsWindowVisible(Wnd) && IsWindowEnabled(Wnd)) {
    S->List->push_back(Wnd);
    EnableWindow(Wnd, FALSE);
  }
  // Continues the enumeration with the next window.
  return TRUE;
}

}  // namespace

std::vector<HWND> DisableTaskWindows(HWND ActiveWindow) {
  std::vector<HWND> List;
  TDisableState S{ActiveWindow, &List};
  // S and List live on this stack frame, which works because the enumeration finishes before the
  // call returns.
  EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&S));
  return List;
}

void EnableTaskWindows(const std::vector<HWND>& WindowList) {
  // A listed window may have been destroyed while the others were disabled, so each handle is
  // tested before use.
  for (HWND W : WindowList)
    if (IsWindow(W)) EnableWindow(W, TRUE);
}

}  // namespace vx
