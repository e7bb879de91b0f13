// The RTF exporter: document frame, table rows and the escaping of every
// text, over small data sets shown by a data grid.

#include <gtest/gtest.h>

#include <cstdio>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "impexp/tests/ExportTestSupport.h"
#include "impexp/DBGridVxImpExp.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"

namespace vx::test {
namespace {

String StreamText(TMemoryStream& S) {
  return String(static_cast<const char*>(S.Memory()), std::size_t(S.Size()));
}

// The search resumes one character after a hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
Integer Occurrences(const String& Text, const String& Part) {
  Integer N = 0;
  for (std::size_t P = Text.find(Part); P != String::npos; P = Text.find(Part, P + 1)) ++N;
  return N;
}

// The button face is a system colour, so its expected entry is worked out at run time. The low
// byte is red and the third blue: 0xC8D0D4 gives \red212\green208\blue200;.
String BtnFaceEntry() {
  const TColorRef C = ColorToRGB(clBtnFace);
  char Buf[64];
  std::snprintf(Buf, sizeof Buf, "\\red%d\\green%d\\blue%d;", int(C & 0xFF), int((C >> 8) & 0xFF),
                int((C >> 16) & 0xFF));
  return Buf;
}

// A form with a one-text-field data set holding Values and a grid over it.
class RtfExportFixture : public ::testing::Test {
 protected:
  TForm* Form = nullptr;
  TDBGridTestGrid* Grid = nullptr;

  void Make(const std::vector<String>& Values) {
    ASSERT_NE(HeadlessBackend(), nullptr);
    std::vector<std::vector<Variant>> Rows;
    for (const String& V : Values) Rows.push_back({Variant(V)});
    Grid = MakeTableGrid(Form, {{"V", ftString, 40}}, Rows);
    // At 96 pixels to the inch this width makes 1440 twips, the right cell edge expected as
    // \cellx1440. Change both together.
    Grid->Columns()->Columns(0)->SetWidth(96);
  }
  // Form is still null if Make stops at its backend assertion.
  void TearDown() override {
    if (Form) FreeTestForm(Form);
  }
  String Export() {
    TMemoryStream S;
    TDBGridVxExportAsRTF E;
    E.SetDBGridVx(Grid);
    E.ExportToStream(&S, true);
    return StreamText(S);
  }
};

TEST_F(RtfExportFixture, DocumentHoldsTitleRecordsAndFooterRows) {
  Make({"one", "two"});
  Grid->SetFooterRowCount(1);
  Grid->Columns()->Columns(0)->UsedFooter(0)->SetValueType(fvtCount);
  const String Out = Export();
  // Black comes first in the colour table, which is what \brdrcf0 in the border words refers to.
  // Comparing a prefix leaves room for further colours after the button face.
  const String Head = "{\\rtf0\\ansi\r\n{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue255;" + BtnFaceEntry();
  EXPECT_EQ(Out.substr(0, Head.size()), Head);
  EXPECT_NE(Out.find("}\r\n{\\fonttbl\\f0\\fnil "), String::npos);
  // Title, two records, one footer: four rows of one 96-pixel (one inch) cell.
  EXPECT_EQ(Occurrences(Out, "\\trowd\\trgaph40\r\n"), 4);
  EXPECT_EQ(Occurrences(Out, "\\cellx1440\r\n"), 4);
  EXPECT_EQ(Occurrences(Out, "\\pard\\intbl\\row}\r\n"), 4);
  EXPECT_EQ(Occurrences(Out, "\\clbrdrl\\brdrs\\brdrcf0\r\n\\clbrdrt\\brdrs\\brdrcf0\r\n"
                             "\\clbrdrb\\brdrs\\brdrcf0\r\n\\clbrdrr\\brdrs\\brdrcf0\r\n"),
            4);
  // The blank ends the last control word before the text, so blank plus text plus \cell} matches a
  // whole cell and not the tail of a longer one. The 2 is the footer's record count.
  const std::size_t Title = Out.find(" V\\cell}"), One = Out.find(" one\\cell}"), Two = Out.find(" two\\cell}"),
                    Count = Out.find(" 2\\cell}");
  ASSERT_NE(Title, String::npos);
  ASSERT_NE(One, String::npos);
  ASSERT_NE(Two, String::npos);
  ASSERT_NE(Count, String::npos);
  EXPECT_LT(Title, One);
  EXPECT_LT(One, Two);
  EXPECT_LT(Two, Count);
  // Not flat: 24 twips above and below every cell.
  EXPECT_EQ(Occurrences(Out, "\\sb24\\sa24\\fs"), 4);
  EXPECT_EQ(Out.substr(Out.size() - 1), "}");
  // An escaped brace is text and opens or closes no group, so it is taken off both counts before
  // they are compared.
  EXPECT_EQ(Occurrences(Out, "{") - Occurrences(Out, "\\{"), Occurrences(Out, "}") - Occurrences(Out, "\\}"));
}

TEST_F(RtfExportFixture, FlatGridSpacesCellsByTwelveTwips) {
  Make({"x"});
  Grid->SetFlat(true);
  const String Out = Export();
  // Two rows, the title and one record, with one cell each. The next check makes sure that the
  // wider spacing is replaced, not added to.
  EXPECT_EQ(Occurrences(Out, "\\sb12\\sa12\\fs"), 2);
  EXPECT_EQ(Occurrences(Out, "\\sb24"), 0);
}

struct TRtfTextCase {
  const char* Text;
  const char* Rtf;
};

const TRtfTextCase RtfTextCases[] = {
    {"{\\b x}", "\\{\\\\b x\\}"},
    {"a\\b", "a\\\\b"},
    {"\xC3\xA9t\xC3\xA9", "\\u233?t\\u233?"},
    {"\xE2\x82\xAC", "\\u8364?"},
    {"\xEF\xBF\xBD", "\\u-3?"},
    {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},
    {"a\r\nb\nc", "a\\line b\\line c"},
    {"plain text", "plain text"},
};

class RtfTextTest : public RtfExportFixture, public ::testing::WithParamInterface<TRtfTextCase> {};

// The same text as data cell, title caption and footer text is escaped
// alike each time.
TEST_P(RtfTextTest, DataTitleAndFooterTexts) {
  Make({GetParam().Text});
  TColumnVx* Col = Grid->Columns()->Columns(0);
  Col->Title()->SetCaption(GetParam().Text);
  Grid->SetFooterRowCount(1);
  Col->UsedFooter(0)->SetValueType(fvtStaticText);
  Col->UsedFooter(0)->SetValue(GetParam().Text);
  // The escaping function is checked by itself first, so a failure below points to a cell text
  // that did not pass through it.
  EXPECT_EQ(TDBGridVxExportAsRTF::StringToRtfString(GetParam().Text), GetParam().Rtf);
  const String Out = Export();
  EXPECT_EQ(Occurrences(Out, String(" ") + GetParam().Rtf + "\\cell}"), 3) << Out;
  // The loop variable is unsigned because a signed char holds bytes from 128 up as negative
  // numbers, which would pass the comparison.
  for (unsigned char C : Out) EXPECT_LT(C, 128u);
}

INSTANTIATE_TEST_SUITE_P(Texts, RtfTextTest, ::testing::ValuesIn(RtfTextCases));

TEST_F(RtfExportFixture, FontNamesDifferingInCaseShareOneEntryAndAreEscaped) {
  Make({"x"});
  Grid->Columns()->Columns(0)->Title()->Font()->SetName("Odd{Font}");
  Grid->Columns()->Columns(0)->Font()->SetName("odd{font}");
  const String Out = Export();
  // The title's spelling is the one kept in the table, and the braces of the name are escaped like
  // those of a cell text.
  EXPECT_NE(Out.find("{\\fonttbl\\f0\\fnil Odd\\{Font\\};}"), String::npos) << Out;
  EXPECT_EQ(Occurrences(Out, "\\fnil"), 1);
}

// Per title row from the top, per cell: the borders drawn ("l", "t", "b",
// "r") and the cell's text after the font words.
std::vector<std::vector<String>> TitleRows(const String& Out, Integer RowCount) {
  std::vector<std::vector<String>> Rows;
  std::size_t P = 0;
  for (Integer R = 0; R < RowCount; ++R) {
    P = Out.find("\\trowd", P);
    // A row's cell definitions, with the borders, stand before {\trrh0; the cell texts follow up
    // to \row}.
    const std::size_t Body = Out.find("{\\trrh0", P), End = Out.find("\\row}", Body);
    std::vector<String> Cells;
    const String Def = Out.substr(P, Body - P);
    std::size_t C = 0;
    // Each slice ends at its own \cellx. The next begins one character later, with the rest of
    // that word, which holds no border word and so does no harm.
    for (std::size_t E = Def.find("\\cellx"); E != String::npos; C = E + 1, E = Def.find("\\cellx", E + 1)) {
      const String Cell = Def.substr(C, E - C);
      String B;
      for (const char* Side : {"l", "t", "b", "r"})
        if (Cell.find(String("\\clbrdr") + Side) != String::npos) B += Side;
      Cells.push_back(B);
    }
    std::size_t I = 0;
    // When no further cell is found, T is npos, the largest size_t, so T < End ends the loop in
    // that case as well.
    for (std::size_t T = Out.find("\\pard\\intbl{", Body); T < End; T = Out.find("\\pard\\intbl{", T + 1), ++I) {
      const std::size_t Blank = Out.find(' ', T), Stop = Out.find("\\cell}", T);
      // A cell that goes from \qc straight to \fs, without the \sb and \sa spacing words, is
      // reported as covered by a merged neighbour. Such a cell with borders t, b and r and no text
      // becomes "tbr||covered".
      const String Start = Out.substr(T, Out.find("\\fs", T) - T);
      Cells[I] += "|" + Out.substr(Blank + 1, Stop - Blank - 1) + (Start == "\\pard\\intbl{\\qc" ? "|covered" : "");
    }
    Rows.push_back(Cells);
    P = End;
  }
  return Rows;
}

TEST_F(RtfExportFixture, MergedTwoLevelTitlesLeaveOutInnerBorders) {
  Make({"x"});
  Grid->Columns()->Clear();
  // The part before the bar is the upper title. A is shared by two columns and spans them, while D
  // has no lower part and spans both rows.
  for (const char* C : {"A|B", "A|C", "D"}) {
    TColumnVx* Col = Grid->Columns()->Add();
    Col->Title()->SetCaption(C);
    Col->SetWidth(96);
  }
  Grid->TitleParams()->SetMultiTitle(true);
  Grid->HeadTree()->CreateFieldTree(Grid);
  ASSERT_TRUE(Grid->IsUseMultiTitle());
  // A lacks its right border and the covered cell beside it the left one, so the two look like one
  // cell. D and the cell below it leave out the border between them in the same way.
  const std::vector<std::vector<String>> Expected = {
      {"ltb|A", "tbr||covered", "ltr|D"},
      {"ltbr|B", "ltbr|C", "lbr||covered"},
  };
  EXPECT_EQ(TitleRows(Export(), 2), Expected);
}

TEST_F(RtfExportFixture, AFailingWalkWritesNothing) {
  Make({"x", "y"});
  Grid->SetOnGetCellParams([](TObject*, TColumnVx*, TFont*, TColor&, TGridDrawState) { throw Exception("no cell"); });
  TMemoryStream S;
  TDBGridVxExportAsRTF E;
  E.SetDBGridVx(Grid);
  EXPECT_THROW(E.ExportToStream(&S, true), Exception);
  // The document head comes before the first cell, so writing straight to the stream would have
  // left a partial document here.
  EXPECT_EQ(S.Size(), 0);
}

}  // namespace
}  // namespace vx::test
