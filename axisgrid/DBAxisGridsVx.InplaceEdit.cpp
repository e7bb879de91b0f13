// The axis grid's in-place editor: loading a cell, its edit style and
// active list, geometry and image, keys, incremental search, clipboard and
// focus. Drop-downs, edit buttons and recent values are in
// DBAxisGridsVx.InplaceEditDropDown.cpp.

#include "axisgrid/DBAxisGridsVx.h"
#include <algorithm>

#include "platform/rtl/StrUtils.h"
#include "platform/win/Messages.h"
#include "platform/win/Windows.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBAxisGridnplaceEditCoreControl)
VX_IMPLEMENT_CLASS(TDBAxisGridInplaceEdit)

namespace DBAxisGridsVx {
bool IsListEditStyle(TEditStyle Style) {
  return Style == esLookupDataList || Style == esAltLookupDataList || Style == esDataList || Style == esAltDataList;
}
bool IsPickEditStyle(TEditStyle Style) { return Style == esPickList || Style == esAltPickList; }
bool IsCalendarEditStyle(TEditStyle Style) { return Style == esDateCalendar || Style == esAltCalendar; }
}  // namespace DBAxisGridsVx

namespace ax = DBAxisGridsVx;

// stand-in until the bar's button style lands
DBAxisGridsVx::TEditStyle GetColumnEditStile(TAxisBarVx*) { return DBAxisGridsVx::esSimple; }

// ---------------------------------------------------------------------------
// Inner edit

TDBAxisGridnplaceEditCoreControl::TDBAxisGridnplaceEditCoreControl(TDBAxisGridInplaceEdit* AOwner)
    : TInplaceEditCoreControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
  FCanvas->SetControl(this);
  SetAutoSize(false);
}

TDBAxisGridnplaceEditCoreControl::~TDBAxisGridnplaceEditCoreControl() = default;

TDBAxisGridInplaceEdit* TDBAxisGridnplaceEditCoreControl::ParentEdit() const {
  return static_cast<TDBAxisGridInplaceEdit*>(TInplaceEditCoreControl::ParentEdit());
}

TAxisBarVx* TDBAxisGridnplaceEditCoreControl::AxisBar() const { return ParentEdit()->GetAxisBar(); }

Integer TDBAxisGridnplaceEditCoreControl::CaretLine() {
  return static_cast<Integer>(Perform(EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0));
}

Integer TDBAxisGridnplaceEditCoreControl::LineCount() { return static_cast<Integer>(Perform(EM_GETLINECOUNT, 0, 0)); }

void TDBAxisGridnplaceEditCoreControl::CreateParams(TCreateParams& Params) {
  TInplaceEditCoreControl::CreateParams(Params);
  Params.Style |= ES_MULTILINE | WS_CLIPCHILDREN;
  if (ParentEdit()->WordWrap())
    Params.Style = (Params.Style | ES_AUTOVSCROLL) & ~static_cast<DWORD>(ES_AUTOHSCROLL);
  else
    Params.Style |= ES_AUTOVSCROLL | ES_AUTOHSCROLL;
}

void TDBAxisGridnplaceEditCoreControl::CMTextChanged(TMessage& Message) { TInplaceEditCoreControl::CMTextChanged(Message); }

void TDBAxisGridnplaceEditCoreControl::Resize() {
  TInplaceEditCoreControl::Resize();
  if (!HandleAllocated()) return;
  TRect R = ClientRect();
  SendMessage(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&R));
}

void TDBAxisGridnplaceEditCoreControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TInplaceEditCoreControl::MouseDown(Button, Shift, X, Y);
}

bool TDBAxisGridnplaceEditCoreControl::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  TDBAxisGridInplaceEdit* E = ParentEdit();
  if (E->DroppedDown() && E->ActiveList()) return E->ActiveListDoMouseWheel(Shift, WheelDelta, MousePos);
  return TInplaceEditCoreControl::DoMouseWheel(Shift, WheelDelta, MousePos);
}

void TDBAxisGridnplaceEditCoreControl::KeyDown(Word& Key, TShiftState Shift) { TInplaceEditCoreControl::KeyDown(Key, Shift); }

void TDBAxisGridnplaceEditCoreControl::WndProc(TMessage& Message) {
  TDBAxisGridInplaceEdit* E = ParentEdit();
  if (E->EditCoreKeyMessage(Message)) {
    Message.Result = -1;
    return;
  }
  TInplaceEditCoreControl::WndProc(Message);
  E->CheckMRUListAfterMessage();
}

// ---------------------------------------------------------------------------
// Editor

TDBAxisGridInplaceEdit::TDBAxisGridInplaceEdit(TComponent* AOwner) : TInplaceEdit(AOwner) {
  FLookupSource = new TDataSource(this);
  SetDoubleBuffered(false);
  SetParentDoubleBuffered(false);
  FButtonsBox = new TEditButtonsBoxVx(this);
  FButtonsBox->SetVisible(false);
  FButtonsBox->SetBounds(0, 0, 0, 0);
  FButtonsBox->SetParent(this);
  FButtonsBox->SetOnDown([this](TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled) {
    EditButtonDown(Sender, TopButton, AutoRepeat, Handled);
  });
  FButtonsBox->SetOnClick([this](TObject* Sender) { EditButtonClick(Sender); });
  FButtonsBox->SetOnMouseMove([this](TObject* Sender, TShiftState Shift, Integer X, Integer Y) {
    EditButtonMouseMove(Sender, Shift, X, Y);
  });
  FButtonsBox->SetOnMouseUp([this](TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    EditButtonMouseUp(Sender, Button, Shift, X, Y);
  });
  FButtonsBox->SetOnCreateEditButtonControl(
      [this](TEditButtonControlVx*& EditButtonControl) { CreateEditButtonControl(EditButtonControl); });
}

TDBAxisGridInplaceEdit::~TDBAxisGridInplaceEdit() {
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

// stand-in until the grid's bars land
TAxisBarVx* TDBAxisGridInplaceEdit::GetAxisBar() const { return nullptr; }

void TDBAxisGridInplaceEdit::SetEditStyle(ax::TEditStyle Value) {
  FEditStyle = Value;
  Invalidate();
}

void TDBAxisGridInplaceEdit::SetEditButtonStyle(ax::TEditStyle Value) {
  FEditButtonStyle = Value;
  UpdateEditStyle();
  Invalidate();
}

void TDBAxisGridInplaceEdit::SetWordWrap(bool Value) {
  if (Value == FWordWrap) return;
  FWordWrap = Value;
  EditCore()->RecreateWnd();
}

String TDBAxisGridInplaceEdit::DeleteSeletedText() {
  const std::u32string T = Utf8Decode(Text());
  const auto Start = static_cast<std::size_t>(std::max<Integer>(0, SelStart()));
  const auto Len = static_cast<std::size_t>(std::max<Integer>(0, SelLength()));
  std::u32string R = T.substr(0, std::min(Start, T.size()));
  if (Start + Len < T.size()) R += T.substr(Start + Len);
  return Utf8Encode(R);
}

void TDBAxisGridInplaceEdit::GetVarValue(Variant& Value) { Value = Variant(Text()); }

// stand-in until the bar values land
void TDBAxisGridInplaceEdit::SetVarValue(const Variant& Value) { SetText(Value.AsString()); }

void TDBAxisGridInplaceEdit::UserChange() {
  FUserTextChanged = true;
  UpdateImageIndex();
}

void TDBAxisGridInplaceEdit::WMCommand(TMessage& Message) {
  TInplaceEdit::WMCommand(Message);
  if (HIWORD(Message.WParam) == EN_CHANGE) UserChange();
}

void TDBAxisGridInplaceEdit::Notification(TComponent* AComponent, TOperation Operation) {
  TInplaceEdit::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FDataList) {
    if (FActiveList == FDataList) FActiveList = nullptr;
    FDataList = nullptr;
    if (!ComponentState().Contains(csDestroying)) SetEditStyle(ax::esSimple);
  }
  if (AComponent == FPickList) FPickList = nullptr;
  if (AComponent == FPopupCalculator) FPopupCalculator = nullptr;
  if (AComponent == FPopupMonthCalendar) FPopupMonthCalendar = nullptr;
  if (AComponent == FMRUListControl) FMRUListControl = nullptr;
  if (AComponent == FActiveList) FActiveList = nullptr;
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
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: {
      const TRect R = CalcEditRect();
      const Integer X = static_cast<short>(LOWORD(Message.LParam));
      const bool Captured = HandleAllocated() && GetCapture() == Handle();
      if ((X < R.Left || X >= R.Right) && !Captured) return;
      break;
    }
    default: break;
  }
  TInplaceEdit::DefaultHandler(Message);
}

void TDBAxisGridInplaceEdit::BoundsChanged() {
  TInplaceEdit::BoundsChanged();
  if (HandleAllocated()) {
    TMsg M;
    PeekMessage(&M, Handle(), WM_USER + 102, WM_USER + 102, PM_REMOVE);
  }
  UpdateEditButtonControlList();
  UpdateEditButtonControlsState();
  UpdateEditStyle();
}

// stand-in until the grid's layout lands
TRect TDBAxisGridInplaceEdit::CalcEditRect() { return TRect(0, 2, Width() - 2, Height()); }

TRect TDBAxisGridInplaceEdit::GetEditCoreBounds() { return CalcEditRect(); }

void TDBAxisGridInplaceEdit::Paint() { DrawEditImage(); }

// stand-in until the bar values land
void TDBAxisGridInplaceEdit::DrawEditImage() {}
void TDBAxisGridInplaceEdit::UpdateImageIndex() {}
void TDBAxisGridInplaceEdit::UpdateContents() { TInplaceEdit::UpdateContents(); }
void TDBAxisGridInplaceEdit::UpdateEditStyle() {
  if (FEditButtonStyle != ax::esSimple) FEditStyle = FEditButtonStyle;
  UpdateActiveList();
}
void TDBAxisGridInplaceEdit::UpdateActiveList() { FActiveList = nullptr; }
bool TDBAxisGridInplaceEdit::CanDropCalculator() { return false; }

void TDBAxisGridInplaceEdit::KeyDown(Word& Key, TShiftState Shift) { TInplaceEdit::KeyDown(Key, Shift); }
void TDBAxisGridInplaceEdit::KeyUp(Word& Key, TShiftState Shift) { TInplaceEdit::KeyUp(Key, Shift); }
void TDBAxisGridInplaceEdit::KeyPress(Char& Key) { TInplaceEdit::KeyPress(Key); }
void TDBAxisGridInplaceEdit::DoDBCSKeyPress(Char& Key) {
  FCharKeyStr = CharToStr(Key);
  DBCSKeyPress(FCharKeyStr);
  if (FCharKeyStr.empty()) Key = Char(0);
}
void TDBAxisGridInplaceEdit::DBCSKeyPress(String&) {}
void TDBAxisGridInplaceEdit::LocateListText() {}

bool TDBAxisGridInplaceEdit::DoPaste(TMessage&) { return false; }
bool TDBAxisGridInplaceEdit::DoCut(TMessage&) { return false; }
bool TDBAxisGridInplaceEdit::DoClear(TMessage&) { return false; }

void TDBAxisGridInplaceEdit::WMSetFocus(TMessage& Message) { TInplaceEdit::WMSetFocus(Message); }
void TDBAxisGridInplaceEdit::LoseFocus(HWND NewFocusWnd) { TInplaceEdit::LoseFocus(NewFocusWnd); }

bool TDBAxisGridInplaceEdit::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  return FListVisible || TInplaceEdit::DoMouseWheelDown(Shift, MousePos);
}

bool TDBAxisGridInplaceEdit::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  return FListVisible || TInplaceEdit::DoMouseWheelUp(Shift, MousePos);
}

void TDBAxisGridInplaceEdit::CMCancelMode(TMessage& Message) { TInplaceEdit::CMCancelMode(Message); }

void TDBAxisGridInplaceEdit::UpDownClick(TObject*, TUDBtnType) {}
bool TDBAxisGridInplaceEdit::WrappedKeyMayLeave(Word) { return true; }
void TDBAxisGridInplaceEdit::ListTextChosen(const String&) {}
void TDBAxisGridInplaceEdit::PickListEntryChosen(Integer, const String&) {}
bool TDBAxisGridInplaceEdit::LookupKeyFieldsCanModify() { return false; }
bool TDBAxisGridInplaceEdit::WholeSelectionOnlyRefused() { return false; }
void TDBAxisGridInplaceEdit::CheckSelectionActive() {}
TPopupDataGridBoxVx* TDBAxisGridInplaceEdit::DataListBox() const { return nullptr; }

}  // namespace vx
