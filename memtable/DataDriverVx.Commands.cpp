// SQL commands, their parameters, the macros of a driver and the settings of
// dynamic SQL.

#include "memtable/DataDriverVx.h"
#include "memtable/DataDriverVxInternal.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

// Keeps the SQL text of a data driver's commands, fills in macros and parameters, runs the result,
// and works out which fields a dynamic update writes. A change to the text informs the driver,
// marks the final text as stale and, in TBaseSQLCommandVx, may parse the parameters anew; the
// final text is formed when next asked for. Commands and macro objects hold a plain pointer to
// their driver and check it for null before use. Dynamic SQL settings choose between a written
// field list and the table's columns from the schema. VarParamsToParams stands apart and loads
// name and value pairs into a parameter list.
VX_IMPLEMENT_CLASS(TCustomSQLCommandVx)
VX_IMPLEMENT_CLASS(TBaseSQLCommandVx)
VX_IMPLEMENT_CLASS(TSQLCommandVx)
VX_IMPLEMENT_CLASS(TSpecMacrosVx)
VX_IMPLEMENT_CLASS(TMacroVarsVx)
VX_IMPLEMENT_CLASS(TDynaSQLParamsVx)

// ---------------------------------------------------------------------------
// TCustomSQLCommandVx

TCustomSQLCommandVx::TCustomSQLCommandVx(TCustomSQLDataDriverVx* ADataDriver)
    : FCommandText(std::make_unique<TStringList>()),
      FDataDriver(ADataDriver),
      FFinalCommandText(std::make_unique<TStringList>()) {
  // Hooks the list itself, so lines edited directly through CommandText are noticed just like a
  // call to SetCommandText.
  FCommandText->SetOnChange([this](TObject* Sender) { CommandTextChanged(Sender); });
}

TCustomSQLCommandVx::~TCustomSQLCommandVx() {
  // No change notifications while the lists go.
  FCommandText->SetOnChange(nullptr);
}

// The default depends on the driver, which may give each of its commands another one; without a
// driver it is a select query. IsCommandTypeStored compares against this result.
TSQLCommandTypeVx TCustomSQLCommandVx::DefaultCommandType() {
  return FDataDriver ? FDataDriver->GetDefaultCommandTypeFor(this) : cthSelectQuery;
}

TStrings* TCustomSQLCommandVx::GetCommandText() { return FCommandText.get(); }

TSQLCommandTypeVx TCustomSQLCommandVx::GetCommandType() { return FCommandType; }

void TCustomSQLCommandVx::CommandTextChanged(TObject*) {
  if (FDataDriver) FDataDriver->CommandTextChanged(this);
  // Only marks the final text, so a run of edits costs one rebuild, at the next
  // GetFinalCommandText.
  FFinalCommandTextObsolete = true;
}

void TCustomSQLCommandVx::CommandTypeChanged() {}

void TCustomSQLCommandVx::SetCommandText(TStrings* Value) { FCommandText->Assign(Value); }

void TCustomSQLCommandVx::SetCommandType(TSQLCommandTypeVx Value) { FCommandType = Value; }

bool TCustomSQLCommandVx::IsCommandTypeStored() { return GetCommandType() != DefaultCommandType(); }

// Offers the command to the driver's connection provider first, then to the default resolver. The
// Processed flag, not the returned number, decides whether the command counts as executed. If
// neither exists, the result is -1, Cursor is null and FExecuted is false.
Integer TCustomSQLCommandVx::Execute(TDataSet*& Cursor, bool& FreeOnEof) {
  Cursor = nullptr;
  Integer Result = -1;
  bool Processed = false;
  FExecuted = false;
  if (FDataDriver) {
    if (IConnectionProviderVx* Provider = FDataDriver->GetConnectionProvider()) {
      // If the provider leaves Processed false, a resolver's result replaces the one obtained
      // here; without a resolver this number is returned, with FExecuted still false.
      Result = Provider->ExecuteCommand(FDataDriver, this, Cursor, FreeOnEof, Processed);
      if (Processed) {
        FExecuted = true;
        return Result;
      }
    }
  }
  if (TSQLDataDriverResolver* Resolver = DefaultSQLDataDriverResolver()) {
    // The resolver is also called for a command without a driver and then receives a null driver.
    Result = Resolver->ExecuteCommand(FDataDriver, this, Cursor, FreeOnEof, Processed);
    FExecuted = Processed;
  }
  return Result;
}

// Null means the command has no parameter list; TBaseSQLCommandVx::Assign tests for this before
// copying.
TParams* TCustomSQLCommandVx::GetParams() { return nullptr; }

// Substitutes in a fixed order: filter, sort order, then the driver's own macros in list order.
// Each pass works on the output of the one before, so a macro name inside the filter value is
// still replaced later, while the filter's name inside a later macro's value stays as text.
void TCustomSQLCommandVx::FormFinalCommandText() {
  FFinalCommandText->Assign(GetCommandText());
  if (FDataDriver) {
    TMacroVarsVx* M = FDataDriver->MacroVars();
    const TSpecMacrosUsagesVx Usages = M->SpecMacrosUsages();
    const bool UseFilter = Usages.Contains(smuUseFilterMacroVx);
    const bool UseSortOrder = Usages.Contains(smuUseSortOrderMacroVx);
    // With no macro in use, the copied lines are left alone and are not joined into one string and
    // split again.
    if (UseFilter || UseSortOrder || M->Macros()->Count() > 0) {
      String Text = FFinalCommandText->Text();
      if (UseFilter)
        Text = TMacroVarsVx::SubstituteMacro(Text, M->SpecMacros()->FilterMacroName(),
                                             M->SpecMacros()->FilterMacroValue());
      if (UseSortOrder)
        Text = TMacroVarsVx::SubstituteMacro(Text, M->SpecMacros()->SortOrderMacroName(),
                                             M->SpecMacros()->SortOrderMacroValue());
      for (Integer i = 0; i < M->Macros()->Count(); ++i) {
        TStringVarVx* Macro = M->Macros()->Items(i);
        Text = TMacroVarsVx::SubstituteMacro(Text, Macro->Name(), Macro->Value());
      }
      FFinalCommandText->SetText(Text);
    }
  }
  FFinalCommandTextObsolete = false;
}

// The returned list belongs to the command and is overwritten by the next rebuild, so edits made
// to it are lost.
TStrings* TCustomSQLCommandVx::GetFinalCommandText() {
  if (FFinalCommandTextObsolete) FormFinalCommandText();
  return FFinalCommandText.get();
}

void TCustomSQLCommandVx::RebuildParams() {}

void TCustomSQLCommandVx::RefreshParams(TMemoryRecordVx*, TDataValueVersionVx) {}

void TCustomSQLCommandVx::SetParams(TParams*) {}

void TCustomSQLCommandVx::Assign(TPersistent* Source) {
  if (auto* C = dynamic_cast<TCustomSQLCommandVx*>(Source)) {
    SetCommandText(C->CommandText());
    SetCommandType(C->CommandType());
  }
}

TPersistent* TCustomSQLCommandVx::GetOwner() { return FDataDriver; }

// ---------------------------------------------------------------------------
// TBaseSQLCommandVx

TBaseSQLCommandVx::TBaseSQLCommandVx(TCustomSQLDataDriverVx* ADataDriver)
    : TCustomSQLCommandVx(ADataDriver), FParams(std::make_unique<TParams>(this)) {}

TBaseSQLCommandVx::~TBaseSQLCommandVx() = default;

// Null both without a driver and with a driver of another class; DefaultRefreshParam then leaves
// the parameter untouched.
TBaseSQLDataDriverVx* TBaseSQLCommandVx::DataDriver() const {
  return dynamic_cast<TBaseSQLDataDriverVx*>(TCustomSQLCommandVx::DataDriver());
}

// The text goes first because setting it may rebuild the parameters. Copying the source's
// parameters afterwards lets its types and values win over the freshly parsed ones. A source
// without a parameter list leaves the parsed result in place.
void TBaseSQLCommandVx::Assign(TPersistent* Source) {
  auto* C = dynamic_cast<TCustomSQLCommandVx*>(Source);
  if (!C) return;
  TCustomSQLCommandVx::Assign(Source);
  if (auto* B = dynamic_cast<TBaseSQLCommandVx*>(Source)) {
    SetParamCheck(B->ParamCheck());
    SetParams(B->Params());
  } else if (TParams* P = C->GetParams()) {
    FParams->Assign(P);
  }
}

void TBaseSQLCommandVx::CommandTextChanged(TObject* Sender) {
  TCustomSQLCommandVx::CommandTextChanged(Sender);
  TCustomSQLDataDriverVx* Driver = TCustomSQLCommandVx::DataDriver();
  // While the driver is being loaded, text arriving from the stream must not replace the
  // parameters.
  if (Driver && Driver->ComponentState().Contains(csReading)) return;
  // At design time the parameters follow the text even with ParamCheck off. Without a driver,
  // ParamCheck alone decides.
  if (FParamCheck || (Driver && Driver->ComponentState().Contains(csDesigning))) RebuildParams();
}

// Parses into a new list while the old one still exists, so values can be carried over by name. If
// :id held 5 and the text now has :id and :name, id keeps 5 and name starts without a value. The
// old list is then destroyed, so TParam pointers taken earlier must not be used after a text
// change.
void TBaseSQLCommandVx::RebuildParams() {
  auto NewParams = std::make_unique<TParams>(this);
  NewParams->ParseSQL(GetCommandText()->Text(), true);
  NewParams->AssignValues(FParams.get());
  FParams = std::move(NewParams);
}

void TBaseSQLCommandVx::RefreshParams(TMemoryRecordVx* MemRecord, TDataValueVersionVx DataValueVersion) {
  for (Integer i = 0; i < FParams->Count(); ++i) {
    TParam* Param = FParams->Items(i);
    // A handler takes the place of the default assignment for every parameter; the two are not
    // combined.
    if (FOnAssignParam)
      FOnAssignParam(this, MemRecord, DataValueVersion, Param);
    else
      DefaultRefreshParam(MemRecord, DataValueVersion, Param);
  }
}

void TBaseSQLCommandVx::DefaultRefreshParam(TMemoryRecordVx* MemRecord, TDataValueVersionVx DataValueVersion,
                                            TParam* Param) {
  if (TBaseSQLDataDriverVx* Driver = DataDriver()) Driver->AssignCommandParam(this, MemRecord, DataValueVersion, Param);
}

void TBaseSQLCommandVx::SetParams(TParams* AParams) {
  // Handing the command its own list does nothing, which spares the list from being assigned to
  // itself.
  if (AParams != FParams.get()) FParams->Assign(AParams);
}

// ---------------------------------------------------------------------------
// Macros

void TSpecMacrosVx::SetFilterMacroValue(const String& Value) {
  FFilterMacroValue = Value;
  // Notifies even if the value is the same as before. The owner may be null, and the value is then
  // just stored.
  if (FMacroVars) FMacroVars->MacrosChanged(this);
}

void TSpecMacrosVx::SetSortOrderMacroValue(const String& Value) {
  FSortOrderMacroValue = Value;
  if (FMacroVars) FMacroVars->MacrosChanged(this);
}

// Copies the macro names only. The current filter and sort values stay with this object, and no
// change is reported.
void TSpecMacrosVx::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TSpecMacrosVx*>(Source)) {
    FFilterMacroName = S->FFilterMacroName;
    FSortOrderMacroName = S->FSortOrderMacroName;
  }
}

TMacroVarsVx::TMacroVarsVx(TCustomSQLDataDriverVx* ADataDriver)
    : FDataDriver(ADataDriver),
      FMacros(std::make_unique<TStringVarsVx>(this)),
      FSpecMacros(std::make_unique<TSpecMacrosVx>(this)) {
  FMacros->SetOnChange([this](TObject* Sender) { MacrosChanged(Sender); });
}

// The handler captures this object, so it is removed before the members are destroyed.
TMacroVarsVx::~TMacroVarsVx() { FMacros->SetOnChange(nullptr); }

void TMacroVarsVx::SetMacros(TStringVarsVx* Value) { FMacros->Assign(Value); }

void TMacroVarsVx::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TMacroVarsVx*>(Source)) {
    // The names and usages are in place before the macro list is assigned, so a change reported by
    // that list finds them already up to date.
    FSpecMacros->Assign(S->SpecMacros());
    FSpecMacrosUsages = S->SpecMacrosUsages();
    FMacros->Assign(S->Macros());
  }
}

void TMacroVarsVx::MacrosChanged(TObject*) {
  if (FDataDriver) FDataDriver->MacrosChanged();
}

// Replaces each occurrence of the name, matching case. With the name %F% and the value a=1, "where
// %F%" becomes "where a=1", while "%F%%" becomes the literal "%F%". The search goes on behind the
// replaced part, so a value that contains its own macro name is not expanded again and cannot
// loop.
String TMacroVarsVx::SubstituteMacro(const String& Text, const String& MacroName, const String& MacroValue) {
  // An empty name would match at every position without moving forward.
  if (MacroName.empty()) return Text;
  String Result;
  Result.reserve(Text.size());
  std::size_t Start = 0;
  for (;;) {
    const std::size_t P = Text.find(MacroName, Start);
    if (P == String::npos) break;
    const std::size_t E = P + MacroName.size();
    if (E < Text.size() && Text[E] == '%') {
      // Escaped: the name stays as written and the extra "%" is dropped.
      Result.append(Text, Start, E - Start);
      Start = E + 1;
    } else {
      Result.append(Text, Start, P - Start);
      Result += MacroValue;
      Start = E;
    }
  }
  // Adds the text behind the last match, or the whole text if there was none. Start is at most the
  // text's size, for which append adds nothing.
  Result.append(Text, Start, String::npos);
  return Result;
}

void TMacroVarsVx::ScanStrForMacros(const String&, TStringList*&) {}

void TMacroVarsVx::ScanAllForMacros(TStringList*& sl) {
  if (!FDataDriver) return;
  for (TCustomSQLCommandVx* C : {FDataDriver->SelectCommand(), FDataDriver->InsertCommand(),
                                 FDataDriver->UpdateCommand(), FDataDriver->DeleteCommand(),
                                 FDataDriver->GetrecCommand()})
    ScanStrForMacros(C->CommandText()->Text(), sl);
}

// ---------------------------------------------------------------------------
// Dynamic SQL settings

void TDynaSQLParamsVx::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TDynaSQLParamsVx*>(Source)) {
    // The settings; the copy keeps its own driver.
    FUpdateTable = S->FUpdateTable;
    FUpdateFields = S->FUpdateFields;
    FKeyFields = S->FKeyFields;
    FSkipUnchangedFields = S->FSkipUnchangedFields;
    FOptions = S->FOptions;
    FUpdateFieldListSource = S->FUpdateFieldListSource;
    return;
  }
  // Any other source goes to the base class, whereas the Assign methods of the commands and macros
  // ignore it.
  TPersistent::Assign(Source);
}

// Either splits the written field list or takes the table's columns that are not keys and also
// occur in the record. With columns ID, Name, Age, the key id, and record fields NAME, ID, Extra,
// the list holds just Name. Without a provider or schema, List keeps whatever it held.
void TDynaSQLParamsVx::GetUpdateFields(TStrings* List, TMemoryRecordVx* MemRec) {
  if (FUpdateFieldListSource == tflsListPropertyVx) {
    datadriver::SplitFieldList(FUpdateFields, List);
    return;
  }
  IConnectionProviderVx* Provider = FDataDriver ? FDataDriver->GetConnectionProvider() : nullptr;
  if (!Provider) return;
  IDatabaseSchemaInfoVx* Schema = Provider->GetDatabaseSchemaInfo();
  if (!Schema) return;
  TStringList Columns;
  Schema->GetFieldNames(FUpdateTable, &Columns);
  TStringList Keys;
  datadriver::SplitFieldList(FKeyFields, &Keys);
  // Walks the columns from the end, so a deletion does not shift those still to be checked. Key
  // names are compared without regard to case.
  for (Integer k = 0; k < Keys.Count(); ++k)
    for (Integer c = Columns.Count() - 1; c >= 0; --c)
      if (SameText(Columns.Strings(c), Keys.Strings(k))) Columns.Delete(c);
  List->Clear();
  TMTDataStructVx* Struct = MemRec->DataStruct();
  for (Integer i = 0; i < Struct->Count(); ++i) {
    const String Name = Struct->DataFields(i)->GetFieldName();
    for (Integer c = 0; c < Columns.Count(); ++c)
      if (SameText(Columns.Strings(c), Name)) {
        // Adds the schema's spelling of the name, in the order of the record's fields.
        List->Add(Columns.Strings(c));
        break;
      }
  }
}

// ---------------------------------------------------------------------------
// Variant parameters

void VarParamsToParams(const Variant& VarParams, TParams* Params) {
  // Expects one flat array of name, value, name, value; null or a value that is not an array
  // leaves the parameters unchanged.
  if (VarIsNull(VarParams) || !VarIsArray(VarParams)) return;
  const Integer Low = VarArrayLowBound(VarParams, 1);
  const Integer High = VarArrayHighBound(VarParams, 1);
  // Leaves for an empty array and for a single element, which cannot form a pair.
  if (High <= Low) return;
  // Counts pairs in a zero-based array: with elements 0 to 3, i is 0 and 1 and reads (0,1) and
  // (2,3). With elements 0 to 4, i = 2 would need element 5, so the last name, having no value, is
  // ignored.
  for (Integer i = Low; i <= High / 2 && 2 * i + 1 <= High; ++i) {
    const String Name = VarToStr(VarParams.GetElement({2 * i}));
    const Variant Value = VarParams.GetElement({2 * i + 1});
    TParam* Param = Params->FindParam(Name);
    // A parameter found by name is reused and just receives the value. A new one takes its type
    // from the value, with string as the fallback.
    if (!Param) {
      TFieldType DataType = VarTypeToDataType(Value.VType());
      if (DataType == ftUnknown) DataType = ftString;
      Param = Params->CreateParam(DataType, Name, ptInputOutput);
    }
    Param->SetValue(Value);
  }
}

}  // namespace vx
