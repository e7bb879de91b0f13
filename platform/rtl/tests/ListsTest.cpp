#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Lists.h"

namespace vx {
namespace {

// Distinct addresses to store in the lists; P(i) stands for item i.
int Slots[16];
Pointer P(int i) { return &Slots[i]; }

// The list's contents as slot numbers (-1 for null).
std::vector<int> Contents(const TList& L) {
  std::vector<int> r;
  for (Pointer p : L) r.push_back(p ? static_cast<int>(static_cast<int*>(p) - Slots) : -1);
  return r;
}

void Fill(TList& L, std::initializer_list<int> Items) {
  for (int i : Items) L.Add(i < 0 ? nullptr : P(i));
}

struct TListEvent {
  int Item;
  TListNotification Action;
  friend bool operator==(const TListEvent&, const TListEvent&) = default;
};

// Records the notifications and what the list looked like at each of them.
class TRecordingList : public TList {
 public:
  ~TRecordingList() override { Clear(); }
  std::vector<TListEvent> Events;
  std::vector<bool> StillListed;
  std::vector<TListEvent>* Sink = nullptr;  // also gets the events, past the list's life

 protected:
  void Notify(Pointer Ptr, TListNotification Action) override {
    Events.push_back({static_cast<int>(static_cast<int*>(Ptr) - Slots), Action});
    if (Sink) Sink->push_back(Events.back());
    StillListed.push_back(IndexOf(Ptr) >= 0);
  }
};

struct TNotifyCase {
  const char* Name;
  std::function<void(TList&)> Op;
  std::vector<int> After;
  std::vector<TListEvent> Events;
};

class ListNotifyTest : public ::testing::TestWithParam<TNotifyCase> {};

TEST_P(ListNotifyTest, NotifiesAfterTheChange) {
  const TNotifyCase& C = GetParam();
  TRecordingList L;
  Fill(L, {0, 1, 2});
  L.Events.clear();
  L.StillListed.clear();
  C.Op(L);
  EXPECT_EQ(Contents(L), C.After);
  EXPECT_EQ(L.Events, C.Events);
  // Every item is notified when it is already in (added) or already out (deleted, extracted).
  for (std::size_t i = 0; i < L.Events.size(); ++i) {
    bool Duplicate = false;
    for (int v : C.After)
      if (v == L.Events[i].Item) Duplicate = true;
    if (L.Events[i].Action == lnAdded) {
      EXPECT_TRUE(L.StillListed[i]) << i;
    } else if (!Duplicate) {
      EXPECT_FALSE(L.StillListed[i]) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ListNotifyTest,
    ::testing::Values(
        TNotifyCase{"Add", [](TList& L) { L.Add(P(5)); }, {0, 1, 2, 5}, {{5, lnAdded}}},
        TNotifyCase{"AddNull", [](TList& L) { L.Add(nullptr); }, {0, 1, 2, -1}, {}},
        TNotifyCase{"InsertFront", [](TList& L) { L.Insert(0, P(5)); }, {5, 0, 1, 2}, {{5, lnAdded}}},
        TNotifyCase{"InsertAtCount", [](TList& L) { L.Insert(3, P(5)); }, {0, 1, 2, 5}, {{5, lnAdded}}},
        TNotifyCase{"Delete", [](TList& L) { L.Delete(1); }, {0, 2}, {{1, lnDeleted}}},
        TNotifyCase{"Remove", [](TList& L) { EXPECT_EQ(L.Remove(P(2)), 2); }, {0, 1}, {{2, lnDeleted}}},
        TNotifyCase{"RemoveMissing", [](TList& L) { EXPECT_EQ(L.Remove(P(9)), -1); }, {0, 1, 2}, {}},
        TNotifyCase{"Extract", [](TList& L) { EXPECT_EQ(L.Extract(P(1)), P(1)); }, {0, 2}, {{1, lnExtracted}}},
        TNotifyCase{"ExtractMissing", [](TList& L) { EXPECT_EQ(L.Extract(P(9)), nullptr); }, {0, 1, 2}, {}},
        TNotifyCase{"Replace", [](TList& L) { L.SetItems(1, P(7)); }, {0, 7, 2}, {{1, lnDeleted}, {7, lnAdded}}},
        TNotifyCase{"ReplaceSame", [](TList& L) { L.SetItems(1, P(1)); }, {0, 1, 2}, {}},
        TNotifyCase{"ClearLastFirst", [](TList& L) { L.Clear(); }, {},
                    {{2, lnDeleted}, {1, lnDeleted}, {0, lnDeleted}}},
        TNotifyCase{"ShrinkCount", [](TList& L) { L.SetCount(1); }, {0}, {{2, lnDeleted}, {1, lnDeleted}}},
        TNotifyCase{"GrowCount", [](TList& L) { L.SetCount(5); }, {0, 1, 2, -1, -1}, {}},
        TNotifyCase{"Exchange", [](TList& L) { L.Exchange(0, 2); }, {2, 1, 0}, {}},
        TNotifyCase{"MoveForward", [](TList& L) { L.Move(0, 2); }, {1, 2, 0}, {}},
        TNotifyCase{"MoveBack", [](TList& L) { L.Move(2, 0); }, {2, 0, 1}, {}},
        TNotifyCase{"Pack",
                    [](TList& L) {
                      L.Insert(1, nullptr);
                      L.Add(nullptr);
                      L.Pack();
                    },
                    {0, 1, 2}, {}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ListTest, DestroyingNotifiesEveryItem) {
  std::vector<TListEvent> Seen;
  {
    TRecordingList L;
    Fill(L, {3, 4});
    L.Sink = &Seen;
  }
  EXPECT_EQ(Seen, (std::vector<TListEvent>{{4, lnDeleted}, {3, lnDeleted}}));
}

struct TErrorCase {
  const char* Name;
  std::function<void(TList&)> Op;
  const char* Message;
};

class ListErrorTest : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(ListErrorTest, RaisesAndLeavesTheListAlone) {
  const TErrorCase& C = GetParam();
  TRecordingList L;
  Fill(L, {0, 1, 2});
  L.SetCapacity(8);
  L.Events.clear();
  try {
    C.Op(L);
    FAIL() << "no exception";
  } catch (const EListError& E) {
    EXPECT_EQ(E.Message(), C.Message);
  }
  EXPECT_EQ(Contents(L), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(L.Capacity(), 8);
  EXPECT_TRUE(L.Events.empty());
}

INSTANTIATE_TEST_SUITE_P(
    BadIndexes, ListErrorTest,
    ::testing::Values(
        TErrorCase{"GetNegative", [](TList& L) { L.Items(-1); }, "List index out of bounds (-1)"},
        TErrorCase{"GetCount", [](TList& L) { L.Items(3); }, "List index out of bounds (3)"},
        TErrorCase{"Put", [](TList& L) { L.SetItems(3, P(5)); }, "List index out of bounds (3)"},
        TErrorCase{"Insert", [](TList& L) { L.Insert(4, P(5)); }, "List index out of bounds (4)"},
        TErrorCase{"InsertNegative", [](TList& L) { L.Insert(-1, P(5)); }, "List index out of bounds (-1)"},
        TErrorCase{"Delete", [](TList& L) { L.Delete(3); }, "List index out of bounds (3)"},
        TErrorCase{"ExchangeFirst", [](TList& L) { L.Exchange(5, 0); }, "List index out of bounds (5)"},
        TErrorCase{"ExchangeSecond", [](TList& L) { L.Exchange(0, -2); }, "List index out of bounds (-2)"},
        TErrorCase{"MoveTarget", [](TList& L) { L.Move(0, 3); }, "List index out of bounds (3)"},
        TErrorCase{"MoveSource", [](TList& L) { L.Move(7, 1); }, "List index out of bounds (7)"},
        TErrorCase{"CapacityBelowCount", [](TList& L) { L.SetCapacity(2); }, "List capacity out of bounds (2)"},
        TErrorCase{"CapacityTooLarge", [](TList& L) { L.SetCapacity(MaxListSize + 1); },
                   "List capacity out of bounds (134217728)"},
        TErrorCase{"CountNegative", [](TList& L) { L.SetCount(-1); }, "List count out of bounds (-1)"},
        TErrorCase{"CountTooLarge", [](TList& L) { L.SetCount(MaxListSize + 1); },
                   "List count out of bounds (134217728)"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ListTest, FirstAndLastOfAnEmptyListRaise) {
  TList L;
  EXPECT_THROW(L.First(), EListError);
  try {
    L.Last();
    FAIL();
  } catch (const EListError& E) {
    EXPECT_EQ(E.Message(), "List index out of bounds (-1)");
  }
  Fill(L, {4, 5, 6});
  EXPECT_EQ(L.First(), P(4));
  EXPECT_EQ(L.Last(), P(6));
}

TEST(ListTest, CapacityGrowsAheadOfCount) {
  TList L;
  EXPECT_EQ(L.Capacity(), 0);
  for (int i = 0; i < 200; ++i) {
    L.Add(P(i % 16));
    ASSERT_GE(L.Capacity(), L.Count());
  }
  EXPECT_EQ(L.IndexOf(P(3)), 3);
  EXPECT_EQ(L.IndexOf(nullptr), -1);
  L.Clear();
  EXPECT_EQ(L.Count(), 0);
  EXPECT_EQ(L.Capacity(), 0);
  EXPECT_EQ(L.Expand(), &L);
  EXPECT_GT(L.Capacity(), 0);
}

struct TAssignCase {
  const char* Name;
  TListAssignOp Op;
  std::vector<int> Expected;
};

class ListAssignTest : public ::testing::TestWithParam<TAssignCase> {};

TEST_P(ListAssignTest, CombinesWithTheSource) {
  const TAssignCase& C = GetParam();
  TList Dest, Src;
  Fill(Dest, {1, 2, 3, 4, 5});
  Fill(Src, {3, 4, 6, 7});
  Dest.Assign(&Src, C.Op);
  EXPECT_EQ(Contents(Dest), C.Expected);
  EXPECT_EQ(Contents(Src), (std::vector<int>{3, 4, 6, 7}));
}

TEST_P(ListAssignTest, WithListBCopiesListAFirst) {
  const TAssignCase& C = GetParam();
  TList Dest, A, B;
  Fill(Dest, {9, 9});
  Fill(A, {1, 2, 3, 4, 5});
  Fill(B, {3, 4, 6, 7});
  Dest.Assign(&A, C.Op, &B);
  EXPECT_EQ(Contents(Dest), C.Expected);
}

INSTANTIATE_TEST_SUITE_P(Operators, ListAssignTest,
                         ::testing::Values(TAssignCase{"Copy", laCopy, {3, 4, 6, 7}},
                                           TAssignCase{"And", laAnd, {3, 4}},
                                           TAssignCase{"Or", laOr, {1, 2, 3, 4, 5, 6, 7}},
                                           TAssignCase{"Xor", laXor, {1, 2, 5, 6, 7}},
                                           TAssignCase{"SrcUnique", laSrcUnique, {1, 2, 5}},
                                           TAssignCase{"DestUnique", laDestUnique, {6, 7}}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ListTest, AssignFromItselfKeepsOrEmptiesAsTheOperatorSays) {
  struct {
    TListAssignOp Op;
    std::vector<int> Expected;
  } Cases[] = {{laCopy, {1, 2, 3}}, {laAnd, {1, 2, 3}}, {laOr, {1, 2, 3}},
               {laXor, {}},         {laSrcUnique, {}},  {laDestUnique, {}}};
  for (const auto& C : Cases) {
    TList L;
    Fill(L, {1, 2, 3});
    L.Assign(&L, C.Op);
    EXPECT_EQ(Contents(L), C.Expected) << C.Op;
  }
  // ListB being this list: it is read before ListA is copied in.
  TList L, A;
  Fill(L, {1, 2});
  Fill(A, {2, 3});
  L.Assign(&A, laOr, &L);
  EXPECT_EQ(Contents(L), (std::vector<int>{2, 3, 1}));
}

TEST(ListTest, AssignFromNilRaises) {
  TList L;
  Fill(L, {1});
  EXPECT_THROW(L.Assign(nullptr), EArgumentNilException);
  EXPECT_EQ(Contents(L), (std::vector<int>{1}));
}

Integer ByValue(Pointer A, Pointer B) { return static_cast<Integer>(static_cast<int*>(A) - static_cast<int*>(B)); }

TEST(ListTest, SortOrdersByTheComparison) {
  TList L;
  Fill(L, {5, 3, 9, 1, 3, 0});
  L.Sort(ByValue);
  EXPECT_EQ(Contents(L), (std::vector<int>{0, 1, 3, 3, 5, 9}));
  L.Sort([](Pointer A, Pointer B) { return ByValue(B, A); });
  EXPECT_EQ(Contents(L), (std::vector<int>{9, 5, 3, 3, 1, 0}));
}

TEST(ListTest, SortIsStable) {
  // Compare by parity only: equal items keep their order.
  TList L;
  Fill(L, {7, 2, 5, 4, 1, 6, 3, 0});
  L.Sort([](Pointer A, Pointer B) { return Integer((static_cast<int*>(A) - Slots) % 2) - Integer((static_cast<int*>(B) - Slots) % 2); });
  EXPECT_EQ(Contents(L), (std::vector<int>{2, 4, 6, 0, 7, 5, 1, 3}));
}

TEST(ListTest, SortSurvivesABrokenComparison) {
  TList L;
  for (int i = 0; i < 100; ++i) L.Add(P(i % 16));
  L.Sort([](Pointer, Pointer) { return -1; });
  ASSERT_EQ(L.Count(), 100);
  std::vector<int> Seen(16, 0);
  for (int v : Contents(L)) ++Seen[v];
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Seen[i], i < 4 ? 7 : 6) << i;

  TList M;
  Fill(M, {3, 1, 2});
  int Calls = 0;
  EXPECT_THROW(M.Sort([&](Pointer A, Pointer B) {
    if (++Calls == 2) throw std::runtime_error("compare failed");
    return ByValue(A, B);
  }),
               std::runtime_error);
  EXPECT_EQ(Contents(M), (std::vector<int>{3, 1, 2}));
}

// ---------------------------------------------------------------------------
// TObjectList

// Counts live instances; its destructor checks that no list still holds it.
class TCounted : public TObject {
  VX_CLASS(TCounted, TObject)
 public:
  static inline int Live = 0;
  static inline std::vector<int> Freed;
  static inline const TList* Watched = nullptr;
  static inline bool SawItselfListed = false;

  explicit TCounted(int AId = 0) : FId(AId) { ++Live; }
  ~TCounted() override {
    --Live;
    Freed.push_back(FId);
    if (Watched && Watched->IndexOf(this) >= 0) SawItselfListed = true;
  }
  int Id() const { return FId; }

  static void Reset(const TList* List = nullptr) {
    Live = 0;
    Freed.clear();
    Watched = List;
    SawItselfListed = false;
  }

 private:
  int FId;
};

class TCountedChild : public TCounted {
  VX_CLASS(TCountedChild, TCounted)
 public:
  using TCounted::TCounted;
};

VX_IMPLEMENT_CLASS(TCounted)
VX_IMPLEMENT_CLASS(TCountedChild)

struct TOwnCase {
  const char* Name;
  std::function<void(TObjectList&)> Op;
  std::vector<int> Freed;  // ids freed by Op when the list owns its objects
  int Left;                // objects still listed afterwards
};

class ObjectListOwnershipTest : public ::testing::TestWithParam<std::tuple<TOwnCase, bool>> {};

TEST_P(ObjectListOwnershipTest, FreesOwnedObjectsOnlyAfterTakingThemOut) {
  const auto& [C, Owns] = GetParam();
  TObjectList L(Owns);
  TCounted::Reset(&L);
  std::vector<TCounted*> Made;
  for (int i = 0; i < 3; ++i) Made.push_back(new TCounted(i));
  for (TCounted* O : Made) L.Add(O);
  C.Op(L);
  EXPECT_EQ(L.Count(), C.Left);
  EXPECT_FALSE(TCounted::SawItselfListed);
  if (Owns) {
    EXPECT_EQ(TCounted::Freed, C.Freed);
  } else {
    EXPECT_TRUE(TCounted::Freed.empty());
  }
  // Free whatever the list did not.
  std::vector<int> AlreadyFreed = TCounted::Freed;
  L.SetOwnsObjects(false);
  L.Clear();
  for (int i = 0; i < 3; ++i)
    if (std::find(AlreadyFreed.begin(), AlreadyFreed.end(), i) == AlreadyFreed.end()) delete Made[i];
  EXPECT_EQ(TCounted::Live, 0);
  TCounted::Reset();
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ObjectListOwnershipTest,
    ::testing::Combine(
        ::testing::Values(
            TOwnCase{"Delete", [](TObjectList& L) { L.Delete(1); }, {1}, 2},
            TOwnCase{"Remove", [](TObjectList& L) { EXPECT_EQ(L.Remove(L.Items(2)), 2); }, {2}, 2},
            TOwnCase{"Extract",
                     [](TObjectList& L) {
                       TObject* O = L.Items(0);
                       EXPECT_EQ(L.Extract(O), O);
                     },
                     {}, 2},
            TOwnCase{"Clear", [](TObjectList& L) { L.Clear(); }, {2, 1, 0}, 0},
            TOwnCase{"ShrinkCount", [](TObjectList& L) { L.SetCount(1); }, {2, 1}, 1},
            TOwnCase{"Replace", [](TObjectList& L) { L.SetItems(0, nullptr); }, {0}, 3},
            TOwnCase{"Exchange", [](TObjectList& L) { L.Exchange(0, 1); }, {}, 3},
            TOwnCase{"Move", [](TObjectList& L) { L.Move(0, 2); }, {}, 3}),
        ::testing::Bool()),
    [](const auto& Info) {
      return std::string(std::get<0>(Info.param).Name) + (std::get<1>(Info.param) ? "Owning" : "NotOwning");
    });

TEST(ObjectListTest, OwnsByDefaultAndFreesOnDestruction) {
  TCounted::Reset();
  {
    TObjectList L;
    EXPECT_TRUE(L.OwnsObjects());
    L.Add(new TCounted(1));
    L.Insert(0, new TCounted(2));
    EXPECT_EQ(static_cast<TCounted*>(L.First())->Id(), 2);
    EXPECT_EQ(static_cast<TCounted*>(L.Last())->Id(), 1);
    EXPECT_EQ(TCounted::Live, 2);
  }
  EXPECT_EQ(TCounted::Live, 0);
  EXPECT_EQ(TCounted::Freed, (std::vector<int>{1, 2}));
}

TEST(ObjectListTest, AnOwnedObjectMayRemoveAnotherWhileBeingFreed) {
  // A parent that takes its partner out of the list when it dies.
  struct TPair : TCounted {
    TObjectList* List = nullptr;
    TObject* Partner = nullptr;
    using TCounted::TCounted;
    ~TPair() override {
      if (Partner) List->Remove(Partner);
    }
  };
  TCounted::Reset();
  {
    TObjectList L;
    auto* A = new TPair(1);
    auto* B = new TPair(2);
    L.Add(A);
    L.Add(new TCounted(3));
    L.Add(B);
    B->List = &L;
    B->Partner = A;
    L.Clear();
    EXPECT_EQ(L.Count(), 0);
  }
  EXPECT_EQ(TCounted::Live, 0);
  // B goes first and takes A with it while it is being freed.
  EXPECT_EQ(TCounted::Freed, (std::vector<int>{1, 2, 3}));
}

TEST(ObjectListTest, FindInstanceOf) {
  TObjectList L(true);
  L.Add(new TCounted(0));
  L.Add(nullptr);
  L.Add(new TCountedChild(2));
  L.Add(new TCounted(3));
  L.Add(new TCountedChild(4));
  struct {
    TClass Class;
    bool Exact;
    Integer StartAt;
    Integer Expected;
  } Cases[] = {
      {TCounted::StaticClass(), true, 0, 0},       {TCounted::StaticClass(), true, 1, 3},
      {TCountedChild::StaticClass(), true, 0, 2},  {TCountedChild::StaticClass(), true, 3, 4},
      {TCounted::StaticClass(), false, 1, 2},      {TObject::StaticClass(), false, 0, 0},
      {TObject::StaticClass(), true, 0, -1},       {TCountedChild::StaticClass(), false, 5, -1},
      {TCountedChild::StaticClass(), false, 99, -1},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(L.FindInstanceOf(C.Class, C.Exact, C.StartAt), C.Expected)
        << C.Class->ClassName() << " " << C.Exact << " " << C.StartAt;
  EXPECT_THROW(L.FindInstanceOf(TCounted::StaticClass(), true, -1), EListError);
}

TEST(ObjectListTest, TypedListAndIteration) {
  TCounted::Reset();
  {
    TObjectListT<TCounted> L;
    for (int i = 0; i < 4; ++i) L.Add(new TCounted(i * 10));
    int Sum = 0;
    for (TCounted* O : L) Sum += O->Id();
    EXPECT_EQ(Sum, 60);
    EXPECT_EQ(L.Items(2)->Id(), 20);
    EXPECT_EQ(L.IndexOf(L.Last()), 3);
    TCounted* Taken = L.Extract(L.First());
    EXPECT_EQ(Taken->Id(), 0);
    EXPECT_EQ(TCounted::Live, 4);
    delete Taken;
  }
  EXPECT_EQ(TCounted::Live, 0);
}

TEST(ClassListTest, HoldsClassReferences) {
  TClassList L;
  L.Add(TCounted::StaticClass());
  L.Add(TObject::StaticClass());
  L.Insert(0, TCountedChild::StaticClass());
  EXPECT_EQ(L.Count(), 3);
  EXPECT_EQ(L.First(), TCountedChild::StaticClass());
  EXPECT_EQ(L.Last(), TObject::StaticClass());
  EXPECT_EQ(L.IndexOf(TCounted::StaticClass()), 1);
  EXPECT_EQ(L.Extract(TCounted::StaticClass()), TCounted::StaticClass());
  EXPECT_EQ(L.Remove(TCounted::StaticClass()), -1);
  EXPECT_EQ(L.Remove(TObject::StaticClass()), 1);
  EXPECT_EQ(L.Items(0)->ClassName(), "TCountedChild");
  EXPECT_THROW(L.Items(1), EListError);
}

// ---------------------------------------------------------------------------
// TInterfaceList

class ITestThing : public virtual IInterface {
  VX_INTERFACE(ITestThing, "{5B0C6F0E-7A43-4E55-9C5E-3A1D2B7C9E10}")
 public:
  virtual int Id() const = 0;
};

class TThing : public TInterfacedObject, public ITestThing {
  VX_CLASS(TThing, TInterfacedObject)
 public:
  static inline int Live = 0;
  explicit TThing(int AId = 0) : FId(AId) { ++Live; }
  ~TThing() override { --Live; }
  int Id() const override { return FId; }

 private:
  int FId;
};

VX_IMPLEMENT_CLASS(TThing)

TEST(InterfaceListTest, HoldsOneReferencePerEntry) {
  TThing::Live = 0;
  TThing* A = new TThing(1);
  TThing* B = new TThing(2);
  TInterfacePtr<ITestThing> KeepA(A);
  {
    TInterfaceList L;
    EXPECT_EQ(L.Add(A), 0);
    EXPECT_EQ(L.Add(B), 1);
    EXPECT_EQ(L.Add(A), 2);
    L.Add(nullptr);
    EXPECT_EQ(A->RefCount(), 3);
    EXPECT_EQ(B->RefCount(), 1);
    EXPECT_EQ(L.IndexOf(B), 1);
    EXPECT_EQ(L.First(), static_cast<IInterface*>(A));

    EXPECT_EQ(L.Remove(A), 0);
    EXPECT_EQ(A->RefCount(), 2);
    L.Exchange(0, 1);
    EXPECT_EQ(L.IndexOf(B), 1);
    L.Delete(1);  // the last reference to B
    EXPECT_EQ(TThing::Live, 1);

    TThing* C = new TThing(3);
    L.SetItems(0, C);
    EXPECT_EQ(A->RefCount(), 1);
    EXPECT_EQ(C->RefCount(), 1);
    L.Insert(0, A);

    TInterfacePtr<IInterface> Taken = L.Extract(C);
    EXPECT_EQ(Taken.get(), static_cast<IInterface*>(C));
    EXPECT_EQ(C->RefCount(), 1);
    EXPECT_EQ(L.Extract(C).get(), nullptr);
    Taken = nullptr;
    EXPECT_EQ(TThing::Live, 1);
    EXPECT_EQ(L.Count(), 2);  // A and the null entry
  }
  EXPECT_EQ(A->RefCount(), 1);
  KeepA = nullptr;
  EXPECT_EQ(TThing::Live, 0);
}

TEST(InterfaceListTest, IndexErrorsLeaveTheReferencesAlone) {
  TThing::Live = 0;
  TInterfaceList L;
  TThing* A = new TThing(1);
  L.Add(A);
  std::function<void()> Ops[] = {
      [&] { L.Items(1); },         [&] { L.Delete(-1); },       [&] { L.Insert(2, A); },
      [&] { L.SetItems(1, A); },   [&] { L.Exchange(0, 1); },   [&] { L.SetCount(-1); },
      [&] { L.SetCapacity(0); },
  };
  for (auto& Op : Ops) {
    EXPECT_THROW(Op(), EListError);
    EXPECT_EQ(L.Count(), 1);
    EXPECT_EQ(A->RefCount(), 1);
  }
  try {
    L.Items(4);
  } catch (const EListError& E) {
    EXPECT_EQ(E.Message(), "List index out of bounds (4)");
  }
  L.SetCount(3);
  EXPECT_EQ(L.Items(2), nullptr);
  L.SetCount(0);
  EXPECT_EQ(TThing::Live, 0);
}

TEST(InterfaceListTest, IsItselfReferenceCounted) {
  TThing::Live = 0;
  {
    TInterfacePtr<IInterface> Holder(new TInterfaceList);
    auto* L = dynamic_cast<TInterfaceList*>(Holder.get());
    ASSERT_NE(L, nullptr);
    L->Lock();
    L->Add(new TThing(5));
    L->Unlock();
    EXPECT_EQ(TThing::Live, 1);
  }
  EXPECT_EQ(TThing::Live, 0);
}

}  // namespace
}  // namespace vx
