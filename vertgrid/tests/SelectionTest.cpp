// The vertical grid's selection: the three kinds, extending a rows or a
// rectangle selection from the keyboard, the pending range of a mouse drag,
// clearing, and selections over category rows and hidden rows.

#include <gtest/gtest.h>

#include <vector>

#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

// Checks which cells count as selected after selections made by range, by row list, by keyboard
// and by a pending mouse range. Rectangle ends and keyboard or mouse ends are grid rows, while the
// row list holds field row objects; the helpers SelectedDataRows and ListedRows read the result in
// those two ways. The tests act on the Selection object of the fixture's grid, so each one starts
// with nothing selected, and those that make several selections clear in between where the earlier
// one would interfere.
class Selection : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    BindWithRows();
    Sel = Grid->Selection();
  }

  // Takes an index in the Rows collection, which equals the grid row only while no categories are
  // active.
  TFieldRowVx* Item(Integer I) { return Grid->Rows()->Items(I); }

  // The grid rows whose data cell is selected.
  std::vector<Integer> SelectedDataRows() {
    std::vector<Integer> R;
    for (Integer I = 0; I < Grid->RowCount(); ++I)
      if (Sel->IsCellSelected(Grid->DataColOffset(), I)) R.push_back(I);
    return R;
  }

  // The rows collection indexes in the row list, in list order.
  std::vector<Integer> ListedRows() {
    std::vector<Integer> R;
    for (Integer I = 0; I < Sel->Rows()->Count(); ++I) R.push_back(Sel->Rows()->FieldRow(I)->Index());
    return R;
  }

  // The layout call comes last, since it puts the new list and the category flag into effect
  // together.
  void UseCategories(std::vector<Integer> Flat) {
    Grid->FlatItems = std::move(Flat);
    Grid->CategoriesActive = true;
    Grid->LayoutChanged();
  }

  TDBVertGridSelectionVx* Sel = nullptr;
};

TEST_F(Selection, ANewGridSelectsNothing) {
  EXPECT_EQ(Sel->SelectionType(), vgstNonVx);
  EXPECT_EQ(Sel->AnchorRowIndex(), -1);
  EXPECT_EQ(Sel->ShipRowIndex(), -1);
  EXPECT_EQ(Sel->Rows()->Count(), 0);
  EXPECT_TRUE(SelectedDataRows().empty());
  EXPECT_EQ(Sel->Grid(), Grid);
}

TEST_F(Selection, ARangeOfOneRowIsNoSelectionButKeepsItsEnds) {
  // The ends are stored even though equal ends make no rectangle, so a later move can extend from
  // them.
  Sel->SetRangeSelection(3, 3);
  EXPECT_EQ(Sel->SelectionType(), vgstNonVx);
  EXPECT_EQ(Sel->AnchorRowIndex(), 3);
  EXPECT_EQ(Sel->ShipRowIndex(), 3);
  EXPECT_TRUE(SelectedDataRows().empty());
}

TEST_F(Selection, ARectangleHoldsOnlyDataCellsInEitherOrder) {
  // The anchor lies below the ship here; the range must be ordered before cells are compared with
  // it.
  Sel->SetRangeSelection(2, 1);
  EXPECT_EQ(Sel->SelectionType(), vgstRectangleVx);
  EXPECT_EQ(SelectedDataRows(), (std::vector<Integer>{1, 2}));
  // The label column stays out of a rectangle, which is what sets it apart from a rows selection.
  for (Integer I = 0; I < 4; ++I) EXPECT_FALSE(Sel->IsCellSelected(0, I)) << I;
}

TEST_F(Selection, ARowsSelectionHoldsLabelAndDataCells) {
  Sel->Rows()->AddSelectedRow(Item(2));
  EXPECT_EQ(Sel->SelectionType(), vgstRowsVx);
  EXPECT_TRUE(Sel->IsCellSelected(0, 2));
  EXPECT_TRUE(Sel->IsCellSelected(1, 2));
  EXPECT_FALSE(Sel->IsCellSelected(0, 1));
}

TEST_F(Selection, TheRowListKeepsTheRowsOrderAndEachRowOnce) {
  // Rows 3 and 0 are added twice and out of order. The list sorts them in and ignores repeats,
  // giving 0, 2, 3.
  for (Integer I : {3, 0, 2, 0, 3}) Sel->Rows()->AddSelectedRow(Item(I));
  EXPECT_EQ(ListedRows(), (std::vector<Integer>{0, 2, 3}));
  EXPECT_TRUE(Sel->Rows()->IsFieldRowSeleced(Item(2)));
  EXPECT_FALSE(Sel->Rows()->IsFieldRowSeleced(Item(1)));
}

TEST_F(Selection, RemovingTheOnlySelectedRowLeavesAnEmptyRowsSelection) {
  Sel->Rows()->AddSelectedRow(Item(1));
  Sel->Rows()->RemoveSelectedRow(Item(1));
  // The kind stays "rows" with an empty list, so the kind alone doesn't tell whether anything is
  // selected.
  EXPECT_EQ(Sel->SelectionType(), vgstRowsVx);
  EXPECT_EQ(Sel->Rows()->Count(), 0);
  EXPECT_TRUE(SelectedDataRows().empty());
  EXPECT_FALSE(Sel->IsCellSelected(0, 1));
}

TEST_F(Selection, ARowTakenIntoTheListEndsARectangle) {
  Sel->SetRangeSelection(0, 3);
  Sel->Rows()->AddSelectedRow(Item(1));
  EXPECT_EQ(Sel->SelectionType(), vgstRowsVx);
  // The rectangle's ends are dropped too; otherwise rows 0 to 3 could still count as selected
  // beside row 1.
  EXPECT_EQ(Sel->AnchorRowIndex(), -1);
  EXPECT_EQ(SelectedDataRows(), (std::vector<Integer>{1}));
}

TEST_F(Selection, SelectAllSelectsEveryCellAndClearEndsEachKind) {
  struct Case {
    const char* Name;
    // A plain function pointer is enough because the lambdas below capture nothing; the grid's
    // selection and the row are passed in.
    void (*Make)(TDBVertGridSelectionVx*, TFieldRowVx*);
  };
  const Case Cases[] = {
      {"rows", [](TDBVertGridSelectionVx* S, TFieldRowVx* R) { S->Rows()->AddSelectedRow(R); }},
      {"rectangle", [](TDBVertGridSelectionVx* S, TFieldRowVx*) { S->SetRangeSelection(0, 2); }},
      {"all", [](TDBVertGridSelectionVx* S, TFieldRowVx*) { S->SelectAll(); }},
      {"data cells", [](TDBVertGridSelectionVx* S, TFieldRowVx*) { S->SelectAllDataCells(); }},
      {"all rows", [](TDBVertGridSelectionVx* S, TFieldRowVx*) { S->Rows()->SelectAll(); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    C.Make(Sel, Item(1));
    EXPECT_NE(Sel->SelectionType(), vgstNonVx);
    EXPECT_FALSE(SelectedDataRows().empty());
    // Resets the counters after the selection is made, so the repaint counted below comes from
    // Clear alone.
    Grid->Reset();
    Sel->Clear();
    EXPECT_EQ(Sel->SelectionType(), vgstNonVx);
    EXPECT_TRUE(SelectedDataRows().empty());
    EXPECT_EQ(Sel->Rows()->Count(), 0);
    EXPECT_GT(Grid->InvalidateCount, 0) << "a cleared selection repaints";
  }
  Sel->SelectAll();
  EXPECT_TRUE(Sel->IsCellSelected(0, 0));
  EXPECT_TRUE(Sel->IsCellSelected(1, 3));
}

TEST_F(Selection, SelectAllDataCellsOverOneShownRow) {
  for (Integer I : {0, 2, 3}) Item(I)->SetVisible(false);
  Pump();
  ASSERT_EQ(Grid->VisibleFieldRowCount(), 1);
  // Unlike a range with equal ends, this gives a rectangle even with one row shown. The range
  // starts at hidden grid row 0, and hidden rows inside it don't count as selected.
  Sel->SelectAllDataCells();
  EXPECT_EQ(Sel->SelectionType(), vgstRectangleVx);
  EXPECT_EQ(Sel->AnchorRowIndex(), 0);
  EXPECT_EQ(SelectedDataRows(), (std::vector<Integer>{Grid->DataToRawRow(1)}));
}

TEST_F(Selection, TheRowListsSelectAllTakesShownRowsInVisibleOrder) {
  Item(1)->SetVisible(false);
  // Moves NOTE to the front, so the order shown differs from the order in which the rows were
  // bound, and the list has to follow the former.
  Item(3)->SetIndex(0);
  Pump();
  Sel->Rows()->SelectAll();
  EXPECT_EQ(Sel->SelectionType(), vgstRowsVx);
  ASSERT_EQ(Sel->Rows()->Count(), Grid->VisibleFieldRowCount());
  for (Integer I = 0; I < Grid->VisibleFieldRowCount(); ++I)
    EXPECT_EQ(Sel->Rows()->FieldRow(I), Grid->VisibleFieldRow(I)) << I;
}

// Shift+arrow moves from a current row: the grid rows selected afterwards.
struct ShipCase {
  const char* Name;
  bool RowsMode;
  Integer Start;
  std::vector<Integer> Moves;
  std::vector<Integer> Selected;
};

class SelectionShip : public Selection, public ::testing::WithParamInterface<ShipCase> {};

TEST_P(SelectionShip, MovesTheShipFromTheCurrentRow) {
  const ShipCase& C = GetParam();
  Grid->SetRow(C.Start);
  ASSERT_EQ(Grid->Row(), C.Start);
  // The moves build on each other: the first starts from the current row, and later ones go on
  // from where the ship stands.
  for (Integer D : C.Moves) Sel->MoveSelectionShip(C.RowsMode, D);
  EXPECT_EQ(SelectedDataRows(), C.Selected);
  if (C.RowsMode) {
    for (Integer I : C.Selected) EXPECT_TRUE(Sel->IsCellSelected(0, I)) << I;
  } else if (!C.Selected.empty()) {
    // The anchor stays at the starting row however far the ship moves.
    EXPECT_EQ(Sel->AnchorRowIndex(), C.Start);
    EXPECT_FALSE(Sel->IsCellSelected(0, C.Start));
  }
}

// In RowsDownTwiceThenUp the ship goes 1, 2, 3 and back to 2, so row 3 drops out again.
// RowsAcrossTheCurrentRow goes from 2 to 1, back to 2 and on to 3, leaving 2 and 3. Steps of 10
// stop at the first or last row. A rectangle whose ship returns to its anchor ends as no
// selection.
INSTANTIATE_TEST_SUITE_P(
    Moves, SelectionShip,
    ::testing::Values(ShipCase{"RowsDownTwice", true, 1, {1, 1}, {1, 2, 3}},
                      ShipCase{"RowsDownTwiceThenUp", true, 1, {1, 1, -1}, {1, 2}},
                      ShipCase{"RowsUpTwice", true, 2, {-1, -1}, {0, 1, 2}},
                      ShipCase{"RowsUpTwiceThenDown", true, 2, {-1, -1, 1}, {1, 2}},
                      ShipCase{"RowsAcrossTheCurrentRow", true, 2, {-1, 1, 1}, {2, 3}},
                      ShipCase{"RowsPageDownStopsAtTheEnd", true, 0, {10}, {0, 1, 2, 3}},
                      ShipCase{"RowsPageUpStopsAtTheTop", true, 3, {-10}, {0, 1, 2, 3}},
                      ShipCase{"RectangleDownTwice", false, 1, {1, 1}, {1, 2, 3}},
                      ShipCase{"RectangleDownAndBack", false, 1, {1, -1}, {}},
                      ShipCase{"RectanglePageUp", false, 2, {-10}, {0, 1, 2}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(Selection, KeyboardRowsSkipHiddenRows) {
  Item(2)->SetVisible(false);
  Pump();
  ASSERT_EQ(Grid->RowHeights(2), 0);
  Grid->SetRow(1);
  // The ship goes from row 1 to row 3, and the hidden row it passes is not put in the list.
  Sel->MoveSelectionShip(true, 2);
  EXPECT_EQ(ListedRows(), (std::vector<Integer>{1, 3}));
  EXPECT_FALSE(Sel->Rows()->IsFieldRowSeleced(Item(2)));
}

TEST_F(Selection, WithCategoriesEveryEndIsAGridRow) {
  // Grid rows: a category, ID, NAME, a category, AMOUNT, NOTE.
  UseCategories({-1, 0, 1, -1, 2, 3});
  ASSERT_EQ(Grid->RowCount(), 6);

  // Keyboard: from NAME (grid row 2) three rows down crosses a category row.
  Grid->SetRow(2);
  // The ship goes from grid row 2 to 5 over the category at 3. The same rows are 1, 2, 3 in the
  // collection and 2, 4, 5 in the grid.
  Sel->MoveSelectionShip(true, 3);
  EXPECT_EQ(ListedRows(), (std::vector<Integer>{1, 2, 3}));
  EXPECT_EQ(SelectedDataRows(), (std::vector<Integer>{2, 4, 5}));
  EXPECT_FALSE(Sel->IsCellSelected(0, 3)) << "a category row is never selected";

  // A rectangle over grid rows 1 .. 4 holds ID, NAME and AMOUNT.
  Sel->SetRangeSelection(1, 4);
  EXPECT_EQ(SelectedDataRows(), (std::vector<Integer>{1, 2, 4}));
}

TEST_F(Selection, APendingMouseRangeCountsInGridRowsUntilApplied) {
  UseCategories({-1, 3, 0, -1, 2});  // NOTE, ID, (category), AMOUNT; NAME collapsed
  Sel->Rows()->AddSelectedRow(Item(1));
  // The second argument says whether the range will select or unselect its rows. Both ends are
  // grid rows: 1 to 4 covers NOTE, ID, a category and AMOUNT.
  Sel->Rows()->SetAnchorIndex(1, true);
  Sel->Rows()->SetShipIndex(4);
  EXPECT_TRUE(Sel->Rows()->IsFieldRowSeleced(Item(3)));
  EXPECT_TRUE(Sel->Rows()->IsFieldRowSeleced(Item(0)));
  EXPECT_TRUE(Sel->Rows()->IsFieldRowSeleced(Item(2)));
  EXPECT_TRUE(Sel->Rows()->IsFieldRowSeleced(Item(1))) << "a collapsed row keeps its listed state";
  EXPECT_FALSE(Sel->IsCellSelected(1, 3));
  EXPECT_EQ(Sel->Rows()->Count(), 1) << "nothing is written before the release";

  // Apply writes the range into the list and Cancel then drops the ends, so the order matters:
  // cancelling first would leave no range to write.
  Sel->Rows()->ApplyAnchorShipData();
  Sel->Rows()->CancelAnchorShipData();
  EXPECT_EQ(ListedRows(), (std::vector<Integer>{0, 1, 2, 3}));
  EXPECT_EQ(Sel->Rows()->AnchorRowIndex(), -1);

  // Dragging from a selected row unselects the range.
  Sel->Rows()->SetAnchorIndex(2, false);
  Sel->Rows()->SetShipIndex(4);
  // The pending range already hides the row's selected state, although the list still holds it
  // until the range is applied.
  EXPECT_FALSE(Sel->IsCellSelected(1, 4));
  Sel->Rows()->ApplyAnchorShipData();
  Sel->Rows()->CancelAnchorShipData();
  // Grid rows 2 to 4 took out ID and AMOUNT; NOTE lies above the range and the collapsed NAME
  // outside the grid.
  EXPECT_EQ(ListedRows(), (std::vector<Integer>{1, 3}));
}

TEST_F(Selection, ARowMoveClearsTheSelectionOnlyWithTheOption) {
  struct Case {
    bool ClearOption;
    TDBVertGridSelectionTypeVx After;
  };
  for (const Case C : {Case{true, vgstNonVx}, Case{false, vgstRowsVx}}) {
    SCOPED_TRACE(C.ClearOption);
    // Changes one option in a copy of the current set, so the grid's other options stay as they
    // are.
    TDBVHGridOptionsVx O = Grid->OptionsVx();
    if (C.ClearOption)
      O.Include(dgvhClearSelectionVx);
    else
      O.Exclude(dgvhClearSelectionVx);
    Grid->SetOptionsVx(O);
    Grid->SetRow(0);
    Sel->MoveSelectionShip(true, 1);
    ASSERT_EQ(Sel->Rows()->ShipRowIndex(), 1);
    Grid->SetRow(3);
    EXPECT_EQ(Sel->SelectionType(), C.After);
    // The keyboard's end is forgotten in both cases, even when the selected rows themselves are
    // kept.
    EXPECT_EQ(Sel->Rows()->ShipRowIndex(), -1) << "the next Shift+arrow starts at the new row";
    Sel->Clear();
  }
}

TEST_F(Selection, ADeletedRowLeavesTheSelection) {
  Sel->Rows()->AddSelectedRow(Item(1));
  Sel->Rows()->AddSelectedRow(Item(2));
  // Taken before the deletion, which shifts the later indexes: the row kept here is Item(1)
  // afterwards.
  TFieldRowVx* Kept = Item(2);
  delete Item(1);
  // The list holds pointers to rows, so a deleted row has to leave it, or the next read would use
  // a dangling pointer.
  ASSERT_EQ(Sel->Rows()->Count(), 1);
  EXPECT_EQ(Sel->Rows()->FieldRow(0), Kept);
}


using SelectionOverHiddenRows = VertGridFixture;

TEST_F(SelectionOverHiddenRows, OneShiftDownPassesOverAHiddenRow) {
  BindWithRows();
  Grid->Rows()->Items(2)->SetVisible(false);
  Pump();
  ASSERT_EQ(Grid->RowHeights(2), 0);
  TDBVertGridSelectionVx* Sel = Grid->Selection();
  for (bool RowsMode : {true, false}) {
    SCOPED_TRACE(RowsMode);
    // Removes what the previous mode selected, which would otherwise mix with the rows expected
    // here.
    Sel->Clear();
    Grid->SetRow(1);
    Sel->MoveSelectionShip(RowsMode, 1);
    // Each mode keeps its own ship: the row list holds the one for rows, the selection itself the
    // one for a rectangle. A single step from row 1 goes to 3, not to the hidden row 2.
    EXPECT_EQ(RowsMode ? Sel->Rows()->ShipRowIndex() : Sel->ShipRowIndex(), 3);
    for (Integer I = 0; I < 4; ++I)
      EXPECT_EQ(Sel->IsCellSelected(1, I), I == 1 || I == 3) << I;
  }
}

// The published grid, so that its own category tree answers the layout.
class SelectionOverCategories : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    // Owned by the form, which frees it, so the fixture doesn't delete it.
    VG = new TDBVertGridVx(Form);
    VG->SetParent(Form);
    VG->SetBounds(320, 10, 170, 300);
    VG->SetDataSource(Source);
    // Needs the data source set above, since the rows are made from the dataset's fields.
    VG->Rows()->AddAllRows(true);
    const char* Names[] = {"A", "A", "B", "B"};
    for (Integer I = 0; I < 4; ++I) VG->Rows()->Items(I)->SetCategoryName(Names[I]);
    // Switched on once the rows have their category names; the tree is then expanded so that both
    // groups show their rows.
    VG->RowCategories()->SetActive(true);
    VG->RowCategories()->CurrentCategoryTree()->ExpandAll();
    Pump();
  }

  // Returns the row objects themselves in list order, which leaves grid and collection indexes out
  // of the comparison.
  std::vector<TFieldRowVx*> Selected() {
    std::vector<TFieldRowVx*> R;
    TFieldRowSelectionListVx* L = VG->Selection()->Rows();
    for (Integer I = 0; I < L->Count(); ++I) R.push_back(L->FieldRow(I));
    return R;
  }

  TDBVertGridVx* VG = nullptr;
};

TEST_F(SelectionOverCategories, ShiftDownSelectsTheFieldRowsShownBelowNeverACategoryRow) {
  // Shown: [A], ID, NAME, [B], AMOUNT, NOTE.
  ASSERT_EQ(VG->RowCount(), 6);
  ASSERT_EQ(VG->FieldRowAtRow(0), nullptr);
  ASSERT_EQ(VG->FieldRowAtRow(3), nullptr);
  TFieldRowVx* Id = VG->FieldRowAtRow(1);
  TFieldRowVx* Name = VG->FieldRowAtRow(2);
  TFieldRowVx* Amount = VG->FieldRowAtRow(4);
  ASSERT_NE(Id, nullptr);
  ASSERT_NE(Amount, nullptr);
  // Starts on ID, because grid row 0 is a category and has no field row to select.
  VG->SetRow(1);
  // One entry per step: the first adds NAME, and the second has to cross the category at grid row
  // 3 to reach AMOUNT.
  const std::vector<std::vector<TFieldRowVx*>> After = {{Id, Name}, {Id, Name, Amount}};
  for (const auto& Want : After) {
    VG->Selection()->MoveSelectionShip(true, 1);
    EXPECT_EQ(Selected(), Want);
  }
  for (Integer I : {0, 3})
    for (Integer Col : {0, 1}) EXPECT_FALSE(VG->Selection()->IsCellSelected(Col, I)) << "category row " << I;
  for (Integer I : {1, 2, 4}) EXPECT_TRUE(VG->Selection()->IsCellSelected(1, I)) << I;
  // NOTE, just below the ship, shows that the second step stopped at AMOUNT and went no further.
  EXPECT_FALSE(VG->Selection()->IsCellSelected(1, 5));
}

}  // namespace
}  // namespace vx::test
