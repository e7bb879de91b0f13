// The ADO driver's commands and data driver.

#include "drivers/ADODataDriverVx.h"

#include "memtable/MemTableDataVx.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

// Runs the driver's SQL commands through ADO data sets and moves their parameters and rows between
// ADO and the in-memory table. A command takes its parameters from a record, then runs through the
// driver's connection provider or, if that does not process it, through DefaultExecuteADOCommandVx
// on the direct connection. An open result comes back as a cursor, which ReadData drains in one
// block or passes to the inherited reader. Output parameters return to the command after the run
// and from there into the record. The connection setters replace one another, so their order
// matters.
VX_IMPLEMENT_CLASS(TADODBCommandVx)
VX_IMPLEMENT_CLASS(TADOCommandVx)
VX_IMPLEMENT_CLASS(TADODataDriverVx)
VX_IMPLEMENT_CLASS(TNiADODataDriverVx)

namespace {

TGetADODataDriverServerSpecOperations GServerSpecOperationsPrg = nullptr;


// The data set that runs a command of the kind, on Connection or else on a
// connection of its own made from ConnectionString.
std::unique_ptr<TCustomADODataSet> NewCommandDataSet(TSQLCommandTypeVx Type, const String& Text,
                                                     TADOConnection* Connection, const String& ConnectionString) {
  std::unique_ptr<TCustomADODataSet> D;
  switch (Type) {
    // A table or procedure name is trimmed because it serves as an identifier; query text goes in
    // unchanged.
    case cthTable: {
      auto T = std::make_unique<TADOTable>(nullptr);
      T->SetTableName(Trim(Text));
      D = std::move(T);
      break;
    }
    case cthStoredProc: {
      auto P = std::make_unique<TADOStoredProc>(nullptr);
      P->SetProcedureName(Trim(Text));
      D = std::move(P);
      break;
    }
    // Every other kind becomes a TADOQuery, update queries included; DefaultExecuteADOCommandVx
    // relies on this when it casts the result to call ExecSQL.
    default: {
      auto Q = std::make_unique<TADOQuery>(nullptr);
      Q->SQL()->SetText(Text);
      D = std::move(Q);
      break;
    }
  }
  // A connection string of the data set replaces its connection component,
  // so the component, when there is one, is the one used.
  if (Connection)
    D->SetConnection(Connection);
  else if (!ConnectionString.empty())
    D->SetConnectionString(ConnectionString);
  return D;
}

// The parameters of Command into the data set before it runs, and back after.
void LoadParameters(TCustomADODataSet* D, TCustomSQLCommandVx* Command) {
  // An ADO command hands over its own parameter objects; another command goes through its TParams
  // list, and one without a list leaves the data set's parameters as they are.
  if (auto* A = dynamic_cast<TADOCommandVx*>(Command))
    D->Parameters()->Assign(A->Parameters());
  else if (TParams* P = Command->GetParams())
    D->Parameters()->Assign(P);
}

// The ADO case must come first: GetParams of a TADOCommandVx refills its list from Parameters on
// each call, so values written into that list would never reach the command.
void ReturnParameters(TCustomADODataSet* D, TCustomSQLCommandVx* Command) {
  if (auto* A = dynamic_cast<TADOCommandVx*>(Command))
    A->Parameters()->Assign(D->Parameters());
  else if (TParams* P = Command->GetParams())
    P->Assign(D->Parameters()->Params());
}

}  // namespace

TGetADODataDriverServerSpecOperations RegisterGetADODataDriverServerSpecOperationsPrg(
    TGetADODataDriverServerSpecOperations Prg) {
  // Hands back the former hook, so a caller can restore it later by registering it again; null
  // clears the hook.
  return std::exchange(GServerSpecOperationsPrg, Prg);
}

Integer DefaultExecuteADOCommandVx(TCustomSQLDataDriverVx*, TCustomSQLCommandVx* Command, TDataSet*& Cursor,
                                   bool& FreeOnEof, TADOConnection* Connection, const String& ConnectionString) {
  // Both results are reset before anything can raise, so a failed run leaves no stale cursor with
  // the caller.
  Cursor = nullptr;
  FreeOnEof = false;
  const TSQLCommandTypeVx Type = Command->CommandType();
  // The unique_ptr owns the data set until it is released as Cursor, so an exception in any step
  // below frees it.
  std::unique_ptr<TCustomADODataSet> D =
      NewCommandDataSet(Type, Command->GetFinalCommandText()->Text(), Connection, ConnectionString);
  // Only an ADO command carries a timeout here; for other commands the data set keeps its own.
  if (auto* A = dynamic_cast<TADOCommandVx*>(Command)) D->SetCommandTimeout(A->CommandTimeout());
  // Stays -1 for all kinds but an update query, which replaces it with the answer of ExecSQL.
  Integer Result = -1;
  // A table is opened by name and has no parameters, so both copies, before and after the run,
  // skip it.
  if (Type != cthTable) LoadParameters(D.get(), Command);
  // The casts are unchecked and hold only while NewCommandDataSet picks the same class for the
  // same kind. Kinds not named here are opened as row-returning data sets.
  switch (Type) {
    case cthUpdateQuery:
      Result = static_cast<TADOQuery*>(D.get())->ExecSQL();
      break;
    case cthStoredProc:
      static_cast<TADOStoredProc*>(D.get())->ExecProc();
      break;
    default:
      D->Open();
      break;
  }
  if (Type != cthTable) ReturnParameters(D.get(), Command);
  Command->SetExecuted(true);
  // The state of the data set decides, not the command type, so a stored procedure that left a
  // result open is handed out too.
  if (D->Active()) {
    Cursor = D.release();
    FreeOnEof = true;
  }
  return Result;
}

Integer FetchADORecordsetRows(TADORecordset* Recordset, TMemTableDataVx* Store) {
  Variant Rows = Recordset->GetRows();
  TMTDataStructVx* Struct = Store->DataStruct();
  const Integer FieldCount = Recordset->FieldCount();
  // For each field of the structure, the recordset column that feeds it, or -1. With fields ID,
  // NAME, NOTE and columns name, id the map is 1, 0, -1. Working it out once spares a name search
  // for each row.
  std::vector<Integer> Map(static_cast<std::size_t>(Struct->Count()), -1);
  for (Integer i = 0; i < Struct->Count(); ++i)
    for (Integer f = 0; f < FieldCount; ++f)
      if (AnsiSameText(Recordset->Fields(f).Name, Struct->DataFields(i)->GetFieldName())) {
        Map[static_cast<std::size_t>(i)] = f;
        break;
      }
  // The second dimension counts rows from zero: a high bound of 4 means 5 rows, and -1 means none,
  // which returns before the array is locked.
  const Integer RowCount = VarArrayHighBound(Rows, 2) + 1;
  if (RowCount <= 0) return 0;
  // Element [f, r] sits at f + r * FieldCount (the first index varies fastest).
  const auto* Values = static_cast<const Variant*>(VarArrayLock(Rows));
  // Guards run in reverse order, so the list ends its update first and the array is unlocked last,
  // also when a row raises.
  TScopeGuard Unlock([&] { VarArrayUnlock(Rows); });
  TRecordsListVx* List = Store->RecordsList();
  List->BeginUpdate();
  TScopeGuard EndUpdate([&] { List->EndUpdate(); });
  for (Integer r = 0; r < RowCount; ++r) {
    std::unique_ptr<TMemoryRecordVx> Rec = List->NewRecord();
    // With 3 columns, row 2 starts at element 6 and its column 1 is element 7. The cast makes the
    // product pointer-sized, so a large result does not overflow Integer.
    const Variant* Row = Values + static_cast<std::ptrdiff_t>(r) * FieldCount;
    for (Integer i = 0; i < Struct->Count(); ++i)
      if (const Integer f = Map[static_cast<std::size_t>(i)]; f >= 0) Rec->SetDataValue(i, dvvValueVx, Row[f]);
    // The record now belongs to the list; Rec is empty after the move.
    List->FetchRecord(std::move(Rec));
  }
  return RowCount;
}

// ---------------------------------------------------------------------------
// TADOCommandVx

TADOCommandVx::TADOCommandVx(TCustomSQLDataDriverVx* ADataDriver)
    : TCustomSQLCommandVx(ADataDriver),
      FDBCommand(std::make_unique<TADODBCommandVx>(nullptr, dynamic_cast<TADODataDriverVx*>(ADataDriver))) {}

TADOCommandVx::~TADOCommandVx() = default;

// Null when the command was made without a driver or with one of another class, since the
// constructor keeps the result of a dynamic_cast. Execute and DefaultRefreshParameter test for
// this.
TADODataDriverVx* TADOCommandVx::DataDriver() const { return FDBCommand->DataDriver(); }

bool TADOCommandVx::GetParamCheck() const { return FDBCommand->ParamCheck(); }

void TADOCommandVx::SetParamCheck(bool Value) { FDBCommand->SetParamCheck(Value); }

TParameters* TADOCommandVx::GetParameters() const { return FDBCommand->Parameters(); }

void TADOCommandVx::SetParameters(TParameters* Value) {
  // Assigning the collection to itself is skipped, since Assign would be reading the list it is
  // replacing.
  if (Value != GetParameters()) GetParameters()->Assign(Value);
}

void TADOCommandVx::Assign(TPersistent* Source) {
  // The inherited part runs first, so the parameter settings copied below have the last word over
  // any that a text change derives.
  TCustomSQLCommandVx::Assign(Source);
  if (auto* A = dynamic_cast<TADOCommandVx*>(Source)) {
    SetParamCheck(A->ParamCheck());
    SetParameters(A->Parameters());
    SetCommandTimeOut(A->CommandTimeout());
  } else if (auto* B = dynamic_cast<TBaseSQLCommandVx*>(Source)) {
    // A source that is no ADO command supplies no timeout, so this command keeps its own.
    SetParamCheck(B->ParamCheck());
    GetParameters()->Assign(B->Params());
  }
}

void TADOCommandVx::CommandTextChanged(TObject* Sender) {
  TCustomSQLCommandVx::CommandTextChanged(Sender);
  // With ParamCheck the holder re-derives Parameters from the text, keeping
  // the settings of names that stay.
  FDBCommand->SetCommandText(GetCommandText()->Text());
}

void TADOCommandVx::RebuildParams() {
  // The work is done in a temporary holder, which does not take over this command's ParamCheck.
  // The old parameters go in before the text, so that names still in the text can keep their
  // settings: going from ID and NAME to ID and CITY, ID keeps its type and value, NAME goes and
  // CITY is new.
  TADODBCommandVx Temp(nullptr, DataDriver());
  Temp.Parameters()->Assign(GetParameters());
  Temp.SetCommandText(GetCommandText()->Text());
  GetParameters()->Assign(Temp.Parameters());
}

// The command owns the list, and the same object comes back each time. Edits to it are overwritten
// by the next call unless SetParams carries them into Parameters first.
TParams* TADOCommandVx::GetParams() {
  if (!FParams) FParams = std::make_unique<TParams>(nullptr);
  GetParameters()->AssignTo(FParams.get());
  return FParams.get();
}

void TADOCommandVx::SetParams(TParams* AParams) { GetParameters()->Assign(AParams); }

void TADOCommandVx::RefreshParams(TMemoryRecordVx* MemRecord, TDataValueVersionVx DataValueVersion) {
  TParameters* P = GetParameters();
  for (Integer i = 0; i < P->Count(); ++i) {
    // The command's own handler replaces the default for each parameter; without it the driver's
    // AssignCommandParameter decides, which has a handler of its own.
    if (FOnAssignParameter)
      FOnAssignParameter(DataDriver(), this, MemRecord, DataValueVersion, P->Items(i));
    else
      DefaultRefreshParameter(MemRecord, DataValueVersion, P->Items(i));
  }
}

void TADOCommandVx::DefaultRefreshParameter(TMemoryRecordVx* MemRecord, TDataValueVersionVx DataValueVersion,
                                            TParameter* Parameter) {
  // Without an ADO driver the parameter keeps its present value.
  if (TADODataDriverVx* D = DataDriver()) D->AssignCommandParameter(this, MemRecord, DataValueVersion, Parameter);
}

// The provider gets the first try. Its result counts only if it sets Processed; otherwise the
// command runs on the direct connection.
Integer TADOCommandVx::Execute(TDataSet*& Cursor, bool& FreeOnEof) {
  TADODataDriverVx* D = DataDriver();
  if (D && D->ConnectionProvider()) {
    bool Processed = false;
    const Integer Result = D->ConnectionProvider()->ExecuteCommand(D, this, Cursor, FreeOnEof, Processed);
    if (Processed) {
      SetExecuted(true);
      return Result;
    }
  }
  // The driver's ConnectionString is not passed on, because DirectConnection already serves it
  // with one kept connection. A connection per command would take the statements of an apply out
  // of their shared transaction.
  return DefaultExecuteADOCommandVx(D, this, Cursor, FreeOnEof, D ? D->DirectConnection() : nullptr, String());
}

// ---------------------------------------------------------------------------
// TADODataDriverVx

TADODataDriverVx::TADODataDriverVx(TComponent* AOwner) : TCustomSQLDataDriverVx(AOwner) { CreateCommands(); }

TADODataDriverVx::~TADODataDriverVx() {
  // Going through the setters withdraws the free notifications, so neither component keeps a
  // reference to the destroyed driver.
  SetADOConnection(nullptr);
  SetConnectionProvider(nullptr);
}

void TADODataDriverVx::SetADOConnection(TADOConnection* Value) {
  if (FADOConnection == Value) return;
  if (FADOConnection) FADOConnection->RemoveFreeNotification(this);
  // The field is stored before the provider is dropped, and only a non-null value clears the other
  // side. That is why this setter and SetConnectionProvider can call each other without looping.
  FADOConnection = Value;
  if (Value) {
    Value->FreeNotification(this);
    SetConnectionProvider(nullptr);
  }
}

void TADODataDriverVx::SetConnectionString(const String& Value) {
  if (FConnectionString == Value) return;
  if (!Value.empty()) SetConnectionProvider(nullptr);
  FConnectionString = Value;
  // The private connection was made from the old string, so it is dropped and DirectConnection
  // builds another on demand. Pointers to it obtained earlier are dead from here on.
  FStringConnection.reset();
}

void TADODataDriverVx::SetConnectionProvider(TADOConnectionProviderVx* Value) {
  if (FConnectionProvider == Value) return;
  if (FConnectionProvider) FConnectionProvider->RemoveFreeNotification(this);
  FConnectionProvider = Value;
  if (Value) {
    Value->FreeNotification(this);
    SetADOConnection(nullptr);
    SetConnectionString(String());
  }
}

TADOConnection* TADODataDriverVx::DirectConnection() {
  if (FADOConnection) return FADOConnection;
  if (FConnectionString.empty()) return nullptr;
  // Made once and then reused, so repeated calls answer the same connection until the string
  // changes.
  if (!FStringConnection) {
    FStringConnection = std::make_unique<TADOConnection>(nullptr);
    FStringConnection->SetConnectionString(FConnectionString);
  }
  return FStringConnection.get();
}

void TADODataDriverVx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomSQLDataDriverVx::Notification(AComponent, Operation);
  // Only the two components from outside need watching; the private string connection belongs to
  // the driver.
  if (Operation != opRemove) return;
  if (AComponent == FADOConnection) FADOConnection = nullptr;
  if (AComponent == FConnectionProvider) SetConnectionProvider(nullptr);
}

void TADODataDriverVx::AssignCommandParameter(TADOCommandVx* Command, TMemoryRecordVx* MemRecord,
                                              TDataValueVersionVx DataValueVersion, TParameter* Parameter) {
  // A handler replaces the default entirely; one that wants to treat only some parameters can call
  // DefaultAssignCommandParameter for the rest.
  if (FOnAssignCommandParameter)
    FOnAssignCommandParameter(this, Command, MemRecord, DataValueVersion, Parameter);
  else
    DefaultAssignCommandParameter(Command, MemRecord, DataValueVersion, Parameter);
}

void TADODataDriverVx::DefaultAssignCommandParameter(TADOCommandVx* Command, TMemoryRecordVx* MemRecord,
                                                     TDataValueVersionVx DataValueVersion, TParameter* Parameter) {
  AssignParamFromRecordVx(Parameter->Param(), MemRecord, DataValueVersion, Command->ParamCheck());
}

Integer TADODataDriverVx::ReadData(TMemTableDataVx* MemTableData, Integer Count) {
  auto* Reader = dynamic_cast<TCustomADODataSet*>(ReaderDataSet());
  // The block read needs a request for all rows (-1), an open ADO recordset, no per-record or
  // per-field handler, and a source not yet at its end. A Count of 100, for example, goes to the
  // inherited read, since one GetRows call would take everything.
  if (Count != -1 || !Reader || !Reader->Recordset() || OnReadRecord() || OnAssignFieldValue() || ProviderEOF())
    return TCustomSQLDataDriverVx::ReadData(MemTableData, Count);
  return BulkReadData(MemTableData, Reader);
}

Integer TADODataDriverVx::BulkReadData(TMemTableDataVx* MemTableData, TCustomADODataSet* Reader) {
  // GetRows needs a current record, so an empty reader is answered before it is called.
  if (Reader->IsEmpty()) {
    SetProviderEOF(true);
    return 0;
  }
  const Integer Count = FetchADORecordsetRows(Reader->Recordset(), MemTableData);
  // Set only after the fetch succeeded. From then on ReadData takes the inherited path and does
  // not fetch the drained recordset again.
  SetProviderEOF(true);
  return Count;
}

TCustomSQLDataDriverVx* TADODataDriverVx::CreateDesignCopy() {
  auto Copy = std::make_unique<TADODataDriverVx>(nullptr);
  // Setting one connection clears the other only when the value is not null; as the driver holds
  // at most one of the two, these calls do not undo each other.
  Copy->SetADOConnection(FADOConnection);
  Copy->SetConnectionProvider(FConnectionProvider);
  CopySettings(Copy.get(), this);
  // The caller owns the copy; until here the unique_ptr frees it if copying the settings raises.
  return Copy.release();
}

void TADODataDriverVx::AssignFromDesignDriver(TCustomSQLDataDriverVx* DesignDataDriver) {
  CopySettings(this, DesignDataDriver);
}

// The unchecked casts to TADOCommandVx in Ado, ExecuteCommand and GetBackUpdatedValues depend on
// this class being the one created here.
std::unique_ptr<TCustomSQLCommandVx> TADODataDriverVx::CreateCommand() { return std::make_unique<TADOCommandVx>(this); }

Integer TADODataDriverVx::ExecuteCommand(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof) {
  if (FOnExecuteADOCommand) {
    // Marked before the handler runs, so the flag stays set even if the handler raises. The
    // default path sets it only after the statement ran.
    Command->SetExecuted(true);
    return FOnExecuteADOCommand(this, static_cast<TADOCommandVx*>(Command), Cursor, FreeOnEof);
  }
  return TCustomSQLDataDriverVx::ExecuteCommand(Command, Cursor, FreeOnEof);
}

IConnectionProviderVx* TADODataDriverVx::GetConnectionProvider() {
  if (FConnectionProvider) return FConnectionProvider;
  // Without a provider, the connection component serves if it implements the interface itself; a
  // null component gives null.
  return dynamic_cast<IConnectionProviderVx*>(FADOConnection);
}

bool TADODataDriverVx::HaveDataConnection() {
  // A component counts only while it is connected, whereas a string or a provider counts merely by
  // being set.
  if (FADOConnection && FADOConnection->Connected()) return true;
  if (!FConnectionString.empty() || FConnectionProvider) return true;
  return TCustomSQLDataDriverVx::HaveDataConnection();
}

void TADODataDriverVx::DefaultGetUpdatedServerValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command,
                                                     TDataSet* ResDataSet) {
  if (auto* A = dynamic_cast<TADOCommandVx*>(Command)) {
    TMTDataStructVx* Struct = MemRec->DataStruct();
    TParameters* P = A->Parameters();
    for (Integer i = 0; i < P->Count(); ++i) {
      TParameter* Parameter = P->Items(i);
      const TParameterDirection D = Parameter->Direction();
      // Only parameters that can bring a value back and share a field's name are copied. An output
      // parameter ID holding 42 puts 42 into field ID; a return value without such a field is
      // skipped.
      if ((D == pdOutput || D == pdInputOutput || D == pdReturnValue) && Struct->FindField(Parameter->Name()))
        MemRec->SetDataValues(Parameter->Name(), dvvValueVx, Parameter->Value());
    }
  }
  // The inherited step runs last and gets the result data set, which the parameter loop does not
  // touch.
  TCustomSQLDataDriverVx::DefaultGetUpdatedServerValues(MemRec, Command, ResDataSet);
}

void TADODataDriverVx::GetBackUpdatedValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command,
                                            TDataSet* ResDataSet) {
  if (FOnGetBackUpdatedValues)
    FOnGetBackUpdatedValues(this, MemRec, static_cast<TADOCommandVx*>(Command), ResDataSet);
  else
    DefaultGetUpdatedServerValues(MemRec, Command, ResDataSet);
}

IConnectionTransactionsVx* TADODataDriverVx::GetApplyTransactions() {
  if (FConnectionProvider) return TCustomSQLDataDriverVx::GetApplyTransactions();
  // Pointed anew on each call, because the direct connection may have been replaced since the last
  // apply.
  FTransactions.SetConnection(DirectConnection());
  return FTransactions.Connection() ? &FTransactions : TCustomSQLDataDriverVx::GetApplyTransactions();
}

// ---------------------------------------------------------------------------
// TADOConnectionTransactionsVx

TADOConnection* TADOConnectionTransactionsVx::Connected() const {
  // Every step that acts on a transaction passes through here, so a missing connection raises a
  // database error instead of dereferencing null.
  if (!FConnection) throw EDatabaseError(SADONoConnectionVx);
  return FConnection;
}

// A mere question, so without a connection it answers false and does not raise.
bool TADOConnectionTransactionsVx::InTransaction() { return FConnection && FConnection->InTransaction(); }
void TADOConnectionTransactionsVx::StartTransaction() { Connected()->StartTransaction(); }
void TADOConnectionTransactionsVx::Commit() { Connected()->Commit(); }
void TADOConnectionTransactionsVx::Rollback() { Connected()->Rollback(); }
// Savepoints go to the connection's Engine, while the transaction steps above use the connection
// itself.
void TADOConnectionTransactionsVx::Savepoint(const String& Name) { Connected()->Engine()->Savepoint(Name); }
void TADOConnectionTransactionsVx::ReleaseSavepoint(const String& Name) {
  Connected()->Engine()->ReleaseSavepoint(Name);
}
void TADOConnectionTransactionsVx::RollbackToSavepoint(const String& Name) {
  Connected()->Engine()->RollbackToSavepoint(Name);
}

// ---------------------------------------------------------------------------
// TNiADODataDriverVx

TNiADODataDriverVx::TNiADODataDriverVx(TComponent* AOwner) : TADODataDriverVx(AOwner) { FSideParentable = true; }

// ---------------------------------------------------------------------------
// Published properties

VX_PUBLISHED(TADOCommandVx) {
  using C = TADOCommandVx;
  Prop("CommandText", &C::CommandText, &C::SetCommandText);
  // The default must equal the initial value of FCommandTimeOut: a value equal to the default is
  // left out when saving, so a mismatch would change it on loading.
  Prop("CommandTimeout", &C::CommandTimeout, &C::SetCommandTimeOut).Default(30);
  Prop("CommandType", &C::CommandType, &C::SetCommandType)
      .StoredFn([](TObject* O) { return static_cast<C*>(O)->IsCommandTypeStored(); });
  Prop("ParamCheck", &C::ParamCheck, &C::SetParamCheck).Default(true);
}

VX_PUBLISHED(TADODataDriverVx) {
  using C = TADODataDriverVx;
  // The setters of these three connection properties have side effects on one another: a non-empty
  // string or a component drops the provider, and a provider drops both.
  Prop("ADOConnection", &C::ADOConnection, &C::SetADOConnection);
  Prop("ConnectionProvider", &C::ConnectionProvider, &C::SetConnectionProvider);
  Prop<String>("ConnectionString", &C::ConnectionString, &C::SetConnectionString);
  Prop("DynaSQLParams", &C::DynaSQLParams, &C::SetDynaSQLParams);
  Prop<String>("KeyFields", &C::KeyFields, &C::SetKeyFields);
  Prop("MacroVars", &C::MacroVars, &C::SetMacroVars);
  Prop("ProviderDataSet", &C::ProviderDataSet, &C::SetProviderDataSet);
  Prop("SpecParams", &C::SpecParams, &C::SetSpecParams);
  Prop("SelectCommand", &C::SelectCommand, &C::SetSelectCommand);
  Prop("UpdateCommand", &C::UpdateCommand, &C::SetUpdateCommand);
  Prop("InsertCommand", &C::InsertCommand, &C::SetInsertCommand);
  Prop("DeleteCommand", &C::DeleteCommand, &C::SetDeleteCommand);
  Prop("GetrecCommand", &C::GetrecCommand, &C::SetGetrecCommand);
  // The SQL properties are not saved themselves; the command objects above are, each with its own
  // CommandText.
  Prop("SelectSQL", &C::SelectSQL, &C::SetSelectSQL).Stored(false);
  Prop("UpdateSQL", &C::UpdateSQL, &C::SetUpdateSQL).Stored(false);
  Prop("InsertSQL", &C::InsertSQL, &C::SetInsertSQL).Stored(false);
  Prop("DeleteSQL", &C::DeleteSQL, &C::SetDeleteSQL).Stored(false);
  Prop("GetrecSQL", &C::GetrecSQL, &C::SetGetrecSQL).Stored(false);
  Event("OnAssignCommandParameter", &C::OnAssignCommandParameter, &C::SetOnAssignCommandParameter);
  Event("OnAssignFieldValue", &C::OnAssignFieldValue, &C::SetOnAssignFieldValue);
  Event("OnBuildDataStruct", &C::OnBuildDataStruct, &C::SetOnBuildDataStruct);
  // Takes the handler with the ADO types, the one ExecuteCommand tries before the inherited
  // execution.
  Event("OnExecuteCommand", &C::OnExecuteCommand, &C::SetOnExecuteCommand);
  Event("OnGetBackUpdatedValues", &C::OnGetBackUpdatedValues, &C::SetOnGetBackUpdatedValues);
  Event("OnProduceDataReader", &C::OnProduceDataReader, &C::SetOnProduceDataReader);
  Event("OnReadRecord", &C::OnReadRecord, &C::SetOnReadRecord);
  Event("OnRefreshRecord", &C::OnRefreshRecord, &C::SetOnRefreshRecord);
  Event("OnUpdateError", &C::OnUpdateError, &C::SetOnUpdateError);
  Event("OnUpdateRecord", &C::OnUpdateRecord, &C::SetOnUpdateRecord);
}

}  // namespace vx
