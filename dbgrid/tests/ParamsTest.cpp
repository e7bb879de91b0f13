// The data grid's settings objects and the rules they share.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"

namespace vx::test {
namespace {

// ---------------------------------------------------------------------------
// "X plus XStored"

struct TStoredRuleCase {
  const char* Name;
  bool StoredBefore;
  int FieldBefore;
  // 0: Set(Value); 1: SetStored(true); 2: SetStored(false)
  int Op;
  int Value;
  bool Notifies;
  bool StoredAfter;
  int FieldAfter;
  int Read;
};

TEST(StoredPropertyRule, SetAndStoredFlagTable) {
  const int Default = 7;
  const TStoredRuleCase Cases[] = {
      {"set while unset stores and notifies", false, 0, 0, 3, true, true, 3, 3},
      {"setting the default while unset still sets the flag", false, 0, 0, 7, true, true, 7, 7},
      {"set and unchanged does nothing", true, 3, 0, 3, false, true, 3, 3},
      {"set and changed", true, 3, 0, 4, true, true, 4, 4},
      {"flag on loads the default", false, 0, 1, 0, true, true, 7, 7},
      {"flag off loads the default", true, 3, 2, 0, true, false, 7, 7},
      {"flag on twice does nothing", true, 3, 1, 0, false, true, 3, 3},
      {"flag off twice does nothing", false, 0, 2, 0, false, false, 0, 7},
  };
  for (const auto& C : Cases) {
    int Field = C.FieldBefore;
    bool Stored = C.StoredBefore;
    auto Def = [&] { return Default; };
    bool N = false;
    if (C.Op == 0) N = TStoredPropertyVx::Set(Field, Stored, C.Value, Def);
    if (C.Op == 1) N = TStoredPropertyVx::SetStored(Field, Stored, true, Def);
    if (C.Op == 2) N = TStoredPropertyVx::SetStored(Field, Stored, false, Def);
    EXPECT_EQ(N, C.Notifies) << C.Name;
    EXPECT_EQ(Stored, C.StoredAfter) << C.Name;
    EXPECT_EQ(Field, C.FieldAfter) << C.Name;
    EXPECT_EQ(TStoredPropertyVx::Get(Field, Stored, Def), C.Read) << C.Name;
  }
}

// ---------------------------------------------------------------------------
// The ParentFont rule

class ParentFontRule : public ::testing::Test {
 protected:
  void SetUp() override {
    Parent.SetName("Tahoma");
    Parent.SetSize(9);
  }
  TFont Parent;
  bool Keep = false;
  int Changes = 0;
  TParentFontVx Rule{[this] { return &Parent; }, [this] { return Keep; }, [this](TObject*) { ++Changes; }};
};

TEST_F(ParentFontRule, FollowsTheParentUntilTheOwnFontChanges) {
  EXPECT_EQ(Rule.Font()->Name(), "Tahoma");
  EXPECT_TRUE(Rule.ParentFont());
  EXPECT_FALSE(Rule.IsFontStored());
  Parent.SetSize(12);
  Rule.RefreshDefaultFont();
  EXPECT_EQ(Rule.Font()->Size(), 12);
  EXPECT_EQ(Changes, 0) << "a refresh is no change of the own font";
  Rule.Font()->SetSize(14);
  EXPECT_FALSE(Rule.ParentFont());
  EXPECT_TRUE(Rule.IsFontStored());
  EXPECT_EQ(Changes, 1);
  Parent.SetSize(8);
  Rule.RefreshDefaultFont();
  EXPECT_EQ(Rule.Font()->Size(), 14) << "an own font no longer follows";
}

TEST_F(ParentFontRule, ChangesWhileKeptLeaveParentFont) {
  Keep = true;
  Rule.Font()->SetSize(20);
  EXPECT_TRUE(Rule.ParentFont());
  EXPECT_EQ(Changes, 1) << "the owner still hears of the change";
}

TEST_F(ParentFontRule, SettingParentFontTakesTheParentAgain) {
  Rule.Font()->SetName("Courier New");
  ASSERT_FALSE(Rule.ParentFont());
  EXPECT_TRUE(Rule.SetParentFont(true));
  EXPECT_EQ(Rule.Font()->Name(), "Tahoma");
  EXPECT_TRUE(Rule.ParentFont());
  EXPECT_FALSE(Rule.SetParentFont(true));
}

}  // namespace
}  // namespace vx::test
