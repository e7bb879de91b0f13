/*
 * Connects, runs transactions and opens data sets on the Firebird engine. A database object turns
 * its fields and Params lines into engine parameters when EngineParams is called, and a data set
 * reaches the engine through its own database or, failing that, its transaction's default
 * database. Transactions hold no engine state here; they forward to the database. Components refer
 * to each other by plain pointers, so each setter that stores one also asks for a free
 * notification, and Notification clears the pointer when the other side is destroyed.
 */
#include "platform/access/IBDatabase.h"

#include "platform/access/AccessEngine.Firebird.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

VX_IMPLEMENT_CLASS(TIBDatabase)
VX_IMPLEMENT_CLASS(TIBTransaction)
VX_IMPLEMENT_CLASS(TIBCustomDataSet)
VX_IMPLEMENT_CLASS(TIBQuery)
VX_IMPLEMENT_CLASS(TIBTable)
VX_IMPLEMENT_CLASS(TIBStoredProc)
VX_IMPLEMENT_CLASS(TIBDataSet)

// ---------------------------------------------------------------- database

TIBDatabase::TIBDatabase(TComponent* AOwner) : TAccessConnection(AOwner), FParams(std::make_unique<TStringList>()) {}

TIBDatabase::~TIBDatabase() {
  // The engine goes while this class's parameters still exist.
  if (Connected()) TAccessConnection::SetConnected(false);
  // Goes through the setter so that the transaction drops this object from its notification list
  // where the link is no longer shared.
  SetDefaultTransaction(nullptr);
}

void TIBDatabase::SetDatabaseName(const String& Value) {
  if (Connected()) DatabaseError("Cannot change the database name of an open database", this);
  FDatabaseName = Value;
}

// Accepts 1 to 3 and, unlike the database name, may change while connected; the new value reaches
// the engine when EngineParams is next built.
void TIBDatabase::SetSQLDialect(Integer Value) {
  if (Value < 1 || Value > 3) DatabaseError("SQL dialect must be 1, 2 or 3", this);
  FSQLDialect = Value;
}

void TIBDatabase::SetDefaultTransaction(TIBTransaction* Value) {
  if (Value == FDefaultTransaction) return;
  // The link is two-way and shared with the transaction's own reference:
  // it stays while that reference does, or this database would never hear
  // of the transaction's end.
  if (FDefaultTransaction && FDefaultTransaction->DefaultDatabase() != this)
    FDefaultTransaction->RemoveFreeNotification(this);
  FDefaultTransaction = Value;
  if (Value) {
    Value->FreeNotification(this);
    // A transaction without a database adopts this one; one that already has another keeps it, so
    // the two references need not match. SetDefaultDatabase does not call back here, so there is
    // no recursion.
    if (!Value->DefaultDatabase()) Value->SetDefaultDatabase(this);
  }
}

void TIBDatabase::Notification(TComponent* AComponent, TOperation Operation) {
  TAccessConnection::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDefaultTransaction) FDefaultTransaction = nullptr;
}

// Starts with the name and dialect, then translates the known Params names, ignoring case and
// outer blanks: "USER_NAME=bob" and "user=bob" both become User_Name. Lines with other names are
// dropped without an error.
TEngineParams TIBDatabase::EngineParams() const {
  TEngineParams P;
  P.SetValue("Database", FDatabaseName);
  P.SetValue("SQLDialect", std::to_string(FSQLDialect));
  for (Integer i = 0; i < FParams->Count(); ++i) {
    const String Name = LowerCase(Trim(FParams->Names(i)));
    const String Value = FParams->ValueFromIndex(i);
    if (Name == "user_name" || Name == "user") P.SetValue("User_Name", Value);
    else if (Name == "password") P.SetValue("Password", Value);
    else if (Name == "sql_role_name") P.SetValue("RoleName", Value);
    else if (Name == "page_size") P.SetValue("PageSize", Value);
  }
  // The handler edits a scratch list seeded with the current user and password. Its answers go
  // into this result alone, so a password typed at login is not kept in FParams.
  if (LoginPrompt() && OnLogin()) {
    TStringList Login;
    Login.SetValues("user_name", P.Value("User_Name"));
    Login.SetValues("password", P.Value("Password"));
    OnLogin()(const_cast<TIBDatabase*>(this), &Login);
    P.SetValue("User_Name", Login.Values("user_name"));
    P.SetValue("Password", Login.Values("password"));
  }
  return P;
}

void TIBDatabase::CreateDatabase() {
  if (Connected()) DatabaseError("The database is open", this);
  CreateFirebirdDatabase(EngineParams());
  SetConnected(true);
}

// The parameters are collected while still connected, so an OnLogin handler that raises leaves the
// connection as it was. The component then disconnects, and a separate engine connection made from
// the same parameters is handed over for the drop.
void TIBDatabase::DropDatabase() {
  const TEngineParams P = EngineParams();
  SetConnected(false);
  DropFirebirdDatabase(AccessEngine("FIREBIRD")->Connect(P));
}

// ---------------------------------------------------------------- transaction

TIBTransaction::TIBTransaction(TComponent* AOwner) : TComponent(AOwner) {}

// If the database still names this object as its default transaction, the setter leaves the
// notification link in place, so the database hears of the destruction and clears its pointer.
TIBTransaction::~TIBTransaction() { SetDefaultDatabase(nullptr); }

// Sets this side alone: the database's DefaultTransaction is not changed. Null detaches the
// transaction, after which Database() raises.
void TIBTransaction::SetDefaultDatabase(TIBDatabase* Value) {
  if (Value == FDefaultDatabase) return;
  // Shared with the database's reference, as in SetDefaultTransaction.
  if (FDefaultDatabase && FDefaultDatabase->DefaultTransaction() != this)
    FDefaultDatabase->RemoveFreeNotification(this);
  FDefaultDatabase = Value;
  if (Value) Value->FreeNotification(this);
}

void TIBTransaction::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDefaultDatabase) FDefaultDatabase = nullptr;
}

TIBDatabase* TIBTransaction::Database() const {
  if (!FDefaultDatabase) DatabaseError("The transaction has no database", const_cast<TIBTransaction*>(this));
  return FDefaultDatabase;
}

void TIBTransaction::StartTransaction() {
  TIBDatabase* D = Database();
  // Runs first, so an error raised here means no transaction is begun.
  D->CheckEngine();
  D->StartTransaction();
}

void TIBTransaction::Commit() { Database()->Commit(); }

void TIBTransaction::Rollback() { Database()->Rollback(); }

// Inside an explicit transaction this is a commit followed by a new start, so InTransaction holds
// again afterwards; if the commit raises, no new one is started. Outside one, the engine's own
// retaining commit is used.
void TIBTransaction::CommitRetaining() {
  TIBDatabase* D = Database();
  if (D->InTransaction()) {
    D->Commit();
    D->StartTransaction();
  } else {
    // The vx:: prefix is required: the member of the same name hides the free function.
    vx::CommitRetaining(D->CheckEngine());
  }
}

// ---------------------------------------------------------------- data sets

TIBCustomDataSet::TIBCustomDataSet(TComponent* AOwner) : TAccessDataSet(AOwner) {}

TIBCustomDataSet::~TIBCustomDataSet() {
  // Needed although SetDatabase also closes: a set that works through its transaction's database
  // has a null FDatabase, and SetDatabase(nullptr) then returns at once.
  Close();
  SetDatabase(nullptr);
  SetTransaction(nullptr);
}

void TIBCustomDataSet::SetDatabase(TIBDatabase* Value) {
  if (Value == FDatabase) return;
  // Closing comes first, while FDatabase still points at the database the open cursor belongs to.
  if (Active()) Close();
  if (FDatabase) {
    FDatabase->UnregisterClient(this);
    FDatabase->RemoveFreeNotification(this);
  }
  FDatabase = Value;
  if (Value) {
    Value->FreeNotification(this);
    Value->RegisterClient(this);
  }
}

void TIBCustomDataSet::SetTransaction(TIBTransaction* Value) {
  if (Value == FTransaction) return;
  if (FTransaction) FTransaction->RemoveFreeNotification(this);
  FTransaction = Value;
  if (Value) Value->FreeNotification(this);
}

void TIBCustomDataSet::Notification(TComponent* AComponent, TOperation Operation) {
  TAccessDataSet::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FDatabase) {
    // Cleared before Close, so that closing cannot reach the dying database through this pointer.
    FDatabase = nullptr;
    if (Active()) Close();
  }
  if (AComponent == FTransaction) FTransaction = nullptr;
}

// The set's own database wins even if the transaction belongs to another one.
TEngineConnection* TIBCustomDataSet::EngineConnection() {
  TIBDatabase* D = FDatabase;
  if (!D && FTransaction) D = FTransaction->DefaultDatabase();
  if (!D) DatabaseError("Database not assigned", this);
  return D->CheckEngine();
}

TIBQuery::TIBQuery(TComponent* AOwner) : TIBCustomDataSet(AOwner), FSQL(std::make_unique<TStringList>()) {
  FSQL->SetOnChange([this](TObject*) { SetCommandText(FSQL->Text()); });
}

void TIBTable::SetTableName(const String& Value) {
  // Closes even when the name is unchanged, as there is no equality test.
  if (Active()) Close();
  FTableName = Value;
}

String TIBTable::CommandSQL() {
  if (FTableName.empty()) DatabaseError("No table name given", this);
  // The name is formatted for the connection in use, so building the statement already needs a
  // database and raises without one.
  return "SELECT * FROM " + AccessObjectName(EngineConnection(), FTableName);
}

TIBDataSet::TIBDataSet(TComponent* AOwner) : TIBCustomDataSet(AOwner), FSelectSQL(std::make_unique<TStringList>()) {
  // SelectSQL is the source of the command text: each change to the list replaces it.
  FSelectSQL->SetOnChange([this](TObject*) { SetCommandText(FSelectSQL->Text()); });
}

VX_PUBLISHED(TIBDatabase) {
  Prop<String>("DatabaseName", &TIBDatabase::DatabaseName, &TIBDatabase::SetDatabaseName);
  Prop("Params", &TIBDatabase::Params, &TIBDatabase::SetParams);
  Prop("SQLDialect", &TIBDatabase::SQLDialect, &TIBDatabase::SetSQLDialect).Default(3);
  Prop("DefaultTransaction", &TIBDatabase::DefaultTransaction, &TIBDatabase::SetDefaultTransaction);
  Prop("LoginPrompt", &TIBDatabase::LoginPrompt, &TIBDatabase::SetLoginPrompt).Default(false);
}

VX_PUBLISHED(TIBTransaction) {
  Prop("DefaultDatabase", &TIBTransaction::DefaultDatabase, &TIBTransaction::SetDefaultDatabase);
}

VX_PUBLISHED(TIBCustomDataSet) {
  Prop("Database", &TIBCustomDataSet::Database, &TIBCustomDataSet::SetDatabase);
  Prop("Transaction", &TIBCustomDataSet::Transaction, &TIBCustomDataSet::SetTransaction);
  Prop("Params", &TIBCustomDataSet::Params, &TIBCustomDataSet::SetParams);
}

VX_PUBLISHED(TIBQuery) { Prop("SQL", &TIBQuery::SQL, &TIBQuery::SetSQL); }

VX_PUBLISHED(TIBTable) { Prop<String>("TableName", &TIBTable::TableName, &TIBTable::SetTableName); }

VX_PUBLISHED(TIBStoredProc) {
  Prop<String>("StoredProcName", &TIBStoredProc::StoredProcName, &TIBStoredProc::SetStoredProcName);
}

VX_PUBLISHED(TIBDataSet) { Prop("SelectSQL", &TIBDataSet::SelectSQL, &TIBDataSet::SetSelectSQL); }

}  // namespace vx
