// The axis grid's in-place editor: its drop-down lists (the bar's data
// list, the pick list, the date-time picker and the calculator), the keys
// they take while open, the list filter while typing, the edit buttons and
// the most-recently-used values under the editor.

#include <algorithm>

#include "axisgrid/DBAxisGridsVx.h"
#include "platform/db/DataSet.h"
#include "platform/db/MaskUtils.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Messages.h"
#include "platform/win/Windows.h"

namespace vx {

namespace ax = DBAxisGridsVx;

namespace {

// The key flags of a wheel message for the shift state.
WORD WheelKeys(TShiftState Shift) {
  // Shift, Ctrl and the left button are carried over and other states are dropped. Shift and Ctrl
  // together give 0x0004 | 0x0008 = 0x000C.
  WORD K = 0;
  if (Shift.Contains(ssShift)) K |= MK_SHIFT;
  if (Shift.Contains(ssCtrl)) K |= MK_CONTROL;
  if (Shift.Contains(ssLeft)) K |= MK_LBUTTON;
  return K;
}

// A popup of one of the library's popup classes, owned by Owner; nil when
// the class is not set or makes no window control.
TWinControl* CreatePopupOfClass(TClass C, TComponent* Owner) {
  if (!C) return nullptr;
  TObject* O = C->Create(Owner);
  auto* W = dynamic_cast<TWinControl*>(O);
  if (!W) delete O;
  return W;
}

// Guards the calculator's result in CloseUp. Null, text and the variant types not listed count as
// no number, and the editor then keeps its text.
bool IsNumericVariant(const Variant& V) {
  switch (V.VType()) {
    case varSmallint:
    case varInteger:
    case varSingle:
    case varDouble:
    case varCurrency: return true;
    default: return false;
  }
}

// True for the control's own window and for a child window at any depth. HandleAllocated is asked
// before Handle, so that the question alone does not create a window.
bool HasWindow(TWinControl* W, HWND Wnd) {
  return W && Wnd && W->HandleAllocated() && (Wnd == W->Handle() || IsChild(W->Handle(), Wnd));
}

// The window of a popup list that takes its keys.
HWND ListKeyWindow(TWinControl* List) {
  // A list box form keeps its items in an inner grid, and key and mouse messages have to go to
  // that grid's window. Other popups take them in their own window, which is created here if it
  // does not exist yet.
  if (auto* P = dynamic_cast<TPopupListboxFormVx*>(List)) List = P->ListGrid();
  if (!List) return nullptr;
  List->HandleNeeded();
  return List->Handle();
}

}  // namespace

// The character message of a key the lists consumed goes nowhere else.
void TDBAxisGridInplaceEdit::RemovePendingChar() {
  // TranslateMessage queues WM_CHAR before the key-down is dispatched, so the character is already
  // waiting when a key-down handler gets here. One message is taken at most, and an empty queue
  // changes nothing.
  if (!EditCore()->HandleAllocated()) return;
  TMsg M;
  PeekMessage(&M, EditCore()->Handle(), WM_CHAR, WM_CHAR, PM_REMOVE);
}

TPopupDataGridBoxVx* TDBAxisGridInplaceEdit::DataListBox() const { return dynamic_cast<TPopupDataGridBoxVx*>(FDataList); }

// ---------------------------------------------------------------------------
// Active list

void TDBAxisGridInplaceEdit::UpdateActiveList() {
  // Chooses FActiveList from the edit style. DropDown refuses to open while FActiveList is null
  // and works on whatever is set here, so this has to run after the style or the bar has changed.
  // The pick list, picker and calculator are made on first need and kept, while the data list is
  // borrowed from the bar.
  TAxisBarVx* Bar = GetAxisBar();
  TCustomDBAxisGridVx* G = GetGrid();
  if (ax::IsPickEditStyle(FEditStyle)) {
    if (!FPickList) {
      FPickList = new TPopupListboxFormVx(this);
      FPickList->SetVisible(false);
      FPickList->SetOnMouseUp([this](TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
        ListMouseUp(Sender, Button, Shift, X, Y);
      });
      FPickList->SetOnGetImageIndex(
          [this](TObject* Sender, Integer Index, Integer& ImageIndex) { PopupListboxGetImageIndex(Sender, Index, ImageIndex); });
      FPickList->SetItemHeight(FPickList->GetTextHeight());
      FPickList->SetCtl3D(true);
    }
    // Set on each call and not just at creation, because the one pick list serves whichever bar is
    // current.
    FPickList->SetImageList(Bar ? Bar->ImageList() : nullptr);
    FActiveList = FPickList;
  } else if (ax::IsListEditStyle(FEditStyle)) {
    TPopupDataGridBoxVx* Box = Bar ? Bar->DataListBox() : nullptr;
    // The handlers are wired once per box. The free notification lets the editor hear of the box's
    // destruction, since the box comes from the bar and can go away before the editor does.
    if (Box && Box != FDataList) {
      if (FDataList) FDataList->RemoveFreeNotification(this);
      Box->SetVisible(false);
      Box->SetCtl3D(true);
      Box->SetOnMouseCloseUp([this](TObject* Sender, bool Accept) { ListMouseCloseUp(Sender, Accept); });
      Box->FreeNotification(this);
    }
    if (Box && G) Box->SetDrawMemoText(G->DrawMemoText());
    FDataList = Box;
    FActiveList = Box;
  } else if (ax::IsCalendarEditStyle(FEditStyle)) {
    TClass C = VexorManager()->PopupDateTimePickerClass();
    // The picker class can change at run time, so a kept picker of another class is replaced.
    // FActiveList is assigned again just below and does not go on pointing at the deleted one.
    // With no class set it ends up null and nothing can open.
    if (FPopupMonthCalendar && FPopupMonthCalendar->ClassType() != C) {
      delete FPopupMonthCalendar;
      FPopupMonthCalendar = nullptr;
    }
    if (!FPopupMonthCalendar) FPopupMonthCalendar = CreatePopupOfClass(C, this);
    FActiveList = FPopupMonthCalendar;
  } else if (CanDropCalculator()) {
    FActiveList = GetPopupCalculator();
  } else {
    FActiveList = nullptr;
  }
}

// The calculator is the fallback for the two plain drop-down styles, and just for numeric fields.
// UpdateActiveList, DropDown and EditCoreKeyMessage all ask this, so they agree on whether a
// calculator is meant.
bool TDBAxisGridInplaceEdit::CanDropCalculator() {
  if (FEditStyle != ax::esDropDown && FEditStyle != ax::esAltDropDown) return false;
  TAxisBarVx* Bar = GetAxisBar();
  return Bar && Bar->Field() && IsFieldTypeNumeric(Bar->Field()->DataType());
}

TWinControl* TDBAxisGridInplaceEdit::GetPopupCalculator() {
  // If no calculator could be made the pointer stays null, and the next call tries again.
  if (!FPopupCalculator) FPopupCalculator = CreatePopupOfClass(VexorManager()->PopupCalculatorClass(), this);
  return FPopupCalculator;
}

bool TDBAxisGridInplaceEdit::ActiveListDoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (!FActiveList) return false;
  if (auto* L = dynamic_cast<TPopupListboxFormVx*>(FActiveList)) return L->DoMouseWheel(Shift, WheelDelta, MousePos);
  if (!FActiveList->HandleAllocated()) return false;
  // The delta sits in the high word as a signed 16-bit number, so it is narrowed through short to
  // keep the sign: -120 becomes 0xFF88. WM_MOUSEWHEEL carries screen coordinates, and MousePos is
  // passed on unchanged.
  const WPARAM W = MAKEWPARAM(WheelKeys(Shift), static_cast<WORD>(static_cast<short>(WheelDelta)));
  return SendMessage(FActiveList->Handle(), WM_MOUSEWHEEL, W, MAKELPARAM(MousePos.X, MousePos.Y)) != 0;
}

// ---------------------------------------------------------------------------
// Opening a list

void TDBAxisGridInplaceEdit::DropDown() {
  // Each branch fills, sizes, places and shows its own kind of popup. FListVisible and
  // FDroppedDown are set at the very end, so an early return on a missing data set or interface
  // leaves the editor in its closed state.
  TCustomDBAxisGridVx* G = GetGrid();
  TAxisBarVx* Bar = GetAxisBar();
  if (FListVisible || !FActiveList || !G || !Bar) return;
  FVisibleListWantFocus = false;
  const TDropDownAlign Align = IsRightToLeft() ? daRight : daLeft;
  bool Shown = false;

  if (ax::IsListEditStyle(FEditStyle) && DataListBox()) {
    TPopupDataGridBoxVx* Box = DataListBox();
    TDataSet* DS = Bar->UsedLookupDataSet();
    if (!DS) return;
    Box->HandleNeeded();
    Box->SetWidth(Width());
    Box->StartInitSize();
    Box->SetColor(Color());
    Box->Font()->Assign(Font());
    Box->SetSpecRow(Bar->DropDownSpecRow());
    Integer Rows = static_cast<Integer>(Bar->DropDownRows());
    // A short list gets no blank rows: 7 rows allowed and 3 records give 3. The record count is
    // used only for a sequenced data set, and an empty or unsequenced one keeps the bar's number
    // of rows.
    if (DS->IsSequenced() && DS->RecordCount() >= 1) Rows = std::min(Rows, DS->RecordCount());
    Box->SetRowCount(Rows);
    Box->SetShowTitles(Bar->DropDownShowTitles());
    // The lookup source is connected while the list is open. CloseUp takes the data set away
    // again.
    FLookupSource->SetDataSet(DS);
    // For the data list styles the list field is its own key, and it is also the single column
    // when the box names no list fields. The lookup styles use the separate key fields of the
    // lookup and show its display fields.
    if (FEditStyle == ax::esDataList || FEditStyle == ax::esAltDataList) {
      const String ListField = Bar->GetDropDownBoxListField();
      Box->SetKeyFieldName(ListField);
      Box->SetListFieldIndex(0);
      const String Names = Bar->DropDownBox()->ListFieldNames();
      Box->SetListFieldName(Names.empty() ? ListField : Names);
    } else {
      Box->SetKeyFieldName(Bar->LookupParams()->LookupKeyFieldNames());
      Box->SetListFieldIndex(0);
      Box->SetListFieldName(Bar->LookupDisplayFields());
    }
    Box->SetAutoFitColWidths(false);
    Box->SetUseMultiTitle(Bar->DropDownBox()->UseMultiTitle());
    Box->SetListSource(FLookupSource);
    const Integer W = Bar->DropDownWidth();
    // A width of -1 fits the columns, 0 or another negative value takes the editor's width, and a
    // positive value is used as it stands. The check after this raises the result to the editor's
    // width, so 80 under an editor 120 wide becomes 120.
    if (W == -1)
      Box->SetClientWidth(Box->GetColumnsWidthToFit());
    else if (W < 1)
      Box->SetWidth(Width());
    else
      Box->SetWidth(W);
    if (Box->Width() < Width()) Box->SetWidth(Width());
    // Puts the list on the key the grid holds as edited, so it opens at the current value.
    Box->SetKeyValue(G->FEditKeyValue);
    // Cleared on each opening, so that CloseUp copies the special row's texts back to the bar only
    // if a column was moved this time.
    FListColumnMothed = false;
    Box->SetOnColumnMoved([this](TObject* Sender, Integer, Integer) { ListColumnMoved(Sender); });
    Box->StopInitSize();
    Box->HandleNeeded();
    Box->SetAutoFitColWidths(false);
    Box->SetHeight(Box->CalcAutoHeightForRowCount(Rows));
    // The position is worked out after width and height are final, because it depends on the
    // window it has to place.
    const TPoint P = AlignDropDownWindow(this, Box, Align);
    Box->SetBounds(P.X, P.Y, Box->Width(), Box->Height());
    Box->Show();
    Box->SetSizeGripAlwaysShow(Bar->DropDownSizing());
    Box->SetAutoFitColWidths(true);
    // Cleared after the sizing done here. CloseUp stores the list's size in the bar when the flag
    // is set, and this opening's own sizing must not count as the user's.
    Box->SetSizeGripResized(false);
    Shown = true;
  } else if (ax::IsCalendarEditStyle(FEditStyle)) {
    IPopupDateTimePickerVx* Picker = Supports<IPopupDateTimePickerVx>(FActiveList);
    if (!Picker) return;
    FActiveList->HandleNeeded();
    Picker->SetTimeUnits(GetTimeUnitsForAxisBar(Bar));
    Picker->SetFontOptions(Font(), true);
    // Remembered for the end of this method, where the focus goes to the edit core unless the
    // popup wants it for itself.
    FVisibleListWantFocus = Picker->WantFocus();
    TField* F = Bar->Field();
    // A missing or null field starts the picker at today's date.
    const TDateTime Start = !F || F->IsNull() ? Date() : F->AsDateTime();
    const TPoint P = AlignDropDownWindow(this, FActiveList, Align);
    Picker->ShowPicker(Start, P, [this](TWinControl* Control, bool Accept) { CloseWinCallbackProc(Control, Accept); });
    Shown = true;
  } else if (CanDropCalculator()) {
    IPopupCalculatorVx* Calc = Supports<IPopupCalculatorVx>(FActiveList);
    if (!Calc) return;
    // An empty editor starts the calculator at 0.
    Calc->SetValue(Text().empty() ? Variant(0.0) : Variant(StrToFloat(Text())));
    Calc->SetFlat(G->Flat());
    // HideCaret counts its calls, so the caret stays hidden until the ShowCaret in CloseUp. The
    // selection is collapsed as well, which leaves no edit cursor or marked text while the
    // calculator is in use.
    HideCaret(EditCore()->Handle());
    SetSel(0, 0);
    FActiveList->HandleNeeded();
    Calc->SetFlat(G->Flat());
    Calc->SetTextHeight(Variant(GetFontTextHeight(nullptr, Font(), true)));
    const TPoint P = AlignDropDownWindow(this, FActiveList, Align);
    FActiveList->SetBounds(P.X, P.Y, FActiveList->Width(), FActiveList->Height());
    Calc->Show(P, [this](TWinControl* Control, bool Accept) { CloseWinCallbackProc(Control, Accept); });
    FVisibleListWantFocus = Calc->WantFocus();
    Shown = true;
  } else if (ax::IsPickEditStyle(FEditStyle) && FPickList) {
    TPopupListboxFormVx* L = FPickList;
    L->HandleNeeded();
    L->SetWidth(Width());
    L->SetColor(Color());
    L->Font()->Assign(Font());
    L->SetItemHeight(L->GetTextHeight());
    // Accepting in CloseUp leaves the filter in place, so one left from the last opening is
    // dropped here before the items are filled from the bar's whole list.
    L->ClearFilter();
    TStrings* Pick = Bar->PickList();
    TStrings* Keys = Bar->KeyList();
    L->Items()->Clear();
    // Keys and texts pair up by position, so entries without a partner are left out: 3 keys and 5
    // texts show 3 items. Without keys the whole pick list is shown.
    if (Keys->Count() > 0) {
      const Integer N = std::min(Keys->Count(), Pick->Count());
      for (Integer I = 0; I < N; ++I) L->Items()->AddObject(Pick->Strings(I), Pick->Objects(I));
    } else {
      L->Items()->Assign(Pick);
    }
    const Integer Count = L->Items()->Count();
    const Integer Rows = static_cast<Integer>(Bar->DropDownRows());
    // The height follows the smaller of items and rows. With 3 items, 7 rows and an item height of
    // 16 it is the border plus 48, and an empty list is just its border.
    L->SetHeight(L->GetBorderSize() + L->GetItemHeight() * (Count < Rows ? Count : Rows));
    if (Bar->DropDownWidth() > 0) L->SetWidth(Bar->DropDownWidth());
    TField* F = Bar->Field();
    // A null field selects nothing. With keys the current item is found by the edited key value,
    // otherwise by the editor's text, and -1 means no match.
    Integer Index;
    if (F && F->IsNull())
      Index = -1;
    else if (Keys->Count() > 0)
      Index = Keys->IndexOf(VarToStr(G->FEditKeyValue));
    else
      Index = L->Items()->IndexOf(Text());
    L->SetItemIndex(Index);
    // The longest text decides the width, including items that must be scrolled to. A client width
    // of 100 and a widest text of 130 give 134, while a widest text of 60 gives 104.
    Integer Widest = 0;
    for (Integer I = 0; I < Count; ++I)
      Widest = std::max(Widest, L->ListGrid()->Canvas()->TextWidth(L->Items()->Strings(I)));
    L->SetClientWidth(std::max(L->ClientWidth(), Widest) + 4);
    const TPoint P = AlignDropDownWindow(this, L, Align);
    L->SetBounds(P.X, P.Y, L->Width(), L->Height());
    L->SetMasterFocusControl(EditCore());
    L->Show();
    L->SetSizeGripAlwaysShow(Bar->DropDownSizing());
    L->SetSizeGripResized(false);
    Shown = true;
  }
  if (!Shown) return;
  // The two popups are not shown together. The MRU list is closed without accepting, so the text
  // stays as typed.
  if (FMRUList && FMRUList->DroppedDown()) MRUListCloseUp(this, false);
  FListVisible = true;
  Invalidate();
  // A list that does not want the focus gets its keys through EditCoreKeyMessage, and for that the
  // edit core must hold the focus.
  if (!FVisibleListWantFocus && EditCore()->HandleAllocated()) G->InternalSetFocusedControl(EditCore());
  // The first visible button looks pressed for as long as the list is open. CloseUp finds it by
  // the same rule to release it, so a change of button visibility in between would release a
  // different one.
  const Integer First = FirstVisibleButtonIndex();
  if (First >= 0) FButtonsBox->BtnCtlList()[static_cast<std::size_t>(First)].EditButtonControl->SetAlwaysDown(true);
  FDroppedDown = true;
}

// ---------------------------------------------------------------------------
// Closing a list

void TDBAxisGridInplaceEdit::CloseUp(bool Accept) {
  // Works in three steps: read the key from the list while it is still connected, hide the list,
  // then write the value or restore the old text. The guard makes a second call for the same list
  // return at once, which matters because mouse, key and callback paths all end here.
  TCustomDBAxisGridVx* G = GetGrid();
  TAxisBarVx* Bar = GetAxisBar();
  if (!FListVisible || !FDroppedDown || !G || !Bar || !FActiveList) return;
  TWinControl* List = FActiveList;
  // The focus leaves the popup before the popup is hidden, otherwise it would be on a window about
  // to disappear.
  if (HasWindow(List, GetFocus()) && EditCore()->HandleAllocated()) ::vx::SetFocus(EditCore()->Handle());
  const Integer First = FirstVisibleButtonIndex();
  if (First >= 0) FButtonsBox->BtnCtlList()[static_cast<std::size_t>(First)].EditButtonControl->SetAlwaysDown(false);
  // While locked, the list stays open and both flags stay set. The button has been released and
  // the focus returned by this point.
  if (FLockCloseList) return;
  // Cleared before the cancel message below. The window that holds the capture may react by
  // closing the list, and such a nested call must stop at the guard above.
  FDroppedDown = false;
  if (HWND Cap = GetCapture()) SendMessage(Cap, WM_CANCELMODE, 0, 0);

  Variant Key = Null();
  bool HasValue = false;
  // Null unless the open list is the data list, so it also serves as the case test further down.
  TPopupDataGridBoxVx* Box = List == FDataList ? DataListBox() : nullptr;
  IPopupDateTimePickerVx* Picker = nullptr;
  if (Box) {
    Key = Box->KeyValue();
    // A key found in no row gives no text. The special row counts as a value although it is not a
    // record of the list.
    HasValue = Box->LocateKey() || (Box->SpecRow() && Box->SpecRow()->Selected());
    if (Box->SizeGripResized()) {
      // The size the user dragged the list to goes into the bar, so the next opening starts with
      // it.
      Bar->SetDropDownRows(static_cast<Cardinal>(Box->RowCount()));
      Bar->SetDropDownWidth(Box->Width());
    }
    if (FListColumnMothed && Box->SpecRow() && Bar->DropDownSpecRow())
      Bar->DropDownSpecRow()->SetCellsText(Box->SpecRow()->CellsText());
  } else if ((Picker = Supports<IPopupDateTimePickerVx>(List)) != nullptr && ax::IsCalendarEditStyle(FEditStyle)) {
    Picker->HidePicker();
  } else if (List == FPickList) {
    const Integer I = FPickList->GetItemIndex();
    if (I >= 0 && I < FPickList->Items()->Count()) {
      // With keys the value is the key at the item's position, without them the text itself. For
      // keys 1 and 2 and texts Open and Closed, index 1 gives 2, and with no key list it gives
      // Closed.
      Key = Bar->KeyList()->Count() > 0 && I < Bar->KeyList()->Count() ? Variant(Bar->KeyList()->Strings(I))
                                                                       : Variant(FPickList->Items()->Strings(I));
      HasValue = true;
    }
    if (FPickList->GetSizeGripResized()) {
      // Whole rows count, so a client height of 100 with items 16 high stores 6. The test keeps an
      // item height of 0 from causing a division by zero.
      if (FPickList->GetItemHeight() > 0)
        Bar->SetDropDownRows(static_cast<Cardinal>(FPickList->ClientHeight() / FPickList->GetItemHeight()));
      Bar->SetDropDownWidth(FPickList->Width());
    }
  }

  // Hidden through SetWindowPos with SWP_NOACTIVATE, so that closing the popup does not activate
  // another window. SetVisible then brings the control's own state into line.
  if (List->HandleAllocated())
    SetWindowPos(List->Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  List->SetVisible(false);
  FListVisible = false;
  if (Box) {
    Box->SetAutoFitColWidths(false);
    Box->SetListSource(nullptr);
  }
  FLookupSource->SetDataSet(nullptr);
  Invalidate();
  if (EditCore()->HandleAllocated()) ShowCaret(EditCore()->Handle());

  // Closing the data list, accepted or not, filters once more with an empty text, so that the
  // bar's list source is not left narrowed by what was typed. This needs a list source with a data
  // set.
  const bool AutoFilter = Bar->DropDownBox()->ListSourceAutoFilter() && Bar->DropDownBox()->ListSource() &&
                          Bar->DropDownBox()->ListSource()->DataSet();
  if (Accept) {
    if (Box) {
      if (LookupKeyFieldsCanModify() && G->CanEditModifyText() && Bar->CanModify(true)) {
        G->DataLink()->Edit();
        // Edit is a request that can be refused, so the grid's edited key and text change only
        // once the link really is editing. They are set before UpdateData, which then finds the
        // new values.
        if (G->DataLink()->Editing()) {
          G->DataLink()->Modified();
          G->FEditKeyValue = Key;
          if (HasValue) G->FEditText = Box->SelectedItem();
        }
        if (HasValue) SetText(Box->SelectedItem());
        SelectAll();
        G->UpdateData();
      }
      if (AutoFilter) RefilterDropDownBoxListSource(String());
    } else if (Picker) {
      // The picked date goes to the bar directly, as text and as a value, and not by way of the
      // editor's text. The data set is put into edit mode first.
      if (Bar->CanModify(true) && G->CanEditModifyText()) {
        if (TField* F = Bar->Field())
          if (F->DataSet()) F->DataSet()->Edit();
        const TDateTime D = Picker->GetDateTime();
        Bar->UpdateDataValues(DateTimeToStr(D), Variant(D), false);
      }
    } else if (List == FPopupCalculator) {
      IPopupCalculatorVx* Calc = Supports<IPopupCalculatorVx>(List);
      if (Calc && Bar->CanModify(true) && G->CanEditModifyText()) {
        const Variant V = Calc->GetValue();
        if (IsNumericVariant(V)) {
          SetText(VarToStr(V));
          G->FEditText = Text();
          SelectAll();
          G->UpdateData();
        }
      }
    } else if (List == FPickList) {
      // Key is still null when no item was selected, and then text and data stay as they were.
      if (!VarIsNull(Key) && G->CanEditModifyText()) {
        if (Bar->KeyList()->Count() == 0) {
          SetText(VarToStr(Key));
          G->FEditText = Text();
        } else {
          // With a key list the user sees the text while the key is what identifies the value, so
          // the grid is given both.
          const Integer I = FPickList->GetItemIndex();
          SetText(FPickList->Items()->Strings(I));
          G->FEditText = Text();
          G->FEditKeyValue = Key;
        }
        UpdateImageIndex();
        G->UpdateData();
      }
    }
  } else if (Box) {
    // Moving through the list changed the editor's text but not the grid's FEditText, so this
    // brings back what stood there before. The picker and calculator do not touch the text until
    // they accept and need no undoing.
    SetText(G->FEditText);
    if (AutoFilter) RefilterDropDownBoxListSource(String());
  } else if (List == FPickList) {
    SetText(G->FEditText);
    FPickList->ClearFilter();
  }
}

// ---------------------------------------------------------------------------
// Keys while a list may be open

void TDBAxisGridInplaceEdit::DoDropDownKeys(Word& Key, TShiftState Shift) {
  // A consumed key comes back as 0, which is how EditCoreKeyMessage knows to stop. The calculator
  // is left out of the first case because Enter and Escape are keys of its own.
  TAxisBarVx* Bar = GetAxisBar();
  const bool Alt = Shift.Contains(ssAlt);
  if ((Key == VK_RETURN || Key == VK_ESCAPE) && FListVisible && !Alt && FActiveList != FPopupCalculator) {
    bool Accept = Key == VK_RETURN;
    // When the bar handles values that are not in the list, Enter accepts only if the editor's
    // text is found, ignoring case, in the lookup's display field. Otherwise the list closes as if
    // cancelled.
    if (Accept && Bar && FActiveList == FDataList && Bar->OnNotInList()) {
      TDataSet* DS = Bar->LookupParams()->LookupDataSet();
      const String Display = Bar->LookupParams()->LookupDisplayFieldName();
      if (!DS || !DS->Locate(Display, Variant(Text()), TLocateOptions() + loCaseInsensitive)) Accept = false;
    }
    CloseUp(Accept);
    RemovePendingChar();
    Key = 0;
    return;
  }
  // The comparison is exact, so Ctrl+Enter opens the list and Ctrl+Shift+Enter does not. The key
  // is used up even if nothing could be opened.
  if (Key == VK_RETURN && Shift == (TShiftState() + ssCtrl) && !FListVisible) {
    DropDown();
    RemovePendingChar();
    Key = 0;
    return;
  }
  // Alt with an arrow works as a toggle, and closing this way accepts the current item.
  if ((Key == VK_UP || Key == VK_DOWN) && Alt) {
    if (FListVisible)
      CloseUp(true);
    else
      DropDown();
    Key = 0;
  }
}

// Returns true when the message has been used up here. The numbered steps run in order and the
// first one to take the key ends the method. A character that opens an automatic drop-down is not
// used up by that, so it can still reach the edit.
bool TDBAxisGridInplaceEdit::EditCoreKeyMessage(TMessage& Message) {
  const UINT Msg = Message.Msg;
  if (Msg != WM_KEYDOWN && Msg != WM_CHAR && Msg != WM_SYSKEYDOWN) return false;
  TAxisBarVx* Bar = GetAxisBar();
  if (!Bar) return false;
  // Keys pressed with Alt arrive as WM_SYSKEYDOWN, so Alt is added to the state for them
  // explicitly.
  const TShiftState Shift = KeyDataToShiftState(static_cast<Integer>(Message.LParam)) +
                            (Msg == WM_SYSKEYDOWN ? TShiftState() + ssAlt : TShiftState());
  Word Key = static_cast<Word>(Message.WParam);

  // 1. The drop-down keys.
  if (Msg != WM_CHAR && (ax::IsPickEditStyle(FEditStyle) || ax::IsListEditStyle(FEditStyle) ||
                         ax::IsCalendarEditStyle(FEditStyle) || CanDropCalculator())) {
    DoDropDownKeys(Key, Shift);
    if (Key == 0) return true;
  }
  // Enter and Escape come as characters too; the key-down closed the list.
  if (Msg == WM_CHAR && (Key == 13 || Key == 27) && FListVisible && FActiveList != FPopupCalculator) return true;

  // 2. A printable character opens the list of an automatic drop-down.
  if (Msg == WM_CHAR && Key >= 32 && !FListVisible && Bar->AutoDropDown()) DropDown();

  // 3. Keys of the open list.
  if (FListVisible && Key != 0) {
    if (FActiveList == FPopupCalculator) {
      // The calculator gets these keys as a focused window would, down and typed.
      if (Key == 8 || Key == 13 || Key == 27 || (Key >= 32 && Key <= 126)) {
        // The range holds characters for WM_CHAR but virtual key codes for a key-down, where 37 to
        // 40 are the arrows and 96 to 105 the numeric pad. Those reach the calculator too.
        if (FActiveList->HandleAllocated()) SendMessage(FActiveList->Handle(), Msg, Message.WParam, Message.LParam);
        return true;
      }
    } else if (Msg == WM_KEYDOWN) {
      // Keys the text itself needs stay with the edit: Shift with Up, Down or the page keys, plain
      // Home and End, and Left and Right except in the calendar, where they change the day.
      const bool Nav = ((Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN) && !Shift.Contains(ssShift)) ||
                       ((Key == VK_HOME || Key == VK_END) && Shift.Contains(ssCtrl)) ||
                       ((Key == VK_LEFT || Key == VK_RIGHT) && ax::IsCalendarEditStyle(FEditStyle));
      if (Nav) {
        // SendMessage returns after the list has handled the key, so the item read below is the
        // new one. A posted message would still show the previous item.
        SendMessage(ListKeyWindow(FActiveList), Msg, Message.WParam, Message.LParam);
        // The text shows the item under the list's cursor; what the grid
        // keeps as edited stays until the list closes accepting.
        TCustomDBAxisGridVx* G = GetGrid();
        const String Edited = G ? G->FEditText : String();
        if (ax::IsListEditStyle(FEditStyle) && DataListBox()) {
          SetText(DataListBox()->SelectedItem());
        } else if (ax::IsPickEditStyle(FEditStyle) && FPickList) {
          const Integer I = FPickList->GetItemIndex();
          if (I >= 0 && I < FPickList->Items()->Count() && FPickList->Items()->Strings(I) != Text())
            SetText(FPickList->Items()->Strings(I));
        }
        // Put back whatever SetText did to it, because CloseUp without accepting restores the
        // editor's text from this value.
        if (G) G->FEditText = Edited;
        return true;
      }
    }
  }

  // 4. Keys of the MRU popup.
  if (FMRUList && FMRUList->DroppedDown()) {
    // Alt is excluded for the arrow and page keys, which leaves Alt+Up and Alt+Down free for the
    // drop-down list.
    if ((Msg == WM_KEYDOWN) &&
        (((Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN) && !Shift.Contains(ssAlt)) ||
         ((Key == VK_HOME || Key == VK_END) && Shift.Contains(ssCtrl)))) {
      SendMessage(ListKeyWindow(FMRUListControl), Msg, Message.WParam, Message.LParam);
      return true;
    }
    // The key-down closes the popup and its character goes nowhere, so
    // that Enter and Escape do not reach the grid as well.
    if (Msg != WM_SYSKEYDOWN && (Key == 13 || Key == 27)) {
      MRUListCloseUp(this, Key == 13);
      // On a key-down the matching character is still queued and has to be removed. If this is the
      // character itself, returning true is enough.
      if (Msg == WM_KEYDOWN) RemovePendingChar();
      return true;
    }
  }
  return false;
}

void TDBAxisGridInplaceEdit::CheckMRUListAfterMessage() {
  // The flag is used up by one check, so each change by the user opens or closes the popup at most
  // once, and messages that change no text do nothing.
  if (!FUserTextChanged || !FMRUList) return;
  FUserTextChanged = false;
  // With an edit mask an empty value still contains the mask's literals, such as the slashes of a
  // date, so the text is compared with the formatted empty value.
  const String Empty = EditMask().empty() ? String() : FormatMaskText(EditMask(), String());
  const bool TextEmpty = Text() == Empty;
  if (FMRUList->DroppedDown() && TextEmpty) {
    MRUListCloseUp(this, false);
    return;
  }
  // Also runs while the popup is already open, so that its items follow the text. It stays away
  // while a drop-down list is open.
  if (FMRUList->Active() && EditCore()->Showing() && !FDroppedDown && !TextEmpty) MRUListDropDown(this);
}

// ---------------------------------------------------------------------------
// List callbacks

void TDBAxisGridInplaceEdit::ListMouseUp(TObject*, TMouseButton Button, TShiftState, Integer X, Integer Y) {
  // Releasing the left button inside the list accepts the item under it, releasing it outside
  // cancels. Other buttons leave the list open.
  if (Button != mbLeft || !FActiveList) return;
  CloseUp(PointInRect(FActiveList->ClientRect(), TPoint(X, Y)));
}

void TDBAxisGridInplaceEdit::ListMouseCloseUp(TObject*, bool Accept) { CloseUp(Accept); }

void TDBAxisGridInplaceEdit::CloseWinCallbackProc(TObject*, bool Accept) { CloseUp(Accept); }

void TDBAxisGridInplaceEdit::ListColumnMoved(TObject*) { FListColumnMothed = true; }

// Leaves ImageIndex as the list passed it in.
void TDBAxisGridInplaceEdit::PopupListboxGetImageIndex(TObject*, Integer, Integer&) {}

// ---------------------------------------------------------------------------
// Filtering while typing

void TDBAxisGridInplaceEdit::RefilterDropDownBoxListSource(const String& Text) {
  // Filters by the field names of all the box's columns, joined as in Code;Name, or by the data
  // list's current field alone. Columns without a field name are skipped. An empty Text is how
  // CloseUp asks for the filter to be lifted.
  TAxisBarVx* Bar = GetAxisBar();
  if (!Bar) return;
  TColumnDropDownBoxVx* Box = Bar->DropDownBox();
  TDataSet* DS = Box->ListSource() ? Box->ListSource()->DataSet() : nullptr;
  String Names;
  if (Box->ListSourceAutoFilterAllColumns() && Box->Columns()->Count() > 0) {
    for (Integer I = 0; I < Box->Columns()->Count(); ++I) {
      const String N = Box->Columns()->Items(I)->FieldName();
      if (N.empty()) continue;
      if (!Names.empty()) Names += ";";
      Names += N;
    }
  } else if (TPopupDataGridBoxVx* DL = DataListBox()) {
    const TFieldsArrVx Fields = DL->ListFields();
    const Integer I = DL->ListFieldIndex();
    // The index can lie outside the fields, or the entry can be null. Names then stays empty.
    if (I >= 0 && I < static_cast<Integer>(Fields.size()) && Fields[static_cast<std::size_t>(I)])
      Names = Fields[static_cast<std::size_t>(I)]->FieldName();
  }
  Bar->DropDownBoxApplyTextFilter(DS, Names, Box->ListSourceAutoFilterType(), Text);
  if (TPopupDataGridBoxVx* DL = DataListBox()) {
    // Matches are highlighted only for the contains filter. The other types clear what was
    // highlighted before.
    DL->ResetHighlightSubstr(Box->ListSourceAutoFilterType() == lsftContainsVx ? Text : String());
  }
}

void TDBAxisGridInplaceEdit::StartDropDownBoxListSourceFilter() {
  TAxisBarVx* Bar = GetAxisBar();
  TDataSource* S = Bar ? Bar->DropDownBox()->ListSource() : nullptr;
  // DisableControls is counted, so each call needs its StopDropDownBoxListSourceFilter. Both look
  // up the list source afresh, so the bar and its source must not change in between.
  if (S && S->DataSet()) S->DataSet()->DisableControls();
}

void TDBAxisGridInplaceEdit::StopDropDownBoxListSourceFilter() {
  TAxisBarVx* Bar = GetAxisBar();
  TDataSource* S = Bar ? Bar->DropDownBox()->ListSource() : nullptr;
  if (S && S->DataSet()) S->DataSet()->EnableControls();
}

void TDBAxisGridInplaceEdit::SetPickListboxFilterFromSelection() {
  TAxisBarVx* Bar = GetAxisBar();
  if (!Bar || !FListVisible || !ax::IsPickEditStyle(FEditStyle) || !FPickList) return;
  if (!Bar->DropDownBox()->ListSourceAutoFilter()) return;
  // Only the text before the selection filters, so a completed and still selected ending does not
  // count: Open with en selected starts at 2 and filters by Op.
  FPickList->ApplyFilter(Copy(Text(), 1, SelStart()), Bar->DropDownBox()->ListSourceAutoFilterType(),
                         Bar->CaseInsensitiveTextSearch());
}

// ---------------------------------------------------------------------------
// Edit buttons

void TDBAxisGridInplaceEdit::UpdateEditButtonControlList() {
  TAxisBarVx* Bar = GetAxisBar();
  TCustomDBAxisGridVx* G = GetGrid();
  if (!FButtonsBox) return;
  if (!Bar || !G) {
    FButtonsBox->SetVisible(false);
    return;
  }
  // The guard ends the layout even if an exception passes. Its block closes before ButtonsWidth is
  // read, so that the width belongs to the new set of buttons.
  FButtonsBox->BeginLayout();
  {
    TScopeGuard End([&] { FButtonsBox->EndLayout(); });
    FButtonsBox->SetButtonsCount(Bar->EditButtons()->Count() + 1);
    FButtonsBox->SetFlat(G->Flat());
    FButtonsBox->SetMaxButtonHeight(Height());
    TEditButtonControlList& L = FButtonsBox->BtnCtlList();
    L[0].EditButton = Bar->EditButton();
    for (Integer I = 0; I < Bar->EditButtons()->Count(); ++I)
      L[static_cast<std::size_t>(I) + 1].EditButton = Bar->EditButtons()->EditButton(I);
  }
  const Integer W = FButtonsBox->ButtonsWidth();
  // The buttons sit at the trailing edge: on the left for right-to-left text, otherwise on the
  // right. An editor 200 wide with 34 of buttons puts them at 166.
  if (UseRightToLeftAlignment())
    FButtonsBox->SetBounds(0, 0, W, Height());
  else
    FButtonsBox->SetBounds(Width() - W, 0, W, Height());
  FButtonsBox->SetVisible(W > 0);
}

void TDBAxisGridInplaceEdit::UpdateEditButtonControlsState() {
  TAxisBarVx* Bar = GetAxisBar();
  if (!FButtonsBox || !Bar) return;
  FButtonsBox->SetBorderActive(true);
  FButtonsBox->UpdateEditButtonControlsState();
  // At most one button gets the default action: the first without a click or down handler, where
  // the main button must also be visible. If the main button has an OnClick and the first extra
  // button has no handler, the extra one takes it.
  TEditButtonVx* Main = Bar->EditButton();
  bool Given = Main->Visible() && !Main->OnClick() && !Main->OnDown();
  Main->FParentDefinedDefaultAction = Given;
  for (Integer I = 0; I < Bar->EditButtons()->Count(); ++I) {
    TEditButtonVx* B = Bar->EditButtons()->EditButton(I);
    const bool Takes = !Given && !B->OnClick() && !B->OnDown();
    B->FParentDefinedDefaultAction = Takes;
    Given = Given || Takes;
  }
}

void TDBAxisGridInplaceEdit::CreateEditButtonControl(TEditButtonControlVx*& EditButtonControl) {
  auto* C = new TEditButtonControlVx(this);
  TControlStyle S = C->ControlStyle();
  // csReplicatable lets PaintTo copy the control's picture.
  S.Include(csReplicatable);
  C->SetControlStyle(S);
  C->SetWidth(10);
  C->SetHeight(17);
  C->SetVisible(true);
  C->SetTransparent(false);
  EditButtonControl = C;
}

// The index counts all slots, hidden ones included, so a hidden main button before a visible extra
// one gives 1. With no visible button it is -1, which callers must test before indexing.
Integer TDBAxisGridInplaceEdit::FirstVisibleButtonIndex() {
  const TEditButtonControlList& L = FButtonsBox->BtnCtlList();
  for (std::size_t I = 0; I < L.size(); ++I)
    if (L[I].EditButtonControl && L[I].EditButtonControl->Visible()) return static_cast<Integer>(I);
  return -1;
}

bool TDBAxisGridInplaceEdit::GetEditButtonPressed() {
  const TEditButtonControlList& L = FButtonsBox->BtnCtlList();
  return !L.empty() && L[0].EditButtonControl && L[0].EditButtonControl->AlwaysDown();
}

void TDBAxisGridInplaceEdit::SetEditButtonPressed(bool Value) {
  TEditButtonControlList& L = FButtonsBox->BtnCtlList();
  if (!L.empty() && L[0].EditButtonControl) L[0].EditButtonControl->SetAlwaysDown(Value);
}

// Tells a press on the button whose drop-down that same press has just closed, so that
// EditButtonDown does not open it again. A button still held down is not such a case. Without a
// button the question is asked for the editor itself.
bool TDBAxisGridInplaceEdit::EditButtonControlIsRepressed(TEditButtonControlVx* Control, TEditButtonVx* Button) {
  if (Control && Control->AlwaysDown()) return false;
  if (!HandleAllocated()) return false;
  TObject* Obj = Button ? static_cast<TObject*>(Button) : static_cast<TObject*>(this);
  return DropDownJustClosedVx(Handle(), Obj);
}

namespace {
// Gives -1 for a sender that is not one of the box's buttons.
Integer LineOfControl(TEditButtonsBoxVx* Box, TObject* Sender) {
  const TEditButtonControlList& L = Box->BtnCtlList();
  for (std::size_t I = 0; I < L.size(); ++I)
    if (L[I].EditButtonControl == Sender) return static_cast<Integer>(I);
  return -1;
}
}  // namespace

// The second half of a button press. The grid's click event comes first for the main button of the
// ellipsis and plain drop-down styles, then the button's own handler, then the default action. An
// open list is closed last, if none of them handled the click.
void TDBAxisGridInplaceEdit::EditButtonClick(TObject* Sender) {
  TCustomDBAxisGridVx* G = GetGrid();
  TAxisBarVx* Bar = GetAxisBar();
  const Integer Line = LineOfControl(FButtonsBox, Sender);
  if (!G || !Bar || Line < 0) {
    FNoClickCloseUp = false;
    return;
  }
  TEditButtonControlLineRec& R = FButtonsBox->BtnCtlList()[static_cast<std::size_t>(Line)];
  if (Line == 0 && (FEditStyle == ax::esEllipsis || FEditStyle == ax::esDropDown || FEditStyle == ax::esAltDropDown))
    G->EditButtonClick();
  bool Handled = false;
  if (R.EditButton) {
    R.EditButton->Click(Sender, Handled);
    if (!Handled && R.EditButton->DefaultAction())
      G->EditButtonDefaultAction(this, nullptr, R.EditButton, R.EditButtonControl, TRect(), Bar, false, Handled);
  }
  // ButtonDown sets FNoClickCloseUp when the press opens the list, so the click ending that same
  // press leaves it open. The flag is then cleared, and the next click closes the list.
  if (!Handled && FDroppedDown && !FNoClickCloseUp && (Line == 0 || Line == FirstVisibleButtonIndex()))
    CloseUp(false);
  FNoClickCloseUp = false;
}

void TDBAxisGridInplaceEdit::EditButtonDown(TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled) {
  // The first half of a button press. The steps run from the most specific to the most general:
  // the button's handler, its drop-down form, its menu, the editor's own list or up-down action,
  // and the grid's default action. Each runs only if the earlier ones left Handled false.
  SetFocus();
  Handled = false;
  TCustomDBAxisGridVx* G = GetGrid();
  TAxisBarVx* Bar = GetAxisBar();
  const Integer Line = LineOfControl(FButtonsBox, Sender);
  if (!G || !Bar || Line < 0) return;
  TEditButtonControlLineRec& R = FButtonsBox->BtnCtlList()[static_cast<std::size_t>(Line)];
  TEditButtonVx* B = R.EditButton;
  TEditButtonControlVx* C = R.EditButtonControl;
  TEditButtonControlVx* C0 = FButtonsBox->BtnCtlList()[0].EditButtonControl;
  if (!B) return;
  if (B->OnDown()) B->OnDown()(Sender, TopButton, AutoRepeat, Handled);
  if (!Handled && !EditButtonControlIsRepressed(C0, B)) CheckEditButtonDownForDropDownForm(B, C, Handled);
  if (!Handled && B->DropdownMenu()) Handled = PopupEditButtonMenuVx(B->DropdownMenu(), C, C);
  // The upper half of an up-down button steps up, so the down flag is the opposite of TopButton.
  if (!Handled && B->DefaultAction()) ButtonDown(!TopButton, Handled);
  if (!Handled && FEditStyle != ax::esEllipsis && B->DefaultAction() && !EditButtonControlIsRepressed(C0, B))
    G->EditButtonDefaultAction(this, nullptr, Bar->EditButton(), C0, TRect(), Bar, true, Handled);
}

void TDBAxisGridInplaceEdit::ButtonDown(bool IsDownButton, bool& Handled) {
  if (FEditStyle == ax::esUpDown || FEditStyle == ax::esAltUpDown) {
    UpDownClick(this, IsDownButton ? btPrev : btNext);
    Handled = true;
    return;
  }
  // With the list already open the press does nothing, and the click that follows closes it.
  if (FDroppedDown) return;
  DropDown();
  Handled = FDroppedDown;
  FNoClickCloseUp = true;
}

void TDBAxisGridInplaceEdit::CheckEditButtonDownForDropDownForm(TEditButtonVx* EditButton,
                                                                TEditButtonControlVx* EditButtonControl, bool& Handled) {
  TCustomDBAxisGridVx* G = GetGrid();
  TAxisBarVx* Bar = GetAxisBar();
  TDropDownFormCallParamsVx* P = EditButton ? EditButton->DropDownFormParams() : nullptr;
  if (!P || !G || !Bar) return;
  // The parameters belong to the button and outlive the press, so they are filled each time with
  // the current field, data link and editor, leaving nothing from an earlier use.
  P->FEditButtonControl = EditButtonControl;
  P->FDataLink = G->DataLink();
  P->FField = Bar->Field();
  P->FOnGetActualDropDownFormProc = nullptr;
  if (auto* AP = dynamic_cast<TAxisBarDropDownFormCallParamsVx*>(P)) AP->SetPlaceBox(nullptr);
  P->FEditControl = this;
  P->FEditControlScreenRect = TRect();
  P->CheckShowDropDownForm(Handled);
}

void TDBAxisGridInplaceEdit::EditButtonMouseMove(TObject* Sender, TShiftState, Integer X, Integer Y) {
  // Lets the user press the main button, drag into the open list and choose there in one movement.
  // The other buttons do not take part.
  if (LineOfControl(FButtonsBox, Sender) != 0 || !FListVisible || !FActiveList) return;
  auto* C = static_cast<TEditButtonControlVx*>(Sender);
  // The press is tracked through the capture of the parent's window. Without that capture this is
  // a plain mouse move and is ignored.
  if (!C->Parent() || !C->Parent()->HandleAllocated() || GetCapture() != C->Parent()->Handle()) return;
  const TPoint Screen = C->ClientToScreen(TPoint(X, Y));
  const TPoint P = FActiveList->ScreenToClient(Screen);
  // For the data list only the area of the records counts, so passing over its titles does not
  // start a choice.
  const TRect Data = DataListBox() && FActiveList == FDataList ? DataListBox()->DataRect() : FActiveList->ClientRect();
  if (!PointInRect(Data, P)) return;
  // The button gives up its press first, then the list receives a left button press at the same
  // spot and tracks the mouse from there.
  C->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(C));
  SendMessage(ListKeyWindow(FActiveList), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(P.X, P.Y));
}

void TDBAxisGridInplaceEdit::EditButtonMouseUp(TObject* Sender, TMouseButton, TShiftState, Integer X, Integer Y) {
  auto* C = dynamic_cast<TControl*>(Sender);
  // A release outside the button brings no click that would clear the flag. Left set, it would
  // keep the next real click from closing the list.
  if (C && !PointInRect(C->ClientRect(), TPoint(X, Y))) FNoClickCloseUp = false;
}

// ---------------------------------------------------------------------------
// Most-recently-used values

TWinControl* TDBAxisGridInplaceEdit::CreateMRUListControl() {
  auto* L = new TMRUListboxVx(this);
  L->SetVisible(false);
  L->SetCtl3D(false);
  L->SetParentCtl3D(false);
  L->SetSorted(true);
  L->SetOnMouseUp([this](TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    MRUListControlMouseUp(Sender, Button, Shift, X, Y);
  });
  return L;
}

TWinControl* TDBAxisGridInplaceEdit::GetMRUListControl() {
  if (!FMRUListControl) FMRUListControl = CreateMRUListControl();
  return FMRUListControl;
}

void TDBAxisGridInplaceEdit::MRUListDropDown(TObject*) {
  auto* L = dynamic_cast<TPopupListboxFormVx*>(GetMRUListControl());
  if (!L || !FMRUList) return;
  // The items are prepared when the popup opens. While it stays open, further typing works on the
  // same prepared set.
  if (!FMRUList->DroppedDown()) FMRUList->PrepareActiveItems();
  // The edit rectangle is in client coordinates and the popup is placed on the screen, so both
  // corners are converted.
  const TRect ER = CalcEditRect();
  const TPoint TL = ClientToScreen(TPoint(ER.Left, ER.Top));
  const TPoint BR = ClientToScreen(TPoint(ER.Right, ER.Bottom));
  const TRect Anchor(TL.X, TL.Y, BR.X, BR.Y);
  // Never narrower than the editor.
  const Integer Width = FMRUList->Width() > Anchor.Width() ? FMRUList->Width() : Anchor.Width();
  // If there is nothing to show for the present text, the popup is closed and the text is left
  // alone.
  if (!ShowMRUListPopupVx(L, FMRUList, Text(), Anchor, Color(), Font(), Width, EditCore())) MRUListCloseUp(this, false);
}

void TDBAxisGridInplaceEdit::MRUListCloseUp(TObject*, bool Accept) {
  if (!FMRUList || !FMRUList->DroppedDown()) return;
  TPopupListboxFormVx* L = HideMRUListPopupVx(FMRUList, FMRUListControl, EditCore());
  TCustomDBAxisGridVx* G = GetGrid();
  // The popup is hidden in any case, but its item is taken only if the editor is not read-only and
  // the data link agrees to edit. The grid's FEditText is kept in step with the text.
  if (L && Accept && !ReadOnly() && G && G->DataLink()->Edit()) {
    const Integer I = L->GetItemIndex();
    if (I >= 0 && I < L->Items()->Count()) {
      SetText(L->Items()->Strings(I));
      G->FEditText = Text();
      if (Focused()) SelectAll();
    }
  }
}

void TDBAxisGridInplaceEdit::MRUListControlMouseUp(TObject*, TMouseButton Button, TShiftState, Integer X, Integer Y) {
  auto* L = dynamic_cast<TPopupListboxFormVx*>(FMRUListControl);
  if (Button != mbLeft || !L || !FMRUList) return;
  // Tested against the inner grid, so a release on the popup's border or outside it closes the
  // popup without taking an item.
  MRUListCloseUp(this, PointInRect(L->ListGrid()->ClientRect(), TPoint(X, Y)));
}

void TDBAxisGridInplaceEdit::FilterMRUItem(const String& AText, bool& Accept) {
  const String T = Text();
  // An item fits if it begins with the typed text: for Op the head of Open is Op and it is kept.
  // The length is counted in characters, not bytes, to match Copy. An empty text keeps all items
  // as far as this test goes.
  const String Head = Copy(AText, 1, Utf8Length(T));
  Accept = FMRUList && FMRUList->CaseSensitive() ? NlsCompareStr(Head, T) == 0 : NlsCompareText(Head, T) == 0;
  // The handler runs last and receives the result so far, so it can overrule the comparison either
  // way.
  if (FMRUList && FMRUList->OnFilterItem()) FMRUList->OnFilterItem()(GetAxisBar(), Accept);
}

}  // namespace vx
