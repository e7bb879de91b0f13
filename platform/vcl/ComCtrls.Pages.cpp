// Tab controls, page controls and their tab sheets.

#include <algorithm>

#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrlsInternal.h"
#include "platform/win/Windows.h"

namespace vx {

using namespace stdctrls;

VX_IMPLEMENT_CLASS(TCustomTabControl)
VX_IMPLEMENT_CLASS(TTabControl)
VX_IMPLEMENT_CLASS(TTabSheet)
VX_IMPLEMENT_CLASS(TPageControl)

namespace {
// The room between the tab row and the body's inside.
constexpr Integer BodyInset = 4;
// How far the selected tab stands out on each side.
constexpr Integer SelectedGrow = 2;
}  // namespace

// ---------------------------------------------------------------------------
// TCustomTabControl

TCustomTabControl::TCustomTabControl(TComponent* AOwner)
    : TCustomControl(AOwner), FTabs(std::make_unique<TStringList>()) {
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks});
  SetBounds(0, 0, 289, 193);
  SetTabStop(true);
  SetColor(clBtnFace);
  SetParentColor(false);
  FTabs->SetOnChange([this](TObject* Sender) { TabListChanged(Sender); });
}

TCustomTabControl::~TCustomTabControl() { FTabs->SetOnChange(nullptr); }

TStrings* TCustomTabControl::Tabs() const { return FTabs.get(); }

void TCustomTabControl::SetTabs(TStrings* Value) { FTabs->Assign(Value); }

void TCustomTabControl::TabListChanged(TObject*) { TabsChanged(); }

void TCustomTabControl::TabsChanged() {
  if (FTabIndex >= FTabs->Count()) FTabIndex = FTabs->Count() - 1;
  Invalidate();
}

void TCustomTabControl::SetTabIndexRaw(Integer Value) {
  if (Value < -1 || Value >= FTabs->Count() || Value == FTabIndex) return;
  FTabIndex = Value;
  Invalidate();
}

void TCustomTabControl::SetTabIndex(Integer Value) { SetTabIndexRaw(Value); }

void TCustomTabControl::SetTabHeight(SmallInt Value) {
  if (Value < 0) Value = 0;
  FTabHeight = Value;
  Realign();
  Invalidate();
}

void TCustomTabControl::SetTabWidth(SmallInt Value) {
  if (Value < 0) Value = 0;
  FTabWidth = Value;
  Invalidate();
}

bool TCustomTabControl::CanChange() {
  bool Allow = true;
  if (FOnChanging) FOnChanging(this, Allow);
  return Allow;
}

void TCustomTabControl::Change() {
  if (FOnChange) FOnChange(this);
}

bool TCustomTabControl::ChangeTabIndex(Integer NewIndex) {
  if (NewIndex < 0 || NewIndex >= FTabs->Count() || NewIndex == FTabIndex) return false;
  if (!CanChange()) return false;
  SetTabIndexRaw(NewIndex);
  Change();
  return true;
}

Integer TCustomTabControl::TabRowHeight() {
  return FTabHeight > 0 ? FTabHeight : FontHeight(Font()) + 6;
}

TRect TCustomTabControl::TabRect(Integer Index) {
  if (Index < 0 || Index >= FTabs->Count()) return TRect();
  const Integer H = TabRowHeight();
  Integer X = SelectedGrow;
  TRect R;
  for (Integer I = 0; I <= Index; ++I) {
    const Integer W = FTabWidth > 0 ? FTabWidth : MeasureControlText(Font(), FTabs->Strings(I), DT_SINGLELINE, 0).cx + 12;
    R = TRect(X, SelectedGrow, X + W, SelectedGrow + H);
    X += W;
  }
  if (Index == FTabIndex) {
    InflateRect(R, SelectedGrow, 0);
    R.Top -= SelectedGrow;
    R.Bottom += 1;
  }
  return R;
}

Integer TCustomTabControl::IndexOfTabAt(Integer X, Integer Y) {
  // The selected tab lies over its neighbours' edges: ask it first.
  if (FTabIndex >= 0 && TabRect(FTabIndex).Contains(TPoint(X, Y))) return FTabIndex;
  for (Integer I = 0; I < FTabs->Count(); ++I)
    if (TabRect(I).Contains(TPoint(X, Y))) return I;
  return -1;
}

TRect TCustomTabControl::DisplayRect() {
  TRect R = ClientRect();
  R.Top = SelectedGrow + TabRowHeight();
  InflateRect(R, -BodyInset, -BodyInset);
  if (R.Bottom < R.Top) R.Bottom = R.Top;
  if (R.Right < R.Left) R.Right = R.Left;
  return R;
}

void TCustomTabControl::AdjustClientRect(TRect& Rect) { Rect = DisplayRect(); }

void TCustomTabControl::Paint() {
  TCanvas* C = Canvas();
  HDC DC = C->Handle();
  const TRect Client = ClientRect();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(Client);
  TRect Body = Client;
  Body.Top = SelectedGrow + TabRowHeight();
  DrawEdge(DC, &Body, EDGE_RAISED, BF_RECT | BF_SOFT);
  auto DrawTab = [&](Integer I) {
    TRect R = TabRect(I);
    C->Brush()->SetColor(Color());
    C->FillRect(R);
    DrawEdge(DC, &R, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_SOFT);
    TRect T = R;
    if (I == FTabIndex) {
      // The selected tab opens into the body.
      TRect Gap(R.Left + 1, Body.Top, R.Right - 2, Body.Top + 2);
      C->FillRect(Gap);
      T.Bottom -= 1;
    }
    DrawStateText(DC, Font(), FTabs->Strings(I), T, DT_SINGLELINE | DT_CENTER | DT_VCENTER, Enabled(),
                  Font()->Color());
    if (I == FTabIndex && Focused()) {
      TRect F = T;
      InflateRect(F, -3, -3);
      DrawFocusRect(DC, &F);
    }
  };
  for (Integer I = 0; I < FTabs->Count(); ++I)
    if (I != FTabIndex) DrawTab(I);
  if (FTabIndex >= 0) DrawTab(FTabIndex);
}

void TCustomTabControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    const Integer I = IndexOfTabAt(X, Y);
    if (I >= 0) {
      if (TabStop() && CanFocus()) SetFocus();
      ChangeTabIndex(I);
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomTabControl::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (FTabs->Count() == 0) return;
  switch (Key) {
    case VK_LEFT:
    case VK_UP:
      ChangeTabIndex(std::max<Integer>(FTabIndex - 1, 0));
      Key = 0;
      break;
    case VK_RIGHT:
    case VK_DOWN:
      ChangeTabIndex(std::min<Integer>(FTabIndex + 1, FTabs->Count() - 1));
      Key = 0;
      break;
    case VK_HOME:
      ChangeTabIndex(0);
      Key = 0;
      break;
    case VK_END:
      ChangeTabIndex(FTabs->Count() - 1);
      Key = 0;
      break;
    default: break;
  }
}

void TCustomTabControl::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

void TCustomTabControl::WMSize(TMessage& Message) {
  TCustomControl::WMSize(Message);
  Invalidate();
}

void TCustomTabControl::CMDialogKey(TMessage& Message) {
  // Ctrl+Tab moves round the tabs while the focus is in the control.
  if (static_cast<Word>(Message.WParam) == VK_TAB && GetKeyState(VK_CONTROL) < 0 && HandleAllocated() &&
      (Focused() || IsChild(Handle(), GetFocus())) && FTabs->Count() > 0) {
    const Integer N = FTabs->Count();
    const bool Forward = GetKeyState(VK_SHIFT) >= 0;
    ChangeTabIndex(((FTabIndex < 0 ? 0 : FTabIndex) + (Forward ? 1 : N - 1)) % N);
    Message.Result = 1;
    return;
  }
  TCustomControl::CMDialogKey(Message);
}

void TCustomTabControl::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  Realign();
}

void TCustomTabControl::CMEnter(TMessage& Message) {
  TCustomControl::CMEnter(Message);
  Invalidate();
}

void TCustomTabControl::CMExit(TMessage& Message) {
  TCustomControl::CMExit(Message);
  Invalidate();
}

// ---------------------------------------------------------------------------
// TTabSheet

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
  SetControlStyle(TControlStyle{csAcceptsControls, csNoDesignVisible, csParentBackground});
  SetVisible(false);
  SetAlign(alClient);
}

TTabSheet::~TTabSheet() {
  if (FPageControl) FPageControl->RemovePage(this);
}

void TTabSheet::SetParent(TWinControl* AParent) {
  if (FPageControl && AParent != FPageControl) FPageControl->RemovePage(this);
  TWinControl::SetParent(AParent);
  if (auto* PC = dynamic_cast<TPageControl*>(AParent); PC && FPageControl != PC) PC->InsertPage(this);
}

void TTabSheet::SetPageControl(TPageControl* Value) { SetParent(Value); }

Integer TTabSheet::PageIndex() const {
  if (!FPageControl) return -1;
  const auto& P = FPageControl->FPages;
  return static_cast<Integer>(std::find(P.begin(), P.end(), this) - P.begin());
}

void TTabSheet::SetPageIndex(Integer Value) {
  if (FPageControl) FPageControl->MovePage(this, Value);
}

Integer TTabSheet::TabIndex() const {
  if (!FPageControl || !FTabVisible) return -1;
  Integer I = 0;
  for (TTabSheet* P : FPageControl->FPages) {
    if (P == this) return I;
    if (P->FTabVisible) ++I;
  }
  return -1;
}

void TTabSheet::SetTabVisible(bool Value) {
  if (FTabVisible == Value) return;
  FTabVisible = Value;
  if (FPageControl) FPageControl->UpdateTabs();
}

void TTabSheet::CMTextChanged(TMessage& Message) {
  TWinControl::CMTextChanged(Message);
  if (FPageControl) FPageControl->UpdateTabs();
}

void TTabSheet::CMShowingChanged(TMessage& Message) {
  TWinControl::CMShowingChanged(Message);
  if (Showing()) {
    if (FOnShow) FOnShow(this);
  } else if (FOnHide) {
    FOnHide(this);
  }
}

void TTabSheet::PaintWindow(HDC DC) {
  HBRUSH B = CreateSolidBrush(ColorToRGB(FPageControl ? FPageControl->Color() : Color()));
  const TRect R = ClientRect();
  FillRect(DC, &R, B);
  DeleteObject(B);
}

// ---------------------------------------------------------------------------
// TPageControl

TPageControl::TPageControl(TComponent* AOwner) : TCustomTabControl(AOwner) {
  SetControlStyle(TControlStyle{csDoubleClicks, csOpaque});
}

TPageControl::~TPageControl() {
  // The pages go with the control's children; they must not call back.
  for (TTabSheet* P : FPages) P->FPageControl = nullptr;
  FPages.clear();
  FActivePage = nullptr;
}

TTabSheet* TPageControl::Pages(Integer Index) const {
  if (Index < 0 || Index >= PageCount()) throw EListError(SListIndexError, {Index});
  return FPages[Index];
}

Integer TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(Integer Value) {
  if (Value >= 0 && Value < PageCount()) SetActivePage(FPages[Value]);
  else SetActivePage(nullptr);
}

void TPageControl::SetActivePage(TTabSheet* Page) {
  if (Page && Page->FPageControl != this) return;
  if (Page == FActivePage) {
    SetTabIndexRaw(Page ? Page->TabIndex() : -1);
    return;
  }
  TWinControl* Root = GetRootParent(this);
  TWinControl* Focus = Root ? Root->FocusedControl() : nullptr;
  const bool HadFocus = FActivePage && Focus && FActivePage->ContainsControl(Focus);
  TTabSheet* Old = FActivePage;
  FActivePage = Page;
  if (Page) {
    Page->BringToFront();
    Page->SetVisible(true);
  }
  if (HadFocus) {
    // The focus must not stay on a page that is going out of sight.
    TWinControl* Next = Page ? Page->FindNextControl(nullptr, true, true, false) : nullptr;
    if (Next && Next->CanFocus()) Next->SetFocus();
    else if (CanFocus()) SetFocus();
  }
  if (Old) Old->SetVisible(false);
  SetTabIndexRaw(Page ? Page->TabIndex() : -1);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) {
  const Integer N = PageCount();
  if (N == 0) return nullptr;
  auto It = std::find(FPages.begin(), FPages.end(), CurPage);
  Integer Start = It == FPages.end() ? (GoForward ? N - 1 : 0) : static_cast<Integer>(It - FPages.begin());
  Integer I = Start;
  do {
    I = GoForward ? (I + 1) % N : (I + N - 1) % N;
    if (!CheckTabVisible || FPages[I]->FTabVisible) return FPages[I];
  } while (I != Start);
  return nullptr;
}

void TPageControl::SelectNextPage(bool GoForward, bool CheckTabVisible) {
  TTabSheet* Page = FindNextPage(FActivePage, GoForward, CheckTabVisible);
  if (!Page || Page == FActivePage || !CanChange()) return;
  SetActivePage(Page);
  TCustomTabControl::Change();
}

void TPageControl::Change() {
  // A tab click: the page of the new tab comes forward.
  const Integer TI = TabIndex();
  if (TI >= 0)
    for (TTabSheet* P : FPages)
      if (P->TabIndex() == TI) {
        SetActivePage(P);
        break;
      }
  TCustomTabControl::Change();
}

void TPageControl::ShowControl(TControl* AControl) {
  if (auto* P = dynamic_cast<TTabSheet*>(AControl); P && P->FPageControl == this) SetActivePage(P);
  TCustomTabControl::ShowControl(AControl);
}

void TPageControl::CMDialogKey(TMessage& Message) {
  if (static_cast<Word>(Message.WParam) == VK_TAB && GetKeyState(VK_CONTROL) < 0 && HandleAllocated() &&
      (Focused() || IsChild(Handle(), GetFocus()))) {
    SelectNextPage(GetKeyState(VK_SHIFT) >= 0);
    Message.Result = 1;
    return;
  }
  TCustomTabControl::CMDialogKey(Message);
}

void TPageControl::InsertPage(TTabSheet* Page) {
  FPages.push_back(Page);
  Page->FPageControl = this;
  UpdateTabs();
  if (!FActivePage) SetActivePage(Page);
}

void TPageControl::RemovePage(TTabSheet* Page) {
  auto It = std::find(FPages.begin(), FPages.end(), Page);
  if (It == FPages.end()) return;
  TTabSheet* Next = nullptr;
  if (Page == FActivePage) {
    Next = FindNextPage(Page, true, true);
    if (Next == Page) Next = nullptr;
  }
  FPages.erase(std::find(FPages.begin(), FPages.end(), Page));
  Page->FPageControl = nullptr;
  if (Page == FActivePage) {
    FActivePage = nullptr;
    SetActivePage(Next);
  }
  UpdateTabs();
}

void TPageControl::MovePage(TTabSheet* Page, Integer NewIndex) {
  auto It = std::find(FPages.begin(), FPages.end(), Page);
  if (It == FPages.end()) return;
  NewIndex = std::clamp<Integer>(NewIndex, 0, PageCount() - 1);
  FPages.erase(It);
  FPages.insert(FPages.begin() + NewIndex, Page);
  UpdateTabs();
}

void TPageControl::UpdateTabs() {
  TStrings* T = Tabs();
  T->BeginUpdate();
  T->Clear();
  for (TTabSheet* P : FPages)
    if (P->FTabVisible) T->Add(P->Caption());
  T->EndUpdate();
  SetTabIndexRaw(FActivePage ? FActivePage->TabIndex() : -1);
  Invalidate();
}

}  // namespace vx
