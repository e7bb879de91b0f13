// The unit's shared state and its start-up and shut-down steps.

#include "toolctrls/ToolCtrlsVx.h"
#include "toolctrls/ToolCtrlsVxInternal.h"

namespace vx {

bool VexorDebugChecks = false;

namespace {

Integer ToolCtrlsVxStartCount = 0;
TToolCtrlsVxStepTrace StepTrace = nullptr;

struct TUnitStep {
  const char* Name;
  void (*Run)();
};

// The steps in their order. One place belongs to a unit that comes later:
// registering TSizeGripVx for lookup by name (after the shared bitmap).
const TUnitStep StartSteps[] = {
    {"FlatButtonWidth", [] { FlatButtonWidth = GetDefaultFlatButtonWidth(); }},
    {"ButtonsBitmapCache", [] { ButtonsBitmapCache = new TButtonsBitmapCache; }},
    {"GetCheckSize", [] { GetCheckSize(); }},
    {"InitGraphicProviders", [] { InitGraphicProviders(); }},
    {"PopupListVx", [] { ToolCtrlsVxCreatePopupList(); }},
    {"UsesBitmap", [] { UsesBitmap(); }},
    {"VexorManager", [] { delete SetVexorManager(new TVexorManager); }},
    {"GlobalWorkingTimeCalendar", [] { delete RegisterGlobalWorkingTimeCalendar(new TWorkingTimeCalendarVx(nullptr)); }},
    {"VexorDrawStyle", [] { delete SetVexorDrawStyle(new TVexorDrawStyleVx); }},
};

const TUnitStep EndSteps[] = {
    {"ButtonsBitmapCache", [] { FreeAndNil(ButtonsBitmapCache); }},
    {"ReleaseGraphicProviders", [] { ReleaseGraphicProviders(); }},
    {"PopupListVx", [] { ToolCtrlsVxFreePopupList(); }},
    {"ReleaseBitmap", [] { ReleaseBitmap(); }},
    {"VexorManager", [] { delete SetVexorManager(nullptr); }},
    {"GlobalWorkingTimeCalendar", [] { delete RegisterGlobalWorkingTimeCalendar(nullptr); }},
    {"VexorDrawStyle", [] { delete SetVexorDrawStyle(nullptr); }},
};

template <std::size_t N>
void RunSteps(const TUnitStep (&Steps)[N]) {
  for (const TUnitStep& S : Steps) {
    if (StepTrace) StepTrace(S.Name);
    S.Run();
  }
}

// Start-up and shut-down of the unit, in that order of steps; later topics
// add their steps here.
struct TToolCtrlsVxUnit {
  TToolCtrlsVxUnit() {
    RoughStringSearchProcVx = DefaultRoughStringSearchVx;
    RoughStringPosProcVx = DefaultRoughStringPosVx;
    ToolCtrlsVxInitialization();
  }
  ~TToolCtrlsVxUnit() {
    ToolCtrlsVxFinalization();
    RoughStringPosProcVx = nullptr;
    RoughStringSearchProcVx = nullptr;
  }
};
const TToolCtrlsVxUnit ToolCtrlsVxUnit;

}  // namespace

void ToolCtrlsVxInitialization() {
  if (ToolCtrlsVxStartCount++ == 0) RunSteps(StartSteps);
}

void ToolCtrlsVxFinalization() {
  if (ToolCtrlsVxStartCount > 0 && --ToolCtrlsVxStartCount == 0) RunSteps(EndSteps);
}

void SetToolCtrlsVxStepTrace(TToolCtrlsVxStepTrace Trace) { StepTrace = Trace; }

}  // namespace vx
