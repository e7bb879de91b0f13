/*
 * Feeds mouse, key and clock events to the headless backend and checks the messages that windows
 * receive and the state that the input calls report afterwards. A typical test makes its windows,
 * drains the queue and clears the log, so that creation and activation leave no entries, then
 * injects events and drains again before looking. Handlers put into the log answer one message of
 * one window in place of the default processing. Events are injected in screen coordinates, while
 * client mouse messages come back in the window's own. Table-driven fixtures build on the same
 * base and print the case name when a check fails.
 */
#include "platform/win/tests/WinTestSupport.h"

namespace vx::test {

namespace {

class InputTest : public TWinTest {
 protected:
  // The focus messages in order, as (window, message, wParam window).
  std::vector<std::tuple<HWND, UINT, HWND>> FocusMessages() const {
    // In both messages wParam names the other window: the one gaining the focus for WM_KILLFOCUS,
    // the one losing it for WM_SETFOCUS.
    std::vector<std::tuple<HWND, UINT, HWND>> R;
    for (const auto& E : Log().Entries)
      if (E.Msg == WM_SETFOCUS || E.Msg == WM_KILLFOCUS) R.emplace_back(E.Wnd, E.Msg, reinterpret_cast<HWND>(E.WParam));
    return R;
  }
};

}  // namespace

TEST_F(InputTest, FocusChangesSendKillThenSetWithEachOther) {
  HWND P = MakeTop(Bounds(0, 0, 200, 200));
  HWND A = MakeChild(P, Bounds(0, 0, 50, 50));
  HWND B = MakeChild(P, Bounds(60, 0, 50, 50));
  Drain();
  EXPECT_EQ(SetFocus(A), P) << "showing the top-level window focused it";
  Log().Clear();
  HWND FocusDuringKill = nullptr;
  // Looks at the focus from inside the kill message, because the order of the state change and the
  // message cannot be seen from outside.
  Log().Handlers[{A, WM_KILLFOCUS}] = [&](HWND, UINT, WPARAM, LPARAM, LRESULT& R) {
    FocusDuringKill = GetFocus();
    R = 0;
    return true;
  };
  EXPECT_EQ(SetFocus(B), A);
  EXPECT_EQ(GetFocus(), B);
  EXPECT_EQ(FocusDuringKill, B) << "the new window already holds the focus";
  const std::vector<std::tuple<HWND, UINT, HWND>> Expected = {{A, WM_KILLFOCUS, B}, {B, WM_SETFOCUS, A}};
  EXPECT_EQ(FocusMessages(), Expected);
  Log().Clear();
  EXPECT_EQ(SetFocus(B), B) << "no change, no messages";
  EXPECT_TRUE(FocusMessages().empty());
  // Clearing the focus sends one kill message with a null partner and no WM_SETFOCUS.
  EXPECT_EQ(SetFocus(nullptr), B);
  EXPECT_EQ(FocusMessages(), (std::vector<std::tuple<HWND, UINT, HWND>>{{B, WM_KILLFOCUS, nullptr}}));
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(InputTest, FocusingAWindowOfAnotherTopLevelActivatesIt) {
  HWND P = MakeTop(Bounds(0, 0, 100, 100));
  HWND Q = MakeTop(Bounds(200, 0, 100, 100));
  HWND C = MakeChild(P, Bounds(0, 0, 10, 10));
  Drain();
  // Q was shown last and so is active, which makes focusing a child of P a change of activation
  // too.
  ASSERT_EQ(GetActiveWindow(), Q);
  Log().Clear();
  SetFocus(C);
  EXPECT_EQ(GetActiveWindow(), P);
  EXPECT_EQ(GetFocus(), C);
  // A null window collects the messages of all windows in one sequence, so the order between P, Q
  // and C can be compared.
  const auto Order = Log().Messages(nullptr, {WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS});
  // Q loses activation, P gains it (and the focus for a moment), then C gets the focus.
  EXPECT_EQ(Order, (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS,
                                      WM_SETFOCUS, WM_KILLFOCUS, WM_SETFOCUS}));
  const auto Act = Log().Of(WM_ACTIVATE);
  ASSERT_EQ(Act.size(), 2u);
  EXPECT_EQ(Act[0].Wnd, Q);
  EXPECT_EQ(LOWORD(Act[0].WParam), WA_INACTIVE);
  EXPECT_EQ(Act[1].Wnd, P);
  EXPECT_EQ(LOWORD(Act[1].WParam), WA_ACTIVE);
  // The lParam names the window on the other side of the change, here the one that lost
  // activation.
  EXPECT_EQ(reinterpret_cast<HWND>(Act[1].LParam), Q);
}

// One click on an inactive window: its extended style, what it answers to WM_MOUSEACTIVATE, and
// the result. Activation and arrival of the press are separate outcomes, as the cases cover all
// four combinations.
struct TActivationCase {
  const char* Name;
  DWORD ExStyle;
  LRESULT MouseActivate;  // 0: the default processing
  bool Activated;
  bool PressArrives;
};

class InputActivationTest : public InputTest, public ::testing::WithParamInterface<TActivationCase> {};

TEST_P(InputActivationTest, ClickingAnInactiveWindow) {
  const TActivationCase& C = GetParam();
  HWND Other = MakeTop(Bounds(0, 0, 100, 100));
  HWND W = Make(WS_POPUP | WS_VISIBLE, Bounds(300, 300, 100, 100), nullptr, C.ExStyle);
  // Showing W may have activated it, so activation is moved back to Other. Otherwise the click
  // would not meet an inactive window.
  SetActiveWindow(Other);
  Drain();
  ASSERT_EQ(GetActiveWindow(), Other);
  // Zero installs no answer, so the default processing decides.
  if (C.MouseActivate) Answer(W, WM_MOUSEACTIVATE, C.MouseActivate);
  Log().Clear();
  Headless->Click(bmbLeft, {350, 350});
  Drain();
  EXPECT_EQ(GetActiveWindow() == W, C.Activated) << C.Name;
  EXPECT_EQ(Log().Count(W, WM_LBUTTONDOWN), C.PressArrives ? 1u : 0u) << C.Name;
  // The window is asked exactly once in every case, even when its style already rules activation
  // out.
  EXPECT_EQ(Log().Count(W, WM_MOUSEACTIVATE), 1u) << C.Name;
  if (C.Activated) {
    // Only the last WM_ACTIVATE counts, the one sent to the window that was clicked. It must name
    // the click as the cause.
    const auto A = Log().Of(WM_ACTIVATE);
    ASSERT_FALSE(A.empty());
    EXPECT_EQ(LOWORD(A.back().WParam), WA_CLICKACTIVE) << C.Name;
  }
}

// The style wins over an MA_ACTIVATE answer. The two "eat" answers drop the press, but only one of
// them also prevents the activation.
INSTANTIATE_TEST_SUITE_P(
    Activation, InputActivationTest,
    ::testing::Values(TActivationCase{"default", 0, 0, true, true},
                      TActivationCase{"no_activate_style", WS_EX_NOACTIVATE, 0, false, true},
                      TActivationCase{"no_activate_style_even_when_asked", WS_EX_NOACTIVATE, MA_ACTIVATE, false, true},
                      TActivationCase{"answer_no_activate", 0, MA_NOACTIVATE, false, true},
                      TActivationCase{"activate_and_eat", 0, MA_ACTIVATEANDEAT, true, false},
                      TActivationCase{"no_activate_and_eat", 0, MA_NOACTIVATEANDEAT, false, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(InputTest, ShowingANoActivateWindowLeavesTheActiveOne) {
  HWND A = MakeTop(Bounds(0, 0, 100, 100));
  Drain();
  ASSERT_EQ(GetActiveWindow(), A);
  HWND Popup = MakeTop(Bounds(50, 50, 50, 50), WS_EX_NOACTIVATE | WS_EX_TOPMOST);
  EXPECT_EQ(GetActiveWindow(), A);
  // The popup covers 50 to 99 both ways, so it is found at (60, 60): it is visible and on top
  // without being active.
  EXPECT_EQ(WindowFromPoint({60, 60}), Popup);
  // SWP_NOACTIVATE is left out on purpose here, so the extended style alone must keep A active.
  SetWindowPos(Popup, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  EXPECT_EQ(GetActiveWindow(), A);
}

TEST_F(InputTest, CaptureTakesTheMouseAndReportsItsLoss) {
  HWND P = MakeTop(Bounds(0, 0, 200, 200));
  HWND A = MakeChild(P, Bounds(0, 0, 50, 50));
  HWND B = MakeChild(P, Bounds(100, 100, 50, 50));
  Drain();
  // SetCapture returns the window that had the capture before, null for the first call.
  EXPECT_EQ(SetCapture(A), nullptr);
  EXPECT_EQ(GetCapture(), A);
  Log().Clear();
  // Outside A, even outside every window: the mouse goes to A in A's coordinates.
  Headless->MouseMove({120, 130});
  Headless->MouseMove({500, 600});
  Drain();
  // Both moves were waiting unread, so one message remains, with the last position. A's client
  // area starts at the screen's origin, so (500, 600) stays the same.
  const auto Moves = Log().Of(WM_MOUSEMOVE);
  ASSERT_EQ(Moves.size(), 1u) << "unread moves merge";
  EXPECT_EQ(Moves[0].Wnd, A);
  EXPECT_EQ(LParamToPoint(Moves[0].LParam), TPoint(500, 600));
  EXPECT_EQ(Log().Count(nullptr, WM_SETCURSOR), 0u) << "no cursor questions while captured";
  Log().Clear();
  EXPECT_EQ(SetCapture(B), A);
  // The window that loses the capture is told, and lParam names the one that takes it. After
  // ReleaseCapture there is none, so lParam is 0.
  const auto Changed = Log().Of(WM_CAPTURECHANGED);
  ASSERT_EQ(Changed.size(), 1u);
  EXPECT_EQ(Changed[0].Wnd, A);
  EXPECT_EQ(reinterpret_cast<HWND>(Changed[0].LParam), B);
  Log().Clear();
  EXPECT_TRUE(ReleaseCapture());
  ASSERT_EQ(Log().Of(WM_CAPTURECHANGED).size(), 1u);
  EXPECT_EQ(Log().Of(WM_CAPTURECHANGED)[0].LParam, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  // Cancel mode ends a capture by default.
  SetCapture(A);
  SendMessage(A, WM_CANCELMODE, 0, 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, DestroyingAWindowWithFocusCaptureAndTimersLeavesNothingBehind) {
  HWND P = MakeTop(Bounds(0, 0, 200, 200));
  HWND C = MakeChild(P, Bounds(0, 0, 50, 50));
  Drain();
  // From here the child gets one of each thing that could outlive it: focus, capture, timer,
  // caret, mouse tracking and a posted message.
  SetFocus(C);
  SetCapture(C);
  SetTimer(C, 7, 100, nullptr);
  CreateCaret(C, nullptr, 1, 12);
  TRACKMOUSEEVENT T;
  T.dwFlags = TME_LEAVE;
  T.hwndTrack = C;
  TrackMouseEvent(&T);
  PostMessage(C, WM_USER, 0, 0);
  Log().Clear();
  ASSERT_TRUE(DestroyWindow(C));
  // It heard of it before it went.
  EXPECT_EQ(Log().Messages(C, {WM_CAPTURECHANGED, WM_KILLFOCUS, WM_DESTROY, WM_NCDESTROY}),
            (std::vector<UINT>{WM_KILLFOCUS, WM_CAPTURECHANGED, WM_DESTROY, WM_NCDESTROY}));
  EXPECT_EQ(GetFocus(), P) << "the focus went to the parent";
  EXPECT_EQ(GetCapture(), nullptr);
  GUITHREADINFO G;
  ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &G));
  EXPECT_EQ(G.hwndCaret, nullptr);
  EXPECT_EQ(G.hwndCapture, nullptr);
  // Five periods of the 100 ms timer pass, so a timer that survived the window would show up in
  // the log, as would the posted WM_USER.
  Headless->AdvanceClock(500);
  Log().Clear();
  Drain();
  EXPECT_EQ(Log().Count(nullptr, WM_TIMER), 0u);
  EXPECT_EQ(Log().Count(nullptr, WM_USER), 0u);
  // The timer went with its window, so there is nothing left to kill.
  EXPECT_FALSE(KillTimer(C, 7));
  // Destroying the active top-level window leaves no active window behind.
  DestroyWindow(P);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(InputTest, HidingAFocusedChildGivesTheFocusToItsParent) {
  HWND P = MakeTop(Bounds(0, 0, 200, 200));
  HWND C = MakeChild(P, Bounds(0, 0, 50, 50));
  SetFocus(C);
  // A hidden window does not keep the focus, and the nearest place for it is the parent.
  ShowWindow(C, SW_HIDE);
  EXPECT_EQ(GetFocus(), P);
}

// Two clicks and whether they make a double click. Class picks a window class with or without the
// double-click style, and Second is relative to the window, so the test adds the window's corner
// of (100, 100).
struct TClickCase {
  const char* Name;
  const char* Class;
  UInt64 Gap;     // ms between the presses
  TPoint Second;  // the second press, first one at (50, 50) of the window
  bool Double;
};

class InputDoubleClickTest : public InputTest, public ::testing::WithParamInterface<TClickCase> {};

TEST_P(InputDoubleClickTest, DoubleClicksNeedTheIntervalTheRectangleAndTheClassStyle) {
  const TClickCase& C = GetParam();
  HWND W = Make(WS_POPUP | WS_VISIBLE, Bounds(100, 100, 200, 200), nullptr, 0, C.Class);
  Drain();
  Log().Clear();
  Headless->Click(bmbLeft, {150, 150});
  // Only the headless clock moves, so the gap is exact and the test does not wait.
  Headless->AdvanceClock(C.Gap);
  Headless->Click(bmbLeft, {100 + C.Second.X, 100 + C.Second.Y});
  Drain();
  EXPECT_EQ(Log().Count(W, WM_LBUTTONDBLCLK), C.Double ? 1u : 0u) << C.Name;
  // A double click replaces the second WM_LBUTTONDOWN, leaving one. Otherwise both presses arrive
  // as such. The two releases come either way.
  EXPECT_EQ(Log().Count(W, WM_LBUTTONDOWN), C.Double ? 1u : 2u) << C.Name;
  EXPECT_EQ(Log().Count(W, WM_LBUTTONUP), 2u) << C.Name;
}

// The limits are tested on both sides. A gap of 500 ms still counts and 501 does not; a shift of 2
// pixels still counts and 3 does not.
INSTANTIATE_TEST_SUITE_P(
    Clicks, InputDoubleClickTest,
    ::testing::Values(TClickCase{"quick_and_close", kLogDblClass, 0, {50, 50}, true},
                      TClickCase{"at_the_interval", kLogDblClass, 500, {50, 50}, true},
                      TClickCase{"past_the_interval", kLogDblClass, 501, {50, 50}, false},
                      TClickCase{"inside_the_rectangle", kLogDblClass, 100, {52, 48}, true},
                      TClickCase{"outside_the_rectangle", kLogDblClass, 100, {53, 50}, false},
                      TClickCase{"class_without_dblclks", kLogClass, 0, {50, 50}, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(InputTest, ATripleClickIsADoubleClickAndAPress) {
  HWND W = Make(WS_POPUP | WS_VISIBLE, Bounds(100, 100, 200, 200), nullptr, 0, kLogDblClass);
  Drain();
  Log().Clear();
  // The clock stands still between the clicks. The second press completes a double click, so the
  // third starts afresh and arrives as a plain press.
  for (int I = 0; I < 3; ++I) Headless->Click(bmbLeft, {150, 150});
  Drain();
  EXPECT_EQ(Log().Messages(W, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
  EXPECT_EQ(GetDoubleClickTime(), 500u);
}

TEST_F(InputTest, MouseMessagesCarryButtonsKeysAndClientPoints) {
  // The border is one pixel, so the client area starts at (101, 101) and the press at (111, 121)
  // arrives as (10, 20).
  HWND W = Make(WS_POPUP | WS_VISIBLE | WS_BORDER, Bounds(100, 100, 200, 200));
  Drain();
  Log().Clear();
  Headless->KeyDown(VK_SHIFT);
  Headless->MouseDown(bmbRight, {111, 121});
  Headless->MouseMove({112, 122});
  Headless->MouseUp(bmbRight, {112, 122});
  Headless->KeyUp(VK_SHIFT);
  Drain();
  const auto Down = Log().Of(WM_RBUTTONDOWN);
  ASSERT_EQ(Down.size(), 1u);
  EXPECT_EQ(Down[0].Wnd, W);
  // The press already counts its own button among those held down. The release below no longer
  // does, leaving only MK_SHIFT.
  EXPECT_EQ(Down[0].WParam, MK_RBUTTON | MK_SHIFT);
  EXPECT_EQ(LParamToPoint(Down[0].LParam), TPoint(10, 20)) << "client coordinates, inside the border";
  const auto Moves = Log().Of(WM_MOUSEMOVE);
  ASSERT_FALSE(Moves.empty());
  EXPECT_EQ(Moves.back().WParam, MK_RBUTTON | MK_SHIFT);
  const auto Up = Log().Of(WM_RBUTTONUP);
  ASSERT_EQ(Up.size(), 1u);
  EXPECT_EQ(Up[0].WParam, MK_SHIFT);
  // The border is non-client.
  Log().Clear();
  // Column 100 is the left border itself. Non-client messages carry the hit-test code in wParam
  // and screen coordinates in lParam, so the point comes back unchanged.
  Headless->MouseMove({100, 150});
  Drain();
  const auto NC = Log().Of(WM_NCMOUSEMOVE);
  ASSERT_EQ(NC.size(), 1u);
  EXPECT_EQ(NC[0].WParam, static_cast<WPARAM>(HTBORDER));
  EXPECT_EQ(LParamToPoint(NC[0].LParam), TPoint(100, 150));
  const auto SC = Log().Of(WM_SETCURSOR);
  ASSERT_FALSE(SC.empty());
  // WM_SETCURSOR packs the hit-test code into the low word and the mouse message that caused it
  // into the high word.
  EXPECT_EQ(LOWORD(static_cast<UINT_PTR>(SC.back().LParam)), HTBORDER);
  EXPECT_EQ(HIWORD(static_cast<UINT_PTR>(SC.back().LParam)), WM_NCMOUSEMOVE);
}

TEST_F(InputTest, DisabledChildrenPassTheMouseToTheirParent) {
  HWND P = MakeTop(Bounds(0, 0, 200, 200));
  HWND C = MakeChild(P, Bounds(10, 10, 50, 50), WS_DISABLED);
  Drain();
  Log().Clear();
  // The point lies in both windows: the child covers 10 to 59. Since the child is disabled, the
  // press goes to the parent.
  Headless->Click(bmbLeft, {20, 20});
  Drain();
  EXPECT_EQ(Log().Count(C, WM_LBUTTONDOWN), 0u);
  EXPECT_EQ(Log().Count(P, WM_LBUTTONDOWN), 1u);
}

TEST_F(InputTest, TheWheelGoesToTheFocus) {
  HWND P = MakeTop(Bounds(0, 0, 200, 200));
  HWND C = MakeChild(P, Bounds(10, 10, 50, 50));
  SetFocus(C);
  Log().Clear();
  // The pointer is over the parent, outside the child, which shows that the focus and not the
  // position picks the receiver. Two notches of 120 come as one message of -240.
  Headless->Wheel(-240, {150, 150});
  Drain();
  const auto W = Log().Of(WM_MOUSEWHEEL);
  ASSERT_EQ(W.size(), 2u) << "the child, then its parent by the default processing";
  EXPECT_EQ(W[0].Wnd, C);
  EXPECT_EQ(W[1].Wnd, P);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(W[0].WParam), -240);
  EXPECT_EQ(LParamToPoint(W[0].LParam), TPoint(150, 150)) << "screen coordinates";
}

// One key press with its modifiers and the character message it should give. CharMsg 0 means that
// no character may come at all.
struct TKeyCase {
  const char* Name;
  Word Key;
  TKeyModifiers Modifiers;
  UINT CharMsg;  // 0: none
  WPARAM Char;
};

class InputKeyTest : public InputTest, public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(InputKeyTest, KeysTranslateToCharacters) {
  const TKeyCase& C = GetParam();
  HWND W = MakeTop(Bounds(0, 0, 100, 100));
  SetFocus(W);
  Drain();
  Log().Clear();
  Headless->KeyPress(C.Key, C.Modifiers);
  Drain();
  std::vector<std::pair<UINT, WPARAM>> Chars;
  // WM_CHAR and WM_SYSCHAR are collected together, so a character that comes as the wrong kind or
  // comes twice fails the comparison.
  for (const auto& E : Log().Entries)
    if (E.Msg == WM_CHAR || E.Msg == WM_SYSCHAR) Chars.emplace_back(E.Msg, E.WParam);
  if (C.CharMsg)
    EXPECT_EQ(Chars, (std::vector<std::pair<UINT, WPARAM>>{{C.CharMsg, C.Char}})) << C.Name;
  else
    EXPECT_TRUE(Chars.empty()) << C.Name;
}

// Control with a letter gives its place in the alphabet, so C gives 3. Alt gives WM_SYSCHAR
// instead of WM_CHAR. Keys without a character, the keypad 4 without Num Lock among them, give
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, InputKeyTest,
    ::testing::Values(TKeyCase{"letter", 'A', {}, WM_CHAR, 'a'}, TKeyCase{"shifted_letter", 'A', {kmShift}, WM_CHAR, 'A'},
                      TKeyCase{"digit", '7', {}, WM_CHAR, '7'}, TKeyCase{"shifted_digit", '7', {kmShift}, WM_CHAR, '&'},
                      TKeyCase{"oem", VK_OEM_1, {kmShift}, WM_CHAR, ':'},
                      TKeyCase{"control_letter", 'C', {kmCtrl}, WM_CHAR, 3},
                      TKeyCase{"alt_letter", 'F', {kmAlt}, WM_SYSCHAR, 'f'},
                      TKeyCase{"enter", VK_RETURN, {}, WM_CHAR, '\r'},
                      TKeyCase{"backspace", VK_BACK, {}, WM_CHAR, 8},
                      TKeyCase{"escape", VK_ESCAPE, {}, WM_CHAR, 27},
                      TKeyCase{"arrow", VK_LEFT, {}, 0, 0}, TKeyCase{"function", VK_F5, {}, 0, 0},
                      TKeyCase{"numpad_without_numlock", VK_NUMPAD4, {}, 0, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(InputTest, KeyMessagesCarryWindowsKeyData) {
  HWND W = MakeTop(Bounds(0, 0, 100, 100));
  SetFocus(W);
  Drain();
  Log().Clear();
  // Two presses without a release between them stand for a key held down.
  Headless->KeyDown('A');
  Headless->KeyDown('A');  // auto-repeat
  Headless->KeyUp('A');
  Headless->KeyPress(VK_LEFT);
  Headless->KeyPress('X', {kmAlt});
  Drain();
  const auto Downs = Log().Of(WM_KEYDOWN);
  ASSERT_GE(Downs.size(), 3u);
  // The low word is the repeat count, 1, and bits 16 to 23 hold the scan code, 0x1E. The second
  // press adds bit 30, giving 0x401E0001, because the key was already down.
  EXPECT_EQ(Downs[0].LParam, 0x001E0001) << "scan code 1E, first press";
  EXPECT_EQ(Downs[1].LParam, 0x401E0001) << "repeat: previous state down";
  // Alt with X is logged as WM_SYSKEYDOWN, so the arrow is the third WM_KEYDOWN. Bit 24 marks it
  // as an extended key.
  EXPECT_EQ(Downs[2].WParam, VK_LEFT);
  EXPECT_EQ(Downs[2].LParam, 0x014B0001) << "extended key";
  const auto Ups = Log().Of(WM_KEYUP);
  ASSERT_FALSE(Ups.empty());
  // A release sets bits 30 and 31, which adds 0xC0000000. The mask keeps the low 32 bits, so a
  // sign-extended lParam compares equal too.
  EXPECT_EQ(static_cast<UInt64>(Ups[0].LParam) & 0xFFFFFFFF, 0xC01E0001u);
  const auto Sys = Log().Of(WM_SYSKEYDOWN);
  ASSERT_FALSE(Sys.empty());
  EXPECT_TRUE(Sys.back().LParam & (1 << 29)) << "context code: Alt down";
}

TEST_F(InputTest, KeyStateFollowsTheMessagesAsyncStateFollowsTheKeys) {
  HWND W = MakeTop(Bounds(0, 0, 100, 100));
  SetFocus(W);
  Drain();
  Headless->KeyDown(VK_SHIFT);
  // GetAsyncKeyState sees the key at once. GetKeyState changes only as the thread retrieves the
  // key message, so it needs the Drain.
  EXPECT_TRUE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
  EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0) << "not retrieved yet";
  Drain();
  EXPECT_TRUE(GetKeyState(VK_SHIFT) < 0);
  // The general VK_SHIFT also marks the left Shift key as down.
  EXPECT_TRUE(GetKeyState(VK_LSHIFT) < 0);
  Headless->KeyUp(VK_SHIFT);
  Drain();
  EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);
  // Caps Lock toggles with each press.
  const bool Before = GetKeyState(VK_CAPITAL) & 1;
  Headless->KeyPress(VK_CAPITAL);
  Drain();
  EXPECT_NE((GetKeyState(VK_CAPITAL) & 1) != 0, Before);
  Log().Clear();
  Headless->KeyPress('Q');
  Drain();
  ASSERT_EQ(Log().Of(WM_CHAR).size(), 1u);
  EXPECT_EQ(Log().Of(WM_CHAR)[0].WParam, static_cast<WPARAM>(Before ? 'q' : 'Q'));
  // A second press puts the toggle back, so tests that run later find the state as it was.
  Headless->KeyPress(VK_CAPITAL);
  Drain();
  BYTE Keys[256];
  EXPECT_TRUE(GetKeyboardState(Keys));
  EXPECT_EQ((Keys[VK_CAPITAL] & 1) != 0, Before);
  EXPECT_FALSE(GetKeyboardState(nullptr));
  // Codes outside 0 to 255 report 0, neither down nor toggled.
  EXPECT_EQ(GetKeyState(-1), 0);
  EXPECT_EQ(GetKeyState(300), 0);
}

TEST_F(InputTest, KeysWithoutAFocusGoToTheActiveWindowAsSystemKeys) {
  HWND W = MakeTop(Bounds(0, 0, 100, 100));
  Drain();
  // The window stays active without the focus. Keys then go to it as WM_SYSKEYDOWN, even without
  // Alt.
  SetFocus(nullptr);
  Log().Clear();
  Headless->KeyPress('K');
  Drain();
  EXPECT_EQ(Log().Count(W, WM_SYSKEYDOWN), 1u);
  EXPECT_EQ(Log().Count(W, WM_KEYDOWN), 0u);
}

TEST_F(InputTest, MouseLeaveAndHoverTracking) {
  HWND W = MakeTop(Bounds(100, 100, 100, 100));
  // The mouse must be inside the window before tracking starts, or the leave would be reported at
  // once, as the end of this test shows.
  Headless->MouseMove({150, 150});
  Drain();
  TRACKMOUSEEVENT T;
  T.dwFlags = TME_LEAVE | TME_HOVER;
  T.hwndTrack = W;
  T.dwHoverTime = 300;
  ASSERT_TRUE(TrackMouseEvent(&T));
  Log().Clear();
  // One millisecond short of the hover time nothing is reported. Two more make 301, past the 300
  // asked for.
  AdvanceTimeAndProcess(299);
  EXPECT_EQ(Log().Count(W, WM_MOUSEHOVER), 0u);
  AdvanceTimeAndProcess(2);
  EXPECT_EQ(Log().Count(W, WM_MOUSEHOVER), 1u);
  TRACKMOUSEEVENT Q;
  Q.dwFlags = TME_QUERY;
  TrackMouseEvent(&Q);
  // The hover request is used up once reported, while the leave request stays until the mouse
  // goes.
  EXPECT_EQ(Q.dwFlags, TME_LEAVE);
  Headless->MouseMove({500, 500});
  Drain();
  EXPECT_EQ(Log().Count(W, WM_MOUSELEAVE), 1u);
  // Tracking a window the mouse is not over reports the leave at once.
  Log().Clear();
  T.dwFlags = TME_LEAVE;
  TrackMouseEvent(&T);
  Drain();
  EXPECT_EQ(Log().Count(W, WM_MOUSELEAVE), 1u);
  // A structure of the wrong size is refused.
  T.cbSize = 3;
  EXPECT_FALSE(TrackMouseEvent(&T));
}

TEST_F(InputTest, CursorAndSetCursor) {
  HWND W = MakeTop(Bounds(100, 100, 100, 100));
  Drain();
  HCURSOR Arrow = LoadCursor(nullptr, IDC_ARROW);
  HCURSOR Beam = LoadCursor(nullptr, IDC_IBEAM);
  ASSERT_NE(Arrow, nullptr);
  EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), Arrow) << "standard cursors have fixed handles";
  EXPECT_NE(Beam, Arrow);
  EXPECT_EQ(StandardCursorId(Beam), 32513);
  // Number 1 is no standard cursor, so the result is null and the error says that the name was not
  // found.
  EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(1)), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  // Returning true keeps the default processing away, which would otherwise set the class cursor
  // over the beam.
  Log().Handlers[{W, WM_SETCURSOR}] = [Beam](HWND, UINT, WPARAM, LPARAM, LRESULT& R) {
    SetCursor(Beam);
    R = TRUE;
    return true;
  };
  Headless->MouseMove({150, 150});
  Drain();
  EXPECT_EQ(GetCursor(), Beam);
  EXPECT_EQ(Headless->CursorShape(), 32513);
  Log().Handlers.clear();
  // The mouse moves by one pixel to cause a new WM_SETCURSOR, now answered by the default
  // processing as the handlers are gone.
  Headless->MouseMove({151, 150});
  Drain();
  EXPECT_EQ(GetCursor(), Arrow) << "the class cursor, by the default processing";
  TPoint P;
  EXPECT_TRUE(GetCursorPos(&P));
  EXPECT_EQ(P, TPoint(151, 150));
  EXPECT_FALSE(GetCursorPos(nullptr));
  EXPECT_TRUE(DestroyCursor(Arrow)) << "standard cursors stay";
  EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), Arrow);
  // Each mask has one bit for a pixel: 16 rows of 2 bytes make 32.
  const BYTE Planes[32] = {};
  HCURSOR Made = CreateCursor(nullptr, 0, 0, 16, 16, Planes, Planes);
  ASSERT_NE(Made, nullptr);
  EXPECT_TRUE(DestroyCursor(Made));
  // Unlike a standard cursor, a created one is really destroyed, so the second call fails.
  EXPECT_FALSE(DestroyCursor(Made));
}

TEST_F(InputTest, TheCaretIsOnePerThreadAndHiddenWhenNew) {
  HWND W = MakeTop(Bounds(0, 0, 100, 100));
  EXPECT_FALSE(SetCaretPos(1, 1)) << "no caret yet";
  ASSERT_TRUE(CreateCaret(W, nullptr, 2, 14));
  GUITHREADINFO G;
  GetGUIThreadInfo(0, &G);
  EXPECT_EQ(G.hwndCaret, W);
  // A new caret belongs to its window but is not shown until ShowCaret, so the flag is still clear
  // here and set further down.
  EXPECT_FALSE(G.flags & GUI_CARETBLINKING);
  EXPECT_TRUE(ShowCaret(W));
  EXPECT_TRUE(SetCaretPos(10, 20));
  GetGUIThreadInfo(0, &G);
  EXPECT_TRUE(G.flags & GUI_CARETBLINKING);
  EXPECT_EQ(G.rcCaret, Bounds(10, 20, 2, 14));
  TPoint P;
  EXPECT_TRUE(GetCaretPos(&P));
  EXPECT_EQ(P, TPoint(10, 20));
  // Painting hides it for the while.
  bool VisibleWhilePainting = true;
  // The handler paints the window itself and reads the caret's state between BeginPaint and
  // EndPaint, the only time when it should be hidden.
  Log().Handlers[{W, WM_PAINT}] = [&](HWND H, UINT, WPARAM, LPARAM, LRESULT& R) {
    PAINTSTRUCT PS;
    BeginPaint(H, &PS);
    GUITHREADINFO In;
    GetGUIThreadInfo(0, &In);
    VisibleWhilePainting = In.flags & GUI_CARETBLINKING;
    EndPaint(H, &PS);
    R = 0;
    return true;
  };
  InvalidateRect(W, nullptr, FALSE);
  Drain();
  EXPECT_FALSE(VisibleWhilePainting);
  // EndPaint shows the caret again, without another call to ShowCaret.
  GetGUIThreadInfo(0, &G);
  EXPECT_TRUE(G.flags & GUI_CARETBLINKING);
  EXPECT_TRUE(DestroyCaret());
  EXPECT_FALSE(DestroyCaret());
  EXPECT_FALSE(ShowCaret(W));
}

TEST_F(InputTest, KeyboardTranslationHelpers) {
  // Expected holds the key code in the low byte and the modifiers above it: 0x100 for Shift, 0x200
  // for Control. So '!' is Shift with 1, character 3 is Control with C, and -1 says that no key
  // gives the character.
  struct TCase {
    Char C;
    SHORT Expected;
  };
  for (const TCase& X : {TCase{'a', 'A'}, TCase{'A', 0x100 | 'A'}, TCase{'!', 0x100 | '1'}, TCase{' ', VK_SPACE},
                         TCase{3, 0x200 | 'C'}, TCase{0x20AC, -1}})
    EXPECT_EQ(VkKeyScan(X.C), X.Expected) << static_cast<UInt32>(X.C);
  EXPECT_EQ(MapVirtualKey('A', MAPVK_VK_TO_VSC), 0x1Eu);
  // The same pair is mapped back, scan code 0x1E to A. The _EX variant below can also tell the
  // right Shift key from the left.
  EXPECT_EQ(MapVirtualKey(0x1E, MAPVK_VSC_TO_VK), static_cast<UINT>('A'));
  EXPECT_EQ(MapVirtualKey(0x36, MAPVK_VSC_TO_VK_EX), VK_RSHIFT);
  EXPECT_EQ(MapVirtualKey(VK_OEM_2, MAPVK_VK_TO_CHAR), static_cast<UINT>('/'));
  BYTE Keys[256] = {};
  // The high bit marks a key as down, so 5 is translated with Shift held and gives a percent sign.
  Keys[VK_SHIFT] = 0x80;
  char Out[4];
  EXPECT_EQ(ToUnicode('5', 0, Keys, Out, 4, 0), 1);
  EXPECT_STREQ(Out, "%");
  // The return value counts the characters written. A function key has none.
  EXPECT_EQ(ToUnicode(VK_F1, 0, Keys, Out, 4, 0), 0);
}

}  // namespace vx::test
