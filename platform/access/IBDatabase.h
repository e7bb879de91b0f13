#pragma once
// The InterBase-Express-style access set over the Firebird engine.
// TIBDatabase names a database file (opened by the embedded engine) or a
// server database ("host:path", an alias), with Params lines such as
// "user_name=..." and "password=..."; TIBTransaction runs its explicit
// transactions. Outside one, every write commits at once (commit-retaining
// of the default transaction). TIBTable and TIBDataSet over one table with a
// primary key are editable; TIBQuery and TIBStoredProc results are read-only.

#include <memory>

#include "platform/access/AccessConnection.h"
#include "platform/access/AccessDataSet.h"
#include "platform/rtl/StringList.h"

namespace vx {

class TIBTransaction;

class TIBDatabase : public TAccessConnection {
  VX_CLASS(TIBDatabase, TAccessConnection)
 public:
  explicit TIBDatabase(TComponent* AOwner);
  ~TIBDatabase() override;

  const String& DatabaseName() const { return FDatabaseName; }
  void SetDatabaseName(const String& Value);
  // "user_name=", "password=", "sql_role_name=", "page_size=" lines.
  TStrings* Params() const { return FParams.get(); }
  void SetParams(TStrings* Value) { FParams->Assign(Value); }
  Integer SQLDialect() const { return FSQLDialect; }
  void SetSQLDialect(Integer Value);
  TIBTransaction* DefaultTransaction() const { return FDefaultTransaction; }
  void SetDefaultTransaction(TIBTransaction* Value);

  // Creates the database file or server database DatabaseName names and
  // stays connected to it; DropDatabase removes it and disconnects.
  void CreateDatabase();
  void DropDatabase();

 protected:
  String EngineName() const override { return "FIREBIRD"; }
  TEngineParams EngineParams() const override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  String FDatabaseName;
  std::unique_ptr<TStringList> FParams;
  Integer FSQLDialect = 3;
  TIBTransaction* FDefaultTransaction = nullptr;
};

// An explicit transaction of its database.
class TIBTransaction : public TComponent {
  VX_CLASS(TIBTransaction, TComponent)
 public:
  explicit TIBTransaction(TComponent* AOwner);
  ~TIBTransaction() override;

  TIBDatabase* DefaultDatabase() const { return FDefaultDatabase; }
  void SetDefaultDatabase(TIBDatabase* Value);
  void StartTransaction();
  void Commit();
  void Rollback();
  // Commits the work so far and goes on in the same transaction.
  void CommitRetaining();
  bool InTransaction() const { return FDefaultDatabase && FDefaultDatabase->InTransaction(); }
  bool Active() const { return InTransaction(); }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TIBDatabase* Database() const;
  TIBDatabase* FDefaultDatabase = nullptr;
};

class TIBCustomDataSet : public TAccessDataSet {
  VX_CLASS(TIBCustomDataSet, TAccessDataSet)
 public:
  explicit TIBCustomDataSet(TComponent* AOwner);
  ~TIBCustomDataSet() override;

  TIBDatabase* Database() const { return FDatabase; }
  void SetDatabase(TIBDatabase* Value);
  // Without one, the database's default transaction.
  TIBTransaction* Transaction() const { return FTransaction; }
  void SetTransaction(TIBTransaction* Value);

 protected:
  TEngineConnection* EngineConnection() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TIBDatabase* FDatabase = nullptr;
  TIBTransaction* FTransaction = nullptr;
};

// A query: SQL lines, re-deriving Params when they change; read-only.
class TIBQuery : public TIBCustomDataSet {
  VX_CLASS(TIBQuery, TIBCustomDataSet)
 public:
  explicit TIBQuery(TComponent* AOwner);
  TStrings* SQL() const { return FSQL.get(); }
  void SetSQL(TStrings* Value) { FSQL->Assign(Value); }

 private:
  std::unique_ptr<TStringList> FSQL;
};

// A whole table by name, editable by its primary key.
class TIBTable : public TIBCustomDataSet {
  VX_CLASS(TIBTable, TIBCustomDataSet)
 public:
  explicit TIBTable(TComponent* AOwner) : TIBCustomDataSet(AOwner) { SetParamCheck(false); }
  const String& TableName() const { return FTableName; }
  void SetTableName(const String& Value);

 protected:
  bool AllowsEditing() const override { return true; }
  String CommandSQL() override;

 private:
  String FTableName;
};

class TIBStoredProc : public TIBCustomDataSet {
  VX_CLASS(TIBStoredProc, TIBCustomDataSet)
 public:
  explicit TIBStoredProc(TComponent* AOwner) : TIBCustomDataSet(AOwner) {}
  const String& StoredProcName() const { return FStoredProcName; }
  void SetStoredProcName(const String& Value) { FStoredProcName = Value; }
  // Runs EXECUTE PROCEDURE with the input parameters; the outputs go to the
  // output parameters of the same names.
  void ExecProc() { ExecStoredProc(FStoredProcName); }

 private:
  String FStoredProcName;
};

// A data set by its select statement, editable over one table with a key.
class TIBDataSet : public TIBCustomDataSet {
  VX_CLASS(TIBDataSet, TIBCustomDataSet)
 public:
  explicit TIBDataSet(TComponent* AOwner);
  TStrings* SelectSQL() const { return FSelectSQL.get(); }
  void SetSelectSQL(TStrings* Value) { FSelectSQL->Assign(Value); }

 protected:
  bool AllowsEditing() const override { return true; }

 private:
  std::unique_ptr<TStringList> FSelectSQL;
};

}  // namespace vx
