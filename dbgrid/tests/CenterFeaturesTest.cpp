// The center hands sorting, filtering, searching, moving records and the
// filter drop-down's items to the data-set features registered for the
// grid's data-set class, unless its events take over.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"

namespace vx {

// A data-set class of its own, so that the features registered for it
// reach no other test.
class TCenterTestDataSet : public TRefDataSet {
  VX_CLASS(TCenterTestDataSet, TRefDataSet)
 public:
  explicit TCenterTestDataSet(TComponent* AOwner) : TRefDataSet(AOwner) {}
};

// Records what the center asks of it.
class TCenterTestFeatures : public TDatasetFeaturesVx {
  VX_CLASS(TCenterTestFeatures, TDatasetFeaturesVx)
 public:
  static std::vector<String>& Log() {
    static std::vector<String> L;
    return L;
  }
  void ApplySorting(TObject* Sender, TDataSet*, bool IsReopen) override {
    Log().push_back(String("sort ") + (IsReopen ? "open" : "closed") + (Sender ? "" : " nil"));
  }
  void ApplyFilter(TObject*, TDataSet*, bool) override { Log().push_back("filter"); }
  void ApplySimpleTextFilter(TDataSet*, const String& FieldNames, TLSAutoFilterTypeVx, const String& Text) override {
    Log().push_back("text " + FieldNames + "=" + Text);
  }
  bool MoveRecords(TObject*, TBMListVx*, Integer ToRecNo, bool CheckOnly) override {
    Log().push_back("move " + IntToStr(ToRecNo) + (CheckOnly ? " check" : ""));
    return true;
  }
  bool LocateText(IDBGridFeaturesHostVx*, const String&, const String& Text, TLocateTextOptionsVx,
                  TLocateTextDirectionVx, TLocateTextMatchingVx, TLocateTextTreeFindRangeVx, Integer TimeOut,
                  const TLocateTextCheckValueEventVx&) override {
    Log().push_back("locate " + Text + " " + IntToStr(TimeOut));
    return true;
  }
  bool ExecuteFindDialog(TObject*, const String& Text, const String&, bool) override {
    Log().push_back("find " + Text);
    return true;
  }
  void FillSTFilterListDataValues(IDBGridFeaturesHostVx*, TColumnVx*, TStrings* Items) override {
    Log().push_back("data values");
    Items->Add("from features");
  }
  void FillSTFilterListCommandValues(IDBGridFeaturesHostVx*, TColumnVx*, TStrings*) override {
    Log().push_back("commands");
  }
};

VX_IMPLEMENT_CLASS(TCenterTestDataSet)
VX_IMPLEMENT_CLASS(TCenterTestFeatures)

namespace test {
namespace {

class CenterFeaturesTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    RegisterDatasetFeaturesVx(TCenterTestFeatures::StaticClass(), TCenterTestDataSet::StaticClass());
    Featured = new TCenterTestDataSet(Form);
    Featured->FieldDefs()->Add("ID", ftInteger);
    Featured->FieldDefs()->Add("NAME", ftString, 20);
    for (Integer I = 1; I <= 5; ++I) Featured->AddRecordValues({Variant(I), Variant("N" + IntToStr(I))});
    Featured->Open();
    FeaturedSource = new TDataSource(Form);
    FeaturedSource->SetDataSet(Featured);
    Grid->SetDataSource(FeaturedSource);
    Log().clear();
  }
  void TearDown() override {
    UnregisterDatasetFeaturesVx(TCenterTestDataSet::StaticClass());
    DBGridFixture::TearDown();
  }
  static std::vector<String>& Log() { return TCenterTestFeatures::Log(); }
  TDBGridVxCenter* C() { return Grid->Center(); }

  TCenterTestDataSet* Featured = nullptr;
  TDataSource* FeaturedSource = nullptr;
};

TEST_F(CenterFeaturesTest, DefaultsHandTheWorkToTheFeatures) {
  C()->ApplySorting(Grid);
  C()->ApplyFilter(Grid);
  C()->ApplySimpleTextFilter(Grid, "NAME", lsftContainsVx, "N");
  Integer To = 3;
  EXPECT_TRUE(C()->MoveRecords(Grid, Grid->SelectedRows(), To, true));
  EXPECT_TRUE(C()->LocateText(Grid, "", "N2", {}, ltdAllVx, ltmAnyPartVx, lttInAllNodesVx, 250, nullptr));
  EXPECT_TRUE(C()->ExecuteFindDialog(Grid, "N3", "", true));
  Featured->Close();
  C()->ApplySorting(Grid);
  EXPECT_EQ(Log(), (std::vector<String>{"sort open", "filter", "text NAME=N", "move 3 check", "locate N2 250",
                                        "find N3", "sort closed"}));
}

TEST_F(CenterFeaturesTest, AssignedEventsReplaceTheDefaultsAndNeverReachTheFeatures) {
  Integer Sorts = 0, Filters = 0, Locates = 0;
  C()->SetOnApplySorting([&](TObject*) { ++Sorts; });
  C()->SetOnApplyFilter([&](TObject*) { ++Filters; });
  C()->SetOnLocateText([&](TCustomDBGridVx*, const String&, const String&, TLocateTextOptionsVx,
                           TLocateTextDirectionVx, TLocateTextMatchingVx, TLocateTextTreeFindRangeVx) {
    ++Locates;
    return false;
  });
  Grid->SetOptionsVx(Grid->OptionsVx() + TDBGridVxOptions{dghAutoSortMarking});
  Grid->DoSortMarkingChanged();
  C()->ApplyFilter(Grid);
  EXPECT_FALSE(C()->LocateText(Grid, "", "N2", {}, ltdAllVx, ltmAnyPartVx, lttInAllNodesVx, 0, nullptr));
  C()->SetOnApplySorting(nullptr);
  C()->SetOnApplyFilter(nullptr);
  C()->SetOnLocateText(nullptr);
  EXPECT_EQ(Sorts, 1);
  EXPECT_EQ(Filters, 1);
  EXPECT_EQ(Locates, 1);
  EXPECT_TRUE(Log().empty());
}

TEST_F(CenterFeaturesTest, TheFilterListIsFilledByTheFeatures) {
  TStringList Items;
  Grid->Columns()->RebuildColumns();
  Grid->FillSTFilterListValues(Grid->Columns()->Columns(0), &Items);
  EXPECT_EQ(Log(), (std::vector<String>{"commands", "data values"}));
  EXPECT_EQ(Items.Count(), 1);
}

TEST_F(CenterFeaturesTest, AnyFillEventThatSetsProcessedStopsTheDefaultFill) {
  Grid->Columns()->RebuildColumns();
  std::vector<String> Seen;
  Grid->SetOnFillSTFilterListValues([&](TCustomDBGridVx*, TColumnVx*, TStrings*, bool&) { Seen.push_back("grid"); });
  C()->SetOnFillSTFilterListValues([&](TCustomDBGridVx*, TColumnVx*, TStrings* Items, bool& Processed) {
    Seen.push_back("center");
    Items->Add("mine");
    Processed = true;
  });
  TStringList Items;
  Grid->FillSTFilterListValues(Grid->Columns()->Columns(0), &Items);
  C()->SetOnFillSTFilterListValues(nullptr);
  EXPECT_EQ(Seen, (std::vector<String>{"grid", "center"}));
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(Items.Count(), 1);
}

TEST_F(CenterFeaturesTest, WithoutFeaturesTheFindDialogProcedureOpensTheDialog) {
  Grid->SetDataSource(Source);  // the plain reference data set: no features
  std::vector<String> Opened;
  const TExecuteDBGridVxFindDialogProc Saved = ExecuteDBGridVxFindDialogProc;
  ExecuteDBGridVxFindDialogProc = [&](TCustomDBGridVx* G, const String& Text, const String& FieldName,
                                      const TColumnFieldsArrVx& Fields, bool Modal) {
    Opened.push_back(Text + "|" + FieldName + "|" + IntToStr(Integer(Fields.size())) + (Modal ? "|modal" : "") +
                     (G == Grid ? "" : "|other grid"));
  };
  EXPECT_TRUE(C()->ExecuteFindDialog(Grid, "abc", "NAME", true));
  ExecuteDBGridVxFindDialogProc = Saved;
  EXPECT_EQ(Opened, std::vector<String>{"abc||0|modal"});
  EXPECT_TRUE(Log().empty());
}

TEST_F(CenterFeaturesTest, WhileSuppressedTheGridLeavesDataSetChangesAlone) {
  Grid->SetDataSource(Source);
  Pump();
  Grid->Reset();
  Grid->BeginSuppressDataSetChanged();
  DS->Refresh();
  Pump();
  EXPECT_EQ(Grid->InvalidateCount, 0);
  Grid->EndSuppressDataSetChanged();
  DS->Refresh();
  Pump();
  EXPECT_GT(Grid->InvalidateCount, 0);
}

}  // namespace
}  // namespace test
}  // namespace vx
