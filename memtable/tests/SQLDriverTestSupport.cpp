/*
 * Runs the statements of a SQL data driver in tests, either against a script or against a real
 * engine connection, and builds the cached records that give rise to them. Both full providers
 * receive a command through DefaultExecuteCommand, log its joined text, set Processed and answer
 * with a cursor or a row count. The recording one looks its answers up by prefix and can raise on
 * demand, while the access one opens or executes a data set on the connection. TChangeStore
 * supplies records as fetched, inserted, modified or deleted, and ErrorText reads back what an
 * update left on such a record.
 */
#include "SQLDriverTestSupport.h"

#include "memtable/MemTableDataVx.h"
#include "platform/access/tests/AccessTestSupport.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/StrUtils.h"

namespace vx::sqltest {

// The unique_ptr holds the data set until the end, so an exception while fields or values are
// added frees it. The caller must free the returned cursor or hand it on with FreeOnEof set.
TDataSet* MakeRowCursor(const std::vector<std::pair<String, Variant>>& Row) {
  auto D = std::make_unique<TRefDataSet>(nullptr);
  std::vector<Variant> Values;
  for (const auto& [Name, Value] : Row) {
    TFieldType T = VarTypeToDataType(Value.VType());
    // A value whose variant type maps to no field type still needs a definite column, so it is
    // declared as an integer.
    if (T == ftUnknown) T = ftInteger;
    D->FieldDefs()->Add(Name, T, T == ftString ? 40 : 0);
    Values.push_back(Value);
  }
  D->AddRecordValues(Values);
  D->Open();
  return D.release();
}

String Joined(TStrings* Lines) {
  String R;
  for (Integer i = 0; i < Lines->Count(); ++i) {
    // The separator goes before each line but the first, so the lines "update T" and " set A = 1"
    // give "update T / set A = 1", and an empty list gives an empty string.
    if (i) R += " / ";
    R += Trim(Lines->Strings(i));
  }
  return R;
}

String ErrorText(TMemoryRecordVx* R) {
  return R->UpdateError() && R->UpdateError()->ExceptionObject() ? R->UpdateError()->ExceptionObject()->Message()
                                                                 : String("(no error)");
}

// ---------------------------------------------------------------------------
// TRecordingProviderVx

Integer TRecordingProviderVx::DefaultExecuteCommand(TCustomSQLDataDriverVx*, TCustomSQLCommandVx* Command,
                                                    TDataSet*& Cursor, bool& FreeOnEof, bool& Processed) {
  // Answers and FailOn are both matched against this joined text, so a pattern that spans two
  // lines has to contain " / ".
  const String Text = Joined(Command->FinalCommandText());
  Log.push_back(Text);
  std::vector<std::pair<String, Variant>> Params;
  if (TParams* P = Command->GetParams())
    for (Integer i = 0; i < P->Count(); ++i) Params.emplace_back(P->Items(i)->Name(), P->Items(i)->Value());
  ParamLog.push_back(Params);
  Processed = true;
  // The text and the parameters are logged before this point, so a statement that fails by script
  // still shows up in Log and ParamLog.
  if (!FailOn.empty() && Text.find(FailOn) != String::npos) throw EDatabaseError("scripted failure: " + FailOn);
  // The first matching prefix wins, so a longer prefix has to stand before a shorter one that it
  // starts with.
  for (const auto& [Prefix, Row] : Answers)
    if (Text.rfind(Prefix, 0) == 0) {
      Cursor = MakeRowCursor(Row);
      FreeOnEof = true;
      return -1;
    }
  // A select without a scripted answer returns -1 and leaves Cursor as the caller passed it; any
  // other command reports RowsChanged.
  return Command->CommandType() == cthSelectQuery ? -1 : RowsChanged;
}

void TRecordingProviderVx::StartTransaction() {
  Log.push_back("START");
  FInTransaction = true;
}

void TRecordingProviderVx::Commit() {
  Log.push_back("COMMIT");
  // The failure comes before the flag is cleared, so InTransaction still returns true and a
  // rollback can follow.
  if (FailCommit) throw EDatabaseError("scripted commit failure");
  FInTransaction = false;
}

void TRecordingProviderVx::Rollback() {
  Log.push_back("ROLLBACK");
  FInTransaction = false;
}

std::vector<String> TRecordingProviderVx::Statements() const {
  std::vector<String> R;
  // Plain steps are compared whole and savepoint steps by prefix, since those carry a name:
  // "ROLLBACK TO S1" is not equal to "ROLLBACK" and needs its own test.
  for (const String& S : Log)
    if (S != "START" && S != "COMMIT" && S != "ROLLBACK" && S.rfind("SAVEPOINT ", 0) != 0 &&
        S.rfind("RELEASE ", 0) != 0 && S.rfind("ROLLBACK TO ", 0) != 0)
      R.push_back(S);
  return R;
}

// ---------------------------------------------------------------------------
// TAccessProviderVx

namespace {

bool HasReturning(const String& SQL) { return UpperCase(SQL).find(" RETURNING ") != String::npos; }

}  // namespace

Integer TAccessProviderVx::DefaultExecuteCommand(TCustomSQLDataDriverVx*, TCustomSQLCommandVx* Command,
                                                 TDataSet*& Cursor, bool& FreeOnEof, bool& Processed) {
  const String SQL = Command->FinalCommandText()->Text();
  Log.push_back(Joined(Command->FinalCommandText()));
  auto D = std::make_unique<test::TTestDataSet>(FConnection, false);
  D->SetCommandText(SQL);
  if (TParams* P = Command->GetParams()) D->Params()->AssignValues(P);
  Processed = true;
  Integer Rows = -1;
  const bool Select = Command->CommandType() == cthSelectQuery;
  // HasReturning looks for the word between two blanks. Line breaks become blanks and the text is
  // padded at both ends, so a clause that starts a new line is found too.
  if (Select || HasReturning(" " + ReplaceStr(ReplaceStr(SQL, "\r", " "), "\n", " ") + " ")) {
    D->Open();
    if (!Select) Rows = static_cast<Integer>(D->RowsAffected());
    // Until here the unique_ptr frees the data set if Open raises. From here the cursor belongs to
    // the driver, which FreeOnEof tells to free it.
    Cursor = D.release();
    FreeOnEof = true;
  } else {
    D->ExecSQL();
    Rows = static_cast<Integer>(D->RowsAffected());
  }
  // The row count is already taken, so statements that the callback runs on the same connection do
  // not change the result. A statement that raised does not get here.
  if (AfterExecute) AfterExecute(SQL);
  return Rows;
}

void TAccessProviderVx::GetFieldNames(const String& TableName, TStrings* FieldNames) {
  FieldNames->Clear();
  for (const TEngineTableColumn& C : FConnection->TableColumns(TableName)) FieldNames->Add(C.Column.Name);
}

// ---------------------------------------------------------------------------
// TChangeStore

TChangeStore::TChangeStore(std::initializer_list<std::pair<String, TFieldType>> Fields) {
  for (const auto& [Name, Type] : Fields) {
    TMTDataFieldVx* F = Store->DataStruct()->BuildDataFieldForDef(Name, Type, Type == ftString ? 40 : 0, 0);
    (void)F;
  }
  // Updates are cached from here on, before a test adds its first record, so that later changes
  // are kept as pending ones.
  List()->SetCachedUpdates(true);
}

TMemoryRecordVx* TChangeStore::Fetched(std::initializer_list<Variant> Values) {
  std::unique_ptr<TMemoryRecordVx> R = List()->NewRecord();
  Integer I = 0;
  // Values go in by position, in the order in which the constructor was given the fields.
  for (const Variant& V : Values) R->SetDataValue(I++, dvvValueVx, V);
  // The pointer is taken before the move, because the list owns the record afterwards and R is
  // empty.
  TMemoryRecordVx* P = R.get();
  List()->FetchRecord(std::move(R));
  return P;
}

TMemoryRecordVx* TChangeStore::Inserted(std::initializer_list<Variant> Values) {
  std::unique_ptr<TMemoryRecordVx> R = List()->NewRecord();
  Integer I = 0;
  for (const Variant& V : Values) R->SetDataValue(I++, dvvValueVx, V);
  TMemoryRecordVx* P = R.get();
  List()->AddRecord(std::move(R));
  return P;
}

void TChangeStore::Modify(TMemoryRecordVx* Rec, const String& Field, const Variant& Value) {
  Rec->Edit();
  Rec->SetDataValues(Field, dvvValueVx, Value);
  Rec->Post();
}

// The list deletes by position, so the index is asked of the record at this moment and not
// remembered from earlier.
void TChangeStore::Delete(TMemoryRecordVx* Rec) { List()->DeleteRecord(Rec->Index()); }

Variant TChangeStore::Value(TMemoryRecordVx* Rec, const String& Field) const {
  return Rec->GetDataValues(Field, dvvValueVx);
}

}  // namespace vx::sqltest
