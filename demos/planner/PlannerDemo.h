#pragma once
// The planner walk-through: a form with a planner control over an
// in-memory table of 2,000 appointments of three resources, read through
// the data source's field map, every change the user makes written back
// into the table. The control holds a day, a week, a month, a year and a
// vertical hoursline view below its tool box; buttons above it switch the view, and a calendar
// picker at its left follows it and moves it; the Print button prints the
// view shown into a PDF file. The steps a user takes
// through it run with any input (demos/common/DemoInput.h): injected on the
// headless backend, or real input on a display (xdotool).

#include <memory>
#include <vector>

#include "demos/common/DemoInput.h"
#include "platform/db/DBTypes.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Forms.h"

namespace vx {
class TButton;
class TCustomPlannerViewVx;
class TMemTableVx;
class TPanel;
class TPlannerControlVx;
class TPlannerDataItemVx;
class TPlannerDataSourceVx;
class TPlannerCalendarPickerVx;
class TPlannerDayViewVx;
class TPlannerHorzYearViewVx;
class TPlannerMonthViewVx;
class TPlannerVertHourslineViewVx;
class TPlannerWeekViewVx;
}  // namespace vx

namespace vx::demo {

// The appointments of the walk-through: the same ones every run.
inline constexpr Integer PlannerDemoItemCount = 2000;
// The resources: ResourceID 1 to PlannerDemoResourceCount.
inline constexpr Integer PlannerDemoResourceCount = 3;

// One generated appointment, as a row of the table holds it.
struct TPlannerDemoRow {
  Integer ItemID = 0;
  String Title;
  String Body;
  TDateTime StartTime = 0;
  TDateTime EndTime = 0;
  bool AllDay = false;
  Integer ResourceID = 0;
};

// Count appointments of the year of PlannerDemoDate from a fixed seed:
// most of them within the working hours of one day, some all day, some
// over several days. ItemID counts from 1; titles are unique.
std::vector<TPlannerDemoRow> MakePlannerDemoRows(Integer Count = PlannerDemoItemCount);
// The day the walk-through starts on: Monday, 15 March 2027.
TDateTime PlannerDemoDate();

// The form and what it shows. The form owns everything on it.
class TPlannerDemoForm : public TForm {
  VX_CLASS(TPlannerDemoForm, TForm)
 public:
  explicit TPlannerDemoForm(TComponent* AOwner);
  ~TPlannerDemoForm() override;

  // The table: ItemID (the key), Title, Body, StartTime, EndTime, AllDay,
  // ResourceID.
  TMemTableVx* Table() const { return FTable; }
  TPlannerDataSourceVx* Source() const { return FSource; }
  TPlannerControlVx* Planner() const { return FPlanner; }
  TPlannerDayViewVx* DayView() const { return FDayView; }
  TPlannerWeekViewVx* WeekView() const { return FWeekView; }
  TPlannerMonthViewVx* MonthView() const { return FMonthView; }
  TPlannerHorzYearViewVx* YearView() const { return FYearView; }
  // One day, the resources side by side.
  TPlannerVertHourslineViewVx* HourslineView() const { return FHourslineView; }
  TPlannerCalendarPickerVx* CalendarPicker() const { return FCalendarPicker; }
  // The bar of view buttons above the control, and the button that shows View.
  TPanel* ViewBar() const { return FViewBar; }
  TButton* ViewButton(TCustomPlannerViewVx* View) const;
  // The button that prints the view shown, and the PDF file it writes
  // (in TMPDIR, named after the process; removed with the form).
  TButton* PrintButton() const { return FPrintButton; }
  const String& PrintFileName() const { return FPrintFileName; }
  // Prints the control's active view through its print service into
  // PrintFileName.
  void PrintActiveView();

  // The plan item of the table's key, nullptr when the source has none.
  TPlannerDataItemVx* ItemByID(Integer ItemID) const;
  // The next free key of the table.
  Integer NextItemID() const { return FLastItemID + 1; }

 private:
  friend TPlannerDemoForm* CreatePlannerDemoForm(TComponent*, Integer);
  void CreateTable(const std::vector<TPlannerDemoRow>& Rows);
  void CreatePlanner();
  void AddViewButton(const String& Caption, TCustomPlannerViewVx* View);
  // The data source's storage event: the change of Item goes into the table.
  void WriteBack(TPlannerDataItemVx* Item, TUpdateStatus Status);
  void WriteRow(TPlannerDataItemVx* Item, TUpdateStatus Status);
  // The table's row of ItemID becomes current; raises when there is none.
  void LocateRow(const Variant& ItemID);
  void WriteFields(TPlannerDataItemVx* Item);

  TMemTableVx* FTable = nullptr;
  TPlannerDataSourceVx* FSource = nullptr;
  TPlannerControlVx* FPlanner = nullptr;
  TPlannerDayViewVx* FDayView = nullptr;
  TPlannerWeekViewVx* FWeekView = nullptr;
  TPlannerMonthViewVx* FMonthView = nullptr;
  TPlannerHorzYearViewVx* FYearView = nullptr;
  TPlannerVertHourslineViewVx* FHourslineView = nullptr;
  TPlannerCalendarPickerVx* FCalendarPicker = nullptr;
  TPanel* FViewBar = nullptr;
  std::vector<std::pair<TCustomPlannerViewVx*, TButton*>> FViewButtons;
  TButton* FPrintButton = nullptr;
  String FPrintFileName;
  Integer FLastItemID = 0;
};

// The form over Count generated appointments, the week of PlannerDemoDate
// in the week view.
TPlannerDemoForm* CreatePlannerDemoForm(TComponent* AOwner, Integer Count = PlannerDemoItemCount);

// Runs the steps on a shown form. A step that fails is reported and the
// next one still runs.
std::vector<TDemoStepResult> RunPlannerDemoSteps(TPlannerDemoForm* Form, TDemoInput& Input);

}  // namespace vx::demo
