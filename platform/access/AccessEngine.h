#pragma once
// The engine layer under the four database access component sets: a small
// abstract interface over one client library each (SQLite, PostgreSQL,
// Firebird, ODBC). An engine opens connections; a connection prepares
// statements, runs transactions with savepoints and answers catalogue
// questions; a statement binds values, executes and is its own cursor
// (describe, then fetch). Everything above speaks :NAME parameters, which
// ScanSQLParams rewrites into the engine's own markers.
//
// Adding an engine: write platform/access/AccessEngine.<Name>.cpp with a
// TAccessEngine subclass and, at namespace scope of that file,
//   static const TAccessEngineRegistrar Registrar("FIREBIRD", [] { return std::make_unique<TMyEngine>(); });
// link its client library in platform/access/Target.cmake. The component
// sets find engines only by name through FindAccessEngine ("SQLITE",
// "PGSQL", "FIREBIRD", "ODBC"), so nothing else changes.
//
// Values cross the layer as Variants in the form the fields of the framework
// hold: integers, Double, Currency (BCD), FMTBcd Variants, TDateTime for
// dates and times (SQL time stamps for ftTimeStamp), text as String and
// blobs as a String of bytes; Null for NULL.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/db/DBTypes.h"
#include "platform/rtl/Variant.h"

namespace vx {

// A failed engine call: the engine's own message and its code (SQLSTATE,
// result code or error number, as text). The message never holds a password:
// the constructor blanks "password=" and "PWD=" values as a last guard.
class EEngineError : public EDatabaseError {
  VX_CLASS(EEngineError, EDatabaseError)
 public:
  EEngineError(const String& Msg, const String& ErrorCode);
  const String& ErrorCode() const { return FErrorCode; }

 private:
  String FErrorCode;
};

// Replaces the value of every password-like key ("password", "pwd",
// "passwd", case-insensitive, in key=value or key value text) by "***".
String MaskPasswords(const String& Text);
// Whether Key is one of those password-like keys.
bool IsPasswordKey(const String& Key);

// One column of a result or a table, described in the framework's terms
// (Size in characters for text, scale for BCD; Precision for numerics).
struct TEngineColumn {
  String Name;
  TFieldType DataType = ftUnknown;
  Integer Size = 0;
  Integer Precision = 0;
  bool Required = false;
  // Where the column comes from, when the engine knows (empty otherwise).
  String BaseTable;
  String BaseColumn;
  // In the base table's primary key.
  bool InPrimaryKey = false;
  // Filled by the engine (a default, an identity, a row id).
  bool ServerFilled = false;
};

// A parameter value on its way to the engine.
struct TEngineParam {
  TEngineParam() = default;
  TEngineParam(Variant AValue, TFieldType AType = ftUnknown, bool AOutput = false, bool AInOut = false,
               String AName = String())
      : Value(std::move(AValue)), DataType(AType), Output(AOutput), InOut(AInOut), Name(std::move(AName)) {}
  Variant Value;
  TFieldType DataType = ftUnknown;  // the hint for Null and for dates
  bool Output = false;              // an output-only parameter binds Null
  bool InOut = false;               // binds Value and also returns one
  String Name;                      // the :NAME it stands for (outputs come back by it)
};

// The marker style an engine's SQL wants.
enum TEngineParamStyle {
  epsNumberedQuestion,  // ?1, ?2 ... (SQLite's native numbered form)
  epsNumberedDollar,    // $1, $2 ... (PostgreSQL)
  epsPositional,        // ? per occurrence (Firebird, ODBC)
};

// The result of scanning an SQL text for :NAME markers.
struct TSQLParamScan {
  String Text;                    // the SQL rewritten for the engine
  std::vector<String> Names;      // each distinct name once, in order of first use
  std::vector<Integer> Positions; // per marker in text order, its index in Names
};

// Finds the :NAME and :"quoted name" markers of SQL outside quoted text,
// comments, "::" casts and $$...$$ (or $tag$...$tag$) bodies and rewrites
// them in Style. A repeated name is one entry of Names (numbered styles give
// it the same number; the positional style lists it once per occurrence in
// Positions). Names compare case-insensitively.
TSQLParamScan ScanSQLParams(const String& SQL, TEngineParamStyle Style);

// A prepared statement and, after Execute, its cursor.
class TEngineStatement {
 public:
  virtual ~TEngineStatement() = default;
  // Number of markers the engine counts (positions, or numbers).
  virtual Integer ParamCount() const = 0;
  // Binds Values[i] to marker i+1 (numbered) or to the i-th "?" (positional).
  virtual void Bind(const std::vector<TEngineParam>& Values) = 0;
  // Runs the statement; true when it gives rows to fetch.
  virtual bool Execute() = 0;
  // Rows changed by the last Execute (-1 when the engine cannot tell).
  virtual Int64 RowsAffected() const = 0;
  // The result columns (valid after Execute).
  virtual const std::vector<TEngineColumn>& Columns() const = 0;
  // The next row into Row (one Variant per column); false at the end.
  virtual bool Fetch(std::vector<Variant>& Row) = 0;
};

// A column of a table as the catalogue has it.
struct TEngineTableColumn {
  TEngineColumn Column;
  bool HasDefault = false;
  String TypeName;  // the declared type, as the engine spells it
};

// A table of the catalogue and where it lives (Catalog and Schema empty
// where the engine has none); Type is "TABLE", "VIEW" or "SYSTEM TABLE".
struct TEngineSchemaTable {
  String Catalog, Schema, Name, Type;
};

// A column of a user table or view, Position counting from 1 in its table.
struct TEngineSchemaColumn {
  String Catalog, Schema, Table, Name, TypeName;
  Variant Default;  // Null when the column has none
  Integer Position = 0;
  bool Nullable = true;
};

// How a stored procedure's parameter passes its value.
enum TEngineParamDirection { epdInput, epdOutput, epdInputOutput, epdReturn };

// A parameter of a stored procedure as the catalogue has it: its name
// (empty when the engine keeps none), type, and place among the procedure's
// parameters (from 1; 0 for a function's return value).
struct TEngineProcedureParam {
  String Procedure;  // the procedure's name as the catalogue keeps it
  TEngineColumn Column;
  String TypeName;  // the declared type, as the engine spells it
  Integer Position = 0;
  TEngineParamDirection Direction = epdInput;
};

// One connection. Statements prepared on it must not outlive it.
class TEngineConnection {
 public:
  virtual ~TEngineConnection() = default;

  virtual std::unique_ptr<TEngineStatement> Prepare(const String& EngineSQL) = 0;
  virtual TEngineParamStyle ParamStyle() const = 0;

  // Explicit transactions; without one every statement commits alone.
  virtual void StartTransaction() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual bool InTransaction() const = 0;
  // Savepoints inside an explicit transaction; Name is an identifier of ours.
  virtual void Savepoint(const String& Name);
  virtual void ReleaseSavepoint(const String& Name);
  virtual void RollbackToSavepoint(const String& Name);
  // Whether a failed statement spoils the whole transaction, so that each
  // statement inside an explicit one runs in its own savepoint (PostgreSQL).
  virtual bool NeedsStatementSavepoints() const { return false; }

  // Catalogue: names and columns of tables (system tables only on request),
  // the primary-key columns in key order, stored procedures. Table names
  // are passed as bound values.
  virtual std::vector<String> TableNames(bool SystemTables) = 0;
  virtual std::vector<TEngineTableColumn> TableColumns(const String& TableName) = 0;
  virtual std::vector<String> PrimaryKey(const String& TableName) = 0;
  // The whole catalogue with where each table lives: every table, view and
  // system table, and every column of the tables and views, each list in
  // one catalogue call where the engine can. By default built from
  // TableNames and TableColumns (no catalogues or schemas).
  virtual std::vector<TEngineSchemaTable> SchemaTables();
  virtual std::vector<TEngineSchemaColumn> SchemaColumns();
  virtual std::vector<String> ProcedureNames() { return {}; }
  // The parameters of the procedures named ProcedureName (a bound value,
  // never a pattern), or of every procedure for "", each procedure's return
  // value first; none for an unknown name.
  virtual std::vector<TEngineProcedureParam> ProcedureParams(const String& ProcedureName) {
    (void)ProcedureName;
    return {};
  }

  // Quotes an identifier for this engine (a doubled quote inside).
  virtual String QuoteIdentifier(const String& Name) const;
  // "a IS b" / "a IS NOT DISTINCT FROM b": equal, NULL equal to NULL.
  virtual String NullSafeEqual(const String& Left, const String& Right) const;
  // The statement that calls a stored procedure (Name already quoted as
  // needed) with the given markers; its outputs come back as the columns of
  // one row. Raises EDatabaseError on an engine without procedures.
  virtual String ProcedureCallSQL(const String& Name, const std::vector<String>& Markers) const;
  // The same for a function whose return value ResultMarker receives; by
  // default the value comes back as the column of the call's row.
  virtual String FunctionCallSQL(const String& Name, const std::vector<String>& Markers,
                                 const String& ResultMarker) const {
    (void)ResultMarker;
    return ProcedureCallSQL(Name, Markers);
  }
  // Whether INSERT/UPDATE ... RETURNING gives the changed row back.
  virtual bool SupportsReturning() const { return true; }

  // Runs SQL with :NAME parameters in Values order of Names; a statement
  // inside an explicit transaction on an engine that needs it runs in a
  // savepoint, so that its failure undoes only itself. Returns the
  // statement executed (its rows can still be fetched).
  std::unique_ptr<TEngineStatement> ExecuteScanned(const TSQLParamScan& Scan,
                                                   const std::vector<TEngineParam>& ByName,
                                                   bool& HasRows);
  // Runs one statement without parameters that gives no rows.
  void ExecuteDirect(const String& EngineSQL);
};

// Binds Values as text to S, runs it and returns all its rows (the
// catalogue queries of the engines).
std::vector<std::vector<Variant>> FetchAllRows(TEngineStatement& S, const std::vector<String>& Values);
// The first column of catalogue rows as texts (names of tables, procedures).
std::vector<String> FirstColumnTexts(const std::vector<std::vector<Variant>>& Rows);

// The connection parameters: the component sets' Params, by name,
// case-insensitive ("Database", "User_Name", "Password", "HostName"...).
class TEngineParams {
 public:
  void SetValue(const String& Name, const String& Value);
  String Value(const String& Name) const;
  bool Has(const String& Name) const;
  const std::vector<std::pair<String, String>>& Items() const { return FItems; }

 private:
  std::vector<std::pair<String, String>> FItems;
};

// A client library.
class TAccessEngine {
 public:
  virtual ~TAccessEngine() = default;
  // Opens a connection; a failure raises EEngineError with the engine's text.
  virtual std::unique_ptr<TEngineConnection> Connect(const TEngineParams& Params) = 0;
};

using TAccessEngineFactory = std::function<std::unique_ptr<TAccessEngine>()>;

// Registers an engine by name (upper-case) for the program's lifetime.
class TAccessEngineRegistrar {
 public:
  TAccessEngineRegistrar(const String& Name, TAccessEngineFactory Factory);
};

// The engine of that name (case-insensitive), made on first use, or nullptr.
TAccessEngine* FindAccessEngine(const String& Name);
// The registered names, sorted.
std::vector<String> AccessEngineNames();
// Raises EDatabaseError "Database engine not available: <Name>" for an
// unregistered name.
TAccessEngine* AccessEngine(const String& Name);

// Sees every SQL text sent to an engine (after the marker rewrite) — never
// values, which travel bound. For logs and tests; nullptr turns it off.
using TAccessTraceHook = std::function<void(const String& SQL)>;
void SetAccessTraceHook(TAccessTraceHook Hook);
void AccessTrace(const String& SQL);

// ISO-8601 text of the framework's date values, and back ("YYYY-MM-DD",
// "HH:MM:SS[.mmm]", "YYYY-MM-DD HH:MM:SS[.mmm]", a "T" also accepted).
// Parsing raises EConvertError on text that is no such value.
String DateToISO(TDateTime Value);
String TimeToISO(TDateTime Value);
String DateTimeToISO(TDateTime Value);
TDateTime ISOToDateTime(const String& Text);

// The Variant a field of DataType holds for engine text Text (numbers,
// dates, booleans...); Precision and Scale shape BCD values.
Variant EngineTextToValue(const String& Text, TFieldType DataType, Integer Precision, Integer Scale);
// The text an engine takes for Value (dates by DataType as ISO-8601, BCD and
// numbers with "." whatever the locale, booleans as True/False words per
// TrueText/FalseText).
String EngineValueToText(const Variant& Value, TFieldType DataType, const String& TrueText = "1",
                         const String& FalseText = "0");
// The bytes of a Variant array of varByte (the form TParam keeps blobs in).
String VarArrayBytes(const Variant& Value);
// Declared type text ("VARCHAR(20)", "numeric(10,2)") to a column's type,
// Size and Precision per the layer's type table; ftUnknown when unknown.
void DeclaredTypeToColumn(const String& TypeName, TEngineColumn& Column);

}  // namespace vx
