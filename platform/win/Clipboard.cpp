/*
 * Keeps one clipboard for the process behind Windows-style calls, backed by the backend's system
 * clipboard. A writer opens, empties, sets data and closes, and closing after a change pushes the
 * contents out. In the other direction, the backend's sequence number is compared with the last
 * one seen, and the contents are reloaded when it has moved. All calls share the record returned
 * by Clip and take its lock; helpers whose names end in Locked rely on the caller holding it. Text
 * is converted on demand, and promised data is requested from the owner by messages sent after the
 * lock is released.
 */
#include "platform/win/Clipboard.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/Locale.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/WinError.h"
#include "platform/win/WinState.h"
#include "platform/win/WindowManager.h"

namespace vx {

namespace {

// One format held on the clipboard. Synthesized marks data converted here from another text
// format: it is not pushed to the backend, is never the source of a further conversion, and is
// dropped when new text is set.
struct TClipItem {
  UINT Format = 0;
  HANDLE Data = nullptr;  // nullptr: promised (delayed rendering)
  bool Synthesized = false;
};

struct TClipboard {
  std::recursive_mutex Lock;
  bool Open = false;
  DWORD OpenThread = 0;
  HWND OpenWindow = nullptr;
  HWND Owner = nullptr;
  std::vector<TClipItem> Items;
  // Set by EmptyClipboard and SetClipboardData, cleared by CloseClipboard after the push. Opening
  // and closing without either leaves the backend's contents alone.
  bool Changed = false;
  DWORD Sequence = 1;
  UInt64 BackendSequence = 0;  // the backend's sequence we last read or wrote
  UINT Rendering = 0;          // the format a WM_RENDERFORMAT is asked for
  std::vector<std::pair<UINT, String>> Names;
  UINT NextFormat = 0xC000;
};

// The record is allocated once and never deleted, so it stays usable while other static objects
// are being destroyed at exit.
TClipboard& Clip() {
  static auto* C = new TClipboard;
  return *C;
}

using TGuard = std::unique_lock<std::recursive_mutex>;

bool SameName(const String& A, const char* B) {
  const std::size_t N = std::strlen(B);
  if (A.size() != N) return false;
  for (std::size_t I = 0; I < N; ++I)
    if (std::tolower(static_cast<unsigned char>(A[I])) != std::tolower(static_cast<unsigned char>(B[I]))) return false;
  return true;
}

bool IsGdiFormat(UINT F) { return F == CF_BITMAP || F == CF_PALETTE || F == CF_DSPBITMAP; }
bool IsMetafileFormat(UINT F) { return F == CF_ENHMETAFILE || F == CF_DSPENHMETAFILE; }
bool IsTextFormat(UINT F) { return F == CF_TEXT || F == CF_OEMTEXT || F == CF_UNICODETEXT; }

// The format decides how a handle is released, so the format stored with the item must be the one
// it was set under. A promised item has no handle and needs no release.
void FreeData(UINT Format, HANDLE Data) {
  if (!Data) return;
  if (IsGdiFormat(Format))
    DeleteObject(Data);
  else if (!IsMetafileFormat(Format))
    GlobalFree(Data);
  // Enhanced metafiles belong to the drawing layer, which frees its own.
}

void FreeAllLocked(TClipboard& C) {
  for (auto& I : C.Items) FreeData(I.Format, I.Data);
  C.Items.clear();
}

// Windows-1252 bytes 0x80..0x9F.
constexpr char16_t k1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Stops at the first zero byte, so padding after the text is ignored. In code page 1252 only 0x80
// to 0x9F need the table: byte 0x80 gives k1252[0], which is 0x20AC, while 0xA0 and up equal their
// UTF-16 values. OEM bytes from 0x80 up become question marks.
std::u16string AnsiToUtf16(const TBytes& B, bool Oem) {
  std::u16string R;
  for (Byte C : B) {
    if (C == 0) break;
    if (C < 0x80) R.push_back(C);
    else if (Oem) R.push_back(u'?');
    else if (C < 0xA0) R.push_back(k1252[C - 0x80]);
    else R.push_back(C);
  }
  return R;
}

// The reverse of AnsiToUtf16, with a closing zero added. 0x20AC matches k1252[0] and becomes byte
// 0x80. Whatever has no byte becomes '?', and a surrogate pair gives two of them because each half
// is handled alone.
TBytes Utf16ToAnsi(const std::u16string& S, bool Oem) {
  TBytes R;
  for (char16_t C : S) {
    if (C < 0x80) {
      R.push_back(static_cast<Byte>(C));
      continue;
    }
    Byte Out = '?';
    if (!Oem) {
      if (C >= 0xA0 && C <= 0xFF) Out = static_cast<Byte>(C);
      for (int I = 0; I < 32; ++I)
        if (k1252[I] == C) Out = static_cast<Byte>(0x80 + I);
    }
    R.push_back(Out);
  }
  R.push_back(0);
  return R;
}

std::u16string UnicodeOf(const TBytes& B) {
  std::u16string R;
  // Reads low byte first. The bound I + 1 < size leaves out an odd last byte instead of reading
  // past the end.
  for (std::size_t I = 0; I + 1 < B.size(); I += 2) {
    const char16_t C = static_cast<char16_t>(B[I] | (B[I + 1] << 8));
    if (C == 0) break;
    R.push_back(C);
  }
  return R;
}

TBytes UnicodeBytes(const std::u16string& S) {
  TBytes R;
  for (char16_t C : S) {
    R.push_back(static_cast<Byte>(C & 0xFF));
    R.push_back(static_cast<Byte>(C >> 8));
  }
  R.push_back(0);
  R.push_back(0);
  return R;
}

TClipItem* FindLocked(TClipboard& C, UINT Format) {
  for (auto& I : C.Items)
    if (I.Format == Format) return &I;
  return nullptr;
}

// Formats that can be made from what the clipboard holds.
std::vector<UINT> SynthesizableLocked(TClipboard& C) {
  std::vector<UINT> R;
  const bool HasText = std::any_of(C.Items.begin(), C.Items.end(), [](const TClipItem& I) { return IsTextFormat(I.Format); });
  // One text entry is enough to offer the rest: with CF_TEXT alone the list is CF_UNICODETEXT,
  // CF_OEMTEXT, CF_LOCALE. Formats already present are left out, so callers can append this list
  // to Items without duplicates.
  if (HasText) {
    for (UINT F : {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT, CF_LOCALE})
      if (!FindLocked(C, F)) R.push_back(F);
  }
  return R;
}

String NameOfLocked(TClipboard& C, UINT Format) {
  for (auto& N : C.Names)
    if (N.first == Format) return N.second;
  return {};
}

UINT RegisterLocked(TClipboard& C, const char* Name) {
  for (auto& N : C.Names)
    if (SameName(N.second, Name)) return N.first;
  // Numbers run from 0xC000 to 0xFFFF and are not reused. After that new names get 0, while names
  // already registered still resolve above.
  if (C.NextFormat > 0xFFFF) return 0;
  const UINT F = C.NextFormat++;
  C.Names.emplace_back(F, Name);
  return F;
}

// Other programs on Linux end text lines with LF alone, Windows text (and
// the library's) with CR LF: text from the system clipboard has each lone
// LF made CR LF, and text going there has each CR LF made LF. Width is the
// size of one character (1 for the 8-bit texts, 2 for UTF-16), and the
// text ends at its first zero character.
TBytes LineEndsToCrLf(const TBytes& B, std::size_t Width) {
  TBytes R;
  R.reserve(B.size() + B.size() / 8);
  auto At = [&](std::size_t I) { return Width == 1 ? UInt32(B[I]) : UInt32(B[I] | B[I + 1] << 8); };
  // Remembers the previous character so that an existing CR LF passes through unchanged: "a\nb"
  // becomes "a\r\nb", and "a\r\nb" stays as it is.
  UInt32 Prev = 0;
  for (std::size_t I = 0; I + Width <= B.size(); I += Width) {
    const UInt32 C = At(I);
    if (C == '\n' && Prev != '\r') {
      R.push_back('\r');
      // The high byte of a UTF-16 CR; without it every later character would be shifted by one
      // byte.
      if (Width == 2) R.push_back(0);
    }
    R.insert(R.end(), B.begin() + std::ptrdiff_t(I), B.begin() + std::ptrdiff_t(I + Width));
    if (C == 0) return R;
    Prev = C;
  }
  return R;
}

TBytes LineEndsToLf(const TBytes& B, std::size_t Width) {
  TBytes R;
  R.reserve(B.size());
  auto At = [&](std::size_t I) { return Width == 1 ? UInt32(B[I]) : UInt32(B[I] | B[I + 1] << 8); };
  for (std::size_t I = 0; I + Width <= B.size(); I += Width) {
    const UInt32 C = At(I);
    // Drops a CR only when an LF follows; a lone CR is kept. The size check comes first so that At
    // never reads beyond the buffer.
    if (C == '\r' && I + 2 * Width <= B.size() && At(I + Width) == '\n') continue;
    R.insert(R.end(), B.begin() + std::ptrdiff_t(I), B.begin() + std::ptrdiff_t(I + Width));
    if (C == 0) return R;
  }
  return R;
}

std::size_t TextWidth(UINT F) { return F == CF_UNICODETEXT ? 2 : 1; }

// Takes the system clipboard's contents when someone else changed it.
void SyncFromBackendLocked(TClipboard& C) {
  TBackend& B = Backend();
  const UInt64 Seq = B.ClipboardSequence();
  // An equal number means the last change was our own push or was already loaded, so the held
  // items, including promises and handles given out, stay valid.
  if (Seq == C.BackendSequence) return;
  C.BackendSequence = Seq;
  FreeAllLocked(C);
  // The contents now come from elsewhere, so no window here owns them or can be asked to render
  // them.
  C.Owner = nullptr;
  for (const auto& Item : B.Clipboard()) {
    // Named formats are registered again by name, because the number used on the other side need
    // not match the one given out in this process.
    const UINT F = Item.FormatName.empty() ? Item.Format : RegisterLocked(C, Item.FormatName.c_str());
    if (!F || IsGdiFormat(F) || IsMetafileFormat(F)) continue;
    const TBytes Data = IsTextFormat(F) ? LineEndsToCrLf(Item.Data, TextWidth(F)) : Item.Data;
    HGLOBAL H = GlobalAllocBytes(Data.data(), Data.size());
    if (H) C.Items.push_back({F, H, false});
  }
  ++C.Sequence;
}

void PushToBackendLocked(TClipboard& C) {
  std::vector<TBackendClipboardItem> Out;
  for (auto& I : C.Items) {
    // Sends only rendered, original data. Promises have nothing to send yet, and converted texts
    // can be made again from their source.
    if (!I.Data || I.Synthesized || IsGdiFormat(I.Format) || IsMetafileFormat(I.Format)) continue;
    TBackendClipboardItem B;
    B.Format = I.Format;
    B.FormatName = NameOfLocked(C, I.Format);
    if (!GlobalBytes(I.Data, B.Data)) continue;
    if (IsTextFormat(I.Format)) B.Data = LineEndsToLf(B.Data, TextWidth(I.Format));
    Out.push_back(std::move(B));
  }
  Backend().SetClipboard(Out);
  // Read after the write, so that the next sync does not take our own contents for a foreign
  // change and free them.
  C.BackendSequence = Backend().ClipboardSequence();
}

bool OpenByMeLocked(TClipboard& C) { return C.Open && C.OpenThread == GetCurrentThreadId(); }

HANDLE SynthesizeLocked(TClipboard& C, UINT Format) {
  std::u16string Text;
  bool Found = false;
  // Tries the richest source first: UTF-16 loses nothing, 1252 keeps Western characters, and OEM
  // keeps only ASCII here. Skipping synthesized items prevents converting text that has already
  // lost characters.
  for (UINT From : {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT}) {
    TClipItem* I = FindLocked(C, From);
    if (!I || !I->Data || I->Synthesized) continue;
    TBytes B;
    if (!GlobalBytes(I->Data, B)) continue;
    Text = From == CF_UNICODETEXT ? UnicodeOf(B) : AnsiToUtf16(B, From == CF_OEMTEXT);
    Found = true;
    break;
  }
  if (!Found) return nullptr;
  TBytes Out;
  switch (Format) {
    case CF_UNICODETEXT: Out = UnicodeBytes(Text); break;
    case CF_TEXT: Out = Utf16ToAnsi(Text, false); break;
    case CF_OEMTEXT: Out = Utf16ToAnsi(Text, true); break;
    case CF_LOCALE: {
      const DWORD L = GetUserDefaultLCID();
      Out.assign(reinterpret_cast<const Byte*>(&L), reinterpret_cast<const Byte*>(&L) + sizeof L);
      break;
    }
    default: return nullptr;
  }
  HGLOBAL H = GlobalAllocBytes(Out.data(), Out.size());
  // The result is stored as an item, so the clipboard owns the handle and the next request finds
  // it without converting again.
  if (H) C.Items.push_back({Format, H, true});
  return H;
}

}  // namespace

namespace winstate {

// A window going away: it renders what it promised if it owns the
// clipboard, and the clipboard forgets it.
void ClipboardWindowDestroying(HWND Wnd) {
  TClipboard& C = Clip();
  bool Render = false;
  {
    TGuard G(C.Lock);
    // A window that is not the owner made no promises; it only has to be forgotten as the opening
    // window.
    if (C.Owner != Wnd) {
      if (C.Open && C.OpenWindow == Wnd) C.OpenWindow = nullptr;
      return;
    }
    Render = std::any_of(C.Items.begin(), C.Items.end(), [](const TClipItem& I) { return !I.Data; });
  }
  // Sent without the lock, since the handler calls back into the clipboard and may do so from
  // another thread. Rendering is not set here, so the handler has to open the clipboard before
  // SetClipboardData accepts its data.
  if (Render) SendMessage(Wnd, WM_RENDERALLFORMATS, 0, 0);
  TGuard G(C.Lock);
  // Promises that are still empty can no longer be kept once the window is gone. They hold no
  // handle, so there is nothing to free.
  C.Items.erase(std::remove_if(C.Items.begin(), C.Items.end(), [](const TClipItem& I) { return !I.Data; }),
                C.Items.end());
  C.Owner = nullptr;
  if (C.OpenWindow == Wnd) C.OpenWindow = nullptr;
}

}  // namespace winstate

BOOL OpenClipboard(HWND NewOwner) {
  if (NewOwner && !IsWindow(NewOwner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  TClipboard& C = Clip();
  TGuard G(C.Lock);
  // The same thread may open again, which just replaces OpenWindow. Opens are not counted: a
  // single CloseClipboard ends them all.
  if (C.Open && C.OpenThread != GetCurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  C.Open = true;
  C.OpenThread = GetCurrentThreadId();
  C.OpenWindow = NewOwner;
  SyncFromBackendLocked(C);
  return TRUE;
}

BOOL CloseClipboard() {
  TClipboard& C = Clip();
  TGuard G(C.Lock);
  if (!OpenByMeLocked(C)) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return FALSE;
  }
  if (C.Changed) {
    PushToBackendLocked(C);
    ++C.Sequence;
    C.Changed = false;
  }
  C.Open = false;
  C.OpenThread = 0;
  C.OpenWindow = nullptr;
  return TRUE;
}

BOOL EmptyClipboard() {
  TClipboard& C = Clip();
  HWND OldOwner;
  {
    TGuard G(C.Lock);
    if (!OpenByMeLocked(C)) {
      SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
      return FALSE;
    }
    OldOwner = C.Owner;
  }
  // The old owner is told before its data is freed, and with the lock released so that its handler
  // can use the clipboard.
  if (OldOwner && IsWindow(OldOwner)) SendMessage(OldOwner, WM_DESTROYCLIPBOARD, 0, 0);
  TGuard G(C.Lock);
  FreeAllLocked(C);
  // Ownership comes from the window given to OpenClipboard. If that was nullptr there is no owner,
  // and a format promised afterwards cannot be rendered.
  C.Owner = C.OpenWindow;
  C.Changed = true;
  return TRUE;
}

HANDLE SetClipboardData(UINT Format, HANDLE Data) {
  TClipboard& C = Clip();
  TGuard G(C.Lock);
  // Lets the owner answer WM_RENDERFORMAT without opening the clipboard, which the requesting
  // thread holds open at that moment. Only the requested format is accepted this way.
  const bool Rendering = C.Rendering != 0 && C.Rendering == Format;
  if (!OpenByMeLocked(C) && !Rendering) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  if (Format == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Checked before anything is modified: a rejected handle leaves the contents as they were and
  // still belongs to the caller.
  if (Data) {
    const bool Valid = IsGdiFormat(Format)
                           ? GetObjectType(Data) == (Format == CF_PALETTE ? OBJ_PAL : OBJ_BITMAP)
                           : IsMetafileFormat(Format) || (GlobalFlags(Data) & GMEM_INVALID_HANDLE) == 0;
    if (!Valid) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
  }
  // New data drops what was made from the old.
  C.Items.erase(std::remove_if(C.Items.begin(), C.Items.end(),
                               [&](const TClipItem& I) {
                                 if (!I.Synthesized || !IsTextFormat(Format)) return false;
                                 FreeData(I.Format, I.Data);
                                 return true;
                               }),
                C.Items.end());
  if (TClipItem* Old = FindLocked(C, Format)) {
    // Setting the handle that is already stored must not free it, as the item goes on using it.
    if (Old->Data != Data) FreeData(Old->Format, Old->Data);
    Old->Data = Data;
    // Matters for CF_LOCALE: it is not a text format, so the sweep above leaves a synthesized one
    // in place, and here it becomes original data.
    Old->Synthesized = false;
  } else {
    C.Items.push_back({Format, Data, false});
  }
  C.Changed = true;
  // A promise returns nullptr just as a failure does; the cleared error code lets the caller tell
  // them apart.
  if (!Data) SetLastError(ERROR_SUCCESS);
  return Data;
}

HANDLE GetClipboardData(UINT Format) {
  TClipboard& C = Clip();
  HWND Owner = nullptr;
  {
    TGuard G(C.Lock);
    if (!OpenByMeLocked(C)) {
      SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
      return nullptr;
    }
    if (TClipItem* I = FindLocked(C, Format)) {
      if (I->Data) return I->Data;
      Owner = C.Owner;
    } else {
      const auto S = SynthesizableLocked(C);
      if (std::find(S.begin(), S.end(), Format) != S.end()) return SynthesizeLocked(C, Format);
      SetLastError(ERROR_SUCCESS);
      return nullptr;
    }
    if (!Owner) return nullptr;
    C.Rendering = Format;
  }
  // The owner renders a promised format now.
  SendMessage(Owner, WM_RENDERFORMAT, Format, 0);
  TGuard G(C.Lock);
  C.Rendering = 0;
  // Looked up again because the handler's SetClipboardData may have moved or removed items,
  // leaving the earlier pointer invalid. If the owner did not deliver, Data is still nullptr and
  // that is returned.
  TClipItem* I = FindLocked(C, Format);
  return I ? I->Data : nullptr;
}

BOOL IsClipboardFormatAvailable(UINT Format) {
  TClipboard& C = Clip();
  TGuard G(C.Lock);
  // Syncs only while closed: a reload frees the items, and whoever has the clipboard open may
  // still be using their handles.
  if (!C.Open) SyncFromBackendLocked(C);
  if (FindLocked(C, Format)) return TRUE;
  const auto S = SynthesizableLocked(C);
  return std::find(S.begin(), S.end(), Format) != S.end() ? TRUE : FALSE;
}

Integer CountClipboardFormats() {
  TClipboard& C = Clip();
  TGuard G(C.Lock);
  if (!C.Open) SyncFromBackendLocked(C);
  return static_cast<Integer>(C.Items.size() + SynthesizableLocked(C).size());
}

UINT EnumClipboardFormats(UINT Format) {
  TClipboard& C = Clip();
  TGuard G(C.Lock);
  if (!OpenByMeLocked(C)) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return 0;
  }
  std::vector<UINT> All;
  for (auto& I : C.Items) All.push_back(I.Format);
  for (UINT F : SynthesizableLocked(C)) All.push_back(F);
  // A return of 0 means the end of the list as well as failure, so the error is cleared to mark a
  // normal end. With only CF_TEXT held, calls starting from 0 yield 1, 13, 7, 16 and then 0.
  SetLastError(ERROR_SUCCESS);
  if (Format == 0) return All.empty() ? 0 : All.front();
  auto It = std::find(All.begin(), All.end(), Format);
  if (It == All.end() || It + 1 == All.end()) return 0;
  return *(It + 1);
}

UINT RegisterClipboardFormat(LPCSTR FormatName) {
  if (!FormatName || !*FormatName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  TClipboard& C = Clip();
  TGuard G(C.Lock);
  return RegisterLocked(C, FormatName);
}

Integer GetClipboardFormatName(UINT Format, LPSTR FormatName, Integer MaxCount) {
  if (!FormatName || MaxCount <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  TClipboard& C = Clip();
  TGuard G(C.Lock);
  const String N = NameOfLocked(C, Format);
  if (N.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    FormatName[0] = 0;
    return 0;
  }
  // Leaves room for the closing zero, then steps back to the start of a UTF-8 character. For a
  // name with bytes 61 C3 A9 and MaxCount 3, Len starts at 2, N[2] is the continuation byte A9, so
  // Len drops to 1 and only "a" is copied.
  std::size_t Len = std::min<std::size_t>(N.size(), static_cast<std::size_t>(MaxCount - 1));
  while (Len > 0 && Len < N.size() && (static_cast<unsigned char>(N[Len]) & 0xC0) == 0x80) --Len;
  std::memcpy(FormatName, N.data(), Len);
  FormatName[Len] = 0;
  return static_cast<Integer>(Len);
}

HWND GetClipboardOwner() {
  TClipboard& C = Clip();
  TGuard G(C.Lock);
  return C.Owner && IsWindow(C.Owner) ? C.Owner : nullptr;
}

HWND GetOpenClipboardWindow() {
  TClipboard& C = Clip();
  TGuard G(C.Lock);
  return C.Open ? C.OpenWindow : nullptr;
}

DWORD GetClipboardSequenceNumber() {
  TClipboard& C = Clip();
  TGuard G(C.Lock);
  if (!C.Open) SyncFromBackendLocked(C);
  return C.Sequence;
}

}  // namespace vx
