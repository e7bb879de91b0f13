// DBGridVx: the center's links to the companions it asks.

#include "dbgrid/CenterVxInternal.h"

namespace vx {
namespace CenterVxInternal {

TDatasetFeaturesVx* FeaturesFor(TDataSet*) { return nullptr; }
void FeaturesApplySorting(TDatasetFeaturesVx*, TCustomDBGridVx*, TDataSet*, bool) {}
void FeaturesApplyFilter(TDatasetFeaturesVx*, TCustomDBGridVx*, TDataSet*, bool) {}
void FeaturesApplySimpleTextFilter(TDatasetFeaturesVx*, TDataSet*, const String&, TLSAutoFilterTypeVx,
                                   const String&) {}
bool FeaturesMoveRecords(TDatasetFeaturesVx*, TCustomDBGridVx*, TBMListVx*, Integer&, bool) { return false; }
bool FeaturesLocateText(TDatasetFeaturesVx*, TCustomDBGridVx*, const String&, const String&, TLocateTextOptionsVx,
                        TLocateTextDirectionVx, TLocateTextMatchingVx, TLocateTextTreeFindRangeVx, Integer,
                        const TLocateTextCheckValueEventVx&) {
  return false;
}
bool FeaturesExecuteFindDialog(TDatasetFeaturesVx*, TCustomDBGridVx*, const String&, const String&, bool) {
  return false;
}
void FeaturesFillSTFilterListCommandValues(TDatasetFeaturesVx*, TCustomDBGridVx*, TColumnVx*, TStrings*) {}
void FeaturesFillSTFilterListDataValues(TDatasetFeaturesVx*, TCustomDBGridVx*, TColumnVx*, TStrings*) {}
bool DataSetLocateText(TCustomDBGridVx*, const String&, const String&, TLocateTextOptionsVx, TLocateTextDirectionVx,
                       TLocateTextMatchingVx, Integer, const TLocateTextCheckValueEventVx&) {
  return false;
}
bool RunFindDialog(TCustomDBGridVx*, const String&, bool) { return false; }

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
  Dest->SetBreak(Source->Break());
  Dest->SetCaption(Source->Caption());
  Dest->SetChecked(Source->Checked());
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
  Dest->SetOnMeasureItem(Source->OnMeasureItem());
}

bool SearchPanelEnabled(TCustomDBGridVx*) { return false; }
TSearchPanelState SearchPanelState(TCustomDBGridVx*) { return {}; }
void SetSearchPanelScope(TCustomDBGridVx*, bool) {}
void SetSearchPanelFlag(TCustomDBGridVx*, Integer, bool) {}

TObject* FilterListItem(TFilterListItemKind) { return nullptr; }

}  // namespace CenterVxInternal
}  // namespace vx
