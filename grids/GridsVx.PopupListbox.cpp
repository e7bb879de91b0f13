// The popup list boxes: the top-level TPopupListboxVx, the list inside
// TPopupListboxFormVx and the form itself. They never take the focus but
// paint as focused, follow the mouse with their selection, snap their height
// to whole rows and remember the size the user gave them.

#include <algorithm>

#include "grids/GridsVx.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/Painting.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WindowManager.h"

namespace vx {

VX_IMPLEMENT_CLASS(TPopupListboxItemVx)
VX_IMPLEMENT_CLASS(TPopupListboxVx)
VX_IMPLEMENT_CLASS(TPopupListboxGridVx)
VX_IMPLEMENT_CLASS(TPopupListboxFormVx)
VX_IMPLEMENT_CLASS(TMRUListboxVx)

// ---------------------------------------------------------------------------
// Item objects

void TPopupListboxItemVx::MouseUp(TCustomListboxVx* Sender, Integer Index, TPoint, TMouseButton, TShiftState,
                                  bool& IsCloseListbox) {
  IsCloseListbox = CloseOnExecute(Sender, Index);
}

bool TPopupListboxItemVx::CloseOnExecute(TCustomListboxVx*, Integer) { return true; }

// ---------------------------------------------------------------------------
// What both popup list boxes do alike. Mouse-index handling differs: the
// top-level list keeps a data index, the inner list of the form a row.

template <class L>
struct TPopupListboxLogicVx {
  static void Construct(L* Self) {
    Self->SetControlStyle(Self->ControlStyle() + TControlStyle{csReplicatable});
    Self->SetOnDataObject([Self](TWinControl* Control, Integer Index, TObject*& DataObject) {
      Self->SelfOnGetDataObject(Control, Index, DataObject);
    });
    Self->SetParentShowHint(false);
    Self->SetShowHint(true);
  }

  static TStrings* Items(L* Self, TStrings* Own) { return Self->FExtItems ? Self->FExtItems : Own; }

  static void SetExtItems(L* Self, TStrings* Value) {
    if (Self->FExtItems == Value) return;
    Self->FExtItems = Value;
    Self->SetVirtualItems(Value != nullptr);
    // The rows show the new items at once.
    Self->ResetVisibleIterms();
    Self->UpdateRowCount();
    Self->Invalidate();
  }

  static void SelfOnGetDataObject(L* Self, Integer Index, TObject*& DataObject) {
    if (Self->FExtItems && Index >= 0 && Index < Self->FExtItems->Count())
      DataObject = Self->FExtItems->Objects(Index);
  }

  static Integer BorderSize(L* Self) {
    if (Self->HandleAllocated()) return Self->Height() - Self->ClientHeight();
    TCreateParams P;
    Self->CreateParams(P);
    TRect R(0, 0, 0, 0);
    AdjustWindowRectEx(&R, P.Style, FALSE, P.ExStyle);
    return R.Height() + 2 * Self->FBorderWidth;
  }

  static Integer RowHeight(L* Self) { return Self->ItemHeight() != 0 ? Self->ItemHeight() : Self->GetTextHeight(); }

  static void SetRowCount(L* Self, Integer Value) {
    Self->SetHeight(std::max<Integer>(Value, 1) * Self->ItemHeight() + Self->GetBorderSize());
  }

  static void Size(L* Self) {
    if (!Self->FInternalResizing) {
      Self->FResizedRowCount = Self->FRowCount;
      Self->FResizedWidth = Self->Width();
      Self->FSizeGripResized = true;
    }
    if (Self->UseRightToLeftAlignment()) Self->Invalidate();
  }

  // The corner the grip moves to when the list opens on another side.
  static bool GripMessage(L* Self, TMessage& Message) {
    if (Message.Msg != CMSetSizeGripChangePosition) return false;
    if (Message.WParam <= static_cast<WPARAM>(sgcpToBottom))
      Self->SetSizeGripPostion(ChangedSizeGripPosition(Self->SizeGripPostion(),
                                                       static_cast<TSizeGripChangePosition>(Message.WParam)));
    Message.Result = 0;
    return true;
  }

  static void InvalidateSelected(L* Self) {
    if (Self->GetItemVisibleIndex() >= 0) Self->InvalidateIndex(Self->GetItemVisibleIndex());
  }

  static void MouseDown(L* Self) { Self->FIsMouseUpCloseListbox = true; }

  // True when an item object took the release (the base release is then skipped).
  static bool MouseUp(L* Self, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    Self->FIsMouseUpCloseListbox = true;
    Integer I = Self->ItemAtPos(TPoint(X, Y), false);
    if (I < 0) I = Self->StrictIndexToClient(X, Y);
    TPopupListboxItemVx* Item = nullptr;
    if (I >= 0 && Self->UseItemObjects() && I < Self->GetItems()->Count())
      Item = dynamic_cast<TPopupListboxItemVx*>(Self->GetItems()->Objects(I));
    if (!Item) return false;
    Item->MouseUp(Self, I, TPoint(X, Y), Button, Shift, Self->FIsMouseUpCloseListbox);
    if (Self->GridState() != gsNormalVx) Self->CancelMode();
    if (Self->OnMouseUp()) Self->OnMouseUp()(Self, Button, Shift, X, Y);
    return true;
  }

  // Index is a data index for the top-level list and a row for the inner
  // one; Limit is the count it is checked against.
  static void FollowMouse(L* Self, Integer& MouseIndex, Integer Index, Integer Limit, TShiftState Shift, Integer X,
                          Integer Y, bool Rows) {
    if (TPoint(X, Y) != Self->FMousePos) {
      if (Index >= 0) {
        if (Rows)
          Self->SetItemVisibleIndex(Index);
        else
          Self->SetItemIndex(Index);
      }
      const bool Buttons = Shift.Contains(ssLeft) || Shift.Contains(ssRight) || Shift.Contains(ssMiddle);
      if (!Buttons && Index != MouseIndex) {
        const auto RowOf = [&](Integer I) { return Rows ? I : Self->DataIndexToVisibleIndex(I); };
        if (MouseIndex >= 0 && MouseIndex < Limit) Self->InvalidateIndex(RowOf(MouseIndex));
        MouseIndex = Index;
        Self->InvalidateIndex(RowOf(Index));
      }
    }
    Self->FMousePos = TPoint(X, Y);
  }

  // The wheel moves the top row by one row when the grid left it.
  static bool Wheel(L* Self, bool Handled, Integer Delta) {
    if (Handled) return true;
    Self->SafeSetTopRow(std::max<Integer>(Self->TopRow() + Delta, 0));
    return true;
  }
};

using TTopLevelLogic = TPopupListboxLogicVx<TPopupListboxVx>;
using TInnerLogic = TPopupListboxLogicVx<TPopupListboxGridVx>;

namespace {
Integer ScaledMetric(TControl* C, Integer Index) {
  const UINT Dpi = static_cast<UINT>(C->CurrentPPI() > 0 ? C->CurrentPPI() : 96);
  return GetSystemMetricsForDpi(Index, Dpi);
}
}  // namespace

// ---------------------------------------------------------------------------
// TPopupListboxVx

TPopupListboxVx::TPopupListboxVx(TComponent* AOwner) : TCustomListboxVx(AOwner) {
  TTopLevelLogic::Construct(this);
  Constraints()->SetMinWidth(ScaledMetric(this, SM_CXVSCROLL));
  Constraints()->SetMinHeight(ScaledMetric(this, SM_CYVSCROLL));
  UpdateBorderWidth();
}

TStrings* TPopupListboxVx::GetItems() { return TTopLevelLogic::Items(this, TCustomListboxVx::GetItems()); }

void TPopupListboxVx::SetItems(TStrings* Value) {
  if (FExtItems)
    FExtItems->Assign(Value);
  else
    TCustomListboxVx::SetItems(Value);
}

void TPopupListboxVx::GetData(Integer Index, String& Text) { Text = GetItems()->Strings(Index); }

void TPopupListboxVx::SetExtItems(TStrings* Value) { TTopLevelLogic::SetExtItems(this, Value); }

void TPopupListboxVx::SelfOnGetDataObject(TWinControl*, Integer Index, TObject*& DataObject) {
  TTopLevelLogic::SelfOnGetDataObject(this, Index, DataObject);
}

Integer TPopupListboxVx::GetBorderSize() { return TTopLevelLogic::BorderSize(this); }

void TPopupListboxVx::SetRowCount(Integer Value) { TTopLevelLogic::SetRowCount(this, Value); }

void TPopupListboxVx::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  const Integer H = std::max<Integer>(TTopLevelLogic::RowHeight(this), 1);
  const Integer Border = GetBorderSize();
  const Integer Rows = std::max<Integer>((AHeight - Border) / H, 1);
  FRowCount = Rows;
  TCustomListboxVx::SetBounds(ALeft, ATop, AWidth, Border + H * Rows);
}

void TPopupListboxVx::Show() {
  HandleNeeded();
  SetWindowPos(Handle(), nullptr, Left(), Top(), 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
  SetVisible(true);
}

void TPopupListboxVx::Hide() { SetVisible(false); }

void TPopupListboxVx::UpdateBorderWidth() { FBorderWidth = Ctl3D() && BorderStyle() == bsSingle ? 2 : 0; }

void TPopupListboxVx::CreateParams(TCreateParams& Params) {
  TCustomListboxVx::CreateParams(Params);
  Params.Style |= WS_CLIPCHILDREN;
  Params.Style &= ~WS_CHILD;
  Params.Style |= WS_POPUP;
  if (TStyleManager::IsCustomStyleActive() || !Ctl3D()) Params.Style |= WS_BORDER;
  Params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  Params.ExStyle &= ~WS_EX_CLIENTEDGE;
  Params.WndParent = GetDesktopWindow();
  Params.WindowClass.style |= CS_SAVEBITS | CS_DROPSHADOW;
}

void TPopupListboxVx::CreateWnd() {
  TCustomListboxVx::CreateWnd();
  // Paints in the focused colours without taking the focus.
  TMessage M{WM_SETFOCUS, 0, 0, 0};
  DefaultHandler(M);
}

void TPopupListboxVx::WndProc(TMessage& Message) {
  if (TTopLevelLogic::GripMessage(this, Message)) return;
  TCustomListboxVx::WndProc(Message);
}

void TPopupListboxVx::WMNCCalcSize(TMessage& Message) {
  TCustomListboxVx::WMNCCalcSize(Message);
  if (TStyleManager::IsCustomStyleActive()) return;
  TRect* R = Message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                            : reinterpret_cast<TRect*>(Message.LParam);
  if (!R) return;
  R->Left += FBorderWidth;
  R->Top += FBorderWidth;
  R->Right = std::max(R->Left, R->Right - FBorderWidth);
  R->Bottom = std::max(R->Top, R->Bottom - FBorderWidth);
}

void TPopupListboxVx::WMNCPaint(TMessage& Message) {
  TCustomListboxVx::WMNCPaint(Message);
  DrawBorder();
}

void TPopupListboxVx::DrawBorder() {
  if (!Ctl3D() || !HandleAllocated()) return;
  HDC DC = GetWindowDC(Handle());
  if (!DC) return;
  TRect R;
  GetWindowRect(Handle(), &R);
  R = TRect(0, 0, R.Width(), R.Height());
  DrawEdge(DC, &R, BDR_RAISEDOUTER, BF_RECT);
  R = TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
  DrawEdge(DC, &R, BDR_RAISEDINNER, BF_RECT);
  ReleaseDC(Handle(), DC);
}

void TPopupListboxVx::WMSize(TMessage& Message) {
  TCustomListboxVx::WMSize(Message);
  TTopLevelLogic::Size(this);
}

void TPopupListboxVx::CMCtl3DChanged(TMessage& Message) {
  TCustomListboxVx::CMCtl3DChanged(Message);
  UpdateBorderWidth();
  if (HandleAllocated()) RecreateWnd();
}

void TPopupListboxVx::CMHintShow(TMessage& Message) { Message.Result = 1; }

void TPopupListboxVx::CMMouseEnter(TMessage& Message) {
  TCustomListboxVx::CMMouseEnter(Message);
  TTopLevelLogic::InvalidateSelected(this);
}

void TPopupListboxVx::CMMouseLeave(TMessage& Message) {
  TCustomListboxVx::CMMouseLeave(Message);
  TTopLevelLogic::InvalidateSelected(this);
}

void TPopupListboxVx::KeyPress(Char& Key) { TCustomListboxVx::KeyPress(Key); }

void TPopupListboxVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TTopLevelLogic::MouseDown(this);
  TCustomListboxVx::MouseDown(Button, Shift, X, Y);
}

void TPopupListboxVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomListboxVx::MouseMove(Shift, X, Y);
  Integer I = ItemAtPos(TPoint(X, Y), false);
  if (I < 0) I = StrictIndexToClient(X, Y);
  TTopLevelLogic::FollowMouse(this, FMouseIndex, I, GetItems()->Count(), Shift, X, Y, false);
}

void TPopupListboxVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (!TTopLevelLogic::MouseUp(this, Button, Shift, X, Y)) TCustomListboxVx::MouseUp(Button, Shift, X, Y);
}

bool TPopupListboxVx::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  return TTopLevelLogic::Wheel(this, TCustomListboxVx::DoMouseWheelDown(Shift, MousePos), 1);
}

bool TPopupListboxVx::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  return TTopLevelLogic::Wheel(this, TCustomListboxVx::DoMouseWheelUp(Shift, MousePos), -1);
}

// ---------------------------------------------------------------------------
// TPopupListboxGridVx

TPopupListboxGridVx::TPopupListboxGridVx(TComponent* AOwner) : TCustomListboxVx(AOwner) {
  TInnerLogic::Construct(this);
  SetBorderStyle(bsSingle);
  UpdateBorderWidth();
}

TStrings* TPopupListboxGridVx::GetItems() { return TInnerLogic::Items(this, TCustomListboxVx::GetItems()); }

void TPopupListboxGridVx::SetItems(TStrings* Value) {
  if (FExtItems)
    FExtItems->Assign(Value);
  else
    TCustomListboxVx::SetItems(Value);
}

void TPopupListboxGridVx::GetData(Integer Index, String& Text) { Text = GetItems()->Strings(Index); }

void TPopupListboxGridVx::SetExtItems(TStrings* Value) { TInnerLogic::SetExtItems(this, Value); }

void TPopupListboxGridVx::SelfOnGetDataObject(TWinControl*, Integer Index, TObject*& DataObject) {
  TInnerLogic::SelfOnGetDataObject(this, Index, DataObject);
}

Integer TPopupListboxGridVx::GetBorderSize() { return TInnerLogic::BorderSize(this); }

void TPopupListboxGridVx::SetRowCount(Integer Value) { TInnerLogic::SetRowCount(this, Value); }

void TPopupListboxGridVx::CreateParams(TCreateParams& Params) {
  TCustomListboxVx::CreateParams(Params);
  if (TStyleManager::IsCustomStyleActive() || (!Ctl3D() && BorderStyle() == bsSingle)) Params.Style |= WS_BORDER;
}

void TPopupListboxGridVx::WndProc(TMessage& Message) {
  if (TInnerLogic::GripMessage(this, Message)) return;
  TCustomListboxVx::WndProc(Message);
}

void TPopupListboxGridVx::WMSize(TMessage& Message) {
  TCustomListboxVx::WMSize(Message);
  TInnerLogic::Size(this);
}

void TPopupListboxGridVx::CMHintShow(TMessage& Message) { Message.Result = 1; }

void TPopupListboxGridVx::CMMouseEnter(TMessage& Message) {
  TCustomListboxVx::CMMouseEnter(Message);
  TInnerLogic::InvalidateSelected(this);
}

void TPopupListboxGridVx::CMMouseLeave(TMessage& Message) {
  TCustomListboxVx::CMMouseLeave(Message);
  TInnerLogic::InvalidateSelected(this);
}

void TPopupListboxGridVx::KeyDown(Word& Key, TShiftState Shift) { TCustomListboxVx::KeyDown(Key, Shift); }

void TPopupListboxGridVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TInnerLogic::MouseDown(this);
  TCustomListboxVx::MouseDown(Button, Shift, X, Y);
}

void TPopupListboxGridVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomListboxVx::MouseMove(Shift, X, Y);
  Integer I = VisibleItemAtPos(TPoint(X, Y), false);
  if (I < 0) I = StrictVisibleIndexToClient(X, Y);
  TInnerLogic::FollowMouse(this, FMouseVisibleIndex, I, VisibleCount(), Shift, X, Y, true);
}

void TPopupListboxGridVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (!TInnerLogic::MouseUp(this, Button, Shift, X, Y)) TCustomListboxVx::MouseUp(Button, Shift, X, Y);
}

bool TPopupListboxGridVx::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  return TInnerLogic::Wheel(this, TCustomListboxVx::DoMouseWheelDown(Shift, MousePos), 1);
}

bool TPopupListboxGridVx::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  return TInnerLogic::Wheel(this, TCustomListboxVx::DoMouseWheelUp(Shift, MousePos), -1);
}

// ---------------------------------------------------------------------------
// TPopupListboxFormVx

TPopupListboxFormVx::TPopupListboxFormVx(TComponent* AOwner) : TPopupInactiveFormVx(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
  FListGrid = new TPopupListboxGridVx(this);
  FListGrid->SetParent(this);
  FListGrid->SetAlign(alClient);
  FListGrid->SetOnMouseUp([this](TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    ListMouseUp(Sender, Button, Shift, X, Y);
  });
  SetMasterActionsControl(FListGrid);
  Constraints()->SetMinWidth(ScaledMetric(this, SM_CXVSCROLL));
  Constraints()->SetMinHeight(ScaledMetric(this, SM_CYVSCROLL));
}

void TPopupListboxFormVx::HandleNeeded() {
  TPopupInactiveFormVx::HandleNeeded();
  FListGrid->HandleNeeded();
}

void TPopupListboxFormVx::ListMouseUp(TObject*, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (OnMouseUp()) OnMouseUp()(this, Button, Shift, X, Y);
}

void TPopupListboxFormVx::SetRowCount(Integer Value) {
  SetHeight(std::max<Integer>(Value, 1) * FListGrid->ItemHeight() + FListGrid->GetBorderSize());
}

void TPopupListboxFormVx::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  if (FListGrid) {
    const Integer H = std::max<Integer>(
        FListGrid->ItemHeight() != 0 ? FListGrid->ItemHeight() : FListGrid->GetTextHeight(), 1);
    const Integer Inner = FListGrid->GetBorderSize();
    const Integer Frame = 2 * BorderWidth();
    const Integer Rows = std::max<Integer>((AHeight - Inner - Frame) / H, 1);
    FRowCount = Rows;
    AHeight = Inner + H * Rows + Frame;
  }
  TPopupInactiveFormVx::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TPopupListboxFormVx::WMSize(TMessage& Message) {
  TPopupInactiveFormVx::WMSize(Message);
  if (!FInternalResizing) {
    FResizedRowCount = FRowCount;
    FResizedWidth = Width();
    if (FListGrid) FListGrid->SetSizeGripResized(true);
  }
}

void TPopupListboxFormVx::CMMouseWheel(TMessage& Message) {
  if (FWheelPassing) return;
  TPopupInactiveFormVx::CMMouseWheel(Message);
  if (Message.Result != 0 || !FListGrid) return;
  FWheelPassing = true;
  try {
    Message.Result = FListGrid->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
  } catch (...) {
    FWheelPassing = false;
    throw;
  }
  FWheelPassing = false;
}

bool TPopupListboxFormVx::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (TPopupInactiveFormVx::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  if (!FListGrid || FWheelPassing) return false;
  FWheelPassing = true;
  bool R = false;
  try {
    R = FListGrid->DoMouseWheel(Shift, WheelDelta, MousePos);
  } catch (...) {
    FWheelPassing = false;
    throw;
  }
  FWheelPassing = false;
  return R;
}

}  // namespace vx
