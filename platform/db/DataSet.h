#pragma once
// TDataSet: the cursor every data-aware part of the library reads through.
// It owns the state machine (browse, edit, insert...), the ring of record
// buffers that the data links see as their window, the events, bookmarks,
// Locate/Lookup and filtering. A concrete data set derives from it and
// implements the protected record-buffer protocol.

#include <functional>
#include <memory>
#include <vector>

#include "platform/db/DBTypes.h"
#include "platform/db/ExprParser.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Variant.h"

namespace vx {

class TDataSource;
class TDataLink;
class TFieldDefs;
class TIndexDefs;
class TParams;
class TFieldDef;
class TFieldDefList;
class TList;
class TStrings;

enum TDataSetState {
  dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter, dsNewValue,
  dsOldValue, dsCurValue, dsBlockRead, dsInternalCalc, dsOpening
};

enum TDataEvent {
  deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange,
  deUpdateRecord, deUpdateState, deCheckBrowseMode, dePropertyChange, deFieldListChange,
  deFocusControl, deParentScroll, deConnectChange, deReconcileError, deDisabledStateChange
};

enum TGetMode { gmCurrent, gmNext, gmPrior };
enum TGetResult { grOK, grBOF, grEOF, grError };
enum TBookmarkFlag { bfCurrent, bfBOF, bfEOF, bfInserted };
enum TDataAction { daFail, daAbort, daRetry };
enum TLocateOption { loCaseInsensitive, loPartialKey };
using TLocateOptions = TSet<TLocateOption, 8>;
enum TResyncModeItem { rmExact, rmCenter };
using TResyncMode = TSet<TResyncModeItem, 8>;

using TRecordBuffer = Byte*;
using TBookmark = TBytes;

using TDataSetNotifyEvent = std::function<void(TDataSet* DataSet)>;
using TDataSetErrorEvent = std::function<void(TDataSet* DataSet, EDatabaseError& E, TDataAction& Action)>;
using TFilterRecordEvent = std::function<void(TDataSet* DataSet, bool& Accept)>;

class TDataSet : public TComponent {
  VX_CLASS(TDataSet, TComponent)
 public:
  explicit TDataSet(TComponent* AOwner);
  ~TDataSet() override;

  // Opening and closing
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  bool Active() const { return FState != dsInactive && FState != dsOpening; }
  virtual void SetActive(bool Value);
  TDataSetState State() const { return FState; }
  void CheckActive() const;
  void CheckInactive() const;

  // Navigation
  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  Integer MoveBy(Integer Distance);
  bool Bof() const { return FBOF; }
  bool Eof() const { return FEOF; }
  Integer RecNo() const { return GetRecNo(); }
  void SetRecNo(Integer Value) { SetRecNoImpl(Value); }
  Integer RecordCount() const { return GetRecordCount(); }
  virtual bool IsSequenced() const { return true; }
  bool IsEmpty() const;
  bool FindFirst();
  bool FindLast();
  bool FindNext();
  bool FindPrior();
  bool Found() const { return FFound; }

  // Editing
  void Edit();
  void Insert();
  void Append();
  void Post();
  void Cancel();
  void Delete();
  void Refresh();
  void CheckBrowseMode();
  void UpdateRecord();
  void UpdateCursorPos();
  void CursorPosChanged() { FCurrentRecord = -1; }
  void Resync(TResyncMode Mode);
  void InsertRecord(std::initializer_list<Variant> Values);
  void AppendRecord(std::initializer_list<Variant> Values);
  void SetFields(std::initializer_list<Variant> Values);
  void ClearFields();
  bool CanModify() const { return GetCanModify(); }
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }

  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return FDisableCount != 0; }

  // Fields
  TFields* Fields() const { return FFields.get(); }
  TFields* AggFields() const { return FAggFields.get(); }
  Integer FieldCount() const { return FFields->Count(); }
  TFieldDefs* FieldDefs() const { return FFieldDefs.get(); }
  TIndexDefs* IndexDefs() const { return FIndexDefs.get(); }
  TField* FieldByName(const String& FieldName) const;
  TField* FindField(const String& FieldName) const;
  TField* FieldByNumber(Integer FieldNo) const { return FFields->FieldByNumber(FieldNo); }
  // One value, or a Variant array for ";"-separated names.
  Variant FieldValues(const String& FieldName) const;
  void SetFieldValues(const String& FieldName, const Variant& Value);
  void GetFieldNames(TStrings* List) const;
  // Fills List with the fields named in the ";"-separated FieldNames.
  void GetFieldList(std::vector<TField*>& List, const String& FieldNames) const;
  // Every field in one flat list, the children of object fields included.
  TFieldList* FieldList() const;
  // Every field definition in one flat list with full names.
  TFieldDefList* FieldDefList() const;
  // With ObjectView the children of object fields are only in their parent's
  // Fields (and in FieldList); without it the data set makes no object
  // fields, only their leaves, named by full name ("Address.City").
  bool ObjectView() const { return FObjectView; }
  void SetObjectView(bool Value);
  bool DefaultFields() const { return FDefaultFields; }
  bool AutoCalcFields() const { return FAutoCalcFields; }
  void SetAutoCalcFields(bool V) { FAutoCalcFields = V; }

  // Bookmarks
  TBookmark Bookmark() const { return GetBookmark(); }
  void SetBookmark(const TBookmark& Value) { GotoBookmark(Value); }
  virtual TBookmark GetBookmark() const;
  void GotoBookmark(const TBookmark& Bookmark);
  void FreeBookmark(TBookmark& Bookmark) { Bookmark.clear(); }
  virtual bool BookmarkValid(const TBookmark& Bookmark) const;
  virtual Integer CompareBookmarks(const TBookmark& Bookmark1, const TBookmark& Bookmark2) const;

  // Searching
  virtual bool Locate(const String& KeyFields, const Variant& KeyValues, TLocateOptions Options);
  virtual Variant Lookup(const String& KeyFields, const Variant& KeyValues, const String& ResultFields);

  // Filtering
  const String& Filter() const { return FFilterText; }
  void SetFilter(const String& Value) { SetFilterText(Value); }
  bool Filtered() const { return FFiltered; }
  void SetFiltered(bool Value) { SetFilteredImpl(Value); }
  TFilterOptions FilterOptions() const { return FFilterOptions; }
  void SetFilterOptions(TFilterOptions Value);
  const TFilterRecordEvent& OnFilterRecord() const { return FOnFilterRecord; }
  void SetOnFilterRecord(TFilterRecordEvent V);

  // Persistent fields owned by Root are streamed as this data set's children.
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;

  // Nested data sets: a data set whose DataSetField is set shows the rows
  // that field holds in its parent's current record; it opens and closes
  // with the parent and re-reads them when the parent scrolls.
  TDataSetField* DataSetField() const { return FDataSetField; }
  void SetDataSetField(TDataSetField* Value);
  TDataSet* ParentDataSet() const;
  const std::vector<TDataSet*>& NestedDataSets() const { return FNestedDataSets; }

  // Links
  bool IsLinkedTo(TDataSource* DataSource) const;
  virtual TDataSource* DataSource() const { return nullptr; }
  Integer BlockReadSize() const { return FBlockReadSize; }
  void SetBlockReadSize(Integer Value);
  virtual bool IsUniDirectional() const { return false; }
  void CheckBiDirectional() const;

  // Events
  const TDataSetNotifyEvent& BeforeOpen() const { return FBeforeOpen; }
  void SetBeforeOpen(TDataSetNotifyEvent V) { FBeforeOpen = std::move(V); }
  const TDataSetNotifyEvent& AfterOpen() const { return FAfterOpen; }
  void SetAfterOpen(TDataSetNotifyEvent V) { FAfterOpen = std::move(V); }
  const TDataSetNotifyEvent& BeforeClose() const { return FBeforeClose; }
  void SetBeforeClose(TDataSetNotifyEvent V) { FBeforeClose = std::move(V); }
  const TDataSetNotifyEvent& AfterClose() const { return FAfterClose; }
  void SetAfterClose(TDataSetNotifyEvent V) { FAfterClose = std::move(V); }
  const TDataSetNotifyEvent& BeforeInsert() const { return FBeforeInsert; }
  void SetBeforeInsert(TDataSetNotifyEvent V) { FBeforeInsert = std::move(V); }
  const TDataSetNotifyEvent& AfterInsert() const { return FAfterInsert; }
  void SetAfterInsert(TDataSetNotifyEvent V) { FAfterInsert = std::move(V); }
  const TDataSetNotifyEvent& BeforeEdit() const { return FBeforeEdit; }
  void SetBeforeEdit(TDataSetNotifyEvent V) { FBeforeEdit = std::move(V); }
  const TDataSetNotifyEvent& AfterEdit() const { return FAfterEdit; }
  void SetAfterEdit(TDataSetNotifyEvent V) { FAfterEdit = std::move(V); }
  const TDataSetNotifyEvent& BeforePost() const { return FBeforePost; }
  void SetBeforePost(TDataSetNotifyEvent V) { FBeforePost = std::move(V); }
  const TDataSetNotifyEvent& AfterPost() const { return FAfterPost; }
  void SetAfterPost(TDataSetNotifyEvent V) { FAfterPost = std::move(V); }
  const TDataSetNotifyEvent& BeforeCancel() const { return FBeforeCancel; }
  void SetBeforeCancel(TDataSetNotifyEvent V) { FBeforeCancel = std::move(V); }
  const TDataSetNotifyEvent& AfterCancel() const { return FAfterCancel; }
  void SetAfterCancel(TDataSetNotifyEvent V) { FAfterCancel = std::move(V); }
  const TDataSetNotifyEvent& BeforeDelete() const { return FBeforeDelete; }
  void SetBeforeDelete(TDataSetNotifyEvent V) { FBeforeDelete = std::move(V); }
  const TDataSetNotifyEvent& AfterDelete() const { return FAfterDelete; }
  void SetAfterDelete(TDataSetNotifyEvent V) { FAfterDelete = std::move(V); }
  const TDataSetNotifyEvent& BeforeScroll() const { return FBeforeScroll; }
  void SetBeforeScroll(TDataSetNotifyEvent V) { FBeforeScroll = std::move(V); }
  const TDataSetNotifyEvent& AfterScroll() const { return FAfterScroll; }
  void SetAfterScroll(TDataSetNotifyEvent V) { FAfterScroll = std::move(V); }
  const TDataSetNotifyEvent& BeforeRefresh() const { return FBeforeRefresh; }
  void SetBeforeRefresh(TDataSetNotifyEvent V) { FBeforeRefresh = std::move(V); }
  const TDataSetNotifyEvent& AfterRefresh() const { return FAfterRefresh; }
  void SetAfterRefresh(TDataSetNotifyEvent V) { FAfterRefresh = std::move(V); }
  const TDataSetNotifyEvent& OnNewRecord() const { return FOnNewRecord; }
  void SetOnNewRecord(TDataSetNotifyEvent V) { FOnNewRecord = std::move(V); }
  const TDataSetNotifyEvent& OnCalcFields() const { return FOnCalcFields; }
  void SetOnCalcFields(TDataSetNotifyEvent V) { FOnCalcFields = std::move(V); }
  const TDataSetErrorEvent& OnPostError() const { return FOnPostError; }
  void SetOnPostError(TDataSetErrorEvent V) { FOnPostError = std::move(V); }
  const TDataSetErrorEvent& OnEditError() const { return FOnEditError; }
  void SetOnEditError(TDataSetErrorEvent V) { FOnEditError = std::move(V); }
  const TDataSetErrorEvent& OnDeleteError() const { return FOnDeleteError; }
  void SetOnDeleteError(TDataSetErrorEvent V) { FOnDeleteError = std::move(V); }

  // The record-buffer window, as the data links see it.
  Integer ActiveRecord() const { return FActiveRecord; }
  Integer BufferCount() const { return FBufferCount; }
  Integer CurrentRecord() const { return FCurrentRecord; }
  Integer WindowRecordCount() const { return FRecordCount; }
  TRecordBuffer ActiveBuffer() const;
  TRecordBuffer CalcBuffer() const { return FCalcBuffer; }

  // Field data, as Variants; Null for no value. Raised by the fields.
  virtual bool GetFieldData(TField* Field, Variant& Value) const = 0;
  // Whether the field has no value, as GetFieldData tells; a data set may
  // answer without converting the value.
  virtual bool FieldDataIsNull(TField* Field) const;
  // The value GetFieldData hands out, as text (the Variant's AsString);
  // empty and false when the field has no value. A data set may read a
  // stored text without making a Variant.
  virtual bool GetFieldString(TField* Field, String& Value) const;
  virtual void SetFieldData(TField* Field, const Variant& Value) = 0;
  virtual std::unique_ptr<TStream> CreateBlobStream(TField* Field, bool ForWrite);
  virtual TFieldClass GetFieldClass(TFieldType FieldType) const { return DefaultFieldClass(FieldType); }
  // Converts Source between the value a field hands over and the native
  // form a data set may store: dates as the day number of TTimeStamp,
  // times as milliseconds since midnight, date-times as milliseconds since
  // 0001-01-01 (TimeStampToMSecs), BCD values as TBcd Variants instead of
  // Currency; other types, Null and Unassigned are copied.
  virtual void DataConvert(TField* Field, const Variant& Source, Variant& Dest, bool ToNative) const;

  // Sends Event to the data sources (and so to the data links).
  virtual void DataEvent(TDataEvent Event, NativeInt Info);

  // Provider support
  virtual String PSGetKeyFields() const;
  virtual TIndexDefs* PSGetIndexDefs() const { return FIndexDefs.get(); }
  // The index definitions of the given types as a copy the caller owns
  // (GetIndexDefs over IndexDefs).
  virtual std::unique_ptr<TIndexDefs> PSGetIndexDefs(TIndexOptions IndexTypes) const;

  // Where the current record stands in the data set's log of cached
  // changes; usUnmodified for a data set that keeps none.
  virtual TUpdateStatus UpdateStatus() const { return usUnmodified; }
  // An aggregate field's definition changed (its Expression or Active); a
  // data set that computes aggregates takes the new definition.
  virtual void ResetAggField(TField*) {}
  // The value an aggregate field shows: here the value last handed to its
  // SetAggregateValue; a data set that computes aggregates answers itself.
  virtual Variant GetAggregateValue(TField* Field) const;
  // A field or index definition changed (outside loading).
  virtual void DefChanged(TObject*) {}
  // IndexDefs->Update() asks for this; a data set that reads its index
  // definitions from elsewhere refreshes them and marks them Updated.
  virtual void UpdateIndexDefs() {}
  virtual String PSGetTableName() const { return String(); }
  // The parameters of GetParams packaged as PackageParams does (Null when
  // the data set has none); PSSetParams replaces them from such a package
  // and is ignored by a data set without parameters.
  virtual Variant PSGetParams() const;
  virtual void PSSetParams(const Variant& AParams);
  // The parameters of a data set that has them (a query), else nullptr.
  virtual TParams* GetParams() const { return nullptr; }

 protected:
  friend class TField;
  friend class TFields;
  friend class TDataSource;
  friend class TDataLink;
  friend class TDataSetField;
  friend class TObjectField;

  // The protocol a concrete data set implements.
  virtual TRecordBuffer AllocRecordBuffer() = 0;
  virtual void FreeRecordBuffer(TRecordBuffer& Buffer) = 0;
  virtual TGetResult GetRecord(TRecordBuffer Buffer, TGetMode GetMode, bool DoCheck) = 0;
  virtual Integer GetRecordSize() const { return 0; }
  virtual bool GetCurrentRecord(TRecordBuffer) const { return false; }
  virtual void InitRecord(TRecordBuffer Buffer);
  virtual void InternalInitRecord(TRecordBuffer Buffer) = 0;
  virtual void InternalOpen() = 0;
  virtual void InternalClose() = 0;
  virtual bool IsCursorOpen() const = 0;
  virtual void OpenCursor(bool InfoQuery);
  virtual void CloseCursor();
  virtual void InternalInitFieldDefs() = 0;
  void InitFieldDefs();
  void InitFieldDefsFromFields();
  virtual void CreateFields();
  virtual void DestroyFields();
  virtual void BindFields(bool Binding);
  virtual void InternalFirst() = 0;
  virtual void InternalLast() = 0;
  virtual void InternalSetToRecord(TRecordBuffer Buffer) = 0;
  virtual void InternalGotoBookmark(const TBookmark& Bookmark) = 0;
  virtual void GetBookmarkData(TRecordBuffer Buffer, TBookmark& Data) const = 0;
  virtual void SetBookmarkData(TRecordBuffer Buffer, const TBookmark& Data) = 0;
  virtual TBookmarkFlag GetBookmarkFlag(TRecordBuffer Buffer) const = 0;
  virtual void SetBookmarkFlag(TRecordBuffer Buffer, TBookmarkFlag Value) = 0;
  Integer BookmarkSize() const { return FBookmarkSize; }
  void SetBookmarkSize(Integer Value) { FBookmarkSize = Value; }
  virtual void InternalAddRecord(TRecordBuffer Buffer, bool Append) = 0;
  virtual void InternalInsert() {}
  virtual void InternalEdit() {}
  virtual void InternalPost();
  virtual void InternalCancel() {}
  virtual void InternalDelete() = 0;
  virtual void InternalRefresh() {}
  virtual void InternalHandleException();
  virtual void ClearCalcFields(TRecordBuffer) {}
  virtual void CalculateFields(TRecordBuffer Buffer);
  // For a CalculateFields of a derived class that does not call this one's.
  void SetCalcBuffer(TRecordBuffer Buffer) { FCalcBuffer = Buffer; }
  void GetCalcFields(TRecordBuffer Buffer);
  virtual void RefreshInternalCalcFields(TRecordBuffer) {}
  virtual void DoOnCalcFields();
  // Runs OnNewRecord while a new record is being initialised.
  virtual void DoOnNewRecord();
  virtual void SetFilterText(const String& Value);
  virtual void SetFilteredImpl(bool Value);
  virtual bool FindRecord(bool Restart, bool GoForward);
  virtual Integer GetRecNo() const { return -1; }
  virtual void SetRecNoImpl(Integer) {}
  virtual Integer GetRecordCount() const { return -1; }
  virtual bool GetCanModify() const { return true; }
  // Makes (and assigns) the nested data set of a data-set field that has
  // none; the base makes none.
  virtual TDataSet* CreateNestedDataSet(TDataSetField*) { return nullptr; }
  // A nested data set's change puts the parent into edit mode first.
  void CheckParentState();
  void Loaded() override;
  // Property setters made while reading notify no control.
  void ReadState(TReader* Reader) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void SetChildOrder(TComponent* Child, Integer Order) override;

  // Buffers
  TRecordBuffer Buffers(Integer Index) const { return FBuffers[static_cast<std::size_t>(Index)]; }
  TRecordBuffer TempBuffer() const { return FBuffers[static_cast<std::size_t>(FRecordCount)]; }
  Integer BufferCountValue() const { return FBufferCount; }
  TDataSetState SetTempState(TDataSetState Value);
  void RestoreState(TDataSetState Value);
  void SetState(TDataSetState Value);
  void ClearBuffers();
  void SetBufferCount(Integer Value);
  void SetBufListSize(Integer Value);
  void UpdateBufferCount();
  virtual bool GetNextRecord();
  virtual bool GetPriorRecord();
  Integer GetNextRecords();
  Integer GetPriorRecords();
  void SetCurrentRecord(Integer Index);
  void MoveBuffer(Integer CurIndex, Integer NewIndex);
  void ActivateBuffers();
  void CheckRequiredFields();
  void CheckCanModify() const;
  // Runs Operation, giving ErrorEvent the choice to fail, abort or retry.
  void CheckOperation(const std::function<void()>& Operation, const TDataSetErrorEvent& ErrorEvent);
  // The compiled Filter, or empty when there is none; and its test of one record.
  const TExprData& FilterExpr() const { return FFilterExpr; }
  bool FilterAcceptsBuffer() const;
  // Runs Filter and OnFilterRecord on Buffer (in dsFilter state).
  bool RecordFilter(TRecordBuffer Buffer);
  bool HasFilter() const { return FFiltered && (!FFilterExpr.empty() || FOnFilterRecord); }
  TRecordBuffer FilterBuffer() const { return FFilterBuffer; }
  void DoBeforeScroll();
  void DoAfterScroll();
  void DoCallback(const TDataSetNotifyEvent& E) { if (E) E(this); }
  void AddDataSource(TDataSource* DataSource);
  void RemoveDataSource(TDataSource* DataSource);
  bool InternalCalcFields() const { return FInternalCalcFields; }
  Integer CalcFieldsCount() const { return FCalcFieldsCount; }

 private:
  void DoInternalOpen();
  void OpenCursorComplete();
  void BeginInsertAppend();
  void EndInsertAppend();
  void CompileFilter();
  bool ScanFor(const std::vector<TField*>& Keys, const Variant& KeyValues, TLocateOptions Options,
               bool Move);
  void UpdateCalcFields();
  void AddNestedDataSet(TDataSet* DataSet);
  void RemoveNestedDataSet(TDataSet* DataSet);
  void NotifyNestedDataSets(TDataEvent Event);

  TDataSetState FState = dsInactive;
  TDataEvent FEnableEvent = deDataSetChange;
  std::unique_ptr<TFields> FFields;
  std::unique_ptr<TFields> FAggFields;
  std::unique_ptr<TFieldDefs> FFieldDefs;
  std::unique_ptr<TIndexDefs> FIndexDefs;
  std::vector<TDataSource*> FDataSources;
  std::vector<TRecordBuffer> FBuffers;
  Integer FBufferCount = 0;
  Integer FRecordCount = 0;
  Integer FActiveRecord = 0;
  Integer FCurrentRecord = -1;
  TRecordBuffer FCalcBuffer = nullptr;
  TRecordBuffer FFilterBuffer = nullptr;
  Integer FBookmarkSize = 0;
  Integer FDisableCount = 0;
  TDataSetState FDisableState = dsInactive;
  Integer FBlockReadSize = 0;
  Integer FCalcFieldsCount = 0;
  bool FInternalCalcFields = false;
  bool FBOF = true;
  bool FEOF = true;
  bool FModified = false;
  bool FFound = false;
  bool FDefaultFields = false;
  bool FAutoCalcFields = true;
  bool FInternalOpenComplete = false;
  bool FFiltered = false;
  bool FStreamedActive = false;
  bool FObjectView = false;
  TDataSetField* FDataSetField = nullptr;
  std::vector<TDataSet*> FNestedDataSets;
  std::unique_ptr<TFieldList> FFieldList;
  // Every change of a field list (TFields::Changed) drops the flat list.
  mutable bool FFieldListValid = false;
  std::unique_ptr<TFieldDefList> FFieldDefList;
  String FFilterText;
  TFilterOptions FFilterOptions;
  TExprData FFilterExpr;
  TFilterRecordEvent FOnFilterRecord;
  TDataSetNotifyEvent FBeforeOpen, FAfterOpen, FBeforeClose, FAfterClose, FBeforeInsert,
      FAfterInsert, FBeforeEdit, FAfterEdit, FBeforePost, FAfterPost, FBeforeCancel, FAfterCancel,
      FBeforeDelete, FAfterDelete, FBeforeScroll, FAfterScroll, FBeforeRefresh, FAfterRefresh,
      FOnNewRecord, FOnCalcFields;
  TDataSetErrorEvent FOnPostError, FOnEditError, FOnDeleteError;
};

// DisableControls for the rest of a scope; EnableControls when it ends, also
// when an exception passes.
class TDataSetControlsDisabledScope {
 public:
  explicit TDataSetControlsDisabledScope(TDataSet* ADataSet) : FDataSet(ADataSet) { FDataSet->DisableControls(); }
  ~TDataSetControlsDisabledScope() { FDataSet->EnableControls(); }
  TDataSetControlsDisabledScope(const TDataSetControlsDisabledScope&) = delete;
  TDataSetControlsDisabledScope& operator=(const TDataSetControlsDisabledScope&) = delete;

 private:
  TDataSet* FDataSet;
};

// The name at the 1-based Pos of a ";"-separated list, without the blanks
// around it; Pos moves past the separator.
String ExtractFieldName(const String& Fields, Integer& Pos);
// Splits "A;B;C" into names (the separator of KeyFields, MasterFields...);
// empty names are left out.
std::vector<String> SplitFieldNames(const String& Names);

// A data set's fields as the expression parser sees them: looked up by name,
// numbered 1-based in the flat FieldList, so children of object fields count.
class TDataSetExprFieldInfo : public IExprFieldInfo {
 public:
  explicit TDataSetExprFieldInfo(const TDataSet* DS) : FDataSet(DS) {}
  bool FindExprField(const String& Name, String& FieldName, Integer& FieldNo,
                     TFieldType& DataType) const override;

 private:
  const TDataSet* FDataSet;
};

}  // namespace vx
