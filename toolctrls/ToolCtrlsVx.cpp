// The unit's shared state and its start-up and shut-down steps.

#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

bool VexorDebugChecks = false;

namespace {

// Start-up and shut-down of the unit, in that order of steps; later topics
// add their steps here.
struct TToolCtrlsVxUnit {
  TToolCtrlsVxUnit() {
    RoughStringSearchProcVx = DefaultRoughStringSearchVx;
    RoughStringPosProcVx = DefaultRoughStringPosVx;
  }
  ~TToolCtrlsVxUnit() {
    RoughStringPosProcVx = nullptr;
    RoughStringSearchProcVx = nullptr;
  }
};
const TToolCtrlsVxUnit ToolCtrlsVxUnit;

}  // namespace

}  // namespace vx
