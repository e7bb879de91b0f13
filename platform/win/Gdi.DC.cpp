// Device contexts: making and freeing them, window DCs for the window
// manager, saved states, attributes, coordinate spaces, clipping, device
// capabilities and printer jobs.

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/backend/Backend.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/win/GdiInternal.h"
#include "platform/win/Painting.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WinError.h"
#include "platform/win/WindowManager.h"

namespace vx {

namespace gdi {

// ---------------------------------------------------------------------------
// Matrices and paths

TMatrix TMatrix::Then(const TMatrix& A, const TMatrix& B) {
  // The result applies A first and B second. With A scaling by 2 and B moving by 10, x = 3 gives
  // 16; with the two swapped it gives 26. EdgeMatrix and ModifyWorldTransform both depend on this
  // order.
  TMatrix R;
  R.XX = B.XX * A.XX + B.XY * A.YX;
  R.XY = B.XX * A.XY + B.XY * A.YY;
  R.YX = B.YX * A.XX + B.YY * A.YX;
  R.YY = B.YX * A.XY + B.YY * A.YY;
  R.X0 = B.XX * A.X0 + B.XY * A.Y0 + B.X0;
  R.Y0 = B.YX * A.X0 + B.YY * A.Y0 + B.Y0;
  return R;
}

// Inverts the 2x2 part, then carries the translation back through it. Out must be a different
// object from this one, because XX, XY and X0 are still read after Out has been partly written. On
// a near-zero determinant it returns false and leaves Out untouched.
bool TMatrix::Invert(TMatrix& Out) const {
  const double D = Det();
  if (std::abs(D) < 1e-12) return false;
  Out.XX = YY / D;
  Out.XY = -XY / D;
  Out.YX = -YX / D;
  Out.YY = XX / D;
  Out.X0 = -(Out.XX * X0 + Out.XY * Y0);
  Out.Y0 = -(Out.YX * X0 + Out.YY * Y0);
  return true;
}

// Ops and Coords run in step: a move or a line owns two numbers in Coords, a curve six and a close
// none. Flatten walks Coords by those counts, so an operation added with the wrong number of
// values would shift all that follow it.
void TPath::MoveTo(double X, double Y) {
  Ops.push_back(opMove);
  Coords.insert(Coords.end(), {X, Y});
}

void TPath::LineTo(double X, double Y) {
  Ops.push_back(opLine);
  Coords.insert(Coords.end(), {X, Y});
}

void TPath::CurveTo(double X1, double Y1, double X2, double Y2, double X3, double Y3) {
  Ops.push_back(opCurve);
  Coords.insert(Coords.end(), {X1, Y1, X2, Y2, X3, Y3});
}

void TPath::Close() { Ops.push_back(opClose); }

// Only the end and control points are mapped. That is enough for curves too, since an affine map
// of a Bezier curve is the curve of its mapped control points.
void TPath::Transform(const TMatrix& M) {
  for (std::size_t I = 0; I + 1 < Coords.size(); I += 2) M.Apply(Coords[I], Coords[I + 1]);
}

// Four curves, one per quarter, starting and ending at the rightmost point. The control points lie
// on the tangents at the quarter ends, which are horizontal or vertical, so the quarters join
// smoothly.
void TPath::AddEllipse(double CX, double CY, double RX, double RY) {
  constexpr double K = 0.5522847498307936;
  MoveTo(CX + RX, CY);
  CurveTo(CX + RX, CY + K * RY, CX + K * RX, CY + RY, CX, CY + RY);
  CurveTo(CX - K * RX, CY + RY, CX - RX, CY + K * RY, CX - RX, CY);
  CurveTo(CX - RX, CY - K * RY, CX - K * RX, CY - RY, CX, CY - RY);
  CurveTo(CX + K * RX, CY - RY, CX + RX, CY - K * RY, CX + RX, CY);
  Close();
}

void TPath::AddRect(double L, double T, double R, double B) {
  MoveTo(L, T);
  LineTo(R, T);
  LineTo(R, B);
  LineTo(L, B);
  Close();
}

// Takes control points as if they were on the path. A Bezier curve stays within the hull of its
// control points, so the box can be larger than the curve but not smaller. One more unit is added
// on each side: x from 2.3 to 5.2 gives 1 to 7. An empty path gives a default rectangle.
TRect TPath::Bounds() const {
  if (Coords.empty()) return {};
  double L = Coords[0], T = Coords[1], R = L, B = T;
  for (std::size_t I = 0; I + 1 < Coords.size(); I += 2) {
    L = std::min(L, Coords[I]);
    R = std::max(R, Coords[I]);
    T = std::min(T, Coords[I + 1]);
    B = std::max(B, Coords[I + 1]);
  }
  return TRect(RoundCoord(std::floor(L)) - 1, RoundCoord(std::floor(T)) - 1, RoundCoord(std::ceil(R)) + 1,
               RoundCoord(std::ceil(B)) + 1);
}

// Turns the path into polylines, one list per move. X, Y is the current point, SX, SY the start of
// the current figure and C the read position in Coords.
std::vector<std::vector<std::pair<double, double>>> TPath::Flatten(double Tolerance) const {
  std::vector<std::vector<std::pair<double, double>>> R;
  std::size_t C = 0;
  double SX = 0, SY = 0, X = 0, Y = 0;
  for (TOp Op : Ops) {
    switch (Op) {
      case opMove:
        X = SX = Coords[C];
        Y = SY = Coords[C + 1];
        C += 2;
        R.push_back({{X, Y}});
        break;
      case opLine:
        X = Coords[C];
        Y = Coords[C + 1];
        C += 2;
        // A line with no move before it starts a polyline at its own end point, so nothing is
        // drawn from the origin.
        if (R.empty()) R.push_back({{X, Y}});
        else R.back().emplace_back(X, Y);
        break;
      case opCurve: {
        const double X1 = Coords[C], Y1 = Coords[C + 1], X2 = Coords[C + 2], Y2 = Coords[C + 3], X3 = Coords[C + 4],
                     Y3 = Coords[C + 5];
        C += 6;
        const double Len = std::hypot(X1 - X, Y1 - Y) + std::hypot(X2 - X1, Y2 - Y1) + std::hypot(X3 - X2, Y3 - Y2);
        // The number of steps grows with the square root of the control polygon's length over the
        // tolerance. A length of 100 at tolerance 0.25 gives sqrt(400) * 2 = 40 segments. The
        // limits keep at least 2 for tiny curves and at most 512 for huge ones, and the floor of
        // 0.05 prevents a division by zero.
        const Integer N = std::clamp(RoundCoord(std::sqrt(Len / std::max(0.05, Tolerance)) * 2), 2, 512);
        if (R.empty()) R.push_back({{X, Y}});
        for (Integer I = 1; I <= N; ++I) {
          const double T = double(I) / N, U = 1 - T;
          R.back().emplace_back(U * U * U * X + 3 * U * U * T * X1 + 3 * U * T * T * X2 + T * T * T * X3,
                                U * U * U * Y + 3 * U * U * T * Y1 + 3 * U * T * T * Y2 + T * T * T * Y3);
        }
        X = X3;
        Y = Y3;
        break;
      }
      case opClose:
        // The start point is repeated to close the polyline. The list stays the current one, so a
        // line that follows without a move is appended to it, starting from the figure's start.
        if (!R.empty()) R.back().emplace_back(SX, SY);
        X = SX;
        Y = SY;
        break;
    }
  }
  return R;
}

// ---------------------------------------------------------------------------
// The DC object

TPrinterJob::~TPrinterJob() {
  // A job dropped in mid-document still has its surface. Finishing it can write through
  // WritePrinterJob into File, which works here because members are destroyed only after the
  // destructor's body has run.
  if (Surface) {
    cairo_surface_finish(Surface);
    cairo_surface_destroy(Surface);
  }
  // File, never committed here, goes with its temporary file.
}

// Starts with the screen's size and resolution. The makers below replace them where they differ:
// the window's rectangle, the bitmap's size or the printable area of the sheet.
TDC::TDC(TDCKind AKind) : Kind(AKind) {
  DpiX = DpiY = ScreenDpi();
  const TSize Screen = Backend().ScreenSize();
  Width = Screen.cx;
  Height = Screen.cy;
}

TDC::~TDC() = default;

DWORD TDC::ObjectType() const {
  switch (Kind) {
    case dckMemory: return OBJ_MEMDC;
    case dckMeta: return OBJ_ENHMETADC;
    default: return OBJ_DC;
  }
}

// Gives the device to paint on, or null when there is nothing to paint on now, as with an
// information context, a dropped window or a printer between pages. The device is made on first
// use and kept. For surface kinds it is pointed at a new target when the cairo surface differs
// from FDeviceSurface.
TDevice* TDC::Device() {
  switch (Kind) {
    case dckWindow: {
      // The window manager tells when the window goes (WindowDCDropped);
      // until then the surface it handed out is the one to paint.
      if (WindowDropped || !WindowInfo.Surface) return nullptr;
      cairo_surface_t* CS = WindowInfo.Surface->CairoSurface();
      if (!CS) return nullptr;
      if (!FDevice) FDevice = CreateSurfaceDevice();
      if (CS != FDeviceSurface) {
        SetSurfaceDeviceTarget(*FDevice, CS, WindowInfo.Origin, nullptr, 1, false);
        FDeviceSurface = CS;
      }
      // The wrapper is made once and reads WindowInfo at each report, so it needs no renewal when
      // the surface changes. Painted rectangles arrive in DC coordinates and are moved by the
      // origin into the surface's: with origin (30, 20), 0,0-10,10 is reported as 30,20-40,30.
      if (!FNotifying)
        FNotifying = CreateNotifyingDevice(*FDevice, [this](const TRect& R) {
          if (!WindowDropped && WindowInfo.Surface)
            WindowInfo.Surface->Changed(TRect(R.Left + WindowInfo.Origin.X, R.Top + WindowInfo.Origin.Y,
                                              R.Right + WindowInfo.Origin.X, R.Bottom + WindowInfo.Origin.Y));
        });
      return FNotifying.get();
    }
    case dckScreen:
      if (!FDevice) FDevice = CreateScreenDevice();
      return FDevice.get();
    case dckMemory: {
      if (!S.BitmapData) return nullptr;
      cairo_surface_t* CS = S.BitmapData->Surface();
      if (!CS) return nullptr;
      if (!FDevice) FDevice = CreateSurfaceDevice();
      if (CS != FDeviceSurface) {
        SetSurfaceDeviceTarget(*FDevice, CS, TPoint(), S.BitmapData, 1, false);
        FDeviceSurface = CS;
      }
      return FDevice.get();
    }
    case dckPrinter: {
      // Drawing outside StartPage and EndPage has no device. StartPage itself only sets InPage;
      // this test is what gives the flag its effect.
      if (!Printer || !Printer->Surface || !Printer->InPage) return nullptr;
      if (!FDevice) FDevice = CreateSurfaceDevice();
      if (Printer->Surface != FDeviceSurface) {
        // Device point 0,0 is the corner of the printable area, while the PDF page covers the
        // whole sheet, so the target is shifted by the physical offsets. The scale turns dots into
        // points of 1/72 inch: at 600 dpi a dot is 0.12 points.
        const Integer OX = GetDeviceCaps(Handle, PHYSICALOFFSETX), OY = GetDeviceCaps(Handle, PHYSICALOFFSETY);
        SetSurfaceDeviceTarget(*FDevice, Printer->Surface, TPoint(OX, OY), nullptr, 72.0 / DpiX, true);
        FDeviceSurface = Printer->Surface;
      }
      return FDevice.get();
    }
    case dckMeta:
      if (!FDevice && Recording) FDevice = CreateRecordingDevice(Recording);
      return FDevice.get();
    default: return nullptr;
  }
}

// Intersects the limits that apply to the DC: the window's visible region or the printer's area,
// then the application's clip and the meta clip. Null means no limit was set, which differs from
// an empty region, where nothing is visible. The pointer is to a cached member that is rebuilt
// after the clip changes, so it should not be kept.
const TRegionData* TDC::EffectiveClip() {
  if (!FClipValid) {
    bool Has = false;
    TRegionData R;
    if (Kind == dckWindow) {
      R = WindowInfo.Clip;
      // The window manager's clip is in surface coordinates. Taking off the origin brings it to
      // the DC's own, in which S.Clip is kept.
      R.Offset(-WindowInfo.Origin.X, -WindowInfo.Origin.Y);
      Has = true;
    } else if (Kind == dckPrinter) {
      R = TRegionData(DeviceRect());
      Has = true;
    }
    if (S.HasClip) {
      // The first limit found is taken as it is. Intersecting it with the still empty R would clip
      // everything away.
      R = Has ? R.Intersect(S.Clip) : S.Clip;
      Has = true;
    }
    if (S.HasMetaClip) {
      R = Has ? R.Intersect(S.MetaClip) : S.MetaClip;
      Has = true;
    }
    FEffectiveClip = std::move(R);
    FHasEffectiveClip = Has;
    FClipValid = true;
  }
  return FHasEffectiveClip ? &FEffectiveClip : nullptr;
}

// Maps logical coordinates to device ones for edges, meaning the lines between pixels; PointMatrix
// does it for pixels. The order is world transform, page mapping, mirroring, then the metafile's
// transform. The result is cached until FMatrixValid is cleared, so code that changes one of the
// inputs has to call TransformChanged.
const TMatrix& TDC::EdgeMatrix() {
  if (!FMatrixValid) {
    TMatrix World;
    // In compatible mode the stored world transform is not used and World keeps its default, the
    // identity.
    if (S.GraphicsMode == GM_ADVANCED) {
      const XFORM& X = S.World;
      World = TMatrix{X.eM11, X.eM12, X.eM21, X.eM22, X.eDx, X.eDy};
    }
    double SX = 1, SY = 1;
    if (S.MapMode != MM_TEXT) {
      // A zero window extent gives scale 1 instead of a division by zero. For MM_LOMETRIC at 96
      // dpi the extents are 254 and 96, or -96 for y, so 254 units become 96 pixels to the right
      // or 96 pixels up.
      SX = S.WinExt.cx ? double(S.VpExt.cx) / S.WinExt.cx : 1;
      SY = S.WinExt.cy ? double(S.VpExt.cy) / S.WinExt.cy : 1;
    }
    // Page space to device: (p - window origin) * scale + viewport origin.
    const TMatrix Page{SX, 0, 0, SY, S.VpOrg.X - S.WinOrg.X * SX, S.VpOrg.Y - S.WinOrg.Y * SY};
    TMatrix M = TMatrix::Then(World, Page);
    // Right-to-left layout flips x within the DC's width: x becomes Width - x. The matrix
    // therefore depends on Width, and a bitmap of another size has to reset it.
    if (Mirrored()) M = TMatrix::Then(M, TMatrix{-1, 0, 0, 1, double(Width), 0});
    if (!S.Play.IsIdentity()) M = TMatrix::Then(M, S.Play);
    FEdge = M;
    FMatrixValid = true;
  }
  return FEdge;
}

// A pixel covers the span from its edge to the next one, so after mirroring its index is one less
// than the mirrored edge. With a width of 100, edge 0 goes to 100 but pixel 0 goes to pixel 99.
TMatrix TDC::PointMatrix() {
  TMatrix M = EdgeMatrix();
  if (Mirrored()) M.X0 -= 1;
  return M;
}

TPoint TDC::ToDevicePoint(Integer X, Integer Y) {
  double DX = X, DY = Y;
  PointMatrix().Apply(DX, DY);
  return TPoint(RoundCoord(DX), RoundCoord(DY));
}

// Fails when the transform does not keep rectangles upright; callers then use RectPath. A flip
// swaps the corners, so they are sorted again: mirrored in a width of 100, 10 to 30 maps to 90 and
// 70 and comes out as 70 to 90.
bool TDC::ToDeviceRect(const TRect& R, TRect& Out) {
  const TMatrix& M = EdgeMatrix();
  if (!M.IsAxisAligned()) return false;
  double L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  M.Apply(L, T);
  M.Apply(Rt, B);
  Out = TRect(RoundCoord(std::min(L, Rt)), RoundCoord(std::min(T, B)), RoundCoord(std::max(L, Rt)),
              RoundCoord(std::max(T, B)));
  return true;
}

TPath TDC::RectPath(const TRect& R) {
  TPath P;
  P.AddRect(R.Left, R.Top, R.Right, R.Bottom);
  P.Transform(EdgeMatrix());
  return P;
}

TDC* FindDC(HDC DC) {
  // Every drawing call looks its DC up, mostly the same one many times in a
  // row: the thread keeps the last one found while no GDI object has been
  // deleted since (a deleted DC is never answered from it).
  thread_local HDC LastHandle = nullptr;
  thread_local TDC* LastDC = nullptr;
  thread_local UInt64 LastRemovals = 0;
  // Read before the lookup and stored with the result. If an object is deleted while the lookup
  // runs, the stored count is already out of date and the next call looks the handle up afresh.
  const UInt64 Removals = GdiObjectRemovals();
  if (DC && DC == LastHandle && Removals == LastRemovals) return LastDC;
  // The object's type tells a DC (TDC is the only class of the DC types)
  // without a dynamic cast.
  TGdiObject* O = FindGdiObject(DC);
  const DWORD Type = O ? O->ObjectType() : 0;
  // A failed lookup sets the last error for the caller and leaves the remembered DC as it was.
  // Functions here can therefore just return their failure value when FindDC gives null.
  if (Type != OBJ_DC && Type != OBJ_MEMDC && Type != OBJ_ENHMETADC) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  LastHandle = DC;
  LastDC = static_cast<TDC*>(O);
  LastRemovals = Removals;
  return LastDC;
}

void InitDCObjects(TDC& D) {
  // Each handle is stored with a copy of what it stands for (PenData, BrushData, FontLog), so both
  // have to be set together. The stock objects are used without a null check and must exist by
  // now.
  D.S.Pen = static_cast<HPEN>(StockObject(BLACK_PEN));
  D.S.PenData = FindGdiObjectAs<TGdiPen>(D.S.Pen, 0)->Data();
  D.S.Brush = static_cast<HBRUSH>(StockObject(WHITE_BRUSH));
  ResolveBrush(D.S.Brush, D.S.BrushData);
  D.S.Font = static_cast<HFONT>(StockObject(SYSTEM_FONT));
  D.S.FontLog = FindGdiObjectAs<TGdiFont>(D.S.Font, OBJ_FONT)->Log();
  D.S.Palette = static_cast<HPALETTE>(StockObject(DEFAULT_PALETTE));
  // Kind must be set before this call. A new memory DC holds the default bitmap and is one pixel
  // in size until another bitmap is selected, whatever DC it was made compatible with.
  if (D.Kind == dckMemory) {
    D.S.Bitmap = DefaultBitmap();
    D.S.BitmapData = BitmapDataOf(D.S.Bitmap);
    D.Width = D.Height = 1;
  }
}

namespace {

// The raw pointer is taken first because ownership moves into the object table. Handle is filled
// in only once the table has given one out; Device and the bitmaps' SelectedIn marks use it later.
HDC Register(std::unique_ptr<TDC> D) {
  TDC* P = D.get();
  HDC H = static_cast<HDC>(AddGdiObject(std::move(D)));
  if (H) P->Handle = H;
  return H;
}

// Window DCs for the window manager.
class TDrawingDCProvider : public TWindowDCProvider {
 public:
  HDC CreateWindowDC(const TWindowDCInfo& Info) override {
    // No surface together with no window, or with the desktop window, means the screen itself.
    // With a surface, the DC is a window DC even if no window is named.
    const bool Screen = !Info.Surface && (!Info.Wnd || Info.Wnd == GetDesktopWindow());
    auto D = std::make_unique<TDC>(Screen ? dckScreen : dckWindow);
    D->WindowInfo = Info;
    if (!Screen && Info.Wnd) {
      TRect R;
      // If the rectangle can't be read, the DC keeps the screen size from its constructor.
      if (Info.WholeWindow ? GetWindowRect(Info.Wnd, &R) : GetClientRect(Info.Wnd, &R)) {
        D->Width = R.Width();
        D->Height = R.Height();
      }
      if (GetWindowLong(Info.Wnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) D->S.Layout = LAYOUT_RTL;
    }
    InitDCObjects(*D);
    return Register(std::move(D));
  }
  void WindowDCDropped(HDC DC) override {
    // Looks the object up directly, not through FindDC, so an unknown handle is passed over
    // without changing the caller's last error. From here on, Device gives null for this DC.
    if (TDC* D = dynamic_cast<TDC*>(FindGdiObject(DC))) D->WindowDropped = true;
  }
  // What a window DC painted was reported to its surface as it was painted.
  void ReleaseWindowDC(HDC DC) override { DeleteObject(DC); }
};

TDrawingDCProvider& Provider() {
  // Made on first use and never freed, so the pointer given to the window manager stays valid
  // until the process ends.
  static auto* P = new TDrawingDCProvider;
  return *P;
}

// The window manager asks the drawing layer for the DCs of windows from
// the moment the library is loaded.
struct TProviderInstaller {
  TProviderInstaller() { SetWindowDCProvider(&Provider()); }
} GProviderInstaller;

void SelectBitmapInto(TDC& D, HBITMAP Bitmap, const std::shared_ptr<TBitmapData>& Data) {
  // The old bitmap is released only if its mark names this DC; a mark for another DC is left
  // alone. D.Handle must already be set, or the marks would name no DC.
  if (auto* Old = FindGdiObjectAs<TGdiBitmap>(D.S.Bitmap, OBJ_BITMAP); Old && Old->SelectedIn == D.Handle)
    Old->SelectedIn = nullptr;
  D.S.Bitmap = Bitmap;
  D.S.BitmapData = Data;
  // Stock bitmaps are not marked, so the default bitmap can be in many memory DCs at once. Data is
  // passed apart from the handle, so the pixels can be used even when the handle no longer finds a
  // bitmap.
  if (auto* New = FindGdiObjectAs<TGdiBitmap>(Bitmap, OBJ_BITMAP); New && !IsStockGdiObject(Bitmap))
    New->SelectedIn = D.Handle;
  D.Width = Data ? Data->Width() : 0;
  D.Height = Data ? Data->Height() : 0;
  // The DC now has the new bitmap's size, on which both mirroring and the device's bounds depend,
  // so the cached clip and matrix have to go.
  D.ClipChanged();
  D.TransformChanged();
}

constexpr double kPaperSizes[][3] = {
    {DMPAPER_LETTER, 215.9, 279.4}, {DMPAPER_LEGAL, 215.9, 355.6}, {DMPAPER_A3, 297, 420},
    {DMPAPER_A4, 210, 297},         {DMPAPER_A5, 148, 210},
};

// Works out the printable area in dots from the sheet, the resolution and the margins. An
// information context gets a job record as well, so that GetDeviceCaps can answer for it, but
// StartDoc refuses it.
HDC MakePrinterDC(LPCSTR Device, LPCSTR Output, const DEVMODE* Mode, bool InfoOnly) {
  auto D = std::make_unique<TDC>(InfoOnly ? dckInfo : dckPrinter);
  auto Job = std::make_unique<TPrinterJob>();
  DEVMODE M = Mode ? *Mode : DEVMODE{};
  Integer Dpi = 600;
  if (Mode && (M.dmFields & DM_PRINTQUALITY) && M.dmPrintQuality > 0) Dpi = M.dmPrintQuality;
  // The vertical resolution follows the horizontal one unless the mode sets its own.
  Integer DpiY = Dpi;
  if (Mode && (M.dmFields & DM_YRESOLUTION) && M.dmYResolution > 0) DpiY = M.dmYResolution;
  // A4 is used when the paper size is not in the table. An explicit width or length, in tenths of
  // a millimetre, then replaces the side it names, and the turn to landscape comes last, so it
  // also swaps explicit sizes.
  double W = 210, H = 297;
  for (const auto& P : kPaperSizes)
    if (P[0] == M.dmPaperSize) W = P[1], H = P[2];
  if ((M.dmFields & DM_PAPERWIDTH) && M.dmPaperWidth > 0) W = M.dmPaperWidth / 10.0;
  if ((M.dmFields & DM_PAPERLENGTH) && M.dmPaperLength > 0) H = M.dmPaperLength / 10.0;
  if (M.dmOrientation == DMORIENT_LANDSCAPE) std::swap(W, H);
  Job->PaperWidthMM = W;
  Job->PaperHeightMM = H;
  if (Output) Job->Output = Output;
  (void)Device;
  D->DpiX = Dpi;
  D->DpiY = DpiY;
  D->BitsPixel = 24;
  D->Printer = std::move(Job);
  // The printable area leaves the physical offsets on every side: the
  // printer's own margins (which turn with the sheet) or the standard ones.
  SHORT MarginX = M.dmMarginX, MarginY = M.dmMarginY;
  if (M.dmOrientation == DMORIENT_LANDSCAPE) std::swap(MarginX, MarginY);
  auto Offset = [&](SHORT Margin, Integer Resolution, double Standard) {
    if (M.dmBorderless) return Integer(0);
    // A margin of zero or more is in tenths of a millimetre: 50 at 600 dpi is 50 / 254 * 600, or
    // 118 dots. A negative one selects the standard share of an inch, and borderless printing
    // gives 0 in either case.
    return static_cast<Integer>(std::lround(Margin >= 0 ? Margin / 254.0 * Resolution : Resolution * Standard));
  };
  const Integer OX = Offset(MarginX, Dpi, 0.2167);
  const Integer OY = Offset(MarginY, DpiY, 0.25);
  D->Printer->OffsetX = OX;
  D->Printer->OffsetY = OY;
  // The offset is taken off on both sides. Upright A4 at 600 dpi is 4961 by 7016 dots; the
  // standard offsets of 130 and 150 leave 4701 by 6716.
  D->Width = static_cast<Integer>(std::lround(W / 25.4 * Dpi)) - 2 * OX;
  D->Height = static_cast<Integer>(std::lround(H / 25.4 * DpiY)) - 2 * OY;
  InitDCObjects(*D);
  return Register(std::move(D));
}

bool SameText(LPCSTR A, const char* B) {
  if (!A) return false;
  for (; *A && *B; ++A, ++B)
    if (std::tolower(static_cast<unsigned char>(*A)) != std::tolower(static_cast<unsigned char>(*B))) return false;
  // The loop stops when either text ends. The terminators match only if both ended, so "DISPLAY1"
  // is not taken for "DISPLAY".
  return *A == *B;
}

}  // namespace

}  // namespace gdi

using namespace gdi;

Integer DibColorTableSize(const BITMAPINFOHEADER& H) {
  // The three DWORD colour masks take the table's place here, hence 12 bytes. Otherwise the size
  // counts RGBQUADs: 8 bits with biClrUsed 0 gives 256 * 4 = 1024 bytes, and with biClrUsed 16
  // only 64.
  if (H.biCompression == BI_BITFIELDS) return 12;
  if (H.biBitCount <= 8) {
    // More colours than the bits can index are never looked up.
    const DWORD All = 1u << H.biBitCount;
    const DWORD N = H.biClrUsed ? std::min(H.biClrUsed, All) : All;
    return static_cast<Integer>(N * sizeof(RGBQUAD));
  }
  return 0;
}

// A negative height marks a top-down image and counts by its size. The pixel limit is tested by
// division, so the product can't overflow during the test. Zero means the dimensions are refused,
// not that the image is empty.
std::size_t DibImageBytes(Int64 Width, Int64 Height, Int64 BitCount) {
  const Int64 Rows = Height < 0 ? -Height : Height;
  if (Width <= 0 || Rows <= 0 || BitCount < 1 || BitCount > 32 || Width > MaxBitmapPixels / Rows) return 0;
  return static_cast<std::size_t>(DibRowBytes(Width, BitCount) * Rows);
}

// ---------------------------------------------------------------------------
// Making DCs

HDC CreateCompatibleDC(HDC DC) {
  TDC* Ref = nullptr;
  // A null DC is allowed and gives the screen's resolution; a handle that is not a DC makes the
  // call fail. Only the resolution is taken from the reference, not its objects or attributes.
  if (DC) {
    Ref = FindDC(DC);
    if (!Ref) return nullptr;
  }
  auto D = std::make_unique<TDC>(dckMemory);
  if (Ref) {
    D->DpiX = Ref->DpiX;
    D->DpiY = Ref->DpiY;
  }
  InitDCObjects(*D);
  return Register(std::move(D));
}

namespace {
// CreateDC and CreateIC: "DISPLAY" gives a screen context of DisplayKind,
// anything else a printer context.
HDC MakeDeviceContext(LPCSTR Driver, LPCSTR Device, LPCSTR Output, const DEVMODE* InitData,
                      decltype(dckScreen) DisplayKind, bool InfoOnly) {
  // The driver name decides. The device name counts only when no driver is given, so a printer
  // driver with a device called "DISPLAY" still gives a printer context.
  if (SameText(Driver, "DISPLAY") || (!Driver && SameText(Device, "DISPLAY"))) {
    auto D = std::make_unique<TDC>(DisplayKind);
    InitDCObjects(*D);
    return Register(std::move(D));
  }
  if (!Driver && !Device) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return MakePrinterDC(Device, Output, InitData, InfoOnly);
}
}  // namespace

HDC CreateDC(LPCSTR Driver, LPCSTR Device, LPCSTR Output, const DEVMODE* InitData) {
  return MakeDeviceContext(Driver, Device, Output, InitData, dckScreen, false);
}

HDC CreateIC(LPCSTR Driver, LPCSTR Device, LPCSTR Output, const DEVMODE* InitData) {
  return MakeDeviceContext(Driver, Device, Output, InitData, dckInfo, true);
}

BOOL DeleteDC(HDC DC) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  if (D->Kind == dckWindow) {
    // Window DCs belong to the window manager: ReleaseDC frees them.
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The marks are cleared while the DC still exists, for its current bitmap and for those in saved
  // states, so that these bitmaps don't name a DC that is gone.
  if (auto* B = FindGdiObjectAs<TGdiBitmap>(D->S.Bitmap, OBJ_BITMAP); B && B->SelectedIn == DC) B->SelectedIn = nullptr;
  for (const TDCState& St : D->Saved)
    if (auto* B = FindGdiObjectAs<TGdiBitmap>(St.Bitmap, OBJ_BITMAP); B && B->SelectedIn == DC) B->SelectedIn = nullptr;
  return DeleteObject(DC);
}

BOOL GdiFlush() { return TRUE; }

namespace {
DWORD& BatchLimit() {
  static DWORD Value = 0;
  return Value;
}
}  // namespace

DWORD GdiSetBatchLimit(DWORD Limit) {
  const DWORD Old = BatchLimit();
  BatchLimit() = Limit;
  return Old;
}

DWORD GdiGetBatchLimit() { return BatchLimit(); }

Integer SaveDC(HDC DC) {
  TDC* D = FindDC(DC);
  if (!D) return 0;
  // A full copy of the state goes on the stack. The number returned is the new depth, counted from
  // 1, which RestoreDC accepts as it is; 0 is left to mean failure.
  D->Saved.push_back(D->S);
  return static_cast<Integer>(D->Saved.size());
}

BOOL RestoreDC(HDC DC, Integer SavedDC) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  const Integer N = static_cast<Integer>(D->Saved.size());
  // Positive numbers name a saved state, negative ones count back from the newest. With three
  // states saved, both 3 and -1 give index 2, and 1 and -3 give index 0.
  const Integer Index = SavedDC > 0 ? SavedDC - 1 : N + SavedDC;
  if (SavedDC == 0 || Index < 0 || Index >= N) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TDCState St = std::move(D->Saved[Index]);
  // The restored state and all those saved after it are dropped, so a state can be restored only
  // once.
  D->Saved.resize(Index);
  const HBITMAP OldBitmap = D->S.Bitmap;
  D->S = std::move(St);
  // The old handle is put back for a moment so that SelectBitmapInto sees the real change: it
  // clears the mark on the bitmap that leaves, marks the one that returns and takes over its size.
  if (D->Kind == dckMemory && D->S.Bitmap != OldBitmap) {
    const HBITMAP B = D->S.Bitmap;
    auto Data = D->S.BitmapData;
    D->S.Bitmap = OldBitmap;
    SelectBitmapInto(*D, B, Data);
  }
  // Needed even when the bitmap is the same, since the clip, the origins and the mapping came back
  // with the state.
  D->ClipChanged();
  D->TransformChanged();
  return TRUE;
}

HGDIOBJ SelectObject(HDC DC, HGDIOBJ Obj) {
  TDC* D = FindDC(DC);
  if (!D) return nullptr;
  const UINT_PTR V = reinterpret_cast<UINT_PTR>(Obj);
  // These small values are the system colour brushes (colour index plus one), not objects in the
  // table. They can fill a rectangle but can't be selected.
  if (V >= 1 && V <= COLOR_MAX_INDEX + 1) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  TGdiObject* O = FindGdiObject(Obj);
  if (!O) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // The object's type picks its class (one class per type), without a
  // dynamic cast on every selection.
  switch (O->ObjectType()) {
    case OBJ_PEN:
    case OBJ_EXTPEN: {
      HGDIOBJ Old = D->S.Pen;
      D->S.Pen = static_cast<HPEN>(Obj);
      // The DC keeps the pen's data beside the handle; the brush and font cases do the same with
      // theirs.
      D->S.PenData = static_cast<TGdiPen*>(O)->Data();
      return Old;
    }
    case OBJ_BRUSH: {
      TBrushInfo Info;
      // The brush is resolved into a local first, so a failure leaves the DC with its old brush
      // and matching data.
      if (!ResolveBrush(static_cast<HBRUSH>(Obj), Info)) return nullptr;
      HGDIOBJ Old = D->S.Brush;
      D->S.Brush = static_cast<HBRUSH>(Obj);
      D->S.BrushData = std::move(Info);
      return Old;
    }
    case OBJ_FONT: {
      HGDIOBJ Old = D->S.Font;
      D->S.Font = static_cast<HFONT>(Obj);
      D->S.FontLog = static_cast<TGdiFont*>(O)->Log();
      return Old;
    }
    case OBJ_BITMAP: {
      auto* B = static_cast<TGdiBitmap*>(O);
      if (D->Kind != dckMemory) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      // The mark blocks the selection only while the DC it names can still be found. Selecting the
      // bitmap again into the DC that holds it is allowed.
      if (B->SelectedIn && B->SelectedIn != DC && FindGdiObject(B->SelectedIn)) {
        // A bitmap is in one DC at a time, as in Windows.
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      HGDIOBJ Old = D->S.Bitmap;
      SelectBitmapInto(*D, static_cast<HBITMAP>(Obj), B->Data());
      return Old;
    }
    case OBJ_REGION: {
      // For a region the result is its complexity cast to a handle, not the previous object. The
      // region is copied into the clip, so the caller keeps its handle and may delete it.
      const Integer R = SelectClipRgn(DC, static_cast<HRGN>(Obj));
      return reinterpret_cast<HGDIOBJ>(static_cast<UINT_PTR>(R));
    }
    default: break;
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

HGDIOBJ GetCurrentObject(HDC DC, UINT Type) {
  TDC* D = FindDC(DC);
  if (!D) return nullptr;
  switch (Type) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return D->S.Pen;
    case OBJ_BRUSH: return D->S.Brush;
    case OBJ_FONT: return D->S.Font;
    case OBJ_BITMAP: return D->Kind == dckMemory ? D->S.Bitmap : nullptr;
    case OBJ_PAL: return D->S.Palette;
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

Integer GetDeviceCaps(HDC DC, Integer Index) {
  TDC* D = FindDC(DC);
  if (!D) return 0;
  // True for printers and for their information contexts. Other kinds, memory DCs among them,
  // report the screen's size here and not that of their bitmap.
  const bool Printer = D->Printer != nullptr;
  const TSize Screen = Backend().ScreenSize();
  const Integer W = Printer ? D->Width : Screen.cx, H = Printer ? D->Height : Screen.cy;
  switch (Index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return Printer ? DT_RASPRINTER : (D->Kind == dckMeta ? DT_METAFILE : DT_RASDISPLAY);
    // Dots to millimetres: 1920 pixels at 96 dpi give 508.
    case HORZSIZE: return static_cast<Integer>(std::lround(W * 25.4 / D->DpiX));
    case VERTSIZE: return static_cast<Integer>(std::lround(H * 25.4 / D->DpiY));
    case HORZRES: return W;
    case VERTRES: return H;
    case BITSPIXEL: return D->BitsPixel;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case NUMFONTS: return 0;
    case CURVECAPS: return 0xFF;
    case LINECAPS: return 0xFE;
    case POLYGONALCAPS: return 0xFF;
    case TEXTCAPS: return 0x7E07;
    case CLIPCAPS: return 1;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case ASPECTX:
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX: return D->DpiX;
    case LOGPIXELSY: return D->DpiY;
    case SIZEPALETTE:
    case NUMRESERVED: return 0;
    case COLORRES: return 24;
    // The whole sheet in dots, while HORZRES is the printable part: 4961 against 4701 for upright
    // A4 at 600 dpi with standard margins.
    case PHYSICALWIDTH: return Printer ? static_cast<Integer>(std::lround(D->Printer->PaperWidthMM / 25.4 * D->DpiX)) : 0;
    case PHYSICALHEIGHT: return Printer ? static_cast<Integer>(std::lround(D->Printer->PaperHeightMM / 25.4 * D->DpiY)) : 0;
    case PHYSICALOFFSETX: return Printer ? D->Printer->OffsetX : 0;
    case PHYSICALOFFSETY: return Printer ? D->Printer->OffsetY : 0;
    case SCALINGFACTORX:
    case SCALINGFACTORY: return 0;
    case VREFRESH: return Printer ? 0 : 60;
    case DESKTOPHORZRES: return Screen.cx;
    case DESKTOPVERTRES: return Screen.cy;
    case BLTALIGNMENT: return 0;
    case SHADEBLENDCAPS: return SB_CONST_ALPHA | SB_PIXEL_ALPHA | SB_PREMULT_ALPHA;
    default: return 0;
  }
}

COLORREF SetDCBrushColor(HDC DC, COLORREF Color) {
  TDC* D = FindDC(DC);
  if (!D) return CLR_INVALID;
  const COLORREF Old = D->S.DCBrushColor;
  D->S.DCBrushColor = Color;
  return Old;
}

COLORREF GetDCBrushColor(HDC DC) {
  TDC* D = FindDC(DC);
  return D ? D->S.DCBrushColor : CLR_INVALID;
}

COLORREF SetDCPenColor(HDC DC, COLORREF Color) {
  TDC* D = FindDC(DC);
  if (!D) return CLR_INVALID;
  const COLORREF Old = D->S.DCPenColor;
  D->S.DCPenColor = Color;
  return Old;
}

COLORREF GetDCPenColor(HDC DC) {
  TDC* D = FindDC(DC);
  return D ? D->S.DCPenColor : CLR_INVALID;
}

// ---------------------------------------------------------------------------
// Printer jobs

namespace {

cairo_status_t WritePrinterJob(void* Closure, const unsigned char* Data, unsigned int Length) {
  auto* J = static_cast<TPrinterJob*>(Closure);
  // Cairo is C code and can't let an exception pass through, so it becomes a status here.
  // WriteFailed also keeps the failure for CloseJobSurface.
  try {
    J->File->WriteBuffer(Data, Int64(Length));
    return CAIRO_STATUS_SUCCESS;
  } catch (const Exception&) {
    J->WriteFailed = true;
    return CAIRO_STATUS_WRITE_ERROR;
  }
}

// Ends the job's document; true when all of it reached the file.
bool CloseJobSurface(TPrinterJob& J) {
  // Finishing writes the rest of the document through WritePrinterJob, so J.File must still be
  // open. The status is read after that, to include those last writes, and before the surface is
  // destroyed.
  cairo_surface_finish(J.Surface);
  const bool Ok = cairo_surface_status(J.Surface) == CAIRO_STATUS_SUCCESS && !J.WriteFailed;
  cairo_surface_destroy(J.Surface);
  J.Surface = nullptr;
  J.InDoc = J.InPage = false;
  return Ok;
}

}  // namespace

Integer StartDoc(HDC DC, const DOCINFO* Info) {
  TDC* D = FindDC(DC);
  if (!D) return SP_ERROR;
  if (D->Kind != dckPrinter || !D->Printer || D->Printer->InDoc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  TPrinterJob& J = *D->Printer;
  // The name given with the document goes before the one given to CreateDC.
  String Output = Info && Info->lpszOutput ? String(Info->lpszOutput) : J.Output;
  if (Output.empty()) {
    // Printing goes to a file: without a name there is nowhere to print.
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  // The PDF page is the whole sheet in points, not just the printable area: A4 becomes about 595
  // by 842.
  const double WPt = J.PaperWidthMM / 25.4 * 72, HPt = J.PaperHeightMM / 25.4 * 72;
  try {
    J.File = std::make_unique<TAtomicFileWriter>(Output);
  } catch (const Exception&) {
    SetLastError(ERROR_ACCESS_DENIED);
    return SP_ERROR;
  }
  J.WriteFailed = false;
  // The job itself is the callback's closure. It must stay at the same address while the surface
  // lives, which holds because the DC owns it through a pointer.
  cairo_surface_t* S = cairo_pdf_surface_create_for_stream(WritePrinterJob, &J, WPt, HPt);
  // On failure cairo still returns a surface object, in an error state, so it has to be destroyed
  // too. Dropping the file writer uncommitted leaves the target as it was.
  if (cairo_surface_status(S) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(S);
    J.File.reset();
    SetLastError(ERROR_ACCESS_DENIED);
    return SP_ERROR;
  }
  if (Info && Info->lpszDocName) {
    J.DocName = Info->lpszDocName;
    cairo_pdf_surface_set_metadata(S, CAIRO_PDF_METADATA_TITLE, J.DocName.c_str());
  }
  J.Surface = S;
  J.InDoc = true;
  J.InPage = false;
  J.Pages = 0;
  // Job numbers start at 1 and run across all DCs; SP_ERROR tells a failure from them.
  static Integer GJobs = 0;
  return ++GJobs;
}

Integer StartPage(HDC DC) {
  TDC* D = FindDC(DC);
  if (!D) return SP_ERROR;
  if (!D->Printer || !D->Printer->InDoc || D->Printer->InPage) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  // Nothing is sent to cairo yet. The flag lets Device hand out the page for drawing.
  D->Printer->InPage = true;
  return 1;
}

Integer EndPage(HDC DC) {
  TDC* D = FindDC(DC);
  if (!D) return SP_ERROR;
  if (!D->Printer || !D->Printer->InPage) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  // Writes the page out and leaves the surface ready for the next one. It also runs for a page
  // without any drawing, which then comes out blank.
  cairo_surface_show_page(D->Printer->Surface);
  D->Printer->InPage = false;
  D->Printer->Pages++;
  return 1;
}

Integer EndDoc(HDC DC) {
  TDC* D = FindDC(DC);
  if (!D) return SP_ERROR;
  if (!D->Printer || !D->Printer->InDoc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  TPrinterJob& J = *D->Printer;
  // A page left open is ended first, so that its drawing becomes part of the document.
  if (J.InPage) EndPage(DC);
  const bool Written = CloseJobSurface(J);
  // The writer is taken out of the job only after the surface is closed, because closing still
  // writes through J.File. It goes at the end of this function, and without a commit the target
  // file is not replaced.
  std::unique_ptr<TAtomicFileWriter> File = std::move(J.File);
  try {
    if (Written) File->Commit();
  } catch (const Exception&) {
  }
  // Covers both a failed write, after which no commit is tried, and a commit that threw.
  if (!File->Committed()) {
    SetLastError(ERROR_CANTWRITE);
    return SP_ERROR;
  }
  return 1;
}

Integer AbortDoc(HDC DC) {
  TDC* D = FindDC(DC);
  if (!D) return SP_ERROR;
  if (!D->Printer || !D->Printer->InDoc) return SP_ERROR;
  TPrinterJob& J = *D->Printer;
  // The surface goes before the file here too, as finishing it may write once more.
  CloseJobSurface(J);
  // What was printed so far is not a document: the file stays as it was.
  J.File.reset();
  return 1;
}

// ---------------------------------------------------------------------------
// Attributes

#define VX_DC_ATTRIBUTE(SetName, GetName, Type, Field, Bad, Check) \
  Type SetName(HDC DC, Type Value) {                               \
    TDC* D = FindDC(DC);                                           \
    if (!D) return Bad;                                            \
    if (!(Check)) {                                                \
      SetLastError(ERROR_INVALID_PARAMETER);                       \
      return Bad;                                                  \
    }                                                              \
    const Type Old = D->S.Field;                                   \
    D->S.Field = Value;                                            \
    return Old;                                                    \
  }                                                                \
  Type GetName(HDC DC) {                                           \
    TDC* D = FindDC(DC);                                           \
    return D ? D->S.Field : Bad;                                   \
  }

// Each line below makes a setter and a getter for one field of the saved state, so SaveDC and
// RestoreDC cover them all. The setter returns the old value. A value that fails the check changes
// nothing, sets ERROR_INVALID_PARAMETER and returns the same failure value as a bad DC.
VX_DC_ATTRIBUTE(SetTextColor, GetTextColor, COLORREF, TextColor, CLR_INVALID, true)
VX_DC_ATTRIBUTE(SetBkColor, GetBkColor, COLORREF, BkColor, CLR_INVALID, true)
VX_DC_ATTRIBUTE(SetBkMode, GetBkMode, Integer, BkMode, 0, Value == TRANSPARENT || Value == OPAQUE)
VX_DC_ATTRIBUTE(SetROP2, GetROP2, Integer, Rop2, 0, Value >= R2_BLACK && Value <= R2_WHITE)
VX_DC_ATTRIBUTE(SetPolyFillMode, GetPolyFillMode, Integer, PolyFillMode, 0, Value == ALTERNATE || Value == WINDING)
VX_DC_ATTRIBUTE(SetStretchBltMode, GetStretchBltMode, Integer, StretchMode, 0, Value >= BLACKONWHITE && Value <= HALFTONE)
VX_DC_ATTRIBUTE(SetTextCharacterExtra, GetTextCharacterExtra, Integer, CharExtra, static_cast<Integer>(0x80000000), true)

#undef VX_DC_ATTRIBUTE

UINT SetTextAlign(HDC DC, UINT Align) {
  TDC* D = FindDC(DC);
  if (!D) return GDI_ERROR;
  const UINT Old = D->S.TextAlign;
  // Bits outside the mask are dropped without an error.
  D->S.TextAlign = Align & TA_MASK;
  return Old;
}

UINT GetTextAlign(HDC DC) {
  TDC* D = FindDC(DC);
  return D ? D->S.TextAlign : GDI_ERROR;
}

BOOL SetBrushOrgEx(HDC DC, Integer X, Integer Y, TPoint* Old) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  if (Old) *Old = D->S.BrushOrg;
  D->S.BrushOrg = TPoint(X, Y);
  return TRUE;
}

BOOL GetBrushOrgEx(HDC DC, TPoint* P) {
  TDC* D = FindDC(DC);
  if (!D || !P) return FALSE;
  *P = D->S.BrushOrg;
  return TRUE;
}

namespace {
// Atomic, so the hook can be set on one thread while another asks for a colour. GetNearestColor
// loads it once, so the pointer it tests is the one it calls.
std::atomic<TNearestColorHook> NearestColorHook{nullptr};
}  // namespace

void SetNearestColorHook(TNearestColorHook Hook) { NearestColorHook.store(Hook); }

COLORREF GetNearestColor(HDC DC, COLORREF Color) {
  TDC* D = FindDC(DC);
  if (!D) return CLR_INVALID;
  const COLORREF C = PlainColor(Color);
  if (const TNearestColorHook Hook = NearestColorHook.load()) return Hook(DC, C);
  if (D->Kind == dckMemory && D->S.BitmapData && D->S.BitmapData->Monochrome()) {
    // A monochrome bitmap holds two colours, and the cut is at an average of 128 per channel: 128,
    // 128, 128 sums to 384 and gives white, while pure red sums to 255 and gives black.
    const Integer Sum = GetRValue(C) + GetGValue(C) + GetBValue(C);
    return Sum >= 384 ? RGB(255, 255, 255) : RGB(0, 0, 0);
  }
  return C;
}

// ---------------------------------------------------------------------------
// Coordinate spaces

Integer SetMapMode(HDC DC, Integer Mode) {
  TDC* D = FindDC(DC);
  if (!D) return 0;
  if (Mode < MM_TEXT || Mode > MM_ANISOTROPIC) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const Integer Old = D->S.MapMode;
  D->S.MapMode = Mode;
  // The fixed modes map their unit to the resolution; y grows upwards.
  auto Fixed = [&](Integer Units) {
    // The window extent is the number of units in an inch and the viewport extent the dots in an
    // inch, so their ratio is dots per unit. The negative height makes y grow upwards.
    D->S.WinExt = TSize(Units, Units);
    D->S.VpExt = TSize(D->DpiX, -D->DpiY);
  };
  switch (Mode) {
    case MM_TEXT: D->S.WinExt = D->S.VpExt = TSize(1, 1); break;
    case MM_LOMETRIC: Fixed(254); break;
    case MM_HIMETRIC: Fixed(2540); break;
    case MM_LOENGLISH: Fixed(100); break;
    case MM_HIENGLISH: Fixed(1000); break;
    case MM_TWIPS: Fixed(1440); break;
    case MM_ISOTROPIC:
      // Coming from a mode with free extents, the current ones are kept; from the others it starts
      // with those of MM_LOMETRIC.
      if (Old != MM_ANISOTROPIC && Old != MM_ISOTROPIC) {
        D->S.WinExt = TSize(254, 254);
        D->S.VpExt = TSize(D->DpiX, -D->DpiY);
      }
      break;
    default: break;  // MM_ANISOTROPIC keeps the current extents
  }
  D->TransformChanged();
  return Old;
}

Integer GetMapMode(HDC DC) {
  TDC* D = FindDC(DC);
  return D ? D->S.MapMode : 0;
}

namespace {

// MM_ISOTROPIC: the viewport extent shrinks so that both axes scale alike.
void AdjustIsotropic(TDC& D) {
  if (D.S.MapMode != MM_ISOTROPIC || !D.S.WinExt.cx || !D.S.WinExt.cy) return;
  const double SX = double(D.S.VpExt.cx) / D.S.WinExt.cx, SY = double(D.S.VpExt.cy) / D.S.WinExt.cy;
  // The axis with the larger scale is reduced to the other's and keeps its sign. A window of 100
  // by 100 with a viewport of 200 by -100 has scales 2 and -1, so the viewport becomes 100 by
  // -100.
  if (std::abs(SX) > std::abs(SY)) {
    const double V = std::abs(SY) * D.S.WinExt.cx;
    D.S.VpExt.cx = static_cast<Integer>(std::lround(SX < 0 ? -V : V));
  } else if (std::abs(SY) > std::abs(SX)) {
    const double V = std::abs(SX) * D.S.WinExt.cy;
    D.S.VpExt.cy = static_cast<Integer>(std::lround(SY < 0 ? -V : V));
  }
}

// Shared by the window and viewport origins; Field picks which one. The old value goes out before
// the change, so relative and absolute moves report it alike.
template <typename F>
BOOL ChangePoint(HDC DC, TPoint* Old, F Change, TPoint TDCState::*Field) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  if (Old) *Old = D->S.*Field;
  Change(D->S.*Field);
  D->TransformChanged();
  return TRUE;
}

BOOL GetPoint(HDC DC, TPoint* P, TPoint TDCState::*Field) {
  TDC* D = FindDC(DC);
  if (!D || !P) return FALSE;
  *P = D->S.*Field;
  return TRUE;
}

BOOL SetExtent(HDC DC, Integer X, Integer Y, TSize* Old, TSize TDCState::*Field) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  if (Old) *Old = D->S.*Field;
  // In the other modes the extents are fixed: the call succeeds and reports the old value, but
  // changes nothing.
  if (D->S.MapMode != MM_ISOTROPIC && D->S.MapMode != MM_ANISOTROPIC) return TRUE;
  // Zero is refused because it would flatten the axis or stand as a divisor in the scale.
  if (X == 0 || Y == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  D->S.*Field = TSize(X, Y);
  // Runs after either extent changes, so in MM_ISOTROPIC the viewport read back may be smaller
  // than the one set.
  AdjustIsotropic(*D);
  D->TransformChanged();
  return TRUE;
}

BOOL GetExtent(HDC DC, TSize* S, TSize TDCState::*Field) {
  TDC* D = FindDC(DC);
  if (!D || !S) return FALSE;
  *S = D->S.*Field;
  return TRUE;
}

TMatrix ToMatrix(const XFORM& X) { return TMatrix{X.eM11, X.eM12, X.eM21, X.eM22, X.eDx, X.eDy}; }

XFORM ToXform(const TMatrix& M) {
  XFORM X;
  // XFORM multiplies row vectors: eM12 is the share of x in the new y, which is YX here, and eM21
  // is XY. The values are narrowed to float, so a matrix may lose some precision on the way
  // through.
  X.eM11 = static_cast<float>(M.XX);
  X.eM12 = static_cast<float>(M.YX);
  X.eM21 = static_cast<float>(M.XY);
  X.eM22 = static_cast<float>(M.YY);
  X.eDx = static_cast<float>(M.X0);
  X.eDy = static_cast<float>(M.Y0);
  return X;
}

}  // namespace

BOOL SetWindowOrgEx(HDC DC, Integer X, Integer Y, TPoint* Old) {
  return ChangePoint(DC, Old, [&](TPoint& P) { P = TPoint(X, Y); }, &TDCState::WinOrg);
}
BOOL GetWindowOrgEx(HDC DC, TPoint* P) { return GetPoint(DC, P, &TDCState::WinOrg); }
BOOL OffsetWindowOrgEx(HDC DC, Integer DX, Integer DY, TPoint* Old) {
  return ChangePoint(DC, Old, [&](TPoint& P) { P = TPoint(P.X + DX, P.Y + DY); }, &TDCState::WinOrg);
}
BOOL SetViewportOrgEx(HDC DC, Integer X, Integer Y, TPoint* Old) {
  return ChangePoint(DC, Old, [&](TPoint& P) { P = TPoint(X, Y); }, &TDCState::VpOrg);
}
BOOL GetViewportOrgEx(HDC DC, TPoint* P) { return GetPoint(DC, P, &TDCState::VpOrg); }
BOOL OffsetViewportOrgEx(HDC DC, Integer DX, Integer DY, TPoint* Old) {
  return ChangePoint(DC, Old, [&](TPoint& P) { P = TPoint(P.X + DX, P.Y + DY); }, &TDCState::VpOrg);
}
BOOL SetWindowExtEx(HDC DC, Integer X, Integer Y, TSize* Old) { return SetExtent(DC, X, Y, Old, &TDCState::WinExt); }
BOOL GetWindowExtEx(HDC DC, TSize* S) { return GetExtent(DC, S, &TDCState::WinExt); }
BOOL SetViewportExtEx(HDC DC, Integer X, Integer Y, TSize* Old) { return SetExtent(DC, X, Y, Old, &TDCState::VpExt); }
BOOL GetViewportExtEx(HDC DC, TSize* S) { return GetExtent(DC, S, &TDCState::VpExt); }

Integer SetGraphicsMode(HDC DC, Integer Mode) {
  TDC* D = FindDC(DC);
  if (!D) return 0;
  if (Mode != GM_COMPATIBLE && Mode != GM_ADVANCED) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const Integer Old = D->S.GraphicsMode;
  // Leaving the advanced mode needs the identity transform, as in Windows.
  if (Mode == GM_COMPATIBLE && !ToMatrix(D->S.World).IsIdentity()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  D->S.GraphicsMode = Mode;
  D->TransformChanged();
  return Old;
}

Integer GetGraphicsMode(HDC DC) {
  TDC* D = FindDC(DC);
  return D ? D->S.GraphicsMode : 0;
}

BOOL SetWorldTransform(HDC DC, const XFORM* Xform) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  // A transform that can't be inverted is refused, since DPtoLP and GetClipBox need the way back.
  if (!Xform || D->S.GraphicsMode != GM_ADVANCED || std::abs(ToMatrix(*Xform).Det()) < 1e-12) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  D->S.World = *Xform;
  D->TransformChanged();
  return TRUE;
}

BOOL ModifyWorldTransform(HDC DC, const XFORM* Xform, DWORD Mode) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  if (D->S.GraphicsMode != GM_ADVANCED || (Mode != MWT_IDENTITY && !Xform)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // R starts as the identity, which is all MWT_IDENTITY needs; Xform may be null in that mode.
  TMatrix R;
  switch (Mode) {
    case MWT_IDENTITY: break;
    // Left: the new transform applies first, then the current one.
    case MWT_LEFTMULTIPLY: R = TMatrix::Then(ToMatrix(*Xform), ToMatrix(D->S.World)); break;
    case MWT_RIGHTMULTIPLY: R = TMatrix::Then(ToMatrix(D->S.World), ToMatrix(*Xform)); break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
  // Tests the product and not just the new factor, and does so before World is touched, so a
  // refused call leaves the old transform in place.
  if (std::abs(R.Det()) < 1e-12) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  D->S.World = ToXform(R);
  D->TransformChanged();
  return TRUE;
}

BOOL GetWorldTransform(HDC DC, XFORM* Xform) {
  TDC* D = FindDC(DC);
  if (!D || !Xform) return FALSE;
  *Xform = D->S.World;
  return TRUE;
}

BOOL CombineTransform(XFORM* Result, const XFORM* A, const XFORM* B) {
  if (!Result || !A || !B) return FALSE;
  *Result = ToXform(TMatrix::Then(ToMatrix(*A), ToMatrix(*B)));
  return TRUE;
}

BOOL LPtoDP(HDC DC, TPoint* Points, Integer Count) {
  TDC* D = FindDC(DC);
  // No points is a valid request, and the pointer may then be null.
  if (!D || (Count > 0 && !Points) || Count < 0) return FALSE;
  for (Integer I = 0; I < Count; ++I) Points[I] = D->ToDevicePoint(Points[I].X, Points[I].Y);
  return TRUE;
}

BOOL DPtoLP(HDC DC, TPoint* Points, Integer Count) {
  TDC* D = FindDC(DC);
  if (!D || (Count > 0 && !Points) || Count < 0) return FALSE;
  TMatrix Inv;
  // Inverts the matrix for pixels, the one LPtoDP uses, so that mirrored points come back to where
  // they started: in a width of 100, 0 goes to 99 and 99 back to 0.
  if (!D->PointMatrix().Invert(Inv)) return FALSE;
  for (Integer I = 0; I < Count; ++I) {
    double X = Points[I].X, Y = Points[I].Y;
    Inv.Apply(X, Y);
    Points[I] = TPoint(RoundCoord(X), RoundCoord(Y));
  }
  return TRUE;
}

DWORD SetLayout(HDC DC, DWORD Layout) {
  TDC* D = FindDC(DC);
  if (!D) return GDI_ERROR;
  const DWORD Old = D->S.Layout;
  // Keeps the two known flags and drops other bits. The matrix has to be rebuilt, since mirroring
  // depends on the layout.
  D->S.Layout = Layout & (LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED);
  D->TransformChanged();
  return Old;
}

DWORD GetLayout(HDC DC) {
  TDC* D = FindDC(DC);
  return D ? D->S.Layout : GDI_ERROR;
}

// ---------------------------------------------------------------------------
// Clipping

namespace {

// A region handed to a clip call, in the DC's device coordinates (with a
// metafile playing, mapped from the metafile's device).
TRegionData ClipInput(TDC& D, const TRegionData& R) {
  if (D.S.Play.IsIdentity()) return R;
  std::vector<TRect> Rects;
  // Each rectangle is mapped by two opposite corners, then sorted in case the transform flips it.
  for (const TRect& X : R.Rects()) {
    double L = X.Left, T = X.Top, Rt = X.Right, B = X.Bottom;
    D.S.Play.Apply(L, T);
    D.S.Play.Apply(Rt, B);
    Rects.emplace_back(RoundCoord(std::min(L, Rt)), RoundCoord(std::min(T, B)), RoundCoord(std::max(L, Rt)),
                       RoundCoord(std::max(T, B)));
  }
  return TRegionData::FromRects(Rects);
}

// The clip region for combining: the DC's own, or all of the device.
TRegionData CurrentClipOrAll(TDC& D) {
  // Without a clip of its own, the DC needs a real region to combine with or subtract from. A
  // metafile has no device bounds to use, so it gets a very large square instead.
  if (D.S.HasClip) return D.S.Clip;
  if (D.Kind == dckMeta) return TRegionData(TRect(-1000000, -1000000, 1000000, 1000000));
  return TRegionData(D.DeviceRect());
}

Integer ClipResult(TDC& D) {
  const TRegionData* C = D.EffectiveClip();
  // No limit at all is reported as a simple region, since the whole device is one rectangle.
  if (!C) return SIMPLEREGION;
  return C->Complexity();
}

TRect DeviceRectOf(TDC& D, Integer L, Integer T, Integer R, Integer B) {
  TRect Out;
  // Corners may be given in either order. Under a rotation or shear, the region used is the
  // upright box around the transformed shape.
  const TRect In(std::min(L, R), std::min(T, B), std::max(L, R), std::max(T, B));
  if (!D.ToDeviceRect(In, Out)) Out = D.RectPath(In).Bounds();
  return Out;
}

}  // namespace

Integer ExtSelectClipRgn(HDC DC, HRGN Rgn, Integer Mode) {
  TDC* D = FindDC(DC);
  if (!D) return RGN_ERROR;
  if (Mode < RGN_AND || Mode > RGN_COPY) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return RGN_ERROR;
  }
  if (!Rgn) {
    if (Mode != RGN_COPY) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return RGN_ERROR;
    }
    // A null region with RGN_COPY removes the application's clip only. The window's visible region
    // and the meta clip still apply in EffectiveClip.
    D->S.HasClip = false;
    D->S.Clip = {};
    D->ClipChanged();
    return ClipResult(*D);
  }
  TRegionData* R = RegionDataOf(Rgn);
  if (!R) {
    SetLastError(ERROR_INVALID_HANDLE);
    return RGN_ERROR;
  }
  const TRegionData In = ClipInput(*D, *R);
  if (Mode == RGN_COPY) D->S.Clip = In;
  else D->S.Clip = CurrentClipOrAll(*D).Combine(In, Mode);
  // Set after combining, because CurrentClipOrAll reads HasClip to tell a clip from none. Set
  // earlier, the first RGN_OR or RGN_DIFF would start from an empty region and not from the whole
  // device.
  D->S.HasClip = true;
  D->ClipChanged();
  return ClipResult(*D);
}

Integer SelectClipRgn(HDC DC, HRGN Rgn) { return ExtSelectClipRgn(DC, Rgn, RGN_COPY); }

Integer IntersectClipRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  TDC* D = FindDC(DC);
  if (!D) return RGN_ERROR;
  const TRegionData R(DeviceRectOf(*D, Left, Top, Right, Bottom));
  // With no clip yet, the rectangle becomes the clip. ExcludeClipRect has to start from the whole
  // device, as there is nothing else to subtract from.
  D->S.Clip = D->S.HasClip ? D->S.Clip.Intersect(R) : R;
  D->S.HasClip = true;
  D->ClipChanged();
  return ClipResult(*D);
}

Integer ExcludeClipRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  TDC* D = FindDC(DC);
  if (!D) return RGN_ERROR;
  const TRegionData R(DeviceRectOf(*D, Left, Top, Right, Bottom));
  D->S.Clip = CurrentClipOrAll(*D).Subtract(R);
  D->S.HasClip = true;
  D->ClipChanged();
  return ClipResult(*D);
}

Integer OffsetClipRgn(HDC DC, Integer DX, Integer DY) {
  TDC* D = FindDC(DC);
  if (!D) return RGN_ERROR;
  if (D->S.HasClip) {
    double X = DX, Y = DY;
    // The offset is a distance in logical units, so only the scale and direction apply, not the
    // origins. In MM_LOMETRIC at 96 dpi, DY = 254 moves the clip 96 pixels up. Without a clip
    // nothing moves.
    D->EdgeMatrix().ApplyDistance(X, Y);
    D->S.Clip.Offset(RoundCoord(X), RoundCoord(Y));
    D->ClipChanged();
  }
  return ClipResult(*D);
}

Integer GetClipRgn(HDC DC, HRGN Rgn) {
  TDC* D = FindDC(DC);
  if (!D) return -1;
  TRegionData* R = RegionDataOf(Rgn);
  if (!R) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  // The result 0 means there is no clip, and Rgn is left unchanged. The meta clip and the window's
  // visible region are not part of the answer.
  if (!D->S.HasClip) return 0;
  *R = D->S.Clip;
  return 1;
}

Integer GetRandomRgn(HDC DC, HRGN Rgn, Integer Which) {
  TDC* D = FindDC(DC);
  if (!D) return -1;
  TRegionData* R = RegionDataOf(Rgn);
  if (!R) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  if (Which == CLIPRGN) return GetClipRgn(DC, Rgn);
  if (Which != SYSRGN) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (D->Kind == dckWindow) {
    TRegionData V = D->WindowInfo.Clip;
    if (D->WindowInfo.Surface && !D->WindowDropped) {
      // The window's clip is relative to its surface; adding the surface's corner moves it on to
      // the coordinates in which the surface is placed.
      const TPoint P = D->WindowInfo.Surface->Bounds().TopLeft();
      V.Offset(P.X, P.Y);
    }
    *R = V;
  } else {
    *R = TRegionData(D->DeviceRect());
  }
  return 1;
}

Integer GetClipBox(HDC DC, TRect* R) {
  TDC* D = FindDC(DC);
  if (!D || !R) return RGN_ERROR;
  const TRegionData* C = D->EffectiveClip();
  TRect Box = C ? C->Bounds() : D->DeviceRect();
  // For these kinds EffectiveClip holds only what the application set, which may reach past the
  // device. Window and printer clips already start from their own bounds, and a metafile has none.
  if (C && D->Kind != dckWindow && D->Kind != dckPrinter && D->Kind != dckMeta)
    Box = TRegionData(D->DeviceRect()).Intersect(*C).Bounds();
  Integer Result = C ? C->Complexity() : SIMPLEREGION;
  if (Box.IsEmpty()) {
    *R = TRect();
    return NULLREGION;
  }
  TMatrix Inv;
  // The box consists of edges, so it goes back through the edge matrix. The pixel matrix would
  // shift a mirrored box by one.
  if (!D->EdgeMatrix().Invert(Inv)) {
    *R = TRect();
    return RGN_ERROR;
  }
  // All four corners are mapped back, because under a rotation the extremes may lie at any of
  // them; two opposite ones would do only for upright transforms.
  const double Xs[2] = {double(Box.Left), double(Box.Right)}, Ys[2] = {double(Box.Top), double(Box.Bottom)};
  double L = 1e18, T = 1e18, Rt = -1e18, B = -1e18;
  for (double X : Xs)
    for (double Y : Ys) {
      double PX = X, PY = Y;
      Inv.Apply(PX, PY);
      L = std::min(L, PX), Rt = std::max(Rt, PX), T = std::min(T, PY), B = std::max(B, PY);
    }
  *R = TRect(RoundCoord(L), RoundCoord(T), RoundCoord(Rt), RoundCoord(B));
  return Result;
}

BOOL RectVisible(HDC DC, const TRect* R) {
  TDC* D = FindDC(DC);
  if (!D || !R) return FALSE;
  const TRect Dev = DeviceRectOf(*D, R->Left, R->Top, R->Right, R->Bottom);
  if (Dev.IsEmpty()) return FALSE;
  const TRegionData* C = D->EffectiveClip();
  // With no clip, a metafile counts everything as visible, while the other kinds still test
  // against their device's bounds.
  if (!C) return D->Kind == dckMeta || TRegionData(D->DeviceRect()).Intersects(Dev);
  return C->Intersects(Dev);
}

BOOL PtVisible(HDC DC, Integer X, Integer Y) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  // A point stands for a pixel, so it takes the pixel mapping, unlike the rectangle in
  // RectVisible, which is mapped by its edges.
  const TPoint P = D->ToDevicePoint(X, Y);
  const TRegionData* C = D->EffectiveClip();
  if (!C) return D->Kind == dckMeta || D->DeviceRect().Contains(P);
  return C->Contains(P);
}

}  // namespace vx
