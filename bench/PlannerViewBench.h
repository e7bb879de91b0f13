#pragma once
// The items the planner view benchmarks show: three resources and Count
// items from a fixed seed between FirstDay and FirstDay + Days, lengths from
// 15 minutes to four hours, a tenth of them all-day.

#include <random>

#include "planner/PlannerDataVx.h"

namespace vx::bench {

inline void FillPlannerBenchItems(TPlannerDataSourceVx& Source, Integer Count, TDateTime FirstDay, Integer Days,
                                  unsigned Seed = 20270301) {
  TPlannerResourceVx* Resources[3];
  for (Integer R = 0; R < 3; ++R) {
    Resources[R] = Source.Resources()->Add();
    Resources[R]->SetName("Room " + IntToStr(R + 1));
    Resources[R]->SetResourceID(R + 1);
  }
  std::mt19937 Rng(Seed);
  std::uniform_int_distribution<int> Day(0, Days - 1), Minute(0, 20 * 60), Length(15, 240), Resource(0, 2);
  for (Integer I = 0; I < Count; ++I) {
    TPlannerDataItemVx* Item = Source.CreatePlannerItem();
    const TDateTime Date = FirstDay + Day(Rng);
    const int StartMinute = Minute(Rng), Minutes = Length(Rng);
    const bool AllDay = I % 10 == 0;
    Item->SetTitle("Meeting " + IntToStr(I));
    Item->SetStartTime(AllDay ? Date : Date + StartMinute / 1440.0);
    Item->SetEndTime(AllDay ? Date + 1 : Date + (StartMinute + Minutes) / 1440.0);
    Item->SetAllDay(AllDay);
    Item->SetResource(Resources[Resource(Rng)]);
    Item->EndEdit(true);
  }
}

}  // namespace vx::bench
