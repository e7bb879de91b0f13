#pragma once
// A demo's form made as its program makes it, shown on the headless
// screen, with what its steps report put into a test's words.

#include <gtest/gtest.h>

#include <vector>

#include "demos/common/DemoInput.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/win/Windows.h"

namespace vx::demotest {

template <class TDemoForm>
class TDemoFormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessDialogResponder()->Reset();
    Form = NewForm<TDemoForm>(nullptr);
    Form->Show();
    Input = demo::NewHeadlessDemoInput();
    Input->Settle({}, 300);
  }
  void TearDown() override {
    TForm* F = Form;
    test::FreeTestForm(F);
    Form = nullptr;
    HeadlessDialogResponder()->Reset();
  }

  // The texts of the messages shown since the test began.
  static std::vector<String> Messages() {
    std::vector<String> R;
    for (const TDialogQuestion& Q : HeadlessDialogResponder()->Questions())
      if (Q.DialogClass == "MessageDlg") R.push_back(Q.Text);
    return R;
  }

  TDemoForm* Form = nullptr;
  std::unique_ptr<demo::TDemoInput> Input;
};

// Every step passed; the failing ones with what they saw.
inline ::testing::AssertionResult AllStepsPassed(const std::vector<demo::TDemoStepResult>& Steps) {
  if (Steps.empty()) return ::testing::AssertionFailure() << "no steps ran";
  bool All = true;
  String Failed;
  for (const demo::TDemoStepResult& S : Steps)
    if (!S.Passed) {
      All = false;
      Failed += "\n  " + S.Name + ": " + S.Report;
    }
  if (All) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "failed steps:" << Failed;
}

}  // namespace vx::demotest
