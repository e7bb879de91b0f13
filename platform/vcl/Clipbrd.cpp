/*
 * Moves text, raw bytes, bitmaps and metafiles between the program and the system clipboard. Puts
 * go through SetAsHandle, which opens the clipboard, lets Adding empty it once per outermost Open,
 * and hands the data over; text and byte buffers reach it through SetBuffer. Reads take the
 * system's handle and copy from it while the clipboard is open. The open count, the owner window
 * and the emptied flag are shared by these paths, so each successful Open must be matched by a
 * Close.
 */
#include "platform/vcl/Clipbrd.h"

#include <cstring>
#include <memory>
#include <mutex>

#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/UtilWindow.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Gdi.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/GlobalMemory.h"

namespace vx {

VX_IMPLEMENT_CLASS(EClipboardException)
VX_IMPLEMENT_CLASS(TClipboard)

TClipboard::~TClipboard() {
  // Forcing the count to 1 makes a single Close release the clipboard and the window, however
  // deeply the Opens were nested.
  if (FOpenRefCount > 0) {
    FOpenRefCount = 1;
    Close();
  }
}

// Only the outermost call touches the system; nested ones just raise the count. The count goes up
// after success, so a failed Open leaves it at 0 and must not be followed by Close.
void TClipboard::Open() {
  if (FOpenRefCount == 0) {
    // A window of our own, so that emptying makes this object the owner.
    FClipboardWindow = AllocateHWnd(nullptr);
    if (!OpenClipboard(FClipboardWindow)) {
      DeallocateHWnd(FClipboardWindow);
      FClipboardWindow = nullptr;
      throw EClipboardException(SCannotOpenClipboard);
    }
    // Reset only by the outermost Open, so a nested put, which opens again, does not wipe formats
    // already added.
    FEmptied = false;
  }
  ++FOpenRefCount;
}

void TClipboard::Close() {
  if (FOpenRefCount == 0) return;
  if (--FOpenRefCount > 0) return;
  CloseClipboard();
  DeallocateHWnd(FClipboardWindow);
  FClipboardWindow = nullptr;
}

// Within an outer Open the emptied flag stays set, so the next put joins the empty clipboard
// without emptying it again.
void TClipboard::Clear() {
  Open();
  EmptyClipboard();
  FEmptied = true;
  Close();
}

void TClipboard::Adding() {
  if (FOpenRefCount != 0 && !FEmptied) {
    EmptyClipboard();
    FEmptied = true;
  }
}

bool TClipboard::HasFormat(Word Format) {
  if (IsClipboardFormatAvailable(Format)) return true;
  // A bitmap can always be made from a device-independent one.
  return Format == CF_BITMAP && IsClipboardFormatAvailable(CF_DIB);
}

Integer TClipboard::FormatCount() { return CountClipboardFormats(); }

// Walks the system's enumeration, where 0 both starts the walk and marks its end. Index 2 makes
// three calls and returns the third format; an Index past the end stops early with 0.
Word TClipboard::Formats(Integer Index) {
  if (Index < 0) return 0;
  Open();
  UINT F = 0;
  do {
    F = EnumClipboardFormats(F);
  } while (F != 0 && Index-- > 0);
  Close();
  return Word(F);
}

// ---------------------------------------------------------------------------
// Handles and buffers

HANDLE TClipboard::GetAsHandle(Word Format) {
  Open();
  HANDLE H = GetClipboardData(Format);
  Close();
  return H;
}

void TClipboard::SetAsHandle(Word Format, HANDLE Value) {
  Open();
  // The guard also closes when the put is refused, so the count stays balanced when the exception
  // leaves.
  TScopeGuard OnExit([&] { Close(); });
  Adding();
  if (!SetClipboardData(Format, Value)) throw EClipboardException(SCannotSetClipboardData, {Integer(Format)});
}

// Once SetAsHandle succeeds the block belongs to the system and must not be freed here. A negative
// Size counts as 0.
void TClipboard::SetBuffer(Word Format, const void* Buffer, Integer Size) {
  if (Size < 0) Size = 0;
  HGLOBAL Data = GlobalAllocBytes(Buffer, SIZE_T(Size));
  if (!Data) throw EOutOfMemory(SCannotSetClipboardData, {Integer(Format)});
  try {
    SetAsHandle(Format, Data);
  } catch (...) {
    GlobalFree(Data);  // still ours: the clipboard did not take it
    throw;
  }
}

bool TClipboard::GetBuffer(Word Format, TBytes& Data) {
  Data.clear();
  Open();
  HANDLE H = GetClipboardData(Format);
  bool Result = H && GlobalBytes(H, Data);
  Close();
  return Result;
}

Word TClipboard::RegisterFormat(const String& Name) { return Word(RegisterClipboardFormat(Name.c_str())); }

// ---------------------------------------------------------------------------
// Text

String TClipboard::AsText() {
  // The clipboard makes Unicode text from any of the text formats.
  TBytes B;
  if (!GetBuffer(CF_UNICODETEXT, B)) return String();
  std::u16string W;
  // An odd last byte is dropped. The block can be larger than its text, so the string is cut at
  // the first zero.
  W.resize(B.size() / 2);
  if (!W.empty()) std::memcpy(W.data(), B.data(), W.size() * 2);
  auto Zero = W.find(u'\0');
  if (Zero != std::u16string::npos) W.resize(Zero);
  return Utf16ToUtf8(W);
}

void TClipboard::SetAsText(const String& Value) {
  std::u16string W = Utf8ToUtf16(Value);
  W.push_back(u'\0');
  // The size is in bytes and includes the terminator: "Hi" is three units, so 6 bytes.
  SetBuffer(CF_UNICODETEXT, W.data(), Integer(W.size() * 2));
}

Integer TClipboard::GetTextBuf(char* Buffer, Integer BufSize) {
  if (!Buffer || BufSize <= 0) return 0;
  String S = AsText();
  Integer N = std::min<Integer>(Integer(S.size()), BufSize - 1);
  // Never split a character: step back over UTF-8 continuation bytes.
  if (N < Integer(S.size()))
    while (N > 0 && (static_cast<unsigned char>(S[std::size_t(N)]) & 0xC0) == 0x80) --N;
  std::memcpy(Buffer, S.data(), std::size_t(N));
  Buffer[N] = '\0';
  return N;
}

// ---------------------------------------------------------------------------
// Pictures

namespace {

// The packed DIB of a bitmap: its BMP file without the file header.
TBytes PackedDib(TBitmap* Bitmap) {
  TMemoryStream S;
  Bitmap->SaveToStream(&S);
  constexpr Int64 FileHeader = 14;
  if (S.Size() <= FileHeader) return {};
  const Byte* P = static_cast<const Byte*>(S.Memory());
  return TBytes(P + FileHeader, P + S.Size());
}

// A bitmap from a packed DIB, by giving it its file header back.
bool LoadPackedDib(TBitmap* Bitmap, const TBytes& Dib) {
  if (Dib.size() < sizeof(BITMAPINFOHEADER)) return false;
  BITMAPINFOHEADER H;
  std::memcpy(&H, Dib.data(), sizeof H);
  if (H.biSize < 12 || H.biSize > Dib.size()) return false;
  // Where the pixels start, counted from the file's beginning: a 40-byte header with no colour
  // table gives 14 + 40 = 54.
  const DWORD Offset = 14 + H.biSize + DWORD(H.biSize >= 40 ? DibColorTableSize(H) : 0);
  const DWORD FileSize = DWORD(14 + Dib.size());
  Byte Header[14] = {'B', 'M'};
  std::memcpy(Header + 2, &FileSize, 4);
  std::memcpy(Header + 10, &Offset, 4);
  TMemoryStream S;
  S.Write(Header, 14);
  S.Write(Dib.data(), Int64(Dib.size()));
  S.SetPosition(0);
  Bitmap->LoadFromStream(&S);
  return true;
}

}  // namespace

void TClipboard::AssignGraphic(TGraphic* Graphic) {
  if (auto* M = dynamic_cast<TMetafile*>(Graphic)) {
    // The clipboard takes over the handle it is given, so it gets a duplicate and the caller's
    // metafile keeps its own.
    HENHMETAFILE Copy = M->Handle() ? CopyEnhMetaFile(M->Handle(), nullptr) : nullptr;
    if (!Copy) throw EClipboardException(SCannotSetClipboardData, {Integer(CF_ENHMETAFILE)});
    try {
      SetAsHandle(CF_ENHMETAFILE, Copy);
    } catch (...) {
      DeleteEnhMetaFile(Copy);
      throw;
    }
    return;
  }
  // Everything else goes as a bitmap: a copy, as the clipboard keeps it.
  TBitmap Copy;
  if (auto* B = dynamic_cast<TBitmap*>(Graphic)) {
    Copy.Assign(B);
  } else {
    Copy.SetPixelFormat(pf32bit);
    Copy.SetSize(Graphic->Width(), Graphic->Height());
    // The white fill comes first so that parts the graphic leaves unpainted have a defined colour.
    Copy.Canvas()->Brush()->SetColor(clWhite);
    Copy.Canvas()->FillRect(Rect(0, 0, Graphic->Width(), Graphic->Height()));
    Copy.Canvas()->Draw(0, 0, Graphic);
  }
  // Must run before ReleaseHandle, while Copy still has its pixels.
  const TBytes Dib = PackedDib(&Copy);
  Open();  // both formats in one go
  TScopeGuard OnExit([&] { Close(); });
  // Released only after Open has succeeded; if Open throws, Copy still owns the bitmap. From here
  // until the put succeeds, the handler below must delete it.
  HBITMAP H = Copy.ReleaseHandle();
  try {
    SetAsHandle(CF_BITMAP, H);
  } catch (...) {
    DeleteObject(H);
    throw;
  }
  // The device-independent copy is what other programs read.
  if (!Dib.empty()) SetBuffer(CF_DIB, Dib);
}

void TClipboard::Assign(TPersistent* Source) {
  if (auto* P = dynamic_cast<TPicture*>(Source)) {
    if (!P->Graphic()) AssignError(Source);
    AssignGraphic(P->Graphic());
    return;
  }
  if (auto* G = dynamic_cast<TGraphic*>(Source)) {
    AssignGraphic(G);
    return;
  }
  TPersistent::Assign(Source);
}

void TClipboard::AssignToBitmap(TBitmap* Dest) {
  Open();
  // The clipboard must stay open until the pixels are copied, as its handles are only good for
  // that long.
  TScopeGuard OnExit([&] { Close(); });
  if (HBITMAP H = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP))) {
    BITMAP Info;
    if (!GetObject(H, sizeof Info, &Info)) throw EInvalidGraphic(SInvalidBitmap);
    // Copy the pixels: the handle stays the clipboard's.
    TBitmap Result;
    // Depths other than 1 and 32 become 24 bits, so a 16-bit bitmap is widened.
    Result.SetPixelFormat(Info.bmBitsPixel == 1 ? pf1bit : Info.bmBitsPixel == 32 ? pf32bit : pf24bit);
    Result.SetSize(Info.bmWidth, Info.bmHeight);
    HDC Src = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(Src, H);
    BitBlt(Result.Canvas()->Handle(), 0, 0, Info.bmWidth, Info.bmHeight, Src, 0, 0, SRCCOPY);
    // The clipboard's bitmap has to be deselected before the DC goes, leaving it free for other
    // use.
    SelectObject(Src, Old);
    DeleteDC(Src);
    // Dest changes only once Result is complete, so an earlier exception leaves it as it was.
    Dest->Assign(&Result);
  } else {
    TBytes Dib;
    HANDLE D = GetClipboardData(CF_DIB);
    TBitmap Result;
    if (!D || !GlobalBytes(D, Dib) || !LoadPackedDib(&Result, Dib)) throw EInvalidGraphic(SInvalidBitmap);
    Dest->Assign(&Result);
  }
}

void TClipboard::AssignToMetafile(TMetafile* Dest) {
  Open();
  HENHMETAFILE H = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
  // Duplicated before Close; the check for failure waits until after it, so the throw cannot leave
  // the clipboard open.
  HENHMETAFILE Copy = H ? CopyEnhMetaFile(H, nullptr) : nullptr;
  Close();
  if (!Copy) throw EInvalidGraphic(SInvalidMetafile);
  Dest->SetHandle(Copy);
}

void TClipboard::AssignTo(TPersistent* Dest) {
  if (auto* P = dynamic_cast<TPicture*>(Dest)) {
    // Read into a graphic of our own first: a failed read keeps the picture.
    if (HasFormat(CF_BITMAP)) {
      TBitmap B;
      AssignToBitmap(&B);
      P->SetGraphic(&B);
      return;
    }
    if (HasFormat(CF_ENHMETAFILE)) {
      TMetafile M;
      AssignToMetafile(&M);
      P->SetGraphic(&M);
      return;
    }
    TPersistent::AssignTo(Dest);
    return;
  }
  if (auto* B = dynamic_cast<TBitmap*>(Dest)) {
    if (!HasFormat(CF_BITMAP)) TPersistent::AssignTo(Dest);
    AssignToBitmap(B);
    return;
  }
  if (auto* M = dynamic_cast<TMetafile*>(Dest)) {
    if (!HasFormat(CF_ENHMETAFILE)) TPersistent::AssignTo(Dest);
    AssignToMetafile(M);
    return;
  }
  TPersistent::AssignTo(Dest);
}

// ---------------------------------------------------------------------------
// The process's clipboard object

namespace {

std::mutex GClipboardLock;
std::unique_ptr<TClipboard> GClipboard;

}  // namespace

TClipboard* Clipboard() {
  // The lock covers making and swapping the object, so two first calls cannot create two.
  std::lock_guard<std::mutex> Guard(GClipboardLock);
  if (!GClipboard) GClipboard = std::make_unique<TClipboard>();
  return GClipboard.get();
}

TClipboard* SetClipboard(TClipboard* NewClipboard) {
  std::lock_guard<std::mutex> Guard(GClipboardLock);
  // Released rather than reset, so the old object survives for the caller. After passing nullptr,
  // the next Clipboard call makes a new one.
  TClipboard* Old = GClipboard.release();
  GClipboard.reset(NewClipboard);
  return Old;
}

}  // namespace vx
