// The dbExpress data driver, its commands and its connection provider.

#include "drivers/DBXDataDriverVx.h"

#include "platform/db/DBTypes.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

// Runs an in-memory table's SQL commands over dbExpress and publishes the classes for streaming. A
// command's Execute goes through one shared helper that is given the driver's provider and a
// fallback on the driver's own SQLConnection; the provider in turn runs commands on its inline
// connection or on the one assigned to it. Driver and provider hold connections they do not own as
// plain pointers, kept valid by free notifications. The inline connection belongs to the provider
// and refuses to open at run time unless that was allowed. Start-up and shut-down are counted and
// run from a static object at the end.
VX_IMPLEMENT_CLASS(TDBXCommandVx)
VX_IMPLEMENT_CLASS(TDBXDataDriverVx)
VX_IMPLEMENT_CLASS(TDBXInlineConnectionVx)
VX_IMPLEMENT_CLASS(TDBXConnectionProviderVx)

namespace {

// Held but not owned: nothing here deletes it, so whoever installs a service must keep it alive
// until it is replaced or cleared.
IConnectionProviderDesignServiceVx* GDBXDesignService = nullptr;

// The lambda gives the chosen data set its connection, whichever of the three component types the
// helper picks for the command.
Integer RunOnConnection(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof, TSQLConnection* Connection) {
  return drvpkg::ExecuteOnComponentSet<TSQLQuery, TSQLTable, TSQLStoredProc>(
      Command, Cursor, FreeOnEof, [Connection](TCustomSQLDataSet* D) { D->SetSQLConnection(Connection); });
}

}  // namespace

Integer DefaultExecuteDBXCommandVx(TCustomSQLDataDriverVx*, TCustomSQLCommandVx* Command, TDataSet*& Cursor,
                                   bool& FreeOnEof, bool& Processed, TSQLConnection* Connection) {
  // Set before the command runs, so it is already true if execution raises.
  Processed = true;
  return RunOnConnection(Command, Cursor, FreeOnEof, Connection);
}

TClass DBXServerSpecOperationsClass(const String& DriverName) {
  // Upper-casing makes the match independent of case: "Interbase" becomes "INTERBASE" and gives
  // the Interbase operations. An empty or unlisted name falls through to nullptr.
  const String U = UpperCase(DriverName);
  if (U == "INFORMIX") return TInfromixSpecOperationsVx::StaticClass();
  if (U == "DB2") return TDB2SpecOperationsVx::StaticClass();
  // "INTERBASE" and "MSSQL" are the names of those servers' own drivers;
  // without operations their new records would get no generator or identity.
  if (U == "INTRBASE" || U == "INTERBASE") return TInterbaseSpecOperationsVx::StaticClass();
  if (U == "ORACLE") return TOracleSpecOperationsVx::StaticClass();
  if (U == "SYBASE") return TSybaseSpecOperationsVx::StaticClass();
  if (U == "MSSQL") return TMSSQLSpecOperationsVx::StaticClass();
  return nullptr;
}

// ---------------------------------------------------------------------------
// Command

TDBXDataDriverVx* TDBXCommandVx::DataDriver() const {
  // The cast is unchecked, so a command of this class must be created for a TDBXDataDriverVx. The
  // result may be null, which Execute allows for.
  return static_cast<TDBXDataDriverVx*>(TCustomSQLCommandVx::DataDriver());
}

Integer TDBXCommandVx::Execute(TDataSet*& Cursor, bool& FreeOnEof) {
  TDBXDataDriverVx* Driver = DataDriver();
  // The lambda captures by reference, so the cursor and FreeOnEof it produces reach the caller's
  // own variables. Without a driver both the provider and the connection are passed as null.
  return drvpkg::ExecuteAfterProvider(this, Driver, Driver ? Driver->ConnectionProvider() : nullptr, Cursor, FreeOnEof,
                                      [&] { return RunOnConnection(this, Cursor, FreeOnEof, Driver ? Driver->SQLConnection() : nullptr); });
}

// ---------------------------------------------------------------------------
// Driver

TDBXDataDriverVx::TDBXDataDriverVx(TComponent* AOwner) : TAccessPackageDataDriverVx(AOwner) { CreateCommands(); }

TDBXDataDriverVx::~TDBXDataDriverVx() = default;

void TDBXDataDriverVx::SetConnectionProvider(TDBXConnectionProviderVx* Value) {
  if (Value == FConnectionProvider) return;
  if (FConnectionProvider) FConnectionProvider->RemoveFreeNotification(this);
  // The field is assigned before the other setter is called. That setter gets nullptr and so never
  // calls back, which ends the mutual clearing after one step; assigning nullptr here leaves
  // SQLConnection as it was.
  FConnectionProvider = Value;
  if (Value) {
    Value->FreeNotification(this);
    SetSQLConnection(nullptr);
  }
}

void TDBXDataDriverVx::SetSQLConnection(TSQLConnection* Value) {
  if (Value == FSQLConnection) return;
  if (FSQLConnection) FSQLConnection->RemoveFreeNotification(this);
  FSQLConnection = Value;
  if (Value) {
    Value->FreeNotification(this);
    // Mirror of SetConnectionProvider: a non-null connection drops the provider, while clearing
    // the connection leaves the provider alone.
    SetConnectionProvider(nullptr);
  }
}

TCustomSQLDataDriverVx* TDBXDataDriverVx::CreateDesignCopy() {
  // The copy has no owner component, and release hands it to the caller, who must free it. The
  // unique_ptr frees it if copying the settings raises.
  auto Copy = std::make_unique<TDBXDataDriverVx>(nullptr);
  Copy->SetConnectionProvider(FConnectionProvider);
  CopySettings(Copy.get(), this);
  return Copy.release();
}

std::unique_ptr<TCustomSQLCommandVx> TDBXDataDriverVx::CreateCommand() {
  // The typed accessors in the header cast to TDBXCommandVx without checking, so this must keep
  // returning that class or one derived from it.
  return std::make_unique<TDBXCommandVx>(this);
}

TServerSpecOperationsVx* TDBXDataDriverVx::InternalGetServerSpecOperations() {
  // Only the direct connection is consulted; with a provider in use FSQLConnection is null and the
  // result is nullptr.
  TClass Class = FSQLConnection ? DBXServerSpecOperationsClass(FSQLConnection->DriverName()) : nullptr;
  // The same class keeps the same object. If the driver name changes from "DB2" to "Oracle", the
  // DB2 object is destroyed and an Oracle one made, so callers must not keep the returned pointer
  // across such a change.
  if (FServerOperations && FServerOperations->ClassType() == Class) return FServerOperations.get();
  FServerOperations.reset();
  if (Class) FServerOperations.reset(dynamic_cast<TServerSpecOperationsVx*>(Class->Create()));
  return FServerOperations.get();
}

IConnectionProviderVx* TDBXDataDriverVx::GetConnectionProvider() { return FConnectionProvider; }

bool TDBXDataDriverVx::HaveDataConnection() {
  if (FSQLConnection && FSQLConnection->Connected()) return true;
  // A provider counts as a data connection even when it is closed, whereas a direct connection
  // counts only while it is open.
  if (FConnectionProvider) return true;
  return TAccessPackageDataDriverVx::HaveDataConnection();
}

void TDBXDataDriverVx::GetBackUpdatedValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command,
                                            TDataSet* ResDataSet) {
  TAccessPackageDataDriverVx::GetBackUpdatedValues(MemRec, Command, ResDataSet);
  // Runs after the inherited read-back, so the server operations work on a record that already
  // holds what that step fetched.
  DoServerSpecOperations(MemRec, Command, ResDataSet);
}

void TDBXDataDriverVx::Notification(TComponent* AComponent, TOperation Operation) {
  TAccessPackageDataDriverVx::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FSQLConnection) FSQLConnection = nullptr;
  // Going through the setter also withdraws this driver's free notification from the provider.
  if (AComponent == FConnectionProvider) SetConnectionProvider(nullptr);
}

TAccessConnection* TDBXDataDriverVx::DirectApplyConnection() { return FSQLConnection; }

// ---------------------------------------------------------------------------
// Inline connection

TDBXInlineConnectionVx::TDBXInlineConnectionVx(TComponent* AOwner) : TSQLConnection(AOwner) {
  SetSubComponent(true);
  SetName("DesignConection");
  // The provider is looked up on each event, not captured, so handlers assigned later are
  // honoured. They receive the inline connection as sender, not the provider.
  SetBeforeConnect([this](TObject*) {
    if (TDBXConnectionProviderVx* P = ConnectionProvider())
      if (P->InlineConnectionBeforeConnect()) P->InlineConnectionBeforeConnect()(this);
  });
  SetAfterConnect([this](TObject*) {
    if (TDBXConnectionProviderVx* P = ConnectionProvider())
      if (P->InlineConnectionAfterConnect()) P->InlineConnectionAfterConnect()(this);
  });
}

TDBXInlineConnectionVx::~TDBXInlineConnectionVx() = default;

TDBXConnectionProviderVx* TDBXInlineConnectionVx::ConnectionProvider() const {
  // Null when the owner is missing or is not a provider; the connect events are then skipped.
  return dynamic_cast<TDBXConnectionProviderVx*>(Owner());
}

bool TDBXInlineConnectionVx::RunTimeUseAllowed() const {
  return FUseAtRunTime || ComponentState().Contains(csDesigning);
}

// Without UseAtRunTime at run time, False is passed on, True while this connection loads is passed
// on too, True while only the owner loads is silently dropped, and True from code after loading
// raises.
void TDBXInlineConnectionVx::SetConnected(bool Value) {
  if (RunTimeUseAllowed() || !Value || ComponentState().Contains(csLoading)) {
    // While this connection loads the value is only remembered (and decided
    // on in Loaded); closing is always allowed.
    TSQLConnection::SetConnected(Value);
    return;
  }
  // The connected state a form stored stays ignored at run time.
  if (FInLoaded || (Owner() && Owner()->ComponentState().Contains(csLoading))) return;
  throw EDatabaseError(SDBXDesignConnectionAtRunTimeVx);
}

void TDBXInlineConnectionVx::Loaded() {
  // Marks the time in which the inherited Loaded may apply a remembered True, so that SetConnected
  // ignores it instead of raising. The guard clears the flag even when loading fails.
  FInLoaded = true;
  TScopeGuard Done([&] { FInLoaded = false; });
  TSQLConnection::Loaded();
}

// ---------------------------------------------------------------------------
// Provider

TDBXConnectionProviderVx::TDBXConnectionProviderVx(TComponent* AOwner) : TConnectionProviderVx(AOwner) {
  // Owned by the provider as a component, hence the raw pointer. It can be freed from outside, so
  // the methods below test it for null.
  FInlineConnection = new TDBXInlineConnectionVx(this);
  // The service is read once, here: installing one later does not affect providers that already
  // exist.
  if (GDBXDesignService) FDesignDataBase.reset(GDBXDesignService->CreateDesignDataBase(this));
}

TDBXConnectionProviderVx::~TDBXConnectionProviderVx() {
  // The field is cleared before the delete, so anything that asks the provider for its inline
  // connection during destruction finds none. Deleting it here, not in the base class, lets its
  // events still reach a complete provider.
  delete std::exchange(FInlineConnection, nullptr);
  FDesignDataBase.reset();
}

void TDBXConnectionProviderVx::SetSQLConnection(TSQLConnection* Value) {
  if (Value == FSQLConnection) return;
  // Asked for its removal so that a freed connection leaves no reference.
  if (FSQLConnection) FSQLConnection->RemoveFreeNotification(this);
  FSQLConnection = Value;
  if (Value) Value->FreeNotification(this);
}

void TDBXConnectionProviderVx::SetInlineConnection(TDBXInlineConnectionVx* Value) {
  // The argument is only a source for Assign; the provider keeps its own object and does not take
  // over the one passed in.
  if (FInlineConnection) FInlineConnection->Assign(Value);
}

Integer TDBXConnectionProviderVx::DefaultExecuteCommand(TCustomSQLDataDriverVx* SQLDataDriver,
                                                        TCustomSQLCommandVx* Command, TDataSet*& Cursor,
                                                        bool& FreeOnEof, bool& Processed) {
  const Integer Result =
      TConnectionProviderVx::DefaultExecuteCommand(SQLDataDriver, Command, Cursor, FreeOnEof, Processed);
  // The inherited step comes first, and once it reports the command as processed it is not run a
  // second time.
  if (Processed) return Result;
  if (TSQLConnection* C = CurrentTimeConnection())
    return DefaultExecuteDBXCommandVx(SQLDataDriver, Command, Cursor, FreeOnEof, Processed, C);
  // With no connection at all Processed stays false, which tells the caller that the command has
  // not been run.
  return Result;
}

bool TDBXConnectionProviderVx::UseAtDesignTime() {
  return ComponentState().Contains(csDesigning) && FInlineConnection && FInlineConnection->UseAtDesignTime();
}

TSQLConnection* TDBXConnectionProviderVx::CurrentTimeConnection() {
  // The inline connection is a component of the provider: code may free it.
  if (!FInlineConnection) return FSQLConnection;
  // Evaluated at each call, so a change to the inline connection's flags takes effect with the
  // next command.
  return drvpkg::InlineConnectionInUse(this, FInlineConnection) ? FInlineConnection : FSQLConnection;
}

void TDBXConnectionProviderVx::Loaded() {
  TConnectionProviderVx::Loaded();
  // The inline connection finishes loading after the provider. The provider may no longer be in
  // its loading state by then, which is why the inline connection keeps a flag of its own.
  if (FInlineConnection) FInlineConnection->Loaded();
}

void TDBXConnectionProviderVx::Notification(TComponent* AComponent, TOperation Operation) {
  TConnectionProviderVx::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FSQLConnection) FSQLConnection = nullptr;
  // Covers code that frees the inline connection itself; CurrentTimeConnection then falls back to
  // SQLConnection.
  if (AComponent == FInlineConnection) FInlineConnection = nullptr;
}

// ---------------------------------------------------------------------------
// Design service, published properties, start-up and shut-down

IConnectionProviderDesignServiceVx* DBXConnectionProviderDesignService() { return GDBXDesignService; }

IConnectionProviderDesignServiceVx* SetDBXConnectionProviderDesignService(IConnectionProviderDesignServiceVx* Value) {
  // Returns the previous service, so a caller can put it back afterwards.
  return std::exchange(GDBXDesignService, Value);
}

VX_PUBLISHED(TDBXCommandVx) {
  using C = TDBXCommandVx;
  Prop("Params", &C::Params, &C::SetParams);
  Prop("ParamCheck", &C::ParamCheck, &C::SetParamCheck).Default(true);
  Prop("CommandText", &C::CommandText, &C::SetCommandText);
  Prop("CommandType", &C::CommandType, &C::SetCommandType)
      .StoredFn([](TObject* O) { return static_cast<C*>(O)->IsCommandTypeStored(); });
}

VX_PUBLISHED(TDBXDataDriverVx) {
  using C = TDBXDataDriverVx;
  Prop("ConnectionProvider", &C::ConnectionProvider, &C::SetConnectionProvider);
  Prop("MacroVars", &C::MacroVars, &C::SetMacroVars);
  Prop("SQLConnection", &C::SQLConnection, &C::SetSQLConnection);
  Prop("SelectCommand", &C::SelectCommand, &C::SetSelectCommand);
  // The SQL text properties are published but not stored; the command objects are what a form
  // saves.
  Prop("SelectSQL", &C::SelectSQL, &C::SetSelectSQL).Stored(false);
  Prop("UpdateCommand", &C::UpdateCommand, &C::SetUpdateCommand);
  Prop("UpdateSQL", &C::UpdateSQL, &C::SetUpdateSQL).Stored(false);
  Prop("InsertCommand", &C::InsertCommand, &C::SetInsertCommand);
  Prop("InsertSQL", &C::InsertSQL, &C::SetInsertSQL).Stored(false);
  Prop("DeleteCommand", &C::DeleteCommand, &C::SetDeleteCommand);
  Prop("DeleteSQL", &C::DeleteSQL, &C::SetDeleteSQL).Stored(false);
  Prop("GetrecCommand", &C::GetrecCommand, &C::SetGetrecCommand);
  Prop("GetrecSQL", &C::GetrecSQL, &C::SetGetrecSQL).Stored(false);
  Prop("DynaSQLParams", &C::DynaSQLParams, &C::SetDynaSQLParams);
  Prop("ProviderDataSet", &C::ProviderDataSet, &C::SetProviderDataSet);
  Prop<String>("KeyFields", &C::KeyFields, &C::SetKeyFields);
  Prop("SpecParams", &C::SpecParams, &C::SetSpecParams);
  Event("OnExecuteCommand", &C::OnExecuteCommand, &C::SetOnExecuteCommand);
  Event("OnBuildDataStruct", &C::OnBuildDataStruct, &C::SetOnBuildDataStruct);
  Event("OnGetBackUpdatedValues", &C::OnGetBackUpdatedValues, &C::SetOnGetBackUpdatedValues);
  Event("OnProduceDataReader", &C::OnProduceDataReader, &C::SetOnProduceDataReader);
  Event("OnAssignFieldValue", &C::OnAssignFieldValue, &C::SetOnAssignFieldValue);
  Event("OnReadRecord", &C::OnReadRecord, &C::SetOnReadRecord);
  Event("OnRefreshRecord", &C::OnRefreshRecord, &C::SetOnRefreshRecord);
  Event("OnUpdateRecord", &C::OnUpdateRecord, &C::SetOnUpdateRecord);
  Event("OnAssignCommandParam", &C::OnAssignCommandParam, &C::SetOnAssignCommandParam);
  Event("OnUpdateError", &C::OnUpdateError, &C::SetOnUpdateError);
}

VX_PUBLISHED(TDBXInlineConnectionVx) {
  using C = TDBXInlineConnectionVx;
  // Both flags default to false, matching the fields' initial values, so a form that mentions
  // neither leaves the connection barred at run time.
  Prop("UseAtDesignTime", &C::UseAtDesignTime, &C::SetUseAtDesignTime).Default(false);
  Prop("UseAtRunTime", &C::UseAtRunTime, &C::SetUseAtRunTime).Default(false);
}

VX_PUBLISHED(TDBXConnectionProviderVx) {
  using C = TDBXConnectionProviderVx;
  Prop("SQLConnection", &C::SQLConnection, &C::SetSQLConnection);
  Prop("InlineConnection", &C::InlineConnection, &C::SetInlineConnection);
  Prop<String>("ServerType", &C::ServerType, &C::SetServerType);
  Event("OnExecuteCommand", &C::OnExecuteCommand, &C::SetOnExecuteCommand);
  Event("OnGetBackUpdatedValues", &C::OnGetBackUpdatedValues, &C::SetOnGetBackUpdatedValues);
  Event("OnGetServerSpecOperations", &C::OnGetServerSpecOperations, &C::SetOnGetServerSpecOperations);
  Event("OnUpdateRecord", &C::OnUpdateRecord, &C::SetOnUpdateRecord);
  Event("InlineConnectionBeforeConnect", &C::InlineConnectionBeforeConnect, &C::SetInlineConnectionBeforeConnect);
  Event("InlineConnectionAfterConnect", &C::InlineConnectionAfterConnect, &C::SetInlineConnectionAfterConnect);
}

namespace {

// Must stay defined before the unit object below: statics of one source file are constructed in
// order and destroyed in reverse, so the counter exists for both calls.
drvpkg::TUnitStartCountVx GDBXStart;

struct TDBXDataDriverVxUnit {
  TDBXDataDriverVxUnit() { DBXDataDriverVxInitialization(); }
  ~TDBXDataDriverVxUnit() { DBXDataDriverVxFinalization(); }
};
const TDBXDataDriverVxUnit GDBXDataDriverVxUnit;

}  // namespace

void DBXDataDriverVxInitialization() {
  // Counted, so explicit calls may be added to the one made by the unit object, provided each is
  // matched by a finalization.
  if (GDBXStart.Start())
    RegisterClasses({TDBXDataDriverVx::StaticClass(), TDBXConnectionProviderVx::StaticClass()});
}

void DBXDataDriverVxFinalization() {
  if (!GDBXStart.Stop()) return;
  UnRegisterClasses({TDBXDataDriverVx::StaticClass(), TDBXConnectionProviderVx::StaticClass()});
  // Providers created after this point get no design database.
  GDBXDesignService = nullptr;
}

}  // namespace vx
