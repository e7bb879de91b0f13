// The demo launcher over a folder of small stand-in programs: started from
// the list by a click or Enter as processes of their own, a program that is
// not there named with the reason, and the headless run of them all.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "demos/common/DemoInput.h"
#include "demos/launcher/Launcher.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/win/Input.h"

namespace vx::test {
// A namespace of its own: the tests of the demos build in one unit.
namespace launchertest {

using launcher::TDemoProgram;

class Launcher : public ::testing::Test {
 protected:
  void SetUp() override {
    char Template[] = "/tmp/vexor-launcher-XXXXXX";
    ASSERT_NE(mkdtemp(Template), nullptr);
    Folder = Template;
    // Says where it ran and how, and fails when asked to.
    Script("good", "echo \"good ran with VX_BACKEND=$VX_BACKEND\"\necho \"$$\" > \"$(dirname \"$0\")/good.pid\"\n");
    Script("bad", "echo 'bad: something is wrong' >&2\nexit 3\n");
    Programs = {{"good", "a program that passes"}, {"bad", "a program that fails"}, {"missing", "not there"}};
  }
  void TearDown() override {
    FreeTestForm(Form);
    for (const char* Name : {"good", "bad", "good.pid"}) std::remove((Folder + "/" + Name).c_str());
    rmdir(Folder.c_str());
  }
  void Script(const char* Name, const String& Body) {
    const String Path = Folder + "/" + Name;
    std::ofstream(Path) << "#!/bin/sh\n" << Body;
    chmod(Path.c_str(), 0755);
  }
  bool PidFileWritten() {
    for (int I = 0; I < 100; ++I) {
      if (std::ifstream(Folder + "/good.pid").good()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  String Folder;
  std::vector<TDemoProgram> Programs;
  TForm* Form = nullptr;
};

TEST_F(Launcher, RunsEveryProgramHeadlessInTurnAndFailsWhenOneDoes) {
  std::ostringstream Out;
  EXPECT_FALSE(launcher::RunAllHeadless(Folder, Programs, Out));
  const String Text = Out.str();
  for (const char* Line : {"good: a program that passes\n", "  good ran with VX_BACKEND=headless\n",
                           "  ok   good passed\n", "  bad: something is wrong\n", "  FAIL bad exited with 3\n",
                           "  cannot start missing: No such file or directory\n", "  FAIL missing did not run\n",
                           "vexor-demos: 1 of 3 programs passed\n"})
    EXPECT_NE(Text.find(Line), String::npos) << Line << "in\n" << Text;
  // The order of the list is the order of the run.
  EXPECT_LT(Text.find("good:"), Text.find("bad:"));

  std::ostringstream Only;
  EXPECT_TRUE(launcher::RunAllHeadless(Folder, {Programs[0]}, Only));
}

TEST_F(Launcher, AClickStartsTheProgramAndAMissingOneIsNamedWithItsError) {
  std::unique_ptr<demo::TDemoInput> Input = demo::NewHeadlessDemoInput();
  ASSERT_NE(Input, nullptr);
  auto* L = new launcher::TLauncherForm(nullptr, Folder, Programs);
  Form = L;
  Form->Show();
  Input->Settle({}, 100);
  ASSERT_EQ(L->List()->Items()->Count(), 3);
  EXPECT_EQ(L->List()->Items()->Strings(0), "good  \xE2\x80\x94  a program that passes");

  const TRect Good = L->List()->ItemRect(0);
  Input->Click(L->List()->ClientToScreen(TPoint(Good.Left + 20, (Good.Top + Good.Bottom) / 2)));
  ASSERT_EQ(L->Running().size(), 1u);
  EXPECT_TRUE(PidFileWritten());
  EXPECT_EQ(L->Status()->Caption(), " Started good.");
  EXPECT_TRUE(L->Visible());

  // Enter on the missing one: named with its error, nothing started, the
  // launcher open and still working.
  Input->Key(VK_DOWN);
  Input->Key(VK_DOWN);
  ASSERT_EQ(L->List()->ItemIndex(), 2);
  Input->Key(VK_RETURN);
  EXPECT_EQ(L->Status()->Caption(), " Cannot start missing: No such file or directory");
  EXPECT_EQ(L->Running().size(), 1u);
  EXPECT_TRUE(L->Visible());

  // The started program's end is collected.
  Input->Settle([&] { return L->Running().empty(); }, 3000);
  EXPECT_TRUE(L->Running().empty());
}

}  // namespace launchertest
}  // namespace vx::test
