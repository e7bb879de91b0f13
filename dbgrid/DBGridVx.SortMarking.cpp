// Sort marking: the values a sort by the grid's own texts reads.

#include "dbgrid/DBGridVx.h"

namespace vx {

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
