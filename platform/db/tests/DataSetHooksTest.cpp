// The virtual hooks a data set offers those that derive from it: change
// status, definition changes, index definitions by type and aggregate
// fields.

#include <gtest/gtest.h>

#include "platform/db/tests/DataSetTestSupport.h"

namespace vx {
namespace {

// Counts the hooks it is called through and answers aggregates itself.
class THookedDataSet : public TRefDataSet {
 public:
  using TRefDataSet::TRefDataSet;
  using TComponent::Loading;
  // Sender is the whole collection, FieldDefs or IndexDefs, not the item that changed.
  void DefChanged(TObject* Sender) override { Changed.push_back(Sender); }
  void UpdateIndexDefs() override {
    ++IndexUpdates;
    IndexDefs()->SetUpdated(true);
  }
  void ResetAggField(TField* Field) override { Reset.push_back(Field); }
  // With Answer off the inherited lookup supplies the value, so one data set can show both
  // behaviours.
  Variant GetAggregateValue(TField* Field) const override {
    return Answer ? Variant(42) : TRefDataSet::GetAggregateValue(Field);
  }
  std::vector<TObject*> Changed;
  std::vector<TField*> Reset;
  Integer IndexUpdates = 0;
  bool Answer = false;
};

TEST(DataSetHooks, AFrameworkDataSetKeepsNoChangeLog) {
  auto DS = dbtest::MakePeople(2);
  DS->Open();
  EXPECT_EQ(DS->UpdateStatus(), usUnmodified);
}

TEST(DataSetHooks, DefinitionChangesAreReportedOutsideLoading) {
  THookedDataSet DS(nullptr);
  DS.FieldDefs()->Add("Id", ftInteger);
  ASSERT_FALSE(DS.Changed.empty());
  EXPECT_EQ(DS.Changed.back(), DS.FieldDefs());
  DS.IndexDefs()->Add("ById", "Id", {ixPrimary});
  EXPECT_EQ(DS.Changed.back(), DS.IndexDefs());
  DS.Changed.clear();
  // Puts the component into its loading state by hand; the using declaration above makes the
  // method callable here. From then on neither a new definition nor a changed one is reported.
  DS.Loading();
  DS.FieldDefs()->Add("Name", ftString, 10);
  DS.IndexDefs()->Items(0)->SetFields("Id;Name");
  EXPECT_TRUE(DS.Changed.empty());
}

TEST(DataSetHooks, IndexDefinitionsByType) {
  THookedDataSet DS(nullptr);
  DS.FieldDefs()->Add("Id", ftInteger);
  DS.FieldDefs()->Add("Name", ftString, 10);
  DS.IndexDefs()->Add("ById", "Id", {ixPrimary, ixUnique});
  DS.IndexDefs()->Add("ByName", "Name", {ixCaseInsensitive});
  DS.IndexDefs()->Add("ByNameDesc", "Name", {ixDescending, ixUnique});
  // An empty set selects every index. Otherwise one shared option is enough: primary with
  // case-insensitive finds ById and ByName, though neither has both.
  struct {
    TIndexOptions Types;
    const char* Names;
  } Cases[] = {
      {{}, "ById,ByName,ByNameDesc"},
      {{ixUnique}, "ById,ByNameDesc"},
      {{ixPrimary, ixCaseInsensitive}, "ById,ByName"},
      {{ixExpression}, ""},
  };
  for (const auto& C : Cases) {
    const Integer Before = DS.IndexUpdates;
    std::unique_ptr<TIndexDefs> Defs = DS.PSGetIndexDefs(C.Types);
    // The definitions are brought up to date once per request, even when nothing matches.
    EXPECT_EQ(DS.IndexUpdates, Before + 1);
    String Names;
    for (Integer I = 0; I < Defs->Count(); ++I) Names += (Names.empty() ? "" : ",") + Defs->Items(I)->Name();
    EXPECT_EQ(Names, C.Names);
  }
  // The copy is the caller's: the data set's definitions stay.
  EXPECT_EQ(DS.IndexDefs()->Count(), 3);
  EXPECT_TRUE(DS.IndexDefs()->Updated());
}

TEST(DataSetHooks, AggregateFieldsAskTheirDataSet) {
  TComponent Owner(nullptr);
  THookedDataSet DS(nullptr);
  DS.FieldDefs()->Add("Id", ftInteger);
  // The field belongs to Owner, which is declared before the data set and therefore destroyed
  // after it.
  auto* Total = new TAggregateField(&Owner);
  Total->SetFieldName("Total");
  Total->SetDataSet(&DS);
  Total->SetExpression("SUM(Id)");
  Total->SetActive(true);
  Total->SetActive(true);  // unchanged: not reported again
  // One report comes from setting the expression and one from the first activation.
  EXPECT_EQ(DS.Reset, (std::vector<TField*>{Total, Total}));
  DS.Open();
  EXPECT_TRUE(Total->IsNull());
  Total->SetAggregateValue(Variant(7));
  EXPECT_EQ(Total->AsInteger(), 7);
  // Nothing is set on the field here, yet its value changes from 7 to 42: it asks the data set at
  // each read, and the data set's answer wins over the stored value.
  DS.Answer = true;
  EXPECT_EQ(Total->AsInteger(), 42);
  EXPECT_EQ(Total->AsString(), "42");
  EXPECT_FALSE(Total->IsNull());
  DS.Close();
}

}  // namespace
}  // namespace vx
