#pragma once
// The dbExpress design package "DclVexorDBXDataDrivers240": the dbExpress
// design database (a live TSQLConnection the "Edit SQLDataDriver" window
// runs on), the access engine "DBX", the design-data builder of dbExpress
// data drivers and the connection-provider design service.
//
// The object tree comes from the DB service registered under the upper-cased
// driver name of the connection (letter case ignored); a driver name that
// names no service gives no tree. Two drivers share a design database only
// when they use the same connection component; a driver without one gets a
// new, empty design database and the connection dialog opens on it.
//
// Loading the package registers the builder, the engine and the service;
// unloading takes them away again (unregistering the engine frees every
// public design database).

#include <memory>

#include "design/AccessDesignDataBaseVx.h"
#include "design/DesignDataBaseVx.h"
#include "platform/access/SqlExpr.h"

namespace vx {

class TDBXConnectionProviderVx;

inline constexpr const char* DBXDesignPackageName = "DclVexorDBXDataDrivers240";
inline constexpr const char* DBXAccessEngineName = "DBX";

class IDBXDesignDataBaseVx {
 public:
  virtual ~IDBXDesignDataBaseVx() = default;
  virtual TSQLConnection* GetSQLConnection() = 0;
};

class TDBXDesignDataBaseVx : public TDesignDataBaseVx, public IDBXDesignDataBaseVx, private TAccessDesignDataSets {
  VX_CLASS(TDBXDesignDataBaseVx, TDesignDataBaseVx)
 public:
  // Without provider the design database owns a connection of its own.
  TDBXDesignDataBaseVx(bool IsPublicDataBase, TComponent* AConProvider);
  ~TDBXDesignDataBaseVx() override;

  TDBXConnectionProviderVx* GetConProvider() const;
  // The own connection; else the provider's current connection; else nil.
  TSQLConnection* GetSQLConnection() override;
  TSQLConnection* OwnConnection() const { return FSQLConnection.get(); }

  TSQLConnection* ApplicationConnection() const { return FApplicationConnection; }
  void SetApplicationConnection(TSQLConnection* Value);

  bool GetConnected() override;
  void SetConnected(bool Value) override;
  bool BuildObjectTree(TObjectList* List) override;
  bool BuildInterbaseObjectTree2(TObjectList* List);
  bool BuildUpdates(TCustomSQLDataDriverVx* DataDriver) override;
  TCustomSQLDataDriverVx* CreateDesignCopy(TCustomSQLDataDriverVx* RTDataDriver) override;
  TDataSet* CreateReader(const String& SQL, const TParamsArr& FParams) override;
  bool DesignDataBaseConnetionEqual(TCustomSQLDataDriverVx* DataDriver) override;
  using TDesignDataBaseVx::Execute;
  Integer Execute(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof) override;
  String GetEngineName() override { return DBXAccessEngineName; }
  // The connection's driver name, upper-cased.
  String GetServerTypeName() override;
  bool GetFieldList(const String& TableName, TDataSet* DataSet) override;
  String GetSpecParamsList() override;
  bool SupportCustomSQLDataDriver() override { return true; }
  bool CanFormSpecParamsList(String& StrReasonOfInable) override;
  // The connection dialog on the own connection.
  void EditDatabaseParams() override;
  void SetServerTypeAsServerSpecOperationsClass(TClass Value) override;

  // The DB service registered under the server type name, or nil.
  TCustomDBServiceClass GetDBServiceClass();
  TCustomDBService* DBService() const { return FDBService.get(); }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  bool HasConnection() override;
  std::unique_ptr<TAccessDataSet> MakeQuery(const String& SQL) override;
  std::unique_ptr<TAccessDataSet> MakeTable(const String& TableName) override;
  std::unique_ptr<TAccessDataSet> MakeStoredProc(const String& ProcName) override;
  void ExecProc(TAccessDataSet* Proc) override;
  TEngineConnection* Engine() override;

  TSQLConnection* FApplicationConnection = nullptr;
  std::unique_ptr<TCustomDBService> FDBService;
  TCustomDBServiceClass FSpecParamsServiceClass = nullptr;
  std::unique_ptr<TSQLConnection> FSQLConnection;
  std::unique_ptr<TCustomDBService> FTreeNodeMan;
};

class TDBXAccessEngineVx : public TAccessEngineVx {
  VX_CLASS(TDBXAccessEngineVx, TAccessEngineVx)
 public:
  TDBXAccessEngineVx() = default;
  String AccessEngineName() override { return DBXAccessEngineName; }
  // A new public design database; the connection dialog opens on it.
  TDesignDataBaseVx* CreateDesignDataBase(TCustomSQLDataDriverVx* DataDriver, TCustomDBServiceClass DBServiceClass,
                                          const String& DataBaseName) override;
};

class TDBXConnectionProviderDesignSerivceVx : public TConnectionProviderDesignSerivceVx {
  VX_CLASS(TDBXConnectionProviderDesignSerivceVx, TConnectionProviderDesignSerivceVx)
 public:
  TDBXConnectionProviderDesignSerivceVx() = default;
  TComponent* CreateDesignDataBase(TComponent* ConnectionProvider) override;
  bool EditDesignData(TConnectionProviderVx*) override { return false; }
};

// Finds, chooses or makes the design database of a dbExpress driver.
void DBXDataDriverDesignDataBuilder(TCustomSQLDataDriverVx* DataDriver);

// The unit's start-up and shut-down, and its Register procedure.
void RegisterDBXAccessEngines();
void UnregisterDBXAccessEngines();
void RegisterDBXDataDriverDesign();

// Defines the package for the designer host (done when the library loads;
// calling it again changes nothing).
void DefineDBXDesignPackage();

}  // namespace vx
