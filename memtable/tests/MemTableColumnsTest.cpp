// The records list's typed columns (what a filter reads instead of the
// records): after every kind of write the rows the columns call current
// must hold the records' values and statuses, and the next filter of a
// table must show exactly the records the per-record evaluation passes.
// Nulls, NaN, wide texts, cached updates and edits cancelled, sorting and
// loading; tables of 1,500 and 10,000 records, so that blocks end inside
// the table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableViewsVx.h"
#include "memtable/MemTableVx.h"
#include "memtable/tests/MemTableTestUtil.h"
#include "platform/db/Fields.h"

namespace vx {
namespace {

constexpr const char* KFilter = "price > 10 and city like 'City1%' and qty <> 5";
enum { fId, fCity, fCat, fQty, fPrice };

// What a column holds for a value.
double ExpectedNumber(const Variant& V) {
  if (VarType(V) == varInteger) return V.AsInteger();
  if (VarType(V) == varDouble) return V.AsDouble();
  return std::nan("");
}

// Every row the columns call current holds its record's status and values.
void ExpectRowsCurrent(TRecordsListVx* L) {
  const TRecordColumnsVx& C = L->Columns();
  ASSERT_LE(C.Rows(), static_cast<std::size_t>(L->Count()));
  for (std::size_t P = 0; P < C.Rows(); ++P) {
    const TMemoryRecordVx* R = L->RecAt(P);
    if (!R) {
      EXPECT_EQ(C.Statuses()[P], TRecordColumnsVx::NoRecord) << P;
      continue;
    }
    EXPECT_EQ(C.Statuses()[P], static_cast<Byte>(R->UpdateStatus())) << P;
    for (Integer F : {fQty, fPrice}) {
      const double* N = C.Numbers(F);
      if (!N) continue;
      const double Want = ExpectedNumber(R->Data()[F]);
      if (std::isnan(Want))
        EXPECT_TRUE(std::isnan(N[P])) << "row " << P << " field " << F;
      else
        EXPECT_EQ(N[P], Want) << "row " << P << " field " << F;
    }
    if (const TRecordColumnsVx::TText* T = C.Texts(fCity)) {
      const Variant& V = R->Data()[fCity];
      const bool Text = VarIsStr(V) && V.StringData();
      EXPECT_EQ(T[P].Text(), Text ? V.StringData() : nullptr) << "row " << P;
      if (Text) {
        EXPECT_EQ(T[P].Wide(), VarType(V) != varString) << "row " << P;
        EXPECT_EQ(0, std::memcmp(T[P].Prefix, V.StringData()->data(), std::min<std::size_t>(8, V.StringData()->size())));
      }
    }
  }
}

class MemTableColumns : public ::testing::TestWithParam<Integer> {
 protected:
  void SetUp() override {
    TMTDataStructVx* S = T.MemTableData()->DataStruct();
    mttest::AddNumber(S, "id");
    mttest::AddString(S, "city", 20);
    mttest::AddString(S, "cat", 20);
    mttest::AddNumber(S, "qty");
    mttest::AddNumber(S, "price", fdtFloatVx);
    Load(GetParam());
    T.Open();
  }
  void Load(Integer Count) {
    TRecordsListVx* L = List();
    L->BeginUpdate();
    for (Integer I = 0; I < Count; ++I) {
      auto R = L->NewRecord();
      R->SetDataValue(fId, dvvValueVx, I);
      R->SetDataValue(fCity, dvvValueVx, "City" + std::to_string((I * 7919) % 500));
      R->SetDataValue(fCat, dvvValueVx, "Cat" + std::to_string(I % 37));
      R->SetDataValue(fQty, dvvValueVx, I % 21);
      R->SetDataValue(fPrice, dvvValueVx, (I * 37 % 1000) / 10.0);
      L->FetchRecord(std::move(R));
    }
    L->EndUpdate();
  }
  TRecordsListVx* List() const { return T.MemTableData()->RecordsList(); }

  // The filter set anew (a refill of the view from the columns).
  void Refilter(const char* Filter = KFilter) {
    T.SetFiltered(false);
    T.SetFilter(Filter);
    T.SetFiltered(true);
  }
  std::vector<Integer> Shown() const {
    std::vector<Integer> Ids;
    TRecordsViewVx* V = T.RecordsView();
    for (Integer I = 0; I < V->Count(); ++I) Ids.push_back(V->Rec(I)->Data()[fId].AsInteger());
    return Ids;
  }
  // The records in view order that the per-record evaluation passes (an
  // evaluation that raises lets its record through, as the table does).
  std::vector<Integer> Expected(const char* Filter = KFilter) {
    TDataSetExprParserVx P(&T, dsptFilterVx);
    P.ParseExpression(Filter);
    std::vector<TMemoryRecordVx*> Order;
    TRecordsViewVx* V = T.RecordsView();
    // Every record in the view's own order: what the view shows unfiltered.
    T.SetFiltered(false);
    for (Integer I = 0; I < V->Count(); ++I) Order.push_back(V->Rec(I));
    std::vector<Integer> Ids;
    for (TMemoryRecordVx* R : Order) {
      bool In;
      try {
        In = P.IsCurRecordInFilter(R);
      } catch (...) {
        In = true;
      }
      if (In) Ids.push_back(R->Data()[fId].AsInteger());
    }
    return Ids;
  }
  void ExpectFilterExact(const char* Filter = KFilter) {
    ExpectRowsCurrent(List());
    const std::vector<Integer> Want = Expected(Filter);
    Refilter(Filter);
    EXPECT_EQ(Shown(), Want) << Filter;
    ExpectRowsCurrent(List());
  }
  // Edits the record with the id, through the table (unfiltered).
  void EditById(Integer Id, Integer Field, const Variant& Value) {
    T.SetFiltered(false);
    ASSERT_TRUE(T.Locate("id", Id, TLocateOptions()));
    T.Edit();
    T.Fields()->Fields(Field)->SetValue(Value);
    T.Post();
  }

  TMemTableVx T{nullptr};
};

TEST_P(MemTableColumns, FilterMatchesEvaluationAfterEachWrite) {
  ExpectFilterExact();
  const Integer N = GetParam();
  // A table of writes through the table, each followed by a new filter.
  const std::vector<std::pair<const char*, std::function<void()>>> Writes = {
      {"number edited in", [&] { EditById(3, fPrice, 99.5); }},
      {"text edited in", [&] { EditById(4, fCity, "City1x"); }},
      {"number to Null", [&] { EditById(10, fPrice, Null()); }},
      {"text to Null", [&] { EditById(11, fCity, Null()); }},
      {"appended", [&] {
         T.Append();
         T.Fields()->Fields(fId)->SetAsInteger(N);
         T.Fields()->Fields(fCity)->SetAsString("City1");
         T.Fields()->Fields(fQty)->SetAsInteger(1);
         T.Fields()->Fields(fPrice)->SetAsFloat(50);
         T.Post();
       }},
      {"inserted in the middle", [&] {
         ASSERT_TRUE(T.Locate("id", N / 2, TLocateOptions()));
         T.Insert();
         T.Fields()->Fields(fId)->SetAsInteger(N + 1);
         T.Fields()->Fields(fCity)->SetAsString("City19");
         T.Fields()->Fields(fQty)->SetAsInteger(2);
         T.Fields()->Fields(fPrice)->SetAsFloat(60);
         T.Post();
       }},
      {"deleted", [&] {
         ASSERT_TRUE(T.Locate("id", 1, TLocateOptions()));
         T.Delete();
       }},
      {"edit cancelled", [&] {
         ASSERT_TRUE(T.Locate("id", 12, TLocateOptions()));
         T.Edit();
         T.Fields()->Fields(fPrice)->SetAsFloat(1);
         T.Cancel();
       }},
      {"store value written in place", [&] { List()->SetValue(20, fQty, 5); }},
      {"record written in place", [&] { List()->Rec(21)->SetDataValue(fCity, dvvValueVx, "City100"); }},
      {"NaN written", [&] { List()->Rec(22)->SetDataValue(fPrice, dvvValueVx, std::nan("")); }},
      {"records moved", [&] { List()->Move(0, List()->Count() - 1); }},
      {"sorted", [&] { T.SetSortOrder("city;price DESC"); }},
      {"sort removed", [&] { T.SetSortOrder(""); }},
      {"store sorted", [&] {
         List()->SortData([](TMemoryRecordVx* A, TMemoryRecordVx* B, TObject*) {
           return B->Data()[fId].AsInteger() - A->Data()[fId].AsInteger();
         }, nullptr);
       }},
  };
  for (const auto& [What, Write] : Writes) {
    SCOPED_TRACE(What);
    T.SetFiltered(false);
    Write();
    ExpectFilterExact();
  }
}

// Texts of both widths, Nulls and NaN beside the numbers, under filters of
// each leaf kind; the columns must send what they do not type to the record.
TEST_P(MemTableColumns, MixedValuesDecideAsTheRecords) {
  TRecordsListVx* L = List();
  for (Integer I = 0; I < L->Count(); I += 7) {
    TMemoryRecordVx* R = L->Rec(I);
    switch (I % 5) {
      case 0: R->SetDataValue(fCity, dvvValueVx, VarAsType(Variant(String("City1\xC3\xB6")), varOleStr)); break;
      case 1: R->SetDataValue(fPrice, dvvValueVx, Null()); break;
      case 2: R->SetDataValue(fPrice, dvvValueVx, std::nan("")); break;
      case 3: R->SetDataValue(fQty, dvvValueVx, Null()); break;
      default: R->SetDataValue(fCity, dvvValueVx, String("City1 and a text longer than its prefix")); break;
    }
  }
  for (const char* Filter : {KFilter, "city = 'City10' and qty > 3", "city >= 'City2' and price <= 40",
                             "city like '%ty1%' and qty < 10", "price > 10.5 and city like 'City1 and%'",
                             "city like 'City1%'", "qty <> 5 or price > 90"}) {
    ExpectFilterExact(Filter);
  }
}

// Cached updates: statuses change the rows (a deleted record leaves the
// view), and cancelling the updates brings every value back.
TEST_P(MemTableColumns, CachedUpdatesCancelled) {
  ExpectFilterExact();
  T.SetCachedUpdates(true);
  EditById(5, fPrice, 77.0);
  EditById(6, fCity, "City1y");
  T.SetFiltered(false);
  ASSERT_TRUE(T.Locate("id", 7, TLocateOptions()));
  T.Delete();
  T.Append();
  T.Fields()->Fields(fId)->SetAsInteger(GetParam() + 5);
  T.Fields()->Fields(fCity)->SetAsString("City1");
  T.Fields()->Fields(fQty)->SetAsInteger(3);
  T.Fields()->Fields(fPrice)->SetAsFloat(30);
  T.Post();
  T.SetFiltered(false);
  ExpectFilterExact();
  // The deleted record shown by the status filter, read from the statuses.
  T.SetFiltered(false);
  T.SetStatusFilter(TUpdateStatusSetVx{usDeleted, usModified});
  ExpectFilterExact("price > 0");
  EXPECT_EQ(Shown(), (std::vector<Integer>{5, 6, 7}));
  // Unfiltered, the statuses alone decide.
  T.SetFiltered(false);
  EXPECT_EQ(Shown(), (std::vector<Integer>{5, 6, 7}));
  T.SetStatusFilter(TUpdateStatusSetVx{usUnmodified, usModified, usInserted});
  T.SetFiltered(true);
  T.SetFiltered(false);
  EXPECT_EQ(T.RecordsView()->Count(), List()->Count() - 1);
  ExpectFilterExact();
  T.SetFiltered(false);
  T.CancelUpdates();
  ExpectFilterExact();
  EditById(8, fQty, 5);
  T.SetFiltered(false);
  T.MergeChangeLog();
  ExpectFilterExact();
}

// A new load (the store emptied and filled again) and a structure change.
TEST_P(MemTableColumns, ReloadedAndRestructured) {
  ExpectFilterExact();
  T.SetFiltered(false);
  T.EmptyTable();
  Load(GetParam() / 3);
  ExpectFilterExact();
  T.SetFiltered(false);
  TRecordsListVx* L = List();
  L->Rec(0)->SetDataValue(fCity, dvvValueVx, "City1");
  L->Rec(0)->SetDataValue(fPrice, dvvValueVx, 11.0);
  L->Rec(0)->SetDataValue(fQty, dvvValueVx, 4);
  ExpectFilterExact();
}

// The store's own listeners see the columns current: a record edited in
// the store (not posted) is what the next refill reads.
TEST_P(MemTableColumns, RecordEditedInTheStore) {
  ExpectFilterExact();
  T.SetFiltered(false);
  TMemoryRecordVx* R = List()->Rec(30);
  R->Edit();
  R->SetDataValue(fCity, dvvValueVx, "City1");
  R->SetDataValue(fPrice, dvvValueVx, 12.0);
  R->SetDataValue(fQty, dvvValueVx, 1);
  ExpectFilterExact();
  T.SetFiltered(false);
  R->Cancel();
  ExpectFilterExact();
}

// A filter over other fields takes the columns of the last one away, and
// a filter over the same fields reads nothing again.
TEST_P(MemTableColumns, ColumnsFollowTheFilter) {
  ExpectFilterExact();
  const TRecordColumnsVx& C = List()->Columns();
  EXPECT_NE(C.Numbers(fPrice), nullptr);
  EXPECT_NE(C.Texts(fCity), nullptr);
  ExpectFilterExact("qty > 3 and cat like 'Cat1%'");
  EXPECT_EQ(C.Numbers(fPrice), nullptr);
  EXPECT_EQ(C.Texts(fCity), nullptr);
  const double* Qty = C.Numbers(fQty);
  ASSERT_NE(Qty, nullptr);
  ExpectFilterExact("qty < 9 and cat like 'Cat2%'");
  EXPECT_EQ(C.Numbers(fQty), Qty);
  EXPECT_EQ(C.Rows(), static_cast<std::size_t>(List()->Count()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, MemTableColumns, ::testing::Values(1500, 10000));

}  // namespace
}  // namespace vx
