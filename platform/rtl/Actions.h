#pragma once
// Actions: a command (TBasicAction and its descendants) that several clients
// (menu items, buttons, grid commands) share. Each client holds an action
// link; the action tells its links when a property changes, and a client
// executes the action through its link.

#include <functional>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Events.h"

namespace vx {

class TBasicAction;

using TShortCut = Word;
using THelpContext = Integer;
using TImageIndex = Integer;
enum THelpType { htKeyword, htContext };

// The application and the active form live above this layer; they take part
// in executing and updating actions through these hooks. Each answers true
// when it handled the action. Unset hooks answer false.
struct TActionHooks {
  // The application's ExecuteAction / UpdateAction (its OnActionExecute and
  // OnActionUpdate events), asked before the action's own event.
  std::function<bool(TBasicAction* Action)> ApplicationExecute;
  std::function<bool(TBasicAction* Action)> ApplicationUpdate;
  // The search for a target among the active form and its controls, asked
  // after the action's own event (the class library's CM_ACTIONEXECUTE and
  // CM_ACTIONUPDATE).
  std::function<bool(TBasicAction* Action)> TargetExecute;
  std::function<bool(TBasicAction* Action)> TargetUpdate;
};
const TActionHooks& ActionHooks();
void SetActionHooks(const TActionHooks& Value);

// The link between one client and an action. The client owns its link; the
// action keeps a plain list of the links registered with it and detaches them
// when it is freed.
class TBasicActionLink : public TObject {
  VX_CLASS(TBasicActionLink, TObject)
 public:
  // Virtual construction passes the client.
  using TCreateArg = TObject;

  // Calls AssignClient. Only the base version runs from here, so a derived
  // link calls its own AssignClient from its constructor.
  explicit TBasicActionLink(TObject* AClient);
  TBasicActionLink(const TBasicActionLink&) = delete;
  TBasicActionLink& operator=(const TBasicActionLink&) = delete;
  // Unregisters from the action.
  ~TBasicActionLink() override;

  TBasicAction* Action() const { return FAction; }
  // Unregisters from the old action and registers with the new one.
  virtual void SetAction(TBasicAction* Value);
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

  // Executes the action with AComponent as its ActionComponent for the time
  // of the call. False without an action.
  virtual bool Execute(TComponent* AComponent = nullptr);
  // Updates the action; false without one.
  virtual bool Update();

 protected:
  friend class TBasicAction;
  virtual void AssignClient(TObject* AClient);
  // The action changed: calls OnChange with the action.
  virtual void Change();
  virtual bool IsOnExecuteLinked() { return true; }
  // The action's OnExecute changed.
  virtual void SetOnExecute(const TNotifyEvent& Value);

  TBasicAction* FAction = nullptr;

 private:
  TNotifyEvent FOnChange;
};

using TBasicActionLinkClass = TClass;

class TBasicAction : public TComponent {
  VX_CLASS(TBasicAction, TComponent)
 public:
  explicit TBasicAction(TComponent* AOwner);
  // Detaches every registered link (their Action becomes null).
  ~TBasicAction() override;

  // Whether the action can act on Target, and acting on it; the base acts on
  // nothing.
  virtual bool HandlesTarget(TObject* Target);
  virtual void UpdateTarget(TObject* Target);
  virtual void ExecuteTarget(TObject* Target);
  // Calls OnExecute when it is assigned: true then, false otherwise.
  virtual bool Execute();
  // Calls OnUpdate when it is assigned: true then, false otherwise.
  virtual bool Update();
  // True while the action may not run; the base is never suspended.
  virtual bool Suspended() { return false; }

  void RegisterChanges(TBasicActionLink* Value);
  void UnRegisterChanges(TBasicActionLink* Value);
  // The links registered with the action, in registration order.
  const std::vector<TBasicActionLink*>& Clients() const { return FClients; }

  // The client component that is executing the action (set by the link for
  // the time of Execute); cleared when that component is freed.
  TComponent* ActionComponent() const { return FActionComponent; }
  void SetActionComponent(TComponent* Value);

  const TNotifyEvent& OnExecute() const { return FOnExecute; }
  // Passes the new handler to every link, then calls Change.
  virtual void SetOnExecute(const TNotifyEvent& Value);
  const TNotifyEvent& OnUpdate() const { return FOnUpdate; }
  void SetOnUpdate(const TNotifyEvent& Value) { FOnUpdate = Value; }

 protected:
  // Calls OnChange, then Change of every link.
  virtual void Change();
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }
  void Notification(TComponent* AComponent, TOperation Operation) override;

  std::vector<TBasicActionLink*> FClients;

 private:
  TComponent* FActionComponent = nullptr;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnExecute;
  TNotifyEvent FOnUpdate;
};

using TBasicActionClass = TClass;

class TContainedActionList;

// An action that belongs to a category and, usually, to an action list.
class TContainedAction : public TBasicAction {
  VX_CLASS(TContainedAction, TBasicAction)
 public:
  explicit TContainedAction(TComponent* AOwner) : TBasicAction(AOwner) {}
  // Leaves its action list.
  ~TContainedAction() override;

  // Asks, in turn, the action list (its ExecuteAction), the application
  // hook, OnExecute and the target hook; true when one of them handled it.
  bool Execute() override;
  // The same order with UpdateAction, the update hooks and OnUpdate.
  bool Update() override;

  const String& Category() const { return FCategory; }
  void SetCategory(const String& Value) { FCategory = Value; }
  TContainedActionList* ActionList() const { return FActionList; }
  // Moves the action from its list to Value (null: to none).
  void SetActionList(TContainedActionList* Value);
  // The position in the action list; -1 without one.
  Integer Index() const;
  void SetIndex(Integer Value);

  // While its list is suspended.
  bool Suspended() override;

  // Streaming: an action is written with its action list.
  bool HasParent() const override { return FActionList != nullptr; }
  TComponent* GetParentComponent() const override;

 protected:
  void SetParentComponent(TComponent* Value) override;

 private:
  friend class TContainedActionList;
  String FCategory;
  TContainedActionList* FActionList = nullptr;
};

// Whether the actions of a list run: asSuspendedEnabled also enables them all.
enum TActionListState { asNormal, asSuspended, asSuspendedEnabled };
using TActionEvent = std::function<void(TBasicAction* Action, bool& Handled)>;

// A list of actions (the class library's TContainedActionList): it is asked
// first when one of its actions executes or updates, and holds the actions
// in order. The actions are owned by their owner (the form), not the list.
class TContainedActionList : public TComponent {
  VX_CLASS(TContainedActionList, TComponent)
 public:
  explicit TContainedActionList(TComponent* AOwner) : TComponent(AOwner) {}
  // Detaches its actions (their ActionList becomes null).
  ~TContainedActionList() override;

  Integer ActionCount() const { return static_cast<Integer>(FActions.size()); }
  // Raises EListError for a bad index.
  TContainedAction* Actions(Integer Index) const;
  const std::vector<TContainedAction*>& ActionList() const { return FActions; }
  Integer IndexOf(const TContainedAction* Action) const;

  // Streaming: the actions owned by Root are written as the list's children.
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;

  // Asked first by its actions: OnExecute / OnUpdate with Handled false on
  // entry; the answer is Handled.
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;

  TActionListState State() const { return FState; }
  // Entering asSuspendedEnabled enables every TCustomAction of the list.
  void SetState(TActionListState Value);
  const TActionEvent& OnExecute() const { return FOnExecute; }
  void SetOnExecute(const TActionEvent& Value) { FOnExecute = Value; }
  const TActionEvent& OnUpdate() const { return FOnUpdate; }
  void SetOnUpdate(const TActionEvent& Value) { FOnUpdate = Value; }
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }
  const TNotifyEvent& OnStateChange() const { return FOnStateChange; }
  void SetOnStateChange(const TNotifyEvent& Value) { FOnStateChange = Value; }

 protected:
  friend class TContainedAction;
  virtual void AddAction(TContainedAction* Action);
  virtual void RemoveAction(TContainedAction* Action);
  // An action was added, removed or moved: calls OnChange.
  virtual void Change();
  void SetChildOrder(TComponent* Child, Integer Order) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  std::vector<TContainedAction*> FActions;

 private:
  TActionListState FState = asNormal;
  TActionEvent FOnExecute;
  TActionEvent FOnUpdate;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnStateChange;
};

// The action with the properties that clients show: every change is first
// passed to the registered TActionLinks, then stored, then announced with
// Change.
class TCustomAction : public TContainedAction {
  VX_CLASS(TCustomAction, TContainedAction)
 public:
  explicit TCustomAction(TComponent* AOwner) : TContainedAction(AOwner) {}

  // Unless suspended: Update; with AutoCheck toggles Checked (a checked
  // action of a group stays checked); then, when enabled, the chain of
  // TContainedAction::Execute. True when one of them handled it.
  bool Execute() override;

  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool Value);
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  Integer GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Integer Value);
  THelpContext HelpContext() const { return FHelpContext; }
  void SetHelpContext(THelpContext Value);
  const String& HelpKeyword() const { return FHelpKeyword; }
  void SetHelpKeyword(const String& Value);
  THelpType HelpType() const { return FHelpType; }
  void SetHelpType(THelpType Value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value);
  TImageIndex ImageIndex() const { return FImageIndex; }
  void SetImageIndex(TImageIndex Value);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

 protected:
  // Copies the properties and events into another TCustomAction.
  void AssignTo(TPersistent* Dest) override;

 private:
  // Calls F on every registered TActionLink.
  template <typename F>
  void ForEachActionLink(F Fn);

  bool FAutoCheck = false;
  String FCaption;
  bool FChecked = false;
  bool FChecking = false;
  bool FEnabled = true;
  Integer FGroupIndex = 0;
  THelpContext FHelpContext = 0;
  String FHelpKeyword;
  THelpType FHelpType = htKeyword;
  String FHint;
  TImageIndex FImageIndex = -1;
  TShortCut FShortCut = 0;
  bool FVisible = true;
};

class TAction : public TCustomAction {
  VX_CLASS(TAction, TCustomAction)
 public:
  explicit TAction(TComponent* AOwner) : TCustomAction(AOwner) {}
};

// The link that clients of a TCustomAction derive from (the link of a
// control, of a menu item). The action calls the setters when its property
// changes; the base setters do nothing and a client's link applies the value
// to the client where the client's property is linked (IsXxxLinked).
class TActionLink : public TBasicActionLink {
  VX_CLASS(TActionLink, TBasicActionLink)
 public:
  explicit TActionLink(TObject* AClient) : TBasicActionLink(AClient) {}

  // Whether the client's property follows the action's: true while the
  // action is a TCustomAction; a client's link narrows it.
  virtual bool IsCaptionLinked();
  virtual bool IsCheckedLinked();
  virtual bool IsEnabledLinked();
  virtual bool IsGroupIndexLinked();
  virtual bool IsHelpContextLinked();
  virtual bool IsHelpLinked();
  virtual bool IsHintLinked();
  virtual bool IsImageIndexLinked();
  virtual bool IsShortCutLinked();
  virtual bool IsVisibleLinked();

 protected:
  friend class TCustomAction;
  virtual void SetAutoCheck(bool) {}
  virtual void SetCaption(const String&) {}
  virtual void SetChecked(bool) {}
  virtual void SetEnabled(bool) {}
  virtual void SetGroupIndex(Integer) {}
  virtual void SetHelpContext(THelpContext) {}
  virtual void SetHelpKeyword(const String&) {}
  virtual void SetHelpType(THelpType) {}
  virtual void SetHint(const String&) {}
  virtual void SetImageIndex(TImageIndex) {}
  virtual void SetShortCut(TShortCut) {}
  virtual void SetVisible(bool) {}

 private:
  bool IsCustomAction() const;
};

using TActionLinkClass = TClass;

}  // namespace vx
