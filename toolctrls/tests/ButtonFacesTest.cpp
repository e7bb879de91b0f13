// Button faces drawn directly and from the bitmap cache, their glyphs and
// backgrounds, and the default button sizes.

#include <gtest/gtest.h>

#include "platform/win/Gdi.h"
#include "platform/win/SystemInfo.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "toolctrls/tests/ToolCtrlsTestSupport.h"

namespace vx {
namespace {

using test::Rgb;
using test::TPaintBitmap;

class ButtonFacesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    UseButtonsBitmapCache = false;
    ClearButtonsBitmapCache();
  }
};

const char* StyleName(TDrawButtonControlStyleVx S) {
  static const char* Names[] = {"DropDown", "Ellipsis", "UpDown", "Checkbox", "Plus", "Minus", "AltDropDown",
                                "AltUpDown"};
  return Names[S];
}

// Every style in every state, flat or not, pressed (either half) or not,
// looks the same drawn directly and copied from the cache.
void ExpectCacheMatchesDirect() {
  for (Integer Style = bcsDropDownVx; Style <= bcsAltUpDownVx; ++Style)
    for (bool Flat : {false, true})
      for (Integer Down : {0, 1, 2})
        for (bool Active : {false, true})
          for (bool Enabled : {true, false})
            for (TCheckBoxState State : {cbUnchecked, cbChecked, cbGrayed}) {
              const auto S = static_cast<TDrawButtonControlStyleVx>(Style);
              if (S != bcsCheckboxVx && State != cbUnchecked) continue;
              // Odd heights: the halves of the up-down styles meet at a seam.
              // Even offsets: the grey check box's dither keeps its phase.
              const TRect R(4, 2, 4 + 17, 2 + 21);
              TPaintBitmap Direct(30, 30), Cached(30, 30);
              UseButtonsBitmapCache = false;
              PaintButtonControlVx(Direct.Canvas(), R, clLime, S, Down, Flat, Active, Enabled, State, 0, true);
              UseButtonsBitmapCache = true;
              PaintButtonControlVx(Cached.Canvas(), R, clLime, S, Down, Flat, Active, Enabled, State, 0, true);
              UseButtonsBitmapCache = false;
              EXPECT_TRUE(Direct.SamePixels(Cached, TRect(0, 0, 30, 30)))
                  << StyleName(S) << (Flat ? " flat" : "") << " down " << Down << (Active ? " active" : "")
                  << (Enabled ? "" : " disabled") << " state " << State;
              EXPECT_GT(Direct.CountOther(R, clWhite), 0) << StyleName(S);
            }
}

TEST_F(ButtonFacesTest, CachedFacesLookTheSameClassic) { ExpectCacheMatchesDirect(); }

TEST_F(ButtonFacesTest, CachedFacesLookTheSameThemed) {
  test::TThemeScope Theme;
  ExpectCacheMatchesDirect();
}

TEST_F(ButtonFacesTest, OneEntryPerKeyUntilCleared) {
  ASSERT_NE(ButtonsBitmapCache, nullptr);
  ClearButtonsBitmapCache();
  TButtonBitmapInfoVx Info;
  Info.Size = TPoint(12, 14);
  TBitmap* First = ButtonsBitmapCache->GetButtonBitmap(Info);
  EXPECT_EQ(ButtonsBitmapCache->GetButtonBitmap(Info), First);
  EXPECT_EQ(First->Width(), 12);
  EXPECT_EQ(First->Height(), 14);
  EXPECT_EQ(ButtonsBitmapCache->Count(), 1);
  // Every field is part of the key.
  const std::function<void(TButtonBitmapInfoVx&)> Changes[] = {
      [](TButtonBitmapInfoVx& I) { I.Size.X = 13; },
      [](TButtonBitmapInfoVx& I) { I.Size.Y = 13; },
      [](TButtonBitmapInfoVx& I) { I.BitmapType = bcsEllipsisVx; },
      [](TButtonBitmapInfoVx& I) { I.Flat = true; },
      [](TButtonBitmapInfoVx& I) { I.Pressed = true; },
      [](TButtonBitmapInfoVx& I) { I.Active = true; },
      [](TButtonBitmapInfoVx& I) { I.Enabled = false; },
      [](TButtonBitmapInfoVx& I) { I.DownDirect = true; },
      [](TButtonBitmapInfoVx& I) { I.CheckState = cbChecked; },
      [](TButtonBitmapInfoVx& I) { I.DrawBack = false; },
  };
  Integer Expected = 1;
  for (const auto& Change : Changes) {
    TButtonBitmapInfoVx Other = Info;
    Change(Other);
    EXPECT_FALSE(CompareButtonBitmapInfo(Info, Other));
    EXPECT_NE(ButtonsBitmapCache->GetButtonBitmap(Other), First);
    EXPECT_EQ(ButtonsBitmapCache->Count(), ++Expected);
  }
  EXPECT_TRUE(CompareButtonBitmapInfo(Info, Info));
  // Negative sizes count as 0.
  TButtonBitmapInfoVx Negative = Info;
  Negative.Size = TPoint(-3, 5);
  TBitmap* Empty = ButtonsBitmapCache->GetButtonBitmap(Negative);
  EXPECT_EQ(Empty->Width(), 0);
  Negative.Size = TPoint(0, 5);
  EXPECT_EQ(ButtonsBitmapCache->GetButtonBitmap(Negative), Empty);
  ClearButtonsBitmapCache();
  EXPECT_EQ(ButtonsBitmapCache->Count(), 0);
}

TEST_F(ButtonFacesTest, UpDownHalvesAndTheSeam) {
  for (Integer H : {21, 20}) {
    SCOPED_TRACE(H);
    TPaintBitmap B(20, 30);
    PaintButtonControlVx(B.Canvas(), TRect(0, 0, 17, H), clLime, bcsUpDownVx, 0, false, false, true, cbUnchecked);
    // Each half is 10 rows; an odd height leaves one seam row for the parent colour.
    EXPECT_EQ(B.Count(TRect(0, 10, 17, 11), clLime), H % 2 ? 17 : 0);
    EXPECT_EQ(B.Count(TRect(0, 0, 17, 10), clLime), 0);
    EXPECT_EQ(B.Count(TRect(0, H - 10, 17, H), clLime), 0);
  }
  // Each half is the classic scroll arrow of its direction, pressed as asked.
  TPaintBitmap B(20, 30), Expected(20, 30);
  PaintButtonControlVx(B.Canvas(), TRect(0, 0, 17, 21), clNone, bcsUpDownVx, 2, false, false, true, cbUnchecked);
  TRect Up(0, 0, 17, 10), Down(0, 11, 17, 21);
  DrawFrameControl(Expected.Canvas()->Handle(), &Up, DFC_SCROLL, DFCS_SCROLLUP);
  DrawFrameControl(Expected.Canvas()->Handle(), &Down, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED);
  EXPECT_TRUE(B.SamePixels(Expected, TRect(0, 0, 20, 30)));
}

TEST_F(ButtonFacesTest, FlatInactiveFaceIsClippedInsideAndFramed) {
  TPaintBitmap B(30, 30);
  const TRect R(5, 5, 22, 25);
  PaintButtonControlVx(B.Canvas(), R, clLime, bcsDropDownVx, 0, true, false, true, cbUnchecked);
  // The frame in the parent colour, the face inside it, nothing outside.
  EXPECT_EQ(B.Count(TRect(5, 5, 22, 6), clLime), 17);
  EXPECT_EQ(B.Count(TRect(5, 24, 22, 25), clLime), 17);
  EXPECT_EQ(B.Count(TRect(5, 5, 6, 25), clLime), 20);
  EXPECT_EQ(B.CountOther(TRect(0, 0, 30, 5), clWhite), 0);
  EXPECT_EQ(B.CountOther(TRect(22, 0, 30, 30), clWhite), 0);
  EXPECT_EQ(B.Count(TRect(6, 6, 21, 24), clLime), 0);
  // The inside is the 3-D arrow grown by 2, so that its border falls away.
  TPaintBitmap Expected(30, 30);
  TRect Grown(4, 4, 23, 26);
  const HDC DC = Expected.Canvas()->Handle();
  IntersectClipRect(DC, 6, 6, 21, 24);
  DrawFrameControl(DC, &Grown, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_FLAT);
  EXPECT_TRUE(B.SamePixels(Expected, TRect(6, 6, 21, 24)));
  HRGN Probe = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(B.Canvas()->Handle(), Probe), 0);
  DeleteObject(Probe);
}

TEST_F(ButtonFacesTest, EllipsisDotsShrinkWithTheGlyphArea) {
  const TColor Text = static_cast<TColor>(ColorToRGB(clBtnText));
  struct {
    Integer Width;
    Integer DotPixels;
    Integer InkWidth;
  } Cases[] = {
      {7, 3, 5},    // 1-pixel dots, 1-pixel gaps
      {10, 12, 8},  // 2-pixel dots, 1-pixel gaps
      {14, 12, 10}, // 2-pixel dots, 2-pixel gaps
  };
  for (const auto& C : Cases) {
    TPaintBitmap B(20, 20);
    DrawOneButton(B.Canvas(), bcsEllipsisVx, TRect(0, 0, C.Width, 9), true, false, false, false, false, false);
    EXPECT_EQ(B.Count(Text), C.DotPixels) << C.Width;
    const TRect Ink = B.InkBounds();
    EXPECT_EQ(Ink.Width(), C.InkWidth) << C.Width;
  }
}

TEST_F(ButtonFacesTest, PlusSignOfAnElevenPixelGlyphArea) {
  const TColor Text = static_cast<TColor>(ColorToRGB(clBtnText));
  TPaintBitmap B(20, 20);
  // Without a background the glyph area is the rectangle shrunk by 2.
  DrawOneButton(B.Canvas(), bcsPlusVx, TRect(0, 0, 15, 15), true, false, false, false, false, false);
  // Size 44 div 7 = 6, 7 for the parity of 11, then 8 for the plus; thickness 2.
  EXPECT_EQ(B.InkBounds().Width(), 8);
  EXPECT_EQ(B.InkBounds().Height(), 8);
  EXPECT_EQ(B.Count(Text), 8 * 2 + 8 * 2 - 2 * 2);
  B.Clear(clWhite);
  DrawOneButton(B.Canvas(), bcsMinusVx, TRect(0, 0, 15, 15), true, false, false, false, false, false);
  // The minus keeps size 7 and thickness 2.
  EXPECT_EQ(B.InkBounds().Width(), 7);
  EXPECT_EQ(B.InkBounds().Height(), 2);
  // Disabled: the highlight copy one pixel right and down comes first.
  B.Clear(clWhite);
  DrawOneButton(B.Canvas(), bcsMinusVx, TRect(0, 0, 15, 15), false, false, false, false, false, false);
  EXPECT_EQ(B.Count(static_cast<TColor>(ColorToRGB(clBtnShadow))), 14);
  EXPECT_GT(B.Count(static_cast<TColor>(ColorToRGB(clBtnHighlight))), 0);
}

TEST_F(ButtonFacesTest, ThemedGlyphsAreOneGradientFromTopToBottom) {
  test::TThemeScope Theme;
  TPaintBitmap B(20, 20);
  DrawOneButton(B.Canvas(), bcsPlusVx, TRect(0, 0, 15, 15), true, false, false, false, false, false);
  const TRect Ink = B.InkBounds();
  ASSERT_EQ(Ink.Height(), 8);
  const TColor Top = ApproachToColorVx(cl3DDkShadow, clBlack, 30), Bottom = ApproachToColorVx(cl3DDkShadow, clWhite, 0);
  // The stroke's first row has the first colour, its last row the second;
  // the bar in the middle lies between them.
  const Integer StrokeX = Ink.Left + 3;
  EXPECT_EQ(B.Pixel(StrokeX, Ink.Top), Top);
  EXPECT_EQ(B.Pixel(StrokeX, Ink.Bottom - 1), Bottom);
  const TColor Bar = B.Pixel(Ink.Left, Ink.Top + 3);
  EXPECT_NE(Bar, Top);
  EXPECT_NE(Bar, Bottom);
  EXPECT_EQ(B.Pixel(Ink.Right - 1, Ink.Top + 3), Bar);
}

TEST_F(ButtonFacesTest, ThemedPartsFollowTheState) {
  test::TThemeScope Theme;
  struct {
    TDrawButtonControlStyleVx Style;
    bool Pressed, Active, Enabled, DownDirect;
    TThemedElementDetails Part;
  } Cases[] = {
      {bcsDropDownVx, false, false, true, false, StyleServices()->GetElementDetails(tcDropDownButtonNormal)},
      {bcsDropDownVx, false, true, true, false, StyleServices()->GetElementDetails(tcDropDownButtonHot)},
      {bcsDropDownVx, true, true, true, false, StyleServices()->GetElementDetails(tcDropDownButtonPressed)},
      {bcsDropDownVx, true, true, false, false, StyleServices()->GetElementDetails(tcDropDownButtonDisabled)},
      {bcsUpDownVx, false, false, true, false, StyleServices()->GetElementDetails(tsUpNormal)},
      {bcsUpDownVx, true, false, true, true, StyleServices()->GetElementDetails(tsDownPressed)},
      {bcsEllipsisVx, false, true, true, false, StyleServices()->GetElementDetails(tbPushButtonHot)},
      {bcsPlusVx, false, false, false, false, StyleServices()->GetElementDetails(tbPushButtonDisabled)},
  };
  for (const auto& C : Cases) {
    Theme.Style()->Calls.clear();
    TPaintBitmap B(20, 20);
    DrawOneButton(B.Canvas(), C.Style, TRect(1, 1, 18, 18), C.Enabled, false, C.Active, C.Pressed, C.DownDirect,
                  true);
    ASSERT_FALSE(Theme.Style()->Calls.empty()) << StyleName(C.Style);
    EXPECT_EQ(Theme.Style()->Calls[0].Details, C.Part) << StyleName(C.Style);
    EXPECT_EQ(Theme.Style()->Calls[0].R, TRect(1, 1, 18, 18));
  }
  // Flat faces take the tool-bar button, hot for normal and hot alike.
  Theme.Style()->Calls.clear();
  TPaintBitmap B(20, 20);
  DrawOneButton(B.Canvas(), bcsEllipsisVx, TRect(1, 1, 18, 18), true, true, false, false, false, true);
  ASSERT_FALSE(Theme.Style()->Calls.empty());
  EXPECT_EQ(Theme.Style()->Calls[0].Details, StyleServices()->GetElementDetails(ttbButtonHot));
}

TEST_F(ButtonFacesTest, BackgroundsOfButtonsThatPaintTheirOwnForeground) {
  const TRect R(2, 2, 18, 16);
  // Classic, not flat: the 3-D edge of the pressed state.
  for (bool Pressed : {false, true}) {
    TPaintBitmap B(20, 20), Expected(20, 20);
    PaintEditButtonBackgroundVx(B.Canvas(), R, clLime, Pressed, false, false, true);
    TRect E = R;
    Expected.Canvas()->Brush()->SetColor(clBtnFace);
    DrawEdge(Expected.Canvas()->Handle(), &E, Pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
    EXPECT_TRUE(B.SamePixels(Expected, TRect(0, 0, 20, 20))) << Pressed;
    TPaintBitmap U(20, 20);
    DrawUserButtonBackground(U.Canvas(), R, clLime, true, false, false, Pressed);
    EXPECT_TRUE(U.SamePixels(Expected, TRect(0, 0, 20, 20))) << Pressed;
  }
  // Flat and not active: filled with the button face.
  TPaintBitmap F(20, 20);
  DrawUserButtonBackground(F.Canvas(), R, clLime, true, false, true, false);
  EXPECT_EQ(F.Count(R, static_cast<TColor>(ColorToRGB(clBtnFace))), R.Width() * R.Height());
  // Themed: the fill colour first, then the button part.
  test::TThemeScope Theme;
  TPaintBitmap T(20, 20);
  DrawUserButtonBackground(T.Canvas(), R, clLime, true, true, false, false);
  ASSERT_EQ(Theme.Style()->Calls.size(), 1u);
  EXPECT_EQ(Theme.Style()->Calls[0].Details, StyleServices()->GetElementDetails(tbPushButtonHot));
  Theme.Style()->Calls.clear();
  PaintEditButtonBackgroundVx(T.Canvas(), R, clLime, true, true, true, true);
  ASSERT_EQ(Theme.Style()->Calls.size(), 1u);
  EXPECT_EQ(Theme.Style()->Calls[0].Details, StyleServices()->GetElementDetails(ttbButtonPressed));
}

TEST(ButtonSizesTest, DefaultsRoundHalvesToEven) {
  struct {
    Integer Width;
    bool Flat;
    Integer Expected;
  } Cases[] = {{16, true, 21}, {16, false, 16}, {9, true, 12}, {3, true, 4}, {0, true, 0}, {1, true, 1}};
  for (const auto& C : Cases) EXPECT_EQ(DefaultEditButtonHeight(C.Width, C.Flat), C.Expected) << C.Width;
  // Two thirds of the scroll-bar width plus one: 17 gives 12.
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
  EXPECT_EQ(GetDefaultFlatButtonWidth(), 12);
  EXPECT_EQ(FlatButtonWidth, 12);
  EXPECT_EQ(RectSize(TRect(3, 4, 10, 20)), TSize(7, 16));
}

}  // namespace
}  // namespace vx
