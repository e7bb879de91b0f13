// DBGridVx: the center's links to the companions it asks.

#include "dbgrid/CenterVxInternal.h"

namespace vx {
namespace CenterVxInternal {

bool GridAllowsRowSizing(TCustomDBGridVx* Grid) { return Grid->TCustomGridVx::Options().Contains(goRowSizingVx); }
bool ColumnLookupActive(TColumnVx* Column) { return Column && Column->LookupParams()->LookupActive(); }
bool FilterRowVisible(TCustomDBGridVx*) { return false; }
bool FilterRowInstantApply(TCustomDBGridVx*) { return true; }
bool FilterHasKeyField(TColumnVx*) { return false; }
void LeaveFilterEditMode(TCustomDBGridVx*) {}
TOperandKind ExpressionOperandType(const TSTFilterExpressionVx&) { return TOperandKind::Other; }
void ColumnFillSTFilterListValues(TCustomDBGridVx*, TColumnVx*, TStrings*, bool&) {}
void FillFilterListDataValues(TCustomDBGridVx*, TColumnVx*, TStrings*) {}

bool IndicatorTitleUsesGlobalMenu(TCustomDBGridVx*) { return true; }
bool IndicatorTitleHasButton(TCustomDBGridVx*) { return true; }
void SetIndicatorTitleDown(TCustomDBGridVx*, bool) {}
TPopupMenu* IndicatorTitleDropdownMenu(TCustomDBGridVx*) { return nullptr; }

void CopyMenuItemProperties(TMenuItem* Source, TMenuItemVx* Dest) {
  Dest->SetTag(Source->Tag());
  Dest->SetAction(Source->Action());
  Dest->SetAutoCheck(Source->AutoCheck());
  Dest->SetAutoHotkeys(Source->AutoHotkeys());
  Dest->SetAutoLineReduction(Source->AutoLineReduction());
  if (Source->HasBitmap()) Dest->SetBitmap(Source->Bitmap());
  Dest->SetBreak(Source->Break());
  Dest->SetCaption(Source->Caption());
  Dest->SetChecked(Source->Checked());
  Dest->SetSubMenuImages(Source->SubMenuImages());
  Dest->SetDefault(Source->Default());
  Dest->SetEnabled(Source->Enabled());
  Dest->SetGroupIndex(Source->GroupIndex());
  Dest->SetHelpContext(Source->HelpContext());
  Dest->SetHint(Source->Hint());
  Dest->SetImageIndex(Source->ImageIndex());
  Dest->SetRadioItem(Source->RadioItem());
  Dest->SetShortCut(Source->ShortCut());
  Dest->SetVisible(Source->Visible());
  Dest->SetOnClick(Source->OnClick());
  Dest->SetOnDrawItem(Source->OnDrawItem());
  Dest->SetOnAdvancedDrawItem(Source->OnAdvancedDrawItem());
  Dest->SetOnMeasureItem(Source->OnMeasureItem());
}

bool SearchPanelEnabled(TCustomDBGridVx*) { return false; }
TSearchPanelState SearchPanelState(TCustomDBGridVx*) { return {}; }
void SetSearchPanelScope(TCustomDBGridVx*, bool) {}
void SetSearchPanelFlag(TCustomDBGridVx*, Integer, bool) {}

TObject* FilterListItem(TFilterListItemKind) { return nullptr; }

}  // namespace CenterVxInternal
}  // namespace vx
