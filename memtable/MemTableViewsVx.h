#pragma once
// Records views: the window of an in-memory data set onto its record store.
//
// A view listens to the record store's notifications and keeps two lists of
// view nodes, one node per record: the sorted list (every record, in
// records-list order or, once sorted, in sort order) and the memory view list
// (the records that pass the view's filters, always in comparison order;
// view index i is position i there). Each change is applied incrementally
// (binary insertion) and passed on as at most one notification of the view,
// with view positions, to the view's own listeners. A view that neither
// sorts nor leaves a record out keeps no node per record (see the shallow
// state below) until it has to.
//
// Ownership: the view owns its nodes through the sorted list (a shallow view
// through its map of the nodes asked for); the memory view list holds the
// same node objects and never frees them. Nothing outside the view may keep
// a node pointer across a notification.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/MemTreeVx.h"
#include "memtable/MemTableDataVx.h"
#include "platform/db/ExprParser.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/Types.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TDataSet;
class TRecordsViewVx;

inline constexpr const char* SPostNotifyInfoDefinedVx = "PostNotifyInfo already defined";
inline constexpr const char* SCompareRecordsUnassignedVx = "TRecordsViewVx: OnCompareRecords is not assigned";
inline constexpr const char* SRecordNumberOutOfRangeVx = "TRecordsViewVx: record number out of range";

using TUpdateStatusSetVx = TSet<TUpdateStatus, 8>;

// A view node over one record. It knows its record, its view, its place in
// the sorted list and in the memory view list (both renumbered lazily) and
// the lookup values the data set computes for it. A sorted or filtered view
// holds one per record, so a node holds only its record and its two
// positions: the view is found from the node's storage block, the lookup
// values are kept by the view and made when first written. Nodes are made by
// their view only, in a table with one slot per record number, so that a
// node keeps its address while its record stays in the list; a view that
// shows its records list as it is makes them only for the records asked for
// (see TRecordsViewVx).
class TMemRecViewVx {
 public:
  TMemRecViewVx(const TMemRecViewVx&) = delete;
  TMemRecViewVx& operator=(const TMemRecViewVx&) = delete;

  TMemoryRecordVx* Rec() const { return FRec; }
  TRecordsViewVx* RecordsView() const;
  // The position in the sorted list; renumbers the list first when obsolete.
  Integer InSortedListIndex() const;
  std::vector<Variant>& LookupBuffer();
  // Empty while nothing was written.
  const std::vector<Variant>& LookupBuffer() const;

 private:
  friend class TRecordsViewVx;
  TMemRecViewVx(TMemoryRecordVx* ARec, Integer ASortedIndex) : FRec(ARec), FInSortedListIndex(ASortedIndex) {}
  ~TMemRecViewVx() = default;
  // Null in a free slot of the view's node table.
  TMemoryRecordVx* FRec;
  Integer FInSortedListIndex;
  // Position in the memory view list; -1 outside it. Valid only below the
  // view's renumbering mark.
  Integer FViewPos = -1;
};

using TMemRecViewListVx = std::vector<TMemRecViewVx*>;

// Node is the tree node under test in tree mode, null otherwise.
using TRecordsViewFilterEventVx = std::function<bool(TMemoryRecordVx* Rec, TBaseTreeNodeVx* Node)>;
// A smaller list of the view's own nodes to filter instead of the sorted list; null for none.
using TGetPrefilteredListEventVx = std::function<const TMemRecViewListVx*()>;
// The filter's decision for one pass over many records (a refill of the
// view), as OnFilterRecord decides with no tree node. What stays the same
// for the whole pass (which filters apply) is settled once, when it is made.
using TRecordsViewFilterPassVx = std::function<bool(TMemoryRecordVx* Rec)>;
// The decision for the pass about to run; an empty one lets every record through.
using TGetFilterPassEventVx = std::function<TRecordsViewFilterPassVx()>;
// The same decision for a block of records at once (the records of a few
// hundred records-list positions that the status filter lets through, in
// list order): Keep[I] tells whether Recs[I] passes. For a host that
// decides faster many at a time than one by one; it must decide as its
// pass of single records would, since records asked for outside a block go
// to that one.
using TRecordsViewBlockFilterPassVx = std::function<void(TMemoryRecordVx* const* Recs, std::size_t Count, bool* Keep)>;
// The block decision for the pass about to run, asked for after the single
// one; an empty one leaves every record to the single one.
using TGetBlockFilterPassEventVx = std::function<TRecordsViewBlockFilterPassVx()>;
// The same decision for a run of records-list positions: Keep[I] tells
// whether the record at position From + I passes, for each I whose Ask[I]
// is set (a record there that the status filter lets through; the others
// are not to be decided). For a host that reads the list's typed columns
// (TRecordsListVx::Columns) instead of the records; it must decide as its
// pass of single records would.
using TRecordsViewRangeFilterPassVx =
    std::function<void(std::size_t From, std::size_t Count, const bool* Ask, bool* Keep)>;
// The range decision for the pass about to run, asked for after the single
// one and preferred to the block one; an empty one leaves the blocks to it.
using TGetRangeFilterPassEventVx = std::function<TRecordsViewRangeFilterPassVx()>;
using TRecordsListCalcLookupBufferEventVx = std::function<void(TMemoryRecordVx* Item, TMemRecViewVx* RecView)>;
// An order-by object for a sort text; the caller frees it.
using TParseOrderByStrEventVx = std::function<std::unique_ptr<TObject>(const String& OrderByStr)>;

// The view's parsed sort order: field names resolve against the record
// store's structure, and each item keeps that index as MTFieldIndex.
class TRecordsViewOrderByList : public TOrderByList {
  VX_CLASS(TRecordsViewOrderByList, TOrderByList)
 public:
  explicit TRecordsViewOrderByList(TRecordsViewVx* ARecordsView) : FRecordsView(ARecordsView) {}
  TRecordsViewVx* RecordsView() const { return FRecordsView; }
  Integer FindFieldIndex(const String& FieldName) override;
  void AssignFieldIndex(TOrderByItemVx* Item, Integer FieldIndex) override;

 private:
  TRecordsViewVx* FRecordsView;
};


// ---------------------------------------------------------------------------
// Record tree

class TMemoryTreeListVx;
class TMTAggregatesVx;

// A node of the record tree: its Data is its record.
class TMemRecTreeNodeVx : public TBaseTreeNodeVx {
  VX_CLASS(TMemRecTreeNodeVx, TBaseTreeNodeVx)
 public:
  TMemRecTreeNodeVx() = default;
  ~TMemRecTreeNodeVx() override;
  // The record the node was made for (its Data); a pointer only, which may
  // outlive the record while the records list is being cleared.
  TMemoryRecordVx* Rec() const { return FRec; }
  // Position in the tree's flat (pre-order) list; current after the lists are rebuilt.
  Integer InSortedListIndex() const { return FInSortedListIndex; }
  // Position among the visible expanded nodes; -1 when not shown.
  Integer VisibleExpandedIndex() const { return FVisibleExpandedIndex; }
  // Sorts the direct children by a sort text, through the view's
  // OnParseOrderByStr and OnCompareTreeNode; nothing without the former.
  void SortByFields(const String& SortByStr);
  // A node can be marked as having children before any arrive (children
  // loaded on expanding); the mark answers only while it has none, after
  // that its real children do. New nodes get the tree's DefaultNodeHasChildren.
  bool NodeHasChildren() const { return Count() > 0 || FHasChildrenMark; }
  void SetNodeHasChildren(bool Value) { FHasChildrenMark = Value; }
  // Whether some child is visible, or the mark of a node without children.
  bool NodeHasVisibleChildren() { return Count() > 0 ? HasVisibleChildren() : FHasChildrenMark; }
  void SetNodeHasVisibleChildren(bool Value) { FHasChildrenMark = Value; }

 private:
  friend class TMemoryTreeListVx;
  TMemoryRecordVx* FRec = nullptr;
  Integer FInSortedListIndex = -1;
  Integer FVisibleExpandedIndex = -1;
  bool FHasChildrenMark = false;
};

// The record tree of a view in tree mode: each record's node hangs under the
// node of the record whose key fields equal its parent-reference fields; a
// record whose parent is missing is a root. It owns its nodes through its
// root and keeps three flat lists (visible expanded, visible, all), rebuilt
// lazily once per batch of changes.
//
// Finding a parent costs nothing when records arrive depth-first (the
// inserted-node stack) and one binary search with an active key index over
// the key fields; without such an index every added record costs one
// depth-first search of the tree.
class TMemoryTreeListVx : public TTreeListVx {
  VX_CLASS(TMemoryTreeListVx, TTreeListVx)
 public:
  explicit TMemoryTreeListVx(TRecordsViewVx* ARecordsView);
  ~TMemoryTreeListVx() override;

  TRecordsViewVx* RecordsView() const { return FRecordsView; }
  bool FullBuildCheck() const { return FFullBuildCheck; }
  void SetFullBuildCheck(bool Value) { FFullBuildCheck = Value; }
  bool DefaultNodeExpanded() const { return FDefaultNodeExpanded; }
  void SetDefaultNodeExpanded(bool Value) { FDefaultNodeExpanded = Value; }
  // The children mark of nodes made from now on (see TMemRecTreeNodeVx).
  bool DefaultNodeHasChildren() const { return FDefaultNodeHasChildren; }
  void SetDefaultNodeHasChildren(bool Value) { FDefaultNodeHasChildren = Value; }
  bool FilterNodeIfParentVisible() const { return FFilterNodeIfParentVisible; }
  void SetFilterNodeIfParentVisible(bool Value) { FFilterNodeIfParentVisible = Value; }

  // The flat lists; reading them rebuilds them when out of date.
  const std::vector<TMemRecTreeNodeVx*>& VisibleExpandedItems();
  const std::vector<TMemRecTreeNodeVx*>& VisibleItems();
  const std::vector<TMemRecTreeNodeVx*>& FlatListItems();
  // Null outside the list.
  TMemRecTreeNodeVx* VisibleExpandedItem(Integer Index);
  TMemRecTreeNodeVx* VisibleItem(Integer Index);
  TMemRecTreeNodeVx* FlatListItem(Integer Index);
  bool VisibleItemsObsolete() const { return FVisibleItemsObsolete; }
  void VisibleItemsBecomeObsolete() { FVisibleItemsObsolete = true; }
  void BuildVisibleItems();

  TMemRecTreeNodeVx* NodeOfRec(const TMemoryRecordVx* Rec) const;
  TMemRecTreeNodeVx* AddChildAtKey(const String& Name, const String& KeyFieldNames,
                                   const String& ParentFieldNames, TMemoryRecordVx* Rec);
  TBaseTreeNodeVx* GetParentNodeAtKey(TBaseTreeNodeVx* StartNode, TMemoryRecordVx* Rec);
  TBaseTreeNodeVx* GetParentNodeForRefValue(const Variant& RefValue);
  // Whether RefValue (the record's own parent reference when unassigned)
  // would make the record its own ancestor.
  bool CheckReferenceLoop(TMemoryRecordVx* Rec, const Variant& NewRefValue);
  // Moves the node under the parent its record now names; returns that parent.
  TBaseTreeNodeVx* UpdateParent(TMemRecTreeNodeVx* Node, TMemoryRecordVx* Rec);
  // The position a record's node takes among ParentNode's children (-1: at the end).
  Integer GetIndexForNode(TMemoryRecordVx* Rec, TBaseTreeNodeVx* ParentNode);
  void GetRecordsList(std::vector<TMemoryRecordVx*>& List, TBaseTreeNodeVx* Node, bool ARecurse) const;
  void UpdateNodeState(TBaseTreeNodeVx* Node, bool IsUpdateParent);
  void UpdateNodesState(TBaseTreeNodeVx* Parent);
  virtual void SetChieldVisibleForVisibleParents(TBaseTreeNodeVx* Node);
  void SetChieldsVisible(TBaseTreeNodeVx* Node, bool Visible, bool Recurse);
  const std::vector<TBaseTreeNodeVx*>& InsertedNodes() const { return FInsertedNodes; }

  const String& SortOrder() const { return FSortOrder; }
  void SetSortOrder(const String& Value);
  virtual void Resort();
  void SortData(const TCompareNodesVx& Compare, TObject* ParamSort, bool ARecurse) override;
  Integer CompareTreeNodes(TBaseTreeNodeVx* Node1, TBaseTreeNodeVx* Node2, TObject* ParamSort) override;
  // Gives a new node its expanded state and children mark the way the tree
  // does itself: without asking or telling anyone.
  void InitNodeState(TMemRecTreeNodeVx* Node, bool Expanded, bool HasChildren);
  // The state the tree gives new nodes itself is neither asked for nor reported.
  bool ExpandedChanging(TBaseTreeNodeVx* Node) override;
  void ExpandedChanged(TBaseTreeNodeVx* Node) override;
  void ClearTree();

 protected:
  void TreeChanged(TBaseTreeNodeVx* Node, TTreeListNotificationVx Operation, Integer OldIndex,
                   TBaseTreeNodeVx* OldParent) override;

 private:
  friend class TMemRecTreeNodeVx;
  void NodeDestroying(TMemRecTreeNodeVx* Node);
  Variant KeyOf(const TMemoryRecordVx* Rec) const;
  Variant ParentRefOf(const TMemoryRecordVx* Rec) const;
  // The active index over exactly these fields, or null.
  TMTIndexVx* IndexFor(const TIntArray& Fields, const String& Names) const;
  TMemRecTreeNodeVx* NodeOfIndexedKey(TMTIndexVx* Index, const Variant& Key) const;
  TBaseTreeNodeVx* FindKeyDepthFirst(TBaseTreeNodeVx* StartNode, const Variant& Key) const;
  void CollectChildNodesForKey(TBaseTreeNodeVx* StartNode, const Variant& Key, const TMemRecTreeNodeVx* Own,
                               std::vector<TMemRecTreeNodeVx*>& List) const;
  void PlaceNode(TMemRecTreeNodeVx* Node, TBaseTreeNodeVx* Parent);
  Integer CompareRecs(TMemoryRecordVx* A, TMemoryRecordVx* B) const;

  TRecordsViewVx* FRecordsView;
  bool FFullBuildCheck = false;
  bool FDefaultNodeExpanded = false;
  bool FDefaultNodeHasChildren = false;
  bool FFilterNodeIfParentVisible = true;
  bool FLockUpdate = false;
  bool FVisibleItemsObsolete = false;
  std::vector<TBaseTreeNodeVx*> FInsertedNodes;
  std::vector<TMemRecTreeNodeVx*> FVisibleExpandedItems;
  std::vector<TMemRecTreeNodeVx*> FVisibleItemsList;
  std::vector<TMemRecTreeNodeVx*> FFlatListItems;
  std::unordered_map<const TMemoryRecordVx*, TMemRecTreeNodeVx*> FNodeOfRec;
  String FSortOrder;
  std::unique_ptr<TRecordsViewOrderByList> FOrderByList;
};

inline TRecordsRangeVx RecordsRangeVx(Integer LowIndex, Integer HighIndex) { return {LowIndex, HighIndex}; }

// The filtered, sorted view of a record store (see the file comment). Other
// listeners may attach to a view (SetDataObject) and then receive its
// notifications, with view positions.
class TRecordsViewVx : public TRecordsListNotificatorVx, public IRecordsListNotificatorHostVx {
  VX_CLASS(TRecordsViewVx, TRecordsListNotificatorVx)
 public:
  explicit TRecordsViewVx(TDataSet* ADataSet);
  ~TRecordsViewVx() override;

  TDataSet* DataSet() const { return FDataSet; }
  TRecordsListVx* RecordsList() const;

  // Reading by view index. In flat mode an index outside the list raises
  // EListError; in tree mode it gives no node (a null record). The value
  // and record operations below raise EListError for such an index in both.
  Integer Count() const;
  Integer ViewItemsCount() const { return Count(); }
  Integer AccountableItemsCount() const;
  TMemoryRecordVx* Rec(Integer Index) const;
  TMemoryRecordVx* ViewRecord(Integer Index) const { return Rec(Index); }
  TMemoryRecordVx* AccountableRecord(Integer Index) const;
  // In tree mode the flat node of the record that the tree shows there.
  TMemRecViewVx* RecordView(Integer Index) const;
  TMemRecViewVx* SortedListItem(Integer Index) const;
  Integer SortedListItemCount() const;
  Variant Value(Integer RecNo, Integer ValNo) const;
  void SetValue(Integer RecNo, Integer ValNo, const Variant& V);
  const TRecDataValues& OldRecVals(Integer Index) const;
  // The view index of a record, or -1.
  Integer IndexOfRec(const TMemoryRecordVx* ARec) const;
  Integer IndexOfSortedListRec(const TMemoryRecordVx* ARec) const;
  // Builds every node first (see the view's shallow state). The view keeps
  // its lists as node numbers; this is a copy of the memory view list as
  // nodes, made anew by each call.
  const TMemRecViewListVx& MemoryViewList() const;

  // Changes through the view go to the records list, whose notifications
  // then update the view.
  std::unique_ptr<TMemoryRecordVx> NewRecord();
  Integer AddRecord(std::unique_ptr<TMemoryRecordVx>&& ARec);
  // Before the record at view index Index; at position 0 when the view is empty.
  void InsertRecord(Integer Index, std::unique_ptr<TMemoryRecordVx>&& ARec);
  void DeleteRecord(Integer Index);
  // Rec[Index] := ARec: the record shown at Index is replaced in the records
  // list by ARec and handed back (see TRecordsListVx::SetRec).
  std::unique_ptr<TMemoryRecordVx> SetRec(Integer Index, std::unique_ptr<TMemoryRecordVx>&& ARec);
  void RevertRecord(Integer Index);
  void RefreshRecord(Integer Index, const TMemoryRecordVx* Source);
  void MergeChangeLog();
  void CancelUpdates();
  bool CachedUpdates() const { return FCachedUpdates; }
  void SetCachedUpdates(bool Value) { FCachedUpdates = Value; }
  void LockCachedUpdates();
  void UnlockCachedUpdates();

  // Sorting.
  const String& SortOrder() const { return FSortOrder; }
  void SetSortOrder(const String& Value);
  bool SortOrderCaseInsensitive() const { return FSortOrderCaseInsensitive; }
  void SetSortOrderCaseInsensitive(bool Value);
  TRecordsViewOrderByList* OrderByList() const { return FOrderByList.get(); }
  const TCompareRecords& OnCompareRecords() const { return FOnCompareRecords; }
  void SetOnCompareRecords(TCompareRecords Value) { FOnCompareRecords = std::move(Value); }
  // Records-list positions without a sort order, OnCompareRecords otherwise.
  Integer CompareRecords(TMemoryRecordVx* Rec1, TMemoryRecordVx* Rec2) const;
  virtual void Resort();
  virtual void ResortList();
  void SortData(const TCompareRecords& Compare, TObject* ParamSort);
  static void QuickSort(TMemRecViewListVx& ViewList, Integer L, Integer R, const TCompareRecords& Compare,
                        TObject* ParamSort);

  // Filtering.
  TUpdateStatusSetVx StatusFilter() const { return FStatusFilter; }
  void SetStatusFilter(TUpdateStatusSetVx Value);
  const TRecordsViewFilterEventVx& OnFilterRecord() const { return FOnFilterRecord; }
  void SetOnFilterRecord(TRecordsViewFilterEventVx Value) { FOnFilterRecord = std::move(Value); }
  const TGetPrefilteredListEventVx& OnGetPrefilteredList() const { return FOnGetPrefilteredList; }
  void SetOnGetPrefilteredList(TGetPrefilteredListEventVx Value) { FOnGetPrefilteredList = std::move(Value); }
  virtual bool FilterRecord(TMemoryRecordVx* ARec, Integer Index, TBaseTreeNodeVx* Node);
  // Where set, FilterRecord decides through the pass it gives, during a
  // refill of the flat lists, instead of OnFilterRecord (the status filter
  // still applies; an override of FilterRecord is asked as ever).
  const TGetFilterPassEventVx& OnGetFilterPass() const { return FOnGetFilterPass; }
  void SetOnGetFilterPass(TGetFilterPassEventVx Value) { FOnGetFilterPass = std::move(Value); }
  const TGetBlockFilterPassEventVx& OnGetBlockFilterPass() const { return FOnGetBlockFilterPass; }
  void SetOnGetBlockFilterPass(TGetBlockFilterPassEventVx Value) { FOnGetBlockFilterPass = std::move(Value); }
  const TGetRangeFilterPassEventVx& OnGetRangeFilterPass() const { return FOnGetRangeFilterPass; }
  void SetOnGetRangeFilterPass(TGetRangeFilterPassEventVx Value) { FOnGetRangeFilterPass = std::move(Value); }
  // Refills both lists; reuses each record's node.
  void RefreshFilteredRecsList(bool NotifyListChanged);
  // Nested; while disabled the view ignores changes and the caller refreshes afterwards.
  // A shallow view, which follows its records list by itself, turns deep first.
  void InstantDisableFilter() {
    Deepen();
    ++FDisableFilterCount;
  }
  void InstantEnableFilter() {
    if (FDisableFilterCount > 0) --FDisableFilterCount;
  }
  bool FilterAborted() const { return FFilterAborted; }
  void SetFilterAborted(bool Value) { FFilterAborted = Value; }
  bool CatchChanged() const { return FCatchChanged; }
  void SetCatchChanged(bool Value) { FCatchChanged = Value; }

  // Tree mode.
  bool ViewAsTreeList() const { return FViewAsTreeList; }
  void SetViewAsTreeList(bool Value);
  const String& TreeViewKeyFieldName() const { return FTreeViewKeyFieldName; }
  void SetTreeViewKeyFieldName(const String& Value);
  const String& TreeViewRefParentFieldName() const { return FTreeViewRefParentFieldName; }
  void SetTreeViewRefParentFieldName(const String& Value);
  const TIntArray& TreeViewKeyFields() const { return FTreeViewKeyFields; }
  const TIntArray& TreeViewRefParentFields() const { return FTreeViewRefParentFields; }
  virtual void UpdateFields();
  void RebuildMemoryTreeList();
  void RefreshFilteredRecsTreeList();
  virtual void ResortTreeList();
  TMemoryTreeListVx* MemoryTreeList() const { return FMemoryTreeList.get(); }
  const TCompareNodesVx& OnCompareTreeNode() const { return FOnCompareTreeNode; }
  void SetOnCompareTreeNode(TCompareNodesVx Value) { FOnCompareTreeNode = std::move(Value); }
  const TParseOrderByStrEventVx& OnParseOrderByStr() const { return FOnParseOrderByStr; }
  void SetOnParseOrderByStr(TParseOrderByStrEventVx Value) { FOnParseOrderByStr = std::move(Value); }
  void StructChanged(TMemTableDataVx* AMemTableData) override;

  // Lookup buffers.
  const TRecordsListCalcLookupBufferEventVx& OnCalcLookupBuffer() const { return FOnCalcLookupBuffer; }
  void SetOnCalcLookupBuffer(TRecordsListCalcLookupBufferEventVx Value) { FOnCalcLookupBuffer = std::move(Value); }
  void UpdateLookupBuffer(TMemRecViewVx* Node);
  void UpdateAllLookupBuffer();

  bool SortedListIndexesObsolete() const { return FSortedListIndexesObsolete; }
  void UpdateSortedListIndexes();

  // Outgoing notifications.
  virtual void Notify(TMemoryRecordVx* ARec, Integer Index, TRecordsListNotification Action);
  virtual void NotifyRecordMoved(TMemoryRecordVx* ARec, Integer OldIndex, Integer NewIndex);
  const TRecordsListNotificatorDataEventVx& OnViewDataEvent() const { return FOnViewDataEvent; }
  void SetOnViewDataEvent(TRecordsListNotificatorDataEventVx Value) { FOnViewDataEvent = std::move(Value); }
  const TRecordsListRecordMovedEventVx& OnViewRecordMovedEvent() const { return FOnViewRecordMovedEvent; }
  void SetOnViewRecordMovedEvent(TRecordsListRecordMovedEventVx Value) { FOnViewRecordMovedEvent = std::move(Value); }
  void AddNotificator(TRecordsListNotificatorVx* Notificator) override;
  void RemoveNotificator(TRecordsListNotificatorVx* Notificator) override;
  Integer NotificatorCount() const { return static_cast<Integer>(FNotificators.size()); }

  void DataEvent(TMemoryRecordVx* ARec, Integer Index, TRecordsListNotification Action) override;
  void RecordMoved(TMemoryRecordVx* ARec, Integer OldIndex, Integer NewIndex) override;

  // The aggregate of one field over the view's records: SUM, COUNT, MIN, MAX
  // or AVG (COUNT with the field "*" counts the records). Null values are
  // left out; MIN, MAX and AVG of no value are Null.
  Variant CalcAggrFieldFunc(const String& FieldName, const String& AggrFuncName) const;
  TMTAggregatesVx* Aggregates() const { return FAggregates.get(); }

  // Where a record goes in List (kept in comparison order); Hint is a
  // position to try first (-1: none).
  Integer SearchNewPos(const TMemRecViewListVx& List, TMemoryRecordVx* ARec, Integer Hint) const;

 protected:
  TDataSet* FDataSet = nullptr;
  Integer FDisableFilterCount = 0;

 private:
  // Rec(Index), raising EListError where it would give no record.
  TMemoryRecordVx* ExistingRec(Integer Index) const;
  // SearchNewPos over Count records, the record at a position given by RecAt.
  Integer SearchNewPosBy(Integer Count, const std::function<TMemoryRecordVx*(Integer)>& RecAt,
                         TMemoryRecordVx* ARec, Integer Hint) const;
  // SearchNewPos over the memory view list.
  Integer SearchShownPos(TMemoryRecordVx* ARec, Integer Hint) const;
  struct TPendingNotify {
    bool Defined = false;
    TMemoryRecordVx* Rec = nullptr;
    Integer Index = -1;
    TRecordsListNotification Action = rlnListChangedVx;
  };
  static void PostNotifyInfo(TPendingNotify& Pending, TMemoryRecordVx* ARec, Integer Index,
                             TRecordsListNotification Action);
  void RecAdded(TMemoryRecordVx* ARec, Integer Index, TPendingNotify& Pending);
  void RecChanged(TMemoryRecordVx* ARec, TRecordsListNotification Action, TPendingNotify& Pending);
  void RecDeleted(TMemoryRecordVx* ARec, Integer Index, TPendingNotify& Pending);

 public:
  // The flat node of a record of the records list; null when it has none.
  TMemRecViewVx* NodeOfRec(const TMemoryRecordVx* ARec) const;

 private:
  // Rebuilds the sorted list and the record-to-node links in records-list
  // order, keeping the nodes of records that are still there. The nodes'
  // positions are left to the caller (see ClearViewPositions).
  void RebuildSortedList();
  // Every node of the sorted list at its sorted-list position and in no
  // place of the memory view list.
  void ClearViewPositions();
  // The decision of the refill under way (see OnGetFilterPass); null
  // outside one or without that event.
  class TFilterPass;
  TFilterPass* FPass = nullptr;
  // Decides every record in records-list order, the sorted list rebuilt
  // in that order on the way where it differs, and writes each node's
  // positions; the nodes shown go to Passed.
  void FilterSortedList(std::vector<std::uint32_t>& Passed);
  void ClearLists();
  void InsertIntoView(Integer Pos, TMemRecViewVx* Node);
  void RemoveFromView(Integer Pos);
  void RenumberView() const;
  TCompareRecords ComparisonForSort() const;

  bool FCachedUpdates = true;
  Integer FCachedUpdatesLockCount = 0;
  bool FCatchChanged = false;
  bool FFilterAborted = false;
  std::vector<TRecordsListNotificatorVx*> FNotificators;
  std::unique_ptr<TRecordsViewOrderByList> FOrderByList;
  // The nodes' storage: one slot per record number (the record's hash code
  // less a base), in blocks made for the numbers in use. A record's node is
  // found from the record in one step, a node keeps its address while its
  // record stays, and the view's lists hold 32-bit node numbers instead of
  // pointers. A block is aligned to its size and starts with its view and
  // first number in the place of slot 0, which a node finds by rounding its
  // address down; a node number is its block's number times 1024 plus its
  // slot. NoRecordId is the node of an empty records-list slot (no record).
  // Declared before the lists that name the nodes.
  class TNodeTable {
   public:
    static constexpr std::uint32_t NoRecordId = 1;
    explicit TNodeTable(TRecordsViewVx* AView) : FView(AView) {}
    TNodeTable(const TNodeTable&) = delete;
    TNodeTable& operator=(const TNodeTable&) = delete;
    ~TNodeTable() { FreeBlocks(); }
    // The node of a number in use (unchecked).
    TMemRecViewVx* At(std::uint32_t Id) const { return FBlocks[Id >> SlotBits]->Slot(Id & (BlockSlots - 1)); }
    // The record's node; null when it has none (a null record: the node of
    // empty slots, when made).
    TMemRecViewVx* Find(const TMemoryRecordVx* ARec) const;
    // The record's node, made when missing, with no position in either list.
    // Raises when the record's number no longer fits (after 2^32 records
    // were made in the list's life while the view held nodes).
    TMemRecViewVx* Make(TMemoryRecordVx* ARec);
    static std::uint32_t IdOf(const TMemRecViewVx* Node);
    void Release(TMemRecViewVx* Node) noexcept;
    // Every node in use, in number order.
    std::vector<TMemRecViewVx*> Nodes() const;
    // Releases the nodes marked by an FInSortedListIndex of -1.
    void ReleaseMarked() noexcept;
    // Marks every node (see ReleaseMarked).
    void MarkAll() noexcept;
    std::size_t Live() const { return FLive; }
    void Clear() noexcept;
    static TRecordsViewVx* ViewOf(const TMemRecViewVx* Node);

   private:
    // The position of a free slot (a view never gives it).
    static constexpr Integer FreeMark = -0x7FFFFFFF - 1;
    // Small enough to stay in the ordinary heap.
    static constexpr std::size_t BlockBytes = 16384;
    static constexpr std::uint32_t SlotBits = 10;
    // Slot 0 of each block holds its header.
    static constexpr std::uint32_t BlockSlots = 1u << SlotBits;
    struct TBlock {
      TRecordsViewVx* View;
      std::uint32_t FirstId;
      std::uint32_t Live;
      TMemRecViewVx* Slot(std::uint32_t I) { return reinterpret_cast<TMemRecViewVx*>(this) + I; }
    };
    static_assert(sizeof(TBlock) == sizeof(TMemRecViewVx) && BlockSlots * sizeof(TMemRecViewVx) == BlockBytes);
    // The slot number of a record, or false when it lies outside the base's range.
    bool IdFor(const TMemoryRecordVx* ARec, std::uint32_t& Id) const;
    TBlock* EnsureBlock(std::uint32_t Id);
    void FreeBlocks() noexcept;
    TRecordsViewVx* FView;
    std::vector<TBlock*> FBlocks;
    UInt64 FBase = 0;
    std::size_t FLive = 0;
  };
  friend class TMemRecViewVx;
  mutable TNodeTable FNodes{this};
  TMemRecViewVx* NodeAt(std::uint32_t Id) const { return FNodes.At(Id); }
  // The lookup values of the nodes that have any.
  std::unordered_map<const TMemRecViewVx*, std::vector<Variant>> FLookupBuffers;
  // The sorted list and the memory view list, as node numbers.
  std::vector<std::uint32_t> FSorderViewList;
  std::vector<std::uint32_t> FMemoryViewList;
  // What MemoryViewList hands out.
  mutable TMemRecViewListVx FMemoryViewNodes;
  mutable bool FSortedListIndexesObsolete = false;
  // Memory-view positions below this mark are current in their nodes.
  mutable Integer FViewNumberedCount = 0;
  // How many list entries lookups may still read to find a node above the
  // mark before the whole list is renumbered (see FlatViewIndexOf).
  mutable std::size_t FViewScanBudget = 0;
  String FSortOrder;
  bool FSortOrderCaseInsensitive = false;
  TUpdateStatusSetVx FStatusFilter{usUnmodified, usModified, usInserted};
  TRecordsListCalcLookupBufferEventVx FOnCalcLookupBuffer;
  TCompareRecords FOnCompareRecords;
  TRecordsViewFilterEventVx FOnFilterRecord;
  TGetFilterPassEventVx FOnGetFilterPass;
  TGetBlockFilterPassEventVx FOnGetBlockFilterPass;
  TGetRangeFilterPassEventVx FOnGetRangeFilterPass;
  TGetPrefilteredListEventVx FOnGetPrefilteredList;
  TRecordsListNotificatorDataEventVx FOnViewDataEvent;
  TRecordsListRecordMovedEventVx FOnViewRecordMovedEvent;
  std::unique_ptr<TMemoryTreeListVx> FMemoryTreeList;
  std::unique_ptr<TMTAggregatesVx> FAggregates;
  TCompareNodesVx FOnCompareTreeNode;
  TParseOrderByStrEventVx FOnParseOrderByStr;
  bool FViewAsTreeList = false;
  String FTreeViewKeyFieldName;
  TIntArray FTreeViewKeyFields;
  String FTreeViewRefParentFieldName;
  TIntArray FTreeViewRefParentFields;
  void TreeDataEvent(TMemoryRecordVx* ARec, TRecordsListNotification Action);
  void TreeRecordMoved(TMemoryRecordVx* ARec);
  Integer FlatViewIndexOf(TMemRecViewVx* Node) const;
  friend class TMemoryTreeListVx;

  // Sorting by keys computed once per record.
 public:
  // One number per records-list position whose order is exactly that of
  // OnCompareRecords under the order-by list given (the record position
  // included, so no two are equal); null when the comparison has none. A
  // resort then orders both lists by these numbers instead of comparing.
  using TGetSortKeysEventVx = std::function<const std::vector<UInt64>*(TObject* ParamSort)>;
  const TGetSortKeysEventVx& OnGetSortKeys() const { return FOnGetSortKeys; }
  void SetOnGetSortKeys(TGetSortKeysEventVx Value) { FOnGetSortKeys = std::move(Value); }

 private:
  bool SortDataByKeys(const std::vector<UInt64>& Keys);
  void SortDone();
  TGetSortKeysEventVx FOnGetSortKeys;

  // The shallow state. While the view has no sort order, no tree and no
  // record filtered out, it shows its records list as it is (view index =
  // records-list position) and holds nothing per record: both lists stay
  // empty, and the nodes asked for (RecordView, SortedListItem, NodeOfRec)
  // are made one by one in the node table. The first
  // sort, tree, prefiltered list or record left out builds every node
  // (Deepen), reusing those, and so does a walk that asks for more nodes
  // than ShallowNodesLimit and an eighth of the records; the view stays
  // deep after that, so that no node handed out is freed while its record
  // lives.
 public:
  bool Shallow() const { return FShallow; }

 private:
  // The node of a record of the records list, made (with its lookup values)
  // when first asked for.
  TMemRecViewVx* ShallowNode(TMemoryRecordVx* ARec) const;
  // Sets every node's mark, then clears it for the records of the list (at
  // their positions) and releases the nodes still marked.
  void ReleaseNodesOfLeftRecords();
  // Whether ARec stands in the records list (at its own position).
  bool Listed(const TMemoryRecordVx* ARec) const;
  // Builds the three lists with every record in the view (records of empty
  // slots stay out), in records-list order or, given, in the order of the
  // records-list positions Order (one per record). Without Order, the
  // records-list positions LeftOut (ascending) stay out of the memory view list.
  void Deepen(const std::uint32_t* Order = nullptr, const std::vector<Integer>* LeftOut = nullptr);
  // Frees the nodes of records that left the list.
  void PruneShallowNodes();
  void UpdateShallowLookupBuffers();
  // Up to this many nodes (or an eighth of the records) the view stays shallow.
  static constexpr std::size_t ShallowNodesLimit = 1024;
  // The refill of a shallow view without sort order or prefiltered list:
  // the filter runs over the records without nodes; the view turns deep
  // only when it leaves a record out (or is aborted).
  void FilterShallow(bool NotifyListChanged);
  bool FShallow = true;
};

// ---------------------------------------------------------------------------
// Expression evaluator

enum TDataSetExprParserTypeVx { dsptFilterVx, dsptAggregateVx };

// When set, "_" is an ordinary character in LIKE masks (also read by the
// data grid's own LIKE matching).
extern bool UnuseOneCharLikeWildcardVx;

// LIKE: "%" any run of characters, "_" any one (see UnuseOneCharLikeWildcardVx).
bool IsLike(const String& Value, const String& Mask, bool CaseInsensitive);
// -1, 0 or 1 by the user locale's comparison, over the first PartialLength
// characters when PartialLength is above 0.
Integer VarCompareStr(const Variant& A, const Variant& B, Integer PartialLength, bool CaseInsensitive);

// The value of the node at byte position NodePosition (10 + its node
// offset) of a parser's expression bytes, for one record (Rec) or over a
// view (RecordsView); with neither, fields read the data set's fields.
Variant GetNodeResult(TDataSet* DataSet, const TRecordsViewVx* RecordsView, TMemoryRecordVx* Rec,
                      const TExprData& ExprData, Integer NodePosition);

inline constexpr const char* SExprOperatorNotSupportedVx = "Operator <%d:%d> not supported.";
inline constexpr const char* SExprUnsupportedFunctionVx = "Unsupported function: %s";
inline constexpr const char* SExprIncorrectArgCountVx = "Incorrect number of arguments in function <%s>";
inline constexpr const char* SExprUnsupportedDataTypeVx = "Unsupported data type: [%d].";

class TFilterPlanVx;

// One parsed filter or aggregate expression of a data set and its
// evaluation for one record (filter) or over a records view (aggregate).
// The byte tree is decoded once per parse, constants and LIKE masks with it;
// an evaluation keeps its state on the stack, so calls nest and re-enter.
class TDataSetExprParserVx : public TObject {
  VX_CLASS(TDataSetExprParserVx, TObject)
 public:
  struct TNode;
  TDataSetExprParserVx(TDataSet* ADataSet, TDataSetExprParserTypeVx AExprParserType);
  ~TDataSetExprParserVx() override;

  TDataSet* DataSet() const { return FDataSet; }
  TDataSetExprParserTypeVx ExprParserType() const { return FExprParserType; }
  const TExprData& ExprData() const { return FExprData; }
  Integer ExprDataSize() const { return static_cast<Integer>(FExprData.size()); }
  bool HasData() const { return !FExprData.empty(); }

  // A parse error leaves the previous expression in place.
  void ParseExpression(const String& Expr);
  // False without an expression; a Null result does not pass.
  bool IsCurRecordInFilter(TMemoryRecordVx* Rec) const;
  // IsCurRecordInFilter of each of Count records of one records list (none
  // null), where the compiled filter tells it: Out[I] is 1 when Recs[I]
  // passes, 0 when not, -1 where only IsCurRecordInFilter can tell (a
  // record whose evaluation raises among them). Never raises.
  void RecordsInFilter(TMemoryRecordVx* const* Recs, std::size_t Count, signed char* Out) const;
  // RecordsInFilter of the records at List's positions From .. From +
  // Count - 1 for which Ask[I] is set (Out[I] is 0 for the others), read
  // from the list's typed columns (see TRecordColumnsVx) where it can.
  // Asks List's columns for what RangeInFilter reads (see TRecordColumnsVx::Want).
  void WantColumns(TRecordsListVx* List) const;
  void RangeInFilter(TRecordsListVx* List, std::size_t From, std::size_t Count, const bool* Ask,
                     signed char* Out) const;
  bool IsCurRecordBufInFilter(const void*) const { return true; }
  // False without an expression.
  Variant CalcAggregateValue(const TRecordsViewVx* RecordsView) const;

 private:
  TDataSet* FDataSet;
  TDataSetExprParserTypeVx FExprParserType;
  TExprData FExprData;
  std::unique_ptr<TNode> FRoot;
  // The filter's compiled form, where the expression has one.
  std::unique_ptr<TFilterPlanVx> FPlan;
};

// ---------------------------------------------------------------------------
// Aggregates

class TMTAggregatesVx;

// One aggregate of a view: the parsed expression of one of the data set's
// aggregate fields and its current value. While it exists the field's
// handle points to it; it clears that handle when it is freed.
class TMTAggregateVx : public TCollectionItem {
  VX_CLASS(TMTAggregateVx, TCollectionItem)
 public:
  using TCreateArg = TCollection;
  explicit TMTAggregateVx(TCollection* Collection);
  ~TMTAggregateVx() override;

  bool Active() const { return FActive; }
  // Switching on recalculates; when that raises, the aggregate is off again.
  void SetActive(bool Value);
  const String& Expression() const { return FExpression; }
  void SetExpression(const String& Value);
  TDataSet* DataSet() const { return FDataSet; }
  TFieldType DataType() const { return FDataType; }
  bool InUse() const { return FInUse; }
  Variant Value() const { return FValue; }
  TMTAggregatesVx* Aggregates() const;

  void Assign(TPersistent* Source) override;
  void Reset();
  void Recalc();

 protected:
  String GetDisplayName() const override;

 private:
  friend class TMTAggregatesVx;
  bool FActive = false;
  std::unique_ptr<TDataSetExprParserVx> FAggrExpr;
  TDataSet* FDataSet = nullptr;
  TFieldType FDataType = ftUnknown;
  String FExpression;
  bool FInUse = false;
  Variant FValue;
};

// The aggregates of a records view, mirroring its data set's aggregate
// fields; owned by the view.
class TMTAggregatesVx : public TCollection {
  VX_CLASS(TMTAggregatesVx, TCollection)
 public:
  explicit TMTAggregatesVx(TRecordsViewVx* AOwner);
  ~TMTAggregatesVx() override;

  TMTAggregateVx* Add() { return static_cast<TMTAggregateVx*>(TCollection::Add()); }
  TMTAggregateVx* Items(Integer Index) const { return static_cast<TMTAggregateVx*>(TCollection::Items(Index)); }
  bool Active() const { return FActive; }
  void SetActive(bool Value);
  TDataSet* DataSet() const;
  TRecordsViewVx* RecordsView() const { return FOwner; }
  // Rebuilds the collection from the data set's aggregate fields, then Recalc.
  void Reset();
  void Recalc();

 protected:
  TPersistent* GetOwner() override;

 private:
  bool FActive = false;
  TRecordsViewVx* FOwner;
};

// The one-field aggregate of an aggregate's Expression ("SUM(Qty)",
// "COUNT(*)") over a view; the data set is not used.
Variant CalcAggregateValue(TMTAggregateVx* Aggregate, TDataSet* DataSet, TRecordsViewVx* RecordsView);
// S without spaces, upper-cased by locale rules.
String PrepareExpr(const String& S);

}  // namespace vx
