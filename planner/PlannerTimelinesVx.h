#pragma once
// The planner's timeline views: time runs along one grid axis and the
// resources lie side by side along the other. The axis timeline fixes the
// period (a day or a week in half-hour cells, a week or a month in day
// cells) and maps a time linearly to a pixel along the time axis; the
// vertical and horizontal timelines lay out the grid, paint the day
// boundaries and place the boxes, and the hourslines and dayslines choose
// their range. The year view shows a whole year, one row a month and one
// column a weekday position, with items cut per month.
//
// Overlapping items of one resource share lanes by the overlap columns of
// the calendar views (PlaceSpansInOverlapColumnsVx).

#include "planner/PlannerViewsVx.h"

namespace vx {

// What an axis timeline shows and in which unit: the first two kinds are
// the hour kinds (one cell a half hour), the last two the day kinds.
enum TTimePlanRangeKind { rkDayByHoursVx, rkWeekByHoursVx, rkWeekByDaysVx, rkMonthByDaysVx };
VX_ENUM_NAMES(TTimePlanRangeKind, rkDayByHoursVx, rkWeekByHoursVx, rkWeekByDaysVx, rkMonthByDaysVx)

// The direction of the time axis (the names are spelled so in stored forms).
enum TAxisTimeBandOreintationVx { atboVerticalVx, atboHorizonalVx };
VX_ENUM_NAMES(TAxisTimeBandOreintationVx, atboVerticalVx, atboHorizonalVx)

// The ranges a daysline and an hoursline offer.
enum TDayslineRangeVx { dlrWeekVx, dlrMonthVx };
VX_ENUM_NAMES(TDayslineRangeVx, dlrWeekVx, dlrMonthVx)
enum THourslineRangeVx { hlrDayVx, hlrWeekVx };
VX_ENUM_NAMES(THourslineRangeVx, hlrDayVx, hlrWeekVx)

// ---------------------------------------------------------------------------
// Axis timeline, vertical and horizontal timelines, dayslines and hourslines

// (the axis timeline, timeline, daysline and hoursline classes)

// ---------------------------------------------------------------------------
// Year view

// (the year view and its areas)

}  // namespace vx
