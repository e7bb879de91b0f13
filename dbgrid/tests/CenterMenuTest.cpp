// The center's indicator-title menu: shared items moved between menus, the
// visible-columns sub-menu and the edit actions.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"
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
  const auto SavedCopy = DBGridVx_DoCopyAction;
  const auto SavedDelete = DBGridVx_DoDeleteAction;
  DBGridVx_DoCopyAction = [&](TCustomDBGridVx* G, bool Flag) {
    Calls.push_back(String("copy") + (Flag ? " true" : " false") + (G == Grid ? "" : " other"));
  };
  DBGridVx_DoDeleteAction = [&](TCustomDBGridVx*, bool) { Calls.push_back("delete"); };
  C()->MenuEditClick(Menu->Items()->Items(2));
  C()->MenuEditClick(Menu->Items()->Items(4));
  C()->MenuEditClick(Menu->Items()->Items(5));
  DBGridVx_DoCopyAction = SavedCopy;
  DBGridVx_DoDeleteAction = SavedDelete;
  EXPECT_EQ(Calls, (std::vector<String>{"copy false", "delete"}));
  EXPECT_EQ(Grid->Selection()->SelectionType(), gstAll);
}

}  // namespace
}  // namespace vx::test
