// How the data grid follows the data set's scrolls (pixel moves for small
// steps, a whole repaint for jumps, the editor shown again), and leaving
// the grid with a new record open.

#include "dbgrid/tests/GridRowsTestSupport.h"

namespace vx::test {
namespace {

// Moves through the data set and watches what the grid does in answer: the pixel scrolls its test
// double records, the count of whole repaints, the current row and the editor. The scroll tests
// mostly start from the last buffered row, since from there the next record can come into view
// only by scrolling. The exit tests at the end use a second grid merely to take the focus away
// while an insert is open.
class GridRowsScroll : public GridRowsFixture {
 protected:
  // Puts the current record on the last buffered row, the grid painted.
  void AtLastRow() {
    DS->First();
    DS->MoveBy(Grid->DataLink()->RecordCount() - 1);
    Pump();
    Grid->Reset();
    // PixelScrolls belongs to the derived test grid, which does not override Reset, so it is
    // cleared separately. Both come after the pump, so that painting still pending is not counted
    // against the test.
    Grid->PixelScrolls.clear();
  }
  bool EditorShown() { return Grid->EditorMode() && Grid->InplaceEditor() && Grid->InplaceEditor()->Visible(); }
};

TEST_F(GridRowsScroll, AStepOfARowMovesTheDataPixelsAndRepaintsOnlyTheStrips) {
  AtLastRow();
  const Integer Rows = Grid->DataRowCount();
  const Integer Id = CurrentId();
  DS->Next();
  ASSERT_EQ(Grid->PixelScrolls.size(), 1u);
  // Negative means upwards. With 10 rows showing records 1 to 10, the step to 11 leaves 2 to 11 in
  // view, so nine rows of pixels can be reused. The area starts at the first data row, which keeps
  // the titles in place.
  EXPECT_EQ(Grid->PixelScrolls[0].DY, -Grid->DefaultRowHeight());
  const TRect Data = Grid->BoxRect(0, Grid->GetTopDataOffset(), Grid->FullColCount() - 1, Grid->RowCount() - 1);
  EXPECT_EQ(Grid->PixelScrolls[0].Area.Top, Data.Top);
  EXPECT_EQ(Grid->PixelScrolls[0].Area.Bottom, Data.Bottom);
  EXPECT_EQ(Grid->PixelScrolls[0].Area.Left, 0);
  EXPECT_EQ(Grid->PixelScrolls[0].Area.Right, Grid->ClientWidth());
  EXPECT_EQ(Grid->InvalidateCount, 0);
  EXPECT_EQ(Grid->DataRowCount(), Rows);
  EXPECT_EQ(CurrentId(), Id + 1);
  EXPECT_EQ(Grid->Row(), Grid->GetTopDataOffset() + Rows - 1);
}

TEST_F(GridRowsScroll, AJumpBeyondTheRowsInViewRepaintsEverything) {
  AtLastRow();
  // With N rows in view the current record goes from N to 2N + 5, so no row shown before is still
  // in view and there are no pixels worth moving.
  DS->MoveBy(Grid->DataRowCount() + 5);
  EXPECT_TRUE(Grid->PixelScrolls.empty());
  EXPECT_GT(Grid->InvalidateCount, 0);
}

TEST_F(GridRowsScroll, AMoveInsideTheBufferScrollsNoPixels) {
  DS->First();
  Pump();
  Grid->PixelScrolls.clear();
  DS->MoveBy(3);
  EXPECT_TRUE(Grid->PixelScrolls.empty());
  EXPECT_EQ(Grid->Row(), Grid->GetTopDataOffset() + 3);
}

// Under dgAlwaysShowEditor the editor comes back after every kind of scroll,
// a failing one included.
TEST_F(GridRowsScroll, TheEditorIsShownAgainOnEveryWayOut) {
  Grid->SetOptions(Grid->Options() + dgEditing + dgAlwaysShowEditor);
  Grid->SetFocus();
  Pump();
  const struct {
    const char* Name;
    Integer Move;
    bool Fail;
  } Cases[] = {{"a row", 1, false}, {"a jump", 100, false}, {"a failing pixel move", 1, true}};
  for (const auto& C : Cases) {
    AtLastRow();
    Grid->ShowEditor();
    ASSERT_TRUE(EditorShown()) << C.Name;
    // The test grid records the scroll and then throws, so the exception comes out through MoveBy.
    // The flag is cleared before the next case, whose own positioning may scroll.
    Grid->FailPixelScroll = C.Fail;
    if (C.Fail)
      EXPECT_THROW(DS->MoveBy(C.Move), Exception) << C.Name;
    else
      DS->MoveBy(C.Move);
    Grid->FailPixelScroll = false;
    EXPECT_TRUE(EditorShown()) << C.Name;
  }
}

class GridRowsExit : public GridRowsFixture {
 protected:
  void SetUp() override {
    GridRowsFixture::SetUp();
    Other = new TRowsTestGrid(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 400, 200, 100);
    Pump();
    Grid->SetFocus();
    Pump();
    ASSERT_TRUE(Grid->Focused());
  }
  void Leave() {
    Other->SetFocus();
    Pump();
  }
  TRowsTestGrid* Other = nullptr;
};

TEST_F(GridRowsExit, CancelOnExitDropsAnUntouchedInsertAndPostsAFilledOne) {
  const struct {
    const char* Name;
    bool CancelOnExit, Touch;
    TDataSetState State;
    Integer Records;
  } Cases[] = {
      {"untouched", true, false, dsBrowse, RecordTotal},
      {"filled in", true, true, dsBrowse, RecordTotal + 1},
      {"untouched, kept open", false, false, dsInsert, RecordTotal + 1},
  };
  for (const auto& C : Cases) {
    Grid->SetOptions(C.CancelOnExit ? Grid->Options() + dgCancelOnExit : Grid->Options() - dgCancelOnExit);
    Grid->SetFocus();
    Pump();
    DS->Insert();
    if (C.Touch) DS->FieldByName("ID")->SetAsInteger(5000);
    Leave();
    EXPECT_EQ(DS->State(), C.State) << C.Name;
    if (DS->State() != dsBrowse) DS->Cancel();
    EXPECT_EQ(DS->RecordCount(), C.Records) << C.Name;
  }
  EXPECT_TRUE(DS->Locate("ID", Variant(5000), TLocateOptions{}));
}

// A record that cannot be posted keeps its edit and the grid its focus.
TEST_F(GridRowsExit, APostThatFailsOnExitGivesTheFocusBackAndKeepsTheInsert) {
  DS->FieldByName("ID")->SetRequired(true);
  DS->Insert();
  // Filling NAME makes this a touched insert, so leaving tries to post it, and the required ID
  // without a value makes the post fail.
  DS->FieldByName("NAME")->SetAsString("no id");
  bool Raised = false;
  try {
    Leave();
  } catch (const Exception& E) {
    Raised = true;
    EXPECT_EQ(E.Message(), "Field 'ID' must have a value");
  }
  EXPECT_TRUE(Raised);
  EXPECT_EQ(DS->State(), dsInsert);
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "no id");
  // The grid or its editor inside it.
  EXPECT_TRUE(Grid->Focused() || IsChild(Grid->Handle(), GetFocus()));
  DS->Cancel();
  EXPECT_EQ(DS->RecordCount(), RecordTotal);
}

}  // namespace
}  // namespace vx::test
