#pragma once
// What the sources of the grid's import, export and clipboard share.
// Private to impexp/.

#include "platform/db/DataSet.h"

namespace vx::impexp {

// The data set holds a record being edited or inserted.
inline bool Editing(TDataSet* DS) { return DS->State() == dsEdit || DS->State() == dsInsert; }

}  // namespace vx::impexp
