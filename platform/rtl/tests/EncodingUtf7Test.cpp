/*
 * Tests the UTF-7 encoding and, for several encodings, how many leading bytes of a partial buffer
 * can be decoded. The UTF-7 cases compare the encoder's exact output and decode it again, and
 * further tests feed the decoder forms that this encoder does not write. The CompleteByteCount
 * cases are independent of these and need only a getter, some bytes and the expected prefix
 * length.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"

using namespace vx;

namespace {

// Copies byte for byte without decoding, which suits UTF-7 output because it consists of ASCII
// characters. Bytes does the reverse.
String Ascii(const TBytes& B) { return String(B.begin(), B.end()); }
TBytes Bytes(const String& S) { return TBytes(S.begin(), S.end()); }

struct Utf7Case {
  const char* Text;     // UTF-8
  const char* Encoded;  // as this encoder writes it
};

// Checked against an independent UTF-7 decoder.
const Utf7Case Utf7Cases[] = {
    {"plain text, (with) 'direct' chars: ./?-", "plain text, (with) 'direct' chars: ./?-"},
    {"A\xE2\x89\xA2\xCE\x91.", "A+ImIDkQ-."},
    {"Hi Mom -\xE2\x98\xBA-!", "Hi Mom -+Jjo--+ACE-"},
    {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "+ZeVnLIqe-"},
    {"\xF0\x9F\x98\x80", "+2D3eAA-"},
    {"1+1", "1+-1"},
    {"\xC3\xA9", "+AOk-"},
    {"tab\tCR\rLF\n", "tab\tCR\rLF\n"},
};

}  // namespace

class Utf7EncodingTest : public ::testing::TestWithParam<Utf7Case> {};

// For example, U+00E9 is the 16 bits 0000000011101001. Padded to 18 they split into 0, 14 and 36,
// the base64 digits A, O and k, so the text becomes "+AOk-". A literal plus is written "+-".
TEST_P(Utf7EncodingTest, EncodesAndDecodesBack) {
  TEncoding* E = TEncoding::UTF7();
  EXPECT_EQ(Ascii(E->GetBytes(String(GetParam().Text))), GetParam().Encoded);
  EXPECT_EQ(E->GetString(Bytes(GetParam().Encoded)), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf7EncodingTest, ::testing::ValuesIn(Utf7Cases));

TEST(Utf7Encoding, IsFoundByCodePageAndNameAndHasNoPreamble) {
  EXPECT_EQ(TEncoding::GetEncoding(65000), TEncoding::UTF7());
  EXPECT_EQ(TEncoding::GetEncoding(String("UTF-7")), TEncoding::UTF7());
  EXPECT_EQ(TEncoding::UTF7()->CodePage(), 65000u);
  EXPECT_TRUE(TEncoding::UTF7()->GetPreamble().empty());
  EXPECT_FALSE(TEncoding::UTF7()->IsSingleByte());
}

// A run ends at the first character that is not base64. A '.' ends it and stays in the text, while
// a '-' is consumed, so of the two in "Jjo--!" only the second is text. The decoder also takes a
// bare '!', which the encoder writes as "+ACE-".
TEST(Utf7Encoding, ReadsRunsClosedImplicitlyAndOptionalDirectCharacters) {
  TEncoding* E = TEncoding::UTF7();
  EXPECT_EQ(E->GetString(Bytes("A+ImIDkQ.")), "A\xE2\x89\xA2\xCE\x91.");
  EXPECT_EQ(E->GetString(Bytes("Hi Mom -+Jjo--!")), "Hi Mom -\xE2\x98\xBA-!");
  // A byte above 127 is no UTF-7.
  EXPECT_EQ(E->GetString(TBytes{'a', 0xC3, 'b'}), "a\xEF\xBF\xBD" "b");
}

TEST(Utf7Encoding, CharacterCountsBoundTheText) {
  TEncoding* E = TEncoding::UTF7();
  const String Text = "x\xF0\x9F\x98\x80y";
  EXPECT_LE(E->GetByteCount(Text), E->GetMaxByteCount(Utf8Length(Text)));
  // A byte yields at most one character, so the bound equals the byte count. Real text can stay
  // far below it: the sample encodes to 10 bytes for 3 characters.
  EXPECT_EQ(E->GetMaxCharCount(5), 5);
  EXPECT_EQ(E->GetCharCount(E->GetBytes(Text)), 3);
}

struct CompletePrefixCase {
  const char* Name;
  TEncoding* (*Get)();
  TBytes Bytes;
  // Number of leading bytes that can be decoded now; the rest must wait for more input.
  std::size_t Complete;
};

class CompleteByteCountTest : public ::testing::TestWithParam<CompletePrefixCase> {};

// A reader that gets its bytes in pieces holds back a cut character.
TEST_P(CompleteByteCountTest, HoldsBackACutCharacter) {
  const auto& C = GetParam();
  EXPECT_EQ(C.Get()->CompleteByteCount(C.Bytes.data(), C.Bytes.size()), C.Complete);
}

// The result can be 0, as for a lone high surrogate, so a reader must be ready to fetch more
// before it decodes anything. An open UTF-7 run is held back from its '+', because its base64
// digits do not line up with whole characters: "a+AO" releases only the 'a'.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompleteByteCountTest,
    ::testing::Values(CompletePrefixCase{"Utf8Whole", &TEncoding::UTF8, {'a', 0xC3, 0xA9}, 3},
                      CompletePrefixCase{"Utf8CutTwoByte", &TEncoding::UTF8, {'a', 0xC3}, 1},
                      CompletePrefixCase{"Utf8CutFourByte", &TEncoding::UTF8, {'a', 0xF0, 0x9F, 0x98}, 1},
                      CompletePrefixCase{"Utf16OddByte", &TEncoding::Unicode, {'a', 0, 'b'}, 2},
                      CompletePrefixCase{"Utf16HighSurrogate", &TEncoding::Unicode, {'a', 0, 0x3D, 0xD8}, 2},
                      CompletePrefixCase{"Utf16BEHighSurrogate", &TEncoding::BigEndianUnicode, {0xD8, 0x3D}, 0},
                      CompletePrefixCase{"Utf7OpenRun", &TEncoding::UTF7, {'a', '+', 'A', 'O'}, 1},
                      CompletePrefixCase{"Utf7ClosedRun", &TEncoding::UTF7, {'+', 'A', 'O', 'k', '-'}, 5},
                      CompletePrefixCase{"Utf7Plus", &TEncoding::UTF7, {'a', '+'}, 1},
                      CompletePrefixCase{"Ansi", &TEncoding::ANSI, {0xE9, 0x80}, 2}),
    [](const auto& Info) { return String(Info.param.Name); });
