// The InterBase Express design database, its engine, builder, editor and package.

#include "design/IBXDataDriverDesignVx.h"

#include "design/DatabaseEditors.h"
#include "drivers/IBXDataDriverVx.h"
#include "design/DesignerHost.h"
#include "design/UpdateSQLEditVx.h"
#include "design/VexorReg.h"

namespace vx {

// ---------------------------------------------------------------------------
// TIBXDesignDataBaseVx

TIBXDesignDataBaseVx::TIBXDesignDataBaseVx(bool IsPublicDataBase, TComponent* AConProvider)
    : TDesignDataBaseVx(IsPublicDataBase, AConProvider) {
  // A database and transaction of its own exist only without a connection provider. With one, both
  // members stay null and GetDatabase() asks the provider each time.
  if (!AConProvider) {
    FDatabase = std::make_unique<TIBDatabase>(nullptr);
    FDatabase->SetLoginPrompt(false);
    FTransaction = std::make_unique<TIBTransaction>(nullptr);
    FTransaction->SetDefaultDatabase(FDatabase.get());
  }
  // Made in either case, so GetSpecParamsList can use it without a check.
  FDBService = std::make_unique<TInterbaseDBService>(this);
}

// Detaches from the application's database first, so that it no longer holds a notification link
// to this object. Then the services go, which were given this pointer, then the transaction, whose
// default database is FDatabase, and the database last, closed before it is freed.
TIBXDesignDataBaseVx::~TIBXDesignDataBaseVx() {
  SetApplicationDatabase(nullptr);
  FTreeNodeMan.reset();
  FDBService.reset();
  FTransaction.reset();
  if (FDatabase) FDatabase->Close();
  FDatabase.reset();
}

TIBXConnectionProviderVx* TIBXDesignDataBaseVx::GetConProvider() const {
  return dynamic_cast<TIBXConnectionProviderVx*>(ConProvider());
}

TIBDatabase* TIBXDesignDataBaseVx::GetDatabase() {
  if (FDatabase) return FDatabase.get();
  if (TIBXConnectionProviderVx* P = GetConProvider()) return P->CurrentTimeDatabase();
  return nullptr;
}

// The application's database is only watched, never owned. The free notification is moved from the
// old component to the new one, so that Notification can clear the pointer when the component is
// destroyed.
void TIBXDesignDataBaseVx::SetApplicationDatabase(TIBDatabase* Value) {
  if (Value == FApplicationDatabase) return;
  if (FApplicationDatabase) FApplicationDatabase->RemoveFreeNotification(this);
  FApplicationDatabase = Value;
  if (Value) Value->FreeNotification(this);
}

void TIBXDesignDataBaseVx::Notification(TComponent* AComponent, TOperation Operation) {
  TDesignDataBaseVx::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FApplicationDatabase) FApplicationDatabase = nullptr;
}

bool TIBXDesignDataBaseVx::GetConnected() {
  TIBDatabase* D = GetDatabase();
  return D && D->Connected();
}

// Without a database the request is dropped silently, and GetConnected goes on returning false.
void TIBXDesignDataBaseVx::SetConnected(bool Value) {
  if (TIBDatabase* D = GetDatabase()) D->SetConnected(Value);
}

bool TIBXDesignDataBaseVx::BuildObjectTree(TObjectList* List) { return BuildInterbaseObjectTree2(List); }

bool TIBXDesignDataBaseVx::BuildInterbaseObjectTree2(TObjectList* List) {
  // Frees the previous tree service before its successor is constructed; the assignment alone
  // would have both alive for a moment. The new one is separate from FDBService and stays alive
  // after the return, until the next build or the destructor.
  FTreeNodeMan.reset();
  FTreeNodeMan = std::make_unique<TInterbaseDBService>(this);
  return CopyServiceRootNodes(FTreeNodeMan.get(), List);
}

String TIBXDesignDataBaseVx::GetSpecParamsList() { return FDBService->GetSpecParamsList(); }

// Returns a copy held by this object, which the next call overwrites, so the caller must not free
// it. The result is null when the service has no list to offer.
TStrings* TIBXDesignDataBaseVx::GetIncrementObjectsList() {
  if (!FUpdateObjectsList) FUpdateObjectsList = std::make_unique<TStringList>();
  TStrings* Source = FDBService ? FDBService->GetIncrementObjectsList() : nullptr;
  if (!Source) return nullptr;
  FUpdateObjectsList->Assign(Source);
  return FUpdateObjectsList.get();
}

bool TIBXDesignDataBaseVx::BuildUpdates(TCustomSQLDataDriverVx* DataDriver) {
  return EditDataDriverUpdateSQL(DataDriver);
}

TCustomSQLDataDriverVx* TIBXDesignDataBaseVx::CreateDesignCopy(TCustomSQLDataDriverVx* RTDataDriver) {
  // Held by a unique_ptr while it is filled, so an exception in these steps frees it; release()
  // then passes ownership to the caller.
  auto Copy = std::make_unique<TIBXDataDriverVx>(nullptr);
  CopyDesignCommands(RTDataDriver, Copy.get());
  Copy->SetDatabase(GetDatabase());
  if (auto* RT = dynamic_cast<TIBXDataDriverVx*>(RTDataDriver)) Copy->SetConnectionProvider(RT->ConnectionProvider());
  return Copy.release();
}

// Compares component identity, not database names or parameters. The middle test matters: with no
// application database set, a driver without a database would otherwise match as null == null.
bool TIBXDesignDataBaseVx::DesignDataBaseConnetionEqual(TCustomSQLDataDriverVx* DataDriver) {
  auto* D = dynamic_cast<TIBXDataDriverVx*>(DataDriver);
  return D && D->Database() && D->Database() == FApplicationDatabase;
}

Integer TIBXDesignDataBaseVx::Execute(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof) {
  return ExecuteAccessDesignCommand(*this, Command, Cursor, FreeOnEof);
}

TDataSet* TIBXDesignDataBaseVx::CreateReader(const String& SQL, const TParamsArr& FParams) {
  return CreateAccessDesignReader(*this, SQL, FParams);
}

bool TIBXDesignDataBaseVx::GetFieldList(const String& TableName, TDataSet* DataSet) {
  return GetAccessDesignFieldList(*this, TableName, DataSet);
}

// With a provider there is no own database, so nothing is opened for editing.
void TIBXDesignDataBaseVx::EditDatabaseParams() {
  if (FDatabase) EditIBDatabase(FDatabase.get());
}

bool TIBXDesignDataBaseVx::HasConnection() { return GetDatabase() != nullptr; }

// Shared setup for the three Make methods. With a provider there is no own transaction, so the
// data set keeps whatever transaction handling it gets from its database.
template <class T>
std::unique_ptr<T> TIBXDesignDataBaseVx::OnDatabase() {
  auto D = std::make_unique<T>(nullptr);
  D->SetDatabase(GetDatabase());
  if (FTransaction) D->SetTransaction(FTransaction.get());
  return D;
}

std::unique_ptr<TAccessDataSet> TIBXDesignDataBaseVx::MakeQuery(const String& SQL) {
  auto Q = OnDatabase<TIBQuery>();
  Q->SQL()->SetText(SQL);
  return Q;
}

std::unique_ptr<TAccessDataSet> TIBXDesignDataBaseVx::MakeTable(const String& TableName) {
  auto T = OnDatabase<TIBTable>();
  T->SetTableName(TableName);
  return T;
}

std::unique_ptr<TAccessDataSet> TIBXDesignDataBaseVx::MakeStoredProc(const String& ProcName) {
  auto P = OnDatabase<TIBStoredProc>();
  P->SetStoredProcName(ProcName);
  return P;
}

// The cast is unchecked: Proc must be an object that MakeStoredProc created.
void TIBXDesignDataBaseVx::ExecProc(TAccessDataSet* Proc) { static_cast<TIBStoredProc*>(Proc)->ExecProc(); }

// Opens the database before asking for its engine. There must be a database, so HasConnection()
// has to be true before this is called.
TEngineConnection* TIBXDesignDataBaseVx::Engine() {
  TIBDatabase* D = GetDatabase();
  D->Open();
  return D->Engine();
}

// ---------------------------------------------------------------------------
// The engine, the provider service and the provider's editor

TDesignDataBaseVx* TIBXAccessEngineVx::CreateDesignDataBase(TCustomSQLDataDriverVx*, TCustomDBServiceClass,
                                                            const String&) {
  // The driver, service class and name arguments are not used: the new database starts empty and
  // gets its parameters from the editor. It is returned whatever the user does there.
  auto* DB = new TIBXDesignDataBaseVx(true, nullptr);
  DB->EditDatabaseParams();
  return DB;
}

TComponent* TIBXConnectionProviderDesignSerivceVx::CreateDesignDataBase(TComponent* ConnectionProvider) {
  return new TIBXDesignDataBaseVx(false, ConnectionProvider);
}

namespace {

// Null unless the component is an InterBase provider that has an inline connection marked for
// design time. The editor's verb count, caption and execution depend on this one test.
TIBXInlineConnectionVx* DesignTimeInline(TComponent* Component) {
  auto* P = dynamic_cast<TIBXConnectionProviderVx*>(Component);
  TIBXInlineConnectionVx* C = P ? P->InlineConnection() : nullptr;
  return C && C->UseAtDesignTime() ? C : nullptr;
}

TIBXDesignDataBaseVx* NewIBXDesignDataBase(TIBXDataDriverVx* Driver) {
  auto* DB = new TIBXDesignDataBaseVx(true, nullptr);
  // Copies the connection settings instead of sharing the component, so edits at design time leave
  // the application's database alone. Remembering From is what lets DesignDataBaseConnetionEqual
  // match this driver later. Without a driver or database the editor opens on blank settings.
  if (TIBDatabase* From = Driver ? Driver->Database() : nullptr) {
    DB->OwnDatabase()->SetDatabaseName(From->DatabaseName());
    DB->OwnDatabase()->SetParams(From->Params());
    DB->OwnDatabase()->SetSQLDialect(From->SQLDialect());
    DB->SetApplicationDatabase(From);
  }
  EditIBDatabase(DB->OwnDatabase());
  return DB;
}

// A function-local static, constructed at the first call, so it does not depend on the
// initialization order of other globals.
std::unique_ptr<TIBXConnectionProviderDesignSerivceVx>& ProviderService() {
  static std::unique_ptr<TIBXConnectionProviderDesignSerivceVx> Service;
  return Service;
}

}  // namespace

Integer TIBXConnectionProviderVxEditor::GetVerbCount() { return DesignTimeInline(Component()) ? 1 : 0; }

String TIBXConnectionProviderVxEditor::GetVerb(Integer Index) {
  return Index == 0 && GetVerbCount() ? String(SDesignTimeDatabaseEditorVerb) : String();
}

// Tests the connection again, since it may have changed after the menu was built. The designer is
// marked modified only when the database editor reports success.
void TIBXConnectionProviderVxEditor::ExecuteVerb(Integer Index) {
  TIBXInlineConnectionVx* C = DesignTimeInline(Component());
  if (Index != 0 || !C) return;
  if (EditIBDatabase(C->DataBase()) && Designer()) Designer()->Modified();
}

void IBXDataDriverDesignDataBuilder(TCustomSQLDataDriverVx* DataDriver) {
  BuildAccessDesignDataBase(DataDriver,
                            [&] { return NewIBXDesignDataBase(dynamic_cast<TIBXDataDriverVx*>(DataDriver)); });
}

// ---------------------------------------------------------------------------
// Registration

void RegisterIBXAccessEngines() {
  RegisterDesignDataBuilderProcVx(TIBXDataDriverVx::StaticClass(), &IBXDataDriverDesignDataBuilder);
  RegisterAccessEngine(IBXAccessEngineName, new TIBXAccessEngineVx);
  ProviderService() = std::make_unique<TIBXConnectionProviderDesignSerivceVx>();
  ProviderService()->_AddRef();
  SetIBXConnectionProviderDesignService(ProviderService().get());
}

void UnregisterIBXAccessEngines() {
  UnregisterDesignDataBuilderProcVx(TIBXDataDriverVx::StaticClass());
  UnregisterAccessEngine(IBXAccessEngineName);
  // The registered pointer is a raw one, so it is cleared before the service it points to is
  // destroyed.
  SetIBXConnectionProviderDesignService(nullptr);
  ProviderService().reset();
}

void RegisterIBXDataDriverDesign() {
  RegisterComponents("Vexor Components", {TIBXDataDriverVx::StaticClass()});
  // The editor class is looked up by name; if it is not found, the driver is still registered,
  // just without that editor.
  if (TComponentEditorClass Editor = FindVexorComponentEditor("TSQLDataDriverVxEditor"))
    RegisterComponentEditor(TIBXDataDriverVx::StaticClass(), Editor);
  RegisterComponents("Vexor Components", {TIBXConnectionProviderVx::StaticClass()});
  RegisterComponentEditor<TIBXConnectionProviderVxEditor>(TIBXConnectionProviderVx::StaticClass());
}

// Can be called repeatedly: once a package of this name is defined, later calls return at once. It
// only records the three functions; none of them runs here.
void DefineIBXDesignPackage() {
  if (FindDesignPackage(IBXDesignPackageName)) return;
  TDesignPackageInfo Package;
  Package.Name = IBXDesignPackageName;
  Package.Units.push_back(TDesignUnit{"IBXDataDriverDesignVx", &RegisterIBXAccessEngines,
                                      &RegisterIBXDataDriverDesign, &UnregisterIBXAccessEngines});
  DefineDesignPackage(std::move(Package));
}

namespace {

// Defines the package during static initialization. The comma expression runs the call and then
// yields true, only to give the constant a value.
const bool IBXPackageDefined = (DefineIBXDesignPackage(), true);

}  // namespace

VX_IMPLEMENT_CLASS(TIBXDesignDataBaseVx)
VX_IMPLEMENT_CLASS(TIBXAccessEngineVx)
VX_IMPLEMENT_CLASS(TIBXConnectionProviderDesignSerivceVx)
VX_IMPLEMENT_CLASS(TIBXConnectionProviderVxEditor)

}  // namespace vx
