// Text: TextOut, ExtTextOut, DrawText and DrawTextEx, extents and metrics.
//
// Glyphs are placed as GDI places them: each character advances by its
// hinted width, without kerning, and a text's extent is the sum. Text of
// scripts that need shaping (right-to-left, combining marks) and
// characters the font lacks go through pango.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/rtl/StrUtils.h"
#include "platform/win/FontsInternal.h"
#include "platform/win/GdiInternal.h"
#include "platform/win/WinError.h"

namespace vx {

namespace gdi {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Device pixels per logical unit, across and down. Font metrics are in device pixels and are
// divided by these to get logical units.
struct TScales {
  double SX = 1, SY = 1;
};

// std::hypot, without its cost for the axis-aligned vectors of nearly every
// call: with a zero side it is the other side's magnitude, exactly.
double Length(double X, double Y) {
  if (Y == 0) return std::abs(X);
  if (X == 0) return std::abs(Y);
  return std::hypot(X, Y);
}

TScales ScalesOf(TDC& D) {
  const TMatrix& M = D.EdgeMatrix();
  TScales S;
  // The scale is the length of the transformed unit vector, so it stays positive when the DC is
  // mirrored or rotated. The lower limit keeps later divisions by it from dividing by zero.
  S.SX = std::max(1e-6, Length(M.XX, M.YX));
  S.SY = std::max(1e-6, Length(M.XY, M.YY));
  return S;
}

// Clip (none: everything) within R. A text clipped to its cell mostly
// meets a clip of one rectangle: no region is built for R then.
TRegionData ClipToRect(const TRegionData* Clip, const TRect& R) {
  if (!Clip) return TRegionData(R);
  // A region of one rectangle equals its bounds, so nothing is lost by intersecting just those.
  if (Clip->RectCount() == 1) return TRegionData(TRect::Intersect(Clip->Bounds(), R));
  return Clip->Intersect(TRegionData(R));
}

String TextArg(const char* Text, Integer Count) {
  // Count is in bytes and the text needs no terminator. Null text or a count of zero or less gives
  // an empty string.
  if (!Text || Count <= 0) return String();
  return String(Text, std::size_t(Count));
}

}  // namespace

std::shared_ptr<TRealFont> DCFont(TDC& D) {
  const TScales S = ScalesOf(D);
  // The realized font depends on the scale as well as on the LOGFONT, so both must match.
  // Comparing raw bytes can at worst miss a match, for instance through leftovers behind the face
  // name's terminator, and then the font is just realized again.
  if (D.CachedFont && D.CachedSX == S.SX && D.CachedSY == S.SY && std::memcmp(&D.CachedLog, &D.S.FontLog, sizeof(LOGFONT)) == 0)
    return D.CachedFont;
  LOGFONT L = D.S.FontLog;
  // The height in device pixels: an lfHeight of -12 at a vertical scale of 2 gives 24. L keeps the
  // sign for RealizeFont.
  double Height = std::abs(double(L.lfHeight)) * S.SY;
  if (L.lfHeight == 0) {
    // The default size: a cell of 16 pixels at 96 dots per inch.
    L.lfHeight = 16;
    // This follows the DC's resolution and not its scale: 120 dots per inch give 20 pixels.
    Height = 16.0 * D.DpiY / 96.0;
  }
  D.CachedFont = RealizeFont(L, Height, S.SX / S.SY);
  // The DC's own LOGFONT is stored, not the adjusted L. With a height of 0, L holds 16 and would
  // never match on the next call.
  D.CachedLog = D.S.FontLog;
  D.CachedSX = S.SX;
  D.CachedSY = S.SY;
  return D.CachedFont;
}

Integer DCTextWidth(TDC& D, const String& Text) {
  auto F = DCFont(D);
  const TScales S = ScalesOf(D);
  // The shaped width is rounded first, then the extra spacing is added in whole logical units: 62
  // pixels at scale 2 with an extra of 1 for 5 characters give 31 + 5 = 36.
  return RoundCoord(F->Shape(Text, false)->Width / S.SX) + D.S.CharExtra * Utf8Length(Text);
}

// Shapes the text, replaces the advances if asked, finds the baseline in logical units, paints the
// backgrounds and then hands the glyphs to the device in device units. R and Dx may be null. The
// result is TRUE even if there is nothing to draw on.
BOOL DCTextOut(TDC& D, Integer X, Integer Y, UINT Options, const TRect* R, const String& Text, const Integer* Dx) {
  auto F = DCFont(D);
  const TScales Sc = ScalesOf(D);
  const UINT Align = D.S.TextAlign;
  const bool Rtl = (Options & ETO_RTLREADING) || (Align & TA_RTLREADING);
  std::shared_ptr<const TShapedText> Shaped = F->Shape(Text, Rtl);
  // Explicit advances or extra spacing place the glyphs anew.
  if ((Dx || D.S.CharExtra) && !Shaped->Complex) {
    // There is one advance per code point, not per byte, so Dx needs at least as many entries as
    // the text has code points. Its values are logical and are scaled to device pixels here.
    const std::u32string Chars = Utf8Decode(Text);
    std::vector<double> Advances(Chars.size());
    for (std::size_t I = 0; I < Chars.size(); ++I)
      Advances[I] = Dx ? Dx[I] * Sc.SX : F->Glyph(Chars[I]).Advance + D.S.CharExtra * Sc.SX;
    Shaped = PlaceSimple(F, Text, Advances);
  } else if (Dx || D.S.CharExtra) {
    // Shaped text advances per cluster in visual order; Dx stays in logical order.
    std::vector<double> Advances(Shaped->Caret.size());
    // Carets are running totals, so the difference to the previous one is the advance of this
    // entry: 7, 7, 15 give 7, 0 and 8.
    for (std::size_t I = 0; I < Advances.size(); ++I)
      Advances[I] = Dx ? Dx[I] * Sc.SX
                       : Shaped->Caret[I] - (I ? Shaped->Caret[I - 1] : 0) + D.S.CharExtra * Sc.SX;
    Shaped = PlaceComplex(*Shaped, Advances);
  }
  // Taken after any new placement, so alignment, background and current position all use the final
  // width.
  const double WidthLog = Shaped->Width / Sc.SX;
  const TEXTMETRIC& TM = F->TM;
  const double Ascent = TM.tmAscent / Sc.SY, Descent = TM.tmDescent / Sc.SY;

  TPoint Ref(X, Y);
  // With TA_UPDATECP the text starts at the current position, and X and Y are ignored.
  if (Align & TA_UPDATECP) Ref = D.S.CurPos;
  // lfEscapement is in tenths of a degree, counterclockwise. 900 gives U = (0,-1), a baseline
  // running up the page, and V = (1,0).
  const double Esc = D.S.FontLog.lfEscapement / 10.0 * kPi / 180;
  // Along the baseline and downwards, in logical units (y grows downwards).
  const double UX = std::cos(Esc), UY = -std::sin(Esc), VX = std::sin(Esc), VY = std::cos(Esc);
  double Along = 0;
  // TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so the masked value
  // has to be compared as a whole; testing single bits would confuse them.
  switch (Align & TA_CENTER) {
    case TA_RIGHT: Along = -WidthLog; break;
    case TA_CENTER: Along = -WidthLog / 2; break;
    default: break;
  }
  // The distance from the reference point to the baseline. The default is top alignment, where the
  // baseline lies one ascent below the point; for the bottom it lies one descent above.
  double Down = Ascent;
  switch (Align & TA_BASELINE) {
    case TA_BOTTOM: Down = -Descent; break;
    case TA_BASELINE: Down = 0; break;
    default: break;
  }
  // Left aligned text moves the position to its end, right aligned text to its start, and centered
  // text leaves it alone. This comes before the device check, so the position moves even when
  // nothing can be drawn.
  if (Align & TA_UPDATECP) {
    if ((Align & TA_CENTER) == TA_LEFT) D.S.CurPos.X = RoundCoord(Ref.X + WidthLog * UX), D.S.CurPos.Y = RoundCoord(Ref.Y + WidthLog * UY);
    else if ((Align & TA_CENTER) == TA_RIGHT) D.S.CurPos.X = RoundCoord(Ref.X - WidthLog * UX), D.S.CurPos.Y = RoundCoord(Ref.Y - WidthLog * UY);
  }
  TDevice* Dev = D.Device();
  if (!Dev) return TRUE;

  // Clip and background rectangle.
  const TRegionData* Clip = D.EffectiveClip();
  TRegionData Local;
  TRect DevRect;
  const bool HaveRect = R && (Options & (ETO_CLIPPED | ETO_OPAQUE));
  // If ToDeviceRect can't give a device rectangle, the bounds of R's path take its place.
  if (HaveRect && !D.ToDeviceRect(*R, DevRect)) DevRect = D.RectPath(*R).Bounds();
  // This runs before the return for empty text, so a call with ETO_OPAQUE and no text still fills
  // the rectangle.
  if (HaveRect && (Options & ETO_OPAQUE) && !R->IsEmpty()) {
    TPaint Bk;
    Bk.Color = PlainColor(D.S.BkColor);
    if (!DevRect.IsEmpty()) Dev->FillRect(DevRect, Bk, R2_COPYPEN, Clip);
  }
  if (HaveRect && (Options & ETO_CLIPPED)) {
    // Clip points to Local from here to the last drawing call, which is why Local is declared at
    // function level.
    Local = ClipToRect(Clip, DevRect);
    Clip = &Local;
  }
  if (Text.empty()) return TRUE;

  // The start of the baseline in logical coordinates.
  const double AX = Ref.X + Along * UX + Down * VX, AY = Ref.Y + Along * UY + Down * VY;
  const TMatrix& M = D.EdgeMatrix();
  // The box behind the text is painted only if the rectangle hasn't been filled already.
  if (D.S.BkMode == OPAQUE && !(HaveRect && (Options & ETO_OPAQUE))) {
    TPaint Bk;
    Bk.Color = PlainColor(D.S.BkColor);
    // From the baseline, one ascent back up to the top of the cell, along the text's own vertical.
    const double TX = AX - Ascent * VX, TY = AY - Ascent * VY;
    const double H = Ascent + Descent;
    if (M.IsAxisAligned() && Esc == 0) {
      // Unrotated: the box's corners are enough (no path to build per text).
      double X0 = TX, Y0 = TY, X1 = TX + WidthLog, Y1 = TY + H;
      M.Apply(X0, Y0);
      M.Apply(X1, Y1);
      // A mirrored DC can swap the corners, so they are put in order before the rectangle is
      // built.
      const TRect B(RoundCoord(std::min(X0, X1)), RoundCoord(std::min(Y0, Y1)), RoundCoord(std::max(X0, X1)),
                    RoundCoord(std::max(Y0, Y1)));
      if (!B.IsEmpty()) Dev->FillRect(B, Bk, R2_COPYPEN, Clip);
    } else {
      TPath Box;
      Box.MoveTo(TX, TY);
      Box.LineTo(TX + WidthLog * UX, TY + WidthLog * UY);
      Box.LineTo(TX + WidthLog * UX + H * VX, TY + WidthLog * UY + H * VY);
      Box.LineTo(TX + H * VX, TY + H * VY);
      Box.Close();
      Box.Transform(M);
      Dev->FillPath(Box, WINDING, Bk, R2_COPYPEN, Clip);
    }
  }
  // The run's frame on the device: glyphs are never mirrored, so in a
  // mirrored DC the run starts from its far end.
  double DUX = UX, DUY = UY, DVX = VX, DVY = VY;
  // Directions are transformed without the translation, which applies to the origin only.
  M.ApplyDistance(DUX, DUY);
  M.ApplyDistance(DVX, DVY);
  double OX = AX, OY = AY;
  // A negative determinant means the DC mirrors. Starting at the far end and reversing the
  // direction covers the same box with unmirrored glyphs: with x negated, text from 100 with a
  // width of 40 starts at 140, device -140, and runs right to -100.
  if (M.Det() < 0) {
    OX = AX + WidthLog * UX;
    OY = AY + WidthLog * UY;
    DUX = -DUX;
    DUY = -DUY;
  }
  M.Apply(OX, OY);
  const double LU = Length(DUX, DUY), LV = Length(DVX, DVY);
  TTextRun Run;
  Run.Text = Shaped;
  // The font is already realized at device scale, so the axes are reduced to unit length;
  // otherwise the glyphs would be scaled twice.
  Run.Matrix = TMatrix{DUX / LU, DUY / LU, DVX / LV, DVY / LV, OX, OY};
  if (std::abs(Run.Matrix.YX) < 1e-9 && std::abs(Run.Matrix.XY) < 1e-9 && Run.Matrix.XX > 0 && Run.Matrix.YY > 0) {
    // Upright text starts on a whole pixel, and the tiny rotation terms are dropped: an origin of
    // (10.4, 20.5) becomes (10, 21).
    Run.Matrix = TMatrix{1, 0, 0, 1, std::floor(OX + 0.5), std::floor(OY + 0.5)};
  }
  Run.Color = PlainColor(D.S.TextColor);
  Run.Underline = D.S.FontLog.lfUnderline != 0;
  Run.StrikeOut = D.S.FontLog.lfStrikeOut != 0;
  Dev->Text(Run, Clip);
  return TRUE;
}

namespace {

// DrawText's layout of one line: the text to draw and the code point
// indexes (in it) of the characters to underline.
struct TLine {
  String Text;
  std::vector<Integer> Underlined;
  double Width = 0;  // logical
};

class TTextLayout {
 public:
  TTextLayout(TDC& AD, UINT AFormat, Integer ATabChars) : D(AD), Format(AFormat) {
    Font = DCFont(D);
    Sc = ScalesOf(D);
    AvgWidth = Font->TM.tmAveCharWidth / Sc.SX;
    // Tab stops are multiples of the average character width: 8 characters of 7 units give 56. The
    // minimum of 1 keeps the division by TabWidth valid.
    TabWidth = std::max(1.0, ATabChars * AvgWidth);
  }

  // Width of a line, tabs expanded when asked.
  double Width(const String& S) {
    if (!(Format & DT_EXPANDTABS) || S.find('\t') == String::npos) return Font->Shape(S, false)->Width / Sc.SX;
    double X = 0;
    std::size_t Start = 0;
    while (true) {
      const std::size_t Tab = S.find('\t', Start);
      // Each piece between tabs is measured by itself, since the width of a tab depends on where
      // the text before it ends.
      X += Font->Shape(S.substr(Start, Tab == String::npos ? String::npos : Tab - Start), false)->Width / Sc.SX;
      if (Tab == String::npos) break;
      // Moves on to the next stop, even from a position exactly on one: with stops every 56, both
      // 56 and 60 go to 112. The small addend catches quotients that rounding left just below a
      // whole number.
      X = (std::floor(X / TabWidth + 1e-9) + 1) * TabWidth;
      Start = Tab + 1;
    }
    return X + D.S.CharExtra * Utf8Length(S);
  }

  TDC& D;
  UINT Format;
  std::shared_ptr<TRealFont> Font;
  TScales Sc;
  double AvgWidth = 1, TabWidth = 8;
};

// Removes the "&" prefixes: "&&" is one "&", "&x" underlines x.
void StripPrefixes(String& S, std::vector<Integer>& Underlined) {
  if (S.find('&') == String::npos) return;
  String R;
  // Index counts code points of the result, not of the source: "A&&B&C" becomes "A&BC" with index
  // 3 underlined.
  Integer Index = 0;
  std::size_t Pos = 0;
  while (Pos < S.size()) {
    if (S[Pos] == '&') {
      if (Pos + 1 < S.size() && S[Pos + 1] == '&') {
        R += '&';
        Pos += 2;
        ++Index;
        continue;
      }
      // A lone "&" at the end is removed and underlines nothing.
      if (Pos + 1 < S.size()) Underlined.push_back(Index);
      ++Pos;
      continue;
    }
    const std::size_t Start = Pos;
    Utf8NextCodePoint(S, Pos);
    R.append(S, Start, Pos - Start);
    ++Index;
  }
  S = std::move(R);
}

// The longest prefix of S (whole code points) that with Suffix fits in Max.
String FitWithSuffix(TTextLayout& L, const String& S, const String& Suffix, double Max) {
  // Byte offsets just behind each code point, so a cut can't split a character.
  std::vector<std::size_t> Ends;
  std::size_t Pos = 0;
  while (Pos < S.size()) {
    Utf8NextCodePoint(S, Pos);
    Ends.push_back(Pos);
  }
  std::size_t Lo = 0, Hi = Ends.size();
  // Binary search for the number of code points to keep: counts above Hi are known not to fit, and
  // Lo is the largest count found to fit, or 0. Mid rounds up so that the range shrinks each time:
  // with Lo 3 and Hi 4 it is 4, where rounding down would repeat 3 forever.
  while (Lo < Hi) {
    const std::size_t Mid = (Lo + Hi + 1) / 2;
    if (L.Width(S.substr(0, Ends[Mid - 1]) + Suffix) <= Max) Lo = Mid;
    else Hi = Mid - 1;
  }
  // If no character fits, the suffix is returned alone, even when it is itself wider than Max.
  return S.substr(0, Lo ? Ends[Lo - 1] : 0) + Suffix;
}

String EndEllipsis(TTextLayout& L, const String& S, double Max) {
  if (L.Width(S) <= Max) return S;
  return FitWithSuffix(L, S, "...", Max);
}

String PathEllipsis(TTextLayout& L, const String& S, double Max) {
  if (L.Width(S) <= Max) return S;
  const std::size_t Slash = S.find_last_of("\\/");
  if (Slash == String::npos) return EndEllipsis(L, S, Max);
  // The tail keeps its separator: "C:\Docs\a.txt" splits into "C:\Docs" and "\a.txt" and may end
  // up as "C:\D...\a.txt".
  const String Tail = S.substr(Slash);
  const String Head = S.substr(0, Slash);
  // When the file name doesn't fit even without its path, it is cut at its end as well, so the
  // result can have dots on both sides.
  if (L.Width("..." + Tail) > Max) return EndEllipsis(L, "..." + Tail, Max);
  // Keep as much of the start of the path as fits before "..." and the file name.
  return FitWithSuffix(L, Head, "..." + Tail, Max);
}

// Breaks one paragraph into lines no wider than Max at spaces; a word
// wider than the line stays whole. The spaces at a break belong to no line.
void WrapParagraph(TTextLayout& L, const String& P, double Max, std::vector<String>& Out) {
  // An empty paragraph still yields a line, so blank lines keep their height.
  if (P.empty()) {
    Out.push_back(String());
    return;
  }
  // Widths of ranges from the carets of the whole paragraph (tabs need the
  // slower measure of each range).
  const bool Tabs = (L.Format & DT_EXPANDTABS) && P.find('\t') != String::npos;
  auto Shaped = L.Font->Shape(P, false);
  // Maps each byte to the index of its code point, with one more entry for the end of the text:
  // "a" followed by a two-byte character gives 0, 1, 1, 2.
  std::vector<std::size_t> CpOfByte(P.size() + 1, 0);
  {
    std::size_t Pos = 0;
    std::size_t Cp = 0;
    while (Pos < P.size()) {
      const std::size_t Start = Pos;
      Utf8NextCodePoint(P, Pos);
      for (std::size_t B = Start; B < Pos; ++B) CpOfByte[B] = Cp;
      ++Cp;
    }
    CpOfByte[P.size()] = Cp;
  }
  auto RangeWidth = [&](std::size_t From, std::size_t To) {
    if (Tabs) return L.Width(P.substr(From, To - From));
    const std::size_t A = CpOfByte[From], B = CpOfByte[To];
    // Caret[I] is the right edge of code point I, so a range starts at the caret before it. With
    // carets 6, 12, 18, code points 1 and 2 measure 18 - 6 = 12.
    const double Start = A ? Shaped->Caret[A - 1] : 0, End = B ? Shaped->Caret[B - 1] : 0;
    return (End - Start) / L.Sc.SX + L.D.S.CharExtra * double(B - A);
  };
  std::size_t Pos = 0;
  while (Pos < P.size()) {
    // End is the last accepted break and Scan the place where the next word is sought. A word is
    // taken together with the spaces before it: "aaa bbb ccc" with room for seven equal characters
    // gives "aaa bbb" and "ccc".
    std::size_t End = Pos, Scan = Pos;
    bool First = true;
    while (Scan < P.size()) {
      std::size_t WEnd = Scan;
      while (WEnd < P.size() && P[WEnd] == ' ') ++WEnd;
      while (WEnd < P.size() && P[WEnd] != ' ') ++WEnd;
      // The first word is accepted whatever its width. Without that, a word wider than Max would
      // leave End at Pos and the loop would never advance.
      if (!First && RangeWidth(Pos, WEnd) > Max) break;
      End = WEnd;
      Scan = WEnd;
      First = false;
    }
    std::size_t LineEnd = End;
    while (LineEnd > Pos && P[LineEnd - 1] == ' ' && End < P.size()) --LineEnd;
    Out.push_back(P.substr(Pos, LineEnd - Pos));
    Pos = End;
    while (Pos < P.size() && P[Pos] == ' ') ++Pos;
  }
}

// Splits the source into lines, measures them, places them in R, and then either stores the size
// in R or draws line by line with DCTextOut. Returns 0 for an unknown DC or bad parameters.
Integer DrawTextImpl(HDC DC, const String& Source, TRect* R, UINT Format, DRAWTEXTPARAMS* Params) {
  TDC* D = FindDC(DC);
  if (!D) return 0;
  if (!R || (Params && Params->cbSize != sizeof(DRAWTEXTPARAMS))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Integer TabChars = 8;
  if (Format & DT_TABSTOP) {
    // DT_TABSTOP uses bits 8 to 15 for the tab length, and the same bits otherwise serve as flags.
    // They must be cleared after reading, or a tab length of 4 would act as DT_CALCRECT.
    TabChars = static_cast<Integer>((Format >> 8) & 0xFF);
    Format &= ~0xFF00u;
  }
  // A positive length in Params wins over the one in the format bits.
  if (Params && Params->iTabLength > 0) TabChars = Params->iTabLength;
  TTextLayout L(*D, Format, std::max(1, TabChars));
  const TEXTMETRIC& TM = L.Font->TM;
  // The line height stays a fraction in logical units. Rounding happens per line when drawing, so
  // the error doesn't grow from line to line.
  double LineH = TM.tmHeight / L.Sc.SY;
  if (Format & DT_EXTERNALLEADING) LineH += TM.tmExternalLeading / L.Sc.SY;
  const Integer LM = Params ? Params->iLeftMargin : 0, RM = Params ? Params->iRightMargin : 0;
  const double Avail = double(R->Right - R->Left - LM - RM);
  const bool Single = (Format & DT_SINGLELINE) != 0;
  const bool Prefix = !(Format & DT_NOPREFIX);

  // Paragraphs, lines, prefixes and ellipses.
  std::vector<TLine> Lines;
  // Prefixes go first, since they take no room. Shortening follows, and the width is taken last
  // from the text that will really be drawn.
  auto AddLine = [&](String Text) {
    TLine Line;
    Line.Text = std::move(Text);
    if (Prefix) StripPrefixes(Line.Text, Line.Underlined);
    if ((Format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) && L.Width(Line.Text) > Avail) {
      Line.Text = EndEllipsis(L, Line.Text, Avail);
      // The last three code points are now the dots, so underlines there or beyond are dropped:
      // with N = 8 only indexes 0 to 4 remain.
      const Integer N = Utf8Length(Line.Text);
      Line.Underlined.erase(std::remove_if(Line.Underlined.begin(), Line.Underlined.end(),
                                           [&](Integer I) { return I >= N - 3; }),
                            Line.Underlined.end());
    } else if ((Format & DT_PATH_ELLIPSIS) && L.Width(Line.Text) > Avail) {
      Line.Text = PathEllipsis(L, Line.Text, Avail);
      // Text was removed from the middle, so the indexes no longer point at their characters.
      Line.Underlined.clear();
    }
    Line.Width = L.Width(Line.Text);
    Lines.push_back(std::move(Line));
  };
  if (Single) {
    if (Source.find_first_of("\r\n") == String::npos) {
      AddLine(Source);
    } else {
      // In single line mode line breaks vanish without a space in their place: "a\r\nb" becomes
      // "ab".
      String S;
      S.reserve(Source.size());
      for (char C : Source)
        if (C != '\r' && C != '\n') S += C;
      AddLine(std::move(S));
    }
  } else {
    std::size_t Pos = 0;
    while (true) {
      std::size_t Br = Source.find_first_of("\r\n", Pos);
      const String Para = Source.substr(Pos, Br == String::npos ? String::npos : Br - Pos);
      if (Format & DT_WORDBREAK) {
        std::vector<String> Wrapped;
        // Prefix characters take no room: wrap what will be shown.
        WrapParagraph(L, Para, Avail, Wrapped);
        for (String& W : Wrapped) AddLine(std::move(W));
      } else {
        AddLine(Para);
      }
      if (Br == String::npos) break;
      Pos = Br + 1;
      // "\r\n" counts as one break, while a "\r" or "\n" alone is a break too.
      if (Source[Br] == '\r' && Pos < Source.size() && Source[Pos] == '\n') ++Pos;
      // A break at the very end opens no further line: "a\n" is one line and "a\n\n" is two. Empty
      // source still gives one empty line.
      if (Pos >= Source.size()) break;
    }
  }

  double MaxWidth = 0;
  for (const TLine& Ln : Lines) MaxWidth = std::max(MaxWidth, Ln.Width);
  const Integer Height = RoundCoord(LineH * Lines.size());
  double Top = R->Top;
  // Vertical alignment applies to single line text only; several lines start at the top.
  if (Single && (Format & DT_VCENTER)) Top = std::floor((R->Top + R->Bottom - LineH) / 2);
  else if (Single && (Format & DT_BOTTOM)) Top = R->Bottom - LineH;
  // For centered or bottom text the result reaches from R's top to the bottom of the line: height
  // 100 and line height 20 give a centered Top of 40 and a result of 60.
  const Integer Result = (Single && (Format & (DT_VCENTER | DT_BOTTOM))) ? RoundCoord(Top - R->Top + LineH) : Height;
  if (Params) Params->uiLengthDrawn = static_cast<UINT>(Source.size());

  if (Format & DT_CALCRECT) {
    // Rounds up so the text fits the measured rectangle. The small subtraction keeps a width of 50
    // with a tiny calculation error from becoming 51.
    R->Right = R->Left + LM + static_cast<Integer>(std::ceil(MaxWidth - 1e-9)) + RM;
    R->Bottom = R->Top + Height;
    return Height;
  }

  // DCTextOut reads the alignment from the DC, and the positions below are meant for top left.
  // TA_UPDATECP would even replace them, so the caller's setting is put aside and restored at the
  // end.
  const UINT SavedAlign = D->S.TextAlign;
  D->S.TextAlign = TA_LEFT | TA_TOP;
  const UINT Options = ((Format & DT_NOCLIP) ? 0u : ETO_CLIPPED) | ((Format & DT_RTLREADING) ? ETO_RTLREADING : 0u);
  for (std::size_t I = 0; I < Lines.size(); ++I) {
    const TLine& Ln = Lines[I];
    const double Y = Top + LineH * I;
    // An edit control shows no partly visible line at the bottom, but the first line is drawn even
    // if it doesn't fit.
    if ((Format & DT_EDITCONTROL) && !(Format & DT_NOCLIP) && Y + LineH > R->Bottom && I > 0) break;
    double X = R->Left + LM;
    // Centered between the margins, not between the edges of R.
    if (Format & DT_CENTER) X = std::floor((R->Left + LM + R->Right - RM - Ln.Width) / 2);
    else if (Format & DT_RIGHT) X = R->Right - RM - Ln.Width;
    const Integer IX = RoundCoord(X), IY = RoundCoord(Y);
    if (!(Format & DT_PREFIXONLY)) {
      if ((Format & DT_EXPANDTABS) && Ln.Text.find('\t') != String::npos) {
        std::size_t Start = 0;
        // Distance from the start of the line. The stops are computed as in TTextLayout::Width, so
        // drawing agrees with the measurement used for alignment.
        double SX = 0;
        while (true) {
          const std::size_t Tab = Ln.Text.find('\t', Start);
          const String Seg = Ln.Text.substr(Start, Tab == String::npos ? String::npos : Tab - Start);
          DCTextOut(*D, RoundCoord(X + SX), IY, Options, R, Seg, nullptr);
          SX += L.Width(Seg);
          if (Tab == String::npos) break;
          SX = (std::floor(SX / L.TabWidth + 1e-9) + 1) * L.TabWidth;
          Start = Tab + 1;
        }
      } else {
        DCTextOut(*D, IX, IY, Options, R, Ln.Text, nullptr);
      }
    }
    // Independent of the text above: DT_PREFIXONLY draws just these underlines, and DT_HIDEPREFIX
    // just the text.
    if (!Ln.Underlined.empty() && !(Format & DT_HIDEPREFIX)) {
      TDevice* Dev = D->Device();
      if (!Dev) continue;
      const std::size_t Lim = Ln.Text.size();
      for (Integer U : Ln.Underlined) {
        // Positions are passed one-based: U + 1 is the underlined character and U + 2 the one
        // after it, so B0 and B1 enclose its bytes.
        const std::size_t B0 = Utf8ByteOffset(Ln.Text, U + 1), B1 = Utf8ByteOffset(Ln.Text, U + 2);
        if (B0 >= Lim) continue;
        const double X0 = X + L.Width(Ln.Text.substr(0, B0)), X1 = X + L.Width(Ln.Text.substr(0, B1));
        const double UY = Y + (TM.tmAscent + L.Font->UnderlinePos) / L.Sc.SY;
        // At least one unit wide, so the underline doesn't vanish under a very narrow character.
        const TRect URect(RoundCoord(X0), RoundCoord(UY), std::max(RoundCoord(X1), RoundCoord(X0) + 1),
                          RoundCoord(UY + std::max(1.0, L.Font->UnderlineSize / L.Sc.SY)));
        TRect DevRect;
        if (!D->ToDeviceRect(URect, DevRect)) continue;
        TPaint P;
        P.Color = PlainColor(D->S.TextColor);
        const TRegionData* Clip = D->EffectiveClip();
        TRegionData Local;
        // The underline is painted directly on the device, so it needs the same clip to R that
        // ETO_CLIPPED gives the text.
        if (!(Format & DT_NOCLIP)) {
          TRect RDev;
          if (D->ToDeviceRect(*R, RDev)) {
            Local = ClipToRect(Clip, RDev);
            Clip = &Local;
          }
        }
        Dev->FillRects({DevRect}, P, R2_COPYPEN, Clip);
      }
    }
  }
  D->S.TextAlign = SavedAlign;
  return Result;
}

// Unlike TextArg, a negative count here means text that ends at its terminator.
String DrawTextArg(const char* Text, Integer Count) {
  if (!Text) return String();
  if (Count < 0) return String(Text);
  return String(Text, std::size_t(Count));
}

}  // namespace

}  // namespace gdi

using namespace gdi;

BOOL TextOut(HDC DC, Integer X, Integer Y, const char* Text, Integer Count) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  // A null text is accepted with a count of zero, and the call then draws an empty string.
  if (Count < 0 || (Count > 0 && !Text)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return DCTextOut(*D, X, Y, 0, nullptr, TextArg(Text, Count), nullptr);
}

BOOL TextOut(HDC DC, Integer X, Integer Y, const String& Text) {
  return TextOut(DC, X, Y, Text.data(), static_cast<Integer>(Text.size()));
}

BOOL ExtTextOut(HDC DC, Integer X, Integer Y, UINT Options, const TRect* R, const char* Text, UINT Count,
                const Integer* Dx) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  if (Count > 0 && !Text) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A count of zero still goes through, since the options can ask for the rectangle to be filled
  // without text.
  return DCTextOut(*D, X, Y, Options, R, TextArg(Text, static_cast<Integer>(Count)), Dx);
}

BOOL GetTextExtentPoint32(HDC DC, const char* Text, Integer Count, TSize* Size) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  if (!Size || Count < 0 || (Count > 0 && !Text)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto F = DCFont(*D);
  const TScales S = ScalesOf(*D);
  const String T = TextArg(Text, Count);
  Size->cx = T.empty() ? 0 : DCTextWidth(*D, T);
  // The height comes from the font alone, so empty text has a width of 0 but a full line height.
  Size->cy = RoundCoord(F->TM.tmHeight / S.SY);
  return TRUE;
}

BOOL GetTextExtentPoint32(HDC DC, const String& Text, TSize* Size) {
  return GetTextExtentPoint32(DC, Text.data(), static_cast<Integer>(Text.size()), Size);
}

BOOL GetTextExtentPoint(HDC DC, const char* Text, Integer Count, TSize* Size) {
  return GetTextExtentPoint32(DC, Text, Count, Size);
}

// Extents are running totals per code point, not per byte. Dx needs room for one entry per code
// point unless Fit and MaxExtent stop the loop earlier.
BOOL GetTextExtentExPoint(HDC DC, const char* Text, Integer Count, Integer MaxExtent, Integer* Fit, Integer* Dx,
                          TSize* Size) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  if (Count < 0 || (Count > 0 && !Text)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto F = DCFont(*D);
  const TScales S = ScalesOf(*D);
  const String T = TextArg(Text, Count);
  auto Shaped = F->Shape(T, false);
  const Integer N = static_cast<Integer>(Shaped->Caret.size());
  Integer Fitted = 0;
  for (Integer I = 0; I < N; ++I) {
    const Integer E = RoundCoord(Shaped->Caret[std::size_t(I)] / S.SX) + D->S.CharExtra * (I + 1);
    // The limit applies only when Fit is given. Extents of 8, 16, 24 with a MaxExtent of 20 store
    // two entries and a fit of 2.
    if (Fit && MaxExtent >= 0 && E > MaxExtent) break;
    if (Dx) Dx[I] = E;
    Fitted = I + 1;
  }
  if (Fit) *Fit = MaxExtent < 0 ? N : Fitted;
  if (Size) {
    // The size is that of the whole text, including what did not fit.
    Size->cx = N ? RoundCoord(Shaped->Width / S.SX) + D->S.CharExtra * N : 0;
    Size->cy = RoundCoord(F->TM.tmHeight / S.SY);
  }
  return TRUE;
}

BOOL GetTextMetrics(HDC DC, TEXTMETRIC* Metrics) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  if (!Metrics) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto F = DCFont(*D);
  const TScales S = ScalesOf(*D);
  // Works on a copy, as the font's own metrics have to stay in device pixels for other uses.
  TEXTMETRIC M = F->TM;
  auto V = [&](LONG X) { return static_cast<LONG>(RoundCoord(X / S.SY)); };
  auto H = [&](LONG X) { return static_cast<LONG>(RoundCoord(X / S.SX)); };
  M.tmAscent = V(M.tmAscent);
  M.tmDescent = V(M.tmDescent);
  // The height is added up from the rounded parts so that the three values agree. At scale 3,
  // ascent 13 and descent 4 give 4 + 1 = 5, while rounding 17 / 3 would give 6.
  M.tmHeight = M.tmAscent + M.tmDescent;
  M.tmInternalLeading = V(M.tmInternalLeading);
  M.tmExternalLeading = V(M.tmExternalLeading);
  M.tmAveCharWidth = H(M.tmAveCharWidth);
  M.tmMaxCharWidth = H(M.tmMaxCharWidth);
  M.tmDigitizedAspectX = D->DpiX;
  M.tmDigitizedAspectY = D->DpiY;
  M.tmUnderlined = D->S.FontLog.lfUnderline ? 255 : 0;
  M.tmStruckOut = D->S.FontLog.lfStrikeOut ? 255 : 0;
  *Metrics = M;
  return TRUE;
}

UINT GetOutlineTextMetrics(HDC DC, UINT Size, OUTLINETEXTMETRIC* Metrics) {
  TDC* D = FindDC(DC);
  if (!D) return 0;
  // A null buffer is a question for the size needed, not an error.
  if (!Metrics) return sizeof(OUTLINETEXTMETRIC);
  // The buffer has to hold at least the size field and the text metrics; a shorter structure than
  // the full one is then filled as far as it goes.
  if (Size < sizeof(UINT) + sizeof(TEXTMETRIC)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  auto F = DCFont(*D);
  OUTLINETEXTMETRIC O = F->OTM;
  // Replaces the text metrics with values in logical units; the other fields stay as the font
  // holds them.
  GetTextMetrics(DC, &O.otmTextMetrics);
  O.otmSize = sizeof(OUTLINETEXTMETRIC);
  // The names point into strings owned by the realized font, so they are valid only as long as
  // that font exists.
  O.otmpFamilyName = F->Family.c_str();
  O.otmpFaceName = F->Family.c_str();
  O.otmpStyleName = F->Style.c_str();
  O.otmpFullName = F->Family.c_str();
  const UINT N = std::min<UINT>(Size, sizeof(OUTLINETEXTMETRIC));
  std::memcpy(Metrics, &O, N);
  return N;
}

Integer GetTextFace(HDC DC, Integer Count, char* Face) {
  TDC* D = FindDC(DC);
  if (!D) return 0;
  // The face name may fill its array without a terminator, so the length is limited. An empty name
  // falls back to the family of the realized font.
  String Name(D->S.FontLog.lfFaceName, strnlen(D->S.FontLog.lfFaceName, LF_FACESIZE));
  if (Name.empty()) Name = DCFont(*D)->Family;
  // The size query counts the terminator, while the result of a copy below does not.
  if (!Face) return static_cast<Integer>(Name.size()) + 1;
  if (Count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // One byte is kept for the terminator: "Arial" with a Count of 5 is stored as "Aria" and returns
  // 4.
  const std::size_t N = std::min<std::size_t>(Name.size(), std::size_t(Count - 1));
  std::memcpy(Face, Name.data(), N);
  Face[N] = 0;
  return static_cast<Integer>(N);
}

BOOL GetCharWidth32(HDC DC, UINT First, UINT Last, Integer* Widths) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  if (!Widths || Last < First || Last - First > 0x10FFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto F = DCFont(*D);
  const TScales S = ScalesOf(*D);
  // Widths needs Last - First + 1 entries. These are the plain glyph advances, without the DC's
  // extra character spacing.
  for (UINT C = First; C <= Last; ++C) Widths[C - First] = RoundCoord(F->Glyph(static_cast<Char>(C)).Advance / S.SX);
  return TRUE;
}

BOOL GetCharABCWidths(HDC DC, UINT First, UINT Last, ABC* Widths) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  if (!Widths || Last < First || Last - First > 0x10FFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto F = DCFont(*D);
  const TScales S = ScalesOf(*D);
  for (UINT C = First; C <= Last; ++C) {
    // The whole advance is reported as the middle part, with both side bearings 0. It is kept from
    // going negative before the cast, which would turn it into a huge unsigned width.
    Widths[C - First] = ABC{0, static_cast<UINT>(std::max(0, RoundCoord(F->Glyph(static_cast<Char>(C)).Advance / S.SX))), 0};
  }
  return TRUE;
}

Integer DrawText(HDC DC, const char* Text, Integer Count, TRect* R, UINT Format) {
  return DrawTextImpl(DC, DrawTextArg(Text, Count), R, Format, nullptr);
}

Integer DrawText(HDC DC, const String& Text, TRect* R, UINT Format) { return DrawTextImpl(DC, Text, R, Format, nullptr); }

Integer DrawTextEx(HDC DC, const char* Text, Integer Count, TRect* R, UINT Format, DRAWTEXTPARAMS* Params) {
  return DrawTextImpl(DC, DrawTextArg(Text, Count), R, Format, Params);
}

Integer DrawTextEx(HDC DC, const String& Text, TRect* R, UINT Format, DRAWTEXTPARAMS* Params) {
  return DrawTextImpl(DC, Text, R, Format, Params);
}

}  // namespace vx
