#pragma once
// A shown form in a real window on the X server, for tests that need real
// input; without the display run (VX_DISPLAY_TESTS) the test is skipped.

#include <gtest/gtest.h>

#include "platform/backend/tests/DisplayTestSupport.h"
#include "platform/vcl/Forms.h"

namespace vx::displaytest {

class RealFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto Why = SkipReason()) GTEST_SKIP() << *Why;
    Form = new TForm(nullptr, 0);
    Form->SetBounds(200, 200, 420, 320);
    Form->Show();
    Pump([] { return false; }, 300);
  }
  void TearDown() override {
    delete Form;
    Pump([] { return false; }, 100);
  }
  TForm* Form = nullptr;
};

}  // namespace vx::displaytest
