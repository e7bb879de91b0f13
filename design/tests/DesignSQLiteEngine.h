#pragma once
// The design tests' own driver design package: an access engine
// "SQLiteTest" whose design databases run on an SQLite file through the
// platform's database access, loadable and unloadable in the designer host
// as the package "DesignSQLiteTest".
//
// Loading the package registers the engine; unloading it unregisters the
// engine, which destroys every public design database (and so every driver
// holding one drops it).
//
// The design database connects on demand, answers CreateReader with bound
// parameters, both forms of Execute, GetFieldList ("FieldName", "InKey",
// "FieldSize") and a service-less object tree (one node per table, no
// children).

#include <functional>
#include <memory>
#include <vector>

#include "design/DesignDataBaseVx.h"

namespace vx {

class TEngineConnection;
class TSQLTreeNode;

namespace sqlitetest {

inline constexpr const char* SQLiteTestEngineName = "SQLiteTest";
inline constexpr const char* SQLiteTestPackageName = "DesignSQLiteTest";

// A fresh SQLite file of this process (made anew on each call, removed at
// exit) with the tables
//   CUSTOMERS (ID INTEGER PRIMARY KEY, NAME VARCHAR(40), CITY VARCHAR(30)):
//     (1, 'Ann', 'Oslo'), (2, 'Bob', 'Rome'), (3, 'Cid', 'Oslo')
//   ORDERS (ID INTEGER PRIMARY KEY, CUSTOMER_ID INTEGER, AMOUNT NUMERIC(10,2)):
//     (10, 1, 5.5), (11, 3, 7.25)
String MakeTestDataBaseFile();

// A design database over the SQLite file FileName.
class TSQLiteDesignDataBase : public TDesignDataBaseVx {
  VX_CLASS(TSQLiteDesignDataBase, TDesignDataBaseVx)
 public:
  TSQLiteDesignDataBase(bool IsPublicDataBase, const String& FileName, TComponent* AConProvider = nullptr);
  ~TSQLiteDesignDataBase() override;

  const String& FileName() const { return FFileName; }
  // The open connection (connects first); raises when the file cannot be opened.
  TEngineConnection* Connection();
  // How often the object tree was built.
  Integer BuildObjectTreeCount() const { return FBuildObjectTreeCount; }
  // Runs in BuildObjectTree after the tables are listed (a test may raise there).
  std::function<void()> OnBuildObjectTree;
  // How often EditDatabaseParams was called.
  Integer EditCount() const { return FEditCount; }

  bool GetConnected() override;
  void SetConnected(bool Value) override;
  bool BuildObjectTree(TObjectList* List) override;
  TDataSet* CreateReader(const String& SQL, const TParamsArr& FParams) override;
  Integer Execute(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof) override;
  Integer Execute(const String& SQLText, TSQLCommandTypeVx CommandType, const Variant& VarParams,
                  TDataSet*& Cursor) override;
  String GetEngineName() override { return SQLiteTestEngineName; }
  String GetServerTypeName() override { return "SQLite"; }
  bool GetFieldList(const String& TableName, TDataSet* DataSet) override;
  bool SupportCustomSQLDataDriver() override { return true; }
  String Description() override { return "SQLite: " + FFileName; }
  void EditDatabaseParams() override { ++FEditCount; }

 private:
  String FFileName;
  std::unique_ptr<TEngineConnection> FConnection;
  // The nodes of the last object tree (without a service nobody else owns them).
  std::vector<std::unique_ptr<TSQLTreeNode>> FNodes;
  Integer FBuildObjectTreeCount = 0;
  Integer FEditCount = 0;
};

// The engine: its design databases run on the file named in the dialog
// (or, with none, on a fresh MakeTestDataBaseFile) and are public unless
// SetMakePublic(false).
class TSQLiteTestAccessEngine : public TAccessEngineVx {
  VX_CLASS(TSQLiteTestAccessEngine, TAccessEngineVx)
 public:
  TSQLiteTestAccessEngine() = default;
  String AccessEngineName() override { return SQLiteTestEngineName; }
  TDesignDataBaseVx* CreateDesignDataBase(TCustomSQLDataDriverVx* DataDriver, TCustomDBServiceClass DBServiceClass,
                                          const String& DataBaseName) override;
  bool MakePublic() const { return FMakePublic; }
  void SetMakePublic(bool Value) { FMakePublic = Value; }
  // What the last CreateDesignDataBase was given.
  TCustomSQLDataDriverVx* LastDriver = nullptr;
  TCustomDBServiceClass LastServiceClass = nullptr;
  // The non-public databases it made (their creator frees them).
  std::vector<std::unique_ptr<TDesignDataBaseVx>> Private;

 private:
  bool FMakePublic = true;
};

// An SQL driver that counts how often its design database is set.
class TCountingDriver : public TSQLDataDriverVx {
  VX_CLASS(TCountingDriver, TSQLDataDriverVx)
 public:
  using TSQLDataDriverVx::TSQLDataDriverVx;
  void SetDesignDataBase(TComponent* Value) override {
    ++Sets;
    TSQLDataDriverVx::SetDesignDataBase(Value);
  }
  Integer Sets = 0;
};

// Defines the package "DesignSQLiteTest" (once per process): its unit
// registers TSQLiteTestAccessEngine as "SQLiteTest" when loaded and
// unregisters it when unloaded.
void DefineSQLiteTestPackage();
// The engine registered as "SQLiteTest", nullptr while none is.
TSQLiteTestAccessEngine* SQLiteTestEngine();

}  // namespace sqlitetest
}  // namespace vx
