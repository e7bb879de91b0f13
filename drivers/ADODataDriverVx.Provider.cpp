// The ADO connection provider and its inline connection.

#include <algorithm>

#include "drivers/ADODataDriverVx.h"
#include "drivers/DriverPackagesVxInternal.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Forms.h"

namespace vx {

VX_IMPLEMENT_CLASS(TADOInlineConnectionVx)
VX_IMPLEMENT_CLASS(TADOConnectionProviderVx)

namespace {

// Stands for the project folder in a connection string. It is matched exactly, including case, and
// replaced as plain text with no separator added.
inline constexpr const char* SProjectPathMacroVx = "%PROJECT_PATH%";

// Null unless a designer installs its service. The pointer is not owned here; it is cleared when
// the unit shuts down.
IConnectionProviderDesignServiceVx* GDesignService = nullptr;

}  // namespace

IConnectionProviderDesignServiceVx* ADOConnectionProviderDesignService() { return GDesignService; }

void SetADOConnectionProviderDesignService(IConnectionProviderDesignServiceVx* Value) { GDesignService = Value; }

// ---------------------------------------------------------------------------
// TADOInlineConnectionVx

TADOInlineConnectionVx::TADOInlineConnectionVx(TADOConnectionProviderVx* AConnectionProvider)
    : TCustomInlineConnectionVx(AConnectionProvider),
      FProvider(AConnectionProvider),
      FConnection(std::make_unique<TADOConnection>(nullptr)) {
  // Has to agree with the published default of LoginPrompt, which is false and therefore not
  // written to the form.
  FConnection->SetLoginPrompt(false);
  // The handlers capture this object, which owns the connection, so the connection does not
  // outlive what it calls. As both events are taken here, users get the provider's
  // InlineConnectionBeforeConnect and InlineConnectionAfterConnect instead.
  FConnection->SetBeforeConnect([this](TObject* Sender) { BeforeInlineConnection(Sender); });
  FConnection->SetAfterConnect([this](TObject* Sender) { AfterInlineConnection(Sender); });
}

TADOInlineConnectionVx::~TADOInlineConnectionVx() {
  // Data sets still waiting were asked to notify the provider, so the request is withdrawn in its
  // name. The provider must still be alive at this point; its destructor sees to that.
  for (TDataSet* D : FPostponed) D->RemoveFreeNotification(FProvider);
}

// Setting the same text again must not drop an open connection, hence the early return.
// FInlineConnectionString keeps the text with its macros, while the connection's own string is
// overwritten with the expanded one at each connect.
void TADOInlineConnectionVx::SetConnectionString(const String& Value) {
  if (Value == FInlineConnectionString) return;
  FConnection->Close();
  FInlineConnectionString = Value;
  // Macros are expanded only when connecting.
  FConnection->SetConnectionString(Value);
}

// An outer connection wins at run time: with both a Connection and a string set the default is
// false, with the string alone it is true.
bool TADOInlineConnectionVx::DefaultUseAtRunTime() const {
  return !FProvider->Connection() && !FInlineConnectionString.empty();
}

// Unlike at run time, an outer Connection plays no part here: a non-empty string is enough.
bool TADOInlineConnectionVx::DefaultUseAtDesignTime() const { return !FInlineConnectionString.empty(); }

// Assigning a value makes it explicit, even when it equals the default. The stored flag must be
// set first, because its setter resets the value: with a default of true, Set(false) goes through
// true and then to false, while the reverse order would end at true.
void TADOInlineConnectionVx::SetUseAtDesignTime(bool Value) {
  if (FUseAtDesignTimeStored && Value == FUseAtDesignTime) return;
  SetUseAtDesignTimeStored(true);
  FUseAtDesignTime = Value;
}

// A change in either direction loads the default. Clearing the flag thus throws an explicit choice
// away.
void TADOInlineConnectionVx::SetUseAtDesignTimeStored(bool Value) {
  if (Value == FUseAtDesignTimeStored) return;
  FUseAtDesignTimeStored = Value;
  FUseAtDesignTime = DefaultUseAtDesignTime();
}

// Same order as for design time: flag first, then the value, or the default would overwrite it.
void TADOInlineConnectionVx::SetUseAtRunTime(bool Value) {
  if (FUseAtRunTimeStored && Value == FUseAtRunTime) return;
  SetUseAtRunTimeStored(true);
  FUseAtRunTime = Value;
}

void TADOInlineConnectionVx::SetUseAtRunTimeStored(bool Value) {
  if (Value == FUseAtRunTimeStored) return;
  FUseAtRunTimeStored = Value;
  // The default is computed at this moment from the provider's Connection and the string.
  FUseAtRunTime = DefaultUseAtRunTime();
}

// The default provider reads with a version suffix while connected and without it while closed.
// Comparing with the form that fits the state keeps a default provider out of the stored form in
// both cases.
bool TADOInlineConnectionVx::IsProviderStored() const {
  return Provider() != (FConnection->Connected() ? "MSDASQL.1" : "MSDASQL");
}

Integer TADOInlineConnectionVx::PostponedCount() const { return static_cast<Integer>(FPostponed.size()); }

// Null and data sets already waiting are ignored, so each is opened once and registered once. The
// notification goes to the provider, whose Notification calls RemovePostponed when a waiting data
// set is freed.
void TADOInlineConnectionVx::AddPostponed(TDataSet* DataSet) {
  if (!DataSet || std::find(FPostponed.begin(), FPostponed.end(), DataSet) != FPostponed.end()) return;
  FPostponed.push_back(DataSet);
  DataSet->FreeNotification(FProvider);
}

// Called for whatever component is being removed; one that is not waiting changes nothing.
void TADOInlineConnectionVx::RemovePostponed(TComponent* Component) {
  std::erase(FPostponed, Component);
}

// Runs before each connect and expands the kept text anew, so a changed project path takes effect
// at the next connect. An exception here stops the connect. The user's event comes last and finds
// the expanded string in place.
void TADOInlineConnectionVx::BeforeInlineConnection(TObject*) {
  // Only the designer knows the folder behind the macro; outside it the
  // connection would silently go to another path.
  if (!ADOConnectionProviderDesignService() && FInlineConnectionString.find(SProjectPathMacroVx) != String::npos)
    throw EDatabaseError(SADOProjectPathOutsideDesignerVx);
  FConnection->SetConnectionString(FProvider->UnmacrosConnectionString(FInlineConnectionString));
  if (FProvider->FInlineConnectionBeforeConnect) FProvider->FInlineConnectionBeforeConnect(this);
}

void TADOInlineConnectionVx::AfterInlineConnection(TObject*) {
  // A table that fails to open stops the rest; the list empties only after
  // all opened.
  for (TDataSet* D : std::vector<TDataSet*>(FPostponed)) D->Open();
  // Reached only when each Open above has returned. If one raised, the list and its notifications
  // stay as they are, and the next connect goes through the whole list again. The loop above runs
  // over a copy because opening a data set can run code that changes the list.
  for (TDataSet* D : FPostponed) D->RemoveFreeNotification(FProvider);
  FPostponed.clear();
  if (FProvider->FInlineConnectionAfterConnect) FProvider->FInlineConnectionAfterConnect(this);
}

// ---------------------------------------------------------------------------
// TADOConnectionProviderVx

TADOConnectionProviderVx::TADOConnectionProviderVx(TComponent* AOwner)
    : TConnectionProviderVx(AOwner), FInlineConnection(std::make_unique<TADOInlineConnectionVx>(this)) {
  // A design database exists only if a service was installed before this provider was created. The
  // provider owns it.
  if (IConnectionProviderDesignServiceVx* S = ADOConnectionProviderDesignService())
    FDesignDataBase.reset(S->CreateDesignDataBase(this));
}

// The inline connection is destroyed while the provider is still whole, because its destructor
// passes the provider to the waiting data sets. Leaving this to the automatic member destruction
// would change the order.
TADOConnectionProviderVx::~TADOConnectionProviderVx() {
  SetConnection(nullptr);
  FInlineConnection.reset();
  FDesignDataBase.reset();
}

// The connection is referenced, not owned. The free notification lets Notification clear the
// pointer when the connection is freed first.
void TADOConnectionProviderVx::SetConnection(TADOConnection* Value) {
  if (FConnection == Value) return;
  if (FConnection) FConnection->RemoveFreeNotification(this);
  FConnection = Value;
  if (Value) Value->FreeNotification(this);
}

void TADOConnectionProviderVx::Loaded() {
  TConnectionProviderVx::Loaded();
  FInlineConnection->Loaded();
}

void TADOConnectionProviderVx::Notification(TComponent* AComponent, TOperation Operation) {
  TConnectionProviderVx::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FConnection) FConnection = nullptr;
  // The inline connection is checked for null, since notifications can arrive while the provider
  // is being built or torn down.
  if (FInlineConnection) FInlineConnection->RemovePostponed(AComponent);
}

// Empty when there is no design service, so outside the designer there is no path to put in place
// of the macro.
String TADOConnectionProviderVx::Path() {
  IConnectionProviderDesignServiceVx* S = ADOConnectionProviderDesignService();
  return S ? S->GetConnectionSettingsFilePath(this) : String();
}

// Replaces every occurrence. Without a design service the macro would simply vanish, which is why
// BeforeInlineConnection refuses such strings before calling this.
String TADOConnectionProviderVx::UnmacrosConnectionString(const String& S) {
  return ReplaceStr(S, SProjectPathMacroVx, Path());
}

// The design-time and run-time choices are independent, and the component state decides which one
// counts.
bool TADOConnectionProviderVx::UseInlineConnection() {
  return ComponentState().Contains(csDesigning) ? FInlineConnection->UseAtDesignTime()
                                                : FInlineConnection->UseAtRunTime();
}

// Returns null when the outer connection is chosen but not set.
TADOConnection* TADOConnectionProviderVx::CurrentTimeConnection() {
  return UseInlineConnection() ? FInlineConnection->Connection() : FConnection;
}

// Only an inline connection that is in use but still closed postpones anything; an outer
// connection never does.
bool TADOConnectionProviderVx::ConnectionIsPostponed() {
  return UseInlineConnection() && !FInlineConnection->Connected();
}

void TADOConnectionProviderVx::AddPostponedActivationDataSet(TDataSet* DataSet) {
  FInlineConnection->AddPostponed(DataSet);
}

// The inherited execution has the first say, and if it marks the command as processed its result
// stands. Otherwise the inline connection is used if it is chosen for the current state, else the
// outer one. When no connection can be used, Processed stays false and the inherited result is
// returned.
Integer TADOConnectionProviderVx::DefaultExecuteCommand(TCustomSQLDataDriverVx* SQLDataDriver,
                                                        TCustomSQLCommandVx* Command, TDataSet*& Cursor,
                                                        bool& FreeOnEof, bool& Processed) {
  const Integer Kept = TConnectionProviderVx::DefaultExecuteCommand(SQLDataDriver, Command, Cursor, FreeOnEof,
                                                                    Processed);
  if (Processed) return Kept;
  TADOConnection* Inner = FInlineConnection->Connection();
  if (ComponentState().Contains(csDesigning) && FInlineConnection->UseAtDesignTime()) {
    // With an empty string the designer asks for the connection data. If the user accepts, the
    // loop turns: it ends if the connection is now open, tries once to open it if there is a
    // string, or asks again. No service or a cancelled dialog ends it as well.
    while (!Inner->Connected()) {
      if (!FInlineConnection->ConnectionString().empty()) {
        // One attempt; the designer shows why it failed.
        try {
          Inner->Open();
        } catch (Exception&) {
          // The error is shown and not passed on, so a failed connect at design time leaves the
          // command unprocessed instead of breaking the caller.
          Application()->HandleException(this);
        }
        break;
      }
      IConnectionProviderDesignServiceVx* S = ADOConnectionProviderDesignService();
      if (!S || !S->EditDesignData(this)) break;
    }
    if (!Inner->Connected()) return Kept;
    Processed = true;
    return DefaultExecuteADOCommandVx(SQLDataDriver, Command, Cursor, FreeOnEof, Inner, String());
  }
  // At run time the connection is handed on without being opened or tested here, and errors reach
  // the caller.
  if (!ComponentState().Contains(csDesigning) && FInlineConnection->UseAtRunTime()) {
    Processed = true;
    return DefaultExecuteADOCommandVx(SQLDataDriver, Command, Cursor, FreeOnEof, Inner, String());
  }
  // Reached at design time as well as at run time whenever the inline connection is not chosen.
  if (!FConnection) return Kept;
  Processed = true;
  return DefaultExecuteADOCommandVx(SQLDataDriver, Command, Cursor, FreeOnEof, FConnection, String());
}

// On success the caller receives the open query and, through FreeOnEof, the duty to free it. If
// the query does not become active, Cursor stays null and FreeOnEof false, and the query is freed
// here.
void TADOConnectionProviderVx::GetDataReaderForSQL(const String& SQLText, TParams* AParams, TDataSet*& Cursor,
                                                   bool& FreeOnEof, bool& Processed) {
  Cursor = nullptr;
  FreeOnEof = false;
  auto Q = std::make_unique<TADOQuery>(nullptr);
  Q->SetConnection(CurrentTimeConnection());
  Q->SQL()->SetText(SQLText);
  // The parameters are filled in after the text, since the query derives its parameter list from
  // the SQL.
  if (AParams) Q->Parameters()->Assign(AParams);
  Processed = true;
  // If this raises, the unique_ptr frees the query and Cursor is still null.
  Q->Open();
  if (Q->Active()) {
    Cursor = Q.release();
    FreeOnEof = true;
  }
}

std::vector<Variant> TADOConnectionProviderVx::ExecuteSQLGetRecordAsVarArray(const String& SQLText,
                                                                             const std::vector<Variant>& ParamValues) {
  std::vector<Variant> Result;
  TADOQuery Q(nullptr);
  Q.SetConnection(CurrentTimeConnection());
  Q.SQL()->SetText(SQLText);
  // ParamValues holds names and values in turn. A last name without a value is skipped: {"Id", 5,
  // "Name"} sets only Id.
  for (std::size_t i = 0; i + 1 < ParamValues.size(); i += 2) {
    const String Name = ParamValues[i].AsString();
    TFieldType Type = VarTypeToDataType(ParamValues[i + 1].VType());
    // A value whose variant type has no matching field type is passed as a string.
    if (Type == ftUnknown) Type = ftString;
    TParameter* P = Q.Parameters()->FindParam(Name);
    // A name that was not found among the query's parameters is added as an input parameter.
    if (!P) P = Q.Parameters()->CreateParameter(Name, Type, pdInput, -1, Variant());
    P->SetDataType(Type);
    P->SetValue(ParamValues[i + 1]);
  }
  Q.Open();
  // Only the first record is read, one value per field in field order. No record gives an empty
  // vector.
  if (!Q.IsEmpty()) {
    Q.First();
    for (Integer i = 0; i < Q.FieldCount(); ++i) Result.push_back(Q.Fields()->Fields(i)->Value());
  }
  return Result;
}

void TADOConnectionProviderVx::SchemaInfoGetFieldNames(const String& TableName, TStrings* List) {
  // Without a connection the list is left untouched.
  if (TADOConnection* C = CurrentTimeConnection()) C->GetFieldNames(TableName, List);
}

TADOConnectionTransactionsVx* TADOConnectionProviderVx::Transactions() {
  TADOConnection* C = CurrentTimeConnection();
  // A transaction may be the first thing asked of the connection.
  if (C) C->CheckEngine();
  // The one transactions object is pointed at the current connection on every call, null included.
  // Callers should ask again rather than keep the pointer, as the choice of connection can change,
  // and must not delete it.
  FTransactions.SetConnection(C);
  return &FTransactions;
}

// The inner connection's own events.
#define VX_INLINE_EVENT(Name, Inner)                                                                 \
  const TNotifyEvent& TADOConnectionProviderVx::OnInlineConnection##Name() const {                   \
    return FInlineConnection->Connection()->Inner();                                                 \
  }                                                                                                  \
  void TADOConnectionProviderVx::SetOnInlineConnection##Name(TNotifyEvent V) {                       \
    FInlineConnection->Connection()->Set##Inner(std::move(V));                                       \
  }
// Each line makes a getter and a setter that work directly on the inner connection, so the
// provider keeps no copy of the handler. This one yields OnInlineConnectionDisconnect and
// SetOnInlineConnectionDisconnect, which calls SetOnDisconnect.
VX_INLINE_EVENT(Disconnect, OnDisconnect)
VX_INLINE_EVENT(InfoMessage, OnInfoMessage)
VX_INLINE_EVENT(BeginTransComplete, OnBeginTransComplete)
VX_INLINE_EVENT(CommitTransComplete, OnCommitTransComplete)
VX_INLINE_EVENT(RollbackTransComplete, OnRollbackTransComplete)
VX_INLINE_EVENT(ConnectComplete, OnConnectComplete)
VX_INLINE_EVENT(WillConnect, OnWillConnect)
VX_INLINE_EVENT(ExecuteComplete, OnExecuteComplete)
VX_INLINE_EVENT(WillExecute, OnWillExecute)
#undef VX_INLINE_EVENT

// ---------------------------------------------------------------------------
// Published properties

VX_PUBLISHED(TADOInlineConnectionVx) {
  using C = TADOInlineConnectionVx;
  Prop("Connected", &C::Connected, &C::SetConnected).Default(false);
  Prop<String>("ConnectionString", &C::ConnectionString, &C::SetConnectionString);
  // Written to the form only when set explicitly; otherwise the value is left to the default rule.
  Prop("UseAtDesignTime", &C::UseAtDesignTime, &C::SetUseAtDesignTime)
      .StoredFn([](TObject* O) { return static_cast<C*>(O)->UseAtDesignTimeStored(); });
  // The flag itself is not written: reading UseAtDesignTime back from the form goes through its
  // setter, which sets the flag.
  Prop("UseAtDesignTimeStored", &C::UseAtDesignTimeStored, &C::SetUseAtDesignTimeStored).Stored(false);
  Prop("UseAtRunTime", &C::UseAtRunTime, &C::SetUseAtRunTime)
      .StoredFn([](TObject* O) { return static_cast<C*>(O)->UseAtRunTimeStored(); });
  Prop("UseAtRunTimeStored", &C::UseAtRunTimeStored, &C::SetUseAtRunTimeStored).Stored(false);
  Prop("Attributes", &C::Attributes, &C::SetAttributes).Default(0);
  Prop("CommandTimeout", &C::CommandTimeout, &C::SetCommandTimeout).Default(30);
  Prop("ConnectionTimeout", &C::ConnectionTimeout, &C::SetConnectionTimeout).Default(15);
  Prop("ConnectOptions", &C::ConnectOptions, &C::SetConnectOptions).Default(0);
  Prop("CursorLocation", &C::CursorLocation, &C::SetCursorLocation).Default(clUseClient);
  Prop<String>("DefaultDatabase", &C::DefaultDatabase, &C::SetDefaultDatabase);
  Prop("IsolationLevel", &C::IsolationLevel, &C::SetIsolationLevel).Default(4);
  Prop("KeepConnection", &C::KeepConnection, &C::SetKeepConnection).Default(true);
  Prop("LoginPrompt", &C::LoginPrompt, &C::SetLoginPrompt).Default(false);
  Prop("Mode", &C::Mode, &C::SetMode).Default(0);
  Prop<String>("Provider", &C::Provider, &C::SetProvider)
      .StoredFn([](TObject* O) { return static_cast<C*>(O)->IsProviderStored(); });
}

VX_PUBLISHED(TADOConnectionProviderVx) {
  using C = TADOConnectionProviderVx;
  Prop("Connection", &C::Connection, &C::SetConnection);
  Prop("InlineConnection", &C::InlineConnection, &C::SetInlineConnection);
  // Computed and read-only, so it has no setter and is never stored.
  Prop<String>("Path", &C::Path, nullptr).Stored(false);
  Prop<String>("ServerType", &C::ServerType, &C::SetServerType);
  Event("OnExecuteCommand", &C::OnExecuteCommand, &C::SetOnExecuteCommand);
  Event("OnGetBackUpdatedValues", &C::OnGetBackUpdatedValues, &C::SetOnGetBackUpdatedValues);
  Event("OnGetServerSpecOperations", &C::OnGetServerSpecOperations, &C::SetOnGetServerSpecOperations);
  Event("OnUpdateRecord", &C::OnUpdateRecord, &C::SetOnUpdateRecord);
  // These two handlers are kept by the provider and called by the inline connection, whereas the
  // OnInlineConnection events below are passed on to the inner connection.
  Event("InlineConnectionBeforeConnect", &C::InlineConnectionBeforeConnect, &C::SetInlineConnectionBeforeConnect);
  Event("InlineConnectionAfterConnect", &C::InlineConnectionAfterConnect, &C::SetInlineConnectionAfterConnect);
  Event("OnInlineConnectionDisconnect", &C::OnInlineConnectionDisconnect, &C::SetOnInlineConnectionDisconnect);
  Event("OnInlineConnectionInfoMessage", &C::OnInlineConnectionInfoMessage, &C::SetOnInlineConnectionInfoMessage);
  Event("OnInlineConnectionBeginTransComplete", &C::OnInlineConnectionBeginTransComplete,
        &C::SetOnInlineConnectionBeginTransComplete);
  Event("OnInlineConnectionCommitTransComplete", &C::OnInlineConnectionCommitTransComplete,
        &C::SetOnInlineConnectionCommitTransComplete);
  Event("OnInlineConnectionRollbackTransComplete", &C::OnInlineConnectionRollbackTransComplete,
        &C::SetOnInlineConnectionRollbackTransComplete);
  Event("OnInlineConnectionConnectComplete", &C::OnInlineConnectionConnectComplete,
        &C::SetOnInlineConnectionConnectComplete);
  Event("OnInlineConnectionWillConnect", &C::OnInlineConnectionWillConnect, &C::SetOnInlineConnectionWillConnect);
  Event("OnInlineConnectionExecuteComplete", &C::OnInlineConnectionExecuteComplete,
        &C::SetOnInlineConnectionExecuteComplete);
  Event("OnInlineConnectionWillExecute", &C::OnInlineConnectionWillExecute, &C::SetOnInlineConnectionWillExecute);
}

// ---------------------------------------------------------------------------
// Unit start-up and shut-down

namespace {

// Must stand before ADODataDriverVxUnit: objects in one source file are built in order and
// destroyed in reverse, so the counter exists before the first start and outlives the last stop.
drvpkg::TUnitStartCountVx GADODriverStart;

// One list for registering and unregistering, so the two cannot drift apart.
#define VX_ADO_UNIT_CLASSES \
  { TADODataDriverVx::StaticClass(), TNiADODataDriverVx::StaticClass(), TADOConnectionProviderVx::StaticClass() }

// Ties the unit's start and stop to the life of a static object, so linking the file in is enough
// to register the classes.
struct TADODataDriverVxUnit {
  TADODataDriverVxUnit() { ADODataDriverVxInitialization(); }
  ~TADODataDriverVxUnit() { ADODataDriverVxFinalization(); }
};
const TADODataDriverVxUnit ADODataDriverVxUnit;

}  // namespace

// May be called in addition to the static object's own call; the classes are registered only when
// the counter's Start returns true.
void ADODataDriverVxInitialization() {
  if (GADODriverStart.Start()) RegisterClasses(VX_ADO_UNIT_CLASSES);
}

void ADODataDriverVxFinalization() {
  if (!GADODriverStart.Stop()) return;
  UnRegisterClasses(VX_ADO_UNIT_CLASSES);
  // Drops the designer's service along with the classes, so no pointer to it remains after
  // shut-down.
  SetADOConnectionProviderDesignService(nullptr);
}

}  // namespace vx
