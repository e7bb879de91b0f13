#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rtl/ScopeGuard.h"

namespace vx {
namespace {

// A bracket as the library's routines open and close them: the guard must
// close it however the routine leaves.
struct TBracket {
  int Open = 0;
  std::vector<std::string> Log;
  void Begin() { ++Open; }
  void End() {
    --Open;
    Log.push_back("end");
  }
};

TEST(ScopeGuardTest, ClosesTheBracketOnEveryWayOut) {
  enum TWayOut { woFallThrough, woEarlyReturn, woError };
  for (TWayOut Way : {woFallThrough, woEarlyReturn, woError}) {
    SCOPED_TRACE(Way);
    TBracket B;
    auto Routine = [&B, Way] {
      B.Begin();
      TScopeGuard Close([&B] { B.End(); });
      if (Way == woEarlyReturn) return;
      if (Way == woError) throw std::runtime_error("failed midway");
      B.Log.push_back("work");
    };
    if (Way == woError)
      EXPECT_THROW(Routine(), std::runtime_error);
    else
      Routine();
    EXPECT_EQ(B.Open, 0);
    EXPECT_EQ(B.Log.back(), "end");
  }
}

TEST(ScopeGuardTest, InnerGuardsRunFirst) {
  std::vector<int> Order;
  {
    TScopeGuard Outer([&Order] { Order.push_back(1); });
    TScopeGuard Inner([&Order] { Order.push_back(2); });
  }
  EXPECT_EQ(Order, (std::vector<int>{2, 1}));
}

TEST(ScopeGuardTest, DismissedGuardLeavesTheStateAlone) {
  int Runs = 0;
  {
    TScopeGuard Undo([&Runs] { ++Runs; });
    Undo.Dismiss();
  }
  EXPECT_EQ(Runs, 0);
}

// A clean-up that fails on the normal path is an error the caller must see.
TEST(ScopeGuardTest, CleanUpErrorReachesTheCaller) {
  auto Routine = [] { TScopeGuard Close([] { throw std::runtime_error("clean-up failed"); }); };
  try {
    Routine();
    FAIL() << "the clean-up's error was lost";
  } catch (const std::runtime_error& E) {
    EXPECT_STREQ(E.what(), "clean-up failed");
  }
}

// When the routine already fails, its error wins over the clean-up's, and the
// program is not terminated by a second error during unwinding.
TEST(ScopeGuardTest, RoutineErrorWinsOverCleanUpError) {
  auto Routine = [] {
    TScopeGuard Close([] { throw std::runtime_error("clean-up failed"); });
    throw std::logic_error("routine failed");
  };
  try {
    Routine();
    FAIL() << "no error came out";
  } catch (const std::logic_error& E) {
    EXPECT_STREQ(E.what(), "routine failed");
  }
}

// A guard made while an error unwinds (in a destructor, say) still lets its
// own clean-up's error out on its own normal path.
TEST(ScopeGuardTest, GuardMadeDuringUnwindingReportsItsOwnError) {
  bool Reported = false;
  struct TProbe {
    bool& Reported;
    ~TProbe() {
      try {
        TScopeGuard Close([] { throw std::runtime_error("clean-up failed"); });
      } catch (const std::runtime_error&) {
        Reported = true;
      }
    }
  };
  try {
    TProbe Probe{Reported};
    throw std::logic_error("routine failed");
  } catch (const std::logic_error&) {
  }
  EXPECT_TRUE(Reported);
}

// A routine that guards itself against re-entry with a flag and counts its
// depth, as the controls' notification handlers do: an inner call must not
// lower the outer call's flag, and an error must give both back.
struct TReentrant {
  bool Busy = false;
  int Depth = 0;
  std::vector<bool> BusySeen;
  void Run(int Inner, bool FailInnermost) {
    TScopedFlag Guard(Busy);
    TScopedCount Nesting(Depth);
    if (Inner > 0) Run(Inner - 1, FailInnermost);
    else if (FailInnermost) throw std::runtime_error("failed innermost");
    BusySeen.push_back(Busy);
  }
};

TEST(ScopedFlagTest, NestedScopesGiveBackTheOuterValueOnEveryWayOut) {
  for (bool Fail : {false, true}) {
    SCOPED_TRACE(Fail);
    TReentrant R;
    if (Fail)
      EXPECT_THROW(R.Run(2, true), std::runtime_error);
    else
      R.Run(2, false);
    EXPECT_FALSE(R.Busy);
    EXPECT_EQ(R.Depth, 0);
    EXPECT_EQ(R.BusySeen, std::vector<bool>(Fail ? 0 : 3, true));
  }
}

TEST(ScopedFlagTest, ValueAndLoweredFlagComeBack) {
  std::string Slot = "outer";
  bool Flag = true;
  {
    TScopedValue<std::string> Collecting(Slot, "inner");
    TScopedFlag Lowered(Flag, false);
    EXPECT_EQ(Slot, "inner");
    EXPECT_FALSE(Flag);
  }
  EXPECT_EQ(Slot, "outer");
  EXPECT_TRUE(Flag);
}

}  // namespace
}  // namespace vx
