#pragma once
// What every data grid shares: the texts of its errors, its clipboard
// format, its themed edit marks and the height of the title strip that
// selects a column.

#include "platform/vcl/ImgList.h"

namespace vx {

// The texts of the grid's own errors.
inline constexpr const char* SDBGridVxGetCellTypeAlgorithmError = "Algorithm error in TCustomDBGridVx.GetCellType";
inline constexpr const char* SDBGridVxFinishLoadingBeforeStart =
    "FinishLoadingStatus occurred before StartLoadingStatus";
inline constexpr const char* SFrozenColCountTooLargeVx =
    "Frozen column count must be less than scrollable column count";
inline constexpr const char* SContraColCountTooLargeVx =
    "Contra column count must be less than scrollable column count";
inline constexpr const char* SContraColCountInRowPanelVx =
    "ContraColCount is not suppored when RowPanel mode is Activated (See RowPanel.Active property).";

// The themed forms of the edit and insert marks (10 x 10): 0 edit and 1
// insert in dark ink, 2 edit and 3 insert in light ink for dark custom
// styles. Made on first use from the library's bitmaps.
TImageList* DBGridVxThemedMarkImages();

// The registered clipboard format of the grid's own cell stream
// ("ZIVEDOD"); registered once, at start-up.
extern UINT CF_ZIVEDOD;

// The height in pixels of the strip at the bottom of a title cell that
// selects its column (the whole cell when it is lower).
extern Integer ColSelectionAreaHeight;

}  // namespace vx
