#pragma once
// vexor-demos: the window a newcomer sees first. It lists the two
// walk-throughs and the four demo programs with a line on what each shows,
// and starts the chosen one, from the launcher's own folder, as a process
// of its own, staying open itself. Without a display it runs every program
// headless in turn and reports their steps instead.

#include <sys/types.h>

#include <iosfwd>
#include <vector>

#include "platform/vcl/Forms.h"

namespace vx {
class TLabel;
class TListBox;
class TTimer;
}  // namespace vx

namespace vx::launcher {

// One program of the list: its file name in the folder, and what it shows.
struct TDemoProgram {
  String Program;
  String Line;
};

// The programs in the order the launcher lists them.
const std::vector<TDemoProgram>& DemoPrograms();

// The folder of the running program ("." when it cannot be told).
String ProgramFolder();

// Starts Folder/Program with Args as a process of its own, with Env added
// to the environment, its output going to OutFd when it is not -1.
// Answers its id; a program that cannot be started raises EOSError naming
// it and the reason.
pid_t StartProgram(const String& Folder, const String& Program, const std::vector<String>& Args = {},
                   const std::vector<String>& Env = {}, int OutFd = -1);

// Runs every program of Programs from Folder in turn without a display
// (VX_BACKEND=headless), writing a heading, the program's own lines and its
// result to Out. Answers whether every program ran and exited with 0.
bool RunAllHeadless(const String& Folder, const std::vector<TDemoProgram>& Programs, std::ostream& Out);

// The launcher's window: the list of programs and a status line.
class TLauncherForm : public TForm {
  VX_CLASS(TLauncherForm, TForm)
 public:
  TLauncherForm(TComponent* AOwner, const String& Folder, std::vector<TDemoProgram> Programs);
  ~TLauncherForm() override;

  TListBox* List() const { return FList; }
  // What the last start did: "Started VertGridDemo." or the program's name
  // with the reason it could not be started.
  TLabel* Status() const { return FStatus; }
  const std::vector<TDemoProgram>& Programs() const { return FPrograms; }
  // Starts the chosen program (ItemIndex); answers its id, or 0 when none
  // is chosen or it could not be started (the status line says why).
  pid_t StartChosen();
  // The processes started that have not ended yet.
  const std::vector<pid_t>& Running() const { return FRunning; }

 private:
  void ListMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void ListKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  // Collects the processes that have ended.
  void Reap(TObject* Sender);

  String FFolder;
  std::vector<TDemoProgram> FPrograms;
  TListBox* FList = nullptr;
  TLabel* FStatus = nullptr;
  TTimer* FReaper = nullptr;
  std::vector<pid_t> FRunning;
};

}  // namespace vx::launcher
