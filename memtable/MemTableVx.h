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
#include <unordered_set>
#include <vector>

#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableViewsVx.h"
#include "foundation/VexorVCL.h"
#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/StringList.h"
#include "platform/win/WinTypes.h"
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
inline constexpr const char* SInstantReadNotActiveVx = "TCustomMemTableVx not in instant read mode.";

enum TBlobStreamMode { bmRead, bmWrite, bmReadWrite };

enum TMemTableOptionVx { mtoPersistentStructVx, mtoTextFieldsCaseInsensitive };
using TMemTableOptionsVx = TSet<TMemTableOptionVx, 8>;

using TMemTableChangeFieldValueEventVx = std::function<void(TCustomMemTableVx* MemTable, TField* Field, Variant& Value)>;
using TGetOrderVarValueProcVx = std::function<void(Variant& VarValue, Integer Index)>;

// Tree events of the table; RecNo is the 1-based row of the node.
using TMTTreeNodeExpandingEventVx = std::function<void(TObject* Sender, Integer RecNo, bool& AllowExpansion)>;
using TRecordsViewTreeNodeExpandingEventVx =
    std::function<void(TObject* Sender, TMemRecTreeNodeVx* Node, bool& AllowExpansion)>;
using TRecordsViewTreeNodeExpandedEventVx = std::function<void(TObject* Sender, TMemRecTreeNodeVx* Node)>;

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
class TMemTableTreeListVx;
class TMTEventReceiversVx;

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
  // Takes the text, the handler and the switch of another filter item.
  void Assign(TPersistent* Source) override;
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

// ---------------------------------------------------------------------------
// Loading and saving, master-detail, moving records and value lists: types

class TMasterDataLinkVx;
class TSortedVarlistVx;
class TBMListVx;

// How a load treats the table's structure: rebuild it from the source and
// copy the records, keep it and add the records matching fields by name, or
// rebuild it and copy nothing.
// Its underlying type is fixed so that the data-set features can name it.
enum TLoadMode : int { lmCopy, lmAppend, lmCopyStructureOnly };
enum TMemTableLoadOptionVx { tloUseCachedUpdatesVx, tloDisregardFilterVx, tloOpenOnLoad };
using TMemTableLoadOptionsVx = TSet<TMemTableLoadOptionVx, 8>;
// The form of a saved stream: the binary component stream or its text form.
enum TDfmStreamFormatVx { dfmBinaryVx, dfmTextVx };
// Where the detail records of a master record are selected: by a local
// filter, by the data driver's parameters, or both.
enum TMasterDetailSideVx { mdsOnSelfVx, mdsOnProviderVx, mdsOnSelfAfterProviderVx };

inline constexpr const char* SInvalidStreamFormatVx = "Invalid stream format.";
inline constexpr const char* SCircularDataLinkVx = "Circular datalinks are not allowed";
inline constexpr const char* SExternalMemDataWithDriverVx =
    "Assigning to ExternalMemData is not allowed if DataDriver is assigned";
inline constexpr const char* SDriverWithExternalMemDataVx =
    "Assigning to DataDriver is not allowed if ExternalMemData is assigned";
inline constexpr const char* SSortedVarlistNotComparableVx =
    "TSortedVarlistVx.FindKeyValueIndex: values is not comparable.";

// Copies a data set's records into an in-memory table in the data set's own
// way (the data-set features registry installs it); answers false to leave
// the copy to DefaultLoadFromDataSet.
using TWriteDataSetToMemTableProcVx = std::function<bool(TDataSet* Source, TCustomMemTableVx* MemTable,
                                                          Integer RecordCount, TLoadMode Mode,
                                                          bool UseCachedUpdates, Integer& Result)>;
// Made on first use and never destroyed, so the start-up order of the units
// does not matter.
TWriteDataSetToMemTableProcVx& WriteDataSetToMemTableHookVx();

// Lets the application forbid a tree move: SourceNode would go under
// AppointedParent (the tree's root for a top-level place) at records-list
// position AppointedIndex (0 for a move under a new parent).
using TRecordsViewCheckMoveNodeEventVx =
    std::function<bool(TCustomMemTableVx* Sender, TMemRecTreeNodeVx* SourceNode, TBaseTreeNodeVx* AppointedParent,
                       Integer AppointedIndex)>;

// The in-memory data set (see the file comment).
class TMemTableVx;
template <typename T>
class TPublisher;

class TCustomMemTableVx : public TDataSet, public IMemTableVx {
  VX_CLASS(TCustomMemTableVx, TDataSet)
  friend class TPublisher<TMemTableVx>;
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
  bool FieldDataIsNull(TField* Field) const override;
  bool GetFieldString(TField* Field, String& Value) const override;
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
  // RowNum is a grid row (see InstantReadRowCount).
  void InstantReadEnter(Integer RowNum) override;
  void InstantReadEnter(TMemoryRecordVx* Rec, Integer RowNum = -1);
  void InstantReadEnter(TMemRecViewVx* RecView, Integer RowNum);
  void InstantReadLeave() override;
  TMTRecBuf* GetInstantBuffer() const;
  bool InstantReadMode() const { return FInstantReadMode; }
  Integer InstantReadViewRow() override;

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
  TMemTableFilterItemVx* ApplyExtraFilter(const String& FilterStr, TFilterRecordEvent FilterProc) override;
  bool RevokeExtraFilter(TMemTableFilterItemVx* Item);
  bool ResetExtraFilter(TMemTableFilterItemVx* Item, const String& FilterStr, TFilterRecordEvent FilterProc);
  void FilterAbort() override;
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
  // (block of h55p1) Makes the store again through CreateMemTableData. The
  // base constructor reaches only its own factory, so a class that
  // overrides it calls this from its constructor, before any use.
  void RecreateMemTableData();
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
  void ViewRecordMovedEvent(TMemoryRecordVx* Rec, Integer OldIndex, Integer NewIndex);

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
  // The keys of ParamSort while a whole sort runs (built at the first call);
  // false outside one, or when the order has no such keys.
  bool EnsureSortKeys(TObject* ParamSort);
  void PackSortKeys(Integer N);
  bool PackRanks(std::size_t Size, std::vector<UInt64>& Out, Integer& Bits) const;
  bool PackPlacesByLastKeys(const std::vector<UInt64>& LastKeys);
  struct TSortKeyColumn {
    std::vector<double> Key;
    std::vector<char> Empty;
    bool Desc = false;
  };
  Integer FSortKeysArmed = 0;
  const TObject* FSortKeysFor = nullptr;
  bool FSortKeysUsable = false;
  std::vector<TSortKeyColumn> FSortKeys;
  // All keys and the record position in one number, when they fit in 64 bits;
  // or each record's place in the sorted order, which compares the same.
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

  // -------------------------------------------------------------------------
  // Tree view mode
 public:
  TMemTableTreeListVx* TreeList() const { return FTreeList.get(); }
  void SetTreeList(TMemTableTreeListVx* Value);
  // The node of the current record (of the row being read during instant
  // reading) and its state; each raises the inactive error on a closed table.
  TMemRecTreeNodeVx* TreeNode() const;
  // 1 for top-level nodes; -1 without node.
  Integer TreeNodeLevel() const;
  bool TreeNodeExpanded() const;
  void SetTreeNodeExpanded(bool Value);
  bool TreeNodeHasChildren() const;
  bool TreeNodeHasVisibleChildren() const;
  void SetTreeNodeHasVisibleChildren(bool Value);
  // The number of visible children; -1 without node.
  Integer TreeNodeChildCount() const;

  bool MemTableIsTreeList() override;
  bool GetTreeNodeExpanded(Integer RowNum) override;
  bool GetTreeNodeExpanded() override;
  bool GetTreeNodeHasChields() override;
  Integer GetTreeNodeLevel() override;
  Integer GetPrevVisibleTreeNodeLevel() override;
  // -1 outside tree mode.
  Integer GetNextVisibleTreeNodeLevel() override;
  bool ParentHasNextSibling(Integer Level) override;
  bool ParentHasPriorSibling(Integer Level) override;
  Integer IMemTableSetTreeNodeExpanded(Integer RowNum, bool Value) override;
  virtual Integer CompareTreeNodes(TBaseTreeNodeVx* Node1, TBaseTreeNodeVx* Node2, TObject* ParamSort);

  const TMTTreeNodeExpandingEventVx& OnTreeNodeExpanding() const { return FOnTreeNodeExpanding; }
  void SetOnTreeNodeExpanding(TMTTreeNodeExpandingEventVx V) { FOnTreeNodeExpanding = std::move(V); }
  const TRecordsViewTreeNodeExpandingEventVx& OnRecordsViewTreeNodeExpanding() const { return FOnRecordsViewTreeNodeExpanding; }
  void SetOnRecordsViewTreeNodeExpanding(TRecordsViewTreeNodeExpandingEventVx V) { FOnRecordsViewTreeNodeExpanding = std::move(V); }
  const TRecordsViewTreeNodeExpandedEventVx& OnRecordsViewTreeNodeExpanded() const { return FOnRecordsViewTreeNodeExpanded; }
  void SetOnRecordsViewTreeNodeExpanded(TRecordsViewTreeNodeExpandedEventVx V) { FOnRecordsViewTreeNodeExpanded = std::move(V); }
  const TRecordsViewTreeNodeExpandedEventVx& OnRecordsViewTreeNodeCollapsed() const { return FOnRecordsViewTreeNodeCollapsed; }
  void SetOnRecordsViewTreeNodeCollapsed(TRecordsViewTreeNodeExpandedEventVx V) { FOnRecordsViewTreeNodeCollapsed = std::move(V); }

  void Loaded() override;

 protected:
  // The record tree's notifications: whether Node may change its expanded
  // state, and what follows a change.
  bool TreeViewNodeExpanding(TBaseTreeNodeVx* Node);
  void TreeViewNodeExpanded(TBaseTreeNodeVx* Node);

 private:
  friend class TMemTableTreeListVx;
  void BindTreeList();
  // A record being inserted starts with the tree's defaults for its node,
  // which its node takes when the record is posted.
  void InitNewTreeNodeState(TMTRecBuf* B) const;
  void ApplyNewTreeNodeState(const TMTRecBuf* B, TMemoryRecordVx* Rec);
  TMemRecTreeNodeVx* TreeNodeOfBuf(const TMTRecBuf* B) const;
  TMemRecTreeNodeVx* ActiveTreeNode(TMTRecBuf*& B) const;
  void ResyncAfterTreeChange(bool Scroll);
  std::unique_ptr<TMemTableTreeListVx> FTreeList;
  TMTTreeNodeExpandingEventVx FOnTreeNodeExpanding;
  TRecordsViewTreeNodeExpandingEventVx FOnRecordsViewTreeNodeExpanding;
  TRecordsViewTreeNodeExpandedEventVx FOnRecordsViewTreeNodeExpanded;
  TRecordsViewTreeNodeExpandedEventVx FOnRecordsViewTreeNodeCollapsed;

  // -------------------------------------------------------------------------
  // Grid services
 public:
  // The stored record of the current row (of the row being read during
  // instant reading), its view node; both raise the inactive error on a closed table.
  TMemoryRecordVx* Rec() const { return GetRec(); }
  TMemoryRecordVx* GetRec() const;
  TObject* GetRecObject() override { return GetRec(); }
  TMemRecViewVx* RecView() const { return GetRecView(); }
  TMemRecViewVx* GetRecView() const;
  // Moves the cursor to Rec when it is a view row; False (nothing moves) otherwise.
  bool SetToRec(TMemoryRecordVx* Rec);
  bool SetToRec(TObject* Rec) override;
  bool GotoRec(TMemoryRecordVx* Rec) { return SetToRec(Rec); }

  // Grid rows: the view rows, plus the row of a record being inserted,
  // shown at the cursor's row.
  Integer ViewRecordIndexToViewRowNum(Integer Index) const;
  Integer InstantReadRowCount() override;
  Integer GetInstantReadCurRowNum() override;
  Integer InstantReadCurRow() { return GetInstantReadCurRowNum(); }
  Integer InstantReadIndexOfBookmark(const TBookmark& Bookmark) override { return IndexOfBookmark(Bookmark); }
  bool BookmarkInVisibleView(const TBookmark& Bookmark) override {
    return static_cast<const TCustomMemTableVx*>(this)->BookmarkInVisibleView(Bookmark);
  }

  // View events for the registered receivers (IMTEventReceiverVx); held
  // back while controls are disabled (several collapse into one complete change).
  virtual void MTViewDataEvent(Integer RowNum, TMTViewEventTypeVx Event, Integer OldRowNum);
  void DataEvent(TDataEvent Event, NativeInt Info) override;
  // Receivers get the events in registration order; a component leaves the
  // list when it is destroyed.
  void RegisterEventReceiver(TPersistent* AReceiver) override;
  void UnregisterEventReceiver(TPersistent* AReceiver) override;
  Integer EventReceiverCount() const;
  void MTDisableControls() override { DisableControls(); }
  void MTEnableControls(bool ForceUpdateState) override;

  // Sum, count, average, minimum and maximum of the stored values of
  // FieldName over the rows from FromBM to ToBM (first and last row for empty
  // bookmarks); Null values are left out, texts only counted.
  void GetAggregatedValuesForRange(const TBookmark& FromBM, const TBookmark& ToBM, const String& FieldName,
                                   TAggrResultArr& ResultArr, TAggrFunctionsVx AggrFuncs) override;
  bool AggregatesActive() const;
  void SetAggregatesActive(bool Value);
  void ResetAggField(TField* Field) override;
  void UpdateIndexDefs() override;
  Variant GetAggregateValue(TField* Field) const override;

  bool IsInOperatorSupported() override { return true; }
  String GetLikeWildcardForOneCharacter() override { return "_"; }
  String GetLikeWildcardForSeveralCharacters() override { return "%"; }
  bool ResetExtraFilter(TObject* FilterItem, const String& Filter, TFilterRecordEvent FilterProc) override;
  // Copies Value's items into the table's own extra filters.
  void SetExtraFilters(TMemTableFiltersVx* Value) { FExtraFilters->Assign(Value); }
  bool RevokeExtraFilter(TObject* FilterItem) override;

  // Asks every view of the store for Count more records (0 when closed).
  Integer FetchRecords(Integer Count) override;

 private:
  friend class TMTEventReceiversVx;
  void SendViewEvent(Integer RowNum, TMTViewEventTypeVx Event, Integer OldRowNum);
  bool FStateInsert = false;
  Integer FStateInsertRowNum = -1;
  std::unique_ptr<TMTEventReceiversVx> FEventReceivers;
  Integer FMTViewDataEventInactiveCount = 0;
  Integer FInactiveEventRowNum = -1;
  TMTViewEventTypeVx FInactiveEvent = mtViewDataChangedVx;
  Integer FInactiveEventOldRowNum = -1;
  bool FOldActive = false;
  // ---------------------------------------------------------------------
  // Loading and saving, master-detail, moving records and value lists
 public:
  // Copies Source's records (and with lmCopy or lmCopyStructureOnly its
  // structure); RecordCount 0 or less copies every record from the first,
  // above 0 that many from Source's current record. Answers the count.
  Integer LoadFromDataSet(TDataSet* Source, Integer RecordCount, TLoadMode Mode, bool UseCachedUpdates);
  Integer DefaultLoadFromDataSet(TDataSet* Source, Integer RecordCount, TLoadMode Mode, bool UseCachedUpdates);
  // The same from another in-memory table, value by value.
  Integer LoadFromMemTableVx(TCustomMemTableVx* Source, Integer RecordCount, TLoadMode Mode,
                             TMemTableLoadOptionsVx LoadOptions);
  // Appends the table's records to Dest; answers the count.
  Integer SaveToDataSet(TDataSet* Dest, Integer RecordCount);
  // The record store's component stream, structure and records.
  void SaveToStream(TStream* Stream, TDfmStreamFormatVx Format = dfmBinaryVx);
  // Reads a stream written by SaveToStream. A stream that does not read
  // leaves the table, its structure, records and Active as they were.
  void LoadFromStream(TStream* Stream);
  // Readers of FileName see the old file or the new one, never a part.
  void SaveToFile(const String& FileName, TDfmStreamFormatVx Format = dfmBinaryVx);
  void LoadFromFile(const String& FileName);
  // Builds the store from the persistent fields (or the field definitions) and opens.
  void CreateDataSet();
  // Builds FieldDefs from the persistent fields; only when FieldDefs is empty.
  void InitFieldDefsFromFields();
  // Shows the record store of another table instead of the own one.
  TCustomMemTableVx* ExternalMemData() const { return FExternalMemData; }
  void SetExternalMemData(TCustomMemTableVx* Value);
  // The store whose records the table shows: the external table's or the own.
  TMemTableDataVx* ShownMemTableData() const;
  const String& AutoIncrementFieldName() const { return FAutoIncrementFieldName; }
  bool StoreDefs() const { return FStoreDefs; }
  void SetStoreDefs(bool Value) { FStoreDefs = Value; }
  void SetFieldDefs(TFieldDefs* Value);
  void SetIndexDefs(TIndexDefs* Value);
  void DefChanged(TObject* Sender) override;
  const std::vector<Integer>& CalcFieldIndexes() const { return FCalcFieldIndexes; }
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;
  TFieldClass GetFieldClass(TFieldType FieldType) const override;
  void SetActive(bool Value) override;
  bool InLoaded() const { return FInLoaded; }

  // Master-detail
  TDataSource* MasterSource() const;
  void SetMasterSource(TDataSource* Value);
  String MasterFields() const;
  void SetMasterFields(const String& Value);
  const String& DetailFields() const { return FDetailFields; }
  void SetDetailFields(const String& Value);
  TMasterDetailSideVx MasterDetailSide() const { return FMasterDetailSide; }
  void SetMasterDetailSide(TMasterDetailSideVx Value);
  // The master source: the data source the table is linked to.
  TDataSource* DataSource() const override { return MasterSource(); }
  TDataSource* GetDataSource() const { return MasterSource(); }
  TMasterDataLinkVx* MasterDataLink() const { return FMasterDataLink.get(); }
  bool DetailMode() const { return FDetailMode; }
  const Variant& MasterValues() const { return FMasterValues; }
  TSortedVarlistVx* MasterValList() const { return FMasterValList.get(); }
  void SetParamsFromCursor();

  // Moving records. Rows are view rows; TreeLevel is the level a moved
  // tree node is to have (1 for top level). CheckOnly answers whether the
  // drop is allowed and changes nothing.
  bool MoveRecords(TBMListVx* BookmarkList, Integer ToRecNo, Integer TreeLevel, bool CheckOnly) override;
  bool MoveRecord(Integer FromIndex, Integer ToIndex, Integer TreeLevel, bool CheckOnly);
  const TRecordsViewCheckMoveNodeEventVx& OnRecordsViewCheckMoveNode() const { return FOnRecordsViewCheckMoveNode; }
  void SetOnRecordsViewCheckMoveNode(TRecordsViewCheckMoveNodeEventVx Value) {
    FOnRecordsViewCheckMoveNode = std::move(Value);
  }

  // Value lists and object values
  // The distinct texts of a field, or null when the table has no such field;
  // the caller holds the only reference.
  TInterfacePtr<IMemTableDataFieldValueListVx> GetFieldValueList(const String& FieldName) override;
  virtual bool GetFieldDataAsObject(TField* Field, TObject*& Value) const;
  virtual void SetFieldDataAsObject(TField* Field, TObject* Value);

 protected:
  void ReadState(TReader* Reader) override;
  // The external table is going: the table closes and shows its own store.
  void ExternalMemDataRemoved();
  void CreateComponent(TReader* Reader, TClass ComponentClass, TComponent*& Component);
  void AncestorNotFound(TReader* Reader, const String& ComponentName, TClass ComponentClass, TComponent*& Component);
  void SetExtraStructParams();
  void BindCalFields();
  void UpdateDetailMode(bool Refresh);
  void MasterChange(TObject* Sender);
  void RefreshParams();
  // The candidates a store index found for the master values, while a full
  // filter pass runs; null otherwise.
  const TMemRecViewListVx* GetPrefilteredList();
  // The master's current key values.
  Variant MasterKeyValues() const;
  // Whether Rec's detail fields equal the master's values.
  bool IsDetailRecord(TMemoryRecordVx* Rec) const;
  // Fills the candidate list from a store index on exactly DetailFields.
  void PrepareDetailCandidates();

 private:
  void DoDeferredOpen();
  // Places Source beside Target (after it, Before it) under Target's parent.
  bool InsertBesideNode(TMemRecTreeNodeVx* Source, TMemRecTreeNodeVx* Target, bool After, bool CheckOnly);
  bool InsertChildNode(TMemRecTreeNodeVx* Source, TMemRecTreeNodeVx* Parent, bool CheckOnly);
  void SetRecordParent(TMemoryRecordVx* Rec, const Variant& NewParent);
  TMemoryRecordVx* CurrentMemRec() const;

  TCustomMemTableVx* FExternalMemData = nullptr;
  String FAutoIncrementFieldName;
  bool FStoreDefs = false;
  std::vector<Integer> FCalcFieldIndexes;
  bool FHasCalcOrLookupFields = false;
  bool FInLoaded = false;
  // The hidden window that receives the deferred open at design time.
  HWND FDeferredOpenWnd = nullptr;
  std::unique_ptr<TMasterDataLinkVx> FMasterDataLink;
  TMasterDetailSideVx FMasterDetailSide = mdsOnSelfVx;
  String FDetailFields;
  std::vector<TField*> FDetailFieldList;
  bool FDetailMode = false;
  Variant FMasterValues;
  std::unique_ptr<TSortedVarlistVx> FMasterValList;
  // The records the index found (records-list order), their view nodes and
  // a set for the membership test.
  std::vector<TMemoryRecordVx*> FDetailRecs;
  std::unordered_set<const TMemoryRecordVx*> FDetailRecSet;
  TMemRecViewListVx FDetailRecList;
  bool FDetailRecListActive = false;
  TRecordsViewCheckMoveNodeEventVx FOnRecordsViewCheckMoveNode;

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
  void RefreshRecord();
  void RevertRecord();
  TUpdateStatus UpdateStatus() const override;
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
  // A new open table with this one's field definitions and cached updates
  // on, for the changes a driver collects; the caller owns it.
  std::unique_ptr<TCustomMemTableVx> CreateDeltaDataSet();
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
  void RestoreStore(TMemoryStream& Old, bool WasActive, Integer OldRecNo) noexcept;
  TDataDriverVx* FDataDriver = nullptr;
  TDataSet* FDataSetReader = nullptr;
  std::unique_ptr<TParams> FParams = std::make_unique<TParams>();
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

// ---------------------------------------------------------------------------
// Tree view mode

// The tree settings of a table (its TreeList): records hang under the
// record whose KeyFieldName value their RefParentFieldName holds. The
// values live in the table's records view and record tree; Active read
// while a form loads is the stored value, applied when loading ends.
class TMemTableTreeListVx : public TPersistent {
  VX_CLASS(TMemTableTreeListVx, TPersistent)
 public:
  explicit TMemTableTreeListVx(TCustomMemTableVx* AMemTable);

  TCustomMemTableVx* MemTable() const { return FMemTable; }
  bool Active() const;
  void SetActive(bool Value);
  const String& KeyFieldName() const;
  void SetKeyFieldName(const String& Value);
  const String& RefParentFieldName() const;
  void SetRefParentFieldName(const String& Value);
  bool DefaultNodeExpanded() const;
  void SetDefaultNodeExpanded(bool Value);
  bool DefaultNodeHasChildren() const;
  void SetDefaultNodeHasChildren(bool Value);
  bool FullBuildCheck() const;
  void SetFullBuildCheck(bool Value);
  bool FilterNodeIfParentVisible() const;
  void SetFilterNodeIfParentVisible(bool Value);

  void FullCollapse();
  void FullExpand();
  // Searches every node that passes the filter, collapsed or not, in tree
  // order; the found node and its ancestors are expanded and it becomes the
  // current record.
  bool Locate(const String& KeyFields, const Variant& KeyValues, TLocateOptions Options);

  void Assign(TPersistent* Source) override;

 protected:
  TPersistent* GetOwner() override;

 private:
  friend class TCustomMemTableVx;
  void ExpandAll(bool Expand);
  TMemoryTreeListVx* Tree() const;
  TCustomMemTableVx* FMemTable;
  bool FLoadingActive = false;
};

// ---------------------------------------------------------------------------
// Grid services

// The view-event receivers of a table in registration order. A component
// receiver is dropped from the list when it is destroyed (free notification).
class TMTEventReceiversVx : public TComponent {
  VX_CLASS(TMTEventReceiversVx, TComponent)
 public:
  TMTEventReceiversVx() : TComponent(nullptr) {}
  void Add(TPersistent* AReceiver);
  void Remove(TPersistent* AReceiver);
  Integer Count() const { return static_cast<Integer>(FList.size()); }
  TPersistent* Items(Integer Index) const { return FList[static_cast<std::size_t>(Index)]; }
  bool Contains(const TPersistent* AReceiver) const;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  std::vector<TPersistent*> FList;
};

// ---------------------------------------------------------------------------
// Loading and saving, master-detail, moving records and value lists: classes

// Copies Source's current record into Dest's (which must be editing) by
// field name, for every data field of Dest.
void AssignRecord(TDataSet* Source, TDataSet* Dest);

// The detail table's link to its master. A change of a field that is not
// a key field does not reach the detail; a link without key fields (the
// driver's parameters select the detail) still reports master moves.
class TMasterDataLinkVx : public TMasterDataLink {
  VX_CLASS(TMasterDataLinkVx, TMasterDataLink)
 public:
  explicit TMasterDataLinkVx(TDataSet* ADataSet) : TMasterDataLink(ADataSet) {}

 protected:
  void ActiveChanged() override;
  void LayoutChanged() override { ActiveChanged(); }
  void RecordChanged(TField* Field) override;
};

// One value of a TSortedVarlistVx.
class TSortedVarItemVx : public TObject {
  VX_CLASS(TSortedVarItemVx, TObject)
 public:
  explicit TSortedVarItemVx(const Variant& NewValue) : Value(NewValue) {}
  Variant Value;
};

// Values kept in ascending order (binary search); equal values may repeat.
// Owns its items.
class TSortedVarlistVx : public TObject {
  VX_CLASS(TSortedVarlistVx, TObject)
 public:
  TSortedVarlistVx() = default;
  ~TSortedVarlistVx() override;

  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TSortedVarItemVx* Items(Integer Index) const { return FItems.at(static_cast<std::size_t>(Index)).get(); }
  // Index gets the position of a match or where Value would go. Values
  // that cannot be ordered against an item raise an Exception.
  bool FindValueIndex(const Variant& Value, Integer& Index) const;
  bool VarInList(const Variant& Value) const;
  // Takes AObject; it goes before an equal value. Answers its position.
  Integer Add(std::unique_ptr<TSortedVarItemVx> AObject);
  // Index is ignored: the item goes to its sorted position.
  void Insert(Integer Index, std::unique_ptr<TSortedVarItemVx> AObject);
  void Clear() { FItems.clear(); }

 private:
  std::vector<std::unique_ptr<TSortedVarItemVx>> FItems;
};

// The distinct texts of one field of a record store (or of a records
// view), rebuilt after any change of the data.
class TMemTableDataFieldValueListVx : public TInterfacedObject, public IMemTableDataFieldValueListVx {
  VX_CLASS(TMemTableDataFieldValueListVx, TInterfacedObject)
 public:
  explicit TMemTableDataFieldValueListVx(TDataSet* ADataSet);
  ~TMemTableDataFieldValueListVx() override;

  TStrings* GetValues() override;
  TStrings* Values() { return GetValues(); }
  // A filter text that does not parse raises and leaves the list as it was.
  void SetFilter(const String& Filter) override;
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& Value);
  // A record store or a records view.
  TComponent* DataObject() const;
  void SetDataObject(TComponent* Value);
  bool DataObsoleted() const { return FDataObsoleted; }
  Cardinal ValuesVersion() override;

  virtual void RecordListChanged();

 protected:
  void MTDataEvent(TMemoryRecordVx* Rec, Integer Index, TRecordsListNotification Action);
  void RefreshValues();

 private:
  void RefreshFromStore(TMemTableDataVx* Store);
  void RefreshFromView(TRecordsViewVx* View);
  // The distinct texts of a string field, in the list's order.
  void AddTexts(TRecordsListVx* List, Integer FieldIndex);
  // The fast path for numbers and dates: each passing record's value read
  // once and sorted by its number. False, with nothing added, when a value
  // is not a plain number of the type of the others: the key index orders
  // them then.
  bool AddPlainNumbers(TRecordsListVx* List, Integer FieldIndex);
  bool PassesFilter(TMemoryRecordVx* Rec);

  bool FDataObsoleted = true;
  Cardinal FVersion = 0;
  // Cleared when the data set is freed (the list may outlive its table).
  TDataSet* FDataSet;
  std::unique_ptr<TComponent> FDataSetWatch;
  String FFieldName;
  String FFilter;
  std::unique_ptr<TDataSetExprParserVx> FFilterExpr;
  std::unique_ptr<TRecordsListNotificatorVx> FNotificator;
  std::unique_ptr<TStringList> FValues;
};

// The field types whose stored values a value list can show as text.
bool FieldTypeSupportedAsStrVx(TFieldType T);

// A field over an object-reference column of an in-memory table. It never
// owns the object it shows.
class TRefObjectField : public TField {
  VX_CLASS(TRefObjectField, TField)
 public:
  explicit TRefObjectField(TComponent* AOwner);
  TObject* Value() const;
  void SetValue(TObject* Value);

 protected:
  void CheckTypeSize(Integer) const override {}
  Variant GetAsVariant() const override;
  // Only a Variant made by RefObjectToVariant is accepted; any other raises
  // the interface-cast error and changes nothing.
  void SetVarValue(const Variant& Value) override;

 private:
  TCustomMemTableVx* MemTable() const;
};

// A string field whose calculated value may change outside edit mode.
class TMTStringFieldVx : public TStringField, public ICalcFieldVx {
  VX_CLASS(TMTStringFieldVx, TStringField)
 public:
  explicit TMTStringFieldVx(TComponent* AOwner) : TStringField(AOwner) {}
  bool CanModifyWithoutEditMode() override;
  void Clear() override;

 protected:
  bool WritableOutsideEditing() override { return CanModifyWithoutEditMode(); }
};

}  // namespace vx
