// The data grid's popup menus: which configured menu a context request on
// a cell gets, the keyboard request at the current cell, the menu built at
// popup time in the shared cell menu, the shared menus' owner, and the
// indicator title's press.

#include <gtest/gtest.h>

#include <vector>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "dbgrid/tests/GroupingTreeSupport.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"

namespace vx::test {
namespace {

using Strings = std::vector<String>;

// A menu that notes where it popped up and never runs a menu loop.
class TRecordingMenu : public TPopupMenu {
 public:
  // The items are owned by the menu and go with it. The default single caption keeps the menu from
  // being empty, which matters because the indicator title treats an empty menu as no menu.
  explicit TRecordingMenu(TComponent* AOwner, std::vector<String> Captions = {"Item"}) : TPopupMenu(AOwner) {
    for (const String& C : Captions) {
      auto* Item = new TMenuItem(this);
      Item->SetCaption(C);
      Items()->Add(Item);
    }
  }
  // The inherited Popup is not called, so control returns to the grid at once. The popup component
  // is read here, during the call, because that is when the grid must already have set it.
  void Popup(Integer X, Integer Y) override {
    Points.push_back(TPoint(X, Y));
    Component = PopupComponent();
  }
  // One screen point per popup, so the size doubles as the number of times the menu opened.
  std::vector<TPoint> Points;
  TComponent* Component = nullptr;
};

// Collects the top level only. Sub-items have to be checked on their parent item.
Strings Captions(TPopupMenu* Menu) {
  Strings Out;
  for (Integer I = 0; I < Menu->Items()->Count(); ++I) Out.push_back(Menu->Items()->Items(I)->Caption());
  return Out;
}

class GridMenus : public DBGridFixture {
 protected:
  // A context request as the window gets it: the screen point, or (-1, -1)
  // from the keyboard.
  void ContextRequest(TPoint Screen) {
    // WM_CONTEXTMENU carries x in the low word and y in the high word. Each coordinate is narrowed
    // to a Word first, so that a negative x cannot spread its sign bits over y: (-1, -1) arrives
    // as 0xFFFF in both halves. Perform runs the handler directly, so the outcome can be checked
    // without pumping messages.
    Grid->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Grid->Handle()),
                  static_cast<LPARAM>(static_cast<Word>(Screen.X)) | (static_cast<LPARAM>(static_cast<Word>(Screen.Y)) << 16));
  }
  // The point is in client coordinates. Convert it with ClientToScreen before passing it to
  // ContextRequest.
  TPoint CellCentre(Integer Col, Integer Row) {
    const TRect R = Grid->CellRect(Col, Row);
    return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  // Takes a zero-based column index, while CellRect and CellCentre count the indicator as grid
  // column 0. Columns(1) is therefore seen in grid column 2, which is why the tests below pair
  // Col(1) with cell column 2.
  TColumnVx* Col(Integer I) { return Grid->Columns()->Columns(I); }
};

TEST_F(GridMenus, AKeyboardRequestPopsUpAtTheCurrentCellsCentre) {
  auto* Menu = new TRecordingMenu(Form);
  Grid->SetPopupMenu(Menu);
  Grid->SetFocus();
  // Both the column and the record are moved, so the expected point depends on where the current
  // cell really is and not on a fixed starting position.
  Grid->SetCol(2);
  DS->MoveBy(3);
  Pump();
  ContextRequest(TPoint(-1, -1));
  ASSERT_EQ(Menu->Points.size(), 1u);
  // The expectation is worked out from the grid's own current column and row and then turned into
  // screen coordinates, since that is what Popup receives.
  EXPECT_EQ(Menu->Points[0], Grid->ClientToScreen(CellCentre(Grid->Col(), Grid->Row())));
  EXPECT_EQ(Menu->Component, Grid);
}

TEST_F(GridMenus, AHandlerThatTakesTheRequestSuppressesTheMenu) {
  auto* Menu = new TRecordingMenu(Form);
  Grid->SetPopupMenu(Menu);
  TPoint Seen(0, 0);
  Grid->SetOnContextPopup([&](TObject*, TPoint P, bool& Handled) {
    Seen = P;
    Handled = true;
  });
  const TPoint P = CellCentre(2, 3);
  ContextRequest(Grid->ClientToScreen(P));
  EXPECT_TRUE(Menu->Points.empty());
  // The request was sent as a screen point, yet the handler gets P itself, so the grid converts to
  // client coordinates before raising the event.
  EXPECT_EQ(Seen, P);
  // With the handler gone, the AutoPopup setting is the only thing left that can keep the menu
  // shut in the second request.
  Grid->SetOnContextPopup(nullptr);
  Menu->SetAutoPopup(false);
  ContextRequest(Grid->ClientToScreen(P));
  EXPECT_TRUE(Menu->Points.empty()) << "a menu without automatic popup stays shut";
}

TEST_F(GridMenus, TheMostSpecificConfiguredMenuServesTheCell) {
  auto* GridMenu = new TRecordingMenu(Form, {"grid"});
  auto* ColumnMenu = new TRecordingMenu(Form, {"column"});
  auto* TitleMenu = new TRecordingMenu(Form, {"title"});
  auto* AllTitles = new TRecordingMenu(Form, {"titles"});
  Grid->SetPopupMenu(GridMenu);
  // The three flags say which optional menus are assigned; the grid's own menu is set throughout.
  // Row 0 is the title and row 2 a data row. On a title the order is the title's own menu, the
  // grid-wide title menu, then the column's. On data it is the column's menu, then the grid's: the
  // second case has both title menus assigned as well, and they must not reach a data cell.
  struct TCase {
    const char* Name;
    bool Column, Title, Titles;
    Integer Row;
    TRecordingMenu* Expected;
  } Cases[] = {
      {"data cell, only the grid's", false, false, false, 2, GridMenu},
      {"data cell with a column menu", true, true, true, 2, ColumnMenu},
      {"title with its own menu", true, true, true, 0, TitleMenu},
      {"title without: the grid-wide title menu", true, false, true, 0, AllTitles},
      {"title without either: the column's", true, false, false, 0, ColumnMenu},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // All three slots are written in each round, with nullptr where the flag is off, so a menu
    // from the previous case cannot serve the next one.
    Col(1)->SetPopupMenu(C.Column ? ColumnMenu : nullptr);
    Col(1)->Title()->SetPopupMenu(C.Title ? TitleMenu : nullptr);
    Grid->TitleParams()->SetPopupMenu(C.Titles ? AllTitles : nullptr);
    for (TRecordingMenu* M : {GridMenu, ColumnMenu, TitleMenu, AllTitles}) M->Points.clear();
    ContextRequest(Grid->ClientToScreen(CellCentre(2, C.Row)));
    // Checks all four menus, so a request that opened the right menu and a second one besides
    // would still fail. The first caption tells in the message which menu it was.
    for (TRecordingMenu* M : {GridMenu, ColumnMenu, TitleMenu, AllTitles})
      EXPECT_EQ(M->Points.size(), M == C.Expected ? 1u : 0u) << Captions(M)[0];
  }
}

TEST_F(GridMenus, BuiltOnPopupTheColumnMenuComesFirstThenASeparatorThenTheIndicatorItems) {
  auto* ColumnMenu = new TRecordingMenu(Form, {"Alpha", "Beta"});
  auto* Sub = new TMenuItem(ColumnMenu);
  Sub->SetCaption("Deeper");
  // Beta gets a child so that the copying can be seen to go below the top level.
  ColumnMenu->Items()->Items(1)->Add(Sub);
  Col(1)->SetPopupMenu(ColumnMenu);
  // Building at popup time is what makes the grid gather items into the shared menu instead of
  // handing out the configured one. The indicator items join only because UseIndicatorMenu is also
  // on.
  Grid->PopupMenuParams()->SetBuildMenuOnPopup(true);
  Grid->PopupMenuParams()->SetUseIndicatorMenu(true);
  Grid->IndicatorTitle()->SetUseGlobalMenu(true);
  TCellAreaTypeVx Data;
  TPopupMenu* Menu = Grid->GetCellPopupMenu(CellCentre(2, 2), TGridCoord{2, 2}, TPoint(1, 1), Data,
                                            TGridCoord{1, 1}, false, Col(1), nullptr);
  // The result is the shared menu and not ColumnMenu, although ColumnMenu is the one assigned to
  // the column.
  ASSERT_EQ(Menu, DBGridVxGlobalPopupMenu());
  EXPECT_EQ(Menu->Name(), "DBGridVxGlobalPopupMenu");
  const Strings Got = Captions(Menu);
  // Only a minimum is asked for, because the number of indicator items after the first is left
  // open here. It has to be an ASSERT, as the next check indexes the first four captions.
  ASSERT_GE(Got.size(), 4u);
  // Two copied items take places 0 and 1, the separator with caption "-" takes place 2, and the
  // indicator items start at place 3.
  EXPECT_EQ((Strings{Got[0], Got[1], Got[2], Got[3]}), (Strings{"Alpha", "Beta", "-", "Visible columns"}));
  EXPECT_EQ(Menu->Items()->Items(1)->Count(), 1) << "sub-items are copied too";
  EXPECT_NE(Menu->Items()->Items(0), ColumnMenu->Items()->Items(0)) << "copies, not the items";
  EXPECT_EQ(Captions(ColumnMenu), (Strings{"Alpha", "Beta"})) << "the configured menu stays as it was";
  EXPECT_EQ(ColumnMenu->Items()->Items(1)->Count(), 1);

  // Without indicator items no separator is left hanging at the end, and
  // the copies of the last build are gone.
  Grid->PopupMenuParams()->SetUseIndicatorMenu(false);
  Menu = Grid->GetCellPopupMenu(CellCentre(2, 2), TGridCoord{2, 2}, TPoint(1, 1), Data, TGridCoord{1, 1}, false,
                                Col(1), nullptr);
  EXPECT_EQ(Captions(Menu), (Strings{"Alpha", "Beta"}));
}

TEST_F(GridMenus, WithoutAnyMenuTheIndicatorMenuServesWhenAsked) {
  TCellAreaTypeVx Data;
  // Nothing is assigned to the column, its title or the grid, so there is no menu to return until
  // the indicator menu is asked for.
  EXPECT_EQ(Grid->GetCellPopupMenu(CellCentre(2, 2), TGridCoord{2, 2}, TPoint(1, 1), Data, TGridCoord{1, 1}, false,
                                   Col(1), nullptr),
            nullptr);
  Grid->PopupMenuParams()->SetUseIndicatorMenu(true);
  // BuildMenuOnPopup is not turned on in this test, so the indicator title's own shared menu comes
  // back as it is and nothing is collected into the global one.
  EXPECT_EQ(Grid->GetCellPopupMenu(CellCentre(2, 2), TGridCoord{2, 2}, TPoint(1, 1), Data, TGridCoord{1, 1}, false,
                                   Col(1), nullptr),
            DBGridVxIndicatorTitlePopupMenu());
}

TEST_F(GridMenus, APressOnTheIndicatorTitleWithoutAButtonTogglesEverythingAndNothing) {
  Grid->SetOptions(Grid->Options() + TDBGridOptions{dgMultiSelect});
  // Without a title button a press acts on the selection; with one it would open the menu, as the
  // tests further down do.
  Grid->IndicatorTitle()->SetTitleButton(false);
  // First is the selection type that the first left press must produce. Selecting everything is
  // preferred where gstAll is allowed; with bookmarks alone the grid selects the records one by
  // one.
  struct TCase {
    TDBGridVxAllowedSelections Allowed;
    TDBGridVxSelectionType First;
  } Cases[] = {
      {{gstRecordBookmarks, gstAll}, gstAll},
      {{gstRecordBookmarks}, gstRecordBookmarks},
  };
  for (const TCase& C : Cases) {
    Grid->SetAllowedSelections(C.Allowed);
    // The press toggles, so a selection left over from before would turn the first press into a
    // deselection.
    Grid->Selection()->Clear();
    Grid->IndicatorTitleMouseDown(TGridCoord{0, 0}, mbLeft, {}, 2, 2);
    EXPECT_EQ(Grid->Selection()->SelectionType(), C.First);
    if (C.First == gstRecordBookmarks) {
      // In bookmark mode the whole data set is selected by having all its records in the list.
      EXPECT_EQ(Grid->SelectedRows()->Count(), RecordTotal);
    }
    // The right press comes between the two left ones, while something is selected, so that an
    // unwanted toggle would show up as an empty selection.
    Grid->IndicatorTitleMouseDown(TGridCoord{0, 0}, mbRight, {}, 2, 2);
    EXPECT_EQ(Grid->Selection()->SelectionType(), C.First) << "only the left button";
    Grid->IndicatorTitleMouseDown(TGridCoord{0, 0}, mbLeft, {}, 2, 2);
    EXPECT_EQ(Grid->Selection()->SelectionType(), gstNon);
  }
}

TEST_F(GridMenus, TheIndicatorTitleButtonDropsItsMenuUnderTheCell) {
  auto* Own = new TRecordingMenu(Form, {"Mine"});
  // The handler swaps the menu pointer it receives by reference, and the grid then pops up the
  // replacement.
  Grid->SetOnBuildIndicatorTitleMenu([&](TCustomDBGridVx*, TPopupMenu*& Menu) { Menu = Own; });
  Grid->IndicatorTitle()->SetTitleButton(true);
  bool Handled = false;
  Integer Events = 0;
  // Handled is captured by reference, so changing the local variable later changes what the same
  // handler answers on the second press.
  Grid->SetOnIndicatorTitleMouseDown(
      [&](TCustomGridVx*, TGridCoord, TMouseButton, TShiftState, Integer, Integer, bool& H) {
        ++Events;
        H = Handled;
      });
  Grid->IndicatorTitleMouseDown(TGridCoord{0, 0}, mbLeft, {}, 2, 2);
  const TRect R = Grid->CellRect(0, 0);
  ASSERT_EQ(Own->Points.size(), 1u);
  // The menu hangs from the cell's lower left corner, given in screen coordinates.
  EXPECT_EQ(Own->Points[0], Grid->ClientToScreen(TPoint(R.Left, R.Bottom)));
  EXPECT_FALSE(Grid->IndicatorTitle()->Down()) << "drawn up again after the menu";
  EXPECT_EQ(Events, 1);
  Handled = true;
  Grid->IndicatorTitleMouseDown(TGridCoord{0, 0}, mbLeft, {}, 2, 2);
  EXPECT_EQ(Own->Points.size(), 1u) << "a handler that takes the press keeps the menu shut";
}

TEST_F(GridMenus, WithAnEmptyIndicatorMenuTheTitleIsAPlainButton) {
  Grid->IndicatorTitle()->SetTitleButton(true);
  // The menu has no owner and lives on the stack, so nothing else frees it.
  TPopupMenu Empty(nullptr);
  Grid->SetOnBuildIndicatorTitleMenu([&](TCustomDBGridVx*, TPopupMenu*& Menu) { Menu = &Empty; });
  const TRect R = Grid->CellRect(0, 0);
  // Here the press goes through the headless mouse and the message queue, unlike the direct calls
  // to IndicatorTitleMouseDown, because the pressed state has to last until a separate release.
  // The point lies two pixels inside the cell's corner.
  Headless->MouseDown(bmbLeft, Grid->ClientToScreen(TPoint(R.Left + 2, R.Top + 2)));
  Pump();
  // With no items to show, the press takes the ordinary title path: the button stays down and the
  // mouse is tracked until it is released.
  EXPECT_EQ(Grid->DBGridVxState(), TDBGridVxState::dgsTitleDown);
  EXPECT_TRUE(Grid->MouseTracking());
  EXPECT_TRUE(Grid->TitleButtonDown());
  Headless->MouseUp(bmbLeft, Grid->ClientToScreen(TPoint(R.Left + 2, R.Top + 2)));
  Pump();
  EXPECT_FALSE(Grid->MouseTracking());
  EXPECT_EQ(Grid->DBGridVxState(), TDBGridVxState::dgsNormal);
}

class GroupFooterMenus : public GroupingTreeFixture {};

TEST_F(GroupFooterMenus, ACustomizableFooterCellGetsTheAggregateMenu) {
  // Two different departments give two groups once the Dept level is active.
  AddRecords({{"A", 1, 1}, {"B", 1, 2}});
  MakeGrid();
  AddLevel("Dept");
  Groups->SetActive(true);
  TGridDataGroupFooterVx* Footer = Groups->Footers()->Add();
  TGridDataGroupFooterColumnItemVx* Item =
      Footer->ColumnItems()->Items(Footer->ColumnItems()->ItemIndexByColumn(Col("Amount")));
  // The footer item under the first group is the node that the menu lookup below is asked about.
  TGroupDataTreeNodeVx* Node = Tree()->Root()->DataItem(0)->FooterItem(0);
  // The lookup is repeated through a lambda so that the three calls differ only in the settings
  // changed between them. The footer node and the Amount column are passed in directly, so no
  // mouse position has to be found.
  const auto MenuOf = [&] {
    return Grid->GetCellPopupMenu(TPoint(5, 5), TGridCoord{3, 3}, TPoint(1, 1), TCellAreaTypeVx(),
                                  TGridCoord{2, 2}, false, Col("Amount"), Node);
  };
  Item->SetRunTimeCustomizable(false);
  // The grid has no other menu to fall back on, so a footer cell that may not be customized yields
  // null.
  EXPECT_EQ(MenuOf(), nullptr);
  Item->SetRunTimeCustomizable(true);
  TPopupMenu* Menu = MenuOf();
  ASSERT_NE(Menu, nullptr);
  EXPECT_EQ(Captions(Menu).front(), "Sum");
  // Built at popup time the aggregates join the shared menu.
  Grid->PopupMenuParams()->SetBuildMenuOnPopup(true);
  Menu = MenuOf();
  EXPECT_EQ(Menu, DBGridVxGlobalPopupMenu());
  EXPECT_EQ(Captions(Menu).front(), "Sum");
}

TEST(SharedMenus, BothAreOwnedByTheScreenUnderTheirNames) {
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
  // A second call must return the same object. The grid tests compare returned menus with these
  // functions by pointer and rely on that.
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
  // PostMessage only queues the press, so it is still waiting when Popup returns to the grid. At
  // is in the grid's client coordinates, as WM_LBUTTONDOWN expects, and must be set before the
  // menu opens.
  void Popup(Integer, Integer) override {
    PostMessage(Grid->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(At.X, At.Y));
  }
  TWinControl* Grid;
  TPoint At;
};

class IndicatorTitleMenu : public DBGridFixture {};

TEST_F(IndicatorTitleMenu, ThePressThatClosesTheMenuOnTheTitleIsDropped) {
  auto* Menu = new TPressLeavingMenu(Form, Grid);
  Grid->SetOnBuildIndicatorTitleMenu([&](TCustomDBGridVx*, TPopupMenu*& M) { M = Menu; });
  Grid->IndicatorTitle()->SetTitleButton(true);
  const TRect Title = Grid->CellRect(0, 0);
  // A point in the data area serves as the counterexample: a press there means something to the
  // user and has to survive.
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
    // The call opens the menu, whose Popup queues the press, and returns after the grid has dealt
    // with the queue.
    Grid->IndicatorTitleMouseDown(TGridCoord{0, 0}, mbLeft, {}, 2, 2);
    MSG Msg{};
    // The filter looks at left presses only. PM_REMOVE also takes the surviving press out, so it
    // cannot be mistaken for one left by a later case.
    EXPECT_EQ(PeekMessage(&Msg, Grid->Handle(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE) != 0, !C.Dropped);
  }
}

}  // namespace
}  // namespace vx::test
