// Colours and the graphics objects: fonts, pens and brushes.

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Gdi.h"
#include "platform/win/SystemInfo.h"

namespace vx {
namespace {

struct TRgbCase {
  TColor Color;
  TColorRef Expected;
};

class GraphicsColorToRGB : public ::testing::TestWithParam<TRgbCase> {};

TEST_P(GraphicsColorToRGB, ResolvesSystemColours) { EXPECT_EQ(ColorToRGB(GetParam().Color), GetParam().Expected); }

INSTANTIATE_TEST_SUITE_P(Colors, GraphicsColorToRGB,
                         ::testing::Values(TRgbCase{clRed, 0x0000FF}, TRgbCase{clNavy, 0x800000},
                                           TRgbCase{clBtnFace, GetSysColor(COLOR_BTNFACE)},
                                           TRgbCase{clWindowText, GetSysColor(COLOR_WINDOWTEXT)},
                                           TRgbCase{clHighlight, GetSysColor(COLOR_HIGHLIGHT)},
                                           TRgbCase{clNone, 0x1FFFFFFF}, TRgbCase{clDefault, 0x20000000}));

struct TNameCase {
  TColor Color;
  const char* Name;
};

class GraphicsColorNames : public ::testing::TestWithParam<TNameCase> {};

TEST_P(GraphicsColorNames, RoundTrip) {
  EXPECT_EQ(ColorToString(GetParam().Color), GetParam().Name);
  EXPECT_EQ(StringToColor(GetParam().Name), GetParam().Color);
}

INSTANTIATE_TEST_SUITE_P(Names, GraphicsColorNames,
                         ::testing::Values(TNameCase{clRed, "clRed"}, TNameCase{clBtnFace, "clBtnFace"},
                                           TNameCase{clNone, "clNone"}, TNameCase{clDefault, "clDefault"},
                                           TNameCase{clMoneyGreen, "clMoneyGreen"}, TNameCase{0x123456, "$00123456"},
                                           TNameCase{cl3DDkShadow, "cl3DDkShadow"}));

TEST(GraphicsColors, ParsingAndTheNameList) {
  EXPECT_EQ(StringToColor("clred"), clRed);
  EXPECT_EQ(StringToColor("255"), clRed);
  EXPECT_EQ(StringToColor("$FF0000"), clBlue);
  EXPECT_THROW(StringToColor("not a colour"), EConvertError);
  std::vector<String> Names;
  GetColorValues([&](const String& N) { Names.push_back(N); });
  ASSERT_GE(Names.size(), 40u);
  EXPECT_NE(std::find(Names.begin(), Names.end(), "clBtnFace"), Names.end());
  Integer C;
  EXPECT_FALSE(IdentToColor("clNothing", C));
}

TEST(GraphicsFont, DefaultsAndSizes) {
  TFont F;
  EXPECT_EQ(F.Name(), "Tahoma");
  EXPECT_EQ(F.Size(), 8);
  EXPECT_EQ(F.Height(), -11);
  EXPECT_EQ(F.Color(), clWindowText);
  EXPECT_TRUE(F.Style().Empty());
  struct TCase {
    Integer Size, Height;
  };
  for (const TCase& T : {TCase{8, -11}, TCase{9, -12}, TCase{10, -13}, TCase{12, -16}, TCase{24, -32}}) {
    F.SetSize(T.Size);
    EXPECT_EQ(F.Height(), T.Height) << T.Size;
    F.SetHeight(T.Height);
    EXPECT_EQ(F.Size(), T.Size) << T.Height;
  }
  // Points follow the resolution the font is for.
  F.SetPixelsPerInch(600);
  F.SetSize(10);
  EXPECT_EQ(F.Height(), -83);
}

TEST(GraphicsFont, ChangesNotifyAndEqualFontsShareAHandle) {
  TFont A, B;
  Integer Changes = 0;
  A.SetOnChange([&](TObject*) { ++Changes; });
  A.SetName("Arial");
  A.SetName("Arial");  // no change
  A.SetStyle(TFontStyles{fsBold});
  A.SetColor(clRed);
  EXPECT_EQ(Changes, 3);
  B.SetName("Arial");
  B.SetStyle(TFontStyles{fsBold});
  EXPECT_EQ(A.Handle(), B.Handle());
  LOGFONT L;
  ASSERT_EQ(GetObject(A.Handle(), sizeof(L), &L), Integer(sizeof(L)));
  EXPECT_EQ(L.lfWeight, FW_BOLD);
  EXPECT_STREQ(L.lfFaceName, "Arial");
  B.SetStyle(TFontStyles{fsItalic});
  EXPECT_NE(A.Handle(), B.Handle());
  // Assign copies everything, colour included.
  TFont C;
  C.Assign(&A);
  EXPECT_EQ(C.Color(), clRed);
  EXPECT_EQ(C.Handle(), A.Handle());
  EXPECT_THROW(C.Assign(nullptr), EConvertError);
  // "Default" is the default font's face.
  TFont D;
  D.SetName("Default");
  GetObject(D.Handle(), sizeof(L), &L);
  EXPECT_STREQ(L.lfFaceName, "Tahoma");
}

// A font keeps its own resolution on Assign and takes the source's point
// size: a screen font handed to a printer canvas's font prints at its size.
TEST(GraphicsFont, AssignKeepsTheTargetsResolutionAndThePointSize) {
  TFont Screen;
  Screen.SetName("Arial");
  Screen.SetSize(10);
  Screen.SetColor(clRed);
  TFont Printer;
  Printer.SetPixelsPerInch(600);
  Printer.Assign(&Screen);
  EXPECT_EQ(Printer.PixelsPerInch(), 600);
  EXPECT_EQ(Printer.Size(), 10);
  EXPECT_EQ(Printer.Height(), -83);
  EXPECT_EQ(Printer.Name(), "Arial");
  EXPECT_EQ(Printer.Color(), clRed);
  LOGFONT L;
  ASSERT_EQ(GetObject(Printer.Handle(), sizeof(L), &L), Integer(sizeof(L)));
  EXPECT_EQ(L.lfHeight, -83);
  // And back: the screen font gets the printer font's size at 96.
  Printer.SetSize(20);
  Screen.Assign(&Printer);
  EXPECT_EQ(Screen.PixelsPerInch(), 96);
  EXPECT_EQ(Screen.Size(), 20);
  EXPECT_EQ(Screen.Height(), -27);
}

TEST(GraphicsFont, TheLastUserDeletesTheSharedHandle) {
  HFONT H;
  {
    TFont A;
    A.SetName("Courier New");
    A.SetSize(17);
    H = A.Handle();
    EXPECT_EQ(GetObjectType(H), OBJ_FONT);
  }
  EXPECT_EQ(GetObjectType(H), 0u);
}

TEST(GraphicsPen, HandlesFollowTheDescription) {
  TPen P;
  EXPECT_EQ(P.Color(), clBlack);
  EXPECT_EQ(P.Width(), 1);
  EXPECT_EQ(P.Style(), psSolid);
  EXPECT_EQ(P.Mode(), pmCopy);
  P.SetColor(clRed);
  P.SetStyle(psDot);
  LOGPEN L;
  ASSERT_EQ(GetObject(P.Handle(), sizeof(L), &L), Integer(sizeof(L)));
  EXPECT_EQ(L.lopnStyle, PS_DOT);
  EXPECT_EQ(L.lopnColor, 0x0000FFu);
  P.SetWidth(-1);  // ignored
  EXPECT_EQ(P.Width(), 1);
  P.SetStyle(psClear);
  GetObject(P.Handle(), sizeof(L), &L);
  EXPECT_EQ(L.lopnStyle, PS_NULL);
  P.SetStyle(psAlternate);
  EXPECT_EQ(GetObjectType(P.Handle()), OBJ_EXTPEN);
}

TEST(GraphicsBrush, StylesAndColours) {
  TBrush B;
  EXPECT_EQ(B.Color(), clWhite);
  LOGBRUSH L;
  B.SetStyle(bsClear);
  GetObject(B.Handle(), sizeof(L), &L);
  EXPECT_EQ(L.lbStyle, BS_NULL);
  // A colour given to a clear brush makes it solid, as in the class library.
  B.SetColor(clBtnFace);
  EXPECT_EQ(B.Style(), bsSolid);
  GetObject(B.Handle(), sizeof(L), &L);
  EXPECT_EQ(L.lbColor, GetSysColor(COLOR_BTNFACE));
  B.SetStyle(bsDiagCross);
  GetObject(B.Handle(), sizeof(L), &L);
  EXPECT_EQ(L.lbStyle, BS_HATCHED);
  EXPECT_EQ(L.lbHatch, ULONG_PTR(HS_DIAGCROSS));
  TBitmap Pattern(8, 8);
  B.SetBitmap(&Pattern);
  GetObject(B.Handle(), sizeof(L), &L);
  EXPECT_EQ(L.lbStyle, BS_PATTERN);
}

// A painter switches a pen and a brush among a few colours per cell: every
// handle must still describe the colour asked for, past the few the object
// keeps at hand, and coming back to a recent colour gives its live handle.
TEST(GraphicsPenAndBrush, SwitchingColoursKeepsEachHandleRight) {
  const TColor Colours[] = {clRed, clBlue, clBtnFace, clRed, clGreen, clYellow, clAqua, clWindow, clBlue, clRed};
  TPen P;
  TBrush B;
  for (TColor C : Colours) {
    SCOPED_TRACE(C);
    P.SetColor(C);
    B.SetColor(C);
    LOGPEN LP;
    ASSERT_EQ(GetObject(P.Handle(), sizeof(LP), &LP), Integer(sizeof(LP)));
    EXPECT_EQ(LP.lopnColor, ColorToRGB(C));
    LOGBRUSH LB;
    ASSERT_EQ(GetObject(B.Handle(), sizeof(LB), &LB), Integer(sizeof(LB)));
    EXPECT_EQ(LB.lbColor, ColorToRGB(C));
  }
  P.SetColor(clRed);
  const HPEN Red = P.Handle();
  P.SetColor(clBlue);
  P.SetWidth(3);
  P.SetWidth(1);
  P.SetColor(clRed);
  EXPECT_EQ(P.Handle(), Red);
  EXPECT_EQ(GetObjectType(Red), OBJ_PEN);
  // A different width is a different pen, whatever was made before.
  P.SetWidth(3);
  LOGPEN LP;
  ASSERT_EQ(GetObject(P.Handle(), sizeof(LP), &LP), Integer(sizeof(LP)));
  EXPECT_EQ(LP.lopnWidth.X, 3);
  B.SetStyle(bsCross);
  LOGBRUSH LB;
  ASSERT_EQ(GetObject(B.Handle(), sizeof(LB), &LB), Integer(sizeof(LB)));
  EXPECT_EQ(LB.lbStyle, BS_HATCHED);
  B.SetStyle(bsSolid);
  ASSERT_EQ(GetObject(B.Handle(), sizeof(LB), &LB), Integer(sizeof(LB)));
  EXPECT_EQ(LB.lbStyle, BS_SOLID);
}

}  // namespace
}  // namespace vx
