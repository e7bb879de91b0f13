// The InterBase Express data driver, its commands and its connection provider.

#include "drivers/IBXDataDriverVx.h"

#include "platform/access/IBDatabase.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

// Connects the data driver framework to TIBDatabase. A command's Execute offers itself to the
// driver's provider first and otherwise runs on the driver's own database; both ways end in
// RunOnDatabase, which creates the query, table or procedure component. The provider picks its
// inline database or the assigned one anew on each call, for commands and transactions alike.
// Published property tables and a counted class registration at load and unload complete the unit.
VX_IMPLEMENT_CLASS(TIBXCommandVx)
VX_IMPLEMENT_CLASS(TIBXDataDriverVx)
VX_IMPLEMENT_CLASS(TIBXInlineConnectionVx)
VX_IMPLEMENT_CLASS(TIBXConnectionProviderVx)

namespace {

// Shared by all providers and not owned here: it is replaced or set to null, but never deleted.
IConnectionProviderDesignServiceVx* GIBXDesignService = nullptr;

// TIBCustomDataSet serves as the common type of the three components, so one lambda can bind
// whichever of them the command type calls for.
Integer RunOnDatabase(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof, TIBDatabase* Database) {
  // No transaction is set: the data sets use the database's default one.
  return drvpkg::ExecuteOnComponentSet<TIBQuery, TIBTable, TIBStoredProc>(
      Command, Cursor, FreeOnEof, [Database](TIBCustomDataSet* D) { D->SetDatabase(Database); });
}

}  // namespace

// ---------------------------------------------------------------------------
// Commands

Integer DefaultExecuteIBXCommandVx(TCustomSQLDataDriverVx*, TCustomSQLCommandVx* Command, TDataSet*& Cursor,
                                   bool& FreeOnEof, bool& Processed, TIBDatabase* Database) {
  // Set before the run, so the command counts as taken even when its execution raises.
  Processed = true;
  return RunOnDatabase(Command, Cursor, FreeOnEof, Database);
}

void DefaultUpdateIBXRecordVx(TCustomSQLDataDriverVx*, TMemTableDataVx*, TMemoryRecordVx*, bool&, TIBDatabase*) {}

// The cast is unchecked: a TIBXCommandVx must be created with a TIBXDataDriverVx as its driver, or
// with null, which stays null.
TIBXDataDriverVx* TIBXCommandVx::DataDriver() const {
  return static_cast<TIBXDataDriverVx*>(TCustomSQLCommandVx::DataDriver());
}

// Works without a driver too: provider and database are then null, and the command goes straight
// to RunOnDatabase. With a provider, the lambda runs only if the provider leaves Processed False.
Integer TIBXCommandVx::Execute(TDataSet*& Cursor, bool& FreeOnEof) {
  TIBXDataDriverVx* Driver = DataDriver();
  return drvpkg::ExecuteAfterProvider(this, Driver, Driver ? Driver->ConnectionProvider() : nullptr, Cursor, FreeOnEof,
                                      [&] { return RunOnDatabase(this, Cursor, FreeOnEof, Driver ? Driver->Database() : nullptr); });
}

// ---------------------------------------------------------------------------
// Driver

TIBXDataDriverVx::TIBXDataDriverVx(TComponent* AOwner)
    : TAccessPackageDataDriverVx(AOwner), FInterbaseOperations(std::make_unique<TInterbaseSpecOperationsVx>()) {
  // Called from this constructor because virtual calls made here reach this class's CreateCommand;
  // from a base constructor they would not.
  CreateCommands();
}

TIBXDataDriverVx::~TIBXDataDriverVx() = default;

// This setter and SetDatabase call each other to keep at most one of the two references set. The
// recursion ends because the inner call passes null, and null never clears the other side. With
// database D set, assigning provider P stores P, then SetDatabase(nullptr) drops D and returns.
void TIBXDataDriverVx::SetConnectionProvider(TIBXConnectionProviderVx* Value) {
  if (Value == FConnectionProvider) return;
  if (FConnectionProvider) FConnectionProvider->RemoveFreeNotification(this);
  FConnectionProvider = Value;
  if (Value) {
    // Asks to be told when the provider is freed; Notification then clears the reference, which
    // would otherwise dangle.
    Value->FreeNotification(this);
    SetDatabase(nullptr);
  }
}

void TIBXDataDriverVx::SetDatabase(TIBDatabase* Value) {
  if (Value == FDatabase) return;
  if (FDatabase) FDatabase->RemoveFreeNotification(this);
  FDatabase = Value;
  if (Value) {
    Value->FreeNotification(this);
    SetConnectionProvider(nullptr);
  }
}

// The unique_ptr frees the half-made copy if copying the settings raises. The copy has no
// component owner, so the caller must free the result.
TCustomSQLDataDriverVx* TIBXDataDriverVx::CreateDesignCopy() {
  auto Copy = std::make_unique<TIBXDataDriverVx>(nullptr);
  Copy->SetConnectionProvider(FConnectionProvider);
  CopySettings(Copy.get(), this);
  return Copy.release();
}

std::unique_ptr<TCustomSQLCommandVx> TIBXDataDriverVx::CreateCommand() {
  return std::make_unique<TIBXCommandVx>(this);
}

IConnectionProviderVx* TIBXDataDriverVx::GetConnectionProvider() { return FConnectionProvider; }

// A directly assigned database counts only while it is open, but a provider counts as soon as it
// is assigned, without asking whether its database is connected.
bool TIBXDataDriverVx::HaveDataConnection() {
  if (FDatabase && FDatabase->Connected()) return true;
  if (FConnectionProvider) return true;
  return TAccessPackageDataDriverVx::HaveDataConnection();
}

void TIBXDataDriverVx::GetBackUpdatedValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command,
                                            TDataSet* ResDataSet) {
  TAccessPackageDataDriverVx::GetBackUpdatedValues(MemRec, Command, ResDataSet);
  // Has to follow the inherited call, so that descendants find the values already read back into
  // the record.
  DoServerSpecOperations(MemRec, Command, ResDataSet);
}

void TIBXDataDriverVx::Notification(TComponent* AComponent, TOperation Operation) {
  TAccessPackageDataDriverVx::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Cleared directly, not through SetDatabase, which would still call RemoveFreeNotification on
  // the database being removed.
  if (AComponent == FDatabase) FDatabase = nullptr;
  if (AComponent == FConnectionProvider) SetConnectionProvider(nullptr);
}

// Null while a provider is set, since the setters exclude one another; FDirectApply.Start then
// answers False.
TAccessConnection* TIBXDataDriverVx::DirectApplyConnection() { return FDatabase; }

// ---------------------------------------------------------------------------
// Inline connection

TIBXInlineConnectionVx::TIBXInlineConnectionVx(TIBXConnectionProviderVx* AConnectionProvider)
    : TCustomInlineConnectionVx(AConnectionProvider), FProvider(AConnectionProvider) {
  // The provider becomes component owner of both objects, yet the destructor below deletes them,
  // so this object has to be destroyed while the provider still exists.
  FDataBase = new TIBDatabase(AConnectionProvider);
  // No login dialog appears, so user name and password have to be supplied through Params.
  FDataBase->SetLoginPrompt(false);
  FTransaction = new TIBTransaction(AConnectionProvider);
  // Needed because RunOnDatabase gives its data sets no transaction; they rely on the database's
  // default one.
  FDataBase->SetDefaultTransaction(FTransaction);
  // Looks the provider's event up when the database connects, so a handler assigned later is still
  // called. It must not be read in this constructor: the provider is then still being built, and
  // its event members come after FInlineConnection. The handler receives this inline connection as
  // sender, not the inner database.
  FDataBase->SetBeforeConnect([this](TObject*) {
    if (FProvider && FProvider->InlineConnectionBeforeConnect()) FProvider->InlineConnectionBeforeConnect()(this);
  });
  FDataBase->SetAfterConnect([this](TObject*) {
    if (FProvider && FProvider->InlineConnectionAfterConnect()) FProvider->InlineConnectionAfterConnect()(this);
  });
}

TIBXInlineConnectionVx::~TIBXInlineConnectionVx() {
  // The database goes first, while the transaction it refers to as its default still exists.
  delete FDataBase;
  delete FTransaction;
}

// The accessors from here on forward to the inner database and keep no copy, so a change made on
// DataBase() directly shows up here as well.
const String& TIBXInlineConnectionVx::DatabaseName() const { return FDataBase->DatabaseName(); }
void TIBXInlineConnectionVx::SetDatabaseName(const String& Value) { FDataBase->SetDatabaseName(Value); }
TStrings* TIBXInlineConnectionVx::Params() const { return FDataBase->Params(); }
void TIBXInlineConnectionVx::SetParams(TStrings* Value) { FDataBase->SetParams(Value); }
Integer TIBXInlineConnectionVx::SQLDialect() const { return FDataBase->SQLDialect(); }
void TIBXInlineConnectionVx::SetSQLDialect(Integer Value) { FDataBase->SetSQLDialect(Value); }
bool TIBXInlineConnectionVx::GetConnected() { return FDataBase->Connected(); }
// Really opens or closes the inner database, so setting True can raise when the connection fails.
void TIBXInlineConnectionVx::SetDesignConnected(bool Value) { FDataBase->SetConnected(Value); }

// ---------------------------------------------------------------------------
// Provider

TIBXConnectionProviderVx::TIBXConnectionProviderVx(TComponent* AOwner)
    : TConnectionProviderVx(AOwner), FInlineConnection(std::make_unique<TIBXInlineConnectionVx>(this)) {
  // The service is asked only once, at construction; a provider created before the service was set
  // keeps no design database.
  if (GIBXDesignService) FDesignDataBase.reset(GIBXDesignService->CreateDesignDataBase(this));
}

TIBXConnectionProviderVx::~TIBXConnectionProviderVx() {
  // Freed explicitly because members are destroyed in reverse order of declaration: left to that,
  // the two connect events would go before the inline connection whose handlers read them.
  FInlineConnection.reset();
  FDesignDataBase.reset();
}

// Independent of the inline connection: the assigned database is kept but stays unused as long as
// CurrentTimeDatabase picks the inline one.
void TIBXConnectionProviderVx::SetDatabase(TIBDatabase* Value) {
  if (Value == FDatabase) return;
  // Asked for its removal so that a freed database leaves no reference.
  if (FDatabase) FDatabase->RemoveFreeNotification(this);
  FDatabase = Value;
  if (Value) Value->FreeNotification(this);
}

// Passes the settings to the existing object through Assign and does not take Value over, so a
// pointer obtained from InlineConnection() stays valid for the provider's lifetime.
void TIBXConnectionProviderVx::SetInlineConnection(TIBXInlineConnectionVx* Value) { FInlineConnection->Assign(Value); }

Integer TIBXConnectionProviderVx::DefaultExecuteCommand(TCustomSQLDataDriverVx* SQLDataDriver,
                                                        TCustomSQLCommandVx* Command, TDataSet*& Cursor,
                                                        bool& FreeOnEof, bool& Processed) {
  const Integer Result =
      TConnectionProviderVx::DefaultExecuteCommand(SQLDataDriver, Command, Cursor, FreeOnEof, Processed);
  // The inherited step comes first and may take the command; running it again below would execute
  // the statement twice.
  if (Processed) return Result;
  // Without a current database Processed stays False, which tells the caller that the command has
  // not run.
  if (TIBDatabase* D = CurrentTimeDatabase())
    return DefaultExecuteIBXCommandVx(SQLDataDriver, Command, Cursor, FreeOnEof, Processed, D);
  return Result;
}

bool TIBXConnectionProviderVx::UseDesignDatabase() {
  return ComponentState().Contains(csDesigning) && FInlineConnection->UseAtDesignTime();
}

// Only the flag of the present mode counts. While designing with UseAtDesignTime False and
// UseAtRunTime True, the result is FDatabase, and that may be null.
TIBDatabase* TIBXConnectionProviderVx::CurrentTimeDatabase() {
  return drvpkg::InlineConnectionInUse(this, FInlineConnection.get()) ? FInlineConnection->DataBase() : FDatabase;
}

// Uses the same choice as command execution, so statements and their transaction meet on one
// database. It is made anew for each step: leave Database and the inline flags unchanged between
// start and commit.
TAccessConnection* TIBXConnectionProviderVx::CurrentConnection() { return CurrentTimeDatabase(); }

void TIBXConnectionProviderVx::Notification(TComponent* AComponent, TOperation Operation) {
  TConnectionProviderVx::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDatabase) FDatabase = nullptr;
}

// ---------------------------------------------------------------------------
// Design service, published properties, start-up and shut-down

IConnectionProviderDesignServiceVx* IBXConnectionProviderDesignService() { return GIBXDesignService; }

IConnectionProviderDesignServiceVx* SetIBXConnectionProviderDesignService(IConnectionProviderDesignServiceVx* Value) {
  // The previous service is returned so that a caller can put it back later; providers that
  // already exist are not touched.
  return std::exchange(GIBXDesignService, Value);
}

VX_PUBLISHED(TIBXCommandVx) {
  using C = TIBXCommandVx;
  Prop("Params", &C::Params, &C::SetParams);
  // Default only tells streaming which value to leave out; it does not set the property, so a new
  // command has to start with the same value.
  Prop("ParamCheck", &C::ParamCheck, &C::SetParamCheck).Default(true);
  Prop("CommandText", &C::CommandText, &C::SetCommandText);
  // Whether the type is written to the stream is decided for each command by IsCommandTypeStored,
  // not by a fixed default.
  Prop("CommandType", &C::CommandType, &C::SetCommandType)
      .StoredFn([](TObject* O) { return static_cast<C*>(O)->IsCommandTypeStored(); });
}

VX_PUBLISHED(TIBXDataDriverVx) {
  using C = TIBXDataDriverVx;
  // ConnectionProvider and Database clear each other through their setters, so at most one of them
  // is non-null when the driver is saved. A null read for one leaves the other alone.
  Prop("ConnectionProvider", &C::ConnectionProvider, &C::SetConnectionProvider);
  Prop("Database", &C::Database, &C::SetDatabase);
  Prop("MacroVars", &C::MacroVars, &C::SetMacroVars);
  Prop("SelectCommand", &C::SelectCommand, &C::SetSelectCommand);
  // The SQL text properties are not streamed, unlike the command objects published beside them.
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

VX_PUBLISHED(TIBXInlineConnectionVx) {
  using C = TIBXInlineConnectionVx;
  Prop("Connected", &C::Connected, &C::SetConnected).Default(false);
  Prop<String>("DatabaseName", &C::DatabaseName, &C::SetDatabaseName);
  Prop("Params", &C::Params, &C::SetParams);
  // A dialect of 3 is left out of the stream and 1 is written, so a new inner database must itself
  // begin with 3 for the setting to survive saving and loading.
  Prop("SQLDialect", &C::SQLDialect, &C::SetSQLDialect).Default(3);
  Prop("UseAtDesignTime", &C::UseAtDesignTime, &C::SetUseAtDesignTime).Default(false);
  Prop("UseAtRunTime", &C::UseAtRunTime, &C::SetUseAtRunTime).Default(false);
}

VX_PUBLISHED(TIBXConnectionProviderVx) {
  using C = TIBXConnectionProviderVx;
  Prop("Database", &C::Database, &C::SetDatabase);
  Prop("InlineConnection", &C::InlineConnection, &C::SetInlineConnection);
  // Not stored, since the getter returns a constant and the setter ignores what it is given.
  Prop<String>("ServerType", &C::ServerType, &C::SetServerType).Stored(false);
  Event("OnExecuteCommand", &C::OnExecuteCommand, &C::SetOnExecuteCommand);
  Event("OnGetBackUpdatedValues", &C::OnGetBackUpdatedValues, &C::SetOnGetBackUpdatedValues);
  Event("OnGetServerSpecOperations", &C::OnGetServerSpecOperations, &C::SetOnGetServerSpecOperations);
  Event("OnUpdateRecord", &C::OnUpdateRecord, &C::SetOnUpdateRecord);
  // Published on the provider although the inner database triggers them; the lambdas set in the
  // inline connection's constructor pass them on.
  Event("InlineConnectionBeforeConnect", &C::InlineConnectionBeforeConnect, &C::SetInlineConnectionBeforeConnect);
  Event("InlineConnectionAfterConnect", &C::InlineConnectionAfterConnect, &C::SetInlineConnectionAfterConnect);
}

namespace {

// Defined ahead of GIBXDataDriverVxUnit, whose constructor already counts with it; objects of one
// source file are initialized in order of definition.
drvpkg::TUnitStartCountVx GIBXStart;

struct TIBXDataDriverVxUnit {
  TIBXDataDriverVxUnit() { IBXDataDriverVxInitialization(); }
  ~TIBXDataDriverVxUnit() { IBXDataDriverVxFinalization(); }
};
// Exists for its constructor and destructor alone, which tie registration to the loading and
// unloading of the library.
const TIBXDataDriverVxUnit GIBXDataDriverVxUnit;

}  // namespace

void IBXDataDriverVxInitialization() {
  // Loading raises the count from 0 to 1 and registers. A further explicit call makes it 2 and
  // does nothing, and then two shut-downs are needed before the classes are removed.
  if (GIBXStart.Start())
    RegisterClasses({TIBXDataDriverVx::StaticClass(), TIBXConnectionProviderVx::StaticClass()});
}

void IBXDataDriverVxFinalization() {
  // Also returns when the count is already 0, so a surplus shut-down neither unregisters again nor
  // drives the count negative.
  if (!GIBXStart.Stop()) return;
  UnRegisterClasses({TIBXDataDriverVx::StaticClass(), TIBXConnectionProviderVx::StaticClass()});
  // Drops the reference without freeing the service, which belongs to whoever set it.
  GIBXDesignService = nullptr;
}

}  // namespace vx
