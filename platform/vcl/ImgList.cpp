/*
 * Keeps a list of equally sized images as 32-bit pixels with straight alpha and draws them through
 * GDI. Bitmaps come in through Slice, which cuts a strip into cells and turns masks and mask
 * colours into alpha. Drawing runs from Draw through DoDraw to DrawEx, which works out the final
 * pixels and has Paint blend them onto the device context. Edits end in Change, which tells the
 * registered change links and then the list's own handler, or waits for EndUpdate while updates
 * are held back. List and link point at each other, so the destructor of either one undoes the
 * connection.
 */
#include "platform/vcl/ImgList.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/RtlConsts.h"
#include "platform/win/Gdi.h"
#include "platform/win/SystemInfo.h"

namespace vx {

VX_IMPLEMENT_CLASS(TChangeLink)
VX_IMPLEMENT_CLASS(TCustomImageList)
VX_IMPLEMENT_CLASS(TImageList)

TChangeLink::~TChangeLink() {
  // The list holds a plain pointer to this link and would call it after its death if it stayed
  // registered.
  if (FSender) FSender->UnRegisterChanges(this);
}

void TChangeLink::Change() {
  if (FOnChange) FOnChange(FSender);
}

namespace {

// Multiplies each colour channel by alpha with rounding, as AlphaBlend expects. A channel of 200
// at alpha 128 becomes (25600 + 127) / 255 = 100.
UInt32 Premultiply(UInt32 P) {
  const UInt32 A = P >> 24;
  if (A == 255) return P;
  auto C = [&](Integer Shift) { return (((P >> Shift) & 0xFF) * A + 127) / 255; };
  return (A << 24) | (C(16) << 16) | (C(8) << 8) | C(0);
}

// A COLORREF has red in its lowest byte, while the stored pixels have blue there, so the channels
// are reassembled in pixel order.
UInt32 Rgb(TColor Color) {
  const COLORREF C = ColorToRGB(Color);
  return (UInt32(GetRValue(C)) << 16) | (UInt32(GetGValue(C)) << 8) | GetBValue(C);
}

}  // namespace

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomImageList::TCustomImageList(TComponent* AOwner, Integer AWidth, Integer AHeight) : TComponent(AOwner) {
  SetSize(AWidth, AHeight);
}

TCustomImageList::~TCustomImageList() {
  // The links outlive the list here; clearing their sender keeps their destructors from calling
  // back into it.
  for (TChangeLink* L : FClients) L->SetSender(nullptr);
}

void TCustomImageList::Assign(TPersistent* Source) {
  // Takes over the settings and pixels but not the registered links, which go on watching this
  // list and hear of the new content through Change.
  if (auto* L = dynamic_cast<TCustomImageList*>(Source)) {
    FWidth = L->FWidth;
    FHeight = L->FHeight;
    FBkColor = L->FBkColor;
    FBlendColor = L->FBlendColor;
    FDrawingStyle = L->FDrawingStyle;
    FImageType = L->FImageType;
    FMasked = L->FMasked;
    FColorDepth = L->FColorDepth;
    FImages = L->FImages;
    Change();
    return;
  }
  TComponent::Assign(Source);
}

void TCustomImageList::SetSize(Integer AWidth, Integer AHeight) {
  if (AWidth <= 0 || AHeight <= 0 || AWidth > 32768 || AHeight > 32768) throw EInvalidOperation(SInvalidImageSize);
  if (AWidth == FWidth && AHeight == FHeight) return;
  FWidth = AWidth;
  FHeight = AHeight;
  // Stored images have exactly FWidth * FHeight pixels, and the drawing code relies on that, so a
  // new size empties the list. Setting the same size again keeps the images.
  FImages.clear();
  Change();
}

// Generates setters that notify only on a real change of value.
#define VX_LIST_PROPERTY(Setter, Type, Field) \
  void TCustomImageList::Setter(Type Value) { \
    if (Value == Field) return;              \
    Field = Value;                           \
    Change();                                \
  }

VX_LIST_PROPERTY(SetBkColor, TColor, FBkColor)
VX_LIST_PROPERTY(SetBlendColor, TColor, FBlendColor)
VX_LIST_PROPERTY(SetDrawingStyle, TDrawingStyle, FDrawingStyle)
VX_LIST_PROPERTY(SetImageType, TImageType, FImageType)
VX_LIST_PROPERTY(SetMasked, bool, FMasked)

#undef VX_LIST_PROPERTY

std::vector<TCustomImageList::TImage> TCustomImageList::Slice(TBitmap* Image, TBitmap* Mask, bool UseMaskColor,
                                                              TColor MaskColor) {
  // Cuts the bitmap into cells from left to right and returns them without touching the list, so
  // callers can check the result first. A missing or empty bitmap gives no cells.
  std::vector<TImage> R;
  if (!Image || Image->Empty()) return R;
  // Work on 32-bit copies: the colour, the alpha when the image has it, and the mask.
  TBitmap Pix;
  Pix.Assign(Image);
  // Read before the conversion to pf32bit, after which the format no longer tells whether the
  // source had alpha.
  const bool HasAlpha = Pix.PixelFormat() == pf32bit && Pix.AlphaFormat() != afIgnored;
  if (Pix.AlphaFormat() == afPremultiplied) Pix.SetAlphaFormat(afDefined);
  Pix.SetPixelFormat(pf32bit);
  std::unique_ptr<TBitmap> M;
  if (Mask && !Mask->Empty() && FMasked) {
    M = std::make_unique<TBitmap>();
    M->Assign(Mask);
    M->SetPixelFormat(pf32bit);
  }
  UInt32 Key = 0;
  if (UseMaskColor) Key = MaskColor == clDefault ? (static_cast<UInt32>(Image->TransparentColor()) & 0xFFFFFF) : Rgb(MaskColor);
  // Only whole cells count: with FWidth 16, a bitmap 40 wide gives two images and its last 8
  // columns are dropped. A bitmap 10 wide still gives one, whose columns 10 to 15 stay
  // transparent.
  const Integer N = std::max(1, Pix.Width() / FWidth);
  for (Integer I = 0; I < N; ++I) {
    TImage Img(std::size_t(FWidth) * FHeight, 0);
    // Rows below FHeight are ignored, and cell rows the bitmap does not reach keep the transparent
    // zero they were created with.
    for (Integer Y = 0; Y < FHeight && Y < Pix.Height(); ++Y) {
      const auto* S = static_cast<const UInt32*>(Pix.ScanLine(Y));
      const UInt32* MS = M && Y < M->Height() ? static_cast<const UInt32*>(M->ScanLine(Y)) : nullptr;
      for (Integer X = 0; X < FWidth; ++X) {
        const Integer SX = I * FWidth + X;
        if (SX >= Pix.Width()) break;
        UInt32 P = S[SX];
        UInt32 A = HasAlpha ? (P >> 24) : 255;
        // Any mask pixel that is not black makes the image pixel transparent. Where the mask is
        // smaller than the image, the image's own alpha stands.
        if (MS && SX < M->Width() && (MS[SX] & 0xFFFFFF) != 0) A = 0;
        if (UseMaskColor && (P & 0xFFFFFF) == Key) A = 0;
        // A fully transparent pixel is stored as plain zero, without a leftover colour.
        Img[std::size_t(Y) * FWidth + X] = A ? ((A << 24) | (P & 0xFFFFFF)) : 0;
      }
    }
    R.push_back(std::move(Img));
  }
  return R;
}

// A strip may add several images; the result is the index of the first, or -1 when there was
// nothing to add.
Integer TCustomImageList::Add(TBitmap* Image, TBitmap* Mask) {
  auto New = Slice(Image, Mask, false, clNone);
  if (New.empty()) return -1;
  const Integer First = Count();
  FImages.insert(FImages.end(), New.begin(), New.end());
  Change();
  return First;
}

Integer TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
  // The mask colour is applied only while FMasked is set; otherwise this adds the same images as
  // Add without a mask.
  auto New = Slice(Image, nullptr, FMasked, MaskColor);
  if (New.empty()) return -1;
  const Integer First = Count();
  FImages.insert(FImages.end(), New.begin(), New.end());
  Change();
  return First;
}

Integer TCustomImageList::AddIcon(TIcon* Image) {
  if (!Image || Image->Empty() || !Image->Bitmap()) return -1;
  // The icon is stretched to the cell size first, so Slice finds exactly one cell. Slice also
  // turns the premultiplied format set here into the straight alpha the list stores.
  TBitmap Scaled(FWidth, FHeight);
  Scaled.SetPixelFormat(pf32bit);
  Scaled.SetAlphaFormat(afPremultiplied);
  Scaled.Canvas()->StretchDraw(TRect(0, 0, FWidth, FHeight), Image->Bitmap());
  return Add(&Scaled, nullptr);
}

void TCustomImageList::AddImages(TCustomImageList* Value) {
  if (!Value || Value->FWidth != FWidth || Value->FHeight != FHeight) return;
  FImages.insert(FImages.end(), Value->FImages.begin(), Value->FImages.end());
  Change();
}

void TCustomImageList::Insert(Integer Index, TBitmap* Image, TBitmap* Mask) {
  // An index equal to Count() is allowed and appends.
  if (Index < 0 || Index > Count()) throw EInvalidOperation(SImageIndexError);
  auto New = Slice(Image, Mask, false, clNone);
  FImages.insert(FImages.begin() + Index, New.begin(), New.end());
  Change();
}

void TCustomImageList::InsertMasked(Integer Index, TBitmap* Image, TColor MaskColor) {
  if (Index < 0 || Index > Count()) throw EInvalidOperation(SImageIndexError);
  auto New = Slice(Image, nullptr, FMasked, MaskColor);
  FImages.insert(FImages.begin() + Index, New.begin(), New.end());
  Change();
}

void TCustomImageList::Replace(Integer Index, TBitmap* Image, TBitmap* Mask) {
  if (Index < 0 || Index >= Count()) throw EInvalidOperation(SReplaceImage);
  auto New = Slice(Image, Mask, false, clNone);
  // Unlike Add, which returns -1, replacing with nothing raises and the old image stays. Of a
  // strip only the first cell is used.
  if (New.empty()) throw EInvalidOperation(SReplaceImage);
  FImages[std::size_t(Index)] = std::move(New.front());
  Change();
}

void TCustomImageList::ReplaceMasked(Integer Index, TBitmap* NewImage, TColor MaskColor) {
  if (Index < 0 || Index >= Count()) throw EInvalidOperation(SReplaceImage);
  auto New = Slice(NewImage, nullptr, FMasked, MaskColor);
  if (New.empty()) throw EInvalidOperation(SReplaceImage);
  FImages[std::size_t(Index)] = std::move(New.front());
  Change();
}

void TCustomImageList::Delete(Integer Index) {
  if (Index < 0 || Index >= Count()) throw EInvalidOperation(SImageIndexError);
  FImages.erase(FImages.begin() + Index);
  Change();
}

void TCustomImageList::Clear() {
  if (FImages.empty()) return;
  FImages.clear();
  Change();
}

void TCustomImageList::Move(Integer CurIndex, Integer NewIndex) {
  if (CurIndex < 0 || CurIndex >= Count() || NewIndex < 0 || NewIndex >= Count())
    throw EInvalidOperation(SImageIndexError);
  if (CurIndex == NewIndex) return;
  // NewIndex is the position after the removal: moving 0 to 2 in A B C D gives B C A D. Because
  // the image is taken out first, the last valid index puts it at the end.
  TImage I = std::move(FImages[std::size_t(CurIndex)]);
  FImages.erase(FImages.begin() + CurIndex);
  FImages.insert(FImages.begin() + NewIndex, std::move(I));
  Change();
}

bool TCustomImageList::GetBitmap(Integer Index, TBitmap* Image) {
  if (!Image || Index < 0 || Index >= Count()) return false;
  // The caller's bitmap is brought to the list's format and size before the rows are copied, and
  // is marked as straight alpha once they are in.
  Image->SetAlphaFormat(afIgnored);
  Image->SetPixelFormat(pf32bit);
  Image->SetSize(FWidth, FHeight);
  const TImage& Img = FImages[std::size_t(Index)];
  for (Integer Y = 0; Y < FHeight; ++Y)
    std::memcpy(Image->ScanLine(Y), Img.data() + std::size_t(Y) * FWidth, std::size_t(FWidth) * 4);
  Image->SetAlphaFormat(afDefined);
  return true;
}

// Blends one cell of pixels onto DC at X, Y. The vector must hold FWidth * FHeight pixels whose
// colours are already multiplied by their alpha.
void TCustomImageList::Paint(HDC DC, Integer X, Integer Y, const std::vector<UInt32>& Premultiplied) {
  BITMAPINFO Info;
  Info.bmiHeader.biWidth = FWidth;
  // A negative height makes the bitmap top-down, matching the row order of the stored pixels, so a
  // single copy suffices.
  Info.bmiHeader.biHeight = -FHeight;
  Info.bmiHeader.biBitCount = 32;
  void* Bits = nullptr;
  HBITMAP B = CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
  if (!B) return;
  std::memcpy(Bits, Premultiplied.data(), Premultiplied.size() * 4);
  HDC Mem = CreateCompatibleDC(nullptr);
  HGDIOBJ Old = SelectObject(Mem, B);
  BLENDFUNCTION F;
  F.AlphaFormat = AC_SRC_ALPHA;
  AlphaBlend(DC, X, Y, FWidth, FHeight, Mem, 0, 0, FWidth, FHeight, F);
  // The bitmap must be out of the device context before it is deleted, since GDI does not delete a
  // selected one.
  SelectObject(Mem, Old);
  DeleteDC(Mem);
  DeleteObject(B);
}

bool TCustomImageList::DrawEx(Integer Index, HDC DC, Integer X, Integer Y, Integer DX, Integer DY, COLORREF Bk,
                              COLORREF Fg, UINT Style, bool Enabled) {
  if (Index < 0 || Index >= Count() || !DC) return false;
  const TImage& Img = FImages[std::size_t(Index)];
  // The clipping below must not leak to the caller, so each return after this point restores the
  // saved state first.
  const Integer SaveLevel = SaveDC(DC);
  // A zero extent means the full cell on that axis: with X 10, DX 0, DY 8 and FWidth 16 the clip
  // runs from 10 to 26 across and 8 rows down. The extents cut the image and do not scale it.
  if (DX > 0 || DY > 0) IntersectClipRect(DC, X, Y, X + (DX > 0 ? DX : FWidth), Y + (DY > 0 ? DY : FHeight));
  const std::size_t N = Img.size();
  std::vector<UInt32> P(N);
  if (Style & ILD_MASK) {
    // The mask: black where the image is, white where it is transparent.
    for (std::size_t I = 0; I < N; ++I) P[I] = (Img[I] >> 24) >= 128 ? 0xFF000000u : 0xFFFFFFFFu;
    Paint(DC, X, Y, P);
    RestoreDC(DC, SaveLevel);
    return true;
  }
  // The background, unless transparent.
  if (!(Style & ILD_TRANSPARENT) && Bk != CLR_NONE) {
    // CLR_DEFAULT stands for the list's own background colour, and clNone there means no fill at
    // all.
    const COLORREF C = Bk == CLR_DEFAULT ? (FBkColor == clNone ? CLR_NONE : ColorToRGB(FBkColor)) : Bk;
    if (C != CLR_NONE) {
      HBRUSH B = CreateSolidBrush(C);
      const TRect R(X, Y, X + FWidth, Y + FHeight);
      FillRect(DC, &R, B);
      DeleteObject(B);
    }
  }
  if (!Enabled) {
    // The classic disabled look: the shape embossed in the 3-D colours.
    const UInt32 Light = Rgb(clBtnHighlight), Shadow = Rgb(clBtnShadow);
    // The highlight goes first, one pixel down and right, and the shadow is painted over it, so
    // only a light edge remains visible. Pixels are either opaque or zero, so they need no
    // premultiplying.
    for (std::size_t I = 0; I < N; ++I) P[I] = (Img[I] >> 24) >= 128 ? (0xFF000000u | Light) : 0;
    Paint(DC, X + 1, Y + 1, P);
    for (std::size_t I = 0; I < N; ++I) P[I] = (Img[I] >> 24) >= 128 ? (0xFF000000u | Shadow) : 0;
    Paint(DC, X, Y, P);
    RestoreDC(DC, SaveLevel);
    return true;
  }
  // Mix is the share of the blend colour in 256ths. It falls back to 0 when the caller passes
  // CLR_NONE, and the image then keeps its colours.
  Integer Mix = 0;
  if (Style & ILD_BLEND50) Mix = 128;
  else if (Style & ILD_BLEND25) Mix = 64;
  UInt32 Blend = 0;
  if (Mix && Fg != CLR_NONE) {
    const COLORREF C = Fg == CLR_DEFAULT ? ColorToRGB(clHighlight) : Fg;
    Blend = (UInt32(GetRValue(C)) << 16) | (UInt32(GetGValue(C)) << 8) | GetBValue(C);
  } else {
    Mix = 0;
  }
  for (std::size_t I = 0; I < N; ++I) {
    UInt32 S = Img[I];
    if (Mix && (S >> 24)) {
      auto Ch = [&](Integer Shift) {
        // With Mix 64, an image channel of 200 and a blend channel of 100 give (200 * 192 + 100 *
        // 64) >> 8 = 175. Alpha is left alone, so the shape does not change.
        return (((S >> Shift) & 0xFF) * UInt32(256 - Mix) + ((Blend >> Shift) & 0xFF) * UInt32(Mix)) >> 8;
      };
      S = (S & 0xFF000000u) | (Ch(16) << 16) | (Ch(8) << 8) | Ch(0);
    }
    // Premultiplying comes after the mix, because the mix works on straight colours.
    P[I] = Premultiply(S);
  }
  Paint(DC, X, Y, P);
  RestoreDC(DC, SaveLevel);
  return true;
}

void TCustomImageList::DoDraw(Integer Index, TCanvas* Canvas, Integer X, Integer Y, UINT Style, bool Enabled) {
  if (!Canvas) return;
  // clNone and clDefault are translated by hand because DrawEx gives their COLORREF counterparts a
  // meaning: no blending, and blending with the highlight colour.
  const COLORREF Fg = FBlendColor == clNone ? CLR_NONE : (FBlendColor == clDefault ? CLR_DEFAULT : ColorToRGB(FBlendColor));
  DrawEx(Index, Canvas->Handle(), X, Y, 0, 0, CLR_DEFAULT, Fg, Style, Enabled);
}

void TCustomImageList::Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index, bool Enabled) {
  Draw(Canvas, X, Y, Index, FDrawingStyle, FImageType, Enabled);
}

void TCustomImageList::Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index, TDrawingStyle ADrawingStyle,
                            TImageType AImageType, bool Enabled) {
  // Indexed by TDrawingStyle, so the entries must keep the order of that enumeration.
  static const UINT Styles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
  // A bad index draws nothing here, whereas the editing methods raise for it; a control may thus
  // draw an item whose image index is -1.
  if (Index < 0 || Index >= Count()) return;
  DoDraw(Index, Canvas, X, Y, Styles[ADrawingStyle] | (AImageType == itMask ? ILD_MASK : 0u), Enabled);
}

void TCustomImageList::RegisterChanges(TChangeLink* Value) {
  if (!Value) return;
  // A link has one sender at a time, so it leaves its former list first. The search below keeps it
  // from being entered twice and then called twice for one change.
  if (Value->Sender() && Value->Sender() != this) Value->Sender()->UnRegisterChanges(Value);
  Value->SetSender(this);
  if (std::find(FClients.begin(), FClients.end(), Value) == FClients.end()) FClients.push_back(Value);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* Value) {
  if (!Value) return;
  FClients.erase(std::remove(FClients.begin(), FClients.end(), Value), FClients.end());
  if (Value->Sender() == this) Value->SetSender(nullptr);
}

// Moves a holder's image list reference, with its link and free notification, from one list to
// another. The result tells whether the reference changed.
bool SetImageListReference(TCustomImageList*& Images, TCustomImageList* Value, TChangeLink* Link, TComponent* Holder) {
  if (Images == Value) return false;
  // The old list is released before Images is overwritten, since afterwards nothing here would
  // still point to it.
  if (Images) {
    Images->UnRegisterChanges(Link);
    Images->RemoveFreeNotification(Holder);
  }
  Images = Value;
  if (Images) {
    Images->RegisterChanges(Link);
    Images->FreeNotification(Holder);
  }
  return true;
}

void TCustomImageList::EndUpdate() {
  // Calls beyond the matching begin are ignored. The count is already zero when Change runs, so
  // the notification gets through, once for however many changes were held back.
  if (FUpdateCount > 0 && --FUpdateCount == 0 && FChangedWhileUpdating) {
    FChangedWhileUpdating = false;
    Change();
  }
}

void TCustomImageList::Change() {
  if (FUpdateCount > 0) {
    FChangedWhileUpdating = true;
    return;
  }
  // A link may unregister itself from its handler: walk a copy.
  const std::vector<TChangeLink*> Clients = FClients;
  // A handler may also remove or destroy other links; looking each one up in the live list again
  // skips those without touching them.
  for (TChangeLink* L : Clients)
    if (std::find(FClients.begin(), FClients.end(), L) != FClients.end()) L->Change();
  if (FOnChange) FOnChange(this);
}

BOOL ImageList_DrawEx(HIMAGELIST List, Integer Index, HDC DC, Integer X, Integer Y, Integer DX, Integer DY,
                      COLORREF Bk, COLORREF Fg, UINT Style) {
  if (!List) return FALSE;
  return List->DrawEx(Index, DC, X, Y, DX, DY, Bk, Fg, Style) ? TRUE : FALSE;
}

Integer ImageList_GetImageCount(HIMAGELIST List) { return List ? List->Count() : 0; }

}  // namespace vx
