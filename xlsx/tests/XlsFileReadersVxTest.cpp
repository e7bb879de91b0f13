/*
 * Checks the XLSX reader by building packages in memory as maps from member name to XML, writing
 * them to temporary files and reading them back. A package goes either through TXlsFileReaderVx
 * alone, whose parsed structures are then inspected, or through TXlsMemFileVx::LoadFromFile, whose
 * resulting worksheet is inspected. Failing input is judged by the exact text of the exception,
 * which RaisedMessage hands back as a string, empty when nothing was raised. The tests of hostile
 * packages also check that a failed load leaves the workbook as it was, and the last of them
 * assemble zip archives byte by byte with zlib so that a header can misstate a member's size.
 * Positions in the reader and the model count from zero, with the column before the row, so B4 is
 * GetCell(1, 3).
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <functional>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Graphics.h"
#include "xlsx/XlsFileReadersVx.h"
#include "xlsx/tests/XlsxReaderTestHelpers.h"
#include "xlsx/tests/XlsxTestHelpers.h"

namespace vx {
namespace {

// Loads a one-sheet package into File.
class XlsxReadTest : public ::testing::Test {
 protected:
  // The package file is needed only while LoadFromFile runs, so it is deleted before the sheet is
  // looked at. The sheet returned belongs to File and is the first of the workbook; a later Load
  // in the same test replaces the worksheets, so an earlier pointer must not be used after it.
  TXlsWorksheetVx* Load(const std::map<String, String>& Members, const String& Name) {
    const String path = WriteXlsxPackage(Members, Name);
    File.LoadFromFile(path);
    std::remove(path.c_str());
    return Sheet(File);
  }
  TXlsWorksheetVx* LoadSheet(const String& SheetInner, const String& Name, const String& StylesInner = String()) {
    return Load(XlsxMembers(SheetInner, StylesInner), Name);
  }
  TXlsMemFileVx File;
};

// ---------------------------------------------------------------------------
// Relationships, workbook, shared strings

TEST(XlsxReaderPackage, WithoutAProviderNothingIsOpened) {
  // The provider class is global to the process. RaisedMessage catches the exception, so the old
  // class is put back before the check, and tests that run later can open packages again. The path
  // names no file, yet the message is about the provider, which shows that the provider is looked
  // at first.
  TCustomFileZipingProviderVxClass old = RegisterZipFileProviderClass(nullptr);
  TXlsFileReaderVx reader;
  const String msg = RaisedMessage([&] { reader.ReadFromFile("/nonexistent/file.xlsx"); });
  RegisterZipFileProviderClass(old);
  EXPECT_EQ(msg, "ZipFileProviderClass is not assigned");
}

TEST(XlsxReaderPackage, RelationshipLookup) {
  auto members = XlsxMembers("<sheetData/>");
  // XlsxRelsPart numbers its entries rId1, rId2, rId3 in the order given. Two entries have the
  // type worksheet, so that a lookup by type alone has a choice to make.
  members["xl/_rels/workbook.xml.rels"] =
      XlsxRelsPart({{"worksheet", "worksheets/sheet1.xml"}, {"styles", "styles.xml"}, {"worksheet", "other.xml"}});
  auto reader = ReadXlsxPackage(members, "rels");
  TXlsReaderRelStructureVx& rels = *reader->RelStructure();
  ASSERT_EQ(rels.Count(), 3);
  EXPECT_EQ(rels.GetItem(1)->TypeName(), "styles");
  // An empty id matches by type alone and yields the first such entry, here rId1 and not rId3.
  EXPECT_EQ(rels.GetItemById("worksheet", "")->Id(), "rId1");
  EXPECT_EQ(rels.GetItemById("worksheet", "rId3")->FileTarget(), "other.xml");
  // When both type and id are given, both must match: rId3 exists but is a worksheet, so asking
  // for it as styles gives null. An empty type on the next line matches by id alone.
  EXPECT_EQ(rels.GetItemById("styles", "rId3"), nullptr);
  EXPECT_EQ(rels.GetItemById("", "rId2")->TypeName(), "styles");
  // With three entries the valid positions are 0 to 2, so 3 is the first one out of range. Access
  // by position raises, while a lookup that finds nothing returns null.
  EXPECT_THROW(rels.GetItem(3), EListError);
}

// A relative target starts from the folder of the part that refers to it, here xl/, and a target
// with a leading slash from the root of the package. So ../sheet.xml climbs from xl/ to the root
// and is still inside, while ../../etc/passwd climbs one level too far. Percent escapes are
// decoded, which turns sheet%201.xml into a name with a space. Targets with a scheme, a host or
// backslashes are refused.
TEST(XlsxReaderPackage, TargetsResolveInsideThePackage) {
  struct {
    const char* Target;
    const char* Member;  // nullptr: outside
  } cases[] = {
      {"worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
      {"/xl/worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
      {"./worksheets/../worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
      {"../sheet.xml", "sheet.xml"},
      {"worksheets/sheet%201.xml", "xl/worksheets/sheet 1.xml"},
      {"../../etc/passwd", nullptr},
      {"/../x.xml", nullptr},
      {"file:///etc/passwd", nullptr},
      {"//host/share.xml", nullptr},
      {"..\\..\\x.xml", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Target);
    if (c.Member)
      EXPECT_EQ(XlsxResolveTargetVx("xl/workbook.xml", c.Target), c.Member);
    else
      EXPECT_EQ(RaisedMessage([&] { XlsxResolveTargetVx("xl/workbook.xml", c.Target); }),
                "XLSX relationship target '" + String(c.Target) + "' lies outside the package");
  }
}

TEST_F(XlsxReadTest, AbsoluteTargetsAsOpenpyxlWritesThem) {
  // The value 7 can only come from the right part: if /xl/worksheets/sheet1.xml were joined to the
  // folder xl/ instead of starting at the root, the member would not be found.
  auto members = XlsxMembers("<sheetData><row r=\"1\"><c r=\"A1\"><v>7</v></c></row></sheetData>");
  members["xl/_rels/workbook.xml.rels"] =
      XlsxRelsPart({{"worksheet", "/xl/worksheets/sheet1.xml"}, {"styles", "/xl/styles.xml"}});
  EXPECT_EQ(Load(members, "absolute")->GetCell(0, 0)->Value().AsDouble(), 7.0);
}

TEST(XlsxReaderPackage, SharedStrings) {
  auto members = XlsxMembers("<sheetData/>");
  // The si elements are numbered by position, and cells refer to them by that number, so the empty
  // si must count as an entry while the unknown element other must not. That makes five strings
  // here.
  members["xl/sharedStrings.xml"] = String("<sst xmlns=\"") + kSmlNs + "\">" +
                                    "<si><t>plain</t></si>"
                                    "<si><r><rPr><b/><sz val=\"12\"/><rFont val=\"Arial\"/></rPr><t>ri</t></r>"
                                    "<r><t xml:space=\"preserve\">ch </t></r><rPh><t>x</t></rPh></si>"
                                    "<si/>"
                                    "<other/>"
                                    "<si><r><t>run</t></r><t>then plain</t></si>"
                                    "<si><t>a_x000D_b_x005F_x0041_</t></si>"
                                    "</sst>";
  auto reader = ReadXlsxPackage(members, "sst");
  TXlsReaderShareStringsVx& sst = *reader->SharedStrings();
  ASSERT_EQ(sst.Count(), 5);
  EXPECT_EQ(sst.GetShString(0)->StringType(), shstSimpleStringVx);
  EXPECT_EQ(sst.GetShString(0)->SimpleValue(), "plain");
  const TXlsReaderShareStringVx* rich = sst.GetShString(1);
  ASSERT_EQ(rich->StringType(), shstRichStringVx);
  // The text of a rich string joins its runs, "ri" and "ch ". The space at the end survives, and
  // the phonetic text x inside rPh is left out.
  EXPECT_EQ(rich->RichValue()->GetTextValue(), "rich ");
  ASSERT_NE(rich->RichValue()->GetItem(0)->FontStyle(), nullptr);
  EXPECT_EQ(rich->RichValue()->GetItem(0)->FontStyle()->Name(), "Arial");
  EXPECT_TRUE(rich->RichValue()->GetItem(0)->FontStyle()->Style().Contains(fsBold));
  // The second run has no rPr, so its font is null and does not carry over Arial from the run
  // before it.
  EXPECT_EQ(rich->RichValue()->GetItem(1)->FontStyle(), nullptr);
  EXPECT_EQ(sst.GetShString(2)->SimpleValue(), "");
  // When an si holds both runs and a plain t, the plain text wins and the string counts as simple.
  EXPECT_EQ(sst.GetShString(3)->StringType(), shstSimpleStringVx);
  EXPECT_EQ(sst.GetShString(3)->SimpleValue(), "then plain");
  // Escapes are decoded in one pass. _x000D_ becomes a carriage return, and _x005F_ becomes an
  // underscore that is not looked at again, so the x0041_ after it stays as text and does not turn
  // into the letter A.
  EXPECT_EQ(sst.GetShString(4)->SimpleValue(), "a\rb_x0041_");
}

// Cells of one shared string share its text; strings whose places collide
// in what keeps the last ones asked for still give each cell its own text,
// in the reader and, after LoadFromFile has let go of the strings, in the
// model.
TEST_F(XlsxReadTest, CellsOfSharedStringsKeepTheirTexts) {
  constexpr Integer kStrings = 9000;
  String sst = String("<sst xmlns=\"") + kSmlNs + "\">";
  for (Integer i = 0; i < kStrings; ++i) sst += "<si><t>s" + std::to_string(i) + "</t></si>";
  sst += "</sst>";
  // The numbers fall into groups with the same remainder modulo 4096: 0, 4096 and 8192; 1 and
  // 4097; 807, 4903 and 8999. Going back and forth within a group, as 0, 4096, 0 does, would show
  // a text left over from another string. Repeats such as 1, 1 ask for the same string twice in a
  // row.
  const Integer refs[] = {0, 4096, 0, 8192, 4096, 1, 1, 4097, 8999, 0, 4903, 807};
  String row = "<row r=\"1\">";
  // The column letter is a single character, so this loop can build at most 26 cells; the twelve
  // here run from A to L.
  for (std::size_t c = 0; c < std::size(refs); ++c)
    row += "<c r=\"" + String(1, static_cast<char>('A' + c)) + "1\" t=\"s\"><v>" + std::to_string(refs[c]) +
           "</v></c>";
  auto members = XlsxMembers("<sheetData>" + row + "</row></sheetData>");
  members["xl/sharedStrings.xml"] = sst;
  auto reader = ReadXlsxPackage(members, "shared");
  // The cells belong to the reader, so it has to stay alive while they are compared below.
  TXlsReaderSheetCellsVx& cells = *reader->Sheets()->GetSheet(Variant(0))->SheetData()->Rows()->GetRow(0)->Cells();
  TXlsWorksheetVx* ws = Load(members, "shared");
  for (std::size_t c = 0; c < std::size(refs); ++c) {
    SCOPED_TRACE(c);
    const String text = "s" + std::to_string(refs[c]);
    EXPECT_EQ(cells.GetCell(static_cast<Integer>(c))->SharedStringIndex(), refs[c]);
    EXPECT_EQ(cells.GetCell(static_cast<Integer>(c))->Value().AsString(), text);
    EXPECT_EQ(ws->GetCell(static_cast<Integer>(c), 0)->Value().AsString(), text);
  }
  EXPECT_EQ(reader->SharedStrings()->Count(), kStrings);
  EXPECT_EQ(reader->SharedStrings()->Text(8999), "s8999");
}

TEST_F(XlsxReadTest, SheetsInWorkbookOrderChartSheetsLeftOut) {
  auto members = XlsxMembers("<sheetData/>");
  // The ids, the sheet numbers and the names are all in a different order from the sheet elements
  // of the workbook part. Zeta comes first and points to rId3, which is sheet2.xml, so its value z
  // shows that the id was followed and that the order of the relationships was not used.
  members["xl/_rels/workbook.xml.rels"] = XlsxRelsPart({{"worksheet", "worksheets/sheet1.xml"},
                                                        {"styles", "styles.xml"},
                                                        {"worksheet", "worksheets/sheet2.xml"},
                                                        {"chartsheet", "chartsheets/sheet1.xml"}});
  members["xl/workbook.xml"] =
      String("<workbook xmlns=\"") + kSmlNs + "\" xmlns:r=\"" + kRelNs +
      "\"><sheets><sheet name=\"Zeta\" sheetId=\"1\" r:id=\"rId3\"/>"
      "<sheet name=\"Chart\" sheetId=\"3\" r:id=\"rId4\"/>"
      "<sheet name=\"Alpha\" sheetId=\"2\" r:id=\"rId1\" state=\"hidden\"/></sheets></workbook>";
  members["xl/worksheets/sheet2.xml"] =
      XlsxSheetPart("<sheetData><row r=\"1\"><c r=\"A1\" t=\"str\"><v>z</v></c></row></sheetData>");
  Load(members, "order");
  // The chart sheet is dropped without leaving a gap, so Alpha moves up to index 1. A hidden
  // worksheet is still loaded.
  ASSERT_EQ(File.Workbook()->WorksheetCount(), 2);
  EXPECT_EQ(Sheet(File, 0)->Name(), "Zeta");
  EXPECT_EQ(Sheet(File, 0)->GetCell(0, 0)->Value().AsString(), "z");
  EXPECT_EQ(Sheet(File, 1)->Name(), "Alpha");
}

TEST(XlsxReaderPackage, ASecondReadRaises) {
  TXlsFileReaderVx reader;
  const String path = WriteXlsxPackage(XlsxMembers("<sheetData/>"), "twice");
  reader.ReadFromFile(path);
  // A reader serves for one package only, so code that reads several files needs a new reader for
  // each. The file is kept until the end of the test, so that the second call cannot fail merely
  // because the file is gone.
  EXPECT_EQ(RaisedMessage([&] { reader.ReadFromFile(path); }),
            "TXlsFileReaderVx.ReadFromFile: the reader has already read a package");
  // ReadFromFile closes the package when it is done, so parts can no longer be fetched by name
  // afterwards.
  EXPECT_EQ(RaisedMessage([&] { reader.ReadPart("xl/workbook.xml"); }),
            "TXlsFileReaderVx.ReadPart: no package is open");
  std::remove(path.c_str());
}

// ---------------------------------------------------------------------------
// Colours and styles

TEST(XlsxReaderColours, DefaultPaletteAndSystemEntries) {
  auto reader = ReadXlsxPackage(XlsxMembers("<sheetData/>"), "palette");
  // The default palette has the entries 0 to 65, and the last two are the system's window text and
  // window colours, not fixed RGB values. The cases 70 and -1 lie outside and give black instead
  // of raising.
  ASSERT_EQ(reader->IndexedColors().size(), 66u);
  struct {
    Integer Index;
    TColor Color;
  } cases[] = {{0, Rgb(0, 0, 0)},      {2, Rgb(255, 0, 0)},    {10, Rgb(255, 0, 0)},   {22, Rgb(192, 192, 192)},
               {63, Rgb(51, 51, 51)},  {64, clWindowText},     {65, clWindow},         {70, clBlack},
               {-1, clBlack},          {40, Rgb(0, 204, 255)}, {12, Rgb(0, 0, 255)}};
  for (const auto& c : cases) EXPECT_EQ(reader->GetIndexedColor(c.Index), c.Color) << c.Index;
}

TEST(XlsxReaderColours, AShortPaletteReadsBlackBeyondItsEnd) {
  auto reader = ReadXlsxPackage(
      XlsxMembers("<sheetData/>", "<colors><indexedColors><rgbColor rgb=\"FF00FF00\"/><rgbColor rgb=\"FF0000FF\"/>"
                                  "</indexedColors></colors>"),
      "shortpalette");
  // A palette in the styles part replaces the default one as a whole. Index 63, which is dark grey
  // by default, is therefore black here, since this palette ends after index 1.
  EXPECT_EQ(reader->GetIndexedColor(1), Rgb(0, 0, 255));
  EXPECT_EQ(reader->GetIndexedColor(63), clBlack);
  EXPECT_EQ(reader->GetIndexedColor(2), clBlack);
  EXPECT_EQ(reader->GetIndexedColor(-5), clBlack);
}

// Channels within one step (rounding of the colour model).
void ExpectNear(TColor Actual, TColor Expected) {
  // The three shifts take the colour apart into its bytes, and each byte may be off by one. For
  // example dark 2 (31, 73, 125) has the lightness (31 + 125) / 510 = 0.306; a tint of 0.5 moves
  // it halfway to 1, to 0.653, which is that of (113, 161, 220).
  for (int shift : {0, 8, 16})
    EXPECT_NEAR((Actual >> shift) & 0xFF, (Expected >> shift) & 0xFF, 1) << std::hex << Actual << " " << Expected;
}

TEST(XlsxReaderColours, ThemeSchemeAndFallback) {
  // Without a theme: the fallback scheme.
  auto plain = ReadXlsxPackage(XlsxMembers("<sheetData/>"), "notheme");
  // The fallback scheme is not stored in ClrScheme, which stays empty when the package has no
  // theme; the fallback applies only when a colour is looked up.
  EXPECT_EQ(plain->ClrScheme()->Count(), 0);
  const TXlsFileReaderVx& r = *plain;
  // After the first argument come the attributes indexed, rgb, theme and tint, passed as text,
  // with an empty string for an absent one.
  EXPECT_EQ(r.GetColorByColorAttributes("", "", "", "0", ""), Rgb(255, 255, 255));
  EXPECT_EQ(r.GetColorByColorAttributes("", "", "", "1", ""), Rgb(0, 0, 0));
  EXPECT_EQ(r.GetColorByColorAttributes("", "", "", "4", ""), Rgb(79, 129, 189));
  // A theme number beyond the scheme gives black, as a palette index out of range does. Text that
  // is not a number raises instead, as the checks with x and dark show.
  EXPECT_EQ(r.GetColorByColorAttributes("", "", "", "20", ""), clBlack);
  EXPECT_EQ(r.GetColorByColorAttributes("", "", "FF00B050", "", ""), Rgb(0, 176, 80));
  EXPECT_EQ(r.GetColorByColorAttributes("1", "", "", "", ""), clBlack);
  // The text 12 is too short for an RGB value and gives black. It is not taken for palette index
  // 12, which would be blue. Six digits are accepted as well as eight; of eight, the first two are
  // dropped.
  EXPECT_EQ(r.GetColorByColorAttributes("", "", "12", "", ""), clBlack);
  EXPECT_EQ(r.GetColorByColorAttributes("", "", "00B050", "", ""), Rgb(0, 176, 80));
  EXPECT_EQ(RaisedMessage([&] { r.GetColorByColorAttributes("", "x", "", "", ""); }),
            "XLSX colour attribute 'indexed' is not an integer: 'x'");
  EXPECT_EQ(RaisedMessage([&] { r.GetColorByColorAttributes("", "", "", "1", "dark"); }),
            "XLSX colour attribute 'tint' is not a number: 'dark'");

  // The file counts light before dark: theme 2 is light 2, theme 3 dark 2.
  EXPECT_EQ(r.GetColorByColorAttributes("", "", "", "2", ""), Rgb(238, 236, 225));
  // Dark 2 (31, 73, 125) with a tint of 0.5: lightness halfway to white.
  ExpectNear(r.GetColorByColorAttributes("", "", "", "3", "0.5"), Rgb(113, 161, 220));
  // Accent 1 darkened by a quarter of its lightness.
  ExpectNear(r.GetColorByColorAttributes("", "", "", "4", "-0.25"), Rgb(55, 96, 146));

  auto members = XlsxMembers("<sheetData/>");
  members["xl/_rels/workbook.xml.rels"] = XlsxRelsPart(
      {{"worksheet", "worksheets/sheet1.xml"}, {"styles", "styles.xml"}, {"theme", "theme/theme1.xml"}});
  members["xl/theme/theme1.xml"] =
      "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:themeElements><a:clrScheme>"
      "<a:dk1><a:sysClr val=\"windowText\" lastClr=\"000000\"/></a:dk1><a:lt1><a:sysClr val=\"window\"/></a:lt1>"
      "<a:dk2><a:srgbClr val=\"102030\"/></a:dk2><a:lt2><a:prstClr val=\"red\"/></a:lt2>"
      "<a:accent1><a:sysClr val=\"highlight\" lastClr=\"3399FF\"/></a:accent1>"
      "<a:accent2><a:sysClr val=\"menu\"/></a:accent2></a:clrScheme></a:themeElements></a:theme>";
  auto themed = ReadXlsxPackage(members, "theme");
  // Six colours are declared but five are kept, because the preset colour of a:lt2 is not taken
  // over and the entries after it move up.
  ASSERT_EQ(themed->ClrScheme()->Count(), 5);
  EXPECT_EQ(themed->ClrScheme()->GetItem(0)->ItemName(), "a:dk1");
  // For the names windowText and window the system colour itself is kept, even when lastClr is
  // given. For highlight the stored lastClr is used, and menu, which has none, ends up black.
  EXPECT_EQ(themed->ClrScheme()->GetItem(0)->Color(), clWindowText);
  EXPECT_EQ(themed->ClrScheme()->GetItem(1)->Color(), clWindow);
  // Theme numbers 2 and 3 are swapped against the positions in the scheme: theme 3 reads position
  // 2, which is a:dk2.
  EXPECT_EQ(themed->GetColorByColorAttributes("", "", "", "3", ""), Rgb(0x10, 0x20, 0x30));
  // The preset colour added nothing: accent 1 moved up to position 3.
  EXPECT_EQ(themed->ClrScheme()->GetItem(3)->Color(), Rgb(0x33, 0x99, 0xFF));
  EXPECT_EQ(themed->ClrScheme()->GetItem(4)->Color(), clBlack);
}

TEST(XlsxReaderColours, Luminance) {
  // The tint here is a percentage from -100 to 100, not the fraction that the tint attribute of
  // the file holds. A positive value moves the lightness towards 1: 0.2 + (1 - 0.2) * 0.5 = 0.6,
  // and 0.6 * 255 = 153. A negative value scales it down: 0.8 * 0.75 = 0.6.
  struct {
    TColor In;
    Single Tint;
    TColor Out;
  } cases[] = {
      {Rgb(51, 51, 51), 50, Rgb(153, 153, 153)},    // lightness 0.2 -> 0.6
      {Rgb(204, 204, 204), -25, Rgb(153, 153, 153)},  // 0.8 -> 0.6
      {Rgb(255, 0, 0), 0, Rgb(255, 0, 0)},
      {Rgb(255, 0, 0), 100, Rgb(255, 255, 255)},
      {Rgb(255, 0, 0), -100, Rgb(0, 0, 0)},
  };
  for (const auto& c : cases) EXPECT_EQ(ChangeRelativeColorLuminance(c.In, c.Tint), c.Out);
  // Even with a tint of 0 a system colour comes back resolved to its RGB value and not as the
  // system constant.
  EXPECT_EQ(ChangeRelativeColorLuminance(clWindowText, 0), static_cast<TColor>(ColorToRGB(clWindowText)));
}

TEST(XlsxReaderStyles, StyleNames) {
  // Border and pattern names treat bad input differently: an unknown or empty border style raises,
  // while an unknown or empty pattern counts as no pattern.
  EXPECT_EQ(BorderStyleNameToBorderStyle("mediumDashDotDot"), clsMediumDashDotDotVx);
  EXPECT_EQ(BorderStyleNameToBorderStyle("hair"), clsHairVx);
  EXPECT_EQ(RaisedMessage([] { BorderStyleNameToBorderStyle("wavy"); }), "Unexpected BorderStyle \"wavy\"");
  EXPECT_EQ(RaisedMessage([] { BorderStyleNameToBorderStyle(""); }), "BorderStyle is not assigned\"");
  EXPECT_EQ(PatternTypeNameToPatternType("gray0625"), fptGray0625Vx);
  EXPECT_EQ(PatternTypeNameToPatternType("darkTrellis"), fptDarkTrellisVx);
  EXPECT_EQ(PatternTypeNameToPatternType(""), fptNoneVx);
  EXPECT_EQ(PatternTypeNameToPatternType("plaid"), fptNoneVx);
}

// Two tests use this style sheet, FontsFillsBordersAndFormats and StylesReachTheModel, and both
// refer to fonts, fills, borders and xf entries by position. A new entry therefore belongs at the
// end of its list; one put in the middle shifts the numbers in the xf elements and in both tests.
const char* kStylesUnderTest =
    "<numFmts><numFmt numFmtId=\"164\" formatCode=\"0.0\"/><numFmt numFmtId=\"164\" formatCode=\"0.000\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"yyyy-mm-dd\"/></numFmts>"
    "<fonts><font><sz val=\"11\"/><color theme=\"1\"/><name val=\"Calibri\"/></font>"
    "<font><b val=\"0\"/><i/><u/><sz val=\"12.5\"/><color rgb=\"FFFF0000\"/><name val=\"Arial\"/></font>"
    "<font><b val=\"true\"/><sz val=\"13.5\"/><color auto=\"1\"/><name val=\"Arial\"/></font></fonts>"
    "<fills><fill><patternFill patternType=\"none\"/></fill><fill><patternFill/></fill>"
    "<fill><patternFill patternType=\"solid\"><fgColor indexed=\"10\"/></patternFill></fill>"
    "<fill><patternFill patternType=\"\"/></fill><fill><gradientFill/></fill></fills>"
    "<borders><border><left/><right/><top/><bottom/><diagonal/></border>"
    "<border diagonalUp=\"1\"><left><color rgb=\"FF00FF00\"/></left><top style=\"thin\"/>"
    "<diagonal style=\"dashed\"><color rgb=\"FF0000FF\"/></diagonal></border>"
    "<border diagonalUp=\"true\" diagonalDown=\"0\"><diagonal style=\"thin\"/></border></borders>"
    "<cellXfs><xf/><xf numFmtId=\"14\" fontId=\"1\" fillId=\"2\" borderId=\"1\">"
    "<alignment horizontal=\"center\" vertical=\"top\" wrapText=\"0\" textRotation=\"255\" indent=\"2\"/></xf>"
    "<xf numFmtId=\"164\" fontId=\"2\"><alignment wrapText=\"true\" textRotation=\"45\"/></xf>"
    "<xf numFmtId=\"165\" borderId=\"2\"/></cellXfs>";

TEST(XlsxReaderStyles, FontsFillsBordersAndFormats) {
  auto reader = ReadXlsxPackage(XlsxMembers("<sheetData/>", kStylesUnderTest), "styles");
  TXlsReaderStyleSheetVx& ss = *reader->StyleSheet();

  ASSERT_EQ(ss.NumFormats()->Count(), 3);  // 164 twice is one entry, and 14
  // The later of two codes for one id replaces the earlier. Format 14 has no numFmt element; it
  // gets into the list because the second xf names it.
  EXPECT_EQ(ss.NumFormats()->FormatById("164")->NumFormatStr(), "0.000");
  EXPECT_EQ(ss.NumFormats()->FormatById("164")->VarType(), varDouble);
  EXPECT_EQ(ss.NumFormats()->FormatById("165")->VarType(), varDate);
  EXPECT_TRUE(ss.NumFormats()->FormatById("14")->IsStandardNumFormat());

  const TXlsReaderStyleFont* f0 = ss.Fonts()->GetFont(0);
  EXPECT_EQ(f0->Color(), clNone);  // the theme's text colour is the automatic one
  const TXlsReaderStyleFont* f1 = ss.Fonts()->GetFont(1);
  // The element b is present, but its val of 0 turns bold off. The elements i and u have no val,
  // and that means on.
  EXPECT_FALSE(f1->Style().Contains(fsBold));
  EXPECT_TRUE(f1->Style().Contains(fsItalic));
  EXPECT_TRUE(f1->Style().Contains(fsUnderline));
  EXPECT_EQ(f1->Size(), 12);  // halves to the even neighbour
  EXPECT_EQ(f1->Color(), Rgb(255, 0, 0));
  const TXlsReaderStyleFont* f2 = ss.Fonts()->GetFont(2);
  EXPECT_TRUE(f2->Style().Contains(fsBold));
  // 13.5 goes up to 14 while 12.5 above goes down to 12, so the size is rounded to even and not
  // cut off.
  EXPECT_EQ(f2->Size(), 14);
  EXPECT_EQ(f2->Color(), clNone);

  EXPECT_EQ(ss.Fills()->GetFill(0)->PatternType(), fptNoneVx);
  // A colour that the file does not give reads as clNone, so it can be told apart from black.
  EXPECT_EQ(ss.Fills()->GetFill(0)->ForegroundColor(), clNone);
  EXPECT_EQ(ss.Fills()->GetFill(1)->PatternType(), fptNoneVx);  // no patternType: the schema's none
  EXPECT_EQ(ss.Fills()->GetFill(2)->PatternType(), fptSolidVx);
  EXPECT_EQ(ss.Fills()->GetFill(2)->ForegroundColor(), Rgb(255, 0, 0));
  EXPECT_EQ(ss.Fills()->GetFill(2)->BackgroundColor(), clNone);
  EXPECT_EQ(ss.Fills()->GetFill(3)->PatternType(), fptNoneVx);
  EXPECT_EQ(ss.Fills()->GetFill(4)->PatternType(), fptNoneVx);

  const TXlsReaderStyleBorderVx* b1 = ss.Borders()->GetBorder(1);
  // The left border has a colour but no style. The colour is kept, yet the line counts as not
  // assigned, and StylesReachTheModel finds no left border in the model.
  EXPECT_FALSE(b1->LineStyleAssigned(blLeftVx));
  EXPECT_EQ(b1->LeftBorderColor(), Rgb(0, 255, 0));
  EXPECT_TRUE(b1->LineStyleAssigned(blTopVx));
  EXPECT_EQ(b1->TopBorderStyle(), clsThinVx);
  // The file has one diagonal element for both directions. The flags diagonalUp and diagonalDown
  // say where its style and colour go, so the direction that is not flagged stays unassigned.
  EXPECT_TRUE(b1->LineStyleAssigned(blDiagonalUpVx));
  EXPECT_EQ(b1->DiagonalUpBorderStyle(), clsDashedVx);
  EXPECT_EQ(b1->DiagonalUpBorderColor(), Rgb(0, 0, 255));
  EXPECT_FALSE(b1->LineStyleAssigned(blDiagonalDownVx));
  const TXlsReaderStyleBorderVx* b2 = ss.Borders()->GetBorder(2);
  EXPECT_TRUE(b2->LineStyleAssigned(blDiagonalUpVx));  // "true" is a Boolean too
  EXPECT_FALSE(b2->LineStyleAssigned(blDiagonalDownVx));

  const TXlsReaderCellFormatItemVx* x0 = ss.CellFormats()->GetFormat(0);
  // The first xf is empty. Its missing format stays null, while its missing font falls back to the
  // first font; the pointers are compared, so it has to be the very same object.
  EXPECT_EQ(x0->Format(), nullptr);
  EXPECT_EQ(x0->Font(), f0);
  const TXlsReaderCellFormatItemVx* x1 = ss.CellFormats()->GetFormat(1);
  EXPECT_EQ(x1->HorizontalAlignment(), chaCenterVx);
  EXPECT_EQ(x1->VerticalAlignment(), cvaTopVx);
  EXPECT_FALSE(x1->WordWrap());
  // 255 is a code of its own and not an angle: in the model it becomes vertical character flow,
  // while 45 in the next xf becomes a rotation.
  EXPECT_EQ(x1->TextRotation(), 255);
  EXPECT_EQ(x1->Indent(), 2);
  EXPECT_TRUE(ss.CellFormats()->GetFormat(2)->WordWrap());
}

TEST(XlsxReaderStyles, WhichFormatsAreDates) {
  // A format is a date when it holds a date or time letter that counts. Letters inside a colour
  // such as [Red], after a backslash or between quotes do not, whereas the bracketed [h] for
  // elapsed hours does. Upper case letters count too.
  struct {
    const char* Code;
    TVarType Type;
  } cases[] = {{"General", varDouble}, {"[Red]0.00", varDouble}, {"\\d0", varDouble},   {"0\"days\"", varDouble},
               {"[$-409]#,##0", varDouble}, {"[h]:mm", varDate},   {"DD/MM/YYYY", varDate}, {"hh:mm AM/PM", varDate}};
  String fmts = "<numFmts>";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    String code = cases[i].Code;
    // The code goes into an attribute delimited by double quotes, so its own quotes have to be
    // escaped. The search goes on six characters further, the length of the text put in.
    for (std::size_t at = code.find('"'); at != String::npos; at = code.find('"', at + 6))
      code.replace(at, 1, "&quot;");
    fmts += "<numFmt numFmtId=\"" + std::to_string(170 + i) + "\" formatCode=\"" + code + "\"/>";
  }
  auto reader = ReadXlsxPackage(XlsxMembers("<sheetData/>", fmts + "</numFmts>"), "datefmts");
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(reader->StyleSheet()->NumFormats()->FormatById(std::to_string(170 + i))->VarType(), cases[i].Type)
        << cases[i].Code;
}

TEST(XlsxReaderStyles, BadStylesFailTheRead) {
  // No cell uses these styles, yet reading the package fails, so the styles part is checked as a
  // whole when it is read. The fontId 3 is out of range because the list holds one font, and the
  // rotation 200 lies in the gap between 180 and 255.
  struct {
    const char* Styles;
    const char* Message;
  } cases[] = {
      {"<borders><border><left style=\"wavy\"/></border></borders>", "Unexpected BorderStyle \"wavy\""},
      {"<fonts><font><sz val=\"big\"/></font></fonts>", "XLSX part 'xl/styles.xml': 'big' is not a number (val)"},
      {"<fonts><font><b val=\"maybe\"/></font></fonts>", "XLSX attribute 'val' of 'b' is not a Boolean: 'maybe'"},
      {"<fonts><font/></fonts><cellXfs><xf fontId=\"3\"/></cellXfs>", "List index out of bounds (3)"},
      {"<fonts><font/></fonts><fills><fill/></fills><borders><border/></borders>"
       "<cellXfs><xf><alignment textRotation=\"200\"/></xf></cellXfs>",
       "XLSX part 'xl/styles.xml': text rotation 200 is outside 0 to 180 and 255"},
      {"<numFmts><numFmt numFmtId=\"170\"/></numFmts>",
       "XLSX part 'xl/styles.xml': attribute 'formatCode' of 'numFmt' is missing"},
  };
  for (const auto& c : cases) {
    // A reader refuses a second package, so it is created anew inside the loop.
    TXlsFileReaderVx reader;
    const String path = WriteXlsxPackage(XlsxMembers("<sheetData/>", c.Styles), "badstyles");
    EXPECT_EQ(RaisedMessage([&] { reader.ReadFromFile(path); }), c.Message) << c.Styles;
    std::remove(path.c_str());
  }
}

// ---------------------------------------------------------------------------
// Worksheets

TEST_F(XlsxReadTest, ColumnsAndDefaultWidths) {
  // Widths in the file include a padding of 0.7109375 that the model leaves out: 10.7109375
  // becomes 10, and the default of 9.140625 becomes 8.4296875. The default of 8.43, used when the
  // file gives none, is already without it. Columns outside the given ranges take the default.
  struct {
    const char* Inner;
    std::vector<Double> Widths;
    Double Default;
  } cases[] = {
      // Without a sheetFormatPr the format's defaults serve.
      {"<cols><col min=\"3\" max=\"4\" width=\"10.7109375\"/></cols><sheetData/>",
       {8.43, 8.43, 10, 10},
       8.43},
      {"<sheetFormatPr defaultColWidth=\"9.140625\"/><cols><col min=\"2\" max=\"2\" width=\"5.7109375\"/></cols>"
       "<sheetData/>",
       {8.4296875, 5},
       8.4296875},
      // Out of order: each range lands at its own columns.
      {"<sheetFormatPr/><cols><col min=\"3\" max=\"3\" width=\"3.7109375\"/><col min=\"1\" max=\"1\" "
       "width=\"1.7109375\"/></cols><sheetData/>",
       {1, 8.43, 3},
       8.43},
  };
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Inner);
    // A workbook of its own for each case, so that no columns are left over from the case before.
    TXlsMemFileVx file;
    const String path = WriteXlsxPackage(XlsxMembers(c.Inner), "cols" + std::to_string(i++));
    file.LoadFromFile(path);
    std::remove(path.c_str());
    TXlsWorksheetVx* ws = Sheet(file);
    EXPECT_DOUBLE_EQ(ws->DefaultColWidth(), c.Default);
    EXPECT_DOUBLE_EQ(ws->DefaultRowHeight(), 15);
    // The model may hold more columns than the case lists, but not fewer; otherwise the loop below
    // would reach beyond them.
    ASSERT_GE(ws->Columns()->CurrentCount(), static_cast<Integer>(c.Widths.size()));
    for (std::size_t k = 0; k < c.Widths.size(); ++k)
      EXPECT_DOUBLE_EQ(ws->Columns()->GetColumn(static_cast<Integer>(k))->Width(), c.Widths[k]) << k;
  }
}

TEST_F(XlsxReadTest, CellValuesByType) {
  // One row holds a cell for each notation. The type attribute decides and not the look of the
  // text, so the 12 in C1 stays a string, and the error in K1 is kept as its text. L1 has both a
  // formula and the stored result, and both reach the model.
  auto members = XlsxMembers(
      "<sheetData><row r=\"1\">"
      "<c r=\"A1\" t=\"b\"><v>1</v></c><c r=\"B1\" t=\"b\"><v>0</v></c><c r=\"C1\" t=\"str\"><v>12</v></c>"
      "<c r=\"D1\"><v>12.5</v></c><c r=\"E1\" t=\"s\"><v>0</v></c><c r=\"F1\" t=\"s\"><v>1</v></c>"
      "<c r=\"G1\" t=\"inlineStr\"><is><t>inline</t></is></c>"
      "<c r=\"H1\" t=\"inlineStr\"><is><r><t>in</t></r><r><t>runs</t></r></is></c>"
      "<c r=\"I1\" t=\"d\"><v>2024-02-29T12:30:00.5</v></c><c r=\"J1\" t=\"d\"><v>1899-12-31</v></c>"
      "<c r=\"K1\" t=\"e\"><v>#DIV/0!</v></c><c r=\"L1\"><f>1+2</f><v>3</v></c>"
      "<c r=\"M1\" t=\"str\"><v>tab\there_x0007_</v></c><c r=\"N1\"><v>1E3</v></c>"
      "</row></sheetData>");
  members["xl/sharedStrings.xml"] = String("<sst xmlns=\"") + kSmlNs +
                                    "\"><si><t>shared</t></si><si><r><t>ri</t></r><r><t>ch</t></r></si></sst>";
  TXlsWorksheetVx* ws = Load(members, "values");
  EXPECT_EQ(ws->GetCell(0, 0)->Value().VType(), varBoolean);
  EXPECT_TRUE(ws->GetCell(0, 0)->Value().AsBoolean());
  EXPECT_FALSE(ws->GetCell(1, 0)->Value().AsBoolean());
  EXPECT_EQ(ws->GetCell(2, 0)->Value().VType(), varUString);
  EXPECT_EQ(ws->GetCell(2, 0)->Value().AsString(), "12");
  EXPECT_EQ(ws->GetCell(3, 0)->Value().AsDouble(), 12.5);
  EXPECT_EQ(ws->GetCell(4, 0)->Value().AsString(), "shared");
  EXPECT_EQ(ws->GetCell(5, 0)->Value().AsString(), "rich");
  EXPECT_EQ(ws->GetCell(6, 0)->Value().AsString(), "inline");
  EXPECT_EQ(ws->GetCell(7, 0)->Value().AsString(), "inruns");
  EXPECT_EQ(ws->GetCell(8, 0)->Value().VType(), varDate);
  // The time of day is a fraction of the day: 12:30:00.5 is 45000.5 seconds of 86400, about
  // 0.52084. The tolerance of 1e-9 days is below a tenth of a millisecond, so the half second has
  // to be read as well.
  EXPECT_NEAR(ws->GetCell(8, 0)->Value().AsDouble(),
              EncodeDate(2024, 2, 29) + (12 * 3600 + 30 * 60 + 0.5) / 86400.0, 1e-9);
  EXPECT_EQ(ws->GetCell(9, 0)->Value().AsDouble(), EncodeDate(1899, 12, 31));
  EXPECT_EQ(ws->GetCell(10, 0)->Value().AsString(), "#DIV/0!");
  EXPECT_EQ(ws->GetCell(11, 0)->Formula(), "1+2");
  EXPECT_EQ(ws->GetCell(11, 0)->Value().AsDouble(), 3.0);
  EXPECT_EQ(ws->GetCell(12, 0)->Value().AsString(), "tab\there\a");
  EXPECT_EQ(ws->GetCell(13, 0)->Value().AsDouble(), 1000.0);
}

TEST_F(XlsxReadTest, NumbersIgnoreTheLocale) {
  TFormatSettings& fs = FormatSettings();
  const Char old = fs.DecimalSeparator;
  fs.DecimalSeparator = ',';
  TXlsWorksheetVx* ws = LoadSheet(
      "<sheetFormatPr defaultRowHeight=\"14.25\"/><sheetData><row r=\"1\"><c r=\"A1\"><v>12.5</v></c></row>"
      "</sheetData>",
      "locale");
  // The separator is picked up after loading and then restored before the checks. It must still be
  // the comma: the reader has to parse numbers without relying on this global setting, and it must
  // not leave it changed either.
  const Char during = fs.DecimalSeparator;
  fs.DecimalSeparator = old;
  EXPECT_EQ(during, ',');
  EXPECT_EQ(ws->GetCell(0, 0)->Value().AsDouble(), 12.5);
  EXPECT_EQ(ws->DefaultRowHeight(), 14.25);
}

TEST_F(XlsxReadTest, RowsAndCellsArePlacedByTheirReferences) {
  TXlsWorksheetVx* ws = LoadSheet(
      "<sheetData><row r=\"4\"><c r=\"B4\"><v>42</v></c></row>"
      "<row r=\"1\"><c r=\"C1\"><v>3</v></c><c r=\"A1\"><v>1</v></c><c r=\"C1\"><v>33</v></c></row>"
      "<row><c><v>5</v></c><c><v>6</v></c></row></sheetData>",
      "order");
  // Row 4 comes first in the file and row 1 after it; the r attributes place them, not the order
  // of the elements. Within row 1 the cell C1 appears twice, and the later value, 33, holds.
  EXPECT_EQ(ws->GetCell(1, 3)->Value().AsDouble(), 42.0);
  EXPECT_EQ(ws->GetCell(0, 0)->Value().AsDouble(), 1.0);
  EXPECT_EQ(ws->GetCell(2, 0)->Value().AsDouble(), 33.0);
  // A row without r follows the one before it, a cell without r likewise.
  EXPECT_EQ(ws->GetCell(0, 1)->Value().AsDouble(), 5.0);
  EXPECT_EQ(ws->GetCell(1, 1)->Value().AsDouble(), 6.0);
  // The file has no B1. Reading it gives an empty value and not the 5 or 6 of the cells without a
  // reference, which belong to the row below.
  EXPECT_TRUE(VarIsEmpty(ws->GetCell(1, 0)->Value()));
}

TEST_F(XlsxReadTest, FillersTakeTheColumnStyleAndNoDimensionIsNeeded) {
  TXlsWorksheetVx* ws = LoadSheet(
      "<cols><col min=\"2\" max=\"2\" width=\"9\" style=\"1\"/></cols>"
      "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"C1\"><v>3</v></c></row></sheetData>",
      "filler",
      "<fonts><font><sz val=\"11\"/><name val=\"Calibri\"/></font><font><b/><sz val=\"11\"/>"
      "<name val=\"Calibri\"/></font></fonts><fills><fill/></fills><borders><border/></borders>"
      "<cellXfs><xf/><xf fontId=\"1\"/></cellXfs>");
  // The file has no cell B1, but the column's style 1 is bold and the row goes on to C1. The model
  // therefore gets a cell for the gap that carries the style of the column. Without a styled
  // column the gap stays empty, as ASparseSheetReadsTheCellsItHolds checks.
  ASSERT_TRUE(ws->CellDataExists(1, 0));
  EXPECT_TRUE(ws->GetCell(1, 0)->Style()->Font()->IsBold());
  EXPECT_FALSE(ws->GetCell(0, 0)->Style()->Font()->IsBold());
  EXPECT_EQ(ws->GetCell(2, 0)->Value().AsDouble(), 3.0);
}

TEST_F(XlsxReadTest, StylesReachTheModel) {
  TXlsWorksheetVx* ws = LoadSheet(
      "<sheetData><row r=\"1\"><c r=\"A1\" s=\"1\"><v>45000</v></c><c r=\"B1\" s=\"2\"><v>2</v></c>"
      "<c r=\"C1\" s=\"3\" t=\"str\"><v>1899-12-31</v></c></row></sheetData>",
      "styled", kStylesUnderTest);
  const TXlsFileCellStyle* a = ws->GetCell(0, 0)->Style();
  // A built-in format has no code in the file, so the model holds its number in brackets. A format
  // defined in the file, such as that of B1, comes through as its code.
  EXPECT_EQ(a->NumberFormat()->FormatStr(), "[14]");
  EXPECT_EQ(a->CharsFlowDirection(), chfdVerticalVx);
  EXPECT_EQ(a->HorzAlign(), chaCenterVx);
  EXPECT_EQ(a->VertAlign(), cvaTopVx);
  EXPECT_EQ(a->Indent(), 2);
  EXPECT_FALSE(a->WrapText());
  EXPECT_EQ(a->Font()->Name(), "Arial");
  EXPECT_TRUE(a->Font()->IsItalic());
  EXPECT_EQ(a->Fill()->PatternType(), fptSolidVx);
  EXPECT_EQ(a->Fill()->Color(), Rgb(255, 0, 0));
  EXPECT_EQ(a->Border()->Top()->Style(), clsThinVx);
  EXPECT_EQ(a->Border()->DiagonalUp()->Style(), clsDashedVx);
  EXPECT_EQ(a->Border()->Left()->Style(), clsNoneVx);
  // A date format makes the serial number a date-time.
  EXPECT_EQ(ws->GetCell(0, 0)->Value().VType(), varDate);
  EXPECT_EQ(ws->GetCell(0, 0)->Value().AsDouble(), 45000.0);
  const TXlsFileCellStyle* b = ws->GetCell(1, 0)->Style();
  EXPECT_EQ(b->NumberFormat()->FormatStr(), "0.000");
  EXPECT_EQ(b->Rotation(), 45);
  EXPECT_TRUE(b->WrapText());
  // The same kind of number stays a plain number here, because 0.000 is no date format; the type
  // of a numeric cell follows from its style.
  EXPECT_EQ(ws->GetCell(1, 0)->Value().VType(), varDouble);
  // The text the writer gives dates before 1900, in a date format.
  EXPECT_EQ(ws->GetCell(2, 0)->Value().VType(), varDate);
  EXPECT_EQ(ws->GetCell(2, 0)->Value().AsDouble(), EncodeDate(1899, 12, 31));
}

TEST_F(XlsxReadTest, SheetSettings) {
  // Flags are written as 0 and 1 in some places and as true and false in others, since both
  // spellings are allowed and have to mean the same.
  TXlsWorksheetVx* ws = LoadSheet(
      "<sheetPr><tabColor rgb=\"FF00FF00\"/><outlinePr summaryBelow=\"0\" summaryRight=\"false\"/>"
      "<pageSetUpPr fitToPage=\"1\"/></sheetPr><dimension ref=\"A1:D3\"/>"
      "<sheetViews><sheetView zoomScale=\"85.5\"><pane xSplit=\"1\" ySplit=\"2\" state=\"frozen\"/></sheetView>"
      "</sheetViews><sheetFormatPr defaultRowHeight=\"20\"/><cols><col min=\"1\" max=\"1\" width=\"9\" "
      "hidden=\"true\" outlineLevel=\"1\" collapsed=\"true\"/><col min=\"2\" max=\"2\" width=\"9\" "
      "hidden=\"false\"/></cols>"
      "<sheetData><row r=\"1\" ht=\"30\" hidden=\"true\"/><row r=\"2\" hidden=\"1\" outlineLevel=\"1\" "
      "collapsed=\"1\"/><row r=\"3\" hidden=\"0\"><c r=\"D3\"><v>1</v></c></row></sheetData>"
      "<autoFilter ref=\"A1:D3\"/><mergeCells><mergeCell ref=\"B2:D3\"/></mergeCells>"
      "<printOptions horizontalCentered=\"1\" verticalCentered=\"true\"/>"
      "<pageMargins left=\"0.5\" right=\"0.6\" top=\"0.7\" bottom=\"0.8\" header=\"0.1\" footer=\"0.2\"/>"
      "<pageSetup orientation=\"landscape\" fitToWidth=\"1\" fitToHeight=\"0\"/>"
      "<headerFooter><oddHeader>&amp;CTop</oddHeader><oddFooter>Page &amp;P</oddFooter></headerFooter>",
      "settings");
  EXPECT_EQ(ws->TabColor(), Rgb(0, 255, 0));
  EXPECT_FALSE(ws->Columns()->GetColumn(0)->Visible());
  EXPECT_EQ(ws->Columns()->GetColumn(0)->OutlineLevel(), 1);
  EXPECT_TRUE(ws->Columns()->GetColumn(0)->OutlineNodeCollapsed());
  EXPECT_TRUE(ws->Columns()->GetColumn(1)->Visible());
  EXPECT_FALSE(ws->OutlineRowsSummaryBelow());
  EXPECT_FALSE(ws->OutlineColsSummaryRight());
  // A zoom of 85.5 becomes 85, so the fraction is cut off. Rounding to even, as done for font
  // sizes, would give 86.
  EXPECT_EQ(ws->ZoomScale(), 85);
  EXPECT_EQ(ws->FrozenColCount(), 1);
  EXPECT_EQ(ws->FrozenRowCount(), 2);
  EXPECT_EQ(ws->DefaultRowHeight(), 20);
  EXPECT_EQ(ws->Rows()->GetRow(0)->Height(), 30);
  EXPECT_FALSE(ws->Rows()->GetRow(0)->Visible());
  EXPECT_FALSE(ws->Rows()->GetRow(1)->Visible());
  EXPECT_EQ(ws->Rows()->GetRow(1)->OutlineLevel(), 1);
  EXPECT_TRUE(ws->Rows()->GetRow(1)->OutlineNodeCollapsed());
  EXPECT_TRUE(ws->Rows()->GetRow(2)->Visible());
  // The last column and row of a range are zero-based and inclusive: D3 is column 3, row 2. A
  // merged area is instead held by its top left cell as counts, so B2:D3 is 3 columns by 2 rows at
  // GetCell(1, 1).
  EXPECT_EQ(ws->AutoFilterRange()->ToCol(), 3);
  EXPECT_EQ(ws->AutoFilterRange()->ToRow(), 2);
  EXPECT_EQ(ws->GetCell(1, 1)->MergeColCount(), 3);
  EXPECT_EQ(ws->GetCell(1, 1)->MergeRowCount(), 2);
  TXlsFileWorksheetPrintParamsVx* pp = ws->PrintParams();
  EXPECT_TRUE(pp->HorizontalCentered());
  EXPECT_TRUE(pp->VerticalCentered());
  EXPECT_EQ(pp->PageMargins()->Left(), 0.5);
  EXPECT_EQ(pp->PageMargins()->Footer(), 0.2);
  EXPECT_EQ(pp->Orientation(), poLandscape);
  // fitToPage in the sheet properties selects this mode. The 0 for the height is kept as it is and
  // not replaced by a default of 1.
  EXPECT_EQ(pp->ScalingMode(), fpsmFitToPagesVx);
  EXPECT_EQ(pp->FitToPagesWide(), 1);
  EXPECT_EQ(pp->FitToPagesTall(), 0);
  EXPECT_EQ(pp->PageHeader(), "&CTop");
  EXPECT_EQ(pp->PageFooter(), "Page &P");
}

// Numbers beyond what a property holds are clamped to its range; a frozen
// pane beyond the worksheet, an infinity or NaN fail the read.
TEST_F(XlsxReadTest, NumbersAreCheckedBeforeTheyAreConverted) {
  TXlsWorksheetVx* ws = LoadSheet(
      "<sheetViews><sheetView zoomScale=\"1e300\"/></sheetViews>"
      "<sheetFormatPr defaultRowHeight=\"1e300\" defaultColWidth=\"-5\"/>"
      "<cols><col min=\"1\" max=\"1\" width=\"1e300\"/></cols>"
      "<sheetData><row r=\"1\" ht=\"-1e300\"><c r=\"A1\"><v>1</v></c></row></sheetData>",
      "bignumbers",
      "<fonts><font><sz val=\"1e300\"/><name val=\"Calibri\"/></font></fonts><fills><fill/></fills>"
      "<borders><border/></borders><cellXfs><xf/></cellXfs>");
  // Limits have to be applied while the value is still a floating-point number, because converting
  // 1e300 to an integer is undefined in C++.
  EXPECT_EQ(ws->ZoomScale(), 400);
  EXPECT_EQ(ws->DefaultRowHeight(), 409.5);
  // The width of -5 is raised to 0, and then the usual padding comes off: 0 - 0.7109375. The
  // result is therefore slightly negative.
  EXPECT_EQ(ws->DefaultColWidth(), -0.7109375);
  EXPECT_EQ(ws->Columns()->GetColumn(0)->Width(), 255.0);
  EXPECT_EQ(ws->Rows()->GetRow(0)->Height(), 0.0);
  EXPECT_EQ(ws->GetCell(0, 0)->Style()->Font()->Size(), 409);
  // This load replaces the worksheets of File, so ws must not be used from here on.
  EXPECT_EQ(LoadSheet("<sheetViews><sheetView zoomScale=\"-1e300\"/></sheetViews><sheetData/>", "smallzoom")
                ->ZoomScale(),
            10);
}

TEST_F(XlsxReadTest, NumbersThatNoPropertyHoldsFailTheRead) {
  // A frozen pane cannot be clamped, since its position would then mean a different cell, so it
  // fails instead. NaN and inf are refused as not being numbers, although common C conversion
  // functions accept both spellings.
  struct {
    const char* Name;
    const char* Sheet;
    const char* Message;
  } cases[] = {
      {"xsplit", "<sheetViews><sheetView><pane xSplit=\"1e300\" state=\"frozen\"/></sheetView></sheetViews>",
       "XLSX sheet 'Sheet1' refers to a row or column beyond the worksheet"},
      {"ysplit", "<sheetViews><sheetView><pane ySplit=\"-1\" state=\"frozen\"/></sheetView></sheetViews>",
       "XLSX sheet 'Sheet1' refers to a row or column beyond the worksheet"},
      {"nanwidth", "<cols><col min=\"1\" max=\"1\" width=\"NaN\"/></cols>",
       "XLSX part 'xl/worksheets/sheet1.xml': 'NaN' is not a number (width)"},
      {"infzoom", "<sheetViews><sheetView zoomScale=\"inf\"/></sheetViews>",
       "XLSX part 'xl/worksheets/sheet1.xml': 'inf' is not a number (zoomScale)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(RaisedMessage([&] { LoadSheet(String(c.Sheet) + "<sheetData/>", c.Name); }), c.Message);
  }
}

TEST_F(XlsxReadTest, WithoutAViewTheZoomIsAHundred) {
  EXPECT_EQ(LoadSheet("<sheetData/>", "noview")->ZoomScale(), 100);
}

TEST_F(XlsxReadTest, EmptySheetWithDimensionA1HasOneCell) {
  TXlsWorksheetVx* ws = LoadSheet("<dimension ref=\"A1\"/><sheetViews><sheetView/></sheetViews><sheetData/>", "empty");
  // The dimension A1 alone is enough for the cell to exist in the model, although sheetData is
  // empty; its value stays empty.
  EXPECT_TRUE(ws->CellDataExists(0, 0));
  EXPECT_TRUE(VarIsEmpty(ws->GetCell(0, 0)->Value()));
  EXPECT_EQ(ws->ZoomScale(), 100);
  EXPECT_EQ(ws->AutoFilterRange()->IsEmpty(), true);
}

// ---------------------------------------------------------------------------
// Hostile and broken packages: each fails with its message and the workbook
// keeps what it had.

class XlsxHostileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Sheet1 is also the name of the sheet in the packages under test, so the name alone would not
    // show whether a failed load had changed anything. The text in B2 and the second worksheet do.
    Sheet(File)->GetCell(1, 1)->SetValue(Variant(String("kept")));
    File.Workbook()->AddWorksheet("Second");
  }
  void ExpectUntouched() {
    // A fatal check, because the lines below need the first sheet. It leaves only this helper; the
    // calling test goes on.
    ASSERT_EQ(File.Workbook()->WorksheetCount(), 2);
    EXPECT_EQ(Sheet(File)->Name(), "Sheet1");
    EXPECT_EQ(Sheet(File)->GetCell(1, 1)->Value().AsString(), "kept");
  }
  String LoadFails(const std::map<String, String>& Members, const String& Name) {
    const String path = WriteXlsxPackage(Members, Name);
    // RaisedMessage catches the exception, so the file is deleted in either case. A load that
    // succeeds gives an empty message, which no case below expects.
    String msg = RaisedMessage([&] { File.LoadFromFile(path); });
    std::remove(path.c_str());
    return msg;
  }
  TXlsMemFileVx File;
};

TEST_F(XlsxHostileTest, BadPackagesFailWithTheirMessage) {
  // The limits are met just beyond their edge: XFE is column 16385, one more than the last column
  // XFD. The two sheetData elements are refused although their cells do not overlap. The merged
  // area covers the whole sheet, so it counts as too large although the file holds no cell.
  struct {
    const char* Name;
    std::map<String, String> Members;
    const char* Message;
  } cases[] = {
      {"farrow", XlsxMembers("<sheetData><row r=\"2000000\"/></sheetData>"),
       "XLSX sheet 'Sheet1' refers to a row or column beyond the worksheet"},
      {"farcol", XlsxMembers("<sheetData><row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row></sheetData>"),
       "XLSX sheet 'Sheet1' refers to a row or column beyond the worksheet"},
      {"farcols", XlsxMembers("<cols><col min=\"1\" max=\"16385\" width=\"9\"/></cols><sheetData/>"),
       "XLSX sheet 'Sheet1' refers to a row or column beyond the worksheet"},
      {"huge",
       [] {
         // Styled columns fill every row before its last cell in the model.
         String rows;
         // The file holds one cell per row, 1025 in all. Since the columns are styled, the model
         // would have to fill the gap before each, which makes 1025 * 16384 = 16,793,600 cells.
         // The limit thus has to look at what the model would need and not at the cells in the
         // file.
         for (int r = 1; r <= 1025; ++r)
           rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"XFD" + std::to_string(r) + "\"/></row>";
         return XlsxMembers("<cols><col min=\"1\" max=\"16384\" width=\"9\" style=\"0\"/></cols><sheetData>" + rows +
                                "</sheetData>",
                            "<fonts><font/></fonts><fills><fill/></fills><borders><border/></borders>"
                            "<cellXfs><xf/></cellXfs>");
       }(),
       "XLSX sheet 'Sheet1' is too large to read"},
      {"twodata",
       XlsxMembers("<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>"
                   "<sheetData><row r=\"1\"><c r=\"Z1\"><v>2</v></c></row></sheetData>"),
       "XLSX sheet 'Sheet1' has more than one sheetData"},
      {"hugemerge", XlsxMembers("<sheetData/><mergeCells><mergeCell ref=\"A1:XFD1048576\"/></mergeCells>"),
       "XLSX sheet 'Sheet1' is too large to read"},
      {"doctype",
       [] {
         auto m = XlsxMembers("<sheetData/>");
         // The declaration alone is enough to refuse the part, so the nested entities are not
         // expanded.
         m["xl/workbook.xml"] =
             "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;\">]>"
             "<workbook><sheets><sheet name=\"&lol2;\" r:id=\"rId1\"/></sheets></workbook>";
         return m;
       }(),
       "XLSX part 'xl/workbook.xml' contains a document type declaration"},
      {"passwd",
       [] {
         auto m = XlsxMembers("<sheetData/>");
         m["xl/_rels/workbook.xml.rels"] =
             XlsxRelsPart({{"worksheet", "../../etc/passwd"}, {"styles", "styles.xml"}});
         return m;
       }(),
       "XLSX relationship target '../../etc/passwd' lies outside the package"},
      {"badname",
       [] {
         auto m = XlsxMembers("<sheetData/>");
         m["xl/workbook.xml"] = String("<workbook xmlns:r=\"") + kRelNs +
                                "\"><sheets><sheet name=\"a:b\" r:id=\"rId1\"/></sheets></workbook>";
         return m;
       }(),
       "Invalid worksheet name 'a:b'"},
      {"badbool", XlsxMembers("<sheetData><row r=\"1\"><c r=\"A1\" t=\"b\"><v>yes</v></c></row></sheetData>"),
       "XLSX part 'xl/worksheets/sheet1.xml': 'yes' is not a Boolean (v)"},
      {"baddate", XlsxMembers("<sheetData><row r=\"1\"><c r=\"A1\" t=\"d\"><v>31.12.2024</v></c></row></sheetData>"),
       "XLSX part 'xl/worksheets/sheet1.xml': '31.12.2024' is not a date (v)"},
      {"nostring", XlsxMembers("<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row></sheetData>"),
       "List index out of bounds (0)"},
      {"nostyles",
       [] {
         // Neither the member nor a relationship to it exists, yet the message names
         // xl/styles.xml: the reader asks for the styles under that name by default, and a package
         // without them cannot be loaded.
         auto m = XlsxMembers("<sheetData/>");
         m.erase("xl/styles.xml");
         m["xl/_rels/workbook.xml.rels"] = XlsxRelsPart({{"worksheet", "worksheets/sheet1.xml"}});
         return m;
       }(),
       "Zip member \"xl/styles.xml\" not found"},
  };
  // The cases share one workbook, which is why it is checked after each of them: a change left
  // behind by one would otherwise show up in the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(LoadFails(c.Members, c.Name), c.Message);
    ExpectUntouched();
  }
}

TEST_F(XlsxHostileTest, MissingFilesAndOtherFilesFail) {
  EXPECT_NE(RaisedMessage([&] { File.LoadFromFile(XlsxTempPath("no_such_file")); }), "");
  ExpectUntouched();
  const String path = XlsxTempPath("not_a_zip");
  XlsxWriteTextFile(path, "<worksheet/>");
  // Only the beginning of the message is compared; rfind with position 0 matches at the very start
  // and returns 0.
  EXPECT_EQ(RaisedMessage([&] { File.LoadFromFile(path); }).rfind("Cannot open zip archive", 0), 0u);
  std::remove(path.c_str());
  ExpectUntouched();
}

// The reader keeps the cells the file holds, not the grid they span.
TEST_F(XlsxHostileTest, ASparseSheetReadsTheCellsItHolds) {
  // Col and Row are the zero-based place of the last cell, so XFD1024 is 16383, 1023. The grid of
  // the second case has 16384 * 1048576 places, about 17 thousand million, so the test could not
  // finish if any step walked over or stored all of them.
  struct {
    const char* Name;
    const char* Sheet;
    Integer Col, Row;
  } cases[] = {
      {"xfd1024", "<dimension ref=\"A1:XFD1024\"/><sheetData><row r=\"1024\"><c r=\"XFD1024\"><v>7</v></c></row>"
                  "</sheetData>",
       16383, 1023},
      {"corners", "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"1048576\">"
                  "<c r=\"XFD1048576\"><v>7</v></c></row></sheetData>",
       16383, 1048575},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto reader = ReadXlsxPackage(XlsxMembers(c.Sheet), c.Name);
    TXlsReaderSheetVx* sheet = reader->Sheets()->GetSheet(Variant(0));
    EXPECT_EQ(sheet->ColCount(), c.Col + 1);
    EXPECT_EQ(sheet->RowCount(), c.Row + 1);
    // FindRow takes the index of the row in the sheet, while GetRow takes the position among the
    // rows that are kept. In the second case the last row has index 1048575 but position 1.
    TXlsReaderSheetRowVx* last = sheet->SheetData()->Rows()->FindRow(c.Row);
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(last->Cells()->Count(), 1);
    EXPECT_EQ(last->Cells()->GetCell(0)->Col(), c.Col);
    EXPECT_LE(sheet->SheetData()->CellCount(), 2);
    TXlsMemFileVx file;
    // Writes into a workbook apart from the reader, to check that the second step does not fill
    // the grid either. The neighbours of the last cell do not exist because no column has a style.
    reader->WriteToXlsMemFile(&file);
    TXlsWorksheetVx* ws = Sheet(file);
    EXPECT_EQ(ws->GetCell(c.Col, c.Row)->Value().AsDouble(), 7.0);
    EXPECT_FALSE(ws->CellDataExists(c.Col - 1, c.Row));
    EXPECT_FALSE(ws->CellDataExists(0, c.Row - 1));
  }
}

// Rows and cells out of order, and twice for one place, as the file lists
// them: the later one holds.
TEST_F(XlsxReadTest, RowsAndCellsTwiceForOnePlaceKeepTheLater) {
  auto reader = ReadXlsxPackage(
      XlsxMembers("<sheetData><row r=\"3\" ht=\"20\"><c r=\"B3\"><v>1</v></c></row>"
                  "<row r=\"1\"><c r=\"C1\"><v>2</v></c><c r=\"A1\"><v>3</v></c></row>"
                  "<row r=\"3\" hidden=\"1\"><c r=\"B3\"><v>4</v></c><c r=\"A3\"><v>5</v></c></row></sheetData>"),
      "twice");
  TXlsReaderSheetRowsVx& rows = *reader->Sheets()->GetSheet(Variant(0))->SheetData()->Rows();
  // Both elements for row 3 end up in one row. Its height of 20 comes from the first and its
  // hidden flag from the second, so a later element changes only what it gives.
  ASSERT_EQ(rows.Count(), 2);
  EXPECT_EQ(rows.GetRow(0)->Index(), 0);
  EXPECT_EQ(rows.GetRow(1)->Index(), 2);
  EXPECT_EQ(rows.GetRow(1)->Height(), 20);
  EXPECT_FALSE(rows.GetRow(1)->Visible());
  TXlsReaderSheetCellsVx& third = *rows.GetRow(1)->Cells();
  ASSERT_EQ(third.Count(), 2);
  // Cells are kept in order of their columns: A3 was listed last but comes first. B3 appears in
  // both elements and has the later value, 4.
  EXPECT_EQ(third.GetCell(0)->Value().AsDouble(), 5.0);
  EXPECT_EQ(third.FindCell(1)->Value().AsDouble(), 4.0);
  EXPECT_EQ(third.FindCell(2), nullptr);
  EXPECT_EQ(rows.GetRow(0)->Cells()->GetCell(0)->Col(), 0);
  EXPECT_EQ(rows.FindRow(1), nullptr);
}

// Large sheets: the reader keeps cells in blocks, and LoadFromFile hands
// them to the model block by block. Rows spanning, outgrowing or ending a
// block, read twice or out of order, reach the reader and the model whole.
TEST_F(XlsxReadTest, CellsOfLargeSheetsReachReaderAndModel) {
  auto colName = [](Integer Col) {
    String r;
    // Letters have no digit for zero, so one is taken off before each division. Column 27 is
    // raised to 28; 27 % 26 = 1 gives B, 27 / 26 = 1 remains and gives A in front, so the result
    // is AB.
    for (++Col; Col > 0; Col = (Col - 1) / 26) r.insert(r.begin(), static_cast<char>('A' + (Col - 1) % 26));
    return r;
  };
  struct TCellAt {
    Integer Col, Row;
  };
  // Numbers, every third cell a text and every seventh with a formula.
  auto cellXml = [&](TCellAt C) {
    // The number identifies the cell as long as there are fewer than 100000 columns. The largest,
    // in row 2999, is 299,900,009 and fits in 32 bits. expectCell works it out again with the same
    // formula and the same remainders, so the two have to be changed together.
    const Integer n = C.Row * 100000 + C.Col;
    const String ref = colName(C.Col) + std::to_string(C.Row + 1);
    const String f = n % 7 == 0 ? "<f>" + std::to_string(n) + "+0</f>" : "";
    return n % 3 == 0 ? "<c r=\"" + ref + "\" t=\"str\">" + f + "<v>t" + std::to_string(n) + "</v></c>"
                      : "<c r=\"" + ref + "\">" + f + "<v>" + std::to_string(n) + "</v></c>";
  };
  auto rowXml = [&](Integer Row, Integer FromCol, Integer ToCol, std::vector<TCellAt>& Cells) {
    String r = "<row r=\"" + std::to_string(Row + 1) + "\">";
    for (Integer c = FromCol; c <= ToCol; ++c) {
      // The places are noted while the XML is written, so the list holds exactly the cells of the
      // file, in file order. Their number is later compared with CellCount, so a case must not
      // produce a place twice.
      Cells.push_back({c, Row});
      r += cellXml({c, Row});
    }
    return r + "</row>";
  };
  struct TCase {
    const char* Name;
    std::function<String(std::vector<TCellAt>&)> Rows;
  };
  const TCase cases[] = {
      {"rows over several blocks",
       [&](std::vector<TCellAt>& Cells) {
         String r;
         for (Integer row = 0; row < 3000; ++row) r += rowXml(row, 0, 9, Cells);
         return r;
       }},
      {"a row wider than a block",
       [&](std::vector<TCellAt>& Cells) {
         String r = rowXml(0, 0, 4999, Cells);
         return r + rowXml(1, 0, 9999, Cells);
       }},
      {"a row read twice across the end of a block",
       [&](std::vector<TCellAt>& Cells) {
         String r;
         // 819 rows of 10 cells make 8190, and the two cells that follow bring it to 8192, which
         // is 2 * 4096. The second element for row 819 then adds the next cell just past that
         // point. Other row counts would move the repeat away from the end of the block.
         for (Integer row = 0; row < 819; ++row) r += rowXml(row, 0, 9, Cells);
         r += rowXml(819, 0, 1, Cells);
         r += rowXml(819, 2, 2, Cells);
         return r + rowXml(820, 0, 0, Cells);
       }},
      {"rows out of order over several blocks",
       [&](std::vector<TCellAt>& Cells) {
         String r;
         // The rows come last to first, so each new row belongs before all those already read.
         for (Integer row = 1999; row >= 0; --row) r += rowXml(row, 0, 9, Cells);
         return r;
       }},
  };
  auto expectCell = [](const Variant& V, const String& Formula, TCellAt C) {
    const Integer n = C.Row * 100000 + C.Col;
    if (n % 3 == 0)
      EXPECT_EQ(V.AsString(), "t" + std::to_string(n));
    else
      EXPECT_EQ(V.AsDouble(), n);
    EXPECT_EQ(Formula, n % 7 == 0 ? std::to_string(n) + "+0" : "");
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TCellAt> cells;
    const auto members = XlsxMembers("<sheetData>" + c.Rows(cells) + "</sheetData>");
    auto reader = ReadXlsxPackage(members, "large");
    TXlsReaderSheetDataVx& data = *reader->Sheets()->GetSheet(Variant(0))->SheetData();
    EXPECT_EQ(data.CellCount(), static_cast<Integer>(cells.size()));
    TXlsWorksheetVx* ws = Load(members, "large");
    Integer wrong = 0;
    for (TCellAt at : cells) {
      TXlsReaderSheetRowVx* row = data.Rows()->FindRow(at.Row);
      const TXlsReaderSheetCellVx* rc = row ? row->Cells()->FindCell(at.Col) : nullptr;
      ASSERT_NE(rc, nullptr) << at.Col << "," << at.Row;
      expectCell(rc->Value(), rc->Formula(), at);
      ASSERT_TRUE(ws->CellDataExists(at.Col, at.Row)) << at.Col << "," << at.Row;
      expectCell(ws->GetCell(at.Col, at.Row)->Value(), ws->GetCell(at.Col, at.Row)->Formula(), at);
      // HasFailure stays true once a check has failed, so from then on every cell is counted and
      // the test stops at the fourth. A general fault would otherwise print a message for each of
      // up to 30000 cells.
      if (::testing::Test::HasFailure() && ++wrong > 3) return;
    }
    // Nothing must appear after the last cell of the row written last, for example a leftover from
    // the rest of a block.
    EXPECT_FALSE(ws->CellDataExists(cells.back().Col + 1, cells.back().Row));
  }
}

TEST_F(XlsxHostileTest, WholeSheetDimensionWithOneCellLoadsOneCell) {
  const String path =
      WriteXlsxPackage(XlsxMembers("<dimension ref=\"A1:XFD1048576\"/><cols><col min=\"1\" max=\"1\" width=\"9\"/>"
                                   "</cols><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>"),
                       "wholesheet");
  File.LoadFromFile(path);
  std::remove(path.c_str());
  TXlsWorksheetVx* ws = Sheet(File);
  // The dimension claims the whole sheet, but it is only a statement in the file: one row and one
  // cell are stored. The column width has no style with it, so it creates no cells.
  EXPECT_EQ(ws->GetCell(0, 0)->Value().AsDouble(), 1.0);
  EXPECT_FALSE(ws->CellDataExists(1, 0));
  EXPECT_EQ(ws->Rows()->Count(), 1);
  // A successful load replaces the workbook, including the worksheet Second from SetUp.
  EXPECT_EQ(File.Workbook()->WorksheetCount(), 1);
}

// A zip file of one deflated member whose data the test gives, with the
// sizes and CRC it says, beside stored members.
String ZipWithRawMember(const std::map<String, String>& Stored, const String& Name, const String& Deflated,
                        uint32_t Crc, uint32_t Size) {
  // The central directory is gathered while the members are written and put behind them at the
  // end, because its entries hold the offsets of the members.
  String out, central;
  // Zip headers are little-endian, so the low byte goes first, whatever the byte order of the
  // machine.
  auto u16 = [](String& S, unsigned V) {
    S += static_cast<char>(V & 0xFF);
    S += static_cast<char>((V >> 8) & 0xFF);
  };
  auto u32 = [&](String& S, uint32_t V) {
    u16(S, V & 0xFFFF);
    u16(S, V >> 16);
  };
  unsigned count = 0;
  auto add = [&](const String& N, const String& Data, unsigned Method, uint32_t C, uint32_t USize) {
    // Has to be taken before anything of this member is written, since the directory entry points
    // to the start of its local header.
    const uint32_t offset = static_cast<uint32_t>(out.size());
    u32(out, 0x04034b50);
    u16(out, 20), u16(out, 0), u16(out, Method), u16(out, 0), u16(out, 0x21);
    // The packed size is the true length of Data, so the archive can be walked correctly. Only the
    // checksum and the inflated size are what the caller claims, and the directory entry below
    // repeats the same claim.
    u32(out, C), u32(out, static_cast<uint32_t>(Data.size())), u32(out, USize);
    u16(out, static_cast<unsigned>(N.size())), u16(out, 0);
    out += N + Data;
    u32(central, 0x02014b50);
    u16(central, 20), u16(central, 20), u16(central, 0), u16(central, Method), u16(central, 0), u16(central, 0x21);
    u32(central, C), u32(central, static_cast<uint32_t>(Data.size())), u32(central, USize);
    u16(central, static_cast<unsigned>(N.size())), u16(central, 0), u16(central, 0), u16(central, 0),
        u16(central, 0);
    u32(central, 0), u32(central, offset);
    central += N;
    ++count;
  };
  for (const auto& [n, text] : Stored)
    add(n, text, 0, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(text.data()), text.size())),
        static_cast<uint32_t>(text.size()));
  add(Name, Deflated, 8, Crc, Size);
  // The end record needs the place where the directory starts, so it is read off before the
  // directory is appended.
  const uint32_t cdOffset = static_cast<uint32_t>(out.size());
  out += central;
  u32(out, 0x06054b50);
  u16(out, 0), u16(out, 0), u16(out, count), u16(out, count);
  u32(out, static_cast<uint32_t>(central.size())), u32(out, cdOffset);
  u16(out, 0);
  return out;
}

// Raw deflate of Count MiB of zeros, built from one compressed MiB repeated.
String ZerosDeflated(unsigned Count, uint32_t& Crc) {
  // Negative window bits make zlib write a bare deflate stream without its own header and
  // checksum, which is what a zip member contains.
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  String zeros(1 << 20, '\0'), chunk(1 << 20, '\0'), tail(64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(zeros.data());
  z.avail_in = static_cast<uInt>(zeros.size());
  z.next_out = reinterpret_cast<Bytef*>(chunk.data());
  z.avail_out = static_cast<uInt>(chunk.size());
  // A sync flush ends the output on a byte boundary without marking the stream as finished. The
  // chunk was compressed with nothing before it, so it refers only to itself and can be appended
  // any number of times. The finishing call then writes the end of the stream once, into tail.
  deflate(&z, Z_SYNC_FLUSH);
  // avail_out is the space left over, so this cuts the buffer down to the bytes actually written.
  chunk.erase(chunk.size() - z.avail_out);
  z.next_out = reinterpret_cast<Bytef*>(tail.data());
  z.avail_out = static_cast<uInt>(tail.size());
  deflate(&z, Z_FINISH);
  tail.erase(tail.size() - z.avail_out);
  deflateEnd(&z);
  String r;
  for (unsigned i = 0; i < Count; ++i) r += chunk;
  Crc = 0;
  for (unsigned i = 0; i < Count; ++i)
    Crc = static_cast<uint32_t>(crc32(Crc, reinterpret_cast<const Bytef*>(zeros.data()), 1 << 20));
  return r + tail;
}

TEST_F(XlsxHostileTest, AZipBombFailsBeforeItIsHeld) {
  uint32_t crc = 0;
  const String bomb = ZerosDeflated(1024, crc);  // 1 GiB inflated
  // Makes sure that the package is small on disk, so that the failure comes from what it inflates
  // to.
  ASSERT_LT(bomb.size(), 2u << 20);
  auto members = XlsxMembers("<sheetData/>");
  const String sheet = members["xl/worksheets/sheet1.xml"];
  // The ordinary sheet has to go, otherwise the archive would hold two members of the same name.
  members.erase("xl/worksheets/sheet1.xml");
  // The honest header, and one that claims a kilobyte.
  for (uint32_t declared : {uint32_t(1) << 30, uint32_t(1024)}) {
    // With the true size the header alone could give the member away. With a claim of 1024 bytes
    // it cannot, so the reader also has to count while it inflates. Both must end in the same
    // message.
    SCOPED_TRACE(declared);
    const String path = XlsxTempPath("bomb");
    XlsxWriteTextFile(path, ZipWithRawMember(members, "xl/worksheets/sheet1.xml", bomb, crc, declared));
    EXPECT_EQ(RaisedMessage([&] { File.LoadFromFile(path); }),
              "XLSX package exceeds the size limit: xl/worksheets/sheet1.xml");
    std::remove(path.c_str());
    ExpectUntouched();
  }
}

// Raw deflate of Count copies of Chunk (whose length is a multiple of the
// pattern's and above the 32 KiB window), built from one compressed chunk.
String RepeatDeflated(const String& Chunk, unsigned Count, uint32_t& Crc) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  // The extra 1024 bytes leave room for a chunk that hardly shrinks, since all of it has to come
  // out in a single call.
  String data = Chunk, block(Chunk.size() + 1024, '\0'), tail(64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(block.data());
  z.avail_out = static_cast<uInt>(block.size());
  deflate(&z, Z_SYNC_FLUSH);
  block.erase(block.size() - z.avail_out);
  z.next_out = reinterpret_cast<Bytef*>(tail.data());
  z.avail_out = static_cast<uInt>(tail.size());
  deflate(&z, Z_FINISH);
  tail.erase(tail.size() - z.avail_out);
  deflateEnd(&z);
  String r;
  const uLong one = crc32(0, reinterpret_cast<const Bytef*>(Chunk.data()), static_cast<uInt>(Chunk.size()));
  Crc = 0;
  for (unsigned i = 0; i < Count; ++i) {
    r += block;
    // The checksum of two joined pieces can be worked out from their checksums and the length of
    // the second. The chunk is therefore read only once, however often it is repeated.
    Crc = static_cast<uint32_t>(crc32_combine(Crc, one, static_cast<z_off_t>(Chunk.size())));
  }
  return r + tail;
}

String Repeated(const String& Pattern, std::size_t Times) {
  String r;
  r.reserve(Pattern.size() * Times);
  for (std::size_t i = 0; i < Times; ++i) r += Pattern;
  return r;
}

// Small packages whose members inflate far beyond what real ones do fail
// before anything of them is held, with the headers honest or not.
TEST_F(XlsxHostileTest, MembersThatInflateFarBeyondTheirSizeFail) {
  struct {
    const char* Name;
    const char* Member;
    // One chunk is 4 * 262,144 = 1,048,576 bytes for the elements and 5 * 262,144 = 1,310,720 for
    // the strings. Repeated 250 and 198 times, they inflate to about 262 and 260 million bytes,
    // which fits the 32-bit size field.
    String Chunk;
    unsigned Count;
  } cases[] = {
      // 250 MB of empty elements in about 256 KB.
      {"emptyelements", "xl/worksheets/sheet1.xml", Repeated("<a/>", 1 << 18), 250},
      // 52 million empty shared strings in about 384 KB.
      {"emptystrings", "xl/sharedStrings.xml", Repeated("<si/>", 1 << 18), 198},
  };
  for (const auto& c : cases) {
    uint32_t crc = 0;
    const String deflated = RepeatDeflated(c.Chunk, c.Count, crc);
    ASSERT_LT(deflated.size(), 400u << 10);
    auto members = XlsxMembers("<sheetData/>");
    // Takes out the ordinary member where there is one; erasing a name that the map does not hold
    // does nothing.
    members.erase(c.Member);
    const uint32_t size = static_cast<uint32_t>(c.Chunk.size() * c.Count);
    for (uint32_t declared : {size, uint32_t(1024)}) {
      SCOPED_TRACE(String(c.Name) + " " + std::to_string(declared));
      const String path = XlsxTempPath(c.Name);
      XlsxWriteTextFile(path, ZipWithRawMember(members, c.Member, deflated, crc, declared));
      EXPECT_EQ(RaisedMessage([&] { File.LoadFromFile(path); }),
                String("XLSX package exceeds the size limit: ") + c.Member);
      std::remove(path.c_str());
      ExpectUntouched();
    }
  }
}

// A part of more elements than a sheet could ever need fails as soon as it
// has them.
TEST_F(XlsxHostileTest, APartOfTooManyElementsFails) {
  // The sheet part has 202 elements: the 200 rows, sheetData and the root. The shared strings have
  // 101 with their root.
  auto members = XlsxMembers("<sheetData>" + Repeated("<row/>", 200) + "</sheetData>");
  members["xl/sharedStrings.xml"] = String("<sst xmlns=\"") + kSmlNs + "\">" + Repeated("<si/>", 100) + "</sst>";
  const String path = WriteXlsxPackage(members, "manynodes");
  // The limit is inclusive and applies to a part, not to the package: 202 is enough although both
  // parts together hold 303 elements. At 150 only the sheet is over it. At 100 both are, and the
  // message names the shared strings, so these are read first.
  struct {
    Int64 Limit;
    const char* Message;
  } cases[] = {
      {XlsxMaxPartNodesVx, ""},
      {202, ""},
      {150, "XLSX part 'xl/worksheets/sheet1.xml' holds too many elements"},
      {100, "XLSX part 'xl/sharedStrings.xml' holds too many elements"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Limit);
    TXlsFileReaderVx reader;
    EXPECT_EQ(reader.MaxPartNodes(), XlsxMaxPartNodesVx);
    // The limit has to be set before the package is read, as the elements are counted during
    // reading.
    reader.SetMaxPartNodes(c.Limit);
    EXPECT_EQ(RaisedMessage([&] { reader.ReadFromFile(path); }), c.Message);
  }
  std::remove(path.c_str());
  // A cell with a formula takes three elements, c, f and v. For 1,048,576 such cells that makes
  // 3,145,728, which is 3 << 20, so the default limit has to stay above that when it is changed.
  EXPECT_GT(XlsxMaxPartNodesVx, Int64(3) << 20) << "a sheet of a million cells reads";
}

}  // namespace
}  // namespace vx
