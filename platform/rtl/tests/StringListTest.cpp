/*
 * Exercises TStringList and the TStrings operations behind it: delimited text, sorting, name and
 * value pairs, line splitting, change events, errors, object ownership and streams. Tables of
 * cases feed gtest's parameterised suites, where a case holds either data or a function to run on
 * a prepared list. Lines and SetLines move whole lists out and in for comparison. TPlainStrings
 * runs the base class's code on minimal storage, TEventCounter records notifications, and TTracked
 * counts objects in static members. Those statics outlive a test, so tests that create tracked
 * objects call TTracked::Reset first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

namespace vx {
namespace {

using TLines = std::vector<String>;

TLines Lines(const TStrings& S) { return S.ToStringArray(); }

// Replaces the entries but leaves the settings alone, so a delimiter or line break set before the
// call still applies afterwards.
void SetLines(TStrings& S, const TLines& L) {
  S.Clear();
  S.AddStrings(L);
}

// A TStrings that supplies only the storage, so that the base class's own
// implementations of the derived operations are what runs.
class TPlainStrings : public TStrings {
 public:
  void Clear() override { FItems.clear(); }
  void Delete(Integer Index) override {
    Check(Index, Count());
    FItems.erase(FItems.begin() + Index);
  }
  void Insert(Integer Index, const String& S) override {
    // An index equal to Count() is valid here and appends, so the limit is one higher than for
    // reading or deleting.
    Check(Index, Count() + 1);
    FItems.insert(FItems.begin() + Index, {S, nullptr});
  }

 protected:
  String Get(Integer Index) const override {
    Check(Index, Count());
    return FItems[Index].first;
  }
  Integer GetCount() const override { return static_cast<Integer>(FItems.size()); }
  TObject* GetObject(Integer Index) const override {
    Check(Index, Count());
    return FItems[Index].second;
  }
  // Stores the pointer only. This storage does not delete objects, neither the replaced one nor
  // those of removed entries.
  void PutObject(Integer Index, TObject* AObject) override {
    Check(Index, Count());
    FItems[Index].second = AObject;
  }

 private:
  // Limit is exclusive. Error leaves by an exception, so the vector access that follows a call to
  // Check is reached only with a valid index.
  static void Check(Integer Index, Integer Limit) {
    if (Index < 0 || Index >= Limit) Error("List index out of bounds (%d)", Index);
  }
  std::vector<std::pair<String, TObject*>> FItems;
};

// Counts instances, for the lists that own their objects.
class TTracked : public TObject {
 public:
  // Constructions minus destructions since the last Reset.
  static inline int Live = 0;
  // Ids in the order of destruction, so a test can check which objects went and also in what
  // order.
  static inline std::vector<int> Freed;
  // The list that a dying object searches for itself, or null for no search. It must be cleared
  // before that list is destroyed.
  static inline const TStrings* Watched = nullptr;
  static inline bool SawItselfListed = false;
  explicit TTracked(int AId) : FId(AId) { ++Live; }
  ~TTracked() override {
    --Live;
    Freed.push_back(FId);
    // Finding itself here means that the list freed the object while an entry still pointed to it.
    // The search runs in the middle of the list's own operation, so the list must already be in a
    // consistent state when it deletes objects.
    if (Watched && Watched->IndexOfObject(this) >= 0) SawItselfListed = true;
  }
  // Sets the count to 0 whatever still exists, so call it while no instance is alive; otherwise a
  // later destruction would take Live below zero.
  static void Reset(const TStrings* List = nullptr) {
    Live = 0;
    Freed.clear();
    Watched = List;
    SawItselfListed = false;
  }

 private:
  int FId;
};

// Counts the change events of a list.
struct TEventCounter {
  int Changing = 0;
  int Change = 0;
  std::vector<Integer> CountAtChanging;
  std::vector<Integer> CountAtChange;
  // The handlers keep a pointer to this counter, so the list must not raise events once the
  // counter is gone. Attaching also replaces handlers set earlier, since the list holds one of
  // each kind.
  void Attach(TStringList& L) {
    L.SetOnChanging([this](TObject* Sender) {
      ++Changing;
      // The count at the moment of the event tells whether the change has been made yet: for an
      // Add to an empty list it is 0 here and 1 in OnChange.
      CountAtChanging.push_back(static_cast<TStringList*>(Sender)->Count());
    });
    L.SetOnChange([this](TObject* Sender) {
      ++Change;
      CountAtChange.push_back(static_cast<TStringList*>(Sender)->Count());
    });
  }
};

// ---------------------------------------------------------------------------
// CommaText and DelimitedText

struct TRoundTrip {
  TLines Items;
  String Text;
};

class CommaTextTest : public ::testing::TestWithParam<TRoundTrip> {};

TEST_P(CommaTextTest, WritesAndReadsBack) {
  const TRoundTrip& C = GetParam();
  TStringList L;
  SetLines(L, C.Items);
  EXPECT_EQ(L.CommaText(), C.Text);
  TStringList R;
  // An entry that must disappear, since setting the text replaces the content and does not append
  // to it.
  R.Add("old");
  R.SetCommaText(C.Text);
  EXPECT_EQ(Lines(R), C.Items);
}

// A single empty entry is written as a pair of quotes, because empty text reads back as no
// entries. Two empty entries need no quotes, as the comma between them already implies both.
// Blanks, control characters, commas and double quotes cause quoting, and a quote inside is
// doubled; a single quote is ordinary text.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommaTextTest,
    ::testing::Values(TRoundTrip{{}, ""}, TRoundTrip{{"a"}, "a"}, TRoundTrip{{"a", "b", "c"}, "a,b,c"},
                      TRoundTrip{{"a b"}, "\"a b\""}, TRoundTrip{{"a,b", "c"}, "\"a,b\",c"},
                      TRoundTrip{{"say \"hi\""}, "\"say \"\"hi\"\"\""}, TRoundTrip{{"a\"b"}, "\"a\"\"b\""},
                      TRoundTrip{{""}, "\"\""}, TRoundTrip{{"", ""}, ","}, TRoundTrip{{"a", "", "b"}, "a,,b"},
                      TRoundTrip{{"a", ""}, "a,"}, TRoundTrip{{"", "a"}, ",a"},
                      TRoundTrip{{"tab\there", "x\ny"}, "\"tab\there\",\"x\ny\""},
                      TRoundTrip{{" lead", "trail "}, "\" lead\",\"trail \""},
                      TRoundTrip{{"\xC3\xBCn\xC3\xAF", "\xE2\x82\xAC 5"}, "\xC3\xBCn\xC3\xAF,\"\xE2\x82\xAC 5\""},
                      TRoundTrip{{"'single'"}, "'single'"}));

struct TParseCase {
  String Text;
  TLines Items;
};

// Checks reading only, because the texts need not be what the list would write: "a b" reads as two
// entries, which would be written back as "a,b".
class CommaTextParseTest : public ::testing::TestWithParam<TParseCase> {};

TEST_P(CommaTextParseTest, Splits) {
  TStringList L;
  L.SetCommaText(GetParam().Text);
  EXPECT_EQ(Lines(L), GetParam().Items) << GetParam().Text;
}

// A closing quote ends the entry even without a comma, so a quoted ab followed by cd gives two
// entries. A missing closing quote is tolerated, and the text runs to the end. A trailing comma
// adds an empty entry, as in "a,,", but a comma followed only by a blank does not: "a, " gives
// just "a".
INSTANTIATE_TEST_SUITE_P(
    Cases, CommaTextParseTest,
    ::testing::Values(TParseCase{"a b", {"a", "b"}}, TParseCase{"  a ,  b  ", {"a", "b"}},
                      TParseCase{"\"a b\" , c", {"a b", "c"}}, TParseCase{"\"ab\"cd,e", {"ab", "cd", "e"}},
                      TParseCase{"\"unterminated", {"unterminated"}}, TParseCase{"\"x\"\"", {"x\""}},
                      TParseCase{"a, ,b", {"a", "", "b"}}, TParseCase{"a,,", {"a", "", ""}},
                      TParseCase{"a, ", {"a"}}, TParseCase{"   ", {}}, TParseCase{"a\"b", {"a\"b"}},
                      TParseCase{"\t\na\r\n", {"a"}}, TParseCase{"\"\",\"\"", {"", ""}}));

struct TDelimitedCase {
  Char Delimiter;
  Char Quote;
  // When set, blanks are ordinary characters; when not set, they separate entries when reading and
  // cause quoting when writing.
  bool Strict;
  TLines Items;
  String Text;
};

class DelimitedTextTest : public ::testing::TestWithParam<TDelimitedCase> {};

TEST_P(DelimitedTextTest, WritesAndReadsBack) {
  const TDelimitedCase& C = GetParam();
  TStringList L;
  L.SetDelimiter(C.Delimiter);
  L.SetQuoteChar(C.Quote);
  L.SetStrictDelimiter(C.Strict);
  SetLines(L, C.Items);
  EXPECT_EQ(L.DelimitedText(), C.Text);
  L.SetDelimitedText(C.Text);
  EXPECT_EQ(Lines(L), C.Items);
}

// In strict mode only the delimiter and the quote character force quoting, so "a b" stays bare
// while "c;d" is quoted. Delimiter and quote may take several bytes in UTF-8, such as § and «.
// With a tab as delimiter in non-strict mode, the tab must still separate although it is a blank
// too.
INSTANTIATE_TEST_SUITE_P(
    Cases, DelimitedTextTest,
    ::testing::Values(
        TDelimitedCase{U';', U'"', false, {"a b", "c;d", "e"}, "\"a b\";\"c;d\";e"},
        TDelimitedCase{U';', U'"', true, {"a b", "c;d", "e"}, "a b;\"c;d\";e"},
        TDelimitedCase{U'|', U'\'', false, {"it's", "x y", "\"q\""}, "'it''s'|'x y'|\"q\""},
        TDelimitedCase{U'|', U'\'', true, {" lead", "trail ", ""}, " lead|trail |"},
        TDelimitedCase{U'\t', U'"', true, {"a", "b c"}, "a\tb c"},
        TDelimitedCase{U'\t', U'"', false, {"a", "b", "c d"}, "a\tb\t\"c d\""},
        TDelimitedCase{U'\u00A7', U'"', false, {"a", "b\u00A7c"}, "a\u00A7\"b\u00A7c\""},
        TDelimitedCase{U',', U'\u00AB', true, {"x\u00ABy", "z"}, "\u00ABx\u00AB\u00ABy\u00AB,z"},
        TDelimitedCase{U',', U'"', true, {""}, "\"\""},
        TDelimitedCase{U',', U'"', true, {"ctl\x01", "sp ace"}, "ctl\x01,sp ace"}));

// The parameterised suite is registered as Cases/DelimitedTextTest, so this plain TEST can use the
// same suite name without clashing with the fixture.
TEST(DelimitedTextTest, StrictDelimiterKeepsBlanks) {
  struct {
    bool Strict;
    String Text;
    TLines Items;
  } Cases[] = {
      {true, "a, b", {"a", " b"}},      {false, "a, b", {"a", "b"}},
      {true, " a ,b ", {" a ", "b "}},  {false, " a ,b ", {"a", "b"}},
      {true, "a b", {"a b"}},           {false, "a b", {"a", "b"}},
      {true, "a,,b,", {"a", "", "b", ""}}, {true, "", {}},
  };
  for (const auto& C : Cases) {
    TStringList L;
    L.SetStrictDelimiter(C.Strict);
    L.SetDelimitedText(C.Text);
    EXPECT_EQ(Lines(L), C.Items) << C.Strict << " [" << C.Text << "]";
  }
}

TEST(DelimitedTextTest, CommaTextIgnoresTheListsOwnSettings) {
  TStringList L;
  L.SetDelimiter(U';');
  L.SetQuoteChar(U'\'');
  L.SetStrictDelimiter(true);
  SetLines(L, {"a b", "c;d"});
  // CommaText works with comma, double quote and non-strict rules whatever the list is set to: the
  // blank forces quotes here, while the semicolon means nothing to it. DelimitedText below follows
  // the list's settings and does the reverse.
  EXPECT_EQ(L.CommaText(), "\"a b\",c;d");
  EXPECT_EQ(L.DelimitedText(), "a b;'c;d'");
  L.SetCommaText("x y,'z'");
  // The single quotes stay in the entry, although they are this list's own quote character.
  EXPECT_EQ(Lines(L), (TLines{"x", "y", "'z'"}));
  // The list's own delimiter must be in force again after the comma text was read.
  EXPECT_EQ(L.Delimiter(), U';');
}

// ---------------------------------------------------------------------------
// Sorted lists and duplicates

struct TSortedCase {
  // Becomes part of the test name, so it has to be unique within the suite and use only characters
  // that gtest accepts in names.
  const char* Name;
  TDuplicates Duplicates;
  bool CaseSensitive;
  TLines Expected;
  std::vector<int> Rejected;  // positions in Adds that raised
  std::vector<Integer> Indexes;  // what each Add returned (-1 when it raised)
};

// "b" and "B" are duplicates only when case is ignored, while the second "a" is a duplicate in
// either mode. The adds are also out of order, so the insertion point matters.
const TLines Adds = {"b", "a", "B", "c", "a"};

class SortedListTest : public ::testing::TestWithParam<TSortedCase> {};

TEST_P(SortedListTest, AddsInPlaceByTheDuplicatesRule) {
  const TSortedCase& C = GetParam();
  TStringList L;
  // Ordinal comparison keeps the expected order independent of the locale.
  L.SetUseLocale(false);
  L.SetDuplicates(C.Duplicates);
  L.SetCaseSensitive(C.CaseSensitive);
  L.SetSorted(true);
  std::vector<int> Rejected;
  std::vector<Integer> Indexes;
  for (std::size_t i = 0; i < Adds.size(); ++i) {
    // A copy taken before each Add, to show that a refused one leaves the list untouched.
    TLines Before = Lines(L);
    try {
      Indexes.push_back(L.Add(Adds[i]));
    } catch (const EStringListError& E) {
      EXPECT_STREQ(E.what(), "String list does not allow duplicates");
      EXPECT_EQ(Lines(L), Before);
      Rejected.push_back(static_cast<int>(i));
      // Keeps Indexes in step with Adds, one result for each attempt.
      Indexes.push_back(-1);
    }
  }
  EXPECT_EQ(Lines(L), C.Expected);
  EXPECT_EQ(Rejected, C.Rejected);
  EXPECT_EQ(Indexes, C.Indexes);
}

// With dupIgnore and no case, "b" goes to 0, "a" to 0, "B" is found as "b" at 1, "c" goes to 2 and
// the last "a" is found at 0. With dupAccept an equal entry goes in front of the first match, so
// "B" lands before "b". With case, ordinal order puts capitals first, so "B" gets index 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, SortedListTest,
    ::testing::Values(TSortedCase{"IgnoreNoCase", dupIgnore, false, {"a", "b", "c"}, {}, {0, 0, 1, 2, 0}},
                      TSortedCase{"AcceptNoCase", dupAccept, false, {"a", "a", "B", "b", "c"}, {}, {0, 0, 1, 3, 0}},
                      TSortedCase{"ErrorNoCase", dupError, false, {"a", "b", "c"}, {2, 4}, {0, 0, -1, 2, -1}},
                      TSortedCase{"IgnoreCase", dupIgnore, true, {"B", "a", "b", "c"}, {}, {0, 0, 0, 3, 1}},
                      TSortedCase{"AcceptCase", dupAccept, true, {"B", "a", "a", "b", "c"}, {}, {0, 0, 0, 3, 1}},
                      TSortedCase{"ErrorCase", dupError, true, {"B", "a", "b", "c"}, {4}, {0, 0, 0, 3, -1}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(SortedListTest, DuplicatesDoNotMatterUnsorted) {
  TStringList L;
  L.SetDuplicates(dupError);
  L.Add("x");
  // The duplicates rule applies to sorted lists only. Here the second "x" is appended and gets
  // index 1, even with dupError.
  EXPECT_EQ(L.Add("x"), 1);
  EXPECT_EQ(Lines(L), (TLines{"x", "x"}));
}

TEST(SortedListTest, FindGivesTheFirstMatchOrTheInsertionPoint) {
  TStringList L;
  L.SetDuplicates(dupAccept);
  L.SetSorted(true);
  L.AddStrings(TLines{"d", "b", "f", "b", "b"});
  ASSERT_EQ(Lines(L), (TLines{"b", "b", "b", "d", "f"}));
  struct {
    // When there is no match, Index is where the text would have to be inserted: "c" belongs
    // behind the three entries "b", at 3. When there is a match, it is the first of the equal
    // ones, so "b" gives 0.
    String S;
    bool Found;
    Integer Index;
  } Cases[] = {{"a", false, 0}, {"b", true, 0}, {"B", true, 0}, {"c", false, 3},
               {"d", true, 3},  {"e", false, 4}, {"f", true, 4}, {"g", false, 5}};
  for (const auto& C : Cases) {
    // A value that Find cannot return, so a result left unwritten is noticed.
    Integer Index = -7;
    EXPECT_EQ(L.Find(C.S, Index), C.Found) << C.S;
    EXPECT_EQ(Index, C.Index) << C.S;
    EXPECT_EQ(L.IndexOf(C.S), C.Found ? C.Index : -1) << C.S;
  }
  TStringList Empty;
  Empty.SetSorted(true);
  Integer Index = -7;
  EXPECT_FALSE(Empty.Find("x", Index));
  EXPECT_EQ(Index, 0);
}

TEST(SortedListTest, FindOnAnUnsortedListSearchesEveryEntry) {
  TStringList L;
  L.AddStrings(TLines{"q", "a", "m", "A"});
  Integer Index = -1;
  // The default comparison ignores case, so the "a" at 1 is found before the exact "A" at 3. A
  // text that is missing gives the count, 4, as the place to append.
  EXPECT_TRUE(L.Find("A", Index));
  EXPECT_EQ(Index, 1);
  EXPECT_FALSE(L.Find("z", Index));
  EXPECT_EQ(Index, 4);
}

TEST(SortedListTest, TurningSortedOnSortsAndCaseSensitivitySortsAgain) {
  TStringList L;
  L.SetUseLocale(false);
  L.AddStrings(TLines{"b", "C", "a", "B"});
  L.SetSorted(true);
  EXPECT_EQ(Lines(L), (TLines{"a", "b", "B", "C"}));  // stable among equals
  // Changing the rule must reorder a sorted list at once. In ordinal order with case the capitals
  // come first, and a search that relies on the old order would miss entries.
  L.SetCaseSensitive(true);
  EXPECT_EQ(Lines(L), (TLines{"B", "C", "a", "b"}));
  EXPECT_EQ(L.IndexOf("C"), 1);
  EXPECT_EQ(L.IndexOf("c"), -1);
  // Turning sorting off keeps the present order, and from then on Add appends: "A" gets index 4,
  // although it would sort first.
  L.SetSorted(false);
  L.Add("A");
  EXPECT_EQ(L.Strings(4), "A");
}

TEST(SortedListTest, ChangingTheComparisonSortsAgain) {
  // Built with duplicates accepted, sorted and case-sensitive.
  TStringList L(dupAccept, true, true);
  L.AddStrings(TLines{"b", "a", "C", "B"});
  L.SetUseLocale(false);
  EXPECT_EQ(Lines(L), (TLines{"B", "C", "a", "b"}));
  // Looks up each entry, because a search in a sorted list finds them reliably only if the order
  // matches the comparison now in force.
  for (const String& S : Lines(L)) EXPECT_GE(L.IndexOf(S), 0) << S;
  L.SetCaseSensitive(false);
  // Sorting again keeps equal entries in their previous order: "B" stood before "b" in the
  // case-sensitive list, so it still does.
  EXPECT_EQ(Lines(L), (TLines{"a", "B", "b", "C"}));
}

TEST(SortedListTest, LocaleComparisonIsCaseInsensitiveByDefault) {
  TStringList L;
  L.SetSorted(true);
  L.AddStrings(TLines{"beta", "Alpha", "gamma"});
  EXPECT_EQ(Lines(L), (TLines{"Alpha", "beta", "gamma"}));
  EXPECT_EQ(L.IndexOf("ALPHA"), 0);
  EXPECT_FALSE(L.CaseSensitive());
  EXPECT_EQ(L.Duplicates(), dupIgnore);
}

TEST(SortedListTest, SortAndCustomSort) {
  TStringList L;
  L.AddStrings(TLines{"pear", "Apple", "fig", "apple"});
  // Sorts once without turning Sorted on, which leaves the list open to the custom orders that
  // follow.
  L.Sort();
  EXPECT_EQ(Lines(L), (TLines{"Apple", "apple", "fig", "pear"}));
  // Compares by length in bytes: 3 for "fig", 4 for "pear", 5 for both apples. The apples tie and
  // keep their order.
  L.CustomSort([](TStringList* List, Integer I1, Integer I2) {
    return static_cast<Integer>(List->Strings(I1).size()) - static_cast<Integer>(List->Strings(I2).size());
  });
  EXPECT_EQ(Lines(L), (TLines{"fig", "pear", "Apple", "apple"}));

  // A failing comparison leaves the order as it was.
  int Calls = 0;
  EXPECT_THROW(L.CustomSort([&](TStringList*, Integer, Integer) -> Integer {
    // Fails in the middle of sorting, at the third comparison. The list can only keep its old
    // order if the result is put in place after the sort has finished.
    if (++Calls == 3) throw std::runtime_error("stop");
    return 1;
  }),
               std::runtime_error);
  EXPECT_EQ(Lines(L), (TLines{"fig", "pear", "Apple", "apple"}));

  // A sorted list is not re-sorted by a custom order.
  L.SetSorted(true);
  // This order would reverse the list if it were applied.
  L.CustomSort([](TStringList*, Integer I1, Integer I2) { return I2 - I1; });
  EXPECT_EQ(Lines(L), (TLines{"Apple", "apple", "fig", "pear"}));
}

// ---------------------------------------------------------------------------
// Names and values

TEST(NameValueTest, ReadsNamesAndValues) {
  TStringList L;
  // "c" has no separator, "=4" has an empty name, and "d=x=y" has two separators, of which the
  // first one counts.
  SetLines(L, {"a=1", "B=2", "c", "=4", "d=x=y"});
  // Names and KeyNames differ only for an entry without a separator: for "c" the name is empty,
  // but the key name is the whole text.
  struct {
    String Name, KeyName, Value;
  } Expected[] = {{"a", "a", "1"}, {"B", "B", "2"}, {"", "c", ""}, {"", "", "4"}, {"d", "d", "x=y"}};
  for (Integer i = 0; i < 5; ++i) {
    EXPECT_EQ(L.Names(i), Expected[i].Name) << i;
    EXPECT_EQ(L.KeyNames(i), Expected[i].KeyName) << i;
    EXPECT_EQ(L.ValueFromIndex(i), Expected[i].Value) << i;
  }
  // Index -1 gives an empty text instead of an error, which fits the result of a failed search. An
  // index past the end does raise.
  EXPECT_EQ(L.ValueFromIndex(-1), "");
  // Names are looked up without regard to case. An entry without a separator cannot be found by
  // name: "c" gives -1, and the empty name skips it and finds "=4" at 3.
  struct {
    String Name;
    Integer Index;
    String Value;
  } Lookups[] = {{"a", 0, "1"}, {"A", 0, "1"}, {"b", 1, "2"}, {"c", -1, ""},
                 {"", 3, "4"},  {"d", 4, "x=y"}, {"zz", -1, ""}};
  for (const auto& C : Lookups) {
    EXPECT_EQ(L.IndexOfName(C.Name), C.Index) << C.Name;
    EXPECT_EQ(L.Values(C.Name), C.Value) << C.Name;
  }
}

struct TSetValueCase {
  const char* Name;
  // Takes the base type, so the same function can run on a TStringList and on a TPlainStrings.
  std::function<void(TStrings&)> Op;
  TLines Expected;
};

class SetValueTest : public ::testing::TestWithParam<TSetValueCase> {};

TEST_P(SetValueTest, ChangesTheEntry) {
  TStringList L;
  SetLines(L, {"a=1", "B=2", "c"});
  GetParam().Op(L);
  EXPECT_EQ(Lines(L), GetParam().Expected);
  // The base class's implementation agrees.
  TPlainStrings P;
  SetLines(P, {"a=1", "B=2", "c"});
  GetParam().Op(P);
  EXPECT_EQ(Lines(P), GetParam().Expected);
}

// Setting an empty value deletes the pair, or does nothing if the name is missing, whereas AddPair
// with an empty value keeps "m=". Replacing takes over the caller's spelling of the name, so "B=2"
// becomes "b=7". Index -1 appends an entry with an empty name. AddPair returns the list, which
// allows the chained call.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetValueTest,
    ::testing::Values(
        TSetValueCase{"Replace", [](TStrings& L) { L.SetValues("a", "9"); }, {"a=9", "B=2", "c"}},
        TSetValueCase{"ReplaceOtherCase", [](TStrings& L) { L.SetValues("b", "7"); }, {"a=1", "b=7", "c"}},
        TSetValueCase{"AddNew", [](TStrings& L) { L.SetValues("new", "v"); }, {"a=1", "B=2", "c", "new=v"}},
        TSetValueCase{"EmptyDeletes", [](TStrings& L) { L.SetValues("B", ""); }, {"a=1", "c"}},
        TSetValueCase{"EmptyMissing", [](TStrings& L) { L.SetValues("zz", ""); }, {"a=1", "B=2", "c"}},
        TSetValueCase{"FromIndex", [](TStrings& L) { L.SetValueFromIndex(1, "x"); }, {"a=1", "B=x", "c"}},
        TSetValueCase{"FromIndexNoSeparator", [](TStrings& L) { L.SetValueFromIndex(2, "v"); }, {"a=1", "B=2", "c=v"}},
        TSetValueCase{"FromIndexEmptyDeletes", [](TStrings& L) { L.SetValueFromIndex(0, ""); }, {"B=2", "c"}},
        TSetValueCase{"FromNegativeIndex", [](TStrings& L) { L.SetValueFromIndex(-1, "v"); }, {"a=1", "B=2", "c", "=v"}},
        TSetValueCase{"AddPair",
                      [](TStrings& L) { L.AddPair("k", "v")->AddPair("m", ""); },
                      {"a=1", "B=2", "c", "k=v", "m="}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(NameValueTest, OtherSeparators) {
  // The arrow takes three bytes in UTF-8, so the value must start behind the whole character and
  // not one byte after its beginning.
  struct {
    Char Separator;
    String Entry, Name, Value;
  } Cases[] = {{U':', "key:val:ue", "key", "val:ue"},
               {U'\u2192', "from\u2192to", "from", "to"},
               {U'=', "no separator", "", ""}};
  for (const auto& C : Cases) {
    TStringList L;
    L.SetNameValueSeparator(C.Separator);
    L.Add(C.Entry);
    EXPECT_EQ(L.Names(0), C.Name);
    EXPECT_EQ(L.ValueFromIndex(0), C.Value);
    // Without a separator there is no name to look up or to set a value by.
    if (!C.Name.empty()) {
      EXPECT_EQ(L.Values(C.Name), C.Value);
      L.SetValues(C.Name, "new");
      EXPECT_EQ(L.Strings(0), C.Name + CharToStr(C.Separator) + "new");
    }
  }
}

TEST(NameValueTest, SortedListAddsNewPairsInPlaceAndRefusesToReplace) {
  TStringList L;
  L.SetSorted(true);
  L.AddStrings(TLines{"b=2", "d=4"});
  // The name is new, so this is an add, and the sorted list puts it in its place between the other
  // two.
  L.SetValues("c", "3");
  EXPECT_EQ(Lines(L), (TLines{"b=2", "c=3", "d=4"}));
  try {
    // Replacing an entry's text in place could break the order, so it is refused. Deleting the
    // pair through an empty value, further down, cannot break it and is allowed.
    L.SetValues("b", "9");
    FAIL();
  } catch (const EStringListError& E) {
    EXPECT_EQ(E.Message(), "Operation not allowed on sorted list");
  }
  EXPECT_EQ(Lines(L), (TLines{"b=2", "c=3", "d=4"}));
  L.SetValues("b", "");
  EXPECT_EQ(Lines(L), (TLines{"c=3", "d=4"}));
}

// ---------------------------------------------------------------------------
// Text

struct TTextCase {
  String Text;
  TLines Lines;
};

class TextSplitTest : public ::testing::TestWithParam<TTextCase> {};

TEST_P(TextSplitTest, SplitsOnEveryKindOfLineBreak) {
  // With any of these three set as the line break, reading accepts all three, even mixed within
  // one text.
  for (const char* LB : {"\n", "\r\n", "\r"}) {
    TStringList L;
    L.SetLineBreak(LB);
    L.Add("previous");
    L.SetText(GetParam().Text);
    EXPECT_EQ(Lines(L), GetParam().Lines) << "LineBreak " << int(LB[0]);
  }
}

// CR LF counts as one break, but LF CR as two, so "a\n\rb" has an empty line in the middle. A
// break at the very end does not start another line: "a\n" is one entry and "\n" is one empty
// entry. A zero character is ordinary content, and its String needs an explicit size to hold it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextSplitTest,
    ::testing::Values(TTextCase{"", {}}, TTextCase{"a", {"a"}}, TTextCase{"a\n", {"a"}},
                      TTextCase{"a\r\nb\r\n", {"a", "b"}}, TTextCase{"a\rb", {"a", "b"}},
                      TTextCase{"a\n\nb", {"a", "", "b"}}, TTextCase{"a\r\n\r\nb", {"a", "", "b"}},
                      TTextCase{"a\n\rb", {"a", "", "b"}}, TTextCase{"a\r\r\nb", {"a", "", "b"}},
                      TTextCase{"\n", {""}}, TTextCase{"\r\n\n", {"", ""}},
                      TTextCase{"one\rtwo\nthree\r\nfour", {"one", "two", "three", "four"}},
                      TTextCase{String("x\0y", 3), {String("x\0y", 3)}}));

// An empty list gives empty text even with a trailing break, while one empty entry gives a single
// break, so the two stay distinguishable. An empty line break just joins the entries.
TEST(TextTest, JoinsWithTheLineBreak) {
  struct {
    String LineBreak;
    bool Trailing;
    TLines Items;
    String Text;
  } Cases[] = {
      {"\n", true, {"a", "b"}, "a\nb\n"},     {"\r\n", true, {"a", "b"}, "a\r\nb\r\n"},
      {"\n", false, {"a", "b"}, "a\nb"},      {"\n", true, {}, ""},
      {"\n", true, {""}, "\n"},               {"||", true, {"a", "", "b"}, "a||||b||"},
      {"", true, {"a", "b"}, "ab"},
  };
  for (const auto& C : Cases) {
    TStringList L;
    L.SetLineBreak(C.LineBreak);
    L.SetTrailingLineBreak(C.Trailing);
    SetLines(L, C.Items);
    EXPECT_EQ(L.Text(), C.Text);
    EXPECT_EQ(L.GetText(), C.Text);
  }
  TStringList L;
  EXPECT_EQ(L.LineBreak(), "\n");
  EXPECT_TRUE(L.TrailingLineBreak());
}

TEST(TextTest, AnotherLineBreakSplitsOnlyThere) {
  TStringList L;
  L.SetLineBreak("||");
  // With a line break of one's own, CR and LF are ordinary characters and so is a single bar. With
  // an empty one the text is not split at all.
  L.SetText("a||b|c\nd||");
  EXPECT_EQ(Lines(L), (TLines{"a", "b|c\nd"}));
  L.SetLineBreak("");
  L.SetText("x\ny");
  EXPECT_EQ(Lines(L), (TLines{"x\ny"}));
}

// ---------------------------------------------------------------------------
// Change notification

struct TChangeCase {
  const char* Name;
  std::function<void(TStringList&)> Op;
  // The number of OnChanging and OnChange events that Op must raise on the list that the test
  // prepared.
  int Changing;
  int Change;
};

class ChangeEventsTest : public ::testing::TestWithParam<TChangeCase> {};

TEST_P(ChangeEventsTest, CountsEvents) {
  TStringList L;
  // Filled before the counter is attached, so the preparation is not counted.
  L.AddStrings(TLines{"x", "y"});
  TEventCounter Counter;
  Counter.Attach(L);
  try {
    // Some operations fail on purpose. The exception is swallowed so that the event counts can
    // still be checked afterwards.
    GetParam().Op(L);
  } catch (const EStringListError&) {
  }
  EXPECT_EQ(Counter.Changing, GetParam().Changing);
  EXPECT_EQ(Counter.Change, GetParam().Change);
  // An update left open would hold back the later events, so the count must be back at 0 after a
  // failure too.
  EXPECT_EQ(L.UpdateCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ChangeEventsTest,
    ::testing::Values(
        TChangeCase{"Add", [](TStringList& L) { L.Add("a"); }, 1, 1},
        TChangeCase{"Delete", [](TStringList& L) { L.Delete(0); }, 1, 1},
        TChangeCase{"Put", [](TStringList& L) { L.SetStrings(0, "z"); }, 1, 1},
        TChangeCase{"PutObject", [](TStringList& L) { L.SetObjects(0, nullptr); }, 1, 1},
        TChangeCase{"Exchange", [](TStringList& L) { L.Exchange(0, 1); }, 1, 1},
        TChangeCase{"Move", [](TStringList& L) { L.Move(0, 1); }, 1, 1},
        TChangeCase{"Clear", [](TStringList& L) { L.Clear(); }, 1, 1},
        TChangeCase{"ClearEmpty",
                    [](TStringList& L) {
                      // Detaches the outer counter, which is why this case expects 0 and 0. The
                      // first Clear empties the list unnoticed, and the new counter then shows
                      // that clearing an empty list raises nothing.
                      L.SetOnChange(nullptr);
                      L.SetOnChanging(nullptr);
                      L.Clear();
                      TEventCounter C;
                      C.Attach(L);
                      L.Clear();
                      EXPECT_EQ(C.Changing + C.Change, 0);
                    },
                    0, 0},
        TChangeCase{"ManyUnderUpdate",
                    [](TStringList& L) {
                      // The outermost BeginUpdate raises OnChanging and the matching EndUpdate
                      // raises OnChange. The three edits between them add no events of their own.
                      L.BeginUpdate();
                      L.Add("a");
                      L.Add("b");
                      L.Delete(0);
                      EXPECT_EQ(L.UpdateCount(), 1);
                      L.EndUpdate();
                    },
                    1, 1},
        TChangeCase{"NestedUpdates",
                    [](TStringList& L) {
                      L.BeginUpdate();
                      L.BeginUpdate();
                      L.Add("a");
                      // Closes only the inner level, so OnChange has to wait for the last
                      // EndUpdate.
                      L.EndUpdate();
                      L.Add("b");
                      L.EndUpdate();
                    },
                    1, 1},
        TChangeCase{"UpdateWithoutChange",
                    [](TStringList& L) {
                      // The pair reports a change even if nothing was edited in between.
                      L.BeginUpdate();
                      L.EndUpdate();
                    },
                    1, 1},
        TChangeCase{"StrayEndUpdate", [](TStringList& L) { L.EndUpdate(); }, 0, 0},
        TChangeCase{"Text", [](TStringList& L) { L.SetText("a\nb\nc"); }, 1, 1},
        TChangeCase{"CommaText", [](TStringList& L) { L.SetCommaText("a,b,c"); }, 1, 1},
        TChangeCase{"AddStrings", [](TStringList& L) { L.AddStrings(TLines{"1", "2", "3"}); }, 1, 1},
        TChangeCase{"Sort", [](TStringList& L) { L.Sort(); }, 1, 1},
        TChangeCase{"BadIndex", [](TStringList& L) { L.Delete(5); }, 0, 0},
        TChangeCase{"IgnoredDuplicate",
                    [](TStringList& L) {
                      // Raises the one pair of events that this case expects. The new counter then
                      // replaces the outer handlers and shows that a duplicate dropped under the
                      // default dupIgnore raises none.
                      L.SetSorted(true);
                      TEventCounter C;
                      C.Attach(L);
                      L.Add("x");
                      EXPECT_EQ(C.Changing + C.Change, 0);
                    },
                    1, 1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ChangeEventsTest, ChangingComesBeforeAndChangeAfter) {
  TStringList L;
  TEventCounter C;
  C.Attach(L);
  L.Add("a");
  L.Add("b");
  L.Delete(0);
  // Counts before and after each step: 0 to 1, 1 to 2, and 2 back to 1 for the delete.
  EXPECT_EQ(C.CountAtChanging, (std::vector<Integer>{0, 1, 2}));
  EXPECT_EQ(C.CountAtChange, (std::vector<Integer>{1, 2, 1}));
}

TEST(ChangeEventsTest, ARefusingOnChangingStopsTheChange) {
  TStringList L;
  L.Add("a");
  L.SetOnChanging([](TObject*) { throw EAbort("no"); });
  EXPECT_THROW(L.Add("b"), EAbort);
  // BeginUpdate raises OnChanging as well. If the handler refuses, the update must not stay
  // counted, since no EndUpdate will follow.
  EXPECT_THROW(L.BeginUpdate(), EAbort);
  EXPECT_EQ(L.UpdateCount(), 0);
  EXPECT_EQ(Lines(L), (TLines{"a"}));
}

// ---------------------------------------------------------------------------
// Errors

struct TErrorCase {
  const char* Name;
  bool Sorted;
  std::function<void(TStringList&)> Op;
  const char* Message;
};

class StringListErrorTest : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(StringListErrorTest, RaisesAndChangesNothing) {
  const TErrorCase& C = GetParam();
  TStringList L;
  L.SetDuplicates(dupError);
  L.AddStrings(TLines{"a", "b", "c"});
  // Sorted after filling; the entries are already in order, so their indexes are the same in both
  // modes.
  L.SetSorted(C.Sorted);
  // Any object will do as a marker. The list does not own its objects, so it can point to itself.
  TObject* Marker = &L;
  L.SetObjects(1, Marker);
  TEventCounter Counter;
  Counter.Attach(L);
  try {
    C.Op(L);
    FAIL() << "no exception";
  } catch (const EStringListError& E) {
    EXPECT_EQ(E.Message(), C.Message);
  }
  // In the batch cases some entries are accepted before the failure: "x,y,X" fails only at its
  // third entry. The old content must then come back in full, with its objects.
  EXPECT_EQ(Lines(L), (TLines{"a", "b", "c"}));
  EXPECT_EQ(L.Objects(1), Marker);
  EXPECT_EQ(L.Objects(0), nullptr);
  EXPECT_EQ(L.UpdateCount(), 0);
}

// Copies the bytes as they are, without a byte order mark.
TBytes Utf8Bytes(const String& S) { return TBytes(S.begin(), S.end()); }

// Insert may use index 3 to append, so 4 is the first one refused. A capacity of 2 is too small
// for the three entries. On the sorted list, operations that choose a position themselves are
// refused outright, while adds fail only on a duplicate.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringListErrorTest,
    ::testing::Values(
        TErrorCase{"Get", false, [](TStringList& L) { L.Strings(3); }, "List index out of bounds (3)"},
        TErrorCase{"GetNegative", false, [](TStringList& L) { L.Strings(-1); }, "List index out of bounds (-1)"},
        TErrorCase{"Object", false, [](TStringList& L) { L.Objects(3); }, "List index out of bounds (3)"},
        TErrorCase{"Put", false, [](TStringList& L) { L.SetStrings(5, "x"); }, "List index out of bounds (5)"},
        TErrorCase{"PutObject", false, [](TStringList& L) { L.SetObjects(-1, nullptr); },
                   "List index out of bounds (-1)"},
        TErrorCase{"Delete", false, [](TStringList& L) { L.Delete(3); }, "List index out of bounds (3)"},
        TErrorCase{"Insert", false, [](TStringList& L) { L.Insert(4, "x"); }, "List index out of bounds (4)"},
        TErrorCase{"InsertObject", false, [](TStringList& L) { L.InsertObject(-1, "x", nullptr); },
                   "List index out of bounds (-1)"},
        TErrorCase{"Exchange", false, [](TStringList& L) { L.Exchange(0, 3); }, "List index out of bounds (3)"},
        TErrorCase{"MoveTarget", false, [](TStringList& L) { L.Move(0, 3); }, "List index out of bounds (3)"},
        TErrorCase{"MoveSource", false, [](TStringList& L) { L.Move(-2, 0); }, "List index out of bounds (-2)"},
        TErrorCase{"Names", false, [](TStringList& L) { L.Names(3); }, "List index out of bounds (3)"},
        TErrorCase{"ValueFromIndex", false, [](TStringList& L) { L.ValueFromIndex(9); },
                   "List index out of bounds (9)"},
        TErrorCase{"SetValueFromIndex", false, [](TStringList& L) { L.SetValueFromIndex(3, "v"); },
                   "List index out of bounds (3)"},
        TErrorCase{"Capacity", false, [](TStringList& L) { L.SetCapacity(2); }, "List capacity out of bounds (2)"},
        TErrorCase{"SortedInsert", true, [](TStringList& L) { L.Insert(0, "x"); },
                   "Operation not allowed on sorted list"},
        TErrorCase{"SortedPut", true, [](TStringList& L) { L.SetStrings(0, "x"); },
                   "Operation not allowed on sorted list"},
        TErrorCase{"SortedExchange", true, [](TStringList& L) { L.Exchange(0, 2); },
                   "Operation not allowed on sorted list"},
        TErrorCase{"SortedMove", true, [](TStringList& L) { L.Move(0, 2); }, "Operation not allowed on sorted list"},
        TErrorCase{"DuplicateAdd", true, [](TStringList& L) { L.Add("B"); }, "String list does not allow duplicates"},
        TErrorCase{"DuplicateCommaText", true, [](TStringList& L) { L.SetCommaText("x,y,X"); },
                   "String list does not allow duplicates"},
        TErrorCase{"DuplicateText", true, [](TStringList& L) { L.SetText("q\nr\nq\n"); },
                   "String list does not allow duplicates"},
        TErrorCase{"DuplicateAddStrings", true, [](TStringList& L) { L.AddStrings(TLines{"d", "e", "a"}); },
                   "String list does not allow duplicates"},
        TErrorCase{"DuplicateAssign", true,
                   [](TStringList& L) {
                     // A source that holds duplicates freely. Since it is not a TStringList, its
                     // entries are added by the rules of the destination, and the second "m"
                     // fails.
                     TPlainStrings P;
                     P.AddStrings(TLines{"m", "n", "m"});
                     P.SetDelimiter(U';');
                     L.Assign(&P);
                   },
                   "String list does not allow duplicates"},
        TErrorCase{"DuplicateLoad", true,
                   [](TStringList& L) {
                     TBytesStream S(Utf8Bytes("k\nl\nk\n"));
                     L.LoadFromStream(&S);
                   },
                   "String list does not allow duplicates"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(StringListErrorTest, FailedAssignKeepsTheSettings) {
  TStringList L;
  L.SetDuplicates(dupError);
  L.SetSorted(true);
  L.Add("a");
  TPlainStrings P;
  P.AddStrings(TLines{"m", "m"});
  P.SetDelimiter(U';');
  P.SetLineBreak("\r\n");
  // Assign takes over settings as well as entries, so a failure while adding has to leave both as
  // they were.
  EXPECT_THROW(L.Assign(&P), EStringListError);
  EXPECT_EQ(L.Delimiter(), U',');
  EXPECT_EQ(L.LineBreak(), "\n");
}

TEST(StringListErrorTest, NilArguments) {
  TStringList L;
  L.Add("a");
  // The cast selects the overload that takes a list, since a bare nullptr does not say which one
  // is meant.
  EXPECT_THROW(L.AddStrings(static_cast<TStrings*>(nullptr)), EArgumentNilException);
  EXPECT_THROW(L.LoadFromStream(nullptr), EArgumentNilException);
  EXPECT_THROW(L.SaveToStream(nullptr), EArgumentNilException);
  // Assign reports nil with an exception type of its own, EConvertError, and not with
  // EArgumentNilException as the calls above do.
  try {
    L.Assign(nullptr);
    FAIL();
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), "Cannot assign a nil to a TStringList");
  }
  EXPECT_EQ(Lines(L), (TLines{"a"}));
}

// ---------------------------------------------------------------------------
// Editing

TEST(StringListTest, EditsAndLooksUp) {
  TStringList L;
  // The list does not own its objects, so pointers to itself and to a local object are fine.
  TObject* O1 = &L;
  TObject A;
  EXPECT_EQ(L.Add("one"), 0);
  EXPECT_EQ(L.AddObject("two", O1), 1);
  L.Append("three");
  L.Insert(0, "zero");
  // Index 4 equals the count, so this appends.
  L.InsertObject(4, "four", &A);
  EXPECT_EQ(Lines(L), (TLines{"zero", "one", "two", "three", "four"}));
  EXPECT_EQ(L.IndexOf("TWO"), 2);
  EXPECT_EQ(L.IndexOf("five"), -1);
  EXPECT_EQ(L.IndexOfObject(&A), 4);
  // A search for null finds the first entry without an object.
  EXPECT_EQ(L.IndexOfObject(nullptr), 0);
  // The second index is the place the entry has after the move: "four" goes from 4 to 1 and the
  // ones between shift up. The object travels with its text.
  L.Move(4, 1);
  EXPECT_EQ(Lines(L), (TLines{"zero", "four", "one", "two", "three"}));
  EXPECT_EQ(L.Objects(1), &A);
  L.Move(0, 4);
  EXPECT_EQ(Lines(L), (TLines{"four", "one", "two", "three", "zero"}));
  L.Exchange(0, 2);
  EXPECT_EQ(Lines(L), (TLines{"two", "one", "four", "three", "zero"}));
  EXPECT_EQ(L.Objects(0), O1);
  EXPECT_EQ(L.Objects(2), &A);
  L.Delete(4);
  L.SetStrings(3, "3");
  EXPECT_EQ(Lines(L), (TLines{"two", "one", "four", "3"}));
  EXPECT_EQ(L.ToObjectArray(), (std::vector<TObject*>{O1, nullptr, &A, nullptr}));

  String Joined;
  for (const String& S : L) Joined += S + ";";
  EXPECT_EQ(Joined, "two;one;four;3;");
  TStringsEnumerator E = L.GetEnumerator();
  TLines Seen;
  while (E.MoveNext()) Seen.push_back(E.Current());
  EXPECT_EQ(Seen, Lines(L));
  // At the end MoveNext keeps returning false.
  EXPECT_FALSE(E.MoveNext());

  L.SetCapacity(100);
  EXPECT_GE(L.Capacity(), 100);
  // A capacity equal to the count is the smallest one accepted.
  L.SetCapacity(4);
  EXPECT_EQ(L.Count(), 4);
}

TEST(StringListTest, BaseClassOperationsOnAnotherStorage) {
  TPlainStrings P;
  P.AddStrings(TLines{"a", "b", "c", "d"});
  TObject O;
  P.SetObjects(0, &O);
  // The base class has to move the entry with the basic operations of the storage, and the object
  // must arrive with it.
  P.Move(0, 2);
  EXPECT_EQ(Lines(P), (TLines{"b", "c", "a", "d"}));
  EXPECT_EQ(P.Objects(2), &O);
  P.Exchange(2, 3);
  EXPECT_EQ(Lines(P), (TLines{"b", "c", "d", "a"}));
  EXPECT_EQ(P.Objects(3), &O);
  // TPlainStrings does not override the setting of a text, so the base class replaces the entry
  // through other members and must carry the object over.
  P.SetStrings(3, "A");
  EXPECT_EQ(P.Objects(3), &O);
  // The target is out of range. This must be noticed before the entry is taken out, or "b" would
  // be lost.
  EXPECT_THROW(P.Move(0, 4), EStringListError);
  EXPECT_EQ(Lines(P), (TLines{"b", "c", "d", "A"}));
  EXPECT_EQ(P.CommaText(), "b,c,d,A");
  P.SetText("x\r\ny");
  EXPECT_EQ(P.Text(), "x\ny\n");
  EXPECT_EQ(P.IndexOf("Y"), 1);
}

TEST(StringListTest, EqualsComparesStringsExactly) {
  TStringList A, B;
  TPlainStrings P;
  SetLines(A, {"x", "Y"});
  SetLines(B, {"x", "Y"});
  SetLines(P, {"x", "Y"});
  EXPECT_TRUE(A.Equals(&B));
  EXPECT_TRUE(A.Equals(&P));
  // Objects do not count in the comparison, only the texts and their number. Case does count,
  // although IndexOf ignores it by default.
  B.SetObjects(0, &A);
  EXPECT_TRUE(A.Equals(&B));
  B.SetStrings(1, "y");
  EXPECT_FALSE(A.Equals(&B));
  B.Delete(1);
  EXPECT_FALSE(A.Equals(&B));
  EXPECT_FALSE(A.Equals(nullptr));
}

TEST(StringListTest, AddStringsOfItself) {
  TStringList L;
  L.AddStrings(TLines{"a", "b"});
  // Source and destination are the same list, which grows while it is read. Only the two original
  // entries may be added, or the loop would not end.
  L.AddStrings(&L);
  EXPECT_EQ(Lines(L), (TLines{"a", "b", "a", "b"}));
  // The array of objects may be shorter than the texts; the entries left over get null.
  L.AddStrings(TLines{"c", "d"}, {&L});
  EXPECT_EQ(L.Objects(4), &L);
  EXPECT_EQ(L.Objects(5), nullptr);
}

// Appending texts with one object: at once into an unsorted list (one
// change notice, itself included), in place into a sorted one, through the
// base class's own path into another storage.
TEST(StringListTest, AppendStringsTakesTextsNotObjects) {
  TStringList Source;
  // The source's entries have objects of their own, which must not reach the destination.
  Source.AddStrings(TLines{"c", "a"}, {&Source, &Source});
  TObject Mark;

  TStringList L;
  L.Add("b");
  Integer Changes = 0;
  L.SetOnChange([&](TObject*) { ++Changes; });
  L.AppendStrings(&Source, &Mark);
  EXPECT_EQ(Lines(L), (TLines{"b", "c", "a"}));
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(L.Objects(0), nullptr);
  EXPECT_EQ(L.Objects(1), &Mark);
  EXPECT_EQ(L.Objects(2), &Mark);
  // The copies get the object passed in, not the one of the original: "c" has Mark at 1 but null
  // at 4.
  L.AppendStrings(&L, nullptr);
  EXPECT_EQ(Lines(L), (TLines{"b", "c", "a", "b", "c", "a"}));
  EXPECT_EQ(L.Objects(4), nullptr);

  TStringList Sorted;
  Sorted.SetSorted(true);
  Sorted.Add("b");
  Sorted.AppendStrings(&Source, nullptr);
  EXPECT_EQ(Lines(Sorted), (TLines{"a", "b", "c"}));

  TPlainStrings Plain;
  Plain.AppendStrings(&Source, &Mark);
  EXPECT_EQ(Lines(Plain), (TLines{"c", "a"}));
  EXPECT_EQ(Plain.Objects(1), &Mark);
  EXPECT_THROW(Plain.AppendStrings(nullptr, nullptr), EArgumentNilException);
}

// ---------------------------------------------------------------------------
// Assign

TEST(AssignTest, CopiesStringsObjectsAndSettings) {
  TStringList Src;
  // The settings are chosen to differ from the defaults, so that one left out by Assign is
  // noticed.
  Src.SetDuplicates(dupAccept);
  Src.SetCaseSensitive(true);
  Src.SetSorted(true);
  Src.SetDelimiter(U';');
  Src.SetQuoteChar(U'\'');
  Src.SetNameValueSeparator(U':');
  Src.SetLineBreak("\r\n");
  Src.SetStrictDelimiter(true);
  Src.SetTrailingLineBreak(false);
  Src.SetDefaultEncoding(TEncoding::Unicode());
  Src.SetOwnsObjects(true);
  TTracked::Reset();
  Src.AddObject("b", new TTracked(1));
  Src.Add("a");
  Src.Add("a");

  TStringList Dest;
  Dest.Add("old");
  TEventCounter C;
  C.Attach(Dest);
  Dest.Assign(&Src);
  // The copied entries and settings together count as a single change.
  EXPECT_EQ(C.Changing, 1);
  EXPECT_EQ(C.Change, 1);
  EXPECT_EQ(Lines(Dest), (TLines{"a", "a", "b"}));
  // The pointer is copied, not the object, so both lists now refer to the same one.
  EXPECT_EQ(Dest.Objects(2), Src.Objects(2));
  EXPECT_TRUE(Dest.Sorted());
  EXPECT_TRUE(Dest.CaseSensitive());
  EXPECT_EQ(Dest.Duplicates(), dupAccept);
  EXPECT_EQ(Dest.Delimiter(), U';');
  EXPECT_EQ(Dest.QuoteChar(), U'\'');
  EXPECT_EQ(Dest.NameValueSeparator(), U':');
  EXPECT_EQ(Dest.LineBreak(), "\r\n");
  EXPECT_TRUE(Dest.StrictDelimiter());
  EXPECT_FALSE(Dest.TrailingLineBreak());
  EXPECT_EQ(Dest.DefaultEncoding(), TEncoding::Unicode());
  // Ownership is not taken over. Otherwise both lists would delete the shared object when they are
  // destroyed.
  EXPECT_FALSE(Dest.OwnsObjects());
  EXPECT_EQ(Dest.Text(), "a\r\na\r\nb");
}

TEST(AssignTest, FromOtherStringsAddsByTheDestinationsRules) {
  TPlainStrings P;
  P.AddStrings(TLines{"c", "a", "b", "A"});
  P.SetNameValueSeparator(U':');
  TStringList L;
  L.SetSorted(true);
  // The source has no sorting of its own to hand over, so the destination stays sorted and keeps
  // its duplicates rule, but it does take over the separator.
  L.Assign(&P);
  EXPECT_EQ(Lines(L), (TLines{"a", "b", "c"}));  // dupIgnore took "A" for "a"
  EXPECT_EQ(L.NameValueSeparator(), U':');

  // And a TStringList assigned to other storage.
  TPlainStrings Q;
  Q.Assign(&L);
  EXPECT_EQ(Lines(Q), (TLines{"a", "b", "c"}));
}

TEST(AssignTest, ToItselfAndSetStrings) {
  TStringList L;
  L.AddStrings(TLines{"a", "b"});
  // Must not clear the list first, because the source would then be empty.
  L.Assign(&L);
  EXPECT_EQ(Lines(L), (TLines{"a", "b"}));
  TStringList Other;
  Other.SetDelimiter(U';');
  Other.AddStrings(TLines{"x"});
  // Takes the entries but not the settings, unlike Assign, so the delimiter stays a comma.
  L.SetStrings(&Other);
  EXPECT_EQ(Lines(L), (TLines{"x"}));
  EXPECT_EQ(L.Delimiter(), U',');
}

TEST(AssignTest, IntoAnOwningListKeepsObjectsItReceivesAgain) {
  TTracked::Reset();
  TStringList L(true);
  auto* Shared = new TTracked(1);
  L.AddObject("a", Shared);
  L.AddObject("b", new TTracked(2));
  TStringList Copy;
  Copy.Assign(&L);
  // Copy does not own its objects, so this drops the entry and leaves object 2 alive.
  Copy.Delete(1);
  // Old objects may be freed only after comparing them with the incoming ones, or the list would
  // end up with a pointer to a deleted object 1.
  L.Assign(&Copy);  // object 2 leaves for good, object 1 comes back
  EXPECT_EQ(TTracked::Freed, (std::vector<int>{2}));
  EXPECT_EQ(L.Objects(0), Shared);
}

// ---------------------------------------------------------------------------
// Owned objects

TEST(OwnsObjectsTest, FreesObjectsOfDeletedEntries) {
  {
    TStringList L(true);
    // Makes each dying object search this list for itself.
    TTracked::Reset(&L);
    EXPECT_TRUE(L.OwnsObjects());
    for (int i = 0; i < 5; ++i) L.AddObject("s" + std::to_string(i), new TTracked(i));
    L.Delete(1);
    EXPECT_EQ(TTracked::Freed, (std::vector<int>{1}));
    TObject* Old = L.Objects(0);
    // The caller keeps responsibility for the object that was replaced, which is why its pointer
    // was saved above and is deleted by hand below. Four remain alive: five created, less the one
    // freed by Delete.
    L.SetObjects(0, nullptr);  // as the class library: not freed
    EXPECT_EQ(TTracked::Live, 4);
    delete Old;
    L.Clear();
    // Clear frees in entry order. The 0 in second place comes from the manual delete.
    EXPECT_EQ(TTracked::Freed, (std::vector<int>{1, 0, 2, 3, 4}));
    EXPECT_FALSE(TTracked::SawItselfListed);
    L.AddObject("x", new TTracked(9));
    // The list's destructor is about to free object 9, which must not search a list that is being
    // destroyed.
    TTracked::Watched = nullptr;
  }
  EXPECT_EQ(TTracked::Live, 0);
  EXPECT_EQ(TTracked::Freed.back(), 9);
}

TEST(OwnsObjectsTest, AFailedBatchFreesNothing) {
  TTracked::Reset();
  TStringList L(true);
  L.SetDuplicates(dupError);
  L.SetSorted(true);
  L.AddObject("a", new TTracked(1));
  // The second "b" fails after the first was accepted. The object of "a" must not be freed until
  // the new content is known to be complete, so it is still alive here and goes with the
  // successful SetText below.
  EXPECT_THROW(L.SetText("b\nb"), EStringListError);
  EXPECT_EQ(TTracked::Live, 1);
  EXPECT_EQ(Lines(L), (TLines{"a"}));
  L.SetText("c");
  EXPECT_EQ(TTracked::Live, 0);
}

TEST(OwnsObjectsTest, MoveDoesNotFree) {
  TTracked::Reset();
  TStringList L(true);
  L.AddObject("a", new TTracked(1));
  L.Add("b");
  // A move made of a delete and an insert must not free the object in between.
  L.Move(0, 1);
  L.Exchange(0, 1);
  EXPECT_EQ(TTracked::Live, 1);
}

TEST(OwnsObjectsTest, NotOwningFreesNothing) {
  TTracked::Reset();
  // Lives on the stack and stands in several entries, so a delete by the list would be an error at
  // once.
  TTracked O(1);
  {
    TStringList L;
    L.AddObject("a", &O);
    L.AddObject("b", &O);
    L.Delete(0);
    L.Clear();
    L.AddObject("c", &O);
  }
  EXPECT_EQ(TTracked::Live, 1);
}

// ---------------------------------------------------------------------------
// Streams and files

TBytes StreamBytes(TBytesStream& S) {
  const TBytes& B = S.Bytes();
  return TBytes(B.begin(), B.begin() + S.Size());
}

struct TEncodingCase {
  const char* Name;
  // A function, so the encoding is fetched when the test runs. The tests compare the returned
  // pointers, which relies on getting the same object at each call.
  std::function<TEncoding*()> Encoding;
  bool WriteBOM;
  TBytes Bytes;
  bool Detected;  // loading without an encoding finds it from the mark
};

class StreamTest : public ::testing::TestWithParam<TEncodingCase> {};

// The é is C3 A9 in UTF-8, E9 in ANSI, and E9 00 or 00 E9 in UTF-16, so the saved bytes show which
// encoding was used.
const TLines Sample = {"A\xC3\xA9", "b"};  // "Aé", "b"

TEST_P(StreamTest, SavesTheBytesAndLoadsThemBack) {
  const TEncodingCase& C = GetParam();
  TStringList L;
  SetLines(L, Sample);
  L.SetWriteBOM(C.WriteBOM);
  TBytesStream Out;
  L.SaveToStream(&Out, C.Encoding());
  EXPECT_EQ(StreamBytes(Out), C.Bytes);

  TStringList R;
  TBytesStream In(C.Bytes);
  // Null asks for detection. Without a mark that ends in UTF-8, which is why the plain UTF-8 case
  // counts as detected while UTF-16 without a mark has to be named.
  R.LoadFromStream(&In, C.Detected ? nullptr : C.Encoding());
  EXPECT_EQ(Lines(R), Sample);
  EXPECT_EQ(R.Encoding(), C.Encoding());

  // Saved again without an encoding: as it came.
  R.SetWriteBOM(C.WriteBOM);
  TBytesStream Again;
  // With no encoding given, the one remembered from loading is used, so the bytes come out the
  // same again.
  R.SaveToStream(&Again);
  EXPECT_EQ(StreamBytes(Again), C.Bytes);
}

// The ANSI case asks for a mark too, but that encoding has none, so none is written.
INSTANTIATE_TEST_SUITE_P(
    Encodings, StreamTest,
    ::testing::Values(
        TEncodingCase{"Utf8Bom", TEncoding::UTF8, true, {0xEF, 0xBB, 0xBF, 'A', 0xC3, 0xA9, '\n', 'b', '\n'}, true},
        TEncodingCase{"Utf8", TEncoding::UTF8, false, {'A', 0xC3, 0xA9, '\n', 'b', '\n'}, true},
        TEncodingCase{"Utf16LeBom", TEncoding::Unicode, true,
                      {0xFF, 0xFE, 'A', 0, 0xE9, 0, '\n', 0, 'b', 0, '\n', 0}, true},
        TEncodingCase{"Utf16Le", TEncoding::Unicode, false, {'A', 0, 0xE9, 0, '\n', 0, 'b', 0, '\n', 0}, false},
        TEncodingCase{"Utf16BeBom", TEncoding::BigEndianUnicode, true,
                      {0xFE, 0xFF, 0, 'A', 0, 0xE9, 0, '\n', 0, 'b', 0, '\n'}, true},
        TEncodingCase{"Ansi", TEncoding::ANSI, true, {'A', 0xE9, '\n', 'b', '\n'}, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(StreamTest, DefaultsAndDetection) {
  TStringList L;
  EXPECT_EQ(L.Encoding(), nullptr);
  EXPECT_EQ(L.DefaultEncoding(), TEncoding::UTF8());
  EXPECT_TRUE(L.WriteBOM());
  L.Add("x");
  TBytesStream Plain;
  L.SaveToStream(&Plain);
  EXPECT_EQ(StreamBytes(Plain), (TBytes{0xEF, 0xBB, 0xBF, 'x', '\n'}));

  // Saving did not fix an encoding for the list, so the new default decides the next save.
  L.SetDefaultEncoding(TEncoding::Unicode());
  TBytesStream Wide;
  L.SaveToStream(&Wide);
  EXPECT_EQ(StreamBytes(Wide), (TBytes{0xFF, 0xFE, 'x', 0, '\n', 0}));
  // Null restores UTF-8 as the default.
  L.SetDefaultEncoding(nullptr);
  EXPECT_EQ(L.DefaultEncoding(), TEncoding::UTF8());

  // A mark of another encoding than the one asked for is not taken for one.
  TStringList R;
  TBytesStream Marked(TBytes{0xEF, 0xBB, 0xBF, 'q'});
  // An explicit encoding wins over the mark. The three bytes are then read as the ANSI characters
  // ï, » and ¿ and stay in the text.
  R.LoadFromStream(&Marked, TEncoding::ANSI());
  EXPECT_EQ(R.Strings(0), "\xC3\xAF\xC2\xBB\xC2\xBFq");
  EXPECT_EQ(R.Encoding(), TEncoding::ANSI());
}

TEST(StreamTest, LoadsFromThePositionAndSplitsLines) {
  TBytesStream S(TBytes{'s', 'k', 'i', 'p', 'a', '\r', '\n', 'b', '\r', 'c'});
  // Loading starts at the current position, so the four bytes of "skip" are not read.
  S.SetPosition(4);
  TStringList L;
  L.Add("old");
  L.LoadFromStream(&S);
  EXPECT_EQ(Lines(L), (TLines{"a", "b", "c"}));
  TBytesStream Empty;
  // An empty stream still replaces the old entries, and the encoding falls back to UTF-8.
  L.LoadFromStream(&Empty);
  EXPECT_EQ(L.Count(), 0);
  EXPECT_EQ(L.Encoding(), TEncoding::UTF8());
}

TEST(StreamTest, FilesRoundTrip) {
  const String Name = ::testing::TempDir() + "vx_stringlist_test.txt";
  TStringList L;
  SetLines(L, {"first", "\xE2\x82\xAC second"});
  // Marks are written by default, which lets the load below recognise the encoding without being
  // told.
  L.SaveToFile(Name, TEncoding::BigEndianUnicode());
  TStringList R;
  R.LoadFromFile(Name);
  EXPECT_EQ(Lines(R), Lines(L));
  EXPECT_EQ(R.Encoding(), TEncoding::BigEndianUnicode());
  std::remove(Name.c_str());
  // The file has been removed, so opening fails. That must happen before the old entries are
  // dropped.
  EXPECT_THROW(R.LoadFromFile(Name), EFOpenError);
  EXPECT_EQ(Lines(R), Lines(L));
}

}  // namespace
}  // namespace vx
