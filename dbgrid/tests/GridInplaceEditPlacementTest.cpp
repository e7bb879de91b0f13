// The data grid's cell editor beyond its rules: what it is filled with,
// when the editor mode follows the options, where it sits beside the
// detail sign, its own search keys and the mark of a missing required value.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "memtable/tests/SortMarkTestSupport.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Input.h"

namespace vx::test {
namespace {

// Checks the data grid's cell editor against a grid with editing turned on and the focus set. The
// tests run on a grid subclass whose two search entry points only record their arguments, so a key
// press leaves a line in a list instead of starting a search. The fixture swaps that grid in for
// the base fixture's own. A test then changes options, columns or record state, pumps messages
// where the grid has to catch up, and reads back text, rectangles, visibility or painted pixels.
class TEditorKeysGrid : public TDBGridTestGrid {
 public:
  using TDBGridTestGrid::TDBGridTestGrid;
  // The base method is not called, so no dialog opens and the key press returns to the test.
  void ExecuteFindDialog(const String& Text, const String& FieldName, bool) override {
    Calls.push_back("find '" + Text + "' '" + FieldName + "'");
  }
  // Any direction but ltdAllVx is recorded as " other". An empty text with a timeout of -1 in all
  // directions becomes "search '' -1 all".
  void StartInplaceSearch(const String& S, Integer TimeOut, TLocateTextDirectionVx Direction) override {
    Calls.push_back("search '" + S + "' " + IntToStr(TimeOut) + (Direction == ltdAllVx ? " all" : " other"));
  }
  std::vector<String> Calls;
};

class GridInplaceEditPlacementTest : public DBGridFixture {
 protected:
  // Tests work through G, because only its type has the recorded Calls.
  void SetUp() override {
    DBGridFixture::SetUp();
    G = ReplaceGrid<TEditorKeysGrid>();
    G->SetOptions(G->Options() + dgEditing);
    Pump();
    G->SetFocus();
    Pump();
  }
  Integer DataColOf(const char* Name) { return ColumnOfField(G, Name)->Index(); }
  // Raw columns count the indicator column, data columns do not: with dgIndicator set, data column
  // 1 is raw column 2. The option is read on each call.
  Integer RawColOf(const char* Name) { return DataColOf(Name) + (G->Options().Contains(dgIndicator) ? 1 : 0); }

  TEditorKeysGrid* G = nullptr;
};

// GetEditText and GetEditMask take a raw column, GetColField and GetFieldValue a data column;
// mixing them up would read the neighbouring column.
TEST_F(GridInplaceEditPlacementTest, TextMaskAndFieldComeFromTheDataColumn) {
  const Integer Name = RawColOf("NAME");
  const Integer NameData = DataColOf("NAME");
  EXPECT_EQ(G->GetEditText(Name, G->Row()), "Name 1");
  DS->FieldByName("NAME")->SetEditMask(">LL");
  EXPECT_EQ(G->GetEditMask(Name, G->Row()), ">LL");
  EXPECT_EQ(G->GetColField(NameData), DS->FieldByName("NAME"));
  EXPECT_EQ(G->GetFieldValue(DataColOf("AMOUNT")), DS->FieldByName("AMOUNT")->DisplayText());
  // The nearest invalid index on either side: one before the first column and one past the last.
  for (Integer Outside : {-1, G->VisibleColumns()->Count()}) {
    SCOPED_TRACE(Outside);
    EXPECT_EQ(G->GetColField(Outside), nullptr);
    EXPECT_EQ(G->GetFieldValue(Outside), "");
  }
  // Closing comes last because the checks above need active data. Both column indexes were taken
  // beforehand.
  DS->Close();
  EXPECT_EQ(G->GetEditText(Name, G->Row()), "") << "nothing without active data";
  EXPECT_EQ(G->GetColField(NameData), nullptr);
}

// The whole event list is compared, so a doubled event or an enter before the exit fails too.
TEST_F(GridInplaceEditPlacementTest, SettingTheSelectedIndexIsAColumnMove) {
  std::vector<String> Events;
  G->SetOnColExit([&](TObject*) { Events.push_back("exit"); });
  G->SetOnColEnter([&](TObject*) { Events.push_back("enter"); });
  G->SetSelectedIndex(2);
  EXPECT_EQ(G->SelectedIndex(), 2);
  EXPECT_EQ(Events, (std::vector<String>{"exit", "enter"}));
  G->SetSelectedIndex(99);
  EXPECT_EQ(G->SelectedIndex(), G->VisibleColumns()->Count() - 1) << "kept inside the columns";
}

TEST_F(GridInplaceEditPlacementTest, EditorModeFollowsAlwaysShowEditor) {
  G->SetSelectedIndex(DataColOf("NAME"));
  G->SetOptions(G->Options() + dgAlwaysShowEditor);
  G->UpdateEditorMode();
  Pump();
  EXPECT_TRUE(G->InplaceEditorVisible());
  // Dropping the option must end the editor mode itself, not just hide the editor window, hence
  // the two checks below.
  G->SetOptions(G->Options() - dgAlwaysShowEditor);
  G->UpdateEditorMode();
  Pump();
  EXPECT_FALSE(G->InplaceEditorVisible());
  EXPECT_FALSE(G->EditorMode());
}

TEST_F(GridInplaceEditPlacementTest, TheFirstColumnsEditorLeavesRoomForTheDetailSign) {
  // Raw columns: 1 is the first data column, the one whose width is changed below as Columns(0).
  const Integer First = 1, Second = 2;
  const TRect Plain = G->CellEditRect(First, G->Row());
  const TRect PlainSecond = G->CellEditRect(Second, G->Row());
  G->RowDetailPanel()->SetActive(true);
  Pump();
  // The sign takes 18 pixels times the scale factor, so 27 at a factor of 1.5. Only the left edge
  // moves by it; the right edge stays, which makes the editor narrower.
  const Integer Sign = static_cast<Integer>(Round(G->ScaleFactor() * 18));
  const TRect WithSign = G->CellEditRect(First, G->Row());
  EXPECT_EQ(WithSign.Left, Plain.Left + Sign);
  EXPECT_EQ(WithSign.Right, Plain.Right);
  EXPECT_EQ(G->CellEditRect(Second, G->Row()), PlainSecond) << "only the first column has the sign";
  // A column no wider than the sign keeps its rectangle.
  G->VisibleColumns()->Columns(0)->SetWidth(Sign);
  Pump();
  const TRect Narrow = G->CellEditRect(First, G->Row());
  // Plain was measured at the old width, so the narrow rectangle is compared with a new one taken
  // after the panel is switched off.
  G->RowDetailPanel()->SetActive(false);
  Pump();
  EXPECT_EQ(Narrow, G->CellEditRect(First, G->Row()));
}

TEST_F(GridInplaceEditPlacementTest, CtrlFInTheEditorSearchesOrFinds) {
  // The first case sets both options and expects only the search, so incremental search takes
  // precedence over the find dialog.
  const struct {
    const char* Name;
    bool IncSearch, DialogFind;
    std::vector<String> Calls;
  } Cases[] = {
      {"incremental search", true, true, {"search '' -1 all"}},
      {"find dialog only", false, true, {"find 'Name 1' ''"}},
      {"neither", false, false, {}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Both options are set or removed explicitly in each pass, since the same grid carries them
    // over from the previous case.
    G->SetOptionsVx(C.IncSearch ? G->OptionsVx() + dghIncSearch : G->OptionsVx() - dghIncSearch);
    G->SetOptionsVx(C.DialogFind ? G->OptionsVx() + dghDialogFind : G->OptionsVx() - dghDialogFind);
    G->SetSelectedIndex(DataColOf("NAME"));
    G->SetEditorMode(true);
    // With everything selected, the selection and the cell text are the same "Name 1" that the
    // find case expects.
    G->InplaceEditor()->SelectAll();
    Pump();
    ASSERT_TRUE(G->InplaceEditorVisible());
    // Only calls caused by the key press may count; the last case expects none at all.
    G->Calls.clear();
    Headless->KeyPress('F', {kmCtrl});
    Pump();
    EXPECT_EQ(G->Calls, C.Calls);
  }
}

TEST_F(GridInplaceEditPlacementTest, AMissingRequiredValueIsMarkedUnderTheEditor) {
  TColumnVx* Column = ColumnOfField(G, "NAME");
  Column->SetHighlightRequired(true);
  DS->FieldByName("NAME")->SetRequired(true);
  G->SetSelectedIndex(Column->Index());
  G->SetEditorMode(true);
  Pump();
  auto* Editor = dynamic_cast<TDBGridInplaceEdit*>(G->InplaceEditor());
  ASSERT_NE(Editor, nullptr);
  // EventSays matters only where UseEvent is true. The last two cases show the event overruling
  // the grid's own answer in both directions.
  const struct {
    const char* Name;
    bool Insert, EventSays, UseEvent, Marked;
  } Cases[] = {
      {"inserting, value missing", true, false, false, true},
      {"browsing", false, false, false, false},
      {"the event refuses", true, false, true, false},
      {"the event insists while browsing", false, true, true, true},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The record state carries over between cases: a browsing case first cancels the insert left
    // by the one before it.
    if (C.Insert)
      DS->Insert();
    else if (DS->State() == dsInsert)
      DS->Cancel();
    // The empty event in the other branch removes a handler set by an earlier case.
    Column->SetOnCheckDrawRequiredState(
        C.UseEvent ? TColumnCheckDrawRequiredStateEventVx([&C](TObject*, const String&, bool& Draw) { Draw = C.EventSays; })
                   : TColumnCheckDrawRequiredStateEventVx());
    // A fresh white bitmap for each case keeps red pixels of an earlier one out of the count.
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetSize(Editor->ClientWidth(), Editor->ClientHeight());
    Bitmap->Canvas()->Brush()->SetColor(clWhite);
    Bitmap->Canvas()->FillRect(TRect(0, 0, Bitmap->Width(), Bitmap->Height()));
    Editor->PaintRequiredState(Bitmap->Canvas());
    Integer Red = 0;
    // Rows count from 0, so a bitmap 17 pixels high has its lowest row at 16.
    const Integer Bottom = Bitmap->Height() - 1;
    for (Integer X = 0; X < Bitmap->Width(); ++X)
      if (Bitmap->Canvas()->Pixels(X, Bottom) == clRed) ++Red;
    EXPECT_EQ(Red > 0, C.Marked);
    if (C.Marked) {
      // One pixel in the middle of the row above is enough to catch a mark thicker than one row.
      EXPECT_NE(Bitmap->Canvas()->Pixels(Bitmap->Width() / 2, Bottom - 1), clRed) << "only the lowest row";
    }
  }
  // Acts only when the last case in the table inserts.
  if (DS->State() == dsInsert) DS->Cancel();
}

TEST_F(GridInplaceEditPlacementTest, CancelEditingWithoutGroupingCancelsTheRecord) {
  DS->Insert();
  ASSERT_EQ(DS->State(), dsInsert);
  G->CancelEditing();
  EXPECT_EQ(DS->State(), dsBrowse);
  EXPECT_EQ(DS->RecordCount(), RecordTotal);
}

// The row panel places the editor itself; an editor that may no longer
// show is hidden there too, not left over a cell it does not edit.
TEST_F(GridInplaceEditPlacementTest, InTheRowPanelARefusedEditorIsHidden) {
  G->GridRowPanel()->SetActive(true);
  Pump();
  ASSERT_TRUE(G->RowPanelActive());
  const Integer Name = DataColOf("NAME");
  G->SetSelectedIndex(Name);
  EXPECT_EQ(G->InRowPanelCol(), Name);
  G->SetEditorMode(true);
  Pump();
  ASSERT_TRUE(G->InplaceEditorVisible());
  EXPECT_EQ(G->InplaceColInRowPanel(), Name);
  // The selected column together with dghClearSelection must make CanEditShow refuse. That is
  // asserted before UpdateEdit, as otherwise the editor would have no reason to hide.
  G->Selection()->Rows()->SetCurrentRowSelected(true);
  G->SetOptions(G->Options() + dgMultiSelect);
  G->SetOptionsVx(G->OptionsVx() + dghClearSelection);
  G->Selection()->Columns()->Select(G->VisibleColumns()->Columns(0), false);
  ASSERT_FALSE(G->CanEditShow());
  G->UpdateEdit();
  EXPECT_FALSE(G->InplaceEditorVisible());
  // -1 means that no column of the row panel holds the editor.
  EXPECT_EQ(G->InplaceColInRowPanel(), -1);
}

}  // namespace
}  // namespace vx::test
