#include <gtest/gtest.h>

#include "platform/win/Gdi.h"
#include "platform/win/tests/GdiTestHelpers.h"

namespace vx {

namespace {

HDC MappedDC = nullptr;

// A device of 8 colours: each channel is either off or full.
COLORREF EightColours(HDC DC, COLORREF C) {
  if (DC != MappedDC) return C;
  auto Snap = [](Integer V) { return V >= 128 ? 255 : 0; };
  return RGB(Snap(GetRValue(C)), Snap(GetGValue(C)), Snap(GetBValue(C)));
}

}  // namespace

TEST(GdiNearestColor, TrueColourUnlessAHookMapsTheDevice) {
  testing::TDibCanvas Canvas(4, 4);
  testing::TDibCanvas Other(4, 4);
  const COLORREF Gray = RGB(100, 150, 200);
  EXPECT_EQ(GetNearestColor(Canvas.DC(), Gray), Gray);
  // Palette flags are not part of the answer.
  EXPECT_EQ(GetNearestColor(Canvas.DC(), 0x02000000u | Gray), Gray);

  MappedDC = Canvas.DC();
  SetNearestColorHook(EightColours);
  EXPECT_EQ(GetNearestColor(Canvas.DC(), Gray), RGB(0, 255, 255));
  EXPECT_EQ(GetNearestColor(Canvas.DC(), 0x02000000u | Gray), RGB(0, 255, 255));
  EXPECT_EQ(GetNearestColor(Other.DC(), Gray), Gray);
  // A bad DC fails before any hook is asked.
  EXPECT_EQ(GetNearestColor(nullptr, Gray), CLR_INVALID);
  // The pixels a mapped device paints are its nearest colours.
  EXPECT_EQ(SetPixel(Canvas.DC(), 1, 1, Gray), RGB(0, 255, 255));
  EXPECT_EQ(Canvas.Pixel(1, 1), RGB(0, 255, 255));

  SetNearestColorHook(nullptr);
  MappedDC = nullptr;
  EXPECT_EQ(GetNearestColor(Canvas.DC(), Gray), Gray);
}

}  // namespace vx
