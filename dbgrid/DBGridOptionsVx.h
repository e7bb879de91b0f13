#pragma once
// The data grid's option sets (TDBGridOptions, TDBGridVxOptions, the
// indicator's and the edit buttons'), their stored defaults and names, and
// the grid's mouse and drag state.

#include "platform/rtl/Types.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

enum TDBGridOption {
  dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines,
  dgTabs, dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect
};
using TDBGridOptions = TSet<TDBGridOption, 16>;

enum TDBGridVxOption {
  dghFixed3D, dghFrozen3D, dghFooter3D, dghData3D, dghResizeWholeRightPart, dghHighlightFocus,
  dghClearSelection, dghFitRowHeightToText, dghAutoSortMarking, dghMultiSortMarking, dghEnterAsTab,
  dghTraceColSizing, dghIncSearch, dghPreferIncSearch, dghRowHighlight, dghDblClickOptimizeColWidth,
  dghDialogFind, dghRecordMoving, dghShowRecNo, dghColumnResize, dghColumnMove, dghAutoFitRowHeight,
  dghHotTrack, dghExtendVertLines
};
using TDBGridVxOptions = TSet<TDBGridVxOption, 32>;

enum TDBGridVxIndicatorOption { gioShowRowIndicatorVx, gioShowRecNoVx, gioShowRowselCheckboxesVx };
using TDBGridVxIndicatorOptions = TSet<TDBGridVxIndicatorOption, 8>;

// The stored defaults: 3325 and 10027105.
inline const TDBGridOptions DBGridVxDefaultOptions = TDBGridOptions::FromBits(3325);
inline const TDBGridVxOptions DBGridVxDefaultOptionsVx = TDBGridVxOptions::FromBits(10027105);

// The names of the option sets, for streaming and the property filer.
VX_ENUM_NAMES(TDBGridOption, dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize, dgColLines,
              dgRowLines, dgTabs, dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect)
VX_SET_NAME(TDBGridOptions)
VX_ENUM_NAMES(TDBGridVxOption, dghFixed3D, dghFrozen3D, dghFooter3D, dghData3D, dghResizeWholeRightPart,
              dghHighlightFocus, dghClearSelection, dghFitRowHeightToText, dghAutoSortMarking, dghMultiSortMarking,
              dghEnterAsTab, dghTraceColSizing, dghIncSearch, dghPreferIncSearch, dghRowHighlight,
              dghDblClickOptimizeColWidth, dghDialogFind, dghRecordMoving, dghShowRecNo, dghColumnResize,
              dghColumnMove, dghAutoFitRowHeight, dghHotTrack, dghExtendVertLines)
VX_SET_NAME(TDBGridVxOptions)
VX_ENUM_NAMES(TDBGridVxIndicatorOption, gioShowRowIndicatorVx, gioShowRecNoVx, gioShowRowselCheckboxesVx)
VX_SET_NAME(TDBGridVxIndicatorOptions)

// When the edit buttons of a cell show.
enum TEditButtonsShowOptionVx {
  sebShowOnlyForCurCellVx, sebShowOnlyForCurRowVx, sebShowOnlyWhenGridActiveVx, sebShowOnlyWhenDataEditingVx
};
VX_ENUM_NAMES(TEditButtonsShowOptionVx, sebShowOnlyForCurCellVx, sebShowOnlyForCurRowVx,
              sebShowOnlyWhenGridActiveVx, sebShowOnlyWhenDataEditingVx)
using TEditButtonsShowOptionsVx = TSet<TEditButtonsShowOptionVx, 8>;
VX_SET_NAME(TEditButtonsShowOptionsVx)

// The data grid's own mouse and drag state, one value at a time (scoped:
// the vertical grid has values of the same names).
enum class TDBGridVxState : Byte {
  dgsNormal, dgsRowSelecting, dgsColSelecting, dgsRectSelecting, dgsPosTracing, dgsTitleDown, dgsColSizing,
  dgsRowMoving, dgsTitleFilterButtonDown, dgsGroupPanelTitleMoving, dgsGroupPanelTitleDown
};

}  // namespace vx
