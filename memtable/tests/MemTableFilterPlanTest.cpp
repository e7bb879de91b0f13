// Filters decided from the stored values by type against the general
// evaluation of the same parsed expression: a table of expressions over a
// table of mixed values (Nulls, NaN, wide texts, dates, variants), under
// both case options, both underscore rules and a raising Null rule; each
// verdict, or the error raised, must be the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "memtable/MemTableViewsVx.h"
#include "memtable/MemTableVx.h"
#include "memtable/tests/MemTableTestUtil.h"
#include "platform/db/ExprParser.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/DateUtils.h"

namespace vx {
namespace {

using mttest::TStoreFixture;

class FilterPlan : public ::testing::Test {
 protected:
  void SetUp() override {
    S.Add<TMTNumericDataFieldVx>("Id")->SetNumericDataType(fdtIntegerVx);
    S.Add<TMTStringDataFieldVx>("Name");
    S.Add<TMTStringDataFieldVx>("WName")->SetStringDataType(fdtWideStringVx);
    S.Add<TMTNumericDataFieldVx>("Qty")->SetNumericDataType(fdtIntegerVx);
    S.Add<TMTNumericDataFieldVx>("Price")->SetNumericDataType(fdtFloatVx);
    S.Add<TMTDateTimeDataFieldVx>("D");
    S.Add<TMTBooleanDataFieldVx>("B");
    S.Add<TMTNumericDataFieldVx>("Big")->SetNumericDataType(fdtLargeintVx);
    S.Add<TMTNumericDataFieldVx>("Money")->SetNumericDataType(fdtCurrencyVx);
    S.Add<TMTVariantDataFieldVx>("Any");
    DS.FieldDefs()->Add("Id", ftInteger);
    DS.FieldDefs()->Add("Name", ftString, 40);
    DS.FieldDefs()->Add("WName", ftWideString, 40);
    DS.FieldDefs()->Add("Qty", ftInteger);
    DS.FieldDefs()->Add("Price", ftFloat);
    DS.FieldDefs()->Add("D", ftDateTime);
    DS.FieldDefs()->Add("B", ftBoolean);
    DS.FieldDefs()->Add("Big", ftLargeint);
    DS.FieldDefs()->Add("Money", ftCurrency);
    DS.FieldDefs()->Add("Any", ftVariant);
    DS.CreateDataSet();
    const TDateTime Day = EncodeDate(2024, 1, 2) + EncodeTime(10, 0, 0, 0);
    const Variant D1 = VarFromDateTime(Day), D2 = VarFromDateTime(Day + EncodeTime(0, 0, 0, 300));
    const Variant N = Null();
    const double NaN = std::nan("");
    Rows = {
        S.Append({1, "John", "J\xC3\xB6hn", 3, 2.5, D1, true, Variant(10000000000LL), Currency::FromDouble(12.5), "txt"}),
        S.Append({2, "john", "JOHN", 5, 10.0, D2, false, Variant(-1LL), Currency(0), 5}),
        S.Append({3, N, N, N, N, N, N, N, N, N}),
        S.Append({4, "", "", 0, -0.0, VarFromDateTime(Day + 1), true, Variant(0LL), Currency(-3), 2.5}),
        S.Append({5, "Jo_hn%", "a%b", -7, NaN, D1, false, N, N, true}),
        S.Append({6, "City12", "City12", 12, 1e300, D2, N, Variant(5LL), Currency(10), "City1x"}),
        S.Append({7, "zeta", "\xC3\x85ngstr\xC3\xB6m", 2147483647, 10, N, true, N, N, Unassigned()}),
        S.Append({8, "Ajo", "ajo", 10, 10.5, D1, false, Variant(3LL), Currency::FromDouble(2.5), VarArrayOf({1, 2})}),
    };
  }
  void TearDown() override {
    UnuseOneCharLikeWildcardVx = false;
    SetNullMagnitudeRule(ncrLoose);
    SetNullEqualityRule(ncrLoose);
  }

  // The verdict, or the error, of the filter as the data set's filter takes it.
  static String Filtered(const TDataSetExprParserVx& P, TMemoryRecordVx* R) {
    try {
      return P.IsCurRecordInFilter(R) ? "pass" : "fail";
    } catch (const Exception& E) {
      return "error: " + E.Message();
    }
  }
  // The same from the general evaluation of the parsed bytes.
  String General(const TDataSetExprParserVx& P, TMemoryRecordVx* R) {
    try {
      const Variant V = GetNodeResult(&DS, nullptr, R, P.ExprData(), CANEXPRSIZE);
      if (VarIsNullOrEmpty(V)) return "fail";
      return VarAsType(V, varBoolean).AsBoolean() ? "pass" : "fail";
    } catch (const Exception& E) {
      return "error: " + E.Message();
    }
  }
  void ExpectSameVerdicts(const char* const* Filters, std::size_t Count) {
    for (std::size_t K = 0; K < Count; ++K) {
      TDataSetExprParserVx P(&DS, dsptFilterVx);
      ASSERT_NO_THROW(P.ParseExpression(Filters[K])) << Filters[K];
      for (std::size_t R = 0; R < Rows.size(); ++R)
        EXPECT_EQ(Filtered(P, Rows[R]), General(P, Rows[R])) << Filters[K] << " on record " << R + 1;
      ExpectSameBlockVerdicts(P, Filters[K]);
    }
  }
  // The verdicts of all rows as one block: each one given is the single
  // record's, and a record that raises is left to the single evaluation.
  void ExpectSameBlockVerdicts(const TDataSetExprParserVx& P, const char* Filter) {
    std::vector<signed char> Out(Rows.size(), 7);
    ASSERT_NO_THROW(P.RecordsInFilter(Rows.data(), Rows.size(), Out.data())) << Filter;
    for (std::size_t R = 0; R < Rows.size(); ++R) {
      ASSERT_TRUE(Out[R] >= -1 && Out[R] <= 1) << Filter;
      const String Single = Filtered(P, Rows[R]);
      if (Out[R] >= 0) {
        EXPECT_EQ(Out[R] ? "pass" : "fail", Single) << Filter << " on record " << R + 1 << " in a block";
      }
      if (Single.rfind("error", 0) == 0) {
        EXPECT_EQ(Out[R], -1) << Filter << " on record " << R + 1;
      }
    }
  }

  TStoreFixture S;
  TRefDataSet DS{nullptr};
  std::vector<TMemoryRecordVx*> Rows;
};

const char* const Filters[] = {
    // numbers, both ways round, integer and float constants
    "Qty > 2", "Qty <> 5", "Qty = 3", "3 < Qty", "2.5 >= Qty", "Qty >= 2.5", "Qty <= -7", "Qty > 2147483646",
    "Price > 10", "Price <= 2.5", "10 = Price", "Price <> 10", "Price < 0", "Price = 0", "Id <> Qty",
    // texts, narrow and wide
    "Name = 'John'", "Name <> 'john'", "Name > 'J'", "'J' < Name", "Name >= ''", "Name = ''", "WName = 'JOHN'",
    "WName > 'b'", "'ajo' = WName", "Name = 'J\xC3\xB6hn'", "Qty = '3'", "Name > 5",
    // masks
    "Name like 'Jo%'", "Name like '%hn'", "Name like 'J_hn'", "Name like '%'", "Name like 'jo%'", "Name like ''",
    "WName like '%\xC3\xB6%'", "WName like 'J%'", "Name like 'Jo\\_%'", "Name like '%o%n%'", "Qty like '1%'",
    "Name like 'City1%'",
    // blanks and lists
    "Name is null", "Name is not null", "Qty is null", "Price is not null", "WName is null", "Any is null",
    "Qty in (1, 3, 5)", "Price in (2.5, 10)", "Qty in (3, 2.5)", "Name in ('John', 'zeta')", "WName in ('JOHN', 'x')",
    "Name in ('John', 3)", "Qty in ('3', 5)",
    // and, or, not, with Null sides
    "Qty > 2 and Name like 'J%'", "Qty > 2 or Price < 0", "not (Qty > 2)", "not (Qty > 2 and Name = 'John')",
    "Price > 10 and Name like 'City1%' and Qty <> 5", "(Qty > 100 and Price > 1) or Name = 'zeta'",
    "B", "not B", "B and Qty > 2", "Qty > 2 and B", "B or Qty > 2", "Qty > 2 or B", "not (B and Qty > 100)",
    "not (Qty > 100 and B)", "not (B or Qty < 100)", "not (Qty < 100 or B)", "B = Any", "not (B and Any > 2)",
    // what only the general evaluation types
    "Big > 5", "Big = 10000000000", "Money > 1", "Money = 12.5", "D > '2024-01-01'", "D = '2024-01-02 10:00:00'",
    "Any = 5", "Any like 't%'", "Any > 'a'", "Any in (5, 2.5)", "Any = 'txt' or Qty > 2", "Id + Qty > 4",
    "UPPER(Name) = 'JOHN'", "Qty > 1 and Qty / 0 > 1", "Qty < 1 and Qty / 0 > 1", "Qty < 1 or Qty / 0 > 1",
    "Qty > 1 or SUBSTRING(Name, 'x') = 'a'", "Qty < 1 and SUBSTRING(Name, 'x') = 'a'", "Price / 2 > 1 and Qty > 1",
};

TEST_F(FilterPlan, SameVerdictsAsTheGeneralEvaluation) {
  ExpectSameVerdicts(Filters, std::size(Filters));
}

TEST_F(FilterPlan, SameVerdictsUnderTheCaseInsensitiveOption) {
  DS.SetFilterOptions({foCaseInsensitive});
  ExpectSameVerdicts(Filters, std::size(Filters));
}

// Parsed case-sensitive, evaluated after the option changed: the plan made
// at parse time must not answer for the other option.
TEST_F(FilterPlan, TheCaseOptionChangedAfterParsing) {
  for (const char* F : {"Name = 'JOHN'", "Name like 'JO%'", "WName in ('john')", "Name > 'JOHN' and Qty > 0"}) {
    TDataSetExprParserVx P(&DS, dsptFilterVx);
    P.ParseExpression(F);
    DS.SetFilterOptions({foCaseInsensitive});
    for (TMemoryRecordVx* R : Rows) EXPECT_EQ(Filtered(P, R), General(P, R)) << F;
    DS.SetFilterOptions({});
  }
}

TEST_F(FilterPlan, SameVerdictsWithTheUnderscoreAnOrdinaryCharacter) {
  UnuseOneCharLikeWildcardVx = true;
  ExpectSameVerdicts(Filters, std::size(Filters));
}

// A Null against a number raises under this rule: a side the plan skips
// must be one that could not have raised.
TEST_F(FilterPlan, SameErrorsWhenNullComparisonsRaise) {
  SetNullMagnitudeRule(ncrError);
  SetNullEqualityRule(ncrError);
  ExpectSameVerdicts(Filters, std::size(Filters));
}

// ---------------------------------------------------------------------------
// Through the data set: filter set, changed and removed again.

// The ids of the records the table shows, in its order.
std::vector<Integer> ShownIds(TMemTableVx* T) {
  std::vector<Integer> V;
  for (T->First(); !T->Eof(); T->Next()) V.push_back(T->FieldByName("Id")->AsInteger());
  return V;
}

class FilterPlanTable : public ::testing::Test {
 protected:
  void SetUp() override {
    T = std::make_unique<TMemTableVx>(nullptr);
    TMTDataStructVx* St = T->MemTableData()->DataStruct();
    mttest::AddIdNameAmount(St);
    TRecordsListVx* L = T->MemTableData()->RecordsList();
    for (Integer I = 1; I <= 40; ++I) {
      auto R = L->NewRecord();
      R->SetDataValue(0, dvvValueVx, Variant(I));
      // Every fifth name and amount is missing.
      R->SetDataValue(1, dvvValueVx, I % 5 == 0 ? Null() : Variant(String(I % 2 ? "City" : "Town") + IntToStr(I)));
      R->SetDataValue(2, dvvValueVx, I % 5 == 0 ? Null() : Variant(I * 2.5));
      L->FetchRecord(std::move(R));
    }
    T->Open();
  }
  std::vector<Integer> Ids() { return ShownIds(T.get()); }
  std::unique_ptr<TMemTableVx> T;
};

TEST_F(FilterPlanTable, FilterSetChangedAndCleared) {
  const std::vector<Integer> All = Ids();
  ASSERT_EQ(All.size(), 40u);
  T->SetFilter("Amount > 20 and Name like 'City1%' and Id <> 13");
  T->SetFiltered(true);
  EXPECT_EQ(Ids(), (std::vector<Integer>{11, 17, 19}));
  T->SetFilter("Name is null or Amount < 5");
  EXPECT_EQ(Ids(), (std::vector<Integer>{1, 5, 10, 15, 20, 25, 30, 35, 40}));
  T->SetFilter("not (Amount > 50)");
  // A Null amount compares as nothing, so it is not above 50.
  EXPECT_EQ(Ids().size(), 24u);
  T->SetFiltered(false);
  EXPECT_EQ(Ids(), All);
  T->SetFiltered(true);
  EXPECT_EQ(Ids().size(), 24u);
  T->SetFilter("");
  EXPECT_EQ(Ids(), All);
}

// A table of many blocks of records: Nulls and texts in the number column,
// records left out by the status filter, a derived view's own filter, an
// extra filter and a handler beside the text; each refill shows what a
// record-by-record decision shows.
class FilterPlanManyBlocks : public ::testing::Test {
 protected:
  static constexpr Integer Count = 1500;
  void SetUp() override {
    T = std::make_unique<TMemTableVx>(nullptr);
    mttest::AddIdNameAmount(T->MemTableData()->DataStruct());
    TRecordsListVx* L = T->MemTableData()->RecordsList();
    for (Integer I = 1; I <= Count; ++I) {
      auto R = L->NewRecord();
      R->SetDataValue(0, dvvValueVx, Variant(I));
      R->SetDataValue(1, dvvValueVx, I % 7 == 0 ? Null() : Variant(String(I % 3 ? "City" : "Town") + IntToStr(I % 50)));
      // A Null and a NaN now and then where numbers stand (a text is stored as its number).
      const Variant Amount = I % 11 == 0 ? Null() : I % 13 == 0 ? Variant("12") : I % 17 == 0 ? Variant(std::nan("")) : Variant(I % 40 * 1.5);
      R->SetDataValue(2, dvvValueVx, Amount);
      L->FetchRecord(std::move(R));
    }
    T->Open();
  }
  std::vector<Integer> Ids() { return ShownIds(T.get()); }
  // The ids whose records the parsed text lets through, record by record.
  std::vector<Integer> Expected(const char* Text, const std::function<bool(Integer)>& Also = nullptr) {
    TDataSetExprParserVx P(T.get(), dsptFilterVx);
    P.ParseExpression(Text);
    std::vector<Integer> V;
    TRecordsListVx* L = T->MemTableData()->RecordsList();
    for (Integer I = 0; I < L->Count(); ++I) {
      TMemoryRecordVx* R = L->Rec(I);
      const Integer Id = R->GetDataValue(0, dvvValueVx).AsInteger();
      if (P.IsCurRecordInFilter(R) && (!Also || Also(Id))) V.push_back(Id);
    }
    return V;
  }
  std::unique_ptr<TMemTableVx> T;
};

TEST_F(FilterPlanManyBlocks, EveryRefillShowsTheRecordByRecordVerdicts) {
  const char* const Texts[] = {"Amount > 10 and Name like 'City1%' and Id <> 41", "Amount >= 3 and Amount < 30",
                               "Name = 'Town3' and Amount > 1", "Amount > 10 or Name like 'Town%'", "Amount is null"};
  for (const char* Text : Texts) {
    T->SetFilter(Text);
    T->SetFiltered(true);
    EXPECT_EQ(Ids(), Expected(Text)) << Text;
    T->SetFiltered(false);
    EXPECT_EQ(Ids().size(), static_cast<std::size_t>(Count));
  }
  // Beside a handler and an extra filter, the text decides as ever.
  T->SetFilter(Texts[0]);
  T->SetOnFilterRecordVx([](TDataSet* DS, bool& Accept) { Accept = Accept && DS->FieldByName("Id")->AsInteger() % 2 == 1; });
  T->SetFiltered(true);
  EXPECT_EQ(Ids(), Expected(Texts[0], [](Integer Id) { return Id % 2 == 1; }));
  T->SetOnFilterRecordVx(nullptr);
  TMemTableFilterItemVx* Extra = T->ApplyExtraFilter("Id > 700", nullptr);
  EXPECT_EQ(Ids(), Expected(Texts[0], [](Integer Id) { return Id > 700; }));
  T->RevokeExtraFilter(Extra);
  EXPECT_EQ(Ids(), Expected(Texts[0]));
  T->SetFilter("");
  EXPECT_EQ(Ids().size(), static_cast<std::size_t>(Count));
}

// Records edited under cached updates, then the status filter set to the
// unmodified ones: the filter text and the status filter both apply.
TEST_F(FilterPlanManyBlocks, TheStatusFilterAppliesBesideTheText) {
  const char* Text = "Amount >= 3 and Amount < 30";
  T->SetCachedUpdates(true);
  for (Integer Id : {5, 300, 301, 999, 1400}) {
    ASSERT_TRUE(T->Locate("Id", Id, TLocateOptions()));
    T->Edit();
    T->FieldByName("Amount")->SetAsFloat(4);
    T->Post();
  }
  T->SetFilter(Text);
  T->SetFiltered(true);
  std::vector<Integer> Edited = {5, 300, 301, 999, 1400};
  const std::vector<Integer> All = Expected(Text);
  for (Integer Id : Edited) EXPECT_TRUE(std::count(All.begin(), All.end(), Id)) << Id;
  EXPECT_EQ(Ids(), All);
  T->SetStatusFilter({usUnmodified});
  std::vector<Integer> Unmodified;
  for (Integer Id : All)
    if (!std::count(Edited.begin(), Edited.end(), Id)) Unmodified.push_back(Id);
  EXPECT_EQ(Ids(), Unmodified);
  T->SetStatusFilter({usUnmodified, usModified, usInserted});
  EXPECT_EQ(Ids(), All);
}

// Case-insensitive filtering switched on the table after the text was set.
TEST_F(FilterPlanTable, CaseOptionOfTheTableAppliesToTheCompiledFilter) {
  T->SetFilter("Name = 'CITY1'");
  T->SetFiltered(true);
  EXPECT_TRUE(Ids().empty());
  T->SetFiltered(false);
  T->SetFilterOptions({foCaseInsensitive});
  T->SetFiltered(true);
  EXPECT_EQ(Ids(), (std::vector<Integer>{1}));
}

}  // namespace
}  // namespace vx
