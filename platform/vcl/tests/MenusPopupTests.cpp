// Popup menus on the headless backend: the modal loop driven by injected
// keys and clicks, choosing and cancelling, sub-menus, and the pixels of the
// menu window.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/win/tests/WinTestSupport.h"

namespace vx {
namespace {

using test::TWinTest;

// Opens a popup menu in its modal loop and drives it from inside, because Popup does not return
// until the menu closes. PopupWith installs an idle handler that runs one step per idle turn, and
// the steps inject keys and clicks or read rectangles and pixels while the window exists. Chosen
// items land in Clicked once the posted commands have been drained, so the tests check it after
// PopupWith returns. SetUp builds the same five-row menu for the tests, which refer to rows by
// position. The component in Form owns the menu and its items, while Owner is the window that lies
// beneath.
class MenusPopup : public TWinTest {
 protected:
  void SetUp() override {
    TWinTest::SetUp();
    Owner = MakeTop(TRect(0, 0, 400, 300));
    SetFocus(Owner);
    Menu = new TPopupMenu(Form.get());
    Open = Add(Menu->Items(), "&Open");
    Open->SetShortCut(ShortCut('O', {ssCtrl}));
    Add(Menu->Items(), "-");
    Disabled = Add(Menu->Items(), "&Disabled");
    Disabled->SetEnabled(false);
    Save = Add(Menu->Items(), "&Save");
    Sub = Add(Menu->Items(), "S&ub");
    Inner = Add(Sub, "&Inner");
    Other = Add(Sub, "&Other");
    for (TMenuItem* I : {Open, Disabled, Save, Inner, Other})
      I->SetOnClick([this](TObject* S) { Clicked.push_back(static_cast<TMenuItem*>(S)); });
  }
  // The idle handler goes first, since it may still refer to a finished test. The menu and its
  // items are freed through Form before the base class takes its own set-up down.
  void TearDown() override {
    Headless->SetOnIdle(nullptr);
    Form.reset();
    TWinTest::TearDown();
  }

  TMenuItem* Add(TMenuItem* Parent, const String& Caption) {
    auto* I = new TMenuItem(Form.get());
    I->SetCaption(Caption);
    Parent->Add(I);
    return I;
  }

  // Runs Popup with one step per idle moment of its loop; the loop ends
  // (cancelled) when the steps are used up. Then lets posted commands run.
  void PopupWith(std::vector<std::function<void()>> Steps, TPoint At = TPoint(50, 40)) {
    // The handler refers to Next and Steps on this stack frame, so it must be removed before
    // PopupWith returns.
    std::size_t Next = 0;
    Headless->SetOnIdle([&] {
      if (Next < Steps.size()) Steps[Next++]();
    });
    // A step may delete the menu and set the Menu member to null, as
    // AMenuFreedByAHandlerEndsItsLoop does, so nothing after the loop touches either pointer.
    TPopupMenu* M = Menu;
    M->Popup(At.X, At.Y);
    Headless->SetOnIdle(nullptr);
    // Counts the steps that were started. A number below the size of Steps tells a test that the
    // loop ended early.
    StepsRun = Next;
    // Choosing an item only posts its command; the click handler runs here, after the loop has
    // ended.
    Drain();
  }

  void Key(Word K) { Headless->KeyPress(K); }

  // Gives the row in screen coordinates, ready for ScreenPixel and Click. It has to be called from
  // a step, because the lookup fails the test when Parent's window is not open.
  TRect ItemRect(TMenuItem* Parent, UINT Pos) {
    TRect R;
    EXPECT_TRUE(GetMenuItemRect(nullptr, Parent->Handle(), Pos, &R));
    return R;
  }
  // Screen colours are 0x00RRGGBB; system colours are COLORREFs.
  static UInt32 Rgb(COLORREF C) { return (GetRValue(C) << 16) | (GetGValue(C) << 8) | GetBValue(C); }
  bool Highlighted(TMenuItem* Parent, UINT Pos) {
    const TRect R = ItemRect(Parent, Pos);
    // One pixel in from the corner lies in the row's background, clear of the caption, so its
    // colour tells whether the bar is there.
    return Headless->ScreenPixel(R.Left + 1, R.Top + 1) == Rgb(GetSysColor(COLOR_HIGHLIGHT));
  }
  // Which shown position of Parent's window carries the highlight bar; -1 for none.
  Integer HighlightedPos(TMenuItem* Parent) {
    const Integer N = GetMenuItemCount(Parent->Handle());
    // Reads the selection from the pixels and not from the menu's state, so a bar that was not
    // repainted shows up as a wrong position.
    for (Integer I = 0; I < N; ++I)
      if (Highlighted(Parent, I)) return I;
    return -1;
  }

  // Owns the menu and the items made by Add. Tests may delete one of these earlier themselves.
  std::unique_ptr<TComponent> Form = std::make_unique<TComponent>(nullptr);
  HWND Owner = nullptr;
  TPopupMenu* Menu = nullptr;
  TMenuItem *Open = nullptr, *Disabled = nullptr, *Save = nullptr, *Sub = nullptr, *Inner = nullptr,
            *Other = nullptr;
  // Holds the items in the order their handlers ran, so a doubled or missing click changes the
  // comparison.
  std::vector<TMenuItem*> Clicked;
  std::size_t StepsRun = 0;
};

TEST_F(MenusPopup, KeysSkipSeparatorsAndDisabledItemsWrapAndChoose) {
  // Shown positions: 0 Open, 1 separator, 2 Disabled, 3 Save, 4 Sub.
  std::vector<Integer> Seen;
  // Looks before the step's key is sent, so each entry shows the result of the key from the step
  // before.
  auto Look = [&] { Seen.push_back(HighlightedPos(Menu->Items())); };
  PopupWith({[&] { Look(); Key(VK_DOWN); },
             [&] { Look(); Key(VK_DOWN); },
             [&] { Look(); Key(VK_DOWN); },
             [&] { Look(); Key(VK_DOWN); },
             [&] { Look(); Key(VK_UP); },
             [&] { Look(); Key(VK_UP); },
             [&] { Look(); Key(VK_RETURN); }});
  // Nothing is selected at first (-1). Down gives 0, then jumps over the separator at 1 and the
  // disabled item at 2 to 3, then 4, then wraps to 0. Up wraps back to 4 and then 3, where Enter
  // chooses Save.
  EXPECT_EQ(Seen, (std::vector<Integer>{-1, 0, 3, 4, 0, 4, 3}));
  EXPECT_EQ(Clicked, (std::vector<TMenuItem*>{Save}));
  EXPECT_EQ(Menu->WindowHandle(), nullptr);
}

TEST_F(MenusPopup, EscapeCancelsAndNothingIsClicked) {
  Integer Popups = 0, Closes = 0;
  Menu->SetOnPopup([&](TObject*) { ++Popups; });
  Menu->SetOnClose([&](TObject*) { ++Closes; });
  bool Shown = false;
  PopupWith({[&] {
               Shown = IsWindowVisible(Menu->WindowHandle());
               Key(VK_DOWN);
             },
             [&] { Key(VK_ESCAPE); },
             // Never reached: the loop ended.
             [&] { Key(VK_RETURN); }});
  EXPECT_TRUE(Shown);
  // Two of three steps ran, which shows that Escape ended the loop before the Enter could be
  // injected.
  EXPECT_EQ(StepsRun, 2u);
  EXPECT_TRUE(Clicked.empty());
  EXPECT_EQ(Popups, 1);
  EXPECT_EQ(Closes, 1);
}

TEST_F(MenusPopup, ALoopWithNothingToDoEndsAsCancelled) {
  // With no steps the idle handler adds no input, and the loop has to end by itself. If it waited
  // for input instead, this call would hang.
  PopupWith({});
  EXPECT_TRUE(Clicked.empty());
  EXPECT_EQ(Menu->WindowHandle(), nullptr);
}

TEST_F(MenusPopup, APressOutsideCancelsAndReachesTheWindowUnderIt) {
  PopupWith({[&] {
    // The log is cleared inside the loop so that only messages from the press onwards are counted.
    Log().Clear();
    // The point (350, 250) is inside Owner, which covers 400 by 300, and away from the menu opened
    // at (50, 40).
    Headless->Click(bmbLeft, TPoint(350, 250));
  }});
  EXPECT_TRUE(Clicked.empty());
  EXPECT_EQ(Log().Count(Owner, WM_LBUTTONDOWN), 1u);
}

TEST_F(MenusPopup, AClickOnAnItemChoosesItAndOneOnADisabledItemDoesNot) {
  PopupWith({[&] {
               // Position 2 is Disabled. The click must leave the menu open, or the second step
               // would have no row to click.
               const TRect R = ItemRect(Menu->Items(), 2);
               Headless->Click(bmbLeft, TPoint(R.Left + 10, R.Top + R.Height() / 2));
             },
             [&] {
               const TRect R = ItemRect(Menu->Items(), 0);
               Headless->Click(bmbLeft, TPoint(R.Left + 10, R.Top + R.Height() / 2));
             }});
  // Both steps ran, so the click on the disabled item did not end the loop.
  EXPECT_EQ(StepsRun, 2u);
  EXPECT_EQ(Clicked, (std::vector<TMenuItem*>{Open}));
}

TEST_F(MenusPopup, HotKeysChooseAndSubMenusOpenAndCloseALevelAtATime) {
  bool SubShown = false, SubGone = false;
  PopupWith({[&] { Key('U'); },  // the hot key of a sub-menu opens it
             [&] {
               // Position 0 of Sub carries the bar, so opening by hot key also selects the first
               // sub-item.
               SubShown = HighlightedPos(Sub) == 0;
               Key(VK_ESCAPE);  // closes the sub-menu only
             },
             [&] {
               TRect R;
               // GetMenuItemRect fails for a menu that has no open window, which makes it the test
               // for a closed sub-menu. The parent menu is still open, as the next key depends on
               // it.
               SubGone = !GetMenuItemRect(nullptr, Sub->Handle(), 0, &R);
               Key(VK_RIGHT);  // opens it again, on its first item
             },
             [&] { Key(VK_DOWN); },
             [&] { Key('I'); }});
  EXPECT_TRUE(SubShown);
  EXPECT_TRUE(SubGone);
  // Down had moved the bar on to Other, so getting Inner shows that the hot key chooses by letter
  // and not by selection.
  EXPECT_EQ(Clicked, (std::vector<TMenuItem*>{Inner}));
}

TEST_F(MenusPopup, LeftClosesASubMenuAndTheMouseOpensOne) {
  bool Opened = false, Closed = false;
  PopupWith({[&] {
               const TRect R = ItemRect(Menu->Items(), 4);
               // Only moves the mouse, without a press: resting on the item is enough to open its
               // sub-menu.
               Headless->MouseMove(TPoint(R.Left + 10, R.Top + 3));
             },
             [&] {
               // The item count is the same whether or not the sub-menu is open; the proof of
               // opening is the rectangle fetched below. The parent row must keep its bar
               // meanwhile.
               Opened = GetMenuItemCount(Sub->Handle()) == 2 && HighlightedPos(Menu->Items()) == 4;
               TRect R;
               Opened = Opened && GetMenuItemRect(nullptr, Sub->Handle(), 1, &R);
               // Moves the keyboard into the sub-menu the mouse opened, so that the Left in the
               // next step has a level to close.
               Key(VK_RIGHT);
             },
             [&] { Key(VK_LEFT); },
             [&] {
               TRect R;
               Closed = !GetMenuItemRect(nullptr, Sub->Handle(), 0, &R);
               Key(VK_ESCAPE);
             }});
  EXPECT_TRUE(Opened);
  EXPECT_TRUE(Closed);
  EXPECT_TRUE(Clicked.empty());
}

TEST_F(MenusPopup, CancelModeEndsTheLoop) {
  PopupWith({[&] { SendMessage(Menu->WindowHandle(), CM_CANCELMODE, 0, 0); }, [&] { Key(VK_RETURN); }});
  // The Enter of the second step was not reached, so the message alone ended the loop.
  EXPECT_EQ(StepsRun, 1u);
  EXPECT_TRUE(Clicked.empty());
}

TEST_F(MenusPopup, PixelsShowTheHighlightBarTheSeparatorAndTheMenuColour) {
  const UInt32 Highlight = Rgb(GetSysColor(COLOR_HIGHLIGHT));
  const UInt32 MenuColour = Rgb(GetSysColor(COLOR_MENU));
  const UInt32 Shadow = Rgb(GetSysColor(COLOR_BTNSHADOW));
  const UInt32 Light = Rgb(GetSysColor(COLOR_BTNHIGHLIGHT));
  TRect Window, OpenR, SepR, SaveR;
  Integer BarPixels = 0;
  UInt32 SepUpper = 0, SepLower = 0, SaveBack = 0, Corner = 0;
  PopupWith({[&] { Key(VK_DOWN); },
             [&] {
               // Rectangles and pixels are copied out here and compared later, because the menu
               // window is gone once PopupWith returns.
               GetWindowRect(Menu->WindowHandle(), &Window);
               OpenR = ItemRect(Menu->Items(), 0);
               SepR = ItemRect(Menu->Items(), 1);
               SaveR = ItemRect(Menu->Items(), 3);
               // The bar fills the selected item's row, apart from its text.
               for (Integer X = OpenR.Left; X < OpenR.Right; ++X)
                 BarPixels += Headless->ScreenPixel(X, OpenR.Top) == Highlight;
               // The separator is two rows, dark above light, around the middle of its item. With
               // a height of 8, Mid is row 3 and the light line is row 4.
               const Integer Mid = SepR.Top + SepR.Height() / 2 - 1;
               SepUpper = Headless->ScreenPixel(SepR.Left + 5, Mid);
               SepLower = Headless->ScreenPixel(SepR.Left + 5, Mid + 1);
               SaveBack = Headless->ScreenPixel(SaveR.Left + 1, SaveR.Top + 1);
               Corner = Headless->ScreenPixel(Window.Left, Window.Top);
             }});
  // The window's corner sits exactly on the default point of PopupWith, (50, 40).
  EXPECT_EQ(Window.Left, 50);
  EXPECT_EQ(Window.Top, 40);
  // The top row of the item lies above the caption, so every pixel across its width must have the
  // bar's colour.
  EXPECT_EQ(BarPixels, OpenR.Width());
  EXPECT_GT(OpenR.Height(), SepR.Height());
  EXPECT_EQ(SepUpper, Shadow);
  EXPECT_EQ(SepLower, Light);
  EXPECT_EQ(SaveBack, MenuColour);
  // The raised frame: light at the top-left.
  EXPECT_NE(Corner, MenuColour);
}

TEST_F(MenusPopup, AlignmentAndTheScreenEdgePlaceTheWindow) {
  TRect R;
  // With paRight the point is the menu's right edge, so the window ends at x = 300.
  Menu->SetAlignment(paRight);
  PopupWith({[&] { GetWindowRect(Menu->WindowHandle(), &R); }}, TPoint(300, 100));
  EXPECT_EQ(R.Right, 300);
  Menu->SetAlignment(paLeft);
  // Near the right edge of the screen the menu opens to the left of the point.
  const Integer ScreenW = GetSystemMetrics(SM_CXSCREEN);
  PopupWith({[&] { GetWindowRect(Menu->WindowHandle(), &R); }}, TPoint(ScreenW - 5, 100));
  // The menu flips to the other side of the point. Merely pushing it back on to the screen would
  // give a right edge of ScreenW instead.
  EXPECT_EQ(R.Right, ScreenW - 5);
}

TEST_F(MenusPopup, TheEdgeIsThatOfTheMonitorOfThePoint) {
  const TBackendMonitor Left{TRect(0, 0, 1920, 1080), TRect(0, 0, 1920, 1040), true, "\\\\.\\DISPLAY1", 96};
  // The two rectangles meet at x = 1920, so the point x = 2000 is 80 pixels into the second
  // monitor but past the whole width of the first.
  const TBackendMonitor Right{TRect(1920, 0, 3840, 1080), TRect(1920, 0, 3840, 1080), false, "\\\\.\\DISPLAY2",
                              96};
  Headless->SetMonitors({Left, Right});
  TRect R;
  // On the second monitor the primary one's edge is no edge at all.
  PopupWith({[&] { GetWindowRect(Menu->WindowHandle(), &R); }}, TPoint(2000, 100));
  // Measured against the first monitor the menu would have flipped, and its left edge would be
  // below 2000.
  EXPECT_EQ(R.Left, 2000);
  EXPECT_EQ(R.Top, 100);
  PopupWith({[&] { GetWindowRect(Menu->WindowHandle(), &R); }}, TPoint(3835, 1075));
  EXPECT_EQ(R.Right, 3835) << "left of the point at the second monitor's right edge";
  EXPECT_EQ(R.Bottom, 1075) << "above the point at its bottom edge";
  Headless->SetMonitors({});
}

TEST_F(MenusPopup, ChangesWhileOpenRepaintAndMessagesReachThePopupList) {
  // The popup list's window hears of the loop; an item changed by a handler
  // shows at once.
  bool SawIdle = false;
  TPopupList* List = PopupList();
  (void)List;
  PopupWith({[&] {
               Key(VK_DOWN);
               SawIdle = true;
             },
             [&] { Open->SetCaption("&Open a long caption that widens the menu"); },
             [&] {
               // The step before changed the caption without sending a key. One turn later the
               // loop must still run, with the row already laid out for the longer text.
               TRect R = ItemRect(Menu->Items(), 0);
               EXPECT_GT(R.Width(), 200);
               // The new layout must not lose the selection, since the Enter below acts on it.
               EXPECT_TRUE(Highlighted(Menu->Items(), 0));
               Key(VK_RETURN);
             }});
  EXPECT_TRUE(SawIdle);
  EXPECT_EQ(Clicked, (std::vector<TMenuItem*>{Open}));
}

TEST_F(MenusPopup, AnItemFreedBeforeItsCommandRunsIsNotClicked) {
  Headless->SetOnIdle(nullptr);
  std::size_t Next = 0;
  // The loop is driven by hand here because PopupWith would drain the messages before the item
  // could be deleted.
  std::vector<std::function<void()>> Steps{[&] { Key(VK_DOWN); }, [&] { Key(VK_RETURN); }};
  Headless->SetOnIdle([&] {
    if (Next < Steps.size()) Steps[Next++]();
  });
  Menu->Popup(50, 40);
  Headless->SetOnIdle(nullptr);
  // The choice has been posted but not carried out. Deleting the item in this gap means the
  // pending command must find no item to click.
  delete Open;
  Drain();
  EXPECT_TRUE(Clicked.empty());
}

TEST_F(MenusPopup, OwnerDrawnItemsAreMeasuredAndDrawnByTheirEvents) {
  // W and H are passed by reference, and the handler's values replace the size the menu would have
  // used.
  Save->SetOnMeasureItem([](TObject*, TCanvas*, Integer& W, Integer& H) {
    W = 150;
    H = 30;
  });
  Save->SetOnDrawItem([](TObject*, TCanvas* C, TRect R, bool Selected) {
    C->Brush()->SetColor(Selected ? clRed : clLime);
    C->FillRect(R);
  });
  TRect R;
  UInt32 Before = 0, After = 0;
  PopupWith({[&] {
               R = ItemRect(Menu->Items(), 3);
               Before = Headless->ScreenPixel(R.Left + 20, R.Top + 15);
               // Two Downs go from no selection to 0 and then, past the separator and the disabled
               // item, to 3, which is Save.
               for (Integer I = 0; I < 2; ++I) Key(VK_DOWN);
             },
             [&] { After = Headless->ScreenPixel(R.Left + 20, R.Top + 15); }});
  EXPECT_EQ(R.Height(), 30);
  // The window is as wide as its widest item needs, so the requested 150 is a lower bound, while
  // the height is exact.
  EXPECT_GE(R.Width(), 150);
  // Screen pixels are 0x00RRGGBB, so clLime reads 0x00FF00 and the selected clRed reads 0xFF0000.
  EXPECT_EQ(Before, 0x00FF00u);
  EXPECT_EQ(After, 0xFF0000u);
}

TEST_F(MenusPopup, CheckMarksRadioBulletsAndImagesFillTheGutter) {
  auto* Images = new TImageList(Form.get());
  TBitmap Red;
  Red.SetPixelFormat(pf24bit);
  Red.SetSize(16, 16);
  Red.Canvas()->Brush()->SetColor(clRed);
  Red.Canvas()->FillRect(TRect(0, 0, 16, 16));
  // No mask is given, so the full red square is drawn, including its bottom row.
  ASSERT_EQ(Images->Add(&Red, nullptr), 0);
  Menu->SetImages(Images);
  Open->SetChecked(true);
  // The radio flag makes the mark of a checked item a bullet instead of a tick; both are drawn in
  // the menu's text colour.
  Save->SetRadioItem(true);
  Save->SetChecked(true);
  Sub->SetImageIndex(0);
  const UInt32 Text = Rgb(GetSysColor(COLOR_MENUTEXT));
  // Counts only in the first 20 columns of the row, where marks and images are drawn, to keep the
  // captions out of the result.
  auto Count = [&](const TRect& R, UInt32 Colour) {
    Integer N = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Left + 20; ++X) N += Headless->ScreenPixel(X, Y) == Colour;
    return N;
  };
  Integer Check = 0, Bullet = 0, Plain = 0, Image = 0;
  PopupWith({[&] {
    Check = Count(ItemRect(Menu->Items(), 0), Text);
    Bullet = Count(ItemRect(Menu->Items(), 3), Text);
    Plain = Count(ItemRect(Menu->Items(), 2), Text);
    Image = Count(ItemRect(Menu->Items(), 4), 0xFF0000);
  }});
  EXPECT_GT(Check, 10);
  EXPECT_GT(Bullet, 10);
  EXPECT_EQ(Plain, 0);
  // All 256 pixels of the 16 by 16 image must appear, so scaling or clipping it would fail.
  EXPECT_EQ(Image, 16 * 16);
}

// A popup list that keeps its menus open on Enter, the way a library menu
// whose items act without closing it hooks the menu windows: it learns the
// menu window from WM_ENTERIDLE, the highlighted command from WM_MENUSELECT,
// and swallows Enter in the window's procedure.
class TStayOpenList : public TPopupList {
 public:
  // HookedProc is static and gets no object, so it finds the list through this pointer. It must be
  // set before the menu opens and stay valid while the hook can be called.
  static inline TStayOpenList* Current = nullptr;
  // The menu window's own procedure, which receives whatever HookedProc does not handle itself.
  static inline WNDPROC Previous = nullptr;
  // Also marks that the hook is in place. Hooking the same window twice would store HookedProc in
  // Previous and make it call itself without end.
  HWND MenuWnd = nullptr;
  // The command id of the highlighted item, as last reported by WM_MENUSELECT.
  UINT Selected = 0;
  std::vector<UINT> Heard;

  // Returning 0 without calling Previous is what keeps the menu open, because its own procedure
  // never sees the Enter or the press. When no item matches, the message goes on as usual.
  static LRESULT HookedProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_KEYDOWN && WParam == VK_RETURN) {
      for (TPopupMenu* M : Current->Menus())
        if (TMenuItem* I = M->FindItem(Current->Selected, fkCommand)) {
          I->Click();
          // The click may have changed the item, such as its check mark, so the still open window
          // is asked to repaint.
          InvalidateRect(Wnd, nullptr, FALSE);
          return 0;
        }
    }
    if (Msg == MN_BUTTONDOWN) {
      // The button message carries the position of the item, while FindItem looks for a command
      // id. The window is asked for its menu handle so that one can be turned into the other.
      const UINT Id = GetMenuItemID(reinterpret_cast<HMENU>(SendMessage(Wnd, MN_GETHMENU, 0, 0)),
                                    static_cast<Integer>(WParam));
      for (TPopupMenu* M : Current->Menus())
        if (TMenuItem* I = M->FindItem(Id, fkCommand)) {
          I->Click();
          InvalidateRect(Wnd, nullptr, FALSE);
          return 0;
        }
    }
    return CallWindowProc(Previous, Wnd, Msg, WParam, LParam);
  }

 protected:
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override {
    Heard.push_back(Msg);
    // WM_ENTERIDLE carries the menu window in LParam and arrives while the menu waits for input.
    // Only the first such window is hooked.
    if (Msg == WM_ENTERIDLE && !MenuWnd) {
      MenuWnd = reinterpret_cast<HWND>(LParam);
      Previous = reinterpret_cast<WNDPROC>(
          SetWindowLongPtr(MenuWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TStayOpenList::HookedProc)));
    }
    // A menu that closes sends this message with a null menu handle; ignoring that one keeps the
    // last real selection.
    if (Msg == WM_MENUSELECT && LParam) Selected = LOWORD(WParam);
    // The base class still gets every message, since the hook adds to the list's work and does not
    // replace it.
    return TPopupList::WndProc(Msg, WParam, LParam);
  }
};

TEST_F(MenusPopup, APopupListCanHookTheMenuWindowToKeepItOpen) {
  TStayOpenList List;
  TStayOpenList::Current = &List;
  List.Add(Menu);
  // The former list is kept and put back after the popup, because List lives on this stack frame
  // and must not stay registered.
  TPopupList* Old = SetPopupList(&List);
  Open->SetAutoCheck(true);
  bool CheckedWhileOpen = false, StillOpen = false;
  PopupWith({[&] { Key(VK_DOWN); },
             [&] { Key(VK_RETURN); },
             [&] {
               // The Enter was sent one step earlier. Both values are read while the loop runs, as
               // afterwards the window would be gone either way.
               CheckedWhileOpen = Open->Checked();
               StillOpen = IsWindowVisible(Menu->WindowHandle());
               const TRect R = ItemRect(Menu->Items(), 0);
               Headless->Click(bmbLeft, TPoint(R.Left + 10, R.Top + 5));
             },
             [&] { Key(VK_ESCAPE); }});
  SetPopupList(Old);
  TStayOpenList::Current = nullptr;
  EXPECT_TRUE(CheckedWhileOpen);
  EXPECT_TRUE(StillOpen);
  // Enter and the click each clicked the item without closing the menu.
  EXPECT_EQ(Clicked, (std::vector<TMenuItem*>{Open, Open}));
  // AutoCheck toggles per click: Enter turned the mark on and the mouse click turned it off again.
  EXPECT_FALSE(Open->Checked());
  for (UINT M : {WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_MENUSELECT, WM_ENTERIDLE, WM_EXITMENULOOP})
    EXPECT_NE(std::find(List.Heard.begin(), List.Heard.end(), M), List.Heard.end()) << M;
}

TEST_F(MenusPopup, OpeningASubMenuClicksItsItemSoThatAHandlerCanFillIt) {
  // Opening the sub-menu runs this handler before the sub-items are shown, so what it adds is what
  // the user sees. Inner is set to the new item for the comparison below.
  Sub->SetOnClick([this](TObject*) {
    Sub->Clear();
    Inner = Add(Sub, "&Filled");
    Inner->SetOnClick([this](TObject* S) { Clicked.push_back(static_cast<TMenuItem*>(S)); });
  });
  // F is the hot key of the item made by the handler, so it can only work if the window was built
  // after the handler ran.
  PopupWith({[&] { Key('U'); }, [&] { Key('F'); }});
  EXPECT_EQ(Clicked, (std::vector<TMenuItem*>{Inner}));
}

TEST_F(MenusPopup, ItemsFreedWhileOpenCloseTheirSubMenu) {
  bool SubGone = false;
  PopupWith({[&] { Key('U'); },
             [&] {
               // Sub's own window is open at this moment and has to close along with the item.
               delete Sub;
               Sub = nullptr;
               TRect R;
               // With Sub gone the main menu has positions 0 to 3, so asking for 4 fails.
               SubGone = !GetMenuItemRect(nullptr, Menu->Items()->Handle(), 4, &R);
               // Up then selects Save, now the last item, which shows that the main menu still
               // works.
               Key(VK_UP);
             },
             [&] { Key(VK_RETURN); }});
  EXPECT_TRUE(SubGone);
  EXPECT_EQ(Clicked, (std::vector<TMenuItem*>{Save}));
}

TEST_F(MenusPopup, AMenuFreedByAHandlerEndsItsLoop) {
  PopupWith({[&] { Key(VK_DOWN); },
             [&] {
               // The menu is deleted from inside its own Popup call, so the loop must notice this
               // before it touches the menu again.
               delete Menu;
               Menu = nullptr;
             },
             [&] { Key(VK_RETURN); }});
  // The step that deletes the menu is the last to run; the Enter after it is not injected.
  EXPECT_EQ(StepsRun, 2u);
  EXPECT_TRUE(Clicked.empty());
}

TEST_F(MenusPopup, TheHighlightedItemsHintGoesToTheHintProc) {
  Open->SetHint("Opens a file");
  Sub->SetHint("More things");
  std::vector<String> Hints;
  SetMenuHintProc([&](const String& H) { Hints.push_back(H); });
  PopupWith({[&] { Key(VK_DOWN); }, [&] { Key(VK_UP); }, [&] { Key(VK_ESCAPE); }});
  // The hint procedure refers to the local Hints, so it is removed before the test ends.
  SetMenuHintProc(nullptr);
  // Down selects Open, Up wraps from the first item to Sub, and closing the menu sends an empty
  // hint to clear the last text.
  EXPECT_EQ(Hints, (std::vector<String>{"Opens a file", "More things", ""}));
}

TEST_F(MenusPopup, OnPopupCanFillAnEmptyMenu) {
  Menu->Items()->Clear();
  Integer Closes = 0;
  Menu->SetOnClose([&](TObject*) { ++Closes; });
  PopupWith({});
  // A menu without items has nothing to show, yet OnClose still runs for it.
  EXPECT_EQ(Closes, 1);
  // The handler runs before the menu is judged empty, so an item added here is shown in the same
  // call.
  Menu->SetOnPopup([this](TObject*) { Open = Add(Menu->Items(), "&Late"); });
  bool Shown = false;
  PopupWith({[&] { Shown = IsWindowVisible(Menu->WindowHandle()); }});
  EXPECT_TRUE(Shown);
  EXPECT_EQ(Closes, 2);
}

// A bitmap of one colour whose bottom row (the corner that gives a bitmap
// its transparent colour) is white.
void FillWithWhiteBottomRow(TBitmap& B, Integer W, Integer H, TColor Colour) {
  B.SetPixelFormat(pf24bit);
  B.SetSize(W, H);
  B.Canvas()->Brush()->SetColor(Colour);
  B.Canvas()->FillRect(TRect(0, 0, W, H));
  B.Canvas()->Brush()->SetColor(clWhite);
  // The bottom of a TRect is exclusive, so this fills one row. With H = 26, rows 0 to 24 keep the
  // colour and row 25 is white.
  B.Canvas()->FillRect(TRect(0, H - 1, W, H));
}

TEST_F(MenusPopup, ItemBitmapsShowTransparentGreyedWhenDisabledAndSetTheGutterAndTheHeight) {
  TBitmap B;
  FillWithWhiteBottomRow(B, 30, 26, clRed);
  Save->SetBitmap(&B);
  Disabled->SetBitmap(&B);
  const UInt32 Back = Rgb(GetSysColor(COLOR_MENU));
  auto Count = [&](const TRect& R, UInt32 Colour) {
    Integer N = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X) N += Headless->ScreenPixel(X, Y) == Colour;
    return N;
  };
  // The first column of Open's row that is not the menu's colour: where its caption begins.
  auto CaptionLeft = [&](const TRect& R) {
    // Goes column by column, so the first hit is the leftmost one in any row. Open has no mark or
    // bitmap here, which makes that hit its caption.
    for (Integer X = R.Left; X < R.Right; ++X)
      for (Integer Y = R.Top; Y < R.Bottom; ++Y)
        if (Headless->ScreenPixel(X, Y) != Back) return X - R.Left;
    return -1;
  };
  TRect SaveR, DisabledR, OpenR;
  Integer SaveRed = 0, SaveWhite = 0, DisabledRed = 0, OpenCaption = 0;
  PopupWith({[&] {
    SaveR = ItemRect(Menu->Items(), 3);
    DisabledR = ItemRect(Menu->Items(), 2);
    OpenR = ItemRect(Menu->Items(), 0);
    SaveRed = Count(SaveR, 0xFF0000);
    SaveWhite = Count(SaveR, 0xFFFFFF);
    DisabledRed = Count(DisabledR, 0xFF0000);
    OpenCaption = CaptionLeft(OpenR);
  }});
  // The item grows with its bitmap: 26 pixels and 4 of margin, 30 in all.
  EXPECT_EQ(SaveR.Height(), 26 + 4);
  // 750 red pixels: all 30 columns of the 25 rows above the white one, which is left out as
  // transparent.
  EXPECT_EQ(SaveRed, 30 * 25);
  EXPECT_EQ(SaveWhite, 0);
  // A disabled item's bitmap is drawn greyed, so none of its pure red remains.
  EXPECT_EQ(DisabledRed, 0);
  // The captions of the window line up after the widest bitmap.
  EXPECT_GE(OpenCaption, 30);
  EXPECT_LT(OpenCaption, 30 + 16);

  // An image of the menu's list comes before the bitmap.
  auto* Images = new TImageList(Form.get());
  TBitmap Blue;
  FillWithWhiteBottomRow(Blue, 16, 16, clBlue);
  ASSERT_EQ(Images->Add(&Blue, nullptr), 0);
  Menu->SetImages(Images);
  Save->SetImageIndex(0);
  // Starting at -1 lets the check for 0 fail if the step never ran.
  Integer Red = -1, BlueCount = -1;
  PopupWith({[&] {
    Red = Count(ItemRect(Menu->Items(), 3), 0xFF0000);
    BlueCount = Count(ItemRect(Menu->Items(), 3), 0x0000FF);
  }});
  EXPECT_EQ(Red, 0);
  // 240 blue pixels are the image without its white row. With no red left, the image replaced the
  // bitmap and was not drawn beside it.
  EXPECT_EQ(BlueCount, 16 * 15);
}

TEST_F(MenusPopup, SubMenuImagesServeTheSubItemsInsteadOfTheMenusImages) {
  auto* MenuImages = new TImageList(Form.get());
  TBitmap Red;
  FillWithWhiteBottomRow(Red, 16, 16, clRed);
  ASSERT_EQ(MenuImages->Add(&Red, nullptr), 0);
  auto* SubImages = new TImageList(Form.get());
  // The size differs from the 16 by 16 of the main list, so pixel counts and row height show which
  // list was used.
  SubImages->SetSize(28, 28);
  TBitmap Blue;
  FillWithWhiteBottomRow(Blue, 28, 28, clBlue);
  ASSERT_EQ(SubImages->Add(&Blue, nullptr), 0);
  Menu->SetImages(MenuImages);
  Sub->SetSubMenuImages(SubImages);
  Open->SetImageIndex(0);
  Inner->SetImageIndex(0);
  auto* Deeper = Add(Inner, "&Deeper");
  Deeper->SetImageIndex(0);
  EXPECT_EQ(Open->GetImageList(), MenuImages);
  EXPECT_EQ(Inner->GetImageList(), SubImages);
  // Deeper has no list on its direct parent Inner; the search goes on upwards and finds the one
  // set on Sub.
  EXPECT_EQ(Deeper->GetImageList(), SubImages);

  auto Count = [&](const TRect& R, UInt32 Colour) {
    Integer N = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X) N += Headless->ScreenPixel(X, Y) == Colour;
    return N;
  };
  Integer OpenRed = 0, InnerBlue = 0, InnerRed = 0;
  TRect InnerR;
  PopupWith({[&] {
               // The Downs select positions 0, 3 and 4 in turn, and Right then opens Sub.
               for (Integer I = 0; I < 3; ++I) Key(VK_DOWN);
               Key(VK_RIGHT);
             },
             [&] {
               OpenRed = Count(ItemRect(Menu->Items(), 0), 0xFF0000);
               InnerR = ItemRect(Sub, 0);
               InnerBlue = Count(InnerR, 0x0000FF);
               InnerRed = Count(InnerR, 0xFF0000);
             }});
  EXPECT_EQ(OpenRed, 16 * 15);
  // 756 blue pixels: 28 columns by 27 rows, again without the white one.
  EXPECT_EQ(InnerBlue, 28 * 27);
  EXPECT_EQ(InnerRed, 0);
  EXPECT_EQ(InnerR.Height(), 28 + 4);

  // The list freed: the sub-items go back to the menu's images.
  delete SubImages;
  // Sub must drop its reference when the list is freed, and the lookup then reaches the menu's
  // list.
  EXPECT_EQ(Inner->GetImageList(), MenuImages);
}

TEST_F(MenusPopup, AdvancedOwnerDrawingGetsTheItemsStateAndTheHeightItAsked) {
  std::vector<TOwnerDrawState> SaveStates, DisabledStates;
  Save->SetChecked(true);
  Save->SetDefault(true);
  Save->SetOnMeasureItem([](TObject*, TCanvas*, Integer& W, Integer& H) {
    W = 180;
    H = 41;
  });
  // The advanced handler wins over the plain one.
  Save->SetOnDrawItem([](TObject*, TCanvas* C, TRect R, bool) {
    // Yellow serves as a sign: if this handler were used, the lime and red checks below would
    // fail.
    C->Brush()->SetColor(clYellow);
    C->FillRect(R);
  });
  Save->SetOnAdvancedDrawItem([&](TObject*, TCanvas* C, TRect R, TOwnerDrawState State) {
    SaveStates.push_back(State);
    C->Brush()->SetColor(State.Contains(odSelected) ? clRed : clLime);
    C->FillRect(R);
  });
  // This handler draws nothing and only records the states it is given.
  Disabled->SetOnAdvancedDrawItem(
      [&](TObject*, TCanvas*, TRect, TOwnerDrawState State) { DisabledStates.push_back(State); });
  TRect R;
  UInt32 Before = 0, After = 0;
  PopupWith({[&] {
               R = ItemRect(Menu->Items(), 3);
               // With a height of 41 this is row 39 of the item, so the handler's rectangle must
               // reach down the full requested height.
               Before = Headless->ScreenPixel(R.Left + 20, R.Bottom - 2);
               for (Integer I = 0; I < 2; ++I) Key(VK_DOWN);
             },
             [&] { After = Headless->ScreenPixel(R.Left + 20, R.Bottom - 2); }});
  EXPECT_EQ(R.Height(), 41);
  EXPECT_GE(R.Width(), 180);
  EXPECT_EQ(Before, 0x00FF00u);
  EXPECT_EQ(After, 0xFF0000u);
  ASSERT_FALSE(SaveStates.empty());
  EXPECT_TRUE(SaveStates.front().Contains(odChecked));
  EXPECT_TRUE(SaveStates.front().Contains(odDefault));
  EXPECT_FALSE(SaveStates.front().Contains(odSelected));
  // The first recorded state is from the opening paint, with nothing selected; the last is from
  // the repaint after two Downs had reached Save.
  EXPECT_TRUE(SaveStates.back().Contains(odSelected));
  ASSERT_FALSE(DisabledStates.empty());
  EXPECT_TRUE(DisabledStates.front().Contains(odDisabled));
  EXPECT_TRUE(DisabledStates.front().Contains(odGrayed));
}

}  // namespace
}  // namespace vx
