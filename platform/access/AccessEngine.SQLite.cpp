// The SQLite engine ("SQLITE"): Params "Database" (a file or ":memory:")
// "FailIfMissing" (default True: a missing file is an error, not a new
// database) and "ReadOnly".

#include <sqlite3.h>

#include <map>

#include "platform/access/AccessEngine.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

namespace {

// With a handle, the message and extended code come from the latest call made on it and Code goes
// unused, so raise before making another call on that handle. A UNIQUE violation, for instance,
// reports 2067 rather than the plain 19.
[[noreturn]] void RaiseSQLite(sqlite3* Db, int Code) {
  const String Msg = Db ? sqlite3_errmsg(Db) : sqlite3_errstr(Code);
  throw EEngineError(Msg, std::to_string(Db ? sqlite3_extended_errcode(Db) : Code));
}

class TSQLiteConnection;

// One compiled statement, finalized by the destructor. The usual order is Bind, Execute, then
// Fetch until it returns false. Execute already steps onto the first row, so between calls the
// cursor stands on the row that the next Fetch will hand out.
class TSQLiteStatement : public TEngineStatement {
 public:
  TSQLiteStatement(TSQLiteConnection* Owner, sqlite3* Db, sqlite3_stmt* Stmt) : FOwner(Owner), FDb(Db), FStmt(Stmt) {}
  ~TSQLiteStatement() override { sqlite3_finalize(FStmt); }

  Integer ParamCount() const override { return sqlite3_bind_parameter_count(FStmt); }
  void Bind(const std::vector<TEngineParam>& Values) override;
  bool Execute() override;
  Int64 RowsAffected() const override { return FRowsAffected; }
  const std::vector<TEngineColumn>& Columns() const override { return FColumns; }
  bool Fetch(std::vector<Variant>& Row) override;

 private:
  void Describe();
  void Step();
  Variant ColumnValue(int i) const;

  // Not owned. Describe asks it for table details, so the connection must still exist whenever
  // Execute runs.
  TSQLiteConnection* FOwner;
  sqlite3* FDb;
  sqlite3_stmt* FStmt;
  std::vector<TEngineColumn> FColumns;
  bool FHasRow = false;
  bool FDone = false;
  Int64 FRowsAffected = -1;
};

class TSQLiteConnection : public TEngineConnection {
 public:
  explicit TSQLiteConnection(sqlite3* Db) : FDb(Db) {}
  ~TSQLiteConnection() override {
    // Closing gives up an open explicit transaction.
    if (InTransaction()) sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
    // The v2 close puts off freeing the handle while statements are still unfinalized, where plain
    // sqlite3_close would refuse with SQLITE_BUSY and leave it open.
    sqlite3_close_v2(FDb);
  }

  std::unique_ptr<TEngineStatement> Prepare(const String& EngineSQL) override {
    AccessTrace(EngineSQL);
    sqlite3_stmt* S = nullptr;
    const int Rc = sqlite3_prepare_v2(FDb, EngineSQL.c_str(), static_cast<int>(EngineSQL.size()), &S, nullptr);
    if (Rc != SQLITE_OK) RaiseSQLite(FDb, Rc);
    if (!S) throw EEngineError("Empty SQL statement", "0");
    return std::make_unique<TSQLiteStatement>(this, FDb, S);
  }
  TEngineParamStyle ParamStyle() const override { return epsNumberedQuestion; }

  void StartTransaction() override {
    if (InTransaction()) DatabaseError("A transaction is already active");
    ExecuteDirect("BEGIN");
  }
  void Commit() override { ExecuteDirect("COMMIT"); }
  void Rollback() override { ExecuteDirect("ROLLBACK"); }
  // SQLite switches autocommit off inside a transaction. Asking it, instead of keeping a flag
  // here, also notices when SQLite itself rolled back after a serious error.
  bool InTransaction() const override { return sqlite3_get_autocommit(FDb) == 0; }
  String NullSafeEqual(const String& Left, const String& Right) const override { return Left + " IS " + Right; }

  std::vector<String> TableNames(bool SystemTables) override {
    // With 1 bound to ?1 the OR lets every name through; with 0 the LIKE drops SQLite's own
    // tables. The underscore is escaped because LIKE reads a bare one as any character, which
    // would also hide a user table named sqlitedata.
    auto S = Prepare(
        "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND (?1 OR name NOT LIKE 'sqlite\\_%' "
        "ESCAPE '\\') ORDER BY name");
    S->Bind({TEngineParam{Variant(SystemTables ? 1 : 0), ftInteger}});
    S->Execute();
    std::vector<String> R;
    std::vector<Variant> Row;
    while (S->Fetch(Row)) R.push_back(Row[0].AsString());
    return R;
  }

  std::vector<TEngineTableColumn> TableColumns(const String& TableName) override {
    const TTableInfo& Info = TableInfo(TableName, true);
    std::vector<TEngineTableColumn> R;
    for (const TColumnInfo& C : Info.Columns) {
      TEngineTableColumn T;
      T.TypeName = C.Type;
      T.HasDefault = C.HasDefault;
      T.Column.Name = C.Name;
      T.Column.BaseTable = TableName;
      T.Column.BaseColumn = C.Name;
      DeclaredTypeToColumn(C.Type, T.Column);
      if (T.Column.DataType == ftUnknown) T.Column.DataType = ftMemo;
      T.Column.InPrimaryKey = C.PrimaryKey > 0;
      T.Column.ServerFilled = C.RowId;
      T.Column.Required = C.NotNull && !C.HasDefault && !C.RowId;
      R.push_back(T);
    }
    return R;
  }

  std::vector<String> PrimaryKey(const String& TableName) override {
    const TTableInfo& Info = TableInfo(TableName, false);
    // The key's own order may differ from the column order. For columns a, b with PRIMARY KEY (b,
    // a) the pairs are (2, a) and (1, b), which sort to b, a.
    std::vector<std::pair<int, String>> Keys;
    for (const TColumnInfo& C : Info.Columns)
      if (C.PrimaryKey > 0) Keys.emplace_back(C.PrimaryKey, C.Name);
    std::sort(Keys.begin(), Keys.end());
    std::vector<String> R;
    for (auto& K : Keys) R.push_back(K.second);
    return R;
  }

  struct TColumnInfo {
    String Name;
    String Type;
    bool NotNull = false;
    bool HasDefault = false;
    int PrimaryKey = 0;
    bool RowId = false;
  };
  struct TTableInfo {
    std::vector<TColumnInfo> Columns;
  };

  // The columns of a table, read fresh each time (the schema may change
  // between statements); a missing table gives none, or raises with Check.
  const TTableInfo& TableInfo(const String& TableName, bool Check) {
    TTableInfo& Info = FTableInfo[TableName];
    Info.Columns.clear();
    sqlite3_stmt* S = nullptr;
    const char* Q = "SELECT name, type, \"notnull\", dflt_value IS NOT NULL, pk FROM pragma_table_info(?1)";
    AccessTrace(Q);
    if (sqlite3_prepare_v2(FDb, Q, -1, &S, nullptr) != SQLITE_OK) RaiseSQLite(FDb, SQLITE_ERROR);
    sqlite3_bind_text(S, 1, TableName.c_str(), static_cast<int>(TableName.size()), SQLITE_TRANSIENT);
    // Counts key columns, since a composite key has no row id alias even if one part is INTEGER.
    // The type must be that exact word too: INT PRIMARY KEY is an ordinary column to SQLite.
    int Keys = 0;
    while (sqlite3_step(S) == SQLITE_ROW) {
      TColumnInfo C;
      C.Name = reinterpret_cast<const char*>(sqlite3_column_text(S, 0));
      C.Type = reinterpret_cast<const char*>(sqlite3_column_text(S, 1));
      C.NotNull = sqlite3_column_int(S, 2) != 0;
      C.HasDefault = sqlite3_column_int(S, 3) != 0;
      C.PrimaryKey = sqlite3_column_int(S, 4);
      if (C.PrimaryKey) ++Keys;
      Info.Columns.push_back(C);
    }
    sqlite3_finalize(S);
    // A single INTEGER PRIMARY KEY is the row id, which SQLite fills itself.
    if (Keys == 1)
      for (TColumnInfo& C : Info.Columns)
        if (C.PrimaryKey && SameText(Trim(C.Type), "INTEGER")) C.RowId = true;
    if (Check && Info.Columns.empty()) throw EEngineError("no such table: " + TableName, "1");
    return Info;
  }

 private:
  sqlite3* FDb;
  // Storage for the references that TableInfo returns, not a way to save queries. Map entries stay
  // in place when others are added, but the next call for the same name clears and refills its
  // entry.
  std::map<String, TTableInfo> FTableInfo;
};

void TSQLiteStatement::Bind(const std::vector<TEngineParam>& Values) {
  // SQLite refuses to bind on a statement that is part-way through its rows, and a reset alone
  // keeps the old values, so both calls are needed.
  sqlite3_reset(FStmt);
  sqlite3_clear_bindings(FStmt);
  // This is the highest parameter number, so ?1 used twice counts once. Values[0] goes to ?1,
  // which matches the numbering that ScanSQLParams writes; surplus values are ignored.
  const int Count = sqlite3_bind_parameter_count(FStmt);
  if (static_cast<int>(Values.size()) < Count) throw EEngineError("Not enough parameter values", "25");
  for (int i = 0; i < Count; ++i) {
    const TEngineParam& P = Values[static_cast<std::size_t>(i)];
    const Variant& V = P.Value;
    const int Ix = i + 1;
    int Rc;
    if (P.Output || VarIsNullOrEmpty(V)) {
      Rc = sqlite3_bind_null(FStmt, Ix);
    } else if (VarIsArray(V)) {
      const String B = VarArrayBytes(V);
      // SQLITE_TRANSIENT makes SQLite copy the bytes, which it must because B is gone before the
      // statement runs. The same holds for T below.
      Rc = sqlite3_bind_blob64(FStmt, Ix, B.data(), B.size(), SQLITE_TRANSIENT);
    } else {
      switch (V.VType()) {
        case varBoolean: Rc = sqlite3_bind_int(FStmt, Ix, V.AsBoolean() ? 1 : 0); break;
        case varShortInt:
        case varByte:
        case varSmallint:
        case varWord:
        case varInteger:
        case varLongWord:
        case varInt64:
        case varUInt64: Rc = sqlite3_bind_int64(FStmt, Ix, V.AsInt64()); break;
        case varSingle:
        case varDouble: Rc = sqlite3_bind_double(FStmt, Ix, V.AsDouble()); break;
        default: {
          const String T = EngineValueToText(V, P.DataType);
          // The OLE and Oracle BLOB types are bound as text.
          const TFieldType DT = P.DataType;
          if (IsBinaryFieldType(DT) && DT != ftParadoxOle && DT != ftDBaseOle && DT != ftOraBlob)
            Rc = sqlite3_bind_blob64(FStmt, Ix, T.data(), T.size(), SQLITE_TRANSIENT);
          else
            Rc = sqlite3_bind_text64(FStmt, Ix, T.data(), T.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
      }
    }
    if (Rc != SQLITE_OK) RaiseSQLite(FDb, Rc);
  }
}

void TSQLiteStatement::Step() {
  const int Rc = sqlite3_step(FStmt);
  if (Rc == SQLITE_ROW) {
    FHasRow = true;
  } else if (Rc == SQLITE_DONE) {
    FHasRow = false;
    FDone = true;
    // sqlite3_changes64 keeps the count of the last write on the connection, so a query would
    // otherwise report some earlier statement's rows.
    FRowsAffected = sqlite3_stmt_readonly(FStmt) ? 0 : sqlite3_changes64(FDb);
  } else {
    FHasRow = false;
    FDone = true;
    // The error of a step is reported by reset (prepare_v2 gives it at once).
    RaiseSQLite(FDb, Rc);
  }
}

bool TSQLiteStatement::Execute() {
  sqlite3_reset(FStmt);
  FDone = false;
  FRowsAffected = -1;
  // One step runs a statement without results to its end. For a query it loads the first row,
  // which Describe looks at for columns without a usable declared type, so Step has to come first.
  Step();
  if (sqlite3_column_count(FStmt) == 0) return false;
  Describe();
  return true;
}

void TSQLiteStatement::Describe() {
  FColumns.clear();
  const int N = sqlite3_column_count(FStmt);
  for (int i = 0; i < N; ++i) {
    TEngineColumn C;
    C.Name = sqlite3_column_name(FStmt, i);
    const char* Decl = sqlite3_column_decltype(FStmt, i);
    if (Decl) DeclaredTypeToColumn(Decl, C);
    if (C.DataType == ftUnknown) {
      // An expression or an undeclared column: the first row's storage class.
      switch (FHasRow ? sqlite3_column_type(FStmt, i) : SQLITE_NULL) {
        case SQLITE_INTEGER: C.DataType = ftLargeint; break;
        case SQLITE_FLOAT: C.DataType = ftFloat; break;
        case SQLITE_BLOB: C.DataType = ftBlob; break;
        case SQLITE_TEXT: C.DataType = ftMemo; break;
        default:
          // Nothing to go by: text of a size a grid can show.
          C.DataType = ftString;
          C.Size = 255;
      }
    }
    // These name the source behind an alias: for SELECT id AS x FROM t, Name is x while the base
    // is t and id. An expression has neither, so the table lookup is skipped.
    const char* Table = sqlite3_column_table_name(FStmt, i);
    const char* Origin = sqlite3_column_origin_name(FStmt, i);
    if (Table && Origin) {
      C.BaseTable = Table;
      C.BaseColumn = Origin;
      const auto& Info = FOwner->TableInfo(C.BaseTable, false);
      for (const auto& Col : Info.Columns)
        if (SameText(Col.Name, C.BaseColumn)) {
          C.InPrimaryKey = Col.PrimaryKey > 0;
          C.ServerFilled = Col.RowId;
          C.Required = Col.NotNull && !Col.HasDefault && !Col.RowId;
        }
    }
    FColumns.push_back(C);
  }
}

Variant TSQLiteStatement::ColumnValue(int i) const {
  // Ask for the type before reading any value, since the reading calls may convert the cell and
  // leave its type undefined.
  const int Type = sqlite3_column_type(FStmt, i);
  if (Type == SQLITE_NULL) return Null();
  const TEngineColumn& C = FColumns[static_cast<std::size_t>(i)];
  // SQLite stores a type per cell, so the column's DataType alone does not settle how to read it.
  // What no branch returns goes through text: a 1 in a BOOLEAN column is read as "1" and becomes
  // True.
  switch (C.DataType) {
    case ftSmallint:
    case ftInteger:
      if (Type == SQLITE_INTEGER) return Variant(static_cast<int>(sqlite3_column_int64(FStmt, i)));
      break;
    case ftLargeint:
      if (Type == SQLITE_INTEGER) return Variant(static_cast<long long>(sqlite3_column_int64(FStmt, i)));
      break;
    case ftFloat:
    case ftSingle:
      if (Type != SQLITE_TEXT) return Variant(sqlite3_column_double(FStmt, i));
      break;
    case ftBlob:
    case ftMemo:
    case ftString:
    case ftFixedChar: {
      // Get the pointer first: for text, that call settles the UTF-8 form whose length
      // sqlite3_column_bytes then returns. Using this length keeps embedded zero bytes.
      const void* P = Type == SQLITE_BLOB ? sqlite3_column_blob(FStmt, i) : sqlite3_column_text(FStmt, i);
      const int Len = sqlite3_column_bytes(FStmt, i);
      return Variant(String(static_cast<const char*>(P), static_cast<std::size_t>(Len)));
    }
    default: break;
  }
  const char* T = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, i));
  try {
    // Size goes in as the scale, since for decimal columns DeclaredTypeToColumn stores the scale
    // there.
    return EngineTextToValue(T ? T : "", C.DataType, C.Precision, C.Size);
  } catch (const EConvertError& E) {
    throw EEngineError("Column " + C.Name + ": " + E.Message(), "20");
  }
}

bool TSQLiteStatement::Fetch(std::vector<Variant>& Row) {
  if (!FHasRow) return false;
  Row.resize(FColumns.size());
  // Copy the values out before Step, which makes SQLite's pointers into the current row invalid.
  for (std::size_t i = 0; i < FColumns.size(); ++i) Row[i] = ColumnValue(static_cast<int>(i));
  Step();
  return true;
}

class TSQLiteEngine : public TAccessEngine {
 public:
  std::unique_ptr<TEngineConnection> Connect(const TEngineParams& Params) override {
    const String Path = Params.Value("Database");
    const bool FailIfMissing = !SameText(Params.Value("FailIfMissing"), "False");
    const bool ReadOnly = SameText(Params.Value("ReadOnly"), "True");
    int Flags = (ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_FULLMUTEX;
    // ReadOnly wins over FailIfMissing=False, so a missing file then stays an error.
    if (!ReadOnly && (!FailIfMissing || Path == ":memory:")) Flags |= SQLITE_OPEN_CREATE;
    sqlite3* Db = nullptr;
    const int Rc = sqlite3_open_v2(Path.c_str(), &Db, Flags, nullptr);
    if (Rc != SQLITE_OK) {
      // A failed open usually still returns a handle that has to be closed. Take its message and
      // code first, as they go with it.
      String Msg = Db ? sqlite3_errmsg(Db) : sqlite3_errstr(Rc);
      const int Code = Db ? sqlite3_extended_errcode(Db) : Rc;
      sqlite3_close_v2(Db);
      throw EEngineError(Msg + ": " + Path, std::to_string(Code));
    }
    sqlite3_extended_result_codes(Db, 1);
    sqlite3_busy_timeout(Db, 5000);
    auto C = std::make_unique<TSQLiteConnection>(Db);
    // SQLite normally leaves foreign keys unchecked and the setting belongs to the connection, so
    // it is made for each one. C already owns the handle here, so a failure closes it.
    C->ExecuteDirect("PRAGMA foreign_keys = ON");
    return C;
  }
};

const TAccessEngineRegistrar SQLiteRegistrar("SQLITE", [] { return std::make_unique<TSQLiteEngine>(); });

}  // namespace

}  // namespace vx
