// Lines, shapes, area fills, pixels and region painting.
//
// Coordinates follow GDI: a point is a pixel; lines leave out their last
// point; areas include their left and top edges and leave out the right
// and bottom ones; a shape's outline lies on its bounding rectangle's
// inner pixels.

#include <algorithm>
#include <cmath>

#include "platform/win/GdiInternal.h"
#include "platform/win/WinError.h"

namespace vx {

namespace gdi {

// Expands alternating run lengths into one flag per pixel, starting with a drawn run: {3, 2} gives
// three true and two false. A zero entry adds no pixels but still flips the state. At most 16
// entries of at most 4096 pixels are used, so the mask stays within 65536 flags.
std::vector<bool> UserStylePixels(const std::vector<DWORD>& Entries) {
  std::vector<bool> R;
  bool On = true;
  for (std::size_t I = 0; I < Entries.size() && I < 16; ++I) {
    R.insert(R.end(), std::min<std::size_t>(Entries[I], 4096), On);
    On = !On;
  }
  // Empty or all-zero input becomes a solid line, so callers can count on at least one flag.
  if (R.empty()) R.push_back(true);
  return R;
}

namespace {

constexpr double kPi = 3.14159265358979323846;

// The square root of the determinant is the geometric mean of the two axis scales: a map of 2 by 8
// gives 4. The absolute value keeps mirrored maps, whose determinant is negative, from producing
// NaN.
double Scale(TDC& D) { return std::sqrt(std::abs(D.EdgeMatrix().Det())); }

// The stock DC_PEN has no colour of its own; it is read from the DC at drawing time. Without pen
// data the colour is 0, black.
COLORREF PenColor(TDC& D) {
  if (D.S.Pen == StockObject(DC_PEN)) return PlainColor(D.S.DCPenColor);
  return PlainColor(D.S.PenData ? D.S.PenData->Color : 0);
}

// Returns the on/off mask of a one-pixel pen in device pixels, so dashes do not grow with the
// transform. PS_DASH repeats every 24 pixels, 18 on and 6 off. An empty result means a plain
// unbroken line.
std::vector<bool> CosmeticStyle(const TPenData& P) {
  auto Make = [](std::initializer_list<Integer> Runs) {
    std::vector<bool> R;
    bool On = true;
    for (Integer N : Runs) {
      R.insert(R.end(), std::size_t(N), On);
      On = !On;
    }
    return R;
  };
  switch (P.Kind()) {
    case PS_DASH: return Make({18, 6});
    case PS_DOT: return Make({3, 3});
    case PS_DASHDOT: return Make({9, 6, 3, 6});
    case PS_DASHDOTDOT: return Make({9, 3, 3, 3, 3, 3});
    case PS_ALTERNATE: return Make({1, 1});
    case PS_USERSTYLE: return UserStylePixels(P.UserStyle);
    default: return {};
  }
}

// How the selected pen draws on this DC.
struct TPenUse {
  // The defaults describe a pen that draws nothing and would be one pixel wide; PenUse relies on
  // them in each of its early returns.
  bool Null = true;
  bool Cosmetic = true;
  double Width = 1;  // device pixels
  bool InsideFrame = false;
};

// Sorts the selected pen into null, one-pixel or wide. The stroke and shape functions all branch
// on this result, and Null being false also guarantees that PenData may be dereferenced.
TPenUse PenUse(TDC& D) {
  TPenUse U;
  if (!D.S.PenData || D.S.PenData->Kind() == PS_NULL) return U;
  const TPenData& P = *D.S.PenData;
  U.Null = false;
  U.InsideFrame = P.Kind() == PS_INSIDEFRAME;
  // An extended pen that is not geometric stays one pixel wide, whatever width it carries.
  if (P.Ext && !P.Geometric()) return U;
  // A pen of width 0 is one pixel whatever the transform; others scale.
  if (P.Width <= 0) return U;
  const double W = P.Width * Scale(D);
  // Widths that would round to one pixel take the cosmetic path: width 1 at scale 1.4 stays
  // cosmetic, while at scale 2 it becomes a wide pen of 2 pixels.
  if (W < 1.5) return U;
  U.Cosmetic = false;
  U.Width = W;
  return U;
}

// Builds the wide-pen stroke, with Width already in device pixels. PenData must not be null, so
// callers test PenUse first.
TStroke MakeStroke(TDC& D, double Width) {
  const TPenData& P = *D.S.PenData;
  TStroke S;
  S.Width = Width;
  S.Cap = P.Style & PS_ENDCAP_MASK;
  S.Join = P.Style & PS_JOIN_MASK;
  TBrushInfo B;
  B.Log = P.Brush;
  // A simple pen has only a colour, so its brush is forced to solid before the common brush code
  // runs.
  if (!P.Ext) {
    B.Log.lbStyle = BS_SOLID;
    B.Log.lbColor = PenColor(D);
  }
  // If the brush yields no paint, the pen colour is used instead, so a wide pen still has
  // something to draw with.
  if (!BrushPaint(D, B, S.Paint)) S.Paint.Color = PenColor(D);
  if (!P.Ext) S.Paint.Color = PenColor(D);
  auto Dash = [&](std::initializer_list<double> L) {
    for (double V : L) S.Dashes.push_back(V * Width);
  };
  // Only extended pens get dashes here; a simple pen that is wide is stroked unbroken. The styled
  // lengths are multiples of the width: PS_DASH at width 4 gives 12 on and 4 off.
  if (P.Ext) {
    switch (P.Kind()) {
      case PS_DASH: Dash({3, 1}); break;
      case PS_DOT: Dash({1, 1}); break;
      case PS_DASHDOT: Dash({3, 1, 1, 1}); break;
      case PS_DASHDOTDOT: Dash({3, 1, 1, 1, 1, 1}); break;
      case PS_USERSTYLE:
        // User lengths follow the transform rather than the pen width. The lower limit of 0.1
        // keeps a zero entry from becoming a dash of no length.
        for (DWORD V : P.UserStyle) S.Dashes.push_back(std::max(0.1, V * Scale(D)));
        // Dashes are kept as on/off pairs, so an odd list repeats its last entry: {4, 2, 6}
        // becomes {4, 2, 6, 6}.
        if (S.Dashes.size() % 2) S.Dashes.push_back(S.Dashes.back());
        break;
      default: break;
    }
  }
  return S;
}

// Strokes polylines given in device pixel coordinates (continuous
// coordinates for wide pens add half a pixel).
void StrokeDevice(TDC& D, TDevice* Dev, const std::vector<std::vector<TPoint>>& Lines, const std::vector<bool>& Closed) {
  const TPenUse U = PenUse(D);
  // A null pen or a DC without a device draws nothing. The callers treat that as success, which is
  // why they pass Dev on unchecked.
  if (U.Null || !Dev) return;
  if (U.Cosmetic) {
    TCosmeticLines L;
    L.Lines = Lines;
    L.Closed = Closed;
    L.Color = PenColor(D);
    L.Style = CosmeticStyle(*D.S.PenData);
    // The background mode and colour go along because the gaps of a styled line are painted in
    // opaque mode and left alone otherwise.
    L.BkOpaque = D.S.BkMode == OPAQUE;
    L.BkColor = PlainColor(D.S.BkColor);
    Dev->Cosmetic(L, D.S.Rop2, D.EffectiveClip());
    return;
  }
  TPath P;
  for (std::size_t I = 0; I < Lines.size(); ++I) {
    const auto& Pts = Lines[I];
    if (Pts.empty()) continue;
    // Integer coordinates name pixels, and the stroke has to run through their centres: pixel 3
    // lies at 3.5.
    P.MoveTo(Pts[0].X + 0.5, Pts[0].Y + 0.5);
    for (std::size_t K = 1; K < Pts.size(); ++K) P.LineTo(Pts[K].X + 0.5, Pts[K].Y + 0.5);
    // A single point gets a segment of zero length, so that the path holds a line at all.
    if (Pts.size() == 1) P.LineTo(Pts[0].X + 0.5, Pts[0].Y + 0.5);
    // Closed may be shorter than Lines; figures beyond its end stay open.
    if (I < Closed.size() && Closed[I]) P.Close();
  }
  Dev->StrokePath(P, MakeStroke(D, U.Width), D.S.Rop2, D.EffectiveClip());
}

// Strokes a path given in device pixel-index coordinates (flattened for
// one-pixel pens).
void StrokeDevicePath(TDC& D, TDevice* Dev, const TPath& PixelPath, bool Closed) {
  const TPenUse U = PenUse(D);
  if (U.Null || !Dev) return;
  if (U.Cosmetic) {
    std::vector<std::vector<TPoint>> Lines;
    for (const auto& Poly : PixelPath.Flatten(0.25)) {
      std::vector<TPoint> Pts;
      for (const auto& [X, Y] : Poly) {
        const TPoint P(RoundCoord(X), RoundCoord(Y));
        // Neighbouring curve points often round to the same pixel. Repeats are dropped so that no
        // segment has zero length.
        if (Pts.empty() || !(Pts.back() == P)) Pts.push_back(P);
      }
      // The closing segment comes from the Closed flag, so a final point equal to the first would
      // add an empty one: A, B, A is passed on as A, B. A lone point is kept.
      if (Closed && Pts.size() > 1 && Pts.back() == Pts.front()) Pts.pop_back();
      Lines.push_back(std::move(Pts));
    }
    // One flag serves every figure of the path. StrokeDevice classifies the same pen again and so
    // takes its cosmetic branch too.
    StrokeDevice(D, Dev, Lines, std::vector<bool>(Lines.size(), Closed));
    return;
  }
  TPath P = PixelPath;
  P.Transform(TMatrix::Translation(0.5, 0.5));
  Dev->StrokePath(P, MakeStroke(D, U.Width), D.S.Rop2, D.EffectiveClip());
}

// Fills with the brush selected in the DC. The path must already be in continuous device
// coordinates, without the pixel-index offset that the stroke functions expect. A brush that
// paints nothing ends the call quietly.
void FillDevicePath(TDC& D, TDevice* Dev, const TPath& Path, Integer FillMode) {
  TPaint Paint;
  if (!Dev || !BrushPaint(D, D.S.BrushData, Paint)) return;
  // This must follow BrushPaint, since it replaces the colour that was filled in there with the
  // DC's own brush colour.
  if (D.S.Brush == StockObject(DC_BRUSH)) Paint.Color = PlainColor(D.S.DCBrushColor);
  Dev->FillPath(Path, FillMode, Paint, D.S.Rop2, D.EffectiveClip());
}

// Rounds logical points to device pixels for outlines. A negative N gives an empty list instead of
// a huge reservation.
std::vector<TPoint> DevicePoints(TDC& D, const TPoint* P, Integer N) {
  std::vector<TPoint> R;
  R.reserve(std::size_t(std::max(0, N)));
  for (Integer I = 0; I < N; ++I) R.push_back(D.ToDevicePoint(P[I].X, P[I].Y));
  return R;
}

// Maps the vertices without rounding, for fills; outlines use DevicePoints instead. The figure
// starts with its own MoveTo and is closed, so several results can be appended to one path, as
// PolyPolygon does.
TPath EdgePolygon(TDC& D, const TPoint* P, Integer N) {
  TPath Path;
  const TMatrix& M = D.EdgeMatrix();
  for (Integer I = 0; I < N; ++I) {
    double X = P[I].X, Y = P[I].Y;
    M.Apply(X, Y);
    if (I == 0) Path.MoveTo(X, Y);
    else Path.LineTo(X, Y);
  }
  if (N > 0) Path.Close();
  return Path;
}

// Checks an array argument before it is read and sets the error code. A count above the signed
// range, cast by PolylineTo, arrives negative and is refused here as well.
bool NeedPoints(const void* P, Integer N, Integer Min) {
  if (!P || N < Min) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

// The device box of a shape's bounding rectangle, or false when the map
// rotates (then the caller works with paths).
bool ShapeBox(TDC& D, Integer L, Integer T, Integer R, Integer B, TRect& Box) {
  // The corners are sorted, so callers may give them in any order.
  const TRect In(std::min(L, R), std::min(T, B), std::max(L, R), std::max(T, B));
  return D.ToDeviceRect(In, Box);
}

// Ellipse or rounded rectangle in pixel-index space of the box: the
// outline runs through the box's inner pixels.
TPath RoundedPixelPath(const TRect& Box, double RX, double RY) {
  TPath P;
  // Right and bottom are excluded from the box, so the last pixel is one less: a box from 0 to 10
  // has its outline on pixels 0 and 9.
  const double L = Box.Left, T = Box.Top, R = Box.Right - 1, B = Box.Bottom - 1;
  // Radii are limited to half the span, so opposite corners never overlap. At exactly half, as for
  // an ellipse, the straight pieces have no length.
  RX = std::min(RX, (R - L) / 2);
  RY = std::min(RY, (B - T) / 2);
  // A box one pixel wide or high, or a zero radius, has no room for curves and becomes a plain
  // rectangle.
  if (RX <= 0 || RY <= 0) {
    P.AddRect(L, T, R, B);
    return P;
  }
  // Each corner is one Bezier curve. Its control points lie K times the radius from the curve's
  // ends, towards the corner: radius 10 puts them about 5.52 away.
  constexpr double K = 0.5522847498307936;
  P.MoveTo(L + RX, T);
  P.LineTo(R - RX, T);
  P.CurveTo(R - RX + K * RX, T, R, T + RY - K * RY, R, T + RY);
  P.LineTo(R, B - RY);
  P.CurveTo(R, B - RY + K * RY, R - RX + K * RX, B, R - RX, B);
  P.LineTo(L + RX, B);
  P.CurveTo(L + RX - K * RX, B, L, B - RY + K * RY, L, B - RY);
  P.LineTo(L, T + RY);
  P.CurveTo(L, T + RY - K * RY, L + RX - K * RX, T, L + RX, T);
  P.Close();
  return P;
}

// Fill area of a shape: the same outline in continuous coordinates.
TPath FillFromPixelPath(const TPath& Pixel) {
  TPath P = Pixel;
  P.Transform(TMatrix::Translation(0.5, 0.5));
  return P;
}

// Shared by RoundRect and Ellipse. An unrotated map builds the outline on the device box; a
// rotated one builds it in logical space and maps the curve. Dev may be null, since both drawing
// helpers test it.
BOOL DrawRoundShape(HDC DC, Integer L, Integer T, Integer R, Integer B, double LogRX, double LogRY, bool Ellipse) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  TDevice* Dev = D->Device();
  TRect Box;
  if (ShapeBox(*D, L, T, R, B, Box)) {
    // An empty box counts as success with nothing drawn.
    if (Box.Width() <= 0 || Box.Height() <= 0) return TRUE;
    const TMatrix& M = D->EdgeMatrix();
    // An ellipse takes its radii from the box and ignores LogRX and LogRY. Ten pixels give 4.5,
    // the distance from the centre to the middle of an edge pixel.
    const double RX = Ellipse ? (Box.Width() - 1) / 2.0 : std::abs(LogRX * M.XX);
    const double RY = Ellipse ? (Box.Height() - 1) / 2.0 : std::abs(LogRY * M.YY);
    TPath Pixel = RoundedPixelPath(Box, RX, RY);
    const TPenUse U = PenUse(*D);
    // A wide PS_INSIDEFRAME pen moves the outline inwards by half its width, rounded down: width 5
    // turns a box from 0 to 20 into 2 to 18. Radii shrink by the same amount. If nothing would
    // remain, the original outline is kept.
    if (U.InsideFrame && !U.Cosmetic) {
      const Integer In = static_cast<Integer>(std::floor(U.Width / 2));
      const TRect Inner(Box.Left + In, Box.Top + In, Box.Right - In, Box.Bottom - In);
      if (Inner.Width() > 0 && Inner.Height() > 0)
        Pixel = RoundedPixelPath(Inner, Ellipse ? (Inner.Width() - 1) / 2.0 : std::max(0.0, RX - In),
                                 Ellipse ? (Inner.Height() - 1) / 2.0 : std::max(0.0, RY - In));
    }
    // The fill goes first, so that the outline is drawn over its edge.
    FillDevicePath(*D, Dev, FillFromPixelPath(Pixel), ALTERNATE);
    StrokeDevicePath(*D, Dev, Pixel, true);
    return TRUE;
  }
  // Rotated: the shape in logical space, mapped.
  TPath P;
  // The 1 taken off keeps the outline on the inner pixels in logical units too: 0 to 10 gives
  // centre 4.5 and radius 4.5.
  const double CX = (L + R - 1) / 2.0, CY = (T + B - 1) / 2.0;
  if (Ellipse) P.AddEllipse(CX, CY, (R - L - 1) / 2.0, (B - T - 1) / 2.0);
  else P = RoundedPixelPath(TRect(L, T, R, B), LogRX, LogRY);
  P.Transform(D->PointMatrix());
  FillDevicePath(*D, Dev, FillFromPixelPath(P), ALTERNATE);
  StrokeDevicePath(*D, Dev, P, true);
  return TRUE;
}

// An arc stays open and unfilled, a pie is closed through the centre, and a chord is closed by a
// straight line between its ends.
enum TArcKind { akArc, akPie, akChord };

BOOL DrawArc(HDC DC, Integer L, Integer T, Integer R, Integer B, Integer X1, Integer Y1, Integer X2, Integer Y2,
             TArcKind Kind) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  TDevice* Dev = D->Device();
  TRect Box;
  // Under a rotated map the arc is drawn in the upright bounding box of the mapped rectangle; the
  // ellipse itself is not turned.
  if (!ShapeBox(*D, L, T, R, B, Box)) Box = D->RectPath(TRect(std::min(L, R), std::min(T, B), std::max(L, R), std::max(T, B))).Bounds();
  // A width or height of one pixel would make a radius zero, and the angles below divide by the
  // radii.
  if (Box.Width() <= 1 || Box.Height() <= 1) return TRUE;
  const double CX = (Box.Left + Box.Right - 1) / 2.0, CY = (Box.Top + Box.Bottom - 1) / 2.0;
  const double RX = (Box.Width() - 1) / 2.0, RY = (Box.Height() - 1) / 2.0;
  const TPoint P1 = D->ToDevicePoint(X1, Y1), P2 = D->ToDevicePoint(X2, Y2);
  // Counterclockwise on the screen (y grows downwards): the angle falls.
  double A1 = std::atan2((P1.Y - CY) / RY, (P1.X - CX) / RX);
  // Dividing by the radii turns a point into the parameter of the ellipse where its ray crosses
  // the curve. Only the direction from the centre counts, not the distance.
  double A2 = std::atan2((P2.Y - CY) / RY, (P2.X - CX) / RX);
  // A mirrored map reverses the sense of rotation; swapping the ends keeps the same part of the
  // ellipse.
  if (D->Mirrored()) std::swap(A1, A2);
  while (A2 >= A1) A2 -= 2 * kPi;
  // Equal directions have left A2 a full turn below A1 here, which gives the whole ellipse. There
  // is about one segment per pixel of arc: half a turn at radius 50 gives 157.
  const Integer N = std::clamp(static_cast<Integer>((A1 - A2) * std::max(RX, RY)), 8, 2048);
  TPath Pixel;
  for (Integer I = 0; I <= N; ++I) {
    const double A = A1 + (A2 - A1) * I / N;
    const double X = CX + RX * std::cos(A), Y = CY + RY * std::sin(A);
    if (I == 0) Pixel.MoveTo(X, Y);
    else Pixel.LineTo(X, Y);
  }
  // Closing the figure afterwards adds the second radius, from the centre back to the start.
  if (Kind == akPie) Pixel.LineTo(CX, CY);
  if (Kind != akArc) {
    Pixel.Close();
    FillDevicePath(*D, Dev, FillFromPixelPath(Pixel), ALTERNATE);
  }
  StrokeDevicePath(*D, Dev, Pixel, Kind != akArc);
  return TRUE;
}

// A ternary raster operation that does not use a source as a binary one.
bool Rop3ToRop2(DWORD Rop, Integer& Rop2) {
  const UInt32 C = (Rop >> 16) & 0xFF;
  // Bit P*4 + S*2 + D of the code holds the result for those pattern, source and destination bits.
  // The source is unused when the S=1 half equals the S=0 half: 0xF0 gives 0x30 on both sides,
  // while 0xCC gives 0x33 against 0 and is refused.
  if (((C & 0xCC) >> 2) != (C & 0x33)) return false;
  Integer T = 0;
  // Gathers the four results with S=0. For PATCOPY, 0xF0, only P=1 sets bits, so T is 12.
  for (Integer P = 0; P < 2; ++P)
    for (Integer Dd = 0; Dd < 2; ++Dd)
      if (C & (1u << (P * 4 + Dd))) T |= 1 << (P * 2 + Dd);
  // The R2 codes start at 1, so 12 becomes 13, R2_COPYPEN; likewise 0x55 gives 5 and then 6,
  // R2_NOT.
  Rop2 = T + 1;
  return true;
}

// The high nibble holds the results for a set pattern bit, the low one for a clear bit. 0xF0
// differs and needs the brush; 0x55 and 0x00 do not.
bool RopUsesPatternOf(DWORD Rop) {
  const UInt32 C = (Rop >> 16) & 0xFF;
  return ((C & 0xF0) >> 4) != (C & 0x0F);
}

// Fills a logical rectangle with a given operation, independent of the DC's raster mode. Empty or
// reversed rectangles draw nothing, unlike in PatBlt, which sorts its corners first.
void FillArea(TDC& D, TDevice* Dev, const TRect& R, const TPaint& Paint, Integer Rop2) {
  if (!Dev) return;
  if (R.Right <= R.Left || R.Bottom <= R.Top) return;
  TRect Out;
  if (D.ToDeviceRect(R, Out)) {
    if (!Out.IsEmpty()) Dev->FillRect(Out, Paint, Rop2, D.EffectiveClip());
    return;
  }
  Dev->FillPath(D.RectPath(R), ALTERNATE, Paint, Rop2, D.EffectiveClip());
}

// Region rectangles are logical and are tried as device rectangles first. As soon as one cannot be
// mapped that way, those collected so far are dropped and the whole region is painted as one path.
void FillRegionData(TDC& D, TDevice* Dev, const TRegionData& Rgn, const TPaint& Paint, Integer Rop2) {
  if (!Dev) return;
  std::vector<TRect> Rects;
  bool Rotated = false;
  for (const TRect& R : Rgn.Rects()) {
    TRect Out;
    if (!D.ToDeviceRect(R, Out)) {
      Rotated = true;
      break;
    }
    if (!Out.IsEmpty()) Rects.push_back(Out);
  }
  if (!Rotated) {
    if (!Rects.empty()) Dev->FillRects(Rects, Paint, Rop2, D.EffectiveClip());
    return;
  }
  TPath P;
  for (const TRect& R : Rgn.Rects()) {
    TPath Q = D.RectPath(R);
    P.Ops.insert(P.Ops.end(), Q.Ops.begin(), Q.Ops.end());
    P.Coords.insert(P.Coords.end(), Q.Coords.begin(), Q.Coords.end());
  }
  // WINDING keeps rectangles that touch or overlap after mapping from cutting holes into each
  // other.
  Dev->FillPath(P, WINDING, Paint, Rop2, D.EffectiveClip());
}

// Separates two outcomes: a bad handle returns false with an error code, while a brush that paints
// nothing returns true with Drawn false. Drawn is not set on failure, so test the result first.
bool PaintOfBrush(TDC& D, HBRUSH Brush, TPaint& Paint, bool& Drawn) {
  TBrushInfo Info;
  if (!ResolveBrush(Brush, Info)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  Drawn = BrushPaint(D, Info, Paint);
  if (Brush == StockObject(DC_BRUSH)) Paint.Color = PlainColor(D.S.DCBrushColor);
  return true;
}

}  // namespace

}  // namespace gdi

using namespace gdi;

// The position is kept in logical units, so a later change of the mapping moves the start of the
// next line.
BOOL MoveToEx(HDC DC, Integer X, Integer Y, TPoint* Old) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  if (Old) *Old = D->S.CurPos;
  D->S.CurPos = TPoint(X, Y);
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC DC, TPoint* P) {
  TDC* D = FindDC(DC);
  if (!D || !P) return FALSE;
  *P = D->S.CurPos;
  return TRUE;
}

BOOL LineTo(HDC DC, Integer X, Integer Y) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  // The old position must be saved before it is overwritten. The new one is stored even when the
  // pen or the device draws nothing.
  const TPoint From = D->S.CurPos;
  D->S.CurPos = TPoint(X, Y);
  TDevice* Dev = D->Device();
  if (!Dev) return TRUE;
  const TPoint A = D->ToDevicePoint(From.X, From.Y), B = D->ToDevicePoint(X, Y);
  // Grid lines: a solid one-pixel line along an axis is a rectangle.
  if ((A.X == B.X || A.Y == B.Y) && D->S.Rop2 == R2_COPYPEN && D->S.PenData && D->Kind != dckMeta &&
      (D->S.PenData->Kind() == PS_SOLID || D->S.PenData->Kind() == PS_INSIDEFRAME)) {
    // A metafile DC does not get here: a recorded rectangle would be scaled with the picture on
    // replay, while a recorded cosmetic line keeps its pen width.
    const TPenUse U = PenUse(*D);
    if (!U.Null && U.Cosmetic) {
      // The last point is left out, so a line that ends on its starting pixel has none to draw.
      if (A == B) return TRUE;
      // Going left from 10 to 5 fills 6 to 11, that is pixels 10 down to 6 without the end pixel
      // 5. Going right from 5 to 10 fills pixels 5 to 9.
      TRect R = A.Y == B.Y ? TRect(std::min(A.X, B.X + 1), A.Y, std::max(A.X + 1, B.X), A.Y + 1)
                           : TRect(A.X, std::min(A.Y, B.Y + 1), A.X + 1, std::max(A.Y + 1, B.Y));
      if (A.Y == B.Y && B.X > A.X) R = TRect(A.X, A.Y, B.X, A.Y + 1);
      if (A.X == B.X && B.Y > A.Y) R = TRect(A.X, A.Y, A.X + 1, B.Y);
      TPaint P;
      P.Color = PenColor(*D);
      Dev->FillRect(R, P, R2_COPYPEN, D->EffectiveClip());
      return TRUE;
    }
  }
  // Slanted, styled and wide lines, other raster modes and metafiles take the general route.
  StrokeDevice(*D, Dev, {{A, B}}, {false});
  return TRUE;
}

// Neither reads nor moves the current position, unlike PolylineTo.
BOOL Polyline(HDC DC, const TPoint* Points, Integer Count) {
  TDC* D = FindDC(DC);
  if (!D || !NeedPoints(Points, Count, 2)) return FALSE;
  StrokeDevice(*D, D->Device(), {DevicePoints(*D, Points, Count)}, {false});
  return TRUE;
}

// One point is enough, because the current position supplies the start.
BOOL PolylineTo(HDC DC, const TPoint* Points, DWORD Count) {
  TDC* D = FindDC(DC);
  if (!D || !NeedPoints(Points, static_cast<Integer>(Count), 1)) return FALSE;
  std::vector<TPoint> P{D->ToDevicePoint(D->S.CurPos.X, D->S.CurPos.Y)};
  const auto Rest = DevicePoints(*D, Points, static_cast<Integer>(Count));
  P.insert(P.end(), Rest.begin(), Rest.end());
  // Stored in logical units; the mapped points in P would be wrong here.
  D->S.CurPos = Points[Count - 1];
  StrokeDevice(*D, D->Device(), {P}, {false});
  return TRUE;
}

BOOL PolyPolyline(HDC DC, const TPoint* Points, const DWORD* Counts, DWORD Polylines) {
  TDC* D = FindDC(DC);
  if (!D || !Points || !Counts || Polylines == 0) {
    if (D) SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<std::vector<TPoint>> Lines;
  const TPoint* P = Points;
  for (DWORD I = 0; I < Polylines; ++I) {
    // Each count is checked while the points are still being collected, so a bad one leaves the
    // whole call undrawn.
    if (Counts[I] < 2) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    Lines.push_back(DevicePoints(*D, P, static_cast<Integer>(Counts[I])));
    P += Counts[I];
  }
  StrokeDevice(*D, D->Device(), Lines, std::vector<bool>(Lines.size(), false));
  return TRUE;
}

// The interior uses unrounded edges and the outline rounded pixels. The outline is drawn last and
// closed, so the caller need not repeat the first point.
BOOL Polygon(HDC DC, const TPoint* Points, Integer Count) {
  TDC* D = FindDC(DC);
  if (!D || !NeedPoints(Points, Count, 2)) return FALSE;
  TDevice* Dev = D->Device();
  FillDevicePath(*D, Dev, EdgePolygon(*D, Points, Count), D->S.PolyFillMode);
  StrokeDevice(*D, Dev, {DevicePoints(*D, Points, Count)}, {true});
  return TRUE;
}

BOOL PolyPolygon(HDC DC, const TPoint* Points, const Integer* Counts, Integer Polygons) {
  TDC* D = FindDC(DC);
  if (!D || !Points || !Counts || Polygons <= 0) {
    if (D) SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TPath Fill;
  std::vector<std::vector<TPoint>> Lines;
  const TPoint* P = Points;
  for (Integer I = 0; I < Polygons; ++I) {
    if (Counts[I] < 2) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    TPath Q = EdgePolygon(*D, P, Counts[I]);
    // All polygons go into one path, so the fill mode decides about overlaps: with ALTERNATE, a
    // polygon inside another leaves a hole. Filling them one by one would lose that.
    Fill.Ops.insert(Fill.Ops.end(), Q.Ops.begin(), Q.Ops.end());
    Fill.Coords.insert(Fill.Coords.end(), Q.Coords.begin(), Q.Coords.end());
    Lines.push_back(DevicePoints(*D, P, Counts[I]));
    P += Counts[I];
  }
  TDevice* Dev = D->Device();
  FillDevicePath(*D, Dev, Fill, D->S.PolyFillMode);
  StrokeDevice(*D, Dev, Lines, std::vector<bool>(Lines.size(), true));
  return TRUE;
}

BOOL Rectangle(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  TDevice* Dev = D->Device();
  if (!Dev) return TRUE;
  TRect Box;
  if (!ShapeBox(*D, Left, Top, Right, Bottom, Box)) {
    const TRect R(std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right), std::max(Top, Bottom));
    // Under rotation both the fill and the outline give up the last row and column in logical
    // units, before mapping.
    FillDevicePath(*D, Dev, D->RectPath(TRect(R.Left, R.Top, R.Right - 1, R.Bottom - 1)), ALTERNATE);
    TPath Outline;
    Outline.AddRect(R.Left, R.Top, R.Right - 1, R.Bottom - 1);
    Outline.Transform(D->PointMatrix());
    StrokeDevicePath(*D, Dev, Outline, true);
    return TRUE;
  }
  if (Box.Width() <= 0 || Box.Height() <= 0) return TRUE;
  const TPenUse U = PenUse(*D);
  TPaint Paint;
  if (BrushPaint(*D, D->S.BrushData, Paint)) {
    if (D->S.Brush == StockObject(DC_BRUSH)) Paint.Color = PlainColor(D->S.DCBrushColor);
    // The fill stops one pixel short of the right and bottom edges, so
    // that with a null pen the rectangle is one pixel smaller.
    TRect Fill(Box.Left, Box.Top, Box.Right - 1, Box.Bottom - 1);
    // With a pen the fill starts inside the outline: a box from 0 to 10 fills pixels 1 to 8 and
    // leaves 0 and 9 to a one-pixel pen. With such a pen no pixel goes through the raster
    // operation twice.
    if (!U.Null) Fill = TRect(Box.Left + 1, Box.Top + 1, Box.Right - 1, Box.Bottom - 1);
    if (!Fill.IsEmpty()) Dev->FillRects({Fill}, Paint, D->S.Rop2, D->EffectiveClip());
  }
  if (U.Null) return TRUE;
  if (U.Cosmetic) {
    const TPoint A(Box.Left, Box.Top), B(Box.Right - 1, Box.Top), C(Box.Right - 1, Box.Bottom - 1), E(Box.Left, Box.Bottom - 1);
    std::vector<TPoint> Pts{A, B, C, E};
    // In a box one pixel wide or high the four corners fall together in pairs, so a single segment
    // between the two ends is used.
    if (Box.Width() == 1 || Box.Height() == 1) Pts = {A, C};
    StrokeDevice(*D, Dev, {Pts}, {true});
    return TRUE;
  }
  double Inset = 0;
  // Half the width, rounded down, as in DrawRoundShape: width 4 on a box from 0 to 20 runs the
  // outline from 2 to 17.
  if (U.InsideFrame) Inset = std::floor(U.Width / 2);
  TPath P;
  P.AddRect(Box.Left + Inset, Box.Top + Inset, Box.Right - 1 - Inset, Box.Bottom - 1 - Inset);
  StrokeDevicePath(*D, Dev, P, true);
  return TRUE;
}

// Width and Height are those of the whole corner ellipse, hence the halves as radii.
BOOL RoundRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom, Integer Width, Integer Height) {
  return DrawRoundShape(DC, Left, Top, Right, Bottom, Width / 2.0, Height / 2.0, false);
}

BOOL Ellipse(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  return DrawRoundShape(DC, Left, Top, Right, Bottom, 0, 0, true);
}

BOOL Arc(HDC DC, Integer L, Integer T, Integer R, Integer B, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  return DrawArc(DC, L, T, R, B, X1, Y1, X2, Y2, akArc);
}

BOOL Pie(HDC DC, Integer L, Integer T, Integer R, Integer B, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  return DrawArc(DC, L, T, R, B, X1, Y1, X2, Y2, akPie);
}

BOOL Chord(HDC DC, Integer L, Integer T, Integer R, Integer B, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  return DrawArc(DC, L, T, R, B, X1, Y1, X2, Y2, akChord);
}

// Paints with R2_COPYPEN whatever raster mode the DC has. A brush that paints nothing still
// returns 1.
Integer FillRect(HDC DC, const TRect* R, HBRUSH Brush) {
  TDC* D = FindDC(DC);
  if (!D) return 0;
  if (!R) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  TPaint Paint;
  bool Drawn;
  if (!PaintOfBrush(*D, Brush, Paint, Drawn)) return 0;
  if (Drawn) FillArea(*D, D->Device(), *R, Paint, R2_COPYPEN);
  return 1;
}

Integer FrameRect(HDC DC, const TRect* R, HBRUSH Brush) {
  TDC* D = FindDC(DC);
  if (!D) return 0;
  if (!R) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  TPaint Paint;
  bool Drawn;
  if (!PaintOfBrush(*D, Brush, Paint, Drawn)) return 0;
  if (!Drawn || R->Right <= R->Left || R->Bottom <= R->Top) return 1;
  TDevice* Dev = D->Device();
  const TRect& X = *R;
  // The frame is one logical unit thick. The sides leave out the top and bottom rows, and the size
  // tests drop strips that would coincide, so none overlap in logical units.
  FillArea(*D, Dev, TRect(X.Left, X.Top, X.Right, X.Top + 1), Paint, R2_COPYPEN);
  if (X.Bottom - X.Top > 1) FillArea(*D, Dev, TRect(X.Left, X.Bottom - 1, X.Right, X.Bottom), Paint, R2_COPYPEN);
  if (X.Bottom - X.Top > 2) {
    FillArea(*D, Dev, TRect(X.Left, X.Top + 1, X.Left + 1, X.Bottom - 1), Paint, R2_COPYPEN);
    if (X.Right - X.Left > 1) FillArea(*D, Dev, TRect(X.Right - 1, X.Top + 1, X.Right, X.Bottom - 1), Paint, R2_COPYPEN);
  }
  return 1;
}

BOOL InvertRect(HDC DC, const TRect* R) {
  TDC* D = FindDC(DC);
  if (!D || !R) return FALSE;
  TPaint Paint;
  // R2_NOT does not use the paint, so the default one will do.
  FillArea(*D, D->Device(), *R, Paint, R2_NOT);
  return TRUE;
}

BOOL PatBlt(HDC DC, Integer X, Integer Y, Integer W, Integer H, DWORD Rop) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  Integer Rop2;
  if (!Rop3ToRop2(Rop, Rop2)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TPaint Paint;
  // A brush without paint matters only if the operation reads the pattern; DSTINVERT, for example,
  // goes on.
  if (!BrushPaint(*D, D->S.BrushData, Paint)) {
    // A null brush paints nothing where the operation needs it.
    if (RopUsesPatternOf(Rop)) return TRUE;
  }
  if (D->S.Brush == StockObject(DC_BRUSH)) Paint.Color = PlainColor(D->S.DCBrushColor);
  // Negative sizes extend to the left or upwards: X 10 with W -4 covers 6 to 10.
  const TRect R(std::min(X, X + W), std::min(Y, Y + H), std::max(X, X + W), std::max(Y, Y + H));
  FillArea(*D, D->Device(), R, Paint, Rop2);
  return TRUE;
}

BOOL DrawFocusRect(HDC DC, const TRect* R) {
  TDC* D = FindDC(DC);
  if (!D || !R) return FALSE;
  TDevice* Dev = D->Device();
  TRect Box;
  // Nothing is drawn under a rotated map, yet the call succeeds.
  if (!Dev || !D->ToDeviceRect(*R, Box) || Box.IsEmpty()) return TRUE;
  // Every other pixel of the frame inverted, in a checkerboard fixed to
  // the device, so that drawing it again restores the pixels.
  TPaint Paint;
  Paint.Kind = TPaint::pkPattern;
  Paint.Pattern = std::make_shared<TBitmapData>(2, 2, 32, false, true);
  // Under XOR the white pixels invert the colour below and the black ones, with no colour bits
  // set, leave it as it is.
  Paint.Pattern->Row(0)[0] = Paint.Pattern->Row(1)[1] = 0xFFFFFFFFu;
  Paint.Pattern->Row(0)[1] = Paint.Pattern->Row(1)[0] = 0xFF000000u;
  std::vector<TRect> Rects{TRect(Box.Left, Box.Top, Box.Right, Box.Top + 1)};
  // The strips must not share a pixel: a second XOR would undo the first. The size tests keep them
  // apart in thin boxes.
  if (Box.Height() > 1) Rects.emplace_back(Box.Left, Box.Bottom - 1, Box.Right, Box.Bottom);
  if (Box.Height() > 2) {
    Rects.emplace_back(Box.Left, Box.Top + 1, Box.Left + 1, Box.Bottom - 1);
    if (Box.Width() > 1) Rects.emplace_back(Box.Right - 1, Box.Top + 1, Box.Right, Box.Bottom - 1);
  }
  Dev->FillRects(Rects, Paint, R2_XORPEN, D->EffectiveClip());
  return TRUE;
}

COLORREF SetPixel(HDC DC, Integer X, Integer Y, COLORREF Color) {
  TDC* D = FindDC(DC);
  if (!D) return CLR_INVALID;
  const TPoint P = D->ToDevicePoint(X, Y);
  const TRegionData* C = D->EffectiveClip();
  // A pixel outside the clip or the device fails instead of being ignored. Metafile DCs skip the
  // device test, so a picture may extend past the reference surface.
  if ((C && !C->Contains(P)) || (D->Kind != dckMeta && !D->DeviceRect().Contains(P))) return CLR_INVALID;
  TDevice* Dev = D->Device();
  if (!Dev) return CLR_INVALID;
  TPaint Paint;
  // The return value is the colour painted, which can differ from the one asked for.
  Paint.Color = GetNearestColor(DC, Color);
  Dev->FillRects({TRect(P.X, P.Y, P.X + 1, P.Y + 1)}, Paint, R2_COPYPEN, C);
  return Paint.Color;
}

BOOL SetPixelV(HDC DC, Integer X, Integer Y, COLORREF Color) { return SetPixel(DC, X, Y, Color) != CLR_INVALID; }

COLORREF GetPixel(HDC DC, Integer X, Integer Y) {
  TDC* D = FindDC(DC);
  if (!D) return CLR_INVALID;
  const TPoint P = D->ToDevicePoint(X, Y);
  const TRegionData* C = D->EffectiveClip();
  if (C && !C->Contains(P)) return CLR_INVALID;
  TDevice* Dev = D->Device();
  UInt32 Px;
  // Fails without a device or when the device cannot supply the pixel.
  if (!Dev || !Dev->GetPixelAt(P.X, P.Y, Px)) return CLR_INVALID;
  return ColorOfPixel(Px);
}

BOOL FillRgn(HDC DC, HRGN Rgn, HBRUSH Brush) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  TRegionData* R = RegionDataOf(Rgn);
  TPaint Paint;
  bool Drawn;
  if (!R) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!PaintOfBrush(*D, Brush, Paint, Drawn)) return FALSE;
  if (Drawn) FillRegionData(*D, D->Device(), *R, Paint, R2_COPYPEN);
  return TRUE;
}

// Unlike FillRgn, this uses the selected brush and the DC's raster mode. A brush that paints
// nothing counts as success.
BOOL PaintRgn(HDC DC, HRGN Rgn) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  TRegionData* R = RegionDataOf(Rgn);
  if (!R) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  TPaint Paint;
  if (!BrushPaint(*D, D->S.BrushData, Paint)) return TRUE;
  if (D->S.Brush == StockObject(DC_BRUSH)) Paint.Color = PlainColor(D->S.DCBrushColor);
  FillRegionData(*D, D->Device(), *R, Paint, D->S.Rop2);
  return TRUE;
}

BOOL FrameRgn(HDC DC, HRGN Rgn, HBRUSH Brush, Integer W, Integer H) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  TRegionData* R = RegionDataOf(Rgn);
  if (!R || W < 0 || H < 0) {
    SetLastError(R ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  TPaint Paint;
  bool Drawn;
  if (!PaintOfBrush(*D, Brush, Paint, Drawn)) return FALSE;
  if (!Drawn) return TRUE;
  // The frame is what erosion by W x H takes away from the region.
  TRegionData Inner = *R;
  // Each shift starts from the original region. A pixel stays in Inner only if the pixels W to
  // both sides and H above and below belong to the region: a square from 0 to 10 with W and H of 2
  // leaves 2 to 8.
  for (const auto& [DX, DY] : {std::pair{W, 0}, std::pair{-W, 0}, std::pair{0, H}, std::pair{0, -H}}) {
    TRegionData S = *R;
    S.Offset(DX, DY);
    Inner = Inner.Intersect(S);
  }
  // With W and H both 0, Inner equals the region and the frame is empty.
  FillRegionData(*D, D->Device(), R->Subtract(Inner), Paint, R2_COPYPEN);
  return TRUE;
}

BOOL InvertRgn(HDC DC, HRGN Rgn) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  TRegionData* R = RegionDataOf(Rgn);
  if (!R) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // R2_NOT needs no brush, so a default paint is passed.
  FillRegionData(*D, D->Device(), *R, TPaint{}, R2_NOT);
  return TRUE;
}

}  // namespace vx
