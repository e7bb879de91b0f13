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

#include "platform/backend/tests/DisplayTestSupport.h"
#include "dbctrls/DBCtrlsVx.h"
#include "platform/backend/Backend.h"
#include "platform/backend/GtkBackend.h"
#include "platform/rtl/DateFormat.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Windows.h"
#include "toolctrls/MemoEditFormsVx.h"

namespace vx {
namespace {

using displaytest::At;
using displaytest::Pump;
using displaytest::Xdo;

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
    if (auto Why = displaytest::SkipReason()) GTEST_SKIP() << *Why;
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

// The popups of the edit family in real windows: where the combo's list
// opens, the keyboard staying with the edit while a list is open, and a
// press outside closing the calendar.
class DBEditDisplayPopupsTest : public DBEditDisplayTest {
 protected:
  // A left click at P, then the windows settle until Done.
  void ClickAt(const TPoint& P, const std::function<bool()>& Done, Integer Settle = 2000) {
    // The pointer arrives first, so that the press goes to the window under it.
    Xdo("mousemove " + At(P), [] { return false; }, 150);
    Xdo("click 1", Done, Settle);
  }
  static TPoint CenterOf(TControl* C) { return C->ClientToScreen(TPoint(C->Width() / 2, C->Height() / 2)); }
  static bool HasFocus(TWinControl* C) { return C->HandleAllocated() && GetFocus() == C->Handle(); }
};

TEST_F(DBEditDisplayPopupsTest, TheComboListOpensAboveAnEditNearTheBottomAndTypingStaysInTheEdit) {
  // Little room below: the form sits at the bottom of the screen.
  const Integer ScreenH = GetSystemMetrics(SM_CYSCREEN);
  Form->SetBounds(200, ScreenH - 110, 420, 90);
  auto* C = new TDBComboBoxVx(Form);
  C->SetParent(Form);
  C->SetBounds(20, 20, 200, 24);
  for (const char* S : {"Apple", "Banana", "Cherry", "Date", "Elder", "Fig", "Grape", "Kiwi"}) C->Items()->Add(S);
  C->EditButton()->SetVisible(true);
  Pump([] { return false; }, 300);
  TEditButtonControlVx* Button = C->GetEditButtonControlByEditButton(C->EditButton());
  ASSERT_NE(Button, nullptr);
  // The pointer stays over the form, so the keyboard stays there too.
  ClickAt(C->ClientToScreen(TPoint(20, C->Height() / 2)), [&] { return HasFocus(C); });
  ASSERT_TRUE(HasFocus(C));
  ClickAt(CenterOf(Button), [&] { return C->ListVisible(); });
  ASSERT_TRUE(C->ListVisible());
  TPopupListboxFormVx* L = C->GetPopupListbox();
  TRect R;
  GetWindowRect(L->Handle(), &R);
  const TPoint Top = Form->ClientToScreen(TPoint(C->Left(), C->Top()));
  EXPECT_EQ(R.Bottom, Top.Y);
  EXPECT_LE(R.Height(), Top.Y);
  EXPECT_GT(R.Height(), C->Height());
  Xdo("type --delay 60 Ba", [&] { return C->Text().rfind("Ba", 0) == 0; }, 2000);
  EXPECT_EQ(C->Text().substr(0, 2), "Ba");
  EXPECT_TRUE(HasFocus(C));
  EXPECT_TRUE(C->ListVisible());
  Xdo("key Escape", [&] { return !C->ListVisible(); }, 2000);
  EXPECT_FALSE(C->ListVisible());
  EXPECT_TRUE(HasFocus(C));
}

TEST_F(DBEditDisplayPopupsTest, TypingWithTheRecentValuesOpenStaysInTheEdit) {
  auto* E = new TDBEditVx(Form);
  E->SetParent(Form);
  E->SetBounds(20, 20, 200, 24);
  E->MRUList()->SetActive(true);
  for (const char* S : {"apple", "apricot", "banana"}) E->MRUList()->Items()->Add(S);
  Pump([] { return false; }, 300);
  ClickAt(E->ClientToScreen(TPoint(20, E->Height() / 2)), [&] { return HasFocus(E); });
  ASSERT_TRUE(HasFocus(E));
  Xdo("type a", [&] { return E->MRUList()->DroppedDown(); }, 2000);
  ASSERT_TRUE(E->MRUList()->DroppedDown());
  EXPECT_TRUE(HasFocus(E));
  Xdo("type --delay 60 pr", [&] { return E->Text() == "apr"; }, 2000);
  EXPECT_EQ(E->Text(), "apr");
  EXPECT_TRUE(HasFocus(E));
  EXPECT_TRUE(E->MRUList()->DroppedDown());
  Xdo("key Escape", [&] { return !E->MRUList()->DroppedDown(); }, 2000);
  EXPECT_EQ(E->Text(), "apr");
}

TEST_F(DBEditDisplayPopupsTest, AClickOutsideClosesTheCalendarWithTheValueUnchanged) {
  ASSERT_NE(VexorManager()->PopupDateTimePickerClass(), nullptr);
  auto* E = new TDBDateTimeEditVx(Form);
  E->SetParent(Form);
  E->SetBounds(20, 20, 200, 24);
  E->SetValue(VarFromDateTime(EncodeDate(2024, 1, 31)));
  E->EditButton()->SetVisible(true);
  const String Shown = E->Text();
  Pump([] { return false; }, 300);
  TEditButtonControlVx* Button = E->GetEditButtonControlByEditButton(E->EditButton());
  ASSERT_NE(Button, nullptr);
  Integer Drops = 0, Closes = 0;
  bool Accepted = true;
  E->SetOnDropDown([&](TObject*) { ++Drops; });
  E->SetOnCloseUp([&](TObject*, bool Accept) {
    ++Closes;
    Accepted = Accept;
  });
  ClickAt(E->ClientToScreen(TPoint(20, E->Height() / 2)), [&] { return HasFocus(E); });
  ASSERT_TRUE(HasFocus(E));
  ClickAt(CenterOf(Button), [&] { return E->CalendarVisible(); });
  EXPECT_EQ(Drops, 1);
  ASSERT_TRUE(E->CalendarVisible());
  TWinControl* Cal = E->GetDropDownCalendar();
  ASSERT_TRUE(Cal && Cal->HandleAllocated() && IsWindowVisible(Cal->Handle()));
  // Far from the edit and below the calendar, on the form.
  ClickAt(Form->ClientToScreen(TPoint(380, 220)), [&] { return !E->CalendarVisible(); });
  EXPECT_FALSE(E->CalendarVisible());
  EXPECT_FALSE(IsWindowVisible(Cal->Handle()));
  EXPECT_EQ(Closes, 1);
  EXPECT_FALSE(Accepted);
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", E->Value().AsDateTime()), "2024-01-31");
  EXPECT_EQ(E->Text(), Shown);
}

}  // namespace
}  // namespace vx
