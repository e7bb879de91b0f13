// Forms: the screen (forms and focus, cursors, monitors, fonts).

#include <algorithm>

#include "platform/rtl/Interfaces.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Fonts.h"
#include "platform/win/Windows.h"

namespace vx {

// Keeps the application's record of its forms, data modules, active control, cursors, monitors and
// system fonts, and answers questions about the display from system calls. Forms enter and leave
// through AddForm and RemoveForm. A focus change calls SetActive, which only stores the new state
// and reorders the lists, and later UpdateLastActive, which compares it with the state last
// reported and fires the change events. Monitor lookups first run EnsureMonitors, which rebuilds
// the cached TMonitor list when the system's handles differ, and then map a system handle to its
// cached object.
VX_IMPLEMENT_CLASS(TMonitor)
VX_IMPLEMENT_CLASS(TScreen)

// ---------------------------------------------------------------- TMonitor

namespace {

MONITORINFO InfoOf(HMONITOR Handle) {
  MONITORINFO Info;
  GetMonitorInfo(Handle, &Info);
  return Info;
}

DWORD MonitorFlags(TMonitorDefaultTo Default) {
  switch (Default) {
    case mdNull: return MONITOR_DEFAULTTONULL;
    case mdPrimary: return MONITOR_DEFAULTTOPRIMARY;
    default: return MONITOR_DEFAULTTONEAREST;
  }
}

BOOL CollectMonitor(HMONITOR Handle, HDC, LPRECT, LPARAM Data) {
  reinterpret_cast<std::vector<HMONITOR>*>(Data)->push_back(Handle);
  return TRUE;
}

// Removes every occurrence and does nothing when the item is absent. Comparing plain addresses
// lets RemoveForm search FForms with a TCustomForm pointer: it is called from the form's
// destructor, where a dynamic_cast to TForm would already give null.
template <class T>
void RemoveFrom(std::vector<T*>& List, const void* Item) {
  List.erase(std::remove(List.begin(), List.end(), Item), List.end());
}

template <class T>
void MoveToFront(std::vector<T*>& List, T* Item) {
  RemoveFrom(List, Item);
  List.insert(List.begin(), Item);
}

}  // namespace

TRect TMonitor::BoundsRect() const { return InfoOf(FHandle).rcMonitor; }
TRect TMonitor::WorkareaRect() const { return InfoOf(FHandle).rcWork; }
bool TMonitor::Primary() const { return (InfoOf(FHandle).dwFlags & MONITORINFOF_PRIMARY) != 0; }
// Falls back to the system-wide resolution when the monitor's own cannot be read, for example
// because its handle is no longer valid.
Integer TMonitor::PixelsPerInch() const {
  UINT X = 0, Y = 0;
  if (GetDpiForMonitor(FHandle, MDT_EFFECTIVE_DPI, &X, &Y) != S_OK) return static_cast<Integer>(GetDpiForSystem());
  return static_cast<Integer>(X);
}

// ---------------------------------------------------------------- TScreen

TScreen::TScreen(TComponent* AOwner)
    : TComponent(AOwner),
      FHintFont(std::make_unique<TFont>()),
      FMenuFont(std::make_unique<TFont>()),
      FIconFont(std::make_unique<TFont>()),
      FMessageFont(std::make_unique<TFont>()),
      FCaptionFont(std::make_unique<TFont>()) {
  FDefaultKbLayout = GetKeyboardLayout(0);
  InitCursors();
  ResetFonts();
}

TScreen::~TScreen() {
  for (auto& [Index, Handle] : FCursorList) DestroyCursor(Handle);
}

// The list is in order of activation, since SetActive moves a form to the front. An index can
// therefore mean another form after any activation.
TForm* TScreen::Forms(Integer Index) const {
  if (Index < 0 || Index >= FormCount()) throw EListError(SListIndexError, {Index});
  return FForms[Index];
}

TCustomForm* TScreen::CustomForms(Integer Index) const {
  if (Index < 0 || Index >= CustomFormCount()) throw EListError(SListIndexError, {Index});
  return FCustomForms[Index];
}

TDataModule* TScreen::DataModules(Integer Index) const {
  if (Index < 0 || Index >= DataModuleCount()) throw EListError(SListIndexError, {Index});
  return FDataModules[Index];
}

void TScreen::AddForm(TCustomForm* AForm) {
  FCustomForms.push_back(AForm);
  if (auto* F = dynamic_cast<TForm*>(AForm)) FForms.push_back(F);
}

void TScreen::RemoveForm(TCustomForm* AForm) {
  RemoveFrom(FCustomForms, AForm);
  RemoveFrom(FForms, AForm);
  // Entries are set to null, not erased: each running ShowModal has pushed one entry and takes one
  // off the front when it ends, so the length of the list must not change here.
  for (TCustomForm*& F : FSaveFocusedList)
    if (F == AForm) F = nullptr;
  bool Changed = false;
  if (FActiveCustomForm == AForm) {
    FActiveCustomForm = nullptr;
    Changed = true;
  }
  if (FActiveForm == AForm) FActiveForm = nullptr;
  if (FFocusedForm == AForm) FFocusedForm = nullptr;
  if (FLastActiveCustomForm == AForm) FLastActiveCustomForm = nullptr;
  // The form's controls go with it.
  if (FActiveControl && (FActiveControl == AForm || AForm->ContainsControl(FActiveControl))) {
    FActiveControl = nullptr;
    Changed = true;
  }
  if (FLastActiveControl && (FLastActiveControl == AForm || AForm->ContainsControl(FLastActiveControl)))
    FLastActiveControl = nullptr;
  // The events come last, when no field refers to the leaving form any more, so a handler that
  // asks for the active form or control cannot get it.
  if (Changed && !ComponentState().Contains(csDestroying)) {
    if (FOnActiveFormChange) FOnActiveFormChange(this);
    if (FOnActiveControlChange) FOnActiveControlChange(this);
  }
}

void TScreen::AddDataModule(TDataModule* DataModule) { FDataModules.push_back(DataModule); }

void TScreen::RemoveDataModule(TDataModule* DataModule) { RemoveFrom(FDataModules, DataModule); }

void TScreen::SetActive(TCustomForm* AForm, TWinControl* Control) {
  FActiveControl = Control;
  FActiveCustomForm = AForm;
  MoveToFront(FCustomForms, AForm);
  if (auto* F = dynamic_cast<TForm*>(AForm)) {
    FActiveForm = F;
    MoveToFront(FForms, F);
  } else {
    FActiveForm = nullptr;
  }
}

void TScreen::UpdateLastActive() {
  // The last reported value is stored before the event fires, so a handler that leads back here
  // does not report the same change again.
  if (FLastActiveCustomForm != FActiveCustomForm) {
    FLastActiveCustomForm = FActiveCustomForm;
    if (FOnActiveFormChange) FOnActiveFormChange(this);
  }
  if (FLastActiveControl != FActiveControl) {
    FLastActiveControl = FActiveControl;
    if (FOnActiveControlChange) FOnActiveControlChange(this);
  }
}

void TScreen::ControlDestroyed(TControl* Control) {
  if (FActiveControl == Control) FActiveControl = nullptr;
  if (FLastActiveControl == Control) FLastActiveControl = nullptr;
  for (TCustomForm* F : FCustomForms)
    if (F->FActiveControl == Control) F->FActiveControl = nullptr;
}

// Cursors

void TScreen::InitCursors() {
  FDefaultCursor = LoadCursor(nullptr, IDC_ARROW);
  // The predefined cursors, crArrow down to the last one the library maps.
  for (Integer I = crArrow; I >= -32; --I) {
    HCURSOR H = DefaultCursorHandle(static_cast<TCursor>(I));
    if (H) FCursorList.emplace_back(I, H);
  }
}

// crNone gives a null handle, which hides the pointer when it is set. An index that was never
// registered gives the default cursor.
HCURSOR TScreen::Cursors(Integer Index) const {
  if (Index == crNone) return nullptr;
  if (Index == crDefault) return FDefaultCursor;
  for (const auto& [I, H] : FCursorList)
    if (I == Index) return H;
  return FDefaultCursor;
}

// The list owns its handles: a registered one is destroyed when another replaces it or when the
// screen goes, so the caller must not destroy it. A null handle just removes the entry. For
// crDefault, null brings back the system arrow, and the previous default is not destroyed.
void TScreen::SetCursors(Integer Index, HCURSOR Handle) {
  if (Index == crDefault) {
    FDefaultCursor = Handle ? Handle : LoadCursor(nullptr, IDC_ARROW);
    return;
  }
  for (auto It = FCursorList.begin(); It != FCursorList.end(); ++It)
    if (It->first == Index) {
      if (It->second != Handle) DestroyCursor(It->second);
      FCursorList.erase(It);
      break;
    }
  if (Handle) FCursorList.emplace_back(Index, Handle);
}

void TScreen::SetCursor(TCursor Value) {
  ++FCursorCount;
  if (Value == FCursor) return;
  FCursor = Value;
  if (Value != crDefault) {
    ::vx::SetCursor(Cursors(Value));
    return;
  }
  // Back to the cursor of the window under the mouse.
  TPoint P;
  // That window is sent the message it would get if the mouse had moved over its client area, so
  // it chooses its own cursor at once instead of at the next real movement.
  GetCursorPos(&P);
  if (HWND W = WindowFromPoint(P))
    SendMessage(W, WM_SETCURSOR, reinterpret_cast<WPARAM>(W), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

// Measures

Integer TScreen::PixelsPerInch() const { return static_cast<Integer>(GetDpiForSystem()); }
Integer TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }
Integer TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }

TRect TScreen::DesktopRect() const {
  // The origin can be negative. With a 1920 pixel wide monitor to the left of an equal primary
  // one, L is -1920 and the width 3840, so the right edge is 1920.
  const Integer L = GetSystemMetrics(SM_XVIRTUALSCREEN), T = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return TRect(L, T, L + GetSystemMetrics(SM_CXVIRTUALSCREEN), T + GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

TRect TScreen::WorkAreaRect() const {
  TRect R;
  if (!SystemParametersInfo(SPI_GETWORKAREA, 0, &R, 0)) R = TRect(0, 0, Width(), Height());
  return R;
}

// Monitors

void TScreen::EnsureMonitors() const {
  std::vector<HMONITOR> Handles;
  EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&Handles));
  bool Same = Handles.size() == FMonitors.size();
  for (std::size_t I = 0; Same && I < Handles.size(); ++I) Same = FMonitors[I]->Handle() == Handles[I];
  if (Same) return;
  // Monitors that stay keep their objects, so that pointers handed out remain valid.
  std::vector<std::unique_ptr<TMonitor>> Old;
  Old.swap(FMonitors);
  for (std::size_t I = 0; I < Handles.size(); ++I) {
    // Objects already moved into the new list leave null entries in Old, hence the test of M.
    auto It = std::find_if(Old.begin(), Old.end(),
                           [&](const std::unique_ptr<TMonitor>& M) { return M && M->Handle() == Handles[I]; });
    // An object's number is given when it is made, so it is reused only at the same place. If
    // handles A, B become just B, the object numbered 1 is replaced by a new one numbered 0.
    if (It != Old.end() && (*It)->MonitorNum() == static_cast<Integer>(I))
      FMonitors.push_back(std::move(*It));
    else
      FMonitors.push_back(std::make_unique<TMonitor>(Handles[I], static_cast<Integer>(I)));
  }
}

Integer TScreen::MonitorCount() const {
  EnsureMonitors();
  return static_cast<Integer>(FMonitors.size());
}

TMonitor* TScreen::Monitors(Integer Index) const {
  EnsureMonitors();
  if (Index < 0 || Index >= static_cast<Integer>(FMonitors.size())) throw EListError(SListIndexError, {Index});
  return FMonitors[Index].get();
}

TMonitor* TScreen::PrimaryMonitor() const {
  EnsureMonitors();
  for (const auto& M : FMonitors)
    if (M->Primary()) return M.get();
  return FMonitors.empty() ? nullptr : FMonitors.front().get();
}

namespace {

// Null when H is null, as it is for mdNull with no monitor at the place asked for, or when H is
// not in the list.
TMonitor* FindMonitor(const std::vector<std::unique_ptr<TMonitor>>& List, HMONITOR H) {
  for (const auto& M : List)
    if (M->Handle() == H) return M.get();
  return nullptr;
}

}  // namespace

TMonitor* TScreen::MonitorFromPoint(const TPoint& Point, TMonitorDefaultTo Default) const {
  EnsureMonitors();
  return FindMonitor(FMonitors, ::vx::MonitorFromPoint(Point, MonitorFlags(Default)));
}

TMonitor* TScreen::MonitorFromRect(const TRect& Rect, TMonitorDefaultTo Default) const {
  EnsureMonitors();
  return FindMonitor(FMonitors, ::vx::MonitorFromRect(&Rect, MonitorFlags(Default)));
}

TMonitor* TScreen::MonitorFromWindow(HWND Handle, TMonitorDefaultTo Default) const {
  EnsureMonitors();
  return FindMonitor(FMonitors, ::vx::MonitorFromWindow(Handle, MonitorFlags(Default)));
}

// Fonts

TStrings* TScreen::Fonts() {
  if (!FFonts) {
    auto List = std::make_unique<TStringList>();
    for (const String& Name : FontFamilyNames()) List->Add(Name);
    List->SetSorted(true);
    FFonts = std::move(List);
  }
  return FFonts.get();
}

void TScreen::ResetFonts() {
  NONCLIENTMETRICS NCM;
  // When a query fails, the fonts it would have set keep their present handles; the colours below
  // are set either way.
  if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(NCM), &NCM, 0)) {
    FHintFont->SetHandle(CreateFontIndirect(&NCM.lfStatusFont));
    FMenuFont->SetHandle(CreateFontIndirect(&NCM.lfMenuFont));
    FMessageFont->SetHandle(CreateFontIndirect(&NCM.lfMessageFont));
    FCaptionFont->SetHandle(CreateFontIndirect(&NCM.lfCaptionFont));
  }
  LOGFONT Icon;
  if (SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof(Icon), &Icon, 0))
    FIconFont->SetHandle(CreateFontIndirect(&Icon));
  FHintFont->SetColor(clInfoText);
  FMenuFont->SetColor(clMenuText);
}

}  // namespace vx
