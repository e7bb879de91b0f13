// The PNG, JPEG and GIF graphics: decoded by the image file readers of
// platform/win, written through gdk-pixbuf and the GIF encoder below.

#include "platform/vcl/Imaging.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/ImageCodecs.h"
#include "platform/win/ImageFiles.h"

namespace vx {

VX_IMPLEMENT_CLASS(TImageFile)
VX_IMPLEMENT_CLASS(TPngImage)
VX_IMPLEMENT_CLASS(TJPEGImage)
VX_IMPLEMENT_CLASS(TGIFImage)

void DecodeImage(const Byte* Data, std::size_t Size, TBitmap& Out, String& Format) {
  // Decoding fills a separate pixel buffer, and both failure cases throw before the first call on
  // Out; a call on Out moved above the switch would break the promise that a failed decode changes
  // nothing.
  TImagePixels Image;
  switch (DecodeImageFile(Data, Size, Image, Format)) {
    case ifrDecoded: break;
    case ifrTooLarge: throw EInvalidGraphic(SInvalidImageSize);
    default: throw EInvalidGraphic(SInvalidImage);
  }
  // Out stays afIgnored while its format, size and rows are set up; its final alpha format is
  // chosen only once the pixels are in place.
  Out.SetAlphaFormat(afIgnored);
  Out.SetPixelFormat(pf32bit);
  Out.SetSize(Image.Width, Image.Height);
  // The decoded rows lie one after another, Width four-byte pixels each, while the bitmap says
  // through ScanLine where each of its rows is. With Width 10, row 2 starts at pixel 20 and 40
  // bytes are copied.
  for (Integer Y = 0; Y < Image.Height; ++Y)
    std::memcpy(Out.ScanLine(Y), Image.Pixels.data() + std::size_t(Y) * std::size_t(Image.Width),
                std::size_t(Image.Width) * 4);
  // Without transparency the top byte is forced to 255, so code that reads it as alpha later still
  // finds an opaque pixel.
  if (!Image.Alpha)
    for (Integer Y = 0; Y < Image.Height; ++Y) {
      auto* Row = static_cast<UInt32*>(Out.ScanLine(Y));
      for (Integer X = 0; X < Image.Width; ++X) Row[X] |= 0xFF000000u;
    }
  Out.SetAlphaFormat(Image.Alpha ? afDefined : afIgnored);
}

// Converts a copy of the bitmap to an RGBA pixbuf and lets gdk-pixbuf write that to memory. The
// caller's bitmap keeps its formats, and Out is assigned only after a successful save.
bool EncodeImage(TBitmap& Bitmap, const char* Format, Integer Quality, TBytes& Out) {
  if (Bitmap.Empty()) return false;
  TBitmap Copy;
  Copy.Assign(&Bitmap);
  // This must be read before SetPixelFormat below: afterwards the copy is pf32bit whatever the
  // source was, and the test would no longer tell whether the fourth byte held real alpha.
  const bool Alpha = Copy.PixelFormat() == pf32bit && Copy.AlphaFormat() != afIgnored;
  // A pixbuf holds straight alpha, so premultiplied colours must not reach the loop below.
  if (Copy.AlphaFormat() == afPremultiplied) Copy.SetAlphaFormat(afDefined);
  Copy.SetPixelFormat(pf32bit);
  const Integer W = Copy.Width(), H = Copy.Height();
  GdkPixbuf* P = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, W, H);
  if (!P) return false;
  guchar* Pixels = gdk_pixbuf_get_pixels(P);
  const Integer Stride = gdk_pixbuf_get_rowstride(P);
  for (Integer Y = 0; Y < H; ++Y) {
    const Byte* S = static_cast<const Byte*>(Copy.ScanLine(Y));
    // The row stride may be larger than W * 4 because of padding, so each destination row is
    // located by the stride and not by running on from the previous one.
    guchar* D = Pixels + std::size_t(Y) * Stride;
    for (Integer X = 0; X < W; ++X, S += 4, D += 4) {
      // The bitmap's bytes run blue, green, red, alpha; the pixbuf wants red first, so the outer
      // two colour bytes change places.
      D[0] = S[2];
      D[1] = S[1];
      D[2] = S[0];
      D[3] = Alpha ? S[3] : 255;
    }
  }
  gchar* Buffer = nullptr;
  gsize Size = 0;
  GError* Error = nullptr;
  gboolean Ok;
  const String Q = std::to_string(std::clamp(Quality, 1, 100));
  if (std::strcmp(Format, "jpeg") == 0) {
    GdkPixbuf* Rgb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, W, H);
    // JPEG has no alpha, so the image is laid over a checkerboard whose two colours are both
    // white: clear pixels turn white and half-clear black ones mid grey. The scale of 1 keeps
    // every pixel in its place.
    gdk_pixbuf_composite_color(P, Rgb, 0, 0, W, H, 0, 0, 1, 1, GDK_INTERP_NEAREST, 255, 0, 0, 1, 0xFFFFFF, 0xFFFFFF);
    Ok = gdk_pixbuf_save_to_buffer(Rgb, &Buffer, &Size, "jpeg", &Error, "quality", Q.c_str(), nullptr);
    g_object_unref(Rgb);
  } else {
    Ok = gdk_pixbuf_save_to_buffer(P, &Buffer, &Size, Format, &Error, nullptr);
  }
  g_object_unref(P);
  if (Error) g_clear_error(&Error);
  if (!Ok) return false;
  // The buffer belongs to GLib, so its bytes are copied into Out before g_free. On a failed save
  // there is no buffer to release, which is why the return above needs no g_free.
  Out.assign(reinterpret_cast<Byte*>(Buffer), reinterpret_cast<Byte*>(Buffer) + Size);
  g_free(Buffer);
  return true;
}

// ---------------------------------------------------------------------------
// TImageFile

TImageFile::TImageFile() = default;
TImageFile::~TImageFile() = default;

bool TImageFile::GetEmpty() const { return !FBitmap || FBitmap->Empty(); }
Integer TImageFile::GetWidth() const { return FBitmap ? FBitmap->Width() : 0; }
Integer TImageFile::GetHeight() const { return FBitmap ? FBitmap->Height() : 0; }
bool TImageFile::GetTransparent() const { return FBitmap && FBitmap->AlphaFormat() != afIgnored; }

// Changes made through Bitmap() count as changes of the image.
void TImageFile::Adopt(std::unique_ptr<TBitmap> B) {
  // The handler captures this, which is sound because the bitmap is owned here. Callers fill the
  // bitmap before handing it over, so filling it does not count as a change. A null B leaves the
  // image empty.
  FBitmap = std::move(B);
  if (FBitmap)
    FBitmap->SetOnChange([this](TObject*) {
      FChangedSinceLoad = true;
      Changed(this);
    });
}

void TImageFile::SetSize(Integer AWidth, Integer AHeight) {
  if (!FBitmap) {
    auto B = std::make_unique<TBitmap>();
    B->SetPixelFormat(pf32bit);
    Adopt(std::move(B));
  }
  FBitmap->SetSize(AWidth, AHeight);
  FChangedSinceLoad = true;
  Changed(this);
}

void TImageFile::Assign(TPersistent* Source) {
  // An image of this family brings its bitmap and perhaps its file bytes. The copy is finished
  // before Adopt replaces the old bitmap, so assigning an image to itself works too.
  if (auto* I = dynamic_cast<TImageFile*>(Source)) {
    std::unique_ptr<TBitmap> B;
    if (I->FBitmap) {
      B = std::make_unique<TBitmap>();
      B->Assign(I->FBitmap.get());
    }
    Adopt(std::move(B));
    // The kept file is taken over only between equal classes; otherwise WriteOriginal could put
    // PNG bytes into what is saved as a JPEG. With no file kept, the image counts as changed and
    // saving encodes it.
    FOriginal = I->ClassType() == ClassType() ? I->FOriginal : TBytes();
    FChangedSinceLoad = I->FChangedSinceLoad || FOriginal.empty();
    Changed(this);
    return;
  }
  // Any other graphic is converted through TBitmap. There is no file to keep, so the next save has
  // to encode.
  if (auto* G = dynamic_cast<TGraphic*>(Source)) {
    auto B = std::make_unique<TBitmap>();
    B->Assign(G);
    Adopt(std::move(B));
    FOriginal.clear();
    FChangedSinceLoad = true;
    Changed(this);
    return;
  }
  TGraphic::Assign(Source);
}

void TImageFile::AssignTo(TPersistent* Dest) {
  if (auto* B = dynamic_cast<TBitmap*>(Dest)) {
    if (FBitmap) B->Assign(FBitmap.get());
    else B->Assign(nullptr);
    return;
  }
  TGraphic::AssignTo(Dest);
}

// Reads everything from the stream's current position to its end. The new bitmap is adopted only
// after decoding succeeds, so a failed load keeps the former image and its file bytes.
void TImageFile::LoadFromStream(TStream* Stream) {
  GuardGraphic([&] {
    if (!Stream) throw EArgumentNilException(SParamIsNil, {"Stream"});
    // A position past the end counts as no data; without the lower bound the negative difference
    // would become a huge size.
    TBytes Data(static_cast<std::size_t>(std::max<Int64>(0, Stream->Size() - Stream->Position())));
    if (!Data.empty()) Stream->ReadBuffer(Data.data(), static_cast<Int64>(Data.size()));
    auto B = std::make_unique<TBitmap>();
    String Kind;
    // DecodeImage reads several formats, so this check is what makes a TPngImage refuse a JPEG
    // file. It also ensures that FOriginal matches the class that will write it back.
    if (!Recognise(Data.data(), Data.size())) throw EInvalidGraphic(SInvalidImage);
    DecodeImage(Data.data(), Data.size(), *B, Kind);
    Adopt(std::move(B));
    FOriginal = std::move(Data);
    Changed(this);
    FChangedSinceLoad = false;
  });
}

bool TImageFile::WriteOriginal(TStream* Stream) {
  // False means that nothing was written and the caller must encode. Writing the kept bytes back
  // spares a JPEG a second lossy compression.
  if (FChangedSinceLoad || FOriginal.empty()) return false;
  Stream->WriteBuffer(FOriginal.data(), static_cast<Int64>(FOriginal.size()));
  return true;
}

void TImageFile::Draw(TCanvas* ACanvas, const TRect& R) {
  if (FBitmap) ACanvas->StretchDraw(R, FBitmap.get());
}

void TImageFile::DrawTransparent(TCanvas* ACanvas, const TRect& R, Byte Opacity) {
  if (FBitmap) ACanvas->StretchDraw(R, FBitmap.get(), Opacity);
}

// ---------------------------------------------------------------------------
// The formats

bool TPngImage::IsPng(const Byte* Data, std::size_t Size) { return ImageFileFormat(Data, Size) == "png"; }

bool TJPEGImage::IsJpeg(const Byte* Data, std::size_t Size) { return ImageFileFormat(Data, Size) == "jpeg"; }

bool TGIFImage::IsGif(const Byte* Data, std::size_t Size) { return ImageFileFormat(Data, Size) == "gif"; }

void TPngImage::SaveToStream(TStream* Stream) {
  if (!Stream) throw EArgumentNilException(SParamIsNil, {"Stream"});
  // An empty image writes nothing and raises nothing. WriteOriginal comes before the encoder, so
  // an unchanged image goes out byte for byte.
  if (Empty() || WriteOriginal(Stream)) return;
  TBytes Data;
  if (!EncodeImage(*FBitmap, "png", 0, Data)) throw EInvalidGraphicOperation(SUnsupportedImageSave);
  Stream->WriteBuffer(Data.data(), static_cast<Int64>(Data.size()));
}

void TJPEGImage::SaveToStream(TStream* Stream) {
  if (!Stream) throw EArgumentNilException(SParamIsNil, {"Stream"});
  if (Empty() || WriteOriginal(Stream)) return;
  TBytes Data;
  // FQuality matters only here, when the image is encoded again; an unchanged loaded file has
  // already gone out as it was.
  if (!EncodeImage(*FBitmap, "jpeg", FQuality, Data)) throw EInvalidGraphicOperation(SUnsupportedImageSave);
  Stream->WriteBuffer(Data.data(), static_cast<Int64>(Data.size()));
}

namespace {

// GIF's variable-length codes, least significant bit first, in sub-blocks.
class TLzwOut {
 public:
  explicit TLzwOut(TBytes& AOut) : Out(AOut) {}
  void Code(UInt32 C, Integer Bits) {
    // At most 7 bits are left over from the previous call and a code has at most 12, so 19 bits
    // are the most Acc holds here. A new code goes above the waiting bits, and full bytes leave
    // from the bottom.
    Acc |= C << Count;
    Count += Bits;
    while (Count >= 8) {
      Put(static_cast<vx::Byte>(Acc & 0xFF));
      Acc >>= 8;
      Count -= 8;
    }
  }
  void Finish() {
    // The last partial byte goes out with zero bits on top, then the pending sub-block, then the
    // zero length that ends the data. Finish must be called once, after the last code.
    if (Count > 0) Put(static_cast<vx::Byte>(Acc & 0xFF));
    Flush();
    Out.push_back(0);
  }

 private:
  void Put(vx::Byte B) {
    Block.push_back(B);
    // A sub-block's length is stored in one byte, so 255 is the most it can hold.
    if (Block.size() == 255) Flush();
  }
  void Flush() {
    if (Block.empty()) return;
    Out.push_back(static_cast<vx::Byte>(Block.size()));
    Out.insert(Out.end(), Block.begin(), Block.end());
    Block.clear();
  }
  TBytes& Out;
  std::vector<vx::Byte> Block;
  UInt32 Acc = 0;
  Integer Count = 0;
};

// Each code stands for the longest run of indexes already in the dictionary, and the run plus the
// next index becomes a new entry. For indexes 1 1 1 1 with MinCodeSize 2, Clear is 4, Eoi 5 and
// the first free code 6; the output is 4, 1, 6, 1, 5, the last in 4 bits. Each index must be below
// Clear.
void LzwEncode(const std::vector<Byte>& Indexes, Integer MinCodeSize, TBytes& Out) {
  TLzwOut W(Out);
  const UInt32 Clear = 1u << MinCodeSize, Eoi = Clear + 1;
  std::unordered_map<UInt32, UInt32> Dict;
  Integer Size = MinCodeSize + 1;
  UInt32 Next = Eoi + 1;
  W.Code(Clear, Size);
  if (Indexes.empty()) {
    W.Code(Eoi, Size);
    W.Finish();
    return;
  }
  UInt32 Prefix = Indexes[0];
  for (std::size_t I = 1; I < Indexes.size(); ++I) {
    // The prefix code is below 4096 and the index fills the low 8 bits, so each pair has its own
    // key.
    const UInt32 Key = (Prefix << 8) | Indexes[I];
    auto It = Dict.find(Key);
    if (It != Dict.end()) {
      Prefix = It->second;
      continue;
    }
    W.Code(Prefix, Size);
    Dict.emplace(Key, Next);
    // The decoder widens its codes one code later than it learns the entry.
    if (Next == (1u << Size) && Size < 12) ++Size;
    // Codes have at most 12 bits, so the dictionary restarts before code 4096 is needed. Clear is
    // still written in the old width; only then do both sides go back to the starting one.
    if (++Next == 4096) {
      W.Code(Clear, Size);
      Dict.clear();
      Size = MinCodeSize + 1;
      Next = Eoi + 1;
    }
    Prefix = Indexes[I];
  }
  W.Code(Prefix, Size);
  // Reading the last code, the decoder learns its last entry and may widen.
  if (Next == (1u << Size) && Size < 12) ++Size;
  W.Code(Eoi, Size);
  W.Finish();
}

void Put16(TBytes& B, Integer V) {
  B.push_back(static_cast<Byte>(V & 0xFF));
  B.push_back(static_cast<Byte>((V >> 8) & 0xFF));
}

// A GIF of the bitmap: its own colours when there are at most 256 (one
// kept for transparency), else the 216 web-safe colours; pixels with
// alpha below one half are transparent.
TBytes EncodeGif(const TBitmap& Source) {
  TBitmap Copy;
  Copy.Assign(const_cast<TBitmap*>(&Source));
  // As in EncodeImage, the alpha test must precede the conversion to pf32bit.
  const bool Alpha = Copy.PixelFormat() == pf32bit && Copy.AlphaFormat() != afIgnored;
  if (Copy.AlphaFormat() == afPremultiplied) Copy.SetAlphaFormat(afDefined);
  Copy.SetPixelFormat(pf32bit);
  const Integer W = Copy.Width(), H = Copy.Height();
  std::vector<UInt32> Pixels(std::size_t(W) * H);
  bool AnyTransparent = false;
  for (Integer Y = 0; Y < H; ++Y) {
    const auto* Row = static_cast<const UInt32*>(Copy.ScanLine(Y));
    for (Integer X = 0; X < W; ++X) {
      const UInt32 P = Row[X];
      const bool Clear = Alpha && (P >> 24) < 128;
      AnyTransparent = AnyTransparent || Clear;
      // All ones marks a transparent pixel. It cannot clash with a colour, since colours keep only
      // their low 24 bits, so white is 0x00FFFFFF.
      Pixels[std::size_t(Y) * W + X] = Clear ? 0xFFFFFFFFu : (P & 0xFFFFFF);
    }
  }
  std::vector<UInt32> Palette;
  std::unordered_map<UInt32, Byte> IndexOf;
  // A transparent pixel needs a palette entry of its own, which leaves 255 for colours. The 256th
  // colour then already switches to the fixed palette.
  const std::size_t Room = AnyTransparent ? 255 : 256;
  bool Exact = true;
  for (UInt32 P : Pixels) {
    if (P == 0xFFFFFFFFu || IndexOf.count(P)) continue;
    if (Palette.size() == Room) {
      Exact = false;
      break;
    }
    IndexOf[P] = static_cast<Byte>(Palette.size());
    Palette.push_back(P);
  }
  if (!Exact) {
    Palette.clear();
    for (Integer R = 0; R < 6; ++R)
      for (Integer G = 0; G < 6; ++G)
        for (Integer B = 0; B < 6; ++B) Palette.push_back(UInt32(R * 51) << 16 | UInt32(G * 51) << 8 | UInt32(B * 51));
  }
  // The transparent entry comes right after the colours: index 216 with the fixed palette, at most
  // 255 with the image's own. The value is used only when AnyTransparent holds.
  const Byte Transparent = static_cast<Byte>(Palette.size());
  if (AnyTransparent) Palette.push_back(0);
  // Bits is the smallest exponent, at least 1, whose power of two holds the palette: 5 colours
  // give 3, and 217 entries give 8.
  Integer Bits = 1;
  while ((std::size_t(1) << Bits) < Palette.size()) ++Bits;
  std::vector<Byte> Indexes(Pixels.size());
  for (std::size_t I = 0; I < Pixels.size(); ++I) {
    const UInt32 P = Pixels[I];
    if (P == 0xFFFFFFFFu) Indexes[I] = Transparent;
    else if (Exact) Indexes[I] = IndexOf[P];
    else {
      // Rounds a channel to the nearest of the six levels 0, 51 to 255: 25 gives 0, 26 gives 1 and
      // 255 gives 5. The weights 36, 6 and 1 follow the order in which the loops above filled the
      // palette.
      auto Step = [](UInt32 C) { return (C + 25) / 51; };
      Indexes[I] = static_cast<Byte>(Step((P >> 16) & 0xFF) * 36 + Step((P >> 8) & 0xFF) * 6 + Step(P & 0xFF));
    }
  }
  TBytes Out = {'G', 'I', 'F', '8', '9', 'a'};
  Put16(Out, W);
  Put16(Out, H);
  // Announces a global colour table and its size as an exponent less one. With Bits 3 the byte is
  // 0xA2 and the table has 8 entries.
  Out.push_back(static_cast<Byte>(0x80 | ((Bits - 1) << 4) | (Bits - 1)));
  Out.push_back(0);
  Out.push_back(0);
  // The table must have exactly the announced length, so entries beyond the palette are written as
  // black.
  for (Integer I = 0; I < (1 << Bits); ++I) {
    const UInt32 C = std::size_t(I) < Palette.size() ? Palette[std::size_t(I)] : 0;
    Out.push_back(static_cast<Byte>(C >> 16));
    Out.push_back(static_cast<Byte>(C >> 8));
    Out.push_back(static_cast<Byte>(C));
  }
  if (AnyTransparent) {
    // The graphic control extension, which names the transparent index, has to stand before the
    // image it applies to.
    const Byte Gce[] = {0x21, 0xF9, 4, 1, 0, 0, Transparent, 0};
    Out.insert(Out.end(), Gce, Gce + 8);
  }
  Out.push_back(0x2C);
  Put16(Out, 0);
  Put16(Out, 0);
  Put16(Out, W);
  Put16(Out, H);
  Out.push_back(0);
  // GIF asks for a minimum code size of at least 2, even when the palette has only two entries.
  const Integer MinCodeSize = std::max<Integer>(2, Bits);
  Out.push_back(static_cast<Byte>(MinCodeSize));
  LzwEncode(Indexes, MinCodeSize, Out);
  Out.push_back(0x3B);
  return Out;
}

}  // namespace

void TGIFImage::SaveToStream(TStream* Stream) {
  if (!Stream) throw EArgumentNilException(SParamIsNil, {"Stream"});
  if (Empty() || WriteOriginal(Stream)) return;
  const TBytes Data = EncodeGif(*FBitmap);
  Stream->WriteBuffer(Data.data(), static_cast<Int64>(Data.size()));
}

namespace {

// The formats join TPicture's registry when the library loads.
struct TImagingRegistrar {
  // Ties each extension to its class and to a test of the file's content. JPEG is entered twice
  // because both spellings of its extension are in use.
  TImagingRegistrar() {
    TPicture::RegisterFileFormat("png", SPNGImage, TPngImage::StaticClass(), &TPngImage::IsPng);
    TPicture::RegisterFileFormat("jpg", SJPEGImage, TJPEGImage::StaticClass(), &TJPEGImage::IsJpeg);
    TPicture::RegisterFileFormat("jpeg", SJPEGImage, TJPEGImage::StaticClass(), &TJPEGImage::IsJpeg);
    TPicture::RegisterFileFormat("gif", SGIFImage, TGIFImage::StaticClass(), &TGIFImage::IsGif);
  }
} GImagingRegistrar;

}  // namespace

}  // namespace vx
