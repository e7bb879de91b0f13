// The grid's LIKE matching gives the results of SQL's LIKE: "_" is exactly
// one character, also beside "%". Checked against SQLite's own LIKE (ASCII
// texts, case folded as both fold ASCII letters), and the in-memory table's
// filter matching against the same table of patterns.

#include <gtest/gtest.h>

#include "AccessTestSupport.h"
#include "dbgrid/DBUtilsVx.h"
#include "memtable/MemTableViewsVx.h"
#include "platform/rtl/StrUtils.h"

namespace vx::test {
namespace {

struct TLikeCase {
  const char* Value;
  const char* Pattern;
};

// Patterns where "_" meets "%", runs of wildcards, empty texts and the
// wildcards themselves as characters of the value.
const TLikeCase LikeCases[] = {
    {"ab", "a_%b"},     {"a", "%__"},        {"xyz", "%_%_%_%_"}, {"xyz", "%_%_%_"},  {"axb", "a_%b"},
    {"aXYb", "a_%b"},   {"ab", "a%_b"},      {"acb", "a%_b"},     {"a", "_%"},        {"", "_%"},
    {"", "%_"},         {"", "%"},           {"", ""},            {"a", ""},          {"", "a"},
    {"abc", "%"},       {"abc", "%%"},       {"abc", "a%%c"},     {"abc", "___"},     {"abc", "__"},
    {"abc", "____"},    {"abc", "_b_"},      {"abc", "%b%"},      {"abc", "%d%"},     {"abcabc", "%abc"},
    {"abcab", "%abc"},  {"aaab", "%aab"},    {"abab", "a%b%b"},   {"ab", "a%b%b"},    {"a%b", "a%b"},
    {"a_b", "a_b"},     {"a_b", "a\\_b"},    {"ABC", "abc"},      {"abc", "A%C"},     {"mississippi", "%iss%ppi"},
    {"mississippi", "m%ss%_p%"}, {"x", "%x%_"}, {"xy", "%x%_"},   {"yx", "_%x"},      {"x", "_%x"},
};

String SqlText(const String& S) { return "'" + StringReplace(S, "'", "''", {rfReplaceAll}) + "'"; }

bool SqliteLike(TEngineConnection* C, const String& Value, const String& Pattern) {
  return Scalar(C, "SELECT " + SqlText(Value) + " LIKE " + SqlText(Pattern)).AsInteger() != 0;
}

TEST(LikeMatching, TheOneCharacterWildcardKeepsItsCharacterBesideAnyRun) {
  EXPECT_FALSE(StringIsMatchLikePattern("ab", "a_%b", true));
  EXPECT_FALSE(StringIsMatchLikePattern("a", "%__", true));
  EXPECT_FALSE(StringIsMatchLikePattern("xyz", "%_%_%_%_", true));
  EXPECT_TRUE(StringIsMatchLikePattern("xyz", "%_%_%_", true));
  EXPECT_TRUE(StringIsMatchLikePattern("axb", "a_%b", true));
}

TEST(LikeMatching, GivesSqlitesResultsCaseFoldedOrNot) {
  std::unique_ptr<TEngineConnection> C = TestConnection("SQLITE");
  for (const bool CaseInsensitive : {true, false}) {
    Exec(C.get(), CaseInsensitive ? "PRAGMA case_sensitive_like = OFF" : "PRAGMA case_sensitive_like = ON");
    for (const TLikeCase& K : LikeCases) {
      SCOPED_TRACE(String("'") + K.Value + "' LIKE '" + K.Pattern + "'" + (CaseInsensitive ? " ignoring case" : ""));
      const bool Want = SqliteLike(C.get(), K.Value, K.Pattern);
      EXPECT_EQ(StringIsMatchLikePattern(K.Value, K.Pattern, CaseInsensitive), Want) << "the grid's matching";
      EXPECT_EQ(IsLike(K.Value, K.Pattern, CaseInsensitive), Want) << "the in-memory table's matching";
    }
  }
}

}  // namespace
}  // namespace vx::test
