// The reference data set: calculated and lookup fields, master-detail,
// filtering with Filter strings as the grids write them and OnFilterRecord.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/tests/DataSetTestSupport.h"

namespace vx {
namespace {

using dbtest::Ids;
using dbtest::MakePeople;

// Persistent fields for every definition, so that calculated ones can join.
void MakePersistentFields(TDataSet* DS, TComponent* Owner) {
  // Must run before Open: fields that already exist keep the data set from building default ones.
  // Owner owns the fields, so the tests declare it ahead of the data set and it is destroyed after
  // it.
  for (Integer i = 0; i < DS->FieldDefs()->Count(); ++i) DS->FieldDefs()->Items(i)->CreateField(Owner);
}

TEST(RefDataSet, CalculatedFieldsFollowEditsAndScrolling) {
  TComponent Owner(nullptr);
  auto DS = MakePeople(3);
  MakePersistentFields(DS.get(), &Owner);
  auto* Twice = new TFloatField(&Owner);
  Twice->SetFieldName("Twice");
  Twice->SetFieldKind(fkCalculated);
  Twice->SetDataSet(DS.get());
  int Calls = 0;
  // The state is dsCalcFields while this runs, and that is what lets Twice be assigned here; the
  // same assignment from outside is refused below, even during Edit.
  DS->SetOnCalcFields([&](TDataSet* D) {
    ++Calls;
    EXPECT_EQ(D->State(), dsCalcFields);
    D->FieldByName("Twice")->SetAsFloat(D->FieldByName("Price")->AsFloat() * 2);
  });
  DS->Open();
  EXPECT_FALSE(DS->DefaultFields());
  EXPECT_GT(Calls, 0);
  // The first Price is 2.5, so Twice is 5.0; the second is 5.0 and gives 10.0.
  EXPECT_DOUBLE_EQ(Twice->AsFloat(), 5.0);
  DS->Next();
  EXPECT_DOUBLE_EQ(Twice->AsFloat(), 10.0);
  DS->Edit();
  DS->FieldByName("Price")->SetAsFloat(100);
  EXPECT_DOUBLE_EQ(Twice->AsFloat(), 200.0);  // AutoCalcFields
  EXPECT_THROW(Twice->SetAsFloat(1), EDatabaseError);
  DS->Cancel();
  // Cancel restores Price to 5.0, and Twice has to be recalculated with it, or it would still show
  // 200.0.
  EXPECT_DOUBLE_EQ(Twice->AsFloat(), 10.0);
  EXPECT_THROW(Twice->SetAsFloat(1), EDatabaseError);  // not editing
  // Filters may test calculated values.
  DS->SetFilter("Twice > 6");
  DS->SetFiltered(true);
  EXPECT_EQ(Ids(DS.get()), (std::vector<int>{2, 3}));
}

// The parameter is LookupCache: the same results are expected whether or not the lookup goes
// through the cached list.
class LookupFields : public ::testing::TestWithParam<bool> {};

TEST_P(LookupFields, ShowTheLookupDataSetsResult) {
  TComponent Owner(nullptr);
  auto Cities = std::make_unique<TRefDataSet>(nullptr);
  Cities->FieldDefs()->Add("Code", ftInteger);
  Cities->FieldDefs()->Add("Country", ftString, 2);
  Cities->FieldDefs()->Add("City", ftString, 20);
  Cities->AddRecordValues({Variant(1), Variant("DE"), Variant("Berlin")});
  Cities->AddRecordValues({Variant(2), Variant("DE"), Variant("Bonn")});
  // Code 1 stands for both Berlin and Paris, so a lookup that ignored Country could give the wrong
  // city.
  Cities->AddRecordValues({Variant(1), Variant("FR"), Variant("Paris")});
  Cities->Open();
  auto DS = std::make_unique<TRefDataSet>(nullptr);
  DS->FieldDefs()->Add("Id", ftInteger);
  DS->FieldDefs()->Add("CityCode", ftInteger);
  DS->FieldDefs()->Add("Cty", ftString, 2);
  MakePersistentFields(DS.get(), &Owner);
  auto* City = new TStringField(&Owner);
  City->SetFieldName("City");
  City->SetFieldKind(fkLookup);
  // Key fields pair up by position with the lookup key fields: CityCode with Code and Cty with
  // Country. Both lists need the same order.
  City->SetKeyFields("CityCode;Cty");
  City->SetLookupDataSet(Cities.get());
  City->SetLookupKeyFields("Code;Country");
  City->SetLookupResultField("City");
  City->SetLookupCache(GetParam());
  City->SetDataSet(DS.get());
  DS->AddRecordValues({Variant(1), Variant(2), Variant("DE")});
  DS->AddRecordValues({Variant(2), Variant(1), Variant("FR")});
  DS->AddRecordValues({Variant(3), Variant(9), Variant("DE")});
  DS->AddRecordValues({Variant(4), Null(), Variant("DE")});
  DS->Open();
  std::vector<String> Shown;
  for (DS->First(); !DS->Eof(); DS->Next()) Shown.push_back(City->DisplayText());
  // (2, DE) finds Bonn and (1, FR) finds Paris. Code 9 has no match and the fourth record has a
  // null in its key; both show blank text rather than raising an error.
  EXPECT_EQ(Shown, (std::vector<String>{"Bonn", "Paris", "", ""}));
  DS->First();
  DS->Edit();
  DS->FieldByName("CityCode")->SetAsInteger(1);
  EXPECT_EQ(City->AsString(), "Berlin");
  DS->Post();
  if (GetParam()) {
    EXPECT_EQ(City->LookupList().size(), 3u);
  }
  EXPECT_EQ(Cities->RecNo(), 1);  // the lookup leaves its data set where it was
}

INSTANTIATE_TEST_SUITE_P(CachedOrNot, LookupFields, ::testing::Bool());

TEST(RefDataSet, InternalCalcFieldWithADefinitionIsBoundToIt) {
  TComponent Owner(nullptr);
  TRefDataSet DS(nullptr);
  DS.FieldDefs()->Add("A", ftInteger);
  DS.FieldDefs()->Add("B", ftInteger);
  auto* A = new TIntegerField(&Owner);
  A->SetFieldName("A");
  A->SetDataSet(&DS);
  auto* B = new TIntegerField(&Owner);
  B->SetFieldName("B");
  B->SetFieldKind(fkInternalCalc);
  B->SetDataSet(&DS);
  auto* C = new TIntegerField(&Owner);
  C->SetFieldName("C");
  C->SetFieldKind(fkInternalCalc);
  C->SetDataSet(&DS);
  DS.Open();
  // FieldNo is the 1-based place among the definitions. B gets 2 although it is an internal
  // calculated field, since a definition has its name; C has none, so it gets -1 and the data set
  // still opens.
  EXPECT_EQ(A->FieldNo(), 1);
  EXPECT_EQ(B->FieldNo(), 2);
  EXPECT_EQ(C->FieldNo(), -1);
  DS.Close();
}

TEST(RefDataSet, LookupFieldNeedsItsDefinition) {
  TComponent Owner(nullptr);
  auto DS = MakePeople(2);
  MakePersistentFields(DS.get(), &Owner);
  auto* L = new TStringField(&Owner);
  L->SetFieldName("L");
  L->SetFieldKind(fkLookup);
  L->SetDataSet(DS.get());
  // L has no lookup data set, key fields or result field, so Open fails and must leave the data
  // set inactive.
  EXPECT_THROW(DS->Open(), EDatabaseError);
  EXPECT_FALSE(DS->Active());
  EXPECT_THROW(L->SetLookupDataSet(DS.get()), EDatabaseError);
}

TEST(RefDataSet, MasterDetailRefreshesWithTheMaster) {
  auto Master = MakePeople(3);
  auto Detail = std::make_unique<TRefDataSet>(nullptr);
  Detail->FieldDefs()->Add("OrderId", ftInteger);
  Detail->FieldDefs()->Add("PersonId", ftInteger);
  const int Rows[][2] = {{10, 1}, {11, 2}, {12, 1}, {13, 3}, {14, 1}, {15, 2}};
  for (auto& R : Rows) Detail->AddRecordValues({Variant(R[0]), Variant(R[1])});
  TDataSource Src(nullptr);
  Src.SetDataSet(Master.get());
  Detail->SetMasterSource(&Src);
  Detail->SetMasterFields("Id");
  Detail->SetDetailFields("PersonId");
  Master->Open();
  Detail->Open();
  auto Orders = [&] {
    std::vector<int> R;
    for (Detail->First(); !Detail->Eof(); Detail->Next()) R.push_back(Detail->FieldByName("OrderId")->AsInteger());
    return R;
  };
  EXPECT_EQ(Orders(), (std::vector<int>{10, 12, 14}));
  Master->Next();
  EXPECT_EQ(Orders(), (std::vector<int>{11, 15}));
  EXPECT_EQ(Detail->RecordCount(), 2);
  // A new detail record takes the master's key.
  Detail->Append();
  Detail->FieldByName("OrderId")->SetAsInteger(16);
  Detail->Post();
  // The test sets just OrderId; PersonId 2 comes from the master's current record. Without it the
  // new order would fall outside the link and be missing from the next list.
  EXPECT_EQ(Detail->FieldByName("PersonId")->AsInteger(), 2);
  EXPECT_EQ(Orders(), (std::vector<int>{11, 15, 16}));
  // Changing the master's key field refreshes the detail too.
  Master->Edit();
  Master->FieldByName("Id")->SetAsInteger(3);
  // The master's edit isn't posted yet, but the detail already follows the field's value 3; Cancel
  // brings it back to person 2.
  EXPECT_EQ(Orders(), (std::vector<int>{13}));
  Master->Cancel();
  EXPECT_EQ(Orders(), (std::vector<int>{11, 15, 16}));
  // Without a master all records show.
  Detail->SetMasterSource(nullptr);
  EXPECT_EQ(Detail->RecordCount(), 7);
}

// Ids lists the expected records in storage order, with 0 in place of a null Id.
struct FilterCase {
  const char* Filter;
  TFilterOptions Options;
  std::vector<int> Ids;
};

// Test names show the filter, not the bytes of the case.
void PrintTo(const FilterCase& C, std::ostream* os) { *os << C.Filter; }

class GridFilters : public ::testing::TestWithParam<FilterCase> {};

// Id, Price, A and B as a grid filters them.
std::unique_ptr<TRefDataSet> MakeGoods() {
  auto DS = std::make_unique<TRefDataSet>(nullptr);
  DS->FieldDefs()->Add("Id", ftInteger);
  DS->FieldDefs()->Add("Price", ftFloat);
  DS->FieldDefs()->Add("A", ftString, 20);
  DS->FieldDefs()->Add("B", ftString, 20);
  // Each field is null in one record, and the texts mix apostrophes and case, so the filters can
  // tell null, quoting and case handling apart.
  DS->AddRecordValues({Variant(1), Variant(5.0), Variant("look"), Variant("o'kay")});
  DS->AddRecordValues({Variant(2), Variant(10.0), Variant("it's o'k"), Null()});
  DS->AddRecordValues({Null(), Variant(10.5), Variant("Zoo"), Variant("none")});
  DS->AddRecordValues({Variant(4), Variant(99.0), Null(), Variant("O'K!")});
  DS->AddRecordValues({Variant(5), Null(), Variant("ok"), Variant("ok")});
  return DS;
}

TEST_P(GridFilters, SelectTheIntendedRecords) {
  const FilterCase& C = GetParam();
  auto DS = MakeGoods();
  DS->SetFilterOptions(C.Options);
  DS->SetFilter(C.Filter);
  DS->SetFiltered(true);
  DS->Open();
  std::vector<int> Got;
  for (DS->First(); !DS->Eof(); DS->Next()) Got.push_back(DS->FieldByName("Id")->IsNull() ? 0 : DS->FieldByName("Id")->AsInteger());
  EXPECT_EQ(Got, C.Ids) << C.Filter;
  EXPECT_EQ(DS->RecordCount(), Integer(C.Ids.size())) << C.Filter;
}

// In the patterns a doubled quote means one apostrophe: '*o''k*' finds "o'kay" in record 1 and
// "it's o'k" in record 2, and "O'K!" in record 4 only with foCaseInsensitive. Price > 10 leaves
// out 10.0 and the null price. With =, a trailing * compares the beginning, so 'lo*' finds "look",
// unless foNoPartialCompare turns that off. "= NULL" behaves as Is Null here, and an empty filter
// keeps all five records.
INSTANTIATE_TEST_SUITE_P(
    All, GridFilters,
    ::testing::Values(FilterCase{" [Price] > 10 ", {}, {0, 4}},
                      FilterCase{" ([Id] In(1 ,  2)  OR [Id] Is Null) ", {}, {1, 2, 0}},
                      FilterCase{"[A] like '*o''k*' OR [B] like '*o''k*'", {}, {1, 2}},
                      FilterCase{"[A] like '*o''k*' OR [B] like '*o''k*'", {foCaseInsensitive}, {1, 2, 4}},
                      FilterCase{"[Price] Is Not Null AND [Price] <= 10", {}, {1, 2}},
                      FilterCase{"A = 'ok' AND B = 'ok' AND Id = 5", {}, {5}},
                      FilterCase{"[A] like 'Z%'", {}, {0}},
                      FilterCase{"[A] like '_oo'", {}, {0}},
                      // Arithmetic and functions belong to the filter language.
                      FilterCase{"[Price] * 2 > 100", {}, {4}},
                      FilterCase{"Upper([A]) = 'ZOO'", {}, {0}},
                      FilterCase{"Substring([A], 1, 2) = 'lo'", {}, {1}},
                      FilterCase{"[A] = 'lo*'", {}, {1}},
                      FilterCase{"[A] = 'lo*'", {foNoPartialCompare}, {}},
                      FilterCase{"[B] = NULL OR [A] = NULL", {}, {2, 4}},
                      FilterCase{"", {}, {1, 2, 0, 4, 5}}));

TEST(RefDataSet, FilterAndOnFilterRecordTogether) {
  auto DS = MakeGoods();
  DS->Open();
  DS->SetFilter("[Price] >= 10");
  EXPECT_EQ(DS->RecordCount(), 5);  // not yet Filtered
  DS->SetFiltered(true);
  EXPECT_EQ(DS->RecordCount(), 3);
  DS->SetOnFilterRecord([](TDataSet* D, bool& Accept) { Accept = !D->FieldByName("Id")->IsNull(); });
  // A record must pass both the text and the handler, so the one with a null Id goes and 2 and 4
  // remain.
  EXPECT_EQ(DS->RecordCount(), 2);
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), 2);
  DS->Last();
  // RecNo counts visible records: Id 4 is stored fourth but is second here.
  EXPECT_EQ(DS->RecNo(), 2);
  EXPECT_FALSE(DS->Locate("Id", Variant(1), {}));  // filtered out
  EXPECT_TRUE(DS->Locate("Id", Variant(4), {}));
  DS->SetFiltered(false);
  EXPECT_EQ(DS->RecordCount(), 5);
}

TEST(RefDataSet, BadFilterTextIsRejectedAndKept) {
  auto DS = MakeGoods();
  DS->Open();
  DS->SetFilter("[Price] > 10");
  DS->SetFiltered(true);
  // A missing operand, an unknown field, an open parenthesis and an open string. The text is
  // checked when it is set, so each fails before the old filter is replaced.
  const char* Bad[] = {"[Price] >", "[Nope] = 1", "(Id = 1", "A = 'open"};
  for (const char* B : Bad) {
    EXPECT_THROW(DS->SetFilter(B), EDatabaseError) << B;
    EXPECT_EQ(DS->Filter(), "[Price] > 10") << B;
    EXPECT_EQ(DS->RecordCount(), 2) << B;
  }
}

TEST(RefDataSet, CloseAndReopenKeepsTheRecords) {
  auto DS = MakePeople(4);
  DS->Open();
  DS->Last();
  DS->Delete();
  DS->Close();
  EXPECT_EQ(DS->FieldCount(), 0);  // default fields go with the cursor
  DS->Open();
  EXPECT_EQ(DS->RecordCount(), 3);
  EXPECT_EQ(DS->FieldCount(), 5);
  DS->EmptyDataSet();
  EXPECT_TRUE(DS->IsEmpty());
  // Counts stored records, so it shows the data is gone, not merely hidden.
  EXPECT_EQ(DS->StoredRecordCount(), 0);
}

TEST(RefDataSet, InsertAndAppendRecordWithValues) {
  auto DS = MakePeople(2);
  DS->Open();
  DS->AppendRecord({Variant(3), Variant("Three")});
  DS->First();
  // Values go to the fields in order, and trailing fields may be left out. InsertRecord goes in
  // before the current record, so after First the new one leads the list.
  DS->InsertRecord({Variant(0), Variant("Zero"), Variant(1.5)});
  EXPECT_EQ(Ids(DS.get()), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(DS->FieldByName("Name")->AsString(), "Zero");
  // The third value goes to Price, which can't convert it. The half-filled record has to be
  // discarded, leaving browse state and the four records.
  EXPECT_THROW(DS->AppendRecord({Variant(4), Variant("x"), Variant("not a number")}), EConvertError);
  EXPECT_EQ(DS->State(), dsBrowse);
  EXPECT_EQ(DS->RecordCount(), 4);
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

TEST(RefDataSet, DetailPostsItsEditBeforeTheMasterMoves) {
  auto Master = MakePeople(2);
  auto Detail = std::make_unique<TRefDataSet>(nullptr);
  Detail->FieldDefs()->Add("PersonId", ftInteger);
  Detail->FieldDefs()->Add("Note", ftString, 10);
  Detail->AddRecordValues({Variant(1), Variant("a")});
  Detail->AddRecordValues({Variant(2), Variant("b")});
  TDataSource Src(nullptr);
  Src.SetDataSet(Master.get());
  Detail->SetMasterSource(&Src);
  Detail->SetMasterFields("Id");
  Detail->SetDetailFields("PersonId");
  Master->Open();
  Detail->Open();
  Detail->Edit();
  Detail->FieldByName("Note")->SetAsString("changed");
  // The test doesn't post the pending edit itself; moving the master has to post it before the
  // detail switches to person 2, or "changed" would be lost.
  Master->Next();
  EXPECT_EQ(Detail->State(), dsBrowse);
  EXPECT_EQ(Detail->FieldByName("Note")->AsString(), "b");
  Master->Prior();
  EXPECT_EQ(Detail->FieldByName("Note")->AsString(), "changed");
}

}  // namespace
}  // namespace vx
