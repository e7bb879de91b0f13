// Between grid rows and field rows: the mapping without categories and
// over a flat list of category rows, the cell texts, and moving the
// current row through the selected index.

#include <gtest/gtest.h>

#include <vector>

#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

// Checks the translation between grid rows, which count what the grid lists, and field rows, which
// are indexes in the Rows collection. Without categories the two numbers agree; with them, the
// tests fill the grid's flat list, where -1 marks a category row, and call LayoutChanged to put it
// into effect. Cell texts, row heights and the selected index are then read through that mapping.
class RowMapping : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    BindWithRows();
  }
};

TEST_F(RowMapping, WithoutCategoriesEveryGridRowIsItsFieldRow) {
  ASSERT_EQ(Grid->RowCount(), 4);
  for (Integer I = 0; I < 4; ++I) {
    EXPECT_EQ(Grid->RawToDataRow(I), I);
    EXPECT_EQ(Grid->DataToRawRow(I), I);
    EXPECT_EQ(Grid->FieldRowAtRow(I), Grid->Rows()->Items(I));
  }
  // Positions outside the grid give -1, null or an empty text, so callers can ask without checking
  // the range first.
  EXPECT_EQ(Grid->RawToDataRow(-1), -1);
  EXPECT_EQ(Grid->FieldRowAtRow(-1), nullptr);
  EXPECT_EQ(Grid->FieldRowAtRow(4), nullptr);
  EXPECT_EQ(Grid->GetCellText(1, 4), "");
}

TEST_F(RowMapping, CategoryRowsMapToNoFieldRow) {
  // Flat list: a category, NOTE, ID, a category, AMOUNT; NAME is collapsed away.
  Grid->FlatItems = {-1, 3, 0, -1, 2};
  Grid->CategoriesActive = true;
  Grid->LayoutChanged();
  ASSERT_EQ(Grid->RowCount(), 5);
  const Integer Raw[] = {-1, 3, 0, -1, 2};
  for (Integer I = 0; I < 5; ++I) {
    EXPECT_EQ(Grid->RawToDataRow(I), Raw[I]) << I;
    TFieldRowVx* R = Grid->FieldRowAtRow(I);
    EXPECT_EQ(R, Raw[I] < 0 ? nullptr : Grid->Rows()->Items(Raw[I])) << I;
  }
  EXPECT_EQ(Grid->RawToDataRow(5), -1);
  // The reverse lookup gives the position in the flat list: field row 3 stands at grid row 1.
  EXPECT_EQ(Grid->DataToRawRow(3), 1);
  EXPECT_EQ(Grid->DataToRawRow(0), 2);
  EXPECT_EQ(Grid->DataToRawRow(1), -1) << "a row outside the flat list";
  EXPECT_EQ(Grid->DataToRawRow(9), -1);
  EXPECT_EQ(Grid->GetCellText(1, 0), "") << "a category row has no value";
  EXPECT_EQ(Grid->GetCellText(1, 2), "7");
  EXPECT_EQ(Grid->GetCellText(0, 1), "NOTE");
  // A category row has its own fixed height, while other grid rows take the height of the field
  // row they map to.
  EXPECT_EQ(Grid->RowHeights(0), Grid->CategoryRowHeight);
  EXPECT_EQ(Grid->RowHeights(2), Grid->Rows()->Items(0)->CalcRowHeight());
}

TEST_F(RowMapping, CellTextsAreTheCaptionAndTheDisplayText) {
  struct Case {
    Integer Row;
    const char* Caption;
    const char* Value;
  };
  const Case Cases[] = {{0, "ID", "7"}, {1, "NAME", "abc"}, {2, "AMOUNT", "2.5"}};
  for (const Case& C : Cases) {
    EXPECT_EQ(Grid->GetCellText(0, C.Row), C.Caption);
    EXPECT_EQ(Grid->GetCellText(1, C.Row), C.Value);
  }
  DS->Next();
  EXPECT_EQ(Grid->GetCellText(1, 1), "cab") << "the data column follows the record";
}

TEST_F(RowMapping, SelectedIndexMovesTheCurrentRowWithExitThenEnter) {
  std::vector<String> Events;
  // Both handlers note the selected field at the moment they run, so the texts show that exit
  // comes while the old row is still current and enter after the move.
  Grid->SetOnRowExit([&](TObject*) { Events.push_back("exit " + Grid->SelectedField()->FieldName()); });
  Grid->SetOnRowEnter([&](TObject*) { Events.push_back("enter " + Grid->SelectedField()->FieldName()); });
  Grid->SetSelectedIndex(2);
  EXPECT_EQ(Grid->Row(), 2);
  EXPECT_EQ(Grid->SelectedIndex(), 2);
  EXPECT_EQ(Events, (std::vector<String>{"exit ID", "enter AMOUNT"}));
  Events.clear();
  Grid->SetSelectedIndex(2);
  EXPECT_TRUE(Events.empty()) << "the same row is no move";
  Grid->SetSelectedField(DS->FieldByName("NAME"));
  EXPECT_EQ(Grid->Row(), 1);
}

TEST_F(RowMapping, SelectedIndexWithCategoriesGoesToTheRowsGridRow) {
  Grid->FlatItems = {-1, 3, 0, -1, 2};
  Grid->CategoriesActive = true;
  Grid->LayoutChanged();
  // The index counts field rows: AMOUNT is number 2 but stands last in the flat list, at grid row
  // 4.
  Grid->SetSelectedIndex(2);
  EXPECT_EQ(Grid->Row(), 4);
  EXPECT_EQ(Grid->SelectedIndex(), 2);
  EXPECT_EQ(Grid->SelectedField(), DS->FieldByName("AMOUNT"));
  Grid->SetRow(0);
  EXPECT_EQ(Grid->SelectedIndex(), -1) << "a category row selects no field";
  EXPECT_EQ(Grid->SelectedField(), nullptr);
}

TEST_F(RowMapping, StepsSkipHiddenRowsAndAMoveCanBeRefusedOnExit) {
  Grid->Rows()->Items(1)->SetVisible(false);
  Grid->LayoutChanged();
  // A hidden row keeps its grid row and gets height 0, which is why moves have to step over it.
  ASSERT_EQ(Grid->RowHeights(1), 0);
  // The second argument is the direction to go on in when the target is hidden: row 1 with +1 ends
  // at 2, and with -1 at 0.
  Grid->MoveCurRow(1, 1);
  EXPECT_EQ(Grid->Row(), 2);
  Grid->MoveCurRow(1, -1);
  EXPECT_EQ(Grid->Row(), 0);
  Grid->MoveCurRow(99, 0);
  EXPECT_EQ(Grid->Row(), 3) << "clamped to the last row";
  // A row-exit handler that moves the row itself wins.
  Grid->SetOnRowExit([&](TObject*) { Grid->MoveCurRow(2, 0); });
  // The request is for row 0, but the handler moves to row 2 on the way out, and the outer move
  // must not go on afterwards.
  Grid->MoveCurRow(0, 0);
  EXPECT_EQ(Grid->Row(), 2);
}

}  // namespace
}  // namespace vx::test
