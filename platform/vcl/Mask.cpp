/*
 * Lays the text of an edit control out by an edit mask and keeps it in that shape through typing,
 * deleting, cutting, pasting and loading. TMaskEditText holds the parsed layout and works on plain
 * strings by position, knowing nothing of windows. TCustomMaskEdit takes key presses and window
 * messages, lets TMaskEditText compute a new edit text, and writes it to the edit buffer through
 * PutMaskedText for user changes or SetEditTextValue for text set by the program. FOldValue is the
 * text that Reset returns to, and msReEnter links a failed validation on leaving to the next
 * entry.
 */
#include "platform/vcl/Mask.h"

#include <algorithm>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrlsPublish.h"

namespace vx {

void TMaskEditText::SetEditMask(const String& Value) {
  FEditMask = Value;
  FLayout = MaskParse(Value);
}

std::u32string TMaskEditText::EmptyText() const {
  std::u32string R;
  for (const TMaskPosition& P : FLayout.Pos) R += P.Literal ? P.Ch : FLayout.Blank;
  return R;
}

std::u32string TMaskEditText::EditTextOf(const String& Value) const {
  if (!IsMasked()) return Utf8Decode(Value);
  return Utf8Decode(MaskDoFormatText(FEditMask, Value, FLayout.Blank));
}

// With '_' as blank and brackets as literals, "(12_)" gives "(12 )" when the mask saves its
// literals. Without them it gives "12 " first and then "12", as the padding is trimmed. Under '!'
// the start is trimmed instead, so "(_12)" gives "12". A space the user typed at the trimmed end
// goes too, since blanks are spaces by then.
String TMaskEditText::TextOf(const std::u32string& EditText) const {
  if (!IsMasked()) return Utf8Encode(EditText);
  // After Normalize the text has as many characters as the layout has positions, which keeps the
  // index into FLayout.Pos in range.
  const std::u32string T = Normalize(EditText);
  std::u32string R;
  for (std::size_t I = 0; I < T.size(); ++I) {
    const TMaskPosition& P = FLayout.Pos[I];
    if (P.Literal) {
      if (FLayout.Save) R += P.Ch;
    } else {
      R += T[I] == FLayout.Blank ? U' ' : T[I];
    }
  }
  if (!FLayout.Save) {
    std::size_t B = 0, E = R.size();
    if (FLayout.Reverse) {
      while (B < E && R[B] == U' ') ++B;
    } else {
      while (E > B && R[E - 1] == U' ') --E;
    }
    R = R.substr(B, E - B);
  }
  return Utf8Encode(R);
}

// Characters are not shifted to make room for literals: in a layout "__/__" the text "12" becomes
// "12/__", but "12345" becomes "12/45", with the 3 overwritten. Values without literals therefore
// go through EditTextOf instead.
std::u32string TMaskEditText::Normalize(const std::u32string& EditText) const {
  if (!IsMasked()) return EditText;
  std::u32string R = EditText;
  R.resize(FLayout.Pos.size(), FLayout.Blank);
  for (std::size_t I = 0; I < R.size(); ++I)
    if (FLayout.Pos[I].Literal) R[I] = FLayout.Pos[I].Ch;
  return R;
}

bool TMaskEditText::IsLiteral(Integer Pos) const {
  return Pos >= 0 && Pos < MaskLength() && FLayout.Pos[std::size_t(Pos)].Literal;
}

Integer TMaskEditText::NextInput(Integer Pos) const {
  if (Pos < 0) Pos = 0;
  while (Pos < MaskLength() && IsLiteral(Pos)) ++Pos;
  return Pos;
}

// A Pos past the end is pulled back first, so a caret behind the last position finds the last
// input position.
Integer TMaskEditText::PrevInput(Integer Pos) const {
  if (Pos > MaskLength()) Pos = MaskLength();
  for (Integer I = Pos - 1; I >= 0; --I)
    if (!IsLiteral(I)) return I;
  return -1;
}

bool TMaskEditText::Accepts(Integer Pos, Char Ch) const {
  if (Pos < 0 || Pos >= MaskLength() || IsLiteral(Pos)) return false;
  return MaskCharFits(FLayout.Pos[std::size_t(Pos)].Ch, Ch);
}

// Works on a copy and assigns EditText once the character is accepted, so a refusal or a step over
// a literal leaves the caller's text as it was. A result equal to MaskLength is valid and means
// the mask is full behind the character.
Integer TMaskEditText::InputChar(std::u32string& EditText, Integer Pos, Char Ch) const {
  if (Pos < 0) Pos = 0;
  // Typing the literal that stands at the caret moves past it.
  if (IsLiteral(Pos) && FLayout.Pos[std::size_t(Pos)].Ch == Ch) return Pos + 1;
  const Integer At = NextInput(Pos);
  if (At >= MaskLength()) return -1;
  if (!Accepts(At, Ch)) {
    // The literal that follows the position may be typed to get past an
    // optional position ("9/9" takes "/" after one digit).
    Integer L = At;
    while (L < MaskLength() && !IsLiteral(L)) ++L;
    // In the "9/9" case At is 0 and L is 1, so "/" returns 2 and digit 0 stays blank. Had position
    // 0 been required, the result would be -1.
    if (L < MaskLength() && FLayout.Pos[std::size_t(L)].Ch == Ch) {
      for (Integer I = At; I < L; ++I)
        if (FLayout.Pos[std::size_t(I)].Required) return -1;
      return L + 1;
    }
    return -1;
  }
  std::u32string T = Normalize(EditText);
  T[std::size_t(At)] = MaskApplyCase(FLayout.Pos[std::size_t(At)].Case, Ch);
  EditText = T;
  return At + 1;
}

// The text is normalized even when the range is empty. Blanking in place instead of erasing keeps
// the characters behind the range at their positions.
void TMaskEditText::ClearRange(std::u32string& EditText, Integer Start, Integer End) const {
  EditText = Normalize(EditText);
  if (Start < 0) Start = 0;
  if (End > MaskLength()) End = MaskLength();
  for (Integer I = Start; I < End; ++I)
    if (!IsLiteral(I)) EditText[std::size_t(I)] = FLayout.Blank;
}

Integer TMaskEditText::FirstInvalid(const std::u32string& EditText) const {
  const std::u32string T = Normalize(EditText);
  for (Integer I = 0; I < MaskLength(); ++I) {
    const TMaskPosition& P = FLayout.Pos[std::size_t(I)];
    if (P.Literal) continue;
    const Char C = T[std::size_t(I)];
    // A typed space counts as empty just like the blank character, so it cannot fill a required
    // position, while an optional position passes with either.
    if (C == FLayout.Blank || C == U' ') {
      if (P.Required) return I;
    } else if (!MaskCharFits(P.Ch, C)) {
      return I;
    }
  }
  return -1;
}

// Spaces at input positions are turned into Blank after formatting, while spaces that are literals
// of the mask stay. Normalize comes first so that the text is as long as the layout before it is
// indexed.
String MaskDoFormatText(const String& EditMask, const String& Value, Char Blank) {
  TMaskEditText M;
  M.SetEditMask(EditMask);
  if (!M.IsMasked()) return Value;
  std::u32string R = Utf8Decode(FormatMaskText(EditMask, Value));
  R = M.Normalize(R);
  for (Integer I = 0; I < M.MaskLength(); ++I)
    if (!M.IsLiteral(I) && R[std::size_t(I)] == U' ') R[std::size_t(I)] = Blank;
  return Utf8Encode(R);
}

}  // namespace vx

// ---------------------------------------------------------------------------
// TCustomMaskEdit

namespace vx {

VX_IMPLEMENT_CLASS(TCustomMaskEdit)
VX_IMPLEMENT_CLASS(TMaskEdit)

namespace {
struct TMaskRegistrar {
  // Runs during static initialization, so the class can be found by name before any form is
  // loaded.
  TMaskRegistrar() { RegisterClass(TMaskEdit::StaticClass()); }
};
const TMaskRegistrar MaskRegistrar;
}  // namespace

namespace {
// Posted to itself by an edit whose text failed validation on leaving.
constexpr UINT CM_MASKREFOCUS = WM_APP + 0x3E11;
}  // namespace

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

void TCustomMaskEdit::SetEditMask(const String& Value) {
  if (Value == FMask.EditMask()) return;
  // The value is read while the old mask is still in force, because GetText strips literals by the
  // current layout. It is then laid out afresh by the new mask, or shown as it is when the mask is
  // removed.
  const String OldText = GetText();
  FMask.SetEditMask(Value);
  if (IsMasked()) {
    FMaskState.Include(msMasked);
    EditBuffer().SetMaxLength(0);  // the layout is the limit
    SetEditTextValue(Utf8Encode(FMask.EditTextOf(OldText)));
  } else {
    FMaskState.Exclude(msMasked);
    EditBuffer().SetMaxLength(MaxLength());
    SetEditTextValue(OldText);
  }
}

void TCustomMaskEdit::DoSetMaxLength(Integer Value) {
  inherited::DoSetMaxLength(IsMasked() ? 0 : Value);
}

String TCustomMaskEdit::GetEditText() { return EditBuffer().Text(); }

// Takes text already in edit form, literals included, unlike SetText, which takes a value. The
// flag tells EditWindowProc not to lay the text out a second time, and the guard clears it even if
// a change handler raises.
void TCustomMaskEdit::SetEditTextValue(const String& Value) {
  FSettingEditText = true;
  {
    TScopeGuard Done([&] { FSettingEditText = false; });
    const String T = IsMasked() ? Utf8Encode(FMask.Normalize(Utf8Decode(Value))) : Value;
    // The text the window has already is no change to report.
    if (T != EditBuffer().Text()) Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(T.c_str()));
  }
  // Text set by the program becomes the new base for Reset, so Escape never goes back behind it.
  FOldValue = EditBuffer().Text();
}

String TCustomMaskEdit::GetText() {
  if (!IsMasked()) return inherited::GetText();
  return FMask.TextOf(EditBuffer().Chars());
}

void TCustomMaskEdit::SetText(const String& Value) {
  if (!IsMasked()) {
    TCustomEdit::SetText(Value);
    return;
  }
  SetEditTextValue(Utf8Encode(FMask.EditTextOf(Value)));
}

void TCustomMaskEdit::Clear() { SetText(""); }

bool TCustomMaskEdit::EditWindowProc(TMessage& Message) {
  if (Message.Msg == CM_MASKREFOCUS) {
    if (CanFocus()) SetFocus();
    return true;
  }
  if (!IsMasked()) return inherited::EditWindowProc(Message);
  switch (Message.Msg) {
    case WM_SETTEXT:
      if (!FSettingEditText) {
        // Text given from outside is a value: lay it out by the mask.
        const String T = Utf8Encode(FMask.EditTextOf(Message.LParam ? reinterpret_cast<LPCSTR>(Message.LParam) : ""));
        // The message is copied so that the caller's LParam does not end up pointing to the local
        // string T; just the result is handed back.
        TMessage M = Message;
        M.LParam = reinterpret_cast<LPARAM>(T.c_str());
        inherited::EditWindowProc(M);
        Message.Result = M.Result;
        FOldValue = EditBuffer().Text();
        return true;
      }
      break;
    case WM_CUT:
      if (UserCanModify()) {
        // The copy has to come before the clearing, which collapses the selection.
        Perform(WM_COPY, 0, 0);
        ClearMasked(EditBuffer().SelStart(), EditBuffer().SelEnd());
      }
      return true;
    case WM_CLEAR:
      if (UserCanModify()) ClearMasked(EditBuffer().SelStart(), EditBuffer().SelEnd());
      return true;
    case WM_PASTE: {
      if (!UserCanModify()) return true;
      const String Text = ClipboardText();
      if (!Text.empty()) {
        // ClearMasked leaves the caret at the start of the old selection, and TypeMasked goes on
        // from there. A character the mask refuses ends the paste, but those typed before it stay.
        ClearMasked(EditBuffer().SelStart(), EditBuffer().SelEnd());
        TypeMasked(Utf8Decode(Text));
      }
      return true;
    }
    case WM_UNDO:
    case EM_UNDO:
      // The standard undo may shorten the layout; the masked edit undoes to
      // the text it had on entering.
      if (UserCanModify()) Reset();
      Message.Result = TRUE;
      return true;
    default:
      break;
  }
  return inherited::EditWindowProc(Message);
}

bool TCustomMaskEdit::UserCanModify() {
  // EditCanModify first: a descendant may make the window writable there
  // (a data-aware edit starts editing its record).
  return EditCanModify() && !ReadOnly();
}

// An unchanged text just moves the caret: no undo step, no Modified and no change event. Otherwise
// the caret is placed before TextChanged, so that a change handler already sees it where it will
// stay.
void TCustomMaskEdit::PutMaskedText(const std::u32string& T, Integer Caret) {
  TEditBuffer& B = EditBuffer();
  if (T == B.Chars()) {
    B.SetSel(Caret, Caret);
    SelectionChanged();
    return;
  }
  // Through the buffer, so that the change is one undo step and Modified is set.
  B.SetSel(0, B.Length());
  B.ReplaceSel(T, true);
  B.SetSel(Caret, Caret);
  TextChanged();
}

// The characters are collected in a copy and written in one go, which makes a paste of many
// characters a single change. The caret then skips any literals that follow.
bool TCustomMaskEdit::TypeMasked(const std::u32string& S) {
  std::u32string T = EditBuffer().Chars();
  Integer Pos = EditBuffer().SelStart();
  bool Ok = true;
  for (Char C : S) {
    const Integer Next = FMask.InputChar(T, Pos, C);
    if (Next < 0) {
      Ok = false;
      break;
    }
    Pos = Next;
  }
  PutMaskedText(T, FMask.NextInput(Pos));
  if (!Ok) MessageBeep(0);
  return Ok;
}

void TCustomMaskEdit::ClearMasked(Integer Start, Integer End) {
  std::u32string T = EditBuffer().Chars();
  FMask.ClearRange(T, Start, End);
  PutMaskedText(T, Start);
}

void TCustomMaskEdit::SetCursor(Integer Pos) {
  // The minimum matters for a Pos beyond the mask, which NextInput hands back unchanged.
  const Integer P = std::min(FMask.NextInput(Pos), FMask.MaskLength());
  EditBuffer().SetSel(P, P);
  SelectionChanged();
}

void TCustomMaskEdit::CheckCursor() {
  if (!IsMasked() || !HandleAllocated() || !Focused()) return;
  const TEditBuffer& B = EditBuffer();
  if (B.SelLength() == 0 && FMask.IsLiteral(B.SelStart())) SetCursor(B.SelStart());
}

void TCustomMaskEdit::KeyDown(Word& Key, TShiftState Shift) {
  // The inherited call comes first because a key handler may use up the key by setting it to 0.
  inherited::KeyDown(Key, Shift);
  if (!IsMasked() || Key == 0) return;
  if (Key == VK_ESCAPE && Shift.Empty() && Modified()) {
    Reset();
    Key = 0;
    return;
  }
  if (Key == VK_DELETE) {
    if (Shift.Contains(ssShift)) return;  // cut
    if (!UserCanModify()) {
      Key = 0;
      return;
    }
    const TEditBuffer& B = EditBuffer();
    // Without a selection the one position at the caret is blanked; on a literal nothing changes.
    // Key is zeroed afterwards, as the window's own delete would pull the following text to the
    // left and break the layout.
    ClearMasked(B.SelStart(), B.SelLength() > 0 ? B.SelEnd() : B.SelStart() + 1);
    Key = 0;
  }
}

void TCustomMaskEdit::KeyPress(Char& Key) {
  inherited::KeyPress(Key);
  if (!IsMasked() || Key == 0) return;
  // Copy, cut and paste go on to the window.
  if (Key == 3 || Key == 22 || Key == 24 || Key == 1) return;
  const Char C = Key;
  // From here on the window gets no character to insert by itself; whatever is typed goes through
  // the mask. Escape, Enter and Tab are swallowed without a beep.
  Key = 0;
  if (C == 27 || C == 13 || C == 9) return;
  if (!UserCanModify()) {
    if (C >= 32 || C == 8) MessageBeep(0);
    return;
  }
  const TEditBuffer& B = EditBuffer();
  if (C == 8) {
    if (B.SelLength() > 0) {
      ClearMasked(B.SelStart(), B.SelEnd());
    } else {
      // Backspace passes over literals: in "12/__" with the caret at 3 it finds position 1, giving
      // "1_/__" with the caret at 1.
      const Integer P = FMask.PrevInput(B.SelStart());
      if (P >= 0) ClearMasked(P, P + 1);
    }
    return;
  }
  if (C < 32) return;
  // A selection of one character needs no clearing, since typing overwrites that position anyway.
  if (B.SelLength() > 1) ClearMasked(B.SelStart(), B.SelEnd());
  TypeMasked(std::u32string(1, C));
}

void TCustomMaskEdit::CMEnter(TMessage& Message) {
  if (!FMaskState.Contains(msReEnter)) {
    FOldValue = EditBuffer().Text();
    inherited::CMEnter(Message);
    return;
  }
  // Back after a failed validation: the caret stays at the position missing,
  // and Escape still goes back to the text from before.
  const Integer A = EditBuffer().Anchor(), C = EditBuffer().Caret();
  inherited::CMEnter(Message);
  EditBuffer().SetSel(A, C);
  SelectionChanged();
  FMaskState.Exclude(msReEnter);
}

void TCustomMaskEdit::CMExit(TMessage& Message) {
  // Losing the focus to a re-creation of the window, or because the control
  // or its form goes away, is no leaving to validate for.
  bool Going = Recreating();
  for (TControl* C = this; C && !Going; C = C->Parent())
    Going = C->ComponentState().Contains(csDestroying);
  if (Going) {
    inherited::CMExit(Message);
    return;
  }
  // The inherited exit handling runs only when validation passes; on failure the exception goes on
  // to the caller after the refocus message is posted.
  try {
    ValidateEdit();
  } catch (...) {
    // Back to the edit once the focus change that is running is over.
    if (HandleAllocated()) PostMessage(Handle(), CM_MASKREFOCUS, 0, 0);
    throw;
  }
  inherited::CMExit(Message);
}

void TCustomMaskEdit::ValidateEdit() {
  if (!IsMasked() || !Modified()) return;
  const Integer Pos = FMask.FirstInvalid(EditBuffer().Chars());
  if (Pos < 0) return;
  // The flag is set before raising, because CMEnter uses it to tell a return after an error from a
  // fresh entry.
  FMaskState.Include(msReEnter);
  SetCursor(Pos);
  ValidateError();
}

void TCustomMaskEdit::ValidateError() {
  MessageBeep(0);
  throw EDBEditError(SMaskEditErr);
}

void TCustomMaskEdit::Reset() {
  if (!Modified()) return;
  // The argument is FOldValue itself by reference, which works because SetEditTextValue assigns
  // FOldValue only after its last use of the argument.
  SetEditTextValue(FOldValue);
  SetModified(false);
}

}  // namespace vx

namespace vx {

VX_PUBLISHED(TMaskEdit) {
  VX_PUBLISH_CONTROL(TMaskEdit);
  VX_PUBLISH_COLOR(TMaskEdit);
  VX_PUBLISH_FOCUS(TMaskEdit, true);
  VX_PUBLISH_MOUSE_EVENTS(TMaskEdit);
  Prop("AutoSelect", &TMaskEdit::AutoSelect, &TMaskEdit::SetAutoSelect).Default(true);
  Prop("BorderStyle", &TMaskEdit::BorderStyle, &TMaskEdit::SetBorderStyle).Default(bsSingle);
  Prop("CharCase", &TMaskEdit::CharCase, &TMaskEdit::SetCharCase).Default(ecNormal);
  // EditMask and Text may be set in either order: SetText lays the value out by a mask already
  // there, and SetEditMask lays out again whatever text it finds.
  Prop("EditMask", &TMaskEdit::EditMask, &TMaskEdit::SetEditMask);
  Prop("MaxLength", &TMaskEdit::MaxLength, &TMaskEdit::SetMaxLength).Default(0);
  Prop("ReadOnly", &TMaskEdit::ReadOnly, &TMaskEdit::SetReadOnly).Default(false);
  Prop("Text", &TMaskEdit::Text, &TMaskEdit::SetText);
  Event("OnChange", &TMaskEdit::OnChange, &TMaskEdit::SetOnChange);
}

}  // namespace vx
