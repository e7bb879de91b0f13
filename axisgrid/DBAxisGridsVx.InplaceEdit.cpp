// The axis grid's in-place editor: loading a cell, its edit style and
// active list, geometry and image, keys, incremental search, clipboard and
// focus. Drop-downs, edit buttons and recent values are in
// DBAxisGridsVx.InplaceEditDropDown.cpp.

#include <algorithm>
#include <climits>

#include "axisgrid/DBAxisGridsVx.h"
#include "platform/db/DataSet.h"
#include "platform/db/MaskUtils.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/ImeSettings.h"
#include "platform/vcl/Menus.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Messages.h"
#include "platform/win/Windows.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBAxisGridnplaceEditCoreControl)
VX_IMPLEMENT_CLASS(TDBAxisGridInplaceEdit)

namespace DBAxisGridsVx {
// The Alt styles are grouped with their plain counterparts, so the key handling need not tell them
// apart.
bool IsListEditStyle(TEditStyle Style) {
  return Style == esLookupDataList || Style == esAltLookupDataList || Style == esDataList || Style == esAltDataList;
}
bool IsPickEditStyle(TEditStyle Style) { return Style == esPickList || Style == esAltPickList; }
bool IsCalendarEditStyle(TEditStyle Style) { return Style == esDateCalendar || Style == esAltCalendar; }
}  // namespace DBAxisGridsVx

namespace ax = DBAxisGridsVx;

namespace {

bool IsPickBarType(TAxisBarVxType T) { return T == ctPickList || T == ctKeyPickList; }

// The date-time types a calendar edits: not the Oracle and offset time
// stamps; the date calendar not the time either.
bool IsDateOrTimeFieldType(TFieldType T) {
  return IsDateTimeFieldType(T) && T != ftOraTimeStamp && T != ftTimeStampOffset;
}

bool IsDateFieldType(TFieldType T) { return IsDateOrTimeFieldType(T) && T != ftTime; }

bool LookupActive(TAxisBarVx* Bar) { return Bar->LookupParams()->LookupActive(); }

bool BarNamesDropDownForm(TAxisBarVx* Bar) {
  TDropDownFormCallParamsVx* P = Bar->EditButton()->DropDownFormParams();
  return P && (P->DropDownForm() || !P->DropDownFormClassName().empty());
}

// The first Count characters and the characters from Index (0-based) on.
String LeftChars(const String& S, Integer Count) { return Count <= 0 ? String() : Copy(S, 1, Count); }
// Copy counts from 1, hence the added one: CharsFrom of "abcd" from index 1 gives "bcd".
String CharsFrom(const String& S, Integer Index) { return Copy(S, Index + 1, INT_MAX); }

bool ExactlyCtrl(TShiftState Shift) {
  return Shift.Contains(ssCtrl) && !Shift.Contains(ssShift) && !Shift.Contains(ssAlt);
}

bool NoModifiers(TShiftState Shift) {
  return !Shift.Contains(ssCtrl) && !Shift.Contains(ssShift) && !Shift.Contains(ssAlt);
}

// The edit button with the short cut: the main button first, then the
// further buttons in order.
TEditButtonVx* EditButtonByShortCut(TAxisBarVx* Bar, TShortCut Key) {
  // Zero is an unset short cut and would otherwise match a button that has none.
  if (Key == 0) return nullptr;
  if (Bar->EditButton() && Bar->EditButton()->ShortCut() == Key) return Bar->EditButton();
  for (Integer I = 0; I < Bar->EditButtons()->Count(); ++I)
    if (Bar->EditButtons()->EditButton(I)->ShortCut() == Key) return Bar->EditButtons()->EditButton(I);
  return nullptr;
}

bool ClipboardHoldsText() {
  return IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(CF_OEMTEXT) ||
         IsClipboardFormatAvailable(CF_UNICODETEXT);
}

}  // namespace

// The order of the tests is the precedence: an active lookup beats a pick list, which beats a data
// list, then dates and forms. A style set on the button narrows the choice, and only cbsAuto can
// end in a simple editor by itself when nothing applies.
ax::TEditStyle GetColumnEditStile(TAxisBarVx* AxisBar) {
  if (!AxisBar) return ax::esSimple;
  const TAxisBarVxType T = AxisBar->GetBarType();
  const bool Lookup = LookupActive(AxisBar);
  // A read-only bar does not count as a pick list here, so with cbsDropDown it falls through to
  // esDropDown.
  const bool Pick = IsPickBarType(T) && !AxisBar->ReadOnly();
  TField* F = AxisBar->Field();
  switch (AxisBar->EditButton()->AxisBarButtonStyle()) {
    case cbsAuto:
      if (Lookup) return ax::esLookupDataList;
      if (Pick) return ax::esPickList;
      if (T == ctDataList) return ax::esDataList;
      if (F && IsDateFieldType(F->DataType()) && !AxisBar->ReadOnly()) return ax::esDateCalendar;
      if (BarNamesDropDownForm(AxisBar)) return ax::esDropDown;
      return ax::esSimple;
    case cbsEllipsis: return ax::esEllipsis;
    case cbsUpDown: return ax::esUpDown;
    case cbsDropDown:
      if (Lookup) return ax::esLookupDataList;
      if (Pick) return ax::esPickList;
      if (T == ctDataList) return ax::esDataList;
      return ax::esDropDown;
    case cbsAltUpDown: return ax::esAltUpDown;
    case cbsAltDropDown:
      if (Lookup) return ax::esAltLookupDataList;
      if (Pick) return ax::esAltPickList;
      if (T == ctDataList) return ax::esAltDataList;
      // Wider than the automatic case above: time fields are taken too, and the bar's ReadOnly is
      // not asked.
      if (F && IsDateOrTimeFieldType(F->DataType())) return ax::esAltCalendar;
      return ax::esAltDropDown;
    case cbsNone: return ax::esSimple;
  }
  return ax::esSimple;
}

// ---------------------------------------------------------------------------
// Inner edit

TDBAxisGridnplaceEditCoreControl::TDBAxisGridnplaceEditCoreControl(TDBAxisGridInplaceEdit* AOwner)
    : TInplaceEditCoreControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
  FCanvas->SetControl(this);
  SetAutoSize(false);
}

TDBAxisGridnplaceEditCoreControl::~TDBAxisGridnplaceEditCoreControl() = default;

TDBAxisGridInplaceEdit* TDBAxisGridnplaceEditCoreControl::ParentEdit() const {
  // The cast holds because the constructor accepts no other type of owner.
  return static_cast<TDBAxisGridInplaceEdit*>(TInplaceEditCoreControl::ParentEdit());
}

TAxisBarVx* TDBAxisGridnplaceEditCoreControl::AxisBar() const { return ParentEdit()->GetAxisBar(); }

// With -1 the edit control reports the line of the caret, or of the selection's start, counted
// from 0. LineCount counts from 1, which is why WrappedKeyMayLeave adds one before comparing them.
Integer TDBAxisGridnplaceEditCoreControl::CaretLine() {
  return static_cast<Integer>(Perform(EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0));
}

Integer TDBAxisGridnplaceEditCoreControl::LineCount() { return static_cast<Integer>(Perform(EM_GETLINECOUNT, 0, 0)); }

// A multi-line edit wraps its text exactly when it lacks horizontal auto-scrolling, so that style
// bit carries WordWrap. Styles are read when the window is created; a later change needs the
// window recreated, as SetWordWrap does.
void TDBAxisGridnplaceEditCoreControl::CreateParams(TCreateParams& Params) {
  TInplaceEditCoreControl::CreateParams(Params);
  Params.Style |= ES_MULTILINE | WS_CLIPCHILDREN;
  if (ParentEdit()->WordWrap())
    Params.Style = (Params.Style | ES_AUTOVSCROLL) & ~static_cast<DWORD>(ES_AUTOHSCROLL);
  else
    Params.Style |= ES_AUTOVSCROLL | ES_AUTOHSCROLL;
}

void TDBAxisGridnplaceEditCoreControl::CMTextChanged(TMessage& Message) {
  TInplaceEditCoreControl::CMTextChanged(Message);
}

void TDBAxisGridnplaceEditCoreControl::Resize() {
  TInplaceEditCoreControl::Resize();
  if (!HandleAllocated()) return;
  TRect R = ClientRect();
  // Gives the text the whole client area in place of the edit's own inset rectangle. The NP form
  // does not redraw.
  SendMessage(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&R));
}

void TDBAxisGridnplaceEditCoreControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TInplaceEditCoreControl::MouseDown(Button, Shift, X, Y);
  TAxisBarVx* Bar = AxisBar();
  // A double click steps the value forward by one, and with Shift held back by one.
  if (Bar && Shift.Contains(ssDouble) && Bar->DblClickNextVal())
    Bar->SetNextFieldValue(Shift.Contains(ssShift) ? -1.0 : 1.0);
}

bool TDBAxisGridnplaceEditCoreControl::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  TDBAxisGridInplaceEdit* E = ParentEdit();
  // With a list dropped down the wheel belongs to the list, though the focus is still in the edit.
  if (E->DroppedDown() && E->ActiveList()) return E->ActiveListDoMouseWheel(Shift, WheelDelta, MousePos);
  return TInplaceEditCoreControl::DoMouseWheel(Shift, WheelDelta, MousePos);
}

void TDBAxisGridnplaceEditCoreControl::KeyDown(Word& Key, TShiftState Shift) {
  TDBAxisGridInplaceEdit* E = ParentEdit();
  if ((Key == VK_UP || Key == VK_DOWN) && E->WordWrap() && !E->WrappedKeyMayLeave(Key)) {
    // The caret moves between the lines; the grid does not see the key.
    TCustomMaskEdit::KeyDown(Key, Shift);
    return;
  }
  TInplaceEditCoreControl::KeyDown(Key, Shift);
}

namespace {

// The inner edit of the editor takes the input method's mode of the bar
// being edited (by default the grid's) and tells what text its field takes.
void AxisEditorTextInputToWindow(TDBAxisGridInplaceEdit* E) {
  TDBAxisGridnplaceEditCoreControl* Core = E->EditCore();
  if (!Core || !Core->HandleAllocated()) return;
  TAxisBarVx* Bar = E->GetAxisBar();
  TCustomDBAxisGridVx* Grid = E->GetGrid();
  ApplyImeMode(Core->Handle(), Bar ? Bar->ImeMode() : Grid ? Grid->ImeMode() : E->ImeMode());
  SetInputScope(Core->Handle(), FieldInputScope(Bar ? Bar->Field() : nullptr));
}

}  // namespace

// Marks the messages that come from the user's typing or clipboard use, so that the editor can
// tell them from text set by the program. A message taken by EditCoreKeyMessage goes no further
// and skips the recent-values check too.
void TDBAxisGridnplaceEditCoreControl::WndProc(TMessage& Message) {
  TDBAxisGridInplaceEdit* E = ParentEdit();
  if (E->EditCoreKeyMessage(Message)) {
    Message.Result = -1;
    return;
  }
  bool UserInput = false;
  switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case WM_IME_CHAR:
    case WM_IME_COMPOSITION: UserInput = true; break;
    default: break;
  }
  // EN_CHANGE arrives while the message is still being handled, and WMCommand reads this depth
  // then. It is a counter because handling one message can send another.
  if (UserInput) ++FUserInputDepth;
  {
    // The depth is restored even if the handler throws; left raised, it would make each later load
    // of a cell look like typing.
    TScopeGuard Leave([&] {
      if (UserInput) --FUserInputDepth;
    });
    TInplaceEditCoreControl::WndProc(Message);
  }
  // The inner edit is where the editor's focus really arrives.
  if (Message.Msg == WM_SETFOCUS) {
    E->CheckSelectionActive();
    AxisEditorTextInputToWindow(E);
  }
  E->CheckMRUListAfterMessage();
}

// ---------------------------------------------------------------------------
// Editor: construction and state

TDBAxisGridInplaceEdit::TDBAxisGridInplaceEdit(TComponent* AOwner) : TInplaceEdit(AOwner) {
  // EditCore casts to this class's inner edit, so one must be made here: a virtual call in the
  // base constructor would not reach this class's CreateInplaceEditCoreControl.
  RecreateEditCoreControl();
  FLookupSource = new TDataSource(this);
  SetDoubleBuffered(false);
  SetParentDoubleBuffered(false);
  // The box starts hidden and with zero width, so CalcEditRect reserves no room for it. Its events
  // are forwarded to this editor by closures that hold a bare pointer to it.
  FButtonsBox = new TEditButtonsBoxVx(this);
  FButtonsBox->SetVisible(false);
  FButtonsBox->SetBounds(0, 0, 0, 0);
  FButtonsBox->SetParent(this);
  FButtonsBox->SetOnDown([this](TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled) {
    EditButtonDown(Sender, TopButton, AutoRepeat, Handled);
  });
  FButtonsBox->SetOnClick([this](TObject* Sender) { EditButtonClick(Sender); });
  FButtonsBox->SetOnMouseMove(
      [this](TObject* Sender, TShiftState Shift, Integer X, Integer Y) { EditButtonMouseMove(Sender, Shift, X, Y); });
  FButtonsBox->SetOnMouseUp([this](TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    EditButtonMouseUp(Sender, Button, Shift, X, Y);
  });
  FButtonsBox->SetOnCreateEditButtonControl(
      [this](TEditButtonControlVx*& EditButtonControl) { CreateEditButtonControl(EditButtonControl); });
}

TDBAxisGridInplaceEdit::~TDBAxisGridInplaceEdit() {
  // Withdraws the notification, so that a data list that outlives the editor does not call back
  // into it.
  if (FDataList) FDataList->RemoveFreeNotification(this);
  // The box goes while the editor still exists, because its event closures refer to the editor.
  delete FButtonsBox;
  FButtonsBox = nullptr;
}

TInplaceEditCoreControl* TDBAxisGridInplaceEdit::CreateInplaceEditCoreControl() {
  return new TDBAxisGridnplaceEditCoreControl(this);
}

TDBAxisGridnplaceEditCoreControl* TDBAxisGridInplaceEdit::EditCore() const {
  return static_cast<TDBAxisGridnplaceEditCoreControl*>(EditCoreControl());
}

TCustomDBAxisGridVx* TDBAxisGridInplaceEdit::GetGrid() const { return dynamic_cast<TCustomDBAxisGridVx*>(Grid()); }

// Looked up afresh on each call, so the result follows the grid's selection. It is null without an
// axis grid or with no bar selected, and callers must test for that.
TAxisBarVx* TDBAxisGridInplaceEdit::GetAxisBar() const {
  TCustomDBAxisGridVx* G = GetGrid();
  if (!G || !G->AxisBars()) return nullptr;
  const Integer I = G->SelectedIndex();
  if (I < 0 || I >= G->AxisBars()->Count()) return nullptr;
  return G->AxisBars()->Items(I);
}

void TDBAxisGridInplaceEdit::SetEditStyle(ax::TEditStyle Value) {
  FEditStyle = Value;
  Invalidate();
}

// The value is a request: UpdateEditStyle takes it over as it is, or works out a style from the
// first visible button if it is esSimple.
void TDBAxisGridInplaceEdit::SetEditButtonStyle(ax::TEditStyle Value) {
  FEditButtonStyle = Value;
  UpdateEditStyle();
  Invalidate();
}

void TDBAxisGridInplaceEdit::SetWordWrap(bool Value) {
  // UpdateContents calls this for each cell it loads, so the test spares needless recreation of
  // the window.
  if (Value == FWordWrap) return;
  FWordWrap = Value;
  EditCore()->RecreateWnd();
}

// Returns the text without its selected part and leaves the editor as it is; the caller sets the
// result. With "abcdef", SelStart 2 and SelLength 3 it gives "ab" + "f" = "abf".
String TDBAxisGridInplaceEdit::DeleteSeletedText() {
  const String T = Text();
  const Integer Start = std::max<Integer>(0, SelStart());
  return LeftChars(T, Start) + CharsFrom(T, Start + std::max<Integer>(0, SelLength()));
}

void TDBAxisGridInplaceEdit::GetVarValue(Variant& Value) { Value = Variant(Text()); }

void TDBAxisGridInplaceEdit::SetVarValue(const Variant& Value) {
  SetText(VarToStr(Value));
  // The bar gets the text as the editor now holds it, not the value passed in.
  if (TAxisBarVx* Bar = GetAxisBar()) Bar->SetValueAsText(Text());
}

void TDBAxisGridInplaceEdit::UserChange() {
  FUserTextChanged = true;
  UpdateImageIndex();
}

void TDBAxisGridInplaceEdit::WMCommand(TMessage& Message) {
  TInplaceEdit::WMCommand(Message);
  if (HIWORD(Message.WParam) != EN_CHANGE) return;
  // Only the user's own changes open the recent values; loading a cell
  // changes the text too.
  if (EditCore()->FUserInputDepth > 0)
    UserChange();
  else
    UpdateImageIndex();
}

// Pointers to a component that is being freed are dropped here. The tests are separate, without
// else, because one component can be held in two fields, such as FActiveList and FPickList.
void TDBAxisGridInplaceEdit::Notification(TComponent* AComponent, TOperation Operation) {
  TInplaceEdit::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FDataList) {
    if (FActiveList == FDataList) FActiveList = nullptr;
    FDataList = nullptr;
    // Without its data list the list style has nothing to show; an editor being destroyed is left
    // alone.
    if (!ComponentState().Contains(csDestroying)) SetEditStyle(ax::esSimple);
  }
  if (AComponent == FActiveList) FActiveList = nullptr;
  if (AComponent == FPickList) FPickList = nullptr;
  if (AComponent == FPopupCalculator) FPopupCalculator = nullptr;
  if (AComponent == FPopupMonthCalendar) FPopupMonthCalendar = nullptr;
  if (AComponent == FMRUListControl) FMRUListControl = nullptr;
}

void TDBAxisGridInplaceEdit::Invalidate() { TInplaceEdit::Invalidate(); }

void TDBAxisGridInplaceEdit::WndProc(TMessage& Message) { TInplaceEdit::WndProc(Message); }

void TDBAxisGridInplaceEdit::WMPaint(TMessage& Message) { TInplaceEdit::WMPaint(Message); }

void TDBAxisGridInplaceEdit::WMKillFocus(TMessage& Message) { TInplaceEdit::WMKillFocus(Message); }

void TDBAxisGridInplaceEdit::Hide() {
  CloseUp(false);
  TInplaceEdit::Hide();
}

void TDBAxisGridInplaceEdit::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: {
      // A click beside the text (on the image, say) does nothing unless the
      // editor holds the mouse.
      const TRect R = CalcEditRect();
      // The cast to short keeps the sign: a mouse held down and dragged left of the window reports
      // 0xFFFF, which must read as -1 and not 65535.
      const Integer X = static_cast<short>(LOWORD(Message.LParam));
      const bool Captured = HandleAllocated() && GetCapture() == Handle();
      if ((X < R.Left || X >= R.Right) && !Captured) return;
      break;
    }
    default: break;
  }
  TInplaceEdit::DefaultHandler(Message);
}

// ---------------------------------------------------------------------------
// Loading a cell

void TDBAxisGridInplaceEdit::UpdateContents() {
  // Loads the selected cell in a fixed order: style and font, then the cell parameters, which
  // handlers may change, then colour, read-only flag, wrapping, mask and limit, and the text last.
  TCustomDBAxisGridVx* G = GetGrid();
  TAxisBarVx* Bar = GetAxisBar();
  if (!G || !Bar) {
    TInplaceEdit::UpdateContents();
    return;
  }
  SetEditButtonStyle(G->GetInplaceEditStyle(Bar, G->Col(), G->Row()));
  Font()->Assign(Bar->Font());

  const bool Modifiable = Bar->CanModify(false);
  TAxisColCellParamsVx* P = G->GetColCellParamsVx();
  Bar->FillColCellParams(P);
  P->SetBackground(Bar->Color());
  P->SetFont(Font());
  // The values filled in for drawing are replaced by those for editing: the edit text, the
  // editor's own font and the focused state. Handlers called below start from these.
  P->SetState(TGridDrawState() + gdFocused);
  P->SetText(Bar->GetEditText());
  P->SetReadOnly(!Modifiable);
  // GetCellParams can change the colour through this variable, so it is written back to the
  // parameters before the bar's handler sees them.
  TColor Background = P->Background();
  G->GetCellParams(Bar, P->Font(), Background, P->State());
  P->SetBackground(Background);
  if (!G->ComponentState().Contains(csLoading)) Bar->GetColCellParams(true, P);

  SetColor(P->Background());
  // A handler that altered the font in place has changed the editor's own already; only a
  // different font object needs copying.
  if (P->Font() != Font()) Font()->Assign(P->Font());
  FImageIndex = P->ImageIndex();
  // The cell parameters' final read-only flag is the editor's, whoever set
  // it: an application's handler decides both ways.
  SetReadOnly(P->ReadOnly());
  // From here on CanEditModifyText and CanEditAcceptKey obey this flag, until InvalidateEditor
  // clears it.
  FReadOnlyStored = true;

  const TRect Cell = G->CellRect(G->Col(), G->Row(), false, true);
  // Wrapping depends on the height of the cell. It is settled before the text is set, since a
  // change recreates the inner edit's window.
  SetWordWrap(Bar->CurLineWordWrap(Cell.Height()));

  // Emptied first, so that the new mask and limit are not applied to the text of the previous
  // cell.
  SetText(String());
  SetEditMask(Bar->GetEditMask());
  SetMaxLength(G->GetEditLimit());
  SetText(P->Text());

  FMRUList = Bar->MRUList();
  SetEditButtonPressed(false);
  // The editor may keep the focus while it moves to another bar.
  AxisEditorTextInputToWindow(this);
}

// Derives FEditStyle and then lets the active list follow it. A style requested by
// SetEditButtonStyle wins; only without one is the first visible button asked.
void TDBAxisGridInplaceEdit::UpdateEditStyle() {
  if (FEditButtonStyle != ax::esSimple) {
    FEditStyle = FEditButtonStyle;
  } else {
    const Integer First = FirstVisibleButtonIndex();
    // A button that names no style of its own leaves a simple editor, not
    // the style of the cell edited before.
    FEditStyle = ax::esSimple;
    if (First >= 0) {
      TEditButtonVx* B = FButtonsBox->BtnCtlList()[static_cast<std::size_t>(First)].EditButton;
      TAxisBarVx* Bar = GetAxisBar();
      TCustomDBAxisGridVx* G = GetGrid();
      // An entry without a button object is treated as a plain glyph button and leaves the editor
      // simple.
      switch (B ? B->Style() : ebsGlyphVx) {
        case ebsDropDownVx:
        case ebsAltDropDownVx: {
          TField* F = Bar ? Bar->Field() : nullptr;
          if (!F) break;
          TDBLookupDataVx* L = Bar->LookupParams();
          // Once a lookup is set up, the pick list and calendar are not considered: if the lookup
          // cannot be edited, the style stays esSimple.
          if (L->LookupIsSetUp()) {
            bool KeysModifiable = false;
            if (TDataSet* DS = F->DataSet()) {
              TFieldsArrVx Keys;
              DS->GetFieldList(Keys, L->KeyFieldNames());
              KeysModifiable = !Keys.empty() && FieldsCanModify(Keys);
            }
            // ReadOnly counts here only if it was assigned on the bar itself; otherwise the key
            // fields decide.
            const bool BarReadOnly = Bar->AssignedValues().Contains(cvReadOnly) && Bar->ReadOnly();
            if (KeysModifiable && !BarReadOnly && G && !G->ReadOnly() && G->DataLink()->Active() &&
                !G->DataLink()->ReadOnly())
              FEditStyle = ax::esLookupDataList;
          } else if (Bar->PickList()->Count() > 0 && !Bar->ReadOnly()) {
            FEditStyle = ax::esPickList;
          } else if (IsDateOrTimeFieldType(F->DataType()) && !Bar->ReadOnly()) {
            FEditStyle = ax::esDateCalendar;
          } else {
            FEditStyle = ax::esSimple;
          }
          break;
        }
        case ebsEllipsisVx: FEditStyle = ax::esEllipsis; break;
        case ebsUpDownVx: FEditStyle = ax::esUpDown; break;
        case ebsAltUpDownVx: FEditStyle = ax::esAltUpDown; break;
        default: break;
      }
    }
  }
  // Reached by each path above, so the active list does not lag behind the style.
  UpdateActiveList();
}

// ---------------------------------------------------------------------------
// Geometry and image

TRect TDBAxisGridInplaceEdit::CalcEditRect() {
  // Starts from the cell's text offset, then takes off the button box and the image. Not flat, 100
  // by 20, offset 2, gives 2..98 across; a 16-wide box makes it 2..82, and a 16-wide image (16 +
  // 5) makes it 23..82. Right to left, the two are taken from the opposite sides.
  TCustomDBAxisGridVx* G = GetGrid();
  TAxisBarVx* Bar = GetAxisBar();
  const Integer Left = G && Bar ? G->GetDataCellHorzOffset(Bar) : 2;
  TRect R = G && G->Flat() ? TRect(Left, 1, Width() - 2, Height() - 1) : TRect(Left, 2, Width() - 2, Height());
  const Integer TH = GetFontTextHeight(nullptr, Font(), true);
  // A tall font gains a pixel at the top and then, if still short and the control has room, one at
  // the bottom. With text height 17 and a rectangle of 1..16 in a control 17 high, both apply and
  // give 0..17.
  if (TH - 1 >= R.Height()) R.Top -= 1;
  if (R.Height() < TH && R.Bottom < Height()) R.Bottom += 1;
  const bool RightToLeft = G && G->UseRightToLeftAlignment();
  if (FButtonsBox && FButtonsBox->Width() > 0) {
    if (RightToLeft)
      R.Left += FButtonsBox->Width();
    else
      R.Right -= FButtonsBox->Width();
  }
  if (Bar && Bar->ImageList() && Bar->ShowImageAndText()) {
    const Integer W = Bar->ImageList()->Width() + 5;
    if (RightToLeft)
      R.Right -= W;
    else
      R.Left += W;
  }
  return R;
}

TRect TDBAxisGridInplaceEdit::GetEditCoreBounds() { return CalcEditRect(); }

void TDBAxisGridInplaceEdit::BoundsChanged() {
  TInplaceEdit::BoundsChanged();
  if (HandleAllocated()) {
    TMsg M;
    PeekMessage(&M, Handle(), WM_USER + 102, WM_USER + 102, PM_REMOVE);
  }
  // The buttons come first: their width enters CalcEditRect, and UpdateEditStyle reads their list.
  // Only then can the inner edit's place be worked out.
  UpdateEditButtonControlList();
  UpdateEditButtonControlsState();
  UpdateEditStyle();
  // The base placed the inner edit beside the buttons of the last cell.
  const TRect R = GetEditCoreBounds();
  if (EditCore()->BoundsRect() != R) EditCore()->SetBounds(R.Left, R.Top, R.Width(), R.Height());
}

void TDBAxisGridInplaceEdit::Paint() { DrawEditImage(); }

void TDBAxisGridInplaceEdit::DrawEditImage() {
  TAxisBarVx* Bar = GetAxisBar();
  if (!Bar || !Bar->ImageList() || !Bar->ShowImageAndText()) return;
  TCustomImageList* IL = Bar->ImageList();
  Canvas()->Brush()->SetColor(Color());
  // The whole client area is painted before the index is tested, so a cell without a picture loses
  // the one drawn before.
  Canvas()->FillRect(ClientRect());
  if (FImageIndex < 0 || !Visible()) return;
  TRect R(2, 0, IL->Width() + 2, Height());
  TCustomDBAxisGridVx* G = GetGrid();
  if (G && G->UseRightToLeftAlignment()) {
    // Mirrors the picture to the right edge: with a client width of 100 and a 16-wide image the
    // offset is 82, and 2..18 becomes 84..100.
    const Integer Offset = ClientWidth() - IL->Width() - 2;
    R.Left += Offset;
    R.Right += Offset;
  }
  IL->Draw(Canvas(), R.Left + (R.Width() - IL->Width()) / 2, R.Top + (R.Height() - IL->Height()) / 2, FImageIndex,
           true);
}

void TDBAxisGridInplaceEdit::UpdateImageIndex() {
  TAxisBarVx* Bar = GetAxisBar();
  if (!Bar || !Bar->ImageList()) return;
  const Integer Old = FImageIndex;
  TField* F = Bar->Field();
  // Without a pick list, a numeric field's value is itself the image index, and -1 stands for no
  // usable value. With a pick list, the position of the current text is the index. For other
  // fields the index from the cell parameters stays.
  if (Bar->PickList()->Count() == 0 && F && IsFieldTypeNumeric(F->DataType()))
    FImageIndex = SafeGetFieldAsInteger(F, -1);
  else if (Bar->PickList()->Count() > 0)
    FImageIndex = Bar->PickList()->IndexOf(Text());
  // Reached for a null field value as well as for text that is not in the list.
  if (FImageIndex == -1) FImageIndex = Bar->NotInKeyListIndex();
  if (FImageIndex != Old) Invalidate();
}

// ---------------------------------------------------------------------------
// Keys

bool TDBAxisGridInplaceEdit::WrappedKeyMayLeave(Word Key) {
  // Decides whether Up or Down may move the grid's row instead of the caret. That needs
  // goAlwaysShowEditorVx, and either a caret on the outermost line in that direction or a fully
  // selected text. An empty text counts as fully selected, since both lengths are 0.
  TCustomDBAxisGridVx* G = GetGrid();
  if (!G || !G->Options().Contains(goAlwaysShowEditorVx)) return false;
  TDBAxisGridnplaceEditCoreControl* C = EditCore();
  if (Key == VK_UP && C->CaretLine() == 0) return true;
  if (Key == VK_DOWN && C->CaretLine() + 1 == C->LineCount()) return true;
  const Integer Len = Utf8Length(Text());
  return SelStart() == 0 && SelLength() == Len;
}

// The cases run in order and the first that matches ends the method, so their order is their
// priority. Setting Key to 0 tells the callers that the key is used up.
void TDBAxisGridInplaceEdit::KeyDown(Word& Key, TShiftState Shift) {
  TCustomDBAxisGridVx* G = GetGrid();
  TAxisBarVx* Bar = GetAxisBar();
  if (!G || !Bar) {
    TInplaceEdit::KeyDown(Key, Shift);
    return;
  }
  const TAxisBarVxType T = Bar->GetBarType();

  // 1. Ctrl+Enter clicks the ellipsis or drop-down-form button.
  if (Key == VK_RETURN && ExactlyCtrl(Shift) && (FEditStyle == ax::esEllipsis || FEditStyle == ax::esDropDown)) {
    // Ctrl+Enter has also queued a character message; removed here, it cannot reach the edit after
    // the click.
    KillMessage(EditCore()->Handle(), WM_CHAR);
    G->EditButtonClick();
    return;
  }

  // 2. Delete in a cell bound to a list.
  if (Key == VK_DELETE && NoModifiers(Shift) &&
      (T == ctLookupField || T == ctKeyPickList || (T == ctPickList && Bar->LimitTextToListValues())) &&
      Bar->CanModify(false)) {
    const Integer Len = Utf8Length(Text());
    // Only a fully selected text is cleared as a whole. Key and text are emptied together, so that
    // UpdateData does not write an old key beside an empty text.
    if (SelStart() == 0 && SelLength() == Len && Bar->CanModify(true)) {
      if (ax::IsListEditStyle(FEditStyle)) {
        // Clearing a list cell writes its key fields, so they must be modifiable.
        if (LookupKeyFieldsCanModify()) {
          G->DataLink()->Edit();
          G->DataLink()->Modified();
          G->FEditKeyValue = Null();
          G->FEditText = String();
          SetText(String());
          if (TPopupDataGridBoxVx* DL = DataListBox()) {
            DL->SetKeyValue(Null());
            if (FListVisible && Bar->DropDownBox()->ListSourceAutoFilter()) RefilterDropDownBoxListSource(String());
          }
        }
      } else if (ax::IsPickEditStyle(FEditStyle) && T == ctKeyPickList) {
        SetText(String());
        G->FEditText = String();
        G->FEditKeyValue = Null();
      }
    } else if (Bar->OnNotInList()) {
      if (Bar->CanModify(true)) {
        const Integer Start = SelStart();
        SetText(DeleteSeletedText());
        SetSelStart(Start);
        SetSelLength(0);
        // Sets FEditText and FEditKeyValue from the shortened text; the popup below is then moved
        // to match them, so this must come first.
        LocateListText();
        if (TPopupDataGridBoxVx* DL = DataListBox())
          DL->SetKeyValue(G->FEditKeyValue);
        else if (FPickList)
          FPickList->SetItemIndex(Bar->PickList()->IndexOf(G->FEditText));
      }
    }
    // Done even if nothing was deleted, so that the default handling does not delete on its own.
    Key = 0;
    return;
  }

  // 3. Backspace in a cell bound to a list.
  if (Key == VK_BACK && (T == ctPickList || T == ctLookupField || T == ctKeyPickList || T == ctDataList)) {
    // Text limited to the list cannot lose single characters. Backspace only drops the selection
    // and moves the caret one place left, from 3 to 2 for example, so the next typed letter
    // searches with a shorter start.
    if (Bar->LimitTextToListValues()) {
      const Integer Start = SelStart();
      SetSelLength(0);
      SetSelStart(Start > 0 ? Start - 1 : 0);
    } else if (T != ctPickList && Bar->CanModify(true)) {
      G->DataLink()->Edit();
      const Integer Start = SelStart();
      const String Rest = DeleteSeletedText();
      const Integer Caret = std::max<Integer>(0, Start - 1);
      // With "abcdef", nothing selected and the caret at 3, this joins "ab" and "def" and puts the
      // caret at 2. At position 0 there is no character to remove.
      SetText(Start > 0 ? LeftChars(Rest, Start - 1) + CharsFrom(Rest, Start) : Rest);
      SetSelStart(Caret);
      SetSelLength(0);
      LocateListText();
    }
    Key = 0;
    return;
  }

  // 4. Up and Down in a word-wrapped editor: the key-down event only where
  // the key may leave the editor; the key goes on either way.
  if ((Key == VK_UP || Key == VK_DOWN) && FWordWrap) {
    if (WrappedKeyMayLeave(Key)) TInplaceEdit::KeyDown(Key, Shift);
    return;
  }

  // 5. The short cut of the data list's special row.
  TSpecRowVx* Spec = Bar->DropDownSpecRow();
  // The test against zero keeps a row without a short cut from matching.
  if (Spec && Spec->Visible() && ax::IsListEditStyle(FEditStyle) && Spec->ShortCut() != 0 &&
      Spec->ShortCut() == ShortCut(Key, Shift) && Bar->CanModify(false)) {
    if (Bar->CanModify(true)) {
      SetText(Spec->GetCellText(0));
      G->FEditText = Text();
      // Text and key are set together, so UpdateData writes the special row's own value and not
      // that of a list record.
      G->FEditKeyValue = Spec->Value();
      if (TPopupDataGridBoxVx* DL = DataListBox()) DL->SetKeyValue(Spec->Value());
      SelectAll();
    }
    Key = 0;
    return;
  }

  // 6. The short cut of an edit button.
  if (TEditButtonVx* B = EditButtonByShortCut(Bar, ShortCut(Key, Shift))) {
    // A button may have no control at the moment. The key is used up all the same, but nothing is
    // clicked.
    for (TEditButtonControlLineRec& L : FButtonsBox->BtnCtlList()) {
      if (L.EditButton != B || !L.EditButtonControl) continue;
      bool AutoRepeat = false, Handled = false;
      // Down comes before Click, the same order of events as a mouse press on the button.
      EditButtonDown(L.EditButtonControl, true, AutoRepeat, Handled);
      L.EditButtonControl->Click();
      break;
    }
    Key = 0;
    return;
  }

  TInplaceEdit::KeyDown(Key, Shift);
}

void TDBAxisGridInplaceEdit::KeyUp(Word& Key, TShiftState Shift) {
  TInplaceEdit::KeyUp(Key, Shift);
  // The focus is in the editor, so an open list would not learn by itself that Ctrl was released.
  if (Key == VK_CONTROL && ax::IsListEditStyle(FEditStyle) && FListVisible)
    if (TPopupDataGridBoxVx* DL = DataListBox())
      if (DL->HandleAllocated()) DL->Perform(WM_KEYUP, VK_CONTROL, 0);
}

void TDBAxisGridInplaceEdit::KeyPress(Char& Key) {
  TAxisBarVx* Bar = GetAxisBar();
  // Both marks yield the local decimal separator: where that is a comma, a typed point becomes a
  // comma. It must happen before DoDBCSKeyPress, which builds its string from Key.
  if (Bar && Bar->Field() && IsFieldTypeNumeric(Bar->Field()->DataType()) && (Key == U',' || Key == U'.'))
    Key = FormatSettings().DecimalSeparator;
  DoDBCSKeyPress(Key);
  // Character 10 is what Ctrl+Enter produces; only a word-wrapped editor takes it as a line break.
  if (Key == Char(10) && !FWordWrap && ExactlyCtrl(GetShiftState())) Key = Char(0);
  if (Key == Char(0)) return;
  TInplaceEdit::KeyPress(Key);
  // Backspace with the text already empty opens the recent values, unless a list is open.
  if (Key == Char(8) && FMRUList && FMRUList->Active() && Visible() && !FDroppedDown && Text().empty())
    MRUListDropDown(this);
}

void TDBAxisGridInplaceEdit::DoDBCSKeyPress(Char& Key) {
  FCharKeyStr = CharToStr(Key);
  bool Second = false;
  TMsg M;
  HWND W = EditCore()->HandleAllocated() ? EditCore()->Handle() : nullptr;
  // The first half of a two-byte character arrives alone. The second is read from the queue
  // without being removed, so the whole character can be judged at once.
  if (Key < Char(256) && IsLeadCharVx(Key) && W && PeekMessage(&M, W, WM_CHAR, WM_CHAR, PM_NOREMOVE)) {
    AppendUtf8(FCharKeyStr, static_cast<Char>(M.wParam));
    Second = true;
  }
  DBCSKeyPress(FCharKeyStr);
  if (FCharKeyStr.empty()) {
    Key = Char(0);
    // The first half was refused, so its waiting second half must go too, or it would arrive as a
    // stray character.
    if (Second) PeekMessage(&M, W, WM_CHAR, WM_CHAR, PM_REMOVE);
  }
}

// An emptied Str tells DoDBCSKeyPress that the character is used up; what is left in it goes on to
// the edit. Control characters other than Backspace pass untouched.
void TDBAxisGridInplaceEdit::DBCSKeyPress(String& Str) {
  TCustomDBAxisGridVx* G = GetGrid();
  TAxisBarVx* Bar = GetAxisBar();
  if (!G || !Bar || Str.empty()) return;
  const Char First = Utf8CodePointAt(Str, 1);
  if (First < Char(32) && First != Char(8)) return;
  const TAxisBarVxType T = Bar->GetBarType();
  const bool Back = First == Char(8);
  const String Before = LeftChars(Text(), SelStart());
  // Text after the caret is left out, because it is normally the selected tail of the last
  // completion. With "Berlin" showing and "erlin" selected, typing "o" searches for "Bo".
  const String S = Before + (Back ? String() : Str);

  if (ax::IsListEditStyle(FEditStyle) && G->CanEditModifyText() && G->AllowedOperationUpdate() &&
      Bar->UsedLookupDataSet()) {
    if (Back) {
      if (FListVisible && Bar->DropDownBox()->ListSourceAutoFilter()) RefilterDropDownBoxListSource(Before);
      // KeyDown has already dealt with Backspace for these bar types; letting the character
      // through would delete a second time.
      if (T == ctPickList || T == ctLookupField || T == ctKeyPickList || T == ctDataList) Str.clear();
      return;
    }
    ListTextChosen(S);
    // Cleared even if nothing was found, since ListTextChosen has set the text itself or refused
    // it.
    Str.clear();
    return;
  }

  if ((T == ctPickList || T == ctKeyPickList) && G->CanEditModifyText()) {
    if (Back) {
      if (Bar->LimitTextToListValues() || T == ctKeyPickList) Str.clear();
      SetPickListboxFilterFromSelection();
      return;
    }
    const Integer I = Bar->LocatePickList(S, true);
    if (I >= 0) {
      Str.clear();
      PickListEntryChosen(I, S);
    } else if (Bar->LimitTextToListValues()) {
      // Unmatched text is refused for a limited bar; for others the character goes on and the edit
      // inserts it.
      Str.clear();
    }
  }
}

// The text S was typed or pasted into a list cell: completes it from the
// list data set (or keeps it as typed where the bar allows that).
void TDBAxisGridInplaceEdit::ListTextChosen(const String& S) {
  TCustomDBAxisGridVx* G = GetGrid();
  TAxisBarVx* Bar = GetAxisBar();
  TDataSet* DS = Bar->UsedLookupDataSet();
  const String ListField = Bar->GetDropDownBoxListField();
  // Exact case is tried first, so a case-insensitive hit cannot displace a better match. A hit
  // also moves the list data set to the record that is read below.
  bool Found = DS->Locate(ListField, Variant(S), TLocateOptions() + loPartialKey);
  if (!Found && Bar->CaseInsensitiveTextSearch())
    Found = DS->Locate(ListField, Variant(S), TLocateOptions() + loPartialKey + loCaseInsensitive);
  // Tested before Edit, so refused text does not put the record into edit mode.
  if (!Found && Bar->LimitTextToListValues()) return;
  G->DataLink()->Edit();
  if (!G->DataLink()->Editing()) return;
  const bool AutoFilter = FListVisible && Bar->DropDownBox()->ListSourceAutoFilter();
  if (AutoFilter) StartDropDownBoxListSourceFilter();
  // Ends the filtering however the method is left, an exception included.
  TScopeGuard Stop([&] {
    if (AutoFilter) StopDropDownBoxListSourceFilter();
  });
  if (AutoFilter) RefilterDropDownBoxListSource(String());
  G->DataLink()->Modified();
  const Integer SLen = Utf8Length(S);
  if (Found) {
    TField* LF = DS->FindField(ListField);
    const String Full = LF ? LF->DisplayText() : S;
    SetText(Full);
    // Selects the part that was added: typing "Be" and finding "Berlin" gives start 2 and length
    // 4, so the next character replaces "rlin".
    SetSel(SLen, Utf8Length(Full) - SLen);
    // A data list stores the value of the list field itself, while other bars store the record's
    // lookup key.
    G->FEditKeyValue = Bar->GetBarType() == ctDataList ? DS->FieldValues(ListField)
                                                        : DS->FieldValues(Bar->LookupParams()->LookupKeyFieldNames());
  } else {
    SetText(S);
    SetSel(SLen, 0);
    // The null key marks text without a list entry; for an active lookup, UpdateData offers such
    // text to OnNotInList.
    G->FEditKeyValue = Null();
  }
  G->FEditText = Text();
  if (TPopupDataGridBoxVx* DL = DataListBox()) DL->SetKeyValue(G->FEditKeyValue);
  if (AutoFilter) RefilterDropDownBoxListSource(LeftChars(Text(), SelStart()));
}

// Entry I of the pick list completes the typed text S.
void TDBAxisGridInplaceEdit::PickListEntryChosen(Integer I, const String& S) {
  TCustomDBAxisGridVx* G = GetGrid();
  TAxisBarVx* Bar = GetAxisBar();
  G->DataLink()->Edit();
  if (G->DataLink()->Editing()) G->DataLink()->Modified();
  const String Entry = Bar->PickList()->Strings(I);
  const Integer SLen = Utf8Length(S);
  SetText(Entry);
  SetSel(SLen, Utf8Length(Entry) - SLen);
  G->FEditText = Text();
  // The key list may be shorter than the pick list; an entry beyond its end leaves the key
  // unchanged.
  if (Bar->KeyList()->Count() > 0 && I < Bar->KeyList()->Count()) G->FEditKeyValue = Variant(Bar->KeyList()->Strings(I));
  if (FPickList && I < FPickList->GetCount()) FPickList->SetItemIndex(I);
  SetPickListboxFilterFromSelection();
}

// Brings the grid's pending text and key into line with the editor after a deletion. The text is
// taken over for any style, but the key only for list styles; with no match it becomes null.
void TDBAxisGridInplaceEdit::LocateListText() {
  TCustomDBAxisGridVx* G = GetGrid();
  TAxisBarVx* Bar = GetAxisBar();
  if (!G || !Bar || !Bar->CanModify(true)) return;
  G->FEditText = Text();
  if (!ax::IsListEditStyle(FEditStyle)) return;
  TDataSet* DS = Bar->UsedLookupDataSet();
  const String Display = Bar->LookupParams()->LookupDisplayFieldName();
  if (DS && !Display.empty() && DS->Locate(Display, Variant(Text()), TLocateOptions() + loCaseInsensitive))
    G->FEditKeyValue = DS->FieldValues(Bar->LookupParams()->LookupKeyFieldNames());
  else
    G->FEditKeyValue = Null();
}

bool TDBAxisGridInplaceEdit::LookupKeyFieldsCanModify() {
  TCustomDBAxisGridVx* G = GetGrid();
  TAxisBarVx* Bar = GetAxisBar();
  TDataSet* DS = G ? G->DataLink()->DataSet() : nullptr;
  if (!DS || !Bar) return false;
  TFieldsArrVx Keys;
  DS->GetFieldList(Keys, Bar->LookupParams()->KeyFieldNames());
  return !Keys.empty() && FieldsCanModify(Keys);
}

// ---------------------------------------------------------------------------
// Clipboard

bool TDBAxisGridInplaceEdit::DoPaste(TMessage&) {
  TCustomDBAxisGridVx* G = GetGrid();
  TAxisBarVx* Bar = GetAxisBar();
  if (!G || !Bar) return false;
  if (!G->AllowedOperationUpdate() || !Bar->CanModify(false)) return true;
  const TAxisBarVxType T = Bar->GetBarType();
  const bool Limited = Bar->LimitTextToListValues();
  // Plain bars take text as it comes. Lookup and key pick lists must match an entry, as must pick
  // and data lists that are limited to their values.
  const bool Plain = T != ctLookupField && T != ctKeyPickList && !((T == ctPickList || T == ctDataList) && Limited);
  const String Before = LeftChars(Text(), SelStart());
  const String After = CharsFrom(Text(), SelStart() + SelLength());
  if (Plain) {
    if (!EditCanModify() || !ClipboardHoldsText()) return false;
    String P = Bar->GetAcceptableEditText(Clipboard()->AsText());
    const Integer Max = MaxLength();
    if (Max > 0) {
      // The selection will be replaced, so its length is free again: with a limit of 10, and 8
      // characters of which 3 are selected, 10 - (8 - 3) = 5 may be pasted.
      const Integer Room = std::max<Integer>(0, Max - (Utf8Length(Text()) - SelLength()));
      if (Utf8Length(P) > Room) P = LeftChars(P, Room);
    }
    G->DataLink()->Edit();
    if (G->DataLink()->Editing()) {
      G->DataLink()->Modified();
      // Before and After were taken above, because setting the text loses the selection they
      // depend on.
      SetText(Before + P + After);
      SetSel(Utf8Length(Before + P), 0);
      G->FEditText = Text();
      EditCore()->Perform(EM_SCROLLCARET, 0, 0);
    }
    return true;
  }
  if (!ClipboardHoldsText()) return true;
  // Unlike typing, pasting keeps the text after the selection, so the whole resulting text is
  // looked up.
  const String S = Before + Clipboard()->AsText() + After;
  if ((T == ctLookupField || T == ctDataList) && Bar->UsedLookupDataSet()) {
    ListTextChosen(S);
  } else if (T == ctPickList || T == ctKeyPickList) {
    const Integer I = Bar->LocatePickList(S, true);
    const Integer SLen = Utf8Length(S);
    if (I >= 0 && G->CanEditModifyText()) {
      G->DataLink()->Edit();
      G->DataLink()->Modified();
      const String Entry = Bar->PickList()->Strings(I);
      SetText(Entry);
      SetSel(SLen, Utf8Length(Entry) - SLen);
      G->FEditText = Text();
      if (Bar->KeyList()->Count() > I) G->FEditKeyValue = Variant(Bar->KeyList()->Strings(I));
    } else if (I < 0 && !Limited) {
      G->DataLink()->Edit();
      G->DataLink()->Modified();
      SetText(S);
      SetSel(SLen, 0);
      G->FEditText = Text();
    }
  }
  return true;
}

bool TDBAxisGridInplaceEdit::DoCut(TMessage&) { return WholeSelectionOnlyRefused(); }

bool TDBAxisGridInplaceEdit::DoClear(TMessage&) { return WholeSelectionOnlyRefused(); }

// A bar limited to its list values may only lose its whole text.
bool TDBAxisGridInplaceEdit::WholeSelectionOnlyRefused() {
  TAxisBarVx* Bar = GetAxisBar();
  if (!Bar || !Bar->LimitTextToListValues()) return false;
  // True refuses the command. An empty text is not refused, since its selection and its length are
  // both 0.
  return !(SelStart() == 0 && SelLength() == Utf8Length(Text()));
}

// ---------------------------------------------------------------------------
// Focus

void TDBAxisGridInplaceEdit::CheckSelectionActive() {
  TCustomDBAxisGridVx* G = GetGrid();
  if (G && G->IsSelectionActive() != G->FSelectionActive) G->SelectionActiveChanged();
}

void TDBAxisGridInplaceEdit::WMSetFocus(TMessage& Message) {
  CheckSelectionActive();
  TInplaceEdit::WMSetFocus(Message);
}

void TDBAxisGridInplaceEdit::LoseFocus(HWND NewFocusWnd) {
  TInplaceEdit::LoseFocus(NewFocusWnd);
  CheckSelectionActive();
  TCustomDBAxisGridVx* G = GetGrid();
  // The grid is moving the focus itself, so open lists must survive this loss.
  if (G && G->InternalFocusResetting()) return;
  const auto Within = [NewFocusWnd](TWinControl* W) {
    // The focus may have gone to the list or to a control inside it; neither is a reason to close
    // it.
    return W && W->HandleAllocated() && NewFocusWnd && (NewFocusWnd == W->Handle() || IsChild(W->Handle(), NewFocusWnd));
  };
  if (FListVisible && !FVisibleListWantFocus && !Within(FActiveList)) {
    CloseUp(false);
    return;
  }
  if (FMRUList && FMRUList->DroppedDown() && !Within(FMRUListControl)) MRUListCloseUp(this, false);
}

void TDBAxisGridInplaceEdit::CMCancelMode(TMessage& Message) {
  TInplaceEdit::CMCancelMode(Message);
  auto* Sender = reinterpret_cast<TControl*>(Message.LParam);
  // LParam carries the control that took the click. The editor and its own children, such as the
  // buttons, leave the lists open; a null sender closes them.
  if (Sender == this || (Sender && ContainsControl(Sender))) return;
  const auto IsListOrChild = [Sender](TWinControl* L) {
    if (!L || !Sender) return false;
    return Sender == L || Sender->Parent() == L;
  };
  if (FListVisible && !IsListOrChild(FActiveList)) CloseUp(false);
  if (FMRUList && FMRUList->DroppedDown() && !IsListOrChild(FMRUListControl)) MRUListCloseUp(this, false);
}

bool TDBAxisGridInplaceEdit::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  // An open list reports the wheel as handled, so the default scrolling does not run behind it.
  return FListVisible || TInplaceEdit::DoMouseWheelDown(Shift, MousePos);
}

bool TDBAxisGridInplaceEdit::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  return FListVisible || TInplaceEdit::DoMouseWheelUp(Shift, MousePos);
}

// ---------------------------------------------------------------------------
// Up-down buttons

void TDBAxisGridInplaceEdit::UpDownClick(TObject*, TUDBtnType Button) {
  TCustomDBAxisGridVx* G = GetGrid();
  TAxisBarVx* Bar = GetAxisBar();
  if (!G || !Bar || !Bar->CanModify(true)) return;
  // Typed text that the bar does not have yet is written first, so the step starts from what the
  // user sees.
  if (Bar->EditText() != Text()) {
    Bar->SetEditText(Text());
    G->UpdateData();
  }
  Double Step = Button == btNext ? Bar->Increment() : -Bar->Increment();
  // List entries run downwards, so the up button must go to the previous one: with an increment of
  // 1, btNext steps +1 in a common bar and -1 in a pick list bar.
  if (Bar->GetBarType() != ctCommon) Step = -Step;
  Bar->SetNextFieldValue(Step);
}

}  // namespace vx
