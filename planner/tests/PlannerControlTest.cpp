// The planner control as an application uses it: views made, switched and
// removed, the period it loads, its receivers, its checks of interactive
// changes, the span menu and the hooks of the item dialog and printing.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "planner/tests/PlannerControlTestSupport.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"

namespace vx::test {

VX_IMPLEMENT_CLASS(TTestDayViewVx)

namespace {

// A data source whose loader records every request; loading is on.
class TRecordingSource {
 public:
  // The source is made without an owner, so the unique_ptr is the only thing that frees it. The
  // loader captures this, so the object has to stay where it was built: the unique_ptr member
  // rules out copying, but a move would leave the loader writing to the old object.
  TRecordingSource() : Source(new TPlannerDataSourceVx(nullptr)) {
    Source->SetOnLoadDataForPeriod([this](TPlannerDataSourceVx*, TDateTime Start, TDateTime Finish, TDateTime,
                                          TDateTime&, TDateTime&) {
      // The request is recorded before DuringLoad runs, so a load started from inside the hook
      // would show up as a second entry after this one.
      Requests.push_back({Start, Finish});
      if (DuringLoad) DuringLoad();
    });
    Source->ResetAutoLoadProcess();
  }
  std::unique_ptr<TPlannerDataSourceVx> Source;
  // Pairs of start and finish, in the order of the calls. The finish is the midnight after the
  // last day: a load of March 15 alone is stored as March 15 and March 16.
  std::vector<std::pair<TDateTime, TDateTime>> Requests;
  // Empty unless a test sets it. It runs in the middle of a load, which lets a test act on the
  // source while the control is still waiting for its data.
  std::function<void()> DuringLoad;
};

}  // namespace

// ---------------------------------------------------------------- a new control

TEST_F(PlannerControlOnForm, ANewControlHasNoViewTheDefaultsAndToday) {
  EXPECT_EQ(Control->PlannerViewCount(), 0);
  EXPECT_EQ(Control->ActivePlannerView(), nullptr);
  EXPECT_EQ(Control->ActivePlannerGridIndex(), -1);
  EXPECT_EQ(Control->Options(),
            (TPlannerViewOptionsVx{pvoUseGlobalWorkingTimeCalendarVx, pvoPlannerToolBoxVx, pvoHighlightTodayVx}));
  EXPECT_EQ(Control->AllowedOperations(),
            (TPlannerAllowedOperationsVx{paoAppendPlanItemVx, paoChangePlanItemVx, paoDeletePlanItemVx}));
  EXPECT_EQ(Control->WorkingTimeStart(), EncodeTime(8, 0, 0, 0));
  EXPECT_EQ(Control->WorkingTimeEnd(), EncodeTime(17, 0, 0, 0));
  EXPECT_EQ(Control->CurrentTime(), Date());
  EXPECT_EQ(Control->StartDate(), 0);
  EXPECT_EQ(Control->GetPeriodCaption(), "");
  EXPECT_EQ(Control->CoveragePeriodType(), pcpDayVx);
  // Both start at 1, so the zeros checked below prove that CoveragePeriod wrote them and did not
  // just leave its arguments alone.
  TDateTime From = 1, To = 1;
  Control->CoveragePeriod(From, To);
  EXPECT_EQ(From, 0);
  EXPECT_EQ(To, 0);
  ASSERT_NE(Control->ToolBox(), nullptr);
  EXPECT_TRUE(Control->ToolBox()->Visible());
  EXPECT_EQ(Control->ToolBox()->Align(), alTop);
  EXPECT_EQ(Control->CurWorkingTimeCalendar(), GlobalWorkingTimeCalendar());
  // Nothing but a view needs the current time: a change without one stays.
  Control->SetCurrentTime(March15);
  EXPECT_EQ(Control->CurrentTime(), March15);
}

// Two behaviours are kept apart here. Operations that must hand back a date or an item raise an
// error naming what is missing, while NextPeriod and PriorPeriod return quietly when there is no
// active view.
TEST_F(PlannerControlOnForm, OperationsThatNeedAViewOrASourceSayWhatIsMissing) {
  TDateTime S = 0, E = 0;
  TPlannerResourceVx* R = nullptr;
  EXPECT_EQ(RaisedText([&] { Control->NextDate(); }), "TPlannerControlVx.NextDate: the control has no active view");
  EXPECT_EQ(RaisedText([&] { Control->PriorDate(); }), "TPlannerControlVx.PriorDate: the control has no active view");
  EXPECT_EQ(RaisedText([&] { Control->NewItemParams(S, E, R); }),
            "TPlannerControlVx.NewItemParams: the control has no active view");
  EXPECT_EQ(RaisedText([&] { Control->CreatePlannerItem(); }),
            "TPlannerControlVx.CreatePlannerItem: the control has no PlannerDataSource");
  // The forwarding operations do nothing instead.
  Control->NextPeriod();
  Control->PriorPeriod();
  AddView("Day1");
  Control->SetCurrentTime(March15);
  // NextDate only computes a date. Had it moved the control to March 16, PriorDate on the next
  // line would give March 15 and not March 14.
  EXPECT_EQ(Control->NextDate(), March15 + 1);
  EXPECT_EQ(Control->PriorDate(), March15 - 1);
}

// ---------------------------------------------------------------- views

TEST_F(PlannerControlOnForm, TheFirstViewIsActiveAndRemovingTheActiveOneActivatesTheOther) {
  // Each pair holds the view that was active before and the one the control reports while the
  // event runs. Reading the second from the control shows that the switch is already complete when
  // the handler is called.
  std::vector<std::pair<TCustomPlannerViewVx*, TCustomPlannerViewVx*>> Changes;
  Control->SetOnActivePlannerViewChanged([&](TPlannerControlVx* C, TCustomPlannerViewVx* Old) {
    Changes.push_back({Old, C->ActivePlannerView()});
  });
  // The time is set before there is a view, so the first view can show March 15 only by taking it
  // from the control when it becomes active.
  Control->SetCurrentTime(March15);
  TTestDayViewVx* First = AddView("Day1");
  TTestDayViewVx* Second = AddView("Day2");
  ASSERT_EQ(Control->PlannerViewCount(), 2);
  EXPECT_EQ(Control->GetPlannerGrid(0), First);
  EXPECT_EQ(Control->GetPlannerGrid(1), Second);
  EXPECT_EQ(Control->ActivePlannerView(), First);
  EXPECT_TRUE(First->Visible() && First->ActiveMode());
  EXPECT_FALSE(Second->Visible() || Second->ActiveMode());
  EXPECT_EQ(First->CurrentTime(), March15) << "the active view takes the control's time";
  EXPECT_EQ(First->Align(), alClient);
  // One change after two views were added: the second view joins in the background and raises no
  // event. The assertion also guards the indexing that follows.
  ASSERT_EQ(Changes.size(), 1u);
  EXPECT_EQ(Changes[0], std::make_pair(static_cast<TCustomPlannerViewVx*>(nullptr),
                                       static_cast<TCustomPlannerViewVx*>(First)));

  Control->SetActivePlannerGridIndex(1);
  EXPECT_EQ(Control->ActivePlannerView(), Second);
  EXPECT_EQ(Control->ActivePlannerGridIndex(), 1);
  EXPECT_FALSE(First->Visible() || First->ActiveMode());
  EXPECT_TRUE(Second->Visible() && Second->ActiveMode());
  EXPECT_EQ(Second->CurrentTime(), March15);

  // Removing detaches the view but does not free it. It is still alive afterwards, so its parent
  // can be read and the test deletes it itself.
  Control->RemovePlannerGrid(Second);
  EXPECT_EQ(Second->Parent(), nullptr);
  EXPECT_EQ(Control->PlannerViewCount(), 1);
  EXPECT_EQ(Control->ActivePlannerView(), First);
  EXPECT_TRUE(First->Visible() && First->ActiveMode());
  delete Second;

  // A view freed by its owner leaves the control too.
  delete First;
  EXPECT_EQ(Control->PlannerViewCount(), 0);
  EXPECT_EQ(Control->ActivePlannerView(), nullptr);
  EXPECT_EQ(Control->GetPeriodCaption(), "");
  // The four changes are nothing to First, First to Second by index, Second to First on removal,
  // and First to nothing when it is freed. Deleting the already removed Second adds none.
  ASSERT_EQ(Changes.size(), 4u);
  EXPECT_EQ(Changes[3].second, nullptr);
}

TEST_F(PlannerControlOnForm, FreeingTheActiveViewActivatesTheNextOne) {
  TTestDayViewVx* First = AddView("Day1");
  TTestDayViewVx* Second = AddView("Day2");
  delete First;
  EXPECT_EQ(Control->PlannerViewCount(), 1);
  EXPECT_EQ(Control->ActivePlannerView(), Second);
  EXPECT_TRUE(Second->ActiveMode());
  // The form goes with the control and its last view alive.
}

TEST_F(PlannerControlOnForm, AFreedControlFreesItsViewsLastFirstAndLeavesItsSource) {
  std::vector<String> Freed;
  // Each handler writes to Freed by reference, so the views must be gone before that vector leaves
  // scope. Deleting the control inside the test takes care of this.
  for (const char* Name : {"Day1", "Day2", "Day3"}) AddView(Name)->OnDestroy = [&](const String& N) { Freed.push_back(N); };
  TRecordingSource Data;
  Control->SetPlannerDataSource(Data.Source.get());
  TTestChangeReceiver Receiver;
  // The receiver is registered after the source is set, so notifications from that step cannot
  // count. The count must still be 0 at the end.
  Control->RegisterChanges(&Receiver);
  delete Control;
  EXPECT_EQ(Freed, (std::vector<String>{"Day3", "Day2", "Day1"}));
  EXPECT_EQ(Form->FindComponent("Day1"), nullptr);
  // Zero components means that the control and its three views have all left the form's list, so
  // the form will not free them a second time.
  EXPECT_EQ(Form->ComponentCount(), 0);
  // The source no longer tells the freed control anything.
  EXPECT_NO_THROW(Data.Source->PlanChanged());
  EXPECT_EQ(Receiver.Changes, 0);
}

TEST_F(PlannerControlOnForm, AViewOfAnotherControlIsRefusedByName) {
  TTestDayViewVx* Own = AddView("Day1");
  // A second control on the same form. Its view has the same owner as the first control's view, so
  // only membership in the control can tell them apart.
  auto* Other = new TPlannerControlVx(Form);
  Other->SetParent(Form);
  auto* Foreign = Other->CreatePlannerGrid(TTestDayViewVx::StaticClass(), Form);
  Foreign->SetName("ForeignDay");
  EXPECT_EQ(RaisedText([&] { Control->SetActivePlannerView(Foreign); }),
            "PlannerGrid \"ForeignDay\" is not belong to PlannerView");
  EXPECT_EQ(Control->ActivePlannerView(), Own);
  EXPECT_EQ(Other->ActivePlannerView(), Foreign);
  // The expected text is taken from the runtime's own invalid cast error, so the test doesn't
  // depend on how that message is worded.
  EXPECT_EQ(RaisedText([&] { Control->CreatePlannerGrid(TPlannerDataSourceVx::StaticClass(), Form); }),
            RaisedText([] { RaiseInvalidCast(); }))
      << "only view classes make views";
  // Both refusals leave the list as it was: no foreign view is adopted and no half-made one stays
  // behind.
  EXPECT_EQ(Control->PlannerViewCount(), 1);
}

TEST_F(PlannerControlOnForm, ClearingTheToolBoxOptionHidesItAndTheViewTakesItsPlace) {
  TTestDayViewVx* View = AddView("Day1");
  // Pending messages are run before any position is read, here and after each option change, so
  // that the checks see the settled layout.
  ProcessPendingMessages();
  const Integer BoxHeight = Control->ToolBox()->Height();
  // A box of height 0 would make the shown and hidden layouts look the same, and the checks of the
  // view's top would then prove nothing.
  ASSERT_GT(BoxHeight, 0);
  EXPECT_EQ(View->Top(), BoxHeight);
  TPlannerViewOptionsVx Options = Control->Options();
  Options.Exclude(pvoPlannerToolBoxVx);
  Control->SetOptions(Options);
  ProcessPendingMessages();
  EXPECT_FALSE(Control->ToolBox()->Visible());
  EXPECT_EQ(View->Top(), 0);
  EXPECT_EQ(View->Height(), Control->ClientHeight());
  Options.Include(pvoPlannerToolBoxVx);
  Control->SetOptions(Options);
  ProcessPendingMessages();
  EXPECT_TRUE(Control->ToolBox()->Visible());
  EXPECT_EQ(View->Top(), BoxHeight);
  Options.Exclude(pvoUseGlobalWorkingTimeCalendarVx);
  Control->SetOptions(Options);
  // This control has been given no calendar of its own, so with the global one switched off there
  // is none left to return.
  EXPECT_EQ(Control->CurWorkingTimeCalendar(), nullptr);
}

// ---------------------------------------------------------------- data and receivers

TEST_F(PlannerControlOnForm, ASourceChangeDuringItsOwnLoadingDoesNotRecurse) {
  TRecordingSource Data;
  TTestChangeReceiver Receiver;
  Control->RegisterChanges(&Receiver);
  AddView("Day1");
  Control->SetCurrentTime(March15);
  // The loader changes the plan, which the source reports at once.
  Data.DuringLoad = [&] { Data.Source->PlanChanged(); };
  // Adding the view and setting the time may already have notified the receiver, so counting
  // starts afresh just before the step under test.
  Receiver.Changes = 0;
  // Setting the source starts a load. The loader records the request and calls PlanChanged, which
  // reaches the control while it is still loading. If the control answered with another load, the
  // loader would call PlanChanged again without end. One request and one notification show that
  // the nested change is absorbed.
  Control->SetPlannerDataSource(Data.Source.get());
  ASSERT_EQ(Data.Requests.size(), 1u);
  EXPECT_EQ(Data.Requests[0], std::make_pair(March15, March15 + 1));
  EXPECT_EQ(Receiver.Changes, 1) << "the receivers hear once, after the loading";
  // Receivers see the control as the sender, although the change began in the source.
  EXPECT_EQ(Receiver.LastSender, Control);

  // Afterwards the source's notifications reach the control again.
  Data.DuringLoad = nullptr;
  Data.Source->PlanChanged();
  EXPECT_EQ(Receiver.Changes, 2);
  // The receiver is a local while the control belongs to the fixture, so it must be unregistered
  // before the test returns. The count staying at 2 proves that it was.
  Control->UnRegisterChanges(&Receiver);
  Data.Source->PlanChanged();
  EXPECT_EQ(Receiver.Changes, 2);
  // The source dies with Data at the end of the test, before the control does, so it is detached
  // first.
  Control->SetPlannerDataSource(nullptr);
}

// The period to load runs from the earliest start to the latest end among the active view and the
// receivers, as a single range. A receiver whose period is 0 to 0 takes no part; otherwise its
// zero would pull the start back to the zero date.
TEST_F(PlannerControlOnForm, AReceiverShowingTwoMonthsWidensWhatIsLoaded) {
  struct TCase {
    const char* Name;
    bool WithView;
    TDateTime ReceiverStart, ReceiverEnd;
    TDateTime LoadStart, LoadEnd;
  };
  const TDateTime March1 = EncodeDate(2027, 3, 1), May1 = EncodeDate(2027, 5, 1);
  // In the third row the view shows March 15 to 16 and the receiver March 25 to April 4. The load
  // is March 15 to April 4, including the days between that neither of them shows.
  const TCase Cases[] = {
      {"two months around the day", true, March1, May1, March1, May1},
      {"a receiver that shows nothing", true, 0, 0, March15, March15 + 1},
      {"a receiver after the day", true, March15 + 10, March15 + 20, March15, March15 + 20},
      {"no view: the receiver's period", false, March1, May1, March1, May1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Every row gets a fresh control, so no receiver, source or period carries over from the row
    // before.
    TPlannerControlVx Planner(nullptr);
    TTestDayViewVx* View = nullptr;
    if (C.WithView) View = static_cast<TTestDayViewVx*>(Planner.CreatePlannerGrid(TTestDayViewVx::StaticClass(), nullptr));
    Planner.SetCurrentTime(March15);
    TTestChangeReceiver Receiver;
    Receiver.Start = C.ReceiverStart;
    Receiver.End = C.ReceiverEnd;
    Planner.RegisterChanges(&Receiver);
    // The second registration is deliberate. It must be ignored, or the receiver would hear each
    // change twice and the count below would be 2.
    Planner.RegisterChanges(&Receiver);
    TRecordingSource Data;
    Planner.SetPlannerDataSource(Data.Source.get());
    ASSERT_EQ(Data.Requests.size(), 1u);
    EXPECT_EQ(Data.Requests[0], std::make_pair(C.LoadStart, C.LoadEnd));
    EXPECT_EQ(Receiver.Changes, 1) << "registered once";
    Planner.SetPlannerDataSource(nullptr);
    // The view was made without an owner, so the test frees it, while the control is still there
    // to drop it from its list. In the row without a view the pointer is null and the delete does
    // nothing.
    delete View;
  }
}

TEST_F(PlannerControlOnForm, WorkingTimeDrawStyleAndTimeChangesReloadAndTellTheReceivers) {
  AddView("Day1");
  Control->SetCurrentTime(March15);
  TRecordingSource Data;
  Control->SetPlannerDataSource(Data.Source.get());
  TTestChangeReceiver Receiver;
  Control->RegisterChanges(&Receiver);
  // The control keeps the address of this style, as the check of GetActualDrawStyle shows. The
  // style must therefore be taken out again before the test ends.
  TPlannerDrawStyleVx OwnStyle;
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    Integer Told;
  };
  // The rows run in order on one control and build on each other: the second expects 0
  // notifications only because the first has already set 7:00. Reordering them would change the
  // expected counts.
  const TCase Cases[] = {
      {"working time start", [&] { Control->SetWorkingTimeStart(EncodeTime(7, 0, 0, 0)); }, 1},
      {"the same start again", [&] { Control->SetWorkingTimeStart(EncodeTime(7, 0, 0, 0)); }, 0},
      {"working time end", [&] { Control->SetWorkingTimeEnd(EncodeTime(18, 30, 0, 0)); }, 1},
      {"an own draw style", [&] { Control->SetDrawStyle(&OwnStyle); }, 1},
      {"the same draw style", [&] { Control->SetDrawStyle(&OwnStyle); }, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Receiver.Changes = 0;
    C.Change();
    EXPECT_EQ(Receiver.Changes, C.Told);
  }
  EXPECT_EQ(Control->GetActualDrawStyle(), &OwnStyle);
  // Null does not mean no style: the control falls back to the shared default, so
  // GetActualDrawStyle still has something to return.
  Control->SetDrawStyle(nullptr);
  EXPECT_EQ(Control->GetActualDrawStyle(), PlannerDrawStyleVx());

  // A later day is loaded when the time moves there.
  Data.Requests.clear();
  Control->SetCurrentTime(March15 + 3);
  EXPECT_EQ(Control->StartDate(), March15 + 3);
  ASSERT_FALSE(Data.Requests.empty());
  // The new day is March 18, so the last load has to end at the midnight that begins March 19.
  // Only the last request is checked, which leaves the control free to load more than once.
  EXPECT_EQ(Data.Requests.back().second, March15 + 4);
  Control->UnRegisterChanges(&Receiver);
}

TEST_F(PlannerControlOnForm, AFreedSourceLeavesTheControl) {
  AddView("Day1");
  auto* Source = new TPlannerDataSourceVx(Form);
  Control->SetPlannerDataSource(Source);
  // The control passes its source on to the view, so there are two pointers that must be cleared
  // when the source is freed.
  EXPECT_EQ(Control->ActivePlannerView()->PlannerDataSource(), Source);
  delete Source;
  EXPECT_EQ(Control->PlannerDataSource(), nullptr);
  EXPECT_EQ(Control->ActivePlannerView()->PlannerDataSource(), nullptr);
  EXPECT_EQ(RaisedText([&] { Control->CreatePlannerItem(); }),
            "TPlannerControlVx.CreatePlannerItem: the control has no PlannerDataSource");
}

// ---------------------------------------------------------------- interactive changes

TEST_F(PlannerControlOnForm, AllowedOperationsAndReadOnlyItemsDecideEachChange) {
  TPlannerDataSourceVx Source(nullptr);
  // The temporary item belongs to the caller. It is declared after the source, so it is destroyed
  // before it.
  std::unique_ptr<TPlannerDataItemVx> Item(Source.CreateTmpPlannerItem());
  TCustomPlannerViewVx* View = AddView("Day1");
  const TPlannerAllowedOperationsVx All{paoAppendPlanItemVx, paoChangePlanItemVx, paoDeletePlanItemVx};
  const TPlannerAllowedOperationsVx NoChange{paoAppendPlanItemVx, paoDeletePlanItemVx};
  // Appending depends only on the allowed operations. Changing and deleting also need an item that
  // is not read-only, and with no item the read-only test falls away. In the fifth row, for
  // example, changing fails because it is not allowed, while deleting is allowed but fails because
  // the item is read-only.
  struct TCase {
    TPlannerAllowedOperationsVx Allowed;
    bool ReadOnly;
    bool NoItem;
    bool Append, Change, Delete;
  };
  const TCase Cases[] = {
      {All, false, false, true, true, true},
      {All, true, false, true, false, false},
      {All, true, true, true, true, true},
      {NoChange, false, false, true, false, true},
      {NoChange, true, false, true, false, false},
      {TPlannerAllowedOperationsVx{}, false, false, false, false, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << "read-only " << C.ReadOnly << ", no item " << C.NoItem << ", change "
                                    << C.Allowed.Contains(paoChangePlanItemVx));
    Control->SetAllowedOperations(C.Allowed);
    Item->SetReadOnly(C.ReadOnly);
    TPlannerDataItemVx* Subject = C.NoItem ? nullptr : Item.get();
    EXPECT_EQ(Control->CheckPlannerItemChangeOperation(View, Subject, paoAppendPlanItemVx), C.Append);
    EXPECT_EQ(Control->CheckPlannerItemChangeOperation(View, Subject, paoChangePlanItemVx), C.Change);
    EXPECT_EQ(Control->CheckPlannerItemChangeOperation(View, Subject, paoDeletePlanItemVx), C.Delete);
    String Error;
    // With no handler set, the interactive check gives the same answer as the plain check for
    // changing.
    EXPECT_EQ(Control->CheckPlannerItemInteractiveChanging(View, Subject, nullptr, Error), C.Change);
  }

  // The application's check has the last word, and only when changing is allowed.
  Control->SetAllowedOperations(All);
  Item->SetReadOnly(false);
  Integer Asked = 0;
  Control->SetOnCheckPlannerItemInteractiveChanging(
      [&](TPlannerControlVx*, TCustomPlannerViewVx* V, TPlannerDataItemVx* I, TPlannerDataItemVx*, bool& Allowed,
          String& Text) {
        ++Asked;
        EXPECT_EQ(V, View);
        EXPECT_EQ(I, Item.get());
        // The handler receives the verdict reached so far. It is asked only once the control's own
        // rules have passed, so this starts as true and the handler can turn it into a refusal.
        EXPECT_TRUE(Allowed);
        Allowed = false;
        Text = "not on Mondays";
      });
  String Error;
  EXPECT_FALSE(Control->CheckPlannerItemInteractiveChanging(View, Item.get(), nullptr, Error));
  EXPECT_EQ(Error, "not on Mondays");
  Item->SetReadOnly(true);
  EXPECT_FALSE(Control->CheckPlannerItemInteractiveChanging(View, Item.get(), nullptr, Error));
  // The read-only item was refused before the handler was reached, so the count stays at 1 from
  // the first call.
  EXPECT_EQ(Asked, 1);

  TPlannerDataItemVx* Reported = nullptr;
  Control->SetOnPlannerItemInteractiveChanged(
      [&](TPlannerControlVx*, TCustomPlannerViewVx*, TPlannerDataItemVx* I, TPlannerDataItemVx*) { Reported = I; });
  Control->PlannerItemInteractiveChanged(View, Item.get(), nullptr);
  EXPECT_EQ(Reported, Item.get());
}

// ---------------------------------------------------------------- span menu

namespace {

// Records where it would open instead of running a menu loop.
class TRecordingPopupMenu : public TPopupMenu {
 public:
  using TPopupMenu::TPopupMenu;
  // A real popup would wait for the user and block the test. Storing the point also shows which
  // coordinates the control passed.
  void Popup(Integer X, Integer Y) override { Opened.push_back(TPoint(X, Y)); }
  std::vector<TPoint> Opened;
};

}  // namespace

TEST_F(PlannerControlOnForm, AContextClickAfterTheMenuWasFreedOpensNothing) {
  TCustomPlannerViewVx* View = AddView("Day1");
  ProcessPendingMessages();
  Integer Asked = 0;
  // The handler reads this by reference, so the test can switch its answer between clicks without
  // installing another handler.
  bool HandleIt = false;
  Control->SetOnPlannerSpanItemContextPopup(
      [&](TPlannerControlVx*, TCustomPlannerViewVx* V, TTimeSpanDisplayItemVx*, const TPoint& At, bool& Handled) {
        ++Asked;
        EXPECT_EQ(V, View);
        EXPECT_EQ(At, TPoint(20, 30));
        EXPECT_FALSE(Handled);
        Handled = HandleIt;
      });
  // Without a menu nothing is asked.
  Control->DoTimeSpanContextPopup(TPoint(20, 30), View, nullptr);
  EXPECT_EQ(Asked, 0);

  auto* Menu = new TRecordingPopupMenu(Form);
  Control->TimeSpanParams()->SetPopupMenu(Menu);
  Control->DoTimeSpanContextPopup(TPoint(20, 30), View, nullptr);
  ASSERT_EQ(Menu->Opened.size(), 1u);
  // The handler is given the point in the view's client coordinates, but the menu must open at the
  // same point on the screen, so the control has to convert it in between.
  EXPECT_EQ(Menu->Opened[0], View->ClientToScreen(TPoint(20, 30)));
  HandleIt = true;
  Control->DoTimeSpanContextPopup(TPoint(20, 30), View, nullptr);
  EXPECT_EQ(Menu->Opened.size(), 1u) << "a handled click opens nothing";
  EXPECT_EQ(Asked, 2);

  delete Menu;
  EXPECT_EQ(Control->TimeSpanParams()->PopupMenu(), nullptr);
  EXPECT_NO_THROW(Control->DoTimeSpanContextPopup(TPoint(20, 30), View, nullptr));
  // Once the menu is freed the control is back to having none, so the handler is not asked again.
  EXPECT_EQ(Asked, 2);

  // A handler that frees the menu leaves nothing to open either.
  auto* Doomed = new TRecordingPopupMenu(Form);
  Control->TimeSpanParams()->SetPopupMenu(Doomed);
  HandleIt = false;
  // The menu disappears between the question to the handler and the opening. A menu pointer read
  // before the handler ran would now point to freed memory, so the control has to look at its
  // parameters again afterwards.
  Control->SetOnPlannerSpanItemContextPopup(
      [&](TPlannerControlVx*, TCustomPlannerViewVx*, TTimeSpanDisplayItemVx*, const TPoint&, bool&) { delete Doomed; });
  EXPECT_NO_THROW(Control->DoTimeSpanContextPopup(TPoint(20, 30), View, nullptr));
  EXPECT_EQ(Control->TimeSpanParams()->PopupMenu(), nullptr);
}

// ---------------------------------------------------------------- dialog and printing hooks

namespace {

// A bare component is enough, since the test looks only at which class the control creates, and at
// its name, owner and style.
class TTestPrintService : public TComponent {
  VX_CLASS(TTestPrintService, TComponent)
 public:
  explicit TTestPrintService(TComponent* AOwner) : TComponent(AOwner) {}
};
VX_IMPLEMENT_CLASS(TTestPrintService)

}  // namespace

TEST_F(PlannerControlOnForm, WithoutTheirUnitsTheDialogAndPrintingSayWhatIsMissing) {
  // The dialog's unit, linked into the library, installed its hook at start-up.
  const TPlannerItemDialogProcVx LinkedDialog = PlannerItemDialogProcVx();
  // The hooks are global to the process, so later tests would see whatever is left in them. The
  // guards restore them on every way out, including an early return from a failed assertion.
  TScopeGuard RestoreDialog([&] { SetPlannerItemDialogProcVx(LinkedDialog); });
  SetPlannerItemDialogProcVx(nullptr);
  // The printing unit installs its service class at start-up: the test
  // takes it away and gives it back.
  const TComponentClass InstalledPrintService = PlannerControlPrintServiceClassVx();
  SetPlannerControlPrintServiceClassVx(nullptr);
  TScopeGuard RestorePrintService([&] { SetPlannerControlPrintServiceClassVx(InstalledPrintService); });
  // Made while no print class is installed. The fixture's control was created earlier and may
  // already have a service, so it cannot show the missing case.
  auto Unprinted = std::make_unique<TPlannerControlVx>(nullptr);
  TCustomPlannerViewVx* View = AddView("Day1");
  ASSERT_FALSE(PlannerItemDialogProcVx());
  EXPECT_EQ(RaisedText([&] { Control->ShowNewPlanItemDialog(); }), SPlannerItemDialogMissingVx);
  EXPECT_EQ(RaisedText([&] { Control->ShowModifyPlanItemDialog(nullptr); }), SPlannerItemDialogMissingVx);
  EXPECT_EQ(Unprinted->PrintService(), nullptr);
  EXPECT_EQ(RaisedText([&] { Unprinted->RequirePrintService(); }), SPlannerPrintServiceMissingVx);

  // The application's event comes first.
  std::vector<TPlanItemChangeModeVx> Modes;
  // The dialog hook is still empty here, so the two calls below succeed only because the event is
  // tried first and makes the hook unnecessary.
  Control->SetOnShowPlanItemDialog(
      [&](TPlannerControlVx*, TCustomPlannerViewVx* V, TPlannerDataItemVx* Item, TPlanItemChangeModeVx Mode) {
        EXPECT_EQ(V, View);
        EXPECT_EQ(Item, nullptr);
        Modes.push_back(Mode);
      });
  Control->ShowNewPlanItemDialog();
  Control->ShowModifyPlanItemDialog(nullptr);
  EXPECT_EQ(Modes, (std::vector<TPlanItemChangeModeVx>{picmInsertVx, picmModifyVx}));

  // With the units' hooks in place.
  Control->SetOnShowPlanItemDialog(nullptr);
  // The hook captures locals by reference, so it must not outlive the test. It is cleared further
  // down, and the guard then puts the linked dialog back.
  SetPlannerItemDialogProcVx([&](TPlannerControlVx* C, TPlannerDataItemVx*, TPlanItemChangeModeVx Mode) {
    EXPECT_EQ(C, Control);
    Modes.push_back(Mode);
  });
  SetPlannerControlPrintServiceClassVx(TTestPrintService::StaticClass());
  Control->ShowNewPlanItemDialog();
  EXPECT_EQ(Modes.back(), picmInsertVx);
  auto Printed = std::make_unique<TPlannerControlVx>(nullptr);
  SetPlannerItemDialogProcVx(nullptr);
  // The class is taken away before the service is asked for. The control still has one, which
  // shows that it is made together with the control and not on first use.
  SetPlannerControlPrintServiceClassVx(nullptr);
  TComponent* Service = Printed->PrintService();
  ASSERT_NE(Service, nullptr);
  EXPECT_EQ(Service->ClassType(), TTestPrintService::StaticClass());
  EXPECT_EQ(Service->Name(), "PrintService");
  EXPECT_EQ(Service->Owner(), Printed.get());
  EXPECT_TRUE(Service->ComponentStyle().Contains(csSubComponent));
  EXPECT_EQ(Printed->RequirePrintService(), Service);
  // A class that is not a component is refused when it is installed, before any control could try
  // to create a service from it.
  EXPECT_EQ(RaisedText([] { SetPlannerControlPrintServiceClassVx(TObject::StaticClass()); }),
            RaisedText([] { RaiseInvalidCast(); }));
}

// ---------------------------------------------------------------- streaming

TEST_F(PlannerControlOnForm, ViewsStreamAsChildrenOfTheControlAndComeBack) {
  // The reader knows the objects in the stream only by class name, so both classes must be
  // registered before the form is read back.
  RegisterClasses({TPlannerControlVx::StaticClass(), TTestDayViewVx::StaticClass()});
  AddView("Day1");
  AddView("Week1", 7);
  AddView("Day2");
  // The middle view is made active because the first one would be active by default, even if the
  // choice were lost in the stream.
  Control->SetActivePlannerGridIndex(1);
  // The set differs from the defaults and leaves out the tool box, so the hidden box checked after
  // reading proves that the options were applied and not merely stored.
  TPlannerViewOptionsVx Options{pvoHighlightTodayVx, pvoRangeSelectVx};
  Control->SetOptions(Options);
  Control->SetAllowedOperations(TPlannerAllowedOperationsVx{paoAppendPlanItemVx});
  TMemoryStream Bin;
  const String Form1 = WrittenFormText(Form, Bin);
  // Offsets into the text stand for the order of streaming: a smaller offset means that the object
  // was written earlier.
  const auto At = [&](const char* Part) { return Form1.find(Part); };
  ASSERT_NE(At("object Planner1: TPlannerControlVx"), String::npos) << Form1;
  EXPECT_LT(At("object Planner1: TPlannerControlVx"), At("object Day1: TTestDayViewVx")) << Form1;
  EXPECT_LT(At("object Day1: TTestDayViewVx"), At("object Week1: TTestDayViewVx"));
  EXPECT_LT(At("object Week1: TTestDayViewVx"), At("object Day2: TTestDayViewVx"));
  EXPECT_NE(At("ActivePlannerView = Week1"), String::npos) << Form1;
  EXPECT_EQ(At("TPlannerToolBoxVx"), String::npos) << "the tool box is the control's own";
  EXPECT_EQ(At("PrintService"), String::npos);

  std::unique_ptr<TForm> Read(new TForm(nullptr, 0));
  // Reading starts at the current position, so the stream is rewound to the beginning of the form
  // first.
  Bin.SetPosition(0);
  ReadComponent(Bin, Read.get());
  auto* Planner = dynamic_cast<TPlannerControlVx*>(Read->FindComponent("Planner1"));
  ASSERT_NE(Planner, nullptr);
  ASSERT_EQ(Planner->PlannerViewCount(), 3);
  EXPECT_EQ(Planner->GetPlannerGrid(0)->Name(), "Day1");
  EXPECT_EQ(Planner->GetPlannerGrid(1)->Name(), "Week1");
  EXPECT_EQ(Planner->GetPlannerGrid(2)->Name(), "Day2");
  EXPECT_EQ(Planner->ActivePlannerGridIndex(), 1);
  // The active view is written as a property of the control, ahead of the view objects inside it.
  // The name Week1 can therefore be resolved only after the views have been read.
  EXPECT_TRUE(Planner->GetPlannerGrid(1)->ActiveMode());
  EXPECT_FALSE(Planner->GetPlannerGrid(0)->ActiveMode() || Planner->GetPlannerGrid(2)->ActiveMode());
  EXPECT_EQ(Planner->Options(), Options);
  EXPECT_FALSE(Planner->ToolBox()->Visible());
  EXPECT_EQ(Planner->AllowedOperations(), TPlannerAllowedOperationsVx{paoAppendPlanItemVx});
  // The views are the form's: the control owns its tool box and its print service.
  EXPECT_EQ(Planner->ComponentCount(), Planner->PrintService() ? 2 : 1);
}

// ---------------------------------------------------------------- image data module

TEST(PlannerDataModTest, TheUnitHoldsSevenImagesOf16Pixels) {
  TPlannerDataMod* Module = PlannerDataMod();
  ASSERT_NE(Module, nullptr);
  EXPECT_EQ(PlannerDataMod(), Module) << "one module for the library";
  TCustomImageList* List = Module->PlannerImList();
  ASSERT_NE(List, nullptr);
  EXPECT_EQ(List->Name(), "PlannerImList");
  // With seven images the valid indexes run from 0 to 6, so removing or inserting one affects code
  // that picks an image by number.
  EXPECT_EQ(List->Count(), 7);
  EXPECT_EQ(List->Width(), 16);
  EXPECT_EQ(List->Height(), 16);
  EXPECT_EQ(List->ColorDepth(), cd32Bit);
  // A counted start-up and shut-down pair leaves it in place.
  PlannersVxInitialization();
  PlannersVxFinalization();
  EXPECT_EQ(PlannerDataMod(), Module);
}

}  // namespace vx::test

VX_PUBLISHED(vx::test::TTestDayViewVx) {}
