// Settings keepers and their JSON form.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "foundation/SettingsKeepersVx.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/tests/TestHelpers.h"

namespace vx {
namespace {

// Counts the keepers alive, so that freeing can be checked.
class TCountedKeeper : public TSettingsKeeperVx {
 public:
  TCountedKeeper() { ++Alive; }
  // Overrides the base destructor, so the count also drops when a parent keeper frees this object
  // through a base pointer.
  ~TCountedKeeper() override { --Alive; }
  // Shared by all tests; the checks for 0 depend on earlier tests having freed their keepers.
  static inline Integer Alive = 0;
};

TEST(SettingsKeeperTest, ValuesAndTheirTypedReads) {
  TSettingsKeeperVx K;
  K.Add("S", "text");
  K.Add("I", -42);
  K.Add("NumText", "17");
  // The keeper takes ownership of a nested keeper.
  K.Add("Sub", new TSettingsKeeperVx);
  struct TCase {
    const char* Key;
    bool IsInt;
    Integer Int;
    bool IsStr;
    const char* Str;
    bool IsSub;
  };
  // A text that spells a number can be read both ways, but an integer cannot be read as a string.
  // Keys are case-sensitive, so "s" is missing although "S" exists.
  const TCase Cases[] = {
      {"S", false, 0, true, "text", false},    {"I", true, -42, false, "", false},
      {"NumText", true, 17, true, "17", false}, {"Sub", false, 0, false, "", true},
      {"Missing", false, 0, false, "", false},  {"s", false, 0, false, "", false},
  };
  for (const TCase& C : Cases) {
    Integer I = 0;
    // Starts with a leftover value to show that a failed read empties the string. For integers the
    // result after a failure is left open, so it is compared only on success.
    String S = "stale";
    TSettingsKeeperVx* Sub = nullptr;
    EXPECT_EQ(K.TryGetIntegerValue(C.Key, I), C.IsInt) << C.Key;
    if (C.IsInt) {
      EXPECT_EQ(I, C.Int) << C.Key;
    }
    EXPECT_EQ(K.TryGetStringValue(C.Key, S), C.IsStr) << C.Key;
    EXPECT_EQ(S, C.Str) << C.Key;
    EXPECT_EQ(K.TryGetSubsettingsValue(C.Key, Sub), C.IsSub) << C.Key;
  }
  TObject* V = nullptr;
  EXPECT_TRUE(K.TryGetValue("I", V));
  // The stored value is still owned by the keeper; the cast holds because an integer was added
  // under "I".
  EXPECT_EQ(static_cast<TIntegerObject*>(V)->ToString(), "-42");
}

TEST(SettingsKeeperTest, ASecondAddOfAKeyRaises) {
  TSettingsKeeperVx K;
  K.Add("K", 1);
  ExpectRaises<EListError>([&] { K.Add("K", "x"); }, SGenericDuplicateItem);
  // Ownership passes with the call even when the key is refused, so the caller must not free the
  // object after the exception.
  ExpectRaises<EListError>([&] { K.Add("K", new TCountedKeeper); }, "Duplicates not allowed");
  EXPECT_EQ(TCountedKeeper::Alive, 0);  // the refused keeper is freed
  Integer I = 0;
  EXPECT_TRUE(K.TryGetIntegerValue("K", I));
  // The failed calls leave the first value in place.
  EXPECT_EQ(I, 1);
}

TEST(SettingsKeeperTest, FreeingAKeeperFreesItsNestedKeepers) {
  {
    TSettingsKeeperVx K;
    auto* Sub = new TCountedKeeper;
    // Two levels deep, so the count of 0 below also needs Sub to free its own child.
    Sub->Add("Deeper", new TCountedKeeper);
    K.Add("Sub", Sub);
    EXPECT_EQ(TCountedKeeper::Alive, 2);
  }
  EXPECT_EQ(TCountedKeeper::Alive, 0);
}

// JSON output does not keep the difference between integers and strings: 5 is written as "5". A
// keeper without values gives an empty object.
TEST(SettingsKeeperJsonTest, EveryLeafIsWrittenAsAString) {
  TSettingsKeeperVx K;
  K.Add("N", 5);
  EXPECT_EQ(SettingsKeeperToJSONString(&K), R"({"N":"5"})");
  TSettingsKeeperVx Empty;
  EXPECT_EQ(TJSONSettingsWriterVx().GetAsJSON(&Empty), "{}");
}

TEST(SettingsKeeperJsonTest, NestedKeepersAreNestedObjects) {
  TSettingsKeeperVx K;
  K.Add("K", "a");
  auto* C = new TSettingsKeeperVx;
  C->Add("ColIndex", 3);
  K.Add("C", C);
  const String J = SettingsKeeperToJSONString(&K);
  // Member order carries no meaning: read it back and compare.
  TSettingsKeeperVx R;
  JSONStringToSettingsKeeper(&R, J);
  String S;
  EXPECT_TRUE(R.TryGetStringValue("K", S));
  EXPECT_EQ(S, "a");
  TSettingsKeeperVx* Sub = nullptr;
  // Stops the test if the nested keeper is missing, since the next line goes through the pointer.
  ASSERT_TRUE(R.TryGetSubsettingsValue("C", Sub));
  EXPECT_TRUE(Sub->TryGetStringValue("ColIndex", S));
  EXPECT_EQ(S, "3");
  EXPECT_TRUE(J == R"({"C":{"ColIndex":"3"},"K":"a"})" || J == R"({"K":"a","C":{"ColIndex":"3"}})") << J;
}

TEST(SettingsKeeperJsonTest, AnIntegerComesBackAsItsText) {
  TSettingsKeeperVx K;
  K.Add("N", 5);
  TSettingsKeeperVx R;
  JSONStringToSettingsKeeper(&R, SettingsKeeperToJSONString(&K));
  Integer I = 0;
  String S;
  // The value is now a string, and still reads as an integer because its text is one.
  EXPECT_TRUE(R.TryGetIntegerValue("N", I));
  EXPECT_EQ(I, 5);
  EXPECT_TRUE(R.TryGetStringValue("N", S));
  EXPECT_EQ(S, "5");
}

TEST(SettingsKeeperJsonTest, NumbersAreReadAsTheirText) {
  TSettingsKeeperVx K;
  // The 1.50 must keep its last zero, so the digits are taken from the text and not passed through
  // a floating-point value.
  TJSONSettingsReaderVx().FillByJSON(&K, R"({"A":12,"B":-3,"C":1.50,"D":"x"})");
  String S;
  for (auto [Key, Text] : {std::pair{"A", "12"}, std::pair{"B", "-3"}, std::pair{"C", "1.50"}, std::pair{"D", "x"}}) {
    EXPECT_TRUE(K.TryGetStringValue(Key, S)) << Key;
    EXPECT_EQ(S, Text) << Key;
  }
}

TEST(SettingsKeeperJsonTest, ReadingAddsToWhatIsThere) {
  TSettingsKeeperVx K;
  K.Add("Old", 1);
  JSONStringToSettingsKeeper(&K, R"({"New":"2"})");
  EXPECT_EQ(K.Count(), 2);
  // Members are added one by one in the order of the text, and a failure does not undo the earlier
  // ones: Z stays, while New keeps its old value "2".
  ExpectRaises<EListError>([&] { JSONStringToSettingsKeeper(&K, R"({"Z":"9","New":"3"})"); },
                           "Duplicates not allowed");
  String S;
  EXPECT_TRUE(K.TryGetStringValue("Z", S));  // read before the duplicate
  EXPECT_TRUE(K.TryGetStringValue("New", S));
  EXPECT_EQ(S, "2");
}

TEST(SettingsKeeperJsonTest, ARepeatedMemberNameRaises) {
  TSettingsKeeperVx K;
  // The repeated name is inside the nested object. "A" has been added by then, but the half-read
  // "B" does not stay in the keeper, which leaves a count of 1.
  ExpectRaises<EListError>([&] { JSONStringToSettingsKeeper(&K, R"({"A":"1","B":{"X":"1","X":"2"}})"); },
                           "Duplicates not allowed");
  EXPECT_EQ(K.Count(), 1);
  EXPECT_EQ(TCountedKeeper::Alive, 0);
}

TEST(SettingsKeeperJsonTest, WrongValuesAndTexts) {
  struct TCase {
    const char* Json;
    bool Raises;
    Integer Count;
  };
  // Booleans, null and arrays raise as members, after "A" has been added, hence the count of 1. A
  // root that is no object raises with nothing added. Text that is not valid JSON is ignored
  // without an exception, and the broken object in the eighth case adds nothing although its first
  // member is complete, so parsing ends before filling starts.
  const TCase Cases[] = {
      {R"({"A":"1","B":true})", true, 1},
      {R"({"A":"1","B":false})", true, 1},
      {R"({"A":"1","B":null})", true, 1},
      {R"({"A":"1","B":["x"]})", true, 1},
      {R"(["x"])", true, 0},
      {R"("text")", true, 0},
      {"12", true, 0},
      {R"({"A":"1",)", false, 0},
      {"not json", false, 0},
      {"", false, 0},
  };
  for (const TCase& C : Cases) {
    TSettingsKeeperVx K;
    if (C.Raises)
      ExpectRaises<EInvalidCast>([&] { JSONStringToSettingsKeeper(&K, C.Json); }, SInvalidCast);
    else
      EXPECT_NO_THROW(JSONStringToSettingsKeeper(&K, C.Json)) << C.Json;
    EXPECT_EQ(K.Count(), C.Count) << C.Json;
  }
}

TEST(SettingsKeeperJsonTest, NestingIsLimited) {
  // Wraps "x" in the given number of objects: two levels give {"a":{"a":"x"}}.
  auto Nested = [](Integer Levels) {
    String S;
    for (Integer I = 0; I < Levels; ++I) S += R"({"a":)";
    S += R"("x")";
    for (Integer I = 0; I < Levels; ++I) S += "}";
    return S;
  };
  TSettingsKeeperVx K;
  // Exactly 1000 levels are still accepted.
  JSONStringToSettingsKeeper(&K, Nested(1000));
  EXPECT_EQ(K.Count(), 1);
  TSettingsKeeperVx Deep;
  ExpectRaises<EConvertError>([&] { JSONStringToSettingsKeeper(&Deep, Nested(200000)); },
                              "Settings are nested deeper than 1000 levels");
  // The refused text leaves no partly built keeper behind.
  EXPECT_EQ(Deep.Count(), 0);
}

TEST(SettingsKeeperJsonTest, TextIsKeptExactly) {
  TSettingsKeeperVx K;
  // Quotes, line breaks and tabs need escaping in JSON, and the last letters are outside ASCII;
  // all must come back unchanged.
  K.Add("Quote", "say \"hi\"\n\tüñ");
  TSettingsKeeperVx R;
  JSONStringToSettingsKeeper(&R, SettingsKeeperToJSONString(&K));
  String S;
  EXPECT_TRUE(R.TryGetStringValue("Quote", S));
  EXPECT_EQ(S, "say \"hi\"\n\tüñ");
}

TEST(ByIndexComparerTest, OrdersColumnKeepersByColIndex) {
  TSettingsKeeperVx Columns;
  // A null pointer stands for a column without a "ColIndex".
  auto Col = [](Integer* Index) {
    auto* K = new TSettingsKeeperVx;
    if (Index) K->Add("ColIndex", *Index);
    return K;
  };
  Integer Two = 2, One = 1;
  Columns.Add("Second", Col(&Two));
  Columns.Add("NoIndex", Col(nullptr));
  Columns.Add("First", Col(&One));
  // The pairs hold pointers to keepers that Columns still owns, so they are valid only while it
  // lives.
  auto Pairs = Columns.ToArray();
  auto* Cmp = SettingsKeeperVxCollectionByIndexComparer();
  // Both ways of asking give the same shared object, which the caller does not free.
  EXPECT_EQ(Cmp, TSettingsKeeperVxCollectionByIndexComparer::Ordinal());
  std::stable_sort(Pairs.begin(), Pairs.end(), [&](const auto& L, const auto& R) { return Cmp->Compare(L, R) < 0; });
  ASSERT_EQ(Pairs.size(), 3u);
  // A keeper without an index counts as 0 and so comes before 1 and 2.
  EXPECT_EQ(Pairs[0].first, "NoIndex");
  EXPECT_EQ(Pairs[1].first, "First");
  EXPECT_EQ(Pairs[2].first, "Second");
  EXPECT_TRUE(Cmp->Equals(Pairs[0], Pairs[0]));
  EXPECT_EQ(Cmp->GetHashCode(Pairs[1]), 0);
  // A string "ColIndex" counts when it is an integer's text.
  TSettingsKeeperVx Text;
  Text.Add("ColIndex", "7");
  // The text "7" is read as 7 and the missing index as 0, which gives 7.
  EXPECT_EQ(Cmp->Compare({"a", &Text}, Pairs[0]), 7);
}

TEST(ByIndexComparerTest, ExtremeIndexesKeepTheirOrder) {
  struct TCase {
    Integer Left, Right, Sign;
  };
  const Integer Min = std::numeric_limits<Integer>::min(), Max = std::numeric_limits<Integer>::max();
  // A plain subtraction would overflow in the cases with Min and Max: -2 minus 2147483647 is one
  // below the smallest 32-bit value and would wrap to a positive number.
  for (const TCase& C : {TCase{3, 1, 1}, TCase{1, 3, -1}, TCase{4, 4, 0}, TCase{Min, 1, -1}, TCase{1, Min, 1},
                         TCase{Max, -1, 1}, TCase{-2, Max, -1}, TCase{Min, Max, -1}, TCase{Max, Min, 1}}) {
    TSettingsKeeperVx L, R;
    L.Add("ColIndex", C.Left);
    R.Add("ColIndex", C.Right);
    const Integer Result = SettingsKeeperVxCollectionByIndexComparer()->Compare({"l", &L}, {"r", &R});
    // Reduces the result to -1, 0 or 1, as only its sign is fixed here and not its size.
    EXPECT_EQ((Result > 0) - (Result < 0), C.Sign) << C.Left << " " << C.Right;
  }
}

TEST(ByIndexComparerTest, ValuesThatAreNoKeepersRaise) {
  // A value object of another class; the pair only points to it, so it can live on the stack.
  TStringObject S("x");
  TSettingsKeeperVx K;
  ExpectRaises<EInvalidCast>(
      [&] { SettingsKeeperVxCollectionByIndexComparer()->Compare({"s", &S}, {"k", &K}); }, SInvalidCast);
}

}  // namespace
}  // namespace vx
