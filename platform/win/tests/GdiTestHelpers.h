/*
 * Gives drawing tests a bitmap they can paint through a DC and then inspect pixel by pixel. GDI
 * calls go through the DC into the DIB section, while clearing, counting and bounding read or
 * write the same memory directly, so the DC's clip, mapping and layout do not affect them.
 * Coordinates are in device pixels with y = 0 at the top, whichever way the rows are stored.
 */
#pragma once
// Shared by the drawing tests: a 32-bit DIB section selected into a memory
// DC, with its pixels readable as COLORREF values.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/win/Gdi.h"

namespace vx::testing {

class TDibCanvas {
 public:
  TDibCanvas(Integer AWidth, Integer AHeight, COLORREF Background = RGB(255, 255, 255), bool TopDown = true)
      : FWidth(AWidth), FHeight(AHeight), FTopDown(TopDown) {
    BITMAPINFO Info;
    Info.bmiHeader.biWidth = AWidth;
    // A negative height stores the top row first, a positive one the bottom row first.
    Info.bmiHeader.biHeight = TopDown ? -AHeight : AHeight;
    Info.bmiHeader.biBitCount = 32;
    FBitmap = CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, reinterpret_cast<void**>(&FBits), nullptr, 0);
    FDC = CreateCompatibleDC(nullptr);
    FOld = SelectObject(FDC, FBitmap);
    Clear(Background);
  }
  // The bitmap can be deleted only once no DC has it selected, and its pixel memory goes with it,
  // so FBits ends here too.
  ~TDibCanvas() {
    SelectObject(FDC, FOld);
    DeleteDC(FDC);
    DeleteObject(FBitmap);
  }
  // A copy would delete the same handles a second time.
  TDibCanvas(const TDibCanvas&) = delete;
  TDibCanvas& operator=(const TDibCanvas&) = delete;

  HDC DC() const { return FDC; }
  HBITMAP Bitmap() const { return FBitmap; }
  Integer Width() const { return FWidth; }
  Integer Height() const { return FHeight; }

  void Clear(COLORREF C) {
    for (Integer Y = 0; Y < FHeight; ++Y)
      for (Integer X = 0; X < FWidth; ++X) Raw(X, Y) = 0xFF000000u | (GetRValue(C) << 16) | (GetGValue(C) << 8) | GetBValue(C);
  }
  // There is no range check: X and Y must lie inside the canvas, and so must a rectangle given to
  // Count. In a bottom-up canvas of height 40, y = 0 is row 39.
  UInt32& Raw(Integer X, Integer Y) {
    const Integer Row = FTopDown ? Y : FHeight - 1 - Y;
    return FBits[std::size_t(Row) * FWidth + X];
  }
  COLORREF Pixel(Integer X, Integer Y) {
    const UInt32 P = Raw(X, Y);
    // The DIB holds red in bits 16 to 23 and a COLORREF holds it in the lowest byte, so the
    // channels are swapped over. The top byte is dropped.
    return RGB((P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF);
  }
  // How many pixels of the rectangle have colour C.
  Integer Count(const TRect& R, COLORREF C) {
    Integer N = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X) N += Pixel(X, Y) == C;
    return N;
  }
  Integer Count(COLORREF C) { return Count(TRect(0, 0, FWidth, FHeight), C); }
  // The bounding box of the pixels of colour C.
  TRect Bounds(COLORREF C) {
    // Starts inside out, so the first match sets all four sides: a lone pixel at (3, 4) gives (3,
    // 4, 4, 5). Without a match Left stays greater than Right and the result is an empty
    // rectangle.
    TRect R(FWidth, FHeight, 0, 0);
    for (Integer Y = 0; Y < FHeight; ++Y)
      for (Integer X = 0; X < FWidth; ++X)
        if (Pixel(X, Y) == C) {
          R.Left = std::min(R.Left, X);
          R.Top = std::min(R.Top, Y);
          R.Right = std::max(R.Right, X + 1);
          R.Bottom = std::max(R.Bottom, Y + 1);
        }
    return R.Left > R.Right ? TRect() : R;
  }
  // The bounding box of the pixels that are not C.
  TRect InkBounds(COLORREF Background = RGB(255, 255, 255)) {
    TRect R(FWidth, FHeight, 0, 0);
    for (Integer Y = 0; Y < FHeight; ++Y)
      for (Integer X = 0; X < FWidth; ++X)
        if (Pixel(X, Y) != Background) {
          R.Left = std::min(R.Left, X);
          R.Top = std::min(R.Top, Y);
          R.Right = std::max(R.Right, X + 1);
          R.Bottom = std::max(R.Bottom, Y + 1);
        }
    return R.Left > R.Right ? TRect() : R;
  }

 private:
  Integer FWidth, FHeight;
  bool FTopDown;
  UInt32* FBits = nullptr;
  HBITMAP FBitmap = nullptr;
  HDC FDC = nullptr;
  HGDIOBJ FOld = nullptr;
};

constexpr COLORREF clWhiteRGB = RGB(255, 255, 255);
constexpr COLORREF clBlackRGB = RGB(0, 0, 0);
constexpr COLORREF clRedRGB = RGB(255, 0, 0);
constexpr COLORREF clBlueRGB = RGB(0, 0, 255);

// A font for tests: face and pixel height (em).
inline HFONT TestFont(const char* Face, Integer EmPixels, LONG Weight = FW_NORMAL) {
  LOGFONT L;
  // A negative height asks for the em size, a positive one would mean the cell height.
  L.lfHeight = -EmPixels;
  L.lfWeight = Weight;
  std::strncpy(L.lfFaceName, Face, LF_FACESIZE - 1);
  // The caller owns the font and deletes it after selecting it out of its DC.
  return CreateFontIndirect(&L);
}

}  // namespace vx::testing
