// The vertical grid's spreadsheet exports: the data type and text of every
// field kind in the XML Spreadsheet document under a locale with its own
// separators, the documents read back by LibreOffice (and its XLSX by
// openpyxl), the XLSX file's look, and a failed save that leaves the folder
// as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "impexp/tests/ReadBackSupport.h"
#include "impexp/tests/XlsxReadBackSupport.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Streams.h"
#include "vertgrid/DBVertGridVxImpExp.h"
#include "vertgrid/DBVertGridVxXMLSpreadsheetExp.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

// The type and text of each <Data> element of a document, in order.
struct TSheetCell {
  String Type, Value;
  bool operator==(const TSheetCell& O) const { return Type == O.Type && Value == O.Value; }
};
// GoogleTest uses this to print cells as Type:Value when a comparison fails.
std::ostream& operator<<(std::ostream& Out, const TSheetCell& C) { return Out << C.Type << ":" << C.Value; }

// Finds the cells by plain text search, not by parsing the XML. Entities therefore stay escaped in
// the result, so a cell holding "a < b" comes back as "a &lt; b".
std::vector<TSheetCell> SheetCells(const String& Xml) {
  std::vector<TSheetCell> Out;
  const String Open = "<Data ss:Type=\"";
  for (std::size_t P = Xml.find(Open); P != String::npos; P = Xml.find(Open, P + 1)) {
    const std::size_t TypeEnd = Xml.find('"', P + Open.size());
    const std::size_t ValueEnd = Xml.find("</Data>", TypeEnd);
    // The 2 skips the quote and the closing bracket after the type, so ss:Type has to be the last
    // attribute. In <Data ss:Type="Number">12</Data> the opening text is 15 characters long,
    // TypeEnd is 21 and ValueEnd is 25, which gives a value of 25 - 21 - 2 = 2 characters starting
    // at 23.
    Out.push_back({Xml.substr(P + Open.size(), TypeEnd - P - Open.size()),
                   Xml.substr(TypeEnd + 2, ValueEnd - TypeEnd - 2)});
  }
  return Out;
}

// A locale that writes neither numbers nor times the way a spreadsheet
// file does.
class TForeignLocale {
 public:
  // The copy is made in the initialiser list, before the body changes anything, so FSaved holds
  // the caller's settings.
  TForeignLocale() : FSaved(FormatSettings()) {
    TFormatSettings& F = FormatSettings();
    F.DecimalSeparator = U',';
    F.ThousandSeparator = U'.';
    F.TimeSeparator = U'.';
    F.DateSeparator = U'.';
    F.ShortDateFormat = "dd/mm/yyyy";
  }
  // Restoring in the destructor also covers a test that returns early from a failed ASSERT.
  ~TForeignLocale() { FormatSettings() = FSaved; }
  // A copy would restore the saved settings a second time, at the end of its own life, so copying
  // is ruled out.
  TForeignLocale(const TForeignLocale&) = delete;
  TForeignLocale& operator=(const TForeignLocale&) = delete;

 private:
  TFormatSettings FSaved;
};

// A grid over one record of many field kinds.
class VertGridSheetKinds : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    Kinds = new TRefDataSet(Form);
    Kinds->FieldDefs()->Add("COUNT", ftInteger);
    Kinds->FieldDefs()->Add("RATE", ftFloat);
    Kinds->FieldDefs()->Add("PRICE", ftCurrency);
    Kinds->FieldDefs()->Add("OLD", ftDate);
    Kinds->FieldDefs()->Add("WHEN", ftDateTime);
    Kinds->FieldDefs()->Add("DATA", ftBlob);
    Kinds->FieldDefs()->Add("NOTHING", ftString, 10);
    Kinds->FieldDefs()->Add("TEXT", ftString, 20);
    // The values go by position and must keep the order of the FieldDefs above. They include the
    // edge cases: a date before 1900, a two-byte blob, an empty Variant for NOTHING and a text
    // with a character that XML has to escape.
    Kinds->AddRecordValues({Variant(12), Variant(1234.5), Variant(Currency::FromDouble(9.75)),
                            VarFromDateTime(EncodeDate(1850, 6, 1)), VarFromDateTime(When()),
                            Variant(String("\x01\x02", 2)), Variant(), Variant(String("a < b"))});
    Kinds->Open();
    // The grid is pointed at the new data set before AddAllRows, which makes its rows from the
    // bound fields. RowOf can find RATE and PRICE only after that.
    Source->SetDataSet(Kinds);
    Grid->SetDataSource(Source);
    Grid->Rows()->AddAllRows(true);
    SetOption(dgvhLabelCol, true);
    // The two formats take different paths in the export: "0.00" leaves RATE a Number cell, while
    // the EUR suffix turns PRICE into a String cell.
    RowOf("RATE")->SetDisplayFormat("0.00");
    RowOf("PRICE")->SetDisplayFormat("#,##0.00 EUR");
    Pump();
  }
  static TDateTime When() { return EncodeDateTime(2021, 1, 17, 1, 3, 1, 0); }
  // The last argument asks for all rows, so the selection plays no part in what this returns.
  String AllAsXml(TExportAsXMLSpShOptionsVx Options = {}) {
    TStringStream S;
    DBVertGridVx_ExportToStreamAsXMLSpreadsheet(Grid, &S, Options, true);
    return S.DataString();
  }
  TRefDataSet* Kinds = nullptr;
};

TEST_F(VertGridSheetKinds, EveryKindGetsItsTypeAndTextWhateverTheLocale) {
  TForeignLocale Locale;
  // Read while the foreign locale is active, as it is during the export, so both texts are formed
  // with the same date settings.
  const String OldText = Kinds->FieldByName("OLD")->DisplayText();
  const String Xml = AllAsXml();
  // With the label column on, each row gives two cells, the label and then the value. The blob and
  // the empty field still write an empty String cell, so the pairs stay in step.
  const std::vector<TSheetCell> Expected = {
      {"String", "COUNT"},   {"Number", "12"},
      {"String", "RATE"},    {"Number", "1234.5"},
      // A display format that is more than digits keeps the number a text.
      {"String", "PRICE"},   {"String", "9.75"},
      // Before 1900 a date is its displayed text.
      {"String", "OLD"},     {"String", OldText},
      {"String", "WHEN"},    {"DateTime", "2021-01-17T01:03:01.000"},
      {"String", "DATA"},    {"String", ""},
      {"String", "NOTHING"}, {"String", ""},
      {"String", "TEXT"},    {"String", "a &lt; b"},
  };
  EXPECT_EQ(SheetCells(Xml), Expected) << Xml;
  // The format is looked for anywhere in the document; this does not tie it to the cell of a
  // particular row.
  EXPECT_NE(Xml.find("ss:Format=\"Short Date\""), String::npos);
  EXPECT_EQ(FormatSettings().DecimalSeparator, U',') << "the locale is left alone";
  EXPECT_EQ(FormatSettings().TimeSeparator, U'.');
}

TEST_F(VertGridSheetKinds, TextOptionsWriteTheLocalesOwnTexts) {
  TForeignLocale Locale;
  struct TCase {
    TExportAsXMLSpShOptionsVx Options;
    const char* Field;
    String Expected;
  };
  TField* Rate = Kinds->FieldByName("RATE");
  // The expected texts are worked out here, with the foreign locale already in force, and not
  // written as literals.
  const TCase Cases[] = {
      {{xmlssDataAsDisplayTextVx}, "RATE", RowOf("RATE")->DisplayText()},
      {{xmlssDataAsEditTextVx}, "RATE", Rate->Text()},
      {{xmlssDataAsDisplayTextVx}, "WHEN", RowOf("WHEN")->DisplayText()},
  };
  for (const TCase& C : Cases) {
    // Guards the test itself: a text with neither separator in it could not show that the locale
    // was used.
    ASSERT_NE(C.Expected.find_first_of(",."), String::npos) << C.Expected;
    // Without this the row of the previous case would stay in the list and add two more cells.
    Grid->Selection()->Rows()->Clear();
    Grid->Selection()->Rows()->AddSelectedRow(RowOf(C.Field));
    TStringStream S;
    DBVertGridVx_ExportToStreamAsXMLSpreadsheet(Grid, &S, C.Options, false);
    const std::vector<TSheetCell> Cells = SheetCells(S.DataString());
    // One label and one value. This has to be an ASSERT because Cells[1] is read next.
    ASSERT_EQ(Cells.size(), 2u) << C.Field;
    EXPECT_EQ(Cells[1], (TSheetCell{"String", C.Expected})) << C.Field;
  }
}

TEST_F(VertGridSheetKinds, LibreOfficeTakesTheNumbersAndTheDateAsSuch) {
  readback::TReadBackDir Dir("vertgrid_kinds");
  const String File = Dir.File("kinds.xml");
  {
    // The locale is needed only while the file is written. At the end of the block the stream goes
    // first and the locale second, so the reading below runs with the usual settings.
    TForeignLocale Locale;
    TFileStream S(File, fmCreate);
    DBVertGridVx_ExportToStreamAsXMLSpreadsheet(Grid, &S, {}, true);
  }
  // LibreOffice turns the document into a workbook that openpyxl reads.
  const String Xlsx = readback::SofficeConvert(Dir, File, "xlsx:Calc MS Excel 2007 XML", "MS Excel 2003 XML");
  // An empty name means there is no workbook to read, so the test stops before openpyxl is called.
  ASSERT_FALSE(Xlsx.empty());
  const TSheetFacts F = ReadWithOpenpyxl(Dir, Xlsx);
  EXPECT_EQ(F.At("B1").Kind, "number");
  EXPECT_DOUBLE_EQ(std::stod(F.At("B1").Value), 12.0);
  EXPECT_EQ(F.At("B2").Kind, "number");
  EXPECT_DOUBLE_EQ(std::stod(F.At("B2").Value), 1234.5);
  // Sheet rows count from 1 in field order, so B3 is PRICE, B5 is WHEN and B8 is TEXT. PRICE has
  // to arrive as text because of its EUR format.
  EXPECT_EQ(F.At("B3").Kind, "text");
  EXPECT_EQ(F.At("B5").Kind, "date");
  // The first ten characters are the day; the time of day is not compared here.
  EXPECT_EQ(F.At("B5").Value.substr(0, 10), "2021-01-17");
  // The reader has undone the escaping, unlike SheetCells, which returns the raw "a &lt; b".
  EXPECT_EQ(F.At("B8").Value, "a < b");
}

// ---- the rows of an export ----

class VertGridSheetRows : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    BindWithRows();
    SetOption(dgvhLabelCol, true);
  }
};

TEST_F(VertGridSheetRows, LibreOfficeFindsARangesValuesUnderTheValueColumn) {
  readback::TReadBackDir Dir("vertgrid_range");
  Grid->Selection()->SetRangeSelection(1, 2);
  const String File = Dir.File("range.xml");
  {
    TFileStream S(File, fmCreate);
    DBVertGridVx_ExportToStreamAsXMLSpreadsheet(Grid, &S, {xmlssColoredVx}, false);
  }
  // A range writes values without labels, but they must stay in the second column. The empty first
  // field of each line shows that they did not slide to the left.
  const readback::TRows Expected = {{"", "abc"}, {"", "2.5"}};
  EXPECT_EQ(readback::SofficeCsvRows(Dir, File, "MS Excel 2003 XML"), Expected);
}

TEST_F(VertGridSheetRows, EachSelectionKindWritesItsRows) {
  struct TCase {
    const char* Name;
    // Kept as a function so that the selection is made inside the loop, after the previous one has
    // been cleared, and not while the table is built.
    std::function<void()> Select;
    bool ExportAll;
    std::vector<TSheetCell> Expected;
  };
  const TSheetCell Id{"String", "ID"}, Seven{"Number", "7"}, Name{"String", "NAME"}, Abc{"String", "abc"},
      Amount{"String", "AMOUNT"}, Half{"Number", "2.5"}, Note{"String", "NOTE"}, Memo{"String", "memo text"};
  // A row list, everything and export all write label and value pairs; a range and the current row
  // write values alone. SetRangeSelection(3, 2) covers rows 2 and 3 and gives 2.5 and then the
  // memo text, so the output runs from top to bottom although the range was drawn upwards.
  const TCase Cases[] = {
      // The list keeps its rows in collection order, whatever order they came in.
      {"row list",
       [&] {
         Grid->Selection()->Rows()->AddSelectedRow(RowOf("AMOUNT"));
         Grid->Selection()->Rows()->AddSelectedRow(RowOf("ID"));
       },
       false,
       {Id, Seven, Amount, Half}},
      {"range from the ship up to the anchor", [&] { Grid->Selection()->SetRangeSelection(3, 2); }, false,
       {Half, Memo}},
      {"everything", [&] { Grid->Selection()->SelectAll(); }, false, {Id, Seven, Name, Abc, Amount, Half, Note, Memo}},
      {"export all over a row list", [&] { Grid->Selection()->Rows()->AddSelectedRow(RowOf("NOTE")); }, true,
       {Id, Seven, Name, Abc, Amount, Half, Note, Memo}},
      {"no selection: the current row", [&] { Grid->SetRow(1); }, false, {Abc}},
  };
  for (const TCase& C : Cases) {
    // Clears every kind of selection, not just the row list. The last case depends on it: the
    // current row is used only when nothing is selected.
    Grid->Selection()->Clear();
    C.Select();
    TStringStream S;
    DBVertGridVx_ExportToStreamAsXMLSpreadsheet(Grid, &S, {}, C.ExportAll);
    EXPECT_EQ(SheetCells(S.DataString()), C.Expected) << C.Name;
  }
}

// ---- XLSX ----

// A colour as openpyxl writes a solid fill: FF, then red, green and blue.
String ColorText(TColor C) {
  // A TColor keeps red in its lowest byte, so the bytes are written in reverse. clYellow is
  // 0x00FFFF: red FF, green FF and blue 00, which gives "FFFFFF00".
  const auto Rgb = ColorToRGB(C);
  char Buf[16];
  std::snprintf(Buf, sizeof Buf, "FF%02X%02X%02X", unsigned(Rgb & 0xFF), unsigned((Rgb >> 8) & 0xFF),
                unsigned((Rgb >> 16) & 0xFF));
  return Buf;
}

// Borders, fonts, fills and alignment of A1:B4 and the sheet's name, as
// openpyxl reads them.
String XlsxLook(const readback::TReadBackDir& Dir, const String& File) {
  const String Script = Dir.File("look.py");
  // The script prints the sheet name and then one line per cell, from left to right and top to
  // bottom. The expected list in the test relies on this order and on the words "plain", "bold",
  // "general" and "-".
  readback::WriteFile(Script,
                      "import sys, openpyxl\n"
                      "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                      "print('sheet', ws.title)\n"
                      "for ref in ['A1', 'B1', 'A2', 'B2', 'A3', 'B3', 'A4', 'B4']:\n"
                      "    c = ws[ref]\n"
                      "    b = c.border\n"
                      "    rgb = c.fill.fgColor.rgb if c.fill.patternType else '-'\n"
                      "    print(ref, b.left.style, b.top.style, b.right.style, b.bottom.style,\n"
                      "          'bold' if c.font.b else 'plain', rgb, c.alignment.horizontal or 'general')\n");
  bool Ok = false;
  const String Out = readback::RunCommand(
      readback::detail::Joined({readback::ShellQuoted(VX_READBACK_PYTHON3), readback::ShellQuoted(Script),
                                readback::ShellQuoted(File)}),
      Ok, Dir.File("look.err"));
  // An EXPECT and not an ASSERT, because this function returns a value and GoogleTest allows
  // ASSERT only in functions that return void.
  EXPECT_TRUE(Ok) << readback::ReadFile(Dir.File("look.err"));
  return Out;
}

TEST_F(VertGridSheetRows, TheXlsxBlockHasMediumOuterAndThinInnerBordersAndTheRowsLook) {
  readback::TReadBackDir Dir("vertgrid_look");
  // NAME and AMOUNT get a look of their own, while ID and NOTE stay as they are to show the
  // default colours and alignment.
  RowOf("NAME")->RowLabel()->SetColor(clYellow);
  RowOf("NAME")->RowLabel()->Font()->SetStyle(TFontStyles{fsBold});
  RowOf("NAME")->SetAlignment(taRightJustify);
  RowOf("AMOUNT")->SetColor(clAqua);
  const String File = Dir.File("look.xlsx");
  ExportDBVertGridVxToXlsx(Grid, File);
  std::istringstream In(XlsxLook(Dir, File));
  std::vector<String> Lines;
  for (String L; std::getline(In, L);) Lines.push_back(L);
  // Label and value colours are read from rows that were not changed, so the test does not depend
  // on what the defaults are.
  const String Label = ColorText(Grid->Rows()->Items(0)->RowLabel()->Color());
  const String Value = ColorText(RowOf("ID")->Color());
  // The four styles are left, top, right and bottom. Only edges on the outside of A1:B4 are
  // medium: A1 is a corner and has medium left and top, while B2 has only its right side on the
  // outside.
  const std::vector<String> Expected = {
      "sheet Sheet1",
      "A1 medium medium thin thin plain " + Label + " general",
      "B1 thin medium medium thin plain " + Value + " left",
      "A2 medium thin thin thin bold FFFFFF00 general",
      "B2 thin thin medium thin plain " + Value + " right",
      "A3 medium thin thin thin plain " + Label + " general",
      "B3 thin thin medium thin plain FF00FFFF left",
      "A4 medium thin thin medium plain " + Label + " general",
      "B4 thin thin medium medium plain " + Value + " left",
  };
  EXPECT_EQ(Lines, Expected);
}

TEST_F(VertGridSheetRows, AFailedXlsxSaveLeavesTheFolderAsItWasAndASavedOneReplacesTheOldFile) {
  readback::TReadBackDir Dir("vertgrid_save");
  // A folder in the target's place: the finished file cannot take its name.
  const String Blocked = Dir.File("blocked.xlsx");
  std::filesystem::create_directories(std::string(Blocked));
  // A file inside keeps the folder from being empty, so it cannot simply be removed to make room,
  // and its loss would show in the listing.
  readback::WriteFile(Dir.File("blocked.xlsx/inside"), "x");
  const auto Listing = [&] {
    std::set<std::string> Names;
    // The walk goes into subfolders and collects paths only, so it notices added or missing files
    // but not changed contents.
    for (auto& E : std::filesystem::recursive_directory_iterator(std::string(Dir.Path())))
      Names.insert(E.path().string());
    return Names;
  };
  const std::set<std::string> Before = Listing();
  EXPECT_THROW(ExportDBVertGridVxToXlsx(Grid, Blocked), Exception);
  EXPECT_EQ(Listing(), Before) << "no half file is left behind";

  const String File = Dir.File("grid.xlsx");
  // The old content is no workbook, so openpyxl can read the file afterwards only if it was really
  // replaced.
  readback::WriteFile(File, "an old file that is no workbook");
  ExportDBVertGridVxToXlsx(Grid, File);
  const TSheetFacts F = ReadWithOpenpyxl(Dir, File);
  EXPECT_EQ(F.At("A2").Value, "NAME");
  EXPECT_EQ(F.At("B2").Value, "abc");
}

}  // namespace
}  // namespace vx::test
