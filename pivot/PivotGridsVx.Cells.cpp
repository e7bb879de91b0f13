// The cells of the pivot data source: the distinct key values of each key
// field, the finest cells of the base table's view with the numbers of their
// measures, and the groups that merge cells while the result tables are
// written.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "platform/rtl/ScopeGuard.h"
#include "pivot/PivotGridsVxInternal.h"

namespace vx::pivotinternal {

namespace {

constexpr UInt32 NoId = ~UInt32(0);
// Whole numbers below this find their id by value in a plain array.
constexpr Int64 SmallNumbers = 4096;

// The direct index of cells is planned after this many records, and made
// when it needs at most this many bits (a few MiB).
constexpr std::size_t DirectIndexAfter = 4096;
constexpr UInt32 DirectIndexBits = 20;

// FindOrAdd picks a slot by the low bits of the hash, so the shifts fold the high bits down to
// where they count.
UInt64 MixHash(UInt64 H) {
  H ^= H >> 33;
  H *= 0xff51afd7ed558ccdULL;
  H ^= H >> 33;
  return H;
}

UInt64 DoubleBits(Double D) {
  if (D == 0) D = 0;  // -0 and 0 are one key
  UInt64 Bits;
  std::memcpy(&Bits, &D, sizeof Bits);
  return Bits;
}

// Whether two key values are one key, as the key tables compare them.
bool SameKey(const Variant& A, const Variant& B) {
  if (A.VType() == B.VType() && A.VType() <= varNull) return true;
  return VarForceCompareValue(A, B) == vrEqual;
}

// A compensated (Neumaier) addition of X to Sum + Comp.
inline void AddCompensated(Double& Sum, Double& Comp, Double X) {
  // T loses the low digits of the smaller operand, and the branch recovers them into Comp. Adding
  // 1 to 1e16 leaves Sum at 1e16 and puts 1 in Comp; adding -1e16 then gives Sum 0, and Sum + Comp
  // is 1. The total is the two together, so Sum must not be read alone.
  const Double T = Sum + X;
  if (std::fabs(Sum) >= std::fabs(X))
    Comp += (Sum - T) + X;
  else
    Comp += (X - T) + Sum;
  Sum = T;
}

// Joins the numbers of two separate sets of values into A. An empty side is handled first because
// its Min, Max, Product and Shift come from no value.
void MergeMoments(TMeasureMomentsVx& A, const TMeasureMomentsVx& B) {
  if (B.N == 0) return;
  if (A.N == 0) {
    A = B;
    return;
  }
  const Double NA = static_cast<Double>(A.N), NB = static_cast<Double>(B.N), N = NA + NB;
  // The shifts are values of the measure: near each other their
  // difference is exact, and so is the difference of the means.
  const Double Delta = (B.Shift - A.Shift) + (B.Mean - A.Mean);
  // Mean is relative to A.Shift, which stays. Joining {1, 3} (N 2, Shift 1, Mean 1, M2 2) with {5}
  // (N 1, Shift 5, Mean 0, M2 0) gives Delta 4 - 1 = 3, Mean 1 + 3 / 3 = 2, which is 3 with the
  // shift, and M2 2 + 9 * 2 / 3 = 8.
  A.Mean += Delta * (NB / N);
  A.M2 += B.M2 + Delta * Delta * (NA * NB / N);
  AddCompensated(A.Sum, A.Comp, B.Sum);
  A.Comp += B.Comp;
  A.IntSum += B.IntSum;
  A.Min = std::min(A.Min, B.Min);
  A.Max = std::max(A.Max, B.Max);
  A.Product *= B.Product;
  A.N += B.N;
}

Variant CountResult(Int64 N) {
  if (N == 0) return Null();
  if (N <= INT32_MAX) return Variant(static_cast<Integer>(N));
  return Variant(N);
}

// An integer result as the Variant addition of Integer values gives it.
Variant IntegerResult(Int64 V) {
  if (V >= INT32_MIN && V <= INT32_MAX) return Variant(static_cast<Integer>(V));
  return Variant(V);
}

// The numbers 0 .. Count - 1 ordered by their ranks RankAt(number, i) for
// i < Width, then by themselves. The ranks go side by side first, so that
// the sort reads one row per comparison.
template <class F>
std::vector<UInt32> OrderByRanks(UInt32 Count, std::size_t Width, F RankAt) {
  std::vector<UInt32> Ranks(static_cast<std::size_t>(Count) * Width);
  for (UInt32 N = 0; N < Count; ++N)
    for (std::size_t I = 0; I < Width; ++I) Ranks[N * Width + I] = RankAt(N, I);
  std::vector<UInt32> Result(Count);
  std::iota(Result.begin(), Result.end(), 0);
  // The number as the last key makes the order definite although std::sort is not stable. Rank
  // rows (1, 0), (0, 5), (1, 0) give 1, 0, 2.
  std::sort(Result.begin(), Result.end(), [&](UInt32 A, UInt32 B) {
    const UInt32* RA = Ranks.data() + A * Width;
    const UInt32* RB = Ranks.data() + B * Width;
    for (std::size_t I = 0; I < Width; ++I)
      if (RA[I] != RB[I]) return RA[I] < RB[I];
    return A < B;
  });
  return Result;
}

}  // namespace

// ---------------------------------------------------------------------------
// Key value ids

UInt32 TKeyValueIdsVx::Add(const Variant& V) {
  // An id is the index into FValues, so ids run from 0 in the order in which the values first
  // come; their sort order is left to Ranks.
  FValues.push_back(V);
  return static_cast<UInt32>(FValues.size() - 1);
}

// The address of a freed string may be used again for another text, so each pass over the records
// starts with empty slots.
void TKeyValueIdsVx::ForgetAddresses() { std::fill(FAddresses.begin(), FAddresses.end(), TAddressSlot()); }

// Gives equal key values one id by the cheapest test their type allows. Integers, floating point
// numbers and dates share one table by numeric value, so 5 and 5.0 are one key; Null and Empty
// each have an id of their own.
UInt32 TKeyValueIdsVx::IdOf(const Variant& V) {
  const TVarType T = V.VType();
  if (T == varNull) return FNullId != NoId ? FNullId : (FNullId = Add(V));
  if (T == varEmpty) return FEmptyId != NoId ? FEmptyId : (FEmptyId = Add(V));
  if (VarTypeIsOrdinal(T) && T != varBoolean && T != varUInt64) {
    const Int64 I = V.AsInt64();
    if (I >= 0 && I < SmallNumbers) {
      // Made on first need. A slot is a shortcut to the id that IdOfNumber gives, so integers and
      // whole doubles agree through either branch.
      if (FSmall.empty()) FSmall.assign(static_cast<std::size_t>(SmallNumbers), NoId);
      UInt32& Slot = FSmall[static_cast<std::size_t>(I)];
      return Slot != NoId ? Slot : (Slot = IdOfNumber(static_cast<Double>(I), V));
    }
    // Beyond 2^53 doubles would fold neighbours: those go by their text.
    if (I > -(Int64(1) << 53) && I < (Int64(1) << 53)) return IdOfNumber(static_cast<Double>(I), V);
    return IdOfOther(V);
  }
  if (T == varDouble || T == varSingle || T == varDate) {
    const Double D = V.AsDouble();
    // NaN equals nothing, not even itself: each is a key of its own.
    if (std::isnan(D)) return Add(V);
    if (D >= 0 && D < SmallNumbers && D == std::floor(D)) {
      if (FSmall.empty()) FSmall.assign(static_cast<std::size_t>(SmallNumbers), NoId);
      UInt32& Slot = FSmall[static_cast<std::size_t>(D)];
      return Slot != NoId ? Slot : (Slot = IdOfNumber(D, V));
    }
    return IdOfNumber(D, V);
  }
  if (const String* S = V.StringData()) {
    // The mask needs FAddresses to have a power of two as its size. When two texts meet in one
    // slot the later one takes it, and the earlier is found again through IdOfText.
    TAddressSlot& Slot = FAddresses[(reinterpret_cast<std::uintptr_t>(S) >> 4) & (FAddresses.size() - 1)];
    if (Slot.Text == S) return Slot.Id;
    const UInt32 Id = IdOfText(*S, V);
    Slot.Text = S;
    Slot.Id = Id;
    return Id;
  }
  return IdOfOther(V);
}

UInt32 TKeyValueIdsVx::IdOfNumber(Double D, const Variant& V) {
  auto [It, Added] = FNumbers.try_emplace(DoubleBits(D), 0);
  if (Added) It->second = Add(V);
  return It->second;
}

UInt32 TKeyValueIdsVx::IdOfText(const String& S, const Variant& V) {
  const auto It = FTexts.find(std::string_view(S));
  if (It != FTexts.end()) return It->second;
  const UInt32 Id = Add(V);
  // The key views the text of the value kept, which lives as long as the ids.
  FTexts.emplace(std::string_view(*FValues.back().StringData()), Id);
  return Id;
}

UInt32 TKeyValueIdsVx::IdOfOther(const Variant& V) {
  // The text narrows the search and SameKey decides, so values that print alike but do not compare
  // equal keep separate ids.
  std::vector<UInt32>& Bucket = FOthers[VarToStr(V)];
  for (UInt32 Id : Bucket)
    if (SameKey(FValues[Id], V)) return Id;
  const UInt32 Id = Add(V);
  Bucket.push_back(Id);
  return Id;
}

// ---------------------------------------------------------------------------
// Tuples of ids

void TIdTuplesVx::Grow() {
  // Sizes are powers of two, as the masks require. A slot holds the tuple's number plus 1, 0
  // meaning free. The stored hashes spare reading the tuples again, and as these are distinct they
  // need no comparison.
  std::vector<UInt32> Slots(std::max<std::size_t>(64, FSlots.size() * 2), 0);
  const std::size_t Mask = Slots.size() - 1;
  for (UInt32 I = 0; I < FCount; ++I) {
    std::size_t P = FHashes[I] & Mask;
    while (Slots[P]) P = (P + 1) & Mask;
    Slots[P] = I + 1;
  }
  FSlots = std::move(Slots);
}

// Returns the number of the tuple, adding it if it is new; numbers run from 0 without gaps. Ids
// must not point into FIds, which may move as it grows. With a width of 0 all calls share one
// empty tuple, so without key fields there is a single cell.
UInt32 TIdTuplesVx::FindOrAdd(const UInt32* Ids, bool& Added) {
  UInt64 H = 0x9E3779B97F4A7C15ULL;
  for (UInt32 I = 0; I < FWidth; ++I) H = MixHash(H ^ Ids[I]) + I;
  // At most half the slots are taken, so the probe below is sure to meet a match or a free slot.
  // With 64 slots, a call made when 32 tuples are stored grows the table.
  if ((static_cast<std::size_t>(FCount) + 1) * 2 > FSlots.size()) Grow();
  const std::size_t Mask = FSlots.size() - 1;
  for (std::size_t P = H & Mask;; P = (P + 1) & Mask) {
    const UInt32 Slot = FSlots[P];
    if (!Slot) {
      FIds.insert(FIds.end(), Ids, Ids + FWidth);
      FHashes.push_back(H);
      FSlots[P] = ++FCount;
      Added = true;
      return FCount - 1;
    }
    if (FHashes[Slot - 1] == H && std::equal(Ids, Ids + FWidth, Tuple(Slot - 1))) {
      Added = false;
      return Slot - 1;
    }
  }
}

// ---------------------------------------------------------------------------
// Cells

TPivotCellsVx::TPivotCellsVx(Integer ARowCount, Integer AColCount, TValueFieldsCollectionVx* Defs)
    : FR(ARowCount),
      FC(AColCount),
      FK(ARowCount + AColCount),
      FKeys(static_cast<std::size_t>(ARowCount + AColCount)),
      FCells(ARowCount + AColCount),
      FAllColumns(AColCount) {
  // Definitions of one pivot field read one value per record and share
  // its numbers.
  std::vector<TPivotFieldVx*> Owners;
  // A record holds the row keys, the column keys and then one value per definition. With one key
  // on each axis, Sum and Max of one field followed by Count of another make two entries: the
  // first reads position 2 and needs sum and extremes, the second reads position 4.
  for (Integer J = 0; J < Defs->Count(); ++J) {
    TPivotFieldValueInfoVx* Def = Defs->Items(J);
    const auto Found = std::find(Owners.begin(), Owners.end(), Def->PivotField());
    Integer M = static_cast<Integer>(Found - Owners.begin());
    // A definition without a pivot field shares with none, not even with another such one. Owners
    // and FFields grow together, so M serves both.
    if (Found == Owners.end() || !Def->PivotField()) {
      M = static_cast<Integer>(FFields.size());
      Owners.push_back(Def->PivotField());
      TFieldVx F;
      F.Pos = FK + J;
      FFields.push_back(F);
    }
    TFieldVx& F = FFields[static_cast<std::size_t>(M)];
    switch (Def->SumFunction()) {
      case svtSumVx:
      case svtAvgVx: F.NeedSum = true; break;
      case svtMaxVx:
      case svtMinVx: F.NeedMinMax = true; break;
      case svtProductVx: F.NeedProduct = true; break;
      case svtStDevVx:
      case svtStDevpVx:
      case svtVarVx:
      case svtVarpVx: F.NeedSpread = true; break;
      default: break;
    }
    FDefs.push_back({Def->SumFunction(), Def->PivotFieldName(), M, false});
  }
}

// F.Kind belongs to the whole field, not to the cell: the first non-Null value sets it, and one of
// another type, say a Double 2.5 after an Integer 3, turns it to mkOther for good. From then on
// values are just counted.
void TPivotCellsVx::AddValue(TMeasureMomentsVx& M, TFieldVx& F, const Variant& X) {
  const TVarType T = X.VType();
  if (T == varNull) return;
  ++M.N;
  Double D;
  if (T == varDouble && (F.Kind == mkDouble || F.Kind == mkUnknown)) {
    F.Kind = mkDouble;
    D = X.AsDouble();
  } else if (T == varInteger && (F.Kind == mkInteger || F.Kind == mkUnknown)) {
    F.Kind = mkInteger;
    const Integer I = X.AsInteger();
    M.IntSum += I;
    D = I;
  } else {
    // Only the count stays meaningful.
    F.Kind = mkOther;
    return;
  }
  // The first value seeds all the numbers, needed or not, so that the product and the extremes
  // start from a real value.
  if (M.N == 1) {
    M.Sum = M.Min = M.Max = M.Product = M.Shift = D;
    M.Comp = M.Mean = M.M2 = 0;
    return;
  }
  if (F.NeedSum) AddCompensated(M.Sum, M.Comp, D);
  if (F.NeedMinMax) {
    if (D < M.Min) M.Min = D;
    if (D > M.Max) M.Max = D;
  }
  if (F.NeedProduct) M.Product *= D;
  if (F.NeedSpread) {
    // Welford's update over the values less the first one.
    const Double X = D - M.Shift;
    // For 10, 12, 14 the shift is 10: 12 gives Delta 2, Mean 1, M2 2, and 14 gives Delta 3, Mean
    // 2, M2 2 + 3 * 2 = 8. The second factor has to use the mean already moved.
    const Double Delta = X - M.Mean;
    M.Mean += Delta / static_cast<Double>(M.N);
    M.M2 += Delta * (X - M.Mean);
  }
}

void TPivotCellsVx::Collect(const std::vector<TMemoryRecordVx*>& Records, const std::function<void()>& Step) {
  for (TKeyValueIdsVx& Keys : FKeys) Keys.ForgetAddresses();
  const std::size_t FieldCount = FFields.size();
  const Variant Missing = Null();
  std::vector<UInt32> Ids(static_cast<std::size_t>(FK));
  FRecordCell.clear();
  FRecordCell.reserve(Records.size());
  FDirect.clear();
  for (std::size_t At = 0; At < Records.size(); ++At) {
    Step();
    if (At + PrefetchDistanceVx < Records.size()) PrefetchRecordVx(Records[At + PrefetchDistanceVx]);
    const TRecDataValuesView Values = Records[At]->Data();
    // A record may be shorter than the field list; absent fields read as Null.
    auto ValueAt = [&](Integer I) -> const Variant& { return I < Values.Length() ? Values[I] : Missing; };
    for (Integer K = 0; K < FK; ++K)
      Ids[static_cast<std::size_t>(K)] = FKeys[static_cast<std::size_t>(K)].IdOf(ValueAt(K));
    // Most keys find their cell by their ids alone once the first records
    // have shown how many values each key field has.
    if (At == DirectIndexAfter) PlanDirectIndex();
    UInt32* Direct = nullptr;
    if (!FDirect.empty()) {
      std::size_t Index = 0;
      bool Fits = true;
      for (Integer K = 0; K < FK && Fits; ++K) {
        // Packs the ids into one number: with 3 and 2 bits the ids (5, 2) give 5 * 4 + 2 = 22. An
        // id too large for its bits would run into its neighbour's, so such a record goes through
        // FCells instead.
        const UInt32 Bits = FDirectBits[static_cast<std::size_t>(K)];
        Fits = Ids[static_cast<std::size_t>(K)] < (UInt32(1) << Bits);
        Index = (Index << Bits) | Ids[static_cast<std::size_t>(K)];
      }
      if (Fits) Direct = &FDirect[Index];
    }
    UInt32 Cell;
    // An entry is the cell number plus 1, 0 meaning not known yet. Cells made before the index
    // existed are entered when they are next met.
    if (Direct && *Direct) {
      Cell = *Direct - 1;
    } else {
      bool Added = false;
      Cell = FCells.FindOrAdd(Ids.data(), Added);
      // One row of FieldCount entries per cell, in cell order. The pointer to the row is taken
      // after this, since the resize may move the rows.
      if (Added) FMoments.resize(FMoments.size() + FieldCount);
      if (Direct) *Direct = Cell + 1;
    }
    FRecordCell.push_back(Cell);
    TMeasureMomentsVx* Moments = FMoments.data() + static_cast<std::size_t>(Cell) * FieldCount;
    for (std::size_t M = 0; M < FieldCount; ++M) AddValue(Moments[M], FFields[M], ValueAt(FFields[M].Pos));
  }
  // Has to wait for the last record, which can still turn a field's kind to mkOther.
  DecideTyped();
  if (FNeedsRecords) GroupRecords(Records);
}

void TPivotCellsVx::PlanDirectIndex() {
  FDirectBits.clear();
  UInt32 Total = 0;
  for (const TKeyValueIdsVx& Keys : FKeys) {
    // Room for twice the values seen so far.
    UInt32 Bits = 1;
    while ((UInt32(1) << Bits) < 2 * Keys.Count() + 1) ++Bits;
    FDirectBits.push_back(Bits);
    Total += Bits;
  }
  if (Total > DirectIndexBits) return;
  FDirect.assign(std::size_t(1) << Total, 0);
}

// Typed means that the result can come from the cells' numbers. A field with nothing but Nulls is
// mkUnknown and still qualifies, as its result is Null anyway. One definition that fails is enough
// to make the records themselves necessary.
void TPivotCellsVx::DecideTyped() {
  FNeedsRecords = false;
  for (TMeasureVx& Def : FDefs) {
    const TMeasureKind Kind = FFields[static_cast<std::size_t>(Def.Moments)].Kind;
    switch (Def.Function) {
      case svtCountVx: Def.Typed = true; break;
      case svtSumVx:
      case svtAvgVx:
      case svtMaxVx:
      case svtMinVx:
      case svtStDevVx:
      case svtStDevpVx:
      case svtVarVx:
      case svtVarpVx: Def.Typed = Kind != mkOther; break;
      // A product of integers is an integer that may outgrow 64 bits.
      case svtProductVx: Def.Typed = Kind == mkDouble || Kind == mkUnknown; break;
      default: Def.Typed = false; break;
    }
    if (!Def.Typed) FNeedsRecords = true;
  }
}

// Lays the records out cell by cell, in their given order within a cell. For records in cells 1,
// 0, 1 the counts 0, 1, 2 add up to the starts 0, 1, 3: cell 0 holds record 1, cell 1 records 0
// and 2. The extra entry is the end of the last cell.
void TPivotCellsVx::GroupRecords(const std::vector<TMemoryRecordVx*>& Records) {
  FCellStart.assign(static_cast<std::size_t>(CellCount()) + 1, 0);
  for (UInt32 Cell : FRecordCell) ++FCellStart[Cell + 1];
  for (std::size_t I = 1; I < FCellStart.size(); ++I) FCellStart[I] += FCellStart[I - 1];
  std::vector<UInt32> Next(FCellStart.begin(), FCellStart.end() - 1);
  FCellRecords.assign(Records.size(), nullptr);
  for (std::size_t I = 0; I < Records.size(); ++I) FCellRecords[Next[FRecordCell[I]]++] = Records[I];
}

// Gathers column keys without making cells. It shares the id tables with Collect, so the ids of
// both can be compared, but it may add key values: RankKeyValues has to run after it, since ranks
// cover just the ids known by then.
void TPivotCellsVx::CollectAllColumns(const std::vector<TMemoryRecordVx*>& Records,
                                      const std::function<void()>& Step) {
  for (TKeyValueIdsVx& Keys : FKeys) Keys.ForgetAddresses();
  const Variant Missing = Null();
  std::vector<UInt32> Ids(static_cast<std::size_t>(FC));
  for (TMemoryRecordVx* Rec : Records) {
    Step();
    const TRecDataValuesView Values = Rec->Data();
    for (Integer I = 0; I < FC; ++I)
      Ids[static_cast<std::size_t>(I)] =
          FKeys[static_cast<std::size_t>(FR + I)].IdOf(FR + I < Values.Length() ? Values[FR + I] : Missing);
    bool Added = false;
    FAllColumns.FindOrAdd(Ids.data(), Added);
  }
  FHaveAllColumns = true;
}

void TPivotCellsVx::RankKeyValues(TMemTableVx* Base, const std::vector<String>& KeyFieldNames) {
  for (Integer K = 0; K < FK; ++K) {
    TKeyValueIdsVx& Keys = FKeys[static_cast<std::size_t>(K)];
    const String& Name = KeyFieldNames[static_cast<std::size_t>(K)];
    // The values go into a working table with a copy of the key field, so
    // that they sort exactly as the key field's records would.
    auto Table = std::make_unique<TPivotMemTableVx>(nullptr);
    TMTDataStructVx* Struct = Table->MemTableData()->DataStruct();
    Struct->BuildAndCopyDataFieldForField(Base->FieldByName(Name));
    auto* IdField = Struct->CreateField<TMTNumericDataFieldVx>();
    IdField->SetNumericDataType(fdtLargeintVx);
    IdField->SetFieldName("%Id");
    Table->Open();
    TRecordsListVx* List = Table->MemTableData()->RecordsList();
    List->BeginUpdate();
    {
      TScopeGuard EndUpdate([List] { List->EndUpdate(); });
      for (UInt32 Id = 0; Id < Keys.Count(); ++Id) {
        std::unique_ptr<TMemoryRecordVx> Rec = List->NewRecord();
        Rec->SetDataValue(0, dvvValueVx, Keys.Value(Id));
        Rec->SetDataValue(1, dvvValueVx, Variant(static_cast<Int64>(Id)));
        List->FetchRecord(std::move(Rec));
      }
    }
    if (Keys.Count() > 1) Table->SortByFields("[" + Name + "]");
    // Reads the ids back in sorted order: values c, a, b with ids 0, 1, 2 get the ranks 2, 0, 1.
    // No two ids share a rank, even if their values sort as equal, and DistinctKeys depends on
    // that.
    Keys.Ranks.assign(Keys.Count(), 0);
    UInt32 Rank = 0;
    for (Integer I = 0; I < List->Count(); ++I)
      if (const TMemoryRecordVx* Rec = List->Rec(I))
        Keys.Ranks[static_cast<std::size_t>(Rec->Data()[1].AsInt64())] = Rank++;
  }
}

std::vector<UInt32> TPivotCellsVx::CellsInOrder(const std::vector<Integer>& Order) const {
  return OrderByRanks(CellCount(), Order.size(),
                      [&](UInt32 Cell, std::size_t I) { return Rank(Order[I], KeyId(Cell, Order[I])); });
}

// The keys come back as one flat list, FC ids per key. With AllRecords they are those seen by
// CollectAllColumns; if that has not run, the cells' own keys are returned.
std::vector<UInt32> TPivotCellsVx::ColumnKeys(bool AllRecords) const {
  if (!AllRecords || !FHaveAllColumns) return DistinctKeys(FR, FC);
  const auto C = static_cast<std::size_t>(FC);
  std::vector<UInt32> Result;
  for (UInt32 Key : OrderByRanks(FAllColumns.Count(), C, [&](UInt32 Key, std::size_t I) {
         return Rank(FR + static_cast<Integer>(I), FAllColumns.Tuple(Key)[I]);
       }))
    Result.insert(Result.end(), FAllColumns.Tuple(Key), FAllColumns.Tuple(Key) + C);
  return Result;
}

std::vector<UInt32> TPivotCellsVx::RowKeys() const { return DistinctKeys(0, FR); }

// A key is the Count ids from First on. Rank order puts equal keys next to each other, so
// comparing with the previous one is enough to drop repeats.
std::vector<UInt32> TPivotCellsVx::DistinctKeys(Integer First, Integer Count) const {
  std::vector<UInt32> Result;
  const auto W = static_cast<std::size_t>(Count);
  std::vector<Integer> Positions(W);
  std::iota(Positions.begin(), Positions.end(), First);
  const UInt32* Prev = nullptr;
  for (UInt32 Cell : CellsInOrder(Positions)) {
    const UInt32* Key = FCells.Tuple(Cell) + First;
    if (Prev && std::equal(Key, Key + W, Prev)) continue;
    Result.insert(Result.end(), Key, Key + W);
    // Points into FCells, not into Result, whose memory may move as it grows.
    Prev = Key;
  }
  return Result;
}

// ---------------------------------------------------------------------------
// Groups

TPivotGroupsVx::TPivotGroupsVx(const TPivotCellsVx& Cells, Integer LevelCount)
    : FCells(Cells),
      FLevels(LevelCount),
      FMoments(static_cast<std::size_t>(LevelCount * Cells.MomentsCount())),
      FCalcs(static_cast<std::size_t>(LevelCount)) {
  // A null entry marks a typed measure and keeps the indexes in step with the definitions. A
  // Custom function is never typed, so it ends here in the factory's exception.
  for (auto& Level : FCalcs)
    for (const TPivotCellsVx::TMeasureVx& Def : Cells.Measures())
      Level.push_back(Def.Typed ? nullptr : CreatePivotAggregateFunctionCalculatorVx(Def.Function, Def.Name));
}

// Adds one cell to the groups of the levels from Low up to but not including High, so a single
// call can serve a group and its totals. Untyped measures get their values record by record, Nulls
// included, and leave it to the calculator what a Null means.
void TPivotGroupsVx::Feed(UInt32 Cell, Integer Low, Integer High) {
  const Integer M = FCells.MomentsCount();
  for (Integer J = 0; J < M; ++J) {
    const TMeasureMomentsVx& From = FCells.CellMoments(Cell, J);
    if (From.N == 0) continue;
    for (Integer L = Low; L < High; ++L) MergeMoments(FMoments[static_cast<std::size_t>(L * M + J)], From);
  }
  if (!FCells.NeedsRecords()) return;
  const Integer First = FCells.KeyCount();
  const Variant Missing = Null();
  for (std::size_t J = 0; J < FCells.Measures().size(); ++J) {
    if (FCells.Measures()[J].Typed) continue;
    const Integer Pos = First + static_cast<Integer>(J);
    FCells.ForCellRecords(Cell, [&](const TMemoryRecordVx* Rec) {
      const TRecDataValuesView Values = Rec->Data();
      const Variant& X = Pos < Values.Length() ? Values[Pos] : Missing;
      for (Integer L = Low; L < High; ++L) FCalcs[static_cast<std::size_t>(L)][J]->AggrValue(X);
    });
  }
}

Variant TPivotGroupsVx::Result(const TPivotCellsVx::TMeasureVx& Def, const TMeasureMomentsVx& M) const {
  if (M.N == 0) return Null();
  const bool Integers = FCells.IntegerMoments(Def.Moments);
  switch (Def.Function) {
    case svtCountVx: return CountResult(M.N);
    // Integers come from IntSum, which takes no rounding; the Double sum is complete only with
    // Comp.
    case svtSumVx: return Integers ? IntegerResult(M.IntSum) : Variant(M.Sum + M.Comp);
    case svtAvgVx:
      return Variant((Integers ? static_cast<Double>(M.IntSum) : M.Sum + M.Comp) / static_cast<Double>(M.N));
    // The extremes are kept as Doubles, which hold 32-bit integers exactly, so the cast back loses
    // nothing.
    case svtMaxVx: return Integers ? IntegerResult(static_cast<Int64>(M.Max)) : Variant(M.Max);
    case svtMinVx: return Integers ? IntegerResult(static_cast<Int64>(M.Min)) : Variant(M.Min);
    case svtProductVx: return Variant(M.Product);
    case svtStDevVx:
    case svtStDevpVx:
    case svtVarVx:
    case svtVarpVx: {
      const bool Sample = Def.Function == svtStDevVx || Def.Function == svtVarVx;
      const Int64 Deduction = Sample ? 1 : 0;
      // A sample of one value has no spread.
      if (M.N <= Deduction) return Null();
      // Should rounding leave M2 a trace below 0, its root would be NaN.
      const Double Var = std::max(M.M2, 0.0) / static_cast<Double>(M.N - Deduction);
      return Variant(Def.Function == svtStDevVx || Def.Function == svtStDevpVx ? std::sqrt(Var) : Var);
    }
    default: return Null();
  }
}

// Writes the results of one level to the fields of Rec from First on, in the order of the
// definitions, and empties the level for the next group. The calculators are asked before the
// reset, which drops their state.
void TPivotGroupsVx::Flush(Integer Level, TMemoryRecordVx* Rec, Integer First) {
  const Integer M = FCells.MomentsCount();
  const TMeasureMomentsVx* Moments = FMoments.data() + static_cast<std::size_t>(Level * M);
  auto& Calcs = FCalcs[static_cast<std::size_t>(Level)];
  for (std::size_t J = 0; J < Calcs.size(); ++J) {
    const TPivotCellsVx::TMeasureVx& Def = FCells.Measures()[J];
    const Integer Field = First + static_cast<Integer>(J);
    if (Def.Typed) {
      Rec->SetDataValue(Field, dvvValueVx, Result(Def, Moments[Def.Moments]));
    } else {
      Rec->SetDataValue(Field, dvvValueVx, Calcs[J]->FinalizeAggregation());
    }
  }
  Reset(Level);
}

// Puts the level back to fresh entries, so that nothing of the finished group enters the next. The
// calculators are kept and reset, not made anew.
void TPivotGroupsVx::Reset(Integer Level) {
  const Integer M = FCells.MomentsCount();
  std::fill_n(FMoments.begin() + Level * M, M, TMeasureMomentsVx());
  for (auto& Calc : FCalcs[static_cast<std::size_t>(Level)])
    if (Calc) Calc->ResetAggrHolder();
}

}  // namespace vx::pivotinternal
