// The filter row: entering it from the keyboard, moving between its cells,
// leaving it, the editor's value list, applying a filter (and refusing one
// that does not parse), and the record-filter hook under the application's
// own record filter and beside a second grid.

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "AccessTestSupport.h"
#include "dbgrid/DBGridFilterDropDownFormsVx.h"
#include "dbgrid/DBUtilsVx.h"
#include "dbgrid/tests/DBGridTestSupport.h"
#include "foundation/VexorLangConsts.h"
#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "memtable/tests/MemTableTestUtil.h"
#include "platform/access/SqlExpr.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/MessageQueue.h"

namespace vx {

// A data set class whose grid filters go through the record-filter hook.
class TEventFilterRefDataSet : public TRefDataSet {
  VX_CLASS(TEventFilterRefDataSet, TRefDataSet)
 public:
  explicit TEventFilterRefDataSet(TComponent* AOwner) : TRefDataSet(AOwner) {}
};

class TEventFilterFeatures : public TDatasetFeaturesVx {
  VX_CLASS(TEventFilterFeatures, TDatasetFeaturesVx)
 public:
  TEventFilterFeatures() = default;
  TLocalFilterApplyingWayVx GetLocalFilterApplyingWay() override { return lfawEventFilterVx; }
};

VX_IMPLEMENT_CLASS(TEventFilterRefDataSet)
VX_IMPLEMENT_CLASS(TEventFilterFeatures)

namespace test {
namespace {

// The hundred-record grid with the filter row shown under the titles; the
// reference data set filters by its Filter text.
class FilterRowTest : public DBGridFixture {
 protected:
  void SetUp() override {
    RegisterDatasetFeaturesVx(TDatasetFeaturesVx::StaticClass(), TRefDataSet::StaticClass());
    DBGridFixture::SetUp();
    Grid->STFilter()->SetVisible(true);
    Pump();
    Grid->SetFocus();
    Pump();
  }
  void TearDown() override {
    DBGridFixture::TearDown();
    UnregisterDatasetFeaturesVx(TRefDataSet::StaticClass());
  }
  void Key(Word K, TKeyModifiers M = {}) {
    Headless->KeyPress(K, M);
    Pump();
  }
  TInplaceFilterEditVx* Editor() { return Grid->InplaceFilterEdit(); }
  TSTColumnFilterVx* FilterOf(Integer DataCol) { return Grid->VisibleColumns()->Columns(DataCol)->STFilter(); }
  // The values the list of the second column's filter cell shows when it
  // drops down (the cell is entered when it is not edited).
  std::vector<String> Listed() {
    if (!Grid->FilterEditMode() || Grid->FilterCol() != 1) Grid->StartEditFilter(1);
    Editor()->DropDown();
    Pump();
    std::vector<String> R;
    TStrings* Items = Editor()->Items();
    for (Integer I = 0; I < Items->Count(); ++I)
      if (Items->Objects(I) == PopupListboxItemVxData()) R.push_back(Items->Strings(I));
    Editor()->CloseUp(false);
    Pump();
    return R;
  }
  Integer CurrentId() { return DS->FieldByName("ID")->AsInteger(); }
};

TEST_F(FilterRowTest, UpOnTheFirstRecordStartsEditingOnTheSelectedColumn) {
  Grid->SetSelectedIndex(1);
  DS->MoveBy(3);
  Key(VK_UP);
  EXPECT_FALSE(Grid->FilterEditMode()) << "Up inside the data moves the record";
  DS->First();
  Key(VK_UP);
  ASSERT_TRUE(Grid->FilterEditMode());
  EXPECT_EQ(Grid->FilterCol(), 1);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_TRUE(Editor()->Visible());
  EXPECT_FALSE(Editor()->TabStop());
  EXPECT_EQ(Editor()->Column(), Grid->VisibleColumns()->Columns(1));
  // The editor sits in the filter row's cell, under the titles.
  const TRect Cell = Grid->CellRect(2, Grid->TopDataOffset() - 1);
  EXPECT_GE(Editor()->Top(), Cell.Top);
  EXPECT_LE(Editor()->Top(), Cell.Bottom);
}

TEST_F(FilterRowTest, TabAndArrowsMoveBetweenFilterableColumnsWrapping) {
  Grid->SetOptions(Grid->Options() + TDBGridOptions{dgTabs});
  struct TCase {
    const char* What;
    Integer From;
    Word Key;
    TKeyModifiers Mods;
    Integer To;
  };
  const TCase Cases[] = {
      {"Tab goes on", 0, VK_TAB, {}, 1},
      {"Tab from the last wraps to the first", 2, VK_TAB, {}, 0},
      {"Shift+Tab from the first wraps to the last", 0, VK_TAB, {kmShift}, 2},
      {"Ctrl+Right goes to the last", 0, VK_RIGHT, {kmCtrl}, 2},
      {"Ctrl+Left goes to the first", 2, VK_LEFT, {kmCtrl}, 0},
      {"Right at the end of an empty text goes on", 1, VK_RIGHT, {}, 2},
      {"Up stays", 1, VK_UP, {}, 1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    Grid->StartEditFilter(C.From);
    ASSERT_EQ(Grid->FilterCol(), C.From);
    Key(C.Key, C.Mods);
    EXPECT_TRUE(Grid->FilterEditMode());
    EXPECT_EQ(Grid->FilterCol(), C.To);
  }
}

TEST_F(FilterRowTest, TabWithNoOtherFilterableColumnIsOnlyConsumed) {
  Grid->SetOptions(Grid->Options() + TDBGridOptions{dgTabs});
  FilterOf(0)->SetVisible(false);
  FilterOf(2)->SetVisible(false);
  Grid->SetSelectedIndex(1);
  Grid->StartEditFilter(1);
  const TDBGridOptions Before = Grid->Options();
  Key(VK_TAB);
  EXPECT_TRUE(Grid->FilterEditMode());
  EXPECT_EQ(Grid->FilterCol(), 1);
  EXPECT_EQ(Grid->SelectedIndex(), 1) << "the key did not reach the grid's own Tab";
  EXPECT_EQ(Grid->Options(), Before);
}

TEST_F(FilterRowTest, DownLeavesTheRowWithOrWithoutMovingTheRecord) {
  for (bool Ctrl : {true, false}) {
    SCOPED_TRACE(Ctrl ? "Ctrl+Down" : "Down");
    DS->First();
    Grid->StartEditFilter(2);
    // A record further down is current when the row is left.
    DS->MoveBy(4);
    const Integer Before = CurrentId();
    Key(VK_DOWN, Ctrl ? TKeyModifiers{kmCtrl} : TKeyModifiers{});
    EXPECT_FALSE(Grid->FilterEditMode());
    EXPECT_FALSE(Editor()->Visible());
    EXPECT_EQ(Grid->SelectedIndex(), 2);
    const Integer FirstShown = [&] {
      TAxisGridDataLinkVx* L = Grid->DataLink();
      const Integer Saved = L->ActiveRecord();
      L->SetActiveRecord(0);
      const Integer Id = CurrentId();
      L->SetActiveRecord(Saved);
      return Id;
    }();
    EXPECT_EQ(CurrentId(), Ctrl ? Before : FirstShown);
  }
}

TEST_F(FilterRowTest, LeavingTheCellStoresTheTextWithoutApplyingIt) {
  Integer Applies = 0;
  Grid->SetOnApplyFilter([&](TObject*) { ++Applies; });
  Grid->StartEditFilter(0);
  Headless->TypeText("> 50");
  Pump();
  Key(VK_DOWN, {kmCtrl});
  EXPECT_EQ(FilterOf(0)->ExpressionStr(), "> 50");
  EXPECT_EQ(FilterOf(0)->GetExpression().Operator1, foGreaterThan);
  EXPECT_EQ(Applies, 0);
  EXPECT_FALSE(DS->Filtered());
  EXPECT_EQ(DS->RecordCount(), 100);
}

TEST_F(FilterRowTest, EnterAppliesTheTypedFilter) {
  Grid->StartEditFilter(0);

  Headless->TypeText("> 90");
  Pump();
  Key(VK_RETURN);
  EXPECT_TRUE(Grid->FilterEditMode()) << "the row stays open after Enter";
  EXPECT_TRUE(DS->Filtered());
  EXPECT_EQ(DS->RecordCount(), 10);
}

TEST_F(FilterRowTest, ATextThatDoesNotParseRaisesAndAppliesNothing) {
  Grid->StartEditFilter(0);
  Headless->TypeText("> 90");
  Pump();
  Key(VK_RETURN);
  ASSERT_EQ(DS->RecordCount(), 10);
  Editor()->SetText("in 1, 2");
  Integer Applies = 0;
  Grid->SetOnApplyFilter([&](TObject*) { ++Applies; });
  try {
    Grid->SetDataFilter();
    FAIL() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "'(' expected: in 1, 2");
  }
  EXPECT_EQ(Applies, 0);
  EXPECT_EQ(FilterOf(0)->ExpressionStr(), "> 90");
  EXPECT_EQ(DS->RecordCount(), 10);
}

TEST_F(FilterRowTest, AZeroDropDownWidthOpens100PixelsAnd17RowsAndWidensForTheCommands) {
  FilterOf(1)->SetDropDownListWidth(0);
  FilterOf(1)->SetDropDownListRows(0);
  Grid->StartEditFilter(1);
  EXPECT_EQ(Editor()->DropDownBox()->Width(), 100);
  EXPECT_EQ(Editor()->DropDownBox()->Rows(), 17);
  // The list as the editor fills it before it drops down.
  auto* List = new TCustomListboxVx(Form);
  List->SetParent(Form);
  List->Font()->SetSize(16);
  Integer Width = 100;
  TStringList Items;
  Grid->LoadPopupListboxFilterValues(FilterOf(1), &Items, List, Width);
  const String Longest = VexorLanguageConsts()->STFilterListItem_NotEmpties();
  ASSERT_GE(Items.IndexOf(Longest), 0);
  List->Canvas()->Font()->Assign(List->Font());
  EXPECT_GE(Width, List->Canvas()->TextWidth(Longest) + DefaultCheckBoxWidth);
  EXPECT_GT(Width, 100);
  // Every line has an item object; the ticks are one per line.
  for (Integer I = 0; I < Items.Count(); ++I) EXPECT_NE(Items.Objects(I), nullptr) << I;
  EXPECT_EQ(FilterOf(1)->ListValuesCheckingState().size(), static_cast<std::size_t>(Items.Count()));
}

TEST_F(FilterRowTest, ACommandPickedFromTheDroppedListRunsInsteadOfReplacingTheText) {
  Grid->StartEditFilter(1);
  Editor()->DropDown();
  Pump();
  ASSERT_TRUE(Editor()->ListVisible());
  TStrings* Items = Editor()->Items();
  const Integer NotEmpty = Items->IndexOf(VexorLanguageConsts()->STFilterListItem_NotEmpties());
  ASSERT_GE(NotEmpty, 0);
  // The list opened without a current line and with its commands.
  EXPECT_GE(Items->IndexOf(VexorLanguageConsts()->STFilterListItem_CustomFilter()), 0);
  Editor()->GetPopupListbox()->SetItemIndex(NotEmpty);
  Editor()->CloseUp(true);
  Pump();
  EXPECT_FALSE(Editor()->ListVisible());
  EXPECT_EQ(FilterOf(1)->GetExpression().Operator1, foNotNull);
  EXPECT_EQ(Editor()->Text(), FilterOf(1)->ExpressionStr());
}

TEST_F(FilterRowTest, APressOnTheTitleButtonThatClosedTheFormDoesNotReopenIt) {
  Grid->STFilter()->SetLocation(stflInTitleFilterVx);
  TColumnVx* Column = Grid->VisibleColumns()->Columns(1);
  // The form's close posted the grid its message naming the column.
  PostMessage(Grid->Handle(), TCustomDBGridVx::WM_INTITLEFILTERCLOSED, 0, reinterpret_cast<LPARAM>(Column));
  Grid->InTitleFilterListboxDropDown(Column);
  EXPECT_FALSE(Grid->InTitleFilterListboxVisible());
  Pump();
  // With the message gone the next press opens it.
  Grid->InTitleFilterListboxDropDown(Column);
  EXPECT_TRUE(Grid->InTitleFilterListboxVisible());
  EXPECT_EQ(Grid->InTitleFilterListboxColumn(), Column);
}

// A grid that notes, at each layout, whether the filter of its second
// column counts as being in its list.
class TLayoutNotingGrid : public TDBGridTestGrid {
 public:
  using TDBGridTestGrid::TDBGridTestGrid;
  void InternalLayout() override {
    if (VisibleColumns()->Count() > 1) Seen.push_back(VisibleColumns()->Columns(1)->STFilter()->InFilterListBox());
    TDBGridTestGrid::InternalLayout();
  }
  std::vector<bool> Seen;
};

TEST_F(FilterRowTest, ADeferredLayoutWhileTheFilterIsEditedKeepsTheColumnInItsList) {
  auto* G = ReplaceGrid<TLayoutNotingGrid>();
  Grid = G;
  G->STFilter()->SetVisible(true);
  Pump();
  G->StartEditFilter(1);
  ASSERT_TRUE(G->FilterEditMode());
  G->Seen.clear();
  SendMessage(G->Handle(), CM_DEFERLAYOUT, 1, 0);
  ASSERT_FALSE(G->Seen.empty());
  EXPECT_TRUE(G->Seen.back()) << "in its list during the layout";
  EXPECT_FALSE(G->VisibleColumns()->Columns(1)->STFilter()->InFilterListBox()) << "and back afterwards";
  // Without the parameter it is the plain deferred layout.
  G->Seen.clear();
  SendMessage(G->Handle(), CM_DEFERLAYOUT, 0, 0);
  ASSERT_FALSE(G->Seen.empty());
  EXPECT_FALSE(G->Seen.back());
}

// The shared in-title form outlives the grid that opened it: a grid freed
// while its form is open leaves it closed and calling nobody back.
TEST_F(FilterRowTest, AGridFreedWithItsInTitleFormOpenLeavesTheFormClosedAndUnbound) {
  Grid->STFilter()->SetLocation(stflInTitleFilterVx);
  Grid->InTitleFilterListboxDropDown(Grid->VisibleColumns()->Columns(1));
  ASSERT_TRUE(Grid->InTitleFilterListboxVisible());
  TDBGridFilterDropDownForm* F = DBGridFilterDropDownFormProc();
  ASSERT_NE(F, nullptr);
  ASSERT_TRUE(static_cast<bool>(F->CallbackProc()));
  delete Grid;
  Grid = nullptr;
  Pump();
  EXPECT_FALSE(F->Visible());
  EXPECT_FALSE(static_cast<bool>(F->CallbackProc()));
  EXPECT_EQ(F->SysParams(), nullptr);
  // Showing it again for another grid works as before.
  Grid = MakeGrid();
  Grid->STFilter()->SetVisible(true);
  Grid->STFilter()->SetLocation(stflInTitleFilterVx);
  Pump();
  Grid->InTitleFilterListboxDropDown(Grid->VisibleColumns()->Columns(1));
  EXPECT_TRUE(Grid->InTitleFilterListboxVisible());
  EXPECT_TRUE(F->Visible());
}

// There is one in-title form: opening it for another column, or from
// another grid, ends the run it had as cancelled, so its first caller does
// not go on believing its list is open.
TEST_F(FilterRowTest, OpeningTheSharedInTitleFormAgainEndsItsEarlierRun) {
  Grid->STFilter()->SetLocation(stflInTitleFilterVx);
  Integer Applies = 0;
  Grid->SetOnApplyFilter([&](TObject*) { ++Applies; });
  TColumnVx* First = Grid->VisibleColumns()->Columns(1);
  TColumnVx* Second = Grid->VisibleColumns()->Columns(2);
  Grid->InTitleFilterListboxDropDown(First);
  TDBGridFilterDropDownForm* F = DBGridFilterDropDownFormProc();
  ASSERT_TRUE(F->Visible());
  Grid->InTitleFilterListboxDropDown(Second);
  EXPECT_TRUE(F->Visible());
  EXPECT_TRUE(Grid->InTitleFilterListboxVisible());
  EXPECT_EQ(Grid->InTitleFilterListboxColumn(), Second);
  EXPECT_EQ(F->Column(), Second);
  Pump();

  // A second grid takes the form over: the first one's list is closed.
  TDBGridTestGrid* Other = MakeGrid(true, TRect(10, 260, 410, 500));
  Other->STFilter()->SetVisible(true);
  Other->STFilter()->SetLocation(stflInTitleFilterVx);
  Pump();
  Other->InTitleFilterListboxDropDown(Other->VisibleColumns()->Columns(1));
  EXPECT_TRUE(Other->InTitleFilterListboxVisible());
  EXPECT_FALSE(Grid->InTitleFilterListboxVisible());
  EXPECT_EQ(Grid->InTitleFilterListboxColumn(), nullptr);
  EXPECT_EQ(Applies, 0) << "the ended run is a cancel";
  // The form's own close now reaches the second grid only.
  F->SetModalResult(mrCancel);
  F->Close();
  Pump();
  EXPECT_FALSE(Other->InTitleFilterListboxVisible());
  EXPECT_FALSE(F->Visible());
  delete Other;
}

TEST_F(FilterRowTest, ShowingTheCellEditorLeavesFilterEditing) {
  for (bool Always : {false, true}) {
    SCOPED_TRACE(Always ? "editor always shown" : "editor on demand");
    TDBGridOptions O = Grid->Options() + TDBGridOptions{dgEditing};
    if (Always) O.Include(dgAlwaysShowEditor);
    Grid->SetOptions(O);
    Pump();
    Grid->StartEditFilter(1);
    Grid->ShowEditor();
    EXPECT_FALSE(Grid->FilterEditMode());
    EXPECT_FALSE(Editor()->Visible());
    EXPECT_TRUE(Grid->InplaceEditor()->Visible());
    // Leaving the row where the editor always shows ends (the cell editor
    // stops filter editing in turn).
    Grid->StartEditFilter(1);
    Grid->StopEditFilter();
    EXPECT_FALSE(Grid->FilterEditMode());
    EXPECT_FALSE(Editor()->Visible());
  }
}

TEST_F(FilterRowTest, StopAndUpdateChangeNothingWhileTheSettingsAreUpdating) {
  Grid->StartEditFilter(0);
  Grid->STFilter()->BeginUpdate();
  Grid->StopEditFilter();
  EXPECT_TRUE(Grid->FilterEditMode());
  EXPECT_TRUE(Editor()->Visible());
  Grid->STFilter()->EndUpdate();
  Grid->StopEditFilter();
  EXPECT_FALSE(Grid->FilterEditMode());
}

// The grid's filters through the record-filter hook of the data set.
class FilterRowHookTest : public FilterRowTest {
 protected:
  void SetUp() override {
    RegisterDatasetFeaturesVx(TEventFilterFeatures::StaticClass(), TEventFilterRefDataSet::StaticClass());
    FilterRowTest::SetUp();
    EventDS = new TEventFilterRefDataSet(Form);
    EventDS->FieldDefs()->Add("ID", ftInteger);
    EventDS->FieldDefs()->Add("NAME", ftString, 20);
    for (Integer I = 1; I <= 20; ++I) EventDS->AddRecordValues({Variant(I), Variant(String("Name ") + IntToStr(I))});
    EventDS->Open();
    Source->SetDataSet(EventDS);
    Pump();
  }
  void TearDown() override {
    FilterRowTest::TearDown();
    UnregisterDatasetFeaturesVx(TEventFilterRefDataSet::StaticClass());
  }
  void HideOddIds() {
    EventDS->SetOnFilterRecord([this](TDataSet* D, bool& Accept) {
      ++OwnCalls;
      Accept = D->FieldByName("ID")->AsInteger() % 2 == 0;
    });
    EventDS->SetFiltered(true);
  }
  TEventFilterRefDataSet* EventDS = nullptr;
  Integer OwnCalls = 0;
};

TEST_F(FilterRowHookTest, TheApplicationsHandlerStaysInForceUnderAColumnFilter) {
  HideOddIds();
  ASSERT_EQ(EventDS->RecordCount(), 10);
  FilterOf(0)->SetExpressionStr("> 10");
  Grid->SetDataFilter();
  EXPECT_EQ(Grid->EventFilterDataSet(), EventDS);
  // 12, 14, ... 20: over 10 and even.
  EXPECT_EQ(EventDS->RecordCount(), 5);
  EXPECT_GT(OwnCalls, 0);
  // A new filter goes through the same hook again.
  FilterOf(0)->SetExpressionStr("> 15");
  Grid->SetDataFilter();
  EXPECT_EQ(EventDS->RecordCount(), 3);
  // No filter left: the hook goes, the application's handler stays.
  FilterOf(0)->SetExpressionStr("");
  Grid->SetDataFilter();
  EXPECT_EQ(Grid->EventFilterDataSet(), nullptr);
  EXPECT_EQ(DataSetFilterRecordHookCount(EventDS), 0);
  EXPECT_TRUE(EventDS->Filtered());
  EXPECT_EQ(EventDS->RecordCount(), 10);
}

TEST_F(FilterRowHookTest, TwoGridsOnOneDataSetStopInEitherOrder) {
  for (bool FirstStopsFirst : {true, false}) {
    SCOPED_TRACE(FirstStopsFirst ? "first grid stops first" : "second grid stops first");
    HideOddIds();
    TDBGridTestGrid* Second = MakeGrid(true, TRect(10, 260, 410, 390));
    Second->STFilter()->SetVisible(true);
    FilterOf(0)->SetExpressionStr("> 10");
    Grid->SetDataFilter();
    Second->Columns()->Columns(0)->STFilter()->SetExpressionStr("< 17");
    Second->SetDataFilter();
    EXPECT_EQ(DataSetFilterRecordHookCount(EventDS), 2);
    EXPECT_EQ(EventDS->RecordCount(), 3);  // 12, 14, 16
    TCustomDBGridVx* A = FirstStopsFirst ? static_cast<TCustomDBGridVx*>(Grid) : Second;
    TCustomDBGridVx* B = FirstStopsFirst ? static_cast<TCustomDBGridVx*>(Second) : Grid;
    A->ClearFilter();
    A->SetDataFilter();
    // The other grid's filter and the application's stay.
    EXPECT_EQ(EventDS->RecordCount(), FirstStopsFirst ? 8 : 5);
    B->ClearFilter();
    B->SetDataFilter();
    EXPECT_EQ(DataSetFilterRecordHookCount(EventDS), 0);
    EXPECT_EQ(EventDS->RecordCount(), 10);
    // The application's handler is its own again (not a freed grid's).
    delete Second;
    EventDS->SetFiltered(false);
    EventDS->SetFiltered(true);
    EXPECT_EQ(EventDS->RecordCount(), 10);
    EventDS->SetOnFilterRecord(nullptr);
    EventDS->SetFiltered(false);
  }
}

TEST_F(FilterRowTest, InTheRowPanelTheEditorTakesTheColumnsOwnBoxInTheFilterRow) {
  TColumnVx* Amount = Grid->VisibleColumns()->Columns(2);
  Amount->SetInRowLinePos(1);
  Grid->GridRowPanel()->SetActive(true);
  Pump();
  ASSERT_TRUE(Grid->RowPanelActive());
  Grid->StartEditFilter(2);
  Pump();
  ASSERT_NE(Editor(), nullptr);
  ASSERT_TRUE(Editor()->Visible());
  const TRect Filter = Grid->RowPanelMasterCellRect(Grid->TopDataOffset() - 1);
  const TColumnVxInRowPanelPlacement& P = Amount->RowPlacement();
  const TRect E = Editor()->BoundsRect();
  EXPECT_EQ(E.Left, Filter.Left + P.Left + 1);
  EXPECT_EQ(E.Top, Filter.Top + P.Top);
  EXPECT_EQ(E.Right, Filter.Left + P.Left + P.Width);
}

// The filter row over an in-memory table of ID and CITY: the value list of
// the city cell, which the table's own distinct values fill.
class FilterRowTableTest : public FilterRowTest {
 protected:
  void SetUp() override {
    FilterRowTest::SetUp();
    Table = new TMemTableVx(Form);
    TMTDataStructVx* S = Table->MemTableData()->DataStruct();
    mttest::AddNumber(S, "ID");
    mttest::AddString(S, "CITY", 20);
    Table->Open();
    for (const auto& [I, C] : std::vector<std::pair<Integer, const char*>>{
             {1, "Berlin"}, {2, "Paris"}, {3, "Rome"}, {4, "Paris"}})
      Add(I, C);
    Grid->Columns()->Clear();
    for (const char* F : {"ID", "CITY"}) Grid->Columns()->Add()->SetFieldName(F);
    Grid->STFilter()->SetLocal(true);
    Source->SetDataSet(Table);
    Pump();
  }
  void Add(Integer Id, const char* City) {
    Table->Append();
    Table->FieldByName("ID")->SetAsInteger(Id);
    Table->FieldByName("CITY")->SetAsString(City);
    Table->Post();
  }
  void Locate(Integer Id) { ASSERT_TRUE(Table->Locate("ID", Id, TLocateOptions())); }
  TMemTableVx* Table = nullptr;
};

TEST_F(FilterRowTableTest, TheValueListFollowsTheDataAndTheOtherColumnsFilters) {
  const struct {
    const char* What;
    std::function<void()> Change;
    std::vector<String> Values;
  } Steps[] = {
      {"as loaded", [] {}, {"Berlin", "Paris", "Rome"}},
      {"a record edited",
       [&] {
         Locate(1);
         Table->Edit();
         Table->FieldByName("CITY")->SetAsString("Athens");
         Table->Post();
       },
       {"Athens", "Paris", "Rome"}},
      {"a record added", [&] { Add(5, "Oslo"); }, {"Athens", "Oslo", "Paris", "Rome"}},
      {"a record deleted",
       [&] {
         Locate(3);
         Table->Delete();
       },
       {"Athens", "Oslo", "Paris"}},
      {"its own filter applied",
       [&] {
         Editor()->SetText("= Paris");
         Grid->SetDataFilter();
         EXPECT_EQ(Table->RecordCount(), 2);
       },
       {"Athens", "Oslo", "Paris"}},
      {"another column's filter applied",
       [&] {
         FilterOf(0)->SetExpressionStr("> 3");
         Grid->SetDataFilter();
       },
       {"Oslo", "Paris"}},
      {"the filters cleared",
       [&] {
         Grid->ClearFilter();
         Grid->SetDataFilter();
         EXPECT_EQ(Table->RecordCount(), 4);
       },
       {"Athens", "Oslo", "Paris"}},
      {"the table emptied and filled anew",
       [&] {
         Table->Close();
         Table->Open();
         Table->EmptyTable();
         Add(6, "Lima");
       },
       {"Lima"}},
  };
  for (const auto& S : Steps) {
    SCOPED_TRACE(S.What);
    S.Change();
    Pump();
    EXPECT_EQ(Listed(), S.Values);
  }
}

// A column of a large table lists a million values: data events that leave
// them as they were (the table's own filter set and taken away) keep the
// list the editor holds; a changed value fills it again.
TEST_F(FilterRowTableTest, TheKeptListOutlivesDataEventsThatLeaveTheColumnsValues) {
  ASSERT_EQ(Listed(), (std::vector<String>{"Berlin", "Paris", "Rome"}));
  auto* Items = static_cast<TStringList*>(Editor()->Items());
  const TNotifyEvent Own = Items->OnChange();
  Integer Fills = 0;
  Items->SetOnChange([&](TObject* Sender) {
    ++Fills;
    if (Own) Own(Sender);
  });
  TScopeGuard Restore([&] { Items->SetOnChange(Own); });
  // Opening the kept list again tells of one change: the closing of its
  // update.
  ASSERT_EQ(Listed(), (std::vector<String>{"Berlin", "Paris", "Rome"}));
  const Integer Reopened = Fills;
  Fills = 0;
  Table->SetFilter("ID > 1");
  Table->SetFiltered(true);
  Table->SetFiltered(false);
  Table->SetFilter("");
  Pump();
  EXPECT_EQ(Listed(), (std::vector<String>{"Berlin", "Paris", "Rome"}));
  EXPECT_EQ(Fills, Reopened);
  Fills = 0;
  Locate(1);
  Table->Edit();
  Table->FieldByName("CITY")->SetAsString("Athens");
  Table->Post();
  Pump();
  EXPECT_EQ(Listed(), (std::vector<String>{"Athens", "Paris", "Rome"}));
  EXPECT_GT(Fills, Reopened);
}

// A condition typed into a number column completes no value, so the
// column's values (maybe a million) are not listed for its keys; a value
// typed there completes from them, and so does a line an application adds.
TEST_F(FilterRowTableTest, AnOperatorTypedIntoANumberColumnListsNoValues) {
  Grid->StartEditFilter(0);
  Headless->TypeText("> 1");
  Pump();
  EXPECT_EQ(Editor()->Text(), "> 1");
  EXPECT_EQ(Editor()->Items()->Count(), 0);
  Editor()->DropDown();
  Pump();
  EXPECT_GE(Editor()->Items()->Count(), 4);
  Editor()->CloseUp(false);
  Grid->StopEditFilter();
  Grid->StartEditFilter(0);
  Editor()->SetText("");
  Headless->TypeText("3");
  Pump();
  EXPECT_EQ(Editor()->Text(), "3");
  EXPECT_GE(Editor()->Items()->Count(), 4);
  Grid->StopEditFilter();
  Grid->SetOnFillSTFilterListValues([](TCustomDBGridVx*, TColumnVx*, TStrings* Items, bool&) {
    Items->Add(">= 100 (big)");
  });
  Grid->StartEditFilter(0);
  Editor()->SetText("");
  Headless->TypeText(">");
  Pump();
  EXPECT_EQ(Editor()->Text(), ">= 100 (big)");
}

TEST_F(FilterRowTableTest, TypingCompletesWithAValueAddedWhileTheCellIsOpen) {
  Grid->StartEditFilter(1);
  Headless->TypeText("B");
  Pump();
  ASSERT_EQ(Editor()->Text(), "Berlin");
  // The list of the first key is filled: a record comes meanwhile.
  Add(5, "Bonn");
  Editor()->SetText("");
  // "o" over the completion's selection only looks for an equal item; "n"
  // at the end completes.
  Headless->TypeText("Bon");
  Pump();
  EXPECT_EQ(Editor()->Text(), "Bonn");
  Editor()->SetText("");
  Headless->TypeText("R");
  Pump();
  EXPECT_EQ(Editor()->Text(), "Rome");
}

// The filter row over an SQL query: the name cell lists the names of a
// second query (its filter's list source), also after that query is opened
// again on changed data.
class FilterRowQueryTest : public FilterRowTest {
 protected:
  void SetUp() override {
    RegisterDatasetFeaturesVx(TSQLDatasetFeaturesVx::StaticClass(), TSQLQuery::StaticClass());
    FilterRowTest::SetUp();
    Grid->STFilter()->SetLocal(true);
    auto C = TestConnection("SQLITE");
    RecreateTable(C.get(), "FR", "ID INTEGER, NAME VARCHAR(20)");
    Exec(C.get(), "INSERT INTO FR VALUES (1, 'Smith')");
    Exec(C.get(), "INSERT INTO FR VALUES (2, 'Jones')");
    Conn = new TSQLConnection(Form);
    Conn->SetDriverName("SQLITE");
    const TEngineParams P = TestParams("SQLITE");
    for (const auto& [N, V] : P.Items()) Conn->Params()->SetValues(N, V);
    Q = NewQuery("SELECT ID, NAME FROM FR ORDER BY ID");
    Names = NewQuery("SELECT DISTINCT NAME FROM FR ORDER BY NAME");
    NamesSource = new TDataSource(Form);
    NamesSource->SetDataSet(Names);
    Source->SetDataSet(Q);
    Pump();
    Grid->Columns()->Clear();
    for (const char* F : {"ID", "NAME"}) Grid->Columns()->Add()->SetFieldName(F);
    FilterOf(1)->SetListField("NAME");
    FilterOf(1)->SetListSource(NamesSource);
    Pump();
  }
  void TearDown() override {
    FilterRowTest::TearDown();
    UnregisterDatasetFeaturesVx(TSQLQuery::StaticClass());
  }
  TSQLQuery* NewQuery(const String& SQL) {
    auto* R = new TSQLQuery(Form);
    R->SetSQLConnection(Conn);
    R->SQL()->SetText(SQL);
    R->Open();
    return R;
  }
  TSQLConnection* Conn = nullptr;
  TSQLQuery* Q = nullptr;
  TSQLQuery* Names = nullptr;
  TDataSource* NamesSource = nullptr;
};

TEST_F(FilterRowQueryTest, TheValueListFollowsItsListQueryThroughTypingFilteringAndReopening) {
  EXPECT_EQ(Listed(), (std::vector<String>{"Jones", "Smith"}));
  Headless->TypeText("S");
  Pump();
  EXPECT_EQ(Editor()->Text(), "Smith");
  Key(VK_RETURN);
  EXPECT_EQ(Q->RecordCount(), 1);
  EXPECT_EQ(Listed(), (std::vector<String>{"Jones", "Smith"}));
  Exec(TestConnection("SQLITE").get(), "INSERT INTO FR VALUES (3, 'Brown')");
  Names->Close();
  Names->Open();
  Q->Close();
  Q->Open();
  Pump();
  EXPECT_EQ(Listed(), (std::vector<String>{"Brown", "Jones", "Smith"}));
  Editor()->SetText("");
  Headless->TypeText("B");
  Pump();
  EXPECT_EQ(Editor()->Text(), "Brown");
  Grid->ClearFilter();
  Grid->SetDataFilter();
  EXPECT_EQ(Q->RecordCount(), 3);
}

}  // namespace
}  // namespace test
}  // namespace vx
