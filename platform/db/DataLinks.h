#pragma once
// TDataSource connects a data set to the data-aware controls; a TDataLink is
// one control's connection, with its own window (BufferCount) onto the data
// set's record buffers. TFieldDataLink serves a single-field control,
// TMasterDataLink a detail data set following its master.

#include <functional>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Events.h"

namespace vx {

class TBasicAction;
class TDataLink;

class TDataSource : public TComponent {
  VX_CLASS(TDataSource, TComponent)
 public:
  using TDataChangeEvent = std::function<void(TObject* Sender, TField* Field)>;

  explicit TDataSource(TComponent* AOwner);
  ~TDataSource() override;

  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* ADataSet);
  bool AutoEdit() const { return FAutoEdit; }
  void SetAutoEdit(bool Value) { FAutoEdit = Value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  TDataSetState State() const { return FState; }
  // Puts the data set into edit mode when AutoEdit allows it.
  void Edit();
  // True when DataSource is this one or a master this one depends on.
  bool IsLinkedTo(TDataSet* ADataSet) const;
  const std::vector<TDataLink*>& DataLinks() const { return FDataLinks; }

  const TNotifyEvent& OnStateChange() const { return FOnStateChange; }
  void SetOnStateChange(TNotifyEvent V) { FOnStateChange = std::move(V); }
  const TDataChangeEvent& OnDataChange() const { return FOnDataChange; }
  void SetOnDataChange(TDataChangeEvent V) { FOnDataChange = std::move(V); }
  const TNotifyEvent& OnUpdateData() const { return FOnUpdateData; }
  void SetOnUpdateData(TNotifyEvent V) { FOnUpdateData = std::move(V); }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TDataSet;
  friend class TDataLink;
  void AddDataLink(TDataLink* DataLink);
  void RemoveDataLink(TDataLink* DataLink);
  void DataEvent(TDataEvent Event, NativeInt Info);
  void NotifyDataLinks(TDataEvent Event, NativeInt Info);
  void SetState(TDataSetState Value);
  void UpdateState();
  void DoDataChange(TField* Field);

  TDataSet* FDataSet = nullptr;
  std::vector<TDataLink*> FDataLinks;
  bool FEnabled = true;
  bool FAutoEdit = true;
  TDataSetState FState = dsInactive;
  TNotifyEvent FOnStateChange, FOnUpdateData;
  TDataChangeEvent FOnDataChange;
};

// One consumer's view of a data source: a window of BufferCount records.
class TDataLink : public TPersistent {
  VX_CLASS(TDataLink, TPersistent)
 public:
  TDataLink();
  ~TDataLink() override;
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  TDataSource* DataSource() const { return FDataSource; }
  void SetDataSource(TDataSource* ADataSource);
  bool DataSourceFixed() const { return FDataSourceFixed; }
  void SetDataSourceFixed(bool Value) { FDataSourceFixed = Value; }
  TDataSet* DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }
  bool Active() const { return FActive; }
  bool Editing() const { return FEditing; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  Integer BufferCount() const { return FBufferCount; }
  void SetBufferCount(Integer Value);
  // Index of the data set's active record in this link's window; may be set
  // for a moment to read another row of the window (grids painting rows).
  Integer ActiveRecord() const;
  void SetActiveRecord(Integer Value);
  // Records in this link's window.
  Integer RecordCount() const;
  bool Bof() const { return DataSet()->Bof(); }
  bool Eof() const { return DataSet()->Eof(); }
  bool Edit();
  void UpdateRecord();
  Integer MoveBy(Integer Distance) { return DataSet()->MoveBy(Distance); }
  virtual bool ExecuteAction(TBasicAction* Action);
  virtual bool UpdateAction(TBasicAction* Action);

 protected:
  friend class TDataSource;
  friend class TDataSet;
  virtual void ActiveChanged() {}
  virtual void CheckBrowseMode() {}
  virtual void DataEvent(TDataEvent Event, NativeInt Info);
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  virtual void DataSetScrolled(Integer) { DataSetChanged(); }
  virtual void EditingChanged() {}
  virtual void FocusControl(TField**) {}
  virtual void LayoutChanged() { DataSetChanged(); }
  virtual void RecordChanged(TField*) {}
  virtual void UpdateData() {}
  virtual TDataSet* GetDetailDataSet() const { return nullptr; }
  void SetActive(bool Value);
  void SetEditing(bool Value);
  void UpdateState();
  void UpdateRange();

  TDataSource* FDataSource = nullptr;
  Integer FFirstRecord = 0;
  Integer FBufferCount = 1;
  bool FActive = false;
  bool FEditing = false;
  bool FReadOnly = false;
  bool FUpdating = false;
  bool FDataSourceFixed = false;
};

// The link of a control that shows one field.
class TFieldDataLink : public TDataLink {
  VX_CLASS(TFieldDataLink, TDataLink)
 public:
  TFieldDataLink() = default;
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& Value);
  TField* Field() const { return FField; }
  TComponent* Control() const { return FControl; }
  void SetControl(TComponent* Value) { FControl = Value; }
  bool AutoEdit() const { return FAutoEdit; }
  void SetAutoEdit(bool Value) { FAutoEdit = Value; }
  bool CanModify() const;
  bool Edit();
  // The control changed its text; UpdateData will be asked for it.
  void Modified() { FModified = true; }
  bool IsModified() const { return FModified; }
  // Discards the control's change and shows the field again.
  void Reset() { RecordChanged(nullptr); }

  const TNotifyEvent& OnDataChange() const { return FOnDataChange; }
  void SetOnDataChange(TNotifyEvent V) { FOnDataChange = std::move(V); }
  const TNotifyEvent& OnEditingChange() const { return FOnEditingChange; }
  void SetOnEditingChange(TNotifyEvent V) { FOnEditingChange = std::move(V); }
  const TNotifyEvent& OnUpdateData() const { return FOnUpdateData; }
  void SetOnUpdateData(TNotifyEvent V) { FOnUpdateData = std::move(V); }
  const TNotifyEvent& OnActiveChange() const { return FOnActiveChange; }
  void SetOnActiveChange(TNotifyEvent V) { FOnActiveChange = std::move(V); }
  using TFocusEvent = std::function<void(TFieldDataLink* Sender)>;
  void SetOnFocusControl(TFocusEvent V) { FOnFocusControl = std::move(V); }

 protected:
  void ActiveChanged() override;
  void EditingChanged() override;
  void FocusControl(TField** Field) override;
  void LayoutChanged() override;
  void RecordChanged(TField* Field) override;
  void UpdateData() override;

 private:
  void UpdateField();
  String FFieldName;
  TField* FField = nullptr;
  TComponent* FControl = nullptr;
  bool FAutoEdit = true;
  bool FModified = false;
  bool FFieldEditing = false;
  TNotifyEvent FOnDataChange, FOnEditingChange, FOnUpdateData, FOnActiveChange;
  TFocusEvent FOnFocusControl;
};

// A link whose other end is a detail data set.
class TDetailDataLink : public TDataLink {
  VX_CLASS(TDetailDataLink, TDataLink)
 public:
  TDataSet* DetailDataSet() const { return GetDetailDataSet(); }
};

// The detail data set's link to its master: MasterChange when the master
// moves or a master field changes.
class TMasterDataLink : public TDetailDataLink {
  VX_CLASS(TMasterDataLink, TDetailDataLink)
 public:
  explicit TMasterDataLink(TDataSet* ADataSet) : FDataSet(ADataSet) {}
  const String& FieldNames() const { return FFieldNames; }
  void SetFieldNames(const String& Value);
  const std::vector<TField*>& Fields() const { return FFields; }
  const TNotifyEvent& OnMasterChange() const { return FOnMasterChange; }
  void SetOnMasterChange(TNotifyEvent V) { FOnMasterChange = std::move(V); }
  const TNotifyEvent& OnMasterDisable() const { return FOnMasterDisable; }
  void SetOnMasterDisable(TNotifyEvent V) { FOnMasterDisable = std::move(V); }

 protected:
  void ActiveChanged() override;
  void CheckBrowseMode() override;
  void LayoutChanged() override { ActiveChanged(); }
  void RecordChanged(TField* Field) override;
  TDataSet* GetDetailDataSet() const override { return FDataSet; }

 private:
  TDataSet* FDataSet;
  String FFieldNames;
  std::vector<TField*> FFields;
  TNotifyEvent FOnMasterChange, FOnMasterDisable;
};

}  // namespace vx
