// The macro replacement of the data grid print component's page headers
// and footers, and the list text they are taken from.

#include <gtest/gtest.h>

#include "platform/rtl/StringList.h"
#include "printing/PrnDbgvx.h"

namespace vx {
namespace {

// Runs a table of texts through StringReplaceMacros, always with the pattern &[Page], the value 7
// and & as the escape character. The pattern begins with the escape character itself, so a match
// counts as escaped when one more & stands before it. The other tests cover an empty pattern and
// the joining of a list's lines into one text.
TEST(PrnDbgvxMacroReplaceTest, ReplacesHonouringTheEscapeCharacter) {
  struct TCase {
    const char* Name;
    const char* Text;
    bool All, IgnoreCase;
    const char* Expected;
  };
  // An escaped match is not replaced by the value but is still written in the pattern's spelling,
  // so x&&[page] becomes x&&[Page]. &[Pages] does not match, because the pattern includes the
  // closing bracket.
  const TCase Cases[] = {
      {"one macro", "Page &[Page]", true, true, "Page 7"},
      {"every occurrence", "&[Page]/&[Page]", true, true, "7/7"},
      {"only the first without replace-all", "&[Page]/&[Page]", false, true, "7/&[Page]"},
      {"capital letters", "&[PAGE]", true, true, "7"},
      {"capital letters kept when case counts", "&[PAGE]", true, false, "&[PAGE]"},
      {"escaped macro stays with both ampersands", "&&[Page]", true, true, "&&[Page]"},
      {"escaped macro in other letters takes the table spelling", "x&&[page]", true, true, "x&&[Page]"},
      {"escape then a plain one", "&&[Page] &[Page]", true, true, "&&[Page] 7"},
      {"a macro right after a replaced one", "&[Page]&[Page]", true, true, "77"},
      {"another macro is left alone", "&[Pages]", true, true, "&[Pages]"},
      // Upper-casing these letters changes their length; positions must
      // still refer to the original text.
      {"text whose capitals are longer", "stra\xC3\x9F" "e \xEF\xAC\x81 &[Page] end", true, true,
       "stra\xC3\x9F" "e \xEF\xAC\x81 7 end"},
      {"no macro", "plain", true, true, "plain"},
      {"empty text", "", true, true, ""},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TMacroReplaceFlags Flags;
    if (C.All) Flags.Include(mrfReplaceAll);
    if (C.IgnoreCase) Flags.Include(mrfIgnoreCase);
    EXPECT_EQ(StringReplaceMacros(C.Text, "&[Page]", "7", Flags, '&'), C.Expected);
  }
}

TEST(PrnDbgvxMacroReplaceTest, AnEmptyPatternReplacesNothing) {
  // An empty pattern could match at every position; even with replace-all the text must come back
  // unchanged.
  EXPECT_EQ(StringReplaceMacros("abc", "", "x", TMacroReplaceFlags{mrfReplaceAll, mrfIgnoreCase}, '&'), "abc");
}

TEST(PrnDbgvxMacroReplaceTest, ListTextLosesOnlyItsLastLineBreak) {
  TStringList L;
  EXPECT_EQ(GetStingListText(&L), "");
  L.Add("one");
  EXPECT_EQ(GetStingListText(&L), "one");
  L.Add("");
  L.Add("three");
  // The empty middle line leaves two breaks in a row; only the break after the last line is cut.
  EXPECT_EQ(GetStingListText(&L), "one" + L.LineBreak() + L.LineBreak() + "three");
}

}  // namespace
}  // namespace vx
