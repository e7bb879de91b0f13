#pragma once
// The input a demo's walk-through sends, in screen coordinates: injected on
// the headless backend, or real input from xdotool on a display. Shared by
// the demos and the end-to-end tests of the components.

#include <functional>
#include <memory>

#include "platform/rtl/Types.h"

namespace vx {
class TWinControl;
}

namespace vx::demo {

// The input the steps send, in screen coordinates.
class TDemoInput {
 public:
  virtual ~TDemoInput() = default;
  virtual void Click(const TPoint& P) = 0;
  // Presses at From, moves in a few steps to To and releases there.
  virtual void Drag(const TPoint& From, const TPoint& To) = 0;
  virtual void Key(Word VirtualKey, bool Ctrl = false, bool Shift = false) = 0;
  virtual void Type(const String& Text) = 0;
  // Turns the wheel at P by Notches (positive away from the user).
  virtual void Wheel(const TPoint& P, Integer Notches) = 0;
  // Lets the program handle what arrived: until Done answers true, or a
  // while when there is no Done. Answers Done's last answer (true without one).
  virtual bool Settle(const std::function<bool()>& Done = {}, Integer Ms = 2000) = 0;
};

// Input injected on the headless backend; Settle runs the message loop,
// the main thread's synchronised calls and the virtual clock.
std::unique_ptr<TDemoInput> NewHeadlessDemoInput();
// Real input from xdotool beside the message loop (a display is needed).
std::unique_ptr<TDemoInput> NewXdotoolDemoInput();

// What Control's window shows, read from the screen, as a PNG file.
bool SaveScreenPicture(TWinControl* Control, const String& FileName);

}  // namespace vx::demo
