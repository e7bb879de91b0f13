// Helpers the InterBase Express, dbExpress and BDE driver units share.

#include "drivers/DriverPackagesVxInternal.h"

#include <utility>

#include "dbgrid/DBUtilsVx.h"
#include "platform/db/DBTypes.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"

namespace vx::drvpkg {

// Runs transaction steps for the drivers: free functions act on the connection they are given,
// TProviderTransactionsVx looks its connection up for each call, and TDirectApplyTransactionVx
// remembers one connection from Start until Commit or Rollback. TAccessPackageDataDriverVx calls
// the base class's apply step and then the same step of its FDirectApply. FDirectApply holds a
// connection only after its own Start, so for an apply through a provider its steps do nothing. A
// date literal builder for filter texts closes the file.
inline constexpr const char* SNoConnectionForTransactionVx = "The connection provider has no connection for a transaction";

void StartConnectionTransaction(TAccessConnection* Connection) {
  Connection->CheckEngine();
  Connection->StartTransaction();
}

// A null connection answers False here, so InTransaction can be asked of a provider without a
// connection, while the other steps go through Required and raise.
bool ConnectionInTransaction(TAccessConnection* Connection) { return Connection && Connection->InTransaction(); }

void CommitConnection(TAccessConnection* Connection) { Connection->Commit(); }

void RollbackConnection(TAccessConnection* Connection) {
  if (Connection->Connected()) Connection->Rollback();
}

// Goes straight to the engine without CheckEngine, so the connection must already be open with a
// transaction running.
void ConnectionSavepoint(TAccessConnection* Connection, const String& Name) { Connection->Engine()->Savepoint(Name); }

void ReleaseConnectionSavepoint(TAccessConnection* Connection, const String& Name) {
  Connection->Engine()->ReleaseSavepoint(Name);
}

void RollbackConnectionToSavepoint(TAccessConnection* Connection, const String& Name) {
  Connection->Engine()->RollbackToSavepoint(Name);
}

TAccessConnection* TProviderTransactionsVx::Required() {
  TAccessConnection* C = CurrentConnection();
  if (!C) throw EDatabaseError(SNoConnectionForTransactionVx);
  return C;
}

// Savepoint names of the apply loop.
inline constexpr const char* SDirectApplySavepointVx = "VX_APPLY_UPDATES";
inline constexpr const char* SDirectRecordSavepointVx = "VX_APPLY_RECORD";

bool TDirectApplyTransactionVx::Start(TAccessConnection* Connection) {
  FConnection = Connection;
  if (!FConnection) return false;
  // Decided once and kept for Commit and Rollback: a transaction already running belongs to the
  // application and must not be ended here, so only a savepoint is set inside it.
  FOwnTransaction = !FConnection->InTransaction();
  if (FOwnTransaction)
    StartConnectionTransaction(FConnection);
  else
    ConnectionSavepoint(FConnection, SDirectApplySavepointVx);
  return true;
}

void TDirectApplyTransactionVx::Commit() {
  if (!FConnection) return;
  if (FOwnTransaction)
    FConnection->Commit();
  else
    ReleaseConnectionSavepoint(FConnection, SDirectApplySavepointVx);
  // Cleared only after the commit or release succeeded; if that raises, FConnection is still set
  // and Rollback can undo the work.
  FConnection = nullptr;
}

void TDirectApplyTransactionVx::Rollback() {
  // Emptied before anything can raise, so a second Rollback, or one after a finished Commit, does
  // nothing.
  TAccessConnection* C = std::exchange(FConnection, nullptr);
  if (!C || !C->Connected()) return;
  if (FOwnTransaction) {
    if (C->InTransaction()) C->Rollback();
  } else {
    // Rolling back to a savepoint leaves it defined, so it is released afterwards; the
    // application's transaction stays open.
    RollbackConnectionToSavepoint(C, SDirectApplySavepointVx);
    ReleaseConnectionSavepoint(C, SDirectApplySavepointVx);
  }
}

void TDirectApplyTransactionVx::RecordStart() {
  if (FConnection) ConnectionSavepoint(FConnection, SDirectRecordSavepointVx);
}

void TDirectApplyTransactionVx::RecordRelease() {
  if (FConnection) ReleaseConnectionSavepoint(FConnection, SDirectRecordSavepointVx);
}

void TDirectApplyTransactionVx::RecordRollback() {
  if (!FConnection) return;
  RollbackConnectionToSavepoint(FConnection, SDirectRecordSavepointVx);
  ReleaseConnectionSavepoint(FConnection, SDirectRecordSavepointVx);
}

}  // namespace vx::drvpkg

namespace vx {

VX_IMPLEMENT_CLASS(TAccessPackageDataDriverVx)

void TAccessPackageDataDriverVx::DoServerSpecOperations(TMemoryRecordVx*, TCustomSQLCommandVx*, TDataSet*) {}

// Through a provider its transactions apply; a driver on its own
// connection applies in a transaction of that connection, unless the
// application's handler runs the statements.
bool TAccessPackageDataDriverVx::ApplyTransactionStart() {
  // FDirectApply is not started on this path, so its FConnection stays null and the later commit,
  // rollback and record steps pass through it without effect.
  if (GetConnectionProvider() || ResolveToDataSet()) return TBaseSQLDataDriverVx::ApplyTransactionStart();
  if (drvpkg::HandlerRunsStatements(this)) return false;
  return FDirectApply.Start(DirectApplyConnection());
}

void TAccessPackageDataDriverVx::ApplyTransactionCommit() {
  TBaseSQLDataDriverVx::ApplyTransactionCommit();
  FDirectApply.Commit();
}

void TAccessPackageDataDriverVx::ApplyTransactionRollback() {
  TBaseSQLDataDriverVx::ApplyTransactionRollback();
  FDirectApply.Rollback();
}

void TAccessPackageDataDriverVx::ApplyRecordSavepointStart(TMemoryRecordVx* MemRec) {
  TBaseSQLDataDriverVx::ApplyRecordSavepointStart(MemRec);
  FDirectApply.RecordStart();
}

void TAccessPackageDataDriverVx::ApplyRecordSavepointRelease(TMemoryRecordVx* MemRec) {
  TBaseSQLDataDriverVx::ApplyRecordSavepointRelease(MemRec);
  FDirectApply.RecordRelease();
}

void TAccessPackageDataDriverVx::ApplyRecordSavepointRollback(TMemoryRecordVx* MemRec) {
  TBaseSQLDataDriverVx::ApplyRecordSavepointRollback(MemRec);
  FDirectApply.RecordRollback();
}

}  // namespace vx

namespace vx::drvpkg {

String DriverDateLiteral(const String& ServerType, const Variant& Value) {
  // The comparison ignores case: "Oracle" becomes "ORACLE" and takes the server's own form, while
  // "Interbase" matches none of the three and gets the quoted text.
  const String Type = UpperCase(ServerType);
  if (Type == "MSSQL" || Type == "ORACLE" || Type == "MSACCESS") return DateValueToDataBaseSQLString(Type, Value);
  // In this format "nn" stands for minutes, because "mm" is the month.
  return QuotedStr(FormatDateTime("yyyy-mm-dd hh:nn:ss", VarToDateTime(Value)));
}

}  // namespace vx::drvpkg
