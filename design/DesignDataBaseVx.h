#pragma once
// Design databases and the registries of the SQL data-driver design
// environment.
//
// A design database is the designer's own connection: it runs the SQL typed
// into the SQL data-driver edit window, lists tables and fields, builds the
// server's object tree and the update commands of a driver. The base class
// answers that nothing is available; every driver design package derives a
// concrete one with an access engine (the factory of its design databases)
// and registers the engine here.
//
// Registries (all on the designer's main thread, alive from package load to
// unload):
// - DB services by name, case-insensitive; re-registering a name replaces
//   its class and moves it to the end.
// - Access engines by name, case-insensitive, owned by the registry.
//   Unregistering any engine destroys every public design database; an
//   engine's pairs leave with it. An engine is listed under one name only
//   (registering it under another raises "RegisterAccessEngine: Engine is
//   already registered as <name>"; under its own name again changes
//   nothing).
// - Engine-service pairs, walked in order.
// - Public design databases (not owned): a design database made public
//   lists itself and every design database leaves the list when destroyed.
// - Design-database classes by name, case-insensitive.
// - Data-driver edit interactors: by the nearest ancestor of a driver's
//   class, the latest registration first.
// Registering a nil class or engine raises an Exception naming the routine
// and the argument ("RegisterAccessEngine: Engine is nil") and registers
// nothing; lookups of what is not registered answer nil, removals do
// nothing.

#include <vector>

#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"

namespace vx {

class TCustomDBService;
class TDesignDataBaseVx;
class TSQLTreeNode;
class TSQLDataEditWin;

// The values of a reader's parameters, in order.
using TParamsArr = std::vector<Variant>;

// A DB service class: the metaclass that makes its services over a design
// database (virtual construction) and its two class functions. Each service
// class answers its own through DBServiceClassOf<T>().
struct TDBServiceClassVx {
  TClass MetaClass;
  String (*DBServiceName)();
  TServerSpecOperationsVxClass (*ServerSpecOperationsClass)();

  // A new service of the class reading through DesignDB (may be nil).
  TCustomDBService* Create(TDesignDataBaseVx* DesignDB) const;
};
using TCustomDBServiceClass = const TDBServiceClassVx*;

// The class record of T (one per class, made on first use). T declares the
// static GetDBServiceName and GetServerSpecOperationsClass.
template <class T>
TCustomDBServiceClass DBServiceClassOf() {
  static const TDBServiceClassVx Info{T::StaticClass(), &T::GetDBServiceName, &T::GetServerSpecOperationsClass};
  return &Info;
}

// ===========================================================================
// Design database

// The base design database: every operation answers that nothing is
// available; derived classes override what their access library supports.
// It owns the object-tree table "mtDBTree" (fields "Id", "RefParent",
// "Name", "ChieldCount", "Description", "RefData", "ImageIndex") and loads
// its levels lazily.
class TDesignDataBaseVx : public TComponent, public IDesignDataBaseVx {
  VX_CLASS(TDesignDataBaseVx, TComponent)
 public:
  // A design database has no owner component. A public one lists itself in
  // GetDesignDataBaseList.
  TDesignDataBaseVx(bool IsPublicDataBase, TComponent* AConProvider);
  ~TDesignDataBaseVx() override;

  String DesignConnectionName() const { return FDesignConnectionName; }
  void SetDesignConnectionName(const String& Value) { FDesignConnectionName = Value; }
  TComponent* ConProvider() const { return FConProvider; }
  bool Connected() { return GetConnected(); }

  // The operations, in slot order, with the base answers. A derived class
  // overriding one form of Execute brings the other in with a using line.
  bool GetConnected() override { return false; }
  void SetConnected(bool) override {}
  bool BuildObjectTree(TObjectList* List) override;
  bool BuildUpdates(TCustomSQLDataDriverVx* DataDriver) override;
  virtual bool CanBuildQueryPlan() { return false; }
  virtual bool CanCheckSQLText() { return false; }
  TCustomSQLDataDriverVx* CreateDesignCopy(TCustomSQLDataDriverVx* RTDataDriver) override;
  // The caller frees the answer; nil means no rows.
  virtual TDataSet* CreateReader(const String& SQL, const TParamsArr& FParams);
  virtual bool DesignDataBaseConnetionEqual(TCustomSQLDataDriverVx* DataDriver);
  Integer Execute(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof) override;
  virtual Integer Execute(const String& SQLText, TSQLCommandTypeVx CommandType, const Variant& VarParams,
                          TDataSet*& Cursor);
  virtual String GetEngineName() { return String(); }
  virtual String GetServerTypeName() { return String(); }
  // Fills DataSet with "FieldName", "InKey" and "FieldSize", a row a field.
  bool GetFieldList(const String& TableName, TDataSet* DataSet) override;
  virtual String GetSpecParamsList() { return String(); }
  // Abstract in the base: raises EAbstractError.
  virtual bool SupportCustomSQLDataDriver();
  virtual TCustomDBService* GetCustomDBService() { return nullptr; }
  virtual TStrings* GetIncrementObjectsList() { return nullptr; }
  virtual TDataSet* GetObjectTreeDataSet();
  virtual TMemTableVx* CreateTreeDataSet();
  virtual bool IsPublicDataBase() { return FIsPublicDataBase; }
  virtual String Description() { return String(); }
  virtual bool CanBuildTreeDataSet(String& StrReasonOfInable);
  virtual bool CanFormSpecParamsList(String& StrReasonOfInable);
  virtual void BuildQueryPlan(TMemTableVx* PlanTable, TCustomSQLCommandVx* Command);
  void EditDatabaseParams() override {}
  virtual void ResetDesignInfo();
  virtual void AssignFromDesignDataDriver(TCustomSQLDataDriverVx* DesignDataDriver,
                                          TCustomSQLDataDriverVx* RuntimeDataDriver);
  virtual void AssignToDesignDataDriver(TCustomSQLDataDriverVx* DesignDataDriver,
                                        TCustomSQLDataDriverVx* RuntimeDataDriver);
  void SetServerTypeAsServerSpecOperationsClass(TClass) override {}

  // The object-tree table as built so far (no building).
  TMemTableVx* TreeDataSet() const { return FTreeDataSet.get(); }
  // Appends the children of Node as rows under ParentId (the tree table's
  // and the edit window's shared loading); answers the rows appended.
  Integer LoadNodeChildren(TSQLTreeNode* Node, const Variant& ParentId);

 protected:
  // Replaces the tree table (owned from now on): what a derived class that
  // overrides CreateTreeDataSet calls in its constructor.
  void SetTreeDataSet(TMemTableVx* Table);
  // The tree table's expansion handler.
  void mtDBTreeExpanding(TObject* Sender, Integer RecordNumber, bool& AllowExpansion);

 private:
  // Loads the children of visible row RecordNumber through the cursor.
  void ExpandTreeRow(Integer RecordNumber);
  String FDesignConnectionName;
  bool FIsPublicDataBase = false;
  std::unique_ptr<TMemTableVx> FTreeDataSet;
  TComponent* FConProvider = nullptr;
};

using TDesignDataBaseClassVx = TClass;

// Makes design databases for one database access library. Both operations
// are abstract in the base (EAbstractError).
class TAccessEngineVx : public TObject {
  VX_CLASS(TAccessEngineVx, TObject)
 public:
  TAccessEngineVx() = default;
  // Equal to the name the engine is registered under (the selection dialog
  // compares the two, letter case counting).
  virtual String AccessEngineName();
  // DataDriver is nil when called from the connection list's New button;
  // DBServiceClass nil leaves the service to the engine.
  virtual TDesignDataBaseVx* CreateDesignDataBase(TCustomSQLDataDriverVx* DataDriver,
                                                  TCustomDBServiceClass DBServiceClass, const String& DataBaseName);
};

// ===========================================================================
// Registries

// One engine offering one DB service.
class TDBServiceItem : public TObject {
  VX_CLASS(TDBServiceItem, TObject)
 public:
  TDBServiceItem() = default;
  TAccessEngineVx* AccessEngine = nullptr;
  TCustomDBServiceClass DBService = nullptr;
};

// The choice of the engine/DB-service dialog.
class TSelectDBService : public TObject {
  VX_CLASS(TSelectDBService, TObject)
 public:
  TSelectDBService() = default;
  TCustomDBServiceClass DBServiceClass = nullptr;
  TAccessEngineVx* AccessEngine = nullptr;
  String DBName;
};

// DB services. The list's objects are TCustomDBServiceClass pointers.
TStringList* GetDBServiceList();
void RegisterDBService(const String& Name, TCustomDBServiceClass ServiceClass);
void UnregisterDBService(const String& Name);
TCustomDBServiceClass GetDBServiceByName(const String& Name);
TCustomDBServiceClass GetDBServiceByServerSpecOperationsClass(TServerSpecOperationsVxClass SpecOpsClass);
TServerSpecOperationsVxClass GetServerSpecOperationsByDBServiceClass(TCustomDBServiceClass ServiceClass);
void RegisterDefaultDBService();
bool GUISelectDBService(TSelectDBService* Select);

// Access engines (the registry owns them).
void RegisterAccessEngine(const String& Name, TAccessEngineVx* Engine);
void UnregisterAccessEngine(const String& Name);
TAccessEngineVx* GetAccessEngineByName(const String& Name);
bool GUISelectAccessEngine(TSelectDBService* Select);
// The same dialog with its engine box set to EngineName and disabled.
bool GUISelectFixedAccessEngine(TSelectDBService* Select, const String& EngineName);

// Engine-service pairs; the list is nil before the first (un)registration.
TObjectList* GetDBServiceEngineList();
TDBServiceItem* RegisterDBServiceEngine(TAccessEngineVx* Engine, TCustomDBServiceClass ServiceClass);
void UnregisterDBServiceEngine(TCustomDBServiceClass ServiceClass);

// Public design databases (not owned).
TObjectList* GetDesignDataBaseList();
void ReleaseDesignDataBaseList();

// Design-database classes.
void RegisterDesignDataBaseClass(const String& Name, TDesignDataBaseClassVx DesignDataBaseClass);
void UnregisterDesignDataBaseClass(const String& Name);
TDesignDataBaseClassVx GetDesignDataBaseClassByName(const String& Name);
TDesignDataBaseClassVx GUISelectDesignDataBaseClass();

// ===========================================================================
// Data-driver edit interactors

// How the edit window moves its text and parameter table into and out of a
// driver's command. Used only through its class: each class is one shared
// instance (Instance()), and its operations are the class's methods.
class TDataDriverEditInteractorVx : public TPersistent {
  VX_CLASS(TDataDriverEditInteractorVx, TPersistent)
 public:
  TDataDriverEditInteractorVx() = default;
  static const TDataDriverEditInteractorVx* Instance();

  virtual bool CanBuildQueryPlan(TDesignDataBaseVx* DesignDataBase) const;
  virtual bool CanCheckSQLText(TDesignDataBaseVx* DesignDataBase) const;
  virtual void AssignEditDataToCommant(TStrings* SQLText, TMemTableVx* mtParams, TCustomSQLCommandVx* Command) const;
  virtual void AssignCommantToEditData(TCustomSQLCommandVx* Command, TStrings* SQLText, TMemTableVx* mtParams) const;
  virtual void RefreshParams(TCustomSQLCommandVx* Command, TSQLDataEditWin* SQLEditWin) const;
  virtual void DesignDataBaseReassigned(TSQLDataEditWin* SQLEditWin) const;
};
using TDataDriverEditInteractorVxClass = const TDataDriverEditInteractorVx*;

void RegisterDataDriverEditInteractorVx(TDataDriverEditInteractorVxClass InteractorClass,
                                        TSQLDataDriverVxClass DataDriverClass);
void UnregisterDataDriverEditInteractorVx(TDataDriverEditInteractorVxClass InteractorClass);
TDataDriverEditInteractorVxClass GetDriverEditInteractorForDataDriverVx(TSQLDataDriverVxClass DataDriverClass);

// The builder the runtime calls when an SQL data driver needs a design
// database: the engine dialog while no public design database exists, the
// design connection list otherwise.
void SQLDataDriverDesignDataBuilder(TCustomSQLDataDriverVx* Driver);

// ===========================================================================
// Connection-provider design service

// The base of the driver packages' connection-provider design services.
class TConnectionProviderDesignSerivceVx : public TInterfacedObject, public IConnectionProviderDesignServiceVx {
  VX_CLASS(TConnectionProviderDesignSerivceVx, TInterfacedObject)
 public:
  TConnectionProviderDesignSerivceVx() = default;
  bool EditDesignData(TConnectionProviderVx* ConnectionProvider) override;
  void ResetSysVariablesValues(TStringList* List) override;
  // The folder (no trailing separator) of the project holding the module
  // that designs ConnectionProvider; empty without a root designer.
  String GetConnectionSettingsFilePath(TComponent* ConnectionProvider) override;
  TComponent* CreateDesignDataBase(TComponent* ConnectionProvider) override;

 protected:
  // Project-module enumeration callback: appends FileName to fns.
  void GetModuleProc(const String& FileName, const String& UnitName, const String& FormName,
                     const String& DesignClass, TStrings* CoClasses);
  TStringList fns;
};

}  // namespace vx
