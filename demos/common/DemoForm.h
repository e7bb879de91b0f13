#pragma once
// The stored form of a demo program. Every demo names its main form class
// TForm1, so each keeps its stored form in a resource module of its own
// (see vexor_add_demo in demos/CMakeLists.txt) instead of the library's,
// where the stored forms of two demos linked into one program would meet
// under one name.

#include <functional>
#include <vector>

#include "demos/common/DemoInput.h"
#include "platform/rtl/Object.h"

namespace vx {
class TComponent;
class TForm;
class TResourceModule;
}  // namespace vx

namespace vx::demo {

// Reads into Form its stored form: the component stream, in text or binary
// form, that Module holds as the RT_RCDATA resource named after Form's
// class. A form made with TForm(AOwner, 0) calls it from AfterConstruction
// before its own, so that OnCreate runs on the read form. Raises
// EResNotFound when Module has no such resource and the reader's error for
// a damaged stream.
void ReadStoredForm(TComponent* Form, TResourceModule* Module);

// The component Name that Form's stored form made, of class Class (or one
// derived from it); raises EComponentError naming both when there is none.
TComponent* RequireStoredComponent(TComponent* Form, const char* Name, TClass Class);
template <class T>
T* StoredComponent(TComponent* Form, const char* Name) {
  return static_cast<T*>(RequireStoredComponent(Form, Name, T::StaticClass()));
}

// The steps of a demo program on its form, as its main block runs them
// without a display or with --check: the form MakeForm makes is shown, the
// steps run with real (xdotool) or injected input and are printed under
// Title, one line a step; with a ShotFile the form is pictured after
// BeforeShot prepared it. Summary, when given, sums up the form in a line,
// taken before the steps and printed after them. The form is freed.
// Answers the exit code: 0 when every step passed.
int RunDemoFormSteps(bool RealInput, const String& ShotFile, const String& Title,
                     const std::function<TForm*()>& MakeForm,
                     const std::function<std::vector<TDemoStepResult>(TForm* Form, TDemoInput& Input)>& Steps,
                     const std::function<void(TForm* Form)>& BeforeShot,
                     const std::function<String(TForm* Form)>& Summary = {});

}  // namespace vx::demo
