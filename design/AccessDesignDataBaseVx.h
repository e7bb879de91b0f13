#pragma once
// What the design databases of the access-layer drivers (dbExpress, BDE,
// InterBase Express) share: running a driver command, opening a reader for
// the DB services and listing a table's fields, each over the data sets of
// one access library.
//
// Each design database hands in a TAccessDesignDataSets that makes the data
// sets of its library on its connection; the routines do the rest:
// - ExecuteAccessDesignCommand: select queries are opened, update queries
//   executed (the answer is RowsAffected), tables opened by name, stored
//   procedures executed; the caller owns the cursor (FreeOnEof true); -1
//   except for update queries.
// - CreateAccessDesignReader: the name/value pairs of Params (name at even
//   positions) bound by name, typed by the value's variant type (string
//   when none), input-output; a reader that fails to open is freed and the
//   error passes on.
// - GetAccessDesignFieldList: without a connection "DataBase is not
//   Connected." is shown and the answer is false; a table whose fields
//   cannot be read shows "Cannot read the fields of table "<name>": " and
//   the engine's message, and the names read so far are listed.

#include <functional>
#include <memory>

#include "design/DesignDataBaseVx.h"
#include "platform/access/AccessDataSet.h"

namespace vx {

inline constexpr const char* SDataBaseNotConnectedVx = "DataBase is not Connected.";
inline constexpr const char* SCannotReadTableFieldsVx = "Cannot read the fields of table \"%s\": ";
// The verb of the providers' component editors.
inline constexpr const char* SDesignTimeDatabaseEditorVerb = "Design-time Database Editor ...";

class TAccessDesignDataSets {
 public:
  virtual ~TAccessDesignDataSets() = default;
  // False when there is no connection to run on.
  virtual bool HasConnection() = 0;
  // A query of SQL (its parameters derived from the text).
  virtual std::unique_ptr<TAccessDataSet> MakeQuery(const String& SQL) = 0;
  virtual std::unique_ptr<TAccessDataSet> MakeTable(const String& TableName) = 0;
  virtual std::unique_ptr<TAccessDataSet> MakeStoredProc(const String& ProcName) = 0;
  // Runs a stored procedure made by MakeStoredProc.
  virtual void ExecProc(TAccessDataSet* Proc) = 0;
  // The engine connection (connected) the table's key is read from.
  virtual TEngineConnection* Engine() = 0;
};

Integer ExecuteAccessDesignCommand(TAccessDesignDataSets& Sets, TCustomSQLCommandVx* Command, TDataSet*& Cursor,
                                   bool& FreeOnEof);
TDataSet* CreateAccessDesignReader(TAccessDesignDataSets& Sets, const String& SQL, const TParamsArr& Params);
// Runs SQL with the name/value pairs of Params; answers the rows changed.
Integer ExecuteAccessDesignSQL(TAccessDesignDataSets& Sets, const String& SQL, const TParamsArr& Params);
bool GetAccessDesignFieldList(TAccessDesignDataSets& Sets, const String& TableName, TDataSet* DataSet);

// The five commands and the SpecParams of From, copied into a design copy.
void CopyDesignCommands(TCustomSQLDataDriverVx* From, TCustomSQLDataDriverVx* To);
// Replaces List by the root nodes of Service; answers true.
bool CopyServiceRootNodes(TCustomDBService* Service, TObjectList* List);
// The builders' order: nothing when the driver has a design database; else
// the first public one that matches it; else, with none public, the one
// MakeNew makes; else the one chosen in the active design connections list.
void BuildAccessDesignDataBase(TCustomSQLDataDriverVx* DataDriver, const std::function<TDesignDataBaseVx*()>& MakeNew);

}  // namespace vx
