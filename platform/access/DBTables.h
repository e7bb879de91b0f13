#pragma once
// The BDE-style access set over SQLite and Firebird: sessions, database components,
// aliases kept in an INI file, and the data sets TQuery, TTable and
// TStoredProc that name their database by a database component's
// DatabaseName or by an alias (which opens a temporary database). TQuery
// and TTable over one base table with a primary key are editable.
//
// The alias file (TSession::ConfigFile; default $VX_BDE_ALIASES, else
// ~/.config/vexor/aliases.ini) holds one section per alias:
//   [NAME]
//   DRIVER=SQLITE
//   PATH=/path/to/file.db
//   DATABASE TYPE=STANDARD
//   DESCRIPTION=text
// The drivers "INTRBASE" and "INTERBASE" open a Firebird database instead:
// PATH is a database file (the embedded engine) or "host:path", "USER NAME"
// the user; a password goes only into a database component's own Params.
//
// The engine calls (DbiGetDatabaseDesc, DbiQGetBaseDescs, DbiGetNextRecord,
// DbiCloseCursor) answer a DBIResult that Check turns into EDBEngineError.

#include <memory>
#include <vector>

#include "platform/access/AccessConnection.h"
#include "platform/access/AccessDataSet.h"
#include "platform/rtl/StringList.h"

namespace vx {

class TSession;
class TDatabase;

using DBIResult = Word;
inline constexpr DBIResult DBIERR_NONE = 0;
inline constexpr DBIResult DBIERR_EOF = 0x2202;
inline constexpr DBIResult DBIERR_INVALIDHNDL = 0x2602;
inline constexpr DBIResult DBIERR_UNKNOWNDB = 0x2705;
inline constexpr DBIResult DBIERR_NOTSUPPORTED = 0x3E06;

// An engine error with its result code.
class EDBEngineError : public EEngineError {
  VX_CLASS(EDBEngineError, EEngineError)
 public:
  EDBEngineError(const String& Msg, DBIResult Result);
  DBIResult Result() const { return FResult; }

 private:
  DBIResult FResult;
};

// Raises EDBEngineError for a non-zero Status.
void Check(DBIResult Status);

// A database's description.
struct DBDesc {
  String szName;     // alias or database name
  String szText;     // description
  String szPhyName;  // the database file
  String szDbType;   // "STANDARD", or the alias file's DATABASE TYPE
};

// One column of a query as its base table has it; the first record names
// the database.
struct STMTBaseDesc {
  String szDatabase;
  String szTableName;
  String szFieldName;
  bool bExpression = false;
  bool bAggregate = false;
  bool bConstant = false;
};

struct TDbiStatement;
struct TDbiCursor;
using hDBIStmt = TDbiStatement*;
using hDBICur = TDbiCursor*;
enum DBILockType { dbiNOLOCK, dbiREADLOCK, dbiWRITELOCK };

// The description of an alias of the default session, or of the database
// of a database component of that name; DBIERR_UNKNOWNDB for other names.
DBIResult DbiGetDatabaseDesc(const String& DbName, DBDesc* Desc);
// A cursor over the base-table descriptions of a prepared query.
DBIResult DbiQGetBaseDescs(hDBIStmt hStmt, hDBICur* phCur);
// The next record (an STMTBaseDesc) into pRecBuf; DBIERR_EOF at the end.
DBIResult DbiGetNextRecord(hDBICur hCur, DBILockType eLock, void* pRecBuf, void* precProps);
DBIResult DbiCloseCursor(hDBICur* phCur);

// A database component: by AliasName, or by DriverName ("SQLITE",
// "INTRBASE") with a "PATH" parameter; Params add to or override the alias's.
class TDatabase : public TAccessConnection {
  VX_CLASS(TDatabase, TAccessConnection)
 public:
  explicit TDatabase(TComponent* AOwner);
  ~TDatabase() override;

  const String& DatabaseName() const { return FDatabaseName; }
  void SetDatabaseName(const String& Value);
  const String& AliasName() const { return FAliasName; }
  void SetAliasName(const String& Value);
  const String& DriverName() const { return FDriverName; }
  void SetDriverName(const String& Value);
  TStrings* Params() const { return FParams.get(); }
  void SetParams(TStrings* Value) { FParams->Assign(Value); }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  bool Temporary() const { return FTemporary; }
  void SetTemporary(bool Value) { FTemporary = Value; }
  const String& SessionName() const { return FSessionName; }
  void SetSessionName(const String& Value);
  TSession* Session() const;
  // The database file this component opens (from the alias or PATH).
  String PhysicalName() const;

 protected:
  String EngineName() const override;
  TEngineParams EngineParams() const override;

 private:
  // A parameter of the component, else of its alias.
  String ParamValue(const String& Name) const;
  // The alias's driver, or DriverName.
  String EngineDriverName() const;

  String FDatabaseName;
  String FAliasName;
  String FDriverName;
  std::unique_ptr<TStringList> FParams;
  bool FReadOnly = false;
  bool FTemporary = false;
  String FSessionName;
};

class TSession : public TComponent {
  VX_CLASS(TSession, TComponent)
 public:
  explicit TSession(TComponent* AOwner);
  ~TSession() override;

  const String& SessionName() const { return FSessionName; }
  void SetSessionName(const String& Value) { FSessionName = Value; }
  const String& ConfigFile() const { return FConfigFile; }
  void SetConfigFile(const String& Value) { FConfigFile = Value; }

  // The connected database component of that DatabaseName, or nullptr.
  TDatabase* FindDatabase(const String& DatabaseName) const;
  // That database component, connected; an alias name makes a temporary one.
  TDatabase* OpenDatabase(const String& DatabaseName);
  // Closes a database; a temporary one is freed.
  void CloseDatabase(TDatabase* Database);
  Integer DatabaseCount() const { return static_cast<Integer>(FDatabases.size()); }
  TDatabase* Databases(Integer Index) const { return FDatabases.at(static_cast<std::size_t>(Index)); }

  void GetAliasNames(TStrings* List);
  // Alias names and the names of this session's database components.
  void GetDatabaseNames(TStrings* List);
  void GetDriverNames(TStrings* List);
  void GetAliasParams(const String& AliasName, TStrings* List);
  String GetAliasDriverName(const String& AliasName);
  bool IsAlias(const String& Name);
  // List holds PATH, DATABASE TYPE, DESCRIPTION...; the file is written at once.
  void AddAlias(const String& Name, const String& Driver, TStrings* List);
  void DeleteAlias(const String& Name);

 private:
  friend class TDatabase;
  void AddDatabase(TDatabase* Database);
  void RemoveDatabase(TDatabase* Database);
  TDatabase* FindDatabaseComponent(const String& DatabaseName) const;

  String FSessionName;
  String FConfigFile;
  std::vector<TDatabase*> FDatabases;
};

// The sessions of the program; the default one is named "Default".
class TSessionList {
 public:
  TSessionList();
  ~TSessionList();
  TSession* FindSession(const String& SessionName) const;
  TSession* OpenSession(const String& SessionName);
  Integer Count() const { return static_cast<Integer>(FSessions.size()); }
  TSession* Sessions(Integer Index) const { return FSessions.at(static_cast<std::size_t>(Index)).get(); }

 private:
  std::vector<std::unique_ptr<TSession>> FSessions;
};

TSessionList& Sessions();
TSession* Session();

// The data sets: DatabaseName names a database component or an alias.
class TDBDataSet : public TAccessDataSet {
  VX_CLASS(TDBDataSet, TAccessDataSet)
 public:
  explicit TDBDataSet(TComponent* AOwner) : TAccessDataSet(AOwner) {}
  ~TDBDataSet() override;
  const String& DatabaseName() const { return FDatabaseName; }
  void SetDatabaseName(const String& Value);
  const String& SessionName() const { return FSessionName; }
  void SetSessionName(const String& Value) { FSessionName = Value; }
  TSession* DBSession() const;
  // The database component in use (opened on demand), or nullptr while closed.
  TDatabase* Database() const { return FDatabase; }

 protected:
  TEngineConnection* EngineConnection() override;
  bool AllowsEditing() const override { return true; }
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  String FDatabaseName;
  String FSessionName;
  TDatabase* FDatabase = nullptr;
};

class TQuery : public TDBDataSet {
  VX_CLASS(TQuery, TDBDataSet)
 public:
  explicit TQuery(TComponent* AOwner);
  ~TQuery() override;
  TStrings* SQL() const { return FSQL.get(); }
  void SetSQL(TStrings* Value) { FSQL->Assign(Value); }
  // Describes the statement (runs it once) and keeps the description that
  // StmtHandle hands to the engine calls.
  void Prepare();
  void UnPrepare();
  bool Prepared() const { return FStmt != nullptr; }
  hDBIStmt StmtHandle() const { return FStmt.get(); }

 private:
  std::unique_ptr<TStringList> FSQL;
  std::unique_ptr<TDbiStatement> FStmt;
};

class TTable : public TDBDataSet {
  VX_CLASS(TTable, TDBDataSet)
 public:
  explicit TTable(TComponent* AOwner) : TDBDataSet(AOwner) { SetParamCheck(false); }
  const String& TableName() const { return FTableName; }
  void SetTableName(const String& Value);

 protected:
  String CommandSQL() override;

 private:
  String FTableName;
};

// SQLite has no stored procedures: ExecProc raises.
class TStoredProc : public TDBDataSet {
  VX_CLASS(TStoredProc, TDBDataSet)
 public:
  explicit TStoredProc(TComponent* AOwner) : TDBDataSet(AOwner) {}
  const String& StoredProcName() const { return FStoredProcName; }
  void SetStoredProcName(const String& Value) { FStoredProcName = Value; }
  void ExecProc() { ExecStoredProc(FStoredProcName); }

 private:
  String FStoredProcName;
};

}  // namespace vx
