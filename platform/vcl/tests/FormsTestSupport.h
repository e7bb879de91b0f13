#pragma once
// Shared by the forms tests: a fresh application per test on the headless
// backend, small focusable controls, and a button that answers the dialog
// keys as a default or cancel button does.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/tests/ScreenColorTestSupport.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/tests/FormTextTestSupport.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"

namespace vx::test {

// A focusable windowed control.
class TTestEdit : public TWinControl {
  VX_CLASS(TTestEdit, TWinControl)
 public:
  explicit TTestEdit(TComponent* AOwner) : TWinControl(AOwner) {
    SetTabStop(true);
    SetBounds(0, 0, 80, 20);
  }
  Integer Enters = 0, Exits = 0;

 protected:
  void DoEnter() override {
    ++Enters;
    TWinControl::DoEnter();
  }
  void DoExit() override {
    ++Exits;
    TWinControl::DoExit();
  }
};

// A push button reduced to what forms need of one: a click sets the form's
// ModalResult, and Enter / Escape reach a default / cancel button through
// CM_DIALOGKEY.
class TTestButton : public TWinControl {
  VX_CLASS(TTestButton, TWinControl)
 public:
  explicit TTestButton(TComponent* AOwner) : TWinControl(AOwner) {
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
  }
  TModalResult ModalResult = mrNone;
  bool Default = false;
  bool Cancel = false;
  Integer Clicks = 0;

  void Click() override {
    ++Clicks;
    if (TCustomForm* F = GetParentForm(this))
      if (ModalResult != mrNone) F->SetModalResult(ModalResult);
    TWinControl::Click();
  }

 protected:
  void CMDialogKey(TMessage& Message) override {
    const Word Key = static_cast<Word>(Message.WParam);
    if (((Key == VK_RETURN && Default) || (Key == VK_ESCAPE && Cancel)) &&
        KeyDataToShiftState(static_cast<LongInt>(Message.LParam)).Empty() && CanFocus()) {
      Click();
      Message.Result = 1;
      return;
    }
    TWinControl::CMDialogKey(Message);
  }
};

class TFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    Headless->MouseMove({1919, 1079});
    ProcessPendingMessages();
    App = new TApplication(nullptr);
  }

  void TearDown() override {
    Headless->SetOnIdle(nullptr);
    delete App;
    ReleaseCapture();
    ::vx::SetFocus(nullptr);
    DiscardPendingMessages();
  }

  // A shown form with a caption, at a fixed place.
  TForm* MakeForm(const TRect& R = TRect(100, 100, 420, 340)) {
    auto* F = new TForm(App, 0);
    F->SetPosition(poDesigned);
    F->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    return F;
  }

  // Runs Step on every idle turn of a modal loop, advancing the clock by Ms first.
  void OnIdleAdvance(UInt64 Ms, std::function<void()> Step = nullptr) {
    Headless->SetOnIdle([this, Ms, Step] {
      Headless->AdvanceClock(Ms);
      if (Step) Step();
    });
  }

  static void Drain() { ProcessPendingMessages(); }

  // The colour on the screen at client point (X, Y) of C, once the
  // application's messages are processed.
  TColor ScreenColorAt(TControl* C, Integer X, Integer Y) {
    App->ProcessMessages();
    const TPoint S = C->ClientToScreen(TPoint(X, Y));
    return ScreenColor(S.X, S.Y);
  }

  THeadlessBackend* Headless = nullptr;
  TApplication* App = nullptr;
};

}  // namespace vx::test
