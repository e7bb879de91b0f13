// The records view: filtering, sorting and the incremental reaction to the
// record store's notifications.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <unordered_map>

#include "memtable/MemTableViewsVx.h"
#include "platform/rtl/RtlConsts.h"

namespace vx {

VX_IMPLEMENT_CLASS(TRecordsViewOrderByList)
VX_IMPLEMENT_CLASS(TRecordsViewVx)

namespace {
[[noreturn]] void ViewIndexError(Integer Index) { throw EListError(SListIndexError, {Index}); }
}  // namespace

// ---------------------------------------------------------------------------
// Nodes and the order-by list

void TMemRecViewReleaseVx::operator()(TMemRecViewVx* Node) const noexcept {
  if (!Node) return;
  TRecordsViewVx* View = Node->RecordsView();
  if (!View->FLookupBuffers.empty()) View->FLookupBuffers.erase(Node);
  View->FNodePool.Release(Node);
}

TMemRecViewOwnerVx TRecordsViewVx::TNodePool::Make(TMemoryRecordVx* ARec, Integer ASortedIndex) {
  TSlot* Slot = FFree;
  if (Slot) {
    FFree = Slot->Next;
  } else {
    if (FUsedInLast == BlockSlots) {
      FBlocks.reserve(FBlocks.size() + 1);
      void* Mem = std::aligned_alloc(BlockBytes, BlockBytes);
      if (!Mem) throw std::bad_alloc();
      auto* B = static_cast<TBlock*>(Mem);
      B->View = FView;
      FBlocks.push_back(B);
      FUsedInLast = 0;
    }
    Slot = &FBlocks.back()->Slots[FUsedInLast++];
  }
  ++FLive;
  return TMemRecViewOwnerVx(::new (Slot->Node) TMemRecViewVx(ARec, ASortedIndex));
}

void TRecordsViewVx::TNodePool::Release(TMemRecViewVx* Node) noexcept {
  Node->~TMemRecViewVx();
  auto* Slot = reinterpret_cast<TSlot*>(Node);
  Slot->Next = FFree;
  FFree = Slot;
  // The last node gone: the storage goes too.
  if (--FLive == 0) FreeBlocks();
}

void TRecordsViewVx::TNodePool::FreeBlocks() noexcept {
  for (TBlock* B : FBlocks) std::free(B);
  FBlocks.clear();
  FUsedInLast = BlockSlots;
  FFree = nullptr;
}

TRecordsViewVx* TRecordsViewVx::TNodePool::ViewOf(const TMemRecViewVx* Node) {
  const auto At = reinterpret_cast<std::uintptr_t>(Node) & ~static_cast<std::uintptr_t>(BlockBytes - 1);
  return reinterpret_cast<const TBlock*>(At)->View;
}

TRecordsViewVx* TMemRecViewVx::RecordsView() const { return TRecordsViewVx::TNodePool::ViewOf(this); }

std::vector<Variant>& TMemRecViewVx::LookupBuffer() { return RecordsView()->FLookupBuffers[this]; }

const std::vector<Variant>& TMemRecViewVx::LookupBuffer() const {
  static const std::vector<Variant> None;
  const TRecordsViewVx* View = RecordsView();
  if (View->FLookupBuffers.empty()) return None;
  auto It = View->FLookupBuffers.find(this);
  return It == View->FLookupBuffers.end() ? None : It->second;
}

Integer TMemRecViewVx::InSortedListIndex() const {
  TRecordsViewVx* View = RecordsView();
  if (View->Shallow()) return FRec ? FRec->Index() : -1;
  if (View->SortedListIndexesObsolete()) View->UpdateSortedListIndexes();
  return FInSortedListIndex;
}

Integer TRecordsViewOrderByList::FindFieldIndex(const String& FieldName) {
  TRecordsListVx* List = FRecordsView->RecordsList();
  return List ? List->DataStruct()->FieldIndex(FieldName) : -1;
}

void TRecordsViewOrderByList::AssignFieldIndex(TOrderByItemVx* Item, Integer FieldIndex) {
  Item->MTFieldIndex = FieldIndex;
}

// ---------------------------------------------------------------------------
// Creation and attachment

TRecordsViewVx::TRecordsViewVx(TDataSet* ADataSet)
    : TRecordsListNotificatorVx(nullptr),
      FDataSet(ADataSet),
      FOrderByList(std::make_unique<TRecordsViewOrderByList>(this)),
      FMemoryTreeList(std::make_unique<TMemoryTreeListVx>(this)),
      FAggregates(std::make_unique<TMTAggregatesVx>(this)) {}

TRecordsViewVx::~TRecordsViewVx() {
  SetMemTableData(nullptr);
  FAggregates->Clear();
  FMemoryTreeList->ClearTree();
  ClearLists();
  // A listener leaving removes itself from FNotificators.
  while (!FNotificators.empty()) {
    TRecordsListNotificatorVx* N = FNotificators.back();
    N->SetDataObject(nullptr);
    if (!FNotificators.empty() && FNotificators.back() == N) FNotificators.pop_back();
  }
  FOrderByList->ClearFreeItems();
}

TRecordsListVx* TRecordsViewVx::RecordsList() const {
  return MemTableData() ? MemTableData()->RecordsList() : nullptr;
}

void TRecordsViewVx::AddNotificator(TRecordsListNotificatorVx* Notificator) {
  if (Notificator && std::find(FNotificators.begin(), FNotificators.end(), Notificator) == FNotificators.end())
    FNotificators.push_back(Notificator);
}

void TRecordsViewVx::RemoveNotificator(TRecordsListNotificatorVx* Notificator) {
  auto It = std::find(FNotificators.begin(), FNotificators.end(), Notificator);
  if (It != FNotificators.end()) FNotificators.erase(It);
}

// ---------------------------------------------------------------------------
// Reading

Integer TRecordsViewVx::Count() const {
  if (FViewAsTreeList) return static_cast<Integer>(FMemoryTreeList->VisibleExpandedItems().size());
  if (FShallow) {
    TRecordsListVx* L = RecordsList();
    return L ? L->Count() : 0;
  }
  return static_cast<Integer>(FMemoryViewList.size());
}

Integer TRecordsViewVx::AccountableItemsCount() const {
  if (FViewAsTreeList) return static_cast<Integer>(FMemoryTreeList->VisibleItems().size());
  return Count();
}

TMemoryRecordVx* TRecordsViewVx::Rec(Integer Index) const {
  if (FViewAsTreeList) {
    TMemRecTreeNodeVx* N = FMemoryTreeList->VisibleExpandedItem(Index);
    return N ? N->Rec() : nullptr;
  }
  if (FShallow) {
    if (Index < 0 || Index >= Count()) ViewIndexError(Index);
    return RecordsList()->Rec(Index);
  }
  return RecordView(Index)->FRec;
}

TMemoryRecordVx* TRecordsViewVx::AccountableRecord(Integer Index) const {
  if (FViewAsTreeList) {
    TMemRecTreeNodeVx* N = FMemoryTreeList->VisibleItem(Index);
    return N ? N->Rec() : nullptr;
  }
  return Rec(Index);
}

TMemRecViewVx* TRecordsViewVx::RecordView(Integer Index) const {
  if (FViewAsTreeList) {
    TMemRecTreeNodeVx* N = FMemoryTreeList->VisibleExpandedItem(Index);
    return N ? NodeOfRec(N->Rec()) : nullptr;
  }
  if (Index < 0 || Index >= Count()) ViewIndexError(Index);
  if (FShallow) return ShallowNode(RecordsList()->Rec(Index));
  return FMemoryViewList[static_cast<std::size_t>(Index)];
}

Integer TRecordsViewVx::SortedListItemCount() const {
  if (FViewAsTreeList) return static_cast<Integer>(FMemoryTreeList->FlatListItems().size());
  if (FShallow) return Count();
  return static_cast<Integer>(FSorderViewList.size());
}

TMemRecViewVx* TRecordsViewVx::SortedListItem(Integer Index) const {
  if (FViewAsTreeList) {
    TMemRecTreeNodeVx* N = FMemoryTreeList->FlatListItem(Index);
    return N ? NodeOfRec(N->Rec()) : nullptr;
  }
  if (Index < 0 || Index >= SortedListItemCount()) ViewIndexError(Index);
  if (FShallow) return ShallowNode(RecordsList()->Rec(Index));
  return FSorderViewList[static_cast<std::size_t>(Index)].get();
}

TMemoryRecordVx* TRecordsViewVx::ExistingRec(Integer Index) const {
  TMemoryRecordVx* R = Rec(Index);
  if (!R) ViewIndexError(Index);
  return R;
}

Variant TRecordsViewVx::Value(Integer RecNo, Integer ValNo) const {
  return RecordsList()->GetValue(ExistingRec(RecNo)->Index(), ValNo);
}

void TRecordsViewVx::SetValue(Integer RecNo, Integer ValNo, const Variant& V) {
  RecordsList()->SetValue(ExistingRec(RecNo)->Index(), ValNo, V);
}

const TRecDataValues& TRecordsViewVx::OldRecVals(Integer Index) const { return ExistingRec(Index)->OldData(); }

TMemRecViewVx* TRecordsViewVx::NodeOfRec(const TMemoryRecordVx* ARec) const {
  if (!ARec) return nullptr;
  if (FShallow) return Listed(ARec) ? ShallowNode(const_cast<TMemoryRecordVx*>(ARec)) : nullptr;
  Integer I = ARec->Index();
  if (I >= 0 && I < static_cast<Integer>(FNodeOfRec.size()) && FNodeOfRec[static_cast<std::size_t>(I)]->FRec == ARec)
    return FNodeOfRec[static_cast<std::size_t>(I)];
  // The link is stale only while the view ignores changes (InstantDisableFilter).
  for (TMemRecViewVx* N : FNodeOfRec)
    if (N->FRec == ARec) return N;
  return nullptr;
}

void TRecordsViewVx::RenumberView() const {
  for (std::size_t I = static_cast<std::size_t>(FViewNumberedCount); I < FMemoryViewList.size(); ++I)
    FMemoryViewList[I]->FViewPos = static_cast<Integer>(I);
  FViewNumberedCount = Count();
}

Integer TRecordsViewVx::FlatViewIndexOf(TMemRecViewVx* N) const {
  if (!N || N->FViewPos < 0) return -1;
  if (N->FViewPos >= FViewNumberedCount) RenumberView();
  return N->FViewPos;
}

Integer TRecordsViewVx::IndexOfRec(const TMemoryRecordVx* ARec) const {
  if (ViewItemsCount() == 0 || !ARec) return -1;
  if (FViewAsTreeList) {
    FMemoryTreeList->VisibleExpandedItems();
    TMemRecTreeNodeVx* T = FMemoryTreeList->NodeOfRec(ARec);
    return T ? T->VisibleExpandedIndex() : -1;
  }
  if (FShallow) return Listed(ARec) ? ARec->Index() : -1;
  if (FMemoryViewList.back()->FRec == ARec) return Count() - 1;
  return FlatViewIndexOf(NodeOfRec(ARec));
}

Integer TRecordsViewVx::IndexOfSortedListRec(const TMemoryRecordVx* ARec) const {
  if (SortedListItemCount() == 0 || !ARec) return -1;
  if (FViewAsTreeList) {
    FMemoryTreeList->FlatListItems();
    TMemRecTreeNodeVx* T = FMemoryTreeList->NodeOfRec(ARec);
    return T ? T->InSortedListIndex() : -1;
  }
  if (FShallow) return Listed(ARec) ? ARec->Index() : -1;
  if (FSorderViewList.back()->FRec == ARec) return SortedListItemCount() - 1;
  TMemRecViewVx* N = NodeOfRec(ARec);
  return N ? N->InSortedListIndex() : -1;
}

// ---------------------------------------------------------------------------
// Changing records

std::unique_ptr<TMemoryRecordVx> TRecordsViewVx::NewRecord() { return RecordsList()->NewRecord(); }

Integer TRecordsViewVx::AddRecord(std::unique_ptr<TMemoryRecordVx>&& ARec) {
  return RecordsList()->AddRecord(std::move(ARec));
}

void TRecordsViewVx::InsertRecord(Integer Index, std::unique_ptr<TMemoryRecordVx>&& ARec) {
  if (FViewAsTreeList) {
    TMemoryRecordVx* After = Index > 0 ? Rec(Index - 1) : nullptr;
    RecordsList()->InsertRecord(After ? After->Index() + 1 : 0, std::move(ARec));
    return;
  }
  if (Count() == 0)
    RecordsList()->InsertRecord(0, std::move(ARec));
  else
    RecordsList()->InsertRecord(Rec(Index)->Index(), std::move(ARec));
}

void TRecordsViewVx::DeleteRecord(Integer Index) { RecordsList()->DeleteRecord(ExistingRec(Index)->Index()); }
std::unique_ptr<TMemoryRecordVx> TRecordsViewVx::SetRec(Integer Index, std::unique_ptr<TMemoryRecordVx>&& ARec) {
  return RecordsList()->SetRec(ExistingRec(Index)->Index(), std::move(ARec));
}
void TRecordsViewVx::RevertRecord(Integer Index) { RecordsList()->RevertRecord(ExistingRec(Index)->Index()); }
void TRecordsViewVx::RefreshRecord(Integer Index, const TMemoryRecordVx* Source) {
  RecordsList()->RefreshRecord(ExistingRec(Index)->Index(), Source);
}
void TRecordsViewVx::MergeChangeLog() { RecordsList()->MergeChangeLog(); }
void TRecordsViewVx::CancelUpdates() { RecordsList()->CancelUpdates(); }

void TRecordsViewVx::LockCachedUpdates() {
  ++FCachedUpdatesLockCount;
  if (TRecordsListVx* L = RecordsList()) L->SetCachedUpdates(false);
}

void TRecordsViewVx::UnlockCachedUpdates() {
  if (FCachedUpdatesLockCount > 0) --FCachedUpdatesLockCount;
  if (FCachedUpdatesLockCount == 0)
    if (TRecordsListVx* L = RecordsList()) L->SetCachedUpdates(FCachedUpdates);
}

// ---------------------------------------------------------------------------
// Lists

void TRecordsViewVx::ClearLists() {
  FShallowNodes.clear();
  FMemoryViewList.clear();
  FViewNumberedCount = 0;
  FNodeOfRec.clear();
  FSorderViewList.clear();
  FSortedListIndexesObsolete = false;
}

void TRecordsViewVx::InsertIntoView(Integer Pos, TMemRecViewVx* Node) {
  Pos = std::min(Pos, Count());
  FMemoryViewList.insert(FMemoryViewList.begin() + Pos, Node);
  Node->FViewPos = Pos;
  FViewNumberedCount = std::min(FViewNumberedCount, Pos);
}

void TRecordsViewVx::RemoveFromView(Integer Pos) {
  FMemoryViewList[static_cast<std::size_t>(Pos)]->FViewPos = -1;
  FMemoryViewList.erase(FMemoryViewList.begin() + Pos);
  FViewNumberedCount = std::min(FViewNumberedCount, Pos);
}

void TRecordsViewVx::RebuildSortedList() {
  TRecordsListVx* List = MemTableData() ? RecordsList() : nullptr;
  const std::size_t N = List ? static_cast<std::size_t>(List->Count()) : 0;
  bool Same = N == FSorderViewList.size() && N == FNodeOfRec.size();
  // Where each node stands now (its sorted-list position, checked), so that
  // putting them back in records-list order takes one pass.
  bool InOrder = Same;
  if (Same && FSortedListIndexesObsolete) UpdateSortedListIndexes();
  for (std::size_t I = 0; Same && I < N; ++I) {
    TMemRecViewVx* Node = FNodeOfRec[I];
    const auto At = static_cast<std::size_t>(Node->FInSortedListIndex);
    Same = Node->FRec == List->Rec(static_cast<Integer>(I)) && At < N && FSorderViewList[At].get() == Node;
    InOrder = InOrder && At == I;
    Node->FViewPos = -1;
  }
  // (block of h55p1) After a sort the records are the same ones in another
  // order: each node goes to its record's new place in one pass, without a
  // map over all records.
  bool Reordered = false;
  if (!Same && N > 0 && N == FSorderViewList.size()) {
    std::vector<char> Taken(N, 0);
    Reordered = true;
    for (const auto& P : FSorderViewList) {
      TMemoryRecordVx* R = P ? P->FRec : nullptr;
      const Integer At = R ? R->Index() : -1;
      if (At < 0 || static_cast<std::size_t>(At) >= N || Taken[static_cast<std::size_t>(At)] ||
          List->Rec(At) != R) {
        Reordered = false;
        break;
      }
      Taken[static_cast<std::size_t>(At)] = 1;
    }
    if (Reordered) {
      std::vector<TMemRecViewOwnerVx> Ordered(N);
      for (auto& P : FSorderViewList) {
        const auto At = static_cast<std::size_t>(P->FRec->Index());
        Ordered[At] = std::move(P);
      }
      FSorderViewList = std::move(Ordered);
      FNodeOfRec.resize(N);
      for (std::size_t I = 0; I < N; ++I) FNodeOfRec[I] = FSorderViewList[I].get();
    }
  }
  if (!Same && !Reordered) {
    // Keep the nodes of records that stay; free the others.
    std::unordered_map<const TMemoryRecordVx*, TMemRecViewOwnerVx> Old;
    Old.reserve(FSorderViewList.size());
    for (auto& P : FSorderViewList) Old.emplace(P->FRec, std::move(P));
    FSorderViewList.clear();
    FNodeOfRec.clear();
    FSorderViewList.reserve(N);
    FNodeOfRec.reserve(N);
    for (std::size_t I = 0; I < N; ++I) {
      TMemoryRecordVx* R = List->Rec(static_cast<Integer>(I));
      TMemRecViewOwnerVx Node;
      auto It = Old.find(R);
      if (It != Old.end() && It->second) Node = std::move(It->second);
      else Node = FNodePool.Make(R, 0);
      FNodeOfRec.push_back(Node.get());
      FSorderViewList.push_back(std::move(Node));
    }
  } else if (!InOrder) {
    // Back into records-list order without touching a node's allocation.
    std::vector<TMemRecViewOwnerVx> Ordered(N);
    for (std::size_t I = 0; I < N; ++I)
      Ordered[I] = std::move(FSorderViewList[static_cast<std::size_t>(FNodeOfRec[I]->FInSortedListIndex)]);
    FSorderViewList = std::move(Ordered);
  }
  // Nodes in order were renumbered and left out of the view by the check.
  if (!Same || !InOrder)
    for (std::size_t I = 0; I < N; ++I) {
      FSorderViewList[I]->FInSortedListIndex = static_cast<Integer>(I);
      FSorderViewList[I]->FViewPos = -1;
    }
  FSortedListIndexesObsolete = false;
}

void TRecordsViewVx::UpdateSortedListIndexes() {
  for (std::size_t I = 0; I < FSorderViewList.size(); ++I)
    FSorderViewList[I]->FInSortedListIndex = static_cast<Integer>(I);
  FSortedListIndexesObsolete = false;
}

void TRecordsViewVx::UpdateLookupBuffer(TMemRecViewVx* Node) {
  if (FOnCalcLookupBuffer) FOnCalcLookupBuffer(Node->FRec, Node);
}

void TRecordsViewVx::UpdateAllLookupBuffer() {
  FLookupBuffers.clear();
  if (FShallow) {
    UpdateShallowLookupBuffers();
    return;
  }
  for (TMemRecViewVx* N : FMemoryViewList) UpdateLookupBuffer(N);
}

// ---------------------------------------------------------------------------
// Filtering

bool TRecordsViewVx::FilterRecord(TMemoryRecordVx* ARec, Integer, TBaseTreeNodeVx* Node) {
  if (!ARec || !FStatusFilter.Contains(ARec->UpdateStatus())) return false;
  return !FOnFilterRecord || FOnFilterRecord(ARec, Node);
}

void TRecordsViewVx::SetStatusFilter(TUpdateStatusSetVx Value) {
  if (Value == FStatusFilter) return;
  FStatusFilter = Value;
  RefreshFilteredRecsList(true);
  RefreshFilteredRecsTreeList();
}

void TRecordsViewVx::RefreshFilteredRecsList(bool NotifyListChanged) {
  const TMemRecViewListVx* Source = nullptr;
  bool SourceAsked = false;
  if (FShallow) {
    if (!FSortOrder.empty() || FViewAsTreeList) {
      Deepen();
    } else {
      PruneShallowNodes();
      Source = MemTableData() && FOnGetPrefilteredList ? FOnGetPrefilteredList() : nullptr;
      SourceAsked = true;
      if (!Source) {
        FilterShallow(NotifyListChanged);
        return;
      }
      Deepen();
    }
  }
  // The sorted list in records-list order first: a large list may be
  // partly unsorted after inserts, and the resort below restores the order.
  RebuildSortedList();
  FMemoryViewList.clear();
  FViewNumberedCount = 0;
  if (MemTableData()) {
    if (!SourceAsked) Source = FOnGetPrefilteredList ? FOnGetPrefilteredList() : nullptr;
    FFilterAborted = false;
    TMemRecViewListVx Passed;
    auto Filter = [&](TMemRecViewVx* N) {
      if (FilterRecord(N->FRec, -1, nullptr)) Passed.push_back(N);
      return !FFilterAborted;
    };
    if (Source) {
      for (TMemRecViewVx* N : *Source)
        if (!Filter(N)) break;
    } else {
      for (auto& P : FSorderViewList)
        if (!Filter(P.get())) break;
    }
    if (!FFilterAborted) {
      FMemoryViewList = std::move(Passed);
      for (std::size_t I = 0; I < FMemoryViewList.size(); ++I) {
        FMemoryViewList[I]->FViewPos = static_cast<Integer>(I);
        UpdateLookupBuffer(FMemoryViewList[I]);
      }
      FViewNumberedCount = Count();
    }
  }
  if (!FSortOrder.empty())
    ResortList();
  else if (NotifyListChanged)
    Notify(nullptr, -1, rlnListChangedVx);
}

// ---------------------------------------------------------------------------
// Sorting

Integer TRecordsViewVx::CompareRecords(TMemoryRecordVx* Rec1, TMemoryRecordVx* Rec2) const {
  if (FSortOrder.empty()) return Rec1->Index() - Rec2->Index();
  if (!FOnCompareRecords) throw Exception(SCompareRecordsUnassignedVx);
  return FOnCompareRecords(Rec1, Rec2, FOrderByList.get());
}

TCompareRecords TRecordsViewVx::ComparisonForSort() const {
  if (FOnCompareRecords) return FOnCompareRecords;
  if (!FSortOrder.empty()) throw Exception(SCompareRecordsUnassignedVx);
  return [](TMemoryRecordVx* A, TMemoryRecordVx* B, TObject*) { return A->Index() - B->Index(); };
}

Integer TRecordsViewVx::SearchNewPos(const TMemRecViewListVx& List, TMemoryRecordVx* ARec, Integer Hint) const {
  const Integer N = static_cast<Integer>(List.size());
  if (N == 0 || CompareRecords(List.front()->FRec, ARec) > 0) return 0;
  if (CompareRecords(List.back()->FRec, ARec) < 0) return N;
  if (Hint >= 0 && Hint <= N) {
    Integer A = Hint == 0 ? 0 : CompareRecords(List[static_cast<std::size_t>(Hint - 1)]->FRec, ARec);
    Integer B = Hint < N ? CompareRecords(List[static_cast<std::size_t>(Hint)]->FRec, ARec) : 0;
    if (A <= 0 && B >= 0) return Hint;
  }
  Integer Low = 0, High = N - 1, Middle = (N - 1) / 2;
  for (;;) {
    Integer C = CompareRecords(List[static_cast<std::size_t>(Middle)]->FRec, ARec);
    if (C == 0) return Middle;
    Integer Next;
    if (C < 0) {
      Low = Middle;
      Next = (Middle + High) / 2;
    } else {
      High = Middle;
      Next = (Middle + Low) / 2;
    }
    if (Next == Middle) return Middle + 1;
    Middle = Next;
  }
}

void TRecordsViewVx::QuickSort(TMemRecViewListVx& ViewList, Integer L, Integer R, const TCompareRecords& Compare,
                               TObject* ParamSort) {
  while (L < R) {
    Integer I = L, J = R;
    TMemoryRecordVx* Pivot = ViewList[static_cast<std::size_t>((L + R) / 2)]->FRec;
    while (I <= J) {
      while (Compare(ViewList[static_cast<std::size_t>(I)]->FRec, Pivot, ParamSort) < 0) ++I;
      while (Compare(ViewList[static_cast<std::size_t>(J)]->FRec, Pivot, ParamSort) > 0) --J;
      if (I <= J) {
        std::swap(ViewList[static_cast<std::size_t>(I)], ViewList[static_cast<std::size_t>(J)]);
        ++I;
        --J;
      }
    }
    if (L < J) QuickSort(ViewList, L, J, Compare, ParamSort);
    L = I;
  }
}

void TRecordsViewVx::SortData(const TCompareRecords& Compare, TObject* ParamSort) {
  Deepen();
  if (!FMemoryViewList.empty()) QuickSort(FMemoryViewList, 0, Count() - 1, Compare, ParamSort);
  if (!FSorderViewList.empty()) {
    TMemRecViewListVx Sorted;
    Sorted.reserve(FSorderViewList.size());
    for (auto& P : FSorderViewList) Sorted.push_back(P.release());
    QuickSort(Sorted, 0, static_cast<Integer>(Sorted.size()) - 1, Compare, ParamSort);
    for (std::size_t I = 0; I < Sorted.size(); ++I) FSorderViewList[I].reset(Sorted[I]);
  }
  SortDone();
}

void TRecordsViewVx::SortDone() {
  UpdateSortedListIndexes();
  FViewNumberedCount = 0;
  RenumberView();
  Notify(nullptr, -1, rlnListChangedVx);
}

// Both lists from one sort: each node's key is read once, the sort moves
// plain numbers, and the memory view list is the sorted list's subsequence
// of shown nodes, so no comparison follows a node to its record.
bool TRecordsViewVx::SortDataByKeys(const std::vector<UInt64>& Keys) {
  const std::size_t N = FSorderViewList.size();
  TRecordsListVx* List = RecordsList();
  if (!List || Keys.size() != N || FNodeOfRec.size() != N || static_cast<std::size_t>(List->Count()) != N)
    return false;
  if (FSortedListIndexesObsolete) UpdateSortedListIndexes();
  // The key of each node, in sorted-list order. The links lead from
  // records-list positions to the nodes, so that no record is read.
  std::vector<UInt64> NodeKeys(N);
  std::size_t Shown = 0;
  for (std::size_t P = 0; P < N; ++P) {
    TMemRecViewVx* Node = FNodeOfRec[P];
    const auto J = static_cast<std::size_t>(Node->FInSortedListIndex);
    if (!Node->FRec || Node->FRec != List->Rec(static_cast<Integer>(P)) || J >= N || FSorderViewList[J].get() != Node)
      return false;
    NodeKeys[J] = Keys[P];
    if (Node->FViewPos >= 0) ++Shown;
  }
  if (Shown != FMemoryViewList.size()) return false;
  const std::vector<std::uint32_t> Order = OrderByKeys(NodeKeys.data(), N);
  std::vector<TMemRecViewOwnerVx> Ordered(N);
  std::size_t V = 0;
  // Both lists' positions are written on the way.
  for (std::size_t K = 0; K < N; ++K) {
    Ordered[K] = std::move(FSorderViewList[Order[K]]);
    TMemRecViewVx* Node = Ordered[K].get();
    Node->FInSortedListIndex = static_cast<Integer>(K);
    if (Node->FViewPos >= 0) {
      Node->FViewPos = static_cast<Integer>(V);
      FMemoryViewList[V++] = Node;
    }
  }
  FSorderViewList = std::move(Ordered);
  FSortedListIndexesObsolete = false;
  FViewNumberedCount = static_cast<Integer>(V);
  return true;
}

void TRecordsViewVx::ResortList() {
  if (FShallow) {
    // Without a sort order a shallow view is in order already.
    if (FSortOrder.empty()) {
      Notify(nullptr, -1, rlnListChangedVx);
      return;
    }
    // Every record is shown: the nodes are made straight in key order.
    const std::vector<UInt64>* Keys = FOnCompareRecords && FOnGetSortKeys ? FOnGetSortKeys(FOrderByList.get()) : nullptr;
    TRecordsListVx* L = RecordsList();
    if (Keys && L && Keys->size() == static_cast<std::size_t>(L->Count())) {
      const std::vector<std::uint32_t> Order = OrderByKeys(Keys->data(), Keys->size());
      Deepen(Order.data());
      Notify(nullptr, -1, rlnListChangedVx);
      return;
    }
    Deepen();
  }
  if (FDisableFilterCount == 0) {
    const std::vector<UInt64>* Keys = nullptr;
    std::vector<UInt64> Positions;
    if (FSortOrder.empty() && (!FOnCompareRecords || FOnGetSortKeys)) {
      // Without a sort order the view's and the key giver's comparisons
      // give records-list order.
      if (TRecordsListVx* L = RecordsList()) {
        Positions.resize(static_cast<std::size_t>(L->Count()));
        for (std::size_t I = 0; I < Positions.size(); ++I) Positions[I] = I;
        Keys = &Positions;
      }
    } else if (FOnCompareRecords && FOnGetSortKeys) {
      Keys = FOnGetSortKeys(FOrderByList.get());
    }
    if (Keys && SortDataByKeys(*Keys)) {
      Notify(nullptr, -1, rlnListChangedVx);
      return;
    }
  }
  SortData(ComparisonForSort(), FOrderByList.get());
}

void TRecordsViewVx::Resort() {
  ResortList();
  ResortTreeList();
}

void TRecordsViewVx::SetSortOrder(const String& Value) {
  if (Value == FSortOrder) return;
  if (!Value.empty() && !FOnCompareRecords) throw Exception(SCompareRecordsUnassignedVx);
  FOrderByList->ParseOrderByStr(Value);
  for (Integer I = 0; I < FOrderByList->Count(); ++I) FOrderByList->Items(I)->CaseIns = FSortOrderCaseInsensitive;
  FSortOrder = Value;
  Resort();
}

void TRecordsViewVx::SetSortOrderCaseInsensitive(bool Value) {
  if (Value == FSortOrderCaseInsensitive) return;
  FSortOrderCaseInsensitive = Value;
  for (Integer I = 0; I < FOrderByList->Count(); ++I) FOrderByList->Items(I)->CaseIns = Value;
  Resort();
}

// ---------------------------------------------------------------------------
// Notifications

void TRecordsViewVx::PostNotifyInfo(TPendingNotify& Pending, TMemoryRecordVx* ARec, Integer Index,
                                    TRecordsListNotification Action) {
  if (Pending.Defined && Action != rlnListChangedVx &&
      (Pending.Rec != ARec || Pending.Index != Index || Pending.Action != Action))
    throw Exception(SPostNotifyInfoDefinedVx);
  Pending = {true, ARec, Index, Action};
}

void TRecordsViewVx::RecAdded(TMemoryRecordVx* ARec, Integer Index, TPendingNotify& Pending) {
  if (FShallow) {
    if (FilterRecord(ARec, Index, nullptr)) {
      // Its node, lookup values included, is made when first asked for.
      PostNotifyInfo(Pending, ARec, ARec->Index(), rlnRecAddedVx);
      return;
    }
    // The first record left out: every node is built, and this one leaves the view.
    Deepen();
    TMemRecViewVx* Node = NodeOfRec(ARec);
    if (Node && Node->FViewPos >= 0) RemoveFromView(Node->FViewPos);
    return;
  }
  const Integer N = SortedListItemCount();
  TMemRecViewOwnerVx Owned = FNodePool.Make(ARec, std::min(Index, N));
  TMemRecViewVx* Node = Owned.get();
  if (Index >= N) {
    FSorderViewList.push_back(std::move(Owned));
  } else {
    FSorderViewList.insert(FSorderViewList.begin() + std::max<Integer>(Index, 0), std::move(Owned));
    FSortedListIndexesObsolete = true;
  }
  const Integer Link = std::clamp<Integer>(Index, 0, static_cast<Integer>(FNodeOfRec.size()));
  FNodeOfRec.insert(FNodeOfRec.begin() + Link, Node);
  if (FilterRecord(ARec, Index, nullptr)) {
    Integer P = SearchNewPos(FMemoryViewList, ARec, -1);
    InsertIntoView(P, Node);
    UpdateLookupBuffer(Node);
    PostNotifyInfo(Pending, ARec, Node->FViewPos, rlnRecAddedVx);
  }
}

void TRecordsViewVx::RecChanged(TMemoryRecordVx* ARec, TRecordsListNotification Action, TPendingNotify& Pending) {
  if (FShallow) {
    if (!Listed(ARec)) return;
    const Integer O = ARec->Index();
    if (FilterRecord(ARec, -1, nullptr)) {
      auto It = FShallowNodes.find(ARec);
      if (It != FShallowNodes.end()) UpdateLookupBuffer(It->second.get());
      PostNotifyInfo(Pending, ARec, O, Action);
      return;
    }
    Deepen();
    TMemRecViewVx* Node = NodeOfRec(ARec);
    if (Node && Node->FViewPos >= 0) RemoveFromView(Node->FViewPos);
    PostNotifyInfo(Pending, ARec, O, rlnRecDeletedVx);
    return;
  }
  TMemRecViewVx* Node = NodeOfRec(ARec);
  if (!Node) return;
  Integer O = FlatViewIndexOf(Node);
  if (O >= 0) RemoveFromView(O);
  Integer P = SearchNewPos(FMemoryViewList, ARec, O);
  if (FilterRecord(ARec, -1, nullptr)) {
    P = std::min(P, Count());
    InsertIntoView(P, Node);
    UpdateLookupBuffer(Node);
  } else {
    P = -1;
  }
  if (O < 0 && P >= 0) {
    PostNotifyInfo(Pending, ARec, P, rlnRecAddedVx);
  } else if (O >= 0 && P < 0) {
    PostNotifyInfo(Pending, ARec, O, rlnRecDeletedVx);
  } else if (O >= 0 && P >= 0) {
    // In tree mode the one list-changed notification tells it all.
    if (P != O && !FViewAsTreeList) NotifyRecordMoved(ARec, O, P);
    PostNotifyInfo(Pending, ARec, P, Action);
  }
}

void TRecordsViewVx::RecDeleted(TMemoryRecordVx* ARec, Integer Index, TPendingNotify& Pending) {
  if (FShallow) {
    FShallowNodes.erase(ARec);
    // A slot left empty (a merge under way) holds no record of the view.
    TRecordsListVx* L = RecordsList();
    if (L && Index >= 0 && Index < L->Count() && !L->Rec(Index)) Deepen();
    if (Index >= 0) PostNotifyInfo(Pending, ARec, Index, rlnRecDeletedVx);
    return;
  }
  Integer Link = -1;
  if (Index >= 0 && Index < static_cast<Integer>(FNodeOfRec.size()) &&
      FNodeOfRec[static_cast<std::size_t>(Index)]->FRec == ARec)
    Link = Index;
  else
    for (std::size_t I = 0; I < FNodeOfRec.size(); ++I)
      if (FNodeOfRec[I]->FRec == ARec) Link = static_cast<Integer>(I);
  if (Link < 0) return;
  TMemRecViewVx* Node = FNodeOfRec[static_cast<std::size_t>(Link)];
  if (Node->FViewPos >= 0) {
    if (Node->FViewPos >= FViewNumberedCount) RenumberView();
    const Integer O = Node->FViewPos;
    RemoveFromView(O);
    PostNotifyInfo(Pending, ARec, O, rlnRecDeletedVx);
  }
  FNodeOfRec.erase(FNodeOfRec.begin() + Link);
  Integer S = -1;
  if (Index >= 0 && Index < SortedListItemCount() && FSorderViewList[static_cast<std::size_t>(Index)].get() == Node)
    S = Index;
  else
    S = Node->InSortedListIndex();
  const bool Last = S == SortedListItemCount() - 1;
  FSorderViewList.erase(FSorderViewList.begin() + S);
  if (!Last) FSortedListIndexesObsolete = true;
}

void TRecordsViewVx::DataEvent(TMemoryRecordVx* ARec, Integer Index, TRecordsListNotification Action) {
  TRecordsListNotificatorVx::DataEvent(ARec, Index, Action);
  if (FDisableFilterCount > 0) return;
  // A loop is refused before the records list applies the change.
  if (FViewAsTreeList && (Action == rlnRecAddingVx || Action == rlnRecChangingVx) && ARec &&
      FMemoryTreeList->CheckReferenceLoop(ARec, Variant()))
    throw Exception(SReferenceLoopVx);
  TPendingNotify Pending;
  switch (Action) {
    case rlnRecAddedVx: RecAdded(ARec, Index, Pending); break;
    case rlnRecChangedVx:
    case rlnRecMarkedForDelVx: RecChanged(ARec, Action, Pending); break;
    case rlnRecDeletedVx: RecDeleted(ARec, Index, Pending); break;
    case rlnListChangedVx:
      RefreshFilteredRecsList(false);
      PostNotifyInfo(Pending, ARec, Index, rlnListChangedVx);
      break;
    default: break;
  }
  const bool Changes = Action == rlnRecAddedVx || Action == rlnRecChangedVx || Action == rlnRecDeletedVx ||
                       Action == rlnListChangedVx || Action == rlnRecMarkedForDelVx;
  if (FViewAsTreeList && Changes) TreeDataEvent(ARec, Action);
  // Only the changes end with the tree's list-changed notification; an
  // announcement (adding, changing) sends nothing. Notify recalculates the
  // aggregates, so a change that sends nothing recalculates them here.
  if (FViewAsTreeList && Changes && FMemoryTreeList->VisibleItemsObsolete())
    Notify(nullptr, -1, rlnListChangedVx);
  else if (Pending.Defined)
    Notify(Pending.Rec, Pending.Index, Pending.Action);
  else if (Changes)
    FAggregates->Recalc();
}

void TRecordsViewVx::Notify(TMemoryRecordVx* ARec, Integer Index, TRecordsListNotification Action) {
  FCatchChanged = true;
  FAggregates->Recalc();
  if (FOnViewDataEvent) FOnViewDataEvent(ARec, Index, Action);
  for (std::size_t I = 0; I < FNotificators.size(); ++I) FNotificators[I]->DataEvent(ARec, Index, Action);
}

void TRecordsViewVx::NotifyRecordMoved(TMemoryRecordVx* ARec, Integer OldIndex, Integer NewIndex) {
  if (FOnViewRecordMovedEvent) FOnViewRecordMovedEvent(ARec, OldIndex, NewIndex);
  for (std::size_t I = 0; I < FNotificators.size(); ++I) FNotificators[I]->RecordMoved(ARec, OldIndex, NewIndex);
}

void TRecordsViewVx::RecordMoved(TMemoryRecordVx* ARec, Integer OldIndex, Integer NewIndex) {
  TRecordsListNotificatorVx::RecordMoved(ARec, OldIndex, NewIndex);
  // The record-to-node links follow the records list.
  const Integer Links = static_cast<Integer>(FNodeOfRec.size());
  if (OldIndex >= 0 && NewIndex >= 0 && OldIndex < Links && NewIndex < Links && OldIndex != NewIndex) {
    auto First = FNodeOfRec.begin();
    if (OldIndex < NewIndex)
      std::rotate(First + OldIndex, First + OldIndex + 1, First + NewIndex + 1);
    else
      std::rotate(First + NewIndex, First + OldIndex, First + OldIndex + 1);
  }
  if (FViewAsTreeList) {
    TreeRecordMoved(ARec);
    return;
  }
  // A shallow view follows the records list by itself.
  if (FShallow) {
    if (NewIndex >= 0 && NewIndex < Count()) Notify(nullptr, -1, rlnListChangingVx);
    return;
  }
  // A sorted view keeps its order; only ties, which follow records-list
  // positions, may change.
  if (!FSortOrder.empty()) {
    if (Count() > 1) ResortList();
    return;
  }
  const Integer N = Count();
  Integer S = -1, T = -1;
  if (NewIndex < OldIndex) {
    for (Integer P = 0; P < N; ++P) {
      Integer RecPos = FMemoryViewList[static_cast<std::size_t>(P)]->FRec->Index();
      if (RecPos == NewIndex) {
        S = P;
        break;
      }
      if (T < 0 && RecPos > NewIndex) T = P;
    }
    if (T < 0) T = 0;
  } else {
    T = N - 1;
    for (Integer P = 0; P < N; ++P) {
      Integer RecPos = FMemoryViewList[static_cast<std::size_t>(P)]->FRec->Index();
      if (RecPos == NewIndex) S = P;
      if (RecPos > NewIndex) {
        T = P - 1;
        break;
      }
    }
  }
  if (S < 0) return;
  TMemRecViewVx* Node = FMemoryViewList[static_cast<std::size_t>(S)];
  RemoveFromView(S);
  InsertIntoView(T, Node);
  Notify(nullptr, -1, rlnListChangingVx);
}

// ---------------------------------------------------------------------------
// The shallow state

const TMemRecViewListVx& TRecordsViewVx::MemoryViewList() const {
  const_cast<TRecordsViewVx*>(this)->Deepen();
  return FMemoryViewList;
}

bool TRecordsViewVx::Listed(const TMemoryRecordVx* ARec) const {
  TRecordsListVx* L = RecordsList();
  if (!L || !ARec || ARec->RecordsList() != L) return false;
  const Integer I = ARec->Index();
  return I >= 0 && I < L->Count() && L->Rec(I) == ARec;
}

TMemRecViewVx* TRecordsViewVx::ShallowNode(TMemoryRecordVx* ARec) const {
  if (!ARec) return nullptr;
  auto It = FShallowNodes.find(ARec);
  if (It != FShallowNodes.end()) return It->second.get();
  TMemRecViewOwnerVx Owned = FNodePool.Make(ARec, ARec->Index());
  TMemRecViewVx* Node = Owned.get();
  Node->FViewPos = ARec->Index();
  FShallowNodes.emplace(ARec, std::move(Owned));
  auto* Self = const_cast<TRecordsViewVx*>(this);
  // A node of the view has its lookup values, as a deep view's nodes get them when it fills.
  Self->UpdateLookupBuffer(Node);
  // Nodes one by one cost more than all of them in lists: a walk over many
  // records (appending, exporting) turns the view deep, keeping the nodes.
  if (FShallowNodes.size() > ShallowNodesLimit && FShallowNodes.size() > static_cast<std::size_t>(Count() / 8))
    Self->Deepen();
  return Node;
}

void TRecordsViewVx::UpdateShallowLookupBuffers() {
  // From a copy: a handler may ask for nodes of other records meanwhile.
  std::vector<TMemRecViewVx*> Nodes;
  Nodes.reserve(FShallowNodes.size());
  for (auto& P : FShallowNodes) Nodes.push_back(P.second.get());
  for (TMemRecViewVx* N : Nodes) UpdateLookupBuffer(N);
}

void TRecordsViewVx::PruneShallowNodes() {
  if (FShallowNodes.empty()) return;
  TRecordsListVx* List = MemTableData() ? RecordsList() : nullptr;
  // Looked up from the list's side: a record that left may be freed already.
  std::unordered_map<const TMemoryRecordVx*, TMemRecViewOwnerVx> Kept;
  for (Integer I = 0; List && I < List->Count() && Kept.size() < FShallowNodes.size(); ++I) {
    TMemoryRecordVx* R = List->Rec(I);
    auto It = R ? FShallowNodes.find(R) : FShallowNodes.end();
    if (It != FShallowNodes.end()) Kept.emplace(R, std::move(It->second));
  }
  FShallowNodes.swap(Kept);
}

void TRecordsViewVx::Deepen(const std::uint32_t* Order) {
  if (!FShallow) return;
  TRecordsListVx* List = MemTableData() ? RecordsList() : nullptr;
  const std::size_t N = List ? static_cast<std::size_t>(List->Count()) : 0;
  // A given order shows every record; an empty slot takes records-list order.
  for (std::size_t P = 0; Order && P < N; ++P)
    if (!List->Rec(static_cast<Integer>(P))) Order = nullptr;
  std::vector<std::uint32_t> Rank;
  if (Order) {
    Rank.resize(N);
    for (std::size_t K = 0; K < N; ++K) Rank[Order[K]] = static_cast<std::uint32_t>(K);
  }
  FSorderViewList.clear();
  FNodeOfRec.clear();
  FMemoryViewList.clear();
  try {
    FSorderViewList.resize(N);
    FNodeOfRec.assign(N, nullptr);
    if (Order)
      FMemoryViewList.assign(N, nullptr);
    else
      FMemoryViewList.reserve(N);
    // Nodes are made in records-list order, as the records were: passes in
    // that order (filtering, locating) read both from neighbouring memory.
    for (std::size_t P = 0; P < N; ++P) {
      TMemoryRecordVx* R = List->Rec(static_cast<Integer>(P));
      const std::size_t K = Order ? Rank[P] : P;
      TMemRecViewOwnerVx Node;
      if (R && !FShallowNodes.empty())
        if (auto It = FShallowNodes.find(R); It != FShallowNodes.end()) Node = std::move(It->second);
      if (!Node) Node = FNodePool.Make(R, static_cast<Integer>(K));
      Node->FInSortedListIndex = static_cast<Integer>(K);
      Node->FViewPos = -1;
      if (Order) {
        Node->FViewPos = static_cast<Integer>(K);
        FMemoryViewList[K] = Node.get();
      } else if (R) {
        Node->FViewPos = static_cast<Integer>(FMemoryViewList.size());
        FMemoryViewList.push_back(Node.get());
      }
      FNodeOfRec[P] = Node.get();
      FSorderViewList[K] = std::move(Node);
    }
  } catch (...) {
    // Out of memory: the nodes handed out go back, the view stays shallow.
    for (auto& P : FSorderViewList)
      if (P && P->FRec)
        if (auto It = FShallowNodes.find(P->FRec); It != FShallowNodes.end() && !It->second) It->second = std::move(P);
    FSorderViewList.clear();
    FNodeOfRec.clear();
    FMemoryViewList.clear();
    throw;
  }
  FShallowNodes.clear();
  FShallow = false;
  FViewNumberedCount = static_cast<Integer>(FMemoryViewList.size());
  FSortedListIndexesObsolete = false;
}

void TRecordsViewVx::FilterShallow(bool NotifyListChanged) {
  TRecordsListVx* List = MemTableData() ? RecordsList() : nullptr;
  const Integer N = List ? List->Count() : 0;
  FFilterAborted = false;
  // The records left out, by position; usually none.
  std::vector<Integer> Out;
  for (Integer I = 0; I < N; ++I) {
    if (!FilterRecord(List->Rec(I), -1, nullptr)) Out.push_back(I);
    if (FFilterAborted) break;
  }
  if (FFilterAborted || !Out.empty()) {
    Deepen();
    // An aborted filter leaves the view empty, as a deep view's refill does.
    TMemRecViewListVx Passed;
    if (!FFilterAborted) {
      Passed.reserve(FSorderViewList.size() - Out.size());
      std::size_t Next = 0;
      for (std::size_t I = 0; I < FSorderViewList.size(); ++I) {
        if (Next < Out.size() && static_cast<std::size_t>(Out[Next]) == I) {
          ++Next;
          continue;
        }
        Passed.push_back(FSorderViewList[I].get());
      }
    }
    for (auto& P : FSorderViewList) P->FViewPos = -1;
    FMemoryViewList = std::move(Passed);
    for (std::size_t I = 0; I < FMemoryViewList.size(); ++I) {
      FMemoryViewList[I]->FViewPos = static_cast<Integer>(I);
      UpdateLookupBuffer(FMemoryViewList[I]);
    }
    FViewNumberedCount = static_cast<Integer>(FMemoryViewList.size());
  } else {
    UpdateShallowLookupBuffers();
  }
  if (NotifyListChanged) Notify(nullptr, -1, rlnListChangedVx);
}

}  // namespace vx
