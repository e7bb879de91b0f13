// The BDE data driver, its commands and its connection provider.

#include "drivers/BDEDataDriverVx.h"

#include "platform/access/DBTables.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Forms.h"

namespace vx {

// Runs a data driver's SQL commands through the BDE, either on a database name held by the driver
// or through a connection provider. A command goes first to the provider, which picks its inline
// database or its assigned one; otherwise it runs on the driver's own name. Both routes end in
// RunOnDatabaseName, which points a query, table or stored procedure at that name. The database
// type reported by the engine selects the server-specific operations, looked up in one table that
// driver and provider share. Start-up registers the driver and provider classes, and shut-down
// takes them back and drops the design service.
VX_IMPLEMENT_CLASS(TBDECommandVx)
VX_IMPLEMENT_CLASS(TBDEDataDriverVx)
VX_IMPLEMENT_CLASS(TBDEInlineConnectionVx)
VX_IMPLEMENT_CLASS(TBDEConnectionProviderVx)

namespace {

// Not owned here: it is replaced through SetBDEConnectionProviderDesignService and set to null at
// finalization. While it is null, new providers get no design database.
IConnectionProviderDesignServiceVx* GBDEDesignService = nullptr;

// The three template arguments are the data set classes for the kinds of command. The callback
// sets the database name on the data set, so the same code serves an alias, a driver's name or a
// provider's database.
Integer RunOnDatabaseName(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof, const String& Name) {
  return drvpkg::ExecuteOnComponentSet<TQuery, TTable, TStoredProc>(
      Command, Cursor, FreeOnEof, [&Name](TDBDataSet* D) { D->SetDatabaseName(Name); });
}

// One engine database type with its operations class and its server type name. DbType is compared
// with the szDbType text that the engine returns.
struct TDbTypeEntry {
  const char* DbType;
  // A function rather than a stored class, so StaticClass is called at lookup and not while the
  // table is being initialized. It may return null: MSACCESS has a server type name but no
  // operations class.
  TClass (*OperationsClass)();
  // The provider passes this text to FindServerTypeClass and compares it with ServerTypeNameOf, so
  // its spelling is part of the lookup, "Infromix" included.
  const char* ServerType;
};

// In the order the database types are compared.
const TDbTypeEntry DbTypes[] = {
    {"INFORMIX", [] { return TInfromixSpecOperationsVx::StaticClass(); }, "Infromix"},
    {"DB2", [] { return TDB2SpecOperationsVx::StaticClass(); }, "DB2"},
    {"INTRBASE", [] { return TInterbaseSpecOperationsVx::StaticClass(); }, "Interbase"},
    {"ORACLE", [] { return TOracleSpecOperationsVx::StaticClass(); }, "Oracle"},
    {"SYBASE", [] { return TSybaseSpecOperationsVx::StaticClass(); }, "Sybase"},
    {"SQL Server", [] { return TMSSQLSpecOperationsVx::StaticClass(); }, "MSSQL"},
    {"MSACCESS", [] { return TClass(nullptr); }, "MSAccess"},
};

// The whole name must be equal. "INTRBASE" finds the Interbase entry, while a type outside the
// table gives null, which callers turn into a null class or an empty name.
const TDbTypeEntry* DbTypeEntry(const String& DbType) {
  for (const TDbTypeEntry& E : DbTypes)
    if (DbType == E.DbType) return &E;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Descriptions

bool GetBDEDatabaseDescription(const String& DatabaseName, TDBDescription& Description) {
  // The engine takes the name in the OEM code page; the conversion is the
  // identity here.
  DBDesc Desc;
  // On failure Description is left untouched, so callers must test the result before reading it.
  if (DbiGetDatabaseDesc(DatabaseName, &Desc) != DBIERR_NONE) return false;
  Description.szName = Desc.szName;
  Description.szText = Desc.szText;
  Description.szPhyName = Desc.szPhyName;
  Description.szDbType = Desc.szDbType;
  return true;
}

// Null has two meanings here: the type is not in the table, or it is listed without an operations
// class. BDEServerTypeName tells them apart, giving an empty string for the first and "MSAccess"
// for the second.
TClass BDEServerSpecOperationsClass(const String& DbType) {
  const TDbTypeEntry* E = DbTypeEntry(DbType);
  return E ? E->OperationsClass() : nullptr;
}

String BDEServerTypeName(const String& DbType) {
  const TDbTypeEntry* E = DbTypeEntry(DbType);
  return E ? String(E->ServerType) : String();
}

// ---------------------------------------------------------------------------
// Command

Integer DefaultExecuteBDECommandVx(TCustomSQLDataDriverVx*, TCustomSQLCommandVx* Command, TDataSet*& Cursor,
                                   bool& FreeOnEof, bool& Processed, const String& DatabaseName) {
  // Set before the run, so the command counts as processed whatever the run returns, and also when
  // it throws.
  Processed = true;
  return RunOnDatabaseName(Command, Cursor, FreeOnEof, DatabaseName);
}

// The cast is unchecked, so a command of this class must belong to a TBDEDataDriverVx or to no
// driver. CreateCommand keeps to this by passing the driver itself.
TBDEDataDriverVx* TBDECommandVx::DataDriver() const {
  return static_cast<TBDEDataDriverVx*>(TCustomSQLCommandVx::DataDriver());
}

// The provider gets the first chance, and the lambda is the fallback on the driver's own database
// name. A command without a driver is allowed: it has a null provider and an empty database name.
Integer TBDECommandVx::Execute(TDataSet*& Cursor, bool& FreeOnEof) {
  TBDEDataDriverVx* Driver = DataDriver();
  return drvpkg::ExecuteAfterProvider(this, Driver, Driver ? Driver->ConnectionProvider() : nullptr, Cursor, FreeOnEof,
                                      [&] { return RunOnDatabaseName(this, Cursor, FreeOnEof, Driver ? Driver->DatabaseName() : String()); });
}

// ---------------------------------------------------------------------------
// Driver

TBDEDataDriverVx::TBDEDataDriverVx(TComponent* AOwner) : TAccessPackageDataDriverVx(AOwner) { CreateCommands(); }

TBDEDataDriverVx::~TBDEDataDriverVx() = default;

// The provider is referenced, not owned. The free notification lets Notification clear the
// reference when the provider is destroyed first.
void TBDEDataDriverVx::SetConnectionProvider(TBDEConnectionProviderVx* Value) {
  if (Value == FConnectionProvider) return;
  if (FConnectionProvider) FConnectionProvider->RemoveFreeNotification(this);
  FConnectionProvider = Value;
  if (Value) {
    Value->FreeNotification(this);
    // A provider and a database name are alternatives. HaveDataConnection tests the name first, so
    // a leftover name would hide the new provider. Setting the provider to null leaves the name as
    // it is.
    FDatabaseName.clear();
  }
}

// An empty or unknown session name falls back to the default session.
TSession* TBDEDataDriverVx::DBSession() const {
  TSession* S = Sessions().FindSession(FSessionName);
  return S ? S : Session();
}

TCustomSQLDataDriverVx* TBDEDataDriverVx::CreateDesignCopy() {
  auto Copy = std::make_unique<TBDEDataDriverVx>(nullptr);
  // Set before CopySettings because a non-null provider clears the copy's database name; done
  // afterwards, it could wipe a name that had just been copied.
  Copy->SetConnectionProvider(FConnectionProvider);
  CopySettings(Copy.get(), this);
  // The copy has no owner, so the caller must free it.
  return Copy.release();
}

std::unique_ptr<TCustomSQLCommandVx> TBDEDataDriverVx::CreateCommand() {
  return std::make_unique<TBDECommandVx>(this);
}

TServerSpecOperationsVx* TBDEDataDriverVx::InternalGetServerSpecOperations() {
  // Each record asks several times; the engine's description is read once
  // per apply.
  if (FApplying && FApplyOperationsChosen) return FServerOperations.get();
  // Marked before the engine is asked, so a failed read counts too: the remaining records of that
  // apply get the same operations without another attempt. Outside an apply the flag stays false
  // and every call reads the description again.
  FApplyOperationsChosen = FApplying;
  TDBDescription Desc;
  // When the engine cannot describe the database, the operations chosen earlier stay in force.
  if (!GetBDEDatabaseDescription(FDatabaseName, Desc)) return FServerOperations.get();
  TClass Class = BDEServerSpecOperationsClass(Desc.szDbType);
  // An object of the right class is kept, so pointers handed out earlier stay valid as long as the
  // database type does not change.
  if (FServerOperations && FServerOperations->ClassType() == Class) return FServerOperations.get();
  // Dropped even when no class replaces it. Moving from an ORACLE database to an MSACCESS one
  // therefore ends with null, not with the Oracle operations.
  FServerOperations.reset();
  if (Class) FServerOperations.reset(dynamic_cast<TServerSpecOperationsVx*>(Class->Create()));
  return FServerOperations.get();
}

Integer TBDEDataDriverVx::ApplyUpdates(TMemTableDataVx* MemTableData) {
  FApplying = true;
  FApplyOperationsChosen = false;
  // The guard also runs when the inherited apply throws; otherwise FApplying would stay set and
  // later calls would keep using the operations of the failed apply.
  TScopeGuard Done([this] { FApplying = FApplyOperationsChosen = false; });
  return TAccessPackageDataDriverVx::ApplyUpdates(MemTableData);
}

IConnectionProviderVx* TBDEDataDriverVx::GetConnectionProvider() { return FConnectionProvider; }

bool TBDEDataDriverVx::HaveDataConnection() {
  // With a name set, the answer depends on the session already having a database of that name;
  // nothing is opened and the provider is not consulted.
  if (!FDatabaseName.empty()) return Session()->FindDatabase(FDatabaseName) != nullptr;
  if (FConnectionProvider) return true;
  return TAccessPackageDataDriverVx::HaveDataConnection();
}

void TBDEDataDriverVx::DefaultGetUpdatedServerValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command,
                                                     TDataSet* ResDataSet) {
  // The framework's read-back (the provider, the resolver, the server
  // operations, then output parameters and the statement's returned row):
  // a resolver that took the record must not keep the server's values away.
  TAccessPackageDataDriverVx::DefaultGetUpdatedServerValues(MemRec, Command, ResDataSet);
  DoServerSpecOperations(MemRec, Command, ResDataSet);
}

void TBDEDataDriverVx::Notification(TComponent* AComponent, TOperation Operation) {
  TAccessPackageDataDriverVx::Notification(AComponent, Operation);
  // Goes through the setter with null, which drops the reference and keeps the database name.
  if (Operation == opRemove && AComponent == FConnectionProvider) SetConnectionProvider(nullptr);
}

// The driver's data sets run on the database component of that name (a
// temporary one for an alias), so its transaction holds them all.
TAccessConnection* TBDEDataDriverVx::DirectApplyConnection() {
  // Null means the driver has no database name of its own, even if a provider is assigned. With a
  // name, this call opens the database, unlike HaveDataConnection.
  return FDatabaseName.empty() ? nullptr : Session()->OpenDatabase(FDatabaseName);
}

// ---------------------------------------------------------------------------
// Inline connection

TBDEInlineConnectionVx::TBDEInlineConnectionVx(TBDEConnectionProviderVx* AConnectionProvider)
    : TCustomInlineConnectionVx(AConnectionProvider), FProvider(AConnectionProvider) {
  // The provider is the component owner, yet the destructor of this class deletes the database, so
  // this object must be destroyed before the provider frees its owned components.
  FDataBase = new TDatabase(AConnectionProvider);
  // No login dialog appears, so any credentials needed have to be among the connection settings.
  FDataBase->SetLoginPrompt(false);
  // The provider's handler is looked up at the moment of connecting, so one assigned after
  // construction is still called. It receives this inline connection, not the TDatabase.
  FDataBase->SetBeforeConnect([this](TObject*) {
    if (FProvider && FProvider->InlineConnectionBeforeConnect()) FProvider->InlineConnectionBeforeConnect()(this);
  });
  FDataBase->SetAfterConnect([this](TObject*) {
    if (FProvider && FProvider->InlineConnectionAfterConnect()) FProvider->InlineConnectionAfterConnect()(this);
  });
}

TBDEInlineConnectionVx::~TBDEInlineConnectionVx() { delete FDataBase; }

// The accessors below keep no copies: the inner TDatabase holds the values, and its own setters
// decide whether a change is accepted.
const String& TBDEInlineConnectionVx::AliasName() const { return FDataBase->AliasName(); }
void TBDEInlineConnectionVx::SetAliasName(const String& Value) { FDataBase->SetAliasName(Value); }
const String& TBDEInlineConnectionVx::DatabaseName() const { return FDataBase->DatabaseName(); }
void TBDEInlineConnectionVx::SetDatabaseName(const String& Value) { FDataBase->SetDatabaseName(Value); }
const String& TBDEInlineConnectionVx::DriverName() const { return FDataBase->DriverName(); }
void TBDEInlineConnectionVx::SetDriverName(const String& Value) { FDataBase->SetDriverName(Value); }
TStrings* TBDEInlineConnectionVx::Params() const { return FDataBase->Params(); }
void TBDEInlineConnectionVx::SetParams(TStrings* Value) { FDataBase->SetParams(Value); }
bool TBDEInlineConnectionVx::ReadOnly() const { return FDataBase->ReadOnly(); }
void TBDEInlineConnectionVx::SetReadOnly(bool Value) { FDataBase->SetReadOnly(Value); }
bool TBDEInlineConnectionVx::GetConnected() { return FDataBase->Connected(); }
void TBDEInlineConnectionVx::SetDesignConnected(bool Value) { FDataBase->SetConnected(Value); }

// ---------------------------------------------------------------------------
// Provider

TBDEConnectionProviderVx::TBDEConnectionProviderVx(TComponent* AOwner)
    : TConnectionProviderVx(AOwner), FInlineConnection(std::make_unique<TBDEInlineConnectionVx>(this)) {
  // The service is consulted once, at construction. A service installed later does not give
  // existing providers a design database.
  if (GBDEDesignService) FDesignDataBase.reset(GBDEDesignService->CreateDesignDataBase(this));
}

TBDEConnectionProviderVx::~TBDEConnectionProviderVx() {
  // Released here, while the component base is still intact. The base destructor frees owned
  // components, and the inline TDatabase is one of them; deleting it first removes it from the
  // owner's list and prevents a second delete.
  FInlineConnection.reset();
  FDesignDataBase.reset();
  FDerivedOperations.reset();
}

void TBDEConnectionProviderVx::SetDatabase(TDatabase* Value) {
  if (Value == FDatabase) return;
  // Asked for its removal so that a freed database leaves no reference.
  if (FDatabase) FDatabase->RemoveFreeNotification(this);
  FDatabase = Value;
  if (Value) Value->FreeNotification(this);
}

// Copies the settings into the existing inline connection. The object itself is not replaced, and
// Value still belongs to the caller.
void TBDEConnectionProviderVx::SetInlineConnection(TBDEInlineConnectionVx* Value) { FInlineConnection->Assign(Value); }

String TBDEConnectionProviderVx::GetServerType() {
  // An explicit type wins. Without one the name follows the database, so a Database of engine type
  // "SQL Server" reports "MSSQL".
  if (!FServerType.empty()) return TConnectionProviderVx::GetServerType();
  return GetServerTypeNameByDatabaseType();
}

void TBDEConnectionProviderVx::SetServerType(const String& Value) {
  // Empty means a return to the derived type: the explicit operations go as well, and
  // GetServerType works from the database again.
  if (Value.empty()) {
    FServerType.clear();
    SetServerSpecOperations(nullptr);
    return;
  }
  // The inherited setter compares with the current type: it must see the
  // explicit one, not the derived one.
  const String Old = std::exchange(FServerType, Value);
  try {
    TConnectionProviderVx::SetServerType(Value);
  } catch (...) {
    // A rejected type must not remain as the explicit one, so the old value is put back before the
    // exception goes on.
    FServerType = Old;
    throw;
  }
  // Explicit operations replace the derived ones, so the derived object is no longer kept.
  if (ServerSpecOperations()) FDerivedOperations.reset();
}

// Empty covers three cases: no Database, a description the engine cannot give, and a type outside
// the table. The inline database is not considered.
String TBDEConnectionProviderVx::GetServerTypeNameByDatabaseType() {
  TDBDescription Desc;
  if (!FDatabase || !GetBDEDatabaseDescription(FDatabase->DatabaseName(), Desc)) return String();
  return BDEServerTypeName(Desc.szDbType);
}

Integer TBDEConnectionProviderVx::DefaultExecuteCommand(TCustomSQLDataDriverVx* SQLDataDriver,
                                                        TCustomSQLCommandVx* Command, TDataSet*& Cursor,
                                                        bool& FreeOnEof, bool& Processed) {
  Integer Result =
      TConnectionProviderVx::DefaultExecuteCommand(SQLDataDriver, Command, Cursor, FreeOnEof, Processed);
  // The inherited step has already dealt with the command; running it again would execute the
  // statement twice.
  if (Processed) return Result;
  const bool Designing = ComponentState().Contains(csDesigning);
  TDatabase* Inner = FInlineConnection->DataBase();
  if (Designing && FInlineConnection->UseAtDesignTime()) {
    // An unnamed inline database is not opened, since the data set could not refer to it.
    if (!Inner->Connected() && !Inner->DatabaseName().empty()) {
      try {
        Inner->Open();
      } catch (const Exception&) {
        // A failed connection is reported and execution goes on. The database is then still
        // closed, so the test below skips the run and Processed stays false.
        Application()->HandleException(this);
      }
    }
    if (Inner->Connected())
      Result = DefaultExecuteBDECommandVx(SQLDataDriver, Command, Cursor, FreeOnEof, Processed, Inner->DatabaseName());
    return Result;
  }
  if (Designing || !FInlineConnection->UseAtRunTime()) {
    // Without Database the command stays unprocessed: the inline database
    // is not asked for here.
    if (FDatabase)
      Result = DefaultExecuteBDECommandVx(SQLDataDriver, Command, Cursor, FreeOnEof, Processed,
                                          FDatabase->DatabaseName());
    return Result;
  }
  // Run time with the inline connection in use. The database is not opened here; the data set
  // reaches it by name.
  return DefaultExecuteBDECommandVx(SQLDataDriver, Command, Cursor, FreeOnEof, Processed, Inner->DatabaseName());
}

// The inherited choice comes first, and the derived operations serve only when it gives null.
// Processed keeps the value the inherited call left in it.
TServerSpecOperationsVx* TBDEConnectionProviderVx::GetServerSpecOperations(bool& Processed) {
  TServerSpecOperationsVx* Result = TConnectionProviderVx::GetServerSpecOperations(Processed);
  return Result ? Result : GetDynaServerSpecOperations();
}

TServerSpecOperationsVx* TBDEConnectionProviderVx::GetDynaServerSpecOperations() {
  const String Name = GetServerTypeNameByDatabaseType();
  // The cache is tied to the type name. If Database moves from an ORACLE to a DB2 source, the name
  // becomes "DB2", the Oracle object is dropped and a new one is made below.
  if (FDerivedOperations && FDerivedOperations->ServerTypeNameOf() != Name) FDerivedOperations.reset();
  if (FDerivedOperations) return FDerivedOperations.get();
  TClass Class = nullptr;
  if (FDatabase && !Name.empty()) {
    Class = FindServerTypeClass(Name);
    if (Class) FDerivedOperations.reset(dynamic_cast<TServerSpecOperationsVx*>(Class->Create()));
  }
  // Reached when there is no cached object, so the design database hears of a newly found class,
  // or of null when none applies. A cache hit returns earlier and does not repeat the call.
  if (auto* Design = dynamic_cast<IDesignDataBaseVx*>(FDesignDataBase.get()))
    Design->SetServerTypeAsServerSpecOperationsClass(Class);
  return FDerivedOperations.get();
}

bool TBDEConnectionProviderVx::UseDesignDatabase() {
  return ComponentState().Contains(csDesigning) && FInlineConnection->UseAtDesignTime();
}

// Gives the inline database when it is in use for the current mode, otherwise the assigned one,
// which may be null. CurrentConnection returns the same choice.
TDatabase* TBDEConnectionProviderVx::CurrentTimeDatabase() {
  return drvpkg::InlineConnectionInUse(this, FInlineConnection.get()) ? FInlineConnection->DataBase() : FDatabase;
}

TAccessConnection* TBDEConnectionProviderVx::CurrentConnection() { return CurrentTimeDatabase(); }

void TBDEConnectionProviderVx::Notification(TComponent* AComponent, TOperation Operation) {
  TConnectionProviderVx::Notification(AComponent, Operation);
  // Database is not owned and may be freed first; clearing the pointer keeps later type lookups
  // and commands away from a destroyed object.
  if (Operation == opRemove && AComponent == FDatabase) FDatabase = nullptr;
}

// ---------------------------------------------------------------------------
// Design service, published properties, start-up and shut-down

IConnectionProviderDesignServiceVx* BDEConnectionProviderDesignService() { return GBDEDesignService; }

IConnectionProviderDesignServiceVx* SetBDEConnectionProviderDesignService(IConnectionProviderDesignServiceVx* Value) {
  // The previous service is returned so that a caller can put it back.
  return std::exchange(GBDEDesignService, Value);
}

VX_PUBLISHED(TBDECommandVx) {
  using C = TBDECommandVx;
  Prop("Params", &C::Params, &C::SetParams);
  Prop("ParamCheck", &C::ParamCheck, &C::SetParamCheck).Default(true);
  Prop("CommandText", &C::CommandText, &C::SetCommandText);
  Prop("CommandType", &C::CommandType, &C::SetCommandType)
      .StoredFn([](TObject* O) { return static_cast<C*>(O)->IsCommandTypeStored(); });
}

VX_PUBLISHED(TBDEDataDriverVx) {
  using C = TBDEDataDriverVx;
  Prop("ConnectionProvider", &C::ConnectionProvider, &C::SetConnectionProvider);
  Prop<String>("DatabaseName", &C::DatabaseName, &C::SetDatabaseName);
  Prop("MacroVars", &C::MacroVars, &C::SetMacroVars);
  Prop("SelectCommand", &C::SelectCommand, &C::SetSelectCommand);
  // The SQL text properties here are published but not stored, so streaming leaves them to the
  // command objects.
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

VX_PUBLISHED(TBDEInlineConnectionVx) {
  using C = TBDEInlineConnectionVx;
  // Default governs what streaming writes and sets no value; it has to agree with the initial
  // state of a new object.
  Prop("Connected", &C::Connected, &C::SetConnected).Default(false);
  Prop<String>("AliasName", &C::AliasName, &C::SetAliasName);
  Prop<String>("DatabaseName", &C::DatabaseName, &C::SetDatabaseName);
  Prop<String>("DriverName", &C::DriverName, &C::SetDriverName);
  Prop("Params", &C::Params, &C::SetParams);
  Prop("ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
  Prop("UseAtDesignTime", &C::UseAtDesignTime, &C::SetUseAtDesignTime).Default(false);
  Prop("UseAtRunTime", &C::UseAtRunTime, &C::SetUseAtRunTime).Default(false);
}

VX_PUBLISHED(TBDEConnectionProviderVx) {
  using C = TBDEConnectionProviderVx;
  Prop("Database", &C::Database, &C::SetDatabase);
  Prop("InlineConnection", &C::InlineConnection, &C::SetInlineConnection);
  Prop<String>("ServerType", &C::ServerType, &C::SetServerType).Stored(&C::IsServerTypeStored);
  Event("OnExecuteCommand", &C::OnExecuteCommand, &C::SetOnExecuteCommand);
  Event("OnGetBackUpdatedValues", &C::OnGetBackUpdatedValues, &C::SetOnGetBackUpdatedValues);
  Event("OnGetServerSpecOperations", &C::OnGetServerSpecOperations, &C::SetOnGetServerSpecOperations);
  Event("OnUpdateRecord", &C::OnUpdateRecord, &C::SetOnUpdateRecord);
  Event("InlineConnectionBeforeConnect", &C::InlineConnectionBeforeConnect, &C::SetInlineConnectionBeforeConnect);
  Event("InlineConnectionAfterConnect", &C::InlineConnectionAfterConnect, &C::SetInlineConnectionAfterConnect);
}

namespace {

// Must stay declared before the unit object below: statics in one file are constructed in order
// and destroyed in reverse, so the counter exists for both calls.
drvpkg::TUnitStartCountVx GBDEStart;

// Ties registration to the program's lifetime. Explicit calls to the two functions are allowed
// too, with the counter deciding which call does the work.
struct TBDEDataDriverVxUnit {
  TBDEDataDriverVxUnit() { BDEDataDriverVxInitialization(); }
  ~TBDEDataDriverVxUnit() { BDEDataDriverVxFinalization(); }
};
const TBDEDataDriverVxUnit GBDEDataDriverVxUnit;

}  // namespace

void BDEDataDriverVxInitialization() {
  if (GBDEStart.Start())
    RegisterClasses({TBDEDataDriverVx::StaticClass(), TBDEConnectionProviderVx::StaticClass()});
}

void BDEDataDriverVxFinalization() {
  // Each Stop must pair with a Start. Until Stop returns true, the classes stay registered and the
  // design service stays in place.
  if (!GBDEStart.Stop()) return;
  UnRegisterClasses({TBDEDataDriverVx::StaticClass(), TBDEConnectionProviderVx::StaticClass()});
  GBDEDesignService = nullptr;
}

}  // namespace vx
