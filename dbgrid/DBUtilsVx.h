#pragma once
// The data-set features stand below the grids now, the grid's side of them
// in DBGridFeaturesHostVx; this name stays for the code that includes it.
#include "dbfeatures/DBUtilsVx.h"
#include "dbgrid/DBGridFeaturesHostVx.h"
