/*
 * Holds an edit control's text as code points and keeps selection, undo step and line table in
 * step with it. Typing and deleting go through ReplaceSel, which applies the limit, takes the undo
 * snapshot, edits and lays the lines out again. SetChars and Undo swap in whole texts and end in
 * the same relayout. Layout has to follow each change of FText, because the line lookups trust the
 * stored offsets.
 */
#include "platform/vcl/EditText.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/rtl/StrUtils.h"

namespace vx {

namespace {

// The non-ASCII code points count as spaces too, so Layout may wrap after them and word movement
// skips them.
bool IsSpace(Char C) { return C == U' ' || C == U'\t' || C == 0xA0 || C == 0x3000; }
bool IsBreak(Char C) { return C == U'\r' || C == U'\n'; }

Integer Clamp(Integer V, Integer Lo, Integer Hi) { return V < Lo ? Lo : (V > Hi ? Hi : V); }

}  // namespace

std::u32string EditChars(const String& S) { return Utf8Decode(S); }

// A character is taken only if its last byte still fits: for a one-byte and then a two-byte
// character with Capacity 2, Next becomes 3 and just 1 byte is copied. A negative Capacity counts
// as 0.
Integer CopyWholeChars(const String& S, char* Buf, Integer Capacity) {
  std::size_t N = 0;
  while (N < S.size()) {
    std::size_t Next = N;
    Utf8NextCodePoint(S, Next);
    if (Next > std::size_t(std::max<Integer>(Capacity, 0))) break;
    N = Next;
  }
  std::memcpy(Buf, S.data(), N);
  return Integer(N);
}

String TEditBuffer::Text() const { return Utf8Encode(FText); }

void TEditBuffer::SetText(const String& Value) { SetChars(EditChars(Value)); }

// The text limit is not applied here, so the text may be longer than FMaxLength; ReplaceSel then
// finds no room.
void TEditBuffer::SetChars(const std::u32string& Value) {
  FText = Value;
  FAnchor = FCaret = 0;
  FModified = false;
  EmptyUndoBuffer();
  Changed();
}

void TEditBuffer::SetSel(Integer Start, Integer End) {
  const Integer N = Length();
  if (Start < 0) {
    FAnchor = FCaret;
  } else {
    if (End < 0) End = N;
    FAnchor = Clamp(Start, 0, N);
    FCaret = Clamp(End, 0, N);
  }
  // Ends the typing run, so the next typed character takes its own undo snapshot even if the caret
  // comes back to the same place.
  FTypingEnd = -1;
}

void TEditBuffer::MoveCaret(Integer Pos, bool Extend) {
  FCaret = Clamp(Pos, 0, Length());
  if (!Extend) FAnchor = FCaret;
  FTypingEnd = -1;
}

std::u32string TEditBuffer::SelChars() const {
  return FText.substr(std::size_t(SelStart()), std::size_t(SelLength()));
}

String TEditBuffer::SelText() const { return Utf8Encode(SelChars()); }

void TEditBuffer::SaveUndo() {
  FUndoText = FText;
  FUndoAnchor = FAnchor;
  FUndoCaret = FCaret;
  FCanUndo = true;
}

void TEditBuffer::EmptyUndoBuffer() {
  FCanUndo = false;
  FUndoText.clear();
  FUndoAnchor = FUndoCaret = 0;
  FTypingEnd = -1;
}

bool TEditBuffer::ReplaceSel(const std::u32string& S, bool CanUndo, bool* Truncated) {
  const Integer Start = SelStart(), Len = SelLength();
  std::u32string Ins = S;
  if (FMaxLength > 0) {
    // The selected characters make room: limit 10, length 9 and 2 selected leave 10 - 7 = 3.
    const Integer Room = std::max<Integer>(0, FMaxLength - (Length() - Len));
    if (Integer(Ins.size()) > Room) {
      Ins.resize(std::size_t(Room));
      // A CR LF pair is not split by the limit.
      if (!Ins.empty() && Ins.back() == U'\r' && S.size() > Ins.size() && S[Ins.size()] == U'\n')
        Ins.pop_back();
    }
  }
  // Set before the early return, so a caller learns of the cut even when nothing was inserted.
  if (Truncated) *Truncated = Ins.size() < S.size();
  if (Len == 0 && Ins.empty()) return false;
  // Must run before the replace, as it copies the text. Without CanUndo the older snapshot stays,
  // which is how typed characters join one step.
  if (CanUndo) SaveUndo();
  FText.replace(std::size_t(Start), std::size_t(Len), Ins);
  FAnchor = FCaret = Start + Integer(Ins.size());
  FModified = true;
  FTypingEnd = -1;
  Changed();
  return true;
}

bool TEditBuffer::TypeChar(Char C, bool* Truncated) {
  // Typing "abc" takes a snapshot at "a" only; "b" and "c" find the caret at FTypingEnd, so one
  // Undo removes all three.
  const bool Continues = FTypingEnd >= 0 && FTypingEnd == FCaret && SelLength() == 0 && FCanUndo;
  const bool Done = ReplaceSel(std::u32string(1, C), !Continues, Truncated);
  if (Done) FTypingEnd = FCaret;
  return Done;
}

bool TEditBuffer::DeleteForward() {
  if (SelLength() == 0) {
    if (FCaret >= Length()) return false;
    Integer E = FCaret + 1;
    if (FText[std::size_t(FCaret)] == U'\r' && E < Length() && FText[std::size_t(E)] == U'\n') ++E;
    // Selecting the character first lets ReplaceSel do the deletion, and Undo brings it back
    // selected.
    FAnchor = E;
  }
  return ReplaceSel(std::u32string());
}

bool TEditBuffer::DeleteBackward() {
  if (SelLength() == 0) {
    if (FCaret == 0) return false;
    Integer B = FCaret - 1;
    if (FText[std::size_t(B)] == U'\n' && B > 0 && FText[std::size_t(B - 1)] == U'\r') --B;
    FAnchor = B;
  }
  return ReplaceSel(std::u32string());
}

bool TEditBuffer::Undo() {
  if (!FCanUndo) return false;
  // Swapping instead of copying leaves the undone state in the undo fields, so the next call
  // redoes it.
  std::swap(FText, FUndoText);
  std::swap(FAnchor, FUndoAnchor);
  std::swap(FCaret, FUndoCaret);
  // The standard edit selects the restored text; keeping the old selection
  // is what the user saw before the change, which is at least as useful.
  FAnchor = Clamp(FAnchor, 0, Length());
  FCaret = Clamp(FCaret, 0, Length());
  FModified = true;
  FTypingEnd = -1;
  Changed();
  return true;
}

Integer TEditBuffer::WordLeft(Integer Pos) const {
  Integer P = Clamp(Pos, 0, Length());
  if (P > 0 && IsBreak(FText[std::size_t(P - 1)])) {
    // Onto the end of the previous line, as one step.
    --P;
    if (P > 0 && FText[std::size_t(P)] == U'\n' && FText[std::size_t(P - 1)] == U'\r') --P;
    return P;
  }
  while (P > 0 && IsSpace(FText[std::size_t(P - 1)])) --P;
  while (P > 0 && !IsSpace(FText[std::size_t(P - 1)]) && !IsBreak(FText[std::size_t(P - 1)])) --P;
  return P;
}

// In "foo bar" position 0 leads to 4, past the word and its space. A line break is a step of its
// own.
Integer TEditBuffer::WordRight(Integer Pos) const {
  const Integer N = Length();
  Integer P = Clamp(Pos, 0, N);
  if (P < N && IsBreak(FText[std::size_t(P)])) {
    if (FText[std::size_t(P)] == U'\r' && P + 1 < N && FText[std::size_t(P + 1)] == U'\n') ++P;
    return P + 1;
  }
  while (P < N && !IsSpace(FText[std::size_t(P)]) && !IsBreak(FText[std::size_t(P)])) ++P;
  while (P < N && IsSpace(FText[std::size_t(P)])) ++P;
  return P;
}

void TEditBuffer::WordAt(Integer Pos, Integer& Start, Integer& End) const {
  const Integer N = Length();
  Integer P = Clamp(Pos, 0, N);
  auto InWord = [&](Integer I) { return !IsSpace(FText[std::size_t(I)]) && !IsBreak(FText[std::size_t(I)]); };
  // A click just after a word's last character selects that word.
  if ((P == N || !InWord(P)) && P > 0 && InWord(P - 1)) --P;
  Start = End = P;
  if (P >= N || !InWord(P)) return;
  while (Start > 0 && InWord(Start - 1)) --Start;
  while (End < N && InWord(End)) ++End;
}

// Builds at least one line, even for empty text. "ab\r\ncd" gives {0, 2, 2} and {4, 2, 0}. The
// bisection relies on Measure not shrinking as Count grows.
void TEditBuffer::Layout(Integer Width, const TEditMeasureFunc& Measure) {
  // One count for all buffers: a copy laid out again never repeats a stamp.
  static std::atomic<UInt64> LastStamp{0};
  FLayoutStamp = ++LastStamp;
  FLayoutWidth = Width;
  FMeasure = Measure;
  FLines.clear();
  const Integer N = Length();
  const bool Wrap = Width > 0 && Measure;
  Integer LineStart = 0;
  for (;;) {
    Integer E = LineStart;
    while (E < N && !IsBreak(FText[std::size_t(E)])) ++E;
    Integer BreakLen = 0;
    if (E < N) BreakLen = (FText[std::size_t(E)] == U'\r' && E + 1 < N && FText[std::size_t(E + 1)] == U'\n') ? 2 : 1;
    // Wrap the hard line [LineStart, E).
    Integer S = LineStart;
    while (Wrap && S < E) {
      const char32_t* P = FText.data() + S;
      if (Measure(P, E - S) <= Width) break;
      // The longest prefix that fits, by bisection (at least one character).
      Integer Lo = 1, Hi = E - S;
      while (Lo < Hi) {
        // Rounding up keeps the loop moving: with Lo 1 and Hi 2, Mid is 2, so either branch ends
        // it.
        const Integer Mid = (Lo + Hi + 1) / 2;
        if (Measure(P, Mid) <= Width) Lo = Mid; else Hi = Mid - 1;
      }
      Integer Cut = S + Lo;
      // Back to a word boundary; spaces after the cut stay on this line.
      Integer B = Cut;
      while (B > S && !IsSpace(FText[std::size_t(B - 1)])) --B;
      // With room for 8 characters, "hello world" is cut at 6, after the space. If no space is
      // found, the cut stays inside the word.
      if (B > S) Cut = B;
      while (Cut < E && IsSpace(FText[std::size_t(Cut)])) ++Cut;
      // Only spaces were left after the cut, so they stay on this line and no blank one follows.
      if (Cut >= E) break;
      FLines.push_back({S, Cut - S, 0});
      S = Cut;
    }
    FLines.push_back({S, E - S, BreakLen});
    if (E >= N) break;
    LineStart = E + BreakLen;
    // Text ending in a break gets an empty last line where the caret can stand.
    if (LineStart >= N) {
      FLines.push_back({N, 0, 0});
      break;
    }
  }
}

// FMeasure is passed by reference and assigned to itself in Layout, which std::function permits.
void TEditBuffer::Changed() { Layout(FLayoutWidth, FMeasure); }

Integer TEditBuffer::LineFromChar(Integer Pos) const {
  // Line ends only grow, so the first line ending after Pos is found by
  // bisection; the end of a wrapped line is the start of the next one.
  const auto It = std::partition_point(FLines.begin(), FLines.end(), [Pos](const TEditLine& L) {
    return L.Start + L.Length + L.BreakLength <= Pos;
  });
  // At the end of the text every line ends at or before Pos, so the result is held to the last
  // line.
  return std::min<Integer>(Integer(It - FLines.begin()), LineCount() - 1);
}

std::u32string TEditBuffer::LineChars(Integer Line) const {
  if (Line < 0 || Line >= LineCount()) return std::u32string();
  const TEditLine& L = FLines[std::size_t(Line)];
  return FText.substr(std::size_t(L.Start), std::size_t(L.Length));
}

}  // namespace vx
