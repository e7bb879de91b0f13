/*
 * Saves small workbooks through the xlsx writer and compares the resulting package, part by part,
 * with what is expected. Most tests fill a TXlsMemFileVx, pass it to SaveXlsx and read the parts
 * back through TXlsxPackage, as parsed XML or, where the exact bytes matter, as raw text. Other
 * tests put a class of their own into the save: a registered zip provider that fails or keeps a
 * log, or a writer subclass that counts its steps. The registered provider class and
 * FormatSettings are shared by the whole process, so a test that changes one puts the old value
 * back. The last test writes a workbook together with the expectations that outside tools are held
 * to.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

#include "foundation/VexorVCL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "xlsx/XlsFileWritersVx.h"
#include "xlsx/ZipFileProviderVx.h"
#include "xlsx/tests/XlsxTestHelpers.h"

namespace vx {
namespace {

using ::testing::ElementsAre;

bool FileExists(const String& Name) {
  // Opening for reading is the test, so a file that cannot be read counts as missing, and so does
  // a link whose target is gone.
  std::FILE* f = std::fopen(Name.c_str(), "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

// The worksheet part of a one-sheet workbook, saved under Name.
class XlsxSheetTest : public ::testing::Test {
 protected:
  TXlsWorksheetVx* WS() { return Sheet(File); }
  // Saves File under Name and fills SheetText, Doc and Styles, which Find, CellNode and the style
  // checks read; it has to run before them. A second call replaces both documents, so nodes are
  // fetched anew after each save, as FrozenPanes does in its loop.
  TXmlNode SaveAndLoad(const String& Name) {
    TXlsxPackage p(SaveXlsx(File, Name));
    SheetText = p.Text("xl/worksheets/sheet1.xml");
    Doc = p.Xml("xl/worksheets/sheet1.xml");
    Styles = p.Xml("xl/styles.xml");
    return Doc->DocumentElement();
  }
  // Descends one child name per step, starting below the root element, so the path does not
  // contain the root's own name: {"sheetViews", "sheetView"} is worksheet/sheetViews/sheetView. A
  // missing last element gives a null node, which FrozenPanes uses to see that no pane was
  // written.
  TXmlNode Find(const std::vector<String>& Path) {
    TXmlNode n = Doc->DocumentElement();
    for (const auto& p : Path) n = n.FindChild(p);
    return n;
  }
  // The c element at A1 reference Ref.
  TXmlNode CellNode(const String& Ref) {
    // Both loops end on the null node, which tests false. Ref has to match the r attribute
    // exactly, as in "C5".
    for (TXmlNode row = Find({"sheetData"}).FirstChild(); row; row = row.NextSibling())
      for (TXmlNode c = row.FirstChild(); c; c = c.NextSibling())
        if (c.Attribute("r") == Ref) return c;
    // A cell that was not written gives a null node, so callers check for it before they rely on
    // the attributes.
    return TXmlNode();
  }

  TXlsMemFileVx File;
  // The part's raw text, for what parsing hides: how characters were escaped, and whether an empty
  // element has a start and an end tag.
  String SheetText;
  std::unique_ptr<TXmlDocument> Doc, Styles;
};

// ---------------------------------------------------------------------------
// Package parts

TEST(XlsxPackage, ThreeWorksheetsGiveTheMembersAndRelationshipsInOrder) {
  TXlsMemFileVx f;
  // The name holds &, < and > because it ends up both in an attribute (workbook.xml) and in
  // element text (app.xml), which are escaped differently.
  Sheet(f)->SetName("Data & <more>");
  f.Workbook()->AddWorksheet("Second");
  f.Workbook()->AddWorksheet("Third");
  // Taken before the save, so that the creation time in core.xml can be bracketed between this
  // moment and the end of the test. Both are whole seconds, so equality is allowed.
  const std::time_t before = std::time(nullptr);
  TXlsxPackage p(SaveXlsx(f, "three_sheets"));
  // The order of the members is part of the expectation, not just their presence.
  EXPECT_THAT(p.Members(),
              ElementsAre("xl/theme/theme1.xml", "_rels/.rels", "docProps/app.xml", "docProps/core.xml",
                          "xl/_rels/workbook.xml.rels", "xl/workbook.xml", "[Content_Types].xml",
                          "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "xl/worksheets/sheet3.xml",
                          "xl/styles.xml"));
  for (const String& m : p.Members()) {
    SCOPED_TRACE(m);
    // rfind with position 0 can match at the very start and nowhere else, so this asks whether the
    // text begins with the XML declaration.
    EXPECT_EQ(p.Text(m).rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>", 0), 0u);
    p.Xml(m);  // well-formed
  }

  auto rels = p.Xml("xl/_rels/workbook.xml.rels");
  std::vector<String> got;
  for (TXmlNode r = rels->DocumentElement().FirstChild(); r; r = r.NextSibling())
    got.push_back(r.Attribute("Id") + " " + r.Attribute("Target"));
  // The worksheets are listed from last to first, then come the styles and the theme with the next
  // free numbers: three sheets take rId1 to rId3, so styles is rId4 and theme rId5.
  EXPECT_THAT(got, ElementsAre("rId3 worksheets/sheet3.xml", "rId2 worksheets/sheet2.xml",
                               "rId1 worksheets/sheet1.xml", "rId4 styles.xml", "rId5 theme/theme1.xml"));
  EXPECT_EQ(rels->DocumentElement().Child(3).Attribute("Type"),
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles");

  auto pkg = p.Xml("_rels/.rels");
  EXPECT_EQ(pkg->DocumentElement().Child(0).Attribute("Target"), "docProps/app.xml");
  EXPECT_EQ(pkg->DocumentElement().Child(2).Attribute("Target"), "xl/workbook.xml");

  auto wb = p.Xml("xl/workbook.xml");
  EXPECT_THAT(ChildNames(wb->DocumentElement()),
              ElementsAre("fileVersion", "workbookPr", "bookViews", "sheets", "calcPr"));
  TXmlNode sheets = wb->DocumentElement().FindChild("sheets");
  ASSERT_EQ(sheets.ChildCount(), 3);
  // The r:id is what ties a sheet to its file: rId1 leads to worksheets/sheet1.xml in the
  // relationships above, whatever the order of the entries there. Parsing gives the name back
  // unescaped.
  EXPECT_THAT(Attributes(sheets.Child(0)), ElementsAre("name=Data & <more>", "sheetId=1", "r:id=rId1"));
  EXPECT_THAT(Attributes(sheets.Child(2)), ElementsAre("name=Third", "sheetId=3", "r:id=rId3"));
  // In an attribute value > stays as it is, while & and < have to be escaped. The same name in
  // element text, checked in app.xml below, has &gt; as well.
  EXPECT_NE(p.Text("xl/workbook.xml").find("name=\"Data &amp; &lt;more>\""), String::npos);

  auto app = p.Xml("docProps/app.xml");
  EXPECT_THAT(ChildNames(app->DocumentElement()),
              ElementsAre("Application", "DocSecurity", "ScaleCrop", "Company", "LinksUpToDate", "SharedDoc",
                          "HyperlinksChanged", "AppVersion", "HeadingPairs", "TitlesOfParts"));
  // The number of worksheets is kept twice in this part, here as the second entry of the heading
  // pair and below as the size of TitlesOfParts; the two have to agree.
  EXPECT_EQ(app->DocumentElement().FindChild("HeadingPairs").Child(0).Child(1).Child(0).Text(), "3");
  TXmlNode titles = app->DocumentElement().FindChild("TitlesOfParts").Child(0);
  EXPECT_THAT(Attributes(titles), ElementsAre("size=3", "baseType=lpstr"));
  EXPECT_EQ(titles.Child(0).Text(), "Data & <more>");
  EXPECT_NE(p.Text("docProps/app.xml").find("<vt:lpstr>Data &amp; &lt;more&gt;</vt:lpstr>"), String::npos);

  auto core = p.Xml("docProps/core.xml");
  TXmlNode root = core->DocumentElement();
  EXPECT_EQ(root.FindChild("dc:creator").Text(), "Vexor");
  EXPECT_EQ(root.FindChild("cp:lastModifiedBy").Text(), "Vexor");
  String created = root.FindChild("dcterms:created").Text();
  // "YYYY-MM-DDThh:mm:ssZ" has 10 + 1 + 8 + 1 = 20 characters. This is an ASSERT because back()
  // and the parsing below need a complete text.
  ASSERT_EQ(created.size(), 20u);
  EXPECT_EQ(created.back(), 'Z');
  std::tm utc{};
  strptime(created.c_str(), "%Y-%m-%dT%H:%M:%SZ", &utc);
  // timegm reads the fields as UTC, which the trailing Z stands for. mktime would read them as
  // local time and move the stamp by the zone's offset.
  const std::time_t stamp = timegm(&utc);
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, std::time(nullptr));

  auto types = p.Xml("[Content_Types].xml");
  std::vector<String> parts;
  // Default entries are keyed by a file extension and Override entries by a part name, so the
  // attribute to collect depends on the element's name.
  for (TXmlNode o = types->DocumentElement().FirstChild(); o; o = o.NextSibling())
    parts.push_back(o.Name() + " " + (o.Name() == "Default" ? o.Attribute("Extension") : o.Attribute("PartName")));
  EXPECT_THAT(parts, ElementsAre("Default rels", "Default xml", "Override /xl/workbook.xml",
                                 "Override /xl/worksheets/sheet1.xml", "Override /xl/worksheets/sheet2.xml",
                                 "Override /xl/worksheets/sheet3.xml", "Override /xl/theme/theme1.xml",
                                 "Override /xl/styles.xml", "Override /docProps/core.xml",
                                 "Override /docProps/app.xml"));

  auto theme = p.Xml("xl/theme/theme1.xml");
  TXmlNode elements = theme->DocumentElement().FindChild("a:themeElements");
  EXPECT_EQ(elements.FindChild("a:clrScheme").ChildCount(), 12);
  EXPECT_EQ(elements.FindChild("a:fontScheme").FindChild("a:minorFont").ChildCount(), 29);
  EXPECT_EQ(elements.FindChild("a:clrScheme").FindChild("a:accent1").Child(0).Attribute("val"), "4F81BD");
}

TEST(XlsxPackage, OneEmptyWorksheet) {
  TXlsMemFileVx f;
  TXlsxPackage p(SaveXlsx(f, "one_empty_sheet"));
  // Two fewer than the eleven members of the three-sheet package, since there is one worksheet
  // part instead of three.
  EXPECT_EQ(p.Members().size(), 9u);
  auto rels = p.Xml("xl/_rels/workbook.xml.rels");
  EXPECT_EQ(rels->DocumentElement().Child(0).Attribute("Id"), "rId1");
  // With one worksheet the theme's relationship is the third: the sheet, the styles, then the
  // theme at index 2.
  EXPECT_EQ(rels->DocumentElement().Child(2).Attribute("Target"), "theme/theme1.xml");
}

TEST(XlsxPackage, WithoutAProviderNothingIsWritten) {
  TXlsMemFileVx f;
  String path = XlsxTempPath("no_provider");
  // A file left from an earlier run would make the last check fail although this save wrote
  // nothing.
  std::remove(path.c_str());
  // Registering returns the class that was in force. It is put back after the catch block, because
  // the tests that follow save through it.
  TCustomFileZipingProviderVxClass old = RegisterZipFileProviderClass(nullptr);
  // Caught by hand rather than with EXPECT_THROW because the message is compared as well.
  try {
    f.SaveToFile(path);
    ADD_FAILURE() << "saved";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "ZipFileProviderClass is not assigned");
  }
  RegisterZipFileProviderClass(old);
  EXPECT_FALSE(FileExists(path));
}

// A provider whose worksheet members fail half-way.
class TFailingProvider : public TSystemZipFileProviderVx {
  VX_CLASS(TFailingProvider, TSystemZipFileProviderVx)
 public:
  // Throws without running the writer procedure, so nothing of the member is produced. The rest of
  // the provider is inherited and works as usual, which lets the save get under way before it
  // fails.
  void AddFileFromWriter(const String&, const TZipFileWriterProcVx&) override {
    throw EWriteError("Stream write error");
  }
};
VX_IMPLEMENT_CLASS(TFailingProvider)

TEST(XlsxPackage, AFailedSaveKeepsTheOldFile) {
  String path = XlsxTempPath("failed_save");
  // The old content makes a difference visible between a target that was left alone and one that
  // was truncated or half written.
  XlsxWriteTextFile(path, "old content");
  TXlsMemFileVx f;
  TCustomFileZipingProviderVxClass old = RegisterZipFileProviderClass(TFailingProvider::StaticClass());
  EXPECT_THROW(f.SaveToFile(path), EWriteError);
  RegisterZipFileProviderClass(old);
  EXPECT_EQ(XlsxReadTextFile(path), "old content");
  // The temporary name is built from the target's path and the process id: for process 123 it is
  // the path followed by ".~123~". A failed save must not leave such a file behind.
  EXPECT_FALSE(FileExists(path + ".~" + std::to_string(::getpid()) + "~"));
  std::remove(path.c_str());
}

TEST(XlsxPackage, ReplacingAFileKeepsItsModeAndItsLink) {
  String target = XlsxTempPath("link_target");
  String link = XlsxTempPath("link");
  XlsxWriteTextFile(target, "old");
  ::chmod(target.c_str(), 0640);
  // symlink fails when the name already exists, so a link from an interrupted run has to go first.
  std::remove(link.c_str());
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  TXlsMemFileVx f;
  f.SaveToFile(link);
  struct stat st {};
  // lstat describes the link itself, whereas stat further down follows it to the target. Had the
  // save replaced the link with a new file, lstat would report a regular file here.
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The mask drops the file type bits from st_mode and keeps the permission, set-id and sticky
  // bits, so the value can be compared with the 0640 given to chmod.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // The package is read through the target's own name, which shows that saving to the link
  // replaced the content the link points to.
  TXlsxPackage p(target);
  EXPECT_EQ(p.Members().size(), 9u);
  std::remove(link.c_str());
  std::remove(target.c_str());
}

// Links planted under the names a save beside the target could use never
// receive the package, and the target stays a file of its own.
TEST(XlsxPackage, ALinkPlantedBesideTheTargetIsNeverWritten) {
  const String target = XlsxTempPath("planted");
  const String victim = XlsxTempPath("planted_victim");
  XlsxWriteTextFile(victim, "victim's bytes");
  // Adding 1 to rfind keeps the slash in dir: "/tmp/a.xlsx" splits into "/tmp/" and "a.xlsx".
  // Without any slash, npos + 1 wraps to 0, which gives an empty dir and the whole name as base.
  const String dir = target.substr(0, target.rfind('/') + 1);
  const String base = target.substr(target.rfind('/') + 1);
  const String pid = std::to_string(::getpid());
  // The names contain the id of the running process, so they have to be worked out here. Together
  // with the hundred numbered ones below, 101 links are planted, each pointing to the same victim
  // file.
  std::vector<String> planted = {target + ".~" + pid + "~"};
  for (int n = 0; n < 100; ++n) planted.push_back(dir + "." + base + "." + pid + "." + std::to_string(n) + ".tmp");
  for (const String& p : planted) {
    std::remove(p.c_str());
    ASSERT_EQ(::symlink(victim.c_str(), p.c_str()), 0) << p;
  }
  // The target must not exist yet, so that the regular file found after the save is one the save
  // itself made.
  std::remove(target.c_str());
  TXlsMemFileVx f;
  f.SaveToFile(target);
  // Writing through any one of the links would have changed this file, so a single comparison
  // covers them all.
  EXPECT_EQ(XlsxReadTextFile(victim), "victim's bytes");
  struct stat st {};
  ASSERT_EQ(::lstat(target.c_str(), &st), 0);
  // lstat is needed here: if a planted link had been renamed onto the target, stat would follow it
  // and still report a regular file.
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(TXlsxPackage(target).Members().size(), 9u);
  // std::remove deletes a link and not the file it points to, so the victim is removed separately.
  for (const String& p : planted) std::remove(p.c_str());
  std::remove(target.c_str());
  std::remove(victim.c_str());
}

// A provider of the plain contract (no writer of its own for large members):
// it records the writer's calls and keeps what each member received.
class TRecordingProvider : public TCustomFileZipingProviderVx {
  VX_CLASS(TRecordingProvider, TCustomFileZipingProviderVx)
 public:
  // A static inside a function, shared by all instances: the provider object is created and
  // destroyed during the save, and its log has to outlive it. Entries pile up between saves, so a
  // test clears the log first.
  static std::vector<String>& Log() {
    static std::vector<String> log;
    return log;
  }
  // Logged from the destructor, so the test also sees that the provider is destroyed, and that
  // this happens after finalize.
  ~TRecordingProvider() override { Log().push_back("free"); }
  // The returned stream stays owned by FFile and is valid until FinalizeZipFile resets it. Nothing
  // is written to it here; it creates the file whose presence the test checks.
  TStream* InitZipFileWriting(const String& FileName) override {
    Log().push_back("init");
    FFile = std::make_unique<TFileStream>(FileName, fmCreate);
    return FFile.get();
  }
  // The reading side answers as an empty archive would: no files, index -1, no stream.
  Integer GetFileCount() override { return 0; }
  String GetFileName(Integer) override { return String(); }
  // Logs the bare name when the data is non-empty and positioned at its start. Otherwise a suffix
  // is added, so a writer that forgets to rewind a stream fails the comparison of the log.
  void AddFile(TStream* Data, const String& FilePathAndName) override {
    Log().push_back(FilePathAndName + (Data->Position() == 0 && Data->Size() > 0 ? "" : " (not at its start)"));
  }
  void FinalizeZipFile() override {
    Log().push_back("finalize");
    FFile.reset();
  }
  // Goes through the other overload, so either way of finishing leaves the same "finalize" entry.
  void FinalizeZipFile(TStream*) override { FinalizeZipFile(); }
  Integer IndexOf(const String&) override { return -1; }
  void ReadFile(const String&) override {}
  void Read(const String&, TStream*& Stream) override { Stream = nullptr; }

 private:
  std::unique_ptr<TFileStream> FFile;
};
VX_IMPLEMENT_CLASS(TRecordingProvider)

TEST(XlsxPackage, TheWriterDrivesTheProviderInOrder) {
  TXlsMemFileVx f;
  f.Workbook()->AddWorksheet("Two");
  TRecordingProvider::Log().clear();
  TCustomFileZipingProviderVxClass old = RegisterZipFileProviderClass(TRecordingProvider::StaticClass());
  String path = XlsxTempPath("recorded");
  f.SaveToFile(path);
  RegisterZipFileProviderClass(old);
  // The worksheets are in the log too, although this class defines no AddFileFromWriter: they
  // reached AddFile as complete streams, like the smaller parts.
  EXPECT_THAT(TRecordingProvider::Log(),
              ElementsAre("init", "xl/theme/theme1.xml", "_rels/.rels", "docProps/app.xml", "docProps/core.xml",
                          "xl/_rels/workbook.xml.rels", "xl/workbook.xml", "[Content_Types].xml",
                          "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "xl/styles.xml", "finalize",
                          "free"));
  EXPECT_TRUE(FileExists(path));
  std::remove(path.c_str());
}

// ---------------------------------------------------------------------------
// Worksheet parts

TEST_F(XlsxSheetTest, EmptyWorksheet) {
  TXmlNode root = SaveAndLoad("empty_sheet");
  // sheetData is written even when there are no cells, while cols, mergeCells and the other
  // optional elements are absent.
  EXPECT_THAT(ChildNames(root), ElementsAre("dimension", "sheetViews", "sheetFormatPr", "sheetData", "pageMargins"));
  // mc:Ignorable names the x14ac prefix, which therefore has to be declared on the same element.
  // It lets a reader that does not know that namespace skip attributes such as x14ac:dyDescent.
  EXPECT_THAT(Attributes(root),
              ElementsAre("xmlns=http://schemas.openxmlformats.org/spreadsheetml/2006/main",
                          "xmlns:r=http://schemas.openxmlformats.org/officeDocument/2006/relationships",
                          "xmlns:mc=http://schemas.openxmlformats.org/markup-compatibility/2006", "mc:Ignorable=x14ac",
                          "xmlns:x14ac=http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac"));
  // A worksheet without cells still gives a dimension, the single cell A1.
  EXPECT_EQ(Find({"dimension"}).Attribute("ref"), "A1");
  EXPECT_THAT(Attributes(Find({"sheetViews", "sheetView"})),
              ElementsAre("tabSelected=1", "workbookViewId=0", "zoomScale=100"));
  EXPECT_THAT(Attributes(Find({"sheetFormatPr"})), ElementsAre("defaultRowHeight=15", "x14ac:dyDescent=0.25"));
  // Checked in the raw text because a parsed document does not tell this from a self-closed
  // element.
  EXPECT_NE(SheetText.find("<sheetData></sheetData>"), String::npos);
  EXPECT_THAT(Attributes(Find({"pageMargins"})),
              ElementsAre("left=0.7", "right=0.7", "top=0.75", "bottom=0.75", "header=0.3", "footer=0.3"));
}

TEST_F(XlsxSheetTest, OnlyCellC5WritesRowFiveAlone) {
  // The column comes first and both indexes start at 0, so (2, 4) is C5.
  WS()->GetCell(2, 4)->SetValue(Variant(7));
  WS()->Rows()->GetRow(2);  // a row object without anything of its own
  SaveAndLoad("only_c5");
  TXmlNode data = Find({"sheetData"});
  ASSERT_EQ(data.ChildCount(), 1);
  // spans runs from column 1 to the row's last cell, so C5 on its own gives 1:3 although A5 and B5
  // are not written.
  EXPECT_THAT(Attributes(data.Child(0)), ElementsAre("r=5", "spans=1:3", "x14ac:dyDescent=0.25"));
  ASSERT_EQ(data.Child(0).ChildCount(), 1);
  EXPECT_THAT(Attributes(data.Child(0).Child(0)), ElementsAre("r=C5"));
  EXPECT_EQ(data.Child(0).Child(0).FindChild("v").Text(), "7");
  EXPECT_NE(SheetText.find("<sheetData><row r=\"5\" spans=\"1:3\" x14ac:dyDescent=\"0.25\"><c r=\"C5\">"),
            String::npos);
}

struct TValueCase {
  const char* What;
  Variant Value;
  const char* Type;  // the t attribute, "" for none
  String Text;       // the v element's text as parsed
};

// Each case takes one cell of column A, in the order of the list: the first goes to A1, the
// eleventh to A11. The checks further down name some of these cells directly, so a case inserted
// higher up moves them.
TEST_F(XlsxSheetTest, ValuesAndTheirTypes) {
  // Numbers keep 15 significant digits, so the large integer comes back rounded. Dates are day
  // counts with the time as a fraction: 18:00 adds 0.75. Counted from 30 December 1899 as day 0, 1
  // January 1900 is day 2 and is written as 1, 28 February is 60 and becomes 59, and 1 March stays
  // 61. Text that already looks like an escape gets its underscore escaped, so _x0041_ is not read
  // back as "A"; _x12_ lacks four digits and stays.
  const TValueCase cases[] = {
      {"text", Variant("a<b & c"), "str", "a<b & c"},
      {"float", Variant(1.5), "", "1.5"},
      {"integer", Variant(42), "", "42"},
      {"negative", Variant(-0.000125), "", "-0.000125"},
      {"large int64", Variant(1234567890123456789LL), "", "1.23456789012346E18"},
      {"currency", Variant(Currency::FromDouble(12.34)), "", "12.34"},
      {"empty", Variant(), "", ""},
      {"null", Null(), "", ""},
      // Booleans are Booleans to other programs, not the texts "True" and "False".
      {"true", Variant(true), "b", "1"},
      {"false", Variant(false), "b", "0"},
      {"date", VarFromDateTime(EncodeDate(2020, 1, 1)), "", "43831"},
      {"date-time", VarFromDateTime(EncodeDateTime(2020, 1, 1, 18, 0, 0, 0)), "", "43831.75"},
      // Spreadsheet programs count a 29 February 1900: before March one less.
      {"1900-01-01", VarFromDateTime(EncodeDate(1900, 1, 1)), "", "1"},
      {"1900-02-28", VarFromDateTime(EncodeDate(1900, 2, 28)), "", "59"},
      {"1900-03-01", VarFromDateTime(EncodeDate(1900, 3, 1)), "", "61"},
      // Earlier date-times are locale-independent text.
      {"1899-12-31", VarFromDateTime(EncodeDate(1899, 12, 31)), "str", "1899-12-31"},
      {"1850 with time", VarFromDateTime(EncodeDateTime(1850, 6, 15, 12, 30, 5, 0)), "str", "1850-06-15 12:30:05"},
      // Characters XML does not allow are escaped the spreadsheet's way.
      {"controls", Variant(String("a\x01" "b\rc\td\ne")), "str", "a_x0001_b_x000D_c\td\ne"},
      {"nul", Variant(String("a\0b", 3)), "str", "a b"},
      {"literal escape", Variant("_x0041_ and _x12_"), "str", "_x005F_x0041_ and _x12_"},
      {"ill-formed", Variant(String("a\xFF" "b")), "str", "a\xEF\xBF\xBD" "b"},
      {"non-character", Variant(String("\xEF\xBF\xBF")), "str", "_xFFFF_"},
  };
  TFormatSettings& fs = FormatSettings();
  // A full copy, while fs refers to the shared settings. With the comma in force, a number
  // formatted through them would turn 1.5 into "1,5".
  const TFormatSettings saved = fs;
  fs.ShortDateFormat = "dd.mm.yyyy";  // the user's locale does not leak into the file
  fs.DecimalSeparator = U',';
  Integer row = 0;
  for (const auto& c : cases) WS()->GetCell(0, row++)->SetValue(c.Value);
  // The formula is given without an equals sign and without a result, which is why B1 is expected
  // with an empty v element.
  WS()->GetCell(1, 0)->SetFormula("A1&B1 < 3");
  SaveAndLoad("values");
  // Restored before the checks, because a failing ASSERT below leaves the test at once and would
  // pass the changed settings on to later tests.
  fs = saved;
  row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // The row is raised before use, as references count from 1: the first case is looked up as
    // "A1".
    TXmlNode cell = CellNode("A" + std::to_string(++row));
    ASSERT_FALSE(cell.IsNull());
    // A missing attribute reads as an empty string, so "" in the table means that no t attribute
    // was written.
    EXPECT_EQ(cell.Attribute("t"), c.Type);
    EXPECT_EQ(cell.FindChild("v").Text(), c.Text);
  }
  EXPECT_NE(SheetText.find("<c r=\"A1\" t=\"str\"><v>a&lt;b &amp; c</v></c>"), String::npos);
  EXPECT_NE(SheetText.find("<c r=\"B1\"><f>A1&amp;B1 &lt; 3</f><v></v></c>"), String::npos);
  // The dates got the date format; the other cells stay at style 0.
  TXmlNode date = CellNode("A11");
  // A11 is the case called "date". The attribute has to be there before stoi, which throws on an
  // empty string.
  ASSERT_TRUE(date.HasAttribute("s"));
  Integer xf = std::stoi(date.Attribute("s"));
  // The way from a cell to its format has two steps: s is a position in cellXfs, and that entry's
  // numFmtId names an entry of numFmts.
  TXmlNode xfNode = Styles->DocumentElement().FindChild("cellXfs").Child(xf);
  TXmlNode fmt = Styles->DocumentElement().FindChild("numFmts").Child(0);
  EXPECT_EQ(xfNode.Attribute("numFmtId"), fmt.Attribute("numFmtId"));
  EXPECT_EQ(fmt.Attribute("formatCode"), "dd/mm/yyyy;@");
  EXPECT_FALSE(CellNode("A2").HasAttribute("s"));
}

TEST_F(XlsxSheetTest, FrozenPanes) {
  // An empty Pane means that no pane element is expected, since the attributes of a null node form
  // an empty list.
  struct TCase {
    Integer Cols, Rows;
    std::vector<String> Pane;
  };
  const TCase cases[] = {
      {2, 0, {"xSplit=2", "topLeftCell=C1", "activePane=topRight", "state=frozen"}},
      {0, 1, {"ySplit=1", "topLeftCell=A2", "activePane=bottomLeft", "state=frozen"}},
      {3, 2, {"xSplit=3", "ySplit=2", "topLeftCell=D3", "activePane=bottomRight", "state=frozen"}},
      {0, 0, {}},
  };
  // The same worksheet goes through all cases, so both counts are set each time. The last case,
  // with 0 and 0, also shows that the pane disappears again.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Cols << " " << c.Rows);
    WS()->SetFrozenColCount(c.Cols);
    WS()->SetFrozenRowCount(c.Rows);
    SaveAndLoad("panes_" + std::to_string(c.Cols) + "_" + std::to_string(c.Rows));
    TXmlNode pane = Find({"sheetViews", "sheetView", "pane"});
    // topLeftCell is the first cell that still scrolls: with 3 columns and 2 rows frozen it is the
    // fourth column and third row, D3.
    EXPECT_EQ(Attributes(pane), c.Pane);
  }
}

TEST_F(XlsxSheetTest, ColumnsAndRows) {
  // Column B is left without settings on purpose. It lies between configured columns and is still
  // written, so cols has four entries.
  WS()->Columns()->GetColumn(0)->SetWidth(10);
  WS()->Columns()->GetColumn(2)->SetVisible(false);
  WS()->Columns()->GetColumn(3)->SetOutlineLevel(2);
  WS()->Columns()->GetColumn(3)->SetOutlineNodeCollapsed(true);
  WS()->Rows()->GetRow(1)->SetHeight(20);
  WS()->Rows()->GetRow(2)->SetVisible(false);
  WS()->Rows()->GetRow(2)->SetOutlineLevel(1);
  WS()->GetCell(0, 2)->SetValue(Variant(1));
  WS()->SetDefaultColWidth(12);
  SaveAndLoad("columns_rows");
  TXmlNode cols = Find({"cols"});
  ASSERT_EQ(cols.ChildCount(), 4);
  // The stored width is the one set plus 0.7109375, so 10 becomes 10.7109375. Columns without a
  // width of their own get 9.1409375; the default of 12 set above shows up in sheetFormatPr
  // instead.
  EXPECT_THAT(Attributes(cols.Child(0)), ElementsAre("min=1", "max=1", "width=10.7109375", "customWidth=1"));
  EXPECT_THAT(Attributes(cols.Child(1)), ElementsAre("min=2", "max=2", "width=9.1409375", "customWidth=1"));
  EXPECT_THAT(Attributes(cols.Child(2)),
              ElementsAre("min=3", "max=3", "width=9.1409375", "customWidth=1", "hidden=1"));
  EXPECT_THAT(Attributes(cols.Child(3)), ElementsAre("min=4", "max=4", "width=9.1409375", "customWidth=1",
                                                     "outlineLevel=2", "collapsed=1"));
  TXmlNode data = Find({"sheetData"});
  ASSERT_EQ(data.ChildCount(), 2);  // the first row has neither cells nor a format
  // Row 2 has no cells and is written for its height alone, with spans 1:1.
  EXPECT_THAT(Attributes(data.Child(0)),
              ElementsAre("r=2", "spans=1:1", "x14ac:dyDescent=0.25", "customHeight=1", "ht=20"));
  EXPECT_THAT(Attributes(data.Child(1)),
              ElementsAre("r=3", "spans=1:1", "x14ac:dyDescent=0.25", "hidden=1", "outlineLevel=1"));
  EXPECT_THAT(Attributes(Find({"sheetFormatPr"})), ElementsAre("defaultColWidth=12.7109375", "defaultRowHeight=15",
                                                               "outlineLevelRow=1", "x14ac:dyDescent=0.25"));
}

TEST_F(XlsxSheetTest, PrintSettingsTabColourMergesAndAutoFilter) {
  TXlsFileWorksheetPrintParamsVx* pp = WS()->PrintParams();
  pp->SetHorizontalCentered(true);
  // Fitting to pages is stored in two places, both checked below: fitToPage in sheetPr switches it
  // on, and fitToWidth in pageSetup carries the number of pages.
  pp->SetScalingMode(fpsmFitToPagesVx);
  pp->SetFitToPagesWide(2);
  pp->SetOrientation(poLandscape);
  // The control character is to be escaped as it is in cells, while the & codes pass through
  // unchanged. The space after \x01 ends the hex escape in the literal.
  pp->SetPageHeader("&CPage\x01 &[Page]");
  pp->SetPageFooter("Footer");
  WS()->SetTabColor(clRed);
  WS()->SetOutlineRowsSummaryBelow(false);
  // The last two arguments are counts, not an end position: 2 columns from B reach C, and 3 rows
  // from row 2 reach row 4.
  WS()->MergeCell(1, 1, 2, 3);  // B2:C4
  WS()->MergeCell(0, 5, 2, 1);  // A6:B6
  // Unlike the merges, these are the last column and row themselves, counted from 0: 3 is column D
  // and 9 is row 10. The start stays at A1.
  WS()->AutoFilterRange()->SetToCol(3);
  WS()->AutoFilterRange()->SetToRow(9);
  TXmlNode root = SaveAndLoad("print_merges");
  // The order matters as much as the names: the schema for worksheets fixes the sequence of these
  // elements, and spreadsheet programs may refuse a file that breaks it.
  EXPECT_THAT(ChildNames(root), ElementsAre("sheetPr", "dimension", "sheetViews", "sheetFormatPr", "sheetData",
                                            "autoFilter", "mergeCells", "printOptions", "pageMargins", "pageSetup",
                                            "headerFooter"));
  EXPECT_THAT(ChildNames(Find({"sheetPr"})), ElementsAre("tabColor", "outlinePr", "pageSetUpPr"));
  // Colours are written as alpha, red, green, blue, so opaque red is FF FF 00 00.
  EXPECT_EQ(Find({"sheetPr", "tabColor"}).Attribute("rgb"), "FFFF0000");
  EXPECT_THAT(Attributes(Find({"sheetPr", "outlinePr"})), ElementsAre("summaryBelow=0"));
  EXPECT_EQ(Find({"sheetPr", "pageSetUpPr"}).Attribute("fitToPage"), "1");
  EXPECT_EQ(Find({"autoFilter"}).Attribute("ref"), "A1:D10");
  TXmlNode merges = Find({"mergeCells"});
  EXPECT_EQ(merges.Attribute("count"), "2");
  EXPECT_EQ(merges.Child(0).Attribute("ref"), "A6:B6");  // column A first
  EXPECT_EQ(merges.Child(1).Attribute("ref"), "B2:C4");
  EXPECT_THAT(Attributes(Find({"printOptions"})), ElementsAre("horizontalCentered=1"));
  EXPECT_THAT(Attributes(Find({"pageSetup"})), ElementsAre("fitToWidth=2", "orientation=landscape"));
  EXPECT_EQ(Find({"headerFooter", "oddHeader"}).Text(), "&CPage_x0001_ &[Page]");
  EXPECT_EQ(Find({"headerFooter", "oddFooter"}).Text(), "Footer");
}

// ---------------------------------------------------------------------------
// Sparse worksheets: a save visits the cells and rows that exist, not the
// rectangle from A1 to the last cell.

// Counts the calls of the row and cell steps, and checks that each cell is
// handed over with the writer's current position on it, as a subclass that
// builds its own cell text relies on.
class TCountingWriter : public TXlsxFileWriterVx {
 public:
  using TXlsxFileWriterVx::TXlsxFileWriterVx;

  Integer RowCalls = 0;
  Integer ValueCalls = 0;
  Integer CellCalls = 0;
  // Starts true and can only be cleared, so one mismatch anywhere in a save remains visible at the
  // end.
  bool PositionsAgree = true;

 protected:
  // Row counts from 0 and CurRowNum from 1, hence the + 1. The comparison comes before the
  // inherited call, so it sees the position as it was handed over.
  void WriteRow(String& Rows, TXmlNode SheetData, Integer SheetIndex, Integer Row, bool& Eof) override {
    ++RowCalls;
    if (CurRowNum() != Row + 1) PositionsAgree = false;
    TXlsxFileWriterVx::WriteRow(Rows, SheetData, SheetIndex, Row, Eof);
  }
  void WriteValue(String& Rows, Integer SheetIndex, Integer Col, Integer Row) override {
    ++ValueCalls;
    if (CurColNum() != Col + 1 || CurRowNum() != Row + 1) PositionsAgree = false;
    TXlsxFileWriterVx::WriteValue(Rows, SheetIndex, Col, Row);
  }
  // Counts the lookups of cells. A walk over the whole rectangle would show up here even if it
  // wrote nothing for the empty places.
  TXlsFileCellVx* GetCell(Integer SheetIndex, Integer Col, Integer Row) override {
    ++CellCalls;
    return TXlsxFileWriterVx::GetCell(SheetIndex, Col, Row);
  }
};

// Holds a workbook to save and a second one to load the result into, so each test can check both
// the XML and the round trip. Saving goes through TCountingWriter rather than SaveXlsx, to make
// the number of steps visible.
class XlsxSparseSheetTest : public ::testing::Test {
 protected:
  TXlsWorksheetVx* WS() { return Sheet(File); }
  // Saves File through the counting writer, checks that no step ran for more
  // than the cells and rows present, and loads the package into Loaded.
  void SaveCountedAndLoad(const String& Name, Integer Cells, Integer Rows) {
    // Kept in the fixture so that TearDown removes the file even when a failed ASSERT ends the
    // test early.
    Path = XlsxTempPath(Name);
    TCountingWriter w(&File);
    w.WritetToFile(Path);
    // Rows and values must match exactly. Lookups have an upper limit only, as the writer may need
    // fewer lookups than there are cells.
    EXPECT_EQ(w.RowCalls, Rows);
    EXPECT_EQ(w.ValueCalls, Cells);
    EXPECT_LE(w.CellCalls, Cells);
    EXPECT_TRUE(w.PositionsAgree);
    TXlsxPackage p(Path);
    Doc = p.Xml("xl/worksheets/sheet1.xml");
    Loaded.LoadFromFile(Path);
  }
  void TearDown() override {
    if (!Path.empty()) std::remove(Path.c_str());
  }
  TXmlNode SheetData() { return Doc->DocumentElement().FindChild("sheetData"); }
  TXlsWorksheetVx* LoadedWS() { return Sheet(Loaded); }

  TXlsMemFileVx File, Loaded;
  String Path;
  std::unique_ptr<TXmlDocument> Doc;
};

// Ref and the pair of indexes name the same cell. XFD is column 24 * 676 + 6 * 26 + 4 = 16384, so
// Col is 16383; row 1048576 is Row 1048575.
struct TFarCellCase {
  const char* Ref;
  Integer Col, Row;
};

TEST_F(XlsxSparseSheetTest, OneFarCellSavesAndLoadsBack) {
  // The first case is the last cell of the largest sheet, 16384 columns by 1048576 rows. Visiting
  // the rectangle up to it would take 2^34 steps, about 17 billion, where one row and one cell are
  // expected.
  const TFarCellCase cases[] = {
      {"XFD1048576", 16383, 1048575},
      {"XFD1024", 16383, 1023},
      {"A1048576", 0, 1048575},
  };
  for (const TFarCellCase& c : cases) {
    SCOPED_TRACE(c.Ref);
    // Both workbooks are emptied for each case, so a cell loaded in the round before cannot
    // satisfy the lookup below. The worksheet is then added again by hand.
    File.Clear();
    Loaded.Clear();
    File.Workbook()->AddWorksheet("Sheet1")->GetCell(c.Col, c.Row)->SetValue(Variant("far"));
    SaveCountedAndLoad(String("far_") + c.Ref, 1, 1);
    ASSERT_EQ(SheetData().ChildCount(), 1);
    EXPECT_EQ(SheetData().Child(0).Attribute("r"), std::to_string(c.Row + 1));
    EXPECT_EQ(SheetData().Child(0).Child(0).Attribute("r"), c.Ref);
    const TXlsFileCellVx* cell = LoadedWS()->FindCell(c.Col, c.Row);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Value().AsString(), "far");
    EXPECT_EQ(LoadedWS()->Dimension()->ToCol(), c.Col);
    EXPECT_EQ(LoadedWS()->Dimension()->ToRow(), c.Row);
  }
}

TEST_F(XlsxSparseSheetTest, FarMergedCellsSurvive) {
  WS()->MergeCell(16381, 1048573, 3, 3);  // XFB1048574:XFD1048576
  WS()->GetCell(16381, 1048573)->SetValue(Variant("corner"));
  WS()->MergeCell(0, 0, 2, 1);  // A1:B1
  WS()->MergeCell(16383, 0, 1, 2);  // XFD1:XFD2
  // The covered cells of a merged area count as cells: 3 * 3 + 2 * 1 + 1 * 2 = 13. They lie in
  // rows 1 and 2 and in the last three rows, which makes 5.
  SaveCountedAndLoad("far_merges", 13, 5);
  TXmlNode merges = Doc->DocumentElement().FindChild("mergeCells");
  ASSERT_TRUE(merges);
  EXPECT_EQ(merges.Attribute("count"), "3");
  EXPECT_EQ(merges.Child(0).Attribute("ref"), "A1:B1");  // column A first
  // The list is ordered by column before row: the area starting in XFB comes before the one in XFD
  // although it lies a million rows further down.
  EXPECT_EQ(merges.Child(1).Attribute("ref"), "XFB1048574:XFD1048576");
  EXPECT_EQ(merges.Child(2).Attribute("ref"), "XFD1:XFD2");
  const TXlsFileCellVx* anchor = LoadedWS()->FindCell(16381, 1048573);
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(anchor->Value().AsString(), "corner");
  EXPECT_EQ(anchor->MergeColCount(), 3);
  EXPECT_EQ(anchor->MergeRowCount(), 3);
  ASSERT_NE(LoadedWS()->FindCell(0, 0), nullptr);
  EXPECT_EQ(LoadedWS()->FindCell(0, 0)->MergeColCount(), 2);
  ASSERT_NE(LoadedWS()->FindCell(16383, 0), nullptr);
  EXPECT_EQ(LoadedWS()->FindCell(16383, 0)->MergeRowCount(), 2);
}

TEST_F(XlsxSparseSheetTest, RowsBetweenCellsKeepTheirFormat) {
  WS()->GetCell(0, 0)->SetValue(Variant(1));
  // Column C in row 1000. It sets the end of the rows that are written: formatted rows before it
  // are kept.
  WS()->GetCell(2, 999)->SetValue(Variant(2));
  WS()->Rows()->GetRow(499)->SetHeight(30);
  WS()->Rows()->GetRow(699)->SetVisible(false);
  WS()->Rows()->GetRow(799)->SetOutlineLevel(2);
  WS()->Rows()->GetRow(799)->SetOutlineNodeCollapsed(true);
  WS()->Rows()->GetRow(899);  // nothing of its own: left out
  WS()->Rows()->GetRow(1500)->SetHeight(40);  // beyond the last cell: left out, as ever
  // Two cells, but five rows: 1 and 1000 for their values, and 500, 700 and 800 for their height,
  // visibility and outline level.
  SaveCountedAndLoad("gaps", 2, 5);
  std::vector<String> rows;
  for (TXmlNode r = SheetData().FirstChild(); r; r = r.NextSibling()) rows.push_back(r.Attribute("r"));
  EXPECT_THAT(rows, ElementsAre("1", "500", "700", "800", "1000"));
  TXlsFileRowsVx* loaded = LoadedWS()->Rows();
  ASSERT_TRUE(loaded->RowIsCreated(499));
  EXPECT_TRUE(loaded->Row(499)->HeightHasValue());
  EXPECT_DOUBLE_EQ(loaded->Row(499)->Height(), 30);
  ASSERT_TRUE(loaded->RowIsCreated(699));
  EXPECT_FALSE(loaded->Row(699)->Visible());
  ASSERT_TRUE(loaded->RowIsCreated(799));
  EXPECT_EQ(loaded->Row(799)->OutlineLevel(), 2);
  EXPECT_TRUE(loaded->Row(799)->OutlineNodeCollapsed());
  // 498 and 500 are the neighbours of the row with a height, and 899 is the row object that was
  // left out. Loading may or may not create such rows; those that exist must carry no format.
  for (Integer r : {1, 498, 500, 899}) {
    SCOPED_TRACE(r);
    if (!loaded->RowIsCreated(r)) continue;
    EXPECT_FALSE(loaded->Row(r)->HeightHasValue());
    EXPECT_TRUE(loaded->Row(r)->Visible());
  }
  EXPECT_EQ(LoadedWS()->FindCell(2, 999)->Value().AsInteger(), 2);
}

// A subclass that writes fewer columns or ends the rows early is still obeyed.
class TNarrowWriter : public TCountingWriter {
 public:
  using TCountingWriter::TCountingWriter;

 protected:
  // Limits the writer to columns A and B, whatever the worksheet holds.
  Integer GetColCount(Integer) override { return 2; }
  // Row counts from 0, so the end is reported from row 11 on. The cells in row 21 are therefore
  // never reached.
  bool InitRowCheckEof(Integer, Integer Row) override { return Row >= 10; }
};

TEST_F(XlsxSparseSheetTest, OverriddenColumnCountAndLastRowAreObeyed) {
  // Nine cells, in columns A, B and H of rows 1, 6 and 21.
  for (Integer r : {0, 5, 20})
    for (Integer c : {0, 1, 7}) WS()->GetCell(c, r)->SetValue(Variant(c * 100 + r));
  // SaveCountedAndLoad creates its own TCountingWriter, so this test sets Path and runs the
  // narrower writer itself.
  Path = XlsxTempPath("narrow");
  TNarrowWriter w(&File);
  w.WritetToFile(Path);
  EXPECT_EQ(w.RowCalls, 3);  // rows 1, 6 and then row 21, which ends the walk
  // Two columns in each of rows 1 and 6. Column H is cut off by the column count, and row 21 ends
  // the walk before any of its values.
  EXPECT_EQ(w.ValueCalls, 4);
  EXPECT_TRUE(w.PositionsAgree);
  TXlsxPackage p(Path);
  Doc = p.Xml("xl/worksheets/sheet1.xml");
  std::vector<String> refs;
  for (TXmlNode r = SheetData().FirstChild(); r; r = r.NextSibling())
    for (TXmlNode c = r.FirstChild(); c; c = c.NextSibling()) refs.push_back(c.Attribute("r"));
  EXPECT_THAT(refs, ElementsAre("A1", "B1", "A6", "B6"));
}

TEST_F(XlsxSheetTest, SecondWorksheetIsNotSelected) {
  File.Workbook()->AddWorksheet("Two");
  TXlsxPackage p(SaveXlsx(File, "two_sheets"));
  auto doc = p.Xml("xl/worksheets/sheet2.xml");
  // tabSelected, which the first worksheet has, must be missing here: spreadsheet programs treat
  // several selected sheets as a group and apply edits to all of them.
  EXPECT_THAT(Attributes(doc->DocumentElement().FindChild("sheetViews").Child(0)),
              ElementsAre("workbookViewId=0", "zoomScale=100"));
}

// ---------------------------------------------------------------------------
// Styles part

TEST_F(XlsxSheetTest, StylesFromTheRegistry) {
  TXlsFileStylesVx* st = File.Workbook()->Styles();
  // A number in brackets refers to a standard format by its id. It needs no entry in numFmts, so
  // the list below holds "0.00" alone, while the third style refers to id 14 directly.
  st->GetOrCreateNumberFormat("[14]");
  auto* fmt = st->GetOrCreateNumberFormat("0.00");
  // Of the three flags at the end the middle one is false: the font element is expected to have b
  // and u and nothing between them.
  auto* font = st->GetOrCreateFont("Arial", 12, clRed, true, false, true);
  auto* fill = st->GetOrCreateFill(clBlue, clNone, fptSolidVx);
  // Colour and line style come in pairs. The left side and the last two pairs, the diagonals, are
  // red and thin; both diagonals share one diagonal element, and two attributes on the border say
  // which of them are drawn.
  auto* border = st->GetOrCreateBorder(clRed, clsThinVx, clNone, clsNoneVx, clNone, clsNoneVx, clNone, clsNoneVx,
                                       clRed, clsThinVx, clRed, clsThinVx);
  // Angles below zero are stored as 90 plus their size, so -45 becomes 135.
  auto* s1 = st->GetOrCreateCellStyle(fmt, font, fill, border, chaCenterVx, cvaTopVx, true, -45, 2, chfdHorizontalVx);
  // Everything is left at its default except the vertical direction, which has no element of its
  // own and is written as the special rotation 255.
  auto* s2 = st->GetOrCreateCellStyle(st->NumberFormat(0), st->Font(0), st->Fill(0), st->Border(0), chaUnassignedVx,
                                      cvaUnassignedVx, false, 0, 0, chfdVerticalVx);
  auto* s3 = st->GetOrCreateCellStyle(st->NumberFormat(1), st->Font(0), st->Fill(0), st->Border(0), chaUnassignedVx,
                                      cvaUnassignedVx, false, 30, 0, chfdHorizontalVx);
  (void)s2;
  (void)s3;
  // Making A1 bold adds a bold version of the default font, found below as the third font, and
  // gives the cell a style whose index is checked in its s attribute.
  auto range = WS()->GetCellsRange(0, 0, 0, 0);
  range->GetFont()->SetIsBold(true);
  range->ApplyChages();
  SaveAndLoad("styles");
  TXmlNode root = Styles->DocumentElement();
  EXPECT_THAT(ChildNames(root), ElementsAre("numFmts", "fonts", "fills", "borders", "cellStyleXfs", "cellXfs",
                                            "cellStyles", "dxfs", "tableStyles", "extLst"));
  TXmlNode numFmts = root.FindChild("numFmts");
  EXPECT_EQ(numFmts.Attribute("count"), "1");
  ASSERT_EQ(numFmts.ChildCount(), 1);
  EXPECT_THAT(Attributes(numFmts.Child(0)), ElementsAre("numFmtId=165", "formatCode=0.00"));

  TXmlNode fonts = root.FindChild("fonts");
  // Compared with the registry's own count, so fonts the range added are included without a fixed
  // number here.
  EXPECT_EQ(fonts.Attribute("count"), std::to_string(st->FontCount()));
  EXPECT_THAT(ChildNames(fonts.Child(0)), ElementsAre("sz", "color", "name", "family", "scheme"));
  EXPECT_THAT(ChildNames(fonts.Child(1)), ElementsAre("b", "u", "sz", "color", "name"));
  EXPECT_EQ(fonts.Child(1).FindChild("color").Attribute("rgb"), "FFFF0000");
  EXPECT_EQ(fonts.Child(1).FindChild("name").Attribute("val"), "Arial");
  EXPECT_EQ(fonts.Child(2).FindChild("color").Attribute("theme"), "1");  // the bold default

  TXmlNode fills = root.FindChild("fills");
  // The solid fill comes third, after two entries that are there from the start, the second of
  // which is gray125. That is why the first style has fillId 2.
  EXPECT_EQ(fills.ChildCount(), 3);
  EXPECT_EQ(fills.Child(1).Child(0).Attribute("patternType"), "gray125");
  EXPECT_THAT(ChildNames(fills.Child(2).Child(0)), ElementsAre("fgColor", "bgColor"));
  EXPECT_EQ(fills.Child(2).Child(0).FindChild("fgColor").Attribute("rgb"), "FF0000FF");
  // No background colour was given (clNone), and the file gets opaque white for it.
  EXPECT_EQ(fills.Child(2).Child(0).FindChild("bgColor").Attribute("rgb"), "FFFFFFFF");

  TXmlNode b = root.FindChild("borders").Child(1);
  EXPECT_THAT(Attributes(b), ElementsAre("diagonalDown=1", "diagonalUp=1"));
  EXPECT_THAT(ChildNames(b), ElementsAre("left", "right", "top", "bottom", "diagonal"));
  EXPECT_EQ(b.FindChild("left").Attribute("style"), "thin");
  EXPECT_EQ(b.FindChild("left").FindChild("color").Attribute("rgb"), "FFFF0000");
  EXPECT_EQ(b.FindChild("right").AttributeCount(), 0);
  EXPECT_EQ(b.FindChild("diagonal").Attribute("style"), "thin");

  TXmlNode xfs = root.FindChild("cellXfs");
  EXPECT_EQ(xfs.Attribute("count"), std::to_string(st->CellStyleCount()));
  EXPECT_THAT(Attributes(xfs.Child(0)), ElementsAre("numFmtId=0", "fontId=0", "fillId=0", "borderId=0", "xfId=0"));
  // A style's Index is its position in cellXfs, which is also the number that cells store.
  TXmlNode x1 = xfs.Child(s1->Index());
  // The apply attributes appear for the parts that differ from the default: all five here, none
  // for entry 0, and the number format and alignment alone for the third style.
  EXPECT_THAT(Attributes(x1), ElementsAre("numFmtId=165", "fontId=1", "fillId=2", "borderId=1", "xfId=0",
                                          "applyFont=1", "applyFill=1", "applyBorder=1", "applyNumberFormat=1",
                                          "applyAlignment=1"));
  EXPECT_THAT(Attributes(x1.FindChild("alignment")),
              ElementsAre("horizontal=center", "vertical=top", "wrapText=1", "textRotation=135", "indent=2"));
  EXPECT_THAT(Attributes(xfs.Child(s2->Index()).FindChild("alignment")), ElementsAre("textRotation=255"));
  EXPECT_THAT(Attributes(xfs.Child(s3->Index())), ElementsAre("numFmtId=14", "fontId=0", "fillId=0", "borderId=0",
                                                              "xfId=0", "applyNumberFormat=1", "applyAlignment=1"));
  EXPECT_EQ(CellNode("A1").Attribute("s"), std::to_string(WS()->FindCell(0, 0)->Style()->Index()));
  EXPECT_THAT(Attributes(root.FindChild("tableStyles")),
              ElementsAre("count=0", "defaultTableStyle=TableStyleMedium2", "defaultPivotStyle=PivotStyleLight16"));
  EXPECT_EQ(root.FindChild("extLst").Child(0).Child(0).Attribute("defaultSlicerStyle"), "SlicerStyleLight1");
}

TEST_F(XlsxSheetTest, OnlyStandardExtraFormatsWriteAnEmptyList) {
  File.Workbook()->Styles()->GetOrCreateNumberFormat("[2]");
  SaveAndLoad("standard_formats");
  TXmlNode numFmts = Styles->DocumentElement().FindChild("numFmts");
  // The extra format is a standard one, so there is nothing to list, yet the element itself is
  // still expected, with a count of 0.
  EXPECT_EQ(numFmts.Attribute("count"), "0");
  EXPECT_EQ(numFmts.ChildCount(), 0);
}

// ---------------------------------------------------------------------------
// Numbers and texts

TEST(XlsxText, FloatTextIsSysFloatToStrs) {
  // The fixed values sit where the notation changes or rounding is delicate: around 1e15 and
  // 0.00001, negative zero, the smallest subnormal, sums that miss their decimal value, infinity
  // and NaN.
  std::vector<double> values = {0,       -0.0,    1,       -1,     1.5,    0.1,      0.1 + 0.2,      1e15,
                                1e15 - 1, 1e15 + 2, 123456789012345.6, 0.00001, 0.000012345, 0.0000099,
                                1e-300,  5e-324,  1e300,   -2.5e-7, 43831.75, 1.0 / 3, 2.0 / 3, 100,
                                1e16,    123456789.123456789, 0.7 + 0.7109375, 9.999999999999999e14,
                                std::numeric_limits<double>::infinity(), std::nan("")};
  // A fixed seed, so that a failure can be repeated.
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int i = 0; i < 20000; ++i) {
    // The exponent runs from -20 to 19, so the products cover both fixed and exponent notation.
    int scale = static_cast<int>(rng() % 40) - 20;
    values.push_back(unit(rng) * std::pow(10.0, scale));
    // Rounds to whole numbers up to a million and divides by 100: amounts up to 10000 with at most
    // two decimals.
    values.push_back(std::round(unit(rng) * 1e6) / 100);  // short decimals
    // A random bit pattern taken as a double reaches subnormals, NaNs and extreme exponents that
    // scaling does not. It is copied with memcpy because reading it through a cast pointer would
    // break the aliasing rules.
    UInt64 bits = rng();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    values.push_back(d);
  }
  for (double v : values) {
    String fast;
    // The function appends, so each value gets a fresh string.
    XlsxAppendFloatTextVx(fast, v);
    // ASSERT stops at the first difference instead of reporting up to 60,000 of them, and hexfloat
    // shows the exact value, which the decimal text might round.
    ASSERT_EQ(fast, SysFloatToStr(v)) << std::hexfloat << v;
  }
}

TEST(XlsxText, SysVarToStrLeavesTheSharedSettingsAlone) {
  TFormatSettings& fs = FormatSettings();
  const TFormatSettings saved = fs;
  // Both separators are swapped, so a conversion that used the shared settings would give 1.5 as
  // "1,5".
  fs.DecimalSeparator = U',';
  fs.ThousandSeparator = U'.';
  struct TCase {
    Variant Value;
    String Text;
  };
  // 0.1f is not exactly 0.1. Widened to a double and written with 15 digits it shows its real
  // value, 0.100000001490116.
  const TCase cases[] = {{Variant(1.5), "1.5"},
                         {Variant(-1234.0625), "-1234.0625"},
                         {Variant(0.1f), "0.100000001490116"},
                         {Variant(Currency::FromDouble(2.25)), "2.25"},
                         {Variant(7), "7"},
                         {Variant("x,y"), "x,y"}};
  for (const auto& c : cases) EXPECT_EQ(XlsFileWritersVx::SysVarToStr(c.Value), c.Text);
  // Checked after the calls, because a function that switches the separators for itself and does
  // not restore them would still return the right texts.
  EXPECT_EQ(FormatSettings().DecimalSeparator, U',');
  EXPECT_EQ(FormatSettings().ThousandSeparator, U'.');
  fs = saved;
}

TEST(XlsxText, SafeText) {
  struct TCase {
    String In, Out;
  };
  // Each byte that is not valid UTF-8 gives one replacement character, so the three bytes of an
  // encoded surrogate give three. "_x00g9_" stays as it is since g is no hex digit, and \x7F stays
  // because XML allows it. The NUL case needs the length, as the literal would otherwise end at
  // once. Markup characters are not touched here.
  const TCase cases[] = {
      {"plain", "plain"},
      {String("\0", 1), " "},
      {"tab\tlf\ncr\r", "tab\tlf\ncr_x000D_"},
      {"\x1F\x7F", "_x001F_\x7F"},
      {"_x00e9_", "_x005F_x00e9_"},
      {"_x00g9_ _x", "_x00g9_ _x"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // cut short
      {"\xEF\xBF\xBE", "_xFFFE_"},
      {"a&<>", "a&<>"},
  };
  for (const auto& c : cases) EXPECT_EQ(XlsxSafeTextVx(c.In), c.Out) << c.In;
  String xml;
  // The length 5 counts a, &, <, > and the control character. With true as the last argument the
  // markup characters are escaped too, in the same pass.
  XlsxAppendSafeTextVx(xml, "a&<>\x02", 5, true);
  EXPECT_EQ(xml, "a&amp;&lt;&gt;_x0002_");
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// The workbook the independent tools read back (see check_openpyxl.py and
// check_libreoffice.py). With VX_XLSX_CHECK_DIR set, the expectations are
// written beside it: what openpyxl must report, and the first worksheet's
// cell texts as LibreOffice's CSV conversion writes them.
TEST(XlsxIndependentCheck, WritesTheCheckedWorkbook) {
  TXlsMemFileVx f;
  TXlsWorksheetVx* ws = Sheet(f);
  ws->SetName("Data");
  ws->GetCell(0, 0)->SetValue(Variant("a<b & c"));
  ws->GetCell(1, 0)->SetValue(Variant(1.5));
  ws->GetCell(2, 0)->SetValue(Variant(true));
  ws->GetCell(3, 0)->SetValue(VarFromDateTime(EncodeDate(2020, 1, 1)));
  ws->GetCell(0, 1)->SetValue(Variant("Z\xC3\xBCrich \xE2\x82\xAC"));
  ws->GetCell(1, 1)->SetValue(Variant(-2.25));
  // B2 alone, so the checks can tell a cell with a number format of its own from its neighbours.
  auto range = ws->GetCellsRange(1, 1, 1, 1);
  range->SetNumberFormat("0.00");
  range->ApplyChages();
  ws->GetCell(2, 1)->SetValue(Variant(false));
  // Too early for a day count, so the value is written as text, but the cell keeps the date
  // format. The expectations below list it as text with that format.
  ws->GetCell(3, 1)->SetValue(VarFromDateTime(EncodeDate(1850, 6, 15)));
  ws->GetCell(0, 2)->SetValue(Variant(String("a\x01" "b\rc\td\ne")));
  ws->GetCell(1, 2)->SetValue(Variant(42));
  ws->GetCell(1, 3)->SetValue(Variant("merged"));
  // Two columns and two rows from B4, which is B4:C5.
  ws->MergeCell(1, 3, 2, 2);
  // Rows 6 and 7 hold nothing and are left out of the file (row 5 holds
  // the merged area's covered cells).
  ws->GetCell(0, 7)->SetValue(Variant("after the gap"));
  ws->Columns()->GetColumn(0)->SetWidth(10);
  ws->SetFrozenColCount(2);
  TXlsWorksheetVx* second = f.Workbook()->AddWorksheet("Second");
  second->GetCell(0, 0)->SetFormula("1+2");
  // The length is given because the text contains a NUL: three letters, a tab, three letters, the
  // NUL and three more letters make 11. The NUL is read back as a space.
  second->GetCell(0, 1)->SetValue(Variant(String("tab\tnul\0end", 11)));
  // The days around the 29 February 1900 that spreadsheet programs count.
  second->GetCell(1, 0)->SetValue(VarFromDateTime(EncodeDate(1900, 1, 1)));
  second->GetCell(1, 1)->SetValue(VarFromDateTime(EncodeDate(1900, 2, 28)));
  // 6:00 is a quarter of a day, so this one has a fraction, on the first date after the missing
  // day.
  second->GetCell(1, 2)->SetValue(VarFromDateTime(EncodeDateTime(1900, 3, 1, 6, 0, 0, 0)));
  second->SetFrozenRowCount(1);
  // The very last row, so the outside tools also have to cope with a large gap between rows.
  second->GetCell(0, 1048575)->SetValue(Variant(7));
  SaveXlsx(f, "independent_check");

  const String dir = XlsxCheckDir();
  // The workbook has been saved by now. Without a directory there is nowhere to put the
  // expectations, and the test ends.
  if (dir.empty()) return;
  // A raw string, so the backslash sequences reach the JSON parser unchanged and are decoded
  // there. The values follow the calls above: two frozen columns make C1 the first cell that
  // scrolls, a width of 10 is stored as 10.7109375, and the control character in A3 is expected
  // decoded.
  XlsxWriteTextFile(dir + "/independent_check.json", R"({
  "sheets": [
    {"name": "Data", "freeze": "C1", "widths": {"A": 10.7109375}, "merged": ["B4:C5"],
     "cells": [
       ["A1", "text", "a<b & c", "General"],
       ["B1", "number", 1.5, "General"],
       ["C1", "bool", true, "General"],
       ["D1", "date", "2020-01-01T00:00:00", "dd/mm/yyyy;@"],
       ["A2", "text", "Z\u00fcrich \u20ac", "General"],
       ["B2", "number", -2.25, "0.00"],
       ["C2", "bool", false, "General"],
       ["D2", "text", "1850-06-15", "dd/mm/yyyy;@"],
       ["A3", "text", "a\u0001b\rc\td\ne", "General"],
       ["B3", "number", 42, "General"],
       ["B4", "text", "merged", "General"],
       ["A8", "text", "after the gap", "General"]]},
    {"name": "Second", "freeze": "A2", "widths": {}, "merged": [],
     "cells": [
       ["A1", "text", "=1+2", "General"],
       ["A2", "text", "tab\tnul end", "General"],
       ["B1", "date", "1900-01-01T00:00:00", "dd/mm/yyyy;@"],
       ["B2", "date", "1900-02-28T00:00:00", "dd/mm/yyyy;@"],
       ["B3", "date", "1900-03-01T06:00:00", "dd/mm/yyyy;@"],
       ["A1048576", "number", 7, "General"]]}
  ]
})");
  // One line for each of the rows 1 to 8, padded to four columns; rows 5 to 7 are blank. The text
  // with a line feed is quoted, and here its escapes stay visible as _x0001_ and _x000D_, unlike
  // in the JSON.
  XlsxWriteTextFile(dir + "/independent_check.csv",
                    "a<b & c,1.5,TRUE,01/01/2020\n"
                    "Z\xC3\xBCrich \xE2\x82\xAC,-2.25,FALSE,1850-06-15\n"
                    "\"a_x0001_b_x000D_c\td\ne\",42,,\n"
                    ",merged,,\n"
                    ",,,\n"
                    ",,,\n"
                    ",,,\n"
                    "after the gap,,,\n");
}

}  // namespace
}  // namespace vx
