/*
 * Puts ADO-style connection, data set, parameter and command classes on top of the access engine
 * classes. A data set gets its TADOConnection from GetConnection and the engine through
 * CheckEngine, and it runs its SQL in ExecuteCommand, where the connection's execute events fire
 * on both sides of the call. OpenSchema takes another path: it builds catalogue rows in memory and
 * leaves them in the data set's FPending, which the next ExecuteCommand consumes in place of
 * running SQL. TParameters and TADORecordset are thin views over the data set's own parameters and
 * cursor, so changes made through them act on the data set itself. Sorting also happens here, by
 * reading the open rows out, ordering them and loading them back.
 */
#include "platform/access/ADODB.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/access/AccessEngine.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

VX_IMPLEMENT_CLASS(TADOConnection)
VX_IMPLEMENT_CLASS(TCustomADODataSet)
VX_IMPLEMENT_CLASS(TADODataSet)
VX_IMPLEMENT_CLASS(TADOQuery)
VX_IMPLEMENT_CLASS(TADOTable)
VX_IMPLEMENT_CLASS(TADOStoredProc)
VX_IMPLEMENT_CLASS(TADOCommand)

namespace {

constexpr const char* SFileName = "FILE NAME=";

// The key=value pairs of a connection string; values in braces or quotes
// keep their semicolons.
std::vector<std::pair<String, String>> SplitConnectionString(const String& S) {
  std::vector<std::pair<String, String>> R;
  std::size_t i = 0;
  while (i < S.size()) {
    const std::size_t Eq = S.find('=', i);
    const std::size_t Semi = S.find(';', i);
    // A segment with no '=' before its semicolon is skipped, and one at the end of the string ends
    // the loop. "A=1;junk;B={x;y}" gives the pairs A=1 and B={x;y}.
    if (Eq == String::npos || (Semi != String::npos && Semi < Eq)) {
      if (Semi == String::npos) break;
      i = Semi + 1;
      continue;
    }
    String Key = Trim(S.substr(i, Eq - i));
    std::size_t j = Eq + 1;
    while (j < S.size() && S[j] == ' ') ++j;
    String Value;
    if (j < S.size() && (S[j] == '{' || S[j] == '"' || S[j] == '\'')) {
      // The value keeps its delimiters and any doubled closing character as written, so "{a}}b}"
      // is stored as those same six characters. JoinConnectionString adds no quoting of its own
      // and depends on this.
      const char Close = S[j] == '{' ? '}' : S[j];
      Value += S[j++];
      while (j < S.size()) {
        if (S[j] == Close && j + 1 < S.size() && S[j + 1] == Close) {
          Value += S.substr(j, 2);
          j += 2;
          continue;
        }
        Value += S[j];
        if (S[j++] == Close) break;
      }
      // Text between the closing delimiter and the next semicolon is dropped. A value that is
      // never closed runs to the end of the string.
      const std::size_t Next = S.find(';', j);
      j = Next == String::npos ? S.size() : Next;
    } else {
      const std::size_t Next = S.find(';', j);
      Value = Trim(S.substr(j, (Next == String::npos ? S.size() : Next) - j));
      j = Next == String::npos ? S.size() : Next;
    }
    // A pair with an empty key is dropped. Repeated keys are all kept, in their original order, so
    // callers that remove a key must decide between the first match and every match.
    if (!Key.empty()) R.emplace_back(Key, Value);
    i = j + 1;
  }
  return R;
}

String JoinConnectionString(const std::vector<std::pair<String, String>>& Pairs) {
  String R;
  for (const auto& [K, V] : Pairs) R += (R.empty() ? "" : ";") + K + "=" + V;
  return R;
}

// The data-link file is UTF-16LE.
String ToUtf16Bytes(const String& S) {
  String R;
  for (char16_t C : Utf8ToUtf16(S)) {
    // Low byte first: 'A' (U+0041) becomes the bytes 41 00. The result holds zero bytes, so it
    // must be handled by its length and not as a C string.
    R += static_cast<char>(C & 0xFF);
    R += static_cast<char>((C >> 8) & 0xFF);
  }
  return R;
}

String FromUtf16Bytes(const String& S) {
  std::u16string U;
  // The bound i + 1 ignores an odd last byte. The casts to unsigned char stop bytes from 0x80
  // upwards being sign-extended into the high half of the code unit.
  for (std::size_t i = 0; i + 1 < S.size(); i += 2)
    U += static_cast<char16_t>(static_cast<unsigned char>(S[i]) | (static_cast<unsigned char>(S[i + 1]) << 8));
  return Utf16ToUtf8(U);
}

// A statement over rows made here (the schema rowsets).
class TRowsStatement : public TEngineStatement {
 public:
  TRowsStatement(std::vector<TEngineColumn> Columns, std::vector<std::vector<Variant>> Rows)
      : FColumns(std::move(Columns)), FRows(std::move(Rows)) {}
  Integer ParamCount() const override { return 0; }
  void Bind(const std::vector<TEngineParam>&) override {}
  bool Execute() override { return true; }
  Int64 RowsAffected() const override { return -1; }
  const std::vector<TEngineColumn>& Columns() const override { return FColumns; }
  // Rows are handed out once, from first to last. FNext is never set back, not even by Execute, so
  // a second pass needs a new statement.
  bool Fetch(std::vector<Variant>& Row) override {
    if (FNext >= FRows.size()) return false;
    Row = FRows[FNext++];
    return true;
  }

 private:
  std::vector<TEngineColumn> FColumns;
  std::vector<std::vector<Variant>> FRows;
  std::size_t FNext = 0;
};

TEngineColumn TextColumn(const String& Name, Integer Size = 128) {
  TEngineColumn C;
  C.Name = Name;
  C.DataType = ftString;
  C.Size = Size;
  return C;
}

TEngineColumn IntColumn(const String& Name) {
  TEngineColumn C;
  C.Name = Name;
  C.DataType = ftInteger;
  return C;
}

// Entry i of a restriction array, "" when absent or empty.
String Restriction(const Variant& R, Integer i) {
  if (!VarIsArray(R)) return String();
  // Entries count from the array's own low bound, so entry 0 of an array running from 1 to 4 is
  // element 1. An array shorter than the rowset's restriction list leaves the remaining columns
  // unrestricted.
  const Integer Lo = VarArrayLowBound(R, 1), Hi = VarArrayHighBound(R, 1);
  if (Lo + i > Hi) return String();
  const Variant V = R.GetElement({Lo + i});
  return VarIsNullOrEmpty(V) ? String() : V.AsString();
}

// The PARAMETER_TYPE codes of the procedure-parameters rowset.
Integer ParameterTypeCode(TEngineParamDirection D) {
  switch (D) {
    case epdInputOutput: return 2;
    case epdOutput: return 3;
    case epdReturn: return 4;
    // Input falls here together with any direction not named above.
    default: return 1;
  }
}

// An empty restriction lets every value through; otherwise the whole text must match, ignoring
// case. There are no wildcards.
bool Passes(const String& Restrict, const String& Value) { return Restrict.empty() || SameText(Restrict, Value); }

// A catalogue text, Null where the engine keeps none.
Variant OrNull(const String& S) { return S.empty() ? Null() : Variant(S); }

}  // namespace

String ReadDataLinkFile(const String& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  // A file that cannot be opened gives the same empty result as a file without a usable line, so
  // callers cannot tell the two apart.
  if (!In) return String();
  String Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  String Text;
  // The bytes FF FE at the start select UTF-16LE and are cut off before decoding. Without them the
  // bytes are used unchanged as the text.
  if (Bytes.size() >= 2 && static_cast<unsigned char>(Bytes[0]) == 0xFF && static_cast<unsigned char>(Bytes[1]) == 0xFE)
    Text = FromUtf16Bytes(Bytes.substr(2));
  else
    Text = Bytes;
  // The first line that is no section header and no comment.
  std::size_t i = 0;
  while (i < Text.size()) {
    std::size_t End = Text.find('\n', i);
    if (End == String::npos) End = Text.size();
    // Lines are split at '\n' alone; Trim then removes the '\r' of a CRLF ending.
    const String Line = Trim(Text.substr(i, End - i));
    i = End + 1;
    if (Line.empty() || Line[0] == '[' || Line[0] == ';') continue;
    return Line;
  }
  return String();
}

void WriteDataLinkFile(const String& FileName, const String& ConnectionString) {
  auto Pairs = SplitConnectionString(ConnectionString);
  // Entries whose key IsPasswordKey accepts are left out, so a string read back from the file
  // lacks them and they have to be supplied again.
  Pairs.erase(std::remove_if(Pairs.begin(), Pairs.end(), [](const auto& P) { return IsPasswordKey(P.first); }),
              Pairs.end());
  // The first line starts with '[' and the second with ';', the two marks ReadDataLinkFile skips,
  // so the joined pairs on the third line are what it returns.
  const String Text = "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n" +
                      JoinConnectionString(Pairs) + "\r\n";
  try {
    SaveFileAtomically(FileName, "\xFF\xFE" + ToUtf16Bytes(Text));
  } catch (const Exception&) {
    // Any Exception from the save becomes a database error naming the file; the text of the first
    // error is not carried over.
    DatabaseError("Cannot write the data-link file " + FileName);
  }
}

// ---------------------------------------------------------------- connection

TADOConnection::TADOConnection(TComponent* AOwner) : TAccessConnection(AOwner) {}

TADOConnection::~TADOConnection() {
  // Disconnects while the members of this class, its event handlers included, still exist; the
  // base destructor runs after they are gone.
  if (Connected()) TAccessConnection::SetConnected(false);
}

void TADOConnection::SetConnectionString(const String& Value) {
  // The connection is closed before its settings change, and it is not opened again here.
  if (Connected()) SetConnected(false);
  auto Pairs = SplitConnectionString(Value);
  String Provider;
  // The provider is kept apart from the rest of the string: "Provider=X;DSN=Y" leaves X in
  // FProvider and "DSN=Y" in FConnectionString. A string without a Provider entry is stored
  // unchanged and clears FProvider, so a call to SetProvider has to come after this one to last.
  auto It = std::find_if(Pairs.begin(), Pairs.end(), [](const auto& P) { return SameText(P.first, "Provider"); });
  if (It != Pairs.end()) {
    Provider = It->second;
    Pairs.erase(It);
    FConnectionString = JoinConnectionString(Pairs);
  } else {
    FConnectionString = Value;
  }
  FProvider = Provider;
}

String TADOConnection::Provider() const {
  if (!FProvider.empty()) return FProvider;
  // With no provider set, the name reported depends on the connection state, so callers should not
  // compare a value read before connecting with one read after.
  return Connected() ? "MSDASQL.1" : "MSDASQL";
}

void TADOConnection::SetProvider(const String& Value) {
  if (Connected()) SetConnected(false);
  FProvider = Value;
}

TEngineParams TADOConnection::EngineParams() const {
  // The event runs before FConnectionString is copied, so a handler can still change the string
  // used for this connection. The cast is there because this method is const while the handler
  // receives a plain sender.
  if (FOnWillConnect) FOnWillConnect(const_cast<TADOConnection*>(this));
  String S = FConnectionString;
  // Exactly these characters at the start name a data-link file.
  if (S.rfind(SFileName, 0) == 0) {
    // The file's content replaces the whole string, and an unreadable file leaves it empty.
    // Provider entries in the file are removed and do not reach FProvider.
    S = ReadDataLinkFile(Trim(S.substr(std::char_traits<char>::length(SFileName))));
    auto Pairs = SplitConnectionString(S);
    Pairs.erase(std::remove_if(Pairs.begin(), Pairs.end(), [](const auto& P) { return SameText(P.first, "Provider"); }),
                Pairs.end());
    S = JoinConnectionString(Pairs);
  }
  TEngineParams P;
  P.SetValue("ConnectionString", S);
  // The login event needs both the LoginPrompt setting and an assigned handler; otherwise the
  // connection string alone supplies the credentials.
  if (LoginPrompt() && OnLogin()) {
    TStringList Login;
    Login.SetValues("User_Name", String());
    Login.SetValues("Password", String());
    OnLogin()(const_cast<TADOConnection*>(this), &Login);
    // A value the handler leaves empty sets no parameter, so an empty password looks the same as
    // none given.
    if (!Login.Values("User_Name").empty()) P.SetValue("User_Name", Login.Values("User_Name"));
    if (!Login.Values("Password").empty()) P.SetValue("Password", Login.Values("Password"));
  }
  return P;
}

void TADOConnection::DoConnected(TEngineConnection*) {
  if (FOnConnectComplete) FOnConnectComplete(this);
}

Integer TADOConnection::BeginTrans() {
  StartTransaction();
  // Reached only if StartTransaction returned normally; an exception skips the event. CommitTrans
  // and RollbackTrans follow the same order.
  if (FOnBeginTransComplete) FOnBeginTransComplete(this);
  // The result is the constant 1 and not a measure of nesting.
  return 1;
}

void TADOConnection::CommitTrans() {
  Commit();
  if (FOnCommitTransComplete) FOnCommitTransComplete(this);
}

void TADOConnection::RollbackTrans() {
  Rollback();
  if (FOnRollbackTransComplete) FOnRollbackTransComplete(this);
}

void TADOConnection::NotifyExecute(bool Before) {
  const TNotifyEvent& E = Before ? FOnWillExecute : FOnExecuteComplete;
  if (E) E(this);
}

void TADOConnection::OpenSchema(TSchemaInfo Schema, const Variant& Restrictions, const Variant&,
                                TADODataSet* DataSet) {
  // Checked before the engine is asked for, so a missing data set does not open a connection.
  if (!DataSet) DatabaseError("No data set for the schema rowset", this);
  TEngineConnection* C = CheckEngine();
  std::vector<TEngineColumn> Cols;
  std::vector<std::vector<Variant>> Rows;
  const Variant N = Null();
  switch (Schema) {
    case siTables: {
      Cols = {TextColumn("TABLE_CATALOG"), TextColumn("TABLE_SCHEMA"), TextColumn("TABLE_NAME"),
              TextColumn("TABLE_TYPE"), TextColumn("DESCRIPTION")};
      // In this block Schema is the restriction text and hides the TSchemaInfo parameter of the
      // same name. Restrictions go by position: catalogue, schema, name, type. With Null, Null,
      // "Orders", "TABLE" only entries of that name and type are kept.
      const String Catalog = Restriction(Restrictions, 0), Schema = Restriction(Restrictions, 1);
      const String Name = Restriction(Restrictions, 2), Type = Restriction(Restrictions, 3);
      for (const TEngineSchemaTable& T : C->SchemaTables())
        if (Passes(Catalog, T.Catalog) && Passes(Schema, T.Schema) && Passes(Name, T.Name) && Passes(Type, T.Type))
          Rows.push_back({OrNull(T.Catalog), OrNull(T.Schema), Variant(T.Name), Variant(T.Type), N});
      break;
    }
    case siColumns: {
      Cols = {TextColumn("TABLE_CATALOG"), TextColumn("TABLE_SCHEMA"), TextColumn("TABLE_NAME"),
              TextColumn("COLUMN_NAME"),   IntColumn("ORDINAL_POSITION"), TextColumn("COLUMN_DEFAULT"),
              TextColumn("IS_NULLABLE", 5), TextColumn("DATA_TYPE")};
      const String Catalog = Restriction(Restrictions, 0), Schema = Restriction(Restrictions, 1);
      const String Table = Restriction(Restrictions, 2), Column = Restriction(Restrictions, 3);
      for (const TEngineSchemaColumn& Col : C->SchemaColumns())
        if (Passes(Catalog, Col.Catalog) && Passes(Schema, Col.Schema) && Passes(Table, Col.Table) &&
            Passes(Column, Col.Name))
          Rows.push_back({OrNull(Col.Catalog), OrNull(Col.Schema), Variant(Col.Table), Variant(Col.Name),
                          Variant(Col.Position), VarIsEmpty(Col.Default) ? N : Col.Default,
                          Variant(String(Col.Nullable ? "YES" : "NO")), Variant(Col.TypeName)});
      break;
    }
    case siProcedures: {
      Cols = {TextColumn("PROCEDURE_CATALOG"), TextColumn("PROCEDURE_SCHEMA"), TextColumn("PROCEDURE_NAME"),
              IntColumn("PROCEDURE_TYPE"), TextColumn("PROCEDURE_DEFINITION"), TextColumn("DESCRIPTION")};
      // The engine gives bare procedure names, so the catalogue and schema restrictions at
      // positions 0 and 1 are not consulted and those columns are Null.
      const String Name = Restriction(Restrictions, 2);
      for (const String& P : C->ProcedureNames())
        if (Passes(Name, P)) Rows.push_back({N, N, Variant(P), Variant(1), N, N});
      break;
    }
    case siProcedureParameters: {
      Cols = {TextColumn("PROCEDURE_CATALOG"), TextColumn("PROCEDURE_SCHEMA"), TextColumn("PROCEDURE_NAME"),
              TextColumn("PARAMETER_NAME"),    IntColumn("ORDINAL_POSITION"), IntColumn("PARAMETER_TYPE"),
              TextColumn("DATA_TYPE"),         TextColumn("IS_RESULT", 5),    TextColumn("DESCRIPTION")};
      const String Name = Restriction(Restrictions, 2), Param = Restriction(Restrictions, 3);
      // Without a name one catalogue call lists every procedure's parameters.
      std::vector<TEngineProcedureParam> Params;
      if (Name.empty()) {
        Params = C->ProcedureParams(String());
      } else {
        // The caller's name is matched against the catalogue first, so the engine is asked with
        // the name as the catalogue spells it. A name that matches nothing gives an empty rowset
        // and no error.
        for (const String& P : C->ProcedureNames())
          if (Passes(Name, P))
            for (TEngineProcedureParam& A : C->ProcedureParams(P)) Params.push_back(std::move(A));
      }
      for (const TEngineProcedureParam& A : Params)
        if (Passes(Param, A.Column.Name))
          Rows.push_back({N, N, Variant(A.Procedure), Variant(A.Column.Name), Variant(A.Position),
                          Variant(ParameterTypeCode(A.Direction)), Variant(A.TypeName),
                          Variant(String(A.Direction == epdReturn ? "YES" : "NO")), N});
      break;
    }
  }
  // Closed explicitly because SetConnection returns at once when the connection is unchanged,
  // which would leave an open data set open.
  DataSet->Close();
  DataSet->SetConnection(this);
  DataSet->FPending = std::make_unique<TRowsStatement>(std::move(Cols), std::move(Rows));
  try {
    DataSet->Open();
  } catch (...) {
    // If Open fails before the rows are taken, they must not stay behind, or the next ordinary
    // Open would show them in place of the set's own command.
    DataSet->FPending.reset();
    throw;
  }
}

// ---------------------------------------------------------------- parameters

TParamType DirectionToParamType(TParameterDirection D) {
  switch (D) {
    case pdInput: return ptInput;
    case pdOutput: return ptOutput;
    case pdInputOutput: return ptInputOutput;
    case pdReturnValue: return ptResult;
    // Unknown maps to unknown here and in ParamTypeToDirection, so the two functions are inverses
    // for the five directions.
    default: return ptUnknown;
  }
}

TParameterDirection ParamTypeToDirection(TParamType T) {
  switch (T) {
    case ptInput: return pdInput;
    case ptOutput: return pdOutput;
    case ptInputOutput: return pdInputOutput;
    case ptResult: return pdReturnValue;
    default: return pdUnknown;
  }
}

const String& TParameter::Name() const { return FParam->Name(); }
void TParameter::SetName(const String& Value) { FParam->SetName(Value); }
TFieldType TParameter::DataType() const { return FParam->DataType(); }
void TParameter::SetDataType(TFieldType Value) { FParam->SetDataType(Value); }
TParameterDirection TParameter::Direction() const {
  // A parameter derived from text is an input.
  return FParam->ParamType() == ptUnknown ? pdInput : ParamTypeToDirection(FParam->ParamType());
}
// Setting pdUnknown stores ptUnknown, which Direction then reports as pdInput.
void TParameter::SetDirection(TParameterDirection Value) { FParam->SetParamType(DirectionToParamType(Value)); }
Integer TParameter::Size() const { return FParam->Size(); }
void TParameter::SetSize(Integer Value) { FParam->SetSize(Value); }
Variant TParameter::Value() const { return FParam->Value(); }
void TParameter::SetValue(const Variant& Value) {
  // The path depends on whether a data type is already set, so calling SetDataType before or after
  // SetValue can make a difference.
  if (FParam->DataType() == ftUnknown)
    FParam->AssignValue(Value);
  else
    FParam->SetValue(Value);
}

TParameters::TParameters(TParams* Target) {
  // A given list is used without being owned and must outlive this object. With none given, FOwn
  // holds a fresh list, so FTarget is set in both cases.
  if (!Target) {
    FOwn = std::make_unique<TParams>(nullptr);
    Target = FOwn.get();
  }
  FTarget = Target;
}

TParameters::~TParameters() = default;

Integer TParameters::Count() const { return FTarget->Count(); }

TParameter* TParameters::Wrap(TParam* P) {
  if (!P) return nullptr;
  // One wrapper serves each parameter, so repeated lookups return the same pointer while the
  // parameter exists.
  for (auto& W : FItems)
    if (W->Param() == P) return W.get();
  // Wrappers of parameters that are gone are dropped.
  FItems.erase(std::remove_if(FItems.begin(), FItems.end(),
                              [&](const auto& W) {
                                // Only addresses are compared. The wrapped parameter may already
                                // be destroyed, so it must not be dereferenced here.
                                for (Integer i = 0; i < FTarget->Count(); ++i)
                                  if (FTarget->Items(i) == W->Param()) return false;
                                return true;
                              }),
               FItems.end());
  // Each wrapper is allocated on its own, so pointers handed out earlier stay good when FItems
  // grows.
  FItems.push_back(std::make_unique<TParameter>(this, P));
  return FItems.back().get();
}

TParameter* TParameters::Items(Integer Index) {
  if (Index < 0 || Index >= Count()) DatabaseError("Parameter index out of range");
  return Wrap(FTarget->Items(Index));
}

// Wrap passes a null pointer through, so a name that FindParam reports as null comes back as null.
TParameter* TParameters::FindParam(const String& Name) { return Wrap(FTarget->FindParam(Name)); }

TParameter* TParameters::ParamByName(const String& Name) { return Wrap(FTarget->ParamByName(Name)); }

TParameter* TParameters::CreateParameter(const String& Name, TFieldType DataType, TParameterDirection Direction,
                                         Integer Size, const Variant& Value) {
  TParam* P = FTarget->CreateParam(DataType, Name, DirectionToParamType(Direction));
  P->SetSize(Size);
  // An unassigned value leaves the parameter without one, whereas Null is a real value and is set.
  if (!VarIsEmpty(Value)) P->SetValue(Value);
  return Wrap(P);
}

void TParameters::Clear() {
  // The wrappers point at parameters about to be destroyed, so they go first. TParameter pointers
  // obtained earlier are invalid after this call, and likewise after Assign.
  FItems.clear();
  FTarget->Clear();
}

void TParameters::Assign(const TParams* Source) {
  FItems.clear();
  FTarget->Assign(const_cast<TParams*>(Source));
}

void TParameters::Assign(const TParameters* Source) { Assign(Source->FTarget); }

void TParameters::AssignTo(TParams* Dest) const { Dest->Assign(FTarget); }

// ---------------------------------------------------------------- recordset

Integer TADORecordset::FieldCount() const { return FDataSet->Fields()->Count(); }

TADORecordsetField TADORecordset::Fields(Integer Index) const {
  return TADORecordsetField{FDataSet->Fields()->Fields(Index)->FieldName()};
}

void TADORecordset::MoveFirst() { FDataSet->First(); }

Variant TADORecordset::GetRows() {
  // Element [f, r] sits at f + r * N in the array: the rows are gathered in
  // that order and moved into place.
  std::vector<Variant> Cells;
  const Integer N = FieldCount();
  TFields* Fields = FDataSet->Fields();
  Integer RowCount = 0;
  // Reading starts at the current record, not the first, and leaves the cursor at the end. Call
  // MoveFirst beforehand to get the whole set.
  while (!FDataSet->Eof()) {
    // With three fields, field 1 of the third row read (r = 2) lands at 1 + 2 * 3 = 7.
    for (Integer i = 0; i < N; ++i) Cells.push_back(Fields->Fields(i)->Value());
    ++RowCount;
    FDataSet->Next();
  }
  // The bounds come in inclusive pairs, fields first and then rows. With no rows the second pair
  // is 0 to -1, and the array is returned as created.
  Variant A = VarArrayCreate({0, N - 1, 0, RowCount - 1}, varVariant);
  if (Cells.empty()) return A;
  auto* Target = static_cast<Variant*>(VarArrayLock(A));
  std::move(Cells.begin(), Cells.end(), Target);
  VarArrayUnlock(A);
  return A;
}

// ---------------------------------------------------------------- data sets

TCustomADODataSet::TCustomADODataSet(TComponent* AOwner) : TAccessDataSet(AOwner), FParameters(Params()) {}

TCustomADODataSet::~TCustomADODataSet() {
  // Closed here, while the overrides of this class still apply. Detaching afterwards removes this
  // object from the connection's client and notification lists, so the connection keeps no pointer
  // to a destroyed data set.
  Close();
  SetConnection(nullptr);
}

void TCustomADODataSet::SetConnection(TADOConnection* Value) {
  if (Value == FConnection) return;
  // Closed while the old connection is still attached, and only then unregistered.
  if (Active()) Close();
  if (FConnection) {
    FConnection->UnregisterClient(this);
    FConnection->RemoveFreeNotification(this);
  }
  FConnection = Value;
  if (Value) {
    Value->FreeNotification(this);
    Value->RegisterClient(this);
  }
}

const String& TCustomADODataSet::ConnectionString() const {
  // The function returns a reference, so the empty result needs an object that outlives the call.
  static const String Empty;
  return FOwnConnection ? FOwnConnection->ConnectionString() : Empty;
}

void TCustomADODataSet::SetConnectionString(const String& Value) {
  if (Active()) Close();
  // A connection string replaces the connection component.
  SetConnection(nullptr);
  // The private connection is created once and reused for later strings; its own
  // SetConnectionString disconnects it first.
  if (!FOwnConnection) FOwnConnection = std::make_unique<TADOConnection>(nullptr);
  FOwnConnection->SetConnectionString(Value);
}

void TCustomADODataSet::Notification(TComponent* AComponent, TOperation Operation) {
  TAccessDataSet::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FConnection) {
    // Cleared directly and not through SetConnection, which would call back into the connection
    // being removed. It is also done before Close, so closing no longer sees that connection.
    FConnection = nullptr;
    if (Active()) Close();
  }
}

TEngineConnection* TCustomADODataSet::EngineConnection() {
  TADOConnection* C = GetConnection();
  if (!C) DatabaseError("Missing Connection or ConnectionString", this);
  return C->CheckEngine();
}

void TCustomADODataSet::ExecuteCommand(const String& SQL, bool& HasRows, std::unique_ptr<TEngineStatement>& Statement) {
  // Prepared rows are used once. Moving them out empties FPending, so the next open runs the SQL
  // again, and no execute events fire for them.
  if (FPending) {
    Statement = std::move(FPending);
    HasRows = true;
    return;
  }
  TADOConnection* C = GetConnection();
  if (C) C->NotifyExecute(true);
  TAccessDataSet::ExecuteCommand(SQL, HasRows, Statement);
  // An exception from the execution skips this call, so a "will execute" event is not guaranteed a
  // matching "complete" one.
  if (C) C->NotifyExecute(false);
}

void TCustomADODataSet::InternalOpen() {
  TAccessDataSet::InternalOpen();
  // The stored sort is applied again on each open, once the base class has opened the set.
  if (!FSort.empty()) ApplySort();
}

void TCustomADODataSet::InternalClose() {
  // The recordset is a view of the open data set, so a pointer obtained from Recordset must not be
  // used after closing.
  FRecordset.reset();
  TAccessDataSet::InternalClose();
}

TADORecordset* TCustomADODataSet::Recordset() {
  if (!Active()) return nullptr;
  if (!FRecordset) FRecordset = std::make_unique<TADORecordset>(this);
  return FRecordset.get();
}

void TCustomADODataSet::SetSort(const String& Value) {
  FSort = Value;
  if (Active()) ApplySort();
}

// Turns FSort into a list of column slots and directions, then rewrites the rows in that order.
// "[Order Date] DESC, Name" gives two keys: Order Date descending, then Name ascending.
void TCustomADODataSet::ApplySort() {
  struct TKey {
    Integer Slot;
    bool Desc;
  };
  std::vector<TKey> Keys;
  for (String Part : SplitString(FSort, ",")) {
    Part = Trim(Part);
    if (Part.empty()) continue;
    bool Desc = false;
    const String U = UpperCase(Part);
    // The keyword must follow a space, and Part is already trimmed, so a field that is itself
    // called Desc is read as a name.
    if (U.size() > 5 && U.substr(U.size() - 5) == " DESC") {
      Desc = true;
      Part = Trim(Part.substr(0, Part.size() - 5));
    } else if (U.size() > 4 && U.substr(U.size() - 4) == " ASC") {
      Part = Trim(Part.substr(0, Part.size() - 4));
    }
    // A name may stand in brackets, as the grids write it.
    if (Part.size() >= 2 && Part.front() == '[' && Part.back() == ']') Part = Part.substr(1, Part.size() - 2);
    // All names are resolved before any row is touched, so an unknown field raises an error with
    // the data still intact.
    const Integer Slot = FieldDefList()->IndexOf(Part);
    if (Slot < 0) DatabaseError("Field '" + Part + "' not found", this);
    Keys.push_back({Slot, Desc});
  }
  // An empty sort returns here. Clearing Sort on an open set therefore keeps the present row order
  // and does not restore the one first loaded.
  if (Keys.empty()) return;
  CheckBrowseMode();
  DisableControls();
  std::vector<std::vector<Variant>> Rows;
  First();
  const Integer N = FieldDefList()->Count();
  while (!Eof()) {
    std::vector<Variant> Row;
    // Values are gathered in definition order, the order that Slot indexes and in which the rows
    // are handed back to AddRecordValues. The whole set is held in memory meanwhile.
    for (Integer i = 0; i < N; ++i) Row.push_back(FieldByName(FieldDefList()->Strings(i))->Value());
    Rows.push_back(std::move(Row));
    Next();
  }
  // A stable sort keeps rows with equal keys in their previous relative order.
  std::stable_sort(Rows.begin(), Rows.end(), [&](const auto& A, const auto& B) {
    for (const TKey& K : Keys) {
      const Variant& X = A[static_cast<std::size_t>(K.Slot)];
      const Variant& Y = B[static_cast<std::size_t>(K.Slot)];
      // NULLs sort first.
      const bool XN = VarIsNullOrEmpty(X), YN = VarIsNullOrEmpty(Y);
      int Cmp = 0;
      if (XN || YN)
        Cmp = XN == YN ? 0 : XN ? -1 : 1;
      else if (X < Y)
        Cmp = -1;
      else if (Y < X)
        Cmp = 1;
      // The first key that differs decides. Descending flips the test for NULLs too: for NULL
      // against 5, Cmp is -1, which puts NULL first when ascending and last when descending.
      if (Cmp != 0) return K.Desc ? Cmp > 0 : Cmp < 0;
    }
    return false;
  });
  // The rows are removed and added again in sorted order, so the cursor ends on the first record
  // and not on the one that was current before.
  EmptyDataSet();
  for (auto& Row : Rows) AddRecordValues(std::move(Row));
  First();
  EnableControls();
}

TADOQuery::TADOQuery(TComponent* AOwner) : TCustomADODataSet(AOwner), FSQL(std::make_unique<TStringList>()) {
  // Each edit of the list copies its full text into the command text, so SQL can be changed line
  // by line with no separate call to apply it.
  FSQL->SetOnChange([this](TObject*) { SetCommandText(FSQL->Text()); });
}

Integer TADOQuery::ExecSQL() {
  TAccessDataSet::ExecSQL();
  return static_cast<Integer>(RowsAffected());
}

void TADOTable::SetTableName(const String& Value) {
  // Rows of the former table must not stay visible under the new name. The set is not reopened
  // here.
  if (Active()) Close();
  FTableName = Value;
}

String TADOTable::CommandSQL() {
  if (FTableName.empty()) DatabaseError("No table name given", this);
  // AccessObjectName needs the engine connection, so building this text already requires a usable
  // connection and raises an error when none is assigned.
  return "SELECT * FROM " + AccessObjectName(EngineConnection(), FTableName);
}

// ---------------------------------------------------------------- command

TADOCommand::TADOCommand(TComponent* AOwner) : TComponent(AOwner), FRunner(std::make_unique<TADOQuery>(nullptr)) {}

TADOCommand::~TADOCommand() = default;

// The command keeps no copy of its settings. Text, parameters and connection all live in the
// private query FRunner, which also does the executing.
const String& TADOCommand::CommandText() const { return FRunner->CommandText(); }
void TADOCommand::SetCommandText(const String& Value) { FRunner->SetCommandText(Value); }
bool TADOCommand::ParamCheck() const { return FRunner->ParamCheck(); }
void TADOCommand::SetParamCheck(bool Value) { FRunner->SetParamCheck(Value); }
TParameters* TADOCommand::Parameters() { return FRunner->Parameters(); }
TADOConnection* TADOCommand::Connection() const { return FRunner->Connection(); }
void TADOCommand::SetConnection(TADOConnection* Value) { FRunner->SetConnection(Value); }
const String& TADOCommand::ConnectionString() const { return FRunner->ConnectionString(); }
void TADOCommand::SetConnectionString(const String& Value) { FRunner->SetConnectionString(Value); }
// The result is the affected-row count that the query reports.
Integer TADOCommand::Execute() { return FRunner->ExecSQL(); }

// ---------------------------------------------------------------- streaming


VX_PUBLISHED(TADOConnection) {
  Prop<String>("ConnectionString", &TADOConnection::ConnectionString, &TADOConnection::SetConnectionString);
  Prop("CommandTimeout", &TADOConnection::CommandTimeout, &TADOConnection::SetCommandTimeout).Default(30);
  Prop("ConnectionTimeout", &TADOConnection::ConnectionTimeout, &TADOConnection::SetConnectionTimeout).Default(15);
  Prop("CursorLocation", &TADOConnection::CursorLocation, &TADOConnection::SetCursorLocation).Default(clUseClient);
  Prop<String>("DefaultDatabase", &TADOConnection::DefaultDatabase, &TADOConnection::SetDefaultDatabase);
  Prop("LoginPrompt", &TADOConnection::LoginPrompt, &TADOConnection::SetLoginPrompt).Default(false);
  Prop("KeepConnection", &TADOConnection::KeepConnection, &TADOConnection::SetKeepConnection).Default(true);
}

VX_PUBLISHED(TCustomADODataSet) {
  // When both are set in this order the string wins, because SetConnectionString detaches the
  // connection component.
  Prop("Connection", &TCustomADODataSet::Connection, &TCustomADODataSet::SetConnection);
  Prop<String>("ConnectionString", &TCustomADODataSet::ConnectionString, &TCustomADODataSet::SetConnectionString);
  Prop("CommandTimeout", &TCustomADODataSet::CommandTimeout, &TCustomADODataSet::SetCommandTimeout).Default(30);
  // Setting Sort on a closed data set only stores it; InternalOpen applies it later, so field
  // names are not checked until then.
  Prop<String>("Sort", &TCustomADODataSet::Sort, &TCustomADODataSet::SetSort);
}

VX_PUBLISHED(TADODataSet) {
  Prop<String>("CommandText", &TADODataSet::CommandText, &TADODataSet::SetCommandText);
}

// Assigning SQL reaches the command text through the list's change handler set up in the
// constructor.
VX_PUBLISHED(TADOQuery) { Prop("SQL", &TADOQuery::SQL, &TADOQuery::SetSQL); }

VX_PUBLISHED(TADOTable) { Prop<String>("TableName", &TADOTable::TableName, &TADOTable::SetTableName); }

VX_PUBLISHED(TADOStoredProc) {
  Prop<String>("ProcedureName", &TADOStoredProc::ProcedureName, &TADOStoredProc::SetProcedureName);
}

VX_PUBLISHED(TADOCommand) {
  Prop<String>("CommandText", &TADOCommand::CommandText, &TADOCommand::SetCommandText);
  Prop("ParamCheck", &TADOCommand::ParamCheck, &TADOCommand::SetParamCheck).Default(true);
}

}  // namespace vx
