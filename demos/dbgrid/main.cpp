// The data grid walk-through. With a display it shows the grid over 10,000
// records in memory until the window is closed; without one (or with
// VX_BACKEND=headless) it runs the steps on both forms with injected input
// and says what each did. Under a virtual X server,
//   vexor-dbgrid-demo --check [--screenshot FILE.png]
// runs the same steps with real input (xdotool) and keeps a picture of the
// sorted, filtered, grouped grid with its highlighted matches.
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "dbgrid/DBGridVx.h"
#include "demos/dbgrid/DBGridDemo.h"
#include "platform/rtl/StrUtils.h"

using namespace vx;
using namespace vx::demo;

namespace {

String TempDatabase() {
  const char* Dir = std::getenv("TMPDIR");
  return String(Dir && *Dir ? Dir : "/tmp") + "/vexor-dbgrid-demo-" + IntToStr(getpid()) + ".sqlite";
}

// Runs the steps on a shown form and prints them; answers whether all passed.
bool Walk(TDemoGridForm* Form, TDemoInput& Input, const char* Title) {
  Form->Show();
  Input.Settle({}, 300);
  std::cout << Title << "\n";
  return PrintDemoSteps(std::cout, RunDemoSteps(Form, Input));
}

int RunSteps(bool RealInput, const String& ShotFile) {
  const String Db = TempDatabase();
  WriteDemoDatabase(Db);
  std::unique_ptr<TDemoInput> Input = RealInput ? NewXdotoolDemoInput() : NewHeadlessDemoInput();
  bool All = true;
  {
    TDemoGridForm* Mem = CreateMemTableDemoForm(nullptr);
    All &= Walk(Mem, *Input, "The grid over 10,000 records in memory:");
    if (!ShotFile.empty()) {
      const bool Shot = SaveScreenPicture(Mem, ShotFile);
      std::cout << (Shot ? "  ok   screenshot written to " : "  FAIL screenshot to ") << ShotFile << "\n";
      All &= Shot;
    }
    delete Mem;
  }
  {
    TDemoGridForm* Sql = CreateQueryDemoForm(nullptr, Db);
    All &= Walk(Sql, *Input, "The grid over an SQL query on SQLite:");
    delete Sql;
  }
  std::remove(Db.c_str());
  std::cout << (All ? "Every step passed." : "Some steps failed.") << "\n";
  return All ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  return RunDemoProgram(argc, argv, "vexor-dbgrid-demo", RunSteps, [] { return CreateMemTableDemoForm(Application()); });
}
