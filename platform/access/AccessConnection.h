#pragma once
// TAccessConnection: the connection component the access sets share (the
// role of the class library's TCustomConnection). It owns one engine
// connection while Connected, fires its connect and disconnect events,
// autocommits unless StartTransaction began an explicit transaction (which
// only Commit keeps: disconnecting or freeing rolls it back) and closes the
// data sets that run on it before it disconnects.
//
// A component set derives from it and says which engine and parameters to
// use (EngineName, EngineParams).

#include <functional>
#include <memory>
#include <vector>

#include "platform/access/AccessEngine.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Events.h"

namespace vx {

class TDataSet;
class TStrings;

using TLoginEvent = std::function<void(TObject* Sender, TStrings* LoginParams)>;

class TAccessConnection : public TComponent {
  VX_CLASS(TAccessConnection, TComponent)
 public:
  explicit TAccessConnection(TComponent* AOwner);
  ~TAccessConnection() override;

  bool Connected() const { return FEngine != nullptr; }
  // Connecting or disconnecting; a component set may override it (and must
  // call it to do the work).
  virtual void SetConnected(bool Value);
  void Open() { SetConnected(true); }
  void Close() { SetConnected(false); }
  bool LoginPrompt() const { return FLoginPrompt; }
  void SetLoginPrompt(bool Value) { FLoginPrompt = Value; }
  bool KeepConnection() const { return FKeepConnection; }
  void SetKeepConnection(bool Value) { FKeepConnection = Value; }

  void StartTransaction();
  void Commit();
  void Rollback();
  bool InTransaction() const { return FEngine && FEngine->InTransaction(); }

  // The open engine connection; raises EDatabaseError when not connected.
  TEngineConnection* Engine() const;
  // Connects when needed (a data set opening on a closed connection).
  TEngineConnection* CheckEngine();

  // Data sets that run on this connection; they are closed on disconnect.
  void RegisterClient(TDataSet* DataSet);
  void UnregisterClient(TDataSet* DataSet);
  Integer DataSetCount() const { return static_cast<Integer>(FClients.size()); }
  TDataSet* DataSets(Integer Index) const { return FClients.at(static_cast<std::size_t>(Index)); }

  // Catalogue
  void GetTableNames(TStrings* List, bool SystemTables = false);
  void GetFieldNames(const String& TableName, TStrings* List);
  void GetProcedureNames(TStrings* List);

  const TNotifyEvent& BeforeConnect() const { return FBeforeConnect; }
  void SetBeforeConnect(TNotifyEvent V) { FBeforeConnect = std::move(V); }
  const TNotifyEvent& AfterConnect() const { return FAfterConnect; }
  void SetAfterConnect(TNotifyEvent V) { FAfterConnect = std::move(V); }
  const TNotifyEvent& BeforeDisconnect() const { return FBeforeDisconnect; }
  void SetBeforeDisconnect(TNotifyEvent V) { FBeforeDisconnect = std::move(V); }
  const TNotifyEvent& AfterDisconnect() const { return FAfterDisconnect; }
  void SetAfterDisconnect(TNotifyEvent V) { FAfterDisconnect = std::move(V); }
  const TLoginEvent& OnLogin() const { return FOnLogin; }
  void SetOnLogin(TLoginEvent V) { FOnLogin = std::move(V); }

 protected:
  // The engine's registered name and the parameters to connect with.
  virtual String EngineName() const = 0;
  virtual TEngineParams EngineParams() const = 0;
  // Called after the engine connected, before AfterConnect.
  virtual void DoConnected(TEngineConnection*) {}
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  std::unique_ptr<TEngineConnection> FEngine;
  std::vector<TDataSet*> FClients;
  bool FLoginPrompt = false;
  bool FKeepConnection = true;
  bool FStreamedConnected = false;
  TNotifyEvent FBeforeConnect, FAfterConnect, FBeforeDisconnect, FAfterDisconnect;
  TLoginEvent FOnLogin;
};

// Table and procedure names go into SQL unquoted when they are plain
// identifiers (so that the engine folds their case as usual) and quoted
// otherwise; a dotted name is quoted part by part.
String AccessObjectName(TEngineConnection* C, const String& Name);

}  // namespace vx
