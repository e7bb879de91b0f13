// The XLSX export that writes the package's parts itself: the parts and
// their order, cells, shared styles, number formats, footers, merged titles,
// the package of an empty export and the failures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <unistd.h>

#include "impexp/DBGridVxImpExp.h"
#include "impexp/tests/XlsMemFileExportTestSupport.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Streams.h"
#include "xlsx/XlsMemFilesVx.h"
#include "xlsx/ZipFileProviderVx.h"
#include "xlsx/tests/XlsxTestHelpers.h"

namespace vx::test {
namespace {

// Exports the fixture's grid as XLSX and examines the XML parts of the package directly. A test
// arranges records, columns and grid options, then calls Export, which writes the file and hands
// it back opened as a package. Cells picks one worksheet row out of the parsed sheet and V reads a
// cell's value, while the style tests follow a cell's s attribute into xl/styles.xml. The tests on
// failures, progress and cancelling drive the exporter themselves, because they look at the stream
// or the folder afterwards.
class XlsxStringExportTest : public SpreadsheetExportFixture {
 protected:
  // Exports into a file of that name and opens the package.
  std::unique_ptr<TXlsxPackage> Export(const String& Name, TDBGridVxExportAsXlsxOptions Options = {}) {
    TDBGridVxExportAsXlsx E;
    E.SetDBGridVx(Grid);
    E.SetOptions(Options);
    const String File = Path(Name + ".xlsx");
    E.ExportToFile(File, true);
    // If a check folder is configured, a copy named after the test's export goes there too, so the
    // packages can be inspected outside the scratch folder, which TearDown removes.
    const String Check = XlsxCheckDir();
    if (!Check.empty()) XlsxWriteTextFile(Check + "/string_" + Name + ".xlsx", XlsxReadTextFile(File));
    return std::make_unique<TXlsxPackage>(File);
  }
  // The c elements of row R (1-based) of the worksheet.
  static std::vector<TXmlNode> Cells(TXmlDocument& Sheet, Integer R) {
    // Rows are matched by their r attribute, not by position. A number without a row gives an
    // empty vector, so callers may index only into rows the export is known to write.
    std::vector<TXmlNode> Out;
    TXmlNode Data = Sheet.DocumentElement().FindChild("sheetData");
    for (TXmlNode Row = Data.FirstChild(); Row; Row = Row.NextSibling())
      if (Row.Attribute("r") == IntToStr(R))
        for (TXmlNode C = Row.FirstChild(); C; C = C.NextSibling()) Out.push_back(C);
    return Out;
  }
  static String V(TXmlNode C) { return C.FindChild("v") ? C.FindChild("v").Text() : String("<none>"); }

};

TEST_F(XlsxStringExportTest, PackageHoldsItsPartsInOrderEachWithItsDeclaration) {
  ThreeRecords();
  auto P = Export("parts");
  const std::vector<String> Expected = {"xl/theme/theme1.xml",        "_rels/.rels",     "docProps/app.xml",
                                        "docProps/core.xml",          "xl/_rels/workbook.xml.rels",
                                        "xl/workbook.xml",            "[Content_Types].xml",
                                        "xl/worksheets/sheet1.xml",   "xl/styles.xml"};
  // Comparing the whole vector checks the order as well as the names, and also that no further
  // part is present.
  EXPECT_EQ(P->Members(), Expected);
  for (const String& M : Expected) {
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test;
    // a declaration further down would not count.
    EXPECT_EQ(P->Text(M).rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n", 0), 0u) << M;
    P->Xml(M);  // well-formed
  }
  auto Rels = P->Xml("xl/_rels/workbook.xml.rels");
  std::vector<String> Targets;
  for (TXmlNode R = Rels->DocumentElement().FirstChild(); R; R = R.NextSibling())
    Targets.push_back(R.Attribute("Id") + "=" + R.Attribute("Target"));
  // The relationships are compared in the order they are written, which runs from rId3 down to
  // rId1.
  EXPECT_EQ(Targets, (std::vector<String>{"rId3=styles.xml", "rId2=theme/theme1.xml", "rId1=worksheets/sheet1.xml"}));
  auto App = P->Xml("docProps/app.xml");
  EXPECT_EQ(ChildNames(App->DocumentElement()),
            (std::vector<String>{"Application", "DocSecurity", "ScaleCrop", "Company", "LinksUpToDate", "SharedDoc",
                                 "HyperlinksChanged", "AppVersion", "HeadingPairs", "TitlesOfParts"}));
}

// The creation time is UTC with colons, whatever the locale's separators;
// the shared format settings are not touched, numbers keep their point.
TEST_F(XlsxStringExportTest, CreationTimeAndNumbersIgnoreTheLocaleAndChangeNothingShared) {
  ThreeRecords();
  TFormatSettings& FS = FormatSettings();
  // A full copy, because FS refers to the shared settings that the next lines change and that
  // later tests rely on.
  const TFormatSettings Saved = FS;
  FS.TimeSeparator = U'.';
  FS.DecimalSeparator = U',';
  // A zone far from UTC: local time would be off by nine hours.
  const char* OldTz = std::getenv("TZ");
  // The text is copied because setenv may invalidate the pointer that getenv returned.
  const String SavedTz = OldTz ? OldTz : "";
  // POSIX zone strings count westward, so JST-9 means nine hours ahead of UTC. tzset makes the C
  // library take the change over.
  setenv("TZ", "JST-9", 1);
  tzset();
  auto P = Export("locale");
  const std::time_t Now = std::time(nullptr);
  // A variable that was not set is removed again, since an empty TZ is not the same as none.
  if (OldTz) setenv("TZ", SavedTz.c_str(), 1);
  else unsetenv("TZ");
  tzset();
  // These checks must come before the settings are restored; afterwards they would hold whatever
  // the export had done.
  EXPECT_EQ(FS.DecimalSeparator, U',');
  EXPECT_EQ(FS.TimeSeparator, U'.');
  FS = Saved;
  auto Core = P->Xml("docProps/core.xml");
  const String Created = Core->DocumentElement().FindChild("dcterms:created").Text();
  ASSERT_TRUE(std::regex_match(Created, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)"))) << Created;
  std::tm Parsed{};
  strptime(Created.c_str(), "%Y-%m-%dT%H:%M:%SZ", &Parsed);
  // timegm reads the fields as UTC. Local time would be 9 * 3600 = 32400 seconds off, far beyond
  // the 600 allowed for a slow run.
  EXPECT_LT(std::abs(std::difftime(timegm(&Parsed), Now)), 600.0) << Created;
  auto Sheet = P->Xml("xl/worksheets/sheet1.xml");
  // With the comma still in force during the export, a locale-dependent conversion would have
  // written "1,5".
  EXPECT_EQ(V(Cells(*Sheet, 2)[2]), "1.5");
  EXPECT_FALSE(Cells(*Sheet, 2)[2].HasAttribute("t"));  // a number
}

TEST_F(XlsxStringExportTest, CellsOfEqualLookShareOneStyleAndEveryStyleExists) {
  ThreeRecords();
  Col(1)->Title()->Font()->SetStyle(TFontStyles{fsBold});
  auto P = Export("styles");
  auto Sheet = P->Xml("xl/worksheets/sheet1.xml");
  auto Styles = P->Xml("xl/styles.xml");
  // An s attribute is a zero-based index into cellXfs, so each one must be below this count.
  const Integer XfCount = StrToInt(Styles->DocumentElement().FindChild("cellXfs").Attribute("count"));
  // NAME cells of rows 2 and 4 look alike.
  EXPECT_EQ(Cells(*Sheet, 2)[1].Attribute("s"), Cells(*Sheet, 4)[1].Attribute("s"));
  EXPECT_NE(Cells(*Sheet, 1)[1].Attribute("s"), Cells(*Sheet, 2)[1].Attribute("s"));  // a bold title differs
  // Row 1 holds the titles and rows 2 to 4 the three records.
  for (Integer R = 1; R <= 4; ++R)
    for (TXmlNode C : Cells(*Sheet, R)) {
      EXPECT_NE(C.Attribute("s"), "0");  // the default format goes without s
      if (C.HasAttribute("s")) {
        EXPECT_LT(StrToInt(C.Attribute("s")), XfCount);
      }
    }
  // The null AMOUNT is an empty cell without type.
  TXmlNode Empty = Cells(*Sheet, 3)[2];
  EXPECT_FALSE(Empty.HasAttribute("t"));
  EXPECT_EQ(V(Empty), "<none>");
}

TEST_F(XlsxStringExportTest, TextsAreEscapedAndNulBecomesABlank) {
  // The length 3 is given explicitly because a String made from the bare literal would end at the
  // NUL and hold just "a".
  struct {
    String Value;
    const char* Written;
  } Cases[] = {
      {String("a\0b", 3), "a b"},
      {"<x> & \"y\"", "&lt;x&gt; &amp; \"y\""},
      {"=1+2", "=1+2"},
  };
  for (const auto& C : Cases) {
    Records({{Variant(1), Variant(C.Value), Variant(1.0)}});
    auto P = Export("text");
    // The raw text is searched, not the parsed document, because a parser would turn the escapes
    // back into characters. Quotes need no escape inside element text, so they are expected
    // unchanged.
    const String Text = P->Text("xl/worksheets/sheet1.xml");
    EXPECT_NE(Text.find(String("t=\"str\" s=\"")), String::npos);
    EXPECT_NE(Text.find(String("<v>") + C.Written + "</v>"), String::npos) << C.Written;
  }
}

TEST_F(XlsxStringExportTest, DatesAreTheirDisplayTextAndBlobsEmptyStrings) {
  DS->Close();
  DS->FieldDefs()->Clear();
  DS->FieldDefs()->Add("D", ftDateTime);
  DS->FieldDefs()->Add("B", ftBlob);
  DS->EmptyDataSet();
  DS->AddRecordValues({VarFromDateTime(EncodeDate(2021, 1, 17) + EncodeTime(1, 3, 1, 0)), Variant("\x01")});
  DS->Open();
  Grid->Columns()->RebuildColumns();
  // The data set has a single record, so the column's current display text is the one that row 2
  // must show.
  const String Shown = Col(0)->DisplayText();
  auto P = Export("dates");
  auto Sheet = P->Xml("xl/worksheets/sheet1.xml");
  std::vector<TXmlNode> Row = Cells(*Sheet, 2);
  EXPECT_EQ(Row[0].Attribute("t"), "str");
  EXPECT_EQ(V(Row[0]), Shown);
  EXPECT_EQ(Row[1].Attribute("t"), "str");
  // The v element is there but empty; a null number, by contrast, has no v and no type.
  EXPECT_EQ(V(Row[1]), "");
}

// One numFmt per distinct display format, ids from 164; a format with a
// unit after the number types the cell as text of the plain number.
TEST_F(XlsxStringExportTest, DisplayFormatsBecomeOneNumberFormatEach) {
  ThreeRecords();
  Col(0)->SetDisplayFormat("#,##0.00");
  // Both columns get the same format on purpose: two uses must still yield a count of 1.
  Col(2)->SetDisplayFormat("#,##0.00");
  auto P = Export("numfmt");
  auto Styles = P->Xml("xl/styles.xml");
  TXmlNode NumFmts = Styles->DocumentElement().FirstChild();
  // The schema of the styles part wants numFmts ahead of fonts, fills and cellXfs, hence the check
  // on the first child.
  ASSERT_EQ(NumFmts.Name(), "numFmts");
  EXPECT_EQ(NumFmts.Attribute("count"), "1");
  EXPECT_EQ(NumFmts.FirstChild().Attribute("numFmtId"), "164");
  EXPECT_EQ(NumFmts.FirstChild().Attribute("formatCode"), VCLDisplayFormatToXlsNumFormat("#,##0.00"));
  auto Sheet = P->Xml("xl/worksheets/sheet1.xml");
  const Integer S = StrToInt(Cells(*Sheet, 2)[2].Attribute("s"));
  // The path from cell to format: s selects the xf by position, and its numFmtId names the entry
  // with id 164.
  TXmlNode Xf = Styles->DocumentElement().FindChild("cellXfs").Child(S);
  EXPECT_EQ(Xf.Attribute("numFmtId"), "164");

  Col(2)->SetDisplayFormat("0.0 kg");
  P = Export("unit");
  Sheet = P->Xml("xl/worksheets/sheet1.xml");
  EXPECT_EQ(Cells(*Sheet, 2)[2].Attribute("t"), "str");
  // The unit is not part of the value: "1.5" is written, not "1.5 kg".
  EXPECT_EQ(V(Cells(*Sheet, 2)[2]), "1.5");
  // Without a number format no numFmts element at all.
  Col(0)->SetDisplayFormat("");
  // Both columns must be cleared, as ID has kept its format since the first export.
  Col(2)->SetDisplayFormat("");
  P = Export("plain");
  EXPECT_FALSE(P->Xml("xl/styles.xml")->DocumentElement().FindChild("numFmts"));
}

TEST_F(XlsxStringExportTest, SumAndCountFootersAreNumbersOtherFootersText) {
  ThreeRecords();
  Grid->SetFooterRowCount(1);
  Col(0)->UsedFooter(0)->SetValueType(fvtCount);
  Col(1)->UsedFooter(0)->SetValueType(fvtStaticText);
  Col(1)->UsedFooter(0)->SetValue("123");
  Col(2)->UsedFooter(0)->SetValueType(fvtSum);
  Col(2)->UsedFooter(0)->SetDisplayFormat("0.00");
  auto P = Export("footers");
  auto Sheet = P->Xml("xl/worksheets/sheet1.xml");
  // One title row and three records put the footer in row 5.
  std::vector<TXmlNode> Row = Cells(*Sheet, 5);
  ASSERT_EQ(Row.size(), 3u);
  EXPECT_FALSE(Row[0].HasAttribute("t"));
  EXPECT_EQ(V(Row[0]), "3");
  EXPECT_EQ(Row[1].Attribute("t"), "str");  // a static text that looks like a number
  EXPECT_EQ(V(Row[1]), "123");
  EXPECT_FALSE(Row[2].HasAttribute("t"));
  EXPECT_EQ(V(Row[2]), "5.5");  // the exported value, not the formatted "5.50"

  // An empty footer text is a string, never an empty number.
  Col(0)->UsedFooter(0)->SetValueType(fvtNon);
  P = Export("footers2");
  Sheet = P->Xml("xl/worksheets/sheet1.xml");
  EXPECT_EQ(Cells(*Sheet, 5)[0].Attribute("t"), "str");
}

TEST_F(XlsxStringExportTest, ColouredCellsGetSolidFillsBlackIncluded) {
  ThreeRecords();
  Grid->SetOnGetCellParams([](TObject*, TColumnVx* Column, TFont*, TColor& Background, TGridDrawState) {
    // TColor keeps red in its lowest byte, so 0x0000FF is red and must be written as FFFF0000, in
    // the order alpha, red, green, blue.
    Background = Column->FieldName() == "NAME" ? clBlack : TColor(0x0000FF);
  });
  auto P = Export("fills", TDBGridVxExportAsXlsxOptions{xlsxColoredVx});
  auto Styles = P->Xml("xl/styles.xml");
  auto Sheet = P->Xml("xl/worksheets/sheet1.xml");
  // Goes from the cell's s to the xf at that position in cellXfs, then from its fillId to the fill
  // at that position, and returns the pattern element inside.
  auto FillOf = [&](TXmlNode C) {
    TXmlNode Xf = Styles->DocumentElement().FindChild("cellXfs").Child(StrToInt(C.Attribute("s")));
    return Styles->DocumentElement().FindChild("fills").Child(StrToInt(Xf.Attribute("fillId"))).FirstChild();
  };
  TXmlNode Black = FillOf(Cells(*Sheet, 2)[1]);
  EXPECT_EQ(Black.Attribute("patternType"), "solid");
  EXPECT_EQ(Black.FindChild("fgColor").Attribute("rgb"), "FF000000");
  EXPECT_EQ(FillOf(Cells(*Sheet, 2)[0]).FindChild("fgColor").Attribute("rgb"), "FFFF0000");
}

// Cells covered by a merged title carry the style of the merge's first cell.
TEST_F(XlsxStringExportTest, MergedTitleCellsAndTheirCoveredCells) {
  ThreeRecords();
  // The bar splits a caption into levels. The shared "A" spans two columns in row 1, with "B" and
  // "C" below it, and "D" has one level and so spans both title rows.
  Col(0)->Title()->SetCaption("A|B");
  Col(1)->Title()->SetCaption("A|C");
  Col(2)->Title()->SetCaption("D");
  Grid->TitleParams()->SetMultiTitle(true);
  auto P = Export("merged");
  auto Sheet = P->Xml("xl/worksheets/sheet1.xml");
  TXmlNode Merges = Sheet->DocumentElement().FindChild("mergeCells");
  ASSERT_TRUE(Merges);
  EXPECT_EQ(Merges.Attribute("count"), "2");
  std::vector<String> Refs;
  for (TXmlNode M = Merges.FirstChild(); M; M = M.NextSibling()) Refs.push_back(M.Attribute("ref"));
  EXPECT_EQ(Refs, (std::vector<String>{"A1:B1", "C1:C2"}));
  // The indexes equal the columns only because covered cells are written too; without them
  // Bottom[2] would not be C2.
  std::vector<TXmlNode> Top = Cells(*Sheet, 1), Bottom = Cells(*Sheet, 2);
  EXPECT_EQ(V(Top[0]), "A");
  EXPECT_EQ(Top[1].Attribute("s"), Top[0].Attribute("s"));
  // A covered cell carries a style but no value, so the caption is stored once per merge.
  EXPECT_EQ(V(Top[1]), "<none>");
  EXPECT_EQ(Bottom[2].Attribute("s"), Top[2].Attribute("s"));
  EXPECT_EQ(V(Bottom[0]), "B");
}

TEST_F(XlsxStringExportTest, EmptyExportStillWritesSheetAndStyles) {
  Records({});
  auto P = Export("empty");
  auto Sheet = P->Xml("xl/worksheets/sheet1.xml");
  TXmlNode Data = Sheet->DocumentElement().FindChild("sheetData");
  ASSERT_TRUE(Data);
  EXPECT_EQ(Data.ChildCount(), 1);  // the title row only
  P->Xml("xl/styles.xml");
  // Without titles there is no row left, yet the sheetData element itself must still be present.
  Grid->SetOptions(Grid->Options() - dgTitles);
  P = Export("empty2");
  EXPECT_EQ(P->Xml("xl/worksheets/sheet1.xml")->DocumentElement().FindChild("sheetData").ChildCount(), 0);
}

// Takes the registered zip provider away for the lifetime of the object. Registering returns the
// class that was registered before, and the destructor puts it back on every way out of the test,
// so later tests can export again.
class TRestoreZipProvider {
 public:
  TRestoreZipProvider() : FSaved(RegisterZipFileProviderClass(nullptr)) {}
  ~TRestoreZipProvider() { RegisterZipFileProviderClass(FSaved); }

 private:
  TCustomFileZipingProviderVxClass FSaved;
};

TEST_F(XlsxStringExportTest, WithoutZipProviderNothingIsWritten) {
  ThreeRecords();
  TRestoreZipProvider NoProvider;
  TDBGridVxExportAsXlsx E;
  E.SetDBGridVx(Grid);
  TMemoryStream S;
  // A try block instead of EXPECT_THROW, because the message is compared as well.
  try {
    E.ExportToStream(&S, true);
    FAIL() << "no error";
  } catch (const Exception& X) {
    EXPECT_EQ(X.Message(), "ZipFileProviderClass is not assigned");
  }
  EXPECT_EQ(S.Size(), 0);
  // Path also creates the scratch folder, which is_empty needs to exist when the failed export has
  // left nothing in it.
  const String File = Path("none.xlsx");
  EXPECT_THROW(E.ExportToFile(File, true), Exception);
  EXPECT_TRUE(std::filesystem::is_empty(Dir));
  // A failed export must leave the data set's controls enabled, or the grid would stay frozen.
  EXPECT_FALSE(DS->ControlsDisabled());
}

TEST_F(XlsxStringExportTest, FailedExportWritesNothingAndKeepsTheOldFile) {
  ThreeRecords();
  // The handler throws while the grid is asked for a cell's look, so the failure comes from the
  // grid's side with the zip provider still in place.
  Grid->SetOnGetCellParams([](TObject*, TColumnVx*, TFont*, TColor&, TGridDrawState) { throw Exception("broken"); });
  TDBGridVxExportAsXlsx E;
  E.SetDBGridVx(Grid);
  TMemoryStream S;
  EXPECT_THROW(E.ExportToStream(&S, true), Exception);
  EXPECT_EQ(S.Size(), 0);
  const String File = Path("old.xlsx");
  { std::ofstream(File) << "old"; }
  EXPECT_THROW(E.ExportToFile(File, true), Exception);
  std::ifstream In(File);
  String Text;
  std::getline(In, Text);
  // The failed export must not have truncated or replaced the existing file.
  EXPECT_EQ(Text, "old");
  // Exactly one entry, old.xlsx itself: no partial or temporary file may remain beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir), std::filesystem::directory_iterator()), 1);
}

TEST_F(XlsxStringExportTest, ProgressIsReportedAndCancelWritesNothing) {
  ThreeRecords();
  struct {
    bool Cancel;
    bool Written;
  } Cases[] = {{false, true}, {true, false}};
  for (const auto& C : Cases) {
    TMemoryStream S;
    Integer Last = 0;
    // Cancel is passed by reference, so setting it in the callback is what requests the stop. Last
    // keeps the latest count reported.
    auto Progress = [&](TObject*, Integer Done, Integer, bool& Cancel) {
      Last = Done;
      Cancel = C.Cancel;
    };
    if (C.Cancel) {
      // Cancelling surfaces as EAbort and not as a normal return, so a caller has to expect the
      // exception.
      EXPECT_THROW(WriteDBGridVxToExportStream(&CreateDBGridVxExport<TDBGridVxExportAsXlsx>, Grid, &S, true, Progress),
                   EAbort);
    } else {
      WriteDBGridVxToExportStream(&CreateDBGridVxExport<TDBGridVxExportAsXlsx>, Grid, &S, true, Progress);
      // The last report equals the number of records, 3; title rows are not counted.
      EXPECT_EQ(Last, 3);
    }
    // One check serves both cases: the finished export has bytes in the stream, the cancelled one
    // has none.
    EXPECT_EQ(S.Size() > 0, C.Written);
  }
}

}  // namespace
}  // namespace vx::test
