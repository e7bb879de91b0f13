// Forms follow what the window system does to their windows: moves and
// sizes, minimising and maximising, and the keyboard going to another
// program and back.
#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx::test {

namespace {

// Plays the window system through the headless backend and checks how forms react. A test shows
// its forms, finds the backend surface behind a form's window, reports a change on that surface
// through one of Headless's Simulate calls, and reads the form, the application or the focus back.
// Drain has to come between a simulated change and the checks. Handlers are installed after the
// forms are shown and drained, so what they record comes from the simulated change and not from
// showing.
class FormsWindowSystemTest : public TFormsTest {
 protected:
  // Matches by window handle and gives nullptr when no surface belongs to that window.
  TBackendSurface* SurfaceOf(TWinControl* C) const {
    for (TBackendSurface* S : Headless->Surfaces())
      if (S->Owner() == C->Handle()) return S;
    return nullptr;
  }
  // What the handlers saw; members, since handlers may still run while the
  // application goes in TearDown.
  std::vector<String> Events;
  Integer Resizes = 0;
  // Only tells whether the event came at all since Events was last cleared; order and repeats go
  // unnoticed.
  bool Saw(const String& E) const { return std::find(Events.begin(), Events.end(), E) != Events.end(); }
};

}  // namespace

TEST_F(FormsWindowSystemTest, MovesAndSizesShowInTheFormsBoundsAndFireOnResize) {
  TForm* F = MakeForm(TRect(100, 100, 420, 340));
  F->Show();
  Drain();
  F->SetOnResize([&](TObject*) { ++Resizes; });
  TBackendSurface* S = SurfaceOf(F);
  ASSERT_NE(S, nullptr);
  struct TCase {
    TRect Bounds;
    bool Resized;
  };
  // The form starts as 320 x 240 at (100, 100). The first case moves it to (250, 180) at the same
  // size, so OnResize must stay silent; the other two change the size as well.
  for (const TCase& C : {TCase{Bounds(250, 180, 320, 240), false}, TCase{Bounds(250, 180, 500, 400), true},
                         TCase{Bounds(0, 0, 640, 480), true}}) {
    // The counter runs on across the cases, so each one compares with its own start. One size
    // change may fire OnResize more than once.
    const Integer Before = Resizes;
    Headless->SimulateWindowManagerBounds(S, C.Bounds);
    Drain();
    EXPECT_EQ(F->Left(), C.Bounds.Left);
    EXPECT_EQ(F->Top(), C.Bounds.Top);
    EXPECT_EQ(F->Width(), C.Bounds.Width());
    EXPECT_EQ(F->Height(), C.Bounds.Height());
    EXPECT_EQ(Resizes > Before, C.Resized) << C.Bounds.Width();
  }
}

TEST_F(FormsWindowSystemTest, ConstraintsCorrectTheWindowSystemsSize) {
  TForm* F = MakeForm(TRect(100, 100, 420, 340));
  F->Constraints()->SetMinWidth(300);
  F->Constraints()->SetMinHeight(200);
  F->Show();
  Drain();
  TBackendSurface* S = SurfaceOf(F);
  ASSERT_NE(S, nullptr);
  // 150 x 120 is below both minimums, so the form must end at 300 x 200.
  Headless->SimulateWindowManagerBounds(S, Bounds(100, 100, 150, 120));
  Drain();
  EXPECT_EQ(F->Width(), 300);
  EXPECT_EQ(F->Height(), 200);
  // The correction has to reach the surface too; otherwise the form and its window would disagree
  // about the size. The position stays as the window system gave it.
  EXPECT_EQ(S->Bounds(), Bounds(100, 100, 300, 200));
}

TEST_F(FormsWindowSystemTest, WindowStateFollowsTheWindowSystem) {
  TForm* F = MakeForm();
  F->Show();
  Drain();
  TBackendSurface* S = SurfaceOf(F);
  ASSERT_NE(S, nullptr);
  struct TCase {
    TBackendWindowState State;
    TWindowState Expected;
  };
  // The cases run in order on one form: wsNormal between the others shows that each state is also
  // left again. Full screen has no state of its own here and reads as wsMaximized.
  for (const TCase& C : {TCase{bwsMinimized, wsMinimized}, TCase{bwsNormal, wsNormal}, TCase{bwsMaximized, wsMaximized},
                         TCase{bwsNormal, wsNormal}, TCase{bwsFullScreen, wsMaximized}}) {
    Headless->SimulateWindowManagerState(S, C.State);
    Drain();
    EXPECT_EQ(F->WindowState(), C.Expected) << C.State;
  }
  // And the other way: the form's own state is asked of the window system.
  F->SetWindowState(wsNormal);
  // The loop ended in full screen with the form at wsMaximized, so asking for wsNormal is a real
  // change that must reach the surface.
  Drain();
  EXPECT_EQ(THeadlessBackend::SurfaceState(S), bwsNormal);
  F->SetWindowState(wsMinimized);
  Drain();
  EXPECT_EQ(THeadlessBackend::SurfaceState(S), bwsMinimized);
}

TEST_F(FormsWindowSystemTest, AnotherProgramTakingTheKeyboardDeactivatesAndBack) {
  TForm* F = MakeForm();
  auto* A = new TTestEdit(F);
  A->SetParent(F);
  auto* B = new TTestEdit(F);
  B->SetParent(F);
  B->SetTop(40);
  F->Show();
  Drain();
  // B and not A, which was created first: a form that merely focused its first control on return
  // would fail the last checks.
  B->SetFocus();
  Drain();
  ASSERT_EQ(F->ActiveControl(), B);
  App->SetOnActivate([&](TObject*) { Events.push_back("app+"); });
  App->SetOnDeactivate([&](TObject*) { Events.push_back("app-"); });
  F->SetOnActivate([&](TObject*) { Events.push_back("form+"); });
  F->SetOnDeactivate([&](TObject*) { Events.push_back("form-"); });
  TBackendSurface* S = SurfaceOf(F);
  ASSERT_NE(S, nullptr);

  Headless->SimulateActivation(S, false);
  Drain();
  EXPECT_FALSE(App->Active());
  // While another program has the keyboard, no window of this one holds the focus.
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_TRUE(Saw("app-"));

  // Cleared so that "app+" below can only come from the activation that follows.
  Events.clear();
  Headless->SimulateActivation(S, true);
  Drain();
  EXPECT_TRUE(App->Active());
  EXPECT_TRUE(Saw("app+"));
  // The control that had the focus has it again.
  EXPECT_EQ(GetFocus(), B->Handle());
  EXPECT_EQ(F->ActiveControl(), B);
}

TEST_F(FormsWindowSystemTest, SwitchingBetweenTwoFormsKeepsTheApplicationActive) {
  TForm* F1 = MakeForm(TRect(0, 0, 300, 200));
  TForm* F2 = MakeForm(TRect(400, 0, 700, 200));
  F1->Show();
  F2->Show();
  Drain();
  App->SetOnActivate([&](TObject*) { Events.push_back("app+"); });
  App->SetOnDeactivate([&](TObject*) { Events.push_back("app-"); });
  F1->SetOnActivate([&](TObject*) { Events.push_back("f1+"); });
  F2->SetOnDeactivate([&](TObject*) { Events.push_back("f2-"); });
  // F2 was shown last and so starts as the active window; without that, the switch to F1 would
  // prove nothing.
  ASSERT_EQ(GetActiveWindow(), F2->Handle());
  // F1's gain is reported before F2's loss, with no Drain between them. Taking the late loss for
  // the whole application going inactive would fire "app-".
  Headless->SimulateActivation(SurfaceOf(F1), true);
  // The old window's loss comes after its activation moved on: nothing more.
  Headless->SimulateActivation(SurfaceOf(F2), false);
  Drain();
  EXPECT_EQ(GetActiveWindow(), F1->Handle());
  EXPECT_TRUE(App->Active());
  EXPECT_FALSE(Saw("app-"));
  EXPECT_TRUE(Saw("f1+"));
  EXPECT_TRUE(Saw("f2-"));
}

TEST_F(FormsWindowSystemTest, ClickingTheOwnerOfAModalFormBringsTheModalFormForward) {
  TForm* Main = MakeForm(TRect(0, 0, 500, 400));
  Main->Show();
  Drain();
  TForm* Dialog = MakeForm(TRect(100, 100, 300, 250));
  Integer Step = 0;
  bool RedirectedToDialog = false;
  Integer Presented = 0;
  // ShowModal does not return until the dialog ends, so the user's part must be in place
  // beforehand and run from the idle handler inside the modal loop. Results go into locals and are
  // checked after it returns.
  Headless->SetOnIdle([&] {
    // Idle can come many times; only the first call acts.
    if (Step++ != 0) return;
    TBackendSurface* SD = SurfaceOf(Dialog);
    // Showing the dialog may already have presented it, so only presents after this count are
    // measured.
    const Integer Before = THeadlessBackend::PresentCount(SD);
    Headless->SimulateActivation(SurfaceOf(Main), true);
    ProcessPendingMessages();
    RedirectedToDialog = GetActiveWindow() == Dialog->Handle();
    Presented = THeadlessBackend::PresentCount(SD) - Before;
    // Ends the modal loop; without it ShowModal would keep waiting.
    Dialog->SetModalResult(mrOk);
  });
  EXPECT_EQ(Dialog->ShowModal(), mrOk);
  EXPECT_TRUE(RedirectedToDialog);
  EXPECT_EQ(Presented, 1);
}

}  // namespace vx::test
