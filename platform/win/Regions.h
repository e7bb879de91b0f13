#pragma once
// Regions: TRegionData is the area itself (a set of pixels kept as bands of
// spans, always in one canonical form so that equal areas compare equal),
// used by the window manager for update and visible regions; HRGN is the
// GDI handle of such an area, in the GDI object table.

#include <vector>

#include "platform/win/GdiObjects.h"

namespace vx {

// Region complexity, as CombineRgn and friends return it.
constexpr Integer RGN_ERROR = 0;
constexpr Integer NULLREGION = 1;
constexpr Integer SIMPLEREGION = 2;
constexpr Integer COMPLEXREGION = 3;
// CombineRgn modes.
constexpr Integer RGN_AND = 1;
constexpr Integer RGN_OR = 2;
constexpr Integer RGN_XOR = 3;
constexpr Integer RGN_DIFF = 4;
constexpr Integer RGN_COPY = 5;
// Polygon fill modes.
constexpr Integer ALTERNATE = 1;
constexpr Integer WINDING = 2;

class TRegionData {
 public:
  TRegionData() = default;
  explicit TRegionData(const TRect& R);
  static TRegionData FromRects(const std::vector<TRect>& Rects);
  // Pixels whose centres lie inside the polygon under the fill mode.
  static TRegionData Polygon(const std::vector<TPoint>& Points, Integer FillMode);
  // The ellipse inscribed in R.
  static TRegionData Ellipse(const TRect& R);
  // R with corners rounded by ellipses of W x H.
  static TRegionData RoundRect(const TRect& R, Integer W, Integer H);

  bool IsEmpty() const { return FBands.empty(); }
  TRect Bounds() const;
  // Non-overlapping rectangles, top to bottom, left to right.
  std::vector<TRect> Rects() const;
  std::size_t RectCount() const;
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  Integer Complexity() const;
  bool Contains(const TPoint& P) const;
  bool Intersects(const TRect& R) const;

  void Offset(Integer DX, Integer DY);
  TRegionData Union(const TRegionData& B) const;
  TRegionData Intersect(const TRegionData& B) const;
  TRegionData Subtract(const TRegionData& B) const;
  TRegionData Xor(const TRegionData& B) const;
  // RGN_AND .. RGN_COPY of this and B.
  TRegionData Combine(const TRegionData& B, Integer Mode) const;

  friend bool operator==(const TRegionData& A, const TRegionData& B);

 private:
  struct TSpan {
    Integer Left, Right;
    friend bool operator==(const TSpan&, const TSpan&) = default;
  };
  struct TBand {
    Integer Top, Bottom;
    std::vector<TSpan> Spans;
  };
  static TRegionData Op(const TRegionData& A, const TRegionData& B, int Kind);
  void AppendBand(Integer Top, Integer Bottom, std::vector<TSpan>&& Spans);
  std::vector<TBand> FBands;
};

// The GDI object that holds a region.
class TGdiRegion : public TGdiObject {
 public:
  explicit TGdiRegion(TRegionData AData) : FData(std::move(AData)) {}
  DWORD ObjectType() const override { return OBJ_REGION; }
  TRegionData& Data() { return FData; }

 private:
  TRegionData FData;
};

// The area of a region handle; nullptr for anything else.
TRegionData* RegionDataOf(HRGN Rgn);
// A new region handle holding Data.
HRGN CreateRegionFromData(const TRegionData& Data);

HRGN CreateRectRgn(Integer Left, Integer Top, Integer Right, Integer Bottom);
HRGN CreateRectRgnIndirect(const TRect* R);
HRGN CreateEllipticRgn(Integer Left, Integer Top, Integer Right, Integer Bottom);
HRGN CreateEllipticRgnIndirect(const TRect* R);
HRGN CreateRoundRectRgn(Integer Left, Integer Top, Integer Right, Integer Bottom, Integer W, Integer H);
HRGN CreatePolygonRgn(const TPoint* Points, Integer Count, Integer FillMode);
// Dest := Src1 <Mode> Src2 (Src2 unused for RGN_COPY); the complexity of
// the result, RGN_ERROR for a bad handle or mode.
Integer CombineRgn(HRGN Dest, HRGN Src1, HRGN Src2, Integer Mode);
Integer OffsetRgn(HRGN Rgn, Integer DX, Integer DY);
Integer GetRgnBox(HRGN Rgn, TRect* R);
BOOL SetRectRgn(HRGN Rgn, Integer Left, Integer Top, Integer Right, Integer Bottom);
BOOL PtInRegion(HRGN Rgn, Integer X, Integer Y);
BOOL RectInRegion(HRGN Rgn, const TRect* R);
BOOL EqualRgn(HRGN A, HRGN B);

}  // namespace vx
