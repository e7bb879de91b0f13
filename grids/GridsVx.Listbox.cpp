// The grid-based list box: two index spaces (data index and row), the text
// filter, virtual counts, item objects, drawing and the keyboard and mouse
// on top of the grid's.

#include <algorithm>

#include "grids/GridsVx.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"

namespace vx {

// Shows a list of strings as a one-column grid without fixed rows, so a grid row number is the
// position of an item among the shown ones. FItems holds the data; a change in it rebuilds
// FVisibleIterms, the filtered copy whose Objects slots carry data indexes, and the row count
// follows from that copy. The grid has a current row even when nothing is chosen, so FRowSeleced
// tells whether that row counts as the selection. Painting, keys and mouse input turn a row into a
// data index, look for an item object there and otherwise fall back on default behaviour.
VX_IMPLEMENT_CLASS(TCustomListboxItemVx)
VX_IMPLEMENT_CLASS(TCustomListboxVx)

namespace {
constexpr const char* SCountNotVirtual = "Can't assign Count when list is not virtual";
}

// ---------------------------------------------------------------------------
// Item objects

bool TCustomListboxItemVx::CanFocus(TCustomListboxVx*, Integer) { return true; }

String TCustomListboxItemVx::GetDisplayText(TCustomListboxVx* Sender, Integer Index) {
  String S;
  Sender->GetData(Index, S);
  return S;
}

// Index is a row here, while GetDisplayText and the key and mouse methods get a data index.
// DefaultDrawItem does its own mapping, so the row must be handed on unchanged.
void TCustomListboxItemVx::DrawItem(TCustomListboxVx* Sender, Integer Index, const TRect& ARect,
                                    TGridDrawState State) {
  Sender->DefaultDrawItem(Index, ARect, State);
}

void TCustomListboxItemVx::MouseDown(TCustomListboxVx*, Integer, TPoint, TMouseButton, TShiftState) {}
void TCustomListboxItemVx::MouseMove(TCustomListboxVx*, Integer, TPoint, TShiftState) {}
void TCustomListboxItemVx::MouseUp(TCustomListboxVx*, Integer, TPoint, TMouseButton, TShiftState) {}
void TCustomListboxItemVx::KeyPress(TCustomListboxVx*, Integer, Char&, TShiftState, bool&) {}
void TCustomListboxItemVx::Execute(TCustomListboxVx*, Integer, TPoint, TShiftState) {}

// ---------------------------------------------------------------------------
// Construction and items

TCustomListboxVx::TCustomListboxVx(TComponent* AOwner)
    : TCustomGridVx(AOwner), FItems(std::make_unique<TStringList>()), FVisibleIterms(std::make_unique<TStringList>()) {
  SetOptions(TGridOptionsVx{goDrawFocusSelectedVx});
  SetFixedColCount(0);
  SetFixedRowCount(0);
  SetColCount(1);
  SetRowCount(1);
  HorzScrollBar()->SetVisibleMode(sbNeverShowVx);
  SetSizeGripAlwaysShow(true);
  FItems->SetOnChange([this](TObject* Sender) { ItemsChanged(Sender); });
}

// Detached before the members go: a change raised while FItems is being freed would otherwise run
// ItemsChanged, which uses FVisibleIterms when it may already be destroyed.
TCustomListboxVx::~TCustomListboxVx() { FItems->SetOnChange(nullptr); }

TStrings* TCustomListboxVx::GetItems() { return FItems.get(); }

void TCustomListboxVx::SetItems(TStrings* Value) { FItems->Assign(Value); }

// Counts the data, not the shown rows: with 10 items and a filter that passes 3 this still gives
// 10.
Integer TCustomListboxVx::GetCount() { return FVirtualItems ? FVirtualRowCount : GetItems()->Count(); }

void TCustomListboxVx::SetCount(Integer Value) {
  if (!FVirtualItems) throw Exception(SCountNotVirtual);
  FVirtualRowCount = Value;
  UpdateRowCount();
}

void TCustomListboxVx::GetData(Integer Index, String& Text) { Text = GetItems()->Strings(Index); }

// Takes a data index. Null is a normal answer and means default handling: item objects are
// switched off, the index is out of range (such as -1 for a row without an item), or the slot
// holds no object of this class.
TCustomListboxItemVx* TCustomListboxVx::ItemObject(Integer DataIndex) {
  if (!FUseItemObjects || DataIndex < 0 || DataIndex >= GetItems()->Count()) return nullptr;
  return dynamic_cast<TCustomListboxItemVx*>(GetItems()->Objects(DataIndex));
}

String TCustomListboxVx::GetDisplayText(Integer VisibleIndex) {
  const Integer DataIndex = VisibleIndexToDataIndex(VisibleIndex);
  if (TCustomListboxItemVx* Item = ItemObject(DataIndex)) return Item->GetDisplayText(this, DataIndex);
  // A row without an item (past the shown ones) has no text.
  String S;
  if (DataIndex >= 0 && DataIndex < GetItems()->Count()) GetData(DataIndex, S);
  return S;
}

void TCustomListboxVx::SetImageList(TCustomImageList* Value) {
  if (FImageList == Value) return;
  // The free notification lets Notification clear the pointer when the image list is destroyed
  // first, so a later paint does not use a dangling one. The old registration is dropped before
  // the pointer changes.
  if (FImageList) FImageList->RemoveFreeNotification(this);
  FImageList = Value;
  if (FImageList) FImageList->FreeNotification(this);
  Invalidate();
}

void TCustomListboxVx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomGridVx::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImageList) FImageList = nullptr;
}

void TCustomListboxVx::SetItemAlignment(TAlignment Value) {
  if (FItemAlignment == Value) return;
  FItemAlignment = Value;
  Invalidate();
}

void TCustomListboxVx::SetItemHeight(Integer Value) {
  if (FItemHeight == Value) return;
  FItemHeight = Value;
  SetDefaultRowHeight(Value);
  UpdateRowCount();
}

void TCustomListboxVx::SetUseItemObjects(bool Value) {
  if (FUseItemObjects == Value) return;
  FUseItemObjects = Value;
  Invalidate();
}

void TCustomListboxVx::SetVirtualItems(bool Value) {
  if (FVirtualItems == Value) return;
  FVirtualItems = Value;
  UpdateRowCount();
}

// The count is taken from FVisibleIterms, which must be up to date before this runs. An empty list
// still gets one row; it maps to data index -1 and is painted without text.
void TCustomListboxVx::UpdateRowCount() {
  TCustomGridVx::SetRowCount(std::max<Integer>(FVisibleIterms->Count(), 1));
  for (Integer I = 0; I < TCustomGridVx::RowCount(); ++I) SetRowHeights(I, DefaultRowHeight());
}

void TCustomListboxVx::ItemsChanged(TObject*) {
  ResetVisibleIterms();
  if (!FVirtualItems) {
    UpdateRowCount();
    Invalidate();
  }
}

void TCustomListboxVx::ResetVisibleIterms() {
  FVisibleIterms->BeginUpdate();
  TScopeGuard End([&] { FVisibleIterms->EndUpdate(); });
  FVisibleIterms->Clear();
  TStrings* L = GetItems();
  // The Objects slot of a shown string holds its data index, not the item's own object. With
  // Apple, Banana, Avocado and the begins-with filter "A", rows 0 and 1 carry data indexes 0 and
  // 2.
  for (Integer I = 0; I < L->Count(); ++I)
    if (ValueIsHitFilter(L->Strings(I))) FVisibleIterms->AddObject(L->Strings(I), IntPtrToObject(I));
}

// ---------------------------------------------------------------------------
// Index spaces

Integer TCustomListboxVx::VisibleIndexToDataIndex(Integer VisibleIndex) {
  if (VisibleIndex < 0 || VisibleIndex >= FVisibleIterms->Count()) return -1;
  return static_cast<Integer>(ObjectToIntPtr(FVisibleIterms->Objects(VisibleIndex)));
}

Integer TCustomListboxVx::DataIndexToVisibleIndex(Integer DataIndex) {
  if (DataIndex < 0) return -1;
  for (Integer I = 0; I < FVisibleIterms->Count(); ++I)
    if (ObjectToIntPtr(FVisibleIterms->Objects(I)) == DataIndex) return I;
  return -1;
}

Integer TCustomListboxVx::GetItemVisibleIndex() { return FRowSeleced ? Row() : -1; }

Integer TCustomListboxVx::GetItemIndex() {
  const Integer V = GetItemVisibleIndex();
  return V < 0 ? -1 : VisibleIndexToDataIndex(V);
}

void TCustomListboxVx::SetItemIndex(Integer Value) {
  // Without a filter both index spaces are the same and the search is skipped. With one, a hidden
  // item maps to -1, which clears the selection.
  SetItemVisibleIndex(FFilterStr.empty() ? Value : DataIndexToVisibleIndex(Value));
}

void TCustomListboxVx::SetItemVisibleIndex(Integer Index) {
  // The second test lets the current row be chosen when nothing is selected: after the selection
  // is cleared the grid stands on row 0, and an Index of 0 must still select it. Values below -1
  // change nothing.
  if (Index >= 0 && (Index != Row() || !FRowSeleced)) {
    // A row past the grid's rows has no cell to become current.
    if (Index >= TCustomGridVx::RowCount()) return;
    SetRow(Index);
    FRowSeleced = true;
    InvalidateIndex(Index);
  } else if (Index == -1 && FRowSeleced) {
    // The flag is cleared after SetRow, because a move that goes through FocusCell or MoveColRow
    // sets it to true.
    SetRow(0);
    FRowSeleced = false;
  }
}

void TCustomListboxVx::FocusCell(Integer ACol, Integer ARow, bool MoveAnchor) {
  TCustomGridVx::FocusCell(ACol, ARow, MoveAnchor);
  FRowSeleced = true;
}

// The grid's mouse moves the current cell without FocusCell.
void TCustomListboxVx::MoveColRow(Integer ACol, Integer ARow, bool ClampHorz, bool ClampVert) {
  TCustomGridVx::MoveColRow(ACol, ARow, ClampHorz, ClampVert);
  FRowSeleced = true;
}

void TCustomListboxVx::SetTopIndex(Integer Value) {
  // The grid's top row is a row: a data index is looked up among the shown
  // items (a hidden one gives the next shown one, none the last row).
  Integer R = DataIndexToVisibleIndex(Value);
  if (R < 0 && Value >= 0) {
    // Shown items stand in ascending data order, so the first larger index is the next shown item.
    // With 0, 4 and 7 shown, 5 gives row 2 and 9 gives the last row.
    for (Integer I = 0; I < FVisibleIterms->Count(); ++I)
      if (ObjectToIntPtr(FVisibleIterms->Objects(I)) > Value) {
        R = I;
        break;
      }
    if (R < 0) R = TCustomGridVx::RowCount() - 1;
  }
  SafeSetTopRow(std::max<Integer>(R, 0));
}

Integer TCustomListboxVx::VisibleItemAtPos(const TPoint& Pos, bool) {
  const TGridCoord C = MouseCoord(Pos.X, Pos.Y);
  return C.Y >= 0 && C.Y < FVisibleIterms->Count() ? C.Y : -1;
}

Integer TCustomListboxVx::ItemAtPos(const TPoint& Pos, bool Existing) {
  return VisibleIndexToDataIndex(VisibleItemAtPos(Pos, Existing));
}

TRect TCustomListboxVx::VisibleItemRect(Integer Index) { return CellRect(0, Index, false, true); }

void TCustomListboxVx::InvalidateIndex(Integer Index) {
  if (Index < 0 || !HandleAllocated()) return;
  const TRect R = VisibleItemRect(Index);
  ::vx::InvalidateRect(Handle(), &R, FALSE);
}

Integer TCustomListboxVx::StrictIndexToClient(Integer X, Integer Y) {
  return VisibleIndexToDataIndex(StrictVisibleIndexToClient(X, Y));
}

Integer TCustomListboxVx::StrictVisibleIndexToClient(Integer X, Integer Y) {
  // Points outside the client area are drawn to its edge: left or right counts as X 0, above gives
  // the top visible row, below the item on the last pixel line. The result is still -1 when the
  // items end above that line.
  if (X < 0 || X >= ClientWidth()) X = 0;
  if (Y < 0) return GetTopVisibleIndex();
  if (Y >= ClientHeight()) return VisibleItemAtPos(TPoint(X, ClientHeight() - 1), false);
  return VisibleItemAtPos(TPoint(X, Y), false);
}

// ---------------------------------------------------------------------------
// Filter

bool TCustomListboxVx::ValueIsHitFilter(const String& Value) {
  if (FFilterStr.empty()) return true;
  const String F = FFilterCaseInsensitive ? NlsUpperCase(FFilterStr) : FFilterStr;
  const String V = FFilterCaseInsensitive ? NlsUpperCase(Value) : Value;
  const std::size_t P = V.find(F);
  if (P == String::npos) return false;
  // With the filter "an", "Banana" is matched at position 1: that passes for lsftContainsVx and
  // fails for the begins-with type, which needs position 0.
  return FFilterType == lsftContainsVx || P == 0;
}

void TCustomListboxVx::ApplyFilter(const String& FilterStr, TLSAutoFilterTypeVx FilterType, bool CaseInsensitive) {
  // Read before anything changes: the selected row can be turned into a data index only through
  // the old FVisibleIterms.
  const Integer Old = GetItemIndex();
  FFilterStr = FilterStr;
  FFilterType = FilterType;
  FFilterCaseInsensitive = CaseInsensitive;
  ResetVisibleIterms();
  UpdateRowCount();
  AdjustMaxTopLeft(true, true, !IsSmoothHorzScroll(), !IsSmoothVertScroll());
  if (Old >= 0 && DataIndexToVisibleIndex(Old) >= 0) {
    // The rows have been renumbered, so the selection is made anew. With the flag still set,
    // SetItemVisibleIndex would do nothing when the item's new row equals the current one.
    FRowSeleced = false;
    SetItemIndex(Old);
  } else {
    SetItemIndex(-1);
  }
  Invalidate();
}

void TCustomListboxVx::ClearFilter() {
  if (FFilterStr.empty()) return;
  // Still mapped through the filtered rows. If data index 4 was shown on row 1, it ends up
  // selected on row 4, because SetItemIndex takes the value as a row once the filter is empty.
  const Integer Old = GetItemIndex();
  FFilterStr.clear();
  FFilterType = lsftBeginsWithVx;
  FFilterCaseInsensitive = false;
  ResetVisibleIterms();
  UpdateRowCount();
  if (Old >= 0) {
    FRowSeleced = false;
    SetItemIndex(Old);
  }
  Invalidate();
}

// ---------------------------------------------------------------------------
// Drawing

Integer TCustomListboxVx::GetTextHeight() {
  Canvas()->Font()->Assign(Font());
  TEXTMETRIC TM;
  GetTextMetricsVx(Canvas(), TM);
  return TM.tmHeight + TM.tmExternalLeading + TM.tmInternalLeading;
}

void TCustomListboxVx::DrawCell(Integer, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  if (GetCount() == 0) {
    Canvas()->Brush()->SetColor(StyleServices()->GetSystemColor(Color()));
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->FillRect(ARect);
    return;
  }
  TGridDrawState State = AState;
  // The grid still has a current row when no item is chosen; these states are taken off so that it
  // is not painted as selected.
  if (GetItemIndex() == -1) State = State - TGridDrawState{gdSelected, gdFocused, gdCurrent};
  DrawItem(ARow, ARect, State);
}

void TCustomListboxVx::DrawItem(Integer Index, const TRect& Rect, TGridDrawState State) {
  // Index is a row: the item object sits at the row's data index, which
  // differs from the row while a filter hides items.
  if (Index < FVisibleIterms->Count())
    if (TCustomListboxItemVx* Item = ItemObject(VisibleIndexToDataIndex(Index))) {
      Item->DrawItem(this, Index, Rect, State);
      return;
    }
  DefaultDrawItem(Index, Rect, State);
}

void TCustomListboxVx::DefaultDrawItem(Integer VisibleIndex, const TRect& Rect, TGridDrawState State) {
  TCanvas* C = Canvas();
  TCustomStyleServices* S = StyleServices();
  const bool Classic = SelectionDrawParams()->GetActualSelectionStyle() == gsdsClassicVx;
  const auto SetColors = [&](bool Highlighted) {
    if (Highlighted) {
      C->Font()->SetColor(S->GetSystemColor(clHighlightText));
      C->Brush()->SetColor(S->GetSystemColor(clHighlight));
    } else {
      C->Font()->SetColor(S->GetSystemColor(Font()->Color()));
      C->Brush()->SetColor(S->GetSystemColor(Color()));
    }
    C->Brush()->SetStyle(bsSolid);
  };
  const bool RTL = UseRightToLeftAlignment();
  if (!FImageList) {
    const String Text = FVisibleIterms->Count() == 0 ? String() : GetDisplayText(VisibleIndex);
    C->Font()->Assign(Font());
    SetColors(Classic && ((FRowSeleced && VisibleIndex == Row()) || State.Contains(gdSelected)));
    C->FillRect(Rect);
    // Comes after FillRect, which would wipe it out, and before the text, which has to stay on
    // top.
    if (!Classic) DrawCellDataBackground(0, VisibleIndex, Rect, State);
    WriteTextVx(C, Rect, false, 2, 0, Text, FItemAlignment, tlTop, false, false, 0, 0, UseRightToLeftReading(),
                true);
    // Marks the matching part over the text already written, so both calls need the same offsets,
    // alignment and reading order.
    if (!FFilterStr.empty()) {
      Integer OutOfView = 0;
      DrawHighlightedSubTextVx(C, Rect, 2, 0, Text, FItemAlignment, tlTop, false, false, 0, 0,
                               UseRightToLeftReading(), FFilterStr, FFilterCaseInsensitive, false,
                               FFilterType == lsftBeginsWithVx, clYellow, 0, clYellow, OutOfView);
    }
    return;
  }
  TRect R = Rect;
  // The result is kept because the stop call at the end must run only when this call started
  // something.
  const bool Reflected = CheckStartTmpCancelCanvasRTLReflecting(R);
  C->Font()->Assign(Font());
  SetColors(State.Contains(gdSelected) && Classic);
  // The image part is 4 pixels wider than the picture. In a cell from 0 to 200 with 16-pixel
  // images it covers 0 to 20 and the text 20 to 200; right to left it covers 180 to 200 and the
  // text 0 to 180.
  const Integer ImgW = FImageList->Width() + 4;
  TRect ImgR = R, TextR = R;
  if (RTL) {
    ImgR.Left = R.Right - ImgW;
    TextR.Right = ImgR.Left;
  } else {
    ImgR.Right = R.Left + ImgW;
    TextR.Left = ImgR.Right;
  }
  const Integer DataIndex = VisibleIndexToDataIndex(VisibleIndex);
  // Without a handler the data index doubles as the image index, so an item keeps its picture when
  // a filter moves it to another row.
  Integer ImageIndex = DataIndex;
  if (FOnGetImageIndex) FOnGetImageIndex(Owner(), DataIndex, ImageIndex);
  C->FillRect(ImgR);
  C->FillRect(TextR);
  FItemAlignment = RTL ? taRightJustify : taLeftJustify;
  if (State.Contains(gdSelected) && !Classic) DrawCellDataBackground(0, VisibleIndex, TextR, State);
  DrawImage(C, ImgR, FImageList, ImageIndex, State.Contains(gdSelected));
  if (VisibleIndex >= 0 && VisibleIndex < FVisibleIterms->Count())
    WriteTextVx(C, TextR, false, 2, 0, GetDisplayText(VisibleIndex), FItemAlignment, tlTop, false, false, 0, 0,
                UseRightToLeftReading(), true);
  if (Reflected) StopTmpCancelCanvasRTLReflecting();
}

// ---------------------------------------------------------------------------
// Keyboard and mouse

void TCustomListboxVx::KeyDown(Word& Key, TShiftState Shift) {
  const bool NoShift = !Shift.Contains(ssShift) && !Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl);
  // With nothing selected the grid still stands on a row, and its own handling of Down would start
  // from there. Here the first press selects the first shown item instead.
  if (Key == VK_DOWN && NoShift && GetItemIndex() == -1 && FVisibleIterms->Count() > 0) {
    SetItemVisibleIndex(0);
    return;
  }
  TCustomGridVx::KeyDown(Key, Shift);
}

void TCustomListboxVx::KeyPress(Char& Key) {
  const Integer I = GetItemIndex();
  if (I >= 0)
    if (TCustomListboxItemVx* Item = ItemObject(I)) {
      bool Close = false;
      Item->KeyPress(this, I, Key, GetShiftState(), Close);
    }
  TCustomGridVx::KeyPress(Key);
}

void TCustomListboxVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // The grid goes first, so it may already have moved the current cell and scrolled; the item is
  // looked up after that at the same point.
  TCustomGridVx::MouseDown(Button, Shift, X, Y);
  const Integer I = ItemAtPos(TPoint(X, Y), false);
  if (TCustomListboxItemVx* Item = ItemObject(I)) Item->MouseDown(this, I, TPoint(X, Y), Button, Shift);
}

void TCustomListboxVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomGridVx::MouseMove(Shift, X, Y);
  const Integer I = ItemAtPos(TPoint(X, Y), false);
  if (TCustomListboxItemVx* Item = ItemObject(I)) Item->MouseMove(this, I, TPoint(X, Y), Shift);
}

void TCustomListboxVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Integer I = ItemAtPos(TPoint(X, Y), false);
  // A release outside the items, as after dragging out of the window, falls back to the item at
  // the nearest edge, so an item can still learn that the button came up.
  if (I < 0) I = StrictIndexToClient(X, Y);
  if (TCustomListboxItemVx* Item = ItemObject(I)) Item->MouseUp(this, I, TPoint(X, Y), Button, Shift);
  TCustomGridVx::MouseUp(Button, Shift, X, Y);
}

void TCustomListboxVx::Resize() {
  TCustomGridVx::Resize();
  // The single column spans the client area. Before the window exists the outer width less one
  // pixel stands in for the client width.
  SetColWidths(0, HandleAllocated() ? ClientWidth() : Width() - 1);
}

}  // namespace vx
