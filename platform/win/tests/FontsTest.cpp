// The shipped font configuration: Windows face names map to the project's
// fonts, and their metrics are the same on every machine.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/win/Fonts.h"
#include "platform/win/Gdi.h"

namespace vx {
namespace {

// Checks which font family a requested face name resolves to, which families are visible, and how
// large text comes out. The mapping and metric tests run once per table row; the later tests build
// several fonts from one LOGFONT, changing a field or two between calls. Measuring goes through a
// memory device context: the font is selected first, then the text extent or the metrics are read,
// so the answer depends on what is selected at that moment. Comparisons are exact, so any shift in
// font choice or rounding shows.
struct TMapCase {
  const char* Face;
  const char* Family;
};

class FontsMapping : public ::testing::TestWithParam<TMapCase> {};

TEST_P(FontsMapping, WindowsNamesUseTheShippedFamilies) {
  EXPECT_EQ(ResolveFontFamily(GetParam().Face), GetParam().Family) << GetParam().Face;
}

// Unknown names and the empty name must still resolve, here to Liberation Sans, while the generic
// name "monospace" keeps its fixed-pitch character.
INSTANTIATE_TEST_SUITE_P(
    Faces, FontsMapping,
    ::testing::Values(TMapCase{"MS Sans Serif", "Liberation Sans"}, TMapCase{"Tahoma", "Liberation Sans"},
                      TMapCase{"Segoe UI", "Liberation Sans"}, TMapCase{"Arial", "Liberation Sans"},
                      TMapCase{"Default", "Liberation Sans"}, TMapCase{"MS Shell Dlg 2", "Liberation Sans"},
                      TMapCase{"Times New Roman", "Liberation Serif"}, TMapCase{"Courier New", "Liberation Mono"},
                      TMapCase{"Verdana", "DejaVu Sans"}, TMapCase{"No Such Font At All", "Liberation Sans"},
                      TMapCase{"", "Liberation Sans"}, TMapCase{"monospace", "Liberation Mono"}));

TEST(Fonts, OnlyTheShippedFamiliesAreThere) {
  EXPECT_NE(FontConfigurationSource(), "system");
  const std::vector<String> Expected = {"DejaVu Sans",     "DejaVu Sans Mono", "DejaVu Serif",
                                        "Liberation Mono", "Liberation Sans",  "Liberation Serif"};
  // Vector equality covers order as well as content, so the names must come back sorted and
  // without duplicates.
  EXPECT_EQ(FontFamilyNames(), Expected);
  EXPECT_FALSE(SetFontConfigurationFile("/no/such/fonts.conf"));
}

struct TMetricCase {
  const char* Face;
  Integer Em;
  LONG Weight;
  Integer Width;  // of "The quick brown fox"
  LONG Height, Ascent, AveWidth;
  BYTE Pitch;  // tmPitchAndFamily
};

class FontsMetrics : public ::testing::TestWithParam<TMetricCase> {};

// The figures of the Liberation fonts of Debian's fonts-liberation2: a
// change here means text measures differently than before.
TEST_P(FontsMetrics, AreStable) {
  const TMetricCase& T = GetParam();
  HDC DC = CreateCompatibleDC(nullptr);
  LOGFONT L;
  // A negative height asks for the em size, without internal leading. Arial at em 12 therefore has
  // a cell height of 14.
  L.lfHeight = -T.Em;
  L.lfWeight = T.Weight;
  std::strcpy(L.lfFaceName, T.Face);
  HFONT F = CreateFontIndirect(&L);
  SelectObject(DC, F);
  TSize S;
  GetTextExtentPoint32(DC, "The quick brown fox", &S);
  TEXTMETRIC TM;
  GetTextMetrics(DC, &TM);
  EXPECT_EQ(S.cx, T.Width) << T.Face;
  EXPECT_EQ(TM.tmHeight, T.Height) << T.Face;
  EXPECT_EQ(S.cy, T.Height) << T.Face;
  EXPECT_EQ(TM.tmAscent, T.Ascent) << T.Face;
  EXPECT_EQ(TM.tmAveCharWidth, T.AveWidth) << T.Face;
  EXPECT_EQ(TM.tmPitchAndFamily, T.Pitch) << T.Face;
  // Internal leading is what the cell adds to the em: 14 - 12 = 2 for Arial, 17 - 16 = 1 for Times
  // New Roman.
  EXPECT_EQ(TM.tmInternalLeading, TM.tmHeight - T.Em) << T.Face;
  DeleteDC(DC);
  DeleteObject(F);
}

// Courier New can be checked by hand: 19 characters of 8 pixels give 152. The lowest bit of the
// pitch byte is set for variable-pitch fonts, despite its Windows name, so only 0x36 has it clear.
INSTANTIATE_TEST_SUITE_P(Fonts, FontsMetrics,
                         ::testing::Values(TMetricCase{"Arial", 12, FW_NORMAL, 109, 14, 11, 7, 0x27},
                                           TMetricCase{"Tahoma", 11, FW_NORMAL, 99, 12, 10, 6, 0x27},
                                           TMetricCase{"Times New Roman", 16, FW_NORMAL, 134, 17, 14, 9, 0x17},
                                           TMetricCase{"Courier New", 13, FW_NORMAL, 152, 15, 11, 8, 0x36}));

TEST(Fonts, CellHeightAndBoldAndDefaultHeight) {
  HDC DC = CreateCompatibleDC(nullptr);
  LOGFONT L;
  L.lfHeight = 16;  // a cell height
  std::strcpy(L.lfFaceName, "Arial");
  HFONT Cell = CreateFontIndirect(&L);
  SelectObject(DC, Cell);
  TEXTMETRIC TM;
  GetTextMetrics(DC, &TM);
  EXPECT_EQ(TM.tmHeight, 16);
  TSize Normal, Bold;
  GetTextExtentPoint32(DC, "Bold text", &Normal);
  // The same LOGFONT is reused, so height and face stay as they were and only the weight can
  // explain a wider text.
  L.lfWeight = FW_BOLD;
  HFONT B = CreateFontIndirect(&L);
  SelectObject(DC, B);
  GetTextExtentPoint32(DC, "Bold text", &Bold);
  GetTextMetrics(DC, &TM);
  EXPECT_EQ(TM.tmWeight, FW_BOLD);
  EXPECT_GT(Bold.cx, Normal.cx);
  // A zero height picks the default size; lfWidth stretches.
  L.lfWeight = 0;
  L.lfHeight = 0;
  HFONT Zero = CreateFontIndirect(&L);
  SelectObject(DC, Zero);
  GetTextMetrics(DC, &TM);
  EXPECT_EQ(TM.tmHeight, 16);
  L.lfHeight = -12;
  L.lfWidth = 14;
  HFONT Wide = CreateFontIndirect(&L);
  SelectObject(DC, Wide);
  GetTextMetrics(DC, &TM);
  EXPECT_EQ(TM.tmAveCharWidth, 14);
  // Selecting the stock font takes Wide out of the DC, so none of the four fonts is in use when
  // the loop deletes them.
  SelectObject(DC, GetStockObject(SYSTEM_FONT));
  for (HFONT F : {Cell, B, Zero, Wide}) DeleteObject(F);
  DeleteDC(DC);
}

// Texts are measured again and again in turn (measure, then draw): each
// answer belongs to its own font and text, however the calls interleave.
TEST(Fonts, MeasuresInTurnKeepToTheirFontAndText) {
  HDC DC = CreateCompatibleDC(nullptr);
  LOGFONT L;
  L.lfHeight = -12;
  std::strcpy(L.lfFaceName, "Arial");
  HFONT Small = CreateFontIndirect(&L);
  L.lfHeight = -24;
  HFONT Large = CreateFontIndirect(&L);
  // "iii" stands first and last, so its two widths must agree although other texts were measured
  // in between.
  const char* const Texts[] = {"iii", "WWW", "iiW", "iii"};
  const auto Width = [&](HFONT F, const char* T) {
    SelectObject(DC, F);
    TSize S;
    GetTextExtentPoint32(DC, T, &S);
    return S.cx;
  };
  Integer First[2][4];
  for (Integer I = 0; I < 4; ++I) {
    First[0][I] = Width(Small, Texts[I]);
    First[1][I] = Width(Large, Texts[I]);
  }
  EXPECT_LT(First[0][0], First[0][1]);
  EXPECT_GT(First[1][0], First[0][0]);
  EXPECT_EQ(First[0][0], First[0][3]);
  for (Integer Round = 0; Round < 3; ++Round)
    for (Integer I = 0; I < 4; ++I) {
      // Asking twice in a row and then switching font with the same text catches an answer
      // remembered by text alone or left over from the previous font.
      EXPECT_EQ(Width(Small, Texts[I]), First[0][I]) << Texts[I];
      EXPECT_EQ(Width(Small, Texts[I]), First[0][I]) << Texts[I];
      EXPECT_EQ(Width(Large, Texts[I]), First[1][I]) << Texts[I];
    }
  DeleteDC(DC);
  DeleteObject(Small);
  DeleteObject(Large);
}

}  // namespace
}  // namespace vx
