// Side-owned components: the guarded assignment of the side owner's
// property, the stored side parent and its resolution after loading, and the
// release of what a side owner owns when it goes at design time.

#include "memtable/SideOwnedComponentsVx.h"

#include <utility>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Dialogs.h"

namespace vx {

VX_IMPLEMENT_CLASS(TNiDataSourceVx)
VX_IMPLEMENT_CLASS(TNiMemTableVx)
VX_IMPLEMENT_CLASS(TNiDataSetDriverVx)

namespace {

inline constexpr const char* SDataSetDeletedIfVx =
    "and will be deleted if DataSet property is assigned by a new component or nil.";
inline constexpr const char* SDataDriverDeletedIfVx =
    "and will be deleted if DataDriver property is assigned by a new component.";

TSelectSideParentComponentProc& SelectProc() {
  static TSelectSideParentComponentProc Proc;
  return Proc;
}

ISideOwnedComponentVx* SideOwned(TComponent* C) { return C ? Supports<ISideOwnedComponentVx>(C) : nullptr; }

bool Designing(const TComponent* C) { return C->ComponentState().Contains(csDesigning); }

bool DesigningNotLoading(const TComponent* C) { return Designing(C) && !C->ComponentState().Contains(csLoading); }

bool IsDestroying(const TComponent* C) { return C->ComponentState().Contains(csDestroying); }

// The side owner's property writer; outside design time and while loading
// it is Assign, the plain writer, alone. Nothing is freed unless the new
// value is in place: a No, or a writer that raises, leaves the property and
// every component as they were.
void GuardedAssign(TComponent* Self, TComponent* Current, TComponent* Value, const char* PropName,
                   const char* WillBeDeletedIf, bool AdoptWhileDestroying, const std::function<void()>& Assign) {
  if (Value == Current) return;
  const bool SelfGoing = IsDestroying(Self);
  TComponent* Old = nullptr;
  ISideOwnedComponentVx* Adopt = nullptr;
  if (DesigningNotLoading(Self)) {
    // A component on its way out is being freed already.
    if (ISideOwnedComponentVx* S = SideOwned(Current); S && !IsDestroying(Current) && S->IsSideParentedBy(Self))
      Old = Current;
    if (!SelfGoing || AdoptWhileDestroying)
      if (ISideOwnedComponentVx* S = SideOwned(Value); S && S->IsSideParentedBy(nullptr)) Adopt = S;
  }
  if (Old && !SelfGoing) {
    const TModalResult Answer = MessageDlg(SideOwnedDeleteQuestion(Old, Self, PropName, WillBeDeletedIf),
                                           mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0);
    if (Answer != mrYes) return;
  }
  Assign();
  if (Adopt) Adopt->SetSideParent(Self);
  delete Old;
}

// Whether a side parent on its way out at design time still holds C in a
// property it owns from the side: it then frees C as it goes, and needs to
// find C still side-owned by it to do so.
bool GoingOwnerTakesAlong(TComponent* Parent, TComponent* C) {
  if (!IsDestroying(Parent) || !Designing(Parent)) return false;
  ISideOwnerVx* Owner = Supports<ISideOwnerVx>(Parent);
  if (!Owner) return false;
  try {
    for (PPropInfo P : GetPropList(Parent, TTypeKinds{tkClass}, false))
      if (Owner->IsSideParentableForProperty(P->Name) && GetObjectProp(Parent, P) == C) return true;
  } catch (...) {
    // Notifications must not raise; an unreadable property holds nothing.
  }
  return false;
}

}  // namespace

const TSelectSideParentComponentProc& SelectSideParentComponentProc() { return SelectProc(); }

void SetSelectSideParentComponentProc(TSelectSideParentComponentProc Value) { SelectProc() = std::move(Value); }

String SideOwnedDeleteQuestion(TComponent* Old, TComponent* Owner, const String& PropName,
                               const String& WillBeDeletedIf) {
  return String("Component \"") + Old->Name() + "\" belongs to \"" + Owner->Name() + "\"" + WillBeDeletedIf +
         "\r\nDo you want to assign new component to the " + PropName + " property and delete \"" + Old->Name() +
         "\" ?";
}

String SideParentMissingMessage(TComponent* Component) {
  return String("SideOwnerable component + \"") + Component->Name() + " : " + Component->ClassName() +
         "\" doesn't have SideOwner. \r\nPlasse select SideOwner for SideOwnerable component.";
}

// ---------------------------------------------------------------------------
// The side parent

template <class Base>
void TSideParentedVx<Base>::SetSideParent(TComponent* AComponent) {
  // The old side parent keeps its free-notification link: the link goes
  // both ways and may serve the other side's own reference to this one.
  FSideParent = AComponent;
  if (AComponent) AComponent->FreeNotification(this);
}

template <class Base>
void TSideParentedVx<Base>::Notification(TComponent* AComponent, TOperation Operation) {
  Base::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent && AComponent == FSideParent && !GoingOwnerTakesAlong(AComponent, this))
    FSideParent = nullptr;
}

template <class Base>
void TSideParentedVx<Base>::BeforeDestruction() {
  if (Designing(this)) ReleaseOnDestroy();
  Base::BeforeDestruction();
}

template <class Base>
void TSideParentedVx<Base>::ReleaseOnDestroy() {
  this->Destroying();
  // At run time the base's own destructor lets go of the property, as for
  // every component of the base class.
  if (Designing(this)) ReleaseSideOwned();
  FSideParent = nullptr;
}

template <class Base>
void TSideParentedVx<Base>::DefineProperties(TFiler* Filer) {
  Base::DefineProperties(Filer);
  Filer->DefineProperty(
      "SideParentName", [this](TReader* R) { ReadSideParent(R); }, [this](TWriter* W) { WriteSideParent(W); },
      IsSideParentStored());
}

template <class Base>
void TSideParentedVx<Base>::ReadSideParent(TReader* Reader) {
  FSideParentName = Reader->ReadString();
}

template <class Base>
void TSideParentedVx<Base>::WriteSideParent(TWriter* Writer) {
  Writer->WriteString(FSideParent->Name());
}

// The stored name among the owner's components, then, at design time, the
// designer's hook when there is still no side parent.
template <class Base>
void TSideParentedVx<Base>::Loaded() {
  Base::Loaded();
  if (!FSideParentName.empty()) SetSideParent(this->Owner() ? this->Owner()->FindComponent(FSideParentName) : nullptr);
  FSideParentName.clear();
  if (Designing(this) && !FSideParent && SelectProc()) {
    TComponent* Chosen = nullptr;
    SelectProc()(this, Chosen, SideParentMissingMessage(this));
    SetSideParent(Chosen);
  }
}

template class TSideParentedVx<TDataSource>;
template class TSideParentedVx<TMemTableVx>;

// ---------------------------------------------------------------------------
// TNiDataSourceVx

TNiDataSourceVx::TNiDataSourceVx(TComponent* AOwner) : TSideParentedVx(AOwner) {}

TNiDataSourceVx::TNiDataSourceVx(TComponent* AOwner, TComponent* ASideParent) : TSideParentedVx(AOwner) {
  SetSideParent(ASideParent);
}

TNiDataSourceVx::~TNiDataSourceVx() { ReleaseOnDestroy(); }

void TNiDataSourceVx::ReleaseSideOwned() {
  SetOnStateChange(nullptr);
  SetDataSet(nullptr);
}

void TNiDataSourceVx::SetDataSet(TDataSet* Value) {
  GuardedAssign(this, DataSet(), Value, "DataSet", SDataSetDeletedIfVx, true,
                [this, Value] { TDataSource::SetDataSet(Value); });
}

bool TNiDataSourceVx::IsSideParentableForProperty(const String& PropName) { return PropName == "DataSet"; }

bool TNiDataSourceVx::CanSideOwnClass(TClass ComponentClass) {
  return ComponentClass && ComponentClass->InheritsFrom(TDataSet::StaticClass());
}

// ---------------------------------------------------------------------------
// TNiMemTableVx

TNiMemTableVx::TNiMemTableVx(TComponent* AOwner) : TSideParentedVx(AOwner) {}

TNiMemTableVx::TNiMemTableVx(TComponent* AOwner, TComponent* ASideParent) : TSideParentedVx(AOwner) {
  SetSideParent(ASideParent);
}

TNiMemTableVx::~TNiMemTableVx() { ReleaseOnDestroy(); }

void TNiMemTableVx::ReleaseSideOwned() { SetDataDriver(nullptr); }

void TNiMemTableVx::SetDataDriver(TDataDriverVx* Value) {
  GuardedAssign(this, DataDriver(), Value, "DataDriver", SDataDriverDeletedIfVx, false,
                [this, Value] { TCustomMemTableVx::SetDataDriver(Value); });
}

bool TNiMemTableVx::IsSideParentableForProperty(const String& PropName) { return PropName == "DataDriver"; }

bool TNiMemTableVx::CanSideOwnClass(TClass ComponentClass) {
  return ComponentClass && ComponentClass->InheritsFrom(TDataDriverVx::StaticClass());
}

// ---------------------------------------------------------------------------
// TNiDataSetDriverVx

TNiDataSetDriverVx::TNiDataSetDriverVx(TComponent* AOwner) : TDataSetDriverVx(AOwner) { FSideParentable = true; }

bool TNiDataSetDriverVx::IsSideParentedBy(TComponent* AComponent) { return AComponent == SideParent(); }

// ---------------------------------------------------------------------------
// Published properties and registration

VX_PUBLISHED(TNiDataSourceVx) {
  using C = TNiDataSourceVx;
  Prop("DataSet", &C::GetDataSet, &C::SetDataSet);
  Prop("SideParent", &C::SideParent).Stored(false);
}

VX_PUBLISHED(TNiMemTableVx) {
  using C = TNiMemTableVx;
  Prop("DataDriver", &C::GetDataDriver, &C::SetDataDriver);
  Prop("SideParent", &C::SideParent).Stored(false);
}

VX_PUBLISHED(TNiDataSetDriverVx) {
  using C = TNiDataSetDriverVx;
  Prop("SideParent", &C::SideParent).Stored(false);
}

namespace {

// Registers the side-owned components for streaming at start-up.
class TSideOwnedComponentsRegistrar {
 public:
  TSideOwnedComponentsRegistrar() {
    RegisterClasses(
        {TNiDataSourceVx::StaticClass(), TNiMemTableVx::StaticClass(), TNiDataSetDriverVx::StaticClass()});
  }
  ~TSideOwnedComponentsRegistrar() {
    UnRegisterClasses(
        {TNiDataSourceVx::StaticClass(), TNiMemTableVx::StaticClass(), TNiDataSetDriverVx::StaticClass()});
  }
};

const TSideOwnedComponentsRegistrar GSideOwnedComponentsRegistrar;

}  // namespace

}  // namespace vx
