// Checks that pin exact figures and paths the other vertical grid tests
// reach only in general: the standard row heights for a 13-pixel "Wg",
// a failed restart of the search, and Shift+Down over hidden rows and
// real category rows.

#include <gtest/gtest.h>

#include <vector>

#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

using VertGridExact = VertGridFixture;

TEST_F(VertGridExact, AThirteenPixelFontGivesTheStandardRowHeights) {
  TFont F;
  F.Assign(Grid->Font());
  // The first face and pixel height whose "Wg" measures 13.
  for (const char* Name : {"DejaVu Sans Mono", "DejaVu Serif", "DejaVu Sans"}) {
    F.SetName(Name);
    // The height is measured before each change, so a face that already fits is kept as it is.
    // Otherwise heights -8 to -19 are tried in turn; the check after the loop is needed because
    // the last one set has not been measured yet.
    for (Integer H = 8; H < 20 && Wg(&F) != 13; ++H) F.SetHeight(-H);
    if (Wg(&F) == 13) break;
  }
  // The heights below hold only for a 13-pixel text, so the test stops here if no face gives it.
  ASSERT_EQ(Wg(&F), 13) << "no font size measures 13 here";
  Grid->Font()->Assign(&F);
  Grid->SetGridLineWidth(1);
  struct Case {
    bool Flat, RowLines;
    Integer Height;
  };
  // With a 13-pixel text the plain grid adds 3 and gives 16, the flat one adds 1 and gives 14, and
  // row lines add the line width of 1 to the plain 16, giving 17.
  const Case Cases[] = {{false, false, 16}, {true, false, 14}, {false, true, 17}};
  for (const Case& C : Cases) {
    Grid->SetFlat(C.Flat);
    SetOption(dgvhRowLines, C.RowLines);
    EXPECT_EQ(Grid->CalcStdDefaultRowHeight(), C.Height) << C.Flat << C.RowLines;
  }
}

TEST_F(VertGridExact, ARestartWithoutAnyMatchFindsNothingAndLeavingKeepsTheRow) {
  BindWithRows();
  TDBVertGridSearchPanelVx* Panel = Grid->SearchPanel();
  Panel->SetEnabled(true);
  Grid->SetRow(2);
  Grid->SetSearchEditorMode(true);
  Panel->InterSetSearchingText("zzz");
  Panel->RestartFind(0);
  // (-1, -1) stands for no found cell. Leaving the search editor must then keep row 2 and not go
  // to such a position.
  EXPECT_EQ(Panel->FoundCell(), (TPoint{-1, -1}));
  Grid->SetSearchEditorMode(false);
  EXPECT_EQ(Grid->Row(), 2);
}

TEST_F(VertGridExact, OneShiftDownPassesOverAHiddenRow) {
  BindWithRows();
  Grid->Rows()->Items(2)->SetVisible(false);
  Pump();
  // A hidden row keeps its index and only has height 0, so one step from row 1 has to end at 3,
  // not 2. Row 2 lies inside the range but must not count as selected.
  ASSERT_EQ(Grid->RowHeights(2), 0);
  TDBVertGridSelectionVx* Sel = Grid->Selection();
  for (bool RowsMode : {true, false}) {
    SCOPED_TRACE(RowsMode);
    Sel->Clear();
    Grid->SetRow(1);
    Sel->MoveSelectionShip(RowsMode, 1);
    EXPECT_EQ(RowsMode ? Sel->Rows()->ShipRowIndex() : Sel->ShipRowIndex(), 3);
    for (Integer I = 0; I < 4; ++I)
      EXPECT_EQ(Sel->IsCellSelected(1, I), I == 1 || I == 3) << I;
  }
}

// The published grid, so that its own category tree answers the layout.
class SelectionOverCategories : public VertGridFixture {
 protected:
  // A second grid on the same form and source; the fixture's own grid stays beside it.
  void SetUp() override {
    VertGridFixture::SetUp();
    VG = new TDBVertGridVx(Form);
    VG->SetParent(Form);
    VG->SetBounds(320, 10, 170, 300);
    VG->SetDataSource(Source);
    VG->Rows()->AddAllRows(true);
    const char* Names[] = {"A", "A", "B", "B"};
    for (Integer I = 0; I < 4; ++I) VG->Rows()->Items(I)->SetCategoryName(Names[I]);
    VG->RowCategories()->SetActive(true);
    // Rows under a collapsed category are not shown, and the test counts on all six.
    VG->RowCategories()->CurrentCategoryTree()->ExpandAll();
    Pump();
  }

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
  VG->SetRow(1);
  // The selected rows after each step. The first goes from ID to NAME; the second passes over
  // category row 3 and reaches AMOUNT at row 4. NOTE at row 5 stays out.
  const std::vector<std::vector<TFieldRowVx*>> After = {{Id, Name}, {Id, Name, Amount}};
  for (const auto& Want : After) {
    VG->Selection()->MoveSelectionShip(true, 1);
    EXPECT_EQ(Selected(), Want);
  }
  for (Integer I : {0, 3})
    for (Integer Col : {0, 1}) EXPECT_FALSE(VG->Selection()->IsCellSelected(Col, I)) << "category row " << I;
  for (Integer I : {1, 2, 4}) EXPECT_TRUE(VG->Selection()->IsCellSelected(1, I)) << I;
  EXPECT_FALSE(VG->Selection()->IsCellSelected(1, 5));
}

}  // namespace
}  // namespace vx::test
