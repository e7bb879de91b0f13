// The main menu as the menu band of its form: the room it takes, its
// pixels, and opening it with the mouse, Alt+letter and F10.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/vcl/Menus.h"
#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx {
namespace {

class MenusBar : public test::TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    F = MakeForm();
    Menu = new TMainMenu(F);
    File = Add(Menu->Items(), "&File");
    Open = Add(File, "&Open");
    Save = Add(File, "&Save");
    Edit = Add(Menu->Items(), "&Edit");
    Copy = Add(Edit, "&Copy");
    Help = Add(Menu->Items(), "&Help");
    for (TMenuItem* I : {Open, Save, Copy, Help})
      I->SetOnClick([this](TObject* S) { Clicked.push_back(static_cast<TMenuItem*>(S)); });
    F->Show();
    Drain();
    ClientWithout = F->ClientHeight();
    F->SetMenu(Menu);
    Drain();
  }

  TMenuItem* Add(TMenuItem* Parent, const String& Caption) {
    auto* I = new TMenuItem(F);
    I->SetCaption(Caption);
    Parent->Add(I);
    return I;
  }

  // Runs Start (which enters the menu) with one step per idle moment of the
  // menu loop; the loop ends cancelled when the steps are used up.
  void RunWith(const std::function<void()>& Start, std::vector<std::function<void()>> Steps) {
    std::size_t Next = 0;
    Headless->SetOnIdle([&] {
      if (Next < Steps.size()) Steps[Next++]();
    });
    Start();
    Drain();
    Headless->SetOnIdle(nullptr);
    Drain();
  }
  void Key(Word K, TKeyModifiers M = {}) { Headless->KeyPress(K, M); }
  // The lowest row of R with a pixel other than the background; -1 for none.
  Integer LowestInkRow(const TRect& R, UInt32 Back) {
    for (Integer Y = R.Bottom - 1; Y >= R.Top; --Y)
      for (Integer X = R.Left; X < R.Right; ++X)
        if (Headless->ScreenPixel(X, Y) != Back) return Y;
    return -1;
  }
  static UInt32 Rgb(COLORREF C) { return (GetRValue(C) << 16) | (GetGValue(C) << 8) | GetBValue(C); }

  TForm* F = nullptr;
  TMainMenu* Menu = nullptr;
  TMenuItem *File = nullptr, *Open = nullptr, *Save = nullptr, *Edit = nullptr, *Copy = nullptr, *Help = nullptr;
  std::vector<TMenuItem*> Clicked;
  Integer ClientWithout = 0;
};

TEST_F(MenusBar, TheBandTakesItsHeightFromTheClientArea) {
  EXPECT_EQ(F->ClientHeight(), ClientWithout - GetSystemMetrics(SM_CYMENU));
  const TRect Band = Menu->BarRect();
  EXPECT_EQ(Band.Bottom, F->ClientToScreen(TPoint(0, 0)).Y);
  EXPECT_EQ(Band.Height(), GetSystemMetrics(SM_CYMENU));
  EXPECT_EQ(SendMessage(F->Handle(), WM_NCHITTEST, 0, PointToLParam(TPoint(Band.Left + 3, Band.Top + 3))), HTMENU);
  // Without the menu (or without visible items) the room goes back.
  F->SetMenu(nullptr);
  Drain();
  EXPECT_EQ(F->ClientHeight(), ClientWithout);
  F->SetMenu(Menu);
  for (TMenuItem* I : {File, Edit, Help}) I->SetVisible(false);
  Drain();
  EXPECT_EQ(F->ClientHeight(), ClientWithout);
  for (TMenuItem* I : {File, Edit, Help}) I->SetVisible(true);
  Drain();
  EXPECT_EQ(F->ClientHeight(), ClientWithout - GetSystemMetrics(SM_CYMENU));
  // A menu freed while it is shown gives the room back too.
  delete Menu;
  Menu = nullptr;
  Drain();
  EXPECT_EQ(F->ClientHeight(), ClientWithout);
}

TEST_F(MenusBar, TheBandShowsTheTopItemsInTheMenuColours) {
  F->Repaint();
  Drain();
  const std::vector<TRect> Items = Menu->BarItemRects();
  ASSERT_EQ(Items.size(), 3u);
  EXPECT_LT(Items[0].Right, Items[1].Left + 1);
  const UInt32 Back = Rgb(GetSysColor(COLOR_MENU));
  const TRect Band = Menu->BarRect();
  EXPECT_EQ(Headless->ScreenPixel(Band.Right - 3, Band.Top + 2), Back);
  for (const TRect& R : Items) {
    Integer Ink = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X) Ink += Headless->ScreenPixel(X, Y) != Back;
    EXPECT_GT(Ink, 10) << "caption drawn";
  }
  // The hot key is underlined: ink below the letters, which goes with the "&".
  const Integer WithPrefix = LowestInkRow(Items[0], Back);
  File->SetCaption("File");
  F->Repaint();
  Drain();
  EXPECT_GT(WithPrefix, LowestInkRow(Menu->BarItemRects()[0], Back));
}

TEST_F(MenusBar, AClickOnFileOpensItsPopupAndKeysChooseAnItem) {
  const TRect R = Menu->BarItemRects()[0];
  const TPoint P(R.Left + 4, R.Top + 4);
  HWND Shown = nullptr;
  UInt32 Highlight = 0;
  // Each step must feed the loop: an idle turn without input ends it.
  RunWith([&] { Headless->Click(bmbLeft, P); },
          {[&] {
             TRect IR;
             if (GetMenuItemRect(nullptr, File->Handle(), 0, &IR)) Shown = WindowFromPoint(IR.TopLeft());
             Highlight = Headless->ScreenPixel(R.Left + 1, R.Top + 1);
             Key(VK_DOWN);
           },
           [&] { Key(VK_DOWN); }, [&] { Key(VK_RETURN); }});
  EXPECT_NE(Shown, nullptr) << "the popup of File was open";
  EXPECT_EQ(Highlight, Rgb(GetSysColor(COLOR_HIGHLIGHT)));
  EXPECT_EQ(Clicked, std::vector<TMenuItem*>{Save});
}

TEST_F(MenusBar, AltLetterAndF10OpenTheMenuArrowsMoveAndEscapeCloses) {
  struct TCase {
    const char* Name;
    std::function<void()> Enter;
    std::vector<Word> Keys;
    std::vector<TMenuItem*> Expect;
  };
  const std::vector<TCase> Cases = {
      {"Alt+F, Enter", [&] { Key('F', {kmAlt}); }, {VK_RETURN}, {Open}},
      {"Alt+F, Down, Enter", [&] { Key('F', {kmAlt}); }, {VK_DOWN, VK_RETURN}, {Save}},
      {"Alt+E", [&] { Key('E', {kmAlt}); }, {VK_RETURN}, {Copy}},
      {"F10, Right", [&] { Key(VK_F10); }, {VK_RIGHT, VK_RETURN}, {Copy}},
      {"Alt+F, Left wraps past Help", [&] { Key('F', {kmAlt}); }, {VK_LEFT, VK_RETURN}, {Copy}},
      {"Alt+E, Right wraps past Help", [&] { Key('E', {kmAlt}); }, {VK_RIGHT, VK_DOWN, VK_RETURN}, {Save}},
      {"Alt+H clicks the item without sub-items", [&] { Key('H', {kmAlt}); }, {}, {Help}},
      {"Alt+X fits nothing", [&] { Key('X', {kmAlt}); }, {VK_RETURN}, {}},
      {"Escape", [&] { Key('F', {kmAlt}); }, {VK_ESCAPE, VK_RETURN}, {}},
      {"letter in popup", [&] { Key('F', {kmAlt}); }, {'S'}, {Save}},
  };
  for (const TCase& C : Cases) {
    Clicked.clear();
    std::vector<std::function<void()>> Steps;
    for (Word K : C.Keys) Steps.push_back([this, K] { Key(K); });
    RunWith(C.Enter, Steps);
    EXPECT_EQ(Clicked, C.Expect) << C.Name;
  }
}

}  // namespace
}  // namespace vx
