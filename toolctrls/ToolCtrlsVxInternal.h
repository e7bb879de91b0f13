#pragma once
// Helpers shared by the sources of the tool controls unit; not for use
// outside toolctrls/.

#include <utility>

#include "platform/vcl/Graphics.h"
#include "platform/win/WinTypes.h"

namespace vx::detail {

// Runs Body, then Cleanup on every path, as a try/finally does. When Body
// raises, its error is the one reported, even if Cleanup raises too.
template <typename B, typename C>
void WithCleanupVx(B&& Body, C&& Cleanup) {
  try {
    Body();
  } catch (...) {
    try {
      Cleanup();
    } catch (...) {
    }
    throw;
  }
  Cleanup();
}

}  // namespace vx::detail

namespace vx {

// R grown by DX on the left and right and DY on the top and bottom
// (shrunk for negative values).
constexpr TRect InflatedVx(const TRect& R, Integer DX, Integer DY) {
  return TRect(R.Left - DX, R.Top - DY, R.Right + DX, R.Bottom + DY);
}

// The DC's clip region as a new region (nullptr when it has none), and its
// return: selects Saved back (nullptr removes clipping) and deletes it.
HRGN SaveClipRegionVx(HDC DC);
void RestoreClipRegionVx(HDC DC, HRGN Saved);

// The brush and the font colour of a canvas, put back when the scope ends.
class TSavedCanvasColorsVx {
 public:
  explicit TSavedCanvasColorsVx(TCanvas* Canvas)
      : FCanvas(Canvas), FBrushColor(Canvas->Brush()->Color()), FBrushStyle(Canvas->Brush()->Style()),
        FFontColor(Canvas->Font()->Color()) {}
  ~TSavedCanvasColorsVx() {
    FCanvas->Brush()->SetColor(FBrushColor);
    FCanvas->Brush()->SetStyle(FBrushStyle);
    FCanvas->Font()->SetColor(FFontColor);
  }
  TSavedCanvasColorsVx(const TSavedCanvasColorsVx&) = delete;
  TSavedCanvasColorsVx& operator=(const TSavedCanvasColorsVx&) = delete;

 private:
  TCanvas* FCanvas;
  TColor FBrushColor;
  TBrushStyle FBrushStyle;
  TColor FFontColor;
};

// The single popup list of the library's menus, made and freed by the
// unit's start-up and shut-down.
void ToolCtrlsVxCreatePopupList();
void ToolCtrlsVxFreePopupList();

}  // namespace vx
