// The in-place editor: a container window the grid places on the current
// cell and the masked edit inside it, and the grid's side of editing.

#include "grids/GridsVx.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/WindowManager.h"

namespace vx {

VX_IMPLEMENT_CLASS(TInplaceEditCoreControl)
VX_IMPLEMENT_CLASS(TInplaceEdit)

namespace {
bool ExactShift(TShiftState Shift, TShiftStateItem Only) {
  for (TShiftStateItem I : {ssShift, ssCtrl, ssAlt})
    if (Shift.Contains(I) != (I == Only)) return false;
  return true;
}

// Raises Flag for the duration of Fn, lowered on every path.
template <class F>
void WithFlagRaised(bool& Flag, F&& Fn) {
  Flag = true;
  TScopeGuard Restore([&] { Flag = false; });
  Fn();
}
}  // namespace

// ---------------------------------------------------------------------------
// Core control

TInplaceEditCoreControl::TInplaceEditCoreControl(TInplaceEdit* AOwner) : TCustomMaskEdit(AOwner), FParentEdit(AOwner) {
  SetBorderStyle(bsNone);
  SetTabStop(false);
}

TCustomGridVx* TInplaceEditCoreControl::Grid() const { return FParentEdit ? FParentEdit->Grid() : nullptr; }

void TInplaceEditCoreControl::Deselect() {
  SetSelStart(0);
  SetSelLength(0);
}

void TInplaceEditCoreControl::UpdateContents() {
  TCustomGridVx* G = Grid();
  if (!G) return;
  SetEditMask(G->GetEditMask(G->Col(), G->Row()));
  SetText(G->GetEditText(G->Col(), G->Row()));
  SetMaxLength(G->GetEditLimit());
}

bool TInplaceEditCoreControl::EditCanModify() { return Grid() && Grid()->CanEditModify(); }

void TInplaceEditCoreControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETFOCUS: {
      // The form sees the grid, not the editor, as its focused control.
      TCustomForm* F = GetParentForm(this);
      if (!F || !Grid() || F->SetFocusedControl(Grid())) Dispatch(Message);
      return;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      FParentEdit->ProcessKeyEvent(Message);
      if (Message.Result != 0) return;
      break;
    case WM_LBUTTONDOWN:
      // A click on the grid that opened the editor and a click into the
      // editor form one double click.
      if (static_cast<UInt32>(GetMessageTime() - FParentEdit->FClickTime) < GetDoubleClickTime())
        Message.Msg = WM_LBUTTONDBLCLK;
      FParentEdit->FClickTime = 0;
      break;
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR: {
      if (!EditCanModify()) return;
      const bool Taken = Message.Msg == WM_PASTE ? FParentEdit->DoPaste(Message)
                         : Message.Msg == WM_CUT ? FParentEdit->DoCut(Message)
                                                 : FParentEdit->DoClear(Message);
      if (Taken) return;
      break;
    }
    default: break;
  }
  TCustomMaskEdit::WndProc(Message);
}

void TInplaceEditCoreControl::KeyDown(Word& Key, TShiftState Shift) {
  TCustomGridVx* G = Grid();
  if (G && G->WantInplaceEditorKey(Key, Shift)) {
    G->KeyDown(Key, Shift);
    Key = 0;
  }
  const auto GridKeyDown = [&] {
    if (G && G->OnKeyDown()) G->OnKeyDown()(G, Key, Shift);
  };
  switch (Key) {
    case VK_INSERT:
      if (ExactShift(Shift, ssShift) && !(G && G->CanEditModify())) Key = 0;
      break;
    case VK_DELETE:
      if (!(G && G->CanEditModify())) Key = 0;
      break;
    case 'A':
      if (ExactShift(Shift, ssCtrl)) SelectAll();
      break;
    case VK_F2:
      GridKeyDown();
      if (Key == VK_F2) {
        Deselect();
        return;
      }
      break;
    default: break;
  }
  if (Key != 0) {
    GridKeyDown();
    TCustomMaskEdit::KeyDown(Key, Shift);
  }
}

void TInplaceEditCoreControl::KeyPress(Char& Key) {
  TCustomGridVx* G = Grid();
  if (!G) return;
  G->KeyPress(Key);
  if (Key > Char(31) && !G->CanEditAcceptKey(Key)) {
    Key = Char(0);
    MessageBeep(0);
  }
  const Integer Len = Buffer().Length();
  switch (static_cast<UInt32>(Key)) {
    case 13:
      if (SelStart() == 0 && SelLength() == Len)
        Deselect();
      else
        SelectAll();
      Key = Char(0);
      break;
    case 9:
    case 27: Key = Char(0); break;
    case 8:
    case 22:
    case 24:
      if (!G->CanEditModify()) Key = Char(0);
      break;
    default:
      if (Key >= Char(32) && !G->CanEditModify()) Key = Char(0);
      break;
  }
  if (Key != Char(0)) TCustomMaskEdit::KeyPress(Key);
}

void TInplaceEditCoreControl::KeyUp(Word& Key, TShiftState Shift) {
  if (TCustomGridVx* G = Grid()) G->KeyUp(Key, Shift);
}

void TInplaceEditCoreControl::DblClick() { FParentEdit->DblClick(); }

bool TInplaceEditCoreControl::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  TCustomGridVx* G = Grid();
  return G && G->DoMouseWheel(Shift, WheelDelta, MousePos);
}

void TInplaceEditCoreControl::Change() {
  TCustomMaskEdit::Change();
  if (Grid() && HandleAllocated() && IsWindowVisible(Handle())) Grid()->UpdateText(true);
  FParentEdit->Change();
}

void TInplaceEditCoreControl::WMGetDlgCode(TMessage& Message) {
  TCustomMaskEdit::WMGetDlgCode(Message);
  if (Grid() && Grid()->Options().Contains(goTabsVx)) Message.Result |= DLGC_WANTTAB;
}

void TInplaceEditCoreControl::WMKillFocus(TMessage& Message) {
  TCustomMaskEdit::WMKillFocus(Message);
  FParentEdit->LoseFocus(reinterpret_cast<HWND>(Message.WParam));
}

// ---------------------------------------------------------------------------
// Container

TInplaceEdit::TInplaceEdit(TComponent* AOwner) : TCustomControl(AOwner) {
  SetParentCtl3D(false);
  SetCtl3D(false);
  SetTabStop(false);
  SetDoubleBuffered(false);
  FEditCoreControl = CreateInplaceEditCoreControl();
  FEditCoreControl->SetParent(this);
  FEditCoreControl->SetVisible(true);
  FEditCoreControl->SetParentColor(true);
  Brush()->SetColor(Color());
}

TInplaceEditCoreControl* TInplaceEdit::CreateInplaceEditCoreControl() { return new TInplaceEditCoreControl(this); }

void TInplaceEdit::RecreateEditCoreControl() {
  TInplaceEditCoreControl* Old = FEditCoreControl;
  FEditCoreControl = CreateInplaceEditCoreControl();
  FEditCoreControl->SetParent(this);
  FEditCoreControl->SetVisible(true);
  FEditCoreControl->SetParentColor(true);
  delete Old;
}

TRect TInplaceEdit::GetEditCoreBounds() { return TRect(2, 2, Width() - 2, Height()); }

void TInplaceEdit::BoundsChanged() {
  const TRect R = GetEditCoreBounds();
  FEditCoreControl->SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
}

bool TInplaceEdit::Visible() const {
  auto* Self = const_cast<TInplaceEdit*>(this);
  return Self->HandleAllocated() && IsWindowVisible(Self->Handle());
}

bool TInplaceEdit::Focused() const {
  auto* Self = const_cast<TInplaceEdit*>(this);
  if (!Self->HandleAllocated()) return false;
  const HWND F = GetFocus();
  return F && (F == Self->Handle() || IsChild(Self->Handle(), F));
}

void TInplaceEdit::SetFocus() {
  if (Visible()) ::vx::SetFocus(FEditCoreControl->Handle());
}

void TInplaceEdit::InternalMove(const TRect& Loc, bool Redraw) {
  if (Loc.Right <= Loc.Left || Loc.Bottom <= Loc.Top) {
    Hide();
    return;
  }
  HandleNeeded();
  Redraw = Redraw || !IsWindowVisible(Handle());
  Invalidate();
  SetWindowPos(Handle(), nullptr, Loc.Left, Loc.Top, Loc.Right - Loc.Left, Loc.Bottom - Loc.Top,
               SWP_SHOWWINDOW | SWP_NOREDRAW);
  SetBoundsRect(Loc);
  if (Redraw) Invalidate();
  BoundsChanged();
  if (FGrid)
    WithFlagRaised(FGrid->FInternalFocusResetting, [this] {
      if (FGrid->Focused()) ::vx::SetFocus(FEditCoreControl->Handle());
    });
}

void TInplaceEdit::Hide() {
  if (!HandleAllocated() || !IsWindowVisible(Handle())) return;
  Invalidate();
  const bool HadFocus = Focused();
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE);
  if (HadFocus && FGrid && FGrid->HandleAllocated())
    WithFlagRaised(FGrid->FInternalFocusResetting, [this] { ::vx::SetFocus(FGrid->Handle()); });
}

void TInplaceEdit::UpdateContents() { FEditCoreControl->UpdateContents(); }

String TInplaceEdit::Text() const { return FEditCoreControl->Text(); }
void TInplaceEdit::SetText(const String& Value) {
  WithFlagRaised(FInternalTextSetting, [&] { FEditCoreControl->SetText(Value); });
}
String TInplaceEdit::EditText() const { return FEditCoreControl->EditText(); }
void TInplaceEdit::SetEditText(const String& Value) { FEditCoreControl->SetEditText(Value); }
String TInplaceEdit::SelText() const { return FEditCoreControl->SelText(); }
void TInplaceEdit::SetSelText(const String& Value) { FEditCoreControl->SetSelText(Value); }
Integer TInplaceEdit::SelStart() const { return FEditCoreControl->SelStart(); }
void TInplaceEdit::SetSelStart(Integer Value) { FEditCoreControl->SetSelStart(Value); }
Integer TInplaceEdit::SelLength() const { return FEditCoreControl->SelLength(); }
void TInplaceEdit::SetSelLength(Integer Value) { FEditCoreControl->SetSelLength(Value); }
Integer TInplaceEdit::MaxLength() const { return FEditCoreControl->MaxLength(); }
void TInplaceEdit::SetMaxLength(Integer Value) { FEditCoreControl->SetMaxLength(Value); }
bool TInplaceEdit::ReadOnly() const { return FEditCoreControl->ReadOnly(); }
void TInplaceEdit::SetReadOnly(bool Value) { FEditCoreControl->SetReadOnly(Value); }
String TInplaceEdit::EditMask() const { return FEditCoreControl->EditMask(); }
void TInplaceEdit::SetEditMask(const String& Value) { FEditCoreControl->SetEditMask(Value); }
bool TInplaceEdit::IsMasked() const { return FEditCoreControl->IsMasked(); }
bool TInplaceEdit::Modified() const { return FEditCoreControl->Modified(); }
void TInplaceEdit::SetModified(bool Value) { FEditCoreControl->SetModified(Value); }
bool TInplaceEdit::AutoSelect() const { return FEditCoreControl->AutoSelect(); }
void TInplaceEdit::SetAutoSelect(bool Value) { FEditCoreControl->SetAutoSelect(Value); }
void TInplaceEdit::SelectAll() { FEditCoreControl->SelectAll(); }
void TInplaceEdit::Reset() { FEditCoreControl->Reset(); }
void TInplaceEdit::SetSel(Integer AStartPos, Integer ALength) {
  FEditCoreControl->Perform(EM_SETSEL, static_cast<WPARAM>(AStartPos), static_cast<LPARAM>(AStartPos + ALength));
}
bool TInplaceEdit::EditCanModify() { return FEditCoreControl->EditCanModify(); }

void TInplaceEdit::ProcessKeyEvent(TMessage& Message) {
  bool Used = false;
  switch (Message.Msg) {
    case WM_KEYDOWN: Used = DoKeyDown(Message); break;
    case WM_KEYUP: Used = DoKeyUp(Message); break;
    case WM_CHAR: Used = DoKeyPress(Message); break;
    default: return;
  }
  if (Used) Message.Result = 1;
}

void TInplaceEdit::DblClick() {
  if (FGrid) FGrid->DblClick();
}

bool TInplaceEdit::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  return FGrid && FGrid->DoMouseWheel(Shift, WheelDelta, MousePos);
}

void TInplaceEdit::WndProc(TMessage& Message) {
  if (Message.Msg == WM_SETFOCUS && FEditCoreControl->HandleAllocated()) {
    ::vx::SetFocus(FEditCoreControl->Handle());
  } else if (Message.Msg == WM_CHAR) {
    if (FEditCoreControl->HandleAllocated())
      SendMessage(FEditCoreControl->Handle(), Message.Msg, Message.WParam, Message.LParam);
    return;
  }
  TCustomControl::WndProc(Message);
}

void TInplaceEdit::WMGetDlgCode(TMessage& Message) {
  Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
  if (FGrid && FGrid->Options().Contains(goTabsVx)) Message.Result |= DLGC_WANTTAB;
}

void TInplaceEdit::Paint() {
  // Normally the core holds the focus; red shows the container has it.
  if (HandleAllocated() && GetFocus() == Handle()) {
    Canvas()->Brush()->SetColor(clRed);
    Canvas()->FillRect(ClientRect());
  }
}

// ---------------------------------------------------------------------------
// Grid side

TInplaceEdit* TCustomGridVx::CreateEditor() { return new TInplaceEdit(this); }

bool TCustomGridVx::EnsureInplaceEditCreated() {
  if (FInplaceEdit) return false;
  FInplaceEdit = CreateEditor();
  FInplaceEdit->SetGrid(this);
  FInplaceEdit->SetParent(this);
  FInplaceEdit->SetAutoSelect(false);
  return true;
}

void TCustomGridVx::InternalSetFocusedControl(TWinControl* Control) {
  WithFlagRaised(FInternalFocusResetting, [Control] { ::vx::SetFocus(Control->Handle()); });
}

bool TCustomGridVx::IsEditorContainerWindow(HWND Wnd) const {
  return Wnd && FInplaceEdit && FInplaceEdit->HandleAllocated() && FInplaceEdit->Handle() == Wnd;
}

bool TCustomGridVx::CanEditShow() {
  return FOptions.Contains(goEditingVx) && !FOptions.Contains(goRowSelectVx) && FEditorMode &&
         !ComponentState().Contains(csDesigning) && HandleAllocated() &&
         (FOptions.Contains(goAlwaysShowEditorVx) || IsActiveControl());
}

void TCustomGridVx::UpdateEdit() {
  const auto Load = [this] {
    FInplaceCol = FCurCell.X;
    FInplaceRow = FCurCell.Y;
    FInplaceEdit->UpdateContents();
    FCanEditModify = FInplaceEdit->MaxLength() != -1;
    FInplaceEdit->SelectAll();
  };
  if (!CanEditShow()) {
    HideEdit();
    return;
  }
  if (EnsureInplaceEditCreated()) {
    Load();
  } else if (FCurCell.X != FInplaceCol || FCurCell.Y != FInplaceRow) {
    HideEdit();
    Load();
  }
  if (CanEditShow()) FInplaceEdit->Move(CellEditRect(FCurCell.X, FCurCell.Y));
}

void TCustomGridVx::HideEdit() {
  if (!FInplaceEdit) return;
  UpdateText(false);
  FInplaceCol = FInplaceRow = -1;
  FInplaceEdit->Hide();
}

void TCustomGridVx::UpdateText(bool) {
  if (FInplaceCol != -1 && FInplaceRow != -1) SetEditText(FInplaceCol, FInplaceRow, FInplaceEdit->Text());
}

void TCustomGridVx::ShowEditor() {
  FEditorMode = true;
  UpdateEdit();
}

void TCustomGridVx::HideEditor() {
  if (!FEditorMode) return;
  FEditorMode = false;
  try {
    HideEdit();
  } catch (...) {
    FEditorMode = true;
    throw;
  }
}

void TCustomGridVx::SetEditorMode(bool Value) {
  if (!Value) {
    HideEditor();
    return;
  }
  ShowEditor();
  if (FInplaceEdit) FInplaceEdit->Deselect();
}

void TCustomGridVx::ShowEditorChar(Char Ch) {
  ShowEditor();
  if (FInplaceEdit && FInplaceEdit->Visible())
    PostMessage(FInplaceEdit->Handle(), WM_CHAR, static_cast<WPARAM>(Ch), 0);
}

void TCustomGridVx::InvalidateEditor() {
  FInplaceCol = FInplaceRow = -1;
  UpdateEdit();
}

bool TCustomGridVx::WantInplaceEditorKey(Word Key, TShiftState Shift) {
  const bool Forward = FOptions.Contains(goAlwaysShowEditorVx);
  const bool Ctrl = Shift.Contains(ssCtrl);
  const auto Sides = [this](bool& Left, bool& Right) {
    const TInplaceEditCoreControl* E = FInplaceEdit->EditCoreControl();
    const Integer Len = E->Buffer().Length();
    const Integer Caret = E->Buffer().Caret();
    const Integer S = E->Buffer().SelStart(), En = E->Buffer().SelEnd();
    Right = Caret == Len && (S == 0 || S == En) && En == Len;
    Left = (Caret == 0 && S == 0 && (En == 0 || En == Len)) || (Caret == Len && S == 0 && En == Len);
  };
  switch (Key) {
    case VK_TAB: return !Shift.Contains(ssAlt);
    case VK_END:
    case VK_RIGHT:
    case VK_HOME:
    case VK_LEFT: {
      if (!Forward) return false;
      if (Ctrl) return true;
      if (!FInplaceEdit) return false;
      bool L, R;
      Sides(L, R);
      return (Key == VK_END || Key == VK_RIGHT) ? R : L;
    }
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN: return true;
    case VK_INSERT: return !Shift.Contains(ssShift) && !Ctrl && !Shift.Contains(ssAlt);
    case VK_DELETE: return Ctrl;
    default: return false;
  }
}

void TCustomGridVx::WMChar(TMessage& Message) {
  const Char Ch = CharFromMessage(Message);
  if (FOptions.Contains(goEditingVx) && (Ch == Char(8) || Ch >= Char(32)) && CanCharShowEditor(Ch) &&
      CanEditModify()) {
    ShowEditorChar(Ch);
    return;
  }
  TCustomControlVx::WMChar(Message);
}

}  // namespace vx
