// The center's indicator-title menu: shared items moved between menus, the
// visible-columns sub-menu and the edit actions.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"

namespace vx::test {
namespace {

class CenterMenuTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Grid->Columns()->RebuildColumns();
    Saved = C()->IndicatorTitleMenus();
  }
  void TearDown() override {
    C()->SetIndicatorTitleMenus(Saved);
    DBGridFixture::TearDown();
  }
  TDBGridVxCenter* C() { return Grid->Center(); }
  static std::vector<String> Captions(TMenuItem* Item) {
    std::vector<String> R;
    for (Integer I = 0; I < Item->Count(); ++I) R.push_back(Item->Items(I)->Caption());
    return R;
  }
  TPopupMenu* BuildShared() {
    TPopupMenu* Menu = nullptr;
    C()->BuildIndicatorTitleMenu(Grid, Menu);
    return Menu;
  }
  TDBGridVxStyleIndicatorTitleMenusVx Saved;
};

TEST_F(CenterMenuTest, TheSharedMenuOffersTheChosenItemsInOrder) {
  TPopupMenu* Menu = BuildShared();
  ASSERT_EQ(Menu, DBGridVxIndicatorTitlePopupMenu());
  EXPECT_EQ(Menu->Name(), "DBGridVxIndicatorTitlePopupMenu");
  EXPECT_EQ(Menu->Owner(), Screen());
  EXPECT_EQ(Menu->AutoHotkeys(), maManual);
  EXPECT_EQ(Captions(Menu->Items()),
            (std::vector<String>{"Visible columns", "Cut", "Copy", "Paste", "Delete", "Select All"}));
  const struct {
    Integer Index;
    TShortCut Key;
  } Keys[] = {{1, ShortCut('X', {ssCtrl})}, {2, ShortCut('C', {ssCtrl})}, {3, ShortCut('V', {ssCtrl})},
              {4, ShortCut('D', {ssCtrl})}, {5, ShortCut('A', {ssCtrl})}};
  for (const auto& K : Keys) EXPECT_EQ(Menu->Items()->Items(K.Index)->ShortCut(), K.Key) << K.Index;

  C()->SetIndicatorTitleMenus({itmCopy});
  Menu = BuildShared();
  EXPECT_EQ(Captions(Menu->Items()), std::vector<String>{"Copy"});
}

TEST_F(CenterMenuTest, EditItemsAreEnabledOnlyForTheGridsEditActionsThatCanRunNow) {
  C()->SetIndicatorTitleMenus({itmCopy, itmSelectAll});
  TPopupMenu* Menu = BuildShared();
  EXPECT_FALSE(Menu->Items()->Items(0)->Enabled());
  Grid->SetEditActions({geaCopyVx, geaSelectAllVx});
  Menu = BuildShared();
  EXPECT_TRUE(Menu->Items()->Items(0)->Enabled());
  EXPECT_TRUE(Menu->Items()->Items(1)->Enabled());
  DS->Close();
  Menu = BuildShared();
  EXPECT_FALSE(Menu->Items()->Items(0)->Enabled());
}

TEST_F(CenterMenuTest, VisibleColumnsListsTheTitledColumnsWithTheirVisibility) {
  Grid->Columns()->Columns(1)->SetVisible(false);
  Grid->Columns()->Columns(2)->Title()->SetCaption("Money|Amount");
  Grid->TitleParams()->SetMultiTitle(true);
  TPopupMenu* Menu = BuildShared();
  TMenuItem* Visible = Menu->Items()->Items(0);
  EXPECT_EQ(Captions(Visible), (std::vector<String>{"ID", "NAME", "Money - Amount"}));
  EXPECT_TRUE(Visible->Items(0)->Checked());
  EXPECT_FALSE(Visible->Items(1)->Checked());
  auto* Item = dynamic_cast<TColumnVxMenuItem*>(Visible->Items(2));
  ASSERT_NE(Item, nullptr);
  EXPECT_EQ(Item->ColumnVx, Grid->Columns()->Columns(2));
  EXPECT_FALSE(Item->CloseMenuOnClick());
  EXPECT_EQ(Item->Owner(), Menu);
}

TEST_F(CenterMenuTest, HidingColumnsThroughTheMenuStopsAtTheLastVisibleOne) {
  TPopupMenu* Menu = BuildShared();
  TMenuItem* Visible = Menu->Items()->Items(0);
  for (Integer I = 2; I >= 0; --I) Visible->Items(I)->Click();
  EXPECT_FALSE(Grid->Columns()->Columns(2)->Visible());
  EXPECT_FALSE(Grid->Columns()->Columns(1)->Visible());
  EXPECT_TRUE(Grid->Columns()->Columns(0)->Visible());
  EXPECT_TRUE(Visible->Items(0)->Checked());
  EXPECT_FALSE(Visible->Items(1)->Checked());
  // Showing one again is allowed.
  Visible->Items(2)->Click();
  EXPECT_TRUE(Grid->Columns()->Columns(2)->Visible());
  EXPECT_TRUE(Visible->Items(2)->Checked());
}

TEST_F(CenterMenuTest, SharedItemsMoveToTheMenuTheyAreBuiltIntoAfterASeparator) {
  TPopupMenu* Shared = BuildShared();
  TPopupMenu Own(Form);
  auto* Mine = new TMenuItem(&Own);
  Mine->SetCaption("Mine");
  Own.Items()->Add(Mine);
  TPopupMenu* Target = &Own;
  C()->BuildIndicatorTitleMenu(Grid, Target);
  EXPECT_EQ(Target, &Own);
  EXPECT_EQ(Captions(Own.Items()),
            (std::vector<String>{"Mine", "-", "Visible columns", "Cut", "Copy", "Paste", "Delete", "Select All"}));
  EXPECT_EQ(Shared->Items()->Count(), 0);
  // Built into the shared menu again, the items leave the other one.
  BuildShared();
  EXPECT_EQ(Captions(Own.Items()), (std::vector<String>{"Mine", "-"}));
  EXPECT_EQ(Shared->Items()->Count(), 6);
}

TEST_F(CenterMenuTest, EditItemsCallTheInstalledActionsWithFlagFalseAndNothingBefore) {
  TPopupMenu* Menu = BuildShared();
  // Nothing installed: the items call nothing.
  Menu->Items()->Items(2)->SetEnabled(true);
  Menu->Items()->Items(2)->Click();
  std::vector<String> Calls;
  const auto SavedCopy = DBGridVx_DoCopyAction();
  const auto SavedDelete = DBGridVx_DoDeleteAction();
  DBGridVx_DoCopyAction() = [&](TCustomDBGridVx* G, bool Flag) {
    Calls.push_back(String("copy") + (Flag ? " true" : " false") + (G == Grid ? "" : " other"));
  };
  DBGridVx_DoDeleteAction() = [&](TCustomDBGridVx*, bool) { Calls.push_back("delete"); };
  C()->MenuEditClick(Menu->Items()->Items(2));
  C()->MenuEditClick(Menu->Items()->Items(4));
  C()->MenuEditClick(Menu->Items()->Items(5));
  DBGridVx_DoCopyAction() = SavedCopy;
  DBGridVx_DoDeleteAction() = SavedDelete;
  EXPECT_EQ(Calls, (std::vector<String>{"copy false", "delete"}));
  EXPECT_EQ(Grid->Selection()->SelectionType(), gstAll);
}

// ---------------------------------------------------------------------------
// The search panel's options menu

TEST_F(CenterMenuTest, TheSearchPanelOptionsMenuShowsThePanelsStateAndEndsWithClose) {
  TDBGridSearchPanelVx* Panel = Grid->SearchPanel();
  Panel->SetSearchScope(gssCurrentColumnVx);
  Panel->SetWholeWords(true);
  TPopupMenu Menu(Form);
  TPopupMenu* P = &Menu;
  C()->BuildSearchPanelOptionsPopupMenu(Grid, P);
  EXPECT_EQ(Captions(Menu.Items()),
            (std::vector<String>{"Search Scope", "Case sensitive", "Whole words", "Begins with", "(Close)"}));
  TMenuItem* Scope = Menu.Items()->Items(0);
  EXPECT_EQ(Captions(Scope), (std::vector<String>{"Current Column", "The entire Grid"}));
  EXPECT_TRUE(Scope->Items(0)->Checked());
  EXPECT_FALSE(Scope->Items(1)->Checked());
  EXPECT_FALSE(Menu.Items()->Items(1)->Checked());
  EXPECT_TRUE(Menu.Items()->Items(2)->Checked());
  EXPECT_FALSE(static_cast<TMenuItemVx*>(Menu.Items()->Items(1))->CloseMenuOnClick());
  EXPECT_TRUE(static_cast<TMenuItemVx*>(Menu.Items()->Items(4))->CloseMenuOnClick());

  // Only the chosen items; nothing chosen gives no close item either.
  Panel->SetOptionsPopupMenuItems({gsmuCaseSensitiveVx});
  TPopupMenu Other(Form);
  P = &Other;
  C()->BuildSearchPanelOptionsPopupMenu(Grid, P);
  EXPECT_EQ(Captions(Other.Items()), (std::vector<String>{"Case sensitive", "(Close)"}));
  EXPECT_EQ(Menu.Items()->IndexOf(Other.Items()->Items(0)), -1);
  Panel->SetOptionsPopupMenuItems({});
  TPopupMenu Empty(Form);
  P = &Empty;
  C()->BuildSearchPanelOptionsPopupMenu(Grid, P);
  EXPECT_EQ(Empty.Items()->Count(), 0);
}

TEST_F(CenterMenuTest, SearchPanelOptionClicksSetThePanel) {
  TDBGridSearchPanelVx* Panel = Grid->SearchPanel();
  Panel->SetSearchScope(gssEntireGridVx);
  TPopupMenu Menu(Form);
  TPopupMenu* P = &Menu;
  C()->BuildSearchPanelOptionsPopupMenu(Grid, P);
  TMenuItem* Scope = Menu.Items()->Items(0);
  Scope->Items(0)->Click();
  EXPECT_EQ(Panel->SearchScope(), gssCurrentColumnVx);
  EXPECT_TRUE(Scope->Items(0)->Checked());
  EXPECT_FALSE(Scope->Items(1)->Checked());
  // Clicking the checked scope again turns to the other one.
  Scope->Items(0)->Click();
  EXPECT_EQ(Panel->SearchScope(), gssEntireGridVx);
  EXPECT_TRUE(Scope->Items(1)->Checked());
  Scope->Items(1)->Click();
  EXPECT_EQ(Panel->SearchScope(), gssCurrentColumnVx);

  const bool Case0 = Panel->CaseSensitive(), Whole0 = Panel->WholeWords(), Begins0 = Panel->CellBeginsWithMode();
  Menu.Items()->Items(1)->Click();
  Menu.Items()->Items(2)->Click();
  Menu.Items()->Items(3)->Click();
  EXPECT_EQ(Panel->CaseSensitive(), !Case0);
  EXPECT_EQ(Panel->WholeWords(), !Whole0);
  EXPECT_EQ(Panel->CellBeginsWithMode(), !Begins0);
  Menu.Items()->Items(4)->Click();
  EXPECT_EQ(Panel->CaseSensitive(), !Case0);
}

TEST_F(CenterMenuTest, ADropdownMenusItemsAreCopiedWithTheirProperties) {
  TPopupMenu Dropdown(Form);
  TImageList Images(Form, 16, 16);
  Dropdown.SetImages(&Images);
  auto* Source = new TMenuItem(&Dropdown);
  Integer Clicks = 0;
  Source->SetCaption("&Extra");
  Source->SetTag(7);
  Source->SetAutoCheck(true);
  Source->SetAutoHotkeys(maManual);
  Source->SetAutoLineReduction(maManual);
  Source->Bitmap()->SetSize(4, 4);
  Source->SetBreak(mbBarBreak);
  Source->SetChecked(true);
  Source->SetSubMenuImages(&Images);
  Source->SetDefault(true);
  Source->SetEnabled(false);
  Source->SetGroupIndex(3);
  Source->SetHelpContext(11);
  Source->SetHint("hint");
  Source->SetImageIndex(2);
  Source->SetRadioItem(true);
  Source->SetShortCut(ShortCut('E', {ssCtrl}));
  Source->SetVisible(false);
  Source->SetOnClick([&](TObject*) { ++Clicks; });
  Source->SetOnAdvancedDrawItem([](TObject*, TCanvas*, TRect, TOwnerDrawState) {});
  Dropdown.Items()->Add(Source);
  Grid->IndicatorTitle()->SetDropdownMenu(&Dropdown);
  C()->SetIndicatorTitleMenus({itmCopy});

  TPopupMenu* Menu = BuildShared();
  ASSERT_EQ(Captions(Menu->Items()), (std::vector<String>{"Copy", "-", "&Extra"}));
  TMenuItem* Copy = Menu->Items()->Items(2);
  EXPECT_NE(Copy, Source);
  EXPECT_EQ(Copy->Owner(), Menu);
  EXPECT_EQ(Copy->Tag(), 7);
  EXPECT_TRUE(Copy->AutoCheck());
  EXPECT_EQ(Copy->AutoHotkeys(), maManual);
  EXPECT_EQ(Copy->AutoLineReduction(), maManual);
  EXPECT_TRUE(Copy->HasBitmap());
  EXPECT_EQ(Copy->Bitmap()->Width(), 4);
  EXPECT_EQ(Copy->Break(), mbBarBreak);
  EXPECT_TRUE(Copy->Checked());
  EXPECT_EQ(Copy->SubMenuImages(), &Images);
  EXPECT_TRUE(Copy->Default());
  EXPECT_FALSE(Copy->Enabled());
  EXPECT_EQ(Copy->GroupIndex(), 3);
  EXPECT_EQ(Copy->HelpContext(), 11);
  EXPECT_EQ(Copy->Hint(), "hint");
  EXPECT_EQ(Copy->ImageIndex(), 2);
  EXPECT_TRUE(Copy->RadioItem());
  EXPECT_EQ(Copy->ShortCut(), ShortCut('E', {ssCtrl}));
  EXPECT_FALSE(Copy->Visible());
  EXPECT_TRUE(static_cast<bool>(Copy->OnAdvancedDrawItem()));
  EXPECT_EQ(Menu->Images(), &Images);
  Copy->OnClick()(Copy);
  EXPECT_EQ(Clicks, 1);
  // Without the global items only the drop-down menu's items show.
  Grid->IndicatorTitle()->SetUseGlobalMenu(false);
  Menu = BuildShared();
  EXPECT_EQ(Captions(Menu->Items()), std::vector<String>{"&Extra"});
  Grid->IndicatorTitle()->SetDropdownMenu(nullptr);
}

}  // namespace
}  // namespace vx::test
