// The axis timeline: the period a timeline view shows, the linear time-to-pixel
// mapping and the lanes of overlapping items.

#include "planner/PlannerTimelinesVx.h"

namespace vx {}  // namespace vx
