#pragma once
// The input a demo's walk-through sends, in screen coordinates: injected on
// the headless backend, or real input from xdotool on a display. Shared by
// the demos and the end-to-end tests of the components.

#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

#include "platform/rtl/Types.h"

namespace vx {
class TCustomForm;
class TForm;
class TWinControl;
}

namespace vx::demo {

// The input the steps send, in screen coordinates.
class TDemoInput {
 public:
  virtual ~TDemoInput() = default;
  virtual void Click(const TPoint& P) = 0;
  // Two clicks at P, quick enough to make a double click.
  virtual void DoubleClick(const TPoint& P) = 0;
  // Presses at From, moves in a few steps to To and releases there.
  virtual void Drag(const TPoint& From, const TPoint& To) = 0;
  // The same at a hand's pace: Ms of time pass after the press and after
  // each move, so that what follows the mouse from a timer (a grid's row
  // move) sees every step.
  virtual void DragSlowly(const TPoint& From, const TPoint& To, Integer Ms = 80) = 0;
  virtual void Key(Word VirtualKey, bool Ctrl = false, bool Shift = false) = 0;
  virtual void Type(const String& Text) = 0;
  // Turns the wheel at P by Notches (positive away from the user).
  virtual void Wheel(const TPoint& P, Integer Notches) = 0;
  // Lets the program handle what arrived: until Done answers true, or a
  // while when there is no Done. Answers Done's last answer (true without one).
  virtual bool Settle(const std::function<bool()>& Done = {}, Integer Ms = 2000) = 0;

  // Body runs once while the next modal form shows, from inside its modal
  // loop, with the form: the input it sends reaches that form. A form the
  // body leaves open is cancelled after 15 seconds, so that a step that
  // went wrong ends instead of waiting for a user who is not there.
  void DuringNextModalForm(std::function<void(TCustomForm* Form)> Body);
  // The next message dialog, captioned Caption, is answered by the key
  // VirtualKey (VK_RETURN presses its default button).
  virtual void AnswerNextMessage(const String& Caption, Word VirtualKey) = 0;
  // Whether a form armed by DuringNextModalForm has been seen and its body run.
  bool ModalFormHandled() const { return FModalHandled; }

 protected:
  // Called while a modal form is awaited or watched: the headless input
  // lets the virtual clock run for the modal loop's timers.
  virtual void ModalWatchStarted() {}

 private:
  class TModalWatch;
  std::shared_ptr<TModalWatch> FModalWatch;
  bool FModalHandled = false;
};

// Input injected on the headless backend; Settle runs the message loop,
// the main thread's synchronised calls and the virtual clock.
std::unique_ptr<TDemoInput> NewHeadlessDemoInput();
// Real input from xdotool beside the message loop (a display is needed).
std::unique_ptr<TDemoInput> NewXdotoolDemoInput();

// One step of a walk-through.
struct TDemoStepResult {
  String Name;
  bool Passed = false;
  // What the step saw, in a line.
  String Report;
};

// The steps of a walk-through and what each saw.
class TDemoStepLog {
 public:
  // Runs Body as the step Name: it passes when Body answers true; an
  // error it raises fails it, and the next step still runs.
  void Step(const char* Name, const std::function<bool()>& Body);
  // Notes what the step saw; answers Ok so that a check reads as one line.
  bool Saw(bool Ok, const String& What);
  const std::vector<TDemoStepResult>& Results() const { return FResults; }

 private:
  std::vector<TDemoStepResult> FResults;
  String FSeen;
};

// One line a step: "ok" or "FAIL", its name and what it saw. Answers
// whether every step passed.
bool PrintDemoSteps(std::ostream& Out, const std::vector<TDemoStepResult>& Steps);

// The main block of a walk-through program. With --check the steps run
// with real input (exit code 77 without a display: nothing to check);
// without a display (or with VX_BACKEND=headless) they run with injected
// input; otherwise the form MainForm makes shows until it is closed.
// "--screenshot FILE" passes FILE to the steps. Answers the exit code;
// an error is reported under ProgramName's name.
int RunDemoProgram(int argc, char** argv, const char* ProgramName,
                   const std::function<int(bool RealInput, const String& ShotFile)>& Steps,
                   const std::function<TForm*()>& MainForm);

// What Control's window shows, read from the screen, as a PNG file.
bool SaveScreenPicture(TWinControl* Control, const String& FileName);

}  // namespace vx::demo
