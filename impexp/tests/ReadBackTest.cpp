// The grid's export files read back by independent readers: Python's csv
// module, html5lib and LibreOffice must find the grid's cell texts.

#include <gtest/gtest.h>

#include <functional>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "impexp/DBGridVxImpExp.h"
#include "impexp/tests/ReadBackSupport.h"
#include "platform/rtl/FloatFormat.h"

namespace vx::test {
namespace {

using readback::TReadBackDir;
using readback::TRows;

// Texts that break a careless writer: separators, quotes, line breaks,
// markup, control words, a formula and characters outside ASCII.
const char* const Tricky[] = {
    "a;b", "say \"hi\"", "tab\there", "two\r\nlines", "a<b & c </td>", "{\\b x}", "\xC3\xA9t\xC3\xA9", "", "=1+2",
};
constexpr Integer TrickyCount = Integer(std::size(Tricky));

class ReadBackFixture : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Grid->Columns()->Columns(1)->SetOnGetCellParams([](TObject*, bool, TAxisColCellParamsVx* P) {
      const Integer Id = StrToInt(P->Text().substr(5));  // "Name <id>"
      P->SetText(Tricky[(Id - 1) % TrickyCount]);
    });
    for (Integer Id = 1; Id <= TrickyCount; ++Id) {
      DS->GotoBookmark(BookmarkOf(Id));
      Grid->Selection()->Rows()->SetCurrentRowSelected(true);
    }
  }
  // The rows the grid shows for the selected records, title first, each
  // text as Reader makes of it.
  static TRows Expected(const std::function<String(String)>& Reader = [](String S) { return S; }) {
    TRows Rows{{"ID", "NAME", "AMOUNT"}};
    for (Integer Id = 1; Id <= TrickyCount; ++Id) Rows.push_back({IntToStr(Id), Tricky[Id - 1], FloatToStr(Id * 1.5)});
    for (auto& Row : Rows)
      for (String& Text : Row) Text = Reader(Text);
    return Rows;
  }
  // Readers' views of a text, for the tables of cases below.
 public:
  static String Replaced(String S, const String& From, const String& To) {
    for (auto P = S.find(From); P != String::npos; P = S.find(From, P + To.size())) S.replace(P, From.size(), To);
    return S;
  }
  // A CR LF inside a cell read as one line feed.
  static String OneLineFeed(String S) { return Replaced(S, "\r\n", "\n"); }
  // A delimited file holds a formula with an apostrophe in front.
  static String Defused(String S) { return S == "=1+2" ? "'" + S : S; }
  // As LibreOffice shows an HTML page: TAB and line breaks are spaces, and
  // the no-break space of an empty cell a space. The HTML export writes a
  // formula-like text as it is, and LibreOffice's HTML import computes it.
  static String AsShown(String S) {
    if (S == "=1+2") return "3";
    S = Replaced(Replaced(S, "\r\n", " "), "\t", " ");
    return S.empty() ? String(" ") : S;
  }

 protected:
  String Save(TDBGridVxExportClass Class, const String& Name) {
    const String File = Dir.File(Name);
    SaveDBGridVxToExportFile(Class, Grid, File, false);
    return File;
  }
  TReadBackDir Dir{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

struct TCsvCase {
  const char* Name;
  TDBGridVxExportClass Class;
  const char* Delimiter;
  const char* Encoding;
};

const TCsvCase CsvCases[] = {
    {"Csv", &CreateDBGridVxExport<TDBGridVxExportAsCSV>, "SEMICOLON", "cp1252"},
    {"Tsv", &CreateDBGridVxExport<TDBGridVxExportAsText>, "TAB", "cp1252"},
    {"Utf16Tsv", &CreateDBGridVxExport<TDBGridVxExportAsUnicodeText>, "TAB", "utf-16-le"},
};

class CsvReadBackTest : public ReadBackFixture, public ::testing::WithParamInterface<TCsvCase> {};

TEST_P(CsvReadBackTest, PythonCsvReadsTheGridsTexts) {
  const String File = Save(GetParam().Class, "out.txt");
  EXPECT_EQ(readback::PythonCsvRows(Dir, File, GetParam().Delimiter, GetParam().Encoding), Expected(Defused));
}

INSTANTIATE_TEST_SUITE_P(Formats, CsvReadBackTest, ::testing::ValuesIn(CsvCases),
                         [](const auto& Info) { return String(Info.param.Name); });

TEST_F(ReadBackFixture, PythonCsvReadsTheTextFileExporter) {
  TDBGridVxTextExportOptions Options;
  Options.SetIsExportSelecting(true);
  const String File = Dir.File("out.tsv");
  SaveDBGridVxToTextFile(Grid, File, &Options);
  EXPECT_EQ(readback::PythonCsvRows(Dir, File, "TAB", "utf-8-sig"), Expected(Defused));
}

TEST_F(ReadBackFixture, Html5libReadsTheGridsTexts) {
  const String File = Save(&CreateDBGridVxExport<TDBGridVxExportAsHTML>, "out.html");
  // HTML readers take a CR LF in the text for one line feed.
  EXPECT_EQ(readback::Html5libRows(Dir, File), Expected(OneLineFeed));
}

// LibreOffice opens the HTML table and the CSV file as sheets; its own CSV
// of them holds the grid's texts.
struct TSofficeCase {
  const char* Name;
  TDBGridVxExportClass Class;
  const char* File;
  const char* InFilter;
  String (*Reader)(String);
};

const TSofficeCase SofficeCases[] = {
    {"Html", &CreateDBGridVxExport<TDBGridVxExportAsHTML>, "out.html", "HTML (StarCalc)", &ReadBackFixture::AsShown},
    // Separator ";", quote '"', Windows-1252, from line 1.
    {"Csv", &CreateDBGridVxExport<TDBGridVxExportAsCSV>, "out.csv", "Text - txt - csv (StarCalc):59,34,1,1",
     [](String S) { return ReadBackFixture::Defused(ReadBackFixture::OneLineFeed(S)); }},
};

class SofficeReadBackTest : public ReadBackFixture, public ::testing::WithParamInterface<TSofficeCase> {};

TEST_P(SofficeReadBackTest, LibreOfficeReadsTheGridsTexts) {
  const String File = Save(GetParam().Class, GetParam().File);
  EXPECT_EQ(readback::SofficeCsvRows(Dir, File, GetParam().InFilter), Expected(GetParam().Reader));
}

INSTANTIATE_TEST_SUITE_P(Formats, SofficeReadBackTest, ::testing::ValuesIn(SofficeCases),
                         [](const auto& Info) { return String(Info.param.Name); });

TEST_F(ReadBackFixture, LibreOfficeShowsTheRtfTexts) {
  const String File = Save(&CreateDBGridVxExport<TDBGridVxExportAsRTF>, "out.rtf");
  // Each cell's text on lines of its own, a line break in a cell as a line
  // feed; a byte-order mark in front and an empty line at the end.
  String Want = "\xEF\xBB\xBF";
  for (const auto& Row : Expected(OneLineFeed))
    for (const String& Text : Row) Want += Text + "\n";
  EXPECT_EQ(readback::SofficeText(Dir, File), Want + "\n");
}

}  // namespace
}  // namespace vx::test
