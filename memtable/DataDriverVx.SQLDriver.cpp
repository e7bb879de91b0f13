// The SQL data driver, the process-wide resolver and the design-data
// builder registry.

#include <algorithm>

#include "memtable/DataDriverVx.h"
#include "memtable/DataDriverVxInternal.h"
#include "memtable/MemTableVx.h"
#include "platform/db/Fields.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/TypInfo.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// Moves rows between a memory table and an SQL server through a set of commands: select,
// single-record refresh, insert, update, delete, and a service command for generated statements.
// Writing a record and reading back its values are offered to the connection provider, then to the
// process-wide resolver, then to the driver's own operations, until Processed comes back true.
// DoUpdateRecord is the core of a write: choose the command, fill its parameters, execute, check
// the row count, read back. The transaction methods share FApplyTransactions, so
// ApplyTransactionStart must come before the savepoint calls and a commit or rollback after them.
VX_IMPLEMENT_CLASS(TCustomSQLDataDriverVx)
VX_IMPLEMENT_CLASS(TBaseSQLDataDriverVx)
VX_IMPLEMENT_CLASS(TSQLDataDriverVx)
VX_IMPLEMENT_CLASS(TSQLDataDriverResolver)

inline constexpr const char* SSelectGetsNoDataSetVx = "SelectCommand.Execute does not get DataSet";
inline constexpr const char* SNoFreshRecordVx = "There are no fresh record on server";
inline constexpr const char* SNoStatementForChangeVx = "No SQL statement for the change of this record";
inline constexpr const char* SStatementNotExecutedVx = "No connection provider or resolver executed the statement";
inline constexpr const char* SStatementRowCountVx =
    "The statement changed %d rows instead of one: the record was changed or deleted since it was read";

namespace {

// Text made of spaces and line breaks alone counts as no statement.
bool IsBlank(TStrings* Text) { return Trim(Text->Text()).empty(); }

using datadriver::TCursorGuard;

}  // namespace

// ---------------------------------------------------------------------------
// Resolver and builder registries

namespace {

// A static inside a function is built on first use, so the slot is ready whichever source file's
// start-up code asks for it first.
std::unique_ptr<TSQLDataDriverResolver>& ResolverSlot() {
  static std::unique_ptr<TSQLDataDriverResolver> Slot;
  return Slot;
}

// Pairs a driver class with the procedure that gives drivers of that class, and of classes derived
// from it, a design database.
struct TDesignDataBuilder {
  TSQLDataDriverVxClass Class;
  TDesignDataBuilderProcVx Proc;
};

std::vector<TDesignDataBuilder>& DesignDataBuilders() {
  static std::vector<TDesignDataBuilder> List;
  return List;
}

// Parent steps from AClass up to Ancestor (0 for the class itself), -1 when
// AClass does not inherit from it.
Integer ClassDistance(TClass AClass, TClass Ancestor) {
  Integer Steps = 0;
  for (TClass C = AClass; C; C = C->ClassParent(), ++Steps)
    if (C == Ancestor) return Steps;
  return -1;
}

// The unit's resolver lives from start-up to shut-down.
struct TResolverRegistrar {
  // Touching the slot here also fixes the order at shut-down: it is complete before this
  // constructor ends, so it is destroyed after the registrar and can still be reset in the
  // destructor.
  TResolverRegistrar() { ResolverSlot() = std::make_unique<TSQLDataDriverResolver>(); }
  ~TResolverRegistrar() {
    ResolverSlot().reset();
    DesignDataBuilders().clear();
  }
};
const TResolverRegistrar GResolverRegistrar;

}  // namespace

// Null after shut-down has begun or when null was registered, which is why the callers in the
// driver test the result. The slot remains the owner.
TSQLDataDriverResolver* DefaultSQLDataDriverResolver() { return ResolverSlot().get(); }

// The slot takes ownership of Resolver, and the former resolver passes to the caller, who either
// keeps it for putting back later or deletes it. Releasing before the reset is what keeps the
// former one alive.
TSQLDataDriverResolver* RegisterDefaultSQLDataDriverResolver(TSQLDataDriverResolver* Resolver) {
  TSQLDataDriverResolver* Previous = ResolverSlot().release();
  ResolverSlot().reset(Resolver);
  return Previous;
}

// One entry is kept for each class; a second registration replaces the procedure of the first.
void RegisterDesignDataBuilderProcVx(TSQLDataDriverVxClass DataDriverClass, TDesignDataBuilderProcVx Proc) {
  for (TDesignDataBuilder& B : DesignDataBuilders())
    if (B.Class == DataDriverClass) {
      B.Proc = std::move(Proc);
      return;
    }
  DesignDataBuilders().push_back({DataDriverClass, std::move(Proc)});
}

// Removes only the entry of exactly this class. Its drivers may then still find the procedure of
// an ancestor.
void UnregisterDesignDataBuilderProcVx(TSQLDataDriverVxClass DataDriverClass) {
  auto& L = DesignDataBuilders();
  L.erase(std::remove_if(L.begin(), L.end(), [&](const TDesignDataBuilder& B) { return B.Class == DataDriverClass; }),
          L.end());
}

TDesignDataBuilderProcVx GetDesignDataBuilderProcVx(TSQLDataDriverVxClass DataDriverClass) {
  const TDesignDataBuilder* Best = nullptr;
  Integer BestSteps = -1;
  for (const TDesignDataBuilder& B : DesignDataBuilders()) {
    const Integer Steps = ClassDistance(DataDriverClass, B.Class);
    // The nearest ancestor wins, whatever the order of registration. For TSQLDataDriverVx, an
    // entry for TBaseSQLDataDriverVx at 1 step beats one for TCustomSQLDataDriverVx at 2.
    if (Steps >= 0 && (!Best || Steps < BestSteps)) {
      Best = &B;
      BestSteps = Steps;
    }
  }
  // With no match the result is an empty procedure, which ForceGetNewDesignDataBase tests before
  // calling.
  return Best ? Best->Proc : TDesignDataBuilderProcVx();
}

// ---------------------------------------------------------------------------
// TSQLDataDriverResolver

Integer TSQLDataDriverResolver::ExecuteCommand(TCustomSQLDataDriverVx* SQLDataDriver, TCustomSQLCommandVx* Command,
                                               TDataSet*& Cursor, bool& FreeOnEof, bool& Processed) {
  if (FOnExecuteCommand) return FOnExecuteCommand(SQLDataDriver, Command, Cursor, FreeOnEof, Processed);
  // Without a handler the resolver runs nothing, and the driver falls back to the command's own
  // Execute.
  Processed = false;
  return -1;
}

TServerSpecOperationsVx* TSQLDataDriverResolver::GetServerSpecOperations(bool& Processed) {
  Processed = false;
  TServerSpecOperationsVx* Result = nullptr;
  if (FOnGetServerSpecOperations) FOnGetServerSpecOperations(Processed, Result);
  // The resolver's own operations fill in only when the handler gave none. A result set by the
  // handler counts here even if it left Processed false, unlike in the connection provider.
  if (!Processed && !Result) Result = FServerSpecOperations;
  return Result;
}

void TSQLDataDriverResolver::DefaultGetUpdatedServerValues(TCustomSQLDataDriverVx* SQLDataDriver,
                                                           TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command,
                                                           TDataSet* ResDataSet, bool& Processed) {
  // Reads the field directly, so OnGetServerSpecOperations is not asked on this path. With no
  // operations at all, Processed keeps its value and the driver goes on to its own fallback.
  TServerSpecOperationsVx* Ops = FServerSpecOperations;
  if (!Ops) Ops = SQLDataDriver->ServerSpecOperations();
  if (!Ops) Ops = SQLDataDriver->InternalGetServerSpecOperations();
  if (!Ops) return;
  Ops->GetBackUpdatedValues(MemRec, Command, ResDataSet);
  Processed = true;
}

// The last branch goes to DoUpdateRecord and not to the driver's DefaultUpdateRecord, which would
// call the resolver again without end.
void TSQLDataDriverResolver::DefaultUpdateRecord(TCustomSQLDataDriverVx* SQLDataDriver, TMemTableDataVx* MemTableData,
                                                 TMemoryRecordVx* MemRec, bool& Processed) {
  if (FServerSpecOperations)
    FServerSpecOperations->UpdateRecord(SQLDataDriver, MemTableData, MemRec);
  else if (TServerSpecOperationsVx* Ops = SQLDataDriver->InternalGetServerSpecOperations())
    Ops->UpdateRecord(SQLDataDriver, MemTableData, MemRec);
  else
    SQLDataDriver->DoUpdateRecord(MemTableData, MemRec);
  Processed = true;
}

void TSQLDataDriverResolver::GetBackUpdatedValues(TCustomSQLDataDriverVx* SQLDataDriver, TMemoryRecordVx* MemRec,
                                                  TCustomSQLCommandVx* Command, TDataSet* ResDataSet,
                                                  bool& Processed) {
  if (FOnGetBackUpdatedValues)
    FOnGetBackUpdatedValues(SQLDataDriver, MemRec, Command, ResDataSet, Processed);
  else
    DefaultGetUpdatedServerValues(SQLDataDriver, MemRec, Command, ResDataSet, Processed);
}

void TSQLDataDriverResolver::UpdateRecord(TCustomSQLDataDriverVx* SQLDataDriver, TMemTableDataVx* MemTableData,
                                          TMemoryRecordVx* MemRec, bool& Processed) {
  // A handler may look at the record and leave Processed false; the default then writes it as if
  // there were no handler.
  if (FOnUpdateRecord) FOnUpdateRecord(SQLDataDriver, MemTableData, MemRec, Processed);
  if (!Processed) DefaultUpdateRecord(SQLDataDriver, MemTableData, MemRec, Processed);
}

// ---------------------------------------------------------------------------
// TCustomSQLDataDriverVx

TCustomSQLDataDriverVx::TCustomSQLDataDriverVx(TComponent* AOwner)
    : TDataDriverVx(AOwner),
      FDynaSQLParams(std::make_unique<TDynaSQLParamsVx>(this)),
      FMacroVars(std::make_unique<TMacroVarsVx>(this)),
      FSpecParams(std::make_unique<TStringList>()) {
  // While this constructor runs, a virtual call reaches only the factories of this class, not
  // those of a derived one. That is why derived constructors repeat the call and replace the
  // commands made here.
  CreateCommands();
  SetResolveToDataSet(false);
}

TCustomSQLDataDriverVx::~TCustomSQLDataDriverVx() {
  // Withdraws from the component's list, so that it does not later notify a driver that no longer
  // exists.
  if (FDesignDataBase) FDesignDataBase->RemoveFreeNotification(this);
  FDesignDataBase = nullptr;
}

void TCustomSQLDataDriverVx::CreateCommands() {
  // Each class level calls it from its constructor, so that the commands are
  // those of the level's factories.
  FSelectCommand = CreateSelectCommand();
  // The command must already be stored in its member, since GetDefaultCommandTypeFor recognises a
  // command by comparing pointers. The same order holds for the four commands below.
  FSelectCommand->SetCommandType(GetDefaultCommandTypeFor(FSelectCommand.get()));
  FUpdateCommand = CreateUpdateCommand();
  FUpdateCommand->SetCommandType(GetDefaultCommandTypeFor(FUpdateCommand.get()));
  FInsertCommand = CreateInsertCommand();
  FInsertCommand->SetCommandType(GetDefaultCommandTypeFor(FInsertCommand.get()));
  FDeleteCommand = CreateDeleteCommand();
  FDeleteCommand->SetCommandType(GetDefaultCommandTypeFor(FDeleteCommand.get()));
  FGetrecCommand = CreateGetrecCommand();
  FGetrecCommand->SetCommandType(GetDefaultCommandTypeFor(FGetrecCommand.get()));
  // No type is set here: GenerateDynaSQLCommand sets it each time it writes a statement into this
  // command.
  FServiceCommand = CreateCommand();
}

// The driver takes ownership of Command and the caller receives the former one to keep or delete.
// CommandForRecord uses the service command without a null test, so one must be in place whenever
// a dynamic SQL option is on.
TCustomSQLCommandVx* TCustomSQLDataDriverVx::SetServiceCommand(TCustomSQLCommandVx* Command) {
  return std::exchange(FServiceCommand, std::unique_ptr<TCustomSQLCommandVx>(Command)).release();
}

// Reads a "name=value" line, ignoring the case of the name and blanks on either side:
// "auto_increment_field = ID" gives "ID". The first match wins, and an absent name gives an empty
// string.
String TCustomSQLDataDriverVx::SpecParamValue(const String& Name) const {
  for (Integer i = 0; i < FSpecParams->Count(); ++i)
    if (SameText(Trim(FSpecParams->Names(i)), Name)) return Trim(FSpecParams->ValueFromIndex(i));
  return String();
}

// The service command is not in the list, as its text is written anew for each record. The null
// test covers a call made before CreateCommands has run.
void TCustomSQLDataDriverVx::MacrosChanged() {
  for (TCustomSQLCommandVx* C :
       {FDeleteCommand.get(), FGetrecCommand.get(), FInsertCommand.get(), FSelectCommand.get(), FUpdateCommand.get()})
    if (C) C->FinalCommandTextObsolete();
}

// The driver refers to the component without owning it. The free notification makes Notification
// clear the pointer when the component is destroyed first.
void TCustomSQLDataDriverVx::SetDesignDataBase(TComponent* Value) {
  if (FDesignDataBase == Value) return;
  if (FDesignDataBase) FDesignDataBase->RemoveFreeNotification(this);
  FDesignDataBase = Value;
  if (Value) Value->FreeNotification(this);
}

// Copies what describes the statements, and neither event handlers, nor the service command, nor
// the link to a design database. Assign works on the existing objects, so both drivers keep their
// own commands.
void TCustomSQLDataDriverVx::CopySettings(TCustomSQLDataDriverVx* Dest, TCustomSQLDataDriverVx* Source) {
  Dest->FSelectCommand->Assign(Source->FSelectCommand.get());
  Dest->FUpdateCommand->Assign(Source->FUpdateCommand.get());
  Dest->FInsertCommand->Assign(Source->FInsertCommand.get());
  Dest->FDeleteCommand->Assign(Source->FDeleteCommand.get());
  Dest->FGetrecCommand->Assign(Source->FGetrecCommand.get());
  Dest->FSpecParams->Assign(Source->FSpecParams.get());
  Dest->FDynaSQLParams->Assign(Source->FDynaSQLParams.get());
  Dest->FMacroVars->Assign(Source->FMacroVars.get());
}

TCustomSQLDataDriverVx* TCustomSQLDataDriverVx::CreateDesignCopy() {
  auto Copy = std::make_unique<TCustomSQLDataDriverVx>(nullptr);
  CopySettings(Copy.get(), this);
  // Released only after the settings are copied, so an exception while copying frees the new
  // driver. The caller owns the result.
  return Copy.release();
}

TComponent* TCustomSQLDataDriverVx::ForceGetNewDesignDataBase() {
  TDesignDataBuilderProcVx Proc = GetDesignDataBuilderProcVx(ClassType());
  if (!Proc) return nullptr;
  // The procedure returns nothing; it is expected to set the driver's design database, and the
  // result is whatever FDesignDataBase holds afterwards.
  Proc(this);
  return FDesignDataBase;
}

TComponent* TCustomSQLDataDriverVx::GetDesignDataBase() {
  // A provider's answer is final even if it is null; the driver's own link counts only when there
  // is no provider.
  if (IConnectionProviderVx* Provider = GetConnectionProvider()) return Provider->GetDesignDataBase();
  return FDesignDataBase;
}

void TCustomSQLDataDriverVx::AssignFromDesignDriver(TCustomSQLDataDriverVx* DesignDataDriver) {
  CopySettings(this, DesignDataDriver);
}

// AddFieldListBlock asks this for key fields and update fields, in the column list and in the
// marker list alike, so an auto-increment key is missing from both. For an update the answer is
// always true.
bool TCustomSQLDataDriverVx::CheckAddFieldInDynaSQL(TUpdateStatus UpdateStatus, const String& FieldName) {
  // The column the server fills never goes into a generated insert.
  return !(UpdateStatus == usInserted && FieldName == SpecParamValue("AUTO_INCREMENT_FIELD"));
}

std::unique_ptr<TCustomSQLCommandVx> TCustomSQLDataDriverVx::CreateCommand() {
  return std::make_unique<TCustomSQLCommandVx>(this);
}

// Goes by identity, not by the text. A command not yet stored in its member, or the service
// command, is therefore taken for an update query.
TSQLCommandTypeVx TCustomSQLDataDriverVx::GetDefaultCommandTypeFor(TCustomSQLCommandVx* Command) {
  return Command == FSelectCommand.get() || Command == FGetrecCommand.get() ? cthSelectQuery : cthUpdateQuery;
}

void TCustomSQLDataDriverVx::CommandTextChanged(TCustomSQLCommandVx* Command) {
  // Only the select determines the columns of the table, so a new text in another command leaves
  // the table's structure alone.
  if (Command != FSelectCommand.get()) return;
  if (auto* Table = dynamic_cast<TCustomMemTableVx*>(GetDataDriverConsumer())) Table->DriverStructChanged();
}

// Tries the parties in a fixed order: the driver's own data connection, at design time the design
// database, the resolver, and last the command itself. The first that handles the command ends the
// search.
Integer TCustomSQLDataDriverVx::DefaultExecuteCommand(TCustomSQLCommandVx* Command, TDataSet*& Cursor,
                                                     bool& FreeOnEof) {
  if (HaveDataConnection()) return Command->Execute(Cursor, FreeOnEof);
  Integer Result = -1;
  bool Processed = false;
  if (ComponentState().Contains(csDesigning) && ForceGetNewDesignDataBase()) {
    if (auto* Design = dynamic_cast<IDesignDataBaseVx*>(GetDesignDataBase())) {
      // Gives no row count, so Result stays -1, which DoUpdateRecord accepts as unknown.
      Design->Execute(Command, Cursor, FreeOnEof);
      Processed = true;
      Command->SetExecuted(true);
    }
  }
  if (!Processed)
    if (TSQLDataDriverResolver* Resolver = DefaultSQLDataDriverResolver()) {
      Result = Resolver->ExecuteCommand(this, Command, Cursor, FreeOnEof, Processed);
      // Takes over the resolver's verdict, so a flag left from an earlier run cannot pass for this
      // one.
      Command->SetExecuted(Processed);
    }
  if (!Processed) Result = Command->Execute(Cursor, FreeOnEof);
  return Result;
}

// Gives a command that the driver continues to own. Null has two meanings, told apart by
// Unchanged: true means there is nothing to write, false means that a statement is missing, for
// which DoUpdateRecord raises an exception.
TCustomSQLCommandVx* TCustomSQLDataDriverVx::CommandForRecord(TMemoryRecordVx* MemRec, bool& Unchanged) {
  Unchanged = false;
  const TUpdateStatus Status = MemRec->UpdateStatus();
  const TDynaSQLOptionsVx Options = FDynaSQLParams->Options();
  // Each kind of change has its own option, so inserts can be generated while updates use the text
  // written in FUpdateCommand.
  if ((Status == usModified && Options.Contains(dsoDynamicSQLUpdateVx)) ||
      (Status == usInserted && Options.Contains(dsoDynamicSQLInsertVx)) ||
      (Status == usDeleted && Options.Contains(dsoDynamicSQLDeleteVx))) {
    GenerateDynamicSQLCommand(MemRec, FServiceCommand.get());
    if (!IsBlank(FServiceCommand->CommandText())) return FServiceCommand.get();
    // The writer leaves the text empty for an update that changes no listed
    // field; anything else without text is a missing statement.
    Unchanged = Status == usModified && FDynaSQLParams->SkipUnchangedFields();
    return nullptr;
  }
  TCustomSQLCommandVx* Command = Status == usModified   ? FUpdateCommand.get()
                                 : Status == usInserted ? FInsertCommand.get()
                                 : Status == usDeleted  ? FDeleteCommand.get()
                                                        : nullptr;
  // A fixed command without text is treated like no command, so an empty statement is not sent to
  // the server.
  return Command && !IsBlank(Command->CommandText()) ? Command : nullptr;
}

// Writes one record as a statement and returns the row count, 0 when nothing had to be written and
// -1 when the executor cannot count. Provider, resolver and operations come back here when they
// leave the statement to the driver, so this method must not call them to update the record.
Integer TCustomSQLDataDriverVx::DoUpdateRecord(TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec) {
  if (ResolveToDataSet()) return TDataDriverVx::DefaultUpdateRecord(MemTableData, MemRec);
  if (MemRec->UpdateStatus() == usUnmodified) return 0;
  bool Unchanged = false;
  TCustomSQLCommandVx* Command = CommandForRecord(MemRec, Unchanged);
  if (Unchanged) return 0;
  if (!Command) throw Exception(SNoStatementForChangeVx);
  // Asks for current values. A parameter such as OLD_ID still receives the value first read,
  // because AssignParamFromRecordVx switches the version for that prefix.
  Command->RefreshParams(MemRec, dvvValueVx);
  TCursorGuard Result;
  // A count of 0 means the where clause found no row, 2 that it matched more than the one record.
  // Both raise an exception after the statement has run, so undoing its effect is a matter for the
  // record savepoint or the transaction.
  const Integer Rows = ExecuteCommand(Command, Result.Cursor, Result.FreeOnEof);
  if (!Command->Executed()) throw Exception(SStatementNotExecutedVx);
  // -1 from a party that ran the statement means it cannot count rows.
  if (Rows >= 0 && Rows != 1) throw Exception(Format(SStatementRowCountVx, {Rows}));
  // Comes after the count check, so the record takes over server values only from a statement that
  // was accepted. It needs the cursor still open to read returned columns.
  GetBackUpdatedValues(MemRec, Command, Result.Cursor);
  return Rows;
}

Integer TCustomSQLDataDriverVx::ExecuteCommand(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof) {
  if (FOnExecuteCommand) {
    // A handler that runs the statement itself counts as its executor; one
    // that calls the default leaves the default's verdict.
    Command->SetExecuted(true);
    return FOnExecuteCommand(this, Command, Cursor, FreeOnEof);
  }
  return DefaultExecuteCommand(Command, Cursor, FreeOnEof);
}

bool TCustomSQLDataDriverVx::FilterTextSupported() {
  return FMacroVars->SpecMacrosUsages().Contains(smuUseFilterMacroVx);
}

bool TCustomSQLDataDriverVx::OrderByTextSupported() {
  return FMacroVars->SpecMacrosUsages().Contains(smuUseSortOrderMacroVx);
}

// The filter "A=1" becomes "WHERE A=1" or "AND (A=1)", and the first of the two options wins if
// both are set. The parentheses keep an "or" inside the filter from loosening the condition before
// it. An empty filter empties the macro, so the select runs without one.
void TCustomSQLDataDriverVx::ApplyFilterText(const String& FilterText) {
  TSpecMacrosVx* Spec = FMacroVars->SpecMacros();
  const TSpecMacrosUsagesVx Usages = FMacroVars->SpecMacrosUsages();
  if (FilterText.empty())
    Spec->SetFilterMacroValue(String());
  else if (Usages.Contains(smuFilterAsWhereClauseVx))
    Spec->SetFilterMacroValue("WHERE " + FilterText);
  else if (Usages.Contains(smuFilterWithANDPrecedingVx))
    Spec->SetFilterMacroValue("AND (" + FilterText + ")");
}

// "NAME" becomes "ORDER BY NAME" for a select without an order, or ", NAME" to continue one that
// the select already has.
void TCustomSQLDataDriverVx::ApplyOrderByText(const String& OrderByText) {
  TSpecMacrosVx* Spec = FMacroVars->SpecMacros();
  const TSpecMacrosUsagesVx Usages = FMacroVars->SpecMacrosUsages();
  if (OrderByText.empty())
    Spec->SetSortOrderMacroValue(String());
  else if (Usages.Contains(smuSortOrderAsOrderByClauseVx))
    Spec->SetSortOrderMacroValue("ORDER BY " + OrderByText);
  else if (Usages.Contains(smuSortOrderWithCommaPrecedingVx))
    Spec->SetSortOrderMacroValue(", " + OrderByText);
}

// Processed starts false and is passed along the chain, so each later party is asked only if the
// earlier ones declined. If nobody has operations, the record stays as it was sent.
void TCustomSQLDataDriverVx::DefaultGetUpdatedServerValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command,
                                                           TDataSet* ResDataSet) {
  bool Processed = false;
  if (IConnectionProviderVx* Provider = GetConnectionProvider())
    Provider->GetBackUpdatedValues(this, MemRec, Command, ResDataSet, Processed);
  if (!Processed)
    if (TSQLDataDriverResolver* Resolver = DefaultSQLDataDriverResolver())
      Resolver->GetBackUpdatedValues(this, MemRec, Command, ResDataSet, Processed);
  if (!Processed)
    if (TServerSpecOperationsVx* Ops = InternalGetServerSpecOperations())
      Ops->GetBackUpdatedValues(MemRec, Command, ResDataSet);
}

// Here the driver's own operations come before the resolver's, the reverse of the order used for
// writing a record. The ANSI operations close the chain, so a statement can be generated without
// any server type being set.
void TCustomSQLDataDriverVx::GenerateDynamicSQLCommand(TMemoryRecordVx* MemRecord, TCustomSQLCommandVx* Command) {
  TServerSpecOperationsVx* Ops = InternalGetServerSpecOperations();
  if (!Ops)
    if (TSQLDataDriverResolver* Resolver = DefaultSQLDataDriverResolver()) Ops = Resolver->ServerSpecOperations();
  if (!Ops) Ops = AnsiServerSpecOperations();
  Ops->GenerateDynaSQLCommand(MemRecord, Command);
}

void TCustomSQLDataDriverVx::GetBackUpdatedValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command,
                                                  TDataSet* ResDataSet) {
  if (FOnGetBackUpdatedValues)
    FOnGetBackUpdatedValues(this, MemRec, Command, ResDataSet);
  else
    DefaultGetUpdatedServerValues(MemRec, Command, ResDataSet);
}

void TCustomSQLDataDriverVx::SetAutoIncFields(TFields*, TMTDataStructVx* DataStruct) {
  const String Name = SpecParamValue("AUTO_INCREMENT_FIELD");
  if (Name.empty()) return;
  // An unknown name gives a null field, and the cast of null is null again; such a name and a
  // field that is not numeric are both passed over in silence.
  if (auto* Field = dynamic_cast<TMTNumericDataFieldVx*>(DataStruct->FindField(Name))) Field->SetAutoIncrement(true);
}

bool TCustomSQLDataDriverVx::ConnectionIsPostponed() {
  IConnectionProviderVx* Provider = GetConnectionProvider();
  return Provider && Provider->ConnectionIsPostponed();
}

void TCustomSQLDataDriverVx::AddPostponedActivationDataSet(TDataSet* ADataSet) {
  if (IConnectionProviderVx* Provider = GetConnectionProvider()) Provider->AddPostponedActivationDataSet(ADataSet);
}

// Provider and resolver report only through Processed, so a record they wrote yields 0 here. A row
// count comes back only from the driver's own branch.
Integer TCustomSQLDataDriverVx::DefaultUpdateRecord(TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec) {
  bool Processed = false;
  Integer Result = 0;
  if (IConnectionProviderVx* Provider = GetConnectionProvider())
    Provider->UpdateRecord(this, MemTableData, MemRec, Processed);
  if (!Processed)
    if (TSQLDataDriverResolver* Resolver = DefaultSQLDataDriverResolver())
      Resolver->UpdateRecord(this, MemTableData, MemRec, Processed);
  if (!Processed) {
    if (TServerSpecOperationsVx* Ops = InternalGetServerSpecOperations())
      Result = Ops->UpdateRecord(this, MemTableData, MemRec);
    else
      Result = DoUpdateRecord(MemTableData, MemRec);
  }
  return Result;
}

// Only compares and assigns nothing: true means that at least one select parameter differs from
// the field of the same name, so the reader's data no longer fits the cursor. Parameters without
// such a field are ignored.
bool TCustomSQLDataDriverVx::RefreshReaderParamsFromCursor(TDataSet* DataSet) {
  if (ProviderDataSet()) return TDataDriverVx::RefreshReaderParamsFromCursor(DataSet);
  TParams* Params = FSelectCommand->GetParams();
  if (!Params) return false;
  for (Integer i = 0; i < Params->Count(); ++i) {
    TParam* Param = Params->Items(i);
    if (TField* Field = DataSet->FindField(Param->Name()))
      if (!VarEquals(Field->Value(), Param->Value())) return true;
  }
  return false;
}

void TCustomSQLDataDriverVx::DefaultBuildDataStruct(TMTDataStructVx* DataStruct) {
  if (ReaderDataSet() || ProviderDataSet()) {
    TDataDriverVx::DefaultBuildDataStruct(DataStruct);
    return;
  }
  TCursorGuard Result;
  // Without a reader or provider data set, the columns can be learned only by running the select.
  // The rows are not read, and the cursor is closed once the structure is built.
  ExecuteCommand(FSelectCommand.get(), Result.Cursor, Result.FreeOnEof);
  if (!Result.Cursor) throw Exception(SSelectGetsNoDataSetVx);
  Result.Cursor->Open();
  DataStruct->BuildStructFromFields(Result.Cursor->Fields());
  Result.Cursor->Close();
}

void TCustomSQLDataDriverVx::DefaultProduceDataReader(TDataSet*& DataSet, bool& FreeOnEof) {
  if (ProviderDataSet()) {
    TDataDriverVx::DefaultProduceDataReader(DataSet, FreeOnEof);
    return;
  }
  // The cursor and its FreeOnEof flag go to the caller as they are; unlike the other uses in this
  // class, no guard holds them, because the caller reads on from the cursor.
  ExecuteCommand(FSelectCommand.get(), DataSet, FreeOnEof);
}

void TCustomSQLDataDriverVx::DefaultRefreshRecord(TMemoryRecordVx* MemRecord) {
  if (ResolveToDataSet()) {
    TDataDriverVx::DefaultRefreshRecord(MemRecord);
    return;
  }
  // Uses the oldest values because the server still knows the row by the key it had when read,
  // even if the key has since been edited locally.
  FGetrecCommand->RefreshParams(MemRecord, dvvOldestValue);
  TCursorGuard Result;
  ExecuteCommand(FGetrecCommand.get(), Result.Cursor, Result.FreeOnEof);
  TDataSet* Cursor = Result.Cursor;
  if (Cursor && !Cursor->Active()) Cursor->Open();
  // Checked before the record is put into edit state, so a row missing on the server leaves the
  // record untouched.
  if (!Cursor || Cursor->IsEmpty()) throw Exception(SNoFreshRecordVx);
  TMTDataStructVx* Struct = MemRecord->DataStruct();
  MemRecord->EditForRefresh();
  try {
    for (Integer i = 0; i < Struct->Count(); ++i) {
      // An assigned handler takes over the mapping for each field. Otherwise, a field for which
      // the result has no column keeps its value.
      if (OnAssignFieldValue()) {
        AssignFieldValue(Struct->MemTableData(), MemRecord, i, dvvOldestValue, Cursor);
      } else if (TField* Field = Cursor->FindField(Struct->DataFields(i)->GetFieldName())) {
        // The refresh result is mapped by its own column names: it need not
        // come in the reader's column order.
        MemRecord->SetDataValue(i, dvvOldestValue, Field->Value());
      }
    }
  } catch (...) {
    // Ends the edit begun by EditForRefresh, so a failure halfway does not leave the record in
    // edit state; the exception then goes on to the caller.
    MemRecord->Cancel();
    throw;
  }
  MemRecord->Post();
}

// Fills each select parameter from the cursor field of the same name. FieldByName raises an
// exception for a missing field, whereas RefreshReaderParamsFromCursor passes over it.
void TCustomSQLDataDriverVx::SetReaderParamsFromCursor(TDataSet* DataSet) {
  if (ProviderDataSet()) {
    TDataDriverVx::SetReaderParamsFromCursor(DataSet);
    return;
  }
  TParams* Params = FSelectCommand->GetParams();
  if (!Params || Params->Count() == 0) return;
  DataSet->FieldDefs()->Update();
  for (Integer i = 0; i < Params->Count(); ++i) {
    TParam* Param = Params->Items(i);
    Param->AssignField(DataSet->FieldByName(Param->Name()));
    Param->SetBound(false);
  }
  FSelectCommand->SetParams(Params);
}

void TCustomSQLDataDriverVx::Notification(TComponent* AComponent, TOperation Operation) {
  TDataDriverVx::Notification(AComponent, Operation);
  // The design database is not owned, so its pointer must be dropped the moment the component
  // reports its removal.
  if (Operation == opRemove && AComponent == FDesignDataBase) FDesignDataBase = nullptr;
}

void TCustomSQLDataDriverVx::Loaded() { TDataDriverVx::Loaded(); }

// Savepoint names of the apply loop: the whole log inside the application's
// own transaction, and one record.
inline constexpr const char* SApplySavepointVx = "VX_APPLY_UPDATES";
inline constexpr const char* SRecordSavepointVx = "VX_APPLY_RECORD";

bool TCustomSQLDataDriverVx::ApplyTransactionStart() {
  // Changes resolved into a provider data set do not run on the provider's
  // connection.
  FApplyTransactions = ResolveToDataSet() ? nullptr : GetApplyTransactions();
  // False tells the caller that there is no transaction. The pointer is null then, and the commit,
  // rollback and savepoint methods all do nothing.
  if (!FApplyTransactions) return false;
  // Remembered for the commit and rollback. If the application already has a transaction open,
  // only a savepoint is set, so a failed apply undoes its own changes and leaves the application's
  // earlier work and its transaction in place.
  FApplyOwnTransaction = !FApplyTransactions->InTransaction();
  if (FApplyOwnTransaction)
    FApplyTransactions->StartTransaction();
  else
    FApplyTransactions->Savepoint(SApplySavepointVx);
  return true;
}

// Null both without a provider and with one that does not offer transactions; the apply then runs
// without them.
IConnectionTransactionsVx* TCustomSQLDataDriverVx::GetApplyTransactions() {
  return dynamic_cast<IConnectionTransactionsVx*>(GetConnectionProvider());
}

void TCustomSQLDataDriverVx::ApplyTransactionCommit() {
  // Covers a run for which ApplyTransactionStart returned false, as well as a second call after a
  // successful commit.
  if (!FApplyTransactions) return;
  if (FApplyOwnTransaction)
    FApplyTransactions->Commit();
  else
    FApplyTransactions->ReleaseSavepoint(SApplySavepointVx);
  // Kept until here: a failing commit is rolled back next.
  FApplyTransactions = nullptr;
}

void TCustomSQLDataDriverVx::ApplyTransactionRollback() {
  // Cleared before the work, so an exception during the rollback does not leave the driver holding
  // a finished transaction.
  IConnectionTransactionsVx* T = std::exchange(FApplyTransactions, nullptr);
  if (!T) return;
  if (FApplyOwnTransaction) {
    // A failed commit may already have ended the transaction, and then there is nothing left to
    // roll back.
    if (T->InTransaction()) T->Rollback();
  } else {
    // Rolling back to a savepoint undoes the changes but leaves the savepoint itself, so it is
    // released as a second step.
    T->RollbackToSavepoint(SApplySavepointVx);
    T->ReleaseSavepoint(SApplySavepointVx);
  }
}

// Lies inside the transaction or savepoint of the whole run. The name is the same for each record,
// so every start must be followed by a release or a rollback before the next.
void TCustomSQLDataDriverVx::ApplyRecordSavepointStart(TMemoryRecordVx*) {
  if (FApplyTransactions) FApplyTransactions->Savepoint(SRecordSavepointVx);
}

void TCustomSQLDataDriverVx::ApplyRecordSavepointRelease(TMemoryRecordVx*) {
  if (FApplyTransactions) FApplyTransactions->ReleaseSavepoint(SRecordSavepointVx);
}

// Takes back one record's statements only; records applied before it in the same run keep their
// changes.
void TCustomSQLDataDriverVx::ApplyRecordSavepointRollback(TMemoryRecordVx*) {
  if (!FApplyTransactions) return;
  FApplyTransactions->RollbackToSavepoint(SRecordSavepointVx);
  FApplyTransactions->ReleaseSavepoint(SRecordSavepointVx);
}

// ---------------------------------------------------------------------------
// TBaseSQLDataDriverVx

TBaseSQLDataDriverVx::TBaseSQLDataDriverVx(TComponent* AOwner) : TCustomSQLDataDriverVx(AOwner) { CreateCommands(); }

// Makes the copy of this class, so that its commands come from this level's CreateCommand.
TCustomSQLDataDriverVx* TBaseSQLDataDriverVx::CreateDesignCopy() {
  auto Copy = std::make_unique<TBaseSQLDataDriverVx>(nullptr);
  CopySettings(Copy.get(), this);
  return Copy.release();
}

std::unique_ptr<TCustomSQLCommandVx> TBaseSQLDataDriverVx::CreateCommand() {
  return std::make_unique<TBaseSQLCommandVx>(this);
}

Integer TBaseSQLDataDriverVx::ExecuteCommand(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof) {
  if (FOnExecuteSQLCommand) {
    // Set before the handler runs, since DoUpdateRecord raises an exception for a command that is
    // not marked as executed. A handler that could not run the statement has to clear the mark
    // itself.
    Command->SetExecuted(true);
    // The cast is unchecked: each command of such a driver, including one passed to
    // SetServiceCommand, must be a TBaseSQLCommandVx.
    return FOnExecuteSQLCommand(this, static_cast<TBaseSQLCommandVx*>(Command), Cursor, FreeOnEof);
  }
  return TCustomSQLDataDriverVx::ExecuteCommand(Command, Cursor, FreeOnEof);
}

void TBaseSQLDataDriverVx::DefaultGetUpdatedServerValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command,
                                                         TDataSet* ResDataSet) {
  // Three sources are applied in turn and a later one overwrites an earlier one: server
  // operations, output parameters, then the columns of the result set.
  TCustomSQLDataDriverVx::DefaultGetUpdatedServerValues(MemRec, Command, ResDataSet);
  TMTDataStructVx* Struct = MemRec->DataStruct();
  if (TParams* Params = Command->GetParams())
    for (Integer i = 0; i < Params->Count(); ++i) {
      TParam* Param = Params->Items(i);
      const TParamType Type = Param->ParamType();
      // Plain input parameters are left out, as they only carry back what was sent. A parameter
      // without a field of its name is ignored.
      if ((Type == ptOutput || Type == ptInputOutput || Type == ptResult) && Struct->FindField(Param->Name()))
        MemRec->SetDataValues(Param->Name(), dvvValueVx, Param->Value());
    }
  // Reads only the row on which the result set stands, and does not open it: a closed or empty set
  // adds nothing.
  if (ResDataSet && ResDataSet->Active() && !ResDataSet->IsEmpty())
    for (Integer i = 0; i < ResDataSet->FieldCount(); ++i) {
      TField* Field = ResDataSet->Fields()->Fields(i);
      if (Struct->FindField(Field->FieldName())) MemRec->SetDataValues(Field->FieldName(), dvvValueVx, Field->Value());
    }
}

void TBaseSQLDataDriverVx::GetBackUpdatedValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command,
                                                TDataSet* ResDataSet) {
  if (FOnGetBackUpdatedValues)
    FOnGetBackUpdatedValues(this, MemRec, static_cast<TBaseSQLCommandVx*>(Command), ResDataSet);
  else
    DefaultGetUpdatedServerValues(MemRec, Command, ResDataSet);
}

// Gives a parameter the record's value for the field of its name. A parameter that matches no
// field, with or without the prefix, keeps the value it has, so extra parameters can be set by
// other means.
void AssignParamFromRecordVx(TParam* Param, TMemoryRecordVx* MemRecord, TDataValueVersionVx Version,
                             bool SetDataType) {
  TMTDataStructVx* Struct = MemRecord->DataStruct();
  const String& Name = Param->Name();
  // The full name is tried first, so a column really called OLD_PRICE is found as itself, in the
  // version asked for.
  Integer Index = Struct->FieldIndex(Name);
  if (Index < 0) {
    // At least one character must follow the prefix, whose case does not matter. OLD_ID has 6
    // characters and leads to the field ID, while OLD_ alone is passed over.
    if (Name.size() <= 4 || UpperCase(Name.substr(0, 4)) != "OLD_") return;
    Index = Struct->FieldIndex(Name.substr(4, 255));
    if (Index < 0) return;
    // The row as it was read, before every cached change.
    Version = dvvOldestValue;
  }
  if (SetDataType) Param->SetDataType(Struct->DataFields(Index)->DataType());
  Param->SetValue(MemRecord->GetDataValue(Index, Version));
}

// The handler stands in for the default and is called for a single parameter; it can call
// DefaultAssignCommandParam for those it does not treat specially.
void TBaseSQLDataDriverVx::AssignCommandParam(TBaseSQLCommandVx* Command, TMemoryRecordVx* MemRecord,
                                              TDataValueVersionVx DataValueVersion, TParam* Param) {
  if (FOnAssignCommandParam)
    FOnAssignCommandParam(this, Command, MemRecord, DataValueVersion, Param);
  else
    DefaultAssignCommandParam(Command, MemRecord, DataValueVersion, Param);
}

void TBaseSQLDataDriverVx::DefaultAssignCommandParam(TBaseSQLCommandVx* Command, TMemoryRecordVx* MemRecord,
                                                     TDataValueVersionVx DataValueVersion, TParam* Param) {
  // ParamCheck also decides whether the parameter takes its data type from the field; when it is
  // off, a type set by hand stays.
  AssignParamFromRecordVx(Param, MemRecord, DataValueVersion, Command->ParamCheck());
}

// ---------------------------------------------------------------------------
// TSQLDataDriverVx

TSQLDataDriverVx::TSQLDataDriverVx(TComponent* AOwner) : TBaseSQLDataDriverVx(AOwner) { CreateCommands(); }

// The provider is referred to, not owned. Notifications are withdrawn from the old one and asked
// of the new one, so that Notification can clear the pointer if the provider is destroyed first.
void TSQLDataDriverVx::SetConnectionProvider(TConnectionProviderVx* Value) {
  if (FConnectionProvider == Value) return;
  if (FConnectionProvider) FConnectionProvider->RemoveFreeNotification(this);
  FConnectionProvider = Value;
  if (Value) Value->FreeNotification(this);
}

// This and the next four factories make the commands TSQLCommandVx, the class whose properties are
// published below. They take effect through the CreateCommands call in this class's constructor.
std::unique_ptr<TCustomSQLCommandVx> TSQLDataDriverVx::CreateDeleteCommand() {
  return std::make_unique<TSQLCommandVx>(this);
}
std::unique_ptr<TCustomSQLCommandVx> TSQLDataDriverVx::CreateGetrecCommand() {
  return std::make_unique<TSQLCommandVx>(this);
}
std::unique_ptr<TCustomSQLCommandVx> TSQLDataDriverVx::CreateInsertCommand() {
  return std::make_unique<TSQLCommandVx>(this);
}
std::unique_ptr<TCustomSQLCommandVx> TSQLDataDriverVx::CreateSelectCommand() {
  return std::make_unique<TSQLCommandVx>(this);
}
std::unique_ptr<TCustomSQLCommandVx> TSQLDataDriverVx::CreateUpdateCommand() {
  return std::make_unique<TSQLCommandVx>(this);
}

IConnectionProviderVx* TSQLDataDriverVx::GetConnectionProvider() { return FConnectionProvider; }

void TSQLDataDriverVx::Notification(TComponent* AComponent, TOperation Operation) {
  TBaseSQLDataDriverVx::Notification(AComponent, Operation);
  // From here on the driver works as one without a provider: requests go on to the resolver and
  // the driver's own fallbacks.
  if (Operation == opRemove && AComponent == FConnectionProvider) FConnectionProvider = nullptr;
}

// ---------------------------------------------------------------------------
// Published properties and class registration

VX_ENUM_NAMES(TSpecMacrosUsageVx, smuUseFilterMacroVx, smuFilterAsWhereClauseVx, smuFilterWithANDPrecedingVx,
              smuUseSortOrderMacroVx, smuSortOrderAsOrderByClauseVx, smuSortOrderWithCommaPrecedingVx)
VX_SET_NAME(TSpecMacrosUsagesVx)
VX_ENUM_NAMES(TDynaSQLOptionVx, dsoDynamicSQLInsertVx, dsoDynamicSQLUpdateVx, dsoDynamicSQLDeleteVx)
VX_SET_NAME(TDynaSQLOptionsVx)

VX_PUBLISHED(TSQLCommandVx) {
  using C = TSQLCommandVx;
  Prop("Params", &C::Params, &C::SetParams);
  // A declared default is left out of a saved form, so it must equal the value a new command
  // starts with, or a reloaded form would differ from the saved one.
  Prop("ParamCheck", &C::ParamCheck, &C::SetParamCheck).Default(true);
  Prop("CommandText", &C::CommandText, &C::SetCommandText);
  // Whether the type is saved is asked of each command, as its default depends on its role: a
  // select query for two of them, an update query for the others.
  Prop("CommandType", &C::CommandType, &C::SetCommandType)
      .StoredFn([](TObject* O) { return static_cast<C*>(O)->IsCommandTypeStored(); });
}

VX_PUBLISHED(TSpecMacrosVx) {
  using C = TSpecMacrosVx;
  Prop<String>("FilterMacroName", &C::FilterMacroName, &C::SetFilterMacroName).Stored(&C::IsFilterMacroNameStored);
  Prop<String>("SortOrderMacroName", &C::SortOrderMacroName, &C::SetSortOrderMacroName)
      .Stored(&C::IsSortOrderMacroNameStored);
}

VX_PUBLISHED(TMacroVarsVx) {
  using C = TMacroVarsVx;
  Prop("SpecMacros", &C::SpecMacros, &C::SetSpecMacros);
  // The default has the clause forms for filter and order but neither of the two smuUse options,
  // so FilterTextSupported and OrderByTextSupported answer false until those are added.
  Prop("SpecMacrosUsages", &C::SpecMacrosUsages, &C::SetSpecMacrosUsages)
      .Default(TSpecMacrosUsagesVx{smuFilterAsWhereClauseVx, smuSortOrderAsOrderByClauseVx});
  Prop("Macros", &C::Macros, &C::SetMacros);
}

VX_PUBLISHED(TDynaSQLParamsVx) {
  using C = TDynaSQLParamsVx;
  Prop<String>("KeyFields", &C::KeyFields, &C::SetKeyFields);
  Prop<String>("UpdateFields", &C::UpdateFields, &C::SetUpdateFields);
  Prop<String>("UpdateTable", &C::UpdateTable, &C::SetUpdateTable);
  Prop("SkipUnchangedFields", &C::SkipUnchangedFields, &C::SetSkipUnchangedFields).Default(false);
  // Always saved, whatever its value, so a form does not depend on the default set of options.
  Prop("Options", &C::Options, &C::SetOptions).Stored(true);
}

VX_PUBLISHED(TSQLDataDriverVx) {
  using C = TSQLDataDriverVx;
  // Saved forms refer to properties and events by these names, so renaming one makes existing
  // forms unreadable.
  Prop("DeleteCommand", &C::DeleteCommand, &C::SetDeleteCommand);
  Prop("DeleteSQL", &C::DeleteSQL, &C::SetDeleteSQL);
  Prop("DynaSQLParams", &C::DynaSQLParams, &C::SetDynaSQLParams);
  Prop("GetrecCommand", &C::GetrecCommand, &C::SetGetrecCommand);
  Prop("GetrecSQL", &C::GetrecSQL, &C::SetGetrecSQL);
  Prop("InsertCommand", &C::InsertCommand, &C::SetInsertCommand);
  Prop("InsertSQL", &C::InsertSQL, &C::SetInsertSQL);
  Prop("SelectCommand", &C::SelectCommand, &C::SetSelectCommand);
  Prop("SelectSQL", &C::SelectSQL, &C::SetSelectSQL);
  Prop("UpdateCommand", &C::UpdateCommand, &C::SetUpdateCommand);
  Prop("UpdateSQL", &C::UpdateSQL, &C::SetUpdateSQL);
  Prop("ConnectionProvider", &C::ConnectionProvider, &C::SetConnectionProvider);
  Prop<String>("KeyFields", &C::KeyFields, &C::SetKeyFields);
  Prop("MacroVars", &C::MacroVars, &C::SetMacroVars);
  Prop("ProviderDataSet", &C::ProviderDataSet, &C::SetProviderDataSet);
  Prop("SpecParams", &C::SpecParams, &C::SetSpecParams);
  Event("OnAssignCommandParam", &C::OnAssignCommandParam, &C::SetOnAssignCommandParam);
  Event("OnAssignFieldValue", &C::OnAssignFieldValue, &C::SetOnAssignFieldValue);
  Event("OnBuildDataStruct", &C::OnBuildDataStruct, &C::SetOnBuildDataStruct);
  Event("OnExecuteCommand", &C::OnExecuteCommand, &C::SetOnExecuteCommand);
  Event("OnGetBackUpdatedValues", &C::OnGetBackUpdatedValues, &C::SetOnGetBackUpdatedValues);
  Event("OnProduceDataReader", &C::OnProduceDataReader, &C::SetOnProduceDataReader);
  Event("OnReadRecord", &C::OnReadRecord, &C::SetOnReadRecord);
  Event("OnRefreshRecord", &C::OnRefreshRecord, &C::SetOnRefreshRecord);
  Event("OnUpdateError", &C::OnUpdateError, &C::SetOnUpdateError);
  Event("OnUpdateRecord", &C::OnUpdateRecord, &C::SetOnUpdateRecord);
}

namespace {

// Registers the SQL driver for streaming at start-up, removes it at shut-down.
struct TSQLDataDriverClassRegistrar {
  TSQLDataDriverClassRegistrar() { RegisterClasses({TSQLDataDriverVx::StaticClass()}); }
  ~TSQLDataDriverClassRegistrar() { UnRegisterClasses({TSQLDataDriverVx::StaticClass()}); }
};
// Its lifetime is that of the program, which keeps the class registered by name for as long as
// forms may be read.
const TSQLDataDriverClassRegistrar GSQLDataDriverClassRegistrar;

}  // namespace

}  // namespace vx
