#pragma once
// TComponent: the base of everything that can sit on a form. A component has
// an owner that frees it, a name unique among its owner's components, and
// free notifications that tell other components when it goes away.
//
// Ownership in C++: a component made with an owner is made with new and
// deleted by its owner; `delete` of an owned component first takes it out of
// its owner. Plain non-owning pointers between components are kept valid by
// FreeNotification: the holder clears its pointer in Notification(opRemove).

#include <cstddef>
#include <functional>
#include <new>
#include <vector>

#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Persistent.h"

namespace vx {

class TComponent;
class TBasicAction;
class TFiler;
class TReader;
class TWriter;

enum TOperation { opInsert, opRemove };

enum TComponentStateItem {
  csLoading,
  csReading,
  csWriting,
  csDestroying,
  csDesigning,
  csAncestor,
  csUpdating,
  csFixups,
  csFreeNotification,
  csInline,
  csDesignInstance
};
using TComponentState = TSet<TComponentStateItem, 16>;

enum TComponentStyleItem { csInheritable, csCheckPropAvail, csSubComponent, csTransient };
using TComponentStyle = TSet<TComponentStyleItem, 8>;

using TComponentName = String;
using TComponentClass = TClass;
using TGetChildProc = std::function<void(TComponent* Child)>;

// Whether Ident is a valid identifier: an ASCII letter or underscore, then
// letters, digits and underscores. With AllowDots, dot-separated identifiers.
bool IsValidIdent(const String& Ident, bool AllowDots = false);

class TComponent : public TPersistent, public TNoRefCountInterface {
  VX_CLASS(TComponent, TPersistent)
 public:
  // Virtual construction passes the owner.
  using TCreateArg = TComponent;

  // Inserts the new component into AOwner's components (AOwner may be null).
  explicit TComponent(TComponent* AOwner);
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  // Sends the free notifications, frees the owned components (last first)
  // and leaves the owner. A derived class whose owned components call back
  // into it while they are freed calls DestroyComponents() in its own
  // destructor.
  ~TComponent() override;

  // `delete` runs BeforeDestruction while the object is still whole, so that
  // csDestroying is set before any destructor runs and every component told
  // of the removal still sees the class of the component that goes. Derive
  // from TComponent first when deriving from several classes.
  static void operator delete(TComponent* Obj, std::destroying_delete_t);
  // Out of line, so that the compiler does not pair the global operator new
  // with the destroying delete and warn. The plain delete frees an object
  // whose constructor raised.
  static void* operator new(std::size_t Size);
  static void* operator new(std::size_t, void* Where) noexcept { return Where; }
  static void operator delete(void* Ptr);

  TComponent* Owner() const { return FOwner; }
  const String& Name() const { return FName; }
  // Raises EComponentError with SInvalidName for a name that is not an
  // identifier and SDuplicateName for one another component of the owner has
  // (compared without case); the name is then unchanged.
  virtual void SetName(const String& NewName);
  NativeInt Tag() const { return FTag; }
  void SetTag(NativeInt Value) { FTag = Value; }
  LongInt DesignInfo() const { return FDesignInfo; }
  void SetDesignInfo(LongInt Value) { FDesignInfo = Value; }
  TComponentState ComponentState() const { return FComponentState; }
  TComponentStyle ComponentStyle() const { return FComponentStyle; }

  // The owned components, in insertion order. Components(i) raises EListError
  // for an index out of range. Freeing or inserting components invalidates
  // the list that Components() returns.
  TComponent* Components(Integer Index) const;
  const std::vector<TComponent*>& Components() const { return FComponents; }
  Integer ComponentCount() const { return static_cast<Integer>(FComponents.size()); }
  // The position among the owner's components; -1 without an owner.
  Integer ComponentIndex() const;
  // Moves the component among its owner's components (clamped to the range).
  void SetComponentIndex(Integer Value);
  // The owned component of the name, compared without case; null if none.
  TComponent* FindComponent(const String& AName) const;

  // Makes this component the owner of AComponent, taking it from its current
  // owner; every component of this one is told with Notification(opInsert).
  // Raises EComponentError for a duplicate name and for a component that
  // would own itself; nothing changes then.
  void InsertComponent(TComponent* AComponent);
  // Takes AComponent out of this component's components (without freeing it)
  // after telling every component with Notification(opRemove). Does nothing
  // for a component this one does not own.
  void RemoveComponent(TComponent* AComponent);
  // Frees every owned component, the last first.
  void DestroyComponents();

  // Asks that AComponent be told, through Notification(this, opRemove), when
  // this component is freed, and the other way round. Components of the same
  // owner learn of each other's removal through the owner instead.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);
  // For components wrapped as COM objects, which do not exist here.
  void FreeOnRelease() {}

  void SetSubComponent(bool IsSubComponent);

  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual bool HasParent() const { return false; }
  // Lists the children that streaming writes with this component.
  virtual void GetChildren(TGetChildProc Proc, TComponent* Root);
  virtual TComponent* GetChildOwner() { return nullptr; }
  virtual TComponent* GetChildParent() { return this; }

  // Offer an action to this component as its target: true when the action
  // handles this component (it then executes or updates it).
  virtual bool ExecuteAction(TBasicAction* Action);
  virtual bool UpdateAction(TBasicAction* Action);

  TPersistent* GetOwner() override { return FOwner; }
  // The name of the component.
  String GetNamePath() override { return FName; }

 protected:
  // Runs from `delete` before the destructors: marks the component and its
  // components as being destroyed, sends the free notifications and tells the
  // owner's components of the removal. Notifications must not raise here.
  virtual void BeforeDestruction();
  // Sets csDestroying on this component and on its components.
  void Destroying();

  // Told of every component inserted into or removed from the owner of this
  // component and of every component this one asked for free notification.
  // The base drops a removed component from the free-notification lists and
  // passes the notification on to the owned components.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

  virtual void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName);
  // Lets a container refuse a component (raise) before it is inserted.
  virtual void ValidateInsert(TComponent* AComponent);
  virtual void ValidateContainer(TComponent* AComponent);
  void ChangeName(const String& NewName) { FName = NewName; }

  // A component that is no control keeps its design position in
  // DesignInfo: the low signed 16-bit half is "Left", the high one "Top",
  // each streamed when it differs from the ancestor's. A stored value outside
  // the 16-bit range raises EReadError "Invalid property value".
  void DefineProperties(TFiler* Filer) override;

  virtual void SetChildOrder(TComponent* Child, Integer Order);
  virtual void SetParentComponent(TComponent* Value);

  // Streaming brackets: Loading sets csLoading, Loaded clears it once every
  // component of the stream has been read.
  void Loading();
  virtual void Loaded();
  virtual void Updating();
  virtual void Updated();
  // Reading and writing of the component's own state; the filers fill these in.
  virtual void ReadState(TReader* Reader);
  virtual void WriteState(TWriter* Writer);

  void SetDesigning(bool Value, bool SetChildren = true);
  void SetInline(bool Value);
  // Also sets or clears csAncestor on the owned components.
  void SetAncestor(bool Value);
  void SetDesignInstance(bool Value);

  friend class TFiler;
  friend class TReader;
  friend class TWriter;

 private:
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);
  void RemoveNotification(TComponent* AComponent);
  void SendFreeNotifications();

  TComponent* FOwner = nullptr;
  String FName;
  NativeInt FTag = 0;
  LongInt FDesignInfo = 0;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  TComponentState FComponentState;
  TComponentStyle FComponentStyle;
  // The owner's components were told of the removal already (BeforeDestruction).
  bool FOwnerNotified = false;
};

// ---- component references behind interfaces ----

// What an object that stands for a component answers through an interface
// property: the component it stands for.
class IInterfaceComponentReference : public virtual IInterface {
  VX_INTERFACE(IInterfaceComponentReference, "{E28B1858-EC86-4559-8FCD-6B4F824151ED}")
 public:
  virtual TComponent* GetComponent() = 0;
};

// The component behind an interface: the reference's component, else the
// component that implements the interface itself; null for neither.
inline TComponent* ComponentOfInterface(IInterface* Intf) {
  if (!Intf) return nullptr;
  if (auto* Ref = dynamic_cast<IInterfaceComponentReference*>(Intf)) return Ref->GetComponent();
  return dynamic_cast<TComponent*>(Intf);
}

class Exception;

// The application's exception report and message display, for the units
// below the forms unit, which installs both (empty until then). Call
// ApplicationHandleException inside a catch block.
using TApplicationHandleExceptionProc = std::function<void(TObject* Sender)>;
using TApplicationShowExceptionProc = std::function<void(Exception* E)>;
const TApplicationHandleExceptionProc& ApplicationHandleException();
void SetApplicationHandleException(TApplicationHandleExceptionProc Value);
const TApplicationShowExceptionProc& ApplicationShowException();
void SetApplicationShowException(TApplicationShowExceptionProc Value);

}  // namespace vx
