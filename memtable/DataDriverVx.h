#pragma once
// Data drivers: non-visual components that fill the record store of one
// in-memory table from a data source, refresh single records from it and
// write the table's cached changes back. TDataDriverVx works over a provider
// data set (any TDataSet it opens, reads and resolves changes into); the SQL
// drivers derive from it and replace the provider by SQL commands.
//
// Every step is a pair: the plain operation raises the user's event when one
// is assigned and otherwise calls the operation of the same name prefixed
// with Default (which a handler may call itself).

#include <functional>
#include <memory>
#include <vector>

#include "memtable/MemTableDataVx.h"
#include "platform/db/DBTypes.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Interfaces.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// ===========================================================================
// Data driver base

class TDataDriverVx;
class TFields;

using TFieldTypesVx = TSet<TFieldType, 64>;

// The answer to a record whose apply failed.
enum TUpdateErrorActionVx {
  ueaBreakAbortVx,   // stop; the record keeps its change and its error; no exception
  ueaBreakRaiseVx,   // re-raise out of ApplyUpdates (the default)
  ueaCountinueVx,    // keep the error, merge the change as if applied, go on
  ueaRetryVx,        // apply the same record again
  ueaCountinueSkip   // keep the error and the change in the log, go on
};

inline constexpr const char* SDriverKeyFieldsForRefreshVx =
    "It is required to set DataDriver.KeyFields to refresh record values";
inline constexpr const char* SDriverKeyNotFoundVx = "Key is not found in ProviderDataSet";
inline constexpr const char* SDriverCircularProviderVx =
    "Circular of ProviderDataSet and TMemTableVx.DataDriver assigning is not allowed";
inline constexpr const char* SDriverRecordNotFoundVx = "Record not found in ProviderDataSet";
inline constexpr const char* SDriverKeyNotUniqueVx = "Key fields do not identify one record in ProviderDataSet";

// The message a design-time change of a key property broadcasts to its owner.
inline constexpr UInt32 CM_DesignPropertyChangedVx = 45111;

// How a driver knows the table it serves. A driver serves one consumer at a
// time; the consumer detaches the driver from its previous consumer first.
class IDataDriverConsumerVx : public virtual IInterface {
  VX_INTERFACE(IDataDriverConsumerVx, "{E390BBF2-666F-43D7-8CC8-1FA2BA8263D1}")
 public:
  virtual void SetDataDriverConsumer(TObject* Consumer) = 0;
  virtual TObject* GetDataDriverConsumer() = 0;

 protected:
  ~IDataDriverConsumerVx() = default;
};

using TDataDriverProduceDataReaderVxEvent =
    std::function<void(TDataDriverVx* DataDriver, TDataSet*& DataReader, bool& FreeOnEof)>;
using TDataDriverBuildDataStructVxEvent = std::function<void(TDataDriverVx* DataDriver, TMTDataStructVx* DataStruct)>;
using TDataDriverReadRecordVxEvent = std::function<void(TDataDriverVx* DataDriver, TMemTableDataVx* MemTableData,
                                                        TMemoryRecordVx* MemRec, bool& ProviderEOF)>;
using TDataDriverAssignFieldValueVxEvent =
    std::function<void(TDataDriverVx* DataDriver, TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec,
                       Integer DataFieldIndex, TDataValueVersionVx DataValueVersion, TDataSet* ReaderDataSet)>;
using TDataDriverRecordVxEvent =
    std::function<void(TDataDriverVx* DataDriver, TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec)>;
using TDataDriverUpdateErrorVxEvent = std::function<void(TDataDriverVx* DataDriver, TMemTableDataVx* MemTableData,
                                                         TMemoryRecordVx* MemRec, TUpdateErrorActionVx& Action)>;

// The base of every data driver. It does not own its consumer nor its
// provider data set; it owns the current reader only when the reader was
// produced with FreeOnEof, and frees it exactly when ProviderEOF becomes
// True. References to the provider and the reader are cleared by free
// notification.
class TDataDriverVx : public TComponent, public IDataDriverConsumerVx, public ISideOwnedComponentVx {
  VX_CLASS(TDataDriverVx, TComponent)
 public:
  explicit TDataDriverVx(TComponent* AOwner);
  ~TDataDriverVx() override;

  // IDataDriverConsumerVx
  void SetDataDriverConsumer(TObject* Consumer) override { FDataDriverConsumer = Consumer; }
  TObject* GetDataDriverConsumer() override { return FDataDriverConsumer; }

  // ISideOwnedComponentVx (inactive unless the side-parent machinery is on)
  bool IsSideParentedBy(TComponent* AComponent) override;
  void SetSideParent(TComponent* AComponent) override;

  bool ProviderEOF() const { return FProviderEOF; }
  // Becoming True frees an owned reader.
  void SetProviderEOF(bool Value);
  bool ResolveToDataSet() const { return FResolveToDataSet; }
  void SetResolveToDataSet(bool Value) { FResolveToDataSet = Value; }
  // The current reader (nil in the states none and, for an owned one, ended).
  TDataSet* ReaderDataSet() const { return FReaderDataSet; }

  const TDataDriverAssignFieldValueVxEvent& OnAssignFieldValue() const { return FOnAssignFieldValue; }
  void SetOnAssignFieldValue(TDataDriverAssignFieldValueVxEvent V) { FOnAssignFieldValue = std::move(V); }
  const TDataDriverBuildDataStructVxEvent& OnBuildDataStruct() const { return FOnBuildDataStruct; }
  void SetOnBuildDataStruct(TDataDriverBuildDataStructVxEvent V) { FOnBuildDataStruct = std::move(V); }
  const TDataDriverProduceDataReaderVxEvent& OnProduceDataReader() const { return FOnProduceDataReader; }
  void SetOnProduceDataReader(TDataDriverProduceDataReaderVxEvent V) { FOnProduceDataReader = std::move(V); }
  const TDataDriverReadRecordVxEvent& OnReadRecord() const { return FOnReadRecord; }
  void SetOnReadRecord(TDataDriverReadRecordVxEvent V) { FOnReadRecord = std::move(V); }
  const TDataDriverRecordVxEvent& OnRefreshRecord() const { return FOnRefreshRecord; }
  void SetOnRefreshRecord(TDataDriverRecordVxEvent V) { FOnRefreshRecord = std::move(V); }
  const TDataDriverUpdateErrorVxEvent& OnUpdateError() const { return FOnUpdateError; }
  void SetOnUpdateError(TDataDriverUpdateErrorVxEvent V) { FOnUpdateError = std::move(V); }
  const TDataDriverRecordVxEvent& OnUpdateRecord() const { return FOnUpdateRecord; }
  void SetOnUpdateRecord(TDataDriverRecordVxEvent V) { FOnUpdateRecord = std::move(V); }

  // The driver's operations, in the order derived drivers rely on.
  virtual void SetAutoIncFields(TFields* Fields, TMTDataStructVx* DataStruct);
  virtual bool ConnectionIsPostponed();
  virtual void AddPostponedActivationDataSet(TDataSet* ADataSet);
  // Walks the change log in order; the result is the number of records whose
  // UpdateRecord returned without an exception.
  virtual Integer ApplyUpdates(TMemTableDataVx* MemTableData);
  virtual Integer DefaultUpdateRecord(TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec);
  virtual TDataSet* GetDataReader();
  // Reads up to Count records (a negative Count: to the end of data).
  virtual Integer ReadData(TMemTableDataVx* MemTableData, Integer Count);
  virtual bool RefreshReaderParamsFromCursor(TDataSet* DataSet);
  virtual void AssignFieldValue(TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec, Integer DataFieldIndex,
                                TDataValueVersionVx DataValueVersion, TDataSet* ReaderDataSet);
  virtual void BuildDataStruct(TMTDataStructVx* DataStruct);
  virtual void ConsumerClosed(TDataSet* ConsumerDataSet);
  virtual void DefaultAssignFieldValue(TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec, Integer DataFieldIndex,
                                       TDataValueVersionVx DataValueVersion, TDataSet* ReaderDataSet);
  virtual void DefaultBuildDataStruct(TMTDataStructVx* DataStruct);
  virtual void DefaultProduceDataReader(TDataSet*& DataSet, bool& FreeOnEof);
  virtual void DefaultReadRecord(TMemTableDataVx* MemTableData, TMemoryRecordVx* Rec, bool& ProviderEOF);
  virtual void DefaultRefreshRecord(TMemoryRecordVx* MemRecord);
  virtual void DefaultUpdateError(TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec,
                                  TUpdateErrorActionVx& Action);
  virtual void RefreshReader();
  virtual void RefreshRecord(TMemoryRecordVx* MemRecord);
  virtual void SetReaderParamsFromCursor(TDataSet* DataSet);
  virtual void UpdateRecord(TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec);

  // ApplyUpdates with a limit: from 0 on, applying stops (as with
  // ueaBreakAbortVx) once more than MaxErrors records failed; -1 is no limit.
  Integer ApplyUpdatesLimited(TMemTableDataVx* MemTableData, Integer MaxErrors);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;

  const String& KeyFields() const { return FKeyFields; }
  void SetKeyFields(const String& Value) { FKeyFields = Value; }
  TDataSet* ProviderDataSet() const { return FProviderDataSet; }
  void SetProviderDataSet(TDataSet* Value);

  // The apply loop's transaction. A driver whose connection offers
  // transactions answers True from ApplyTransactionStart; the log is then
  // applied in one transaction (or, inside the application's own one, under
  // an outer savepoint), each record attempt inside a savepoint that is
  // rolled back when the record fails, before its error action. Records are
  // merged only after ApplyTransactionCommit; a rollback (ueaBreakRaiseVx, a
  // failing commit) merges nothing and restores the values read back into
  // the records. The savepoint and commit hooks run only after a True start.
  virtual bool ApplyTransactionStart() { return false; }
  virtual void ApplyTransactionCommit() {}
  virtual void ApplyTransactionRollback() {}
  virtual void ApplyRecordSavepointStart(TMemoryRecordVx*) {}
  virtual void ApplyRecordSavepointRelease(TMemoryRecordVx*) {}
  virtual void ApplyRecordSavepointRollback(TMemoryRecordVx*) {}

  // The key list of DefaultUpdateRecord: KeyFields, or every provider field
  // whose type may form a key.
  String ProviderKeyFields() const;
  // The index of the reader field named like the data field, or -1.
  Integer RecordsetFieldIndex(TMTDataFieldVx* DataField, TDataSet* ReaderDataSet) const;
  void ResetDataToRecFields(TMemoryRecordVx* MemRec, TDataSet* ReaderDataSet);
  TComponent* SideParent() const { return FSideParent; }
  bool SideParentable() const { return FSideParentable; }
  bool IsSideParentStored() const { return FSideParent != nullptr; }
  void ReadSideParent(TReader* Reader);
  void WriteSideParent(TWriter* Writer);

  std::vector<Integer> FDataToRecFields;
  bool FSideParentable = false;

 private:
  // One record of the apply loop (Action is shared with the loop).
  // False when the record failed; Snapshot is given inside a transaction.
  bool ApplyUpdate(TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec, TUpdateErrorActionVx& Action,
                   Integer& Applied, std::vector<Variant>* Snapshot);
  void SetReader(TDataSet* Value);

  TObject* FDataDriverConsumer = nullptr;
  String FKeyFields;
  TDataSet* FProviderDataSet = nullptr;
  bool FProviderEOF = false;
  TDataSet* FReaderDataSet = nullptr;
  bool FReaderDataSetFreeOnEof = false;
  bool FResolveToDataSet = true;
  TComponent* FSideParent = nullptr;
  String FSideParentName;
  TDataDriverAssignFieldValueVxEvent FOnAssignFieldValue;
  TDataDriverBuildDataStructVxEvent FOnBuildDataStruct;
  TDataDriverProduceDataReaderVxEvent FOnProduceDataReader;
  TDataDriverReadRecordVxEvent FOnReadRecord;
  TDataDriverRecordVxEvent FOnRefreshRecord;
  TDataDriverUpdateErrorVxEvent FOnUpdateError;
  TDataDriverRecordVxEvent FOnUpdateRecord;
  Integer FApplyMaxErrors = -1;
};

// The data-set driver: publishes the base driver's properties.
class TDataSetDriverVx : public TDataDriverVx {
  VX_CLASS(TDataSetDriverVx, TDataDriverVx)
 public:
  explicit TDataSetDriverVx(TComponent* AOwner) : TDataDriverVx(AOwner) {}
  using TDataDriverVx::KeyFields;
  using TDataDriverVx::ProviderDataSet;
  using TDataDriverVx::SetKeyFields;
  using TDataDriverVx::SetProviderDataSet;
};

// The field types that may form a default key (every type except the blob,
// memo, cursor, data-set, object and stream kinds). Applications may change
// the set at run time.
TFieldTypesVx& KeyAllowedFieldTypes();
void SetKeyAllowedFieldTypes(const TFieldTypesVx& Value);

// The registry of server types, in registration order: each entry names the
// class of server-specific operations for that server. Names compare
// ignoring case; a second registration of a name raises.
void RegisterServerType(TClass AClass, const String& ServerTypeName);
// Registers T under its T::GetServerTypeName().
template <class T>
void RegisterServerType() {
  RegisterServerType(T::StaticClass(), T::GetServerTypeName());
}
Integer ServerTypeCount();
// The name and the class at a position of the registry (EListError outside).
String ServerTypeName(Integer Index);
TClass ServerTypeClass(Integer Index);
// The class registered under a name (ignoring case), or nil.
TClass FindServerTypeClass(const String& ServerTypeName);
// Empties the registry (unit shut-down).
void ClearServerTypes();

// ===========================================================================

}  // namespace vx
