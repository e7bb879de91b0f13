/*
 * Connects data sets to databases by name, on top of the engine layer. A data set keeps only a
 * database name; its first EngineConnection call asks its session to open that name, and the
 * session finds a matching TDatabase or makes a temporary one for an alias of the ini file. The
 * TDatabase then combines its own Params with the alias settings into an engine name and
 * TEngineParams. Sessions live in one process-wide list whose first entry is the default. The Dbi
 * functions report through status codes and describe databases and the origin of result columns,
 * the latter from what TQuery::Prepare recorded.
 */
#include "platform/access/DBTables.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

VX_IMPLEMENT_CLASS(EDBEngineError)
VX_IMPLEMENT_CLASS(TDatabase)
VX_IMPLEMENT_CLASS(TSession)
VX_IMPLEMENT_CLASS(TDBDataSet)
VX_IMPLEMENT_CLASS(TQuery)
VX_IMPLEMENT_CLASS(TTable)
VX_IMPLEMENT_CLASS(TStoredProc)

struct TDbiStatement {
  // The query's DatabaseName at the time of Prepare, copied into each column descriptor.
  String Database;
  // A copy of the result columns taken by TQuery::Prepare; DbiQGetBaseDescs reads this and not the
  // live query.
  std::vector<TEngineColumn> Columns;
};

// A forward-only list of descriptors, filled completely when it is made, so it no longer depends
// on the statement it came from.
struct TDbiCursor {
  std::vector<STMTBaseDesc> Records;
  // Index of the record to hand out next; equal to Records.size() at the end.
  std::size_t Next = 0;
};

namespace {

String ResultText(DBIResult R) {
  switch (R) {
    case DBIERR_EOF: return "At end of table";
    case DBIERR_INVALIDHNDL: return "Invalid handle to the function";
    case DBIERR_UNKNOWNDB: return "Unknown database";
    case DBIERR_NOTSUPPORTED: return "Capability not supported";
    default: return "Database engine error";
  }
}

// An environment variable that is set but empty counts as unset, for both the override and HOME.
// With neither, the path starts at the current directory. TSession calls this in its constructor,
// so a later change of the environment does not move an existing session's file.
String DefaultConfigFile() {
  if (const char* E = std::getenv("VX_BDE_ALIASES"); E && *E) return E;
  const char* Home = std::getenv("HOME");
  return String(Home && *Home ? Home : ".") + "/.config/vexor/aliases.ini";
}

// Accepts both spellings, ignoring case and surrounding blanks: " InterBase " becomes "INTERBASE"
// and matches.
bool IsInterBaseDriver(const String& DriverName) {
  const String U = UpperCase(Trim(DriverName));
  return U == "INTRBASE" || U == "INTERBASE";
}

}  // namespace

// The result code is kept twice: as text for ErrorCode() of the base class and as a number in
// FResult.
EDBEngineError::EDBEngineError(const String& Msg, DBIResult Result)
    : EEngineError(Msg, std::to_string(Result)), FResult(Result) {}

// Raises for every status but DBIERR_NONE, including DBIERR_EOF. A loop over DbiGetNextRecord must
// therefore test for the end itself before passing the status here.
void Check(DBIResult Status) {
  if (Status != DBIERR_NONE) throw EDBEngineError(ResultText(Status), Status);
}

// ---------------------------------------------------------------- engine calls

DBIResult DbiGetDatabaseDesc(const String& DbName, DBDesc* Desc) {
  if (!Desc || DbName.empty()) return DBIERR_UNKNOWNDB;
  // Only the default session is consulted, both for aliases and for components.
  TSession* S = Session();
  // An alias wins over a TDatabase of the same name, and is described from the file alone,
  // whatever the component's own Params say.
  if (S->IsAlias(DbName)) {
    TIniFile Ini(S->ConfigFile());
    Desc->szName = DbName;
    Desc->szText = Ini.ReadString(DbName, "DESCRIPTION", "");
    Desc->szPhyName = Ini.ReadString(DbName, "PATH", "");
    Desc->szDbType = Ini.ReadString(DbName, "DATABASE TYPE", "STANDARD");
    return DBIERR_NONE;
  }
  for (Integer i = 0; i < S->DatabaseCount(); ++i) {
    TDatabase* D = S->Databases(i);
    if (!SameText(D->DatabaseName(), DbName)) continue;
    Desc->szName = DbName;
    Desc->szText = String();
    Desc->szPhyName = D->PhysicalName();
    Desc->szDbType = IsInterBaseDriver(D->DriverName()) ? "INTRBASE" : "STANDARD";
    // Setting an alias name clears the driver name, so the line above gives "STANDARD" for a
    // component on an alias. The alias section then supplies the real type, for example "INTRBASE"
    // if its DATABASE TYPE says so.
    if (!D->AliasName().empty() && S->IsAlias(D->AliasName())) {
      TIniFile Ini(S->ConfigFile());
      Desc->szText = Ini.ReadString(D->AliasName(), "DESCRIPTION", "");
      Desc->szDbType = Ini.ReadString(D->AliasName(), "DATABASE TYPE", "STANDARD");
    }
    return DBIERR_NONE;
  }
  return DBIERR_UNKNOWNDB;
}

// On success the caller owns the cursor and must release it with DbiCloseCursor. On a null
// argument *phCur is left untouched.
DBIResult DbiQGetBaseDescs(hDBIStmt hStmt, hDBICur* phCur) {
  if (!hStmt || !phCur) return DBIERR_INVALIDHNDL;
  auto Cur = std::make_unique<TDbiCursor>();
  for (const TEngineColumn& C : hStmt->Columns) {
    STMTBaseDesc D;
    D.szDatabase = hStmt->Database;
    D.szTableName = C.BaseTable;
    // A column without a known base column goes by its result name. One without a base table
    // counts as an expression: for a computed column named TOTAL the record has an empty table
    // name, field name TOTAL and bExpression true.
    D.szFieldName = C.BaseColumn.empty() ? C.Name : C.BaseColumn;
    D.bExpression = C.BaseTable.empty();
    Cur->Records.push_back(D);
  }
  *phCur = Cur.release();
  return DBIERR_NONE;
}

// The lock type and the last argument are ignored. pRecBuf must point to an STMTBaseDesc, since
// the cast cannot check it; with a null buffer the record is skipped, as Next has already moved
// on.
DBIResult DbiGetNextRecord(hDBICur hCur, DBILockType, void* pRecBuf, void*) {
  if (!hCur) return DBIERR_INVALIDHNDL;
  if (hCur->Next >= hCur->Records.size()) return DBIERR_EOF;
  const STMTBaseDesc& R = hCur->Records[hCur->Next++];
  if (pRecBuf) *static_cast<STMTBaseDesc*>(pRecBuf) = R;
  return DBIERR_NONE;
}

// Clears the caller's handle as well, so closing the same variable twice returns
// DBIERR_INVALIDHNDL and does not delete twice.
DBIResult DbiCloseCursor(hDBICur* phCur) {
  if (!phCur || !*phCur) return DBIERR_INVALIDHNDL;
  delete *phCur;
  *phCur = nullptr;
  return DBIERR_NONE;
}

// ---------------------------------------------------------------- database

TDatabase::TDatabase(TComponent* AOwner) : TAccessConnection(AOwner), FParams(std::make_unique<TStringList>()) {
  // FSessionName is still empty here, so a new database starts out in the default session's list;
  // SetSessionName moves it.
  Session()->AddDatabase(this);
}

TDatabase::~TDatabase() {
  // Disconnects before leaving the session's list.
  if (Connected()) TAccessConnection::SetConnected(false);
  if (TSession* S = Session()) S->RemoveDatabase(this);
}

// An unknown session name falls back to the default session.
TSession* TDatabase::Session() const {
  TSession* S = Sessions().FindSession(FSessionName);
  return S ? S : vx::Session();
}

void TDatabase::SetSessionName(const String& Value) {
  if (Value == FSessionName) return;
  if (Connected()) Close();
  // Session() looks up FSessionName, so the removal has to come before the assignment and the
  // addition after it. In the other order the old session would keep a pointer to this database.
  Session()->RemoveDatabase(this);
  FSessionName = Value;
  Session()->AddDatabase(this);
}

void TDatabase::SetDatabaseName(const String& Value) {
  if (Connected()) Close();
  FDatabaseName = Value;
}

void TDatabase::SetAliasName(const String& Value) {
  if (Connected()) Close();
  FAliasName = Value;
  // Alias and driver exclude each other: a non-empty value of one clears the other, while an empty
  // value leaves the other alone.
  if (!Value.empty()) FDriverName.clear();
}

void TDatabase::SetDriverName(const String& Value) {
  if (Connected()) Close();
  FDriverName = Value;
  if (!Value.empty()) FAliasName.clear();
}

void TDatabase::SetReadOnly(bool Value) {
  if (Connected()) Close();
  FReadOnly = Value;
}

// The component's own Params win over the alias section. An empty own value counts as missing:
// with PATH= in Params and PATH=/data/a.db in the alias, the result is /data/a.db.
String TDatabase::ParamValue(const String& Name) const {
  const String Own = FParams->Values(Name);
  if (!Own.empty() || FAliasName.empty()) return Own;
  TStringList L;
  Session()->GetAliasParams(FAliasName, &L);
  return L.Values(Name);
}

String TDatabase::PhysicalName() const { return ParamValue("PATH"); }

// With an alias set the driver comes from the alias file, and an alias that no longer has a
// section there raises DBIERR_UNKNOWNDB.
String TDatabase::EngineDriverName() const {
  if (FAliasName.empty()) return FDriverName;
  if (!Session()->IsAlias(FAliasName)) throw EDBEngineError("Unknown database: " + FAliasName, DBIERR_UNKNOWNDB);
  return Session()->GetAliasDriverName(FAliasName);
}

String TDatabase::EngineName() const {
  const String Driver = EngineDriverName();
  const String U = UpperCase(Driver);
  // No driver at all, or "STANDARD", also means SQLite.
  if (U == "SQLITE" || U == "STANDARD" || U.empty()) return "SQLITE";
  // As the dbExpress set has them: InterBase drivers open Firebird
  // databases (PATH a database file for the embedded engine, or host:path).
  if (IsInterBaseDriver(Driver)) return "FIREBIRD";
  throw EDBEngineError("Driver not supported: " + Driver, DBIERR_NOTSUPPORTED);
}

TEngineParams TDatabase::EngineParams() const {
  TEngineParams P;
  P.SetValue("Database", PhysicalName());
  if (FReadOnly) P.SetValue("ReadOnly", "True");
  // User, password and dialect are passed for InterBase drivers only; SQLite gets just the path
  // and the read-only flag. Empty values are left out and not sent as empty parameters.
  if (IsInterBaseDriver(EngineDriverName())) {
    const String User = ParamValue("USER NAME");
    if (!User.empty()) P.SetValue("User_Name", User);
    // A password is only ever in the component's own Params: alias files
    // never keep one.
    const String Password = FParams->Values("PASSWORD");
    if (!Password.empty()) P.SetValue("Password", Password);
    const String Dialect = ParamValue("SQLDIALECT");
    if (!Dialect.empty()) P.SetValue("SQLDialect", Dialect);
  }
  return P;
}

// ---------------------------------------------------------------- session

TSession::TSession(TComponent* AOwner) : TComponent(AOwner), FConfigFile(DefaultConfigFile()) {}

TSession::~TSession() {
  // Walks a copy, because the TDatabase destructor calls RemoveDatabase, which can erase from
  // FDatabases during the loop. Only temporary databases belong to the session; the others are
  // left to their owners.
  for (TDatabase* D : std::vector<TDatabase*>(FDatabases))
    if (D->Temporary()) delete D;
}

// Adding a database twice keeps one entry, so a single RemoveDatabase is enough.
void TSession::AddDatabase(TDatabase* Database) {
  if (std::find(FDatabases.begin(), FDatabases.end(), Database) == FDatabases.end()) FDatabases.push_back(Database);
}

void TSession::RemoveDatabase(TDatabase* Database) {
  auto It = std::find(FDatabases.begin(), FDatabases.end(), Database);
  if (It != FDatabases.end()) FDatabases.erase(It);
}

// Finds a database whether or not it is connected, ignoring case; the first one added wins among
// equal names.
TDatabase* TSession::FindDatabaseComponent(const String& DatabaseName) const {
  for (TDatabase* D : FDatabases)
    if (SameText(D->DatabaseName(), DatabaseName)) return D;
  return nullptr;
}

// Unlike FindDatabaseComponent, gives nullptr for a database that exists but is not connected.
TDatabase* TSession::FindDatabase(const String& DatabaseName) const {
  TDatabase* D = FindDatabaseComponent(DatabaseName);
  return D && D->Connected() ? D : nullptr;
}

// A TDatabase with this name is preferred; otherwise the name must be an alias, and a temporary
// database is made for it. Later calls for the same name find that temporary one in FDatabases and
// share it.
TDatabase* TSession::OpenDatabase(const String& DatabaseName) {
  TDatabase* D = FindDatabaseComponent(DatabaseName);
  if (!D) {
    if (!IsAlias(DatabaseName)) throw EDBEngineError("Unknown database: " + DatabaseName, DBIERR_UNKNOWNDB);
    auto T = std::make_unique<TDatabase>(nullptr);
    // Moves the new database from the default session's list into this session's, where ~TSession
    // and later lookups find it.
    T->SetSessionName(FSessionName);
    T->SetDatabaseName(DatabaseName);
    T->SetAliasName(DatabaseName);
    T->SetTemporary(true);
    D = T.release();
  }
  try {
    D->Open();
  } catch (...) {
    // A temporary database that fails to open is destroyed before the error goes on, so no dead
    // entry stays in the list under that name.
    if (D->Temporary()) delete D;
    throw;
  }
  return D;
}

// A temporary database is deleted here, so the pointer must not be used afterwards.
void TSession::CloseDatabase(TDatabase* Database) {
  if (!Database) return;
  Database->Close();
  if (Database->Temporary()) delete Database;
}

void TSession::GetAliasNames(TStrings* List) {
  TIniFile Ini(FConfigFile);
  List->Clear();
  Ini.ReadSections(List);
}

// Aliases come first, then the names of components not already listed, so a temporary database
// does not repeat its alias.
void TSession::GetDatabaseNames(TStrings* List) {
  GetAliasNames(List);
  for (TDatabase* D : FDatabases)
    if (!D->DatabaseName().empty() && List->IndexOf(D->DatabaseName()) < 0) List->Add(D->DatabaseName());
}

void TSession::GetDriverNames(TStrings* List) {
  List->Clear();
  List->Add("SQLITE");
  List->Add("INTRBASE");
}

void TSession::GetAliasParams(const String& AliasName, TStrings* List) {
  TIniFile Ini(FConfigFile);
  List->Clear();
  Ini.ReadSectionValues(AliasName, List);
  // DRIVER is stored in the same section but is not a parameter; GetAliasDriverName returns it.
  const Integer Driver = List->IndexOfName("DRIVER");
  if (Driver >= 0) List->Delete(Driver);
}

String TSession::GetAliasDriverName(const String& AliasName) {
  if (!IsAlias(AliasName)) throw EDBEngineError("Unknown database: " + AliasName, DBIERR_UNKNOWNDB);
  TIniFile Ini(FConfigFile);
  // A section without a DRIVER entry counts as SQLite.
  return Ini.ReadString(AliasName, "DRIVER", "SQLITE");
}

bool TSession::IsAlias(const String& Name) {
  if (Name.empty()) return false;
  TIniFile Ini(FConfigFile);
  return Ini.SectionExists(Name);
}

// Raises when the alias exists, so changing one means DeleteAlias first. List may be null, which
// writes the driver alone. Lines without a name are skipped, and so is PASSWORD in any case, which
// keeps it out of the file.
void TSession::AddAlias(const String& Name, const String& Driver, TStrings* List) {
  if (IsAlias(Name)) DatabaseError("Alias already exists: " + Name);
  const std::filesystem::path Dir = std::filesystem::path(FConfigFile).parent_path();
  // The directory may not exist before the first alias is written.
  if (!Dir.empty()) std::filesystem::create_directories(Dir);
  TIniFile Ini(FConfigFile);
  Ini.WriteString(Name, "DRIVER", Driver);
  for (Integer i = 0; List && i < List->Count(); ++i)
    if (!List->Names(i).empty() && !SameText(List->Names(i), "PASSWORD"))
      Ini.WriteString(Name, List->Names(i), List->ValueFromIndex(i));
}

void TSession::DeleteAlias(const String& Name) {
  TIniFile Ini(FConfigFile);
  Ini.EraseSection(Name);
}

TSessionList::TSessionList() {
  auto D = std::make_unique<TSession>(nullptr);
  D->SetSessionName("Default");
  FSessions.push_back(std::move(D));
}

TSessionList::~TSessionList() = default;

TSession* TSessionList::FindSession(const String& SessionName) const {
  // The empty name means the first entry, the one the constructor adds, so that entry must stay in
  // front. It is also found under "Default".
  if (SessionName.empty()) return FSessions.front().get();
  for (const auto& S : FSessions)
    if (SameText(S->SessionName(), SessionName)) return S.get();
  return nullptr;
}

// Returns the existing session when there is one; the list owns a new one, so callers must not
// delete it.
TSession* TSessionList::OpenSession(const String& SessionName) {
  if (TSession* S = FindSession(SessionName)) return S;
  auto S = std::make_unique<TSession>(nullptr);
  S->SetSessionName(SessionName);
  FSessions.push_back(std::move(S));
  return FSessions.back().get();
}

TSessionList& Sessions() {
  // Built on first use, so code that runs during static initialisation can already ask for a
  // session.
  static TSessionList L;
  return L;
}

TSession* Session() { return Sessions().FindSession(String()); }

// ---------------------------------------------------------------- data sets

TDBDataSet::~TDBDataSet() {
  // Closes while FDatabase is still set, and only then leaves the database's client list.
  Close();
  if (FDatabase) FDatabase->UnregisterClient(this);
}

TSession* TDBDataSet::DBSession() const {
  TSession* S = Sessions().FindSession(FSessionName);
  return S ? S : Session();
}

void TDBDataSet::SetDatabaseName(const String& Value) {
  if (Value == FDatabaseName) return;
  if (Active()) Close();
  FDatabaseName = Value;
  // Forgets the old database so that the next EngineConnection call looks up the new name. Both
  // registrations made there are undone here.
  if (FDatabase) {
    FDatabase->UnregisterClient(this);
    FDatabase->RemoveFreeNotification(this);
    FDatabase = nullptr;
  }
}

// Finds and opens the database on first use, then keeps it in FDatabase, so later calls skip the
// session lookup. FDatabase is set last: if opening raises, it stays null and the next call tries
// again.
TEngineConnection* TDBDataSet::EngineConnection() {
  if (!FDatabase) {
    if (FDatabaseName.empty()) DatabaseError("Missing DatabaseName property", this);
    TDatabase* D = DBSession()->OpenDatabase(FDatabaseName);
    D->RegisterClient(this);
    // Asks to be told when the database is destroyed, which is how Notification gets to clear
    // FDatabase.
    D->FreeNotification(this);
    FDatabase = D;
  }
  return FDatabase->CheckEngine();
}

void TDBDataSet::Notification(TComponent* AComponent, TOperation Operation) {
  TAccessDataSet::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDatabase) {
    // Cleared before Close, so that closing does not go through a pointer to a database being
    // destroyed.
    FDatabase = nullptr;
    if (Active()) Close();
  }
}

TQuery::TQuery(TComponent* AOwner) : TDBDataSet(AOwner), FSQL(std::make_unique<TStringList>()) {
  // Any edit of the SQL list drops the prepared statement, whose columns describe the old text,
  // and passes the new text on as the command. A statement handle taken earlier is invalid from
  // then on.
  FSQL->SetOnChange([this](TObject*) {
    FStmt.reset();
    SetCommandText(FSQL->Text());
  });
}

// Defined here, where TDbiStatement is a complete type that can be deleted.
TQuery::~TQuery() = default;

void TQuery::Prepare() {
  // A closed query has to have its field definitions built first to know its result columns; an
  // open one already has them. If this raises, the earlier FStmt stays in place.
  if (!Active()) InternalInitFieldDefs();
  auto S = std::make_unique<TDbiStatement>();
  S->Database = DatabaseName();
  S->Columns = ResultColumns();
  FStmt = std::move(S);
}

void TQuery::UnPrepare() { FStmt.reset(); }

void TTable::SetTableName(const String& Value) {
  if (Value == FTableName) return;
  if (Active()) Close();
  FTableName = Value;
}

// The object name is formed for the connected engine, so merely building this text can open the
// database, and raises when DatabaseName is empty.
String TTable::CommandSQL() { return "SELECT * FROM " + AccessObjectName(EngineConnection(), FTableName); }

}  // namespace vx

// ---------------------------------------------------------------------------
// Published properties

namespace vx {

// The setters act at once: assigning AliasName, DatabaseName, DriverName or ReadOnly closes a live
// connection even when the value is the same, while SessionName ignores an unchanged value.
VX_PUBLISHED(TDatabase) {
  Prop<String>("AliasName", &TDatabase::AliasName, &TDatabase::SetAliasName);
  Prop("Connected", &TDatabase::Connected, &TDatabase::SetConnected).Default(false);
  Prop<String>("DatabaseName", &TDatabase::DatabaseName, &TDatabase::SetDatabaseName);
  Prop<String>("DriverName", &TDatabase::DriverName, &TDatabase::SetDriverName);
  Prop("KeepConnection", &TDatabase::KeepConnection, &TDatabase::SetKeepConnection).Default(true);
  Prop("LoginPrompt", &TDatabase::LoginPrompt, &TDatabase::SetLoginPrompt).Default(false);
  Prop("Params", &TDatabase::Params, &TDatabase::SetParams);
  Prop("ReadOnly", &TDatabase::ReadOnly, &TDatabase::SetReadOnly).Default(false);
  Prop<String>("SessionName", &TDatabase::SessionName, &TDatabase::SetSessionName);
  Event<TNotifyEvent>("AfterConnect", &TDatabase::AfterConnect, &TDatabase::SetAfterConnect);
  Event<TNotifyEvent>("AfterDisconnect", &TDatabase::AfterDisconnect, &TDatabase::SetAfterDisconnect);
  Event<TNotifyEvent>("BeforeConnect", &TDatabase::BeforeConnect, &TDatabase::SetBeforeConnect);
  Event<TNotifyEvent>("BeforeDisconnect", &TDatabase::BeforeDisconnect, &TDatabase::SetBeforeDisconnect);
  Event<TLoginEvent>("OnLogin", &TDatabase::OnLogin, &TDatabase::SetOnLogin);
}

// Assigning DatabaseName does not check it; an unknown name raises only when EngineConnection
// first needs the database.
VX_PUBLISHED(TDBDataSet) {
  Prop<String>("DatabaseName", &TDBDataSet::DatabaseName, &TDBDataSet::SetDatabaseName);
  Prop<String>("SessionName", &TDBDataSet::SessionName, &TDBDataSet::SetSessionName);
  Prop("Params", &TDBDataSet::Params, &TDBDataSet::SetParams);
}

VX_PUBLISHED(TQuery) {
  Prop("ParamCheck", &TQuery::ParamCheck, &TQuery::SetParamCheck).Default(true);
  Prop("SQL", &TQuery::SQL, &TQuery::SetSQL);
}

VX_PUBLISHED(TTable) { Prop<String>("TableName", &TTable::TableName, &TTable::SetTableName); }

VX_PUBLISHED(TStoredProc) {
  Prop<String>("StoredProcName", &TStoredProc::StoredProcName, &TStoredProc::SetStoredProcName);
}

}  // namespace vx
