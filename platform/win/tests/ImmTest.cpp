// Input-method composition: what the focus window hears while an input
// method composes, the composition string it reads, the committed text
// reaching WM_CHAR once, and the caret's place going to the backend.

#include "platform/backend/TextInput.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Imm.h"
#include "platform/win/tests/WinTestSupport.h"

namespace vx::test {

namespace {

// Each of these is three bytes of UTF-8 but a single character, so committing one must give one
// WM_CHAR.
constexpr const char* kKa = "\xE3\x81\x8B";  // か
constexpr const char* kKi = "\xE3\x81\x8D";  // き

// Gives each test one focused window and a handler that reads the composition whenever it changes.
// Tests play the input method through Headless, call Drain to let the messages arrive, then
// compare the message order in the log with the strings in Read and the carets in Cursors.
class ImmTest : public TWinTest {
 protected:
  void SetUp() override {
    TWinTest::SetUp();
    Wnd = MakeTop(TRect(100, 100, 300, 200));
    SetFocus(Wnd);
    Drain();
    // Each composition change, as the window read it while handling it.
    Log().Handlers[{Wnd, WM_IME_COMPOSITION}] = [this](HWND W, UINT, WPARAM, LPARAM L, LRESULT&) {
      HIMC C = ImmGetContext(W);
      char Buf[64] = {};
      // The lParam tells which string changed: the result on a commit, otherwise the text still
      // being composed. A negative length means an error and is recorded as an empty string.
      const LONG N = ImmGetCompositionStringA(C, (L & GCS_RESULTSTR) ? GCS_RESULTSTR : GCS_COMPSTR, Buf, sizeof(Buf));
      Read.push_back(String(Buf, N > 0 ? std::size_t(N) : 0));
      // For the caret the return value is the position itself, so no buffer is passed.
      Cursors.push_back(ImmGetCompositionStringW(C, GCS_CURSORPOS, nullptr, 0));
      ImmReleaseContext(W, C);
      return false;  // and DefWindowProc
    };
    // Clearing drops the entries made by creating and focusing the window but keeps the handler
    // above, without which Read and Cursors would stay empty.
    Log().Clear();
  }
  void TearDown() override {
    // Ends a composition that a test left open before the base fixture takes its turn.
    Headless->ImeEnd();
    TWinTest::TearDown();
  }
  std::vector<UINT> ImeMessages() const {
    // WM_KEYDOWN is in the filter so that a key message nobody expected breaks the exact
    // comparisons.
    return Log().Messages(Wnd, {WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION, WM_IME_CHAR,
                                WM_CHAR, WM_KEYDOWN});
  }
  String Typed() const {
    String T;
    // The wParam holds a whole code point, not a UTF-16 unit, so an emoji comes from one message
    // and is encoded back to UTF-8 in one go.
    for (const auto& E : Log().Of(WM_CHAR)) T += Utf8Encode(std::u32string(1, static_cast<Char>(E.WParam)));
    return T;
  }

  HWND Wnd = nullptr;
  std::vector<String> Read;
  std::vector<LONG> Cursors;
};

}  // namespace

TEST_F(ImmTest, ACompositionIsStartedChangedCommittedAndEndedInOrder) {
  Headless->ImeCompose("k", 1);
  Headless->ImeCompose("ka", 2);
  Headless->ImeCompose(kKa, 1);
  Headless->ImeCommit(kKa);
  Headless->ImeEnd();
  Drain();
  // Three changes and the commit make four WM_IME_COMPOSITION messages. WM_CHAR comes last, even
  // after the end of the composition, as it waits in the queue until Drain.
  EXPECT_EQ(ImeMessages(), (std::vector<UINT>{WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_COMPOSITION,
                                              WM_IME_COMPOSITION, WM_IME_COMPOSITION, WM_IME_CHAR,
                                              WM_IME_ENDCOMPOSITION, WM_CHAR}));
  EXPECT_EQ(Read, (std::vector<String>{"k", "ka", kKa, kKa}));
  // The caret counts characters here, so it is 1 after the three-byte kana, and it is back at 0
  // once the text is committed.
  EXPECT_EQ(Cursors, (std::vector<LONG>{1, 2, 1, 0}));
  const auto Comp = Log().Of(WM_IME_COMPOSITION);
  ASSERT_EQ(Comp.size(), 4u);
  EXPECT_EQ(Comp[0].LParam & (GCS_COMPSTR | GCS_CURSORPOS | GCS_RESULTSTR), LPARAM(GCS_COMPSTR | GCS_CURSORPOS));
  EXPECT_TRUE(Comp[3].LParam & GCS_RESULTSTR);
  EXPECT_EQ(Typed(), kKa);
}

TEST_F(ImmTest, CommittedTextReachesWmCharOnceForEachCharacter) {
  // Chars counts code points: the second text has five bytes but three characters, the third four
  // bytes and one character.
  struct TCase {
    const char* Text;
    std::size_t Chars;
  } Cases[] = {{"a", 1}, {"\xC3\xA9t\xC3\xA9", 3}, {"\xF0\x9F\x98\x80", 1}};
  for (const auto& C : Cases) {
    // The log starts empty for each case, so the counts below belong to one text.
    Log().Clear();
    Headless->ImeCompose(C.Text, 0);
    Headless->ImeCommit(C.Text);
    Headless->ImeEnd();
    Drain();
    EXPECT_EQ(Typed(), C.Text);
    EXPECT_EQ(Log().Count(Wnd, WM_IME_CHAR), C.Chars) << C.Text;
    EXPECT_EQ(Log().Count(Wnd, WM_CHAR), C.Chars) << C.Text;
  }
}

TEST_F(ImmTest, ACommitWithoutACompositionIsBracketedByOne) {
  Headless->ImeCommit(kKi);
  Drain();
  // The commit alone produces the start and the end around it, and the single WM_IME_COMPOSITION
  // is the one that carries the result.
  EXPECT_EQ(ImeMessages(), (std::vector<UINT>{WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_CHAR,
                                              WM_IME_ENDCOMPOSITION, WM_CHAR}));
  EXPECT_EQ(Typed(), kKi);
}

TEST_F(ImmTest, AWindowThatTakesTheResultItselfGetsNoCharacters) {
  // With this answer the result never reaches the default processing, which is what turns it into
  // WM_IME_CHAR and WM_CHAR.
  Answer(Wnd, WM_IME_COMPOSITION, 0);
  Headless->ImeCompose("x", 1);
  Headless->ImeCommit("x");
  Headless->ImeEnd();
  Drain();
  EXPECT_EQ(Log().Count(Wnd, WM_IME_CHAR), 0u);
  EXPECT_EQ(Log().Count(Wnd, WM_CHAR), 0u);
}

TEST_F(ImmTest, TheCompositionGoesToTheWindowWithTheFocus) {
  HWND Other = MakeTop(TRect(400, 100, 500, 200));
  // The focus moves before composing starts, so the whole composition belongs to Other and the
  // fixture's window must hear none of it.
  SetFocus(Other);
  Drain();
  Log().Clear();
  Headless->ImeCompose("z", 1);
  Headless->ImeEnd();
  Drain();
  EXPECT_EQ(Log().Messages(Wnd, {WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION}).size(), 0u);
  EXPECT_EQ(Log().Messages(Other, {WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION}),
            (std::vector<UINT>{WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION}));
}

TEST_F(ImmTest, CompositionStringsAsUtf16WithSizesAndTruncation) {
  // The text has 3 characters, 7 bytes of UTF-8 and 4 UTF-16 units. The caret is given to the
  // backend in characters, so 3 puts it at the end.
  Headless->ImeCompose("a\xC3\xA9\xF0\x9F\x98\x80", 3);
  HIMC C = ImmGetContext(Wnd);
  ASSERT_NE(C, nullptr);
  EXPECT_TRUE(ImmIsComposing(C));
  // "aé😀" is four UTF-16 units; the caret after the emoji is at unit 4.
  EXPECT_EQ(ImmGetCompositionStringW(C, GCS_COMPSTR, nullptr, 0), 8);
  char16_t Buf[8] = {};
  // Lengths are in bytes even for the wide call: 4 units make 8. A null buffer only asks for the
  // size.
  EXPECT_EQ(ImmGetCompositionStringW(C, GCS_COMPSTR, Buf, sizeof(Buf)), 8);
  EXPECT_EQ(std::u16string(Buf, 4), u"a\u00E9\U0001F600");
  // Room for two bytes yields one unit, and the result is the number of bytes copied, not the full
  // size.
  EXPECT_EQ(ImmGetCompositionStringW(C, GCS_COMPSTR, Buf, 2), 2);
  // The caret counts units of the string asked for: 4 in UTF-16, 7 bytes in UTF-8. The attributes
  // below take one byte for each UTF-16 unit, hence 4.
  EXPECT_EQ(ImmGetCompositionStringW(C, GCS_CURSORPOS, nullptr, 0), 4);
  EXPECT_EQ(ImmGetCompositionStringA(C, GCS_CURSORPOS, nullptr, 0), 7);
  EXPECT_EQ(ImmGetCompositionStringW(C, GCS_COMPATTR, nullptr, 0), 4);
  EXPECT_EQ(ImmGetCompositionStringW(C, 0x4000, nullptr, 0), IMM_ERROR_GENERAL);
  EXPECT_TRUE(ImmReleaseContext(Wnd, C));
  Headless->ImeEnd();
  // The handle still answers after ImmReleaseContext. Once the composition has ended it reports an
  // empty string, not an error.
  EXPECT_FALSE(ImmIsComposing(C));
  EXPECT_EQ(ImmGetCompositionStringW(C, GCS_COMPSTR, nullptr, 0), 0);
}

TEST_F(ImmTest, BadContextsAndWindowsAreRefused) {
  EXPECT_EQ(ImmGetContext(reinterpret_cast<HWND>(0x7777)), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  // Not a handle that any call gave out, so each function must turn it down instead of following
  // it as a pointer.
  HIMC Bad = reinterpret_cast<HIMC>(0x1234);
  EXPECT_EQ(ImmGetCompositionStringW(Bad, GCS_COMPSTR, nullptr, 0), IMM_ERROR_GENERAL);
  EXPECT_FALSE(ImmReleaseContext(Wnd, Bad));
  COMPOSITIONFORM F;
  EXPECT_FALSE(ImmSetCompositionWindow(Bad, &F));
  HIMC C = ImmGetContext(Wnd);
  EXPECT_FALSE(ImmSetCompositionWindow(C, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(ImmGetCompositionWindow(C, nullptr));
  ImmReleaseContext(Wnd, C);
}

TEST_F(ImmTest, TheCaretAndTheCompositionWindowTellTheBackendWhereTextGoes) {
  ASSERT_TRUE(CreateCaret(Wnd, nullptr, 2, 16));
  ASSERT_TRUE(SetCaretPos(30, 10));
  // The client area starts at (100, 100) on the screen, so the caret at (30, 10) gives (130, 110).
  // The rectangle keeps the caret's height of 16 but is one pixel wide, not two.
  EXPECT_EQ(Headless->TextInputRect(), TRect(130, 110, 131, 126));
  HIMC C = ImmGetContext(Wnd);
  COMPOSITIONFORM F;
  F.dwStyle = CFS_POINT;
  F.ptCurrentPos = POINT(50, 20);
  ASSERT_TRUE(ImmSetCompositionWindow(C, &F));
  // A point has no height, so the rectangle shrinks to one pixel at 100 + 50, 100 + 20.
  EXPECT_EQ(Headless->TextInputRect(), TRect(150, 120, 151, 121));
  COMPOSITIONFORM Back;
  ASSERT_TRUE(ImmGetCompositionWindow(C, &Back));
  EXPECT_EQ(Back.dwStyle, CFS_POINT);
  EXPECT_EQ(Back.ptCurrentPos, POINT(50, 20));
  // The window placed the composition itself: the caret no longer moves it.
  SetCaretPos(5, 5);
  EXPECT_EQ(Headless->TextInputRect(), TRect(150, 120, 151, 121));
  // The default style hands the place back to the caret: (6, 7) becomes (106, 107), again 16 high.
  F.dwStyle = CFS_DEFAULT;
  ImmSetCompositionWindow(C, &F);
  SetCaretPos(6, 7);
  EXPECT_EQ(Headless->TextInputRect(), TRect(106, 107, 107, 123));
  ImmReleaseContext(Wnd, C);
  DestroyCaret();
}

TEST_F(ImmTest, TheFocusWindowsInputSettingsReachTheBackendAsTheFocusMoves) {
  const HWND Other = MakeTop(TRect(400, 100, 500, 200));
  SetFocus(Wnd);
  // Other does not have the focus yet, so its scope is only stored and the backend keeps the
  // defaults. The refused value after it leaves the stored scope as it was.
  ASSERT_EQ(SetInputScope(Other, IS_NUMBER), S_OK);
  EXPECT_EQ(SetInputScope(Other, static_cast<InputScope>(5)), E_INVALIDARG);
  EXPECT_EQ(GetInputScope(Other), IS_NUMBER);
  EXPECT_EQ(BackendTextInput(), TBackendTextInput{});
  SetFocus(Other);
  EXPECT_EQ(BackendTextInput().Purpose, btpNumber);
  EXPECT_TRUE(BackendTextInput().Enabled);

  // Taking the context away while the window has the focus tells at once.
  EXPECT_EQ(ImmAssociateContext(Other, nullptr), ImmGetContext(Wnd));
  EXPECT_EQ(ImmGetContext(Other), nullptr);
  EXPECT_FALSE(BackendTextInput().Enabled);
  // The purpose follows the new scope even while input is disabled, so the two settings are
  // independent.
  SetInputScope(Other, IS_PASSWORD);
  EXPECT_EQ(BackendTextInput().Purpose, btpPassword);

  // The window that gets the focus next brings its own.
  SetFocus(Wnd);
  EXPECT_EQ(BackendTextInput(), TBackendTextInput{});
  // Other is still without a context, so its disabled state comes back with the focus.
  SetFocus(Other);
  EXPECT_FALSE(BackendTextInput().Enabled);
  // IACE_DEFAULT restores the default context although null is passed, and the backend hears of it
  // at once because Other has the focus.
  EXPECT_TRUE(ImmAssociateContextEx(Other, nullptr, IACE_DEFAULT));
  EXPECT_TRUE(BackendTextInput().Enabled);
  EXPECT_NE(ImmGetContext(Other), nullptr);
  SetFocus(nullptr);
  EXPECT_EQ(BackendTextInput(), TBackendTextInput{});
}

}  // namespace vx::test
