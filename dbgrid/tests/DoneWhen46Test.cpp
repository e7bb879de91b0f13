// The exact values behind the grid's periphery, each shown by what the user
// meets: the tree indent of a record drag on a scaled grid (halves round to
// even), the tick of a row-panel title cell dragged past the grid's edge,
// and the find dialog's matching choices by their texts.

#include <gtest/gtest.h>

#include <vector>

#include "dbgrid/DBGridVxFindDlgs.h"
#include "dbgrid/DBGridVxToolCtrls.h"
#include "foundation/VexorImageReses.h"
#include "foundation/VexorLangConsts.h"
#include "dbgrid/tests/DBGridTestSupport.h"
#include "dbgrid/tests/GridViewModeTestSupport.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"

namespace vx::test {
namespace {

// --- tree levels of a record drag on a scaled grid ----------------------------------

// 1 Root1 ─ 2 Child ─ 3 Leaf
// 4 Root2
class DoneWhenTreeDrag : public GridViewModeFixture {
 protected:
  void SetUp() override {
    GridViewModeFixture::SetUp();
    AppendExpandedTree({{1, 0}, {2, 1}, {3, 2}, {4, 0}});
  }
  TPoint Screen(Integer X, Integer DataRow) {
    const TRect R = Grid->CellRect(0, Top() + DataRow);
    return Grid->ClientToScreen(TPoint(X, (R.Top + R.Bottom) / 2));
  }
};

TEST_F(DoneWhenTreeDrag, TheIndentStepIsEighteenPixelsScaledWithHalvesToEven) {
  struct TCase {
    Integer M, D;  // the scale
    Integer Step;  // Round(18 * M / D), halves to even
  };
  // 22.5 and 40.5 round down to the even neighbour; 27 is exact.
  const TCase Cases[] = {{1, 1, 18}, {5, 4, 22}, {9, 4, 40}, {3, 2, 27}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.M << "/" << C.D);
    MakeGrid();
    Grid->ScaleBy(C.M, C.D);
    Grid->SetOptionsVx(Grid->OptionsVx() + dghRecordMoving);
    // Every place is accepted: the levels are the grid's geometry alone.
    Grid->SetOnMoveRecords([](TObject*, TBMListVx*, Integer, Integer, bool) { return true; });
    ProcessPendingMessages();
    ASSERT_DOUBLE_EQ(Grid->ScaleFactor(), static_cast<Double>(C.M) / C.D);
    ASSERT_EQ(DataRows(), 4);
    // Root1 dragged below Leaf (level 3): levels 1 to 4 are open to it.
    const TRect Ind = Grid->CellRect(0, Top());
    HeadlessBackend()->AdvanceClock(2000);
    HeadlessBackend()->MouseMove(Screen((Ind.Left + Ind.Right) / 2, 0));
    HeadlessBackend()->MouseDown(bmbLeft, Screen((Ind.Left + Ind.Right) / 2, 0));
    ProcessPendingMessages();
    ASSERT_EQ(Grid->DBGridVxState(), TDBGridVxState::dgsRowMoving);
    const Integer X0 = Grid->CellRect(Grid->DataToRawColumn(0), Top()).Left;
    const struct {
      Integer Offset;
      Integer Level;
    } Points[] = {{2 * C.Step - 1, 1}, {2 * C.Step, 2}, {3 * C.Step - 1, 2}, {3 * C.Step, 3}, {4 * C.Step, 4}};
    for (const auto& P : Points) {
      SCOPED_TRACE(P.Offset);
      HeadlessBackend()->MouseMove(Screen(X0 + P.Offset, 2));
      ProcessPendingMessages();
      EXPECT_EQ(Grid->RowMovingDestRow(), Top() + 2);
      EXPECT_EQ(Grid->RowMovingDestLevel(), P.Level);
    }
    HeadlessBackend()->KeyPress(VK_ESCAPE);
    HeadlessBackend()->MouseUp(bmbLeft, Screen(X0, 2));
    ProcessPendingMessages();
    delete Grid;
    Grid = nullptr;
  }
}

// --- where a drop goes --------------------------------------------------------------

// The handler when there is one, else the in-memory table itself.
TEST_F(DoneWhenTreeDrag, ADropGoesToTheHandlerElseToTheInMemoryTable) {
  MakeGrid();
  ProcessPendingMessages();
  const TBookmark Root2 = [&] {
    Table->First();
    Table->MoveBy(3);
    return Table->Bookmark();
  }();
  const auto Order = [&] {
    std::vector<Integer> R;
    for (Table->First(); !Table->Eof(); Table->Next()) R.push_back(CurrentId());
    return R;
  };
  ASSERT_EQ(Order(), (std::vector<Integer>{1, 2, 3, 4}));
  Integer Asked = 0;
  Grid->SetOnMoveRecords([&](TObject*, TBMListVx*, Integer, Integer, bool) {
    ++Asked;
    return true;
  });
  TBMListVx List;
  List.AppendItem(Root2);
  EXPECT_TRUE(Grid->MoveDataRows(&List, 0, 1, false));
  EXPECT_EQ(Asked, 1);
  EXPECT_EQ(Order(), (std::vector<Integer>{1, 2, 3, 4})) << "the handler alone decides";
  Grid->SetOnMoveRecords(nullptr);
  EXPECT_TRUE(Grid->MoveDataRows(&List, 0, 1, false));
  EXPECT_EQ(Order(), (std::vector<Integer>{4, 1, 2, 3})) << "Root2 before Root1";
}

// A node dropped inside its own subtree would become its own parent or
// ancestor: the table refuses it and the records stay as they were.
TEST_F(DoneWhenTreeDrag, ARecordDroppedInsideItsOwnSubtreeIsRefused) {
  MakeGrid();
  ProcessPendingMessages();
  const auto Parents = [&] {
    std::vector<std::pair<Integer, Integer>> R;
    for (Table->First(); !Table->Eof(); Table->Next())
      R.push_back({CurrentId(), Table->FieldByName("Parent")->AsInteger()});
    return R;
  };
  const auto Before = Parents();
  Table->First();
  TBMListVx List;
  List.AppendItem(Table->Bookmark());  // Root1
  struct TCase {
    Integer Level;  // below Leaf, data row 2
    bool Allowed;
  };
  // Level 2 would be beside Child, under Root1 itself; level 3 under Leaf.
  const TCase Cases[] = {{2, false}, {3, false}, {4, false}, {1, true}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Level);
    EXPECT_EQ(Grid->MoveDataRows(&List, 2, C.Level, true), C.Allowed);
    if (C.Allowed) continue;
    EXPECT_FALSE(Grid->MoveDataRows(&List, 2, C.Level, false));
    EXPECT_EQ(Parents(), Before);
  }
}

// A center that records the moves it is asked for.
class TMoveRecordingCenter : public TDBGridVxCenter {
 public:
  bool MoveRecords(TCustomDBGridVx*, TBMListVx* BookmarkList, Integer ToRecNo, bool CheckOnly) override {
    Calls.push_back({BookmarkList->Count(), ToRecNo, CheckOnly});
    return true;
  }
  struct TCall {
    Integer Count;
    Integer ToRecNo;
    bool CheckOnly;
  };
  std::vector<TCall> Calls;
};

class DoneWhenCenterDrop : public DBGridFixture {
 protected:
  void TearDown() override {
    if (Grid) Grid->SetCenter(nullptr);
    DBGridFixture::TearDown();
  }
  TMoveRecordingCenter Center;
};

// Over another data set the center moves the records; a handler comes first.
TEST_F(DoneWhenCenterDrop, ADropOverAnotherDataSetGoesToTheCenterUnlessAHandlerTakesIt) {
  Grid->SetCenter(&Center);
  TBMListVx List;
  List.AppendItem(BookmarkOf(5));
  List.AppendItem(BookmarkOf(6));
  EXPECT_TRUE(Grid->MoveDataRows(&List, 1, -1, true));
  EXPECT_TRUE(Grid->MoveDataRows(&List, 1, -1, false));
  ASSERT_EQ(Center.Calls.size(), 2u);
  EXPECT_TRUE(Center.Calls[0].CheckOnly);
  EXPECT_FALSE(Center.Calls[1].CheckOnly);
  EXPECT_EQ(Center.Calls[1].Count, 2);
  EXPECT_EQ(Center.Calls[1].ToRecNo, 2) << "data row 1 of the window from the first record";
  Grid->SetOnMoveRecords([](TObject*, TBMListVx*, Integer, Integer, bool) { return false; });
  EXPECT_FALSE(Grid->MoveDataRows(&List, 1, -1, false));
  EXPECT_EQ(Center.Calls.size(), 2u);
}

// --- a row-panel title cell dragged past the edge -----------------------------------

// Three 300-pixel columns on one panel line: the panel is wider than the grid.
class DoneWhenPanelDrag : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Grid->Columns()->BeginUpdate();
    Grid->Columns()->Clear();
    for (const char* Field : {"ID", "NAME", "AMOUNT"}) {
      TColumnVx* C = Grid->Columns()->Add();
      C->SetFieldName(Field);
      C->SetWidth(300);
    }
    Grid->Columns()->EndUpdate();
    Grid->SetOptionsVx(Grid->OptionsVx() + dghColumnMove);
    Grid->GridRowPanel()->SetActive(true);
    Pump();
  }
  Int64 Scrolled() { return Grid->HorzAxis()->RolStartVisPos(); }
};

TEST_F(DoneWhenPanelDrag, DraggedPastTheRightEdgeThePanelScrollsEverySixtyMilliseconds) {
  ASSERT_TRUE(Grid->RowPanelActive());
  const TRect C = Grid->RowPanelMasterCellRect(0);
  const TPoint Press = Grid->ClientToScreen(TPoint(C.Left + 20, C.Top + 5));
  Headless->MouseMove(Press);
  Headless->MouseDown(bmbLeft, Press);
  Pump();
  Headless->MouseMove(TPoint(Press.X + 10, Press.Y));
  Pump();
  ASSERT_TRUE(Grid->RowPanelTitleCellDragging());
  const Int64 Start = Scrolled();
  // The dragged cell's right end goes past the grid's right edge.
  Headless->MouseMove(Grid->ClientToScreen(TPoint(Grid->ClientWidth() - 5, C.Top + 5)));
  Pump();
  ASSERT_GT(Scrolled(), Start) << "the move itself scrolls once";
  ASSERT_TRUE(Grid->GridTimerEnabled());
  EXPECT_EQ(Grid->GridTimerInterval(), 60);
  for (Integer Tick = 0; Tick < 3; ++Tick) {
    SCOPED_TRACE(Tick);
    const Int64 Before = Scrolled();
    AdvanceTimeAndProcess(50);
    EXPECT_EQ(Scrolled(), Before) << "not before the tick";
    AdvanceTimeAndProcess(10);
    EXPECT_GT(Scrolled(), Before);
  }
  Headless->KeyPress(VK_ESCAPE);
  Headless->MouseUp(bmbLeft, Grid->ClientToScreen(TPoint(Grid->ClientWidth() - 5, C.Top + 5)));
  Pump();
  EXPECT_FALSE(Grid->GridTimerEnabled());
}

// --- the detail panel on a scaled grid -------------------------------------------------

class DoneWhenScaledDetailPanel : public DBGridFixture {};

// The sign's strip, the panel beside it and the cells' place boxes share one
// width, Round(18 x scale) with halves to even.
TEST_F(DoneWhenScaledDetailPanel, ThePanelAndTheCellBoxesStartRightAfterTheSignsStrip) {
  struct TCase {
    Integer M, D;
    Integer Strip;
  };
  const TCase Cases[] = {{1, 1, 18}, {5, 4, 22}, {9, 4, 40}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.M << "/" << C.D);
    TDBGridTestGrid* G = MakeGrid(true, TRect(10, 10, 410, 250));
    G->ScaleBy(C.M, C.D);
    G->RowDetailPanel()->SetActive(true);
    G->RowDetailPanel()->SetHeight(40);
    G->RowDetailPanel()->SetVisible(true);
    Pump();
    ASSERT_TRUE(G->RowDetailPanelControl()->Visible());
    EXPECT_EQ(G->DetailPanelSignWidth(), C.Strip);
    const TRect Cell = G->CellRect(G->LeftCol(), G->Row());
    EXPECT_EQ(G->RowDetailPanelControl()->Left(), Cell.Left + C.Strip) << "the panel starts where the strip ends";
    TInCellPlaceBoxVx Box;
    G->UpdatePlaceBoxListForCell(G->LeftCol(), G->Row() + 1, &Box);
    EXPECT_EQ(Box.Margins()->Left(), C.Strip) << "the cell's content starts where the strip ends";
    delete G;
  }
}

// --- the platform cursors of the pointer ------------------------------------------------

class DoneWhenCursors : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    HideScrollBars();
  }
  // The cursor with the mouse resting at a client point after moving
  // there within its cell (entering a cell measures its text first).
  TCursor At(const TPoint& P) {
    for (const TPoint& Q : {TPoint(P.X + 1, P.Y), P}) {
      Headless->MouseMove(Grid->ClientToScreen(Q));
      Pump();
    }
    return Grid->GetCursorAtPos(P);
  }
};

TEST_F(DoneWhenCursors, AFrozenEdgeShowsTheSplitCursorAndALinkTheHand) {
  EXPECT_EQ(crHSplit, TCursor(-14));
  EXPECT_EQ(crHandPoint, TCursor(-21));
  Grid->SetFrozenCols(1);
  Grid->VisibleColumns()->Columns(1)->SetCellDataIsLink(true);
  Pump();
  const TRect Frozen = Grid->CellRect(1, 0);
  const TRect Link = Grid->CellRect(2, Grid->TopDataOffset() + 1);
  const TRect Plain = Grid->CellRect(3, Grid->TopDataOffset() + 1);
  struct TCase {
    const char* Where;
    TPoint P;
    TCursor Expected;  // crDefault for anything else
  };
  const TCase Cases[] = {
      {"on the frozen column's edge in the title", TPoint(Frozen.Right, Frozen.Top + 2), crHSplit},
      {"that edge in a data row", TPoint(Frozen.Right, Link.Top + 2), crDefault},
      {"on the text of a link cell", TPoint(Link.Left + 4, (Link.Top + Link.Bottom) / 2), crHandPoint},
      {"past the end of that text", TPoint(Link.Right - 3, (Link.Top + Link.Bottom) / 2), crDefault},
      {"on the text of a plain cell", TPoint(Plain.Right - 4, (Plain.Top + Plain.Bottom) / 2), crDefault},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Where);
    const TCursor Got = At(C.P);
    if (C.Expected == crDefault) {
      EXPECT_NE(Got, crHSplit);
      EXPECT_NE(Got, crHandPoint);
    } else {
      EXPECT_EQ(Got, C.Expected);
    }
  }
}

// --- the shared menus -------------------------------------------------------------------

TEST(DoneWhenSharedMenus, BothAreOwnedByTheScreenUnderTheirNames) {
  struct TCase {
    TPopupMenu* Menu;
    const char* Name;
  };
  const TCase Cases[] = {{DBGridVxGlobalPopupMenu(), "DBGridVxGlobalPopupMenu"},
                         {DBGridVxIndicatorTitlePopupMenu(), "DBGridVxIndicatorTitlePopupMenu"}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    ASSERT_NE(C.Menu, nullptr);
    EXPECT_EQ(C.Menu->Owner(), Screen());
    EXPECT_EQ(C.Menu->Name(), C.Name);
  }
  EXPECT_EQ(DBGridVxGlobalPopupMenu(), Cases[0].Menu);
  EXPECT_EQ(DBGridVxIndicatorTitlePopupMenu(), Cases[1].Menu);
}

// A menu whose popping up ends with a press queued for the grid, as the
// click that closes a real menu leaves one.
class TPressLeavingMenu : public TPopupMenu {
 public:
  TPressLeavingMenu(TComponent* AOwner, TWinControl* AGrid) : TPopupMenu(AOwner), Grid(AGrid) {
    auto* Item = new TMenuItem(this);
    Item->SetCaption("Item");
    Items()->Add(Item);
  }
  void Popup(Integer, Integer) override {
    PostMessage(Grid->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(At.X, At.Y));
  }
  TWinControl* Grid;
  TPoint At;
};

class DoneWhenIndicatorMenu : public DBGridFixture {};

TEST_F(DoneWhenIndicatorMenu, ThePressThatClosesTheMenuOnTheTitleIsDropped) {
  auto* Menu = new TPressLeavingMenu(Form, Grid);
  Grid->SetOnBuildIndicatorTitleMenu([&](TCustomDBGridVx*, TPopupMenu*& M) { M = Menu; });
  Grid->IndicatorTitle()->SetTitleButton(true);
  const TRect Title = Grid->CellRect(0, 0);
  const TRect Data = Grid->CellRect(1, Grid->TopDataOffset() + 1);
  struct TCase {
    const char* Where;
    TPoint At;
    bool Dropped;
  };
  const TCase Cases[] = {{"on the indicator title", TPoint(Title.Left + 2, Title.Top + 2), true},
                         {"in the data", TPoint(Data.Left + 2, Data.Top + 2), false}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Where);
    Menu->At = C.At;
    Grid->IndicatorTitleMouseDown(TGridCoord{0, 0}, mbLeft, {}, 2, 2);
    MSG Msg{};
    EXPECT_EQ(PeekMessage(&Msg, Grid->Handle(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE) != 0, !C.Dropped);
  }
}

// --- the navigator's buttons ----------------------------------------------------------

class DoneWhenNavigator : public DBGridFixture {};

TEST_F(DoneWhenNavigator, TenButtonsEachWithItsNamedPictureAndHint) {
  Grid->DBGridHorzScrollBar()->ExtraPanel()->SetVisible(true);
  Pump();
  TDBGridVxNavigatorPanel* Nav = Grid->DBGridHorzScrollBarPanelControl()->ExtraPanel();
  ASSERT_NE(Nav, nullptr);
  TVexorImageResources* R = VexorImageResources();
  TVexorLanguageConsts* L = VexorLanguageConsts();
  struct TCase {
    TNavigateBtnVx Button;
    TResourceImageItemVx* Picture;
    String Hint;
  };
  const TCase Cases[] = {
      {nbFirstVx, R->GridScrollBarNavFirstImageItem(), L->FirstRecordVx()},
      {nbPriorVx, R->GridScrollBarNavPriorImageItem(), L->PriorRecordVx()},
      {nbNextVx, R->GridScrollBarNavNextImageItem(), L->NextRecordVx()},
      {nbLastVx, R->GridScrollBarNavLastImageItem(), L->LastRecordVx()},
      {nbInsertVx, R->GridScrollBarNavInsertImageItem(), L->InsertRecordVx()},
      {nbDeleteVx, R->GridScrollBarNavDeleteImageItem(), L->DeleteRecordVx()},
      {nbEditVx, R->GridScrollBarNavEditImageItem(), L->EditRecordVx()},
      {nbPostVx, R->GridScrollBarNavPostImageItem(), L->PostEditVx()},
      {nbCancelVx, R->GridScrollBarNavCancelImageItem(), L->CancelEditVx()},
      {nbRefreshVx, R->GridScrollBarNavRefreshImageItem(), L->RefreshRecordVx()},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(static_cast<Integer>(C.Button));
    TNavButtonVx* B = Nav->NavButtons(C.Button);
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(B->Hint(), C.Hint);
    ASSERT_NE(C.Picture, nullptr);
    if (C.Picture->StdImages().empty()) {
      // Without the named picture the grid's own list stands in, at the button's place.
      EXPECT_EQ(B->ResourceImageItem(), nullptr);
      EXPECT_NE(B->Images(), nullptr);
      EXPECT_EQ(B->ImageIndex(), static_cast<Integer>(C.Button));
    } else {
      EXPECT_EQ(B->ResourceImageItem(), C.Picture);
    }
  }
}

// --- the find dialog's matching choices --------------------------------------------

class DoneWhenFindDialog : public DBGridFixture {
 protected:
  void TearDown() override {
    if (TDBGridVxFindDlg* D = DBGridVxFindDlg()) D->Hide();
    DBGridFixture::TearDown();
  }
};

TEST_F(DoneWhenFindDialog, EachMatchingChoiceSearchesAsItsTextSays) {
  struct TCase {
    const char* Choice;
    const char* Text;
    Integer Found;  // the ID found from record 50 downwards, 0 for none
  };
  // Downwards from record 50, going on from the first record past the last.
  const TCase Cases[] = {
      {"From any part of field", "ame 6", 60},  {"Whole field", "ame 6", 0},
      {"Whole field", "Name 6", 6},             {"Whole field", "Name 60", 60},
      {"From beging of field", "ame 6", 0},     {"From beging of field", "Name 6", 60},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Choice << " / " << C.Text);
    DS->First();
    DS->MoveBy(49);
    Pump();
    ExecuteDBGridVxFindDialogProc(Grid, C.Text, String(), TColumnFieldsArrVx(), false);
    TDBGridVxFindDlg* D = DBGridVxFindDlg();
    ASSERT_NE(D, nullptr);
    D->cbFindIn->SetItemIndex(1);  // NAME
    D->cbFindInChange(nullptr);
    const Integer Choice = D->cbMatchinType->Items()->IndexOf(C.Choice);
    ASSERT_GE(Choice, 0);
    D->cbMatchinType->SetItemIndex(Choice);
    D->cbFindDirection->SetItemIndex(D->cbFindDirection->Items()->IndexOf("Down"));
    D->cbCharCase->SetChecked(false);
    D->cbUseFormat->SetChecked(false);
    D->cbTextChange(nullptr);
    D->bFindClick(nullptr);
    const Integer Id = DS->FieldByName("ID")->AsInteger();
    EXPECT_EQ(Id == 50 ? 0 : Id, C.Found);
  }
}

}  // namespace
}  // namespace vx::test
