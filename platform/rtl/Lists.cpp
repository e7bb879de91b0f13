#include "platform/rtl/Lists.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"

namespace vx {

VX_IMPLEMENT_CLASS(TList)
VX_IMPLEMENT_CLASS(TObjectList)
VX_IMPLEMENT_CLASS(TClassList)
VX_IMPLEMENT_CLASS(TInterfaceList)

namespace detail {

// A bottom-up merge sort: its scans are bounded by the runs, so a comparator
// that contradicts itself cannot lead it out of range (a quicksort's
// unguarded scans would run off the end).
std::vector<Integer> SortedOrder(Integer Count, const std::function<bool(Integer, Integer)>& Before) {
  const std::size_t n = Count > 0 ? static_cast<std::size_t>(Count) : 0;
  std::vector<Integer> Items(n);
  for (std::size_t i = 0; i < n; ++i) Items[i] = static_cast<Integer>(i);
  if (n < 2) return Items;
  std::vector<Integer> Buffer(n);
  for (std::size_t Width = 1; Width < n; Width *= 2) {
    for (std::size_t Lo = 0; Lo < n; Lo += 2 * Width) {
      const std::size_t Mid = std::min(Lo + Width, n);
      const std::size_t Hi = std::min(Lo + 2 * Width, n);
      std::size_t i = Lo, j = Mid, k = Lo;
      while (i < Mid && j < Hi) {
        // Take from the right only when it is strictly before: stable.
        if (Before(Items[j], Items[i]))
          Buffer[k++] = Items[j++];
        else
          Buffer[k++] = Items[i++];
      }
      while (i < Mid) Buffer[k++] = Items[i++];
      while (j < Hi) Buffer[k++] = Items[j++];
    }
    Items.swap(Buffer);
  }
  return Items;
}

}  // namespace detail

// ---------------------------------------------------------------------------
// TList

TList::~TList() { Clear(); }

void TList::Error(const char* Msg, NativeInt Data) {
  throw EListError(Msg, {static_cast<Int64>(Data)});
}

void TList::CheckIndex(Integer Index) const {
  if (Index < 0 || Index >= FCount) Error(SListIndexError, Index);
}

Integer TList::Add(Pointer Item) {
  Integer Result = FCount;
  if (FCount == Capacity()) Grow();
  FList[FCount] = Item;
  ++FCount;
  if (Item) Notify(Item, lnAdded);
  return Result;
}

void TList::Insert(Integer Index, Pointer Item) {
  if (Index < 0 || Index > FCount) Error(SListIndexError, Index);
  if (FCount == Capacity()) Grow();
  std::move_backward(FList.begin() + Index, FList.begin() + FCount, FList.begin() + FCount + 1);
  FList[Index] = Item;
  ++FCount;
  if (Item) Notify(Item, lnAdded);
}

void TList::Clear() {
  SetCount(0);
  SetCapacity(0);
}

void TList::Delete(Integer Index) {
  CheckIndex(Index);
  Pointer Temp = FList[Index];
  std::move(FList.begin() + Index + 1, FList.begin() + FCount, FList.begin() + Index);
  --FCount;
  FList[FCount] = nullptr;
  if (Temp) Notify(Temp, lnDeleted);
}

void TList::Exchange(Integer Index1, Integer Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  std::swap(FList[Index1], FList[Index2]);
}

TList* TList::Expand() {
  if (FCount == Capacity()) Grow();
  return this;
}

Pointer TList::Extract(Pointer Item) {
  Integer I = IndexOf(Item);
  if (I < 0) return nullptr;
  std::move(FList.begin() + I + 1, FList.begin() + FCount, FList.begin() + I);
  --FCount;
  FList[FCount] = nullptr;
  // The class library notifies even a null item here; a null never entered
  // the notifications, so it does not leave them either.
  if (Item) Notify(Item, lnExtracted);
  return Item;
}

Pointer TList::First() const { return Get(0); }

Pointer TList::Last() const { return Get(FCount - 1); }

Pointer TList::Get(Integer Index) const {
  CheckIndex(Index);
  return FList[Index];
}

void TList::Put(Integer Index, Pointer Item) {
  CheckIndex(Index);
  Pointer Temp = FList[Index];
  if (Item == Temp) return;
  FList[Index] = Item;
  if (Temp) Notify(Temp, lnDeleted);
  if (Item) Notify(Item, lnAdded);
}

void TList::Grow() {
  Integer Cap = Capacity();
  Integer Delta = Cap > 64 ? Cap / 4 : (Cap > 8 ? 16 : 4);
  Int64 NewCapacity = Int64(Cap) + Delta;
  // Near the limit grow by what is left; at the limit this raises.
  if (NewCapacity > MaxListSize) NewCapacity = std::max<Int64>(MaxListSize, Int64(Cap) + 1);
  SetCapacity(static_cast<Integer>(NewCapacity));
}

Integer TList::IndexOf(Pointer Item) const {
  for (Integer i = 0; i < FCount; ++i)
    if (FList[i] == Item) return i;
  return -1;
}

void TList::Move(Integer CurIndex, Integer NewIndex) {
  if (CurIndex == NewIndex) return;
  CheckIndex(NewIndex);
  CheckIndex(CurIndex);
  Pointer Item = FList[CurIndex];
  if (CurIndex < NewIndex)
    std::move(FList.begin() + CurIndex + 1, FList.begin() + NewIndex + 1, FList.begin() + CurIndex);
  else
    std::move_backward(FList.begin() + NewIndex, FList.begin() + CurIndex, FList.begin() + CurIndex + 1);
  FList[NewIndex] = Item;
}

void TList::Pack() {
  for (Integer i = FCount - 1; i >= 0; --i)
    if (i < FCount && !FList[i]) Delete(i);
}

Integer TList::Remove(Pointer Item) {
  Integer Result = IndexOf(Item);
  if (Result >= 0) Delete(Result);
  return Result;
}

void TList::Sort(const TListSortCompare& Compare) {
  if (FCount < 2 || !Compare) return;
  // Compare a copy, so that the list is untouched until the order is known.
  const std::vector<Pointer> Items(FList.begin(), FList.begin() + FCount);
  const std::vector<Integer> Order =
      detail::SortedOrder(FCount, [&](Integer A, Integer B) { return Compare(Items[A], Items[B]) < 0; });
  if (FCount != static_cast<Integer>(Items.size())) return;  // Compare changed the list
  for (std::size_t i = 0; i < Order.size(); ++i) FList[i] = Items[Order[i]];
}

void TList::SetCapacity(Integer NewCapacity) {
  if (NewCapacity < FCount || NewCapacity > MaxListSize) Error(SListCapacityError, NewCapacity);
  if (NewCapacity == Capacity()) return;
  FList.resize(static_cast<std::size_t>(NewCapacity), nullptr);
  if (NewCapacity == 0) FList.shrink_to_fit();
}

void TList::SetCount(Integer NewCount) {
  if (NewCount < 0 || NewCount > MaxListSize) Error(SListCountError, NewCount);
  if (NewCount > Capacity()) SetCapacity(NewCount);
  if (NewCount > FCount) {
    std::fill(FList.begin() + FCount, FList.begin() + NewCount, nullptr);
    FCount = NewCount;
  } else {
    // One at a time from the end: a notification may itself change the list.
    while (FCount > NewCount) Delete(FCount - 1);
  }
}

void TList::Assign(TList* ListA, TListAssignOp AOperator, TList* ListB) {
  if (!ListA) throw EArgumentNilException(SParamIsNil, {"ListA"});
  // Snapshot the source first: it may be this list, or be changed by the copy below.
  std::vector<Pointer> Source;
  if (ListB) {
    Source.assign(ListB->begin(), ListB->end());
    Assign(ListA, laCopy);
  } else {
    Source.assign(ListA->begin(), ListA->end());
  }
  const std::unordered_set<Pointer> InSource(Source.begin(), Source.end());

  switch (AOperator) {
    case laCopy:
      if (ListB == nullptr && ListA == this) return;
      Clear();
      SetCapacity(static_cast<Integer>(Source.size()));
      for (Pointer P : Source) Add(P);
      break;
    case laAnd:
      for (Integer i = FCount - 1; i >= 0; --i)
        if (i < FCount && !InSource.count(FList[i])) Delete(i);
      break;
    case laOr: {
      std::unordered_set<Pointer> InDest(begin(), end());
      for (Pointer P : Source)
        if (InDest.insert(P).second) Add(P);
      break;
    }
    case laXor: {
      const std::unordered_set<Pointer> InDest(begin(), end());
      std::vector<Pointer> Extra;
      for (Pointer P : Source)
        if (!InDest.count(P)) Extra.push_back(P);
      for (Integer i = FCount - 1; i >= 0; --i)
        if (i < FCount && InSource.count(FList[i])) Delete(i);
      if (Capacity() < FCount + static_cast<Integer>(Extra.size()))
        SetCapacity(FCount + static_cast<Integer>(Extra.size()));
      for (Pointer P : Extra) Add(P);
      break;
    }
    case laSrcUnique:
      for (Integer i = FCount - 1; i >= 0; --i)
        if (i < FCount && InSource.count(FList[i])) Delete(i);
      break;
    case laDestUnique: {
      // In source order (the class library's yields them reversed).
      const std::unordered_set<Pointer> InDest(begin(), end());
      std::vector<Pointer> Unique;
      for (Pointer P : Source)
        if (!InDest.count(P)) Unique.push_back(P);
      Clear();
      SetCapacity(static_cast<Integer>(Unique.size()));
      for (Pointer P : Unique) Add(P);
      break;
    }
  }
}

void TList::Notify(Pointer, TListNotification) {}

// ---------------------------------------------------------------------------
// TObjectList

TObjectList::~TObjectList() { Clear(); }

void TObjectList::Notify(Pointer Ptr, TListNotification Action) {
  if (FOwnsObjects && Action == lnDeleted) delete static_cast<TObject*>(Ptr);
  TList::Notify(Ptr, Action);
}

Integer TObjectList::FindInstanceOf(TClass AClass, bool AExact, Integer AStartAt) const {
  if (AStartAt < 0) Error(SListIndexError, AStartAt);
  for (Integer i = AStartAt; i < Count(); ++i) {
    const TObject* Obj = Items(i);
    if (!Obj) continue;
    if (AExact ? Obj->ClassType() == AClass : Obj->InheritsFrom(AClass)) return i;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// TInterfaceList

struct TInterfaceList::TState {
  mutable std::recursive_mutex Mutex;
  std::vector<IInterface*> Items;  // each non-null entry holds one reference
};

namespace {
using TGuard = std::lock_guard<std::recursive_mutex>;

void Release(IInterface* Item) {
  if (Item) Item->_Release();
}
}  // namespace

TInterfaceList::TInterfaceList() : FState(std::make_unique<TState>()) {}

TInterfaceList::~TInterfaceList() { Clear(); }

void TInterfaceList::CheckIndex(Integer Index) const {
  if (Index < 0 || Index >= static_cast<Integer>(FState->Items.size())) TList::Error(SListIndexError, Index);
}

Integer TInterfaceList::Add(IInterface* Item) {
  TGuard Guard(FState->Mutex);
  if (FState->Items.size() >= static_cast<std::size_t>(MaxListSize))
    TList::Error(SListCapacityError, MaxListSize + 1);
  FState->Items.push_back(Item);
  if (Item) Item->_AddRef();
  return static_cast<Integer>(FState->Items.size()) - 1;
}

void TInterfaceList::Insert(Integer Index, IInterface* Item) {
  TGuard Guard(FState->Mutex);
  if (Index < 0 || Index > static_cast<Integer>(FState->Items.size())) TList::Error(SListIndexError, Index);
  FState->Items.insert(FState->Items.begin() + Index, Item);
  if (Item) Item->_AddRef();
}

void TInterfaceList::Clear() {
  std::vector<IInterface*> Old;
  {
    TGuard Guard(FState->Mutex);
    Old.swap(FState->Items);
  }
  // Released outside the lock and after the list is empty: a freed item
  // may reach back into the list.
  for (auto it = Old.rbegin(); it != Old.rend(); ++it) Release(*it);
}

void TInterfaceList::Delete(Integer Index) {
  IInterface* Item;
  {
    TGuard Guard(FState->Mutex);
    CheckIndex(Index);
    Item = FState->Items[Index];
    FState->Items.erase(FState->Items.begin() + Index);
  }
  Release(Item);
}

void TInterfaceList::Exchange(Integer Index1, Integer Index2) {
  TGuard Guard(FState->Mutex);
  CheckIndex(Index1);
  CheckIndex(Index2);
  std::swap(FState->Items[Index1], FState->Items[Index2]);
}

TInterfaceList* TInterfaceList::Expand() {
  TGuard Guard(FState->Mutex);
  auto& V = FState->Items;
  if (V.size() == V.capacity()) V.reserve(V.capacity() + std::max<std::size_t>(4, V.capacity() / 4));
  return this;
}

TInterfacePtr<IInterface> TInterfaceList::Extract(IInterface* Item) {
  TInterfacePtr<IInterface> Result;
  TGuard Guard(FState->Mutex);
  auto& V = FState->Items;
  auto it = std::find(V.begin(), V.end(), Item);
  if (it != V.end()) {
    V.erase(it);
    Result.Attach(Item);
  }
  return Result;
}

IInterface* TInterfaceList::First() const { return Items(0); }

IInterface* TInterfaceList::Last() const {
  TGuard Guard(FState->Mutex);
  return Items(static_cast<Integer>(FState->Items.size()) - 1);
}

IInterface* TInterfaceList::Items(Integer Index) const {
  TGuard Guard(FState->Mutex);
  CheckIndex(Index);
  return FState->Items[Index];
}

void TInterfaceList::SetItems(Integer Index, IInterface* Item) {
  IInterface* Old;
  {
    TGuard Guard(FState->Mutex);
    CheckIndex(Index);
    Old = FState->Items[Index];
    if (Item) Item->_AddRef();
    FState->Items[Index] = Item;
  }
  Release(Old);
}

Integer TInterfaceList::IndexOf(IInterface* Item) const {
  TGuard Guard(FState->Mutex);
  const auto& V = FState->Items;
  auto it = std::find(V.begin(), V.end(), Item);
  return it == V.end() ? -1 : static_cast<Integer>(it - V.begin());
}

Integer TInterfaceList::Remove(IInterface* Item) {
  IInterface* Old = nullptr;
  Integer Result;
  {
    TGuard Guard(FState->Mutex);
    auto& V = FState->Items;
    auto it = std::find(V.begin(), V.end(), Item);
    if (it == V.end()) return -1;
    Result = static_cast<Integer>(it - V.begin());
    Old = *it;
    V.erase(it);
  }
  Release(Old);
  return Result;
}

void TInterfaceList::Lock() { FState->Mutex.lock(); }

void TInterfaceList::Unlock() { FState->Mutex.unlock(); }

Integer TInterfaceList::Capacity() const {
  TGuard Guard(FState->Mutex);
  return static_cast<Integer>(FState->Items.capacity());
}

void TInterfaceList::SetCapacity(Integer NewCapacity) {
  TGuard Guard(FState->Mutex);
  auto& V = FState->Items;
  if (NewCapacity < static_cast<Integer>(V.size()) || NewCapacity > MaxListSize)
    TList::Error(SListCapacityError, NewCapacity);
  if (static_cast<std::size_t>(NewCapacity) > V.capacity()) {
    V.reserve(static_cast<std::size_t>(NewCapacity));
  } else if (static_cast<std::size_t>(NewCapacity) < V.capacity()) {
    std::vector<IInterface*> Fit;
    Fit.reserve(static_cast<std::size_t>(NewCapacity));
    Fit.assign(V.begin(), V.end());
    V.swap(Fit);
  }
}

Integer TInterfaceList::Count() const {
  TGuard Guard(FState->Mutex);
  return static_cast<Integer>(FState->Items.size());
}

void TInterfaceList::SetCount(Integer NewCount) {
  std::vector<IInterface*> Cut;
  {
    TGuard Guard(FState->Mutex);
    if (NewCount < 0 || NewCount > MaxListSize) TList::Error(SListCountError, NewCount);
    auto& V = FState->Items;
    if (static_cast<std::size_t>(NewCount) >= V.size()) {
      V.resize(static_cast<std::size_t>(NewCount), nullptr);
    } else {
      Cut.assign(V.begin() + NewCount, V.end());
      V.resize(static_cast<std::size_t>(NewCount));
    }
  }
  for (auto it = Cut.rbegin(); it != Cut.rend(); ++it) Release(*it);
}

}  // namespace vx
