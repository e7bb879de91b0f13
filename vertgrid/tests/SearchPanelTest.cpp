// The vertical grid's search panel: finding in the label and data cells in
// row order with wrapping, the matching settings and scopes, rows that are
// never found, a restart that finds nothing, search editor mode, the row filter, the options menu and
// the panel's settings.

#include <gtest/gtest.h>

#include <vector>

#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

// Rows: ID "7", NAME "abc", AMOUNT "2.5", NOTE "memo text"; the label
// column is grid column 0, the data column 1.
class SearchPanel : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    BindWithRows();
    Panel = Grid->SearchPanel();
    // Captions equal to the field names give the label column known texts: "a" then occurs in NAME
    // and AMOUNT, but not in ID or NOTE.
    for (Integer I = 0; I < Grid->Rows()->Count(); ++I)
      Grid->Rows()->Items(I)->RowLabel()->SetCaption(Grid->Rows()->Items(I)->FieldName());
  }

  // The found cell as grid column and grid row, or {-1, -1} when there is none.
  TPoint Found() { return Panel->FoundCell(); }

  TDBVertGridSearchPanelVx* Panel = nullptr;
};

TEST_F(SearchPanel, ANewPanelHasItsDefaults) {
  EXPECT_EQ(Panel->ShortCut(), 16454);
  EXPECT_FALSE(Panel->Enabled());
  EXPECT_TRUE(Panel->FilterEnabled());
  EXPECT_FALSE(Panel->FilterOnTyping());
  EXPECT_TRUE(Panel->PersistentShowing());
  EXPECT_EQ(Panel->SearchScopes(), (TDBVertGridSearchScopesVx{vgssLabelColumnVx, vgssDataColumnVx}));
  EXPECT_EQ(Panel->OptionsPopupMenuItems().Count(), 4);
  EXPECT_FALSE(Panel->Visible());
  EXPECT_EQ(Panel->Grid(), Grid);
  // The control already exists while the panel is disabled; it is merely not shown.
  ASSERT_NE(Grid->SearchPanelControl(), nullptr);
  EXPECT_EQ(Grid->SearchPanelControl()->Name(), "FSearchPanelControl");
  EXPECT_FALSE(Grid->SearchPanelControl()->Visible());
  EXPECT_EQ(Panel->CurrentFoundItemBackColor(), TColor(0x5796FD));
  EXPECT_EQ(Panel->NormalHighlightBackColor(), TColor(0x96FFFF));
  // The text colour of the current match follows the grid's font rather than being a fixed value.
  EXPECT_EQ(Panel->CurrentFoundItemFrontColor(), Grid->Font()->Color());
}

TEST_F(SearchPanel, FindsLabelThenDataCellThenLaterRowsAndWraps) {
  Panel->InterSetSearchingText("a");
  // Starts at the top row. ID and its value 7 hold no "a", so the NAME label is the first match.
  Panel->RestartFind(0);
  EXPECT_EQ(Found(), (TPoint{0, 1}));
  struct Step {
    bool Next;
    TPoint After;
  };
  // Three cells match: the NAME label, its value and the AMOUNT label. The steps share one found
  // cell and depend on their order, each starting where the one before it stopped.
  const Step Steps[] = {
      {true, {1, 1}},   // abc
      {true, {0, 2}},   // AMOUNT
      {true, {0, 1}},   // wraps to the first match
      {false, {0, 2}},  // back before the first match wraps to the last
      {false, {1, 1}},
  };
  for (const Step& S : Steps) {
    if (S.Next)
      Panel->FindNext();
    else
      Panel->FindPrev();
    EXPECT_EQ(Found(), S.After) << (S.Next ? "next" : "prev");
  }
}

TEST_F(SearchPanel, FindPrevWrapsToAMatchInTheLastDataCell) {
  // The only match is also the last cell of the grid, so going back from it has to pass through
  // all the other cells and return to it.
  Panel->InterSetSearchingText("text");
  Panel->RestartFind(0);
  ASSERT_EQ(Found(), (TPoint{1, 3}));
  Panel->FindPrev();
  EXPECT_EQ(Found(), (TPoint{1, 3}));
}

struct MatchCase {
  const char* Name;
  const char* Text;
  TDBVertGridSearchScopesVx Scopes;
  bool BeginsWith;
  bool WholeWords;
  bool CaseSensitive;
  // The expected cell as {column, row}, with {-1, -1} for no match.
  TPoint First;
};

class SearchMatching : public SearchPanel, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(SearchMatching, FirstMatchFromTheTop) {
  const MatchCase& C = GetParam();
  // All settings are in place before the text is set and the search restarted, so a case is never
  // searched with only part of its settings.
  Panel->SetSearchScopes(C.Scopes);
  Panel->SetCellBeginsWithMode(C.BeginsWith);
  Panel->SetWholeWords(C.WholeWords);
  Panel->SetCaseSensitive(C.CaseSensitive);
  Panel->InterSetSearchingText(C.Text);
  Panel->RestartFind(0);
  EXPECT_EQ(Found(), C.First);
}

const TDBVertGridSearchScopesVx Both{vgssLabelColumnVx, vgssDataColumnVx};
const TDBVertGridSearchScopesVx DataOnly{vgssDataColumnVx};
const TDBVertGridSearchScopesVx LabelOnly{vgssLabelColumnVx};

// "memo text" tells the modes apart: "text" is a whole word but not the start of the cell, "memo"
// is the start, and "ex" is neither. An empty text matches nothing rather than every cell. The
// names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchMatching,
    ::testing::Values(MatchCase{"BothScopes", "a", Both, false, false, false, {0, 1}},
                      MatchCase{"DataOnly", "a", DataOnly, false, false, false, {1, 1}},
                      MatchCase{"LabelOnlyMissesValues", "abc", LabelOnly, false, false, false, {-1, -1}},
                      MatchCase{"NoScopeFindsNothing", "a", TDBVertGridSearchScopesVx{}, false, false, false, {-1, -1}},
                      MatchCase{"BeginsWithMissesInnerText", "text", Both, true, false, false, {-1, -1}},
                      MatchCase{"BeginsWithFindsTheStart", "memo", Both, true, false, false, {1, 3}},
                      MatchCase{"WholeWordsFindsAWord", "text", Both, false, true, false, {1, 3}},
                      MatchCase{"WholeWordsMissesAPart", "ex", Both, false, true, false, {-1, -1}},
                      MatchCase{"CaseSensitiveMissesOtherCase", "Abc", Both, false, false, true, {-1, -1}},
                      MatchCase{"IgnoringCase", "ABC", Both, false, false, false, {1, 1}},
                      MatchCase{"EmptyTextFindsNothing", "", Both, false, false, false, {-1, -1}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(SearchPanel, HiddenRowsAndCategoryRowsAreNeverFound) {
  RowOf("NAME")->SetVisible(false);
  Pump();
  Panel->InterSetSearchingText("abc");
  Panel->RestartFind(0);
  EXPECT_EQ(Found(), (TPoint{-1, -1}));

  // Shown again so that, in the second half, only its absence from the flat list can keep NAME
  // from being found.
  RowOf("NAME")->SetVisible(true);
  // A category row, ID, a category row, AMOUNT, NOTE; NAME collapsed.
  Grid->FlatItems = {-1, 0, -1, 2, 3};
  Grid->CategoriesActive = true;
  Grid->LayoutChanged();
  Panel->InterSetSearchingText("a");
  Panel->RestartFind(0);
  // With NAME out of the list, the AMOUNT label is first. The result counts grid rows, so it is 3
  // although AMOUNT is field row 2.
  EXPECT_EQ(Found(), (TPoint{0, 3}));
}

TEST_F(SearchPanel, WithoutAnyMatchNoCellIsFound) {
  Panel->InterSetSearchingText("zzz");
  // No RestartFind comes first: both directions have to end by themselves when a full round brings
  // no match.
  Panel->FindNext();
  EXPECT_EQ(Found(), (TPoint{-1, -1}));
  Panel->FindPrev();
  EXPECT_EQ(Found(), (TPoint{-1, -1}));
}

TEST_F(SearchPanel, LeavingTheSearchAfterAFailedFindPrevKeepsTheRow) {
  Panel->SetEnabled(true);
  Grid->SetRow(1);
  Grid->SetSearchEditorMode(true);
  Panel->InterSetSearchingText("zzz");
  Panel->FindPrev();
  // The search ended without a found cell. Leaving normally moves to the found row, so {-1, -1}
  // must not be taken for a row here.
  Grid->SetSearchEditorMode(false);
  EXPECT_EQ(Grid->Row(), 1);
}

TEST_F(SearchPanel, SearchEditorModeStartsAtTheCurrentCellAndEndsOnTheFoundRow) {
  Panel->SetEnabled(true);
  EXPECT_TRUE(Panel->Visible()) << "a persistent panel shows when enabled";
  // The row is set before the mode is entered, because the search takes its starting cell from the
  // current one.
  Grid->SetRow(1);
  Grid->SetSearchEditorMode(true);
  EXPECT_TRUE(Panel->Active());
  EXPECT_EQ(Found(), (TPoint{Grid->Col(), 1}));
  EXPECT_EQ(Panel->FoundColumnIndex(), 1);
  Panel->InterSetSearchingText("memo");
  Panel->FindNext();
  ASSERT_EQ(Found(), (TPoint{1, 3}));
  // Leaving makes the found row the current one, so the grid goes from row 1 to row 3.
  Grid->SetSearchEditorMode(false);
  EXPECT_FALSE(Panel->Active());
  EXPECT_EQ(Grid->Row(), 3);
}

TEST_F(SearchPanel, EscapeInTheFindEditorLeavesTheSearchAndTheFilter) {
  // Without persistent showing, the panel is visible here while it holds a text, and is hidden
  // again at the end when the search is left and the text is empty.
  Panel->SetPersistentShowing(false);
  Panel->SetEnabled(true);
  Panel->SetSearchingText("abc");
  ASSERT_TRUE(Panel->Visible());
  Grid->SetSearchEditorMode(true);
  Panel->ApplySearchFilter();
  // Only the NAME row holds "abc", so one row is left. The count returning to 4 below shows that
  // leaving the search also removes the filter.
  ASSERT_EQ(Grid->VisibleFieldRowCount(), 1);
  // The shared panel empties its editor before it hands over.
  Grid->SearchPanelControl()->FindEditor()->SpecInternalSetText("");
  Grid->SearchPanelControl()->MasterControlCancelSearchEditorMode();
  EXPECT_FALSE(Grid->SearchEditorMode());
  EXPECT_EQ(Panel->SearchingText(), "");
  EXPECT_EQ(Panel->FilterText(), "");
  EXPECT_EQ(Grid->VisibleFieldRowCount(), 4);
  EXPECT_FALSE(Panel->Visible());
}

TEST_F(SearchPanel, TheFilterKeepsMatchingRowsWithThePanelsSettings) {
  Panel->SetEnabled(true);
  // Both settings matter to the result: with the data column in scope, or with matches inside a
  // text, NAME would be kept as well.
  Panel->SetSearchScopes(LabelOnly);
  Panel->SetCellBeginsWithMode(true);
  Panel->InterSetSearchingText("a");
  Panel->ApplySearchFilter();
  EXPECT_EQ(Panel->FilterText(), "a");
  EXPECT_TRUE(Panel->FilterActive());
  ASSERT_EQ(Grid->VisibleFieldRowCount(), 1);
  EXPECT_EQ(Grid->VisibleFieldRow(0), RowOf("AMOUNT"));
  Panel->CancelSearchFilter();
  EXPECT_FALSE(Panel->FilterActive());
  EXPECT_EQ(Grid->VisibleFieldRowCount(), 4);
}

TEST_F(SearchPanel, TheShortCutEntersSearchOnlyWhenEnabled) {
  struct Case {
    bool Enabled;
    TShortCut Key;
    bool Taken;
  };
  // The cases cover a disabled panel with the right key, an enabled one with another key, and the
  // only pair that is taken.
  for (const Case C : {Case{false, 16454, false}, Case{true, 16455, false}, Case{true, 16454, true}}) {
    SCOPED_TRACE(C.Key);
    Panel->SetEnabled(C.Enabled);
    EXPECT_EQ(Grid->EditorSearchShortCut(C.Key), C.Taken);
    EXPECT_EQ(Grid->SearchEditorMode(), C.Taken);
    // Ends the mode the last case entered, so that the next case or the teardown starts outside
    // the search.
    Grid->SetSearchEditorMode(false);
  }
}

TEST_F(SearchPanel, AssignCopiesThePublishedSettings) {
  // A panel without a grid can serve as the source. Its settings differ from a new panel's, such
  // as shortcut 16455 against 16454, so a value that was not copied would show.
  TDBVertGridSearchPanelVx Other(nullptr);
  Other.SetCaseSensitive(true);
  Other.SetWholeWords(true);
  Other.SetCellBeginsWithMode(true);
  Other.SetFilterEnabled(false);
  Other.SetShortCut(16455);
  Other.SetSearchScopes(DataOnly);
  Other.SetOptionsPopupMenuItems({vgsmuWholeWordsVx});
  Other.SetEnabled(true);
  Grid->SetSearchPanel(&Other);
  EXPECT_TRUE(Panel->CaseSensitive());
  EXPECT_TRUE(Panel->WholeWords());
  EXPECT_TRUE(Panel->CellBeginsWithMode());
  EXPECT_FALSE(Panel->FilterEnabled());
  EXPECT_EQ(Panel->ShortCut(), 16455);
  EXPECT_EQ(Panel->SearchScopes(), DataOnly);
  EXPECT_EQ(Panel->OptionsPopupMenuItems(), (TDBVertGridSearchPanelOptionsMenuItemsVx{vgsmuWholeWordsVx}));
  EXPECT_TRUE(Panel->Enabled());
  // Visibility is not set on the source by hand; it follows on the target from being enabled while
  // showing persistently.
  EXPECT_TRUE(Panel->Visible());
}

// Reads one level only; a submenu has to be passed in by itself, as is done with the scope item.
std::vector<String> Captions(TMenuItem* Root) {
  std::vector<String> R;
  for (Integer I = 0; I < Root->Count(); ++I) R.push_back(Root->Items(I)->Caption());
  return R;
}

TEST_F(SearchPanel, TheOptionsMenuOffersTheGridsItems) {
  TDBVertGridSearchPanelControlVx* C = Grid->SearchPanelControl();
  TPopupMenu* Menu = nullptr;
  // The menu is created by the call, which sets the null pointer passed in.
  C->BuildOptionsPopupMenu(Menu);
  ASSERT_NE(Menu, nullptr);
  EXPECT_EQ(Captions(Menu->Items()),
            (std::vector<String>{"Search Scope", "Case sensitive", "Whole words", "Begins with", "(Close)"}));
  TMenuItem* Scope = Menu->Items()->Items(0);
  EXPECT_EQ(Captions(Scope), (std::vector<String>{"Label Column", "Data Column"}));
  EXPECT_TRUE(Scope->Items(0)->Checked());
  EXPECT_TRUE(Scope->Items(1)->Checked());

  // Unticking both columns leaves no scope; ticking case sensitivity sets it.
  C->OptionsMenuItemClick(C->SearchInDataColumnMenuItem());
  C->OptionsMenuItemClick(C->SearchInLabelColumnMenuItem());
  EXPECT_TRUE(Panel->SearchScopes().Empty());
  // Items are addressed by their position in the caption list above: 1 is "Case sensitive" and 4
  // is the close item.
  C->OptionsMenuItemClick(Menu->Items()->Items(1));
  EXPECT_TRUE(Panel->CaseSensitive());
  C->OptionsMenuItemClick(Menu->Items()->Items(4));  // the close item changes nothing
  EXPECT_TRUE(Panel->SearchScopes().Empty());

  // Without offered items the scope item (empty) and the close item stay.
  Panel->SetOptionsPopupMenuItems({});
  // The second call gets the existing menu and must replace its items, not append to them: two
  // captions are expected, not seven.
  C->BuildOptionsPopupMenu(Menu);
  EXPECT_EQ(Captions(Menu->Items()), (std::vector<String>{"Search Scope", "(Close)"}));
  EXPECT_EQ(Menu->Items()->Items(0)->Count(), 0);
}

TEST_F(SearchPanel, AShownPanelTakesRoomAboveTheCells) {
  Grid->HandleNeeded();
  Panel->SetEnabled(true);
  Pump();
  TDBVertGridSearchPanelControlVx* C = Grid->SearchPanelControl();
  EXPECT_TRUE(C->Visible());
  EXPECT_GT(C->Height(), 0);
  // The panel's height becomes the top indent of the grid's outer area, which pushes the cells
  // down; disabling the panel gives the room back.
  EXPECT_EQ(Grid->OutBoundaryData()->TopIndent(), C->Height());
  Panel->SetEnabled(false);
  EXPECT_FALSE(C->Visible());
  EXPECT_EQ(Grid->OutBoundaryData()->TopIndent(), 0);
}

TEST_F(SearchPanel, APublishedGridWritesOnlyChangedPanelSettings) {
  // The form owns the grid and frees it, so the test doesn't delete it.
  auto* G = new TDBVertGridVx(Form);
  G->SetName("VG");
  // Writes the grid out anew on each call, so the text before and after the changes can be
  // compared.
  auto Written = [&] { return FormTextOf(G); };
  // With default settings, not one line for the panel is written.
  EXPECT_EQ(Written().find("SearchPanel."), String::npos);
  G->SearchPanel()->SetShortCut(16455);
  G->SearchPanel()->SetSearchScopes(DataOnly);
  const String Changed = Written();
  EXPECT_NE(Changed.find("SearchPanel.ShortCut = 16455"), String::npos) << Changed;
  EXPECT_NE(Changed.find("SearchPanel.SearchScopes = [vgssDataColumnVx]"), String::npos) << Changed;
}


using SearchRestart = VertGridFixture;

TEST_F(SearchRestart, ARestartWithoutAnyMatchFindsNothingAndLeavingKeepsTheRow) {
  BindWithRows();
  TDBVertGridSearchPanelVx* Panel = Grid->SearchPanel();
  Panel->SetEnabled(true);
  // Row 2 is neither the first nor the last row, so a jump to either end on leaving would be
  // noticed.
  Grid->SetRow(2);
  Grid->SetSearchEditorMode(true);
  Panel->InterSetSearchingText("zzz");
  Panel->RestartFind(0);
  EXPECT_EQ(Panel->FoundCell(), (TPoint{-1, -1}));
  Grid->SetSearchEditorMode(false);
  EXPECT_EQ(Grid->Row(), 2);
}

}  // namespace
}  // namespace vx::test
