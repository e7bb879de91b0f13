#pragma once
// Shared by the planner tests: a simple view whose period is a number of
// days, a control on a shown form, a receiver that records what the
// control tells it, items added as an application adds them, and the
// user's mouse and the screen at client points of a view.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "planner/PlannerDataVx.h"
#include "planner/PlannersVx.h"
#include "platform/backend/tests/ScreenColorTestSupport.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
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
// One hour as a date-time span.
inline constexpr TDateTime Hour = 1.0 / 24;
inline const TDateTime March15 = EncodeDate(2027, 3, 15);

// The message of what Call raises, "(nothing raised)" when it returns.
template <class Fn>
String RaisedText(Fn&& Call) {
  try {
    Call();
  } catch (const Exception& E) {
    return E.Message();
  }
  return "(nothing raised)";
}

// Root written into Bin as a form is stored, and its text form.
inline String WrittenFormText(TComponent* Root, TMemoryStream& Bin) {
  WriteComponent(Bin, Root);
  Bin.SetPosition(0);
  TStringStream Text;
  ObjectBinaryToText(&Bin, &Text);
  return Text.DataString();
}

inline TPlannerResourceVx* AddPlannerResource(TPlannerDataSourceVx* Source, const String& Name) {
  TPlannerResourceVx* R = Source->Resources()->Add();
  R->SetName(Name);
  return R;
}

// A new item as an application adds one: made by Source, filled in (More
// sets what else the test wants), posted, and the notices delivered.
inline TPlannerDataItemVx* AddPlannerItem(TPlannerDataSourceVx* Source, TDateTime Start, TDateTime End,
                                          TPlannerResourceVx* Resource, const String& Title, bool AllDay = false,
                                          const std::function<void(TPlannerDataItemVx* Item)>& More = {}) {
  TPlannerDataItemVx* Item = Source->CreatePlannerItem();
  Item->SetTitle(Title);
  Item->SetStartTime(Start);
  Item->SetEndTime(End);
  Item->SetAllDay(AllDay);
  Item->SetResource(Resource);
  if (More) More(Item);
  Item->EndEdit(true);
  ProcessPendingMessages();
  return Item;
}

// The type of the cell (ACol, ARow) of View (the top grid line's type
// where the view names none).
inline TPlannerViewCellTypeVx CellTypeOf(TCustomPlannerViewVx* View, Integer ACol, Integer ARow) {
  TPlannerViewCellTypeVx Type = pctTopGridLineCellVx;
  Integer LocalCol = 0, LocalRow = 0;
  View->GetCellType(ACol, ARow, Type, LocalCol, LocalRow);
  return Type;
}

// The user's left button and the screen's pixels at client points of the
// control a fixture names through MouseTarget (its view).
class TViewOnScreen {
 public:
  virtual ~TViewOnScreen() = default;

 protected:
  virtual TControl* MouseTarget() = 0;

  // A press waits out the double-click time first, so that presses of one
  // test stay single.
  void Press(const TPoint& P) {
    HeadlessBackend()->AdvanceClock(1000);
    HeadlessBackend()->MouseDown(bmbLeft, MouseTarget()->ClientToScreen(P));
    ProcessPendingMessages();
  }
  void MoveTo(const TPoint& P) {
    HeadlessBackend()->MouseMove(MouseTarget()->ClientToScreen(P));
    ProcessPendingMessages();
  }
  void Release(const TPoint& P) {
    HeadlessBackend()->MouseUp(bmbLeft, MouseTarget()->ClientToScreen(P));
    ProcessPendingMessages();
  }
  // The colour the screen shows at a client point.
  TColor PixelAt(Integer X, Integer Y) {
    const TPoint S = MouseTarget()->ClientToScreen(TPoint(X, Y));
    return ScreenColor(S.X, S.Y);
  }
  static TPoint Centre(const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }
};

}  // namespace vx::test
