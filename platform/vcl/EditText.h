#pragma once
// The text of an edit control without the window: code points, the
// selection (an anchor and the caret, which is the end that moves), the
// single-level undo of the standard edit, the text limit, the modified flag,
// word movement, and the line layout of a multi-line edit (hard breaks and,
// given a width and a way to measure text, word wrapping).
//
// Positions are 0-based code-point indexes, as the edit messages count
// them; a CR LF pair counts as two characters.

#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/Types.h"

namespace vx {

// One visual line: Start and Length in characters (without the break), and
// how many characters of line break follow it (2 for CR LF, 1 for a lone CR
// or LF, 0 after a wrapped line and after the last line).
struct TEditLine {
  Integer Start = 0;
  Integer Length = 0;
  Integer BreakLength = 0;
};

// Width in pixels of Count characters starting at S.
using TEditMeasureFunc = std::function<Integer(const char32_t* S, Integer Count)>;

class TEditBuffer {
 public:
  TEditBuffer() = default;

  // The text. SetText replaces everything, puts the caret at the start,
  // clears the undo and, as WM_SETTEXT does, the modified flag.
  const std::u32string& Chars() const { return FText; }
  String Text() const;
  void SetText(const String& Value);
  void SetChars(const std::u32string& Value);
  Integer Length() const { return static_cast<Integer>(FText.size()); }

  // Selection. SetSel follows EM_SETSEL: a negative start removes the
  // selection (the caret stays), a negative end means the end of the text;
  // both are clamped to the text. The caret goes to End.
  Integer Anchor() const { return FAnchor; }
  Integer Caret() const { return FCaret; }
  Integer SelStart() const { return FAnchor < FCaret ? FAnchor : FCaret; }
  Integer SelEnd() const { return FAnchor < FCaret ? FCaret : FAnchor; }
  Integer SelLength() const { return SelEnd() - SelStart(); }
  void SetSel(Integer Start, Integer End);
  // Moves the caret; with Extend the anchor stays, otherwise it follows.
  void MoveCaret(Integer Pos, bool Extend);
  String SelText() const;
  std::u32string SelChars() const;

  // Limit in characters; 0 is no limit.
  Integer MaxLength() const { return FMaxLength; }
  void SetMaxLength(Integer Value) { FMaxLength = Value < 0 ? 0 : Value; }

  // Replaces the selection with S, cut to what the limit leaves room for;
  // the caret ends after the inserted text. With CanUndo the change can be
  // undone (consecutive typing at the caret forms one undo step). Returns
  // false when nothing changed; Truncated tells whether S did not fit.
  bool ReplaceSel(const std::u32string& S, bool CanUndo = true, bool* Truncated = nullptr);
  // Typing: one character replacing the selection, joining the undo step of
  // the characters typed just before it.
  bool TypeChar(Char C, bool* Truncated = nullptr);
  // Delete and Backspace: the selection, or the character (a CR LF pair as
  // one) after or before the caret.
  bool DeleteForward();
  bool DeleteBackward();

  // Undo toggles, as EM_UNDO does: undoing again redoes.
  bool CanUndo() const { return FCanUndo; }
  bool Undo();
  void EmptyUndoBuffer();

  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }

  // Word movement (Ctrl+Left/Right): the start of the word before Pos, and
  // the start of the word after Pos (past the spaces that follow a word).
  Integer WordLeft(Integer Pos) const;
  Integer WordRight(Integer Pos) const;
  // The word around Pos, for double-click selection.
  void WordAt(Integer Pos, Integer& Start, Integer& End) const;

  // Lines. Without a measure function or with a width of 0 or less, lines
  // are the hard lines; otherwise they are wrapped at word boundaries to
  // Width (a word wider than Width is broken where it must).
  void Layout(Integer Width, const TEditMeasureFunc& Measure);
  // Lines only at hard breaks.
  void LayoutHard() { Layout(0, nullptr); }
  const std::vector<TEditLine>& Lines() const { return FLines; }
  Integer LineCount() const { return static_cast<Integer>(FLines.size()); }
  // The line holding character Pos (a position at a wrap belongs to the
  // next line; past the end: the last line).
  Integer LineFromChar(Integer Pos) const;
  std::u32string LineChars(Integer Line) const;
  // Differs after every layout from what it was before, in this buffer and
  // in any copy of it: what is measured from the lines is kept until then.
  UInt64 LayoutStamp() const { return FLayoutStamp; }

 private:
  void Changed();
  void SaveUndo();

  std::u32string FText;
  Integer FAnchor = 0;
  Integer FCaret = 0;
  Integer FMaxLength = 0;
  bool FModified = false;
  // The undo step: the text and selection before it.
  bool FCanUndo = false;
  std::u32string FUndoText;
  Integer FUndoAnchor = 0;
  Integer FUndoCaret = 0;
  // Typing continues the undo step while the caret stays where it left it.
  Integer FTypingEnd = -1;
  std::vector<TEditLine> FLines{TEditLine{}};
  UInt64 FLayoutStamp = 0;
  // The layout is made again after every change with these.
  Integer FLayoutWidth = 0;
  TEditMeasureFunc FMeasure;
};

// The characters of UTF-8 text; ill-formed bytes become U+FFFD.
std::u32string EditChars(const String& S);
// Copies the whole characters of S that fit into Capacity bytes to Buf
// (no terminator); the bytes copied. For the text messages' buffers.
Integer CopyWholeChars(const String& S, char* Buf, Integer Capacity);

}  // namespace vx
