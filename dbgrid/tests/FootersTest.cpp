// Column footers in a data grid over the hundred-record data set: the sum
// item each value type keeps in the grid's sum list, the footer texts, the
// defaults and stored rules (tool tips under a True default included), the
// font rule, copying, and the grid's sum list at design time and when the
// data source changes.

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"

namespace vx::test {
namespace {

// A grid a test can put into design mode.
class TDesignedGrid : public TDBGridTestGrid {
 public:
  using TDBGridTestGrid::TDBGridTestGrid;
  using TComponent::Loading;
  using TComponent::SetDesigning;
};

// Works on three explicit columns at index 0, 1 and 2. The expected figures rest on the hundred
// records: the IDs add up to 5050, and AMOUNT adds up to 7575, which makes an average of 75.75.
class FootersTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    // AMOUNT has to stay third, because Amount() fetches it by index.
    for (const char* Name : {"ID", "NAME", "AMOUNT"}) Grid->Columns()->Add()->SetFieldName(Name);
    Pump();
  }

  TColumnVx* Col(Integer I) const { return Grid->Columns()->Columns(I); }
  TDBSumCollection* Sums() const { return Grid->SumList()->SumCollection(); }
  TColumnVx* Amount() const { return Col(2); }
};

// One footer goes through all the types in turn, so the changes between them are tested too: going
// from sum to average must leave one item, not two. A count needs no field, hence the empty name.
// Op and Field are mere fillers in the rows without an item, which leave the loop before they are
// compared.
TEST_F(FootersTest, EachValueTypeKeepsTheSumItemItNeeds) {
  const struct {
    TFooterValueType Type;
    bool HasItem;
    TGroupOperation Op;
    const char* Field;
  } Cases[] = {{fvtSum, true, goSum, "AMOUNT"},  {fvtAvg, true, goAvg, "AMOUNT"},  {fvtCount, true, goCount, ""},
               {fvtFieldValue, false, goSum, ""}, {fvtStaticText, false, goSum, ""}, {fvtNon, false, goSum, ""}};
  TColumnFooterVx* F = Amount()->Footer();
  for (const auto& K : Cases) {
    F->SetValueType(K.Type);
    EXPECT_EQ(Sums()->Count(), K.HasItem ? 1 : 0) << K.Type;
    ASSERT_EQ(F->DBSum() != nullptr, K.HasItem) << K.Type;
    if (!K.HasItem) continue;
    EXPECT_EQ(F->DBSum()->GroupOperation(), K.Op) << K.Type;
    EXPECT_EQ(F->DBSum()->FieldName(), K.Field) << K.Type;
  }
}

TEST_F(FootersTest, LeavingASumTypeFreesTheItemAndComingBackMakesANewOne) {
  TColumnFooterVx* F = Amount()->Footers()->Add();
  F->SetValueType(fvtSum);
  ASSERT_EQ(Sums()->Count(), 1);
  F->SetValueType(fvtStaticText);
  EXPECT_EQ(Sums()->Count(), 0);
  EXPECT_EQ(F->DBSum(), nullptr);
  EXPECT_TRUE(VarIsNull(F->GetSumValue()));
  F->SetValueType(fvtSum);
  EXPECT_EQ(Sums()->Count(), 1);
  // Compared with the list's item and not with the earlier pointer, since a new item may get the
  // address of the freed one.
  EXPECT_EQ(F->DBSum(), Sums()->Items(0));
}

TEST_F(FootersTest, SettingTheFieldNameRetargetsTheSameItem) {
  TColumnFooterVx* F = Amount()->Footer();
  F->SetValueType(fvtSum);
  // The pointer is kept through the whole test: changing the field name must redirect this very
  // item, so it stays valid and keeps its place in the list.
  TDBSum* Item = F->DBSum();
  ASSERT_NE(Item, nullptr);
  EXPECT_EQ(Item->FieldName(), "AMOUNT") << "an empty FieldName sums the column's field";
  F->SetFieldName("ID");
  EXPECT_EQ(F->DBSum(), Item);
  EXPECT_EQ(Sums()->Count(), 1);
  EXPECT_EQ(Item->FieldName(), "ID");
  F->SetFieldName("");
  EXPECT_EQ(Item->FieldName(), "AMOUNT");
}

TEST_F(FootersTest, FreeingAFooterOrItsColumnTakesItsItemOut) {
  Amount()->Footer()->SetValueType(fvtSum);
  TColumnFooterVx* Extra = Col(0)->Footers()->Add();
  Extra->SetValueType(fvtCount);
  ASSERT_EQ(Sums()->Count(), 2);
  delete Extra;
  EXPECT_EQ(Sums()->Count(), 1);
  // The column takes its own footer with it, and the footer takes its sum item. Amount() must not
  // be used after this, as there is no third column any more.
  delete Amount();
  EXPECT_EQ(Sums()->Count(), 0);
}

// The sum collection may be emptied by code; the footers must not keep
// pointers to the freed items.
TEST_F(FootersTest, AClearedSumCollectionLeavesNoFooterHoldingAFreedItem) {
  Amount()->Footer()->SetValueType(fvtSum);
  Col(0)->Footer()->SetValueType(fvtCount);
  Sums()->Clear();
  EXPECT_EQ(Amount()->Footer()->DBSum(), nullptr);
  EXPECT_EQ(Col(0)->Footer()->DBSum(), nullptr);
  // Setting a type that needs an item makes a new one after the clearing. The count is 1 and not 2
  // because the footer of column 0 is not touched and stays without an item.
  Amount()->Footer()->SetValueType(fvtAvg);
  EXPECT_EQ(Sums()->Count(), 1);
  Grid->Columns()->Clear();
  EXPECT_EQ(Sums()->Count(), 0);
}

TEST_F(FootersTest, AssigningAnotherSumListKeepsTheFootersItems) {
  Amount()->Footer()->SetValueType(fvtSum);
  TComponent Owner(nullptr);
  // Declared after Owner so that it is destroyed first; an owner frees the components it still
  // holds, and this one lives on the stack.
  TDBGridVxSumList Other(&Owner);
  Other.SetActive(true);
  Other.SumCollection()->Add()->SetFieldName("ID");
  // Takes over the settings of the other list but not its items. Active becomes true although the
  // grid's list starts inactive, while the single item left is the footer's own, as its value
  // shows: 7575 for AMOUNT and not 5050 for the other list's ID.
  Grid->SetSumList(&Other);
  ASSERT_EQ(Sums()->Count(), 1);
  EXPECT_EQ(Amount()->Footer()->DBSum(), Sums()->Items(0));
  EXPECT_TRUE(Grid->SumList()->Active());
  EXPECT_EQ(Grid->SumList()->DataSet(), DS) << "the grid's list follows the grid's data source";
  EXPECT_DOUBLE_EQ(Amount()->Footer()->DBSum()->SumValue().ToDouble(), 7575);
}

// A sum with an empty FieldName falls back to the column's field, but a field value does not and
// shows nothing. The field value comes from the current record, here the first. A sum over an
// unknown field shows 0 instead of failing.
TEST_F(FootersTest, FooterTextsFollowTheValueTypeAndFormat) {
  Grid->SumList()->SetActive(true);
  const struct {
    TFooterValueType Type;
    const char* FieldName;
    const char* DisplayFormat;
    const char* Value;
    const char* Expected;
  } Cases[] = {
      {fvtSum, "", "", "", "7575"},           {fvtSum, "", "0.00", "", "7575.00"},
      {fvtSum, "ID", "", "", "5050"},         {fvtAvg, "", "", "", "75.75"},
      {fvtCount, "", "", "", "100"},          {fvtCount, "", "0.0", "", "100.0"},
      {fvtFieldValue, "NAME", "", "", "Name 1"}, {fvtFieldValue, "", "", "", ""},
      {fvtStaticText, "", "", "Total", "Total"}, {fvtNon, "", "", "Total", ""},
      {fvtSum, "NOSUCH", "", "", "0"},
  };
  for (const auto& K : Cases) {
    TColumnFooterVx* F = Amount()->Footer();
    // Each case sets all four properties, so nothing is left over from the case before.
    F->SetValueType(K.Type);
    F->SetFieldName(K.FieldName);
    F->SetDisplayFormat(K.DisplayFormat);
    F->SetValue(K.Value);
    EXPECT_EQ(Grid->GetFooterValue(0, Amount()), K.Expected)
        << K.Type << " " << K.FieldName << " " << K.DisplayFormat;
  }
}

TEST_F(FootersTest, SumFootersFollowEditsAndShowZeroWithoutData) {
  TColumnFooterVx* F = Amount()->Footer();
  F->SetValueType(fvtSum);
  EXPECT_EQ(Grid->GetFooterValue(0, Amount()), "0") << "the grid's sum list starts inactive";
  Grid->SumList()->SetActive(true);
  DS->First();
  DS->Edit();
  // The first record holds 1.5, so the sum rises by exactly 100, from 7575 to 7675, as soon as the
  // edit is posted.
  DS->FieldByName("AMOUNT")->SetAsFloat(101.5);
  DS->Post();
  EXPECT_EQ(Grid->GetFooterValue(0, Amount()), "7675");
  Grid->SetDataSource(nullptr);
  EXPECT_EQ(Grid->GetFooterValue(0, Amount()), "0");
}

TEST_F(FootersTest, TheRecalculationEventsComeFromTheSumList) {
  std::vector<TObject*> Senders;
  Grid->SetOnSumListRecalcAll([&](TObject* S) { Senders.push_back(S); });
  Grid->SetOnSumListAfterRecalcAll([&](TObject* S) { Senders.push_back(S); });
  Amount()->Footer()->SetValueType(fvtAvg);
  Grid->SumList()->SetActive(true);
  // Both handlers write into one vector, so setting the type and switching the list on must
  // together cause exactly two calls, each with the sum list and not the grid as sender. Which
  // event came first cannot be told from two equal entries.
  EXPECT_EQ(Senders, (std::vector<TObject*>{Grid->SumList(), Grid->SumList()}));
}

TEST_F(FootersTest, TheGridsSumListFollowsItsDataSource) {
  Integer Opens = 0;
  DS->SetAfterOpen([&](TDataSet*) { ++Opens; });
  Grid->SumList()->SetActive(true);
  EXPECT_TRUE(Grid->SumList()->EventsOverloaded());
  // Letting go of the data set must give back the AfterOpen handler set above. The reopening then
  // counts exactly once: 0 would mean a lost handler, 2 a doubled one.
  Grid->SetDataSource(nullptr);
  EXPECT_EQ(Grid->SumList()->DataSet(), nullptr);
  DS->Close();
  DS->Open();
  EXPECT_EQ(Opens, 1) << "the data set has its own handler back";
}

TEST_F(FootersTest, FreeingTheDataSetUnderTheGridLetsTheSumListGo) {
  Amount()->Footer()->SetValueType(fvtSum);
  Grid->SumList()->SetActive(true);
  delete DS;
  // Cleared so that the fixture does not keep the address of the freed data set.
  DS = nullptr;
  EXPECT_EQ(Grid->SumList()->DataSet(), nullptr);
  EXPECT_FALSE(Grid->SumList()->EventsOverloaded());
  EXPECT_EQ(Grid->GetFooterValue(0, Amount()), "0");
  // Has no expectation of its own: switching off and on without a data set only has to run
  // through.
  Grid->SumList()->SetActive(false);
  Grid->SumList()->SetActive(true);
}

TEST_F(FootersTest, ASumListSwitchedOnWhileLoadingStartsWhenTheGridIsLoaded) {
  auto* Loading = new TDesignedGrid(Form);
  Loading->SetParent(Form);
  // Puts the grid into the state it has while a form is being read. Switching the sum list on is
  // then merely remembered, and the data set's events are taken over in Loaded().
  Loading->Loading();
  Loading->SetDataSource(Source);
  Loading->Columns()->Add()->SetFieldName("ID");
  Loading->Columns()->Columns(0)->Footer()->SetValueType(fvtSum);
  Loading->SumList()->SetActive(true);
  EXPECT_FALSE(Loading->SumList()->EventsOverloaded());
  Loading->Loaded();
  EXPECT_TRUE(Loading->SumList()->EventsOverloaded());
  EXPECT_EQ(Loading->GetFooterValue(0, Loading->Columns()->Columns(0)), "5050");
}

TEST_F(FootersTest, AtDesignTimeTheDataSetsEventsAreLeftAlone) {
  Integer Edits = 0;
  DS->SetAfterEdit([&](TDataSet*) { ++Edits; });
  auto* Designed = new TDesignedGrid(Form);
  Designed->SetParent(Form);
  // Comes before the data source and the sum list are set, so the list already starts in design
  // mode.
  Designed->SetDesigning(true);
  Designed->SetDataSource(Source);
  Designed->Columns()->Add()->SetFieldName("AMOUNT");
  Designed->Columns()->Columns(0)->Footer()->SetValueType(fvtSum);
  Designed->SumList()->SetActive(true);
  EXPECT_TRUE(Designed->SumList()->EventsOverloaded());
  EXPECT_EQ(Designed->GetFooterValue(0, Designed->Columns()->Columns(0)), "7575") << "the designer sees the sums";
  DS->Edit();
  // Leaves the record as it was; only the AfterEdit call of the Edit before it matters.
  DS->Cancel();
  EXPECT_EQ(Edits, 1) << "the designer's data set keeps its handler";
}

TEST_F(FootersTest, DefaultsComeFromTheFieldTheGridAndTheColumnDefaults) {
  TColumnFooterVx* F = Amount()->Footer();
  EXPECT_EQ(F->Alignment(), taRightJustify) << "a float field is right-justified";
  EXPECT_EQ(Col(1)->Footer()->Alignment(), taLeftJustify);
  EXPECT_EQ(F->Color(), Grid->Color());
  Grid->FooterParams()->SetColor(clInfoBk);
  EXPECT_EQ(F->Color(), clInfoBk) << "the footer parameters' colour";
  EXPECT_FALSE(F->ToolTips());
  // The cast is needed because the footer defaults belong to the column version of the default
  // values.
  static_cast<TColumnDefValuesVx*>(Grid->AxisBarDefValues())->Footer()->SetToolTips(true);
  EXPECT_TRUE(F->ToolTips());
  F->SetAlignment(taRightJustify);
  // Being assigned and being stored are different things: a value equal to the default is not
  // written, even if it was set explicitly.
  EXPECT_FALSE(F->IsAlignmentStored()) << "assigned but equal to the default";
  F->SetAlignment(taCenter);
  EXPECT_TRUE(F->IsAlignmentStored());
  F->SetColor(clRed);
  EXPECT_TRUE(F->IsColorStored());
  F->RestoreDefaults();
  EXPECT_EQ(F->AssignedValues(), TColumnFooterValues());
  EXPECT_EQ(F->Alignment(), taRightJustify);
  // Back to the footer parameters' colour, which ranks before the grid's own.
  EXPECT_EQ(F->Color(), clInfoBk);
}

TEST_F(FootersTest, TheFontFollowsTheGridsFooterFontUntilItIsSet) {
  TColumnFooterVx* F = Amount()->Footer();
  Grid->FooterFont()->SetSize(15);
  EXPECT_EQ(F->Font()->Size(), 15);
  EXPECT_FALSE(F->IsFontStored());
  F->Font()->SetSize(9);
  EXPECT_TRUE(F->IsFontStored());
  Grid->FooterFont()->SetSize(17);
  EXPECT_EQ(F->Font()->Size(), 9) << "an own font stays";
  F->RestoreDefaults();
  EXPECT_FALSE(F->IsFontStored());
  // The size is 17 and not 15, so the footer takes the grid's present font and not the one it had
  // before its own was set.
  EXPECT_EQ(F->Font()->Size(), 17) << "back to the grid's footer font";
}

TEST_F(FootersTest, TheFooterFontIsTheFooterParametersFontAndFollowsTheGridsFont) {
  EXPECT_EQ(Grid->FooterFont(), Grid->FooterParams()->Font());
  Grid->Font()->SetSize(14);
  EXPECT_EQ(Amount()->Footer()->Font()->Size(), 14) << "through the footer parameters' ParentFont";
  // Between this call and its counterpart, changes of the footer font count as the grid's own. The
  // same change outside the pair counts as the user's and cuts the footer parameters off from the
  // grid's font.
  Grid->SetSelfChangingFooterFont(true);
  Grid->FooterFont()->SetSize(16);
  Grid->SetSelfChangingFooterFont(false);
  EXPECT_TRUE(Grid->FooterParams()->ParentFont()) << "the grid's own change keeps ParentFont";
  EXPECT_EQ(Amount()->Footer()->Font()->Size(), 16);
  Grid->FooterFont()->SetSize(18);
  EXPECT_FALSE(Grid->FooterParams()->ParentFont()) << "a user's change clears it";
  EXPECT_EQ(Amount()->Footer()->Font()->Size(), 18);
  EXPECT_FALSE(Amount()->Footer()->IsFontStored());
}

TEST_F(FootersTest, AssignCopiesOnlyTheLooksTheSourceSet) {
  // Hides the fixture's data source of the same name within this test.
  TColumnFooterVx* Source = Col(0)->Footer();
  TColumnFooterVx* Target = Amount()->Footer();
  Target->SetColor(clYellow);
  Source->SetAlignment(taCenter);
  Source->SetValueType(fvtStaticText);
  Source->SetValue("Total");
  Source->SetWordWrap(true);
  Source->SetDisplayFormat("0.0");
  Target->Assign(Source);
  EXPECT_EQ(Target->Color(), clYellow) << "the source never set its colour";
  EXPECT_EQ(Target->Alignment(), taCenter);
  EXPECT_FALSE(Target->IsFontStored());
  EXPECT_EQ(Target->ValueType(), fvtStaticText);
  EXPECT_EQ(Target->Value(), "Total");
  EXPECT_TRUE(Target->WordWrap());
  EXPECT_EQ(Target->DisplayFormat(), "0.0");
  // Tool tips are the exception to the rule tested here: Source never set them, yet Target ends up
  // with an assigned value.
  EXPECT_TRUE(Target->AssignedValues().Contains(cvFooterToolTips)) << "the effective tool tips are copied";
}

// ToolTips under a column default: an explicit value is written when it
// differs from the default and read back as set. Writing only True lost an
// explicit False under a True default.
TEST_F(FootersTest, ToolTipsSurviveSavingAndLoadingTheForm) {
  const struct {
    bool Default, Set, Written;
  } Cases[] = {{true, false, true}, {false, true, true}, {true, true, false}, {false, false, false}};
  for (const auto& K : Cases) {
    static_cast<TColumnDefValuesVx*>(Grid->AxisBarDefValues())->Footer()->SetToolTips(K.Default);
    Amount()->Footer()->SetToolTips(K.Set);
    EXPECT_EQ(Amount()->Footer()->IsToolTipsStored(), K.Written) << K.Default << K.Set;
    TMemoryStream S;
    WriteComponent(S, Grid);
    S.SetPosition(0);
    TDBGridTestGrid* Loaded = MakeGrid(false);
    // The new grid needs the same default before reading. A value equal to the default is not in
    // the stream, so in the third case True can only come from here.
    static_cast<TColumnDefValuesVx*>(Loaded->AxisBarDefValues())->Footer()->SetToolTips(K.Default);
    ReadComponent(S, Loaded);
    ASSERT_EQ(Loaded->Columns()->Count(), 3);
    EXPECT_EQ(Loaded->Columns()->Columns(2)->Footer()->ToolTips(), K.Set) << K.Default << K.Set;
    // Freed in each round, so that the grids of earlier cases do not pile up on the form.
    delete Loaded;
  }
}

TEST_F(FootersTest, FooterSettingsStreamWithTheColumns) {
  // This footer is an item of the Footers collection, separate from the column's single Footer().
  // The check after loading that Footer() has no stored colour makes sure the two are not mixed
  // up.
  TColumnFooterVx* F = Amount()->Footers()->Add();
  F->SetValueType(fvtAvg);
  F->SetDisplayFormat("0.000");
  F->SetEndEllipsis(true);
  F->SetColor(clAqua);
  F->Font()->SetSize(13);
  TMemoryStream S;
  WriteComponent(S, Grid);
  S.SetPosition(0);
  TDBGridTestGrid* Loaded = MakeGrid(false);
  ReadComponent(S, Loaded);
  ASSERT_EQ(Loaded->Columns()->Columns(2)->Footers()->Count(), 1);
  TColumnFooterVx* L = Loaded->Columns()->Columns(2)->Footers()->Items(0);
  EXPECT_EQ(L->ValueType(), fvtAvg);
  EXPECT_EQ(L->DisplayFormat(), "0.000");
  EXPECT_TRUE(L->EndEllipsis());
  EXPECT_EQ(L->Color(), clAqua);
  EXPECT_EQ(L->Font()->Size(), 13);
  EXPECT_FALSE(Loaded->Columns()->Columns(2)->Footer()->IsColorStored());
  // The footer must make its sum item again from the value type it has read, with the matching
  // operation.
  ASSERT_NE(L->DBSum(), nullptr) << "a loaded average footer has its item";
  EXPECT_EQ(L->DBSum()->GroupOperation(), goAvg);
  delete Loaded;
}

}  // namespace
}  // namespace vx::test
