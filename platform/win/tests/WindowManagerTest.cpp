/*
 * Drives the window manager through its Win32-style calls and checks what comes back in three
 * ways: return values, the last-error code, and the log of messages the test windows received. A
 * typical test builds a small window tree, drains pending messages, clears the log, makes one call
 * and then compares the logged sequence with the expected one. The log is shared by the windows of
 * a test, so clearing it at the right moment decides what a count means. Handlers put into the log
 * let a test answer a message in place of the normal processing. Geometry tests use small round
 * numbers so that each expected rectangle can be worked out by hand.
 */
#include <cstring>
#include <set>

#include "platform/win/tests/WinTestSupport.h"

namespace vx::test {

namespace {

class WindowManagerTest : public TWinTest {};

// Used as a filter: Messages returns the logged messages in the order they arrived, not in the
// order listed here. Listing a message that the expected sequence lacks therefore asserts that it
// was not sent, as with WM_SHOWWINDOW for windows made without WS_VISIBLE.
const std::vector<UINT> kLifeMessages = {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,
                                         WM_SIZE,          WM_MOVE,     WM_DESTROY,    WM_NCDESTROY,
                                         WM_SHOWWINDOW,    WM_PARENTNOTIFY};

}  // namespace

TEST_F(WindowManagerTest, CreationSendsItsMessagesInWindowsOrder) {
  HWND W = Make(WS_OVERLAPPEDWINDOW, Bounds(10, 10, 300, 200));
  ASSERT_NE(W, nullptr);
  EXPECT_EQ(Log().Messages(W, kLifeMessages),
            (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
  Log().Clear();
  // The same filter on a child must give no WM_GETMINMAXINFO, which the overlapped window above
  // did receive first.
  HWND C = Make(WS_CHILD, Bounds(5, 5, 50, 50), W);
  EXPECT_EQ(Log().Messages(C, kLifeMessages), (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
  // Of looks across windows, so a size of one also shows that the child itself got no such note.
  // The low word of WParam is the event and LParam the child's handle.
  const auto Notes = Log().Of(WM_PARENTNOTIFY);
  ASSERT_EQ(Notes.size(), 1u);
  EXPECT_EQ(Notes[0].Wnd, W);
  EXPECT_EQ(LOWORD(Notes[0].WParam), WM_CREATE);
  EXPECT_EQ(reinterpret_cast<HWND>(Notes[0].LParam), C);
  EXPECT_EQ(GetWindowTextString(W), "");
}

TEST_F(WindowManagerTest, CreationFailsWhenTheProcedureRefuses) {
  struct TCase {
    UINT Msg;
    LRESULT Answer;
  };
  // The two messages refuse in different ways: WM_NCCREATE with FALSE, WM_CREATE with -1. Zero
  // from WM_CREATE would mean success.
  for (const TCase& C : {TCase{WM_NCCREATE, FALSE}, TCase{WM_CREATE, -1}}) {
    Log().Clear();
    // Keyed by message alone, because the handle is not known until Make returns and by then both
    // messages have passed.
    Log().AnyWindowHandlers[C.Msg] = [C](HWND, UINT, WPARAM, LPARAM, LRESULT& R) {
      R = C.Answer;
      return true;
    };
    HWND W = Make(WS_POPUP, Bounds(0, 0, 10, 10));
    // Must happen before the next round: a WM_NCCREATE refusal left in place would end the second
    // creation before WM_CREATE was ever sent.
    Log().AnyWindowHandlers.clear();
    EXPECT_EQ(W, nullptr) << C.Msg;
    // Guards the back() calls below, which are undefined on an empty log. The log is also the one
    // place to learn the handle, since Make returned null.
    ASSERT_FALSE(Log().Entries.empty());
    EXPECT_EQ(Log().Entries.back().Msg, WM_NCDESTROY) << C.Msg;
    EXPECT_FALSE(IsWindow(Log().Entries.back().Wnd));
  }
}

TEST_F(WindowManagerTest, BadCreationArgumentsFail) {
  struct TCase {
    const char* Class;
    DWORD Style;
    HWND Parent;
    DWORD Error;
  };
  // Each row breaks one thing: an unregistered class, a child without a parent, a child whose
  // parent handle is no window, and a null class name.
  const TCase Cases[] = {
      {"NoSuchClass", WS_POPUP, nullptr, ERROR_CANNOT_FIND_WND_CLASS},
      {kLogClass, WS_CHILD, nullptr, ERROR_TLW_WITH_WSCHILD},
      {kLogClass, WS_CHILD, reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x5550000)), ERROR_INVALID_WINDOW_HANDLE},
      {nullptr, WS_POPUP, nullptr, ERROR_CANNOT_FIND_WND_CLASS},
  };
  for (const TCase& C : Cases) {
    SetLastError(0);
    // Called directly, not through Make, because Make given a null class falls back to the logging
    // class and the last row would then succeed.
    HWND W = CreateWindowEx(0, C.Class ? C.Class : nullptr, "", C.Style, 0, 0, 10, 10, C.Parent, nullptr, nullptr,
                            nullptr);
    EXPECT_EQ(W, nullptr);
    EXPECT_EQ(GetLastError(), C.Error);
  }
}

TEST_F(WindowManagerTest, DestroySendsDestroyParentFirstAndNcDestroyChildrenFirst) {
  HWND P = MakeTop(Bounds(0, 0, 200, 200));
  HWND A = MakeChild(P, Bounds(0, 0, 50, 50));
  HWND A1 = MakeChild(A, Bounds(0, 0, 10, 10));
  HWND B = MakeChild(P, Bounds(60, 0, 50, 50));
  // Messages still pending from creation are delivered now, so that clearing the log leaves
  // nothing to arrive later.
  Drain();
  Log().Clear();
  ASSERT_TRUE(DestroyWindow(P));
  // Pairs are collected by hand because Messages returns message numbers without saying which
  // window got them.
  std::vector<std::pair<HWND, UINT>> Seen;
  for (const auto& E : Log().Entries)
    if (E.Msg == WM_DESTROY || E.Msg == WM_NCDESTROY) Seen.emplace_back(E.Wnd, E.Msg);
  // Children are kept in z-order: the first made sits at the top.
  const std::vector<std::pair<HWND, UINT>> Expected = {
      {P, WM_DESTROY},   {A, WM_DESTROY},   {A1, WM_DESTROY}, {B, WM_DESTROY},
      {A1, WM_NCDESTROY}, {A, WM_NCDESTROY}, {B, WM_NCDESTROY}, {P, WM_NCDESTROY}};
  // Two walks over the tree: WM_DESTROY goes down, parent before child (P, A, A1, B), and only
  // after that WM_NCDESTROY comes up, child before parent (A1, A, B, P).
  EXPECT_EQ(Seen, Expected);
  for (HWND H : {P, A, A1, B}) EXPECT_FALSE(IsWindow(H));
}

TEST_F(WindowManagerTest, OwnedWindowsAreDestroyedBeforeTheirOwner) {
  HWND Owner = MakeTop(Bounds(0, 0, 100, 100));
  // For a popup the last argument names an owner, not a parent in the tree, so this window lies
  // beside Owner and is still tied to its life.
  HWND Owned = Make(WS_POPUP | WS_VISIBLE, Bounds(10, 10, 50, 50), Owner);
  Drain();
  EXPECT_EQ(GetWindow(Owned, GW_OWNER), Owner);
  EXPECT_EQ(GetParent(Owned), Owner) << "a popup's parent is its owner";
  Log().Clear();
  DestroyWindow(Owner);
  EXPECT_FALSE(IsWindow(Owned));
  // A null window means no filter by window, so the four entries are two messages for each of the
  // two windows.
  const auto Order = Log().Messages(nullptr, {WM_DESTROY, WM_NCDESTROY});
  ASSERT_EQ(Order.size(), 4u);
  EXPECT_EQ(Log().Of(WM_NCDESTROY).front().Wnd, Owned);
}

TEST_F(WindowManagerTest, HandlesAreNotReusedSoon) {
  std::set<HWND> Seen;
  // Each window is destroyed before the next is made, so a manager that handed out the slot just
  // freed would repeat a handle at once and the insert would report a duplicate.
  for (int I = 0; I < 200; ++I) {
    HWND W = CreateWindowEx(0, kLogClass, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(W, nullptr);
    EXPECT_TRUE(Seen.insert(W).second);
    DestroyWindow(W);
    EXPECT_FALSE(IsWindow(W));
  }
}

TEST_F(WindowManagerTest, EveryCallOnADeadHandleFailsCleanly) {
  HWND W = MakeTop(Bounds(0, 0, 100, 100));
  DestroyWindow(W);
  TRect R;
  TPoint P;
  // Each entry returns true when the call gave its own failure value, which differs: FALSE, null,
  // 0, or RGN_ERROR. The lambdas hold W, R and P by reference, which works because they run inside
  // this function.
  std::vector<std::pair<const char*, std::function<bool()>>> Calls = {
      {"GetWindowRect", [&] { return GetWindowRect(W, &R) == FALSE; }},
      {"GetClientRect", [&] { return GetClientRect(W, &R) == FALSE; }},
      {"ClientToScreen", [&] { return ClientToScreen(W, &P) == FALSE; }},
      {"SetWindowPos", [&] { return SetWindowPos(W, nullptr, 0, 0, 1, 1, 0) == FALSE; }},
      {"ShowWindow", [&] { return ShowWindow(W, SW_SHOW) == FALSE; }},
      {"DestroyWindow", [&] { return DestroyWindow(W) == FALSE; }},
      {"SetFocus", [&] { return SetFocus(W) == nullptr; }},
      {"SetCapture", [&] { return SetCapture(W) == nullptr; }},
      {"SetActiveWindow", [&] { return SetActiveWindow(W) == nullptr; }},
      {"InvalidateRect", [&] { return InvalidateRect(W, nullptr, TRUE) == FALSE; }},
      {"SetTimer", [&] { return SetTimer(W, 1, 100, nullptr) == 0; }},
      {"GetWindowLongPtr", [&] { return GetWindowLongPtr(W, GWL_STYLE) == 0; }},
      {"SetWindowLongPtr", [&] { return SetWindowLongPtr(W, GWLP_USERDATA, 5) == 0; }},
      {"GetParent", [&] { return GetParent(W) == nullptr; }},
      {"IsWindowVisible", [&] { return IsWindowVisible(W) == FALSE; }},
      {"EnableWindow", [&] { return EnableWindow(W, FALSE) == FALSE; }},
      {"GetDC", [&] { return GetDC(W) == nullptr; }},
      {"CreateCaret", [&] { return CreateCaret(W, nullptr, 1, 10) == FALSE; }},
      {"ScrollWindowEx", [&] { return ScrollWindowEx(W, 1, 1, nullptr, nullptr, nullptr, nullptr, 0) == RGN_ERROR; }},
      {"SetWindowText", [&] { return SetWindowText(W, "x") == FALSE; }},
      {"GetWindowText", [&] {
         // Filled beforehand so that the test can tell an emptied buffer from one left untouched:
         // a caller who ignores the return value must still find an empty string.
         char B[8] = "abc";
         return GetWindowText(W, B, 8) == 0 && B[0] == 0;
       }},
      {"SetParent", [&] { return SetParent(W, nullptr) == nullptr; }},
      {"MapWindowPoints", [&] { return MapWindowPoints(W, nullptr, &P, 1) == 0; }},
  };
  for (auto& C : Calls) {
    // Without this reset the error left by one call would satisfy the check for the next. The
    // error matters because several of these values are ordinary answers too, such as FALSE from
    // ShowWindow for a window that was hidden.
    SetLastError(0);
    EXPECT_TRUE(C.second()) << C.first;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE) << C.first;
  }
}

TEST_F(WindowManagerTest, WindowFromPointFollowsZOrder) {
  HWND Back = MakeTop(Bounds(100, 100, 200, 200));
  HWND Front = MakeTop(Bounds(150, 150, 200, 200));
  // Child coordinates count from Front's client corner at (150, 150), so this one covers 160 to
  // 210 on the screen in both directions.
  HWND Child = MakeChild(Front, Bounds(10, 10, 50, 50));
  HWND Hidden = Make(WS_CHILD, Bounds(100, 100, 50, 50), Front);
  HWND Disabled = MakeChild(Front, Bounds(100, 10, 40, 40), WS_DISABLED);
  Drain();
  struct TCase {
    TPoint P;
    HWND Expected;
  };
  // Points are in screen coordinates. For example (260, 170) is (110, 20) inside Front, which
  // falls in the disabled child at 100 to 140 by 10 to 50, and Front answers in its place.
  const TCase Cases[] = {
      {{120, 120}, Back},       // only the back window is there
      {{170, 170}, Child},      // the front window's child
      {{220, 220}, Front},      // the front window covers the back one
      {{260, 260}, Front},      // a hidden child is passed over
      {{260, 170}, Front},      // so is a disabled one
      {{320, 320}, Front},
      {{360, 120}, nullptr},    // the desktop
  };
  for (const TCase& C : Cases) EXPECT_EQ(WindowFromPoint(C.P), C.Expected) << C.P.X << "," << C.P.Y;
  // Bringing the back window to the top changes the answer.
  SetWindowPos(Back, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(WindowFromPoint({220, 220}), Back);
  // A window that says it is transparent lets the point through.
  Answer(Back, WM_NCHITTEST, HTTRANSPARENT);
  // Back is still on top, but its answer to the hit test sends the search on to the next window
  // below. The point lies outside Front's child, so Front itself is found.
  EXPECT_EQ(WindowFromPoint({220, 220}), Front);
  (void)Hidden;
  (void)Disabled;
}

TEST_F(WindowManagerTest, ChildWindowFromPointHonoursItsFlags) {
  HWND P = MakeTop(Bounds(0, 0, 200, 200));
  HWND Hidden = Make(WS_CHILD, Bounds(10, 10, 50, 50), P);
  HWND Disabled = MakeChild(P, Bounds(100, 10, 50, 50), WS_DISABLED);
  struct TCase {
    TPoint P;
    UINT Flags;
    HWND Expected;
  };
  // Points are in the parent's client coordinates. A point inside the parent but on no accepted
  // child gives the parent itself; (500, 500) is outside the 200 by 200 parent and gives null.
  const TCase Cases[] = {
      {{20, 20}, CWP_ALL, Hidden},          {{20, 20}, CWP_SKIPINVISIBLE, P},
      {{110, 20}, CWP_ALL, Disabled},       {{110, 20}, CWP_SKIPDISABLED, P},
      {{150, 150}, CWP_ALL, P},             {{500, 500}, CWP_ALL, nullptr},
  };
  for (const TCase& C : Cases) EXPECT_EQ(ChildWindowFromPointEx(P, C.P, C.Flags), C.Expected);
}

TEST_F(WindowManagerTest, TopmostWindowsStayAboveAndOwnedAboveOwners) {
  // The windows share one rectangle, so nothing but the z-order can tell them apart.
  HWND A = MakeTop(Bounds(0, 0, 10, 10));
  HWND Topmost = MakeTop(Bounds(0, 0, 10, 10), WS_EX_TOPMOST);
  HWND B = MakeTop(Bounds(0, 0, 10, 10));
  HWND Owned = Make(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 10, 10), A);
  Drain();
  // Raising A must lift it over B, made later, take its owned window along above it, and still
  // stop below the topmost window.
  SetWindowPos(A, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // Topmost first, then A's owned window, then A, then B.
  std::vector<HWND> Order;
  // Walks the top-level windows from the front to the back and keeps just the four of this test,
  // so another window on the desktop would not upset the comparison.
  for (HWND H = GetTopWindow(nullptr); H; H = GetWindow(H, GW_HWNDNEXT))
    if (H == A || H == B || H == Topmost || H == Owned) Order.push_back(H);
  EXPECT_EQ(Order, (std::vector<HWND>{Topmost, Owned, A, B}));
  // HWND_NOTOPMOST is more than a move in the z-order: it must also clear the extended style bit.
  SetWindowPos(Topmost, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_FALSE(GetWindowLongPtr(Topmost, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

// One row of the SetWindowPos table. ExpectedWindow is compared with screen coordinates, which
// equal the child's own because its parent sits at (0, 0) without a frame.
struct TPosCase {
  const char* Name;
  UINT Flags;
  TRect Target;  // x, y, cx, cy as a rectangle
  TRect ExpectedWindow;
  bool Size, Move;  // WM_SIZE / WM_MOVE expected
};

class WindowManagerPosTest : public TWinTest, public ::testing::WithParamInterface<TPosCase> {};

TEST_P(WindowManagerPosTest, SetWindowPosHonoursItsFlags) {
  const TPosCase& C = GetParam();
  HWND P = MakeTop(Bounds(0, 0, 400, 400));
  HWND W = MakeChild(P, Bounds(10, 10, 100, 50));
  Drain();
  Log().Clear();
  // SWP_NOZORDER is added to each row, so the null insert-after argument, which would otherwise
  // mean the top, is ignored.
  ASSERT_TRUE(SetWindowPos(W, nullptr, C.Target.Left, C.Target.Top, C.Target.Width(), C.Target.Height(),
                           C.Flags | SWP_NOZORDER));
  TRect R;
  GetWindowRect(W, &R);
  EXPECT_EQ(R, C.ExpectedWindow) << C.Name;
  // The flag suppresses the question before the change, not the change itself: the row that uses
  // it still expects both WM_SIZE and WM_MOVE.
  EXPECT_EQ(Log().Count(W, WM_WINDOWPOSCHANGING), (C.Flags & SWP_NOSENDCHANGING) ? 0u : 1u) << C.Name;
  EXPECT_EQ(Log().Count(W, WM_SIZE), C.Size ? 1u : 0u) << C.Name;
  EXPECT_EQ(Log().Count(W, WM_MOVE), C.Move ? 1u : 0u) << C.Name;
  // The count is taken over all windows, so the parent must not receive a WM_WINDOWPOSCHANGED when
  // its child moves. For rows that change nothing the message is left unchecked.
  if (C.Size || C.Move) {
    const auto Changed = Log().Of(WM_WINDOWPOSCHANGED);
    ASSERT_EQ(Changed.size(), 1u) << C.Name;
  }
}

// The child starts at (10, 10) with 100 by 50. With SWP_NOSIZE the target (20, 30, 60, 40) gives
// (20, 30, 100, 50): the origin is taken and the size kept, so WM_MOVE comes alone. A size of -5
// by -5 is clamped to 0 by 0, which is still a change and sends WM_SIZE. Row names become test
// names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Flags, WindowManagerPosTest,
    ::testing::Values(TPosCase{"move_and_size", 0, Bounds(20, 30, 60, 40), Bounds(20, 30, 60, 40), true, true},
                      TPosCase{"no_size", SWP_NOSIZE, Bounds(20, 30, 60, 40), Bounds(20, 30, 100, 50), false, true},
                      TPosCase{"no_move", SWP_NOMOVE, Bounds(20, 30, 60, 40), Bounds(10, 10, 60, 40), true, false},
                      TPosCase{"neither", SWP_NOMOVE | SWP_NOSIZE, Bounds(20, 30, 60, 40), Bounds(10, 10, 100, 50),
                               false, false},
                      TPosCase{"same_place", 0, Bounds(10, 10, 100, 50), Bounds(10, 10, 100, 50), false, false},
                      TPosCase{"no_changing", SWP_NOSENDCHANGING, Bounds(0, 0, 5, 5), Bounds(0, 0, 5, 5), true, true},
                      TPosCase{"negative_size", 0, Bounds(10, 10, -5, -5), Bounds(10, 10, 0, 0), true, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(WindowManagerTest, WindowPosChangingCanChangeThePlacement) {
  HWND W = MakeTop(Bounds(0, 0, 100, 100));
  Log().Handlers[{W, WM_WINDOWPOSCHANGING}] = [](HWND, UINT, WPARAM, LPARAM L, LRESULT& R) {
    // LParam points at the manager's own record of the pending change, so writing to it alters
    // what is applied after the message returns.
    reinterpret_cast<WINDOWPOS*>(L)->cx = 77;
    R = 0;
    return true;
  };
  Log().Clear();
  SetWindowPos(W, nullptr, 0, 0, 150, 150, SWP_NOZORDER | SWP_NOMOVE);
  TRect R;
  GetWindowRect(W, &R);
  // 150 by 150 was asked for. The handler replaced the width alone, so the height comes through as
  // requested.
  EXPECT_EQ(R.Width(), 77);
  EXPECT_EQ(R.Height(), 150);
  EXPECT_EQ(Log().Count(W, WM_WINDOWPOSCHANGED), 1u);
}

TEST_F(WindowManagerTest, ShowWindowReturnsThePreviousVisibilityAndSendsShowWindow) {
  HWND P = MakeTop(Bounds(0, 0, 100, 100));
  HWND W = Make(WS_CHILD, Bounds(0, 0, 10, 10), P);
  Log().Clear();
  // The result tells whether the window was visible before the call, not whether the call worked,
  // hence FALSE for the first successful show.
  EXPECT_FALSE(ShowWindow(W, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(W));
  EXPECT_TRUE(ShowWindow(W, SW_SHOW));
  EXPECT_TRUE(ShowWindow(W, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(W));
  // Three calls but two messages: showing a window that is already shown sends none.
  EXPECT_EQ(Log().Count(W, WM_SHOWWINDOW), 2u);
  // Visible only when every ancestor is.
  ShowWindow(W, SW_SHOW);
  ShowWindow(P, SW_HIDE);
  // Hiding the parent leaves the child's own WS_VISIBLE bit set. IsWindowVisible also looks at the
  // ancestors, so the two answers differ.
  EXPECT_FALSE(IsWindowVisible(W));
  EXPECT_TRUE(GetWindowLongPtr(W, GWL_STYLE) & WS_VISIBLE);
  // FALSE is an ordinary answer as well, so the error code is what shows the command was rejected.
  EXPECT_FALSE(ShowWindow(W, 99));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_SHOWWIN_COMMAND);
}

TEST_F(WindowManagerTest, MaximiseAndRestore) {
  HWND W = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(100, 100, 300, 200));
  Log().Clear();
  ShowWindow(W, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(W));
  const auto Sizes = Log().Of(WM_SIZE);
  ASSERT_FALSE(Sizes.empty());
  // The last WM_SIZE is the one that describes the final state; earlier ones are tolerated.
  EXPECT_EQ(Sizes.back().WParam, SIZE_MAXIMIZED);
  TRect Work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &Work, 0);
  TRect R;
  GetWindowRect(W, &R);
  // A maximised window hangs over the work area by its 8-pixel sizing frame, so that the frame is
  // out of sight. A work area starting at 0 puts the left edge at -8.
  EXPECT_EQ(R.Left, Work.Left - 8);
  EXPECT_EQ(R.Right, Work.Right + 8);
  ShowWindow(W, SW_RESTORE);
  EXPECT_FALSE(IsZoomed(W));
  GetWindowRect(W, &R);
  EXPECT_EQ(R, Bounds(100, 100, 300, 200));
}

TEST_F(WindowManagerTest, CoordinatesMapThroughTheTree) {
  HWND P = Make(WS_POPUP | WS_VISIBLE | WS_BORDER, Bounds(100, 50, 300, 300));
  HWND C = Make(WS_CHILD | WS_VISIBLE, Bounds(20, 30, 100, 100), P, WS_EX_CLIENTEDGE);
  TRect R;
  // P's border moves its client corner from (100, 50) to (101, 51), and adding the child's (20,
  // 30) gives (121, 81).
  ASSERT_TRUE(GetWindowRect(C, &R));
  EXPECT_EQ(R, Bounds(121, 81, 100, 100));  // parent client starts inside its 1-pixel border
  ASSERT_TRUE(GetClientRect(C, &R));
  EXPECT_EQ(R, TRect(0, 0, 96, 96));  // the client edge takes 2 pixels each side
  struct TCase {
    HWND From, To;
    TPoint In, Out;
  };
  // C's client corner is (121, 81) plus the 2-pixel edge, so (123, 83). From P to C, (0, 0) is
  // (101, 51) on the screen, and subtracting (123, 83) leaves (-22, -32). Null stands for the
  // screen.
  const TCase Cases[] = {
      {C, nullptr, {0, 0}, {123, 83}},
      {nullptr, C, {123, 83}, {0, 0}},
      {P, C, {0, 0}, {-22, -32}},
      {C, P, {5, 5}, {27, 37}},
  };
  for (const TCase& X : Cases) {
    TPoint Pt = X.In;
    MapWindowPoints(X.From, X.To, &Pt, 1);
    EXPECT_EQ(Pt, X.Out);
  }
  TPoint Pt(0, 0);
  ClientToScreen(C, &Pt);
  EXPECT_EQ(Pt, TPoint(123, 83));
  // Pt still holds the screen point (123, 83) from the call before; less P's client corner (101,
  // 51) it becomes (22, 32).
  ScreenToClient(P, &Pt);
  EXPECT_EQ(Pt, TPoint(22, 32));
}

// Rectangles at the ends of the integers saturate through the tree instead
// of wrapping around to the other side of the screen.
TEST_F(WindowManagerTest, HugeChildrenKeepTheirRectanglesSaturatedThroughTheTree) {
  HWND P = Make(WS_POPUP | WS_VISIBLE | WS_BORDER, Bounds(100, 50, 300, 300));
  struct TCase {
    const char* What;
    Integer X, Y, CX, CY;
    TRect Screen;  // of the child
  };
  // The parent's client corner (101, 51) is added to each position. In the first row the right
  // edge, 101 + MaxInt, stops at MaxInt. In the second the left edge overflows as well, so the
  // rectangle collapses to an empty one. In the third -MaxInt - 1 + 101 is -MaxInt + 100, which
  // fits and is not clamped.
  const TCase Cases[] = {
      {"as wide and high as the integers", 0, 0, MaxInt, MaxInt, TRect(101, 51, MaxInt, MaxInt)},
      {"placed at the far end", MaxInt - 10, MaxInt - 10, 50, 50, TRect(MaxInt, MaxInt, MaxInt, MaxInt)},
      {"placed at the near end", -MaxInt - 1, -MaxInt - 1, 50, 50,
       TRect(-MaxInt + 100, -MaxInt + 50, -MaxInt + 150, -MaxInt + 100)},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    HWND W = Make(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 10, 10), P);
    ASSERT_TRUE(SetWindowPos(W, nullptr, C.X, C.Y, C.CX, C.CY, SWP_NOZORDER | SWP_NOACTIVATE));
    TRect R;
    ASSERT_TRUE(GetWindowRect(W, &R));
    EXPECT_EQ(R, C.Screen);
    ASSERT_TRUE(GetClientRect(W, &R));
    // The exact client size is left open here; what must hold is that saturation does not turn a
    // rectangle inside out.
    EXPECT_GE(R.Width(), 0);
    EXPECT_GE(R.Height(), 0);
    TPoint Pt(0, 0);
    ClientToScreen(W, &Pt);
    EXPECT_EQ(Pt, C.Screen.TopLeft());
    // Paints the parent while the extreme child is in the tree, so that clipping and update
    // regions meet these numbers too. Nothing is compared afterwards.
    InvalidateRect(P, nullptr, TRUE);
    UpdateWindow(P);
    DestroyWindow(W);
  }
}

TEST_F(WindowManagerTest, NonClientFrameFollowsTheStyles) {
  struct TCase {
    DWORD Style, ExStyle;
    TRect Frame;
  };
  // Frame is not a position but four thicknesses: left, top, right, bottom. Scroll bars count as
  // part of it, 17 pixels at the right and bottom, and WS_EX_LEFTSCROLLBAR moves the vertical one
  // to the left.
  const TCase Cases[] = {
      {WS_POPUP, 0, {0, 0, 0, 0}},
      {WS_POPUP | WS_BORDER, 0, {1, 1, 1, 1}},
      {WS_CHILD, WS_EX_CLIENTEDGE, {2, 2, 2, 2}},
      {WS_POPUP | WS_DLGFRAME, 0, {3, 3, 3, 3}},
      {WS_OVERLAPPEDWINDOW, 0, {8, 31, 8, 8}},
      {WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, {3, 20, 3, 3}},
      {WS_CHILD | WS_VSCROLL | WS_HSCROLL, 0, {0, 0, 17, 17}},
      {WS_CHILD | WS_VSCROLL, WS_EX_LEFTSCROLLBAR, {17, 0, 0, 0}},
  };
  for (const TCase& C : Cases) EXPECT_EQ(NonClientFrame(C.Style, C.ExStyle), C.Frame) << std::hex << C.Style;
  TRect R(0, 0, 100, 100);
  // The reverse use of the same numbers: a client area of (0, 0, 100, 100) grows outward by 8, 31,
  // 8 and 8.
  AdjustWindowRectEx(&R, WS_OVERLAPPEDWINDOW, FALSE, 0);
  EXPECT_EQ(R, TRect(-8, -31, 108, 108));
}

TEST_F(WindowManagerTest, WindowDataAndStyles) {
  WNDCLASS WC;
  WC.lpfnWndProc = LoggingProc;
  WC.lpszClassName = "VxTestExtra";
  // Room for bytes 0 to 15. The test puts a LONG_PTR at offset 0 and a LONG at 8; a LONG_PTR of 8
  // bytes at 9 would reach byte 16 and is refused.
  WC.cbWndExtra = 16;
  ASSERT_NE(RegisterClass(&WC), 0);
  EXPECT_EQ(RegisterClass(&WC), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
  HWND W = Make(WS_POPUP, Bounds(0, 0, 10, 10), nullptr, 0, "VxTestExtra");
  ASSERT_NE(W, nullptr);
  // Returns the value it replaced. Extra bytes start at zero, so 0 here is the old content and not
  // a failure.
  EXPECT_EQ(SetWindowLongPtr(W, 0, 1234), 0);
  EXPECT_EQ(GetWindowLongPtr(W, 0), 1234);
  EXPECT_EQ(SetWindowLong(W, 8, 99), 0);
  EXPECT_EQ(GetWindowLong(W, 8), 99);
  EXPECT_EQ(GetWindowLongPtr(W, 9), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  EXPECT_EQ(SetWindowLongPtr(W, GWLP_USERDATA, 77), 0);
  EXPECT_EQ(GetWindowLongPtr(W, GWLP_USERDATA), 77);
  Log().Clear();
  const LONG_PTR Old = SetWindowLongPtr(W, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
  EXPECT_EQ(Old, 0);
  // No filter is given, so these two must be the only messages the change of style sends to W.
  EXPECT_EQ(Log().Messages(W), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
  EXPECT_EQ(GetWindowLongPtr(W, GWL_EXSTYLE), static_cast<LONG_PTR>(WS_EX_TOOLWINDOW));
  // Subclassing.
  static WNDPROC Previous = nullptr;
  // A lambda that becomes a plain function pointer cannot capture, so the old procedure is kept in
  // a static variable. The plus sign forces the conversion that reinterpret_cast needs.
  Previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
      W, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND H, UINT M, WPARAM WP, LPARAM LP) -> LRESULT {
        if (M == WM_USER) return 5;
        return CallWindowProc(Previous, H, M, WP, LP);
      })));
  EXPECT_EQ(Previous, &LoggingProc);
  EXPECT_EQ(SendMessage(W, WM_USER, 0, 0), 5);
  char Name[32];
  EXPECT_EQ(GetClassName(W, Name, sizeof Name), 11);
  EXPECT_STREQ(Name, "VxTestExtra");
  // The size includes the terminator: 4 leaves room for three characters, and the result counts
  // those three.
  EXPECT_EQ(GetClassName(W, Name, 4), 3);
  EXPECT_STREQ(Name, "VxT");
  // A class stays registered while a window of it exists, so the same call succeeds after
  // DestroyWindow.
  EXPECT_FALSE(UnregisterClass("VxTestExtra", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
  DestroyWindow(W);
  EXPECT_TRUE(UnregisterClass("VxTestExtra", nullptr));
}

TEST_F(WindowManagerTest, TextIsCutBetweenCharacters) {
  // The text is UTF-8 of 7 bytes: two letters, two characters of two bytes each, and a last
  // letter. The literal is split before that letter because it is also a hex digit and would be
  // read into the escape.
  HWND W = Make(WS_POPUP, Bounds(0, 0, 10, 10), nullptr, 0, nullptr, "Gr\xC3\xBC\xC3\x9F" "e");
  EXPECT_EQ(GetWindowTextString(W), "Gr\xC3\xBC\xC3\x9F" "e");
  EXPECT_EQ(GetWindowTextLength(W), 7);
  struct TCase {
    Integer Size;
    const char* Expected;
  };
  // A size of 5 leaves 4 bytes, enough for two letters and one two-byte character. A size of 4
  // leaves 3, which would cut that character in half, so it is dropped whole. A size of 1 holds
  // just the terminator.
  for (const TCase& C : {TCase{8, "Gr\xC3\xBC\xC3\x9F" "e"}, TCase{5, "Gr\xC3\xBC"}, TCase{4, "Gr"}, TCase{1, ""}}) {
    char B[16];
    const Integer N = GetWindowText(W, B, C.Size);
    EXPECT_STREQ(B, C.Expected) << C.Size;
    EXPECT_EQ(N, static_cast<Integer>(std::strlen(C.Expected)));
  }
  EXPECT_TRUE(SetWindowText(W, "New"));
  EXPECT_EQ(GetWindowTextString(W), "New");
  // The title is found although its case differs.
  EXPECT_EQ(FindWindow(kLogClass, "new"), W);
}

TEST_F(WindowManagerTest, PropertiesAndTreeQueries) {
  HWND P = MakeTop(Bounds(0, 0, 100, 100));
  HWND C = MakeChild(P, Bounds(0, 0, 10, 10));
  HWND G = MakeChild(C, Bounds(0, 0, 5, 5));
  int Data = 0;
  EXPECT_TRUE(SetProp(C, "Control", &Data));
  // Set, read and removed under three spellings: property names ignore case. The address of Data
  // serves as a recognisable value and is not read through.
  EXPECT_EQ(GetProp(C, "control"), &Data);
  EXPECT_EQ(RemoveProp(C, "CONTROL"), &Data);
  EXPECT_EQ(GetProp(C, "Control"), nullptr);
  EXPECT_TRUE(IsChild(P, G));
  EXPECT_FALSE(IsChild(G, P));
  EXPECT_EQ(GetAncestor(G, GA_ROOT), P);
  EXPECT_EQ(GetAncestor(G, GA_PARENT), C);
  // GetAncestor reports the desktop as the parent of a top-level window, where GetParent answers
  // null.
  EXPECT_EQ(GetAncestor(P, GA_PARENT), GetDesktopWindow());
  EXPECT_EQ(GetParent(P), nullptr);
  EXPECT_EQ(GetWindow(P, GW_CHILD), C);
  EXPECT_EQ(GetWindow(P, 99), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_GW_COMMAND);
  std::vector<HWND> Kids;
  // The callback cannot capture, so the vector travels through LPARAM. Returning TRUE keeps the
  // enumeration going, and it descends to grandchildren, which is why G is listed.
  EnumChildWindows(
      P, [](HWND H, LPARAM L) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(L)->push_back(H);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&Kids));
  EXPECT_EQ(Kids, (std::vector<HWND>{C, G}));
  // Moving a child to another parent keeps its numbers in the new parent's coordinates.
  HWND Q = MakeTop(Bounds(200, 0, 100, 100));
  // The old parent is returned. This move also prepares the last check: G now lies under Q, so
  // putting Q under G would close a loop.
  EXPECT_EQ(SetParent(C, Q), P);
  TRect R;
  GetWindowRect(C, &R);
  EXPECT_EQ(R.TopLeft(), TPoint(200, 0));
  EXPECT_EQ(SetParent(Q, G), nullptr) << "a window cannot go under its own descendant";
}

TEST_F(WindowManagerTest, DisablingTakesTheFocusAndSendsCancelMode) {
  HWND P = MakeTop(Bounds(0, 0, 100, 100));
  HWND C = MakeChild(P, Bounds(0, 0, 10, 10));
  SetFocus(C);
  Log().Clear();
  // Returns whether the window was disabled before, hence FALSE now and TRUE when it is enabled
  // again.
  EXPECT_FALSE(EnableWindow(C, FALSE));
  EXPECT_EQ(Log().Messages(C, {WM_CANCELMODE, WM_ENABLE, WM_KILLFOCUS}),
            (std::vector<UINT>{WM_CANCELMODE, WM_ENABLE, WM_KILLFOCUS}));
  // The focus is dropped and not handed to the parent.
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_FALSE(IsWindowEnabled(C));
  EXPECT_TRUE(EnableWindow(C, TRUE));
  EXPECT_TRUE(IsWindowEnabled(C));
}

TEST_F(WindowManagerTest, DeferredPositionsApplyTogether) {
  HWND P = MakeTop(Bounds(0, 0, 300, 300));
  HWND A = MakeChild(P, Bounds(0, 0, 10, 10));
  HWND B = MakeChild(P, Bounds(0, 0, 10, 10));
  HDWP D = BeginDeferWindowPos(2);
  // The handle returned must replace the old one at each step, since the call may answer with
  // another handle, or with null on failure.
  D = DeferWindowPos(D, A, nullptr, 10, 10, 20, 20, SWP_NOZORDER);
  D = DeferWindowPos(D, B, nullptr, 50, 50, 30, 30, SWP_NOZORDER);
  ASSERT_NE(D, nullptr);
  EXPECT_TRUE(EndDeferWindowPos(D));
  // The first call used up the handle, so ending the same batch again must fail.
  EXPECT_FALSE(EndDeferWindowPos(D));
  TRect R;
  GetWindowRect(B, &R);
  EXPECT_EQ(R, Bounds(50, 50, 30, 30));
}

TEST_F(WindowManagerTest, WindowRegionShapesHitTesting) {
  HWND W = MakeTop(Bounds(100, 100, 100, 100));
  HRGN R = CreateEllipticRgn(0, 0, 100, 100);
  // On success the window takes over the region, so the test must not delete R itself. R can still
  // be compared below while the window keeps it.
  EXPECT_TRUE(SetWindowRgn(W, R, TRUE));
  EXPECT_EQ(WindowFromPoint({150, 150}), W);
  // Regions use window coordinates: the screen point (101, 101) is (1, 1) in the window, outside
  // the ellipse, while (150, 150) is its centre.
  EXPECT_EQ(WindowFromPoint({101, 101}), nullptr) << "the corner lies outside the ellipse";
  // GetWindowRgn fills an existing region and does not make one, so an empty one is created first.
  // This copy belongs to the test and is deleted by it.
  HRGN Copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(W, Copy), COMPLEXREGION);
  EXPECT_TRUE(EqualRgn(Copy, R));
  DeleteObject(Copy);
  SetWindowRgn(W, nullptr, FALSE);
  EXPECT_EQ(GetObjectType(R), 0u) << "the window deleted the region it owned";
  EXPECT_EQ(WindowFromPoint({101, 101}), W);
}

}  // namespace vx::test

namespace vx::test {
namespace {

// Only sizing frames and title bars are held to the minimum tracking size; a
// bordered popup (a hint, a drop-down list) keeps the size it asks for.
TEST_F(WindowManagerTest, OnlyFramedWindowsAreHeldToTheMinimumTrackingSize) {
  const Integer MinX = GetSystemMetrics(SM_CXMINTRACK);
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together. Either bit alone leaves the size free, so
  // code that tests for a title bar must compare both bits.
  const struct {
    DWORD Style;
    bool Held;
  } Cases[] = {
      {WS_POPUP, false},
      {WS_POPUP | WS_BORDER, false},
      {WS_POPUP | WS_DLGFRAME, false},
      {WS_POPUP | WS_CAPTION, true},
      {WS_POPUP | WS_THICKFRAME, true},
      {WS_OVERLAPPEDWINDOW, true},
  };
  for (const auto& C : Cases) {
    HWND W = Make(C.Style, TRect(0, 0, 40, 40));
    ASSERT_NE(W, nullptr);
    RECT R;
    GetWindowRect(W, &R);
    // 40 pixels are asked for. The check tells held from free windows as long as the minimum width
    // is not 40 itself.
    EXPECT_EQ(R.Right - R.Left, C.Held ? MinX : 40) << std::hex << C.Style;
  }
}

}  // namespace
}  // namespace vx::test
