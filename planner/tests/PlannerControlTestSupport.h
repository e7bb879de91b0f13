#pragma once
// Shared by the planner control and tool box tests: a simple view whose
// period is a number of days, a control on a shown form, and a receiver
// that records what the control tells it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "planner/PlannerDataVx.h"
#include "planner/PlannersVx.h"
#include "platform/rtl/DateUtils.h"
#include "toolctrls/tests/FormTestSupport.h"

namespace vx::test {

// A view that shows PeriodDays days from its start date, as a day (1) or a
// week (7) view would.
class TTestDayViewVx : public TCustomPlannerViewVx {
  VX_CLASS(TTestDayViewVx, TCustomPlannerViewVx)
 public:
  explicit TTestDayViewVx(TComponent* AOwner) : TCustomPlannerViewVx(AOwner) {}
  ~TTestDayViewVx() override {
    if (OnDestroy) OnDestroy(Name());
  }

  THoursBarAreaVx* CreateHoursBarArea() override { return new THoursVertBarAreaVx(this); }
  TDayNameAreaVx* CreateDayNameArea() override { return new TDayNameVertAreaVx(this); }
  TDateTime AppendPeriod(TDateTime Time, Integer Periods) override { return Time + Periods * PeriodDays; }
  TDateTime NextDate() override { return StartDate() + PeriodDays; }
  TDateTime PriorDate() override { return StartDate() - PeriodDays; }
  String GetPeriodCaption() override { return DateRangeToStr(StartDate(), StartDate() + PeriodDays); }
  void GetViewPeriod(TDateTime& AStartDate, TDateTime& AEndDate) override {
    AStartDate = StartDate();
    AEndDate = StartDate() + PeriodDays;
  }

  Integer PeriodDays = 1;
  std::function<void(const String& Name)> OnDestroy;
};

// A calendar-picker-like receiver that shows Start to End (0 to 0: none).
class TTestChangeReceiver : public TNoRefCountObject, public IPlannerControlChangeReceiverVx {
 public:
  void PlannerDataSourceChange(TObject* Sender) override {
    ++Changes;
    LastSender = Sender;
  }
  void GetViewPeriod(TDateTime& AStartDate, TDateTime& AEndDate) override {
    AStartDate = Start;
    AEndDate = End;
  }

  TDateTime Start = 0;
  TDateTime End = 0;
  Integer Changes = 0;
  TObject* LastSender = nullptr;
};

// A control filling a shown form, so that windows and the tool box layout exist.
class PlannerControlOnForm : public SizableFormTest {
 protected:
  void SetUp() override {
    SizableFormTest::SetUp();
    Form->SetName("PlannerForm");
    Form->SetBounds(50, 50, 500, 400);
    Control = new TPlannerControlVx(Form);
    Control->SetName("Planner1");
    Control->SetParent(Form);
    Control->SetAlign(alClient);
    ProcessPendingMessages();
  }
  TTestDayViewVx* AddView(const String& Name, Integer PeriodDays = 1) {
    auto* View = static_cast<TTestDayViewVx*>(Control->CreatePlannerGrid(TTestDayViewVx::StaticClass(), Form));
    View->SetName(Name);
    View->PeriodDays = PeriodDays;
    return View;
  }

  TPlannerControlVx* Control = nullptr;
};

// 15 March 2027, a Monday.
inline const TDateTime March15 = EncodeDate(2027, 3, 15);

}  // namespace vx::test
