// What the window system does on its own (moves, sizes, states, the
// keyboard focus) arriving as the messages the layer's own calls send, with
// nothing sent back to the window system that it shows already.
#include "platform/win/tests/WinTestSupport.h"

namespace vx::test {

namespace {

// Plays the window system's side through the Simulate calls of Headless, then drains the queue and
// looks both ways: at the messages the window received, and at the backend's counters, which show
// whether the layer asked for anything in return.
class WindowSystemTest : public TWinTest {
 protected:
  // Finds the backend's surface for a window by its owner, or null if it has none. Most tests use
  // the result as a pointer straight away, so a null has to be caught first.
  TBackendSurface* SurfaceOf(HWND Wnd) const {
    for (TBackendSurface* S : Headless->Surfaces())
      if (S->Owner() == Wnd) return S;
    return nullptr;
  }
  HWND MakeFramed(const TRect& R, HWND Owner = nullptr) {
    return Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, R, Owner);
  }
  static TRect WindowRectOf(HWND Wnd) {
    TRect R;
    GetWindowRect(Wnd, &R);
    return R;
  }
};

}  // namespace

TEST_F(WindowSystemTest, AMoveAndResizeArriveAsSetWindowPosWouldSendThem) {
  HWND W = MakeFramed(Bounds(100, 100, 300, 200));
  TBackendSurface* S = SurfaceOf(W);
  ASSERT_NE(S, nullptr);
  Drain();
  // Creating the window may already have asked for bounds, so the count is compared with this
  // starting value and not with zero.
  const Integer Asked = THeadlessBackend::BoundsRequestCount(S);
  Log().Clear();
  Headless->SimulateWindowManagerBounds(S, Bounds(150, 120, 400, 250));
  Drain();
  EXPECT_EQ(WindowRectOf(W), Bounds(150, 120, 400, 250));
  EXPECT_EQ(Log().Messages(W, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
            (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
  const auto Sizes = Log().Of(WM_SIZE);
  ASSERT_EQ(Sizes.size(), 1u);
  TRect Client;
  GetClientRect(W, &Client);
  EXPECT_EQ(Sizes[0].WParam, static_cast<WPARAM>(SIZE_RESTORED));
  // WM_SIZE carries the client size, not the window size. With a frame of 8, 31, 8 and 8 pixels, a
  // window of 400 by 250 has a client area of 384 by 211.
  EXPECT_EQ(LOWORD(Sizes[0].LParam), Client.Width());
  EXPECT_EQ(HIWORD(Sizes[0].LParam), Client.Height());
  // The newly shown part was painted.
  EXPECT_GE(Log().Count(W, WM_PAINT), 1u);
  // What the window system shows already is not asked for again.
  EXPECT_EQ(THeadlessBackend::BoundsRequestCount(S), Asked);
  EXPECT_EQ(S->Bounds(), Bounds(150, 120, 400, 250));
}

TEST_F(WindowSystemTest, ACorrectedRectangleGoesBackToTheWindowSystem) {
  HWND W = MakeFramed(Bounds(100, 100, 300, 200));
  TBackendSurface* S = SurfaceOf(W);
  ASSERT_NE(S, nullptr);
  // The window keeps at least 250 x 180 pixels.
  Log().Handlers[{W, WM_WINDOWPOSCHANGING}] = [](HWND, UINT, WPARAM, LPARAM LP, LRESULT& R) {
    auto* P = reinterpret_cast<WINDOWPOS*>(LP);
    // The reported 120 by 90 becomes 250 by 180 before it is applied, so the window and its
    // surface disagree until the layer asks for a correction.
    P->cx = std::max(P->cx, 250);
    P->cy = std::max(P->cy, 180);
    R = 0;
    return true;
  };
  const Integer Asked = THeadlessBackend::BoundsRequestCount(S);
  Headless->SimulateWindowManagerBounds(S, Bounds(100, 100, 120, 90));
  Drain();
  EXPECT_EQ(WindowRectOf(W), Bounds(100, 100, 250, 180));
  EXPECT_EQ(S->Bounds(), Bounds(100, 100, 250, 180));
  // Exactly one request: the correction itself must not set off another round.
  EXPECT_EQ(THeadlessBackend::BoundsRequestCount(S), Asked + 1);
}

TEST_F(WindowSystemTest, NoMessagesForWhatTheWindowAlreadyHas) {
  HWND W = MakeFramed(Bounds(100, 100, 300, 200));
  TBackendSurface* S = SurfaceOf(W);
  ASSERT_NE(S, nullptr);
  Drain();
  Log().Clear();
  // The same rectangle the window was made with. Even the question WM_WINDOWPOSCHANGING must stay
  // away, since a handler could answer it with a change.
  Headless->SimulateWindowManagerBounds(S, Bounds(100, 100, 300, 200));
  Drain();
  EXPECT_EQ(Log().Count(W, WM_WINDOWPOSCHANGING), 0u);
  EXPECT_EQ(Log().Count(W, WM_WINDOWPOSCHANGED), 0u);
}

TEST_F(WindowSystemTest, AnIconKeepsItsPlaceWhateverTheWindowSystemReports) {
  HWND W = MakeFramed(Bounds(100, 100, 300, 200));
  TBackendSurface* S = SurfaceOf(W);
  ASSERT_NE(S, nullptr);
  ShowWindow(W, SW_MINIMIZE);
  Drain();
  // Taken after minimising, because that may move the window. The rectangle reported next must not
  // replace it.
  const TRect Icon = WindowRectOf(W);
  Log().Clear();
  Headless->SimulateWindowManagerBounds(S, Bounds(5, 5, 300, 200));
  Drain();
  EXPECT_EQ(WindowRectOf(W), Icon);
  EXPECT_EQ(Log().Count(W, WM_WINDOWPOSCHANGED), 0u);
}

TEST_F(WindowSystemTest, StatesFromTheWindowSystemArriveAsSystemCommands) {
  struct TCase {
    TBackendWindowState State;
    WPARAM Command;
    WPARAM SizeKind;
    bool Iconic, Zoomed;
  };
  // Full screen has no system command of its own and is treated as maximised, so its row differs
  // from the one above in State alone.
  const TCase Cases[] = {
      {bwsMinimized, SC_MINIMIZE, SIZE_MINIMIZED, true, false},
      {bwsMaximized, SC_MAXIMIZE, SIZE_MAXIMIZED, false, true},
      {bwsFullScreen, SC_MAXIMIZE, SIZE_MAXIMIZED, false, true},
  };
  // A new window for each row, so that it starts in the normal state with the known rectangle to
  // return to.
  for (const TCase& C : Cases) {
    HWND W = MakeFramed(Bounds(100, 100, 300, 200));
    TBackendSurface* S = SurfaceOf(W);
    ASSERT_NE(S, nullptr);
    Drain();
    Log().Clear();
    Headless->SimulateWindowManagerState(S, C.State);
    Drain();
    const auto Commands = Log().Of(WM_SYSCOMMAND);
    ASSERT_EQ(Commands.size(), 1u) << C.State;
    EXPECT_EQ(Commands[0].WParam, C.Command);
    const auto Sizes = Log().Of(WM_SIZE);
    ASSERT_FALSE(Sizes.empty()) << C.State;
    EXPECT_EQ(Sizes.back().WParam, C.SizeKind);
    EXPECT_EQ(IsIconic(W) != FALSE, C.Iconic);
    EXPECT_EQ(IsZoomed(W) != FALSE, C.Zoomed);
    // The window system shows that state already: nothing is asked back.
    EXPECT_EQ(THeadlessBackend::SurfaceState(S), C.State);
    // And back to normal: the restored rectangle returns.
    Log().Clear();
    Headless->SimulateWindowManagerState(S, bwsNormal);
    Drain();
    ASSERT_EQ(Log().Of(WM_SYSCOMMAND).size(), 1u);
    EXPECT_EQ(Log().Of(WM_SYSCOMMAND)[0].WParam, static_cast<WPARAM>(SC_RESTORE));
    EXPECT_FALSE(IsIconic(W));
    EXPECT_FALSE(IsZoomed(W));
    EXPECT_EQ(WindowRectOf(W), Bounds(100, 100, 300, 200));
    EXPECT_EQ(THeadlessBackend::SurfaceState(S), bwsNormal);
    DestroyWindow(W);
  }
}

TEST_F(WindowSystemTest, AStateTheProgramRefusesIsUndoneInTheWindowSystem) {
  HWND W = MakeFramed(Bounds(100, 100, 300, 200));
  TBackendSurface* S = SurfaceOf(W);
  ASSERT_NE(S, nullptr);
  // The command is answered here and so never reaches the default handling that would minimise the
  // window.
  Answer(W, WM_SYSCOMMAND, 0);
  Headless->SimulateWindowManagerState(S, bwsMinimized);
  Drain();
  EXPECT_FALSE(IsIconic(W));
  // The window system had already minimised the surface by itself, so a refusal has to be followed
  // by a request to go back.
  EXPECT_EQ(THeadlessBackend::SurfaceState(S), bwsNormal);
}

TEST_F(WindowSystemTest, TheLayersOwnStateChangesAreAskedOfTheWindowSystem) {
  HWND W = MakeFramed(Bounds(100, 100, 300, 200));
  TBackendSurface* S = SurfaceOf(W);
  ASSERT_NE(S, nullptr);
  struct TCase {
    Integer Show;
    TBackendWindowState State;
  };
  // The rows share one window and depend on their order, each starting from the state the last one
  // left. The final row goes from minimised, with maximised before it, straight to normal.
  for (const TCase& C : {TCase{SW_MINIMIZE, bwsMinimized}, TCase{SW_RESTORE, bwsNormal},
                         TCase{SW_MAXIMIZE, bwsMaximized}, TCase{SW_SHOWMINIMIZED, bwsMinimized},
                         TCase{SW_SHOWNORMAL, bwsNormal}}) {
    ShowWindow(W, C.Show);
    Drain();
    EXPECT_EQ(THeadlessBackend::SurfaceState(S), C.State) << C.Show;
  }
}

TEST_F(WindowSystemTest, TheKeyboardFromTheWindowSystemActivatesAsAClickWould) {
  HWND A = MakeFramed(Bounds(10, 10, 200, 150));
  HWND B = MakeFramed(Bounds(300, 10, 200, 150));
  SetActiveWindow(A);
  Drain();
  ASSERT_EQ(GetActiveWindow(), A);
  TBackendSurface* SB = SurfaceOf(B);
  // Making B visible may have presented it already, so later checks compare with this count.
  const Integer Presented = THeadlessBackend::PresentCount(SB);
  Log().Clear();
  Headless->SimulateActivation(SB, true);
  Drain();
  EXPECT_EQ(GetActiveWindow(), B);
  // WM_ACTIVATEAPP is in the filter but not in the result: activation moves between two windows of
  // the same application. The window losing it hears first, then the one gaining it.
  EXPECT_EQ(Log().Messages(nullptr, {WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP}),
            (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE, WM_NCACTIVATE, WM_ACTIVATE}));
  EXPECT_EQ(Log().Of(WM_ACTIVATE)[0].Wnd, A);
  EXPECT_EQ(LOWORD(Log().Of(WM_ACTIVATE)[0].WParam), WA_INACTIVE);
  EXPECT_EQ(Log().Of(WM_ACTIVATE)[1].Wnd, B);
  // The low word holds the kind of activation; the high word is a separate flag for a minimised
  // window, so the whole WParam is not compared.
  EXPECT_EQ(LOWORD(Log().Of(WM_ACTIVATE)[1].WParam), WA_ACTIVE);
  EXPECT_EQ(GetFocus(), B);
  // The window has the keyboard already: it is not presented again.
  EXPECT_EQ(THeadlessBackend::PresentCount(SB), Presented);
  // Once more changes nothing.
  Log().Clear();
  Headless->SimulateActivation(SB, true);
  Drain();
  EXPECT_TRUE(Log().Of(WM_ACTIVATE).empty());
}

TEST_F(WindowSystemTest, LosingTheKeyboardToAnotherProgramDeactivatesTheApplication) {
  HWND A = MakeFramed(Bounds(10, 10, 200, 150));
  HWND B = MakeFramed(Bounds(300, 10, 200, 150));
  SetActiveWindow(A);
  Drain();
  // A window that is not active loses nothing.
  Log().Clear();
  // B is not the active window, so a report that it lost the keyboard must leave A alone.
  Headless->SimulateActivation(SurfaceOf(B), false);
  Drain();
  EXPECT_TRUE(Log().Entries.empty() || Log().Of(WM_ACTIVATE).empty());
  EXPECT_EQ(GetActiveWindow(), A);

  Headless->SimulateActivation(SurfaceOf(A), false);
  Drain();
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  // The log has not been cleared since before the report about B, so a count of one covers both
  // reports.
  ASSERT_EQ(Log().Of(WM_ACTIVATE).size(), 1u);
  EXPECT_EQ(LOWORD(Log().Of(WM_ACTIVATE)[0].WParam), WA_INACTIVE);
  ASSERT_EQ(Log().Of(WM_NCACTIVATE).size(), 1u);
  EXPECT_EQ(Log().Of(WM_NCACTIVATE)[0].WParam, static_cast<WPARAM>(FALSE));
  const auto AppOff = Log().Of(WM_ACTIVATEAPP);
  ASSERT_EQ(AppOff.size(), 2u);  // every top-level window of the thread hears it
  EXPECT_EQ(AppOff[0].WParam, static_cast<WPARAM>(FALSE));

  // Coming back: the application is active again.
  Log().Clear();
  Headless->SimulateActivation(SurfaceOf(A), true);
  Drain();
  EXPECT_EQ(GetActiveWindow(), A);
  // Both framed windows are told again, mirroring the two messages sent when the application went
  // inactive.
  const auto AppOn = Log().Of(WM_ACTIVATEAPP);
  ASSERT_EQ(AppOn.size(), 2u);
  EXPECT_EQ(AppOn[0].WParam, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(GetFocus(), A);
}

TEST_F(WindowSystemTest, WindowsThatNeverTakeActivationChangeNothing) {
  HWND A = MakeFramed(Bounds(10, 10, 200, 150));
  // WS_EX_NOACTIVATE is the style that matters here, as for a menu that opens while its program's
  // window stays active.
  HWND Menu = MakeTop(Bounds(50, 50, 80, 80), WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE);
  SetActiveWindow(A);
  Drain();
  Log().Clear();
  Headless->SimulateActivation(SurfaceOf(Menu), true);
  // The loss is simulated as well: it must not be mistaken for the application losing the
  // keyboard, which would deactivate A.
  Headless->SimulateActivation(SurfaceOf(Menu), false);
  Drain();
  EXPECT_EQ(GetActiveWindow(), A);
  EXPECT_TRUE(Log().Of(WM_ACTIVATE).empty());
  EXPECT_TRUE(Log().Of(WM_ACTIVATEAPP).empty());
}

TEST_F(WindowSystemTest, ADisabledOwnerBringsItsModalWindowForward) {
  HWND Owner = MakeFramed(Bounds(10, 10, 400, 300));
  HWND Other = MakeFramed(Bounds(500, 10, 200, 150));
  HWND Modal = MakeFramed(Bounds(50, 50, 200, 100), Owner);
  SetActiveWindow(Modal);
  EnableWindow(Owner, FALSE);
  // Activation is moved away from Modal first, so that its return below is the work of the
  // simulated event.
  SetActiveWindow(Other);
  Drain();
  ASSERT_EQ(GetActiveWindow(), Other);
  TBackendSurface* SM = SurfaceOf(Modal);
  const Integer Presented = THeadlessBackend::PresentCount(SM);
  Headless->SimulateActivation(SurfaceOf(Owner), true);
  Drain();
  EXPECT_EQ(GetActiveWindow(), Modal);
  // The window system gave the keyboard to Owner, which is disabled. The layer turns to the window
  // Owner owns, and must present it because the window system did not choose it.
  EXPECT_EQ(THeadlessBackend::PresentCount(SM), Presented + 1);
  // Already active: still brought forward, over the owner the user picked.
  Headless->SimulateActivation(SurfaceOf(Owner), true);
  Drain();
  EXPECT_EQ(GetActiveWindow(), Modal);
  EXPECT_EQ(THeadlessBackend::PresentCount(SM), Presented + 2);
  EnableWindow(Owner, TRUE);
}

TEST_F(WindowSystemTest, TheLayersOwnActivationPresentsTheWindow) {
  HWND A = MakeFramed(Bounds(10, 10, 200, 150));
  HWND B = MakeFramed(Bounds(300, 10, 200, 150));
  SetActiveWindow(A);
  Drain();
  struct TCase {
    const char* Name;
    std::function<void()> Activate;
    HWND Expected;
  };
  // The targets alternate B, A, B, starting with A active, so each call really changes the active
  // window and has a reason to present it.
  const TCase Cases[] = {
      {"SetActiveWindow", [&] { SetActiveWindow(B); }, B},
      {"SetForegroundWindow", [&] { SetForegroundWindow(A); }, A},
      {"BringWindowToTop", [&] { BringWindowToTop(B); }, B},
  };
  for (const TCase& C : Cases) {
    TBackendSurface* S = SurfaceOf(C.Expected);
    const Integer Before = THeadlessBackend::PresentCount(S);
    C.Activate();
    Drain();
    EXPECT_EQ(GetActiveWindow(), C.Expected) << C.Name;
    EXPECT_EQ(THeadlessBackend::PresentCount(S), Before + 1) << C.Name;
  }
  // A window shown and activated is presented too.
  HWND Shown = Make(WS_OVERLAPPEDWINDOW, Bounds(100, 300, 200, 150));
  // Made without WS_VISIBLE, so nothing has been presented yet and the count after showing can be
  // compared with 1 outright.
  TBackendSurface* SS = SurfaceOf(Shown);
  ShowWindow(Shown, SW_SHOW);
  Drain();
  EXPECT_EQ(THeadlessBackend::PresentCount(SS), 1);
  // Hidden or not shown, nothing is presented.
  HWND Hidden = Make(WS_OVERLAPPEDWINDOW, Bounds(100, 300, 200, 150));
  SetActiveWindow(Hidden);
  // Activating a hidden window must not make it appear; the backend is not asked to present it.
  EXPECT_EQ(THeadlessBackend::PresentCount(SurfaceOf(Hidden)), 0);
}

TEST_F(WindowSystemTest, AHiddenWindowCanBeActiveWithoutPassingActivationOn) {
  HWND A = MakeFramed(Bounds(10, 10, 200, 150));
  HWND Hidden = Make(WS_OVERLAPPEDWINDOW, Bounds(100, 300, 200, 150));
  SetActiveWindow(A);
  Drain();
  // Returns the window that was active before. Being hidden does not stop a window from taking
  // activation and focus when asked directly.
  EXPECT_EQ(SetActiveWindow(Hidden), A);
  Drain();
  EXPECT_EQ(GetActiveWindow(), Hidden);
  EXPECT_EQ(GetFocus(), Hidden);
  // Hiding the active window still passes activation on.
  SetActiveWindow(A);
  ShowWindow(A, SW_HIDE);
  // Leaves open which window comes next; what counts is that a window hidden while active does not
  // stay active.
  EXPECT_NE(GetActiveWindow(), A);
}

TEST_F(WindowSystemTest, EventsWithoutASurfaceOfTheLayerAreDropped) {
  HWND W = MakeFramed(Bounds(10, 10, 200, 150));
  TBackendSurface* S = SurfaceOf(W);
  SetActiveWindow(W);
  Log().Clear();
  // A null surface belongs to no window. Taken as a loss for whichever window is active, it would
  // wrongly deactivate W.
  Headless->SimulateActivation(nullptr, false);
  Headless->SimulateWindowManagerBounds(nullptr, Bounds(0, 0, 10, 10));
  Headless->SimulateWindowManagerState(nullptr, bwsMinimized);
  Drain();
  EXPECT_EQ(GetActiveWindow(), W);
  EXPECT_EQ(S->Bounds(), Bounds(10, 10, 200, 150));
  // Shows that the null bounds event was dropped before any window was asked about a change.
  EXPECT_TRUE(Log().Of(WM_WINDOWPOSCHANGING).empty());
}

}  // namespace vx::test
