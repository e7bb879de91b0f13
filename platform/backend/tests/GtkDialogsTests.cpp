// GTK's own dialogs on a real display (Xvfb in the test run), answered by
// real X input: the X test extension for single keys, xdotool for typing.
// Without a display the tests that need one are skipped.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/backend/GtkBackend.h"
#include "platform/backend/NativeDialogs.h"
#include "platform/backend/tests/GtkTestSupport.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#include <X11/extensions/XTest.h>
#endif

namespace vx {

namespace {

// Drives the backend's native dialogs end to end and checks what they answer. A test fills a
// request, starts the dialog through N, waits until its window has the keyboard, sends real key
// presses to the X server and pumps events until the dialog reports Done; then it reads the
// Answer. The fixture owns the backend pointers, a scratch directory and a watchdog timer, which
// SetUp prepares and TearDown takes down. Events are taken on the test's own thread, so whatever
// must happen meanwhile runs in a GLib source or on a second thread.
struct TMnemonicCase {
  const char* Caption;
  const char* Gtk;
};

class NativeDialogsMnemonic : public ::testing::TestWithParam<TMnemonicCase> {};

TEST_P(NativeDialogsMnemonic, AmpersandsBecomeUnderscores) {
  EXPECT_EQ(MnemonicToUnderscore(GetParam().Caption), GetParam().Gtk);
}

// In "Fish && Chips" the doubled ampersand stands for one literal & and gives "Fish & Chips",
// while the single one in "N&o to All" becomes the underscore before the o. An underscore already
// in the caption is doubled, since GTK would otherwise read it as a mnemonic mark. A single & at
// the very end still becomes an underscore.
INSTANTIATE_TEST_SUITE_P(Captions, NativeDialogsMnemonic,
                         ::testing::Values(TMnemonicCase{"&Yes", "_Yes"}, TMnemonicCase{"N&o to All", "N_o to All"},
                                           TMnemonicCase{"OK", "OK"}, TMnemonicCase{"Fish && Chips", "Fish & Chips"},
                                           TMnemonicCase{"snake_case", "snake__case"},
                                           TMnemonicCase{"Trailing&", "Trailing_"}, TMnemonicCase{"", ""}));

#ifdef GDK_WINDOWING_X11

using namespace gtktest;

// One key press and release as a keyboard gives it, with optional modifiers held.
void XPress(guint Keysym, std::initializer_list<guint> Modifiers = {}) {
  Display* D = XDisplay();
  // Modifiers are keysyms like the key itself, not a state mask. For Ctrl+L the server sees
  // Control down, l down, l up, Control up, so the modifier is held for the whole stroke.
  for (guint M : Modifiers) XTestFakeKeyEvent(D, XKeysymToKeycode(D, M), True, CurrentTime);
  XTestFakeKeyEvent(D, XKeysymToKeycode(D, Keysym), True, CurrentTime);
  XTestFakeKeyEvent(D, XKeysymToKeycode(D, Keysym), False, CurrentTime);
  for (auto It = std::rbegin(Modifiers); It != std::rend(Modifiers); ++It)
    XTestFakeKeyEvent(D, XKeysymToKeycode(D, *It), False, CurrentTime);
  // Xlib buffers requests: without the flush the keys could stay in the client while the caller
  // already waits for their effect.
  XFlush(D);
}

// Starts with no dialog of its own and leaves none behind: TearDown cancels what a test left open,
// including after an ASSERT that ended the test early.
class GtkDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here still runs TearDown, with B, N and Watchdog at their null defaults; that is why
    // TearDown tests them before use.
    if (!HaveX11Display()) GTEST_SKIP() << "no X display (install xvfb-run)";
    B = &TGtkBackend::Instance();
    N = B->NativeDialogs();
    ASSERT_NE(N, nullptr);
    // The process id keeps test programs running at the same time out of each other's files.
    Dir = std::filesystem::temp_directory_path() / ("vx-gtkdlg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Dir);
    // A dialog nobody answers (GTK's own questions run loops of their own)
    // is closed after a while, so that a broken run fails instead of waiting.
    Watchdog = g_timeout_add_seconds(40, [](gpointer Self) -> gboolean {
      auto* T = static_cast<GtkDialogsTest*>(Self);
      T->WatchdogFired = true;
      // Returning G_SOURCE_REMOVE destroys the source, so the id is cleared here; TearDown would
      // otherwise remove a source that no longer exists.
      T->Watchdog = 0;
      GList* All = gtk_window_list_toplevels();
      for (GList* L = All; L; L = L->next)
        if (GTK_IS_DIALOG(L->data)) gtk_dialog_response(GTK_DIALOG(L->data), GTK_RESPONSE_DELETE_EVENT);
      g_list_free(All);
      // The responses above end GTK's own dialogs, also those in a nested loop; this ends the ones
      // the backend keeps count of.
      if (T->N) T->N->CancelAll();
      return G_SOURCE_REMOVE;
    }, this);
  }
  void TearDown() override {
    if (Watchdog) g_source_remove(Watchdog);
    EXPECT_FALSE(WatchdogFired) << "a dialog was left unanswered";
    if (N) N->CancelAll();
    if (B) B->ProcessEvents();
    // The error code overload keeps a failed removal from throwing out of TearDown.
    std::error_code E;
    std::filesystem::remove_all(Dir, E);
  }

  // Takes events until Done says so; false when it never did (the X server
  // answers within milliseconds, the bound only ends a broken run).
  template <typename F>
  bool PumpUntil(F Done, int Rounds = 1000) {
    for (int I = 0; I < Rounds; ++I) {
      B->ProcessEvents();
      if (Done()) return true;
      B->WaitForEvents(10);
    }
    // Asked once more, so that a condition that came true during the last wait still counts.
    return Done();
  }

  // The shown GTK window of that title, nullptr when there is none.
  static GtkWindow* WindowTitled(const String& Title) {
    GtkWindow* Found = nullptr;
    GList* All = gtk_window_list_toplevels();
    for (GList* L = All; L; L = L->next) {
      GtkWindow* W = GTK_WINDOW(L->data);
      const gchar* T = gtk_window_get_title(W);
      // Untitled windows give a null title, and a window that is created but not yet mapped cannot
      // take the keyboard, so both are passed over. With several matches the last one in GTK's
      // list wins.
      if (T && Title == T && gtk_widget_get_mapped(GTK_WIDGET(W))) Found = W;
    }
    // Frees the list only; the windows in it still belong to GTK.
    g_list_free(All);
    return Found;
  }

  // Waits until the dialog is up and has the keyboard, as a user sees it.
  GtkWindow* WaitForFocus(const String& Title) {
    GtkWindow* W = nullptr;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns one. The null check below does the early return instead.
    EXPECT_TRUE(PumpUntil([&] { return (W = WindowTitled(Title)) != nullptr; })) << Title;
    if (!W) return nullptr;
    EXPECT_TRUE(PumpUntil([&] {
      if (gtk_window_is_active(W)) return true;
      // No window manager under Xvfb: the test gives the focus as one would.
      if (GdkWindow* G = gtk_widget_get_window(GTK_WIDGET(W))) {
        // Asked for again in every round until GTK reports the window active, since the focus
        // arrives as an event some time after the request.
        XSetInputFocus(XDisplay(), gdk_x11_window_get_xid(G), RevertToParent, CurrentTime);
        XFlush(XDisplay());
      }
      return false;
    })) << Title;
    // A round more, so that the dialog's focus widget has taken the focus.
    PumpUntil([] { return false; }, 5);
    return W;
  }

  // Runs a command (xdotool) on a thread of its own while events are taken,
  // until Done or the command ended; the command's exit code.
  template <typename F>
  int RunWhilePumping(const String& Command, F Done) {
    std::atomic<int> Code{-1};
    std::atomic<bool> Ended{false};
    std::thread T([&] {
      // timeout ends a command that hangs, so the join below is bounded. On POSIX std::system
      // gives a wait status, in which timeout's exit code 124 would read as 31744; callers
      // therefore compare with 0 only.
      Code = std::system(("timeout 20 " + Command).c_str());
      Ended = true;
    });
    // The command may need this thread to take events before it can finish, so joining at once
    // could block both sides.
    PumpUntil([&] { return Ended.load(); }, 3000);
    PumpUntil(Done, 300);
    // The thread writes to locals of this call by reference, so it has to end before they go out
    // of scope.
    T.join();
    return Code;
  }

  String Touch(const String& Name) const {
    const auto P = Dir / Name;
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before its path is handed out.
    std::ofstream(P) << "x";
    return P.string();
  }

  // Both pointers are borrowed: the fixture never deletes them. N comes from B and is null until
  // SetUp has got that far.
  TGtkBackend* B = nullptr;
  TNativeDialogs* N = nullptr;
  std::filesystem::path Dir;
  guint Watchdog = 0;
  bool WatchdogFired = false;
};

TEST_F(GtkDialogsTest, FileOpenTakesAPathInTheLocationEntry) {
  if (!HaveProgram("xclip")) GTEST_SKIP() << "xclip is not installed";
  const String File = Touch("picked.txt");
  Touch("other.dat");
  TNativeFileRequest R;
  R.Title = "Vexor Open Typed";
  R.InitialFolder = Dir.string();
  R.Filters = {{"Text files", {"*.TXT"}}, {"All files", {"*.*"}}};
  R.FilterIndex = 1;
  auto D = N->BeginFile(R, nullptr);
  ASSERT_NE(D, nullptr);
  EXPECT_EQ(N->OpenCount(), 1u);
  GtkWindow* W = WaitForFocus(R.Title);
  ASSERT_NE(W, nullptr);
  // Ctrl+L opens the location entry; the path goes in with Ctrl+V in one piece,
  // since the entry's completion races with keys typed one by one.
  ASSERT_EQ(RunWhilePumping("sh -c \"printf %s '" + File + "' | xclip -selection clipboard\"", [] { return true; }), 0);
  // Looked up anew at each call, because Ctrl+L changes which widget has the focus; null as long
  // as that is no entry.
  auto Entry = [&]() -> GtkEntry* {
    GtkWidget* F = gtk_window_get_focus(W);
    return F && GTK_IS_ENTRY(F) ? GTK_ENTRY(F) : nullptr;
  };
  XPress(GDK_KEY_l, {GDK_KEY_Control_L});
  ASSERT_TRUE(PumpUntil([&] { return Entry() != nullptr; }));
  XPress(GDK_KEY_v, {GDK_KEY_Control_L});
  // The paste is asynchronous. Enter goes out only when the entry holds the whole path, or the
  // dialog could act on an empty or partial one.
  ASSERT_TRUE(PumpUntil([&] {
    GtkEntry* E = Entry();
    return E && File == gtk_entry_get_text(E);
  }));
  XPress(GDK_KEY_Return);
  ASSERT_TRUE(PumpUntil([&] { return D->Done(); }));
  EXPECT_TRUE(D->Answer().Accepted);
  EXPECT_EQ(D->Answer().FileNames, std::vector<String>{File});
  EXPECT_EQ(D->Answer().FilterIndex, 1);
  EXPECT_FALSE(D->Answer().OverwriteConfirmed);
  // The count drops when the dialog is answered, although D still exists and holds the answer.
  EXPECT_EQ(N->OpenCount(), 0u);
  EXPECT_EQ(WindowTitled(R.Title), nullptr);
}

TEST_F(GtkDialogsTest, EscapeCancelsAFileDialog) {
  TNativeFileRequest R;
  R.Title = "Vexor Open Escape";
  R.InitialFolder = Dir.string();
  auto D = N->BeginFile(R, nullptr);
  ASSERT_NE(WaitForFocus(R.Title), nullptr);
  XPress(GDK_KEY_Escape);
  ASSERT_TRUE(PumpUntil([&] { return D->Done(); }));
  EXPECT_FALSE(D->Answer().Accepted);
  EXPECT_TRUE(D->Answer().FileNames.empty());
}

TEST_F(GtkDialogsTest, SavingOverAnExistingFileAsksFirst) {
  const String File = Touch("existing.txt");
  TNativeFileRequest R;
  R.Save = true;
  R.Title = "Vexor Save Existing";
  R.FileName = File;
  R.OverwritePrompt = true;
  auto D = N->BeginFile(R, nullptr);
  GtkWindow* W = WaitForFocus(R.Title);
  ASSERT_NE(W, nullptr);
  // GTK's own question comes up over the chooser and runs a loop of its own:
  // a source, which runs inside that loop too, answers it with Enter (its
  // default, Replace) once it has the keyboard.
  struct TAsk {
    bool Seen = false;
  } Ask;
  // A lambda turned into a plain GLib callback cannot capture, so the state travels through the
  // user data pointer.
  const guint Source = g_timeout_add(50, [](gpointer P) -> gboolean {
    auto* A = static_cast<TAsk*>(P);
    GtkWindow* Q = nullptr;
    GList* All = gtk_window_list_toplevels();
    for (GList* L = All; L; L = L->next)
      if (GTK_IS_MESSAGE_DIALOG(L->data) && gtk_widget_get_mapped(GTK_WIDGET(L->data))) Q = GTK_WINDOW(L->data);
    g_list_free(All);
    if (!Q) return G_SOURCE_CONTINUE;
    if (!gtk_window_is_active(Q)) {
      XSetInputFocus(XDisplay(), gdk_x11_window_get_xid(gtk_widget_get_window(GTK_WIDGET(Q))), RevertToParent,
                     CurrentTime);
      // Focus was only requested, so the source stays and looks again in the next tick; an Enter
      // sent now could reach the chooser instead of the question.
      return G_SOURCE_CONTINUE;
    }
    A->Seen = true;
    XPress(GDK_KEY_Return);
    return G_SOURCE_REMOVE;
  }, &Ask);
  XPress(GDK_KEY_Return);
  // Kept in a variable and asserted later: an ASSERT here would leave the test with the source
  // still pointing at Ask on this stack frame.
  const bool Done = PumpUntil([&] { return D->Done(); });
  // Once Seen is set the source has removed itself, and its id must not be removed a second time.
  if (!Ask.Seen) g_source_remove(Source);
  EXPECT_TRUE(Ask.Seen);
  ASSERT_TRUE(Done);
  EXPECT_TRUE(D->Answer().Accepted);
  EXPECT_EQ(D->Answer().FileNames, std::vector<String>{File});
  EXPECT_TRUE(D->Answer().OverwriteConfirmed);
}

// One key stroke and the answer it must give. Name ends up in the window title and in the gtest
// name, so it has to be unique and made of letters, digits or underscores.
struct TMessageKeyCase {
  const char* Name;
  guint Key;
  bool Alt;
  bool HasCancel;
  bool Accepted;
  Integer Id;
};

class GtkMessageDialogKeys : public GtkDialogsTest, public ::testing::WithParamInterface<TMessageKeyCase> {};

TEST_P(GtkMessageDialogKeys, KeysPressTheButtons) {
  const TMessageKeyCase& C = GetParam();
  TNativeMessageRequest R;
  R.Title = String("Vexor Message ") + C.Name;
  R.Text = "Save the changes?";
  R.Kind = nmkQuestion;
  R.Buttons = {{"&Yes", 10}, {"&No", 11}};
  if (C.HasCancel) R.Buttons.push_back({"Cancel", 12});
  // The false marks a button that does not close the dialog, as AHelpButtonLeavesTheMessageUp
  // shows.
  R.Buttons.push_back({"&Help", 13, false});
  // The default is the second button, so the Enter case gets 11 only if DefaultId is honoured;
  // taking the first button would give 10.
  R.DefaultId = 11;
  // With a Cancel button Escape counts as pressing it: accepted, id 12. Without one the dialog is
  // dismissed: not accepted, id -1.
  R.CancelId = C.HasCancel ? 12 : -1;
  auto D = N->BeginMessage(R, nullptr);
  ASSERT_NE(D, nullptr);
  ASSERT_NE(WaitForFocus(R.Title), nullptr);
  if (C.Alt)
    XPress(C.Key, {GDK_KEY_Alt_L});
  else
    XPress(C.Key);
  ASSERT_TRUE(PumpUntil([&] { return D->Done(); }));
  EXPECT_EQ(D->Answer().Accepted, C.Accepted);
  EXPECT_EQ(D->Answer().Id, C.Id);
}

INSTANTIATE_TEST_SUITE_P(
    Gtk, GtkMessageDialogKeys,
    ::testing::Values(TMessageKeyCase{"EnterDefault", GDK_KEY_Return, false, true, true, 11},
                      TMessageKeyCase{"EscapeCancel", GDK_KEY_Escape, false, true, true, 12},
                      TMessageKeyCase{"EscapeNoCancel", GDK_KEY_Escape, false, false, false, -1},
                      TMessageKeyCase{"MnemonicYes", GDK_KEY_y, true, true, true, 10},
                      TMessageKeyCase{"MnemonicNo", GDK_KEY_n, true, false, true, 11}),
    [](const ::testing::TestParamInfo<TMessageKeyCase>& I) { return String(I.param.Name); });

TEST_F(GtkDialogsTest, AHelpButtonLeavesTheMessageUp) {
  TNativeMessageRequest R;
  R.Title = "Vexor Message Help";
  R.Text = "Help keeps it";
  R.Buttons = {{"OK", 1}, {"&Help", 2, false}};
  // Help is made the default, so that Enter presses the very button that must not close the
  // dialog.
  R.DefaultId = 2;
  auto D = N->BeginMessage(R, nullptr);
  ASSERT_NE(WaitForFocus(R.Title), nullptr);
  XPress(GDK_KEY_Return);
  // There is no event to wait for when nothing should happen, so a fixed number of rounds gives a
  // wrong close the time to show.
  PumpUntil([] { return false; }, 20);
  EXPECT_FALSE(D->Done());
  XPress(GDK_KEY_o, {GDK_KEY_Alt_L});  // no mnemonic on "OK": nothing happens either
  PumpUntil([] { return false; }, 20);
  EXPECT_FALSE(D->Done());
  D->Cancel();
  // Checked without pumping: Cancel settles the answer before it returns.
  EXPECT_TRUE(D->Done());
  EXPECT_FALSE(D->Answer().Accepted);
}

TEST_F(GtkDialogsTest, AMessageWithoutButtonsIsRefused) {
  TNativeMessageRequest R;
  R.Title = "Vexor Empty";
  EXPECT_EQ(N->BeginMessage(R, nullptr), nullptr);
  EXPECT_EQ(N->OpenCount(), 0u);
}

TEST_F(GtkDialogsTest, CancellingAndDestroyingCloseTheDialogs) {
  TNativeMessageRequest R;
  R.Title = "Vexor Cancel All";
  R.Buttons = {{"OK", 1}};
  auto A = N->BeginMessage(R, nullptr);
  auto C = N->BeginColor({"Vexor Destroyed", 0xFF0000, {}, false}, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return WindowTitled("Vexor Cancel All") && WindowTitled("Vexor Destroyed"); }));
  EXPECT_EQ(N->OpenCount(), 2u);
  // Destroying the handle closes its dialog at once as far as the count goes, and leaves the other
  // one open.
  C.reset();
  EXPECT_EQ(N->OpenCount(), 1u);
  N->CancelAll();
  // CancelAll ends the dialog but not the handle, which can still be asked for its answer.
  EXPECT_TRUE(A->Done());
  EXPECT_FALSE(A->Answer().Accepted);
  EXPECT_EQ(N->OpenCount(), 0u);
  // The windows may go away later than the count, so their disappearance is pumped for.
  ASSERT_TRUE(PumpUntil([&] { return !WindowTitled("Vexor Cancel All") && !WindowTitled("Vexor Destroyed"); }));
}

TEST_F(GtkDialogsTest, ColorDialogAcceptedWithEnterGivesTheColourBack) {
  TNativeColorRequest R;
  R.Title = "Vexor Colour";
  // The three channels differ, so a swap of red and blue would come back as 0x996633 and fail.
  R.Color = 0x336699;
  R.CustomColors = {0x112233, 0x445566};
  auto D = N->BeginColor(R, nullptr);
  ASSERT_NE(WaitForFocus(R.Title), nullptr);
  XPress(GDK_KEY_Return);
  ASSERT_TRUE(PumpUntil([&] { return D->Done(); }));
  EXPECT_TRUE(D->Answer().Accepted);
  EXPECT_EQ(D->Answer().Color, 0x336699u);
  EXPECT_EQ(D->Answer().CustomColors, (std::vector<UInt32>{0x112233, 0x445566}));
}

TEST_F(GtkDialogsTest, ColorDialogTakesATypedColour) {
  if (!HaveProgram("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  TNativeColorRequest R;
  R.Title = "Vexor Colour Typed";
  R.Color = 0x000000;
  R.ShowEditor = true;
  auto D = N->BeginColor(R, nullptr);
  ASSERT_NE(WaitForFocus(R.Title), nullptr);
  // The editor's entry holds the colour's name: replace it and take it with Enter.
  GtkWidget* Focus = gtk_window_get_focus(WindowTitled(R.Title));
  ASSERT_TRUE(Focus && GTK_IS_ENTRY(Focus)) << (Focus ? G_OBJECT_TYPE_NAME(Focus) : "no focus");
  // Ctrl+A selects the old text, so that the typing replaces it and is not added to it.
  XPress(GDK_KEY_a, {GDK_KEY_Control_L});
  // The quotes keep the shell from reading # as the start of a comment.
  EXPECT_EQ(RunWhilePumping("xdotool type --delay 15 '#CC3311'", [] { return true; }), 0);
  XPress(GDK_KEY_Return);  // the entry takes the colour
  // Gives the entry time to apply the text before the dialog is accepted; the start colour was
  // black, so 0xCC3311 can come only from the typing.
  PumpUntil([] { return false; }, 10);
  XPress(GDK_KEY_s, {GDK_KEY_Alt_L});  // _Select
  ASSERT_TRUE(PumpUntil([&] { return D->Done(); }));
  EXPECT_TRUE(D->Answer().Accepted);
  EXPECT_EQ(D->Answer().Color, 0xCC3311u);
}

TEST_F(GtkDialogsTest, FontDialogAcceptedWithEnterGivesTheFontBack) {
  TNativeFontRequest R;
  R.Title = "Vexor Font";
  R.Font.Family = "DejaVu Sans";
  R.Font.Size = 14;
  R.Font.Bold = true;
  R.Font.Underline = true;
  auto D = N->BeginFont(R, nullptr);
  ASSERT_NE(WaitForFocus(R.Title), nullptr);
  XPress(GDK_KEY_Return);
  ASSERT_TRUE(PumpUntil([&] { return D->Done(); }));
  ASSERT_TRUE(D->Answer().Accepted);
  const TNativeFont& F = D->Answer().Font;
  EXPECT_EQ(F.Family, "DejaVu Sans");
  EXPECT_DOUBLE_EQ(F.Size, 14);
  EXPECT_TRUE(F.Bold);
  EXPECT_FALSE(F.Italic);
  EXPECT_TRUE(F.Underline);  // kept: GTK has no such box
  EXPECT_FALSE(F.StrikeOut);
}

TEST_F(GtkDialogsTest, PrintDialogAcceptedGivesCopiesAndRange) {
  TNativePrintRequest R;
  R.Title = "Vexor Print";
  R.Values.Copies = 3;
  R.Values.Collate = true;
  R.Values.Range = nprPages;
  R.Values.FromPage = 2;
  R.Values.ToPage = 4;
  R.Values.PrintToFile = true;
  R.Values.OutputFile = (Dir / "out.pdf").string();
  auto D = N->BeginPrint(R, nullptr);
  ASSERT_NE(D, nullptr);
  GtkWindow* W = WaitForFocus(R.Title);
  ASSERT_NE(W, nullptr);
  // The printers come in as GTK's print backends find them; Print waits for one.
  GtkWidget* Ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(W), GTK_RESPONSE_OK);
  // While the button is insensitive Enter would do nothing, and the wait for Done would run out.
  ASSERT_TRUE(PumpUntil([&] { return gtk_widget_is_sensitive(Ok); }));
  XPress(GDK_KEY_Return);
  ASSERT_TRUE(PumpUntil([&] { return D->Done(); }));
  ASSERT_TRUE(D->Answer().Accepted);
  const TNativePrintValues& V = D->Answer().Values;
  EXPECT_EQ(V.Copies, 3);
  EXPECT_TRUE(V.Collate);
  EXPECT_EQ(V.Range, nprPages);
  EXPECT_EQ(V.FromPage, 2);
  EXPECT_EQ(V.ToPage, 4);
  EXPECT_TRUE(V.PrintToFile);
  EXPECT_EQ(V.OutputFile, (Dir / "out.pdf").string());
}

TEST_F(GtkDialogsTest, PageSetupAcceptedGivesThePageBack) {
  TNativePageSetupRequest R;
  R.Title = "Vexor Page Setup";
  // Left, top, right and bottom margin, then paper width and height, as the checks below read them
  // back. Four different margins make a mix-up of two sides visible; 210 by 297 is A4 in
  // millimetres.
  R.Setup = {10, 15, 20, 25, 210, 297, false};
  auto D = N->BeginPageSetup(R, nullptr);
  ASSERT_NE(D, nullptr);
  ASSERT_NE(WaitForFocus(R.Title), nullptr);
  XPress(GDK_KEY_Return);
  ASSERT_TRUE(PumpUntil([&] { return D->Done(); }));
  ASSERT_TRUE(D->Answer().Accepted);
  const TNativePageSetup& S = D->Answer().Setup;
  EXPECT_NEAR(S.PaperWidth, 210, 0.5);
  EXPECT_NEAR(S.PaperHeight, 297, 0.5);
  EXPECT_NEAR(S.MarginLeft, 10, 0.01);
  EXPECT_NEAR(S.MarginTop, 15, 0.01);
  EXPECT_NEAR(S.MarginRight, 20, 0.01);
  EXPECT_NEAR(S.MarginBottom, 25, 0.01);
  EXPECT_FALSE(S.Landscape);
}

TEST_F(GtkDialogsTest, ADialogIsTransientForItsParentsWindow) {
  auto S = B->CreateSurface(TRect(100, 100, 400, 300));
  int Cookie = 0;
  // The address of Cookie is the link: the surface is given it as owner, and BeginMessage gets the
  // same pointer as parent and has to find that surface's window from it.
  S->SetOwner(&Cookie);
  S->SetVisible(true);
  TNativeMessageRequest R;
  R.Title = "Vexor Transient";
  R.Buttons = {{"OK", 1}};
  auto D = N->BeginMessage(R, &Cookie);
  GtkWindow* W = nullptr;
  // No key is sent in this test, so it is enough that the window is mapped; it need not have the
  // focus.
  ASSERT_TRUE(PumpUntil([&] { return (W = WindowTitled(R.Title)) != nullptr; }));
  GtkWindow* Parent = gtk_window_get_transient_for(W);
  ASSERT_NE(Parent, nullptr);
  GdkWindow* G = gtk_widget_get_window(GTK_WIDGET(Parent));
  // GTK's parent and the surface are compared by X window id, the one identity both sides can
  // name.
  EXPECT_EQ(G ? gdk_x11_window_get_xid(G) : 0, TGtkBackend::NativeWindow(S.get()));
  EXPECT_TRUE(gtk_window_get_modal(W));
  D->Cancel();
}

#endif  // GDK_WINDOWING_X11

}  // namespace

}  // namespace vx
