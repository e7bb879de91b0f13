/*
 * Loads a demo's form from its resource module and runs the walk-through on it. A form is filled
 * by ReadStoredForm, after which RequireStoredComponent can find its components by name.
 * RunDemoFormSteps makes and shows the form, runs the steps, takes the optional picture and turns
 * the combined result into an exit code.
 */
#include "demos/common/DemoForm.h"

#include <iostream>

#include "platform/rtl/Component.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Forms.h"

namespace vx::demo {

void ReadStoredForm(TComponent* Form, TResourceModule* Module) {
  const String Name = Form->ClassName();
  if (!Module || !FindResource(Module, Name, RT_RCDATA)) throw EResNotFound(SResNotFound, {Name});
  TResourceStream Res(Module, Name, RT_RCDATA);
  // The guard below pairs this call with EndGlobalLoading even when reading raises;
  // NotifyGlobalLoading is then skipped, so it runs only after a complete read.
  BeginGlobalLoading();
  TScopeGuard End([] { EndGlobalLoading(); });
  const TStreamOriginalFormat Format = TestStreamFormat(&Res);
  if (Format == sofText || Format == sofUTF8Text) {
    TMemoryStream Binary;
    ObjectTextToBinary(&Res, &Binary);
    // The conversion leaves the position after the last byte written, and reading has to start at
    // the first.
    Binary.SetPosition(0);
    ReadComponent(Binary, Form);
  } else {
    ReadComponent(Res, Form);
  }
  NotifyGlobalLoading();
}

TComponent* RequireStoredComponent(TComponent* Form, const char* Name, TClass Class) {
  TComponent* C = Form->FindComponent(Name);
  if (!C || !C->InheritsFrom(Class))
    throw EComponentError(Form->ClassName() + ": the stored form has no " + Class->ClassName() + " \"" + Name + "\"");
  return C;
}

int RunDemoFormSteps(bool RealInput, const String& ShotFile, const String& Title,
                     const std::function<TForm*()>& MakeForm,
                     const std::function<std::vector<TDemoStepResult>(TForm* Form, TDemoInput& Input)>& Steps,
                     const std::function<void(TForm* Form)>& BeforeShot,
                     const std::function<String(TForm* Form)>& Summary) {
  std::unique_ptr<TDemoInput> Input = RealInput ? NewXdotoolDemoInput() : NewHeadlessDemoInput();
  TForm* Form = MakeForm();
  // Input is declared before this guard, so the form is deleted first and the input object
  // outlives it, also when a step raises.
  TScopeGuard Free([Form] { delete Form; });
  Form->Show();
  Input->Settle({}, 300);
  std::cout << Title << "\n";
  const String Line = Summary ? Summary(Form) : String();
  bool All = PrintDemoSteps(std::cout, Steps(Form, *Input));
  if (!ShotFile.empty()) {
    if (BeforeShot) BeforeShot(Form);
    Input->Settle({}, 300);
    const bool Shot = SaveScreenPicture(Form, ShotFile);
    std::cout << (Shot ? "  ok   screenshot written to " : "  FAIL screenshot to ") << ShotFile << "\n";
    All &= Shot;
  }
  if (!Line.empty()) std::cout << Line << "\n";
  std::cout << (All ? "Every step passed." : "Some steps failed.") << "\n";
  return All ? 0 : 1;
}

}  // namespace vx::demo
