#include <atomic>
#include <thread>

#include "platform/rtl/Threads.h"
#include "platform/win/tests/WinTestSupport.h"

namespace vx::test {

namespace {

class MessageQueueTest : public TWinTest {};

std::vector<UINT> UserMessages(HWND Wnd) {
  std::vector<UINT> R;
  for (UINT M : TMessageLog::Instance().Messages(Wnd))
    if (M >= WM_USER) R.push_back(M);
  return R;
}

}  // namespace

TEST_F(MessageQueueTest, SendCallsTheProcedureAtOncePostWaitsForTheLoop) {
  HWND W = MakeTop(Bounds(10, 10, 100, 100));
  Drain();
  Log().Clear();
  Answer(W, WM_USER + 1, 42);
  EXPECT_TRUE(PostMessage(W, WM_USER + 2, 7, 8));
  EXPECT_EQ(SendMessage(W, WM_USER + 1, 0, 0), 42);
  // The sent message ran before the earlier posted one.
  EXPECT_EQ(UserMessages(W), (std::vector<UINT>{WM_USER + 1}));
  Drain();
  EXPECT_EQ(UserMessages(W), (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
  const auto Posted = Log().Of(WM_USER + 2);
  ASSERT_EQ(Posted.size(), 1u);
  EXPECT_EQ(Posted[0].WParam, 7u);
  EXPECT_EQ(Posted[0].LParam, 8);
}

TEST_F(MessageQueueTest, PostedMessagesComeInOrder) {
  HWND W = MakeTop(Bounds(10, 10, 100, 100));
  Drain();
  Log().Clear();
  for (UINT I = 0; I < 5; ++I) PostMessage(W, WM_USER + 10 + I, I, 0);
  Drain();
  EXPECT_EQ(UserMessages(W), (std::vector<UINT>{WM_USER + 10, WM_USER + 11, WM_USER + 12, WM_USER + 13, WM_USER + 14}));
}

TEST_F(MessageQueueTest, PeekWithoutRemovingLeavesTheMessage) {
  HWND W = MakeTop(Bounds(10, 10, 100, 100));
  Drain();
  PostMessage(W, WM_USER, 1, 0);
  MSG M;
  for (int I = 0; I < 3; ++I) {
    ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(M.message, WM_USER);
    EXPECT_EQ(M.hwnd, W);
  }
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD));
  EXPECT_EQ(M.message, WM_USER);
  EXPECT_FALSE(PeekMessage(&M, nullptr, WM_USER, WM_USER, PM_REMOVE));
}

struct TFilterCase {
  const char* Name;
  int FilterWindow;  // 0 none, 1 first window, 2 its child, 3 thread messages only (-1)
  UINT Min, Max;
  std::vector<UINT> Expected;  // wParams of the messages retrieved, in order
};

class MessageQueueFilterTest : public TWinTest, public ::testing::WithParamInterface<TFilterCase> {};

TEST_P(MessageQueueFilterTest, RetrievesWhatTheFilterTakes) {
  const TFilterCase& C = GetParam();
  HWND A = MakeTop(Bounds(10, 10, 100, 100));
  HWND Child = MakeChild(A, Bounds(0, 0, 10, 10));
  HWND B = MakeTop(Bounds(200, 10, 100, 100));
  Drain();
  // wParam tells the messages apart.
  PostMessage(A, WM_USER + 1, 1, 0);
  PostMessage(B, WM_USER + 1, 2, 0);
  PostMessage(Child, WM_USER + 2, 3, 0);
  PostThreadMessage(GetCurrentThreadId(), WM_USER + 3, 4, 0);
  PostMessage(A, WM_APP, 5, 0);
  HWND Filter = C.FilterWindow == 1 ? A : C.FilterWindow == 2 ? Child : C.FilterWindow == 3 ? reinterpret_cast<HWND>(-1) : nullptr;
  std::vector<UINT> Got;
  MSG M;
  while (PeekMessage(&M, Filter, C.Min, C.Max, PM_REMOVE)) Got.push_back(static_cast<UINT>(M.wParam));
  EXPECT_EQ(Got, C.Expected) << C.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Filters, MessageQueueFilterTest,
    ::testing::Values(TFilterCase{"everything", 0, 0, 0, {1, 2, 3, 4, 5}},
                      TFilterCase{"window and its children", 1, 0, 0, {1, 3, 5}},
                      TFilterCase{"child only", 2, 0, 0, {3}},
                      TFilterCase{"thread messages only", 3, 0, 0, {4}},
                      TFilterCase{"range", 0, WM_USER + 1, WM_USER + 2, {1, 2, 3}},
                      TFilterCase{"single number", 0, WM_USER + 2, WM_USER + 2, {3}},
                      TFilterCase{"window and range", 1, WM_USER, WM_USER + 1, {1}},
                      TFilterCase{"minimum above maximum takes all", 0, WM_APP, WM_USER, {1, 2, 3, 4, 5}}),
    [](const auto& Info) {
      std::string N = Info.param.Name;
      for (char& Ch : N)
        if (!isalnum(static_cast<unsigned char>(Ch))) Ch = '_';
      return N;
    });

TEST_F(MessageQueueTest, QuitComesAfterPostedMessagesAndBeforePaintAndTimers) {
  HWND W = MakeTop(Bounds(10, 10, 100, 100));
  Drain();
  PostQuitMessage(3);
  PostMessage(W, WM_USER, 0, 0);
  InvalidateRect(W, nullptr, TRUE);
  SetTimer(W, 1, 10, nullptr);
  Headless->AdvanceClock(20);
  std::vector<UINT> Order;
  MSG M;
  for (int I = 0; I < 4 && PeekMessage(&M, nullptr, 0, 0, PM_REMOVE); ++I) {
    Order.push_back(M.message);
    if (M.message == WM_PAINT) ValidateRect(W, nullptr);
  }
  EXPECT_EQ(Order, (std::vector<UINT>{WM_USER, WM_QUIT, WM_PAINT, WM_TIMER}));
  KillTimer(W, 1);
}

TEST_F(MessageQueueTest, QuitIsReturnedWhateverTheNumberFilterAndCanBeReposted) {
  PostQuitMessage(3);
  MSG M;
  // The way KillMessage removes a message: a quit found instead goes back.
  ASSERT_TRUE(PeekMessage(&M, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE));
  ASSERT_EQ(M.message, WM_QUIT);
  EXPECT_EQ(M.wParam, 3u);
  EXPECT_FALSE(PeekMessage(&M, nullptr, 0, 0, PM_NOREMOVE));
  PostQuitMessage(static_cast<Integer>(M.wParam));
  EXPECT_EQ(GetMessage(&M, nullptr, 0, 0), FALSE);
  EXPECT_EQ(M.message, WM_QUIT);
  EXPECT_EQ(M.wParam, 3u);
}

TEST_F(MessageQueueTest, GetMessageOnAnEmptyHeadlessQueueFailsInsteadOfHanging) {
  Drain();
  MSG M;
  M.message = 0x1234;
  EXPECT_EQ(GetMessage(&M, nullptr, 0, 0), -1);
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
  EXPECT_EQ(M.message, WM_NULL);
  // The idle handler can feed the loop instead.
  HWND W = MakeTop(Bounds(10, 10, 100, 100));
  Drain();
  Headless->SetOnIdle([W] { PostMessage(W, WM_USER + 5, 0, 0); });
  EXPECT_EQ(GetMessage(&M, nullptr, 0, 0), TRUE);
  Headless->SetOnIdle(nullptr);
  EXPECT_EQ(M.message, WM_USER + 5);
}

TEST_F(MessageQueueTest, GetMessageTimeIsThePostingTime) {
  HWND W = MakeTop(Bounds(10, 10, 100, 100));
  Drain();
  const DWORD T0 = GetTickCount();
  PostMessage(W, WM_USER, 0, 0);
  Headless->AdvanceClock(250);
  MSG M;
  ASSERT_TRUE(PeekMessage(&M, nullptr, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(M.time, T0);
  EXPECT_EQ(static_cast<DWORD>(GetMessageTime()), T0);
}

TEST_F(MessageQueueTest, QueueStatusReportsKindsAndWhatIsNew) {
  HWND W = MakeTop(Bounds(10, 10, 100, 100));
  Drain();
  GetQueueStatus(QS_ALLINPUT);
  PostMessage(W, WM_USER, 0, 0);
  DWORD S = GetQueueStatus(QS_ALLINPUT);
  EXPECT_TRUE(HIWORD(S) & QS_POSTMESSAGE);
  EXPECT_TRUE(LOWORD(S) & QS_POSTMESSAGE);
  S = GetQueueStatus(QS_ALLINPUT);
  EXPECT_TRUE(HIWORD(S) & QS_POSTMESSAGE);
  EXPECT_FALSE(LOWORD(S) & QS_POSTMESSAGE) << "seen already";
  Headless->KeyDown('A');
  S = GetQueueStatus(QS_KEY);
  EXPECT_TRUE(HIWORD(S) & QS_KEY);
  EXPECT_TRUE(GetInputState());
  Headless->KeyUp('A');
  Drain();
  EXPECT_FALSE(GetInputState());
}

TEST_F(MessageQueueTest, BadWindowsFailWithInvalidHandle) {
  HWND W = MakeTop(Bounds(10, 10, 100, 100));
  DestroyWindow(W);
  HWND Unknown = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x7654320));
  for (HWND Bad : {W, Unknown}) {
    SetLastError(0);
    EXPECT_EQ(SendMessage(Bad, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    SetLastError(0);
    EXPECT_FALSE(PostMessage(Bad, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    MSG M;
    EXPECT_FALSE(PeekMessage(&M, Bad, 0, 0, PM_REMOVE));
    EXPECT_EQ(GetMessage(&M, Bad, 0, 0), -1);
    M = MSG{};
    M.hwnd = Bad;
    M.message = WM_USER;
    EXPECT_EQ(DispatchMessage(&M), 0);
  }
  EXPECT_FALSE(PeekMessage(nullptr, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(GetMessage(nullptr, nullptr, 0, 0), -1);
  EXPECT_EQ(DispatchMessage(nullptr), 0);
  EXPECT_FALSE(TranslateMessage(nullptr));
  EXPECT_FALSE(PostThreadMessage(0x7FFFFFF, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
}

TEST_F(MessageQueueTest, DestroyingAWindowFlushesItsPostedMessages) {
  HWND A = MakeTop(Bounds(10, 10, 100, 100));
  HWND B = MakeTop(Bounds(200, 10, 100, 100));
  Drain();
  PostMessage(A, WM_USER, 0, 0);
  PostMessage(B, WM_USER, 0, 0);
  DestroyWindow(A);
  MSG M;
  ASSERT_TRUE(PeekMessage(&M, nullptr, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(M.hwnd, B);
  EXPECT_FALSE(PeekMessage(&M, nullptr, WM_USER, WM_USER, PM_REMOVE));
}

TEST_F(MessageQueueTest, SendingToAnotherThreadsWindowWaitsForThatThread) {
  std::atomic<HWND> Other{nullptr};
  std::atomic<bool> Stop{false};
  std::atomic<DWORD> HandledOn{0};
  std::thread T([&] {
    HWND W = CreateWindowEx(0, kLogClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    Other = W;
    MSG M;
    while (!Stop) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      while (PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&M);
    }
    DestroyWindow(W);
  });
  while (!Other) std::this_thread::yield();
  Log().Handlers[{Other.load(), WM_USER + 9}] = [&](HWND, UINT, WPARAM W, LPARAM, LRESULT& R) {
    HandledOn = GetCurrentThreadId();
    R = static_cast<LRESULT>(W * 2);
    return true;
  };
  EXPECT_EQ(SendMessage(Other, WM_USER + 9, 21, 0), 42);
  EXPECT_NE(HandledOn.load(), GetCurrentThreadId());
  EXPECT_NE(HandledOn.load(), 0u);
  EXPECT_EQ(GetWindowThreadProcessId(Other, nullptr), HandledOn.load());
  // Only its own thread may destroy it.
  EXPECT_FALSE(DestroyWindow(Other));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  Stop = true;
  T.join();
  EXPECT_FALSE(IsWindow(Other));
  Log().Handlers.clear();
}

TEST_F(MessageQueueTest, WorkerPostsWakeTheMainThreadsWait) {
  HWND W = MakeTop(Bounds(10, 10, 100, 100));
  Drain();
  Headless->SetIdleWaitLimit(INFINITE_WAIT);
  std::thread T([W] { PostMessage(W, WM_USER + 3, 0, 0); });
  MSG M;
  EXPECT_EQ(GetMessage(&M, nullptr, WM_USER + 3, WM_USER + 3), TRUE);
  T.join();
  Headless->SetIdleWaitLimit(0);
  EXPECT_EQ(M.hwnd, W);
}

TEST_F(MessageQueueTest, TheMainLoopRunsCallsSynchronisedFromWorkers) {
  std::atomic<bool> Ran{false};
  bool RanOnMain = false;
  std::thread T([&] {
    // Synchronize waits until the main thread's loop has run the call.
    TThread::Synchronize(nullptr, [&] {
      RanOnMain = GetCurrentThreadID() == MainThreadID();
      Ran = true;
    });
  });
  Headless->SetIdleWaitLimit(INFINITE_WAIT);
  MSG M;
  while (!Ran) {
    // The worker's wake-up ends the wait; the peek then runs the call.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE_TIMEOUT, QS_ALLINPUT);
    PeekMessage(&M, nullptr, 0, 0, PM_REMOVE);
  }
  Headless->SetIdleWaitLimit(0);
  T.join();
  EXPECT_TRUE(RanOnMain);
}

TEST_F(MessageQueueTest, TranslateMessagePostsCharactersForKeys) {
  HWND W = MakeTop(Bounds(10, 10, 100, 100));
  Drain();
  SetFocus(W);
  Log().Clear();
  Headless->TypeText("aB1!\xC3\xA9");
  Drain();
  std::vector<WPARAM> Chars;
  for (const auto& E : Log().Of(WM_CHAR)) Chars.push_back(E.WParam);
  EXPECT_EQ(Chars, (std::vector<WPARAM>{'a', 'B', '1', '!', 0xE9}));
}

TEST_F(MessageQueueTest, GetMessageHookSeesRetrievedMessages) {
  HWND W = MakeTop(Bounds(10, 10, 100, 100));
  Drain();
  static std::vector<UINT> Seen;
  Seen.clear();
  HHOOK H = SetWindowsHookEx(
      WH_GETMESSAGE,
      [](Integer Code, WPARAM WP, LPARAM LP) -> LRESULT {
        if (WP == PM_REMOVE) Seen.push_back(reinterpret_cast<MSG*>(LP)->message);
        return CallNextHookEx(nullptr, Code, WP, LP);
      },
      nullptr, 0);
  ASSERT_NE(H, nullptr);
  PostMessage(W, WM_USER + 4, 0, 0);
  Drain();
  EXPECT_TRUE(UnhookWindowsHookEx(H));
  EXPECT_FALSE(UnhookWindowsHookEx(H));
  EXPECT_EQ(Seen, (std::vector<UINT>{WM_USER + 4}));
}

}  // namespace vx::test
