#pragma once
// What the data-set features' sources share inside the unit. Not for
// outside use.

#include "dbgrid/DBUtilsVx.h"

namespace vx {

namespace dbutils {

// The field a column filters: the first lookup key field of a lookup
// column, else the column's own field.
TField* ColumnFilterField(TColumnVx* Column);

}  // namespace dbutils

}  // namespace vx
