// The common and message dialogs shown as GTK's own dialogs, answered with
// real X input from xdotool while the dialog's modal loop runs. They need a
// display of their own: the xvfb run sets VX_DISPLAY_TESTS, and everything
// else in this program stays on the headless backend.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/backend/Backend.h"
#include "platform/backend/GtkBackend.h"
#include "platform/backend/NativeDialogs.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Windows.h"

namespace vx {
namespace {

bool HaveProgram(const char* Name) {
  return std::system((String("command -v ") + Name + " > /dev/null 2>&1").c_str()) == 0;
}

// Ends a dialog nobody answered, so that a broken run fails instead of waiting.
std::atomic<bool> GWatchdogFired{false};
void Watchdog(HWND, UINT, UINT_PTR, DWORD) {
  GWatchdogFired = true;
  if (TNativeDialogs* N = Backend().NativeDialogs()) N->CancelAll();
}

class GtkDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("VX_DISPLAY_TESTS")) GTEST_SKIP() << "display tests run under xvfb (VX_DISPLAY_TESTS=1)";
    const char* D = std::getenv("DISPLAY");
    if (!D || !*D || !UseDisplayBackend()) GTEST_SKIP() << "no display (install xvfb-run)";
    if (!HaveProgram("xdotool") || !HaveProgram("xclip")) GTEST_SKIP() << "xdotool and xclip are needed";
    SetDialogResponder(nullptr);
    App = new TApplication(nullptr);
    GWatchdogFired = false;
    WatchdogTimer = SetTimer(nullptr, 0, 30000, Watchdog);
    // GTK's own questions run loops of their own, where the layer's timers
    // do not run: Escape from outside ends those.
    Guard = std::thread([this] {
      std::unique_lock L(GuardLock);
      if (GuardWake.wait_for(L, std::chrono::seconds(40), [this] { return GuardStop; })) return;
      GWatchdogFired = true;
      for (int I = 0; I < 5 && !GuardStop; ++I) {
        L.unlock();
        (void)std::system("xdotool key Escape");
        L.lock();
        GuardWake.wait_for(L, std::chrono::seconds(1), [this] { return GuardStop; });
      }
    });
    Dir = std::filesystem::temp_directory_path() / ("vx-vcl-gtkdlg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override {
    if (WatchdogTimer) KillTimer(nullptr, WatchdogTimer);
    if (Input.joinable()) Input.join();
    {
      std::lock_guard L(GuardLock);
      GuardStop = true;
    }
    GuardWake.notify_all();
    if (Guard.joinable()) Guard.join();
    EXPECT_FALSE(GWatchdogFired) << "a dialog was left unanswered";
    delete App;
    std::error_code E;
    std::filesystem::remove_all(Dir, E);
  }

  // Starts the user's part on a thread of its own: waits for the dialog of
  // that title, gives it the keyboard (there is no window manager), then
  // runs the xdotool commands. Execute's modal loop runs meanwhile.
  void Answer(const String& Title, const String& Commands) {
    const String Script = (Dir / ("input-" + std::to_string(++Scripts) + ".sh")).string();
    std::ofstream(Script) << "for I in $(seq 40); do\n"
                          << "  xdotool search --onlyvisible --name '^" << Title
                          << "$' windowfocus --sync > /dev/null 2>&1 && break\n"
                          << "  sleep 0.25\n"
                          << "done\n"
                          << "sleep 0.5\n"
                          << Commands << "\n";
    Input = std::thread([Script] { (void)std::system(("timeout 20 sh " + Script).c_str()); });
  }

  String Touch(const String& Name) const {
    const auto P = Dir / Name;
    std::ofstream(P) << "x";
    return P.string();
  }

  TApplication* App = nullptr;
  UINT_PTR WatchdogTimer = 0;
  std::thread Input;
  int Scripts = 0;
  std::thread Guard;
  std::mutex GuardLock;
  std::condition_variable GuardWake;
  bool GuardStop = false;
  std::filesystem::path Dir;
};

TEST_F(GtkDialogsTest, TheNativeResponderAnswersWhenNoneIsInstalled) {
  EXPECT_NE(NativeDialogResponder(), nullptr);
  EXPECT_EQ(DialogResponder(), NativeDialogResponder());
  SetDialogResponder(std::make_unique<THeadlessDialogResponder>());
  EXPECT_NE(DialogResponder(), NativeDialogResponder());
  SetDialogResponder(nullptr);
  EXPECT_EQ(DialogResponder(), NativeDialogResponder());
}

TEST_F(GtkDialogsTest, OpenDialogReturnsTheTypedFile) {
  const String File = Touch("typed.txt");
  TOpenDialog D(nullptr);
  D.SetTitle("Vexor VCL Open");
  D.SetFilter("Text files (*.txt)|*.txt|All files (*.*)|*.*");
  D.SetFilterIndex(2);
  D.SetInitialDir(Dir.string());
  D.SetOptions(D.Options() + TOpenOptions{ofFileMustExist});
  // Ctrl+L opens the location entry; the path goes in with Ctrl+V in one
  // piece, since the entry's completion races with keys typed one by one.
  Answer(D.Title(), "printf %s '" + File + "' | xclip -selection clipboard && xdotool key ctrl+l && sleep 0.3 && "
                    "xdotool key ctrl+v && sleep 0.3 && xdotool key Return");
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.FileName(), File);
  ASSERT_EQ(D.Files()->Count(), 1);
  EXPECT_EQ(D.Files()->Strings(0), File);
  EXPECT_EQ(D.FilterIndex(), 2);
}

TEST_F(GtkDialogsTest, EscapeCancelsTheOpenDialog) {
  TOpenDialog D(nullptr);
  D.SetTitle("Vexor VCL Escape");
  D.SetFileName("kept.txt");
  Answer(D.Title(), "xdotool key Escape");
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(D.FileName(), "kept.txt");
}

TEST_F(GtkDialogsTest, SavingOverAnExistingFileIsAskedOnce) {
  const String File = Touch("existing.txt");
  TSaveDialog D(nullptr);
  D.SetTitle("Vexor VCL Save");
  D.SetFileName(File);
  D.SetOptions(D.Options() + TOpenOptions{ofOverwritePrompt});
  // Enter saves, GTK asks about replacing the file, Enter replaces it. The
  // component asks nothing more: another question would stay unanswered.
  Answer(D.Title(), "xdotool key Return && sleep 0.5 && xdotool search --sync --onlyvisible --name '^$' "
                    "windowfocus --sync > /dev/null && sleep 0.3 && xdotool key Return");
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.FileName(), File);
}

struct TMessageCase {
  const char* Name;
  TMsgDlgButtons Buttons;
  TMsgDlgBtn Default;
  const char* Keys;
  TModalResult Expected;
};

void PrintTo(const TMessageCase& C, std::ostream* Os) { *Os << C.Name; }

class GtkDialogsMessageTest : public GtkDialogsTest, public ::testing::WithParamInterface<TMessageCase> {};

TEST_P(GtkDialogsMessageTest, KeysPressTheButtons) {
  const TMessageCase& C = GetParam();
  Answer("Confirm", String("xdotool key ") + C.Keys);
  EXPECT_EQ(MessageDlg("Go on?", mtConfirmation, C.Buttons, 0, C.Default), C.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Gtk, GtkDialogsMessageTest,
    ::testing::Values(TMessageCase{"EnterPressesTheDefault", mbYesNoCancel, mbHelp, "Return", mrYes},
                      TMessageCase{"EnterPressesTheGivenDefault", mbYesNoCancel, mbNo, "Return", mrNo},
                      TMessageCase{"EscapePressesCancel", mbYesNoCancel, mbHelp, "Escape", mrCancel},
                      TMessageCase{"EscapePressesNoWithoutCancel", mbYesNo, mbHelp, "Escape", mrNo},
                      TMessageCase{"MnemonicOfNo", mbYesNoCancel, mbHelp, "alt+n", mrNo},
                      TMessageCase{"MnemonicOfRetry", mbAbortRetryIgnore, mbHelp, "alt+r", mrRetry}),
    [](const ::testing::TestParamInfo<TMessageCase>& I) { return String(I.param.Name); });

TEST_F(GtkDialogsTest, MessageBoxAnswersWithTheButtonsId) {
  Answer("Vexor Box", "xdotool key Return");
  EXPECT_EQ(MessageBox("Delete it?", "Vexor Box", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
}

TEST_F(GtkDialogsTest, ColorDialogAcceptedKeepsTheColour) {
  TColorDialog D(nullptr);
  D.SetColor(TColor(0x336699));
  D.CustomColors()->Add("ColorA=112233");
  Answer("Color", "xdotool key Return");
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.Color(), TColor(0x336699));
  EXPECT_EQ(D.CustomColors()->Count(), 1);
}

TEST_F(GtkDialogsTest, FontDialogAcceptedKeepsTheFont) {
  TFontDialog D(nullptr);
  D.Font()->SetName("DejaVu Sans");
  D.Font()->SetSize(13);
  D.Font()->SetStyle(TFontStyles{fsBold, fsUnderline});
  D.SetOptions(TFontDialogOptions{});  // no effects: the underline stays as it is
  Answer("Font", "xdotool key Return");
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.Font()->Name(), "DejaVu Sans");
  EXPECT_EQ(D.Font()->Size(), 13);
  EXPECT_EQ(D.Font()->Style(), (TFontStyles{fsBold, fsUnderline}));
}

TEST_F(GtkDialogsTest, PrintDialogAcceptedGivesCopiesAndPages) {
  TPrintDialog D(nullptr);
  D.SetOptions(TPrintDialogOptions{poPageNums, poPrintToFile});
  D.SetMinPage(1);
  D.SetMaxPage(10);
  D.SetFromPage(2);
  D.SetToPage(5);
  D.SetCopies(2);
  D.SetPrintRange(prPageNums);
  D.SetPrintToFile(true);
  // The printers arrive as GTK's print backends list them; a second Enter
  // covers a first one that came before the file printer did.
  Answer("Print", "sleep 1 && xdotool key Return && sleep 2 && (xdotool search --name '^Print$' > /dev/null && "
                  "xdotool key Return || true)");
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.Copies(), 2);
  EXPECT_EQ(D.PrintRange(), prPageNums);
  EXPECT_EQ(D.FromPage(), 2);
  EXPECT_EQ(D.ToPage(), 5);
  EXPECT_TRUE(D.PrintToFile());
}

TEST_F(GtkDialogsTest, PageSetupAcceptedKeepsThePage) {
  TPageSetupDialog D(nullptr);
  D.SetMarginLeft(1000);
  D.SetMarginTop(1500);
  D.SetMarginRight(2000);
  D.SetMarginBottom(2500);
  Answer("Page Setup", "xdotool key Return");
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.MarginLeft(), 1000);
  EXPECT_EQ(D.MarginTop(), 1500);
  EXPECT_EQ(D.MarginRight(), 2000);
  EXPECT_EQ(D.MarginBottom(), 2500);
  EXPECT_EQ(D.PageWidth(), 21000);
  EXPECT_EQ(D.PageHeight(), 29700);
}

// What the modal loop serves while a dialog is up.
std::atomic<int> GTicks{0};
HWND GForm = nullptr;
std::atomic<bool> GFormDisabled{false};
void Tick(HWND, UINT, UINT_PTR, DWORD) {
  ++GTicks;
  if (GForm) {
    if (!IsWindowEnabled(GForm)) GFormDisabled = true;
    InvalidateRect(GForm, nullptr, FALSE);
  }
}

TEST_F(GtkDialogsTest, TimersRunAndFormsRepaintWhileADialogIsUp) {
  auto* F = new TForm(App, 0);
  F->SetPosition(poDesigned);
  F->SetBounds(600, 500, 200, 150);
  F->SetCaption("Vexor Behind");
  int Paints = 0;
  F->SetOnPaint([&](TObject*) { ++Paints; });
  F->Show();
  App->ProcessMessages();
  GForm = F->Handle();
  GTicks = 0;
  GFormDisabled = false;
  const int PaintsBefore = Paints;
  const UINT_PTR T = SetTimer(nullptr, 0, 50, Tick);
  App->SetTitle("Vexor Busy");  // the title of a plain message
  Answer("Vexor Busy", "sleep 1 && xdotool key Return");
  ShowMessage("Still painting");
  KillTimer(nullptr, T);
  GForm = nullptr;
  EXPECT_GT(GTicks.load(), 2);
  EXPECT_GT(Paints, PaintsBefore + 1);
  EXPECT_TRUE(GFormDisabled);
  EXPECT_TRUE(IsWindowEnabled(F->Handle()));
  delete F;
}

}  // namespace
}  // namespace vx
