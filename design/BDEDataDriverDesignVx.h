#pragma once
// The BDE design package "DclVexorBDEDataDrivers190": the BDE design
// database (a TDatabase held at design time), the access engine "BDE", the
// DB service "BDEUniService" that hands the tree to the server's service,
// the design-data builder of BDE data drivers, the connection-provider
// design service, the editors of database, alias and driver names and the
// provider's component editor.
//
// The server type is the database type of the alias file's description of
// the own database ("INFORMIX", "INTRBASE", "ORACLE" give their trees;
// others none). Two drivers share a design database when their
// DatabaseName is the same, letter case counting. Only an "ORACLE" database
// builds a query plan: each plan gets its own statement id from the design
// database's counter, its rows are read with the id bound and deleted
// afterwards, so earlier plans never mix in.

#include <memory>

#include "design/AccessDesignDataBaseVx.h"
#include "design/DBServicesVx.h"
#include "design/DesignDataBaseVx.h"
#include "design/IdeInterfaces.h"
#include "platform/access/DBTables.h"

namespace vx {

class TBDEConnectionProviderVx;
struct TDBDescription;

inline constexpr const char* BDEDesignPackageName = "DclVexorBDEDataDrivers190";
inline constexpr const char* BDEAccessEngineName = "BDE";

// The description of an alias or database name (the OEM conversion is the
// identity); false when the engine knows none.
bool GetBDEDatabaseDesc(const String& Name, TDBDescription& Description);
// "BDEDataDriverVxDataBaseName" and a counter that starts at 1 when the
// package loads.
String NextDesignDatabaseName();
// Whether the default session has an alias Name (letter case ignored).
bool IsBDEAliasName(const String& Name);

class IBDEDesignDataBaseVx {
 public:
  virtual ~IBDEDesignDataBaseVx() = default;
  virtual TDatabase* GetDataBase() = 0;
};

class TBDEDesignDataBaseVx : public TDesignDataBaseVx, public IBDEDesignDataBaseVx, private TAccessDesignDataSets {
  VX_CLASS(TBDEDesignDataBaseVx, TDesignDataBaseVx)
 public:
  TBDEDesignDataBaseVx(bool IsPublicDataBase, TComponent* AConProvider);
  ~TBDEDesignDataBaseVx() override;

  TBDEConnectionProviderVx* GetConProvider() const;
  // The own database; else the provider's current one; else nil.
  TDatabase* GetDataBase() override;
  TDatabase* OwnDataBase() const { return FDBEDataBase.get(); }
  const String& RuntimeDataBaseName() const { return FRuntimeDataBaseName; }
  void SetRuntimeDataBaseName(const String& Value) { FRuntimeDataBaseName = Value; }

  bool GetConnected() override;
  void SetConnected(bool Value) override;
  bool BuildObjectTree(TObjectList* List) override;
  bool BuildInformixObjectTree2(TObjectList* List);
  bool BuildInterbaseObjectTree2(TObjectList* List);
  bool BuildOracleObjectTree(TObjectList* List);
  bool BuildUpdates(TCustomSQLDataDriverVx* DataDriver) override;
  TCustomSQLDataDriverVx* CreateDesignCopy(TCustomSQLDataDriverVx* RTDataDriver) override;
  TDataSet* CreateReader(const String& SQL, const TParamsArr& FParams) override;
  // Runs SQL with the name/value pairs of Params; answers the rows changed.
  virtual Integer ExecuteSQL(const String& SQL, const TParamsArr& Params);
  bool DesignDataBaseConnetionEqual(TCustomSQLDataDriverVx* DataDriver) override;
  using TDesignDataBaseVx::Execute;
  Integer Execute(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof) override;
  String GetEngineName() override { return BDEAccessEngineName; }
  // Opens the database first (an error is shown); the description's
  // database type, upper-cased; empty when there is none.
  String GetServerTypeName() override;
  bool GetFieldList(const String& TableName, TDataSet* DataSet) override;
  String GetSpecParamsList() override;
  bool SupportCustomSQLDataDriver() override { return true; }
  TCustomDBService* GetCustomDBService() override;
  TStrings* GetIncrementObjectsList() override;
  void BuildQueryPlan(TMemTableVx* PlanTable, TCustomSQLCommandVx* Command) override;
  // The host's database editor on GetDataBase.
  void EditDatabaseParams() override;
  void ResetDesignInfo() override;
  // The own database's AfterDisconnect: the tree and the service go.
  void DataBaseDisconnected(TObject* Sender);

  // The statement id the next plan gets.
  String NextPlanStatementId();

 private:
  bool HasConnection() override;
  std::unique_ptr<TAccessDataSet> MakeQuery(const String& SQL) override;
  std::unique_ptr<TAccessDataSet> MakeTable(const String& TableName) override;
  std::unique_ptr<TAccessDataSet> MakeStoredProc(const String& ProcName) override;
  void ExecProc(TAccessDataSet* Proc) override;
  TEngineConnection* Engine() override;
  // A service of the class the server type names, for this design database.
  std::unique_ptr<TCustomDBService> NewServerService();
  bool BuildTreeWith(std::unique_ptr<TCustomDBService> Service, TObjectList* List);
  String DataBaseName();

  std::unique_ptr<TDatabase> FDBEDataBase;
  std::unique_ptr<TCustomDBService> FTreeNodeMan;
  String FRuntimeDataBaseName;
  std::unique_ptr<TCustomDBService> FDBService;
  std::unique_ptr<TStringList> FUpdateObjectsList;
  Integer FPlanCounter = 0;
};

// The DB service of the BDE engine: the service registered under the
// design database's server type does the work.
class TBDEUniService : public TCustomDBService {
  VX_CLASS(TBDEUniService, TCustomDBService)
 public:
  explicit TBDEUniService(TDesignDataBaseVx* ADesignDB);
  ~TBDEUniService() override;
  std::unique_ptr<TObjectList> CreateRootNodes() override;
  std::unique_ptr<TObjectList> CreateNodes(TSQLTreeNode* Parent) override;
  Integer ShowPopup(TObject* Source, const TPoint& Coord, const TServicePopupParams& Params) override;
  static String GetDBServiceName() { return "BDEUniService"; }
  static TServerSpecOperationsVxClass GetServerSpecOperationsClass() { return nullptr; }
  TCustomDBService* ServerService() const { return FServerService.get(); }

 private:
  std::unique_ptr<TCustomDBService> FServerService;
};

class TBDEAccessEngineVx : public TAccessEngineVx {
  VX_CLASS(TBDEAccessEngineVx, TAccessEngineVx)
 public:
  TBDEAccessEngineVx() = default;
  String AccessEngineName() override { return BDEAccessEngineName; }
  TDesignDataBaseVx* CreateDesignDataBase(TCustomSQLDataDriverVx* DataDriver, TCustomDBServiceClass DBServiceClass,
                                          const String& DataBaseName) override;
};

class TBDEConnectionProviderDesignSerivceVx : public TConnectionProviderDesignSerivceVx {
  VX_CLASS(TBDEConnectionProviderDesignSerivceVx, TConnectionProviderDesignSerivceVx)
 public:
  TBDEConnectionProviderDesignSerivceVx() = default;
  TComponent* CreateDesignDataBase(TComponent* ConnectionProvider) override;
  bool EditDesignData(TConnectionProviderVx*) override { return false; }
};

// The database names of a BDE driver's session.
class TDatabaseNameProperty : public TDBStringProperty {
  VX_CLASS(TDatabaseNameProperty, TDBStringProperty)
 public:
  using TDBStringProperty::TDBStringProperty;
  void GetValueList(TStrings* List) override;
};

// The alias names of the session of the edited inline connection's database.
class TAliasNameProperty : public TDBStringProperty {
  VX_CLASS(TAliasNameProperty, TDBStringProperty)
 public:
  using TDBStringProperty::TDBStringProperty;
  void GetValueList(TStrings* List) override;
};

// The driver names of that session.
class TDriverNameProperty : public TDBStringProperty {
  VX_CLASS(TDriverNameProperty, TDBStringProperty)
 public:
  using TDBStringProperty::TDBStringProperty;
  void GetValueList(TStrings* List) override;
};

// "Design-time Database Editor ..." on a provider whose inline connection
// is used at design time.
class TBDEConnectionProviderVxEditor : public TComponentEditor {
  VX_CLASS(TBDEConnectionProviderVxEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  Integer GetVerbCount() override;
  String GetVerb(Integer Index) override;
  void ExecuteVerb(Integer Index) override;
};

void BDEDataDriverDesignDataBuilder(TCustomSQLDataDriverVx* DataDriver);

void RegisterBDEAccessEngines();
void UnregisterBDEAccessEngines();
void RegisterBDEDataDriverDesign();
void DefineBDEDesignPackage();

}  // namespace vx
