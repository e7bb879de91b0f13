// Forms: showing, modal loops, closing, focus and the dialog keys.

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx::test {

// The timer tests include the same header, so these two classes are implemented here, in one
// source file, and not in the header.
VX_IMPLEMENT_CLASS(TTestEdit)
VX_IMPLEMENT_CLASS(TTestButton)

// A form class of its own, with no form resource.
class TNoResourceForm : public TForm {
  VX_CLASS(TNoResourceForm, TForm)
 public:
  explicit TNoResourceForm(TComponent* AOwner) : TForm(AOwner) {}
  // Derived forms pass Dummy on to pick the TForm constructor that reads no form resource; the
  // one-argument constructor above is the one for a form with a resource.
  TNoResourceForm(TComponent* AOwner, Integer Dummy) : TForm(AOwner, Dummy) {}
};
VX_IMPLEMENT_CLASS(TNoResourceForm)

// A form class whose form resource holds its caption, a child and OnCreate.
class TResourcedForm : public TForm {
  VX_CLASS(TResourcedForm, TForm)
 public:
  explicit TResourcedForm(TComponent* AOwner) : TForm(AOwner) {}
  // Bound by name to OnCreate in the form text. It records what is already in place when the event
  // runs, because after CreateForm returns the test could no longer tell the order.
  void FormCreate(TObject* Sender) {
    CreatedWithChild = Sender == this && FindComponent("Edit1") != nullptr;
    ReferenceSetBeforeCreate = LastReference && *LastReference == this;
  }
  bool CreatedWithChild = false;
  bool ReferenceSetBeforeCreate = false;
  // Address of the variable that the test hands to CreateForm. It is static because it has to be
  // set before any instance exists, and the test sets it back to null once CreateForm has
  // returned.
  static TResourcedForm** LastReference;
};
VX_IMPLEMENT_CLASS(TResourcedForm)
TResourcedForm** TResourcedForm::LastReference = nullptr;

}  // namespace vx::test

namespace vx {
// Publishing the method lets the reader turn the text "OnCreate = FormCreate" into a call to it.
VX_PUBLISHED(test::TResourcedForm) { Method("FormCreate", &test::TResourcedForm::FormCreate); }
}  // namespace vx

namespace vx::test {

namespace {

// Tells when a component is freed.
class TFreeWatch : public TComponent {
 public:
  // The watch has no owner, so it can live on the stack and outlast the component it watches.
  // FreeNotification makes the component report its own destruction here.
  explicit TFreeWatch(TComponent* Watched) : TComponent(nullptr), FWatched(Watched) { Watched->FreeNotification(this); }
  bool Freed() const { return FFreed; }

 protected:
  // FWatched is compared and never dereferenced, so it may go on holding the old address after the
  // component is gone.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (AComponent == FWatched && Operation == opRemove) FFreed = true;
  }

 private:
  TComponent* FWatched;
  bool FFreed = false;
};

using FormsTest = TFormsTest;

// ---------------------------------------------------------------- modal loops

TEST_F(FormsTest, ShowModalReturnsTheResultATimerSets) {
  TForm* Other = MakeForm(TRect(0, 0, 200, 100));
  Other->Show();
  TForm* F = MakeForm();
  // The timer is owned by F yet lives on the stack. That works because it is destroyed at the end
  // of the test body, before TearDown deletes App and with it F.
  TTimer T(F);
  T.SetInterval(100);
  bool OtherDisabled = false;
  T.SetOnTimer([&](TObject*) {
    // Read inside the loop, since Other is enabled again by the time ShowModal returns.
    OtherDisabled = !IsWindowEnabled(Other->Handle());
    F->SetModalResult(mrYesToAll);
  });
  Integer Begins = 0, Ends = 0;
  App->SetOnModalBegin([&](TObject*) { ++Begins; });
  App->SetOnModalEnd([&](TObject*) { ++Ends; });
  // No real time passes: each idle turn moves the clock by 30 ms, so the 100 ms timer comes due on
  // the fourth turn, at 120 ms.
  OnIdleAdvance(30);
  EXPECT_EQ(F->ShowModal(), mrYesToAll);
  EXPECT_TRUE(OtherDisabled);
  EXPECT_TRUE(IsWindowEnabled(Other->Handle()));
  EXPECT_FALSE(F->Visible());
  EXPECT_FALSE(F->FormState().Contains(fsModal));
  EXPECT_EQ(Begins, 1);
  EXPECT_EQ(Ends, 1);
  EXPECT_EQ(App->ModalLevel(), 0);
}

TEST_F(FormsTest, ShowModalEndsWithTheModalResultOfAClickedButton) {
  TForm* F = MakeForm();
  auto* B = new TTestButton(F);
  B->SetParent(F);
  B->SetBounds(10, 10, 75, 25);
  B->ModalResult = mrOk;
  bool Clicked = false;
  // The idle hook can run more than once before the click is handled. The flag keeps it to one
  // click, which the count of 1 below depends on.
  Headless->SetOnIdle([&] {
    if (Clicked) return;
    Clicked = true;
    Headless->Click(bmbLeft, B->ClientToScreen(TPoint(5, 5)));
  });
  EXPECT_EQ(F->ShowModal(), mrOk);
  EXPECT_EQ(B->Clicks, 1);
}

TEST_F(FormsTest, ShowModalRefusesAVisibleFormAndEndsAStalledLoop) {
  TForm* F = MakeForm();
  F->Show();
  // ShowModal shows the form itself, so a form that is already visible is refused; the Hide below
  // makes the second call valid.
  ExpectRaises<EInvalidOperation>([&] { F->ShowModal(); }, "Cannot make a visible window modal");
  F->Hide();
  // Nothing will ever set a result: the loop ends with an exception, the
  // modal state undone.
  ExpectRaises<EMessageLoopStalled>([&] { F->ShowModal(); }, SMessageLoopStalled);
  EXPECT_FALSE(F->Visible());
  EXPECT_FALSE(F->FormState().Contains(fsModal));
  EXPECT_EQ(App->ModalLevel(), 0);
}

TEST_F(FormsTest, CloseDuringShowModalHonoursOnCloseQuery) {
  TForm* F = MakeForm();
  Integer Asked = 0;
  // The first request is refused (Asked becomes 1, and 1 > 1 is false) and the second is granted
  // (2 > 1). The idle hook calls Close again on the next turn, so the loop does end.
  F->SetOnCloseQuery([&](TObject*, bool& CanClose) { CanClose = ++Asked > 1; });
  TCloseAction Seen = caNone;
  F->SetOnClose([&](TObject*, TCloseAction& A) { Seen = A; });
  OnIdleAdvance(10, [&] { F->Close(); });
  // No ModalResult was set by hand: mrCancel is what Close leaves as the result of a modal form.
  // OnClose saw caHide, the action proposed to it.
  EXPECT_EQ(F->ShowModal(), mrCancel);
  EXPECT_EQ(Asked, 2);
  EXPECT_EQ(Seen, caHide);
}

TEST_F(FormsTest, AModalFormClosedWithCaFreeIsFreedAfterTheLoop) {
  TForm* F = MakeForm();
  TFreeWatch W(F);
  F->SetOnClose([](TObject*, TCloseAction& A) { A = caFree; });
  OnIdleAdvance(10, [&] { F->SetModalResult(mrAbort); });
  EXPECT_EQ(F->ShowModal(), mrAbort);
  // The form outlives the return of ShowModal, so a caller can still read its fields. It goes away
  // when the message queue is next processed.
  EXPECT_FALSE(W.Freed());
  // The idle hook calls into F, so it has to be gone before the messages that free F are
  // processed.
  Headless->SetOnIdle(nullptr);
  App->ProcessMessages();
  EXPECT_TRUE(W.Freed());
}

TEST_F(FormsTest, ModalFormsNest) {
  TForm* A = MakeForm();
  TForm* B = MakeForm(TRect(150, 150, 300, 300));
  Integer MaxLevel = 0, Begins = 0;
  App->SetOnModalBegin([&](TObject*) { ++Begins; });
  TModalResult Inner = mrNone;
  TTimer TA(A);
  TA.SetInterval(50);
  TA.SetOnTimer([&](TObject*) {
    // The inner loop goes on delivering timer messages. Without this, TA would fire again at 100
    // ms and call ShowModal on B, which is visible by then.
    TA.SetEnabled(false);
    Inner = B->ShowModal();
    A->SetModalResult(mrYes);
  });
  TTimer TB(B);
  // Both timers count from their creation: TA opens B at 50 ms, and TB closes it at 100 ms while A
  // is still waiting underneath.
  TB.SetInterval(100);
  TB.SetOnTimer([&](TObject*) {
    MaxLevel = App->ModalLevel();
    EXPECT_FALSE(IsWindowEnabled(A->Handle()));
    B->SetModalResult(mrNo);
  });
  OnIdleAdvance(10);
  EXPECT_EQ(A->ShowModal(), mrYes);
  EXPECT_EQ(Inner, mrNo);
  EXPECT_EQ(MaxLevel, 2);
  // Two loops ran, but OnModalBegin reports just the outermost one, when the level leaves 0.
  EXPECT_EQ(Begins, 1);
  EXPECT_EQ(Screen()->FocusedForm(), nullptr);
}

TEST_F(FormsTest, TerminateEndsAModalLoopWithCancel) {
  TForm* F = MakeForm();
  OnIdleAdvance(10, [&] { App->Terminate(); });
  EXPECT_EQ(F->ShowModal(), mrCancel);
  EXPECT_TRUE(App->Terminated());
  // Once ended, a modal form does not wait at all.
  Headless->SetOnIdle(nullptr);
  // With no idle hook left, a loop that really waited would stall and raise, as in the stalled
  // loop test above. A plain mrCancel therefore shows that it returned at once.
  EXPECT_EQ(F->ShowModal(), mrCancel);
  EXPECT_FALSE(F->Visible());
}

// ---------------------------------------------------------------- closing

TEST_F(FormsTest, CloseActsAsOnCloseDecides) {
  // One row per close action: what OnClose answers, what the form looks like straight after Close,
  // and whether it is gone once the queue has been handled. A caFree form is still visible after
  // Close because freeing it is deferred.
  struct TCase {
    TCloseAction Action;
    bool Visible;
    TWindowState State;
    bool FreedLater;
  };
  const TCase Cases[] = {
      {caNone, true, wsNormal, false},
      {caHide, false, wsNormal, false},
      {caMinimize, true, wsMinimized, false},
      {caFree, true, wsNormal, true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Action));
    TForm* F = MakeForm();
    TFreeWatch W(F);
    F->SetOnClose([&](TObject*, TCloseAction& A) {
      // OnClose is offered caHide as the default; the handler then replaces it with the action of
      // the row.
      EXPECT_EQ(A, caHide);
      A = C.Action;
    });
    F->Show();
    F->Close();
    EXPECT_FALSE(W.Freed());
    EXPECT_EQ(F->Visible(), C.Visible);
    EXPECT_EQ(F->WindowState(), C.State);
    App->ProcessMessages();
    EXPECT_EQ(W.Freed(), C.FreedLater);
    // A caFree form has already deleted itself, and deleting it again would be a double free. The
    // others are deleted here, while W can still receive the notification.
    if (!W.Freed()) delete F;
  }
}

TEST_F(FormsTest, OnCloseQueryCanRefuseAndWMCloseCloses) {
  TForm* F = MakeForm();
  bool Allow = false;
  Integer Closes = 0;
  // Allow is captured by reference, so changing it below changes the answer without installing a
  // new handler.
  F->SetOnCloseQuery([&](TObject*, bool& CanClose) { CanClose = Allow; });
  F->SetOnClose([&](TObject*, TCloseAction&) { ++Closes; });
  F->Show();
  F->Close();
  EXPECT_TRUE(F->Visible());
  EXPECT_EQ(Closes, 0);
  Allow = true;
  // WM_CLOSE takes the same path as Close, through OnCloseQuery and then OnClose. SendMessage
  // returns after the message is handled, so nothing has to be drained before the checks.
  SendMessage(F->Handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(F->Visible());
  EXPECT_EQ(Closes, 1);
}

TEST_F(FormsTest, ReleaseFreesTheFormOnlyOnceTheQueueIsHandled) {
  TForm* F = MakeForm();
  TFreeWatch W(F);
  bool Destroyed = false;
  F->SetOnDestroy([&](TObject*) { Destroyed = true; });
  F->Show();
  F->Release();
  // A second Release before the queue is handled must not lead to a second free.
  F->Release();
  EXPECT_FALSE(W.Freed());
  // Until then the form is a full member of the screen's list, not a half-destroyed one.
  EXPECT_EQ(Screen()->CustomForms(0), F);
  App->ProcessMessages();
  EXPECT_TRUE(W.Freed());
  EXPECT_TRUE(Destroyed);
}

TEST_F(FormsTest, AReleasedFormFreedEarlierIsNotFreedTwice) {
  TForm* F = MakeForm();
  F->Release();
  // The release request is still pending here. Processing it must not touch the deleted form, so
  // coming through the next call without a crash is the whole test.
  delete F;
  App->ProcessMessages();
  SUCCEED();
}

TEST_F(FormsTest, ClosingTheMainFormEndsTheApplication) {
  TForm* Main = nullptr;
  // CreateForm takes the class from the type of the variable, and the first form created this way
  // becomes the main form. It stays hidden until Run shows it.
  App->CreateForm(Main);
  ASSERT_NE(Main, nullptr);
  EXPECT_EQ(App->MainForm(), Main);
  // The close is posted, not sent, so that it waits in the queue until Run has finished showing
  // the form and is fetching messages.
  Main->SetOnShow([&](TObject*) { PostMessage(Main->Handle(), WM_CLOSE, 0, 0); });
  App->Run();
  EXPECT_TRUE(App->Terminated());
  // Closing the main form ends the application instead of hiding the form, so it is still visible
  // here.
  EXPECT_TRUE(Main->Visible());
}

// ---------------------------------------------------------------- events and styles

TEST_F(FormsTest, ShowHideAndActivationEventsInOrder) {
  TForm* F = MakeForm();
  std::vector<String> Log;
  F->SetOnShow([&](TObject*) { Log.push_back("show"); });
  F->SetOnActivate([&](TObject*) { Log.push_back("activate"); });
  F->SetOnDeactivate([&](TObject*) { Log.push_back("deactivate"); });
  F->SetOnHide([&](TObject*) { Log.push_back("hide"); });
  Integer AppActivations = 0;
  App->SetOnActivate([&](TObject*) { ++AppActivations; });
  F->Show();
  Drain();
  EXPECT_TRUE(F->Active());
  EXPECT_EQ(Screen()->ActiveForm(), F);
  EXPECT_TRUE(App->Active());
  EXPECT_EQ(AppActivations, 1);
  // Showing a second form takes the activation from F, which logs "deactivate". The later Hide of
  // F then adds "hide" alone, so each event is in the log exactly once.
  TForm* G = MakeForm(TRect(500, 500, 700, 700));
  G->Show();
  Drain();
  EXPECT_FALSE(F->Active());
  EXPECT_EQ(Screen()->ActiveForm(), G);
  F->Hide();
  EXPECT_EQ(Log, (std::vector<String>{"show", "activate", "deactivate", "hide"}));
  Integer Resizes = 0;
  F->SetOnResize([&](TObject*) { ++Resizes; });
  F->SetWidth(F->Width() + 40);
  // At least one event is required, not exactly one, since a single change of width may be
  // reported more than once.
  EXPECT_GE(Resizes, 1);
}

TEST_F(FormsTest, BorderStyleFormStyleAndAlphaBlendMakeTheWindowStyles) {
  // Has lists bits that must all be set, HasNot bits that must all be clear, and ExHas bits wanted
  // in the extended style. A bsDialog window, for instance, has a caption and system menu but
  // neither a minimize box nor a sizing frame.
  struct TCase {
    TFormBorderStyle Border;
    DWORD Has, HasNot, ExHas;
  };
  const TCase Cases[] = {
      {bsNone, WS_POPUP, WS_CAPTION | WS_SYSMENU, 0},
      {bsSingle, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, WS_THICKFRAME, 0},
      {bsSizeable, WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX, 0, 0},
      {bsDialog, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_MINIMIZEBOX | WS_THICKFRAME, WS_EX_DLGMODALFRAME},
      {bsToolWindow, WS_CAPTION, WS_THICKFRAME | WS_MINIMIZEBOX, WS_EX_TOOLWINDOW},
      {bsSizeToolWin, WS_CAPTION | WS_THICKFRAME, 0, WS_EX_TOOLWINDOW},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Border));
    TForm* F = MakeForm();
    F->SetBorderStyle(C.Border);
    const DWORD Style = static_cast<DWORD>(GetWindowLong(F->Handle(), GWL_STYLE));
    const DWORD Ex = static_cast<DWORD>(GetWindowLong(F->Handle(), GWL_EXSTYLE));
    // Masking and comparing with the mask itself demands all the bits; a test for non-zero would
    // pass with just one of them.
    EXPECT_EQ(Style & C.Has, C.Has);
    EXPECT_EQ(Style & C.HasNot, 0u);
    EXPECT_EQ(Ex & C.ExHas, C.ExHas);
    EXPECT_EQ(Style & WS_CHILD, 0u);
    delete F;
  }
  TForm* F = MakeForm();
  // The window exists before the style changes, so the changes have to reach a live window.
  // Handle() is asked for anew at each check, which holds even if the window was recreated in
  // between.
  F->HandleNeeded();
  F->SetFormStyle(fsStayOnTop);
  EXPECT_NE(GetWindowLong(F->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  F->SetFormStyle(fsNormal);
  EXPECT_EQ(GetWindowLong(F->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  // The value is set while blending is still off, and it must survive until blending is turned on.
  F->SetAlphaBlendValue(128);
  F->SetAlphaBlend(true);
  EXPECT_NE(GetWindowLong(F->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  EXPECT_EQ(F->AlphaBlendValue(), 128);
}

TEST_F(FormsTest, WindowStateFollowsTheWindowAndTheOtherWayRound) {
  TForm* F = MakeForm();
  F->Show();
  F->SetWindowState(wsMaximized);
  EXPECT_TRUE(IsZoomed(F->Handle()));
  F->SetWindowState(wsNormal);
  EXPECT_FALSE(IsZoomed(F->Handle()));
  // From here the change starts at the window, bypassing the form, and the property must follow
  // the window's state.
  ShowWindow(F->Handle(), SW_MINIMIZE);
  EXPECT_EQ(F->WindowState(), wsMinimized);
  ShowWindow(F->Handle(), SW_RESTORE);
  EXPECT_EQ(F->WindowState(), wsNormal);
}

TEST_F(FormsTest, TheApplicationIsDeactivatedWhenNoFormIsActive) {
  TForm* F = MakeForm();
  Integer Deactivations = 0;
  App->SetOnDeactivate([&](TObject*) { ++Deactivations; });
  F->Show();
  Drain();
  ASSERT_TRUE(App->Active());
  // F is the only form, so hiding it leaves nothing to activate and the application itself becomes
  // inactive.
  F->Hide();
  Drain();
  EXPECT_FALSE(App->Active());
  EXPECT_EQ(Deactivations, 1);
}

TEST_F(FormsTest, PositionScreenCenterCentresOnTheWorkArea) {
  TForm* F = MakeForm(TRect(0, 0, 400, 300));
  // Replaces the poDesigned that MakeForm sets, which would leave the form at 0, 0.
  F->SetPosition(poScreenCenter);
  F->Show();
  const TRect Work = Screen()->MonitorFromWindow(F->Handle())->WorkareaRect();
  // The form is centred in the work area, not the full screen. In a work area 1920 wide starting
  // at 0, a form 400 wide would have its left edge at (1920 - 400) / 2 = 760.
  EXPECT_EQ(F->Left(), Work.Left + (Work.Width() - 400) / 2);
  EXPECT_EQ(F->Top(), Work.Top + (Work.Height() - 300) / 2);
}

TEST_F(FormsTest, PositionCentresOnTheMainOrOwnerForm) {
  TForm* Main = nullptr;
  App->CreateForm(Main);
  // Main is never shown; its bounds alone are what the other forms are centred on.
  Main->SetBounds(100, 100, 600, 400);
  auto* Owned = new TForm(Main, 0);
  Owned->SetBounds(0, 0, 200, 100);
  Owned->SetPosition(poOwnerFormCenter);
  Owned->Show();
  // Left is 100 + (600 - 200) / 2 = 300 and Top is 100 + (400 - 100) / 2 = 250. For the form 300
  // wide below, Left is 100 + (600 - 300) / 2 = 250.
  EXPECT_EQ(Owned->BoundsRect(), TRect(300, 250, 500, 350));
  auto* Other = new TForm(App, 0);
  Other->SetBounds(0, 0, 300, 100);
  Other->SetPosition(poMainFormCenter);
  Other->Show();
  EXPECT_EQ(Other->BoundsRect(), TRect(250, 250, 550, 350));
  // Shown again after being moved, it is centred again; a designed
  // position stays where it was put.
  Other->Hide();
  Other->SetLeft(10);
  Other->Show();
  EXPECT_EQ(Other->Left(), 250);
  Other->Hide();
  Other->SetPosition(poDesigned);
  Other->SetLeft(10);
  Other->Show();
  EXPECT_EQ(Other->Left(), 10);
  EXPECT_EQ(Other->Monitor(), Screen()->PrimaryMonitor());
}

TEST_F(FormsTest, OnPaintDrawsOnTheFormsCanvas) {
  TForm* F = MakeForm(TRect(10, 10, 210, 110));
  // Without a border or caption, nothing but the client area is left to paint.
  F->SetBorderStyle(bsNone);
  F->SetOnPaint([&](TObject*) {
    F->Canvas()->Brush()->SetColor(clRed);
    F->Canvas()->FillRect(TRect(0, 0, 20, 20));
  });
  F->Show();
  Drain();
  const TPoint P = F->ClientToScreen(TPoint(5, 5));
  // ScreenPixel gives red in the high byte, 0xRRGGBB, while a TColor such as clRed has it in the
  // low byte. The second point lies outside the 20 by 20 square.
  EXPECT_EQ(Headless->ScreenPixel(P.X, P.Y), 0xFF0000u);
  const TPoint Q = F->ClientToScreen(TPoint(50, 50));
  EXPECT_NE(Headless->ScreenPixel(Q.X, Q.Y), 0xFF0000u);
}

// ---------------------------------------------------------------- focus

TEST_F(FormsTest, ActiveControlGetsTheFocusAndTheScreenFollows) {
  TForm* F = MakeForm();
  auto* E1 = new TTestEdit(F);
  E1->SetParent(F);
  auto* E2 = new TTestEdit(F);
  E2->SetParent(F);
  E2->SetTop(30);
  // E1 comes first in the tab order, so the focus landing on E2 shows that the form follows
  // ActiveControl and not its first control.
  F->SetActiveControl(E2);
  Integer ControlChanges = 0, FormChanges = 0;
  Screen()->SetOnActiveControlChange([&](TObject*) { ++ControlChanges; });
  Screen()->SetOnActiveFormChange([&](TObject*) { ++FormChanges; });
  F->Show();
  Drain();
  EXPECT_EQ(GetFocus(), E2->Handle());
  EXPECT_EQ(Screen()->ActiveForm(), F);
  EXPECT_EQ(Screen()->ActiveCustomForm(), F);
  EXPECT_EQ(Screen()->ActiveControl(), E2);
  EXPECT_EQ(Screen()->Forms(0), F);
  EXPECT_GE(FormChanges, 1);
  // Showing the form may raise the event several times, so the check below counts from here and
  // expects exactly one more for the move to E1.
  const Integer Before = ControlChanges;
  E1->SetFocus();
  EXPECT_EQ(F->ActiveControl(), E1);
  EXPECT_EQ(Screen()->ActiveControl(), E1);
  EXPECT_EQ(ControlChanges, Before + 1);
  EXPECT_EQ(E2->Exits, 1);
  EXPECT_EQ(E1->Enters, 1);
  F->SetActiveControl(E2);
  EXPECT_EQ(GetFocus(), E2->Handle());
  // The screen object is shared and outlives this test body. Handlers left in place would write to
  // these dead locals when TearDown destroys the form.
  Screen()->SetOnActiveControlChange(nullptr);
  Screen()->SetOnActiveFormChange(nullptr);
}

TEST_F(FormsTest, FocusControlAndDefocusControl) {
  TForm* F = MakeForm();
  auto* Panel = new TTestEdit(F);
  Panel->SetParent(F);
  // Lets a plain test edit act as a container, giving a parent that can take the focus and also
  // hold a control that has it.
  Panel->SetControlStyle(Panel->ControlStyle() + TControlStyle{csAcceptsControls});
  Panel->SetBounds(0, 0, 200, 100);
  auto* Inner = new TTestEdit(F);
  Inner->SetParent(Panel);
  auto* Outer = new TTestEdit(F);
  Outer->SetParent(F);
  Outer->SetTop(120);
  F->Show();
  Drain();
  F->FocusControl(Inner);
  EXPECT_EQ(GetFocus(), Inner->Handle());
  EXPECT_EQ(Screen()->ActiveControl(), Inner);
  // Taking the focus from a parent of the active control leaves the form focused.
  F->DefocusControl(Panel, false);
  EXPECT_EQ(F->ActiveControl(), nullptr);
  EXPECT_EQ(GetFocus(), F->Handle());
  // Works from the state just checked, with no active control and the form itself focused, and
  // sets both the form's and the screen's active control.
  EXPECT_TRUE(F->SetFocusedControl(Outer));
  EXPECT_EQ(F->ActiveControl(), Outer);
  EXPECT_EQ(Screen()->ActiveControl(), Outer);
}

TEST_F(FormsTest, ActiveControlMustBeAFocusableControlOfTheForm) {
  TForm* F = MakeForm();
  TForm* G = MakeForm();
  // Two ways to be unfit: Foreign is focusable but sits on another form, while Hidden is on the
  // right form but invisible. Both raise the same error, and ActiveControl stays null after the
  // failed calls.
  auto* Foreign = new TTestEdit(G);
  Foreign->SetParent(G);
  auto* Hidden = new TTestEdit(F);
  Hidden->SetParent(F);
  Hidden->SetVisible(false);
  ExpectRaises<EInvalidOperation>([&] { F->SetActiveControl(Foreign); }, "Cannot focus a disabled or invisible window");
  ExpectRaises<EInvalidOperation>([&] { F->SetActiveControl(Hidden); }, "Cannot focus a disabled or invisible window");
  EXPECT_EQ(F->ActiveControl(), nullptr);
}

TEST_F(FormsTest, AFormDestroyedWhileActiveLeavesNoScreenReference) {
  TForm* F = MakeForm();
  auto* E = new TTestEdit(F);
  E->SetParent(F);
  F->Show();
  Drain();
  ASSERT_EQ(Screen()->ActiveForm(), F);
  ASSERT_EQ(Screen()->ActiveControl(), E);
  // Counted just before the delete and compared as a difference, so other forms in the list would
  // not disturb the result.
  const Integer Count = Screen()->FormCount();
  delete F;
  EXPECT_EQ(Screen()->ActiveForm(), nullptr);
  EXPECT_EQ(Screen()->ActiveCustomForm(), nullptr);
  EXPECT_EQ(Screen()->ActiveControl(), nullptr);
  EXPECT_EQ(Screen()->FocusedForm(), nullptr);
  EXPECT_EQ(Screen()->FormCount(), Count - 1);
  // Messages may still be queued for the destroyed window; handling them must not reach the
  // deleted form.
  Drain();
}

TEST_F(FormsTest, AnActiveControlFreedLeavesNoReference) {
  TForm* F = MakeForm();
  auto* E = new TTestEdit(F);
  E->SetParent(F);
  F->Show();
  Drain();
  ASSERT_EQ(F->ActiveControl(), E);
  delete E;
  EXPECT_EQ(F->ActiveControl(), nullptr);
  // The screen may name another control or none, just not the freed one. E is compared by address
  // here and not dereferenced.
  EXPECT_NE(Screen()->ActiveControl(), E);
}

// ---------------------------------------------------------------- keys

TEST_F(FormsTest, TabMovesTheFocusAndEnterEscapeReachTheDefaultAndCancelButtons) {
  TForm* F = MakeForm();
  auto* E = new TTestEdit(F);
  E->SetParent(F);
  auto* Ok = new TTestButton(F);
  Ok->SetParent(F);
  Ok->SetTop(40);
  Ok->Default = true;
  Ok->ModalResult = mrOk;
  auto* Cancel = new TTestButton(F);
  Cancel->SetParent(F);
  Cancel->SetTop(70);
  Cancel->Cancel = true;
  Cancel->ModalResult = mrCancel;
  F->Show();
  Drain();
  // The steps below rely on the tab order, which is the order of creation: E, Ok, Cancel. E starts
  // with the focus as the first tab stop.
  ASSERT_EQ(GetFocus(), E->Handle());
  Headless->KeyPress(VK_TAB);
  Drain();
  EXPECT_EQ(F->ActiveControl(), Ok);
  Headless->KeyPress(VK_TAB, {kmShift});
  Drain();
  EXPECT_EQ(F->ActiveControl(), E);
  // ShowModal refuses a visible form. The focus was moved back to E first, so the Enter below
  // reaches Ok as the default button and not as the focused one.
  F->Hide();

  Integer Step = 0;
  Headless->SetOnIdle([&] {
    // The key is pressed on the first idle turn alone; later turns find Step above 0 and do
    // nothing.
    if (Step++ == 0) Headless->KeyPress(VK_RETURN);
  });
  EXPECT_EQ(F->ShowModal(), mrOk);
  EXPECT_EQ(Ok->Clicks, 1);
  Step = 0;
  Headless->SetOnIdle([&] {
    if (Step++ == 0) Headless->KeyPress(VK_ESCAPE);
  });
  EXPECT_EQ(F->ShowModal(), mrCancel);
  EXPECT_EQ(Cancel->Clicks, 1);
  // Still 1 after two modal runs: Escape went to the cancel button and did not click the default
  // one as well.
  EXPECT_EQ(Ok->Clicks, 1);
}

TEST_F(FormsTest, KeyPreviewLetsTheFormSeeKeysFirst) {
  TForm* F = MakeForm();
  auto* E = new TTestEdit(F);
  E->SetParent(F);
  std::vector<String> Log;
  F->SetOnKeyDown([&](TObject*, Word& Key, TShiftState) {
    Log.push_back("form " + std::to_string(Key));
    // Setting Key to 0 consumes the key, so the edit never sees it. In the log, 'A' is 65 and 'X'
    // is 88, and "form 88" has no "edit 88" after it.
    if (Key == 'X') Key = 0;
  });
  E->SetOnKeyDown([&](TObject*, Word& Key, TShiftState) { Log.push_back("edit " + std::to_string(Key)); });
  F->Show();
  Drain();
  Headless->KeyPress('A');
  Drain();
  EXPECT_EQ(Log, (std::vector<String>{"edit 65"}));
  Log.clear();
  F->SetKeyPreview(true);
  Headless->KeyPress('A');
  Headless->KeyPress('X');
  Drain();
  EXPECT_EQ(Log, (std::vector<String>{"form 65", "edit 65", "form 88"}));
}

TEST_F(FormsTest, ShortCutsReachTheMainMenuAndTheActionLists) {
  TForm* F = MakeForm();
  auto* E = new TTestEdit(F);
  E->SetParent(F);
  auto* Menu = new TMainMenu(F);
  Integer MenuClicks = 0;
  TMenuItem* Item = NewItem("&Open", ShortCut('O', {ssCtrl}), false, true, [&](TObject*) { ++MenuClicks; }, 0, "Open1");
  Menu->Items()->Add(Item);
  F->SetMenu(Menu);
  auto* List = new TActionList(F);
  auto* A = new TAction(F);
  A->SetActionList(List);
  A->SetShortCut(ShortCut('K', {ssCtrl}));
  Integer ActionRuns = 0;
  A->SetOnExecute([&](TObject*) { ++ActionRuns; });
  F->Show();
  Drain();
  // With the focus in an ordinary edit, the short cuts have to find their way from that control to
  // the form's menu and action list.
  ASSERT_EQ(GetFocus(), E->Handle());
  EXPECT_EQ(Menu->WindowHandle(), F->Handle());
  Headless->KeyPress('O', {kmCtrl});
  Headless->KeyPress('K', {kmCtrl});
  Drain();
  EXPECT_EQ(MenuClicks, 1);
  EXPECT_EQ(ActionRuns, 1);
  // OnShortCut comes first and may take the key.
  F->SetOnShortCut([](TWMKey& Msg, bool& Handled) { Handled = Msg.CharCode == 'O'; });
  Headless->KeyPress('O', {kmCtrl});
  Drain();
  EXPECT_EQ(MenuClicks, 1);
  // The form must drop its pointer when the menu is destroyed, or it would look up later short
  // cuts in a deleted menu.
  delete Menu;
  EXPECT_EQ(F->Menu(), nullptr);
}

// ---------------------------------------------------------------- streaming

TEST_F(FormsTest, AFormComesFromItsTextFormWithChildren) {
  // The reader creates child objects from the class names in the text, so those classes have to be
  // registered first. The form itself is built by hand and filled in.
  RegisterClasses({TTestEdit::StaticClass(), TTestButton::StaticClass(), TTimer::StaticClass()});
  // ActiveControl names Edit1 before the text has defined it, so the reader has to keep the
  // reference and resolve it once the children exist.
  const String Text =
      "object Dialog1: TForm\n"
      "  Left = 40\n"
      "  Top = 50\n"
      "  Width = 300\n"
      "  Height = 200\n"
      "  Caption = 'Streamed'\n"
      "  BorderStyle = bsDialog\n"
      "  KeyPreview = True\n"
      "  Position = poDesigned\n"
      "  ActiveControl = Edit1\n"
      "  object Edit1: TTestEdit\n"
      "    Left = 8\n"
      "    Top = 9\n"
      "    Width = 100\n"
      "    Height = 21\n"
      "  end\n"
      "  object Timer1: TTimer\n"
      "    Interval = 250\n"
      "  end\n"
      "end\n";
  auto* F = new TForm(App, 0);
  ReadFormText(F, Text);
  EXPECT_EQ(F->Name(), "Dialog1");
  EXPECT_EQ(F->Caption(), "Streamed");
  // The text gives sizes while TRect holds edges: 40 + 300 = 340 and 50 + 200 = 250. For the edit,
  // 8 + 100 = 108 and 9 + 21 = 30.
  EXPECT_EQ(F->BoundsRect(), TRect(40, 50, 340, 250));
  EXPECT_EQ(F->BorderStyle(), bsDialog);
  EXPECT_TRUE(F->KeyPreview());
  auto* E = dynamic_cast<TTestEdit*>(F->FindComponent("Edit1"));
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->Parent(), F);
  EXPECT_EQ(E->BoundsRect(), TRect(8, 9, 108, 30));
  auto* T = dynamic_cast<TTimer*>(F->FindComponent("Timer1"));
  ASSERT_NE(T, nullptr);
  EXPECT_EQ(T->Interval(), 250u);
  // The timer is owned by the form but is not a control, so it does not count here; GetChildren
  // below still has to list it.
  EXPECT_EQ(F->ControlCount(), 1);
  EXPECT_EQ(F->ActiveControl(), E);
  // Writing lists the controls and the other components.
  std::vector<String> Children;
  F->GetChildren([&](TComponent* C) { Children.push_back(C->Name()); }, F);
  EXPECT_EQ(Children, (std::vector<String>{"Edit1", "Timer1"}));
  // And the form writes itself back in the same shape.
  TMemoryStream Out;
  WriteComponent(Out, F);
  // Writing leaves the position at the end, and the conversion reads from the current position.
  Out.SetPosition(0);
  TMemoryStream OutText;
  ObjectBinaryToText(&Out, &OutText);
  // The stream's memory has no terminating zero to rely on, so the length is passed explicitly.
  const String Written(static_cast<const char*>(OutText.Memory()), static_cast<std::size_t>(OutText.Size()));
  for (const char* Part : {"object Dialog1: TForm", "Caption = 'Streamed'", "BorderStyle = bsDialog",
                           "KeyPreview = True", "ActiveControl = Edit1", "object Edit1: TTestEdit",
                           "object Timer1: TTimer", "Interval = 250"})
    EXPECT_NE(Written.find(Part), String::npos) << Part << "\n" << Written;
  // Edit1 is both a child control and an owned component, so it could be written twice. First and
  // last match being the same proves there is one.
  EXPECT_EQ(Written.find("Edit1: TTestEdit"), Written.rfind("Edit1: TTestEdit"));
  UnRegisterClasses({TTestEdit::StaticClass(), TTestButton::StaticClass(), TTimer::StaticClass()});
}

TEST_F(FormsTest, AFormDesignedAtAnotherResolutionIsScaled) {
  RegisterClass(TTestEdit::StaticClass());
  const String Text =
      "object Scaled1: TForm\n"
      "  Left = 300\n"
      "  ClientWidth = 400\n"
      "  ClientHeight = 240\n"
      "  PixelsPerInch = 192\n"
      "  object Edit1: TTestEdit\n"
      "    Left = 20\n"
      "    Top = 40\n"
      "    Width = 200\n"
      "    Height = 60\n"
      "  end\n"
      "end\n";
  auto* F = new TForm(App, 0);
  ReadFormText(F, Text);
  // Undone before the checks, since a failing ASSERT leaves the test and would keep the class
  // registered for later tests.
  UnRegisterClass(TTestEdit::StaticClass());
  EXPECT_EQ(F->PixelsPerInch(), 96);
  // Designed at 192 and shown at 96, sizes are halved: 400 by 240 becomes 200 by 120. The form's
  // own Left is not scaled. The edit's 20, 40, 200, 60 becomes 10, 20, 100, 30, which ends at 110,
  // 50.
  EXPECT_EQ(F->Left(), 300);
  EXPECT_EQ(F->ClientWidth(), 200);
  EXPECT_EQ(F->ClientHeight(), 120);
  auto* E = dynamic_cast<TTestEdit*>(F->FindComponent("Edit1"));
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->BoundsRect(), TRect(10, 20, 110, 50));
}

TEST_F(FormsTest, ADerivedFormNeedsItsResource) {
  ExpectRaises<EResNotFound>([&] { NewForm<TNoResourceForm>(App); }, "Resource TNoResourceForm not found");
  // A form made with CreateNew reads none; a plain TForm needs none.
  const Integer Count = Screen()->CustomFormCount();
  // Has no owner, so the unique_ptr frees it; New below belongs to App. These two make up the
  // Count + 2.
  std::unique_ptr<TForm> Plain(NewForm<TForm>(nullptr));
  bool Created = false;
  auto* New = new TNoResourceForm(App, 0);
  New->SetOnCreate([&](TObject*) { Created = true; });
  // OnCreate fires from AfterConstruction, which a plain new does not call. That leaves room to
  // set the handler first.
  New->AfterConstruction();
  EXPECT_TRUE(Created);
  EXPECT_EQ(Screen()->CustomFormCount(), Count + 2);
}

TEST_F(FormsTest, CreateFormReadsTheFormResourceThenRunsOnCreate) {
  RegisterClass(TTestEdit::StaticClass());
  TResourceModule Module("forms test");
  const String Text =
      "object ResourcedForm: TResourcedForm\n"
      "  Caption = 'From the resource'\n"
      "  OnCreate = FormCreate\n"
      "  object Edit1: TTestEdit\n"
      "    Left = 4\n"
      "  end\n"
      "end\n";
  // The resource is found by the name of the form's class, and its content may be the text form as
  // it stands.
  Module.AddResource(RT_RCDATA, "TResourcedForm", Text.data(), Text.size());
  RegisterResourceModule(&Module);
  TResourcedForm* F = nullptr;
  // Lets FormCreate check that CreateForm has stored the new form in F before OnCreate runs, so
  // that event code can already use the variable.
  TResourcedForm::LastReference = &F;
  App->CreateForm(F);
  // The registrations are global and Module is a local, so all of this is undone before the ASSERT
  // below, which may leave the function early.
  UnregisterResourceModule(&Module);
  UnRegisterClass(TTestEdit::StaticClass());
  TResourcedForm::LastReference = nullptr;
  ASSERT_NE(F, nullptr);
  EXPECT_EQ(F->Caption(), "From the resource");
  EXPECT_TRUE(F->CreatedWithChild);
  EXPECT_TRUE(F->ReferenceSetBeforeCreate);
  ASSERT_EQ(F->ControlCount(), 1);
  EXPECT_EQ(F->Controls(0)->Left(), 4);
  EXPECT_EQ(App->MainForm(), F);
}

TEST_F(FormsTest, DataModulesAreListedByTheScreen) {
  const Integer Count = Screen()->DataModuleCount();
  bool Created = false;
  auto* D = new TDataModule(nullptr, 0);
  D->SetOnCreate([&](TObject*) { Created = true; });
  D->AfterConstruction();
  EXPECT_TRUE(Created);
  EXPECT_EQ(Screen()->DataModuleCount(), Count + 1);
  // A new module is appended, so its index is the old count.
  EXPECT_EQ(Screen()->DataModules(Count), D);
  // OnDestroy still finds the owned components.
  new TTimer(D);
  // Starts at -1 so that a handler that never ran differs from one that found no components.
  Integer OwnedAtDestroy = -1;
  D->SetOnDestroy([&](TObject* Sender) { OwnedAtDestroy = static_cast<TComponent*>(Sender)->ComponentCount(); });
  delete D;
  EXPECT_EQ(OwnedAtDestroy, 1);
  EXPECT_EQ(Screen()->DataModuleCount(), Count);
}

TEST_F(FormsTest, AFrameHoldsItsControlsOnAForm) {
  TForm* F = MakeForm();
  auto* Fr = new TFrame(F);
  Fr->SetName("Frame1");
  Fr->AfterConstruction();
  Fr->SetParent(F);
  auto* E = new TTestEdit(Fr);
  E->SetName("Edit1");
  // The frame both owns and parents the edit, so GetChildren with the frame as root lists it.
  // GetParentForm climbs from the edit through the frame to F.
  E->SetParent(Fr);
  EXPECT_TRUE(Fr->ParentBackground());
  std::vector<String> Children;
  Fr->GetChildren([&](TComponent* C) { Children.push_back(C->Name()); }, Fr);
  EXPECT_EQ(Children, (std::vector<String>{"Edit1"}));
  EXPECT_EQ(GetParentForm(E), F);
}

// ---------------------------------------------------------------- scrolling

TEST_F(FormsTest, AScrollBoxScrollsAControlIntoView) {
  TForm* F = MakeForm();
  auto* Box = new TScrollBox(F);
  Box->SetParent(F);
  // Without a border the client area is the full 100 by 100, which the exact positions below
  // depend on.
  Box->SetBorderStyle(bsNone);
  Box->SetBounds(0, 0, 100, 100);
  auto* E = new TTestEdit(F);
  E->SetParent(Box);
  E->SetBounds(10, 250, 50, 20);
  // The range reaches the bottom of the lowest control, 250 + 20 = 270. The edit's right edge, 10
  // + 50 = 60, fits the width, so there is no horizontal bar.
  EXPECT_EQ(Box->VertScrollBar()->Range(), 270);
  EXPECT_TRUE(Box->VertScrollBar()->IsScrollBarVisible());
  EXPECT_FALSE(Box->HorzScrollBar()->IsScrollBarVisible());
  Box->ScrollInView(E);
  // Bringing the bottom edge into view takes 270 - 100 = 170, which is also the furthest position
  // and so the limit for 1000 below. The edit's Top moves with it: 250 - 170 = 80.
  EXPECT_EQ(Box->VertScrollBar()->Position(), 170);
  EXPECT_EQ(E->Top(), 80);
  Box->VertScrollBar()->SetPosition(1000);
  EXPECT_EQ(Box->VertScrollBar()->Position(), 170);
  Box->VertScrollBar()->SetPosition(0);
  EXPECT_EQ(E->Top(), 250);
  // The scroll messages of the box's own bar.
  Box->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
  // One line is 8 pixels here. The thumb message further down carries its position in the high
  // word, and 250 - 40 gives the Top of 210.
  EXPECT_EQ(Box->VertScrollBar()->Position(), 8);
  Box->Perform(WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(Box->VertScrollBar()->Position(), 170);
  Box->Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40), 0);
  EXPECT_EQ(Box->VertScrollBar()->Position(), 40);
  EXPECT_EQ(E->Top(), 210);
  Box->Perform(WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(E->Top(), 250);
}

}  // namespace
}  // namespace vx::test
