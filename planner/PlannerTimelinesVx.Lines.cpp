// The vertical and horizontal timelines and their daysline and hoursline views.

#include "planner/PlannerTimelinesVx.h"

namespace vx {}  // namespace vx
