/*
 * Checks two things the XLSX reader depends on: the size limits it passes to the zip provider, and
 * the digit width it takes from the first font of the styles. The limit tests write a small
 * package with a padded sheet, lower one bound at a time and compare the message raised. A
 * provider that knows no limits is also registered for a while to show that it still works. The
 * width tests compare the reader's result with a measurement on the shared screen canvas. Both the
 * registered provider class and the canvas font are global state, so tests that change them must
 * put them back.
 */
#include <gtest/gtest.h>

#include "foundation/VexorVCL.h"
#include "platform/vcl/Graphics.h"
#include "xlsx/XlsFileReadersVx.h"
#include "xlsx/tests/XlsxReaderTestHelpers.h"

namespace vx {
namespace {

// ---------------------------------------------------------------------------
// Reading limits handed to the zip provider

// A sheet part of about Bytes bytes.
String PaddedSheet(std::size_t Bytes) {
  String rows;
  // Whole rows are added until the size is reached, so the result runs slightly over. For 3000,
  // nine rows of 39 bytes and 65 of 41 make 3016 bytes in 74 rows.
  for (Integer r = 1; rows.size() < Bytes; ++r)
    rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\"><v>1</v></c></row>";
  return "<sheetData>" + rows + "</sheetData>";
}

TEST(XlsxReaderLimits, DefaultsAreThoseOfTheFormat) {
  TXlsFileReaderVx reader;
  // 256 MiB for one member and, below, 1 GiB for the whole package.
  EXPECT_EQ(reader.ReadLimits().MaxMemberSize, Int64(256) << 20);
  EXPECT_EQ(reader.ReadLimits().MaxTotalSize, Int64(1) << 30);
  EXPECT_EQ(reader.ReadLimits().MaxMembers, 10000);
  EXPECT_EQ(reader.ReadLimits().MaxRatio, 200);
}

TEST(XlsxReaderLimits, ALoweredLimitRefusesWhatTheDefaultsAccept) {
  // Every part but the sheet stays well below 2000 bytes; the sheet holds
  // about 3000, the package about 4000.
  const String path = WriteXlsxPackage(XlsxMembers(PaddedSheet(3000)), "limits");
  // Each refusing case lowers a single limit, so only that limit can cause the refusal. The
  // package has four members: a limit of 3 refuses it and 4 accepts it, so the bound is inclusive.
  // Size errors name the member that went over, the count error names the package.
  struct {
    const char* Name;
    TZipReadLimits Limits;
    String Message;  // empty: the package reads
  } cases[] = {
      {"defaults", TZipReadLimits{}, ""},
      {"member", TZipReadLimits{2000, Int64(1) << 30, 10000},
       "XLSX package exceeds the size limit: xl/worksheets/sheet1.xml"},
      {"package", TZipReadLimits{Int64(256) << 20, 3500, 10000},
       "XLSX package exceeds the size limit: xl/worksheets/sheet1.xml"},
      {"members", TZipReadLimits{Int64(256) << 20, Int64(1) << 30, 3}, "XLSX package exceeds the size limit: " + path},
      {"all members fit", TZipReadLimits{Int64(256) << 20, Int64(1) << 30, 4}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TXlsFileReaderVx reader;
    // The limits must be in place before reading starts; a new reader for each case keeps one case
    // from affecting the next.
    reader.SetReadLimits(c.Limits);
    EXPECT_EQ(RaisedMessage([&] { reader.ReadFromFile(path); }), c.Message);
    if (c.Message.empty()) {
      EXPECT_EQ(reader.Sheets()->GetSheet(Variant(0))->Name(), "Sheet1");
    }
  }
  std::remove(path.c_str());
}

TEST(XlsxReaderLimits, TheSystemProviderAppliesItsLimitsToTheArchivesItOpens) {
  const String path = WriteXlsxPackage(XlsxMembers(PaddedSheet(3000)), "provider_limits");
  TSystemZipFileProviderVx provider;
  // Set before ReadFile, so that the archive is opened under these limits.
  provider.SetReadLimits(TZipReadLimits{2000, Int64(1) << 30, 10000});
  provider.ReadFile(path);
  TStream* small = nullptr;
  provider.Read("xl/workbook.xml", small);
  // Read hands the stream to the caller, who has to free it.
  std::unique_ptr<TStream> owned(small);
  EXPECT_GT(owned->Size(), 0);
  TStream* big = nullptr;
  // The limit applies to each member as it is read: the small part came through and only the
  // oversized one raises. The pointer stays null, so there is nothing to free.
  EXPECT_THROW(provider.Read("xl/worksheets/sheet1.xml", big), EZipLimitError);
  EXPECT_EQ(big, nullptr);
  provider.FinalizeZipFile();
  std::remove(path.c_str());
}

// A reading provider of the plain contract: it knows nothing of limits and
// reads through an archive with its own bounds.
class TPlainReadingProvider : public TCustomFileZipingProviderVx {
  VX_CLASS(TPlainReadingProvider, TCustomFileZipingProviderVx)
 public:
  // Every call is passed on to the inner system provider, but no way to set limits is offered, so
  // the reader has nothing to hand its own limits to.
  TStream* InitZipFileWriting(const String& FileName) override { return FInner.InitZipFileWriting(FileName); }
  Integer GetFileCount() override { return FInner.GetFileCount(); }
  String GetFileName(Integer Index) override { return FInner.GetFileName(Index); }
  void AddFile(TStream* Data, const String& FilePathAndName) override { FInner.AddFile(Data, FilePathAndName); }
  void FinalizeZipFile() override { FInner.FinalizeZipFile(); }
  void FinalizeZipFile(TStream* AStream) override { FInner.FinalizeZipFile(AStream); }
  Integer IndexOf(const String& FileName) override { return FInner.IndexOf(FileName); }
  void ReadFile(const String& FileName) override { FInner.ReadFile(FileName); }
  void Read(const String& FileName, TStream*& Stream) override { FInner.Read(FileName, Stream); }

 private:
  // Never given other limits, so it works with the defaults of the system provider.
  TSystemZipFileProviderVx FInner;
};
VX_IMPLEMENT_CLASS(TPlainReadingProvider)

TEST(XlsxReaderLimits, AProviderOfThePlainContractKeepsItsOwnBounds) {
  const String path = WriteXlsxPackage(XlsxMembers(PaddedSheet(3000)), "plain_provider");
  // The registration is global, so the previous class is kept to be restored.
  TCustomFileZipingProviderVxClass old = RegisterZipFileProviderClass(TPlainReadingProvider::StaticClass());
  TXlsFileReaderVx reader;
  // Applied to this package, these limits would refuse it at once, as it has four members and each
  // is longer than 16 bytes. An empty message therefore proves that they were not used.
  reader.SetReadLimits(TZipReadLimits{16, 16, 1});
  const String message = RaisedMessage([&] { reader.ReadFromFile(path); });
  // Restored before the expectations. RaisedMessage has already caught a refusal, so this line is
  // reached in that case too.
  RegisterZipFileProviderClass(old);
  std::remove(path.c_str());
  EXPECT_EQ(message, "");
  EXPECT_EQ(reader.Sheets()->GetSheet(Variant(0))->Name(), "Sheet1");
}

// ---------------------------------------------------------------------------
// Digit width of the first font

// The width of "0" in the font Name at Size on the screen canvas, whose
// font is restored afterwards.
Integer ScreenDigitWidth(const String& Name, Integer Size) {
  TCanvas* screen = GetScreenCanvas();
  TFont saved;
  saved.Assign(screen->Font());
  TFont font;
  // An empty name and a size of 0 leave TFont's own defaults, which is what the case without fonts
  // compares against.
  if (!Name.empty()) font.SetName(Name);
  if (Size > 0) font.SetSize(Size);
  screen->SetFont(&font);
  const Integer width = screen->TextWidth("0");
  screen->SetFont(&saved);
  return width;
}

// Fonts replaces the whole content of the styles part and must not be empty, since XlsxStylesPart
// would then put in its default Calibri 11.
Integer DigitWidthOfStyles(const String& Fonts) {
  auto reader = ReadXlsxPackage(XlsxMembers("<sheetData/>", Fonts), "digit_width");
  return reader->StyleSheet()->Fonts()->GetMaximumDigitWidth();
}

String FontsPart(const std::vector<std::pair<const char*, int>>& Fonts) {
  String r = "<fonts>";
  for (const auto& [name, size] : Fonts)
    r += "<font><sz val=\"" + std::to_string(size) + "\"/><name val=\"" + name + "\"/></font>";
  return r + "</fonts>";
}

TEST(XlsxReaderDigitWidth, TheFirstFontsZeroOnTheScreen) {
  const Integer calibri11 = DigitWidthOfStyles(FontsPart({{"Calibri", 11}}));
  EXPECT_GT(calibri11, 0);
  struct {
    const char* Name;
    String Fonts;
    String MeasuredName;
    Integer MeasuredSize;
  } cases[] = {
      {"Calibri 11", FontsPart({{"Calibri", 11}}), "Calibri", 11},
      {"only the first font counts", FontsPart({{"Calibri", 11}, {"Calibri", 40}}), "Calibri", 11},
      {"larger", FontsPart({{"Calibri", 22}}), "Calibri", 22},
      {"no fonts: the canvas's default font", "", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // An empty fonts element gives a styles part that truly has no font; an empty string would
    // bring in the default one.
    const Integer width = DigitWidthOfStyles(c.Fonts.empty() ? String("<fonts/>") : c.Fonts);
    // The expected width is measured on the same machine, because it depends on the fonts
    // installed there.
    EXPECT_EQ(width, ScreenDigitWidth(c.MeasuredName, c.MeasuredSize));
  }
  // Guards against a width that ignores the font size and would be the same for 11 and 22 points.
  EXPECT_GT(DigitWidthOfStyles(FontsPart({{"Calibri", 22}})), calibri11);
}

TEST(XlsxReaderDigitWidth, TheScreenCanvasKeepsItsFont) {
  TCanvas* screen = GetScreenCanvas();
  TFont big;
  big.SetName("Calibri");
  // A size unlike both the default font and the 8 points in the package, so that a canvas left
  // with either of them is noticed.
  big.SetSize(36);
  screen->SetFont(&big);
  const Integer before = screen->TextWidth("0");
  DigitWidthOfStyles(FontsPart({{"Calibri", 8}}));
  EXPECT_EQ(screen->Font()->Size(), 36);
  // Measuring again shows that the font is really in effect on the canvas, not merely reported by
  // its property.
  EXPECT_EQ(screen->TextWidth("0"), before);
  TFont plain;
  // Leaves the shared canvas with a default font for the tests that follow.
  screen->SetFont(&plain);
}

}  // namespace
}  // namespace vx
