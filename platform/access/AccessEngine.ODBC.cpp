// The ODBC engine ("ODBC") over the unixODBC driver manager. Params:
// "ConnectionString" (handed to the driver manager as it is, DSN-less with
// "DRIVER=..." or naming a DSN), and "User_Name"/"Password", which are added
// as UID/PWD in braces so that no value can add a key. The completed
// connection string the driver gives back holds the password: it is not
// kept. Values are bound as text (blobs as bytes) and read back as text.

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <tuple>
#include <vector>

#include "platform/access/AccessEngine.h"
#include "platform/access/OdbcDrivers.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

namespace {

[[noreturn]] void RaiseDiag(SQLSMALLINT Type, SQLHANDLE H, const String& Fallback) {
  SQLCHAR State[6] = {};
  SQLCHAR Msg[1024] = {};
  SQLINTEGER Native = 0;
  SQLSMALLINT Len = 0;
  String Text, Code;
  for (SQLSMALLINT i = 1; SQLGetDiagRec(Type, H, i, State, &Native, Msg, sizeof Msg, &Len) == SQL_SUCCESS; ++i) {
    if (!Text.empty()) Text += "\n";
    Text += reinterpret_cast<const char*>(Msg);
    if (Code.empty()) Code = reinterpret_cast<const char*>(State);
  }
  throw EEngineError(Text.empty() ? Fallback : Text, Code.empty() ? String("HY000") : Code);
}

void CheckRc(SQLRETURN Rc, SQLSMALLINT Type, SQLHANDLE H, const char* What) {
  if (Rc != SQL_SUCCESS && Rc != SQL_SUCCESS_WITH_INFO && Rc != SQL_NO_DATA) RaiseDiag(Type, H, What);
}

// A value for a connection string: as it is when it cannot end the pair,
// else in braces ("}" doubled) so that it cannot add a key.
String Braced(const String& V) {
  if (V.find_first_of(";{}") == String::npos && (V.empty() || (V.front() != ' ' && V.back() != ' '))) return V;
  String R = "{";
  for (char C : V) {
    R += C;
    if (C == '}') R += '}';
  }
  return R + "}";
}

void SqlTypeToColumn(SQLSMALLINT Type, SQLULEN Size, SQLSMALLINT Digits, TEngineColumn& C) {
  C.Size = 0;
  C.Precision = 0;
  switch (Type) {
    case SQL_TINYINT:
    case SQL_SMALLINT: C.DataType = ftSmallint; break;
    case SQL_INTEGER: C.DataType = ftInteger; break;
    case SQL_BIGINT: C.DataType = ftLargeint; break;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
      C.Precision = static_cast<Integer>(Size);
      C.Size = Digits;
      C.DataType = C.Precision <= 18 && C.Size <= 4 ? ftBCD : ftFMTBcd;
      break;
    case SQL_REAL: C.DataType = ftSingle; break;
    case SQL_FLOAT:
    case SQL_DOUBLE: C.DataType = ftFloat; break;
    case SQL_BIT: C.DataType = ftBoolean; break;
    case SQL_CHAR:
    case SQL_WCHAR:
      C.DataType = ftFixedChar;
      C.Size = static_cast<Integer>(Size);
      break;
    case SQL_VARCHAR:
    case SQL_WVARCHAR:
      C.DataType = ftString;
      C.Size = static_cast<Integer>(Size);
      break;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR: C.DataType = ftMemo; break;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: C.DataType = ftBlob; break;
    case SQL_TYPE_DATE:
    case SQL_DATE: C.DataType = ftDate; break;
    case SQL_TYPE_TIME:
    case SQL_TIME: C.DataType = ftTime; break;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: C.DataType = ftDateTime; break;
    default: C.DataType = ftMemo;
  }
}

// The byte fields and the plain and graphic BLOBs travel as raw bytes; the
// other binary BLOB types as text.
bool IsBinary(TFieldType T) { return (IsBinaryFieldType(T) && !IsBlobFieldType(T)) || T == ftBlob || T == ftGraphic; }

// A statement handle, freed with its owner.
class TStmtHandle {
 public:
  explicit TStmtHandle(SQLHDBC Dbc) {
    CheckRc(SQLAllocHandle(SQL_HANDLE_STMT, Dbc, &FH), SQL_HANDLE_DBC, Dbc, "Cannot allocate a statement");
  }
  ~TStmtHandle() { SQLFreeHandle(SQL_HANDLE_STMT, FH); }
  TStmtHandle(const TStmtHandle&) = delete;
  TStmtHandle& operator=(const TStmtHandle&) = delete;
  SQLHSTMT Get() const { return FH; }
  void Check(SQLRETURN Rc, const char* What) const { CheckRc(Rc, SQL_HANDLE_STMT, FH, What); }

 private:
  SQLHSTMT FH = SQL_NULL_HSTMT;
};

// Reads column Col of the current row as text or bytes; false for NULL.
// The first part goes into a small buffer: SQLite's driver pads the whole
// buffer it is given (strncpy), which a large one makes the cost of a row.
bool GetData(const TStmtHandle& S, SQLUSMALLINT Col, bool Binary, String& Out) {
  Out.clear();
  char Small[256];
  std::vector<char> Large;
  char* Buf = Small;
  SQLLEN Size = sizeof Small;
  const SQLSMALLINT CType = Binary ? SQL_C_BINARY : SQL_C_CHAR;
  for (;;) {
    SQLLEN Ind = 0;
    const SQLRETURN Rc = SQLGetData(S.Get(), Col, CType, Buf, Size, &Ind);
    if (Rc == SQL_NO_DATA) return true;
    S.Check(Rc, "Cannot read a column");
    if (Ind == SQL_NULL_DATA) return false;
    const std::size_t Room = static_cast<std::size_t>(Binary ? Size : Size - 1);
    const std::size_t Got = Ind == SQL_NO_TOTAL || static_cast<std::size_t>(Ind) > Room ? Room : static_cast<std::size_t>(Ind);
    Out.append(Buf, Got);
    if (Rc == SQL_SUCCESS) return true;
    if (Large.empty()) {
      Large.resize(8192);
      Buf = Large.data();
      Size = static_cast<SQLLEN>(Large.size());
    }
  }
}

class TOdbcConnection;

class TOdbcStatement : public TEngineStatement {
 public:
  TOdbcStatement(TOdbcConnection* Owner, SQLHDBC Dbc, const String& SQL, bool DescribeBase);

  Integer ParamCount() const override { return FParamCount; }
  void Bind(const std::vector<TEngineParam>& Values) override { FValues = Values; }
  bool Execute() override;
  Int64 RowsAffected() const override { return FRowsAffected; }
  const std::vector<TEngineColumn>& Columns() const override { return FColumns; }
  bool Fetch(std::vector<Variant>& Row) override;

 private:
  void Describe();

  TOdbcConnection* FOwner;
  TStmtHandle FStmt;
  bool FDescribeBase;
  Integer FParamCount = 0;
  std::vector<TEngineParam> FValues;
  std::vector<String> FBuffers;
  std::vector<SQLLEN> FLengths;
  std::vector<TEngineColumn> FColumns;
  bool FCursor = false;
  bool FOutputs = false;  // the output parameters, as one row
  bool FOutputsRead = false;
  bool FReturnForm = false;  // "{? = call f(...)}" run as "SELECT f(...)"
  Int64 FRowsAffected = -1;
};

class TOdbcConnection : public TEngineConnection {
 public:
  TOdbcConnection(SQLHENV Env, SQLHDBC Dbc) : FEnv(Env), FDbc(Dbc) {
    SQLCHAR Name[128] = {};
    SQLSMALLINT L = 0;
    if (SQL_SUCCEEDED(SQLGetInfo(Dbc, SQL_DBMS_NAME, Name, sizeof Name, &L)))
      FDbmsName = reinterpret_cast<const char*>(Name);
  }
  // The engine behind the driver ("SQLite", "PostgreSQL"...).
  const String& DbmsName() const { return FDbmsName; }
  ~TOdbcConnection() override {
    // Closing gives up an open explicit transaction.
    if (FInTransaction) SQLEndTran(SQL_HANDLE_DBC, FDbc, SQL_ROLLBACK);
    SQLDisconnect(FDbc);
    SQLFreeHandle(SQL_HANDLE_DBC, FDbc);
    SQLFreeHandle(SQL_HANDLE_ENV, FEnv);
  }

  std::unique_ptr<TEngineStatement> Prepare(const String& EngineSQL) override {
    AccessTrace(EngineSQL);
    return std::make_unique<TOdbcStatement>(this, FDbc, EngineSQL, true);
  }
  TEngineParamStyle ParamStyle() const override { return epsPositional; }
  // The driver's own call form; outputs come back as the call's result row.
  String ProcedureCallSQL(const String& Name, const std::vector<String>& Markers) const override {
    String Args;
    for (const String& M : Markers) Args += (Args.empty() ? "" : ", ") + M;
    return "{call " + Name + "(" + Args + ")}";
  }
  String FunctionCallSQL(const String& Name, const std::vector<String>& Markers,
                         const String& ResultMarker) const override {
    return "{" + ResultMarker + " = " + ProcedureCallSQL(Name, Markers).substr(1);
  }

  void StartTransaction() override {
    if (FInTransaction) DatabaseError("A transaction is already active");
    Autocommit(false);
    FInTransaction = true;
  }
  void Commit() override { End(SQL_COMMIT); }
  void Rollback() override { End(SQL_ROLLBACK); }
  bool InTransaction() const override { return FInTransaction; }
  // PostgreSQL aborts a transaction at a failed statement (its driver's own
  // rollback of statements is turned off at connect).
  bool NeedsStatementSavepoints() const override { return StartsText("PostgreSQL", FDbmsName); }
  // Run directly: a prepared statement would be described first, which an
  // aborted transaction refuses before the rollback to its savepoint.
  void Savepoint(const String& Name) override { Direct("SAVEPOINT " + QuoteIdentifier(Name)); }
  void ReleaseSavepoint(const String& Name) override { Direct("RELEASE SAVEPOINT " + QuoteIdentifier(Name)); }
  void RollbackToSavepoint(const String& Name) override {
    Direct("ROLLBACK TO SAVEPOINT " + QuoteIdentifier(Name));
  }
  // The engines that give changed rows back; other drivers' rows are read again.
  // (SQLite's driver runs INSERT ... RETURNING but gives no rows.)
  bool SupportsReturning() const override { return StartsText("PostgreSQL", FDbmsName); }

  std::vector<String> TableNames(bool SystemTables) override {
    std::vector<String> R;
    for (auto& Row : Tables(String(), SystemTables ? "TABLE,VIEW,SYSTEM TABLE" : "TABLE,VIEW"))
      R.push_back(Row[2].AsString());
    return R;
  }
  std::vector<TEngineTableColumn> TableColumns(const String& TableName) override {
    std::vector<TEngineTableColumn> R;
    const std::vector<String> Key = PrimaryKey(TableName);
    for (auto& Row : CatalogueColumns(TableName)) {
      TEngineTableColumn C;
      C.Column.Name = Row[3].AsString();
      C.Column.BaseTable = TableName;
      C.Column.BaseColumn = C.Column.Name;
      C.TypeName = VarIsNull(Row[5]) ? String() : Row[5].AsString();
      SqlTypeToColumn(static_cast<SQLSMALLINT>(Row[4].AsInteger()),
                      VarIsNull(Row[6]) ? 0 : static_cast<SQLULEN>(Row[6].AsInteger()),
                      VarIsNull(Row[8]) ? 0 : static_cast<SQLSMALLINT>(Row[8].AsInteger()), C.Column);
      // Some drivers spell "no default" as the text NULL.
      C.HasDefault = Row.size() > 12 && !VarIsNull(Row[12]) && !Row[12].AsString().empty() &&
                     !SameText(Row[12].AsString(), "NULL");
      for (const String& K : Key)
        if (SameText(K, C.Column.Name)) C.Column.InPrimaryKey = true;
      // SQLite fills a sole integer key itself (the row id).
      const bool RowId = StartsText("SQLite", FDbmsName) && Key.size() == 1 && C.Column.InPrimaryKey &&
                         SameText(C.TypeName, "INTEGER");
      C.Column.ServerFilled = C.HasDefault || RowId;
      C.Column.Required = Row[10].AsInteger() == SQL_NO_NULLS && !C.HasDefault;
      R.push_back(C);
    }
    return R;
  }
  static String TextOf(const Variant& V) { return VarIsNull(V) || VarIsEmpty(V) ? String() : V.AsString(); }
  // One SQLTables and one SQLColumns call for the whole catalogue; the
  // columns are those of the tables and views it lists.
  std::vector<TEngineSchemaTable> SchemaTables() override {
    std::vector<TEngineSchemaTable> R;
    for (auto& Row : Tables(String(), "TABLE,VIEW,SYSTEM TABLE"))
      R.push_back({TextOf(Row[0]), TextOf(Row[1]), TextOf(Row[2]), TextOf(Row[3])});
    return R;
  }
  std::vector<TEngineSchemaColumn> SchemaColumns() override {
    std::set<std::tuple<String, String, String>> Listed;
    for (const TEngineSchemaTable& T : SchemaTables())
      if (T.Type == "TABLE" || T.Type == "VIEW") Listed.emplace(T.Catalog, T.Schema, T.Name);
    std::vector<TEngineSchemaColumn> R;
    for (auto& Row : CatalogueColumns(String())) {
      TEngineSchemaColumn C;
      C.Catalog = TextOf(Row[0]);
      C.Schema = TextOf(Row[1]);
      C.Table = TextOf(Row[2]);
      if (!Listed.count({C.Catalog, C.Schema, C.Table})) continue;
      C.Name = TextOf(Row[3]);
      C.TypeName = TextOf(Row[5]);
      C.Nullable = VarIsNull(Row[10]) || Row[10].AsInteger() != SQL_NO_NULLS;
      C.Default = Row.size() > 12 && !VarIsNull(Row[12]) ? Row[12] : Null();
      C.Position = Row.size() > 16 && !VarIsNull(Row[16]) ? Row[16].AsInteger() : 0;
      R.push_back(std::move(C));
    }
    return R;
  }
  std::vector<String> PrimaryKey(const String& TableName) override {
    TStmtHandle S(FDbc);
    S.Check(SQLPrimaryKeys(S.Get(), nullptr, 0, nullptr, 0, Text(TableName), SQL_NTS), "Cannot read the key");
    std::vector<std::pair<Integer, String>> Keys;
    for (auto& Row : ReadAll(S)) Keys.emplace_back(Row[4].AsInteger(), Row[3].AsString());
    std::sort(Keys.begin(), Keys.end());
    std::vector<String> R;
    for (auto& K : Keys) R.push_back(K.second);
    return R;
  }
  std::vector<String> ProcedureNames() override {
    TStmtHandle S(FDbc);
    const SQLRETURN Rc = SQLProcedures(S.Get(), nullptr, 0, nullptr, 0, nullptr, 0);
    if (Rc == SQL_ERROR) return {};
    std::vector<String> R;
    for (auto& Row : ReadAll(S)) R.push_back(Row[2].AsString());
    return R;
  }

  // SQLProcedureColumns takes a pattern: a name goes escaped, and only rows
  // of exactly that procedure are kept.
  std::vector<TEngineProcedureParam> ProcedureParams(const String& ProcedureName) override {
    SQLCHAR Esc[8] = {};
    SQLSMALLINT L = 0;
    String Escape;
    if (SQL_SUCCEEDED(SQLGetInfo(FDbc, SQL_SEARCH_PATTERN_ESCAPE, Esc, sizeof Esc, &L)))
      Escape = reinterpret_cast<const char*>(Esc);
    String Pattern;
    for (char C : ProcedureName) {
      if (!Escape.empty() && (C == '_' || C == '%' || Escape.find(C) != String::npos)) Pattern += Escape;
      Pattern += C;
    }
    TStmtHandle S(FDbc);
    const bool All = ProcedureName.empty();
    if (SQLProcedureColumns(S.Get(), nullptr, 0, nullptr, 0, All ? nullptr : Text(Pattern), All ? 0 : SQL_NTS,
                            nullptr, 0) == SQL_ERROR)
      return {};
    std::vector<TEngineProcedureParam> R;
    for (auto& Row : ReadAll(S)) {
      if (VarIsNull(Row[2]) || (!All && Row[2].AsString() != ProcedureName)) continue;
      TEngineProcedureParam P;
      P.Procedure = Row[2].AsString();
      P.Column.Name = VarIsNull(Row[3]) ? String() : Row[3].AsString();
      switch (Row[4].AsInteger()) {
        case SQL_PARAM_INPUT_OUTPUT: P.Direction = epdInputOutput; break;
        case SQL_PARAM_OUTPUT:
        case SQL_RESULT_COL: P.Direction = epdOutput; break;
        case SQL_RETURN_VALUE: P.Direction = epdReturn; break;
        default: P.Direction = epdInput;
      }
      // Named as the PostgreSQL and ADO catalogues name it, where the driver leaves it blank.
      if (P.Direction == epdReturn && P.Column.Name.empty()) P.Column.Name = "RETURN_VALUE";
      P.TypeName = VarIsNull(Row[6]) ? String() : Row[6].AsString();
      SqlTypeToColumn(static_cast<SQLSMALLINT>(Row[5].AsInteger()),
                      VarIsNull(Row[7]) ? 0 : static_cast<SQLULEN>(Row[7].AsInteger()),
                      VarIsNull(Row[9]) ? 0 : static_cast<SQLSMALLINT>(Row[9].AsInteger()), P.Column);
      P.Position = Row.size() > 17 && !VarIsNull(Row[17]) ? Row[17].AsInteger() : static_cast<Integer>(R.size()) + 1;
      R.push_back(P);
    }
    return R;
  }

  // SQLTables rows (catalogue, schema, name, type, remarks) of the types
  // listed; Name "" for all. The name travels as a catalogue-call argument.
  std::vector<std::vector<Variant>> Tables(const String& Name, const String& Types) {
    TStmtHandle S(FDbc);
    S.Check(SQLTables(S.Get(), nullptr, 0, nullptr, 0, Name.empty() ? nullptr : Text(Name),
                      Name.empty() ? 0 : SQL_NTS, Text(Types), SQL_NTS),
            "Cannot list the tables");
    return ReadAll(S);
  }
  // SQLColumns rows of a table (or of all tables for "").
  std::vector<std::vector<Variant>> CatalogueColumns(const String& TableName) {
    TStmtHandle S(FDbc);
    S.Check(SQLColumns(S.Get(), nullptr, 0, nullptr, 0, TableName.empty() ? nullptr : Text(TableName),
                       TableName.empty() ? 0 : SQL_NTS, nullptr, 0),
            "Cannot list the columns");
    return ReadAll(S);
  }

  void AfterWrite() {}

 private:
  static SQLCHAR* Text(const String& S) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(S.c_str())); }
  static std::vector<std::vector<Variant>> ReadAll(const TStmtHandle& S) {
    SQLSMALLINT N = 0;
    S.Check(SQLNumResultCols(S.Get(), &N), "Cannot describe");
    std::vector<std::vector<Variant>> Rows;
    for (;;) {
      const SQLRETURN Rc = SQLFetch(S.Get());
      if (Rc == SQL_NO_DATA) break;
      S.Check(Rc, "Cannot fetch");
      std::vector<Variant> Row;
      String V;
      for (SQLUSMALLINT i = 1; i <= N; ++i) Row.push_back(GetData(S, i, false, V) ? Variant(V) : Null());
      Rows.push_back(Row);
    }
    return Rows;
  }
  void Direct(const String& SQL) {
    AccessTrace(SQL);
    TStmtHandle S(FDbc);
    S.Check(SQLExecDirect(S.Get(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(SQL.c_str())), SQL_NTS),
            "Cannot execute");
  }
  void Autocommit(bool On) {
    CheckRc(SQLSetConnectAttr(FDbc, SQL_ATTR_AUTOCOMMIT,
                              reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(On ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF)),
                              SQL_IS_UINTEGER),
            SQL_HANDLE_DBC, FDbc, "Cannot change the commit mode");
  }
  void End(SQLSMALLINT How) {
    if (!FInTransaction) DatabaseError("No transaction is active");
    CheckRc(SQLEndTran(SQL_HANDLE_DBC, FDbc, How), SQL_HANDLE_DBC, FDbc, "Cannot end the transaction");
    FInTransaction = false;
    Autocommit(true);
  }

  SQLHENV FEnv;
  SQLHDBC FDbc;
  bool FInTransaction = false;
  String FDbmsName;
};

// The function call of the return-value form "{? = call f(args)}" ("f(args)",
// "f()" for a bare name), or "" for any other text.
String ReturnFormCall(const String& SQL) {
  const String T = Trim(SQL);
  if (T.size() < 2 || T.front() != '{' || T.back() != '}') return String();
  String Rest = Trim(T.substr(1, T.size() - 2));
  if (Rest.empty() || Rest[0] != '?') return String();
  Rest = Trim(Rest.substr(1));
  if (Rest.empty() || Rest[0] != '=') return String();
  Rest = Trim(Rest.substr(1));
  if (Rest.size() < 5 || !SameText(Rest.substr(0, 4), "call") || !std::isspace(static_cast<unsigned char>(Rest[4])))
    return String();
  Rest = Trim(Rest.substr(5));
  return Rest.find('(') == String::npos ? Rest + "()" : Rest;
}

TOdbcStatement::TOdbcStatement(TOdbcConnection* Owner, SQLHDBC Dbc, const String& SQL, bool DescribeBase)
    : FOwner(Owner), FStmt(Dbc), FDescribeBase(DescribeBase) {
  // PostgreSQL's driver loses the only argument of "{? = call f(?)}" when it
  // prepares the call on the server ("function f() does not exist"): the
  // call runs as a select of the function, its value is the return value.
  const String Call = StartsText("PostgreSQL", Owner->DbmsName()) ? ReturnFormCall(SQL) : String();
  FReturnForm = !Call.empty();
  const String Text = FReturnForm ? "SELECT " + Call : SQL;
  FStmt.Check(SQLPrepare(FStmt.Get(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(Text.c_str())), SQL_NTS),
              "Cannot prepare");
  SQLSMALLINT N = 0;
  if (SQL_SUCCEEDED(SQLNumParams(FStmt.Get(), &N))) FParamCount = N + (FReturnForm ? 1 : 0);
}

bool TOdbcStatement::Execute() {
  SQLFreeStmt(FStmt.Get(), SQL_CLOSE);
  SQLFreeStmt(FStmt.Get(), SQL_RESET_PARAMS);
  FCursor = FOutputs = FOutputsRead = false;
  FRowsAffected = -1;
  const std::size_t N = FValues.size();
  FBuffers.assign(N, String());
  FLengths.assign(N, 0);
  if (FReturnForm && (N == 0 || !(FValues[0].Output || FValues[0].InOut)))
    throw EEngineError("The return value of a function call must be an output parameter", "07009");
  // The return value is the selected value, not a marker of the select.
  const std::size_t Skip = FReturnForm ? 1 : 0;
  bool AnyOutput = false;
  for (std::size_t i = 0; i < N; ++i) {
    const TEngineParam& P = FValues[i];
    const bool Out = P.Output || P.InOut;
    AnyOutput = AnyOutput || Out;
    const bool Null = P.Output || VarIsNull(P.Value) || VarIsEmpty(P.Value);
    const bool Binary = IsBinary(P.DataType);
    if (!Null) FBuffers[i] = Binary && VarIsArray(P.Value) ? VarArrayBytes(P.Value)
                             : Binary                    ? P.Value.AsString()
                                                         : EngineValueToText(P.Value, P.DataType);
    FLengths[i] = Null ? SQL_NULL_DATA : static_cast<SQLLEN>(FBuffers[i].size());
    const std::size_t Room = Out ? std::max<std::size_t>(FBuffers[i].size() + 1, 4000) : FBuffers[i].size() + 1;
    FBuffers[i].resize(Room, '\0');
    SQLSMALLINT SqlType = Binary ? SQL_LONGVARBINARY : SQL_VARCHAR;
    switch (P.DataType) {
      case ftSmallint: SqlType = SQL_SMALLINT; break;
      case ftInteger:
      case ftAutoInc: SqlType = SQL_INTEGER; break;
      case ftLargeint: SqlType = SQL_BIGINT; break;
      case ftFloat:
      case ftSingle: SqlType = SQL_DOUBLE; break;
      case ftBCD:
      case ftFMTBcd: SqlType = SQL_NUMERIC; break;
      case ftDate: SqlType = SQL_TYPE_DATE; break;
      case ftTime: SqlType = SQL_TYPE_TIME; break;
      case ftDateTime:
      case ftTimeStamp: SqlType = SQL_TYPE_TIMESTAMP; break;
      case ftMemo: SqlType = SQL_LONGVARCHAR; break;
      default: break;
    }
    if (i < Skip) continue;
    const SQLULEN ColumnSize = SqlType == SQL_NUMERIC ? 38 : std::max<SQLULEN>(Room, 1);
    FStmt.Check(SQLBindParameter(FStmt.Get(), static_cast<SQLUSMALLINT>(i + 1 - Skip),
                                 P.Output ? SQL_PARAM_OUTPUT : P.InOut ? SQL_PARAM_INPUT_OUTPUT : SQL_PARAM_INPUT,
                                 Binary ? SQL_C_BINARY : SQL_C_CHAR, SqlType, ColumnSize,
                                 SqlType == SQL_NUMERIC ? 10 : 0, FBuffers[i].data(), static_cast<SQLLEN>(Room),
                                 &FLengths[i]),
                "Cannot bind a parameter");
  }
  const SQLRETURN Rc = SQLExecute(FStmt.Get());
  if (Rc != SQL_NO_DATA) FStmt.Check(Rc, "Cannot execute");
  SQLSMALLINT Cols = 0;
  FStmt.Check(SQLNumResultCols(FStmt.Get(), &Cols), "Cannot describe");
  SQLLEN Count = -1;
  if (SQL_SUCCEEDED(SQLRowCount(FStmt.Get(), &Count))) FRowsAffected = Count;
  if (Cols > 0 && !AnyOutput) {
    FCursor = true;
    Describe();
    return true;
  }
  if (FReturnForm) {
    const SQLRETURN F = SQLFetch(FStmt.Get());
    FStmt.Check(F, "Cannot fetch");
    String V;
    const bool Got = F != SQL_NO_DATA && GetData(FStmt, 1, IsBinary(FValues[0].DataType), V);
    FBuffers[0] = V;
    FLengths[0] = Got ? static_cast<SQLLEN>(V.size()) : SQL_NULL_DATA;
    FRowsAffected = -1;
  }
  if (AnyOutput) {
    // Output values arrive once the results are done with.
    while (SQL_SUCCEEDED(SQLMoreResults(FStmt.Get()))) {
    }
    FColumns.clear();
    for (const TEngineParam& P : FValues)
      if (P.Output || P.InOut) {
        TEngineColumn C;
        C.Name = P.Name;
        C.DataType = P.DataType == ftUnknown ? ftString : P.DataType;
        FColumns.push_back(C);
      }
    FOutputs = true;
    return true;
  }
  FColumns.clear();
  return false;
}

void TOdbcStatement::Describe() {
  FColumns.clear();
  SQLSMALLINT N = 0;
  FStmt.Check(SQLNumResultCols(FStmt.Get(), &N), "Cannot describe");
  for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(N); ++i) {
    SQLCHAR Name[256] = {};
    SQLSMALLINT NameLen = 0, Type = 0, Digits = 0, Nullable = 0;
    SQLULEN Size = 0;
    FStmt.Check(SQLDescribeCol(FStmt.Get(), i, Name, sizeof Name, &NameLen, &Type, &Size, &Digits, &Nullable),
                "Cannot describe a column");
    TEngineColumn C;
    C.Name = reinterpret_cast<const char*>(Name);
    SqlTypeToColumn(Type, Size, Digits, C);
    if (FDescribeBase) {
      SQLCHAR Base[256] = {}, BaseCol[256] = {};
      SQLSMALLINT L = 0;
      if (SQL_SUCCEEDED(SQLColAttribute(FStmt.Get(), i, SQL_DESC_BASE_TABLE_NAME, Base, sizeof Base, &L, nullptr)))
        C.BaseTable = reinterpret_cast<const char*>(Base);
      if (SQL_SUCCEEDED(SQLColAttribute(FStmt.Get(), i, SQL_DESC_BASE_COLUMN_NAME, BaseCol, sizeof BaseCol, &L, nullptr)))
        C.BaseColumn = reinterpret_cast<const char*>(BaseCol);
      if (C.BaseColumn.empty() && !C.BaseTable.empty()) C.BaseColumn = C.Name;
    }
    C.Required = Nullable == SQL_NO_NULLS;
    FColumns.push_back(C);
  }
  // Key and defaults of the base tables, from the catalogue.
  if (!FDescribeBase) return;
  std::vector<std::pair<String, std::vector<TEngineTableColumn>>> Tables;
  for (TEngineColumn& C : FColumns) {
    if (C.BaseTable.empty()) continue;
    auto It = std::find_if(Tables.begin(), Tables.end(), [&](auto& T) { return T.first == C.BaseTable; });
    if (It == Tables.end()) {
      std::vector<TEngineTableColumn> Cols;
      try {
        Cols = FOwner->TableColumns(C.BaseTable);
      } catch (const EDatabaseError&) {
        // A base table the catalogue does not know leaves the result read-only.
      }
      Tables.emplace_back(C.BaseTable, Cols);
      It = Tables.end() - 1;
    }
    bool Found = false;
    for (const TEngineTableColumn& B : It->second)
      if (SameText(B.Column.Name, C.BaseColumn)) {
        C.InPrimaryKey = B.Column.InPrimaryKey;
        C.ServerFilled = B.Column.ServerFilled;
        C.Required = B.Column.Required;
        Found = true;
      }
    if (!Found) C.BaseTable.clear();
  }
}

bool TOdbcStatement::Fetch(std::vector<Variant>& Row) {
  Row.clear();
  if (FOutputs) {
    if (FOutputsRead) return false;
    FOutputsRead = true;
    std::size_t c = 0;
    for (std::size_t i = 0; i < FValues.size(); ++i) {
      const TEngineParam& P = FValues[i];
      if (!P.Output && !P.InOut) continue;
      const TEngineColumn& C = FColumns[c++];
      if (FLengths[i] == SQL_NULL_DATA) {
        Row.push_back(Null());
        continue;
      }
      const std::size_t L = FLengths[i] < 0 ? std::strlen(FBuffers[i].c_str())
                                            : std::min<std::size_t>(static_cast<std::size_t>(FLengths[i]), FBuffers[i].size());
      const String Text = FBuffers[i].substr(0, L);
      Row.push_back(IsBinary(C.DataType) ? Variant(Text) : EngineTextToValue(Text, C.DataType, 0, 0));
    }
    return true;
  }
  if (!FCursor) return false;
  const SQLRETURN Rc = SQLFetch(FStmt.Get());
  if (Rc == SQL_NO_DATA) {
    FCursor = false;
    SQLFreeStmt(FStmt.Get(), SQL_CLOSE);
    return false;
  }
  FStmt.Check(Rc, "Cannot fetch");
  String V;
  for (std::size_t i = 0; i < FColumns.size(); ++i) {
    const TEngineColumn& C = FColumns[i];
    const bool Binary = IsBinary(C.DataType);
    if (!GetData(FStmt, static_cast<SQLUSMALLINT>(i + 1), Binary, V)) {
      Row.push_back(Null());
      continue;
    }
    if (Binary || C.DataType == ftMemo || C.DataType == ftString || C.DataType == ftFixedChar)
      Row.push_back(Variant(V));
    else
      Row.push_back(EngineTextToValue(V, C.DataType, C.Precision, C.Size));
  }
  return true;
}

class TOdbcEngine : public TAccessEngine {
 public:
  std::unique_ptr<TEngineConnection> Connect(const TEngineParams& Params) override {
    String Conn = Params.Value("ConnectionString");
    if (Conn.empty()) throw EEngineError("No connection string given", "IM002");
    if (Params.Has("User_Name")) Conn += ";UID=" + Braced(Params.Value("User_Name"));
    if (Params.Has("Password")) Conn += ";PWD=" + Braced(Params.Value("Password"));
    // The completed string would hold the password: it is wiped after use.
    struct TWipe {
      String& S;
      ~TWipe() { std::fill(S.begin(), S.end(), '\0'); }
    } Wipe{Conn};
    std::unique_ptr<TOdbcConnection> C = ConnectWith(Conn);
    // PostgreSQL's driver rolls a failed statement back through savepoints
    // of its own, which the transaction's savepoints (ours and the
    // application's) destroy: a later statement then fails and the commit
    // silently drops the transaction. Without that option the connection
    // guards its statements itself, as the native PostgreSQL engine does.
    if (C->NeedsStatementSavepoints() && !ContainsText(Conn, "Protocol=")) {
      C.reset();
      Conn += ";Protocol=7.4-0";
      C = ConnectWith(Conn);
    }
    return C;
  }

 private:
  static std::unique_ptr<TOdbcConnection> ConnectWith(String& Conn) {
    SQLHENV Env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &Env)))
      throw EEngineError("Cannot start the ODBC driver manager", "HY001");
    SQLSetEnvAttr(Env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC Dbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, Env, &Dbc))) {
      SQLFreeHandle(SQL_HANDLE_ENV, Env);
      throw EEngineError("Cannot allocate an ODBC connection", "HY001");
    }
    // None is asked for the completed string.
    const SQLRETURN Rc = SQLDriverConnect(Dbc, nullptr, reinterpret_cast<SQLCHAR*>(Conn.data()), SQL_NTS, nullptr,
                                          0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(Rc)) {
      try {
        RaiseDiag(SQL_HANDLE_DBC, Dbc, "Cannot connect");
      } catch (...) {
        SQLFreeHandle(SQL_HANDLE_DBC, Dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, Env);
        throw;
      }
    }
    return std::make_unique<TOdbcConnection>(Env, Dbc);
  }
};

const TAccessEngineRegistrar OdbcRegistrar("ODBC", [] { return std::make_unique<TOdbcEngine>(); });

}  // namespace

std::vector<String> ODBCDriverNames() {
  std::vector<String> Names;
  SQLHENV Env = SQL_NULL_HENV;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &Env))) return Names;
  SQLSetEnvAttr(Env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLCHAR Name[512];
  SQLCHAR Attributes[2048];
  SQLSMALLINT NameLen = 0, AttrLen = 0;
  SQLUSMALLINT Direction = SQL_FETCH_FIRST;
  // A name longer than the buffer comes back cut (SQL_SUCCESS_WITH_INFO);
  // the cut name is still the driver manager's, so it is kept.
  while (SQL_SUCCEEDED(SQLDrivers(Env, Direction, Name, sizeof Name, &NameLen, Attributes, sizeof Attributes,
                                  &AttrLen))) {
    Names.emplace_back(reinterpret_cast<const char*>(Name));
    Direction = SQL_FETCH_NEXT;
  }
  SQLFreeHandle(SQL_HANDLE_ENV, Env);
  return Names;
}

}  // namespace vx
