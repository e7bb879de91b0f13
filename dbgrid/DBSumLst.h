#pragma once
// The sum lists stand below the grids now; this name stays for the code that includes it.
#include "dbfeatures/DBSumLst.h"
