#pragma once
// The items of the year view benchmark: one resource and Count items from a
// fixed seed spread over the year of FirstDay; most last 15 minutes to four
// hours, every tenth is all-day and every twentieth runs two to twelve days,
// so that some cross a month's end.

#include <random>

#include "planner/PlannerDataVx.h"
#include "platform/rtl/DateUtils.h"

namespace vx::bench {

inline void FillPlannerYearBenchItems(TPlannerDataSourceVx& Source, Integer Count, TDateTime FirstDay,
                                      unsigned Seed = 20270101) {
  TPlannerResourceVx* Resource = Source.Resources()->Add();
  Resource->SetName("Room 1");
  Resource->SetResourceID(1);
  const Integer Days = static_cast<Integer>(IncMonth(FirstDay, 12) - FirstDay);
  std::mt19937 Rng(Seed);
  std::uniform_int_distribution<int> Day(0, Days - 1), Minute(0, 20 * 60), Length(15, 240), Span(2, 12);
  for (Integer I = 0; I < Count; ++I) {
    TPlannerDataItemVx* Item = Source.CreatePlannerItem();
    const TDateTime Date = FirstDay + Day(Rng);
    const int StartMinute = Minute(Rng), Minutes = Length(Rng), SpanDays = Span(Rng);
    const bool AllDay = I % 10 == 0, Long = I % 20 == 5;
    Item->SetTitle("Meeting " + IntToStr(I));
    Item->SetStartTime(AllDay ? Date : Date + StartMinute / 1440.0);
    Item->SetEndTime(AllDay ? Date + 1 : Long ? Date + SpanDays + StartMinute / 1440.0
                                             : Date + (StartMinute + Minutes) / 1440.0);
    Item->SetAllDay(AllDay);
    Item->SetResource(Resource);
    Item->EndEdit(true);
  }
}

}  // namespace vx::bench
