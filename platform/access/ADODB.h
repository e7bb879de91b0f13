#pragma once
// The ADO-style access set over the ODBC engine. TADOConnection's
// ConnectionString goes to the driver manager (DSN-less "DRIVER={...};..."
// or a DSN); its "Provider=" key is taken out and shown by Provider, and
// "FILE NAME=<path>" reads the connection string from a data-link file
// (WriteDataLinkFile writes one). TADOQuery, TADOTable and TADODataSet over
// one table with a primary key are editable; TADOStoredProc and TADOCommand
// run commands. TParameters are the ADO view of a data set's Params.

#include <memory>
#include <vector>

#include "platform/access/AccessConnection.h"
#include "platform/access/AccessDataSet.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

enum TParameterDirection { pdUnknown, pdInput, pdOutput, pdInputOutput, pdReturnValue };
enum TCursorLocation { clUseServer, clUseClient };
VX_ENUM_NAMES(TCursorLocation, clUseServer, clUseClient)
enum TSchemaInfo { siTables, siColumns, siProcedures, siProcedureParameters };

class TADODataSet;

// The connection string of a data-link file ("" when it cannot be read).
String ReadDataLinkFile(const String& FileName);
// Writes a data-link file (UTF-16 with its "[oledb]" header), replacing it
// atomically. Passwords are left out: a file never keeps one.
void WriteDataLinkFile(const String& FileName, const String& ConnectionString);

class TADOConnection : public TAccessConnection {
  VX_CLASS(TADOConnection, TAccessConnection)
 public:
  explicit TADOConnection(TComponent* AOwner);
  ~TADOConnection() override;

  // The string as given, with its Provider key taken out.
  const String& ConnectionString() const { return FConnectionString; }
  void SetConnectionString(const String& Value);
  // The provider named by the string, else "MSDASQL" while closed and
  // "MSDASQL.1" while open.
  String Provider() const;
  void SetProvider(const String& Value);

  Integer CommandTimeout() const { return FCommandTimeout; }
  void SetCommandTimeout(Integer Value) { FCommandTimeout = Value; }
  Integer ConnectionTimeout() const { return FConnectionTimeout; }
  void SetConnectionTimeout(Integer Value) { FConnectionTimeout = Value; }
  TCursorLocation CursorLocation() const { return FCursorLocation; }
  void SetCursorLocation(TCursorLocation Value) { FCursorLocation = Value; }
  const String& DefaultDatabase() const { return FDefaultDatabase; }
  void SetDefaultDatabase(const String& Value) { FDefaultDatabase = Value; }
  // Kept for forms; the engine's own isolation and modes apply.
  Integer Attributes() const { return FAttributes; }
  void SetAttributes(Integer Value) { FAttributes = Value; }
  Integer IsolationLevel() const { return FIsolationLevel; }
  void SetIsolationLevel(Integer Value) { FIsolationLevel = Value; }
  Integer Mode() const { return FMode; }
  void SetMode(Integer Value) { FMode = Value; }

  // Starts an explicit transaction; answers its nesting level (1).
  Integer BeginTrans();
  void CommitTrans();
  void RollbackTrans();

  // Fills DataSet (closed first) with a schema rowset. Restrictions is Null,
  // Empty or a Variant array: for siTables catalogue, schema, table name,
  // table type; for siColumns catalogue, schema, table name, column name;
  // for the procedure rowsets catalogue, schema, procedure name. Empty
  // entries restrict nothing.
  void OpenSchema(TSchemaInfo Schema, const Variant& Restrictions, const Variant& SchemaID, TADODataSet* DataSet);

  const TNotifyEvent& OnBeginTransComplete() const { return FOnBeginTransComplete; }
  void SetOnBeginTransComplete(TNotifyEvent V) { FOnBeginTransComplete = std::move(V); }
  const TNotifyEvent& OnCommitTransComplete() const { return FOnCommitTransComplete; }
  void SetOnCommitTransComplete(TNotifyEvent V) { FOnCommitTransComplete = std::move(V); }
  const TNotifyEvent& OnRollbackTransComplete() const { return FOnRollbackTransComplete; }
  void SetOnRollbackTransComplete(TNotifyEvent V) { FOnRollbackTransComplete = std::move(V); }
  const TNotifyEvent& OnWillConnect() const { return FOnWillConnect; }
  void SetOnWillConnect(TNotifyEvent V) { FOnWillConnect = std::move(V); }
  const TNotifyEvent& OnConnectComplete() const { return FOnConnectComplete; }
  void SetOnConnectComplete(TNotifyEvent V) { FOnConnectComplete = std::move(V); }
  const TNotifyEvent& OnDisconnect() const { return FOnDisconnect; }
  void SetOnDisconnect(TNotifyEvent V) { FOnDisconnect = std::move(V); }
  const TNotifyEvent& OnWillExecute() const { return FOnWillExecute; }
  void SetOnWillExecute(TNotifyEvent V) { FOnWillExecute = std::move(V); }
  const TNotifyEvent& OnExecuteComplete() const { return FOnExecuteComplete; }
  void SetOnExecuteComplete(TNotifyEvent V) { FOnExecuteComplete = std::move(V); }
  const TNotifyEvent& OnInfoMessage() const { return FOnInfoMessage; }
  void SetOnInfoMessage(TNotifyEvent V) { FOnInfoMessage = std::move(V); }

  // Fires the execute events around a command of a data set or command.
  void NotifyExecute(bool Before);

 protected:
  String EngineName() const override { return "ODBC"; }
  TEngineParams EngineParams() const override;
  void DoConnected(TEngineConnection* C) override;

 private:
  String FConnectionString;
  String FProvider;
  Integer FCommandTimeout = 30;
  Integer FConnectionTimeout = 15;
  TCursorLocation FCursorLocation = clUseClient;
  String FDefaultDatabase;
  Integer FAttributes = 0;
  Integer FIsolationLevel = 0;
  Integer FMode = 0;
  TNotifyEvent FOnBeginTransComplete, FOnCommitTransComplete, FOnRollbackTransComplete, FOnWillConnect,
      FOnConnectComplete, FOnDisconnect, FOnWillExecute, FOnExecuteComplete, FOnInfoMessage;
};

class TParameters;

// One parameter: a view of a TParam of its TParameters.
class TParameter {
 public:
  TParameter(TParameters* Owner, TParam* Param) : FOwner(Owner), FParam(Param) {}
  const String& Name() const;
  void SetName(const String& Value);
  TFieldType DataType() const;
  void SetDataType(TFieldType Value);
  TParameterDirection Direction() const;
  void SetDirection(TParameterDirection Value);
  Integer Size() const;
  void SetSize(Integer Value);
  Variant Value() const;
  void SetValue(const Variant& Value);
  TParam* Param() const { return FParam; }

 private:
  TParameters* FOwner;
  TParam* FParam;
};

TParamType DirectionToParamType(TParameterDirection D);
TParameterDirection ParamTypeToDirection(TParamType T);

// The parameters of a command or data set, kept in a TParams (the data
// set's own, or one of its own for a command).
class TParameters {
 public:
  explicit TParameters(TParams* Target = nullptr);
  ~TParameters();
  TParameters(const TParameters&) = delete;
  TParameters& operator=(const TParameters&) = delete;

  Integer Count() const;
  TParameter* Items(Integer Index);
  TParameter* operator[](Integer Index) { return Items(Index); }
  TParameter* FindParam(const String& Name);
  TParameter* ParamByName(const String& Name);
  TParameter* CreateParameter(const String& Name, TFieldType DataType, TParameterDirection Direction, Integer Size,
                              const Variant& Value);
  void Clear();
  // Copies names, types, directions and values.
  void Assign(const TParameters* Source);
  void Assign(const TParams* Source);
  void AssignTo(TParams* Dest) const;
  TParams* Params() const { return FTarget; }

 private:
  TParameter* Wrap(TParam* P);
  std::unique_ptr<TParams> FOwn;
  TParams* FTarget;
  std::vector<std::unique_ptr<TParameter>> FItems;
};

// A field of the recordset: its name.
struct TADORecordsetField {
  String Name;
};

// The recordset behind an open data set: its fields and GetRows.
class TADORecordset {
 public:
  explicit TADORecordset(TDataSet* DataSet) : FDataSet(DataSet) {}
  Integer FieldCount() const;
  TADORecordsetField Fields(Integer Index) const;
  void MoveFirst();
  // All rows from the current one on, as a two-dimensional Variant array
  // [field][row]; the data set ends after the last.
  Variant GetRows();

 private:
  TDataSet* FDataSet;
};

class TCustomADODataSet : public TAccessDataSet {
  VX_CLASS(TCustomADODataSet, TAccessDataSet)
 public:
  explicit TCustomADODataSet(TComponent* AOwner);
  ~TCustomADODataSet() override;

  TADOConnection* Connection() const { return FConnection; }
  void SetConnection(TADOConnection* Value);
  // A connection string of the data set's own (used without Connection).
  const String& ConnectionString() const;
  void SetConnectionString(const String& Value);
  // The connection component in use, or nullptr.
  TADOConnection* GetConnection() const { return FConnection ? FConnection : FOwnConnection.get(); }
  TParameters* Parameters() { return &FParameters; }
  Integer CommandTimeout() const { return FCommandTimeout; }
  void SetCommandTimeout(Integer Value) { FCommandTimeout = Value; }
  // Sorts the open data set locally by "A, B DESC" (names may be bracketed,
  // "[A], [B] DESC"); "" keeps the order read.
  const String& Sort() const { return FSort; }
  void SetSort(const String& Value);
  TADORecordset* Recordset();

 protected:
  TEngineConnection* EngineConnection() override;
  bool AllowsEditing() const override { return true; }
  void ExecuteCommand(const String& SQL, bool& HasRows, std::unique_ptr<TEngineStatement>& Statement) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void InternalOpen() override;
  void InternalClose() override;

 private:
  friend class TADOConnection;
  void ApplySort();
  TADOConnection* FConnection = nullptr;
  std::unique_ptr<TADOConnection> FOwnConnection;
  TParameters FParameters;
  Integer FCommandTimeout = 30;
  String FSort;
  std::unique_ptr<TADORecordset> FRecordset;
  std::unique_ptr<TEngineStatement> FPending;  // a schema rowset to open
};

class TADODataSet : public TCustomADODataSet {
  VX_CLASS(TADODataSet, TCustomADODataSet)
 public:
  explicit TADODataSet(TComponent* AOwner) : TCustomADODataSet(AOwner) {}
};

class TADOQuery : public TCustomADODataSet {
  VX_CLASS(TADOQuery, TCustomADODataSet)
 public:
  explicit TADOQuery(TComponent* AOwner);
  TStrings* SQL() const { return FSQL.get(); }
  void SetSQL(TStrings* Value) { FSQL->Assign(Value); }
  // Runs the SQL; answers the rows it changed.
  Integer ExecSQL();

 private:
  std::unique_ptr<TStringList> FSQL;
};

class TADOTable : public TCustomADODataSet {
  VX_CLASS(TADOTable, TCustomADODataSet)
 public:
  explicit TADOTable(TComponent* AOwner) : TCustomADODataSet(AOwner) { SetParamCheck(false); }
  const String& TableName() const { return FTableName; }
  void SetTableName(const String& Value);

 protected:
  String CommandSQL() override;

 private:
  String FTableName;
};

class TADOStoredProc : public TCustomADODataSet {
  VX_CLASS(TADOStoredProc, TCustomADODataSet)
 public:
  explicit TADOStoredProc(TComponent* AOwner) : TCustomADODataSet(AOwner) {}
  const String& ProcedureName() const { return FProcedureName; }
  void SetProcedureName(const String& Value) { FProcedureName = Value; }
  // Calls the procedure with the input parameters; outputs come back into
  // Parameters by name.
  void ExecProc() { ExecStoredProc(FProcedureName); }

 private:
  String FProcedureName;
};

// A command without a result to keep: CommandText with :NAME parameters.
class TADOCommand : public TComponent {
  VX_CLASS(TADOCommand, TComponent)
 public:
  explicit TADOCommand(TComponent* AOwner);
  ~TADOCommand() override;
  const String& CommandText() const;
  void SetCommandText(const String& Value);
  bool ParamCheck() const;
  void SetParamCheck(bool Value);
  TParameters* Parameters();
  TADOConnection* Connection() const;
  void SetConnection(TADOConnection* Value);
  const String& ConnectionString() const;
  void SetConnectionString(const String& Value);
  // Runs the command; output parameters receive what it returned. Answers
  // the rows it changed.
  Integer Execute();

 private:
  std::unique_ptr<TADOQuery> FRunner;
};

}  // namespace vx
