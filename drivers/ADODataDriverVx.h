#pragma once
// The ADO data driver: SQL commands that keep ADO parameters and run on an
// ADO connection, a data driver that reaches the database through an ADO
// connection component, a bare connection string or a shared ADO connection
// provider (the three exclude each other), and that provider with its inline
// connection.
//
// Values reach the server only as parameters: a command's text is sent as
// written (with the driver's macros substituted) and every value of a record
// goes into its parameters. No message of this unit shows a connection
// string, so no password leaves through one.

#include <functional>
#include <memory>
#include <vector>

#include "memtable/DataDriverVx.h"
#include "platform/access/ADODB.h"

namespace vx {

class TADODataDriverVx;
class TADOCommandVx;
class TADOConnectionProviderVx;

using TAssignParameterVxEvent =
    std::function<void(TADODataDriverVx* DataDriver, TADOCommandVx* Command, TMemoryRecordVx* MemRecord,
                       TDataValueVersionVx DataValueVersion, TParameter* Parameter)>;
using TADODataDriverExecuteCommandVxEvent = std::function<Integer(
    TADODataDriverVx* DataDriver, TADOCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof)>;
using TADODataDriverGetBackUpdatedValuesVxEvent = std::function<void(
    TADODataDriverVx* DataDriver, TMemoryRecordVx* MemRec, TADOCommandVx* Command, TDataSet* ResDataSet)>;
using TGetADODataDriverServerSpecOperations = TServerSpecOperationsVx* (*)(TADODataDriverVx* DataDriver);

inline constexpr const char* SADOProjectPathOutsideDesignerVx =
    "The connection string uses %PROJECT_PATH%, which has no value outside the designer";

// Keeps the hook and answers the one kept before; the driver never calls it.
TGetADODataDriverServerSpecOperations RegisterGetADODataDriverServerSpecOperationsPrg(
    TGetADODataDriverServerSpecOperations Prg);

// Runs Command on Connection (or, without one, on a connection of its own
// made from ConnectionString). A data set that is open afterwards is handed
// out as Cursor with FreeOnEof (the caller owns it); any other is freed, also
// when the statement raises. Output parameters come back into the command.
Integer DefaultExecuteADOCommandVx(TCustomSQLDataDriverVx* SQLDataDriver, TCustomSQLCommandVx* Command,
                                   TDataSet*& Cursor, bool& FreeOnEof, TADOConnection* Connection,
                                   const String& ConnectionString);

// Fetches every remaining row of Recordset into Store's records list in one
// GetRows call and answers how many. Fields are matched by name as
// FieldByName matches them (letter case ignored); each value goes in as the
// field's Value, as the record-by-record read assigns it; fields without a
// match stay unassigned.
Integer FetchADORecordsetRows(TADORecordset* Recordset, TMemTableDataVx* Store);

inline constexpr const char* SADONoConnectionVx = "There is no ADO connection for the transaction";

// The transactions of one ADO connection (not owned) as the SQL drivers ask
// for them. A transaction starts on a connection that connects on demand;
// the other steps need it connected.
class TADOConnectionTransactionsVx : public TNoRefCountObject, public IConnectionTransactionsVx {
 public:
  TADOConnection* Connection() const { return FConnection; }
  void SetConnection(TADOConnection* Value) { FConnection = Value; }

  bool InTransaction() override;
  void StartTransaction() override;
  void Commit() override;
  void Rollback() override;
  void Savepoint(const String& Name) override;
  void ReleaseSavepoint(const String& Name) override;
  void RollbackToSavepoint(const String& Name) override;

 private:
  // The connection; raises EDatabaseError without one.
  TADOConnection* Connected() const;
  TADOConnection* FConnection = nullptr;
};

// The private holder of one command's ADO parameters and text.
class TADODBCommandVx : public TADOCommand {
  VX_CLASS(TADODBCommandVx, TADOCommand)
 public:
  TADODBCommandVx(TComponent* AOwner, TADODataDriverVx* ADataDriver)
      : TADOCommand(AOwner), FDataDriver(ADataDriver) {}
  TADODataDriverVx* DataDriver() const { return FDataDriver; }

 private:
  TADODataDriverVx* FDataDriver;
};

// A command of the ADO driver: its parameters are ADO parameters, re-derived
// from the text while ParamCheck is on, filled from a record through the
// driver and read back after the statement ran.
class TADOCommandVx : public TCustomSQLCommandVx {
  VX_CLASS(TADOCommandVx, TCustomSQLCommandVx)
 public:
  explicit TADOCommandVx(TCustomSQLDataDriverVx* ADataDriver);
  ~TADOCommandVx() override;

  TADODataDriverVx* DataDriver() const;
  Integer CommandTimeout() const { return FCommandTimeOut; }
  void SetCommandTimeOut(Integer Value) { FCommandTimeOut = Value; }
  bool ParamCheck() const { return GetParamCheck(); }
  bool GetParamCheck() const;
  TParameters* Parameters() const { return GetParameters(); }
  TParameters* GetParameters() const;
  const TAssignParameterVxEvent& OnAssignParameter() const { return FOnAssignParameter; }
  void SetOnAssignParameter(TAssignParameterVxEvent Value) { FOnAssignParameter = std::move(Value); }

  virtual void SetParamCheck(bool Value);
  // Copies names, types, directions and values.
  virtual void SetParameters(TParameters* Value);
  virtual void DefaultRefreshParameter(TMemoryRecordVx* MemRecord, TDataValueVersionVx DataValueVersion,
                                       TParameter* Parameter);

  void Assign(TPersistent* Source) override;
  void CommandTextChanged(TObject* Sender) override;
  Integer Execute(TDataSet*& Cursor, bool& FreeOnEof) override;
  // A list of the command's own, filled anew from Parameters on each call.
  TParams* GetParams() override;
  void RebuildParams() override;
  void RefreshParams(TMemoryRecordVx* MemRecord, TDataValueVersionVx DataValueVersion) override;
  void SetParams(TParams* AParams) override;

 private:
  TAssignParameterVxEvent FOnAssignParameter;
  std::unique_ptr<TADODBCommandVx> FDBCommand;
  std::unique_ptr<TParams> FParams;
  Integer FCommandTimeOut = 30;
};

// The ADO data driver. It owns nothing of its connection: ADOConnection and
// ConnectionProvider are cleared by free notification. A bare
// ConnectionString is served by one private connection of the driver's, so
// that the statements of an apply share one transaction.
class TADODataDriverVx : public TCustomSQLDataDriverVx {
  VX_CLASS(TADODataDriverVx, TCustomSQLDataDriverVx)
 public:
  explicit TADODataDriverVx(TComponent* AOwner);
  ~TADODataDriverVx() override;

  TADOConnection* ADOConnection() const { return FADOConnection; }
  void SetADOConnection(TADOConnection* Value);
  const String& ConnectionString() const { return FConnectionString; }
  void SetConnectionString(const String& Value);
  TADOConnectionProviderVx* ConnectionProvider() const { return FConnectionProvider; }
  void SetConnectionProvider(TADOConnectionProviderVx* Value);
  // The connection statements run on without a provider: ADOConnection, else
  // the private one of ConnectionString (made on first use), else nil.
  TADOConnection* DirectConnection();

  TADOCommandVx* SelectCommand() const { return Ado(TCustomSQLDataDriverVx::SelectCommand()); }
  TADOCommandVx* UpdateCommand() const { return Ado(TCustomSQLDataDriverVx::UpdateCommand()); }
  TADOCommandVx* InsertCommand() const { return Ado(TCustomSQLDataDriverVx::InsertCommand()); }
  TADOCommandVx* DeleteCommand() const { return Ado(TCustomSQLDataDriverVx::DeleteCommand()); }
  TADOCommandVx* GetrecCommand() const { return Ado(TCustomSQLDataDriverVx::GetrecCommand()); }
  using TDataDriverVx::KeyFields;
  using TDataDriverVx::ProviderDataSet;
  using TDataDriverVx::SetKeyFields;
  using TDataDriverVx::SetProviderDataSet;

  const TAssignParameterVxEvent& OnAssignCommandParameter() const { return FOnAssignCommandParameter; }
  void SetOnAssignCommandParameter(TAssignParameterVxEvent Value) { FOnAssignCommandParameter = std::move(Value); }
  const TADODataDriverExecuteCommandVxEvent& OnExecuteCommand() const { return FOnExecuteADOCommand; }
  void SetOnExecuteCommand(TADODataDriverExecuteCommandVxEvent Value) { FOnExecuteADOCommand = std::move(Value); }
  const TADODataDriverGetBackUpdatedValuesVxEvent& OnGetBackUpdatedValues() const { return FOnGetBackUpdatedValues; }
  void SetOnGetBackUpdatedValues(TADODataDriverGetBackUpdatedValuesVxEvent Value) {
    FOnGetBackUpdatedValues = std::move(Value);
  }

  virtual void AssignCommandParameter(TADOCommandVx* Command, TMemoryRecordVx* MemRecord,
                                      TDataValueVersionVx DataValueVersion, TParameter* Parameter);
  // The field of the parameter's name, else (for "OLD_" in any letter case
  // followed by a field name) that field's value before every change.
  virtual void DefaultAssignCommandParameter(TADOCommandVx* Command, TMemoryRecordVx* MemRecord,
                                             TDataValueVersionVx DataValueVersion, TParameter* Parameter);

  // Reads the whole rest of an ADO reader in one GetRows call when nothing
  // asks for records one by one; else record by record.
  Integer ReadData(TMemTableDataVx* MemTableData, Integer Count) override;
  TCustomSQLDataDriverVx* CreateDesignCopy() override;
  void AssignFromDesignDriver(TCustomSQLDataDriverVx* DesignDataDriver) override;
  std::unique_ptr<TCustomSQLCommandVx> CreateCommand() override;
  Integer ExecuteCommand(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof) override;
  IConnectionProviderVx* GetConnectionProvider() override;
  bool HaveDataConnection() override;
  void DefaultGetUpdatedServerValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command,
                                     TDataSet* ResDataSet) override;
  void GetBackUpdatedValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command, TDataSet* ResDataSet) override;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Without a provider the apply runs in a transaction of the direct
  // connection; with one, in the provider's.
  IConnectionTransactionsVx* GetApplyTransactions() override;

 private:
  static TADOCommandVx* Ado(TCustomSQLCommandVx* C) { return static_cast<TADOCommandVx*>(C); }
  Integer BulkReadData(TMemTableDataVx* MemTableData, TCustomADODataSet* Reader);

  TADOConnection* FADOConnection = nullptr;
  String FConnectionString;
  std::unique_ptr<TADOConnection> FStringConnection;
  TADOConnectionProviderVx* FConnectionProvider = nullptr;
  TAssignParameterVxEvent FOnAssignCommandParameter;
  TADODataDriverExecuteCommandVxEvent FOnExecuteADOCommand;
  TADODataDriverGetBackUpdatedValuesVxEvent FOnGetBackUpdatedValues;
  // The transactions of the direct connection.
  TADOConnectionTransactionsVx FTransactions;
};

// The ADO driver that a side parent may own.
class TNiADODataDriverVx : public TADODataDriverVx {
  VX_CLASS(TNiADODataDriverVx, TADODataDriverVx)
 public:
  explicit TNiADODataDriverVx(TComponent* AOwner);
  using TDataDriverVx::SideParent;
};

// The connection a provider creates and owns: an inner ADO connection whose
// string may hold "%PROJECT_PATH%" (the designer's folder, replaced when it
// connects), the flags that choose it at design time and at run time (each
// derived from the settings until it is set), and the in-memory tables that
// wait for it to connect (not owned; dropped when they are freed).
class TADOInlineConnectionVx : public TCustomInlineConnectionVx {
  VX_CLASS(TADOInlineConnectionVx, TCustomInlineConnectionVx)
 public:
  explicit TADOInlineConnectionVx(TADOConnectionProviderVx* AConnectionProvider);
  ~TADOInlineConnectionVx() override;

  TADOConnectionProviderVx* ConnectionProvider() const { return FProvider; }
  TADOConnection* Connection() const { return FConnection.get(); }

  const String& ConnectionString() const { return FInlineConnectionString; }
  // A different string closes the connection first.
  void SetConnectionString(const String& Value);
  bool UseAtDesignTime() const { return FUseAtDesignTimeStored ? FUseAtDesignTime : DefaultUseAtDesignTime(); }
  void SetUseAtDesignTime(bool Value);
  bool UseAtDesignTimeStored() const { return FUseAtDesignTimeStored; }
  void SetUseAtDesignTimeStored(bool Value);
  bool UseAtRunTime() const { return FUseAtRunTimeStored ? FUseAtRunTime : DefaultUseAtRunTime(); }
  void SetUseAtRunTime(bool Value);
  bool UseAtRunTimeStored() const { return FUseAtRunTimeStored; }
  void SetUseAtRunTimeStored(bool Value);
  // True when the provider has no Connection and the string is not empty.
  bool DefaultUseAtRunTime() const;
  // True when the string is not empty.
  bool DefaultUseAtDesignTime() const;

  // Kept only (the inner connection does not take it).
  Integer ConnectOptions() const { return FConnectOptions; }
  void SetConnectOptions(Integer Value) { FConnectOptions = Value; }
  Integer Attributes() const { return FConnection->Attributes(); }
  void SetAttributes(Integer Value) { FConnection->SetAttributes(Value); }
  Integer CommandTimeout() const { return FConnection->CommandTimeout(); }
  void SetCommandTimeout(Integer Value) { FConnection->SetCommandTimeout(Value); }
  Integer ConnectionTimeout() const { return FConnection->ConnectionTimeout(); }
  void SetConnectionTimeout(Integer Value) { FConnection->SetConnectionTimeout(Value); }
  TCursorLocation CursorLocation() const { return FConnection->CursorLocation(); }
  void SetCursorLocation(TCursorLocation Value) { FConnection->SetCursorLocation(Value); }
  const String& DefaultDatabase() const { return FConnection->DefaultDatabase(); }
  void SetDefaultDatabase(const String& Value) { FConnection->SetDefaultDatabase(Value); }
  Integer IsolationLevel() const { return FConnection->IsolationLevel(); }
  void SetIsolationLevel(Integer Value) { FConnection->SetIsolationLevel(Value); }
  bool KeepConnection() const { return FConnection->KeepConnection(); }
  void SetKeepConnection(bool Value) { FConnection->SetKeepConnection(Value); }
  bool LoginPrompt() const { return FConnection->LoginPrompt(); }
  void SetLoginPrompt(bool Value) { FConnection->SetLoginPrompt(Value); }
  Integer Mode() const { return FConnection->Mode(); }
  void SetMode(Integer Value) { FConnection->SetMode(Value); }
  String Provider() const { return FConnection->Provider(); }
  void SetProvider(const String& Value) { FConnection->SetProvider(Value); }
  // Whether Provider differs from the ADO default of the current state.
  bool IsProviderStored() const;

  // The tables waiting for the connection, in the order they came.
  Integer PostponedCount() const;
  void AddPostponed(TDataSet* DataSet);
  void RemovePostponed(TComponent* Component);

  bool GetConnected() override { return FConnection->Connected(); }
  void SetDesignConnected(bool Value) override { FConnection->SetConnected(Value); }
  void Assign(TPersistent* Source) override { TCustomInlineConnectionVx::Assign(Source); }

 private:
  void BeforeInlineConnection(TObject* Sender);
  void AfterInlineConnection(TObject* Sender);

  TADOConnectionProviderVx* FProvider;
  std::unique_ptr<TADOConnection> FConnection;
  String FInlineConnectionString;
  Integer FConnectOptions = 0;
  bool FUseAtRunTime = false;
  bool FUseAtRunTimeStored = false;
  bool FUseAtDesignTimeStored = false;
  std::vector<TDataSet*> FPostponed;
};

// The ADO connection provider: one component that several ADO drivers share.
// It offers the application's own ADO connection (Connection, not owned) and
// an inline connection (owned), chosen per design time and run time, and
// answers transactions, schema questions and single-record queries over the
// connection in use now.
class TADOConnectionProviderVx : public TConnectionProviderVx,
                                 public IDatabaseSchemaInfoVx,
                                 public IConnectionTransactionsVx {
  VX_CLASS(TADOConnectionProviderVx, TConnectionProviderVx)
 public:
  explicit TADOConnectionProviderVx(TComponent* AOwner);
  ~TADOConnectionProviderVx() override;

  TADOConnection* Connection() const { return FConnection; }
  void SetConnection(TADOConnection* Value);
  TADOInlineConnectionVx* InlineConnection() const { return FInlineConnection.get(); }
  void SetInlineConnection(TADOInlineConnectionVx* Value) { FInlineConnection->Assign(Value); }
  // The designer's folder for "%PROJECT_PATH%" (empty without a design service).
  String Path();

  const TNotifyEvent& InlineConnectionBeforeConnect() const { return FInlineConnectionBeforeConnect; }
  void SetInlineConnectionBeforeConnect(TNotifyEvent V) { FInlineConnectionBeforeConnect = std::move(V); }
  const TNotifyEvent& InlineConnectionAfterConnect() const { return FInlineConnectionAfterConnect; }
  void SetInlineConnectionAfterConnect(TNotifyEvent V) { FInlineConnectionAfterConnect = std::move(V); }
  // The inner connection's own events.
  const TNotifyEvent& OnInlineConnectionDisconnect() const;
  void SetOnInlineConnectionDisconnect(TNotifyEvent V);
  const TNotifyEvent& OnInlineConnectionInfoMessage() const;
  void SetOnInlineConnectionInfoMessage(TNotifyEvent V);
  const TNotifyEvent& OnInlineConnectionBeginTransComplete() const;
  void SetOnInlineConnectionBeginTransComplete(TNotifyEvent V);
  const TNotifyEvent& OnInlineConnectionCommitTransComplete() const;
  void SetOnInlineConnectionCommitTransComplete(TNotifyEvent V);
  const TNotifyEvent& OnInlineConnectionRollbackTransComplete() const;
  void SetOnInlineConnectionRollbackTransComplete(TNotifyEvent V);
  const TNotifyEvent& OnInlineConnectionConnectComplete() const;
  void SetOnInlineConnectionConnectComplete(TNotifyEvent V);
  const TNotifyEvent& OnInlineConnectionWillConnect() const;
  void SetOnInlineConnectionWillConnect(TNotifyEvent V);
  const TNotifyEvent& OnInlineConnectionExecuteComplete() const;
  void SetOnInlineConnectionExecuteComplete(TNotifyEvent V);
  const TNotifyEvent& OnInlineConnectionWillExecute() const;
  void SetOnInlineConnectionWillExecute(TNotifyEvent V);

  // While designing UseAtDesignTime, else UseAtRunTime of the inline connection.
  bool UseInlineConnection();
  // The inner connection when UseInlineConnection, else Connection (may be nil).
  TADOConnection* CurrentTimeConnection();
  // S with "%PROJECT_PATH%" (this letter case only) replaced by Path.
  String UnmacrosConnectionString(const String& S);
  // The first record of SQLText as one value per field; empty without rows.
  // ParamValues: name, value, name, value...
  std::vector<Variant> ExecuteSQLGetRecordAsVarArray(const String& SQLText, const std::vector<Variant>& ParamValues);
  void SchemaInfoGetFieldNames(const String& TableName, TStrings* List);

  bool ConnectionIsPostponed() override;
  void AddPostponedActivationDataSet(TDataSet* DataSet) override;
  IDatabaseSchemaInfoVx* GetDatabaseSchemaInfo() override { return this; }
  TComponent* GetDesignDataBase() override { return FDesignDataBase.get(); }
  Integer DefaultExecuteCommand(TCustomSQLDataDriverVx* SQLDataDriver, TCustomSQLCommandVx* Command,
                                TDataSet*& Cursor, bool& FreeOnEof, bool& Processed) override;
  void GetDataReaderForSQL(const String& SQLText, TParams* AParams, TDataSet*& Cursor, bool& FreeOnEof,
                           bool& Processed) override;

  // IDatabaseSchemaInfoVx
  void GetFieldNames(const String& TableName, TStrings* FieldNames) override {
    SchemaInfoGetFieldNames(TableName, FieldNames);
  }
  // IConnectionTransactionsVx, over CurrentTimeConnection (which connects
  // on demand); raises EDatabaseError when there is none.
  bool InTransaction() override { return Transactions()->InTransaction(); }
  void StartTransaction() override { Transactions()->StartTransaction(); }
  void Commit() override { Transactions()->Commit(); }
  void Rollback() override { Transactions()->Rollback(); }
  void Savepoint(const String& Name) override { Transactions()->Savepoint(Name); }
  void ReleaseSavepoint(const String& Name) override { Transactions()->ReleaseSavepoint(Name); }
  void RollbackToSavepoint(const String& Name) override { Transactions()->RollbackToSavepoint(Name); }

 protected:
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TADOInlineConnectionVx;
  // The transactions of the connection in use now.
  TADOConnectionTransactionsVx* Transactions();

  TADOConnection* FConnection = nullptr;
  std::unique_ptr<TADOInlineConnectionVx> FInlineConnection;
  std::unique_ptr<TComponent> FDesignDataBase;
  TNotifyEvent FInlineConnectionBeforeConnect;
  TNotifyEvent FInlineConnectionAfterConnect;
  TADOConnectionTransactionsVx FTransactions;
};

// The design service of the ADO providers: empty unless the ADO design
// package set it; the unit's shut-down clears it. The caller keeps the
// object alive while it is set.
IConnectionProviderDesignServiceVx* ADOConnectionProviderDesignService();
void SetADOConnectionProviderDesignService(IConnectionProviderDesignServiceVx* Value);

// The unit's start-up and shut-down, counted: only the first start-up and
// the last shut-down act. The library calls them when it loads and unloads.
void ADODataDriverVxInitialization();
void ADODataDriverVxFinalization();

}  // namespace vx
