// Text blended from the fonts' glyph masks must give exactly cairo's
// pixels: over plain and varied backgrounds, in both bitmap orientations,
// through clip regions that cut glyphs, opaque and transparent.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/win/Gdi.h"
#include "platform/win/GdiInternal.h"
#include "platform/win/Regions.h"
#include "platform/win/tests/GdiTestHelpers.h"

namespace vx {
namespace {

using testing::TDibCanvas;

struct TGlyphCase {
  const char* Face;
  LONG Height;
  LONG Weight;
  COLORREF Text, Back;
  bool Opaque;
  bool Striped;  // a background of changing colours under the text
  bool TopDown;
  bool Clipped;  // two clip rectangles that cut through glyphs
  const char* Sample;
};

const TGlyphCase Cases[] = {
    {"Tahoma", -11, FW_NORMAL, RGB(0, 0, 0), RGB(255, 255, 255), false, false, true, false, "1234 City0"},
    {"Tahoma", -11, FW_NORMAL, RGB(0, 0, 128), RGB(250, 244, 240), true, false, true, false, "Qty 5,000.25"},
    {"Arial", -15, FW_BOLD, RGB(255, 255, 255), RGB(40, 60, 90), true, false, false, false, "Total: 42"},
    {"Arial", -13, FW_NORMAL, RGB(200, 30, 30), RGB(0, 0, 0), false, true, true, false, "gjpqy |WM|"},
    {"Tahoma", -20, FW_NORMAL, RGB(10, 120, 10), RGB(255, 255, 255), false, true, false, true, "Clipped text"},
    {"Courier New", -12, FW_NORMAL, RGB(0, 0, 0), RGB(192, 192, 192), true, false, true, true, "0123456789"},
};

std::vector<UInt32> Draw(const TGlyphCase& C, bool Masks) {
  gdi::SetGlyphMaskText(Masks);
  TDibCanvas Canvas(160, 40, RGB(255, 255, 255), C.TopDown);
  for (Integer Y = 0; Y < Canvas.Height(); ++Y)
    for (Integer X = 0; X < Canvas.Width(); ++X) {
      const COLORREF B = C.Striped ? RGB((X * 7) & 0xFF, (Y * 11) & 0xFF, (X ^ Y) & 0xFF) : C.Back;
      Canvas.Raw(X, Y) = 0xFF000000u | (GetRValue(B) << 16) | (GetGValue(B) << 8) | GetBValue(B);
    }
  LOGFONT L;
  L.lfHeight = C.Height;
  L.lfWeight = C.Weight;
  std::strncpy(L.lfFaceName, C.Face, LF_FACESIZE - 1);
  HFONT F = CreateFontIndirect(&L);
  HGDIOBJ Old = SelectObject(Canvas.DC(), F);
  if (C.Clipped) {
    HRGN A = CreateRectRgn(0, 0, 37, 40), B = CreateRectRgn(45, 10, 160, 26);
    CombineRgn(A, A, B, RGN_OR);
    ExtSelectClipRgn(Canvas.DC(), A, RGN_COPY);
    DeleteObject(A);
    DeleteObject(B);
  }
  SetTextColor(Canvas.DC(), C.Text);
  SetBkColor(Canvas.DC(), C.Back);
  SetBkMode(Canvas.DC(), C.Opaque ? OPAQUE : TRANSPARENT);
  TextOut(Canvas.DC(), 3, 4, C.Sample, static_cast<Integer>(std::strlen(C.Sample)));
  TRect R(2, 20, 150, 38);
  DrawText(Canvas.DC(), C.Sample, -1, &R, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  SelectObject(Canvas.DC(), Old);
  DeleteObject(F);
  std::vector<UInt32> Pixels;
  for (Integer Y = 0; Y < Canvas.Height(); ++Y)
    for (Integer X = 0; X < Canvas.Width(); ++X) Pixels.push_back(Canvas.Raw(X, Y));
  gdi::SetGlyphMaskText(true);
  return Pixels;
}

TEST(GdiGlyphMasks, BlendedTextEqualsCairosPixels) {
  for (const TGlyphCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Face) + " " + C.Sample);
    const std::vector<UInt32> Cairo = Draw(C, false), Blended = Draw(C, true);
    ASSERT_EQ(Cairo.size(), Blended.size());
    Integer Inked = 0, Differ = 0;
    const UInt32 Back = Cairo[0];
    for (std::size_t I = 0; I < Cairo.size(); ++I) {
      Differ += Cairo[I] != Blended[I];
      Inked += !C.Striped && Cairo[I] != Back;
    }
    EXPECT_EQ(Differ, 0);
    if (!C.Striped) {
      EXPECT_GT(Inked, 50);  // the text was drawn at all
    }
  }
}

// Drawn again, the text comes from the masks cached the first time and
// still equals the first drawing.
TEST(GdiGlyphMasks, CachedMasksDrawTheSameAgain) {
  const TGlyphCase& C = Cases[1];
  EXPECT_EQ(Draw(C, true), Draw(C, true));
}

}  // namespace
}  // namespace vx
