/*
 * Runs SQL through an engine connection and holds the whole result in memory, so browsing needs no
 * open cursor. Opening goes from ExecuteCommand through DescribeColumns, which fills FSlots and
 * the field definitions, to DecideEditing, which sets FUpdateTable and FKeyFields if the result
 * can be edited, and only then are the rows stored. Post and Delete build one statement from
 * FSlots, and RunRowStatement runs it before the stored record changes. FUpdateTable doubles as
 * the editable flag: while it is empty, both raise.
 */
#include "platform/access/AccessDataSet.h"

#include <algorithm>

#include "platform/access/AccessConnection.h"
#include "platform/db/DBConsts.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

VX_IMPLEMENT_CLASS(TAccessDataSet)

namespace {

constexpr const char* SNoResultSet = "The command returns no result set";
constexpr const char* SRowNotFound = "Record not found or changed by another user";
constexpr const char* SRowAmbiguous = "The update hit more than one record";

// Two field values are the same when both are Null or their engine text is.
bool SameFieldValue(const Variant& A, const Variant& B, TFieldType T) {
  // A Null against a value counts as a change, so clearing a field is written to the table.
  if (VarIsNullOrEmpty(A) || VarIsNullOrEmpty(B)) return VarIsNullOrEmpty(A) == VarIsNullOrEmpty(B);
  return EngineValueToText(A, T) == EngineValueToText(B, T);
}

}  // namespace

TAccessDataSet::TAccessDataSet(TComponent* AOwner) : TRefDataSet(AOwner), FParams(std::make_unique<TParams>(this)) {}

TAccessDataSet::~TAccessDataSet() { Close(); }

void TAccessDataSet::SetCommandText(const String& Value) {
  if (Value == FCommandText) return;
  // The rows held belong to the old text, so the data set closes before the text changes.
  if (Active()) Close();
  FCommandText = Value;
  if (FParamCheck) DeriveParams(Value);
}

void TAccessDataSet::DeriveParams(const String& SQL) {
  const TSQLParamScan Scan = ScanSQLParams(SQL, epsPositional);
  auto Fresh = std::make_unique<TParams>(this);
  for (const String& Name : Scan.Names) {
    TParam* P = Fresh->CreateParam(ftUnknown, Name, ptInput);
    if (TParam* Old = FParams->FindParam(Name)) P->Assign(Old);
  }
  // The new list is copied into the existing TParams instead of replacing it, so a pointer
  // obtained from Params() stays valid.
  FParams->Assign(Fresh.get());
}

void TAccessDataSet::BindParams(const String& SQL, TSQLParamScan& Scan, std::vector<TEngineParam>& Values) {
  TEngineConnection* C = EngineConnection();
  if (!FParamCheck) {
    // The text passes untouched; the engine sees no markers of ours.
    Scan = TSQLParamScan{SQL, {}, {}};
    return;
  }
  Scan = ScanSQLParams(SQL, C->ParamStyle());
  Values.clear();
  for (const String& Name : Scan.Names) {
    // One value goes in for each name the scan lists, in its order, because the engine receives
    // values by position and not by name.
    TParam* P = FParams->ParamByName(Name);
    Values.push_back(TEngineParam{P->Value(), P->DataType(), P->ParamType() == ptOutput || P->ParamType() == ptResult,
                                  P->ParamType() == ptInputOutput, P->Name()});
  }
}

void TAccessDataSet::ExecuteCommand(const String& SQL, bool& HasRows, std::unique_ptr<TEngineStatement>& Statement) {
  TSQLParamScan Scan;
  std::vector<TEngineParam> Values;
  BindParams(SQL, Scan, Values);
  Statement = EngineConnection()->ExecuteScanned(Scan, Values, HasRows);
}

void TAccessDataSet::ReturnOutputs(TEngineStatement& Statement, bool HasRows) {
  if (!HasRows) return;
  std::vector<Variant> Row;
  const bool Got = Statement.Fetch(Row);
  if (Got) {
    const auto& Cols = Statement.Columns();
    for (std::size_t i = 0; i < Cols.size(); ++i) {
      TParam* P = FParams->FindParam(Cols[i].Name);
      if (!P) P = FParams->CreateParam(Cols[i].DataType, Cols[i].Name, ptOutput);
      // Parameters derived from the text are ptInput, so a returned column of the same name leaves
      // their value alone. Only a column that matches no parameter gets a new ptOutput one.
      if (P->ParamType() == ptInput || P->ParamType() == ptUnknown) continue;
      if (P->DataType() == ftUnknown) P->SetDataType(Cols[i].DataType);
      P->SetValue(Row[i]);
    }
  }
  // The rest is read so that the engine completes the command.
  std::vector<Variant> Rest;
  while (Statement.Fetch(Rest)) {
  }
}

void TAccessDataSet::ExecSQL() {
  if (Active()) Close();
  bool HasRows = false;
  std::unique_ptr<TEngineStatement> S;
  ExecuteCommand(CommandSQL(), HasRows, S);
  ReturnOutputs(*S, HasRows);
  // The count is asked for after ReturnOutputs has read the remaining rows, when the command is
  // complete.
  FRowsAffected = S->RowsAffected();
}

void TAccessDataSet::ExecStoredProc(const String& Name) {
  if (Active()) Close();
  TEngineConnection* C = EngineConnection();
  // The name is put in double quotes so that one with spaces still scans as a single marker: a
  // parameter named Start Date becomes :"Start Date".
  const auto Marker = [](const TParam* P) {
    String Quoted = ":\"";
    for (char Ch : P->Name())
      if (Ch != '"') Quoted += Ch;
    return Quoted + "\"";
  };
  std::vector<String> Markers;
  String ResultMarker;
  for (Integer i = 0; i < FParams->Count(); ++i) {
    TParam* P = FParams->Items(i);
    if (P->ParamType() == ptResult && ResultMarker.empty()) ResultMarker = Marker(P);
    // Outputs take no place in the argument list; their values come back as a row. The first
    // ptResult parameter also turns the call into a function call.
    if (P->ParamType() == ptOutput || P->ParamType() == ptResult) continue;
    Markers.push_back(Marker(P));
  }
  const String Object = AccessObjectName(C, Name);
  const String SQL = ResultMarker.empty() ? C->ProcedureCallSQL(Object, Markers)
                                          : C->FunctionCallSQL(Object, Markers, ResultMarker);
  bool HasRows = false;
  std::unique_ptr<TEngineStatement> S;
  {
    // The SQL built above has markers of its own. With FParamCheck off, BindParams would pass them
    // through unbound, so checking is on for this call and the setting returns afterwards.
    TScopedFlag Checking(FParamCheck);
    ExecuteCommand(SQL, HasRows, S);
  }
  ReturnOutputs(*S, HasRows);
  FRowsAffected = S->RowsAffected();
}

// ---------------------------------------------------------------- opening

void TAccessDataSet::DescribeColumns(const std::vector<TEngineColumn>& Columns) {
  FieldDefs()->Clear();
  FSlots.clear();
  for (const TEngineColumn& Col : Columns) {
    String Name = Col.Name.empty() ? String("COLUMN") : Col.Name;
    // A repeated name ("SELECT a.ID, b.ID") gets a number, as fields need unique names.
    const String Base = Name;
    // Columns ID, ID_1, ID become ID, ID_1, ID_2: the loop goes on past a number that is already
    // taken.
    for (int n = 1; FieldDefs()->IndexOf(Name) >= 0; ++n) Name = Base + "_" + std::to_string(n);
    TFieldType T = Col.DataType == ftUnknown ? ftString : Col.DataType;
    if (T == ftDateTime && TimeStampFields()) T = ftTimeStamp;
    TFieldDef* D = FieldDefs()->AddFieldDef();
    D->SetName(Name);
    D->SetDataType(T);
    if (T == ftString || T == ftFixedChar || T == ftBCD || T == ftFMTBcd || T == ftBytes || T == ftVarBytes)
      D->SetSize(T == ftString && Col.Size <= 0 ? 255 : Col.Size);
    if (T == ftBCD || T == ftFMTBcd) D->SetPrecision(Col.Precision);
    D->SetRequired(Col.Required);
    TColumnSlot S{Col, Name};
    // The slot keeps the type the field got, not the engine's, since InternalOpen and the row
    // statements choose their conversions by it.
    S.Column.DataType = T;
    FSlots.push_back(S);
  }
}

void TAccessDataSet::DecideEditing(TEngineConnection* C) {
  FUpdateTable.clear();
  FKeyFields.clear();
  IndexDefs()->Clear();
  if (FSlots.empty()) return;
  const String Table = FSlots[0].Column.BaseTable;
  if (Table.empty()) return;
  // One column from another table, or one computed by an expression, makes the whole result
  // read-only.
  for (const TColumnSlot& S : FSlots)
    if (!SameText(S.Column.BaseTable, Table) || S.Column.BaseColumn.empty()) return;
  const std::vector<String> Key = C->PrimaryKey(Table);
  if (Key.empty()) return;
  std::vector<String> KeyFields;
  for (const String& K : Key) {
    auto It = std::find_if(FSlots.begin(), FSlots.end(),
                           [&](const TColumnSlot& S) { return SameText(S.Column.BaseColumn, K); });
    // A key column absent from the result leaves rows that cannot be told apart, so editing stays
    // off.
    if (It == FSlots.end()) return;
    KeyFields.push_back(It->FieldName);
  }
  String Fields;
  for (const String& F : KeyFields) Fields += (Fields.empty() ? "" : ";") + F;
  // The index definition is added even if the component forbids editing, so a read-only result
  // still shows its key. A key of two columns gives "ORDER_ID;LINE_NO".
  IndexDefs()->Add("PRIMARY", Fields, TIndexOptions{ixPrimary, ixUnique});
  if (!AllowsEditing()) return;
  FUpdateTable = Table;
  FKeyFields = KeyFields;
}

void TAccessDataSet::InternalInitFieldDefs() {
  // The inherited InternalOpen may ask for the definitions again. FOpening stops that from running
  // the command a second time.
  if (FOpening || IsCursorOpen()) return;
  // Field definitions of a closed data set: the command runs and its
  // description is kept; its rows are not.
  OpenStatement();
}

std::unique_ptr<TEngineStatement> TAccessDataSet::OpenStatement() {
  bool HasRows = false;
  std::unique_ptr<TEngineStatement> S;
  ExecuteCommand(CommandSQL(), HasRows, S);
  // Raising here releases the statement and leaves the previous field definitions as they were.
  if (!HasRows) DatabaseError(SNoResultSet, this);
  DescribeColumns(S->Columns());
  DecideEditing(EngineConnection());
  return S;
}

void TAccessDataSet::InternalOpen() {
  EmptyDataSet();
  std::unique_ptr<TEngineStatement> S = OpenStatement();
  std::vector<Variant> Row;
  while (S->Fetch(Row)) {
    // DescribeColumns may have declared a date and time column as ftTimeStamp, so its values are
    // converted to match the field. This needs FSlots, which OpenStatement has just filled.
    for (std::size_t i = 0; i < Row.size() && i < FSlots.size(); ++i)
      if (FSlots[i].Column.DataType == ftTimeStamp && !VarIsNullOrEmpty(Row[i]) && !VarIsSQLTimeStamp(Row[i]))
        Row[i] = VarSQLTimeStampCreate(Row[i].AsDateTime());
    AddRecordValues(Row);
  }
  FRowsAffected = S->RowsAffected();
  FOpening = true;
  TScopeGuard Restore([&] { FOpening = false; });
  TRefDataSet::InternalOpen();
}

void TAccessDataSet::InternalClose() {
  TRefDataSet::InternalClose();
  // Only the edit target is dropped. FSlots stays, so ResultColumns still describes the last
  // result.
  FUpdateTable.clear();
  FKeyFields.clear();
}

std::vector<TEngineColumn> TAccessDataSet::ResultColumns() const {
  std::vector<TEngineColumn> R;
  for (const TColumnSlot& S : FSlots) R.push_back(S.Column);
  return R;
}

String TAccessDataSet::PSGetKeyFields() const {
  String R;
  for (const String& F : FKeyFields) R += (R.empty() ? "" : ";") + F;
  return R.empty() ? TRefDataSet::PSGetKeyFields() : R;
}

// ---------------------------------------------------------------- editing

String TAccessDataSet::WhereClause(TEngineConnection* C, std::vector<TEngineParam>& Values) {
  String W;
  for (const TColumnSlot& S : FSlots) {
    const bool IsKey = std::any_of(FKeyFields.begin(), FKeyFields.end(),
                                   [&](const String& K) { return SameText(K, S.FieldName); });
    // Besides the key, every comparable column must still hold what was
    // read: a row changed behind the data set is not overwritten.
    // BLOBs are left out, the OLE ones excepted.
    const TFieldType T = S.Column.DataType;
    if (!IsKey && IsBlobFieldType(T) && T != ftParadoxOle && T != ftDBaseOle) continue;
    TField* F = FindField(S.FieldName);
    if (!F) continue;
    // Numbering goes on from the values already present: after a SET with :o0 and :o1, the first
    // condition is :o2.
    const String Marker = ":o" + std::to_string(Values.size());
    // The comparison has to be null-safe, because "col = NULL" is never true in SQL and a row
    // holding a Null would not be found.
    W += (W.empty() ? "" : " AND ") + C->NullSafeEqual(C->QuoteIdentifier(S.Column.BaseColumn), Marker);
    Values.push_back(TEngineParam{F->OldValue(), S.Column.DataType, false});
  }
  return W;
}

void TAccessDataSet::RunRowStatement(const String& SQL, const std::vector<TEngineParam>& Values, bool ReadBack) {
  TEngineConnection* C = EngineConnection();
  const TSQLParamScan Scan = ScanSQLParams(SQL, C->ParamStyle());
  // The markers are numbered in the order Values were made.
  std::vector<TEngineParam> ByName;
  for (const String& Name : Scan.Names) {
    // Names look like "o2"; the digits are the index into Values, and at() raises if there is no
    // such value.
    const std::size_t Ix = static_cast<std::size_t>(std::stoi(Name.substr(1)));
    ByName.push_back(Values.at(Ix));
  }
  // Inside the caller's explicit transaction a savepoint limits the undo to this statement and
  // keeps the caller's earlier work.
  const bool Own = !C->InTransaction();
  static const String Guard = "vx_row";
  if (Own)
    C->StartTransaction();
  else
    C->Savepoint(Guard);
  try {
    bool HasRows = false;
    auto S = C->ExecuteScanned(Scan, ByName, HasRows);
    std::vector<std::vector<Variant>> Rows;
    std::vector<Variant> Row;
    while (HasRows && S->Fetch(Row)) Rows.push_back(Row);
    // With RETURNING the rows handed back are counted; otherwise the engine's own count is used.
    Int64 Count = HasRows ? static_cast<Int64>(Rows.size()) : S->RowsAffected();
    if (Count == 0) DatabaseError(SRowNotFound, this);
    if (Count > 1) DatabaseError(SRowAmbiguous, this);
    if (ReadBack && !Rows.empty()) {
      const auto& Cols = S->Columns();
      // Returned columns are matched by base column, not by field name, so a column selected under
      // an alias is refreshed too, as is each further field that shows the same column.
      for (std::size_t i = 0; i < Cols.size(); ++i)
        for (const TColumnSlot& Slot : FSlots)
          if (SameText(Slot.Column.BaseColumn, Cols[i].Name))
            if (TField* F = FindField(Slot.FieldName)) {
              Variant V = Rows[0][i];
              if (Slot.Column.DataType == ftTimeStamp && !VarIsNullOrEmpty(V) && !VarIsSQLTimeStamp(V))
                V = VarSQLTimeStampCreate(V.AsDateTime());
              SetFieldData(F, V);
            }
    }
    if (Own)
      C->Commit();
    else
      C->ReleaseSavepoint(Guard);
    FRowsAffected = Count;
  } catch (...) {
    try {
      if (Own) {
        // A failed commit may or may not have ended the transaction, so its state is checked
        // before rolling back.
        if (C->InTransaction()) C->Rollback();
      } else {
        C->RollbackToSavepoint(Guard);
        C->ReleaseSavepoint(Guard);
      }
    } catch (...) {
      // The statement's own error is the one to report.
    }
    throw;
  }
}

void TAccessDataSet::InternalPost() {
  if (FUpdateTable.empty()) DatabaseError(SDataSetReadOnly, this);
  CheckRequiredFields();
  TEngineConnection* C = EngineConnection();
  std::vector<TEngineParam> Values;
  String Returning;
  // Every column is asked back, so defaults, generated keys and trigger changes reach the fields
  // without a second query.
  if (C->SupportsReturning())
    for (const TColumnSlot& S : FSlots)
      Returning += (Returning.empty() ? " RETURNING " : ", ") + C->QuoteIdentifier(S.Column.BaseColumn);
  String SQL;
  if (State() == dsEdit) {
    String Set;
    for (const TColumnSlot& S : FSlots) {
      TField* F = FindField(S.FieldName);
      // Only changed columns are set. If none changed, no statement is sent and the post just
      // completes locally.
      if (!F || SameFieldValue(F->Value(), F->OldValue(), S.Column.DataType)) continue;
      const String Marker = ":o" + std::to_string(Values.size());
      Set += (Set.empty() ? "" : ", ") + C->QuoteIdentifier(S.Column.BaseColumn) + " = " + Marker;
      Values.push_back(TEngineParam{F->Value(), S.Column.DataType, false});
    }
    if (!Set.empty()) {
      // Set is finished before WhereClause adds to Values, which keeps the marker numbers in step
      // with the values.
      SQL = "UPDATE " + C->QuoteIdentifier(FUpdateTable) + " SET " + Set + " WHERE " + WhereClause(C, Values) + Returning;
      RunRowStatement(SQL, Values, true);
    }
  } else {
    String Cols, Marks;
    for (const TColumnSlot& S : FSlots) {
      TField* F = FindField(S.FieldName);
      // A column left empty takes the table's default or the server's value.
      if (!F || F->IsNull()) continue;
      const String Marker = ":o" + std::to_string(Values.size());
      Cols += (Cols.empty() ? "" : ", ") + C->QuoteIdentifier(S.Column.BaseColumn);
      Marks += (Marks.empty() ? "" : ", ") + Marker;
      Values.push_back(TEngineParam{F->Value(), S.Column.DataType, false});
    }
    // With every field empty there is no column list to write, hence the DEFAULT VALUES form.
    SQL = "INSERT INTO " + C->QuoteIdentifier(FUpdateTable) +
          (Cols.empty() ? String(" DEFAULT VALUES") : " (" + Cols + ") VALUES (" + Marks + ")") + Returning;
    RunRowStatement(SQL, Values, true);
  }
  // The stored record is updated last: if the statement raised, this is not reached and the old
  // record remains.
  TRefDataSet::InternalPost();
}

void TAccessDataSet::InternalDelete() {
  if (FUpdateTable.empty()) DatabaseError(SDataSetReadOnly, this);
  TEngineConnection* C = EngineConnection();
  std::vector<TEngineParam> Values;
  // Old values are those of the record as read, which the buffer holds in browse mode.
  const String SQL = "DELETE FROM " + C->QuoteIdentifier(FUpdateTable) + " WHERE " + WhereClause(C, Values);
  RunRowStatement(SQL, Values, false);
  TRefDataSet::InternalDelete();
}

}  // namespace vx
