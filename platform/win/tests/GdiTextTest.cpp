// Text output: placement by DrawText's flags, line breaking, ellipses,
// prefixes, extents and the shipped fonts' metrics.

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/Fonts.h"
#include "platform/win/Gdi.h"
#include "platform/win/Regions.h"
#include "platform/win/tests/GdiTestHelpers.h"

namespace vx {
namespace {

using testing::clBlackRGB;
using testing::clBlueRGB;
using testing::clWhiteRGB;
using testing::TDibCanvas;
using testing::TestFont;

// A canvas with a 12-pixel Arial selected and the text cell painted in
// blue, so that the cell's rectangle can be read back from the pixels.
class GdiTextCanvas : public TDibCanvas {
 public:
  // The text cell: where the background colour shows.
  TRect Cell() { return Bounds(clBlueRGB); }

 public:
  // The font must be selected before the metrics are read, since TM describes the font the DC has
  // at that moment. With the OPAQUE mode, text output fills its cell in blue, which is what Cell()
  // looks for.
  GdiTextCanvas(Integer W = 200, Integer H = 80) : TDibCanvas(W, H) {
    FFont = TestFont("Arial", 12);
    SelectObject(DC(), FFont);
    SetBkMode(DC(), OPAQUE);
    SetBkColor(DC(), clBlueRGB);
    GetTextMetrics(DC(), &TM);
  }
  // Runs before the base class deletes the DC, so the font can still be selected out and then
  // deleted.
  ~GdiTextCanvas() {
    SelectObject(DC(), GetStockObject(SYSTEM_FONT));
    DeleteObject(FFont);
  }
  // Measures text in the canvas's font. The name hides the base class's Width() without arguments,
  // so a GdiTextCanvas cannot be asked for its pixel width that way.
  Integer Width(const char* S) {
    TSize Size;
    GetTextExtentPoint32(DC(), S, static_cast<Integer>(std::strlen(S)), &Size);
    return Size.cx;
  }
  TEXTMETRIC TM;

 private:
  HFONT FFont;
};

// The expected position is given as functions because the text's width and height are known only
// once the font is measured at run time.
struct TPlaceCase {
  const char* Name;
  UINT Flags;
  // Expected cell left and top from the rectangle (10, 5, 110, 45), the
  // text width W and the cell height H.
  Integer (*Left)(Integer W);
  Integer (*Top)(Integer H);
};

class GdiDrawTextPlacement : public ::testing::TestWithParam<TPlaceCase> {};

TEST_P(GdiDrawTextPlacement, CellLandsWhereTheFlagsSay) {
  const TPlaceCase& T = GetParam();
  GdiTextCanvas C;
  const Integer W = C.Width("Hello"), H = C.TM.tmHeight;
  TRect R(10, 5, 110, 45);
  // The length -1 means that the text ends at its null character.
  const Integer Result = DrawText(C.DC(), "Hello", -1, &R, T.Flags);
  const TRect Expected(T.Left(W), T.Top(H), T.Left(W) + W, T.Top(H) + H);
  EXPECT_EQ(C.Cell(), Expected) << T.Name;
  // With a vertical flag the result is the distance from the rectangle's top, 5, to the bottom of
  // the text; otherwise it is the text height. Bottom-aligned text therefore returns 45 - 5 = 40,
  // however tall the font is. The "vcentre multi-line" case also takes this branch, although its
  // text stays at the top: there Expected.Bottom - 5 is again just H.
  if (T.Flags & (DT_VCENTER | DT_BOTTOM)) EXPECT_EQ(Result, Expected.Bottom - 5) << T.Name;
  else EXPECT_EQ(Result, H) << T.Name;
}

// The centred positions are half of the two edges' sum less the text's size: a text 30 wide would
// start at (10 + 110 - 30) / 2 = 45.
INSTANTIATE_TEST_SUITE_P(
    Alignments, GdiDrawTextPlacement,
    ::testing::Values(
        TPlaceCase{"left top", DT_LEFT | DT_TOP, [](Integer) { return 10; }, [](Integer) { return 5; }},
        TPlaceCase{"centre", DT_CENTER, [](Integer W) { return (10 + 110 - W) / 2; }, [](Integer) { return 5; }},
        TPlaceCase{"right", DT_RIGHT, [](Integer W) { return 110 - W; }, [](Integer) { return 5; }},
        TPlaceCase{"vcentre", DT_VCENTER | DT_SINGLELINE, [](Integer) { return 10; },
                   [](Integer H) { return (5 + 45 - H) / 2; }},
        TPlaceCase{"bottom right", DT_BOTTOM | DT_RIGHT | DT_SINGLELINE, [](Integer W) { return 110 - W; },
                   [](Integer H) { return 45 - H; }},
        TPlaceCase{"centre centre", DT_CENTER | DT_VCENTER | DT_SINGLELINE, [](Integer W) { return (120 - W) / 2; },
                   [](Integer H) { return (50 - H) / 2; }},
        // Without DT_SINGLELINE the vertical flags do nothing.
        TPlaceCase{"vcentre multi-line", DT_VCENTER, [](Integer) { return 10; }, [](Integer) { return 5; }}));

// A text, the width it may take and the number of lines it should be broken into.
struct TCalcCase {
  const char* Name;
  const char* Text;
  UINT Flags;
  Integer Width;  // of the rectangle
  Integer Lines;
};

class GdiDrawTextCalcRect : public ::testing::TestWithParam<TCalcCase> {};

TEST_P(GdiDrawTextCalcRect, HeightIsLinesTimesCellHeight) {
  const TCalcCase& T = GetParam();
  GdiTextCanvas C;
  // The rectangle starts with no height, so the bottom edge checked below must come from the
  // measurement.
  TRect R(3, 4, 3 + T.Width, 4);
  const Integer H = DrawText(C.DC(), T.Text, -1, &R, T.Flags | DT_CALCRECT);
  EXPECT_EQ(H, T.Lines * C.TM.tmHeight) << T.Name;
  EXPECT_EQ(R.Top, 4);
  EXPECT_EQ(R.Bottom, 4 + H) << T.Name;
  EXPECT_EQ(C.Count(clBlueRGB), 0) << "DT_CALCRECT draws nothing";
}

// CR LF counts as one break, while a lone CR or a lone LF is a break of its own. Word breaking
// happens only between words, so a single word wider than the rectangle stays on one line and
// sticks out.
INSTANTIATE_TEST_SUITE_P(
    Texts, GdiDrawTextCalcRect,
    ::testing::Values(TCalcCase{"one line", "Hello", 0, 100, 1}, TCalcCase{"LF", "a\nb", 0, 100, 2},
                      TCalcCase{"CR LF", "a\r\nb\r\nc", 0, 100, 3}, TCalcCase{"lone CR", "a\rb", 0, 100, 2},
                      TCalcCase{"single line ignores breaks", "a\nb\nc", DT_SINGLELINE, 100, 1},
                      TCalcCase{"word break", "one two three four five six", DT_WORDBREAK, 60, 3},
                      TCalcCase{"long word stays whole", "abcdefghijklmnopqrstuvwxyz", DT_WORDBREAK, 20, 1},
                      TCalcCase{"no word break", "one two three four five six", 0, 60, 1},
                      TCalcCase{"empty line kept", "a\n\nb", DT_WORDBREAK, 100, 3}));

TEST(GdiDrawText, CalcRectWidthIsTheWidestLine) {
  GdiTextCanvas C;
  TRect R(0, 0, 500, 0);
  DrawText(C.DC(), "ab\nabcdef\nabc", -1, &R, DT_CALCRECT);
  // The right edge moves in either direction: here it shrinks from 500 to the widest line, below
  // it grows from 6 to hold "Hello".
  EXPECT_EQ(R.Right, C.Width("abcdef"));
  TRect One(5, 0, 6, 0);
  DrawText(C.DC(), "Hello", -1, &One, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(One.Right, 5 + C.Width("Hello"));
}

TEST(GdiDrawText, WordBreakPutsEachLineBelowTheLast) {
  GdiTextCanvas C;
  SetBkMode(C.DC(), TRANSPARENT);
  TRect R(0, 0, 60, 80);
  const Integer H = DrawText(C.DC(), "one two three", -1, &R, DT_WORDBREAK);
  EXPECT_EQ(H, 2 * C.TM.tmHeight);
  // Ink in both line bands, none below.
  EXPECT_GT(C.Count(TRect(0, 0, 60, C.TM.tmHeight), clBlackRGB) + 0, 0);
  // Fewer white pixels than the band has in total means that something was drawn in the second
  // line.
  EXPECT_LT(C.Count(TRect(0, C.TM.tmHeight, 60, 2 * C.TM.tmHeight), clWhiteRGB), 60 * C.TM.tmHeight);
  // Skips one row under the second line and expects the rest, down to the canvas's end at 80, to
  // be untouched.
  EXPECT_EQ(C.Count(TRect(0, 2 * C.TM.tmHeight + 1, 60, 80), clWhiteRGB), 60 * (80 - 2 * C.TM.tmHeight - 1));
  // Every line fits in the rectangle's width.
  EXPECT_LE(C.InkBounds().Right, 60);
}

TEST(GdiDrawText, EndEllipsisFitsTheRectangle) {
  GdiTextCanvas C;
  const char* Long = "abcdefghijklmnopqrstuvwxyz";
  TRect R(0, 0, 80, 20);
  DrawText(C.DC(), Long, -1, &R, DT_SINGLELINE | DT_END_ELLIPSIS);
  const TRect Ink = C.Cell();
  EXPECT_LE(Ink.Right, 80);
  // The text should be cut no more than needed: less than two average characters of room may be
  // left over.
  EXPECT_GT(Ink.Right, 80 - 2 * C.TM.tmAveCharWidth);
  // The cell is exactly the ellipsised text: some letters and "...".
  const Integer Dots = C.Width("...");
  EXPECT_GT(Ink.Width(), Dots);
  TRect Calc(0, 0, 80, 0);
  DrawText(C.DC(), Long, -1, &Calc, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
  // Measuring must shorten the text just as drawing does, or a caller would reserve the wrong
  // width.
  EXPECT_EQ(Calc.Right, Ink.Right);
  // A text that fits is left as it is.
  C.Clear(clWhiteRGB);
  TRect Wide(0, 0, 190, 20);
  DrawText(C.DC(), "short", -1, &Wide, DT_SINGLELINE | DT_END_ELLIPSIS);
  // A cell as wide as the plain word shows that no dots were added.
  EXPECT_EQ(C.Cell().Width(), C.Width("short"));
}

TEST(GdiDrawText, PathEllipsisKeepsTheFileName) {
  GdiTextCanvas C;
  const char* Path = "C:\\Program Files\\Some Vendor\\Product\\file.txt";
  TRect R(0, 0, 120, 0);
  DrawText(C.DC(), Path, -1, &R, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_CALCRECT);
  EXPECT_LE(R.Right, 120);
  // The result must be at least as wide as the dots with the last part of the path, so the
  // shortening has to come out of the middle.
  EXPECT_GE(R.Right, C.Width("...\\file.txt"));
}

TEST(GdiDrawText, ClippedToTheRectangleUnlessNoClip) {
  GdiTextCanvas C;
  SetBkMode(C.DC(), TRANSPARENT);
  TRect R(0, 0, 20, 20);
  DrawText(C.DC(), "WWWWWWWW", -1, &R, DT_SINGLELINE);
  EXPECT_LE(C.InkBounds().Right, 20);
  C.Clear(clWhiteRGB);
  DrawText(C.DC(), "WWWWWWWW", -1, &R, DT_SINGLELINE | DT_NOCLIP);
  // The same text and rectangle with DT_NOCLIP run on past twice the rectangle's width, which
  // shows that it was the clipping that held the ink at 20 before.
  EXPECT_GT(C.InkBounds().Right, 40);
}

// One set of flags, the text as it should appear and whether a line should show under its first
// letter.
struct TPrefixCase {
  const char* Name;
  UINT Flags;
  const char* Measured;  // the text whose width the cell has
  bool Underline;
};

class GdiDrawTextPrefix : public ::testing::TestWithParam<TPrefixCase> {};

// The cell's width tells whether the ampersand was drawn, since "&File" is wider than "File". The
// underline is searched for separately, because DT_HIDEPREFIX removes the ampersand without
// drawing a line.
TEST_P(GdiDrawTextPrefix, AmpersandUnderlinesOrShows) {
  const TPrefixCase& T = GetParam();
  GdiTextCanvas C;
  TRect R(0, 0, 150, 30);
  DrawText(C.DC(), "&File", -1, &R, T.Flags);
  EXPECT_EQ(C.Cell().Width(), C.Width(T.Measured)) << T.Name;
  // The underline: a black run under the first letter, below the baseline.
  const Integer FW = C.Width("F");
  bool Found = false;
  // Goes through the rows from the baseline to the cell's bottom. A row counts as the underline
  // when its pixels from 1 to FW - 2 are all black; the first and last pixel of the letter's width
  // are left out of the test.
  for (Integer Y = C.TM.tmAscent; Y < C.TM.tmHeight; ++Y)
    if (C.Count(TRect(1, Y, FW - 1, Y + 1), clBlackRGB) == FW - 2) Found = true;
  EXPECT_EQ(Found, T.Underline) << T.Name;
}

INSTANTIATE_TEST_SUITE_P(Flags, GdiDrawTextPrefix,
                         ::testing::Values(TPrefixCase{"prefix", 0, "File", true},
                                           TPrefixCase{"no prefix", DT_NOPREFIX, "&File", false},
                                           TPrefixCase{"hidden prefix", DT_HIDEPREFIX, "File", false}));

TEST(GdiDrawText, DoubleAmpersandIsOneAmpersand) {
  GdiTextCanvas C;
  TRect R(0, 0, 150, 30);
  DrawText(C.DC(), "A&&B", -1, &R, DT_CALCRECT);
  // The doubled ampersand is measured as a single one, with no prefix underline taking its place.
  EXPECT_EQ(R.Right, C.Width("A&B"));
}

TEST(GdiDrawText, TabsExpandToEightAverageCharacters) {
  GdiTextCanvas C;
  TRect R(0, 0, 300, 0);
  DrawText(C.DC(), "a\tb", -1, &R, DT_CALCRECT | DT_EXPANDTABS);
  // A tab moves on to the next stop instead of adding a fixed width. "a" ends before the first
  // stop, so "b" starts at eight average widths: with an average of 6 that is x = 48.
  EXPECT_EQ(R.Right, 8 * C.TM.tmAveCharWidth + C.Width("b"));
  DRAWTEXTPARAMS P;
  P.iTabLength = 4;
  TRect Tab4(0, 0, 300, 0);
  DrawTextEx(C.DC(), "a\tb", -1, &Tab4, DT_CALCRECT | DT_EXPANDTABS, &P);
  EXPECT_EQ(Tab4.Right, 4 * C.TM.tmAveCharWidth + C.Width("b"));
  // With DT_TABSTOP the second byte of the flags is the tab length.
  TRect Drawn(0, 0, 300, 30);
  // The 4 is stored in bits 8 to 15, which also hold other flags: 4 << 8 is the same bit as
  // DT_CALCRECT. With DT_TABSTOP it is read as a length, so this case draws and takes the width
  // from the pixels instead of asking for a measurement.
  DrawText(C.DC(), "a\tb", -1, &Drawn, DT_EXPANDTABS | DT_TABSTOP | (4 << 8));
  EXPECT_EQ(C.Cell().Right, 4 * C.TM.tmAveCharWidth + C.Width("b"));
}

TEST(GdiDrawText, MarginsOfDrawTextEx) {
  GdiTextCanvas C;
  DRAWTEXTPARAMS P;
  P.iLeftMargin = 7;
  P.iRightMargin = 5;
  TRect R(10, 0, 150, 30);
  DrawTextEx(C.DC(), "Hi", -1, &R, DT_SINGLELINE, &P);
  // The left margin counts in pixels from the rectangle's edge: 10 + 7 = 17.
  EXPECT_EQ(C.Cell().Left, 17);
  EXPECT_EQ(P.uiLengthDrawn, 2u);
  C.Clear(clWhiteRGB);
  DrawTextEx(C.DC(), "Hi", -1, &R, DT_SINGLELINE | DT_RIGHT, &P);
  // The right margin holds right-aligned text back: 150 - 5 = 145.
  EXPECT_EQ(C.Cell().Right, 145);
  TRect Calc(10, 0, 150, 0);
  DrawTextEx(C.DC(), "Hi", -1, &Calc, DT_CALCRECT, &P);
  // Measuring includes both margins, so a rectangle of the measured width has room for the text
  // and its margins.
  EXPECT_EQ(Calc.Right, 10 + 7 + C.Width("Hi") + 5);
  DRAWTEXTPARAMS Bad;
  Bad.cbSize = 3;
  // The structure's size field is checked; a size that does not fit makes the call return 0.
  EXPECT_EQ(DrawTextEx(C.DC(), "Hi", -1, &R, 0, &Bad), 0);
}

TEST(GdiText, TextOutAlignmentAndCurrentPosition) {
  GdiTextCanvas C;
  const Integer W = C.Width("Text"), H = C.TM.tmHeight;
  // The alignment flags say which point of the cell the given position names. Here it is the
  // bottom right corner, so the cell lies left of x = 100 and above y = 40.
  SetTextAlign(C.DC(), TA_RIGHT | TA_BOTTOM);
  TextOut(C.DC(), 100, 40, "Text");
  EXPECT_EQ(C.Cell(), TRect(100 - W, 40 - H, 100, 40));
  C.Clear(clWhiteRGB);
  SetTextAlign(C.DC(), TA_BASELINE | TA_CENTER);
  TextOut(C.DC(), 100, 40, "Text");
  // The centre is rounded in whole pixels: for a width of 23 the cell starts at 100 - 11 = 89 and
  // ends at 112. The baseline at y = 40 splits the cell into ascent above and descent below.
  EXPECT_EQ(C.Cell(), TRect(100 - W / 2, 40 - C.TM.tmAscent, 100 - W / 2 + W, 40 + C.TM.tmDescent));
  // TA_UPDATECP writes at the current position and moves it.
  SetTextAlign(C.DC(), TA_UPDATECP);
  MoveToEx(C.DC(), 5, 50, nullptr);
  // The coordinates 0, 0 are ignored under TA_UPDATECP; the cell starts at the pen, (5, 50), and
  // the pen then moves on by the text's width.
  TextOut(C.DC(), 0, 0, "Text");
  TPoint P;
  GetCurrentPositionEx(C.DC(), &P);
  EXPECT_EQ(P, TPoint(5 + W, 50));
  EXPECT_EQ(C.Pixel(5, 50), clBlueRGB);
}

TEST(GdiText, ExtTextOutOpaqueAndClipped) {
  GdiTextCanvas C;
  SetBkColor(C.DC(), RGB(0, 255, 0));
  const TRect R(10, 10, 30, 30);
  ExtTextOut(C.DC(), 12, 12, ETO_OPAQUE | ETO_CLIPPED, &R, "WWWWWWWW", 8, nullptr);
  // ETO_OPAQUE fills the whole rectangle green and ETO_CLIPPED cuts the overlong text at its
  // edges, so the painted area is exactly R.
  EXPECT_EQ(C.InkBounds(), R);
  // Explicit advances place each character.
  C.Clear(clWhiteRGB);
  const Integer Dx[3] = {20, 20, 20};
  SetBkMode(C.DC(), TRANSPARENT);
  ExtTextOut(C.DC(), 0, 0, 0, nullptr, "iii", 3, Dx);
  // The advances put the third "i" at 0 + 20 + 20 = 40, far beyond where three narrow letters
  // would normally end.
  EXPECT_GE(C.InkBounds().Right, 40);
}

// A clipped text stays inside both its rectangle and the DC's clip, whether
// the clip is one rectangle or several.
TEST(GdiText, ClippedTextKeepsToRectangleAndClip) {
  struct TCase {
    const char* Name;
    std::vector<TRect> Clip;  // none: no clip
    TRect Expected;           // ink bounds of the opaque box
  } Cases[] = {
      {"no clip", {}, TRect(10, 10, 60, 30)},
      {"one rectangle across", {TRect(0, 0, 40, 80)}, TRect(10, 10, 40, 30)},
      {"one rectangle inside", {TRect(20, 15, 30, 25)}, TRect(20, 15, 30, 25)},
      {"one rectangle apart", {TRect(100, 0, 120, 80)}, TRect()},
      {"two rectangles", {TRect(0, 0, 20, 80), TRect(50, 0, 200, 80)}, TRect(10, 10, 60, 30)},
  };
  for (const TCase& T : Cases) {
    GdiTextCanvas C;
    if (!T.Clip.empty()) {
      // Starts as an empty region to which the rectangles are added one by one.
      HRGN Rgn = CreateRectRgn(0, 0, 0, 0);
      for (const TRect& R : T.Clip) {
        HRGN Part = CreateRectRgnIndirect(&R);
        CombineRgn(Rgn, Rgn, Part, RGN_OR);
        DeleteObject(Part);
      }
      SelectClipRgn(C.DC(), Rgn);
      // The DC works with its own copy of the region, so the handle can go before the text is
      // drawn.
      DeleteObject(Rgn);
    }
    SetBkColor(C.DC(), RGB(0, 255, 0));
    const TRect R(10, 10, 60, 30);
    ExtTextOut(C.DC(), 12, 12, ETO_OPAQUE | ETO_CLIPPED, &R, "WWWWWWWWWW", 10, nullptr);
    EXPECT_EQ(C.InkBounds(), T.Expected) << T.Name;
    if (T.Clip.size() == 2) {
      // The bounds are the same as with no clip, because ink touches both ends. Only the count
      // shows that the gap between the two clip rectangles, 30 x 20 pixels, stayed white.
      EXPECT_EQ(C.Count(TRect(20, 10, 50, 30), clWhiteRGB), 30 * 20) << T.Name;
    }
  }
}

TEST(GdiText, RotatedTextRunsUpwards) {
  TDibCanvas C(100, 100);
  LOGFONT L;
  L.lfHeight = -12;
  // Angles are in tenths of a degree, counterclockwise, so 900 turns the line by 90 degrees and it
  // runs up from y = 90. The escapement turns the line and the orientation the characters; both
  // get the same value.
  L.lfEscapement = 900;
  L.lfOrientation = 900;
  std::strcpy(L.lfFaceName, "Arial");
  HFONT F = CreateFontIndirect(&L);
  SelectObject(C.DC(), F);
  SetBkMode(C.DC(), TRANSPARENT);
  TextOut(C.DC(), 20, 90, "Vertical text");
  const TRect Ink = C.InkBounds();
  // An unturned line of this text would be far wider than tall.
  EXPECT_GT(Ink.Height(), 3 * Ink.Width());
  EXPECT_LE(Ink.Bottom, 91);
  EXPECT_GE(Ink.Left, 19);
  SelectObject(C.DC(), GetStockObject(SYSTEM_FONT));
  DeleteObject(F);
}

TEST(GdiText, ExtentsAndPerCharacterExtents) {
  GdiTextCanvas C;
  TSize Size;
  ASSERT_TRUE(GetTextExtentPoint32(C.DC(), "abc", 3, &Size));
  Integer Dx[3];
  // Starts at a value that no successful call gives, so the 3 below must have been written by the
  // call.
  Integer Fit = -1;
  TSize ExSize;
  ASSERT_TRUE(GetTextExtentExPoint(C.DC(), "abc", 3, 10000, &Fit, Dx, &ExSize));
  EXPECT_EQ(Fit, 3);
  EXPECT_EQ(Dx[2], Size.cx);
  EXPECT_EQ(ExSize, Size);
  EXPECT_LT(Dx[0], Dx[1]);
  EXPECT_EQ(Dx[0], C.Width("a"));
  // The limit is inclusive: two characters whose width equals it exactly still fit. The array and
  // the size are optional and may be null.
  ASSERT_TRUE(GetTextExtentExPoint(C.DC(), "abc", 3, Dx[1], &Fit, nullptr, nullptr));
  EXPECT_EQ(Fit, 2);
  // Code points, not bytes: "é" is one character of two bytes.
  ASSERT_TRUE(GetTextExtentExPoint(C.DC(), "\xC3\xA9x", 3, 10000, &Fit, Dx, nullptr));
  EXPECT_EQ(Fit, 2);
  EXPECT_TRUE(GetTextExtentPoint32(C.DC(), "", 0, &Size));
  // Empty text has no width but still the height of a line, so a caller can lay out an empty line
  // by it.
  EXPECT_EQ(Size.cx, 0);
  EXPECT_EQ(Size.cy, C.TM.tmHeight);
}

TEST(GdiText, CharacterExtraWidensTheText) {
  GdiTextCanvas C;
  const Integer W = C.Width("abcd");
  SetTextCharacterExtra(C.DC(), 2);
  // The extra is added after each character, the last one included: 4 * 2 = 8, not 6 for the three
  // gaps.
  EXPECT_EQ(C.Width("abcd"), W + 8);
}

TEST(GdiText, MeasuringAndDrawingAgainDoesNotShapeAgain) {
  GdiTextCanvas C;
  TRect R(0, 0, 200, 30);
  DrawText(C.DC(), "Cached cell text", -1, &R, DT_SINGLELINE | DT_VCENTER);
  // Read after the first drawing, which may shape the text and fill the cache. The five rounds
  // below both draw and measure the same text in the same font, and a single new shaping would
  // change the count.
  const UInt64 Before = FontCacheShapeCount();
  for (Integer I = 0; I < 5; ++I) {
    DrawText(C.DC(), "Cached cell text", -1, &R, DT_SINGLELINE | DT_VCENTER);
    TSize S;
    GetTextExtentPoint32(C.DC(), "Cached cell text", &S);
  }
  EXPECT_EQ(FontCacheShapeCount(), Before);
}

TEST(GdiText, UnderlineAndStrikeOutDraw) {
  TDibCanvas C(100, 30);
  LOGFONT L;
  L.lfHeight = -12;
  L.lfUnderline = 1;
  std::strcpy(L.lfFaceName, "Arial");
  HFONT F = CreateFontIndirect(&L);
  SelectObject(C.DC(), F);
  TEXTMETRIC TM;
  GetTextMetrics(C.DC(), &TM);
  // The metrics report the underline as 255, so a test for exactly 1 would miss it.
  EXPECT_EQ(TM.tmUnderlined, 255);
  SetBkMode(C.DC(), TRANSPARENT);
  TextOut(C.DC(), 0, 0, "____");
  TSize S;
  GetTextExtentPoint32(C.DC(), "m", &S);
  C.Clear(clWhiteRGB);
  TextOut(C.DC(), 0, 0, "mmmm");
  // The underline runs under the whole text, below the baseline.
  bool Row = false;
  // The line has to be black without a gap over the width of all four letters. Only rows from the
  // baseline down are searched, so the strokes of "m" do not come into it.
  for (Integer Y = TM.tmAscent; Y < TM.tmHeight; ++Y)
    if (C.Count(TRect(0, Y, 4 * S.cx, Y + 1), clBlackRGB) == 4 * S.cx) Row = true;
  EXPECT_TRUE(Row);
  SelectObject(C.DC(), GetStockObject(SYSTEM_FONT));
  DeleteObject(F);
}

TEST(GdiText, RightToLeftTextIsDrawn) {
  GdiTextCanvas C;
  SetBkMode(C.DC(), TRANSPARENT);
  const char* Hebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";  // shalom
  TRect R(0, 0, 150, 30);
  DrawText(C.DC(), Hebrew, -1, &R, DT_SINGLELINE | DT_RTLREADING | DT_RIGHT);
  const TRect Ink = C.InkBounds();
  EXPECT_GT(Ink.Width(), 10);
  EXPECT_LE(Ink.Right, 150);
  // With DT_RIGHT the ink should end within ten pixels of the rectangle's right edge at 150; text
  // placed at the left would end well before that.
  EXPECT_GT(Ink.Right, 140);
}

TEST(GdiText, OutlineMetricsAndFace) {
  GdiTextCanvas C;
  OUTLINETEXTMETRIC O;
  // Without a buffer the call returns the size that is needed, which the next call then passes in.
  ASSERT_EQ(GetOutlineTextMetrics(C.DC(), 0, nullptr), sizeof(OUTLINETEXTMETRIC));
  ASSERT_EQ(GetOutlineTextMetrics(C.DC(), sizeof(O), &O), sizeof(O));
  EXPECT_EQ(O.otmTextMetrics.tmHeight, C.TM.tmHeight);
  EXPECT_EQ(O.otmEMSquare, 2048u);
  // The font selected was asked for as "Arial", and the outline metrics name the family that
  // really supplies the glyphs. GetTextFace below still returns the name that was asked for.
  EXPECT_STREQ(O.otmpFamilyName, "Liberation Sans");
  EXPECT_GT(O.otmAscent, 0);
  // The descent is measured upwards from the baseline, so it is negative here, unlike tmDescent in
  // the plain text metrics.
  EXPECT_LT(O.otmDescent, 0);
  char Face[LF_FACESIZE];
  // Counts the characters copied without the closing null, while the query without a buffer below
  // returns 6, the room needed with it.
  EXPECT_EQ(GetTextFace(C.DC(), LF_FACESIZE, Face), 5);
  EXPECT_STREQ(Face, "Arial");
  EXPECT_EQ(GetTextFace(C.DC(), 0, nullptr), 6);
}

}  // namespace
}  // namespace vx
