#pragma once
// TCustomMemTableVx: the in-memory data set. Its records live in a record
// store (TMemTableDataVx) and its cursor walks one records view over that
// store, so the view decides which records are visible and in which order.
// The framework sees pooled record buffers (TMTRecBuf) through handles; a
// buffer read from a stored record is a window on it and copies the values
// only when a data field is first written (an edit in progress).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableViewsVx.h"
#include "platform/db/DataSet.h"
#include "platform/db/Params.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/Streams.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomMemTableVx;
class TBlobField;
class TDataDriverVx;

inline constexpr const char* SMemNoRecords = "No data found";
inline constexpr const char* SMemTableNoData = "MemTable doesn't have data.";
inline constexpr const char* SMemTableNoFields = "No fields defined. Cannot create dataset.";
inline constexpr const char* SUnsupportedFieldTypeVx = "Unsupported field type (%s) in field %s";
inline constexpr const char* SFindRecordNotSupportedVx = "FindRecord is not supported";
inline constexpr const char* SSortInInstantReadModeVx = "Sort data in InstantReadMode is not allowed.";
inline constexpr const char* SInstantReadNotActiveVx = "InstantReadLeave without InstantReadEnter";

enum TBlobStreamMode { bmRead, bmWrite, bmReadWrite };

enum TMemTableOptionVx { mtoPersistentStructVx, mtoTextFieldsCaseInsensitive };
using TMemTableOptionsVx = TSet<TMemTableOptionVx, 8>;

using TMemTableChangeFieldValueEventVx = std::function<void(TCustomMemTableVx* MemTable, TField* Field, Variant& Value)>;
using TGetOrderVarValueProcVx = std::function<void(Variant& VarValue, Integer Index)>;

// The 16 bytes of a bookmark: the record's never-reused id, then the cached
// positions of the record in the view and in the view's sorted list. The
// positions are only a cache: every use checks them against the id.
struct TBookmarkDataVx {
  UInt64 RecId = 0;
  std::int32_t RecViewIndex = -1;
  std::int32_t InSortedListIndex = -1;
};
static_assert(sizeof(TBookmarkDataVx) == 16);

// One pooled record buffer; the framework holds its handle (position + 1).
class TMTRecBuf : public TObject {
  VX_CLASS(TMTRecBuf, TObject)
 public:
  TMTRecBuf() = default;
  ~TMTRecBuf() override;

  bool InUse = false;
  TBookmarkDataVx BookmarkData;
  TBookmarkFlag BookmarkFlag = bfCurrent;
  Integer RecordStatus = -2;
  Integer RecordNumber = -2;
  bool NewTreeNodeExpanded = false;
  bool NewTreeNodeHasChildren = false;
  TMemRecViewVx* RecView = nullptr;
  TMemoryRecordVx* MemRec = nullptr;
  std::vector<Variant> Values;
  bool UseMemRec = false;
  bool NeedUpdateCalcFields = false;

  Variant GetValue(const TField* Field) const;
  Variant GetOldValue(const TField* Field) const;
  void SetValue(const TField* Field, const Variant& Value);
  Integer ReadValueCount() const { return static_cast<Integer>(Values.size()); }
  void SetLength(Integer Length);
  void Clear();
};

// A sort order parsed by the table: items address the table's Fields.
class TMTOrderByList : public TOrderByList {
  VX_CLASS(TMTOrderByList, TOrderByList)
 public:
  explicit TMTOrderByList(TCustomMemTableVx* AMemTable = nullptr) : TOrderByList(true), FMemTable(AMemTable) {}
  Integer FindFieldIndex(const String& FieldName) override;
  void AssignFieldIndex(TOrderByItemVx* Item, Integer FieldIndex) override;

 private:
  TCustomMemTableVx* FMemTable;
};

class TMemTableFiltersVx;

// One extra filter that a grid adds beside the user's Filter.
class TMemTableFilterItemVx : public TCollectionItem {
  VX_CLASS(TMemTableFilterItemVx, TCollectionItem)
 public:
  using TCreateArg = TCollection;
  explicit TMemTableFilterItemVx(TCollection* Collection);
  ~TMemTableFilterItemVx() override;

  bool Active() const { return FActive; }
  void SetActive(bool Value);
  const String& Filter() const { return FFilter; }
  void SetFilter(const String& Value);
  const TFilterRecordEvent& OnFilterRecord() const { return FOnFilterRecord; }
  void SetOnFilterRecord(TFilterRecordEvent Value);
  // Active with a text or a handler.
  bool Filtered() const { return FActive && (!FFilter.empty() || FOnFilterRecord); }
  bool IsCurRecordInFilter(TMemoryRecordVx* Rec);
  TMemTableFiltersVx* MemTableFilters() const;
  void RecreateFilterExpr();
  void FilterProcChanged();

 private:
  std::unique_ptr<TDataSetExprParserVx> FFilterExpr;
  bool FActive = false;
  String FFilter;
  TFilterRecordEvent FOnFilterRecord;
};

// The table's extra filters; items that filter are kept in collection order.
class TMemTableFiltersVx : public TCollection {
  VX_CLASS(TMemTableFiltersVx, TCollection)
 public:
  explicit TMemTableFiltersVx(TCustomMemTableVx* AMemTable);
  ~TMemTableFiltersVx() override;

  TMemTableFilterItemVx* Add() { return static_cast<TMemTableFilterItemVx*>(TCollection::Add()); }
  TMemTableFilterItemVx* Items(Integer Index) const { return static_cast<TMemTableFilterItemVx*>(TCollection::Items(Index)); }
  TMemTableFilterItemVx* GetActiveFilterItem(Integer Index) const { return FActiveFilterItems[static_cast<std::size_t>(Index)]; }
  Integer ActiveFilterCount() const { return static_cast<Integer>(FActiveFilterItems.size()); }
  TCustomMemTableVx* MemTable() const { return FMemTable; }
  Integer IndexOfFilter(const TMemTableFilterItemVx* Item) const;
  bool HasTextActiveFilter() const;
  bool HasEventActiveFilter() const;
  bool IsCurRecordInFilter(TMemoryRecordVx* Rec);
  void RecreateFilterExpr();
  const TNotifyEvent& OnChanged() const { return FOnChanged; }
  void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }

 protected:
  TPersistent* GetOwner() override;
  void Update(TCollectionItem* Item) override;

 private:
  void RebuildActive();
  TNotifyEvent FOnChanged;
  std::vector<TMemTableFilterItemVx*> FActiveFilterItems;
  TCustomMemTableVx* FMemTable;
};

// The in-memory data set (see the file comment).
class TCustomMemTableVx : public TDataSet {
  VX_CLASS(TCustomMemTableVx, TDataSet)
 public:
  explicit TCustomMemTableVx(TComponent* AOwner);
  ~TCustomMemTableVx() override;

  // Structure and store
  TMemTableDataVx* MemTableData() const { return FInternMemTableData.get(); }
  TRecordsViewVx* RecordsView() const { return FRecordsView.get(); }
  const TMemTableOptionsVx& Options() const { return FOptions; }
  void SetOptions(TMemTableOptionsVx Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  bool FetchAllOnOpen() const { return FFetchAllOnOpen; }
  void SetFetchAllOnOpen(bool Value) { FFetchAllOnOpen = Value; }
  bool CachedUpdates() const { return FCachedUpdates; }
  void SetCachedUpdates(bool Value);
  void EmptyTable();
  void DestroyTable();
  void CopyStructure(TDataSet* Source);
  void FetchRecord(TDataSet* Source);
  Integer GetRecordSize() const override { return 65535; }
  bool IsSequenced() const override { return true; }

  // Record buffers by handle.
  static TRecordBuffer IndexToBuffer(Integer Index) { return reinterpret_cast<TRecordBuffer>(static_cast<std::intptr_t>(Index) + 1); }
  static Integer BufferToIndex(TRecordBuffer Buf) { return static_cast<Integer>(reinterpret_cast<std::intptr_t>(Buf) - 1); }
  TMTRecBuf* BufferToRecBuf(TRecordBuffer Buf) const;
  virtual bool GetActiveRecBuf(TMTRecBuf*& RecBuf, bool IgnoreInstantRead = false) const;
  // The view row the cursor is on (-1 before the first).
  Integer RecordPos() const { return FRecordPos; }

  // Field data
  bool GetFieldData(TField* Field, Variant& Value) const override;
  void SetFieldData(TField* Field, const Variant& Value) override;
  // Native form: Value is converted from the framework's native form first.
  void SetFieldData(TField* Field, const Variant& Value, bool NativeFormat);
  bool GetFieldData(TField* Field, Variant& Value, bool NativeFormat) const;
  virtual bool GetFieldValue(TField* Field, Variant& Value) const;
  virtual String GetFieldDisplayText(TField* Field) const;
  std::unique_ptr<TStream> CreateBlobStream(TField* Field, bool ForWrite) override;
  std::unique_ptr<TStream> CreateBlobStream(TField* Field, TBlobStreamMode Mode);
  void CloseBlob(TField*) {}
  virtual void SetMemoryRecordData(TMTRecBuf* Buffer, TMemoryRecordVx* Rec);
  void CheckFieldDataVarValue(TField* Field, Variant& Value) const;
  const TMemTableChangeFieldValueEventVx& OnGetFieldValue() const { return FOnGetFieldValue; }
  void SetOnGetFieldValue(TMemTableChangeFieldValueEventVx V) { FOnGetFieldValue = std::move(V); }
  const TMemTableChangeFieldValueEventVx& OnSetFieldValue() const { return FOnSetFieldValue; }
  void SetOnSetFieldValue(TMemTableChangeFieldValueEventVx V) { FOnSetFieldValue = std::move(V); }

  // Instant reading: the fields show another record for a moment.
  void InstantReadEnter(Integer RowNum);
  void InstantReadEnter(TMemoryRecordVx* Rec, Integer RowNum = -1);
  void InstantReadEnter(TMemRecViewVx* RecView, Integer RowNum);
  void InstantReadLeave();
  TMTRecBuf* GetInstantBuffer() const;
  bool InstantReadMode() const { return FInstantReadMode; }
  Integer InstantReadViewRow() const { return FInstantReadCurRowNum; }

  // Bookmarks and searching
  TBookmark GetBookmark() const override;
  bool BookmarkValid(const TBookmark& Bookmark) const override;
  bool BookmarkInVisibleView(const TBookmark& Bookmark) const;
  Integer CompareBookmarks(const TBookmark& Bookmark1, const TBookmark& Bookmark2) const override;
  TBookmark RecToBookmark(TMemoryRecordVx* Rec) const;
  TMemoryRecordVx* BookmarkToRec(const TBookmark& Bookmark) const;
  Integer BookmarkToRecNo(const TBookmark& Bookmark) const;
  Integer IndexOfBookmark(const TBookmark& Bookmark) const;
  Integer FindRec(const String& KeyFields, const Variant& KeyValues, TLocateOptions Options, Integer StartRow,
                  bool TryIndex);
  bool Locate(const String& KeyFields, const Variant& KeyValues, TLocateOptions Options) override;
  Variant Lookup(const String& KeyFields, const Variant& KeyValues, const String& ResultFields) override;
  Variant LookupAll(const String& KeyFields, const Variant& KeyValues, const String& ResultFields,
                    TLocateOptions Options);

  // Filtering
  TMemTableFiltersVx* ExtraFilters() const { return FExtraFilters.get(); }
  TMemTableFilterItemVx* ApplyExtraFilter(const String& FilterStr, TFilterRecordEvent FilterProc);
  bool RevokeExtraFilter(TMemTableFilterItemVx* Item);
  bool ResetExtraFilter(TMemTableFilterItemVx* Item, const String& FilterStr, TFilterRecordEvent FilterProc);
  void FilterAbort();
  TUpdateStatusSetVx StatusFilter() const { return FRecordsView->StatusFilter(); }
  void SetStatusFilter(TUpdateStatusSetVx Value);
  // Assigns OnFilterRecord and, on a filtered open table, filters again.
  void SetOnFilterRecordVx(TFilterRecordEvent Value);
  bool IsRecordInFilter(TMemoryRecordVx* Rec, TBaseTreeNodeVx* Node);
  virtual void InternalRefreshFilter();

  // Sorting and index definitions
  const String& SortOrder() const { return FSortOrder; }
  void SetSortOrder(const String& Value);
  virtual void UpdateSortOrder();
  void SortByFields(const String& SortByStr) { DoOrderBy(SortByStr); }
  std::unique_ptr<TMTOrderByList> ParseOrderByStr(const String& Exp);
  void SortData(TOrderByList* ParamSort);
  void SortWithExternalProc(const TGetOrderVarValueProcVx& OrderValueProc, const TExternalSortDataArrVx& DescDirections);
  virtual Integer CompareRecords(TMemoryRecordVx* Rec1, TMemoryRecordVx* Rec2, TObject* ParamSort);
  TIndexDefs* GetIndexDefs();
  virtual void CreateIndexesFromDefs();
  Integer GetDataFieldsCount() const;

  // Brackets around changes of the view: resynchronises once at the end.
  void BeginRecordsViewUpdate() { ++FRecordsViewUpdating; }
  void EndRecordsViewUpdate(bool Resync);
  // Runs Body inside a bracket without resync at its end; with DropResync a
  // resync asked for meanwhile is dropped (the caller refills the buffers).
  void InRecordsViewUpdate(const std::function<void()>& Body, bool DropResync = false);

 protected:
  virtual std::unique_ptr<TMemTableDataVx> CreateMemTableData();
  // Applies the change log through the driver; without one it merges it (result 0).
  virtual Integer InternalApplyUpdates(TMemTableDataVx* AMemTableData, Integer MaxErrors);
  virtual void DoOrderBy(const String& OrderByStr);

  TRecordBuffer AllocRecordBuffer() override;
  void FreeRecordBuffer(TRecordBuffer& Buffer) override;
  TGetResult GetRecord(TRecordBuffer Buffer, TGetMode GetMode, bool DoCheck) override;
  bool GetCurrentRecord(TRecordBuffer) const override { return false; }
  void InitRecord(TRecordBuffer Buffer) override;
  void InternalInitRecord(TRecordBuffer Buffer) override;
  void InternalOpen() override;
  void InternalClose() override;
  bool IsCursorOpen() const override { return FActive; }
  void OpenCursor(bool InfoQuery) override;
  void InternalInitFieldDefs() override;
  void CreateFields() override;
  void InternalFirst() override;
  void InternalLast() override;
  void InternalSetToRecord(TRecordBuffer Buffer) override;
  void InternalGotoBookmark(const TBookmark& Bookmark) override;
  void GetBookmarkData(TRecordBuffer Buffer, TBookmark& Data) const override;
  void SetBookmarkData(TRecordBuffer Buffer, const TBookmark& Data) override;
  TBookmarkFlag GetBookmarkFlag(TRecordBuffer Buffer) const override;
  void SetBookmarkFlag(TRecordBuffer Buffer, TBookmarkFlag Value) override;
  void InternalAddRecord(TRecordBuffer Buffer, bool Append) override;
  void InternalInsert() override;
  void InternalEdit() override;
  void InternalPost() override;
  void InternalCancel() override;
  void InternalDelete() override;
  void InternalHandleException() override;
  void ClearCalcFields(TRecordBuffer Buffer) override;
  void DoOnNewRecord() override;
  void SetFilterText(const String& Value) override;
  void SetFilteredImpl(bool Value) override;
  bool FindRecord(bool Restart, bool GoForward) override;
  Integer GetRecNo() const override;
  void SetRecNoImpl(Integer Value) override;
  Integer GetRecordCount() const override;
  bool GetCanModify() const override { return !FReadOnly; }

  void RecordToBuffer(TMemoryRecordVx* Rec, TRecordBuffer Buffer, Integer RowNum);
  void ClearRecords();
  void RecreateFilterExpr();
  void DestroyFilterExpr();
  void ResyncView();
  void MTCalcLookupBuffer(TMemoryRecordVx* Rec, TMemRecViewVx* RecView);
  void ViewDataEvent(TMemoryRecordVx* Rec, Integer Index, TRecordsListNotification Action);

 private:
  friend class TMemBlobStreamVx;
  friend class TMemTableFiltersVx;
  void CheckFieldWritable(TField* Field) const;
  void FixBookmarkDataCache(TBookmarkDataVx& Data) const;
  TMemoryRecordVx* RecOfBookmarkData(const TBookmarkDataVx& Data) const;
  static bool BookmarkToBookmarkData(const TBookmark& Bookmark, TBookmarkDataVx& Data);
  void InternalGotoBookmarkData(TBookmarkDataVx& Data);
  bool CompareRecord(const std::vector<TField*>& Fields, const Variant& KeyValues, TLocateOptions Options) const;
  Variant CollectLookup(Integer Row, const String& ResultFields);
  Variant SortKeyValues(TMemoryRecordVx* Rec, TOrderByList* ParamSort);
  Integer RecPos(TMemoryRecordVx* Rec) const { return Rec->Index(); }
  // While a whole sort runs, each record's keys are computed once (ranks of
  // texts under the locale's comparison, numbers as numbers) and compared
  // instead of the Variants; the order is exactly CompareRecords' own.
  void WithSortKeys(const std::function<void()>& Body);
  void SortItemColumn(const TOrderByItemVx* Item, Integer& Pos, TFieldType& T);
  bool BuildSortKeys(const TOrderByList* L);
  void PackSortKeys(Integer N);
  struct TSortKeyColumn {
    std::vector<double> Key;
    std::vector<char> Empty;
    bool Desc = false;
  };
  Integer FSortKeysArmed = 0;
  const TObject* FSortKeysFor = nullptr;
  bool FSortKeysUsable = false;
  std::vector<TSortKeyColumn> FSortKeys;
  // All keys and the record position in one number, when they fit in 64 bits.
  std::vector<UInt64> FPackedKeys;

  bool FActive = false;
  Integer FAutoInc = 1;
  bool FCachedUpdates = false;
  bool FFetchAllOnOpen = false;
  bool FReadOnly = false;
  bool FInstantReadMode = false;
  Integer FInstantReadCurRowNum = -1;
  Integer FRecordPos = -1;
  Integer FRecordsViewUpdating = 0;
  bool FRecordsViewUpdated = false;
  String FSortOrder;
  TMemTableOptionsVx FOptions;
  std::vector<std::unique_ptr<TMTRecBuf>> FRecordCache;
  std::vector<TRecordBuffer> FInstantBuffers;
  // The temporary buffer of filter passes, lookup-buffer fills and old-value reads.
  TRecordBuffer FTempBuf = nullptr;
  std::unique_ptr<TMemTableDataVx> FInternMemTableData;
  std::unique_ptr<TRecordsViewVx> FRecordsView;
  std::unique_ptr<TDataSetExprParserVx> FFilterExpr;
  std::unique_ptr<TMemTableFiltersVx> FExtraFilters;
  // The indexes the last open made from IndexDefs, and the definitions they came from.
  std::vector<TMTIndexVx*> FDefIndexes;
  std::vector<String> FDefIndexSpecs;
  TMemTableChangeFieldValueEventVx FOnGetFieldValue, FOnSetFieldValue;
  TGetOrderVarValueProcVx FGetOrderVarValueProc;
  std::vector<Variant> FSortingValues;

  // ---- Data driver: binding, fetching and cached updates ----
 public:
  TDataDriverVx* DataDriver() const { return FDataDriver; }
  // A driver serves one table: binding it here takes it from another table.
  void SetDataDriver(TDataDriverVx* Value);
  // Tells the table's own data event handling that the driver's structure changed.
  void DriverStructChanged();
  // Kept for the application and design tools; the table never reads them.
  TParams* Params() const { return FParams.get(); }
  void SetParams(TParams* Value);
  void FetchParams() {}
  // Asks every view of the store for Count more records (0 when closed).
  Integer FetchRecords(Integer Count);
  void RefreshRecord();
  void RevertRecord();
  TUpdateStatus UpdateStatus() const;
  TUpdateErrorVx* GetUpdateError() const;
  TUpdateErrorVx* UpdateError() const { return GetUpdateError(); }
  void CancelUpdates();
  void MergeChangeLog();
  // With a driver: the number of records applied. MaxErrors -1 is no limit;
  // from 0 on, applying stops once more than MaxErrors records failed.
  virtual Integer ApplyUpdates(Integer MaxErrors);
  bool HasCachedChanges() const;
  TAutoIncrementVx* AutoIncrement() const { return FInternMemTableData->AutoIncrement(); }
  void SetAutoIncrement(TAutoIncrementVx* Value) { FInternMemTableData->AutoIncrement()->Assign(Value); }
  TDataSet* DataSetReader() const { return FDataSetReader; }
  // A lookup field's value for the current record: from the field's cached
  // list when it caches, else from its open lookup data set, else Null.
  Variant CalcLookupValue(TField* AField);

 protected:
  // The records view's fetch event: reads until Count more rows are visible
  // (or the data ends); -1 reads everything.
  Integer DoFetchRecords(Integer Count);
  // Refreshing with a driver reads the source again; it refuses while
  // cached changes wait to be applied.
  void InternalRefresh() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The driver side of opening and navigation.
  void DriverPrepareOpen();
  void DriverClosed();
  // Fetches when the cursor runs past the last row read: everything, or one.
  void DriverFetchPastEnd(bool All);
  void SetDataSetReader(TDataSet* Value);
  // Calculated values of a stored record are computed once per buffer fill.
  void CalculateFields(TRecordBuffer Buffer) override;
  void RefreshInternalCalcFields(TRecordBuffer Buffer) override;
  // The record store's field calculation: fills a stored record's
  // internally calculated values through OnCalcFields.
  void CalcInternalFieldProg(TMemoryRecordVx* MemRec, std::vector<Variant>& Values);
  void BindInternalCalcFields(bool Bind);
  // At design time, a closed table takes its field definitions from a
  // structure its driver builds; False when that does not apply.
  bool DriverFieldDefs();

 private:
  TDataDriverVx* FDataDriver = nullptr;
  TDataSet* FDataSetReader = nullptr;
  std::unique_ptr<TParams> FParams = std::make_unique<TParams>();
  // ---- end of data driver ----
};

// The published form of the table.
class TMemTableVx : public TCustomMemTableVx {
  VX_CLASS(TMemTableVx, TCustomMemTableVx)
 public:
  explicit TMemTableVx(TComponent* AOwner) : TCustomMemTableVx(AOwner) {}
};

// A stream over one blob field of the current record; it writes back once,
// when destroyed after a change.
class TMemBlobStreamVx : public TMemoryStream {
  VX_CLASS(TMemBlobStreamVx, TMemoryStream)
 public:
  TMemBlobStreamVx(TField* Field, TBlobStreamMode Mode);
  ~TMemBlobStreamVx() override;
  Int64 Write(const void* Buffer, Int64 Count) override;
  void Truncate();

 private:
  void ReadBlobData();
  TField* FField;
  TCustomMemTableVx* FDataSet;
  TMTRecBuf* FBuffer = nullptr;
  bool FModified = false;
};

}  // namespace vx
