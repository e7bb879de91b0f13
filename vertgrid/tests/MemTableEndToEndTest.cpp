// End to end over an in-memory table with fields of many kinds: one row
// per field, captions and values that follow the record moves, hidden
// fields and a changed field list.

#include <gtest/gtest.h>

#include <memory>

#include "memtable/MemTableVx.h"
#include "platform/db/FieldDefs.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

class VertGridOverMemTable : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    Table = new TMemTableVx(Form);
    struct Def {
      const char* Name;
      TFieldType Type;
      Integer Size;
    };
    const Def Defs[] = {{"S", ftString, 20}, {"SI", ftSmallint, 0}, {"I", ftInteger, 0},  {"W", ftWord, 0},
                        {"B", ftBoolean, 0}, {"F", ftFloat, 0},    {"C", ftCurrency, 0}, {"D", ftDate, 0},
                        {"T", ftTime, 0},    {"DT", ftDateTime, 0}, {"M", ftMemo, 0},    {"L", ftLargeint, 0},
                        {"WS", ftWideString, 20}};
    for (const Def& D : Defs) Table->FieldDefs()->Add(D.Name, D.Type, D.Size);
    Table->CreateDataSet();
    for (Integer I = 1; I <= 3; ++I) {
      Table->Append();
      Table->FieldByName("S")->SetAsString("row" + std::to_string(I));
      Table->FieldByName("I")->SetAsInteger(I * 10);
      Table->Post();
    }
    // The appends leave the table on the last record. The tests expect to start from row1.
    Table->First();
    TableSource = new TDataSource(Form);
    TableSource->SetDataSet(Table);
    Grid->SetDataSource(TableSource);
    Pump();
  }

  TMemTableVx* Table = nullptr;
  TDataSource* TableSource = nullptr;
};

// The grouping rules and the caption sort over every field kind, on the
// published grid with its own categories.
TEST_F(VertGridOverMemTable, GroupsByEachRuleAndSortsByCaptionAndBack) {
  auto* G = new TDBVertGridVx(Form);
  G->SetParent(Form);
  G->SetBounds(10, 10, 300, 600);
  G->SetDataSource(TableSource);
  G->Rows()->AddAllRows(true);
  Pump();
  // Writes the laid out rows as one line: a field row by its field name, a category row, which has
  // no field row, by its text in brackets. The grid row number doubles as the flat index in the
  // category tree. The Pump comes first so that a pending regrouping is in place before the rows
  // are read.
  auto Shown = [G] {
    Pump();
    String Out;
    for (Integer I = 0; I < G->RowCount(); ++I) {
      TFieldRowVx* R = G->FieldRowAtRow(I);
      Out += R ? R->FieldName() : "[" + G->RowCategories()->CurrentCategoryTree()->GetFlatItem(I)->CategoryDisplayText() + "]";
      Out += " ";
    }
    return Out;
  };
  TDBVertGridRowCategoriesVx* Cats = G->RowCategories();
  Cats->SetCategoryGroupingType(cgtFieldDataTypeVx);
  Cats->SetActive(true);
  EXPECT_EQ(Shown(), "[Text] [Numeric] [Boolean] [DateTime] ");
  // The groups start closed, so the line above shows categories alone. Once they are open the rows
  // inside keep the field order, which puts L at the end of Numeric and M between S and WS.
  Cats->CurrentCategoryTree()->ExpandAll();
  EXPECT_EQ(Shown(), "[Text] S M WS [Numeric] SI I W F C L [Boolean] B [DateTime] D T DT ");

  Cats->SetCategoryGroupingType(cgtEmptyNotEmptyValueVx);
  EXPECT_EQ(Shown(), "[Filled values] S I [Empty values] ");
  Table->Edit();
  Table->FieldByName("SI")->SetAsInteger(5);
  Table->Post();
  EXPECT_EQ(Shown(), "[Filled values] S SI I [Empty values] ") << "a changed record regroups the rows";

  Cats->SetCategoryGroupingType(cgtFieldRowCategoryNameVx);
  // The three named rows form one group; the ten without a name fall under (Not assigned).
  for (const char* Name : {"D", "T", "DT"}) G->FieldRows(Name)->SetCategoryName("When");
  TDBVertGridCategoryPropVx* P = Cats->CategoryProps()->Add();
  // The property is tied to its category by the name When. Its expanded default is why that group
  // shows its rows while (Not assigned) stays closed.
  P->SetDefaultExpanded(true);
  P->SetName("When");
  EXPECT_EQ(Shown(), "[When] D T DT [(Not assigned)] ");

  // The sort works within a group: D T DT becomes T DT D by descending caption, and the groups
  // keep their places.
  G->SetRowsSortOrder(vgsoByFieldRowCaptionDescVx);
  EXPECT_EQ(Shown(), "[When] T DT D [(Not assigned)] ");
  G->SetRowsSortOrder(vgsoByFieldRowIndexVx);
  EXPECT_EQ(Shown(), "[When] D T DT [(Not assigned)] ");
  Cats->SetActive(false);
  EXPECT_EQ(G->RowCount(), Table->FieldCount());
  EXPECT_EQ(G->FieldRowAtRow(0)->FieldName(), "S");
}

TEST_F(VertGridOverMemTable, OneRowPerFieldFollowingTheRecord) {
  ASSERT_EQ(Grid->RowCount(), Table->FieldCount());
  for (Integer I = 0; I < Table->FieldCount(); ++I) {
    EXPECT_EQ(Grid->GetCellText(0, I), Table->Fields()->Fields(I)->DisplayLabel());
    EXPECT_GT(Grid->RowHeights(I), 0) << I;
    EXPECT_EQ(Grid->FieldRowAtRow(I)->Field(), Table->Fields()->Fields(I));
  }
  EXPECT_EQ(Grid->GetCellText(1, 0), "row1");
  // No Pump stands between the record move and the read, so the cell text must come from the
  // record that is current at the moment of the call.
  Table->Last();
  EXPECT_EQ(Grid->GetCellText(1, 0), "row3");
  EXPECT_EQ(Grid->GetCellText(1, 2), "30");
  Table->Prior();
  EXPECT_EQ(Grid->GetCellText(1, 2), "20");
}

TEST_F(VertGridOverMemTable, HiddenFieldsLeaveTheRowsAndComeBack) {
  const Integer N = Table->FieldCount();
  Table->FieldByName("I")->SetVisible(false);
  Pump();
  EXPECT_EQ(Grid->RowCount(), N - 1);
  EXPECT_EQ(Grid->FindFieldRow("I"), nullptr);
  Table->FieldByName("I")->SetVisible(true);
  Pump();
  EXPECT_EQ(Grid->RowCount(), N);
  ASSERT_NE(Grid->FindFieldRow("I"), nullptr);
  // The row has to return to its old place, third from the top, and not to the end of the list.
  EXPECT_EQ(Grid->DataToRawRow(Grid->FindFieldRow("I")->Index()), 2);
}

TEST_F(VertGridOverMemTable, SelectingAFieldMovesToItsRow) {
  Grid->SetSelectedField(Table->FieldByName("M"));
  EXPECT_EQ(Grid->Row(), 10);
  EXPECT_EQ(Grid->SelectedField(), Table->FieldByName("M"));
  EXPECT_EQ(Grid->Col(), Grid->DataColOffset());
}

TEST_F(VertGridOverMemTable, SelectsSearchesAndFiltersTheRecord) {
  TDBVertGridSelectionVx* Sel = Grid->Selection();
  Sel->SelectAllDataCells();
  for (Integer I = 0; I < Grid->RowCount(); ++I) EXPECT_TRUE(Sel->IsCellSelected(1, I)) << I;
  // Row 2 is the anchor, and two steps from it take in rows 2, 3 and 4, hence the count of three.
  // The row selection replaces the selection of all cells made before.
  Grid->SetRow(2);
  Sel->MoveSelectionShip(true, 2);
  EXPECT_EQ(Sel->SelectionType(), vgstRowsVx);
  EXPECT_EQ(Sel->Rows()->Count(), 3);

  // The value of I follows the record: the search finds it in the data cell.
  TDBVertGridSearchPanelVx* Panel = Grid->SearchPanel();
  Panel->SetEnabled(true);
  Panel->InterSetSearchingText("20");
  Panel->RestartFind(0);
  EXPECT_EQ(Panel->FoundCell(), (TPoint{-1, -1}));
  Table->Next();
  Panel->RestartFind(0);
  EXPECT_EQ(Panel->FoundCell(), (TPoint{1, 2}));

  Panel->ApplySearchFilter();
  ASSERT_EQ(Grid->VisibleFieldRowCount(), 1);
  EXPECT_EQ(Grid->VisibleFieldRow(0)->FieldName(), "I");
  Panel->CancelSearchFilter();
  EXPECT_EQ(Grid->VisibleFieldRowCount(), Table->FieldCount());
}

}  // namespace
}  // namespace vx::test
