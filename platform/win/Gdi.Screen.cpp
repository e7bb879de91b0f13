// Drawing on the screen itself, and telling the backend what window DCs
// painted. The screen DC paints each primitive into an image of the screen
// area it touches, as the screen shows it, and hands the image back to the
// backend, which keeps what changed above the windows; a window painting
// there again wipes it, as a repaint wipes a drag image on Windows.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/backend/Backend.h"
#include "platform/win/FontsInternal.h"
#include "platform/win/GdiInternal.h"

namespace vx::gdi {

namespace {

// An empty side is dropped, not merged, so an empty rectangle can start a running union. Otherwise
// an empty one at the origin joined with (50,50,60,60) would give (0,0,60,60).
TRect Union(const TRect& A, const TRect& B) {
  if (A.IsEmpty()) return B;
  if (B.IsEmpty()) return A;
  return TRect(std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right), std::max(A.Bottom, B.Bottom));
}

// Growing turns a flat rectangle into a usable area: (0,5,10,5) has no height, but with D = 1 it
// becomes (-1,4,11,6).
TRect Inflate(const TRect& R, Integer D) { return TRect(R.Left - D, R.Top - D, R.Right + D, R.Bottom + D); }

// The corners may come in either order, as for a mirrored image. Rounding outwards keeps partly
// covered pixels: 10.2 and 3.7 give 3 to 11.
TRect BoundsOf(double X0, double Y0, double X1, double Y1) {
  return TRect(Integer(std::floor(std::min(X0, X1))), Integer(std::floor(std::min(Y0, Y1))),
               Integer(std::ceil(std::max(X0, X1))), Integer(std::ceil(std::max(Y0, Y1))));
}

// A null Clip sets no limit. Only the bounds of the region count, so the result may include pixels
// that the region itself excludes.
TRect Clipped(const TRect& R, const TRegionData* Clip) { return Clip ? TRect::Intersect(R, Clip->Bounds()) : R; }

// The device pixels a primitive may change (generous: antialiasing, joins).
TRect RectsArea(const std::vector<TRect>& Rects) {
  // An empty list leaves R empty, which the callers take as nothing to paint or report.
  TRect R;
  for (const TRect& X : Rects) R = Union(R, X);
  return R;
}

TRect StrokeArea(const TPath& Path, const TStroke& Stroke) {
  // Twice the width leaves room for joins that stick out past the line: a width of 3 grows the
  // bounds by 6 + 2 = 8 on every side.
  return Inflate(Path.Bounds(), Integer(std::ceil(Stroke.Width * 2)) + 2);
}

TRect CosmeticArea(const TCosmeticLines& L) {
  TRect R;
  // Right and Bottom are exclusive, so a single point needs a rectangle one pixel wide and high:
  // (5,5) gives (5,5,6,6), and (4,4,7,7) after the inflation.
  for (const auto& Line : L.Lines)
    for (const TPoint& P : Line) R = Union(R, TRect(P.X, P.Y, P.X + 1, P.Y + 1));
  return Inflate(R, 1);
}

TRect TextArea(const TTextRun& Run) {
  if (!Run.Text || !Run.Text->Font) return {};
  const TEXTMETRIC& TM = Run.Text->Font->TM;
  // The box is in the run's own frame, with the baseline starting at (0,0) and y growing
  // downwards. One maximum character width on either side covers glyphs that reach beyond their
  // advance.
  const double L = -double(TM.tmMaxCharWidth), R = Run.Text->Width + double(TM.tmMaxCharWidth);
  const double T = -double(TM.tmAscent) - 2, B = double(TM.tmDescent) + 2;
  double X[4] = {L, R, R, L}, Y[4] = {T, T, B, B};
  // Apply changes the corners in place. All four are needed, since under rotation any of them can
  // become the leftmost or topmost.
  for (int I = 0; I < 4; ++I) Run.Matrix.Apply(X[I], Y[I]);
  return Inflate(BoundsOf(*std::min_element(X, X + 4), *std::min_element(Y, Y + 4), *std::max_element(X, X + 4),
                          *std::max_element(Y, Y + 4)),
                 1);
}

TRect ImageArea(const TImageOp& Op) { return Inflate(BoundsOf(Op.DX0, Op.DY0, Op.DX1, Op.DY1), 1); }

// Passes every primitive to a device and then reports the area it painted.
class TNotifyingDevice : public TDevice {
 public:
  // AInner is kept by reference and not owned, so it must outlive this device.
  TNotifyingDevice(TDevice& AInner, std::function<void(const TRect&)> APainted)
      : FInner(AInner), FPainted(std::move(APainted)) {}

  void FillRects(const std::vector<TRect>& Rects, const TPaint& Paint, Integer Rop2, const TRegionData* Clip) override {
    // The inner device paints first, so a callback that reads the surface finds the new pixels
    // there. The other primitives keep the same order.
    FInner.FillRects(Rects, Paint, Rop2, Clip);
    Report(RectsArea(Rects), Clip);
  }
  void FillRect(const TRect& R, const TPaint& Paint, Integer Rop2, const TRegionData* Clip) override {
    FInner.FillRect(R, Paint, Rop2, Clip);
    Report(R, Clip);
  }
  void FillPath(const TPath& Path, Integer FillMode, const TPaint& Paint, Integer Rop2,
                const TRegionData* Clip) override {
    FInner.FillPath(Path, FillMode, Paint, Rop2, Clip);
    Report(Inflate(Path.Bounds(), 1), Clip);
  }
  void StrokePath(const TPath& Path, const TStroke& Stroke, Integer Rop2, const TRegionData* Clip) override {
    FInner.StrokePath(Path, Stroke, Rop2, Clip);
    Report(StrokeArea(Path, Stroke), Clip);
  }
  void Cosmetic(const TCosmeticLines& Lines, Integer Rop2, const TRegionData* Clip) override {
    FInner.Cosmetic(Lines, Rop2, Clip);
    Report(CosmeticArea(Lines), Clip);
  }
  void Text(const TTextRun& Run, const TRegionData* Clip) override {
    FInner.Text(Run, Clip);
    Report(TextArea(Run), Clip);
  }
  void Image(const TImageOp& Op, const TRegionData* Clip) override {
    FInner.Image(Op, Clip);
    Report(ImageArea(Op), Clip);
  }
  // Reading changes no pixels, so these calls go straight through without a report.
  bool GetPixelAt(Integer X, Integer Y, UInt32& Pixel) override { return FInner.GetPixelAt(X, Y, Pixel); }
  std::shared_ptr<TBitmapData> Snapshot(const TRect& R) override { return FInner.Snapshot(R); }
  std::shared_ptr<TBitmapData> PixelBitmap() override { return FInner.PixelBitmap(); }
  bool Monochrome() const override { return FInner.Monochrome(); }

 private:
  // The callback never gets an empty rectangle. What it gets is an upper bound of the change, not
  // the exact pixels.
  void Report(const TRect& Area, const TRegionData* Clip) {
    const TRect R = Clipped(Area, Clip);
    if (!R.IsEmpty()) FPainted(R);
  }

  TDevice& FInner;
  std::function<void(const TRect&)> FPainted;
};

// The screen: device coordinates are screen coordinates.
class TScreenDevice : public TDevice {
 public:
  // One inner device serves all primitives; DrawAt points it at a new image each time.
  TScreenDevice() : FInner(CreateSurfaceDevice()) {}

  void FillRects(const std::vector<TRect>& Rects, const TPaint& Paint, Integer Rop2, const TRegionData* Clip) override {
    // The lambda may capture by reference because DrawAt runs it before returning. It passes
    // screen coordinates unchanged, and the target's origin shifts them into the image.
    DrawAt(RectsArea(Rects), Clip, [&] { FInner->FillRects(Rects, Paint, Rop2, Clip); });
  }
  void FillRect(const TRect& R, const TPaint& Paint, Integer Rop2, const TRegionData* Clip) override {
    DrawAt(R, Clip, [&] { FInner->FillRect(R, Paint, Rop2, Clip); });
  }
  void FillPath(const TPath& Path, Integer FillMode, const TPaint& Paint, Integer Rop2,
                const TRegionData* Clip) override {
    DrawAt(Inflate(Path.Bounds(), 1), Clip, [&] { FInner->FillPath(Path, FillMode, Paint, Rop2, Clip); });
  }
  void StrokePath(const TPath& Path, const TStroke& Stroke, Integer Rop2, const TRegionData* Clip) override {
    DrawAt(StrokeArea(Path, Stroke), Clip, [&] { FInner->StrokePath(Path, Stroke, Rop2, Clip); });
  }
  void Cosmetic(const TCosmeticLines& Lines, Integer Rop2, const TRegionData* Clip) override {
    DrawAt(CosmeticArea(Lines), Clip, [&] { FInner->Cosmetic(Lines, Rop2, Clip); });
  }
  void Text(const TTextRun& Run, const TRegionData* Clip) override {
    DrawAt(TextArea(Run), Clip, [&] { FInner->Text(Run, Clip); });
  }
  void Image(const TImageOp& Op, const TRegionData* Clip) override {
    DrawAt(ImageArea(Op), Clip, [&] { FInner->Image(Op, Clip); });
  }

  bool GetPixelAt(Integer X, Integer Y, UInt32& Pixel) override {
    if (!ScreenRect().Contains(TPoint(X, Y))) return false;
    cairo_surface_t* Img = Backend().ScreenImage(TRect(X, Y, X + 1, Y + 1));
    if (!Img) return false;
    // The image is a single pixel, so its data starts with the wanted one. Alpha is forced to
    // opaque.
    Pixel = *reinterpret_cast<const UInt32*>(cairo_image_surface_get_data(Img)) | 0xFF000000u;
    cairo_surface_destroy(Img);
    return true;
  }

  std::shared_ptr<TBitmapData> Snapshot(const TRect& R) override {
    if (R.IsEmpty()) return nullptr;
    // From here on the caller gets a bitmap of R's full size, even if R lies off the screen or the
    // backend has no image. Pixels that aren't copied stay as TBitmapData created them.
    auto Copy = std::make_shared<TBitmapData>(R.Width(), R.Height(), 32, false, true);
    const TRect C = TRect::Intersect(R, ScreenRect());
    if (C.IsEmpty()) return Copy;
    cairo_surface_t* Img = Backend().ScreenImage(C);
    if (!Img) return Copy;
    const Byte* Data = cairo_image_surface_get_data(Img);
    const int Stride = cairo_image_surface_get_stride(Img);
    for (Integer Y = C.Top; Y < C.Bottom; ++Y) {
      // The image covers C while the copy covers R, so their rows and columns count from different
      // origins. For R from -10 to 20 across, C starts at 0 and its first pixel goes to column 10
      // of the copy. Stride is in bytes, hence the Byte pointer.
      const UInt32* From = reinterpret_cast<const UInt32*>(Data + (Y - C.Top) * Stride);
      UInt32* To = Copy->Row(Y - R.Top) + (C.Left - R.Left);
      for (Integer X = 0; X < C.Width(); ++X) To[X] = From[X] | 0xFF000000u;
    }
    cairo_surface_destroy(Img);
    return Copy;
  }

 private:
  // The size is asked for on each call, so a change of screen size takes effect with the next
  // primitive.
  static TRect ScreenRect() {
    const TSize S = Backend().ScreenSize();
    return TRect(0, 0, S.cx, S.cy);
  }

  template <typename F>
  void DrawAt(const TRect& Area, const TRegionData* Clip, F Draw) {
    // Limiting the area first keeps the image small and spares the backend any work for drawing
    // that is clipped away or off the screen.
    const TRect A = TRect::Intersect(Clipped(Area, Clip), ScreenRect());
    if (A.IsEmpty()) return;
    cairo_surface_t* Img = Backend().ScreenImage(A);
    if (!Img) return;
    // The origin puts the area's top left corner on pixel (0,0): with A starting at (100,50),
    // screen point (103,52) lands on (3,2).
    SetSurfaceDeviceTarget(*FInner, Img, TPoint(-A.Left, -A.Top), nullptr, 1, false);
    Draw();
    // Cairo may hold drawing back, so it must be flushed before the backend reads the pixels.
    cairo_surface_flush(Img);
    Backend().DrawOnScreen(A, Img);
    // The inner device lets go of the image before it is destroyed.
    SetSurfaceDeviceTarget(*FInner, FIdle, TPoint(), nullptr, 1, false);
    cairo_surface_destroy(Img);
  }

  std::unique_ptr<TDevice> FInner;
  // The target between primitives, so that the inner device never keeps a destroyed image.
  cairo_surface_t* FIdle = IdleSurface();

  static cairo_surface_t* IdleSurface() {
    // Created once, shared by all screen devices and never destroyed, so no device may release it.
    static cairo_surface_t* S = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    return S;
  }
};

}  // namespace

// The result refers to Inner without owning it; Inner has to live longer.
std::unique_ptr<TDevice> CreateNotifyingDevice(TDevice& Inner, std::function<void(const TRect&)> Painted) {
  return std::make_unique<TNotifyingDevice>(Inner, std::move(Painted));
}

std::unique_ptr<TDevice> CreateScreenDevice() { return std::make_unique<TScreenDevice>(); }

}  // namespace vx::gdi
