#pragma once
// Shared by the InterBase Express, dbExpress and BDE driver units (not a
// public header): handing out the data set a command ran on, the apply
// loop's transaction over a connection the driver holds directly, the
// transactions of a provider's current connection, and the date literal of
// the drivers' local filter texts.

#include <memory>

#include "memtable/DataDriverVx.h"
#include "platform/access/AccessConnection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Params.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"

namespace vx::drvpkg {

// Whether a provider works through its inline connection now: while
// designing when that is used at design time, else when it is used at run time.
template <class TInline>
bool InlineConnectionInUse(TComponent* Provider, TInline* Inline) {
  return Provider->ComponentState().Contains(csDesigning) ? Inline->UseAtDesignTime() : Inline->UseAtRunTime();
}

// Hands an active data set out as Cursor (the caller then owns it, FreeOnEof
// True); any other is freed. A data set still in the holder when an
// exception leaves the caller is freed with it.
inline void HandOutCursor(std::unique_ptr<TDataSet>& DataSet, TDataSet*& Cursor, bool& FreeOnEof) {
  if (DataSet && DataSet->Active()) {
    Cursor = DataSet.release();
    FreeOnEof = true;
  } else {
    DataSet.reset();
  }
}

// Runs Command on a new data set of the component set: TQueryT for select
// and update statements (the final text, the command's Params, which come
// back with their output values), TTableT for a table named by the final
// text, TProcT for a stored procedure. Bind gives the new data set its
// database. A select's or a table's open data set goes out as Cursor; the
// result is an update's rows-affected count, else -1.
template <class TQueryT, class TTableT, class TProcT, class TBind>
Integer ExecuteOnComponentSet(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof, TBind&& Bind) {
  Integer Result = -1;
  Cursor = nullptr;
  FreeOnEof = false;
  const String Text = Command->GetFinalCommandText()->Text();
  TParams* Params = Command->GetParams();
  std::unique_ptr<TDataSet> Holder;
  switch (Command->CommandType()) {
    case cthSelectQuery:
    case cthUpdateQuery: {
      auto* Q = new TQueryT(nullptr);
      Holder.reset(Q);
      Bind(Q);
      Q->SQL()->SetText(Text);
      if (Params) Q->SetParams(Params);
      if (Command->CommandType() == cthUpdateQuery) {
        Q->ExecSQL();
        Result = static_cast<Integer>(Q->RowsAffected());
      } else {
        Q->Open();
      }
      if (Params) Command->SetParams(Q->Params());
      break;
    }
    case cthTable: {
      auto* T = new TTableT(nullptr);
      Holder.reset(T);
      Bind(T);
      T->SetTableName(Trim(Text));
      T->Open();
      break;
    }
    case cthStoredProc: {
      auto* P = new TProcT(nullptr);
      Holder.reset(P);
      Bind(P);
      P->SetStoredProcName(Trim(Text));
      if (Params) P->SetParams(Params);
      P->ExecProc();
      if (Params) Command->SetParams(P->Params());
      break;
    }
  }
  Command->SetExecuted(true);
  HandOutCursor(Holder, Cursor, FreeOnEof);
  return Result;
}

// A command's execution in the drivers: the provider first when the driver
// has one (its result when it took the command), else Run on the driver's
// own connection.
template <class TRun>
Integer ExecuteAfterProvider(TCustomSQLCommandVx* Command, TCustomSQLDataDriverVx* Driver,
                             TConnectionProviderVx* Provider, TDataSet*& Cursor, bool& FreeOnEof, TRun&& Run) {
  Cursor = nullptr;
  Command->SetExecuted(false);
  if (Driver && Provider) {
    bool Processed = false;
    const Integer Result = Provider->ExecuteCommand(Driver, Command, Cursor, FreeOnEof, Processed);
    if (Processed) {
      Command->SetExecuted(true);
      return Result;
    }
  }
  return Run();
}

// A unit's counted start-up and shut-down: Start answers True for the first
// start-up, Stop for the last shut-down.
class TUnitStartCountVx {
 public:
  bool Start() { return FCount++ == 0; }
  bool Stop() { return FCount > 0 && --FCount == 0; }

 private:
  Integer FCount = 0;
};

// Whether the application's handler runs the driver's statements itself;
// the driver then opens no transaction of its connection around an apply.
inline bool HandlerRunsStatements(TBaseSQLDataDriverVx* Driver) {
  return Driver->OnExecuteCommand() || Driver->TCustomSQLDataDriverVx::OnExecuteCommand();
}

// Runs a transaction step on the open connection; a closed connection has
// no transaction to end and is connected to start one.
void StartConnectionTransaction(TAccessConnection* Connection);
bool ConnectionInTransaction(TAccessConnection* Connection);
void CommitConnection(TAccessConnection* Connection);
void RollbackConnection(TAccessConnection* Connection);
void ConnectionSavepoint(TAccessConnection* Connection, const String& Name);
void ReleaseConnectionSavepoint(TAccessConnection* Connection, const String& Name);
void RollbackConnectionToSavepoint(TAccessConnection* Connection, const String& Name);

// IConnectionTransactionsVx of a provider over whatever connection it uses
// at the moment (CurrentConnection); raises EDatabaseError without one.
class TProviderTransactionsVx : public IConnectionTransactionsVx {
 public:
  bool InTransaction() override { return ConnectionInTransaction(CurrentConnection()); }
  void StartTransaction() override { StartConnectionTransaction(Required()); }
  void Commit() override { CommitConnection(Required()); }
  void Rollback() override { RollbackConnection(Required()); }
  void Savepoint(const String& Name) override { ConnectionSavepoint(Required(), Name); }
  void ReleaseSavepoint(const String& Name) override { ReleaseConnectionSavepoint(Required(), Name); }
  void RollbackToSavepoint(const String& Name) override { RollbackConnectionToSavepoint(Required(), Name); }

 protected:
  ~TProviderTransactionsVx() = default;
  virtual TAccessConnection* CurrentConnection() = 0;

 private:
  TAccessConnection* Required();
};

// The apply loop of a driver that holds its connection itself (no
// provider): one transaction of that connection, or under a savepoint
// inside the application's own one; each record in a savepoint.
class TDirectApplyTransactionVx {
 public:
  // False when there is no connection to apply on.
  bool Start(TAccessConnection* Connection);
  void Commit();
  void Rollback();
  void RecordStart();
  void RecordRelease();
  void RecordRollback();

 private:
  TAccessConnection* FConnection = nullptr;
  bool FOwnTransaction = false;
};

}  // namespace vx::drvpkg

namespace vx {

// What the IBX, dbExpress and BDE drivers share: a place for their own
// server step after the read-back, and the apply loop in one transaction of
// the connection the driver holds itself (a provider's transactions
// otherwise, as the framework has them).
class TAccessPackageDataDriverVx : public TBaseSQLDataDriverVx {
  VX_CLASS(TAccessPackageDataDriverVx, TBaseSQLDataDriverVx)
 public:
  explicit TAccessPackageDataDriverVx(TComponent* AOwner) : TBaseSQLDataDriverVx(AOwner) {}

  // A place for descendants, run after the values were read back.
  virtual void DoServerSpecOperations(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command, TDataSet* ResDataSet);

 protected:
  // The connection a driver without provider applies on (nil: none).
  virtual TAccessConnection* DirectApplyConnection() = 0;

  bool ApplyTransactionStart() override;
  void ApplyTransactionCommit() override;
  void ApplyTransactionRollback() override;
  void ApplyRecordSavepointStart(TMemoryRecordVx* MemRec) override;
  void ApplyRecordSavepointRelease(TMemoryRecordVx* MemRec) override;
  void ApplyRecordSavepointRollback(TMemoryRecordVx* MemRec) override;

 private:
  drvpkg::TDirectApplyTransactionVx FDirectApply;
};

}  // namespace vx

namespace vx::drvpkg {

// A date literal for a filter text that takes no parameters: the server
// types with a form of their own ("MSSQL", "ORACLE", "MSACCESS") get it, every
// other one 'YYYY-MM-DD HH:NN:SS' in single quotes, which every engine here
// and the data sets' filter parser read whatever the locale.
String DriverDateLiteral(const String& ServerType, const Variant& Value);

}  // namespace vx::drvpkg
