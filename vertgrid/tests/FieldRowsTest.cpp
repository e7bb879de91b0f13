// Field rows, row labels, grid-wide row defaults and the rows collection.

#include <gtest/gtest.h>

#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

using FieldRows = VertGridFixture;

TEST_F(FieldRows, AddAllRowsMakesOneRowPerFieldBoundByName) {
  BindWithRows();
  // Stops here on a wrong count, because the loop below reads items 0 to 3.
  ASSERT_EQ(Grid->Rows()->Count(), 4);
  const char* Names[] = {"ID", "NAME", "AMOUNT", "NOTE"};
  for (Integer I = 0; I < 4; ++I) {
    TFieldRowVx* R = Grid->Rows()->Items(I);
    EXPECT_EQ(R->FieldName(), Names[I]);
    EXPECT_EQ(R->Field(), DS->FieldByName(Names[I]));
    EXPECT_EQ(R->VertGrid(), Grid);
    // The label is the bar's title under a more specific type, so the title has to be created as a
    // TRowLabelVx.
    EXPECT_TRUE(dynamic_cast<TRowLabelVx*>(R->Title()) != nullptr) << "the row's title is its label";
  }
  EXPECT_TRUE(Grid->Rows()->CheckAxisBarsToFieldsNoOrders());
  EXPECT_EQ(Grid->Rows()->State(), csCustomized);

  // Without a data set AddAllRows only clears: what remains is the grid's
  // own stand-in, no customised row.
  Grid->SetDataSource(nullptr);
  Grid->Rows()->AddAllRows(true);
  EXPECT_EQ(Grid->Rows()->State(), csDefault);
}

TEST_F(FieldRows, ARowOutsideAGridFallsBackToItsOwnDefaults) {
  // The collection is built without a grid, so its rows have no RowsDefValues, width or filter to
  // ask for. Each getter below has to cope with a null VertGrid and give a fixed answer.
  TDBVertGridRowsVx Loose(nullptr, TFieldRowVx::StaticClass());
  TFieldRowVx* R = Loose.Add();
  EXPECT_EQ(R->VertGrid(), nullptr);
  EXPECT_FALSE(R->FitRowHeightToData());
  EXPECT_TRUE(R->RowLabel()->FitHeightToData());
  EXPECT_TRUE(R->FitRowHeightToTextLines());
  EXPECT_EQ(R->GetWidth(), 0);
  // With no grid there is no filter, and the row counts as matching.
  EXPECT_TRUE(R->FieldRowInSearchFilter());
  EXPECT_EQ(R->DefaultFont(), R->Font());
}

TEST_F(FieldRows, DefaultsComeFromTheDataColumnSettings) {
  BindWithRows();
  TFieldRowVx* Amount = RowOf("AMOUNT");
  TFieldRowVx* Name = RowOf("NAME");
  // Left-justified by default, numbers included.
  EXPECT_EQ(Amount->Alignment(), taLeftJustify);
  struct Case {
    TPersistentAlignmentVx Persistent;
    TAlignment Amount, Name;
  };
  // With palNoSpecified the alignment depends on the field, so the number goes right and the text
  // goes left. The other three values override that for both rows. The cases run one after another
  // on the same grid, each replacing the setting before it.
  const Case Cases[] = {{palNoSpecified, taRightJustify, taLeftJustify},
                        {palRightJustifyVx, taRightJustify, taRightJustify},
                        {palCenterVx, taCenter, taCenter},
                        {palLeftJustifyVx, taLeftJustify, taLeftJustify}};
  for (const Case& C : Cases) {
    Grid->DataColParams()->SetPersistentAlignment(C.Persistent);
    EXPECT_EQ(Amount->Alignment(), C.Amount) << C.Persistent;
    EXPECT_EQ(Name->Alignment(), C.Name) << C.Persistent;
  }

  Grid->SetColor(clAqua);
  EXPECT_EQ(Name->Color(), clAqua) << "clDefault reads the grid colour";
  // The colour of the data column settings comes before the grid's. It was still unset a moment
  // ago, so aqua showed through; now yellow wins although the grid stays aqua.
  Grid->DataColParams()->SetColor(clYellow);
  EXPECT_EQ(Name->Color(), clYellow);

  // Changing the font also turns ParentFont off; otherwise the size would not be the settings'
  // own.
  Grid->DataColParams()->Font()->SetSize(17);
  EXPECT_EQ(Name->Font()->Size(), 17);
  EXPECT_FALSE(Grid->DataColParams()->ParentFont());
}

TEST_F(FieldRows, FitFlagsFollowTheGridDefaultsUntilSet) {
  BindWithRows();
  // A fit flag has two parts: a value and a mark saying that the value was set. Without the mark
  // the getter reads the grid's RowsDefValues, and the property is not streamed.
  TFieldRowVx* R = RowOf("NAME");
  TFieldRowDefValuesVx* D = Grid->RowsDefValues();
  EXPECT_FALSE(R->FitRowHeightToData());
  D->SetFitRowHeightToData(true);
  EXPECT_TRUE(R->FitRowHeightToData());
  EXPECT_TRUE(Grid->Rows()->HaveDynamicRowHeight());
  EXPECT_FALSE(IsStoredProp(R, "FitRowHeightToData"));

  R->SetFitRowHeightToData(true);  // equal to the default, but now set
  EXPECT_TRUE(R->FitRowHeightToDataStored());
  EXPECT_TRUE(IsStoredProp(R, "FitRowHeightToData"));
  D->SetFitRowHeightToData(false);
  EXPECT_TRUE(R->FitRowHeightToData()) << "a set value keeps";
  // Clearing the mark drops the row's own value. The grid default is false by now, so the getter
  // changes from true to false.
  R->SetFitRowHeightToDataStored(false);
  EXPECT_FALSE(R->FitRowHeightToData()) << "back to the default";
  EXPECT_FALSE(IsStoredProp(R, "FitRowHeightToDataStored")) << "the flag is never written";

  TRowLabelVx* L = R->RowLabel();
  EXPECT_TRUE(L->FitHeightToData());
  D->RowLabel()->SetFitHeightToData(false);
  EXPECT_FALSE(L->FitHeightToData());
  L->SetFitHeightToData(true);
  // The default passes through the label's own value, true, and away again. The label must keep
  // its value, so being equal to the default for a while does not clear the mark.
  D->RowLabel()->SetFitHeightToData(true);
  D->RowLabel()->SetFitHeightToData(false);
  EXPECT_TRUE(L->FitHeightToData());
  L->SetFitHeightToDataStored(false);
  EXPECT_FALSE(L->FitHeightToData());
}

TEST_F(FieldRows, PublishedDefaultsAreNotWritten) {
  BindWithRows();
  TFieldRowVx* R = RowOf("ID");
  const char* Props[] = {"FitRowHeightToTextLines", "RowHeight", "RowLines", "DropDownRows", "NotInKeyListIndex",
                         "Visible", "CaseInsensitiveTextSearch", "OnDropDownBoxCheckButton",
                         "OnDropDownBoxDrawColumnCell", "OnDropDownBoxGetCellParams",
                         "OnDropDownBoxSortMarkingChanged", "OnDropDownBoxTitleBtnClick"};
  for (const char* P : Props) {
    PPropInfo Info = GetPropInfo(R->ClassType(), P);
    // The property must be found before its information is used, so a misspelt or unpublished name
    // ends the test here.
    ASSERT_NE(Info, nullptr) << P;
    EXPECT_TRUE(IsDefaultPropertyValue(R, Info)) << P;
  }
  // The counterpart to the loop: a changed value must stop counting as default, or it would be
  // lost when the grid is saved.
  R->SetRowLines(2);
  EXPECT_FALSE(IsDefaultPropertyValue(R, GetPropInfo(R->ClassType(), "RowLines")));
  TRowLabelDefValuesVx* L = Grid->RowsDefValues()->RowLabel();
  EXPECT_TRUE(IsDefaultPropertyValue(L, GetPropInfo(L->ClassType(), "FitHeightToData")));
  EXPECT_TRUE(IsDefaultPropertyValue(L, GetPropInfo(L->ClassType(), "WordWrap")));
}

TEST_F(FieldRows, SettersRelayoutOnlyOnChangeAndCategoryMarksTheStructure) {
  BindWithRows();
  TFieldRowVx* R = RowOf("NAME");
  // These three calls set what the row already has, so neither counter may move.
  R->SetRowHeight(0);
  R->SetRowLines(0);
  R->SetCategoryName("");
  EXPECT_EQ(Grid->LayoutChangedCount, 0);
  EXPECT_EQ(Grid->CategoriesObsoleteCount, 0);
  R->SetRowLines(2);
  // The number of relayouts is left open here, while the category change below has to be reported
  // exactly once.
  EXPECT_GT(Grid->LayoutChangedCount, 0);
  R->SetCategoryName("Main");
  EXPECT_EQ(Grid->CategoriesObsoleteCount, 1);
  EXPECT_EQ(R->CategoryName(), "Main");

  // While the grid loads, row changes wait for its Loaded.
  Grid->Loading();
  // Clears the counters after loading has begun, so the zero below speaks only for SetRowLines.
  Grid->Reset();
  R->SetRowLines(4);
  EXPECT_EQ(Grid->LayoutChangedCount, 0);
  Grid->Loaded();
  EXPECT_GT(Grid->LayoutChangedCount, 0);
}

TEST_F(FieldRows, DropDownTextFilterGoesToTheRowsHandler) {
  BindWithRows();
  TFieldRowVx* R = RowOf("NAME");
  TCustomDBVertGridVx* SeenGrid = nullptr;
  TFieldRowVx* SeenRow = nullptr;
  String SeenText;
  // The handler writes to local variables through references, so the filter must not be applied to
  // this row once the test body has ended.
  R->SetOnDropDownBoxApplyTextFilter([&](TCustomDBVertGridVx* G, TFieldRowVx* Row, TDataSet*, const String&,
                                         TLSAutoFilterTypeVx, const String& Text) {
    SeenGrid = G;
    SeenRow = Row;
    SeenText = Text;
  });
  R->DropDownBoxApplyTextFilter(DS, "NAME", lsftBeginsWithVx, "ab");
  EXPECT_EQ(SeenGrid, Grid);
  EXPECT_EQ(SeenRow, R);
  EXPECT_EQ(SeenText, "ab");
  EXPECT_FALSE(DS->Filtered()) << "the handler replaces the default filtering";
}

TEST_F(FieldRows, AssignCopiesTheBarAndTheRowsOwnSettings) {
  BindWithRows();
  TFieldRowVx* Src = RowOf("NAME");
  TFieldRowVx* Dst = RowOf("ID");
  Src->SetColor(clRed);
  Src->RowLabel()->SetCaption("Name label");
  Src->SetCategoryName("A");
  Src->SetRowLines(3);
  Src->RowLabel()->SetFitHeightToData(false);
  // Set on the target alone. Src still has height 0, and the last check expects that 0, so Assign
  // also copies values that are at their default instead of skipping them.
  Dst->SetRowHeight(9);
  Dst->Assign(Src);
  EXPECT_EQ(Dst->FieldName(), "NAME");
  EXPECT_EQ(Dst->Color(), clRed);
  EXPECT_EQ(Dst->RowLabel()->Caption(), "Name label");
  EXPECT_FALSE(Dst->RowLabel()->FitHeightToData());
  EXPECT_EQ(Dst->CategoryName(), "A");
  EXPECT_EQ(Dst->RowLines(), 3);
  EXPECT_EQ(Dst->RowHeight(), 0);
}

TEST_F(FieldRows, IndexIsFixedWhileSortedByCaption) {
  BindWithRows();
  TFieldRowVx* R = RowOf("NOTE");
  Grid->Rows()->SetSortOrder(vgsoByFieldRowCaptionAscVx);
  // NOTE is the last of four rows, at index 3. While the caption order is active the request to
  // move it is ignored without an error.
  R->SetIndex(0);
  EXPECT_EQ(R->Index(), 3);
  EXPECT_EQ(R->SrcItemIndex(), 3) << "each row remembers its index order";
  TFieldRowVx* Added = Grid->Rows()->Add();
  // A row added during sorting takes the next number, 4 after 0 to 3, and marks the sorted order
  // as out of date.
  EXPECT_EQ(Added->SrcItemIndex(), 4);
  EXPECT_TRUE(Grid->Rows()->OrdersItemsObsolete());
  Grid->Rows()->SetSortOrder(vgsoByFieldRowIndexVx);
  // The same call as before now moves the row, which shows that only the sort order held it back.
  R->SetIndex(0);
  EXPECT_EQ(R->Index(), 0);
}

TEST_F(FieldRows, TextValueIsTheCellTextForBothFlags) {
  BindWithRows();
  TFieldRowVx* R = RowOf("AMOUNT");
  R->SetDisplayFormat("0.00");
  EXPECT_EQ(R->GetTextValue(true), R->GetTextValue(false));
  EXPECT_EQ(R->GetTextValue(true), R->DisplayText());
  // The handler changes the text of the cell parameters, and GetTextValue has to pick that up.
  // DisplayText stays without the brackets, which is why it can serve to build the expected text.
  R->SetOnGetCellParams([](TObject*, bool, TRowCellParamsVx* P) { P->SetText("[" + P->Text() + "]"); });
  EXPECT_EQ(R->GetTextValue(false), "[" + R->DisplayText() + "]");
}

// ---------------------------------------------------------------------------
// The search filter

struct TFilterCase {
  // Becomes the last part of the test's name, so it has to be unique and made only of characters
  // that GoogleTest accepts there.
  const char* Name;
  TDBVertGridSearchScopesVx Scopes;
  bool BeginsWith;
  const char* Text;
  bool NameShown;   // caption "abc", value "abc" on the first record
  bool OtherShown;  // caption "cab", value 7
};

class RowSearchFilter : public VertGridFixture, public ::testing::WithParamInterface<TFilterCase> {};

TEST_P(RowSearchFilter, ShowsRowsByScope) {
  const TFilterCase& C = GetParam();
  BindWithRows();
  TFieldRowVx* A = RowOf("NAME");
  TFieldRowVx* B = RowOf("ID");
  // The captions are chosen so that the two match modes differ: "ab" begins "abc" but only occurs
  // inside "cab". The values "abc" and 7 then tell the label scope from the data scope.
  A->RowLabel()->SetCaption("abc");
  B->RowLabel()->SetCaption("cab");
  TDBVertGridRowFilterVx F;
  F.Active = true;
  F.Text = C.Text;
  F.BeginsWith = C.BeginsWith;
  F.Scopes = C.Scopes;
  // The filter is filled in completely before it is handed to the grid, and the rows are asked
  // only afterwards.
  Grid->SetRowFilter(F);
  EXPECT_EQ(A->Showing(), C.NameShown);
  EXPECT_EQ(B->Showing(), C.OtherShown);
}

// Searching the data column for "7" shows ID and hides NAME, while the same text in the label
// column hides both. With both scopes one match is enough: "ca" is found only in the caption
// "cab". An active filter with no scope matches nothing and hides both rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowSearchFilter,
    ::testing::Values(TFilterCase{"LabelBeginsWith", {vgssLabelColumnVx}, true, "ab", true, false},
                      TFilterCase{"LabelContains", {vgssLabelColumnVx}, false, "ab", true, true},
                      TFilterCase{"LabelIgnoresValue", {vgssLabelColumnVx}, false, "7", false, false},
                      TFilterCase{"ValueOnly", {vgssDataColumnVx}, false, "7", false, true},
                      TFilterCase{"ValueOnlyIgnoresCaption", {vgssDataColumnVx}, false, "cab", false, false},
                      TFilterCase{"Both", {vgssLabelColumnVx, vgssDataColumnVx}, false, "7", false, true},
                      TFilterCase{"BothByCaption", {vgssLabelColumnVx, vgssDataColumnVx}, false, "ca", false, true},
                      TFilterCase{"CaseInsensitive", {vgssLabelColumnVx}, true, "AB", true, false},
                      TFilterCase{"NoScope", {}, false, "a", false, false}),
    [](const ::testing::TestParamInfo<TFilterCase>& I) { return String(I.param.Name); });

TEST_F(FieldRows, InactiveFilterOrHiddenRow) {
  BindWithRows();
  TFieldRowVx* R = RowOf("NAME");
  TDBVertGridRowFilterVx F;
  // The text matches neither caption nor value, so the row can show only because Active was not
  // turned on.
  F.Text = "zzz";
  Grid->SetRowFilter(F);
  EXPECT_TRUE(R->Showing()) << "an inactive filter shows every row";
  // Visible is a condition of its own: a hidden row stays hidden even when no filter is active.
  R->SetVisible(false);
  EXPECT_FALSE(R->Showing());
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

using FieldRowStreaming = VertGridFixture;

TEST_F(FieldRowStreaming, RowSettingsSurviveSavingAndLoading) {
  BindWithRows();
  TFieldRowVx* R = RowOf("NAME");
  R->SetCategoryName("Main");
  R->SetRowHeight(5);
  R->SetRowLines(2);
  R->SetFitRowHeightToTextLines(false);
  R->SetFitRowHeightToData(false);  // set, though equal to the default
  R->RowLabel()->SetCaption("The name");
  R->RowLabel()->SetFitHeightToData(false);
  TMemoryStream S;
  Grid->Rows()->SaveToStream(S);
  // Writing leaves the position at the end, so it goes back to the start before the text
  // conversion reads the stream. The conversion moves it again, which is why the same call is
  // repeated before loading.
  S.SetPosition(0);
  TStringStream Text;
  ObjectBinaryToText(&S, &Text);
  const String Form = Text.DataString();
  EXPECT_EQ(Form.find("Stored"), String::npos) << "no stored flag is written:\n" << Form;
  EXPECT_NE(Form.find("CategoryName"), String::npos) << Form;

  // The member has to be reached through this, because the local string Form hides it from here
  // on.
  auto* Other = new TVertGridTestGrid(this->Form);
  Other->SetDataSource(Source);
  S.SetPosition(0);
  Other->Rows()->LoadFromStream(S);
  ASSERT_EQ(Other->Rows()->Count(), 4);
  // Loading keeps the order of the rows, so the same index finds the counterpart of NAME in the
  // other grid.
  TFieldRowVx* L = Other->Rows()->Items(R->Index());
  EXPECT_EQ(L->FieldName(), "NAME");
  EXPECT_EQ(L->CategoryName(), "Main");
  EXPECT_EQ(L->RowHeight(), 5);
  EXPECT_EQ(L->RowLines(), 2);
  EXPECT_FALSE(L->FitRowHeightToTextLines());
  // The mark itself is not in the stream. It comes back because the false value was written
  // although it equals the default, and reading the property marks it as set.
  EXPECT_TRUE(L->FitRowHeightToDataStored());
  EXPECT_FALSE(L->FitRowHeightToData());
  EXPECT_EQ(L->RowLabel()->Caption(), "The name");
  EXPECT_TRUE(L->RowLabel()->FitHeightToDataStored());
  EXPECT_FALSE(L->RowLabel()->FitHeightToData());
  // ID had nothing set, so loading must leave its mark off, and the row goes on following the
  // defaults of its new grid.
  TFieldRowVx* Plain = Other->Rows()->Items(RowOf("ID")->Index());
  EXPECT_FALSE(Plain->FitRowHeightToDataStored());
  EXPECT_TRUE(Plain->FitRowHeightToTextLines());
}

}  // namespace
}  // namespace vx::test
