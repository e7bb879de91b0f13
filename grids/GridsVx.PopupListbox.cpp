// The popup list boxes: the top-level TPopupListboxVx, the list inside
// TPopupListboxFormVx and the form itself. They never take the focus but
// paint as focused, follow the mouse with their selection, snap their height
// to whole rows and remember the size the user gave them.

#include <algorithm>

#include "grids/GridsVx.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/Painting.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WindowManager.h"

namespace vx {

// Implements pop-up lists whose height is always a whole number of rows. TCustomPopupListboxVx
// carries what the two lists share: items of its own or from an external list, mouse releases
// offered to item objects, and mouse tracking through FollowMouse. A resize passes through
// SetBounds, which rounds the height and sets FRowCount, and WMSize then records that count as the
// user's choice unless FInternalResizing is set. TPopupListboxVx is a window on its own, while
// TPopupListboxFormVx hosts a TPopupListboxGridVx, re-raises its mouse releases and passes wheel
// messages on to it.
VX_IMPLEMENT_CLASS(TPopupListboxItemVx)
VX_IMPLEMENT_CLASS(TCustomPopupListboxVx)
VX_IMPLEMENT_CLASS(TPopupListboxVx)
VX_IMPLEMENT_CLASS(TPopupListboxGridVx)
VX_IMPLEMENT_CLASS(TPopupListboxFormVx)
VX_IMPLEMENT_CLASS(TMRUListboxVx)

// ---------------------------------------------------------------------------
// Item objects

void TPopupListboxItemVx::MouseUp(TCustomListboxVx* Sender, Integer Index, TPoint, TMouseButton, TShiftState,
                                  bool& IsCloseListbox) {
  // The answer travels back to the list's MouseUp through IsCloseListbox. CloseOnExecute says yes
  // for every index here.
  IsCloseListbox = CloseOnExecute(Sender, Index);
}

bool TPopupListboxItemVx::CloseOnExecute(TCustomListboxVx*, Integer) { return true; }

namespace {
Integer ScaledMetric(TControl* C, Integer Index) {
  // 96 is the Windows DPI at 100 percent scaling, used while the control reports no usable value.
  const UINT Dpi = static_cast<UINT>(C->CurrentPPI() > 0 ? C->CurrentPPI() : 96);
  return GetSystemMetricsForDpi(Index, Dpi);
}
}  // namespace

// ---------------------------------------------------------------------------
// What both popup list boxes share

TCustomPopupListboxVx::TCustomPopupListboxVx(TComponent* AOwner) : TCustomListboxVx(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
  // External items put the base list into virtual mode. This handler then supplies the objects
  // that belong to the rows.
  SetOnDataObject([this](TWinControl* Control, Integer Index, TObject*& DataObject) {
    SelfOnGetDataObject(Control, Index, DataObject);
  });
  SetParentShowHint(false);
  SetShowHint(true);
}

// Readers that go through GetItems see the external list whenever one is set, and the list's own
// items otherwise.
TStrings* TCustomPopupListboxVx::GetItems() { return FExtItems ? FExtItems : TCustomListboxVx::GetItems(); }

void TCustomPopupListboxVx::SetItems(TStrings* Value) {
  // With an external list set, this overwrites the contents of that list itself, so anyone else
  // using it sees the change.
  if (FExtItems)
    FExtItems->Assign(Value);
  else
    TCustomListboxVx::SetItems(Value);
}

// There is no range check here, so Index must be valid for the list in use.
void TCustomPopupListboxVx::GetData(Integer Index, String& Text) { Text = GetItems()->Strings(Index); }

void TCustomPopupListboxVx::SetExtItems(TStrings* Value) {
  // Passing the same list again does nothing, even if its contents have changed since.
  if (FExtItems == Value) return;
  FExtItems = Value;
  // A null Value turns virtual mode off and returns the list to its own items.
  SetVirtualItems(Value != nullptr);
  // The rows show the new items at once.
  ResetVisibleIterms();
  UpdateRowCount();
  Invalidate();
}

void TCustomPopupListboxVx::SelfOnGetDataObject(TWinControl*, Integer Index, TObject*& DataObject) {
  // DataObject is left as the caller set it when there is no external list or the index is outside
  // it.
  if (FExtItems && Index >= 0 && Index < FExtItems->Count()) DataObject = FExtItems->Objects(Index);
}

// Gives the height lost to the frame. With a window it is measured; without one it is worked out
// from the styles the window would be created with.
Integer TCustomPopupListboxVx::GetBorderSize() {
  if (HandleAllocated()) return Height() - ClientHeight();
  TCreateParams P;
  CreateParams(P);
  // Adjusting an empty client rectangle leaves just the frame, so its height is the top and bottom
  // borders together. FBorderWidth is added twice because AdjustWindowRectEx knows nothing of it.
  TRect R(0, 0, 0, 0);
  AdjustWindowRectEx(&R, P.Style, FALSE, P.ExStyle);
  return R.Height() + 2 * FBorderWidth;
}

void TCustomPopupListboxVx::SetRowCount(Integer Value) {
  // Zero or negative counts give one row. Eight rows of 16 with a border of 4 make a height of
  // 132.
  SetHeight(std::max<Integer>(Value, 1) * ItemHeight() + GetBorderSize());
}

void TCustomPopupListboxVx::WndProc(TMessage& Message) {
  // The corner the grip moves to when the list opens on another side.
  if (Message.Msg == CMSetSizeGripChangePosition) {
    // WParam is unsigned, so this one comparison keeps out every value above the last enum member
    // before the cast.
    if (Message.WParam <= static_cast<WPARAM>(sgcpToBottom))
      SetSizeGripPostion(
          ChangedSizeGripPosition(SizeGripPostion(), static_cast<TSizeGripChangePosition>(Message.WParam)));
    Message.Result = 0;
    return;
  }
  TCustomListboxVx::WndProc(Message);
}

void TCustomPopupListboxVx::WMSize(TMessage& Message) {
  TCustomListboxVx::WMSize(Message);
  // FInternalResizing marks size changes made by the program. Other changes are stored as the size
  // the user chose.
  if (!FInternalResizing) {
    FResizedRowCount = FRowCount;
    FResizedWidth = Width();
    FSizeGripResized = true;
  }
  // In right-to-left layout the content hangs on the right edge, so a change of width moves all of
  // it and a partial repaint isn't enough.
  if (UseRightToLeftAlignment()) Invalidate();
}

// A non-zero result tells the VCL not to show the hint, although ShowHint is on.
void TCustomPopupListboxVx::CMHintShow(TMessage& Message) { Message.Result = 1; }

void TCustomPopupListboxVx::CMMouseEnter(TMessage& Message) {
  TCustomListboxVx::CMMouseEnter(Message);
  if (GetItemVisibleIndex() >= 0) InvalidateIndex(GetItemVisibleIndex());
}

void TCustomPopupListboxVx::CMMouseLeave(TMessage& Message) {
  TCustomListboxVx::CMMouseLeave(Message);
  if (GetItemVisibleIndex() >= 0) InvalidateIndex(GetItemVisibleIndex());
}

void TCustomPopupListboxVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // Set again on each press and release, so an item that kept the list open doesn't affect the
  // next click.
  FIsMouseUpCloseListbox = true;
  TCustomListboxVx::MouseDown(Button, Shift, X, Y);
}

void TCustomPopupListboxVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  FIsMouseUpCloseListbox = true;
  // When the first lookup finds nothing, StrictIndexToClient gets a second try. If the index is
  // still negative, no item object is looked up and the base handles the release.
  Integer I = ItemAtPos(TPoint(X, Y), false);
  if (I < 0) I = StrictIndexToClient(X, Y);
  TPopupListboxItemVx* Item = nullptr;
  // The count is checked before Objects is read. An object of another class fails the cast, and
  // the row then behaves like a plain one.
  if (I >= 0 && UseItemObjects() && I < GetItems()->Count())
    Item = dynamic_cast<TPopupListboxItemVx*>(GetItems()->Objects(I));
  if (!Item) {
    TCustomListboxVx::MouseUp(Button, Shift, X, Y);
    return;
  }
  // The item decides whether the list closes; the base release is skipped.
  Item->MouseUp(this, I, TPoint(X, Y), Button, Shift, FIsMouseUpCloseListbox);
  // The base release did not run, so the state begun by the mouse press is ended here and the
  // event is raised by hand.
  if (GridState() != gsNormalVx) CancelMode();
  if (OnMouseUp()) OnMouseUp()(this, Button, Shift, X, Y);
}

// Shared by both lists. MouseIndex is the caller's own field for the row last under the mouse, and
// Rows says whether the indexes are visible rows or item indexes.
void TCustomPopupListboxVx::FollowMouse(Integer& MouseIndex, Integer Index, Integer Limit, TShiftState Shift,
                                        Integer X, Integer Y, bool Rows) {
  // Windows also sends mouse moves when the pointer stays still, for example when a window appears
  // under it. Comparing positions keeps those from overriding a selection made with the keyboard.
  if (TPoint(X, Y) != FMousePos) {
    // A negative index means the mouse is over no row, and the selection stays where it was.
    if (Index >= 0) {
      if (Rows)
        SetItemVisibleIndex(Index);
      else
        SetItemIndex(Index);
    }
    const bool Buttons = Shift.Contains(ssLeft) || Shift.Contains(ssRight) || Shift.Contains(ssMiddle);
    if (!Buttons && Index != MouseIndex) {
      // InvalidateIndex works on visible rows, so item indexes are converted first.
      const auto RowOf = [&](Integer I) { return Rows ? I : DataIndexToVisibleIndex(I); };
      // The list may have become shorter since the last move, so the old index is checked against
      // Limit before its row is repainted.
      if (MouseIndex >= 0 && MouseIndex < Limit) InvalidateIndex(RowOf(MouseIndex));
      MouseIndex = Index;
      InvalidateIndex(RowOf(Index));
    }
  }
  FMousePos = TPoint(X, Y);
}

// The wheel moves the top row by one row when the grid left it.
bool TCustomPopupListboxVx::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  // The return value is true in either case, so the wheel message counts as handled even at the
  // end of the list.
  if (!TCustomListboxVx::DoMouseWheelDown(Shift, MousePos)) SafeSetTopRow(TopRow() + 1);
  return true;
}

bool TCustomPopupListboxVx::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  if (!TCustomListboxVx::DoMouseWheelUp(Shift, MousePos)) SafeSetTopRow(std::max<Integer>(TopRow() - 1, 0));
  return true;
}

// ---------------------------------------------------------------------------
// TPopupListboxVx

TPopupListboxVx::TPopupListboxVx(TComponent* AOwner) : TCustomPopupListboxVx(AOwner) {
  // The list can't become narrower than a vertical scroll bar at the control's DPI.
  Constraints()->SetMinWidth(ScaledMetric(this, SM_CXVSCROLL));
  Constraints()->SetMinHeight(ScaledMetric(this, SM_CYVSCROLL));
  UpdateBorderWidth();
}

// Rounds down to whole rows, with one row as the least. With rows of 16 and a border of 4, a
// height of 110 gives 6 rows and becomes 100, while a height of 10 becomes 20.
void TPopupListboxVx::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // Keeps the division below valid while the row height is still zero.
  const Integer H = std::max<Integer>(RowHeight(), 1);
  const Integer Border = GetBorderSize();
  const Integer Rows = std::max<Integer>((AHeight - Border) / H, 1);
  // Must be set before the base call, because the resize it causes runs WMSize, which copies
  // FRowCount.
  FRowCount = Rows;
  TCustomPopupListboxVx::SetBounds(ALeft, ATop, AWidth, Border + H * Rows);
}

void TPopupListboxVx::Show() {
  HandleNeeded();
  // SWP_NOACTIVATE leaves the active window as it is, so the user goes on typing where they were.
  // The size was settled by SetBounds and is not touched.
  SetWindowPos(Handle(), nullptr, Left(), Top(), 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
  SetVisible(true);
}

// A window without a parent is not shown or hidden by Visible alone.
void TPopupListboxVx::Hide() {
  SetVisible(false);
  // A list that never had a window needs no hiding, and the test avoids creating one.
  if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
}

// This width is what WMNCCalcSize takes from the client area and what GetBorderSize adds twice
// before a window exists.
void TPopupListboxVx::UpdateBorderWidth() { FBorderWidth = Ctl3D() && BorderStyle() == bsSingle ? 2 : 0; }

void TPopupListboxVx::CreateParams(TCreateParams& Params) {
  TCustomPopupListboxVx::CreateParams(Params);
  // A window of its own on the desktop rather than a child.
  Params.Style = (Params.Style & ~WS_CHILD) | WS_POPUP | WS_CLIPCHILDREN;
  if (TStyleManager::IsCustomStyleActive() || !Ctl3D()) Params.Style |= WS_BORDER;
  // The tool window style keeps the list off the taskbar, and topmost keeps it above the window it
  // drops from.
  Params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  Params.ExStyle &= ~WS_EX_CLIENTEDGE;
  Params.WndParent = GetDesktopWindow();
  Params.WindowClass.style |= CS_SAVEBITS | CS_DROPSHADOW;
}

void TPopupListboxVx::CreateWnd() {
  TCustomPopupListboxVx::CreateWnd();
  // Paints in the focused colours without taking the focus.
  TMessage M{WM_SETFOCUS, 0, 0, 0};
  DefaultHandler(M);
}

void TPopupListboxVx::WMNCCalcSize(TMessage& Message) {
  TCustomPopupListboxVx::WMNCCalcSize(Message);
  // Under a custom style CreateParams has asked for WS_BORDER, so no further room is taken for a
  // drawn border.
  if (TStyleManager::IsCustomStyleActive()) return;
  ShrinkPopupClientRect(Message, FBorderWidth);
}

void TPopupListboxVx::WMNCPaint(TMessage& Message) {
  // The base paints the non-client area first; drawing the border before it would let it be
  // painted over.
  TCustomPopupListboxVx::WMNCPaint(Message);
  DrawBorder();
}

void TPopupListboxVx::DrawBorder() { DrawPopupBorderVx(this); }

void TPopupListboxVx::CMCtl3DChanged(TMessage& Message) {
  TCustomPopupListboxVx::CMCtl3DChanged(Message);
  // The width is refreshed before the window is recreated, since the new window asks for its
  // client size at once.
  UpdateBorderWidth();
  if (HandleAllocated()) RecreateWnd();
}

void TPopupListboxVx::KeyPress(Char& Key) { TCustomPopupListboxVx::KeyPress(Key); }

void TPopupListboxVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomPopupListboxVx::MouseMove(Shift, X, Y);
  Integer I = ItemAtPos(TPoint(X, Y), false);
  if (I < 0) I = StrictIndexToClient(X, Y);
  // This list tracks item indexes and checks them against the item count. TPopupListboxGridVx
  // passes visible rows and VisibleCount instead.
  FollowMouse(FMouseIndex, I, GetItems()->Count(), Shift, X, Y, false);
}

// ---------------------------------------------------------------------------
// TPopupListboxGridVx

TPopupListboxGridVx::TPopupListboxGridVx(TComponent* AOwner) : TCustomPopupListboxVx(AOwner) {
  SetBorderStyle(bsSingle);
  UpdateBorderWidth();
}

void TPopupListboxGridVx::CreateParams(TCreateParams& Params) {
  TCustomPopupListboxVx::CreateParams(Params);
  if (TStyleManager::IsCustomStyleActive() || (!Ctl3D() && BorderStyle() == bsSingle)) Params.Style |= WS_BORDER;
}

void TPopupListboxGridVx::KeyDown(Word& Key, TShiftState Shift) { TCustomPopupListboxVx::KeyDown(Key, Shift); }

void TPopupListboxGridVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomPopupListboxVx::MouseMove(Shift, X, Y);
  Integer I = VisibleItemAtPos(TPoint(X, Y), false);
  if (I < 0) I = StrictVisibleIndexToClient(X, Y);
  FollowMouse(FMouseVisibleIndex, I, VisibleCount(), Shift, X, Y, true);
}

// ---------------------------------------------------------------------------
// TPopupListboxFormVx

TPopupListboxFormVx::TPopupListboxFormVx(TComponent* AOwner) : TPopupInactiveFormVx(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
  FListGrid = new TPopupListboxGridVx(this);
  FListGrid->SetParent(this);
  FListGrid->SetAlign(alClient);
  // The list's release is raised again as the form's own event, with the form as sender and the
  // coordinates still relative to the list.
  FListGrid->SetOnMouseUp([this](TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    ListMouseUp(Sender, Button, Shift, X, Y);
  });
  SetMasterActionsControl(FListGrid);
  Constraints()->SetMinWidth(ScaledMetric(this, SM_CXVSCROLL));
  Constraints()->SetMinHeight(ScaledMetric(this, SM_CYVSCROLL));
}

void TPopupListboxFormVx::HandleNeeded() {
  // The form's window comes first, because the list's window is created as its child.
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
    // The item height can still be zero, so the text height steps in, and 1 is the last resort
    // that keeps the division valid.
    const Integer H = std::max<Integer>(
        FListGrid->ItemHeight() != 0 ? FListGrid->ItemHeight() : FListGrid->GetTextHeight(), 1);
    const Integer Inner = FListGrid->GetBorderSize();
    const Integer Frame = 2 * BorderWidth();
    // Both the list's border and the form's own frame are taken off before counting rows. With a
    // height of 100, border 4, frame 2 and rows of 18 this gives 5 rows, and the height becomes
    // 96.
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
  // Stops a loop: a wheel message the list doesn't use may come back to its parent form, which is
  // still busy passing it on.
  if (FWheelPassing) return;
  TPopupInactiveFormVx::CMMouseWheel(Message);
  if (Message.Result != 0 || !FListGrid) return;
  FWheelPassing = true;
  // The guard clears the flag even if the list throws, otherwise the form would ignore the wheel
  // from then on.
  TScopeGuard Restore([&] { FWheelPassing = false; });
  Message.Result = FListGrid->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
}

// The same hand-over for direct calls: the form tries first, then the list, with the same flag
// against recursion.
bool TPopupListboxFormVx::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (TPopupInactiveFormVx::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  if (!FListGrid || FWheelPassing) return false;
  bool R = false;
  {
    TScopedFlag Passing(FWheelPassing);
    R = FListGrid->DoMouseWheel(Shift, WheelDelta, MousePos);
  }
  return R;
}

}  // namespace vx
