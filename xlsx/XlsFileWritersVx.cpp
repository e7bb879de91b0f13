/*
 * Turns an in-memory workbook into an XLSX package, and supplies the text conversions that package
 * needs for numbers, dates, colours, cell references and XML-safe strings. WritetToFile drives a
 * save: it opens the archive, adds the fixed parts at once, builds the worksheet and styles
 * documents in memory, then writes those out and finalizes the archive. The steps share the zip
 * provider, the file name and the pending documents as members, so they must run in that order.
 * Sheet numbers, relationship ids and part names are derived separately in several parts and must
 * agree. A static registrar at the end hooks the writer into the model.
 */
#include "xlsx/XlsFileWritersVx.h"


#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

#include "foundation/VexorVCL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Graphics.h"
#include "xlsx/XlsPackagePartsVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TXlsxFileWriterVx)

// ---------------------------------------------------------------------------
// Texts and numbers

namespace XlsFileWritersVx {

// Works on a local copy of the format settings. A locale that groups thousands with "." has that
// separator moved to ",", so the two never coincide. Only floating-point and currency variants use
// the copy; other kinds take the variant's own text.
String SysVarToStr(const Variant& V) {
  TFormatSettings fs = FormatSettings();
  fs.DecimalSeparator = U'.';
  if (fs.ThousandSeparator == U'.') fs.ThousandSeparator = U',';
  switch (V.VType()) {
    case varSingle:
    case varDouble:
      return FloatToStr(V.AsDouble(), fs);
    case varCurrency:
      return CurrToStr(V.AsCurrency(), fs);
    default:
      return V.AsString();
  }
}

}  // namespace XlsFileWritersVx

namespace {

// The largest UInt64 has 20 digits, so the 24-byte buffer always suffices and the conversion
// result needs no error check.
void AppendUnsigned(String& Dest, UInt64 V) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, V);
  Dest.append(buf, r.ptr);
}

}  // namespace

// Tries the cheap routes first: whole numbers are printed as integers, short fractions are laid
// out from their shortest digits, and everything else, infinities and NaN included, goes to
// SysFloatToStr. The routes must give the same text, so widening a fast one means checking it
// against the general conversion.
void XlsxAppendFloatTextVx(String& Dest, Double Value) {
  if (!std::isfinite(Value)) {
    Dest += SysFloatToStr(Value);
    return;
  }
  double a = std::fabs(Value);
  // Below 10^15 a whole number has at most 15 digits, and the cast to UInt64 is exact.
  if (a < 1e15 && a == std::floor(a)) {
    // Whole numbers below 10^15 are their digits; -0 is "0".
    if (Value < 0) Dest += '-';
    AppendUnsigned(Dest, static_cast<UInt64>(a));
    return;
  }
  // The shortest digits that read back as the value: when there are at most
  // 15 of them they are also the 15-digit rounding SysFloatToStr writes.
  char buf[40];
  // Scientific form gives one digit, a point, the remaining digits and an exponent. A double needs
  // at most 17 significant digits, so 40 bytes are ample.
  auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  const char* e = std::find(buf, r.ptr, 'e');
  char digits[20];
  int len = 0;
  for (const char* p = buf; p < e; ++p)
    if (*p != '.') digits[len < 19 ? len++ : len] = *p;
  int exp10 = 0;
  const char* x = e + 1;
  if (x < r.ptr && *x == '+') ++x;  // from_chars takes no plus sign
  std::from_chars(x, r.ptr, exp10);
  // For 123.45 the buffer holds "1.2345e+02", which gives the digits 12345 and, after this step,
  // exp10 = 3: three digits go before the point and "45" after it.
  ++exp10;  // the value is 0.digits * 10^exp10
  while (len > 0 && digits[len - 1] == '0') --len;
  // More than 15 digits means real rounding is needed: 0.1 + 0.2 has the 17 digits
  // 30000000000000004 and takes this exit. The exponent limits keep only magnitudes that are laid
  // out below without an exponent.
  if (len > 15 || exp10 > 15 || exp10 < -4 || a < std::numeric_limits<double>::min()) {
    Dest += SysFloatToStr(Value);
    return;
  }
  if (Value < 0) Dest += '-';
  // No digit stands before the point, so -exp10 zeros follow it: 0.05 has the digit 5 and exp10 =
  // -1, which gives "0." + "0" + "5".
  if (exp10 <= 0) {
    Dest += "0.";
    Dest.append(static_cast<std::size_t>(-exp10), '0');
    Dest.append(digits, static_cast<std::size_t>(len));
    return;
  }
  for (int i = 0; i < exp10; ++i) Dest += i < len ? digits[i] : '0';
  if (len > exp10) {
    Dest += '.';
    Dest.append(digits + exp10, static_cast<std::size_t>(len - exp10));
  }
}

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Writes exactly four uppercase hex digits, so Code must fit in 16 bits; 13 becomes _x000D_. The
// buffer has no terminating zero, which is why its length is passed to append.
void AppendEscapedCode(String& Dest, unsigned Code) {
  char buf[7] = {'_', 'x', kHex[(Code >> 12) & 15], kHex[(Code >> 8) & 15], kHex[(Code >> 4) & 15], kHex[Code & 15],
                 '_'};
  Dest.append(buf, 7);
}

bool IsHexDigit(char C) { return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f'); }

// Length of the well-formed UTF-8 sequence at P (at most Left bytes), 0 when
// it is ill-formed; Code receives the code point.
std::size_t Utf8Sequence(const unsigned char* P, std::size_t Left, unsigned& Code) {
  // Reads P[0] unconditionally, so Left must be at least 1. Code may already have been changed
  // when the result is 0 and is meaningful only for a non-zero length.
  unsigned c = P[0];
  std::size_t n;
  unsigned min;
  // C0 and C1 could only begin overlong forms and bytes above F4 only code points past U+10FFFF,
  // so neither is accepted as a lead byte. Stray continuation bytes fall through to 0 as well.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    Code = c & 0x1F;
    min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    Code = c & 0x0F;
    min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    Code = c & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  if (Left < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((P[i] & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
    Code = Code << 6 | (P[i] & 0x3F);
  }
  // The lead byte alone doesn't rule out every bad form: E0 80 80 decodes to 0, below the
  // three-byte minimum 0x800, and ED A0 80 decodes to the surrogate 0xD800.
  if (Code < min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

// Copies runs of plain ASCII whole and handles every other character in a branch of its own. Each
// branch must advance p by at least one byte, or the loop would not end. Output is appended, so
// what Dest already holds stays.
void XlsxAppendSafeTextVx(String& Dest, const char* Text, std::size_t Length, bool XmlEscape) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(Text);
  const unsigned char* end = p + Length;
  while (p < end) {
    // Runs of plain characters go in one piece.
    const unsigned char* run = p;
    while (p < end && *p >= 0x20 && *p < 0x80 && *p != '&' && *p != '<' && *p != '>' && *p != '_') ++p;
    if (p > run) Dest.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
    if (p >= end) break;
    unsigned char c = *p;
    if (c == '_') {
      // A literal escape sequence keeps its meaning through its underscore.
      bool escape = end - p >= 7 && p[1] == 'x' && IsHexDigit(static_cast<char>(p[2])) &&
                    IsHexDigit(static_cast<char>(p[3])) && IsHexDigit(static_cast<char>(p[4])) &&
                    IsHexDigit(static_cast<char>(p[5])) && p[6] == '_';
      // Only the underscore is replaced and consumed; the rest is scanned again as ordinary text.
      // "_x0041_" becomes "_x005F_x0041_", which a reader decodes back to the original. In
      // "_x0041_x0042_" the middle underscore also starts a sequence and is escaped in its turn.
      if (escape)
        AppendEscapedCode(Dest, '_');
      else
        Dest += '_';
      ++p;
    } else if (c == '&' || c == '<' || c == '>') {
      // XlsxSafeTextVx passes false, so the sheet names set on XML nodes keep these characters as
      // they are.
      if (!XmlEscape)
        Dest += static_cast<char>(c);
      else
        Dest += c == '&' ? "&amp;" : (c == '<' ? "&lt;" : "&gt;");
      ++p;
    } else if (c < 0x20) {
      // Tab and line feed may stand raw in XML. A raw carriage return may too, but parsers
      // normalize it to a line feed, so it is escaped with the other control characters.
      if (c == 0)
        Dest += ' ';
      else if (c == '\t' || c == '\n')
        Dest += static_cast<char>(c);
      else
        AppendEscapedCode(Dest, c);
      ++p;
    } else {
      unsigned code = 0;
      std::size_t n = Utf8Sequence(p, static_cast<std::size_t>(end - p), code);
      // Skipping a single byte lets decoding pick up again at the next valid character. A sequence
      // cut off after E2 82 therefore yields two replacement characters, one per byte.
      if (n == 0) {
        Dest += "\xEF\xBF\xBD";
        ++p;
      } else if (code == 0xFFFE || code == 0xFFFF) {
        // These two code points are well-formed UTF-8 but not XML 1.0 characters, so they can't be
        // copied through.
        AppendEscapedCode(Dest, code);
        p += n;
      } else {
        Dest.append(reinterpret_cast<const char*>(p), n);
        p += n;
      }
    }
  }
}

String XlsxSafeTextVx(const String& Text) {
  String r;
  r.reserve(Text.size());
  XlsxAppendSafeTextVx(r, Text.data(), Text.size(), false);
  return r;
}

namespace {
constexpr TDateTime kJan1st1900 = 2.0;  // serial of 1900-01-01 counted from 1899-12-30
constexpr TDateTime kMar1st1900 = 61.0;
}  // namespace

bool XlsxDateTimeIsTextVx(TDateTime Value) { return Value < kJan1st1900; }

// 1900-01-01 is 2 as a TDateTime and becomes 1; 1900-02-28 is 60 and becomes 59; 1900-03-01 stays
// 61. Serial 60 is left to the nonexistent 29 February. Values for which XlsxDateTimeIsTextVx is
// true have no serial here, so test that first.
Double XlsxDateTimeSerialVx(TDateTime Value) { return Value < kMar1st1900 ? Value - 1 : Value; }

String XlsxDateTimeTextVx(TDateTime Value) {
  Word y, m, d, h, n, s, ms;
  DecodeDateTime(Value, y, m, d, h, n, s, ms);
  char buf[64];
  // Milliseconds count towards the choice of form but are not printed: half a second past midnight
  // gives the date followed by " 00:00:00".
  if (h == 0 && n == 0 && s == 0 && ms == 0)
    std::snprintf(buf, sizeof buf, "%04u-%02u-%02u", unsigned(y), unsigned(m), unsigned(d));
  else
    std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u", unsigned(y), unsigned(m), unsigned(d),
                  unsigned(h), unsigned(n), unsigned(s));
  return buf;
}

namespace XlsFileWritersVx {

String IntText(Int64 V) { return std::to_string(V); }

String FloatText(Double V) {
  String r;
  XlsxAppendFloatTextVx(r, V);
  return r;
}

// The lowest byte of the colour is red and comes first in the text, so 0x00FF8000 gives "0080FF".
// Negative values are resolved by ColorToRGB first; bits above the lower 24 are ignored.
String ColorHex(TColor Color) {
  TColorRef rgb = Color < 0 ? ColorToRGB(Color) : static_cast<TColorRef>(Color);
  unsigned v = static_cast<unsigned>(rgb);
  char buf[7] = {kHex[(v >> 4) & 15],  kHex[v & 15],         kHex[(v >> 12) & 15],
                 kHex[(v >> 8) & 15],  kHex[(v >> 20) & 15], kHex[(v >> 16) & 15], 0};
  return buf;
}

// Row is zero-based, so row 0 is written as 1. It is widened before the addition so that the
// largest Integer can't overflow.
String CellRef(Integer Col, Integer Row) { return ZEGetA1ByCol(Col, true) + IntText(Int64(Row) + 1); }

}  // namespace XlsFileWritersVx

using namespace XlsFileWritersVx;

// ---------------------------------------------------------------------------
// The writer's flow

TXlsxFileWriterVx::TXlsxFileWriterVx(TXlsMemFileVx* XlsFile) : FXlsFile(XlsFile) {}

TXlsxFileWriterVx::~TXlsxFileWriterVx() = default;

TXlsWorksheetVx* TXlsxFileWriterVx::Worksheet(Integer SheetIndex) const {
  return FXlsFile->Workbook()->Worksheets(Variant(SheetIndex));
}

// FFileName must be set before this runs. The class is checked again here because an override or
// another caller may arrive without passing through WritetToFile's own check.
void TXlsxFileWriterVx::InitFileData() {
  TCustomFileZipingProviderVxClass cls = ZipFileProviderClass();
  if (!cls) throw Exception("ZipFileProviderClass is not assigned");
  FZipFileProvider.reset(TCustomFileZipingProviderVx::CreateInstance(cls));
  if (!FZipFileProvider) throw Exception("ZipFileProviderClass is not assigned");
  FZipFileProvider->InitZipFileWriting(FFileName);
}

void TXlsxFileWriterVx::WritetToFile(const String& AFileName) {
  if (!ZipFileProviderClass()) throw Exception("ZipFileProviderClass is not assigned");
  if (AFileName.empty()) throw EFCreateError("Cannot create file \"\". No file name");
  // The provider replaces the file atomically when the archive is complete;
  // freeing it before discards what was written and leaves the old file.
  FFileName = AFileName;
  try {
    InitFileData();
    CreateXMLs();
    WriteXMLs();
    SaveDataToFile();
  } catch (...) {
    // The provider may still be null if InitFileData failed, and resetting it is then a no-op. The
    // pending documents are dropped too, and the bare throw passes the original exception on
    // unchanged.
    FZipFileProvider.reset();
    FXMLSheets.clear();
    FXMLStyles.reset();
    throw;
  }
}

// The fixed parts enter the archive during this call, while the worksheet and styles documents are
// only built and wait for WriteXMLs. Swapping work between the two halves changes the member order
// of the package.
void TXlsxFileWriterVx::CreateXMLs() {
  CreateStaticXMLs();
  CreateDynamicXMLs();
}

// Saving leaves the stream at its end, hence the rewind before it is handed over. The stream dies
// on return, so the provider must have finished with it when AddFile comes back.
void TXlsxFileWriterVx::AddPart(TXmlDocument& Doc, const String& MemberName) {
  TMemoryStream data;
  Doc.SaveToStream(&data);
  data.SetPosition(0);
  FZipFileProvider->AddFile(&data, MemberName);
}

void TXlsxFileWriterVx::CreateStaticXMLs() {
  TXlsWorkbookVx* wb = FXlsFile->Workbook();
  // This count sets the sheet numbers, ids and titles in several parts below, so the workbook must
  // not gain or lose sheets during the save.
  const Integer n = wb->WorksheetCount();
  auto name = [&](Integer i) { return XlsxSafeTextVx(wb->Worksheets(Variant(i))->Name()); };

  {  // 1: the theme
    TXmlDocument doc;
    doc.LoadFromString(kThemeXml);
    AddPart(doc, "xl/theme/theme1.xml");
  }
  {  // 2: package relationships
    TXmlDocument doc;
    TXmlNode root = doc.AddChild("Relationships", kNsPR);
    const char* rels[][3] = {{"rId3", kRelExtended, "docProps/app.xml"},
                             {"rId2", kRelCore, "docProps/core.xml"},
                             {"rId1", kRelOfficeDocument, "xl/workbook.xml"}};
    for (const auto& r : rels) {
      TXmlNode rel = root.AddChild("Relationship", kNsPR);
      rel.SetAttribute("Id", r[0]);
      rel.SetAttribute("Type", r[1]);
      rel.SetAttribute("Target", r[2]);
    }
    AddPart(doc, "_rels/.rels");
  }
  {  // 3: extended properties
    TXmlDocument doc;
    TXmlNode root = doc.AddChild("Properties", kNsEP);
    root.SetAttribute("xmlns:vt", kNsVT);
    const char* props[][2] = {{"Application", "Microsoft Excel"}, {"DocSecurity", "0"},
                              {"ScaleCrop", "false"},             {"Company", ""},
                              {"LinksUpToDate", "false"},         {"SharedDoc", "false"},
                              {"HyperlinksChanged", "false"},     {"AppVersion", "14.0300"}};
    for (const auto& p : props) root.AddChild(p[0], kNsEP).SetText(p[1]);
    // The vector holds one caption and count pair, hence size 2. The titles vector's size must
    // equal the number of names added to it.
    TXmlNode pairs = root.AddChild("HeadingPairs", kNsEP).AddChild("vt:vector", kNsVT);
    pairs.SetAttribute("size", "2");
    pairs.SetAttribute("baseType", "variant");
    pairs.AddChild("vt:variant", kNsVT).AddChild("vt:lpstr", kNsVT).SetText("Sheets");
    pairs.AddChild("vt:variant", kNsVT).AddChild("vt:i4", kNsVT).SetText(IntText(n));
    TXmlNode titles = root.AddChild("TitlesOfParts", kNsEP).AddChild("vt:vector", kNsVT);
    titles.SetAttribute("size", IntText(n));
    titles.SetAttribute("baseType", "lpstr");
    for (Integer i = 0; i < n; ++i) titles.AddChild("vt:lpstr", kNsVT).SetText(name(i));
    AddPart(doc, "docProps/app.xml");
  }
  {  // 4: core properties
    TXmlDocument doc;
    TXmlNode root = doc.AddChild("cp:coreProperties", kNsCP);
    root.SetAttribute("xmlns:dc", kNsDC);
    root.SetAttribute("xmlns:dcterms", kNsDCT);
    root.SetAttribute("xmlns:dcmitype", kNsDCMI);
    root.SetAttribute("xmlns:xsi", kNsXSI);
    root.AddChild("dc:creator", kNsDC).SetText("Vexor");
    root.AddChild("cp:lastModifiedBy", kNsCP).SetText("Vexor");
    TXmlNode created = root.AddChild("dcterms:created", kNsDCT);
    created.SetAttribute("xsi:type", "dcterms:W3CDTF");
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    // UTC is required because the format string ends in a literal "Z".
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
    created.SetText(buf);
    AddPart(doc, "docProps/core.xml");
  }
  {  // 5: workbook relationships
    TXmlDocument doc;
    TXmlNode root = doc.AddChild("Relationships", kNsPR);
    auto add = [&](Integer id, const char* type, const String& target) {
      TXmlNode rel = root.AddChild("Relationship", kNsPR);
      rel.SetAttribute("Id", "rId" + IntText(id));
      rel.SetAttribute("Type", type);
      rel.SetAttribute("Target", target);
    };
    // Worksheets take rId1 to rIdN and the styles and theme follow: with three sheets they are
    // rId4 and rId5. The workbook part refers to worksheets by these ids, so both numberings must
    // change together; the descending order affects only the element sequence.
    for (Integer i = n; i >= 1; --i) add(i, kRelWorksheet, "worksheets/sheet" + IntText(i) + ".xml");
    add(n + 1, kRelStyles, "styles.xml");
    add(n + 2, kRelTheme, "theme/theme1.xml");
    AddPart(doc, "xl/_rels/workbook.xml.rels");
  }
  {  // 6: workbook
    TXmlDocument doc;
    TXmlNode root = doc.AddChild("workbook", kNsSML);
    root.SetAttribute("xmlns:r", kNsR);
    TXmlNode v = root.AddChild("fileVersion", kNsSML);
    v.SetAttribute("appName", "xl");
    v.SetAttribute("lastEdited", "5");
    v.SetAttribute("lowestEdited", "5");
    v.SetAttribute("rupBuild", "9303");
    root.AddChild("workbookPr", kNsSML).SetAttribute("defaultThemeVersion", "124226");
    TXmlNode view = root.AddChild("bookViews", kNsSML).AddChild("workbookView", kNsSML);
    view.SetAttribute("xWindow", "480");
    view.SetAttribute("yWindow", "120");
    view.SetAttribute("windowWidth", "27795");
    view.SetAttribute("windowHeight", "12585");
    TXmlNode sheets = root.AddChild("sheets", kNsSML);
    // Here i is one-based for sheetId, the relationship id and the part's file name, while the
    // model's index is zero-based, hence name(i - 1).
    for (Integer i = 1; i <= n; ++i) {
      TXmlNode s = sheets.AddChild("sheet", kNsSML);
      s.SetAttribute("name", name(i - 1));
      s.SetAttribute("sheetId", IntText(i));
      s.SetAttribute("r:id", "rId" + IntText(i));
    }
    root.AddChild("calcPr", kNsSML).SetAttribute("calcId", "145621");
    AddPart(doc, "xl/workbook.xml");
  }
  {  // 7: content types
    TXmlDocument doc;
    TXmlNode root = doc.AddChild("Types", kNsCT);
    // A Default applies to every part with that extension, and an Override replaces it for one
    // named part. Part names in overrides start with a slash, unlike the member names given to
    // AddPart.
    auto def = [&](const char* ext, const char* type) {
      TXmlNode d = root.AddChild("Default", kNsCT);
      d.SetAttribute("Extension", ext);
      d.SetAttribute("ContentType", type);
    };
    auto over = [&](const String& part, const char* type) {
      TXmlNode o = root.AddChild("Override", kNsCT);
      o.SetAttribute("PartName", part);
      o.SetAttribute("ContentType", type);
    };
    def("rels", "application/vnd.openxmlformats-package.relationships+xml");
    def("xml", "application/xml");
    over("/xl/workbook.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
    for (Integer i = 1; i <= n; ++i)
      over("/xl/worksheets/sheet" + IntText(i) + ".xml",
           "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
    over("/xl/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml");
    over("/xl/styles.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
    over("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    over("/docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml");
    AddPart(doc, "[Content_Types].xml");
  }
}

// Each document's position in FXMLSheets is its sheet index, which WriteXMLs relies on. The styles
// document gets just its root element here and is completed by WriteStylesXML.
void TXlsxFileWriterVx::CreateDynamicXMLs() {
  const Integer n = FXlsFile->Workbook()->WorksheetCount();
  FXMLSheets.clear();
  for (Integer i = 0; i < n; ++i) FXMLSheets.push_back(CreateSheetXml(i == 0, Worksheet(i)));
  FXMLStyles = std::make_unique<TXmlDocument>();
  FXMLStyles->AddChild("styleSheet", kNsSML);
  FCurRow = 1;
}

// Finished documents are released one by one, but the vector keeps its size until the end so the
// remaining indexes stay valid. This lowers peak memory for workbooks with many sheets.
void TXlsxFileWriterVx::WriteXMLs() {
  for (Integer i = 0; i < static_cast<Integer>(FXMLSheets.size()); ++i) {
    WriteSheetXML(i, *FXMLSheets[static_cast<std::size_t>(i)]);
    // A written worksheet's document is no longer needed.
    FXMLSheets[static_cast<std::size_t>(i)].reset();
  }
  WriteStylesXML();
  FXMLSheets.clear();
  FXMLStyles.reset();
}

// If finalizing throws, the provider is still held and the handler in WritetToFile frees it.
void TXlsxFileWriterVx::SaveDataToFile() {
  FZipFileProvider->FinalizeZipFile();
  FZipFileProvider.reset();
}

// ---------------------------------------------------------------------------
// The model's writer

namespace {

void SaveXlsMemFileToXlsx(TXlsMemFileVx* XlsFile, const String& FileName) {
  TXlsxFileWriterVx writer(XlsFile);
  writer.WritetToFile(FileName);
}

// The constructor and destructor of the static instance tie the registration to the library's
// lifetime. On unload the pointer is cleared only if it is still this function, so a writer
// registered later by someone else is kept.
struct TXlsxWriterRegistrar {
  TXlsxWriterRegistrar() { RegisterXlsMemFileWriterVx(&SaveXlsMemFileToXlsx); }
  ~TXlsxWriterRegistrar() {
    if (XlsMemFileWriterVx() == &SaveXlsMemFileToXlsx) RegisterXlsMemFileWriterVx(nullptr);
  }
} XlsxWriterRegistrar;

}  // namespace

}  // namespace vx
