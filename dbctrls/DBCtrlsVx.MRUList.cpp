// The data-aware edit's most-recently-used list: the list window under the
// text, opened and filtered as the user types, closed by Enter, Escape, a
// click or the focus leaving, and the keys and wheel it takes while open.

#include <algorithm>

#include "dbctrls/DBCtrlsVx.h"
#include "grids/GridsVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

namespace vx {

TFillFieldUniqueValuesProcVx& DBEditVxFillFieldUniqueValuesProc() {
  static auto* Proc = new TFillFieldUniqueValuesProcVx;
  return *Proc;
}

TWinControl* TCustomDBEditVx::CreateMRUListControl() {
  auto* L = new TMRUListboxVx(this);
  L->SetInternalResizing(true);
  L->SetVisible(false);
  L->SetCtl3D(false);
  L->SetParentCtl3D(false);
  L->SetSorted(true);
  L->SetOnMouseUp([this](TObject*, TMouseButton Button, TShiftState, Integer X, Integer Y) {
    if (Button != mbLeft || !FMRUListControl) return;
    auto* Box = static_cast<TMRUListboxVx*>(FMRUListControl);
    FMRUList->CloseUp(PointInRect(Box->ListGrid()->ClientRect(), TPoint(X, Y)));
  });
  L->SetInternalResizing(false);
  return L;
}

TWinControl* TCustomDBEditVx::GetMRUListControl() {
  if (!FMRUListControl) FMRUListControl = CreateMRUListControl();
  return FMRUListControl;
}

namespace {

// The edit's text rectangle on the screen, where the list hangs from.
TRect MRUListAnchorRect(TCustomDBEditVx* Edit, const TRect& TextRect) {
  const TPoint TL = Edit->ClientToScreen(TPoint(TextRect.Left, TextRect.Top));
  const TPoint BR = Edit->ClientToScreen(TPoint(TextRect.Right, TextRect.Bottom));
  return TRect(TL.X, TL.Y, BR.X, BR.Y);
}

}  // namespace

bool ShowMRUListPopupVx(TPopupListboxFormVx* L, TMRUListVx* List, const String& Text, const TRect& Anchor,
                        TColor Color, TFont* Font, Integer Width, TWinControl* MasterFocus) {
  const bool WasResized = L->GetSizeGripResized();
  L->SetInternalResizing(true);
  struct TLowerResizing {
    TPopupListboxFormVx* L;
    ~TLowerResizing() { L->SetInternalResizing(false); }
  } Lower{L};
  L->HandleNeeded();
  // A key waiting: the next text change opens the list again.
  if (!List->FilterItemsTo(L->Items(), Text)) return false;
  const Integer Count = L->Items()->Count();
  L->SetItemHeight(L->GetTextHeight());
  const Integer Rows = std::min(Count, List->Rows());
  if (List->DroppedDown()) {
    if (Count == 0) return false;
    L->SetRowCount(Rows);
    const TPoint P = AlignDropDownWindowRect(Anchor, L, daLeft);
    L->SetBounds(P.X, P.Y, L->Width(), L->Height());
    L->Show();
    L->SetSizeGripResized(WasResized);
    return true;
  }
  if (Count == 0) return true;
  L->SetColor(Color);
  L->Font()->Assign(Font);
  L->SetItemHeight(L->GetTextHeight());
  L->SetItemIndex(-1);
  L->SetRowCount(Rows);
  L->SetWidth(Width);
  const TPoint P = AlignDropDownWindowRect(Anchor, L, daLeft);
  L->SetBounds(P.X, P.Y, L->Width(), L->Height());
  L->SetMasterFocusControl(MasterFocus);
  L->Show();
  List->SetDroppedDown(true);
  L->SetSizeGripResized(false);
  return true;
}

TPopupListboxFormVx* HideMRUListPopupVx(TMRUListVx* List, TWinControl* Popup, TWinControl* FocusBack) {
  auto* L = dynamic_cast<TPopupListboxFormVx*>(Popup);
  if (!L) {
    List->SetDroppedDown(false);
    return nullptr;
  }
  if (HWND Cap = GetCapture()) SendMessage(Cap, WM_CANCELMODE, 0, 0);
  L->SetVisible(false);
  if (L->GetSizeGripResized()) {
    List->SetRows(L->ResizedRowCount());
    List->SetWidth(L->ResizedWidth());
  }
  TakeFocusBackFromPopupVx(FocusBack, L);
  List->SetDroppedDown(false);
  return L;
}

void TCustomDBEditVx::MRUListDropDown(TObject*) {
  auto* L = dynamic_cast<TPopupListboxFormVx*>(GetMRUListControl());
  if (!L) return;
  FMRUList->PrepareActiveItems();
  TRect TextRect = ClientRect();
  CalcEditRect(TextRect);
  const TRect Anchor = MRUListAnchorRect(this, TextRect);
  const Integer Width = FMRUList->Width() > 0 ? FMRUList->Width() : Anchor.Width();
  if (!ShowMRUListPopupVx(L, FMRUList.get(), Text(), Anchor, Color(), Font(), Width, this)) FMRUList->CloseUp(false);
}

void TCustomDBEditVx::MRUListCloseUp(TObject*, bool Accept) {
  if (!FMRUList || !FMRUList->DroppedDown()) return;
  TPopupListboxFormVx* L = HideMRUListPopupVx(FMRUList.get(), FMRUListControl, this);
  if (L && Accept && !FReadOnly && FDataLink->Edit()) {
    const Integer I = L->GetItemIndex();
    if (I >= 0 && I < L->Items()->Count()) {
      InternalSetText(L->Items()->Strings(I));
      FDataLink->Modified();
      SetModified(true);
      if (Focused()) SelectAll();
    }
  }
}

bool TCustomDBEditVx::MRUListWndProc(TMessage& Message) {
  if (Message.Msg == WM_CHAR && Message.WParam == 8) FKeepMRUList = true;
  if (!FMRUList || !FMRUList->DroppedDown()) return false;
  auto* L = dynamic_cast<TPopupListboxFormVx*>(FMRUListControl);
  if (!L) return false;
  switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const Word K = static_cast<Word>(Message.WParam);
      const bool Alt = Message.Msg == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0;
      const bool Ctrl = GetKeyState(VK_CONTROL) < 0;
      if (((K == VK_PRIOR || K == VK_NEXT || K == VK_UP || K == VK_DOWN) && !Alt) ||
          ((K == VK_HOME || K == VK_END) && Ctrl)) {
        TPopupListboxGridVx* G = L->ListGrid();
        if (G->HandleAllocated()) SendMessage(G->Handle(), Message.Msg, Message.WParam, Message.LParam);
        return true;
      }
      if (K == VK_RETURN || K == VK_ESCAPE) {
        FMRUList->CloseUp(K == VK_RETURN);
        return true;
      }
      return false;
    }
    case WM_CHAR:
      if (Message.WParam == 13 || Message.WParam == 27) {
        FMRUList->CloseUp(Message.WParam == 13);
        return true;
      }
      return false;
    case CM_MOUSEWHEEL:
      if (L->Perform(Message.Msg, Message.WParam, Message.LParam) != 0) {
        Message.Result = 1;
        return true;
      }
      return false;
    default: return false;
  }
}

void TCustomDBEditVx::UserChange() {
  const String Blank = IsMasked() ? FormatMaskTextVx(TCustomMaskEdit::EditMask(), String()) : String();
  const bool IsBlank = EditText() == Blank;
  if (FMRUList->DroppedDown() && IsBlank && !FKeepMRUList) {
    FMRUList->CloseUp(false);
    return;
  }
  if (FMRUList->Active() && Showing() && !FDroppedDown && Focused() && (!IsBlank || FKeepMRUList))
    FMRUList->DropDown();
}

void TCustomDBEditVx::FilterMRUItem(const String& AText, bool& Accept) {
  const String T = Text();
  const String Head = Copy(AText, 1, Utf8Length(T));
  Accept = FMRUList->CaseSensitive() ? AnsiCompareStr(Head, T) == 0 : AnsiCompareText(Head, T) == 0;
  if (FMRUList->OnFilterItem()) FMRUList->OnFilterItem()(this, Accept);
}

void TCustomDBEditVx::MRUListFillAutogenItems(TMRUListVx*, TStrings* AutogenItems) {
  TField* F = Field();
  const TFillFieldUniqueValuesProcVx& Fill = DBEditVxFillFieldUniqueValuesProc();
  if (!F || !F->DataSet() || !F->DataSet()->Active() || !Fill) return;
  Fill(F, AutogenItems);
}

}  // namespace vx
