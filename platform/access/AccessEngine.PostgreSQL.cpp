// The PostgreSQL engine ("PGSQL") over libpq. Params: "HostName" (a host,
// or a socket folder when it starts with "/"), "Port", "Database",
// "User_Name", "Password". They reach libpq as separate keywords, never as
// one connection string, so no value can add another.

#include <libpq-fe.h>

#include <cstdlib>
#include <map>

#include "platform/access/AccessEngine.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

namespace {

// Type numbers of the built-in types (pg_type.oid).
enum : Oid {
  OidBool = 16, OidBytea = 17, OidName = 19, OidInt8 = 20, OidInt2 = 21, OidInt4 = 23, OidText = 25,
  OidOid = 26, OidFloat4 = 700, OidFloat8 = 701, OidBpchar = 1042, OidVarchar = 1043, OidDate = 1082,
  OidTime = 1083, OidTimestamp = 1114, OidTimestamptz = 1184, OidTimetz = 1266, OidNumeric = 1700
};

// libpq ends its messages with a newline, which would otherwise show up inside exception text. A
// null pointer gives an empty string.
String TrimMessage(const char* M) {
  String S = M ? M : "";
  while (!S.empty() && (S.back() == '\n' || S.back() == ' ')) S.pop_back();
  return S;
}

// Takes over R and frees it before throwing, so a caller must not touch R afterwards. The message
// and the SQLSTATE are copied into Strings first, because the libpq pointers lead into the result
// that PQclear releases. A null R, or one without a message, falls back to the connection's
// message; without a state the code is 08000, the connection exception class.
[[noreturn]] void RaiseResult(PGconn* Conn, PGresult* R) {
  String Msg = R ? TrimMessage(PQresultErrorMessage(R)) : String();
  if (Msg.empty()) Msg = TrimMessage(PQerrorMessage(Conn));
  const char* State = R ? PQresultErrorField(R, PG_DIAG_SQLSTATE) : nullptr;
  const String Code = State ? State : "08000";
  PQclear(R);
  throw EEngineError(Msg, Code);
}

// A character that is no hex digit counts as 0 rather than raising an error.
int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return 0;
}

// bytea arrives in the hex output form "\x0102...".
String DecodeBytea(const char* Text, int Length) {
  String R;
  if (Length >= 2 && Text[0] == '\\' && Text[1] == 'x') {
    // Two digits make one byte: for "\x0aff" the loop starts at 2 and yields 10, then 15 * 16 + 15
    // = 255. A lone last digit is dropped by the i + 1 test.
    for (int i = 2; i + 1 < Length; i += 2) R += static_cast<char>(HexValue(Text[i]) * 16 + HexValue(Text[i + 1]));
    return R;
  }
  std::size_t N = 0;
  // Text without the "\x" prefix is taken as the older escape form. libpq allocates the decoded
  // buffer, so it goes back through PQfreemem; N carries the length because the bytes may include
  // zeros. If the allocation fails, the result stays empty.
  unsigned char* B = PQunescapeBytea(reinterpret_cast<const unsigned char*>(Text), &N);
  if (B) {
    R.assign(reinterpret_cast<const char*>(B), N);
    PQfreemem(B);
  }
  return R;
}

// Mod is the type modifier from PQfmod, -1 when the column was declared without one. For types
// with a length or precision PostgreSQL stores the value plus 4, hence the Mod >= 4 tests and the
// subtraction.
void OidToColumn(Oid Type, int Mod, TEngineColumn& C) {
  C.Size = 0;
  C.Precision = 0;
  switch (Type) {
    case OidInt2: C.DataType = ftSmallint; break;
    case OidInt4: C.DataType = ftInteger; break;
    case OidInt8:
    case OidOid: C.DataType = ftLargeint; break;
    case OidNumeric:
      if (Mod >= 4) {
        // The precision sits in the upper 16 bits and the scale in the lower. numeric(10,2)
        // arrives as 655366; less 4 that is 10 * 65536 + 2, so P = 10 and S = 2.
        const int P = ((Mod - 4) >> 16) & 0xffff, S = (Mod - 4) & 0xffff;
        // ftBCD is chosen up to 18 digits with at most 4 decimals; numeric(10,2) fits, while
        // numeric(20,2) and numeric(10,6) go to ftFMTBcd.
        C.DataType = P <= 18 && S <= 4 ? ftBCD : ftFMTBcd;
        C.Precision = P;
        C.Size = S;
      } else {
        // A numeric without declared precision, such as the result of sum(), has no limits to
        // report, so fixed ones are used.
        C.DataType = ftFMTBcd;
        C.Precision = 32;
        C.Size = 8;
      }
      break;
    case OidFloat4: C.DataType = ftSingle; break;
    case OidFloat8: C.DataType = ftFloat; break;
    case OidBool: C.DataType = ftBoolean; break;
    case OidVarchar:
      // varchar(20) has Mod 24 and becomes a string of size 20. A varchar without a length has no
      // bound to give as a size, so it is treated as a memo like text.
      C.DataType = Mod >= 4 ? ftString : ftMemo;
      C.Size = Mod >= 4 ? Mod - 4 : 0;
      break;
    case OidBpchar:
      C.DataType = ftFixedChar;
      C.Size = Mod >= 4 ? Mod - 4 : 1;
      break;
    case OidName:
      C.DataType = ftString;
      C.Size = 63;
      break;
    case OidBytea: C.DataType = ftBlob; break;
    case OidDate: C.DataType = ftDate; break;
    case OidTime:
    case OidTimetz: C.DataType = ftTime; break;
    case OidTimestamp:
    case OidTimestamptz: C.DataType = ftDateTime; break;
    default: C.DataType = ftMemo;  // text and every other type, as its text
  }
}

class TPgConnection;

// One SQL text with its bound values and its latest result. The connection and FOwner are
// borrowed, so they must outlive any use of Execute; the PGresult is owned here.
class TPgStatement : public TEngineStatement {
 public:
  // Catalogue queries of the layer itself do not look up their own base
  // tables (which would ask the catalogue again).
  TPgStatement(TPgConnection* Owner, PGconn* Conn, String SQL, bool DescribeBase)
      : FOwner(Owner), FConn(Conn), FSQL(std::move(SQL)), FDescribeBase(DescribeBase) {}
  // PQclear accepts null, so a statement that was never executed needs no test.
  ~TPgStatement() override { PQclear(FResult); }

  Integer ParamCount() const override { return -1; }
  // The values are copied and stay in place, so a repeated Execute without a new Bind sends the
  // same ones.
  void Bind(const std::vector<TEngineParam>& Values) override { FValues = Values; }
  bool Execute() override;
  Int64 RowsAffected() const override { return FRowsAffected; }
  const std::vector<TEngineColumn>& Columns() const override { return FColumns; }
  bool Fetch(std::vector<Variant>& Row) override;

 private:
  TPgConnection* FOwner;
  PGconn* FConn;
  String FSQL;
  std::vector<TEngineParam> FValues;
  PGresult* FResult = nullptr;
  std::vector<TEngineColumn> FColumns;
  // Index of the next row Fetch will read from FResult.
  int FRow = 0;
  // Stays -1 until an execution reports a count.
  Int64 FRowsAffected = -1;
  bool FDescribeBase;
};

// Owns the PGconn and lends it to its statements. It also reads the catalogue, both for the
// metadata calls and to describe the result columns of statements from Prepare.
class TPgConnection : public TEngineConnection {
 public:
  explicit TPgConnection(PGconn* Conn) : FConn(Conn) {}
  ~TPgConnection() override {
    // Closing gives up an open explicit transaction (the server does so too).
    if (InTransaction()) PQclear(PQexec(FConn, "ROLLBACK"));
    PQfinish(FConn);
  }

  std::unique_ptr<TEngineStatement> Prepare(const String& EngineSQL) override {
    AccessTrace(EngineSQL);
    return std::make_unique<TPgStatement>(this, FConn, EngineSQL, true);
  }
  TEngineParamStyle ParamStyle() const override { return epsNumberedDollar; }

  void StartTransaction() override {
    if (InTransaction()) DatabaseError("A transaction is already active");
    ExecuteDirect("BEGIN");
  }
  void Commit() override { ExecuteDirect("COMMIT"); }
  void Rollback() override { ExecuteDirect("ROLLBACK"); }
  // Any state but idle counts, including a transaction the server has marked as failed, which
  // still needs its ROLLBACK.
  bool InTransaction() const override { return PQtransactionStatus(FConn) != PQTRANS_IDLE; }
  // After an error PostgreSQL refuses further commands in the transaction until a rollback, so
  // going on after one failed statement takes a savepoint to return to.
  bool NeedsStatementSavepoints() const override { return true; }
  // A function's OUT parameters are the columns of its one row.
  String ProcedureCallSQL(const String& Name, const std::vector<String>& Markers) const override {
    String Args;
    for (const String& M : Markers) Args += (Args.empty() ? "" : ", ") + M;
    // Name is inserted as it stands, so it must already be valid SQL. For "add" with the markers
    // $1 and $2 the text is SELECT * FROM add($1, $2).
    return "SELECT * FROM " + Name + "(" + Args + ")";
  }

  // Rows of a catalogue query with bound text values.
  std::vector<std::vector<Variant>> Query(const String& SQL, const std::vector<String>& Values) {
    AccessTrace(SQL);
    auto S = std::make_unique<TPgStatement>(this, FConn, SQL, false);
    return FetchAllRows(*S, Values);
  }

  std::vector<String> TableNames(bool SystemTables) override {
    // The flag is bound as text so that one query serves both cases: with 'Y' the first condition
    // holds for every row, with 'N' the schema filter decides.
    return FirstColumnTexts(Query("SELECT table_name::text FROM information_schema.tables WHERE $1 = 'Y' OR table_schema "
                           "NOT IN ('pg_catalog', 'information_schema') ORDER BY 1",
                           {SystemTables ? "Y" : "N"}));
  }

  // The table's number: its exact name first, then as an unquoted name
  // would be folded.
  String TableOid(const String& TableName) {
    // "Orders" is looked up as Orders and then as orders, so a quoted mixed-case table wins over
    // its folded namesake. The visibility test follows the search path, where at most one relation
    // of a name is visible, so taking the first row is enough. An empty string means no match.
    for (const String& N : {TableName, LowerCase(TableName)}) {
      auto Rows = Query("SELECT oid::text FROM pg_class WHERE relname = $1 AND relkind IN ('r', 'v', 'p', 'm', 'f') "
                        "AND pg_table_is_visible(oid)",
                        {N});
      if (!Rows.empty()) return Rows[0][0].AsString();
    }
    return String();
  }

  struct TTableInfo {
    String Name;
    // Dropped columns leave gaps in the numbering, so the number is a key here and not an index.
    std::map<int, TEngineTableColumn> Columns;  // by attribute number
    std::vector<String> Key;
  };

  // An unknown number gives an empty TTableInfo instead of an error.
  TTableInfo ReadTableInfo(const String& TableOidText) {
    TTableInfo T;
    auto Name = Query("SELECT relname::text FROM pg_class WHERE oid = $1::oid", {TableOidText});
    if (Name.empty()) return T;
    T.Name = Name[0][0].AsString();
    for (auto& Row : Query("SELECT a.attnum::int4, a.attname::text, a.attnotnull, a.atthasdef OR a.attidentity <> '' "
                           "OR a.attgenerated <> '', format_type(a.atttypid, a.atttypmod) FROM pg_attribute a "
                           "WHERE a.attrelid = $1::oid AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
                           {TableOidText})) {
      TEngineTableColumn C;
      C.Column.Name = Row[1].AsString();
      C.Column.BaseTable = T.Name;
      C.Column.BaseColumn = C.Column.Name;
      C.TypeName = Row[4].AsString();
      C.HasDefault = Row[3].AsBoolean();
      DeclaredTypeToColumn(C.TypeName, C.Column);
      // A type the declaration parser does not know is handled as text, matching the default case
      // of OidToColumn.
      if (C.Column.DataType == ftUnknown) C.Column.DataType = ftMemo;
      C.Column.ServerFilled = C.HasDefault;
      // NOT NULL alone does not make a value mandatory: a serial id is NOT NULL but has a default,
      // so it ends up ServerFilled and not Required.
      C.Column.Required = Row[2].AsBoolean() && !C.HasDefault;
      T.Columns[Row[0].AsInteger()] = C;
    }
    // array_position sorts by place in the index, not in the table, so PRIMARY KEY (b, a) gives
    // the key b, a.
    for (auto& Row : Query("SELECT a.attname::text FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid "
                           "AND a.attnum = ANY (i.indkey) WHERE i.indrelid = $1::oid AND i.indisprimary "
                           "ORDER BY array_position(i.indkey::int2[], a.attnum)",
                           {TableOidText})) {
      T.Key.push_back(Row[0].AsString());
      for (auto& [N, C] : T.Columns)
        if (C.Column.Name == T.Key.back()) C.Column.InPrimaryKey = true;
    }
    return T;
  }

  // Table facts by number, cached for the statement being described.
  const TTableInfo& TableInfoByOid(Oid Table) {
    // The reference stays valid while further tables are added, since std::map does not move its
    // elements, but ForgetTableInfo ends it. If reading the catalogue throws, nothing is cached.
    auto It = FInfo.find(Table);
    if (It == FInfo.end()) It = FInfo.emplace(Table, ReadTableInfo(std::to_string(Table))).first;
    return It->second;
  }
  void ForgetTableInfo() { FInfo.clear(); }

  std::vector<TEngineTableColumn> TableColumns(const String& TableName) override {
    const String O = TableOid(TableName);
    // 42P01 is PostgreSQL's own state for an undefined table, so callers see the same code as from
    // a query on it. PrimaryKey answers an unknown table with an empty list instead.
    if (O.empty()) throw EEngineError("relation \"" + TableName + "\" does not exist", "42P01");
    std::vector<TEngineTableColumn> R;
    for (auto& [N, C] : ReadTableInfo(O).Columns) R.push_back(C);
    return R;
  }

  std::vector<String> PrimaryKey(const String& TableName) override {
    const String O = TableOid(TableName);
    return O.empty() ? std::vector<String>() : ReadTableInfo(O).Key;
  }

  std::vector<String> ProcedureNames() override {
    // DISTINCT folds overloads, which share a name, into one entry.
    return FirstColumnTexts(Query("SELECT DISTINCT p.proname::text FROM pg_proc p JOIN pg_namespace n ON n.oid = "
                           "p.pronamespace WHERE n.nspname NOT IN ('pg_catalog', 'information_schema') ORDER BY 1",
                           {}));
  }

  // A function without OUT parameters that returns a value lists it first,
  // at position 0; the others list their arguments (OUT ones included).
  std::vector<TEngineProcedureParam> ProcedureParams(const String& ProcedureName) override {
    std::vector<TEngineProcedureParam> R;
    // An empty ProcedureName lists the functions of every non-system schema. The first half of the
    // UNION supplies the return value at position 0, the second numbers the arguments from 1;
    // sorting by oid, then position keeps overloads apart. proallargtypes and proargmodes are null
    // when a function has input arguments only, so COALESCE falls back to proargtypes and mode
    // 'i'.
    for (auto& Row : Query(
             "SELECT p.oid::int8, 0, 'r', 'RETURN_VALUE', format_type(p.prorettype, NULL), p.proname::text FROM "
             "pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE ($1 = '' OR p.proname = $1) AND n.nspname NOT IN "
             "('pg_catalog', 'information_schema') AND p.prokind = 'f' AND p.prorettype <> 'void'::regtype "
             "AND NOT COALESCE(p.proargmodes && ARRAY['o', 'b', 't']::\"char\"[], false) "
             "UNION ALL SELECT p.oid::int8, a.pos::int4, COALESCE(a.mode, 'i')::text, COALESCE(a.name, '')::text, "
             "format_type(a.typ, NULL), p.proname::text FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace CROSS JOIN "
             "LATERAL unnest(COALESCE(p.proallargtypes, p.proargtypes::oid[]), p.proargmodes, p.proargnames) "
             "WITH ORDINALITY AS a(typ, mode, name, pos) WHERE ($1 = '' OR p.proname = $1) AND n.nspname NOT IN "
             "('pg_catalog', 'information_schema') ORDER BY 1, 2",
             {ProcedureName})) {
      TEngineProcedureParam P;
      P.Position = Row[1].AsInteger();
      const String Mode = Row[2].AsString();
      // 't' marks a column of RETURNS TABLE, which comes back like an OUT argument. The remaining
      // modes, 'i' and the variadic 'v', are inputs.
      P.Direction = Mode == "r"                ? epdReturn
                    : Mode == "o" || Mode == "t" ? epdOutput
                    : Mode == "b"                ? epdInputOutput
                                                 : epdInput;
      P.Column.Name = Row[3].AsString();
      P.TypeName = Row[4].AsString();
      P.Procedure = Row[5].AsString();
      DeclaredTypeToColumn(P.TypeName, P.Column);
      R.push_back(P);
    }
    return R;
  }

 private:
  PGconn* FConn;
  // Filled while one statement is being described and emptied before the next.
  std::map<Oid, TTableInfo> FInfo;
};

bool TPgStatement::Execute() {
  PQclear(FResult);
  // Cleared before anything can throw; otherwise the destructor would free the old result a second
  // time.
  FResult = nullptr;
  FColumns.clear();
  FRow = 0;
  FRowsAffected = -1;
  // Sized up front because Ptrs will point into these strings; growing the vector later could move
  // them.
  std::vector<String> Texts(FValues.size());
  std::vector<const char*> Ptrs(FValues.size(), nullptr);
  std::vector<int> Lengths(FValues.size(), 0), Formats(FValues.size(), 0);
  std::vector<Oid> Types(FValues.size(), 0);
  for (std::size_t i = 0; i < FValues.size(); ++i) {
    const TEngineParam& P = FValues[i];
    // The pointer stays null, which libpq sends as SQL NULL. The slot itself is kept, so the $n
    // numbers of the later parameters do not shift.
    if (P.Output || VarIsNullOrEmpty(P.Value)) continue;
    const bool Binary = VarIsArray(P.Value) || P.DataType == ftBlob || P.DataType == ftBytes ||
                        P.DataType == ftVarBytes || P.DataType == ftGraphic;
    if (Binary) {
      Texts[i] = VarIsArray(P.Value) ? VarArrayBytes(P.Value) : P.Value.AsString();
      // Format 1 sends the bytes raw with their length, so zeros and backslashes need no escaping.
      // The type is named as bytea; for text values it stays 0 and the server infers it from the
      // SQL.
      Formats[i] = 1;
      Types[i] = OidBytea;
    } else {
      Texts[i] = EngineValueToText(P.Value, P.DataType, "t", "f");
    }
    Ptrs[i] = Texts[i].data();
    Lengths[i] = static_cast<int>(Texts[i].size());
  }
  // The final 0 asks for results in text form, which DecodeBytea and EngineTextToValue rely on.
  // The call returns with the complete result in memory, leaving the connection free for the
  // catalogue queries below.
  PGresult* R = PQexecParams(FConn, FSQL.c_str(), static_cast<int>(FValues.size()), Types.data(), Ptrs.data(),
                             Lengths.data(), Formats.data(), 0);
  const ExecStatusType St = R ? PQresultStatus(R) : PGRES_FATAL_ERROR;
  if (St != PGRES_TUPLES_OK && St != PGRES_COMMAND_OK) RaiseResult(FConn, R);
  // Stored only after the status check, since RaiseResult frees R itself.
  FResult = R;
  // An UPDATE of three rows gives "3". Commands without a count, such as CREATE TABLE, give an
  // empty string and are reported as 0 rows.
  const char* Tuples = PQcmdTuples(R);
  if (Tuples && *Tuples) FRowsAffected = std::atoll(Tuples);
  else if (St == PGRES_COMMAND_OK) FRowsAffected = 0;
  if (St != PGRES_TUPLES_OK) return false;
  // Starting afresh lets a table altered since the last statement be seen, while many columns of
  // one table still cost one lookup. Catalogue statements skip this: they run in the middle of
  // TableInfoByOid, where clearing the cache or describing themselves would disturb the lookup or
  // recurse.
  if (FDescribeBase) FOwner->ForgetTableInfo();
  const int N = PQnfields(R);
  for (int i = 0; i < N; ++i) {
    TEngineColumn C;
    C.Name = PQfname(R, i);
    OidToColumn(PQftype(R, i), PQfmod(R, i), C);
    const Oid Table = PQftable(R, i);
    const int Col = PQftablecol(R, i);
    // An expression such as a + 1 belongs to no table: its table is InvalidOid and its column
    // number 0, so it keeps empty base names.
    if (FDescribeBase && Table != InvalidOid && Col > 0) {
      const auto& Info = FOwner->TableInfoByOid(Table);
      auto It = Info.Columns.find(Col);
      if (It != Info.Columns.end()) {
        C.BaseTable = Info.Name;
        C.BaseColumn = It->second.Column.Name;
        C.Required = It->second.Column.Required;
        C.InPrimaryKey = It->second.Column.InPrimaryKey;
        C.ServerFilled = It->second.Column.ServerFilled;
      }
    }
    FColumns.push_back(C);
  }
  return true;
}

bool TPgStatement::Fetch(std::vector<Variant>& Row) {
  if (!FResult || FRow >= PQntuples(FResult)) return false;
  Row.resize(FColumns.size());
  for (std::size_t i = 0; i < FColumns.size(); ++i) {
    const int c = static_cast<int>(i);
    // Tested first because PQgetvalue returns an empty string for NULL, which could not be told
    // from a real empty text.
    if (PQgetisnull(FResult, FRow, c)) {
      Row[i] = Null();
      continue;
    }
    const char* T = PQgetvalue(FResult, FRow, c);
    const int Len = PQgetlength(FResult, FRow, c);
    const TEngineColumn& Col = FColumns[i];
    if (Col.DataType == ftBlob) {
      Row[i] = Variant(DecodeBytea(T, Len));
    } else {
      try {
        Row[i] = EngineTextToValue(String(T, static_cast<std::size_t>(Len)), Col.DataType, Col.Precision, Col.Size);
      } catch (const EConvertError& E) {
        // Rethrown as an engine error that names the column, with 22000, the SQLSTATE class for
        // data exceptions.
        throw EEngineError("Column " + Col.Name + ": " + E.Message(), "22000");
      }
    }
  }
  // Advanced only once the whole row is converted, so after an exception the next Fetch meets the
  // same row again.
  ++FRow;
  return true;
}

class TPgEngine : public TAccessEngine {
 public:
  std::unique_ptr<TEngineConnection> Connect(const TEngineParams& Params) override {
    // K and V hold pointers into these strings, so Keys must stay alive and unchanged until the
    // connect call returns.
    std::vector<std::pair<String, String>> Keys = {{"host", Params.Value("HostName")},
                                                   {"port", Params.Value("Port")},
                                                   {"dbname", Params.Value("Database")},
                                                   {"user", Params.Value("User_Name")},
                                                   {"password", Params.Value("Password")}};
    std::vector<const char*> K, V;
    for (auto& [Key, Value] : Keys)
      if (!Value.empty()) {
        // An empty parameter is left out, so libpq applies its own default for it, for instance
        // from the environment.
        K.push_back(Key.c_str());
        V.push_back(Value.c_str());
      }
    K.push_back("client_encoding");
    V.push_back("UTF8");
    K.push_back("options");
    // Fixes how the server writes dates, intervals and floats, whatever its own defaults are,
    // because values are parsed from text. The extra float digits let a float survive the trip
    // through text unchanged.
    V.push_back("-c DateStyle=ISO,YMD -c IntervalStyle=iso_8601 -c extra_float_digits=3");
    // libpq finds the end of both arrays by the null keyword.
    K.push_back(nullptr);
    V.push_back(nullptr);
    // The 0 turns off expansion of dbname, so a Database value that looks like a connection string
    // is taken as a plain name.
    PGconn* Conn = PQconnectdbParams(K.data(), V.data(), 0);
    if (!Conn || PQstatus(Conn) != CONNECTION_OK) {
      const String Msg = Conn ? TrimMessage(PQerrorMessage(Conn)) : String("out of memory");
      // A failed connection object must be released too, and only after its message has been
      // copied. PQfinish ignores null.
      PQfinish(Conn);
      throw EEngineError(Msg, "08001");
    }
    // Notices ("table does not exist, skipping") are not errors and do not go to stderr.
    PQsetNoticeProcessor(Conn, [](void*, const char*) {}, nullptr);
    // From here the connection object owns Conn and closes it in its destructor.
    return std::make_unique<TPgConnection>(Conn);
  }
};

// Constructed during static initialisation; the lambda makes a new engine on each call.
const TAccessEngineRegistrar PgRegistrar("PGSQL", [] { return std::make_unique<TPgEngine>(); });

}  // namespace

}  // namespace vx
