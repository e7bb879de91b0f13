// Focus, tab order and the key path of windowed controls.

#include <algorithm>

#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/tests/ControlsTestSupport.h"

namespace vx::test {
namespace {

using Log = std::vector<std::string>;

// Checks how focus moves between windowed controls and which messages a key runs through before a
// control sees it as a key press. The fixture puts three tab stops, A, B and C, under one root,
// and the probes write what they receive to the shared ControlLog. Tests move the focus directly
// or by keys, let Drain process the messages and compare the log after filtering it here. A line
// is kept, once and in log order, when it contains one of the given strings anywhere. The log must
// therefore be cleared just before the step being measured.
Log Only(const std::vector<std::string>& Prefixes) {
  Log R;
  for (const auto& L : ControlLog())
    for (const auto& P : Prefixes)
      if (L.find(P) != std::string::npos) {
        R.push_back(L);
        break;
      }
  return R;
}

class FocusTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    R = MakeRoot();
    A = Add<TProbe>(R, "A", Bounds(10, 10, 50, 20));
    B = Add<TProbe>(R, "B", Bounds(10, 40, 50, 20));
    C = Add<TProbe>(R, "C", Bounds(10, 70, 50, 20));
    // Probes are not tab stops on their own, and Tab would pass them by.
    for (TProbe* P : {A, B, C}) P->SetTabStop(true);
    // Messages left from creating the controls are processed before the log is cleared; otherwise
    // they could show up in a test's log.
    Drain();
    ControlLog().clear();
  }
  TProbe* R = nullptr;
  TProbe *A = nullptr, *B = nullptr, *C = nullptr;
};

TEST_F(FocusTest, FocusChangeSendsKillFocusThenSetFocusWithExitBeforeEnter) {
  A->SetFocus();
  EXPECT_TRUE(A->Focused());
  EXPECT_EQ(R->FocusedControl(), A);
  ControlLog().clear();
  B->SetFocus();
  EXPECT_TRUE(B->Focused());
  // Both window messages come before the Exit and Enter notices, so by the time A hears Exit, B
  // already has the focus.
  EXPECT_EQ(Only({":WM_", ":Enter", ":Exit"}),
            (Log{"A:WM_KILLFOCUS", "B:WM_SETFOCUS", "A:Exit", "B:Enter"}));
  EXPECT_EQ(R->FocusedControl(), B);
}

TEST_F(FocusTest, EnterAndExitRunAlongTheParentsBetweenOldAndNewControl) {
  auto* P = Add<TProbe>(R, "P", Bounds(100, 10, 200, 200));
  auto* Inner = Add<TProbe>(P, "Inner", Bounds(10, 10, 50, 20));
  Drain();
  A->SetFocus();
  ControlLog().clear();
  Inner->SetFocus();
  // Entering goes from the outer control to the inner one, and leaving below goes the other way.
  // The root holds both the old and the new control, so it gets neither notice.
  EXPECT_EQ(Only({":Enter", ":Exit"}), (Log{"A:Exit", "P:Enter", "Inner:Enter"}));
  ControlLog().clear();
  B->SetFocus();
  EXPECT_EQ(Only({":Enter", ":Exit"}), (Log{"Inner:Exit", "P:Exit", "B:Enter"}));
}

TEST_F(FocusTest, TabMovesInTabOrderSkippingWhatCannotTakeTheFocus) {
  A->SetFocus();
  Headless->KeyPress(VK_TAB);
  Drain();
  EXPECT_TRUE(B->Focused());
  Headless->KeyPress(VK_TAB);
  Drain();
  EXPECT_TRUE(C->Focused());
  Headless->KeyPress(VK_TAB);
  Drain();
  EXPECT_TRUE(A->Focused()) << "wraps round";
  Headless->KeyPress(VK_TAB, TKeyModifiers{kmShift});
  Drain();
  EXPECT_TRUE(C->Focused()) << "Shift+Tab goes back";

  B->SetTabStop(false);
  A->SetFocus();
  Headless->KeyPress(VK_TAB);
  Drain();
  EXPECT_TRUE(C->Focused()) << "no tab stop";
  // The tab stop is given back so that the next check depends on the disabled state alone.
  B->SetTabStop(true);
  B->SetEnabled(false);
  A->SetFocus();
  Headless->KeyPress(VK_TAB);
  Drain();
  EXPECT_TRUE(C->Focused()) << "disabled";
}

TEST_F(FocusTest, AUsedUpKeyTypesNoCharacter) {
  std::vector<Char> Typed;
  // Both controls listen, because Tab moves the focus between the key and its character, and a
  // stray character could reach either one.
  for (TProbe* P : {A, B}) P->SetOnKeyPress([&](TObject*, Char& Ch) { Typed.push_back(Ch); });
  A->SetFocus();
  Headless->KeyPress(VK_TAB);
  Drain();
  EXPECT_TRUE(B->Focused());
  EXPECT_TRUE(Typed.empty());
  Headless->KeyPress('Q');
  Drain();
  // The key code is the capital letter, but without Shift it types a small one.
  EXPECT_EQ(Typed, (std::vector<Char>{U'q'}));
}

TEST_F(FocusTest, AKeyTheApplicationLoopReflectedIsNotReflectedAgain) {
  A->SetFocus();
  Drain();
  ControlLog().clear();
  Headless->KeyDown('K');
  MSG Msg;
  // Stands in for the application's loop: IsKeyMsg reflects the key to the control first, and only
  // a message it does not use up is translated and dispatched. Dispatching brings the same key to
  // the control again, which is where a second reflection would show in the log.
  while (PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE)) {
    TMessage M;
    M.Msg = Msg.message;
    M.WParam = Msg.wParam;
    M.LParam = Msg.lParam;
    TWinControl* C = FindControl(Msg.hwnd);
    if (C && C->IsKeyMsg(M)) continue;
    TranslateMessage(&Msg);
    DispatchMessage(&Msg);
  }
  Headless->KeyUp('K');
  Drain();
  EXPECT_EQ(Only({"CN_KEYDOWN"}).size(), 1u);
  // The search is case-sensitive, so "KeyDown" does not match the CN_KEYDOWN line counted above.
  EXPECT_EQ(Only({"KeyDown"}).size(), 1u);
}

TEST_F(FocusTest, TabOrderIsKeptPerParentAndClamped) {
  EXPECT_EQ(A->TabOrder(), 0);
  EXPECT_EQ(C->TabOrder(), 2);
  // Moving C to the front shifts A to 1 and B to 2.
  C->SetTabOrder(0);
  EXPECT_EQ(C->TabOrder(), 0);
  EXPECT_EQ(A->TabOrder(), 1);
  // 99 is cut to the last place, which is 2 with three controls.
  B->SetTabOrder(99);
  EXPECT_EQ(B->TabOrder(), 2);
  std::vector<TWinControl*> L;
  R->GetTabOrderList(L);
  EXPECT_EQ(L, (std::vector<TWinControl*>{C, A, B}));
  // The first flag is the direction. In the order C, A, B, forward from C gives A, backward wraps
  // to B, and a null start gives the first control.
  EXPECT_EQ(R->FindNextControl(C, true, true, false), A);
  EXPECT_EQ(R->FindNextControl(C, false, true, false), B);
  EXPECT_EQ(R->FindNextControl(nullptr, true, true, false), C);
  auto* Free = new TProbe(nullptr);
  // Without a parent there is no order to be in, which -1 expresses.
  EXPECT_EQ(Free->TabOrder(), -1);
  delete Free;
}

TEST_F(FocusTest, NestedControlsAreInTheTabOrderListDepthFirst) {
  auto* P = Add<TProbe>(R, "P", Bounds(100, 10, 200, 200));
  auto* X = Add<TProbe>(P, "X", Bounds(10, 10, 50, 20));
  X->SetTabStop(true);
  std::vector<TWinControl*> L;
  R->GetTabOrderList(L);
  // The list holds every windowed control, tab stop or not. P is left out only when Tab looks for
  // its next target.
  EXPECT_EQ(L, (std::vector<TWinControl*>{A, B, C, P, X}));
  C->SetFocus();
  Headless->KeyPress(VK_TAB);
  Drain();
  EXPECT_TRUE(X->Focused()) << "P itself is no tab stop";
}

TEST_F(FocusTest, KeyPathRunsReflectionChildKeyDialogCodeThenKeyDown) {
  auto* P = Add<TProbe>(R, "P", Bounds(100, 10, 200, 200));
  auto* X = Add<TProbe>(P, "X", Bounds(10, 10, 50, 20));
  X->SetFocus();
  ControlLog().clear();
  Headless->KeyPress('K');
  Drain();
  // CM_CHILDKEY climbs from the focused control to the root before KeyDown runs. A plain letter
  // brings no CM_WANTSPECIALKEY or CM_DIALOGKEY; 75 is the code of 'K'.
  EXPECT_EQ(Only({"X:", "P:", "Root:"}),
            (Log{"X:CN_KEYDOWN", "X:CM_CHILDKEY", "P:CM_CHILDKEY", "Root:CM_CHILDKEY", "X:KeyDown 75",
                 "X:WM_GETDLGCODE"}))
      << "the character asks for the dialog code again (CN_CHAR)";
}

TEST_F(FocusTest, SpecialKeysBecomeDialogKeysUnlessTheControlWantsThem) {
  A->SetFocus();
  ControlLog().clear();
  Headless->KeyPress(VK_RETURN);
  Drain();
  EXPECT_EQ(Only({"A:", "Root:CM_DIALOGKEY"}),
            (Log{"A:CN_KEYDOWN", "A:CM_CHILDKEY", "A:CM_WANTSPECIALKEY", "A:WM_GETDLGCODE", "Root:CM_DIALOGKEY 13",
                 "A:CM_DIALOGKEY 13", "A:KeyDown 13", "A:WM_GETDLGCODE"}))
      << "the root offers the key to its children (a default button) before the control gets it";

  struct TCase {
    Word Key;
    LRESULT Code;
    // True when the focus goes to B. The root must then have seen the dialog key once, and A must
    // get no KeyDown.
    bool Moves;
  };
  const TCase Cases[] = {
      {VK_TAB, 0, true},
      {VK_TAB, DLGC_WANTTAB, false},
      {VK_TAB, DLGC_WANTALLKEYS, true},  // as the class library: only DLGC_WANTTAB keeps Tab
      {VK_DOWN, 0, true},
      {VK_DOWN, DLGC_WANTARROWS, false},
      {VK_RIGHT, DLGC_WANTTAB, true},
  };
  for (const TCase& T : Cases) {
    SCOPED_TRACE(testing::Message() << "key " << T.Key << " code " << T.Code);
    A->DlgCode = T.Code;
    // Brings the focus back to A after a case that moved it to B.
    A->SetFocus();
    ControlLog().clear();
    Headless->KeyPress(T.Key);
    Drain();
    EXPECT_EQ(B->Focused(), T.Moves);
    const Log Dlg = Only({"Root:CM_DIALOGKEY"});
    EXPECT_EQ(Dlg.size(), T.Moves ? 1u : 0u);
    const Log Down = Only({"A:KeyDown"});
    EXPECT_EQ(Down.size(), T.Moves ? 0u : 1u) << "a dialog key that moved the focus is used up";
  }
}

// A container that takes the arrow keys of its children for itself.
class TArrowEater : public TProbe {
 public:
  using TProbe::TProbe;

 protected:
  // A nonzero result marks the key as used. Returning without the inherited call also keeps it
  // from climbing to further parents; any other key goes the normal way.
  void CMChildKey(TMessage& M) override {
    if (M.WParam == VK_LEFT) {
      LogLine(Name() + ":ate");
      M.Result = 1;
      return;
    }
    TProbe::CMChildKey(M);
  }
};

TEST_F(FocusTest, AParentCanTakeAChildsKeyThroughChildKey) {
  auto* P = Add<TArrowEater>(R, "P", Bounds(100, 10, 200, 200));
  auto* X = Add<TProbe>(P, "X", Bounds(10, 10, 50, 20));
  X->SetFocus();
  ControlLog().clear();
  Headless->KeyPress(VK_LEFT);
  Drain();
  // The focused child gets no KeyDown and the root no dialog key once P has taken it.
  EXPECT_EQ(Only({"ate", "KeyDown", "DIALOGKEY"}), (Log{"P:ate"}));
}

TEST_F(FocusTest, KeyDownCanSwallowTheKeyAndKeyPressChangesTheCharacter) {
  String Typed;
  A->SetOnKeyDown([](TObject*, Word& Key, TShiftState) {
    if (Key == 'X') Key = 0;
  });
  A->SetOnKeyPress([&](TObject*, Char& Ch) {
    // The character is recorded before it may be set to 0, so the swallowed 'a' still counts in
    // the expected text.
    Typed += static_cast<char>(Ch);
    if (Ch == 'a') Ch = 0;
  });
  A->SetFocus();
  Headless->TypeText("bXa");
  Drain();
  EXPECT_EQ(Typed, "bXa") << "KeyDown 0 does not take back the character already translated";
}

TEST_F(FocusTest, SetFocusOnAControlThatCannotTakeItRaises) {
  B->SetVisible(false);
  ExpectRaises<EInvalidOperation>([&] { B->SetFocus(); }, "Cannot focus a disabled or invisible window");
  C->SetEnabled(false);
  ExpectRaises<EInvalidOperation>([&] { C->SetFocus(); }, "Cannot focus a disabled or invisible window");
  EXPECT_FALSE(B->CanFocus());
  EXPECT_TRUE(A->CanFocus());
}

TEST_F(FocusTest, HidingTheFocusedControlMovesTheFocusToItsParent) {
  B->SetFocus();
  ControlLog().clear();
  B->SetVisible(false);
  Drain();
  EXPECT_FALSE(B->Focused());
  EXPECT_EQ(R->FocusedControl(), R);
  EXPECT_EQ(Only({":Exit"}), (Log{"B:Exit"}));
}

TEST_F(FocusTest, AFocusedControlThatIsDestroyedLeavesNoReference) {
  B->SetFocus();
  // The timer belongs to B's window. Advancing 200 ms below covers several of its 50 ms periods,
  // so a timer that outlived the window would have time to fire.
  const UINT_PTR Timer = SetTimer(B->Handle(), 7, 50, nullptr);
  ASSERT_NE(Timer, 0u);
  // Kept because the handle cannot be asked for once B is deleted.
  HWND BH = B->Handle();
  delete B;
  B = nullptr;
  AdvanceTimeAndProcess(200);
  EXPECT_FALSE(IsWindow(BH));
  EXPECT_EQ(GetFocus(), R->Handle());
  EXPECT_EQ(R->FocusedControl(), R);
  EXPECT_EQ(FindControl(BH), nullptr);
  EXPECT_EQ(R->ControlCount(), 2);
  A->SetFocus();
  Headless->KeyPress(VK_TAB);
  Drain();
  // Tab goes from A straight to C, so B has also left the tab order.
  EXPECT_TRUE(C->Focused());
}

}  // namespace
}  // namespace vx::test
