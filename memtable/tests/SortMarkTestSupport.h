#pragma once
// Test support: a grid's columns by field name and its sort markers set in
// one go.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "platform/rtl/StrUtils.h"

namespace vx::test {

inline TColumnVx* ColumnOfField(TCustomDBGridVx* Grid, const String& FieldName) {
  for (Integer i = 0; i < Grid->Columns()->Count(); ++i)
    if (SameText(Grid->Columns()->Columns(i)->FieldName(), FieldName)) return Grid->Columns()->Columns(i);
  ADD_FAILURE() << "no column " << FieldName;
  return nullptr;
}

// Sort markers in marking order; every other column loses its marker.
inline void MarkSortColumns(TCustomDBGridVx* Grid, const std::vector<std::pair<String, TSortMarkerVx>>& Markers) {
  Grid->Columns()->BeginUpdate();
  for (Integer i = 0; i < Grid->Columns()->Count(); ++i) {
    Grid->Columns()->Columns(i)->Title()->SetSortMarker(smNoneVx);
    Grid->Columns()->Columns(i)->Title()->SetSortIndex(0);
  }
  for (std::size_t i = 0; i < Markers.size(); ++i) {
    ColumnOfField(Grid, Markers[i].first)->Title()->SetSortMarker(Markers[i].second);
    ColumnOfField(Grid, Markers[i].first)->Title()->SetSortIndex(Integer(i) + 1);
  }
  Grid->Columns()->EndUpdate();
  Grid->SetSortMarkedColumns();
}

}  // namespace vx::test
