#pragma once
// Shared by the timeline tests: a control on a shown form over a data
// source, a timeline view of a given class made by the control and shown
// at a given time, items added as an application adds them, and the mouse.

#include <gtest/gtest.h>

#include "planner/PlannerTimelinesVx.h"
#include "planner/tests/PlannerControlTestSupport.h"
#include "platform/backend/VirtualClock.h"

namespace vx::test {

inline constexpr TDateTime TimelineHour = 1.0 / 24;

class PlannerTimelineTest : public PlannerControlOnForm, public TViewOnScreen {
 protected:
  TControl* MouseTarget() override { return View; }
  void SetUp() override {
    PlannerControlOnForm::SetUp();
    SavedNow = Headless->VirtualClock().Now();
    // Today lies far from every period shown unless a test says otherwise.
    Headless->VirtualClock().SetNow(EncodeDate(2031, 6, 4) + 12 * TimelineHour);
    Form->SetBounds(0, 0, 900, 700);
    Source = new TPlannerDataSourceVx(Form);
    Control->SetPlannerDataSource(Source);
  }
  void TearDown() override {
    Headless->VirtualClock().SetNow(SavedNow);
    PlannerControlOnForm::TearDown();
  }

  // A view of class V, the control's active one, showing the period of At.
  template <typename V>
  V* Open(TDateTime At) {
    auto* Made = static_cast<V*>(Control->CreatePlannerGrid(V::StaticClass(), Form));
    Control->SetActivePlannerView(Made);
    Control->SetCurrentTime(At);
    ProcessPendingMessages();
    View = Made;
    return Made;
  }
  TPlannerAxisTimelineViewVx* OpenHours(bool Horizontal, TDateTime At) {
    if (Horizontal) return Open<TPlannerHorzHourslineViewVx>(At);
    return Open<TPlannerVertHourslineViewVx>(At);
  }
  TPlannerAxisTimelineViewVx* OpenDays(bool Horizontal, TDateTime At) {
    if (Horizontal) return Open<TPlannerHorzDayslineViewVx>(At);
    return Open<TPlannerVertDayslineViewVx>(At);
  }
  TPlannerResourceVx* AddResource(const String& Name) { return AddPlannerResource(Source, Name); }
  TPlannerDataItemVx* AddItem(TDateTime Start, TDateTime End, TPlannerResourceVx* Resource = nullptr,
                              const String& Title = "") {
    return AddPlannerItem(Source, Start, End, Resource, Title);
  }
  TTimeSpanDisplayItemVx* SpanOf(TPlannerDataItemVx* Item) { return View->SpanItemByPlanItem(Item); }
  // The box of an item in client coordinates as the view draws it.
  TRect Box(TPlannerDataItemVx* Item) {
    TTimeSpanDisplayItemVx* Span = SpanOf(Item);
    return Span ? View->GetSpanItemDrawRect(Span) : TRect();
  }
  TPoint CellCentre(Integer ACol, Integer ARow) {
    const TRect R = View->CellRect(ACol, ARow, false, true);
    return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  void Click(const TPoint& P) {
    Press(P);
    Release(P);
  }
  void Drag(const TPoint& From, const TPoint& To) {
    Press(From);
    // Two steps: the first one starts the move, the second one moves.
    MoveTo(TPoint((From.X + To.X) / 2, (From.Y + To.Y) / 2));
    MoveTo(To);
    Release(To);
  }
  void Repaint() {
    View->Invalidate();
    ProcessPendingMessages();
  }
  // The first day of the week holding T in the view's locale.
  TDateTime WeekOf(TDateTime T) { return PlannerStartOfTheWeekVx(T, View->FirstWeekDayNum()); }

  TDateTime SavedNow = 0;
  TPlannerDataSourceVx* Source = nullptr;
  TPlannerAxisTimelineViewVx* View = nullptr;
};

}  // namespace vx::test
