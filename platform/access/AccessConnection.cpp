/*
 * Opens and closes the one engine connection that data sets share, and keeps a list of those data
 * sets so that they are closed before it goes. Calls that need the engine reach it through
 * CheckEngine, which connects on demand, or through Engine, which raises while closed. Commit and
 * Rollback take the second way, since a connection opened just for them would have no transaction
 * to end. AccessObjectName stands apart and prepares names for SQL text.
 */
#include "platform/access/AccessConnection.h"

#include <algorithm>
#include <cctype>

#include "platform/db/DataSet.h"
#include "platform/rtl/StringList.h"

namespace vx {

VX_IMPLEMENT_CLASS(TAccessConnection)

TAccessConnection::TAccessConnection(TComponent* AOwner) : TComponent(AOwner) {}

TAccessConnection::~TAccessConnection() {
  // A derived class has gone already; its parameters are not needed to close.
  for (TDataSet* D : std::vector<TDataSet*>(FClients)) D->Close();
  FEngine.reset();
}

void TAccessConnection::SetConnected(bool Value) {
  if (ComponentState().Contains(csLoading)) {
    // During loading other properties may still be unset, so the wish is only noted here and
    // Loaded carries it out.
    FStreamedConnected = Value;
    return;
  }
  if (Value == Connected()) return;
  if (Value) {
    if (FBeforeConnect) FBeforeConnect(this);
    TAccessEngine* E = AccessEngine(EngineName());
    // A failed connection stays closed and raises the engine's text.
    std::unique_ptr<TEngineConnection> C = E->Connect(EngineParams());
    // FEngine is still empty while DoConnected runs: if that raises, C destroys the new engine
    // connection and the component stays disconnected.
    DoConnected(C.get());
    FEngine = std::move(C);
    if (FAfterConnect) FAfterConnect(this);
  } else {
    if (FBeforeDisconnect) FBeforeDisconnect(this);
    // A copy is walked because closing a data set may change FClients.
    for (TDataSet* D : std::vector<TDataSet*>(FClients)) D->Close();
    // The engine connection rolls back an open explicit transaction.
    FEngine.reset();
    if (FAfterDisconnect) FAfterDisconnect(this);
  }
}

void TAccessConnection::Loaded() {
  TComponent::Loaded();
  if (FStreamedConnected) {
    FStreamedConnected = false;
    SetConnected(true);
  }
}

void TAccessConnection::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // The cast gives null for other kinds of component; RegisterClient stores no null, so nothing is
  // erased for them.
  if (Operation == opRemove) UnregisterClient(dynamic_cast<TDataSet*>(AComponent));
}

TEngineConnection* TAccessConnection::Engine() const {
  if (!FEngine) DatabaseError("Database not connected", const_cast<TAccessConnection*>(this));
  return FEngine.get();
}

TEngineConnection* TAccessConnection::CheckEngine() {
  if (!FEngine) Open();
  return Engine();
}

void TAccessConnection::StartTransaction() { CheckEngine()->StartTransaction(); }
void TAccessConnection::Commit() { Engine()->Commit(); }
void TAccessConnection::Rollback() { Engine()->Rollback(); }

void TAccessConnection::RegisterClient(TDataSet* DataSet) {
  if (DataSet && std::find(FClients.begin(), FClients.end(), DataSet) == FClients.end()) {
    FClients.push_back(DataSet);
    DataSet->FreeNotification(this);
  }
}

void TAccessConnection::UnregisterClient(TDataSet* DataSet) {
  auto It = std::find(FClients.begin(), FClients.end(), DataSet);
  if (It != FClients.end()) FClients.erase(It);
}

void TAccessConnection::GetTableNames(TStrings* List, bool SystemTables) {
  // The list is cleared before connecting, so a failed connection leaves it empty.
  List->Clear();
  for (const String& N : CheckEngine()->TableNames(SystemTables)) List->Add(N);
}

void TAccessConnection::GetFieldNames(const String& TableName, TStrings* List) {
  List->Clear();
  for (const TEngineTableColumn& C : CheckEngine()->TableColumns(TableName)) List->Add(C.Column.Name);
}

void TAccessConnection::GetProcedureNames(TStrings* List) {
  List->Clear();
  for (const String& N : CheckEngine()->ProcedureNames()) List->Add(N);
}

String AccessObjectName(TEngineConnection* C, const String& Name) {
  if (Name.empty()) DatabaseError("Table or procedure name missing");
  String R;
  std::size_t Start = 0;
  while (true) {
    const std::size_t Dot = Name.find('.', Start);
    const String Part = Name.substr(Start, Dot == String::npos ? String::npos : Dot - Start);
    // In "Sales.Order Items" the first part stays bare and the second is quoted for its space. An
    // empty part, or one starting with a digit, is quoted too.
    const bool Plain = !Part.empty() && !std::isdigit(static_cast<unsigned char>(Part[0])) &&
                       std::all_of(Part.begin(), Part.end(), [](char Ch) {
                         return std::isalnum(static_cast<unsigned char>(Ch)) || Ch == '_';
                       });
    R += Plain ? Part : C->QuoteIdentifier(Part);
    if (Dot == String::npos) break;
    R += '.';
    Start = Dot + 1;
  }
  return R;
}

}  // namespace vx
