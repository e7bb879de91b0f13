// The rich text model and its RTF subset, apart from the control.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/RichText.h"

namespace vx {
namespace {

// The fields not set here, such as Charset and Pitch, keep the defaults of TRichCharFormat, so two
// formats built from the same arguments compare equal.
TRichCharFormat Fmt(const char* Name, Integer Size, TFontStyles Style = {}, TColor Color = clWindowText) {
  TRichCharFormat F;
  F.Name = Name;
  F.Size = Size;
  F.Style = Style;
  F.Color = Color;
  return F;
}

// "Hello bold world" / centred "red" paragraph / empty last paragraph.
TRichTextDoc Sample() {
  TRichTextDoc D;
  D.SetDefaultFormat(Fmt("Arial", 10));
  // CR LF goes in as a single CR, which fixes the positions used below: "Hello bold world" is 0 to
  // 15, its CR 16, the second paragraph 17 to 25 and its CR 26. The braces and the backslash are
  // RTF syntax, so the writer has to escape them, and the euro sign needs more than one byte in
  // UTF-8 but counts as one character.
  D.Replace(0, 0, Utf8Decode("Hello bold world\r\nred \xE2\x82\xAC{x}\\\r\n"), D.DefaultFormat());
  D.SetCharFormat(6, 4, Fmt("Arial", 10, {fsBold}));
  D.SetCharFormat(11, 5, Fmt("Courier New", 14, {fsItalic, fsUnderline, fsStrikeOut}));
  D.SetCharFormat(17, 3, Fmt("Arial", 10, {}, TColor(0x0000FF)));
  TRichParaFormat P;
  // 2 is centred and 1, used for the last paragraph, is right aligned; the tests that read \qc and
  // \qr expect the same numbers.
  P.Alignment = 2;
  P.LeftIndent = 12;
  P.FirstIndent = -6;
  P.RightIndent = 3;
  D.SetParaFormat(1, P);
  TRichParaFormat Q;
  Q.Alignment = 1;
  Q.Bullet = true;
  D.SetParaFormat(2, Q);
  return D;
}

TEST(RichTextDoc, ParagraphsEndInOneCr) {
  const TRichTextDoc D = Sample();
  EXPECT_EQ(D.ParagraphCount(), 3);
  // 16 + 1 + 9 + 1 = 27. Nothing follows the last CR, yet it still opens a third paragraph of
  // length 0.
  EXPECT_EQ(D.Length(), 27);
  // A CR belongs to the paragraph it ends, so 16 is still in paragraph 0 and 17 is the first
  // character of paragraph 1.
  EXPECT_EQ(D.ParagraphFromChar(16), 0);
  EXPECT_EQ(D.ParagraphFromChar(17), 1);
  Integer S = 0, L = 0;
  // The length leaves out the closing CR: 17 to 25 is 9 characters.
  D.ParagraphRange(1, S, L);
  EXPECT_EQ(S, 17);
  EXPECT_EQ(L, 9);
  EXPECT_EQ(D.PlainText(), "Hello bold world\r\nred \xE2\x82\xAC{x}\\\r\n");
}

TEST(RichTextDoc, RtfRoundTripKeepsTheSubset) {
  const TRichTextDoc D = Sample();
  const String Rtf = D.WriteRtf();
  EXPECT_TRUE(IsRtfText(Rtf));
  TRichTextDoc R;
  R.SetDefaultFormat(Fmt("Arial", 10));
  R.ReadRtf(Rtf);
  // This stops the test on a mismatch, because the loop below indexes both documents with the
  // positions of D.
  ASSERT_EQ(R.Text(), D.Text()) << Rtf;
  for (Integer I = 0; I < D.Length(); ++I) {
    const TRichCharFormat &A = R.CharFormat(I), &B = D.CharFormat(I);
    EXPECT_TRUE(A == B) << I << " " << A.Name << "/" << B.Name << " " << A.Size << "/" << B.Size << " "
                        << A.Style.ToBits() << "/" << B.Style.ToBits() << " " << A.Color << "/" << B.Color << " "
                        << int(A.Charset) << "/" << int(B.Charset) << " " << int(A.Pitch) << "/" << int(B.Pitch)
                        << "\n" << Rtf;
  }
  ASSERT_EQ(R.ParagraphCount(), D.ParagraphCount());
  for (Integer P = 0; P < D.ParagraphCount(); ++P) EXPECT_TRUE(R.ParaFormat(P) == D.ParaFormat(P)) << P;
}

TEST(RichTextDoc, ReadsRtfOfOtherWriters) {
  TRichTextDoc D;
  D.ReadRtf(
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}{\\f1 Times;}}"
      "{\\colortbl;\\red0\\green128\\blue0;}"
      "{\\*\\generator Other;}{\\info{\\title T}}"
      "\\pard\\qr\\f1\\fs28 caf\\'e9 \\u8364? \\b bold\\b0  \\cf1 green\\cf0\\par\n"
      "{\\i it}\\tab x\\~y\\par}");
  EXPECT_EQ(D.PlainText(), "caf\xC3\xA9 \xE2\x82\xAC bold green\r\nit\tx\xC2\xA0y");
  EXPECT_EQ(D.CharFormat(0).Name, "Times");
  // \fs counts half points, so 28 is 14 points.
  EXPECT_EQ(D.CharFormat(0).Size, 14);
  // "café € " takes positions 0 to 6, so "bold" starts at 7 and "green" at 12.
  EXPECT_TRUE(D.CharFormat(7).Style.Contains(fsBold));
  EXPECT_FALSE(D.CharFormat(12).Style.Contains(fsBold));
  // TColor keeps red in the low byte and green in the next one, so green 128 is 0x008000.
  EXPECT_EQ(D.CharFormat(12).Color, TColor(0x008000));
  EXPECT_EQ(D.ParaFormat(0).Alignment, 1);
  EXPECT_TRUE(D.CharFormat(19).Style.Contains(fsItalic));
  EXPECT_FALSE(D.CharFormat(21).Style.Contains(fsItalic));  // the group ended
}

TEST(RichTextDoc, BadRtfRaisesAndKeepsTheDocument) {
  // In turn: no RTF header, an outer group left open, an inner group closed but the outer one not,
  // and a hex escape cut off after one digit.
  const char* Bad[] = {"plain text", "{\\rtf1 unclosed", "{\\rtf1 {x}", "{\\rtf1 \\'4"};
  for (const char* Text : Bad) {
    TRichTextDoc D = Sample();
    ExpectRaises<EOutOfResources>([&] { D.ReadRtf(Text); }, SRichEditLoadFail);
    EXPECT_EQ(D.Text(), Sample().Text()) << Text;
  }
}

TEST(RichTextDoc, SyncKeepsFormatsOfUnchangedText) {
  TRichTextDoc D = Sample();
  std::u32string T = D.Chars();
  // Sync receives just the new text and has to work out what changed. "bold" was 6 to 9, so X and
  // Y land at 8 and 9, and "world" moves from 11 to 13.
  T.insert(8, U"XY");  // inside "bold"
  D.Sync(T);
  EXPECT_TRUE(D.CharFormat(8).Style.Contains(fsBold));  // typed text takes the format before it
  EXPECT_EQ(D.CharFormat(13).Name, "Courier New");       // "world" moved on with its format
  // Positions 16 to 18 now hold "l", "d" and the first CR; without that CR two of the three
  // paragraphs become one.
  T.erase(16, 3);  // joins the first two paragraphs
  D.Sync(T);
  EXPECT_EQ(D.ParagraphCount(), 2);
  const TRichCharFormat Red = Fmt("Arial", 10, {}, TColor(0xFF));
  // A format passed along applies to the inserted text, in place of the format before it.
  D.Sync(D.Chars() + U"!", &Red);
  EXPECT_EQ(D.CharFormat(D.Length() - 1).Color, TColor(0xFF));
}

// Hostile numbers, escapes and code points read as something well defined.
TEST(RichTextDoc, HostileRtfReadsWellDefined) {
  struct {
    const char* Rtf;
    std::u32string Text;
    Integer Size;  // of the first character
    Integer FirstIndent, LeftIndent, Alignment;  // of the first paragraph
  } Cases[] = {
      {"{\\rtf1 \\fs99999999999 a}", U"a", 1638, 0, 0, 0},
      {"{\\rtf1 \\fs-99999999999 a}", U"a", 1, 0, 0, 0},
      {"{\\rtf1 \\fs0 a}", U"a", 1, 0, 0, 0},
      {"{\\rtf1 \\fi-2147483648 a}", U"a", 8, -800000, 800000, 0},
      {"{\\rtf1 \\li99999999999\\fi99999999999 a}", U"a", 8, 800000, -800000, 0},
      {"{\\rtf1 \\u70000?b}", U"\uFFFDb", 8, 0, 0, 0},
      {"{\\rtf1 \\u-70000?b}", U"\uFFFDb", 8, 0, 0, 0},
      {"{\\rtf1 \\u56832?b}", U"\uFFFDb", 8, 0, 0, 0},
      {"{\\rtf1 \\u55357?b}", U"\uFFFDb", 8, 0, 0, 0},
      {"{\\rtf1 \\u55357?\\u55357?\\u56832?}", U"\uFFFD\U0001F600", 8, 0, 0, 0},
      {"{\\rtf1 a\\'0db}", U"a\rb", 8, 0, 0, 0},
      // The last paragraph keeps its format when no \par ends it.
      {"{\\rtf1\\qc abc}", U"abc", 8, 0, 0, 2},
  };
  // A surrogate without its partner becomes U+FFFD. In 55357, 55357, 56832 the first high half
  // stands alone, while the second pairs with the low half to give U+1F600. Numbers out of range
  // are clamped: sizes to 1 and 1638, indents to 800000 either way. Cases without \fs expect the
  // default size of 8.
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Rtf);
    TRichTextDoc D;
    D.ReadRtf(C.Rtf);
    EXPECT_EQ(D.Chars(), C.Text);
    EXPECT_EQ(D.ParagraphCount(), Integer(std::count(C.Text.begin(), C.Text.end(), U'\r')) + 1);
    EXPECT_EQ(D.CharFormat(0).Size, C.Size);
    EXPECT_EQ(D.ParaFormat(0).FirstIndent, C.FirstIndent);
    EXPECT_EQ(D.ParaFormat(0).LeftIndent, C.LeftIndent);
    EXPECT_EQ(D.ParaFormat(0).Alignment, C.Alignment);
  }
}

TEST(RichTextDoc, DamagedRtfRaisesAndKeepsTheDocument) {
  // The outer group counts too, so this nests 10001 deep and the next text exactly 10000, the
  // deepest that is read. The braces balance in both, so depth is the one reason for Deep to fail.
  const String Deep = "{\\rtf1 " + StringOfChar('{', 10000) + "x" + StringOfChar('}', 10001);
  const String DeepEnough = "{\\rtf1 " + StringOfChar('{', 9999) + "x" + StringOfChar('}', 10000);
  TRichTextDoc Ok;
  Ok.ReadRtf(DeepEnough);
  EXPECT_EQ(Ok.Text(), "x");
  for (const String& Text : {String("{\\rtf1 a\\'zz}"), String("{\\rtf1 a\\'4g}"), Deep}) {
    TRichTextDoc D = Sample();
    ExpectRaises<EOutOfResources>([&] { D.ReadRtf(Text); }, SRichEditLoadFail);
    EXPECT_EQ(D.Text(), Sample().Text());
  }
}

// Control characters and extreme indents survive the writer.
TEST(RichTextDoc, WriterKeepsControlsAndWideIndents) {
  TRichTextDoc D;
  D.ReadRtf("{\\rtf1{\\fonttbl{\\f0 A\\'0aB;}}\\f0 a\\'0a\\'01b}");
  // The literal is split because \x01b would be read as the single character 0x1B. The line feed
  // stays a character of the text and starts no paragraph.
  ASSERT_EQ(D.Chars(), std::u32string(U"a\n\x01") + U"b");
  TRichParaFormat P;
  // The writer turns points into twips, 20 to a point: 2147483647 * 20 = 42949672940, which does
  // not fit in 32 bits. A positive LeftIndent comes out as a negative \fi, since it moves the
  // later lines in relative to the first.
  P.LeftIndent = MaxInt;
  P.RightIndent = -MaxInt;
  D.SetParaFormat(0, P);
  const String Rtf = D.WriteRtf();
  EXPECT_NE(Rtf.find("\\fi-42949672940"), String::npos) << Rtf;
  EXPECT_NE(Rtf.find("\\ri-42949672940"), String::npos) << Rtf;
  TRichTextDoc R;
  R.ReadRtf(Rtf);
  EXPECT_EQ(R.Chars(), D.Chars());
  EXPECT_EQ(R.CharFormat(0).Name, "A\nB");
}

// Formats are kept as runs: a long text in one format is one run, and
// formatting part of it and back joins the runs again.
TEST(RichTextDoc, FormatsAreRunsThatJoin) {
  TRichTextDoc D;
  D.SetDefaultFormat(Fmt("Arial", 10));
  D.SetPlainText(String(100000, 'x'));
  EXPECT_EQ(D.RunCount(), 1);
  D.SetCharFormat(500, 10, Fmt("Arial", 10, {fsBold}));
  EXPECT_EQ(D.RunCount(), 3);
  // RunEnd gives the position just past the run that holds the character, so the bold run of 10
  // from 500 ends at 510.
  EXPECT_EQ(D.RunEnd(0), 500);
  EXPECT_EQ(D.RunEnd(505), 510);
  EXPECT_EQ(D.RunEnd(510), 100000);
  EXPECT_TRUE(D.CharFormat(509).Style.Contains(fsBold));
  EXPECT_FALSE(D.CharFormat(510).Style.Contains(fsBold));
  // Text inserted with the format of the run around it widens that run to 500 to 511 and splits
  // nothing.
  D.Replace(505, 0, U"yy", Fmt("Arial", 10, {fsBold}));  // typed into the bold run
  EXPECT_EQ(D.RunCount(), 3);
  EXPECT_EQ(D.RunEnd(500), 512);
  D.SetCharFormat(500, 12, Fmt("Arial", 10));
  EXPECT_EQ(D.RunCount(), 1);
  // An empty document has no run at all, rather than one of length 0.
  D.Replace(0, D.Length(), U"", Fmt("Arial", 10));
  EXPECT_EQ(D.RunCount(), 0);
  // A document read from RTF is as many runs as it has format changes.
  D.ReadRtf("{\\rtf1 " + String(50000, 'a') + "{\\b " + String(50000, 'b') + "}" + String(50000, 'c') + "}");
  EXPECT_EQ(D.Length(), 150000);
  EXPECT_EQ(D.RunCount(), 3);
}

TEST(RichTextDoc, PlainTextRoundTrip) {
  TRichTextDoc D;
  // A lone LF and a CR LF both end one paragraph, and both come back as CR LF.
  D.SetPlainText("a\nb\r\nc");
  EXPECT_EQ(D.ParagraphCount(), 3);
  EXPECT_EQ(D.PlainText(), "a\r\nb\r\nc");
}

}  // namespace
}  // namespace vx
