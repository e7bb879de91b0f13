// Sorting of the in-memory data set and the indexes made from its index
// definitions.

#include "memtable/MemTableVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace vx {

VX_IMPLEMENT_CLASS(TMTOrderByList)

Integer TMTOrderByList::FindFieldIndex(const String& FieldName) {
  TField* F = FMemTable ? FMemTable->FindField(FieldName) : nullptr;
  return F ? F->Index() : -1;
}

void TMTOrderByList::AssignFieldIndex(TOrderByItemVx* Item, Integer FieldIndex) {
  Item->FieldIndex = FieldIndex;
  Item->MTFieldIndex = -1;
  if (FMemTable && FieldIndex >= 0) {
    Item->DataType = FMemTable->Fields()->Fields(FieldIndex)->DataType();
    Item->CaseIns = FMemTable->FilterOptions().Contains(foCaseInsensitive);
  }
}

// ---------------------------------------------------------------------------
// Sort orders

void TCustomMemTableVx::SetSortOrder(const String& Value) {
  if (Value == FSortOrder) return;
  const String Old = FSortOrder;
  FSortOrder = Value;
  try {
    UpdateSortOrder();
  } catch (...) {
    FSortOrder = Old;
    throw;
  }
}

void TCustomMemTableVx::UpdateSortOrder() {
  WithSortKeys([this] { FRecordsView->SetSortOrder(FActive ? FSortOrder : String()); });
}

std::unique_ptr<TMTOrderByList> TCustomMemTableVx::ParseOrderByStr(const String& Exp) {
  auto L = std::make_unique<TMTOrderByList>(this);
  L->ParseOrderByStr(Exp);
  return L;
}

void TCustomMemTableVx::DoOrderBy(const String& OrderByStr) {
  if (OrderByStr.empty()) return;
  std::unique_ptr<TMTOrderByList> L = ParseOrderByStr(OrderByStr);
  SortData(L.get());
}

void TCustomMemTableVx::SortData(TOrderByList* ParamSort) {
  if (!FActive || FRecordsView->Count() == 0) return;
  CheckBrowseMode();
  if (FInstantReadMode) throw Exception(SSortInInstantReadModeVx);
  auto Compare = [this](TMemoryRecordVx* A, TMemoryRecordVx* B, TObject* P) { return CompareRecords(A, B, P); };
  InRecordsViewUpdate(
      [&] {
        WithSortKeys([&] {
    if (FRecordsView->ViewAsTreeList())
      FRecordsView->MemoryTreeList()->SortData(
          [this](TBaseTreeNodeVx* A, TBaseTreeNodeVx* B, TObject* P) { return CompareTreeNodes(A, B, P); },
          ParamSort, true);
    else if (EnsureSortKeys(ParamSort) && !FPackedKeys.empty())
      FInternMemTableData->RecordsList()->SortDataByKeys(FPackedKeys);
    else
      ShownMemTableData()->RecordsList()->SortData(Compare, ParamSort);
        });
      },
      true);
  ClearBuffers();
  Resync({});
}

void TCustomMemTableVx::SortWithExternalProc(const TGetOrderVarValueProcVx& OrderValueProc,
                                             const TExternalSortDataArrVx& DescDirections) {
  TMTOrderByList L(this);
  const bool CaseIns = FilterOptions().Contains(foCaseInsensitive);
  for (std::size_t I = 0; I < DescDirections.size(); ++I) {
    auto* Item = new TOrderByItemVx;
    Item->FieldIndex = -1;
    Item->Desc = DescDirections[I].Desc;
    Item->DataType = DescDirections[I].DataType;
    Item->CaseIns = CaseIns;
    Item->ExtObjIndex = static_cast<Integer>(I);
    L.Add(Item);
  }
  TRecordsListVx* RL = ShownMemTableData()->RecordsList();
  const Integer N = RL->Count();
  const Integer K = static_cast<Integer>(DescDirections.size());
  FSortingValues.assign(static_cast<std::size_t>(N), Null());
  for (Integer I = 0; I < N; ++I) {
    InstantReadEnter(RL->Rec(I), FRecordsView->IndexOfRec(RL->Rec(I)));
    try {
      if (K == 1) {
        Variant V = Null();
        OrderValueProc(V, 0);
        FSortingValues[static_cast<std::size_t>(I)] = V;
      } else {
        std::vector<Variant> Vs(static_cast<std::size_t>(K), Null());
        for (Integer J = 0; J < K; ++J) OrderValueProc(Vs[static_cast<std::size_t>(J)], J);
        FSortingValues[static_cast<std::size_t>(I)] = VarArrayOf(Vs);
      }
    } catch (...) {
      InstantReadLeave();
      FSortingValues.clear();
      throw;
    }
    InstantReadLeave();
  }
  FGetOrderVarValueProc = OrderValueProc;
  TScopeGuard Done([&] {
    FGetOrderVarValueProc = nullptr;
    FSortingValues.clear();
  });
  SortData(&L);
}

// ---------------------------------------------------------------------------
// Comparing records

namespace {

bool IsCaseFoldType(TFieldType T) {
  return T == ftString || T == ftMemo || T == ftFmtMemo || T == ftFixedChar || T == ftWideString || T == ftOraClob;
}

Integer CompareQuickVarValues(const Variant& V1, const Variant& V2) {
  const bool E1 = VarIsNullOrEmpty(V1), E2 = VarIsNullOrEmpty(V2);
  if (E1 || E2) return E1 == E2 ? 0 : (E1 ? -1 : 1);
  if (VarIsStr(V1) && VarIsStr(V2)) {
    const Integer C = AnsiCompareStr(V1.AsString(), V2.AsString());
    return C < 0 ? -1 : (C > 0 ? 1 : 0);
  }
  switch (VarCompareValue(V1, V2)) {
    case vrLessThan: return -1;
    case vrGreaterThan: return 1;
    default: return 0;
  }
}

// Empty values first; texts by the locale, case-folded when asked.
Integer CompareSimpleSortVarValues(const Variant& V1, const Variant& V2, bool IgnoreCase) {
  const bool E1 = VarIsNullOrEmpty(V1), E2 = VarIsNullOrEmpty(V2);
  if (E1 || E2) return E1 == E2 ? 0 : (E1 ? -1 : 1);
  if (IgnoreCase) {
    const Integer C = AnsiCompareText(VarToStr(V1), VarToStr(V2));
    return C < 0 ? -1 : (C > 0 ? 1 : 0);
  }
  return CompareQuickVarValues(V1, V2);
}

Integer CompareSortItem(const Variant& V1, const Variant& V2, const TOrderByItemVx* Item) {
  const Integer C = CompareSimpleSortVarValues(V1, V2, Item->CaseIns && IsCaseFoldType(Item->DataType));
  return Item->Desc ? -C : C;
}

}  // namespace

Variant TCustomMemTableVx::SortKeyValues(TMemoryRecordVx* Rec, TOrderByList* ParamSort) {
  if (FGetOrderVarValueProc) return FSortingValues[static_cast<std::size_t>(RecPos(Rec))];
  const Integer Row = FRecordsView->IndexOfRec(Rec);
  if (Row >= 0 && !FRecordsView->ViewAsTreeList())
    InstantReadEnter(FRecordsView->RecordView(Row), Row);
  else
    InstantReadEnter(Rec, Row);
  Variant R;
  {
    TScopeGuard Leave([&] { InstantReadLeave(); });
    if (ParamSort->Count() == 1) {
      R = Fields()->Fields(ParamSort->Items(0)->FieldIndex)->AsVariant();
    } else {
      std::vector<Variant> Vs;
      for (Integer I = 0; I < ParamSort->Count(); ++I) Vs.push_back(Fields()->Fields(ParamSort->Items(I)->FieldIndex)->AsVariant());
      R = VarArrayOf(Vs);
    }
  }
  return R;
}

namespace {
// Packed sort keys up to this many (half a megabyte) stay allocated between sorts.
constexpr std::size_t KeptSortKeysCapacity = 65536;
}  // namespace

void TCustomMemTableVx::WithSortKeys(const std::function<void()>& Body) {
  // The view sorts by the packed keys only where they stand for this very
  // comparison: a class of its own may compare records otherwise.
  if (++FSortKeysArmed == 1 &&
      (ClassType() == TMemTableVx::StaticClass() || ClassType() == TCustomMemTableVx::StaticClass()))
    FRecordsView->SetOnGetSortKeys([this](TObject* P) -> const std::vector<UInt64>* {
      return EnsureSortKeys(P) && !FPackedKeys.empty() ? &FPackedKeys : nullptr;
    });
  auto Done = [this] {
    if (--FSortKeysArmed == 0) {
      FRecordsView->SetOnGetSortKeys(nullptr);
      FSortKeys.clear();
      // The packed keys of a large table are freed, not only emptied: they
      // hold a number per record. A small table keeps the room for its next sort.
      if (FPackedKeys.capacity() > KeptSortKeysCapacity)
        std::vector<UInt64>().swap(FPackedKeys);
      else
        FPackedKeys.clear();
      FSortKeysFor = nullptr;
      FSortKeysUsable = false;
    }
  };
  TScopeGuard Finish([&] { Done(); });
  Body();
}

// The store column and the type an order-by item sorts by: its own column
// while the table is closed or the item names no field, else its field's.
// Pos is -1 for a field without a store column.
void TCustomMemTableVx::SortItemColumn(const TOrderByItemVx* Item, Integer& Pos, TFieldType& T) {
  if (Item->FieldIndex < 0 || !FActive) {
    Pos = Item->MTFieldIndex;
    T = ShownMemTableData()->DataStruct()->DataFields(Pos)->DataType();
  } else {
    TField* F = Fields()->Fields(Item->FieldIndex);
    Pos = F->FieldNo() - 1;
    T = F->DataType();
  }
}

namespace {

// Integers beyond this lose their exactness as doubles.
constexpr double MaxExactInteger = 9007199254740992.0;

// How many steps ahead a walk over a sort's ranks asks for what it reads next.
constexpr std::size_t RanksAhead = 16;


// A stored number as the double the reference comparison orders it by;
// false where a double would not keep that order (large integers, NaN).
bool SortNumber(const Variant& V, double& Out) {
  switch (VarType(V)) {
    case varInt64:
    case varUInt64:
    case varCurrency:
      Out = V.AsDouble();
      if (std::fabs(Out) >= MaxExactInteger / (VarType(V) == varCurrency ? 10000 : 1)) return false;
      break;
    default: Out = V.AsDouble(); break;
  }
  if (std::isnan(Out)) return false;
  if (Out == 0) Out = 0;  // -0 sorts as 0
  return true;
}

// A number's bits turned so that unsigned order is the numbers' order
// (no NaN here; -0 is 0 already).
UInt64 OrderKeyOf(double D) {
  UInt64 B;
  std::memcpy(&B, &D, sizeof B);
  return (B >> 63) ? ~B : B | (UInt64(1) << 63);
}

// The index of each distinct text. Records that share one string (as
// drivers and loaders make repeated values) are found by its address, so
// the text itself is hashed once per string, not once per record.
class TSharedTextIndex {
 public:
  std::uint32_t IndexOf(const String* S, std::unordered_map<String, std::uint32_t>& TextIndex) {
    const std::size_t Slot = (reinterpret_cast<std::uintptr_t>(S) >> 4) & (Slots - 1);
    if (FAt[Slot] == S) return FIndex[Slot];
    const std::uint32_t I = TextIndex.try_emplace(*S, static_cast<std::uint32_t>(TextIndex.size())).first->second;
    FAt[Slot] = S;
    FIndex[Slot] = I;
    return I;
  }

 private:
  static constexpr std::size_t Slots = 4096;
  std::vector<const String*> FAt = std::vector<const String*>(Slots, nullptr);
  std::vector<std::uint32_t> FIndex = std::vector<std::uint32_t>(Slots, 0);
};

// Each record's number key, descending ones turned round; the empty
// values first (last when descending).
std::vector<UInt64> LastNumberKeys(bool Desc, std::size_t Size, const std::vector<UInt64>& NumberKeys,
                                   const std::vector<std::uint32_t>& NumberRows) {
  std::vector<UInt64> Keys(Size, Desc ? ~UInt64(0) : 0);
  for (std::size_t K = 0; K < NumberKeys.size(); ++K) Keys[NumberRows[K]] = Desc ? ~NumberKeys[K] : NumberKeys[K];
  return Keys;
}

}  // namespace

// Each column becomes a rank per record (equal values, by the reference's
// own comparison, share one): texts are ranked among the column's distinct
// texts under the locale comparison, numbers by value; Empty marks the
// empty values, which sort first.
bool TCustomMemTableVx::BuildSortKeys(const TOrderByList* L) {
  FSortKeys.clear();
  FPackedKeys.clear();
  TRecordsListVx* RL = ShownMemTableData()->RecordsList();
  const Integer N = RL->Count();
  const std::size_t Size = static_cast<std::size_t>(N);
  for (std::size_t R = 0; R < Size; ++R)
    if (!RL->RecAt(R)) return false;
  for (Integer I = 0; I < L->Count(); ++I) {
    const TOrderByItemVx* Item = L->Items(I);
    Integer Pos;
    TFieldType T;
    SortItemColumn(Item, Pos, T);
    if (Pos < 0) return false;
    const bool CaseIns = Item->CaseIns && IsCaseFoldType(T);
    TSortKeyColumn C;
    C.Desc = Item->Desc;
    C.Key.assign(Size, 0);
    C.Empty.assign(Size, 0);
    // Texts by the index of their distinct text; numbers by their order key
    // with their record.
    std::unordered_map<String, std::uint32_t> TextIndex;
    TSharedTextIndex Shared;
    std::vector<std::uint32_t> TextOf(Size, 0);
    std::vector<UInt64> NumberKeys;
    std::vector<std::uint32_t> NumberRows;
    for (std::size_t R = 0; R < Size; ++R) {
      // The records lie anywhere: the one two steps of RanksAhead on is asked
      // for now, and the value of the one a step on, whose record is in by then.
      if (R + 2 * RanksAhead < Size) __builtin_prefetch(RL->RecAt(R + 2 * RanksAhead));
      if (R + RanksAhead < Size) {
        const TRecDataValuesView Ahead = RL->RecAt(R + RanksAhead)->Data();
        if (Pos < Ahead.Length()) __builtin_prefetch(&Ahead[Pos]);
      }
      const TRecDataValuesView Values = RL->RecAt(R)->Data();
      if (Pos >= Values.Length()) return false;
      const Variant& V = Values[Pos];
      if (VarIsNullOrEmpty(V)) {
        C.Empty[R] = 1;
      } else if (const String* S = VarIsStr(V) ? V.StringData() : nullptr) {
        if (!NumberKeys.empty()) return false;
        TextOf[R] = Shared.IndexOf(S, TextIndex);
      } else if (VarIsNumeric(V) && VarType(V) != varBoolean) {
        if (!TextIndex.empty()) return false;
        double D;
        if (!SortNumber(V, D)) return false;
        NumberKeys.push_back(OrderKeyOf(D));
        NumberRows.push_back(static_cast<std::uint32_t>(R));
      } else {
        return false;
      }
    }
    if (!TextIndex.empty()) {
      std::vector<const String*> Distinct(TextIndex.size());
      for (const auto& [Text, Index] : TextIndex) Distinct[Index] = &Text;
      std::vector<std::uint32_t> Order(Distinct.size());
      for (std::size_t K = 0; K < Order.size(); ++K) Order[K] = static_cast<std::uint32_t>(K);
      auto Less = [&](std::uint32_t A, std::uint32_t B) {
        return (CaseIns ? AnsiCompareText(*Distinct[A], *Distinct[B]) : AnsiCompareStr(*Distinct[A], *Distinct[B])) < 0;
      };
      std::sort(Order.begin(), Order.end(), Less);
      std::vector<double> Rank(Order.size());
      double Current = 0;
      for (std::size_t K = 0; K < Order.size(); ++K) {
        if (K > 0 && Less(Order[K - 1], Order[K])) ++Current;
        Rank[Order[K]] = Current;
      }
      for (std::size_t R = 0; R < Size; ++R)
        if (!C.Empty[R]) C.Key[R] = Rank[TextOf[R]];
    } else if (!NumberKeys.empty() && I == L->Count() - 1 && I > 0 &&
               PackPlacesByLastKeys(LastNumberKeys(C.Desc, Size, NumberKeys, NumberRows))) {
      // The last column, numbers after ranked ones: its number keys order
      // each group of equal ranks, with no ranks of their own.
      return true;
    } else if (!NumberKeys.empty()) {
      const std::vector<std::uint32_t> Order = OrderByKeys(NumberKeys.data(), NumberKeys.size());
      const std::size_t M = Order.size();
      double Current = 0;
      for (std::size_t K = 0; K < M; ++K) {
        // The walk in key order reads the keys and rows anywhere: those a
        // few steps on are asked for now, the rank's place once its row is in.
        if (K + 2 * RanksAhead < M) {
          __builtin_prefetch(&NumberKeys[Order[K + 2 * RanksAhead]]);
          __builtin_prefetch(&NumberRows[Order[K + 2 * RanksAhead]]);
        }
        if (K + RanksAhead < M) __builtin_prefetch(&C.Key[NumberRows[Order[K + RanksAhead]]]);
        if (K > 0 && NumberKeys[Order[K - 1]] != NumberKeys[Order[K]]) ++Current;
        C.Key[NumberRows[Order[K]]] = Current;
      }
    }
    FSortKeys.push_back(std::move(C));
  }
  PackSortKeys(N);
  return true;
}

namespace {
Integer BitsFor(UInt64 MaxValue) {
  Integer B = 1;
  while (B < 64 && (MaxValue >> B) != 0) ++B;
  return B;
}
}  // namespace

// Empty as 0 and every rank one up, descending columns turned round, all
// packed into one number per record; false where they need over 64 bits.
bool TCustomMemTableVx::PackRanks(std::size_t Size, std::vector<UInt64>& Out, Integer& Bits) const {
  std::vector<UInt64> MaxRank;
  Bits = 0;
  for (const TSortKeyColumn& C : FSortKeys) {
    double Max = 0;
    for (std::size_t R = 0; R < Size; ++R)
      if (!C.Empty[R]) Max = std::max(Max, C.Key[R] + 1);
    MaxRank.push_back(static_cast<UInt64>(Max));
    Bits += BitsFor(MaxRank.back());
    if (Bits > 64) return false;
  }
  Out.assign(Size, 0);
  for (std::size_t C = 0; C < FSortKeys.size(); ++C) {
    const TSortKeyColumn& Col = FSortKeys[C];
    const Integer Shift = BitsFor(MaxRank[C]);
    for (std::size_t R = 0; R < Size; ++R) {
      const UInt64 V = Col.Empty[R] ? 0 : static_cast<UInt64>(Col.Key[R]) + 1;
      Out[R] = (Out[R] << Shift) | (Col.Desc ? MaxRank[C] - V : V);
    }
  }
  return true;
}

// The ranks packed with the record position last.
void TCustomMemTableVx::PackSortKeys(Integer N) {
  const std::size_t Size = static_cast<std::size_t>(N);
  const Integer PosBits = BitsFor(static_cast<UInt64>(N));
  Integer Bits = 0;
  if (!PackRanks(Size, FPackedKeys, Bits) || Bits + PosBits > 64) {
    FPackedKeys.clear();
    return;
  }
  for (std::size_t R = 0; R < Size; ++R) FPackedKeys[R] = (FPackedKeys[R] << PosBits) | R;
}

namespace {
// Groups up to this many records are ordered by comparisons, larger ones by
// a radix sort (whose counts cost more than a small group's sort).
constexpr std::size_t ComparedGroup = 256;
// Rank groups counted in one pass: at most this many bits of packed ranks.
constexpr Integer MaxGroupBits = 16;
}  // namespace

// Each record's place in the order of the ranks, then of LastKeys, then of
// the record position: the records are counted into the groups of equal
// ranks (keeping their order) and each group, small enough to stay in
// cache, is sorted by its last keys. False where the ranks make too many
// groups.
bool TCustomMemTableVx::PackPlacesByLastKeys(const std::vector<UInt64>& LastKeys) {
  const std::size_t Size = LastKeys.size();
  std::vector<UInt64> Group;
  Integer Bits = 0;
  if (!PackRanks(Size, Group, Bits) || Bits > MaxGroupBits) return false;
  std::vector<std::uint32_t> Start((std::size_t(1) << Bits) + 1, 0);
  for (std::size_t R = 0; R < Size; ++R) ++Start[Group[R] + 1];
  for (std::size_t G = 1; G < Start.size(); ++G) Start[G] += Start[G - 1];
  // Each group's last keys with their rows, in position order.
  std::vector<std::pair<UInt64, std::uint32_t>> Rows(Size);
  {
    std::vector<std::uint32_t> Next(Start.begin(), Start.end() - 1);
    for (std::size_t R = 0; R < Size; ++R) Rows[Next[Group[R]]++] = {LastKeys[R], static_cast<std::uint32_t>(R)};
  }
  FPackedKeys.assign(Size, 0);
  std::vector<UInt64> Keys;
  for (std::size_t G = 0; G + 1 < Start.size(); ++G) {
    const std::size_t From = Start[G], Count = Start[G + 1] - From;
    const auto First = Rows.begin() + static_cast<std::ptrdiff_t>(From);
    if (Count <= ComparedGroup) {
      std::sort(First, First + static_cast<std::ptrdiff_t>(Count));
      for (std::size_t K = From; K < From + Count; ++K) FPackedKeys[Rows[K].second] = K;
    } else {
      // A stable sort keeps position order for equal keys.
      Keys.resize(Count);
      for (std::size_t K = 0; K < Count; ++K) Keys[K] = Rows[From + K].first;
      const std::vector<std::uint32_t> Order = OrderByKeys(Keys.data(), Count);
      for (std::size_t K = 0; K < Count; ++K) FPackedKeys[Rows[From + Order[K]].second] = From + K;
    }
  }
  return true;
}

bool TCustomMemTableVx::EnsureSortKeys(TObject* ParamSort) {
  if (FSortKeysArmed == 0 || FGetOrderVarValueProc || !ParamSort) return false;
  if (FSortKeysFor != ParamSort) {
    FSortKeysFor = ParamSort;
    auto* KL = dynamic_cast<TOrderByList*>(ParamSort);
    FSortKeysUsable = KL && KL->Count() > 0 && FieldCount() > 0 && BuildSortKeys(KL);
  }
  return FSortKeysUsable;
}

Integer TCustomMemTableVx::CompareRecords(TMemoryRecordVx* Rec1, TMemoryRecordVx* Rec2, TObject* ParamSort) {
  if (EnsureSortKeys(ParamSort)) {
    const auto P1 = static_cast<std::size_t>(RecPos(Rec1)), P2 = static_cast<std::size_t>(RecPos(Rec2));
    if (!FPackedKeys.empty()) return FPackedKeys[P1] < FPackedKeys[P2] ? -1 : (FPackedKeys[P1] > FPackedKeys[P2] ? 1 : 0);
    for (const TSortKeyColumn& C : FSortKeys) {
      const bool E1 = C.Empty[P1], E2 = C.Empty[P2];
      Integer R;
      if (E1 || E2)
        R = E1 == E2 ? 0 : (E1 ? -1 : 1);
      else
        R = C.Key[P1] < C.Key[P2] ? -1 : (C.Key[P1] > C.Key[P2] ? 1 : 0);
      if (C.Desc) R = -R;
      if (R != 0) return R;
    }
    return RecPos(Rec1) - RecPos(Rec2);
  }
  auto* L = dynamic_cast<TOrderByList*>(ParamSort);
  if (!L || L->Count() == 0 || FieldCount() == 0) return RecPos(Rec1) - RecPos(Rec2);
  bool UseBuffer = static_cast<bool>(FGetOrderVarValueProc);
  if (!UseBuffer && dynamic_cast<TMTOrderByList*>(L))
    for (Integer I = 0; I < L->Count(); ++I) {
      const Integer FI = L->Items(I)->FieldIndex;
      if (FI >= 0 && Fields()->Fields(FI)->FieldNo() <= 0) UseBuffer = true;
    }
  if (UseBuffer) {
    const Variant V1 = SortKeyValues(Rec1, L), V2 = SortKeyValues(Rec2, L);
    if (L->Count() == 1) {
      const Integer C = CompareSortItem(V1, V2, L->Items(0));
      if (C != 0) return C;
    } else {
      for (Integer I = 0; I < L->Count(); ++I) {
        const Integer C = CompareSortItem(V1[I], V2[I], L->Items(I));
        if (C != 0) return C;
      }
    }
    return RecPos(Rec1) - RecPos(Rec2);
  }
  for (Integer I = 0; I < L->Count(); ++I) {
    const TOrderByItemVx* Item = L->Items(I);
    Integer Pos;
    TFieldType T;
    SortItemColumn(Item, Pos, T);
    Integer C = CompareSimpleSortVarValues(Rec1->GetDataValue(Pos, dvvValueVx), Rec2->GetDataValue(Pos, dvvValueVx),
                                           Item->CaseIns && IsCaseFoldType(T));
    if (Item->Desc) C = -C;
    if (C != 0) return C;
  }
  return RecPos(Rec1) - RecPos(Rec2);
}

// ---------------------------------------------------------------------------
// Index definitions

TIndexDefs* TCustomMemTableVx::GetIndexDefs() { return IndexDefs(); }

void TCustomMemTableVx::CreateIndexesFromDefs() {
  TMTIndexesVx* Indexes = ShownMemTableData()->RecordsList()->Indexes();
  TIndexDefs* Defs = IndexDefs();
  std::vector<String> Specs;
  for (Integer I = 0; I < Defs->Count(); ++I) {
    const TIndexDef* D = Defs->Items(I);
    Specs.push_back(D->Fields() + (D->Options().Contains(ixUnique) ? "|U" : "|") +
                    (D->Options().Contains(ixPrimary) ? "P" : ""));
  }
  auto PosOf = [Indexes](TMTIndexVx* X) {
    for (Integer I = 0; I < Indexes->Count(); ++I)
      if (Indexes->Items(I) == X) return I;
    return -1;
  };
  bool AllThere = !FDefIndexes.empty();
  for (TMTIndexVx* X : FDefIndexes)
    if (PosOf(X) < 0) AllThere = false;
  // Reopening with the same definitions keeps the indexes the last open
  // made; other definitions replace them. Indexes made otherwise stay.
  if (AllThere && Specs == FDefIndexSpecs) {
    for (TMTIndexVx* X : FDefIndexes) X->SetActive(true);
    return;
  }
  for (TMTIndexVx* X : FDefIndexes)
    if (const Integer P = PosOf(X); P >= 0) Indexes->Delete(P);
  FDefIndexes.clear();
  FDefIndexSpecs.clear();
  for (Integer I = 0; I < Defs->Count(); ++I) {
    const TIndexDef* D = Defs->Items(I);
    TMTIndexVx* X = Indexes->Add();
    X->SetFields(D->Fields());
    X->SetUnique(D->Options().Contains(ixUnique));
    X->SetPrimary(D->Options().Contains(ixPrimary));
    FDefIndexes.push_back(X);
  }
  for (TMTIndexVx* X : FDefIndexes) X->SetActive(true);
  FDefIndexSpecs = std::move(Specs);
}

// The definitions are the table's own: bringing them up to date keeps them
// (clearing them would drop the indexes they make at the next open).
void TCustomMemTableVx::UpdateIndexDefs() {
  if (!Active() || IndexDefs()->Updated()) return;
  FieldDefs()->Update();
  IndexDefs()->SetUpdated(true);
}

Integer TCustomMemTableVx::GetDataFieldsCount() const {
  Integer N = 0;
  for (TField* F : *Fields())
    if (F->FieldNo() > 0) ++N;
  return N;
}

}  // namespace vx
