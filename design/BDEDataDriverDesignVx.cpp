// The BDE design database, its DB service, engine, builder, editors and package.

#include "design/BDEDataDriverDesignVx.h"

#include "design/DatabaseEditors.h"
#include "drivers/BDEDataDriverVx.h"
#include "design/DesignerHost.h"
#include "design/UpdateSQLEditVx.h"
#include "design/VexorReg.h"
#include "memtable/MemTableVx.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Forms.h"

namespace vx {

namespace {

// A function-local static is set to 0 on first use, so it can be called during static
// initialization too. It is handed out by reference because NextDesignDatabaseName raises it and
// RegisterBDEAccessEngines puts it back to 0.
Integer& DesignDatabaseCounter() {
  static Integer Counter = 0;
  return Counter;
}

// The service class of a BDE database type with a tree of its own.
std::unique_ptr<TCustomDBService> ServiceForType(const String& Type, TDesignDataBaseVx* DB) {
  // The comparison is exact, so Type must already be upper-cased, as GetServerTypeName does. Other
  // types, and the empty string of an unknown database, give a null service.
  if (Type == "INFORMIX") return std::make_unique<TInformixDBService>(DB);
  if (Type == "INTRBASE") return std::make_unique<TInterbaseDBService>(DB);
  if (Type == "ORACLE") return std::make_unique<TOracleDBService>(DB);
  return nullptr;
}

}  // namespace

bool GetBDEDatabaseDesc(const String& Name, TDBDescription& Description) {
  return GetBDEDatabaseDescription(Name, Description);
}

String NextDesignDatabaseName() { return "BDEDataDriverVxDataBaseName" + IntToStr(++DesignDatabaseCounter()); }

bool IsBDEAliasName(const String& Name) {
  TStringList Aliases;
  Session()->GetAliasNames(&Aliases);
  for (Integer I = 0; I < Aliases.Count(); ++I)
    if (SameText(Aliases.Strings(I), Name)) return true;
  return false;
}

// ---------------------------------------------------------------------------
// TBDEDesignDataBaseVx

TBDEDesignDataBaseVx::TBDEDesignDataBaseVx(bool IsPublicDataBase, TComponent* AConProvider)
    : TDesignDataBaseVx(IsPublicDataBase, AConProvider) {
  // Only a design database without a provider owns a TDatabase. With a provider FDBEDataBase stays
  // null, and GetDataBase goes to the provider at each call, so its answer can change or be null.
  if (!AConProvider) {
    FDBEDataBase = std::make_unique<TDatabase>(nullptr);
    FDBEDataBase->SetLoginPrompt(false);
    FDBEDataBase->SetDatabaseName(NextDesignDatabaseName());
    FDBEDataBase->SetAfterDisconnect([this](TObject* Sender) { DataBaseDisconnected(Sender); });
  }
}

TBDEDesignDataBaseVx::~TBDEDesignDataBaseVx() {
  // The services were built with a pointer to this object, so they go before the connection does.
  // The handler is taken off before Close, which would otherwise call DataBaseDisconnected in the
  // middle of destruction.
  FTreeNodeMan.reset();
  FDBService.reset();
  if (FDBEDataBase) {
    FDBEDataBase->SetAfterDisconnect(nullptr);
    FDBEDataBase->Close();
  }
  FDBEDataBase.reset();
}

TBDEConnectionProviderVx* TBDEDesignDataBaseVx::GetConProvider() const {
  return dynamic_cast<TBDEConnectionProviderVx*>(ConProvider());
}

TDatabase* TBDEDesignDataBaseVx::GetDataBase() {
  if (FDBEDataBase) return FDBEDataBase.get();
  if (TBDEConnectionProviderVx* P = GetConProvider()) return P->CurrentTimeDatabase();
  return nullptr;
}

String TBDEDesignDataBaseVx::DataBaseName() {
  TDatabase* D = GetDataBase();
  return D ? D->DatabaseName() : String();
}

bool TBDEDesignDataBaseVx::GetConnected() {
  TDatabase* D = GetDataBase();
  return D && D->Connected();
}

void TBDEDesignDataBaseVx::SetConnected(bool Value) {
  if (TDatabase* D = GetDataBase()) D->SetConnected(Value);
}

String TBDEDesignDataBaseVx::GetServerTypeName() {
  TDatabase* D = GetDataBase();
  if (!D) return String();
  // A failed open is shown but does not end the method: the description is looked up by database
  // name, so a type can still come back without a connection. The upper-casing turns "Oracle" into
  // "ORACLE", the form the callers compare with.
  if (!D->Connected()) {
    try {
      D->Open();
    } catch (Exception&) {
      Application()->HandleException(this);
    }
  }
  TDBDescription Desc;
  if (!GetBDEDatabaseDesc(D->DatabaseName(), Desc)) return String();
  return UpperCase(Desc.szDbType);
}

std::unique_ptr<TCustomDBService> TBDEDesignDataBaseVx::NewServerService() {
  return ServiceForType(GetServerTypeName(), this);
}

bool TBDEDesignDataBaseVx::BuildTreeWith(std::unique_ptr<TCustomDBService> Service, TObjectList* List) {
  // The service behind the tree is kept until the next build, a disconnect of the own database or
  // ResetDesignInfo. It is separate from FDBService, which answers the questions that are not
  // about the tree.
  FTreeNodeMan = std::move(Service);
  return CopyServiceRootNodes(FTreeNodeMan.get(), List);
}

bool TBDEDesignDataBaseVx::BuildObjectTree(TObjectList* List) {
  // The type is read once, since each call may try to open the database and show an error. For a
  // type without a tree the answer is false, and List and the previous tree service stay as they
  // were.
  const String Type = GetServerTypeName();
  if (Type == "INFORMIX") return BuildInformixObjectTree2(List);
  if (Type == "INTRBASE") return BuildInterbaseObjectTree2(List);
  if (Type == "ORACLE") return BuildOracleObjectTree(List);
  return false;
}

bool TBDEDesignDataBaseVx::BuildInformixObjectTree2(TObjectList* List) {
  // The argument below is built before BuildTreeWith replaces FTreeNodeMan. Without this reset the
  // old and the new service would exist side by side for a while; the two builders that follow do
  // the same.
  FTreeNodeMan.reset();
  return BuildTreeWith(std::make_unique<TInformixDBService>(this), List);
}

bool TBDEDesignDataBaseVx::BuildInterbaseObjectTree2(TObjectList* List) {
  FTreeNodeMan.reset();
  return BuildTreeWith(std::make_unique<TInterbaseDBService>(this), List);
}

bool TBDEDesignDataBaseVx::BuildOracleObjectTree(TObjectList* List) {
  FTreeNodeMan.reset();
  return BuildTreeWith(std::make_unique<TOracleDBService>(this), List);
}

TCustomDBService* TBDEDesignDataBaseVx::GetCustomDBService() {
  // The service is made on first need and kept. A null result is not remembered, so with an
  // unsupported server type each call asks for the type again.
  if (!FDBService) FDBService = NewServerService();
  return FDBService.get();
}

String TBDEDesignDataBaseVx::GetSpecParamsList() {
  TCustomDBService* S = GetCustomDBService();
  return S ? S->GetSpecParamsList() : String();
}

TStrings* TBDEDesignDataBaseVx::GetIncrementObjectsList() {
  // The caller gets a list owned by this object and must not free it. As a copy it outlives a
  // reset of the service, but the next successful call overwrites its contents. Null means there
  // is no service or it has no list.
  if (!FUpdateObjectsList) FUpdateObjectsList = std::make_unique<TStringList>();
  TCustomDBService* S = GetCustomDBService();
  TStrings* Source = S ? S->GetIncrementObjectsList() : nullptr;
  if (!Source) return nullptr;
  FUpdateObjectsList->Assign(Source);
  return FUpdateObjectsList.get();
}

void TBDEDesignDataBaseVx::DataBaseDisconnected(TObject*) {
  // The next connection may lead to another kind of server, so both services are dropped;
  // GetCustomDBService makes a fitting one when it is next asked.
  FDBService.reset();
  FTreeNodeMan.reset();
}

void TBDEDesignDataBaseVx::ResetDesignInfo() {
  TDesignDataBaseVx::ResetDesignInfo();
  FDBService.reset();
  FTreeNodeMan.reset();
}

bool TBDEDesignDataBaseVx::BuildUpdates(TCustomSQLDataDriverVx* DataDriver) {
  return EditDataDriverUpdateSQL(DataDriver);
}

TCustomSQLDataDriverVx* TBDEDesignDataBaseVx::CreateDesignCopy(TCustomSQLDataDriverVx* RTDataDriver) {
  // The copy gets the name of the design connection, not the driver's runtime name, so its
  // commands run on the design database. The unique_ptr frees it if copying the commands throws;
  // after release the caller owns it.
  auto Copy = std::make_unique<TBDEDataDriverVx>(nullptr);
  CopyDesignCommands(RTDataDriver, Copy.get());
  Copy->SetDatabaseName(DataBaseName());
  return Copy.release();
}

bool TBDEDesignDataBaseVx::DesignDataBaseConnetionEqual(TCustomSQLDataDriverVx* DataDriver) {
  auto* D = dynamic_cast<TBDEDataDriverVx*>(DataDriver);
  // The name compared is the driver's runtime name, not the one the own database bears. A driver
  // on "Orders" matches although the own database is called "BDEDataDriverVxDataBaseName1".
  return D && D->DatabaseName() == FRuntimeDataBaseName;
}

Integer TBDEDesignDataBaseVx::Execute(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof) {
  // This object is passed as its private base TAccessDesignDataSets, so the shared routine calls
  // back into MakeQuery, MakeTable, MakeStoredProc and ExecProc below. The reader, SQL and field
  // list methods work the same way.
  return ExecuteAccessDesignCommand(*this, Command, Cursor, FreeOnEof);
}

TDataSet* TBDEDesignDataBaseVx::CreateReader(const String& SQL, const TParamsArr& FParams) {
  return CreateAccessDesignReader(*this, SQL, FParams);
}

Integer TBDEDesignDataBaseVx::ExecuteSQL(const String& SQL, const TParamsArr& Params) {
  return ExecuteAccessDesignSQL(*this, SQL, Params);
}

bool TBDEDesignDataBaseVx::GetFieldList(const String& TableName, TDataSet* DataSet) {
  return GetAccessDesignFieldList(*this, TableName, DataSet);
}

String TBDEDesignDataBaseVx::NextPlanStatementId() { return "VXPLAN" + IntToStr(++FPlanCounter); }

void TBDEDesignDataBaseVx::BuildQueryPlan(TMemTableVx* PlanTable, TCustomSQLCommandVx* Command) {
  if (GetServerTypeName() != "ORACLE") return;
  // The id is this design database's own counter: no text of the user goes
  // into the statement but the command being explained.
  const String Id = NextPlanStatementId();
  // EXPLAIN PLAN stores the steps as rows of PLAN_TABLE without running the command. The first
  // plan of this design database is stored under VXPLAN1, the second under VXPLAN2. If the
  // statement fails, the guard below does not exist yet and nothing is deleted.
  ExecuteSQL("EXPLAIN PLAN SET STATEMENT_ID = '" + Id + "' FOR \r" + Command->FinalCommandText()->Text(), {});
  struct TRemovePlanRows {
    TBDEDesignDataBaseVx* DB;
    String Id;
    ~TRemovePlanRows() {
      // A destructor is noexcept by default, so an exception leaving it would end the program;
      // hence the catch. Being declared before Reader, the guard is destroyed after it: the rows
      // are deleted once the reader is gone, also when loading throws.
      try {
        DB->ExecuteSQL("delete from PLAN_TABLE where STATEMENT_ID = :STATEMENT_ID", {Variant("STATEMENT_ID"), Variant(Id)});
      } catch (Exception&) {
        // The plan is shown; rows left behind carry their own id and never mix in.
      }
    }
  } Remove{this, Id};
  std::unique_ptr<TDataSet> Reader(CreateReader(
      "select * from PLAN_TABLE where STATEMENT_ID = :STATEMENT_ID order by POSITION",
      {Variant("STATEMENT_ID"), Variant(Id)}));
  TMemTableTreeListVx* Tree = PlanTable->TreeList();
  // The tree is switched off while the rows are loaded and its key fields set, and built once at
  // the end. PARENT_ID holds the ID of the step above, which gives the nesting.
  Tree->SetActive(false);
  PlanTable->LoadFromDataSet(Reader.get(), -1, lmCopy, false);
  Tree->SetKeyFieldName("ID");
  Tree->SetRefParentFieldName("PARENT_ID");
  Tree->SetDefaultNodeExpanded(true);
  Tree->SetActive(true);
}

void TBDEDesignDataBaseVx::EditDatabaseParams() {
  if (TDatabase* D = GetDataBase()) EditDatabase(D);
}

// True means that a database object exists, not that it is open.
bool TBDEDesignDataBaseVx::HasConnection() { return GetDataBase() != nullptr; }

std::unique_ptr<TAccessDataSet> TBDEDesignDataBaseVx::MakeQuery(const String& SQL) {
  auto Q = std::make_unique<TQuery>(nullptr);
  // The data set finds its database by name within the session, not by pointer. This is why each
  // own database needs a name no other one bears.
  Q->SetDatabaseName(DataBaseName());
  Q->SQL()->SetText(SQL);
  return Q;
}

std::unique_ptr<TAccessDataSet> TBDEDesignDataBaseVx::MakeTable(const String& TableName) {
  auto T = std::make_unique<TTable>(nullptr);
  T->SetDatabaseName(DataBaseName());
  T->SetTableName(TableName);
  return T;
}

std::unique_ptr<TAccessDataSet> TBDEDesignDataBaseVx::MakeStoredProc(const String& ProcName) {
  auto P = std::make_unique<TStoredProc>(nullptr);
  P->SetDatabaseName(DataBaseName());
  P->SetStoredProcName(ProcName);
  return P;
}

// The cast is unchecked: Proc must come from MakeStoredProc, never from MakeQuery or MakeTable.
void TBDEDesignDataBaseVx::ExecProc(TAccessDataSet* Proc) { static_cast<TStoredProc*>(Proc)->ExecProc(); }

TEngineConnection* TBDEDesignDataBaseVx::Engine() {
  TDatabase* D = GetDataBase();
  // Call this only while HasConnection is true. The engine connection is handed out open, and
  // unlike in GetServerTypeName an error of Open reaches the caller.
  D->Open();
  return D->Engine();
}

// ---------------------------------------------------------------------------
// TBDEUniService

TBDEUniService::TBDEUniService(TDesignDataBaseVx* ADesignDB) : TCustomDBService(ADesignDB) {
  if (!ADesignDB) return;
  // The server type is asked once, here, which may open the database; the chosen service then
  // stays for the life of this object. With no design database or no registered class it stays
  // null, and the methods below answer null or -1.
  if (TCustomDBServiceClass Class = GetDBServiceByName(ADesignDB->GetServerTypeName()))
    FServerService.reset(Class->Create(ADesignDB));
}

TBDEUniService::~TBDEUniService() = default;

std::unique_ptr<TObjectList> TBDEUniService::CreateRootNodes() {
  return FServerService ? FServerService->CreateRootNodes() : nullptr;
}

std::unique_ptr<TObjectList> TBDEUniService::CreateNodes(TSQLTreeNode* Parent) {
  return FServerService ? FServerService->CreateNodes(Parent) : nullptr;
}

Integer TBDEUniService::ShowPopup(TObject* Source, const TPoint& Coord, const TServicePopupParams& Params) {
  return FServerService ? FServerService->ShowPopup(Source, Coord, Params) : -1;
}

// ---------------------------------------------------------------------------
// The engine and the provider service

TDesignDataBaseVx* TBDEAccessEngineVx::CreateDesignDataBase(TCustomSQLDataDriverVx* DataDriver,
                                                            TCustomDBServiceClass, const String&) {
  // The service class and the database name passed in are not used. The user fills in the
  // connection in the editor, and the caller receives the new public database however the editor
  // was closed.
  auto* DB = new TBDEDesignDataBaseVx(true, nullptr);
  DB->EditDatabaseParams();
  if (auto* D = dynamic_cast<TBDEDataDriverVx*>(DataDriver)) DB->SetRuntimeDataBaseName(D->DatabaseName());
  return DB;
}

TComponent* TBDEConnectionProviderDesignSerivceVx::CreateDesignDataBase(TComponent* ConnectionProvider) {
  return new TBDEDesignDataBaseVx(false, ConnectionProvider);
}

// ---------------------------------------------------------------------------
// Editors

void TDatabaseNameProperty::GetValueList(TStrings* List) {
  if (auto* D = dynamic_cast<TBDEDataDriverVx*>(GetComponent(0))) D->DBSession()->GetDatabaseNames(List);
}

namespace {

TSession* InlineSession(TPersistent* Edited) {
  auto* C = dynamic_cast<TBDEInlineConnectionVx*>(Edited);
  return C && C->DataBase() ? C->DataBase()->Session() : nullptr;
}

TBDEInlineConnectionVx* DesignTimeInline(TComponent* Component) {
  auto* P = dynamic_cast<TBDEConnectionProviderVx*>(Component);
  // The three verb methods share this test: the verb exists only for a BDE provider with an inline
  // connection marked for design time.
  TBDEInlineConnectionVx* C = P ? P->InlineConnection() : nullptr;
  return C && C->UseAtDesignTime() ? C : nullptr;
}

}  // namespace

void TAliasNameProperty::GetValueList(TStrings* List) {
  if (TSession* S = InlineSession(GetComponent(0))) S->GetAliasNames(List);
}

void TDriverNameProperty::GetValueList(TStrings* List) {
  if (TSession* S = InlineSession(GetComponent(0))) S->GetDriverNames(List);
}

Integer TBDEConnectionProviderVxEditor::GetVerbCount() { return DesignTimeInline(Component()) ? 1 : 0; }

String TBDEConnectionProviderVxEditor::GetVerb(Integer Index) {
  return Index == 0 && GetVerbCount() ? String(SDesignTimeDatabaseEditorVerb) : String();
}

void TBDEConnectionProviderVxEditor::ExecuteVerb(Integer Index) {
  TBDEInlineConnectionVx* C = DesignTimeInline(Component());
  if (Index != 0 || !C) return;
  // The form is marked as modified only when the database editor answers true.
  if (EditDatabase(C->DataBase()) && Designer()) Designer()->Modified();
}

// ---------------------------------------------------------------------------
// The builder

namespace {

TBDEDesignDataBaseVx* NewBDEDesignDataBase(TBDEDataDriverVx* Driver) {
  const String N = Driver ? Driver->DatabaseName() : String();
  auto* DB = new TBDEDesignDataBaseVx(true, nullptr);
  TDatabase* Own = DB->OwnDataBase();
  if (TDatabase* Found = N.empty() ? nullptr : Session()->FindDatabase(N); Found && Found != Own) {
    // Found and the own database live in the same session, so Found's name cannot be reused. The
    // constructor has already taken one name: with the counter at 0 before, the own database ends
    // up as number 2.
    Own->SetDatabaseName(NextDesignDatabaseName());
    TDBDescription Desc;
    // A database with neither alias nor driver name whose name the engine can describe is itself
    // reached through an alias called N, so N becomes the alias.
    if (Found->AliasName().empty() && Found->DriverName().empty() && GetBDEDatabaseDesc(N, Desc)) {
      Own->SetAliasName(N);
      Own->SetParams(Found->Params());
      DB->SetRuntimeDataBaseName(N);
      EditDatabase(Own);
      return DB;
    }
    if (!Found->AliasName().empty())
      Own->SetAliasName(Found->AliasName());
    else if (!Found->DriverName().empty())
      Own->SetDriverName(Found->DriverName());
    Own->SetParams(Found->Params());
  } else if (!N.empty()) {
    TDBDescription Desc;
    // No database object bears the name, but it may be an alias. If it is not, the alias stays
    // empty and the user fills it in in the editor.
    if (IsBDEAliasName(N) || GetBDEDatabaseDesc(N, Desc)) Own->SetAliasName(N);
  }
  // The runtime name is kept so that later drivers with the same DatabaseName find this design
  // database. The editor's answer is not used; DB is returned either way.
  DB->SetRuntimeDataBaseName(N);
  EditDatabase(Own);
  return DB;
}

std::unique_ptr<TBDEConnectionProviderDesignSerivceVx>& ProviderService() {
  static std::unique_ptr<TBDEConnectionProviderDesignSerivceVx> Service;
  return Service;
}

}  // namespace

void BDEDataDriverDesignDataBuilder(TCustomSQLDataDriverVx* DataDriver) {
  BuildAccessDesignDataBase(DataDriver,
                            [&] { return NewBDEDesignDataBase(dynamic_cast<TBDEDataDriverVx*>(DataDriver)); });
}

// ---------------------------------------------------------------------------
// Registration

void RegisterBDEAccessEngines() {
  // Names start again at 1 with each registration, also when the package is loaded a second time
  // in the same process.
  DesignDatabaseCounter() = 0;
  RegisterDesignDataBuilderProcVx(TBDEDataDriverVx::StaticClass(), &BDEDataDriverDesignDataBuilder);
  auto* Engine = new TBDEAccessEngineVx;
  RegisterAccessEngine(BDEAccessEngineName, Engine);
  RegisterDBServiceEngine(Engine, DBServiceClassOf<TBDEUniService>());
  ProviderService() = std::make_unique<TBDEConnectionProviderDesignSerivceVx>();
  ProviderService()->_AddRef();
  SetBDEConnectionProviderDesignService(ProviderService().get());
}

void UnregisterBDEAccessEngines() {
  UnregisterDesignDataBuilderProcVx(TBDEDataDriverVx::StaticClass());
  UnregisterAccessEngine(BDEAccessEngineName);
  UnregisterDBServiceEngine(DBServiceClassOf<TBDEUniService>());
  // The hook holds a plain pointer, so it is cleared before the service it points to is destroyed.
  SetBDEConnectionProviderDesignService(nullptr);
  ProviderService().reset();
}

void RegisterBDEDataDriverDesign() {
  const PTypeInfo StringType = TypeInfo<String>();
  RegisterComponents("Vexor Components", {TBDEDataDriverVx::StaticClass()});
  RegisterPropertyEditor<TDatabaseNameProperty>(StringType, TBDEDataDriverVx::StaticClass(), "DatabaseName");
  RegisterComponents("Vexor Components", {TBDEConnectionProviderVx::StaticClass()});
  RegisterComponentEditor<TBDEConnectionProviderVxEditor>(TBDEConnectionProviderVx::StaticClass());
  RegisterPropertyEditor<TValueListProperty>(TypeInfo<TStrings*>(), TBDEInlineConnectionVx::StaticClass(), "Params");
  RegisterPropertyEditor<TAliasNameProperty>(StringType, TBDEInlineConnectionVx::StaticClass(), "AliasName");
  RegisterPropertyEditor<TDriverNameProperty>(StringType, TBDEInlineConnectionVx::StaticClass(), "DriverName");
  // The editor class is looked up by name, so it must be registered before this runs; otherwise
  // the driver gets no component editor here.
  if (TComponentEditorClass Editor = FindVexorComponentEditor("TSQLDataDriverVxEditor"))
    RegisterComponentEditor(TBDEDataDriverVx::StaticClass(), Editor);
}

void DefineBDEDesignPackage() {
  // The static initializer below and any explicit call both end here; the test keeps the package
  // from being defined twice.
  if (FindDesignPackage(BDEDesignPackageName)) return;
  TDesignPackageInfo Package;
  Package.Name = BDEDesignPackageName;
  Package.Units.push_back(TDesignUnit{"BDEDataDriverDesignVx", &RegisterBDEAccessEngines,
                                      &RegisterBDEDataDriverDesign, &UnregisterBDEAccessEngines});
  DefineDesignPackage(std::move(Package));
}

namespace {

// The comma expression defines the package during static initialization; the value true only gives
// the constant something to hold.
const bool BDEPackageDefined = (DefineBDEDesignPackage(), true);

}  // namespace

VX_IMPLEMENT_CLASS(TBDEDesignDataBaseVx)
VX_IMPLEMENT_CLASS(TBDEUniService)
VX_IMPLEMENT_CLASS(TBDEAccessEngineVx)
VX_IMPLEMENT_CLASS(TBDEConnectionProviderDesignSerivceVx)
VX_IMPLEMENT_CLASS(TDatabaseNameProperty)
VX_IMPLEMENT_CLASS(TAliasNameProperty)
VX_IMPLEMENT_CLASS(TDriverNameProperty)
VX_IMPLEMENT_CLASS(TBDEConnectionProviderVxEditor)

}  // namespace vx
