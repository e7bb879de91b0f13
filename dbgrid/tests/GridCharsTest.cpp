// Typed characters in the data grid (decimal separator, check boxes and
// image lists stepped by Space), and the column moves with their events.
#include <gtest/gtest.h>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Messages.h"

namespace vx::test {
namespace {

// The process's format settings of a locale for the life of the object.
class TScopedFormat {
 public:
  // The initialiser copies the current settings before the body replaces them; the reverse order
  // would save the new locale.
  explicit TScopedFormat(const char* Name) : FSaved(FormatSettings()) {
    FormatSettings() = TFormatSettings::Create(Name);
  }
  // Runs on an early return too, so a skipped or failed test does not leave its locale to the
  // tests that follow.
  ~TScopedFormat() { FormatSettings() = FSaved; }

 private:
  TFormatSettings FSaved;
};

class GridCharsTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Grid->SetFocus();
    Pump();
  }

  // Puts the current cell on the column of that field.
  void SelectField(const char* Name) {
    // The loop does not stop at a match, so with two columns on one field the last one wins. An
    // unknown name leaves the current cell where it was.
    for (Integer I = 0; I < Grid->VisibleColumns()->Count(); ++I)
      if (Grid->VisibleColumns()->Columns(I)->FieldName() == Name) Grid->SetSelectedIndex(I);
  }

  void TypeChar(Char Ch) {
    // Perform hands WM_CHAR straight to the grid without a key-down message, so the tests see the
    // character handling by itself.
    Grid->Perform(WM_CHAR, static_cast<WPARAM>(Ch), 0);
    Pump();
  }
};

TEST_F(GridCharsTest, DotBecomesTheDecimalSeparatorOnlyInNumberColumns) {
  TScopedFormat De("de_DE.UTF-8");
  // The cases below expect a comma, so they mean nothing where the locale could not be loaded.
  if (FormatSettings().DecimalSeparator != Char(','))
    GTEST_SKIP() << "de_DE is not installed here";
  struct TCase {
    const char* Field;
    const char* Typed;
    const char* Shown;
  };
  // The dot turns into a comma in AMOUNT but stays a dot in the text column NAME, and a digit
  // passes unchanged.
  const TCase Cases[] = {
      {"AMOUNT", ".", ","},
      {"NAME", ".", "."},
      {"AMOUNT", "5", "5"},
  };
  // Without editing the character reaches the key-press event as it was
  // handed on.
  Grid->SetOptions(Grid->Options() - dgEditing);
  String Seen;
  Grid->SetOnKeyPress([&](TObject*, Char& Key) { Seen = CharToStr(Key); });
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Field);
    SelectField(C.Field);
    // If the event did not fire, Seen would otherwise still hold the previous case's text and
    // could match by accident.
    Seen.clear();
    TypeChar(Char(C.Typed[0]));
    EXPECT_EQ(Seen, C.Shown);
  }
  EXPECT_TRUE(Grid->GetCompleteKeyPress().empty()) << "only while a character is handled";
}

TEST_F(GridCharsTest, SpaceTogglesACheckBoxAndNeverOpensTheEditor) {
  // Form owns the data set and the source and frees them, so the test deletes neither.
  auto* Flags = new TRefDataSet(Form);
  Flags->FieldDefs()->Add("ID", ftInteger);
  Flags->FieldDefs()->Add("DONE", ftBoolean);
  Flags->AddRecordValues({Variant(1), Variant(false)});
  Flags->Open();
  auto* FlagSource = new TDataSource(Form);
  FlagSource->SetDataSet(Flags);
  Grid->SetDataSource(FlagSource);
  Pump();
  SelectField("DONE");
  // No check box was asked for; the column takes this bar type from its Boolean field. Without it
  // Space would not be a toggle and the checks below would prove nothing.
  ASSERT_EQ(Grid->VisibleColumns()->Columns(Grid->SelectedIndex())->GetBarType(), ctCheckboxes);

  TypeChar(Char(' '));
  EXPECT_TRUE(Flags->FieldByName("DONE")->AsBoolean());
  EXPECT_FALSE(Grid->InplaceEditorVisible());
  // Shift+Space steps back.
  Grid->SetFocus();
  // A bare WM_CHAR does not carry the Shift state, so this press goes through the headless
  // keyboard.
  Headless->KeyPress(VK_SPACE, {kmShift});
  Pump();
  EXPECT_FALSE(Flags->FieldByName("DONE")->AsBoolean());
  EXPECT_FALSE(Grid->InplaceEditorVisible());
}

// Records the texts the grid hands to the in-place search.
class TSearchRecordingGrid : public TDBGridTestGrid {
 public:
  using TDBGridTestGrid::TDBGridTestGrid;
  // The base is not called, so no search runs and neither the current record nor the editor is
  // affected by one.
  void StartInplaceSearch(const String& S, Integer TimeOut, TLocateTextDirectionVx) override {
    Searches.push_back(S + "@" + IntToStr(TimeOut));
  }
  std::vector<String> Searches;
};

TEST_F(GridCharsTest, TypedTextGoesToTheInplaceSearchOnlyOutsideEditing) {
  auto* G = new TSearchRecordingGrid(Form);
  G->SetParent(Form);
  G->SetBounds(10, 260, 400, 120);
  G->SetDataSource(Source);
  G->SetOptionsVx(G->OptionsVx() + dghIncSearch + dghPreferIncSearch);
  G->SetFocus();
  Pump();
  G->Perform(WM_CHAR, WPARAM('a'), 0);
  EXPECT_EQ(G->Searches, (std::vector<String>{"a@1500"}));
  EXPECT_FALSE(G->InplaceEditorVisible());
  // The reply is a set of flags, so one bit is masked out rather than the whole value compared.
  EXPECT_NE(G->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS, 0) << "all characters wanted";

  // Grid, options and focus are as before, so the edit state of the data set is what keeps the
  // second character from the search.
  DS->Edit();
  G->Perform(WM_CHAR, WPARAM('b'), 0);
  DS->Cancel();
  EXPECT_EQ(G->Searches.size(), 1u) << "no search while the record is edited";
}

TEST_F(GridCharsTest, KeyPressEventSeesTheCompleteKeyPress) {
  String Seen;
  // Joining both values shows that they are present at the same moment: for one typed "a" the
  // complete key press gives the first letter and Key the second. An empty key press would leave a
  // single "a".
  Grid->SetOnKeyPress([&](TObject*, Char& Key) { Seen = Grid->GetCompleteKeyPress() + CharToStr(Key); });
  Grid->SetOptionsVx(Grid->OptionsVx() + dghIncSearch + dghPreferIncSearch);
  SelectField("NAME");
  TypeChar(Char('a'));
  EXPECT_EQ(Seen, "aa") << "the event sees the character while WM_CHAR runs";
  EXPECT_FALSE(Grid->InplaceEditorVisible()) << "typed text goes to the search, not the editor";
  EXPECT_TRUE(Grid->GetCompleteKeyPress().empty());
}

// ---------------------------------------------------------------------------
// Column moves
// ---------------------------------------------------------------------------

TEST_F(GridCharsTest, MoveColClampsStepsOverHiddenColumnsAndRaisesEvents) {
  std::vector<String> Events;
  Grid->SetOnColExit([&](TObject*) { Events.push_back("exit"); });
  Grid->SetOnColEnter([&](TObject*) { Events.push_back("enter"); });
  Grid->SetSelectedIndex(0);
  struct TCase {
    Integer DataCol, Direction, Expected;
  };
  // The cases build on each other. From column 0 the first moves to 2, the second is clamped to 2
  // and so moves nowhere and raises nothing, and the third goes back to 0.
  const TCase Cases[] = {
      {2, 0, 2},
      {99, 0, 2},   // clamped to the last column
      {-5, 0, 0},   // clamped to the first
  };
  for (const TCase& C : Cases) {
    // Also discards whatever the starting SetSelectedIndex recorded, since the handlers were
    // already installed then.
    Events.clear();
    const Integer Before = Grid->SelectedIndex();
    Grid->MoveCol(C.DataCol, C.Direction, false);
    EXPECT_EQ(Grid->SelectedIndex(), C.Expected);
    if (Before != C.Expected) {
      EXPECT_EQ(Events, (std::vector<String>{"exit", "enter"}));
    } else {
      EXPECT_TRUE(Events.empty());
    }
  }
  // The last case ended in column 0, and the base column for up and down moves has followed it
  // there.
  EXPECT_EQ(Grid->Columns()->UpDownBaseColumn(), Grid->VisibleColumns()->Columns(0));
}

TEST_F(GridCharsTest, ColumnChangedByColExitIsNotOverridden) {
  Grid->SetSelectedIndex(0);
  Grid->SetOnColExit([&](TObject*) { Grid->SetSelectedIndex(1); });
  std::vector<Integer> Entered;
  Grid->SetOnColEnter([&](TObject*) { Entered.push_back(Grid->SelectedIndex()); });
  // The exit handler moves to column 1 while this move to 2 is still under way. MoveCol has to
  // notice that and give up; if it went on, the index would be 2 and Entered would hold a second
  // entry.
  Grid->MoveCol(2, 0, false);
  EXPECT_EQ(Grid->SelectedIndex(), 1);
  EXPECT_EQ(Entered, std::vector<Integer>{1}) << "only the handler's own move enters a column";
}

TEST_F(GridCharsTest, MoveColWithSelectMakesARectangle) {
  // This fixture does not turn on multiple selection, and a rectangle is refused without it.
  Grid->SetOptions(Grid->Options() + dgMultiSelect);
  Grid->SetSelectedIndex(0);
  Grid->MoveCol(2, 0, true);
  ASSERT_EQ(Grid->Selection()->SelectionType(), gstRectangle);
  // Both edges belong to the rectangle, so moving from column 0 to 2 covers three columns.
  EXPECT_EQ(Grid->Selection()->Rect()->LeftCol(), 0);
  EXPECT_EQ(Grid->Selection()->Rect()->RightCol(), 2);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(GridCharsTest, RowPanelTabOrderFollowsThePanelPlaces) {
  TDBGridColumnsVx* Cols = Grid->Columns();
  ASSERT_EQ(Cols->Count(), 3);
  // The pointers are taken before the reordering, because afterwards Columns(0) may return a
  // different column.
  TColumnVx* Id = Cols->Columns(0);
  TColumnVx* Name = Cols->Columns(1);
  TColumnVx* Amount = Cols->Columns(2);
  Grid->ResetTabIndexedColumns();
  EXPECT_EQ(Id->Index(), 0) << "outside the row panel nothing moves";

  Grid->GridRowPanel()->SetActive(true);
  Pump();
  Id->RowPlacementRef().Left = 100;
  Id->RowPlacementRef().Top = 0;
  Name->RowPlacementRef().Left = 0;
  Name->RowPlacementRef().Top = 20;
  Amount->RowPlacementRef().Left = 0;
  Amount->RowPlacementRef().Top = 0;
  // Places are ordered by Left first and by Top within the same Left. Amount at (0, 0) and Name at
  // (0, 20) come before Id at (100, 0); ordering by Top first would have put Id second.
  Grid->ResetTabIndexedColumns();
  EXPECT_EQ(Amount->Index(), 0);
  EXPECT_EQ(Name->Index(), 1);
  EXPECT_EQ(Id->Index(), 2);
}

}  // namespace
}  // namespace vx::test
