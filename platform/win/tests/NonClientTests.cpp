// The classic frame and caption drawn by DefWindowProc, their hit codes and
// the caption buttons pressed with the mouse.

#include "platform/win/tests/WinTestSupport.h"

#include "platform/win/Icons.h"

namespace vx::test {

namespace {

// Screen pixels are 0x00RRGGBB, system colours COLORREFs.
UInt32 Rgb(COLORREF C) { return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF); }
UInt32 Sys(Integer Index) { return Rgb(GetSysColor(Index)); }

constexpr DWORD kCaptioned = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
constexpr TPoint kAt{100, 100};

class NonClientTest : public TWinTest {
 protected:
  void SetUp() override {
    TWinTest::SetUp();
    // A title colour nothing else uses, to find the text.
    OldText = GetSysColor(COLOR_CAPTIONTEXT);
    OldInactiveText = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    SetColor(COLOR_CAPTIONTEXT, RGB(255, 0, 0));
    SetColor(COLOR_INACTIVECAPTIONTEXT, RGB(0, 255, 0));
  }
  void TearDown() override {
    SetColor(COLOR_CAPTIONTEXT, OldText);
    SetColor(COLOR_INACTIVECAPTIONTEXT, OldInactiveText);
    TWinTest::TearDown();
  }
  static void SetColor(Integer Index, COLORREF C) { SetSysColors(1, &Index, &C); }

  HWND MakeFramed(DWORD Style, DWORD ExStyle, const char* Text, Integer W = 300, Integer H = 200) {
    HWND Wnd = Make(Style, Bounds(kAt.X, kAt.Y, W, H), nullptr, ExStyle, nullptr, Text);
    Drain();
    return Wnd;
  }
  // A pixel in window coordinates.
  UInt32 At(Integer X, Integer Y) const { return Headless->ScreenPixel(kAt.X + X, kAt.Y + Y); }
  Integer CountIn(const TRect& R, UInt32 Color) const {
    Integer N = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X)
        if (At(X, Y) == Color) ++N;
    return N;
  }
  static LRESULT Hit(HWND Wnd, Integer X, Integer Y) {
    return SendMessage(Wnd, WM_NCHITTEST, 0, PointToLParam({kAt.X + X, kAt.Y + Y}));
  }

  COLORREF OldText = 0, OldInactiveText = 0;
};

// A 300-pixel captioned window without a sizing frame: 3-pixel dialog
// frame, caption bar (3, 3)-(297, 25), close button (261, 5)-(295, 23).
const TRect kBar(3, 3, 297, 25);
const TRect kClose(261, 5, 295, 23);

TEST_F(NonClientTest, ActiveCaptionIsAGradientWithTitleAndCloseGlyph) {
  HWND W = MakeFramed(kCaptioned, 0, "Customer details");
  SetActiveWindow(W);
  Drain();
  EXPECT_EQ(At(kBar.Left, kBar.Top + 1), Sys(COLOR_ACTIVECAPTION));
  EXPECT_EQ(At(kBar.Right - 1, kBar.Top + 1), Sys(COLOR_GRADIENTACTIVECAPTION));
  const UInt32 Middle = At((kBar.Left + kBar.Right) / 2, kBar.Top + 1);
  EXPECT_NE(Middle, Sys(COLOR_ACTIVECAPTION));
  EXPECT_NE(Middle, Sys(COLOR_GRADIENTACTIVECAPTION));
  // The separating line under the caption stays in the face colour.
  EXPECT_EQ(At(150, kBar.Bottom), Sys(COLOR_3DFACE));
  EXPECT_GT(CountIn(TRect(kBar.Left, kBar.Top, kClose.Left, kBar.Bottom), 0xFF0000), 20) << "title text";
  EXPECT_EQ(CountIn(TRect(kClose.Left - 2, kBar.Top, kBar.Right, kBar.Bottom), 0xFF0000), 0);
  // The close button: face, light edge at its top-left, a dark glyph inside.
  EXPECT_EQ(At(kClose.Left + 3, kClose.Top + 2), Sys(COLOR_3DFACE));
  EXPECT_GT(CountIn(TRect(kClose.Left + 3, kClose.Top + 3, kClose.Right - 3, kClose.Bottom - 3), Sys(COLOR_BTNTEXT)), 8);
}

TEST_F(NonClientTest, DeactivationRepaintsInTheInactiveColours) {
  HWND W = MakeFramed(kCaptioned, 0, "First");
  SetActiveWindow(W);
  Drain();
  ASSERT_EQ(At(kBar.Left, kBar.Top + 1), Sys(COLOR_ACTIVECAPTION));
  HWND Other = Make(kCaptioned, Bounds(600, 500, 200, 100), nullptr, 0, nullptr, "Second");
  SetActiveWindow(Other);
  Drain();
  EXPECT_EQ(At(kBar.Left, kBar.Top + 1), Sys(COLOR_INACTIVECAPTION));
  EXPECT_EQ(At(kBar.Right - 1, kBar.Top + 1), Sys(COLOR_GRADIENTINACTIVECAPTION));
  EXPECT_EQ(CountIn(kBar, 0xFF0000), 0);
  EXPECT_GT(CountIn(kBar, 0x00FF00), 10) << "inactive title text";
}

TEST_F(NonClientTest, SetTextRepaintsTheTitleAtOnce) {
  HWND W = MakeFramed(kCaptioned, 0, "");
  SetActiveWindow(W);
  Drain();
  EXPECT_EQ(CountIn(kBar, 0xFF0000), 0);
  SetWindowText(W, "Now titled");
  EXPECT_GT(CountIn(kBar, 0xFF0000), 10);
}

TEST_F(NonClientTest, LongTitleStopsBeforeTheButtons) {
  HWND W = MakeFramed(kCaptioned | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0,
                      "A very long title that cannot possibly fit into the caption of this small window");
  SetActiveWindow(W);
  Drain();
  // Min starts at 295 - 3 * 34 - 2.
  EXPECT_GT(CountIn(TRect(kBar.Left, kBar.Top, 150, kBar.Bottom), 0xFF0000), 20);
  EXPECT_EQ(CountIn(TRect(295 - 3 * 34 - 2, kBar.Top, kBar.Right, kBar.Bottom), 0xFF0000), 0);
}

struct TEdgeCase {
  const char* Name;
  DWORD Style;
  DWORD ExStyle;
  TPoint P;  // window coordinates of a 150 x 100 window
  Integer Color;
};

class NonClientEdges : public NonClientTest, public ::testing::WithParamInterface<TEdgeCase> {};

TEST_P(NonClientEdges, FrameColours) {
  const TEdgeCase& T = GetParam();
  HWND W = MakeFramed(WS_POPUP | WS_VISIBLE | T.Style, T.ExStyle, "", 150, 100);
  SendMessage(W, WM_NCACTIVATE, FALSE, 0);
  EXPECT_EQ(At(T.P.X, T.P.Y), Sys(T.Color)) << T.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Styles, NonClientEdges,
    ::testing::Values(TEdgeCase{"dialog frame outer light", WS_DLGFRAME, 0, {0, 50}, COLOR_3DLIGHT},
                      TEdgeCase{"dialog frame inner highlight", WS_DLGFRAME, 0, {1, 50}, COLOR_3DHILIGHT},
                      TEdgeCase{"dialog frame face", WS_DLGFRAME, 0, {2, 50}, COLOR_3DFACE},
                      TEdgeCase{"dialog frame outer dark shadow", WS_DLGFRAME, 0, {149, 50}, COLOR_3DDKSHADOW},
                      TEdgeCase{"dialog frame inner shadow", WS_DLGFRAME, 0, {75, 98}, COLOR_3DSHADOW},
                      TEdgeCase{"modal frame outer light", 0, WS_EX_DLGMODALFRAME, {75, 0}, COLOR_3DLIGHT},
                      TEdgeCase{"modal frame bottom", 0, WS_EX_DLGMODALFRAME, {75, 99}, COLOR_3DDKSHADOW},
                      TEdgeCase{"sizing frame edge", WS_THICKFRAME, 0, {0, 50}, COLOR_3DLIGHT},
                      TEdgeCase{"sizing frame band", WS_THICKFRAME, 0, {4, 50}, COLOR_INACTIVEBORDER},
                      TEdgeCase{"sizing frame last line", WS_THICKFRAME, 0, {7, 50}, COLOR_3DFACE},
                      TEdgeCase{"sizing frame right", WS_THICKFRAME, 0, {149, 50}, COLOR_3DDKSHADOW},
                      TEdgeCase{"single border", WS_BORDER, 0, {0, 50}, COLOR_WINDOWFRAME},
                      TEdgeCase{"single border right", WS_BORDER, 0, {149, 50}, COLOR_WINDOWFRAME},
                      TEdgeCase{"client edge outer", 0, WS_EX_CLIENTEDGE, {0, 50}, COLOR_3DSHADOW},
                      TEdgeCase{"client edge inner", 0, WS_EX_CLIENTEDGE, {1, 50}, COLOR_3DDKSHADOW},
                      TEdgeCase{"client edge bottom outer", 0, WS_EX_CLIENTEDGE, {75, 99}, COLOR_3DHILIGHT},
                      TEdgeCase{"client edge bottom inner", 0, WS_EX_CLIENTEDGE, {75, 98}, COLOR_3DLIGHT},
                      TEdgeCase{"static edge", 0, WS_EX_STATICEDGE, {0, 50}, COLOR_3DSHADOW},
                      TEdgeCase{"static edge bottom", 0, WS_EX_STATICEDGE, {75, 99}, COLOR_3DHILIGHT},
                      TEdgeCase{"bordered client edge", WS_BORDER, WS_EX_CLIENTEDGE, {1, 50}, COLOR_3DSHADOW}),
    [](const auto& I) {
      std::string N = I.param.Name;
      for (char& C : N)
        if (C == ' ') C = '_';
      return N;
    });

struct THitCase {
  const char* Name;
  DWORD Style;
  DWORD ExStyle;
  TPoint P;  // window coordinates of a 400 x 300 window
  LRESULT Expected;
};

class NonClientHits : public NonClientTest, public ::testing::WithParamInterface<THitCase> {};

TEST_P(NonClientHits, HitCodes) {
  const THitCase& T = GetParam();
  HWND W = MakeFramed(T.Style | WS_VISIBLE, T.ExStyle, "Hits", 400, 300);
  EXPECT_EQ(Hit(W, T.P.X, T.P.Y), T.Expected) << T.Name;
}

// Sizing window: frame 8, caption bar (8, 8)-(392, 30), close (356..390),
// max (322..356), min (288..322), icon (10..26).
constexpr DWORD kSizing = WS_OVERLAPPEDWINDOW;
// Help dialog: frame 3, bar (3, 3)-(397, 25), close (361..395), help (325..359).
constexpr DWORD kHelpDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kHelpEx = WS_EX_DLGMODALFRAME | WS_EX_CONTEXTHELP;

INSTANTIATE_TEST_SUITE_P(
    Points, NonClientHits,
    ::testing::Values(THitCase{"close", kSizing, 0, {370, 15}, HTCLOSE},
                      THitCase{"close bottom row of caption", kSizing, 0, {389, 30}, HTCLOSE},
                      THitCase{"right of close", kSizing, 0, {391, 15}, HTCAPTION},
                      THitCase{"maximize", kSizing, 0, {340, 15}, HTMAXBUTTON},
                      THitCase{"minimize", kSizing, 0, {300, 15}, HTMINBUTTON},
                      THitCase{"icon", kSizing, 0, {15, 15}, HTSYSMENU},
                      THitCase{"caption", kSizing, 0, {150, 15}, HTCAPTION},
                      THitCase{"left edge", kSizing, 0, {2, 150}, HTLEFT},
                      THitCase{"top edge", kSizing, 0, {150, 2}, HTTOP},
                      THitCase{"corner", kSizing, 0, {1, 1}, HTTOPLEFT},
                      THitCase{"client", kSizing, 0, {150, 150}, HTCLIENT},
                      THitCase{"help", kHelpDialog, kHelpEx, {340, 10}, HTHELP},
                      THitCase{"help dialog close", kHelpDialog, kHelpEx, {380, 10}, HTCLOSE},
                      THitCase{"no icon on a modal frame", kHelpDialog, kHelpEx, {10, 10}, HTCAPTION},
                      THitCase{"help hidden by min box", kHelpDialog | WS_MINIMIZEBOX, kHelpEx, {300, 10},
                               HTMINBUTTON},
                      THitCase{"no buttons without system menu", WS_POPUP | WS_CAPTION, 0, {380, 10}, HTCAPTION},
                      THitCase{"dialog frame border", kHelpDialog, kHelpEx, {1, 100}, HTBORDER},
                      // Tool window: bar (3, 3)-(397, 19), close (375..395), no icon.
                      THitCase{"tool window close", kHelpDialog, WS_EX_TOOLWINDOW, {385, 10}, HTCLOSE},
                      THitCase{"tool window no icon", kHelpDialog, WS_EX_TOOLWINDOW, {10, 10}, HTCAPTION},
                      THitCase{"tool window small caption", kHelpDialog, WS_EX_TOOLWINDOW, {150, 21}, HTCLIENT}),
    [](const auto& I) {
      std::string N = I.param.Name;
      for (char& C : N)
        if (C == ' ') C = '_';
      return N;
    });

TEST_F(NonClientTest, ClickOnCloseEndsInWmClose) {
  HWND W = MakeFramed(kCaptioned, 0, "Closing");
  SetActiveWindow(W);
  Drain();
  const UInt32 Raised = At(kClose.Left, kClose.Top);
  const TPoint P(kAt.X + 278, kAt.Y + 14);
  Headless->MouseDown(bmbLeft, P);
  Drain();
  EXPECT_NE(At(kClose.Left, kClose.Top), Raised) << "pushed while held";
  EXPECT_EQ(Log().Count(W, WM_CLOSE), 0u);
  Log().Clear();
  Headless->MouseUp(bmbLeft, P);
  Drain();
  const auto Commands = Log().Of(WM_SYSCOMMAND);
  ASSERT_EQ(Commands.size(), 1u);
  EXPECT_EQ(Commands[0].WParam & 0xFFF0, SC_CLOSE);
  EXPECT_EQ(Log().Count(W, WM_CLOSE), 1u);
  EXPECT_FALSE(IsWindow(W));
}

TEST_F(NonClientTest, ReleasingAwayFromTheButtonDoesNothing) {
  HWND W = MakeFramed(kCaptioned, 0, "Staying");
  SetActiveWindow(W);
  Drain();
  const UInt32 Raised = At(kClose.Left, kClose.Top);
  Headless->MouseDown(bmbLeft, {kAt.X + 278, kAt.Y + 14});
  Drain();
  ASSERT_NE(At(kClose.Left, kClose.Top), Raised);
  Headless->MouseMove({kAt.X + 150, kAt.Y + 100});
  Drain();
  EXPECT_EQ(At(kClose.Left, kClose.Top), Raised) << "raised again once the mouse leaves";
  Headless->MouseUp(bmbLeft, {kAt.X + 150, kAt.Y + 100});
  Drain();
  EXPECT_EQ(Log().Count(W, WM_SYSCOMMAND), 0u);
  EXPECT_TRUE(IsWindow(W));
  EXPECT_EQ(GetCapture(), nullptr);
}

struct TButtonCase {
  const char* Name;
  DWORD Style;
  DWORD ExStyle;
  Integer FromRight;  // of the point on the button, from the window's right edge
  WPARAM Command;
};

class NonClientButtons : public NonClientTest, public ::testing::WithParamInterface<TButtonCase> {};

TEST_P(NonClientButtons, SendTheirCommand) {
  const TButtonCase& T = GetParam();
  HWND W = MakeFramed(T.Style, T.ExStyle, "Buttons");
  // Keep the default handling away: only the command matters here.
  Answer(W, WM_SYSCOMMAND, 0);
  TRect R;
  GetWindowRect(W, &R);  // a maximised window is elsewhere
  Headless->Click(bmbLeft, {R.Right - T.FromRight, R.Top + 14});
  Drain();
  const auto Commands = Log().Of(WM_SYSCOMMAND);
  if (T.Command == 0) {
    EXPECT_TRUE(Commands.empty()) << T.Name;
    return;
  }
  ASSERT_EQ(Commands.size(), 1u) << T.Name;
  EXPECT_EQ(Commands[0].WParam & 0xFFF0, T.Command) << T.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NonClientButtons,
    ::testing::Values(TButtonCase{"maximize", kCaptioned | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 60, SC_MAXIMIZE},
                      TButtonCase{"restore", kCaptioned | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_MAXIMIZE, 0, 60,
                                  SC_RESTORE},
                      TButtonCase{"minimize", kCaptioned | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 90, SC_MINIMIZE},
                      TButtonCase{"greyed maximize", kCaptioned | WS_MINIMIZEBOX, 0, 60, 0},
                      TButtonCase{"help", kCaptioned, WS_EX_CONTEXTHELP, 60, SC_CONTEXTHELP}),
    [](const auto& I) {
      std::string N = I.param.Name;
      for (char& C : N)
        if (C == ' ') C = '_';
      return N;
    });

TEST_F(NonClientTest, SmallIconAtTheLeftButNotOnModalFrames) {
  TIconImage Image;
  Image.Width = Image.Height = 16;
  Image.BitCount = 24;
  Image.Pixels.assign(256, 0xFFFF00FFu);
  Image.Mask.assign(256, 0);
  HICON Icon = CreateIconFromImage(Image, true);
  ASSERT_NE(Icon, nullptr);
  Log().AnyWindowHandlers[WM_GETICON] = [Icon](HWND, UINT, WPARAM, LPARAM, LRESULT& R) {
    R = reinterpret_cast<LRESULT>(Icon);
    return true;
  };
  HWND W = MakeFramed(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, "Icon", 400, 300);
  // Frame 8, caption bar from (8, 8), 22 high: the icon at (10, 11)-(26, 27).
  EXPECT_EQ(At(10, 11), 0xFF00FFu);
  EXPECT_EQ(At(25, 26), 0xFF00FFu);
  EXPECT_NE(At(27, 19), 0xFF00FFu);
  DestroyWindow(W);
  Drain();
  MakeFramed(kCaptioned, WS_EX_DLGMODALFRAME, "Modal");
  EXPECT_EQ(CountIn(kBar, 0xFF00FFu), 0);
  DestroyIcon(Icon);
}

TEST_F(NonClientTest, DoubleClickOnTheIconCloses) {
  HWND W = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(kAt.X, kAt.Y, 400, 300), nullptr, 0, kLogDblClass, "Icon");
  Drain();
  Answer(W, WM_SYSCOMMAND, 0);
  Headless->DoubleClick(bmbLeft, {kAt.X + 15, kAt.Y + 15});
  Drain();
  const auto Commands = Log().Of(WM_SYSCOMMAND);
  ASSERT_EQ(Commands.size(), 1u);
  EXPECT_EQ(Commands[0].WParam & 0xFFF0, SC_CLOSE);
}

TEST_F(NonClientTest, AltF4AsksToClose) {
  HWND W = MakeFramed(kCaptioned, 0, "Keys");
  SetActiveWindow(W);
  Drain();
  Answer(W, WM_CLOSE, 0);
  Headless->KeyPress(VK_F4, {kmAlt});
  Drain();
  const auto Commands = Log().Of(WM_SYSCOMMAND);
  ASSERT_EQ(Commands.size(), 1u);
  EXPECT_EQ(Commands[0].WParam & 0xFFF0, SC_CLOSE);
  EXPECT_EQ(Log().Count(W, WM_CLOSE), 1u);
}

}  // namespace

}  // namespace vx::test
