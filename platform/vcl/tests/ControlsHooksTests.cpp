// The hooks that higher units install, canvases of controls outside
// painting, showing, hit testing and cancel mode.

#include <algorithm>

#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/tests/ControlsTestSupport.h"

namespace vx::test {
namespace {

// Checks what the controls layer reports to hooks installed from outside, and how controls answer
// questions about cursor, canvas, visibility, hit testing and window creation. The fixture
// remembers the hooks in force before anything else is set up and puts them back afterwards, so
// tests may install changed copies. Small control classes override one handler each to record a
// message or change an answer. Most tests add controls under the white root R, act through
// Headless or Perform, and compare the effect.
class HooksTest : public ControlsTest {
 protected:
  void SetUp() override {
    // Taken before the base setup, so the hooks restored later are those in force before this
    // test.
    Saved = ControlApplicationHooks();
    ControlsTest::SetUp();
    R = MakeRoot();
    R->SetColor(clWhite);
    Drain();
  }
  void TearDown() override {
    // Must come before the base teardown. The hooks a test installs refer to its local variables,
    // which are gone by now, and destroying the controls would call them.
    SetControlApplicationHooks(Saved);
    ControlsTest::TearDown();
  }
  TProbe* R = nullptr;
  TControlApplicationHooks Saved;
};

TEST_F(HooksTest, TheApplicationHearsOfMouseMovesFocusChangesAndDestroyedControls) {
  std::vector<TControl*> Moves, Gone;
  std::vector<std::pair<TWinControl*, TWinControl*>> Focus;
  // Starting from a copy keeps the hooks that this test does not replace.
  TControlApplicationHooks H = Saved;
  // The application's own hooks keep running.
  H.HintMouseMessage = [&](TControl* C, TMessage& M) {
    EXPECT_EQ(M.Msg, WM_MOUSEMOVE);
    Moves.push_back(C);
    if (Saved.HintMouseMessage) Saved.HintMouseMessage(C, M);
  };
  H.ControlDestroyed = [&](TControl* C) {
    Gone.push_back(C);
    if (Saved.ControlDestroyed) Saved.ControlDestroyed(C);
  };
  H.FocusedControlChanged = [&](TWinControl* Root, TWinControl* C) {
    Focus.emplace_back(Root, C);
    if (Saved.FocusedControlChanged) Saved.FocusedControlChanged(Root, C);
  };
  SetControlApplicationHooks(H);
  auto* Box = Add<TBox>(R, "Box", Bounds(10, 10, 20, 20));
  auto* W = Add<TProbe>(R, "W", Bounds(50, 10, 20, 20));
  Drain();
  Headless->MouseMove(Screen(15, 15));
  Drain();
  Headless->Click(bmbLeft, Screen(15, 15));
  Drain();
  // The click at the same point adds no entry, because the hook hears of moves and not of button
  // messages.
  EXPECT_EQ(Moves, (std::vector<TControl*>{Box})) << "the deepest control, for moves only";
  W->SetFocus();
  EXPECT_EQ(Focus, (std::vector<std::pair<TWinControl*, TWinControl*>>{{R, W}}));
  delete Box;
  // The deleted control's address is only compared here, never used to reach the object.
  EXPECT_EQ(Gone, (std::vector<TControl*>{Box}));
}

TEST_F(HooksTest, TheScreenCursorAndControlCursorsAreSetOverTheClientArea) {
  auto* W = Add<TProbe>(R, "W", Bounds(50, 10, 40, 40));
  auto* Box = Add<TBox>(W, "Box", Bounds(0, 0, 10, 10));
  W->SetCursor(crHandPoint);
  Box->SetCursor(crIBeam);
  // (70, 30) is inside W but outside Box. Box sits in W's corner and covers 50 to 60 by 10 to 20
  // in R, so (52, 12) below falls on it.
  Headless->MouseMove(Screen(70, 30));
  Drain();
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
  Headless->MouseMove(Screen(52, 12));
  Drain();
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_IBEAM)) << "a graphic child's cursor";
  TControlApplicationHooks H = Saved;
  H.ScreenCursor = [] { return crHourGlass; };
  SetControlApplicationHooks(H);
  // The cursor is chosen when the mouse moves, so the new hook shows its effect after another
  // move.
  Headless->MouseMove(Screen(70, 31));
  Drain();
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT)) << "the screen's cursor wins";
}

TEST_F(HooksTest, AGraphicControlsCanvasDrawsOnItsParentOutsidePainting) {
  auto* Box = Add<TBox>(R, "Box", Bounds(20, 20, 30, 30));
  Box->SetColor(clWhite);
  Drain();
  Box->Canvas()->Brush()->SetColor(clRed);
  // The rectangle is in the control's own coordinates and far larger than its 30 by 30 pixels.
  // Unclipped it would reach 120 in R and colour the point (60, 60) as well.
  Box->Canvas()->FillRect(TRect(0, 0, 100, 100));
  static_cast<TControlCanvas*>(Box->Canvas())->FreeHandle();
  const UInt32 In = Headless->ScreenPixel(HostX + 25, HostY + 25);
  const UInt32 Out = Headless->ScreenPixel(HostX + 60, HostY + 60);
  // The screen pixel has red in its high byte, the reverse of TColor, where clRed is 0x0000FF.
  EXPECT_EQ(In, 0xFF0000u) << "moved to the control";
  EXPECT_EQ(Out, 0xFFFFFFu) << "clipped to the control";
  // A graphic control draws on its parent's window, so without a parent there is nothing to draw
  // on. The name is set because the error text quotes it.
  auto* Lone = new TBox(nullptr);
  Lone->SetName("Lone");
  ExpectRaises<EInvalidOperation>([&] { Lone->Canvas()->FillRect(TRect(0, 0, 1, 1)); },
                                  "Control 'Lone' has no parent window");
  delete Lone;
}

TEST_F(HooksTest, ShowingFollowsVisibleUpTheParents) {
  auto* P = Add<TProbe>(R, "P", Bounds(10, 10, 100, 100));
  auto* C = Add<TProbe>(P, "C", Bounds(10, 10, 20, 20));
  auto* Box = Add<TBox>(P, "Box", Bounds(40, 10, 20, 20));
  EXPECT_TRUE(P->Showing());
  EXPECT_TRUE(C->Showing());
  EXPECT_TRUE(Box->Showing());
  EXPECT_TRUE(IsWindowVisible(C->Handle()));
  P->Hide();
  EXPECT_FALSE(P->Showing());
  // Box was not hidden itself; Showing is false because its parent is.
  EXPECT_FALSE(Box->Showing());
  EXPECT_FALSE(IsWindowVisible(C->Handle()));
  P->Show();
  EXPECT_TRUE(IsWindowVisible(C->Handle()));
  C->SetVisible(false);
  EXPECT_FALSE(C->Showing());
  EXPECT_FALSE(IsWindowVisible(C->Handle()));
}

// A graphic control that is only "there" in its left half.
class THalf : public TBox {
 public:
  using TBox::TBox;

 protected:
  // The point is relative to the control. With a width of 40, X = 5 gives 1 (hit) and X = 35 gives
  // 0, which lets the search go on to the control below.
  void CMHitTest(TMessage& M) override { M.Result = LParamToPoint(M.LParam).X < Width() / 2 ? 1 : 0; }
};

TEST_F(HooksTest, HitTestingDecidesWhichControlIsUnderAPoint) {
  auto* Under = Add<TBox>(R, "Under", Bounds(10, 10, 40, 40));
  // Added later at the same place, so Half lies above Under and is asked first.
  auto* Half = Add<THalf>(R, "Half", Bounds(10, 10, 40, 40));
  EXPECT_EQ(R->ControlAtPos(TPoint(15, 15), false), Half);
  EXPECT_EQ(R->ControlAtPos(TPoint(45, 15), false), Under);
  Half->SetEnabled(false);
  // With false a disabled control is passed over and the one below is found; true in the next
  // check lets it be found again.
  EXPECT_EQ(R->ControlAtPos(TPoint(15, 15), false), Under);
  EXPECT_EQ(R->ControlAtPos(TPoint(15, 15), true), Half);
  EXPECT_EQ(R->ControlAtPos(TPoint(100, 100), true), nullptr);
}

// A control that closes something (a drop-down) on cancel mode.
class TDropDown : public TProbe {
 public:
  using TProbe::TProbe;
  Integer Cancels = 0;

 protected:
  void CMCancelMode(TMessage& M) override {
    // The message names the control that was pressed. A press on the drop-down itself is not
    // counted, since that should not close it.
    if (MessageControl(M) != this) ++Cancels;
    TProbe::CMCancelMode(M);
  }
};

TEST_F(HooksTest, PressingAnotherControlSendsCancelModeToTheFocusedOne) {
  auto* D = Add<TDropDown>(R, "D", Bounds(10, 10, 40, 20));
  Add<TBox>(R, "Box", Bounds(100, 100, 40, 40));
  // The focus decides who gets the message: D is told although the press lands on a different
  // control.
  D->SetFocus();
  Headless->Click(bmbLeft, Screen(110, 110));
  Drain();
  EXPECT_EQ(D->Cancels, 1);
}

TEST_F(HooksTest, SelectFirstFocusesTheFirstTabStop) {
  auto* A = Add<TProbe>(R, "A", Bounds(10, 10, 40, 20));
  auto* B = Add<TProbe>(R, "B", Bounds(10, 40, 40, 20));
  B->SetTabStop(true);
  // A comes first in order but is no tab stop, so B is chosen.
  R->SelectFirst();
  EXPECT_TRUE(B->Focused());
  B->SetTabStop(false);
  R->SelectFirst();
  EXPECT_TRUE(A->Focused()) << "without tab stops: the first that can take the focus";
}


// Counts the control messages it gets and what they carry.
class TCounter : public TProbe {
 public:
  using TProbe::TProbe;
  std::vector<std::pair<UINT, LPARAM>> Got;

 protected:
  void WndProc(TMessage& M) override {
    // Recorded before the inherited handling, so Got holds the parameter as it arrived. Only
    // messages in the 0x100 values from CM_BASE on are kept.
    if (M.Msg >= CM_BASE && M.Msg < CM_BASE + 0x100) Got.emplace_back(M.Msg, M.LParam);
    TProbe::WndProc(M);
  }
};

TEST_F(HooksTest, NotificationsTravelAsTheClassLibraryRoutesThem) {
  auto* P = Add<TCounter>(R, "P", Bounds(10, 10, 100, 100));
  auto* C = Add<TCounter>(P, "C", Bounds(10, 10, 20, 20));
  // Both the message and its parameter must match, which lets a test tell apart two uses of one
  // message.
  auto Has = [](TCounter* X, UINT Msg, LPARAM L) {
    return std::find(X->Got.begin(), X->Got.end(), std::make_pair(Msg, L)) != X->Got.end();
  };
  // System colours changed: every control hears it.
  R->Perform(CM_SYSCOLORCHANGE, 0, 0);
  EXPECT_TRUE(Has(P, CM_SYSCOLORCHANGE, 0));
  EXPECT_TRUE(Has(C, CM_SYSCOLORCHANGE, 0));
  // A change goes up to the parents with the control that changed.
  C->Perform(CM_CHANGED, 0, 0);
  // The parent receives the changed control as the parameter, although the message was sent with
  // 0.
  EXPECT_TRUE(Has(P, CM_CHANGED, reinterpret_cast<LPARAM>(C)));
  // Insertion and removal tell the parent.
  auto* Box = Add<TBox>(P, "Box", Bounds(40, 10, 5, 5));
  // The parameter tells the two cases apart: 1 for insertion, 0 for removal.
  EXPECT_TRUE(Has(P, CM_CONTROLCHANGE, 1));
  delete Box;
  EXPECT_TRUE(Has(P, CM_CONTROLCHANGE, 0));
  // Hints: shown as they are, with the pause left alone; design hit tests say no.
  THintInfo Info;
  Info.HintStr = "tip";
  EXPECT_EQ(C->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info)), 0);
  EXPECT_EQ(Info.HintStr, "tip");
  Integer Pause = 500;
  EXPECT_EQ(C->Perform(CM_HINTSHOWPAUSE, 1, reinterpret_cast<LPARAM>(&Pause)), 0);
  EXPECT_EQ(Pause, 500);
  EXPECT_EQ(C->Perform(CM_DESIGNHITTEST, 0, PointToLParam(TPoint(1, 1))), 0);
  // The view points at the caller's own THintInfo, so changes made through it reach the sender.
  EXPECT_EQ(TCMHintShow::From(TMessage{CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info), 0}).HintInfo, &Info);
  // Enabling and showing changes reach the control itself.
  C->Got.clear();
  C->SetEnabled(false);
  C->SetVisible(false);
  C->SetCursor(crCross);
  C->SetText("t");
  EXPECT_TRUE(Has(C, CM_ENABLEDCHANGED, 0));
  EXPECT_TRUE(Has(C, CM_VISIBLECHANGED, 0));
  // Hiding C brings this message as well as CM_VISIBLECHANGED, because C was on the screen until
  // then.
  EXPECT_TRUE(Has(C, CM_SHOWINGCHANGED, 0));
  EXPECT_TRUE(Has(C, CM_CURSORCHANGED, 0));
  EXPECT_TRUE(Has(C, CM_TEXTCHANGED, 0));
  EXPECT_FALSE(IsWindowEnabled(C->Handle()));
  // Re-creating: a CM_RECREATEWND makes a new window.
  HWND Old = P->Handle();
  P->Perform(CM_RECREATEWND, 0, 0);
  EXPECT_NE(P->Handle(), Old);
}

// A control with a sunken client edge and its own window class style.
class TEdged : public TProbe {
 public:
  using TProbe::TProbe;

 protected:
  // The inherited call fills in Params first, and the changes after it adjust the result. The
  // class name differs because the double-click style belongs to the window class, not to one
  // window: under a shared name, controls such as D below could not keep theirs.
  void CreateParams(TCreateParams& Params) override {
    TProbe::CreateParams(Params);
    Params.ExStyle |= WS_EX_CLIENTEDGE;
    Params.WindowClass.style &= ~CS_DBLCLKS;
    Params.WinClassName = "VxEdgedControl";
  }
};

TEST_F(HooksTest, CreateParamsDecideTheWindow) {
  auto* E = Add<TEdged>(R, "E", Bounds(10, 10, 60, 40));
  // Set before the handle is read, so the window carries WS_TABSTOP. D is disabled early in the
  // same way and shows WS_DISABLED.
  E->SetTabStop(true);
  auto* D = Add<TProbe>(R, "D", Bounds(100, 10, 60, 40));
  D->SetEnabled(false);
  HWND H = E->Handle();
  const DWORD Style = static_cast<DWORD>(GetWindowLong(H, GWL_STYLE));
  EXPECT_TRUE(Style & WS_CHILD);
  EXPECT_TRUE(Style & WS_CLIPSIBLINGS);
  EXPECT_TRUE(Style & WS_TABSTOP);
  EXPECT_TRUE(static_cast<DWORD>(GetWindowLong(H, GWL_EXSTYLE)) & WS_EX_CLIENTEDGE);
  EXPECT_EQ(GetClassLong(H, GCL_STYLE) & CS_DBLCLKS, 0u);
  EXPECT_EQ(GetParent(H), R->Handle()) << "WndParent is the parent's window";
  char Name[64];
  GetClassName(H, Name, sizeof Name);
  EXPECT_STREQ(Name, "VxEdgedControl");
  // 60 - 2 * 2 = 56 across and 40 - 2 * 2 = 36 down.
  EXPECT_EQ(E->ClientRect(), TRect(0, 0, 56, 36)) << "the client edge takes two pixels a side";
  EXPECT_TRUE(static_cast<DWORD>(GetWindowLong(D->Handle(), GWL_STYLE)) & WS_DISABLED);
  EXPECT_TRUE(GetClassLong(D->Handle(), GCL_STYLE) & CS_DBLCLKS);
  EXPECT_EQ(FindControl(H), E);
}

TEST(ControlsShiftState, MouseKeysAndKeyDataBecomeShiftStates) {
  struct TCase {
    WPARAM Keys;
    TShiftState Expected;
  };
  // Button and modifier bits are translated independently, so a combination yields the set of
  // both.
  const TCase Cases[] = {
      {0, TShiftState()},
      {MK_LBUTTON, TShiftState{ssLeft}},
      {MK_RBUTTON | MK_SHIFT, TShiftState{ssRight, ssShift}},
      {MK_MBUTTON | MK_CONTROL, TShiftState{ssMiddle, ssCtrl}},
  };
  for (const TCase& T : Cases) EXPECT_EQ(KeysToShiftState(T.Keys), T.Expected) << T.Keys;
  EXPECT_TRUE(KeyDataToShiftState(0x20000000).Contains(ssAlt));
  EXPECT_FALSE(KeyDataToShiftState(0).Contains(ssAlt));
  // An aligned control is anchored to the sides it touches: all four when it fills the client
  // area, all but the top when it sits at the bottom.
  EXPECT_EQ(AnchorAlign(alClient), (TAnchors{akLeft, akTop, akRight, akBottom}));
  EXPECT_EQ(AnchorAlign(alBottom), (TAnchors{akLeft, akRight, akBottom}));
  EXPECT_EQ(AnchorAlign(alNone), DefaultAnchors());
}

}  // namespace
}  // namespace vx::test
