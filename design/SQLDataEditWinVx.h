#pragma once
// The "Edit SQLDataDriver" window: the select command of an SQL data driver
// with its parameters, executed against the driver's design database; the
// insert, update, delete and get-record commands, spec parameters, macros
// and dynamic-SQL settings; the server's object tree; query plans and
// update commands. It works on a design copy of the driver, copied back
// only on OK.

#include "design/DesignDataBaseVx.h"
#include "design/IdeInterfaces.h"
#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/Params.h"

namespace vx {

// Opens the window for Driver (Designer may be nil); answers its modal
// result.
Integer EditSQLDataDriverVx(TCustomSQLDataDriverVx* Driver, IDesigner* Designer);

// Makes Params match the parameter table Table ("ParName", "ParType",
// "ParValue", "ParVarValue").
void AssignTableParToParams(TMemTableVx* Table, TParams* Params);

}  // namespace vx
