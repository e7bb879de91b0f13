// The popup month calendar: its close rules by key, by hit code and by
// focus loss, the kept time of day, the wheel and its border; the same rules
// on the real calendar's year, decade and century views, by clicks and keys.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Headless.h"
#include "platform/win/Locale.h"
#include "platform/win/Windows.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx::test {
namespace {

TDateTime D(Word Y, Word M, Word Day, Word H = 0, Word N = 0) {
  return EncodeDate(Y, M, Day) + EncodeTime(H, N, 0, 0);
}

// The edit control that owns the popup and hears its close-ups.
class TCalendarComboOwner : public TWinControl, public IComboEditVx {
  VX_CLASS(TCalendarComboOwner, TWinControl)
 public:
  explicit TCalendarComboOwner(TComponent* AOwner) : TWinControl(AOwner) {}
  void CloseUp(bool Accept) override { Closes.push_back(Accept); }
  std::vector<bool> Closes;
};

// A calendar whose window answers the hit test, the current view and the
// selection with what the test chooses, as the full common control would.
class TScriptedMonthCalendar : public TPopupMonthCalendarVx {
  VX_CLASS(TScriptedMonthCalendar, TPopupMonthCalendarVx)
 public:
  explicit TScriptedMonthCalendar(TComponent* AOwner) : TPopupMonthCalendarVx(AOwner) {}
  UINT Hit = MCHT_NOWHERE;
  LRESULT View = MCMV_MONTH;
  bool RefuseDates = false;
  UINT LastHitTestSize = 0;

 protected:
  void Dispatch(TMessage& Message) override {
    switch (Message.Msg) {
      case MCM_HITTEST: {
        auto* H = reinterpret_cast<MCHITTESTINFO*>(Message.LParam);
        LastHitTestSize = H->cbSize;
        H->uHit = Hit;
        Message.Result = static_cast<LRESULT>(Hit);
        return;
      }
      case MCM_GETCURRENTVIEW: Message.Result = View; return;
      case MCM_SETCURSEL:
        if (RefuseDates) {
          Message.Result = 0;
          return;
        }
        break;
      default: break;
    }
    TPopupMonthCalendarVx::Dispatch(Message);
  }
};

// Style services that report visual themes.
class TThemesOnStyle : public TCustomStyleServices {
 public:
  bool Available() const override { return true; }
  bool Enabled() const override { return true; }
};

}  // namespace
VX_IMPLEMENT_CLASS(TCalendarComboOwner)
VX_IMPLEMENT_CLASS(TScriptedMonthCalendar)
namespace {

class PopupMonthCalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    SavedNow = Now();
    Headless->VirtualClock().SetNow(D(2026, 3, 18, 12));
    SetUserDefaultLCID(0x0809);
    Host = new TForm(nullptr, 0);
    Host->SetBounds(50, 50, 400, 300);
    Host->Show();
    Owner = new TCalendarComboOwner(Host);
    Owner->SetParent(Host);
    Cal = new TScriptedMonthCalendar(Owner);
    Cal->HandleNeeded();
    Drain();
  }
  void TearDown() override {
    ReleaseCapture();
    delete Host;
    Drain();
    SetUserDefaultLCID(0x0409);
    Headless->VirtualClock().SetNow(SavedNow);
  }
  static void Drain() { ProcessPendingMessages(); }
  void Show() {
    Cal->ShowPicker(Cal->Date(), TPoint(120, 120), nullptr);
    Drain();
  }
  void ClickAt(const TPoint& ClientPoint) {
    Headless->Click(bmbLeft, Cal->ClientToScreen(ClientPoint));
    Drain();
  }
  THeadlessBackend* Headless = nullptr;
  TDateTime SavedNow = 0;
  TForm* Host = nullptr;
  TCalendarComboOwner* Owner = nullptr;
  TScriptedMonthCalendar* Cal = nullptr;
};

TEST_F(PopupMonthCalendarTest, EnterAndEscapeCloseAlsoAsSpecialKeyQueries) {
  Show();
  EXPECT_FALSE(Cal->WantFocus());
  EXPECT_EQ(Cal->GetTimeUnits(), (TCalendarDateTimeUnitsVx{cdtuYearVx, cdtuMonthVx, cdtuDayVx}));
  // A key press closes once, although its key path asks the query first.
  SendMessage(Cal->Handle(), WM_KEYDOWN, VK_RETURN, 0);
  SendMessage(Cal->Handle(), WM_KEYUP, VK_RETURN, 0);
  SendMessage(Cal->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  SendMessage(Cal->Handle(), WM_KEYUP, VK_ESCAPE, 0);
  EXPECT_EQ(Owner->Closes, (std::vector<bool>{true, false}));
  EXPECT_EQ(SendMessage(Cal->Handle(), CM_WANTSPECIALKEY, VK_RETURN, 0), 1);
  SendMessage(Cal->Handle(), WM_KEYUP, VK_RETURN, 0);
  EXPECT_EQ(SendMessage(Cal->Handle(), CM_WANTSPECIALKEY, VK_ESCAPE, 0), 1);
  SendMessage(Cal->Handle(), WM_KEYUP, VK_ESCAPE, 0);
  EXPECT_EQ(SendMessage(Cal->Handle(), CM_WANTSPECIALKEY, VK_TAB, 0), 0);
  EXPECT_EQ(Owner->Closes, (std::vector<bool>{true, false, true, false}));
  const LRESULT Code = SendMessage(Cal->Handle(), WM_GETDLGCODE, 0, 0);
  EXPECT_EQ(Code & (DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS), DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS);
  EXPECT_EQ(SendMessage(Cal->Handle(), WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
}

TEST_F(PopupMonthCalendarTest, PickingADayKeepsTheTimeOfDayAndAccepts) {
  // The real calendar's own answers: a day of the month view closes with accept.
  auto* Real = new TPopupMonthCalendarVx(Owner);
  Real->SetDate(D(2026, 3, 15, 10, 30));
  Real->ShowPicker(Real->Date(), TPoint(120, 120), nullptr);
  Drain();
  EXPECT_DOUBLE_EQ(Real->Date(), D(2026, 3, 15, 10, 30));
  const TRect Day = Real->DayRect(D(2026, 3, 20));
  ASSERT_FALSE(Day.IsEmpty());
  Headless->Click(bmbLeft, Real->ClientToScreen(TPoint((Day.Left + Day.Right) / 2, (Day.Top + Day.Bottom) / 2)));
  Drain();
  EXPECT_DOUBLE_EQ(Real->Date(), D(2026, 3, 20, 10, 30));
  EXPECT_DOUBLE_EQ(Real->GetDateTime(), D(2026, 3, 20, 10, 30));
  EXPECT_EQ(Owner->Closes, std::vector<bool>{true});
  // The arrow buttons only page the month.
  const TRect Next = Real->NextButtonRect();
  Headless->Click(bmbLeft, Real->ClientToScreen(TPoint((Next.Left + Next.Right) / 2, (Next.Top + Next.Bottom) / 2)));
  Drain();
  EXPECT_EQ(Owner->Closes.size(), 1u);
  Real->HidePicker();
  EXPECT_FALSE(IsWindowVisible(Real->Handle()));
}

TEST_F(PopupMonthCalendarTest, HitCodesDecideTheClose) {
  Show();
  const TPoint Inside(20, 60);
  const struct {
    LRESULT View;
    UINT Hit;
    std::vector<bool> Closes;
  } Cases[] = {
      {MCMV_MONTH, 0x20001, {true}},        // a day
      {MCMV_MONTH, 0x30000, {true}},        // the today link
      {MCMV_MONTH, 0x10001, {true}},        // the month name in the title
      {MCMV_MONTH, 0x1020001, {true}},      // a trailing day of the next month
      {MCMV_MONTH, 0x2020001, {true}},      // a trailing day of the month before
      {MCMV_MONTH, 0x20002, {}},            // a day-of-week header
      {MCMV_MONTH, 0x1010003, {}},          // the next button
      {MCMV_MONTH, 0x2010003, {}},          // the previous button
      {MCMV_MONTH, 0x10000, {}},            // the title's background
      {MCMV_MONTH, MCHT_NOWHERE, {false}},  // nowhere
      {MCMV_YEAR, 0x20001, {}},             // a month of the year view
      {MCMV_DECADE, 0x30000, {}},
  };
  for (const auto& C : Cases) {
    Owner->Closes.clear();
    Cal->View = C.View;
    Cal->Hit = C.Hit;
    ClickAt(Inside);
    EXPECT_EQ(Owner->Closes, C.Closes) << std::hex << C.Hit << " view " << C.View;
    EXPECT_EQ(Cal->MouseDownView(), C.View);
  }
  // The hit-test structure is the short one without themes and the full one with them.
  EXPECT_EQ(Cal->LastHitTestSize, 32u);
  SetStyleServices(std::make_unique<TThemesOnStyle>());
  ClickAt(Inside);
  SetStyleServices(nullptr);
  EXPECT_EQ(Cal->LastHitTestSize, sizeof(MCHITTESTINFO));
}

// A date the calendar refuses is an error and changes nothing.
TEST_F(PopupMonthCalendarTest, RefusedDateRaisesAndKeepsTheValue) {
  Cal->SetDate(D(2026, 3, 15, 10, 30));
  Cal->RefuseDates = true;
  EXPECT_THROW(Cal->SetDate(D(2026, 4, 2, 18, 45)), ECommonCalendarError);
  EXPECT_DOUBLE_EQ(Cal->Date(), D(2026, 3, 15, 10, 30));
  Cal->RefuseDates = false;
  Cal->SetDate(D(2026, 4, 2, 18, 45));
  EXPECT_DOUBLE_EQ(Cal->Date(), D(2026, 4, 2, 18, 45));
}

TEST_F(PopupMonthCalendarTest, WheelStepsDaysAndFocusLossClosesLater) {
  Cal->SetDate(D(2026, 3, 15, 9));
  Show();
  SendMessage(Cal->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_DOUBLE_EQ(Cal->Date(), D(2026, 3, 16, 9));
  SendMessage(Cal->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  SendMessage(Cal->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_DOUBLE_EQ(Cal->Date(), D(2026, 3, 14, 9));
  // The close after a focus loss waits for the focus change to complete.
  SendMessage(Cal->Handle(), WM_KILLFOCUS, reinterpret_cast<WPARAM>(Host->Handle()), 0);
  EXPECT_TRUE(Owner->Closes.empty());
  Drain();
  EXPECT_EQ(Owner->Closes, std::vector<bool>{false});
}

// The rules on the real calendar, shown at 15 March 2026 10:30.
class PopupRealCalendarTest : public PopupMonthCalendarTest {
 protected:
  void SetUp() override {
    PopupMonthCalendarTest::SetUp();
    Real = new TPopupMonthCalendarVx(Owner);
    Real->SetDate(D(2026, 3, 15, 10, 30));
    Real->ShowPicker(Real->Date(), TPoint(120, 120), nullptr);
    Drain();
  }
  void Click(const TRect& R) { Click(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2)); }
  void Click(const TPoint& P) {
    ASSERT_FALSE(P == TPoint());
    Headless->Click(bmbLeft, Real->ClientToScreen(P));
    Drain();
  }
  void Type(Word Key) {
    Headless->KeyPress(Key);
    Drain();
  }
  TPoint TodayPoint() {
    const Integer X = Real->DayRect(Real->FirstGridDay()).Left + 2;
    for (Integer Y = Real->ClientHeight() - 1; Y > 0; --Y)
      if (Real->HitTest(X, Y) == mchToday) return TPoint(X, Y);
    return TPoint();
  }
  TPopupMonthCalendarVx* Real = nullptr;
};

TEST_F(PopupRealCalendarTest, ClicksInTheZoomedOutViewsNavigateWithoutClosing) {
  Click(Real->TitleYearRect());
  EXPECT_EQ(Real->GetCurrentView(), MCMV_YEAR);
  Click(Real->ViewCellRect(4));  // May
  EXPECT_EQ(Real->MouseDownView(), MCMV_YEAR);
  EXPECT_EQ(Real->GetCurrentView(), MCMV_MONTH);
  EXPECT_DOUBLE_EQ(Real->Date(), D(2026, 5, 15, 10, 30));
  Click(Real->TitleYearRect());
  Click(Real->TitleYearRect());
  EXPECT_EQ(Real->GetCurrentView(), MCMV_DECADE);
  Click(Real->ViewCellRect(8));  // 2027
  EXPECT_EQ(Real->MouseDownView(), MCMV_DECADE);
  EXPECT_EQ(Real->GetCurrentView(), MCMV_YEAR);
  Click(Real->ViewCellRect(0));  // January
  EXPECT_EQ(Real->GetCurrentView(), MCMV_MONTH);
  EXPECT_TRUE(Owner->Closes.empty());
  // The title's month name zooms out too: the release is read in the year view.
  Click(Real->TitleMonthRect());
  EXPECT_EQ(Real->GetCurrentView(), MCMV_YEAR);
  EXPECT_TRUE(Owner->Closes.empty());
  // The today line of a zoomed-out view goes back to the month view; there it accepts.
  Click(TodayPoint());
  EXPECT_EQ(Real->GetCurrentView(), MCMV_MONTH);
  EXPECT_DOUBLE_EQ(Real->Date(), D(2026, 3, 18, 10, 30));
  EXPECT_TRUE(Owner->Closes.empty());
  Click(Real->DayRect(D(2026, 3, 20)));
  EXPECT_EQ(Owner->Closes, std::vector<bool>{true});
  EXPECT_DOUBLE_EQ(Real->GetDateTime(), D(2026, 3, 20, 10, 30));
  Click(TodayPoint());
  EXPECT_EQ(Owner->Closes, (std::vector<bool>{true, true}));
  EXPECT_DOUBLE_EQ(Real->GetDateTime(), D(2026, 3, 18, 10, 30));
}

TEST_F(PopupRealCalendarTest, KeysStepAndZoomWhileEnterAndEscapeClose) {
  Click(Real->TitleYearRect());
  ASSERT_TRUE(Real->Focused());
  Type(VK_RIGHT);
  Type(VK_RIGHT);
  EXPECT_DOUBLE_EQ(Real->FocusDate(), D(2026, 5, 1));
  Type(VK_SPACE);
  EXPECT_EQ(Real->GetCurrentView(), MCMV_MONTH);
  EXPECT_DOUBLE_EQ(Real->Date(), D(2026, 5, 15, 10, 30));
  Type(VK_NEXT);
  EXPECT_DOUBLE_EQ(Real->Date(), D(2026, 6, 15, 10, 30));
  EXPECT_TRUE(Owner->Closes.empty());
  // Enter accepts in every view, before the calendar could zoom in with it;
  // the year view's focus cell is not the value.
  Click(Real->TitleYearRect());
  Type(VK_RIGHT);
  Type(VK_RETURN);
  EXPECT_EQ(Owner->Closes, std::vector<bool>{true});
  EXPECT_EQ(Real->GetCurrentView(), MCMV_YEAR);
  EXPECT_DOUBLE_EQ(Real->Date(), D(2026, 6, 15, 10, 30));
  // So do the keys a date edit hands on to the popup's window.
  SendMessage(Real->Handle(), WM_KEYDOWN, VK_RETURN, 0);
  SendMessage(Real->Handle(), WM_KEYUP, VK_RETURN, 0);
  EXPECT_EQ(Real->GetCurrentView(), MCMV_YEAR);
  SendMessage(Real->Handle(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_DOUBLE_EQ(Real->FocusDate(), D(2026, 11, 1));
  Type(VK_ESCAPE);
  EXPECT_EQ(Owner->Closes, (std::vector<bool>{true, true, false}));
}

TEST_F(PopupMonthCalendarTest, BorderFollowsCtl3D) {
  RECT R;
  ASSERT_NE(SendMessage(Cal->Handle(), MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&R)), 0);
  EXPECT_EQ(Cal->BorderWidth(), 2);
  EXPECT_EQ(Cal->Width(), R.Right - R.Left + 4);
  EXPECT_EQ(Cal->ClientWidth(), Cal->Width() - 4);
  EXPECT_EQ(GetWindowLong(Cal->Handle(), GWL_STYLE) & WS_BORDER, 0);
  EXPECT_NE(GetWindowLong(Cal->Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  Cal->SetCtl3D(false);
  Drain();
  EXPECT_EQ(Cal->BorderWidth(), 0);
  EXPECT_NE(GetWindowLong(Cal->Handle(), GWL_STYLE) & WS_BORDER, 0);
}

}  // namespace
}  // namespace vx::test
