// When the data grid's cell editor may show and change a cell, copying the
// previous record's value, and the delete question.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "memtable/tests/SortMarkTestSupport.h"
#include "platform/db/DBConsts.h"
#include "platform/win/MessageBox.h"

namespace vx::test {
namespace {

// Checks when the data grid lets its cell editor show or change a cell, what the delete question
// asks, and how the value of the record above is copied. The fixture turns editing on and focuses
// the grid, and tests pick their cell by field name. Message boxes go to a scripted handler that
// records text and type and returns a fixed answer, so a test must script the answer before it
// calls for the prompt.
class GridInplaceEditTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Grid->SetOptions(Grid->Options() + dgEditing);
    Grid->SetFocus();
    Pump();
  }
  void TearDown() override {
    // The handler captures this fixture, so it must be gone before the fixture is destroyed.
    SetMessageBoxHandler(nullptr);
    DBGridFixture::TearDown();
  }
  void SelectColumn(const char* Name) { Grid->SetSelectedIndex(ColumnOfField(Grid, Name)->Index()); }
  // Message boxes answered with Answer and recorded.
  void ScriptBoxes(Integer Answer) {
    // Scripting a new answer also drops the boxes recorded so far, so later counts cover only the
    // prompts that follow.
    Boxes.clear();
    Types.clear();
    SetMessageBoxHandler([this, Answer](HWND, const String& Text, const String&, UINT Type) {
      Boxes.push_back(Text);
      Types.push_back(Type);
      return Answer;
    });
  }
  std::vector<String> Boxes;
  std::vector<UINT> Types;
};

TEST_F(GridInplaceEditTest, TheGridMakesItsOwnEditor) {
  SelectColumn("NAME");
  Grid->SetEditorMode(true);
  ASSERT_NE(Grid->InplaceEditor(), nullptr);
  auto* Editor = dynamic_cast<TDBGridInplaceEdit*>(Grid->InplaceEditor());
  ASSERT_NE(Editor, nullptr);
  EXPECT_EQ(Editor->GetGrid(), Grid);
  EXPECT_EQ(Editor->GetColumn(), ColumnOfField(Grid, "NAME"));
}

TEST_F(GridInplaceEditTest, CheckBoxColumnNeverOpensTheTextEditor) {
  SelectColumn("NAME");
  // NAME shows that the grid does allow changes here, so the refusal below does not come from a
  // missing editing option.
  EXPECT_TRUE(Grid->CanEditModify());
  ColumnOfField(Grid, "ID")->SetCheckboxes(true);
  SelectColumn("ID");
  EXPECT_FALSE(Grid->CanEditModify());
}

TEST_F(GridInplaceEditTest, ModifyColumnNeedsEditingOption) {
  const Integer Name = ColumnOfField(Grid, "NAME")->Index();
  EXPECT_TRUE(Grid->CanEditModifyColumn(Name));
  // -1 and the column count are the nearest indexes outside the columns; both are refused rather
  // than failing.
  EXPECT_FALSE(Grid->CanEditModifyColumn(-1));
  EXPECT_FALSE(Grid->CanEditModifyColumn(Grid->Columns()->Count()));
  Grid->SetOptions(Grid->Options() - dgEditing);
  EXPECT_FALSE(Grid->CanEditModifyColumn(Name));
}

// The editor stays away from a rectangle only when the next key would clear
// it: dghClearSelection set and rectangles allowed.
TEST_F(GridInplaceEditTest, RectangleSelectionKeepsTheEditorHidden) {
  struct Case {
    bool ClearSelection;
    bool RectanglesAllowed;
    bool Shows;
  };
  const Case Cases[] = {{true, true, false}, {false, true, true}, {true, false, true}};
  SelectColumn("NAME");
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.ClearSelection << C.RectanglesAllowed);
    Grid->SetOptionsVx(C.ClearSelection ? Grid->OptionsVx() + dghClearSelection : Grid->OptionsVx() - dghClearSelection);
    Grid->SetAllowedSelections(C.RectanglesAllowed ? Grid->AllowedSelections() + gstRectangle
                                                   : Grid->AllowedSelections() - gstRectangle);
    // The rectangle of the previous case would otherwise still be selected and could hide the
    // editor before this case makes its own.
    Grid->Selection()->Clear();
    Grid->SetEditorMode(true);
    EXPECT_TRUE(Grid->CanEditShow());
    // Two calls on the same record span the columns from ID to NAME. The selection type is a
    // rectangle even in the third case, so the option limiting allowed selections does not stop a
    // selection made from code.
    Grid->Selection()->Rect()->Select(ColumnOfField(Grid, "ID")->Index(), DS->Bookmark(), false);
    Grid->Selection()->Rect()->Select(ColumnOfField(Grid, "NAME")->Index(), DS->Bookmark(), true);
    ASSERT_EQ(Grid->Selection()->SelectionType(), gstRectangle);
    EXPECT_EQ(Grid->CanEditShow(), C.Shows);
  }
}

TEST_F(GridInplaceEditTest, DeletePromptAsksOnlyWithConfirmDelete) {
  ScriptBoxes(IDOK);
  // Without the option the prompt agrees at once and no box appears, although an answer is
  // scripted.
  Grid->SetOptions(Grid->Options() - dgConfirmDelete);
  EXPECT_TRUE(Grid->DeletePrompt());
  EXPECT_TRUE(Boxes.empty());

  Grid->SetOptions(Grid->Options() + dgConfirmDelete);
  EXPECT_TRUE(Grid->DeletePrompt());
  ScriptBoxes(IDCANCEL);
  EXPECT_FALSE(Grid->DeletePrompt());
  // Just the cancelled prompt is counted: scripting IDCANCEL emptied the list that held the
  // earlier one.
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0], SDeleteRecordQuestion);
  // The mask keeps only the button set, so icon or default button flags do not affect the
  // comparison.
  EXPECT_EQ(Types[0] & MB_TYPEMASK, MB_OKCANCEL);
}

TEST_F(GridInplaceEditTest, DeletePromptQuestionFollowsTheBookmarkedRows) {
  Grid->SetOptions(Grid->Options() + dgConfirmDelete);
  struct Case {
    std::vector<Integer> Ids;
    const char* Question;
  };
  // No bookmarked row and one bookmarked row both ask the single-record question; two, here IDs 3
  // and 5, ask the one for several records.
  const Case Cases[] = {{{}, SDeleteRecordQuestion}, {{3}, SDeleteRecordQuestion},
                        {{3, 5}, SDeleteMultipleRecordsQuestion}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Ids.size());
    ScriptBoxes(IDOK);
    Boxes.clear();
    // Bookmarks carry over between cases, so without this the counts would add up.
    Grid->SelectedRows()->Clear();
    for (Integer Id : C.Ids) Grid->SelectedRows()->AppendItem(BookmarkOf(Id));
    EXPECT_TRUE(Grid->DeletePrompt());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], C.Question);
  }
}

TEST_F(GridInplaceEditTest, ValueFromPrevRecordDoesNothingOnTheFirstWindowRow) {
  SelectColumn("NAME");
  // Active record 0 is the top row of the link's window, with no row above it to copy from. The
  // call must then not even start an edit.
  ASSERT_EQ(Grid->DataLink()->ActiveRecord(), 0);
  Grid->SetValueFromPrevRecord();
  EXPECT_EQ(DS->State(), dsBrowse);
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "Name 1");
}

TEST_F(GridInplaceEditTest, ValueFromPrevRecordCopiesTheRowAbove) {
  SelectColumn("NAME");
  // Moving by 2 from the first record gives record number 3 but active record 2, as the latter
  // counts from 0. The row above is then "Name 2".
  DS->MoveBy(2);
  Pump();
  ASSERT_EQ(Grid->DataLink()->ActiveRecord(), 2);
  Grid->SetValueFromPrevRecord();
  // The data set did not move, and the editor holds the value above.
  EXPECT_EQ(DS->RecNo(), 3);
  ASSERT_NE(Grid->InplaceEditor(), nullptr);
  // The test never turns the editor mode on itself; copying the value does.
  EXPECT_TRUE(Grid->EditorMode());
  EXPECT_EQ(Grid->InplaceEditor()->Text(), "Name 2");
}

}  // namespace
}  // namespace vx::test
