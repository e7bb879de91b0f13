#include <gtest/gtest.h>

#include <memory>

#include "platform/rtl/Component.h"
#include "platform/rtl/Exceptions.h"

namespace vx {
namespace {

std::vector<String> Log;

// Records every notification and its own destruction in Log, and keeps one
// plain reference that it clears when told the referred component is going.
class TProbe : public TComponent {
  VX_CLASS(TProbe, TComponent)
 public:
  explicit TProbe(TComponent* AOwner, const String& AName = String()) : TComponent(AOwner) {
    if (!AName.empty()) SetName(AName);
  }
  ~TProbe() override {
    Log.push_back("~" + Name());
    SawDestroying = ComponentState().Contains(csDestroying);
  }

  TComponent* Ref = nullptr;
  inline static bool SawDestroying = false;

  using TComponent::Destroying;
  using TComponent::Loaded;
  using TComponent::Loading;
  using TComponent::SetAncestor;
  using TComponent::SetDesigning;
  using TComponent::SetInline;
  using TComponent::Updated;
  using TComponent::Updating;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    Log.push_back(Name() + (Operation == opInsert ? "+" : "-") + (AComponent ? AComponent->Name() : "nil"));
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == Ref) Ref = nullptr;
  }
};

// A component of another class, to see that receivers can still tell it apart.
class TDataThing : public TProbe {
  VX_CLASS(TDataThing, TProbe)
 public:
  using TProbe::TProbe;
};

// Remembers whether a removed component was still a TDataThing when it was told.
class TWatcher : public TProbe {
  VX_CLASS(TWatcher, TProbe)
 public:
  using TProbe::TProbe;
  int DataThingsRemoved = 0;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && Is<TDataThing>(AComponent)) ++DataThingsRemoved;
  }
};

// Frees its components itself, so that its own Notification still runs.
class TEagerOwner : public TProbe {
  VX_CLASS(TEagerOwner, TProbe)
 public:
  using TProbe::TProbe;
  ~TEagerOwner() override { DestroyComponents(); }
};

class TThrowing : public TComponent {
  VX_CLASS(TThrowing, TComponent)
 public:
  explicit TThrowing(TComponent* AOwner) : TComponent(AOwner) { throw EComponentError("refused"); }
};

VX_IMPLEMENT_CLASS(TProbe)
VX_IMPLEMENT_CLASS(TDataThing)
VX_IMPLEMENT_CLASS(TWatcher)
VX_IMPLEMENT_CLASS(TEagerOwner)
VX_IMPLEMENT_CLASS(TThrowing)

class ComponentTest : public ::testing::Test {
 protected:
  void SetUp() override { Log.clear(); }
};

std::vector<String> Names(const TComponent& Owner) {
  std::vector<String> r;
  for (TComponent* C : Owner.Components()) r.push_back(C->Name());
  return r;
}

// --- ownership ---

TEST_F(ComponentTest, OwnerFreesItsComponentsLastFirst) {
  auto* O = new TProbe(nullptr, "O");
  new TProbe(O, "A");
  new TProbe(O, "B");
  auto* C = new TProbe(O, "C");
  new TProbe(C, "C1");
  EXPECT_EQ(O->ComponentCount(), 3);
  EXPECT_EQ(C->Owner(), O);
  Log.clear();
  delete O;
  // No free notifications were asked for, so the components leave silently.
  EXPECT_EQ(Log, (std::vector<String>{"~O", "~C", "~C1", "~B", "~A"}));
}

TEST_F(ComponentTest, DeletingAComponentTakesItFromItsOwner) {
  TProbe O(nullptr, "O");
  auto* A = new TProbe(&O, "A");
  auto* B = new TProbe(&O, "B");
  Log.clear();
  delete A;
  // The owner's components (the removed one included) are told last first,
  // while A is still whole.
  EXPECT_EQ(Log, (std::vector<String>{"O-A", "B-A", "A-A", "~A"}));
  EXPECT_EQ(O.ComponentCount(), 1);
  EXPECT_EQ(O.Components(0), B);
  EXPECT_EQ(B->ComponentIndex(), 0);
}

TEST_F(ComponentTest, InsertionIsAnnouncedToTheOwnerAndItsComponents) {
  TProbe O(nullptr, "O");
  TProbe A(nullptr, "A");
  TProbe B(nullptr, "B");
  O.InsertComponent(&A);
  O.InsertComponent(&B);
  EXPECT_EQ(Log, (std::vector<String>{"O+A", "A+A", "O+B", "B+B", "A+B"}));
  Log.clear();
  O.RemoveComponent(&A);
  EXPECT_EQ(Log, (std::vector<String>{"O-A", "B-A", "A-A"}));
  EXPECT_EQ(A.Owner(), nullptr);
  O.RemoveComponent(&B);
}

// The whole order of notifications when an owner goes whose components asked
// for free notifications of each other and of outside components.
TEST_F(ComponentTest, NotificationOrderWhenAnOwnerIsFreed) {
  TProbe X(nullptr, "X"), Y(nullptr, "Y"), Z(nullptr, "Z");
  auto* O = new TProbe(nullptr, "O");
  auto* A = new TProbe(O, "A");
  auto* B = new TProbe(O, "B");
  A->FreeNotification(B);  // same owner: B hears of A through the owner
  A->FreeNotification(&X);
  B->FreeNotification(&Y);
  O->FreeNotification(&Z);
  Log.clear();
  delete O;
  // The owner's outside partners first; then its components from the last:
  // each one watched by others leaves through RemoveComponent (its siblings
  // and itself are told), then tells its own outside partners. Notifications
  // precede the destructor bodies; the owner's own Notification is no longer
  // reachable once its destructor has begun.
  EXPECT_EQ(Log, (std::vector<String>{"Z-O", "~O", "B-B", "A-B", "Y-B", "~B", "A-A", "X-A", "~A"}));
  Log.clear();
}

TEST_F(ComponentTest, OwnerThatFreesItsComponentsItselfHearsOfEach) {
  TProbe X(nullptr, "X");
  auto* O = new TEagerOwner(nullptr, "O");
  auto* A = new TProbe(O, "A");
  new TProbe(O, "B");
  A->FreeNotification(&X);
  Log.clear();
  delete O;
  // B, the last, goes first and silently: nobody watches it.
  EXPECT_EQ(Log, (std::vector<String>{"~B", "O-A", "A-A", "X-A", "~A", "~O"}));
  Log.clear();
}

TEST_F(ComponentTest, ReceiversSeeTheClassOfTheComponentThatGoes) {
  TProbe Form(nullptr, "Form");
  auto* Sibling = new TWatcher(&Form, "Sibling");
  TWatcher Outsider(nullptr, "Outsider");
  auto* Data1 = new TDataThing(&Form, "Data1");
  auto* Data2 = new TDataThing(nullptr, "Data2");
  Data1->FreeNotification(Sibling);
  Data2->FreeNotification(&Outsider);
  delete Data1;
  delete Data2;
  EXPECT_EQ(Sibling->DataThingsRemoved, 1);
  EXPECT_EQ(Outsider.DataThingsRemoved, 1);
}

TEST_F(ComponentTest, DestroyingIsSetBeforeAnyDestructorRuns) {
  TProbe::SawDestroying = false;
  auto* O = new TProbe(nullptr, "O");
  delete O;
  EXPECT_TRUE(TProbe::SawDestroying);

  TProbe Owner(nullptr, "Owner");
  auto* Child = new TProbe(&Owner, "Child");
  Owner.Destroying();
  EXPECT_TRUE(Owner.ComponentState().Contains(csDestroying));
  EXPECT_TRUE(Child->ComponentState().Contains(csDestroying));
}

TEST_F(ComponentTest, ComponentNotMadeWithNewStillTellsItsPartners) {
  TProbe X(nullptr, "X");
  {
    TProbe Local(nullptr, "Local");
    Local.FreeNotification(&X);
    X.Ref = &Local;
  }
  EXPECT_EQ(X.Ref, nullptr);
  EXPECT_EQ(Log, (std::vector<String>{"~Local", "X-Local"}));
}

TEST_F(ComponentTest, ConstructorThatRaisesLeavesTheOwnerAsItWas) {
  TProbe O(nullptr, "O");
  EXPECT_THROW(new TThrowing(&O), EComponentError);
  EXPECT_EQ(O.ComponentCount(), 0);
  EXPECT_EQ(Log, (std::vector<String>{"O+", "O-"}));
}

TEST_F(ComponentTest, VirtualConstructionPassesTheOwner) {
  TProbe O(nullptr, "O");
  TObject* Obj = TDataThing::StaticClass()->Create(&O);
  ASSERT_NE(Obj, nullptr);
  EXPECT_EQ(Obj->ClassName(), "TDataThing");
  EXPECT_EQ(O.ComponentCount(), 1);
  EXPECT_EQ(static_cast<TComponent*>(O.Components(0)), Obj);
  EXPECT_FALSE(TComponent::StaticClass()->InheritsFrom(TDataThing::StaticClass()));
}

TEST_F(ComponentTest, InsertComponentMovesAComponentBetweenOwners) {
  TProbe O1(nullptr, "O1");
  TProbe O2(nullptr, "O2");
  auto* C = new TProbe(&O1, "C");
  Log.clear();
  O2.InsertComponent(C);
  EXPECT_EQ(C->Owner(), &O2);
  EXPECT_EQ(O1.ComponentCount(), 0);
  EXPECT_EQ(O2.ComponentCount(), 1);
  EXPECT_EQ(Log, (std::vector<String>{"O1-C", "C-C", "O2+C", "C+C"}));
  Log.clear();
  O2.InsertComponent(C);  // already there
  EXPECT_TRUE(Log.empty());
}

TEST_F(ComponentTest, BadInsertionsRaiseAndChangeNothing) {
  TProbe O(nullptr, "O");
  auto* A = new TProbe(&O, "A");
  auto* A1 = new TProbe(A, "A1");
  TProbe Other(nullptr, "a1");
  struct Case {
    const char* Title;
    TComponent* Into;
    TComponent* What;
    const char* Message;
  };
  const Case Cases[] = {
      {"itself", A, A, "Component A cannot own itself or one of its owners"},
      {"its owner", A1, A, "Component A cannot own itself or one of its owners"},
      {"its owner's owner", A1, &O, "Component O cannot own itself or one of its owners"},
      {"duplicate name", A, &Other, "A component named a1 already exists"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Title);
    TComponent* OldOwner = C.What->Owner();
    Log.clear();
    try {
      C.Into->InsertComponent(C.What);
      FAIL() << "no exception";
    } catch (const EComponentError& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
    EXPECT_EQ(C.What->Owner(), OldOwner);
    EXPECT_TRUE(Log.empty());
  }
  EXPECT_EQ(Names(O), std::vector<String>{"A"});
  EXPECT_EQ(Names(*A), std::vector<String>{"A1"});
}

TEST_F(ComponentTest, RemoveComponentIgnoresComponentsOfOthers) {
  TProbe O1(nullptr, "O1");
  TProbe O2(nullptr, "O2");
  auto* C = new TProbe(&O1, "C");
  Log.clear();
  O2.RemoveComponent(C);
  O2.RemoveComponent(nullptr);
  EXPECT_EQ(C->Owner(), &O1);
  EXPECT_TRUE(Log.empty());
}

TEST_F(ComponentTest, ComponentsIndexErrors) {
  TProbe O(nullptr, "O");
  new TProbe(&O, "A");
  for (Integer Bad : {-1, 1, 100}) {
    try {
      O.Components(Bad);
      FAIL() << "no exception for " << Bad;
    } catch (const EListError& E) {
      EXPECT_EQ(E.Message(), "List index out of bounds (" + std::to_string(Bad) + ")");
    }
  }
  EXPECT_EQ(O.Components(0)->Name(), "A");
}

TEST_F(ComponentTest, SetComponentIndexMovesWithinTheOwner) {
  struct Case {
    const char* Name;
    Integer NewIndex;
    std::vector<String> Expected;
  };
  const Case Cases[] = {
      {"c", 0, {"c", "a", "b"}},    {"a", 99, {"b", "c", "a"}}, {"b", -5, {"b", "a", "c"}},
      {"b", 1, {"a", "b", "c"}},    {"a", 1, {"b", "a", "c"}},
  };
  for (const Case& C : Cases) {
    TProbe O(nullptr, "O");
    new TProbe(&O, "a");
    new TProbe(&O, "b");
    new TProbe(&O, "c");
    O.FindComponent(C.Name)->SetComponentIndex(C.NewIndex);
    EXPECT_EQ(Names(O), C.Expected) << C.Name << " to " << C.NewIndex;
  }
  TProbe Alone(nullptr, "Alone");
  Alone.SetComponentIndex(3);
  EXPECT_EQ(Alone.ComponentIndex(), -1);
}

// --- names ---

TEST(IsValidIdentTest, Table) {
  struct Case {
    const char* Ident;
    bool Valid, ValidWithDots;
  };
  const Case Cases[] = {
      {"Button1", true, true}, {"_x", true, true},        {"a", true, true},      {"A_1_b", true, true},
      {"", false, false},      {"1abc", false, false},    {"a b", false, false},  {"a-b", false, false},
      {"a.b", false, true},    {"a.b.c_2", false, true},  {".a", false, false},   {"a.", false, false},
      {"a..b", false, false},  {"a.1b", false, false},    {"\xC3\xA4", false, false}, {" x", false, false},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(IsValidIdent(C.Ident), C.Valid) << '"' << C.Ident << '"';
    EXPECT_EQ(IsValidIdent(C.Ident, true), C.ValidWithDots) << '"' << C.Ident << "\" with dots";
  }
}

TEST_F(ComponentTest, SetNameValidatesAndKeepsTheOldNameOnError) {
  struct Case {
    const char* NewName;
    const char* Message;  // null: accepted
  };
  const Case Cases[] = {
      {"Grid1", nullptr},
      {"", nullptr},
      {"EDIT1", nullptr},  // its own name in other case
      {"1Grid", "'1Grid' is not a valid component name"},
      {"Grid 1", "'Grid 1' is not a valid component name"},
      {"a.b", "'a.b' is not a valid component name"},
      {"Label1", "A component named Label1 already exists"},
      {"label1", "A component named label1 already exists"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.NewName);
    TProbe Form(nullptr, "Form");
    auto* Edit = new TProbe(&Form, "Edit1");
    new TProbe(&Form, "Label1");
    if (!C.Message) {
      Edit->SetName(C.NewName);
      EXPECT_EQ(Edit->Name(), C.NewName);
      continue;
    }
    try {
      Edit->SetName(C.NewName);
      FAIL() << "no exception";
    } catch (const EComponentError& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
    EXPECT_EQ(Edit->Name(), "Edit1");
    EXPECT_EQ(Form.FindComponent("Edit1"), Edit);
  }
}

TEST_F(ComponentTest, NamesOnlyClashWithinOneOwner) {
  TProbe F1(nullptr, "F1");
  TProbe F2(nullptr, "F2");
  auto* A = new TProbe(&F1, "Button1");
  auto* B = new TProbe(&F2, "Button1");
  EXPECT_EQ(A->Name(), B->Name());
  TProbe Loose1(nullptr, "Same");
  TProbe Loose2(nullptr, "Same");  // no owner, no clash
  EXPECT_EQ(Loose2.Name(), "Same");
  // Empty names never clash.
  new TProbe(&F1);
  new TProbe(&F1);
  EXPECT_EQ(F1.ComponentCount(), 3);
}

TEST_F(ComponentTest, FindComponentIgnoresCase) {
  TProbe Form(nullptr, "Form");
  auto* Grid = new TProbe(&Form, "DBGrid1");
  new TProbe(&Form);
  EXPECT_EQ(Form.FindComponent("DBGrid1"), Grid);
  EXPECT_EQ(Form.FindComponent("dbgrid1"), Grid);
  EXPECT_EQ(Form.FindComponent("DBGRID1"), Grid);
  EXPECT_EQ(Form.FindComponent("DBGrid"), nullptr);
  EXPECT_EQ(Form.FindComponent(""), nullptr);
  Grid->SetName("Grid");
  EXPECT_EQ(Form.FindComponent("DBGrid1"), nullptr);
  EXPECT_EQ(Form.FindComponent("grid"), Grid);
  EXPECT_EQ(Grid->GetNamePath(), "Grid");
  EXPECT_EQ(Grid->GetOwner(), &Form);
}

// --- free notification ---

TEST_F(ComponentTest, FreeNotificationWorksBothWays) {
  for (bool FreeTargetFirst : {true, false}) {
    SCOPED_TRACE(FreeTargetFirst ? "target first" : "holder first");
    auto* Holder = new TProbe(nullptr, "Holder");
    TProbe Form(nullptr, "Form");
    auto* Target = new TProbe(&Form, "Target");
    Holder->Ref = Target;
    Target->FreeNotification(Holder);
    EXPECT_TRUE(Target->ComponentState().Contains(csFreeNotification));
    EXPECT_TRUE(Holder->ComponentState().Contains(csFreeNotification));
    Target->Ref = Holder;
    if (FreeTargetFirst) {
      delete Target;
      EXPECT_EQ(Holder->Ref, nullptr);
      delete Holder;
    } else {
      delete Holder;  // the target must not be left pointing at it
      EXPECT_EQ(Target->Ref, nullptr);
      Log.clear();
      delete Target;
      EXPECT_EQ(Log, (std::vector<String>{"Form-Target", "Target-Target", "~Target"}));
    }
  }
}

TEST_F(ComponentTest, ComponentsOfOneOwnerHearThroughTheOwner) {
  TProbe Form(nullptr, "Form");
  auto* Grid = new TProbe(&Form, "Grid");
  auto* Source = new TProbe(&Form, "Source");
  Grid->Ref = Source;
  Source->FreeNotification(Grid);
  delete Source;
  EXPECT_EQ(Grid->Ref, nullptr);
}

TEST_F(ComponentTest, RemoveFreeNotificationStopsTheNotice) {
  TProbe Holder(nullptr, "Holder");
  auto* Target = new TProbe(nullptr, "Target");
  Target->FreeNotification(&Holder);
  Target->FreeNotification(&Holder);  // once is enough
  Target->RemoveFreeNotification(&Holder);
  Log.clear();
  delete Target;
  EXPECT_EQ(Log, std::vector<String>{"~Target"});
}

TEST_F(ComponentTest, AReceiverThatFreesAnotherPartnerDoesNotDerailTheWalk) {
  // P1 frees P2 when it hears that Subject goes; Subject, still whole, hears
  // of P2 and must not then tell the freed P2.
  struct TFreer : TProbe {
    using TProbe::TProbe;
    TComponent* Victim = nullptr;
    void Notification(TComponent* AComponent, TOperation Operation) override {
      TProbe::Notification(AComponent, Operation);
      if (Operation == opRemove && Victim && AComponent != Victim) FreeAndNil(Victim);
    }
  };
  auto* Subject = new TProbe(nullptr, "Subject");
  auto* P2 = new TProbe(nullptr, "P2");
  TFreer P1(nullptr, "P1");
  Subject->FreeNotification(P2);
  Subject->FreeNotification(&P1);  // told first: last registered
  P1.Victim = P2;
  P2->FreeNotification(&P1);
  Log.clear();
  delete Subject;
  EXPECT_EQ(Log, (std::vector<String>{"P1-Subject", "P1-P2", "Subject-P2", "~P2", "~Subject"}));
}

// --- state ---

TEST_F(ComponentTest, StateFlags) {
  TProbe O(nullptr, "O");
  auto* C = new TProbe(&O, "C");
  auto* CC = new TProbe(C, "CC");
  O.SetDesigning(true);
  EXPECT_TRUE(C->ComponentState().Contains(csDesigning));
  EXPECT_TRUE(CC->ComponentState().Contains(csDesigning));
  auto* Late = new TProbe(&O, "Late");  // joins a designing owner
  EXPECT_TRUE(Late->ComponentState().Contains(csDesigning));
  O.SetDesigning(false, false);
  EXPECT_FALSE(O.ComponentState().Contains(csDesigning));
  EXPECT_TRUE(C->ComponentState().Contains(csDesigning));

  O.SetAncestor(true);
  EXPECT_TRUE(CC->ComponentState().Contains(csAncestor));
  O.SetInline(true);
  EXPECT_TRUE(O.ComponentState().Contains(csInline));
  EXPECT_FALSE(C->ComponentState().Contains(csInline));

  O.Loading();
  EXPECT_TRUE(O.ComponentState().Contains(csLoading));
  O.Loaded();
  EXPECT_FALSE(O.ComponentState().Contains(csLoading));
  O.Updating();
  EXPECT_TRUE(O.ComponentState().Contains(csUpdating));
  O.Updated();
  EXPECT_FALSE(O.ComponentState().Contains(csUpdating));

  EXPECT_EQ(O.ComponentStyle(), TComponentStyle({csInheritable}));
  O.SetSubComponent(true);
  EXPECT_TRUE(O.ComponentStyle().Contains(csSubComponent));
  O.SetSubComponent(false);
  EXPECT_FALSE(O.ComponentStyle().Contains(csSubComponent));

  O.SetTag(-42);
  EXPECT_EQ(O.Tag(), -42);
  EXPECT_EQ(O.GetParentComponent(), nullptr);
  EXPECT_FALSE(O.HasParent());
  EXPECT_EQ(O.GetChildParent(), &O);
}

// --- interfaces ---

class IRefresher : public virtual IInterface {
  VX_INTERFACE(IRefresher, "{5B0F3C1E-2D4A-4F6B-8E7C-9A1B2C3D4E5F}")
 public:
  virtual int Refresh() = 0;
};

class TRefreshing : public TComponent, public IRefresher {
  VX_CLASS(TRefreshing, TComponent)
 public:
  using TComponent::TComponent;
  int Refresh() override { return 1; }
};
VX_IMPLEMENT_CLASS(TRefreshing)

TEST_F(ComponentTest, ComponentsImplementInterfacesWithoutCounting) {
  TProbe Form(nullptr, "Form");
  TComponent* R = new TRefreshing(&Form);
  EXPECT_EQ(R->_AddRef(), -1);
  EXPECT_EQ(R->_Release(), -1);
  EXPECT_TRUE(Supports(R, IRefresher::IID));
  EXPECT_FALSE(Supports(static_cast<TComponent*>(&Form), IRefresher::IID));
  ASSERT_NE(Supports<IRefresher>(R), nullptr);
  EXPECT_EQ(Supports<IRefresher>(R)->Refresh(), 1);
  {
    TInterfacePtr<IRefresher> P;
    ASSERT_TRUE(Supports(R, IRefresher::IID, P));
  }
  EXPECT_EQ(Form.ComponentCount(), 1);  // references do not free components
}

}  // namespace
}  // namespace vx
