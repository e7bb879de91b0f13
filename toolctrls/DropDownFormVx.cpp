// The drop-down form base: placement beside a control, the non-modal run
// with its callback, the local modal loop, closing on deactivation, its
// border, grips, sizing bar and close button.

#include "toolctrls/DropDownFormVx.h"

#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/Windows.h"

namespace vx {

// Runs a borderless form beside a control and hands its outcome back once. ExecuteNomodal stores
// the parameter objects, the callback and the place the focus came from, then shows the form and
// returns; any later Close goes through DoClose to FinishRun, which empties those fields before it
// calls back. Execute instead pumps messages itself and reports through its return value, with
// FModalMode keeping the deactivation and callback paths out. FLayout, set during placement,
// decides which edge carries the grips, sizing bar and close button. A counted start-up and
// shutdown pair registers the form class and installs the global hooks.
VX_IMPLEMENT_CLASS(TDDFCloseButtonVx)
VX_IMPLEMENT_CLASS(TDDFSizingBarVx)
VX_IMPLEMENT_CLASS(TCustomDropDownFormVx)

VX_PUBLISHED(TCustomDropDownFormVx) {
  using C = TCustomDropDownFormVx;
  // As in the VCL, a default only tells the form writer which value to leave out. It sets nothing,
  // so the values a new form starts with have to agree with it.
  Prop("FormElements", &C::FormElements, &C::SetFormElements)
      .Default(TDropDownFormElementsVx{ddfeLeftGripVx, ddfeRightGripVx, ddfeCloseButtonVx, ddfeSizingBarVx});
  Prop("DropDownMode", &C::DropDownMode, &C::SetDropDownMode).Default(true);
}

// ---------------------------------------------------------------- placement

bool AdjustDropDownForm(TCustomForm* Form, const TRect& Rect, TDropDownAlign Align) {
  // The work area is that of the monitor the control is on, so the form is not pushed onto another
  // screen.
  const TRect Work = Screen()->MonitorFromRect(Rect)->WorkareaRect();
  Integer Left = Rect.Left;
  Integer Top = Rect.Bottom + 1;
  Integer Width = Form->Width();
  Integer Height = Form->Height();
  // Right alignment lines up the right edges: a form 300 wide under a control 100 wide moves 200
  // to the left, and a centred one 100.
  if (Align == daRight)
    Left -= Width - Rect.Width();
  else if (Align == daCenter)
    Left -= (Width - Rect.Width()) / 2;
  if (Width > Work.Width()) Width = Work.Width();
  // The left edge is tested last. The width already fits the work area, so moving the form right
  // again cannot push it past the right edge.
  if (Left + Width > Work.Right) Left = Work.Right - Width;
  if (Left < Work.Left) Left = Work.Left;
  bool Under = true;
  // The form goes above only if it does not fit below and there is more room above. With a work
  // area from 0 to 1000, a control from 700 to 720 and a height of 800, it would end at 1521; 700
  // above beats 280 below, so it goes above.
  if (Top + Height > Work.Bottom && Rect.Top - Work.Top > Work.Bottom - Rect.Bottom) {
    Top = Rect.Top - Height;
    Under = false;
  }
  if (Top < Work.Top) {
    // The overhang comes off the height, so the bottom edge stays at the control. In the case
    // above, Top is -100 and becomes 0, and the height drops from 800 to 700.
    Height -= Work.Top - Top;
    Top = Work.Top;
  }
  if (Top + Height > Work.Bottom) Height = Work.Bottom - Top;
  Form->SetBounds(Left, Top, Width, Height);
  // Callers derive the layout from this result: true means below the control, even when the height
  // had to be cut.
  return Under;
}

// ---------------------------------------------------------------- close button

TDDFCloseButtonVx::TDDFCloseButtonVx(TComponent* AOwner) : TWinControl(AOwner), FButton(new TSpeedButtonVx(this)) {
  FButton->SetParent(this);
  FButton->SetAlign(alClient);
  FButton->SetOnPaint([this](TObject* S) { PaintHandler(S); });
  FButton->SetOnClick([this](TObject* S) { ClickHandler(S); });
  // The unthemed size is the same system metric that PaintHandler uses for the glyph, so the glyph
  // fills the button there.
  if (ThemesEnabled()) {
    SetBounds(0, 0, 17, 16);
  } else {
    const Integer H = GetSystemMetrics(SM_CYSMSIZE);
    SetBounds(0, 0, H, H);
  }
}

void TDDFCloseButtonVx::PaintHandler(TObject*) {
  TCanvas* C = FButton->Canvas();
  const bool Pressed = FButton->State() == bsDown;
  const bool Hot = FButton->MouseInControl();
  if (!ThemesEnabled()) {
    const Integer H = GetSystemMetrics(SM_CYSMSIZE);
    TRect R(0, 0, H, H);
    // Centres the square glyph if the button has another size: a button 20 wide with a 16 pixel
    // glyph gives an offset of 2.
    const Integer DX = (FButton->Width() - H) / 2, DY = (FButton->Height() - H) / 2;
    R = TRect(R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY);
    UINT State = DFCS_CAPTIONCLOSE | DFCS_FLAT;
    if (Pressed) State |= DFCS_CHECKED;
    if (Hot) State |= DFCS_HOT;
    DrawFrameControl(C->Handle(), &R, DFC_CAPTION, State);
    return;
  }
  TThemedElementDetails D;
  if (CustomStyleActive())
    D = StyleServices()->GetElementDetails(Pressed ? twSmallCloseButtonPushed
                                           : Hot   ? twSmallCloseButtonHot
                                                   : twSmallCloseButtonNormal);
  else
    D = StyleServices()->GetElementDetails(Pressed ? tttClosePressed : Hot ? tttCloseHot : tttCloseNormal);
  StyleServices()->DrawElement(C->Handle(), D, FButton->ClientRect());
}

void TDDFCloseButtonVx::ClickHandler(TObject*) {
  // The qualified name calls TCustomForm::Close directly, without virtual dispatch, so the
  // re-entry guard and focus return in TCustomDropDownFormVx::Close take no part in this path.
  if (TCustomForm* F = GetParentForm(this)) F->TCustomForm::Close();
}

// ---------------------------------------------------------------- sizing bar

TDDFSizingBarVx::TDDFSizingBarVx(TComponent* AOwner) : TCustomPanel(AOwner) {
  // With the mouse captured, moves keep arriving while a drag runs outside the bar; MouseMove
  // insists on the capture before it resizes.
  SetControlStyle(ControlStyle() + TControlStyle{csCaptureMouse});
  SetBevelOuter(bvNone);
}

void TDDFSizingBarVx::Resize() {
  TCustomPanel::Resize();
  // At most 10 pixels take part in sizing, and half of a lower bar: height 20 gives 10, height 8
  // gives 4.
  FSizingAreaHeight = Height() >= 10 ? 10 : Height() / 2;
}

void TDDFSizingBarVx::Paint() {
  TCustomPanel::Paint();
  // The edge towards the form's content.
  TRect R = ClientRect();
  DrawEdge(Canvas()->Handle(), &R, EDGE_ETCHED, Align() == alBottom ? BF_TOP : BF_BOTTOM);
}

bool TDDFSizingBarVx::InSizingArea(Integer Y) {
  // The sensitive strip lies on the side away from the content. In a bottom bar 20 high with a
  // strip of 10, it starts at Y = 10.
  if (Align() == alBottom) return Y >= Height() - FSizingAreaHeight;
  return Y < FSizingAreaHeight;
}

void TDDFSizingBarVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomPanel::MouseDown(Button, Shift, X, Y);
  // A press outside the strip stores -1, which MouseMove reads as "no drag", so entering the strip
  // later with the button down does not start one.
  FPressPoint = InSizingArea(Y) ? TPoint(X, Y) : TPoint(-1, -1);
}

void TDDFSizingBarVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomPanel::MouseMove(Shift, X, Y);
  // The sizing cursor stays during a drag even when the pointer has left the strip.
  SetCursor(InSizingArea(Y) || FPressPoint.Y >= 0 ? crSizeNS : crDefault);
  if (!Shift.Contains(ssLeft) || !MouseCapture() || FPressPoint.Y < 0 || !FHostControl) return;
  const Integer D = Y - FPressPoint.Y;
  if (D == 0) return;
  if (Align() == alBottom) {
    // The bar travels with the bottom edge, so the press point needs no update. Pressed at 15 and
    // now at 20, the host grows by 5, the bar moves down 5 and the pointer is at 15 again.
    FHostControl->SetHeight(FHostControl->Height() + D);
  } else {
    // For a bar at the top, top and height change by opposite amounts in one call, so the bottom
    // edge beside the control stays put.
    FHostControl->SetBounds(FHostControl->Left(), FHostControl->Top() + D, FHostControl->Width(),
                            FHostControl->Height() - D);
  }
}

void TDDFSizingBarVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomPanel::MouseUp(Button, Shift, X, Y);
  FPressPoint = TPoint(-1, -1);
}

// ---------------------------------------------------------------- the form

namespace {

// Tells when a component is freed, so that a loop over its messages ends.
class TFreeWatch : public TComponent {
 public:
  explicit TFreeWatch(TComponent* Watched) : TComponent(nullptr), FWatched(Watched) { Watched->FreeNotification(this); }
  ~TFreeWatch() override {
    // A component that is already gone has cleared FWatched and must not be touched here.
    if (FWatched) FWatched->RemoveFreeNotification(this);
  }
  bool Freed() const { return FWatched == nullptr; }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (AComponent == FWatched && Operation == opRemove) FWatched = nullptr;
  }

 private:
  TComponent* FWatched;
};

}  // namespace

TCustomDropDownFormVx::TCustomDropDownFormVx(TComponent* AOwner) : TForm(AOwner) { InitializeNewForm(); }

TCustomDropDownFormVx::TCustomDropDownFormVx(TComponent* AOwner, Integer Dummy) : TForm(AOwner, Dummy) {
  InitializeNewForm();
}

TCustomDropDownFormVx::~TCustomDropDownFormVx() {
  // The run's owner hears of the end through nothing more: the callback
  // would reach a half-destroyed form. What the run was handed would then
  // go nowhere, so it goes with the form.
  if (FCallbackProc) {
    // A callback that is still set means FinishRun has not handed the two objects over, so they
    // are deleted here. Without one the pointers are only dropped, since Execute keeps its
    // caller's DynParams in the same field.
    FCallbackProc = nullptr;
    delete FDynParams;
    delete FSysParams;
  }
  FDynParams = nullptr;
  FSysParams = nullptr;
  FMasterFocusControl = nullptr;
  FMasterActiveForm = nullptr;
}

// Abandons a run without telling its callback. The fields are cleared before Close, so FinishRun
// finds nothing to report, Close finds no control to focus, and DoClose no longer sees
// FreeFormOnClose.
void TCustomDropDownFormVx::DetachRun() {
  if (FCallbackProc) {
    FCallbackProc = nullptr;
    delete FDynParams;
    delete FSysParams;
  }
  FDynParams = nullptr;
  FSysParams = nullptr;
  FMasterFocusControl = nullptr;
  FMasterActiveForm = nullptr;
  if (Visible()) Close();
}

void TCustomDropDownFormVx::InitializeNewForm() {
  FCloseButton = new TDDFCloseButtonVx(this);
  FCloseButton->SetVisible(false);
  FCloseButton->SetParent(this);
  FCloseButton->SetAnchors(TAnchors{akTop, akRight});
  FSizingBar = new TDDFSizingBarVx(this);
  FSizingBar->SetVisible(false);
  FSizingBar->SetHostControl(this);
  FSizingBar->SetParent(this);
  FSizeGrip = new TSizeGripVx(this);
  FSizeGrip2 = new TSizeGripVx(this);
  for (TSizeGripVx* G : {FSizeGrip, FSizeGrip2}) {
    G->SetHostControl(this);
    G->SetTriangleWindow(true);
    G->SetParent(this);
    G->SetVisible(false);
  }
  FSizeGrip2->SetPosition(sgpBottomLeft);
  SetBorderIcons(TBorderIcons{});
  SetBorderStyle(bsNone);
  // The border drawn on current systems.
  FBorderWidth = 1;
  const UINT Dpi = static_cast<UINT>(CurrentPPI() > 0 ? CurrentPPI() : 96);
  // Leaves room for two scroll bars each way, scaled to the form's resolution, with 96 standing in
  // if none is known. Scroll bars 17 pixels wide give a minimum width of 34.
  Constraints()->SetMinWidth(GetSystemMetricsForDpi(SM_CXVSCROLL, Dpi) * 2);
  Constraints()->SetMinHeight(GetSystemMetricsForDpi(SM_CYVSCROLL, Dpi) * 2);
  SetPosition(poDesigned);
  SetFormStyle(fsStayOnTop);
}

void TCustomDropDownFormVx::SetDropDownMode(bool Value) {
  if (FDropDownMode == Value) return;
  FDropDownMode = Value;
  // The shadow is chosen in CreateParams, which runs only when a window is created, so a change of
  // mode needs a new window.
  RecreateWnd();
}

void TCustomDropDownFormVx::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  if (FDropDownMode) SetWindowDropShadowStyle(this, Params, true);
}

// Called both after the window is created and after loading, because either a new handle or a
// loaded FormElements value can make the earlier grip state stale.
void TCustomDropDownFormVx::ShowGrips() {
  if (ComponentState().Contains(csDesigning)) return;
  const std::pair<TSizeGripVx*, TDropDownFormElementVx> Grips[] = {{FSizeGrip, ddfeRightGripVx},
                                                                    {FSizeGrip2, ddfeLeftGripVx}};
  for (const auto& [G, E] : Grips) {
    G->HandleNeeded();
    G->UpdatePosition();
    G->SetVisible(FFormElements.Contains(E));
    G->BringToFront();
  }
}

void TCustomDropDownFormVx::CreateWnd() {
  TForm::CreateWnd();
  ShowGrips();
}

void TCustomDropDownFormVx::Loaded() {
  TForm::Loaded();
  ShowGrips();
}

void TCustomDropDownFormVx::AdjustClientRect(TRect& Rect) {
  TForm::AdjustClientRect(Rect);
  // The top inset is twice the border width. With a border of 1, a client area of 200 by 100
  // leaves (1, 2, 199, 99) for the content.
  Rect = TRect(Rect.Left + FBorderWidth, Rect.Top + FBorderWidth * 2, Rect.Right - FBorderWidth,
               Rect.Bottom - FBorderWidth);
}

TRect TCustomDropDownFormVx::ControlClientRect() {
  TRect R = ClientRect();
  AdjustClientRect(R);
  return R;
}

void TCustomDropDownFormVx::Paint() {
  TForm::Paint();
  DrawBorder(ClientRect());
}

void TCustomDropDownFormVx::DrawBorder(const TRect&) {
  TCanvas* C = Canvas();
  const TRect R = ClientRect();
  const HDC DC = C->Handle();
  const Integer SavedDC = SaveDC(DC);
  // Only the frame itself remains paintable, so the themed parts below, which cover the whole
  // form, do not paint over the content. RestoreDC lifts this clipping again.
  ExcludeClipRect(DC, R.Left + FBorderWidth, R.Top + FBorderWidth, R.Right - FBorderWidth, R.Bottom - FBorderWidth);
  if (CustomStyleActive() || !ThemesEnabled()) {
    TRect F = R;
    C->Brush()->SetColor(StyleServices()->GetSystemColor(cl3DDkShadow));
    C->FrameRect(F);
    C->Brush()->SetColor(StyleServices()->GetSystemColor(cl3DLight));
    // These frames lie one and two pixels further in, so they show only as far as FBorderWidth
    // keeps them out of the excluded area.
    for (Integer I = 0; I < 2; ++I) {
      F = TRect(F.Left + 1, F.Top + 1, F.Right - 1, F.Bottom - 1);
      C->FrameRect(F);
    }
  } else {
    StyleServices()->DrawElement(DC, StyleServices()->GetElementDetails(twSmallCaptionActive),
                                 TRect(R.Left, R.Top, R.Right, R.Top + FBorderWidth));
    StyleServices()->DrawElement(DC, StyleServices()->GetElementDetails(twSmallFrameBottomActive),
                                 TRect(R.Left, R.Top + FBorderWidth, R.Right, R.Bottom));
  }
  RestoreDC(DC, SavedDC);
}

void TCustomDropDownFormVx::WMSize(TMessage& Message) {
  TForm::WMSize(Message);
  // The border is painted inside the client area, so after a size change the whole form has to be
  // drawn again, not just the newly uncovered part.
  if (FDropDownMode && HandleAllocated()) Repaint();
}

void TCustomDropDownFormVx::Dispatch(TMessage& Message) {
  TForm::Dispatch(Message);
  // Runs after the inherited handling, when the new bounds are in effect. The grips have windows
  // of their own and must be moved and raised again to stay in their corners.
  if (Message.Msg == WM_WINDOWPOSCHANGED)
    for (TSizeGripVx* G : {FSizeGrip, FSizeGrip2})
      if (G && G->HandleAllocated() && G->GetVisible()) {
        G->UpdatePosition();
        G->BringToFront();
      }
}

void TCustomDropDownFormVx::InitForm(TObject*, TDynVarsVx* DynParams) {
  if (FOnInitForm) FOnInitForm(this, DynParams);
}

void TCustomDropDownFormVx::ReturnParams(TObject*, TDynVarsVx* DynParams) {
  if (FOnReturnParams) FOnReturnParams(this, DynParams);
}

// Puts the grips on the edge away from the control, the one that is free to move.
void TCustomDropDownFormVx::PlaceGrips(bool Under) {
  FSizeGrip->SetPosition(Under ? sgpBottomRight : sgpTopRight);
  FSizeGrip2->SetPosition(Under ? sgpBottomLeft : sgpTopLeft);
}

void TCustomDropDownFormVx::ExecuteNomodal(const TRect& RelativePosRect, TControl*, TDropDownAlign Align,
                                           TDynVarsVx* DynParams, TDropDownFormSysParams* SysParams,
                                           TDropDownFormCallbackProcVx CallbackProc) {
  // Opened again while it holds the activation: the focus goes back where
  // the earlier run would have taken it, never into the form itself.
  TCustomForm* MasterForm = Screen()->ActiveForm();
  // Both are read before EndPendingRun, because finishing the earlier run clears the master fields
  // that the branch below falls back on.
  TWinControl* MasterFocus = Screen()->ActiveControl();
  if (MasterForm == this) {
    MasterForm = FMasterActiveForm;
    MasterFocus = FMasterFocusControl;
  }
  // An earlier run is reported as not accepted while its own parameters are still stored; the
  // assignments below would otherwise overwrite them.
  EndPendingRun();
  // Undoes what an earlier Show or ShowModal may have left: a dialog border and drop-down mode
  // switched off.
  SetBorderStyle(bsNone);
  SetDropDownMode(true);
  FModalMode = false;
  FDynParams = DynParams;
  FSysParams = SysParams;
  FMasterActiveForm = MasterForm;
  FMasterFocusControl = MasterFocus;
  if (Visible()) Hide();
  // Must come before the placement, which reads the form's width and height.
  UpdateSize();
  const bool Under = AdjustDropDownForm(this, RelativePosRect, Align);
  FLayout = Under ? dlUnderControlVx : dlAboveControlVx;
  PlaceGrips(Under);
  // Needs both FLayout and the final size, since it positions the close button from the client
  // area.
  InitElements();
  InitForm(nullptr, DynParams);
  // Clears the result of an earlier run; a leftover mrOk would make DoClose report acceptance.
  SetModalResult(mrNone);
  FShowing = true;
  {
    // While FShowing is set, WMActivate ignores a loss of activation, so focus changes during Show
    // do not close the form at once. The guard resets it even if Show throws.
    TScopeGuard Done([&] { FShowing = false; });
    TForm::Show();
  }
  // Stored last: until Show has returned, FinishRun finds no callback and reports nothing.
  FCallbackProc = std::move(CallbackProc);
}

bool TCustomDropDownFormVx::Execute(TControl* RelativePosControl, TControl*, TDropDownAlign Align,
                                    TDynVarsVx* DynParams) {
  // Keeps WMActivate from closing the form and FinishRun from calling back; the loop below notices
  // a lost activation through Active().
  FModalMode = true;
  FDynParams = DynParams;
  if (Visible()) Hide();
  const bool Under = AdjustDropDownForm(this, ClientToScreenRect(RelativePosControl), Align);
  FLayout = Under ? dlUnderControlVx : dlAboveControlVx;
  PlaceGrips(ClientToScreen(TPoint(0, 0)).Y >= RelativePosControl->ClientToScreen(TPoint(0, 0)).Y);
  InitForm(nullptr, DynParams);
  SetModalResult(mrNone);
  TForm::Show();
  // The loop also ends when the form is hidden or freed meanwhile.
  TFreeWatch Watch(this);
  while (!Watch.Freed() && Visible() && Active() && ModalResult() == mrNone) Application()->HandleMessage();
  // The form no longer exists here, so no member may be read or written; only the local watch is
  // still valid.
  if (Watch.Freed()) return false;
  FModalMode = false;
  Hide();
  if (ModalResult() == mrOk) {
    ReturnParams(nullptr, DynParams);
    return true;
  }
  return false;
}

void TCustomDropDownFormVx::Close() {
  // Hiding the form can deactivate it and lead back here through WMActivate; the flag stops that
  // second pass.
  if (FClosing) return;
  FClosing = true;
  // Copied first, because FinishRun clears the field before the guard below needs it.
  TWinControl* Focus = FMasterFocusControl;
  const bool ByDeactivate = FClosingByDeactivate;
  TScopeGuard Restore([&] {
    FClosing = false;
    // When the form closes because the user went elsewhere, the focus is left there and not pulled
    // back to the earlier control.
    if (Focus && !ByDeactivate && Focus->CanFocus()) Focus->SetFocus();
  });
  TForm::Close();
}

void TCustomDropDownFormVx::DoClose(TCloseAction& Action) {
  if (!ComponentState().Contains(csDesigning)) {
    // Read before FinishRun, which clears FSysParams and passes the object on to the callback.
    if (FSysParams && FSysParams->FreeFormOnClose) Action = caFree;
    FinishRun(ModalResult() == mrOk);
  }
  TForm::DoClose(Action);
}

// Ends a non-modal run at most once. Everything moves into locals and the fields are emptied
// before any outside code runs, so a callback that closes or reopens the form meets no pending
// run.
void TCustomDropDownFormVx::FinishRun(bool Accept) {
  if (FModalMode || !FCallbackProc) return;
  TDynVarsVx* Bag = FDynParams;
  TDropDownFormSysParams* Sys = FSysParams;
  TDropDownFormCallbackProcVx Callback = std::move(FCallbackProc);
  // Moving from a function object need not leave it empty, and the test at the top relies on an
  // empty one.
  FCallbackProc = nullptr;
  FDynParams = nullptr;
  FSysParams = nullptr;
  FMasterFocusControl = nullptr;
  FMasterActiveForm = nullptr;
  // Comes before the callback, so an accepted run delivers a bag that ReturnParams has already
  // filled.
  if (Accept) ReturnParams(nullptr, Bag);
  Callback(this, Accept, Bag, Sys);
}

void TCustomDropDownFormVx::EndPendingRun() { FinishRun(false); }

void TCustomDropDownFormVx::WMActivate(TMessage& Message) {
  TForm::WMActivate(Message);
  if (LOWORD(Message.WParam) != WA_INACTIVE) return;
  if (!FDropDownMode || ComponentState().Contains(csDesigning) || FModalMode || FKeepFormVisible ||
      FClosingByDeactivate || FShowing || !Visible())
    return;
  // Tells Close that the activation is already moving elsewhere, and stops a nested deactivation
  // from closing again.
  FClosingByDeactivate = true;
  TScopeGuard Restore([&] { FClosingByDeactivate = false; });
  Close();
}

void TCustomDropDownFormVx::InitElements() {
  const bool Under = FLayout == dlUnderControlVx;
  if (FFormElements.Contains(ddfeSizingBarVx)) {
    FSizingBar->SetVisible(false);
    FSizingBar->BringToFront();
    if (Under) {
      FSizingBar->SetAlign(alBottom);
      // Controls with the same alignment are ordered by position, so starting beyond the bottom
      // makes the bar the outermost one; -1 does the same at the top.
      FSizingBar->SetTop(Height());
    } else {
      FSizingBar->SetAlign(alTop);
      FSizingBar->SetTop(-1);
    }
    // With a scroll bar metric of 17 the bar is 20 high, which gives it the full 10 pixel sizing
    // strip.
    FSizingBar->SetHeight(GetSystemMetrics(SM_CYVSCROLL) + 3);
    FSizingBar->SetVisible(true);
  } else {
    FSizingBar->SetVisible(false);
  }
  if (FFormElements.Contains(ddfeCloseButtonVx)) {
    FCloseButton->BringToFront();
    FCloseButton->SetTop(FBorderWidth);
    FCloseButton->SetLeft(ClientWidth() - FCloseButton->Width() - 3);
    FCloseButton->SetVisible(true);
    if (!Under) {
      // Stays clear of the right grip, which is at the top in this layout. With a client width of
      // 200 and a button of 17, Left is 165.
      FCloseButton->SetLeft(ClientWidth() - FCloseButton->Width() - 18);
      FCloseButton->SetAnchors(TAnchors{akTop, akRight});
    } else if (FFormElements.Contains(ddfeSizingBarVx)) {
      // Here the button sits in the sizing bar at the bottom left, moved in to 18 if the left grip
      // occupies that corner. Its anchors change too, so it follows the bottom edge while the form
      // is resized.
      FCloseButton->SetLeft(FFormElements.Contains(ddfeLeftGripVx) ? 18 : 2);
      FCloseButton->SetTop(ClientHeight() - FCloseButton->Height() - FBorderWidth);
      FCloseButton->SetAnchors(TAnchors{akLeft, akBottom});
    } else {
      FCloseButton->SetLeft(ClientWidth() - FCloseButton->Width() - 3);
      FCloseButton->SetAnchors(TAnchors{akTop, akRight});
    }
  } else {
    FCloseButton->SetVisible(false);
  }
  FSizeGrip->SetVisible(FFormElements.Contains(ddfeRightGripVx));
  FSizeGrip2->SetVisible(FFormElements.Contains(ddfeLeftGripVx));
}

void TCustomDropDownFormVx::Show() {
  // Outside drop-down mode the form has no drop shadow and stays open when it loses the
  // activation.
  SetDropDownMode(false);
  TForm::Show();
}

Integer TCustomDropDownFormVx::ShowModal() {
  SetDropDownMode(false);
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
  // The same hooks as in a drop-down run surround the modal one: InitForm before it, and
  // ReturnParams only after mrOk.
  InitForm(nullptr, FDynParams);
  const Integer Result = TForm::ShowModal();
  if (Result == mrOk) ReturnParams(nullptr, FDynParams);
  return Result;
}

// ---------------------------------------------------------------- unit

TOpenDropDownFormProcVx OpenDropDownFormProc = nullptr;

void OpenDropDownForm(TDropDownFormCallParamsVx*) {}

namespace {

Integer DropDownFormVxStartCount = 0;

// Installed as a global hook, so callers need not know the class; a form of another type, or null,
// is ignored.
void KeepFormVisible(TCustomForm* Form, bool Value) {
  if (auto* F = dynamic_cast<TCustomDropDownFormVx*>(Form)) F->SetKeepFormVisible(Value);
}

// Ties registration to the lifetime of a static object: it happens during static initialization
// and is undone at exit.
struct TDropDownFormVxUnit {
  TDropDownFormVxUnit() { DropDownFormVxInitialization(); }
  ~TDropDownFormVxUnit() { DropDownFormVxFinalization(); }
};
const TDropDownFormVxUnit DropDownFormVxUnit;

}  // namespace

void DropDownFormVxInitialization() {
  // Only the first call registers; later ones just raise the count, and each needs its own
  // finalization. After two starts, the first finalization changes nothing but the count.
  if (DropDownFormVxStartCount++ > 0) return;
  OpenDropDownFormProc = OpenDropDownForm;
  KeepFormVisibleProcVx = KeepFormVisible;
  RegisterClass(TCustomDropDownFormVx::StaticClass());
  RegisterDropDownFormClassVx(TCustomDropDownFormVx::StaticClass(), &TCustomDropDownFormVx::GetGlobalRef);
}

void DropDownFormVxFinalization() {
  // The test for zero comes first, so a surplus call cannot take the count below zero or
  // unregister twice.
  if (DropDownFormVxStartCount == 0 || --DropDownFormVxStartCount > 0) return;
  UnregisterDropDownFormClassVx(TCustomDropDownFormVx::StaticClass());
  UnRegisterClass(TCustomDropDownFormVx::StaticClass());
  KeepFormVisibleProcVx = nullptr;
  OpenDropDownFormProc = nullptr;
}

}  // namespace vx
