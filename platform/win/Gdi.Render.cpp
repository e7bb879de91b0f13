// The raster device: paints device-space primitives into a cairo surface.
// GDI's pixel rules (aliased shapes, one-pixel lines that leave out their
// last point, raster operations on whole pixels) are kept by painting
// pixels directly where cairo cannot do them, and by letting cairo paint
// aliased shapes elsewhere. Text is anti-aliased, as on Windows with font
// smoothing.

#include <cairo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/win/FontsInternal.h"
#include "platform/win/GdiInternal.h"

namespace vx::gdi {

namespace {

// Read by Text at each call and set through SetGlyphMaskText. Relaxed ordering is enough, as the
// flag guards no other data.
std::atomic<bool> GlyphMaskText{true};

// Ops and Coords are two streams read side by side: C moves on by two for a move or a line, by six
// for a curve and not at all for a close. Coords must therefore hold exactly the numbers that Ops
// calls for. The path is added to whatever path Cr already has.
void AppendPath(cairo_t* Cr, const TPath& P) {
  std::size_t C = 0;
  for (TPath::TOp Op : P.Ops) {
    switch (Op) {
      case TPath::opMove: cairo_move_to(Cr, P.Coords[C], P.Coords[C + 1]); C += 2; break;
      case TPath::opLine: cairo_line_to(Cr, P.Coords[C], P.Coords[C + 1]); C += 2; break;
      case TPath::opCurve:
        cairo_curve_to(Cr, P.Coords[C], P.Coords[C + 1], P.Coords[C + 2], P.Coords[C + 3], P.Coords[C + 4],
                       P.Coords[C + 5]);
        C += 6;
        break;
      case TPath::opClose: cairo_close_path(Cr); break;
    }
  }
}

void SetRgb(cairo_t* Cr, COLORREF C) {
  cairo_set_source_rgb(Cr, GetRValue(C) / 255.0, GetGValue(C) / 255.0, GetBValue(C) / 255.0);
}

// A cairo source for a paint: a colour, or a repeating surface of the
// pattern aligned to the brush origin.
void SetPaintSource(cairo_t* Cr, const TPaint& P) {
  if (P.Kind == TPaint::pkSolid) {
    SetRgb(Cr, P.Color);
    return;
  }
  // The tile is 8 by 8 unless the paint has a usable pattern bitmap, whose size is then taken.
  Integer W = 8, H = 8;
  if (P.Kind == TPaint::pkPattern && P.Pattern && P.Pattern->Width() > 0 && P.Pattern->Height() > 0) {
    W = P.Pattern->Width();
    H = P.Pattern->Height();
    P.Pattern->BeginPixels();
  }
  cairo_surface_t* S = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_surface_flush(S);
  Byte* Data = cairo_image_surface_get_data(S);
  const Integer Stride = cairo_image_surface_get_stride(S);
  for (Integer Y = 0; Y < H; ++Y) {
    auto* Row = reinterpret_cast<UInt32*>(Data + Y * Stride);
    // Sampling starts at the brush origin, so tile pixel (0, 0) holds the colour of device point
    // Origin. The pattern matrix below depends on that.
    for (Integer X = 0; X < W; ++X) Row[X] = P.PixelAt(P.Origin.X + X, P.Origin.Y + Y);
  }
  cairo_surface_mark_dirty(S);
  cairo_pattern_t* Pat = cairo_pattern_create_for_surface(S);
  cairo_pattern_set_extend(Pat, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(Pat, CAIRO_FILTER_NEAREST);
  cairo_matrix_t M;
  // A pattern matrix maps user space to pattern space, hence the minus signs. With the origin at
  // (3, 5) and an 8-wide tile, device point (3, 5) reads tile pixel (0, 0), and (11, 5) gives (8,
  // 0), which repeats to (0, 0).
  cairo_matrix_init_translate(&M, -P.Origin.X, -P.Origin.Y);
  cairo_pattern_set_matrix(Pat, &M);
  cairo_set_source(Cr, Pat);
  // cairo_set_source holds its own reference to the pattern, and the pattern one to the surface,
  // so both local references can be dropped here.
  cairo_pattern_destroy(Pat);
  cairo_surface_destroy(S);
}

// Bits 16 to 23 of a raster operation are a truth table over pattern, source and destination. The
// mask 0xCC picks the entries with the source set and 0x33 those with it clear; if the halves
// agree, the source has no influence. Code 0xCC gives 0x33 against 0, so it uses the source; code
// 0xF0 gives 0x30 against 0x30, so it does not.
bool RopUsesSource(DWORD Rop) {
  const UInt32 C = (Rop >> 16) & 0xFF;
  return ((C & 0xCC) >> 2) != (C & 0x33);
}

// The same test for the pattern, whose set entries are the high four bits. Code 0xF0 gives 0xF
// against 0 and needs the pattern; code 0xCC gives 0xC against 0xC and does not.
bool RopUsesPattern(DWORD Rop) {
  const UInt32 C = (Rop >> 16) & 0xFF;
  return ((C & 0xF0) >> 4) != (C & 0x0F);
}

// The pixels of the one-pixel line from A to B (B left out) that fall in
// Box, in order: Plot(X, Y, Step), Step counting the pixels from A, so that
// a pen style keeps its phase over the pixels clipped away. The pixels are
// those of stepping from A: at step t along the major axis the minor axis
// has moved floor((2 Minor t + Steps) / (2 Steps)). Only the steps inside
// Box are taken, the first of them found by arithmetic (in 128 bits, as
// device points may lie 2^31 apart), so that a line costs what its visible
// part costs however long it is.
template <typename F>
void ClippedLine(TPoint A, TPoint B, const TRect& Box, F Plot) {
  if (Box.IsEmpty()) return;
  // Widened before subtracting, as the distance between two 32-bit coordinates may not fit in 32
  // bits.
  const Int64 DX = Int64(B.X) - A.X, DY = Int64(B.Y) - A.Y;
  const Int64 AX = DX < 0 ? -DX : DX, AY = DY < 0 ? -DY : DY;
  const Int64 Steps = std::max(AX, AY);
  // With B left out, a line from a point to itself has no pixels. This also keeps Steps from being
  // a zero divisor below.
  if (Steps == 0) return;
  const bool XMajor = AX >= AY;
  const Int64 Minor = XMajor ? AY : AX;
  const Int64 MajorSign = (XMajor ? DX : DY) < 0 ? -1 : 1, MinorSign = (XMajor ? DY : DX) < 0 ? -1 : 1;
  const Int64 Major0 = XMajor ? A.X : A.Y, Minor0 = XMajor ? A.Y : A.X;
  // Box along each axis, as a half-open range of offsets from the start.
  auto Range = [](Int64 Start, Int64 Sign, Int64 Lo, Int64 Hi, Int64& From, Int64& To) {
    // Going backwards the coordinate is Start - t, so the half-open box turns round and both ends
    // shift by one. From 10 down through the box 3 to 8, the offsets are 3 (pixel 7) up to but not
    // including 8 (offset 7 is pixel 3).
    if (Sign > 0) From = Lo - Start, To = Hi - Start;
    else From = Start - Hi + 1, To = Start - Lo + 1;
  };
  Int64 MajorFrom, MajorTo, MinorFrom, MinorTo;
  Range(Major0, MajorSign, XMajor ? Box.Left : Box.Top, XMajor ? Box.Right : Box.Bottom, MajorFrom, MajorTo);
  Range(Minor0, MinorSign, XMajor ? Box.Top : Box.Left, XMajor ? Box.Bottom : Box.Right, MinorFrom, MinorTo);
  using Wide = __int128;
  // With Minor 2 and Steps 5, the steps 0 to 4 give 0, 0, 1, 1, 2.
  auto MinorAt = [&](Int64 T) { return Int64((Wide(2) * Minor * T + Steps) / (Wide(2) * Steps)); };
  // The first step whose minor offset reaches V (the offset never falls).
  auto FirstReaching = [&](Int64 V) {
    Int64 Lo = 0, Hi = Steps;
    // The offset at Steps is Minor itself. If even that falls short of V, Steps is returned: as
    // the first step it makes the range empty, as the last one it cuts nothing off.
    if (MinorAt(Hi) < V) return Steps;
    while (Lo < Hi) {
      const Int64 Mid = Lo + (Hi - Lo) / 2;
      if (MinorAt(Mid) >= V) Hi = Mid;
      else Lo = Mid + 1;
    }
    return Lo;
  };
  // First and Last bound a half-open range of steps. A step is kept if it lies on the line, within
  // the box on the major axis, and with its minor offset at or past MinorFrom but before MinorTo.
  const Int64 First = std::max({Int64(0), MajorFrom, FirstReaching(MinorFrom)});
  const Int64 Last = std::min({Steps, MajorTo, FirstReaching(MinorTo)});
  if (First >= Last) return;
  // From here the division is carried on by addition: Offset * 2 * Steps + Rest equals 2 * Minor *
  // T + Steps at each T. Rest stays below 2 * Steps, so 64 bits are enough for it.
  const Wide Num = Wide(2) * Minor * First + Steps;
  Int64 Offset = Int64(Num / (Wide(2) * Steps)), Rest = Int64(Num % (Wide(2) * Steps));
  for (Int64 T = First; T < Last; ++T) {
    const Integer Mj = Integer(Major0 + MajorSign * T), Mn = Integer(Minor0 + MinorSign * Offset);
    if (XMajor) Plot(Mj, Mn, T);
    else Plot(Mn, Mj, T);
    Rest += 2 * Minor;
    // One carry at a time is enough, because Minor is at most Steps and so Rest grows by at most 2
    // * Steps.
    if (Rest >= 2 * Steps) {
      Rest -= 2 * Steps;
      ++Offset;
    }
  }
}

// Draws in one of two ways. On an image surface it reads and writes pixels itself through
// DeviceRow, between Begin and End, or lets cairo draw there within the same bracket. On a vector
// target there are no pixels to reach, so everything goes through the cairo context that Cairo
// keeps. SetTarget must be called before any drawing.
class TSurfaceDevice : public TDevice {
 public:
  ~TSurfaceDevice() override {
    if (FCr) cairo_destroy(FCr);
  }

  void SetTarget(cairo_surface_t* Surface, TPoint Origin, const std::shared_ptr<TBitmapData>& Bitmap, double Scale,
                 bool Vector) {
    // The context belongs to the previous surface. It is dropped here and made again by Cairo when
    // first needed, so targets painted only by pixels never get one.
    if (FCr) cairo_destroy(FCr);
    FCr = nullptr;
    // The surface is held as a plain pointer with no reference taken, so the caller must keep it
    // alive while the device draws to it.
    FSurface = Surface;
    FOrigin = Origin;
    FBitmap = Bitmap;
    FScale = Scale;
    FVector = Vector;
    FClipApplied = false;
    FFlip = Bitmap && Bitmap->StorageFlipped();
    // Pixels are reached directly only on image surfaces. Any other type is treated as a vector
    // target even if the caller passed false for Vector.
    if (!Vector && cairo_surface_get_type(Surface) == CAIRO_SURFACE_TYPE_IMAGE) {
      FData = cairo_image_surface_get_data(Surface);
      FStride = cairo_image_surface_get_stride(Surface);
      FSW = cairo_image_surface_get_width(Surface);
      FSH = cairo_image_surface_get_height(Surface);
    } else {
      FVector = true;
      FData = nullptr;
    }
    // Without a bitmap behind the surface, image copies and blends force the alpha byte to 255.
    FOpaque = !Bitmap;
  }

  void FillRects(const std::vector<TRect>& Rects, const TPaint& Paint, Integer Rop2, const TRegionData* Clip) override {
    if (Rop2 == R2_NOP || Rects.empty()) return;
    if (FVector) {
      cairo_t* Cr = Cairo(Clip);
      cairo_save(Cr);
      // All rectangles go into one path and are filled together, so where they overlap they are
      // painted once.
      for (const TRect& R : Rects) cairo_rectangle(Cr, R.Left, R.Top, R.Width(), R.Height());
      VectorSource(Cr, Paint, Rop2);
      cairo_fill(Cr);
      cairo_restore(Cr);
      return;
    }
    Begin();
    bool Changed = false;
    // Uses |= rather than ||, so FillOne runs for each rectangle even after one has changed
    // something.
    for (const TRect& R : Rects) Changed |= FillOne(R, Paint, Rop2, Clip);
    End(Changed);
  }

  void FillRect(const TRect& R, const TPaint& Paint, Integer Rop2, const TRegionData* Clip) override {
    // R2_NOP does nothing on an image surface; a vector target is handed to the base class.
    if (FVector || Rop2 == R2_NOP) {
      if (!FVector) return;
      TDevice::FillRect(R, Paint, Rop2, Clip);
      return;
    }
    Begin();
    End(FillOne(R, Paint, Rop2, Clip));
  }

  void FillPath(const TPath& Path, Integer FillMode, const TPaint& Paint, Integer Rop2,
                const TRegionData* Clip) override {
    if (Rop2 == R2_NOP || Path.Empty()) return;
    // Shape may run this on the target or on a mask context of its own, so it sets only the path
    // and the fill rule, never a source.
    auto Draw = [&](cairo_t* Cr) {
      AppendPath(Cr, Path);
      cairo_set_fill_rule(Cr, FillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill(Cr);
    };
    Shape(Path.Bounds(), Paint, Rop2, Clip, Draw);
  }

  void StrokePath(const TPath& Path, const TStroke& Stroke, Integer Rop2, const TRegionData* Clip) override {
    if (Rop2 == R2_NOP || Path.Empty()) return;
    // Grows the path's box by room for the pen: width 3 adds 8 on each side. When Shape goes
    // through a mask, this box sizes it, and anything stroked beyond the box is lost.
    const TRect Box = GrownRect(Path.Bounds(), std::ceil(Stroke.Width * 2) + 2);
    auto Draw = [&](cairo_t* Cr) {
      AppendPath(Cr, Path);
      // Cairo draws nothing for a line of zero width, so thinner pens are raised to one pixel.
      cairo_set_line_width(Cr, std::clamp(Stroke.Width, 1.0, 1e7));
      switch (Stroke.Cap) {
        case PS_ENDCAP_SQUARE: cairo_set_line_cap(Cr, CAIRO_LINE_CAP_SQUARE); break;
        case PS_ENDCAP_FLAT: cairo_set_line_cap(Cr, CAIRO_LINE_CAP_BUTT); break;
        default: cairo_set_line_cap(Cr, CAIRO_LINE_CAP_ROUND); break;
      }
      switch (Stroke.Join) {
        case PS_JOIN_BEVEL: cairo_set_line_join(Cr, CAIRO_LINE_JOIN_BEVEL); break;
        case PS_JOIN_MITER: cairo_set_line_join(Cr, CAIRO_LINE_JOIN_MITER); break;
        default: cairo_set_line_join(Cr, CAIRO_LINE_JOIN_ROUND); break;
      }
      // Cairo refuses, and then draws nothing more, dashes that are not
      // finite and positive in sum: a pattern of such dashes is solid.
      double Sum = 0;
      // A negative dash or a NaN fails the comparison and pulls the sum far below zero, while an
      // infinite one fails isfinite. So {4, -1} and {0, 0} both leave the line solid.
      for (double D : Stroke.Dashes) Sum += D >= 0 ? D : -1e300;
      if (!Stroke.Dashes.empty() && std::isfinite(Sum) && Sum > 0)
        cairo_set_dash(Cr, Stroke.Dashes.data(), static_cast<int>(Stroke.Dashes.size()), 0);
      cairo_stroke(Cr);
    };
    Shape(Box, Stroke.Paint, Rop2, Clip, Draw);
  }

  void Cosmetic(const TCosmeticLines& L, Integer Rop2, const TRegionData* Clip) override {
    if (Rop2 == R2_NOP) return;
    if (FVector) {
      VectorCosmetic(L, Rop2, Clip);
      return;
    }
    const bool Styled = !L.Style.empty();
    const UInt32 On = PixelOf(L.Color), Off = PixelOf(L.BkColor);
    // Lines are clipped to this box before they are stepped; a clip of
    // several rectangles is then tested pixel by pixel.
    TRect Box = DeviceBounds();
    if (Clip) Box = TRect::Intersect(Box, Clip->Bounds());
    std::vector<TRect> ClipRects;
    // A single rectangle is already covered by Box, so the list stays empty, which Inside takes to
    // mean that the pixel is visible.
    if (Clip && Clip->RectCount() > 1) ClipRects = Clip->Rects();
    auto Inside = [&](Integer X, Integer Y) {
      if (ClipRects.empty()) return true;
      for (const TRect& C : ClipRects)
        if (C.Contains(TPoint(X, Y))) return true;
      return false;
    };
    // Operations that read the destination must touch each pixel once: their
    // pixels are gathered first; the others are painted as they are stepped.
    const bool Direct = Rop2 == R2_COPYPEN || Rop2 == R2_BLACK || Rop2 == R2_WHITE || Rop2 == R2_NOTCOPYPEN;
    struct THit {
      Integer X, Y;
      bool On;
    };
    std::vector<THit> Hits;
    Begin();
    bool Changed = false;
    // Does no bounds check: callers pass only pixels that lie in Box.
    auto Paint = [&](Integer X, Integer Y, bool IsOn) {
      UInt32& Px = DeviceRow(Y)[X];
      Px = Rop2Pixel(Rop2, IsOn ? On : Off, Px);
      Changed = true;
    };
    for (std::size_t I = 0; I < L.Lines.size(); ++I) {
      const std::vector<TPoint>& P = L.Lines[I];
      // Closed may be shorter than Lines; polylines without an entry are open.
      const bool Closed = I < L.Closed.size() && L.Closed[I];
      // Pixels of this polyline stepped so far, visible or not: the style's phase.
      Int64 Base = 0;
      auto Plot = [&](Integer X, Integer Y, Int64 Step) {
        // The style repeats along the whole polyline, not per segment. With 8 entries, 6 pixels
        // stepped before this segment and step 3 within it, entry 9 % 8 = 1 is used.
        const bool IsOn = !Styled || L.Style[std::size_t((Base + Step) % Int64(L.Style.size()))];
        // A gap in the style is painted in the background colour if the background is opaque and
        // is skipped otherwise.
        if ((!IsOn && !L.BkOpaque) || !Inside(X, Y)) return;
        if (Direct) Paint(X, Y, IsOn);
        else Hits.push_back({X, Y, IsOn});
      };
      auto Segment = [&](TPoint A, TPoint B) {
        // This shortcut leaves Base alone, which is harmless because only styled lines use it and
        // they never come here.
        if (!Styled && Rop2 == R2_COPYPEN && (A.X == B.X || A.Y == B.Y)) {
          // Solid lines painted over: straight runs are rectangles.
          TRect Run;
          // The run must hold A and leave out B in either direction. From X 2 to 5 it is 2 to 5
          // half-open, pixels 2, 3, 4; from 5 to 2 it is 3 to 6, pixels 5, 4, 3.
          if (A.Y == B.Y && A.X != B.X)
            Run = TRect(std::min(A.X, B.X + (B.X < A.X ? 1 : 0)), A.Y, std::max(A.X + 1, B.X + (B.X < A.X ? 1 : 0)), A.Y + 1);
          else if (A.X == B.X && A.Y != B.Y)
            Run = TRect(A.X, std::min(A.Y, B.Y + (B.Y < A.Y ? 1 : 0)), A.X + 1, std::max(A.Y + 1, B.Y + (B.Y < A.Y ? 1 : 0)));
          ForClip(Clip, Run, [&](const TRect& C) {
            Changed = true;
            for (Integer Y = C.Top; Y < C.Bottom; ++Y) std::fill(DeviceRow(Y) + C.Left, DeviceRow(Y) + C.Right, On);
          });
          return;
        }
        // Each segment leaves out its end, which the next one paints as its start, so a shared
        // corner is plotted once.
        ClippedLine(A, B, Box, Plot);
        // Adds the full length of the segment, clipped pixels included, or the style would shift
        // with the clip.
        Base += std::max(std::abs(Int64(B.X) - A.X), std::abs(Int64(B.Y) - A.Y));
      };
      // A lone point has no segment: it is one pixel if closed and nothing if open. Plot does not
      // test Box, so it is tested here.
      if (P.size() == 1) {
        if (Closed && Box.Contains(P[0])) Plot(P[0].X, P[0].Y, 0);
        continue;
      }
      for (std::size_t K = 0; K + 1 < P.size(); ++K) Segment(P[K], P[K + 1]);
      // If the last point repeats the first, the outline is already closed and no segment is
      // added.
      if (Closed && !P.empty() && !(P.back() == P.front())) Segment(P.back(), P.front());
    }
    if (!Direct) {
      // Sorting brings hits on the same pixel together, so that unique can drop the repeats.
      // Without this, an XOR line crossing itself would restore the pixel at the crossing.
      std::sort(Hits.begin(), Hits.end(), [](const THit& A, const THit& B) { return A.Y != B.Y ? A.Y < B.Y : A.X < B.X; });
      Hits.erase(std::unique(Hits.begin(), Hits.end(), [](const THit& A, const THit& B) { return A.X == B.X && A.Y == B.Y; }),
                 Hits.end());
      for (const THit& H : Hits) Paint(H.X, H.Y, H.On);
    }
    End(Changed);
  }

  void Text(const TTextRun& Run, const TRegionData* Clip) override {
    if (!Run.Text) return;
    // BlendText returns false before it has painted anything, so falling through to cairo does not
    // draw the text twice.
    if (GlyphMaskText.load(std::memory_order_relaxed) && BlendText(Run, Clip)) return;
    cairo_t* Cr = Cairo(Clip);
    Begin();
    cairo_save(Cr);
    const TMatrix& M = Run.Matrix;
    // The fields of cairo_matrix_t run xx, yx, xy, yy, x0, y0, hence the order of the members
    // here.
    cairo_matrix_t CM{M.XX, M.YX, M.XY, M.YY, M.X0, M.Y0};
    cairo_transform(Cr, &CM);
    SetRgb(Cr, Run.Color);
    ShowShapedText(Cr, *Run.Text);
    const TRealFont& F = *Run.Text->Font;
    // Set after the glyphs are shown, so that the two lines below have hard edges; the restore
    // undoes it.
    cairo_set_antialias(Cr, CAIRO_ANTIALIAS_NONE);
    if (Run.Underline) {
      cairo_rectangle(Cr, 0, F.UnderlinePos, Run.Text->Width, F.UnderlineSize);
      cairo_fill(Cr);
    }
    if (Run.StrikeOut) {
      // The strike position is measured upwards from the baseline and is negated, while the
      // underline position is added as it stands.
      cairo_rectangle(Cr, 0, -F.StrikePos, Run.Text->Width, F.StrikeSize);
      cairo_fill(Cr);
    }
    cairo_restore(Cr);
    // Which pixels cairo touched is not known here, so the target is always reported as changed.
    End(true);
  }

  void Image(const TImageOp& Op, const TRegionData* Clip) override {
    if (FVector) {
      VectorImage(Op, Clip);
      return;
    }
    // A corner given in reverse order asks for mirroring. The rectangle itself is put in order
    // below, and the flags turn the source offsets round instead.
    const bool MirrorX = Op.DX1 < Op.DX0, MirrorY = Op.DY1 < Op.DY0;
    const Integer L = RoundCoord(std::min(Op.DX0, Op.DX1)), R = RoundCoord(std::max(Op.DX0, Op.DX1));
    const Integer T = RoundCoord(std::min(Op.DY0, Op.DY1)), B = RoundCoord(std::max(Op.DY0, Op.DY1));
    if (R <= L || B <= T) return;
    const TRect DestRect(L, T, R, B);
    TBitmapData* Src = Op.Source.get();
    // The transparent and alpha modes read the source whatever Rop holds. Only raster operations
    // that ignore it may come without one.
    const bool NeedSource = Op.Mode != TImageOp::imRop || RopUsesSource(Op.Rop);
    if (NeedSource && (!Src || Op.SrcRect.IsEmpty())) return;
    const bool NeedPattern = Op.Mode == TImageOp::imRop && RopUsesPattern(Op.Rop);
    if (Src) Src->BeginPixels();
    Begin();
    const Integer SW = Op.SrcRect.Width(), SH = Op.SrcRect.Height();
    const bool SrcMono = Src && Src->Monochrome();
    // Any one-bit destination takes colours by the background rule.
    const bool DstMono = FBitmap && FBitmap->BitCount() == 1;
    const UInt32 MonoFore = PixelOf(Op.MonoFore), MonoBack = PixelOf(Op.MonoBack);
    const UInt32 SrcBack = PlainColor(Op.SrcBack) & 0xFFFFFF;
    const UInt32 SrcBackPixel = PixelOf(SrcBack) & 0xFFFFFF;
    const UInt32 Transparent = PixelOf(PlainColor(Op.TransparentColor)) & 0xFFFFFF;
    const DWORD Code = (Op.Rop >> 16) & 0xFF;
    std::vector<Integer> SXs;
    bool Changed = false;
    // A plain copy with no colour conversion, mirroring or scaling needs no decision for each
    // pixel, so whole rows are copied.
    if (Op.Mode == TImageOp::imRop && Code == 0xCC && Src && !SrcMono && !DstMono && !MirrorX && !MirrorY &&
        SW == R - L && SH == B - T) {
      // An unscaled copy (the back buffer of a paint): row by row.
      const Integer DXOff = Op.SrcRect.Left - L, DYOff = Op.SrcRect.Top - T;
      ForClip(Clip, DestRect, [&](const TRect& C) {
        // Narrowed to the columns the source really has. Device pixels with no source pixel behind
        // them stay as they are.
        const Integer X0 = std::max(C.Left, -DXOff), X1 = std::min(C.Right, Src->Width() - DXOff);
        if (X1 <= X0) return;
        for (Integer Y = C.Top; Y < C.Bottom; ++Y) {
          const Integer SY = Y + DYOff;
          if (SY < 0 || SY >= Src->Height()) continue;
          UInt32* Row = DeviceRow(Y) + X0;
          const UInt32* SRow = Src->Row(SY) + X0 + DXOff;
          if (FOpaque)
            for (Integer I = 0; I < X1 - X0; ++I) Row[I] = SRow[I] | 0xFF000000u;
          else
            std::memcpy(Row, SRow, std::size_t(X1 - X0) * 4);
          Changed = true;
        }
      });
      End(Changed);
      return;
    }
    ForClip(Clip, DestRect, [&](const TRect& C) {
      if (Src) {
        SXs.resize(std::size_t(C.Width()));
        for (Integer X = C.Left; X < C.Right; ++X) {
          // Samples at pixel centres: two source columns stretched over four give offsets 0, 0, 1,
          // 1. The 64-bit product keeps large stretches from overflowing.
          Integer Off = static_cast<Integer>((Int64(X - L) * 2 + 1) * SW / (Int64(R - L) * 2));
          if (MirrorX) Off = SW - 1 - Off;
          SXs[std::size_t(X - C.Left)] = Op.SrcRect.Left + Off;
        }
      }
      for (Integer Y = C.Top; Y < C.Bottom; ++Y) {
        UInt32* Row = DeviceRow(Y);
        const UInt32* SRow = nullptr;
        if (Src) {
          Integer Off = static_cast<Integer>((Int64(Y - T) * 2 + 1) * SH / (Int64(B - T) * 2));
          if (MirrorY) Off = SH - 1 - Off;
          const Integer SY = Op.SrcRect.Top + Off;
          if (SY < 0 || SY >= Src->Height()) continue;
          SRow = Src->Row(SY);
        }
        for (Integer X = C.Left; X < C.Right; ++X) {
          UInt32 S = 0;
          if (SRow) {
            const Integer SX = SXs[std::size_t(X - C.Left)];
            if (SX < 0 || SX >= Src->Width()) continue;
            S = SRow[SX];
            // In a one-bit source, zero pixels take the foreground colour and the others the
            // background colour. For a one-bit destination it is the reverse way: source pixels
            // equal to the source background become white and the rest black.
            if (SrcMono) S = (S & 0xFFFFFF) ? MonoBack : MonoFore;
            else if (DstMono && Op.Mode == TImageOp::imRop) S = (S & 0xFFFFFF) == SrcBackPixel ? 0xFFFFFFFFu : 0xFF000000u;
          }
          UInt32& D = Row[X];
          switch (Op.Mode) {
            case TImageOp::imRop:
              // Plain copy is singled out from the general truth table. An operand the operation
              // does not use is passed as 0.
              if (Code == 0xCC) D = FOpaque ? (S | 0xFF000000u) : S;
              else D = Rop3Pixel(Op.Rop, NeedPattern ? Op.Pattern.PixelAt(X, Y) : 0, S, D);
              break;
            case TImageOp::imTransparent:
              // The continue leaves the switch and goes to the next pixel, so a skipped pixel does
              // not count as a change.
              if ((S & 0xFFFFFF) == Transparent) continue;
              D = S | 0xFF000000u;
              break;
            case TImageOp::imAlpha: {
              const UInt32 CA = Op.Blend.SourceConstantAlpha;
              UInt32 SA = (Op.Blend.AlphaFormat & AC_SRC_ALPHA) && !SrcMono ? (S >> 24) : 255;
              auto Ch = [&](Integer Shift) { return (S >> Shift) & 0xFF; };
              // Colours are scaled by the constant alpha only, not by the pixel's own alpha, so a
              // source with AC_SRC_ALPHA must be premultiplied. An opaque channel of 200 over 100
              // at constant alpha 128 gives 100 from the source and 50 from the destination, 150
              // in all.
              const UInt32 SR = Ch(16) * CA / 255, SG = Ch(8) * CA / 255, SB = Ch(0) * CA / 255;
              SA = SA * CA / 255;
              auto Mix = [&](UInt32 Sc, Integer Shift) {
                const UInt32 Dc = (D >> Shift) & 0xFF;
                // Adding 127 rounds the division. The cap keeps a colour larger than its alpha
                // from spilling into the next channel.
                return std::min<UInt32>(255, Sc + (Dc * (255 - SA) + 127) / 255);
              };
              const UInt32 NA = FOpaque ? 255 : std::min<UInt32>(255, SA + (((D >> 24) & 0xFF) * (255 - SA) + 127) / 255);
              D = (NA << 24) | (Mix(SR, 16) << 16) | (Mix(SG, 8) << 8) | Mix(SB, 0);
              break;
            }
          }
          Changed = true;
        }
      }
    });
    (void)SrcBack;
    End(Changed);
  }

  bool GetPixelAt(Integer X, Integer Y, UInt32& Pixel) override {
    if (FVector || !DeviceBounds().Contains(TPoint(X, Y))) return false;
    // Brings the pixels up to date before the read. No End is needed, as nothing is written.
    Begin();
    Pixel = DeviceRow(Y)[X];
    return true;
  }

  std::shared_ptr<TBitmapData> Snapshot(const TRect& R) override {
    if (FVector || R.IsEmpty()) return nullptr;
    Begin();
    auto Copy = std::make_shared<TBitmapData>(R.Width(), R.Height(), Monochrome() ? 1 : 32, false, true);
    // R may reach outside the device; only the common part is copied, to its place within R. If
    // R.Left is -5 and the device starts at 0, copying begins at column 5 of the result.
    const TRect C = TRect::Intersect(R, DeviceBounds());
    for (Integer Y = C.Top; Y < C.Bottom; ++Y)
      std::memcpy(Copy->Row(Y - R.Top) + (C.Left - R.Left), DeviceRow(Y) + C.Left, std::size_t(std::max(0, C.Width())) * 4);
    return Copy;
  }

  std::shared_ptr<TBitmapData> PixelBitmap() override { return FBitmap; }
  bool Monochrome() const override { return FBitmap && FBitmap->Monochrome(); }

 private:
  cairo_surface_t* FSurface = nullptr;
  // Added to a device point to get the surface pixel.
  TPoint FOrigin;
  std::shared_ptr<TBitmapData> FBitmap;
  double FScale = 1;
  bool FVector = false;
  bool FFlip = false;
  bool FOpaque = true;
  // Set only for image surfaces. FVector must be checked before anything that goes through
  // DeviceRow.
  Byte* FData = nullptr;
  Integer FStride = 0, FSW = 0, FSH = 0;
  cairo_t* FCr = nullptr;
  // FClipNull is kept apart from FClip because no clip and an empty clip are opposites: the first
  // shows everything, the second nothing.
  bool FClipApplied = false, FClipNull = true;
  // A copy of the region set on FCr, which the next one can be compared with even if the caller
  // has since changed its own.
  TRegionData FClip;

  // The surface in device coordinates: with the origin at (10, 20) and a surface of 100 by 50, it
  // runs from (-10, -20) to (90, 30).
  TRect DeviceBounds() const { return TRect(-FOrigin.X, -FOrigin.Y, FSW - FOrigin.X, FSH - FOrigin.Y); }

  // Paints one rectangle's pixels (between Begin and End).
  bool FillOne(const TRect& R, const TPaint& Paint, Integer Rop2, const TRegionData* Clip) {
    const bool Fast = Paint.Kind == TPaint::pkSolid && Rop2 == R2_COPYPEN;
    const UInt32 Solid = PixelOf(Paint.Color);
    bool Changed = false;
    ForClip(Clip, R, [&](const TRect& C) {
      Changed = true;
      for (Integer Y = C.Top; Y < C.Bottom; ++Y) {
        UInt32* Row = DeviceRow(Y);
        if (Fast) {
          std::fill(Row + C.Left, Row + C.Right, Solid);
          continue;
        }
        for (Integer X = C.Left; X < C.Right; ++X) {
          const UInt32 P = Paint.PixelAt(X, Y);
          // A paint pixel with zero alpha is a hole in the pattern and leaves the destination
          // alone.
          if (!(P >> 24)) continue;
          Row[X] = Rop2Pixel(Rop2, P, Row[X]);
        }
      }
    });
    return Changed;
  }

  // Plain text (no transform but a shift, no lines, simple glyphs) onto an
  // image surface, blended from the font's glyph masks exactly as cairo's
  // image compositor blends them (solid source OVER an 8-bit mask). Saves
  // cairo's per-call state and clip set-up, which cost more than the
  // pixels of a short cell text. False: draw through cairo.
  bool BlendText(const TTextRun& Run, const TRegionData* Clip) {
    const TShapedText& T = *Run.Text;
    const TMatrix& M = Run.Matrix;
    // Bottom-up bitmaps render glyphs through a flipped matrix, hinted apart.
    if (FVector || FFlip || FScale != 1 || T.Complex || !T.Placed.empty() || Run.Underline || Run.StrikeOut || !T.Font ||
        M.XX != 1 || M.YY != 1 || M.XY != 0 || M.YX != 0)
      return false;
    // The blending below works on 32-bit pixels with 8 bits a channel, so other formats are left
    // to cairo.
    const cairo_format_t Format = cairo_image_surface_get_format(FSurface);
    if (Format != CAIRO_FORMAT_ARGB32 && Format != CAIRO_FORMAT_RGB24) return false;
    TRealFont& F = *T.Font;
    // Cell texts are short: their masks are looked up onto the stack.
    const TRealFont::TGlyphMask* Small[64];
    std::vector<const TRealFont::TGlyphMask*> Large;
    const TRealFont::TGlyphMask** Masks = Small;
    if (T.Glyphs.size() > std::size(Small)) {
      Large.resize(T.Glyphs.size());
      Masks = Large.data();
    }
    // All masks are fetched before the first pixel is written. If one is missing, false can still
    // be returned with the target untouched. The pointers must stay valid while the later glyphs
    // are looked up.
    for (std::size_t I = 0; I < T.Glyphs.size(); ++I)
      if (!(Masks[I] = F.Mask(T.Glyphs[I]))) return false;
    const UInt32 Src = PixelOf(Run.Color);
    Begin();
    bool Changed = false;
    for (std::size_t I = 0; I < T.Glyphs.size(); ++I) {
      const TRealFont::TGlyphMask& G = *Masks[I];
      // Glyphs without ink, such as a space, have nothing to blend.
      if (G.Width <= 0) continue;
      // Origin and advance are added before rounding, so rounding errors do not build up along the
      // text.
      const Integer OX = RoundCoord(M.X0 + T.GlyphX[I]) + G.Left, OY = RoundCoord(M.Y0) + G.Top;
      ForClip(Clip, TRect(OX, OY, OX + G.Width, OY + G.Height), [&](const TRect& C) {
        Changed = true;
        // Text mostly lies on one background colour: blend against it
        // through a table of the coverages met so far.
        // No coverage leaves the pixel as it is, full coverage gives the
        // source: the blend's rounding gives exactly these.
        const TBlendTable& Tab = BlendTable(Src, DeviceRow(C.Top)[C.Left]);
        for (Integer Y = C.Top; Y < C.Bottom; ++Y) {
          UInt32* Row = DeviceRow(Y);
          // Shifted back by OX so that A can be indexed by the device column, as Row is.
          const Byte* A = G.Alpha.data() + std::size_t(Y - OY) * std::size_t(G.Width) - OX;
          for (Integer X = C.Left; X < C.Right; ++X) {
            const Byte Cov = A[X];
            if (!Cov) continue;
            const UInt32 D = Row[X];
            // Any destination other than the table's is blended on its own, so a wrong guess at
            // the background costs time but not accuracy.
            Row[X] = D == Tab.Dst ? Tab.Value[Cov] : (Cov == 255 ? Src : OverMasked(Src, Cov, D));
          }
        }
      });
    }
    End(Changed);
    return true;
  }

  // The blends of one text colour over one background colour, all 256
  // coverages (a few colour pairs serve a whole grid).
  struct TBlendTable {
    UInt32 Src = 0, Dst = 0;
    // Keeps an unused slot, whose colours are both zero, from passing for a finished table.
    bool Made = false;
    UInt32 Value[256];
  };
  const TBlendTable& BlendTable(UInt32 Src, UInt32 Dst) {
    for (const TBlendTable& B : FBlend)
      if (B.Made && B.Src == Src && B.Dst == Dst) return B;
    TBlendTable& B = FBlend[FBlendNext];
    // Slots are replaced in turn, the oldest first, whether or not they were used lately.
    FBlendNext = (FBlendNext + 1) % FBlend.size();
    B.Src = Src, B.Dst = Dst, B.Made = true;
    for (UInt32 Cov = 0; Cov < 256; ++Cov) B.Value[Cov] = OverMasked(Src, Cov, Dst);
    return B;
  }
  std::array<TBlendTable, 4> FBlend;
  std::size_t FBlendNext = 0;

  // pixman's over_n_8_8888 for an opaque source: (Src IN Cov) OVER Dst,
  // two channels at a time with its rounding division by 255 and its
  // saturating sum, so that the pixels equal cairo's.
  static UInt32 OverMasked(UInt32 Src, UInt32 Cov, UInt32 Dst) {
    // Each channel has 16 bits to work in, so the products do not run into each other. For 200 at
    // coverage 128: 25600 + 128 = 25728, plus its own high byte 100 is 25828, and shifted down by
    // 8 that is 100.
    auto Mul = [](UInt32 X, UInt32 A) {
      UInt32 T = (X & 0x00FF00FF) * A + 0x00800080;
      T = ((T >> 8) & 0x00FF00FF) + T;
      return (T >> 8) & 0x00FF00FF;
    };
    auto Add = [](UInt32 X, UInt32 Y) {
      UInt32 T = X + Y;
      // A sum over 255 leaves a carry in bit 8, which turns 0x100 into 0xFF here and fills the
      // channel. 200 + 100 = 0x12C becomes 255; without a carry only bit 8 is set, and the mask
      // removes it.
      T |= 0x10000100 - ((T >> 8) & 0x00FF00FF);
      return T & 0x00FF00FF;
    };
    const UInt32 Inv = 255 - Cov;
    const UInt32 RB = Add(Mul(Src, Cov), Mul(Dst, Inv));
    // Shifting by 8 brings alpha and green into the places of red and blue, so the same steps
    // serve both pairs.
    const UInt32 AG = Add(Mul(Src >> 8, Cov), Mul(Dst >> 8, Inv));
    return RB | (AG << 8);
  }

  // The result is indexed by device column, the origin being already added. Y must lie within
  // DeviceBounds. A flipped bitmap counts rows from the bottom: with height 100 and origin 0,
  // device row 0 is stored row 99. The stride is in bytes, so it is applied before the cast.
  UInt32* DeviceRow(Integer Y) {
    Integer SY = Y + FOrigin.Y;
    if (FFlip) SY = FSH - 1 - SY;
    return reinterpret_cast<UInt32*>(FData + std::ptrdiff_t(SY) * FStride) + FOrigin.X;
  }

  // Makes drawing that cairo still holds back visible in memory. It must come before any direct
  // read or write of pixels.
  void Begin() {
    if (FBitmap) FBitmap->BeginPixels();
    else if (FSurface) cairo_surface_flush(FSurface);
  }

  void End(bool Changed) {
    if (!Changed) return;
    // Shape and Text draw through cairo between Begin and End, so that drawing is flushed before
    // the change is announced.
    if (FSurface) cairo_surface_flush(FSurface);
    if (FBitmap) FBitmap->EndPixels(true);
    else if (FSurface) cairo_surface_mark_dirty(FSurface);
  }

  template <typename F>
  void ForClip(const TRegionData* Clip, const TRect& Box, F Fn) {
    // Callbacks get only non-empty rectangles inside the device bounds. Callers rely on this to
    // index DeviceRow without checks.
    const TRect B = TRect::Intersect(Box, DeviceBounds());
    if (B.IsEmpty()) return;
    if (!Clip) {
      Fn(B);
      return;
    }
    if (Clip->RectCount() == 1) {
      const TRect I = TRect::Intersect(Clip->Bounds(), B);
      if (!I.IsEmpty()) Fn(I);
      return;
    }
    if (!Clip->Intersects(B)) return;
    for (const TRect& C : Clip->Rects()) {
      const TRect I = TRect::Intersect(C, B);
      if (!I.IsEmpty()) Fn(I);
    }
  }

  // Returns the kept context with the clip and the device transform in place. Callers wrap their
  // changes in cairo_save and cairo_restore; a matrix or clip left behind would persist, since
  // both are set again only when the clip changes.
  cairo_t* Cairo(const TRegionData* Clip) {
    if (!FCr) {
      FCr = cairo_create(FSurface);
      FClipApplied = false;
    }
    const bool Null = Clip == nullptr;
    if (!FClipApplied || Null != FClipNull || (!Null && !(*Clip == FClip))) {
      cairo_reset_clip(FCr);
      // The matrix is rebuilt before the clip is added, because the clip rectangles are in device
      // coordinates. Later calls apply to points first: with scale 2 and origin 10, device X 5
      // becomes (5 + 10) * 2 = 30, and the flip comes last.
      cairo_identity_matrix(FCr);
      if (FFlip) {
        cairo_translate(FCr, 0, FSH);
        cairo_scale(FCr, 1, -1);
      }
      cairo_scale(FCr, FScale, FScale);
      cairo_translate(FCr, FOrigin.X, FOrigin.Y);
      if (!Null) {
        // A region without rectangles leaves the path empty, and clipping to an empty path hides
        // everything, as it should.
        for (const TRect& R : Clip->Rects()) cairo_rectangle(FCr, R.Left, R.Top, R.Width(), R.Height());
        cairo_clip(FCr);
        FClip = *Clip;
      } else {
        FClip = TRegionData();
      }
      FClipNull = Null;
      FClipApplied = true;
    }
    return FCr;
  }

  // A vector target cannot be read back, so operations that would combine with the destination are
  // painted as plain copies. The inverted pen uses the complement of Color even for a pattern
  // paint.
  void VectorSource(cairo_t* Cr, const TPaint& Paint, Integer Rop2) {
    switch (Rop2) {
      case R2_BLACK: cairo_set_source_rgb(Cr, 0, 0, 0); break;
      case R2_WHITE: cairo_set_source_rgb(Cr, 1, 1, 1); break;
      case R2_NOTCOPYPEN: SetRgb(Cr, (~Paint.Color) & 0xFFFFFF); break;
      default: SetPaintSource(Cr, Paint); break;
    }
  }

  // Paints a shape: cairo straight onto the surface for plain copies,
  // otherwise its coverage (aliased) through the raster operation.
  template <typename F>
  void Shape(TRect Box, const TPaint& Paint, Integer Rop2, const TRegionData* Clip, F Draw) {
    if (FVector || Rop2 == R2_COPYPEN) {
      cairo_t* Cr = Cairo(Clip);
      // Cairo draws on the same memory that others write directly, so even this route is bracketed
      // by Begin and End.
      Begin();
      cairo_save(Cr);
      cairo_set_antialias(Cr, CAIRO_ANTIALIAS_NONE);
      if (FVector) VectorSource(Cr, Paint, Rop2);
      else SetPaintSource(Cr, Paint);
      Draw(Cr);
      cairo_restore(Cr);
      End(true);
      return;
    }
    // Cut down to what can be seen before the mask is made, so a huge shape costs only its visible
    // part.
    Box = TRect::Intersect(Box, DeviceBounds());
    if (Clip) Box = TRect::Intersect(Box, Clip->Bounds());
    if (Box.IsEmpty()) return;
    cairo_surface_t* Mask = cairo_image_surface_create(CAIRO_FORMAT_A8, Box.Width(), Box.Height());
    cairo_t* M = cairo_create(Mask);
    // Draw uses device coordinates; this moves the box's corner to mask pixel (0, 0).
    cairo_translate(M, -Box.Left, -Box.Top);
    cairo_set_antialias(M, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgba(M, 1, 1, 1, 1);
    Draw(M);
    cairo_destroy(M);
    cairo_surface_flush(Mask);
    const Byte* MData = cairo_image_surface_get_data(Mask);
    const Integer MStride = cairo_image_surface_get_stride(Mask);
    Begin();
    bool Changed = false;
    ForClip(Clip, Box, [&](const TRect& C) {
      for (Integer Y = C.Top; Y < C.Bottom; ++Y) {
        UInt32* Row = DeviceRow(Y);
        // Shifted by Box.Left so that the mask row, like the device row, is indexed by device
        // column.
        const Byte* MRow = MData + std::ptrdiff_t(Y - Box.Top) * MStride - Box.Left;
        for (Integer X = C.Left; X < C.Right; ++X) {
          if (MRow[X] < 128) continue;
          const UInt32 P = Paint.PixelAt(X, Y);
          // Holes in a pattern are skipped here too, as in FillOne.
          if (!(P >> 24)) continue;
          Row[X] = Rop2Pixel(Rop2, P, Row[X]);
          Changed = true;
        }
      }
    });
    cairo_surface_destroy(Mask);
    End(Changed);
  }

  void VectorCosmetic(const TCosmeticLines& L, Integer Rop2, const TRegionData* Clip) {
    cairo_t* Cr = Cairo(Clip);
    cairo_save(Cr);
    cairo_set_line_width(Cr, 1);
    cairo_set_line_cap(Cr, CAIRO_LINE_CAP_SQUARE);
    for (std::size_t I = 0; I < L.Lines.size(); ++I) {
      const auto& P = L.Lines[I];
      if (P.empty()) continue;
      // The half moves the line to the middle of its pixels, so with width 1 a horizontal line at
      // Y 3 covers exactly 3 to 4 instead of half of two rows.
      cairo_move_to(Cr, P[0].X + 0.5, P[0].Y + 0.5);
      for (std::size_t K = 1; K < P.size(); ++K) cairo_line_to(Cr, P[K].X + 0.5, P[K].Y + 0.5);
      if (I < L.Closed.size() && L.Closed[I]) cairo_close_path(Cr);
    }
    std::vector<double> Dashes;
    if (!L.Style.empty()) {
      std::size_t K = 0;
      // Turns runs of equal style entries into dash lengths: on, on, on, off, on gives 3, 1, 1.
      while (K < L.Style.size()) {
        std::size_t N = K;
        while (N < L.Style.size() && L.Style[N] == L.Style[K]) ++N;
        Dashes.push_back(double(N - K));
        K = N;
      }
      // Cairo swaps dashes and gaps on each repeat of an odd list. The added zero gap keeps the
      // phase: 3, 1, 1, 0.
      if (Dashes.size() % 2) Dashes.push_back(0);
    }
    // The background goes down first as an unbroken line, before any dashes are set. The path is
    // preserved for the dashed stroke on top.
    if (!Dashes.empty() && L.BkOpaque) {
      SetRgb(Cr, L.BkColor);
      cairo_stroke_preserve(Cr);
    }
    if (!Dashes.empty()) cairo_set_dash(Cr, Dashes.data(), static_cast<int>(Dashes.size()), 0);
    TPaint P;
    P.Color = L.Color;
    VectorSource(Cr, P, Rop2);
    cairo_stroke(Cr);
    cairo_restore(Cr);
  }

  void VectorImage(const TImageOp& Op, const TRegionData* Clip) {
    // Kept with their signs: a negative extent mirrors the image through the scaling below.
    const double W = Op.DX1 - Op.DX0, H = Op.DY1 - Op.DY0;
    if (W == 0 || H == 0) return;
    cairo_t* Cr = Cairo(Clip);
    if (!Op.Source || !RopUsesSource(Op.Rop)) {
      if (Op.Mode != TImageOp::imRop) return;
      cairo_save(Cr);
      cairo_rectangle(Cr, std::min(Op.DX0, Op.DX1), std::min(Op.DY0, Op.DY1), std::abs(W), std::abs(H));
      const DWORD Code = (Op.Rop >> 16) & 0xFF;
      // Without a source, only black, white and a plain pattern fill can be painted without
      // knowing the destination.
      if (Code == 0x00) cairo_set_source_rgb(Cr, 0, 0, 0);
      else if (Code == 0xFF) cairo_set_source_rgb(Cr, 1, 1, 1);
      else if (Code == 0xF0) SetPaintSource(Cr, Op.Pattern);
      else {
        cairo_restore(Cr);
        return;  // raster operations on what is already on paper cannot be done
      }
      cairo_fill(Cr);
      cairo_restore(Cr);
      return;
    }
    TBitmapData& S = *Op.Source;
    S.BeginPixels();
    const Integer SW = Op.SrcRect.Width(), SH = Op.SrcRect.Height();
    if (SW <= 0 || SH <= 0) return;
    // Only the source rectangle is copied, with its colours already converted, so cairo needs no
    // knowledge of the bitmap's format.
    cairo_surface_t* Img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SW, SH);
    cairo_surface_flush(Img);
    Byte* Data = cairo_image_surface_get_data(Img);
    const Integer Stride = cairo_image_surface_get_stride(Img);
    const UInt32 MonoFore = PixelOf(Op.MonoFore), MonoBack = PixelOf(Op.MonoBack);
    const UInt32 Transparent = PixelOf(PlainColor(Op.TransparentColor)) & 0xFFFFFF;
    for (Integer Y = 0; Y < SH; ++Y) {
      auto* Row = reinterpret_cast<UInt32*>(Data + std::ptrdiff_t(Y) * Stride);
      const Integer SY = Op.SrcRect.Top + Y;
      for (Integer X = 0; X < SW; ++X) {
        const Integer SX = Op.SrcRect.Left + X;
        UInt32 P = 0;
        if (SY >= 0 && SY < S.Height() && SX >= 0 && SX < S.Width()) P = S.Row(SY)[SX];
        if (S.Monochrome()) P = (P & 0xFFFFFF) ? MonoBack : MonoFore;
        // Transparent pixels become fully clear. The others are made opaque, unless the blend uses
        // the source's own alpha, which is then kept.
        if (Op.Mode == TImageOp::imTransparent) P = (P & 0xFFFFFF) == Transparent ? 0 : (P | 0xFF000000u);
        else if (Op.Mode == TImageOp::imRop || !(Op.Blend.AlphaFormat & AC_SRC_ALPHA)) P |= 0xFF000000u;
        Row[X] = P;
      }
    }
    cairo_surface_mark_dirty(Img);
    cairo_save(Cr);
    cairo_translate(Cr, Op.DX0, Op.DY0);
    // Going from DX0 100 to DX1 60 with 20 source columns scales by -2, so source column 0 covers
    // 100 down to 98.
    cairo_scale(Cr, W / SW, H / SH);
    cairo_set_source_surface(Cr, Img, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(Cr), Op.Smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_rectangle(Cr, 0, 0, SW, SH);
    // Clipping to the image's rectangle limits the paint call below, which would otherwise cover
    // the whole clip. The restore takes this clip off again.
    cairo_clip(Cr);
    if (Op.Mode == TImageOp::imAlpha) cairo_paint_with_alpha(Cr, Op.Blend.SourceConstantAlpha / 255.0);
    else cairo_paint(Cr);
    cairo_restore(Cr);
    cairo_surface_destroy(Img);
  }
};

}  // namespace

// Takes effect from the next Text call on, for all devices.
void SetGlyphMaskText(bool On) { GlyphMaskText.store(On, std::memory_order_relaxed); }

// The new device has no target yet: SetSurfaceDeviceTarget must be called before anything is
// drawn.
std::unique_ptr<TDevice> CreateSurfaceDevice() { return std::make_unique<TSurfaceDevice>(); }

void SetSurfaceDeviceTarget(TDevice& Device, cairo_surface_t* Surface, TPoint Origin,
                            const std::shared_ptr<TBitmapData>& Bitmap, double Scale, bool Vector) {
  // The cast is not checked, so Device must have come from CreateSurfaceDevice.
  static_cast<TSurfaceDevice&>(Device).SetTarget(Surface, Origin, Bitmap, Scale, Vector);
}

}  // namespace vx::gdi
