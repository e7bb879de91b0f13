#pragma once
// The InterBase Express data driver: SQL commands that run on a TIBDatabase
// (TIBQuery for statements, TIBTable and TIBStoredProc for the other kinds),
// the driver that reads an in-memory table through them and applies its
// changes with the InterBase server operations (generators), and the
// connection provider that offers the application's own TIBDatabase or an
// inline database with its own default transaction, per design and run time.
//
// The driver reaches its database either directly (Database) or through a
// provider (ConnectionProvider); setting one clears the other. Changes are
// applied in one transaction of that database, so that a failing statement
// takes back the whole apply and every change stays in the table's log.

#include <memory>

#include "drivers/DriverPackagesVxInternal.h"
#include "memtable/DataDriverVx.h"
#include "platform/rtl/Events.h"

namespace vx {

class TIBDatabase;
class TIBTransaction;
class TIBXDataDriverVx;
class TIBXConnectionProviderVx;

// A statement of the driver; it runs on the driver's provider first, else on
// the driver's Database.
class TIBXCommandVx : public TBaseSQLCommandVx {
  VX_CLASS(TIBXCommandVx, TBaseSQLCommandVx)
 public:
  explicit TIBXCommandVx(TCustomSQLDataDriverVx* ADataDriver) : TBaseSQLCommandVx(ADataDriver) {}
  TIBXDataDriverVx* DataDriver() const;
  Integer Execute(TDataSet*& Cursor, bool& FreeOnEof) override;
};

// Runs any SQL command on Database: a select hands its open TIBQuery out as
// Cursor (FreeOnEof True), a statement answers its rows-affected count;
// output parameters come back into the command's Params. Sets Processed.
Integer DefaultExecuteIBXCommandVx(TCustomSQLDataDriverVx* SQLDataDriver, TCustomSQLCommandVx* Command,
                                   TDataSet*& Cursor, bool& FreeOnEof, bool& Processed, TIBDatabase* Database);
// A hook for providers that write records themselves; it does nothing.
void DefaultUpdateIBXRecordVx(TCustomSQLDataDriverVx* SQLDataDriver, TMemTableDataVx* MemTableData,
                              TMemoryRecordVx* MemRec, bool& Processed, TIBDatabase* Database);

// The driver. It owns its InterBase server operations; the database and the
// provider are references cleared by free notification.
class TIBXDataDriverVx : public TAccessPackageDataDriverVx {
  VX_CLASS(TIBXDataDriverVx, TAccessPackageDataDriverVx)
 public:
  explicit TIBXDataDriverVx(TComponent* AOwner);
  ~TIBXDataDriverVx() override;

  TIBXConnectionProviderVx* ConnectionProvider() const { return FConnectionProvider; }
  void SetConnectionProvider(TIBXConnectionProviderVx* Value);
  TIBDatabase* Database() const { return FDatabase; }
  void SetDatabase(TIBDatabase* Value);

  TIBXCommandVx* SelectCommand() const { return Ibx(TCustomSQLDataDriverVx::SelectCommand()); }
  TIBXCommandVx* InsertCommand() const { return Ibx(TCustomSQLDataDriverVx::InsertCommand()); }
  TIBXCommandVx* UpdateCommand() const { return Ibx(TCustomSQLDataDriverVx::UpdateCommand()); }
  TIBXCommandVx* DeleteCommand() const { return Ibx(TCustomSQLDataDriverVx::DeleteCommand()); }
  TIBXCommandVx* GetrecCommand() const { return Ibx(TCustomSQLDataDriverVx::GetrecCommand()); }
  using TDataDriverVx::KeyFields;
  using TDataDriverVx::ProviderDataSet;
  using TDataDriverVx::SetKeyFields;
  using TDataDriverVx::SetProviderDataSet;

  TCustomSQLDataDriverVx* CreateDesignCopy() override;
  std::unique_ptr<TCustomSQLCommandVx> CreateCommand() override;
  // The driver's own InterBase operations, whatever the connection.
  TServerSpecOperationsVx* InternalGetServerSpecOperations() override { return FInterbaseOperations.get(); }
  IConnectionProviderVx* GetConnectionProvider() override;
  bool HaveDataConnection() override;
  void GetBackUpdatedValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command, TDataSet* ResDataSet) override;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  TAccessConnection* DirectApplyConnection() override;

 private:
  static TIBXCommandVx* Ibx(TCustomSQLCommandVx* C) { return static_cast<TIBXCommandVx*>(C); }
  TIBXConnectionProviderVx* FConnectionProvider = nullptr;
  TIBDatabase* FDatabase = nullptr;
  std::unique_ptr<TServerSpecOperationsVx> FInterbaseOperations;
};

// The database a provider carries inside itself: an inner TIBDatabase and
// its default transaction (both with the provider as component owner and
// freed by this object), used at design time with UseAtDesignTime and at
// run time with UseAtRunTime.
class TIBXInlineConnectionVx : public TCustomInlineConnectionVx {
  VX_CLASS(TIBXInlineConnectionVx, TCustomInlineConnectionVx)
 public:
  explicit TIBXInlineConnectionVx(TIBXConnectionProviderVx* AConnectionProvider);
  ~TIBXInlineConnectionVx() override;

  TIBXConnectionProviderVx* ConnectionProvider() const { return FProvider; }
  TIBDatabase* DataBase() const { return FDataBase; }
  TIBTransaction* Transaction() const { return FTransaction; }

  const String& DatabaseName() const;
  void SetDatabaseName(const String& Value);
  TStrings* Params() const;
  void SetParams(TStrings* Value);
  Integer SQLDialect() const;
  void SetSQLDialect(Integer Value);
  bool UseAtDesignTime() const { return FUseAtDesignTime; }
  void SetUseAtDesignTime(bool Value) { FUseAtDesignTime = Value; }
  bool UseAtRunTime() const { return FUseAtRunTime; }
  void SetUseAtRunTime(bool Value) { FUseAtRunTime = Value; }

  bool GetConnected() override;
  void SetDesignConnected(bool Value) override;

 private:
  TIBXConnectionProviderVx* FProvider;
  TIBDatabase* FDataBase = nullptr;
  TIBTransaction* FTransaction = nullptr;
  bool FUseAtRunTime = false;
};

// The provider: commands of its drivers run on CurrentTimeDatabase, and the
// drivers apply in transactions of that database. Its server type is
// always "Interbase".
class TIBXConnectionProviderVx : public TConnectionProviderVx, public drvpkg::TProviderTransactionsVx {
  VX_CLASS(TIBXConnectionProviderVx, TConnectionProviderVx)
 public:
  explicit TIBXConnectionProviderVx(TComponent* AOwner);
  ~TIBXConnectionProviderVx() override;

  TIBDatabase* Database() const { return FDatabase; }
  void SetDatabase(TIBDatabase* Value);
  TIBXInlineConnectionVx* InlineConnection() const { return FInlineConnection.get(); }
  void SetInlineConnection(TIBXInlineConnectionVx* Value);
  const TNotifyEvent& InlineConnectionBeforeConnect() const { return FInlineConnectionBeforeConnect; }
  void SetInlineConnectionBeforeConnect(TNotifyEvent V) { FInlineConnectionBeforeConnect = std::move(V); }
  const TNotifyEvent& InlineConnectionAfterConnect() const { return FInlineConnectionAfterConnect; }
  void SetInlineConnectionAfterConnect(TNotifyEvent V) { FInlineConnectionAfterConnect = std::move(V); }

  // "Interbase"; writing changes nothing.
  String GetServerType() override { return "Interbase"; }
  void SetServerType(const String&) override {}

  TComponent* GetDesignDataBase() override { return FDesignDataBase.get(); }
  Integer DefaultExecuteCommand(TCustomSQLDataDriverVx* SQLDataDriver, TCustomSQLCommandVx* Command,
                                TDataSet*& Cursor, bool& FreeOnEof, bool& Processed) override;
  // Designing with the inline connection's UseAtDesignTime.
  bool UseDesignDatabase();
  // The inline database (designing with UseAtDesignTime, or at run time with
  // UseAtRunTime), else Database.
  TIBDatabase* CurrentTimeDatabase();

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  TAccessConnection* CurrentConnection() override;

 private:
  TIBDatabase* FDatabase = nullptr;
  std::unique_ptr<TIBXInlineConnectionVx> FInlineConnection;
  TNotifyEvent FInlineConnectionBeforeConnect;
  TNotifyEvent FInlineConnectionAfterConnect;
  std::unique_ptr<TComponent> FDesignDataBase;
};

// The design package's service for IBX providers (nil without one); only
// its CreateDesignDataBase is used. Set returns the previous one.
IConnectionProviderDesignServiceVx* IBXConnectionProviderDesignService();
IConnectionProviderDesignServiceVx* SetIBXConnectionProviderDesignService(IConnectionProviderDesignServiceVx* Value);

// The unit's start-up (registers the classes for streaming) and shut-down
// (removes them and clears the design service), counted: only the first
// start-up and the last shut-down act. The library runs them at load and
// unload.
void IBXDataDriverVxInitialization();
void IBXDataDriverVxFinalization();

}  // namespace vx
