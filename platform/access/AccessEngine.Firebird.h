#pragma once
// What the Firebird engine ("FIREBIRD") offers beyond the common engine
// interface: creating and dropping a database. Params: "Database" (a file
// path opens the embedded engine; any other name, "host:path" or an alias,
// goes unchanged to a server), "User_Name", "Password", "RoleName",
// "SQLDialect" (default 3), "PageSize" for a new database.
//
// Outside an explicit transaction the connection's default transaction
// commits with commit-retaining after each statement that writes, so open
// cursors stay readable.

#include <memory>

#include "platform/access/AccessEngine.h"

namespace vx {

// Creates the database Params name (UTF8) and returns a connection to it.
std::unique_ptr<TEngineConnection> CreateFirebirdDatabase(const TEngineParams& Params);
// Drops the database of a Firebird connection; the connection is consumed.
void DropFirebirdDatabase(std::unique_ptr<TEngineConnection> Connection);
// Commits the work of the current transaction and keeps it open (a no-op
// on a connection of another engine).
void CommitRetaining(TEngineConnection* Connection);

}  // namespace vx
