#pragma once
// Shared by the vertical grid's sources; not part of the library's interface.

#include "platform/vcl/Graphics.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx::vertgrid_detail {

// The canvas text is measured on: the grid's while it has a device context,
// else the screen's (nothing to give back afterwards).
TCanvas* MeasureCanvas(TCustomDBVertGridVx* Grid);

// The height of "Wg" in Font on the measuring canvas.
Integer WgHeight(TCanvas* C, TFont* Font);

}  // namespace vx::vertgrid_detail
