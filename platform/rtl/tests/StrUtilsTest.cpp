/*
 * Pins down the string routines with tables of inputs and expected results, mostly walked by a
 * loop in each test; the UTF-8 decoding and 32-bit integer parsing tables are parameterised suites
 * instead, so each row is its own test. Strings hold UTF-8 bytes, but positions and counts given
 * to the text routines are in characters and start at 1, so many rows use multi-byte letters to
 * tell the two apart. Ill-formed bytes are ordinary input here: a piece that cannot be decoded
 * counts as one character and becomes U+FFFD only where text is decoded, sanitised or converted.
 * Raising conversions are checked beside their Try and Def forms, through ExpectRaises, which
 * takes the error type and its message. The tests stand alone, except that one changes the shared
 * boolean word lists and must put them back.
 */
#include "platform/rtl/StrUtils.h"

#include <gtest/gtest.h>

#include "platform/rtl/tests/TestHelpers.h"

#include "platform/rtl/Exceptions.h"

using namespace vx;

namespace {

// Reduces a comparison result to -1, 0 or 1. The tables fix only the sign of a comparison, so a
// routine may return any magnitude, and a reversed comparison can be checked by negating the sign.
int Sgn(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

// ---------------------------------------------------------------------------
// Decoding, including ill-formed UTF-8

struct DecodeCase {
  // Becomes the last part of the generated test name, so it must be unique within the table and
  // hold only characters GoogleTest accepts there, such as letters and digits.
  const char* Name;
  // Raw input, which may be ill-formed or contain NUL; a row with a NUL must give its length
  // explicitly, or the literal would end at the NUL.
  String Bytes;
  // Expected code points, with one U+FFFD for each piece that cannot be decoded. Its size is also
  // the expected character count.
  std::u32string Chars;
  // Cannot be derived from Chars: a U+FFFD that is properly encoded in the input is valid text,
  // yet decodes to the same code point as a broken byte.
  bool Valid;
};

// Needs no set-up of its own; it only ties DecodeCase to the parameterised test below.
class Utf8DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// Runs one row through each way of reading UTF-8 and requires them to agree on characters, count
// and validity. Since other routines count characters too, a disagreement here would shift their
// positions on ill-formed input.
TEST_P(Utf8DecodeTest, DecodesLengthAndValidity) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(Utf8Decode(c.Bytes), c.Chars);
  EXPECT_EQ(Utf8Length(c.Bytes), static_cast<Integer>(c.Chars.size()));
  EXPECT_EQ(IsValidUtf8(c.Bytes), c.Valid);
  // Sanitising gives the decoded text, and well-formed text comes back as it was.
  EXPECT_EQ(Utf8Sanitize(c.Bytes), Utf8Encode(c.Chars));
  // Only valid input survives the round trip. The single byte 0x80 decodes to U+FFFD, which
  // encodes as the three bytes EF BF BD.
  if (c.Valid) {
    EXPECT_EQ(Utf8Encode(c.Chars), c.Bytes);
  }
  // Walking code point by code point agrees with decoding.
  std::u32string walked;
  // The loop has no step of its own because Utf8NextCodePoint advances off. For TwoThreeFour off
  // runs 0, 2, 5, 9; a call that failed to advance on a bad byte would never end the loop.
  for (std::size_t off = 0; off < c.Bytes.size();) walked.push_back(Utf8NextCodePoint(c.Bytes, off));
  EXPECT_EQ(walked, c.Chars);
  // Character indexes start at 1 while Chars is indexed from 0, hence i - 1.
  for (Integer i = 1; i <= Utf8Length(c.Bytes); ++i) EXPECT_EQ(Utf8CodePointAt(c.Bytes, i), c.Chars[i - 1]);
  // Well-formed text splits into sequences; ill-formed text meets one of length 0.
  bool wellFormed = true;
  for (std::size_t off = 0; off < c.Bytes.size();) {
    const std::size_t n = Utf8SequenceLength(c.Bytes, off);
    // Leaving the loop here is required, since adding a length of 0 would keep off in place for
    // ever.
    if (n == 0) {
      wellFormed = false;
      break;
    }
    off += n;
  }
  EXPECT_EQ(wellFormed, c.Valid);
  // Zero is also the answer at the very end of the text, so a caller must compare the offset with
  // the size before reading 0 as ill-formed.
  EXPECT_EQ(Utf8SequenceLength(c.Bytes, c.Bytes.size()), 0u);
}

// The ill-formed rows fix how many U+FFFD come out. A cut-off but so far correct sequence gives
// one (E2 82 becomes a single U+FFFD), while bytes that can never belong together give one each
// (E0 80 AF becomes three). A byte that breaks a sequence is read afresh, so C3 C3 A4 gives U+FFFD
// and then U+00E4. Literals such as "\xBD" "b" are split because a hex escape would otherwise
// swallow the following b as another digit.
INSTANTIATE_TEST_SUITE_P(
    All, Utf8DecodeTest,
    ::testing::Values(
        DecodeCase{"Empty", "", U"", true}, DecodeCase{"Ascii", "abc", U"abc", true},
        DecodeCase{"TwoThreeFour", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E4\u20AC\U0001F600", true},
        DecodeCase{"LiteralReplacementChar", "a\xEF\xBF\xBD" "b", U"a\uFFFDb", true},
        DecodeCase{"Nul", String("a\0b", 3), std::u32string(U"a\0b", 3), true},
        DecodeCase{"StrayContinuation", "\x80", U"\uFFFD", false},
        DecodeCase{"OverlongTwoBytes", "\xC0\xAF", U"\uFFFD\uFFFD", false},
        DecodeCase{"OverlongThreeBytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD", false},
        DecodeCase{"TruncatedAtEnd", "\xE2\x82", U"\uFFFD", false},
        DecodeCase{"TruncatedBeforeAscii", "\xE2\x82" "A", U"\uFFFDA", false},
        DecodeCase{"TruncatedFourBytes", "x\xF0\x9F\x98", U"x\uFFFD", false},
        DecodeCase{"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", false},
        DecodeCase{"AboveMax", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", false},
        DecodeCase{"InvalidLeads", "\xFF\xFE\xF5", U"\uFFFD\uFFFD\uFFFD", false},
        DecodeCase{"LeadThenLead", "\xC3\xC3\xA4", U"\uFFFD\u00E4", false}),
    [](const auto& Info) { return String(Info.param.Name); });

// Checks properties rather than fixed results: whatever the bytes, cutting a string into
// characters must lose nothing, and the count must agree across routines. The fixed seed makes
// each run produce the same strings, so a failure can be repeated.
TEST(Utf8Test, ArbitraryBytesSplitIntoCharactersConsistently) {
  // Random byte strings, biased towards UTF-8 lead and continuation bytes.
  UInt64 seed = 12345;
  // A linear congruential generator that relies on unsigned arithmetic wrapping at 64 bits. The
  // upper bits are returned because the low bits of such a generator repeat after short periods;
  // shifting by 33 leaves 31 bits.
  auto next = [&] {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    return static_cast<unsigned>(seed >> 33);
  };
  // Several values sit on the edges of UTF-8's ranges: 0x80 and 0xBF bound the continuation bytes,
  // 0x9F and 0xA0 separate allowed from forbidden second bytes after 0xED and 0xE0, and 0x8F and
  // 0x90 do so after 0xF4 and 0xF0. Random picks therefore often build sequences that are only
  // just valid or invalid.
  const Byte pool[] = {'a', 0x80, 0xBF, 0xA0, 0x9F, 0x90, 0x8F, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  for (int round = 0; round < 2000; ++round) {
    String s;
    // Gives 0 to 11 bytes, so the empty string occurs too. The length is drawn once, in the loop's
    // initialiser. Using sizeof as the entry count holds only while Byte is one byte wide.
    for (unsigned n = next() % 12; n > 0; --n) s.push_back(static_cast<char>(pool[next() % sizeof pool]));
    const Integer len = Utf8Length(s);
    // ASSERT stops at the first bad string; with EXPECT one fault could be reported for thousands
    // of rounds.
    ASSERT_EQ(static_cast<Integer>(Utf8Decode(s).size()), len);
    String joined;
    for (Integer i = 1; i <= len; ++i) {
      String one = Copy(s, i, 1);
      ASSERT_FALSE(one.empty());
      ASSERT_EQ(Utf8Length(one), 1);
      // Going from a character to its byte offset and back must give the same index, also when the
      // character is a run of ill-formed bytes.
      ASSERT_EQ(Utf8CharIndex(s, Utf8ByteOffset(s, i)), i);
      joined += one;
    }
    // The single characters put together give the original bytes, so Copy neither skips nor
    // repeats a byte and does not replace ill-formed ones.
    ASSERT_EQ(joined, s);
    ASSERT_TRUE(IsValidUtf8(Utf8Sanitize(s)));
    // Sanitising swaps each ill-formed piece for exactly one character. E2 82 grows from two bytes
    // to three but counts as one character before and after, so positions stay usable.
    ASSERT_EQ(Utf8Length(Utf8Sanitize(s)), len);
    // UTF-16 cannot carry the broken bytes, so the round trip must end at the sanitised text and
    // not at s.
    ASSERT_EQ(Utf16ToUtf8(Utf8ToUtf16(s)), Utf8Sanitize(s));
  }
}

// The text has three characters in four bytes. Index 4 is therefore the important case: it would
// pass a check against the byte length but lies just past the last character.
TEST(Utf8Test, CodePointAtOutsideRaisesRangeError) {
  for (Integer i : {0, -1, 4, 100})
    ExpectRaises<ERangeError>([&] { Utf8CodePointAt("a\xC3\xA4" "b", i); }, "Range check error");
}

TEST(Utf8Test, ByteOffsetAndCharIndexAreInverse) {
  const String s = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80" "b";  // a ä € 😀 b
  struct {
    // Counted from 1; 6 is the position just behind the fifth character.
    Integer Char;
    // Counted from 0; 11 is the size of the text, the offset that goes with position 6.
    std::size_t Byte;
  } table[] = {{1, 0}, {2, 1}, {3, 3}, {4, 6}, {5, 10}, {6, 11}};
  for (const auto& t : table) {
    EXPECT_EQ(Utf8ByteOffset(s, t.Char), t.Byte) << t.Char;
    EXPECT_EQ(Utf8CharIndex(s, t.Byte), t.Char) << t.Byte;
  }
  // Positions outside the text are clamped instead of raising, unlike Utf8CodePointAt: 0 gives the
  // start and 99 gives the size.
  EXPECT_EQ(Utf8ByteOffset(s, 0), 0u);
  EXPECT_EQ(Utf8ByteOffset(s, 99), s.size());
  // An offset in the middle of a character gives the character that contains it, so the two
  // functions are inverse only at character starts.
  EXPECT_EQ(Utf8CharIndex(s, 2), 2);  // inside ä
  EXPECT_EQ(Utf8CharIndex(s, 9), 4);  // inside 😀
  // An offset past the end counts as the end, which is position 6 here.
  EXPECT_EQ(Utf8CharIndex(s, 500), 6);
}

// The rows stand at the points where the encoded length changes, such as 0x7FF with two bytes and
// 0x800 with three. Values that are not characters, namely the surrogates 0xD800 to 0xDFFF and
// anything above 0x10FFFF, give the bytes of U+FFFD instead of an error.
TEST(Utf8Test, CharToStr) {
  struct {
    Char Ch;
    String Utf8;
  } table[] = {{U'A', "A"},
               {0, String(1, '\0')},
               {0xE4, "\xC3\xA4"},
               {0x7FF, "\xDF\xBF"},
               {0x800, "\xE0\xA0\x80"},
               {0x20AC, "\xE2\x82\xAC"},
               {0xFFFF, "\xEF\xBF\xBF"},
               {0x1F600, "\xF0\x9F\x98\x80"},
               {0x10FFFF, "\xF4\x8F\xBF\xBF"},
               {0xD800, "\xEF\xBF\xBD"},
               {0xDFFF, "\xEF\xBF\xBD"},
               {0x110000, "\xEF\xBF\xBD"}};
  for (const auto& t : table) EXPECT_EQ(CharToStr(t.Ch), t.Utf8) << std::hex << static_cast<unsigned>(t.Ch);
}

// The last table row needs a surrogate pair: one character, four bytes in UTF-8 and two units in
// UTF-16. Rows of the table are well formed, so both directions must be exact.
TEST(Utf8Test, Utf16BothWays) {
  struct {
    String Utf8;
    std::u16string Utf16;
  } table[] = {{"", u""},
               {"Gr\xC3\xBC\xC3\x9F" "e", u"Gr\u00FC\u00DFe"},
               {"\xCE\xB1\xCE\xB2\xCE\xB3", u"\u03B1\u03B2\u03B3"},
               {"\xE6\xBC\xA2\xE5\xAD\x97", u"\u6F22\u5B57"},
               {"\xF0\x9F\x98\x80!", u"\U0001F600!"}};
  for (const auto& t : table) {
    EXPECT_EQ(Utf8ToUtf16(t.Utf8), t.Utf16);
    EXPECT_EQ(Utf16ToUtf8(t.Utf16), t.Utf8);
  }
  // Unpaired surrogates and ill-formed UTF-8 become U+FFFD.
  EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b'}), "a\xEF\xBF\xBD" "b");
  // A low surrogate followed by a high one is the wrong order for a pair, so each unit is replaced
  // separately and two U+FFFD come out.
  EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xDC00), char16_t(0xD83D)}), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(Utf8ToUtf16("a\xFF"), (std::u16string{u'a', u'\uFFFD'}));
}

// ---------------------------------------------------------------------------
// Case

TEST(CaseTest, CharacterMapping) {
  struct {
    // Both results are listed because the mappings are not inverse. 0x3C2 and 0x3C3 share the
    // upper case 0x3A3, and 0x1E9E lowers to 0xDF although 0xDF has itself as upper case.
    Char Ch, Upper, Lower;
  } table[] = {
      {U'a', U'A', U'a'},          {U'Z', U'Z', U'z'},          {U'1', U'1', U'1'},
      {0xE4, 0xC4, 0xE4},          {0xC4, 0xC4, 0xE4},          {0xDF, 0xDF, 0xDF},      // ß has no one-letter upper case
      {0x1E9E, 0x1E9E, 0xDF},      {0xFF, 0x178, 0xFF},         {0x3C3, 0x3A3, 0x3C3},   // ÿ Ÿ, σ
      {0x3C2, 0x3A3, 0x3C2},       {0x101, 0x100, 0x101},       {0x100, 0x100, 0x101},   // ς, ā Ā
      {0x102, 0x102, 0x103},       {0x1C5, 0x1C4, 0x1C6},       {0x131, U'I', 0x131},    // ǅ title case, ı
      {0x430, 0x410, 0x430},       {0x10428, 0x10400, 0x10428}, {0xFF41, 0xFF21, 0xFF41},
      {0x4E2D, 0x4E2D, 0x4E2D},    {0x1F600, 0x1F600, 0x1F600}, {0x2C65, 0x23A, 0x2C65},
  };
  for (const auto& t : table) {
    EXPECT_EQ(ToUpper(t.Ch), t.Upper) << std::hex << static_cast<unsigned>(t.Ch);
    EXPECT_EQ(ToLower(t.Ch), t.Lower) << std::hex << static_cast<unsigned>(t.Ch);
  }
  // UpCase changes ASCII letters only: 0xE4 stays as it is, where ToUpper gives 0xC4.
  EXPECT_EQ(UpCase(U'q'), U'Q');
  EXPECT_EQ(UpCase(0xE4), Char(0xE4));
}

TEST(CaseTest, Strings) {
  struct {
    // Upper and Lower come from the plain functions, which touch ASCII letters only; the Ansi
    // columns map letters beyond ASCII too. The row with three umlauts and x shows it: LowerCase
    // leaves the umlauts in upper case, AnsiLowerCase lowers them.
    String S, Upper, Lower, AnsiUpper, AnsiLower;
  } table[] = {
      {"", "", "", "", ""},
      {"Hello, World 1", "HELLO, WORLD 1", "hello, world 1", "HELLO, WORLD 1", "hello, world 1"},
      {"stra\xC3\x9F" "e", "STRA\xC3\x9F" "E", "stra\xC3\x9F" "e", "STRA\xC3\x9F" "E", "stra\xC3\x9F" "e"},
      {"\xC3\x84\xC3\x96\xC3\x9C" "x", "\xC3\x84\xC3\x96\xC3\x9C" "X", "\xC3\x84\xC3\x96\xC3\x9C" "x",
       "\xC3\x84\xC3\x96\xC3\x9C" "X", "\xC3\xA4\xC3\xB6\xC3\xBC" "x"},
      // Greek with final sigma; byte lengths change (ⱥ is 3 bytes, Ⱥ 2).
      {"\xCF\x83\xCE\xBF\xCF\x82", "\xCF\x83\xCE\xBF\xCF\x82", "\xCF\x83\xCE\xBF\xCF\x82",
       "\xCE\xA3\xCE\x9F\xCE\xA3", "\xCF\x83\xCE\xBF\xCF\x82"},
      {"\xE2\xB1\xA5", "\xE2\xB1\xA5", "\xE2\xB1\xA5", "\xC8\xBA", "\xE2\xB1\xA5"},
      // Ill-formed bytes are kept.
      {"a\xFF" "b\xE2\x82", "A\xFF" "B\xE2\x82", "a\xFF" "b\xE2\x82", "A\xFF" "B\xE2\x82", "a\xFF" "b\xE2\x82"},
  };
  for (const auto& t : table) {
    EXPECT_EQ(UpperCase(t.S), t.Upper) << t.S;
    EXPECT_EQ(LowerCase(t.S), t.Lower) << t.S;
    EXPECT_EQ(AnsiUpperCase(t.S), t.AnsiUpper) << t.S;
    EXPECT_EQ(AnsiLowerCase(t.S), t.AnsiLower) << t.S;
  }
}

// ---------------------------------------------------------------------------
// Positions and parts

TEST(PosTest, PosAndPosEx) {
  // Characters 1 to 5 are the first word, 6 is the space and 7 to 11 the second word. The byte
  // positions are larger from the fourth character on, so a search that returned bytes would fail
  // these rows.
  const String de = "Gr\xC3\xBC\xC3\x9F" "e Gr\xC3\xBC\xC3\x9F" "e";  // "Grüße Grüße"
  struct {
    String Sub, S;
    // The position where the search starts; the result still counts from the start of S. Searching
    // "c" in "abcabc" from 4 gives 6, not 3. An offset below 1 finds nothing instead of being
    // raised to 1.
    Integer Offset;
    // Zero means not found, which is also the answer for an empty Sub, even in an empty text.
    Integer Expected;
  } table[] = {
      {"b", "abc", 1, 2},          {"abc", "abc", 1, 1},       {"abcd", "abc", 1, 0},
      {"", "abc", 1, 0},           {"a", "", 1, 0},            {"", "", 1, 0},
      {"c", "abcabc", 1, 3},       {"c", "abcabc", 3, 3},      {"c", "abcabc", 4, 6},
      {"c", "abcabc", 6, 6},       {"c", "abcabc", 7, 0},      {"c", "abcabc", 0, 0},
      {"c", "abcabc", -5, 0},      {"e", de, 1, 5},            {"\xC3\x9F", de, 1, 4},
      {"\xC3\x9F", de, 5, 10},     {"Gr", de, 2, 7},           {"\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80", 1, 2},
      // An ill-formed part only matches whole characters.
      {"\x82\xAC", "\xE2\x82\xAC", 1, 0},
      {"\xE2\x82", "\xE2\x82\xAC", 1, 0},
      {"\xE2\x82", "x\xE2\x82" "A", 1, 2},
  };
  for (const auto& t : table) {
    EXPECT_EQ(PosEx(t.Sub, t.S, t.Offset), t.Expected) << t.Sub << " in " << t.S << " @" << t.Offset;
    // Pos and AnsiPos take no offset, so only rows that search from the start apply to them.
    if (t.Offset == 1) {
      EXPECT_EQ(Pos(t.Sub, t.S), t.Expected) << t.Sub << " in " << t.S;
      EXPECT_EQ(AnsiPos(t.Sub, t.S), t.Expected);
    }
  }
}

// A position from Pos must be usable in Copy without conversion. The equals sign is character 3
// (its byte would be the fifth) and the semicolon character 5, so 5 - 3 - 1 = 1 character lies
// between them.
TEST(PosTest, PosFeedsCopy) {
  const String s = "\xCE\xB1\xCE\xB2=\xE6\xBC\xA2;\xF0\x9F\x98\x80";  // αβ=漢;😀
  Integer p = Pos("=", s);
  EXPECT_EQ(p, 3);
  EXPECT_EQ(Copy(s, 1, p - 1), "\xCE\xB1\xCE\xB2");
  EXPECT_EQ(Copy(s, p + 1, Pos(";", s) - p - 1), "\xE6\xBC\xA2");
}

TEST(CopyTest, ClampsAsTheClassLibrary) {
  const String u = "\xC3\xA4\xC3\xB6\xC3\xBC";  // äöü
  struct {
    String S;
    // An Index below 1 is treated as 1 and Count is not shortened for it: (0, 2) gives "ab", not
    // "a". A Count beyond the end takes what is left. The MaxInt row matters because adding Index
    // to such a Count would overflow an Integer.
    Integer Index, Count;
    String Expected;
  } table[] = {
      {"abcdef", 1, 3, "abc"},  {"abcdef", 2, 2, "bc"},     {"abcdef", 0, 2, "ab"},
      {"abcdef", -3, 2, "ab"},  {"abcdef", 5, 100, "ef"},   {"abcdef", 6, 1, "f"},
      {"abcdef", 7, 1, ""},     {"abcdef", 100, 1, ""},     {"abcdef", 2, 0, ""},
      {"abcdef", 2, -1, ""},    {"abcdef", 1, MaxInt, "abcdef"},
      {"", 1, 1, ""},           {u, 2, 1, "\xC3\xB6"},      {u, 2, 5, "\xC3\xB6\xC3\xBC"},
      // Ill-formed bytes count as characters and are copied as they are.
      {"a\xFF" "b", 2, 1, "\xFF"}, {"\xE2\x82" "Ab", 1, 2, "\xE2\x82" "A"},
  };
  for (const auto& t : table)
    EXPECT_EQ(Copy(t.S, t.Index, t.Count), t.Expected) << t.S << " " << t.Index << " " << t.Count;
}

// Delete and Insert treat a bad index differently. Delete leaves the text alone when Index is 0 or
// past the end, whereas Insert clamps, putting the source in front for 0 or -4 and appending it
// for 99.
TEST(CopyTest, DeleteAndInsert) {
  struct {
    String S;
    Integer Index, Count;
    String Expected;
  } deletes[] = {
      {"abcdef", 2, 2, "adef"},  {"abcdef", 1, 100, ""},   {"abcdef", 6, 5, "abcde"},
      {"abcdef", 0, 2, "abcdef"}, {"abcdef", 7, 1, "abcdef"}, {"abcdef", 2, 0, "abcdef"},
      {"abcdef", 2, -1, "abcdef"}, {"x\xC3\xA4y", 2, 1, "xy"}, {"", 1, 1, ""},
  };
  for (const auto& t : deletes) {
    // Delete changes its argument, so it works on a copy and the table row stays intact for the
    // failure message.
    String s = t.S;
    Delete(s, t.Index, t.Count);
    EXPECT_EQ(s, t.Expected) << t.S << " " << t.Index << " " << t.Count;
  }
  struct {
    String Source, S;
    Integer Index;
    String Expected;
  } inserts[] = {
      {"XY", "abc", 1, "XYabc"}, {"XY", "abc", 2, "aXYbc"}, {"XY", "abc", 4, "abcXY"},
      {"XY", "abc", 99, "abcXY"}, {"XY", "abc", 0, "XYabc"}, {"XY", "abc", -4, "XYabc"},
      {"", "abc", 2, "abc"},     {"XY", "", 1, "XY"},       {"-", "\xC3\xA4\xC3\xB6", 2, "\xC3\xA4-\xC3\xB6"},
  };
  for (const auto& t : inserts) {
    String s = t.S;
    // The text to insert comes first and the string that is changed second.
    Insert(t.Source, s, t.Index);
    EXPECT_EQ(s, t.Expected) << t.S << " " << t.Index;
  }
}

// A count above the length gives the whole text, and a negative one gives an empty text instead of
// an error.
TEST(PartsTest, LeftRightMidAndRepeats) {
  const String u = "\xC3\xA4\xC3\xB6\xC3\xBC";  // äöü
  EXPECT_EQ(LeftStr("abc", 2), "ab");
  EXPECT_EQ(LeftStr("abc", 5), "abc");
  EXPECT_EQ(LeftStr("abc", -1), "");
  EXPECT_EQ(LeftStr(u, 1), "\xC3\xA4");
  EXPECT_EQ(RightStr("abc", 2), "bc");
  EXPECT_EQ(RightStr("abc", 5), "abc");
  EXPECT_EQ(RightStr("abc", 0), "");
  EXPECT_EQ(RightStr(u, 1), "\xC3\xBC");
  EXPECT_EQ(MidStr("abcdef", 3, 2), "cd");
  EXPECT_EQ(StringOfChar(U'x', 3), "xxx");
  // The count is in characters: two times 0x20AC makes six bytes.
  EXPECT_EQ(StringOfChar(0x20AC, 2), "\xE2\x82\xAC\xE2\x82\xAC");
  EXPECT_EQ(StringOfChar(U'x', 0), "");
  EXPECT_EQ(StringOfChar(U'x', -2), "");
  EXPECT_EQ(DupeString("ab", 3), "ababab");
  EXPECT_EQ(DupeString("ab", 0), "");
  EXPECT_EQ(DupeString("ab", -1), "");
  // Reversal moves whole characters; reversing the bytes would leave the two-byte and four-byte
  // letters ill-formed.
  EXPECT_EQ(ReverseString("a\xC3\xA4" "b\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80" "b\xC3\xA4" "a");
  EXPECT_EQ(ReverseString(""), "");
}

TEST(PartsTest, StartsEndsContains) {
  // The values index names below, so the two lists must keep the same order.
  enum Fn { fStartsStr, fEndsStr, fContainsStr, fStartsText, fEndsText, fContainsText };
  const char* names[] = {"StartsStr", "EndsStr", "ContainsStr", "StartsText", "EndsText", "ContainsText"};
  struct {
    // Selects the function for the row. An empty Sub is found by the Starts and Ends functions but
    // not by the Contains ones, in line with Pos giving 0 for it. The row with \xAC shows that a
    // matching last byte is not enough; whole characters must match.
    Fn F;
    String Sub, Text;
    bool Expected;
  } table[] = {
      {fStartsStr, "ab", "abc", true},        {fStartsStr, "AB", "abc", false},
      {fStartsStr, "", "abc", true},          {fStartsStr, "abcd", "abc", false},
      {fEndsStr, "bc", "abc", true},          {fEndsStr, "BC", "abc", false},
      {fEndsStr, "", "abc", true},            {fEndsStr, "\xAC", "\xE2\x82\xAC", false},
      {fContainsStr, "b", "abc", true},       {fContainsStr, "", "abc", false},
      {fContainsStr, "B", "abc", false},      {fStartsText, "AB", "abc", true},
      {fStartsText, "\xC3\x84", "\xC3\xA4x", true},   // Ä / ä
      {fStartsText, "abcd", "abc", false},    {fStartsText, "", "", true},
      {fEndsText, "\xCE\xA3", "\xCE\xBF\xCF\x82", true},  // Σ ends "ος"
      {fEndsText, "X", "abc", false},         {fContainsText, "\xC3\x96L", "k\xC3\xB6ln", true},
      {fContainsText, "", "abc", false},      {fContainsText, "Z", "abc", false},
  };
  for (const auto& t : table) {
    bool r = false;
    switch (t.F) {
      case fStartsStr: r = StartsStr(t.Sub, t.Text); break;
      case fEndsStr: r = EndsStr(t.Sub, t.Text); break;
      // The Contains functions take the text first and the part second, the reverse of the Starts
      // and Ends functions.
      case fContainsStr: r = ContainsStr(t.Text, t.Sub); break;
      case fStartsText: r = StartsText(t.Sub, t.Text); break;
      case fEndsText: r = EndsText(t.Sub, t.Text); break;
      case fContainsText: r = ContainsText(t.Text, t.Sub); break;
    }
    EXPECT_EQ(r, t.Expected) << names[t.F] << "(" << t.Sub << ", " << t.Text << ")";
  }
  EXPECT_TRUE(AnsiStartsText("ABC", "abcdef"));
  EXPECT_TRUE(AnsiContainsText("Hello World", "WORLD"));
}

// These indexes count from 0 and use -1 for no match, unlike string positions, where 0 means not
// found. The Text forms ignore case beyond ASCII as well.
TEST(PartsTest, IndexAndMatch) {
  EXPECT_EQ(IndexStr("b", {"a", "b", "c"}), 1);
  EXPECT_EQ(IndexStr("B", {"a", "b", "c"}), -1);
  EXPECT_EQ(IndexText("B", {"a", "b", "c"}), 1);
  EXPECT_EQ(IndexText("\xC3\x84", {"x", "\xC3\xA4"}), 1);
  EXPECT_TRUE(MatchText("C", {"a", "c"}));
  EXPECT_FALSE(MatchStr("C", {"a", "c"}));
  EXPECT_EQ(IndexStr("a", {}), -1);
}

// Each character of Delims separates on its own, so ",;" splits at either one. Neighbouring and
// trailing separators yield empty parts: "a,,b," gives four. An empty text gives no parts at all,
// not one empty part. The middle dot must split as one character, or a stray byte would remain in
// the parts.
TEST(PartsTest, SplitString) {
  struct {
    String S, Delims;
    TStringDynArray Expected;
  } table[] = {
      {"a,b,c", ",", {"a", "b", "c"}},
      {"a,b;c", ",;", {"a", "b", "c"}},
      {"a,,b,", ",", {"a", "", "b", ""}},
      {",", ",", {"", ""}},
      {"", ",", {}},
      {"abc", "", {"abc"}},
      {"abc", ",", {"abc"}},
      {"x\xC2\xB7y\xC2\xB7z", "\xC2\xB7", {"x", "y", "z"}},  // middle dot
  };
  for (const auto& t : table) EXPECT_EQ(SplitString(t.S, t.Delims), t.Expected) << t.S;
}

TEST(PartsTest, Delimiters) {
  const String s = "a.b\xC3\xA4/c";  // a . b ä / c
  // Any character of the first argument counts and the rightmost hit wins: the dot is at 2 and the
  // slash at 5, so the result is 5.
  EXPECT_EQ(LastDelimiter("./", s), 5);
  EXPECT_EQ(LastDelimiter(".", s), 2);
  EXPECT_EQ(LastDelimiter("\xC3\xA4", s), 4);
  EXPECT_EQ(LastDelimiter("x", s), 0);
  EXPECT_EQ(LastDelimiter("", s), 0);
  EXPECT_TRUE(IsDelimiter("./", s, 2));
  EXPECT_TRUE(IsDelimiter("\xC3\xA4", s, 4));
  EXPECT_FALSE(IsDelimiter("./", s, 1));
  EXPECT_FALSE(IsDelimiter("./", s, 0));
  // The text has six characters in seven bytes, so 7 is outside although a byte of that number
  // exists. Indexes outside the text give false, not an error.
  EXPECT_FALSE(IsDelimiter("./", s, 7));
}

// ---------------------------------------------------------------------------
// Trimming and comparison

TEST(TrimTest, RemovesControlsAndSpaces) {
  struct {
    // Control characters and the space go, from the ends only; blanks inside stay. The NUL rows
    // pass their lengths explicitly so that the NULs become part of the strings.
    String S, Both, Left, Right;
  } table[] = {
      {"", "", "", ""},
      {"   ", "", "", ""},
      {" \t a b \r\n", "a b", "a b \r\n", " \t a b"},
      {String("\0x\0", 3), "x", String("x\0", 2), String("\0x", 2)},
      {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},  // no-break space stays
      {"abc", "abc", "abc", "abc"},
  };
  for (const auto& t : table) {
    EXPECT_EQ(Trim(t.S), t.Both);
    EXPECT_EQ(TrimLeft(t.S), t.Left);
    EXPECT_EQ(TrimRight(t.S), t.Right);
  }
}

TEST(CompareTest, OrdinalAndAsciiText) {
  struct {
    String A, B;
    // Expected signs of CompareStr and CompareText. For "_" and "a" they differ: by code 95 is
    // below 97, but CompareText sees the letter as "A", which is 65, and puts the underscore after
    // it.
    int Str, Text;
  } table[] = {
      {"abc", "abc", 0, 0},   {"abc", "abd", -1, -1}, {"abc", "ab", 1, 1},  {"", "", 0, 0},
      {"", "a", -1, -1},      {"ABC", "abc", -1, 0},  {"a", "B", 1, -1},    {"_", "a", -1, 1},  // letters compare as upper case
      {"\xC3\xA4", "\xC3\x84", 1, 1},                 // non-ASCII: ordinal in both
      {"\xC3\xA4", "z", 1, 1},                        {"\xF0\x9F\x98\x80", "\xEF\xBF\xBD", 1, 1},
  };
  for (const auto& t : table) {
    EXPECT_EQ(Sgn(CompareStr(t.A, t.B)), t.Str) << t.A << " " << t.B;
    // Swapping the arguments must turn the sign round; a sort that uses the function depends on
    // this.
    EXPECT_EQ(Sgn(CompareStr(t.B, t.A)), -t.Str);
    EXPECT_EQ(Sgn(CompareText(t.A, t.B)), t.Text) << t.A << " " << t.B;
    EXPECT_EQ(SameStr(t.A, t.B), t.Str == 0);
    EXPECT_EQ(SameText(t.A, t.B), t.Text == 0);
  }
}

TEST(CompareTest, LocaleAwareUnicode) {
  // Properties that hold under any UTF-8 collation and under code-point order.
  struct {
    String A, B;
    // Expected answer when case is ignored, under any collation. The Greek row needs the final
    // sigma to equal the ordinary one.
    bool SameText;
  } table[] = {
      {"abc", "ABC", true},
      {"\xC3\x84\xC3\x96\xC3\x9C", "\xC3\xA4\xC3\xB6\xC3\xBC", true},  // ÄÖÜ / äöü
      {"\xCE\xA3\xCE\x99\xCE\xA3", "\xCF\x83\xCE\xB9\xCF\x82", true},  // ΣΙΣ / σις
      {"\xD0\x9C\xD0\x98\xD0\xA0", "\xD0\xBC\xD0\xB8\xD1\x80", true},  // МИР / мир
      {"stra\xC3\x9F" "e", "STRA\xC3\x9F" "E", true},
      {"abc", "abd", false},
      {"a", "", false},
      {"\xC3\xA4", "a", false},
  };
  for (const auto& t : table) {
    EXPECT_EQ(AnsiSameText(t.A, t.B), t.SameText) << t.A << " " << t.B;
    EXPECT_EQ(AnsiCompareText(t.A, t.B) == 0, t.SameText) << t.A << " " << t.B;
    // Which of two different texts comes first may depend on the locale, so the table checks only
    // that both directions agree with each other.
    EXPECT_EQ(Sgn(AnsiCompareText(t.A, t.B)), -Sgn(AnsiCompareText(t.B, t.A)));
    EXPECT_EQ(AnsiSameStr(t.A, t.B), t.A == t.B);
    // With case respected, 0 is allowed only for identical bytes. A collation may rank two
    // different strings as equal, and that must not come out as a match.
    EXPECT_EQ(AnsiCompareStr(t.A, t.B) == 0, t.A == t.B);
    EXPECT_EQ(Sgn(AnsiCompareStr(t.A, t.B)), -Sgn(AnsiCompareStr(t.B, t.A)));
  }
  EXPECT_LT(AnsiCompareStr("a", "b"), 0);
  // By code point "B" comes before "a", so this order and the next hold only if case is really
  // ignored.
  EXPECT_LT(AnsiCompareText("apple", "BANANA"), 0);
  EXPECT_GT(AnsiCompareText("Zebra", "apple"), 0);
  EXPECT_LT(AnsiCompareStr("", "a"), 0);
  // Embedded NULs and ill-formed bytes compare without fault.
  EXPECT_NE(AnsiCompareStr(String("a\0b", 3), String("a\0c", 3)), 0);
  // Both bytes would decode to U+FFFD, so comparing the decoded texts would call them equal; the
  // difference in the raw bytes has to count.
  EXPECT_NE(AnsiCompareStr("\xFF", "\xFE"), 0);
  EXPECT_FALSE(AnsiSameText("\xFF", "\xFE"));
}

// ---------------------------------------------------------------------------
// Replacing and quoting

TEST(ReplaceTest, StringReplace) {
  // Without rfReplaceAll only the first match is replaced, and without rfIgnoreCase the case must
  // match.
  const TReplaceFlags none, all{rfReplaceAll}, icase{rfIgnoreCase}, both{rfReplaceAll, rfIgnoreCase};
  struct {
    // Replaced text is not searched again: "aaa" with "aa" to "a" becomes "aa", where another pass
    // would shorten it to "a". An empty Old changes nothing. When case is ignored, the match in S
    // can have another byte length than Old, so the length to skip must come from S: a three-byte
    // letter matches a two-byte pattern here.
    String S, Old, New;
    TReplaceFlags Flags;
    String Expected;
  } table[] = {
      {"aXbXc", "X", "-", none, "a-bXc"},
      {"aXbXc", "X", "-", all, "a-b-c"},
      {"aXbxc", "x", "-", all, "aXb-c"},
      {"aXbxc", "x", "-", both, "a-b-c"},
      {"aXbxc", "x", "-", icase, "a-bxc"},
      {"aaaa", "aa", "b", all, "bb"},
      {"aaa", "aa", "a", all, "aa"},  // not overlapping, left to right
      {"abc", "", "X", all, "abc"},
      {"", "a", "X", all, ""},
      {"abc", "abc", "", all, ""},
      {"abc", "b", "\xC3\xA4\xC3\xA4", all, "a\xC3\xA4\xC3\xA4" "c"},
      // Case-insensitive across letters whose UTF-8 lengths differ (ⱥ/Ⱥ).
      {"x\xE2\xB1\xA5y\xC8\xBAz", "\xC8\xBA", "_", both, "x_y_z"},
      {"Stra\xC3\x9F" "e STRASSE", "STRA\xC3\x9F" "E", "road", both, "road STRASSE"},
      {"\xCE\x9F\xCE\xB4\xCF\x8C\xCF\x82", "\xCE\xBF\xCE\xB4", "X", icase, "X\xCF\x8C\xCF\x82"},
      // An ill-formed pattern only matches whole characters.
      {"\xE2\x82\xAC", "\x82\xAC", "X", all, "\xE2\x82\xAC"},
  };
  for (const auto& t : table)
    EXPECT_EQ(StringReplace(t.S, t.Old, t.New, t.Flags), t.Expected) << t.S << " " << t.Old;
  // Both shortcuts replace every match; ReplaceStr respects case and ReplaceText ignores it.
  EXPECT_EQ(ReplaceStr("a.b.c", ".", "::"), "a::b::c");
  EXPECT_EQ(ReplaceText("One one ONE", "one", "1"), "1 1 1");
}

TEST(QuoteTest, QuotedStr) {
  EXPECT_EQ(QuotedStr(""), "''");
  EXPECT_EQ(QuotedStr("abc"), "'abc'");
  EXPECT_EQ(QuotedStr("it's"), "'it''s'");
  // Each of the two marks inside is doubled, which makes four, and the enclosing pair brings it to
  // six.
  EXPECT_EQ(QuotedStr("''"), "''''''");
  EXPECT_EQ(AnsiQuotedStr("say \"hi\"", U'"'), "\"say \"\"hi\"\"\"");
  // The quote is a character, not a byte. 0xAB takes two bytes in UTF-8, is doubled as a whole,
  // and the same mark opens and closes the text.
  EXPECT_EQ(AnsiQuotedStr("a\xC2\xAB" "b", 0xAB), "\xC2\xAB" "a\xC2\xAB\xC2\xAB" "b\xC2\xAB");
}

TEST(QuoteTest, ExtractAndDequote) {
  struct {
    String Src;
    Char Quote;
    // Rest is what remains in the source after the call. It tells an empty quoted text from an
    // unquoted one: both give an empty Result, but only the unquoted source stays in place. In
    // "'''' y" the first mark opens, the next two stand for one quote and the fourth closes,
    // leaving " y".
    String Result, Rest;
  } extracts[] = {
      {"'abc'def", U'\'', "abc", "def"},
      {"'it''s' x", U'\'', "it's", " x"},
      {"''", U'\'', "", ""},
      {"'''' y", U'\'', "'", " y"},
      {"'unterminated", U'\'', "unterminated", ""},
      {"abc'", U'\'', "", "abc'"},  // not quoted: Src stays
      {"", U'\'', "", ""},
      {"\"a\"\"b\"", U'"', "a\"b", ""},
      {"\xC2\xAB\xC3\xA4\xC2\xAB!", 0xAB, "\xC3\xA4", "!"},
  };
  for (const auto& t : extracts) {
    // The call removes what it has read from its argument, so it gets a copy.
    String src = t.Src;
    EXPECT_EQ(AnsiExtractQuotedStr(src, t.Quote), t.Result) << t.Src;
    EXPECT_EQ(src, t.Rest) << t.Src;
  }
  struct {
    String S;
    String Expected;
  } dequotes[] = {
      {"'abc'", "abc"},     {"'it''s'", "it's"}, {"abc", "abc"},   {"", ""},
      {"''", ""},           {"'", ""},           {"'abc", "'abc"}, {"abc'", "abc'"},
      {"'a''", "a'"},
      {"'ab'cd", "'ab'cd"},  // text after the closing quote is not dropped
      {"'a'b'", "'a'b'"},
  };
  // Dequoting is all or nothing where extraction is not: "'abc" and "'ab'cd" come back unchanged,
  // while AnsiExtractQuotedStr accepts a missing end and leaves trailing text in its source.
  for (const auto& t : dequotes) EXPECT_EQ(AnsiDequotedStr(t.S, U'\''), t.Expected) << t.S;
}

// ---------------------------------------------------------------------------
// Integers and booleans

TEST(IntToStrTest, Decimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-5), "-5");
  EXPECT_EQ(IntToStr(MaxInt), "2147483647");
  // The lowest value is written as a subtraction because 2147483648 does not fit a 32-bit int, so
  // the negated literal would have a wider type.
  EXPECT_EQ(IntToStr(Integer(-2147483647 - 1)), "-2147483648");
  EXPECT_EQ(IntToStr(MaxInt64), "9223372036854775807");
  EXPECT_EQ(IntToStr(MinInt64), "-9223372036854775808");
  EXPECT_EQ(UIntToStr(UInt64(18446744073709551615u)), "18446744073709551615");
  EXPECT_EQ(UIntToStr(Cardinal(4294967295u)), "4294967295");
  // Other integer types must also find an overload without ambiguity, so these lines test
  // compilation as much as the result.
  EXPECT_EQ(IntToStr(std::size_t(42)), "42");
  EXPECT_EQ(IntToStr(short(-7)), "-7");
  EXPECT_EQ(IntToStr(123456789012LL), "123456789012");
}

TEST(IntToStrTest, Hex) {
  struct {
    Int64 Value;
    // Chooses the overload. The width decides how a negative number looks: -1 is eight F digits as
    // an Integer and sixteen as an Int64.
    bool Is64;
    // A minimum, not a limit: 255 with 4 is padded to "00FF", but 0xABCDEF with 2 keeps its six
    // digits. Zero and negative values add no padding.
    Integer Digits;
    String Expected;
  } table[] = {
      {0, false, 0, "0"},          {0, false, 4, "0000"},        {255, false, 1, "FF"},
      {255, false, 4, "00FF"},     {0xABCDEF, false, 2, "ABCDEF"}, {-1, false, 1, "FFFFFFFF"},
      {-1, true, 1, "FFFFFFFFFFFFFFFF"}, {0x123456789A, true, 12, "00123456789A"},
      {MinInt64, true, 0, "8000000000000000"}, {10, false, -3, "A"},
  };
  for (const auto& t : table) {
    // The cast is needed to reach the 32-bit overload; Value itself is an Int64 and would print -1
    // with sixteen digits.
    String r = t.Is64 ? IntToHex(t.Value, t.Digits) : IntToHex(static_cast<Integer>(t.Value), t.Digits);
    EXPECT_EQ(r, t.Expected) << t.Value;
  }
  EXPECT_EQ(IntToHex(UInt64(0xFFFFFFFFFFFFFFFFu), 2), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(IntToHex(0xFFu, 4), "00FF");
}

TEST(HexTest, DigitsPairsAndBytes) {
  EXPECT_EQ(HexDigitValue('0'), 0);
  EXPECT_EQ(HexDigitValue('9'), 9);
  EXPECT_EQ(HexDigitValue('a'), 10);
  EXPECT_EQ(HexDigitValue('F'), 15);
  // Most of these are the direct neighbours of the accepted ranges: "/" and ":" around the digits,
  // "@" and "G" around the capitals, "`" and "g" around the small letters. The byte 0xC3 is
  // negative where char is signed, so it must not be used unconverted as a table index.
  for (char c : {'g', 'G', ' ', '/', ':', '@', '`', '\0', '\xC3'}) EXPECT_EQ(HexDigitValue(c), -1) << int(c);
  struct {
    String Text;
    // An offset from 0 here, unlike the character positions of the text functions.
    std::size_t Pos;
    // The result is an int so that -1 can report a failure beside the full range 0 to 255. "12" at
    // offset 1 fails because only one digit is left.
    int Byte;
  } pairs[] = {{"ff", 0, 255}, {"x0A", 1, 10}, {"0", 0, -1}, {"0g", 0, -1}, {"12", 1, -1}, {"12", 2, -1}, {"", 0, -1}};
  for (const auto& p : pairs) EXPECT_EQ(HexByteAt(p.Text, p.Pos), p.Byte) << p.Text << p.Pos;
  struct {
    String Text;
    bool Ok;
    String Bytes;
  } texts[] = {{"", true, ""}, {"00fF10", true, String("\0\xff\x10", 3)}, {"abc", false, ""}, {"0x", false, ""},
               {"01 2", false, ""}};
  for (const auto& t : texts) {
    // Starting with other content shows that the output is emptied on failure too and does not
    // keep its old bytes. An odd number of digits fails, and so does "0x", since no prefix is
    // accepted here.
    String bytes = "old";
    EXPECT_EQ(HexToBytes(t.Text, bytes), t.Ok) << t.Text;
    EXPECT_EQ(bytes, t.Bytes) << t.Text;
  }
}

struct IntParseCase {
  String S;
  bool Ok;
  // Read only when Ok is true; the 0 in rejected rows is a filler.
  Integer Value;
};

class StrToIntTest : public ::testing::TestWithParam<IntParseCase> {};

// Checks the Try, plain and Def forms on the same text, so they cannot drift apart in what they
// accept.
TEST_P(StrToIntTest, ParsesOrRaises) {
  const IntParseCase& c = GetParam();
  // No row expects 12345, so a call that reports success without storing a value is noticed.
  Integer v = 12345;
  EXPECT_EQ(TryStrToInt(c.S, v), c.Ok) << "'" << c.S << "'";
  if (c.Ok) {
    EXPECT_EQ(v, c.Value);
    EXPECT_EQ(StrToInt(c.S), c.Value);
    // -99 appears in no row, which shows whether the default was used: it must not be here and
    // must be in the other branch.
    EXPECT_EQ(StrToIntDef(c.S, -99), c.Value);
  } else {
    EXPECT_EQ(StrToIntDef(c.S, -99), -99);
    // The message quotes the input exactly as given, with its blanks and control characters.
    ExpectRaises<EConvertError>([&] { StrToInt(c.S); }, "'" + c.S + "' is not a valid integer value");
  }
}

// Leading spaces are accepted, but a leading tab or trailing space is not. A sign comes before the
// "$" or "0x" prefix, never after it. Hex digits fill the 32 bits directly, so $FFFFFFFF is -1,
// while the decimal 2147483648 is out of range and $100000000 needs a 33rd bit. An embedded NUL
// does not end the number; it makes it invalid. The last row is a full-width digit one, which does
// not count as a digit.
INSTANTIATE_TEST_SUITE_P(
    All, StrToIntTest,
    ::testing::Values(IntParseCase{"0", true, 0}, IntParseCase{"12", true, 12}, IntParseCase{"+5", true, 5},
                      IntParseCase{"-5", true, -5}, IntParseCase{" 12", true, 12}, IntParseCase{"   -3", true, -3},
                      IntParseCase{"007", true, 7}, IntParseCase{"2147483647", true, 2147483647},
                      IntParseCase{"-2147483648", true, -2147483647 - 1}, IntParseCase{"$1F", true, 31},
                      IntParseCase{"$ff", true, 255}, IntParseCase{"0x10", true, 16}, IntParseCase{"0X10", true, 16},
                      IntParseCase{"-$10", true, -16}, IntParseCase{"$7FFFFFFF", true, 2147483647},
                      IntParseCase{"$FFFFFFFF", true, -1}, IntParseCase{"$80000000", true, -2147483647 - 1},
                      IntParseCase{"2147483648", false, 0}, IntParseCase{"-2147483649", false, 0},
                      IntParseCase{"99999999999999999999999", false, 0}, IntParseCase{"$100000000", false, 0},
                      IntParseCase{"", false, 0}, IntParseCase{" ", false, 0}, IntParseCase{"$", false, 0},
                      IntParseCase{"0x", false, 0}, IntParseCase{"-", false, 0}, IntParseCase{"+", false, 0},
                      IntParseCase{"12 ", false, 0}, IntParseCase{"--5", false, 0}, IntParseCase{"+-5", false, 0},
                      IntParseCase{"1.0", false, 0}, IntParseCase{"1e3", false, 0}, IntParseCase{"abc", false, 0},
                      IntParseCase{"$G", false, 0}, IntParseCase{"\t5", false, 0}, IntParseCase{"$-5", false, 0},
                      IntParseCase{String("1\0" "2", 3), false, 0}, IntParseCase{"\xEF\xBC\x91", false, 0}));

// The same rules at 64 bits: sixteen F digits give -1, a seventeenth digit is too many, and
// decimal values must stay within MinInt64 and MaxInt64.
TEST(StrToInt64Test, RangeAndErrors) {
  struct {
    String S;
    bool Ok;
    Int64 Value;
  } table[] = {
      {"9223372036854775807", true, MaxInt64},
      {"-9223372036854775808", true, MinInt64},
      {"9223372036854775808", false, 0},
      {"-9223372036854775809", false, 0},
      {"2147483648", true, 2147483648LL},
      {"$FFFFFFFFFFFFFFFF", true, -1},
      {"0x8000000000000000", true, MinInt64},
      {"$10000000000000000", false, 0},
      {" -42", true, -42},
      {"42 ", false, 0},
      {"", false, 0},
  };
  for (const auto& t : table) {
    Int64 v = 0;
    EXPECT_EQ(TryStrToInt64(t.S, v), t.Ok) << t.S;
    if (t.Ok) {
      EXPECT_EQ(v, t.Value) << t.S;
      EXPECT_EQ(StrToInt64(t.S), t.Value);
    } else {
      EXPECT_EQ(StrToInt64Def(t.S, 7), 7);
      ExpectRaises<EConvertError>([&] { StrToInt64(t.S); }, "'" + t.S + "' is not a valid integer value");
    }
  }
  struct {
    String S;
    bool Ok;
    UInt64 Value;
  } unsignedTable[] = {
      {"18446744073709551615", true, 18446744073709551615u},
      {"18446744073709551616", false, 0},
      {"$FFFFFFFFFFFFFFFF", true, 18446744073709551615u},
      {"+1", true, 1},
      {"-1", false, 0},
      {"-0", false, 0},
  };
  for (const auto& t : unsignedTable) {
    UInt64 v = 0;
    EXPECT_EQ(TryStrToUInt64(t.S, v), t.Ok) << t.S;
    if (t.Ok) {
      EXPECT_EQ(v, t.Value);
    } else {
      EXPECT_EQ(StrToUInt64Def(t.S, 3), 3u);
      ExpectRaises<EConvertError>([&] { StrToUInt64(t.S); }, "'" + t.S + "' is not a valid integer value");
    }
  }
}

TEST(BoolTest, ToAndFromText) {
  // Without the second argument the result is numeric, with -1 for true; only passing true gives
  // words.
  EXPECT_EQ(BoolToStr(true), "-1");
  EXPECT_EQ(BoolToStr(false), "0");
  EXPECT_EQ(BoolToStr(true, true), "True");
  EXPECT_EQ(BoolToStr(false, true), "False");
  struct {
    String S;
    // Any text that reads as a number is accepted and is true unless zero, so "0.5" is true and
    // must not be rounded to an integer first. A leading blank is tolerated before a number (" 0")
    // but not before a word (" True").
    bool Ok, Value;
  } table[] = {
      {"True", true, true},  {"true", true, true},   {"TRUE", true, true},  {"False", true, false},
      {"false", true, false}, {"-1", true, true},    {"0", true, false},    {"1", true, true},
      {"2", true, true},     {"0.0", true, false},   {"0.5", true, true},   {"1e3", true, true},
      {" 0", true, false},   {"", false, false},     {"yes", false, false}, {"Truex", false, false},
      {"1e", false, false},  {".", false, false},    {"NaN", false, false}, {" True", false, false},
  };
  for (const auto& t : table) {
    // Starts with the opposite of the expected value, so a call that succeeds without storing its
    // result fails the check below.
    bool v = !t.Value;
    EXPECT_EQ(TryStrToBool(t.S, v), t.Ok) << t.S;
    if (t.Ok) {
      EXPECT_EQ(v, t.Value) << t.S;
      EXPECT_EQ(StrToBool(t.S), t.Value);
    } else {
      EXPECT_EQ(StrToBoolDef(t.S, true), true);
      ExpectRaises<EConvertError>([&] { StrToBool(t.S); }, "'" + t.S + "' is not a valid boolean value");
    }
  }
}

TEST(BoolTest, CustomBoolStrs) {
  // The two lists are shared by all boolean conversions and outlive this test, so their contents
  // are saved here and restored at the end. The expectations in between do not leave the test
  // early, so the restoring lines are reached.
  TStringDynArray savedTrue = TrueBoolStrs(), savedFalse = FalseBoolStrs();
  TrueBoolStrs() = {"Ja", "Yes"};
  FalseBoolStrs() = {"Nein", "No"};
  // The first entry of a list is the one written; every entry is accepted when reading, whatever
  // its case, so "yes" matches the second one.
  EXPECT_EQ(BoolToStr(true, true), "Ja");
  EXPECT_EQ(BoolToStr(false, true), "Nein");
  EXPECT_TRUE(StrToBool("yes"));
  EXPECT_FALSE(StrToBool("NO"));
  // Custom lists replace the default words instead of adding to them: "True" is now unknown and
  // the default false comes back.
  EXPECT_FALSE(StrToBoolDef("True", false));
  // An emptied list falls back to the default texts.
  TrueBoolStrs().clear();
  FalseBoolStrs().clear();
  EXPECT_EQ(BoolToStr(true, true), "True");
  EXPECT_TRUE(StrToBool("true"));
  // Without these two lines later tests would run with empty lists instead of the ones they
  // started with.
  TrueBoolStrs() = savedTrue;
  FalseBoolStrs() = savedFalse;
}

// ---------------------------------------------------------------------------
// File names

TEST(FileNameTest, Parts) {
  struct {
    // In each row Path and FileName joined give Name again. Dir is Path without its last
    // delimiter, except at a root, where "/" and "C:\" keep it. Ext starts at the last dot of the
    // file name and includes it; a dot in a directory does not count, and ".bashrc" is all
    // extension. Both slash and backslash separate, even mixed in one name.
    String Name, FileName, Path, Dir, Ext;
  } table[] = {
      {"/home/u/report.txt", "report.txt", "/home/u/", "/home/u", ".txt"},
      {"report.tar.gz", "report.tar.gz", "", "", ".gz"},
      {"/home/u.d/readme", "readme", "/home/u.d/", "/home/u.d", ""},
      {"/dir/", "", "/dir/", "/dir", ""},
      {"/file", "file", "/", "/", ""},
      {"/", "", "/", "/", ""},
      {"", "", "", "", ""},
      {"C:\\Data\\Grid.ini", "Grid.ini", "C:\\Data\\", "C:\\Data", ".ini"},
      {"C:\\Grid.ini", "Grid.ini", "C:\\", "C:\\", ".ini"},
      {"mixed\\dir/name.x", "name.x", "mixed\\dir/", "mixed\\dir", ".x"},
      {".bashrc", ".bashrc", "", "", ".bashrc"},
      {"a.", "a.", "", "", "."},
      {"/t/\xC3\xA4rger.\xC3\xB6", "\xC3\xA4rger.\xC3\xB6", "/t/", "/t", ".\xC3\xB6"},
  };
  for (const auto& t : table) {
    EXPECT_EQ(ExtractFileName(t.Name), t.FileName) << t.Name;
    EXPECT_EQ(ExtractFilePath(t.Name), t.Path) << t.Name;
    EXPECT_EQ(ExtractFileDir(t.Name), t.Dir) << t.Name;
    EXPECT_EQ(ExtractFileExt(t.Name), t.Ext) << t.Name;
  }
}

TEST(FileNameTest, ChangeExtAndDelimiters) {
  struct {
    // Only the part from the last dot of the file name is replaced, so "a.b.c" with an empty Ext
    // becomes "a.b". The dot in "d.x/a" belongs to the directory, and the extension is added.
    String Name, Ext, Expected;
  } exts[] = {
      {"a.txt", ".csv", "a.csv"},     {"a", ".csv", "a.csv"},          {"a.b.c", "", "a.b"},
      {"d.x/a", ".y", "d.x/a.y"},     {"d.x\\a", ".y", "d.x\\a.y"},    {"", ".y", ".y"},
  };
  for (const auto& t : exts) EXPECT_EQ(ChangeFileExt(t.Name, t.Ext), t.Expected) << t.Name;
  struct {
    // A delimiter is added only if neither kind is at the end. The empty name stays empty, since
    // adding one would turn it into the root directory, and for the same reason "/" is not
    // shortened to nothing.
    String S, Included, Excluded;
  } delims[] = {
      {"/tmp", "/tmp/", "/tmp"},   {"/tmp/", "/tmp/", "/tmp"}, {"C:\\x\\", "C:\\x\\", "C:\\x"},
      {"/", "/", "/"},             {"", "", ""},              {"a", "a/", "a"},
  };
  for (const auto& t : delims) {
    EXPECT_EQ(IncludeTrailingPathDelimiter(t.S), t.Included) << t.S;
    EXPECT_EQ(ExcludeTrailingPathDelimiter(t.S), t.Excluded) << t.S;
  }
  EXPECT_TRUE(IsPathDelimiter("a/b", 2));
  EXPECT_TRUE(IsPathDelimiter("a\\b", 2));
  EXPECT_FALSE(IsPathDelimiter("a/b", 1));
  // Positions count from 1, so 4 is just past the end of the three characters and gives false.
  EXPECT_FALSE(IsPathDelimiter("a/b", 4));
}

// ---------------------------------------------------------------------------
// Lines

TEST(LinesTest, AdjustLineBreaks) {
  struct {
    // CR followed by LF is one break, but LF followed by CR is two: "a\n\rb" becomes two breaks in
    // either style. A pair that is already right must not be doubled.
    String S, CRLF, LF;
  } table[] = {
      {"", "", ""},
      {"a\nb", "a\r\nb", "a\nb"},
      {"a\rb", "a\r\nb", "a\nb"},
      {"a\r\nb", "a\r\nb", "a\nb"},
      {"a\n\rb", "a\r\n\r\nb", "a\n\nb"},
      {"\r\n\r\n", "\r\n\r\n", "\n\n"},
      {"x\r", "x\r\n", "x\n"},
  };
  for (const auto& t : table) {
    // With no style given the result is CRLF, although sLineBreak is a plain LF; callers that want
    // the platform's break must pass tlbsLF.
    EXPECT_EQ(AdjustLineBreaks(t.S), t.CRLF);
    EXPECT_EQ(AdjustLineBreaks(t.S, tlbsLF), t.LF);
  }
  EXPECT_EQ(AdjustLineBreaks("a\nb", tlbsCR), "a\rb");
  EXPECT_STREQ(sLineBreak, "\n");
}

TEST(LinesTest, WrapText) {
  // The characters after which a line may be broken. The character itself stays on the upper line,
  // as in "well-" followed by "known".
  const TSysCharSet blanks{' ', '-', '\t'};
  struct {
    String Line;
    // The limit counts characters and applies to the words, not to the blank behind them. With 7,
    // "aaa bbb" just fits and its blank becomes the eighth character; with 6, "bbb" would end at
    // column 7, so the break comes before it.
    Integer MaxCol;
    String Expected;
  } table[] = {
      {"aaa bbb ccc", 5, "aaa \nbbb \nccc"},
      {"aaa bbb ccc", 6, "aaa \nbbb \nccc"},
      {"aaa bbb ccc", 7, "aaa bbb \nccc"},       // a trailing blank may pass the column
      {"aaa bbb ccc", 8, "aaa bbb \nccc"},
      {"aaa bbb ccc", 20, "aaa bbb ccc"},
      {"abcdefghij", 3, "abcdefghij"},             // no break point: left long
      {"well-known words", 6, "well-\nknown \nwords"},
      {"a   b", 2, "a  \nb"},                       // blanks at the new line's start go
      {"'aa bb cc' dd", 4, "'aa bb cc' \ndd"},      // never inside quotes
      {"aa\nbb cc dd", 5, "aa\nbb cc \ndd"},        // existing break restarts the count
      {"\xC3\xA4\xC3\xA4\xC3\xA4 \xC3\xB6\xC3\xB6", 4, "\xC3\xA4\xC3\xA4\xC3\xA4 \n\xC3\xB6\xC3\xB6"},  // counts characters
      {"", 5, ""},
  };
  for (const auto& t : table) EXPECT_EQ(WrapText(t.Line, "\n", blanks, t.MaxCol), t.Expected) << t.Line;
  // The break text is inserted as given and may be any string. "one" and its blank fill the four
  // columns, and "two" goes behind the break.
  EXPECT_EQ(WrapText("one two", "<br>", blanks, 4), "one <br>two");
  EXPECT_EQ(WrapText(String(50, 'x') + " y"), String(50, 'x') + " \ny");  // 45 columns: first break point
  // The run of x and its blank take 41 columns, and the ten y would end at column 51, past the
  // default limit, so the break goes after the blank.
  EXPECT_EQ(WrapText(String(40, 'x') + " " + String(10, 'y')), String(40, 'x') + " \n" + String(10, 'y'));
}
