// Chains of hooks on data-set events: call order, unhooking in any order,
// the application's handler coming back or staying, unhooking during a
// dispatch, record filters, and data sets freed while hooked.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "dbgrid/DBUtilsVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/Exceptions.h"

namespace vx::test {
namespace {

// The tests hook handlers onto the events of an open three-record data set and compare the order
// in which they run. The application's own AfterScroll handler logs "app", handlers made by Note
// log their names, and Scroll makes one move and returns the log of that move. Hook objects are
// locals of the tests, so they go out of scope before the fixture's data set does, except where a
// test frees a data set on purpose.
class EventHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DS = new TRefDataSet(&Owner);
    DS->FieldDefs()->Add("ID", ftInteger);
    for (Integer Id : {1, 2, 3}) DS->AddRecordValues({Variant(Id)});
    DS->Open();
    DS->SetAfterScroll([this](TDataSet*) { Calls.push_back("app"); });
  }

  // The returned handler keeps the pointer What, not a copy of the text, so What has to outlive
  // the handler. The tests pass string literals.
  TDataSetNotifyEvent Note(const char* What) {
    return [this, What](TDataSet*) { Calls.push_back(What); };
  }

  // The log is cleared first, so that calls from earlier moves, such as a bare DS->First() between
  // cases, do not count.
  std::vector<String> Scroll() {
    Calls.clear();
    // Always a move: from the last record back to the first.
    if (DS->RecNo() >= DS->RecordCount())
      DS->First();
    else
      DS->Next();
    return Calls;
  }

  // Owner frees the data set at the end of a test. A test that deletes DS itself sets the pointer
  // to nullptr.
  TComponent Owner{nullptr};
  TRefDataSet* DS = nullptr;
  std::vector<String> Calls;
};

// B is hooked second, so what it finds is A's link with "app" behind it. With A found-first and B
// found-last, B logs "b" and then runs A's link, which runs "app" before "a": b, app, a.
TEST_F(EventHooksTest, EachLinkRunsTheHandlerItFoundFirstOrLast) {
  const struct {
    TEventHookOrderVx A, B;
    std::vector<String> Expected;
  } Cases[] = {
      {ehoFoundFirst, ehoFoundFirst, {"app", "a", "b"}},
      {ehoFoundFirst, ehoFoundLast, {"b", "app", "a"}},
      {ehoFoundLast, ehoFoundFirst, {"a", "app", "b"}},
      {ehoFoundLast, ehoFoundLast, {"b", "a", "app"}},
  };
  for (const auto& C : Cases) {
    TDataSetEventHookVx A = HookDataSetEvent(DS, dheAfterScroll, Note("a"), C.A);
    TDataSetEventHookVx B = HookDataSetEvent(DS, dheAfterScroll, Note("b"), C.B);
    EXPECT_EQ(DataSetEventHookCount(DS, dheAfterScroll), 2);
    EXPECT_EQ(Scroll(), C.Expected) << C.A << C.B;
    // Back to the first record, so that the next case starts from the same position.
    DS->First();
  }
  // No case calls Unhook: A and B left their chain when they went out of scope at the end of each
  // pass.
  EXPECT_EQ(DataSetEventHookCount(DS, dheAfterScroll), 0);
  EXPECT_EQ(Scroll(), std::vector<String>{"app"});
}

// Every order of stopping three hookers: the others keep working, and the
// application's handler is back once the last one stops.
TEST_F(EventHooksTest, HooksStopInAnyOrder) {
  // The order has to start sorted, because next_permutation stops after the last sorted order.
  // From 0, 1, 2 it gives all six.
  std::vector<int> Order{0, 1, 2};
  do {
    const char* Names[] = {"a", "b", "c"};
    std::vector<TDataSetEventHookVx> Hooks;
    for (const char* N : Names) Hooks.push_back(HookDataSetEvent(DS, dheAfterScroll, Note(N), ehoFoundFirst));
    // All links are found-first, so the calls follow the order of hooking. For the order 2, 0, 1
    // the expected log shrinks from app, a, b to app, b and then to app.
    std::vector<String> Left{"app", "a", "b", "c"};
    for (int I : Order) {
      Hooks[static_cast<std::size_t>(I)].Unhook();
      EXPECT_FALSE(Hooks[static_cast<std::size_t>(I)].Hooked());
      std::erase(Left, String(Names[I]));
      EXPECT_EQ(Scroll(), Left);
    }
    EXPECT_EQ(DataSetEventHookCount(DS, dheAfterScroll), 0);
    DS->First();
  } while (std::next_permutation(Order.begin(), Order.end()));
}

TEST_F(EventHooksTest, AHandlerTheApplicationPutInMeanwhileStays) {
  TDataSetEventHookVx A = HookDataSetEvent(DS, dheAfterScroll, Note("a"), ehoFoundFirst);
  DS->SetAfterScroll(Note("new"));
  EXPECT_EQ(DataSetEventHookCount(DS, dheAfterScroll), 0) << "the event no longer holds the chain";
  // The hook must not write back the "app" handler it found, because the event now holds the
  // application's newer one.
  A.Unhook();
  EXPECT_EQ(Scroll(), std::vector<String>{"new"});
  // A hooker that comes later chains onto the application's new handler.
  TDataSetEventHookVx B = HookDataSetEvent(DS, dheAfterScroll, Note("b"), ehoFoundLast);
  EXPECT_EQ(Scroll(), (std::vector<String>{"b", "new"}));
  B.Unhook();
  EXPECT_EQ(Scroll(), std::vector<String>{"new"});
}

// An old-style hooker that saved the dispatcher and calls it from its own
// handler still reaches the links, and after them the first handler.
TEST_F(EventHooksTest, ACopiedDispatcherKeepsWorkingAfterTheChainEmpties) {
  // Saved is a copy of the event's value while A is hooked, so it is the chain's dispatcher and
  // not the "app" handler.
  TDataSetEventHookVx A = HookDataSetEvent(DS, dheAfterScroll, Note("a"), ehoFoundFirst);
  TDataSetNotifyEvent Saved = DS->AfterScroll();
  DS->SetAfterScroll([&](TDataSet* D) {
    Saved(D);
    Calls.push_back("old-style");
  });
  EXPECT_EQ(Scroll(), (std::vector<String>{"app", "a", "old-style"}));
  // The chain has no links left, but the copied dispatcher still has to reach "app", since the
  // old-style handler goes on calling it.
  A.Unhook();
  EXPECT_EQ(Scroll(), (std::vector<String>{"app", "old-style"}));
  // It writes the dispatcher back; a new hook joins that chain.
  DS->SetAfterScroll(Saved);
  TDataSetEventHookVx B = HookDataSetEvent(DS, dheAfterScroll, Note("b"), ehoFoundFirst);
  EXPECT_EQ(DataSetEventHookCount(DS, dheAfterScroll), 1);
  EXPECT_EQ(Scroll(), (std::vector<String>{"app", "b"}));
  B.Unhook();
  EXPECT_EQ(Scroll(), std::vector<String>{"app"});
}

TEST_F(EventHooksTest, ALinkUnhookedDuringADispatchIsNotCalledAgain) {
  TDataSetEventHookVx Lower = HookDataSetEvent(DS, dheAfterScroll, Note("lower"), ehoFoundFirst);
  // Upper is declared empty and assigned afterwards, because its own handler refers to it by
  // reference.
  TDataSetEventHookVx Upper;
  Upper = HookDataSetEvent(
      DS, dheAfterScroll,
      [&](TDataSet*) {
        Calls.push_back("upper");
        // Being found-last, Upper runs before what it found. Lower is therefore unhooked while its
        // turn is still to come, and Upper is unhooked while its handler is running. "app" still
        // has to follow.
        Lower.Unhook();
        Upper.Unhook();
      },
      ehoFoundLast);
  EXPECT_EQ(Scroll(), (std::vector<String>{"upper", "app"})) << "the lower link left before its turn";
  EXPECT_FALSE(Upper.Hooked());
  EXPECT_EQ(Scroll(), std::vector<String>{"app"});
}

TEST_F(EventHooksTest, AFoundLastLinkStillRunsTheFoundHandlerWhenItRaises) {
  TDataSetEventHookVx A = HookDataSetEvent(
      DS, dheAfterScroll,
      [&](TDataSet*) {
        Calls.push_back("a");
        throw std::runtime_error("fails");
      },
      ehoFoundLast);
  // Scroll cannot be used here: the exception would leave it before it returned the log.
  Calls.clear();
  EXPECT_THROW(DS->Next(), std::runtime_error);
  EXPECT_EQ(Calls, (std::vector<String>{"a", "app"}));
  // The handler throws on each call, so it has to go before Scroll can be used again.
  A.Unhook();
  EXPECT_EQ(Scroll(), std::vector<String>{"app"});
}

// This overload takes no order. The handler gets the found handler as its second argument, and
// what was found runs only if the handler calls it.
TEST_F(EventHooksTest, AChainedLinkDecidesWhetherTheFoundHandlerRuns) {
  bool PassOn = false;
  TDataSetEventHookVx A = HookDataSetEvent(DS, dheAfterScroll, [&](TDataSet* D, const TFoundNotifyEventVx& Found) {
    Calls.push_back("a");
    if (PassOn) Found(D);
  });
  EXPECT_EQ(Scroll(), std::vector<String>{"a"});
  PassOn = true;
  EXPECT_EQ(Scroll(), (std::vector<String>{"a", "app"}));
}

TEST_F(EventHooksTest, RecordFiltersChainAndTheDataSetsOwnFilterComesBack) {
  DS->SetOnFilterRecord([](TDataSet* D, bool& Accept) { Accept = D->FieldByName("ID")->AsInteger() != 1; });
  // Filtering is switched off and on before each pass, so that the records are chosen by the
  // filter as it stands now. The data set cannot notice a change of Consult by itself.
  auto Ids = [&] {
    std::vector<Integer> R;
    DS->SetFiltered(false);
    DS->SetFiltered(true);
    for (DS->First(); !DS->Eof(); DS->Next()) R.push_back(DS->FieldByName("ID")->AsInteger());
    return R;
  };
  // Found-first means that Accept already holds the own filter's answer, which the && keeps.
  // Record 1 stays rejected, record 2 is rejected here, and 3 is left.
  TDataSetEventHookVx NotTwo = HookDataSetFilterRecord(
      DS, [](TDataSet* D, bool& Accept) { Accept = Accept && D->FieldByName("ID")->AsInteger() != 2; },
      ehoFoundFirst);
  EXPECT_EQ(Ids(), std::vector<Integer>{3});
  // A filter that consults the found one only when it wants to.
  bool Consult = false;
  // Without consulting, the handler leaves Accept as it came in, which is true, so all three
  // records show and both filters below are bypassed.
  TDataSetEventHookVx Own =
      HookDataSetFilterRecord(DS, [&](TDataSet* D, bool& Accept, const TFoundFilterRecordEventVx& Found) {
        if (Consult) Found(D, Accept);
      });
  EXPECT_EQ(DataSetFilterRecordHookCount(DS), 2);
  EXPECT_EQ(Ids(), (std::vector<Integer>{1, 2, 3}));
  Consult = true;
  EXPECT_EQ(Ids(), std::vector<Integer>{3});
  // The lower link goes while Own stays above it. Own's Found then leads straight to the data
  // set's filter, which rejects only record 1.
  NotTwo.Unhook();
  EXPECT_EQ(Ids(), (std::vector<Integer>{2, 3}));
  Own.Unhook();
  EXPECT_EQ(DataSetFilterRecordHookCount(DS), 0);
  EXPECT_EQ(Ids(), (std::vector<Integer>{2, 3})) << "the data set's own filter is back";
}

// Freed with delete (notified while whole) and as a member of an owner that
// goes (notified from the base destructor): the hooks let go either way.
TEST_F(EventHooksTest, AFreedDataSetDropsItsChains) {
  TDataSetEventHookVx A = HookDataSetEvent(DS, dheAfterScroll, Note("a"), ehoFoundFirst);
  TDataSetEventHookVx B = HookDataSetEvent(DS, dheAfterClose, Note("b"), ehoFoundLast);
  TDataSetEventHookVx F = HookDataSetFilterRecord(DS, [](TDataSet*, bool&) {}, ehoFoundFirst);
  delete DS;
  DS = nullptr;
  EXPECT_FALSE(A.Hooked());
  EXPECT_FALSE(B.Hooked());
  EXPECT_FALSE(F.Hooked());
  EXPECT_EQ(A.DataSet(), nullptr);
  // Unhook on a hook whose data set is gone has to be harmless, since the hook no longer refers to
  // one.
  A.Unhook();
  {
    TRefDataSet Local(nullptr);
    Local.FieldDefs()->Add("ID", ftInteger);
    Local.Open();
    // B is used again after its first data set went. It is declared outside the block, so it
    // outlives Local and can be checked afterwards.
    B = HookDataSetEvent(&Local, dheAfterClose, Note("b"), ehoFoundLast);
    EXPECT_TRUE(B.Hooked());
    EXPECT_EQ(B.DataSet(), &Local);
  }
  EXPECT_FALSE(B.Hooked());
}

// A null data set gives an unhooked object and a count of zero without an error, while an event
// outside the enumeration raises. Neither may disturb the handler already in place.
TEST_F(EventHooksTest, NothingIsHookedWithoutADataSetOrWithAnUnknownEvent) {
  TDataSetEventHookVx A = HookDataSetEvent(nullptr, dheAfterScroll, Note("a"), ehoFoundFirst);
  EXPECT_FALSE(A.Hooked());
  EXPECT_EQ(DataSetEventHookCount(nullptr, dheAfterScroll), 0);
  try {
    (void)HookDataSetEvent(DS, static_cast<TDataSetHookEventVx>(99), Note("a"), ehoFoundFirst);
    FAIL() << "no error";
  } catch (const EArgumentOutOfRangeException& E) {
    EXPECT_EQ(E.Message(), "Unknown data-set event to hook");
  }
  EXPECT_EQ(Scroll(), std::vector<String>{"app"});
}

TEST_F(EventHooksTest, ChainsOfDifferentEventsAreApart) {
  TDataSetEventHookVx Scrolls = HookDataSetEvent(DS, dheAfterScroll, Note("scroll"), ehoFoundFirst);
  TDataSetEventHookVx Posts = HookDataSetEvent(DS, dheAfterPost, Note("post"), ehoFoundFirst);
  // The application empties the post event while it is hooked. Posts must then leave it empty, and
  // the scroll chain must not be affected.
  DS->SetAfterPost(nullptr);
  Scrolls.Unhook();
  EXPECT_EQ(Scroll(), std::vector<String>{"app"});
  Posts.Unhook();
  Calls.clear();
  // Edit and Post stay on the same record, so neither "post" nor the scroll event's "app" may be
  // logged.
  DS->Edit();
  DS->Post();
  EXPECT_TRUE(Calls.empty()) << "the emptied post event stays as the application set it";
}

}  // namespace
}  // namespace vx::test
