/*
 * Keeps the tree of owned components and the links between components that do not own each other,
 * so that holders of a pointer hear of a removal before the memory goes. Ownership is recorded on
 * both sides, in the owner's FComponents and in the component's FOwner, and Insert and Remove
 * change the two together. A deletion first announces itself while the object is whole, then the
 * destructor frees what it owns and leaves the owner; FOwnerNotified carries between these steps
 * that the owner has been told. Around this core sit name checks, state flags, the streamed design
 * position and two application-wide handler slots.
 */
#include "platform/rtl/Component.h"

#include <algorithm>

#include "platform/rtl/Actions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

VX_IMPLEMENT_CLASS(TComponent)

namespace {
bool IsIdentStart(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }
bool IsIdentChar(char C) { return IsIdentStart(C) || (C >= '0' && C <= '9'); }

// An item that is not listed is no error, so both ends of a link can be dropped without asking
// first whether the other end still has it.
void EraseOne(std::vector<TComponent*>& List, TComponent* Item) {
  auto It = std::find(List.begin(), List.end(), Item);
  if (It != List.end()) List.erase(It);
}
}  // namespace

bool IsValidIdent(const String& Ident, bool AllowDots) {
  if (Ident.empty()) return false;
  // True where a new part must begin. With dots allowed, "A.B" passes, while "A..B" and "A.1" fail
  // because the character after the first dot cannot start an identifier.
  bool PartStart = true;
  for (char C : Ident) {
    if (PartStart) {
      if (!IsIdentStart(C)) return false;
      PartStart = false;
    } else if (C == '.' && AllowDots) {
      PartStart = true;
    } else if (!IsIdentChar(C)) {
      return false;
    }
  }
  return !PartStart;  // no trailing dot
}

TComponent::TComponent(TComponent* AOwner) {
  FComponentStyle.Include(csInheritable);
  // The name is still empty here, so no duplicate can arise. The owner's components are told of an
  // object whose derived parts are not constructed yet.
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // BeforeDestruction has run unless the component was not made with new;
  // each step below is then a repeat that finds nothing left to do.
  Destroying();
  SendFreeNotifications();
  // The derived parts of this object are gone by now, so calls the owned components make back into
  // it reach TComponent's own virtual methods.
  DestroyComponents();
  // FOwner is null when the owner's DestroyComponents unlinked this component before deleting it.
  // After an announced removal only the unlinking is left to do.
  if (FOwner) {
    if (FOwnerNotified)
      FOwner->Remove(this);
    else
      FOwner->RemoveComponent(this);
  }
}

void TComponent::operator delete(TComponent* Obj, std::destroying_delete_t) {
  // Must come before the destructor, since dynamic_cast needs a live object. The result differs
  // from Obj when TComponent is not the first base.
  void* Mem = dynamic_cast<void*>(Obj);  // the start of the most derived object
  Obj->BeforeDestruction();
  // A destroying delete replaces the usual destructor call, so it is made here; being virtual, it
  // starts at the most derived class.
  Obj->~TComponent();
  ::operator delete(Mem);
}

void* TComponent::operator new(std::size_t Size) { return ::operator new(Size); }

void TComponent::operator delete(void* Ptr) { ::operator delete(Ptr); }

void TComponent::BeforeDestruction() {
  Destroying();
  SendFreeNotifications();
  if (FOwner && !FOwnerNotified) {
    // Set before the call, so that a receiver which calls RemoveComponent during the walk does not
    // start a second announcement.
    FOwnerNotified = true;
    FOwner->Notification(this, opRemove);
  }
}

void TComponent::Destroying() {
  // Makes repeated calls cheap: a component already marked is not walked again.
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* C : FComponents) C->Destroying();
}

void TComponent::SendFreeNotifications() {
  // Last first. Each link is dropped in both directions before the receiver
  // is told, so a receiver that frees or unregisters others cannot make the
  // walk skip or repeat anyone.
  while (!FFreeNotifies.empty()) {
    TComponent* Receiver = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    Receiver->RemoveNotification(this);
    Receiver->Notification(this, opRemove);
  }
}

TComponent* TComponent::Components(Integer Index) const {
  if (Index < 0 || Index >= ComponentCount()) throw EListError(SListIndexError, {Index});
  return FComponents[static_cast<std::size_t>(Index)];
}

Integer TComponent::ComponentIndex() const {
  // No position is stored; it is searched for on each call, so insertions and removals have no
  // indexes to keep up to date.
  if (!FOwner) return -1;
  const auto& L = FOwner->FComponents;
  auto It = std::find(L.begin(), L.end(), this);
  return It == L.end() ? -1 : static_cast<Integer>(It - L.begin());
}

void TComponent::SetComponentIndex(Integer Value) {
  if (!FOwner) return;
  auto& L = FOwner->FComponents;
  const Integer I = ComponentIndex();
  if (I < 0) return;
  const Integer Count = static_cast<Integer>(L.size());
  Value = std::clamp(Value, 0, Count - 1);
  if (Value == I) return;
  L.erase(L.begin() + I);
  L.insert(L.begin() + Value, this);
}

TComponent* TComponent::FindComponent(const String& AName) const {
  // Many components may be unnamed, so an empty name identifies none of them.
  if (AName.empty()) return nullptr;
  for (TComponent* C : FComponents)
    if (SameText(C->FName, AName)) return C;
  return nullptr;
}

void TComponent::SetName(const String& NewName) {
  // The comparison is exact, so a change of case alone goes on and is stored; ValidateRename lets
  // it pass because SameText sees the same name.
  if (FName == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName)) throw EComponentError(SInvalidName, {NewName});
  // The owner knows the siblings and so checks for duplicates. Without one, the null component
  // skips that check, yet an overriding class still sees the rename.
  if (FOwner)
    FOwner->ValidateRename(this, FName, NewName);
  else
    ValidateRename(nullptr, FName, NewName);
  ChangeName(NewName);
}

void TComponent::ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName) {
  // Unlike the class library this also holds for a component being inserted
  // with its name, so that an owner never has two components of one name.
  if (AComponent && !SameText(CurName, NewName)) {
    // An empty NewName finds nothing, which lets names be cleared and components be removed.
    TComponent* Found = FindComponent(NewName);
    if (Found && Found != AComponent) throw EComponentError(SDuplicateName, {NewName});
  }
}

void TComponent::ValidateInsert(TComponent*) {}

// Turns the question round: the component is asked first about its container, then the container
// about the component, so a class on either side can refuse by raising.
void TComponent::ValidateContainer(TComponent* AComponent) { AComponent->ValidateInsert(this); }

void TComponent::InsertComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner == this) return;
  // Climbs from this component through its owners. If A owns B, then B.InsertComponent(A) meets B,
  // then A, and raises; inserting a component into itself is caught on the first step.
  for (TComponent* O = this; O; O = O->FOwner)
    if (O == AComponent)
      throw EComponentError(SComponentOwnerCycle,
                            {AComponent->FName.empty() ? AComponent->ClassName() : AComponent->FName});
  AComponent->ValidateContainer(this);
  // The empty current name makes the insertion look like a rename from nothing, so an existing
  // name is checked against the components here. Both checks precede the first change.
  ValidateRename(AComponent, String(), AComponent->FName);
  // A component has one owner: leaving the old one tells its components.
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  Insert(AComponent);
  // Design mode is only switched on here; an owner that is not designing leaves the flag of the
  // newcomer as it was.
  if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
  // The newcomer is already last in the list, so the base walk tells it of its own insertion
  // first.
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner != this) return;
  ValidateRename(AComponent, AComponent->FName, String());
  // Sent while the component is still listed, so it hears of its own removal too.
  if (!AComponent->FOwnerNotified) Notification(AComponent, opRemove);
  Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent) {
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent) {
  EraseOne(FComponents, AComponent);
  AComponent->FOwner = nullptr;
  // Cleared so that a later owner is told in its turn.
  AComponent->FOwnerNotified = false;
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    // Read afresh each round, because freeing one component may remove others from the list.
    TComponent* Instance = FComponents.back();
    // A component that others watch leaves with notifications; the rest
    // leave silently, as nobody holds a pointer to them that needs clearing.
    if (Instance->FComponentState.Contains(csFreeNotification) ||
        (FComponentState.Contains(csDesigning) && FComponentState.Contains(csInline)))
      RemoveComponent(Instance);
    else
      Remove(Instance);
    if (Instance->FOwner == this) Remove(Instance);  // never keep a freed component listed
    // Already unlinked, so its destructor does not reach back into this list; its free
    // notifications still go out.
    delete Instance;
  }
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
  // Last first; a receiver may free components meanwhile.
  Integer I = ComponentCount() - 1;
  while (I >= 0) {
    FComponents[static_cast<std::size_t>(I)]->Notification(AComponent, Operation);
    --I;
    if (I >= ComponentCount()) I = ComponentCount() - 1;
  }
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  // Siblings need no link, since their common owner passes the removal on to both.
  if (AComponent != this && (!FOwner || AComponent->FOwner != FOwner)) {
    // A link to a component on its way out would outlive it.
    if (!FComponentState.Contains(csDestroying) && !AComponent->FComponentState.Contains(csDestroying) &&
        std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
      // Listed before the call back, which ends the mutual recursion: A lists B, B lists A, and
      // the third call finds B present and stops.
      FFreeNotifies.push_back(AComponent);
      AComponent->FreeNotification(this);
    }
  }
  // Set for siblings as well, where no link is stored: DestroyComponents reads this flag to decide
  // whether to announce the removal.
  FComponentState.Include(csFreeNotification);
}

// csFreeNotification stays set, so DestroyComponents still announces this component.
void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  RemoveNotification(AComponent);
  AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* AComponent) { EraseOne(FFreeNotifies, AComponent); }

void TComponent::SetSubComponent(bool IsSubComponent) {
  if (IsSubComponent)
    FComponentStyle.Include(csSubComponent);
  else
    FComponentStyle.Exclude(csSubComponent);
}

void TComponent::GetChildren(TGetChildProc, TComponent*) {}

bool TComponent::ExecuteAction(TBasicAction* Action) {
  if (!Action || !Action->HandlesTarget(this)) return false;
  Action->ExecuteTarget(this);
  return true;
}

bool TComponent::UpdateAction(TBasicAction* Action) {
  if (!Action || !Action->HandlesTarget(this)) return false;
  Action->UpdateTarget(this);
  return true;
}

void TComponent::SetChildOrder(TComponent*, Integer) {}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::Loading() { FComponentState.Include(csLoading); }

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

namespace {

// The unsigned step keeps the shift free of sign bits, and the signed cast restores the sign of
// the half: 0x0014FFF6 gives -10 for the low half and 20 for the high one.
Integer DesignHalf(LongInt Info, bool High) {
  const auto Bits = static_cast<UInt32>(Info);
  return static_cast<SmallInt>(static_cast<UInt16>(High ? Bits >> 16 : Bits & 0xFFFF));
}

// Value is cut to 16 bits first, or the sign bits of a negative number would overwrite the other
// half. Putting -10 into the high half of 0x00000014 gives 0xFFF60014.
LongInt WithDesignHalf(LongInt Info, bool High, Integer Value) {
  const auto Bits = static_cast<UInt32>(Info);
  const auto Half = static_cast<UInt32>(static_cast<UInt16>(Value));
  return static_cast<LongInt>(High ? (Bits & 0xFFFFu) | (Half << 16) : (Bits & 0xFFFF0000u) | Half);
}

}  // namespace

void TComponent::DefineProperties(TFiler* Filer) {
  // Without an ancestor component the comparison is with zero, so a half that is zero counts as
  // unchanged.
  LongInt Ancestor = 0;
  if (auto* A = dynamic_cast<TComponent*>(Filer->Ancestor())) Ancestor = A->FDesignInfo;
  for (bool High : {false, true}) {
    Filer->DefineProperty(
        High ? "Top" : "Left",
        [this, High](TReader* Reader) {
          const Integer V = Reader->ReadInteger();
          // Checked before packing, which would silently turn 40000 into -25536.
          if (V < -32768 || V > 32767) throw EReadError(SInvalidPropertyValue);
          FDesignInfo = WithDesignHalf(FDesignInfo, High, V);
        },
        [this, High](TWriter* Writer) { Writer->WriteInteger(DesignHalf(FDesignInfo, High)); },
        DesignHalf(FDesignInfo, High) != DesignHalf(Ancestor, High));
  }
}

void TComponent::Updating() { FComponentState.Include(csUpdating); }

void TComponent::Updated() { FComponentState.Exclude(csUpdating); }

void TComponent::ReadState(TReader* Reader) { Reader->ReadData(this); }

void TComponent::WriteState(TWriter* Writer) { Writer->WriteData(this); }

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value)
    FComponentState.Include(csDesigning);
  else
    FComponentState.Exclude(csDesigning);
  // The inner call takes the default SetChildren, so the whole tree below follows.
  if (SetChildren)
    for (TComponent* C : FComponents) C->SetDesigning(Value);
}

// Does not descend. Together with csDesigning this flag makes DestroyComponents announce each
// component it removes.
void TComponent::SetInline(bool Value) {
  if (Value)
    FComponentState.Include(csInline);
  else
    FComponentState.Exclude(csInline);
}

void TComponent::SetAncestor(bool Value) {
  if (Value)
    FComponentState.Include(csAncestor);
  else
    FComponentState.Exclude(csAncestor);
  for (TComponent* C : FComponents) C->SetAncestor(Value);
}

void TComponent::SetDesignInstance(bool Value) {
  if (Value)
    FComponentState.Include(csDesignInstance);
  else
    FComponentState.Exclude(csDesignInstance);
}

// Function-local, so that a unit's start-up may install them whatever the
// order in which units start.
static TApplicationHandleExceptionProc& HandleExceptionSlot() {
  static TApplicationHandleExceptionProc Slot;
  return Slot;
}

static TApplicationShowExceptionProc& ShowExceptionSlot() {
  static TApplicationShowExceptionProc Slot;
  return Slot;
}

// The reference is to the slot itself, so a handler installed later shows through it. Test it
// before calling: an empty std::function throws std::bad_function_call.
const TApplicationHandleExceptionProc& ApplicationHandleException() { return HandleExceptionSlot(); }
void SetApplicationHandleException(TApplicationHandleExceptionProc Value) { HandleExceptionSlot() = std::move(Value); }
const TApplicationShowExceptionProc& ApplicationShowException() { return ShowExceptionSlot(); }
void SetApplicationShowException(TApplicationShowExceptionProc Value) { ShowExceptionSlot() = std::move(Value); }

}  // namespace vx
