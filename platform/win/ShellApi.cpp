// Drop handles: the files of one drop and where it happened, kept until
// the window that got them calls DragFinish.

#include "platform/win/ShellApi.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/win/Messages.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowManager.h"

namespace vx {

namespace {

// Stores each file drop under a handle until the receiver frees it. DropFilesAt finds the
// accepting window, records the files and the point in its client coordinates, and posts
// WM_DROPFILES with the handle; the window then reads the record with the query functions and ends
// with DragFinish. The table has its own mutex, held only for table access and not while posting.
struct TDrop {
  std::vector<String> Files;
  TPoint Point;
  bool InClient = false;
};

struct TDrops {
  std::mutex Lock;
  std::map<HDROP, std::unique_ptr<TDrop>> Items;
  // Handles are counter values, not pointers, so a finished one is simply not found.
  UINT_PTR Next = 0x5D000;
};

// Allocated once and never deleted, so it outlives static destructors that may still use it.
TDrops& Drops() {
  static auto* D = new TDrops;
  return *D;
}

// The length of a UTF-8 text cut to at most Max bytes, on a character boundary.
std::size_t CutUtf8(const String& S, std::size_t Max) {
  if (S.size() <= Max) return S.size();
  std::size_t N = Max;
  while (N > 0 && (static_cast<unsigned char>(S[N]) & 0xC0) == 0x80) --N;
  // An "a" followed by a two-byte character, cut at 2, gives 1: the half character is dropped.
  return N;
}

}  // namespace

void DragAcceptFiles(HWND Wnd, BOOL Accept) {
  if (!IsWindow(Wnd)) return;
  const LONG Ex = GetWindowLong(Wnd, GWL_EXSTYLE);
  SetWindowLong(Wnd, GWL_EXSTYLE, Accept ? Ex | LONG(WS_EX_ACCEPTFILES) : Ex & ~LONG(WS_EX_ACCEPTFILES));
}

UINT DragQueryFile(HDROP Drop, UINT File, char* Buffer, UINT Size) {
  TDrops& D = Drops();
  std::lock_guard Guard(D.Lock);
  const auto It = D.Items.find(Drop);
  if (It == D.Items.end()) return 0;
  const std::vector<String>& Files = It->second->Files;
  if (File == 0xFFFFFFFF) return UINT(Files.size());
  if (File >= Files.size()) return 0;
  const String& Name = Files[File];
  if (!Buffer) return UINT(Name.size());
  // Size - 1 below would wrap around for 0.
  if (Size == 0) return 0;
  const std::size_t N = CutUtf8(Name, Size - 1);
  std::memcpy(Buffer, Name.data(), N);
  Buffer[N] = 0;
  return UINT(N);
}

BOOL DragQueryPoint(HDROP Drop, TPoint* Point) {
  TDrops& D = Drops();
  std::lock_guard Guard(D.Lock);
  const auto It = D.Items.find(Drop);
  if (It == D.Items.end()) return FALSE;
  // Filled in even when the result is FALSE for a point outside the client area.
  if (Point) *Point = It->second->Point;
  return It->second->InClient ? TRUE : FALSE;
}

void DragFinish(HDROP Drop) {
  TDrops& D = Drops();
  std::lock_guard Guard(D.Lock);
  D.Items.erase(Drop);
}

bool DropFilesAt(const TPoint& ScreenPos, const std::vector<String>& Files) {
  if (Files.empty()) return false;
  HWND Target = WindowFromPoint(ScreenPos);
  // Up the parents, not to an owner: a top-level window ends the search.
  while (Target && !(GetWindowLong(Target, GWL_EXSTYLE) & LONG(WS_EX_ACCEPTFILES)))
    Target = (GetWindowLong(Target, GWL_STYLE) & LONG(WS_CHILD)) ? GetParent(Target) : nullptr;
  if (!Target) return false;
  auto Drop = std::make_unique<TDrop>();
  Drop->Files = Files;
  Drop->Point = ScreenPos;
  ScreenToClient(Target, &Drop->Point);
  TRect Client;
  GetClientRect(Target, &Client);
  Drop->InClient = Client.Contains(Drop->Point);
  HDROP H;
  {
    TDrops& D = Drops();
    std::lock_guard Guard(D.Lock);
    H = reinterpret_cast<HDROP>(D.Next++);
    // Must be in the table before the message is posted, as the receiver may query it at once.
    D.Items[H] = std::move(Drop);
  }
  if (PostMessage(Target, WM_DROPFILES, reinterpret_cast<WPARAM>(H), 0)) return true;
  // No window will get the handle, so it is freed here.
  DragFinish(H);
  return false;
}

}  // namespace vx
