// The data-aware edit in real windows on the X server (Xvfb in the test
// run), driven by real input from xdotool: the press on the drop-down
// button of an open form, the tooltip of a text that does not fit, and the
// double click a hosted edit makes of its holder's click. Without the
// display run (VX_DISPLAY_TESTS) they are skipped.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "dbctrls/DBCtrlsVx.h"
#include "platform/backend/Backend.h"
#include "platform/backend/GtkBackend.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Windows.h"
#include "toolctrls/MemoEditFormsVx.h"

namespace vx {
namespace {

bool HaveProgram(const char* Name) {
  String Command = "command -v ";
  Command += Name;
  Command += " > /dev/null 2>&1";
  return std::system(Command.c_str()) == 0;
}

String At(const TPoint& P) { return std::to_string(P.X) + " " + std::to_string(P.Y); }

// A grid stand-in: a left press remembers where and when, then moves its
// editor under the mouse.
class TDisplayHolder : public TCustomControl, public IInplaceEditHolderVx {
 public:
  explicit TDisplayHolder(TComponent* AOwner) : TCustomControl(AOwner) {}
  bool InplaceEditCanModify(TWinControl*) override { return true; }
  void GetMouseDownInfo(TPoint& Pos, Integer& Time) override {
    Pos = FDownPos;
    Time = FDownTime;
    FDownTime = 0;
  }
  void InplaceEditWndProc(TWinControl*, TMessage&) override {}
  void InplaceEditKeyDown(TWinControl*, Word&, TShiftState) override {}
  void InplaceEditKeyPress(TWinControl*, Char&) override {}
  void InplaceEditKeyUp(TWinControl*, Word&, TShiftState) override {}
  void InternalSetFocusedControl(TWinControl* C) override { C->SetFocus(); }
  TCustomDBEditVx* Editor = nullptr;

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Editor) return;
    FDownPos = ClientToScreen(TPoint(X, Y));
    FDownTime = static_cast<Integer>(GetMessageTimeVx());
    SetFocus();
    Editor->Move(TRect(X - 20, Y - 10, X + 80, Y + 11));
  }

 private:
  TPoint FDownPos;
  Integer FDownTime = 0;
};

class DBEditDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("VX_DISPLAY_TESTS")) GTEST_SKIP() << "display tests run under xvfb (VX_DISPLAY_TESTS=1)";
    const char* D = std::getenv("DISPLAY");
    if (!D || !*D || !UseDisplayBackend()) GTEST_SKIP() << "no display (install xvfb-run)";
    if (!HaveProgram("xdotool")) GTEST_SKIP() << "xdotool is needed";
    Form = new TForm(nullptr, 0);
    Form->SetBounds(200, 200, 420, 260);
    Form->Show();
    Pump([] { return false; }, 300);
  }
  void TearDown() override {
    delete Form;
    delete MemoEditWinVx();
    Pump([] { return false; }, 100);
  }
  // Runs the layer's messages until Done or Ms milliseconds passed.
  void Pump(const std::function<bool()>& Done, Integer Ms) {
    const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(Ms);
    while (std::chrono::steady_clock::now() < End) {
      Application()->ProcessMessages();
      if (Done()) return;
      Backend().WaitForEvents(10);
    }
  }
  // Real input: runs the xdotool command beside the message loop, then lets
  // the windows settle until Done (or for Settle milliseconds).
  void Xdo(const String& Args, const std::function<bool()>& Done = [] { return false; }, Integer Settle = 400) {
    std::atomic<bool> Finished{false};
    std::thread T([&] {
      (void)std::system(("xdotool " + Args).c_str());
      Finished = true;
    });
    Pump([&] { return bool(Finished); }, 10000);
    T.join();
    Pump(Done, Settle);
  }
  TForm* Form = nullptr;
};

TEST_F(DBEditDisplayTest, ARealClickOnTheButtonOfTheOpenFormClosesItWithoutReopening) {
  auto* E = new TDBEditVx(Form);
  E->SetParent(Form);
  E->SetBounds(20, 20, 200, 24);
  E->EditButton()->SetVisible(true);
  Pump([] { return false; }, 200);
  TEditButtonControlVx* Button = E->GetEditButtonControlByEditButton(E->EditButton());
  ASSERT_NE(Button, nullptr);
  ASSERT_GT(Button->Width(), 0);
  auto* Memo = static_cast<TMemoEditWinVx*>(TMemoEditWinVx::GetGlobalRef());
  // Without a window manager the keyboard follows the pointer on Xvfb: the
  // pointer goes to the button once, so that only the clicks move the focus.
  Xdo("mousemove " + At(Button->ClientToScreen(TPoint(Button->Width() / 2, Button->Height() / 2))));
  const String Click = "click 1";
  const struct {
    bool Shown;
  } Steps[] = {{true}, {false}, {true}, {false}};
  Integer Step = 0;
  for (const auto& S : Steps) {
    SCOPED_TRACE(++Step);
    Xdo(Click, [&] { return Memo->Visible() == S.Shown; }, 1500);
    Pump([] { return false; }, 300);
    EXPECT_EQ(Memo->Visible(), S.Shown);
    EXPECT_EQ(Button->AlwaysDown(), S.Shown);
  }
}

TEST_F(DBEditDisplayTest, ATooltipShowsATextThatDoesNotFitAtTheEditsBottomLeft) {
  auto* E = new TDBEditVx(Form);
  E->SetParent(Form);
  E->SetBounds(20, 60, 100, 24);
  E->SetTooltips(true);
  E->SetText("a text much too long to be seen whole in a hundred pixels");
  Application()->SetShowHint(true);
  Application()->SetHintPause(50);
  Pump([] { return false; }, 200);
  auto Hint = [] {
    THintWindow* H = Application()->HintWindow();
    return H && H->HandleAllocated() && IsWindowVisible(H->Handle()) ? H : nullptr;
  };
  Xdo("mousemove " + At(E->ClientToScreen(TPoint(40, 10))), [&] { return Hint() != nullptr; }, 3000);
  THintWindow* H = Hint();
  ASSERT_NE(H, nullptr);
  EXPECT_TRUE(dynamic_cast<TToolTipsWindow*>(H) != nullptr);
  EXPECT_EQ(H->Caption(), E->Text());
  TRect R;
  GetWindowRect(H->Handle(), &R);
  EXPECT_EQ(R.TopLeft(), E->ClientToScreen(TPoint(0, E->Height())));
  Xdo("mousemove " + At(Form->ClientToScreen(TPoint(300, 200))), [&] { return Hint() == nullptr; }, 2000);
}

TEST_F(DBEditDisplayTest, AHostedEditTurnsAClickSoonAfterItsHoldersIntoADoubleClick) {
  auto* Holder = new TDisplayHolder(Form);
  Holder->SetParent(Form);
  Holder->SetBounds(20, 100, 300, 120);
  auto* E = new TDBEditVx(Form);
  E->SetParent(Holder);
  E->SetInplaceEditHolder(Holder);
  Holder->Editor = E;
  Integer DoubleClicks = 0;
  E->SetOnDblClick([&](TObject*) { ++DoubleClicks; });
  Pump([] { return false; }, 200);
  const TPoint P = Holder->ClientToScreen(TPoint(100, 50));
  Xdo("mousemove " + At(P) + " click --repeat 2 --delay 80 1", [&] { return DoubleClicks > 0; }, 1500);
  EXPECT_TRUE(E->Visible());
  EXPECT_EQ(DoubleClicks, 1);
  // Clicks far apart in time stay single.
  Pump([] { return false; }, 800);
  E->Hide();
  DoubleClicks = 0;
  Xdo("mousemove " + At(P) + " click 1 sleep 1.2 click 1", [] { return false; }, 600);
  EXPECT_EQ(DoubleClicks, 0);
}

}  // namespace
}  // namespace vx
