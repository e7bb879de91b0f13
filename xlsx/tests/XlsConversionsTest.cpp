// A1 references, column letters, display formats and number formats.

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "xlsx/XlsMemFilesVx.h"

namespace vx {
namespace {

// Letters count in base 26 without a zero digit. "ZZ" is 26 * 26 + 26 = 702 counted from one, so
// 701 from zero, and "XFD" is 24 * 676 + 6 * 26 + 4 = 16384. The flag selects zero-based numbers.
TEST(XlsA1Test, ColumnNumbersGiveTheirLetters) {
  struct {
    Integer ZeroBased;
    const char* Letters;
  } const Cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Letters);
    EXPECT_EQ(ZEGetA1ByCol(C.ZeroBased, true), C.Letters);
    EXPECT_EQ(ZEGetA1ByCol(C.ZeroBased + 1, false), C.Letters);
    EXPECT_EQ(ZEGetColByA1(C.Letters, true), C.ZeroBased);
    EXPECT_EQ(ZEGetColByA1(C.Letters, false), C.ZeroBased + 1);
  }
  // A number before the first column gives empty text and doesn't raise: -1 when counting from
  // zero, 0 when counting from one.
  EXPECT_EQ(ZEGetA1ByCol(-1, true), "");
  EXPECT_EQ(ZEGetA1ByCol(0, false), "");
}

TEST(XlsA1Test, LettersAndNumbersAreInverseForEveryColumn) {
  // ASSERT_EQ ends the test at the first wrong column, which keeps one defect from printing
  // thousands of failures.
  for (Integer Col = 0; Col < XlsFileMaxColCountVx; ++Col) {
    ASSERT_EQ(ZEGetColByA1(ZEGetA1ByCol(Col, true), true), Col);
    ASSERT_EQ(ZEGetColByA1(ZEGetA1ByCol(Col + 1, false), false), Col + 1);
  }
}

TEST(XlsA1Test, ColumnLettersIgnoreCaseDigitsAndAbsoluteMarks) {
  // "AB" is 1 * 26 + 2 = 28 from one, hence 27 from zero; row digits and dollar signs don't change
  // it.
  EXPECT_EQ(ZEGetColByA1("ab", true), 27);
  EXPECT_EQ(ZEGetColByA1("AB12", true), 27);
  EXPECT_EQ(ZEGetColByA1("$AB$12", true), 27);
  // "" and "12" contain no letters at all. Eight Z's would come to about 217 billion, past 32
  // bits, and must raise instead of wrapping round to a plausible column.
  for (const char* Bad : {"", "12", "A-B", "Ä", "A B", "ZZZZZZZZ"}) {
    SCOPED_TRACE(Bad);
    ExpectRaises<Exception>([&] { ZEGetColByA1(Bad, true); }, "Invalid column letters '" + String(Bad) + "'");
  }
}

// Points are (column, row), so "C7" is (2, 6). A rectangle's right and bottom are the last cells
// included: "B2:D5" ends at (3, 4), and the single cell "C3" has equal corners. Letters without a
// row give (0, 0), whereas a row that isn't a number raises.
TEST(XlsA1Test, ReferencesAndRectanglesBecomeZeroBasedCoordinates) {
  EXPECT_EQ(ZEA1CellToPoint("C7"), TPoint(2, 6));
  EXPECT_EQ(ZEA1CellToPoint("xfd1048576"), TPoint(16383, 1048575));
  EXPECT_EQ(ZEA1CellToPoint("ABC"), TPoint(0, 0));
  EXPECT_EQ(ZEA1RectToRect("B2:D5"), TRect(1, 1, 3, 4));
  EXPECT_EQ(ZEA1RectToRect("C3"), TRect(2, 2, 2, 2));
  EXPECT_EQ(ZEA1RectToRect("$A$1:$B$2"), TRect(0, 0, 1, 1));
  EXPECT_EQ(ZEA1RectToRect(""), TRect(0, 0, 0, 0));
  EXPECT_THROW(ZEA1CellToPoint("A1x"), EConvertError);
}

TEST(XlsA1Test, OneBasedColumnNumbersAsText) {
  EXPECT_EQ(Xls19ToAZPos("1"), "A");
  EXPECT_EQ(Xls19ToAZPos("28"), "AB");
  EXPECT_EQ(XlsAZTo19Pos("A"), "1");
  EXPECT_EQ(XlsAZTo19Pos("AB"), "28");
  EXPECT_THROW(Xls19ToAZPos("x"), EConvertError);
}

struct TFormatCase {
  String From;
  String To;
};

// A percent sign is escaped because a spreadsheet would otherwise scale the value, showing 5 as
// 500%. A single literal character gets a backslash and a longer run gets quotes. A double quote
// inside a literal can't stand within quotes, so the run is closed, the quote escaped and the run
// reopened.
TEST(XlsNumFormatTest, DisplayFormatsBecomeNumberFormatCodes) {
  const TFormatCase Cases[] = {
      {"#,##0.00", "#,##0.00"},
      {",0.00", "#,0.00"},
      {"0%", "0\\%"},
      {"0.00 EUR", "0.00\" EUR\""},
      {"'abc'0", "\"abc\"0"},
      {"'a\"b'0", "\"a\"\\\"\"b\"0"},
      {"0'abc", "0\"abc"},
      {"\"No.\"0", "\"No.\"0"},
      {"0\"kg", "0\"kg"},
      {"0;-0;-", "0;-0;-"},
      {"#0€", "#0\\€"},
      {"0 m²", "0\" m²\""},
      // Date-time masks: minutes become "m", nothing else changes.
      {"dd.mm.yyyy", "dd.mm.yyyy"},
      {"dd/mm/yyyy hh:nn", "dd/mm/yyyy hh:mm"},
      {"HH:NN \"n\"", "HH:mm \"m\""},
      {"\"0\"dd", "\"0\"dd"},
      {"", ""},
  };
  for (const auto& C : Cases) EXPECT_EQ(VCLDisplayFormatToXlsNumFormat(C.From), C.To) << C.From;
}

// Padding, fill, colour and locale marks are dropped, as is the text section. Minutes directly
// after an hour may stay "mm", since VCL date formats read them as minutes there; "[mm]" has no
// hour before it and becomes "nn".
TEST(XlsNumFormatTest, NumberFormatCodesBecomeDisplayFormats) {
  const TFormatCase Cases[] = {
      {"[h]:mm:ss", "h:mm:ss"},
      {"[mm]:ss", "nn:ss"},
      {"[ss].0", "ss.0"},
      {"#,##0.00_);[Red](#,##0.00)", "#,##0.00;(#,##0.00)"},
      {"dd/mm/yyyy;@", "dd/mm/yyyy"},
      {"[$-409]h:mm AM/PM", "h:mm AM/PM"},
      {"0\\%", "0\"%\""},
      {"0\\", "0"},
      {"* #,##0", "#,##0"},
      {"0.00 \\€", "0.00 \"€\""},
  };
  // Id 164 has no built-in format, so the result comes from the code alone.
  for (const auto& C : Cases) EXPECT_EQ(XlsxNumFormatToVCLFormat("164", C.From), C.To) << C.From;
  EXPECT_EQ(XlsxNumFormatToVCLFormat("164", "[$-F800]dddd, mmmm dd, yyyy"), FormatSettings().LongDateFormat);
}

TEST(XlsNumFormatTest, BuiltInIdsGiveTheirDisplayFormats) {
  // The format for id 13 is split into pieces because two question marks and a slash in one
  // literal form a trigraph, which some compilers turn into a backslash. Ids without a format,
  // negative ones included, give empty text.
  const std::pair<const char*, String> Cases[] = {
      {"0", ""},      {"1", "0"},       {"4", "#,##0.00"}, {"13", "# ?" "?/?" "?"}, {"22", "m/d/yy h:nn"},
      {"37", "#,##0; (#,##0)"}, {"46", "[h]:nn:ss"}, {"49", "@"}, {"50", ""}, {"164", ""}, {"7", ""},
      {"-3", ""},
  };
  for (const auto& [Id, Expected] : Cases) EXPECT_EQ(XlsxNumFormatToVCLFormat(Id, ""), Expected) << Id;
  EXPECT_EQ(XlsxNumFormatToVCLFormat("14", ""), FormatSettings().ShortDateFormat);
  EXPECT_THROW(XlsxNumFormatToVCLFormat("abc", ""), EConvertError);
}

TEST(XlsNumFormatTest, TheLocaleFormatsAreReadAtEachCall) {
  TFormatSettings& Settings = FormatSettings();
  // Settings refers to the shared settings, so a copy is kept and put back at the end for the
  // tests that follow. EXPECT_EQ carries on after a mismatch, so the restoring line is still
  // reached.
  const TFormatSettings Saved = Settings;
  Settings.ShortDateFormat = "dd.MM.yyyy";
  Settings.LongDateFormat = "dddd, d. MMMM yyyy";
  EXPECT_EQ(XlsxNumFormatToVCLFormat("14", ""), "dd.MM.yyyy");
  // The system long date mark in the code wins over the id and over the rest of the code.
  EXPECT_EQ(XlsxNumFormatToVCLFormat("0", "[$-F800]dddd"), "dddd, d. MMMM yyyy");
  Settings = Saved;
}

TEST(XlsCellTypeTest, CellTypeNamesGiveVariantTypes) {
  // Names are case-sensitive, so "B" isn't a boolean; unknown and empty names count as numbers.
  // Error cells become text.
  const std::pair<const char*, TVarType> Cases[] = {{"b", varBoolean}, {"d", varDate},   {"e", varUString},
                                                    {"inlineStr", varUString}, {"n", varDouble},
                                                    {"s", varUString}, {"str", varUString}, {"", varDouble},
                                                    {"B", varDouble}, {"x", varDouble}};
  for (const auto& [Name, Expected] : Cases) EXPECT_EQ(XlsxCellTypeNameToVaType(Name), Expected) << Name;
}

}  // namespace
}  // namespace vx
