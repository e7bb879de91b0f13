// Forms and the screen following the resolution of the monitors: a form
// that comes onto a monitor of another DPI scales (when Scaled), the screen's
// monitors and measures follow display changes, and a form read from its
// resource scales to the monitor it will show on.
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx::test {

namespace {

// The two monitors meet at x = 1920, so a form moved to x = 2000 is on the right one and at x =
// 100 on the left one. Going right multiplies sizes by 144 / 96 = 1.5.
const TBackendMonitor kLeft{TRect(0, 0, 1920, 1080), TRect(0, 0, 1920, 1040), true, "\\\\.\\DISPLAY1", 96};
const TBackendMonitor kRight{TRect(1920, 0, 3840, 1080), TRect(1920, 0, 3840, 1080), false, "\\\\.\\DISPLAY2", 144};

class FormsDpiTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    Headless->SetMonitors({kLeft, kRight});
  }
  // One test changes the screen's DPI and several change the monitor list. Both belong to the
  // backend, not to a form, so they are set back here for the tests that follow.
  void TearDown() override {
    TFormsTest::TearDown();
    Headless->SetScreenDpi(96);
    Headless->SetMonitors({});
  }

  // A shown form at (100, 100), 320 x 240, with a button, whose DPI events
  // are written to Trace.
  TForm* MakeDpiForm(bool Scaled = true) {
    TForm* F = MakeForm(TRect(100, 100, 420, 340));
    F->SetScaled(Scaled);
    // An explicit height gives the font checks a known start: -12 becomes -18 at 144 DPI and -15
    // at 120.
    F->Font()->SetHeight(-12);
    Button = new TButton(F);
    Button->SetParent(F);
    Button->SetBounds(10, 20, 75, 25);
    // The button's width is noted with each event because it tells whether the children were
    // scaled yet: the old width in the before event, the new one in the after event.
    F->SetOnBeforeMonitorDpiChanged([this](TObject*, Integer Old, Integer New) {
      Trace.push_back("before " + std::to_string(Old) + " " + std::to_string(New) + " button " +
                      std::to_string(Button->Width()));
    });
    F->SetOnAfterMonitorDpiChanged([this](TObject*, Integer Old, Integer New) {
      Trace.push_back("after " + std::to_string(Old) + " " + std::to_string(New) + " button " +
                      std::to_string(Button->Width()));
    });
    F->Show();
    Drain();
    return F;
  }
  // What the window manager does when the user drags the window.
  static void DragTo(TForm* F, Integer X, Integer Y) {
    // SWP_NOSIZE makes the zero width and height count for nothing. Only the position changes, so
    // any new size comes from the DPI change.
    SetWindowPos(F->Handle(), nullptr, X, Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  TButton* Button = nullptr;
  std::vector<String> Trace;
};

}  // namespace

TEST_F(FormsDpiTest, TheScreenAndItsMonitorsHaveTheirResolutions) {
  TScreen* S = Screen();
  ASSERT_EQ(S->MonitorCount(), 2);
  EXPECT_EQ(S->Monitors(0)->PixelsPerInch(), 96);
  EXPECT_EQ(S->Monitors(1)->PixelsPerInch(), 144);
  EXPECT_EQ(S->PixelsPerInch(), 96) << "the primary monitor's";
  // A copy of the left monitor with nothing but its DPI changed, so the new answers can come from
  // that alone.
  TBackendMonitor HighPrimary = kLeft;
  HighPrimary.Dpi = 120;
  Headless->SetMonitors({HighPrimary, kRight});
  EXPECT_EQ(S->PixelsPerInch(), 120) << "read afresh";
  EXPECT_EQ(S->Monitors(0)->PixelsPerInch(), 120);
}

TEST_F(FormsDpiTest, AScaledFormMovedToAMonitorOfAnotherDpiScales) {
  TForm* F = MakeDpiForm();
  EXPECT_EQ(F->CurrentPPI(), 96);
  struct TCase {
    const char* How;
    std::function<void()> Move;
  };
  // Moved by the window manager, and by the program itself.
  for (const TCase& C : {TCase{"dragged", [&] { DragTo(F, 2000, 100); }},
                         TCase{"placed", [&] { F->SetBounds(2000, 100, F->Width(), F->Height()); }}}) {
    // Both ways of moving start from the same place and the same sizes. Trace is cleared only
    // after this, so that events caused by the reset do not count.
    DragTo(F, 100, 100);
    F->SetBounds(100, 100, 320, 240);
    Button->SetBounds(10, 20, 75, 25);
    F->Font()->SetHeight(-12);
    Trace.clear();
    C.Move();
    Drain();
    EXPECT_EQ(Trace, (std::vector<String>{"before 96 144 button 75", "after 96 144 button 113"})) << C.How;
    // The corner stays where the form was put and the size grows by half: 320 x 240 becomes 480 x
    // 360.
    EXPECT_EQ(F->BoundsRect(), TRect(2000, 100, 2480, 460)) << C.How << ": the suggested rectangle";
    // Edges are scaled and rounded: left 10 gives 15, right 85 gives 127.5 and so 128, top 20
    // gives 30, bottom 45 gives 67.5 and so 68.
    EXPECT_EQ(Button->BoundsRect(), TRect(15, 30, 128, 68)) << C.How;
    EXPECT_EQ(F->Font()->Height(), -18) << C.How;
    EXPECT_EQ(Button->Font()->Height(), -18) << C.How << ": the parent font goes with it";
    EXPECT_EQ(F->CurrentPPI(), 144) << C.How;
    EXPECT_EQ(F->PixelsPerInch(), 144) << C.How;
    EXPECT_EQ(Button->CurrentPPI(), 144) << C.How;
    EXPECT_EQ(F->Monitor()->PixelsPerInch(), 144) << C.How;
    EXPECT_EQ(GetDpiForWindow(F->Handle()), 144u) << C.How;
    // Back on the primary monitor the form returns to its sizes.
    Trace.clear();
    DragTo(F, 100, 100);
    // No messages are run before this check: the events come during the move itself. Rounding does
    // no lasting harm here, as 128 x 96 / 144 = 85.3 gives the right edge 85 again.
    EXPECT_EQ(Trace, (std::vector<String>{"before 144 96 button 113", "after 144 96 button 75"})) << C.How;
    EXPECT_EQ(F->BoundsRect(), TRect(100, 100, 420, 340)) << C.How;
    EXPECT_EQ(Button->BoundsRect(), TRect(10, 20, 85, 45)) << C.How;
    EXPECT_EQ(F->Font()->Height(), -12) << C.How;
    EXPECT_EQ(F->CurrentPPI(), 96) << C.How;
  }
}

TEST_F(FormsDpiTest, AFormThatIsNotScaledOnlyMoves) {
  TForm* F = MakeDpiForm(false);
  DragTo(F, 2000, 100);
  Drain();
  EXPECT_TRUE(Trace.empty());
  EXPECT_EQ(F->BoundsRect(), TRect(2000, 100, 2320, 340));
  EXPECT_EQ(Button->BoundsRect(), TRect(10, 20, 85, 45));
  EXPECT_EQ(F->Font()->Height(), -12);
  // The form goes on counting in 96 DPI although its window reports 144, so the two values may
  // differ for a form that is not scaled.
  EXPECT_EQ(F->CurrentPPI(), 96);
  EXPECT_EQ(GetDpiForWindow(F->Handle()), 144u) << "the window is on the monitor all the same";
}

TEST_F(FormsDpiTest, AChangedResolutionOfTheMonitorScalesItsForms) {
  TForm* F = MakeDpiForm();
  TForm* Other = MakeForm(TRect(2100, 100, 2400, 300));
  Other->Show();
  std::vector<UINT> Heard;
  const TWndMethod Old = F->WindowProc();
  // The hook notes three kinds of message and passes everything on to the old procedure, without
  // which the form would not react to the change at all.
  F->SetWindowProc([&](TMessage& M) {
    if (M.Msg == WM_DISPLAYCHANGE || M.Msg == WM_DPICHANGED || M.Msg == WM_SETTINGCHANGE) Heard.push_back(M.Msg);
    Old(M);
  });
  TBackendMonitor Primary = kLeft;
  Primary.Dpi = 120;
  Headless->SetMonitors({Primary, kRight});
  // The hook refers to local variables of the test, so it is taken off before they go out of
  // scope.
  F->SetWindowProc(nullptr);
  EXPECT_EQ(Heard, (std::vector<UINT>{WM_DISPLAYCHANGE, WM_DPICHANGED})) << "the work areas stayed";
  // The width is the distance between scaled edges: 10 x 1.25 rounds to 13 and 85 x 1.25 to 106,
  // which leaves 93. Scaling 75 by itself would give 94.
  EXPECT_EQ(Trace, (std::vector<String>{"before 96 120 button 75", "after 96 120 button 93"}));
  EXPECT_EQ(F->BoundsRect(), TRect(100, 100, 500, 400));
  EXPECT_EQ(F->Font()->Height(), -15);
  EXPECT_EQ(Screen()->PixelsPerInch(), 120);
  EXPECT_EQ(Other->Width(), 300) << "a form on the other monitor is left alone";
}

TEST_F(FormsDpiTest, AChangedScreenDpiScalesFormsOfMonitorsWithoutTheirOwn) {
  // The monitors from SetUp carry a DPI of their own. The list is emptied before the form is made,
  // so that its monitor takes the DPI of the screen.
  Headless->SetMonitors({});
  TForm* F = MakeDpiForm();
  Headless->SetScreenDpi(192);
  EXPECT_EQ(Trace, (std::vector<String>{"before 96 192 button 75", "after 96 192 button 150"}));
  EXPECT_EQ(F->CurrentPPI(), 192);
  EXPECT_EQ(Screen()->PixelsPerInch(), 192);
}

TEST_F(FormsDpiTest, TheScreenFollowsTheMonitorList) {
  TScreen* S = Screen();
  ASSERT_EQ(S->MonitorCount(), 2);
  EXPECT_EQ(S->DesktopRect(), TRect(0, 0, 3840, 1080));
  TForm* F = MakeDpiForm();
  Integer DisplayChanges = 0;
  LPARAM Size = 0;
  const TWndMethod Old = F->WindowProc();
  F->SetWindowProc([&](TMessage& M) {
    if (M.Msg == WM_DISPLAYCHANGE) {
      ++DisplayChanges;
      // WM_DISPLAYCHANGE carries the new size of the screen, width in the low word and height in
      // the high word.
      Size = M.LParam;
    }
    Old(M);
  });
  TBackendMonitor Big = kLeft;
  Big.Bounds = TRect(0, 0, 2560, 1440);
  Big.WorkArea = TRect(0, 0, 2560, 1400);
  Headless->SetMonitors({Big});
  F->SetWindowProc(nullptr);
  // The right monitor vanishes and the left one grows in the same call, yet the form hears of it
  // once.
  EXPECT_EQ(DisplayChanges, 1);
  EXPECT_EQ(Size, MAKELPARAM(2560, 1440));
  ASSERT_EQ(S->MonitorCount(), 1);
  EXPECT_EQ(S->DesktopRect(), TRect(0, 0, 2560, 1440));
  EXPECT_EQ(S->WorkAreaRect(), Big.WorkArea);
  EXPECT_EQ(S->WorkAreaHeight(), 1400);
  EXPECT_EQ(S->Width(), 2560);
  EXPECT_EQ(S->Monitors(0)->WorkareaRect(), Big.WorkArea);
}

TEST_F(FormsDpiTest, AFormReadOnAMonitorOfAnotherDpiScalesToIt) {
  // The form text names TTestEdit, and the reader can only create classes it finds in the
  // registry. The registration is undone at the end of the test.
  RegisterClass(TTestEdit::StaticClass());
  struct TCase {
    Integer Left;
    Integer PPI;
    Integer ClientWidth;
  };
  // Left alone decides the monitor: 2000 lies on the right one, so the client width of 400 becomes
  // 600, while at 300 it stays 400.
  for (const TCase& C : {TCase{2000, 144, 600}, TCase{300, 96, 400}}) {
    const String Text = "object Placed1: TForm\n  Left = " + std::to_string(C.Left) +
                        "\n  Top = 100\n  ClientWidth = 400\n  ClientHeight = 240\n  PixelsPerInch = 96\n"
                        "  object Edit1: TTestEdit\n    Left = 20\n    Top = 40\n    Width = 200\n    Height = 60\n"
                        "  end\nend\n";
    std::unique_ptr<TForm> F(new TForm(App, 0));
    ReadFormText(F.get(), Text);
    // Checked before Show: reading the form scales it, with no need for a visible window.
    EXPECT_EQ(F->PixelsPerInch(), C.PPI) << C.Left;
    EXPECT_EQ(F->CurrentPPI(), C.PPI) << C.Left;
    EXPECT_EQ(F->ClientWidth(), C.ClientWidth) << C.Left;
    auto* E = dynamic_cast<TTestEdit*>(F->FindComponent("Edit1"));
    ASSERT_NE(E, nullptr);
    EXPECT_EQ(E->Width(), MulDiv(200, C.PPI, 96)) << C.Left;
    // Shown where it was read for, it needs no further scaling.
    const TRect Read = F->BoundsRect();
    F->Show();
    EXPECT_EQ(F->CurrentPPI(), C.PPI) << C.Left;
    // A form scaled a second time on being shown would be larger here than it was after reading.
    EXPECT_EQ(F->BoundsRect(), Read) << C.Left;
    EXPECT_EQ(GetDpiForWindow(F->Handle()), static_cast<UINT>(C.PPI)) << C.Left;
  }
  UnRegisterClass(TTestEdit::StaticClass());
}

}  // namespace vx::test
