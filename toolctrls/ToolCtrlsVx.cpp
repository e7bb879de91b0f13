// The unit's shared state and its start-up and shut-down steps.

#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

bool VexorDebugChecks = false;

namespace {

Integer UnitStartCount = 0;
TToolCtrlsVxStepTrace StepTrace = nullptr;

struct TUnitStep {
  const char* Name;
  void (*Run)();
};

// The steps in their order. Two places belong to units that come later:
// registering TSizeGripVx for lookup by name (after the shared bitmap),
// and the popup list made and freed with the graphic providers.
const TUnitStep StartSteps[] = {
    {"FlatButtonWidth", [] { FlatButtonWidth = GetDefaultFlatButtonWidth(); }},
    {"ButtonsBitmapCache", [] { ButtonsBitmapCache = new TButtonsBitmapCache; }},
    {"GetCheckSize", [] { GetCheckSize(); }},
    {"InitGraphicProviders", [] { InitGraphicProviders(); }},
    {"UsesBitmap", [] { UsesBitmap(); }},
    {"VexorManager", [] { delete SetVexorManager(new TVexorManager); }},
    {"GlobalWorkingTimeCalendar", [] { delete RegisterGlobalWorkingTimeCalendar(new TWorkingTimeCalendarVx(nullptr)); }},
    {"VexorDrawStyle", [] { delete SetVexorDrawStyle(new TVexorDrawStyleVx); }},
};

const TUnitStep EndSteps[] = {
    {"ButtonsBitmapCache", [] { FreeAndNil(ButtonsBitmapCache); }},
    {"ReleaseGraphicProviders", [] { ReleaseGraphicProviders(); }},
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
  if (UnitStartCount++ == 0) RunSteps(StartSteps);
}

void ToolCtrlsVxFinalization() {
  if (UnitStartCount > 0 && --UnitStartCount == 0) RunSteps(EndSteps);
}

void SetToolCtrlsVxStepTrace(TToolCtrlsVxStepTrace Trace) { StepTrace = Trace; }

}  // namespace vx
