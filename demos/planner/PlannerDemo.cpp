// The walk-through's form, its appointments and their way back into the table.

#include "demos/planner/PlannerDemo.h"

#include "memtable/MemTableVx.h"
#include "planner/PlannerCalendarPickerVx.h"
#include "planner/PlannerDataVx.h"
#include "planner/PlannerTimelinesVx.h"
#include "planner/PlannerViewsVx.h"
#include "planner/PlannersVx.h"
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "planner/PrintPlannersVx.h"
#include "printing/PrntsVx.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/StdCtrls.h"

namespace vx::demo {

// Builds a planner form over an in-memory table and carries each change of an appointment back
// into that table. CreatePlannerDemoForm runs the stages in order: rows are generated from a fixed
// seed, CreateTable stores them, and CreatePlanner loads them through the data source and sets up
// the views, buttons and calendar picker. Later changes come back through the source's storage
// event to WriteBack, which finds or appends the row by ItemID. FLastItemID is shared by the
// filling and the inserting, so new keys carry on after the generated ones.
VX_IMPLEMENT_CLASS(TPlannerDemoForm)

namespace {

// A small generator of its own, so that the appointments are the same with
// every standard library.
class TDemoRandom {
 public:
  // The seed must not be zero: shifts and exclusive ors of zero give zero, so every draw would be
  // 0.
  explicit TDemoRandom(UInt64 Seed) : FState(Seed) {}
  // 0 .. N - 1.
  Integer Next(Integer N) {
    // One xorshift step on 64 unsigned bits; the state carries over, so each draw depends on all
    // the draws before it.
    FState ^= FState << 13;
    FState ^= FState >> 7;
    FState ^= FState << 17;
    // The remainder keeps the result below N, which must be positive: N = 3 gives 0, 1 or 2.
    return static_cast<Integer>(FState % static_cast<UInt64>(N));
  }

 private:
  UInt64 FState;
};

// Short, so that a title fits its box when the week is printed.
const char* const Subjects[] = {"Review", "Standup", "Call",     "Budget",  "Interview",
                                "Design", "Planning", "Training", "Release", "Support"};
const char* const Rooms[] = {"Room A", "Room B", "Lab", "Online"};

struct TDemoResource {
  const char* Name;
  TColor Color;
};
const TDemoResource Resources[PlannerDemoResourceCount] = {
    {"Anna", clSkyBlue}, {"Ben", clMoneyGreen}, {"Studio", clCream}};

// A TDateTime counts days, so an hour is 1/24 and 8 * Hour is eight in the morning as a time of
// day.
constexpr TDateTime Hour = 1.0 / 24;
constexpr Integer WorkStartHour = 8;
constexpr Integer WorkEndHour = 17;

}  // namespace

TDateTime PlannerDemoDate() { return EncodeDate(2027, 3, 15); }

// Every field is drawn from the one generator, so an added, dropped or reordered draw changes the
// rest of that row and all the rows after it. The number in the title keeps titles apart when the
// same subject is drawn twice.
std::vector<TPlannerDemoRow> MakePlannerDemoRows(Integer Count) {
  TDemoRandom Random(20270315);
  const TDateTime YearStart = EncodeDate(2027, 1, 1);
  std::vector<TPlannerDemoRow> Rows;
  Rows.reserve(static_cast<std::size_t>(Count));
  for (Integer I = 1; I <= Count; ++I) {
    TPlannerDemoRow R;
    R.ItemID = I;
    R.Title = String(Subjects[Random.Next(10)]) + " " + IntToStr(I);
    R.Body = Rooms[Random.Next(4)];
    R.ResourceID = 1 + Random.Next(PlannerDemoResourceCount);
    // An offset of 0 to 364 covers the 365 days of 2027, from 1 January to 31 December.
    const TDateTime Day = YearStart + Random.Next(365);
    // Of the values 0 to 99, 0 to 4 make an all-day row, 5 to 7 one over several days, and the
    // other 92 one within a day.
    const Integer Kind = Random.Next(100);
    if (Kind < 5) {
      // All day, one to three days.
      R.AllDay = true;
      R.StartTime = Day;
      // The end is the midnight after the last day: a draw of 0 gives Day + 1, which is one whole
      // day, and a draw of 2 gives three.
      R.EndTime = Day + 1 + Random.Next(3);
    } else if (Kind < 8) {
      // Over several days, from one working hour to another.
      R.StartTime = Day + (WorkStartHour + Random.Next(8)) * Hour;
      R.EndTime = Day + 1 + Random.Next(2) + (WorkStartHour + Random.Next(8)) * Hour;
    } else {
      // Within the working hours of the day, in half hours.
      const Integer From = WorkStartHour * 2 + Random.Next((WorkEndHour - WorkStartHour) * 2 - 1);
      // From counts half hours since midnight and runs from 16 (8:00) to 32 (16:00). The cap stops
      // the end at 17:00: from 32, a draw of 4 halves is cut to 34 - 32 = 2.
      const Integer Halves = std::min(1 + Random.Next(4), WorkEndHour * 2 - From);
      // From = 19 gives 19 / 48 of a day, which is 9:30.
      R.StartTime = Day + From * Hour / 2;
      R.EndTime = Day + (From + Halves) * Hour / 2;
    }
    // The times are sums of fractions such as 1/24 that floating point cannot hold exactly, so
    // both ends are normalized before they are stored.
    R.StartTime = NormalizeDateTime(R.StartTime);
    R.EndTime = NormalizeDateTime(R.EndTime);
    Rows.push_back(R);
  }
  return Rows;
}

TPlannerDemoForm::TPlannerDemoForm(TComponent* AOwner) : TForm(AOwner, 0) {
  SetBounds(8, 8, 1260, 900);
  SetCaption("Vexor planner: 2,000 appointments of three resources");
  const char* Dir = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp. The process id keeps programs running side by
  // side apart, and the low 24 bits of the form's address help to do so for forms within one
  // process.
  FPrintFileName = String(Dir && *Dir ? Dir : "/tmp") + "/vexor-planner-demo-" + IntToStr(getpid()) + "-" +
                   IntToHex(reinterpret_cast<std::uintptr_t>(this) & 0xFFFFFF, 6) + ".pdf";
}

// If nothing was printed there is no file, and the failed removal is ignored. Setting VX_KEEP_PDF,
// even to an empty value, keeps the PDF.
TPlannerDemoForm::~TPlannerDemoForm() { if (!std::getenv("VX_KEEP_PDF")) std::remove(FPrintFileName.c_str()); }

void TPlannerDemoForm::PrintActiveView() {
  auto* Service = static_cast<TPlannerControlPrintServiceVx*>(FPlanner->RequirePrintService());
  // The old output name is captured here, before the next line replaces it, and is put back when
  // the method is left, also by an exception. Swapping the two lines would restore the demo's own
  // name.
  TScopeGuard Restore([Saved = PrinterOutputFileName()] { SetPrinterOutputFileName(Saved); });
  SetPrinterOutputFileName(FPrintFileName);
  Service->PrintTo(VirtualPrinter());
}

void TPlannerDemoForm::CreateTable(const std::vector<TPlannerDemoRow>& Rows) {
  FTable = new TMemTableVx(this);
  FTable->SetName("Items");
  FTable->FieldDefs()->Add("ItemID", ftInteger, 0);
  FTable->FieldDefs()->Add("Title", ftString, 60);
  FTable->FieldDefs()->Add("Body", ftString, 100);
  FTable->FieldDefs()->Add("StartTime", ftDateTime, 0);
  FTable->FieldDefs()->Add("EndTime", ftDateTime, 0);
  FTable->FieldDefs()->Add("AllDay", ftBoolean, 0);
  FTable->FieldDefs()->Add("ResourceID", ftInteger, 0);
  FTable->CreateDataSet();
  FTable->DisableControls();
  for (const TPlannerDemoRow& R : Rows) {
    FTable->Append();
    FTable->FieldByName("ItemID")->SetAsInteger(R.ItemID);
    FTable->FieldByName("Title")->SetAsString(R.Title);
    FTable->FieldByName("Body")->SetAsString(R.Body);
    FTable->FieldByName("StartTime")->SetAsDateTime(R.StartTime);
    FTable->FieldByName("EndTime")->SetAsDateTime(R.EndTime);
    FTable->FieldByName("AllDay")->SetAsBoolean(R.AllDay);
    FTable->FieldByName("ResourceID")->SetAsInteger(R.ResourceID);
    FTable->Post();
    // Taking the maximum makes NextItemID right whatever order the rows come in.
    FLastItemID = std::max(FLastItemID, R.ItemID);
  }
  // The appends leave the last row current, so the table is put back to its first.
  FTable->First();
  FTable->EnableControls();
}

// Needs the table from CreateTable, since the source reads its items from it here.
void TPlannerDemoForm::CreatePlanner() {
  FSource = new TPlannerDataSourceVx(this);
  FSource->SetName("PlannerSource");
  for (Integer I = 0; I < PlannerDemoResourceCount; ++I) {
    TPlannerResourceVx* R = FSource->Resources()->Add();
    R->SetName(Resources[I].Name);
    R->SetColor(Resources[I].Color);
    R->SetResourceID(I + 1);
  }
  // The items come from the table through the field map, each change goes
  // back into it.
  FSource->ItemSourceParams()->SetDataSet(FTable);
  FSource->ItemSourceParams()->FieldsMap()->AddAllItems(false);
  FSource->LoadTimeItems();
  // Set after the load, so that nothing the load does can reach WriteBack.
  FSource->SetOnApplyUpdateToDataStorage(
      [this](TPlannerDataSourceVx*, TPlannerDataItemVx* Item, TUpdateStatus Status) { WriteBack(Item, Status); });

  FViewBar = new TPanel(this);
  FViewBar->SetName("ViewBar");
  FViewBar->SetParent(this);
  FViewBar->SetAlign(alTop);
  FViewBar->SetHeight(34);
  FViewBar->SetCaption("");

  FCalendarPicker = new TPlannerCalendarPickerVx(this);
  FCalendarPicker->SetName("CalendarPicker");
  FCalendarPicker->SetParent(this);
  FCalendarPicker->SetAlign(alLeft);

  FPlanner = new TPlannerControlVx(this);
  FPlanner->SetName("Planner");
  FPlanner->SetParent(this);
  FPlanner->SetAlign(alClient);
  FPlanner->SetWorkingTimeStart(WorkStartHour * Hour);
  FPlanner->SetWorkingTimeEnd(WorkEndHour * Hour);
  FPlanner->SetPlannerDataSource(FSource);

  FDayView = static_cast<TPlannerDayViewVx*>(FPlanner->CreatePlannerGrid(TPlannerDayViewVx::StaticClass(), this));
  FDayView->SetName("DayView");
  FDayView->SetShowWorkingTimeOnly(true);
  // The working day fills the height.
  FDayView->GetDataBarsArea()->SetRowHeight(36);
  FWeekView = static_cast<TPlannerWeekViewVx*>(FPlanner->CreatePlannerGrid(TPlannerWeekViewVx::StaticClass(), this));
  FWeekView->SetName("WeekView");
  FWeekView->SetShowWorkingTimeOnly(true);
  FWeekView->GetDataBarsArea()->SetRowHeight(36);
  // Days wide enough for the titles of two boxes side by side; the view
  // scrolls sideways to the other resources.
  FWeekView->SetMinDayColWidth(150);
  FMonthView =
      static_cast<TPlannerMonthViewVx*>(FPlanner->CreatePlannerGrid(TPlannerMonthViewVx::StaticClass(), this));
  FMonthView->SetName("MonthView");
  FYearView =
      static_cast<TPlannerHorzYearViewVx*>(FPlanner->CreatePlannerGrid(TPlannerHorzYearViewVx::StaticClass(), this));
  FYearView->SetName("YearView");
  // Crowded months squeeze their lanes rather than leave items out.
  FYearView->TimeSpanParams()->SetMinHeight(3);
  FHourslineView = static_cast<TPlannerVertHourslineViewVx*>(
      FPlanner->CreatePlannerGrid(TPlannerVertHourslineViewVx::StaticClass(), this));
  FHourslineView->SetName("HourslineView");
  FHourslineView->SetTimeRange(hlrDayVx);

  AddViewButton("Day", FDayView);
  AddViewButton("Week", FWeekView);
  AddViewButton("Month", FMonthView);
  AddViewButton("Year", FYearView);
  AddViewButton("Hours", FHourslineView);
  FPrintButton = new TButton(this);
  FPrintButton->SetName("PrintButton");
  FPrintButton->SetParent(FViewBar);
  FPrintButton->SetCaption("Print");
  // Stands right of the view buttons with a wider gap: after five of them its left edge is 6 + 5 *
  // 86 + 20 = 456.
  FPrintButton->SetBounds(6 + static_cast<Integer>(FViewButtons.size()) * 86 + 20, 4, 80, 26);
  FPrintButton->SetOnClick([this](TObject*) { PrintActiveView(); });

  FPlanner->SetActivePlannerView(FWeekView);
  FPlanner->SetCurrentTime(PlannerDemoDate() + 9 * Hour);

  // One calendar wide, as many months down as fit; the calendar measures
  // itself with its window.
  FCalendarPicker->SetPlannerControl(FPlanner);
  FCalendarPicker->HandleNeeded();
  FCalendarPicker->SetWidth(FCalendarPicker->SuggestedWidth(1));
}

// The place follows from the number of buttons already there: the first stands at 6, the third at
// 6 + 2 * 86 = 178. The caption also goes into the component's name, so each view needs a
// different one.
void TPlannerDemoForm::AddViewButton(const String& Caption, TCustomPlannerViewVx* View) {
  auto* B = new TButton(this);
  B->SetName(Caption + "Button");
  B->SetParent(FViewBar);
  B->SetCaption(Caption);
  B->SetBounds(6 + static_cast<Integer>(FViewButtons.size()) * 86, 4, 80, 26);
  B->SetOnClick([this, View](TObject*) { FPlanner->SetActivePlannerView(View); });
  FViewButtons.emplace_back(View, B);
}

TButton* TPlannerDemoForm::ViewButton(TCustomPlannerViewVx* View) const {
  for (const auto& [V, B] : FViewButtons)
    if (V == View) return B;
  return nullptr;
}

TPlannerDataItemVx* TPlannerDemoForm::ItemByID(Integer ItemID) const {
  for (Integer I = 0; I < FSource->Count(); ++I) {
    TPlannerDataItemVx* Item = FSource->Items(I);
    // An item has no key until its insert has been posted; such items are passed over before the
    // conversion to Integer.
    if (!VarIsNull(Item->ItemID()) && !VarIsEmpty(Item->ItemID()) && Integer(Item->ItemID()) == ItemID) return Item;
  }
  return nullptr;
}

// A missing key is caught before the table is searched. WriteRow calls this ahead of Edit and
// Delete, so when it raises no row has been touched.
void TPlannerDemoForm::LocateRow(const Variant& ItemID) {
  if (VarIsNull(ItemID) || VarIsEmpty(ItemID) || !FTable->Locate("ItemID", ItemID, TLocateOptions()))
    throw Exception("The appointment " + VarToStr(ItemID) + " is not in the table");
}

// The table must already be in insert or edit state, and the caller posts. ItemID is left out
// because the table's key never changes with an edit; ResourceID is passed on as the Variant the
// item holds.
void TPlannerDemoForm::WriteFields(TPlannerDataItemVx* Item) {
  FTable->FieldByName("Title")->SetAsString(Item->Title());
  FTable->FieldByName("Body")->SetAsString(Item->Body());
  FTable->FieldByName("StartTime")->SetAsDateTime(Item->StartTime());
  FTable->FieldByName("EndTime")->SetAsDateTime(Item->EndTime());
  FTable->FieldByName("AllDay")->SetAsBoolean(Item->AllDay());
  FTable->FieldByName("ResourceID")->SetValue(Item->ResourceID());
}

void TPlannerDemoForm::WriteBack(TPlannerDataItemVx* Item, TUpdateStatus Status) {
  try {
    WriteRow(Item, Status);
  } catch (...) {
    // A refused write leaves the table as it was; the item takes its old values back.
    if (FTable->State() == dsInsert || FTable->State() == dsEdit) FTable->Cancel();
    // The same exception goes on to the data source, which thereby learns that the change was not
    // stored.
    throw;
  }
}

void TPlannerDemoForm::WriteRow(TPlannerDataItemVx* Item, TUpdateStatus Status) {
  switch (Status) {
    case usInserted: {
      // The key is only reserved in FLastItemID after Post, so a refused insert leaves it free for
      // the next try. With 2,000 generated rows the first new one gets 2001; deleting it does not
      // lower the counter, so the next gets 2002.
      const Integer ID = NextItemID();
      FTable->Append();
      FTable->FieldByName("ItemID")->SetAsInteger(ID);
      WriteFields(Item);
      FTable->Post();
      FLastItemID = ID;
      // The table gives the key.
      Item->SetItemID(ID);
      break;
    }
    case usModified:
      LocateRow(Item->ItemID());
      FTable->Edit();
      WriteFields(Item);
      FTable->Post();
      break;
    case usDeleted:
      // The item still carries its key here, which is all that is needed to find the row.
      LocateRow(Item->ItemID());
      FTable->Delete();
      break;
    default:
      break;
  }
}

// The order is fixed: CreatePlanner reads the table that CreateTable fills. The form comes back
// without being shown, and a Count of 0 gives an empty table whose first new key is 1.
TPlannerDemoForm* CreatePlannerDemoForm(TComponent* AOwner, Integer Count) {
  auto* F = new TPlannerDemoForm(AOwner);
  F->CreateTable(MakePlannerDemoRows(Count));
  F->CreatePlanner();
  return F;
}

}  // namespace vx::demo
