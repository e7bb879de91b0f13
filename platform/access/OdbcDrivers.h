#pragma once
// The ODBC drivers installed with the driver manager, for the editors that
// build a connection string.

#include <vector>

#include "platform/rtl/Types.h"

namespace vx {

// The drivers' names in the driver manager's order; empty when it lists none
// or cannot be asked.
std::vector<String> ODBCDriverNames();

}  // namespace vx
