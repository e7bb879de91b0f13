// The data grid end to end: the walk-through's two forms (10,000 records
// in memory, and an SQL query on an SQLite file of the same rows) driven by
// injected input on the headless backend, step by step.

#include <gtest/gtest.h>

#include <cstdio>

#include "AccessTestSupport.h"
#include "demos/dbgrid/DBGridDemo.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/win/Headless.h"

namespace vx::test {
namespace {

using demo::TDemoGridForm;
using demo::TDemoStepResult;

void ExpectAllPassed(const std::vector<TDemoStepResult>& Steps, const std::vector<const char*>& Names) {
  ASSERT_EQ(Steps.size(), Names.size());
  for (std::size_t I = 0; I < Steps.size(); ++I) {
    EXPECT_EQ(Steps[I].Name, Names[I]);
    EXPECT_TRUE(Steps[I].Passed) << Steps[I].Name << ": " << Steps[I].Report;
  }
}

class DBGridEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    Input = demo::NewHeadlessDemoInput();
    ASSERT_NE(Input, nullptr);
  }
  void TearDown() override {
    FreeTestForm(Form);
    Input.reset();
  }
  std::vector<TDemoStepResult> Walk() {
    Form->Show();
    Input->Settle({}, 200);
    return demo::RunDemoSteps(static_cast<TDemoGridForm*>(Form), *Input);
  }
  TForm* Form = nullptr;
  std::unique_ptr<demo::TDemoInput> Input;
};

TEST_F(DBGridEndToEnd, TheInMemoryFormPassesEveryStep) {
  auto* F = demo::CreateMemTableDemoForm(nullptr);
  Form = F;
  ExpectAllPassed(Walk(), {"first rows", "PageDown", "scroll-bar thumb", "edit a price", "sort by city", "filter row",
                           "group by cat", "search panel"});
}

TEST_F(DBGridEndToEnd, TheQueryFormPassesEveryStepButGrouping) {
  const String Db = TempDir() + "/dbgrid-demo.sqlite";
  demo::WriteDemoDatabase(Db);
  auto* F = demo::CreateQueryDemoForm(nullptr, Db);
  Form = F;
  ExpectAllPassed(Walk(), {"first rows", "PageDown", "scroll-bar thumb", "edit a price", "sort by city", "filter row",
                           "search panel"});
}

}  // namespace
}  // namespace vx::test
