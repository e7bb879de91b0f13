// The rich text model and its RTF subset, apart from the control.

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/RichText.h"

namespace vx {
namespace {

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
  D.Replace(0, 0, Utf8Decode("Hello bold world\r\nred \xE2\x82\xAC{x}\\\r\n"), D.DefaultFormat());
  D.SetCharFormat(6, 4, Fmt("Arial", 10, {fsBold}));
  D.SetCharFormat(11, 5, Fmt("Courier New", 14, {fsItalic, fsUnderline, fsStrikeOut}));
  D.SetCharFormat(17, 3, Fmt("Arial", 10, {}, TColor(0x0000FF)));
  TRichParaFormat P;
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
  EXPECT_EQ(D.Length(), 27);
  EXPECT_EQ(D.ParagraphFromChar(16), 0);
  EXPECT_EQ(D.ParagraphFromChar(17), 1);
  Integer S = 0, L = 0;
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
  EXPECT_EQ(D.CharFormat(0).Size, 14);
  EXPECT_TRUE(D.CharFormat(7).Style.Contains(fsBold));
  EXPECT_FALSE(D.CharFormat(12).Style.Contains(fsBold));
  EXPECT_EQ(D.CharFormat(12).Color, TColor(0x008000));
  EXPECT_EQ(D.ParaFormat(0).Alignment, 1);
  EXPECT_TRUE(D.CharFormat(19).Style.Contains(fsItalic));
  EXPECT_FALSE(D.CharFormat(21).Style.Contains(fsItalic));  // the group ended
}

TEST(RichTextDoc, BadRtfRaisesAndKeepsTheDocument) {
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
  T.insert(8, U"XY");  // inside "bold"
  D.Sync(T);
  EXPECT_TRUE(D.CharFormat(8).Style.Contains(fsBold));  // typed text takes the format before it
  EXPECT_EQ(D.CharFormat(13).Name, "Courier New");       // "world" moved on with its format
  T.erase(16, 3);  // joins the first two paragraphs
  D.Sync(T);
  EXPECT_EQ(D.ParagraphCount(), 2);
  const TRichCharFormat Red = Fmt("Arial", 10, {}, TColor(0xFF));
  D.Sync(D.Chars() + U"!", &Red);
  EXPECT_EQ(D.CharFormat(D.Length() - 1).Color, TColor(0xFF));
}

TEST(RichTextDoc, PlainTextRoundTrip) {
  TRichTextDoc D;
  D.SetPlainText("a\nb\r\nc");
  EXPECT_EQ(D.ParagraphCount(), 3);
  EXPECT_EQ(D.PlainText(), "a\r\nb\r\nc");
}

}  // namespace
}  // namespace vx
