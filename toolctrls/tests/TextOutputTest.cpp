// The cell-text writers, turned and stacked text, the measurer, the
// painter of search hits and the right-to-left test.

#include <gtest/gtest.h>

#include "platform/win/Gdi.h"
#include "platform/win/Locale.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "toolctrls/tests/ToolCtrlsTestSupport.h"

namespace vx {
namespace {

using test::Rgb;
using test::TPaintBitmap;

// 80 by 20 pixels and away from the origin, so the 100 by 40 bitmaps have a margin on every side
// where stray drawing would show.
const TRect Cell(10, 5, 90, 25);

// Images are compared pixel by pixel, so both sides of a comparison need the same font and brush,
// and are prepared here.
void PrepareText(TCanvas* C) {
  C->Font()->SetName("Tahoma");
  C->Font()->SetSize(9);
  C->Font()->SetColor(clBlack);
  C->Brush()->SetColor(clWhite);
  C->Brush()->SetStyle(bsSolid);
}

// The same text written by the canvas at (X, Y), clipped to the cell.
TPaintBitmap Reference(const String& Text, Integer X, Integer Y, const TRect& R = Cell) {
  // The expected picture is made with the same font at run time, so the tests hold whatever the
  // glyph sizes are; only the position is computed by hand.
  TPaintBitmap B(100, 40);
  PrepareText(B.Canvas());
  B.Canvas()->TextRect(R, X, Y, Text);
  return B;
}

// ---------------------------------------------------------------------------
// Placement

struct TPlacementCase {
  const char* Name;
  TAlignment Alignment;
  TTextLayout Layout;
  // Passed as the last argument of WriteTextVx: true takes the quick path, false goes through
  // DrawTextEx.
  bool SingleLine;
};

TEST(WriteTextVxTest, QuickPathAndDrawTextPathPlaceAlike) {
  const Integer DX = 2, DY = 1;
  const String Text = "Grid cell";
  TPaintBitmap Probe(10, 10);
  PrepareText(Probe.Canvas());
  // The width and height of the text are measured on a spare bitmap, because the placement
  // formulas below need them before anything is drawn.
  const Integer W = Probe.Canvas()->TextWidth(Text);
  const Integer H = Probe.Canvas()->TextHeight(Text);
  const TPlacementCase Cases[] = {
      {"left, quick", taLeftJustify, tlTop, true},
      {"left, DrawTextEx", taLeftJustify, tlTop, false},
      {"right, quick", taRightJustify, tlTop, true},
      {"centre, quick", taCenter, tlTop, true},
      {"bottom, quick", taLeftJustify, tlBottom, true},
      {"centre layout, quick", taLeftJustify, tlCenter, true},
  };
  for (const TPlacementCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Integer X = Cell.Left + DX;
    // With W = 40 this gives 90 - 40 - 2 - 1 = 47: the text ends at 87, three pixels before the
    // edge.
    if (C.Alignment == taRightJustify) X = Cell.Right - W - DX - 1;  // DX + 1 from the edge
    // DX plays no part when centring. Both halves are rounded down separately: W = 41 gives 10 +
    // 40 - 20 = 30.
    if (C.Alignment == taCenter) X = Cell.Left + Cell.Width() / 2 - W / 2;
    Integer Y = Cell.Top + DY;
    // The two DY terms net to one DY above the bottom: with H = 14, 25 - 14 - 2 + 1 = 10, so the
    // text box ends at 24.
    if (C.Layout == tlBottom) Y = Cell.Bottom - H - 2 * DY + DY;
    // Here the DY terms cancel out and the text is centred on the cell alone: with H = 14, (25 + 5
    // - 14) / 2 = 8.
    if (C.Layout == tlCenter) Y = (Cell.Bottom + Cell.Top - H) / 2 - DY + DY;
    TPaintBitmap B(100, 40);
    PrepareText(B.Canvas());
    WriteTextVx(B.Canvas(), Cell, true, DX, DY, Text, C.Alignment, C.Layout, false, false, 0, 0, false,
                C.SingleLine);
    const TPaintBitmap Expected = Reference(Text, X, Y);
    EXPECT_TRUE(B.SamePixels(Expected, TRect(0, 0, 100, 40)));
  }
}

TEST(WriteTextVxTest, RightAlignedDrawTextPathKeepsDXFromTheEdge) {
  const String Text = "Right";
  TPaintBitmap Probe(10, 10);
  PrepareText(Probe.Canvas());
  const Integer W = Probe.Canvas()->TextWidth(Text);
  TPaintBitmap B(100, 40);
  PrepareText(B.Canvas());
  WriteTextVx(B.Canvas(), Cell, true, 4, 0, Text, taRightJustify, tlTop, true, false, 0, 0, false, false);
  // This path ends the text exactly DX = 4 pixels from the edge, one pixel nearer than the quick
  // path would with the same inset.
  EXPECT_TRUE(B.SamePixels(Reference(Text, Cell.Right - 4 - W, Cell.Top), TRect(0, 0, 100, 40)));
}

TEST(WriteTextTest, RightAlignsThreePixelsFromTheEdgeWhateverTheInset) {
  const String Text = "Older";
  TPaintBitmap Probe(10, 10);
  PrepareText(Probe.Canvas());
  const Integer W = Probe.Canvas()->TextWidth(Text);
  // Only the horizontal inset is ignored for right-aligned text; the vertical one of 2 still moves
  // it down. Left-aligned text, checked after the loop, does use DX.
  for (Integer DX : {0, 2, 7}) {
    TPaintBitmap B(100, 40);
    PrepareText(B.Canvas());
    WriteText(B.Canvas(), Cell, DX, 2, Text, taRightJustify);
    EXPECT_TRUE(B.SamePixels(Reference(Text, Cell.Right - W - 3, Cell.Top + 2), TRect(0, 0, 100, 40))) << DX;
  }
  TPaintBitmap B(100, 40);
  PrepareText(B.Canvas());
  WriteText(B.Canvas(), Cell, 5, 2, Text, taLeftJustify);
  EXPECT_TRUE(B.SamePixels(Reference(Text, Cell.Left + 5, Cell.Top + 2), TRect(0, 0, 100, 40)));
}

TEST(WriteTextVxTest, QuickPathLeavesRightToLeftReadingAndRestoresTheBrush) {
  // A yellow background under a red brush lets one pixel near the corner, well away from the short
  // text, tell whether the cell was filled.
  TPaintBitmap B(100, 40, clYellow);
  PrepareText(B.Canvas());
  B.Canvas()->Brush()->SetColor(clRed);
  WriteTextVx(B.Canvas(), Cell, false, 0, 0, "x", taLeftJustify, tlTop, false, false, 0, 0, true, true);
  // The reading flag stays on the canvas after the call, so whatever is drawn there next starts
  // with it set.
  EXPECT_TRUE(B.Canvas()->TextFlags() & ETO_RTLREADING);
  EXPECT_EQ(B.Canvas()->Brush()->Style(), bsSolid);
  EXPECT_EQ(B.Canvas()->Brush()->Color(), clRed);
  // Not filled: the background shows.
  EXPECT_EQ(B.Pixel(Cell.Right - 2, Cell.Bottom - 2), clYellow);
  WriteTextVx(B.Canvas(), Cell, true, 0, 0, "x", taLeftJustify, tlTop, false, false, 0, 0, false, true);
  EXPECT_EQ(B.Pixel(Cell.Right - 2, Cell.Bottom - 2), clRed);
}

TEST(WriteTextVxTest, TallTextIsClippedToTheCellUnlessTransformed) {
  const String Text = "one two three four five six seven eight nine ten";
  // Only 10 pixels high and 40 wide, so the wrapped text is taller than the cell and, being
  // centred, runs over both its top and its bottom.
  const TRect Small(20, 15, 60, 25);
  for (bool Transformed : {false, true}) {
    SCOPED_TRACE(Transformed ? "world transform" : "plain");
    TPaintBitmap B(100, 40);
    PrepareText(B.Canvas());
    const HDC DC = B.Canvas()->Handle();
    if (Transformed) {
      // The mode has to be switched first: SetWorldTransform fails on a device context that is
      // still in GM_COMPATIBLE.
      SetGraphicsMode(DC, GM_ADVANCED);
      XFORM X;
      X.eDx = 0.25f;  // differs from the identity, moves nothing
      SetWorldTransform(DC, &X);
    }
    WriteTextVx(B.Canvas(), Small, false, 0, 0, Text, taLeftJustify, tlCenter, true, false, 0, 0, false, false);
    const TRect Ink = B.InkBounds();
    ASSERT_GT(Ink.Width(), 0);
    if (Transformed) {
      // With a world transform in force no clip is set, so the overflowing text shows above the
      // cell.
      EXPECT_LT(Ink.Top, Small.Top);
    } else {
      EXPECT_GE(Ink.Top, Small.Top);
      EXPECT_LE(Ink.Bottom, Small.Bottom);
      // The clip is given back.
      HRGN Probe = CreateRectRgn(0, 0, 0, 0);
      // GetClipRgn returns 0 when the device context has no clip region. It needs an existing
      // region to copy into, which stays the caller's to delete.
      EXPECT_EQ(GetClipRgn(DC, Probe), 0);
      DeleteObject(Probe);
    }
  }
}

// A device that maps colours: the cell is written through the shared
// bitmap and filled there, whatever the fill flag says.
HDC MappedDC = nullptr;
// Flipping the lowest bit of each channel makes the answer differ from the colour asked for,
// whatever that colour is. Other device contexts get their colour back unchanged, so the shared
// bitmap and the comparison bitmap are drawn normally.
COLORREF MapColours(HDC DC, COLORREF C) { return DC == MappedDC ? (C ^ 0x010101) : C; }

TEST(WriteTextVxTest, ADeviceThatMapsColoursGetsTheBitmapPath) {
  TPaintBitmap B(100, 40, clYellow);
  PrepareText(B.Canvas());
  const TColor Brush = Rgb(200, 100, 50);
  B.Canvas()->Brush()->SetColor(Brush);
  TPaintBitmap Direct(100, 40, clYellow);
  PrepareText(Direct.Canvas());
  Direct.Canvas()->Brush()->SetColor(Brush);
  // Drawn with the fill flag on, since that is what the bitmap path should amount to when its own
  // flag is off.
  WriteTextVx(Direct.Canvas(), Cell, true, 2, 1, "Bitmap", taLeftJustify, tlTop, false, false, 0, 0, false, false);

  // The path may register as a user of the shared bitmap while it works, but has to leave the
  // count as it found it.
  const Integer Users = DrawBitmapUserCount();
  MappedDC = B.Canvas()->Handle();
  SetNearestColorHook(MapColours);
  WriteTextVx(B.Canvas(), Cell, false, 2, 1, "Bitmap", taLeftJustify, tlTop, false, false, 0, 0, false, false);
  // Hook and handle are cleared before any check, so a failing ASSERT cannot leave them active for
  // later tests.
  SetNearestColorHook(nullptr);
  MappedDC = nullptr;
  // Filled although the flag said no, and the same text as drawn directly.
  EXPECT_EQ(B.Count(Cell, clYellow), 0);
  EXPECT_TRUE(B.SamePixels(Direct, TRect(0, 0, 100, 40)));
  EXPECT_EQ(DrawBitmapUserCount(), Users);
  ASSERT_NE(DrawBitmap(), nullptr);
  // The shared bitmap is at least as wide as the cell, as the text is composed there before it is
  // copied over.
  EXPECT_GE(DrawBitmap()->Width(), Cell.Width());
  // The canvas is shared by the writers, so a lock left behind would outlast this call.
  EXPECT_EQ(DrawBitmap()->Canvas()->LockCount(), 0);
}

TEST(WriteTextTest, ADeviceThatMapsColoursGetsTheWrappingBitmapPath) {
  TPaintBitmap B(100, 40, clYellow);
  PrepareText(B.Canvas());
  B.Canvas()->Brush()->SetColor(Rgb(200, 100, 50));
  MappedDC = B.Canvas()->Handle();
  SetNearestColorHook(MapColours);
  WriteText(B.Canvas(), TRect(0, 0, 40, 40), 1, 1, "wraps at word breaks", taLeftJustify);
  SetNearestColorHook(nullptr);
  MappedDC = nullptr;
  EXPECT_EQ(B.Count(TRect(0, 0, 40, 40), clYellow), 0);
  // More than one line of text.
  TPaintBitmap Probe(10, 10);
  PrepareText(Probe.Canvas());
  const Integer LineH = Probe.Canvas()->TextHeight("w");
  Integer InkRows = 0;
  // Counts the rows holding at least one pixel that is not the fill colour. One line of text
  // cannot ink more rows than its own height, so a larger count proves that the text wrapped.
  for (Integer Y = 0; Y < 40; ++Y) InkRows += B.CountOther(TRect(0, Y, 40, Y + 1), Rgb(200, 100, 50)) > 0;
  EXPECT_GT(InkRows, LineH);
}

// ---------------------------------------------------------------------------
// Turned and stacked text

TEST(WriteTextVerticalVxTest, TurnsTheTextAndGivesTheTransformBack) {
  TPaintBitmap B(60, 100);
  PrepareText(B.Canvas());
  const TRect R(10, 10, 30, 90);
  EXPECT_EQ(WriteTextVerticalVx(B.Canvas(), R, false, 2, 2, "Vertical", taLeftJustify, tlTop, false, false), 0);
  const TRect Ink = B.InkBounds();
  ASSERT_GT(Ink.Width(), 0);
  EXPECT_GT(Ink.Height(), Ink.Width());
  EXPECT_GE(Ink.Left, R.Left);
  EXPECT_LE(Ink.Right, R.Right);
  EXPECT_GE(Ink.Top, R.Top);
  EXPECT_LE(Ink.Bottom, R.Bottom);
  EXPECT_FALSE(CanvasHaveWorldTransform(B.Canvas()));
  // A world transform needs GM_ADVANCED, so the graphics mode has to be put back along with the
  // matrix.
  EXPECT_EQ(GetGraphicsMode(B.Canvas()->Handle()), GM_COMPATIBLE);
}

TEST(WriteRotatedTextVxTest, MeasuringDrawsNothingAndRestoresTheFont) {
  TPaintBitmap B(100, 100);
  PrepareText(B.Canvas());
  const Integer Plain = B.Canvas()->TextWidth("Turned");
  const TFontData Before = B.Canvas()->Font()->Data();
  // The last argument asks for measuring only. The result is the width of the unturned text, even
  // at 45 degrees, and not the width of its turned bounding box.
  EXPECT_EQ(WriteRotatedTextVx(B.Canvas(), TRect(0, 0, 100, 100), true, 0, 0, "Turned", taLeftJustify, tlTop, 45,
                               false, true),
            Plain);
  EXPECT_EQ(B.InkBounds(), TRect(0, 0, 0, 0));
  // Turning works through the font, so a call that did not restore it would tilt everything the
  // canvas writes later.
  EXPECT_EQ(B.Canvas()->Font()->Data().Orientation, Before.Orientation);
  EXPECT_EQ(B.Canvas()->Font()->Name(), Before.Name);
  EXPECT_EQ(B.Canvas()->Font()->Height(), Before.Height);
  // Drawing restores it too.
  WriteRotatedTextVx(B.Canvas(), TRect(20, 20, 80, 80), false, 0, 0, "Turned", taLeftJustify, tlBottom, 90, false,
                     false);
  EXPECT_EQ(B.Canvas()->Font()->Data().Orientation, Before.Orientation);
}

TEST(WriteRotatedTextVxTest, TurnedTextStaysInsideItsCellInEveryLayout) {
  const TRect R(20, 10, 50, 110);
  TPaintBitmap Probe(10, 10);
  PrepareText(Probe.Canvas());
  const Integer W = Probe.Canvas()->TextWidth("Turned");
  for (TTextLayout Layout : {tlTop, tlCenter, tlBottom}) {
    SCOPED_TRACE(Layout);
    TPaintBitmap B(80, 130);
    PrepareText(B.Canvas());
    // A drawing call returns the unturned width as well, although the ink below is taller than it
    // is wide.
    EXPECT_EQ(WriteRotatedTextVx(B.Canvas(), R, false, 2, 4, "Turned", taLeftJustify, Layout, 90, false, false), W);
    const TRect Ink = B.InkBounds();
    ASSERT_GT(Ink.Height(), Ink.Width());  // reading upwards
    EXPECT_GE(Ink.Left, R.Left);
    EXPECT_LE(Ink.Right, R.Right);
    EXPECT_GE(Ink.Top, R.Top);
    EXPECT_LE(Ink.Bottom, R.Bottom);
    if (Layout == tlTop) {
      EXPECT_LT(Ink.Top, R.Top + 8);
    } else if (Layout == tlBottom) {
      // The inset of 4 plus 8 pixels of slack, since glyphs do not fill their text box: the ink
      // has to reach below 110 - 12 = 98.
      EXPECT_GT(Ink.Bottom, R.Bottom - 4 - 8);
    } else {
      // The middle of the cell is (10 + 110) / 2 = 60, and the ink may be centred up to 4 pixels
      // from it.
      EXPECT_NEAR((Ink.Top + Ink.Bottom) / 2, (R.Top + R.Bottom) / 2, 4);
    }
  }
}

TEST(WriteRotatedTextVxTest, ADeviceThatMapsColoursFillsTheCellThroughTheBitmap) {
  TPaintBitmap B(80, 130, clYellow);
  PrepareText(B.Canvas());
  B.Canvas()->Brush()->SetColor(Rgb(200, 100, 50));
  const TFontData Before = B.Canvas()->Font()->Data();
  const TRect R(20, 10, 50, 110);
  MappedDC = B.Canvas()->Handle();
  SetNearestColorHook(MapColours);
  WriteRotatedTextVx(B.Canvas(), R, true, 2, 4, "Turned", taLeftJustify, tlCenter, 90, false, false);
  SetNearestColorHook(nullptr);
  MappedDC = nullptr;
  EXPECT_EQ(B.Count(R, clYellow), 0);
  // The ten rows above the cell are still pure yellow, so the copy from the shared bitmap does not
  // spill over the top.
  EXPECT_EQ(B.CountOther(TRect(0, 0, 80, 10), clYellow), 0);
  EXPECT_EQ(B.Canvas()->Font()->Data().Orientation, Before.Orientation);
  EXPECT_EQ(DrawBitmap()->Canvas()->LockCount(), 0);
}

TEST(CreateRotatedFontTest, TakesTheFontsDescription) {
  TFont F;
  F.SetName("Default");
  F.SetHeight(-13);
  F.SetStyle(TFontStyles{fsBold, fsItalic});
  // The angle is in tenths of a degree, as in LOGFONT, so 900 is a quarter turn.
  HFONT H = CreateRotatedFont(&F, 900);
  LOGFONT L;
  ASSERT_TRUE(GetObject(H, sizeof(L), &L));
  EXPECT_EQ(L.lfEscapement, 900);
  EXPECT_EQ(L.lfOrientation, 900);
  EXPECT_EQ(L.lfWeight, FW_BOLD);
  EXPECT_TRUE(L.lfItalic);
  EXPECT_FALSE(L.lfUnderline);
  EXPECT_EQ(L.lfHeight, -13);
  EXPECT_EQ(String(L.lfFaceName), DefFontData().Name);
  // The returned handle belongs to the caller.
  DeleteObject(H);
}

TEST(WriteOneUnderOtherCharsTextVxTest, StacksTheCharacters) {
  TPaintBitmap B(60, 120);
  PrepareText(B.Canvas());
  TEXTMETRIC M;
  GetTextMetricsVx(B.Canvas(), M);
  // The distance from one character to the next, and the unit of the measured height: three
  // characters give 3 * RowH.
  const Integer RowH = M.tmHeight + M.tmExternalLeading;
  // Characters, not bytes: "é" counts once.
  EXPECT_EQ(WriteOneUnderOtherCharsTextVx(B.Canvas(), TRect(0, 0, 60, 120), false, 0, 0, "ab\xC3\xA9", taCenter,
                                          tlTop, true),
            3 * RowH);
  // When drawing, the result is -1, not a height; a caller who needs the height has to make a
  // separate measuring call.
  EXPECT_EQ(WriteOneUnderOtherCharsTextVx(B.Canvas(), TRect(10, 4, 50, 116), false, 0, 2, "ABC", taCenter, tlTop,
                                          false),
            -1);
  const TRect Ink = B.InkBounds();
  // From the top of A to the bottom of C there are two full row steps plus the letter itself, so
  // the ink is taller than two rows.
  EXPECT_GT(Ink.Height(), 2 * RowH);
  EXPECT_LT(Ink.Width(), M.tmMaxCharWidth + 1);
  // The cell's top of 4 plus the inset of 2.
  EXPECT_GE(Ink.Top, 6);
  // The brush is left clear, so code that fills with this canvas afterwards has to set the style
  // again.
  EXPECT_EQ(B.Canvas()->Brush()->Style(), bsClear);
  HRGN Probe = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(B.Canvas()->Handle(), Probe), 0);
  DeleteObject(Probe);
}

// ---------------------------------------------------------------------------
// Measuring

TEST(MeasureTextVxTest, LinesAndWidths) {
  TPaintBitmap B(10, 10);
  PrepareText(B.Canvas());
  TCanvas* C = B.Canvas();
  const Integer H = C->TextHeight("Ag");
  auto W = [&](const String& S) { return C->TextWidth(S); };
  // Empty text has no height at all, while a trailing line break opens a second, empty line.
  // Without wrapping, line breaks do not count and the result is one line. A word wider than the
  // limit is not split, so the returned width can exceed MaxWidth.
  struct {
    const char* Text;
    Integer MaxWidth;
    bool Wrap;
    Integer Lines;
    Integer Width;  // -1: not checked
  } Cases[] = {
      {"", 100, true, 0, 0},
      {"ab\r\ncd", 1000, true, 2, -1},
      {"ab\r\n", 1000, true, 2, -1},
      {"ab\ncd\nef", 1000, true, 3, -1},
      {"ab\r\ncd", 1000, false, 1, -1},
      {"one two three", 1000, true, 1, W("one two three")},
      {"one two three", W("one two") - 1, true, 3, -1},
      {"averyveryverylongword", 10, true, 1, W("averyveryverylongword")},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 1000, true, 1, W("\xC3\xA9\xC3\xA9\xC3\xA9")},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    // Starts at -1, which no measurement gives, so a value the call failed to write would show up.
    TSize S(-1, -1);
    MeasureTextVx(C, Case.MaxWidth, Case.Text, Case.Wrap, S);
    EXPECT_EQ(S.cy, Case.Lines * (Case.Lines ? H : 0));
    if (Case.Width >= 0) {
      EXPECT_EQ(S.cx, Case.Width);
    }
  }
  // A wrapped line keeps its trailing space in its width.
  TSize S;
  // The limit is one letter short of the whole text, so the break falls after the space and "aaa "
  // is the widest line.
  MeasureTextVx(C, W("aaa bb"), "aaa bbb", true, S);
  EXPECT_EQ(S.cy, 2 * H);
  EXPECT_EQ(S.cx, W("aaa "));
}

// ---------------------------------------------------------------------------
// Search hits

struct THighlightRun {
  TPaintBitmap Bitmap{200, 60};
  // Starts at -1 to tell a count that was never written from a real count of 0.
  Integer OutOfView = -1;
};

// The insets are fixed at 2 across and 0 down, which is where the 2 in the expected rectangles
// comes from.
THighlightRun Highlight(const String& Text, const String& Search, const TRect& R, bool Wrap,
                        bool FirstHitAtStart = false) {
  THighlightRun Run;
  PrepareText(Run.Bitmap.Canvas());
  DrawHighlightedSubTextVx(Run.Bitmap.Canvas(), R, 2, 0, Text, taLeftJustify, tlTop, Wrap, false, 0, 0, false, Search,
                           true, false, FirstHitAtStart, clLime, 0, clNone, Run.OutOfView);
  return Run;
}

// The rectangle of highlight colour.
TRect LimeBounds(const TPaintBitmap& B) {
  // Starts inside out, so the first lime pixel sets all four sides: one at (5, 3) gives (5, 3, 6,
  // 4). Without any, Right stays at -1 and an empty rectangle is returned.
  TRect Out(1000, 1000, -1, -1);
  for (Integer Y = 0; Y < B.Height(); ++Y)
    for (Integer X = 0; X < B.Width(); ++X)
      if (B.Pixel(X, Y) == clLime) {
        Out = TRect(std::min(Out.Left, X), std::min(Out.Top, Y), std::max(Out.Right, X + 1),
                    std::max(Out.Bottom, Y + 1));
      }
  return Out.Right < 0 ? TRect(0, 0, 0, 0) : Out;
}

TEST(DrawHighlightedSubTextVxTest, HitsInWrappedAndCutTexts) {
  TPaintBitmap Probe(10, 10);
  PrepareText(Probe.Canvas());
  TCanvas* C = Probe.Canvas();
  const Integer LineH = C->TextHeight("Ag");
  // Just wide enough for the inset and the first two words, so "gamma" has to go to the second
  // line.
  const TRect R(0, 0, C->TextWidth("alpha beta") + 2, 60);

  // The hit on the second line sits one line down, after the line's
  // characters before it.
  THighlightRun Wrapped = Highlight("alpha beta gamma", "GAM", R, true);
  EXPECT_EQ(Wrapped.OutOfView, 0);
  // The search text is in capitals and still matches, and the marked width is that of the letters
  // as they stand in the text.
  EXPECT_EQ(LimeBounds(Wrapped.Bitmap), TRect(2, LineH, 2 + C->TextWidth("gam"), 2 * LineH));

  // Without wrap only the first line counts: the hit beyond the cut is out
  // of view, once.
  THighlightRun Cut = Highlight("alpha beta gamma", "gam", R, false);
  EXPECT_EQ(Cut.OutOfView, 1);
  EXPECT_EQ(LimeBounds(Cut.Bitmap), TRect(0, 0, 0, 0));

  // Characters of several bytes are one width each.
  THighlightRun Wide = Highlight("\xC3\xA9t\xC3\xA9 abc", "abc", R, true);
  // The four characters before the hit take six bytes; counting bytes would put the mark too far
  // right.
  const Integer X = 2 + C->TextWidth("\xC3\xA9t\xC3\xA9 ");
  EXPECT_EQ(LimeBounds(Wide.Bitmap), TRect(X, 0, X + C->TextWidth("abc"), LineH));

  // No hit, or a first hit that is not at the start, paints nothing.
  EXPECT_EQ(LimeBounds(Highlight("alpha", "zz", R, true).Bitmap), TRect(0, 0, 0, 0));
  EXPECT_EQ(LimeBounds(Highlight("alpha beta", "beta", R, true, true).Bitmap), TRect(0, 0, 0, 0));
  EXPECT_EQ(Highlight("alpha", "zz", R, true).OutOfView, 0);
}

TEST(DrawHighlightedSubTextVxTest, KeepsTheCanvasColours) {
  TPaintBitmap B(100, 30);
  PrepareText(B.Canvas());
  B.Canvas()->Brush()->SetColor(clAqua);
  B.Canvas()->Font()->SetColor(clMaroon);
  Integer Out = 0;
  DrawHighlightedSubTextVx(B.Canvas(), TRect(0, 0, 100, 30), 0, 0, "find me", taLeftJustify, tlCenter, false, false, 0,
                           0, false, "me", false, true, false, clLime, 0, clNone, Out);
  EXPECT_EQ(B.Canvas()->Brush()->Color(), clAqua);
  EXPECT_EQ(B.Canvas()->Font()->Color(), clMaroon);
  // Makes sure a hit was really painted; otherwise the colours above would be unchanged for the
  // wrong reason.
  EXPECT_GT(B.Count(clLime), 0);
}

TEST(CheckRightToLeftFirstCharVxTest, Table) {
  // Only the first character decides. A letter, or an Arabic-Indic digit, settles the direction
  // whatever the default is, while a European digit or a space falls back to the default. Empty
  // text is false even when the default is true.
  struct {
    const char* Text;
    bool Default;
    bool Expected;
  } Cases[] = {
      {"", true, false},
      {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", false, true},  // Hebrew
      {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", false, true},  // Arabic
      {"\xD9\xA1\xD9\xA2", false, true},                  // Arabic-Indic digits
      {"Latin", true, false},
      {"1st", true, true},
      {"1st", false, false},
      {" x", true, true},
  };
  for (const auto& C : Cases) EXPECT_EQ(CheckRightToLeftFirstCharVx(C.Text, C.Default), C.Expected) << C.Text;
  // Before Windows 5.1 the system locale is asked; the types are the same.
  SetWindowsVersionVx({5, 0});
  EXPECT_TRUE(CheckRightToLeftFirstCharVx("\xD7\xA9", false));
  // The version is global to the process, so the default goes back for the tests that follow.
  SetWindowsVersionVx(TWindowsVersionVx());
}

}  // namespace
}  // namespace vx
