#pragma once
// The standard controls of the class library.

#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/Events.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/EditText.h"
#include "platform/vcl/Forms.h"

namespace vx {

// ---- edits ----

// TFormBorderStyle (bsNone, bsSingle …) is in Forms.h; an edit's border is bsNone or bsSingle.
using TBorderStyle = TFormBorderStyle;

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
VX_ENUM_NAMES(TEditCharCase, ecNormal, ecUpperCase, ecLowerCase)

// Which scroll bars a memo shows. ssHorizontal is also a shift state, so the
// names live in their own namespace; the unambiguous ones are brought out.
namespace ScrollStyle {
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
VX_ENUM_NAMES(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)
}
using ScrollStyle::TScrollStyle;
using ScrollStyle::ssNone;
using ScrollStyle::ssVertical;
using ScrollStyle::ssBoth;

// A single-line edit (and, with ES_MULTILINE, the base of the memo). The
// control is its own edit window: it keeps the text in a TEditBuffer, draws
// it with the selection and caret, and answers the edit messages (EM_*,
// WM_CUT/WM_COPY/WM_PASTE/WM_CLEAR/WM_UNDO, WM_SETTEXT/WM_GETTEXT) in its
// DefaultHandler, which is what a derived control reaches with "inherited".
// Text changes are reported as EN_CHANGE through WM_COMMAND to the parent,
// which reflects them back as CN_COMMAND: Change, then OnChange. The text,
// selection and Modified live in the control, so RecreateWnd keeps them.
//
// Text messages carry UTF-8 (WM_GETTEXT, WM_GETTEXTLENGTH and EM_GETLINE
// count bytes); positions (EM_GETSEL, EM_SETSEL, EM_LINEINDEX …) count
// characters (code points). EM_POSFROMCHAR also answers for the position
// after the last character, where the caret stands at the end.
class TCustomEdit : public TWinControl {
  VX_CLASS(TCustomEdit, TWinControl)
 public:
  explicit TCustomEdit(TComponent* AOwner);
  ~TCustomEdit() override;

  void Clear();
  void ClearSelection();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  void Undo();
  void ClearUndo();
  bool CanUndo();
  void SelectAll();
  void DefaultHandler(TMessage& Message) override;
  void WndProc(TMessage& Message) override;

  bool Modified() const { return FBuffer.Modified(); }
  void SetModified(bool Value) { FBuffer.SetModified(Value); }
  // The selection, in characters.
  Integer SelStart() { return GetSelStart(); }
  virtual void SetSelStart(Integer Value);
  Integer SelLength() { return GetSelLength(); }
  virtual void SetSelLength(Integer Value);
  String SelText() { return GetSelText(); }
  virtual void SetSelText(const String& Value);

  // A single-line edit with a border takes the height its font needs.
  bool AutoSize() const override { return FAutoSizeHeight; }
  void SetAutoSize(bool Value) override;
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase Value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  // 0: no limit. Shortening does not cut the text, as in the class library.
  Integer MaxLength() const { return FMaxLength; }
  void SetMaxLength(Integer Value);
  bool NumbersOnly() const { return FNumbersOnly; }
  void SetNumbersOnly(bool Value);
  bool OEMConvert() const { return FOEMConvert; }
  void SetOEMConvert(bool Value) { FOEMConvert = Value; }
  Char PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(Char Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  String TextHint() const { return FTextHint; }
  void SetTextHint(const String& Value);
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

  // What Enter types into a multi-line edit, and what the lines are joined with.
  virtual std::u32string LineBreakChars() const { return U"\r\n"; }
  // The text model (what the window shows), for the controls built on it.
  const TEditBuffer& Buffer() const { return FBuffer; }

 protected:
  friend class TPublisher<TCustomEdit>;

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  // EN_CHANGE arrived: OnChange.
  virtual void Change();
  virtual void DoSetMaxLength(Integer Value);
  virtual Integer GetSelLength();
  virtual Integer GetSelStart();
  virtual String GetSelText();
  String GetText() override;
  void PaintWindow(HDC DC) override;
  void Dispatch(TMessage& Message) override;
  void WMGetDlgCode(TMessage& Message) override;
  void WMSetText(TMessage& Message) override;
  void WMGetText(TMessage& Message) override;
  void WMGetTextLength(TMessage& Message) override;
  void CMEnter(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMColorChanged(TMessage& Message) override;
  virtual void CNCommand(TMessage& Message);
  void WMSize(TMessage& Message) override;

  // What the window does with a message the edit answers; false for others.
  virtual bool EditWindowProc(TMessage& Message);
  // The window's style bits as they stand (ES_*), without a window too.
  DWORD EditStyle() const;
  bool IsMultiLine() const { return (EditStyle() & ES_MULTILINE) != 0; }
  // Replaces the selection as the user does (limit, case, ES_NUMBER), with
  // undo and EN_CHANGE; false when nothing changed.
  bool UserReplaceSel(const std::u32string& S, bool CanUndo = true);
  // The text changed: lay out again, keep the caret visible, redraw, and
  // (with Notify) send EN_UPDATE and EN_CHANGE to the parent.
  virtual void TextChanged(bool Notify = true);
  // The selection or caret moved: keep it visible and redraw.
  virtual void SelectionChanged();
  // The clipboard's text (CF_UNICODETEXT), empty when there is none.
  String ClipboardText();
  // Sends an EN_* notification through WM_COMMAND to the parent window.
  void NotifyParent(WORD Code);
  // Layout and geometry.
  void Relayout();
  // The formatting rectangle (EM_SETRECT's, or the client area less the
  // margins), in client coordinates.
  TRect FormatRect();
  // The height of the control's font: that of every line of a plain edit.
  Integer LineHeight();
  // How far the top of line Line is below the top of the first line
  // (0 <= Line <= the line count, which gives the bottom of the last line).
  // A plain edit's lines all take its font's height; a descendant whose
  // lines differ (the rich edit) answers for each.
  virtual Integer LineTop(Integer Line);
  // How far the baseline of line Line is below the line's top.
  virtual Integer LineAscent(Integer Line);
  Integer LineBoxHeight(Integer Line) { return LineTop(Line + 1) - LineTop(Line); }
  // The line whose box holds the point Offset pixels below the first line's
  // top; the first or the last line for points above or below them all.
  Integer LineAtOffset(Integer Offset);
  // A memory DC with the control's font selected, for measuring text.
  HDC MeasureDC();
  // Width of Count characters of the buffer's text from S.
  virtual Integer TextWidth(const char32_t* S, Integer Count);
  // Where a line starts within the formatting rectangle, given the room it leaves.
  virtual Integer LineAlignOffset(Integer Line, Integer FreeWidth);
  // Draws the characters [From, To) of one line whose top is at Y, selected or not.
  virtual void PaintText(HDC DC, Integer From, Integer To, Integer Y, bool Selected);

  // Client point of the top left of character Pos (Pos may be the text's
  // length: after the last character), and the character boundary nearest
  // to a client point, with its line.
  TPoint PosFromChar(Integer Pos);
  Integer CharFromPos(TPoint P, Integer* Line = nullptr);
  void ScrollCaret();
  void UpdateCaret();
  Integer VisibleLineCount();
  // The characters shown (PasswordChar instead of the text).
  bool ShowsPassword() const { return FPasswordChar != 0 && (FStyleCache & ES_MULTILINE) == 0; }
  TEditBuffer& EditBuffer() { return FBuffer; }
  Integer TopLine() const { return FTopLine; }
  void SetTopLine(Integer Value);
  // The fixed height of a single-line bordered edit that sizes itself; run
  // whenever the font, the border or the window changes. A descendant with
  // more to fit in (an image) measures it itself.
  virtual void UpdateHeight();

 private:
  void EditKeyDown(Word Key, TShiftState Shift);
  void EditChar(Char C);
  void EditMouse(TMessage& Message);
  void CopySelection();
  bool PasteText();
  std::u32string ApplyCharCase(const std::u32string& S) const;
  void UpdateStyle();
  void ReleaseMeasureDC();
  // The first top line that shows line Line whole (Line itself when it is
  // higher than the formatting rectangle).
  Integer TopLineShowing(Integer Line);
  // (Re)creates the caret at the height of the caret's line; Show shows it too.
  void MakeCaret(bool Show);

  TEditBuffer FBuffer;
  bool FAutoSizeHeight = true;
  bool FAutoSelect = true;
  TBorderStyle FBorderStyle = bsSingle;
  TEditCharCase FCharCase = ecNormal;
  bool FHideSelection = true;
  Integer FMaxLength = 0;
  bool FNumbersOnly = false;
  bool FOEMConvert = false;
  Char FPasswordChar = 0;
  bool FReadOnly = false;
  TAlignment FAlignment = taLeftJustify;
  String FTextHint;
  TNotifyEvent FOnChange;
  // The formatting rectangle set by EM_SETRECT (empty: the client area less the margins).
  TRect FUserRect;
  bool FHasUserRect = false;
  Integer FLeftMargin = 1, FRightMargin = 1;
  Integer FScrollX = 0;
  Integer FTopLine = 0;
  bool FCaretCreated = false;
  // The caret is as high as the line it stands in.
  Integer FCaretHeight = 0;
  bool FMouseSelecting = false;
  HDC FMeasureDC = nullptr;
  HGDIOBJ FMeasureOldFont = nullptr;
  bool FCreating = false;
  bool FRefocusing = false;
  // The style bits of the last EditStyle(), for the drawing code that runs often.
  DWORD FStyleCache = 0;
};

// The edit as forms use it, with its properties published.
class TEdit : public TCustomEdit {
  VX_CLASS(TEdit, TCustomEdit)
 public:
  explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

// The lines of a memo, read and changed through the edit messages (the
// class library's memo strings).
class TMemoStrings : public TStrings {
  VX_CLASS(TMemoStrings, TStrings)
 public:
  explicit TMemoStrings(TCustomEdit* AMemo) : FMemo(AMemo) {}
  void Clear() override;
  void Delete(Integer Index) override;
  void Insert(Integer Index, const String& S) override;

 protected:
  String Get(Integer Index) const override;
  Integer GetCount() const override;
  void Put(Integer Index, const String& S) override;
  String GetTextStr() const override;
  void SetTextStr(const String& Value) override;
  TCustomEdit* Memo() const { return FMemo; }

 private:
  LRESULT Perform(UINT Msg, WPARAM W, LPARAM L) const { return FMemo->Perform(Msg, W, L); }
  Integer LineIndex(Integer Line) const;
  Integer LineLength(Integer Pos) const;
  void ReplaceRange(Integer Start, Integer End, const String& S);

  TCustomEdit* FMemo;
};

// A multi-line edit: Lines is the text line by line; WordWrap wraps at the
// width of the formatting rectangle; WantReturns and WantTabs decide whether
// Enter and Tab are typed into it or left to the form.
class TCustomMemo : public TCustomEdit {
  VX_CLASS(TCustomMemo, TCustomEdit)
 public:
  explicit TCustomMemo(TComponent* AOwner);
  ~TCustomMemo() override;

  // The lines as the window shows them (wrapped lines count as lines, as
  // EM_GETLINECOUNT counts them); a last empty line after a final line
  // break is not counted.
  TStrings* Lines() const { return FLines.get(); }
  void SetLines(TStrings* Value);
  // Column (X) and line (Y) of the caret.
  TPoint CaretPos();
  void SetCaretPos(const TPoint& Value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool Value) { FWantReturns = Value; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value) { FWantTabs = Value; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);

 protected:
  friend class TPublisher<TCustomMemo>;
  void CreateParams(TCreateParams& Params) override;
  void KeyPress(Char& Key) override;
  void WMGetDlgCode(TMessage& Message) override;
  // The memo's lines object (the rich edit gives its own).
  void SetLinesObject(std::unique_ptr<TStrings> Value) { FLines = std::move(Value); }

 private:
  std::unique_ptr<TStrings> FLines;
  TScrollStyle FScrollBars = ssNone;
  bool FWantReturns = true;
  bool FWantTabs = false;
  bool FWordWrap = true;
};

// The memo as forms use it, with its properties published.
class TMemo : public TCustomMemo {
  VX_CLASS(TMemo, TCustomMemo)
 public:
  explicit TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}
};

// ---- labels, buttons, check boxes, lists, scroll bar ----

VX_ENUM_NAMES(TTextLayout, tlTop, tlCenter, tlBottom)

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
VX_ENUM_NAMES(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)

// Whether the "&" hot key of Str is the character VK (compared without case).
bool IsAccel(Word VK, const String& Str);

using TDrawItemEvent =
    std::function<void(TWinControl* Control, Integer Index, TRect Rect, TOwnerDrawState State)>;

// A caption without a window: it draws its text (with "&" accelerators)
// and, on Alt plus its accelerator, focuses FocusControl. AutoSize fits the
// bounds to the text.
class TCustomLabel : public TGraphicControl {
  VX_CLASS(TCustomLabel, TGraphicControl)
 public:
  explicit TCustomLabel(TComponent* AOwner);

  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  void SetAutoSize(bool Value) override;

 protected:
  friend class TPublisher<TCustomLabel>;
  void Paint() override;
  void Dispatch(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;
  void CMTextChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  // Draws (or with DT_CALCRECT measures) the caption into Rect.
  virtual void DoDrawText(TRect& Rect, UINT Flags);
  virtual void AdjustBounds();
  UINT DrawTextBiDiModeFlags(UINT Flags) const;

 private:
  TWinControl* FFocusControl = nullptr;
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FShowAccelChar = true;
  bool FTransparent = false;
  bool FWordWrap = false;
};

class TLabel : public TCustomLabel {
  VX_CLASS(TLabel, TCustomLabel)
 public:
  explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};

enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };
VX_ENUM_NAMES(TStaticBorderStyle, sbsNone, sbsSingle, sbsSunken)

// A label with a window of its own (it can sit over windowed controls and
// has a border); Alt plus its accelerator focuses FocusControl.
class TCustomStaticText : public TCustomControl {
  VX_CLASS(TCustomStaticText, TCustomControl)
 public:
  explicit TCustomStaticText(TComponent* AOwner);

  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  TStaticBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TStaticBorderStyle Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);

 protected:
  friend class TPublisher<TCustomStaticText>;
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CMDialogChar(TMessage& Message) override;
  void CMTextChanged(TMessage& Message) override;

 private:
  TWinControl* FFocusControl = nullptr;
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  TStaticBorderStyle FBorderStyle = sbsNone;
  bool FShowAccelChar = true;
};

class TStaticText : public TCustomStaticText {
  VX_CLASS(TStaticText, TCustomStaticText)
 public:
  explicit TStaticText(TComponent* AOwner) : TCustomStaticText(AOwner) {}
};

// The base of push buttons, check boxes and radio buttons: a focusable
// control that draws itself and is pressed with the mouse or Space.
class TButtonControl : public TCustomControl {
  VX_CLASS(TButtonControl, TCustomControl)
 public:
  explicit TButtonControl(TComponent* AOwner);

  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  // Pressed: the mouse or Space holds it down.
  bool Pressed() const { return FPressed; }

 protected:
  friend class TPublisher<TButtonControl>;
  virtual bool GetChecked() { return false; }
  virtual void SetChecked(bool Value) { (void)Value; }
  // What a completed press (mouse up inside, Space up, BM_CLICK) does.
  virtual void Activate() { Click(); }
  bool ClicksDisabled() const { return FClicksDisabled; }
  void SetClicksDisabled(bool Value) { FClicksDisabled = Value; }
  void SetPressed(bool Value);

  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void Dispatch(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  void CMDialogChar(TMessage& Message) override;
  void CMTextChanged(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMFocusChanged(TMessage& Message) override;
  // Draws the caption into R (grayed when disabled), with accelerators.
  void DrawCaption(TCanvas* ACanvas, TRect R, UINT Flags);

 private:
  bool FWordWrap = false;
  bool FPressed = false;
  bool FMouseDown = false;
  bool FSpaceDown = false;
  bool FClicksDisabled = false;
};

// A push button. A click sets the parent form's ModalResult to the
// button's (closing a modal form); Enter clicks the default button (or
// the focused button), Escape the cancel button, through CM_DIALOGKEY.
class TCustomButton : public TButtonControl {
  VX_CLASS(TCustomButton, TButtonControl)
 public:
  explicit TCustomButton(TComponent* AOwner);

  void Click() override;
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  // Whether Enter clicks it now: it is focused, or it is the default
  // button and no other button has the focus.
  bool Active() const { return FActive; }

 protected:
  friend class TPublisher<TCustomButton>;
  void Paint() override;
  void Dispatch(TMessage& Message) override;
  void CMDialogKey(TMessage& Message) override;
  void CMFocusChanged(TMessage& Message) override;
  void WMGetDlgCode(TMessage& Message) override;
  void SetButtonStyle(bool ADefault);
  // The face without the caption (TBitBtn draws its glyph on it); the room left.
  TRect DrawButtonFace(TCanvas* ACanvas);

 private:
  bool FDefault = false;
  bool FCancel = false;
  bool FActive = false;
  TModalResult FModalResult = mrNone;
};

class TButton : public TCustomButton {
  VX_CLASS(TButton, TCustomButton)
 public:
  explicit TButton(TComponent* AOwner) : TCustomButton(AOwner) {}
};

// A box with a check mark and a caption. Space or a click toggles it;
// with AllowGrayed the third state (cbGrayed) joins the cycle, in the
// class library's order unchecked, grayed, checked. Setting the state
// runs OnClick, as in the class library.
class TCustomCheckBox : public TButtonControl {
  VX_CLASS(TCustomCheckBox, TButtonControl)
 public:
  explicit TCustomCheckBox(TComponent* AOwner);

  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState Value);
  bool Checked() { return GetChecked(); }
  void SetChecked(bool Value) override { SetState(Value ? cbChecked : cbUnchecked); }
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  // taRightJustify: the caption right of the box (the default); taLeftJustify: left of it.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

 protected:
  friend class TPublisher<TCustomCheckBox>;
  bool GetChecked() override { return FState == cbChecked; }
  void Activate() override { Toggle(); }
  virtual void Toggle();
  void Paint() override;
  void Dispatch(TMessage& Message) override;
  void WMGetDlgCode(TMessage& Message) override;

 private:
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
  TAlignment FAlignment = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
  VX_CLASS(TCheckBox, TCustomCheckBox)
 public:
  explicit TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
};

// One of a group of choices: checking it unchecks the radio buttons beside
// it (same parent); the arrow keys move the focus and the check within
// the group. Only the checked one is a tab stop.
class TRadioButton : public TButtonControl {
  VX_CLASS(TRadioButton, TButtonControl)
 public:
  explicit TRadioButton(TComponent* AOwner);

  bool Checked() { return FChecked; }
  void SetChecked(bool Value) override;
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

 protected:
  friend class TPublisher<TRadioButton>;
  bool GetChecked() override { return FChecked; }
  void Activate() override { SetChecked(true); }
  void Paint() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void WMGetDlgCode(TMessage& Message) override;

 private:
  bool FChecked = false;
  TAlignment FAlignment = taRightJustify;
};

// A frame with a caption round a group of controls; Alt plus its
// accelerator focuses the first of them.
class TCustomGroupBox : public TCustomControl {
  VX_CLASS(TCustomGroupBox, TCustomControl)
 public:
  explicit TCustomGroupBox(TComponent* AOwner);

 protected:
  friend class TPublisher<TCustomGroupBox>;
  void AdjustClientRect(TRect& Rect) override;
  void Paint() override;
  void CMDialogChar(TMessage& Message) override;
  void CMTextChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  Integer CaptionHeight();
};

class TGroupBox : public TCustomGroupBox {
  VX_CLASS(TGroupBox, TCustomGroupBox)
 public:
  explicit TGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {}
};

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw };
VX_ENUM_NAMES(TListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw)

// The items of a list box or combo box, read and changed through the
// control's LB_* or CB_* messages (which a derived control may answer).
class TListControlStrings : public TStrings {
  VX_CLASS(TListControlStrings, TStrings)
 public:
  // The messages of one kind of list control.
  struct TMessages {
    UINT AddString, InsertString, DeleteString, ResetContent, GetCount, GetText, GetTextLen, GetItemData,
        SetItemData, FindStringExact;
    LRESULT Err;
  };
  TListControlStrings(TWinControl* AControl, const TMessages& AMessages) : FControl(AControl), FMsgs(AMessages) {}
  Integer Add(const String& S) override;
  void Clear() override;
  void Delete(Integer Index) override;
  void Insert(Integer Index, const String& S) override;
  Integer IndexOf(const String& S) const override;

 protected:
  String Get(Integer Index) const override;
  Integer GetCount() const override;
  TObject* GetObject(Integer Index) const override;
  void PutObject(Integer Index, TObject* AObject) override;
  void Put(Integer Index, const String& S) override;
  void SetUpdateState(bool Updating) override;

 private:
  LRESULT Perform(UINT Msg, WPARAM W, LPARAM L) const { return FControl->Perform(Msg, W, L); }
  void CheckIndex(Integer Index) const;
  TWinControl* FControl;
  TMessages FMsgs;
};

// The items of a list box or combo box as the control keeps them.
struct TListItemEntry {
  String Text;
  TObject* Data = nullptr;
  bool Selected = false;
};
// Shared by the list box and the combo box's list: the items and their
// message answers (LB_* / CB_* of the same meaning).
class TListItemStore {
 public:
  std::vector<TListItemEntry>& Items() { return FItems; }
  const std::vector<TListItemEntry>& Items() const { return FItems; }
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  bool Valid(Integer Index) const { return Index >= 0 && Index < Count(); }
  // Sorted: new items go in place (compared without case). Turning it on
  // sorts the items; Selected (an index or -1) follows its item.
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value, Integer& Selected);
  // Insert at Index (-1: the end; sorted: in place); the index used.
  Integer Insert(Integer Index, const String& S);
  // The first item from Start + 1 on (wrapping) that starts with (or equals) S, case ignored; -1 when none.
  Integer Find(Integer Start, const String& S, bool Exact) const;

 private:
  std::vector<TListItemEntry> FItems;
  bool FSorted = false;
};

// A list of strings to pick one (or, with MultiSelect, several) from. The
// control is its own list window: it keeps the items and answers the LB_*
// messages, which Items sends; LBN_SELCHANGE and LBN_DBLCLK reach Click
// and DblClick through the parent.
class TCustomListBox : public TCustomControl {
  VX_CLASS(TCustomListBox, TCustomControl)
 public:
  explicit TCustomListBox(TComponent* AOwner);
  ~TCustomListBox() override;

  TStrings* Items() const { return FItemsObject.get(); }
  void SetItems(TStrings* Value) { FItemsObject->Assign(Value); }
  Integer Count() { return Items()->Count(); }
  Integer ItemIndex();
  void SetItemIndex(Integer Value);
  Integer TopIndex();
  void SetTopIndex(Integer Value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  bool ExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool Value) { FExtendedSelect = Value; }
  bool Selected(Integer Index);
  void SetSelected(Integer Index, bool Value);
  Integer SelCount();
  bool Sorted() const { return FStore.Sorted(); }
  void SetSorted(bool Value);
  TListBoxStyle Style() const { return FStyle; }
  void SetStyle(TListBoxStyle Value);
  Integer ItemHeight();
  void SetItemHeight(Integer Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  void Clear() { Items()->Clear(); }
  void ClearSelection();
  void SelectAll();
  void DeleteSelected();
  TRect ItemRect(Integer Index);
  // The item at a client point (-1 outside the items, unless Existing is false: the nearest).
  Integer ItemAtPos(const TPoint& Pos, bool Existing);
  const TDrawItemEvent& OnDrawItem() const { return FOnDrawItem; }
  void SetOnDrawItem(TDrawItemEvent Value) { FOnDrawItem = std::move(Value); }

 protected:
  friend class TPublisher<TCustomListBox>;
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  virtual void DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State);
  void Dispatch(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void WMGetDlgCode(TMessage& Message) override;
  void WMSetFocus(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  void WMLButtonDblClk(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void CreateWnd() override;
  void Resize() override;
  // Scrolls the items by lines, pages or to the thumb (LParam 0: the own bar).
  void WMVScroll(TMessage& Message) override;
  virtual void CNCommand(TMessage& Message);
  // The list window's answer to an LB_* message; false for other messages.
  bool ListWindowProc(TMessage& Message);
  Integer VisibleCount();

 private:
  // The vertical window bar: range = the items, page = the visible ones,
  // position = TopIndex; hidden while all items fit.
  void UpdateScrollBar();
  void MoveCaret(Integer NewIndex, TShiftState Shift, bool Toggle = false);
  void SelectRange(Integer From, Integer To, bool Value);
  void ScrollIntoView(Integer Index);
  void NotifySelChange();
  Integer DefaultItemHeight();

  std::unique_ptr<TStrings> FItemsObject;
  TListItemStore FStore;
  Integer FItemIndex = -1;  // the single selection (LB_GETCURSEL)
  Integer FCaretIndex = 0;
  Integer FAnchorIndex = 0;
  Integer FTopIndex = 0;
  Integer FItemHeight = 0;  // 0: from the font
  bool FMultiSelect = false;
  bool FExtendedSelect = true;
  bool FMouseSelecting = false;
  TListBoxStyle FStyle = lbStandard;
  TBorderStyle FBorderStyle = bsSingle;
  TDrawItemEvent FOnDrawItem;
};

class TListBox : public TCustomListBox {
  VX_CLASS(TListBox, TCustomListBox)
 public:
  explicit TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
VX_ENUM_NAMES(TComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable)

class TComboEdit;
class TComboListWindow;

// An edit (csDropDown, csSimple) or a fixed text (csDropDownList and the
// owner-drawn styles) with a list of items below it: a popup window drawn
// by the control that Alt+Down or F4 opens and Enter or Escape closes
// (csSimple shows the list always). The control answers the CB_* messages
// that Items sends. AutoComplete selects the first item that starts with
// what was typed.
class TCustomComboBox : public TCustomControl {
  VX_CLASS(TCustomComboBox, TCustomControl)
 public:
  explicit TCustomComboBox(TComponent* AOwner);
  ~TCustomComboBox() override;

  TStrings* Items() const { return FItemsObject.get(); }
  void SetItems(TStrings* Value) { FItemsObject->Assign(Value); }
  Integer ItemIndex() { return static_cast<Integer>(Perform(CB_GETCURSEL)); }
  void SetItemIndex(Integer Value);
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle Value);
  Integer DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(Integer Value);
  bool DroppedDown() const { return FList != nullptr && FDropped; }
  void SetDroppedDown(bool Value);
  bool AutoComplete() const { return FAutoComplete; }
  void SetAutoComplete(bool Value) { FAutoComplete = Value; }
  bool Sorted() const { return FStore.Sorted(); }
  void SetSorted(bool Value);
  Integer ItemHeight();
  void SetItemHeight(Integer Value);
  Integer MaxLength() const { return FMaxLength; }
  void SetMaxLength(Integer Value);
  // The edit part (nullptr for the styles without one).
  TCustomEdit* EditControl() const;
  Integer SelStart();
  Integer SelLength();
  void SelectAll();
  void Clear();

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
  const TNotifyEvent& OnSelect() const { return FOnSelect; }
  void SetOnSelect(TNotifyEvent Value) { FOnSelect = std::move(Value); }
  const TNotifyEvent& OnDropDown() const { return FOnDropDown; }
  void SetOnDropDown(TNotifyEvent Value) { FOnDropDown = std::move(Value); }
  const TNotifyEvent& OnCloseUp() const { return FOnCloseUp; }
  void SetOnCloseUp(TNotifyEvent Value) { FOnCloseUp = std::move(Value); }
  const TDrawItemEvent& OnDrawItem() const { return FOnDrawItem; }
  void SetOnDrawItem(TDrawItemEvent Value) { FOnDrawItem = std::move(Value); }

 protected:
  friend class TPublisher<TCustomComboBox>;
  friend class TComboEdit;
  friend class TComboListWindow;
  void CreateWnd() override;
  void Paint() override;
  String GetText() override;
  void Dispatch(TMessage& Message) override;
  void WMSetText(TMessage& Message) override;
  void WMGetDlgCode(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  void WMSetFocus(TMessage& Message) override;
  void WMSize(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  virtual void Change();
  virtual void Select();
  virtual void DropDown();
  virtual void CloseUp();
  virtual void DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State);
  virtual void CNCommand(TMessage& Message);
  // The combo window's answer to a CB_* message; false for other messages.
  bool ComboWindowProc(TMessage& Message);
  bool HasEdit() const { return FStyle == csDropDown || FStyle == csSimple; }
  TRect ButtonRect();
  TRect EditRect();

 private:
  void UpdateEdit();
  void SelectItem(Integer Index, bool Notify);
  void CloseList(bool Accept);
  void NotifyParent(WORD Code);
  // The edit part's key: true when the combo used it.
  bool EditKeyDown(Word Key, TShiftState Shift);
  void EditChanged();
  void AutoCompleteChar(Char Key);
  Integer DefaultItemHeight();
  void ListPaint(HDC DC, const TRect& Client);

  std::unique_ptr<TStrings> FItemsObject;
  TListItemStore FStore;
  TComboBoxStyle FStyle = csDropDown;
  Integer FItemIndex = -1;
  Integer FDropDownCount = 8;
  Integer FItemHeight = 0;
  Integer FMaxLength = 0;
  bool FAutoComplete = true;
  bool FDropped = false;
  bool FInEditChange = false;
  Integer FHotIndex = -1;     // the list's highlighted item while dropped
  Integer FListTop = 0;       // the list's first shown item
  String FText;               // the text of the styles without an edit
  String FTypedPrefix;        // AutoComplete of csDropDownList
  UInt64 FLastTypeTick = 0;
  TComboEdit* FEdit = nullptr;
  std::unique_ptr<TComboListWindow> FList;
  TNotifyEvent FOnChange, FOnSelect, FOnDropDown, FOnCloseUp;
  TDrawItemEvent FOnDrawItem;
};

class TComboBox : public TCustomComboBox {
  VX_CLASS(TComboBox, TCustomComboBox)
 public:
  explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};

enum TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
VX_ENUM_NAMES(TScrollCode, scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom,
              scEndScroll)
using TScrollEvent = std::function<void(TObject* Sender, TScrollCode ScrollCode, Integer& ScrollPos)>;

// A scroll bar control: arrows, page areas (both repeating while held, on
// the clock's timer) and a thumb to drag; the keys do the same. Every step
// runs OnScroll with its code and then sets Position; releasing the mouse
// or key ends with scEndScroll.
class TScrollBar : public TCustomControl {
  VX_CLASS(TScrollBar, TCustomControl)
 public:
  explicit TScrollBar(TComponent* AOwner);
  ~TScrollBar() override;

  TScrollBarKind Kind() const { return FKind; }
  void SetKind(TScrollBarKind Value);
  Integer Min() const { return FMin; }
  void SetMin(Integer Value) { SetParams(FPosition, Value, FMax); }
  Integer Max() const { return FMax; }
  void SetMax(Integer Value) { SetParams(FPosition, FMin, Value); }
  Integer Position() const { return FPosition; }
  void SetPosition(Integer Value) { SetParams(Value, FMin, FMax); }
  Integer PageSize() const { return FPageSize; }
  void SetPageSize(Integer Value);
  Integer SmallChange() const { return FSmallChange; }
  void SetSmallChange(Integer Value) { FSmallChange = Value; }
  Integer LargeChange() const { return FLargeChange; }
  void SetLargeChange(Integer Value) { FLargeChange = Value; }
  // Raises EInvalidOperation "Scrollbar property out of range" when
  // AMax < AMin; the position is kept within the range.
  void SetParams(Integer APosition, Integer AMin, Integer AMax);
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
  const TScrollEvent& OnScroll() const { return FOnScroll; }
  void SetOnScroll(TScrollEvent Value) { FOnScroll = std::move(Value); }

  // The parts, in client coordinates.
  TRect ArrowRect(bool Second);
  TRect ThumbRect();

 protected:
  friend class TPublisher<TScrollBar>;
  virtual void Change();
  virtual void Scroll(TScrollCode ScrollCode, Integer& ScrollPos);
  // One step as the class library's scroll bar takes it (OnScroll, then Position).
  void DoScroll(TScrollCode Code, Integer TrackPos = 0);
  void Paint() override;
  void Dispatch(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void WMGetDlgCode(TMessage& Message) override;
  void Loaded() override;

 private:
  enum THitPart { hpNone, hpArrow1, hpPage1, hpThumb, hpPage2, hpArrow2 };
  THitPart HitTest(const TPoint& P);
  Integer ArrowSize();
  Integer TrackLength();
  Integer ThumbLength();
  Integer MaxPosition() const;
  Integer PosFromThumb(Integer ThumbStart);
  void RepeatStep();
  void StopTracking();

  TScrollBarKind FKind = sbHorizontal;
  Integer FMin = 0, FMax = 100, FPosition = 0, FPageSize = 0;
  Integer FSmallChange = 1, FLargeChange = 1;
  THitPart FTracking = hpNone;
  THitPart FHot = hpNone;  // the part under the mouse while tracking
  TPoint FMousePos;
  Integer FThumbGrab = 0;
  Integer FTrackPos = 0;
  bool FKeyScrolling = false;
  bool FTimerOn = false;
  TNotifyEvent FOnChange;
  TScrollEvent FOnScroll;
};

// ---- list-box data events ----

// A virtual list box asks its owner for the text or the object of the item
// at Index (Control is the list box).
using TLBGetDataEvent = std::function<void(TWinControl* Control, Integer Index, String& Data)>;
using TLBGetDataObjectEvent = std::function<void(TWinControl* Control, Integer Index, TObject*& DataObject)>;

}  // namespace vx
