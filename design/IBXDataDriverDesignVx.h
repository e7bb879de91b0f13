#pragma once
// The InterBase Express design package "DclVexorIBXDataDrivers240": the
// design database (an InterBase database component with its own
// transaction), the access engine "IBX", the design-data builder of
// InterBase Express data drivers, the connection-provider design service
// and the provider's component editor.
//
// The server type is always InterBase: the tree, the SpecParams and the
// increment objects (the generators) come from the InterBase DB service,
// which every design database has, a provider's too. Two drivers share a
// design database only when they use the same database component.

#include <memory>

#include "design/AccessDesignDataBaseVx.h"
#include "design/DBServicesVx.h"
#include "design/DesignDataBaseVx.h"
#include "design/IdeInterfaces.h"
#include "platform/access/IBDatabase.h"

namespace vx {

class TIBXConnectionProviderVx;

inline constexpr const char* IBXDesignPackageName = "DclVexorIBXDataDrivers240";
inline constexpr const char* IBXAccessEngineName = "IBX";

class IIBXDesignDataBaseVx {
 public:
  virtual ~IIBXDesignDataBaseVx() = default;
  virtual TIBDatabase* GetDatabase() = 0;
};

class TIBXDesignDataBaseVx : public TDesignDataBaseVx, public IIBXDesignDataBaseVx, private TAccessDesignDataSets {
  VX_CLASS(TIBXDesignDataBaseVx, TDesignDataBaseVx)
 public:
  TIBXDesignDataBaseVx(bool IsPublicDataBase, TComponent* AConProvider);
  ~TIBXDesignDataBaseVx() override;

  TIBXConnectionProviderVx* GetConProvider() const;
  // The own database; else the provider's current one; else nil.
  TIBDatabase* GetDatabase() override;
  TIBDatabase* OwnDatabase() const { return FDatabase.get(); }
  TIBTransaction* OwnTransaction() const { return FTransaction.get(); }
  TIBDatabase* ApplicationDatabase() const { return FApplicationDatabase; }
  void SetApplicationDatabase(TIBDatabase* Value);
  String ServerTypeName() const { return "INTERBASE"; }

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
  String GetEngineName() override { return IBXAccessEngineName; }
  bool GetFieldList(const String& TableName, TDataSet* DataSet) override;
  String GetSpecParamsList() override;
  bool SupportCustomSQLDataDriver() override { return true; }
  TCustomDBService* GetCustomDBService() override { return FDBService.get(); }
  TStrings* GetIncrementObjectsList() override;
  // The host's InterBase database editor on the own database.
  void EditDatabaseParams() override;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  bool HasConnection() override;
  std::unique_ptr<TAccessDataSet> MakeQuery(const String& SQL) override;
  std::unique_ptr<TAccessDataSet> MakeTable(const String& TableName) override;
  std::unique_ptr<TAccessDataSet> MakeStoredProc(const String& ProcName) override;
  void ExecProc(TAccessDataSet* Proc) override;
  TEngineConnection* Engine() override;
  template <class T>
  std::unique_ptr<T> OnDatabase();

  std::unique_ptr<TIBDatabase> FDatabase;
  std::unique_ptr<TIBTransaction> FTransaction;
  std::unique_ptr<TCustomDBService> FTreeNodeMan;
  std::unique_ptr<TInterbaseDBService> FDBService;
  std::unique_ptr<TStringList> FUpdateObjectsList;
  TIBDatabase* FApplicationDatabase = nullptr;
};

class TIBXAccessEngineVx : public TAccessEngineVx {
  VX_CLASS(TIBXAccessEngineVx, TAccessEngineVx)
 public:
  TIBXAccessEngineVx() = default;
  String AccessEngineName() override { return IBXAccessEngineName; }
  TDesignDataBaseVx* CreateDesignDataBase(TCustomSQLDataDriverVx* DataDriver, TCustomDBServiceClass DBServiceClass,
                                          const String& DataBaseName) override;
};

class TIBXConnectionProviderDesignSerivceVx : public TConnectionProviderDesignSerivceVx {
  VX_CLASS(TIBXConnectionProviderDesignSerivceVx, TConnectionProviderDesignSerivceVx)
 public:
  TIBXConnectionProviderDesignSerivceVx() = default;
  TComponent* CreateDesignDataBase(TComponent* ConnectionProvider) override;
  bool EditDesignData(TConnectionProviderVx*) override { return false; }
};

// "Design-time Database Editor ..." on a provider whose inline connection
// is used at design time.
class TIBXConnectionProviderVxEditor : public TComponentEditor {
  VX_CLASS(TIBXConnectionProviderVxEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  Integer GetVerbCount() override;
  String GetVerb(Integer Index) override;
  void ExecuteVerb(Integer Index) override;
};

void IBXDataDriverDesignDataBuilder(TCustomSQLDataDriverVx* DataDriver);

void RegisterIBXAccessEngines();
void UnregisterIBXAccessEngines();
void RegisterIBXDataDriverDesign();
void DefineIBXDesignPackage();

}  // namespace vx
