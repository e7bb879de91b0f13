#pragma once
// The masked edit: an edit whose text follows an edit mask ("mask;save;blank",
// see platform/db/MaskUtils.h). The edit shows the mask's layout, literals at
// their places and the blank character at empty input positions; typing
// overwrites one input position at a time and skips the literals; Text is the
// value with or without the literals, as the mask's save field says.

#include <string>

#include "platform/db/MaskUtils.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

// The edit text of a mask and the rules for changing it, apart from the
// control. Positions are 0-based code-point indexes into the edit text.
class TMaskEditText {
 public:
  TMaskEditText() = default;

  const String& EditMask() const { return FEditMask; }
  void SetEditMask(const String& Value);
  bool IsMasked() const { return !FLayout.Pos.empty(); }
  const TMaskLayout& Layout() const { return FLayout; }
  Integer MaskLength() const { return static_cast<Integer>(FLayout.Pos.size()); }
  Char Blank() const { return FLayout.Blank; }

  // Every input position blank.
  std::u32string EmptyText() const;
  // The edit text of a value given as Text is read (MaskDoFormatText).
  std::u32string EditTextOf(const String& Value) const;
  // The value (Text) of an edit text: blanks become spaces; with the save
  // field the literals stay, otherwise only the entered characters are
  // kept, without the padding of empty positions at the end (at the start
  // with '!').
  String TextOf(const std::u32string& EditText) const;
  // Any text made to fit the layout: cut or padded with blanks to the mask's
  // length, literals put at their places.
  std::u32string Normalize(const std::u32string& EditText) const;

  bool IsLiteral(Integer Pos) const;
  // The first input position at or after Pos (MaskLength when none), and
  // the last one before Pos (-1 when none).
  Integer NextInput(Integer Pos) const;
  Integer PrevInput(Integer Pos) const;
  // Whether Ch may be typed at input position Pos.
  bool Accepts(Integer Pos, Char Ch) const;

  // Types Ch at Pos: literals at Pos are skipped (typing the literal itself
  // just moves past it), the character is checked against its position and
  // put there in the case the mask asks for. Returns the position after it,
  // or -1 when the mask refuses the character (the text is then unchanged).
  Integer InputChar(std::u32string& EditText, Integer Pos, Char Ch) const;
  // Blanks the input positions in [Start, End); literals stay.
  void ClearRange(std::u32string& EditText, Integer Start, Integer End) const;
  // The first required position left blank, or a character that does not
  // fit its position; -1 when the text is complete.
  Integer FirstInvalid(const std::u32string& EditText) const;

 private:
  String FEditMask;
  TMaskLayout FLayout;
};

// Value laid out by EditMask with Blank at the empty input positions.
String MaskDoFormatText(const String& EditMask, const String& Value, Char Blank);

enum TMaskedState { msMasked, msReEnter, msDBSetText };
using TMaskState = TSet<TMaskedState, 4>;

// An edit with an edit mask. Without a mask it is a plain edit. With one,
// EditText is what the window shows (the mask's layout), Text the value
// (MaskUtils' rules), typing overwrites input positions and refuses
// characters the mask does not take (with a beep), and leaving the control
// with a modified, incomplete text raises EDBEditError (ValidateEdit).
class TCustomMaskEdit : public TCustomEdit {
  VX_CLASS(TCustomMaskEdit, TCustomEdit)
 public:
  explicit TCustomMaskEdit(TComponent* AOwner);

  const String& EditMask() const { return FMask.EditMask(); }
  void SetEditMask(const String& Value);
  bool IsMasked() const { return FMask.IsMasked(); }
  // The text as the window shows it.
  String EditText() { return GetEditText(); }
  void SetEditText(const String& Value) { SetEditTextValue(Value); }
  // The value: the edit text without the mask's layout where the mask says so.
  void SetText(const String& Value);
  TMaskState MaskState() const { return FMaskState; }

  // Raises EDBEditError (SMaskEditErr) when the text is modified and does
  // not complete the mask; the caret goes to the first position missing.
  virtual void ValidateEdit();
  // Puts back the text the control had when it got the focus.
  virtual void Reset();
  void Clear();
  const TMaskEditText& Mask() const { return FMask; }

 protected:
  friend class TPublisher<TCustomMaskEdit>;
  // Asked before every change the user makes; false refuses it.
  virtual bool EditCanModify() { return true; }
  virtual void ValidateError();
  // With a mask the mask's layout is the limit.
  void DoSetMaxLength(Integer Value) override;
  virtual String GetEditText();
  virtual void SetEditTextValue(const String& Value);
  String GetText() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void CMEnter(TMessage& Message) override;
  void CMExit(TMessage& Message) override;
  bool EditWindowProc(TMessage& Message) override;
  // Moves the caret to Pos (the next input position at or after it).
  void SetCursor(Integer Pos);
  // Puts a caret that stands on a literal of a focused masked edit onto the
  // next input position.
  void CheckCursor();

 private:
  // Whether a change the user asks for may go ahead.
  bool UserCanModify();
  // Types the characters of S from the caret on; false at the first refused one.
  bool TypeMasked(const std::u32string& S);
  void ClearMasked(Integer Start, Integer End);
  void PutMaskedText(const std::u32string& T, Integer Caret);

  TMaskEditText FMask;
  TMaskState FMaskState;
  String FOldValue;
  bool FSettingEditText = false;
};

// The masked edit as forms use it, with its properties published.
class TMaskEdit : public TCustomMaskEdit {
  VX_CLASS(TMaskEdit, TCustomMaskEdit)
 public:
  explicit TMaskEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {}
};

}  // namespace vx
