// The XML Spreadsheet 2003 writer on its own: exact document text, the style
// table, merges, escaping and the clipboard format.

#include <gtest/gtest.h>

#include "impexp/XMLSpreadsheetFormatVx.h"
#include <cstdio>
#include <initializer_list>

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/XmlDoc.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Clipboard.h"

namespace vx::test {
namespace {

// Feeds hand-made columns, styles and cells to the spreadsheet writer and compares the serialized
// text, whole or by searching for a fragment. Cells go in between BeginRow and EndRow, and
// Document then serializes the writer through a memory stream. A style travels with its cell and
// is collected in the writer's table, where the default look is the first entry and new looks are
// numbered from s65. The escaping tests also parse the text again, so that the reader's side is
// checked as well as the bytes. The tests share no writer; only the registered clipboard format
// belongs to the whole process.
String Document(TXMLSpreadsheetExportVx& W) {
  TMemoryStream S;
  W.ExportToStream(&S);
  // The length is taken from the stream, because its memory is not a null-terminated string.
  return String(static_cast<const char*>(S.Memory()), std::size_t(S.Size()));
}

// The pieces one after the other.
String Cat(std::initializer_list<const char*> Parts) {
  String S;
  for (const char* P : Parts) S.append(P);
  return S;
}

// The Workbook element stays open here; the expected texts close it themselves. Lines end in CR
// LF, and the whole-document comparisons fail on a bare LF.
const char* const Header =
    "<?xml version=\"1.0\"?>\r\n"
    "<?mso-application progid=\"Excel.Sheet\"?>\r\n"
    "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\r\n"
    " xmlns:o=\"urn:schemas-microsoft-com:office:office\"\r\n"
    " xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\r\n"
    " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"\r\n"
    " xmlns:html=\"http://www.w3.org/TR/REC-html40\">\r\n";

// Only the font size is written for the default look. This entry stands first in the Styles
// element, ahead of any numbered style.
const char* const DefaultStyle =
    "  <Style ss:ID=\"Default\">\r\n"
    "    <Font ss:Size=\"11\"/>\r\n"
    "  </Style>\r\n";

// No column or row is added, yet the Styles, Worksheet and Table elements must still appear, with
// both counts at 0.
TEST(XMLSpreadsheetWriter, EmptyDocumentHasTheDefaultStyleAndAnEmptyTable) {
  TXMLSpreadsheetExportVx W;
  EXPECT_EQ(Document(W), Cat({Header, "  <Styles>\r\n", DefaultStyle,
                              "  </Styles>\r\n"
                             "  <Worksheet ss:Name=\"Sheet1\">\r\n"
                             "  <Table ss:ExpandedColumnCount=\"0\" ss:ExpandedRowCount=\"0\" x:FullColumns=\"1\" "
                             "x:FullRows=\"1\">\r\n"
                             "  </Table>\r\n"
                             "  </Worksheet>\r\n"
                             "</Workbook>\r\n"}));
}

TEST(XMLSpreadsheetWriter, DocumentLinesIndentsAndAttributeOrder) {
  TXMLSpreadsheetExportVx W;
  W.AddColumn(96);
  W.AddColumn(100);
  // Left as constructed, this style equals the default look, so its cell is written without
  // ss:StyleID and adds no entry to the style table.
  TSpShStyleVx Plain;
  TSpShStyleVx Look;
  W.InitializeStyle(Look);
  Look.AlignmentHorizontal = haCenterVx;
  Look.AlignmentVertical = vaBottomVx;
  Look.AlignmentRotate = 90;
  Look.AlignmentWrapText = true;
  // Colours hold blue in the high byte and red in the low one, so 0x00332211 is written as
  // #112233. The top and right borders are left untouched and must not appear in the output.
  Look.Border[bpLeftVx] = {lsDashVx, 2, TColor(0x00332211)};
  Look.Border[bpBottomVx] = {lsContinuousVx, 1, TColor(0x00000000)};
  // No pattern is set with the colour; a fill colour alone has to yield ss:Pattern="Solid" in the
  // expected text.
  Look.Interior.Color = TColor(0x00FF8001);
  Look.Font.Name = "Arial";
  Look.Font.Size = 9;
  Look.Font.Color = TColor(0x000000FF);
  Look.Font.Style = TFontStyles{fsBold, fsItalic, fsUnderline, fsStrikeOut};
  Look.SpShNumberFormat = "0.00";
  W.BeginRow();
  W.AddCell(Plain, "", "String", "a");
  // The first use of this look creates s65; the cell in the second row reuses the same entry, so
  // the document holds just one style besides the default.
  W.AddCell(Look, "", "Number", "1.5");
  W.EndRow();
  W.BeginRow();
  // The index is a one-based column number given as text. It leaves column 1 of this row empty,
  // and without it the cell would land there.
  W.AddCell(Look, "2", "Number", "2");
  W.EndRow();
  EXPECT_EQ(Document(W),
            Cat({Header, "  <Styles>\r\n", DefaultStyle,
                "  <Style ss:ID=\"s65\">\r\n"
                "    <NumberFormat ss:Format=\"0.00\"/>\r\n"
                "    <Alignment ss:Horizontal=\"Center\" ss:Vertical=\"Bottom\" ss:Rotate=\"90\" ss:WrapText=\"1\"/>\r\n"
                "    <Borders>\r\n"
                "      <Border ss:LineStyle=\"Continuous\" ss:Weight=\"2\" ss:Position=\"Left\" ss:Color=\"#112233\"/>\r\n"
                "      <Border ss:LineStyle=\"Continuous\" ss:Weight=\"1\" ss:Position=\"Bottom\" "
                "ss:Color=\"#000000\"/>\r\n"
                "    </Borders>\r\n"
                "    <Font ss:FontName=\"Arial\" ss:Bold=\"1\" ss:Italic=\"1\" ss:Underline=\"Single\" "
                "ss:StrikeThrough=\"1\" ss:Color=\"#FF0000\" ss:Size=\"9\"/>\r\n"
                "    <Interior ss:Color=\"#0180FF\" ss:Pattern=\"Solid\"/>\r\n"
                "  </Style>\r\n"
                "  </Styles>\r\n"
                "  <Worksheet ss:Name=\"Sheet1\">\r\n"
                "  <Table ss:ExpandedColumnCount=\"2\" ss:ExpandedRowCount=\"2\" x:FullColumns=\"1\" "
                "x:FullRows=\"1\">\r\n"
                "    <Column ss:Width=\"72\" ss:AutoFitWidth=\"0\"/>\r\n"
                "    <Column ss:Width=\"75\" ss:AutoFitWidth=\"0\"/>\r\n"
                "    <Row>\r\n"
                "      <Cell><Data ss:Type=\"String\">a</Data></Cell>\r\n"
                "      <Cell ss:StyleID=\"s65\"><Data ss:Type=\"Number\">1.5</Data></Cell>\r\n"
                "    </Row>\r\n"
                "    <Row>\r\n"
                "      <Cell ss:Index=\"2\" ss:StyleID=\"s65\"><Data ss:Type=\"Number\">2</Data></Cell>\r\n"
                "    </Row>\r\n"
                "  </Table>\r\n"
                "  </Worksheet>\r\n"
                "</Workbook>\r\n"}));
}

// Widths are converted at 96 pixels to 72 points, a factor of 0.75: 10 pixels give 7.5 and 1 pixel
// gives 0.75. Whole results carry no decimals, so 96 gives 72 and not 72.0.
TEST(XMLSpreadsheetWriter, ColumnWidthIsInPointsWithADecimalPoint) {
  struct {
    Integer Pixels;
    const char* Points;
  } Cases[] = {{96, "72"}, {100, "75"}, {10, "7.5"}, {1, "0.75"}, {0, "0"}};
  for (const auto& C : Cases) {
    TXMLSpreadsheetExportVx W;
    W.AddColumn(C.Pixels);
    EXPECT_NE(Document(W).find(String("<Column ss:Width=\"") + C.Points + "\" ss:AutoFitWidth=\"0\"/>\r\n"),
              String::npos)
        << C.Pixels;
  }
}

// Every look that differs makes a new style; the number, the name and the
// merge spans do not.
TEST(XMLSpreadsheetWriter, EqualStylesShareOneEntry) {
  using TChange = void (*)(TSpShStyleVx&);
  // Each function changes a single property of a default style, so a property left out of the
  // style comparison shows up as a missing entry. The 16 looks take the numbers 65 to 80. A new
  // style property that affects the look belongs in this list too.
  const TChange NewLooks[] = {
      [](TSpShStyleVx& S) { S.AlignmentHorizontal = haLeftJustifyVx; },
      [](TSpShStyleVx& S) { S.AlignmentVertical = vaTopVx; },
      [](TSpShStyleVx& S) { S.AlignmentRotate = 45; },
      [](TSpShStyleVx& S) { S.AlignmentWrapText = true; },
      [](TSpShStyleVx& S) { S.Border[bpTopVx].LineStyle = lsContinuousVx; },
      [](TSpShStyleVx& S) { S.Border[bpRightVx].Weight = 3; },
      [](TSpShStyleVx& S) { S.Border[bpBottomVx].Color = clRed; },
      [](TSpShStyleVx& S) { S.Interior.Pattern = ipSolidVx; },
      [](TSpShStyleVx& S) { S.Interior.Color = clBlack; },
      [](TSpShStyleVx& S) { S.Font.Name = "Courier"; },
      [](TSpShStyleVx& S) { S.Font.CharSet = 0; },
      [](TSpShStyleVx& S) { S.Font.Family = "Roman"; },
      [](TSpShStyleVx& S) { S.Font.Size = 12; },
      [](TSpShStyleVx& S) { S.Font.Color = clBlack; },
      [](TSpShStyleVx& S) { S.Font.Style = TFontStyles{fsItalic}; },
      [](TSpShStyleVx& S) { S.SpShNumberFormat = "0"; },
  };
  // One writer serves the whole loop, because the style table has to grow across the cases.
  TXMLSpreadsheetExportVx W;
  W.BeginRow();
  Integer Expected = 65;
  for (TChange Change : NewLooks) {
    TSpShStyleVx S;
    Change(S);
    W.AddCell(S, "", "String", "x");
    // The table holds the default entry plus one per look so far: for the first look, 65 - 63 = 2.
    ASSERT_EQ(W.Styles().size(), std::size_t(Expected - 63));
    EXPECT_EQ(W.Styles().back().StyleName, "s" + IntToStr(Expected));
    EXPECT_EQ(W.Styles().back().StyleNum, Expected);
    // The same look again, with another number, name and merge.
    TSpShStyleVx Again;
    Change(Again);
    // Number, name and merge spans are not part of the look. If they were compared, this second
    // cell would add an entry and the size check below would fail.
    Again.StyleNum = 7;
    Again.StyleName = "other";
    Again.MergeCells = {2, 1};
    W.AddCell(Again, "", "String", "y");
    EXPECT_EQ(W.Styles().size(), std::size_t(Expected - 63));
    ++Expected;
  }
  W.EndRow();
  const String Doc = Document(W);
  // A cell in the default look names no style, merged or not.
  TXMLSpreadsheetExportVx D;
  TSpShStyleVx Merged;
  // One more column and no more rows: MergeAcross is written, while a MergeDown of 0 is left out.
  Merged.MergeCells = {1, 0};
  D.BeginRow();
  D.AddCell(Merged, "", "String", "m");
  D.EndRow();
  EXPECT_NE(Document(D).find("      <Cell ss:MergeAcross=\"1\"><Data ss:Type=\"String\">m</Data></Cell>\r\n"),
            String::npos);
  // The merge span on its own must not create a style, so only the default entry remains.
  EXPECT_EQ(D.Styles().size(), 1u);
  // s80 is the sixteenth look, 65 + 15. The fragment is from the repeated cell, which shares that
  // style but carries its own merge spans.
  EXPECT_NE(Doc.find("ss:StyleID=\"s80\" ss:MergeAcross=\"2\" ss:MergeDown=\"1\"><Data ss:Type=\"String\">y</Data>"),
            String::npos);
  EXPECT_EQ(Doc.find("ss:StyleID=\"s81\""), String::npos);
}

TEST(XMLSpreadsheetWriter, MergesAndIndexGoOnTheWrittenCellOnly) {
  TXMLSpreadsheetExportVx W;
  for (int I = 0; I < 4; ++I) W.AddColumn(64);
  TSpShStyleVx Anchor;
  // The spans count additional cells: 2 across and 1 down make an area three columns wide and two
  // rows high.
  Anchor.MergeCells = {2, 1};
  TSpShStyleVx Plain;
  W.BeginRow();
  W.AddCell(Anchor, "", "String", "wide");
  // The merged area covers columns 1 to 3, so the next free cell is column 4. The covered cells
  // are not written at all, only the anchor is.
  W.AddCell(Plain, "4", "String", "after");
  W.EndRow();
  const String Doc = Document(W);
  EXPECT_NE(Doc.find("      <Cell ss:MergeAcross=\"2\" ss:MergeDown=\"1\"><Data ss:Type=\"String\">wide</Data></Cell>\r\n"
                     "      <Cell ss:Index=\"4\"><Data ss:Type=\"String\">after</Data></Cell>\r\n"),
            String::npos);
}

// Both counts lie above 65535. Kept in 16 bits, 65537 would wrap to 1 and 70000 to 4464, in the
// counters as well as in the Table attributes.
TEST(XMLSpreadsheetWriter, CountsPastSixteenBits) {
  TXMLSpreadsheetExportVx W;
  for (Integer I = 0; I < 65537; ++I) W.AddColumn(1);
  for (Integer I = 0; I < 70000; ++I) {
    W.BeginRow();
    W.EndRow();
  }
  EXPECT_EQ(W.ColCount(), 65537u);
  EXPECT_EQ(W.RowCount(), 70000u);
  EXPECT_NE(Document(W).find("<Table ss:ExpandedColumnCount=\"65537\" ss:ExpandedRowCount=\"70000\" "),
            String::npos);
}

TEST(XMLSpreadsheetWriter, CellTextIsEscapedIntoWellFormedXml) {
  // The value given, as written, as an XML reader reads it back.
  struct {
    // Some literals are split after a hex escape because the escape would otherwise take in
    // following hex digits, such as the b of "bell".
    const char* Value;
    // A carriage return is written as a character reference, since an XML reader turns a literal
    // CR LF into LF. Quotes and tabs stay as they are in element text. Control characters and
    // malformed bytes become U+FFFD, one for each bad byte: the surrogate's three bytes give
    // three, while U+FFFE, which is well-formed UTF-8 but no XML character, gives one.
    const char* Written;
    // Differs from the value given where characters were replaced, as that loss cannot be undone
    // by reading.
    const char* Read;
  } Cases[] = {
      {"a<b & c>d", "a&lt;b &amp; c&gt;d", "a<b & c>d"},
      {"\"quoted\" 'single'", "\"quoted\" 'single'", "\"quoted\" 'single'"},
      {"&amp;", "&amp;amp;", "&amp;"},
      {"line1\r\nline2", "line1&#13;\nline2", "line1\r\nline2"},
      {"tab\there", "tab\there", "tab\there"},
      {"nul\x01" "bell\x07" "esc\x1B", "nul\xEF\xBF\xBD" "bell\xEF\xBF\xBD" "esc\xEF\xBF\xBD",
       "nul\xEF\xBF\xBD" "bell\xEF\xBF\xBD" "esc\xEF\xBF\xBD"},
      {"bad\xC3(", "bad\xEF\xBF\xBD(", "bad\xEF\xBF\xBD("},
      // A UTF-8 surrogate, U+FFFE.
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xEF\xBF\xBE", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
      {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
  };
  for (const auto& C : Cases) {
    TXMLSpreadsheetExportVx W;
    W.BeginRow();
    W.AddCell(TSpShStyleVx(), "", "String", C.Value);
    W.EndRow();
    const String Doc = Document(W);
    EXPECT_NE(Doc.find(String("<Data ss:Type=\"String\">") + C.Written + "</Data>"), String::npos) << C.Value;
    TXmlDocument X;
    // The lookups below need a parsed document, so a parse failure ends the test here.
    ASSERT_NO_THROW(X.LoadFromString(Doc)) << C.Value;
    TXmlNode Data = X.DocumentElement().FindChild("Worksheet").FindChild("Table").FindChild("Row").FindChild("Cell")
                        .FindChild("Data");
    EXPECT_EQ(Data.Text(), C.Read) << C.Value;
  }
}

// Number formats, font names and style names are attribute values: they
// cannot end the attribute or bring in markup.
TEST(XMLSpreadsheetWriter, AttributeValuesAreEscaped) {
  // Unlike element text, an attribute needs its quotes escaped, and CR, LF and tab written as
  // references: a reader normalizes literal white space in attributes to spaces.
  struct {
    const char* Text;
    const char* Written;
  } Cases[] = {
      {"0.00\" kg\"", "0.00&quot; kg&quot;"},
      {"A<B>&C", "A&lt;B&gt;&amp;C"},
      {"two\r\nlines\tand tab", "two&#13;&#10;lines&#9;and tab"},
      {"ctl\x02", "ctl\xEF\xBF\xBD"},
  };
  for (const auto& C : Cases) {
    TXMLSpreadsheetExportVx W;
    TSpShStyleVx S;
    // The same text goes into two attributes, so the parsed values can be compared with each other
    // even where a character was replaced.
    S.SpShNumberFormat = C.Text;
    S.Font.Name = C.Text;
    W.BeginRow();
    W.AddCell(S, "", "String", "v");
    W.EndRow();
    const String Doc = Document(W);
    EXPECT_NE(Doc.find(String("<NumberFormat ss:Format=\"") + C.Written + "\"/>"), String::npos) << C.Text;
    EXPECT_NE(Doc.find(String("<Font ss:FontName=\"") + C.Written + "\" ss:Size=\"11\"/>"), String::npos) << C.Text;
    TXmlDocument X;
    ASSERT_NO_THROW(X.LoadFromString(Doc)) << C.Text;
    // Child 0 is the default style; child 1 is the one this cell created.
    TXmlNode Style = X.DocumentElement().FindChild("Styles").Child(1);
    EXPECT_EQ(Style.FindChild("NumberFormat").Attribute("ss:Format"), Style.FindChild("Font").Attribute("ss:FontName"));
    // The control character comes back as U+FFFD, so that case cannot equal its input.
    if (String(C.Text).find('\x02') == String::npos) {
      EXPECT_EQ(Style.FindChild("NumberFormat").Attribute("ss:Format"), C.Text);
    }
  }
}

TEST(XMLSpreadsheetWriter, ColoursAreResolvedRedGreenBlue) {
  // The system colour depends on the machine, so its expected text is computed here instead of
  // being fixed.
  const unsigned Window = unsigned(ColorToRGB(clWindow));
  // Room for the hash sign, six hex digits and the terminating null.
  char Buf[8];
  // The lowest byte is red and is printed first: 0x00FF8001 gives 01, 80, FF.
  std::snprintf(Buf, sizeof Buf, "#%02X%02X%02X", Window & 0xFF, (Window >> 8) & 0xFF, (Window >> 16) & 0xFF);
  struct {
    TColor Color;
    String Hex;
  } Cases[] = {{TColor(0x00FF8001), "#0180FF"}, {clBlack, "#000000"}, {clWindow, Buf}};
  for (const auto& C : Cases) {
    TXMLSpreadsheetExportVx W;
    TSpShStyleVx S;
    S.Interior.Color = C.Color;
    S.Font.Color = C.Color;
    W.BeginRow();
    W.AddCell(S, "", "String", "v");
    W.EndRow();
    const String Doc = Document(W);
    EXPECT_NE(Doc.find("<Font ss:Color=\"" + C.Hex + "\" ss:Size=\"11\"/>"), String::npos) << C.Hex;
    EXPECT_NE(Doc.find("<Interior ss:Color=\"" + C.Hex + "\" ss:Pattern=\"Solid\"/>"), String::npos) << C.Hex;
  }
}

TEST(XMLSpreadsheetWriter, SetFontCopiesNameSizeStyleAndColourOnly) {
  TXMLSpreadsheetExportVx W;
  TFont F;
  F.SetName("Courier New");
  F.SetSize(14);
  F.SetStyle(TFontStyles{fsBold});
  F.SetColor(clRed);
  TSpShStyleVx S;
  // CharSet and Family get values other than their defaults first, so the checks after SetFont can
  // tell "left alone" from "reset".
  S.Font.CharSet = 2;
  S.Font.Family = "Modern";
  W.SetFont(S, &F);
  EXPECT_EQ(S.Font.Name, "Courier New");
  EXPECT_EQ(S.Font.Size, 14);
  EXPECT_EQ(S.Font.Style, TFontStyles{fsBold});
  EXPECT_EQ(S.Font.Color, clRed);
  EXPECT_EQ(S.Font.CharSet, 2);
  EXPECT_EQ(S.Font.Family, "Modern");
  // Called on a style already in use, to show that it puts back the defaults SetFont leaves alone
  // as well as those it overwrote.
  W.InitializeStyle(S);
  EXPECT_EQ(S.Font.CharSet, -1);
  EXPECT_EQ(S.Font.Family, "Swiss");
  EXPECT_EQ(S.Font.Size, 11);
  EXPECT_TRUE(S.Font.Name.empty());
  EXPECT_EQ(S.Border[bpLeftVx].Weight, 1);
  EXPECT_EQ(S.Border[bpLeftVx].Color, clDefault);
}

TEST(XMLSpreadsheetWriter, ClipboardFormatIsRegisteredAtStartUp) {
  ASSERT_NE(CF_XML_Spreadsheet, 0u);
  // Registering a name that is already known returns the existing identifier, so equality shows
  // that the global was registered under exactly this name.
  EXPECT_EQ(RegisterClipboardFormat("XML Spreadsheet"), CF_XML_Spreadsheet);
  char Name[64] = {};
  ASSERT_GT(GetClipboardFormatName(CF_XML_Spreadsheet, Name, sizeof Name), 0);
  EXPECT_STREQ(Name, "XML Spreadsheet");
}

}  // namespace
}  // namespace vx::test
