// The planner control: its views, the time and period they share, the data
// source binding, the change receivers, the options and the hooks of the
// item dialog and the print service.

#include <algorithm>

#include "planner/PlannerDataVx.h"
#include "planner/PlannersVx.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrlsPublish.h"
#include "platform/win/Messages.h"
#include "platform/win/WindowManager.h"

namespace vx {

// Hosts a set of planner views of which at most one is active, and answers questions about time,
// period and caption by passing them to that view. The current time, the data source and the
// options live here, so a view that becomes active is given the time on the way in. When the
// source or a setting that affects the data changes, the control first loads the period its view
// and receivers need, then tells the active view, then the receivers. Views enter and leave
// through the child list as well as through direct calls, so the list operations tolerate repeats.
// The item dialog and the print service come from two program-wide hooks, and the print hook is
// read once, while a control is constructed.
VX_IMPLEMENT_CLASS(TPlannerControlVx)

namespace {

// The hook is a local static, built on first use, so start-up code in another unit can set it
// whatever the order of static initialisation. The getter and the setter share the one object
// through this reference.
TPlannerItemDialogProcVx& ItemDialogProc() {
  static TPlannerItemDialogProcVx Proc;
  return Proc;
}

// Null until a class is set; a control constructed while it is null has no print service.
TComponentClass& PrintServiceClass() {
  static TComponentClass Class = nullptr;
  return Class;
}

// A period of 0 to 0 is none: it neither widens nor is widened.
bool NoPeriod(TDateTime AStart, TDateTime AEnd) { return AStart == 0 && AEnd == 0; }

// Grows the first period until it also covers the second. For example, 10 to 12 widened by 8 to 11
// becomes 8 to 12.
void WidenPeriod(TDateTime& AStart, TDateTime& AEnd, TDateTime OtherStart, TDateTime OtherEnd) {
  if (NoPeriod(OtherStart, OtherEnd)) return;
  // An unset period takes over the other one whole. Without this case the minimum below would keep
  // 0 as the start and stretch the period back to day zero.
  if (NoPeriod(AStart, AEnd)) {
    AStart = OtherStart;
    AEnd = OtherEnd;
    return;
  }
  AStart = std::min(AStart, OtherStart);
  AEnd = std::max(AEnd, OtherEnd);
}

}  // namespace

// Hands out a reference to the shared hook, not a copy, so a reference that is kept sees a later
// replacement.
const TPlannerItemDialogProcVx& PlannerItemDialogProcVx() { return ItemDialogProc(); }
void SetPlannerItemDialogProcVx(TPlannerItemDialogProcVx Value) { ItemDialogProc() = std::move(Value); }

TComponentClass PlannerControlPrintServiceClassVx() { return PrintServiceClass(); }

// Null is accepted and switches the service off for controls built later. Controls that already
// exist keep the service they made.
void SetPlannerControlPrintServiceClassVx(TComponentClass Value) {
  // The class is checked before it is stored, because the constructor creates an instance from it
  // and treats that as a TComponent.
  if (Value && !Value->InheritsFrom(TComponent::StaticClass())) RaiseInvalidCast();
  PrintServiceClass() = Value;
}

// ---------------------------------------------------------------------------
// Construction and destruction

TPlannerControlVx::TPlannerControlVx(TComponent* AOwner) : TCustomPanel(AOwner) {
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks,
                                csReplicatable, csPannable, csGestures});
  SetBevelKind(bkFlat);
  SetBevelOuter(bvNone);
  // The tool box comes before the first time update below, since that update refreshes its period
  // text. The control owns it, yet the destructor frees it explicitly to fix the moment it goes.
  FTopPanel = new TPlannerToolBoxVx(this);
  FTopPanel->SetParent(this);
  FTopPanel->SetAlign(alTop);
  FTopPanel->SetBevelOuter(bvNone);
  FTopPanel->SetBevelKind(bkFlat);
  FTopPanel->SetBevelEdges(TBevelEdges{});
  // Both parameter objects belong to the control through unique pointers and get the control
  // itself as their back reference.
  FTimeSpanParams = std::make_unique<TPlannerControlTimeSpanParamsVx>(this);
  FEventNavBoxParams = std::make_unique<TEventNavBoxParamsVx>(this);
  // No view exists yet, so the time goes straight to the control.
  TPlannerControlVx::GridCurrentTimeChanged(Date());
  // The service is created with the control as owner. It is also kept in FPrintService, which
  // Notification clears if the service is freed early.
  if (TComponentClass ServiceClass = PlannerControlPrintServiceClassVx()) {
    FPrintService = As<TComponent>(ServiceClass->Create(this));
    FPrintService->SetName("PrintService");
    // As a subcomponent the service is streamed as part of the control's PrintService property and
    // not as a reference to a separate component.
    FPrintService->SetSubComponent(true);
    // The class need only be a component. The link back to the planner is set when it also derives
    // from the planner's own service base.
    if (auto* Service = dynamic_cast<TCustomPlannerControlPrintServiceVx*>(FPrintService)) Service->SetPlanner(this);
  }
}

TPlannerControlVx::~TPlannerControlVx() {
  // The flag goes up before anything is released, because unbinding the source and deleting views
  // can both call back into this object.
  FDestroying = true;
  // The silent binding routine is used here, not SetPlannerDataSource, so the old source forgets
  // this control without a change being announced.
  BindPlannerDataSource(nullptr);
  // Each view leaves the list as it goes; none becomes active meanwhile.
  while (PlannerViewCount() > 0) {
    // Views are taken from the end of the list. The pointer is held as a plain TObject because
    // after the delete it serves merely as an address to look up.
    TObject* View = FPlannerGrids.Items(PlannerViewCount() - 1);
    delete static_cast<TCustomPlannerViewVx*>(View);
    // Normally the child list message has removed the entry by now. Removing it again does no
    // harm, and it guarantees that the loop shrinks the list and ends.
    FPlannerGrids.Remove(View);
  }
  FActivePlannerGrid = nullptr;
  FNotificationConsumers.clear();
  // The pointer is cleared as well as freed, so the null tests in the time and period methods hold
  // if one of them runs later in the teardown.
  FreeAndNil(FTopPanel);
  FTimeSpanParams.reset();
  FEventNavBoxParams.reset();
}

void TPlannerControlVx::CreateParams(TCreateParams& Params) {
  TCustomPanel::CreateParams(Params);
  // Clipping keeps the panel's own painting off the areas of its child windows, which would
  // otherwise flicker. The extended style below lets Tab navigation go into the children.
  Params.Style |= WS_CLIPCHILDREN;
  Params.ExStyle |= WS_EX_CONTROLPARENT;
}

void TPlannerControlVx::CreateWnd() {
  TCustomPanel::CreateWnd();
  // Runs after the window exists, and again whenever the window is recreated.
  FTimeSpanParams->ResetDefaultProps();
}

void TPlannerControlVx::CMFontChanged(TMessage& Message) {
  TCustomPanel::CMFontChanged(Message);
  FTimeSpanParams->RefreshDefaultFont();
  FEventNavBoxParams->RefreshDefaultFont();
}

// Finishes what had to wait while the form was being read. The inherited call comes first because
// it ends the loading state.
void TPlannerControlVx::Loaded() {
  TCustomPanel::Loaded();
  // Applies when the stream named no active view: the first view in the list is taken, so a loaded
  // control with views does not stay blank.
  if (!FActivePlannerGrid && PlannerViewCount() > 0) ChangeActivePlannerGrid(GetPlannerGrid(0));
  // PlannerDataSourcePropertyChanged skips this step during loading, so it is made up here once
  // for all the views.
  for (Integer I = 0; I < PlannerViewCount(); ++I) GetPlannerGrid(I)->RecreateDummyData();
}

// Clears the pointers to components that are being freed. The source may have another owner; its
// removal is still reported here because BindPlannerDataSource asked for a free notification.
void TPlannerControlVx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomPanel::Notification(AComponent, Operation);
  if (Operation != opRemove || !AComponent) return;
  if (AComponent == FPlannerDataSource) {
    // The source is going: nothing of it may be called any more.
    FPlannerDataSource = nullptr;
    // With the pointer already null, the refresh asks no source for data, and the views and
    // receivers adapt to having none.
    if (!Destroying()) PlannerDataSourcePropertyChanged();
  }
  if (AComponent == FPrintService) FPrintService = nullptr;
}

// ---------------------------------------------------------------------------
// Views

TCustomPlannerViewVx* TPlannerControlVx::CreatePlannerGrid(TClass ViewClass, TComponent* AOwner) {
  // The class is tested before the instance is created, since the cast on the next line is
  // unchecked.
  if (!ViewClass || !ViewClass->InheritsFrom(TCustomPlannerViewVx::StaticClass())) RaiseInvalidCast();
  auto* View = static_cast<TCustomPlannerViewVx*>(ViewClass->Create(AOwner));
  // Setting the parent already reports the view through CMControlListChange. AddPlannerGrid then
  // finds it in the list and adds nothing.
  View->SetParent(this);
  AddPlannerGrid(View);
  View->SetAlign(alClient);
  // The view is hidden before the test below, which shows it again if it becomes the active one.
  // In the other order the first view would end up invisible.
  View->SetVisible(false);
  if (!FActivePlannerGrid) ChangeActivePlannerGrid(View);
  return View;
}

// The unchecked cast relies on the list holding nothing but views. Index must name an existing
// entry, from 0 to PlannerViewCount() - 1.
TCustomPlannerViewVx* TPlannerControlVx::GetPlannerGrid(Integer Index) const {
  return static_cast<TCustomPlannerViewVx*>(FPlannerGrids.Items(Index));
}

// A view already listed is left where it is, so both ways of adding a view may run for the same
// one.
void TPlannerControlVx::AddPlannerGrid(TCustomPlannerViewVx* View) {
  if (FPlannerGrids.IndexOf(View) < 0) FPlannerGrids.Add(View);
}

// Takes a living view out of the control without freeing it; the view stays with its owner.
void TPlannerControlVx::RemovePlannerGrid(TCustomPlannerViewVx* View) {
  // Membership is read first because the detach erases it. A view that was not in the list keeps
  // its parent.
  const bool WasInList = FPlannerGrids.IndexOf(View) >= 0;
  DetachPlannerGrid(View, true);
  // Dropping the parent sends another list message, but the view is already gone from the list, so
  // CMControlListChange stops at its lookup.
  if (WasInList && View->Parent() == this) View->SetParent(nullptr);
}

// Removes a view and, if it was the active one, finds a successor. View comes in as a TObject
// because during destruction nothing but its address may be used; ViewAlive says whether its
// methods may still be called.
void TPlannerControlVx::DetachPlannerGrid(TObject* View, bool ViewAlive) {
  // A negative result means the view was not listed, which makes a second call for the same view
  // harmless.
  if (FPlannerGrids.Remove(View) < 0) return;
  if (FActivePlannerGrid != View) return;
  TCustomPlannerViewVx* Old = FActivePlannerGrid;
  if (ViewAlive) {
    Old->SetVisible(false);
    Old->SetActiveMode(false);
  }
  // Cleared before a successor is chosen, so ChangeActivePlannerGrid sees no old view and does not
  // call into one that may be half destroyed.
  FActivePlannerGrid = nullptr;
  if (Destroying()) return;
  if (PlannerViewCount() > 0) {
    ChangeActivePlannerGrid(GetPlannerGrid(0));
  } else {
    // With no view left, the same two notices are sent that end a normal switch: the period first,
    // then the event. A view in destruction is reported as null, so the handler cannot touch it.
    StartDateChanged();
    ActivePlannerViewChanged(ViewAlive ? Old : nullptr);
  }
}

void TPlannerControlVx::CMControlListChange(TMessage& Message) {
  TCustomPanel::CMControlListChange(Message);
  const TCMControlChange Change = TCMControlChange::From(Message);
  if (!Change.Control) return;
  // Any view given this control as parent joins the list here, whichever code did it. It is not
  // made active at this point.
  if (Change.Inserting) {
    if (auto* View = dynamic_cast<TCustomPlannerViewVx*>(Change.Control)) AddPlannerGrid(View);
    return;
  }
  // A view in destruction is only a TControl by now; it is known by its address.
  TObject* Leaving = Change.Control;
  if (FPlannerGrids.IndexOf(Leaving) < 0) return;
  // The component state tells a view that is being destroyed from one that merely moves to another
  // parent; the latter is still hidden and taken out of active mode.
  DetachPlannerGrid(Leaving, !Change.Control->ComponentState().Contains(csDestroying));
}

void TPlannerControlVx::SetActivePlannerView(TCustomPlannerViewVx* Value) {
  // A view hosted by another control is refused with an exception, before the current active view
  // is touched.
  if (Value && Value->PlannerControl() != this)
    throw Exception("PlannerGrid \"" + Value->Name() + "\" is not belong to PlannerView");
  // While views exist one of them stays active.
  if (!Value && PlannerViewCount() > 0) return;
  ChangeActivePlannerGrid(Value);
}

// Performs the switch: the old view is put to rest, the new one prepared and shown, and then the
// outside world is told. Either side may be null.
void TPlannerControlVx::ChangeActivePlannerGrid(TCustomPlannerViewVx* View) {
  if (View == FActivePlannerGrid) return;
  TCustomPlannerViewVx* Old = FActivePlannerGrid;
  if (Old) {
    Old->SetVisible(false);
    Old->SetActiveMode(false);
  }
  FActivePlannerGrid = View;
  if (View) {
    // Time changes are forwarded to the active view alone, so one that was inactive may hold an
    // old time. It is brought up to date before it is shown.
    View->SetCurrentTime(FCurrentTime);
    View->SetActiveMode(true);
    View->SetVisible(true);
    View->BringToFront();
  }
  // The tool box and the receivers are refreshed once the new view is in place, since they read
  // the period through it. The event comes last, so its handler finds the switch complete.
  StartDateChanged();
  ActivePlannerViewChanged(Old);
}

void TPlannerControlVx::ActivePlannerViewChanged(TCustomPlannerViewVx* OldActivePlannerGrid) {
  // Nothing is raised during destruction, when a handler could reach a control that is partly
  // gone. The old view passed here can be null.
  if (FOnActivePlannerViewChanged && !Destroying()) FOnActivePlannerViewChanged(this, OldActivePlannerGrid);
}

Integer TPlannerControlVx::ActivePlannerGridIndex() const {
  return FActivePlannerGrid ? FActivePlannerGrid->ViewIndex() : -1;
}

// Value must be the index of an existing view. The view found there goes through the same
// ownership check as a direct assignment.
void TPlannerControlVx::SetActivePlannerGridIndex(Integer Value) { SetActivePlannerView(GetPlannerGrid(Value)); }

void TPlannerControlVx::LayoutChanged() {
  if (FActivePlannerGrid) FActivePlannerGrid->GridLayoutChanged();
}

// Names the views as the children to be streamed. The tool box is left out because the constructor
// builds it, and streaming it would produce a second one on loading.
void TPlannerControlVx::GetChildren(TGetChildProc Proc, TComponent*) {
  for (Integer I = 0; I < PlannerViewCount(); ++I) Proc(GetPlannerGrid(I));
}

void TPlannerControlVx::SetChildOrder(TComponent* Child, Integer Order) {
  TObject* AsObject = Child;
  // Order counts among the views, not among all child controls. The lookup comes before the cast,
  // so other children are passed over.
  if (FPlannerGrids.IndexOf(AsObject) >= 0) static_cast<TCustomPlannerViewVx*>(Child)->SetViewIndex(Order);
}

// ---------------------------------------------------------------------------
// Time and period

TCustomPlannerViewVx* TPlannerControlVx::RequireActiveView(const char* Operation) const {
  // Operation goes into the message, so a failed NextDate reads "TPlannerControlVx.NextDate: the
  // control has no active view".
  if (!FActivePlannerGrid)
    throw Exception(String("TPlannerControlVx.") + Operation + ": the control has no active view");
  return FActivePlannerGrid;
}

void TPlannerControlVx::SetCurrentTime(TDateTime Value) {
  if (FCurrentTime == Value) return;
  // FCurrentTime is not written in this method. With an active view the value is handed to that
  // view; without one it goes to GridCurrentTimeChanged, which stores it.
  if (FActivePlannerGrid)
    FActivePlannerGrid->SetCurrentTime(Value);
  else
    GridCurrentTimeChanged(Value);
  // Asked for after the time has been passed on, because the period in view can move with it.
  EnsureDataForViewPeriod();
}

void TPlannerControlVx::GridCurrentTimeChanged(TDateTime Time) {
  FCurrentTime = Time;
  // The null test covers calls made while the tool box does not exist.
  if (FTopPanel) FTopPanel->UpdatePeriodInfo();
}

// Without an active view the result is 0, the value that also stands for no date in the period
// methods.
TDateTime TPlannerControlVx::StartDate() const { return FActivePlannerGrid ? FActivePlannerGrid->StartDate() : 0; }

void TPlannerControlVx::SetStartDate(TDateTime Value) {
  if (FActivePlannerGrid) FActivePlannerGrid->SetStartDate(Value);
  if (FTopPanel) FTopPanel->UpdatePeriodInfo();
}

// Run after a view switch. Receivers are told as if the data had changed, because the period they
// see may be a different one.
void TPlannerControlVx::StartDateChanged() {
  if (FTopPanel) FTopPanel->UpdatePeriodInfo();
  NotifyConsumersPlannerDataChanged();
}

void TPlannerControlVx::NextPeriod() {
  // Without an active view there is nothing to move, so the call is ignored, as in PriorPeriod.
  if (FActivePlannerGrid) FActivePlannerGrid->NextPeriod();
}

void TPlannerControlVx::PriorPeriod() {
  if (FActivePlannerGrid) FActivePlannerGrid->PriorPeriod();
}

// A date cannot be made up without a view, so this throws where NextPeriod would do nothing.
// PriorDate and NewItemParams follow the same rule.
TDateTime TPlannerControlVx::NextDate() { return RequireActiveView("NextDate")->NextDate(); }

TDateTime TPlannerControlVx::PriorDate() { return RequireActiveView("PriorDate")->PriorDate(); }

bool TPlannerControlVx::NewItemParams(TDateTime& StartTime, TDateTime& EndTime, TPlannerResourceVx*& Resource) {
  return RequireActiveView("NewItemParams")->NewItemParams(StartTime, EndTime, Resource);
}

String TPlannerControlVx::GetPeriodCaption() {
  return FActivePlannerGrid ? FActivePlannerGrid->GetPeriodCaption() : String();
}

TPlannerCoveragePeriodTypeVx TPlannerControlVx::CoveragePeriodType() {
  return FActivePlannerGrid ? FActivePlannerGrid->CoveragePeriodType() : pcpDayVx;
}

void TPlannerControlVx::CoveragePeriod(TDateTime& FromTime, TDateTime& ToTime) {
  // Both results are cleared first, so a caller without an active view gets 0 to 0 and not
  // leftover values.
  FromTime = 0;
  ToTime = 0;
  if (FActivePlannerGrid) FActivePlannerGrid->CoveragePeriod(FromTime, ToTime);
}

// Combines the active view's period with those of the receivers. With a view at 10 to 17 and a
// receiver at 1 to 30 the result is 1 to 30. Neither argument is reset here, so the caller must
// pass them in as 0.
void TPlannerControlVx::GetViewPeriod(TDateTime& AStartDate, TDateTime& AEndDate) {
  if (FActivePlannerGrid) FActivePlannerGrid->GetViewPeriod(AStartDate, AEndDate);
  // The list is walked directly, not through a copy, so a receiver must not register or unregister
  // from inside its GetViewPeriod.
  for (IPlannerControlChangeReceiverVx* Receiver : FNotificationConsumers) {
    // Starting at zero makes a receiver that fills in nothing count as having no period.
    TDateTime ReceiverStart = 0, ReceiverEnd = 0;
    Receiver->GetViewPeriod(ReceiverStart, ReceiverEnd);
    WidenPeriod(AStartDate, AEndDate, ReceiverStart, ReceiverEnd);
  }
}

// Without an active view the receivers' combined period is loaded, if any.
void TPlannerControlVx::EnsureDataForViewPeriod() {
  TDateTime AStart = 0, AEnd = 0;
  GetViewPeriod(AStart, AEnd);
  if (!NoPeriod(AStart, AEnd)) EnsureDataForPeriod(AStart, AEnd);
}

void TPlannerControlVx::EnsureDataForPeriod(TDateTime AStartDate, TDateTime AEndDate) {
  if (FPlannerDataSource) FPlannerDataSource->EnsureDataForPeriod(AStartDate, AEndDate);
}

// ---------------------------------------------------------------------------
// Data source and receivers

void TPlannerControlVx::SetPlannerDataSource(TPlannerDataSourceVx* Value) {
  if (FPlannerDataSource == Value) return;
  // The new source is bound before the change is announced, so the refresh already loads from it.
  BindPlannerDataSource(Value);
  if (!Destroying()) PlannerDataSourcePropertyChanged();
}

// Moves the registration from the old source to the new one and announces nothing, which is why
// the destructor can use it too. Null simply unbinds.
void TPlannerControlVx::BindPlannerDataSource(TPlannerDataSourceVx* Value) {
  if (FPlannerDataSource) {
    FPlannerDataSource->UnRegisterChanges(this);
    FPlannerDataSource->RemoveFreeNotification(this);
  }
  FPlannerDataSource = Value;
  if (FPlannerDataSource) {
    FPlannerDataSource->RegisterChanges(this);
    // Asks for word of the source's destruction even when it has a different owner; Notification
    // then drops the pointer.
    FPlannerDataSource->FreeNotification(this);
  }
}

void TPlannerControlVx::PlannerDataSourcePropertyChanged() {
  PlannerDataSourceChanged();
  // During loading the views may be incomplete. Loaded runs the same loop once they are read.
  if (ComponentState().Contains(csLoading)) return;
  for (Integer I = 0; I < PlannerViewCount(); ++I) GetPlannerGrid(I)->RecreateDummyData();
}

void TPlannerControlVx::PlannerDataSourceChanged() {
  // Stops the nested call that arrives while this method is loading data, and keeps a control in
  // destruction from reaching its views.
  if (FIgnorePlannerDataSourceChanged || Destroying()) return;
  {
    // The source's own notifications while it loads come back here and stop.
    FIgnorePlannerDataSourceChanged = true;
    // The guard lowers the flag even when loading throws. Otherwise one failed load would make the
    // control ignore later changes.
    TScopeGuard Clear([this] { FIgnorePlannerDataSourceChanged = false; });
    EnsureDataForViewPeriod();
  }
  // The block above has ended, so the data is loaded and the flag is down before the view is told.
  // Inactive views get no notice here.
  if (FActivePlannerGrid) FActivePlannerGrid->PlannerDataSourceChanged();
  NotifyConsumersPlannerDataChanged();
}

void TPlannerControlVx::NotifyConsumersPlannerDataChanged() {
  // A receiver may unregister while it is told.
  const std::vector<IPlannerControlChangeReceiverVx*> Receivers = FNotificationConsumers;
  // The copy is walked while membership is checked against the real list. A receiver removed
  // midway is skipped, and one added midway waits for the next notice.
  for (IPlannerControlChangeReceiverVx* Receiver : Receivers)
    if (std::find(FNotificationConsumers.begin(), FNotificationConsumers.end(), Receiver) !=
        FNotificationConsumers.end())
      Receiver->PlannerDataSourceChange(this);
}

// Null and repeated registrations are ignored, so a receiver is told once per change. The list
// holds plain pointers without ownership, so a receiver must unregister before it is destroyed.
void TPlannerControlVx::RegisterChanges(IPlannerControlChangeReceiverVx* Receiver) {
  if (!Receiver) return;
  if (std::find(FNotificationConsumers.begin(), FNotificationConsumers.end(), Receiver) ==
      FNotificationConsumers.end())
    FNotificationConsumers.push_back(Receiver);
}

void TPlannerControlVx::UnRegisterChanges(IPlannerControlChangeReceiverVx* Receiver) {
  // Erasing a receiver that is not registered changes nothing.
  std::erase(FNotificationConsumers, Receiver);
}

TPlannerDataItemVx* TPlannerControlVx::CreatePlannerItem() {
  // Items are made by the source, so without one there is nothing to create them and the call
  // throws.
  if (!FPlannerDataSource) throw Exception("TPlannerControlVx.CreatePlannerItem: the control has no PlannerDataSource");
  return FPlannerDataSource->CreatePlannerItem();
}

// ---------------------------------------------------------------------------
// Options and looks

void TPlannerControlVx::SetOptions(TPlannerViewOptionsVx Value) {
  if (FOptions == Value) return;
  FOptions = Value;
  // The tool box is shown or hidden directly by its option. The other options take effect through
  // the repainting of the control and the active view.
  FTopPanel->SetVisible(FOptions.Contains(pvoPlannerToolBoxVx));
  Invalidate();
  if (FActivePlannerGrid) FActivePlannerGrid->Invalidate();
}

void TPlannerControlVx::SetWorkingTimeStart(TDateTime Value) {
  if (FWorkingTimeStart == Value) return;
  FWorkingTimeStart = Value;
  // Working hours affect what the views show, so a change takes the same route as new data: load,
  // active view, receivers. SetWorkingTimeEnd does the same.
  PlannerDataSourceChanged();
}

void TPlannerControlVx::SetWorkingTimeEnd(TDateTime Value) {
  if (FWorkingTimeEnd == Value) return;
  FWorkingTimeEnd = Value;
  PlannerDataSourceChanged();
}

TWorkingTimeCalendarVx* TPlannerControlVx::CurWorkingTimeCalendar() {
  // Null means that no working time calendar applies, and callers have to allow for it.
  return FOptions.Contains(pvoUseGlobalWorkingTimeCalendarVx) ? GlobalWorkingTimeCalendar() : nullptr;
}

void TPlannerControlVx::SetDrawStyle(TPlannerDrawStyleVx* Value) {
  if (FDrawStyle == Value) return;
  FDrawStyle = Value;
  PlannerDataSourceChanged();
}

TPlannerDrawStyleVx* TPlannerControlVx::GetActualDrawStyle() const {
  // A control without a style of its own uses the program-wide one, so painting code should ask
  // here and not read the property.
  return FDrawStyle ? FDrawStyle : PlannerDrawStyleVx();
}

void TPlannerControlVx::NavBoxParamsChanges() {
  if (!FActivePlannerGrid) return;
  FActivePlannerGrid->GridLayoutChanged();
  FActivePlannerGrid->ResetGridControlsState();
  FActivePlannerGrid->RealignGridControls();
}

void TPlannerControlVx::SetOnDrawSpanItem(TPlannerDrawSpanItemEventVx Value) {
  // The handler is stored without comparison, so even assigning the same one repaints the active
  // view.
  FOnDrawSpanItem = std::move(Value);
  if (FActivePlannerGrid) FActivePlannerGrid->Invalidate();
}

TComponent* TPlannerControlVx::RequirePrintService() const {
  // Covers both a control built while no service class was set and one whose service has since
  // been freed.
  if (!FPrintService) throw Exception(SPlannerPrintServiceMissingVx);
  return FPrintService;
}

// ---------------------------------------------------------------------------
// Interactive changes

bool TPlannerControlVx::CheckPlannerItemChangeOperation(TCustomPlannerViewVx*, TPlannerDataItemVx* Item,
                                                        TPlannerAllowedOperationVx Operation) {
  // The allowed set is asked first and applies to every operation. After that a read-only item
  // blocks changing and deleting, but not appending, which concerns no existing item. A null item
  // passes.
  if (!FAllowedOperations.Contains(Operation)) return false;
  return Operation == paoAppendPlanItemVx || !Item || !Item->ReadOnly();
}

bool TPlannerControlVx::CheckPlannerItemInteractiveChanging(TCustomPlannerViewVx* View, TPlannerDataItemVx* Item,
                                                            TPlannerDataItemVx* NewValuesItem, String& ErrorText) {
  // The general rules come first, so the handler is not asked about a change they already forbid.
  // In that case ErrorText stays as the caller passed it.
  if (!CheckPlannerItemChangeOperation(View, Item, paoChangePlanItemVx)) return false;
  if (!FOnCheckPlannerItemInteractiveChanging) return true;
  // Starts as true, so a handler that leaves the argument alone permits the change.
  bool ChangesAllowed = true;
  FOnCheckPlannerItemInteractiveChanging(this, View, Item, NewValuesItem, ChangesAllowed, ErrorText);
  return ChangesAllowed;
}

void TPlannerControlVx::PlannerItemInteractiveChanged(TCustomPlannerViewVx* View, TPlannerDataItemVx* Item,
                                                      TPlannerDataItemVx* OldValuesItem) {
  // The handler returns nothing that is read here, so it cannot refuse the change; that is the
  // part of CheckPlannerItemInteractiveChanging.
  if (FOnTimeItemInteractiveChanged) FOnTimeItemInteractiveChanged(this, View, Item, OldValuesItem);
}

void TPlannerControlVx::DoTimeSpanContextPopup(const TPoint& MousePos, TCustomPlannerViewVx* View,
                                               TTimeSpanDisplayItemVx* SpanItem) {
  // The parameters drop a menu that is freed, so a stale one is never reached.
  if (!FTimeSpanParams->PopupMenu()) return;
  // Without a menu the handler is not called at all. With one, it can set Handled to keep the menu
  // from opening.
  bool Handled = false;
  if (FOnPlannerSpanItemContextPopup) FOnPlannerSpanItemContextPopup(this, View, SpanItem, MousePos, Handled);
  // The handler may have freed or replaced the menu.
  TPopupMenu* Menu = FTimeSpanParams->PopupMenu();
  if (Handled || !Menu) return;
  // MousePos is relative to the view, or to the control when no view is given, while the popup
  // needs screen coordinates.
  const TPoint ScreenPos = View ? View->ClientToScreen(MousePos) : ClientToScreen(MousePos);
  Menu->Popup(ScreenPos.X, ScreenPos.Y);
}

// ---------------------------------------------------------------------------
// Item dialogs

void TPlannerControlVx::ShowModifyPlanItemDialog(TPlannerDataItemVx* Item) {
  // A handler replaces the default dialog completely; the default hook is not called as well.
  if (FOnShowPlanItemDialog)
    FOnShowPlanItemDialog(this, FActivePlannerGrid, Item, picmModifyVx);
  else
    ShowDefaultPlanItemDialog(FActivePlannerGrid, Item, picmModifyVx);
}

void TPlannerControlVx::ShowNewPlanItemDialog() {
  // There is no item yet, so null is passed and the insert mode tells the handler what is wanted.
  if (FOnShowPlanItemDialog)
    FOnShowPlanItemDialog(this, FActivePlannerGrid, nullptr, picmInsertVx);
  else
    ShowDefaultPlanItemDialog(FActivePlannerGrid, nullptr, picmInsertVx);
}

void TPlannerControlVx::ShowDefaultPlanItemDialog(TCustomPlannerViewVx*, TPlannerDataItemVx* Item,
                                                  TPlanItemChangeModeVx ChangeMode) {
  const TPlannerItemDialogProcVx& Proc = PlannerItemDialogProcVx();
  if (!Proc) throw Exception(SPlannerItemDialogMissingVx);
  // In insert mode the item is dropped whatever the caller passed, so the procedure can rely on
  // null there.
  Proc(this, ChangeMode == picmInsertVx ? nullptr : Item, ChangeMode);
}

}  // namespace vx

// Lists what the designer and the form streaming see. The strings are the names stored in form
// files, so renaming one breaks forms already saved.
VX_PUBLISHED(vx::TPlannerControlVx) {
  using namespace vx;
  using C = TPlannerControlVx;
  VX_PUBLISH_CONTROL(C);
  VX_PUBLISH_COLOR(C);
  VX_PUBLISH_MOUSE_EVENTS(C);
  VX_PUBLISH_FOCUS(C, false);
  Prop("ActivePlannerView", &C::ActivePlannerView, &C::SetActivePlannerView);
  // A default does not assign anything. It marks the value that need not be written to the form,
  // so it has to agree with the state of a newly constructed control.
  Prop("AllowedOperations", &C::AllowedOperations, &C::SetAllowedOperations)
      .Default(TPlannerAllowedOperationsVx{paoAppendPlanItemVx, paoChangePlanItemVx, paoDeletePlanItemVx});
  Prop("EventNavBoxParams", &C::EventNavBoxParams, &C::SetEventNavBoxParams);
  Prop("Options", &C::Options, &C::SetOptions)
      .Default(TPlannerViewOptionsVx{pvoUseGlobalWorkingTimeCalendarVx, pvoPlannerToolBoxVx, pvoHighlightTodayVx});
  Prop("PlannerDataSource", &C::PlannerDataSource, &C::SetPlannerDataSource);
  Prop("TimeSpanParams", &C::TimeSpanParams, &C::SetTimeSpanParams);
  // Has no setter because the constructor creates the service; its own properties can still be
  // edited and streamed.
  Prop("PrintService", &C::PrintService);
  Prop("DragCursor", &C::DragCursor, &C::SetDragCursor).Default(crDrag);
  Prop("DragKind", &C::DragKind, &C::SetDragKind).Default(dkDrag);
  Prop("DragMode", &C::DragMode, &C::SetDragMode).Default(dmManual);
  Event("OnActivePlannerViewChanged", &C::OnActivePlannerViewChanged, &C::SetOnActivePlannerViewChanged);
  Event("OnCheckPlannerItemInteractiveChanging", &C::OnCheckPlannerItemInteractiveChanging,
        &C::SetOnCheckPlannerItemInteractiveChanging);
  Event("OnDrawSpanItem", &C::OnDrawSpanItem, &C::SetOnDrawSpanItem);
  Event("OnPlannerItemInteractiveChanged", &C::OnPlannerItemInteractiveChanged,
        &C::SetOnPlannerItemInteractiveChanged);
  Event("OnPlannerSpanItemContextPopup", &C::OnPlannerSpanItemContextPopup, &C::SetOnPlannerSpanItemContextPopup);
  Event("OnShowPlanItemDialog", &C::OnShowPlanItemDialog, &C::SetOnShowPlanItemDialog);
  Event("OnSpanItemHintShow", &C::OnSpanItemHintShow, &C::SetOnSpanItemHintShow);
  Event<TNotifyEvent>("OnResize", &C::OnResize, &C::SetOnResize);
}
