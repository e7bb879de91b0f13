#pragma once
// The dbExpress data driver: SQL commands that run on a TSQLConnection
// (TSQLQuery for statements, TSQLTable and TSQLStoredProc for the other
// kinds), the driver that reads an in-memory table through them and applies
// its changes, and the connection provider whose inline connection is itself
// a dbExpress connection, a sub-component named "DesignConection".
//
// The dbExpress data sets are read-only: changes go to the server as
// statements (ExecSQL), never through the data sets; date-times arrive as
// ftTimeStamp fields. The server operations follow the connection's driver
// name and are chosen again at every request. The driver reaches its
// connection directly (SQLConnection) or through a provider; setting one
// clears the other; changes are applied in one transaction of it.

#include <memory>

#include "drivers/DriverPackagesVxInternal.h"
#include "memtable/DataDriverVx.h"
#include "platform/access/SqlExpr.h"
#include "platform/rtl/Events.h"

namespace vx {

class TDBXDataDriverVx;
class TDBXConnectionProviderVx;

class TDBXCommandVx : public TBaseSQLCommandVx {
  VX_CLASS(TDBXCommandVx, TBaseSQLCommandVx)
 public:
  explicit TDBXCommandVx(TCustomSQLDataDriverVx* ADataDriver) : TBaseSQLCommandVx(ADataDriver) {}
  TDBXDataDriverVx* DataDriver() const;
  Integer Execute(TDataSet*& Cursor, bool& FreeOnEof) override;
};

// Runs any SQL command on Connection (as the IBX routine does). Sets Processed.
Integer DefaultExecuteDBXCommandVx(TCustomSQLDataDriverVx* SQLDataDriver, TCustomSQLCommandVx* Command,
                                   TDataSet*& Cursor, bool& FreeOnEof, bool& Processed, TSQLConnection* Connection);

// The server operations class for a dbExpress driver name (compared
// upper-cased): INFORMIX, DB2, INTRBASE or INTERBASE, ORACLE, SYBASE, MSSQL;
// nil for any other.
TClass DBXServerSpecOperationsClass(const String& DriverName);

class TDBXDataDriverVx : public TAccessPackageDataDriverVx {
  VX_CLASS(TDBXDataDriverVx, TAccessPackageDataDriverVx)
 public:
  explicit TDBXDataDriverVx(TComponent* AOwner);
  ~TDBXDataDriverVx() override;

  TDBXConnectionProviderVx* ConnectionProvider() const { return FConnectionProvider; }
  void SetConnectionProvider(TDBXConnectionProviderVx* Value);
  TSQLConnection* SQLConnection() const { return FSQLConnection; }
  void SetSQLConnection(TSQLConnection* Value);

  TDBXCommandVx* SelectCommand() const { return Dbx(TCustomSQLDataDriverVx::SelectCommand()); }
  TDBXCommandVx* InsertCommand() const { return Dbx(TCustomSQLDataDriverVx::InsertCommand()); }
  TDBXCommandVx* UpdateCommand() const { return Dbx(TCustomSQLDataDriverVx::UpdateCommand()); }
  TDBXCommandVx* DeleteCommand() const { return Dbx(TCustomSQLDataDriverVx::DeleteCommand()); }
  TDBXCommandVx* GetrecCommand() const { return Dbx(TCustomSQLDataDriverVx::GetrecCommand()); }
  using TDataDriverVx::KeyFields;
  using TDataDriverVx::ProviderDataSet;
  using TDataDriverVx::SetKeyFields;
  using TDataDriverVx::SetProviderDataSet;

  TCustomSQLDataDriverVx* CreateDesignCopy() override;
  std::unique_ptr<TCustomSQLCommandVx> CreateCommand() override;
  // By SQLConnection's driver name; the held object is replaced when the
  // name asks for another class.
  TServerSpecOperationsVx* InternalGetServerSpecOperations() override;
  IConnectionProviderVx* GetConnectionProvider() override;
  bool HaveDataConnection() override;
  void GetBackUpdatedValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command, TDataSet* ResDataSet) override;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  TAccessConnection* DirectApplyConnection() override;

 private:
  static TDBXCommandVx* Dbx(TCustomSQLCommandVx* C) { return static_cast<TDBXCommandVx*>(C); }
  TDBXConnectionProviderVx* FConnectionProvider = nullptr;
  TSQLConnection* FSQLConnection = nullptr;
  std::unique_ptr<TServerSpecOperationsVx> FServerOperations;
};

inline constexpr const char* SDBXDesignConnectionAtRunTimeVx =
    "DesignConection is a design-time connection: set UseAtRunTime to use it at run time";

// The provider's own connection (its owner is the provider). At run time it
// connects only with UseAtRunTime: asked to in code without it, it raises
// EDatabaseError; the connected state read from a form is left alone there.
class TDBXInlineConnectionVx : public TSQLConnection {
  VX_CLASS(TDBXInlineConnectionVx, TSQLConnection)
 public:
  explicit TDBXInlineConnectionVx(TComponent* AOwner);
  ~TDBXInlineConnectionVx() override;

  TDBXConnectionProviderVx* ConnectionProvider() const;
  bool UseAtDesignTime() const { return FUseAtDesignTime; }
  void SetUseAtDesignTime(bool Value) { FUseAtDesignTime = Value; }
  bool UseAtRunTime() const { return FUseAtRunTime; }
  void SetUseAtRunTime(bool Value) { FUseAtRunTime = Value; }

  void SetConnected(bool Value) override;
  void Loaded() override;

 private:
  bool RunTimeUseAllowed() const;
  bool FUseAtDesignTime = false;
  bool FInLoaded = false;
  bool FUseAtRunTime = false;
};

class TDBXConnectionProviderVx : public TConnectionProviderVx, public drvpkg::TProviderTransactionsVx {
  VX_CLASS(TDBXConnectionProviderVx, TConnectionProviderVx)
 public:
  explicit TDBXConnectionProviderVx(TComponent* AOwner);
  ~TDBXConnectionProviderVx() override;

  TSQLConnection* SQLConnection() const { return FSQLConnection; }
  void SetSQLConnection(TSQLConnection* Value);
  TDBXInlineConnectionVx* InlineConnection() const { return FInlineConnection; }
  void SetInlineConnection(TDBXInlineConnectionVx* Value);
  const TNotifyEvent& InlineConnectionBeforeConnect() const { return FInlineConnectionBeforeConnect; }
  void SetInlineConnectionBeforeConnect(TNotifyEvent V) { FInlineConnectionBeforeConnect = std::move(V); }
  const TNotifyEvent& InlineConnectionAfterConnect() const { return FInlineConnectionAfterConnect; }
  void SetInlineConnectionAfterConnect(TNotifyEvent V) { FInlineConnectionAfterConnect = std::move(V); }

  TComponent* GetDesignDataBase() override { return FDesignDataBase.get(); }
  Integer DefaultExecuteCommand(TCustomSQLDataDriverVx* SQLDataDriver, TCustomSQLCommandVx* Command,
                                TDataSet*& Cursor, bool& FreeOnEof, bool& Processed) override;
  // Designing with the inline connection's UseAtDesignTime.
  bool UseAtDesignTime();
  // The inline connection (designing with UseAtDesignTime, or at run time
  // with UseAtRunTime), else SQLConnection.
  TSQLConnection* CurrentTimeConnection();

 protected:
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  TAccessConnection* CurrentConnection() override { return CurrentTimeConnection(); }

 private:
  TSQLConnection* FSQLConnection = nullptr;
  TDBXInlineConnectionVx* FInlineConnection = nullptr;  // owned as a component
  TNotifyEvent FInlineConnectionBeforeConnect;
  TNotifyEvent FInlineConnectionAfterConnect;
  std::unique_ptr<TComponent> FDesignDataBase;
};

IConnectionProviderDesignServiceVx* DBXConnectionProviderDesignService();
IConnectionProviderDesignServiceVx* SetDBXConnectionProviderDesignService(IConnectionProviderDesignServiceVx* Value);

// Counted start-up (registers the classes for streaming) and shut-down
// (removes them, clears the design service).
void DBXDataDriverVxInitialization();
void DBXDataDriverVxFinalization();

}  // namespace vx
