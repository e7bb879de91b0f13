// The registries of the SQL data-driver design environment, the design-data
// builder the runtime calls, and the base connection-provider design
// service. The registries live from the load of the design package to its
// unload: the unit's start-up and shut-down steps run with the package's
// unit "VexorReg".

#include <algorithm>
#include <memory>
#include <vector>

#include "design/DBServicesVx.h"
#include "design/DesignConnListVx.h"
#include "design/DesignDataBaseVx.h"
#include "design/IdeInterfaces.h"
#include "design/VexorReg.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

namespace {

// A DB service class rides in a string list's object slot; it is never used
// as an object there.
TObject* ServiceSlot(TCustomDBServiceClass C) { return reinterpret_cast<TObject*>(const_cast<TDBServiceClassVx*>(C)); }
// Undoes ServiceSlot. It holds only for a slot filled by ServiceSlot; a real object in the slot
// would be read as a service class record.
TCustomDBServiceClass ServiceOfSlot(TObject* O) { return reinterpret_cast<TCustomDBServiceClass>(O); }
// A design-database class in the same way.
TObject* ClassSlot(TDesignDataBaseClassVx C) { return reinterpret_cast<TObject*>(const_cast<TMetaClass*>(C)); }
// Undoes ClassSlot under the same rule: the slot must have been filled by
// RegisterDesignDataBaseClass.
TDesignDataBaseClassVx ClassOfSlot(TObject* O) { return reinterpret_cast<TDesignDataBaseClassVx>(O); }

// Called before a registration touches its list, so a refused call leaves the registry as it was.
// RefuseNil(nullptr, "RegisterDBService", "ServiceClass") raises "RegisterDBService: ServiceClass
// is nil".
void RefuseNil(const void* Argument, const char* Routine, const char* ArgumentName) {
  if (!Argument) throw Exception(String(Routine) + ": " + ArgumentName + " is nil");
}

// The accessors here hand out a reference to a function-local static, built at the first call, so
// they work even while other units' statics are being initialised. The pointer is null until the
// first registration and again after shut-down; readers must allow for that.
std::unique_ptr<TStringList>& DBServices() {
  static std::unique_ptr<TStringList> List;
  return List;
}
std::unique_ptr<TStringList>& AccessEngines() {
  static std::unique_ptr<TStringList> List;
  return List;
}
std::unique_ptr<TObjectList>& ServiceEngines() {
  static std::unique_ptr<TObjectList> List;
  return List;
}
// Filled by the databases themselves: a public one enters in its constructor and leaves in its
// destructor.
std::unique_ptr<TObjectList>& DesignDataBases() {
  static std::unique_ptr<TObjectList> List;
  return List;
}
std::unique_ptr<TStringList>& DesignDataBaseClasses() {
  static std::unique_ptr<TStringList> List;
  return List;
}

// The interactor pairs, front first: interactor class and driver class.
struct TInteractorPair {
  // Compared by pointer, so the same class pointer must be used to register and to unregister.
  TDataDriverEditInteractorVxClass Interactor;
  // Holds for this class and its descendants; the walk up the ancestors is done by the lookup.
  TSQLDataDriverVxClass DataDriver;
};
// The order matters: the lookup takes the first match, so a pair nearer the front hides later ones
// for the same driver class.
std::vector<TInteractorPair>& Interactors() {
  static std::vector<TInteractorPair> List;
  return List;
}

// Lets the lookups treat a registry that was never created, or was already released, as an empty
// one.
Integer IndexOfName(TStringList* List, const String& Name) { return List ? List->IndexOf(Name) : -1; }

// A string list does not free the objects in its slots, so the engines are deleted here one by
// one. The list is moved out first: while the engines' destructors run, the registry is already
// empty and a lookup finds no half-destroyed engine.
void FreeAccessEngines() {
  std::unique_ptr<TStringList> List = std::move(AccessEngines());
  if (!List) return;
  for (Integer I = 0; I < List->Count(); ++I) delete List->Objects(I);
}

}  // namespace

// ---------------------------------------------------------------------------
// DB services

TStringList* GetDBServiceList() {
  // Creates the list on demand, unlike the lookups below, which go through DBServices() and leave
  // a missing list missing.
  if (!DBServices()) DBServices() = std::make_unique<TStringList>();
  return DBServices().get();
}

void RegisterDBService(const String& Name, TCustomDBServiceClass ServiceClass) {
  RefuseNil(ServiceClass, "RegisterDBService", "ServiceClass");
  // A name stands for one service: a second registration replaces the first and goes to the end.
  // With A and B listed, registering A again gives B, A.
  if (GetDBServiceByName(Name)) UnregisterDBService(Name);
  GetDBServiceList()->AddObject(Name, ServiceSlot(ServiceClass));
}

void UnregisterDBService(const String& Name) {
  // An unknown name is ignored. Just the list entry goes, as the registry does not own the class
  // record.
  const Integer I = IndexOfName(DBServices().get(), Name);
  if (I >= 0) DBServices()->Delete(I);
}

TCustomDBServiceClass GetDBServiceByName(const String& Name) {
  const Integer I = IndexOfName(DBServices().get(), Name);
  return I >= 0 ? ServiceOfSlot(DBServices()->Objects(I)) : nullptr;
}

// Services are tried in list order and the first one with this operations class wins.
TCustomDBServiceClass GetDBServiceByServerSpecOperationsClass(TServerSpecOperationsVxClass SpecOpsClass) {
  TStringList* List = DBServices().get();
  for (Integer I = 0; List && I < List->Count(); ++I) {
    TCustomDBServiceClass C = ServiceOfSlot(List->Objects(I));
    if (C->ServerSpecOperationsClass() == SpecOpsClass) return C;
  }
  return nullptr;
}

// Calling this again replaces the two entries instead of doubling them, because RegisterDBService
// drops an equal name first.
void RegisterDefaultDBService() {
  RegisterDBService("Interbase", DBServiceClassOf<TInterbaseDBService>());
  RegisterDBService("Informix", DBServiceClassOf<TInformixDBService>());
}

TCustomDBService* TDBServiceClassVx::Create(TDesignDataBaseVx* DesignDB) const {
  // The cast is unchecked: MetaClass must describe a TCustomDBService descendant.
  return static_cast<TCustomDBService*>(MetaClass->Create(DesignDB));
}

TServerSpecOperationsVxClass GetServerSpecOperationsByDBServiceClass(TCustomDBServiceClass ServiceClass) {
  // The class is looked for by pointer and used only once it is found, so nil or an unregistered
  // class gives nil without being dereferenced.
  TStringList* List = DBServices().get();
  for (Integer I = 0; List && I < List->Count(); ++I)
    if (ServiceOfSlot(List->Objects(I)) == ServiceClass) return ServiceClass->ServerSpecOperationsClass();
  return nullptr;
}

// ---------------------------------------------------------------------------
// Access engines

void RegisterAccessEngine(const String& Name, TAccessEngineVx* Engine) {
  // The checks run in a fixed order: nil, then the same object, then the same name. Were the name
  // handled first, registering a listed engine again would delete the very object being
  // registered.
  RefuseNil(Engine, "RegisterAccessEngine", "Engine");
  // The registry owns its engines: one object is listed once, else it
  // would be freed while still listed.
  if (TStringList* Engines = AccessEngines().get())
    if (const Integer I = Engines->IndexOfObject(Engine); I >= 0) {
      // With an engine listed as "Main", registering it again as "main" changes nothing, while
      // registering it as "Other" raises.
      if (SameText(Engines->Strings(I), Name)) return;
      throw Exception("RegisterAccessEngine: Engine is already registered as " + Engines->Strings(I));
    }
  // Another engine under this name is destroyed, and with it all public design databases and the
  // old engine's pairs. Pointers a caller kept to any of them are dead afterwards.
  if (GetAccessEngineByName(Name)) UnregisterAccessEngine(Name);
  if (!AccessEngines()) AccessEngines() = std::make_unique<TStringList>();
  AccessEngines()->AddObject(Name, Engine);
}

void UnregisterAccessEngine(const String& Name) {
  // The public databases are destroyed while the engine still exists. This comes before the name
  // is looked up, so a call with an unknown name releases them too.
  ReleaseDesignDataBaseList();
  const Integer I = IndexOfName(AccessEngines().get(), Name);
  if (I < 0) return;
  TObject* Engine = AccessEngines()->Objects(I);
  // The entry goes before the object, so the registry never lists a freed engine.
  AccessEngines()->Delete(I);
  // Its pairs go with it: nothing may reach a freed engine through them.
  if (TObjectList* Pairs = ServiceEngines().get())
    for (Integer P = Pairs->Count() - 1; P >= 0; --P)
      if (static_cast<TDBServiceItem*>(Pairs->Items(P))->AccessEngine == Engine) Pairs->Delete(P);
  // Deleted last, since the loop above still compares the pairs with its address. That loop runs
  // from the end down so that a deletion does not shift a pair past the index.
  delete Engine;
}

TAccessEngineVx* GetAccessEngineByName(const String& Name) {
  // The cast is sound because RegisterAccessEngine is what fills these slots.
  const Integer I = IndexOfName(AccessEngines().get(), Name);
  return I >= 0 ? static_cast<TAccessEngineVx*>(AccessEngines()->Objects(I)) : nullptr;
}

// ---------------------------------------------------------------------------
// Engine-service pairs

TObjectList* GetDBServiceEngineList() { return ServiceEngines().get(); }

// The returned item belongs to the list: the caller may use it but must not delete it, and it dies
// when its pair or its engine is unregistered.
TDBServiceItem* RegisterDBServiceEngine(TAccessEngineVx* Engine, TCustomDBServiceClass ServiceClass) {
  RefuseNil(Engine, "RegisterDBServiceEngine", "Engine");
  RefuseNil(ServiceClass, "RegisterDBServiceEngine", "ServiceClass");
  // The list owns its items, so deleting an entry frees the pair. The engine and the service class
  // it points to are left alone.
  if (!ServiceEngines()) ServiceEngines() = std::make_unique<TObjectList>(true);
  TObjectList* List = ServiceEngines().get();
  for (Integer I = 0; I < List->Count(); ++I) {
    auto* Item = static_cast<TDBServiceItem*>(List->Items(I));
    // Registering the same pair twice returns the first item and the count stays the same, so the
    // dialog's filter meets each pair once.
    if (Item->AccessEngine == Engine && Item->DBService == ServiceClass) return Item;
  }
  auto* Item = new TDBServiceItem;
  Item->AccessEngine = Engine;
  Item->DBService = ServiceClass;
  List->Add(Item);
  return Item;
}

void UnregisterDBServiceEngine(TCustomDBServiceClass ServiceClass) {
  if (!ServiceEngines()) ServiceEngines() = std::make_unique<TObjectList>(true);
  TObjectList* List = ServiceEngines().get();
  // Takes out one pair per call, the earliest registered: for a service paired with two engines,
  // the second pair stays until the next call.
  for (Integer I = 0; I < List->Count(); ++I)
    if (static_cast<TDBServiceItem*>(List->Items(I))->DBService == ServiceClass) {
      List->Delete(I);
      return;
    }
}

// ---------------------------------------------------------------------------
// Public design databases

TObjectList* GetDesignDataBaseList() {
  // The list must not own its databases: each removes itself in its destructor, and an owning list
  // would free it a second time at that point.
  if (!DesignDataBases()) DesignDataBases() = std::make_unique<TObjectList>(false);
  return DesignDataBases().get();
}

// Destroys the databases, not just the list, so drivers and windows must no longer use them. A
// later GetDesignDataBaseList starts a new, empty list.
void ReleaseDesignDataBaseList() {
  if (!DesignDataBases()) return;
  // Each destructor takes its database out of the list.
  while (DesignDataBases()->Count() > 0) delete DesignDataBases()->First();
  // Released only after the loop, because each destructor reaches the list through
  // DesignDataBases().
  DesignDataBases().reset();
}

// Runs from every design database's destructor, so it must also accept a database that was never
// listed and a list that is already gone.
void RemoveFromDesignDataBaseList(TDesignDataBaseVx* DataBase) {
  if (DesignDataBases()) DesignDataBases()->Remove(DataBase);
}

// ---------------------------------------------------------------------------
// Design-database classes

void RegisterDesignDataBaseClass(const String& Name, TDesignDataBaseClassVx DesignDataBaseClass) {
  RefuseNil(DesignDataBaseClass, "RegisterDesignDataBaseClass", "DesignDataBaseClass");
  // Needs no check first, as an unknown name is ignored; an equal name is replaced and moves to
  // the end.
  UnregisterDesignDataBaseClass(Name);
  if (!DesignDataBaseClasses()) DesignDataBaseClasses() = std::make_unique<TStringList>();
  DesignDataBaseClasses()->AddObject(Name, ClassSlot(DesignDataBaseClass));
}

void UnregisterDesignDataBaseClass(const String& Name) {
  const Integer I = IndexOfName(DesignDataBaseClasses().get(), Name);
  if (I >= 0) DesignDataBaseClasses()->Delete(I);
}

TDesignDataBaseClassVx GetDesignDataBaseClassByName(const String& Name) {
  const Integer I = IndexOfName(DesignDataBaseClasses().get(), Name);
  return I >= 0 ? ClassOfSlot(DesignDataBaseClasses()->Objects(I)) : nullptr;
}

TDesignDataBaseClassVx GUISelectDesignDataBaseClass() { return nullptr; }

// ---------------------------------------------------------------------------
// Edit interactors

void RegisterDataDriverEditInteractorVx(TDataDriverEditInteractorVxClass InteractorClass,
                                        TSQLDataDriverVxClass DataDriverClass) {
  RefuseNil(InteractorClass, "RegisterDataDriverEditInteractorVx", "InteractorClass");
  RefuseNil(DataDriverClass, "RegisterDataDriverEditInteractorVx", "DataDriverClass");
  // Put at the front so the latest registration wins. If A and then B are registered for one
  // driver class, the lookup gives B; once B is unregistered it gives A again.
  Interactors().insert(Interactors().begin(), TInteractorPair{InteractorClass, DataDriverClass});
}

void UnregisterDataDriverEditInteractorVx(TDataDriverEditInteractorVxClass InteractorClass) {
  auto& List = Interactors();
  auto It =
      std::find_if(List.begin(), List.end(), [&](const TInteractorPair& P) { return P.Interactor == InteractorClass; });
  // One pair goes per call, the one nearest the front; an interactor registered for several driver
  // classes keeps its other pairs.
  if (It != List.end()) List.erase(It);
}

TDataDriverEditInteractorVxClass GetDriverEditInteractorForDataDriverVx(TSQLDataDriverVxClass DataDriverClass) {
  // The class hierarchy is the outer loop, so the nearest ancestor with a pair wins whatever the
  // registration order. A driver with no pair of its own falls back to the one
  // StartDesignDataBaseUnit registers for TCustomSQLDataDriverVx.
  for (TClass C = DataDriverClass; C; C = C->ClassParent())
    for (const TInteractorPair& P : Interactors())
      if (P.DataDriver == C) return P.Interactor;
  return nullptr;
}

// ---------------------------------------------------------------------------
// The selection dialogs

namespace {

// The engine dialog over the registries, filtered by the pair list when
// asked, its engine fixed to FixedEngine when one is named; on OK its
// choice goes into Select.
bool ShowEngineDialog(TSelectDBService* Select, bool FilterByPairs, const String& FixedEngine = String()) {
  TfSelectFromList Dialog(nullptr);
  if (TStringList* Engines = AccessEngines().get())
    for (Integer I = 0; I < Engines->Count(); ++I)
      Dialog.cbEngine()->Items()->AddObject(Engines->Strings(I), Engines->Objects(I));
  if (!FixedEngine.empty()) {
    // The engine has to be among the items already, so this follows the loop above. A name that is
    // not registered gives index -1, and AccessEngine then comes back nil.
    Dialog.cbEngine()->SetItemIndex(Dialog.cbEngine()->Items()->IndexOf(FixedEngine));
    Dialog.cbEngine()->SetEnabled(false);
  }
  if (TStringList* Services = DBServices().get())
    for (Integer I = 0; I < Services->Count(); ++I)
      TfSelectFromList::AddServiceItem(Dialog.cbDBService(), Services->Strings(I), ServiceOfSlot(Services->Objects(I)));
  Dialog.eDataBaseName()->SetText(Select->DBName);
  // Set after both boxes are filled and the engine is fixed, since the filter goes by the engine
  // box's text. Without any registered pair the list is nil and the services stay unfiltered.
  if (FilterByPairs) Dialog.SetDBServiceEngineList(GetDBServiceEngineList());
  // On any other answer Select keeps what the caller put in it.
  if (Dialog.ShowModal() != mrOk) return false;
  // An index of -1 means no item is chosen; the result is still true, so callers must check
  // AccessEngine and DBServiceClass for nil.
  const Integer E = Dialog.cbEngine()->ItemIndex();
  Select->AccessEngine = E >= 0 ? static_cast<TAccessEngineVx*>(Dialog.cbEngine()->Items()->Objects(E)) : nullptr;
  const Integer S = Dialog.cbDBService()->ItemIndex();
  Select->DBServiceClass = S >= 0 ? TfSelectFromList::ServiceOfItem(Dialog.cbDBService(), S) : nullptr;
  Select->DBName = Dialog.eDataBaseName()->Text();
  return true;
}

}  // namespace

bool GUISelectDBService(TSelectDBService* Select) { return ShowEngineDialog(Select, false); }

bool GUISelectAccessEngine(TSelectDBService* Select) { return ShowEngineDialog(Select, true); }

bool GUISelectFixedAccessEngine(TSelectDBService* Select, const String& EngineName) {
  return ShowEngineDialog(Select, true, EngineName);
}

// ---------------------------------------------------------------------------
// The design-data builder

void SQLDataDriverDesignDataBuilder(TCustomSQLDataDriverVx* Driver) {
  // A driver that already has a design database keeps it and no dialog appears.
  if (!Driver || Driver->GetDesignDataBase()) return;
  // With no public database to share, the engine dialog makes the first one; otherwise the user
  // picks from the connection list. Cancelling either leaves the driver without a design database.
  if (GetDesignDataBaseList()->Count() == 0) {
    TSelectDBService Select;
    if (GUISelectAccessEngine(&Select) && Select.AccessEngine)
      Driver->SetDesignDataBase(
          Select.AccessEngine->CreateDesignDataBase(Driver, Select.DBServiceClass, Select.DBName));
    return;
  }
  TDesignDataBaseVx* Chosen = SelectDesignConnectionListVx(GetDesignDataBaseList());
  if (Chosen && Chosen != Driver->GetDesignDataBase()) Driver->SetDesignDataBase(Chosen);
}

// ---------------------------------------------------------------------------
// The connection-provider design service

bool TConnectionProviderDesignSerivceVx::EditDesignData(TConnectionProviderVx*) { return false; }

void TConnectionProviderDesignSerivceVx::ResetSysVariablesValues(TStringList*) {}

TComponent* TConnectionProviderDesignSerivceVx::CreateDesignDataBase(TComponent*) { return nullptr; }

void TConnectionProviderDesignSerivceVx::GetModuleProc(const String& FileName, const String&, const String&,
                                                       const String&, TStrings*) {
  // Called once per project module by GetConnectionSettingsFilePath; only the file name is kept.
  fns.Add(FileName);
}

// Gives the folder of the project that contains the component's module, or the module's own folder
// when no open project lists it. The result is empty for a nil component or one without a
// designer.
String TConnectionProviderDesignSerivceVx::GetConnectionSettingsFilePath(TComponent* ConnectionProvider) {
  IDesigner* Designer = ConnectionProvider ? FindRootDesigner(ConnectionProvider) : nullptr;
  if (!Designer) return String();
  const String ModuleFile = Designer->GetModuleFileName();
  // Without this a repeated call would add the project's modules to those of the call before.
  fns.Clear();
  Designer->GetProjectModules(
      [this](const String& FileName, const String& UnitName, const String& FormName, const String& DesignClass,
             TStrings* CoClasses) { GetModuleProc(FileName, UnitName, FormName, DesignClass, CoClasses); });
  String Taken = ModuleFile;
  if (IOTAModuleServices* Services = ModuleServices()) {
    bool Found = false;
    for (Integer I = 0; !Found && I < Services->ModuleCount(); ++I) {
      // The open modules are of several kinds; those that are not projects are passed over.
      auto* Project = dynamic_cast<IOTAProject*>(Services->Modules(I));
      if (!Project) continue;
      for (Integer M = 0; !Found && M < Project->GetModuleCount(); ++M)
        if (Project->GetModuleFileName(M) == ModuleFile) {
          // The first project listing the module wins, and Found then ends both loops.
          Taken = Project->FileName();
          Found = true;
        }
    }
  }
  // For a project file C:\Work\App.dproj the answer is C:\Work, without a closing delimiter.
  return ExcludeTrailingPathDelimiter(ExtractFileDir(Taken));
}

VX_IMPLEMENT_CLASS(TConnectionProviderDesignSerivceVx)
VX_IMPLEMENT_CLASS(TDBServiceItem)
VX_IMPLEMENT_CLASS(TSelectDBService)

// ---------------------------------------------------------------------------
// Start-up and shut-down

void StartDesignDataBaseUnit() {
  // Each start begins with no pairs, so the base pair added below sits at the back and later
  // registrations go ahead of it.
  Interactors().clear();
  RegisterDesignDataBuilderProcVx(TSQLDataDriverVx::StaticClass(), &SQLDataDriverDesignDataBuilder);
  RegisterServerDBServices();
  RegisterDataDriverEditInteractorVx(TDataDriverEditInteractorVx::Instance(), TCustomSQLDataDriverVx::StaticClass());
}

// The order counts: the public databases are destroyed while the service classes and engines are
// still registered, and the engines are freed after them.
void StopDesignDataBaseUnit() {
  UnregisterDataDriverEditInteractorVx(TDataDriverEditInteractorVx::Instance());
  Interactors().clear();
  UnregisterDesignDataBuilderProcVx(TSQLDataDriverVx::StaticClass());
  ReleaseDesignDataBaseList();
  DBServices().reset();
  FreeAccessEngines();
  ServiceEngines().reset();
  DesignDataBaseClasses().reset();
  SetDefaultSqlTextFilePath(String());
}

namespace {

// The constant exists for its initialiser, which hands the two steps to "VexorReg" when the
// package is loaded.
const Integer DesignDataBaseUnitSteps =
    AddVexorUnitSteps("VexorReg", TDesignUnitSteps{&StartDesignDataBaseUnit, nullptr, &StopDesignDataBaseUnit});

}  // namespace

}  // namespace vx
