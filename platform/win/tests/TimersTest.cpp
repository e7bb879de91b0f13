/*
 * Checks window timers, timer procedures and the tick counters on a clock that moves only when a
 * test moves it, so due times are exact to the millisecond. Two ways of moving it matter here.
 * AdvanceTimeAndProcess delivers timers as they fall due on the way, while AdvanceClock only moves
 * the time, and due timers wait until Drain or PeekMessage looks for them.
 */
#include "platform/backend/VirtualClock.h"
#include "platform/win/tests/WinTestSupport.h"

namespace vx::test {

namespace {

class TimersTest : public TWinTest {
 protected:
  std::vector<UINT_PTR> TimerIds(HWND W) const {
    std::vector<UINT_PTR> R;
    for (const auto& E : Log().Entries)
      if (E.Msg == WM_TIMER && (!W || E.Wnd == W)) R.push_back(E.WParam);
    return R;
  }
};

}  // namespace

TEST_F(TimersTest, TimersFireInOrderAsTheClockAdvances) {
  HWND W = MakeTop(Bounds(0, 0, 10, 10));
  Drain();
  ASSERT_EQ(SetTimer(W, 1, 100, nullptr), 1u);
  ASSERT_EQ(SetTimer(W, 2, 150, nullptr), 2u);
  ASSERT_EQ(SetTimer(W, 3, 250, nullptr), 3u);
  Log().Clear();
  struct TStep {
    UInt64 Advance;
    std::vector<UINT_PTR> Fired;
  };
  // Due at 100 (1), 150 (2), 200 (1), 250 (3), 300 (1, 2), ...
  const TStep Steps[] = {{99, {}}, {1, {1}}, {50, {2}}, {49, {}}, {1, {1}}, {50, {3}}, {50, {1, 2}}};
  for (const TStep& S : Steps) {
    // Clearing at each step makes the list show just that step's timers. The advances add up to
    // 99, 100, 150, 199, 200, 250 and 300.
    Log().Clear();
    AdvanceTimeAndProcess(S.Advance);
    EXPECT_EQ(TimerIds(W), S.Fired) << "after " << S.Advance;
  }
  for (UINT_PTR Id : {1, 2, 3}) EXPECT_TRUE(KillTimer(W, Id));
}

TEST_F(TimersTest, AWaitingTimerFiresOnceAndKeepsItsBeat) {
  HWND W = MakeTop(Bounds(0, 0, 10, 10));
  Drain();
  SetTimer(W, 5, 100, nullptr);
  Log().Clear();
  // The turns at 100, 200 and 300 pass with no loop running and merge into one message. The next
  // turn stays at 400 and is not counted from the late delivery at 350.
  Headless->AdvanceClock(350);  // three turns missed
  Drain();
  EXPECT_EQ(TimerIds(W), (std::vector<UINT_PTR>{5}));
  Log().Clear();
  Headless->AdvanceClock(49);  // 399: not yet
  Drain();
  EXPECT_TRUE(TimerIds(W).empty());
  Headless->AdvanceClock(1);  // 400: on its beat
  Drain();
  EXPECT_EQ(TimerIds(W), (std::vector<UINT_PTR>{5}));
  KillTimer(W, 5);
}

TEST_F(TimersTest, KillSetAgainAndPeekingWithoutRemoving) {
  HWND W = MakeTop(Bounds(0, 0, 10, 10));
  Drain();
  SetTimer(W, 1, 100, nullptr);
  Headless->AdvanceClock(100);
  MSG M;
  ASSERT_TRUE(PeekMessage(&M, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
  // A peek that doesn't remove the message leaves the timer due, so a second peek finds it again.
  ASSERT_TRUE(PeekMessage(&M, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE)) << "still due";
  EXPECT_EQ(M.wParam, 1u);
  EXPECT_EQ(M.hwnd, W);
  EXPECT_EQ(M.lParam, 0);
  // Setting it again starts it anew.
  SetTimer(W, 1, 100, nullptr);
  // The clock is at 100 and the new timer is due at 200, so the turn that was waiting is gone.
  EXPECT_FALSE(PeekMessage(&M, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
  EXPECT_TRUE(KillTimer(W, 1));
  EXPECT_FALSE(KillTimer(W, 1));
  Headless->AdvanceClock(1000);
  EXPECT_FALSE(PeekMessage(&M, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
}

TEST_F(TimersTest, TimerProceduresAndThreadTimers) {
  // Static because a TIMERPROC is a plain function pointer and its lambda can't capture a local
  // list.
  static std::vector<std::pair<HWND, UINT_PTR>> Calls;
  Calls.clear();
  TIMERPROC Proc = [](HWND H, UINT Msg, UINT_PTR Id, DWORD) {
    if (Msg == WM_TIMER) Calls.emplace_back(H, Id);
  };
  const UINT_PTR A = SetTimer(nullptr, 0, 10, Proc);
  const UINT_PTR B = SetTimer(nullptr, 0, 20, Proc);
  ASSERT_NE(A, 0u);
  ASSERT_NE(B, 0u);
  EXPECT_NE(A, B) << "the system picks distinct ids";
  // A is due at 10 and 20 and B at 20. Two calls for A show that the time passes in steps, as one
  // jump would merge them.
  AdvanceTimeAndProcess(20);
  EXPECT_EQ(Calls, (std::vector<std::pair<HWND, UINT_PTR>>{{nullptr, A}, {nullptr, A}, {nullptr, B}}));
  EXPECT_TRUE(KillTimer(nullptr, A));
  EXPECT_TRUE(KillTimer(nullptr, B));
  // A WM_TIMER naming a procedure of a timer that is gone calls nothing.
  MSG M;
  M.message = WM_TIMER;
  M.wParam = A;
  M.lParam = reinterpret_cast<LPARAM>(Proc);
  Calls.clear();
  DispatchMessage(&M);
  EXPECT_TRUE(Calls.empty());
}

TEST_F(TimersTest, BadArgumentsAndIntervalLimits) {
  EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x6660000)), 1, 100, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  HWND W = MakeTop(Bounds(0, 0, 10, 10));
  Drain();
  SetTimer(W, 9, 0, nullptr);  // raised to USER_TIMER_MINIMUM
  Log().Clear();
  // An interval of 0 counts as 10 ms: silent after 9, fired after one more.
  AdvanceTimeAndProcess(9);
  EXPECT_TRUE(TimerIds(W).empty());
  AdvanceTimeAndProcess(1);
  EXPECT_EQ(TimerIds(W), (std::vector<UINT_PTR>{9}));
  KillTimer(W, 9);
}

TEST_F(TimersTest, TickCountsReadTheOneClock) {
  const UInt64 T64 = GetTickCount64();
  const DWORD T = GetTickCount();
  Headless->AdvanceClock(1234);
  EXPECT_EQ(GetTickCount64(), T64 + 1234);
  EXPECT_EQ(GetTickCount(), T + 1234);
  Int64 C, F;
  ASSERT_TRUE(QueryPerformanceFrequency(&F));
  ASSERT_TRUE(QueryPerformanceCounter(&C));
  // The counter runs in microseconds, so the milliseconds are multiplied by 1000 to match the
  // frequency of 1000000.
  EXPECT_EQ(C, static_cast<Int64>((T64 + 1234) * 1000));
  EXPECT_EQ(F, 1000000);
  EXPECT_FALSE(QueryPerformanceCounter(nullptr));
  // The 32-bit count wraps to small again.
  TVirtualClock Near(0xFFFFFF00ull);
  TClock* Old = SetClock(&Near);
  EXPECT_EQ(GetTickCount(), 0xFFFFFF00u);
  // 0xFFFFFF00 + 0x200 = 0x100000100; the 32-bit count keeps the low part, 0x100, and the 64-bit
  // count keeps it all.
  Near.Advance(0x200);
  EXPECT_EQ(GetTickCount(), 0x100u);
  EXPECT_EQ(GetTickCount64(), 0x100000100ull);
  // Near is a local variable, so the former clock must be back in place before the test returns.
  SetClock(Old);
}

}  // namespace vx::test
