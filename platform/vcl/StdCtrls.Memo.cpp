// TCustomMemo: the multi-line edit and its Lines.

#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/StdCtrlsPublish.h"
#include "platform/win/WindowManager.h"

namespace vx {

VX_IMPLEMENT_CLASS(TCustomMemo)
VX_IMPLEMENT_CLASS(TMemo)

VX_IMPLEMENT_CLASS(TMemoStrings)

void TMemoStrings::Clear() { FMemo->Clear(); }

// The memo of the class library ignores an index out of range; here it is
// the list index error, as for every other list, so that no change is lost
// without a word.
void TMemoStrings::Delete(Integer Index) {
  if (Index < 0 || Index >= GetCount()) Error(SListIndexError, Index);
  const Integer Start = LineIndex(Index);
  Integer End = LineIndex(Index + 1);
  if (End < 0) End = Start + LineLength(Start);
  ReplaceRange(Start, End, "");
}

void TMemoStrings::Insert(Integer Index, const String& S) {
  if (Index < 0 || Index > GetCount()) Error(SListIndexError, Index);
  const String Break = Utf8Encode(FMemo->LineBreakChars());
  Integer Pos = LineIndex(Index);
  if (Pos >= 0) {
    ReplaceRange(Pos, Pos, S + Break);
    return;
  }
  // After the last line: at its end, behind a new line break.
  Pos = LineIndex(Index - 1);
  const Integer Len = LineLength(Pos);
  ReplaceRange(Pos + Len, Pos + Len, Break + S);
}

String TMemoStrings::Get(Integer Index) const {
  if (Index < 0 || Index >= GetCount()) Error(SListIndexError, Index);
  // Straight from the buffer: EM_GETLINE's buffer size is a word, too small for a long line.
  return Utf8Encode(FMemo->Buffer().LineChars(Index));
}

Integer TMemoStrings::GetCount() const {
  if (FMemo->Buffer().Length() == 0) return 0;
  Integer Count = Integer(Perform(EM_GETLINECOUNT, 0, 0));
  // A final line break does not start a line of its own.
  if (LineLength(LineIndex(Count - 1)) == 0) --Count;
  return Count;
}

void TMemoStrings::Put(Integer Index, const String& S) {
  if (Index < 0 || Index >= GetCount()) Error(SListIndexError, Index);
  const Integer Start = LineIndex(Index);
  ReplaceRange(Start, Start + LineLength(Start), S);
}

String TMemoStrings::GetTextStr() const { return FMemo->Text(); }

void TMemoStrings::SetTextStr(const String& Value) {
  // Line breaks of any kind become CR LF, as the memo shows them.
  FMemo->SetText(AdjustLineBreaks(Value, tlbsCRLF));
}

Integer TMemoStrings::LineIndex(Integer Line) const { return Integer(Perform(EM_LINEINDEX, WPARAM(Line), 0)); }

Integer TMemoStrings::LineLength(Integer Pos) const {
  return Pos < 0 ? 0 : Integer(Perform(EM_LINELENGTH, WPARAM(Pos), 0));
}

void TMemoStrings::ReplaceRange(Integer Start, Integer End, const String& S) {
  Perform(EM_SETSEL, WPARAM(Start), LPARAM(End));
  Perform(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(S.c_str()));
}

TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner), FLines(new TMemoStrings(this)) {
  SetBounds(Left(), Top(), 185, 89);
  SetAutoSelect(false);
  SetAutoSize(false);
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::SetLines(TStrings* Value) { FLines->Assign(Value); }

void TCustomMemo::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  static constexpr DWORD Bars[] = {0, WS_HSCROLL, WS_VSCROLL, WS_HSCROLL | WS_VSCROLL};
  Params.Style |= ES_MULTILINE | Bars[FScrollBars];
  // Wrapping means no horizontal scrolling.
  Params.Style &= ~DWORD(ES_AUTOHSCROLL);
  if (!FWordWrap) Params.Style |= ES_AUTOHSCROLL;
  if (FWantReturns) Params.Style |= ES_WANTRETURN;
}

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
  if (FScrollBars == Value) return;
  FScrollBars = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TCustomMemo::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  if (HandleAllocated()) RecreateWnd(); else Relayout();
}

TPoint TCustomMemo::CaretPos() {
  const Integer Pos = EditBuffer().Caret();
  const Integer Line = Integer(Perform(EM_LINEFROMCHAR, WPARAM(Pos), 0));
  return TPoint(Pos - Integer(Perform(EM_LINEINDEX, WPARAM(Line), 0)), Line);
}

void TCustomMemo::SetCaretPos(const TPoint& Value) {
  const Integer Pos = Integer(Perform(EM_LINEINDEX, WPARAM(Value.Y), 0)) + Value.X;
  Perform(EM_SETSEL, WPARAM(Pos), LPARAM(Pos));
}

void TCustomMemo::KeyPress(Char& Key) {
  inherited::KeyPress(Key);
  if (Key == U'\r' && !FWantReturns) Key = 0;
}

void TCustomMemo::WMGetDlgCode(TMessage& Message) {
  inherited::WMGetDlgCode(Message);
  if (FWantTabs) Message.Result |= DLGC_WANTTAB; else Message.Result &= ~DLGC_WANTTAB;
  if (!FWantReturns) Message.Result &= ~DLGC_WANTALLKEYS;
}

}  // namespace vx

namespace vx {

VX_PUBLISHED(TMemo) {
  VX_PUBLISH_CONTROL(TMemo);
  VX_PUBLISH_COLOR(TMemo);
  VX_PUBLISH_FOCUS(TMemo, true);
  VX_PUBLISH_MOUSE_EVENTS(TMemo);
  Prop("BorderStyle", &TMemo::BorderStyle, &TMemo::SetBorderStyle).Default(bsSingle);
  Prop("HideSelection", &TMemo::HideSelection, &TMemo::SetHideSelection).Default(true);
  Prop("Lines", &TMemo::Lines, &TMemo::SetLines);
  Prop("MaxLength", &TMemo::MaxLength, &TMemo::SetMaxLength).Default(0);
  Prop("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly).Default(false);
  Prop("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars).Default(ssNone);
  Prop("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns).Default(true);
  Prop("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs).Default(false);
  Prop("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap).Default(true);
  Event("OnChange", &TMemo::OnChange, &TMemo::SetOnChange);
}

}  // namespace vx
