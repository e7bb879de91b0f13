#pragma once
// The fixture the common-controls tests share: a form to put controls on,
// message pumping, clicks and keys, and reading the screen under a control.

#include <string>
#include <vector>

#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx::test {

// Shared by the common-controls tests: a shown form and pixel reading.
class ComCtrlsTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    Form = MakeForm();
  }
  void Run() { App->ProcessMessages(); }
  void ShowForm() {
    Form->Show();
    Run();
  }
  static TPoint Mid(const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }
  void ClickAt(TControl* C, const TPoint& P) {
    Headless->Click(bmbLeft, C->ClientToScreen(P));
    Run();
  }
  TColor PixelAt(TControl* C, Integer X, Integer Y) { return ScreenColorAt(C, X, Y); }
  static TColor Sys(TColor C) { return static_cast<TColor>(ColorToRGB(C)); }
  void Press(Word Key, TKeyModifiers Mods = {}) {
    Headless->KeyPress(Key, Mods);
    Run();
  }

  TForm* Form = nullptr;
  std::vector<std::string> Log;
};

}  // namespace vx::test
