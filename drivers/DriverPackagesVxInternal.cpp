// Helpers the InterBase Express, dbExpress and BDE driver units share.

#include "drivers/DriverPackagesVxInternal.h"

#include <utility>

#include "dbgrid/DBUtilsVx.h"
#include "platform/db/DBTypes.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"

namespace vx::drvpkg {

inline constexpr const char* SNoConnectionForTransactionVx = "The connection provider has no connection for a transaction";

void StartConnectionTransaction(TAccessConnection* Connection) {
  Connection->CheckEngine();
  Connection->StartTransaction();
}

bool ConnectionInTransaction(TAccessConnection* Connection) { return Connection && Connection->InTransaction(); }

void CommitConnection(TAccessConnection* Connection) { Connection->Commit(); }

void RollbackConnection(TAccessConnection* Connection) {
  if (Connection->Connected()) Connection->Rollback();
}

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
  FConnection = nullptr;
}

void TDirectApplyTransactionVx::Rollback() {
  TAccessConnection* C = std::exchange(FConnection, nullptr);
  if (!C || !C->Connected()) return;
  if (FOwnTransaction) {
    if (C->InTransaction()) C->Rollback();
  } else {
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

String DriverDateLiteral(const String& ServerType, const Variant& Value) {
  const String Type = UpperCase(ServerType);
  if (Type == "MSSQL" || Type == "ORACLE" || Type == "MSACCESS") return DateValueToDataBaseSQLString(Type, Value);
  return QuotedStr(FormatDateTime("yyyy-mm-dd hh:nn:ss", VarToDateTime(Value)));
}

}  // namespace vx::drvpkg
