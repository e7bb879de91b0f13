#pragma once
// What the pivot grid's interaction and its tool box share behind the unit,
// and the cells the data source aggregates its base table into.

#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pivot/PivotGridsVx.h"

namespace vx {
class TMemoryRecordVx;
}

namespace vx::pivotinternal {

// Changes of a data source's choices made as one: the data source hears of
// them once, at End, and not at all when nothing changed.
class TChoiceBatch {
 public:
  explicit TChoiceBatch(TPivotDataSourceVx* DS) : FDS(DS) {}
  TChoiceBatch(const TChoiceBatch&) = delete;
  TChoiceBatch& operator=(const TChoiceBatch&) = delete;
  // Before each change.
  void Change() {
    if (!FOpen) FDS->PivotDataStructBeginUpdate();
    FOpen = true;
  }
  bool Changed() const { return FOpen; }
  // Tells the data source; also on the way out of a failure.
  void End() {
    if (!FOpen) return;
    FOpen = false;
    FDS->PivotDataStructEndUpdate();
  }

 private:
  TPivotDataSourceVx* FDS;
  bool FOpen = false;
};

// Records lie apart in memory: loops over many of them fetch the record a
// few steps ahead (its header and the values that follow it) while they
// read the current one.
inline constexpr std::size_t PrefetchDistanceVx = 8;
inline void PrefetchRecordVx(const TMemoryRecordVx* Rec) {
  const char* P = reinterpret_cast<const char*>(Rec);
  __builtin_prefetch(P);
  __builtin_prefetch(P + 64);
  __builtin_prefetch(P + 128);
}

// The distinct values of one key field, each under a dense id. Values that
// the key comparison takes for one (two Nulls; numbers of equal value,
// whatever their types) share an id; the id's value is the first one seen.
class TKeyValueIdsVx {
 public:
  UInt32 IdOf(const Variant& V);
  UInt32 Count() const { return static_cast<UInt32>(FValues.size()); }
  const Variant& Value(UInt32 Id) const { return FValues[Id]; }
  // The position of each id's value in the field's sort order.
  std::vector<UInt32> Ranks;
  // Forgets the text addresses seen: they are only valid while the
  // records they were read from stay unchanged.
  void ForgetAddresses();

 private:
  UInt32 Add(const Variant& V);
  UInt32 IdOfText(const String& S, const Variant& V);
  UInt32 IdOfNumber(Double D, const Variant& V);
  UInt32 IdOfOther(const Variant& V);
  std::deque<Variant> FValues;
  UInt32 FNullId = ~UInt32(0);
  UInt32 FEmptyId = ~UInt32(0);
  // Small whole numbers by value; other numbers by their bits.
  std::vector<UInt32> FSmall;
  std::unordered_map<UInt64, UInt32> FNumbers;
  // Texts by content; repeated texts share their storage, so the address
  // of a text finds it before its content is hashed.
  std::unordered_map<std::string_view, UInt32> FTexts;
  struct TAddressSlot {
    const String* Text = nullptr;
    UInt32 Id = 0;
  };
  std::vector<TAddressSlot> FAddresses = std::vector<TAddressSlot>(1024);
  // Anything else by its text, compared as keys are.
  std::unordered_map<String, std::vector<UInt32>> FOthers;
};

// Distinct tuples of ids of one width, numbered in the order they were
// first added.
class TIdTuplesVx {
 public:
  explicit TIdTuplesVx(Integer AWidth) : FWidth(static_cast<UInt32>(AWidth)) {}
  // The number of the tuple Ids (Width ids); Added tells whether it is new.
  UInt32 FindOrAdd(const UInt32* Ids, bool& Added);
  UInt32 Count() const { return FCount; }
  const UInt32* Tuple(UInt32 Index) const { return FIds.data() + static_cast<std::size_t>(Index) * FWidth; }

 private:
  void Grow();
  UInt32 FWidth;
  UInt32 FCount = 0;
  std::vector<UInt32> FIds;
  std::vector<UInt64> FHashes;
  // Open addressing: tuple number + 1, 0 for a free slot.
  std::vector<UInt32> FSlots;
};

// The numbers that a numeric measure's summary functions need, for one cell
// or one group: the count of non-Null values, a compensated sum, min and
// max, a product, and mean and squared deviations kept stably (Welford per
// value, Chan's formula when two are merged). The mean is that of the
// values less Shift, the first value, so that values far from 0 (a billion
// and a few) keep their small differences.
struct TMeasureMomentsVx {
  Int64 N = 0;
  Double Sum = 0, Comp = 0;
  Int64 IntSum = 0;
  Double Min = 0, Max = 0;
  Double Product = 1;
  Double Shift = 0, Mean = 0, M2 = 0;
};

// The finest cells of a pivot: one per distinct full key (row keys, then
// column keys) among the records of the base table's view, made in one
// pass that reads every key once per record and updates each cell's
// numbers in place. Measures whose function needs every value (Count
// Distinct, values that are no plain numbers) keep the records of each
// cell instead. Groups of any key prefix are merges of cells.
class TPivotCellsVx {
 public:
  TPivotCellsVx(Integer ARowCount, Integer AColCount, TValueFieldsCollectionVx* Defs);

  Integer RowCount() const { return FR; }
  Integer ColCount() const { return FC; }
  Integer KeyCount() const { return FK; }
  Integer MeasureCount() const { return static_cast<Integer>(FDefs.size()); }

  // One pass over the view's records; Step runs once per record (progress
  // and cancel).
  void Collect(const std::vector<TMemoryRecordVx*>& Records, const std::function<void()>& Step);
  // The column keys of every stored record, for the unfiltered column table.
  void CollectAllColumns(const std::vector<TMemoryRecordVx*>& Records, const std::function<void()>& Step);
  // Orders each key field's values as a sort of Base by that field would.
  void RankKeyValues(TMemTableVx* Base, const std::vector<String>& KeyFieldNames);

  UInt32 CellCount() const { return FCells.Count(); }
  UInt32 KeyId(UInt32 Cell, Integer Pos) const { return FCells.Tuple(Cell)[Pos]; }
  const Variant& KeyValue(Integer Pos, UInt32 Id) const { return FKeys[static_cast<std::size_t>(Pos)].Value(Id); }
  UInt32 Rank(Integer Pos, UInt32 Id) const { return FKeys[static_cast<std::size_t>(Pos)].Ranks[Id]; }
  // The cells ordered by the key positions Order (all others ignored).
  std::vector<UInt32> CellsInOrder(const std::vector<Integer>& Order) const;
  // The distinct column keys (C ids each, flat) of the view's cells or of
  // all stored records, in the column order.
  std::vector<UInt32> ColumnKeys(bool AllRecords) const;
  // The distinct row keys (R ids each, flat), in the row order.
  std::vector<UInt32> RowKeys() const;

  // One measure definition: typed when its cells' numbers give its
  // result, else fed with every record's value.
  struct TMeasureVx {
    TPivotValueTypeVx Function;
    String Name;
    Integer Moments;  // index of its measure field's numbers
    bool Typed;
  };
  const std::vector<TMeasureVx>& Measures() const { return FDefs; }
  Integer MomentsCount() const { return static_cast<Integer>(FFields.size()); }
  const TMeasureMomentsVx& CellMoments(UInt32 Cell, Integer M) const {
    return FMoments[Cell * static_cast<UInt32>(FFields.size()) + static_cast<UInt32>(M)];
  }
  // Whether a measure field's numbers hold integers (Integer values).
  bool IntegerMoments(Integer M) const { return FFields[static_cast<std::size_t>(M)].Kind == mkInteger; }
  // The records of a cell, in view order (only for untyped measures).
  template <class F>
  void ForCellRecords(UInt32 Cell, F Call) const {
    for (UInt32 I = FCellStart[Cell]; I < FCellStart[Cell + 1]; ++I) Call(FCellRecords[I]);
  }
  bool NeedsRecords() const { return FNeedsRecords; }

 private:
  enum TMeasureKind { mkUnknown, mkDouble, mkInteger, mkOther };
  struct TFieldVx {
    Integer Pos;  // base field index of its values
    TMeasureKind Kind = mkUnknown;
    bool NeedSum = false, NeedMinMax = false, NeedProduct = false, NeedSpread = false;
  };
  void AddValue(TMeasureMomentsVx& M, TFieldVx& F, const Variant& X);
  // The distinct keys of the cells' positions First .. First + Count - 1, in order.
  std::vector<UInt32> DistinctKeys(Integer First, Integer Count) const;
  void DecideTyped();
  void GroupRecords(const std::vector<TMemoryRecordVx*>& Records);

  Integer FR, FC, FK;
  std::vector<TMeasureVx> FDefs;
  std::vector<TFieldVx> FFields;
  std::vector<TKeyValueIdsVx> FKeys;
  TIdTuplesVx FCells;
  std::vector<TMeasureMomentsVx> FMoments;
  // A direct index of cells by their ids, in front of the tuples' hash,
  // once the key fields' value counts are small enough for one: bits per
  // key position, and cell + 1 (0 in a slot not filled yet).
  void PlanDirectIndex();
  std::vector<UInt32> FDirect;
  std::vector<UInt32> FDirectBits;
  // The cell of each view record; the records grouped by cell.
  std::vector<UInt32> FRecordCell;
  std::vector<UInt32> FCellStart;
  std::vector<TMemoryRecordVx*> FCellRecords;
  bool FNeedsRecords = false;
  // The column keys of all stored records, once collected.
  TIdTuplesVx FAllColumns;
  bool FHaveAllColumns = false;
};

// The aggregates of the groups open while cells are walked in some order:
// one set per level, merged from the cells fed to it, written out and
// reset when the level's group closes.
class TPivotGroupsVx {
 public:
  TPivotGroupsVx(const TPivotCellsVx& Cells, Integer LevelCount);
  // Merges a cell into the levels Low .. High - 1.
  void Feed(UInt32 Cell, Integer Low, Integer High);
  // Writes a level's results from field index First of Rec on, and resets it.
  void Flush(Integer Level, TMemoryRecordVx* Rec, Integer First);
  void Reset(Integer Level);

 private:
  Variant Result(const TPivotCellsVx::TMeasureVx& Def, const TMeasureMomentsVx& M) const;
  const TPivotCellsVx& FCells;
  Integer FLevels;
  std::vector<TMeasureMomentsVx> FMoments;  // level * moments + m
  std::vector<std::vector<std::unique_ptr<TPivotGridAggregateFunctionCalculatorVx>>> FCalcs;
};

}  // namespace vx::pivotinternal
