/*
 * Checks how a collection orders its notifications, numbers its items and handles their ownership.
 * TLogCollection turns each Update and Notify call into a short string, so that a whole operation
 * can be compared as one list. The parameterized cases run an operation on three items and compare
 * the log, the IDs and the update count; the later tests cover errors, numbering, name paths and
 * destruction. Items belong to their collection, so a test deletes one by hand only after taking
 * it out, or to check that deletion itself removes it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/rtl/Collection.h"
#include "platform/rtl/Exceptions.h"

namespace vx {
namespace {

class TLogCollection;

// An item with a value that its constructor sets, so that a notification
// can tell whether the item it is handed is fully made.
class TValueItem : public TCollectionItem {
  VX_CLASS(TValueItem, TCollectionItem)
 public:
  // Value is set after the base constructor has run, so a notification sent from inside that
  // constructor could not see 100.
  explicit TValueItem(TCollection* ACollection) : TCollectionItem(ACollection), Value(100) {}
  int Value;
  String Label;
  // Copies the two fields and leaves the item's ID and place alone. A source of another class, or
  // null, goes to the base class.
  void Assign(TPersistent* Source) override {
    if (auto* S = dynamic_cast<TValueItem*>(Source)) {
      Value = S->Value;
      Label = S->Label;
      return;
    }
    inherited::Assign(Source);
  }
  using TCollectionItem::Changed;

 protected:
  // Without a label the base class supplies the name, which is the class name.
  String GetDisplayName() const override { return Label.empty() ? TCollectionItem::GetDisplayName() : Label; }
};

// An item class unrelated to TValueItem, for the attempt to move an item into a collection that
// does not accept it.
class TOtherItem : public TCollectionItem {
  VX_CLASS(TOtherItem, TCollectionItem)
 public:
  using TCollectionItem::TCollectionItem;
};

// Records Update and Notify as "U*" (everything), "U<id>", "+<id>",
// "x<id>" (extracting) and "d<id>" (deleting).
class TLogCollection : public TCollection {
  VX_CLASS(TLogCollection, TCollection)
 public:
  explicit TLogCollection(TCollectionItemClass AItemClass = TValueItem::StaticClass())
      : TCollection(AItemClass) {}
  std::vector<String> Log;
  // Stays -1 if no finished TValueItem was ever announced.
  int ValueSeenOnAdd = -1;

 protected:
  // A null Item means that the collection as a whole changed.
  void Update(TCollectionItem* Item) override {
    Log.push_back(Item ? "U" + std::to_string(Item->ID()) : "U*");
  }
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override {
    // Indexed by the enumeration's value, so the marks must stay in the order added, extracting,
    // deleting.
    static const char* Mark[] = {"+", "x", "d"};
    Log.push_back(Mark[Action] + std::to_string(Item->ID()));
    // During the base constructor the cast would give null, so an announcement that came too early
    // would leave ValueSeenOnAdd unchanged.
    if (Action == cnAdded)
      if (auto* V = dynamic_cast<TValueItem*>(Item)) ValueSeenOnAdd = V->Value;
  }
};

// An owner with a name path, for the collection's name path.
class TNamedOwner : public TPersistent {
  // Being neither an item nor a collection, it also serves as the wrong kind of class or source in
  // the error tests.
  VX_CLASS(TNamedOwner, TPersistent)
 public:
  TNamedOwner() = default;
  String GetNamePath() override { return "DBGrid1"; }
};

VX_IMPLEMENT_CLASS(TValueItem)
VX_IMPLEMENT_CLASS(TOtherItem)
VX_IMPLEMENT_CLASS(TLogCollection)
VX_IMPLEMENT_CLASS(TNamedOwner)

std::vector<Integer> IDs(const TCollection& C) {
  std::vector<Integer> r;
  for (TCollectionItem* Item : C) r.push_back(Item->ID());
  return r;
}

// The cast is unchecked: use it only on items known to be TValueItem.
TValueItem* V(TCollectionItem* Item) { return static_cast<TValueItem*>(Item); }

// Each case starts from a collection of three items with IDs 0, 1, 2 and an
// empty log, runs one operation and compares the calls and the items left.
struct OrderCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* Title;
  std::function<void(TLogCollection&)> Run;
  std::vector<String> Log;
  std::vector<Integer> IDsAfter;
};

class CollectionOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(CollectionOrderTest, UpdateAndNotifyCalls) {
  const OrderCase& C = GetParam();
  TLogCollection Coll;
  for (int i = 0; i < 3; ++i) Coll.Add();
  // The three Add calls have logged their own entries; without this they would precede those of
  // the operation.
  Coll.Log.clear();
  C.Run(Coll);
  EXPECT_EQ(Coll.Log, C.Log);
  EXPECT_EQ(IDs(Coll), C.IDsAfter);
  // Zero shows that the operation closed each update it opened, and that an extra EndUpdate did
  // not push the count below zero.
  EXPECT_EQ(Coll.UpdateCount(), 0);
}

// Deleting logs "d" before "x", then one "U*". Clear works from the last item to the first and
// updates once at the end. An operation that changes nothing, such as SetIndex to the item's
// present place, logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionOrderTest,
    ::testing::Values(
        OrderCase{"Add", [](TLogCollection& C) { C.Add(); }, {"+3", "U*"}, {0, 1, 2, 3}},
        // Insert adds at the end, then moves the item.
        OrderCase{"Insert", [](TLogCollection& C) { C.Insert(0); }, {"+3", "U*", "U*"}, {3, 0, 1, 2}},
        OrderCase{"InsertAtEnd", [](TLogCollection& C) { C.Insert(3); }, {"+3", "U*"}, {0, 1, 2, 3}},
        OrderCase{"Delete", [](TLogCollection& C) { C.Delete(1); }, {"d1", "x1", "U*"}, {0, 2}},
        OrderCase{"DeleteItself", [](TLogCollection& C) { delete C.Items(0); }, {"d0", "x0", "U*"}, {1, 2}},
        OrderCase{"Clear", [](TLogCollection& C) { C.Clear(); },
                  {"d2", "x2", "d1", "x1", "d0", "x0", "U*"}, {}},
        OrderCase{"SetIndex", [](TLogCollection& C) { C.Items(2)->SetIndex(0); }, {"U*"}, {2, 0, 1}},
        OrderCase{"SetIndexSame", [](TLogCollection& C) { C.Items(1)->SetIndex(1); }, {}, {0, 1, 2}},
        OrderCase{"Move", [](TLogCollection& C) { C.Move(0, 2); }, {"U*"}, {1, 2, 0}},
        OrderCase{"ItemChanged", [](TLogCollection& C) { V(C.Items(1))->Changed(false); }, {"U1"}, {0, 1, 2}},
        OrderCase{"ItemChangedAll", [](TLogCollection& C) { V(C.Items(1))->Changed(true); }, {"U*"},
                  {0, 1, 2}},
        OrderCase{"SetDisplayName", [](TLogCollection& C) { C.Items(2)->SetDisplayName("x"); }, {"U2"},
                  {0, 1, 2}},
        OrderCase{"SetItemsAssignsInPlace",
                  [](TLogCollection& C) {
                    // The source item stays in Other; only its fields are copied. The item in C
                    // keeps its ID, and since TValueItem's Assign does not call Changed, the log
                    // stays empty.
                    TLogCollection Other;
                    V(Other.Add())->Value = 5;
                    C.SetItems(1, Other.Items(0));
                    EXPECT_EQ(V(C.Items(1))->Value, 5);
                  },
                  {}, {0, 1, 2}},
        OrderCase{"NestedUpdates",
                  [](TLogCollection& C) {
                    // Notify calls come through at once inside an update, while Update calls wait
                    // for the outermost EndUpdate and merge into one. Even the change to a single
                    // item, which alone would log "U1", ends in the common "U*". The IDs go from
                    // 0, 1, 2 to 0, 1, 2, 3, then lose the 1.
                    C.BeginUpdate();
                    C.BeginUpdate();
                    C.Add();
                    V(C.Items(0))->Changed(false);
                    C.Delete(1);
                    C.EndUpdate();
                    C.Log.push_back("inner end");
                    C.EndUpdate();
                  },
                  {"+3", "d1", "x1", "inner end", "U*"}, {0, 2, 3}},
        OrderCase{"UnmatchedEndUpdate",
                  [](TLogCollection& C) {
                    // With no open update this must be ignored; the Add after it still logs its
                    // "U*" at once.
                    C.EndUpdate();
                    C.Add();
                  },
                  {"+3", "U*"}, {0, 1, 2, 3}},
        OrderCase{"Assign",
                  [](TLogCollection& C) {
                    // Assign empties the target from the back, then adds a new item for each
                    // source item, all within one update. The IDs go on from 3 instead of copying
                    // the source's 0 and 1.
                    TLogCollection Src;
                    V(Src.Add())->Value = 7;
                    V(Src.Add())->Value = 8;
                    C.Assign(&Src);
                    EXPECT_EQ(V(C.Items(0))->Value, 7);
                    EXPECT_EQ(V(C.Items(1))->Value, 8);
                  },
                  {"d2", "x2", "d1", "x1", "d0", "x0", "+3", "+4", "U*"}, {3, 4}},
        OrderCase{"AssignItself", [](TLogCollection& C) { C.Assign(&C); }, {}, {0, 1, 2}},
        OrderCase{"MoveToAnotherCollection",
                  [](TLogCollection& C) {
                    TLogCollection Other;
                    Other.Add();  // ID 0 there
                    TCollectionItem* Item = C.Items(0);
                    // The old collection logs "x0" without "d0", because the item leaves it alive.
                    Item->SetCollection(&Other);
                    EXPECT_EQ(Other.Log, (std::vector<String>{"+0", "U*", "+1", "U*"}));
                    EXPECT_EQ(Item->ID(), 1);  // numbered by its new collection
                    // Without a collection nobody owns the item, so the test has to delete it.
                    // That deletion adds nothing to the log of C.
                    Item->SetCollection(nullptr);
                    EXPECT_EQ(Item->Index(), -1);
                    delete Item;
                  },
                  {"x0", "U*"}, {1, 2}}),
    [](const auto& Info) { return String(Info.param.Title); });

TEST(CollectionTest, IndexErrorsRaiseAndChangeNothing) {
  struct Case {
    const char* Title;
    std::function<void(TLogCollection&)> Run;
    const char* Message;
  };
  // With three items, reading, deleting and moving accept 0 to 2, while Insert also accepts 3, the
  // end, and first fails at 4. Move reports its target index. The capacity may not fall below the
  // item count, so 2 is refused.
  const Case Cases[] = {
      {"Items", [](TLogCollection& C) { C.Items(3); }, "List index out of bounds (3)"},
      {"ItemsNegative", [](TLogCollection& C) { C.Items(-1); }, "List index out of bounds (-1)"},
      {"Delete", [](TLogCollection& C) { C.Delete(5); }, "List index out of bounds (5)"},
      {"Insert", [](TLogCollection& C) { C.Insert(4); }, "List index out of bounds (4)"},
      {"InsertNegative", [](TLogCollection& C) { C.Insert(-1); }, "List index out of bounds (-1)"},
      {"SetIndex", [](TLogCollection& C) { C.Items(0)->SetIndex(3); }, "List index out of bounds (3)"},
      {"Move", [](TLogCollection& C) { C.Move(1, -2); }, "List index out of bounds (-2)"},
      {"SetItems", [](TLogCollection& C) { C.SetItems(9, nullptr); }, "List index out of bounds (9)"},
      {"Capacity", [](TLogCollection& C) { C.SetCapacity(2); }, "List capacity out of bounds (2)"},
      {"WrongItemClass",
       [](TLogCollection& C) {
         TLogCollection Others(TOtherItem::StaticClass());
         TCollectionItem* Item = Others.Add();
         C.Log.clear();
         try {
           Item->SetCollection(&C);
         } catch (...) {
           // Must be checked here: Others and its item are destroyed as the exception leaves this
           // lambda.
           EXPECT_EQ(Item->Collection(), &Others);
           throw;
         }
       },
       "Invalid property value"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Title);
    TLogCollection Coll;
    for (int i = 0; i < 3; ++i) Coll.Add();
    Coll.Log.clear();
    // Expects an EListError from each case, the wrong item class included; another type would
    // escape and fail the test. FAIL returns, so the cases after a missing exception do not run.
    try {
      C.Run(Coll);
      FAIL() << "no exception";
    } catch (const EListError& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
    // An empty log means that the arguments are checked before anything is announced or changed.
    EXPECT_TRUE(Coll.Log.empty());
    EXPECT_EQ(IDs(Coll), (std::vector<Integer>{0, 1, 2}));
  }
}

TEST(CollectionTest, AssignFromSomethingElseRaises) {
  TLogCollection Coll;
  Coll.Add();
  TNamedOwner NotACollection;
  try {
    Coll.Assign(&NotACollection);
    FAIL() << "no exception";
  } catch (const EConvertError& E) {
    // The message names the source's class first, then the target's.
    EXPECT_EQ(E.Message(), "Cannot assign a TNamedOwner to a TLogCollection");
  }
  // The refusal comes before the target is emptied, so its item survives.
  EXPECT_EQ(Coll.Count(), 1);
}

TEST(CollectionTest, ItemClassMustBeAnItemClass) {
  // A class that does not descend from TCollectionItem is refused on construction, and so is a
  // null class.
  EXPECT_THROW(TCollection(TNamedOwner::StaticClass()), EInvalidCast);
  EXPECT_THROW(TCollection(nullptr), EInvalidCast);
}

TEST(CollectionTest, IDsAreUniqueAndFoundAfterDeletes) {
  TLogCollection Coll;
  for (int i = 0; i < 5; ++i) Coll.Add();
  // Delete takes an index, not an ID. Removing index 1 leaves IDs 0, 2, 3, 4; index 2 is then the
  // item with ID 3. The Add that follows gets 5, not one of the freed numbers.
  Coll.Delete(1);
  Coll.Delete(2);  // the item with ID 3
  Coll.Add();
  EXPECT_EQ(IDs(Coll), (std::vector<Integer>{0, 2, 4, 5}));
  EXPECT_EQ(Coll.NextID(), 6);
  for (Integer ID : {0, 2, 4, 5}) {
    ASSERT_NE(Coll.FindItemID(ID), nullptr) << ID;
    EXPECT_EQ(Coll.FindItemID(ID)->ID(), ID);
  }
  // Covers two deleted IDs, the next one not yet given out, and a negative one.
  for (Integer ID : {1, 3, 6, -1}) EXPECT_EQ(Coll.FindItemID(ID), nullptr) << ID;
  Coll.Clear();
  EXPECT_EQ(Coll.Add()->ID(), 6);  // Clear keeps counting
  // Unlike Clear, this starts the numbering again from 0.
  Coll.ClearAndResetID();
  EXPECT_EQ(Coll.Add()->ID(), 0);
}

TEST(CollectionTest, AddMakesTheItemClassAndAnnouncesItWhenMade) {
  TLogCollection Coll;
  TCollectionItem* Item = Coll.Add();
  EXPECT_EQ(Item->ClassType(), TValueItem::StaticClass());
  EXPECT_EQ(Coll.ValueSeenOnAdd, 100);  // Notify saw the finished item
  EXPECT_EQ(Item->Collection(), &Coll);
  EXPECT_EQ(Coll.ItemClass(), TValueItem::StaticClass());
  EXPECT_EQ(Item->DisplayName(), "TValueItem");
  V(Item)->Label = "Amount";
  EXPECT_EQ(Item->DisplayName(), "Amount");

  // The class reference makes the item class too, into the collection given.
  Coll.Log.clear();
  // The collection passed to Create takes the new item in, just as Add would, and logs the same
  // calls. It also owns it, so Made is not deleted here.
  TObject* Made = TValueItem::StaticClass()->Create(&Coll);
  EXPECT_EQ(Made->ClassType(), TValueItem::StaticClass());
  EXPECT_EQ(Coll.Count(), 2);
  EXPECT_EQ(Coll.Items(1), Made);
  EXPECT_EQ(Coll.Log, (std::vector<String>{"+1", "U*"}));
}

TEST(CollectionTest, NamePaths) {
  TNamedOwner Grid;
  // Declared after Grid and so destroyed before it, which keeps the owner alive as long as the
  // collection refers to it.
  TOwnedCollection Columns(&Grid, TValueItem::StaticClass());
  Columns.Add();
  TCollectionItem* Second = Columns.Add();
  EXPECT_EQ(Columns.Owner(), &Grid);
  // A path through the owner needs a property name; until one is set, the collection answers with
  // its class name.
  EXPECT_EQ(Columns.GetNamePath(), "TOwnedCollection");  // no property name yet
  Columns.SetPropName("Columns");
  EXPECT_EQ(Columns.GetNamePath(), "DBGrid1.Columns");
  EXPECT_EQ(Second->GetNamePath(), "DBGrid1.Columns[1]");
  EXPECT_EQ(Second->GetOwner(), &Columns);

  TLogCollection Loose;
  TCollectionItem* Item = Loose.Add();
  // With no owner, the class name stands in for the collection's path in front of the brackets.
  EXPECT_EQ(Item->GetNamePath(), "TLogCollection[0]");
  Item->SetCollection(nullptr);
  // Outside a collection only the item's class name is left.
  EXPECT_EQ(Item->GetNamePath(), "TValueItem");
  delete Item;
}

TEST(CollectionTest, DestructionFreesTheItemsWithoutUpdates) {
  // Static because a local class cannot use the function's automatic variables.
  static int Freed = 0;
  struct TCountedItem : TValueItem {
    using TValueItem::TValueItem;
    ~TCountedItem() override { ++Freed; }
  };
  // Reset so that the count is right if the test runs repeatedly in one process.
  Freed = 0;
  {
    TOwnedCollection Coll(nullptr, TValueItem::StaticClass());
    // The constructor hands the item to the collection, so the pointer need not be kept.
    new TCountedItem(&Coll);
    new TCountedItem(&Coll);
    EXPECT_EQ(Coll.Count(), 2);
  }
  // The block above has ended, so the collection's destructor has freed both items.
  EXPECT_EQ(Freed, 2);
}

}  // namespace
}  // namespace vx
