// TEdit on the headless backend: typing, keys, mouse, clipboard, undo and
// the edit messages, with injected input.

#include <cstring>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/tests/FormsTestSupport.h"
#include "platform/win/Clipboard.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/Gdi.h"
#include "platform/win/Painting.h"
#include "platform/win/SystemInfo.h"

namespace vx::test {
namespace {

// Drives a TEdit through injected keys, mouse and clipboard and through edit messages, then
// compares its text, selection, window styles and screen pixels with fixed expectations. The
// fixture places one focused edit on a shown form; injected input goes through Headless, and Run
// pumps the messages so that the edit has handled it before a check. EM_POSFROMCHAR is the common
// ruler: CharPoint turns its answer into screen points for mouse and pixel work, and other tests
// read the packed coordinates directly. Changes counts OnChange calls, so a test that needs an
// exact count starts from zero or compares with an earlier value.
class EditTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    Form = MakeForm();
    Edit = new TEdit(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(10, 10, 200, 24);
    // The first typing test expects exactly 5 after five letters, so showing and focusing the edit
    // must leave this counter at zero.
    Edit->SetOnChange([this](TObject*) { ++Changes; });
    Form->Show();
    Run();
    // Focus comes after the form is shown and its messages are handled, because injected keys go
    // to the focused window.
    Edit->SetFocus();
    Run();
  }

  void Type(const String& S) {
    Headless->TypeText(S);
    Run();
  }
  // The application's loop: keys used up as dialog keys are not typed.
  void Run() { App->ProcessMessages(); }
  // Pumps after each single key, so a sequence of calls acts like separate key presses, each
  // finished before the next.
  void Key(Word K, TKeyModifiers M = {}) {
    Headless->KeyPress(K, M);
    Run();
  }
  // The screen point of a character boundary of the edit.
  TPoint CharPoint(Integer Pos) {
    // The message packs client x into the low word and y into the high word. The SmallInt casts
    // restore the sign for text scrolled out to the left: 0xFFFE must read as -2, not 65534. The
    // extra 5 pixels move the point from the top of the character down into its row.
    const LRESULT R = Edit->Perform(EM_POSFROMCHAR, WPARAM(Pos), 0);
    return Edit->ClientToScreen(TPoint(SmallInt(LOWORD(UINT_PTR(R))), SmallInt(HIWORD(UINT_PTR(R))) + 5));
  }
  // Gives an empty string both when the clipboard cannot be opened and when it holds no Unicode
  // text. After a successful open, control always reaches CloseClipboard.
  static String ClipboardText() {
    String R;
    if (!OpenClipboard(nullptr)) return R;
    if (HANDLE H = GetClipboardData(CF_UNICODETEXT)) {
      TBytes B;
      GlobalBytes(static_cast<HGLOBAL>(H), B);
      // Two bytes make one UTF-16 unit, so an odd last byte would be left out of the copy.
      std::u16string U(B.size() / 2, u'\0');
      std::memcpy(U.data(), B.data(), U.size() * 2);
      // A global memory block may be larger than the text in it, so the string ends at the first
      // zero unit; with no zero the whole block counts.
      U.resize(U.find(u'\0') == std::u16string::npos ? U.size() : U.find(u'\0'));
      R = Utf16ToUtf8(U);
    }
    CloseClipboard();
    return R;
  }

  TForm* Form = nullptr;
  TEdit* Edit = nullptr;
  Integer Changes = 0;
};

TEST_F(EditTest, TypingInsertsAtTheCaretAndReportsEachChange) {
  ASSERT_TRUE(Edit->Focused());
  Type("hello");
  EXPECT_EQ(Edit->Text(), "hello");
  EXPECT_EQ(Edit->SelStart(), 5);
  // Each typed character reports its own change: five letters, five calls.
  EXPECT_EQ(Changes, 5);
  EXPECT_TRUE(Edit->Modified());
  // Two steps left from 5 put the caret at 3, between "hel" and "lo".
  Key(VK_LEFT);
  Key(VK_LEFT);
  Type("X");
  EXPECT_EQ(Edit->Text(), "helXlo");
  // Backspace takes the X before the caret and gives "hello" again; Delete then takes the "l"
  // after the caret, which leaves "helo".
  Key(VK_BACK);
  Key(VK_DELETE);
  EXPECT_EQ(Edit->Text(), "helo");
}

TEST_F(EditTest, KeysMoveAndExtendTheSelection) {
  Edit->SetText("one two three");
  // The words start at 0, 4 and 8 and the text ends at 13. All cases share one edit, so each
  // begins with a plain Home or End that drops the selection left by the case before. Ctrl+Right
  // from 0 skips the space as well and lands on 4.
  struct {
    const char* Name;
    std::vector<std::pair<Word, TKeyModifiers>> Keys;
    Integer SelStart, SelLength;
  } Cases[] = {
      {"Home", {{VK_HOME, {}}}, 0, 0},
      {"End", {{VK_HOME, {}}, {VK_END, {}}}, 13, 0},
      {"Shift+End", {{VK_HOME, {}}, {VK_END, {kmShift}}}, 0, 13},
      {"Shift+Right x2", {{VK_HOME, {}}, {VK_RIGHT, {kmShift}}, {VK_RIGHT, {kmShift}}}, 0, 2},
      {"Ctrl+Right", {{VK_HOME, {}}, {VK_RIGHT, {kmCtrl}}}, 4, 0},
      {"Ctrl+Shift+Right", {{VK_HOME, {}}, {VK_RIGHT, {kmCtrl, kmShift}}}, 0, 4},
      {"Ctrl+Left from end", {{VK_END, {}}, {VK_LEFT, {kmCtrl}}}, 8, 0},
      {"Shift+Home from middle", {{VK_HOME, {}}, {VK_RIGHT, {kmCtrl}}, {VK_HOME, {kmShift}}}, 0, 4},
      {"Left collapses", {{VK_HOME, {}}, {VK_END, {kmShift}}, {VK_LEFT, {}}}, 0, 0},
      {"Right collapses", {{VK_HOME, {}}, {VK_END, {kmShift}}, {VK_RIGHT, {}}}, 13, 0},
  };
  for (const auto& C : Cases) {
    for (const auto& [K, M] : C.Keys) Key(K, M);
    EXPECT_EQ(Edit->SelStart(), C.SelStart) << C.Name;
    EXPECT_EQ(Edit->SelLength(), C.SelLength) << C.Name;
  }
}

TEST_F(EditTest, CtrlAAndClipboardKeys) {
  Type("abc def");
  Key('A', {kmCtrl});
  EXPECT_EQ(Edit->SelLength(), 7);
  Key('C', {kmCtrl});
  EXPECT_EQ(ClipboardText(), "abc def");
  // End drops the selection first; otherwise the paste would replace the seven selected characters
  // instead of adding to them.
  Key(VK_END);
  Key('V', {kmCtrl});
  EXPECT_EQ(Edit->Text(), "abc defabc def");
  Edit->SetSelStart(0);
  // Four characters take the space along, so the cut leaves "defabc def" and the clipboard ends in
  // a space.
  Edit->SetSelLength(4);
  Key('X', {kmCtrl});
  EXPECT_EQ(Edit->Text(), "defabc def");
  EXPECT_EQ(ClipboardText(), "abc ");
  // Insert with Ctrl copies, with Shift pastes; Shift+Delete cuts.
  Edit->SetSelStart(0);
  Edit->SetSelLength(3);
  Key(VK_INSERT, {kmCtrl});
  EXPECT_EQ(ClipboardText(), "def");
  // Without this the paste would put "def" over the selected "def" and the text would not change.
  Key(VK_END);
  Key(VK_INSERT, {kmShift});
  EXPECT_EQ(Edit->Text(), "defabc defdef");
  Edit->SelectAll();
  Key(VK_DELETE, {kmShift});
  EXPECT_EQ(Edit->Text(), "");
  EXPECT_EQ(ClipboardText(), "defabc defdef");
}

TEST_F(EditTest, UndoIsOneLevelAndToggles) {
  Edit->SetText("base");
  // Text set by the program is no undo step, so there is nothing to undo until the user types.
  EXPECT_FALSE(Edit->CanUndo());
  Key(VK_END);
  Type("++");
  EXPECT_TRUE(Edit->CanUndo());
  // Both plus signs go in one step, since a run of typing is undone as a whole. A second undo
  // reverts the first one, and the message below takes the same toggle back to "base".
  Key('Z', {kmCtrl});
  EXPECT_EQ(Edit->Text(), "base");
  Key('Z', {kmCtrl});
  EXPECT_EQ(Edit->Text(), "base++");
  EXPECT_EQ(Edit->Perform(EM_UNDO, 0, 0), TRUE);
  EXPECT_EQ(Edit->Text(), "base");
  Edit->ClearUndo();
  EXPECT_EQ(Edit->Perform(EM_CANUNDO, 0, 0), FALSE);
}

TEST_F(EditTest, MaxLengthReadOnlyCharCaseAndNumbers) {
  Edit->SetMaxLength(3);
  Type("abcdef");
  EXPECT_EQ(Edit->Text(), "abc");
  // Zero lifts the limit; the five characters of "mix12" at the end of this test depend on that.
  Edit->SetMaxLength(0);
  Edit->SetText("");
  Edit->SetCharCase(ecUpperCase);
  Type("mIx");
  EXPECT_EQ(Edit->Text(), "MIX");
  // A new case also converts the text already there, without any typing.
  Edit->SetCharCase(ecLowerCase);
  EXPECT_EQ(Edit->Text(), "mix");
  Edit->SetCharCase(ecNormal);
  Edit->SetReadOnly(true);
  // Earlier steps have already raised the counter, so the read-only check compares against its
  // present value.
  const Integer Before = Changes;
  Type("zz");
  Key(VK_BACK);
  Key('V', {kmCtrl});
  EXPECT_EQ(Edit->Text(), "mix");
  EXPECT_EQ(Changes, Before);
  EXPECT_TRUE(GetWindowLong(Edit->Handle(), GWL_STYLE) & ES_READONLY);
  Edit->SetReadOnly(false);
  Edit->SetNumbersOnly(true);
  Key(VK_END);
  // The number filter looks at typed characters only: "mix" stays, "1" and "2" are taken and "a"
  // is dropped.
  Type("1a2");
  EXPECT_EQ(Edit->Text(), "mix12");
}

TEST_F(EditTest, EditMessagesAnswer) {
  Edit->SetText("hello world");
  Edit->Perform(EM_SETSEL, 2, 7);
  DWORD S = 0, E = 0;
  // The selection comes back twice, through the two pointers and packed into the result, and both
  // must agree.
  const LRESULT R = Edit->Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&S), reinterpret_cast<LPARAM>(&E));
  EXPECT_EQ(S, 2u);
  EXPECT_EQ(E, 7u);
  EXPECT_EQ(R, MAKELRESULT(2, 7));
  char Line[64] = {};
  // EM_GETLINE reads the buffer's capacity from its first word, so that has to be stored before
  // the call. The message adds no terminating zero, which is why the text is later read with an
  // explicit length of 11.
  const Word Cap = sizeof(Line);
  std::memcpy(Line, &Cap, sizeof(Cap));
  struct {
    const char* Name;
    UINT Msg;
    WPARAM W;
    LPARAM L;
    LRESULT Want;
  } Cases[] = {
      {"EM_GETLINECOUNT", EM_GETLINECOUNT, 0, 0, 1},
      {"EM_LINEINDEX 0", EM_LINEINDEX, 0, 0, 0},
      {"EM_LINEINDEX 1", EM_LINEINDEX, 1, 0, -1},
      {"EM_LINELENGTH", EM_LINELENGTH, 0, 0, 11},
      {"EM_LINELENGTH -1", EM_LINELENGTH, WPARAM(-1), 0, 6},
      {"EM_LINEFROMCHAR", EM_LINEFROMCHAR, 5, 0, 0},
      {"EM_GETLINE", EM_GETLINE, 0, reinterpret_cast<LPARAM>(Line), 11},
      {"EM_GETLIMITTEXT", EM_GETLIMITTEXT, 0, 0, 0x7FFFFFFE},
      {"EM_GETMODIFY", EM_GETMODIFY, 0, 0, FALSE},
      {"WM_GETTEXTLENGTH", WM_GETTEXTLENGTH, 0, 0, 11},
      {"EM_CANUNDO", EM_CANUNDO, 0, 0, FALSE},
  };
  for (const auto& C : Cases) EXPECT_EQ(Edit->Perform(C.Msg, C.W, C.L), C.Want) << C.Name;
  EXPECT_EQ(String(Line, 11), "hello world");
  // Positions and points agree.
  const LRESULT P = Edit->Perform(EM_POSFROMCHAR, 5, 0);
  const LRESULT C = Edit->Perform(EM_CHARFROMPOS, 0, MAKELPARAM(LOWORD(UINT_PTR(P)) + 1, HIWORD(UINT_PTR(P)) + 2));
  EXPECT_EQ(LOWORD(UINT_PTR(C)), 5);
  EXPECT_EQ(HIWORD(UINT_PTR(C)), 0);
  EXPECT_GT(LOWORD(UINT_PTR(P)), LOWORD(UINT_PTR(Edit->Perform(EM_POSFROMCHAR, 4, 0))));
  // Replacing the selection is a change that can be undone.
  Edit->Perform(EM_SETSEL, 0, 5);
  const Integer Before = Changes;
  // TRUE asks for the replacement to be undoable, which the EM_CANUNDO check relies on.
  Edit->Perform(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("HELLO"));
  EXPECT_EQ(Edit->Text(), "HELLO world");
  EXPECT_EQ(Changes, Before + 1);
  EXPECT_EQ(Edit->Perform(EM_CANUNDO, 0, 0), TRUE);
  // Margins and the formatting rectangle.
  Edit->Perform(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(4, 6));
  EXPECT_EQ(Edit->Perform(EM_GETMARGINS, 0, 0), MAKELRESULT(4, 6));
  TRect FR(20, 0, 100, 18);
  Edit->Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&FR));
  TRect Got;
  Edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Got));
  EXPECT_EQ(Got, FR);
  // Text starts at the left edge of the new rectangle, at 20; the margin of 4 set before is not
  // added.
  EXPECT_EQ(SmallInt(LOWORD(UINT_PTR(Edit->Perform(EM_POSFROMCHAR, 0, 0)))), 20);
  // The dialog codes of an edit.
  EXPECT_EQ(Edit->Perform(WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditTest, ChangesReachTheParentAsWmCommand) {
  Changes = 0;
  Edit->SetText("x");
  EXPECT_EQ(Changes, 1);  // EN_CHANGE → CN_COMMAND → Change → OnChange
  Edit->SetSelStart(0);
  EXPECT_EQ(Changes, 1);  // selection is no change
  Edit->Perform(WM_CLEAR, 0, 0);
  EXPECT_EQ(Changes, 1);  // nothing selected
  Edit->SelectAll();
  Edit->Perform(WM_CLEAR, 0, 0);
  EXPECT_EQ(Changes, 2);
}

TEST_F(EditTest, MouseSelectsWithCaptureAndDoubleClickSelectsAWord) {
  Edit->SetText("alpha beta gamma");
  Run();
  // "beta" lies between boundaries 6 and 10, so the drag starts right before it and ends right
  // after it.
  Headless->MouseDown(bmbLeft, CharPoint(6));
  Run();
  // Holding the capture during a drag keeps mouse moves coming even when the pointer leaves the
  // edit; releasing the button must give it up.
  EXPECT_EQ(GetCapture(), Edit->Handle());
  Headless->MouseMove(CharPoint(10));
  Run();
  Headless->MouseUp(bmbLeft, CharPoint(10));
  Run();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Edit->SelStart(), 6);
  EXPECT_EQ(Edit->SelText(), "beta");
  // Moves the clock on so that the press that began the drag does not count towards the double
  // click.
  Headless->AdvanceClock(1000);
  // Boundary 13 is inside "gamma", which runs from 11 to 16, so selecting the whole word must
  // extend both ways.
  Headless->DoubleClick(bmbLeft, CharPoint(13));
  Run();
  EXPECT_EQ(Edit->SelText(), "gamma");
}

TEST_F(EditTest, RecreateWndKeepsTextSelectionAndModified) {
  Type("keep me");
  Edit->SetSelStart(2);
  Edit->SetSelLength(3);
  // Kept to prove that a new window was really made; otherwise the checks on the kept state would
  // pass without testing anything.
  HWND Old = Edit->Handle();
  Edit->SetBorderStyle(bsNone);  // makes the window anew
  Run();
  EXPECT_NE(Edit->Handle(), Old);
  EXPECT_EQ(Edit->Text(), "keep me");
  EXPECT_EQ(Edit->SelStart(), 2);
  EXPECT_EQ(Edit->SelLength(), 3);
  EXPECT_TRUE(Edit->Modified());
}

TEST_F(EditTest, SelectedTextIsHighlightedAndTheCaretFollows) {
  Edit->SetText("WWWW WWWW");
  Edit->SetSelStart(0);
  Edit->SetSelLength(4);
  Run();
  // Paints at once, since the pixel checks read what is already on the screen.
  Edit->Update();
  // Boundary 1 is inside the selected first word (0 to 4), boundary 7 inside the unselected second
  // one (5 to 9).
  const TPoint A = CharPoint(1), B = CharPoint(7);
  const UInt32 Highlight = GetSysColor(COLOR_HIGHLIGHT);
  // Highlight colour around the selected glyphs, the window colour elsewhere.
  Integer InSel = 0, OutSel = 0;
  // GetSysColor gives red in the low byte, while the pixel compared here has blue there, so the
  // two are swapped: 0x00D77800 becomes 0x000078D7. Glyph pixels have other colours, so the check
  // asks for some matches among the six samples, not for all.
  for (Integer X = A.X - 3; X < A.X + 3; ++X) InSel += Headless->ScreenPixel(X, A.Y + 2) == ((Highlight & 0xFF) << 16 | (Highlight & 0xFF00) | (Highlight >> 16 & 0xFF));
  for (Integer X = B.X - 3; X < B.X + 3; ++X) OutSel += Headless->ScreenPixel(X, B.Y + 2) == ((Highlight & 0xFF) << 16 | (Highlight & 0xFF00) | (Highlight >> 16 & 0xFF));
  EXPECT_GT(InSel, 0);
  EXPECT_EQ(OutSel, 0);
  // The caret sits at the end of the selection.
  GUITHREADINFO Info;
  // Thread 0 stands for the foreground thread. The caret rectangle is in client coordinates, so
  // its left edge compares directly with EM_POSFROMCHAR.
  ASSERT_TRUE(GetGUIThreadInfo(0, &Info));
  EXPECT_EQ(Info.hwndCaret, Edit->Handle());
  const LRESULT P = Edit->Perform(EM_POSFROMCHAR, 4, 0);
  EXPECT_EQ(Info.rcCaret.Left, SmallInt(LOWORD(UINT_PTR(P))));
}

TEST_F(EditTest, PasswordCharIsPaintedInsteadOfTheText) {
  Edit->SetPasswordChar(U'*');
  Type("secret");
  EXPECT_EQ(Edit->Text(), "secret");
  // Copying out of a password edit is refused.
  Edit->SelectAll();
  // Emptied first, so that text left by an earlier copy cannot be mistaken for the result of this
  // one.
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
  Key('C', {kmCtrl});
  EXPECT_EQ(ClipboardText(), "");
  // Every character takes the width of the password character.
  const Integer W1 = LOWORD(UINT_PTR(Edit->Perform(EM_POSFROMCHAR, 1, 0))) - LOWORD(UINT_PTR(Edit->Perform(EM_POSFROMCHAR, 0, 0)));
  const Integer W6 = LOWORD(UINT_PTR(Edit->Perform(EM_POSFROMCHAR, 6, 0))) - LOWORD(UINT_PTR(Edit->Perform(EM_POSFROMCHAR, 0, 0)));
  EXPECT_EQ(W6, 6 * W1);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(EditTest, PublishedPropertiesReachTheEdit) {
  SetStrProp(Edit, "Text", "by name");
  EXPECT_EQ(Edit->Text(), "by name");
  // The limit holds for later typing: the seven characters already there stay whole, as the next
  // text check shows.
  SetOrdProp(Edit, "MaxLength", 4);
  EXPECT_EQ(Edit->MaxLength(), 4);
  SetOrdProp(Edit, "CharCase", ecUpperCase);
  EXPECT_EQ(Edit->Text(), "BY NAME");
  EXPECT_EQ(GetOrdProp(Edit, "ReadOnly"), 0);
  PPropInfo Info = GetPropInfo(Edit, "AutoSelect");
  // Stops the test here on a null result, because Info is used on the next line.
  ASSERT_NE(Info, nullptr);
  EXPECT_EQ(GetOrdProp(Edit, Info), 1);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(EditTest, TheTextScrollsToKeepTheCaretVisible) {
  String Long;
  for (Integer I = 0; I < 60; ++I) Long += "x";
  Edit->SetText(Long);
  Key(VK_END);
  TRect CR;
  GetClientRect(Edit->Handle(), &CR);
  // Keeps the sign, since a boundary scrolled out to the left has a negative x.
  const auto X = [&](Integer Pos) { return SmallInt(LOWORD(UINT_PTR(Edit->Perform(EM_POSFROMCHAR, WPARAM(Pos), 0)))); };
  EXPECT_LE(X(60), CR.Right);
  // Together with the check above, this holds the end of the text within 10 pixels of the right
  // edge, so scrolling too far fails as well as too little.
  EXPECT_GT(X(60), CR.Right - 10);
  EXPECT_LT(X(0), 0);  // the start went off to the left
  Key(VK_HOME);
  EXPECT_EQ(X(0), 1);  // back, after the left margin
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(EditTest, PasswordPixelsAreThoseOfThePasswordCharacter) {
  auto* Plain = new TEdit(Form);
  Plain->SetParent(Form);
  Plain->SetBounds(10, 50, 200, 24);
  // Three plain "#" must look just like three characters masked with "#", so this edit serves as
  // the reference picture.
  Plain->SetText("###");
  Edit->SetPasswordChar(U'#');
  Edit->SetText("abc");
  Plain->SetFocus();
  Run();
  Plain->SetSelStart(0);  // neither shows a selection
  Form->Repaint();
  Run();
  // The glyph rows of both edits match pixel for pixel.
  const TPoint A = Edit->ClientToScreen(TPoint(0, 0)), B = Plain->ClientToScreen(TPoint(0, 0));
  const LRESULT End = Edit->Perform(EM_POSFROMCHAR, 3, 0);
  // Covers the width of the three characters and two pixels more, over the top 16 rows of the
  // client area.
  const Integer W = SmallInt(LOWORD(UINT_PTR(End))) + 2, H = 16;
  Integer Dark = 0, Diff = 0;
  for (Integer Y = 0; Y < H; ++Y)
    for (Integer X = 0; X < W; ++X) {
      const UInt32 P = Headless->ScreenPixel(A.X + X, A.Y + Y), Q = Headless->ScreenPixel(B.X + X, B.Y + Y);
      Diff += P != Q;
      // Counts dark pixels as proof of drawn glyphs; two blank edits would also show no
      // difference.
      Dark += (P & 0xFF) < 128;
    }
  EXPECT_GT(Dark, 10);  // something was drawn
  EXPECT_EQ(Diff, 0);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(EditTest, EditsStreamWithTheirProperties) {
  Edit->SetText("streamed");
  Edit->SetMaxLength(20);
  Edit->SetReadOnly(true);
  // Turns the text to upper case before it is written, so the copy is expected to read "STREAMED".
  Edit->SetCharCase(ecUpperCase);
  TMemoryStream S;
  WriteComponent(S, Edit);
  // Writing leaves the position at the end, so reading needs the stream rewound.
  S.SetPosition(0);
  auto* Copy = new TEdit(Form);
  ReadComponent(S, Copy);
  EXPECT_EQ(Copy->Text(), "STREAMED");
  EXPECT_EQ(Copy->MaxLength(), 20);
  EXPECT_TRUE(Copy->ReadOnly());
  EXPECT_EQ(Copy->CharCase(), ecUpperCase);
  // Streamed forms name their classes, so both must be found by name.
  EXPECT_NE(FindClass("TEdit"), nullptr);
  EXPECT_NE(FindClass("TMemo"), nullptr);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(EditTest, AlignmentPlacesTheTextInTheRectangle) {
  Edit->SetText("ab");
  TRect CR;
  GetClientRect(Edit->Handle(), &CR);
  const auto X = [&](Integer Pos) { return SmallInt(LOWORD(UINT_PTR(Edit->Perform(EM_POSFROMCHAR, WPARAM(Pos), 0)))); };
  struct {
    TAlignment Align;
    DWORD Style;
  } Cases[] = {{taLeftJustify, ES_LEFT}, {taRightJustify, ES_RIGHT}, {taCenter, ES_CENTER}};
  for (const auto& C : Cases) {
    Edit->SetAlignment(C.Align);
    // ES_LEFT is zero and has no bit to test, so the left case is recognised by the absence of
    // both others.
    EXPECT_EQ(GetWindowLong(Edit->Handle(), GWL_STYLE) & (ES_RIGHT | ES_CENTER), LONG(C.Style)) << C.Align;
    // The free space on each side, measured from boundary 0 and from boundary 2, the end of "ab".
    const Integer Left = X(0) - CR.Left, Right = CR.Right - X(2);
    if (C.Align == taLeftJustify) {
      EXPECT_EQ(Left, 1);
    } else if (C.Align == taRightJustify) {
      EXPECT_EQ(Right, 1);
    } else {
      // An odd amount of free space cannot be halved: 151 pixels split into 75 and 76.
      EXPECT_LE(std::abs(Left - Right), 1);
    }
  }
}

TEST_F(EditTest, HideSelectionDecidesWhetherAnUnfocusedSelectionShows) {
  auto* Other = new TEdit(Form);
  Other->SetParent(Form);
  Other->SetBounds(10, 60, 100, 24);
  Edit->SetText("WWWW");
  Edit->SelectAll();
  Other->SetFocus();
  Run();
  const UInt32 H = GetSysColor(COLOR_HIGHLIGHT);
  const UInt32 Highlight = (H & 0xFF) << 16 | (H & 0xFF00) | (H >> 16 & 0xFF);
  // Repaints before counting, so each call sees the present setting. Boundary 2 is in the middle
  // of the selection 0 to 4, and the eight samples around it stay near selected text.
  auto Highlighted = [&] {
    Edit->Repaint();
    Run();
    const TPoint P = CharPoint(2);
    Integer N = 0;
    for (Integer X = P.X - 4; X < P.X + 4; ++X) N += Headless->ScreenPixel(X, P.Y + 2) == Highlight;
    return N;
  };
  // Hiding is the default, so an edit without focus shows no highlight until the property is
  // turned off.
  EXPECT_EQ(Highlighted(), 0);
  Edit->SetHideSelection(false);
  EXPECT_GT(Highlighted(), 0);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(EditTest, SetSelFromTheEndSelectsAllWithTheCaretAtTheStart) {
  Edit->SetText("abcdef");
  // The start is cut to the text length, 6, and the end is 0. The fixed end therefore lies at 6
  // and the caret at 0, which differs from selecting 0 to 6.
  Edit->Perform(EM_SETSEL, 2147483647, 0);
  EXPECT_EQ(Edit->SelStart(), 0);
  EXPECT_EQ(Edit->SelLength(), 6);
  GUITHREADINFO Info;
  ASSERT_TRUE(GetGUIThreadInfo(0, &Info));
  EXPECT_EQ(Info.rcCaret.Left, SmallInt(LOWORD(UINT_PTR(Edit->Perform(EM_POSFROMCHAR, 0, 0)))));
  // Shift+Right then extends from the caret's end, at the start.
  Key(VK_RIGHT, {kmShift});
  EXPECT_EQ(Edit->SelStart(), 1);
  EXPECT_EQ(Edit->SelLength(), 5);
  Edit->Perform(EM_SETSEL, WPARAM(-1), 0);  // deselect, caret stays
  EXPECT_EQ(Edit->SelLength(), 0);
  EXPECT_EQ(Edit->SelStart(), 1);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(EditTest, AutoSizeGivesTheHeightTheFontNeeds) {
  // Measures the edit's present font, so it must be called before the size changes. The old font
  // goes back into the DC before the DC is released.
  auto FontHeight = [&] {
    HDC DC = GetDC(nullptr);
    HGDIOBJ Old = SelectObject(DC, Edit->Font()->Handle());
    TEXTMETRIC TM;
    GetTextMetrics(DC, &TM);
    SelectObject(DC, Old);
    ReleaseDC(nullptr, DC);
    return Integer(TM.tmHeight);
  };
  EXPECT_TRUE(Edit->AutoSize());
  const Integer Normal = FontHeight() + 8;  // the font and a 3D border, as the class library's edit
  EXPECT_EQ(Edit->Height(), Normal);
  Edit->Font()->SetSize(16);
  EXPECT_GT(Edit->Height(), Normal);
  const Integer Big = Edit->Height();
  // With automatic sizing off, the height of 40 must outlast a font change; turning it on again
  // computes the height anew for size 8.
  Edit->SetAutoSize(false);
  Edit->SetHeight(40);
  Edit->Font()->SetSize(8);
  EXPECT_EQ(Edit->Height(), 40);
  Edit->SetAutoSize(true);
  EXPECT_EQ(Edit->Height(), Normal);
  EXPECT_LT(Edit->Height(), Big);
}

}  // namespace
}  // namespace vx::test
