// Windows that float above others without taking the focus, menus whose
// chosen items may act without closing them, the hint window of cell hints
// and the routines that swallow the press that closed a popup.

#include "platform/win/Gdi.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/Painting.h"
#include "platform/win/WindowManager.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "toolctrls/ToolCtrlsVxInternal.h"

namespace vx {

VX_IMPLEMENT_CLASS(TPopupInactiveFormVx)
VX_IMPLEMENT_CLASS(TPopupMenuVx)
VX_IMPLEMENT_CLASS(TMenuItemVx)
VX_IMPLEMENT_CLASS(TPopupMenuWinVx)
VX_IMPLEMENT_CLASS(TPopupListVx)
VX_IMPLEMENT_CLASS(THintWindowVx)

// ---------------------------------------------------------------------------
// Inactive popup form

TPopupInactiveFormVx::TPopupInactiveFormVx(TComponent* AOwner) : TForm(AOwner, 0) {
  SetBorderStyle(bsNone);
  SetPosition(poDesigned);
  SetFormStyle(fsStayOnTop);
  // Switched off and on again so that the bidi mode is taken from the parent now.
  SetParentBiDiMode(false);
  SetParentBiDiMode(true);
}

void TPopupInactiveFormVx::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  Params.WindowClass.style |= CS_HREDRAW | CS_VREDRAW;
  // A backend may draw no shadow.
  if (FDropShadow) Params.WindowClass.style |= CS_DROPSHADOW;
  Params.ExStyle |= WS_EX_NOACTIVATE;
}

void TPopupInactiveFormVx::Show() {
  HandleNeeded();
  SetWindowPos(Handle(), nullptr, Left(), Top(), 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
  TForm::SetVisible(true);
}

void TPopupInactiveFormVx::SetVisible(bool Value) {
  if (Value == Visible()) return;
  if (Value)
    Show();
  else
    Hide();
}

void TPopupInactiveFormVx::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_MOUSEACTIVATE: Message.Result = MA_NOACTIVATE; return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (FMasterActionsControl && FMasterActionsControl->HandleAllocated())
        SendMessage(FMasterActionsControl->Handle(), Message.Msg, Message.WParam, Message.LParam);
      break;
    default: break;
  }
  TForm::WndProc(Message);
}

void TPopupInactiveFormVx::AdjustClientRect(TRect& Rect) {
  TForm::AdjustClientRect(Rect);
  const Integer B = BorderWidth();
  Rect = TRect(Rect.Left + B, Rect.Top + B, Rect.Right - B, Rect.Bottom - B);
}

void TPopupInactiveFormVx::Paint() {
  TForm::Paint();
  if (BorderWidth() == 0) return;
  TRect R = ClientRect();
  DrawEdge(Canvas()->Handle(), &R, BDR_RAISEDOUTER, BF_RECT);
  R = TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
  DrawEdge(Canvas()->Handle(), &R, BDR_RAISEDINNER, BF_RECT);
}

// ---------------------------------------------------------------------------
// Menus that stay open

namespace {
TPopupListVx* GPopupListVx = nullptr;
HHOOK FSysHook = nullptr;
}  // namespace

TPopupListVx* PopupListVx() { return GPopupListVx; }

LRESULT PopupListCbtHookVx(Integer Code, WPARAM WParam, LPARAM LParam) {
  const LRESULT R = CallNextHookEx(FSysHook, Code, WParam, LParam);
  // Releases the record even when the system destroys the menu window itself.
  if (Code == HCBT_DESTROYWND && GPopupListVx)
    if (GPopupListVx->FindWin(reinterpret_cast<HWND>(WParam)))
      SendMessage(reinterpret_cast<HWND>(WParam), WM_DESTROY, 0, 0);
  return R;
}

namespace {
LRESULT CbtHook(int Code, WPARAM WParam, LPARAM LParam) { return PopupListCbtHookVx(Code, WParam, LParam); }
}  // namespace

TPopupListVx::TPopupListVx() {
  GPopupListVx = this;
  FSysHook = SetWindowsHookEx(WH_CBT, CbtHook, nullptr, GetCurrentThreadId());
}

TPopupListVx::~TPopupListVx() {
  if (FSysHook) UnhookWindowsHookEx(FSysHook);
  FSysHook = nullptr;
  while (FWins.Count() > 0) {
    auto* W = static_cast<TPopupMenuWinVx*>(FWins.Items(FWins.Count() - 1));
    if (IsWindow(W->WindowHandle)) SetWindowLongPtr(W->WindowHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(W->PrevWndProc));
    DeleteWin(W);
  }
  if (GPopupListVx == this) GPopupListVx = nullptr;
}

TPopupMenuWinVx* TPopupListVx::FindWin(HWND Wnd) const {
  for (Integer I = 0; I < FWins.Count(); ++I) {
    auto* W = static_cast<TPopupMenuWinVx*>(FWins.Items(I));
    if (W->WindowHandle == Wnd) return W;
  }
  return nullptr;
}

TPopupMenuWinVx* TPopupListVx::FindHackedMenuHandle(HMENU Menu) const {
  for (Integer I = 0; I < FWins.Count(); ++I) {
    auto* W = static_cast<TPopupMenuWinVx*>(FWins.Items(I));
    if (W->MenuHandle == Menu) return W;
  }
  return nullptr;
}

LRESULT PopupMenuWindowProcVx(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  TPopupListVx* L = GPopupListVx;
  TPopupMenuWinVx* W = L ? L->FindWin(Wnd) : nullptr;
  if (!W) return DefWindowProc(Wnd, Msg, WParam, LParam);
  const WNDPROC Prev = W->PrevWndProc;
  bool Close = true;
  switch (Msg) {
    case WM_KEYDOWN:
      if (WParam == VK_RETURN) {
        L->MenuSelectID(W->SelectedId, Close);
        if (!Close) {
          InvalidateRect(Wnd, nullptr, TRUE);
          return 0;
        }
      }
      break;
    case MN_BUTTONDOWN:
    case MN_DBLCLK:
      W->SwallowButtonUp = false;
      L->MenuSelectPos(W->MenuHandle, static_cast<Integer>(WParam), Close);
      if (!Close) {
        // This platform's menu chooses the item on the release: that of a
        // press taken here is swallowed too.
        W->SwallowButtonUp = true;
        InvalidateRect(Wnd, nullptr, TRUE);
        return 0;
      }
      break;
    case MN_BUTTONUP:
      if (W->SwallowButtonUp) {
        W->SwallowButtonUp = false;
        return 0;
      }
      break;
    case WM_DESTROY: {
      SetWindowLongPtr(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Prev));
      L->DeleteWin(W);
      return CallWindowProc(Prev, Wnd, Msg, WParam, LParam);
    }
    default: break;
  }
  return CallWindowProc(Prev, Wnd, Msg, WParam, LParam);
}

void TPopupListVx::AddMenuPopup(HMENU Menu, HWND Wnd) {
  auto* W = new TPopupMenuWinVx;
  W->MenuHandle = Menu;
  W->WindowHandle = Wnd;
  FWins.Add(W);
  W->PrevWndProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PopupMenuWindowProcVx)));
}

void TPopupListVx::DeleteWin(TPopupMenuWinVx* Win) {
  FWins.Remove(Win);
  delete Win;
}

LRESULT TPopupListVx::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_INITMENUPOPUP: {
      const HMENU M = reinterpret_cast<HMENU>(WParam);
      if (!FindHackedMenuHandle(M)) {
        FAddingMenu = M;
        FWaitingWindow = true;
      }
      break;
    }
    case WM_ENTERIDLE:
      if (FWaitingWindow && LParam && !FindWin(reinterpret_cast<HWND>(LParam))) {
        FWaitingWindow = false;
        AddMenuPopup(FAddingMenu, reinterpret_cast<HWND>(LParam));
      }
      break;
    case WM_MENUSELECT:
      if (TPopupMenuWinVx* W = FindHackedMenuHandle(reinterpret_cast<HMENU>(LParam)))
        W->SelectedId = LOWORD(WParam);
      break;
    default: break;
  }
  return TPopupList::WndProc(Msg, WParam, LParam);
}

void TPopupListVx::MenuSelectID(Word Id, bool& Close) {
  Close = true;
  for (TPopupMenu* P : Menus()) {
    if (TMenuItem* I = P->FindItem(Id, fkCommand)) {
      auto* V = dynamic_cast<TMenuItemVx*>(I);
      if (V && !V->CloseMenuOnClick()) {
        V->Click();
        Close = false;
      }
      return;
    }
  }
}

void TPopupListVx::MenuSelectPos(HMENU Menu, Integer Pos, bool& Close) {
  Close = true;
  const UINT Id = GetMenuItemID(Menu, Pos);
  // A sub-menu entry has no command.
  if (Id == static_cast<UINT>(-1) || Id == 0) return;
  MenuSelectID(static_cast<Word>(Id), Close);
}

TPopupMenuVx::TPopupMenuVx(TComponent* AOwner) : TPopupMenu(AOwner) {
  if (GPopupListVx) GPopupListVx->Add(this);
}

TPopupMenuVx::~TPopupMenuVx() {
  if (GPopupListVx) GPopupListVx->Remove(this);
}

void TPopupMenuVx::Popup(Integer X, Integer Y) {
  TPopupList* Old = SetPopupList(GPopupListVx);
  detail::WithCleanupVx([&] { TPopupMenu::Popup(X, Y); }, [&] { SetPopupList(Old); });
}

void TMenuItemVx::Click() {
  // The handler sees the final check state of both items.
  TNotifyEvent Handler = OnClick();
  SetOnClick(nullptr);
  detail::WithCleanupVx(
      [&] {
        TMenuItem::Click();
        if (FActualMenuItem) FActualMenuItem->SetChecked(Checked());
      },
      [&] { SetOnClick(Handler); });
  if (Handler && Enabled()) Handler(this);
}

void ToolCtrlsVxCreatePopupList() {
  if (!GPopupListVx) new TPopupListVx;
}

void ToolCtrlsVxFreePopupList() { delete GPopupListVx; }

// ---------------------------------------------------------------------------
// Mouse routines

namespace {
bool KillMouseUpIn(TControl* Control, const TRect* Rect) {
  auto* Win = dynamic_cast<TWinControl*>(Control);
  TWinControl* Examined = Win ? Win : Control->Parent();
  if (!Examined || !Examined->HandleAllocated()) return false;
  MSG M;
  if (!PeekMessage(&M, Examined->Handle(), WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, PM_NOREMOVE)) return false;
  if (M.message != WM_LBUTTONDOWN && M.message != WM_LBUTTONDBLCLK) return false;
  TPoint P(static_cast<SHORT>(LOWORD(M.lParam)), static_cast<SHORT>(HIWORD(M.lParam)));
  if (!Win || !Rect) {
    // Only a press on the control itself, a non-windowed child of the parent.
    if (Win && !Rect) return false;
    if (!Win && Examined->ControlAtPos(P, true) != Control) return false;
  }
  if (Rect) {
    if (!Win) P = TPoint(P.X - Control->Left(), P.Y - Control->Top());
    if (!(P.X >= Rect->Left && P.X < Rect->Right && P.Y >= Rect->Top && P.Y < Rect->Bottom)) return false;
  }
  PeekMessage(&M, Examined->Handle(), M.message, M.message, PM_REMOVE);
  return true;
}
}  // namespace

bool KillMouseUp(TControl* Control) { return KillMouseUpIn(Control, nullptr); }
bool KillMouseUp(TControl* Control, const TRect& Rect) { return KillMouseUpIn(Control, &Rect); }

bool IsMouseButtonPressedVx(TMouseButton Button) {
  Integer Key;
  switch (Button) {
    case mbLeft: Key = VK_LBUTTON; break;
    case mbRight: Key = VK_RBUTTON; break;
    case mbMiddle: Key = VK_MBUTTON; break;
    default: return false;
  }
  return GetAsyncKeyState(Key) < 0;
}


// ---------------------------------------------------------------------------
// Hint window

TRect THintWindowVx::CalcHintRect(Integer MaxWidth, const String& AHint, void* AData) {
  if (AData) Canvas()->Font()->Assign(static_cast<TFont*>(AData));
  Canvas()->Font()->SetColor(clWindowText);
  // Selects the font into the canvas's DC before measuring on it.
  Canvas()->TextHeight("Wg");
  TRect R(0, 0, MaxWidth, 0);
  DrawTextVx(Canvas()->Handle(), AHint, -1, R,
             DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | (UseRightToLeftReading() ? DT_RTLREADING : 0));
  R.Right += 6;
  R.Bottom += 2;
  return R;
}

void THintWindowVx::ActivateHintData(TRect Rect, const String& AHint, void* AData) {
  if (AData) Font()->Assign(static_cast<TFont*>(AData));
  THintWindow::ActivateHintData(Rect, AHint, AData);
}

void THintWindowVx::Paint() {
  if (Color() == Application()->HintColor()) {
    Canvas()->Font()->Assign(Font());
    THintWindow::Paint();
    return;
  }
  TRect R = ClientRect();
  R.Left += 2;
  R.Top += 2;
  Canvas()->Font()->Assign(Font());
  Canvas()->TextHeight("Wg");
  DrawTextVx(Canvas()->Handle(), Caption(), -1, R, DT_WORDBREAK | DT_NOPREFIX | (UseRightToLeftReading() ? DT_RTLREADING : 0));
}

}  // namespace vx
