// TMemo: lines, word wrap, the line messages and Enter/Tab handling.

#include <cstring>

#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx::test {
namespace {

// Checks how a TMemo keeps its lines, wraps, scrolls and treats Enter and Tab, through its Lines
// list, the line messages and injected keys. The fixture shows a focused memo with an edit after
// it, which gives Tab somewhere to go. Many tests turn word wrap off first, because line messages
// count displayed lines and wrapping would add to them.
class MemoTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    Form = MakeForm();
    Memo = new TMemo(Form);
    Memo->SetParent(Form);
    Memo->SetBounds(10, 10, 200, 120);
    Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 150, 100, 24);
    Form->Show();
    Run();
    Memo->SetFocus();
    Run();
  }
  // The application's loop: keys used up as dialog keys are not typed.
  void Run() { App->ProcessMessages(); }
  void Key(Word K, TKeyModifiers M = {}) {
    Headless->KeyPress(K, M);
    Run();
  }
  // Characters of the memo's font that fill a line of about Pixels.
  String Words(Integer Count) {
    String S;
    for (Integer I = 0; I < Count; ++I) S += (I ? " word" : "word");
    return S;
  }

  TForm* Form = nullptr;
  TMemo* Memo = nullptr;
  TEdit* Other = nullptr;
};

TEST_F(MemoTest, LinesAddInsertDeleteAndText) {
  Memo->SetWordWrap(false);
  TStrings* L = Memo->Lines();
  EXPECT_EQ(L->Count(), 0);
  L->Add("one");
  L->Add("two");
  L->Add("three");
  EXPECT_EQ(Memo->Text(), "one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(L->Count(), 3);  // the final line break starts no line
  // The message also counts the empty line after the last break, so it gives 4 where the list
  // gives 3.
  EXPECT_EQ(Memo->Perform(EM_GETLINECOUNT, 0, 0), 4);
  // Follows the indexes step by step: the insert gives one, 1.5, two, three; the delete leaves
  // 1.5, two, three; index 2 is then the old "three".
  L->Insert(1, "1.5");
  L->Delete(0);
  L->SetStrings(2, "THREE");
  ASSERT_EQ(L->Count(), 3);
  EXPECT_EQ(L->Strings(0), "1.5");
  EXPECT_EQ(L->Strings(1), "two");
  EXPECT_EQ(L->Strings(2), "THREE");
  // A lone LF or CR becomes a full CR LF pair, and with no break at the end the text still has
  // three lines.
  L->SetText("a\nb\rc");
  EXPECT_EQ(Memo->Text(), "a\r\nb\r\nc");
  EXPECT_EQ(L->Count(), 3);
}

TEST_F(MemoTest, LongLinesReadBackWhole) {
  // Longer than any fixed line buffer, in bytes and in characters.
  Memo->SetWordWrap(false);
  String Long;
  // Alternates one-byte and two-byte characters: 3000 characters in 4500 bytes, so a mix-up of the
  // two counts would show.
  for (Integer I = 0; I < 3000; ++I) Long += I % 2 ? "\xC3\xA9" : "x";
  TStrings* L = Memo->Lines();
  L->Add("short");
  L->Add(Long);
  ASSERT_EQ(L->Count(), 2);
  EXPECT_EQ(L->Strings(1), Long);
  TStringList Copy;
  Copy.Assign(L);
  EXPECT_EQ(Copy.Strings(1), Long);
}

TEST_F(MemoTest, LineMessagesAnswer) {
  Memo->SetWordWrap(false);
  Memo->SetText("ab\r\ncde\r\n\r\nf");
  struct {
    const char* Name;
    UINT Msg;
    WPARAM W;
    LRESULT Want;
  } Cases[] = {
      {"count", EM_GETLINECOUNT, 0, 4},   {"index 0", EM_LINEINDEX, 0, 0},   {"index 1", EM_LINEINDEX, 1, 4},
      {"index 3", EM_LINEINDEX, 3, 11},   {"index 4", EM_LINEINDEX, 4, -1},  {"length at 4", EM_LINELENGTH, 4, 3},
      {"length at 9", EM_LINELENGTH, 9, 0}, {"line of 5", EM_LINEFROMCHAR, 5, 1}, {"line of 11", EM_LINEFROMCHAR, 11, 3},
      {"line of 3 (LF)", EM_LINEFROMCHAR, 3, 0},
  };
  for (const auto& C : Cases) EXPECT_EQ(Memo->Perform(C.Msg, C.W, 0), C.Want) << C.Name;
  char Buf[8] = {};
  const Word Cap = 2;  // too small for the line: cut
  std::memcpy(Buf, &Cap, sizeof(Cap));
  EXPECT_EQ(Memo->Perform(EM_GETLINE, 1, reinterpret_cast<LPARAM>(Buf)), 2);
  EXPECT_EQ(String(Buf, 2), "cd");
  Memo->SetCaretPos(TPoint(2, 1));
  EXPECT_EQ(Memo->SelStart(), 6);
  EXPECT_EQ(Memo->CaretPos(), TPoint(2, 1));
}

TEST_F(MemoTest, WordWrapBreaksAtTheWidth) {
  Memo->SetText(Words(40));
  const Integer Wrapped = Integer(Memo->Perform(EM_GETLINECOUNT, 0, 0));
  EXPECT_GT(Wrapped, 3);
  // Each wrapped line fits the memo and starts with a word.
  for (Integer I = 0; I < Memo->Lines()->Count(); ++I) {
    const String S = Memo->Lines()->Strings(I);
    // Searching backwards from 0 can match only at the start, so this tests for a prefix. A line
    // starting with a space would fail: the space at a break has to stay with the line before.
    EXPECT_EQ(S.rfind("word", 0), 0u) << I << " " << S;
  }
  EXPECT_EQ(Memo->Lines()->Count(), Wrapped);
  Memo->SetWordWrap(false);
  // Wrapping only affects display: without it the text is one line again, and no break has entered
  // it.
  EXPECT_EQ(Memo->Perform(EM_GETLINECOUNT, 0, 0), 1);
  EXPECT_EQ(Memo->Text(), Words(40));
}

TEST_F(MemoTest, EnterTypesALineBreakOnlyWithWantReturns) {
  Headless->TypeText("a");
  Key(VK_RETURN);
  Headless->TypeText("b");
  Run();
  EXPECT_EQ(Memo->Text(), "a\r\nb");
  // This dialog code is how the memo claims Enter; without it the key is used up as a dialog key
  // and types nothing.
  EXPECT_TRUE(Memo->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
  Memo->SetWantReturns(false);
  EXPECT_FALSE(Memo->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
  Key(VK_RETURN);
  EXPECT_EQ(Memo->Text(), "a\r\nb");
}

TEST_F(MemoTest, TabMovesTheFocusUnlessWantTabs) {
  EXPECT_FALSE(Memo->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB);
  Key(VK_TAB);
  EXPECT_TRUE(Other->Focused());
  EXPECT_EQ(Memo->Text(), "");
  Memo->SetWantTabs(true);
  // The first Tab moved the focus to the edit, so the memo needs it back before Tab can be typed
  // into it.
  Memo->SetFocus();
  Run();
  EXPECT_TRUE(Memo->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB);
  Key(VK_TAB);
  EXPECT_TRUE(Memo->Focused());
  EXPECT_EQ(Memo->Text(), "\t");
}

TEST_F(MemoTest, UpDownKeepTheColumnAndCtrlEndGoesToTheEnd) {
  Memo->SetWordWrap(false);
  Memo->SetText("abcdef\r\nxy\r\nlonger line");
  Memo->SetCaretPos(TPoint(5, 0));
  Key(VK_DOWN);
  EXPECT_EQ(Memo->CaretPos(), TPoint(2, 1));  // the short line's end
  Key(VK_DOWN);
  // Only the line is checked, as the column reached depends on glyph widths.
  EXPECT_EQ(Memo->CaretPos().Y, 2);
  Key(VK_HOME);
  EXPECT_EQ(Memo->CaretPos(), TPoint(0, 2));
  Key(VK_END, {kmCtrl});
  EXPECT_EQ(Memo->SelStart(), Memo->Perform(WM_GETTEXTLENGTH, 0, 0));
  Key(VK_HOME, {kmCtrl, kmShift});
  // 6 + 2 + 2 + 2 + 11 = 23 characters, line breaks included, from the end back to the start.
  EXPECT_EQ(Memo->SelLength(), 23);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(MemoTest, ScrollingKeepsTheCaretInSightAndFollowsTheScrollMessages) {
  Memo->SetWordWrap(false);
  String T;
  for (Integer I = 0; I < 40; ++I) T += "line " + IntToStr(I) + "\r\n";
  Memo->SetText(T);
  EXPECT_EQ(Memo->Perform(EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  Key(VK_END, {kmCtrl});
  const LRESULT Top = Memo->Perform(EM_GETFIRSTVISIBLELINE, 0, 0);
  EXPECT_GT(Top, 20);
  // The caret's line is inside the client area.
  const LRESULT P = Memo->Perform(EM_POSFROMCHAR, WPARAM(Memo->SelStart()), 0);
  TRect CR;
  GetClientRect(Memo->Handle(), &CR);
  EXPECT_LT(SmallInt(HIWORD(UINT_PTR(P))), CR.Bottom);
  EXPECT_GE(SmallInt(HIWORD(UINT_PTR(P))), 0);
  Memo->Perform(WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(Memo->Perform(EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  // Each scroll starts where the last one stopped: 0, then 1, then 1 + 5 = 6, then one wheel notch
  // more.
  Memo->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(Memo->Perform(EM_GETFIRSTVISIBLELINE, 0, 0), 1);
  Memo->Perform(EM_LINESCROLL, 0, 5);
  EXPECT_EQ(Memo->Perform(EM_GETFIRSTVISIBLELINE, 0, 0), 6);
  Headless->Wheel(-120, Memo->ClientToScreen(TPoint(20, 20)));
  Run();
  EXPECT_EQ(Memo->Perform(EM_GETFIRSTVISIBLELINE, 0, 0), 6 + Mouse()->WheelScrollLines());
}

TEST_F(MemoTest, ScrollBarsAndWordWrapMakeTheWindowAnewKeepingTheText) {
  Memo->SetText("some text");
  Memo->SetSelStart(5);
  // This and the word wrap change below each need a new window, so the text and the caret at 5
  // must survive twice.
  Memo->SetScrollBars(ssVertical);
  EXPECT_TRUE(GetWindowLong(Memo->Handle(), GWL_STYLE) & WS_VSCROLL);
  Memo->SetWordWrap(false);
  EXPECT_TRUE(GetWindowLong(Memo->Handle(), GWL_STYLE) & ES_AUTOHSCROLL);
  EXPECT_EQ(Memo->Text(), "some text");
  EXPECT_EQ(Memo->SelStart(), 5);
}

}  // namespace
}  // namespace vx::test


namespace vx::test {
namespace {

TEST_F(MemoTest, LineIndexesOutOfRangeRaise) {
  Memo->Lines()->SetText("a\r\nb");
  // With two lines, 0 and 1 are valid. Insert also takes 2, the place after the last line, so its
  // first bad index is 3.
  struct {
    const char* Name;
    std::function<void()> Fn;
    const char* Text;
  } Cases[] = {
      {"Delete", [&] { Memo->Lines()->Delete(2); }, "List index out of bounds (2)"},
      {"Insert", [&] { Memo->Lines()->Insert(3, "x"); }, "List index out of bounds (3)"},
      {"Put", [&] { Memo->Lines()->SetStrings(-1, "x"); }, "List index out of bounds (-1)"},
      {"Get", [&] { (void)Memo->Lines()->Strings(2); }, "List index out of bounds (2)"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    ExpectRaises<EStringListError>(C.Fn, C.Text);
  }
  // A refused call must leave the text as it was.
  EXPECT_EQ(Memo->Text(), "a\r\nb");
  Memo->Lines()->Insert(2, "c");  // at the end
  EXPECT_EQ(Memo->Text(), "a\r\nb\r\nc");
}

}  // namespace
}  // namespace vx::test
