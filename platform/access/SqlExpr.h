#pragma once
// The dbExpress-style access set: TSQLConnection picks its engine by
// DriverName ("SQLITE", "PGSQL"; "INTERBASE" or "INTRBASE" go to the
// Firebird engine once one is registered), reads its parameters from Params
// or from the connection registry file, and runs the read-only data sets
// TSQLDataSet, TSQLQuery, TSQLTable and TSQLStoredProc. Date-time columns
// arrive as ftTimeStamp fields here.
//
// The registry files (GetConnectionRegistryFile, GetDriverRegistryFile) are
// INI files in one folder: SetDBXRegistryFolder, else $VX_DBX_REGISTRY, else
// ~/.config/vexor/dbexpress. GetDriverFunc, LibraryName and VendorLib are
// kept and stored as settings only: no code is ever loaded from them.

#include <memory>

#include "platform/access/AccessConnection.h"
#include "platform/access/AccessDataSet.h"
#include "platform/rtl/StringList.h"

namespace vx {

class TSQLConnection;

enum TTableScopeItem { tsSynonym, tsSysTable, tsTable, tsView };
using TTableScope = TSet<TTableScopeItem, 8>;
enum TSQLCommandType { ctQuery, ctTable, ctStoredProc };

// Answers whether a server's certificate is accepted (kept for forms; the
// engines here reach servers through their own libraries' checks).
using TValidateCertificate = std::function<void(TObject* Sender, const String& Certificate, bool& Accept)>;

class TSQLConnection : public TAccessConnection {
  VX_CLASS(TSQLConnection, TAccessConnection)
 public:
  explicit TSQLConnection(TComponent* AOwner);
  ~TSQLConnection() override;

  void SetConnected(bool Value) override;
  void Loaded() override;

  const String& ConnectionName() const { return FConnectionName; }
  void SetConnectionName(const String& Value);
  const String& DriverName() const { return FDriverName; }
  void SetDriverName(const String& Value);
  // Settings of the driver library, kept as they come (never loaded).
  const String& GetDriverFunc() const { return FGetDriverFunc; }
  void SetGetDriverFunc(const String& Value) { FGetDriverFunc = Value; }
  const String& LibraryName() const { return FLibraryName; }
  void SetLibraryName(const String& Value) { FLibraryName = Value; }
  const String& VendorLib() const { return FVendorLib; }
  void SetVendorLib(const String& Value) { FVendorLib = Value; }
  // Name=Value lines: "Database", "HostName", "Port", "User_Name", "Password"...
  TStrings* Params() const { return FParams.get(); }
  void SetParams(TStrings* Value) { FParams->Assign(Value); }
  bool ParamsLoaded() const { return FParamsLoaded; }
  void SetParamsLoaded(bool Value) { FParamsLoaded = Value; }
  bool LoadParamsOnConnect() const { return FLoadParamsOnConnect; }
  void SetLoadParamsOnConnect(bool Value) { FLoadParamsOnConnect = Value; }
  TTableScope TableScope() const { return FTableScope; }
  void SetTableScope(TTableScope Value) { FTableScope = Value; }
  const TValidateCertificate& ValidatePeerCertificate() const { return FValidatePeerCertificate; }
  void SetValidatePeerCertificate(TValidateCertificate V) { FValidatePeerCertificate = std::move(V); }

  // Params (and DriverName) from the section ConnectionName of FileName, or
  // of the connection registry file when FileName is empty. A missing
  // section raises EDatabaseError and leaves Params as they were.
  void LoadParamsFromIniFile(const String& FileName = String());

  // The engine name DriverName selects; raises for a driver we do not have.
  static String EngineForDriver(const String& DriverName);

 protected:
  String EngineName() const override { return EngineForDriver(FDriverName); }
  TEngineParams EngineParams() const override;

 private:
  String FConnectionName;
  String FDriverName;
  String FGetDriverFunc;
  String FLibraryName;
  String FVendorLib;
  std::unique_ptr<TStringList> FParams;
  bool FParamsLoaded = false;
  bool FLoadParamsOnConnect = false;
  TTableScope FTableScope{tsTable, tsView};
  TValidateCertificate FValidatePeerCertificate;
};

// The data sets of the set: read-only results of a connection.
class TCustomSQLDataSet : public TAccessDataSet {
  VX_CLASS(TCustomSQLDataSet, TAccessDataSet)
 public:
  explicit TCustomSQLDataSet(TComponent* AOwner);
  ~TCustomSQLDataSet() override;

  TSQLConnection* SQLConnection() const { return FSQLConnection; }
  void SetSQLConnection(TSQLConnection* Value);
  TSQLCommandType CommandType() const { return FCommandType; }
  void SetCommandType(TSQLCommandType Value);
  // Runs a command without result; with ExecDirect the text goes as it is,
  // without parameters. Returns RowsAffected.
  Integer ExecSQL(bool ExecDirect = false);
  // Sorts nothing and keeps nothing: the stored procedure's outputs go to
  // its output parameters.
  void ExecProc();

 protected:
  TEngineConnection* EngineConnection() override;
  bool TimeStampFields() const override { return true; }
  String CommandSQL() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void InternalOpen() override;

 private:
  TSQLConnection* FSQLConnection = nullptr;
  TSQLCommandType FCommandType = ctQuery;
};

class TSQLDataSet : public TCustomSQLDataSet {
  VX_CLASS(TSQLDataSet, TCustomSQLDataSet)
 public:
  explicit TSQLDataSet(TComponent* AOwner) : TCustomSQLDataSet(AOwner) {}
};

// A query: SQL lines, re-deriving Params when they change.
class TSQLQuery : public TCustomSQLDataSet {
  VX_CLASS(TSQLQuery, TCustomSQLDataSet)
 public:
  explicit TSQLQuery(TComponent* AOwner);
  TStrings* SQL() const { return FSQL.get(); }
  void SetSQL(TStrings* Value) { FSQL->Assign(Value); }

 private:
  std::unique_ptr<TStringList> FSQL;
};

// A whole table, by name.
class TSQLTable : public TCustomSQLDataSet {
  VX_CLASS(TSQLTable, TCustomSQLDataSet)
 public:
  explicit TSQLTable(TComponent* AOwner) : TCustomSQLDataSet(AOwner) { SetCommandType(ctTable); }
  const String& TableName() const { return CommandText(); }
  void SetTableName(const String& Value) { SetCommandText(Value); }
};

class TSQLStoredProc : public TCustomSQLDataSet {
  VX_CLASS(TSQLStoredProc, TCustomSQLDataSet)
 public:
  explicit TSQLStoredProc(TComponent* AOwner) : TCustomSQLDataSet(AOwner) { SetCommandType(ctStoredProc); }
  const String& StoredProcName() const { return CommandText(); }
  void SetStoredProcName(const String& Value) { SetCommandText(Value); }
};

// The administration of configured connections and installed drivers,
// over the registry files.
class IConnectionAdmin {
 public:
  virtual ~IConnectionAdmin() = default;
  // Names of the configured connections (of DriverName only, unless empty).
  virtual Integer GetConnectionNames(TStrings* List, const String& DriverName) = 0;
  virtual Integer GetDriverNames(TStrings* List) = 0;
  virtual Integer GetConnectionParams(const String& ConnectionName, TStrings* Params) = 0;
  virtual Integer GetDriverParams(const String& DriverName, TStrings* Params) = 0;
  virtual void GetDriverLibNames(const String& DriverName, String& LibraryName, String& VendorLibrary) = 0;
  virtual void AddConnection(const String& ConnectionName, const String& DriverName) = 0;
  virtual void DeleteConnection(const String& ConnectionName) = 0;
  // Stores Params under the connection, except a password, which no file keeps.
  virtual void ModifyConnection(const String& ConnectionName, TStrings* Params) = 0;
};

std::unique_ptr<IConnectionAdmin> GetConnectionAdmin();

void SetDBXRegistryFolder(const String& Folder);
String DBXRegistryFolder();
// The files in that folder; DesignMode gives the same files here.
String GetConnectionRegistryFile(bool DesignMode = false);
String GetDriverRegistryFile(bool DesignMode = false);

}  // namespace vx
