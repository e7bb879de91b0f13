// Server-specific operations: how each server type applies a record and
// reads generated keys back, and the registry of server types.

#include "memtable/DataDriverVx.h"
#include "memtable/DataDriverVxInternal.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

// Applies records for the different server types and fills in keys that the server generates.
// UpdateRecord may fetch a key before the insert goes out, and GetBackUpdatedValues may read one
// once the statement has run; both fetch it through ServiceQueryValue and store it with
// SetDataValues. The driver's spec parameters name the sequence or generator and the target field,
// and without them no key is written. A static registrar builds the shared ANSI object and the
// registry of types during static initialization and takes both down at exit.
VX_IMPLEMENT_CLASS(TServerSpecOperationsVx)
VX_IMPLEMENT_CLASS(TOracleSpecOperationsVx)
VX_IMPLEMENT_CLASS(TMSSQLSpecOperationsVx)
VX_IMPLEMENT_CLASS(TInterbaseSpecOperationsVx)
VX_IMPLEMENT_CLASS(TInfromixSpecOperationsVx)
VX_IMPLEMENT_CLASS(TDB2SpecOperationsVx)
VX_IMPLEMENT_CLASS(TSybaseSpecOperationsVx)
VX_IMPLEMENT_CLASS(TMSAccessSpecOperationsVx)

inline constexpr const char* SServiceQueryNoValueVx = "The service query gave no value: %s";

// ---------------------------------------------------------------------------
// The shared ANSI object and the server types

namespace {

// The slot is a function-local static, so it exists whenever it is first asked for. The
// registrar's constructor calls this, so the slot is complete before the registrar is and is
// destroyed after it.
std::unique_ptr<TServerSpecOperationsVx>& AnsiOperationsSlot() {
  static std::unique_ptr<TServerSpecOperationsVx> Slot;
  return Slot;
}

}  // namespace

// The slot keeps ownership, so callers must not delete the result. It is null before the registrar
// has run and again after its destructor.
TServerSpecOperationsVx* AnsiServerSpecOperations() { return AnsiOperationsSlot().get(); }

namespace {

// Fills the registry and the shared ANSI object at start-up, empties them at
// shut-down.
struct TServerTypesRegistrar {
  // RegisterServerType throws on a repeated name, and an exception leaving static initialization
  // ends the process, so each type here needs a name of its own.
  TServerTypesRegistrar() {
    AnsiOperationsSlot() = std::make_unique<TServerSpecOperationsVx>();
    RegisterServerType<TServerSpecOperationsVx>();
    RegisterServerType<TOracleSpecOperationsVx>();
    RegisterServerType<TMSSQLSpecOperationsVx>();
    RegisterServerType<TInterbaseSpecOperationsVx>();
    RegisterServerType<TInfromixSpecOperationsVx>();
    RegisterServerType<TDB2SpecOperationsVx>();
    RegisterServerType<TSybaseSpecOperationsVx>();
    RegisterServerType<TMSAccessSpecOperationsVx>();
  }
  ~TServerTypesRegistrar() {
    AnsiOperationsSlot().reset();
    ClearServerTypes();
  }
};
const TServerTypesRegistrar GServerTypesRegistrar;

// The value a sequence or generator gives before an insert, written into
// the record's field (both named by spec parameters); true when written.
bool PromoteKeyBeforeInsert(TCustomSQLDataDriverVx* Driver, TMemoryRecordVx* MemRec, const String& NameParam,
                            const String& FieldParam, const String& Template, bool WithStep) {
  // Stays empty when the name parameter is not set, since no query is run then; the test below
  // uses this to tell "nothing fetched" from a fetched value.
  Variant Value;
  const String Name = Driver->SpecParamValue(NameParam);
  if (!Name.empty()) {
    // The template must match WithStep: %s alone without a step, %s and %d with one. A generator
    // name that goes in as GEN_A gives "SELECT GEN_ID(GEN_A, 1) FROM RDB$DATABASE", which advances
    // the generator by one and returns the new value.
    const String Statement = WithStep ? Format(Template, {SQLIdentifierVx(Name), 1}) : Format(Template, {SQLIdentifierVx(Name)});
    Value = TServerSpecOperationsVx::ServiceQueryValue(Driver, Statement);
  }
  const String Field = TServerSpecOperationsVx::SpecField(Driver, MemRec, FieldParam);
  if (VarIsEmpty(Value) || Field.empty()) return false;
  MemRec->SetDataValues(Field, dvvValueVx, Value);
  return true;
}

// The identity value of the statement just run, into "AUTO_INCREMENT_FIELD".
void ReadIdentityAfterInsert(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command, const String& Statement) {
  // Updates and deletes create no identity value; asking after one of them would overwrite the
  // record's key with that of some earlier insert.
  if (MemRec->UpdateStatus() != usInserted) return;
  TCustomSQLDataDriverVx* Driver = Command->DataDriver();
  const String Field = Driver->SpecParamValue("AUTO_INCREMENT_FIELD");
  if (Field.empty()) return;
  MemRec->SetDataValues(Field, dvvValueVx, TServerSpecOperationsVx::ServiceQueryValue(Driver, Statement));
}

}  // namespace

// ---------------------------------------------------------------------------
// TServerSpecOperationsVx

Integer TServerSpecOperationsVx::UpdateRecord(TCustomSQLDataDriverVx* SQLDataDriver, TMemTableDataVx* MemTableData,
                                              TMemoryRecordVx* MemRec) {
  return SQLDataDriver->DoUpdateRecord(MemTableData, MemRec);
}

void TServerSpecOperationsVx::GetBackUpdatedValues(TMemoryRecordVx*, TCustomSQLCommandVx*, TDataSet*) {}

// Runs one statement on the driver's service command and returns the first column of its first
// row. No cursor, no row or no column throws; a NULL in that column is returned as the value and
// does not throw.
Variant TServerSpecOperationsVx::ServiceQueryValue(TCustomSQLDataDriverVx* Driver, const String& Statement) {
  TCustomSQLCommandVx* C = Driver->ServiceCommand();
  TStringList Text;
  Text.Add(Statement);
  C->SetCommandText(&Text);
  C->SetCommandType(cthSelectQuery);
  // The statement arrives as finished text with its names already formatted in, so the parameter
  // list is emptied and handed back to the command before it runs.
  if (TParams* Params = C->GetParams()) {
    Params->Clear();
    C->SetParams(Params);
  }
  datadriver::TCursorGuard Result;
  C->Execute(Result.Cursor, Result.FreeOnEof);
  TDataSet* Cursor = Result.Cursor;
  // Execute may hand back a cursor that is not open yet; it has to be active before its rows are
  // tested.
  if (Cursor && !Cursor->Active()) Cursor->Open();
  if (!Cursor || Cursor->IsEmpty() || Cursor->FieldCount() == 0)
    throw Exception(Format(SServiceQueryNoValueVx, {Statement}));
  return Cursor->Fields()->Fields(0)->Value();
}

// An unset parameter and a field that the record's structure does not have give the same answer,
// an empty string, so callers need just one test.
String TServerSpecOperationsVx::SpecField(TCustomSQLDataDriverVx* Driver, TMemoryRecordVx* MemRec,
                                          const String& ParamName) {
  const String Field = Driver->SpecParamValue(ParamName);
  return !Field.empty() && MemRec->DataStruct()->FindField(Field) ? Field : String();
}

// ---------------------------------------------------------------------------
// Server classes

Integer TOracleSpecOperationsVx::UpdateRecord(TCustomSQLDataDriverVx* SQLDataDriver, TMemTableDataVx* MemTableData,
                                              TMemoryRecordVx* MemRec) {
  // NEXTVAL: CURRVAL would repeat the session's last value, not give a new key.
  if (MemRec->UpdateStatus() == usInserted)
    PromoteKeyBeforeInsert(SQLDataDriver, MemRec, "SEQUENCE", "SEQUENCE_FIELD", "SELECT %s.NEXTVAL FROM dual", false);
  // The key must be in the record by now, because this call sends the record's values to the
  // server.
  return TServerSpecOperationsVx::UpdateRecord(SQLDataDriver, MemTableData, MemRec);
}

void TMSSQLSpecOperationsVx::GetBackUpdatedValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command, TDataSet*) {
  // @@IDENTITY is kept per connection, so the answer has meaning just on the connection that ran
  // the insert.
  ReadIdentityAfterInsert(MemRec, Command, "SELECT @@IDENTITY");
}

void TMSAccessSpecOperationsVx::GetBackUpdatedValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command,
                                                     TDataSet*) {
  ReadIdentityAfterInsert(MemRec, Command, "SELECT @@IDENTITY");
}

void TInfromixSpecOperationsVx::GetBackUpdatedValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command,
                                                     TDataSet*) {
  // DBINFO needs a table to select from; tabid=1 narrows systables to one row, so the value comes
  // back once.
  ReadIdentityAfterInsert(MemRec, Command, "select DBINFO(\"sqlca.sqlerrd1\") from systables where tabid=1");
}

Integer TInterbaseSpecOperationsVx::UpdateRecord(TCustomSQLDataDriverVx* SQLDataDriver,
                                                 TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec) {
  if (MemRec->UpdateStatus() == usInserted) {
    // Cleared before each insert, so a mark left by an insert that failed cannot make the
    // read-back skip a later record.
    FKeyWrittenFor = 0;
    if (PromoteKeyBeforeInsert(SQLDataDriver, MemRec, "GENERATOR", "GENERATOR_FIELD",
                               "SELECT GEN_ID(%s, %d) FROM RDB$DATABASE", true))
      FKeyWrittenFor = MemRec->HashCode();
  }
  return TServerSpecOperationsVx::UpdateRecord(SQLDataDriver, MemTableData, MemRec);
}

void TInterbaseSpecOperationsVx::GetBackUpdatedValues(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command,
                                                      TDataSet*) {
  if (MemRec->UpdateStatus() != usInserted) return;
  // The row went in with the key written before the insert; reading the
  // generator now could give another session's value.
  if (FKeyWrittenFor != 0 && FKeyWrittenFor == MemRec->HashCode()) {
    // The mark serves one read-back; after that the record is treated like one without a key
    // written beforehand.
    FKeyWrittenFor = 0;
    return;
  }
  TCustomSQLDataDriverVx* Driver = Command->DataDriver();
  const String Generator = Driver->SpecParamValue("GENERATOR");
  const String Field = SpecField(Driver, MemRec, "GENERATOR_FIELD");
  if (Generator.empty() || Field.empty()) return;
  // A step of 0 returns the generator's current value without advancing it, where the step of 1
  // before an insert takes a new one.
  MemRec->SetDataValues(
      Field, dvvValueVx,
      ServiceQueryValue(Driver, Format("SELECT GEN_ID(%s, %d) FROM RDB$DATABASE", {SQLIdentifierVx(Generator), 0})));
}

}  // namespace vx
