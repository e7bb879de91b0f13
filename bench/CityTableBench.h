/*
 * Builds the benchmark table in separate steps: rows are drawn as plain numbers, an empty table
 * gets its five fields, and the loader writes the rows into it by field position. City and cat
 * stay small integers until loading, when they index shared lists of texts. Opening the table is
 * left to the caller.
 */
#pragma once
// The records the in-memory table's benchmarks share: id, city, cat, qty and
// price drawn from one seed, so that every benchmark over them reads the same
// rows.

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"

namespace vx::bench {

struct TCityRow {
  int Id;
  int City;
  int Cat;
  int Qty;
  double Price;
};

inline std::vector<TCityRow> MakeCityRows(Integer Count) {
  std::vector<TCityRow> V;
  V.reserve(static_cast<std::size_t>(Count));
  std::mt19937 Rng(12345);
  // Both bounds are inclusive, so 0 to 499 needs the 500 names of CityNames and 0 to 36 the 37 of
  // CatNames; a wider range here would index past those lists.
  std::uniform_int_distribution<int> City(0, 499), Cat(0, 36), Qty(0, 20);
  std::uniform_real_distribution<double> Price(0, 100);
  // Braces evaluate left to right, which fixes the order of the draws; reordering or adding one
  // changes the rows that follow.
  for (Integer I = 0; I < Count; ++I) V.push_back({I, City(Rng), Cat(Rng), Qty(Rng), Price(Rng)});
  return V;
}

// The table's structure, without records.
inline std::unique_ptr<TMemTableVx> NewCityTable() {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  TMTDataStructVx* S = T->MemTableData()->DataStruct();
  auto Num = [S](const char* Name, TNumericDataFieldTypesVx Type) {
    auto* F = S->CreateField<TMTNumericDataFieldVx>();
    F->SetFieldName(Name);
    F->SetNumericDataType(Type);
  };
  auto Str = [S](const char* Name) {
    auto* F = S->CreateField<TMTStringDataFieldVx>();
    F->SetFieldName(Name);
    F->SetSize(20);
  };
  // Creation order gives the indexes 0 to 4 that LoadCityRows writes to.
  Num("id", fdtIntegerVx);
  Str("city");
  Str("cat");
  Num("qty", fdtIntegerVx);
  Num("price", fdtFloatVx);
  return T;
}

// Texts of repeated values share one string, as a driver reading them would.
inline const std::vector<Variant>& CityTexts(const char* Prefix, int Count) {
  static std::vector<Variant> Cities, Cats;
  // The second letter picks the list: 'i' in "City", anything else shares Cats. Count matters only
  // on the call that fills it.
  std::vector<Variant>& V = Prefix[1] == 'i' ? Cities : Cats;
  if (V.empty())
    for (int I = 0; I < Count; ++I) V.emplace_back(String(Prefix) + std::to_string(I));
  return V;
}
inline const std::vector<Variant>& CityNames() { return CityTexts("City", 500); }
inline const std::vector<Variant>& CatNames() { return CityTexts("Cat", 37); }

inline void LoadCityRows(TMemTableVx* T, const std::vector<TCityRow>& Rows) {
  TRecordsListVx* L = T->MemTableData()->RecordsList();
  const auto& Cities = CityNames();
  const auto& Cats = CatNames();
  L->BeginUpdate();
  for (const TCityRow& R : Rows) {
    auto Rec = L->NewRecord();
    Rec->SetDataValue(0, dvvValueVx, R.Id);
    Rec->SetDataValue(1, dvvValueVx, Cities[static_cast<std::size_t>(R.City)]);
    Rec->SetDataValue(2, dvvValueVx, Cats[static_cast<std::size_t>(R.Cat)]);
    Rec->SetDataValue(3, dvvValueVx, R.Qty);
    Rec->SetDataValue(4, dvvValueVx, R.Price);
    L->FetchRecord(std::move(Rec));
  }
  L->EndUpdate();
}

}  // namespace vx::bench
