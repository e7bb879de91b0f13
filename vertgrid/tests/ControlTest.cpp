// The control as a whole: what a new grid holds, the tab-stop rule, the
// reactions to the data link, the events it raises, the search filter and
// what the published grid writes to a form.

#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

using VertGridControl = VertGridFixture;

TEST_F(VertGridControl, ANewGridHasItsDefaults) {
  TDBVertGridVx G(Form);
  // Comparing the whole set as one number catches an option added to the defaults as well as one
  // dropped.
  EXPECT_EQ(G.Options().ToBits(), 0x6E7u);
  EXPECT_EQ(G.OptionsVx().ToBits(), 3u);
  EXPECT_EQ(G.LabelColWidth(), 64);
  EXPECT_EQ(G.EditActions(), (TGridEditActionsVx{geaCutVx, geaCopyVx, geaPasteVx, geaDeleteVx, geaSelectAllVx}));
  EXPECT_TRUE(G.AllowedSelections().Empty());
  EXPECT_EQ(G.ColCount(), 2);
  EXPECT_EQ(G.FixedColCount(), 1);
  EXPECT_EQ(G.FixedRowCount(), 0);
  // Column 0 is the fixed label column, so data begins at column 1.
  EXPECT_EQ(G.DataColOffset(), 1);
  ASSERT_NE(G.PrintService(), nullptr);
  EXPECT_EQ(G.PrintService()->Name(), "PrintService");
  EXPECT_TRUE(G.PrintService()->ComponentStyle().Contains(csSubComponent));
  EXPECT_EQ(G.PrintService()->VertGrid(), &G);
  EXPECT_TRUE(G.TabStop());
  EXPECT_TRUE(G.DrawGraphicData());
  EXPECT_TRUE(G.DrawMemoText());
  EXPECT_EQ(G.VertGridState(), vdgsNormalVx);
}

// There are two tab stops: the grid's published one and the window control's, reached by the
// qualified call. The second is true only when the published one is true and the rows are not tab
// controls themselves.
TEST_F(VertGridControl, RowsAsTabControlsTakeTheGridOutOfTheTabOrder) {
  TDBVHGridOptionsVx O = Grid->OptionsVx();
  O.Include(dgvhRowsIsTabControlsVx);
  Grid->SetOptionsVx(O);
  EXPECT_TRUE(Grid->TabStop()) << "the published value stays";
  EXPECT_FALSE(Grid->TWinControl::TabStop());
  // Set while the option still holds the window's tab stop off. The value must be remembered, so
  // that removing the option does not switch the stop on again.
  Grid->SetTabStop(false);
  O.Exclude(dgvhRowsIsTabControlsVx);
  Grid->SetOptionsVx(O);
  EXPECT_FALSE(Grid->TWinControl::TabStop());
  Grid->SetTabStop(true);
  EXPECT_TRUE(Grid->TWinControl::TabStop());
}

TEST_F(VertGridControl, FollowsTheDataSet) {
  Grid->SetDataSource(Source);
  Pump();
  // No rows were added by hand; binding the source alone makes them.
  ASSERT_EQ(Grid->RowCount(), 4) << "one row per field";
  EXPECT_EQ(Grid->GetCellText(1, 0), "7");
  DS->Next();
  EXPECT_EQ(Grid->GetCellText(1, 0), "8");
  EXPECT_EQ(Grid->GetFieldValue(1), "cab");
  EXPECT_EQ(Grid->GetColField(2), DS->FieldByName("AMOUNT"));
  // The four fields have indexes 0 to 3. An index past either end gives null and does not raise.
  EXPECT_EQ(Grid->GetColField(4), nullptr);
  EXPECT_EQ(Grid->GetColField(-1), nullptr);
  // Clears the counters, so that the repaint counted below comes from the edit and not from the
  // earlier moves.
  Grid->Reset();
  DS->Edit();
  DS->FieldByName("NAME")->SetAsString("new");
  EXPECT_GT(Grid->InvalidateCount, 0) << "a changed field repaints";
  Grid->CancelEditing();
  EXPECT_EQ(DS->State(), dsBrowse);
  EXPECT_EQ(Grid->GetCellText(1, 1), "cab");
  DS->Close();
  EXPECT_EQ(Grid->GetColField(0), nullptr) << "an inactive link has no fields";
  EXPECT_EQ(Grid->RowCount(), 1) << "rows made from the fields go; one empty row stays";
  ASSERT_NE(Grid->FieldRowAtRow(0), nullptr);
  EXPECT_EQ(Grid->FieldRowAtRow(0)->Field(), nullptr);
  EXPECT_EQ(Grid->GetCellText(1, 0), "");
}

TEST_F(VertGridControl, ActivatingTheLinkChecksTheCategories) {
  BindWithRows();
  Grid->CategoriesActive = true;
  DS->Close();
  // Closing may count rebuilds too; the reset leaves only those caused by opening. The second half
  // repeats the steps with categories off, where opening must cause none.
  Grid->Reset();
  DS->Open();
  EXPECT_GT(Grid->CategoriesRebuildCount, 0);
  Grid->CategoriesActive = false;
  DS->Close();
  Grid->Reset();
  DS->Open();
  EXPECT_EQ(Grid->CategoriesRebuildCount, 0);
}

TEST_F(VertGridControl, TheCurrentCellStaysInTheDataColumn) {
  BindWithRows();
  EXPECT_EQ(Grid->Col(), 1);
  Grid->SetCol(0);
  // Column 0 holds the labels, so UpdateActive moves the current cell back to 1. Without the label
  // column the data column itself becomes 0.
  Grid->UpdateActive();
  EXPECT_EQ(Grid->Col(), 1);
  SetOption(dgvhLabelCol, false);
  EXPECT_EQ(Grid->Col(), 0);
}

TEST_F(VertGridControl, EditButtonClickRaisesTheGridsEventAfterTheAxisGrids) {
  std::vector<String> Calls;
  // The qualified call sets the base class's event, which is stored apart from the grid's own
  // event of the same name. Both handlers therefore run, the base's first.
  Grid->TCustomDBAxisGridVx::SetOnEditButtonClick([&](TObject* S) {
    EXPECT_EQ(S, Grid);
    Calls.push_back("axis");
  });
  Grid->SetOnEditButtonClick([&](TObject* S) {
    EXPECT_EQ(S, Grid);
    Calls.push_back("grid");
  });
  Grid->EditButtonClick();
  EXPECT_EQ(Calls, (std::vector<String>{"axis", "grid"}));
}

TEST_F(VertGridControl, ClicksAndMovesRaiseTheirEvents) {
  BindWithRows();
  std::vector<String> Calls;
  Grid->SetOnCellClick([&](TFieldRowVx* R) { Calls.push_back("cell " + R->FieldName()); });
  Grid->SetOnLabelColClick([&](TFieldRowVx* R) { Calls.push_back("label " + R->FieldName()); });
  // The event passes the old index, then the new one, so moving row 2 to the top is noted as
  // "2>0".
  Grid->SetOnRowMoved([&](TObject*, Integer F, Integer T) { Calls.push_back(std::to_string(F) + ">" + std::to_string(T)); });
  Grid->CellClick(Grid->Rows()->Items(1));
  Grid->LabelColClick(Grid->Rows()->Items(0));
  Grid->RowMoved(2, 0);
  EXPECT_EQ(Calls, (std::vector<String>{"cell NAME", "label ID", "2>0"}));
}

TEST_F(VertGridControl, ClearingTheSearchFilterRemovesIt) {
  BindWithRows();
  Grid->SetSearchFilter("ab");
  EXPECT_TRUE(Grid->RowFilter().Active);
  EXPECT_EQ(Grid->RowFilter().Text, "ab");
  // Setting the filter may lay out the grid as well; after the reset the count below belongs to
  // clearing it.
  Grid->Reset();
  EXPECT_NO_THROW(Grid->ClearSearchFilter());
  EXPECT_FALSE(Grid->RowFilter().Active);
  EXPECT_EQ(Grid->RowFilter().Text, "");
  EXPECT_GT(Grid->InternalLayoutCount, 0);
}

TEST_F(VertGridControl, TabProxiesMoveToTheFirstAndLastRow) {
  BindWithRows();
  // The last proxy leads to row 3, the last of four, and the first one to row 0.
  Grid->SetFocusAsTabedRow(Grid->LastTabControl());
  EXPECT_EQ(Grid->Row(), 3);
  Grid->SetFocusAsTabedRow(Grid->FirstTabControl());
  EXPECT_EQ(Grid->Row(), 0);
}

TEST_F(VertGridControl, APublishedGridWritesOnlyWhatDiffers) {
  auto* G = new TDBVertGridVx(Form);
  G->SetName("VG");
  auto Written = [&] { return FormTextOf(G); };
  const String Plain = Written();
  // The search text ends in " =", so "Options" does not match a line that sets "OptionsVx".
  for (const char* Name : {"Options", "OptionsVx", "LabelColWidth", "EditActions", "DrawMemoText", "TabStop"})
    EXPECT_EQ(Plain.find(String(Name) + " ="), String::npos) << Name;
  EXPECT_NE(Plain.find("AllowedSelections = []"), String::npos) << "always written";
  G->SetLabelColWidth(80);
  G->SetDrawMemoText(false);
  // Taking one option out is enough to have the whole set written.
  TDBVHGridOptions O = G->Options();
  O.Exclude(dgvhLabelCol);
  G->SetOptions(O);
  const String Changed = Written();
  EXPECT_NE(Changed.find("LabelColWidth = 80"), String::npos);
  EXPECT_NE(Changed.find("DrawMemoText = False"), String::npos);
  EXPECT_NE(Changed.find("Options = ["), String::npos);
}

TEST_F(VertGridControl, ChangedDataRelaysOutOnlyRowsThatFitTheirData) {
  BindWithRows();
  DS->Next();
  EXPECT_EQ(Grid->LayoutChangedCount, 0) << "fixed heights need no layout";
  TFieldRowVx* Name = Grid->Rows()->Items(1);
  // A narrow column makes the long text below wrap onto several lines.
  Grid->DataColParams()->SetColWidth(40);
  Name->SetWordWrap(true);
  Name->SetFitRowHeightToData(true);
  // The label must not set the height, or the row could stay tall whatever its data needs.
  Name->RowLabel()->SetFitHeightToData(false);
  Pump();
  // The height for the second record, "cab". The first record's "abc" also fits one line, so
  // moving back to it must give this height again.
  const Integer Short = Grid->RowHeights(1);
  Grid->Reset();
  DS->Edit();
  DS->FieldByName("NAME")->SetAsString("word word word word word word");
  DS->Post();
  EXPECT_GT(Grid->LayoutChangedCount, 0);
  EXPECT_GT(Grid->RowHeights(1), Short) << "the row grows with its text";
  DS->Prior();
  EXPECT_EQ(Grid->RowHeights(1), Short) << "and fits the other record again";
}

// A grid written on its own reads back: the controls it makes itself are
// not in the stream.
TEST_F(VertGridFixture, AGridWrittenOnItsOwnReadsBack) {
  auto* Source = new TDBVertGridVx(Form);
  Source->SetParent(Form);
  Source->SetLabelColWidth(90);
  EXPECT_EQ(FormTextOf(Source).find("TTabedGridControlVx"), String::npos);
  TMemoryStream S;
  WriteComponent(S, Source);
  // Writing leaves the position at the end of the stream; reading has to begin at its start.
  S.SetPosition(0);
  auto* Copy = new TDBVertGridVx(Form);
  Copy->SetParent(Form);
  ASSERT_NO_THROW(ReadComponent(S, Copy));
  EXPECT_EQ(Copy->LabelColWidth(), 90);
}

}  // namespace
}  // namespace vx::test
