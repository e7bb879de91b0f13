// The HTML table export over the data grid fixture (ID, NAME, AMOUNT).

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "impexp/DBGridVxImpExp.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"

namespace vx::test {
namespace {

// Exports the fixture's grid as HTML into memory and searches the text for exact fragments of
// markup. Html makes a new exporter on each call and reads the grid as it is at that moment, so a
// test changes the grid first and exports afterwards. Count turns repeated fragments into numbers
// of rows and cells.
class HtmlExportTest : public DBGridFixture {
 protected:
  String Html(bool All = true) {
    TMemoryStream S;
    TDBGridVxExportAsHTML E;
    E.SetDBGridVx(Grid);
    E.ExportToStream(&S, All);
    return String(static_cast<const char*>(S.Memory()), std::size_t(S.Size()));
  }
  static std::size_t Count(const String& S, const String& Part) {
    std::size_t N = 0;
    // The search resumes one character after a match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (std::size_t P = S.find(Part); P != String::npos; P = S.find(Part, P + 1)) ++N;
    return N;
  }
};

TEST_F(HtmlExportTest, DocumentHoldsTitleRecordsAndFooterInOneTable) {
  Grid->SetName("Orders");
  Grid->SetFooterRowCount(1);
  Grid->Columns()->Columns(0)->UsedFooter(0)->SetValueType(fvtCount);
  const String Out = Html();
  EXPECT_EQ(Out.substr(0, 51), "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n");
  EXPECT_NE(Out.find("<title>\r\nOrders\r\n</title>\r\n"), String::npos);
  EXPECT_NE(Out.find("charset=utf-8"), String::npos);
  // One title row, a hundred records, one footer row.
  EXPECT_EQ(Count(Out, "<TR>\r\n"), 102u);
  EXPECT_EQ(Count(Out, "</TR>\r\n"), 102u);
  // Title, record and footer rows all have a cell per column: 102 rows of 3 cells give 306, though
  // just the first column has a footer value.
  EXPECT_EQ(Count(Out, "</TD>\r\n"), 102u * 3);
  EXPECT_NE(Out.find(">ID</FONT></TD>"), String::npos);
  EXPECT_NE(Out.find(">Name 42</FONT></TD>"), String::npos);
  EXPECT_NE(Out.find(">100</FONT></TD>\r\n"), String::npos);  // the count footer
  EXPECT_EQ(Out.substr(Out.size() - 28), "</table>\r\n</body>\r\n</html>\r\n");
  // Plain char may be signed, and 0xEF would then compare as a negative number; the cast prevents
  // that.
  EXPECT_NE(static_cast<unsigned char>(Out[0]), 0xEFu);  // no byte-order mark
}

TEST_F(HtmlExportTest, TableTagFollowsLinesCtl3DAndFlat) {
  struct {
    bool Lines, Ctl3D, Flat;
    const char* Tag;
  } Cases[] = {
      {false, false, false, "<table BORDER=0 CELLSPACING=0 CELLPADDING=2 BGCOLOR=#"},
      {true, true, false, "<table BORDER=1 CELLSPACING=0 CELLPADDING=2 BGCOLOR=#"},
      {true, false, true, "<table BORDER=0 CELLSPACING=1 CELLPADDING=1 BGCOLOR=#"},
  };
  // The grid keeps its settings from one case to the next, so each case sets all three of them,
  // and the line options are taken away as well as added.
  for (const auto& C : Cases) {
    TDBGridOptions O = Grid->Options();
    if (C.Lines) O = O + dgColLines + dgRowLines;
    else O = O - dgColLines - dgRowLines;
    Grid->SetOptions(O);
    Grid->SetCtl3D(C.Ctl3D);
    Grid->SetFlat(C.Flat);
    // A TColor holds red in its lowest byte and HTML writes red first: 0x00332211 has red 11,
    // green 22 and blue 33, hence "112233".
    Grid->SetFixedColor(TColor(0x00332211));
    const String Out = Html();
    EXPECT_NE(Out.find(String(C.Tag) + "112233>\r\n\r\n"), String::npos) << C.Tag;
  }
}

TEST_F(HtmlExportTest, TextsAreEscapedAndNeverBecomeMarkup) {
  struct {
    const char* Text;
    const char* Written;
  } Cases[] = {
      {"a<b & c", "a&lt;b &amp; c"},
      {"\"q\" <script>", "&quot;q&quot; &lt;script&gt;"},
      {"&amp;", "&amp;amp;"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // UTF-8 goes out as it is
  };
  for (const auto& C : Cases) {
    Grid->Columns()->Columns(1)->Title()->SetCaption(C.Text);
    const String Out = Html();
    // The leading quote and bracket end the FONT tag and the closing tags follow the text, so the
    // whole cell text must match, not a part of it.
    EXPECT_NE(Out.find(String("\">") + C.Written + "</FONT></TD>"), String::npos) << C.Text;
    EXPECT_EQ(Out.find("<script>"), String::npos);
  }
  // A column without a field has empty cells: each is a no-break space.
  Grid->Columns()->Add()->Title()->SetCaption("X");
  // The title of the new column reads "X", so the count covers just the cells of the hundred
  // records.
  EXPECT_EQ(Count(Html(), "\">&nbsp;</FONT></TD>"), 100u);
}

TEST_F(HtmlExportTest, FontRunCarriesNameSizeColourAndStylesInOrder) {
  TFont* F = Grid->Columns()->Columns(0)->Title()->Font();
  F->SetName("A<B");
  F->SetSize(11);
  F->SetColor(clNone);
  F->SetStyle(TFontStyles{fsItalic, fsBold});
  const String Out = Html();
  // The font name is escaped inside the attribute too, clNone comes out as black, and bold opens
  // before italic although the set names italic first.
  EXPECT_NE(Out.find("<FONT STYLE=\"font-family: A&lt;B; font-size: 11pt; color: #000000\"><B><I>ID</B></I></FONT>"),
            String::npos);
  EXPECT_EQ(TDBGridVxExportAsHTML::GetColor(TColor(0x00FF8001)), "0180FF");
  // clWindow stands for a system colour whose value can differ between systems, so the expected
  // digits are worked out at run time: low byte first, as red.
  const unsigned W = unsigned(ColorToRGB(clWindow));
  char Buf[8];
  std::snprintf(Buf, sizeof Buf, "%02X%02X%02X", W & 0xFF, (W >> 8) & 0xFF, (W >> 16) & 0xFF);
  EXPECT_EQ(TDBGridVxExportAsHTML::GetColor(clWindow), Buf);
  EXPECT_EQ(TDBGridVxExportAsHTML::GetAlignment(taRightJustify), "RIGHT");
  EXPECT_EQ(TDBGridVxExportAsHTML::GetAlignment(taCenter), "CENTER");
  EXPECT_EQ(TDBGridVxExportAsHTML::GetAlignment(taLeftJustify), "LEFT");
}

TEST_F(HtmlExportTest, MultiLevelTitlesMergeCells) {
  const char* Captions[] = {"A|B", "A|C", "D"};
  for (Integer I = 0; I < 3; ++I) Grid->Columns()->Columns(I)->Title()->SetCaption(Captions[I]);
  Grid->TitleParams()->SetMultiTitle(true);
  // The tree is built from the captions, so it has to follow them; the assertion then stops the
  // test if the grid does not use multi-level titles.
  Grid->HeadTree()->CreateFieldTree(Grid);
  ASSERT_TRUE(Grid->IsUseMultiTitle());
  const String Out = Html();
  const String W0 = IntToStr(Grid->Columns()->Columns(0)->Width());
  const String W1 = IntToStr(Grid->Columns()->Columns(1)->Width());
  // Upper row: A over two columns, D (no upper title) down both rows.
  const std::size_t Upper = Out.find("<TR>\r\n  <TD ALIGN=\"CENTER\" COLSPAN = \"2\"><FONT");
  ASSERT_NE(Upper, String::npos);
  // The search starts at the upper row. A merged title is written without WIDTH, unlike the cells
  // of the lower row.
  const std::size_t D = Out.find("  <TD ALIGN=\"CENTER\" ROWSPAN = \"2\"><FONT", Upper);
  ASSERT_NE(D, String::npos);
  EXPECT_NE(Out.find(">A</FONT></TD>", Upper), String::npos);
  EXPECT_NE(Out.find(">D</FONT></TD>\r\n</TR>", D), String::npos);
  // Lower row: B and C only, with their widths.
  const std::size_t Lower = Out.find("</TR>\r\n<TR>\r\n", D);
  ASSERT_NE(Lower, String::npos);
  const std::size_t B = Out.find("  <TD WIDTH=" + W0 + " ALIGN=\"CENTER\"><FONT", Lower);
  const std::size_t C = Out.find("  <TD WIDTH=" + W1 + " ALIGN=\"CENTER\"><FONT", B);
  // These assertions may follow both searches: a find that starts at npos returns npos again, so a
  // missing B makes C missing as well.
  ASSERT_NE(B, String::npos);
  ASSERT_NE(C, String::npos);
  const std::size_t End = Out.find("</TR>", C);
  // Lower points at the end tag of the upper row; adding 7 skips "</TR>" and its line end, so the
  // cells counted belong to the lower row alone.
  EXPECT_EQ(Count(Out.substr(Lower + 7, End - Lower - 7), "</TD>"), 2u);
  EXPECT_EQ(Count(Out, ">D</FONT>"), 1u);
}

TEST_F(HtmlExportTest, CellsAndFootersCarryTheirParameters) {
  // This handler belongs to one column and affects its record cells: 100 matches, with no title or
  // footer among them. The colour 0x00CCBBAA is written as AABBCC.
  Grid->Columns()->Columns(1)->SetOnGetCellParams([](TObject*, bool, TAxisColCellParamsVx* P) {
    P->SetBackground(TColor(0x00CCBBAA));
    P->SetAlignment(taCenter);
  });
  Grid->SetFooterRowCount(1);
  TColumnVx* Id = Grid->Columns()->Columns(0);
  Id->UsedFooter(0)->SetValueType(fvtCount);
  Id->UsedFooter(0)->SetAlignment(taRightJustify);
  // The event's colour and text apply, its alignment does not.
  Grid->SetOnGetFooterParams([](TObject*, Integer, Integer, TColumnVx*, TFont*, TColor& Background,
                                TAlignment& Alignment, TGridDrawState, String& Text) {
    Background = TColor(0x00030201);
    Alignment = taLeftJustify;
    // Text arrives holding the computed count, "100", and leaves as "n=100", so the handler runs
    // after the footer value is known.
    Text = "n=" + Text;
  });
  const String Out = Html();
  const String W1 = IntToStr(Grid->Columns()->Columns(1)->Width());
  EXPECT_EQ(Count(Out, "  <TD WIDTH=" + W1 + " ALIGN=\"CENTER\" BGCOLOR=#AABBCC><FONT"), 100u);
  EXPECT_NE(Out.find("  <TD WIDTH=" + IntToStr(Id->Width()) +
                     " ALIGN=\"RIGHT\" BGCOLOR=#010203><FONT STYLE=\"font-family: "),
            String::npos);
  EXPECT_NE(Out.find(">n=100</FONT></TD>\r\n"), String::npos);
}

}  // namespace
}  // namespace vx::test
