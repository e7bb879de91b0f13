// Windows that float without taking the focus, menus that stay open on
// chosen items, the press swallowed after a popup, and the grid's drag and
// move feedback windows, on the headless screen.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Headless.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/WindowManager.h"
#include "toolctrls/GridToolCtrlsVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx::test {
namespace {

// Every test starts from a visible form whose edit has the focus, and most then check that showing
// some floating window leaves that focus alone. Menus run a modal loop, so RunWith feeds them: the
// headless backend's idle callback performs one queued step at a time while Popup is still on the
// stack. The menu fixture builds such steps from item rectangles and records what the click
// handlers saw. The other tests call the windows directly, draining the message queue before they
// look at focus, bounds or pixels.
class PopupWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    F.reset(new TForm(Application(), 0));
    F->SetBounds(100, 100, 400, 300);
    Edit = new TEdit(F.get());
    Edit->SetBounds(10, 10, 100, 20);
    Edit->SetParent(F.get());
    F->Show();
    Drain();
    Edit->SetFocus();
    Drain();
  }
  void TearDown() override {
    // The form owns the edit and whatever a test created with it as owner, so this frees them all.
    // Draining afterwards clears messages left by the destruction before the next test starts.
    F.reset();
    Drain();
  }
  static void Drain() { ProcessPendingMessages(); }
  // Runs Start with one step per idle moment of a modal loop.
  void RunWith(const std::function<void()>& Start, std::vector<std::function<void()>> Steps) {
    std::size_t Next = 0;
    // Next moves on before the step itself runs, so an idle moment reached inside a step takes the
    // following step and doesn't repeat the current one. Once the steps run out the callback does
    // nothing.
    Headless->SetOnIdle([&] {
      if (Next < Steps.size()) Steps[Next++]();
    });
    Start();
    Drain();
    // The callback refers to Next and Steps, which die with this call, so it has to be removed
    // before returning.
    Headless->SetOnIdle(nullptr);
    Drain();
  }
  THeadlessBackend* Headless = nullptr;
  std::unique_ptr<TForm> F;
  TEdit* Edit = nullptr;
};

TEST_F(PopupWindowsTest, APopupFormTakesNeitherActivationNorFocus) {
  auto* P = new TPopupInactiveFormVx(F.get());
  P->SetBounds(150, 200, 80, 60);
  Integer Keys = 0;
  // The comparison adds 1 for the down key and 0 for any other, so Keys counts down presses alone.
  Edit->SetOnKeyDown([&](TObject*, Word& K, TShiftState) { Keys += K == VK_DOWN; });
  P->SetMasterActionsControl(Edit);
  const HWND Active = GetActiveWindow();
  P->SetVisible(true);
  Drain();
  EXPECT_TRUE(P->Visible());
  EXPECT_TRUE(IsWindowVisible(P->Handle()));
  EXPECT_EQ(GetActiveWindow(), Active);
  EXPECT_EQ(GetFocus(), Edit->Handle());
  EXPECT_TRUE(GetWindowLongPtr(P->Handle(), GWL_EXSTYLE) & WS_EX_NOACTIVATE);
  EXPECT_FALSE(P->CanFocus());
  EXPECT_EQ(P->BorderWidth(), 0);
  // A click on it activates nothing either.
  EXPECT_EQ(SendMessage(P->Handle(), WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
  // The point lies inside the popup, which spans 150 to 230 across and 200 to 260 down.
  Headless->Click(bmbLeft, TPoint(170, 220));
  Drain();
  EXPECT_EQ(GetActiveWindow(), Active);
  EXPECT_EQ(GetFocus(), Edit->Handle());
  // Its key presses reach the master control.
  SendMessage(P->Handle(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(Keys, 1);
  P->SetVisible(false);
  EXPECT_FALSE(IsWindowVisible(P->Handle()));
}

class PopupMenuTest : public PopupWindowsTest {
 protected:
  void SetUp() override {
    PopupWindowsTest::SetUp();
    Menu = new TPopupMenuVx(F.get());
    Actual = new TMenuItem(F.get());
    Stay = new TMenuItemVx(F.get(), Actual);
    Stay->SetCaption("Stay");
    Stay->SetAutoCheck(true);
    Stay->SetCloseMenuOnClick(false);
    // Both states are recorded while the handler runs. Reading Actual after the menu closed
    // couldn't show whether it had changed before the handler or after it.
    Stay->SetOnClick([this](TObject* S) {
      Seen.push_back(Stay->Checked());
      SeenActual.push_back(Actual->Checked());
      EXPECT_EQ(S, Stay);
    });
    Menu->Items()->Add(Stay);
    Plain = new TMenuItem(F.get());
    Plain->SetCaption("Plain");
    Plain->SetOnClick([this](TObject*) { ++PlainClicks; });
    Menu->Items()->Add(Plain);
  }
  // A step that points at an item and a step that clicks it.
  std::vector<std::function<void()>> ClickSteps(Integer Pos) {
    // The rectangle is looked up when a step runs, because the steps are built before Popup has
    // put the menu on screen. Each step keeps its own copy of Center, as both outlive this call.
    const auto Center = [this, Pos] {
      const TRect R = ItemRect(Pos);
      return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    };
    return {[this, Center] { Headless->MouseMove(Center()); }, [this, Center] { Headless->Click(bmbLeft, Center()); }};
  }
  static std::vector<std::function<void()>> Join(std::initializer_list<std::vector<std::function<void()>>> Parts) {
    std::vector<std::function<void()>> R;
    for (const auto& P : Parts) R.insert(R.end(), P.begin(), P.end());
    return R;
  }
  TRect ItemRect(Integer Pos) {
    TRect R;
    // With no window given, a popup menu's item rectangle comes back in screen coordinates, which
    // is what the mouse steps need.
    EXPECT_TRUE(GetMenuItemRect(nullptr, Menu->Items()->Handle(), Pos, &R));
    return R;
  }
  TPopupMenuVx* Menu = nullptr;
  TMenuItem* Actual = nullptr;
  TMenuItemVx* Stay = nullptr;
  TMenuItem* Plain = nullptr;
  std::vector<bool> Seen, SeenActual;
  Integer PlainClicks = 0;
  bool OpenAfter = false;
};

TEST_F(PopupMenuTest, AStayOpenItemTogglesOnEachClickWhileTheMenuStaysOpen) {
  // The item at position 0 is chosen four times: by two clicks, by Enter after Home has selected
  // it, and by the double-click message. Starting unchecked, it therefore reports true, false,
  // true, false. None of these ends the loop; Escape does.
  RunWith([this] { Menu->Popup(200, 150); },
          // Every step feeds the loop, which ends when a step queues nothing.
          Join({ClickSteps(0),
                {[this] {
                  // This has to be read inside the loop, since the menu window is gone once Popup
                  // returns.
                  OpenAfter = Menu->WindowHandle() != nullptr;
                  Headless->AdvanceClock(2000);  // the next click is no double click
                  Headless->KeyPress(VK_HOME);
                }},
                ClickSteps(0),
                {[this] { Headless->KeyPress(VK_HOME); }, [this] { Headless->KeyPress(VK_RETURN); },
                 [this] { SendMessage(Menu->WindowHandle(), MN_DBLCLK, 0, 0); },
                 [this] { Headless->KeyPress(VK_ESCAPE); }}}));
  EXPECT_TRUE(OpenAfter);
  EXPECT_EQ(Seen, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(SeenActual, Seen) << "the actual item follows before the handler runs";
  EXPECT_EQ(PlainClicks, 0);
  EXPECT_EQ(PopupListVx()->HookedWindowCount(), 0) << "released with the menu window";
}

TEST_F(PopupMenuTest, OtherItemsCloseTheMenuAsUsual) {
  // Position 1 is the plain item, whose click ends the menu. Should the menu still be open, the
  // Escape step would end the loop instead of leaving it waiting.
  RunWith([this] { Menu->Popup(200, 150); }, Join({ClickSteps(1), {[this] { Headless->KeyPress(VK_ESCAPE); }}}));
  EXPECT_EQ(PlainClicks, 1);
  EXPECT_TRUE(Seen.empty());
  bool Close = false;
  // Close starts as false, so the check proves that the call itself set it.
  PopupListVx()->MenuSelectID(0xFFF0, Close);
  EXPECT_TRUE(Close) << "an unknown command closes";
}

TEST_F(PopupWindowsTest, KillMouseUpRemovesOnlyThePressOnTheControl) {
  auto* A = new TShape(F.get());
  A->SetBounds(20, 100, 30, 30);
  A->SetParent(F.get());
  auto* B = new TShape(F.get());
  B->SetBounds(60, 100, 30, 30);
  B->SetParent(F.get());
  // A press or double click over the first shape is taken out of the queue. A press at 65, which
  // is over the second shape, stays, and so does a button release over the first.
  const struct {
    UINT Msg;
    TPoint At;
    bool OneArg, Removed;
  } Cases[] = {
      {WM_LBUTTONDOWN, {25, 105}, true, true},   {WM_LBUTTONDBLCLK, {25, 105}, true, true},
      {WM_LBUTTONDOWN, {65, 105}, true, false},  {WM_LBUTTONUP, {25, 105}, true, false},
      {WM_LBUTTONDOWN, {25, 105}, false, false}, {WM_LBUTTONDOWN, {45, 125}, false, true},
  };
  // The rectangle is relative to the shape at (20, 100). The form point (25, 105) is (5, 5) in the
  // shape and misses it; (45, 125) is (25, 25) and falls inside.
  const TRect InA(20, 20, 30, 30);
  for (const auto& C : Cases) {
    Drain();
    // Posting leaves the message in the queue, where KillMouseUp can find it; sending would
    // deliver it at once. It goes to the form because a shape has no window of its own.
    PostMessage(F->Handle(), C.Msg, 0, MAKELPARAM(C.At.X, C.At.Y));
    // The two-argument cases aim at the lower right third of A (client 20..30).
    const bool R = C.OneArg ? KillMouseUp(A) : KillMouseUp(A, InA);
    EXPECT_EQ(R, C.Removed) << C.Msg << " at " << C.At.X;
    MSG M;
    // The peek checks whether the message is still there and also takes it out, so it can't count
    // for the next row.
    EXPECT_EQ(PeekMessage(&M, F->Handle(), C.Msg, C.Msg, PM_REMOVE) != 0, !C.Removed);
  }
  // A windowed control never counts in the one-argument form.
  PostMessage(Edit->Handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
  EXPECT_FALSE(KillMouseUp(Edit));
  // The failed call before this left the press queued, so the same message is found here: (5, 5)
  // lies within the rectangle.
  EXPECT_TRUE(KillMouseUp(Edit, TRect(0, 0, 10, 10)));
}

// ---------------------------------------------------------------------------
// Drag and move feedback

TEST_F(PopupWindowsTest, DragBoxShowsOnlyThroughStartShow) {
  TGridDragBoxVx* Box = GetDragBoxVx();
  EXPECT_EQ(GetDragBoxVx(), Box);
  EXPECT_EQ(Box->Owner(), Application());
  // ADD_FAILURE is reached only if Show returns without raising. The check after the block makes
  // sure the failed call didn't leave the box visible.
  try {
    Box->Show();
    ADD_FAILURE();
  } catch (const Exception& E) {
    EXPECT_STREQ(E.what(), "Show is not supported. Use StartShow");
  }
  EXPECT_FALSE(Box->Visible());
  Box->StartShow(TPoint(150, 150), 40, 30);
  Drain();
  EXPECT_TRUE(IsWindowVisible(Box->Handle()));
  EXPECT_EQ(GetFocus(), Edit->Handle());
  // Moving keeps the size of 40 by 30, hence the corner at (200, 200). TemporaryHide then shrinks
  // the box to nothing at its current corner.
  Box->MoveToFor(TPoint(160, 170));
  EXPECT_EQ(Box->BoundsRect(), TRect(160, 170, 200, 200));
  Box->TemporaryHide();
  EXPECT_EQ(Box->BoundsRect(), TRect(160, 170, 160, 170));
  // The box is shared and belongs to the application, so it is hidden and not deleted; otherwise
  // it would stay on screen for later tests.
  Box->SetVisible(false);
}

TEST_F(PopupWindowsTest, DragWindowLayering) {
  // An alpha of 255 and the no-colour constant each mean that the feature is off. A window is
  // layered when at least one is on, and the flags tell which.
  const struct {
    Byte Alpha;
    TColor Key;
    bool Layered;
    DWORD Flags;
  } Cases[] = {
      {200, clNoTransparentColorVx, true, LWA_ALPHA},
      {255, clNoTransparentColorVx, false, 0},
      {255, clWhite, true, LWA_COLORKEY},
      {128, clBlack, true, LWA_ALPHA | LWA_COLORKEY},
  };
  for (const auto& C : Cases) {
    auto* W = new TGridDragBoxVx(F.get());
    W->SetAlphaBlendValue(C.Alpha);
    W->SetTransparentColorValue(C.Key);
    W->StartShow(TPoint(120, 120), 10, 10);
    const bool Layered = GetWindowLongPtr(W->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED;
    EXPECT_EQ(Layered, C.Layered) << int(C.Alpha);
    // An unlayered window has no attributes to read, so that row ends with the style check.
    if (C.Layered) {
      COLORREF K = 0;
      BYTE A = 0;
      DWORD Fl = 0;
      GetLayeredWindowAttributes(W->Handle(), &K, &A, &Fl);
      EXPECT_EQ(Fl, C.Flags);
      EXPECT_EQ(A, C.Alpha);
    }
    delete W;
  }
}

TEST_F(PopupWindowsTest, MoveLineCoversItsPointAndShowsOnlyTheLine) {
  TGridMoveLineVx* L = GetMoveLineVx();
  EXPECT_EQ(GetMoveLineVx(), L);
  L->StartShow(TPoint(250, 120), true, 100, nullptr);
  Drain();
  L->Repaint();
  Drain();
  // The line is 7 thick and 8 longer than asked, and starts 3 left of and 4 above its point. From
  // (250, 120) with length 100 that gives 247 to 254 across and 116 to 224 down. The horizontal
  // line below uses the same offsets: 200 and 40 give 197 to 245.
  EXPECT_EQ(L->BoundsRect(), TRect(247, 116, 254, 224));
  EXPECT_EQ(GetFocus(), Edit->Handle());
  const UInt32 Red = 0xFF0000;
  // The mask drops the top byte, so just the 24 colour bits are compared.
  EXPECT_EQ(Headless->ScreenPixel(250, 170) & 0xFFFFFF, Red) << "the stem";
  EXPECT_EQ(Headless->ScreenPixel(247, 116) & 0xFFFFFF, Red) << "the top arrowhead";
  EXPECT_NE(Headless->ScreenPixel(248, 170) & 0xFFFFFF, 0xFFFFFFu) << "the white background is keyed out";
  L->MoveToFor(TPoint(260, 130));
  EXPECT_EQ(L->BoundsRect(), TRect(257, 126, 264, 234));
  L->StartShow(TPoint(200, 50), false, 40, nullptr);
  EXPECT_EQ(L->BoundsRect(), TRect(197, 46, 245, 53));
  L->Hide();
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(PopupWindowsTest, HintWindowMeasuresWithItsFontAndMargins) {
  auto* H = new THintWindowVx(F.get());
  TFont Big;
  Big.SetSize(20);
  const TRect Small = H->CalcHintRect(300, "Hint text", nullptr);
  const TRect R = H->CalcHintRect(300, "Hint text", &Big);
  EXPECT_EQ(R.Left, 0);
  EXPECT_EQ(R.Top, 0);
  EXPECT_GT(R.Bottom, Small.Bottom) << "measured in the hint's font";
  // Wider text wraps within MaxWidth.
  const TRect Wrapped = H->CalcHintRect(100, "one two three four five six seven", nullptr);
  // The limit applies to the text; the margins may add up to 6 to the width.
  EXPECT_LE(Wrapped.Right, 100 + 6);
  EXPECT_GT(Wrapped.Bottom, Small.Bottom);
  // The font travels as the hint's data pointer, and the window's own font has its size
  // afterwards.
  H->ActivateHintData(TRect(120, 120, 220, 150), "Hint text", &Big);
  Drain();
  EXPECT_EQ(H->Font()->Size(), 20);
  EXPECT_EQ(GetFocus(), Edit->Handle());
  H->ReleaseHandle();
}

}  // namespace
}  // namespace vx::test
