// The data grid's search panel: settings and their stored rules, the
// search state (text, searching column, found column), activation and
// visibility by location, the find operations' arguments, the cell test,
// the search filter hooked into the data set, and the panel window's find
// editor and buttons.

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/tests/FormTextTestSupport.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Windows.h"
#include "toolctrls/GridToolCtrlsVx.h"

namespace vx::test {
namespace {

// One call of the grid's text location as the center received it.
struct TLocateCall {
  // FieldName is empty when the find names no single field. Options holds the set as plain bits,
  // so a test can compare it with a number, and HasCheck tells only whether a cell test was handed
  // over.
  String FieldName;
  String Text;
  UInt64 Options = 0;
  TLocateTextDirectionVx Direction = ltdAllVx;
  TLocateTextMatchingVx Matching = ltmAnyPartVx;
  TLocateTextTreeFindRangeVx Range = lttInCurrentNodeVx;
  Integer TimeOut = -1;
  bool HasCheck = false;
};

// A center that records the text locations instead of searching.
class TRecordingCenter : public TDBGridVxCenter {
 public:
  // Stores the arguments, the check and the cursor before it may throw, so a failing call is still
  // recorded. It reports a hit without moving the data set, which keeps the find operations apart
  // from any real search.
  bool LocateText(TCustomDBGridVx*, const String& FieldName, const String& Text, TLocateTextOptionsVx Options,
                  TLocateTextDirectionVx Direction, TLocateTextMatchingVx Matching,
                  TLocateTextTreeFindRangeVx TreeFindRange, Integer TimeLimit,
                  const TLocateTextCheckValueEventVx& CheckValueEvent) override {
    Calls.push_back({FieldName, Text, Options.ToBits(), Direction, Matching, TreeFindRange, TimeLimit,
                     static_cast<bool>(CheckValueEvent)});
    LastCheck = CheckValueEvent;
    CursorDuringSearch = Screen()->Cursor();
    if (Raise) throw Exception("search failed");
    return true;
  }
  std::vector<TLocateCall> Calls;
  TCursor CursorDuringSearch = crDefault;
  bool Raise = false;
  TLocateTextCheckValueEventVx LastCheck;
};

// Works on a data set whose records carry the names "Name 1" to "Name 100", which is where the
// expected record counts come from. Tests read the panel's state directly, or put a recording
// center into the grid to see what a find operation asks for.
class SearchPanelTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    // The columns are built explicitly, since the tests address them by index through Col.
    Grid->Columns()->RebuildColumns();
    Panel = Grid->SearchPanel();
  }
  void TearDown() override {
    // The grid lets go of the center first, because the center is deleted only after the base
    // fixture is torn down. A test that deletes the grid sets Grid to null, and then there is
    // nothing to detach.
    if (Center && Grid) Grid->SetCenter(nullptr);
    DBGridFixture::TearDown();
    delete Center;
  }
  // The fixture owns the center and deletes it in TearDown. It holds a single pointer, so call
  // this once per test.
  TRecordingCenter* UseRecordingCenter() {
    Center = new TRecordingCenter();
    Grid->SetCenter(Center);
    return Center;
  }
  TColumnVx* Col(Integer I) { return Grid->Columns()->Columns(I); }

  TDBGridSearchPanelVx* Panel = nullptr;
  TRecordingCenter* Center = nullptr;
};

TEST_F(SearchPanelTest, DefaultsAndTheCtrlFShortCutAreNotWritten) {
  // The Ctrl flag is 16384 and 'F' is 70, which gives 16454. Ctrl with 'G', one higher, gives the
  // 16455 expected in the form text below.
  EXPECT_EQ(Panel->ShortCut(), 16454);
  EXPECT_EQ(Panel->Name(), "SearchPanel");
  EXPECT_TRUE(Panel->ComponentStyle().Contains(csSubComponent));
  EXPECT_FALSE(IsStoredProp(Panel, "ShortCut"));
  String Text = FormTextOf(Panel);
  // The text of an untouched panel must leave these properties out. Once the shortcut differs from
  // its default, it counts as stored and is written.
  EXPECT_EQ(Text.find("ShortCut"), String::npos) << Text;
  EXPECT_EQ(Text.find("SearchScope"), String::npos) << Text;
  EXPECT_EQ(Text.find("PersistentShowing"), String::npos) << Text;
  Panel->SetShortCut(ShortCut('G', TShiftState{ssCtrl}));
  EXPECT_TRUE(IsStoredProp(Panel, "ShortCut"));
  Text = FormTextOf(Panel);
  EXPECT_NE(Text.find("ShortCut = 16455"), String::npos) << Text;
}

TEST_F(SearchPanelTest, LocateOptionSetsKeepTheirBitValues) {
  // Each option is checked alone first, because the sums below and in the find tests rest on these
  // values.
  const std::pair<TLocateTextOptionVx, UInt64> Bits[] = {
      {ltoCaseInsensitiveVx, 1}, {ltoAllFieldsVx, 2},    {ltoMatchFormatVx, 4},
      {ltoIgnoteCurrentPosVx, 8}, {ltoStopOnEscapeVx, 16}, {ltoInsideSelectionVx, 32},
      {ltoRestartAfterLastHitVx, 64}, {ltoWholeWordsVx, 128}, {ltoStopKeyMessageVx, 256}};
  for (const auto& [Option, Bit] : Bits) EXPECT_EQ(TLocateTextOptionsVx{Option}.ToBits(), Bit) << Option;
  // 347 is 1 + 2 + 8 + 16 + 64 + 256: case-insensitive, all fields, ignoring the current position,
  // stopping on Escape, restarting after the last hit and stopping on a key message.
  EXPECT_EQ(Panel->ScopeLocateOptions().ToBits(), 347u);
  Panel->SetSearchScope(gssCurrentColumnVx);
  // The current-column scope drops the all-fields option, worth 2, and changes nothing else.
  EXPECT_EQ(Panel->ScopeLocateOptions().ToBits(), 345u);
}

// Runs each find operation once against the recording center and compares the whole request.
// SearchingText is the panel's stored text and Text the one expected in the call. They differ in
// the "try" cases, where the argument is searched and not the stored text.
TEST_F(SearchPanelTest, FindOperationsHandTheGridTheirOptionsDirectionMatchingAndTimeOut) {
  TRecordingCenter* C = UseRecordingCenter();
  struct Case {
    const char* Name;
    bool WholeWords, BeginsWith;
    TDBGridSearchPanelScopeVx Scope;
    const char* SearchingText;
    std::function<void(TDBGridSearchPanelVx*)> Run;
    const char* Text;
    UInt64 Options;
    TLocateTextDirectionVx Direction;
    TLocateTextMatchingVx Matching;
    Integer TimeOut;
  };
  // The option numbers build on the scope's 347 or 345. 475 is 347 with the whole-words bit, 128,
  // added. An empty text is matched against the whole cell, even with the begins-with setting on,
  // as in "try empty". The 250 given to RestartFind must come back as the time-out, while the
  // other operations pass 0.
  const Case Cases[] = {
      {"try", false, false, gssEntireGridVx, "", [](auto* P) { P->TryFindText("ab"); }, "ab", 347, ltdAllVx,
       ltmAnyPartVx, 0},
      {"try begins whole", true, true, gssEntireGridVx, "", [](auto* P) { P->TryFindText("ab"); }, "ab", 475,
       ltdAllVx, ltmFromBegingVx, 0},
      {"try empty", false, true, gssCurrentColumnVx, "", [](auto* P) { P->TryFindText(""); }, "", 345, ltdAllVx,
       ltmWholeVx, 0},
      {"next", true, true, gssEntireGridVx, "cd", [](auto* P) { P->FindNext(); }, "cd", 475, ltdDownVx,
       ltmAnyPartVx, 0},
      {"next empty", false, false, gssEntireGridVx, "", [](auto* P) { P->FindNext(); }, "", 347, ltdDownVx,
       ltmWholeVx, 0},
      {"prev", true, false, gssCurrentColumnVx, "cd", [](auto* P) { P->FindPrev(); }, "cd", 345, ltdUpVx,
       ltmAnyPartVx, 0},
      {"restart", true, true, gssEntireGridVx, "cd", [](auto* P) { P->RestartFind(250); }, "cd", 347, ltdAllVx,
       ltmAnyPartVx, 250},
  };
  for (const Case& K : Cases) {
    // Emptied for each case, so that the size check below proves one request per operation.
    C->Calls.clear();
    Panel->SetWholeWords(K.WholeWords);
    Panel->SetCellBeginsWithMode(K.BeginsWith);
    Panel->SetSearchScope(K.Scope);
    Panel->InterSetSearchingText(K.SearchingText);
    K.Run(Panel);
    // Ends the test when no call was recorded, because the next line reads the first element.
    ASSERT_EQ(C->Calls.size(), 1u) << K.Name;
    const TLocateCall& Call = C->Calls[0];
    EXPECT_EQ(Call.FieldName, "") << K.Name;
    EXPECT_EQ(Call.Text, K.Text) << K.Name;
    EXPECT_EQ(Call.Options, K.Options) << K.Name;
    EXPECT_EQ(Call.Direction, K.Direction) << K.Name;
    EXPECT_EQ(Call.Matching, K.Matching) << K.Name;
    EXPECT_EQ(Call.Range, lttInAllNodesVx) << K.Name;
    EXPECT_EQ(Call.TimeOut, K.TimeOut) << K.Name;
    EXPECT_TRUE(Call.HasCheck) << K.Name;
  }
  // The check handed over is the grid's cell test.
  Panel->SetSearchScope(gssEntireGridVx);
  // The last case left whole words and begins-with on. "ame 1" lies inside "Name 1" but neither
  // starts the cell nor stands as a whole word, so it is accepted only with both settings off.
  Panel->SetWholeWords(false);
  Panel->SetCellBeginsWithMode(false);
  DS->First();
  bool Accept = false;
  C->LastCheck(Col(1), Accept, "ame 1");
  EXPECT_TRUE(Accept);
  C->LastCheck(Col(1), Accept, "zzz");
  EXPECT_FALSE(Accept);
}

TEST_F(SearchPanelTest, TheSearchRunsUnderTheHourglassWhichGoesAlsoOnFailure) {
  TRecordingCenter* C = UseRecordingCenter();
  // A cursor other than the default shows that the earlier cursor comes back, and not merely that
  // the cursor is reset.
  Screen()->SetCursor(crIBeam);
  Panel->TryFindText("x");
  EXPECT_EQ(C->CursorDuringSearch, crHourGlass);
  EXPECT_EQ(Screen()->Cursor(), crIBeam);
  C->Raise = true;
  // The exception must reach the caller, and the cursor must be restored on that path too.
  EXPECT_THROW(Panel->TryFindText("x"), Exception);
  EXPECT_EQ(Screen()->Cursor(), crIBeam);
  // The screen object is shared by the tests, so its cursor is put back for the next one.
  Screen()->SetCursor(crDefault);
}

TEST_F(SearchPanelTest, CellTextTestHonoursCaseWholeWordsAndBeginsWith) {
  struct Case {
    const char* Text;
    const char* Search;
    bool CaseSensitive, WholeWords, BeginsWith, Accept;
  };
  // Case counts only when CaseSensitive is set. "wor" fails as a whole word because "ld" follows
  // it, and "world" fails begins-with because it is the second word. An empty search text fits
  // only an empty cell.
  const Case Cases[] = {
      {"Hello World", "world", false, false, false, true},
      {"Hello World", "world", true, false, false, false},
      {"Hello World", "World", true, false, false, true},
      {"Hello World", "wor", false, true, false, false},
      {"Hello World", "world", false, true, false, true},
      {"Hello World", "World", true, true, false, true},
      {"Hello World", "hello", false, false, true, true},
      {"Hello World", "world", false, false, true, false},
      {"Hello World", "hello", false, true, true, true},
      {"", "x", false, false, false, false},
      {"", "", false, false, false, true},
      {"abc", "", false, false, false, false},
  };
  for (const Case& K : Cases) {
    Panel->SetCaseSensitive(K.CaseSensitive);
    Panel->SetWholeWords(K.WholeWords);
    Panel->SetCellBeginsWithMode(K.BeginsWith);
    // Starts as the opposite of the expected answer, so a test that never writes Accept fails in
    // every case.
    bool Accept = !K.Accept;
    Grid->CheckCellHitSearchPanelText(K.Text, Accept, K.Search);
    EXPECT_EQ(Accept, K.Accept) << K.Text << " / " << K.Search << K.CaseSensitive << K.WholeWords << K.BeginsWith;
  }
}

// Here an empty text accepts the cell, unlike the bare text test, which refuses "abc" for an empty
// search. The scope is then checked by asking about column 1, first with column 0 selected and
// then with column 1.
TEST_F(SearchPanelTest, CellTestAcceptsEveryCellForAnEmptyTextAndOnlyTheSearchedColumnInItsScope) {
  DS->First();
  bool Accept = false;
  Grid->CheckCellHitSearchPanelData(Col(1), Accept, "");
  EXPECT_TRUE(Accept);
  Panel->SetSearchScope(gssCurrentColumnVx);
  Grid->SetSelectedIndex(0);
  Grid->CheckCellHitSearchPanelData(Col(1), Accept, "Name");
  EXPECT_FALSE(Accept);
  Grid->SetSelectedIndex(1);
  Grid->CheckCellHitSearchPanelData(Col(1), Accept, "Name");
  EXPECT_TRUE(Accept);
}

TEST_F(SearchPanelTest, CurrentColumnScopeFindsTheSelectedColumnBehindAHiddenOne) {
  DS->First();
  // With column 0 hidden, selected index 0 means the first visible column, which is Col(1).
  // Looking that index up among all columns would yield the hidden one and refuse the right cell.
  Col(0)->SetVisible(false);
  Grid->SetSelectedIndex(0);
  ASSERT_EQ(Grid->VisibleColumns()->Columns(0), Col(1));
  Panel->SetSearchScope(gssCurrentColumnVx);
  bool Accept = false;
  Grid->CheckCellHitSearchPanelData(Col(1), Accept, "Name");
  EXPECT_TRUE(Accept);
  Grid->CheckCellHitSearchPanelData(Col(2), Accept, "1");
  EXPECT_FALSE(Accept);
}

TEST_F(SearchPanelTest, AnAssignedCellHitEventDecidesAlone) {
  Integer Calls = 0;
  // The handler refuses a cell that the default test would accept for an empty text, so a false
  // result can come only from the handler. The single call shows that it is not asked twice.
  Panel->SetOnCheckCellHitSearch([&](TCustomDBGridVx* G, TColumnVx* Column, bool& Accept) {
    EXPECT_EQ(G, Grid);
    EXPECT_EQ(Column, Col(0));
    ++Calls;
    Accept = false;
  });
  bool Accept = true;
  Grid->CheckCellHitSearchPanelData(Col(0), Accept, "");
  EXPECT_FALSE(Accept);
  EXPECT_EQ(Calls, 1);
}

TEST_F(SearchPanelTest, SearchingColumnFollowsTheSelectionUntilACurrentColumnSearchFixesIt) {
  Grid->SetSelectedIndex(2);
  EXPECT_EQ(Panel->SearchingColumnIndex(), 2);
  // With the scope left at the entire grid, a search text does not hold the column: the index
  // still moves with the selection.
  Panel->SetSearchingText("x");
  Grid->SetSelectedIndex(1);
  EXPECT_EQ(Panel->SearchingColumnIndex(), 1);

  Panel->SetSearchingText("");
  Panel->SetSearchScope(gssCurrentColumnVx);
  // Setting a text under the current-column scope fixes the column selected at that moment, here
  // 1. Selecting column 0 does not change it until the text is emptied.
  Panel->SetSearchingText("y");
  Grid->SetSelectedIndex(0);
  EXPECT_EQ(Panel->SearchingColumnIndex(), 1);
  Panel->SetSearchingText("");
  EXPECT_EQ(Panel->SearchingColumnIndex(), 0);
}

TEST_F(SearchPanelTest, FoundColumnMovesTheSelectionOrScrollsWithRowSelect) {
  Grid->SetSelectedIndex(0);
  Panel->SetFoundColumnIndex(2);
  EXPECT_EQ(Grid->SelectedIndex(), 2);
  EXPECT_EQ(Panel->FoundColumnIndex(), 2);
  TDBGridOptions O = Grid->Options();
  O.Include(dgRowSelect);
  Grid->SetOptions(O);
  // Read after the option is set, so a change made by switching row select on is not mistaken for
  // one made by the found column.
  const Integer Before = Grid->SelectedIndex();
  Panel->SetFoundColumnIndex(1);
  EXPECT_EQ(Grid->SelectedIndex(), Before);
  EXPECT_EQ(Panel->FoundColumnIndex(), 1);
}

TEST_F(SearchPanelTest, EnabledDecidesVisibilityWithPersistentShowingAndTheText) {
  struct Case {
    bool Persistent;
    const char* Text;
    bool VisibleWhenEnabled;
  };
  const Case Cases[] = {{true, "", true}, {true, "abc", true}, {false, "abc", true}, {false, "", false}};
  for (const Case& K : Cases) {
    // Disabling first gives every case a hidden panel to start from, so the visibility checked
    // afterwards is decided by SetEnabled(true) with the other two settings already in place.
    Panel->SetEnabled(false);
    Panel->SetPersistentShowing(K.Persistent);
    Panel->SetSearchingText(K.Text);
    EXPECT_FALSE(Panel->Visible()) << K.Persistent << K.Text;
    Panel->SetEnabled(true);
    EXPECT_EQ(Panel->Visible(), K.VisibleWhenEnabled) << K.Persistent << K.Text;
    Panel->SetEnabled(false);
    EXPECT_FALSE(Panel->Visible()) << K.Persistent << K.Text;
    Panel->SetSearchingText("");
  }
}

// An enabled panel that nobody is using stays only for a reason: persistent showing or a text.
// With "abc" it survives the switch, with an empty text it goes, and turning persistent showing on
// again brings it back without a new SetEnabled call.
TEST_F(SearchPanelTest, TurningPersistentShowingOffHidesAnIdlePanelWithoutAText) {
  struct Case {
    const char* Text;
    bool VisibleAfter;
  };
  const Case Cases[] = {{"", false}, {"abc", true}};
  for (const Case& K : Cases) {
    Panel->SetPersistentShowing(true);
    Panel->SetEnabled(true);
    Panel->SetSearchingText(K.Text);
    ASSERT_TRUE(Panel->Visible()) << K.Text;
    Panel->SetPersistentShowing(false);
    EXPECT_EQ(Panel->Visible(), K.VisibleAfter) << K.Text;
    Panel->SetPersistentShowing(true);
    EXPECT_TRUE(Panel->Visible()) << K.Text;
    Panel->SetSearchingText("");
  }
}

TEST_F(SearchPanelTest, NonPersistentPanelHidesOnDeactivationOnlyWithoutAText) {
  // For the in-cell location, activity follows the grid's search-panel mode, so the test needs no
  // find editor with the focus.
  Panel->SetLocation(splCellInplaceVx);
  Panel->SetEnabled(true);
  Panel->SetPersistentShowing(false);
  EXPECT_FALSE(Panel->Visible());
  for (const char* Text : {"", "abc"}) {
    Grid->SetSearchPanelMode(true);
    EXPECT_TRUE(Panel->Active()) << Text;
    EXPECT_TRUE(Panel->InternalGetActive()) << Text;
    EXPECT_TRUE(Panel->Visible()) << Text;
    Panel->SetSearchingText(Text);
    Grid->SetSearchPanelMode(false);
    EXPECT_FALSE(Panel->Active()) << Text;
    // A text keeps the panel visible after the mode ends: "abc" leaves it shown, and an empty text
    // hides it.
    EXPECT_EQ(Panel->Visible(), *Text != 0) << Text;
    Panel->SetSearchingText("");
    // The "abc" pass leaves the panel showing, so it is hidden by hand and no pass hands its
    // visibility to the next.
    Panel->SetVisible(false);
  }
}

TEST_F(SearchPanelTest, PanelAboveTheTitlesIsActiveWhileItsEditorHasTheFocus) {
  Panel->SetEnabled(true);
  Panel->SetPersistentShowing(false);
  // The grid takes the focus first, so that the move into the find editor and back to the grid can
  // both be observed.
  Grid->SetFocus();
  Grid->SetSearchPanelMode(true);
  TSearchPanelTextEditVx* E = Grid->SearchPanelControl()->FindEditor();
  EXPECT_TRUE(Panel->Visible());
  EXPECT_TRUE(E->Focused());
  EXPECT_TRUE(Panel->InternalGetActive());
  EXPECT_TRUE(Panel->Active());
  // Entering the mode starts the found column at the selected one.
  EXPECT_EQ(Panel->FoundColumnIndex(), Grid->SelectedIndex());
  Grid->SetSearchPanelMode(false);
  EXPECT_TRUE(Grid->Focused());
  EXPECT_FALSE(Panel->InternalGetActive());
  EXPECT_FALSE(Panel->Visible());
}

TEST_F(SearchPanelTest, InCellSearchHidesTheEditorThatTheGridAlwaysShows) {
  // Overrides the grid's own decision so that the cell editor may open whatever state the fixture
  // is in. The test then depends only on what the search mode does to an open editor.
  struct TEditingGrid : TDBGridTestGrid {
    using TDBGridTestGrid::TDBGridTestGrid;
    bool CanEditorMode() override { return true; }
  };
  auto* G = new TEditingGrid(Form);
  G->SetParent(Form);
  G->SetBounds(10, 10, 300, 200);
  G->SetDataSource(Source);
  TDBGridOptions O = G->Options();
  O.Include(dgEditing);
  O.Include(dgAlwaysShowEditor);
  G->SetOptions(O);
  G->SetFocus();
  G->ShowEditor();
  ASSERT_TRUE(G->EditorMode());
  G->SearchPanel()->SetLocation(splCellInplaceVx);
  G->SetSearchPanelMode(true);
  EXPECT_TRUE(G->GetSearchPanelInplaceMode());
  // The in-cell search hides the editor even though dgAlwaysShowEditor is set. Leaving the mode
  // must bring it back without another ShowEditor call, as the last check shows.
  EXPECT_FALSE(G->EditorMode());
  G->SetSearchPanelMode(false);
  EXPECT_TRUE(G->EditorMode());
  delete G;
}

// Outside the grid, activating the panel sets only the panel's own flag: the grid does not enter
// its search mode and the built-in window stays hidden.
TEST_F(SearchPanelTest, ExternalPanelKeepsItsOwnActiveFlagAndNeverShows) {
  Panel->SetLocation(splExternal);
  Panel->SetActive(true);
  EXPECT_TRUE(Panel->Active());
  EXPECT_FALSE(Grid->SearchPanelMode());
  EXPECT_FALSE(Grid->SearchPanelControl()->Visible());
  Panel->SetActive(false);
  EXPECT_FALSE(Panel->Active());
}

// Follows the panel's height into the grid's top indent and its width along the scroll bar, then
// through a resize, a move to an external location and back.
TEST_F(SearchPanelTest, PanelAboveTheTitlesTakesItsHeightFromTheGrid) {
  Panel->SetEnabled(true);
  ASSERT_TRUE(Panel->Visible());
  TDBGridSearchPanelControlVx* C = Grid->SearchPanelControl();
  EXPECT_TRUE(C->Visible());
  EXPECT_EQ(C->Parent(), Grid);
  EXPECT_EQ(C->Top(), 0);
  // The vertical scroll bar runs from the top: the panel leaves its column free.
  auto BarWidth = [&] {
    // Read anew at each call, because the bar may change with the grid's size. A missing or hidden
    // bar takes no width.
    TGridScrollBarPanelControlVx* V = Grid->VertScrollBarPanelControl();
    return V && V->Visible() ? V->Width() : 0;
  };
  // Without a visible bar the width checks would not show that the panel leaves room for it.
  ASSERT_GT(BarWidth(), 0);
  EXPECT_EQ(C->Width(), Grid->ClientWidth() - BarWidth());
  {
    TScrollBar* Bar = Grid->VertScrollBarPanelControl()->ScrollBar();
    const TRect Up = Bar->ArrowRect(false);
    // Asks the window system which window lies just inside the arrow. A panel reaching over the
    // bar would be returned in its place.
    EXPECT_EQ(WindowFromPoint(Bar->ClientToScreen(TPoint(Up.Left + 2, Up.Top + 2))), Bar->Handle())
        << "the bar's first arrow is not covered";
  }
  EXPECT_EQ(C->Height(), C->CalcAutoHeight());
  EXPECT_EQ(Panel->InGridVertCaptureSize(), C->Height());
  EXPECT_EQ(Grid->OutBoundaryData()->TopIndent(), C->Height());
  Grid->SetBounds(Grid->Left(), Grid->Top(), Grid->Width() - 50, Grid->Height());
  EXPECT_EQ(C->Width(), Grid->ClientWidth() - BarWidth());
  Panel->SetLocation(splExternal);
  EXPECT_FALSE(C->Visible());
  // Leaving the grid empties the window's width and gives the captured height back, so the top
  // indent falls to 0.
  EXPECT_EQ(C->Width(), 0);
  EXPECT_EQ(Panel->InGridVertCaptureSize(), 0);
  EXPECT_EQ(Grid->OutBoundaryData()->TopIndent(), 0);
  // A hidden panel stays empty when the grid shrinks.
  Grid->SetBounds(Grid->Left(), Grid->Top(), Grid->Width() - 50, Grid->Height());
  // A window of width 0 that shrank along with the grid by 50 would end at -50.
  EXPECT_GE(C->Width(), 0);
  Panel->SetLocation(splGridTopVx);
  EXPECT_EQ(C->Width(), Grid->ClientWidth() - BarWidth());
}

// Moves the panel window between two parents. Its host, its editor's mini height and the grid's
// top indent have to change together in both directions.
TEST_F(SearchPanelTest, PanelInTheScrollBarsExtraPanelIsHostedByTheNavigator) {
  TDBGridVxScrollBarPanelControl* Horz = Grid->DBGridHorzScrollBarPanelControl();
  ASSERT_NE(Horz, nullptr);
  TDBGridVxNavigatorPanel* Navigator = Horz->ExtraPanel();
  ASSERT_NE(Navigator, nullptr);
  TDBGridSearchPanelControlVx* C = Grid->SearchPanelControl();
  Panel->SetEnabled(true);
  Panel->SetLocation(splHorzScrollBarExtraPanelVx);
  EXPECT_EQ(Navigator->SearchPanelControl(), C);
  EXPECT_EQ(C->Parent(), Navigator);
  EXPECT_TRUE(C->Visible());
  EXPECT_TRUE(C->FindEditor()->MiniHeight());
  // Inside the navigator the panel takes no height from the grid, so neither the captured size nor
  // the top indent counts it.
  EXPECT_EQ(Panel->InGridVertCaptureSize(), 0);
  EXPECT_EQ(Grid->OutBoundaryData()->TopIndent(), 0);
  Panel->SetLocation(splGridTopVx);
  // The navigator must drop its reference when the window returns to the grid, or it would go on
  // treating the window as its own.
  EXPECT_EQ(Navigator->SearchPanelControl(), nullptr);
  EXPECT_EQ(C->Parent(), Grid);
  EXPECT_FALSE(C->FindEditor()->MiniHeight());
  EXPECT_EQ(Grid->OutBoundaryData()->TopIndent(), C->Height());
  // Hosted again, the panel goes with the grid without the navigator holding on to it.
  Panel->SetLocation(splHorzScrollBarExtraPanelVx);
  delete Grid;
  // Cleared so that TearDown does not touch the deleted grid.
  Grid = nullptr;
}

TEST_F(SearchPanelTest, GroupingPanelAddsItsHeightBelowTheSearchPanel) {
  Panel->SetEnabled(true);
  // The indent with the search panel alone serves as the baseline: the grouping panel starts
  // exactly there, and hiding it must lead back to the same value.
  const Integer SearchHeight = Grid->OutBoundaryData()->TopIndent();
  Grid->DataGrouping()->SetGroupPanelVisible(true);
  EXPECT_EQ(Grid->DataGrouping()->Top(), SearchHeight);
  EXPECT_GT(Grid->OutBoundaryData()->TopIndent(), SearchHeight);
  Grid->DataGrouping()->SetGroupPanelVisible(false);
  EXPECT_EQ(Grid->OutBoundaryData()->TopIndent(), SearchHeight);
}

TEST_F(SearchPanelTest, SearchTextReachesTheFindEditorAndItsEmptyState) {
  TSearchPanelTextEditVx* E = Grid->SearchPanelControl()->FindEditor();
  EXPECT_TRUE(E->IsEmptyState());
  Panel->SetSearchingText("Name 7");
  EXPECT_EQ(E->Text(), "Name 7");
  EXPECT_FALSE(E->IsEmptyState());
  // A text set from code is not an edit by the user, so the editor does not count as modified.
  EXPECT_FALSE(E->Modified());
  Panel->SetSearchingText("");
  EXPECT_TRUE(E->IsEmptyState());
  Panel->SetLocation(splExternal);
  Panel->SetSearchingText("abc");
  // An external panel keeps its text to itself, and the built-in editor stays empty.
  EXPECT_EQ(E->Text(), "");
}

TEST_F(SearchPanelTest, LeavingTheFindEditorShowsThePromptOnlyWithoutAText) {
  Panel->SetEnabled(true);
  TSearchPanelTextEditVx* E = Grid->SearchPanelControl()->FindEditor();
  for (const char* Text : {"", "abc"}) {
    E->SetFocus();
    ASSERT_TRUE(E->Focused());
    // The editor has the window colour while focused and gives it up on leaving, with or without a
    // text. The prompt state, in contrast, depends on the text alone.
    EXPECT_EQ(E->Color(), clWindow);
    E->SetText(Text);
    Grid->SetFocus();
    EXPECT_EQ(E->IsEmptyState(), *Text == 0) << Text;
    EXPECT_NE(E->Color(), clWindow) << Text;
  }
}

TEST_F(SearchPanelTest, MRUListIsTheFindEditorsList) {
  TMRUListVx* L = Panel->MRUList();
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L, Grid->SearchPanelControl()->FindEditor()->MRUList());
  TMRUListVx Other(nullptr);
  Other.Add("one");
  Other.SetLimit(5);
  // L was fetched before this assignment and still shows the new item and limit, so the values are
  // copied into the editor's own list. Other is a local object and is gone when the test ends.
  Panel->SetMRUList(&Other);
  EXPECT_EQ(L->Items()->Count(), 1);
  EXPECT_EQ(L->Limit(), 5);
}

TEST_F(SearchPanelTest, HighlightColours) {
  EXPECT_EQ(Panel->NormalHighlightBackColor(), TColor(RGB(255, 255, 150)));
  EXPECT_EQ(Panel->CurrentFoundItemBackColor(), TColor(RGB(253, 150, 87)));
  // Red is in the lowest byte: 253 + 150 * 256 + 87 * 65536 = 5740285.
  EXPECT_EQ(Panel->CurrentFoundItemBackColor(), TColor(5740285));
}

TEST_F(SearchPanelTest, SearchFilterKeepsTheMatchingRecordsAndPutsTheDataSetBack) {
  Integer OwnCalls = 0;
  // The limit matters to the count: "Name 100" also contains "Name 1", and only this handler keeps
  // record 100 out, leaving 11 and not 12.
  DS->SetOnFilterRecord([&](TDataSet* D, bool& Accept) {
    ++OwnCalls;
    Accept = D->FieldByName("ID")->AsInteger() <= 50;
  });
  Panel->InterSetSearchingText("Name 1");
  Panel->ApplySearchFilter();
  EXPECT_TRUE(Panel->DataSetFilterEventNeeded());
  EXPECT_TRUE(DS->Filtered());
  // 1, 10..19 pass the panel's text; the data set's own handler keeps <= 50.
  EXPECT_EQ(DS->RecordCount(), 11);
  // Shows that the data set's handler is still called while the search filter is on.
  EXPECT_GT(OwnCalls, 0);

  Grid->SetSearchFilter("Name 5");
  EXPECT_EQ(DS->RecordCount(), 2);  // 5 and 50

  Panel->CancelSearchFilter();
  EXPECT_FALSE(Panel->DataSetFilterEventNeeded());
  // Filtering was off before the search, so cancelling turns it off again and all 100 records
  // return. The handler is still assigned, and switching Filtered on by hand brings its 50 records
  // back.
  EXPECT_FALSE(DS->Filtered());
  EXPECT_EQ(DS->RecordCount(), 100);
  ASSERT_TRUE(static_cast<bool>(DS->OnFilterRecord()));
  DS->SetFiltered(true);
  EXPECT_EQ(DS->RecordCount(), 50);
}

TEST_F(SearchPanelTest, AFilteringPassLongerThanASecondShowsTheHourglassUntilItEnds) {
  struct Case {
    UInt64 MsPerRecord;
    bool Hourglass;
  };
  // The pass reads the records the grid buffers and, for the scroll bar's
  // record count and the layout, the whole filtered data set several times
  // (over a thousand reads here): a pass without time shows no hourglass.
  const Case Cases[] = {{0, false}, {200, true}};
  for (const Case& K : Cases) {
    std::vector<TCursor> Seen;
    DS->SetOnFilterRecord([&](TDataSet*, bool&) {
      // Time passes only on the headless clock, so a slow pass costs the test no real waiting.
      // Accept is left as it came in, because this handler is there only to take time and note the
      // cursor.
      Headless->AdvanceClock(K.MsPerRecord);
      Seen.push_back(Screen()->Cursor());
    });
    Screen()->SetCursor(crIBeam);
    Grid->SetSearchFilter("Name");
    // At 200 ms a record, five reads make exactly one second and the sixth goes past it. Fewer
    // calls could not show the change.
    ASSERT_GE(Seen.size(), 6u);
    // The last read is the one that counts, since the early reads of a slow pass still come before
    // the limit.
    EXPECT_EQ(Seen.back() == crHourGlass, K.Hourglass) << K.MsPerRecord;
    EXPECT_EQ(Screen()->Cursor(), crIBeam) << K.MsPerRecord;
    Grid->ClearSearchFilter();
    // The handler refers to Seen, which ends with this iteration, so it is removed before the next
    // filtering.
    DS->SetOnFilterRecord(nullptr);
  }
  Screen()->SetCursor(crDefault);
}

TEST_F(SearchPanelTest, AColumnSelectionLimitsTheSearchFilterToItsColumns) {
  // Column 0 holds no "Name" text, so a filter limited to it keeps nothing. Once the selection is
  // cleared, the same text matches all 100 records through the name column.
  Grid->Selection()->Columns()->Select(Col(0), false);
  ASSERT_EQ(Grid->Selection()->SelectionType(), gstColumns);
  Grid->SetSearchFilter("Name");
  EXPECT_EQ(DS->RecordCount(), 0);
  Grid->ClearSearchFilter();
  Grid->Selection()->Clear();
  Grid->SetSearchFilter("Name");
  EXPECT_EQ(DS->RecordCount(), 100);
  Grid->ClearSearchFilter();
}

TEST_F(SearchPanelTest, ADataSetTheGridNoLongerShowsIsNotSearchedByIt) {
  Grid->SetSearchFilter("Name 3");
  ASSERT_EQ(DS->RecordCount(), 11);
  Grid->SetDataSource(nullptr);
  // Switching the filter off and on starts a fresh pass. All 100 records must come through, since
  // a grid detached from the data set no longer has a say in it.
  DS->SetFiltered(false);
  DS->SetFiltered(true);
  EXPECT_EQ(DS->RecordCount(), 100);
}

TEST_F(SearchPanelTest, AFreedDataSetIsLetGoOfAndAFreedGridPutsTheHandlerBack) {
  Grid->SetSearchFilter("Name 3");
  EXPECT_TRUE(DS->Filtered());
  // The grid goes while its search filter is in force, so its destruction has to restore both the
  // Filtered state and the empty handler.
  delete Grid;
  Grid = nullptr;
  EXPECT_FALSE(DS->Filtered());
  EXPECT_FALSE(static_cast<bool>(DS->OnFilterRecord()));

  TDBGridTestGrid* G = MakeGrid();
  G->SetSearchFilter("Name 3");
  // The second half reverses the order and the data set goes first. ClearSearchFilter and the
  // grid's destructor then run with a search still set, and must not reach for the freed data set.
  Source->SetDataSet(nullptr);
  delete DS;
  // Cleared so that the fixture keeps no pointer to the freed data set.
  DS = nullptr;
  G->ClearSearchFilter();
  delete G;
}

// The application's own record filter: even IDs only.
void KeepEvenIds(TDataSet* DataSet, bool& Accept) { Accept = DataSet->FieldByName("ID")->AsInteger() % 2 == 0; }

// Here Filtered was already on before the search, so it must still be on afterwards, unlike in the
// test where it began switched off. "Name 3" alone matches 3 and 30 to 39, and the even IDs among
// them number five.
TEST_F(SearchPanelTest, TheDataSetsOwnFilterStaysInForceUnderTheSearchFilter) {
  DS->SetOnFilterRecord(KeepEvenIds);
  DS->SetFiltered(true);
  ASSERT_EQ(DS->RecordCount(), 50);
  Grid->SetSearchFilter("Name 3");
  EXPECT_EQ(DS->RecordCount(), 5) << "30, 32, 34, 36 and 38";
  Grid->ClearSearchFilter();
  EXPECT_EQ(DS->RecordCount(), 50);
  EXPECT_TRUE(DS->Filtered());
}

// Both grids and the application filter one data set at once. One grid stops by clearing its
// filter and the other by being deleted, in both orders, and what remains must always be the
// filters still in force.
TEST_F(SearchPanelTest, TwoGridsOnOneDataSetStopInEitherOrder) {
  struct TCase {
    bool FirstStopsFirst;
    Integer AfterFirstStop;
  };
  // The first grid searches "Name 3", the second "Name 36".
  const TCase Cases[] = {{true, 1}, {false, 5}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.FirstStopsFirst);
    DS->SetOnFilterRecord(KeepEvenIds);
    DS->SetFiltered(true);
    TDBGridTestGrid* Second = MakeGrid(true, TRect(10, 260, 410, 380));
    Grid->SetSearchFilter("Name 3");
    Second->SetSearchFilter("Name 36");
    EXPECT_EQ(DS->RecordCount(), 1);
    (C.FirstStopsFirst ? Grid : Second)->ClearSearchFilter();
    // When the first grid stops, "Name 36" still leaves one record. When the second stops, "Name
    // 3" with even IDs leaves 30, 32, 34, 36 and 38.
    EXPECT_EQ(DS->RecordCount(), C.AfterFirstStop);
    delete (C.FirstStopsFirst ? Second : Grid);
    // When the second grid stops first, the deleted one is Grid. The survivor takes its place, so
    // the next pass and TearDown work with a live grid.
    if (!C.FirstStopsFirst) Grid = Second;
    EXPECT_EQ(DS->RecordCount(), 50) << "the data set's own filter is back";
    // With filtering off, First reaches record 1, which the even-ID filter would have skipped. The
    // handler is then called directly and must be the application's own, since it refuses that
    // record.
    DS->SetFiltered(false);
    bool Accept = true;
    ASSERT_TRUE(static_cast<bool>(DS->OnFilterRecord()));
    DS->First();
    DS->OnFilterRecord()(DS, Accept);
    EXPECT_FALSE(Accept) << "record 1 is odd";
  }
}

// ---------------------------------------------------------------------------
// The panel window

TEST_F(SearchPanelTest, TypingSetsTheSearchTextFiltersOnTypingAndRestartsTheFind) {
  // The recording center counts the finds that typing starts, without moving the current record.
  TRecordingCenter* C = UseRecordingCenter();
  Panel->SetEnabled(true);
  Panel->SetFilterOnTyping(true);
  Integer Changes = 0;
  Panel->SetOnSearchEditChange([&](TCustomDBGridVx* G, TDBGridSearchPanelTextEditVx* Edit) {
    EXPECT_EQ(G, Grid);
    EXPECT_EQ(Edit, Grid->SearchPanelControl()->GridFindEditor());
    ++Changes;
  });
  TSearchPanelTextEditVx* E = Grid->SearchPanelControl()->FindEditor();
  // Setting the editor's text takes the path of typing: the panel's text, the change event, the
  // filter and the find all follow from this one call.
  E->SetText("Name 9");
  EXPECT_EQ(Panel->SearchingText(), "Name 9");
  EXPECT_EQ(Changes, 1);
  EXPECT_TRUE(DS->Filtered());
  EXPECT_EQ(DS->RecordCount(), 11);  // 9 and 90..99
  EXPECT_TRUE(E->TextAppliedAsFilter());
  ASSERT_EQ(C->Calls.size(), 1u);
  EXPECT_EQ(C->Calls[0].Direction, ltdAllVx);
  EXPECT_EQ(C->Calls[0].TimeOut, 0);
  E->SetText("");
  EXPECT_EQ(Panel->SearchingText(), "");
  EXPECT_FALSE(DS->Filtered());
  // Emptying the text removes the filter but starts no find, so the count stays at one.
  EXPECT_EQ(C->Calls.size(), 1u);

  // Without filtering on typing a change clears the applied state.
  Panel->SetFilterOnTyping(false);
  E->SetText("Name 8");
  EXPECT_FALSE(DS->Filtered());
  EXPECT_FALSE(E->TextAppliedAsFilter());
  // The find restarts on typing even when the filter does not follow, which makes this the second
  // call.
  EXPECT_EQ(C->Calls.size(), 2u);
}

TEST_F(SearchPanelTest, CancellingTheEditorModeClearsTextModifiedAndFilterStates) {
  TDBGridSearchPanelControlVx* C = Grid->SearchPanelControl();
  TSearchPanelTextEditVx* E = C->FindEditor();
  Panel->SetEnabled(true);
  E->SetText("Name 4");
  EXPECT_EQ(Panel->SearchingText(), "Name 4");
  C->ApplySearchFilter();
  EXPECT_TRUE(E->TextAppliedAsFilter());
  EXPECT_TRUE(DS->Filtered());
  // One cancel has to undo every trace of the search: the editor's text and flags, the panel's
  // text, the data set's filter and the grid's mode.
  Panel->CancelSearchPanelMode();
  EXPECT_EQ(E->Text(), "");
  EXPECT_FALSE(E->Modified());
  EXPECT_FALSE(E->TextAppliedAsFilter());
  EXPECT_EQ(Panel->SearchingText(), "");
  EXPECT_FALSE(DS->Filtered());
  EXPECT_FALSE(Grid->SearchPanelMode());
}

TEST_F(SearchPanelTest, ButtonsFollowTheFilterSettingTheOptionsAndTheText) {
  Panel->SetEnabled(true);
  TDBGridSearchPanelControlVx* C = Grid->SearchPanelControl();
  TNavFindButtonVx* Filter = C->FindButtons(gnfbCancelSearchFilterVx);
  TNavFindButtonVx* Options = C->FindButtons(gnfbOptionsVx);
  EXPECT_TRUE(Filter->Visible());
  EXPECT_TRUE(Options->Visible());
  Panel->SetFilterEnabled(false);
  EXPECT_FALSE(Filter->Visible());
  EXPECT_EQ(Filter->Width(), 0);
  // An options menu with no items leaves its button nothing to offer, so the button disappears as
  // the filter button did.
  Panel->SetOptionsPopupMenuItems({});
  EXPECT_FALSE(Options->Visible());
  EXPECT_EQ(Options->Width(), 0);
  C->FindEditor()->SetText("abc");
  EXPECT_TRUE(C->FindButtons(gnfbFindNextVx)->Visible());
  EXPECT_TRUE(C->FindButtons(gnfbFindPrevVx)->Enabled());
  C->FindEditor()->SetText("");
  // Without a text the two find buttons react differently: the next button is checked for being
  // hidden, the previous one for being disabled.
  EXPECT_FALSE(C->FindButtons(gnfbFindNextVx)->Visible());
  EXPECT_FALSE(C->FindButtons(gnfbFindPrevVx)->Enabled());
  // A text is needed again before the layout is measured, because the next button is hidden
  // without one.
  C->FindEditor()->SetText("abc");
  // Buttons are laid out from the right edge; the editor fills the rest.
  TNavFindButtonVx* Prev = C->FindButtons(gnfbFindPrevVx);
  // The row ends 3 pixels from the right edge with the previous button last, the next button
  // directly to its left. The editor starts 3 pixels from the left.
  EXPECT_EQ(Prev->Left() + Prev->Width(), C->ClientWidth() - 3);
  EXPECT_EQ(C->FindButtons(gnfbFindNextVx)->Left() + C->ButtonWidth(), Prev->Left());
  EXPECT_EQ(C->FindEditor()->Left(), 3);
}

TEST_F(SearchPanelTest, BasePanelHooksRaiseTheirFixedTexts) {
  // The base control is made without a grid behind it, so each call reaches the base class's own
  // hook.
  TSearchPanelControlVx Base(Form);
  struct Case {
    const char* Text;
    std::function<void()> Call;
  };
  // The texts are compared to the last character, including a full stop in some and a trailing
  // space in others. Several name a different method from the one called: FindNext reports
  // MasterControlFindNext.
  const Case Cases[] = {
      {"Method TSearchPanelControlVx.CancelSearchFilterEnable is not implemented.",
       [&] { Base.CancelSearchFilterEnable(); }},
      {"Method TSearchPanelControlVx.MasterControlFindNext is not implemented.", [&] { Base.FindNext(); }},
      {"Method TSearchPanelControlVx.MasterControlCancelSearchEditorMode is not implemented.",
       [&] { Base.CancelSearchEditorMode(); }},
      {"Method TSearchPanelControlVx.FilterEnabled is not implemented ", [&] { Base.FilterEnabled(); }},
      {"Method TSearchPanelControlVx.FilterOnTyping is not implemented ", [&] { Base.FilterOnTyping(); }},
  };
  for (const Case& K : Cases) {
    // Caught by hand, since the message has to be compared as well. The failure line is reached
    // only when the hook returns normally.
    try {
      K.Call();
      ADD_FAILURE() << "no exception for " << K.Text;
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), K.Text);
    }
  }
  // These two hooks do not raise: the base class answers with no info box width and no options
  // button.
  EXPECT_EQ(Base.CalcSearchInfoBoxWidth(), 0);
  EXPECT_FALSE(Base.IsOptionsButtonVisible());
}

}  // namespace
}  // namespace vx::test
