#pragma once
// Data drivers: non-visual components that fill the record store of one
// in-memory table from a data source, refresh single records from it and
// write the table's cached changes back. TDataDriverVx works over a provider
// data set (any TDataSet it opens, reads and resolves changes into); the SQL
// drivers derive from it and replace the provider by SQL commands.
//
// Every step is a pair: the plain operation raises the user's event when one
// is assigned and otherwise calls the operation of the same name prefixed
// with Default (which a handler may call itself).

#include <functional>
#include <memory>
#include <vector>

#include "foundation/DynVarsVx.h"
#include "memtable/MemTableDataVx.h"
#include "platform/db/DBTypes.h"
#include "platform/db/DataSet.h"
#include "platform/db/Params.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// ===========================================================================
// Data driver base

class TDataDriverVx;
class TFields;

using TFieldTypesVx = TSet<TFieldType, 64>;

// The answer to a record whose apply failed.
enum TUpdateErrorActionVx {
  ueaBreakAbortVx,   // stop; the record keeps its change and its error; no exception
  ueaBreakRaiseVx,   // re-raise out of ApplyUpdates (the default)
  ueaCountinueVx,    // keep the error, merge the change as if applied, go on
  ueaRetryVx,        // apply the same record again
  ueaCountinueSkip   // keep the error and the change in the log, go on
};

inline constexpr const char* SDriverKeyFieldsForRefreshVx =
    "It is required to set DataDriver.KeyFields to refresh record values";
inline constexpr const char* SDriverKeyNotFoundVx = "Key is not found in ProviderDataSet";
inline constexpr const char* SDriverCircularProviderVx =
    "Circular of ProviderDataSet and TMemTableVx.DataDriver assigning is not allowed";
inline constexpr const char* SDriverRecordNotFoundVx = "Record not found in ProviderDataSet";
inline constexpr const char* SDriverKeyNotUniqueVx = "Key fields do not identify one record in ProviderDataSet";

// The message a design-time change of a key property broadcasts to its owner.
inline constexpr UInt32 CM_DesignPropertyChangedVx = 45111;

// How a driver knows the table it serves. A driver serves one consumer at a
// time; the consumer detaches the driver from its previous consumer first.
class IDataDriverConsumerVx : public virtual IInterface {
  VX_INTERFACE(IDataDriverConsumerVx, "{E390BBF2-666F-43D7-8CC8-1FA2BA8263D1}")
 public:
  virtual void SetDataDriverConsumer(TObject* Consumer) = 0;
  virtual TObject* GetDataDriverConsumer() = 0;

 protected:
  ~IDataDriverConsumerVx() = default;
};

using TDataDriverProduceDataReaderVxEvent =
    std::function<void(TDataDriverVx* DataDriver, TDataSet*& DataReader, bool& FreeOnEof)>;
using TDataDriverBuildDataStructVxEvent = std::function<void(TDataDriverVx* DataDriver, TMTDataStructVx* DataStruct)>;
using TDataDriverReadRecordVxEvent = std::function<void(TDataDriverVx* DataDriver, TMemTableDataVx* MemTableData,
                                                        TMemoryRecordVx* MemRec, bool& ProviderEOF)>;
using TDataDriverAssignFieldValueVxEvent =
    std::function<void(TDataDriverVx* DataDriver, TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec,
                       Integer DataFieldIndex, TDataValueVersionVx DataValueVersion, TDataSet* ReaderDataSet)>;
using TDataDriverRecordVxEvent =
    std::function<void(TDataDriverVx* DataDriver, TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec)>;
using TDataDriverUpdateErrorVxEvent = std::function<void(TDataDriverVx* DataDriver, TMemTableDataVx* MemTableData,
                                                         TMemoryRecordVx* MemRec, TUpdateErrorActionVx& Action)>;

// The base of every data driver. It does not own its consumer nor its
// provider data set; it owns the current reader only when the reader was
// produced with FreeOnEof, and frees it exactly when ProviderEOF becomes
// True. References to the provider and the reader are cleared by free
// notification.
class TDataDriverVx : public TComponent, public IDataDriverConsumerVx, public ISideOwnedComponentVx {
  VX_CLASS(TDataDriverVx, TComponent)
 public:
  explicit TDataDriverVx(TComponent* AOwner);
  ~TDataDriverVx() override;

  // IDataDriverConsumerVx
  void SetDataDriverConsumer(TObject* Consumer) override { FDataDriverConsumer = Consumer; }
  TObject* GetDataDriverConsumer() override { return FDataDriverConsumer; }

  // ISideOwnedComponentVx (inactive unless the side-parent machinery is on)
  bool IsSideParentedBy(TComponent* AComponent) override;
  void SetSideParent(TComponent* AComponent) override;

  bool ProviderEOF() const { return FProviderEOF; }
  // Becoming True frees an owned reader.
  void SetProviderEOF(bool Value);
  bool ResolveToDataSet() const { return FResolveToDataSet; }
  void SetResolveToDataSet(bool Value) { FResolveToDataSet = Value; }
  // The current reader (nil in the states none and, for an owned one, ended).
  TDataSet* ReaderDataSet() const { return FReaderDataSet; }

  const TDataDriverAssignFieldValueVxEvent& OnAssignFieldValue() const { return FOnAssignFieldValue; }
  void SetOnAssignFieldValue(TDataDriverAssignFieldValueVxEvent V) { FOnAssignFieldValue = std::move(V); }
  const TDataDriverBuildDataStructVxEvent& OnBuildDataStruct() const { return FOnBuildDataStruct; }
  void SetOnBuildDataStruct(TDataDriverBuildDataStructVxEvent V) { FOnBuildDataStruct = std::move(V); }
  const TDataDriverProduceDataReaderVxEvent& OnProduceDataReader() const { return FOnProduceDataReader; }
  void SetOnProduceDataReader(TDataDriverProduceDataReaderVxEvent V) { FOnProduceDataReader = std::move(V); }
  const TDataDriverReadRecordVxEvent& OnReadRecord() const { return FOnReadRecord; }
  void SetOnReadRecord(TDataDriverReadRecordVxEvent V) { FOnReadRecord = std::move(V); }
  const TDataDriverRecordVxEvent& OnRefreshRecord() const { return FOnRefreshRecord; }
  void SetOnRefreshRecord(TDataDriverRecordVxEvent V) { FOnRefreshRecord = std::move(V); }
  const TDataDriverUpdateErrorVxEvent& OnUpdateError() const { return FOnUpdateError; }
  void SetOnUpdateError(TDataDriverUpdateErrorVxEvent V) { FOnUpdateError = std::move(V); }
  const TDataDriverRecordVxEvent& OnUpdateRecord() const { return FOnUpdateRecord; }
  void SetOnUpdateRecord(TDataDriverRecordVxEvent V) { FOnUpdateRecord = std::move(V); }

  // The driver's operations, in the order derived drivers rely on.
  virtual void SetAutoIncFields(TFields* Fields, TMTDataStructVx* DataStruct);
  virtual bool ConnectionIsPostponed();
  virtual void AddPostponedActivationDataSet(TDataSet* ADataSet);
  // Walks the change log in order; the result is the number of records whose
  // UpdateRecord returned without an exception.
  virtual Integer ApplyUpdates(TMemTableDataVx* MemTableData);
  virtual Integer DefaultUpdateRecord(TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec);
  virtual TDataSet* GetDataReader();
  // Reads up to Count records (a negative Count: to the end of data).
  virtual Integer ReadData(TMemTableDataVx* MemTableData, Integer Count);
  virtual bool RefreshReaderParamsFromCursor(TDataSet* DataSet);
  virtual void AssignFieldValue(TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec, Integer DataFieldIndex,
                                TDataValueVersionVx DataValueVersion, TDataSet* ReaderDataSet);
  virtual void BuildDataStruct(TMTDataStructVx* DataStruct);
  virtual void ConsumerClosed(TDataSet* ConsumerDataSet);
  virtual void DefaultAssignFieldValue(TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec, Integer DataFieldIndex,
                                       TDataValueVersionVx DataValueVersion, TDataSet* ReaderDataSet);
  virtual void DefaultBuildDataStruct(TMTDataStructVx* DataStruct);
  virtual void DefaultProduceDataReader(TDataSet*& DataSet, bool& FreeOnEof);
  virtual void DefaultReadRecord(TMemTableDataVx* MemTableData, TMemoryRecordVx* Rec, bool& ProviderEOF);
  virtual void DefaultRefreshRecord(TMemoryRecordVx* MemRecord);
  virtual void DefaultUpdateError(TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec,
                                  TUpdateErrorActionVx& Action);
  virtual void RefreshReader();
  virtual void RefreshRecord(TMemoryRecordVx* MemRecord);
  virtual void SetReaderParamsFromCursor(TDataSet* DataSet);
  virtual void UpdateRecord(TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec);

  // ApplyUpdates with a limit: from 0 on, applying stops (as with
  // ueaBreakAbortVx) once more than MaxErrors records failed; -1 is no limit.
  Integer ApplyUpdatesLimited(TMemTableDataVx* MemTableData, Integer MaxErrors);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;

  const String& KeyFields() const { return FKeyFields; }
  void SetKeyFields(const String& Value) { FKeyFields = Value; }
  TDataSet* ProviderDataSet() const { return FProviderDataSet; }
  void SetProviderDataSet(TDataSet* Value);

  // The apply loop's transaction. A driver whose connection offers
  // transactions answers True from ApplyTransactionStart; the log is then
  // applied in one transaction (or, inside the application's own one, under
  // an outer savepoint), each record attempt inside a savepoint that is
  // rolled back when the record fails, before its error action. Records are
  // merged only after ApplyTransactionCommit; a rollback (ueaBreakRaiseVx, a
  // failing commit) merges nothing and restores the values read back into
  // the records. The savepoint and commit hooks run only after a True start.
  virtual bool ApplyTransactionStart() { return false; }
  virtual void ApplyTransactionCommit() {}
  virtual void ApplyTransactionRollback() {}
  virtual void ApplyRecordSavepointStart(TMemoryRecordVx*) {}
  virtual void ApplyRecordSavepointRelease(TMemoryRecordVx*) {}
  virtual void ApplyRecordSavepointRollback(TMemoryRecordVx*) {}

  // The key list of DefaultUpdateRecord: KeyFields, or every provider field
  // whose type may form a key.
  String ProviderKeyFields() const;
  // The index of the reader field named like the data field, or -1.
  Integer RecordsetFieldIndex(TMTDataFieldVx* DataField, TDataSet* ReaderDataSet) const;
  void ResetDataToRecFields(TMemoryRecordVx* MemRec, TDataSet* ReaderDataSet);
  TComponent* SideParent() const { return FSideParent; }
  bool SideParentable() const { return FSideParentable; }
  bool IsSideParentStored() const { return FSideParent != nullptr; }
  void ReadSideParent(TReader* Reader);
  void WriteSideParent(TWriter* Writer);

  std::vector<Integer> FDataToRecFields;
  bool FSideParentable = false;

 private:
  // One record of the apply loop (Action is shared with the loop).
  // False when the record failed; Snapshot is given inside a transaction.
  bool ApplyUpdate(TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec, TUpdateErrorActionVx& Action,
                   Integer& Applied, std::vector<Variant>* Snapshot);
  void SetReader(TDataSet* Value);

  TObject* FDataDriverConsumer = nullptr;
  String FKeyFields;
  TDataSet* FProviderDataSet = nullptr;
  bool FProviderEOF = false;
  TDataSet* FReaderDataSet = nullptr;
  bool FReaderDataSetFreeOnEof = false;
  bool FResolveToDataSet = true;
  TComponent* FSideParent = nullptr;
  String FSideParentName;
  TDataDriverAssignFieldValueVxEvent FOnAssignFieldValue;
  TDataDriverBuildDataStructVxEvent FOnBuildDataStruct;
  TDataDriverProduceDataReaderVxEvent FOnProduceDataReader;
  TDataDriverReadRecordVxEvent FOnReadRecord;
  TDataDriverRecordVxEvent FOnRefreshRecord;
  TDataDriverUpdateErrorVxEvent FOnUpdateError;
  TDataDriverRecordVxEvent FOnUpdateRecord;
  Integer FApplyMaxErrors = -1;
};

// The data-set driver: publishes the base driver's properties.
class TDataSetDriverVx : public TDataDriverVx {
  VX_CLASS(TDataSetDriverVx, TDataDriverVx)
 public:
  explicit TDataSetDriverVx(TComponent* AOwner) : TDataDriverVx(AOwner) {}
  using TDataDriverVx::KeyFields;
  using TDataDriverVx::ProviderDataSet;
  using TDataDriverVx::SetKeyFields;
  using TDataDriverVx::SetProviderDataSet;
};

// The field types that may form a default key (every type except the blob,
// memo, cursor, data-set, object and stream kinds). Applications may change
// the set at run time.
TFieldTypesVx& KeyAllowedFieldTypes();
void SetKeyAllowedFieldTypes(const TFieldTypesVx& Value);

// The registry of server types, in registration order: each entry names the
// class of server-specific operations for that server. Names compare
// ignoring case; a second registration of a name raises.
void RegisterServerType(TClass AClass, const String& ServerTypeName);
// Registers T under its T::GetServerTypeName().
template <class T>
void RegisterServerType() {
  RegisterServerType(T::StaticClass(), T::GetServerTypeName());
}
Integer ServerTypeCount();
// The name and the class at a position of the registry (EListError outside).
String ServerTypeName(Integer Index);
TClass ServerTypeClass(Integer Index);
// The class registered under a name (ignoring case), or nil.
TClass FindServerTypeClass(const String& ServerTypeName);
// Empties the registry (unit shut-down).
void ClearServerTypes();

// ===========================================================================

// ===========================================================================
// SQL commands, parameters and macros
// ===========================================================================

class TCustomSQLDataDriverVx;
class TBaseSQLDataDriverVx;
class TCustomSQLCommandVx;

// The kind of statement a command holds.
enum TSQLCommandTypeVx { cthSelectQuery, cthUpdateQuery, cthTable, cthStoredProc };
VX_ENUM_NAMES(TSQLCommandTypeVx, cthSelectQuery, cthUpdateQuery, cthTable, cthStoredProc)

using TAssignParamVxEvent = std::function<void(TCustomSQLCommandVx* Command, TMemoryRecordVx* MemRecord,
                                               TDataValueVersionVx DataValueVersion, TParam* Param)>;
using TSQLExecuteVxEvent = std::function<Integer(TDataSet*& Cursor, bool& FreeOnEof)>;

// One statement of an SQL driver: the text as written, its kind, and the
// final text with the driver's macros substituted. The command runs nothing
// itself: Execute hands it to the driver's connection provider, else to the
// default resolver; the command classes of database access packages
// override Execute and run the final text on their own connection.
class TCustomSQLCommandVx : public TPersistent {
  VX_CLASS(TCustomSQLCommandVx, TPersistent)
 public:
  explicit TCustomSQLCommandVx(TCustomSQLDataDriverVx* ADataDriver);
  ~TCustomSQLCommandVx() override;

  TStrings* CommandText() { return GetCommandText(); }
  TSQLCommandTypeVx CommandType() { return GetCommandType(); }
  TCustomSQLDataDriverVx* DataDriver() const { return FDataDriver; }
  // Forms the final text first when it is obsolete.
  TStrings* FinalCommandText() { return GetFinalCommandText(); }
  TStrings* GetFinalCommandText();
  void FinalCommandTextObsolete() { FFinalCommandTextObsolete = true; }
  bool IsCommandTypeStored();
  TParams* Params() { return GetParams(); }
  // Whether the last Execute reached someone who ran the statement (a
  // result of -1 then means "no row count", not "not run").
  bool Executed() const { return FExecuted; }
  // For the parties that run statements: the driver's own hooks and
  // command classes that run their text themselves.
  void SetExecuted(bool Value) { FExecuted = Value; }

  virtual TSQLCommandTypeVx DefaultCommandType();
  virtual TStrings* GetCommandText();
  virtual TSQLCommandTypeVx GetCommandType();
  virtual void CommandTextChanged(TObject* Sender);
  virtual void CommandTypeChanged();
  virtual void SetCommandText(TStrings* Value);
  virtual void SetCommandType(TSQLCommandTypeVx Value);
  // Cursor is the result set of a select (nil otherwise); with FreeOnEof
  // True the caller owns it. -1 and no cursor when nobody ran it.
  virtual Integer Execute(TDataSet*& Cursor, bool& FreeOnEof);
  virtual TParams* GetParams();
  virtual void FormFinalCommandText();
  virtual void RebuildParams();
  virtual void RefreshParams(TMemoryRecordVx* MemRecord, TDataValueVersionVx DataValueVersion);
  virtual void SetParams(TParams* AParams);

  // Command text and type from another command.
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() override;
  String GetNamePath() override { return "SQLCommand"; }

 protected:
  bool FFinalCommandTextObsolete = true;

 private:
  std::unique_ptr<TStringList> FCommandText;
  TSQLCommandTypeVx FCommandType = cthSelectQuery;
  TCustomSQLDataDriverVx* FDataDriver;
  std::unique_ptr<TStringList> FFinalCommandText;
  bool FExecuted = false;
};

// A command with parameters parsed from its text and filled per record.
class TBaseSQLCommandVx : public TCustomSQLCommandVx {
  VX_CLASS(TBaseSQLCommandVx, TCustomSQLCommandVx)
 public:
  explicit TBaseSQLCommandVx(TCustomSQLDataDriverVx* ADataDriver);
  ~TBaseSQLCommandVx() override;

  TBaseSQLDataDriverVx* DataDriver() const;
  bool ParamCheck() const { return FParamCheck; }
  bool GetParamCheck() const { return FParamCheck; }
  TParams* Params() { return FParams.get(); }
  const TAssignParamVxEvent& OnAssignParam() const { return FOnAssignParam; }
  void SetOnAssignParam(TAssignParamVxEvent Value) { FOnAssignParam = std::move(Value); }

  void Assign(TPersistent* Source) override;
  void CommandTextChanged(TObject* Sender) override;
  TParams* GetParams() override { return FParams.get(); }
  void RebuildParams() override;
  void RefreshParams(TMemoryRecordVx* MemRecord, TDataValueVersionVx DataValueVersion) override;
  void SetParams(TParams* AParams) override;

  virtual void SetParamCheck(bool Value) { FParamCheck = Value; }
  virtual void DefaultRefreshParam(TMemoryRecordVx* MemRecord, TDataValueVersionVx DataValueVersion, TParam* Param);

 private:
  bool FParamCheck = true;
  std::unique_ptr<TParams> FParams;
  TAssignParamVxEvent FOnAssignParam;
};

// The published command of TSQLDataDriverVx.
class TSQLCommandVx : public TBaseSQLCommandVx {
  VX_CLASS(TSQLCommandVx, TBaseSQLCommandVx)
 public:
  explicit TSQLCommandVx(TCustomSQLDataDriverVx* ADataDriver) : TBaseSQLCommandVx(ADataDriver) {}
};

// How the filter and sort-order macros take part in the final texts.
enum TSpecMacrosUsageVx {
  smuUseFilterMacroVx,
  smuFilterAsWhereClauseVx,
  smuFilterWithANDPrecedingVx,
  smuUseSortOrderMacroVx,
  smuSortOrderAsOrderByClauseVx,
  smuSortOrderWithCommaPrecedingVx
};
using TSpecMacrosUsagesVx = TSet<TSpecMacrosUsageVx, 8>;

class TMacroVarsVx;

// The names and current values of the filter and sort-order macros.
class TSpecMacrosVx : public TPersistent {
  VX_CLASS(TSpecMacrosVx, TPersistent)
 public:
  explicit TSpecMacrosVx(TMacroVarsVx* AMacroVars) : FMacroVars(AMacroVars) {}

  const String& FilterMacroName() const { return FFilterMacroName; }
  void SetFilterMacroName(const String& Value) { FFilterMacroName = Value; }
  const String& SortOrderMacroName() const { return FSortOrderMacroName; }
  void SetSortOrderMacroName(const String& Value) { FSortOrderMacroName = Value; }
  bool IsFilterMacroNameStored() const { return FFilterMacroName != "%Filter%"; }
  bool IsSortOrderMacroNameStored() const { return FSortOrderMacroName != "%SortOrder%"; }
  const String& FilterMacroValue() const { return FFilterMacroValue; }
  void SetFilterMacroValue(const String& Value);
  const String& SortOrderMacroValue() const { return FSortOrderMacroValue; }
  void SetSortOrderMacroValue(const String& Value);

  // The two macro names only.
  void Assign(TPersistent* Source) override;

 private:
  String FFilterMacroName = "%Filter%";
  String FSortOrderMacroName = "%SortOrder%";
  String FSortOrderMacroValue;
  String FFilterMacroValue;
  TMacroVarsVx* FMacroVars;
};

// The macros of one SQL driver: the two special macros and the user's own,
// each a case-sensitive text replaced in the command texts. Macros are SQL
// fragments written by the application, never values from outside.
class TMacroVarsVx : public TPersistent {
  VX_CLASS(TMacroVarsVx, TPersistent)
 public:
  explicit TMacroVarsVx(TCustomSQLDataDriverVx* ADataDriver);
  ~TMacroVarsVx() override;

  TCustomSQLDataDriverVx* DataDriver() const { return FDataDriver; }
  TStringVarsVx* Macros() const { return FMacros.get(); }
  void SetMacros(TStringVarsVx* Value);
  TSpecMacrosVx* SpecMacros() const { return FSpecMacros.get(); }
  void SetSpecMacros(TSpecMacrosVx* Value) { FSpecMacros->Assign(Value); }
  TSpecMacrosUsagesVx SpecMacrosUsages() const { return FSpecMacrosUsages; }
  void SetSpecMacrosUsages(TSpecMacrosUsagesVx Value) { FSpecMacrosUsages = Value; }

  void Assign(TPersistent* Source) override;
  virtual void MacrosChanged(TObject* Sender);

  // Text with every occurrence of MacroName replaced by MacroValue, left to
  // right; a name directly followed by "%" stays as written, without that "%".
  static String SubstituteMacro(const String& Text, const String& MacroName, const String& MacroValue);
  void ScanStrForMacros(const String& SrcStr, TStringList*& sl);
  void ScanAllForMacros(TStringList*& sl);

 private:
  TCustomSQLDataDriverVx* FDataDriver;
  std::unique_ptr<TStringVarsVx> FMacros;
  TSpecMacrosUsagesVx FSpecMacrosUsages{smuFilterAsWhereClauseVx, smuSortOrderAsOrderByClauseVx};
  std::unique_ptr<TSpecMacrosVx> FSpecMacros;
};

enum TDynaSQLOptionVx { dsoDynamicSQLInsertVx, dsoDynamicSQLUpdateVx, dsoDynamicSQLDeleteVx };
using TDynaSQLOptionsVx = TSet<TDynaSQLOptionVx, 8>;
enum TTableFieldListSourceVx { tflsListPropertyVx, tflsDataBaseSchemaVx };

// The settings of statements written per record (dynamic SQL).
class TDynaSQLParamsVx : public TPersistent {
  VX_CLASS(TDynaSQLParamsVx, TPersistent)
 public:
  explicit TDynaSQLParamsVx(TCustomSQLDataDriverVx* ADataDriver) : FDataDriver(ADataDriver) {}

  TCustomSQLDataDriverVx* DataDriver() const { return FDataDriver; }
  const String& UpdateTable() const { return FUpdateTable; }
  void SetUpdateTable(const String& Value) { FUpdateTable = Value; }
  // Comma-separated field names.
  const String& UpdateFields() const { return FUpdateFields; }
  void SetUpdateFields(const String& Value) { FUpdateFields = Value; }
  const String& KeyFields() const { return FKeyFields; }
  void SetKeyFields(const String& Value) { FKeyFields = Value; }
  bool SkipUnchangedFields() const { return FSkipUnchangedFields; }
  void SetSkipUnchangedFields(bool Value) { FSkipUnchangedFields = Value; }
  TDynaSQLOptionsVx Options() const { return FOptions; }
  void SetOptions(TDynaSQLOptionsVx Value) { FOptions = Value; }
  TTableFieldListSourceVx UpdateFieldListSource() const { return FUpdateFieldListSource; }
  void SetUpdateFieldListSource(TTableFieldListSourceVx Value) { FUpdateFieldListSource = Value; }

  void Assign(TPersistent* Source) override;
  // The fields that insert and update statements write, for MemRec.
  void GetUpdateFields(TStrings* List, TMemoryRecordVx* MemRec);

 private:
  TCustomSQLDataDriverVx* FDataDriver;
  String FUpdateTable;
  String FUpdateFields;
  String FKeyFields;
  bool FSkipUnchangedFields = false;
  TDynaSQLOptionsVx FOptions;
  TTableFieldListSourceVx FUpdateFieldListSource = tflsListPropertyVx;
};

// Fills Param from MemRecord: the field of the parameter's name in Version,
// else, for "OLD_" (any letter case) followed by a field name, that field's
// value before every change; a parameter that names no field is left as it
// is. With SetDataType the parameter takes the field's data type.
void AssignParamFromRecordVx(TParam* Param, TMemoryRecordVx* MemRecord, TDataValueVersionVx Version,
                             bool SetDataType);

// Fills Params from a zero-based array name, value, name, value...; a
// missing parameter is created with the type the value suggests.
void VarParamsToParams(const Variant& VarParams, TParams* Params);

// ===========================================================================
// Connection providers (interfaces)
// ===========================================================================

class TServerSpecOperationsVx;
class TConnectionProviderVx;

// Column names of tables as a connection reports them.
class IDatabaseSchemaInfoVx : public virtual IInterface {
  VX_INTERFACE(IDatabaseSchemaInfoVx, "{087069AE-610F-4ADF-B2DA-390B09BD1A1F}")
 public:
  virtual void GetFieldNames(const String& TableName, TStrings* FieldNames) = 0;

 protected:
  ~IDatabaseSchemaInfoVx() = default;
};

// What SQL drivers ask of the connection they share. Every request follows
// the Processed protocol: Processed enters False and a handler that did the
// work sets it True.
class IConnectionProviderVx : public virtual IInterface {
  VX_INTERFACE(IConnectionProviderVx, "{C5744985-A67B-4786-9165-DB99A7CA4831}")
 public:
  virtual Integer ExecuteCommand(TCustomSQLDataDriverVx* SQLDataDriver, TCustomSQLCommandVx* Command,
                                 TDataSet*& Cursor, bool& FreeOnEof, bool& Processed) = 0;
  virtual void GetDataReaderForSQL(const String& SQLText, TParams* AParams, TDataSet*& Cursor, bool& FreeOnEof,
                                   bool& Processed) = 0;
  virtual void FillMemTableForSQL(const String& SQLText, TParams* AParams, TMemTableDataVx* MemTableData,
                                  bool& Processed) = 0;
  virtual Integer ExecuteSQL(const String& SQLText, TParams* AParams, bool& Processed) = 0;
  virtual void UpdateRecord(TCustomSQLDataDriverVx* SQLDataDriver, TMemTableDataVx* MemTableData,
                            TMemoryRecordVx* MemRec, bool& Processed) = 0;
  virtual void GetBackUpdatedValues(TCustomSQLDataDriverVx* SQLDataDriver, TMemoryRecordVx* MemRec,
                                    TCustomSQLCommandVx* Command, TDataSet* ResDataSet, bool& Processed) = 0;
  virtual void AddPostponedActivationDataSet(TDataSet* ADataSet) = 0;
  virtual bool ConnectionIsPostponed() = 0;
  virtual TComponent* GetDesignDataBase() = 0;
  virtual IDatabaseSchemaInfoVx* GetDatabaseSchemaInfo() = 0;

 protected:
  ~IConnectionProviderVx() = default;
};

// The transactions of a provider's connection. An SQL driver whose provider
// answers it applies its change log in one transaction, each record in a
// savepoint of its own (Name is an identifier the driver chooses).
class IConnectionTransactionsVx : public virtual IInterface {
  VX_INTERFACE(IConnectionTransactionsVx, "{5B0E8C3A-2F47-4D19-9A6E-7C1D3B84F250}")
 public:
  virtual bool InTransaction() = 0;
  virtual void StartTransaction() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual void Savepoint(const String& Name) = 0;
  virtual void ReleaseSavepoint(const String& Name) = 0;
  virtual void RollbackToSavepoint(const String& Name) = 0;

 protected:
  ~IConnectionTransactionsVx() = default;
};

// ===========================================================================
// SQL data driver
// ===========================================================================

class TSQLDataDriverResolver;

using TDataDriverExecuteCommandVxEvent = std::function<Integer(
    TCustomSQLDataDriverVx* DataDriver, TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof)>;
using TDataDriverGetBackUpdatedValuesVxEvent = std::function<void(
    TCustomSQLDataDriverVx* DataDriver, TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command, TDataSet* ResDataSet)>;
using TSQLDataDriverExecuteCommandVxEvent = std::function<Integer(
    TBaseSQLDataDriverVx* DataDriver, TBaseSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof)>;
using TSQLDataDriverAssignParamVxEvent =
    std::function<void(TBaseSQLDataDriverVx* DataDriver, TBaseSQLCommandVx* Command, TMemoryRecordVx* MemRecord,
                       TDataValueVersionVx DataValueVersion, TParam* Param)>;
using TSQLDataDriverGetBackUpdatedValuesVxEvent = std::function<void(
    TBaseSQLDataDriverVx* DataDriver, TMemoryRecordVx* MemRec, TBaseSQLCommandVx* Command, TDataSet* ResDataSet)>;
using TResolverExecuteCommandVxEvent =
    std::function<Integer(TCustomSQLDataDriverVx* SQLDataDriver, TCustomSQLCommandVx* Command, TDataSet*& Cursor,
                          bool& FreeOnEof, bool& Processed)>;
using TResolverGetBackUpdatedValuesVxEvent =
    std::function<void(TCustomSQLDataDriverVx* SQLDataDriver, TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command,
                       TDataSet* ResDataSet, bool& Processed)>;
using TResolverGetServerSpecOperationsVx =
    std::function<void(bool& Processed, TServerSpecOperationsVx*& ServerSpecOperations)>;
using TResolverUpdateRecordVxEvent = std::function<void(
    TCustomSQLDataDriverVx* SQLDataDriver, TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec, bool& Processed)>;

// Implemented by the design-time databases of the design environment.
class IDesignDataBaseVx : public virtual IInterface {
  VX_INTERFACE(IDesignDataBaseVx, "{01F477A4-8417-4DC9-B93A-1F95D2FF2EB8}")
 public:
  // A design copy of RTDataDriver (the caller owns it), nil for none.
  virtual TCustomSQLDataDriverVx* CreateDesignCopy(TCustomSQLDataDriverVx* RTDataDriver) = 0;
  virtual Integer Execute(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof) = 0;
  // True when the driver's update commands were generated.
  virtual bool BuildUpdates(TCustomSQLDataDriverVx* DataDriver) = 0;
  // Appends the root nodes of the server's object tree to List.
  virtual bool BuildObjectTree(TObjectList* List) = 0;
  virtual bool GetFieldList(const String& TableName, TDataSet* DataSet) = 0;
  virtual void EditDatabaseParams() = 0;
  virtual bool GetConnected() = 0;
  virtual void SetConnected(bool Value) = 0;
  virtual void SetServerTypeAsServerSpecOperationsClass(TClass AClass) = 0;

 protected:
  ~IDesignDataBaseVx() = default;
};

// The SQL data driver: reads with its select command, writes each cached
// change with its insert, update or delete command or with a statement
// written for the record (dynamic SQL), refreshes with its get-record
// command. Commands go to the connection provider, else to the resolver.
//
// Applying: a statement must be there and must be run by someone, and one
// that reports a row count must have changed exactly one row, else the
// record fails. With a provider that offers transactions the whole change
// log is applied in one transaction and records are merged after the
// commit.
class TCustomSQLDataDriverVx : public TDataDriverVx {
  VX_CLASS(TCustomSQLDataDriverVx, TDataDriverVx)
 public:
  explicit TCustomSQLDataDriverVx(TComponent* AOwner);
  ~TCustomSQLDataDriverVx() override;

  // Commands (writers copy into the owned commands).
  TCustomSQLCommandVx* SelectCommand() const { return FSelectCommand.get(); }
  void SetSelectCommand(TCustomSQLCommandVx* Value) { FSelectCommand->Assign(Value); }
  TCustomSQLCommandVx* InsertCommand() const { return FInsertCommand.get(); }
  void SetInsertCommand(TCustomSQLCommandVx* Value) { FInsertCommand->Assign(Value); }
  TCustomSQLCommandVx* UpdateCommand() const { return FUpdateCommand.get(); }
  void SetUpdateCommand(TCustomSQLCommandVx* Value) { FUpdateCommand->Assign(Value); }
  TCustomSQLCommandVx* DeleteCommand() const { return FDeleteCommand.get(); }
  void SetDeleteCommand(TCustomSQLCommandVx* Value) { FDeleteCommand->Assign(Value); }
  TCustomSQLCommandVx* GetrecCommand() const { return FGetrecCommand.get(); }
  void SetGetrecCommand(TCustomSQLCommandVx* Value) { FGetrecCommand->Assign(Value); }
  TCustomSQLCommandVx* ServiceCommand() const { return FServiceCommand.get(); }
  // Replaces the service command; the driver frees the one it then holds,
  // the caller answers for the one it replaces (handed back).
  TCustomSQLCommandVx* SetServiceCommand(TCustomSQLCommandVx* Command);

  TStrings* SelectSQL() const { return FSelectCommand->CommandText(); }
  void SetSelectSQL(TStrings* Value) { FSelectCommand->SetCommandText(Value); }
  TStrings* InsertSQL() const { return FInsertCommand->CommandText(); }
  void SetInsertSQL(TStrings* Value) { FInsertCommand->SetCommandText(Value); }
  TStrings* UpdateSQL() const { return FUpdateCommand->CommandText(); }
  void SetUpdateSQL(TStrings* Value) { FUpdateCommand->SetCommandText(Value); }
  TStrings* DeleteSQL() const { return FDeleteCommand->CommandText(); }
  void SetDeleteSQL(TStrings* Value) { FDeleteCommand->SetCommandText(Value); }
  TStrings* GetrecSQL() const { return FGetrecCommand->CommandText(); }
  void SetGetrecSQL(TStrings* Value) { FGetrecCommand->SetCommandText(Value); }
  TStrings* FinalSelectSQL() const { return FSelectCommand->FinalCommandText(); }
  TStrings* FinalInsertSQL() const { return FInsertCommand->FinalCommandText(); }
  TStrings* FinalUpdateSQL() const { return FUpdateCommand->FinalCommandText(); }
  TStrings* FinalDeleteSQL() const { return FDeleteCommand->FinalCommandText(); }
  TStrings* FinalGetrecSQL() const { return FGetrecCommand->FinalCommandText(); }

  TDynaSQLParamsVx* DynaSQLParams() const { return FDynaSQLParams.get(); }
  void SetDynaSQLParams(TDynaSQLParamsVx* Value) { FDynaSQLParams->Assign(Value); }
  TMacroVarsVx* MacroVars() const { return FMacroVars.get(); }
  void SetMacroVars(TMacroVarsVx* Value) { FMacroVars->Assign(Value); }
  // NAME=VALUE lines for server-specific behaviour ("AUTO_INCREMENT_FIELD",
  // "SEQUENCE", "SEQUENCE_FIELD", "GENERATOR", "GENERATOR_FIELD").
  TStrings* SpecParams() const { return FSpecParams.get(); }
  void SetSpecParams(TStrings* Value) { FSpecParams->Assign(Value); }
  // The value of a spec parameter (names compared ignoring case).
  String SpecParamValue(const String& Name) const;
  TServerSpecOperationsVx* ServerSpecOperations() const { return FServerSpecOperations; }
  void SetServerSpecOperations(TServerSpecOperationsVx* Value) { FServerSpecOperations = Value; }
  TComponent* DesignDataBase() { return GetDesignDataBase(); }

  const TDataDriverExecuteCommandVxEvent& OnExecuteCommand() const { return FOnExecuteCommand; }
  void SetOnExecuteCommand(TDataDriverExecuteCommandVxEvent Value) { FOnExecuteCommand = std::move(Value); }
  const TDataDriverGetBackUpdatedValuesVxEvent& OnGetBackUpdatedValues() const { return FOnGetBackUpdatedValues; }
  void SetOnGetBackUpdatedValues(TDataDriverGetBackUpdatedValuesVxEvent Value) {
    FOnGetBackUpdatedValues = std::move(Value);
  }

  virtual void MacrosChanged();
  virtual void SetDesignDataBase(TComponent* Value);
  virtual TCustomSQLDataDriverVx* CreateDesignCopy();
  virtual TComponent* CreateDesignDataBase() { return nullptr; }
  virtual TComponent* ForceGetNewDesignDataBase();
  virtual TComponent* GetDesignDataBase();
  virtual void AssignFromDesignDriver(TCustomSQLDataDriverVx* DesignDataDriver);
  virtual bool CheckAddFieldInDynaSQL(TUpdateStatus UpdateStatus, const String& FieldName);
  virtual std::unique_ptr<TCustomSQLCommandVx> CreateCommand();
  virtual std::unique_ptr<TCustomSQLCommandVx> CreateDeleteCommand() { return CreateCommand(); }
  virtual std::unique_ptr<TCustomSQLCommandVx> CreateGetrecCommand() { return CreateCommand(); }
  virtual std::unique_ptr<TCustomSQLCommandVx> CreateInsertCommand() { return CreateCommand(); }
  virtual std::unique_ptr<TCustomSQLCommandVx> CreateSelectCommand() { return CreateCommand(); }
  virtual std::unique_ptr<TCustomSQLCommandVx> CreateUpdateCommand() { return CreateCommand(); }
  virtual TSQLCommandTypeVx GetDefaultCommandTypeFor(TCustomSQLCommandVx* Command);
  virtual void CommandTextChanged(TCustomSQLCommandVx* Command);
  virtual void UpdateServerService() {}
  virtual TServerSpecOperationsVx* InternalGetServerSpecOperations() { return FServerSpecOperations; }
  virtual Integer DefaultExecuteCommand(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof);
  virtual Integer DoUpdateRecord(TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec);
  virtual Integer ExecuteCommand(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof);
  virtual bool FilterTextSupported();
  virtual IConnectionProviderVx* GetConnectionProvider() { return nullptr; }
  virtual bool HaveDataConnection() { return GetConnectionProvider() != nullptr; }
  virtual bool OrderByTextSupported();
  virtual void ApplyFilterText(const String& FilterText);
  virtual void ApplyOrderByText(const String& OrderByText);
  virtual void DefaultGetUpdatedServerValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command,
                                             TDataSet* ResDataSet);
  virtual void GenerateDynamicSQLCommand(TMemoryRecordVx* MemRecord, TCustomSQLCommandVx* Command);
  virtual void GetBackUpdatedValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command, TDataSet* ResDataSet);

  // Overrides of the base driver.
  void SetAutoIncFields(TFields* Fields, TMTDataStructVx* DataStruct) override;
  bool ConnectionIsPostponed() override;
  void AddPostponedActivationDataSet(TDataSet* ADataSet) override;
  Integer DefaultUpdateRecord(TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec) override;
  bool RefreshReaderParamsFromCursor(TDataSet* DataSet) override;
  void DefaultBuildDataStruct(TMTDataStructVx* DataStruct) override;
  void DefaultProduceDataReader(TDataSet*& DataSet, bool& FreeOnEof) override;
  void DefaultRefreshRecord(TMemoryRecordVx* MemRecord) override;
  void SetReaderParamsFromCursor(TDataSet* DataSet) override;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;
  // Makes the commands with this class level's factories; each level's
  // constructor calls it.
  void CreateCommands();
  // The design-time database field as set (without the provider's).
  TComponent* DesignDataBaseField() const { return FDesignDataBase; }
  // Copies the eight settings of Source into Dest (design copies).
  static void CopySettings(TCustomSQLDataDriverVx* Dest, TCustomSQLDataDriverVx* Source);

  // The apply loop runs in one transaction of the provider's connection when
  // the provider offers transactions (inside the application's own
  // transaction: under a savepoint), each record in a savepoint.
  bool ApplyTransactionStart() override;
  // The transactions the apply runs in: the provider's when it offers them
  // (a driver with a connection of its own may answer that one's).
  virtual IConnectionTransactionsVx* GetApplyTransactions();
  void ApplyTransactionCommit() override;
  void ApplyTransactionRollback() override;
  void ApplyRecordSavepointStart(TMemoryRecordVx* MemRec) override;
  void ApplyRecordSavepointRelease(TMemoryRecordVx* MemRec) override;
  void ApplyRecordSavepointRollback(TMemoryRecordVx* MemRec) override;

 private:
  IConnectionTransactionsVx* FApplyTransactions = nullptr;
  bool FApplyOwnTransaction = false;

  // The statement for MemRec's change (fixed or dynamic); nil for none.
  TCustomSQLCommandVx* CommandForRecord(TMemoryRecordVx* MemRec, bool& Unchanged);

  std::unique_ptr<TCustomSQLCommandVx> FDeleteCommand;
  TComponent* FDesignDataBase = nullptr;
  std::unique_ptr<TDynaSQLParamsVx> FDynaSQLParams;
  std::unique_ptr<TCustomSQLCommandVx> FGetrecCommand;
  std::unique_ptr<TCustomSQLCommandVx> FInsertCommand;
  std::unique_ptr<TMacroVarsVx> FMacroVars;
  TDataDriverExecuteCommandVxEvent FOnExecuteCommand;
  TDataDriverGetBackUpdatedValuesVxEvent FOnGetBackUpdatedValues;
  std::unique_ptr<TCustomSQLCommandVx> FSelectCommand;
  TServerSpecOperationsVx* FServerSpecOperations = nullptr;
  std::unique_ptr<TCustomSQLCommandVx> FServiceCommand;
  std::unique_ptr<TStringList> FSpecParams;
  std::unique_ptr<TCustomSQLCommandVx> FUpdateCommand;
};

using TSQLDataDriverVxClass = TClass;

// The SQL driver with parameterised commands.
class TBaseSQLDataDriverVx : public TCustomSQLDataDriverVx {
  VX_CLASS(TBaseSQLDataDriverVx, TCustomSQLDataDriverVx)
 public:
  explicit TBaseSQLDataDriverVx(TComponent* AOwner);

  TBaseSQLCommandVx* SelectCommand() const { return Base(TCustomSQLDataDriverVx::SelectCommand()); }
  TBaseSQLCommandVx* InsertCommand() const { return Base(TCustomSQLDataDriverVx::InsertCommand()); }
  TBaseSQLCommandVx* UpdateCommand() const { return Base(TCustomSQLDataDriverVx::UpdateCommand()); }
  TBaseSQLCommandVx* DeleteCommand() const { return Base(TCustomSQLDataDriverVx::DeleteCommand()); }
  TBaseSQLCommandVx* GetrecCommand() const { return Base(TCustomSQLDataDriverVx::GetrecCommand()); }

  const TSQLDataDriverAssignParamVxEvent& OnAssignCommandParam() const { return FOnAssignCommandParam; }
  void SetOnAssignCommandParam(TSQLDataDriverAssignParamVxEvent Value) { FOnAssignCommandParam = std::move(Value); }
  const TSQLDataDriverExecuteCommandVxEvent& OnExecuteCommand() const { return FOnExecuteSQLCommand; }
  void SetOnExecuteCommand(TSQLDataDriverExecuteCommandVxEvent Value) { FOnExecuteSQLCommand = std::move(Value); }
  const TSQLDataDriverGetBackUpdatedValuesVxEvent& OnGetBackUpdatedValues() const { return FOnGetBackUpdatedValues; }
  void SetOnGetBackUpdatedValues(TSQLDataDriverGetBackUpdatedValuesVxEvent Value) {
    FOnGetBackUpdatedValues = std::move(Value);
  }

  TCustomSQLDataDriverVx* CreateDesignCopy() override;
  std::unique_ptr<TCustomSQLCommandVx> CreateCommand() override;
  Integer ExecuteCommand(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof) override;
  void DefaultGetUpdatedServerValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command,
                                     TDataSet* ResDataSet) override;
  void GetBackUpdatedValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command, TDataSet* ResDataSet) override;

  virtual void AssignCommandParam(TBaseSQLCommandVx* Command, TMemoryRecordVx* MemRecord,
                                  TDataValueVersionVx DataValueVersion, TParam* Param);
  virtual void DefaultAssignCommandParam(TBaseSQLCommandVx* Command, TMemoryRecordVx* MemRecord,
                                         TDataValueVersionVx DataValueVersion, TParam* Param);

 private:
  static TBaseSQLCommandVx* Base(TCustomSQLCommandVx* C) { return static_cast<TBaseSQLCommandVx*>(C); }
  TSQLDataDriverAssignParamVxEvent FOnAssignCommandParam;
  TSQLDataDriverGetBackUpdatedValuesVxEvent FOnGetBackUpdatedValues;
  TSQLDataDriverExecuteCommandVxEvent FOnExecuteSQLCommand;
};

// The SQL driver component: its commands are TSQLCommandVx, its connection
// a TConnectionProviderVx (not owned, cleared when that is freed).
class TSQLDataDriverVx : public TBaseSQLDataDriverVx {
  VX_CLASS(TSQLDataDriverVx, TBaseSQLDataDriverVx)
 public:
  explicit TSQLDataDriverVx(TComponent* AOwner);

  TSQLCommandVx* SelectCommand() const { return Sql(TCustomSQLDataDriverVx::SelectCommand()); }
  TSQLCommandVx* InsertCommand() const { return Sql(TCustomSQLDataDriverVx::InsertCommand()); }
  TSQLCommandVx* UpdateCommand() const { return Sql(TCustomSQLDataDriverVx::UpdateCommand()); }
  TSQLCommandVx* DeleteCommand() const { return Sql(TCustomSQLDataDriverVx::DeleteCommand()); }
  TSQLCommandVx* GetrecCommand() const { return Sql(TCustomSQLDataDriverVx::GetrecCommand()); }

  TConnectionProviderVx* ConnectionProvider() const { return FConnectionProvider; }
  void SetConnectionProvider(TConnectionProviderVx* Value);
  // The base driver's provider-data-set path (a provider data set, or
  // ResolveToDataSet); generated statements use DynaSQLParams.KeyFields.
  using TDataDriverVx::KeyFields;
  using TDataDriverVx::ProviderDataSet;
  using TDataDriverVx::SetKeyFields;
  using TDataDriverVx::SetProviderDataSet;

  std::unique_ptr<TCustomSQLCommandVx> CreateDeleteCommand() override;
  std::unique_ptr<TCustomSQLCommandVx> CreateGetrecCommand() override;
  std::unique_ptr<TCustomSQLCommandVx> CreateInsertCommand() override;
  std::unique_ptr<TCustomSQLCommandVx> CreateSelectCommand() override;
  std::unique_ptr<TCustomSQLCommandVx> CreateUpdateCommand() override;
  IConnectionProviderVx* GetConnectionProvider() override;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  static TSQLCommandVx* Sql(TCustomSQLCommandVx* C) { return static_cast<TSQLCommandVx*>(C); }
  TConnectionProviderVx* FConnectionProvider = nullptr;
};

// The process-wide hook object that SQL drivers consult after their
// connection provider.
class TSQLDataDriverResolver : public TPersistent {
  VX_CLASS(TSQLDataDriverResolver, TPersistent)
 public:
  TSQLDataDriverResolver() = default;

  TServerSpecOperationsVx* ServerSpecOperations() const { return FServerSpecOperations; }
  void SetServerSpecOperations(TServerSpecOperationsVx* Value) { FServerSpecOperations = Value; }
  const TResolverExecuteCommandVxEvent& OnExecuteCommand() const { return FOnExecuteCommand; }
  void SetOnExecuteCommand(TResolverExecuteCommandVxEvent Value) { FOnExecuteCommand = std::move(Value); }
  const TResolverGetBackUpdatedValuesVxEvent& OnGetBackUpdatedValues() const { return FOnGetBackUpdatedValues; }
  void SetOnGetBackUpdatedValues(TResolverGetBackUpdatedValuesVxEvent Value) {
    FOnGetBackUpdatedValues = std::move(Value);
  }
  const TResolverGetServerSpecOperationsVx& OnGetServerSpecOperations() const { return FOnGetServerSpecOperations; }
  void SetOnGetServerSpecOperations(TResolverGetServerSpecOperationsVx Value) {
    FOnGetServerSpecOperations = std::move(Value);
  }
  const TResolverUpdateRecordVxEvent& OnUpdateRecord() const { return FOnUpdateRecord; }
  void SetOnUpdateRecord(TResolverUpdateRecordVxEvent Value) { FOnUpdateRecord = std::move(Value); }

  virtual Integer ExecuteCommand(TCustomSQLDataDriverVx* SQLDataDriver, TCustomSQLCommandVx* Command,
                                 TDataSet*& Cursor, bool& FreeOnEof, bool& Processed);
  virtual TServerSpecOperationsVx* GetServerSpecOperations(bool& Processed);
  virtual void DefaultGetUpdatedServerValues(TCustomSQLDataDriverVx* SQLDataDriver, TMemoryRecordVx* MemRec,
                                             TCustomSQLCommandVx* Command, TDataSet* ResDataSet, bool& Processed);
  virtual void DefaultUpdateRecord(TCustomSQLDataDriverVx* SQLDataDriver, TMemTableDataVx* MemTableData,
                                   TMemoryRecordVx* MemRec, bool& Processed);
  virtual void GetBackUpdatedValues(TCustomSQLDataDriverVx* SQLDataDriver, TMemoryRecordVx* MemRec,
                                    TCustomSQLCommandVx* Command, TDataSet* ResDataSet, bool& Processed);
  virtual void UpdateRecord(TCustomSQLDataDriverVx* SQLDataDriver, TMemTableDataVx* MemTableData,
                            TMemoryRecordVx* MemRec, bool& Processed);

 private:
  TServerSpecOperationsVx* FServerSpecOperations = nullptr;
  TResolverExecuteCommandVxEvent FOnExecuteCommand;
  TResolverGetBackUpdatedValuesVxEvent FOnGetBackUpdatedValues;
  TResolverGetServerSpecOperationsVx FOnGetServerSpecOperations;
  TResolverUpdateRecordVxEvent FOnUpdateRecord;
};

// The registered resolver (nil when none).
TSQLDataDriverResolver* DefaultSQLDataDriverResolver();
// Registers Resolver (nil allowed) and hands back the previous one, which the
// caller then owns; the unit frees the one registered at shut-down.
TSQLDataDriverResolver* RegisterDefaultSQLDataDriverResolver(TSQLDataDriverResolver* Resolver);

// Design-data builders per driver class (registered by design packages).
using TDesignDataBuilderProcVx = std::function<void(TCustomSQLDataDriverVx* DataDriver)>;
void RegisterDesignDataBuilderProcVx(TSQLDataDriverVxClass DataDriverClass, TDesignDataBuilderProcVx Proc);
void UnregisterDesignDataBuilderProcVx(TSQLDataDriverVxClass DataDriverClass);
// The builder of the nearest registered ancestor (the first registered on a
// tie); empty when none applies.
TDesignDataBuilderProcVx GetDesignDataBuilderProcVx(TSQLDataDriverVxClass DataDriverClass);

// ===========================================================================
// Server-specific operations
// ===========================================================================

// How one server type applies a record and reads generated keys back, and
// how dynamic statements are written. The base is the ANSI form.
class TServerSpecOperationsVx : public TObject {
  VX_CLASS(TServerSpecOperationsVx, TObject)
 public:
  TServerSpecOperationsVx() = default;

  // The server type name of the class (a class function; each class
  // declares its own, and ServerTypeNameOf answers it for an object).
  static String GetServerTypeName() { return "AnsiServer"; }
  virtual String ServerTypeNameOf() const { return GetServerTypeName(); }
  // Runs the driver's own statement for the record.
  virtual Integer UpdateRecord(TCustomSQLDataDriverVx* SQLDataDriver, TMemTableDataVx* MemTableData,
                               TMemoryRecordVx* MemRec);
  // Reads server-generated values back after the statement.
  virtual void GetBackUpdatedValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command, TDataSet* ResDataSet);
  // Writes the insert, update or delete statement of MemRec into Command.
  virtual void GenerateDynaSQLCommand(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command);
  virtual void GenerateDeleteCommand(TMemoryRecordVx*, TCustomSQLCommandVx*) {}
  virtual void GenerateUpdateCommand(TMemoryRecordVx*, TCustomSQLCommandVx*) {}
  virtual void GenerateInsertCommand(TMemoryRecordVx*, TCustomSQLCommandVx*) {}

  // Runs Statement through Driver's service command and answers the first
  // column of its row (raises naming the statement when it gives none).
  static Variant ServiceQueryValue(TCustomSQLDataDriverVx* Driver, const String& Statement);
  // The record's field named by a spec parameter; empty when the structure
  // has no such field.
  static String SpecField(TCustomSQLDataDriverVx* Driver, TMemoryRecordVx* MemRec, const String& ParamName);

 protected:
  virtual void GenWhereClause(const String& KeyFields, TStrings* SQL);
  virtual void BuildChangedFieldList(TMemoryRecordVx* MemRec, TStringList* List, TStringList* ChangedList);
};

using TServerSpecOperationsVxClass = TClass;

class TOracleSpecOperationsVx : public TServerSpecOperationsVx {
  VX_CLASS(TOracleSpecOperationsVx, TServerSpecOperationsVx)
 public:
  TOracleSpecOperationsVx() = default;
  static String GetServerTypeName() { return "Oracle"; }
  String ServerTypeNameOf() const override { return GetServerTypeName(); }
  // An inserted record takes the sequence's next value first.
  Integer UpdateRecord(TCustomSQLDataDriverVx* SQLDataDriver, TMemTableDataVx* MemTableData,
                       TMemoryRecordVx* MemRec) override;
};

class TMSSQLSpecOperationsVx : public TServerSpecOperationsVx {
  VX_CLASS(TMSSQLSpecOperationsVx, TServerSpecOperationsVx)
 public:
  TMSSQLSpecOperationsVx() = default;
  static String GetServerTypeName() { return "MSSQL"; }
  String ServerTypeNameOf() const override { return GetServerTypeName(); }
  void GetBackUpdatedValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command, TDataSet* ResDataSet) override;
};

// Interbase and Firebird: a generator advanced before an insert gives the
// key; only when none was written is the generator read after the insert.
class TInterbaseSpecOperationsVx : public TServerSpecOperationsVx {
  VX_CLASS(TInterbaseSpecOperationsVx, TServerSpecOperationsVx)
 public:
  TInterbaseSpecOperationsVx() = default;
  static String GetServerTypeName() { return "Interbase"; }
  String ServerTypeNameOf() const override { return GetServerTypeName(); }
  Integer UpdateRecord(TCustomSQLDataDriverVx* SQLDataDriver, TMemTableDataVx* MemTableData,
                       TMemoryRecordVx* MemRec) override;
  void GetBackUpdatedValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command, TDataSet* ResDataSet) override;

 private:
  // The record (by its never-reused hash code) whose key the step before
  // the insert wrote.
  UInt64 FKeyWrittenFor = 0;
};

class TInfromixSpecOperationsVx : public TServerSpecOperationsVx {
  VX_CLASS(TInfromixSpecOperationsVx, TServerSpecOperationsVx)
 public:
  TInfromixSpecOperationsVx() = default;
  static String GetServerTypeName() { return "Infromix"; }
  String ServerTypeNameOf() const override { return GetServerTypeName(); }
  void GetBackUpdatedValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command, TDataSet* ResDataSet) override;
};

class TDB2SpecOperationsVx : public TServerSpecOperationsVx {
  VX_CLASS(TDB2SpecOperationsVx, TServerSpecOperationsVx)
 public:
  TDB2SpecOperationsVx() = default;
  static String GetServerTypeName() { return "DB2"; }
  String ServerTypeNameOf() const override { return GetServerTypeName(); }
};

class TSybaseSpecOperationsVx : public TServerSpecOperationsVx {
  VX_CLASS(TSybaseSpecOperationsVx, TServerSpecOperationsVx)
 public:
  TSybaseSpecOperationsVx() = default;
  static String GetServerTypeName() { return "Sybase"; }
  String ServerTypeNameOf() const override { return GetServerTypeName(); }
};

class TMSAccessSpecOperationsVx : public TServerSpecOperationsVx {
  VX_CLASS(TMSAccessSpecOperationsVx, TServerSpecOperationsVx)
 public:
  TMSAccessSpecOperationsVx() = default;
  static String GetServerTypeName() { return "MSAccess"; }
  String ServerTypeNameOf() const override { return GetServerTypeName(); }
  void GetBackUpdatedValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command, TDataSet* ResDataSet) override;
};

// The shared ANSI operations object of the unit.
TServerSpecOperationsVx* AnsiServerSpecOperations();

// SQLIdentifierVx and SQLParamMarkerVx (the names in SQL text) are the tool
// controls' shared routines.

// ===========================================================================
// Connection providers and inline connections
// ===========================================================================

// The base connection provider: every request goes to its events or to
// defaults that decline, so that access packages derive working providers
// and an application can serve a connection through events alone. Its
// server type selects the server-specific operations (owned).
class TConnectionProviderVx : public TComponent, public IConnectionProviderVx {
  VX_CLASS(TConnectionProviderVx, TComponent)
 public:
  explicit TConnectionProviderVx(TComponent* AOwner) : TComponent(AOwner) {}
  ~TConnectionProviderVx() override;

  TServerSpecOperationsVx* ServerSpecOperations() const { return FServerSpecOperations.get(); }
  // The provider takes ownership.
  void SetServerSpecOperations(TServerSpecOperationsVx* Value) { FServerSpecOperations.reset(Value); }
  String ServerType() { return GetServerType(); }
  Integer ServerTypesCount() const { return GetServerTypesCount(); }
  static String GetServerTypes(Integer AIndex);
  static Integer GetServerTypesCount();

  const TResolverExecuteCommandVxEvent& OnExecuteCommand() const { return FOnExecuteCommand; }
  void SetOnExecuteCommand(TResolverExecuteCommandVxEvent Value) { FOnExecuteCommand = std::move(Value); }
  const TResolverGetBackUpdatedValuesVxEvent& OnGetBackUpdatedValues() const { return FOnGetBackUpdatedValues; }
  void SetOnGetBackUpdatedValues(TResolverGetBackUpdatedValuesVxEvent Value) {
    FOnGetBackUpdatedValues = std::move(Value);
  }
  const TResolverGetServerSpecOperationsVx& OnGetServerSpecOperations() const { return FOnGetServerSpecOperations; }
  void SetOnGetServerSpecOperations(TResolverGetServerSpecOperationsVx Value) {
    FOnGetServerSpecOperations = std::move(Value);
  }
  const TResolverUpdateRecordVxEvent& OnUpdateRecord() const { return FOnUpdateRecord; }
  void SetOnUpdateRecord(TResolverUpdateRecordVxEvent Value) { FOnUpdateRecord = std::move(Value); }

  bool ConnectionIsPostponed() override { return false; }
  IDatabaseSchemaInfoVx* GetDatabaseSchemaInfo() override { return nullptr; }
  virtual String GetServerType();
  virtual void SetServerType(const String& Value);
  void AddPostponedActivationDataSet(TDataSet*) override {}
  TComponent* GetDesignDataBase() override { return nullptr; }
  virtual Integer DefaultExecuteCommand(TCustomSQLDataDriverVx* SQLDataDriver, TCustomSQLCommandVx* Command,
                                        TDataSet*& Cursor, bool& FreeOnEof, bool& Processed);
  Integer ExecuteCommand(TCustomSQLDataDriverVx* SQLDataDriver, TCustomSQLCommandVx* Command, TDataSet*& Cursor,
                         bool& FreeOnEof, bool& Processed) override;
  Integer ExecuteSQL(const String& SQLText, TParams* AParams, bool& Processed) override;
  virtual TServerSpecOperationsVx* GetServerSpecOperations(bool& Processed);
  virtual void DefaultGetUpdatedServerValues(TCustomSQLDataDriverVx* SQLDataDriver, TMemoryRecordVx* MemRec,
                                             TCustomSQLCommandVx* Command, TDataSet* ResDataSet, bool& Processed);
  virtual void DefaultUpdateRecord(TCustomSQLDataDriverVx* SQLDataDriver, TMemTableDataVx* MemTableData,
                                   TMemoryRecordVx* MemRec, bool& Processed);
  void FillMemTableForSQL(const String& SQLText, TParams* AParams, TMemTableDataVx* MemTableData,
                          bool& Processed) override;
  void GetBackUpdatedValues(TCustomSQLDataDriverVx* SQLDataDriver, TMemoryRecordVx* MemRec,
                            TCustomSQLCommandVx* Command, TDataSet* ResDataSet, bool& Processed) override;
  void GetDataReaderForSQL(const String& SQLText, TParams* AParams, TDataSet*& Cursor, bool& FreeOnEof,
                           bool& Processed) override;
  void UpdateRecord(TCustomSQLDataDriverVx* SQLDataDriver, TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec,
                    bool& Processed) override;

 private:
  TResolverExecuteCommandVxEvent FOnExecuteCommand;
  TResolverGetBackUpdatedValuesVxEvent FOnGetBackUpdatedValues;
  TResolverGetServerSpecOperationsVx FOnGetServerSpecOperations;
  TResolverUpdateRecordVxEvent FOnUpdateRecord;
  std::unique_ptr<TServerSpecOperationsVx> FServerSpecOperations;
};

// The published provider.
class TSQLConnectionProviderVx : public TConnectionProviderVx {
  VX_CLASS(TSQLConnectionProviderVx, TConnectionProviderVx)
 public:
  explicit TSQLConnectionProviderVx(TComponent* AOwner) : TConnectionProviderVx(AOwner) {}
};

// Implemented by the design environment for the access packages' providers.
class IConnectionProviderDesignServiceVx : public virtual IInterface {
  VX_INTERFACE(IConnectionProviderDesignServiceVx, "{8524FC1E-990F-4665-99B0-7FA145B3A1A9}")
 public:
  // The design-time connection dialog; False when it was cancelled.
  virtual bool EditDesignData(TConnectionProviderVx* ConnectionProvider) = 0;
  virtual void ResetSysVariablesValues(TStringList* List) = 0;
  virtual String GetConnectionSettingsFilePath(TComponent* Component) = 0;
  virtual TComponent* CreateDesignDataBase(TComponent* Component) = 0;

 protected:
  ~IConnectionProviderDesignServiceVx() = default;
};

class TWinControl;

// A connection embedded in a provider, whose connected state is kept in the
// form. A stored open connection opens at design time only after the form
// has loaded: Loaded posts a message to a hidden window of its own, and the
// message connects.
class TCustomInlineConnectionVx : public TPersistent {
  VX_CLASS(TCustomInlineConnectionVx, TPersistent)
 public:
  explicit TCustomInlineConnectionVx(TConnectionProviderVx* AConnectionProvider);
  ~TCustomInlineConnectionVx() override;

  TConnectionProviderVx* ConnectionProvider() const { return FConnectionProvider; }
  bool Connected() { return GetConnected(); }
  void Open() { SetConnected(true); }
  void Close() { SetConnected(false); }
  const String& ConnectionFileName() const { return FConnectionFileName; }
  void SetConnectionFileName(const String& Value) { FConnectionFileName = Value; }
  bool KeepConnectionInfoInFile() const { return FKeepConnectionInfoInFile; }
  void SetKeepConnectionInfoInFile(bool Value) { FKeepConnectionInfoInFile = Value; }
  // Whether the form stream asked for the connection to be open.
  bool ReadingTimeConnected() const { return FReadingTimeConnected; }
  TWinControl* WinControl() const { return FWinControl.get(); }

  virtual bool GetConnected() { return false; }
  virtual void SetConnected(bool Value);
  // Derived classes connect and disconnect here.
  virtual void SetDesignConnected(bool Value) { (void)Value; }
  // Called by the provider from its own Loaded.
  virtual void Loaded();

 protected:
  bool FUseAtDesignTime = false;

 private:
  std::unique_ptr<TWinControl> FWinControl;
  bool FReadingTimeConnected = false;
  TConnectionProviderVx* FConnectionProvider;
  String FConnectionFileName;
  bool FKeepConnectionInfoInFile = false;
};

}  // namespace vx
