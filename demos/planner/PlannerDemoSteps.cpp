// The steps of the planner walk-through, each checked on the table as well
// as on the view.

#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "dbctrls/DBCtrlsVx.h"
#include "demos/planner/PlannerDemo.h"
#include "memtable/MemTableVx.h"
#include "planner/PlannerCalendarPickerVx.h"
#include "planner/PlannerDataVx.h"
#include "planner/PlannerItemDialog.h"
#include "planner/PlannerTimelinesVx.h"
#include "planner/PlannerViewsVx.h"
#include "planner/PlannersVx.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Windows.h"

namespace vx::demo {

namespace {

constexpr TDateTime Hour = 1.0 / 24;

TPoint Centre(const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }

// Times as a person reads them, to the minute.
String When(TDateTime T) { return FormatDateTime("ddd d mmm hh:nn", T); }
bool SameMinute(TDateTime A, TDateTime B) { return std::fabs(A - B) < 0.5 / (24 * 60); }

String WithoutSpaces(const String& S) {
  String R;
  for (char C : S)
    if (!std::isspace(static_cast<unsigned char>(C))) R += C;
  return R;
}

// The text of a PDF file (pdftotext), without any white space, so that
// titles broken over lines still read as one; empty when it cannot be read.
String PdfTextWithoutSpaces(const String& FileName) {
  const String Command = "pdftotext '" + FileName + "' - 2>/dev/null";
  FILE* P = popen(Command.c_str(), "r");
  if (!P) return String();
  String Text;
  char Buf[4096];
  for (std::size_t N; (N = std::fread(Buf, 1, sizeof Buf, P)) > 0;) Text.append(Buf, N);
  pclose(P);
  return WithoutSpaces(Text);
}

class TPlannerDemoRun : TDemoStepLog {
 public:
  TPlannerDemoRun(TPlannerDemoForm* AForm, TDemoInput& AInput)
      : Form(AForm), Planner(AForm->Planner()), Table(AForm->Table()), In(AInput) {}

  std::vector<TDemoStepResult> Run() {
    Step("the week", [this] { return TheWeek(); });
    Step("new appointment", [this] { return NewAppointment(); });
    Step("move and stretch", [this] { return MoveAndStretch(); });
    Step("delete", [this] { return DeleteAppointment(); });
    Step("calendar picker", [this] { return CalendarForward(); });
    Step("month view", [this] { return ShowView(Form->MonthView(), "month"); });
    Step("year view", [this] { return ShowView(Form->YearView(), "year"); });
    Step("hoursline view", [this] { return ShowView(Form->HourslineView(), "hoursline"); });
    Step("print the week", [this] { return PrintWeek(); });
    return Results();
  }

 private:
  TPlannerDemoForm* Form;
  TPlannerControlVx* Planner;
  TMemTableVx* Table;
  TDemoInput& In;
  // The appointment the steps made, by its key in the table (0: none).
  Integer NewID = 0;
  String NewTitle;

  // ---- the table

  struct TRow {
    bool Found = false;
    String Title;
    TDateTime Start = 0;
    TDateTime End = 0;
    Integer ResourceID = 0;
  };
  // The row of the key, read without moving the table's current row.
  TRow RowOf(Integer ItemID) {
    TRow R;
    ForEachRow([&] {
      if (Table->FieldByName("ItemID")->AsInteger() != ItemID) return true;
      R.Found = true;
      R.Title = Table->FieldByName("Title")->AsString();
      R.Start = Table->FieldByName("StartTime")->AsDateTime();
      R.End = Table->FieldByName("EndTime")->AsDateTime();
      R.ResourceID = Table->FieldByName("ResourceID")->AsInteger();
      return false;
    });
    return R;
  }
  // Each row in turn until Each answers false; the current row is kept.
  void ForEachRow(const std::function<bool()>& Each) {
    TBookmark B = Table->GetBookmark();
    Table->DisableControls();
    for (Table->First(); !Table->Eof(); Table->Next())
      if (!Each()) break;
    if (Table->BookmarkValid(B)) Table->GotoBookmark(B);
    Table->FreeBookmark(B);
    Table->EnableControls();
  }
  Integer RowCount() { return Table->RecordCount(); }

  // Each row whose appointment falls into View's period (as a view reads
  // them: ending after its start and starting before its end, or of no
  // length at a time inside it); the current row is kept.
  void ForEachRowIn(TCustomPlannerViewVx* View, const std::function<void()>& Each) {
    TDateTime From = 0, To = 0;
    View->GetViewPeriod(From, To);
    ForEachRow([&] {
      const TDateTime S = Table->FieldByName("StartTime")->AsDateTime();
      const TDateTime E = Table->FieldByName("EndTime")->AsDateTime();
      if ((E > From && S < To) || (S == E && S >= From && S < To)) Each();
      return true;
    });
  }

  // Whether View shows every row of the table that falls into its period:
  // a box of the row's plan item. Notes how many it shows.
  bool ShowsTheTable(TCustomPlannerViewVx* View, const String& What) {
    std::map<Integer, TPlannerDataItemVx*> Items;
    for (Integer I = 0; I < Form->Source()->Count(); ++I) {
      TPlannerDataItemVx* Item = Form->Source()->Items(I);
      if (!VarIsNull(Item->ItemID()) && !VarIsEmpty(Item->ItemID())) Items[Integer(Item->ItemID())] = Item;
    }
    Integer InPeriod = 0, Shown = 0;
    String Missing;
    ForEachRowIn(View, [&] {
      ++InPeriod;
      const auto It = Items.find(Table->FieldByName("ItemID")->AsInteger());
      if (It != Items.end() && View->SpanItemByPlanItem(It->second)) ++Shown;
      else if (Missing.empty()) Missing = Table->FieldByName("Title")->AsString();
    });
    TDateTime From = 0, To = 0;
    View->GetViewPeriod(From, To);
    return Saw(InPeriod > 0 && Shown == InPeriod,
               What + " shows " + IntToStr(Shown) + " of the table's " + IntToStr(InPeriod) + " appointments from " +
                   FormatDateTime("d mmm", From) + " to " + FormatDateTime("d mmm", To - 1) +
                   (Missing.empty() ? String() : ", not " + Missing));
  }

  // ---- the week view

  TPlannerWeekViewVx* Week() { return Form->WeekView(); }
  // Where a box is drawn, in the view's client coordinates.
  TRect BoxOf(TPlannerDataItemVx* Item) {
    TTimeSpanDisplayItemVx* Span = Item ? Week()->SpanItemByPlanItem(Item) : nullptr;
    return Span ? Week()->GetSpanItemDrawRect(Span) : TRect();
  }
  TRect CellOf(Integer Day, Integer Row) {
    return Week()->CellRect(Week()->DataColsOffset() + Day, Week()->DataRowsOffset() + Row, false, true);
  }
  TPoint OnScreen(const TPoint& ClientPoint) { return Week()->ClientToScreen(ClientPoint); }
  // A time cell of the first resource on one of the first six days, from
  // 9:00 to 14:30, that no box covers; false when every one is taken.
  bool FindEmptyCell(Integer& Day, Integer& Row) {
    const TRect Data = Week()->GetDataAreaRect();
    for (Day = 0; Day < 6; ++Day)
      for (Row = 0; Row < Week()->RolRowCount(); ++Row) {
        const TDateTime T = Week()->CellToDateTime(Week()->DataColsOffset() + Day, Week()->DataRowsOffset() + Row);
        const TDateTime TimeOfDay = T - std::floor(T);
        if (TimeOfDay < 9 * Hour - 1e-6 || TimeOfDay > 14.5 * Hour + 1e-6) continue;
        const TRect Cell = CellOf(Day, Row);
        // The cell and the one of the next day in full view.
        const TRect Next = CellOf(Day + 1, Row);
        if (Cell.IsEmpty() || Cell.Top < Data.Top || Cell.Bottom > Data.Bottom || Cell.Left < Data.Left ||
            Next.Right > Data.Right)
          continue;
        bool Free = true;
        for (Integer I = 0; I < Week()->SpanItemsCount() && Free; ++I) {
          const TRect Box = Week()->GetSpanItemDrawRect(Week()->GetSpanItems(I));
          Free = Box.Right <= Cell.Left || Box.Left >= Cell.Right || Box.Bottom <= Cell.Top || Box.Top >= Cell.Bottom;
        }
        if (Free) return true;
      }
    return false;
  }

  // ---- the steps

  bool TheWeek() {
    In.Settle({}, 300);
    bool Ok = Saw(RowCount() == PlannerDemoItemCount, IntToStr(RowCount()) + " rows in the table");
    Ok &= Saw(Form->Source()->Count() == RowCount(), IntToStr(Form->Source()->Count()) + " appointments read");
    Ok &= Saw(Planner->ActivePlannerView() == Week() && Week()->Visible(), "the week view shows");
    Ok &= ShowsTheTable(Week(), "the week view");
    return Ok;
  }

  // A double click on an empty cell opens the item dialog; a title typed
  // into it and OK add the appointment, and the row to the table.
  bool NewAppointment() {
    Integer Day = 0, Row = 0;
    if (!Saw(FindEmptyCell(Day, Row), "an empty cell")) return false;
    const TDateTime Start =
        Week()->CellToDateTime(Week()->DataColsOffset() + Day, Week()->DataRowsOffset() + Row);
    const Integer Before = RowCount();
    NewTitle = "Walk-through meeting";
    String Seen;
    In.DuringNextModalForm([&](TCustomForm* F) {
      auto* D = dynamic_cast<TPlannerItemForm*>(F);
      if (!D) {
        Seen = "a form \"" + F->Caption() + "\"";
        F->SetModalResult(mrCancel);
        return;
      }
      Seen = "the dialog \"" + D->Caption() + "\" with \"" + D->eTitle->Text() + "\"";
      // Over the proposed title: all of it selected, then typed over.
      In.Click(D->eTitle->ClientToScreen(TPoint(6, D->eTitle->Height() / 2)));
      In.Key(VK_END);
      In.Key(VK_HOME, false, true);
      In.Type(NewTitle);
      In.Settle([&] { return D->eTitle->Text() == NewTitle; }, 1000);
      In.Click(D->OKButton->ClientToScreen(Centre(D->OKButton->ClientRect())));
    });
    In.Settle({}, 600);
    In.DoubleClick(OnScreen(Centre(CellOf(Day, Row))));
    In.Settle([&] { return RowCount() == Before + 1; }, 3000);
    bool Ok = Saw(In.ModalFormHandled(), Seen.empty() ? String("no dialog") : Seen);
    Ok &= Saw(RowCount() == Before + 1, "the table has " + IntToStr(RowCount()) + " rows");
    TPlannerDataItemVx* Item = nullptr;
    for (Integer I = 0; I < Form->Source()->Count() && !Item; ++I)
      if (Form->Source()->Items(I)->Title() == NewTitle) Item = Form->Source()->Items(I);
    if (!Saw(Item != nullptr, "the appointment \"" + NewTitle + "\"")) return false;
    NewID = VarIsEmpty(Item->ItemID()) || VarIsNull(Item->ItemID()) ? 0 : Integer(Item->ItemID());
    const TRow R = RowOf(NewID);
    Ok &= Saw(R.Found && R.Title == NewTitle && SameMinute(R.Start, Start) && SameMinute(R.End, Start + Hour / 2) &&
                  R.ResourceID == 1,
              "row " + IntToStr(NewID) + " \"" + R.Title + "\" " + When(R.Start) + " - " + When(R.End) +
                  " of resource " + IntToStr(R.ResourceID));
    Ok &= Saw(!BoxOf(Item).IsEmpty(), "its box shows");
    return Ok;
  }

  // Drags the new box a day on, then its bottom edge an hour down.
  bool MoveAndStretch() {
    TPlannerDataItemVx* Item = Form->ItemByID(NewID);
    if (!Saw(Item != nullptr, "the new appointment")) return false;
    const TDateTime Start = Item->StartTime(), End = Item->EndTime();
    TRect Box = BoxOf(Item);
    if (!Saw(!Box.IsEmpty(), "its box")) return false;
    // Taken in its middle, away from the sizing edges; dropped a day column on.
    const TTimeSpanDisplayItemVx* Span = Week()->SpanItemByPlanItem(Item);
    const Integer Col = Week()->DataColsOffset() + Span->GridColNum();
    const TRect Here = Week()->CellRect(Col, Week()->DataRowsOffset(), false, true);
    const TRect Next = Week()->CellRect(Col + 1, Week()->DataRowsOffset(), false, true);
    const TPoint From(Centre(Box).X, Centre(Box).Y);
    In.Settle({}, 600);
    In.Drag(OnScreen(From), OnScreen(TPoint(From.X + Next.Left - Here.Left, From.Y)));
    In.Settle([&] { return SameMinute(RowOf(NewID).Start, Start + 1); }, 1000);
    TRow R = RowOf(NewID);
    bool Ok = Saw(SameMinute(R.Start, Start + 1) && SameMinute(R.End, End + 1),
                  "moved: the row reads " + When(R.Start) + " - " + When(R.End));

    Box = BoxOf(Item);
    if (!Saw(!Box.IsEmpty(), "the box on the next day")) return false;
    const TPoint Edge(Centre(Box).X, Box.Bottom - 2);
    In.Settle({}, 600);
    In.Drag(OnScreen(Edge), OnScreen(TPoint(Edge.X, Edge.Y + 2 * Week()->DefaultRowHeight())));
    In.Settle([&] { return SameMinute(RowOf(NewID).End, End + 1 + Hour); }, 1000);
    R = RowOf(NewID);
    Ok &= Saw(SameMinute(R.Start, Start + 1) && SameMinute(R.End, End + 1 + Hour),
              "stretched: the row reads " + When(R.Start) + " - " + When(R.End));
    Ok &= Saw(SameMinute(Item->EndTime(), R.End), "the appointment agrees");
    return Ok;
  }

  // Selects the new box, presses Delete and answers the question with OK.
  bool DeleteAppointment() {
    TPlannerDataItemVx* Item = Form->ItemByID(NewID);
    if (!Saw(Item != nullptr, "the new appointment")) return false;
    const TRect Box = BoxOf(Item);
    if (!Saw(!Box.IsEmpty(), "its box")) return false;
    In.Settle({}, 600);
    In.Click(OnScreen(Centre(Box)));
    In.Settle([&] { return Week()->SelectedPlanItem() == Item; }, 500);
    if (!Saw(Week()->SelectedPlanItem() == Item, "selected")) return false;
    const Integer Before = RowCount();
    In.AnswerNextMessage("Confirm", VK_RETURN);
    In.Key(VK_DELETE);
    In.Settle([&] { return RowCount() == Before - 1; }, 5000);
    bool Ok = Saw(RowCount() == Before - 1, "the table has " + IntToStr(RowCount()) + " rows");
    Ok &= Saw(!RowOf(NewID).Found, "row " + IntToStr(NewID) + " is gone");
    Ok &= Saw(Form->ItemByID(NewID) == nullptr, "and so is its appointment");
    return Ok;
  }

  // The forward button of the calendar picker: the month after, and the
  // planner's views with it.
  bool CalendarForward() {
    TPlannerCalendarPickerVx* Picker = Form->CalendarPicker();
    TControl* Forward = nullptr;
    for (Integer I = 0; I < Picker->CalendarViewCount() && !Forward; ++I)
      if (Picker->CalendarView(I)->ForwardButton()->Visible()) Forward = Picker->CalendarView(I)->ForwardButton();
    if (!Saw(Forward != nullptr, IntToStr(Picker->CalendarViewCount()) + " calendars, one with the forward button"))
      return false;
    const TDateTime Before = DateOf(Planner->CurrentTime());
    const TDateTime Expected = IncMonth(Before, 1);
    In.Settle({}, 600);
    In.Click(Forward->ClientToScreen(Centre(Forward->ClientRect())));
    In.Settle([&] { return DateOf(Planner->CurrentTime()) == Expected; }, 1000);
    bool Ok = Saw(DateOf(Planner->CurrentTime()) == Expected,
                  "the planner moved from " + FormatDateTime("d mmm", Before) + " to " +
                      FormatDateTime("d mmm", Planner->CurrentTime()));
    TCustomPlannerViewVx* View = Planner->ActivePlannerView();
    TDateTime From = 0, To = 0;
    View->GetViewPeriod(From, To);
    Ok &= Saw(From <= Expected && Expected < To, "the week view went along");
    Ok &= Saw(Picker->CalendarView(0)->GetMonth() == StartOfTheMonth(Expected),
              "the first calendar shows " + FormatDateTime("mmmm", Picker->CalendarView(0)->GetMonth()));
    Ok &= ShowsTheTable(View, "the week view");
    return Ok;
  }

  // The titles of the table's rows that fall into View's period.
  std::vector<String> TitlesIn(TCustomPlannerViewVx* View) {
    std::vector<String> Titles;
    ForEachRowIn(View, [&] { Titles.push_back(Table->FieldByName("Title")->AsString()); });
    return Titles;
  }

  // Back to the week view, then the Print button: the PDF carries the
  // titles of the appointments the week shows.
  bool PrintWeek() {
    if (!ShowView(Week(), "week")) return false;
    std::remove(Form->PrintFileName().c_str());
    TButton* B = Form->PrintButton();
    In.Click(B->ClientToScreen(Centre(B->ClientRect())));
    String Text;
    In.Settle([&] { return !(Text = PdfTextWithoutSpaces(Form->PrintFileName())).empty(); }, 5000);
    if (!Saw(!Text.empty(), "the PDF has text")) return false;
    const std::vector<String> Titles = TitlesIn(Week());
    Integer Found = 0;
    String Missing;
    for (const String& T : Titles) {
      if (Text.find(WithoutSpaces(T)) != String::npos) ++Found;
      else if (Missing.empty()) Missing = T;
    }
    return Saw(!Titles.empty() && Found == static_cast<Integer>(Titles.size()),
               "it carries " + IntToStr(Found) + " of the week's " + IntToStr(static_cast<Integer>(Titles.size())) +
                   " titles" + (Missing.empty() ? String() : ", not " + Missing));
  }

  // Shows View by its button and checks that it shows what the table holds.
  bool ShowView(TCustomPlannerViewVx* View, const String& What) {
    TButton* B = Form->ViewButton(View);
    if (!Saw(B != nullptr, "the " + What + " button")) return false;
    In.Click(B->ClientToScreen(Centre(B->ClientRect())));
    In.Settle([&] { return Planner->ActivePlannerView() == View; }, 1000);
    bool Ok = Saw(Planner->ActivePlannerView() == View && View->Visible(), "the " + What + " view shows");
    Ok &= ShowsTheTable(View, "it");
    Ok &= Saw(NewID == 0 || !RowOf(NewID).Found, "without the deleted appointment");
    return Ok;
  }
};

}  // namespace

std::vector<TDemoStepResult> RunPlannerDemoSteps(TPlannerDemoForm* Form, TDemoInput& Input) {
  return TPlannerDemoRun(Form, Input).Run();
}

}  // namespace vx::demo
