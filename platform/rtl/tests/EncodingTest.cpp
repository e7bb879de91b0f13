/*
 * Pins down how TEncoding turns the UTF-8 text held in a String into bytes and back. The
 * parameterised tests put UTF-8 and both UTF-16 byte orders through the same checks, while the
 * plain tests use local tables for single-byte code pages, damaged input, lookup, preamble
 * detection and range errors. Expected bytes are built by B, compared with the result of GetBytes,
 * and usually fed to GetString as well. Encodings are shared objects, so pointer equality tells
 * which one a call returned, and nothing here deletes them.
 */
#include "platform/rtl/Encoding.h"

#include <gtest/gtest.h>

#include "platform/rtl/tests/TestHelpers.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

using namespace vx;

namespace {

// Taking int lets one list mix character literals with values above 127, as in B({'a', 0x80}). The
// cast keeps the low eight bits, and an empty list gives an empty array.
TBytes B(std::initializer_list<int> Values) {
  TBytes r;
  for (int v : Values) r.push_back(static_cast<Byte>(v));
  return r;
}

// Texts that every Unicode encoding must carry unchanged.
const String Samples[] = {
    "",
    "plain ASCII 123",
    "Gr\xC3\xBC\xC3\x9F" "e, \xC3\x84pfel und \xC3\x96l",             // German
    "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1",  // Greek
    "\xE6\xBC\xA2\xE5\xAD\x97\xE3\x81\x8B\xE3\x81\xAA",                  // CJK and kana
    "emoji \xF0\x9F\x98\x80\xF0\x9F\x91\x8D end",                        // surrogate pairs in UTF-16
    String("nul\0inside", 10),
};

}  // namespace

struct UnicodeEncodingCase {
  const char* Name;
  // Holds the getter rather than its result, so the test can call it twice and compare the two
  // pointers.
  TEncoding* (*Get)();
  Cardinal CodePage;
  TBytes Preamble;
  // "A€😀" encoded.
  TBytes Sample;
};

class UnicodeEncodingTest : public ::testing::TestWithParam<UnicodeEncodingCase> {};

TEST_P(UnicodeEncodingTest, PropertiesAndBytes) {
  const UnicodeEncodingCase& c = GetParam();
  TEncoding* e = c.Get();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e, c.Get());  // one shared object
  EXPECT_EQ(e->CodePage(), c.CodePage);
  // False even for UTF-8, where an ASCII character does take one byte: the answer is about the
  // encoding, not about a given text.
  EXPECT_FALSE(e->IsSingleByte());
  EXPECT_TRUE(TEncoding::IsStandardEncoding(e));
  EXPECT_EQ(TEncoding::GetEncoding(static_cast<Integer>(c.CodePage)), e);
  EXPECT_EQ(e->GetPreamble(), c.Preamble);
  const String text = "A\xE2\x82\xAC\xF0\x9F\x98\x80";
  EXPECT_EQ(e->GetBytes(text), c.Sample);
  // The count has to match the bytes GetBytes really writes, here 8 in all three encodings: 1+3+4
  // in UTF-8 and 2+2+4 in UTF-16.
  EXPECT_EQ(e->GetByteCount(text), static_cast<Integer>(c.Sample.size()));
  EXPECT_EQ(e->GetString(c.Sample), text);
  // Characters are counted as code points, so the emoji is one character although UTF-16 stores it
  // as two units.
  EXPECT_EQ(e->GetCharCount(c.Sample), 3);
  EXPECT_FALSE(e->EncodingName().empty());
}

TEST_P(UnicodeEncodingTest, RoundTripsEveryText) {
  TEncoding* e = GetParam().Get();
  for (const String& s : Samples) {
    TBytes bytes = e->GetBytes(s);
    EXPECT_EQ(e->GetString(bytes), s) << s;
    EXPECT_EQ(e->GetCharCount(bytes), Utf8Length(s)) << s;
    // The two maximum functions are upper bounds, not exact sizes, hence the inequalities. A
    // buffer sized by them must hold the real result, also for the empty sample, where both counts
    // are zero.
    EXPECT_LE(static_cast<Integer>(bytes.size()), e->GetMaxByteCount(Utf8Length(s)));
    EXPECT_GE(e->GetMaxCharCount(static_cast<Integer>(bytes.size())), Utf8Length(s));
  }
  // Ill-formed UTF-8 input is written as U+FFFD.
  EXPECT_EQ(e->GetString(e->GetBytes("a\xFF" "b")), "a\xEF\xBF\xBD" "b");
}

// The emoji is U+1F600. Less 0x10000 that leaves 0xF600, whose upper ten bits give the high
// surrogate 0xD83D and whose lower ten give 0xDE00. Little-endian order therefore writes 3D D8 00
// DE, and big-endian order D8 3D DE 00.
INSTANTIATE_TEST_SUITE_P(
    All, UnicodeEncodingTest,
    ::testing::Values(
        UnicodeEncodingCase{"UTF8", &TEncoding::UTF8, 65001, B({0xEF, 0xBB, 0xBF}),
                            B({0x41, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80})},
        UnicodeEncodingCase{"Unicode", &TEncoding::Unicode, 1200, B({0xFF, 0xFE}),
                            B({0x41, 0x00, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE})},
        UnicodeEncodingCase{"BigEndianUnicode", &TEncoding::BigEndianUnicode, 1201, B({0xFE, 0xFF}),
                            B({0x00, 0x41, 0x20, 0xAC, 0xD8, 0x3D, 0xDE, 0x00})}),
    [](const auto& Info) { return String(Info.param.Name); });

TEST(EncodingTest, DefaultIsUtf8) { EXPECT_EQ(TEncoding::Default(), TEncoding::UTF8()); }

// A lone surrogate or a leftover byte costs exactly one U+FFFD, and decoding goes on with the next
// unit. In the first row 0xD800 is replaced, but the 'A' after it must not be swallowed as if it
// were the other half of the pair.
TEST(EncodingTest, Utf16DecodingRepairsBadInput) {
  struct {
    TBytes Bytes;
    String Expected;
  } table[] = {
      {B({0x00, 0xD8, 0x41, 0x00}), "\xEF\xBF\xBD" "A"},           // high surrogate without low
      {B({0x00, 0xDC}), "\xEF\xBF\xBD"},                           // low surrogate alone
      {B({0x3D, 0xD8}), "\xEF\xBF\xBD"},                           // pair cut off at the end
      {B({0x41, 0x00, 0x42}), "A\xEF\xBF\xBD"},                    // odd last byte
      {B({}), ""},
  };
  for (const auto& t : table) EXPECT_EQ(TEncoding::Unicode()->GetString(t.Bytes), t.Expected);
  EXPECT_EQ(TEncoding::BigEndianUnicode()->GetString(B({0xD8, 0x00, 0x00, 0x41})), "\xEF\xBF\xBD" "A");
  // Gives three replacements for four bad bytes: 0xC0 can never start a character, 0xAF is a
  // continuation byte with no lead, and E2 82 is one cut-off sequence that is replaced as a whole.
  EXPECT_EQ(TEncoding::UTF8()->GetString(B({0x61, 0xC0, 0xAF, 0xE2, 0x82})),
            "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(EncodingTest, Ansi1252HighRange) {
  // Every byte 0x80..0x9F and the code point it stands for.
  const Char expected[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
  };
  TEncoding* ansi = TEncoding::ANSI();
  // The index is the byte's distance from 0x80, so i = 2 tests byte 0x82 against U+201A. The five
  // bytes without a printable character (81, 8D, 8F, 90, 9D) map to the code point of the same
  // value, which keeps them reversible.
  for (int i = 0; i < 32; ++i) {
    const TBytes one{static_cast<Byte>(0x80 + i)};
    EXPECT_EQ(ansi->GetString(one), CharToStr(expected[i])) << std::hex << 0x80 + i;
    EXPECT_EQ(ansi->GetBytes(CharToStr(expected[i])), one) << std::hex << 0x80 + i;
  }
}

// Holds only while the 256 bytes decode to 256 different characters. A byte decoded to U+FFFD, or
// sharing its character with another, would not come back as itself.
TEST(EncodingTest, AnsiRoundTripsEveryByte) {
  TBytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<Byte>(i));
  TEncoding* ansi = TEncoding::ANSI();
  String s = ansi->GetString(all);
  EXPECT_EQ(Utf8Length(s), 256);
  EXPECT_EQ(ansi->GetBytes(s), all);
  EXPECT_EQ(ansi->GetCharCount(all), 256);
}

// Bytes is checked in both directions, but Back differs from Text where a character has no byte,
// because the '?' written for it cannot be undone. One '?' stands for a whole code point: the
// emoji in the second row gives one, not one per surrogate.
TEST(EncodingTest, SingleByteEncodings) {
  struct {
    TEncoding* E;
    Cardinal CodePage;
    String Text;
    TBytes Bytes;
    String Back;  // what the bytes decode to
  } table[] = {
      {TEncoding::ANSI(), 1252, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", B({'G', 'r', 0xFC, 0xDF, 'e', ' ', 0x80}),
       "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC"},
      // Not in 1252: Greek, CJK, emoji, U+0080 (no byte stands for it).
      {TEncoding::ANSI(), 1252, "\xCE\xB1\xE6\xBC\xA2\xF0\x9F\x98\x80\xC2\x80", B({'?', '?', '?', '?'}), "????"},
      {TEncoding::ASCII(), 20127, "abc \xC3\xA4", B({'a', 'b', 'c', ' ', '?'}), "abc ?"},
      {TEncoding::GetEncoding(28591), 28591, "\xC3\xBF\xC2\x80\xE2\x82\xAC", B({0xFF, 0x80, '?'}),
       "\xC3\xBF\xC2\x80?"},
  };
  for (const auto& t : table) {
    EXPECT_TRUE(t.E->IsSingleByte());
    EXPECT_EQ(t.E->CodePage(), t.CodePage);
    EXPECT_TRUE(t.E->GetPreamble().empty());
    EXPECT_EQ(t.E->GetBytes(t.Text), t.Bytes) << t.Text;
    EXPECT_EQ(t.E->GetString(t.Bytes), t.Back);
  }
  // ASCII has no characters above 127.
  EXPECT_EQ(TEncoding::ASCII()->GetString(B({'a', 0x80, 0xFF})), "a\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(TEncoding::ANSI()->GetBytes(Char(0x20AC)), B({0x80}));
  // A single Char can be half of a surrogate pair. It has no UTF-8 form of its own, so the three
  // bytes of U+FFFD are written.
  EXPECT_EQ(TEncoding::UTF8()->GetBytes(Char(0xD800)), B({0xEF, 0xBF, 0xBD}));
}

TEST(EncodingTest, GetEncodingByCodePageAndName) {
  EXPECT_EQ(TEncoding::GetEncoding(1252), TEncoding::ANSI());
  EXPECT_EQ(TEncoding::GetEncoding(20127), TEncoding::ASCII());
  // Compares two lookups with each other, which shows that repeated calls return the same object
  // instead of creating a new one.
  EXPECT_EQ(TEncoding::GetEncoding(28591), TEncoding::GetEncoding(28591));
  EXPECT_TRUE(TEncoding::IsStandardEncoding(TEncoding::GetEncoding(28591)));
  EXPECT_FALSE(TEncoding::IsStandardEncoding(nullptr));
  struct {
    const char* Name;
    TEncoding* Expected;
  } names[] = {{"UTF-8", TEncoding::UTF8()},          {"utf-16", TEncoding::Unicode()},
               {"UTF-16BE", TEncoding::BigEndianUnicode()}, {"windows-1252", TEncoding::ANSI()},
               {"us-ascii", TEncoding::ASCII()}};
  for (const auto& n : names) EXPECT_EQ(TEncoding::GetEncoding(String(n.Name)), n.Expected) << n.Name;
  // Zero and negative numbers raise the same error as an unknown code page; they do not select the
  // default encoding.
  for (Integer cp : {0, -1, 437, 12000})
    ExpectRaises<EEncodingError>([&] { TEncoding::GetEncoding(cp); }, "Invalid code page");
  ExpectRaises<EEncodingError>([] { TEncoding::GetEncoding(String("klingon")); }, "Invalid code page");
}

// The result is the number of preamble bytes a caller has to skip before decoding, and the
// encoding comes back through the second argument. A preamble counts only when complete, so EF BB
// falls back to the third argument with length 0.
TEST(EncodingTest, GetBufferEncodingDetectsPreambles) {
  struct {
    TBytes Buffer;
    TEncoding* Expected;
    Integer Length;
  } table[] = {
      {B({0xEF, 0xBB, 0xBF, 'a'}), TEncoding::UTF8(), 3},
      {B({0xEF, 0xBB, 0xBF}), TEncoding::UTF8(), 3},
      {B({0xFF, 0xFE, 'a', 0}), TEncoding::Unicode(), 2},
      {B({0xFE, 0xFF, 0, 'a'}), TEncoding::BigEndianUnicode(), 2},
      {B({0xEF, 0xBB}), TEncoding::ANSI(), 0},  // cut-off preamble: the default
      {B({'a', 'b'}), TEncoding::ANSI(), 0},
      {B({}), TEncoding::ANSI(), 0},
  };
  for (const auto& t : table) {
    // Must start as null, since that is what asks for detection. A value left over from the
    // previous row would be taken as the caller's choice.
    TEncoding* e = nullptr;
    EXPECT_EQ(TEncoding::GetBufferEncoding(t.Buffer, e, TEncoding::ANSI()), t.Length);
    EXPECT_EQ(e, t.Expected);
  }
  TEncoding* e = nullptr;
  // Without a third argument the fallback is Default(), which is UTF-8.
  EXPECT_EQ(TEncoding::GetBufferEncoding(B({'x'}), e), 0);
  EXPECT_EQ(e, TEncoding::Default());
  // A given encoding is kept; the result says whether its preamble is there.
  e = TEncoding::Unicode();
  EXPECT_EQ(TEncoding::GetBufferEncoding(B({0xFF, 0xFE, 'a', 0}), e), 2);
  EXPECT_EQ(TEncoding::GetBufferEncoding(B({0xEF, 0xBB, 0xBF}), e), 0);
  EXPECT_EQ(e, TEncoding::Unicode());
  e = TEncoding::ANSI();
  // ANSI has an empty preamble, so the result is 0 and the UTF-8 mark at the start of the buffer
  // does not change the choice.
  EXPECT_EQ(TEncoding::GetBufferEncoding(B({0xEF, 0xBB, 0xBF}), e), 0);
  EXPECT_EQ(e, TEncoding::ANSI());
}

TEST(EncodingTest, ConvertBetweenEncodings) {
  const String text = "\xC3\x84rger \xE2\x82\xAC";  // Ärger €
  TBytes ansi = TEncoding::ANSI()->GetBytes(text);
  TBytes utf16 = TEncoding::Convert(TEncoding::ANSI(), TEncoding::Unicode(), ansi);
  EXPECT_EQ(utf16, TEncoding::Unicode()->GetBytes(text));
  EXPECT_EQ(TEncoding::Convert(TEncoding::Unicode(), TEncoding::ANSI(), utf16), ansi);
  // The range counts bytes of the source, not characters of the result. Index 1 skips the single
  // ANSI byte of the first letter, and the next 4 bytes are "rger".
  EXPECT_EQ(TEncoding::Convert(TEncoding::ANSI(), TEncoding::UTF8(), ansi, 1, 4), B({'r', 'g', 'e', 'r'}));
  ExpectRaises<EArgumentNilException>([&] { TEncoding::Convert(nullptr, TEncoding::UTF8(), ansi); },
                                      "Parameter Source cannot be nil");
  ExpectRaises<EArgumentNilException>([&] { TEncoding::Convert(TEncoding::UTF8(), nullptr, ansi); },
                                      "Parameter Destination cannot be nil");
}

TEST(EncodingTest, GetStringRangeChecks) {
  const TBytes bytes = B({'a', 'b', 'c', 'd'});
  TEncoding* e = TEncoding::UTF8();
  EXPECT_EQ(e->GetString(bytes, 1, 2), "bc");
  // An index equal to the length is allowed with a count of 0 and gives empty text.
  EXPECT_EQ(e->GetString(bytes, 4, 0), "");
  EXPECT_EQ(e->GetString(bytes, 0, 4), "abcd");
  EXPECT_EQ(e->GetCharCount(bytes, 1, 3), 3);
  // Only a negative index is reported as an index error. An index beyond the end shows up as an
  // invalid count, because index plus count exceeds the 4 bytes: 3 + 2 = 5 fails, and so does 5 +
  // 0.
  struct {
    Integer Index, Count;
    const char* Message;
  } bad[] = {{-1, 1, "Start index out of bounds (-1)"},
             {0, -1, "Invalid count (-1)"},
             {0, 5, "Invalid count (5)"},
             {3, 2, "Invalid count (2)"},
             {5, 0, "Invalid count (0)"}};
  for (const auto& t : bad)
    ExpectRaises<EArgumentOutOfRangeException>([&] { e->GetString(bytes, t.Index, t.Count); }, t.Message);
  // A UTF-16 character cut by the range decodes as U+FFFD.
  TBytes u = TEncoding::Unicode()->GetBytes("ab");
  // The bytes are 61 00 62 00, so three of them hold all of 'a' and half of 'b'.
  EXPECT_EQ(TEncoding::Unicode()->GetString(u, 0, 3), "a\xEF\xBF\xBD");
  ExpectRaises<EArgumentOutOfRangeException>([&] { e->GetMaxByteCount(-1); },
                                             "Parameter CharCount cannot be a negative value");
}
