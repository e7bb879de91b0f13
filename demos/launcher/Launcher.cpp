// The demo launcher: its list, starting programs as processes of their own,
// and the headless run of every program in turn.

#include "demos/launcher/Launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Input.h"

// Starts demo programs as separate processes in two ways. The form starts the chosen one and lets
// it run, while a timer collects those that have ended; RunAllHeadless runs them one after
// another, copies their output and judges them by exit code. Both go through StartProgram, which
// throws when a program cannot be started, and both callers turn that into a message. Whoever
// starts a process must also wait for it, or it stays behind as a zombie while the launcher runs.
extern char** environ;

namespace vx::launcher {

const std::vector<TDemoProgram>& DemoPrograms() {
  static const std::vector<TDemoProgram> Programs = {
      {"vexor-dbgrid-demo", "the data grid over 10,000 records and over an SQLite query: sorting, filter row, search"},
      {"vexor-planner-demo", "the planner over 2,000 appointments: week, month, year and timeline views, printing"},
      {"PivotEditDemo", "a pivot grid over five devices' daily loads whose cells are edited in place"},
      {"PivotGridVx.SimpleDemo", "a pivot grid over 205 orders that circles the sums above a threshold"},
      {"VertGridDemo", "a vertical grid beside a data grid over 345 places: row categories, sorting, moving"},
      {"GridLinesDemo", "eight data grids with different grid lines over the same few countries"},
  };
  return Programs;
}

String ProgramFolder() {
  // readlink adds no terminating zero, so the text is built from the returned length. A program at
  // /opt/demos/launcher gives /opt/demos; if the link can't be read, the current folder is used.
  char Path[4096];
  const ssize_t N = readlink("/proc/self/exe", Path, sizeof Path - 1);
  if (N <= 0) return ".";
  const String Exe(Path, static_cast<std::size_t>(N));
  const std::size_t Slash = Exe.rfind('/');
  return Slash == String::npos ? String(".") : Exe.substr(0, Slash);
}

// Env entries have the form NAME=value and take the place of inherited variables of the same name.
// With OutFd of 0 or more the child's output and errors both go there; a negative one leaves them
// as they are. The caller has to wait for the returned process.
pid_t StartProgram(const String& Folder, const String& Program, const std::vector<String>& Args,
                   const std::vector<String>& Env, int OutFd) {
  const String Path = Folder + "/" + Program;
  // A clear reason before trying: posix_spawn reports a missing file only
  // as the child's failure on some systems.
  if (access(Path.c_str(), X_OK) != 0) throw EOSError(Program + ": " + std::strerror(errno));
  std::vector<String> EnvText;
  for (char** E = environ; *E; ++E) {
    const String Entry = *E;
    const bool Replaced = std::any_of(Env.begin(), Env.end(), [&](const String& V) {
      // Compares up to and including the equals sign, so VX_BACKEND=headless replaces VX_BACKEND=x
      // but leaves VX_BACKEND2=x alone.
      return Entry.compare(0, V.find('=') + 1, V, 0, V.find('=') + 1) == 0;
    });
    if (!Replaced) EnvText.push_back(Entry);
  }
  EnvText.insert(EnvText.end(), Env.begin(), Env.end());
  std::vector<char*> EnvP, ArgP;
  // The pointers are taken only now that EnvText is complete: adding strings later could move them
  // and leave the pointers dangling. ArgText follows the same order.
  for (String& E : EnvText) EnvP.push_back(E.data());
  EnvP.push_back(nullptr);
  std::vector<String> ArgText = {Path};
  ArgText.insert(ArgText.end(), Args.begin(), Args.end());
  for (String& A : ArgText) ArgP.push_back(A.data());
  // Both arrays must end with a null pointer, as exec expects; the first argument is the program's
  // path.
  ArgP.push_back(nullptr);

  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  if (OutFd >= 0) {
    posix_spawn_file_actions_adddup2(&Actions, OutFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&Actions, OutFd, STDERR_FILENO);
  }
  pid_t Pid = 0;
  const int Error = posix_spawn(&Pid, Path.c_str(), &Actions, nullptr, ArgP.data(), EnvP.data());
  posix_spawn_file_actions_destroy(&Actions);
  // posix_spawn returns its error number and doesn't put it in errno.
  if (Error != 0) throw EOSError(Program + ": " + std::strerror(Error));
  return Pid;
}

namespace {

// Runs one program headless and copies what it writes to Out, indented.
// Answers its exit code, or -1 with the reason in Out.
int RunHeadless(const String& Folder, const String& Program, std::ostream& Out) {
  int Pipe[2];
  // Close-on-exec keeps the pipe's own descriptors out of the child. The copies made by dup2 onto
  // its output and error stay open.
  if (pipe2(Pipe, O_CLOEXEC) != 0) {
    Out << "  cannot make a pipe: " << std::strerror(errno) << "\n";
    return -1;
  }
  pid_t Pid = 0;
  try {
    Pid = StartProgram(Folder, Program, {}, {"VX_BACKEND=headless"}, Pipe[1]);
  } catch (const Exception& E) {
    close(Pipe[0]);
    close(Pipe[1]);
    Out << "  cannot start " << E.Message() << "\n";
    return -1;
  }
  // The child has its own copies of the write end. If this one stayed open, read would never
  // report the end of the output and the loop would hang.
  close(Pipe[1]);
  String Line;
  char Buf[4096];
  // A chunk can end in the middle of a line, so the rest waits in Line: "ab\ncd" writes "ab" and
  // keeps "cd" for the next read.
  for (ssize_t N; (N = read(Pipe[0], Buf, sizeof Buf)) != 0;) {
    if (N < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (ssize_t I = 0; I < N; ++I) {
      if (Buf[I] != '\n') {
        Line += Buf[I];
        continue;
      }
      Out << "  " << Line << "\n";
      Line.clear();
    }
  }
  // The last line may come without a line break.
  if (!Line.empty()) Out << "  " << Line << "\n";
  close(Pipe[0]);
  int Status = 0;
  // Waiting comes after the output is drained: a child blocked on a full pipe would never end. A
  // wait interrupted by a signal is repeated.
  while (waitpid(Pid, &Status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(Status)) return WEXITSTATUS(Status);
  Out << "  ended by signal " << (WIFSIGNALED(Status) ? WTERMSIG(Status) : 0) << "\n";
  return -1;
}

}  // namespace

// Programs run strictly in turn, so their outputs don't mix, and a failure doesn't stop the rest.
// An empty list counts as passed, 0 of 0.
bool RunAllHeadless(const String& Folder, const std::vector<TDemoProgram>& Programs, std::ostream& Out) {
  Integer Passed = 0;
  for (const TDemoProgram& P : Programs) {
    Out << P.Program << ": " << P.Line << "\n";
    // Shows the heading before the program runs, which may take a while.
    Out.flush();
    const int Code = RunHeadless(Folder, P.Program, Out);
    if (Code == 0) ++Passed;
    Out << (Code == 0 ? "  ok   " : "  FAIL ") << P.Program
        << (Code == 0 ? " passed" : Code < 0 ? " did not run" : " exited with " + IntToStr(Code)) << "\n";
  }
  const Integer Count = static_cast<Integer>(Programs.size());
  Out << "vexor-demos: " << Passed << " of " << Count << " programs passed\n";
  return Passed == Count;
}

VX_IMPLEMENT_CLASS(TLauncherForm)

TLauncherForm::TLauncherForm(TComponent* AOwner, const String& Folder, std::vector<TDemoProgram> Programs)
    : TForm(AOwner, 0), FFolder(Folder), FPrograms(std::move(Programs)) {
  SetCaption("Vexor demos");
  SetBounds(0, 0, 680, 250);
  SetPosition(poScreenCenter);
  auto* Hint = new TLabel(this);
  Hint->SetParent(this);
  Hint->SetAlign(alTop);
  Hint->SetCaption("  Click a demo, or choose it and press Enter: it starts in a window of its own.");
  FStatus = new TLabel(this);
  FStatus->SetParent(this);
  FStatus->SetAlign(alBottom);
  FStatus->SetCaption(" ");
  FList = new TListBox(this);
  FList->SetParent(this);
  FList->SetAlign(alClient);
  for (const TDemoProgram& P : FPrograms) FList->Items()->Add(P.Program + "  \xE2\x80\x94  " + P.Line);
  FList->SetOnMouseUp([this](TObject* S, TMouseButton B, TShiftState Sh, Integer X, Integer Y) {
    ListMouseUp(S, B, Sh, X, Y);
  });
  FList->SetOnKeyDown([this](TObject* S, Word& Key, TShiftState Sh) { ListKeyDown(S, Key, Sh); });
  // Looks twice a second for programs that have ended.
  FReaper = new TTimer(this);
  FReaper->SetInterval(500);
  FReaper->SetOnTimer([this](TObject* S) { Reap(S); });
}

TLauncherForm::~TLauncherForm() {
  // The programs started go on running; only their ends are not collected.
  FReaper->SetEnabled(false);
}

// Answers the process id, or 0 when nothing is chosen or the start fails; the status line gives
// the reason for a failed start.
pid_t TLauncherForm::StartChosen() {
  const Integer I = FList->ItemIndex();
  if (I < 0 || I >= static_cast<Integer>(FPrograms.size())) return 0;
  const String& Program = FPrograms[static_cast<std::size_t>(I)].Program;
  try {
    const pid_t Pid = StartProgram(FFolder, Program);
    FRunning.push_back(Pid);
    FStatus->SetCaption(" Started " + Program + ".");
    return Pid;
  } catch (const Exception& E) {
    FStatus->SetCaption(" Cannot start " + E.Message());
    return 0;
  }
}

void TLauncherForm::ListMouseUp(TObject*, TMouseButton Button, TShiftState, Integer X, Integer Y) {
  // A click below the last item must not start the item that is still selected, so the point
  // itself has to hit one.
  if (Button != mbLeft || FList->ItemAtPos(TPoint(X, Y), true) < 0) return;
  StartChosen();
}

void TLauncherForm::ListKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key != VK_RETURN) return;
  // Setting the key to 0 marks it as handled.
  Key = 0;
  StartChosen();
}

void TLauncherForm::Reap(TObject*) {
  FRunning.erase(std::remove_if(FRunning.begin(), FRunning.end(),
                                [](pid_t Pid) {
                                  int Status = 0;
                                  // WNOHANG makes the call return at once with 0 while the program
                                  // still runs, so the window never blocks. Asking for each id by
                                  // itself leaves other child processes alone.
                                  return waitpid(Pid, &Status, WNOHANG) == Pid;
                                }),
                 FRunning.end());
}

}  // namespace vx::launcher
