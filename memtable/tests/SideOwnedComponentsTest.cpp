// The side-owned data source, table and driver: the guarded assignment of
// the side owner's property at design time (the confirmation, what is freed
// and adopted), its plain form at run time, the release when the side owner
// goes, and the side parent cleared when it is freed.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "memtable/SideOwnedComponentsVx.h"
#include "platform/db/DBTypes.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/Component.h"
#include "platform/vcl/Dialogs.h"

namespace vx {
namespace {

// The form the components sit on; designing or not.
class TSideRoot : public TComponent {
 public:
  // The flag is only stored here. Components created and linked before Mark are therefore set up
  // by plain assignment, without the design-time guard.
  explicit TSideRoot(bool Designing) : TComponent(nullptr) { FDesign = Designing; }
  // Components made after this call are marked as the root is.
  void Mark() { SetDesigning(FDesign); }
  // Looking a component up by name tells whether it still exists without touching a pointer that
  // may already be freed.
  bool Has(const String& Name) const { return FindComponent(Name) != nullptr; }

 private:
  bool FDesign;
};

// One side owner's property as the tests drive it: the data source's
// DataSet and the table's DataDriver.
struct TGuardedProp {
  const char* Name;
  // Makes the owner with Root as its ordinary owner, which is separate from the side ownership
  // under test.
  std::function<TComponent*(TComponent* Root)> MakeOwner;
  // A component the owner may hold, side-owned by SideParent (or free).
  std::function<TComponent*(TComponent* Root, TComponent* SideParent)> MakeChild;
  // Get and Set hide the concrete classes behind TComponent, so one test body serves both
  // properties. Set casts its value statically, so it must only be given what MakeChild of the
  // same entry made, or null.
  std::function<TComponent*(TComponent* Owner)> Get;
  std::function<void(TComponent* Owner, TComponent* Value)> Set;
  // The confirmation for the child "Old" of the owner "Owner1".
  const char* Question;
};

std::ostream& operator<<(std::ostream& Os, const TGuardedProp& P) { return Os << P.Name; }

// A null Parent asks whether the child has no side parent at all. Child has to support the
// interface, since the result of Supports is used unchecked.
bool IsSideParentedBy(TComponent* Child, TComponent* Parent) {
  return Supports<ISideOwnedComponentVx>(Child)->IsSideParentedBy(Parent);
}

// One entry for each guarded property, and each test of the suite runs once for each entry. The
// question texts are compared exactly; the one for DataSet also mentions nil, the one for
// DataDriver does not.
const TGuardedProp GuardedProps[] = {
    {"DataSet",
     [](TComponent* Root) -> TComponent* { return new TNiDataSourceVx(Root); },
     [](TComponent* Root, TComponent* P) -> TComponent* { return new TNiMemTableVx(Root, P); },
     [](TComponent* O) -> TComponent* { return static_cast<TNiDataSourceVx*>(O)->DataSet(); },
     [](TComponent* O, TComponent* V) {
       static_cast<TNiDataSourceVx*>(O)->SetDataSet(static_cast<TNiMemTableVx*>(V));
     },
     "Component \"Old\" belongs to \"Owner1\"and will be deleted if DataSet property is assigned by a new "
     "component or nil.\r\nDo you want to assign new component to the DataSet property and delete \"Old\" ?"},
    {"DataDriver",
     [](TComponent* Root) -> TComponent* { return new TNiMemTableVx(Root); },
     [](TComponent* Root, TComponent* P) -> TComponent* {
       // The side parent is linked by a separate call here, whereas the table takes it in its
       // constructor. A null P leaves the driver free.
       auto* D = new TNiDataSetDriverVx(Root);
       D->SetSideParent(P);
       return D;
     },
     [](TComponent* O) -> TComponent* { return static_cast<TNiMemTableVx*>(O)->DataDriver(); },
     [](TComponent* O, TComponent* V) {
       static_cast<TNiMemTableVx*>(O)->SetDataDriver(static_cast<TNiDataSetDriverVx*>(V));
     },
     "Component \"Old\" belongs to \"Owner1\"and will be deleted if DataDriver property is assigned by a new "
     "component.\r\nDo you want to assign new component to the DataDriver property and delete \"Old\" ?"},
};

// A root with Owner1 holding Old, which Owner1 owns from the side, and a
// free component New.
class GuardedAssignment : public ::testing::TestWithParam<TGuardedProp> {
 protected:
  // May be called several times in one test: assigning Root destroys the previous root with the
  // components it owns, so Owner, Old and New must not be used across calls.
  void Build(bool Designing) {
    Root = std::make_unique<TSideRoot>(Designing);
    Owner = GetParam().MakeOwner(Root.get());
    Owner->SetName("Owner1");
    Old = GetParam().MakeChild(Root.get(), Owner);
    Old->SetName("Old");
    GetParam().Set(Owner, Old);
    New = GetParam().MakeChild(Root.get(), nullptr);
    New->SetName("New");
    // Marking comes after the links are made, so setting Old on the owner is not itself guarded.
    // The reset that follows makes sure the questions counted later come from the test's own
    // assignment.
    Root->Mark();
    HeadlessDialogResponder()->Reset();
  }
  void TearDown() override { HeadlessDialogResponder()->Reset(); }

  const std::vector<TDialogQuestion>& Questions() const { return HeadlessDialogResponder()->Questions(); }

  std::unique_ptr<TSideRoot> Root;
  TComponent* Owner = nullptr;
  TComponent* Old = nullptr;
  TComponent* New = nullptr;
};

// One way of answering the confirmation, and whether the assignment goes through as a result.
struct TAnswerCase {
  const char* Name;
  bool Queue;  // without an answer the dialog is closed (Cancel)
  TMsgDlgBtn Button;
  bool Replaced;
};

TEST_P(GuardedAssignment, TheAnswerDecidesWhatIsFreedAndAdopted) {
  // The button of the "closed" case is not used, because Queue is false and no answer is queued.
  // The dialog then closes without Yes, which has to count as declining.
  const TAnswerCase Cases[] = {
      {"Yes", true, mbYes, true}, {"No", true, mbNo, false}, {"closed", false, mbYes, false}};
  for (const TAnswerCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Build(true);
    if (C.Queue) HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(C.Button));
    GetParam().Set(Owner, New);
    ASSERT_EQ(Questions().size(), 1u);
    EXPECT_EQ(Questions()[0].Text, GetParam().Question);
    EXPECT_EQ(Questions()[0].DlgType, mtConfirmation);
    EXPECT_EQ(Questions()[0].Buttons, (TMsgDlgButtons{mbYes, mbNo}));
    // This has to be an ASSERT, as the checks below dereference New.
    ASSERT_TRUE(Root->Has("New")) << "the new component is never freed";
    if (C.Replaced) {
      EXPECT_EQ(GetParam().Get(Owner), New);
      // Old is now a dangling pointer, so its absence is checked by name.
      EXPECT_FALSE(Root->Has("Old")) << "the replaced side-owned component is deleted";
      EXPECT_TRUE(IsSideParentedBy(New, Owner)) << "a free new component becomes side-owned";
    } else {
      EXPECT_EQ(GetParam().Get(Owner), Old);
      ASSERT_TRUE(Root->Has("Old")) << "declining keeps the old component";
      EXPECT_TRUE(IsSideParentedBy(Old, Owner));
      EXPECT_TRUE(IsSideParentedBy(New, nullptr)) << "declining adopts nothing";
    }
  }
}

// Setting null counts as a replacement: it asks once, and Yes deletes Old although nothing takes
// its place.
TEST_P(GuardedAssignment, NilAsksAndYesDeletesTheOldComponent) {
  Build(true);
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbYes));
  GetParam().Set(Owner, nullptr);
  EXPECT_EQ(Questions().size(), 1u);
  EXPECT_EQ(GetParam().Get(Owner), nullptr);
  EXPECT_FALSE(Root->Has("Old"));
}

TEST_P(GuardedAssignment, AComponentWithASideParentKeepsIt) {
  Build(true);
  TComponent* Other = GetParam().MakeOwner(Root.get());
  // Taken is already side-owned by Other. Owner may refer to it through the property, but that
  // must not move the side ownership.
  TComponent* Taken = GetParam().MakeChild(Root.get(), Other);
  Root->Mark();
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbYes));
  GetParam().Set(Owner, Taken);
  EXPECT_EQ(Questions().size(), 1u) << "the old one is still side-owned";
  EXPECT_EQ(GetParam().Get(Owner), Taken);
  EXPECT_TRUE(IsSideParentedBy(Taken, Other));
  EXPECT_FALSE(IsSideParentedBy(Taken, Owner));
  // A component that is not side-owned by the owner goes without a question.
  GetParam().Set(Owner, New);
  // The count is still 1 from the assignment before. Taken belongs to Other, so replacing it
  // threatens no deletion and needs no confirmation, while New was free and is adopted.
  EXPECT_EQ(Questions().size(), 1u);
  EXPECT_EQ(GetParam().Get(Owner), New);
  EXPECT_TRUE(IsSideParentedBy(New, Owner));
}

// Without the design-time mark the same assignment asks nothing, deletes nothing and adopts
// nothing, so Old lives on under Root.
TEST_P(GuardedAssignment, AtRunTimeItIsAPlainAssignment) {
  Build(false);
  GetParam().Set(Owner, New);
  EXPECT_TRUE(Questions().empty());
  EXPECT_EQ(GetParam().Get(Owner), New);
  EXPECT_TRUE(Root->Has("Old"));
  EXPECT_TRUE(IsSideParentedBy(New, nullptr)) << "nothing is adopted at run time";
}

TEST_P(GuardedAssignment, DestroyingTheOwnerDeletesOnlyAtDesignTime) {
  for (bool Designing : {true, false}) {
    SCOPED_TRACE(Designing ? "design time" : "run time");
    Build(Designing);
    delete Owner;
    EXPECT_TRUE(Questions().empty()) << "an owner on its way out does not ask";
    // The owner takes Old with it at design time, so Has is expected to be false when Designing is
    // true and true otherwise.
    EXPECT_EQ(Root->Has("Old"), !Designing);
    // Old may only be dereferenced in the run-time pass; in the other one it has been freed with
    // its owner.
    if (!Designing) {
      EXPECT_TRUE(IsSideParentedBy(Old, nullptr)) << "the freed side parent is forgotten";
    }
  }
}

// The property name becomes the suffix of the test name, so a failure shows which of the entries
// it concerns.
INSTANTIATE_TEST_SUITE_P(Props, GuardedAssignment, ::testing::ValuesIn(GuardedProps),
                         [](const auto& Info) { return String(Info.param.Name); });

// The old table may be deleted only once the new one is really in place. If it went first, the
// exception would leave the source without any data set.
TEST(SideOwnedDataSource, AFailingWriterFreesNothingAndKeepsTheOldDataSet) {
  TSideRoot Root(true);
  auto* DS = new TNiDataSourceVx(&Root);
  DS->SetName("DS1");
  auto* Old = new TNiMemTableVx(&Root, DS);
  Old->SetName("Old");
  DS->SetDataSet(Old);
  auto* New = new TNiMemTableVx(&Root);
  New->SetName("New");
  New->SetMasterSource(DS);  // the new table would link the source to itself
  Root.Mark();
  HeadlessDialogResponder()->Reset();
  // Yes is queued, so Old surviving below is due to the failed assignment and not to a declined
  // question.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbYes));
  EXPECT_THROW(DS->SetDataSet(New), EDatabaseError);
  EXPECT_EQ(DS->DataSet(), Old);
  EXPECT_TRUE(Root.Has("Old"));
  ASSERT_TRUE(Root.Has("New"));
  // The failed assignment must not have adopted New either, so it stays free for another side
  // owner.
  EXPECT_TRUE(New->IsSideParentedBy(nullptr));
  EXPECT_TRUE(Old->IsSideParentedBy(DS));
  HeadlessDialogResponder()->Reset();
}

// The deletion runs down the links: the source takes its side-owned table, and the table takes the
// driver it adopted.
TEST(SideOwnedDataSource, DestroyingItAtDesignTimeDeletesTheWholeChain) {
  TSideRoot Root(true);
  auto* DS = new TNiDataSourceVx(&Root);
  auto* Table = new TNiMemTableVx(&Root, DS);
  Table->SetName("Table1");
  DS->SetDataSet(Table);
  auto* Driver = new TNiDataSetDriverVx(&Root);
  Driver->SetName("Driver1");
  Root.Mark();
  HeadlessDialogResponder()->Reset();
  // Root is already marked here, so this assignment adopts the driver. Made before Mark, it would
  // leave the driver free and outside the chain.
  Table->SetDataDriver(Driver);
  ASSERT_TRUE(Driver->IsSideParentedBy(Table)) << "a free driver is adopted";
  delete DS;
  EXPECT_FALSE(Root.Has("Table1"));
  EXPECT_FALSE(Root.Has("Driver1"));
  EXPECT_TRUE(HeadlessDialogResponder()->Questions().empty());
}

// The side parent is held with a free notification: freeing it, on the same
// form or another, leaves no reference behind.
TEST(SideOwnedComponents, TheSideParentIsForgottenWhenFreed) {
  // A parent under Elsewhere shares no owner with the three components, so the second pass shows
  // that forgetting it does not depend on a common owner.
  for (bool SameOwner : {true, false}) {
    SCOPED_TRACE(SameOwner ? "same owner" : "other owner");
    TComponent Root(nullptr);
    TComponent Elsewhere(nullptr);
    auto* DS = new TNiDataSourceVx(&Root);
    auto* Table = new TNiMemTableVx(&Root);
    auto* Driver = new TNiDataSetDriverVx(&Root);
    // Any component can be the side parent; a plain TComponent is enough, as only the reference to
    // it matters here.
    auto* Parent = new TComponent(SameOwner ? &Root : &Elsewhere);
    DS->SetSideParent(Parent);
    Table->SetSideParent(Parent);
    Driver->SetSideParent(Parent);
    ASSERT_TRUE(DS->IsSideParentedBy(Parent));
    ASSERT_TRUE(Table->IsSideParentedBy(Parent));
    ASSERT_TRUE(Driver->IsSideParentedBy(Parent));
    delete Parent;
    EXPECT_EQ(DS->SideParent(), nullptr);
    EXPECT_EQ(Table->SideParent(), nullptr);
    EXPECT_EQ(Driver->SideParent(), nullptr);
    EXPECT_TRUE(DS->IsSideParentedBy(nullptr));
    EXPECT_TRUE(Driver->IsSideParentedBy(nullptr)) << "a driver without side parent can be adopted";
  }
}

TEST(SideOwnedComponents, TheSecondConstructorLinksTheSideParent) {
  TComponent Root(nullptr);
  auto* Grid = new TComponent(&Root);
  auto* DS = new TNiDataSourceVx(&Root, Grid);
  auto* Table = new TNiMemTableVx(&Root, DS);
  EXPECT_TRUE(DS->IsSideParentedBy(Grid));
  EXPECT_FALSE(DS->IsSideParentedBy(nullptr));
  EXPECT_TRUE(Table->IsSideParentedBy(DS));
  // Without the second argument the side parent stays null, also for a component that has no
  // owner.
  EXPECT_EQ(TNiDataSourceVx(nullptr).SideParent(), nullptr);
}

struct TPropAnswer {
  const char* PropName;
  bool DataSource;
  bool Table;
};

// Each component answers for one property name only and in its exact spelling: "DataSet" for the
// source and "DataDriver" for the table. Other spellings and the empty name are refused.
TEST(SideOwnedComponents, ThePropertyNameIsComparedWithItsCase) {
  const TPropAnswer Cases[] = {
      {"DataSet", true, false},     {"dataset", false, false},   {"DATASET", false, false},
      {"DataDriver", false, true},  {"datadriver", false, false}, {"DataSource", false, false},
      {"", false, false},
  };
  TNiDataSourceVx DS(nullptr);
  TNiMemTableVx Table(nullptr);
  for (const TPropAnswer& C : Cases) {
    SCOPED_TRACE(C.PropName);
    EXPECT_EQ(DS.IsSideParentableForProperty(C.PropName), C.DataSource);
    EXPECT_EQ(Table.IsSideParentableForProperty(C.PropName), C.Table);
  }
}

// A class offered to both components, with the answer expected from each.
struct TClassAnswer {
  const char* Name;
  TClass Class;
  bool DataSource;
  bool Table;
};

// The base class itself and a descendant of it are both accepted, as with TDataSet and
// TNiMemTableVx for the source. A null class is refused by both.
TEST(SideOwnedComponents, WhichClassesCanBeSideOwned) {
  const TClassAnswer Cases[] = {
      {"TDataSet", TDataSet::StaticClass(), true, false},
      {"TNiMemTableVx", TNiMemTableVx::StaticClass(), true, false},
      {"TDataSource", TDataSource::StaticClass(), false, false},
      {"TDataDriverVx", TDataDriverVx::StaticClass(), false, true},
      {"TNiDataSetDriverVx", TNiDataSetDriverVx::StaticClass(), false, true},
      {"TComponent", TComponent::StaticClass(), false, false},
      {"nil", nullptr, false, false},
  };
  TNiDataSourceVx DS(nullptr);
  TNiMemTableVx Table(nullptr);
  for (const TClassAnswer& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(DS.CanSideOwnClass(C.Class), C.DataSource);
    EXPECT_EQ(Table.CanSideOwnClass(C.Class), C.Table);
  }
}

}  // namespace
}  // namespace vx
