#pragma once
// A sizable form shown on the headless screen, for the tests of controls
// that resize or paint inside a form.

#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/HeadlessBackend.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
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

// The owner's form of a drop-down run, shown with the focus in its edit, as
// when an edit button opens a drop-down form.
struct TFocusedHostForm {
  TFocusedHostForm() {
    Form->SetBounds(50, 50, 300, 200);
    Edit = new TEdit(Form.get());
    Edit->SetParent(Form.get());
    Form->Show();
    ProcessPendingMessages();
    Edit->SetFocus();
  }
  std::unique_ptr<TForm> Form{new TForm(nullptr, 0)};
  TEdit* Edit = nullptr;
};

}  // namespace vx::test
