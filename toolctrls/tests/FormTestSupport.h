#pragma once
// A sizable form shown on the headless screen, for the tests of controls
// that resize or paint inside a form.

#include <gtest/gtest.h>

#include "platform/backend/HeadlessBackend.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"

namespace vx::test {

class SizableFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    Form = new TForm(nullptr, 0);
    Form->SetBorderStyle(bsSizeable);
    Form->SetBounds(100, 100, 300, 200);
    Form->Show();
    ProcessPendingMessages();
  }
  void TearDown() override {
    ReleaseCapture();
    delete Form;
    ProcessPendingMessages();
  }
  THeadlessBackend* Headless = nullptr;
  TForm* Form = nullptr;
};

}  // namespace vx::test
