// The Firebird engine ("FIREBIRD") over libfbclient's DSQL calls. Values
// are bound as text (the server converts them to the column's type) except
// blobs, which are written as blobs; results are read in their own types.

#include "platform/access/AccessEngine.Firebird.h"

#include <ibase.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <thread>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

namespace {

using TStatus = ISC_STATUS_ARRAY;

// A status vector begins with 1 and then the error code; a code of zero means success, even if
// warnings follow.
bool Failed(const ISC_STATUS* S) { return S[0] == 1 && S[1] != 0; }

[[noreturn]] void RaiseStatus(const ISC_STATUS* Status) {
  String Msg;
  const ISC_STATUS* P = Status;
  char Buf[1024];
  // fb_interpret moves P along the vector and gives one message a call, so an error with details
  // becomes several lines of text. Status still points at the start for the code below.
  while (fb_interpret(Buf, sizeof Buf, &P) > 0) {
    if (!Msg.empty()) Msg += "\n";
    Msg += Buf;
  }
  if (Msg.empty()) Msg = "Firebird error";
  throw EEngineError(Msg, std::to_string(Status[1]));
}

void Check(const ISC_STATUS* Status) {
  if (Failed(Status)) RaiseStatus(Status);
}

// A database parameter buffer.
class TDpb {
 public:
  // The buffer starts with its version byte; each entry after it is a tag, a length and the value.
  TDpb() { FBytes.push_back(static_cast<char>(isc_dpb_version1)); }
  void Add(char Tag, const String& Value) {
    // The length takes a single byte, so a longer value cannot be expressed and raises instead of
    // being cut.
    if (Value.size() > 255) throw EDatabaseError("Connection parameter too long");
    FBytes.push_back(Tag);
    FBytes.push_back(static_cast<char>(Value.size()));
    FBytes += Value;
  }
  void AddInt(char Tag, unsigned Value) {
    FBytes.push_back(Tag);
    FBytes.push_back(4);
    // Integers go in with the lowest byte first, whatever the machine's own order: 8192 is written
    // as 00 20 00 00.
    for (int i = 0; i < 4; ++i) FBytes.push_back(static_cast<char>((Value >> (8 * i)) & 0xff));
  }
  const char* Data() const { return FBytes.data(); }
  short Size() const { return static_cast<short>(FBytes.size()); }

 private:
  String FBytes;
};

// A name with a "/" before any ":" (or with no ":" at all) is a file of
// this machine, opened by the embedded engine.
bool IsFilePath(const String& Name) {
  // "/data/a.fdb" is a local file. "host:/data/a.fdb" is not, as its colon comes first, and
  // neither is a bare alias, which has no slash.
  const auto Slash = Name.find('/');
  const auto Colon = Name.find(':');
  return Slash != String::npos && (Colon == String::npos || Slash < Colon);
}

TDpb MakeDpb(const TEngineParams& Params, bool Create) {
  TDpb D;
  String User = Params.Value("User_Name");
  const String Database = Params.Value("Database");
  if (User.empty() && IsFilePath(Database)) User = "SYSDBA";
  if (!User.empty()) D.Add(isc_dpb_user_name, User);
  // The password is sent whenever the parameter exists, even if it is empty; the role below is
  // sent only when it has text.
  if (Params.Has("Password")) D.Add(isc_dpb_password, Params.Value("Password"));
  if (!Params.Value("RoleName").empty()) D.Add(isc_dpb_sql_role_name, Params.Value("RoleName"));
  // Text crosses the connection as UTF8. Describe relies on this when it turns byte lengths into
  // characters.
  D.Add(isc_dpb_lc_ctype, "UTF8");
  // Naming the provider makes the client load the embedded engine for a local file instead of
  // looking for a server.
  if (IsFilePath(Database)) D.Add(isc_dpb_config, "Providers=Engine12");
  if (Create) {
    D.Add(isc_dpb_set_db_charset, "UTF8");
    const String Page = Params.Value("PageSize");
    // The page size is fixed when the database is created, so it is sent only then; a text that is
    // not a number makes stoul raise.
    D.AddInt(isc_dpb_page_size, Page.empty() ? 8192u : static_cast<unsigned>(std::stoul(Page)));
    D.AddInt(isc_dpb_sql_dialect, 3);
  }
  return D;
}

// Column type from a Firebird type code (the catalogue's RDB$FIELD_TYPE or
// a descriptor's sqltype): Size in characters for text, scale for BCD.
void FbTypeToColumn(int SqlType, int SubType, int Scale, int CharLength, int Precision, TEngineColumn& C) {
  C.Size = 0;
  C.Precision = 0;
  // Firebird keeps NUMERIC and DECIMAL as integers with a negative scale: 12.34 in a NUMERIC(9,2)
  // is 1234 with scale -2.
  if ((SqlType == SQL_SHORT || SqlType == SQL_LONG || SqlType == SQL_INT64) && Scale < 0) {
    // A descriptor carries no precision, so the most digits the storage type is sure to hold stand
    // in: 4, 9 or 18.
    C.Precision = Precision > 0 ? Precision : (SqlType == SQL_SHORT ? 4 : SqlType == SQL_LONG ? 9 : 18);
    C.Size = -Scale;
    // ftBCD holds at most four decimals here: NUMERIC(9,2) becomes ftBCD, while NUMERIC(18,6)
    // becomes ftFMTBcd.
    C.DataType = C.Precision <= 18 && C.Size <= 4 ? ftBCD : ftFMTBcd;
    return;
  }
  switch (SqlType) {
    case SQL_SHORT: C.DataType = ftSmallint; break;
    case SQL_LONG: C.DataType = ftInteger; break;
    case SQL_INT64: C.DataType = ftLargeint; break;
    case SQL_FLOAT: C.DataType = ftSingle; break;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: C.DataType = ftFloat; break;
    case SQL_BOOLEAN: C.DataType = ftBoolean; break;
    case SQL_TEXT:
      C.DataType = ftFixedChar;
      C.Size = CharLength;
      break;
    case SQL_VARYING:
      C.DataType = ftString;
      C.Size = CharLength;
      break;
    case SQL_TYPE_DATE: C.DataType = ftDate; break;
    case SQL_TYPE_TIME: C.DataType = ftTime; break;
    case SQL_TIMESTAMP: C.DataType = ftDateTime; break;
    case SQL_BLOB: C.DataType = SubType == 1 ? ftMemo : ftBlob; break;
    default: C.DataType = ftString; C.Size = CharLength;
  }
}

// Catalogue type codes to descriptor codes (they differ).
int CatalogueToSqlType(int T) {
  switch (T) {
    case 7: return SQL_SHORT;
    case 8: return SQL_LONG;
    case 16: return SQL_INT64;
    case 10: return SQL_FLOAT;
    case 27: return SQL_DOUBLE;
    case 23: return SQL_BOOLEAN;
    case 14: return SQL_TEXT;
    case 37: return SQL_VARYING;
    case 12: return SQL_TYPE_DATE;
    case 13: return SQL_TYPE_TIME;
    case 35: return SQL_TIMESTAMP;
    case 261: return SQL_BLOB;
    // Zero matches no descriptor code, so FbTypeToColumn treats a type not listed here as text.
    default: return 0;
  }
}

// Allocates a descriptor area with room for Count columns, at least one, because XSQLDA ends in an
// array of variable length. It comes from calloc and must be released with std::free. The sqln
// field is this capacity; the client library later sets sqld to the number of columns really
// needed.
XSQLDA* NewSqlda(int Count) {
  const int N = Count < 1 ? 1 : Count;
  auto* D = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(N)));
  D->version = SQLDA_VERSION1;
  D->sqln = static_cast<ISC_SHORT>(N);
  return D;
}

class TFbConnection;

// One prepared DSQL statement. The constructor prepares and describes it, Execute binds the values
// and runs it, and Fetch reads either the cursor or the single row that a non-select returned. It
// uses its connection's database and transaction handles through a plain pointer, so it must be
// destroyed before the connection.
class TFbStatement : public TEngineStatement {
 public:
  TFbStatement(TFbConnection* Owner, const String& SQL, bool DescribeBase);
  ~TFbStatement() override;

  Integer ParamCount() const override { return FIn->sqld; }
  void Bind(const std::vector<TEngineParam>& Values) override { FValues = Values; }
  bool Execute() override;
  Int64 RowsAffected() const override { return FRowsAffected; }
  const std::vector<TEngineColumn>& Columns() const override { return FColumns; }
  bool Fetch(std::vector<Variant>& Row) override;
  // Whatever is not a select counts as a write, procedure calls and DDL included, so
  // AfterStatement commits those too.
  bool Writes() const { return FType != isc_info_sql_stmt_select && FType != isc_info_sql_stmt_select_for_upd; }

 private:
  void Describe();
  void BindInputs();
  Variant Value(const XSQLVAR& V) const;
  String ReadBlob(ISC_QUAD Id) const;
  ISC_QUAD WriteBlob(const String& Bytes) const;
  Int64 CountRecords();

  TFbConnection* FOwner;
  isc_stmt_handle FStmt = 0;
  XSQLDA* FIn = nullptr;
  XSQLDA* FOut = nullptr;
  int FType = 0;
  std::vector<TEngineParam> FValues;
  // The XSQLVAR entries point straight into these vectors, so they may not be resized between
  // binding and execution. The output vectors below have the same rule for as long as rows are
  // fetched.
  std::vector<String> FInBuffers;
  std::vector<ISC_QUAD> FInBlobs;
  std::vector<short> FInNulls;
  std::vector<std::vector<char>> FOutBuffers;
  std::vector<short> FOutNulls;
  std::vector<TEngineColumn> FColumns;
  bool FDescribeBase;
  bool FChangesRows = false;  // INSERT, UPDATE, DELETE or MERGE
  bool FCursorOpen = false;
  bool FSingleton = false;  // outputs of EXECUTE PROCEDURE or RETURNING: one row
  // Set once the single row has been handed out, or when there is none to hand out.
  bool FSingletonRead = false;
  Int64 FRowsAffected = -1;
};

// One attachment with one transaction handle that lives as long as the connection. Retaining
// commits and rollbacks end the work but keep the handle usable, so "explicit" is only the flag
// FExplicit: while it is off, each write is committed at once; while it is on, nothing is kept
// until Commit.
class TFbConnection : public TEngineConnection {
 public:
  TFbConnection(isc_db_handle Db, int Dialect) : FDb(Db), FDialect(Dialect) { StartDefault(); }
  ~TFbConnection() override {
    TStatus S;
    // Closing gives up an open explicit transaction; the default one has
    // committed each write already.
    if (FTr) {
      if (FExplicit)
        isc_rollback_transaction(S, &FTr);
      else
        isc_commit_transaction(S, &FTr);
    }
    // The transaction is ended first because the server refuses to detach while one is active.
    if (FDb) isc_detach_database(S, &FDb);
  }

  std::unique_ptr<TEngineStatement> Prepare(const String& EngineSQL) override {
    AccessTrace(EngineSQL);
    // True asks for base tables and keys to be looked up, which DecideEditing needs to allow
    // editing.
    return std::make_unique<TFbStatement>(this, EngineSQL, true);
  }
  TEngineParamStyle ParamStyle() const override { return epsPositional; }

  void StartTransaction() override {
    if (FExplicit) DatabaseError("A transaction is already active");
    // Reads of the default transaction end here; writes are committed already.
    CommitRetainingNow();
    FExplicit = true;
  }
  void Commit() override { EndExplicit(isc_commit_retaining); }
  void Rollback() override { EndExplicit(isc_rollback_retaining); }
  bool InTransaction() const override { return FExplicit; }
  String ProcedureCallSQL(const String& Name, const std::vector<String>& Markers) const override {
    String Args;
    for (const String& M : Markers) Args += (Args.empty() ? "" : ", ") + M;
    // A procedure without arguments is called without parentheses.
    return "EXECUTE PROCEDURE " + Name + (Args.empty() ? String() : " (" + Args + ")");
  }
  String NullSafeEqual(const String& Left, const String& Right) const override {
    // This form is true when both sides are Null, where "=" would give unknown and match no row.
    return Left + " IS NOT DISTINCT FROM " + Right;
  }

  // Ends the explicit transaction; the handle goes on as the default one.
  void EndExplicit(ISC_STATUS (*End)(ISC_STATUS*, isc_tr_handle*)) {
    if (!FExplicit) DatabaseError("No transaction is active");
    TStatus S;
    End(S, &FTr);
    Check(S);
    // Cleared only after success: if the commit fails, InTransaction still says true and the
    // caller can roll back.
    FExplicit = false;
  }
  void CommitRetainingNow() {
    TStatus S;
    isc_commit_retaining(S, &FTr);
    Check(S);
  }
  // After a statement: outside an explicit transaction a write is kept at once.
  void AfterStatement(bool Writes) {
    if (Writes && !FExplicit) CommitRetainingNow();
  }

  std::vector<std::vector<Variant>> Query(const String& SQL, const std::vector<String>& Values) {
    AccessTrace(SQL);
    // False keeps the statement from looking up its base tables. Describe would otherwise call
    // TableInfo, which calls Query again, without end.
    TFbStatement S(this, SQL, false);
    return FetchAllRows(S, Values);
  }

  std::vector<String> TableNames(bool SystemTables) override {
    return FirstColumnTexts(Query("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE ? = 'Y' OR "
                           "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
                           {SystemTables ? "Y" : "N"}));
  }

  // The type of a catalogue row whose columns from First on are
  // RDB$FIELDS' type, sub-type, scale, length and precision.
  template <typename TColumn>
  static void CatalogueTypeToColumn(const std::vector<Variant>& Row, std::size_t First, TColumn& C) {
    FbTypeToColumn(CatalogueToSqlType(Row[First].AsInteger()), Row[First + 1].AsInteger(),
                   Row[First + 2].AsInteger(), Row[First + 3].AsInteger(), Row[First + 4].AsInteger(), C.Column);
    C.TypeName = FieldTypeNames(C.Column.DataType);
  }

  struct TTableInfo {
    String Name;
    std::vector<TEngineTableColumn> Columns;
    std::vector<String> Key;
  };

  // The table's name as stored: exact first, then as an unquoted name folds.
  String StoredName(const String& TableName) {
    // A lower-case "customers" is not found as given and is then found as CUSTOMERS. A quoted
    // mixed-case table matches at the first try.
    for (const String& N : {TableName, UpperCase(TableName)}) {
      auto Rows = Query("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?", {N});
      if (!Rows.empty()) return Rows[0][0].AsString();
    }
    return String();
  }

  // The reference returned points into FInfo and is good only until ForgetTableInfo runs.
  // StoredTable must be the name exactly as the catalogue holds it, which StoredName or a
  // descriptor provides.
  const TTableInfo& TableInfo(const String& StoredTable) {
    auto It = FInfo.find(StoredTable);
    if (It != FInfo.end()) return It->second;
    TTableInfo T;
    T.Name = StoredTable;
    // The key is read first because the column loop below checks each column against it. Ordering
    // by position keeps a composite key in its declared order.
    for (auto& Row : Query("SELECT TRIM(K.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS K "
                           "ON K.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = ? AND "
                           "C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY K.RDB$FIELD_POSITION",
                           {StoredTable}))
      T.Key.push_back(Row[0].AsString());
    for (auto& Row : Query("SELECT TRIM(R.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0), "
                           "COALESCE(F.RDB$FIELD_SCALE, 0), COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH, 0), "
                           "COALESCE(F.RDB$FIELD_PRECISION, 0), COALESCE(R.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
                           "CASE WHEN R.RDB$DEFAULT_SOURCE IS NOT NULL OR F.RDB$DEFAULT_SOURCE IS NOT NULL OR "
                           "R.RDB$IDENTITY_TYPE IS NOT NULL OR F.RDB$COMPUTED_SOURCE IS NOT NULL THEN 1 ELSE 0 END "
                           "FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                           "WHERE R.RDB$RELATION_NAME = ? ORDER BY R.RDB$FIELD_POSITION",
                           {StoredTable})) {
      TEngineTableColumn C;
      C.Column.Name = Row[0].AsString();
      C.Column.BaseTable = StoredTable;
      C.Column.BaseColumn = C.Column.Name;
      CatalogueTypeToColumn(Row, 1, C);
      // The flag also covers identity and computed columns, whose values likewise come from the
      // server.
      C.HasDefault = Row[7].AsInteger() != 0;
      C.Column.ServerFilled = C.HasDefault;
      // A NOT NULL column with a default is not required: it may be left empty in an insert, and
      // the server fills it.
      C.Column.Required = Row[6].AsInteger() != 0 && !C.HasDefault;
      for (const String& K : T.Key)
        if (K == C.Column.Name) C.Column.InPrimaryKey = true;
      T.Columns.push_back(C);
    }
    return FInfo.emplace(StoredTable, T).first->second;
  }
  void ForgetTableInfo() { FInfo.clear(); }

  std::vector<TEngineTableColumn> TableColumns(const String& TableName) override {
    const String N = StoredName(TableName);
    if (N.empty()) throw EEngineError("Table unknown: " + TableName, "335544580");
    // Cached details are dropped first, so a table altered since the last call is read afresh.
    ForgetTableInfo();
    return TableInfo(N).Columns;
  }
  std::vector<String> PrimaryKey(const String& TableName) override {
    const String N = StoredName(TableName);
    // An unknown table gives an empty key, not an error, so a caller deciding about editing just
    // finds no key.
    if (N.empty()) return {};
    ForgetTableInfo();
    return TableInfo(N).Key;
  }
  std::vector<String> ProcedureNames() override {
    return FirstColumnTexts(Query("SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES WHERE "
                           "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
                           {}));
  }

  // Inputs are numbered before outputs, each from 0, in the catalogue.
  std::vector<TEngineProcedureParam> ProcedureParams(const String& ProcedureName) override {
    std::vector<TEngineProcedureParam> R;
    for (const String& N : {ProcedureName, UpperCase(ProcedureName)}) {
      for (auto& Row : Query("SELECT TRIM(P.RDB$PROCEDURE_NAME), TRIM(P.RDB$PARAMETER_NAME), P.RDB$PARAMETER_TYPE, "
                             "F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0), COALESCE(F.RDB$FIELD_SCALE, 0), "
                             "COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH, 0), "
                             "COALESCE(F.RDB$FIELD_PRECISION, 0) FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F "
                             "ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE WHERE (CAST(? AS VARCHAR(63)) = '' OR "
                             "P.RDB$PROCEDURE_NAME = ?) AND P.RDB$PACKAGE_NAME IS NULL AND "
                             "COALESCE(P.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, P.RDB$PARAMETER_TYPE, "
                             "P.RDB$PARAMETER_NUMBER",
                             {N, N})) {
        TEngineProcedureParam P;
        P.Procedure = Row[0].AsString();
        P.Column.Name = Row[1].AsString();
        CatalogueTypeToColumn(Row, 3, P);
        // Positions run through inputs and then outputs, from 1 for each procedure: two inputs and
        // one output get 1, 2 and 3. The sort by procedure name makes comparing with the last
        // entry enough.
        P.Position = !R.empty() && R.back().Procedure == P.Procedure ? R.back().Position + 1 : 1;
        P.Direction = Row[2].AsInteger() == 0 ? epdInput : epdOutput;
        R.push_back(P);
      }
      // The upper-case name is tried only if the exact one gave no parameters.
      if (!R.empty()) break;
    }
    return R;
  }

  void Drop() {
    TStatus S;
    if (FTr) isc_rollback_transaction(S, &FTr);
    // With the handle at zero the destructor will not try to end the transaction again.
    FTr = 0;
    isc_drop_database(S, &FDb);
    Check(S);
    // Reached only after a successful drop; if it failed, the handle is kept and the destructor
    // still detaches.
    FDb = 0;
  }

  isc_db_handle* Db() { return &FDb; }
  isc_tr_handle* Tr() { return &FTr; }
  int Dialect() const { return FDialect; }

 private:
  static String FieldTypeNames(TFieldType T) {
    switch (T) {
      case ftSmallint: return "SMALLINT";
      case ftInteger: return "INTEGER";
      case ftLargeint: return "BIGINT";
      case ftBCD:
      case ftFMTBcd: return "NUMERIC";
      case ftSingle: return "FLOAT";
      case ftFloat: return "DOUBLE PRECISION";
      case ftBoolean: return "BOOLEAN";
      case ftFixedChar: return "CHAR";
      case ftString: return "VARCHAR";
      case ftDate: return "DATE";
      case ftTime: return "TIME";
      case ftDateTime: return "TIMESTAMP";
      case ftMemo: return "BLOB SUB_TYPE TEXT";
      default: return "BLOB";
    }
  }
  void StartDefault() {
    // Read committed lets this long-lived transaction see what others commit meanwhile. With
    // rec_version a read takes the last committed version of a row being changed, and with nowait
    // a conflicting write raises at once instead of waiting.
    static char Tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                         isc_tpb_nowait};
    TStatus S;
    isc_start_transaction(S, &FTr, 1, &FDb, static_cast<unsigned short>(sizeof Tpb), Tpb);
    Check(S);
  }

  isc_db_handle FDb;
  isc_tr_handle FTr = 0;
  int FDialect;
  bool FExplicit = false;
  std::map<String, TTableInfo> FInfo;
};

TFbStatement::TFbStatement(TFbConnection* Owner, const String& SQL, bool DescribeBase)
    : FOwner(Owner), FDescribeBase(DescribeBase) {
  // The first word is kept besides the server's statement type, because the server reports a
  // change with RETURNING as a procedure call.
  const String Head = UpperCase(TrimLeft(SQL).substr(0, 7));
  FChangesRows = StartsStr("INSERT", Head) || StartsStr("UPDATE", Head) || StartsStr("DELETE", Head) ||
                 StartsStr("MERGE", Head);
  TStatus S;
  isc_dsql_allocate_statement(S, Owner->Db(), &FStmt);
  Check(S);
  FOut = NewSqlda(20);
  FIn = NewSqlda(10);
  isc_dsql_prepare(S, Owner->Tr(), &FStmt, 0, SQL.c_str(), static_cast<unsigned short>(Owner->Dialect()), FOut);
  Check(S);
  // Twenty output columns fit the first try. For 35 the prepare succeeds but fills only what fits
  // and sets sqld to 35, so a larger area is allocated and described again.
  if (FOut->sqld > FOut->sqln) {
    const int N = FOut->sqld;
    std::free(FOut);
    FOut = NewSqlda(N);
    isc_dsql_describe(S, &FStmt, 1, FOut);
    Check(S);
  }
  isc_dsql_describe_bind(S, &FStmt, 1, FIn);
  Check(S);
  // The inputs follow the same pattern, starting from ten.
  if (FIn->sqld > FIn->sqln) {
    const int N = FIn->sqld;
    std::free(FIn);
    FIn = NewSqlda(N);
    isc_dsql_describe_bind(S, &FStmt, 1, FIn);
    Check(S);
  }
  char Item = isc_info_sql_stmt_type;
  char Buf[16] = {};
  isc_dsql_sql_info(S, &FStmt, 1, &Item, sizeof Buf, Buf);
  Check(S);
  if (Buf[0] == isc_info_sql_stmt_type) {
    // The reply is the item code, a two-byte length and then the value, each number with its
    // lowest byte first; isc_vax_integer reads it on any machine.
    const short Len = static_cast<short>(isc_vax_integer(Buf + 1, 2));
    FType = static_cast<int>(isc_vax_integer(Buf + 3, Len));
  }
  // Comes last, as it ties buffers to FOut, which must not be reallocated after this.
  Describe();
}

TFbStatement::~TFbStatement() {
  TStatus S;
  // Dropping the statement also closes a cursor still open on it.
  if (FStmt) isc_dsql_free_statement(S, &FStmt, DSQL_drop);
  std::free(FIn);
  std::free(FOut);
}

void TFbStatement::Describe() {
  FColumns.clear();
  // Both vectors get their final size before the loop takes addresses in them.
  FOutBuffers.assign(static_cast<std::size_t>(FOut->sqld), {});
  FOutNulls.assign(static_cast<std::size_t>(FOut->sqld), 0);
  for (int i = 0; i < FOut->sqld; ++i) {
    XSQLVAR& V = FOut->sqlvar[i];
    // The lowest bit of sqltype only says that the column may be Null; the type is the rest.
    const int T = V.sqltype & ~1;
    // UTF8 text counts four bytes a character.
    const int CharLen = (T == SQL_TEXT || T == SQL_VARYING) && (V.sqlsubtype & 0xff) == 4 ? V.sqllen / 4 : V.sqllen;
    TEngineColumn C;
    C.Name = String(V.aliasname, static_cast<std::size_t>(V.aliasname_length));
    FbTypeToColumn(T, V.sqlsubtype, V.sqlscale, CharLen, 0, C);
    // These name the table and column behind the result, whatever alias the query gave. Both are
    // empty for an expression, which then has no base column and makes the result read-only.
    const String Rel(V.relname, static_cast<std::size_t>(V.relname_length));
    const String Col(V.sqlname, static_cast<std::size_t>(V.sqlname_length));
    if (FDescribeBase && !Rel.empty() && !Col.empty() && !StartsText("RDB$", Rel)) {
      for (const TEngineTableColumn& B : FOwner->TableInfo(Rel).Columns)
        if (B.Column.Name == Col) {
          C.BaseTable = Rel;
          C.BaseColumn = Col;
          C.InPrimaryKey = B.Column.InPrimaryKey;
          C.ServerFilled = B.Column.ServerFilled;
          C.Required = B.Column.Required;
          if (C.DataType == ftBCD || C.DataType == ftFMTBcd) {
            // The descriptor guessed the precision from the storage type: a NUMERIC(5,2) looked
            // like nine digits. The catalogue has the declared 5, and its type replaces the
            // guessed one as well.
            C.Precision = B.Column.Precision;
            C.DataType = B.Column.DataType;
          }
        }
    }
    FColumns.push_back(C);
    // The two extra bytes are for the length that precedes SQL_VARYING data and is not part of
    // sqllen.
    FOutBuffers[static_cast<std::size_t>(i)].assign(static_cast<std::size_t>(V.sqllen) + 2, 0);
    V.sqldata = FOutBuffers[static_cast<std::size_t>(i)].data();
    V.sqlind = &FOutNulls[static_cast<std::size_t>(i)];
  }
  // The cache serves the columns of one description only, so later statements see changes to the
  // tables.
  if (FDescribeBase) FOwner->ForgetTableInfo();
}

ISC_QUAD TFbStatement::WriteBlob(const String& Bytes) const {
  TStatus S;
  isc_blob_handle B = 0;
  ISC_QUAD Id{};
  isc_create_blob2(S, FOwner->Db(), FOwner->Tr(), &B, &Id, 0, nullptr);
  Check(S);
  // A segment's length is an unsigned short, so long data goes out in pieces: 70000 bytes become
  // 32768, 32768 and 4464. Empty data writes no segment and gives an empty blob, not a Null.
  for (std::size_t At = 0; At < Bytes.size(); At += 32768) {
    const auto N = static_cast<unsigned short>(std::min<std::size_t>(32768, Bytes.size() - At));
    isc_put_segment(S, &B, N, Bytes.data() + At);
    if (Failed(S)) {
      // A second status vector keeps the cancel call from overwriting the error that is about to
      // be raised.
      TStatus S2;
      isc_cancel_blob(S2, &B);
      RaiseStatus(S);
    }
  }
  isc_close_blob(S, &B);
  Check(S);
  return Id;
}

String TFbStatement::ReadBlob(ISC_QUAD Id) const {
  TStatus S;
  isc_blob_handle B = 0;
  isc_open_blob2(S, FOwner->Db(), FOwner->Tr(), &B, &Id, 0, nullptr);
  Check(S);
  String R;
  char Buf[16384];
  for (;;) {
    unsigned short Len = 0;
    const ISC_STATUS Rc = isc_get_segment(S, &B, &Len, sizeof Buf, Buf);
    // isc_segment says that the segment is longer than the buffer and goes on. A 32768-byte piece
    // from WriteBlob therefore comes back in two reads.
    if (Rc != 0 && Rc != isc_segment) break;
    R.append(Buf, Len);
  }
  TStatus S2;
  isc_close_blob(S2, &B);
  return R;
}

void TFbStatement::BindInputs() {
  // The client library reads as many entries as the descriptor says, so a shorter list would leave
  // it with entries that have no data.
  if (static_cast<int>(FValues.size()) != FIn->sqld)
    throw EEngineError("The statement takes " + std::to_string(FIn->sqld) + " parameters, " +
                           std::to_string(FValues.size()) + " given",
                       "0");
  const std::size_t N = FValues.size();
  // All three vectors are sized up front, since the loop stores pointers to their elements and
  // growing them would move those.
  FInBuffers.assign(N, String());
  FInBlobs.assign(N, ISC_QUAD{});
  FInNulls.assign(N, 0);
  for (std::size_t i = 0; i < N; ++i) {
    XSQLVAR& V = FIn->sqlvar[i];
    const TEngineParam& P = FValues[i];
    const int T = V.sqltype & ~1;
    V.sqlind = &FInNulls[i];
    if (P.Output || VarIsNull(P.Value) || VarIsEmpty(P.Value)) {
      FInNulls[i] = -1;
      // The low bit must be set for the server to look at the indicator, where -1 means Null.
      // Output parameters are sent as Null too.
      V.sqltype = static_cast<ISC_SHORT>(T | 1);
      FInBuffers[i].assign(8, '\0');
      V.sqldata = FInBuffers[i].data();
      continue;
    }
    if (T == SQL_BLOB) {
      const String Bytes = VarIsArray(P.Value) ? VarArrayBytes(P.Value) : P.Value.AsString();
      // A blob column takes only an id in the row, so the bytes are written first, in the same
      // transaction.
      FInBlobs[i] = WriteBlob(Bytes);
      V.sqltype = SQL_BLOB | 1;
      V.sqldata = reinterpret_cast<ISC_SCHAR*>(&FInBlobs[i]);
      continue;
    }
    TFieldType Hint = P.DataType;
    // The target column decides how the date is written: a date and time value bound to a DATE
    // column goes as the date alone, whatever type the parameter has.
    if (T == SQL_TYPE_DATE) Hint = ftDate;
    if (T == SQL_TYPE_TIME) Hint = ftTime;
    if (T == SQL_TIMESTAMP) Hint = ftDateTime;
    FInBuffers[i] = EngineValueToText(P.Value, Hint, "TRUE", "FALSE");
    // sqllen is a signed 16-bit number, so a longer text could not be described correctly.
    if (FInBuffers[i].size() > 32765) throw EEngineError("Parameter value too long", "0");
    V.sqltype = SQL_TEXT | 1;
    V.sqlsubtype = 0;
    // The text carries its own decimal point, so the described scale must not be applied to it
    // again.
    V.sqlscale = 0;
    V.sqllen = static_cast<ISC_SHORT>(FInBuffers[i].size());
    V.sqldata = FInBuffers[i].data();
  }
}

Int64 TFbStatement::CountRecords() {
  char Item = isc_info_sql_records;
  char Buf[64] = {};
  TStatus S;
  isc_dsql_sql_info(S, &FStmt, 1, &Item, sizeof Buf, Buf);
  if (Failed(S) || Buf[0] != isc_info_sql_records) return -1;
  Int64 Count = 0;
  // After the three-byte header come entries of a kind byte, a two-byte length and the count.
  // Counts of rows merely read are skipped; a MERGE that inserts 2 rows and updates 3 gives 5.
  for (char* P = Buf + 3; *P != isc_info_end && P < Buf + sizeof Buf - 3;) {
    const char Kind = *P++;
    const short Len = static_cast<short>(isc_vax_integer(P, 2));
    P += 2;
    const Int64 V = isc_vax_integer(P, Len);
    P += Len;
    if (Kind == isc_info_req_insert_count || Kind == isc_info_req_update_count || Kind == isc_info_req_delete_count)
      Count += V;
  }
  return Count;
}

bool TFbStatement::Execute() {
  TStatus S;
  if (FCursorOpen) {
    // A cursor left open by the previous run has to be closed before the statement can run again.
    isc_dsql_free_statement(S, &FStmt, DSQL_close);
    FCursorOpen = false;
  }
  BindInputs();
  FRowsAffected = -1;
  FSingleton = false;
  FSingletonRead = false;
  const bool Cursor = !Writes();
  if (!Cursor && FOut->sqld > 0) {
    // A non-select with outputs opens no cursor: execute2 puts its one row straight into the FOut
    // buffers, and Fetch hands it out once.
    isc_dsql_execute2(S, FOwner->Tr(), &FStmt, 1, FIn, FOut);
    Check(S);
    FSingleton = true;
  } else {
    isc_dsql_execute(S, FOwner->Tr(), &FStmt, 1, FIn);
    Check(S);
    FCursorOpen = Cursor;
  }
  if (!Cursor) {
    FRowsAffected = CountRecords();
    // UPDATE ... RETURNING that hits no row still hands back a row of NULLs.
    // (The server reports such a statement as a procedure call.)
    if (FSingleton && FRowsAffected == 0 && FChangesRows) FSingletonRead = true;
    FOwner->AfterStatement(true);
  }
  // True means there is something to fetch, though the result may still turn out to be empty.
  return Cursor || FSingleton;
}

Variant TFbStatement::Value(const XSQLVAR& V) const {
  if ((V.sqltype & 1) && *V.sqlind == -1) return Null();
  const int T = V.sqltype & ~1;
  const char* D = V.sqldata;
  auto Scaled = [&](Int64 Raw, const TEngineColumn& C) -> Variant {
    if (V.sqlscale >= 0) return C.DataType == ftLargeint ? Variant(static_cast<long long>(Raw)) : Variant(static_cast<int>(Raw));
    // Adding one before negating avoids overflow at the smallest 64-bit value, whose positive
    // counterpart does not fit in Int64.
    const UInt64 A = Raw < 0 ? static_cast<UInt64>(-(Raw + 1)) + 1 : static_cast<UInt64>(Raw);
    // Raw -5 with scale -2 gives "5", is padded to "005", and becomes "-0.05". The padding leaves
    // at least one digit before the point.
    String Digits = std::to_string(A);
    const std::size_t Sc = static_cast<std::size_t>(-V.sqlscale);
    while (Digits.size() <= Sc) Digits.insert(0, "0");
    const String Text = (Raw < 0 ? "-" : "") + Digits.substr(0, Digits.size() - Sc) + "." + Digits.substr(Digits.size() - Sc);
    return EngineTextToValue(Text, C.DataType, C.Precision, C.Size);
  };
  // The index comes from the address, so V must be an element of FOut->sqlvar and not a copy.
  const TEngineColumn& C = FColumns[static_cast<std::size_t>(&V - FOut->sqlvar)];
  switch (T) {
    // Values are copied out with memcpy because the buffers are plain char arrays, and reading a
    // wider type through a cast pointer would break the aliasing rules.
    case SQL_SHORT: { ISC_SHORT X; std::memcpy(&X, D, sizeof X); return Scaled(X, C); }
    case SQL_LONG: { ISC_LONG X; std::memcpy(&X, D, sizeof X); return Scaled(X, C); }
    case SQL_INT64: { ISC_INT64 X; std::memcpy(&X, D, sizeof X); return Scaled(X, C); }
    case SQL_FLOAT: { float X; std::memcpy(&X, D, sizeof X); return Variant(static_cast<double>(X)); }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: { double X; std::memcpy(&X, D, sizeof X); return Variant(X); }
    case SQL_BOOLEAN: return Variant(*reinterpret_cast<const unsigned char*>(D) != 0);
    case SQL_TEXT: return Variant(String(D, static_cast<std::size_t>(V.sqllen)));
    case SQL_VARYING: {
      unsigned short L;
      // The data begins with a two-byte length; the text itself starts after it.
      std::memcpy(&L, D, sizeof L);
      return Variant(String(D + 2, L));
    }
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TIMESTAMP: {
      struct tm Tm {};
      unsigned Frac = 0;
      if (T == SQL_TYPE_DATE) {
        ISC_DATE X; std::memcpy(&X, D, sizeof X);
        isc_decode_sql_date(&X, &Tm);
      } else if (T == SQL_TYPE_TIME) {
        ISC_TIME X; std::memcpy(&X, D, sizeof X);
        isc_decode_sql_time(&X, &Tm);
        // ISC_TIME counts ten-thousandths of a second, which the decoded tm drops. A remainder of
        // 1234 becomes 123 milliseconds below.
        Frac = X % 10000;
      } else {
        ISC_TIMESTAMP X; std::memcpy(&X, D, sizeof X);
        isc_decode_timestamp(&X, &Tm);
        Frac = X.timestamp_time % 10000;
      }
      TDateTime R = 0;
      if (T != SQL_TYPE_TIME)
        R = EncodeDate(static_cast<Word>(Tm.tm_year + 1900), static_cast<Word>(Tm.tm_mon + 1), static_cast<Word>(Tm.tm_mday));
      if (T != SQL_TYPE_DATE) {
        const TDateTime Time = EncodeTime(static_cast<Word>(Tm.tm_hour), static_cast<Word>(Tm.tm_min),
                                          static_cast<Word>(Tm.tm_sec), static_cast<Word>(Frac / 10));
        // Before day zero, 30 December 1899, the fraction of a TDateTime still counts forward from
        // midnight: 6:00 on the 29th is -1.25, so the time is subtracted.
        R = R < 0 ? R - Time : R + Time;
      }
      return VarFromDateTime(R);
    }
    case SQL_BLOB: {
      ISC_QUAD Id;
      std::memcpy(&Id, D, sizeof Id);
      return Variant(ReadBlob(Id));
    }
    default: return Null();
  }
}

bool TFbStatement::Fetch(std::vector<Variant>& Row) {
  if (FSingleton) {
    if (FSingletonRead) return false;
    FSingletonRead = true;
  } else {
    if (!FCursorOpen) return false;
    TStatus S;
    const ISC_STATUS Rc = isc_dsql_fetch(S, &FStmt, 1, FOut);
    // The library returns 100 at the end of the cursor. It is closed then, and further calls
    // return false without asking the server.
    if (Rc == 100) {
      isc_dsql_free_statement(S, &FStmt, DSQL_close);
      FCursorOpen = false;
      return false;
    }
    Check(S);
  }
  Row.clear();
  for (int i = 0; i < FOut->sqld; ++i) Row.push_back(Value(FOut->sqlvar[i]));
  return true;
}

// Threads of the process, as the system lists them.
std::size_t ThreadCount() {
  std::error_code E;
  std::size_t N = 0;
  // The error_code forms do not throw, so where this directory is missing the count is simply 0
  // and the exit does not wait.
  for (auto It = std::filesystem::directory_iterator("/proc/self/task", E);
       !E && It != std::filesystem::directory_iterator(); It.increment(E))
    ++N;
  return N;
}

// The client library runs threads of its own once a database is attached.
// They are ended before the process exits, and the exit waits (a little) for
// them to be gone, so that nothing of the client still runs while the exit
// handlers that come after (a leak check among them) look at the process.
std::size_t ThreadsBeforeClient = 0;

void ShutDownClient() {
  fb_shutdown(10000, fb_shutrsn_exit_called);
  // The client's threads end within milliseconds of the shut-down; threads
  // of the application's own that stay do not hold the exit up for long.
  std::size_t Last = ThreadCount();
  for (int Still = 0; Still < 50 && Last > ThreadsBeforeClient; ++Still) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::size_t Now = ThreadCount();
    // Each drop restarts the count, so the wait ends after about 50 milliseconds without progress
    // or as soon as the earlier number is reached.
    if (Now < Last) Still = 0;
    Last = Now;
  }
}

void ShutDownClientAtExit() {
  // A static local is initialised once, even if several threads connect at the same time, so the
  // handler is registered a single time.
  static const bool Registered = [] {
    ThreadsBeforeClient = ThreadCount();
    return std::atexit(ShutDownClient) == 0;
  }();
  (void)Registered;
}

class TFbEngine : public TAccessEngine {
 public:
  std::unique_ptr<TEngineConnection> Connect(const TEngineParams& Params) override { return Open(Params, false); }

  // Attaching and creating share this path and differ only in the parameter buffer and the call.
  // The new handle passes to TFbConnection, which detaches it when destroyed.
  static std::unique_ptr<TEngineConnection> Open(const TEngineParams& Params, bool Create) {
    const String Database = Params.Value("Database");
    if (Database.empty()) throw EEngineError("No database name given", "0");
    const TDpb D = MakeDpb(Params, Create);
    const String Dialect = Params.Value("SQLDialect");
    // Must come before the attach, as the thread count taken here has to exclude the client
    // library's threads.
    ShutDownClientAtExit();
    TStatus S;
    isc_db_handle Db = 0;
    if (Create)
      isc_create_database(S, 0, Database.c_str(), &Db, D.Size(), D.Data(), 0);
    else
      isc_attach_database(S, 0, Database.c_str(), &Db, D.Size(), D.Data());
    Check(S);
    // Dialect 3 is the default; in it double quotes mark identifiers, which quoted names depend
    // on.
    return std::make_unique<TFbConnection>(Db, Dialect.empty() ? 3 : std::stoi(Dialect));
  }
};

// Constructing this object at program start registers the engine under its name.
const TAccessEngineRegistrar FbRegistrar("FIREBIRD", [] { return std::make_unique<TFbEngine>(); });

}  // namespace

// The connection returned is already open on the new database.
std::unique_ptr<TEngineConnection> CreateFirebirdDatabase(const TEngineParams& Params) {
  return TFbEngine::Open(Params, true);
}

// Takes ownership, so the connection is destroyed on return, including when the drop raises.
void DropFirebirdDatabase(std::unique_ptr<TEngineConnection> Connection) {
  auto* C = dynamic_cast<TFbConnection*>(Connection.get());
  if (!C) throw EDatabaseError("Not a Firebird connection");
  C->Drop();
}

void CommitRetaining(TEngineConnection* Connection) {
  // Does nothing for null or another engine's connection. During an explicit transaction it keeps
  // the work done so far, and the transaction goes on, as FExplicit is not touched.
  if (auto* C = dynamic_cast<TFbConnection*>(Connection)) C->CommitRetainingNow();
}

}  // namespace vx
