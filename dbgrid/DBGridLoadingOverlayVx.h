// The data grid's loading overlay is the grids' shared one
// (grids/GridLoadingOverlayVx.h); its older name stays for applications.

#pragma once

#include "grids/GridLoadingOverlayVx.h"

namespace vx {

using TDBGridLoadingOverlayVx = TGridLoadingOverlayVx;

}  // namespace vx
