/*
 * Carries a command from a client to whatever handles it, and carries property changes back to the
 * clients. A link's Execute notes the client component on the action and runs it; a contained
 * action then asks its list, the hooks and its own event until one answers true. In the other
 * direction a setter tells the links, stores the value and calls Change. Links, actions and lists
 * hold plain pointers to each other, so both sides of a pair are joined and parted together, in
 * RegisterChanges and UnRegisterChanges or AddAction and RemoveAction, and the destructors part
 * whatever is still joined.
 */
#include "platform/rtl/Actions.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"

namespace vx {

VX_IMPLEMENT_CLASS(TBasicActionLink)
VX_IMPLEMENT_CLASS(TBasicAction)
VX_IMPLEMENT_CLASS(TContainedAction)
VX_IMPLEMENT_CLASS(TContainedActionList)
VX_IMPLEMENT_CLASS(TCustomAction)
VX_IMPLEMENT_CLASS(TAction)
VX_IMPLEMENT_CLASS(TActionLink)

namespace {
// Built on first use, so the order in which static objects are initialized does not matter.
TActionHooks& Hooks() {
  static TActionHooks H;
  return H;
}

// The test for an unset hook is needed because calling an empty std::function throws.
bool Ask(const std::function<bool(TBasicAction*)>& Hook, TBasicAction* Action) {
  return Hook && Hook(Action);
}
}  // namespace

const TActionHooks& ActionHooks() { return Hooks(); }

// Replaces all four hooks at once. To change one, copy ActionHooks(), set the member and pass the
// copy back.
void SetActionHooks(const TActionHooks& Value) { Hooks() = Value; }

// --- TBasicActionLink ---

TBasicActionLink::TBasicActionLink(TObject* AClient) { AssignClient(AClient); }

TBasicActionLink::~TBasicActionLink() {
  if (FAction) FAction->UnRegisterChanges(this);
}

void TBasicActionLink::SetAction(TBasicAction* Value) {
  if (Value == FAction) return;
  if (FAction) FAction->UnRegisterChanges(this);
  FAction = nullptr;
  // RegisterChanges sets FAction; with a null Value the link simply stays without an action.
  if (Value) Value->RegisterChanges(this);
}

bool TBasicActionLink::Execute(TComponent* AComponent) {
  if (!FAction) return false;
  // The call goes through a local pointer because FAction can become null while the handler runs.
  TBasicAction* Action = FAction;
  Action->SetActionComponent(AComponent);
  bool Result = false;
  try {
    Result = Action->Execute();
  } catch (...) {
    // The handler may have freed the action; FAction is null then.
    if (FAction) FAction->SetActionComponent(nullptr);
    throw;
  }
  if (FAction) FAction->SetActionComponent(nullptr);
  return Result;
}

bool TBasicActionLink::Update() { return FAction && FAction->Update(); }

void TBasicActionLink::AssignClient(TObject*) {}

void TBasicActionLink::Change() {
  if (FOnChange) FOnChange(FAction);
}

void TBasicActionLink::SetOnExecute(const TNotifyEvent&) {}

// --- TBasicAction ---

TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

// The component must forget this action, or it would notify a freed object later. The loop ends
// because UnRegisterChanges erases the link it is given.
TBasicAction::~TBasicAction() {
  if (FActionComponent) FActionComponent->RemoveFreeNotification(this);
  while (!FClients.empty()) UnRegisterChanges(FClients.back());
}

bool TBasicAction::HandlesTarget(TObject*) { return false; }

void TBasicAction::UpdateTarget(TObject*) {}

void TBasicAction::ExecuteTarget(TObject*) {}

// An assigned handler counts as handling the action whatever it does, which ends the chain in
// TContainedAction::Execute before the target hook.
bool TBasicAction::Execute() {
  if (!FOnExecute) return false;
  FOnExecute(this);
  return true;
}

bool TBasicAction::Update() {
  if (!FOnUpdate) return false;
  FOnUpdate(this);
  return true;
}

void TBasicAction::RegisterChanges(TBasicActionLink* Value) {
  if (!Value) return;
  // A link serves one action at a time.
  if (Value->FAction && Value->FAction != this) Value->FAction->UnRegisterChanges(Value);
  Value->FAction = this;
  // Registering the same link again keeps its one entry and its place.
  if (std::find(FClients.begin(), FClients.end(), Value) == FClients.end()) FClients.push_back(Value);
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* Value) {
  auto It = std::find(FClients.begin(), FClients.end(), Value);
  // A link that is not in the list is left alone, so a link that serves another action is not cut
  // off from it.
  if (It == FClients.end()) return;
  Value->FAction = nullptr;
  FClients.erase(It);
}

// The free notification moves along with the pointer, so Notification can clear it if the
// component is freed while the action runs.
void TBasicAction::SetActionComponent(TComponent* Value) {
  if (FActionComponent == Value) return;
  if (FActionComponent) FActionComponent->RemoveFreeNotification(this);
  FActionComponent = Value;
  if (FActionComponent) FActionComponent->FreeNotification(this);
}

void TBasicAction::SetOnExecute(const TNotifyEvent& Value) {
  // Handlers cannot be compared, so every assignment counts as a change.
  for (TBasicActionLink* Link : std::vector<TBasicActionLink*>(FClients)) Link->SetOnExecute(Value);
  // Stored after the links are told: during their SetOnExecute the action's OnExecute() still
  // returns the old handler.
  FOnExecute = Value;
  Change();
}

// Walks a copy, since a link that registers or unregisters in its Change would otherwise
// invalidate the loop over FClients.
void TBasicAction::Change() {
  if (FOnChange) FOnChange(this);
  for (TBasicActionLink* Link : std::vector<TBasicActionLink*>(FClients)) Link->Change();
}

void TBasicAction::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FActionComponent) FActionComponent = nullptr;
}

// --- TContainedAction ---

TContainedAction::~TContainedAction() {
  if (FActionList) FActionList->RemoveAction(this);
}

// The chain stops at the first true: when the list's OnExecute sets Handled, the action's own
// OnExecute does not run. The qualified TBasicAction::Execute calls the base version directly; a
// virtual call would come back here without end.
bool TContainedAction::Execute() {
  return (FActionList && FActionList->ExecuteAction(this)) || Ask(Hooks().ApplicationExecute, this) ||
         TBasicAction::Execute() || Ask(Hooks().TargetExecute, this);
}

bool TContainedAction::Update() {
  return (FActionList && FActionList->UpdateAction(this)) || Ask(Hooks().ApplicationUpdate, this) ||
         TBasicAction::Update() || Ask(Hooks().TargetUpdate, this);
}

void TContainedAction::SetActionList(TContainedActionList* Value) {
  if (Value == FActionList) return;
  // RemoveAction and AddAction keep FActionList up to date, and each lets its own list announce
  // the change.
  if (FActionList) FActionList->RemoveAction(this);
  if (Value) Value->AddAction(this);
}

// Both suspended states count, asSuspendedEnabled included.
bool TContainedAction::Suspended() { return FActionList && FActionList->State() != asNormal; }

Integer TContainedAction::Index() const { return FActionList ? FActionList->IndexOf(this) : -1; }

void TContainedAction::SetIndex(Integer Value) {
  if (!FActionList) return;
  auto& L = FActionList->FActions;
  const Integer Cur = FActionList->IndexOf(this);
  // Positions out of range go to the nearest end: in a list of three, 7 becomes 2 and -4 becomes
  // 0.
  Value = std::clamp<Integer>(Value, 0, static_cast<Integer>(L.size()) - 1);
  if (Value == Cur) return;
  // Value is the final position, because the action is taken out before it is put back: moving A
  // to 2 in A B C D gives B C D, then B C A D.
  L.erase(L.begin() + Cur);
  L.insert(L.begin() + Value, this);
  FActionList->Change();
}

TComponent* TContainedAction::GetParentComponent() const { return FActionList; }

void TContainedAction::SetParentComponent(TComponent* Value) {
  // A parent of another kind, or null, leaves the current list as it is.
  if (auto* List = dynamic_cast<TContainedActionList*>(Value)) SetActionList(List);
}

// --- TContainedActionList ---

TContainedActionList::~TContainedActionList() {
  while (!FActions.empty()) RemoveAction(FActions.back());
}

TContainedAction* TContainedActionList::Actions(Integer Index) const {
  if (Index < 0 || Index >= ActionCount()) throw EListError(SListIndexError, {Index});
  return FActions[Index];
}

Integer TContainedActionList::IndexOf(const TContainedAction* Action) const {
  auto It = std::find(FActions.begin(), FActions.end(), Action);
  return It == FActions.end() ? -1 : static_cast<Integer>(It - FActions.begin());
}

// An action in the list that has an owner other than Root is skipped.
void TContainedActionList::GetChildren(TGetChildProc Proc, TComponent* Root) {
  for (TContainedAction* A : std::vector<TContainedAction*>(FActions))
    if (A->Owner() == Root) Proc(A);
}

bool TContainedActionList::ExecuteAction(TBasicAction* Action) {
  // Starts as false, so a missing handler, or one that leaves Handled alone, lets the action go on
  // to the next step of its chain.
  bool Handled = false;
  if (FOnExecute) FOnExecute(Action, Handled);
  return Handled;
}

bool TContainedActionList::UpdateAction(TBasicAction* Action) {
  bool Handled = false;
  if (FOnUpdate) FOnUpdate(Action, Handled);
  return Handled;
}

void TContainedActionList::SetState(TActionListState Value) {
  if (Value == FState) return;
  // Stored before the actions are enabled, so the handlers that SetEnabled reaches already see the
  // new state. Earlier Enabled values are not kept: going back to asNormal leaves the actions
  // enabled.
  FState = Value;
  if (FState == asSuspendedEnabled)
    for (TContainedAction* A : std::vector<TContainedAction*>(FActions))
      if (auto* C = dynamic_cast<TCustomAction*>(A)) C->SetEnabled(true);
  if (FOnStateChange) FOnStateChange(this);
}

void TContainedActionList::Change() {
  if (FOnChange) FOnChange(this);
}

void TContainedActionList::AddAction(TContainedAction* Action) {
  // Adding an action again does not move it to the end.
  if (!Action || Action->FActionList == this) return;
  // An action is in one list at a time, so the former list lets go first.
  if (Action->FActionList) Action->FActionList->RemoveAction(Action);
  FActions.push_back(Action);
  Action->FActionList = this;
  Action->FreeNotification(this);
  Change();
}

void TContainedActionList::RemoveAction(TContainedAction* Action) {
  auto It = std::find(FActions.begin(), FActions.end(), Action);
  if (It == FActions.end()) return;
  FActions.erase(It);
  // Both sides are parted before Change, so an OnChange handler sees the action already out of the
  // list. While the list is being destroyed the event stays silent.
  Action->FActionList = nullptr;
  if (!(ComponentState().Contains(csDestroying))) Change();
}

void TContainedActionList::SetChildOrder(TComponent* Child, Integer Order) {
  // An action of another list is not moved.
  if (auto* A = dynamic_cast<TContainedAction*>(Child); A && A->FActionList == this) A->SetIndex(Order);
}

void TContainedActionList::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove)
    if (auto* A = dynamic_cast<TContainedAction*>(AComponent)) RemoveAction(A);
}

// --- TCustomAction ---

template <typename F>
void TCustomAction::ForEachActionLink(F Fn) {
  // A copy: a link may unregister while it is told.
  for (TBasicActionLink* Link : std::vector<TBasicActionLink*>(FClients))
    if (auto* AL = dynamic_cast<TActionLink*>(Link)) Fn(AL);
}

bool TCustomAction::Execute() {
  if (Suspended()) return false;
  // Runs first so that an OnUpdate handler can bring Enabled up to date before it is tested.
  Update();
  // In group 0 each run flips Checked; in another group a checked action stays checked and an
  // unchecked one becomes checked. This happens before the handlers run, so they see the new
  // value, and it stays even when nothing handles the action.
  if (FEnabled && FAutoCheck)
    if (!FChecked || FGroupIndex == 0) SetChecked(!FChecked);
  // Tested again here, since the toggle tells links and OnChange handlers, which may have disabled
  // the action.
  if (!FEnabled) return false;
  return TContainedAction::Execute();
}

// The pattern of the property setters below: an equal value ends the call without telling anyone;
// otherwise the links hear the new value while the action still returns the old one, and Change
// comes once the value is stored.
void TCustomAction::SetAutoCheck(bool Value) {
  if (Value == FAutoCheck) return;
  ForEachActionLink([&](TActionLink* L) { L->SetAutoCheck(Value); });
  FAutoCheck = Value;
  Change();
}

void TCustomAction::SetCaption(const String& Value) {
  if (Value == FCaption) return;
  ForEachActionLink([&](TActionLink* L) { L->SetCaption(Value); });
  FCaption = Value;
  Change();
}

void TCustomAction::SetChecked(bool Value) {
  // A client that sets Checked back from its link must not start over.
  if (FChecking || Value == FChecked) return;
  // FChecked is stored only after the links are told, so comparing values would not stop a nested
  // call; the flag does.
  FChecking = true;
  try {
    ForEachActionLink([&](TActionLink* L) { L->SetChecked(Value); });
  } catch (...) {
    // Without this reset every later SetChecked would be ignored. FChecked keeps its old value
    // when a link throws.
    FChecking = false;
    throw;
  }
  FChecked = Value;
  // Cleared before Change, so an OnChange handler may set Checked again.
  FChecking = false;
  Change();
}

void TCustomAction::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  ForEachActionLink([&](TActionLink* L) { L->SetEnabled(Value); });
  FEnabled = Value;
  Change();
}

void TCustomAction::SetGroupIndex(Integer Value) {
  if (Value == FGroupIndex) return;
  ForEachActionLink([&](TActionLink* L) { L->SetGroupIndex(Value); });
  FGroupIndex = Value;
  Change();
}

void TCustomAction::SetHelpContext(THelpContext Value) {
  if (Value == FHelpContext) return;
  ForEachActionLink([&](TActionLink* L) { L->SetHelpContext(Value); });
  FHelpContext = Value;
  Change();
}

void TCustomAction::SetHelpKeyword(const String& Value) {
  if (Value == FHelpKeyword) return;
  ForEachActionLink([&](TActionLink* L) { L->SetHelpKeyword(Value); });
  FHelpKeyword = Value;
  Change();
}

void TCustomAction::SetHelpType(THelpType Value) {
  if (Value == FHelpType) return;
  ForEachActionLink([&](TActionLink* L) { L->SetHelpType(Value); });
  FHelpType = Value;
  Change();
}

void TCustomAction::SetHint(const String& Value) {
  if (Value == FHint) return;
  ForEachActionLink([&](TActionLink* L) { L->SetHint(Value); });
  FHint = Value;
  Change();
}

void TCustomAction::SetImageIndex(TImageIndex Value) {
  if (Value == FImageIndex) return;
  ForEachActionLink([&](TActionLink* L) { L->SetImageIndex(Value); });
  FImageIndex = Value;
  Change();
}

void TCustomAction::SetShortCut(TShortCut Value) {
  if (Value == FShortCut) return;
  ForEachActionLink([&](TActionLink* L) { L->SetShortCut(Value); });
  FShortCut = Value;
  Change();
}

void TCustomAction::SetVisible(bool Value) {
  if (Value == FVisible) return;
  ForEachActionLink([&](TActionLink* L) { L->SetVisible(Value); });
  FVisible = Value;
  Change();
}

// Copies through the setters, so the links of the destination follow and equal properties cause no
// notice. Category and action list are not copied.
void TCustomAction::AssignTo(TPersistent* Dest) {
  auto* D = dynamic_cast<TCustomAction*>(Dest);
  if (!D) {
    inherited::AssignTo(Dest);
    return;
  }
  D->SetAutoCheck(FAutoCheck);
  D->SetCaption(FCaption);
  D->SetChecked(FChecked);
  D->SetEnabled(FEnabled);
  D->SetGroupIndex(FGroupIndex);
  D->SetHelpContext(FHelpContext);
  D->SetHelpKeyword(FHelpKeyword);
  D->SetHelpType(FHelpType);
  D->SetHint(FHint);
  D->SetImageIndex(FImageIndex);
  D->SetShortCut(FShortCut);
  D->SetVisible(FVisible);
  // Announces a change even when all the properties were equal.
  D->SetOnExecute(OnExecute());
  D->SetOnUpdate(OnUpdate());
  // Set last: the destination's former OnChange hears of the copied values, the new one does not.
  D->SetOnChange(OnChange());
}

// --- TActionLink ---

bool TActionLink::IsCustomAction() const { return dynamic_cast<TCustomAction*>(FAction) != nullptr; }
// Here and below, a link with no action answers false, since dynamic_cast of null gives null, and
// so does a link to an action that is no TCustomAction and lacks these properties.
bool TActionLink::IsCaptionLinked() { return IsCustomAction(); }
bool TActionLink::IsCheckedLinked() { return IsCustomAction(); }
bool TActionLink::IsEnabledLinked() { return IsCustomAction(); }
bool TActionLink::IsGroupIndexLinked() { return IsCustomAction(); }
bool TActionLink::IsHelpContextLinked() { return IsCustomAction(); }
bool TActionLink::IsHelpLinked() { return IsCustomAction(); }
bool TActionLink::IsHintLinked() { return IsCustomAction(); }
bool TActionLink::IsImageIndexLinked() { return IsCustomAction(); }
bool TActionLink::IsShortCutLinked() { return IsCustomAction(); }
bool TActionLink::IsVisibleLinked() { return IsCustomAction(); }

}  // namespace vx
