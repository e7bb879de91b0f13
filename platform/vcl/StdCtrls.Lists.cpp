// List boxes and combo boxes: the items behind the LB_* / CB_* messages,
// drawing, keys, mouse and the combo box's drop-down list.

#include <algorithm>
#include <cstring>

#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/StdCtrlsInternal.h"
#include "platform/win/Windows.h"

namespace vx {

using namespace stdctrls;

// Implements list boxes and combo boxes as custom-drawn controls that answer the LB_* and CB_*
// messages themselves. The string-list adapter behind both controls turns each call into a
// message. That message reaches the control's Dispatch, then ListWindowProc or ComboWindowProc,
// which works on the item store and the index fields. User input ends in MoveCaret or SelectItem,
// which change the state first and then send a WM_COMMAND notification that comes back as
// CN_COMMAND and raises the events. The combo box adds an optional child edit and a popup list
// window that holds the mouse capture while open, and FInEditChange keeps its own writes to the
// edit from being taken for typing.
VX_IMPLEMENT_CLASS(TListControlStrings)
VX_IMPLEMENT_CLASS(TCustomListBox)
VX_IMPLEMENT_CLASS(TListBox)
VX_IMPLEMENT_CLASS(TCustomComboBox)
VX_IMPLEMENT_CLASS(TComboBox)

// ---------------------------------------------------------------------------
// TListControlStrings

namespace {

LPARAM TextParam(const String& S) { return reinterpret_cast<LPARAM>(S.c_str()); }

// The initializer is positional, so the entries here and in the combo box table must follow the
// member order of TMessages. The last entry is the control's error value. Two entries swapped
// would still compile, as they are all numbers.
const TListControlStrings::TMessages ListBoxMessages{LB_ADDSTRING,  LB_INSERTSTRING, LB_DELETESTRING,
                                                     LB_RESETCONTENT, LB_GETCOUNT,   LB_GETTEXT,
                                                     LB_GETTEXTLEN, LB_GETITEMDATA,  LB_SETITEMDATA,
                                                     LB_FINDSTRINGEXACT, LB_ERR};
const TListControlStrings::TMessages ComboBoxMessages{CB_ADDSTRING,   CB_INSERTSTRING, CB_DELETESTRING,
                                                      CB_RESETCONTENT, CB_GETCOUNT,    CB_GETLBTEXT,
                                                      CB_GETLBTEXTLEN, CB_GETITEMDATA, CB_SETITEMDATA,
                                                      CB_FINDSTRINGEXACT, CB_ERR};

// An item of a list in the canvas's brush and font.
void DrawItemText(TCanvas* C, const TRect& Rect, const String& Text) {
  // The fill comes before the empty check, so an item without text still gets its background,
  // including the highlight when it is selected.
  C->FillRect(Rect);
  if (Text.empty()) return;
  TRect R = Rect;
  R.Left += 2;
  DrawControlText(C->Handle(), C->Font(), Text, R, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, C->Font()->Color());
}

// The client point of a mouse message's lParam.
TPoint MessagePoint(LPARAM L) { return TPoint(static_cast<SmallInt>(LOWORD(L)), static_cast<SmallInt>(HIWORD(L))); }

}  // namespace

// Accepts 0 to GetCount() - 1, so every index is out of range in an empty list. The count is asked
// from the control by message each time, as nothing is cached here.
void TListControlStrings::CheckIndex(Integer Index) const {
  if (Index < 0 || Index >= GetCount()) Error(SListIndexError, Index);
}

Integer TListControlStrings::Add(const String& S) {
  return static_cast<Integer>(Perform(FMsgs.AddString, 0, TextParam(S)));
}

void TListControlStrings::Clear() { Perform(FMsgs.ResetContent, 0, 0); }

void TListControlStrings::Delete(Integer Index) {
  CheckIndex(Index);
  Perform(FMsgs.DeleteString, static_cast<WPARAM>(Index), 0);
}

void TListControlStrings::Insert(Integer Index, const String& S) {
  // Unlike CheckIndex this lets Index equal the count, which appends: with 3 items, 3 is valid and
  // 4 is an error. -1 is refused here although the message itself would take it.
  if (Index < 0 || Index > GetCount()) Error(SListIndexError, Index);
  Perform(FMsgs.InsertString, static_cast<WPARAM>(Index), TextParam(S));
}

Integer TListControlStrings::IndexOf(const String& S) const {
  // The search begins after the given index, so -1 starts it at item 0. A miss comes back as
  // LB_ERR or CB_ERR, both -1, which serves directly as the "not found" index.
  return static_cast<Integer>(Perform(FMsgs.FindStringExact, static_cast<WPARAM>(-1), TextParam(S)));
}

String TListControlStrings::Get(Integer Index) const {
  CheckIndex(Index);
  const LRESULT Len = Perform(FMsgs.GetTextLen, static_cast<WPARAM>(Index), 0);
  // One byte more than the text, because the control copies the terminating zero as well. The max
  // turns an error length of -1 into 0, which would otherwise become a huge unsigned size.
  String S(static_cast<std::size_t>(std::max<LRESULT>(Len, 0)) + 1, '\0');
  Perform(FMsgs.GetText, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(S.data()));
  // Drops the extra byte again so that the terminator does not count as part of the string. For
  // "abc" the buffer is 4 bytes long and the result 3.
  S.resize(static_cast<std::size_t>(std::max<LRESULT>(Len, 0)));
  return S;
}

Integer TListControlStrings::GetCount() const { return static_cast<Integer>(Perform(FMsgs.GetCount, 0, 0)); }

TObject* TListControlStrings::GetObject(Integer Index) const {
  CheckIndex(Index);
  return reinterpret_cast<TObject*>(Perform(FMsgs.GetItemData, static_cast<WPARAM>(Index), 0));
}

void TListControlStrings::PutObject(Integer Index, TObject* AObject) {
  CheckIndex(Index);
  Perform(FMsgs.SetItemData, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(AObject));
}

// Replaces by deleting and inserting at the same place, as there is no message that changes an
// item's text. Index shifts cancel out: with item 5 selected in a single-select list, replacing
// item 2 moves the selection to 4 on the delete and back to 5 on the insert.
void TListControlStrings::Put(Integer Index, const String& S) {
  CheckIndex(Index);
  // Replacing an item keeps its object and the control's selection.
  auto* Box = dynamic_cast<TCustomListBox*>(FControl);
  auto* Combo = dynamic_cast<TCustomComboBox*>(FControl);
  // Read before the delete, because deleting the selected item resets the selection to -1. The
  // later SetItemIndex then puts it back, and in a combo box it also brings the new text into the
  // text area.
  const Integer Sel = Box ? Box->ItemIndex() : (Combo ? Combo->ItemIndex() : -1);
  TObject* Data = GetObject(Index);
  Delete(Index);
  Perform(FMsgs.InsertString, static_cast<WPARAM>(Index), TextParam(S));
  PutObject(Index, Data);
  if (Box) Box->SetItemIndex(Sel);
  else if (Combo) Combo->SetItemIndex(Sel);
}

void TListControlStrings::SetUpdateState(bool Updating) {
  // WM_SETREDRAW takes 0 to stop drawing and 1 to resume it. The Invalidate on resuming makes the
  // changes of the whole batch show at once.
  Perform(WM_SETREDRAW, Updating ? 0 : 1, 0);
  if (!Updating) FControl->Invalidate();
}

// ---------------------------------------------------------------------------
// TListItemStore

namespace {
bool TextLess(const String& A, const String& B) { return AnsiCompareText(A, B) < 0; }
}  // namespace

// Sorts the items once when sorting is turned on and moves Selected along with its item. Turning
// it off leaves the present order in place and just affects where later items are added.
void TListItemStore::SetSorted(bool Value, Integer& Selected) {
  if (FSorted == Value) return;
  FSorted = Value;
  if (!Value) return;
  // Sorting an order of indexes tells where the selected item went.
  std::vector<Integer> Order(FItems.size());
  for (std::size_t I = 0; I < Order.size(); ++I) Order[I] = static_cast<Integer>(I);
  // The sort is stable, so items whose texts compare equal keep their relative order. Indexes are
  // sorted instead of the items, since the old position of each item is needed to follow the
  // selected one.
  std::stable_sort(Order.begin(), Order.end(), [this](Integer A, Integer B) {
    return TextLess(FItems[static_cast<std::size_t>(A)].Text, FItems[static_cast<std::size_t>(B)].Text);
  });
  std::vector<TListItemEntry> Sorted;
  Sorted.reserve(FItems.size());
  Integer NewSelected = -1;
  for (const Integer I : Order) {
    // With items b, a, c and Selected 0, Order is 1, 0, 2. Index 0 is met when Sorted already
    // holds one item, so the new selection is 1. A Selected of -1 matches nothing and stays -1.
    if (I == Selected) NewSelected = static_cast<Integer>(Sorted.size());
    Sorted.push_back(std::move(FItems[static_cast<std::size_t>(I)]));
  }
  FItems = std::move(Sorted);
  Selected = NewSelected;
}

// Returns the place where the item landed. An index outside 0 to Count(), normally -1, means
// "choose the place": the end, or the sorted position when sorting is on. An index within the
// range is used as given, even in a sorted store.
Integer TListItemStore::Insert(Integer Index, const String& S) {
  if (Index < 0 || Index > Count()) {
    Index = Count();
    if (FSorted) {
      // upper_bound places a new item behind those that compare equal, so duplicates stay in the
      // order they were added. Inserting "b" into a, b, b, c gives index 3. The search relies on
      // the items being in TextLess order.
      auto It = std::upper_bound(FItems.begin(), FItems.end(), S,
                                 [](const String& A, const TListItemEntry& B) { return TextLess(A, B.Text); });
      Index = static_cast<Integer>(It - FItems.begin());
    }
  }
  TListItemEntry Item;
  Item.Text = S;
  FItems.insert(FItems.begin() + Index, Item);
  return Index;
}

// Looks for S from the item after Start, wraps at the end and tests Start itself last. Exact
// compares whole texts, otherwise S has to be a prefix of the item. A Start outside the list
// counts as -1, which begins at item 0.
Integer TListItemStore::Find(Integer Start, const String& S, bool Exact) const {
  const Integer N = Count();
  if (N == 0) return -1;
  if (Start < -1 || Start >= N) Start = -1;
  for (Integer K = 1; K <= N; ++K) {
    // With 4 items and Start 2, K runs from 1 to 4 and visits 3, 0, 1, 2. With Start -1 it visits
    // 0, 1, 2, 3. Repeated searches from the last hit therefore step through all matches in turn.
    const Integer I = (Start + K) % N;
    const String& T = FItems[static_cast<std::size_t>(I)].Text;
    if (Exact ? AnsiSameText(T, S) : StartsText(S, T)) return I;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// TCustomListBox

TCustomListBox::TCustomListBox(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks, csOpaque});
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetColor(clWindow);
  SetParentColor(false);
  FItemsObject = std::make_unique<TListControlStrings>(this, ListBoxMessages);
}

TCustomListBox::~TCustomListBox() = default;

void TCustomListBox::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style |= WS_VSCROLL;
  if (FBorderStyle == bsSingle) {
    if (Ctl3D()) Params.ExStyle |= WS_EX_CLIENTEDGE; else Params.Style |= WS_BORDER;
  }
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // The border is a window style that CreateParams applies when the window is created, so a change
  // needs a new window.
  RecreateWnd();
}

Integer TCustomListBox::DefaultItemHeight() { return FontHeight(Font()); }

Integer TCustomListBox::ItemHeight() { return FItemHeight > 0 ? FItemHeight : DefaultItemHeight(); }

void TCustomListBox::SetItemHeight(Integer Value) {
  if (Value <= 0 || Value > 255) throw EInvalidOperation(SInvalidPropertyValue);
  Perform(LB_SETITEMHEIGHT, 0, Value);
}

// Counts whole rows only: a client height of 97 with rows of 13 gives 7. The lower limit of 1
// keeps paging and scrolling moving in a list lower than one row.
Integer TCustomListBox::VisibleCount() { return std::max<Integer>(1, ClientHeight() / ItemHeight()); }

// In a multi-select list this is the caret's item, which need not be selected. An empty list gives
// -1 there, although the caret field itself rests at 0.
Integer TCustomListBox::ItemIndex() {
  if (FMultiSelect) return FStore.Count() == 0 ? -1 : static_cast<Integer>(Perform(LB_GETCARETINDEX));
  return static_cast<Integer>(Perform(LB_GETCURSEL));
}

void TCustomListBox::SetItemIndex(Integer Value) {
  if (ItemIndex() == Value) return;
  if (FMultiSelect) Perform(LB_SETCARETINDEX, static_cast<WPARAM>(Value), 0);
  else Perform(LB_SETCURSEL, static_cast<WPARAM>(Value), 0);
}

Integer TCustomListBox::TopIndex() { return static_cast<Integer>(Perform(LB_GETTOPINDEX)); }
void TCustomListBox::SetTopIndex(Integer Value) { Perform(LB_SETTOPINDEX, static_cast<WPARAM>(Value), 0); }

void TCustomListBox::SetMultiSelect(bool Value) {
  if (FMultiSelect == Value) return;
  FMultiSelect = Value;
  // The flags on the items matter in multi-select mode alone, and FItemIndex in single-select
  // mode. They are cleared on each switch so that flags from an earlier multi-select phase do not
  // reappear.
  for (auto& I : FStore.Items()) I.Selected = false;
  if (!Value && FStore.Valid(FCaretIndex) && FItemIndex >= 0) FItemIndex = FCaretIndex;
  Invalidate();
}

bool TCustomListBox::Selected(Integer Index) {
  const LRESULT R = Perform(LB_GETSEL, static_cast<WPARAM>(Index), 0);
  if (R == LB_ERR) throw EListError(SListIndexError, {Index});
  return R != 0;
}

void TCustomListBox::SetSelected(Integer Index, bool Value) {
  if (!FStore.Valid(Index)) throw EListError(SListIndexError, {Index});
  // For LB_SETSEL the state travels in wParam and the index in lParam, the reverse of what most
  // item messages here do. In single-select mode, switching an item off has an effect only if it
  // is the selected one.
  if (FMultiSelect) Perform(LB_SETSEL, Value ? 1 : 0, Index);
  else if (Value) SetItemIndex(Index);
  else if (ItemIndex() == Index) SetItemIndex(-1);
}

Integer TCustomListBox::SelCount() { return FMultiSelect ? static_cast<Integer>(Perform(LB_GETSELCOUNT)) : -1; }

void TCustomListBox::SetSorted(bool Value) {
  if (FStore.Sorted() == Value) return;
  // Sorting keeps the selected item selected.
  FStore.SetSorted(Value, FItemIndex);
  Invalidate();
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Invalidate();
}

void TCustomListBox::ClearSelection() {
  // An index of -1 in LB_SETSEL addresses all items at once.
  if (FMultiSelect) Perform(LB_SETSEL, 0, -1);
  else SetItemIndex(-1);
}

void TCustomListBox::SelectAll() {
  if (FMultiSelect) Perform(LB_SETSEL, 1, -1);
}

void TCustomListBox::DeleteSelected() {
  if (FMultiSelect) {
    // Runs from the end, because each delete moves the later items down by one. With 1 and 3
    // selected, 3 goes first and 1 keeps its index. Going upwards, the second one would have moved
    // to 2.
    for (Integer I = Count() - 1; I >= 0; --I)
      if (Selected(I)) Items()->Delete(I);
  } else if (ItemIndex() >= 0) {
    Items()->Delete(ItemIndex());
  }
}

TRect TCustomListBox::ItemRect(Integer Index) {
  TRect R;
  Perform(LB_GETITEMRECT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&R));
  return R;
}

// Existing decides what a point off the items means. With true it yields -1. With false it yields
// the nearest row, which dragging needs to go on beyond the edge. An empty list gives -1 both
// ways, since index 0 is not valid there.
Integer TCustomListBox::ItemAtPos(const TPoint& Pos, bool Existing) {
  const LRESULT R = Perform(LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(Pos.X), static_cast<WORD>(Pos.Y)));
  const Integer I = static_cast<Integer>(LOWORD(static_cast<DWORD>(R)));
  const bool Outside = HIWORD(static_cast<DWORD>(R)) != 0;
  if (Existing && (Outside || !ClientRect().Contains(Pos))) return -1;
  return FStore.Valid(I) ? I : -1;
}

// Moves the top index by the least amount that shows the item in full. With 7 visible rows and top
// 0, item 9 gives top 3, so rows 3 to 9 are shown. An invalid index, such as -1 for no selection,
// changes nothing.
void TCustomListBox::ScrollIntoView(Integer Index) {
  if (!FStore.Valid(Index)) return;
  const Integer Visible = VisibleCount();
  if (Index < FTopIndex) FTopIndex = Index;
  else if (Index >= FTopIndex + Visible) FTopIndex = Index - Visible + 1;
  UpdateScrollBar();
}

// Clamps the top index and then passes range, page and position to the window's scroll bar. It has
// to run after a change of the item count, row height, font or client size. Without a window it
// does nothing, and CreateWnd catches up.
void TCustomListBox::UpdateScrollBar() {
  if (!HandleAllocated()) return;
  const Integer N = FStore.Count();
  const Integer Visible = VisibleCount();
  // A view grown or emptied below the last page scrolls back, so that no
  // items stay out of reach with the bar gone.
  const Integer Top = std::max(0, std::min(FTopIndex, N - Visible));
  if (Top != FTopIndex) {
    FTopIndex = Top;
    Invalidate();
  }
  SCROLLINFO SI;
  SI.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // The range is given in items and the page in rows, so the furthest position is nMax - nPage +
  // 1. For 10 items and 4 rows that is 9 - 4 + 1 = 6, which equals the N - Visible limit used for
  // the top index.
  SI.nMax = std::max(0, N - 1);
  SI.nPage = static_cast<UINT>(Visible);
  SI.nPos = FTopIndex;
  SetScrollInfo(Handle(), SB_VERT, &SI, TRUE);
}

void TCustomListBox::CreateWnd() {
  TCustomControl::CreateWnd();
  UpdateScrollBar();
}

void TCustomListBox::Resize() {
  TCustomControl::Resize();
  UpdateScrollBar();
}

void TCustomListBox::WMVScroll(TMessage& Message) {
  // A non-zero lParam names a scroll bar control that sent the message, so it does not concern the
  // list's own bar and goes to the inherited handling.
  if (Message.LParam != 0) {
    TCustomControl::WMVScroll(Message);
    return;
  }
  const Integer Last = std::max(0, FStore.Count() - VisibleCount());
  Integer Top = FTopIndex;
  switch (LOWORD(static_cast<DWORD>(Message.WParam))) {
    case SB_LINEUP: --Top; break;
    case SB_LINEDOWN: ++Top; break;
    case SB_PAGEUP: Top -= VisibleCount(); break;
    case SB_PAGEDOWN: Top += VisibleCount(); break;
    case SB_THUMBPOSITION: Top = HIWORD(static_cast<DWORD>(Message.WParam)); break;
    case SB_THUMBTRACK: {
      // The 32-bit place of the dragged thumb, not the 16 bits of the message.
      SCROLLINFO SI;
      SI.fMask = SIF_TRACKPOS;
      if (GetScrollInfo(Handle(), SB_VERT, &SI)) Top = SI.nTrackPos;
      break;
    }
    case SB_TOP: Top = 0; break;
    case SB_BOTTOM: Top = Last; break;
    default: break;
  }
  // All the cases above may overshoot in either direction and are brought back into range here. An
  // unknown code leaves Top unchanged, and then nothing is sent.
  Top = std::max(0, std::min(Top, Last));
  if (Top != FTopIndex) SetTopIndex(Top);
  Message.Result = 0;
}

// Sets the flag on both ends and everything between them, in either order. The bounds are clipped
// to the list, so an empty one, called with 0 and -1, is left alone: the swap makes it -1 to 0,
// and the count check stops the loop.
void TCustomListBox::SelectRange(Integer From, Integer To, bool Value) {
  if (From > To) std::swap(From, To);
  for (Integer I = std::max(From, 0); I <= To && I < FStore.Count(); ++I)
    FStore.Items()[static_cast<std::size_t>(I)].Selected = Value;
}

// Handles the list messages on the store and returns true when the message is dealt with, with the
// answer in M.Result. Idx is wParam read as a signed number, so that -1 survives the trip. N is
// the count before the message changes anything.
bool TCustomListBox::ListWindowProc(TMessage& M) {
  auto& Items = FStore.Items();
  const Integer N = FStore.Count();
  const Integer Idx = static_cast<Integer>(static_cast<LONG_PTR>(M.WParam));
  switch (M.Msg) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      if (M.Msg == LB_INSERTSTRING && (Idx < -1 || Idx > N)) {
        M.Result = LB_ERR;
        return true;
      }
      const Integer At = FStore.Insert(M.Msg == LB_ADDSTRING ? -1 : Idx,
                                       M.LParam ? reinterpret_cast<const char*>(M.LParam) : "");
      // Items from At on have moved up by one, so a selection at or after At follows its item.
      // Having no selection is -1 and stays so, since At is never negative.
      if (FItemIndex >= At) ++FItemIndex;
      // N is the old count. In a list that was empty the caret at 0 did not stand on an item, so
      // it stays and lands on the new one.
      if (FCaretIndex >= At && N > 0) ++FCaretIndex;
      M.Result = At;
      Invalidate();
      return true;
    }
    case LB_DELETESTRING:
      if (!FStore.Valid(Idx)) {
        M.Result = LB_ERR;
        return true;
      }
      Items.erase(Items.begin() + Idx);
      if (FItemIndex == Idx) FItemIndex = -1;
      else if (FItemIndex > Idx) --FItemIndex;
      // The count is already the reduced one here. Deleting item 2 of 3 with the caret on it gives
      // a count of 2 and moves the caret to 1. Deleting the caret's item in the middle leaves the
      // index alone, which then means the next item.
      if (FCaretIndex > Idx || FCaretIndex >= FStore.Count()) FCaretIndex = std::max(0, FCaretIndex - 1);
      FTopIndex = std::max(0, std::min(FTopIndex, FStore.Count() - 1));
      M.Result = FStore.Count();
      Invalidate();
      return true;
    case LB_RESETCONTENT:
      Items.clear();
      FItemIndex = -1;
      FCaretIndex = FAnchorIndex = FTopIndex = 0;
      Invalidate();
      return true;
    case LB_GETCOUNT: M.Result = N; return true;
    case LB_GETTEXTLEN: M.Result = FStore.Valid(Idx) ? static_cast<LRESULT>(Items[Idx].Text.size()) : LB_ERR; return true;
    case LB_GETTEXT:
      if (!FStore.Valid(Idx)) {
        M.Result = LB_ERR;
        return true;
      }
      // Copies the terminating zero too, so the caller's buffer must hold one byte more than
      // LB_GETTEXTLEN reports.
      std::memcpy(reinterpret_cast<char*>(M.LParam), Items[Idx].Text.c_str(), Items[Idx].Text.size() + 1);
      M.Result = static_cast<LRESULT>(Items[Idx].Text.size());
      return true;
    case LB_GETITEMDATA:
      M.Result = FStore.Valid(Idx) ? reinterpret_cast<LRESULT>(Items[Idx].Data) : LB_ERR;
      return true;
    case LB_SETITEMDATA:
      if (!FStore.Valid(Idx)) {
        M.Result = LB_ERR;
        return true;
      }
      Items[Idx].Data = reinterpret_cast<TObject*>(M.LParam);
      M.Result = LB_OKAY;
      return true;
    case LB_SETCURSEL:
      if (FMultiSelect) {
        M.Result = LB_ERR;
        return true;
      }
      FItemIndex = FStore.Valid(Idx) ? Idx : -1;
      if (FItemIndex >= 0) FCaretIndex = FItemIndex;
      ScrollIntoView(FItemIndex);
      Invalidate();
      // Tells a deliberate clearing from an invalid index. Both end with no selection and a result
      // of -1, as LB_ERR has that same value.
      M.Result = FItemIndex >= 0 || Idx == -1 ? FItemIndex : LB_ERR;
      return true;
    case LB_GETCURSEL: M.Result = FMultiSelect ? (N ? FCaretIndex : LB_ERR) : FItemIndex; return true;
    case LB_SETSEL: {
      const Integer I = static_cast<Integer>(M.LParam);
      if (!FMultiSelect || (I != -1 && !FStore.Valid(I))) {
        M.Result = LB_ERR;
        return true;
      }
      if (I == -1) SelectRange(0, N - 1, M.WParam != 0);
      else Items[I].Selected = M.WParam != 0;
      Invalidate();
      M.Result = LB_OKAY;
      return true;
    }
    case LB_GETSEL:
      M.Result = !FStore.Valid(Idx) ? LB_ERR : (FMultiSelect ? Items[Idx].Selected : Idx == FItemIndex);
      return true;
    case LB_GETSELCOUNT:
      M.Result = FMultiSelect ? std::count_if(Items.begin(), Items.end(), [](const TListItemEntry& I) { return I.Selected; })
                              : LB_ERR;
      return true;
    case LB_GETSELITEMS: {
      if (!FMultiSelect) {
        M.Result = LB_ERR;
        return true;
      }
      auto* Out = reinterpret_cast<Integer*>(M.LParam);
      Integer K = 0;
      // wParam is the room in the caller's array, so the loop ends when either the items or the
      // places run out. The result is the number of indexes written.
      for (Integer I = 0; I < N && K < Idx; ++I)
        if (Items[I].Selected) Out[K++] = I;
      M.Result = K;
      return true;
    }
    case LB_SETTOPINDEX:
      if (!FStore.Valid(Idx) && !(Idx == 0 && N == 0)) {
        M.Result = LB_ERR;
        return true;
      }
      // The last full page is the limit: with 10 items and 4 visible rows a request for 9 gives 6.
      // If everything fits, N - VisibleCount() is negative or zero and the top stays 0.
      FTopIndex = std::max(0, std::min(Idx, N - VisibleCount()));
      Invalidate();
      M.Result = LB_OKAY;
      return true;
    case LB_GETTOPINDEX: M.Result = FTopIndex; return true;
    case LB_SETCARETINDEX:
      if (!FStore.Valid(Idx)) {
        M.Result = LB_ERR;
        return true;
      }
      FCaretIndex = Idx;
      ScrollIntoView(Idx);
      Invalidate();
      M.Result = LB_OKAY;
      return true;
    case LB_GETCARETINDEX: M.Result = FCaretIndex; return true;
    case LB_GETITEMHEIGHT: M.Result = ItemHeight(); return true;
    case LB_SETITEMHEIGHT:
      FItemHeight = static_cast<Integer>(M.LParam);
      Invalidate();
      M.Result = LB_OKAY;
      return true;
    case LB_GETITEMRECT: {
      if (!FStore.Valid(Idx) && !(Idx == 0 && N == 0)) {
        M.Result = LB_ERR;
        return true;
      }
      const Integer H = ItemHeight();
      *reinterpret_cast<TRect*>(M.LParam) = TRect(0, (Idx - FTopIndex) * H, ClientWidth(), (Idx - FTopIndex + 1) * H);
      M.Result = LB_OKAY;
      return true;
    }
    case LB_ITEMFROMPOINT: {
      const TPoint P = MessagePoint(M.LParam);
      // A point above the client area needs its own case, as integer division rounds towards zero:
      // -5 / 13 is 0 and would hit the top row. With -1 the result is the row before it, which
      // lets a drag past the upper edge scroll back.
      Integer I = FTopIndex + (P.Y < 0 ? -1 : P.Y / ItemHeight());
      bool Outside = !ClientRect().Contains(P) || I < 0 || I >= N;
      I = std::max(0, std::min(I, N - 1));
      // The low word carries the nearest row and the high word is 1 when the point lies off the
      // items. ItemAtPos takes the two apart again.
      M.Result = static_cast<LRESULT>(MAKELONG(static_cast<WORD>(std::max(I, 0)), Outside ? 1 : 0));
      return true;
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING: {
      const String S = M.LParam ? reinterpret_cast<const char*>(M.LParam) : "";
      const Integer Found = FStore.Find(Idx, S, M.Msg == LB_FINDSTRINGEXACT);
      if (M.Msg == LB_SELECTSTRING && Found >= 0 && !FMultiSelect) {
        FItemIndex = FCaretIndex = Found;
        ScrollIntoView(Found);
        Invalidate();
      }
      M.Result = Found >= 0 ? Found : LB_ERR;
      return true;
    }
    default: return false;
  }
}

void TCustomListBox::Dispatch(TMessage& Message) {
  // These values are remembered so that the cases of ListWindowProc need not each update the
  // scroll bar. One comparison afterwards covers messages that change the count, the top or the
  // row height.
  const Integer Count = FStore.Count(), Top = FTopIndex, Height = FItemHeight;
  if (ListWindowProc(Message)) {
    if (Count != FStore.Count() || Top != FTopIndex || Height != FItemHeight) UpdateScrollBar();
    return;
  }
  if (Message.Msg == CN_COMMAND) {
    CNCommand(Message);
    return;
  }
  TCustomControl::Dispatch(Message);
}

void TCustomListBox::CNCommand(TMessage& Message) {
  switch (HIWORD(static_cast<DWORD>(Message.WParam))) {
    case LBN_SELCHANGE: Click(); break;
    case LBN_DBLCLK: DblClick(); break;
    default: break;
  }
}

namespace stdctrls {

// Sends the notification as WM_COMMAND with the control's id and the code, as the system's own
// controls do. It returns false if there is no window or parent window, so that the caller can
// deliver it in another way.
bool NotifyParentCommand(TWinControl* Control, WORD Code) {
  if (!Control->HandleAllocated()) return false;
  HWND Wnd = Control->Handle();
  HWND ParentWnd = GetParent(Wnd);
  if (!ParentWnd) return false;
  SendMessage(ParentWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetWindowLong(Wnd, GWL_ID)), Code),
              reinterpret_cast<LPARAM>(Wnd));
  return true;
}

}  // namespace stdctrls

void TCustomListBox::NotifySelChange() { NotifyParentCommand(this, LBN_SELCHANGE); }

// The common end of keys, typing and mouse for all selection modes. It clips the index, changes
// the selection, scrolls and notifies, the last only if the selection really changed. In
// multi-select lists a call that matches neither branch, such as Ctrl with an arrow key, moves
// just the caret.
void TCustomListBox::MoveCaret(Integer NewIndex, TShiftState Shift, bool Toggle) {
  const Integer N = FStore.Count();
  if (N == 0) return;
  NewIndex = std::max(0, std::min(NewIndex, N - 1));
  auto& Items = FStore.Items();
  bool Changed = false;
  if (!FMultiSelect) {
    Changed = FItemIndex != NewIndex;
    FItemIndex = NewIndex;
  } else if (Toggle) {
    Items[NewIndex].Selected = !Items[NewIndex].Selected;
    FAnchorIndex = NewIndex;
    Changed = true;
  } else if (FExtendedSelect && !Shift.Contains(ssCtrl)) {
    std::vector<bool> Before;
    // The range is rebuilt from nothing, so the old flags are needed to find out whether anything
    // changed. Without the comparison, each key press at the end of the list would send a
    // selection change.
    for (auto& I : Items) Before.push_back(I.Selected);
    // Shift keeps the anchor. With the anchor at 2, Shift to 5 selects 2 to 5, and Shift to 1
    // after that selects 1 to 2, because everything is cleared before the new range is set.
    if (!Shift.Contains(ssShift)) FAnchorIndex = NewIndex;
    SelectRange(0, N - 1, false);
    SelectRange(FAnchorIndex, NewIndex, true);
    for (Integer I = 0; I < N; ++I) Changed = Changed || Before[I] != Items[I].Selected;
  }
  FCaretIndex = NewIndex;
  ScrollIntoView(NewIndex);
  Invalidate();
  // Comes last, since the notification runs the click handler, which must see the new selection,
  // caret and scroll position.
  if (Changed) NotifySelChange();
}

// Works out a target index from the key and leaves the clipping to MoveCaret, so targets below 0
// or past the end are fine here. Setting Key to 0 marks it as used. A key that the inherited call
// has already set to 0 ends in the default case.
void TCustomListBox::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  const Integer Cur = FMultiSelect ? FCaretIndex : (FItemIndex < 0 ? -1 : FItemIndex);
  // One row less than a page, so that a row of the previous page stays in view: 7 visible rows
  // move by 6. The minimum of 1 keeps the paging keys working in a one-row list.
  const Integer Page = std::max<Integer>(1, VisibleCount() - 1);
  Integer Target;
  switch (Key) {
    case VK_UP:
    case VK_LEFT: Target = Cur < 0 ? 0 : Cur - 1; break;
    case VK_DOWN:
    case VK_RIGHT: Target = Cur + 1; break;
    case VK_HOME: Target = 0; break;
    case VK_END: Target = FStore.Count() - 1; break;
    case VK_PRIOR: Target = Cur - Page; break;
    case VK_NEXT: Target = Cur < 0 ? Page : Cur + Page; break;
    case VK_SPACE:
      if (FMultiSelect && (!FExtendedSelect || Shift.Contains(ssCtrl)) && FStore.Valid(FCaretIndex)) {
        MoveCaret(FCaretIndex, Shift, true);
        Key = 0;
      }
      return;
    default: return;
  }
  Key = 0;
  // Without Shift and Ctrl a multi-select (not extended) list only moves its caret.
  MoveCaret(Target, Shift);
}

void TCustomListBox::KeyPress(Char& Key) {
  TCustomControl::KeyPress(Key);
  if (Key < 32) return;
  // Typing jumps to the next item that starts with the character.
  const Integer Found = FStore.Find(FMultiSelect ? FCaretIndex : FItemIndex, CharToStr(Key), false);
  if (Found >= 0) MoveCaret(Found, TShiftState());
}

void TCustomListBox::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TCustomListBox::WMSetFocus(TMessage& Message) {
  TCustomControl::WMSetFocus(Message);
  Invalidate();
}

void TCustomListBox::WMKillFocus(TMessage& Message) {
  TCustomControl::WMKillFocus(Message);
  Invalidate();
}

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    if (CanFocus() && !Focused()) SetFocus();
    const Integer I = ItemAtPos(TPoint(X, Y), true);
    if (I >= 0) {
      // Set only by a press on an item, so a drag that starts on the empty area below the items
      // selects nothing.
      FMouseSelecting = true;
      const bool Toggle = FMultiSelect && (!FExtendedSelect || Shift.Contains(ssCtrl));
      MoveCaret(I, Shift, Toggle);
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (FMouseSelecting && (!FMultiSelect || FExtendedSelect)) {
    const Integer I = ItemAtPos(TPoint(X, Y), false);
    // In an extended list the drag acts like Shift: the anchor from the press stays and the range
    // grows to the item under the mouse. The test against the caret skips moves within one row.
    if (I >= 0 && I != FCaretIndex) MoveCaret(I, FMultiSelect ? TShiftState{ssShift} : TShiftState());
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) FMouseSelecting = false;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomListBox::WMLButtonDblClk(TMessage& Message) {
  TCustomControl::WMLButtonDblClk(Message);
  if (ItemAtPos(MessagePoint(Message.LParam), true) >= 0) NotifyParentCommand(this, LBN_DBLCLK);
}

bool TCustomListBox::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  const Integer Lines = WheelDelta / 120 * Mouse()->WheelScrollLines();
  // A positive delta scrolls up. With 3 lines per notch, a delta of 240 gives 2 * 3 = 6 rows. The
  // clamp is needed before the call, because LB_SETTOPINDEX rejects an index outside the list.
  SetTopIndex(std::max(0, std::min(FTopIndex - Lines, std::max(0, FStore.Count() - VisibleCount()))));
  return true;
}

void TCustomListBox::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  UpdateScrollBar();
  Invalidate();
}

void TCustomListBox::DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State) {
  if (FOnDrawItem && FStyle != lbStandard) {
    FOnDrawItem(this, Index, Rect, State);
    return;
  }
  DrawItemText(Canvas(), Rect, FStore.Items()[static_cast<std::size_t>(Index)].Text);
}

void TCustomListBox::Paint() {
  TCanvas* C = Canvas();
  const TRect Client = ClientRect();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(Client);
  const Integer H = ItemHeight();
  const bool HasFocus = Focused();
  for (Integer I = FTopIndex; I < FStore.Count(); ++I) {
    const TRect R(0, (I - FTopIndex) * H, Client.Right, (I - FTopIndex + 1) * H);
    if (R.Top >= Client.Bottom) break;
    TOwnerDrawState State;
    const bool Sel = FMultiSelect ? FStore.Items()[static_cast<std::size_t>(I)].Selected : I == FItemIndex;
    if (Sel) State.Include(odSelected);
    if (!Enabled()) State.Include(odDisabled);
    const bool Caret = FMultiSelect ? I == FCaretIndex : I == FItemIndex;
    if (HasFocus && Caret) State.Include(odFocused);
    // The font and brush are set up again for every row, as the highlight colours of the row
    // before, or a drawing handler, may have changed them.
    C->Font()->Assign(Font());
    C->Brush()->SetStyle(bsSolid);
    if (Sel) {
      C->Brush()->SetColor(clHighlight);
      C->Font()->SetColor(clHighlightText);
    } else {
      C->Brush()->SetColor(Color());
      if (!Enabled()) C->Font()->SetColor(clGrayText);
    }
    DrawItem(I, R, State);
    if (State.Contains(odFocused)) C->DrawFocusRect(R);
  }
  // An empty focused list shows the caret on its first line.
  if (HasFocus && FStore.Count() == 0) C->DrawFocusRect(TRect(0, 0, Client.Right, H));
}

// ---------------------------------------------------------------------------
// The combo box's edit part and drop-down list

// The edit of csDropDown and csSimple: an edit without a border that tells
// its combo box about the keys it moves the list with and its changes.
class TComboEdit : public TCustomEdit {
  VX_CLASS(TComboEdit, TCustomEdit)
 public:
  // The edit has no owner, so the combo box deletes it itself. It is not a tab stop, since the
  // combo box already is one and would otherwise be stopped at twice.
  TComboEdit(TCustomComboBox* ACombo) : TCustomEdit(nullptr), FCombo(ACombo) {
    SetBorderStyle(bsNone);
    SetTabStop(false);
    SetParentColor(true);
    SetAutoSelect(true);
  }

 protected:
  friend class TCustomComboBox;
  // Passes keys to the combo box after the inherited handling and only if that left them unused. A
  // key the combo box takes is set to 0, so the arrow keys move the list while the other editing
  // keys keep working.
  void KeyDown(Word& Key, TShiftState Shift) override {
    TCustomEdit::KeyDown(Key, Shift);
    if (Key != 0 && FCombo->EditKeyDown(Key, Shift)) Key = 0;
  }
  void KeyPress(Char& Key) override {
    TCustomEdit::KeyPress(Key);
    // Becomes false for control characters such as Backspace. The change that follows is then not
    // completed, as otherwise the completion would put the deleted characters straight back.
    FCompletePending = Key >= 32;
  }
  void Change() override {
    TCustomEdit::Change();
    FCombo->EditChanged();
  }
  void WMGetDlgCode(TMessage& Message) override {
    TCustomEdit::WMGetDlgCode(Message);
    // While the list is open, Enter and Esc must reach the edit to close it instead of being used
    // by the dialog keyboard handling.
    if (FCombo->DroppedDown()) Message.Result |= DLGC_WANTALLKEYS;
  }
  void WMKillFocus(TMessage& Message) override {
    TCustomEdit::WMKillFocus(Message);
    if (FCombo->DroppedDown()) FCombo->CloseList(false);
  }

 private:
  TCustomComboBox* FCombo;
  // A character was typed: the change it makes may be completed.
  bool FCompletePending = false;
};

VX_IMPLEMENT_CLASS(TComboEdit)

namespace {
constexpr const char* ComboListClass = "VxComboLBox";
}

// The drop-down list: a popup window that the combo box draws and whose
// mouse input it takes (the list has the capture while it is open).
class TComboListWindow {
 public:
  explicit TComboListWindow(TCustomComboBox* ACombo) : FCombo(ACombo) {}
  ~TComboListWindow() { Destroy(); }

  HWND Wnd() const { return FWnd; }
  void Show(const TRect& ScreenRect) {
    // A window class needs registering once for the process, so the flag is shared by all combo
    // boxes.
    static bool Registered = false;
    if (!Registered) {
      WNDCLASS WC;
      WC.style = CS_SAVEBITS | CS_DROPSHADOW;
      WC.lpfnWndProc = &TComboListWindow::WndProc;
      WC.lpszClassName = ComboListClass;
      WC.hCursor = LoadCursor(nullptr, IDC_ARROW);
      RegisterClass(&WC);
      Registered = true;
    }
    FWnd = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, ComboListClass, "", WS_POPUP | WS_BORDER,
                          ScreenRect.Left, ScreenRect.Top, ScreenRect.Width(), ScreenRect.Height(), nullptr, nullptr,
                          nullptr, nullptr);
    if (!FWnd) return;
    // Until this line the window procedure finds no object and hands the messages sent during
    // creation to DefWindowProc.
    SetWindowLongPtr(FWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowPos(FWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // With the capture, presses outside the list arrive here too, and that is how the list learns
    // that it has to close.
    SetCapture(FWnd);
  }
  // Can be called repeatedly. FWnd and the window's object pointer are cleared first, because
  // ReleaseCapture sends WM_CAPTURECHANGED at once. With the pointer still set, that message would
  // come back into CloseList.
  void Destroy() {
    if (!FWnd) return;
    HWND W = FWnd;
    FWnd = nullptr;
    SetWindowLongPtr(W, GWLP_USERDATA, 0);
    if (GetCapture() == W) ReleaseCapture();
    DestroyWindow(W);
  }
  void Invalidate() {
    if (FWnd) InvalidateRect(FWnd, nullptr, FALSE);
  }

 private:
  static LRESULT WndProc(HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
    auto* Self = reinterpret_cast<TComboListWindow*>(GetWindowLongPtr(Wnd, GWLP_USERDATA));
    if (!Self) return DefWindowProc(Wnd, Msg, W, L);
    TCustomComboBox* C = Self->FCombo;
    switch (Msg) {
      case WM_PAINT: {
        PAINTSTRUCT PS;
        HDC DC = BeginPaint(Wnd, &PS);
        TRect Client;
        GetClientRect(Wnd, &Client);
        C->ListPaint(DC, Client);
        EndPaint(Wnd, &PS);
        return 0;
      }
      // Reporting the background as erased avoids flicker, since ListPaint fills the whole client
      // area itself.
      case WM_ERASEBKGND: return 1;
      case WM_MOUSEMOVE: {
        const Integer I = Self->ItemAt(MessagePoint(L));
        if (I >= 0 && I != C->FHotIndex) {
          C->FHotIndex = I;
          Self->Invalidate();
        }
        return 0;
      }
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
        // A press outside the list closes it (on the combo box's button too).
        if (Self->ItemAt(MessagePoint(L)) < 0 && !Self->InClient(MessagePoint(L))) C->CloseList(false);
        return 0;
      // Releasing the button over an item accepts it. The release that belongs to the click which
      // opened the list also arrives here, but lies outside the list and is ignored, so the list
      // stays open. CloseList destroys Self, so nothing of it may be used afterwards.
      case WM_LBUTTONUP: {
        const Integer I = Self->ItemAt(MessagePoint(L));
        if (I >= 0) {
          C->FHotIndex = I;
          C->CloseList(true);
        }
        return 0;
      }
      case WM_CAPTURECHANGED:
        // lParam is the window that gets the capture. Losing it to another window closes the list
        // without accepting, because presses outside could no longer be noticed.
        if (reinterpret_cast<HWND>(L) != Wnd && Self->FWnd) C->CloseList(false);
        return 0;
      default: return DefWindowProc(Wnd, Msg, W, L);
    }
  }
  bool InClient(const TPoint& P) const {
    TRect Client;
    GetClientRect(FWnd, &Client);
    return Client.Contains(P);
  }
  Integer ItemAt(const TPoint& P) const {
    // Must come before the division: a small negative Y would round to row 0 and give the top
    // item. A valid client point below the last item gives -1 through the check on the store.
    if (!InClient(P)) return -1;
    const Integer I = FCombo->FListTop + P.Y / FCombo->ItemHeight();
    return FCombo->FStore.Valid(I) ? I : -1;
  }

  TCustomComboBox* FCombo;
  HWND FWnd = nullptr;
};

// ---------------------------------------------------------------------------
// TCustomComboBox

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(TControlStyle{csDoubleClicks, csOpaque, csFixedHeight});
  SetBounds(0, 0, 145, 21);
  SetTabStop(true);
  SetColor(clWindow);
  SetParentColor(false);
  FItemsObject = std::make_unique<TListControlStrings>(this, ComboBoxMessages);
  UpdateEdit();
}

TCustomComboBox::~TCustomComboBox() {
  // The list goes first, as its window procedure calls back into this combo box through FCombo.
  FList.reset();
  // The edit is a child window: it goes before this control's window does.
  delete FEdit;
  FEdit = nullptr;
}

TCustomEdit* TCustomComboBox::EditControl() const { return FEdit; }

// Brings the edit part in line with the style, creating or deleting it as needed, and places it.
// It can be called at any time: with the edit already as the style wants it, just the bounds are
// set again.
void TCustomComboBox::UpdateEdit() {
  if (HasEdit() && !FEdit) {
    FEdit = new TComboEdit(this);
    FEdit->SetFont(Font());
    FEdit->SetMaxLength(FMaxLength);
    FEdit->SetParent(this);
    FEdit->SetText(FText);
  } else if (!HasEdit() && FEdit) {
    FText = FEdit->Text();
    delete FEdit;
    FEdit = nullptr;
  }
  if (FEdit) FEdit->SetBoundsRect(EditRect());
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  if (FStyle == Value) return;
  // The list is closed while the old style is still in force, since the style decides how the
  // edit, the list and the notifications behave.
  SetDroppedDown(false);
  FStyle = Value;
  if (!HasEdit()) FText = FStore.Valid(FItemIndex) ? FStore.Items()[static_cast<std::size_t>(FItemIndex)].Text : "";
  UpdateEdit();
  Invalidate();
}

void TCustomComboBox::SetDropDownCount(Integer Value) {
  if (Value < 1) throw EInvalidOperation(SInvalidPropertyValue);
  FDropDownCount = Value;
}

void TCustomComboBox::SetSorted(bool Value) {
  if (FStore.Sorted() == Value) return;
  FStore.SetSorted(Value, FItemIndex);
  Invalidate();
}

Integer TCustomComboBox::DefaultItemHeight() { return FontHeight(Font()) + 2; }
Integer TCustomComboBox::ItemHeight() { return FItemHeight > 0 ? FItemHeight : DefaultItemHeight(); }

void TCustomComboBox::SetItemHeight(Integer Value) {
  if (Value <= 0 || Value > 255) throw EInvalidOperation(SInvalidPropertyValue);
  Perform(CB_SETITEMHEIGHT, 0, Value);
}

void TCustomComboBox::SetMaxLength(Integer Value) {
  FMaxLength = std::max(0, Value);
  if (FEdit) FEdit->SetMaxLength(FMaxLength);
}

void TCustomComboBox::SetItemIndex(Integer Value) {
  if (ItemIndex() != Value) Perform(CB_SETCURSEL, static_cast<WPARAM>(Value), 0);
}

Integer TCustomComboBox::SelStart() { return FEdit ? FEdit->SelStart() : 0; }
Integer TCustomComboBox::SelLength() { return FEdit ? FEdit->SelLength() : 0; }
void TCustomComboBox::SelectAll() {
  if (FEdit) FEdit->SelectAll();
}

void TCustomComboBox::Clear() {
  Items()->Clear();
  SetText("");
}

// The drop-down button inside the 2-pixel edge. With a client width of 145 and a scroll bar width
// of 17 it runs from 126 to 143, and the edit area then ends at 125. csSimple has no button and
// gets an empty rectangle.
TRect TCustomComboBox::ButtonRect() {
  const TRect C = ClientRect();
  if (FStyle == csSimple) return TRect(C.Right, 2, C.Right, 2);
  const Integer W = GetSystemMetrics(SM_CXVSCROLL);
  return TRect(C.Right - 2 - W, 2, C.Right - 2, std::min(C.Bottom - 2, Height() - 2));
}

TRect TCustomComboBox::EditRect() {
  const TRect C = ClientRect();
  if (FStyle == csSimple) return TRect(3, 3, C.Right - 3, 3 + ItemHeight() + 2);
  return TRect(3, 3, ButtonRect().Left - 1, C.Bottom - 3);
}

String TCustomComboBox::GetText() { return FEdit ? FEdit->Text() : FText; }

void TCustomComboBox::WMSetText(TMessage& Message) {
  const String S = Message.LParam ? reinterpret_cast<const char*>(Message.LParam) : "";
  if (FEdit) {
    // Setting the text from code must not count as typing. With the flag on, EditChanged returns
    // at once, so nothing is completed and no CBN_EDITCHANGE is sent. The selected index is looked
    // up here instead.
    FInEditChange = true;
    FEdit->SetText(S);
    FInEditChange = false;
    FItemIndex = FStore.Find(-1, S, true);
    Message.Result = 1;
  } else {
    // A list-only combo box shows only its items' texts.
    const Integer I = S.empty() ? -1 : FStore.Find(-1, S, true);
    if (I >= 0 || S.empty()) SelectItem(I, false);
    // A text that matches no item is refused with 0 and leaves the selection as it is. An empty
    // text clears the selection and counts as success.
    Message.Result = I >= 0 || S.empty();
  }
  Perform(CM_TEXTCHANGED);
}

// Makes an item current, shows its text and, if Notify is set, reports CBN_SELCHANGE. User actions
// pass true, messages and property changes false. An invalid index means no selection and empties
// the text.
void TCustomComboBox::SelectItem(Integer Index, bool Notify) {
  if (!FStore.Valid(Index)) Index = -1;
  FItemIndex = Index;
  const String S = Index >= 0 ? FStore.Items()[static_cast<std::size_t>(Index)].Text : String();
  if (FEdit) {
    // Without the flag EditChanged would look the text up again and take the first match. With two
    // items of the same text, choosing the second would set the index back to the first.
    FInEditChange = true;
    FEdit->SetText(S);
    FEdit->SelectAll();
    FInEditChange = false;
  } else {
    FText = S;
  }
  Invalidate();
  if (Notify) NotifyParent(CBN_SELCHANGE);
}

// Every notification of the combo box goes through here and ends in CNCommand, so the events are
// raised the same way with and without a parent window.
void TCustomComboBox::NotifyParent(WORD Code) {
  // Without a parent window the notification comes straight back as the parent would reflect it.
  if (!NotifyParentCommand(this, Code)) Perform(CN_COMMAND, MAKEWPARAM(0, Code), 0);
}

void TCustomComboBox::CNCommand(TMessage& Message) {
  switch (HIWORD(static_cast<DWORD>(Message.WParam))) {
    case CBN_SELCHANGE:
      Click();
      Select();
      break;
    case CBN_EDITCHANGE: Change(); break;
    case CBN_DROPDOWN: DropDown(); break;
    case CBN_CLOSEUP: CloseUp(); break;
    default: break;
  }
}

void TCustomComboBox::Change() {
  if (FOnChange) FOnChange(this);
}

void TCustomComboBox::Select() {
  // A handler for Select replaces the change event for a selection. Without one, a selection from
  // the list is reported through Change, as typing is.
  if (FOnSelect) FOnSelect(this);
  else Change();
}

void TCustomComboBox::DropDown() {
  if (FOnDropDown) FOnDropDown(this);
}

void TCustomComboBox::CloseUp() {
  if (FOnCloseUp) FOnCloseUp(this);
}

bool TCustomComboBox::ComboWindowProc(TMessage& M) {
  auto& Items = FStore.Items();
  const Integer N = FStore.Count();
  const Integer Idx = static_cast<Integer>(static_cast<LONG_PTR>(M.WParam));
  switch (M.Msg) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
      if (M.Msg == CB_INSERTSTRING && (Idx < -1 || Idx > N)) {
        M.Result = CB_ERR;
        return true;
      }
      const Integer At = FStore.Insert(M.Msg == CB_ADDSTRING ? -1 : Idx,
                                       M.LParam ? reinterpret_cast<const char*>(M.LParam) : "");
      if (FItemIndex >= At) ++FItemIndex;
      if (FList) FList->Invalidate();
      Invalidate();
      M.Result = At;
      return true;
    }
    case CB_DELETESTRING:
      if (!FStore.Valid(Idx)) {
        M.Result = CB_ERR;
        return true;
      }
      Items.erase(Items.begin() + Idx);
      // SelectItem is used in place of just setting the index, so that the deleted item's text
      // disappears from the text area too. An earlier delete only shifts the index, and the text
      // stays right.
      if (FItemIndex == Idx) SelectItem(-1, false);
      else if (FItemIndex > Idx) --FItemIndex;
      if (FList) FList->Invalidate();
      Invalidate();
      M.Result = FStore.Count();
      return true;
    case CB_RESETCONTENT:
      Items.clear();
      FItemIndex = -1;
      FHotIndex = -1;
      FListTop = 0;
      // With an edit part its text stays, because it may be the user's own. A list-only box can
      // show nothing but an item, so its text goes with the items.
      if (!FEdit) FText.clear();
      if (FList) FList->Invalidate();
      Invalidate();
      M.Result = CB_OKAY;
      return true;
    case CB_GETCOUNT: M.Result = N; return true;
    case CB_GETLBTEXTLEN: M.Result = FStore.Valid(Idx) ? static_cast<LRESULT>(Items[Idx].Text.size()) : CB_ERR; return true;
    case CB_GETLBTEXT:
      if (!FStore.Valid(Idx)) {
        M.Result = CB_ERR;
        return true;
      }
      std::memcpy(reinterpret_cast<char*>(M.LParam), Items[Idx].Text.c_str(), Items[Idx].Text.size() + 1);
      M.Result = static_cast<LRESULT>(Items[Idx].Text.size());
      return true;
    case CB_GETITEMDATA: M.Result = FStore.Valid(Idx) ? reinterpret_cast<LRESULT>(Items[Idx].Data) : CB_ERR; return true;
    case CB_SETITEMDATA:
      if (!FStore.Valid(Idx)) {
        M.Result = CB_ERR;
        return true;
      }
      Items[Idx].Data = reinterpret_cast<TObject*>(M.LParam);
      M.Result = CB_OKAY;
      return true;
    case CB_SETCURSEL:
      SelectItem(Idx, false);
      // Clearing with -1 gives CB_ERR as well, though the selection has been cleared as asked.
      M.Result = FStore.Valid(Idx) ? Idx : CB_ERR;
      return true;
    case CB_GETCURSEL: M.Result = FItemIndex; return true;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    case CB_SELECTSTRING: {
      const String S = M.LParam ? reinterpret_cast<const char*>(M.LParam) : "";
      const Integer Found = FStore.Find(Idx, S, M.Msg == CB_FINDSTRINGEXACT);
      if (M.Msg == CB_SELECTSTRING && Found >= 0) SelectItem(Found, false);
      M.Result = Found >= 0 ? Found : CB_ERR;
      return true;
    }
    case CB_SHOWDROPDOWN: SetDroppedDown(M.WParam != 0); M.Result = 1; return true;
    case CB_GETDROPPEDSTATE: M.Result = DroppedDown(); return true;
    case CB_GETITEMHEIGHT: M.Result = ItemHeight(); return true;
    case CB_SETITEMHEIGHT:
      FItemHeight = static_cast<Integer>(M.LParam);
      UpdateEdit();
      Invalidate();
      M.Result = CB_OKAY;
      return true;
    case CB_LIMITTEXT:
      FMaxLength = Idx;
      if (FEdit) FEdit->SetMaxLength(Idx);
      M.Result = 1;
      return true;
    case CB_GETEDITSEL:
      if (!FEdit) {
        M.Result = CB_ERR;
        return true;
      }
      M.Result = FEdit->Perform(EM_GETSEL, M.WParam, M.LParam);
      return true;
    case CB_SETEDITSEL:
      if (!FEdit) {
        M.Result = CB_ERR;
        return true;
      }
      // lParam packs the start into the low word and the end into the high word. The end is read
      // as signed, so 0xFFFF becomes -1, which EM_SETSEL takes as the end of the text.
      FEdit->Perform(EM_SETSEL, LOWORD(static_cast<DWORD>(M.LParam)),
                     static_cast<LPARAM>(static_cast<SmallInt>(HIWORD(static_cast<DWORD>(M.LParam)))));
      M.Result = 1;
      return true;
    case CB_GETDROPPEDCONTROLRECT: {
      TRect R = BoundsRect();
      if (Parent()) R = Parent()->ClientToScreen(R);
      // The rectangle covers the control and its list as if open: at least one row, at most
      // FDropDownCount, plus 2 pixels for the border. With 3 items, a limit of 8 and rows of 15
      // that adds 3 * 15 + 2 = 47.
      R.Bottom += std::min(std::max(N, 1), FDropDownCount) * ItemHeight() + 2;
      *reinterpret_cast<TRect*>(M.LParam) = R;
      M.Result = 1;
      return true;
    }
    default: return false;
  }
}

void TCustomComboBox::Dispatch(TMessage& Message) {
  if (ComboWindowProc(Message)) return;
  // Tab from the edit part moves on from the combo box as a whole; the
  // root would otherwise step from the edit back to the combo box.
  if (Message.Msg == CM_CHILDKEY && static_cast<Word>(Message.WParam) == VK_TAB && FEdit &&
      TCMChildKey::From(Message).Sender == FEdit && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
    // GetKeyState is negative while a key is held, so the direction below is forwards unless Shift
    // is down. Ctrl+Tab and Alt+Tab do not come here. Without a root parent the message takes the
    // normal way.
    if (TWinControl* Root = GetRootParent(this)) {
      Root->SelectNext(this, GetKeyState(VK_SHIFT) >= 0, true);
      Message.Result = 1;
      return;
    }
  }
  if (Message.Msg == CN_COMMAND) {
    CNCommand(Message);
    return;
  }
  TCustomControl::Dispatch(Message);
}

void TCustomComboBox::CreateWnd() {
  TCustomControl::CreateWnd();
  UpdateEdit();
}

// Opens or closes the list. Opening needs a visible control with a window and a style other than
// csSimple, whose list is always shown. Closing this way accepts nothing.
void TCustomComboBox::SetDroppedDown(bool Value) {
  if (Value == DroppedDown()) return;
  if (!Value) {
    CloseList(false);
    return;
  }
  if (FStyle == csSimple || !HandleAllocated() || !Showing()) return;
  // Sent before the items are counted, so a handler may fill the list at this moment and the
  // window still gets the right height.
  NotifyParent(CBN_DROPDOWN);
  const Integer N = FStore.Count();
  const Integer Rows = std::max<Integer>(1, std::min(N, FDropDownCount));
  const TPoint Origin = ClientToScreen(TPoint(0, Height()));
  const TRect R(Origin.X, Origin.Y, Origin.X + Width(), Origin.Y + Rows * ItemHeight() + 2);
  FHotIndex = FItemIndex;
  // Puts the selected item at the top unless that would leave blank rows at the end: with 10
  // items, 8 rows and item 7 selected, the top is 2. No selection gives 0.
  FListTop = std::max(0, std::min(FItemIndex, N - Rows));
  FList = std::make_unique<TComboListWindow>(this);
  FDropped = true;
  FList->Show(R);
  Invalidate();
}

// Every way of closing ends here: keys, mouse, lost focus, lost capture and disabling. Accept
// takes the hot item as the new selection. A second call does nothing, so CBN_CLOSEUP is sent once
// for each opening.
void TCustomComboBox::CloseList(bool Accept) {
  if (!FList || !FDropped) return;
  FDropped = false;
  // The list is taken out of FList and FDropped cleared before the window is destroyed. Messages
  // caused by the destruction, and the handlers called below, thus already find the list closed.
  std::unique_ptr<TComboListWindow> L = std::move(FList);
  L->Destroy();
  Invalidate();
  const Integer Hot = FHotIndex;
  FHotIndex = -1;
  // Accepting the item that is already selected sends no selection change. It just marks the
  // edit's text again.
  if (Accept && FStore.Valid(Hot) && Hot != FItemIndex) SelectItem(Hot, true);
  else if (Accept && FEdit && FStore.Valid(Hot)) FEdit->SelectAll();
  NotifyParent(CBN_CLOSEUP);
}

void TCustomComboBox::ListPaint(HDC DC, const TRect& Client) {
  TCanvas* C = Canvas();
  // The canvas is borrowed for another device context and gets its old one back at the end.
  // HandleAllocated is asked first, so that no handle is created merely to be saved.
  const HDC Old = C->HandleAllocated() ? C->Handle() : nullptr;
  C->SetHandle(DC);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(Client);
  const Integer H = ItemHeight();
  for (Integer I = FListTop; I < FStore.Count(); ++I) {
    const TRect R(Client.Left, Client.Top + (I - FListTop) * H, Client.Right, Client.Top + (I - FListTop + 1) * H);
    if (R.Top >= Client.Bottom) break;
    // The open list highlights the hot item, which follows the mouse and keys and is not yet the
    // selection. The fixed list of csSimple has no hot item and shows the selection itself.
    const bool Sel = I == (FStyle == csSimple ? FItemIndex : FHotIndex);
    TOwnerDrawState State;
    if (Sel) State = TOwnerDrawState{odSelected, odFocused};
    C->Font()->Assign(Font());
    C->Brush()->SetColor(Sel ? clHighlight : Color());
    if (Sel) C->Font()->SetColor(clHighlightText);
    DrawItem(I, R, State);
  }
  C->SetHandle(Old);
}

void TCustomComboBox::DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State) {
  if (FOnDrawItem && (FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable)) {
    FOnDrawItem(this, Index, Rect, State);
    return;
  }
  DrawItemText(Canvas(), Rect, FStore.Valid(Index) ? FStore.Items()[static_cast<std::size_t>(Index)].Text : String());
}

void TCustomComboBox::Paint() {
  TCanvas* C = Canvas();
  HDC DC = C->Handle();
  TRect Client = ClientRect();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(FStyle == csSimple ? (Parent() ? Parent()->Color() : clBtnFace) : Color());
  C->FillRect(Client);
  if (FStyle == csSimple) {
    // The edit on top, the list below it, each with its sunken edge.
    TRect E = EditRect();
    InflateRect(E, 3, 3);
    C->Brush()->SetColor(Color());
    C->FillRect(E);
    DrawEdge(DC, &E, EDGE_SUNKEN, BF_RECT);
    TRect L(0, E.Bottom + 1, Client.Right, Client.Bottom);
    if (L.Height() > 4) {
      // BF_ADJUST shrinks L by the edge just drawn, so the rows start inside it. MouseDown works
      // out the same start by hand, and both places must change together.
      DrawEdge(DC, &L, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
      ListPaint(DC, L);
      C->SetHandle(DC);
    }
    return;
  }
  TRect Frame = Client;
  DrawEdge(DC, &Frame, EDGE_SUNKEN, BF_RECT);
  TRect B = ButtonRect();
  DrawFrameControl(DC, &B, DFC_SCROLL,
                   DFCS_SCROLLCOMBOBOX | (DroppedDown() ? DFCS_PUSHED | DFCS_FLAT : 0) | (Enabled() ? 0 : DFCS_INACTIVE));
  if (FEdit) return;
  // The selected item in the text area, highlighted while focused.
  TRect R = EditRect();
  // The highlight is left out while the list is open, as the hot row in the list carries it then.
  const bool Sel = Focused() && !DroppedDown();
  TOwnerDrawState State{odComboBoxEdit};
  if (Sel) State = State + TOwnerDrawState{odSelected, odFocused};
  if (!Enabled()) State.Include(odDisabled);
  C->Font()->Assign(Font());
  C->Brush()->SetColor(Sel ? clHighlight : Color());
  if (Sel) C->Font()->SetColor(clHighlightText);
  else if (!Enabled()) C->Font()->SetColor(clGrayText);
  if (FStore.Valid(FItemIndex)) {
    DrawItem(FItemIndex, R, State);
  } else {
    C->FillRect(R);
  }
  if (Sel) C->DrawFocusRect(R);
}

void TCustomComboBox::WMGetDlgCode(TMessage& Message) {
  Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (DroppedDown() ? DLGC_WANTALLKEYS : 0);
}

void TCustomComboBox::WMSetFocus(TMessage& Message) {
  TCustomControl::WMSetFocus(Message);
  // The edit part takes the focus of a combo box that has one.
  if (FEdit && FEdit->CanFocus()) {
    FEdit->SetFocus();
    FEdit->SelectAll();
  }
  Invalidate();
}

void TCustomComboBox::WMKillFocus(TMessage& Message) {
  TCustomControl::WMKillFocus(Message);
  const HWND To = reinterpret_cast<HWND>(Message.WParam);
  // wParam is the window that receives the focus. Moving on to the combo box's own edit is not
  // leaving the control, so the list stays as it is.
  if (!(FEdit && FEdit->HandleAllocated() && To == FEdit->Handle())) CloseList(false);
  Invalidate();
}

void TCustomComboBox::WMSize(TMessage& Message) {
  TCustomControl::WMSize(Message);
  if (FEdit) FEdit->SetBoundsRect(EditRect());
}

void TCustomComboBox::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  if (FEdit) {
    FEdit->SetFont(Font());
    FEdit->SetBoundsRect(EditRect());
  }
  Invalidate();
}

void TCustomComboBox::CMEnabledChanged(TMessage& Message) {
  TCustomControl::CMEnabledChanged(Message);
  if (FEdit) FEdit->SetEnabled(Enabled());
  if (!Enabled()) CloseList(false);
  Invalidate();
}

void TCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && Enabled()) {
    if (FEdit) {
      if (!FEdit->Focused() && FEdit->CanFocus()) FEdit->SetFocus();
    } else if (CanFocus() && !Focused()) {
      SetFocus();
    }
    if (FStyle == csSimple) {
      TRect E = EditRect();
      // Repeats the layout of Paint: 3 pixels of frame around the edit, 1 of gap and 2 of sunken
      // edge. With rows of 15 the edit ends at 20, the frame at 23, the list's edge starts at 24
      // and its first row at 26.
      const Integer ListTop = E.Bottom + 3 + 1 + 2;
      if (Y >= ListTop) {
        const Integer I = FListTop + (Y - ListTop) / ItemHeight();
        if (FStore.Valid(I)) SelectItem(I, true);
      }
    } else if (!FEdit || ButtonRect().Contains(TPoint(X, Y))) {
      SetDroppedDown(!DroppedDown());
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

// Keys for the combo box, whether they come from the edit part or from the control itself. Returns
// true if the key is used up. While the list is open the keys move just the hot item, and
// otherwise they change the selection and notify at once.
bool TCustomComboBox::EditKeyDown(Word Key, TShiftState Shift) {
  const Integer N = FStore.Count();
  if ((Key == VK_DOWN || Key == VK_UP) && Shift.Contains(ssAlt)) {
    SetDroppedDown(!DroppedDown());
    return true;
  }
  if (Key == VK_F4 && !Shift.Contains(ssAlt)) {
    SetDroppedDown(!DroppedDown());
    return true;
  }
  if (DroppedDown()) {
    if (Key == VK_RETURN) {
      CloseList(true);
      return true;
    }
    if (Key == VK_ESCAPE) {
      CloseList(false);
      return true;
    }
  }
  // With no items the arrows are still used up, while the other keys stay available to the edit.
  if (N == 0) return Key == VK_UP || Key == VK_DOWN;
  const Integer Rows = std::max<Integer>(1, std::min(N, FDropDownCount));
  const Integer Cur = DroppedDown() ? FHotIndex : FItemIndex;
  Integer Target;
  switch (Key) {
    case VK_UP: Target = Cur < 0 ? 0 : Cur - 1; break;
    case VK_DOWN: Target = Cur + 1; break;
    // Paging keeps one row of overlap, so 8 rows move by 7. Targets outside the list are clipped
    // after the switch.
    case VK_PRIOR: Target = Cur - (Rows - 1); break;
    case VK_NEXT: Target = Cur + (Rows - 1); break;
    case VK_HOME:
    case VK_END:
      // Home and End belong to the edit part's caret.
      if (FEdit) return false;
      Target = Key == VK_HOME ? 0 : N - 1;
      break;
    case VK_LEFT:
    case VK_RIGHT:
      if (FEdit || DroppedDown()) return false;
      Target = Key == VK_LEFT ? Cur - 1 : Cur + 1;
      break;
    default: return false;
  }
  Target = std::max(0, std::min(Target, N - 1));
  if (DroppedDown()) {
    FHotIndex = Target;
    if (Target < FListTop) FListTop = Target;
    else if (Target >= FListTop + Rows) FListTop = Target - Rows + 1;
    if (FList) FList->Invalidate();
  } else if (Target != FItemIndex) {
    SelectItem(Target, true);
  }
  return true;
}

void TCustomComboBox::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key != 0 && EditKeyDown(Key, Shift)) Key = 0;
}

void TCustomComboBox::KeyPress(Char& Key) {
  TCustomControl::KeyPress(Key);
  if (Key >= 32 && !FEdit) {
    AutoCompleteChar(Key);
    Key = 0;
  }
}

// Selects by typing in a box without an edit. The joined prefix is searched from the top, so
// typing "b" and "e" quickly finds the first item starting with "be". If the prefix finds nothing,
// the new character starts a fresh one and the search runs from behind the selected item, so a
// repeated letter steps through its matches.
void TCustomComboBox::AutoCompleteChar(Char Key) {
  const String Ch = CharToStr(Key);
  Integer Found = -1;
  if (FAutoComplete) {
    // Characters typed in quick succession make one prefix.
    const UInt64 Now = GetTickCount64();
    FTypedPrefix = (Now - FLastTypeTick < 500 ? FTypedPrefix : String()) + Ch;
    FLastTypeTick = Now;
    Found = FStore.Find(-1, FTypedPrefix, false);
    if (Found < 0) {
      FTypedPrefix = Ch;
      Found = FStore.Find(FItemIndex, Ch, false);
    }
  } else {
    Found = FStore.Find(FItemIndex, Ch, false);
  }
  if (Found < 0) return;
  // An open list only moves the hot item and brings it into view. The selection changes when the
  // list is closed with accept.
  if (DroppedDown()) {
    FHotIndex = Found;
    const Integer Rows = std::max<Integer>(1, std::min(FStore.Count(), FDropDownCount));
    FListTop = std::max(0, std::min(Found, FStore.Count() - Rows));
    FList->Invalidate();
  } else if (Found != FItemIndex) {
    SelectItem(Found, true);
  }
}

void TCustomComboBox::EditChanged() {
  // Leaves changes made by the combo box itself alone, as those callers set the index on their
  // own.
  if (FInEditChange || !FEdit) return;
  const String T = FEdit->Text();
  FItemIndex = FStore.Find(-1, T, true);
  const bool Complete = FEdit->FCompletePending;
  // The flag is used up by one change, so a later change without typing, such as a paste, is not
  // completed.
  FEdit->FCompletePending = false;
  // Completes only with the caret at the end of the text, since a character typed in the middle
  // must not add anything behind. SelStart counts characters, hence Utf8Length and not the byte
  // size.
  if (FAutoComplete && Complete && !T.empty() && FEdit->SelStart() == Utf8Length(T)) {
    const Integer Found = FStore.Find(-1, T, false);
    if (Found >= 0) {
      const String Item = FStore.Items()[static_cast<std::size_t>(Found)].Text;
      FInEditChange = true;
      // Keeps what was typed and adds the rest of the item, selected so that the next character
      // replaces it. For "Ap" and the item "Apple" the edit shows "Apple" with the selection at 2
      // and 3 characters long.
      FEdit->SetText(T + Item.substr(std::min(T.size(), Item.size())));
      FEdit->SetSelStart(Utf8Length(T));
      FEdit->SetSelLength(Utf8Length(Item) - Utf8Length(T));
      FInEditChange = false;
      FItemIndex = Found;
      if (DroppedDown()) {
        FHotIndex = Found;
        FList->Invalidate();
      }
    }
  }
  NotifyParent(CBN_EDITCHANGE);
}

bool TCustomComboBox::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  if (FStore.Count() == 0 || DroppedDown()) return true;
  // Moves one item per wheel message, whatever the size of the delta, and upwards for a positive
  // one. Without a selection either direction ends at item 0: -1 + 1 is 0, and -1 - 1 is clipped
  // to 0.
  const Integer Target = std::max(0, std::min(FStore.Count() - 1, FItemIndex + (WheelDelta > 0 ? -1 : 1)));
  if (Target != FItemIndex) SelectItem(Target, true);
  return true;
}

}  // namespace vx
