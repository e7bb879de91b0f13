#pragma once
// The BDE data driver: SQL commands that run on a database named by its
// database name (an alias, or a TDatabase component's DatabaseName) with
// TQuery, TTable and TStoredProc; the driver that reads an in-memory table
// through them and applies its changes; and the connection provider that
// offers the application's TDatabase or an inline one.
//
// The server operations follow the engine's description of the database
// (its database type); the provider derives its server type from it unless
// one was set explicitly, which alone is stored. The driver reaches its
// database by DatabaseName or through a provider; it applies its changes in
// one transaction of that database.

#include <memory>

#include "drivers/DriverPackagesVxInternal.h"
#include "memtable/DataDriverVx.h"
#include "platform/rtl/Events.h"

namespace vx {

class TDatabase;
class TSession;
class TStrings;
class TBDEDataDriverVx;
class TBDEConnectionProviderVx;

// The engine's description of a database, as text.
struct TDBDescription {
  String szName;     // alias name
  String szText;     // description
  String szPhyName;  // physical name or path
  String szDbType;   // database type ("STANDARD", "INTRBASE", "SQL Server", ...)
};

// The description of an alias or database name of the default session;
// False when the engine has none. The name goes to the engine in the OEM
// code page, which is the text itself here.
bool GetBDEDatabaseDescription(const String& DatabaseName, TDBDescription& Description);

// The server operations class of a database type (exact comparison):
// INFORMIX, DB2, INTRBASE, ORACLE, SYBASE, "SQL Server"; nil otherwise.
TClass BDEServerSpecOperationsClass(const String& DbType);
// The server type name of a database type: as above with "MSAccess" for
// MSACCESS; empty otherwise.
String BDEServerTypeName(const String& DbType);

class TBDECommandVx : public TBaseSQLCommandVx {
  VX_CLASS(TBDECommandVx, TBaseSQLCommandVx)
 public:
  explicit TBDECommandVx(TCustomSQLDataDriverVx* ADataDriver) : TBaseSQLCommandVx(ADataDriver) {}
  TBDEDataDriverVx* DataDriver() const;
  Integer Execute(TDataSet*& Cursor, bool& FreeOnEof) override;
};

// Runs any SQL command on the database of that name (default session).
// Sets Processed.
Integer DefaultExecuteBDECommandVx(TCustomSQLDataDriverVx* SQLDataDriver, TCustomSQLCommandVx* Command,
                                   TDataSet*& Cursor, bool& FreeOnEof, bool& Processed, const String& DatabaseName);

class TBDEDataDriverVx : public TAccessPackageDataDriverVx {
  VX_CLASS(TBDEDataDriverVx, TAccessPackageDataDriverVx)
 public:
  explicit TBDEDataDriverVx(TComponent* AOwner);
  ~TBDEDataDriverVx() override;

  TBDEConnectionProviderVx* ConnectionProvider() const { return FConnectionProvider; }
  void SetConnectionProvider(TBDEConnectionProviderVx* Value);
  const String& DatabaseName() const { return FDatabaseName; }
  void SetDatabaseName(const String& Value) { FDatabaseName = Value; }
  const String& SessionName() const { return FSessionName; }
  void SetSessionName(const String& Value) { FSessionName = Value; }
  // The session named SessionName, else the default session.
  TSession* DBSession() const;

  TBDECommandVx* SelectCommand() const { return Bde(TCustomSQLDataDriverVx::SelectCommand()); }
  TBDECommandVx* InsertCommand() const { return Bde(TCustomSQLDataDriverVx::InsertCommand()); }
  TBDECommandVx* UpdateCommand() const { return Bde(TCustomSQLDataDriverVx::UpdateCommand()); }
  TBDECommandVx* DeleteCommand() const { return Bde(TCustomSQLDataDriverVx::DeleteCommand()); }
  TBDECommandVx* GetrecCommand() const { return Bde(TCustomSQLDataDriverVx::GetrecCommand()); }
  using TDataDriverVx::KeyFields;
  using TDataDriverVx::ProviderDataSet;
  using TDataDriverVx::SetKeyFields;
  using TDataDriverVx::SetProviderDataSet;

  TCustomSQLDataDriverVx* CreateDesignCopy() override;
  std::unique_ptr<TCustomSQLCommandVx> CreateCommand() override;
  // By the database type of DatabaseName's description; unchanged without
  // one. While changes are applied the choice made first holds.
  TServerSpecOperationsVx* InternalGetServerSpecOperations() override;
  Integer ApplyUpdates(TMemTableDataVx* MemTableData) override;
  IConnectionProviderVx* GetConnectionProvider() override;
  bool HaveDataConnection() override;
  // The framework's read-back (server operations, output parameters, the
  // statement's returned row), then DoServerSpecOperations.
  void DefaultGetUpdatedServerValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command,
                                     TDataSet* ResDataSet) override;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  TAccessConnection* DirectApplyConnection() override;

 private:
  static TBDECommandVx* Bde(TCustomSQLCommandVx* C) { return static_cast<TBDECommandVx*>(C); }
  TBDEConnectionProviderVx* FConnectionProvider = nullptr;
  String FDatabaseName;
  String FSessionName;
  std::unique_ptr<TServerSpecOperationsVx> FServerOperations;
  bool FApplying = false;
  bool FApplyOperationsChosen = false;
};

// The provider's own database: an inner TDatabase with the provider as
// component owner, freed by this object.
class TBDEInlineConnectionVx : public TCustomInlineConnectionVx {
  VX_CLASS(TBDEInlineConnectionVx, TCustomInlineConnectionVx)
 public:
  explicit TBDEInlineConnectionVx(TBDEConnectionProviderVx* AConnectionProvider);
  ~TBDEInlineConnectionVx() override;

  TBDEConnectionProviderVx* ConnectionProvider() const { return FProvider; }
  TDatabase* DataBase() const { return FDataBase; }
  const String& AliasName() const;
  void SetAliasName(const String& Value);
  const String& DatabaseName() const;
  void SetDatabaseName(const String& Value);
  const String& DriverName() const;
  void SetDriverName(const String& Value);
  TStrings* Params() const;
  void SetParams(TStrings* Value);
  bool ReadOnly() const;
  void SetReadOnly(bool Value);
  bool UseAtDesignTime() const { return FUseAtDesignTime; }
  void SetUseAtDesignTime(bool Value) { FUseAtDesignTime = Value; }
  bool UseAtRunTime() const { return FUseAtRunTime; }
  void SetUseAtRunTime(bool Value) { FUseAtRunTime = Value; }

  bool GetConnected() override;
  void SetDesignConnected(bool Value) override;

 private:
  TBDEConnectionProviderVx* FProvider;
  TDatabase* FDataBase = nullptr;
  bool FUseAtRunTime = false;
};

class TBDEConnectionProviderVx : public TConnectionProviderVx, public drvpkg::TProviderTransactionsVx {
  VX_CLASS(TBDEConnectionProviderVx, TConnectionProviderVx)
 public:
  explicit TBDEConnectionProviderVx(TComponent* AOwner);
  ~TBDEConnectionProviderVx() override;

  TDatabase* Database() const { return FDatabase; }
  void SetDatabase(TDatabase* Value);
  TBDEInlineConnectionVx* InlineConnection() const { return FInlineConnection.get(); }
  void SetInlineConnection(TBDEInlineConnectionVx* Value);
  const TNotifyEvent& InlineConnectionBeforeConnect() const { return FInlineConnectionBeforeConnect; }
  void SetInlineConnectionBeforeConnect(TNotifyEvent V) { FInlineConnectionBeforeConnect = std::move(V); }
  const TNotifyEvent& InlineConnectionAfterConnect() const { return FInlineConnectionAfterConnect; }
  void SetInlineConnectionAfterConnect(TNotifyEvent V) { FInlineConnectionAfterConnect = std::move(V); }

  // The explicit type when one was set, else the one Database's description
  // gives. Writing stores it (an unknown name raises and changes nothing).
  String GetServerType() override;
  void SetServerType(const String& Value) override;
  bool IsServerTypeStored() const { return !FServerType.empty(); }
  String GetServerTypeNameByDatabaseType();

  TComponent* GetDesignDataBase() override { return FDesignDataBase.get(); }
  Integer DefaultExecuteCommand(TCustomSQLDataDriverVx* SQLDataDriver, TCustomSQLCommandVx* Command,
                                TDataSet*& Cursor, bool& FreeOnEof, bool& Processed) override;
  // The inherited answer; when none, the one derived from Database.
  TServerSpecOperationsVx* GetServerSpecOperations(bool& Processed) override;
  TServerSpecOperationsVx* GetDynaServerSpecOperations();
  bool UseDesignDatabase();
  TDatabase* CurrentTimeDatabase();

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  TAccessConnection* CurrentConnection() override;

 private:
  TDatabase* FDatabase = nullptr;
  std::unique_ptr<TBDEInlineConnectionVx> FInlineConnection;
  String FServerType;
  TNotifyEvent FInlineConnectionBeforeConnect;
  TNotifyEvent FInlineConnectionAfterConnect;
  std::unique_ptr<TComponent> FDesignDataBase;
  std::unique_ptr<TServerSpecOperationsVx> FDerivedOperations;
};

IConnectionProviderDesignServiceVx* BDEConnectionProviderDesignService();
IConnectionProviderDesignServiceVx* SetBDEConnectionProviderDesignService(IConnectionProviderDesignServiceVx* Value);

void BDEDataDriverVxInitialization();
void BDEDataDriverVxFinalization();

}  // namespace vx
