// The inspector's in-place editor: the ellipsis and drop-down buttons, the
// pick list and its keys, and stepping through values by double click.

#include <algorithm>

#include "grids/ObjectInspectorVx.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Painting.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WindowManager.h"

namespace vx {

// Puts the value editor over the inspector's current row and turns typing, list picks, button
// clicks and double clicks into property writes. UpdateContents asks the grid for the row's edit
// style, and that style decides whether there is a button, what it does and how much room the text
// gets. DropDown fills and places the list, CloseUp hides it, and an accepted entry goes through
// TakeValue to the grid's SetEditText. The tree node is looked up from the grid's current row at
// each use and not stored, because a rebuild of the tree replaces the nodes.
VX_IMPLEMENT_CLASS(TInspectorInplaceEditVx)

namespace {

// Draws a row of the pick list through the line of the editor's row.
class TInspectorListItemVx : public TCustomListboxItemVx {
 public:
  // Keeps a plain back pointer. The editor owns this drawer through FListItemDrawer, and one
  // drawer serves all rows of the list.
  explicit TInspectorListItemVx(TInspectorInplaceEditVx* Edit) : FEdit(Edit) {}
  void DrawItem(TCustomListboxVx* Sender, Integer Index, const TRect& ARect, TGridDrawState State) override {
    TObjectInspectorVx* G = FEdit->GetGrid();
    TPropTreeNodeVx* N = G ? G->GetTreeNodeAt(G->Row()) : nullptr;
    // Without a line, or with an index outside the items, the list's default drawing takes over,
    // so the custom path below can use both unchecked.
    if (!N || !N->Line() || Index < 0 || Index >= Sender->Items()->Count()) {
      Sender->DefaultDrawItem(Index, ARect, State);
      return;
    }
    TCanvas* C = Sender->Canvas();
    const bool Selected = State.Contains(gdSelected);
    C->Brush()->SetColor(StyleServices()->GetSystemColor(Selected ? clHighlight : Sender->Color()));
    C->Brush()->SetStyle(bsSolid);
    C->FillRect(ARect);
    // The font is assigned afresh for this row, which drops the highlight colour a selected row
    // may have left on the shared canvas.
    C->Font()->Assign(Sender->Font());
    if (Selected) C->Font()->SetColor(StyleServices()->GetSystemColor(clHighlightText));
    N->Line()->ListDrawValue(Sender->Items()->Strings(Index), C, ARect, Selected);
  }

 private:
  TInspectorInplaceEditVx* FEdit;
};

}  // namespace

TInspectorInplaceEditVx::TInspectorInplaceEditVx(TComponent* AOwner) : TInplaceEdit(AOwner) {
  const UINT Dpi = static_cast<UINT>(CurrentPPI() > 0 ? CurrentPPI() : 96);
  // The button is as wide as a vertical scroll bar at the control's own DPI. 96 stands in when no
  // positive value is known.
  FButtonWidth = GetSystemMetricsForDpi(SM_CXVSCROLL, Dpi);
}

TInspectorInplaceEditVx::~TInspectorInplaceEditVx() = default;

// Gives the current row's line if it wants to draw its list entries itself, otherwise null.
// PrepareListDrawing uses the null to choose plain drawing.
TInspectorLineVx* TInspectorInplaceEditVx::ListDrawingLine() {
  TObjectInspectorVx* G = GetGrid();
  TPropTreeNodeVx* N = G ? G->GetTreeNodeAt(G->Row()) : nullptr;
  if (!N || !N->Line() || !N->Line()->Attributes().Contains(ilaOwnerDrawList)) return nullptr;
  return N->Line();
}

// Sizes the list for a line that draws its own entries. It needs the items, the font, the width
// and a base row height in place, so DropDown calls it after setting those and before working out
// the list's height.
void TInspectorInplaceEditVx::PrepareListDrawing() {
  TPopupListboxFormVx* L = GetPickList();
  TInspectorLineVx* Line = ListDrawingLine();
  // Set in both directions because the same list serves the next row too, which may want plain
  // drawing.
  L->SetUseItemObjects(Line != nullptr);
  if (!Line) return;
  if (!FListItemDrawer) FListItemDrawer = std::make_unique<TInspectorListItemVx>(this);
  TStrings* Items = L->Items();
  TCanvas* C = L->ListGrid()->Canvas();
  // TextWidth below measures with this canvas, so it must carry the list's font first.
  C->Font()->Assign(L->Font());
  Integer H = L->GetItemHeight();
  const Integer Base = H;
  Integer W = L->Width();
  for (Integer I = 0; I < Items->Count(); ++I) {
    Items->SetObjects(I, FListItemDrawer.get());
    const String& V = Items->Strings(I);
    // Rows share one height, so the tallest entry wins: with a base of 13 and measured heights 13,
    // 20 and 16, each row becomes 20. The width likewise starts at the width DropDown gave the
    // list and can only grow.
    H = std::max(H, Line->ListMeasureHeight(V, C, Base));
    W = std::max(W, Line->ListMeasureWidth(V, C, C->TextWidth(V) + 4));
  }
  L->SetItemHeight(H);
  L->SetWidth(W);
}

TObjectInspectorVx* TInspectorInplaceEditVx::GetGrid() const { return dynamic_cast<TObjectInspectorVx*>(Grid()); }

// Creates the list on first use and keeps it for later rows. The editor is its owner, and
// FreeNotification lets Notification drop the pointer if the list is destroyed first.
TPopupListboxFormVx* TInspectorInplaceEditVx::GetPickList() {
  if (!FPickList) {
    FPickList = new TPopupListboxFormVx(this);
    FPickList->SetVisible(false);
    FPickList->SetOnMouseUp([this](TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
      ListMouseUp(Sender, Button, Shift, X, Y);
    });
    FPickList->SetItemHeight(11);
    FPickList->FreeNotification(this);
  }
  return FPickList;
}

void TInspectorInplaceEditVx::Notification(TComponent* AComponent, TOperation Operation) {
  TInplaceEdit::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPickList) {
    // FActiveList is compared before FPickList is cleared; the other way round it would be left
    // pointing at the destroyed list.
    if (FActiveList == FPickList) FActiveList = nullptr;
    FPickList = nullptr;
    FListVisible = false;
  }
}

// Readies the editor for the current cell. The style and the active list are settled before the
// inherited call and BoundsChanged, since GetEditCoreBounds reads FEditStyle. Clearing
// FPickListLoaded makes the next drop-down or double click fetch the values again.
void TInspectorInplaceEditVx::UpdateContents() {
  FActiveList = nullptr;
  FPickListLoaded = false;
  TObjectInspectorVx* G = GetGrid();
  FEditStyle = G ? G->GetEditStyle(G->Col(), G->Row()) : esSimple;
  if (FEditStyle == esPickList) FActiveList = GetPickList();
  // The text takes the node's font style, so a changed value is bold in the editor as it is in the
  // cell.
  if (G)
    if (TPropTreeNodeVx* N = G->GetTreeNodeAt(G->Row())) Font()->SetStyle(N->GetFontStyle());
  TInplaceEdit::UpdateContents();
  // The button takes room from the inner edit.
  BoundsChanged();
  Invalidate();
}

// Puts the old text back first and then has the grid take it over, so the grid ends with the
// restored text and not the abandoned one.
void TInspectorInplaceEditVx::RestoreContents() {
  Reset();
  if (Grid()) Grid()->UpdateText(false);
}

// Leaves the text the room beside the button. With a width of 200 and a button of 17, the right
// edge moves from 198 to 181; in right-to-left layout the left edge moves from 2 to 17.
TRect TInspectorInplaceEditVx::GetEditCoreBounds() {
  TRect R(2, 1, Width() - 2, Height());
  if (FEditStyle != esSimple) {
    if (UseRightToLeftAlignment())
      R.Left += FButtonWidth - 2;
    else
      R.Right -= FButtonWidth;
  }
  return R;
}

TRect TInspectorInplaceEditVx::ButtonRect() {
  if (UseRightToLeftAlignment()) return TRect(0, 0, FButtonWidth, Height());
  return TRect(Width() - FButtonWidth, 0, Width(), Height());
}

bool TInspectorInplaceEditVx::OverButton(const TPoint& P) {
  const TRect R = ButtonRect();
  // The right and bottom edges are outside. StopTracking relies on (-1, -1) missing the button.
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

void TInspectorInplaceEditVx::DoEditButtonClick() {
  if (TObjectInspectorVx* G = GetGrid()) G->EditButtonClick();
}

// Fetches the values once per UpdateContents. An empty result does not count as loaded, so the
// next request asks the grid again.
void TInspectorInplaceEditVx::DoGetPickListItems() {
  if (FPickListLoaded) return;
  TObjectInspectorVx* G = GetGrid();
  if (!G) return;
  G->GetPickListItems(G->Col(), G->Row(), GetPickList()->Items());
  FPickListLoaded = GetPickList()->Items()->Count() > 0;
}

void TInspectorInplaceEditVx::Change() {
  TObjectInspectorVx* G = GetGrid();
  if (!G) {
    TInplaceEdit::Change();
    return;
  }
  // While the flag is up, the grid's UpdateText returns without doing anything, so typing does not
  // write half-finished text to the property. The guard lowers it even if the inherited handler
  // throws.
  G->SetEditChangedThroughEnChangeCode(true);
  TScopeGuard Restore([&] { G->SetEditChangedThroughEnChangeCode(false); });
  TInplaceEdit::Change();
}

void TInspectorInplaceEditVx::LoseFocus(HWND NextWnd) {
  TInplaceEdit::LoseFocus(NextWnd);
  // Leaving the editor drops the list's selection instead of taking it.
  CloseUp(false);
}

// Fills, sizes, places and shows the list. A row without a pick list has no FActiveList, so the
// call does nothing there.
void TInspectorInplaceEditVx::DropDown() {
  if (FListVisible || !FActiveList) return;
  FActiveList->SetWidth(Width());
  if (FActiveList == FPickList) {
    DoGetPickListItems();
    FPickList->SetColor(Color());
    FPickList->Font()->Assign(Font());
    // The plain text height goes in first because PrepareListDrawing reads it as the base for its
    // measuring.
    FPickList->SetItemHeight(FPickList->GetTextHeight());
    PrepareListDrawing();
    const Integer IH = FPickList->GetItemHeight();
    const Integer Count = FPickList->Items()->Count();
    // With a limit of 8 rows, 20 values show 8 rows and 3 values show 3. A limit of 0 shows them
    // all.
    const Integer Rows = FDropDownRows > 0 && Count >= FDropDownRows ? FDropDownRows : Count;
    FPickList->SetHeight(Rows * IH + 4);
    const String T = Text();
    // Empty text selects nothing, so closing with Enter then leaves the value alone.
    FPickList->SetItemIndex(T.empty() ? -1 : FPickList->Items()->IndexOf(T));
  }
  // Placement comes after sizing, since the final width and height decide where the list fits.
  const TPoint P = AlignDropDownWindow(this, FActiveList, daLeft);
  FActiveList->SetBounds(P.X, P.Y, FActiveList->Width(), FActiveList->Height());
  if (auto* Popup = dynamic_cast<TPopupInactiveFormVx*>(FActiveList))
    Popup->Show();
  else
    FActiveList->SetVisible(true);
  FListVisible = true;
  Invalidate();
}

// Shows the value in the inner edit, then writes it to the property. The text is set by message
// and marked modified by hand, so the edit and the grid agree before SetEditText runs.
void TInspectorInplaceEditVx::TakeValue(const String& Value) {
  SendMessage(EditCoreControl()->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Value.c_str()));
  SetModified(true);
  if (TObjectInspectorVx* G = GetGrid()) G->SetEditText(G->Col(), G->Row(), Value);
}

void TInspectorInplaceEditVx::CloseUp(bool Accept) {
  if (!FListVisible || !FPickList || FActiveList != FPickList) return;
  // Ends a mouse capture still held, for instance by the list in the middle of a drag, before the
  // list is hidden.
  if (HWND C = GetCapture()) SendMessage(C, WM_CANCELMODE, 0, 0);
  String ListValue;
  bool HasValue = false;
  const Integer I = FPickList->GetItemIndex();
  if (I >= 0 && I < FPickList->Items()->Count()) {
    ListValue = FPickList->Items()->Strings(I);
    HasValue = true;
  }
  FPickList->SetVisible(false);
  // The list is hidden and the flag lowered before TakeValue, which runs property setters. A
  // CloseUp reached from there returns at its first line.
  FListVisible = false;
  Invalidate();
  if (Accept && HasValue && ListValue != Text()) TakeValue(ListValue);
}

void TInspectorInplaceEditVx::ListMouseUp(TObject*, TMouseButton Button, TShiftState, Integer X, Integer Y) {
  if (Button != mbLeft || !FPickList) return;
  const TRect R = FPickList->ListGrid()->ClientRect();
  // Releasing the button inside the list accepts the selected entry; releasing it outside closes
  // the list without a change.
  CloseUp(X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom);
}

// ---------------------------------------------------------------------------
// Keys

void TInspectorInplaceEditVx::DoDropDownKeys(Word& Key, TShiftState Shift) {
  // A handled key is set to 0, which tells ProcessKeyEvent to stop there. Alt+Up and Alt+Down open
  // or close the list; Enter and Escape count only while it is open, so otherwise they keep their
  // usual meaning.
  switch (Key) {
    case VK_UP:
    case VK_DOWN:
      if (Shift.Contains(ssAlt)) {
        if (FListVisible)
          CloseUp(true);
        else
          DropDown();
        Key = 0;
      }
      break;
    case VK_RETURN:
    case VK_ESCAPE:
      if (FListVisible && !Shift.Contains(ssAlt)) {
        // Enter accepts and Escape does not. The key is compared here, before the next line clears
        // it.
        CloseUp(Key == VK_RETURN);
        Key = 0;
      }
      break;
    default: break;
  }
}

// Offers a key to the pick list first, then handles Enter, and leaves the rest to the inherited
// editor. Ctrl+Enter on an ellipsis row does the same as a click on the button.
void TInspectorInplaceEditVx::ProcessKeyEvent(TMessage& Message) {
  const UINT Msg = Message.Msg;
  if (FEditStyle == esPickList && (Msg == WM_KEYDOWN || Msg == WM_CHAR || Msg == WM_SYSKEYDOWN)) {
    Word Key = static_cast<Word>(Message.WParam);
    DoDropDownKeys(Key, KeyDataToShiftState(static_cast<LongInt>(Message.LParam)));
    if (Key == 0) {
      Message.Result = 1;
      return;
    }
    // While the list is down it gets the keys (arrows move its selection).
    if (FListVisible && FPickList) {
      SendMessage(FPickList->ListGrid()->Handle(), Msg, Message.WParam, Message.LParam);
      Message.Result = 1;
      return;
    }
  }
  if (Msg == WM_KEYDOWN && Message.WParam == VK_RETURN) {
    const TShiftState Shift = KeyDataToShiftState(static_cast<LongInt>(Message.LParam));
    if (Shift == TShiftState{ssCtrl} && FEditStyle == esEllipsis) {
      DoEditButtonClick();
      MSG Pending;
      // The key press has already queued its character message. It is removed so the inner edit
      // does not receive it after the button's action.
      PeekMessage(&Pending, EditCoreControl()->Handle(), WM_CHAR, WM_CHAR, PM_REMOVE);
      Message.Result = 1;
    } else {
      TInplaceEdit::ProcessKeyEvent(Message);
    }
    // Enter takes the text over.
    if (Shift.Empty())
      if (TObjectInspectorVx* G = GetGrid()) G->UpdateText(false);
    return;
  }
  TInplaceEdit::ProcessKeyEvent(Message);
}

// ---------------------------------------------------------------------------
// Mouse

void TInspectorInplaceEditVx::TrackButton(Integer X, Integer Y) {
  const bool NewPressed = OverButton(TPoint(X, Y));
  // Repaints only when the pressed state flips, not for each mouse move.
  if (NewPressed == FPressed) return;
  FPressed = NewPressed;
  if (HandleAllocated()) {
    const TRect R = ButtonRect();
    ::vx::InvalidateRect(Handle(), &R, FALSE);
  }
}

void TInspectorInplaceEditVx::StopTracking() {
  if (!FTracking) return;
  // The button is released while the handle can still repaint, and FTracking goes down before the
  // capture is given up, so a nested call returns at once.
  TrackButton(-1, -1);
  FTracking = false;
  SetMouseCapture(false);
}

void TInspectorInplaceEditVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && FEditStyle != esSimple && OverButton(TPoint(X, Y))) {
    if (FListVisible) {
      CloseUp(false);
    } else {
      // With the capture held, moves outside the editor still arrive, which MouseMove needs for a
      // drag into the list.
      SetMouseCapture(true);
      FTracking = true;
      TrackButton(X, Y);
      if (FActiveList) DropDown();
    }
  }
  TInplaceEdit::MouseDown(Button, Shift, X, Y);
}

void TInspectorInplaceEditVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (FTracking) {
    TrackButton(X, Y);
    if (FListVisible && FPickList) {
      TWinControl* L = FPickList->ListGrid();
      const TPoint P = L->ScreenToClient(ClientToScreen(TPoint(X, Y)));
      const TRect R = L->ClientRect();
      if (P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom) {
        // A drag from the button into the list selects where it arrives.
        StopTracking();
        // The list gets the press in its own client coordinates and carries on from there. The
        // capture was given up just before, so the two do not compete for the mouse.
        SendMessage(L->Handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(P.X, P.Y));
        return;
      }
    }
  }
  TInplaceEdit::MouseMove(Shift, X, Y);
}

void TInspectorInplaceEditVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // Saved first because StopTracking clears it. Sliding off the button before letting go therefore
  // cancels the click.
  const bool WasPressed = FPressed;
  StopTracking();
  if (Button == mbLeft && FEditStyle == esEllipsis && WasPressed) DoEditButtonClick();
  TInplaceEdit::MouseUp(Button, Shift, X, Y);
}

// Steps to the next value on a pick-list row and opens the editor on an ellipsis row. A
// double-click handler set on the grid takes precedence over both.
void TInspectorInplaceEditVx::DblClick() {
  TObjectInspectorVx* G = GetGrid();
  if (FEditStyle == esSimple || (G && G->OnDblClick())) {
    TInplaceEdit::DblClick();
    return;
  }
  if (FEditStyle == esEllipsis) {
    DoEditButtonClick();
    return;
  }
  DoGetPickListItems();
  TStrings* L = GetPickList()->Items();
  if (L->Count() == 0) return;
  const Integer I = std::max<Integer>(L->IndexOf(Text()), 0);
  // The remainder wraps round: in a list of three, index 2 leads to 3 % 3 = 0, the first value.
  TakeValue(L->Strings((I + 1) % L->Count()));
  SelectAll();
}

void TInspectorInplaceEditVx::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDBLCLK:
      // A quick second click on the button ends here, so it does not also step the value through
      // DblClick.
      if (FEditStyle != esSimple && OverButton(LParamToPoint(Message.LParam))) return;
      break;
    case WM_CANCELMODE: StopTracking(); break;
    case CM_CANCELMODE: {
      auto* Sender = reinterpret_cast<TControl*>(Message.LParam);
      // A click elsewhere closes the list. The editor, the list and the list's inner grid are
      // excepted, or choosing an entry would close it too early.
      if (Sender != this && Sender != FActiveList && !(FPickList && Sender == FPickList->ListGrid())) CloseUp(false);
      break;
    }
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      // The hover state changes the picture only under themes, so without them it is not tracked.
      if (ThemesEnabled()) {
        const bool In = Message.Msg == CM_MOUSEENTER;
        if (In != FMouseInControl) {
          FMouseInControl = In;
          if (FEditStyle != esSimple) Invalidate();
        }
      }
      break;
    default: break;
  }
  TInplaceEdit::WndProc(Message);
}

// ---------------------------------------------------------------------------
// Painting

void TInspectorInplaceEditVx::Paint() {
  TCanvas* C = Canvas();
  C->Brush()->SetColor(StyleServices()->GetSystemColor(Color()));
  C->Brush()->SetStyle(bsSolid);
  C->FillRect(ClientRect());
  if (FEditStyle == esSimple) return;
  TRect R = ButtonRect();
  HDC DC = C->Handle();
  if (FEditStyle == esEllipsis) {
    if (ThemesEnabled()) {
      const TThemedButton B = FPressed ? tbPushButtonPressed : FMouseInControl ? tbPushButtonHot : tbPushButtonNormal;
      StyleServices()->DrawElement(DC, StyleServices()->GetElementDetails(B), R);
    } else {
      TRect E = R;
      DrawEdge(DC, &E, EDGE_RAISED, BF_RECT | BF_MIDDLE | (FPressed ? BF_FLAT : 0));
    }
    // Three square dots, at least one pixel wide. A button of 17 gives 17 / 8 = 2, so the dots
    // start 4 pixels apart with gaps of 2; pressing shifts them one pixel right and down.
    const Integer W = std::max<Integer>(FButtonWidth / 8, 1);
    const Integer X = R.Left + R.Width() / 2 - 1 + (FPressed ? 1 : 0);
    const Integer Y = R.Top + R.Height() / 2 - 1 + (FPressed ? 1 : 0);
    PatBlt(DC, X, Y, W, W, BLACKNESS);
    PatBlt(DC, X - 2 * W, Y, W, W, BLACKNESS);
    PatBlt(DC, X + 2 * W, Y, W, W, BLACKNESS);
  } else if (ThemesEnabled()) {
    const TThemedComboBox B = !FActiveList     ? tcDropDownButtonDisabled
                              : FPressed       ? tcDropDownButtonPressed
                              : FMouseInControl ? tcDropDownButtonHot
                                                : tcDropDownButtonNormal;
    StyleServices()->DrawElement(DC, StyleServices()->GetElementDetails(B), R);
  } else {
    UINT Flags = DFCS_SCROLLCOMBOBOX;
    if (!FActiveList)
      Flags |= DFCS_INACTIVE;
    else if (FPressed)
      Flags |= DFCS_FLAT | DFCS_PUSHED;
    DrawFrameControl(DC, &R, DFC_SCROLL, Flags);
  }
  // Takes the button out of the clip region, so later drawing on this device context does not
  // paint over it.
  ExcludeClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
}

}  // namespace vx
