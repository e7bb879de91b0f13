// Icons and cursors over images, .ico/.cur files and LoadImage.

#include "platform/win/Icons.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/rtl/Resources.h"
#include "platform/win/GdiInternal.h"
#include "platform/win/ImageFiles.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WinError.h"

namespace vx {

namespace {

// Keeps a picture for each image-backed icon or cursor handle, and converts between those
// pictures, .ico/.cur bytes, bitmaps and the screen. Bytes go through ReadIconDirectory, which
// checks sizes and limits, then DecodeIconImage and CreateIconFromImage, which stores the result
// under a new handle. Drawing, copying and querying start from GetIconImage, which hands back a
// copy. The handle table is shared state: take this lock around each access, and do not call into
// the window layer while holding it, because IconDestroyed takes it too and the mutex is not
// recursive.
std::mutex& IconLock() {
  static auto* M = new std::mutex;
  return *M;
}

// Only handles made by CreateIconFromImage have an entry; for others GetIconImage builds a picture
// on demand. The map is never freed, so it stays usable while static objects are destroyed at
// exit.
std::map<HICON, TIconImage>& IconImages() {
  static auto* M = new std::map<HICON, TIconImage>;
  return *M;
}

// Little-endian and read byte by byte, so P needs no alignment: bytes 34 12 give 0x1234.
UInt32 U16(const Byte* P) { return UInt32(P[0]) | (UInt32(P[1]) << 8); }
UInt32 U32(const Byte* P) { return U16(P) | (U16(P + 2) << 16); }
void Put16(TBytes& B, UInt32 V) {
  B.push_back(Byte(V));
  B.push_back(Byte(V >> 8));
}
void Put32(TBytes& B, UInt32 V) {
  Put16(B, V & 0xFFFF);
  Put16(B, V >> 16);
}

// The header of a BMP image of an icon: its size, colours, and where its
// XOR bits and AND mask lie.
struct TBmpImageLayout {
  // Height is that of the visible picture, half of what the header states.
  Integer Width = 0, Height = 0, Bits = 0;
  // Offsets count from the start of the image, not of the file. Colors is the number of palette
  // entries and stays 0 above 8 bits.
  std::size_t HeaderSize = 0, Colors = 0, XorAt = 0, XorBytes = 0, AndBytes = 0;
  bool HasAnd = false;
};

// L is filled before the last size test, so its contents mean nothing when this returns false.
bool ReadBmpImageLayout(const Byte* P, std::size_t Size, TBmpImageLayout& L) {
  if (Size < 40) return false;
  const UInt32 HeaderSize = U32(P);
  // The cast through Integer brings the sign back, so a negative (top-down) height fails the range
  // test below instead of passing as a huge number.
  const Int64 W = Int64(Integer(U32(P + 4))), H2 = Int64(Integer(U32(P + 8)));
  const UInt32 Bits = U16(P + 14), Compression = U32(P + 16), Used = U32(P + 32);
  // The stored height counts the XOR rows and the AND rows together, hence the limit of twice
  // MaxIconSide and the minimum of 2.
  if (HeaderSize < 40 || HeaderSize > Size || W <= 0 || W > MaxIconSide || H2 <= 1 || H2 > 2 * MaxIconSide ||
      Compression != BI_RGB || !(Bits == 1 || Bits == 4 || Bits == 8 || Bits == 24 || Bits == 32) ||
      (Bits <= 8 && Used > (1u << Bits)))
    return false;
  L.Width = Integer(W);
  L.Height = Integer(H2 / 2);
  L.Bits = Integer(Bits);
  L.HeaderSize = HeaderSize;
  // A count of 0 stands for the full palette: 16 entries at 4 bits, 256 at 8 bits.
  L.Colors = Bits <= 8 ? (Used ? Used : (1u << Bits)) : 0;
  // Palette entries take 4 bytes, so a 4-bit image with a 40-byte header and 16 colours has its
  // XOR bits at 104.
  L.XorAt = HeaderSize + L.Colors * 4;
  L.XorBytes = DibImageBytes(W, L.Height, Bits);
  L.AndBytes = DibImageBytes(W, L.Height, 1);
  L.HasAnd = L.XorAt + L.XorBytes + L.AndBytes <= Size;
  // The mask may be absent only at 32 bits, where DecodeBmpImage can derive it from alpha.
  return L.XorAt + L.XorBytes <= Size && (L.HasAnd || Bits == 32);
}

// A PNG image of an icon, through the library's one PNG decoder.
bool DecodePngImage(const Byte* P, std::size_t Size, TIconImage& Img) {
  TImagePixels Pixels;
  String Format;
  // The decoder reports which format it found, and anything other than PNG is refused even if it
  // decoded.
  if (DecodeImageFile(P, Size, Pixels, Format) != ifrDecoded || Format != "png") return false;
  if (Pixels.Width > MaxIconSide || Pixels.Height > MaxIconSide) return false;
  Img.Width = Pixels.Width;
  Img.Height = Pixels.Height;
  Img.BitCount = 32;
  Img.Mask.resize(Pixels.Pixels.size());
  for (std::size_t I = 0; I < Pixels.Pixels.size(); ++I) {
    // Clearing the hidden colour of fully transparent pixels makes the test for 0 on the next line
    // the same as a test for alpha 0.
    if (!(Pixels.Pixels[I] >> 24)) Pixels.Pixels[I] = 0;
    Img.Mask[I] = Pixels.Pixels[I] == 0;
  }
  Img.Pixels = std::move(Pixels.Pixels);
  return true;
}

// A BMP image of an icon: header, colours, XOR bits, AND bits.
bool DecodeBmpImage(const Byte* P, std::size_t Size, TIconImage& Img) {
  TBmpImageLayout L;
  if (!ReadBmpImageLayout(P, Size, L)) return false;
  const Integer W = L.Width, H = L.Height;
  // Room for at least one colour is kept even without a palette, since BITMAPINFO itself ends in
  // one entry.
  std::vector<Byte> Info(sizeof(BITMAPINFOHEADER) + std::max<std::size_t>(L.Colors, 1) * 4, 0);
  BITMAPINFOHEADER BH;
  BH.biWidth = W;
  // A positive height makes a bottom-up DIB, the order the rows have in the icon, so the XOR bits
  // can be copied in one block.
  BH.biHeight = H;
  BH.biBitCount = WORD(L.Bits);
  BH.biClrUsed = DWORD(L.Colors);
  std::memcpy(Info.data(), &BH, sizeof(BH));
  std::memcpy(Info.data() + sizeof(BH), P + L.HeaderSize, L.Colors * 4);
  void* Dib = nullptr;
  HBITMAP B = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(Info.data()), DIB_RGB_COLORS, &Dib, nullptr, 0);
  if (!B) return false;
  std::memcpy(Dib, P + L.XorAt, L.XorBytes);
  auto Data = gdi::BitmapDataOf(B);
  // Has to come after the raw bits are copied in and before Row is read. The rows are then read as
  // 32-bit pixels whatever the depth of the icon.
  Data->SyncIn();
  Img.Width = W;
  Img.Height = H;
  Img.Pixels.resize(std::size_t(W) * H);
  Img.Mask.assign(std::size_t(W) * H, 0);
  bool AnyAlpha = false;
  for (Integer Y = 0; Y < H; ++Y) {
    const UInt32* Row = Data->Row(Y);
    for (Integer X = 0; X < W; ++X) {
      Img.Pixels[std::size_t(Y) * W + X] = Row[X];
      AnyAlpha = AnyAlpha || (Row[X] >> 24) != 0;
    }
  }
  DeleteObject(B);
  const std::size_t AndStride = DibImageBytes(W, 1, 1);
  for (Integer Y = 0; Y < H; ++Y) {
    // The mask is stored bottom-up too: with H = 32, picture row 0 comes from stored row 31.
    const Byte* Row = P + L.XorAt + L.XorBytes + AndStride * std::size_t(H - 1 - Y);
    for (Integer X = 0; X < W; ++X) {
      Byte& M = Img.Mask[std::size_t(Y) * W + X];
      // The leftmost pixel is the top bit of its byte: X = 10 reads bit 5 of byte 1.
      if (L.HasAnd) M = (Row[X / 8] >> (7 - X % 8)) & 1;
      else M = (Img.Pixels[std::size_t(Y) * W + X] >> 24) == 0;
    }
  }
  // Alpha 0 throughout: an image of the old kind, its mask says it all.
  Img.BitCount = L.Bits == 32 && AnyAlpha ? 32 : (L.Bits == 32 ? 24 : L.Bits);
  // Must follow the mask loop, which may derive the mask from alpha; with the pixels forced opaque
  // first, such a mask would come out all 0.
  if (!Img.HasAlpha())
    for (UInt32& Px : Img.Pixels) Px |= 0xFF000000u;
  return true;
}

// Of images or directory entries: exact sizes first (more colours better),
// then the smallest larger one, then the largest smaller one.
template <typename T>
std::size_t BestOf(const std::vector<T>& Items, Integer Width, Integer Height) {
  // An empty list also yields 0, so callers must not index with the result unless they know there
  // is an item.
  std::size_t Best = 0;
  // Tuples compare from left to right and the lowest wins. Asked for 32x32 among 16, 48 and 64,
  // the ranks start (2, -256), (1, 2304) and (1, 4096), so 48 is chosen.
  auto Rank = [&](const T& I) {
    const Int64 Area = Int64(I.Width) * I.Height;
    if (I.Width == Width && I.Height == Height) return std::make_tuple(0, Int64(0), -I.BitCount);
    if (I.Width >= Width && I.Height >= Height) return std::make_tuple(1, Area, -I.BitCount);
    // An image that is too small in just one direction lands here as well.
    return std::make_tuple(2, -Area, -I.BitCount);
  };
  // The strict comparison keeps the earlier item when two rank the same.
  for (std::size_t I = 1; I < Items.size(); ++I)
    if (Rank(Items[I]) < Rank(Items[Best])) Best = I;
  return Best;
}

// Nearest-neighbour scaling: no colours are mixed, so pixels and mask bits stay either on or off
// as they were.
TIconImage Scaled(const TIconImage& Src, Integer W, Integer H) {
  if (Src.Width == W && Src.Height == H) return Src;
  TIconImage R;
  R.Width = W;
  R.Height = H;
  R.BitCount = Src.BitCount;
  // The hot spot moves with the picture: 16 in a 32-wide image becomes 24 at width 48.
  R.Hot = POINT(Src.Hot.X * W / std::max(1, Src.Width), Src.Hot.Y * H / std::max(1, Src.Height));
  for (Integer Y = 0; Y < H; ++Y)
    for (Integer X = 0; X < W; ++X) {
      // Integer division rounds down and so stays inside the source: going from 32 to 48 wide, X =
      // 47 reads column 31.
      const std::size_t From = std::size_t(Y * Src.Height / H) * Src.Width + std::size_t(X * Src.Width / W);
      R.Pixels.push_back(Src.Pixels[From]);
      R.Mask.push_back(Src.Mask[From]);
    }
  return R;
}

// Pictures for the standard icons and cursors, drawn once.
TIconImage StandardImage(Integer Id, bool Icon) {
  TIconImage Img;
  const Integer N = 32;
  Img.Width = Img.Height = N;
  Img.BitCount = 32;
  Img.Pixels.assign(N * N, 0);
  // The picture starts fully transparent; the shapes below clear the mask where they paint.
  Img.Mask.assign(N * N, 1);
  UInt32 Color = 0xFFFFFFFFu;
  if (Icon) {
    switch (Id) {
      case 32513: Color = 0xFFD42020u; break;  // hand / error
      case 32514: Color = 0xFF2060D0u; break;  // question
      case 32515: Color = 0xFFF0C000u; break;  // exclamation / warning
      case 32516: Color = 0xFF2060D0u; break;  // asterisk / information
      default: Color = 0xFFFFFFFFu; break;
    }
  }
  for (Integer Y = 0; Y < N; ++Y)
    for (Integer X = 0; X < N; ++X) {
      const std::size_t I = std::size_t(Y) * N + X;
      bool In, Edge;
      if (!Icon) {
        // A cursor: an arrow's triangle.
        In = X <= Y / 2 && Y < 20;
        // Row 10 spans X 0 to 5 with both ends black, and row 19 closes the arrow with a black
        // line.
        Edge = In && (X == 0 || X == Y / 2 || Y == 19);
        if (In) Img.Pixels[I] = Edge ? 0xFF000000u : 0xFFFFFFFFu;
      } else if (Id == 32512 || Id == 32517 || Id == 32518) {
        // The application: a window with a title bar.
        In = X >= 2 && X < 30 && Y >= 4 && Y < 28;
        Edge = In && (X == 2 || X == 29 || Y == 4 || Y == 27);
        if (In) Img.Pixels[I] = Edge ? 0xFF000000u : (Y < 9 ? 0xFF000080u : 0xFFFFFFFFu);
      } else {
        // The half pixel measures from pixel centres, so columns 15 and 16 lie at -0.5 and 0.5 and
        // the disc is symmetric.
        const double DX = X + 0.5 - N / 2.0, DY = Y + 0.5 - N / 2.0, D = std::hypot(DX, DY);
        In = D <= 14;
        Edge = D > 12.8;
        // A white bar four pixels wide, broken by a two-row gap at DY 3.5 and 4.5, which leaves a
        // dot below it.
        const bool Mark = std::abs(DX) < 2 && DY > -9 && DY < 9 && !(DY > 3 && DY < 5);
        if (In) Img.Pixels[I] = Edge ? 0xFF000000u : (Mark ? 0xFFFFFFFFu : Color);
      }
      if (In) Img.Mask[I] = 0;
    }
  return Img;
}

// A 32-bit top-down DIB of the image's pixels.
HBITMAP ImageBitmap(const TIconImage& Img, bool Premultiplied, bool StraightAlpha) {
  BITMAPINFO Info;
  Info.bmiHeader.biWidth = Img.Width;
  // The negative height gives the rows the order of Img.Pixels, so one index serves both in the
  // loop below.
  Info.bmiHeader.biHeight = -Img.Height;
  Info.bmiHeader.biBitCount = 32;
  void* Bits = nullptr;
  HBITMAP B = CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
  if (!B) return nullptr;
  auto* Out = static_cast<UInt32*>(Bits);
  for (std::size_t I = 0; I < Img.Pixels.size(); ++I) {
    const UInt32 Px = Img.Pixels[I];
    // Premultiplied colour is what AlphaBlend expects, and straight alpha is what GetIconInfo
    // returns. Otherwise the top byte is 0, so XORing the bitmap onto the screen touches colour
    // only.
    Out[I] = Premultiplied ? PremultipliedPixel(Px) : StraightAlpha ? Px : (Px & 0xFFFFFF);
  }
  if (auto D = gdi::BitmapDataOf(B)) D->SyncIn();
  return B;
}

// The AND mask as a monochrome bitmap (1 bits white); Xor adds the
// colours' XOR mask below it, for monochrome icons.
HBITMAP MaskBitmap(const TIconImage& Img, bool Xor) {
  const Integer W = Img.Width, H = Img.Height;
  // CreateBitmap takes rows padded to 16 bits: a width of 20 needs 4 bytes, a width of 16 only 2.
  const Integer Stride = (W + 15) / 16 * 2;
  std::vector<Byte> Bits(std::size_t(Stride) * H * (Xor ? 2 : 1), 0);
  for (Integer Y = 0; Y < H; ++Y)
    for (Integer X = 0; X < W; ++X) {
      const std::size_t I = std::size_t(Y) * W + X;
      if (Img.Mask[I]) Bits[std::size_t(Y) * Stride + X / 8] |= Byte(0x80 >> (X % 8));
      // Every colour but black sets the bit; alpha is left out of the test because black pixels
      // may be opaque.
      if (Xor && (Img.Pixels[I] & 0xFFFFFF)) Bits[std::size_t(Y + H) * Stride + X / 8] |= Byte(0x80 >> (X % 8));
    }
  return CreateBitmap(W, Xor ? 2 * H : H, 1, 1, Bits.data());
}

// A file that cannot be opened and an empty file both give no bytes, and LoadImage reports both as
// not found.
TBytes ReadWholeFile(const char* Name) {
  std::ifstream F(Name, std::ios::binary);
  if (!F) return {};
  return TBytes((std::istreambuf_iterator<char>(F)), std::istreambuf_iterator<char>());
}

// The bytes of resource Name of the first type that has it.
bool FindResourceBytes(HINSTANCE Instance, LPCSTR Name, std::initializer_list<TResourceId> Types, TBytes& Out) {
  for (const TResourceId& Type : Types) {
    HRSRC R = FindResource(Instance, TResourceId(Name), Type);
    if (!R) continue;
    // Without an instance the module that has the resource is looked up, as the load and size
    // calls below need the one R belongs to.
    HINSTANCE M = Instance ? Instance : FindResourceModule(TResourceId(Name), Type);
    const auto* Data = static_cast<const Byte*>(LockResource(LoadResource(M, R)));
    const std::size_t Size = SizeofResource(M, R);
    if (!Data) continue;
    // The bytes are copied, so the result does not depend on the resource staying loaded.
    Out.assign(Data, Data + Size);
    return true;
  }
  return false;
}

// Zero sizes together with LR_DEFAULTSIZE make LoadImage use the system's icon size.
HICON IconResourceLoader(HINSTANCE Instance, LPCSTR Name) {
  return static_cast<HICON>(LoadImage(Instance, Name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
}

HCURSOR CursorResourceLoader(HINSTANCE Instance, LPCSTR Name) {
  return static_cast<HCURSOR>(LoadImage(Instance, Name, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
}

// Called for a cursor without a stored picture, the erase simply does nothing.
void IconDestroyed(HCURSOR Cursor) {
  std::lock_guard G(IconLock());
  IconImages().erase(Cursor);
}

// The window layer learns of the images' handles and loaders when the
// library is loaded.
struct THooksInstaller {
  // Runs during static initialisation, so the hooks must not depend on other static objects of
  // this unit; the lock and the table are created on first use for that reason.
  THooksInstaller() {
    SetCursorDestroyHook(IconDestroyed);
    SetIconResourceLoader(IconResourceLoader);
    SetCursorResourceLoader(CursorResourceLoader);
  }
} GHooksInstaller;

}  // namespace

// Width, height and depth come from the image headers, not from the directory's own fields.
// Entries is emptied at once and stays empty on failure, while Cursor changes only on success.
bool ReadIconDirectory(const Byte* Data, std::size_t Size, std::vector<TIconEntry>& Entries, bool& Cursor) {
  Entries.clear();
  if (!Data || Size < 6 || U16(Data) != 0 || (U16(Data + 2) != 1 && U16(Data + 2) != 2)) return false;
  const bool IsCursor = U16(Data + 2) == 2;
  const std::size_t Count = U16(Data + 4);
  // The directory takes 6 bytes plus 16 per image, so three images need at least 54.
  if (Count == 0 || Count > std::size_t(MaxIconImages) || 6 + 16 * Count > Size) return false;
  std::vector<TIconEntry> Out;
  Int64 Pixels = 0;
  for (std::size_t I = 0; I < Count; ++I) {
    const Byte* E = Data + 6 + 16 * I;
    TIconEntry Entry;
    Entry.Bytes = U32(E + 8);
    Entry.Offset = U32(E + 12);
    // The offset is tested first so that the unsigned subtraction cannot wrap around.
    if (Entry.Offset > Size || Entry.Bytes > Size - Entry.Offset || Entry.Bytes < 8) return false;
    const Byte* P = Data + Entry.Offset;
    Entry.Png = PngImageSize(P, Entry.Bytes, Entry.Width, Entry.Height);
    if (Entry.Png) {
      if (Entry.Width > MaxIconSide || Entry.Height > MaxIconSide) return false;
      Entry.BitCount = 32;
    } else {
      TBmpImageLayout L;
      if (!ReadBmpImageLayout(P, Entry.Bytes, L)) return false;
      Entry.Width = L.Width;
      Entry.Height = L.Height;
      Entry.BitCount = L.Bits;
    }
    Pixels += Int64(Entry.Width) * Entry.Height;
    // The limit covers the sum of all images, so a file of many large ones is refused before any
    // pixels are decoded.
    if (Pixels > MaxIconFilePixels) return false;
    // A cursor entry holds its hot spot in these two fields; an icon gets its centre, such as
    // 24,24 for 48x48.
    Entry.Hot = IsCursor ? POINT(Integer(U16(E + 4)), Integer(U16(E + 6))) : POINT(Entry.Width / 2, Entry.Height / 2);
    Out.push_back(Entry);
  }
  Cursor = IsCursor;
  Entries = std::move(Out);
  return true;
}

bool DecodeIconImage(const Byte* Data, std::size_t Size, const TIconEntry& Entry, TIconImage& Image) {
  // Repeated here because the caller may pair an entry with other data than it was read from.
  if (!Data || Entry.Offset > Size || Entry.Bytes > Size - Entry.Offset) return false;
  const Byte* P = Data + Entry.Offset;
  TIconImage Img;
  if (!(Entry.Png ? DecodePngImage(P, Entry.Bytes, Img) : DecodeBmpImage(P, Entry.Bytes, Img))) return false;
  // The header promised this size, and the limits were checked against it.
  if (Img.Width != Entry.Width || Img.Height != Entry.Height) return false;
  // The image itself carries no hot spot, so it comes from the directory entry.
  Img.Hot = Entry.Hot;
  Image = std::move(Img);
  return true;
}

// All or nothing: one image that does not decode fails the whole file and leaves Images empty.
bool DecodeIconFile(const Byte* Data, std::size_t Size, std::vector<TIconImage>& Images, bool& Cursor) {
  Images.clear();
  std::vector<TIconEntry> Entries;
  bool IsCursor = false;
  if (!ReadIconDirectory(Data, Size, Entries, IsCursor)) return false;
  std::vector<TIconImage> Out(Entries.size());
  for (std::size_t I = 0; I < Entries.size(); ++I)
    if (!DecodeIconImage(Data, Size, Entries[I], Out[I])) return false;
  Cursor = IsCursor;
  Images = std::move(Out);
  return true;
}

// Each image is written as a 32-bit BMP whatever its BitCount. Bodies are built first because the
// directory before them needs their sizes. Pixels and Mask must hold Width times Height items.
TBytes EncodeIconFile(const std::vector<TIconImage>& Images, bool Cursor) {
  TBytes B;
  Put16(B, 0);
  Put16(B, Cursor ? 2 : 1);
  Put16(B, UInt32(Images.size()));
  std::vector<TBytes> Bodies;
  for (const TIconImage& Img : Images) {
    TBytes Body;
    const Integer W = Img.Width, H = Img.Height;
    const std::size_t AndStride = std::size_t(DibRowBytes(W, 1));
    Put32(Body, 40);
    Put32(Body, UInt32(W));
    // Doubled to count the mask rows: 32 is written as 64, and ReadBmpImageLayout halves it again.
    Put32(Body, UInt32(2 * H));
    Put16(Body, 1);
    Put16(Body, 32);
    Put32(Body, BI_RGB);
    // For 32x32 this is 4096 bytes of colour plus 128 of mask, 4224 in all.
    Put32(Body, UInt32(std::size_t(W) * H * 4 + AndStride * H));
    for (int I = 0; I < 4; ++I) Put32(Body, 0);
    for (Integer Y = H - 1; Y >= 0; --Y)
      for (Integer X = 0; X < W; ++X) {
        const std::size_t I = std::size_t(Y) * W + X;
        const UInt32 Px = Img.Pixels[I];
        // An image without alpha gets one from its mask, 0 where the screen shows through and 255
        // elsewhere.
        Put32(Body, Img.HasAlpha() ? Px : (Img.Mask[I] ? (Px & 0xFFFFFF) : (Px | 0xFF000000u)));
      }
    for (Integer Y = H - 1; Y >= 0; --Y) {
      std::vector<Byte> Row(AndStride, 0);
      for (Integer X = 0; X < W; ++X)
        if (Img.Mask[std::size_t(Y) * W + X]) Row[std::size_t(X / 8)] |= Byte(0x80 >> (X % 8));
      Body.insert(Body.end(), Row.begin(), Row.end());
    }
    Bodies.push_back(std::move(Body));
  }
  // The first body follows the directory directly, at 38 for two images.
  std::size_t At = 6 + 16 * Images.size();
  for (std::size_t I = 0; I < Images.size(); ++I) {
    const TIconImage& Img = Images[I];
    // One byte cannot hold 256, so the format writes 0 for it.
    B.push_back(Byte(Img.Width >= 256 ? 0 : Img.Width));
    B.push_back(Byte(Img.Height >= 256 ? 0 : Img.Height));
    B.push_back(0);
    B.push_back(0);
    // These two fields are the hot spot in a cursor, but planes and bits per pixel in an icon.
    Put16(B, Cursor ? UInt32(Img.Hot.X) : 1);
    Put16(B, Cursor ? UInt32(Img.Hot.Y) : 32);
    Put32(B, UInt32(Bodies[I].size()));
    Put32(B, UInt32(At));
    At += Bodies[I].size();
  }
  // Must keep the order in which the offsets were counted.
  for (const TBytes& Body : Bodies) B.insert(B.end(), Body.begin(), Body.end());
  return B;
}

std::size_t BestIconImage(const std::vector<TIconImage>& Images, Integer Width, Integer Height) {
  return BestOf(Images, Width, Height);
}

// Works on directory entries, so LoadImage can choose before decoding anything.
std::size_t BestIconImage(const std::vector<TIconEntry>& Entries, Integer Width, Integer Height) {
  return BestOf(Entries, Width, Height);
}

HICON CreateIconFromImage(const TIconImage& Image, bool Icon) {
  // Stored pictures thus have one pixel and one mask item per position, which lets the drawing
  // code index them without further checks.
  if (Image.Width <= 0 || Image.Height <= 0 || Image.Pixels.size() != std::size_t(Image.Width) * Image.Height ||
      Image.Mask.size() != Image.Pixels.size()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  TIconImage Img = Image;
  // An icon's hot spot is its centre whatever the caller passed; only cursors keep their own.
  if (Icon) Img.Hot = POINT(Img.Width / 2, Img.Height / 2);
  HICON H = NewImageCursorHandle(Icon, Img.Hot, SIZE(Img.Width, Img.Height));
  std::lock_guard G(IconLock());
  IconImages()[H] = std::move(Img);
  return H;
}

// Looks for a stored picture first, then for a monochrome cursor's planes, and last draws a
// standard picture. Image receives a copy, so the caller needs no lock to use it.
bool GetIconImage(HICON Icon, TIconImage& Image) {
  {
    std::lock_guard G(IconLock());
    auto It = IconImages().find(Icon);
    if (It != IconImages().end()) {
      Image = It->second;
      return true;
    }
  }
  // The lock has been released here, so the window layer is asked without it.
  TCursorHandleInfo Info;
  if (!GetCursorHandleInfo(Icon, Info)) return false;
  std::vector<BYTE> And, Xor;
  if (GetCursorPlanes(Icon, And, Xor)) {
    // A monochrome cursor: AND keeps the screen, XOR inverts it.
    const Integer W = Info.Size.cx, H = Info.Size.cy, Stride = (W + 15) / 16 * 2;
    // Starts from an empty image because the loop appends, and the caller's may already hold
    // pixels.
    Image = TIconImage();
    Image.Width = W;
    Image.Height = H;
    Image.BitCount = 1;
    Image.Hot = Info.Hot;
    for (Integer Y = 0; Y < H; ++Y)
      for (Integer X = 0; X < W; ++X) {
        const std::size_t At = std::size_t(Y) * Stride + X / 8;
        const Byte Bit = Byte(0x80 >> (X % 8));
        // Bits past the end of a plane count as 0, which gives opaque black.
        const bool A = At < And.size() && (And[At] & Bit), Xr = At < Xor.size() && (Xor[At] & Bit);
        Image.Mask.push_back(A);
        Image.Pixels.push_back(Xr ? 0xFFFFFFFFu : 0xFF000000u);
      }
    return true;
  }
  Image = StandardImage(Info.StandardId, Info.Icon);
  // The arrow drawn by StandardImage has its tip in the top left corner.
  if (!Info.Icon) Image.Hot = POINT(0, 0);
  return true;
}

// Pixels are copied out of both bitmaps, which remain the caller's to delete.
HICON CreateIconIndirect(const ICONINFO* Info) {
  if (!Info || !Info->hbmMask) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto Mask = gdi::BitmapDataOf(Info->hbmMask);
  auto Color = Info->hbmColor ? gdi::BitmapDataOf(Info->hbmColor) : nullptr;
  if (!Mask || (Info->hbmColor && !Color)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  TIconImage Img;
  Img.Width = Color ? Color->Width() : Mask->Width();
  // Without a colour bitmap the mask holds the AND rows above the XOR rows, so a 32x64 mask makes
  // a 32x32 icon.
  Img.Height = Color ? Color->Height() : Mask->Height() / 2;
  if (Img.Width <= 0 || Img.Height <= 0 || Mask->Width() < Img.Width || Mask->Height() < Img.Height) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Mask->BeginPixels();
  // One bitmap may serve as both mask and colour, and is then opened and closed only once.
  if (Color && Color != Mask) Color->BeginPixels();
  auto Bit = [&](Integer X, Integer Y) {
    const UInt32 P = Mask->Row(Y)[X];
    // Counts a pixel as white from half brightness up: 128 in each channel sums to 384 and sets
    // the bit, 127 in each does not.
    return ((P >> 16) & 0xFF) + ((P >> 8) & 0xFF) + (P & 0xFF) >= 384;
  };
  bool AnyAlpha = false;
  for (Integer Y = 0; Y < Img.Height; ++Y)
    for (Integer X = 0; X < Img.Width; ++X) {
      Img.Mask.push_back(Bit(X, Y));
      UInt32 Px;
      if (Color) {
        Px = Color->Row(Y)[X];
        // Only a 32-bit DIB is taken to have alpha; pixels of other bitmaps are made opaque.
        if (!(Color->IsDIB() && Color->BitCount() == 32)) Px |= 0xFF000000u;
        AnyAlpha = AnyAlpha || (Color->IsDIB() && Color->BitCount() == 32 && (Px >> 24));
      } else {
        // The XOR half starts at row Height, so for a 32-high icon row 0 reads mask row 32.
        Px = Bit(X, Y + Img.Height) ? 0xFFFFFFFFu : 0xFF000000u;
      }
      Img.Pixels.push_back(Px);
    }
  if (Color && Color != Mask) Color->EndPixels(false);
  Mask->EndPixels(false);
  Img.BitCount = !Color ? 1 : (AnyAlpha ? 32 : 24);
  // A 32-bit DIB whose alpha is 0 throughout is taken as having none; left alone, all its pixels
  // would count as transparent.
  if (!AnyAlpha)
    for (UInt32& Px : Img.Pixels) Px |= 0xFF000000u;
  Img.Hot = POINT(Integer(Info->xHotspot), Integer(Info->yHotspot));
  return CreateIconFromImage(Img, Info->fIcon != FALSE);
}

// Both bitmaps are newly made for each call and are the caller's to delete.
BOOL GetIconInfo(HICON Icon, ICONINFO* Info) {
  TIconImage Img;
  if (!GetIconImage(Icon, Img)) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return FALSE;
  }
  if (!Info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The picture does not say whether it is an icon or a cursor; the handle does.
  TCursorHandleInfo H;
  GetCursorHandleInfo(Icon, H);
  Info->fIcon = H.Icon ? TRUE : FALSE;
  Info->xHotspot = DWORD(Img.Hot.X);
  Info->yHotspot = DWORD(Img.Hot.Y);
  const bool Mono = Img.BitCount == 1;
  Info->hbmMask = MaskBitmap(Img, Mono);
  // A monochrome icon has no colour bitmap, its XOR bits being the lower half of the mask.
  Info->hbmColor = Mono ? nullptr : ImageBitmap(Img, false, Img.HasAlpha());
  return TRUE;
}

// The copy has its own picture, so destroying the original does not affect it. A standard or
// monochrome cursor becomes an image-backed one this way.
HICON CopyIcon(HICON Icon) {
  TIconImage Img;
  TCursorHandleInfo H;
  if (!GetIconImage(Icon, Img) || !GetCursorHandleInfo(Icon, H)) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return nullptr;
  }
  return CreateIconFromImage(Img, H.Icon);
}

BOOL DrawIconEx(HDC DC, Integer X, Integer Y, HICON Icon, Integer Width, Integer Height, UINT StepIfAniCur,
                HBRUSH FlickerFreeBrush, UINT Flags) {
  (void)StepIfAniCur;
  if (!gdi::FindDC(DC)) return FALSE;
  TIconImage Img;
  if (!GetIconImage(Icon, Img)) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return FALSE;
  }
  // A size of 0 means the system's icon size with DI_DEFAULTSIZE, otherwise the picture's own;
  // each direction is settled separately.
  if (Width == 0) Width = (Flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : Img.Width;
  if (Height == 0) Height = (Flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : Img.Height;
  if (FlickerFreeBrush) {
    const TRect R(X, Y, X + Width, Y + Height);
    FillRect(DC, &R, FlickerFreeBrush);
  }
  // With neither image nor mask asked for, filling the background is all there is to do.
  if (!(Flags & DI_NORMAL)) return TRUE;
  HDC Mem = CreateCompatibleDC(DC);
  const DWORD NoMirror = (Flags & DI_NOMIRROR) ? NOMIRRORBITMAP : 0;
  BOOL Ok = TRUE;
  // Blending needs image and mask together; a request for just one of them takes the raster path
  // even for an image with alpha.
  if (Img.HasAlpha() && (Flags & DI_NORMAL) == DI_NORMAL) {
    HBITMAP B = ImageBitmap(Img, true, true);
    HGDIOBJ Old = SelectObject(Mem, B);
    BLENDFUNCTION Blend;
    Blend.BlendOp = AC_SRC_OVER;
    Blend.SourceConstantAlpha = 255;
    Blend.AlphaFormat = AC_SRC_ALPHA;
    Ok = AlphaBlend(DC, X, Y, Width, Height, Mem, 0, 0, Img.Width, Img.Height, Blend);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(Mem, Old);
    DeleteObject(B);
  } else {
    // The mask keeps the screen where it is set, the image is inverted in.
    const COLORREF Text = SetTextColor(DC, RGB(0, 0, 0)), Back = SetBkColor(DC, RGB(255, 255, 255));
    // A monochrome source takes the text colour for 0 bits and the background colour for 1 bits,
    // hence the black and white set above. SRCAND then blackens the icon's shape and leaves the
    // rest.
    if (Flags & DI_MASK) {
      HBITMAP M = MaskBitmap(Img, false);
      HGDIOBJ Old = SelectObject(Mem, M);
      Ok = StretchBlt(DC, X, Y, Width, Height, Mem, 0, 0, Img.Width, Img.Height,
                      ((Flags & DI_IMAGE) ? SRCAND : SRCCOPY) | NoMirror);
      SelectObject(Mem, Old);
      DeleteObject(M);
    }
    // Comes second because XOR gives the true colours only on the area the mask has just
    // blackened.
    if (Ok && (Flags & DI_IMAGE)) {
      HBITMAP B = ImageBitmap(Img, false, false);
      HGDIOBJ Old = SelectObject(Mem, B);
      Ok = StretchBlt(DC, X, Y, Width, Height, Mem, 0, 0, Img.Width, Img.Height,
                      ((Flags & DI_MASK) ? SRCINVERT : SRCCOPY) | NoMirror);
      SelectObject(Mem, Old);
      DeleteObject(B);
    }
    // The DC is the caller's, so its colours are put back.
    SetTextColor(DC, Text);
    SetBkColor(DC, Back);
  }
  DeleteDC(Mem);
  return Ok;
}

// Draws at the system's icon size, not the picture's own, because both sizes are 0 and
// DI_DEFAULTSIZE is set.
BOOL DrawIcon(HDC DC, Integer X, Integer Y, HICON Icon) {
  return DrawIconEx(DC, X, Y, Icon, 0, 0, 0, nullptr, DI_NORMAL | DI_COMPAT | DI_DEFAULTSIZE);
}

HANDLE LoadImage(HINSTANCE Instance, LPCSTR Name, UINT Type, Integer Width, Integer Height, UINT Flags) {
  if (!Name || Type > IMAGE_CURSOR || Width < 0 || Height < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const bool FromFile = (Flags & LR_LOADFROMFILE) != 0;
  // A numeric name without an instance means one of the system's own pictures; Width, Height and
  // Flags play no part there.
  if (!Instance && !FromFile && IS_INTRESOURCE(Name)) {
    if (Type == IMAGE_ICON) return LoadIcon(nullptr, Name);
    if (Type == IMAGE_CURSOR) return LoadCursor(nullptr, Name);
    return LoadBitmap(nullptr, Name);
  }
  TBytes Data;
  if (FromFile) {
    // A numeric name is not a pointer to text, so it is ruled out before the file is opened.
    if (IS_INTRESOURCE(Name) || (Data = ReadWholeFile(Name)).empty()) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return nullptr;
    }
  } else {
    const bool Found = Type == IMAGE_BITMAP  ? FindResourceBytes(Instance, Name, {RT_BITMAP}, Data)
                       : Type == IMAGE_ICON ? FindResourceBytes(Instance, Name, {RT_GROUP_ICON, RT_ICON}, Data)
                                            : FindResourceBytes(Instance, Name, {RT_GROUP_CURSOR, RT_CURSOR}, Data);
    if (!Found) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
  }
  if (Type == IMAGE_BITMAP) return CreateBitmapFromBmpFile(Data.data(), Data.size());
  std::vector<TIconEntry> Entries;
  bool Cursor = false;
  // File and resource bytes are read alike, so a resource must have the layout of an .ico or .cur
  // file, with offsets counted from its own start.
  if (!ReadIconDirectory(Data.data(), Data.size(), Entries, Cursor)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  // The requested type decides, not the data: a .cur file loaded as IMAGE_ICON becomes an icon
  // with a centred hot spot.
  const bool Icon = Type == IMAGE_ICON;
  if (Flags & LR_DEFAULTSIZE) {
    if (!Width) Width = GetSystemMetrics(Icon ? SM_CXICON : SM_CXCURSOR);
    if (!Height) Height = GetSystemMetrics(Icon ? SM_CYICON : SM_CYCURSOR);
  }
  // Reached with 0 only when no default size was asked for. The first entry exists, since
  // ReadIconDirectory refuses an empty directory.
  if (!Width) Width = Entries[0].Width;
  if (!Height) Height = Entries[0].Height;
  // Only the image that is shown is decoded.
  TIconImage Image;
  if (!DecodeIconImage(Data.data(), Data.size(), Entries[BestIconImage(Entries, Width, Height)], Image)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  // The handle gets exactly the requested size: if 32x32 is asked for and the best image is 48x48,
  // it is shrunk here.
  return CreateIconFromImage(Scaled(Image, Width, Height), Icon);
}

}  // namespace vx
