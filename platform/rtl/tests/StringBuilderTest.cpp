/*
 * Exercises TStringBuilder on UTF-8 text, with indexes, counts and lengths measured in characters
 * while the content is compared as bytes. A typical test fills a builder, edits it, and compares
 * ToString() and Length() with worked-out results. Refused edits go through ExpectRaises with the
 * exception type and the exact message, often followed by a second look at the content to show
 * that nothing was half done. The shared text Mixed has five characters in eleven bytes, so code
 * that confuses the two measures gives visibly wrong results.
 */
#include "platform/rtl/StringBuilder.h"

#include <gtest/gtest.h>

#include "platform/rtl/tests/TestHelpers.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

using namespace vx;

namespace {

// "aä€😀b": characters of one to four bytes.
const String Mixed = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80" "b";

}  // namespace

TEST(StringBuilderTest, AppendOverloads) {
  TStringBuilder sb;
  sb.Append("s").Append(String("|")).Append(U'\u00E4').Append(u'\u20AC').Append('x');
  // Each value breaks if it is narrowed or given the wrong sign: 1 << 40 needs more than 32 bits,
  // and 4000000000 exceeds the signed 32-bit maximum of 2147483647.
  sb.Append(true).Append(false).Append(-7).Append(Int64(1) << 40).Append(4000000000u);
  // The largest 64-bit value would print as -1 through a signed conversion. Byte(65) must come out
  // as the number 65, not as the letter A.
  sb.Append(UInt64(18446744073709551615u)).Append(Byte(65)).Append(std::size_t(9)).Append(short(-2));
  EXPECT_EQ(sb.ToString(), String("s|\xC3\xA4\xE2\x82\xAC") + "x" + "True" + "False" + "-7" + "1099511627776" +
                               "4000000000" + "18446744073709551615" + "65" + "9" + "-2");
  EXPECT_EQ(sb.Length(), Utf8Length(sb.ToString()));
}

TEST(StringBuilderTest, AppendCharacters) {
  TStringBuilder sb;
  // A repeat count of 0 is valid and adds nothing. The result is 3 + 2 = 5 characters, although it
  // takes 3 + 8 = 11 bytes.
  sb.Append(U'-', 3).Append(Char(0x1F600), 2).Append(U'x', 0);
  EXPECT_EQ(sb.ToString(), "---\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
  EXPECT_EQ(sb.Length(), 5);
  // A byte goes through the ANSI code page; a lone surrogate is not a character.
  TStringBuilder b;
  // In the Windows-1252 code page 0x80 is € and 0xE4 is ä. The surrogate is replaced by U+FFFD,
  // whose UTF-8 form is EF BF BD.
  b.Append(static_cast<AnsiChar>('\x80')).Append(static_cast<AnsiChar>('\xE4')).Append(char16_t(0xD800));
  EXPECT_EQ(b.ToString(), "\xE2\x82\xAC\xC3\xA4\xEF\xBF\xBD");
  ExpectRaises<ERangeError>([&] { sb.Append(U'x', -1); }, "Parameter RepeatCount cannot be a negative value");
  EXPECT_EQ(sb.Length(), 5);
}

TEST(StringBuilderTest, AppendPartAndLines) {
  TStringBuilder sb;
  // Start 1 and count 3 skip the "a" and take the next three characters. With the two line ends
  // and "end" the length is 3 + 1 + 3 + 1 = 8.
  sb.Append(Mixed, 1, 3).AppendLine().AppendLine("end");
  EXPECT_EQ(sb.ToString(), "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\nend\n");
  EXPECT_EQ(sb.Length(), 8);
  // In the last row both numbers are acceptable by themselves, but 3 + 3 = 6 goes past the five
  // characters of Mixed.
  struct {
    Integer Start, Count;
    const char* Message;
  } bad[] = {{-1, 1, "Parameter StartIndex cannot be a negative value"},
             {0, -1, "Parameter Count cannot be a negative value"},
             {3, 3, "Input buffer exceeded for StartIndex = 3, Count = 3"}};
  for (const auto& t : bad) ExpectRaises<ERangeError>([&] { sb.Append(Mixed, t.Start, t.Count); }, t.Message);
  EXPECT_EQ(sb.Length(), 8);
}

TEST(StringBuilderTest, IllFormedInputBecomesReplacementChar) {
  TStringBuilder sb("a\xFF");
  // The truncated pair E2 82 yields one replacement character, not one per byte. With the one for
  // FF and the one for AC, that makes three behind the "a", hence length 4.
  sb.Append("\xE2\x82").Append("\xAC");  // the halves of € arriving apart are not joined
  EXPECT_EQ(sb.ToString(), "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(sb.Length(), 4);
  EXPECT_TRUE(IsValidUtf8(sb.ToString()));
}

TEST(StringBuilderTest, ManyAppendsKeepEverything) {
  TStringBuilder sb;
  String expected;
  // Enough appends to force the buffer to grow. The middle dot takes two bytes, so the final text
  // has 108890 characters in 128890 bytes, and a count kept in the wrong unit shows up.
  for (int i = 0; i < 20000; ++i) {
    sb.Append(i).Append(U'\u00B7');
    expected += IntToStr(i) + "\xC2\xB7";
  }
  EXPECT_EQ(sb.ToString(), expected);
  EXPECT_EQ(sb.Length(), Utf8Length(expected));
  EXPECT_GE(sb.Capacity(), static_cast<Integer>(expected.size()));
}

TEST(StringBuilderTest, CharsInOrderAndAtRandom) {
  TStringBuilder sb(Mixed + Mixed);
  const std::u32string chars = Utf8Decode(Mixed + Mixed);
  ASSERT_EQ(sb.Length(), static_cast<Integer>(chars.size()));
  for (Integer i = 0; i < sb.Length(); ++i) EXPECT_EQ(sb.Chars(i), chars[i]) << i;
  // Jumps forwards and backwards, so a position remembered from the previous read has to be left
  // in both directions. The loop below then steps back one character at a time.
  for (Integer i : {9, 0, 5, 4, 3, 8, 1, 7, 2, 6}) EXPECT_EQ(sb.Chars(i), chars[i]) << i;
  for (Integer i = sb.Length() - 1; i >= 0; --i) EXPECT_EQ(sb.Chars(i), chars[i]) << i;
  // The text has ten characters, so 10 is the first index past the end.
  for (Integer i : {-1, 10, 1000})
    ExpectRaises<ERangeError>([&] { sb.Chars(i); }, "List index out of bounds (" + IntToStr(i) + ")");
}

TEST(StringBuilderTest, SetChars) {
  TStringBuilder sb(Mixed);
  sb.Chars(3);  // the cached position must follow the change
  // Replacing the two-byte ä by a one-byte letter, and below the four-byte emoji by a three-byte
  // character, moves the final "b" from byte 10 to byte 8. Its character index stays 4.
  sb.SetChars(1, U'o');
  sb.SetChars(3, Char(0x4E2D));
  EXPECT_EQ(sb.ToString(), "ao\xE2\x82\xAC\xE4\xB8\xAD" "b");
  EXPECT_EQ(sb.Chars(4), U'b');
  EXPECT_EQ(sb.Length(), 5);
  ExpectRaises<ERangeError>([&] { sb.SetChars(5, U'x'); }, "List index out of bounds (5)");
}

TEST(StringBuilderTest, Insert) {
  struct {
    Integer Index;
    String Value;
    String Expected;
  } table[] = {
      {0, "<", "<a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80" "b"},
      {2, "<>", "a\xC3\xA4<>\xE2\x82\xAC\xF0\x9F\x98\x80" "b"},
      {4, "\xCE\xA9", "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\xCE\xA9" "b"},
      {5, "!", Mixed + "!"},
      {3, "", Mixed},
  };
  for (const auto& t : table) {
    TStringBuilder sb(Mixed);
    // Reads the last character first, so that a remembered byte position lies at or behind the
    // insertion point. If Insert left it stale, the read of the last character below would land in
    // the wrong place.
    sb.Chars(4);
    sb.Insert(t.Index, t.Value);
    EXPECT_EQ(sb.ToString(), t.Expected) << t.Index;
    EXPECT_EQ(sb.Length(), Utf8Length(t.Expected));
    EXPECT_EQ(sb.Chars(sb.Length() - 1), Utf8Decode(t.Expected).back());
  }
  TStringBuilder sb("ab");
  // Step by step: "a-b", "42a-b", "True42a-b", "True42a-b-1", and then three times "xy" behind the
  // "T". Inserting at Length() appends.
  sb.Insert(1, U'-').Insert(0, 42).Insert(0, true).Insert(sb.Length(), Int64(-1)).Insert(1, "xy", 3);
  EXPECT_EQ(sb.ToString(), "Txyxyxyrue42a-b-1");
  // The text is 17 characters long, so index 17 would still be accepted as an append and 18 is the
  // first one refused.
  for (Integer i : {-1, 18})
    ExpectRaises<ERangeError>([&] { sb.Insert(i, "z"); }, "List index out of bounds (" + IntToStr(i) + ")");
  ExpectRaises<ERangeError>([&] { sb.Insert(0, "z", -1); }, "Parameter Count cannot be a negative value");
  EXPECT_EQ(sb.ToString(), "Txyxyxyrue42a-b-1");
}

TEST(StringBuilderTest, Remove) {
  struct {
    Integer Start, Count;
    String Expected;
  } table[] = {
      {0, 1, "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80" "b"},
      {1, 3, "ab"},
      {3, 2, "a\xC3\xA4\xE2\x82\xAC"},
      {0, 5, ""},
      {2, 0, Mixed},
      {5, 0, Mixed},
  };
  for (const auto& t : table) {
    TStringBuilder sb(Mixed);
    sb.Chars(4);
    sb.Remove(t.Start, t.Count);
    EXPECT_EQ(sb.ToString(), t.Expected) << t.Start << " " << t.Count;
    EXPECT_EQ(sb.Length(), Utf8Length(t.Expected));
  }
  TStringBuilder sb(Mixed);
  // A start equal to the length is fine when nothing is removed, as {5, 0} above shows. A start of
  // 6 is refused even with a count of 0.
  struct {
    Integer Start, Count;
    const char* Message;
  } bad[] = {{-1, 1, "Parameter StartIndex cannot be a negative value"},
             {0, -2, "Parameter RemLength cannot be a negative value"},
             {3, 3, "Input buffer exceeded for StartIndex = 3, RemLength = 3"},
             {6, 0, "Input buffer exceeded for StartIndex = 6, RemLength = 0"}};
  for (const auto& t : bad) ExpectRaises<ERangeError>([&] { sb.Remove(t.Start, t.Count); }, t.Message);
  EXPECT_EQ(sb.ToString(), Mixed);
}

TEST(StringBuilderTest, Replace) {
  // Matches do not overlap: in "aaaa" the search goes on behind each "aa", giving "bb". A match
  // must lie wholly inside the range: start 1 and count 3 cover ".b.", so "b.c", which needs
  // characters 2 to 4, is not found.
  struct {
    String Text, Old, New;
    Integer Start, Count;  // Count < 0: the whole text
    String Expected;
  } table[] = {
      {"a.b.c", ".", "::", 0, -1, "a::b::c"},
      {"aaaa", "aa", "b", 0, -1, "bb"},
      {"a.b.c.d", ".", "-", 2, 3, "a.b-c.d"},     // only within characters 2..4
      {"a.b.c.d", ".", "-", 2, 2, "a.b-c.d"},
      {"a.b.c.d", "b.c", "X", 1, 3, "a.b.c.d"},   // match leaves the range
      {"xyz", "q", "Q", 0, -1, "xyz"},
      {"\xC3\xA4-\xC3\xA4", "\xC3\xA4", "\xF0\x9F\x98\x80", 0, -1, "\xF0\x9F\x98\x80-\xF0\x9F\x98\x80"},
      {"abc", "b", "", 0, -1, "ac"},
      {"\xE2\x82\xAC", "\x82", "X", 0, -1, "\xE2\x82\xAC"},  // ill-formed pattern finds nothing
  };
  for (const auto& t : table) {
    TStringBuilder sb(t.Text);
    if (t.Count < 0)
      sb.Replace(t.Old, t.New);
    else
      sb.Replace(t.Old, t.New, t.Start, t.Count);
    EXPECT_EQ(sb.ToString(), t.Expected) << t.Text << " " << t.Old;
    EXPECT_EQ(sb.Length(), Utf8Length(t.Expected));
  }
  TStringBuilder sb("a\xC3\xA4" "a");
  sb.Replace(U'a', Char(0xE4));
  EXPECT_EQ(sb.ToString(), "\xC3\xA4\xC3\xA4\xC3\xA4");
  // The range covers the middle character alone, so the equal characters on both sides stay.
  sb.Replace(Char(0xE4), U'o', 1, 1);
  EXPECT_EQ(sb.ToString(), "\xC3\xA4o\xC3\xA4");
  ExpectRaises<EArgumentException>([&] { sb.Replace("", "x"); }, "Parameter OldValue cannot be nil");
  ExpectRaises<ERangeError>([&] { sb.Replace("o", "x", 2, 2); }, "Input buffer exceeded for StartIndex = 2, Count = 2");
  ExpectRaises<ERangeError>([&] { sb.Replace("o", "x", -1, 1); }, "Parameter StartIndex cannot be a negative value");
  EXPECT_EQ(sb.ToString(), "\xC3\xA4o\xC3\xA4");
}

TEST(StringBuilderTest, LengthCapacityAndClear) {
  TStringBuilder sb("abc");
  // Growing the length pads the text with zero characters, and shrinking cuts it. The expected
  // String needs its explicit size, because a plain literal would end at the first zero.
  sb.SetLength(5);
  EXPECT_EQ(sb.ToString(), String("abc\0\0", 5));
  sb.SetLength(2);
  EXPECT_EQ(sb.ToString(), "ab");
  TStringBuilder u(Mixed);
  // The cut falls after three characters, which is byte 6, and not after three bytes, which would
  // end inside a sequence of ä's neighbour.
  u.SetLength(3);
  EXPECT_EQ(u.ToString(), "a\xC3\xA4\xE2\x82\xAC");
  ExpectRaises<ERangeError>([&] { u.SetLength(-1); }, "Parameter Value cannot be a negative value");

  TStringBuilder c(100);
  EXPECT_GE(c.Capacity(), 100);
  EXPECT_GE(c.EnsureCapacity(500), 500);
  c.Append("hello");
  // A capacity below the current length is refused instead of cutting the text: "hello" needs 5.
  ExpectRaises<ERangeError>([&] { c.SetCapacity(4); }, "List capacity out of bounds (4)");
  EXPECT_EQ(c.ToString(), "hello");
  c.Clear();
  EXPECT_EQ(c.Length(), 0);
  EXPECT_EQ(c.ToString(), "");
}

TEST(StringBuilderTest, MaxCapacityIsEnforced) {
  // Starting capacity 4, maximum 6. The maximum counts characters, which is why the ten bytes
  // appended next still fit.
  TStringBuilder sb(4, 6);
  EXPECT_EQ(sb.MaxCapacity(), 6);
  sb.Append("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4");  // five characters, ten bytes
  ExpectRaises<ERangeError>([&] { sb.Append("xy"); }, "List capacity out of bounds (7)");
  ExpectRaises<ERangeError>([&] { sb.Insert(0, "xy"); }, "List capacity out of bounds (7)");
  // Each of the five characters would become two, so the message names 10. The refusal must come
  // before the first replacement is made.
  ExpectRaises<ERangeError>([&] { sb.Replace("\xC3\xA4", "ab"); }, "List capacity out of bounds (10)");
  EXPECT_EQ(sb.Length(), 5);
  // Reaching the maximum exactly is allowed.
  sb.Append(U'!');
  EXPECT_EQ(sb.Length(), 6);
}

TEST(StringBuilderTest, ToStringPartAndEquals) {
  TStringBuilder sb(Mixed);
  EXPECT_EQ(sb.ToString(1, 3), "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(sb.ToString(5, 0), "");
  ExpectRaises<ERangeError>([&] { sb.ToString(4, 2); }, "Input buffer exceeded for StartIndex = 4, StrLength = 2");
  TStringBuilder other(Mixed);
  EXPECT_TRUE(sb.Equals(other));
  other.Append(U'.');
  EXPECT_FALSE(sb.Equals(other));
  // Equality depends on the text alone, so a builder made from a part that happens to be the whole
  // of Mixed is equal.
  EXPECT_TRUE(sb.Equals(TStringBuilder(Mixed, 0, 5, 0)));
  TStringBuilder part(Mixed, 1, 2, 16);
  EXPECT_EQ(part.ToString(), "\xC3\xA4\xE2\x82\xAC");
}

TEST(StringBuilderTest, AppendFormatAndDouble) {
  TStringBuilder sb;
  sb.AppendFormat("%s=%d", {String("n"), 5});
  EXPECT_EQ(sb.ToString(), "n=5");
  // Clear returns the builder, so the next append can be chained to it.
  sb.Clear().Append(2.5);
  EXPECT_EQ(sb.ToString(), "2.5");
}
