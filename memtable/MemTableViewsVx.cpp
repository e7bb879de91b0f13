// The records view: filtering, sorting and the incremental reaction to the
// record store's notifications.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <typeinfo>
#include <unordered_map>

#include "memtable/MemTableViewsVx.h"
#include "platform/rtl/RtlConsts.h"

namespace vx {

VX_IMPLEMENT_CLASS(TRecordsViewOrderByList)
VX_IMPLEMENT_CLASS(TRecordsViewVx)

namespace {
[[noreturn]] void ViewIndexError(Integer Index) { throw EListError(SListIndexError, {Index}); }
// Below this many unnumbered positions a lookup renumbers them at once.
constexpr std::size_t ScanFloor = 1024;
// A walk over the view asks for the record this many places ahead, so that
// its first two cache lines (its state and first values) arrive while the
// records before it are read: in sort order records lie anywhere, and
// waiting for each one in turn costs more than reading it.
constexpr std::size_t RecordsAhead = 12;
inline void PrefetchRecord(const TMemoryRecordVx* R) {
  __builtin_prefetch(R);
  __builtin_prefetch(reinterpret_cast<const char*>(R) + 64);
}
}  // namespace

// ---------------------------------------------------------------------------
// Nodes and the order-by list

namespace {
// The node number of the N-th slot counted over the blocks (slot 0 of each
// block left out).
std::uint32_t SlotNumber(UInt64 N, std::uint32_t SlotBits) {
  const UInt64 PerBlock = (UInt64(1) << SlotBits) - 1;
  return static_cast<std::uint32_t>(((N / PerBlock) << SlotBits) | (N % PerBlock + 1));
}
}  // namespace

bool TRecordsViewVx::TNodeTable::IdFor(const TMemoryRecordVx* ARec, std::uint32_t& Id) const {
  const UInt64 H = ARec->HashCode();
  // Below this the slot number fits in 32 bits.
  if (H <= FBase || H - FBase >= 0xFF000000u) return false;
  Id = SlotNumber(H - FBase, SlotBits);
  return true;
}

TRecordsViewVx::TNodeTable::TBlock* TRecordsViewVx::TNodeTable::EnsureBlock(std::uint32_t Id) {
  const std::size_t B = Id >> SlotBits;
  if (B >= FBlocks.size()) FBlocks.resize(B + 1, nullptr);
  if (!FBlocks[B]) {
    void* Mem = std::aligned_alloc(BlockBytes, BlockBytes);
    if (!Mem) throw std::bad_alloc();
    auto* Block = static_cast<TBlock*>(Mem);
    Block->View = FView;
    Block->FirstId = static_cast<std::uint32_t>(B) << SlotBits;
    Block->Live = 0;
    for (std::uint32_t I = 1; I < BlockSlots; ++I) (::new (Block->Slot(I)) TMemRecViewVx(nullptr, -1))->FViewPos = FreeMark;
    FBlocks[B] = Block;
  }
  return FBlocks[B];
}

TMemRecViewVx* TRecordsViewVx::TNodeTable::Find(const TMemoryRecordVx* ARec) const {
  std::uint32_t Id = NoRecordId;
  if (ARec && !IdFor(ARec, Id)) return nullptr;
  const std::size_t B = Id >> SlotBits;
  if (B >= FBlocks.size() || !FBlocks[B]) return nullptr;
  TMemRecViewVx* N = FBlocks[B]->Slot(Id & (BlockSlots - 1));
  if (!ARec) return N->FViewPos != FreeMark ? N : nullptr;
  return N->FRec == ARec ? N : nullptr;
}

TMemRecViewVx* TRecordsViewVx::TNodeTable::Make(TMemoryRecordVx* ARec) {
  std::uint32_t Id = NoRecordId;
  if (ARec && !IdFor(ARec, Id)) {
    // Numbers count from the smallest record number of the list while no
    // node is held; beyond that range the view cannot number its nodes.
    const UInt64 H = ARec->HashCode();
    if (FLive != 0 || H == 0) throw Exception(SRecordNumberOutOfRangeVx);
    Clear();
    FBase = H - 1;
    TRecordsListVx* L = FView->RecordsList();
    for (Integer I = 0; L && I < L->Count(); ++I)
      if (TMemoryRecordVx* R = L->Rec(I); R && R->HashCode() <= FBase) FBase = R->HashCode() - 1;
    if (!IdFor(ARec, Id)) throw Exception(SRecordNumberOutOfRangeVx);
  }
  TBlock* Block = EnsureBlock(Id);
  TMemRecViewVx* N = Block->Slot(Id & (BlockSlots - 1));
  if (ARec ? N->FRec == ARec : N->FViewPos != FreeMark) return N;
  if (N->FRec) {
    // A node left by a record of another list under the same number.
    FView->FLookupBuffers.erase(N);
  } else {
    ++Block->Live;
    ++FLive;
  }
  N->FRec = ARec;
  N->FInSortedListIndex = -1;
  N->FViewPos = -1;
  return N;
}

std::uint32_t TRecordsViewVx::TNodeTable::IdOf(const TMemRecViewVx* Node) {
  const auto At = reinterpret_cast<std::uintptr_t>(Node) & ~static_cast<std::uintptr_t>(BlockBytes - 1);
  auto* Block = reinterpret_cast<TBlock*>(At);
  return Block->FirstId | static_cast<std::uint32_t>(Node - Block->Slot(0));
}

void TRecordsViewVx::TNodeTable::Release(TMemRecViewVx* Node) noexcept {
  if (!FView->FLookupBuffers.empty()) FView->FLookupBuffers.erase(Node);
  const std::uint32_t Id = IdOf(Node);
  TBlock* Block = FBlocks[Id >> SlotBits];
  Node->FRec = nullptr;
  Node->FInSortedListIndex = -1;
  Node->FViewPos = FreeMark;
  --FLive;
  // A block's last node gone: the block goes too.
  if (--Block->Live == 0) {
    std::free(Block);
    FBlocks[Id >> SlotBits] = nullptr;
    while (!FBlocks.empty() && !FBlocks.back()) FBlocks.pop_back();
  }
}

std::vector<TMemRecViewVx*> TRecordsViewVx::TNodeTable::Nodes() const {
  std::vector<TMemRecViewVx*> Out;
  Out.reserve(FLive);
  for (TBlock* B : FBlocks)
    for (std::uint32_t I = 1; B && I < BlockSlots; ++I)
      if (B->Slot(I)->FViewPos != FreeMark) Out.push_back(B->Slot(I));
  return Out;
}

void TRecordsViewVx::TNodeTable::MarkAll() noexcept {
  for (TBlock* B : FBlocks)
    for (std::uint32_t I = 1; B && I < BlockSlots; ++I)
      if (B->Slot(I)->FViewPos != FreeMark) B->Slot(I)->FInSortedListIndex = -1;
}

void TRecordsViewVx::TNodeTable::ReleaseMarked() noexcept {
  for (std::size_t K = 0; K < FBlocks.size(); ++K)
    for (std::uint32_t I = 1; K < FBlocks.size() && FBlocks[K] && I < BlockSlots; ++I) {
      TMemRecViewVx* N = FBlocks[K]->Slot(I);
      // Releasing the block's last node frees the block, which ends the loop.
      if (N->FViewPos != FreeMark && N->FInSortedListIndex == -1) Release(N);
    }
}

void TRecordsViewVx::TNodeTable::FreeBlocks() noexcept {
  for (TBlock* B : FBlocks) std::free(B);
  FBlocks.clear();
  FLive = 0;
}

void TRecordsViewVx::TNodeTable::Clear() noexcept {
  FreeBlocks();
  FView->FLookupBuffers.clear();
}

TRecordsViewVx* TRecordsViewVx::TNodeTable::ViewOf(const TMemRecViewVx* Node) {
  const auto At = reinterpret_cast<std::uintptr_t>(Node) & ~static_cast<std::uintptr_t>(BlockBytes - 1);
  return reinterpret_cast<const TBlock*>(At)->View;
}

TRecordsViewVx* TMemRecViewVx::RecordsView() const { return TRecordsViewVx::TNodeTable::ViewOf(this); }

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
  if (Index < 0 || Index >= Count()) ViewIndexError(Index);
  const auto I = static_cast<std::size_t>(Index);
  // Records are mostly read one after another (painting, exporting, a
  // walk over the view): the node a few places on and the record of the
  // one half way there are asked for now, which in sort order lie anywhere.
  if (I + 2 * RecordsAhead < FMemoryViewList.size()) {
    __builtin_prefetch(NodeAt(FMemoryViewList[I + 2 * RecordsAhead]));
    PrefetchRecord(NodeAt(FMemoryViewList[I + RecordsAhead])->FRec);
  }
  return NodeAt(FMemoryViewList[I])->FRec;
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
  return NodeAt(FMemoryViewList[static_cast<std::size_t>(Index)]);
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
  return NodeAt(FSorderViewList[static_cast<std::size_t>(Index)]);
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
  return FNodes.Find(ARec);
}

void TRecordsViewVx::RenumberView() const {
  for (std::size_t I = static_cast<std::size_t>(FViewNumberedCount); I < FMemoryViewList.size(); ++I)
    NodeAt(FMemoryViewList[I])->FViewPos = static_cast<Integer>(I);
  FViewNumberedCount = Count();
}

Integer TRecordsViewVx::FlatViewIndexOf(TMemRecViewVx* N) const {
  if (!N || N->FViewPos < 0) return -1;
  if (N->FViewPos >= FViewNumberedCount) {
    // After a reorder, the few records looked up first (the current one)
    // are found by their number in the list, which reads it in order;
    // renumbering writes every node.
    const std::size_t From = static_cast<std::size_t>(FViewNumberedCount);
    if (FViewScanBudget > ScanFloor && FMemoryViewList.size() - From > ScanFloor) {
      const std::uint32_t Id = TNodeTable::IdOf(N);
      auto It = std::find(FMemoryViewList.begin() + static_cast<std::ptrdiff_t>(From), FMemoryViewList.end(), Id);
      const auto Scanned = static_cast<std::size_t>(It - FMemoryViewList.begin()) - From;
      FViewScanBudget -= std::min(FViewScanBudget, Scanned + 1);
      return It == FMemoryViewList.end() ? -1 : static_cast<Integer>(It - FMemoryViewList.begin());
    }
    RenumberView();
  }
  // A position is trusted only where the list holds the node (a pass
  // under way writes them as it goes).
  const auto P = static_cast<std::size_t>(N->FViewPos);
  return P < FMemoryViewList.size() && FMemoryViewList[P] == TNodeTable::IdOf(N) ? N->FViewPos : -1;
}

Integer TRecordsViewVx::IndexOfRec(const TMemoryRecordVx* ARec) const {
  if (ViewItemsCount() == 0 || !ARec) return -1;
  if (FViewAsTreeList) {
    FMemoryTreeList->VisibleExpandedItems();
    TMemRecTreeNodeVx* T = FMemoryTreeList->NodeOfRec(ARec);
    return T ? T->VisibleExpandedIndex() : -1;
  }
  if (FShallow) return Listed(ARec) ? ARec->Index() : -1;
  if (NodeAt(FMemoryViewList.back())->FRec == ARec) return Count() - 1;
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
  if (NodeAt(FSorderViewList.back())->FRec == ARec) return SortedListItemCount() - 1;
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
  FMemoryViewList.clear();
  FMemoryViewNodes.clear();
  FViewNumberedCount = 0;
  FSorderViewList.clear();
  FNodes.Clear();
  FSortedListIndexesObsolete = false;
}

void TRecordsViewVx::InsertIntoView(Integer Pos, TMemRecViewVx* Node) {
  Pos = std::min(Pos, Count());
  FMemoryViewList.insert(FMemoryViewList.begin() + Pos, TNodeTable::IdOf(Node));
  Node->FViewPos = Pos;
  FViewNumberedCount = std::min(FViewNumberedCount, Pos);
}

void TRecordsViewVx::RemoveFromView(Integer Pos) {
  NodeAt(FMemoryViewList[static_cast<std::size_t>(Pos)])->FViewPos = -1;
  FMemoryViewList.erase(FMemoryViewList.begin() + Pos);
  FViewNumberedCount = std::min(FViewNumberedCount, Pos);
}

void TRecordsViewVx::RebuildSortedList() {
  TRecordsListVx* List = MemTableData() ? RecordsList() : nullptr;
  const std::size_t N = List ? static_cast<std::size_t>(List->Count()) : 0;
  // Already the records list's records in its order: nothing to rebuild.
  // (Pointers are compared, never followed: a node's record
  // may be gone.)
  bool Same = N == FSorderViewList.size();
  for (std::size_t I = 0; Same && I < N; ++I)
    Same = NodeAt(FSorderViewList[I])->FRec == List->Rec(static_cast<Integer>(I));
  if (!Same) {
    // Each record keeps its node (its address and lookup values); the
    // nodes of records that left are released.
    FNodes.MarkAll();
    FSorderViewList.assign(N, TNodeTable::NoRecordId);
    for (std::size_t I = 0; I < N; ++I) {
      TMemRecViewVx* Node = FNodes.Make(List->Rec(static_cast<Integer>(I)));
      Node->FInSortedListIndex = static_cast<Integer>(I);
      FSorderViewList[I] = TNodeTable::IdOf(Node);
    }
    FNodes.ReleaseMarked();
  }
}

void TRecordsViewVx::ClearViewPositions() {
  for (std::size_t I = 0; I < FSorderViewList.size(); ++I) {
    TMemRecViewVx* Node = NodeAt(FSorderViewList[I]);
    Node->FInSortedListIndex = static_cast<Integer>(I);
    Node->FViewPos = -1;
  }
  FSortedListIndexesObsolete = false;
}

void TRecordsViewVx::UpdateSortedListIndexes() {
  for (std::size_t I = 0; I < FSorderViewList.size(); ++I)
    NodeAt(FSorderViewList[I])->FInSortedListIndex = static_cast<Integer>(I);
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
  for (std::size_t I = 0; I < FMemoryViewList.size(); ++I) UpdateLookupBuffer(NodeAt(FMemoryViewList[I]));
}

// ---------------------------------------------------------------------------
// Filtering

// While a refill runs, FilterRecord decides through the host's decision for
// the pass (see OnGetFilterPass), asked for once here. Where the host also
// decides blocks, the pass decides the records of each block of list
// positions before the refill asks for them one by one, and answers those
// from its notes.
class TRecordsViewVx::TFilterPass {
 public:
  // Records-list positions decided at a time.
  static constexpr std::size_t BlockSize = 256;
  static constexpr std::size_t PrefetchDistance = 16;
  explicit TFilterPass(TRecordsViewVx* AView) : FView(AView), FOuter(AView->FPass) {
    if (!AView->FOnGetFilterPass) return;
    FDecide = AView->FOnGetFilterPass();
    // No decision lets every record through: only the status filter decides,
    // from the list's statuses.
    if (!FDecide) FDecideRange = [](std::size_t, std::size_t Count, const bool* Ask, bool* Keep) {
      std::copy(Ask, Ask + Count, Keep);
    };
    if (FDecide && AView->FOnGetRangeFilterPass) FDecideRange = AView->FOnGetRangeFilterPass();
    if (!FDecideRange && AView->FOnGetBlockFilterPass) FDecideBlock = AView->FOnGetBlockFilterPass();
    AView->FPass = this;
  }
  ~TFilterPass() { FView->FPass = FOuter; }
  TFilterPass(const TFilterPass&) = delete;
  TFilterPass& operator=(const TFilterPass&) = delete;
  // The verdict of the block for the record at list position Pos, which
  // the view found there; false when the last block did not cover Pos.
  // (In is false for a record the status filter leaves out.)
  bool Noted(std::size_t Pos, const TMemoryRecordVx* ARec, bool& In) const {
    const std::size_t P = Pos - FFrom;
    if (P >= FCount) return false;
    In = FAt[P] == ARec && ARec && FKeepAt[P];
    return true;
  }
  bool Decide(TMemoryRecordVx* ARec) const {
    const std::size_t P = static_cast<std::size_t>(ARec->Index()) - FFrom;
    if (P < FCount && FAt[P] == ARec) return FKeepAt[P];
    return !FDecide || FDecide(ARec);
  }
  // Decides the records at the list positions From .. From + BlockSize - 1
  // (those that exist and pass the status filter) in one block.
  void DecideBlock(TRecordsListVx* List, std::size_t From) {
    FCount = 0;
    if (FDecideRange) {
      DecideRange(List, From);
      return;
    }
    if (!FDecideBlock) return;
    const std::size_t End = static_cast<std::size_t>(List->Count());
    const std::size_t To = std::min(From + BlockSize, End);
    std::size_t N = 0;
    for (std::size_t I = From; I < To; ++I) {
      // The records ahead are asked for early: each is a few cache lines of its own.
      if (I + PrefetchDistance < End) {
        const char* Ahead = reinterpret_cast<const char*>(List->RecAt(I + PrefetchDistance));
        __builtin_prefetch(Ahead);
        __builtin_prefetch(Ahead + 64);
      }
      TMemoryRecordVx* R = List->RecAt(I);
      FAt[I - From] = nullptr;
      if (R && FView->FStatusFilter.Contains(R->UpdateStatus())) FRecs[N++] = R;
    }
    FDecideBlock(FRecs, N, FKeep);
    // Noted by position; a record the host handled stays out of the notes
    // until it is decided.
    for (std::size_t K = 0; K < N; ++K) {
      const std::size_t P = static_cast<std::size_t>(FRecs[K]->Index()) - From;
      FAt[P] = FRecs[K];
      FKeepAt[P] = FKeep[K];
    }
    FFrom = From;
    FCount = To - From;
  }

 private:
  // DecideBlock by the host's range decision: the statuses come from the
  // list's columns, so no record is reached that the host need not read.
  void DecideRange(TRecordsListVx* List, std::size_t From) {
    const std::size_t To = std::min(From + BlockSize, static_cast<std::size_t>(List->Count()));
    if (To <= From) return;
    TRecordColumnsVx& Columns = List->Columns();
    Columns.Prepare(*List);
    const Byte* Status = Columns.Statuses() + From;
    bool Ask[BlockSize];
    for (std::size_t P = 0; P < To - From; ++P)
      Ask[P] = Status[P] != TRecordColumnsVx::NoRecord &&
               FView->FStatusFilter.Contains(static_cast<TUpdateStatus>(Status[P]));
    FDecideRange(From, To - From, Ask, FKeepAt);
    for (std::size_t P = 0; P < To - From; ++P) FAt[P] = Ask[P] ? List->RecAt(From + P) : nullptr;
    FFrom = From;
    FCount = To - From;
  }

  TRecordsViewVx* FView;
  TFilterPass* FOuter;
  TRecordsViewFilterPassVx FDecide;
  TRecordsViewBlockFilterPassVx FDecideBlock;
  TRecordsViewRangeFilterPassVx FDecideRange;
  // The block decided last: its first position, its length, and by
  // position its record (null where the block left it) and verdict.
  std::size_t FFrom = 0;
  std::size_t FCount = 0;
  TMemoryRecordVx* FAt[BlockSize];
  bool FKeepAt[BlockSize];
  TMemoryRecordVx* FRecs[BlockSize];
  bool FKeep[BlockSize];
};

bool TRecordsViewVx::FilterRecord(TMemoryRecordVx* ARec, Integer, TBaseTreeNodeVx* Node) {
  if (!ARec || !FStatusFilter.Contains(ARec->UpdateStatus())) return false;
  if (FPass && !Node) return FPass->Decide(ARec);
  return !FOnFilterRecord || FOnFilterRecord(ARec, Node);
}

// One loop over the records list: the sorted list is rebuilt in its order
// where it differs (from the first record that differs: the nodes before it
// stay as they are), each node gets its positions in both lists as its
// record is decided, and the nodes shown go to Passed in order.
void TRecordsViewVx::FilterSortedList(std::vector<std::uint32_t>& Passed) {
  TRecordsListVx* List = RecordsList();
  const std::size_t N = static_cast<std::size_t>(List->Count());
  if (N != FSorderViewList.size()) RebuildSortedList();
  Passed.reserve(N);
  // A view of this very class asks FilterRecord nothing a block has not
  // answered; a derived one may decide more, so it is asked every record.
  const bool OwnFilterRecord = typeid(*this) == typeid(TRecordsViewVx);
  for (std::size_t I = 0; I < N; ++I) {
    if (FPass && I % TFilterPass::BlockSize == 0) FPass->DecideBlock(List, I);
    std::uint32_t Id = FSorderViewList[I];
    TMemRecViewVx* Node = NodeAt(Id);
    // Pointers are compared, never followed: a node's record may be gone.
    if (Node->FRec != List->RecAt(I)) {
      RebuildSortedList();
      Id = FSorderViewList[I];
      Node = NodeAt(Id);
    }
    Node->FInSortedListIndex = static_cast<Integer>(I);
    bool In = false;
    if (!OwnFilterRecord || !FPass || !FPass->Noted(I, Node->FRec, In)) In = FilterRecord(Node->FRec, -1, nullptr);
    if (In) {
      Node->FViewPos = static_cast<Integer>(Passed.size());
      Passed.push_back(Id);
    } else {
      Node->FViewPos = -1;
    }
    if (FFilterAborted) break;
  }
  FSortedListIndexesObsolete = false;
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
  // A pass over the whole list checks that on its way (and writes the
  // nodes' positions); a prefiltered list is resolved over the rebuilt nodes.
  if (!SourceAsked) Source = MemTableData() && FOnGetPrefilteredList ? FOnGetPrefilteredList() : nullptr;
  if (Source || !MemTableData()) {
    RebuildSortedList();
    if (!SourceAsked && Source) Source = FOnGetPrefilteredList();
  }
  // The room of the last memory view list is reused.
  std::vector<std::uint32_t> Passed;
  Passed.swap(FMemoryViewList);
  Passed.clear();
  FViewNumberedCount = 0;
  FFilterAborted = false;
  if (MemTableData()) {
    const TFilterPass Pass(this);
    if (Source) {
      ClearViewPositions();
      Passed.reserve(Source->size());
      for (TMemRecViewVx* N : *Source) {
        if (FilterRecord(N->FRec, -1, nullptr)) {
          N->FViewPos = static_cast<Integer>(Passed.size());
          Passed.push_back(TNodeTable::IdOf(N));
        }
        if (FFilterAborted) break;
      }
    } else {
      FilterSortedList(Passed);
    }
  } else {
    ClearViewPositions();
  }
  if (FFilterAborted) {
    // An aborted pass leaves the view empty.
    ClearViewPositions();
  } else {
    FMemoryViewList = std::move(Passed);
    FViewNumberedCount = Count();
    if (FOnCalcLookupBuffer)
      for (std::size_t I = 0; I < FMemoryViewList.size(); ++I) UpdateLookupBuffer(NodeAt(FMemoryViewList[I]));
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
  return SearchNewPosBy(
      static_cast<Integer>(List.size()), [&](Integer I) { return List[static_cast<std::size_t>(I)]->FRec; }, ARec, Hint);
}

Integer TRecordsViewVx::SearchNewPosBy(Integer N, const std::function<TMemoryRecordVx*(Integer)>& RecAt,
                                       TMemoryRecordVx* ARec, Integer Hint) const {
  if (N == 0 || CompareRecords(RecAt(0), ARec) > 0) return 0;
  if (CompareRecords(RecAt(N - 1), ARec) < 0) return N;
  if (Hint >= 0 && Hint <= N) {
    Integer A = Hint == 0 ? 0 : CompareRecords(RecAt(Hint - 1), ARec);
    Integer B = Hint < N ? CompareRecords(RecAt(Hint), ARec) : 0;
    if (A <= 0 && B >= 0) return Hint;
  }
  Integer Low = 0, High = N - 1, Middle = (N - 1) / 2;
  for (;;) {
    Integer C = CompareRecords(RecAt(Middle), ARec);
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

// Where ARec goes in the memory view list.
Integer TRecordsViewVx::SearchShownPos(TMemoryRecordVx* ARec, Integer Hint) const {
  return SearchNewPosBy(
      Count(), [this](Integer I) { return NodeAt(FMemoryViewList[static_cast<std::size_t>(I)])->FRec; }, ARec, Hint);
}

namespace {
// The view's partition sort over a list of T, whose records RecOf gives.
template <typename T, typename TRecOf>
void QuickSortBy(std::vector<T>& List, Integer L, Integer R, const TRecOf& RecOf, const TCompareRecords& Compare,
                 TObject* ParamSort) {
  while (L < R) {
    Integer I = L, J = R;
    TMemoryRecordVx* Pivot = RecOf(List[static_cast<std::size_t>((L + R) / 2)]);
    while (I <= J) {
      while (Compare(RecOf(List[static_cast<std::size_t>(I)]), Pivot, ParamSort) < 0) ++I;
      while (Compare(RecOf(List[static_cast<std::size_t>(J)]), Pivot, ParamSort) > 0) --J;
      if (I <= J) {
        std::swap(List[static_cast<std::size_t>(I)], List[static_cast<std::size_t>(J)]);
        ++I;
        --J;
      }
    }
    if (L < J) QuickSortBy(List, L, J, RecOf, Compare, ParamSort);
    L = I;
  }
}
}  // namespace

void TRecordsViewVx::QuickSort(TMemRecViewListVx& ViewList, Integer L, Integer R, const TCompareRecords& Compare,
                               TObject* ParamSort) {
  QuickSortBy(ViewList, L, R, [](TMemRecViewVx* N) { return N->FRec; }, Compare, ParamSort);
}

void TRecordsViewVx::SortData(const TCompareRecords& Compare, TObject* ParamSort) {
  Deepen();
  auto RecOf = [this](std::uint32_t Id) { return NodeAt(Id)->FRec; };
  if (!FMemoryViewList.empty()) QuickSortBy(FMemoryViewList, 0, Count() - 1, RecOf, Compare, ParamSort);
  // Slots left empty by a merge not yet packed go last; the comparison
  // never sees them.
  const TCompareRecords WithEmpty = [&Compare](TMemoryRecordVx* A, TMemoryRecordVx* B, TObject* P) -> Integer {
    if (!A || !B) return (A ? 0 : 1) - (B ? 0 : 1);
    return Compare(A, B, P);
  };
  if (!FSorderViewList.empty())
    QuickSortBy(FSorderViewList, 0, static_cast<Integer>(FSorderViewList.size()) - 1, RecOf, WithEmpty, ParamSort);
  SortDone();
}

void TRecordsViewVx::SortDone() {
  UpdateSortedListIndexes();
  FViewNumberedCount = 0;
  RenumberView();
  Notify(nullptr, -1, rlnListChangedVx);
}

// Both lists from one sort of the records-list positions by their keys:
// the nodes are found once, in records-list order, and the sort moves plain
// numbers. The memory view list is the sorted list's subsequence of shown
// nodes. No node is written: their positions are renumbered when first
// asked for.
bool TRecordsViewVx::SortDataByKeys(const std::vector<UInt64>& Keys) {
  const std::size_t N = FSorderViewList.size();
  TRecordsListVx* List = RecordsList();
  if (!List || Keys.size() != N || static_cast<std::size_t>(List->Count()) != N) return false;
  // The node of each records-list position, and whether it is shown.
  std::vector<std::uint32_t> NodeOfPos(N);
  std::vector<std::uint8_t> Shown(N);
  std::size_t ShownCount = 0;
  // The sorted list must hold exactly these nodes: their numbers' sums tell.
  UInt64 Sum = 0, Xor = 0;
  // Whether the sorted list is in records-list order so far: its nodes are
  // then found at once (no record is read), else from the records (in the
  // order they were made in: a sorted list's nodes lie anywhere).
  bool InOrder = true;
  for (std::size_t P = 0; P < N; ++P) {
    TMemoryRecordVx* R = List->Rec(static_cast<Integer>(P));
    if (!R) return false;
    TMemRecViewVx* Node = InOrder ? NodeAt(FSorderViewList[P]) : nullptr;
    if (!Node || Node->FRec != R) {
      InOrder = false;
      Node = FNodes.Find(R);
    }
    if (!Node) return false;
    const std::uint32_t Id = TNodeTable::IdOf(Node);
    NodeOfPos[P] = Id;
    Sum += Id;
    Xor ^= Id;
    Shown[P] = Node->FViewPos >= 0;
    ShownCount += Shown[P];
  }
  if (ShownCount != FMemoryViewList.size()) return false;
  for (std::uint32_t Id : FSorderViewList) {
    Sum -= Id;
    Xor ^= Id;
  }
  if (Sum != 0 || Xor != 0) return false;
  const std::vector<std::uint32_t> Order = OrderByKeys(Keys.data(), N);
  std::size_t V = 0;
  for (std::size_t K = 0; K < N; ++K) {
    const std::uint32_t P = Order[K];
    FSorderViewList[K] = NodeOfPos[P];
    if (Shown[P]) FMemoryViewList[V++] = NodeOfPos[P];
  }
  FSortedListIndexesObsolete = true;
  FViewNumberedCount = 0;
  FViewScanBudget = N;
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
  TMemRecViewVx* Node = FNodes.Make(ARec);
  Node->FInSortedListIndex = std::min(Index, N);
  const std::uint32_t Id = TNodeTable::IdOf(Node);
  if (Index >= N) {
    FSorderViewList.push_back(Id);
  } else {
    FSorderViewList.insert(FSorderViewList.begin() + std::max<Integer>(Index, 0), Id);
    FSortedListIndexesObsolete = true;
  }
  if (FilterRecord(ARec, Index, nullptr)) {
    Integer P = SearchShownPos(ARec, -1);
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
      if (TMemRecViewVx* Node = FNodes.Find(ARec)) UpdateLookupBuffer(Node);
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
  // A record that moves inside a fully numbered view changes the positions
  // between its old and its new place only.
  const bool Numbered = FViewNumberedCount >= Count();
  if (O >= 0) RemoveFromView(O);
  Integer P = SearchShownPos(ARec, O);
  if (FilterRecord(ARec, -1, nullptr)) {
    P = std::min(P, Count());
    InsertIntoView(P, Node);
    UpdateLookupBuffer(Node);
  } else {
    P = -1;
  }
  if (Numbered && O >= 0 && P >= 0) {
    for (Integer I = std::min(O, P); I <= std::max(O, P); ++I)
      NodeAt(FMemoryViewList[static_cast<std::size_t>(I)])->FViewPos = I;
    FViewNumberedCount = Count();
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
    if (TMemRecViewVx* Node = FNodes.Find(ARec)) FNodes.Release(Node);
    // A slot left empty (a merge under way) holds no record of the view.
    TRecordsListVx* L = RecordsList();
    if (L && Index >= 0 && Index < L->Count() && !L->Rec(Index)) Deepen();
    if (Index >= 0) PostNotifyInfo(Pending, ARec, Index, rlnRecDeletedVx);
    return;
  }
  TMemRecViewVx* Node = ARec ? FNodes.Find(ARec) : nullptr;
  if (!Node) return;
  if (const Integer O = FlatViewIndexOf(Node); O >= 0) {
    RemoveFromView(O);
    PostNotifyInfo(Pending, ARec, O, rlnRecDeletedVx);
  }
  const std::uint32_t Id = TNodeTable::IdOf(Node);
  Integer S = -1;
  if (Index >= 0 && Index < SortedListItemCount() && FSorderViewList[static_cast<std::size_t>(Index)] == Id)
    S = Index;
  else
    S = Node->InSortedListIndex();
  if (S >= 0 && S < SortedListItemCount() && FSorderViewList[static_cast<std::size_t>(S)] == Id) {
    if (S != SortedListItemCount() - 1) FSortedListIndexesObsolete = true;
    FSorderViewList.erase(FSorderViewList.begin() + S);
  }
  FNodes.Release(Node);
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
      Integer RecPos = NodeAt(FMemoryViewList[static_cast<std::size_t>(P)])->FRec->Index();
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
      Integer RecPos = NodeAt(FMemoryViewList[static_cast<std::size_t>(P)])->FRec->Index();
      if (RecPos == NewIndex) S = P;
      if (RecPos > NewIndex) {
        T = P - 1;
        break;
      }
    }
  }
  if (S < 0) return;
  TMemRecViewVx* Node = NodeAt(FMemoryViewList[static_cast<std::size_t>(S)]);
  RemoveFromView(S);
  InsertIntoView(T, Node);
  Notify(nullptr, -1, rlnListChangingVx);
}

// ---------------------------------------------------------------------------
// The shallow state

const TMemRecViewListVx& TRecordsViewVx::MemoryViewList() const {
  const_cast<TRecordsViewVx*>(this)->Deepen();
  FMemoryViewNodes.resize(FMemoryViewList.size());
  for (std::size_t I = 0; I < FMemoryViewList.size(); ++I) FMemoryViewNodes[I] = NodeAt(FMemoryViewList[I]);
  return FMemoryViewNodes;
}

bool TRecordsViewVx::Listed(const TMemoryRecordVx* ARec) const {
  TRecordsListVx* L = RecordsList();
  if (!L || !ARec || ARec->RecordsList() != L) return false;
  const Integer I = ARec->Index();
  return I >= 0 && I < L->Count() && L->Rec(I) == ARec;
}

TMemRecViewVx* TRecordsViewVx::ShallowNode(TMemoryRecordVx* ARec) const {
  if (!ARec) return nullptr;
  if (TMemRecViewVx* Node = FNodes.Find(ARec)) return Node;
  TMemRecViewVx* Node = FNodes.Make(ARec);
  Node->FInSortedListIndex = ARec->Index();
  Node->FViewPos = ARec->Index();
  auto* Self = const_cast<TRecordsViewVx*>(this);
  // A node of the view has its lookup values, as a deep view's nodes get them when it fills.
  Self->UpdateLookupBuffer(Node);
  // Nodes one by one cost more than all of them in lists: a walk over many
  // records (appending, exporting) turns the view deep, keeping the nodes.
  if (FNodes.Live() > ShallowNodesLimit && FNodes.Live() > static_cast<std::size_t>(Count() / 8)) Self->Deepen();
  return Node;
}

void TRecordsViewVx::UpdateShallowLookupBuffers() {
  // From a copy: a handler may ask for nodes of other records meanwhile.
  for (TMemRecViewVx* N : FNodes.Nodes()) UpdateLookupBuffer(N);
}

void TRecordsViewVx::ReleaseNodesOfLeftRecords() {
  if (FNodes.Live() == 0) return;
  TRecordsListVx* List = MemTableData() ? RecordsList() : nullptr;
  FNodes.MarkAll();
  // Looked up from the list's side: a record that left may be freed already.
  std::size_t Kept = 0;
  for (Integer I = 0; List && I < List->Count() && Kept < FNodes.Live(); ++I)
    if (TMemRecViewVx* N = FNodes.Find(List->Rec(I))) {
      if (N->FInSortedListIndex == -1) ++Kept;
      N->FInSortedListIndex = I;
    }
  FNodes.ReleaseMarked();
}

void TRecordsViewVx::PruneShallowNodes() { ReleaseNodesOfLeftRecords(); }

void TRecordsViewVx::Deepen(const std::uint32_t* Order, const std::vector<Integer>* LeftOut) {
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
  // The nodes handed out stay; those of records that left go.
  ReleaseNodesOfLeftRecords();
  FSorderViewList.clear();
  FMemoryViewList.clear();
  try {
    FSorderViewList.resize(N);
    if (Order)
      FMemoryViewList.assign(N, TNodeTable::NoRecordId);
    else
      FMemoryViewList.reserve(N - (LeftOut ? std::min(N, LeftOut->size()) : 0));
    // The next of the positions left out.
    std::size_t Next = 0;
    // Nodes are numbered as their records were made, so that passes in
    // records-list order (filtering, locating) read neighbouring memory.
    for (std::size_t P = 0; P < N; ++P) {
      TMemoryRecordVx* R = List->Rec(static_cast<Integer>(P));
      const std::size_t K = Order ? Rank[P] : P;
      TMemRecViewVx* Node = FNodes.Make(R);
      const std::uint32_t Id = TNodeTable::IdOf(Node);
      Node->FInSortedListIndex = static_cast<Integer>(K);
      Node->FViewPos = -1;
      if (Order) {
        Node->FViewPos = static_cast<Integer>(K);
        FMemoryViewList[K] = Id;
      } else if (LeftOut && Next < LeftOut->size() && static_cast<std::size_t>((*LeftOut)[Next]) == P) {
        ++Next;
      } else if (R) {
        Node->FViewPos = static_cast<Integer>(FMemoryViewList.size());
        FMemoryViewList.push_back(Id);
      }
      FSorderViewList[K] = Id;
    }
  } catch (...) {
    // Out of memory: the view stays shallow; the nodes made are its nodes.
    FSorderViewList.clear();
    FMemoryViewList.clear();
    throw;
  }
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
  if (N > 0) {
    const TFilterPass Pass(this);
    const bool OwnFilterRecord = typeid(*this) == typeid(TRecordsViewVx);
    for (Integer I = 0; I < N; ++I) {
      const auto P = static_cast<std::size_t>(I);
      if (FPass && P % TFilterPass::BlockSize == 0) FPass->DecideBlock(List, P);
      TMemoryRecordVx* R = List->RecAt(P);
      bool In = false;
      if (!OwnFilterRecord || !FPass || !FPass->Noted(P, R, In)) In = FilterRecord(R, -1, nullptr);
      if (!In) Out.push_back(I);
      if (FFilterAborted) break;
    }
  }
  if (FFilterAborted) {
    // An aborted filter leaves the view empty, as a deep view's refill does.
    Deepen();
    ClearViewPositions();
    FMemoryViewList.clear();
    FViewNumberedCount = 0;
  } else if (!Out.empty()) {
    // The nodes are made with the records that pass in the view at once.
    Deepen(nullptr, &Out);
    if (FOnCalcLookupBuffer)
      for (std::uint32_t Id : FMemoryViewList) UpdateLookupBuffer(NodeAt(Id));
  } else {
    UpdateShallowLookupBuffers();
  }
  if (NotifyListChanged) Notify(nullptr, -1, rlnListChangedVx);
}

}  // namespace vx
