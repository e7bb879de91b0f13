// Key indexes of a records list: sorted (key, position) entries kept current
// from the list's notifications, refusing duplicate unique keys.

#include "memtable/MemTableDataVx.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// Each index is a vector of (key, record position) entries sorted by key, so a binary search finds
// a key and leads to a place in the records list. Changes of the list arrive through RLDataEvent
// and RecordMoved, which the collection passes on to its indexes: the events before a change may
// refuse it, and those after it update the entries. What cannot be followed step by step ends in
// RebuildIndex. Searches rely on the key order and record lookups on the positions, so both must
// keep matching the list.
VX_IMPLEMENT_CLASS(TMTIndexVx)
VX_IMPLEMENT_CLASS(TMTIndexesVx)
VX_IMPLEMENT_CLASS(EUniqueKeyViolationVx)

namespace {

// A key of one field that is Null never collides with another.
bool IsSingleNull(const Variant& Key) { return !VarIsArray(Key) && VarIsNull(Key); }

}  // namespace

TMTIndexVx::TMTIndexVx(TCollection* Collection) : TCollectionItem(Collection) {}

std::unique_ptr<TMTIndexVx> TMTIndexVx::CreateApart(TRecordsListVx* ARecordsList) {
  std::unique_ptr<TMTIndexVx> R(new TMTIndexVx(nullptr));
  R->FRecordsList = ARecordsList;
  return R;
}

TMTIndexVx::~TMTIndexVx() = default;

void TMTIndexVx::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  if (Value)
    RebuildIndex();
  else
    FRecList.clear();
}

void TMTIndexVx::SetFields(const String& Value) {
  if (FFields == Value) return;
  FFields = Value;
  RebuildIndex();
}

void TMTIndexVx::SetPrimary(bool Value) {
  if (FPrimary == Value) return;
  FPrimary = Value;
  RebuildIndex();
}

void TMTIndexVx::SetUnique(bool Value) {
  if (FUnique == Value) return;
  FUnique = Value;
  RebuildIndex();
}

const TIndexItemVx& TMTIndexVx::Items(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(SListIndexError, {Index});
  return FRecList[static_cast<std::size_t>(Index)];
}

void TMTIndexVx::SetKeyValue(Integer Index, const Variant& Value) {
  // Called for its range check alone. The entry is not moved to fit the new key, so the caller
  // must keep the order that the binary search relies on.
  Items(Index);
  FRecList[static_cast<std::size_t>(Index)].Value = Value;
}

TRecordsListVx* TMTIndexVx::RecordsList() const {
  if (FRecordsList) return FRecordsList;
  auto* C = dynamic_cast<TMTIndexesVx*>(Collection());
  return C ? C->RecList() : nullptr;
}

Variant TMTIndexVx::KeyOf(const TMemoryRecordVx* Rec, TDataValueVersionVx Version) const {
  return Rec->GetDataValues(FFields, Version);
}

// Entries are taken in list order, with empty slots skipped but still counted in the positions,
// then sorted by key. The unique check comes last because it compares neighbours; a duplicate
// throws from here, and so from the setters that rebuild.
void TMTIndexVx::RebuildIndex() {
  FRecList.clear();
  TRecordsListVx* L = RecordsList();
  if (!Maintained() || !L) return;
  FRecList.reserve(static_cast<std::size_t>(L->Count()));
  for (Integer I = 0; I < L->Count(); ++I)
    if (TMemoryRecordVx* R = L->Rec(I)) FRecList.push_back({KeyOf(R, dvvValueVx), I});
  if (!FRecList.empty()) QuickSort(0, Count() - 1);
  if (Enforced()) CheckUnique();
}

// Duplicates lie next to each other after sorting. A lone Null is passed over, while a key of
// several fields is compared even when it holds Nulls.
void TMTIndexVx::CheckUnique() {
  if (FRecList.size() < 2) return;
  Variant Prev = FRecList[0].Value;
  for (std::size_t I = 1; I < FRecList.size(); ++I) {
    const Variant& Next = FRecList[I].Value;
    if (IsSingleNull(Prev) || DBVarCompareValue(Prev, Next) != vrEqual)
      Prev = Next;
    else
      RaiseViolation(Prev);
  }
}

void TMTIndexVx::QuickSort(Integer L, Integer R) {
  AbstractQuickSort(
      this, L, R,
      [this](void*, Integer I, Integer J) {
        switch (DBVarCompareValue(FRecList[static_cast<std::size_t>(I)].Value,
                                  FRecList[static_cast<std::size_t>(J)].Value)) {
          case vrLessThan: return -1;
          case vrGreaterThan: return 1;
          default: return 0;
        }
      },
      [this](void*, Integer I, Integer J) {
        std::swap(FRecList[static_cast<std::size_t>(I)], FRecList[static_cast<std::size_t>(J)]);
      });
}

// Gives some entry with the key, not necessarily the first, or else the place where the key
// belongs. With keys 10, 20, 20, 20, 30 the search for 20 stops at index 2, and the search for 25
// ends with Low at 4, just before 30. An empty index gives 0 and false.
bool TMTIndexVx::FindKeyValueIndex(const Variant& Value, Integer& Index) const {
  Integer Low = 0, High = Count() - 1;
  bool Found = false;
  while (Low <= High) {
    const Integer Mid = (Low + High) >> 1;
    switch (DBVarCompareValue(FRecList[static_cast<std::size_t>(Mid)].Value, Value)) {
      case vrNotEqual: throw Exception("TMTIndexVx.FindKeyValueIndex: values is not comparable.");
      case vrLessThan: Low = Mid + 1; break;
      case vrGreaterThan: High = Mid - 1; break;
      case vrEqual:
        High = Mid - 1;
        Low = Mid;
        Found = true;
        break;
    }
    if (Found) break;
  }
  Index = Low;
  return Found;
}

bool TMTIndexVx::FindRecordIndexByKey(const Variant& Value, Integer& Index) const {
  const bool Found = FindKeyValueIndex(Value, Index);
  if (Found) Index = FRecList[static_cast<std::size_t>(Index)].RecIndex;
  return Found;
}

// Walks out from the hit both ways, so matches do not come in index order: equal keys at 0 to 3
// with the hit at 2 are listed as 1, 0, 2, 3. The pointers lead into the entry vector and are
// valid only until it changes.
void TMTIndexVx::FillMatchedKeyList(const Variant& Value, std::vector<const TIndexItemVx*>& List) const {
  Integer I;
  if (!FindKeyValueIndex(Value, I)) return;
  for (Integer J = I - 1; J >= 0 && DBVarCompareValue(FRecList[static_cast<std::size_t>(J)].Value, Value) == vrEqual;
       --J)
    List.push_back(&FRecList[static_cast<std::size_t>(J)]);
  for (Integer J = I; J < Count() && DBVarCompareValue(FRecList[static_cast<std::size_t>(J)].Value, Value) == vrEqual;
       ++J)
    List.push_back(&FRecList[static_cast<std::size_t>(J)]);
}

void TMTIndexVx::FillMatchedRecsList(const Variant& Value, std::vector<TMemoryRecordVx*>& List) const {
  std::vector<const TIndexItemVx*> Items;
  FillMatchedKeyList(Value, Items);
  TRecordsListVx* L = RecordsList();
  for (const TIndexItemVx* E : Items) List.push_back(L->Rec(E->RecIndex));
}

// Equal keys are told apart by the record position, so RecIndex must be the one stored before any
// shift.
Integer TMTIndexVx::FindEntry(const Variant& Key, Integer RecIndex) const {
  Integer I;
  if (!FindKeyValueIndex(Key, I)) return -1;
  const auto Equal = [&](Integer J) { return DBVarCompareValue(FRecList[static_cast<std::size_t>(J)].Value, Key) == vrEqual; };
  for (Integer J = I; J >= 0 && Equal(J); --J)
    if (FRecList[static_cast<std::size_t>(J)].RecIndex == RecIndex) return J;
  for (Integer J = I + 1; J < Count() && Equal(J); ++J)
    if (FRecList[static_cast<std::size_t>(J)].RecIndex == RecIndex) return J;
  return -1;
}

void TMTIndexVx::RaiseViolation(const Variant& Key) const {
  throw EUniqueKeyViolationVx(
      "Unique key violation \r\n FieldNames: " + FFields + "\r\n Value: \"" + AnyVarToStrVx(Key) + "\"", FFields, Key);
}

void TMTIndexVx::ShiftPositions(Integer FromRecIndex, Integer Delta) {
  for (TIndexItemVx& E : FRecList)
    if (E.RecIndex >= FromRecIndex) E.RecIndex += Delta;
}

void TMTIndexVx::InsertIndexItemForValue(Integer Index, const Variant& Value, Integer RecIndex) {
  FRecList.insert(FRecList.begin() + Index, TIndexItemVx{Value, RecIndex});
}

void TMTIndexVx::RLDataEvent(TMemoryRecordVx* Rec, Integer Index, TRecordsListNotification Action) {
  if (!Maintained()) return;
  Integer P = 0;
  switch (Action) {
    case rlnRecAddingVx: {
      if (!Enforced()) break;
      const Variant Key = KeyOf(Rec, dvvValueVx);
      if (!IsSingleNull(Key) && FindKeyValueIndex(Key, P)) RaiseViolation(Key);
      break;
    }
    case rlnRecAddedVx: {
      const Variant Key = KeyOf(Rec, dvvValueVx);
      FindKeyValueIndex(Key, P);
      // Positions from Index on make room before the new entry goes in, else it would be shifted
      // too: positions 0, 1, 2 with an insert at 1 become 0, 2, 3 and then gain 1. P stays valid,
      // as a shift changes no keys.
      if (Index < Count()) ShiftPositions(Index, 1);
      if (P == Count())
        FRecList.push_back({Key, Index});
      else
        InsertIndexItemForValue(P, Key, Index);
      break;
    }
    case rlnRecChangingVx: {
      // The key before the change is kept for rlnRecChangedVx, which finds the entry by it.
      FOldValue = KeyOf(Rec, dvvCurValueVx);
      if (!Enforced()) break;
      const Variant Key = KeyOf(Rec, dvvValueVx);
      // An unchanged key is let through, since the search would find the record's own entry.
      if (!IsSingleNull(Key) && DBVarCompareValue(Key, FOldValue) != vrEqual && FindKeyValueIndex(Key, P))
        RaiseViolation(Key);
      break;
    }
    case rlnRecChangedVx: {
      // The entry of this very record, also among records with an equal key.
      const Integer O = FindEntry(FOldValue, Index);
      // No entry under the old key, as when a record marked deleted is reverted, means the index
      // is built anew.
      if (O < 0) {
        RebuildIndex();
        break;
      }
      const Variant Key = KeyOf(Rec, dvvValueVx);
      FRecList.erase(FRecList.begin() + O);
      // Searched after the erase, so P fits the shortened vector: with 10 changed to 25 in 10, 20,
      // 30 it is 1 and gives 20, 25, 30.
      FindKeyValueIndex(Key, P);
      InsertIndexItemForValue(P, Key, Index);
      break;
    }
    case rlnRecDeletedVx: {
      const Integer O = FindEntry(KeyOf(Rec, dvvValueVx), Index);
      if (O >= 0) FRecList.erase(FRecList.begin() + O);
      ShiftPositions(Index, -1);
      break;
    }
    // The record keeps its slot in the list, so no positions shift.
    case rlnRecMarkedForDelVx: {
      const Integer O = FindEntry(KeyOf(Rec, dvvValueVx), Index);
      if (O >= 0) FRecList.erase(FRecList.begin() + O);
      break;
    }
    case rlnListChangedVx: RebuildIndex(); break;
    default: break;
  }
}

// Keys keep their order and only positions change. A move from 4 to 1 turns 4 into 1 and 1, 2, 3
// into 2, 3, 4.
void TMTIndexVx::RecordMoved(TMemoryRecordVx*, Integer OldIndex, Integer NewIndex) {
  if (!Maintained()) return;
  for (TIndexItemVx& E : FRecList) {
    if (E.RecIndex == OldIndex)
      E.RecIndex = NewIndex;
    else if (NewIndex < OldIndex && E.RecIndex >= NewIndex && E.RecIndex < OldIndex)
      ++E.RecIndex;
    else if (NewIndex > OldIndex && E.RecIndex > OldIndex && E.RecIndex <= NewIndex)
      --E.RecIndex;
  }
}

// ---------------------------------------------------------------------------
// TMTIndexesVx

TMTIndexesVx::TMTIndexesVx(TRecordsListVx* ARecList) : TCollection(TMTIndexVx::StaticClass()), FRecList(ARecList) {}

TMTIndexVx* TMTIndexesVx::GetIndexForFields(const String& Fields) const {
  for (Integer I = 0; I < Count(); ++I)
    if (SameText(Items(I)->Fields(), Fields)) return Items(I);
  return nullptr;
}

// A refusal by one index stops the loop; in the adding and changing events the indexes before it
// have altered no entries yet.
void TMTIndexesVx::RLDataEvent(TMemoryRecordVx* Rec, Integer Index, TRecordsListNotification Action) {
  for (Integer I = 0; I < Count(); ++I) Items(I)->RLDataEvent(Rec, Index, Action);
}

void TMTIndexesVx::UpdateIndexes() {
  for (Integer I = 0; I < Count(); ++I) Items(I)->RLDataEvent(nullptr, -1, rlnListChangedVx);
}

void TMTIndexesVx::RecordMoved(TMemoryRecordVx* Rec, Integer OldIndex, Integer NewIndex) {
  for (Integer I = 0; I < Count(); ++I) Items(I)->RecordMoved(Rec, OldIndex, NewIndex);
}

}  // namespace vx
