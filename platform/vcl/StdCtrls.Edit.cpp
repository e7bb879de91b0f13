// TCustomEdit: the edit window implemented by the control itself.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/StdCtrlsInternal.h"
#include "platform/vcl/StdCtrlsPublish.h"
#include "platform/win/Gdi.h"
#include "platform/win/Imm.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Painting.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WindowManager.h"

namespace vx {

namespace {

// What an edit window takes as text, after its style.
InputScope EditInputScope(DWORD Style) {
  // The password style is tested first, so an edit with both styles counts as a password field.
  if (Style & ES_PASSWORD) return IS_PASSWORD;
  return (Style & ES_NUMBER) ? IS_DIGITS : IS_DEFAULT;
}

}  // namespace

// Implements a complete edit window inside the control, with FBuffer holding the text, selection,
// undo state and line layout. Messages no other handler takes reach EditWindowProc through
// DefaultHandler; most public editing methods send themselves the same messages, so both routes
// share one path. After a change, TextChanged or SelectionChanged scrolls the caret into view,
// repaints and moves the system caret, and TextChanged also notifies the parent. A change of font,
// size or style needs Relayout before ScrollCaret, because positions are computed from the
// laid-out lines.
VX_IMPLEMENT_CLASS(TCustomEdit)
VX_IMPLEMENT_CLASS(TEdit)

namespace {
// Forms find the edits by class name.
struct TEditsRegistrar {
  TEditsRegistrar() { RegisterClasses({TEdit::StaticClass(), TMemo::StaticClass()}); }
};
const TEditsRegistrar EditsRegistrar;
}  // namespace

namespace {

// The library's default text limit of an edit (EM_GETLIMITTEXT without a limit).
constexpr Integer DefaultEditLimit = 0x7FFFFFFE;

// The cast goes through a signed type of pointer size, so a -1 sent as WPARAM comes out as -1 and
// not as a huge number. The line and index messages depend on it.
Integer AsInt(WPARAM W) { return static_cast<Integer>(static_cast<std::intptr_t>(W)); }
Integer AsInt(LPARAM L) { return static_cast<Integer>(L); }

bool IsLineBreak(Char C) { return C == U'\r' || C == U'\n'; }

}  // namespace

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetControlStyle(TControlStyle{csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight});
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  // Lays out the empty buffer before there is a window, with 0 for no wrapping. TextWidth is
  // handed in so that the buffer breaks lines by the same measure as the painting uses.
  FBuffer.Layout(0, [this](const char32_t* S, Integer Count) { return TextWidth(S, Count); });
}

TCustomEdit::~TCustomEdit() { ReleaseMeasureDC(); }

// ---------------------------------------------------------------------------
// Window

void TCustomEdit::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  static constexpr DWORD Alignments[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
  // The table is indexed by FAlignment, so its order has to match TAlignment: left, right, centre.
  // ES_AUTOHSCROLL is set here for a plain edit; Relayout takes its absence in a multi-line one to
  // mean word wrap.
  Params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL | Alignments[FAlignment];
  if (FBorderStyle == bsSingle) {
    if (Ctl3D()) Params.ExStyle |= WS_EX_CLIENTEDGE; else Params.Style |= WS_BORDER;
  }
  if (!FHideSelection) Params.Style |= ES_NOHIDESEL;
  if (FOEMConvert) Params.Style |= ES_OEMCONVERT;
  if (FReadOnly) Params.Style |= ES_READONLY;
  if (FNumbersOnly) Params.Style |= ES_NUMBER;
  if (FPasswordChar) Params.Style |= ES_PASSWORD;
  if (FCharCase == ecUpperCase) Params.Style |= ES_UPPERCASE;
  if (FCharCase == ecLowerCase) Params.Style |= ES_LOWERCASE;
}

void TCustomEdit::CreateWnd() {
  // Making the window hands it the control's caption; the buffer already
  // holds the text, the selection and Modified, which survive re-creation.
  const TEditBuffer Saved = FBuffer;
  FCreating = true;
  {
    // FCreating lets WM_SETTEXT ignore a caption equal to the buffer's text and keeps change
    // notifications quiet. The guard clears it even when the inherited call throws.
    TScopeGuard Done([&] { FCreating = false; });
    inherited::CreateWnd();
  }
  FBuffer = Saved;
  SetInputScope(Handle(), EditInputScope(static_cast<DWORD>(GetWindowLong(Handle(), GWL_STYLE))));
  // Now that the window exists, FormatRect reads its real client area, so height, lines and scroll
  // position are worked out again, in this order.
  UpdateHeight();
  Relayout();
  ScrollCaret();
}

void TCustomEdit::DestroyWnd() {
  // The focus comes back to the new window; that is no entering to select all for.
  if (Recreating() && GetFocus() == Handle()) FRefocusing = true;
  // The new window starts without a caret and without a mouse selection; a flag left set would
  // make UpdateCaret act on a caret that is not there.
  FCaretCreated = false;
  FMouseSelecting = false;
  inherited::DestroyWnd();
}

DWORD TCustomEdit::EditStyle() const {
  // Although const, this refreshes FStyleCache, which LineAlignOffset reads directly. Without a
  // window the style is the one CreateParams would give.
  auto* Self = const_cast<TCustomEdit*>(this);
  if (HandleAllocated()) {
    Self->FStyleCache = static_cast<DWORD>(GetWindowLong(Self->Handle(), GWL_STYLE));
  } else {
    TCreateParams P;
    Self->CreateParams(P);
    Self->FStyleCache = P.Style;
  }
  return FStyleCache;
}

void TCustomEdit::UpdateStyle() {
  if (!HandleAllocated()) {
    // There is no style to change yet; CreateParams reads the fields when the window is made.
    Relayout();
    return;
  }
  TCreateParams P;
  CreateParams(P);
  constexpr DWORD Mask = ES_CENTER | ES_RIGHT | ES_NOHIDESEL | ES_OEMCONVERT | ES_READONLY | ES_NUMBER |
                         ES_PASSWORD | ES_UPPERCASE | ES_LOWERCASE | ES_AUTOHSCROLL | ES_WANTRETURN;
  const DWORD Old = static_cast<DWORD>(GetWindowLong(Handle(), GWL_STYLE));
  // Takes over just the edit bits named in Mask and leaves the others, such as visibility and
  // scroll bars, as the live window has them. This way a property change needs no new window.
  const DWORD New = (Old & ~Mask) | (P.Style & Mask);
  if (New != Old) SetWindowLong(Handle(), GWL_STYLE, static_cast<LONG>(New));
  // The exclusive or shows which bits changed, so the input scope is set again only for a switch
  // of the password or number style.
  if ((New ^ Old) & (ES_PASSWORD | ES_NUMBER)) SetInputScope(Handle(), EditInputScope(New));
  Relayout();
  ScrollCaret();
  Invalidate();
}

// ---------------------------------------------------------------------------
// Properties

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  UpdateHeight();
  if (HandleAllocated()) RecreateWnd();
}

void TCustomEdit::SetAutoSize(bool Value) {
  if (FAutoSizeHeight == Value) return;
  FAutoSizeHeight = Value;
  UpdateHeight();
}

void TCustomEdit::UpdateHeight() {
  // Automatic height is for a single-line edit with a border. For the others csFixedHeight is
  // dropped and the height stays as it was set.
  if (!FAutoSizeHeight || FBorderStyle != bsSingle || IsMultiLine()) {
    SetControlStyle(ControlStyle() - TControlStyle{csFixedHeight});
    return;
  }
  // The height is the font's plus 8 border units with Ctl3D and 6 without: a line of 13 and a
  // border of 1 give 21 or 19. While loading, the stored height is kept; CreateWnd and a font
  // change come back here.
  SetControlStyle(ControlStyle() + TControlStyle{csFixedHeight});
  if (ComponentState().Contains(csLoading)) return;
  // The font's height and the border, three-dimensional or flat.
  SetHeight(LineHeight() + GetSystemMetrics(SM_CYBORDER) * (Ctl3D() ? 8 : 6));
}

void TCustomEdit::SetCharCase(TEditCharCase Value) {
  if (FCharCase == Value) return;
  FCharCase = Value;
  if (Value != ecNormal) {
    // The text takes the case, as it does when the window is made anew.
    const Integer S = FBuffer.Anchor(), C = FBuffer.Caret();
    const bool M = FBuffer.Modified();
    const std::u32string T = ApplyCharCase(FBuffer.Chars());
    // The case is changed character by character, so the length and all positions stay valid.
    // Selection and Modified are put back after SetChars, with anchor and caret apart so that the
    // direction of the selection survives. No change is notified.
    if (T != FBuffer.Chars()) {
      FBuffer.SetChars(T);
      FBuffer.SetSel(S, C);
      FBuffer.SetModified(M);
    }
  }
  UpdateStyle();
}

void TCustomEdit::SetHideSelection(bool Value) {
  if (FHideSelection == Value) return;
  FHideSelection = Value;
  UpdateStyle();
}

void TCustomEdit::SetMaxLength(Integer Value) {
  if (Value < 0) Value = 0;
  if (FMaxLength == Value) return;
  FMaxLength = Value;
  DoSetMaxLength(Value);
}

void TCustomEdit::DoSetMaxLength(Integer Value) { FBuffer.SetMaxLength(Value); }

void TCustomEdit::SetNumbersOnly(bool Value) {
  if (FNumbersOnly == Value) return;
  FNumbersOnly = Value;
  UpdateStyle();
}

void TCustomEdit::SetPasswordChar(Char Value) {
  if (FPasswordChar == Value) return;
  FPasswordChar = Value;
  // Mask and text have different widths, so the old horizontal offset means nothing any more;
  // UpdateStyle then scrolls to the caret afresh.
  FScrollX = 0;
  UpdateStyle();
}

void TCustomEdit::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  UpdateStyle();
}

void TCustomEdit::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  UpdateStyle();
}

void TCustomEdit::SetTextHint(const String& Value) {
  if (FTextHint == Value) return;
  FTextHint = Value;
  if (HandleAllocated()) Invalidate();
}

std::u32string TCustomEdit::ApplyCharCase(const std::u32string& S) const {
  if (FCharCase == ecNormal) return S;
  std::u32string R = S;
  for (Char& C : R) C = FCharCase == ecUpperCase ? ToUpper(C) : ToLower(C);
  return R;
}

// ---------------------------------------------------------------------------
// Selection and editing

Integer TCustomEdit::GetSelStart() { return FBuffer.SelStart(); }
Integer TCustomEdit::GetSelLength() { return FBuffer.SelLength(); }
String TCustomEdit::GetSelText() { return FBuffer.SelText(); }

// Equal start and end leave an empty selection at Value. Sent as a message, it ends in
// SelectionChanged like a selection set from outside.
void TCustomEdit::SetSelStart(Integer Value) { Perform(EM_SETSEL, WPARAM(Value), LPARAM(Value)); }

void TCustomEdit::SetSelLength(Integer Value) {
  const Integer Start = FBuffer.SelStart();
  // A negative length counts as 0, since a negative end has a meaning of its own in EM_SETSEL.
  // From start 3, a length of 4 selects 3 to 7.
  Perform(EM_SETSEL, WPARAM(Start), LPARAM(Start + std::max<Integer>(Value, 0)));
}

void TCustomEdit::SetSelText(const String& Value) {
  // WParam 0 asks for a replacement that cannot be undone. The pointer is good for the whole call
  // because Perform returns after the message is handled.
  Perform(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(Value.c_str()));
}

void TCustomEdit::SelectAll() { Perform(EM_SETSEL, 0, -1); }
void TCustomEdit::Clear() { SetText(""); }
void TCustomEdit::ClearSelection() { Perform(WM_CLEAR, 0, 0); }
void TCustomEdit::CopyToClipboard() { Perform(WM_COPY, 0, 0); }
void TCustomEdit::CutToClipboard() { Perform(WM_CUT, 0, 0); }
void TCustomEdit::PasteFromClipboard() { Perform(WM_PASTE, 0, 0); }
void TCustomEdit::Undo() { Perform(WM_UNDO, 0, 0); }
void TCustomEdit::ClearUndo() { Perform(EM_EMPTYUNDOBUFFER, 0, 0); }
bool TCustomEdit::CanUndo() { return Perform(EM_CANUNDO, 0, 0) != 0; }

String TCustomEdit::GetText() { return FBuffer.Text(); }

bool TCustomEdit::UserReplaceSel(const std::u32string& S, bool CanUndo) {
  bool Truncated = false;
  // The way in for typed and pasted text. One ordinary character goes to TypeChar, while a line
  // break or longer text goes to ReplaceSel with CanUndo. Both apply CharCase first.
  const bool Done = S.size() == 1 && !IsLineBreak(S[0]) ? FBuffer.TypeChar(ApplyCharCase(S)[0], &Truncated)
                                                        : FBuffer.ReplaceSel(ApplyCharCase(S), CanUndo, &Truncated);
  // Reaching the length limit is reported apart from Done, as the two results are independent. The
  // beep is for the user's own input; EM_REPLACESEL notifies without it.
  if (Truncated) {
    MessageBeep(0);
    NotifyParent(EN_MAXTEXT);
  }
  if (Done) TextChanged();
  return Done;
}

void TCustomEdit::TextChanged(bool Notify) {
  // The scroll position is kept even without a window, so this stands outside the handle test. The
  // parent is told last, when scroll position and caret already fit the new text.
  ScrollCaret();
  if (HandleAllocated()) {
    Invalidate();
    UpdateCaret();
  }
  if (Notify && !FCreating) {
    NotifyParent(EN_UPDATE);
    NotifyParent(EN_CHANGE);
  }
}

void TCustomEdit::SelectionChanged() {
  ScrollCaret();
  if (HandleAllocated()) {
    Invalidate();
    UpdateCaret();
  }
}

void TCustomEdit::NotifyParent(WORD Code) { stdctrls::NotifyParentCommand(this, Code); }

void TCustomEdit::Change() {
  if (FOnChange) FOnChange(this);
}

void TCustomEdit::CNCommand(TMessage& Message) {
  // OnChange takes the way round by the parent: NotifyParent sends EN_CHANGE, which comes back
  // reflected as CN_COMMAND and ends in Change. FCreating is tested again for notifications that
  // arrive while the window is being made.
  if (HIWORD(Message.WParam) == EN_CHANGE && !FCreating) Change();
}

void TCustomEdit::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_COMMAND) {
    CNCommand(Message);
    return;
  }
  inherited::Dispatch(Message);
}

// ---------------------------------------------------------------------------
// Clipboard

void TCustomEdit::CopySelection() {
  // A copy without a selection leaves the clipboard's contents alone.
  if (FBuffer.SelLength() == 0) return;
  // As the standard edit's, a copy fails quietly while another window holds the clipboard.
  try {
    Clipboard()->SetAsText(FBuffer.SelText());
  } catch (const EClipboardException&) {
  }
}

String TCustomEdit::ClipboardText() {
  try {
    return Clipboard()->AsText();
  } catch (const EClipboardException&) {
    // A clipboard that cannot be opened counts as empty, so PasteText then changes nothing.
    return String();
  }
}

bool TCustomEdit::PasteText() {
  const String Text = ClipboardText();
  std::u32string S = EditChars(Text);
  if (!IsMultiLine()) {
    // A single line takes the text up to the first line break.
    const auto It = std::find_if(S.begin(), S.end(), IsLineBreak);
    S.erase(It, S.end());
  }
  // Nothing to insert means no change at all, and the selection stays. For a single line this
  // includes text that begins with a line break; "ab" followed by a break and "cd" pastes "ab".
  if (S.empty()) return false;
  return UserReplaceSel(S);
}

// ---------------------------------------------------------------------------
// Geometry

HDC TCustomEdit::MeasureDC() {
  if (!FMeasureDC) FMeasureDC = CreateCompatibleDC(nullptr);
  // The DC is kept between calls, but the font is selected on each one because it may have
  // changed. Only the object found the first time is remembered, as that is the one to put back
  // before the DC is deleted.
  HGDIOBJ Old = SelectObject(FMeasureDC, Font()->Handle());
  if (!FMeasureOldFont) FMeasureOldFont = Old;
  return FMeasureDC;
}

void TCustomEdit::ReleaseMeasureDC() {
  if (!FMeasureDC) return;
  // The control's font has to leave the DC first, as a selected font cannot be deleted. Clearing
  // both fields lets MeasureDC start again.
  if (FMeasureOldFont) SelectObject(FMeasureDC, FMeasureOldFont);
  DeleteDC(FMeasureDC);
  FMeasureDC = nullptr;
  FMeasureOldFont = nullptr;
}

Integer TCustomEdit::LineHeight() {
  HDC DC = MeasureDC();
  TEXTMETRIC TM;
  GetTextMetrics(DC, &TM);
  // Never less than 1, because VisibleLineCount divides by it.
  return std::max<Integer>(1, TM.tmHeight);
}

Integer TCustomEdit::TextWidth(const char32_t* S, Integer Count) {
  if (Count <= 0) return 0;
  HDC DC = MeasureDC();
  TSize Sz;
  if (ShowsPassword()) {
    GetTextExtentPoint32(DC, CharToStr(FPasswordChar), &Sz);
    // Every character shows as the same mask, so one measured width is multiplied.
    return Sz.cx * Count;
  }
  // Tabs go to the next stop, every eight average characters.
  Integer X = 0, Seg = 0;
  TEXTMETRIC TM;
  bool HaveTM = false;
  // The loop runs one past the end so that the last piece is measured too; S is not read there.
  // Pieces between tabs are measured whole, not character by character.
  for (Integer I = 0; I <= Count; ++I) {
    if (I < Count && S[I] != U'\t') continue;
    if (I > Seg) {
      GetTextExtentPoint32(DC, Utf8Encode(std::u32string(S + Seg, S + I)), &Sz);
      X += Sz.cx;
    }
    if (I < Count) {
      if (!HaveTM) {
        GetTextMetrics(DC, &TM);
        HaveTM = true;
      }
      const Integer Stop = std::max<Integer>(1, TM.tmAveCharWidth * 8);
      // Goes to the next stop and always forward. With an average width of 6 the stops are 48
      // apart: both 48 and 50 go to 96. Stops count from the start of S, so callers pass text from
      // the beginning of a line.
      X = (X / Stop + 1) * Stop;
    }
    Seg = I + 1;
  }
  return X;
}

TRect TCustomEdit::FormatRect() {
  // A rectangle set by EM_SETRECT is used as it is; the margins do not apply to it.
  if (FHasUserRect) return FUserRect;
  TRect R;
  if (HandleAllocated()) {
    ::vx::GetClientRect(Handle(), &R);
  } else {
    // Without a window the client area is estimated with a border of two pixels a side, so a
    // bordered edit of 121 by 21 gives 117 by 17.
    const Integer B = FBorderStyle == bsSingle ? 2 : 0;
    R = TRect(0, 0, std::max<Integer>(0, Width() - 2 * B), std::max<Integer>(0, Height() - 2 * B));
  }
  R.Left += FLeftMargin;
  R.Right -= FRightMargin;
  // Margins wider than the room leave an empty rectangle, not one of negative width.
  if (R.Right < R.Left) R.Right = R.Left;
  return R;
}

void TCustomEdit::Relayout() {
  const bool Wrap = IsMultiLine() && (EditStyle() & ES_AUTOHSCROLL) == 0;
  const TRect R = FormatRect();
  // A wrap width of 0 means no wrapping, so a wrapping edit passes at least 1 even when it has no
  // room.
  FBuffer.Layout(Wrap ? std::max<Integer>(1, R.Width()) : 0,
                 [this](const char32_t* S, Integer Count) { return TextWidth(S, Count); });
  // The new layout may have fewer lines than before, and the top line has to stay a valid index.
  if (FTopLine > FBuffer.LineCount() - 1) FTopLine = std::max<Integer>(0, FBuffer.LineCount() - 1);
}

Integer TCustomEdit::LineTop(Integer Line) { return Line == 0 ? 0 : Line * LineHeight(); }

Integer TCustomEdit::LineAscent(Integer Line) {
  (void)Line;
  TEXTMETRIC TM;
  GetTextMetrics(MeasureDC(), &TM);
  return TM.tmAscent;
}

Integer TCustomEdit::LineAtOffset(Integer Offset) {
  // The last line starting at or above Offset; tops only grow.
  Integer Lo = 0, Hi = FBuffer.LineCount() - 1;
  while (Lo < Hi) {
    const Integer Mid = (Lo + Hi + 1) / 2;
    if (LineTop(Mid) <= Offset) Lo = Mid; else Hi = Mid - 1;
  }
  return Lo;
}

Integer TCustomEdit::VisibleLineCount() {
  const Integer Room = FormatRect().Height(), Lines = FBuffer.LineCount();
  const Integer Top = LineTop(FTopLine);
  // The lines from the top line that fit whole, and below the last line as
  // many more of the font's height as there is room for.
  Integer Lo = 0, Hi = Lines - FTopLine;
  while (Lo < Hi) {
    const Integer Mid = (Lo + Hi + 1) / 2;
    if (LineTop(FTopLine + Mid) - Top <= Room) Lo = Mid; else Hi = Mid - 1;
  }
  // Two lines of 13 in a room of 60 give Lo = 2, and the 34 pixels left hold 2 more, so 4. The
  // result is at least 1, so paging always has a step to take.
  if (FTopLine + Lo >= Lines) Lo += (Room - (LineTop(Lines) - Top)) / LineHeight();
  return std::max<Integer>(1, Lo);
}

TPoint TCustomEdit::PosFromChar(Integer Pos) {
  const TRect R = FormatRect();
  const Integer LineIdx = FBuffer.LineFromChar(Pos);
  const TEditLine& L = FBuffer.Lines()[std::size_t(LineIdx)];
  const char32_t* Line = FBuffer.Chars().data() + L.Start;
  const Integer Offset = LineAlignOffset(LineIdx, R.Width() - TextWidth(Line, L.Length));
  // A position inside the line break after the line is shown at the line's end.
  const Integer Col = std::clamp<Integer>(Pos - L.Start, 0, L.Length);
  // The result is in client coordinates with both scroll offsets taken off, so it can lie outside
  // the window. ScrollCaret, painting and the mouse all rely on this one conversion, with
  // CharFromPos as its inverse.
  return TPoint(R.Left + Offset + TextWidth(Line, Col) - FScrollX, R.Top + LineTop(LineIdx) - LineTop(FTopLine));
}

Integer TCustomEdit::CharFromPos(TPoint P, Integer* LineOut) {
  const TRect R = FormatRect();
  const Integer LineIdx = LineAtOffset(LineTop(FTopLine) + P.Y - R.Top);
  if (LineOut) *LineOut = LineIdx;
  const TEditLine& L = FBuffer.Lines()[std::size_t(LineIdx)];
  // Taken from PosFromChar, so margin, alignment and horizontal scroll are already in it.
  const Integer X0 = PosFromChar(L.Start).X;
  const char32_t* Line = FBuffer.Chars().data() + L.Start;
  // The nearest boundary between characters: the first character whose
  // middle is right of the point, found by bisection (the middles only grow).
  auto Middle = [&](Integer I) {
    // The middle of character I, with a half pixel rounded up: edges at 10 and 17 give 27 / 2 + 1
    // = 14.
    const Integer Prev = TextWidth(Line, I - 1), W = TextWidth(Line, I);
    return (Prev + W) / 2 + (W - Prev) % 2;
  };
  // Lo counts characters from 1, and L.Length + 1 stands for a point past the last one. With
  // characters 7 wide the middles are 4, 11, 18; a point at 10 stops at Lo = 2 and gives column 1,
  // the boundary at 7.
  Integer Lo = 1, Hi = L.Length + 1;
  while (Lo < Hi) {
    const Integer Mid = (Lo + Hi) / 2;
    if (P.X - X0 < Middle(Mid)) Hi = Mid; else Lo = Mid + 1;
  }
  return L.Start + Lo - 1;
}

Integer TCustomEdit::LineAlignOffset(Integer Line, Integer FreeWidth) {
  (void)Line;
  // Alignment needs free room: a line as wide as the rectangle, or any line while the text is
  // scrolled sideways, starts at the left. The styles come from FStyleCache, which EditStyle
  // refreshes.
  if (FreeWidth <= 0 || FScrollX > 0) return 0;
  if (FStyleCache & ES_RIGHT) return FreeWidth;
  if (FStyleCache & ES_CENTER) return FreeWidth / 2;
  return 0;
}

void TCustomEdit::SetTopLine(Integer Value) {
  // Values out of range are brought in, so callers can add or subtract a page without checking.
  // The caret is not scrolled into view, so it may leave the window here.
  Value = std::clamp<Integer>(Value, 0, std::max<Integer>(0, FBuffer.LineCount() - 1));
  if (Value == FTopLine) return;
  FTopLine = Value;
  if (HandleAllocated()) {
    Invalidate();
    UpdateCaret();
  }
}

Integer TCustomEdit::TopLineShowing(Integer Line) {
  const Integer Room = FormatRect().Height(), Bottom = LineTop(Line + 1);
  Integer Lo = 0, Hi = Line;
  while (Lo < Hi) {
    const Integer Mid = (Lo + Hi) / 2;
    if (Bottom - LineTop(Mid) <= Room) Hi = Mid; else Lo = Mid + 1;
  }
  return Lo;
}

void TCustomEdit::ScrollCaret() {
  const TRect R = FormatRect();
  const Integer Caret = FBuffer.Caret();
  if (IsMultiLine()) {
    const Integer Line = FBuffer.LineFromChar(Caret);
    // A caret above the window becomes the top line; one below it scrolls just far enough to show
    // its line whole. If it is already visible the top line stays.
    if (Line < FTopLine) FTopLine = Line;
    else if (LineTop(Line + 1) - LineTop(FTopLine) > R.Height()) FTopLine = TopLineShowing(Line);
  }
  // Horizontally: the caret inside the rectangle.
  const Integer X = PosFromChar(Caret).X + FScrollX - R.Left;
  if (X < FScrollX) FScrollX = X;
  // The last pixel column is kept for the caret, which is one pixel wide. With a width of 100, a
  // caret at 100 scrolls by 1 and stands in column 99.
  if (X > FScrollX + R.Width() - 1) FScrollX = X - R.Width() + 1;
  if (FScrollX < 0) FScrollX = 0;
}

void TCustomEdit::UpdateCaret() {
  // Windows keeps one caret for the thread's input, not one for each control. Without
  // FCaretCreated, SetCaretPos could move the caret of another window.
  if (!FCaretCreated || !HandleAllocated()) return;
  if (LineBoxHeight(FBuffer.LineFromChar(FBuffer.Caret())) != FCaretHeight) {
    // A new caret starts hidden: it is shown again only if it was showing.
    GUITHREADINFO Info;
    const bool Shown = GetGUIThreadInfo(GetCurrentThreadId(), &Info) && Info.hwndCaret == Handle() &&
                       (Info.flags & GUI_CARETBLINKING) != 0;
    MakeCaret(Shown);
  }
  const TPoint P = PosFromChar(FBuffer.Caret());
  SetCaretPos(P.X, P.Y);
}

void TCustomEdit::MakeCaret(bool Show) {
  FCaretHeight = LineBoxHeight(FBuffer.LineFromChar(FBuffer.Caret()));
  // CreateCaret replaces a caret that exists already, so a change of height needs no DestroyCaret
  // before it.
  CreateCaret(Handle(), nullptr, 1, FCaretHeight);
  if (Show) ShowCaret(Handle());
}

// ---------------------------------------------------------------------------
// Painting

void TCustomEdit::PaintWindow(HDC DC) {
  TRect CR;
  ::vx::GetClientRect(Handle(), &CR);
  FillRect(DC, &CR, Brush()->Handle());
  // Called for its side effect: it brings FStyleCache up to date for the alignment in the
  // positions below.
  EditStyle();
  if (IsMultiLine() && (GetWindowLong(Handle(), GWL_STYLE) & WS_VSCROLL)) {
    // The vertical bar follows the lines; greyed, not hidden, when all fit.
    SCROLLINFO SI;
    SI.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    SI.nMax = std::max<Integer>(0, FBuffer.LineCount() - 1);
    // The page size makes the bar end where the last page is full: 100 lines with a page of 20
    // have a highest position of 80.
    SI.nPage = static_cast<UINT>(std::max<Integer>(1, VisibleLineCount()));
    SI.nPos = FTopLine;
    SetScrollInfo(Handle(), SB_VERT, &SI, TRUE);
  }
  const TRect R = FormatRect();
  // RestoreDC at the end undoes clipping, font, colours and background mode together.
  const Integer Saved = SaveDC(DC);
  IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  SelectObject(DC, Font()->Handle());
  SetBkMode(DC, TRANSPARENT);
  const COLORREF TextColor = Enabled() ? ColorToRGB(Font()->Color()) : GetSysColor(COLOR_GRAYTEXT);
  const bool ShowSel = Focused() || !FHideSelection;
  const Integer SelS = FBuffer.SelStart(), SelE = FBuffer.SelEnd();
  const std::u32string& Text = FBuffer.Chars();

  if (Text.empty() && !FTextHint.empty() && !Focused()) {
    SetTextColor(DC, GetSysColor(COLOR_GRAYTEXT));
    TextOut(DC, R.Left, R.Top, FTextHint);
  }
  auto Draw = [&](Integer LH, Integer From, Integer To, Integer Y, bool Selected) {
    if (To <= From) return;
    if (Selected) {
      const TRect Sel(PosFromChar(From).X, Y, PosFromChar(To).X, Y + LH);
      FillRect(DC, &Sel, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    SetTextColor(DC, Selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : TextColor);
    PaintText(DC, From, To, Y, Selected);
  };
  // Turns offsets in the text into window coordinates, so that the top line starts at the top of
  // the format rectangle.
  const Integer Origin = LineTop(FTopLine) - R.Top;
  for (Integer I = FTopLine, Y = LineTop(I) - Origin; I < FBuffer.LineCount() && Y < R.Bottom; ++I) {
    const TEditLine& L = FBuffer.Lines()[std::size_t(I)];
    const Integer Next = LineTop(I + 1) - Origin, LH = Next - Y;
    const Integer B = L.Start, E = L.Start + L.Length;
    // A line outside the selection is drawn in one go, others in up to three pieces. For a line
    // from 0 to 10 with 3 to 6 selected these are 0 to 3, 3 to 6 highlighted and 6 to 10; an empty
    // piece returns at once from Draw.
    if (!ShowSel || SelE <= B || SelS >= E) {
      Draw(LH, B, E, Y, false);
    } else {
      Draw(LH, B, std::max(B, SelS), Y, false);
      Draw(LH, std::max(B, SelS), std::min(E, SelE), Y, true);
      Draw(LH, std::min(E, SelE), E, Y, false);
    }
    Y = Next;
  }
  RestoreDC(DC, Saved);
}

void TCustomEdit::PaintText(HDC DC, Integer From, Integer To, Integer Y, bool Selected) {
  (void)Selected;
  const std::u32string& Text = FBuffer.Chars();
  if (ShowsPassword()) {
    // One mask for each character, so the drawn width agrees with the product in TextWidth.
    TextOut(DC, PosFromChar(From).X, Y, Utf8Encode(std::u32string(std::size_t(To - From), FPasswordChar)));
    return;
  }
  // Between tabs, each piece where the measuring puts it.
  Integer Seg = From;
  for (Integer I = From; I <= To; ++I) {
    if (I < To && Text[std::size_t(I)] != U'\t') continue;
    if (I > Seg) TextOut(DC, PosFromChar(Seg).X, Y, Utf8Encode(Text.substr(std::size_t(Seg), std::size_t(I - Seg))));
    Seg = I + 1;
  }
}

// ---------------------------------------------------------------------------
// Messages

void TCustomEdit::WMGetDlgCode(TMessage& Message) { EditWindowProc(Message); }

// Text messages go straight to the edit's own procedure, so the text is read from and written to
// FBuffer and not the caption kept by the base class.
void TCustomEdit::WMSetText(TMessage& Message) { EditWindowProc(Message); }
void TCustomEdit::WMGetText(TMessage& Message) { EditWindowProc(Message); }
void TCustomEdit::WMGetTextLength(TMessage& Message) { EditWindowProc(Message); }

void TCustomEdit::WMSize(TMessage& Message) {
  inherited::WMSize(Message);
  Relayout();
  ScrollCaret();
  UpdateCaret();
}

void TCustomEdit::CMEnter(TMessage& Message) {
  // Tabbing into a single-line edit selects its text. A click does not, as it places the caret,
  // and neither does the focus coming back to a re-created window. FRefocusing serves for one
  // entry and is cleared in either case.
  if (FAutoSelect && !FRefocusing && !ControlState().Contains(csLButtonDown) && !IsMultiLine()) SelectAll();
  FRefocusing = false;
  inherited::CMEnter(Message);
}

void TCustomEdit::CMFontChanged(TMessage& Message) {
  inherited::CMFontChanged(Message);
  UpdateHeight();
  Relayout();
  ScrollCaret();
  if (FCaretCreated && HandleAllocated()) {
    // The caret's height belongs to the old font, so a new one is made and then placed at the
    // newly measured position.
    MakeCaret(true);
    UpdateCaret();
  }
}

void TCustomEdit::CMEnabledChanged(TMessage& Message) {
  inherited::CMEnabledChanged(Message);
  if (HandleAllocated()) Invalidate();
}

void TCustomEdit::CMColorChanged(TMessage& Message) {
  inherited::CMColorChanged(Message);
  if (HandleAllocated()) Invalidate();
}

void TCustomEdit::WndProc(TMessage& Message) {
  // The edit's own mouse selection, before the control's mouse events.
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      EditMouse(Message);
      break;
    case WM_CAPTURECHANGED:
      // Capture can be taken away without a button release; further moves must not go on
      // selecting.
      FMouseSelecting = false;
      break;
    default:
      break;
  }
  inherited::WndProc(Message);
}

void TCustomEdit::DefaultHandler(TMessage& Message) {
  // Stands in for the window procedure of a system edit class: what the control's own handlers
  // leave is answered here, and a false result passes the message on.
  if (!EditWindowProc(Message)) inherited::DefaultHandler(Message);
}

bool TCustomEdit::EditWindowProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      Message.Result = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if (IsMultiLine()) Message.Result |= DLGC_WANTALLKEYS;
      return true;
    case WM_SETTEXT: {
      const std::u32string T = ApplyCharCase(EditChars(Message.LParam ? reinterpret_cast<LPCSTR>(Message.LParam) : ""));
      // The window's creation hands it the caption the buffer already holds.
      if (!(FCreating && T == FBuffer.Chars())) {
        FBuffer.SetChars(T);
        FScrollX = 0;
        FTopLine = 0;
        TextChanged();
      }
      Message.Result = TRUE;
      return true;
    }
    case WM_GETTEXT: {
      if (!Message.LParam || Message.WParam == 0) {
        Message.Result = 0;
        return true;
      }
      char* Buf = reinterpret_cast<char*>(Message.LParam);
      // One byte is kept for the terminator: a buffer of 5 takes 4 bytes of text and one of 1 gets
      // the terminator alone. The size is capped first so that it cannot turn negative as an
      // Integer.
      const Integer Cap = Integer(std::min<WPARAM>(Message.WParam, 0x7FFFFFFF)) - 1;
      const Integer N = CopyWholeChars(FBuffer.Text(), Buf, Cap);
      Buf[N] = '\0';
      Message.Result = N;
      return true;
    }
    case WM_GETTEXTLENGTH:
      // Counted in bytes of the encoded text, as the buffer of WM_GETTEXT is. The selection
      // messages count characters, so an accented letter can be one position and two bytes.
      Message.Result = static_cast<LRESULT>(FBuffer.Text().size());
      return true;
    case WM_CHAR:
      EditChar(static_cast<Char>(Message.WParam));
      Message.Result = 0;
      return true;
    case WM_KEYDOWN:
      EditKeyDown(static_cast<Word>(Message.WParam), GetShiftState());
      Message.Result = 0;
      return true;
    case WM_SETFOCUS:
      if (HandleAllocated()) {
        MakeCaret(true);
        FCaretCreated = true;
        UpdateCaret();
        Invalidate();
        NotifyParent(EN_SETFOCUS);
      }
      return true;
    case WM_KILLFOCUS:
      // The caret lives as long as the focus: made in WM_SETFOCUS and destroyed here, and only
      // when this control made it.
      if (FCaretCreated) {
        FCaretCreated = false;
        DestroyCaret();
      }
      FMouseSelecting = false;
      if (HandleAllocated()) {
        Invalidate();
        NotifyParent(EN_KILLFOCUS);
      }
      return true;
    case WM_CUT:
      // A password is neither cut nor copied, so it does not reach the clipboard this way. The
      // copy comes before the deletion, which empties the selection.
      if (!FReadOnly && !ShowsPassword() && FBuffer.SelLength() > 0) {
        CopySelection();
        if (FBuffer.ReplaceSel(std::u32string())) TextChanged();
      }
      return true;
    case WM_COPY:
      if (!ShowsPassword()) CopySelection();
      return true;
    case WM_PASTE:
      if (!FReadOnly) PasteText();
      return true;
    case WM_CLEAR:
      if (!FReadOnly && FBuffer.ReplaceSel(std::u32string())) TextChanged();
      return true;
    case WM_UNDO:
    case EM_UNDO:
      Message.Result = FBuffer.Undo() ? TRUE : FALSE;
      if (Message.Result) TextChanged();
      return true;
    case EM_CANUNDO:
      Message.Result = FBuffer.CanUndo() ? TRUE : FALSE;
      return true;
    case EM_EMPTYUNDOBUFFER:
      FBuffer.EmptyUndoBuffer();
      return true;
    case EM_GETMODIFY:
      Message.Result = FBuffer.Modified() ? TRUE : FALSE;
      return true;
    case EM_SETMODIFY:
      FBuffer.SetModified(Message.WParam != 0);
      return true;
    case EM_GETSEL: {
      const DWORD S = DWORD(FBuffer.SelStart()), E = DWORD(FBuffer.SelEnd());
      if (Message.WParam) *reinterpret_cast<DWORD*>(Message.WParam) = S;
      if (Message.LParam) *reinterpret_cast<DWORD*>(Message.LParam) = E;
      // The return value has 16 bits for each end, so a position beyond 65535 gives -1 and the
      // caller has to pass pointers. Those get the full values in either case, and each may be
      // null.
      Message.Result = (S > 0xFFFF || E > 0xFFFF) ? -1 : MAKELRESULT(WORD(S), WORD(E));
      return true;
    }
    case EM_SETSEL:
      FBuffer.SetSel(AsInt(Message.WParam), AsInt(Message.LParam));
      SelectionChanged();
      return true;
    case EM_REPLACESEL: {
      const String S = Message.LParam ? reinterpret_cast<LPCSTR>(Message.LParam) : "";
      bool Truncated = false;
      // ReadOnly is not asked here: it bars the user's input, while a program may still replace
      // text with this message.
      if (FBuffer.ReplaceSel(ApplyCharCase(EditChars(S)), Message.WParam != 0, &Truncated)) TextChanged();
      if (Truncated) NotifyParent(EN_MAXTEXT);
      return true;
    }
    case EM_GETLINECOUNT:
      Message.Result = FBuffer.LineCount();
      return true;
    case EM_LINEINDEX: {
      Integer Line = AsInt(Message.WParam);
      // A negative number asks for the caret's line. A line past the last gives -1.
      if (Line < 0) Line = FBuffer.LineFromChar(FBuffer.Caret());
      Message.Result = Line < FBuffer.LineCount() ? FBuffer.Lines()[std::size_t(Line)].Start : -1;
      return true;
    }
    case EM_LINELENGTH: {
      const Integer Index = AsInt(Message.WParam);
      if (Index < 0) {
        // The characters of the selection's lines that are not selected.
        const TEditLine& A = FBuffer.Lines()[std::size_t(FBuffer.LineFromChar(FBuffer.SelStart()))];
        const TEditLine& B = FBuffer.Lines()[std::size_t(FBuffer.LineFromChar(FBuffer.SelEnd()))];
        // For a line from 20 to 30 with 23 to 26 selected, this is 3 before and 4 after, together
        // 7.
        Message.Result = (FBuffer.SelStart() - A.Start) + std::max<Integer>(0, B.Start + B.Length - FBuffer.SelEnd());
      } else {
        Message.Result = FBuffer.Lines()[std::size_t(FBuffer.LineFromChar(Index))].Length;
      }
      return true;
    }
    case EM_LINEFROMCHAR: {
      const Integer Index = AsInt(Message.WParam);
      Message.Result = FBuffer.LineFromChar(Index < 0 ? FBuffer.SelStart() : Index);
      return true;
    }
    case EM_GETLINE: {
      Integer Line = IsMultiLine() ? AsInt(Message.WParam) : 0;
      char* Buf = reinterpret_cast<char*>(Message.LParam);
      Message.Result = 0;
      if (!Buf || Line < 0 || Line >= FBuffer.LineCount()) return true;
      Word Cap = 0;
      // The caller puts the buffer's size into its first two bytes, so it is read before the text
      // overwrites it. The copy by memcpy works for an unaligned buffer. No terminator is added
      // here; Result gives the length.
      std::memcpy(&Cap, Buf, sizeof(Cap));
      Message.Result = CopyWholeChars(Utf8Encode(FBuffer.LineChars(Line)), Buf, Cap);
      return true;
    }
    case EM_CHARFROMPOS: {
      // The halves are read as signed numbers, since a point left of or above the window is
      // negative: 0xFFFB means -5.
      const TPoint P(static_cast<SmallInt>(LOWORD(static_cast<UINT_PTR>(Message.LParam))),
                     static_cast<SmallInt>(HIWORD(static_cast<UINT_PTR>(Message.LParam))));
      Integer Line = 0;
      const Integer C = CharFromPos(P, &Line);
      Message.Result = MAKELRESULT(WORD(C), WORD(Line));
      return true;
    }
    case EM_POSFROMCHAR: {
      const Integer Index = AsInt(Message.WParam);
      // The index equal to the length is valid: it is the position after the last character.
      if (Index < 0 || Index > FBuffer.Length()) {
        Message.Result = -1;
      } else {
        const TPoint P = PosFromChar(Index);
        Message.Result = MAKELRESULT(WORD(P.X), WORD(P.Y));
      }
      return true;
    }
    case EM_GETRECT:
      if (Message.LParam) *reinterpret_cast<TRect*>(Message.LParam) = FormatRect();
      return true;
    case EM_SETRECT:
    case EM_SETRECTNP:
      // A null rectangle goes back to the client area less the margins. The two messages differ in
      // one thing: EM_SETRECTNP does not repaint.
      if (Message.LParam) {
        FUserRect = *reinterpret_cast<const TRect*>(Message.LParam);
        FHasUserRect = true;
      } else {
        FHasUserRect = false;
      }
      Relayout();
      ScrollCaret();
      UpdateCaret();
      if (Message.Msg == EM_SETRECT && HandleAllocated()) Invalidate();
      return true;
    case EM_SETMARGINS: {
      Integer L = LOWORD(static_cast<UINT_PTR>(Message.LParam)), R = HIWORD(static_cast<UINT_PTR>(Message.LParam));
      // This value contains both margin bits, so it has to be compared before they are tested.
      // LParam is then ignored and both margins come from the font.
      if (Message.WParam == EC_USEFONTINFO) {
        HDC DC = MeasureDC();
        TEXTMETRIC TM;
        GetTextMetrics(DC, &TM);
        L = R = std::max<Integer>(1, TM.tmAveCharWidth / 4);
        FLeftMargin = L;
        FRightMargin = R;
      } else {
        if (Message.WParam & EC_LEFTMARGIN) FLeftMargin = L;
        if (Message.WParam & EC_RIGHTMARGIN) FRightMargin = R;
      }
      Relayout();
      ScrollCaret();
      if (HandleAllocated()) Invalidate();
      return true;
    }
    case EM_GETMARGINS:
      Message.Result = MAKELRESULT(WORD(FLeftMargin), WORD(FRightMargin));
      return true;
    case EM_LIMITTEXT: {
      const Integer Limit = AsInt(Message.WParam);
      // Zero and negative numbers both mean no limit, stored as 0; EM_GETLIMITTEXT reports that as
      // the default limit.
      FBuffer.SetMaxLength(Limit <= 0 ? 0 : Limit);
      return true;
    }
    case EM_GETLIMITTEXT:
      Message.Result = FBuffer.MaxLength() > 0 ? FBuffer.MaxLength() : DefaultEditLimit;
      return true;
    case EM_SETREADONLY:
      FReadOnly = Message.WParam != 0;
      UpdateStyle();
      Message.Result = TRUE;
      return true;
    case EM_SETPASSWORDCHAR:
      FPasswordChar = static_cast<Char>(Message.WParam);
      UpdateStyle();
      return true;
    case EM_GETPASSWORDCHAR:
      Message.Result = static_cast<LRESULT>(FPasswordChar);
      return true;
    case EM_SCROLLCARET:
      SelectionChanged();
      Message.Result = TRUE;
      return true;
    case EM_GETFIRSTVISIBLELINE:
      // A single line has no line to scroll by, so the answer is the first visible character
      // instead of a line number.
      Message.Result = IsMultiLine() ? FTopLine : CharFromPos(TPoint(FormatRect().Left, FormatRect().Top));
      return true;
    case EM_LINESCROLL:
      if (!IsMultiLine()) return true;
      SetTopLine(FTopLine + AsInt(Message.LParam));
      Message.Result = TRUE;
      return true;
    case EM_SCROLL: {
      if (!IsMultiLine()) return true;
      const Integer Old = FTopLine, Page = VisibleLineCount();
      switch (Message.WParam) {
        case SB_LINEUP: SetTopLine(FTopLine - 1); break;
        case SB_LINEDOWN: SetTopLine(FTopLine + 1); break;
        case SB_PAGEUP: SetTopLine(FTopLine - Page); break;
        case SB_PAGEDOWN: SetTopLine(FTopLine + Page); break;
        default: break;
      }
      // Reports the lines really scrolled, after SetTopLine has kept the value in range. A page
      // down near the end may return less than a page.
      Message.Result = MAKELRESULT(WORD(FTopLine - Old), TRUE);
      return true;
    }
    case WM_VSCROLL: {
      if (!IsMultiLine()) return true;
      const Integer Page = VisibleLineCount();
      switch (LOWORD(Message.WParam)) {
        case SB_LINEUP: SetTopLine(FTopLine - 1); break;
        case SB_LINEDOWN: SetTopLine(FTopLine + 1); break;
        case SB_PAGEUP: SetTopLine(FTopLine - Page); break;
        case SB_PAGEDOWN: SetTopLine(FTopLine + Page); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: SetTopLine(HIWORD(Message.WParam)); break;
        case SB_TOP: SetTopLine(0); break;
        // Puts the last line at the bottom of a full window, not at the top of an empty one.
        case SB_BOTTOM: SetTopLine(TopLineShowing(FBuffer.LineCount() - 1)); break;
        default: break;
      }
      NotifyParent(EN_VSCROLL);
      return true;
    }
    case WM_MOUSEWHEEL:
      if (!IsMultiLine()) return false;
      // One notch is 120, positive away from the user, which lowers the top line. Multiplying
      // before dividing keeps small steps: a delta of 40 with 3 lines a notch still scrolls 1. A
      // single-line edit returns false above and leaves the wheel to the inherited handling.
      SetTopLine(FTopLine - GET_WHEEL_DELTA_WPARAM(Message.WParam) * Mouse()->WheelScrollLines() / 120);
      Message.Result = 0;
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------
// Keys and mouse

void TCustomEdit::EditChar(Char C) {
  switch (C) {
    case 1: SelectAll(); return;                 // Ctrl+A
    case 3: Perform(WM_COPY, 0, 0); return;      // Ctrl+C
    case 22: Perform(WM_PASTE, 0, 0); return;    // Ctrl+V
    case 24: Perform(WM_CUT, 0, 0); return;      // Ctrl+X
    case 26: Perform(WM_UNDO, 0, 0); return;     // Ctrl+Z
    default: break;
  }
  if (C == 8 || C == 127) {  // Backspace, Ctrl+Backspace (the word before the caret)
    if (FReadOnly) {
      MessageBeep(0);
      return;
    }
    // The word is selected first, so that DeleteBackward removes it as a selection. An existing
    // selection is deleted as it stands.
    if (C == 127 && FBuffer.SelLength() == 0) FBuffer.SetSel(FBuffer.WordLeft(FBuffer.Caret()), FBuffer.Caret());
    if (FBuffer.DeleteBackward()) TextChanged();
    return;
  }
  if (C == U'\r' || C == U'\t') {
    // A single line ignores Enter and Tab without a beep.
    if (!IsMultiLine()) return;
    if (FReadOnly) {
      MessageBeep(0);
      return;
    }
    UserReplaceSel(C == U'\r' ? LineBreakChars() : std::u32string(1, U'\t'));
    return;
  }
  // The remaining control characters are dropped silently; they are not text.
  if (C < 32) return;
  // The style is read from the window, so ES_NUMBER counts even when it was set there directly and
  // not through NumbersOnly.
  if (FReadOnly || ((EditStyle() & ES_NUMBER) && !(C >= U'0' && C <= U'9'))) {
    MessageBeep(0);
    return;
  }
  UserReplaceSel(std::u32string(1, C));
}

void TCustomEdit::EditKeyDown(Word Key, TShiftState Shift) {
  const bool Ext = Shift.Contains(ssShift), Ctrl = Shift.Contains(ssCtrl);
  const Integer Caret = FBuffer.Caret();
  const std::u32string& T = FBuffer.Chars();
  auto Move = [&](Integer Pos) {
    // With Shift the anchor stays and the selection grows or shrinks; without it the selection
    // collapses at Pos.
    FBuffer.MoveCaret(Pos, Ext);
    SelectionChanged();
  };
  auto Step = [&](Integer Dir) {
    // For "a", CR, LF, "b", a step right from 1 reaches 2, between the pair, and goes on to 3; a
    // step left from 3 goes on to 1. The clamp below stops steps at both ends of the text.
    Integer P = Caret + Dir;
    // A CR LF pair is one step.
    if (Dir < 0 && P > 0 && T[std::size_t(P)] == U'\n' && T[std::size_t(P - 1)] == U'\r') --P;
    if (Dir > 0 && P < Integer(T.size()) && T[std::size_t(P)] == U'\n' && T[std::size_t(P - 1)] == U'\r') ++P;
    return std::clamp<Integer>(P, 0, Integer(T.size()));
  };
  const bool Multi = IsMultiLine();
  const Integer Line = FBuffer.LineFromChar(Caret);
  auto VerticalMove = [&](Integer Lines) {
    const TPoint P = PosFromChar(Caret);
    const Integer Target = std::clamp<Integer>(Line + Lines, 0, FBuffer.LineCount() - 1);
    const Integer Old = FTopLine;
    if (Lines > 1 || Lines < -1) FTopLine = std::clamp<Integer>(FTopLine + Lines, 0, std::max<Integer>(0, FBuffer.LineCount() - 1));
    const Integer Y = FormatRect().Top + LineTop(Target) - LineTop(FTopLine);
    const Integer C = CharFromPos(TPoint(P.X, Y));
    if (Old != FTopLine && HandleAllocated()) Invalidate();
    Move(C);
  };
  switch (Key) {
    case VK_LEFT:
    case VK_UP:
      // In a single line Up and Down act as Left and Right. With text selected and neither Shift
      // nor Ctrl held, the arrow goes to that end of the selection without a further step.
      if (Key == VK_UP && Multi) {
        VerticalMove(-1);
      } else if (!Ext && FBuffer.SelLength() > 0 && !Ctrl) {
        Move(FBuffer.SelStart());
      } else {
        Move(Ctrl ? FBuffer.WordLeft(Caret) : Step(-1));
      }
      break;
    case VK_RIGHT:
    case VK_DOWN:
      if (Key == VK_DOWN && Multi) {
        VerticalMove(1);
      } else if (!Ext && FBuffer.SelLength() > 0 && !Ctrl) {
        Move(FBuffer.SelEnd());
      } else {
        Move(Ctrl ? FBuffer.WordRight(Caret) : Step(1));
      }
      break;
    case VK_HOME:
      Move(Ctrl || !Multi ? 0 : FBuffer.Lines()[std::size_t(Line)].Start);
      break;
    case VK_END: {
      const TEditLine& L = FBuffer.Lines()[std::size_t(Line)];
      Move(Ctrl || !Multi ? FBuffer.Length() : L.Start + L.Length);
      break;
    }
    case VK_PRIOR:
      if (Multi) VerticalMove(-VisibleLineCount());
      break;
    case VK_NEXT:
      if (Multi) VerticalMove(VisibleLineCount());
      break;
    case VK_DELETE:
      if (Ext) {
        // Shift+Delete cuts. ReadOnly need not be tested here because the WM_CUT handler does so.
        Perform(WM_CUT, 0, 0);
      } else if (FReadOnly) {
        MessageBeep(0);
      } else {
        if (Ctrl && FBuffer.SelLength() == 0) FBuffer.SetSel(Caret, FBuffer.WordRight(Caret));
        if (FBuffer.DeleteForward()) TextChanged();
      }
      break;
    case VK_INSERT:
      if (Ctrl) Perform(WM_COPY, 0, 0);
      else if (Ext) Perform(WM_PASTE, 0, 0);
      break;
    default:
      break;
  }
}

void TCustomEdit::EditMouse(TMessage& Message) {
  // A designer moves the control; the text is not edited then.
  if (!HandleAllocated() || ComponentState().Contains(csDesigning)) return;
  const TPoint P = LParamToPoint(Message.LParam);
  switch (Message.Msg) {
    case WM_LBUTTONDOWN: {
      // The focus comes first: entering the control may select all its text, and a plain click
      // then replaces that selection with the caret placed below.
      if (GetFocus() != Handle()) ::vx::SetFocus(Handle());
      const bool Ext = (Message.WParam & MK_SHIFT) != 0;
      FBuffer.MoveCaret(CharFromPos(P), Ext);
      FMouseSelecting = true;
      // Capture keeps the moves coming when the pointer leaves the window, so a drag can go on
      // selecting and ScrollCaret follows it.
      SetCapture(Handle());
      SelectionChanged();
      break;
    }
    case WM_MOUSEMOVE:
      if (FMouseSelecting && GetCapture() == Handle()) {
        FBuffer.MoveCaret(CharFromPos(P), true);
        SelectionChanged();
      }
      break;
    case WM_LBUTTONUP:
      if (FMouseSelecting) {
        // The flag goes first, since ReleaseCapture brings WM_CAPTURECHANGED back to this window.
        // Capture is released only if it is still held here.
        FMouseSelecting = false;
        if (GetCapture() == Handle()) ReleaseCapture();
      }
      break;
    case WM_LBUTTONDBLCLK: {
      Integer S = 0, E = 0;
      // WordAt fills in both ends of the word. FMouseSelecting is not set, so small moves before
      // the release leave the word selected.
      FBuffer.WordAt(CharFromPos(P), S, E);
      FBuffer.SetSel(S, E);
      SelectionChanged();
      break;
    }
    default:
      break;
  }
}

}  // namespace vx

namespace vx {

VX_PUBLISHED(TEdit) {
  VX_PUBLISH_CONTROL(TEdit);
  VX_PUBLISH_COLOR(TEdit);
  VX_PUBLISH_FOCUS(TEdit, true);
  VX_PUBLISH_MOUSE_EVENTS(TEdit);
  // Default names the value that counts as unchanged when properties are stored, so it has to
  // agree with what a new control starts with. Text and TextHint have none.
  Prop("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect).Default(true);
  Prop("BorderStyle", &TEdit::BorderStyle, &TEdit::SetBorderStyle).Default(bsSingle);
  Prop("CharCase", &TEdit::CharCase, &TEdit::SetCharCase).Default(ecNormal);
  Prop("HideSelection", &TEdit::HideSelection, &TEdit::SetHideSelection).Default(true);
  Prop("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength).Default(0);
  Prop("NumbersOnly", &TEdit::NumbersOnly, &TEdit::SetNumbersOnly).Default(false);
  Prop("OEMConvert", &TEdit::OEMConvert, &TEdit::SetOEMConvert).Default(false);
  Prop("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly).Default(false);
  Prop("Text", &TEdit::Text, &TEdit::SetText);
  Prop("TextHint", &TEdit::TextHint, &TEdit::SetTextHint);
  Event("OnChange", &TEdit::OnChange, &TEdit::SetOnChange);
}

}  // namespace vx
