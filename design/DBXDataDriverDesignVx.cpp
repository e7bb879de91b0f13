// The dbExpress design database, its engine, builder and package.

#include "design/DBXDataDriverDesignVx.h"

#include "design/DBServicesVx.h"
#include "drivers/DBXDataDriverVx.h"
#include "design/DesignerHost.h"
#include "design/IdeInterfaces.h"
#include "design/SQLConnEdVx.h"
#include "design/UpdateSQLEditVx.h"
#include "design/VexorReg.h"
#include "platform/vcl/Forms.h"

namespace vx {


// ---------------------------------------------------------------------------
// TDBXDesignDataBaseVx

TDBXDesignDataBaseVx::TDBXDesignDataBaseVx(bool IsPublicDataBase, TComponent* AConProvider)
    : TDesignDataBaseVx(IsPublicDataBase, AConProvider) {
  if (!AConProvider) {
    FSQLConnection = std::make_unique<TSQLConnection>(nullptr);
    FSQLConnection->SetLoginPrompt(false);
    FSQLConnection->FreeNotification(this);
  }
}

TDBXDesignDataBaseVx::~TDBXDesignDataBaseVx() {
  SetApplicationConnection(nullptr);
  FTreeNodeMan.reset();
  FDBService.reset();
  if (FSQLConnection) FSQLConnection->RemoveFreeNotification(this);
  FSQLConnection.reset();
}

TDBXConnectionProviderVx* TDBXDesignDataBaseVx::GetConProvider() const {
  return dynamic_cast<TDBXConnectionProviderVx*>(ConProvider());
}

TSQLConnection* TDBXDesignDataBaseVx::GetSQLConnection() {
  if (FSQLConnection) return FSQLConnection.get();
  if (TDBXConnectionProviderVx* P = GetConProvider()) return P->CurrentTimeConnection();
  return nullptr;
}

void TDBXDesignDataBaseVx::SetApplicationConnection(TSQLConnection* Value) {
  if (Value == FApplicationConnection) return;
  if (FApplicationConnection) FApplicationConnection->RemoveFreeNotification(this);
  FApplicationConnection = Value;
  if (Value) Value->FreeNotification(this);
}

void TDBXDesignDataBaseVx::Notification(TComponent* AComponent, TOperation Operation) {
  TDesignDataBaseVx::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FApplicationConnection) FApplicationConnection = nullptr;
  if (FSQLConnection && AComponent == FSQLConnection.get()) (void)FSQLConnection.release();
}

bool TDBXDesignDataBaseVx::GetConnected() {
  TSQLConnection* C = GetSQLConnection();
  return C && C->Connected();
}

void TDBXDesignDataBaseVx::SetConnected(bool Value) {
  if (TSQLConnection* C = GetSQLConnection()) C->SetConnected(Value);
}

String TDBXDesignDataBaseVx::GetServerTypeName() {
  TSQLConnection* C = GetSQLConnection();
  return C ? UpperCase(C->DriverName()) : String();
}

TCustomDBServiceClass TDBXDesignDataBaseVx::GetDBServiceClass() { return GetDBServiceByName(GetServerTypeName()); }

bool TDBXDesignDataBaseVx::BuildObjectTree(TObjectList* List) {
  if (TCustomDBServiceClass Class = GetDBServiceClass()) {
    FDBService.reset();
    FDBService.reset(Class->Create(this));
  }
  if (!FDBService) return false;
  return CopyServiceRootNodes(FDBService.get(), List);
}

bool TDBXDesignDataBaseVx::BuildInterbaseObjectTree2(TObjectList* List) {
  FTreeNodeMan.reset();
  FTreeNodeMan = std::make_unique<TInterbaseDBService>(this);
  return CopyServiceRootNodes(FTreeNodeMan.get(), List);
}

bool TDBXDesignDataBaseVx::BuildUpdates(TCustomSQLDataDriverVx* DataDriver) {
  return EditDataDriverUpdateSQL(DataDriver);
}

TCustomSQLDataDriverVx* TDBXDesignDataBaseVx::CreateDesignCopy(TCustomSQLDataDriverVx* RTDataDriver) {
  auto Copy = std::make_unique<TDBXDataDriverVx>(nullptr);
  CopyDesignCommands(RTDataDriver, Copy.get());
  Copy->SetSQLConnection(GetSQLConnection());
  return Copy.release();
}

bool TDBXDesignDataBaseVx::DesignDataBaseConnetionEqual(TCustomSQLDataDriverVx* DataDriver) {
  auto* D = dynamic_cast<TDBXDataDriverVx*>(DataDriver);
  return D && D->SQLConnection() && D->SQLConnection() == FApplicationConnection;
}

Integer TDBXDesignDataBaseVx::Execute(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof) {
  return ExecuteAccessDesignCommand(*this, Command, Cursor, FreeOnEof);
}

TDataSet* TDBXDesignDataBaseVx::CreateReader(const String& SQL, const TParamsArr& FParams) {
  return CreateAccessDesignReader(*this, SQL, FParams);
}

bool TDBXDesignDataBaseVx::GetFieldList(const String& TableName, TDataSet* DataSet) {
  return GetAccessDesignFieldList(*this, TableName, DataSet);
}

String TDBXDesignDataBaseVx::GetSpecParamsList() {
  if (FSpecParamsServiceClass) {
    std::unique_ptr<TCustomDBService> Service(FSpecParamsServiceClass->Create(this));
    return Service->GetSpecParamsList();
  }
  if (FTreeNodeMan) return FTreeNodeMan->GetSpecParamsList();
  return String();
}

bool TDBXDesignDataBaseVx::CanFormSpecParamsList(String& StrReasonOfInable) {
  if (!IsPublicDataBase() && !FSpecParamsServiceClass) {
    StrReasonOfInable = "Unable to form list of SpecParams. ConnectionProvider.ServerType is not assigned.";
    return false;
  }
  return true;
}

void TDBXDesignDataBaseVx::EditDatabaseParams() {
  if (FSQLConnection) EditSQLConnection(FSQLConnection.get());
}

void TDBXDesignDataBaseVx::SetServerTypeAsServerSpecOperationsClass(TClass Value) {
  FSpecParamsServiceClass = GetDBServiceByServerSpecOperationsClass(Value);
}

bool TDBXDesignDataBaseVx::HasConnection() { return GetSQLConnection() != nullptr; }

std::unique_ptr<TAccessDataSet> TDBXDesignDataBaseVx::MakeQuery(const String& SQL) {
  auto Q = std::make_unique<TSQLQuery>(nullptr);
  Q->SetSQLConnection(GetSQLConnection());
  Q->SQL()->SetText(SQL);
  return Q;
}

std::unique_ptr<TAccessDataSet> TDBXDesignDataBaseVx::MakeTable(const String& TableName) {
  auto T = std::make_unique<TSQLTable>(nullptr);
  T->SetSQLConnection(GetSQLConnection());
  T->SetTableName(TableName);
  return T;
}

std::unique_ptr<TAccessDataSet> TDBXDesignDataBaseVx::MakeStoredProc(const String& ProcName) {
  auto P = std::make_unique<TSQLStoredProc>(nullptr);
  P->SetSQLConnection(GetSQLConnection());
  P->SetStoredProcName(ProcName);
  return P;
}

void TDBXDesignDataBaseVx::ExecProc(TAccessDataSet* Proc) { static_cast<TSQLStoredProc*>(Proc)->ExecProc(); }

TEngineConnection* TDBXDesignDataBaseVx::Engine() {
  TSQLConnection* C = GetSQLConnection();
  C->Open();
  return C->Engine();
}

// ---------------------------------------------------------------------------
// The engine and the provider service

TDesignDataBaseVx* TDBXAccessEngineVx::CreateDesignDataBase(TCustomSQLDataDriverVx*, TCustomDBServiceClass,
                                                            const String&) {
  auto* DB = new TDBXDesignDataBaseVx(true, nullptr);
  DB->EditDatabaseParams();
  return DB;
}

TComponent* TDBXConnectionProviderDesignSerivceVx::CreateDesignDataBase(TComponent* ConnectionProvider) {
  return new TDBXDesignDataBaseVx(false, ConnectionProvider);
}

// ---------------------------------------------------------------------------
// The builder

namespace {

TDBXDesignDataBaseVx* NewDBXDesignDataBase(TDBXDataDriverVx* Driver) {
  auto* DB = new TDBXDesignDataBaseVx(true, nullptr);
  TSQLConnection* Own = DB->OwnConnection();
  if (TSQLConnection* From = Driver ? Driver->SQLConnection() : nullptr) {
    Own->SetConnectionName(From->ConnectionName());
    Own->SetDriverName(From->DriverName());
    Own->SetGetDriverFunc(From->GetDriverFunc());
    Own->SetKeepConnection(From->KeepConnection());
    Own->SetLibraryName(From->LibraryName());
    Own->SetLoadParamsOnConnect(From->LoadParamsOnConnect());
    Own->SetLoginPrompt(From->LoginPrompt());
    Own->SetParams(From->Params());
    Own->SetTableScope(From->TableScope());
    Own->SetVendorLib(From->VendorLib());
    try {
      Own->Open();
    } catch (EDatabaseError&) {
      Application()->HandleException(DB);
    }
    DB->SetApplicationConnection(From);
  }
  EditSQLConnection(Own);
  return DB;
}

std::unique_ptr<TDBXConnectionProviderDesignSerivceVx>& ProviderService() {
  static std::unique_ptr<TDBXConnectionProviderDesignSerivceVx> Service;
  return Service;
}

}  // namespace

void DBXDataDriverDesignDataBuilder(TCustomSQLDataDriverVx* DataDriver) {
  BuildAccessDesignDataBase(DataDriver,
                            [&] { return NewDBXDesignDataBase(dynamic_cast<TDBXDataDriverVx*>(DataDriver)); });
}

// ---------------------------------------------------------------------------
// Registration

void RegisterDBXAccessEngines() {
  RegisterDesignDataBuilderProcVx(TDBXDataDriverVx::StaticClass(), &DBXDataDriverDesignDataBuilder);
  RegisterAccessEngine(DBXAccessEngineName, new TDBXAccessEngineVx);
  ProviderService() = std::make_unique<TDBXConnectionProviderDesignSerivceVx>();
  ProviderService()->_AddRef();
  SetDBXConnectionProviderDesignService(ProviderService().get());
}

void UnregisterDBXAccessEngines() {
  UnregisterDesignDataBuilderProcVx(TDBXDataDriverVx::StaticClass());
  UnregisterAccessEngine(DBXAccessEngineName);
  SetDBXConnectionProviderDesignService(nullptr);
  ProviderService().reset();
}

void RegisterDBXDataDriverDesign() {
  RegisterComponents("Vexor Components", {TDBXDataDriverVx::StaticClass()});
  if (TComponentEditorClass Editor = FindVexorComponentEditor("TSQLDataDriverVxEditor"))
    RegisterComponentEditor(TDBXDataDriverVx::StaticClass(), Editor);
  RegisterComponents("Vexor Components", {TDBXConnectionProviderVx::StaticClass()});
  for (const char* Property : {"ValidatePeerCertificate", "AfterConnect", "AfterDisconnect", "BeforeConnect",
                               "BeforeDisconnect", "OnLogin", "Name", "Tag", "KeepConnection"})
    UnlistPublishedProperty(TDBXInlineConnectionVx::StaticClass(), Property);
}

void DefineDBXDesignPackage() {
  if (FindDesignPackage(DBXDesignPackageName)) return;
  TDesignPackageInfo Package;
  Package.Name = DBXDesignPackageName;
  Package.Units.push_back(TDesignUnit{"SQLConnEdVx", nullptr, nullptr, nullptr});
  Package.Units.push_back(
      TDesignUnit{"DBXDataDriverDesignVx", &RegisterDBXAccessEngines, &RegisterDBXDataDriverDesign,
                  &UnregisterDBXAccessEngines});
  DefineDesignPackage(std::move(Package));
}

namespace {

const bool DBXPackageDefined = (DefineDBXDesignPackage(), true);

}  // namespace

VX_IMPLEMENT_CLASS(TDBXDesignDataBaseVx)
VX_IMPLEMENT_CLASS(TDBXAccessEngineVx)
VX_IMPLEMENT_CLASS(TDBXConnectionProviderDesignSerivceVx)

}  // namespace vx
