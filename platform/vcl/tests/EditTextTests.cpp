// The edit text model: selection, limit, undo, words and line layout.

#include <gtest/gtest.h>

#include <utility>

#include "platform/vcl/EditText.h"

namespace vx {
namespace {

// Checks TEditBuffer by itself, with no window or font: a test fills a buffer, moves the
// selection, edits, and compares the text, the caret and the line table. Positions count code
// points rather than bytes, and U turns a narrow literal into the char32_t text that ReplaceSel
// takes and LineChars returns. How text enters matters: SetText starts afresh, while typing and
// replacing are edits that Undo can take back.
std::u32string U(const char* S) { return EditChars(S); }

TEST(EditBuffer, SetSelFollowsEmSetSel) {
  TEditBuffer B;
  B.SetText("hello world");
  // The caret goes to the End argument, not to the larger bound: (5, 0) selects 0 to 5 but leaves
  // the caret at 0. An end of -1 or beyond the text becomes 11, the length. The last row needs the
  // caret that the row before it left at 11, so the order of the rows matters.
  struct {
    Integer Start, End, WantStart, WantEnd, WantCaret;
  } Cases[] = {
      {0, 5, 0, 5, 5},     {5, 0, 0, 5, 0},   {0, -1, 0, 11, 11},
      {3, 100, 3, 11, 11}, {-5, 0, 11, 11, 11},  // a negative start keeps the caret and deselects
  };
  for (const auto& C : Cases) {
    B.SetSel(C.Start, C.End);
    EXPECT_EQ(B.SelStart(), C.WantStart) << C.Start << "," << C.End;
    EXPECT_EQ(B.SelEnd(), C.WantEnd) << C.Start << "," << C.End;
    EXPECT_EQ(B.Caret(), C.WantCaret) << C.Start << "," << C.End;
  }
}

TEST(EditBuffer, CountsCodePoints) {
  TEditBuffer B;
  B.SetText("\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80x");  // ä € 😀 x
  // The literal has 2 + 3 + 4 + 1 = 10 bytes but four code points.
  EXPECT_EQ(B.Length(), 4);
  B.SetSel(1, 3);
  EXPECT_EQ(B.SelText(), "\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(EditBuffer, ReplaceSelRespectsMaxLength) {
  TEditBuffer B;
  B.SetMaxLength(5);
  B.SetText("abc");
  B.SetSel(3, 3);
  bool Cut = false;
  // Two places are free, so "de" goes in and "fg" is dropped. The result is still true because
  // something was inserted; Cut reports the loss.
  EXPECT_TRUE(B.ReplaceSel(U("defg"), true, &Cut));
  EXPECT_TRUE(Cut);
  EXPECT_EQ(B.Text(), "abcde");
  EXPECT_FALSE(B.TypeChar(U'x', &Cut));
  EXPECT_TRUE(Cut);
  // Replacing a selection makes room.
  B.SetSel(0, 2);
  // Removing "ab" leaves three characters, so two of the three new ones fit.
  EXPECT_TRUE(B.ReplaceSel(U("XYZ")));
  EXPECT_EQ(B.Text(), "XYcde");
}

TEST(EditBuffer, LimitDoesNotSplitLineBreak) {
  TEditBuffer B;
  B.SetMaxLength(3);
  B.SetText("ab");
  B.SetSel(2, 2);
  B.ReplaceSel(U("\r\nc"));
  // One place is free, enough for the CR alone. The pair goes in whole or not at all, and the "c"
  // behind it is not pulled forward into the gap.
  EXPECT_EQ(B.Text(), "ab");
}

TEST(EditBuffer, UndoTogglesAndGroupsTyping) {
  TEditBuffer B;
  B.SetText("x");
  EXPECT_FALSE(B.CanUndo());
  EXPECT_FALSE(B.Modified());
  B.SetSel(1, 1);
  for (Char C : std::u32string(U"yz")) B.TypeChar(C);
  EXPECT_EQ(B.Text(), "xyz");
  EXPECT_TRUE(B.Modified());
  // One call takes back both typed characters, since consecutive typing forms a single step.
  ASSERT_TRUE(B.Undo());
  EXPECT_EQ(B.Text(), "x");
  ASSERT_TRUE(B.Undo());  // undo of the undo
  EXPECT_EQ(B.Text(), "xyz");
  // A caret move ends the typing step.
  B.MoveCaret(0, false);
  B.TypeChar(U'a');
  B.Undo();
  EXPECT_EQ(B.Text(), "xyz");
}

TEST(EditBuffer, SetTextClearsUndoAndModified) {
  TEditBuffer B;
  B.TypeChar(U'a');
  B.SetText("new");
  EXPECT_FALSE(B.CanUndo());
  EXPECT_FALSE(B.Modified());
  EXPECT_EQ(B.Caret(), 0);
}

TEST(EditBuffer, DeleteTakesLineBreakAsOne) {
  TEditBuffer B;
  B.SetText("a\r\nb");
  B.SetSel(1, 1);
  EXPECT_TRUE(B.DeleteForward());
  EXPECT_EQ(B.Text(), "ab");
  B.SetText("a\r\nb");
  B.SetSel(3, 3);
  EXPECT_TRUE(B.DeleteBackward());
  EXPECT_EQ(B.Text(), "ab");
  B.SetSel(0, 0);
  EXPECT_FALSE(B.DeleteBackward());
}

TEST(EditBuffer, WordMovement) {
  TEditBuffer B;
  B.SetText("one two  three");
  // WordRight skips the spaces after a word, so from 4 it passes both and lands on 9; from the
  // last word it stops at the end, 14.
  struct { Integer From, Left, Right; } Cases[] = {
      {0, 0, 4}, {2, 0, 4}, {4, 0, 9}, {6, 4, 9}, {9, 4, 14}, {14, 9, 14},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(B.WordLeft(C.From), C.Left) << C.From;
    EXPECT_EQ(B.WordRight(C.From), C.Right) << C.From;
  }
  Integer S, E;
  B.WordAt(5, S, E);
  EXPECT_EQ(S, 4);
  EXPECT_EQ(E, 7);
  B.WordAt(7, S, E);  // just after a word
  EXPECT_EQ(S, 4);
  EXPECT_EQ(E, 7);
}

TEST(EditBuffer, HardLines) {
  TEditBuffer B;
  B.SetText("ab\r\ncde\nf\r\n");
  B.LayoutHard();
  ASSERT_EQ(B.LineCount(), 4);
  // Start, Length and BreakLength of each line: the second starts at 4, after two characters and a
  // two-character break. The final break opens an empty line at 11.
  const TEditLine Want[] = {{0, 2, 2}, {4, 3, 1}, {8, 1, 2}, {11, 0, 0}};
  for (Integer I = 0; I < 4; ++I) {
    EXPECT_EQ(B.Lines()[std::size_t(I)].Start, Want[I].Start) << I;
    EXPECT_EQ(B.Lines()[std::size_t(I)].Length, Want[I].Length) << I;
    EXPECT_EQ(B.Lines()[std::size_t(I)].BreakLength, Want[I].BreakLength) << I;
  }
  // Character -> line, the break belonging to the line it ends.
  const std::pair<Integer, Integer> Cases[] = {{-1, 0}, {0, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 2},
                                               {10, 2}, {11, 3}, {99, 3}};
  for (const auto& [Pos, Line] : Cases) EXPECT_EQ(B.LineFromChar(Pos), Line) << Pos;
  EXPECT_EQ(B.LineChars(1), U("cde"));
}

TEST(EditBuffer, WordWrap) {
  TEditBuffer B;
  // Ten pixels per character, lines of at most 60 pixels.
  B.Layout(60, [](const char32_t*, Integer Count) { return Count * 10; });
  // The width and the measuring function set before are used again for the new text. Six
  // characters fit: "aaa bbb" needs seven, so the line ends after the space, and the ten c's split
  // into six and four.
  B.SetText("aaa bbb cccccccccc d");
  ASSERT_EQ(B.LineCount(), 4);
  EXPECT_EQ(B.LineChars(0), U("aaa "));
  EXPECT_EQ(B.LineChars(1), U("bbb "));
  EXPECT_EQ(B.LineChars(2), U("cccccc"));  // a long word is broken
  EXPECT_EQ(B.LineChars(3), U("cccc d"));
  // A position at a wrap belongs to the next line.
  EXPECT_EQ(B.LineFromChar(4), 1);
  EXPECT_EQ(B.LineFromChar(3), 0);
}

}  // namespace
}  // namespace vx
