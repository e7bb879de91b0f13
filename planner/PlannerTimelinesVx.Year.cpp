// The year view: twelve month rows a resource, items cut per month.

#include "planner/PlannerTimelinesVx.h"

namespace vx {}  // namespace vx
