// Scroll boxes and list boxes show their content's extent on the window's
// own scroll bars, and clicks on those bars scroll the content.

#include <string>

#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/tests/FormsTestSupport.h"
#include "platform/win/ScrollBars.h"

namespace vx::test {
namespace {

// Checks that a control's content and its window's own scroll bars stay in step in both
// directions. A test changes the content or position and reads the bars back through the window
// API: the style bits tell whether a bar is shown, and GetScrollInfo() gives its range, page and
// thumb. In the other direction it sends WM_VSCROLL or clicks on the bar at a screen point and
// checks where the content went. Run() must follow layout changes and clicks, since both take
// effect while messages are processed.
class WindowScrollBarTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    Form = MakeForm();
    // The form doesn't scroll by itself, so the only bars in play are those of the control under
    // test.
    Form->SetAutoScroll(false);
  }
  void Run() { App->ProcessMessages(); }
  static SCROLLINFO Info(TWinControl* C, Integer Bar) {
    SCROLLINFO SI;
    // Asks for range, page and position in one call.
    SI.fMask = SIF_ALL;
    EXPECT_TRUE(GetScrollInfo(C->Handle(), Bar, &SI));
    return SI;
  }
  static bool HasStyle(TWinControl* C, DWORD Style) {
    return (static_cast<DWORD>(GetWindowLong(C->Handle(), GWL_STYLE)) & Style) != 0;
  }
  // Screen point on the middle column of a control's vertical bar, Y rows
  // below its window's top (or above its bottom when negative).
  static TPoint OnVertBar(TWinControl* C, Integer Y) {
    TRect Client;
    GetClientRect(C->Handle(), &Client);
    const TPoint Origin = C->ClientToScreen(TPoint(0, 0));
    // The bar lies just outside the client area, so its middle column is half a bar width past the
    // client's right edge.
    const Integer X = Origin.X + Client.Right + GetSystemMetrics(SM_CXVSCROLL) / 2;
    const Integer Bottom = Origin.Y + Client.Bottom;
    // For a bar with 16-row arrows, Y = 8 hits the middle of the up arrow and Y = -8 the middle of
    // the down arrow.
    return {X, Y >= 0 ? Origin.Y + Y : Bottom + Y};
  }
  void ClickAt(const TPoint& P) {
    Headless->Click(bmbLeft, P);
    Run();
  }

  TForm* Form = nullptr;
};

TEST_F(WindowScrollBarTest, ScrollBoxBarsFollowTheChildren) {
  auto* Box = new TScrollBox(Form);
  Box->SetParent(Form);
  Box->SetBounds(10, 10, 200, 150);
  Form->Show();
  Run();
  EXPECT_FALSE(HasStyle(Box, WS_VSCROLL));
  EXPECT_FALSE(HasStyle(Box, WS_HSCROLL));

  auto* Tall = new TTestEdit(Form);
  Tall->SetParent(Box);
  Tall->SetBounds(0, 0, 50, 400);
  Run();
  ASSERT_TRUE(HasStyle(Box, WS_VSCROLL));
  EXPECT_FALSE(HasStyle(Box, WS_HSCROLL));
  SCROLLINFO V = Info(Box, SB_VERT);
  EXPECT_EQ(V.nMin, 0);
  // The range is inclusive, so 400 rows of content run from 0 to 399.
  EXPECT_EQ(V.nMax, 399);
  EXPECT_EQ(static_cast<Integer>(V.nPage), Box->ClientHeight());
  EXPECT_EQ(V.nPos, 0);

  // A wide child brings the horizontal bar; its page is the narrowed client.
  auto* Wide = new TTestEdit(Form);
  Wide->SetParent(Box);
  Wide->SetBounds(60, 0, 500, 20);
  Run();
  ASSERT_TRUE(HasStyle(Box, WS_HSCROLL));
  SCROLLINFO H = Info(Box, SB_HORZ);
  // The child spans 60 to 560, which makes the last column 559.
  EXPECT_EQ(H.nMax, 559);
  EXPECT_EQ(static_cast<Integer>(H.nPage), Box->ClientWidth());
  // The horizontal bar took some height from the client area, so the vertical page must have
  // shrunk with it.
  EXPECT_EQ(static_cast<Integer>(Info(Box, SB_VERT).nPage), Box->ClientHeight());

  // Position moves the children and the thumb.
  Box->VertScrollBar()->SetPosition(100);
  // Top is measured from the visible client area, so scrolling down by 100 moves the child from 0
  // to -100.
  EXPECT_EQ(Tall->Top(), -100);
  EXPECT_EQ(Info(Box, SB_VERT).nPos, 100);

  // Nothing left to scroll: the bars go.
  delete Wide;
  delete Tall;
  Run();
  EXPECT_FALSE(HasStyle(Box, WS_VSCROLL));
  EXPECT_FALSE(HasStyle(Box, WS_HSCROLL));
  // The position was 100; with no range left it has to return to 0.
  EXPECT_EQ(Box->VertScrollBar()->Position(), 0);
}

TEST_F(WindowScrollBarTest, ManualRangeAndHiddenBar) {
  auto* Box = new TScrollBox(Form);
  Box->SetParent(Form);
  Box->SetBounds(10, 10, 200, 150);
  // With automatic sizing off, the range comes from SetRange() alone and needs no children.
  Box->SetAutoScroll(false);
  Form->Show();
  Run();
  Box->VertScrollBar()->SetRange(1000);
  ASSERT_TRUE(HasStyle(Box, WS_VSCROLL));
  EXPECT_EQ(Info(Box, SB_VERT).nMax, 999);
  Box->VertScrollBar()->SetPosition(5000);
  // Too large a position is held at the last one that still fills the view: the range less the
  // client height.
  EXPECT_EQ(Box->VertScrollBar()->Position(), 1000 - Box->ClientHeight());
  EXPECT_EQ(Info(Box, SB_VERT).nPos, 1000 - Box->ClientHeight());
  Box->VertScrollBar()->SetVisible(false);
  EXPECT_FALSE(HasStyle(Box, WS_VSCROLL));
  Box->VertScrollBar()->SetVisible(true);
  EXPECT_TRUE(HasStyle(Box, WS_VSCROLL));
  // A handle made later starts with the bar already set.
  Box->RecreateWnd();
  Run();
  ASSERT_TRUE(HasStyle(Box, WS_VSCROLL));
  EXPECT_EQ(Info(Box, SB_VERT).nMax, 999);
}

TEST_F(WindowScrollBarTest, ScrollBoxMessagesAndArrowClicksMoveTheChildren) {
  auto* Box = new TScrollBox(Form);
  Box->SetParent(Form);
  Box->SetBounds(10, 10, 200, 150);
  auto* Tall = new TTestEdit(Form);
  Tall->SetParent(Box);
  Tall->SetBounds(0, 0, 50, 400);
  Form->Show();
  Run();
  ASSERT_TRUE(HasStyle(Box, WS_VSCROLL));
  const Integer Step = Box->VertScrollBar()->Increment();

  struct TCase {
    WPARAM Code;
    Integer Want;
  };
  const Integer Last = 400 - Box->ClientHeight();
  // The steps build on each other. The second SB_LINEUP is sent at 0 and must stay there.
  const TCase Cases[] = {{SB_LINEDOWN, Step},
                         {SB_LINEUP, 0},
                         {SB_LINEUP, 0},
                         {SB_BOTTOM, Last},
                         {SB_TOP, 0},
                         {MAKEWPARAM(SB_THUMBPOSITION, 37), 37}};
  for (const TCase& C : Cases) {
    Box->Perform(WM_VSCROLL, C.Code, 0);
    EXPECT_EQ(Box->VertScrollBar()->Position(), C.Want) << C.Code;
    EXPECT_EQ(Tall->Top(), -C.Want) << C.Code;
    EXPECT_EQ(Info(Box, SB_VERT).nPos, C.Want) << C.Code;
  }
  // The last case left the position at 37. Starting from 0 again makes one arrow click end at
  // exactly Step.
  Box->Perform(WM_VSCROLL, SB_TOP, 0);

  // The arrows of the real bar.
  const Integer Arrow = GetSystemMetrics(SM_CYVSCROLL);
  ClickAt(OnVertBar(Box, -Arrow / 2));
  EXPECT_EQ(Box->VertScrollBar()->Position(), Step);
  EXPECT_EQ(Tall->Top(), -Step);
  ClickAt(OnVertBar(Box, Arrow / 2));
  EXPECT_EQ(Box->VertScrollBar()->Position(), 0);
  EXPECT_EQ(Tall->Top(), 0);
}

TEST_F(WindowScrollBarTest, ScrollBoxBarIsDrawn) {
  auto* Box = new TScrollBox(Form);
  Box->SetParent(Form);
  Box->SetBounds(10, 10, 200, 150);
  Form->Show();
  Run();
  // Taken while there is no bar. Once the bar narrows the client area, the same call gives a point
  // further left, which the comparison of Q.X and P.X relies on.
  const TPoint P = OnVertBar(Box, 60);
  auto* Tall = new TTestEdit(Form);
  Tall->SetParent(Box);
  Tall->SetBounds(0, 0, 50, 400);
  Run();
  // The client area gave way to the bar: its track (checkered, or the thumb
  // face) replaces the box's background at that place.
  const TPoint Q = OnVertBar(Box, 60);
  EXPECT_LT(Q.X, P.X);
  const UInt32 C = GetSysColor(COLOR_3DHILIGHT), S = GetSysColor(COLOR_SCROLLBAR), F = GetSysColor(COLOR_BTNFACE);
  // A COLORREF holds blue in the high byte and red in the low one, while ScreenPixel() returns red
  // first, so the two are swapped before comparing.
  auto Rgb = [](COLORREF X) { return static_cast<UInt32>(GetRValue(X)) << 16 | GetGValue(X) << 8 | GetBValue(X); };
  const UInt32 Now = Headless->ScreenPixel(Q.X, Q.Y);
  EXPECT_TRUE(Now == Rgb(C) || Now == Rgb(S) || Now == Rgb(F)) << std::hex << Now;
  // The down arrow's glyph sits at the bottom.
  Integer Dark = 0;
  const Integer Arrow = GetSystemMetrics(SM_CYVSCROLL);
  const TPoint A = OnVertBar(Box, -Arrow);
  // Searches the rows of the down arrow, nine columns around its middle, for pixels in the button
  // text colour. A few are enough, so the glyph's exact shape doesn't matter.
  for (Integer Y = A.Y; Y < A.Y + Arrow; ++Y)
    for (Integer X = A.X - 4; X <= A.X + 4; ++X)
      if (Headless->ScreenPixel(X, Y) == Rgb(GetSysColor(COLOR_BTNTEXT))) ++Dark;
  EXPECT_GT(Dark, 3);
}

// Adds an empty list box on a shown form. The base SetUp() must run first, because it creates the
// form that owns the list.
class ListBoxScrollBarTest : public WindowScrollBarTest {
 protected:
  void SetUp() override {
    WindowScrollBarTest::SetUp();
    List = new TListBox(Form);
    List->SetParent(Form);
    List->SetBounds(10, 10, 150, 100);
    Form->Show();
    Run();
  }
  void AddItems(Integer N) {
    // The numbering starts at 0 on each call, so two calls give repeated texts. The tests rely on
    // the count and not on the texts.
    for (Integer I = 0; I < N; ++I) List->Items()->Add("item " + std::to_string(I));
    Run();
  }
  // Whole rows only: the division drops a row that is partly visible.
  Integer Visible() const { return List->ClientHeight() / List->ItemHeight(); }

  TListBox* List = nullptr;
};

TEST_F(ListBoxScrollBarTest, BarAppearsWhenTheItemsExceedTheView) {
  EXPECT_FALSE(HasStyle(List, WS_VSCROLL));
  // Exactly as many items as fit: the bar must not appear yet.
  AddItems(Visible());
  EXPECT_FALSE(HasStyle(List, WS_VSCROLL));
  AddItems(10);
  ASSERT_TRUE(HasStyle(List, WS_VSCROLL));
  const Integer N = List->Count();
  SCROLLINFO SI = Info(List, SB_VERT);
  EXPECT_EQ(SI.nMin, 0);
  // List box bars count items and not pixels, so the last value is the index of the last item.
  EXPECT_EQ(SI.nMax, N - 1);
  EXPECT_EQ(static_cast<Integer>(SI.nPage), Visible());
  EXPECT_EQ(SI.nPos, 0);
  List->SetTopIndex(4);
  EXPECT_EQ(Info(List, SB_VERT).nPos, 4);
  // Choosing the last item scrolls it into view, and the thumb follows.
  List->SetItemIndex(N - 1);
  // The list scrolls just far enough to show the last row at the bottom. There are 10 items more
  // than fit, so the top index is 10.
  EXPECT_EQ(List->TopIndex(), N - Visible());
  EXPECT_EQ(Info(List, SB_VERT).nPos, N - Visible());
  List->Clear();
  Run();
  EXPECT_FALSE(HasStyle(List, WS_VSCROLL));
  EXPECT_EQ(List->TopIndex(), 0);
}

TEST_F(ListBoxScrollBarTest, ScrollMessagesMoveTheTopIndex) {
  AddItems(30);
  const Integer V = Visible(), Last = 30 - V;
  struct TCase {
    WPARAM Code;
    Integer Want;
  };
  // Each case starts from the result of the one before. With V = 7, Last is 23 and the top index
  // goes 1, 8, 7, 23, 23, 16, 0, 0, 7, 23. The values hold only while 1 + V doesn't exceed Last,
  // which means a view of at most 14 rows.
  const TCase Cases[] = {{SB_LINEDOWN, 1}, {SB_PAGEDOWN, 1 + V},         {SB_LINEUP, V},
                         {SB_BOTTOM, Last}, {SB_LINEDOWN, Last},         {SB_PAGEUP, Last - V},
                         {SB_TOP, 0},       {SB_LINEUP, 0},              {MAKEWPARAM(SB_THUMBPOSITION, 7), 7},
                         {MAKEWPARAM(SB_THUMBPOSITION, 500), Last}};
  for (const TCase& C : Cases) {
    List->Perform(WM_VSCROLL, C.Code, 0);
    EXPECT_EQ(List->TopIndex(), C.Want) << C.Code;
    EXPECT_EQ(Info(List, SB_VERT).nPos, C.Want) << C.Code;
  }
}

TEST_F(ListBoxScrollBarTest, ArrowClicksScrollTheItems) {
  AddItems(30);
  const Integer Arrow = GetSystemMetrics(SM_CYVSCROLL);
  // One click on an arrow moves the list by one item.
  ClickAt(OnVertBar(List, -Arrow / 2));
  EXPECT_EQ(List->TopIndex(), 1);
  ClickAt(OnVertBar(List, -Arrow / 2));
  EXPECT_EQ(List->TopIndex(), 2);
  ClickAt(OnVertBar(List, Arrow / 2));
  EXPECT_EQ(List->TopIndex(), 1);
  // The click on the bar selects nothing.
  EXPECT_EQ(List->ItemIndex(), -1);
}

}  // namespace
}  // namespace vx::test
