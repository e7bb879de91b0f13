// A filter, a sort or a grouping set in the data grid is also taken away
// again, as a user does it (the filter row, the filter list in the titles,
// the filter dialog, the search panel, sort markers, the group panel): over
// the in-memory table and over an SQL query on SQLite (filtered and sorted
// by the server). Each case sets the condition and checks the records
// shown, then takes it away and checks that every record is back, that the
// data set holds no filter of its own and that the query's text is its own
// again. The filter row is also typed into with real keys in a real window
// (FilterRowUnderXvfb, run under Xvfb).

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "AccessTestSupport.h"
#include "dbgrid/DBGridFilterDropDownFormsVx.h"
#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "dbgrid/DBGridVxSimpleFilterDlg.h"
#include "dbgrid/SearchPanelsVx.h"
#include "foundation/VexorLangConsts.h"
#include "dbgrid/tests/FilterDialogTestSupport.h"
#include "demos/dbgrid/DBGridDemo.h"
#include "memtable/MemTableVx.h"
#include "platform/access/SqlExpr.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/tests/DisplayTestSupport.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"

namespace vx::test {
namespace {

using demo::TDemoGridForm;

constexpr Integer Records = 50;

enum TDataKind { dkMemTable, dkQuery };

class TakenAway : public ::testing::TestWithParam<TDataKind> {
 protected:
  // Injected input on the headless backend.
  virtual std::unique_ptr<demo::TDemoInput> NewInput() { return demo::NewHeadlessDemoInput(); }

  void SetUp() override {
    Input = NewInput();
    ASSERT_NE(Input, nullptr);
    if (GetParam() == dkMemTable) {
      Form = demo::CreateMemTableDemoForm(nullptr, Records);
    } else {
      Db = TempDir() + "/dbgrid-taken-away.sqlite";
      demo::WriteDemoDatabase(Db, Records);
      Form = demo::CreateQueryDemoForm(nullptr, Db);
      OriginalSQL = Form->Query()->SQL()->Text();
    }
    Grid = Form->Grid();
    Form->Show();
    Input->Settle({}, 200);
  }
  void TearDown() override {
    if (!Form) return;
    TForm* F = Form;
    FreeTestForm(F);
    Form = nullptr;
    Input.reset();
    if (!Db.empty()) std::remove(Db.c_str());
  }

  TDataSet* Data() { return Grid->DataSource()->DataSet(); }
  TColumnVx* Column(const char* FieldName) {
    for (Integer I = 0; I < Grid->Columns()->Count(); ++I)
      if (SameText(Grid->Columns()->Columns(I)->FieldName(), FieldName)) return Grid->Columns()->Columns(I);
    return nullptr;
  }
  Integer RawCol(const char* FieldName) { return Grid->DataToRawColumn(Column(FieldName)->Index()); }
  TPoint CellPoint(Integer ACol, Integer ARow) {
    const TRect R = Grid->CellRect(ACol, ARow);
    return Grid->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  }
  TPoint ControlPoint(TControl* C) { return C->ClientToScreen(TPoint(C->Width() / 2, C->Height() / 2)); }
  Integer FilterRow() { return Grid->TopDataOffset() - 1; }
  Integer FirstDataRow() { return std::max(Grid->TopDataOffset(), Grid->TopRow()); }

  // The records the data set shows, and how many of them pass Match.
  Integer Shown(const std::function<bool()>& Match = {}, Integer* Matching = nullptr) {
    TDataSet* D = Data();
    D->DisableControls();
    Integer N = 0, M = 0;
    for (D->First(); !D->Eof(); D->Next()) {
      ++N;
      if (Match && Match()) ++M;
    }
    D->First();
    D->EnableControls();
    if (Matching) *Matching = M;
    return N;
  }
  // Set: the records shown are exactly those of Match, fewer than all;
  // Expected, when given, is how many of all records match.
  void ExpectOnly(const std::function<bool()>& Match, Integer Expected = -1) {
    if (Expected < 0)
      Input->Settle({}, 200);
    else
      Input->Settle([&] { return Shown() == Expected; }, 3000);
    Integer M = 0;
    const Integer N = Shown(Match, &M);
    EXPECT_EQ(N, M) << "records shown that do not match";
    EXPECT_GT(N, 0);
    EXPECT_LT(N, Records);
    if (Expected >= 0) {
      EXPECT_EQ(N, Expected);
    }
  }
  // A column filter set: the table's filter text holds it, or the query's
  // text holds it with its values bound.
  void ExpectColumnFilterWithTheDataSet() {
    if (GetParam() == dkMemTable)
      EXPECT_NE(Trim(Data()->Filter()), "");
    else
      EXPECT_TRUE(ContainsText(Form->Query()->SQL()->Text(), ":VX_FILTER")) << Form->Query()->SQL()->Text();
  }
  // Over the query: its text as the form made it, its own ORDER BY id
  // included, and the records in that order.
  void ExpectTheQuerysOwnText() {
    EXPECT_EQ(Form->Query()->SQL()->Text(), OriginalSQL);
    TDataSet* D = Data();
    Integer Last = -1, Unordered = 0;
    for (D->First(); !D->Eof(); D->Next()) {
      if (FieldInt("id") < Last) ++Unordered;
      Last = FieldInt("id");
    }
    D->First();
    EXPECT_EQ(Unordered, 0);
  }
  // Taken away: all records, and no filter left with the data set.
  void ExpectAllAndNoFilter() {
    Input->Settle([&] { return Shown() == Records; }, 3000);
    EXPECT_EQ(Shown(), Records);
    EXPECT_TRUE(Grid->STFilter()->IsEmpty());
    EXPECT_TRUE(Grid->SearchPanel()->SearchingText().empty());
    if (GetParam() == dkMemTable)
      EXPECT_EQ(Trim(Data()->Filter()), "");
    else
      EXPECT_FALSE(ContainsText(Form->Query()->SQL()->Text(), ":VX_FILTER")) << Form->Query()->SQL()->Text();
  }
  String FieldText(const char* Name) { return Data()->FieldByName(Name)->AsString(); }
  Integer FieldInt(const char* Name) { return Data()->FieldByName(Name)->AsInteger(); }

  // The filter row's cell of a column: its old text deleted, typed text,
  // then Enter. End is no help here: with the caret at the text's end it
  // moves the editor on to the last column.
  void TypeIntoFilterRow(const char* FieldName, const String& Text) {
    Input->Click(CellPoint(RawCol(FieldName), FilterRow()));
    Input->Settle({}, 100);
    for (int I = 0; I < 16; ++I) Input->Key(VK_BACK);
    Input->Type(Text);
    Input->Key(VK_RETURN);
  }
  // "> 4" typed into the qty cell of the filter row with Enter, then the
  // cell emptied with Enter.
  void TypeAConditionAndDeleteIt() {
    const auto Above4 = [&] { return FieldInt("qty") > 4; };
    Integer Expected = 0;
    ASSERT_EQ(Shown(Above4, &Expected), Records);
    TypeIntoFilterRow("qty", "> 4");
    ExpectOnly(Above4, Expected);
    ExpectColumnFilterWithTheDataSet();
    EXPECT_EQ(Column("qty")->STFilter()->ExpressionStr(), "> 4");
    TypeIntoFilterRow("qty", "");
    ExpectAllAndNoFilter();
  }
  // The filter row's cell of a column clicked, its editor's list opened by
  // the editor's button and the line showing Text clicked.
  void PickFromFilterRowList(const char* FieldName, const String& Text) {
    Input->Click(CellPoint(RawCol(FieldName), FilterRow()));
    Input->Settle({}, 100);
    TInplaceFilterEditVx* E = Grid->InplaceFilterEdit();
    ASSERT_TRUE(E && E->Visible());
    Input->Click(E->ClientToScreen(TPoint(E->Width() - 4, E->Height() / 2)));
    Input->Settle({}, 100);
    ASSERT_TRUE(E->ListVisible());
    TPopupListboxGridVx* L = E->GetPopupListbox()->ListGrid();
    const Integer Line = L->Items()->IndexOf(Text);
    ASSERT_GE(Line, 0) << Text;
    const TRect R = L->VisibleItemRect(Line);
    ASSERT_FALSE(R.IsEmpty()) << Text;
    Input->Click(L->ClientToScreen(TPoint(R.Left + 30, (R.Top + R.Bottom) / 2)));
    Input->Settle({}, 100);
  }
  // The column's in-title filter list, opened from its title.
  TDBGridFilterDropDownForm* OpenTitleList(const char* FieldName) {
    Grid->DropDownInTitleFilter(Column(FieldName));
    Input->Settle({}, 100);
    TDBGridFilterDropDownForm* F = DefaultDBGridFilterDropDownForm();
    EXPECT_TRUE(F && F->Visible());
    return F;
  }
  // The same, opened as a user does: by a click on the filter button at
  // the right end of the column's title.
  TDBGridFilterDropDownForm* OpenTitleListByClick(const char* FieldName) {
    const TRect R = Grid->CellRect(RawCol(FieldName), 0);
    Input->Click(Grid->ClientToScreen(TPoint(R.Right - 6, (R.Top + R.Bottom) / 2)));
    Input->Settle({}, 100);
    TDBGridFilterDropDownForm* F = DefaultDBGridFilterDropDownForm();
    EXPECT_TRUE(F && F->Visible());
    return F;
  }
  // The screen point of the list's line showing Text.
  TPoint ListLine(TDBGridFilterDropDownForm* F, const String& Text) {
    TFilterDropDownFormListboxVx* L = F->FilterList();
    const Integer Line = L->Items()->IndexOf(Text);
    EXPECT_GE(Line, 0) << Text;
    const TRect R = L->VisibleItemRect(Line);
    return L->ClientToScreen(TPoint(R.Left + 30, (R.Top + R.Bottom) / 2));
  }

  std::unique_ptr<demo::TDemoInput> Input;
  TDemoGridForm* Form = nullptr;
  TDBGridVx* Grid = nullptr;
  String Db;
  String OriginalSQL;
};

TEST_P(TakenAway, TheSearchPanelsTextIsDeleted) {
  Input->Click(CellPoint(RawCol("qty"), FirstDataRow()));
  Input->Key('F', true);
  Input->Settle([&] { return Grid->SearchPanel()->Active(); }, 500);
  ASSERT_TRUE(Grid->SearchPanel()->Active());
  Input->Type("City12");
  Input->Settle([&] { return Grid->SearchPanel()->SearchingText() == "City12"; }, 1000);
  Input->Settle({}, 600);
  ExpectOnly([&] { return ContainsText(FieldText("city"), "City12"); });
  for (int I = 0; I < 6; ++I) Input->Key(VK_BACK);
  Input->Settle([&] { return Grid->SearchPanel()->SearchingText().empty(); }, 1000);
  Input->Settle({}, 600);
  ExpectAllAndNoFilter();
}

TEST_P(TakenAway, AFilterRowConditionIsTypedAndDeleted) { TypeAConditionAndDeleteIt(); }

TEST_P(TakenAway, TheTitleListClosesByItsOkAndCancelButtons) {
  for (const bool Ok : {true, false}) {
    SCOPED_TRACE(Ok ? "OK" : "Cancel");
    TDBGridFilterDropDownForm* F = OpenTitleList("cat");
    ASSERT_NE(F, nullptr);
    Input->Click(ControlPoint(Ok ? F->bOk() : F->bCancel()));
    Input->Settle({}, 100);
    EXPECT_FALSE(F->Visible());
    // Nothing was unticked: no filter either way.
    ExpectAllAndNoFilter();
  }
}

// The filter list of the cat column in the titles, opened by its button;
// two values ticked by clicks on their lines, then OK.
TEST_P(TakenAway, ValuesTickedInTheTitleListAreTakenAwayByItsCommands) {
  Grid->STFilter()->SetLocation(stflInTitleFilterVx);
  if (GetParam() == dkQuery) {
    // Over a query the list's values come from a query of their own.
    auto* Values = new TSQLQuery(Form);
    Values->SetSQLConnection(Form->Connection());
    Values->SQL()->SetText("SELECT DISTINCT cat FROM t ORDER BY cat");
    Values->Open();
    auto* Source = new TDataSource(Form);
    Source->SetDataSet(Values);
    Column("cat")->STFilter()->SetListSource(Source);
  }
  Input->Settle({}, 100);
  for (const bool ByClearFilter : {true, false}) {
    SCOPED_TRACE(ByClearFilter ? "(Clear filter)" : "(Clear column filter)");
    TDBGridFilterDropDownForm* F = OpenTitleListByClick("cat");
    ASSERT_NE(F, nullptr);
    TFilterDropDownFormListboxVx* L = F->FilterList();
    // Line 0 is "(Select All)"; values follow, no commands: the form has
    // buttons for those.
    ASSERT_GT(L->Items()->Count(), 3);
    EXPECT_EQ(L->Items()->IndexOf(VexorLanguageConsts()->STFilterListItem_ClearFilter()), -1);
    const String A = L->Items()->Strings(1), B = L->Items()->Strings(3);
    Input->Click(ListLine(F, A));
    Input->Click(ListLine(F, B));
    Input->Settle({}, 100);
    EXPECT_TRUE(F->Visible());
    Input->Click(ControlPoint(F->bOk()));
    Input->Settle({}, 100);
    EXPECT_FALSE(F->Visible());
    const auto AOrB = [&] { return FieldText("cat") == A || FieldText("cat") == B; };
    ExpectOnly(AOrB);
    ExpectColumnFilterWithTheDataSet();
    EXPECT_EQ(Column("cat")->STFilter()->ExpressionStr(), "in ('" + A + "','" + B + "')");
    // Taken away by the form's command buttons.
    F = OpenTitleListByClick("cat");
    ASSERT_NE(F, nullptr);
    Input->Click(ControlPoint(ByClearFilter ? F->ClearFilterButton() : F->ClearColumnFilterButton()));
    Input->Settle({}, 100);
    EXPECT_FALSE(F->Visible());
    ExpectAllAndNoFilter();
  }
}

// "(Custom...)" from the list of the filter row's editor opens the filter
// dialog: "is greate than" picked from its first operator list by keys, 4
// typed as the value, then OK. "(All)" from the same list takes it away.
// A server filter applies on Enter (its grid does not apply instantly).
TEST_P(TakenAway, AConditionSetInTheFilterDialogIsTakenAwayByAll) {
  TFilterDialogHookKeeper Keeper;
  StartDBGridVxColumnFilterDialogProc = ExecuteDBGridVxSimpleFilterDialog;
  const auto Above4 = [&] { return FieldInt("qty") > 4; };
  Integer Expected = 0;
  ASSERT_EQ(Shown(Above4, &Expected), Records);

  TDBGridVxSimpleFilterDialog* D = DBGridVxSimpleFilterDialog();
  THeadlessBackend* B = HeadlessBackend();
  // What the user does while the dialog is up, one step at each idle turn
  // of its modal loop.
  std::vector<std::function<void()>> Steps = {
      [&] { B->Click(bmbLeft, ControlPoint(D->ComboBox1)); },
      [&] { B->KeyPress(VK_HOME); },
      [&] { B->KeyPress(VK_DOWN); },
      [&] { B->KeyPress(VK_DOWN); },
      [&] { B->KeyPress(VK_DOWN); },
      [&] { B->KeyPress(VK_RETURN); },
      [&] { B->Click(bmbLeft, D->DBComboBoxVx1->ClientToScreen(TPoint(8, D->DBComboBoxVx1->Height() / 2))); },
      [&] { B->TypeText("4"); },
      [&] { B->Click(bmbLeft, ControlPoint(D->bOk)); },
  };
  std::size_t Next = 0;
  B->SetOnIdle([&] {
    B->AdvanceClock(20);
    if (D->Visible() && Next < Steps.size()) Steps[Next++]();
  });
  struct TIdleOff {
    THeadlessBackend* B;
    ~TIdleOff() { B->SetOnIdle(nullptr); }
  } IdleOff{B};

  PickFromFilterRowList("qty", VexorLanguageConsts()->STFilterListItem_CustomFilter());
  EXPECT_EQ(Next, Steps.size());
  EXPECT_FALSE(D->Visible());
  B->SetOnIdle(nullptr);
  EXPECT_EQ(Column("qty")->STFilter()->ExpressionStr(), ">4");
  if (!Grid->STFilter()->InstantApply()) Input->Key(VK_RETURN);
  ExpectOnly(Above4, Expected);
  ExpectColumnFilterWithTheDataSet();

  PickFromFilterRowList("qty", VexorLanguageConsts()->STFilterListItem_All());
  if (!Grid->STFilter()->InstantApply()) Input->Key(VK_RETURN);
  ExpectAllAndNoFilter();
}

TEST_P(TakenAway, ASortMarkerSetByATitleClickIsTakenAwayByCtrlClicks) {
  TColumnVx* Qty = Column("qty");
  const auto Descending = [&] {
    TDataSet* D = Data();
    Integer Last = -1;
    bool First = true, Ordered = true;
    for (D->First(); !D->Eof(); D->Next()) {
      const Integer V = D->FieldByName("qty")->AsInteger();
      if (!First && V > Last) Ordered = false;
      Last = V;
      First = false;
    }
    D->First();
    return Ordered;
  };
  Input->Click(CellPoint(RawCol("qty"), 0));
  Input->Settle({}, 700);
  ASSERT_EQ(Qty->Title()->SortMarker(), smDownVx);
  EXPECT_TRUE(Descending());
  // With Ctrl held the marker runs on to the other direction, then to none;
  // releasing Ctrl applies.
  THeadlessBackend* Keys = HeadlessBackend();
  Keys->KeyDown(VK_CONTROL);
  // Clicks apart by more than a double click's time.
  for (int I = 0; I < 2; ++I) {
    Input->Click(CellPoint(RawCol("qty"), 0));
    Input->Settle({}, 700);
  }
  Keys->KeyUp(VK_CONTROL);
  Input->Settle({}, 200);
  EXPECT_EQ(Qty->Title()->SortMarker(), smNoneVx);
  EXPECT_EQ(Grid->SortMarkedColumns()->Count(), 0);
  EXPECT_EQ(Shown(), Records);
  if (GetParam() == dkMemTable)
    EXPECT_EQ(Form->Table()->SortOrder(), "");
  else
    ExpectTheQuerysOwnText();
}

TEST_P(TakenAway, TheSearchPanelReachesTheGridsEdgeWhileItsFilterHidesTheVerticalBar) {
  TDBGridSearchPanelControlVx* C = Grid->SearchPanelControl();
  ASSERT_TRUE(C->Visible());
  ASSERT_TRUE(Grid->VertScrollBarIsShowing());
  const Integer Bar = Grid->VertScrollBar()->ActualSize();
  ASSERT_GT(Bar, 0);
  EXPECT_EQ(C->BoundsRect().Right, Grid->ClientWidth() - Bar);
  Input->Click(CellPoint(RawCol("qty"), FirstDataRow()));
  Input->Key('F', true);
  Input->Settle([&] { return Grid->SearchPanel()->Active(); }, 500);
  Input->Type("City12");
  Input->Settle([&] { return Grid->SearchPanel()->SearchingText() == "City12"; }, 1000);
  Input->Settle({}, 600);
  ExpectOnly([&] { return ContainsText(FieldText("city"), "City12"); });
  // The few records found fit: the bar hides and leaves no notch.
  ASSERT_FALSE(Grid->VertScrollBarIsShowing());
  EXPECT_EQ(C->BoundsRect().Right, Grid->ClientWidth());
  for (int I = 0; I < 6; ++I) Input->Key(VK_BACK);
  Input->Settle([&] { return Grid->SearchPanel()->SearchingText().empty(); }, 1000);
  Input->Settle({}, 600);
  ASSERT_TRUE(Grid->VertScrollBarIsShowing());
  EXPECT_EQ(C->BoundsRect().Right, Grid->ClientWidth() - Bar);
}

TEST_P(TakenAway, AGroupingIsDraggedBackToTheTitles) {
  TDBGridVxDataGroupsVx* G = Grid->DataGrouping();
  if (GetParam() == dkQuery) {
    // The group panel over a query: a level is made, but the records are
    // not grouped (that needs the in-memory table); the grid still sorts.
    G->SetActive(true);
    G->SetGroupPanelVisible(true);
    Input->Settle({}, 200);
  }
  const TPoint From = CellPoint(RawCol("cat"), 0);
  const TRect TitleRect = Grid->CellRect(RawCol("cat"), 0);
  Input->Drag(From, Grid->ClientToScreen(TPoint(40, (G->Top() + TitleRect.Top) / 2)));
  Input->Settle([&] { return G->ActiveGroupLevelsCount() == 1; }, 1000);
  ASSERT_EQ(G->ActiveGroupLevelsCount(), 1);
  // Back from the group panel onto the titles.
  const TRect Panel = G->ActiveGroupLevels(0)->GroupPanelRect();
  const TPoint PanelPoint = Grid->ClientToScreen(TPoint(Panel.Left + 6, Panel.Top + G->Top() + 4));
  Input->Drag(PanelPoint, CellPoint(RawCol("qty"), 0));
  Input->Settle([&] { return G->ActiveGroupLevelsCount() == 0; }, 1000);
  EXPECT_EQ(G->ActiveGroupLevelsCount(), 0);
  EXPECT_EQ(Shown(), Records);
  if (GetParam() == dkMemTable)
    EXPECT_EQ(Form->Table()->SortOrder(), "");
  else
    ExpectTheQuerysOwnText();
}

// The filter row in a real window on the X server (Xvfb in the test run),
// typed into with real keys from xdotool. Without the display run
// (VX_DISPLAY_TESTS) it is skipped.
class FilterRowUnderXvfb : public TakenAway {
 protected:
  void SetUp() override {
    if (auto Why = displaytest::SkipReason()) GTEST_SKIP() << *Why;
    TakenAway::SetUp();
  }
  std::unique_ptr<demo::TDemoInput> NewInput() override { return demo::NewXdotoolDemoInput(); }
};

TEST_P(FilterRowUnderXvfb, AConditionTypedWithRealKeysIsSetAndDeleted) { TypeAConditionAndDeleteIt(); }

INSTANTIATE_TEST_SUITE_P(DataSets, FilterRowUnderXvfb, ::testing::Values(dkMemTable, dkQuery),
                         [](const auto& Info) { return Info.param == dkMemTable ? "InMemory" : "SQLiteQuery"; });

INSTANTIATE_TEST_SUITE_P(DataSets, TakenAway, ::testing::Values(dkMemTable, dkQuery),
                         [](const auto& Info) { return Info.param == dkMemTable ? "InMemory" : "SQLiteQuery"; });

}  // namespace
}  // namespace vx::test
