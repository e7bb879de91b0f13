#pragma once
// What the center and the unit's start-up share inside the data grid unit,
// and the center's links to the companions it asks (features, indicator
// title, search panel, filter row, filter list items). Not for outside use.

#include "dbgrid/DBGridVx.h"

namespace vx {

namespace CenterVxInternal {

// The global center.
TDBGridVxCenter*& GlobalCenterSlot();

// The grid and its companions.
bool GridAllowsRowSizing(TCustomDBGridVx* Grid);
bool ColumnLookupActive(TColumnVx* Column);
bool FilterRowVisible(TCustomDBGridVx* Grid);
bool FilterRowInstantApply(TCustomDBGridVx* Grid);
bool FilterHasKeyField(TColumnVx* Column);
void LeaveFilterEditMode(TCustomDBGridVx* Grid);
enum class TOperandKind { Other, Number, DateTime, Boolean };
TOperandKind ExpressionOperandType(const TSTFilterExpressionVx& Expression);

bool IndicatorTitleUsesGlobalMenu(TCustomDBGridVx* Grid);
bool IndicatorTitleHasButton(TCustomDBGridVx* Grid);
void SetIndicatorTitleDown(TCustomDBGridVx* Grid, bool Down);
TPopupMenu* IndicatorTitleDropdownMenu(TCustomDBGridVx* Grid);
// Copies what a drop-down menu item carries into the indicator menu's copy.
void CopyMenuItemProperties(TMenuItem* Source, TMenuItem* Dest);

struct TSearchPanelMenuItems {
  bool ScopesItem = false;
  bool CaseSensitiveItem = false;
  bool WholeWordsItem = false;
  bool BeginsWithItem = false;
};
struct TSearchPanelState {
  TSearchPanelMenuItems Items;
  bool Enabled = false;
  bool ScopeCurrentColumn = false;
  bool CaseSensitive = false;
  bool WholeWords = false;
  bool BeginsWith = false;
};
bool SearchPanelEnabled(TCustomDBGridVx* Grid);
TSearchPanelState SearchPanelState(TCustomDBGridVx* Grid);
void SetSearchPanelScope(TCustomDBGridVx* Grid, bool CurrentColumn);
// Flag 0: case sensitive, 1: whole words, 2: begins with.
void SetSearchPanelFlag(TCustomDBGridVx* Grid, Integer Flag, bool Value);

// The shared filter-list items.
enum TFilterListItemKind {
  fliSortAsc, fliSortDes, fliLine, fliClearFilter, fliAll, fliEmpties, fliNotEmpties, fliDialog, fliApplyFilter, fliData
};
TObject* FilterListItem(TFilterListItemKind Kind);

}  // namespace CenterVxInternal
}  // namespace vx
