#pragma once
// The ADO driver's design package: the access engine "ADO" and its design
// databases (a live ADO connection the "Edit SQLDataDriver" window runs
// commands on, reads tables and builds the object tree from), the builder
// that finds or makes a driver's design database, the edit interactor of
// ADO commands, the connection-provider design service, the DB service
// "ADOUniService" that builds the object tree from the connection's schema
// rowsets, and the IDE registration.
//
// The package "DclVexorADODataDrivers240" has two units: loading it
// registers the engine, its DB-service pairs, the service, the interactor,
// the builder and the provider hook; unloading takes all of that away
// again (every public design database goes with the engine).
//
// No text of this unit shows a password: a design database's Description
// masks password values.

#include <memory>

#include "design/DBServicesVx.h"
#include "design/DesignDataBaseVx.h"
#include "design/IdeInterfaces.h"

namespace vx {

class TADOConnection;
class TADOConnectionProviderVx;
class TADODataDriverVx;

inline constexpr const char* ADODesignPackageName = "DclVexorADODataDrivers240";
inline constexpr const char* ADOAccessEngineName = "ADO";
inline constexpr const char* ADOUniServiceName = "ADOUniService";
inline constexpr const char* SADODataBaseNotConnected = "DataBase is not Connected.";
inline constexpr const char* SADONoTreeService =
    "Unable to build data tree. ConnectionProvider.ServerType is not assigned.";
inline constexpr const char* SADONoSpecParamsService =
    "Unable to form list of SpecParams. ConnectionProvider.ServerType is not assigned.";

// A design database over an ADO connection: its own (made when it has no
// connection provider) or the provider's.
class TADODesignDataBaseVx : public TDesignDataBaseVx {
  VX_CLASS(TADODesignDataBaseVx, TDesignDataBaseVx)
 public:
  TADODesignDataBaseVx(bool IsPublicDataBase, TComponent* AConProvider);
  ~TADODesignDataBaseVx() override;

  // The own connection (nullptr for a provider's design database).
  TADOConnection* Connection() const { return FConnection.get(); }
  // The connection to work on: the own one, else the provider's (its inline
  // connection when that is used at design time); nullptr when none.
  TADOConnection* GetConnection();
  TADOConnectionProviderVx* GetConProvider() const;
  TCustomDBService* TreeNodeMan() const { return FTreeNodeMan.get(); }
  TCustomDBServiceClass DBServiceClass() const { return FDBServiceClass; }
  void SetDBServiceClass(TCustomDBServiceClass Value) { FDBServiceClass = Value; }
  TCustomDBServiceClass SpecParamsServiceClass() const { return FSpecParamsServiceClass; }
  // The application's connection this design database was made from (not
  // owned; cleared when it is freed).
  TADOConnection* ApplicationConnection() const { return FApplicationConnection; }
  void SetApplicationConnection(TADOConnection* Value);

  bool GetConnected() override;
  void SetConnected(bool Value) override;
  bool BuildObjectTree(TObjectList* List) override;
  bool BuildUpdates(TCustomSQLDataDriverVx* DataDriver) override;
  TCustomSQLDataDriverVx* CreateDesignCopy(TCustomSQLDataDriverVx* RTDataDriver) override;
  // Name/value pairs; an array of fewer than two elements makes no parameter.
  TDataSet* CreateReader(const String& SQL, const TParamsArr& Params) override;
  // A driver with ADOConnection matches only when that is
  // ApplicationConnection; one without, when its string equals the own
  // connection's exactly.
  bool DesignDataBaseConnetionEqual(TCustomSQLDataDriverVx* DataDriver) override;
  using TDesignDataBaseVx::Execute;
  // Rows changed for cthUpdateQuery, -1 for the other kinds. An open data
  // set comes back in Cursor (the caller frees it).
  Integer Execute(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof) override;
  String GetEngineName() override { return ADOAccessEngineName; }
  bool GetFieldList(const String& TableName, TDataSet* DataSet) override;
  String GetSpecParamsList() override;
  bool SupportCustomSQLDataDriver() override { return true; }
  TCustomDBService* GetCustomDBService() override { return FTreeNodeMan.get(); }
  // The connection string, its passwords masked.
  String Description() override;
  bool CanBuildTreeDataSet(String& StrReasonOfInable) override;
  bool CanFormSpecParamsList(String& StrReasonOfInable) override;
  // The host's connection-string editor over the own connection.
  void EditDatabaseParams() override;
  void SetServerTypeAsServerSpecOperationsClass(TClass Value) override;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  std::unique_ptr<TADOConnection> FConnection;
  std::unique_ptr<TCustomDBService> FTreeNodeMan;
  TCustomDBServiceClass FDBServiceClass = nullptr;
  TCustomDBServiceClass FSpecParamsServiceClass = nullptr;
  TADOConnection* FApplicationConnection = nullptr;
};

// "ADO": makes public design databases with their own connection and opens
// the connection-string editor on them.
class TADOAccessEngineVx : public TAccessEngineVx {
  VX_CLASS(TADOAccessEngineVx, TAccessEngineVx)
 public:
  TADOAccessEngineVx() = default;
  String AccessEngineName() override { return ADOAccessEngineName; }
  TDesignDataBaseVx* CreateDesignDataBase(TCustomSQLDataDriverVx* DataDriver, TCustomDBServiceClass DBServiceClass,
                                          const String& DataBaseName) override;
};

// The design service of ADO connection providers (the runtime hook).
class TADOConnectionProviderDesignSerivceVx : public TConnectionProviderDesignSerivceVx {
  VX_CLASS(TADOConnectionProviderDesignSerivceVx, TConnectionProviderDesignSerivceVx)
 public:
  TADOConnectionProviderDesignSerivceVx() = default;
  bool EditDesignData(TConnectionProviderVx* ConnectionProvider) override;
  TComponent* CreateDesignDataBase(TComponent* ConnectionProvider) override;
};

// Moves the edit window's parameter table into ADO parameters.
class TADODataDriverEditInteractorVx : public TDataDriverEditInteractorVx {
  VX_CLASS(TADODataDriverEditInteractorVx, TDataDriverEditInteractorVx)
 public:
  TADODataDriverEditInteractorVx() = default;
  static const TADODataDriverEditInteractorVx* Instance();
  void AssignEditDataToCommant(TStrings* SQLText, TMemTableVx* mtParams, TCustomSQLCommandVx* Command) const override;
  void AssignCommantToEditData(TCustomSQLCommandVx* Command, TStrings* SQLText, TMemTableVx* mtParams) const override;
  void RefreshParams(TCustomSQLCommandVx* Command, TSQLDataEditWin* SQLEditWin) const override;
  void DesignDataBaseReassigned(TSQLDataEditWin* SQLEditWin) const override;
};

// Names "Data.Win.ADODB" for a form holding an ADO data driver.
class TADODataDriverVxSelectionEditor : public TSelectionEditor {
  VX_CLASS(TADODataDriverVxSelectionEditor, TSelectionEditor)
 public:
  using TSelectionEditor::TSelectionEditor;
  void RequiresUnits(const TGetStrProc& Proc) override;
};

// The object tree of an ADO design database from the connection's schema
// rowsets. Its readers answer the keys "ServerItems", "Tables", "Views",
// "Synonyms", "SystemTables", "TableColumns", "Procedures" and
// "ProcedureParameters" (nil for another). Table and column rows carry
// "TABLE_KEY" (catalogue, schema and table joined by points), so that
// tables of one name in two schemas keep their own columns.
class TADOUniService : public TCustomDBService {
  VX_CLASS(TADOUniService, TCustomDBService)
 public:
  explicit TADOUniService(TDesignDataBaseVx* ADesignDB);
  ~TADOUniService() override;
  static String GetDBServiceName() { return ADOUniServiceName; }
  static TServerSpecOperationsVxClass GetServerSpecOperationsClass() { return nullptr; }

  TDataSet* CreateReader(const String& SQLText, const TParamsArr& Params) override;
  Integer ShowPopup(TObject* Source, const TPoint& Coord, const TServicePopupParams& Params) override;
  String GetSpecParamsList() override;
  void GenGetSpecParams(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) override;
  TCustomDBService* SpecPraramsService() const { return FSpecPraramsService.get(); }
  // How often each schema rowset was read.
  Integer SchemaReads(const String& Key) const;

 private:
  // The server-type service for SpecParams questions, asked for once chosen.
  TCustomDBService* SpecParamsService();
  TDataSet* SchemaReader(const String& Key);
  TDesignDataBaseVx* FDesignDB;
  std::unique_ptr<TCustomDBService> FSpecPraramsService;
  std::unique_ptr<TStringList> FReads;
};

void ADODataDriverDesignDataBuilder(TCustomSQLDataDriverVx* DataDriver);
bool GUISelectADOAccessEngine(TSelectDBService* Select);
void RegisterADOAccessEngines();
void UnregisterADOAccessEngines();
// The IDE registration of the ADO driver and provider with their editors.
void RegisterADODataDriverDesign();
// Defines the package ADODesignPackageName (done when the library loads).
void DefineADODesignPackage();

}  // namespace vx
