#pragma once
// Shared by the drawing tests of the tool controls: a bitmap to paint on
// whose pixels are read back, and style services that report themes and
// record what they are asked to draw.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"

namespace vx::test {

constexpr TColor Rgb(Byte R, Byte G, Byte B) { return TColor(R | (G << 8) | (B << 16)); }

// A 32-bit bitmap filled with one colour.
class TPaintBitmap {
 public:
  TPaintBitmap(Integer W, Integer H, TColor Background = clWhite) : FBitmap(std::make_unique<TBitmap>()) {
    FBitmap->SetPixelFormat(pf32bit);
    FBitmap->SetSize(W, H);
    Clear(Background);
  }
  TCanvas* Canvas() const { return FBitmap->Canvas(); }
  TBitmap* Bitmap() const { return FBitmap.get(); }
  Integer Width() const { return FBitmap->Width(); }
  Integer Height() const { return FBitmap->Height(); }
  void Clear(TColor C) {
    Canvas()->Brush()->SetColor(C);
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->FillRect(TRect(0, 0, Width(), Height()));
  }
  TColor Pixel(Integer X, Integer Y) const {
    const UInt32 P = static_cast<const UInt32*>(FBitmap->ScanLine(Y))[X];
    return Rgb((P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF);
  }
  Integer Count(const TRect& R, TColor C) const {
    Integer N = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X) N += Pixel(X, Y) == C;
    return N;
  }
  Integer Count(TColor C) const { return Count(TRect(0, 0, Width(), Height()), C); }
  // Pixels that are not C.
  Integer CountOther(const TRect& R, TColor C) const {
    return R.Width() * R.Height() - Count(R, C);
  }
  // The bounding box of the pixels that differ from Background.
  TRect InkBounds(TColor Background = clWhite) const {
    TRect B(Width(), Height(), -1, -1);
    for (Integer Y = 0; Y < Height(); ++Y)
      for (Integer X = 0; X < Width(); ++X)
        if (Pixel(X, Y) != Background) {
          B.Left = std::min(B.Left, X);
          B.Top = std::min(B.Top, Y);
          B.Right = std::max(B.Right, X + 1);
          B.Bottom = std::max(B.Bottom, Y + 1);
        }
    return B.Right < 0 ? TRect(0, 0, 0, 0) : B;
  }
  // Whether R of this bitmap has the same pixels as R of Other.
  bool SamePixels(const TPaintBitmap& Other, const TRect& R) const {
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X)
        if (Pixel(X, Y) != Other.Pixel(X, Y)) return false;
    return true;
  }

 private:
  std::unique_ptr<TBitmap> FBitmap;
};

// Style services with visual themes on: every element is painted as a
// solid rectangle of a colour made from its class, part and state, and each
// call is recorded.
class TRecordingThemeStyle : public TCustomStyleServices {
 public:
  struct TCall {
    TThemedElementDetails Details;
    TRect R;
  };
  using TCustomStyleServices::GetElementSize;
  bool Available() const override { return true; }
  bool Enabled() const override { return true; }
  static TColor ElementColor(const TThemedElementDetails& D) {
    return Rgb(static_cast<Byte>(40 + D.Element * 5), static_cast<Byte>(D.Part * 20), static_cast<Byte>(D.State * 30));
  }
  bool DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R, const TRect* ClipRect,
                   Integer) override {
    Calls.push_back(TCall{Details, R});
    TRect Fill = R;
    if (ClipRect) Fill = TRect::Intersect(R, *ClipRect);
    HBRUSH B = CreateSolidBrush(static_cast<COLORREF>(ElementColor(Details)));
    FillRect(DC, &Fill, B);
    DeleteObject(B);
    return true;
  }
  bool GetElementSize(HDC, const TThemedElementDetails& Details, TElementSize, TSize& Result, Integer) override {
    SizeAsked.push_back(Details);
    Result = ElementSize;
    return true;
  }
  bool HasTransparentParts(const TThemedElementDetails&) const override { return false; }
  std::vector<TCall> Calls;
  std::vector<TThemedElementDetails> SizeAsked;
  TSize ElementSize{11, 10};
};

// Installs the recording theme for the lifetime of the object.
class TThemeScope {
 public:
  TThemeScope() {
    auto S = std::make_unique<TRecordingThemeStyle>();
    FStyle = S.get();
    SetStyleServices(std::move(S));
  }
  ~TThemeScope() { SetStyleServices(nullptr); }
  TThemeScope(const TThemeScope&) = delete;
  TThemeScope& operator=(const TThemeScope&) = delete;
  TRecordingThemeStyle* Style() const { return FStyle; }

 private:
  TRecordingThemeStyle* FStyle;
};

}  // namespace vx::test
