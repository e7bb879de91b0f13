// A control's PopupMenu: a right click (or the menu key) shows it at the
// cursor with the control as PopupComponent; its short cuts reach its items.

#include <gtest/gtest.h>

#include <functional>

#include "platform/vcl/Menus.h"
#include "platform/vcl/tests/ControlsTestSupport.h"

namespace vx {
namespace {

class MenusControls : public test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RootCtl = MakeRoot();
    Child = Add<test::TProbe>(RootCtl, "Child", TRect(10, 10, 110, 60));
    Box = Add<test::TBox>(RootCtl, "Box", TRect(200, 10, 300, 60));
    Menu = new TPopupMenu(Form.get());
    Item = new TMenuItem(Form.get());
    Item->SetCaption("&Properties");
    Item->SetShortCut(ShortCut('K', {ssCtrl}));
    Item->SetOnClick([this](TObject*) { ++Clicks; });
    Menu->Items()->Add(Item);
    Menu->SetOnPopup([this](TObject*) {
      Shown.push_back(Menu->PopupComponent());
      Points.push_back(Menu->PopupPoint());
      if (Step) Step();
    });
    Child->SetPopupMenu(Menu);
    Box->SetPopupMenu(Menu);
    Drain();
  }
  void TearDown() override {
    Headless->SetOnIdle(nullptr);
    Child->SetPopupMenu(nullptr);
    Box->SetPopupMenu(nullptr);
    Form.reset();
    ControlsTest::TearDown();
  }

  std::unique_ptr<TComponent> Form = std::make_unique<TComponent>(nullptr);
  test::TProbe* RootCtl = nullptr;
  test::TProbe* Child = nullptr;
  test::TBox* Box = nullptr;
  TPopupMenu* Menu = nullptr;
  TMenuItem* Item = nullptr;
  std::vector<TComponent*> Shown;
  std::vector<TPoint> Points;
  std::function<void()> Step;
  Integer Clicks = 0;
};

TEST_F(MenusControls, ARightClickShowsTheControlsMenuAtTheCursor) {
  Headless->Click(bmbRight, Screen(20, 30));
  Drain();
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0], Child);
  EXPECT_EQ(Points[0], Screen(20, 30));
  // The menu key shows it too, at the control's corner.
  vx::SetFocus(Child->Handle());
  Headless->KeyPress(VK_APPS);
  Drain();
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Shown[1], Child);
  EXPECT_EQ(Points[1], Screen(10, 10));
  // Without AutoPopup nothing shows.
  Menu->SetAutoPopup(false);
  Headless->Click(bmbRight, Screen(20, 30));
  Drain();
  EXPECT_EQ(Shown.size(), 2u);
}

TEST_F(MenusControls, AnItemChosenInTheControlsMenuIsClicked) {
  vx::SetFocus(Child->Handle());
  Drain();
  // The backend copies its idle handler, so the count lives out here.
  Integer N = 0;
  Step = [this, &N] {
    Headless->SetOnIdle([this, &N] {
      if (N == 0) Headless->KeyPress(VK_DOWN);
      if (N == 1) Headless->KeyPress(VK_RETURN);
      ++N;
    });
  };
  Headless->Click(bmbRight, Screen(20, 30));
  Drain();
  Headless->SetOnIdle(nullptr);
  Drain();
  EXPECT_EQ(Clicks, 1);
}

TEST_F(MenusControls, TheFreedPopupComponentIsForgotten) {
  Headless->Click(bmbRight, Screen(20, 30));
  Drain();
  ASSERT_EQ(Menu->PopupComponent(), Child);
  delete Child;
  Child = nullptr;
  EXPECT_EQ(Menu->PopupComponent(), nullptr);
  Child = Add<test::TProbe>(RootCtl, "Child", TRect(10, 10, 110, 60));
}

TEST_F(MenusControls, ShortCutsOfTheControlsMenuReachItsItems) {
  vx::SetFocus(Child->Handle());
  Drain();
  Headless->KeyPress('K', {kmCtrl});
  Drain();
  EXPECT_EQ(Clicks, 1);
  // Its parent's menu counts too; a plain K does nothing.
  Child->SetPopupMenu(nullptr);
  RootCtl->SetPopupMenu(Menu);
  Headless->KeyPress('K', {kmCtrl});
  Headless->KeyPress('K');
  Drain();
  EXPECT_EQ(Clicks, 2);
  RootCtl->SetPopupMenu(nullptr);
  EXPECT_TRUE(Shown.empty());
}

}  // namespace
}  // namespace vx
