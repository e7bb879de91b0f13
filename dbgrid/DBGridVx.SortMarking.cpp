// Sort marking: title clicks moving the markers, a Ctrl+click marking that
// waits for Ctrl's release, and the values a sort by the grid's own texts reads.

#include "dbgrid/DBGridVx.h"
#include "foundation/VexorLangConsts.h"
#include "platform/rtl/ScopeGuard.h"

namespace vx {

void TCustomDBGridVx::TitleClick(TColumnVx* Column) {
  if (FOnTitleClick) FOnTitleClick(Column);
}

void TCustomDBGridVx::SortMarkingTitleClick(TColumnVx* Column, bool Ctrl) {
  if (!Column) return;
  // Checked before anything changes, so a refused click leaves every marker.
  if (FCenter && !FCenter->ColumnValueTypeIsComparable(this, Column))
    throw EInvalidGridOperationVx(VexorLanguageConsts()->SortingByThisColumnIsNotPossibleVx());
  FSortMarking = Ctrl;
  if (FOptionsVx.Contains(dghAutoSortMarking)) Column->Title()->SetNextSortMarkerValue(Ctrl);
  if (!Ctrl) DoSortMarkingChanged();
}

void TCustomDBGridVx::FinishSortMarking() {
  if (!FSortMarking) return;
  FSortMarking = false;
  DoSortMarkingChanged();
}

void TCustomDBGridVx::ClearSortMarkers() {
  TDBGridColumnsVx* Cols = Columns();
  Cols->BeginUpdate();
  TScopeGuard End([&] { Cols->EndUpdate(); });
  for (Integer I = 0; I < Cols->Count(); ++I) {
    Cols->Columns(I)->Title()->SetSortIndex(0);
    Cols->Columns(I)->Title()->SetSortMarker(smNoneVx);
  }
}

bool TCustomDBGridVx::RequireExternalSorting() {
  TColumnsVxList* Marked = SortMarkedColumns();
  for (Integer i = 0; i < Marked->Count(); ++i) {
    TColumnVx* Column = Marked->Columns(i);
    if ((Column->LookupParams() && Column->LookupParams()->LookupActive()) || Column->GetBarType() == ctKeyPickList)
      return true;
  }
  return false;
}

void TCustomDBGridVx::GetSortValue(Variant& VarValue, Integer Index) {
  TColumnsVxList* Marked = SortMarkedColumns();
  VarValue = Index >= 0 && Index < Marked->Count() ? Marked->Columns(Index)->EditValue() : Null();
}

}  // namespace vx
