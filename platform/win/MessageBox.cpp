/*
 * Answers a message box through the installed handler or, when there is none, works the answer out
 * from the button flags in Type. The handler sits in one slot that is read and replaced under a
 * mutex, and MessageBox calls its own copy of it.
 */
#include "platform/win/MessageBox.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace vx {

namespace {

std::mutex GHandlerLock;

TMessageBoxHandler& HandlerSlot() {
  static TMessageBoxHandler Slot;
  return Slot;
}

}  // namespace

std::vector<Integer> MessageBoxButtonIDs(UINT Type) {
  std::vector<Integer> R;
  switch (Type & MB_TYPEMASK) {
    case MB_OKCANCEL: R = {IDOK, IDCANCEL}; break;
    case MB_ABORTRETRYIGNORE: R = {IDABORT, IDRETRY, IDIGNORE}; break;
    case MB_YESNOCANCEL: R = {IDYES, IDNO, IDCANCEL}; break;
    case MB_YESNO: R = {IDYES, IDNO}; break;
    case MB_RETRYCANCEL: R = {IDRETRY, IDCANCEL}; break;
    case MB_CANCELTRYCONTINUE: R = {IDCANCEL, IDTRYAGAIN, IDCONTINUE}; break;
    default: R = {IDOK}; break;
  }
  if (Type & MB_HELP) R.push_back(IDHELP);
  return R;
}

void SetMessageBoxHandler(TMessageBoxHandler Handler) {
  std::lock_guard<std::mutex> Guard(GHandlerLock);
  HandlerSlot() = std::move(Handler);
}

TMessageBoxHandler GetMessageBoxHandler() {
  std::lock_guard<std::mutex> Guard(GHandlerLock);
  return HandlerSlot();
}

Integer MessageBox(HWND Wnd, LPCSTR Text, LPCSTR Caption, UINT Type) {
  // The lock is already released when the copy is called, so a handler may itself call
  // SetMessageBoxHandler without a deadlock.
  const TMessageBoxHandler Handler = GetMessageBoxHandler();
  // A null caption is "Error", as in Windows.
  const String C = Caption ? String(Caption) : String("Error");
  const String T = Text ? String(Text) : String();
  if (Handler) return Handler(Wnd, T, C, Type);
  const std::vector<Integer> Ids = MessageBoxButtonIDs(Type);
  if (std::find(Ids.begin(), Ids.end(), IDCANCEL) != Ids.end()) return IDCANCEL;
  // The list has at least one ID, as every case fills it. MB_YESNO has no IDCANCEL, so it answers
  // IDYES.
  return Ids.front();
}

}  // namespace vx
