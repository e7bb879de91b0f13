#pragma once
// Test support of the access layer: a private temporary folder per test
// process, the connection parameters of each engine under test and a data
// set over a bare engine connection.

#include <memory>
#include <vector>

#include "platform/access/AccessDataSet.h"
#include "platform/access/AccessEngine.h"

namespace vx::test {

// This process's private temporary folder (removed at exit), in TMPDIR or
// /tmp; its name carries the process number.
const String& TempDir();
// Where TempDir and a program's own cluster live: TMPDIR, else /tmp.
String TempBase();
// The folders Prefix<pid>[-...] in Base of processes that no longer run.
std::vector<String> LeftFolders(const String& Base, const String& Prefix);

// Connection parameters of a running test database of the engine
// ("SQLITE", "PGSQL", "FIREBIRD", and "ODBC-SQLITE" / "ODBC-PGSQL" for the
// ODBC drivers over those); an engine that cannot start raises with the reason.
TEngineParams TestParams(const String& Engine);
// A new connection to it.
std::unique_ptr<TEngineConnection> TestConnection(const String& Engine);
// The engine name of a test database name ("ODBC-PGSQL" -> "ODBC").
String TestEngineName(const String& Engine);
// This process's Firebird database file (created on first use in a private
// folder with FIREBIRD_LOCK set there, dropped at exit).
TEngineParams FirebirdTestParams();
// The password the test databases use (never to appear in a message or file).
const String& TestPassword();

// Drops and creates a table (Name is a plain, unquoted identifier).
void RecreateTable(TEngineConnection* C, const String& Name, const String& Ddl);

// "ID ..." of an integer primary key the engine fills.
String ServerKeyDdl(const String& Engine);

// Table T10: a server-filled key ID, the ten columns I (NOT NULL), S, B, N
// (NUMERIC(10,2)), F, L, V (VARCHAR(40)), X (TEXT), D, TS and W (NOT NULL,
// default 7); row I=1 holds values, row I=2 NULLs.
void CreateTenColumnTable(TEngineConnection* C, const String& Engine);

// Checks the open data set of "SELECT I, S, B, N, F, L, V, X, D, TS FROM
// T10 ORDER BY I": types, sizes, precision, Required, values and NULLs; the
// date-time column as DateTimeType, N as a float where the driver reports
// NUMERIC as DOUBLE (SQLite's ODBC driver). Leaves it on the second row.
void ExpectTenColumns(TDataSet* Q, TFieldType DateTimeType, bool NumericAsDouble = false);

// A data set over a connection, editable when asked.
class TTestDataSet : public TAccessDataSet {
 public:
  explicit TTestDataSet(TEngineConnection* C, bool Editable = true)
      : TAccessDataSet(nullptr), FConnection(C), FEditable(Editable) {}

 protected:
  TEngineConnection* EngineConnection() override { return FConnection; }
  bool AllowsEditing() const override { return FEditable; }

 private:
  TEngineConnection* FConnection;
  bool FEditable;
};

// Runs SQL with no parameters through a connection.
void Exec(TEngineConnection* C, const String& SQL);
// The first column of the first row of SQL.
Variant Scalar(TEngineConnection* C, const String& SQL);

}  // namespace vx::test
