/*
 * Connects and runs data sets from named connections kept in INI files, and edits those files. The
 * registry folder is worked out on each call and holds one file for connections and one for
 * drivers. A connection copies its section into Params, either on request or at connect time, and
 * EngineParams passes those lines to the engine together with any login answers. Data sets
 * register as clients of their connection and derive their SQL from the command type. The admin
 * object works on the same two files and shares no state with open connections.
 */
#include "platform/access/SqlExpr.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

VX_IMPLEMENT_CLASS(TSQLConnection)
VX_IMPLEMENT_CLASS(TCustomSQLDataSet)
VX_IMPLEMENT_CLASS(TSQLDataSet)
VX_IMPLEMENT_CLASS(TSQLQuery)
VX_IMPLEMENT_CLASS(TSQLTable)
VX_IMPLEMENT_CLASS(TSQLStoredProc)

namespace {

constexpr const char* SConnectionNotFound = "Connection not found in the registry file: %s";
constexpr const char* SNoConnection = "Missing SQLConnection property";
constexpr const char* SUnknownDriver = "Unknown driver: %s";
constexpr const char* SInstalledDrivers = "Installed Drivers";

// A function-local static is built on first use, so the lock also works when called during the
// start-up of other static objects.
std::mutex& FolderMutex() {
  static std::mutex M;
  return M;
}

// Returns a reference to shared state; callers hold FolderMutex while they use it.
String& FolderOverride() {
  static String F;
  return F;
}

// Name=Value lines of one INI section (empty when there is none).
void ReadSection(const String& File, const String& Section, TStrings* Lines) {
  TIniFile Ini(File);
  // Cleared first so that a missing section gives an empty list and not the caller's earlier
  // lines.
  Lines->Clear();
  Ini.ReadSectionValues(Section, Lines);
}

}  // namespace

// An empty Folder removes the override and brings back the lookup through the environment.
void SetDBXRegistryFolder(const String& Folder) {
  std::lock_guard<std::mutex> L(FolderMutex());
  FolderOverride() = Folder;
}

// The override wins, then a non-empty VX_DBX_REGISTRY, then a folder under HOME. With HOME=/home/u
// the result is /home/u/.config/vexor/dbexpress; with HOME unset or empty it is
// ./.config/vexor/dbexpress, relative to the working directory. Nothing is cached, so a change
// takes effect at the next call.
String DBXRegistryFolder() {
  {
    std::lock_guard<std::mutex> L(FolderMutex());
    // The returned copy is made before the lock is released.
    if (!FolderOverride().empty()) return FolderOverride();
  }
  if (const char* E = std::getenv("VX_DBX_REGISTRY"); E && *E) return E;
  const char* Home = std::getenv("HOME");
  return String(Home && *Home ? Home : ".") + "/.config/vexor/dbexpress";
}

// The bool argument is ignored, here and in GetDriverRegistryFile.
String GetConnectionRegistryFile(bool) { return DBXRegistryFolder() + "/dbxconnections.ini"; }
String GetDriverRegistryFile(bool) { return DBXRegistryFolder() + "/dbxdrivers.ini"; }

// ---------------------------------------------------------------- connection

TSQLConnection::TSQLConnection(TComponent* AOwner) : TAccessConnection(AOwner), FParams(std::make_unique<TStringList>()) {}

TSQLConnection::~TSQLConnection() {
  // The engine goes while this class's parameters still exist.
  if (Connected()) TAccessConnection::SetConnected(false);
}

void TSQLConnection::Loaded() { TAccessConnection::Loaded(); }

// Maps a driver name to an engine name, ignoring case and outer blanks: " Interbase " gives
// FIREBIRD. An unknown name, the empty one included, raises with the text as the caller passed it.
String TSQLConnection::EngineForDriver(const String& DriverName) {
  const String U = UpperCase(Trim(DriverName));
  if (U == "SQLITE") return "SQLITE";
  if (U == "PGSQL" || U == "POSTGRESQL") return "PGSQL";
  if (U == "INTERBASE" || U == "INTRBASE" || U == "FIREBIRD") return "FIREBIRD";
  if (U == "ODBC") return "ODBC";
  DatabaseErrorFmt(SUnknownDriver, {DriverName});
}

void TSQLConnection::SetConnectionName(const String& Value) {
  if (Value == FConnectionName) return;
  if (Connected()) Close();
  FConnectionName = Value;
  // The current Params stay in place until the next load; clearing the flag makes SetConnected
  // read the new section when LoadParamsOnConnect is set.
  FParamsLoaded = false;
}

// Leaves FParamsLoaded alone, so a later load can still replace this driver with the one named in
// the section.
void TSQLConnection::SetDriverName(const String& Value) {
  if (Value == FDriverName) return;
  if (Connected()) Close();
  FDriverName = Value;
}

// Fills Params from the section named by ConnectionName. An empty name and a missing or empty
// section raise the same error, before any field is changed. From "DriverName=SQLITE" and
// "Database=a.db", the driver becomes SQLITE and Params holds just the Database line. Without a
// DriverName line the present driver is kept.
void TSQLConnection::LoadParamsFromIniFile(const String& FileName) {
  const String File = FileName.empty() ? GetConnectionRegistryFile() : FileName;
  TStringList Lines;
  ReadSection(File, FConnectionName, &Lines);
  if (FConnectionName.empty() || Lines.Count() == 0) DatabaseErrorFmt(SConnectionNotFound, {FConnectionName}, this);
  const Integer Driver = Lines.IndexOfName("DriverName");
  if (Driver >= 0) {
    FDriverName = Lines.ValueFromIndex(Driver);
    Lines.Delete(Driver);
  }
  FParams->Assign(&Lines);
  FParamsLoaded = true;
}

void TSQLConnection::SetConnected(bool Value) {
  // The file is read once per connection name, so edits made to Params afterwards survive a
  // reconnect. Nothing is read while the component is being loaded, as its other properties may
  // not be set yet. If the load raises, no connection is attempted.
  if (Value && !Connected() && !ComponentState().Contains(csLoading) && FLoadParamsOnConnect && !FParamsLoaded)
    LoadParamsFromIniFile();
  TAccessConnection::SetConnected(Value);
}

TEngineParams TSQLConnection::EngineParams() const {
  TEngineParams P;
  for (Integer i = 0; i < FParams->Count(); ++i) {
    const String Name = FParams->Names(i);
    // Names pass through trimmed but otherwise unchanged; lines without a name are skipped.
    if (!Name.empty()) P.SetValue(Trim(Name), FParams->ValueFromIndex(i));
  }
  if (LoginPrompt() && OnLogin()) {
    // The handler works on a temporary list holding the user and password so far. What it leaves
    // there overrides this result, while FParams keeps its own values.
    TStringList Login;
    Login.SetValues("User_Name", P.Value("User_Name"));
    Login.SetValues("Password", P.Value("Password"));
    OnLogin()(const_cast<TSQLConnection*>(this), &Login);
    P.SetValue("User_Name", Login.Values("User_Name"));
    P.SetValue("Password", Login.Values("Password"));
  }
  return P;
}

// ---------------------------------------------------------------- data sets

TCustomSQLDataSet::TCustomSQLDataSet(TComponent* AOwner) : TAccessDataSet(AOwner) {}

TCustomSQLDataSet::~TCustomSQLDataSet() {
  // Closes while this class's overrides still apply; in the base destructor, virtual calls would
  // no longer reach them.
  Close();
  SetSQLConnection(nullptr);
}

// The set is closed on the old connection before it unregisters, and the pointer changes last.
// Registration and free notification are taken and given up as a pair.
void TCustomSQLDataSet::SetSQLConnection(TSQLConnection* Value) {
  if (Value == FSQLConnection) return;
  if (Active()) Close();
  if (FSQLConnection) {
    FSQLConnection->UnregisterClient(this);
    FSQLConnection->RemoveFreeNotification(this);
  }
  FSQLConnection = Value;
  if (Value) {
    Value->FreeNotification(this);
    Value->RegisterClient(this);
  }
}

void TCustomSQLDataSet::Notification(TComponent* AComponent, TOperation Operation) {
  TAccessDataSet::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FSQLConnection) {
    // Reset before Close, so that closing cannot use the connection that is being destroyed.
    FSQLConnection = nullptr;
    if (Active()) Close();
  }
}

void TCustomSQLDataSet::SetCommandType(TSQLCommandType Value) {
  if (Value == FCommandType) return;
  if (Active()) Close();
  FCommandType = Value;
  // Table and procedure names have no markers to derive parameters from.
  SetParamCheck(Value == ctQuery);
}

TEngineConnection* TCustomSQLDataSet::EngineConnection() {
  if (!FSQLConnection) DatabaseError(SNoConnection, this);
  return FSQLConnection->CheckEngine();
}

// Gives the statement to open. A table name becomes a SELECT over the whole table, formatted for
// the connected engine; a stored procedure cannot be opened this way and raises.
String TCustomSQLDataSet::CommandSQL() {
  switch (FCommandType) {
    case ctTable: return "SELECT * FROM " + AccessObjectName(EngineConnection(), CommandText());
    case ctStoredProc: DatabaseError("Use ExecProc to run a stored procedure", this);
    default: return CommandText();
  }
}

void TCustomSQLDataSet::InternalOpen() {
  // Checked up front, so a missing connection is reported before the base class does any of its
  // own work.
  if (!FSQLConnection) DatabaseError(SNoConnection, this);
  TAccessDataSet::InternalOpen();
}

// ExecDirect switches parameter checking off for this run. The guard puts the earlier setting back
// at the end of the inner block, also when the statement raises.
Integer TCustomSQLDataSet::ExecSQL(bool ExecDirect) {
  const bool Check = ParamCheck();
  if (ExecDirect) SetParamCheck(false);
  {
    TScopeGuard Restore([&] { SetParamCheck(Check); });
    TAccessDataSet::ExecSQL();
  }
  return static_cast<Integer>(RowsAffected());
}

// Takes the procedure name from CommandText whatever the command type is.
void TCustomSQLDataSet::ExecProc() { ExecStoredProc(CommandText()); }

TSQLQuery::TSQLQuery(TComponent* AOwner) : TCustomSQLDataSet(AOwner), FSQL(std::make_unique<TStringList>()) {
  // The list owns this callback and is itself owned by the query, so the captured pointer does not
  // outlive the object.
  FSQL->SetOnChange([this](TObject*) { SetCommandText(FSQL->Text()); });
}

// ---------------------------------------------------------------- admin

namespace {

// Keeps no data between calls: each method opens the INI file afresh and so follows a changed
// registry folder.
class TConnectionAdmin : public IConnectionAdmin {
 public:
  Integer GetConnectionNames(TStrings* List, const String& DriverName) override {
    TIniFile Ini(GetConnectionRegistryFile());
    TStringList Sections;
    Ini.ReadSections(&Sections);
    List->Clear();
    for (Integer i = 0; i < Sections.Count(); ++i) {
      const String S = Sections.Strings(i);
      // An empty DriverName lists every section. Otherwise the stored text must match apart from
      // case; aliases are not resolved, so asking for INTERBASE does not find a section that says
      // INTRBASE.
      if (DriverName.empty() || SameText(Ini.ReadString(S, "DriverName", ""), DriverName)) List->Add(S);
    }
    return List->Count();
  }
  Integer GetDriverNames(TStrings* List) override {
    TStringList Lines;
    ReadSection(GetDriverRegistryFile(), SInstalledDrivers, &Lines);
    List->Clear();
    for (Integer i = 0; i < Lines.Count(); ++i) List->Add(Lines.Names(i));
    // Without an installed-drivers section the list falls back to three names, each of which
    // EngineForDriver accepts.
    if (List->Count() == 0)
      for (const char* N : {"SQLITE", "PGSQL", "INTERBASE"}) List->Add(N);
    return List->Count();
  }
  Integer GetConnectionParams(const String& ConnectionName, TStrings* Params) override {
    ReadSection(GetConnectionRegistryFile(), ConnectionName, Params);
    return Params->Count();
  }
  // Returns a driver's default parameters without the library entries. AddConnection copies its
  // defaults from here, so those entries do not end up in connection sections.
  Integer GetDriverParams(const String& DriverName, TStrings* Params) override {
    ReadSection(GetDriverRegistryFile(), DriverName, Params);
    for (const char* Lib : {"GetDriverFunc", "LibraryName", "VendorLib"}) {
      const Integer I = Params->IndexOfName(Lib);
      if (I >= 0) Params->Delete(I);
    }
    return Params->Count();
  }
  void GetDriverLibNames(const String& DriverName, String& LibraryName, String& VendorLibrary) override {
    TIniFile Ini(GetDriverRegistryFile());
    LibraryName = Ini.ReadString(DriverName, "LibraryName", "");
    VendorLibrary = Ini.ReadString(DriverName, "VendorLib", "");
  }
  void AddConnection(const String& ConnectionName, const String& DriverName) override {
    std::filesystem::create_directories(DBXRegistryFolder());
    TIniFile Ini(GetConnectionRegistryFile());
    // Tested before the first write, so an existing connection is left unchanged.
    if (Ini.SectionExists(ConnectionName)) DatabaseError("Connection already exists: " + ConnectionName);
    Ini.WriteString(ConnectionName, "DriverName", DriverName);
    TStringList Defaults;
    GetDriverParams(DriverName, &Defaults);
    // The new section starts with the driver's defaults, except for a password.
    for (Integer i = 0; i < Defaults.Count(); ++i)
      if (!IsPassword(Defaults.Names(i)))
        Ini.WriteString(ConnectionName, Defaults.Names(i), Defaults.ValueFromIndex(i));
  }
  void DeleteConnection(const String& ConnectionName) override {
    TIniFile Ini(GetConnectionRegistryFile());
    Ini.EraseSection(ConnectionName);
  }
  // Merges instead of replacing: keys that Params does not mention keep their stored values. A
  // Password line is written with an empty value, which also blanks one stored earlier.
  void ModifyConnection(const String& ConnectionName, TStrings* Params) override {
    std::filesystem::create_directories(DBXRegistryFolder());
    TIniFile Ini(GetConnectionRegistryFile());
    for (Integer i = 0; i < Params->Count(); ++i) {
      const String Name = Params->Names(i);
      if (Name.empty()) continue;
      // A password stays with the program that was given it.
      Ini.WriteString(ConnectionName, Name, IsPassword(Name) ? String() : Params->ValueFromIndex(i));
    }
  }

 private:
  static bool IsPassword(const String& Name) { return SameText(Name, "Password"); }
};

}  // namespace

// Each call makes a new object, which the caller owns.
std::unique_ptr<IConnectionAdmin> GetConnectionAdmin() { return std::make_unique<TConnectionAdmin>(); }

}  // namespace vx

// ---------------------------------------------------------------------------
// Published properties

namespace vx {

VX_ENUM_NAMES(TTableScopeItem, tsSynonym, tsSysTable, tsTable, tsView)
VX_ENUM_NAMES(TSQLCommandType, ctQuery, ctTable, ctStoredProc)

VX_PUBLISHED(TSQLConnection) {
  Prop<String>("ConnectionName", &TSQLConnection::ConnectionName, &TSQLConnection::SetConnectionName);
  Prop<String>("DriverName", &TSQLConnection::DriverName, &TSQLConnection::SetDriverName);
  Prop<String>("GetDriverFunc", &TSQLConnection::GetDriverFunc, &TSQLConnection::SetGetDriverFunc);
  Prop("KeepConnection", &TSQLConnection::KeepConnection, &TSQLConnection::SetKeepConnection).Default(true);
  Prop<String>("LibraryName", &TSQLConnection::LibraryName, &TSQLConnection::SetLibraryName);
  Prop("LoadParamsOnConnect", &TSQLConnection::LoadParamsOnConnect, &TSQLConnection::SetLoadParamsOnConnect)
      .Default(false);
  Prop("LoginPrompt", &TSQLConnection::LoginPrompt, &TSQLConnection::SetLoginPrompt).Default(false);
  Prop("Params", &TSQLConnection::Params, &TSQLConnection::SetParams);
  // The default scope covers tables and views; synonyms and system tables have to be asked for.
  Prop("TableScope", &TSQLConnection::TableScope, &TSQLConnection::SetTableScope)
      .Default(TTableScope{tsTable, tsView});
  Prop<String>("VendorLib", &TSQLConnection::VendorLib, &TSQLConnection::SetVendorLib);
  Prop("Connected", &TSQLConnection::Connected, &TSQLConnection::SetConnected).Default(false);
  Event<TNotifyEvent>("AfterConnect", &TSQLConnection::AfterConnect, &TSQLConnection::SetAfterConnect);
  Event<TNotifyEvent>("AfterDisconnect", &TSQLConnection::AfterDisconnect, &TSQLConnection::SetAfterDisconnect);
  Event<TNotifyEvent>("BeforeConnect", &TSQLConnection::BeforeConnect, &TSQLConnection::SetBeforeConnect);
  Event<TNotifyEvent>("BeforeDisconnect", &TSQLConnection::BeforeDisconnect, &TSQLConnection::SetBeforeDisconnect);
  Event<TLoginEvent>("OnLogin", &TSQLConnection::OnLogin, &TSQLConnection::SetOnLogin);
  Event<TValidateCertificate>("ValidatePeerCertificate", &TSQLConnection::ValidatePeerCertificate,
                              &TSQLConnection::SetValidatePeerCertificate);
}

VX_PUBLISHED(TCustomSQLDataSet) {
  Prop("SQLConnection", &TCustomSQLDataSet::SQLConnection, &TCustomSQLDataSet::SetSQLConnection);
  Prop("ParamCheck", &TCustomSQLDataSet::ParamCheck, &TCustomSQLDataSet::SetParamCheck).Default(true);
  Prop("Params", &TCustomSQLDataSet::Params, &TCustomSQLDataSet::SetParams);
}

VX_PUBLISHED(TSQLDataSet) {
  Prop<String>("CommandText", &TSQLDataSet::CommandText, &TSQLDataSet::SetCommandText);
  // Assigning a different type also resets ParamCheck, to true for ctQuery and false for the
  // others, so code that wants its own ParamCheck must set it after the type.
  Prop("CommandType", &TSQLDataSet::CommandType, &TSQLDataSet::SetCommandType).Default(ctQuery);
}

VX_PUBLISHED(TSQLQuery) { Prop("SQL", &TSQLQuery::SQL, &TSQLQuery::SetSQL); }

VX_PUBLISHED(TSQLTable) { Prop<String>("TableName", &TSQLTable::TableName, &TSQLTable::SetTableName); }

VX_PUBLISHED(TSQLStoredProc) {
  Prop<String>("StoredProcName", &TSQLStoredProc::StoredProcName, &TSQLStoredProc::SetStoredProcName);
}

}  // namespace vx
