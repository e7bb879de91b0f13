// The XLSX reader: the package, relationships, workbook part, shared strings
// and the registration with the workbook model.

#include "xlsx/XlsFileReadersVx.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/ZipArchive.h"
#include "xlsx/XlsFileReadersVx.Internal.h"

namespace vx {

VX_IMPLEMENT_CLASS(TXlsFileReaderVx)

using namespace XlsFileReadersVx;

// Never returns, so the index checks that call it can go straight on to the access.
void XlsReaderListIndexErrorVx(Integer Index) {
  throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

// ---------------------------------------------------------------------------
// Numbers, attributes, texts

namespace XlsFileReadersVx {

namespace {
// XML Schema allows blanks around numbers and a leading "+".
std::pair<const char*, const char*> NumberSpan(const String& Text) {
  const char* b = Text.data();
  const char* e = b + Text.size();
  while (b < e && (*b == ' ' || *b == '\t' || *b == '\n' || *b == '\r')) ++b;
  while (e > b && (e[-1] == ' ' || e[-1] == '\t' || e[-1] == '\n' || e[-1] == '\r')) --e;
  // from_chars accepts neither leading blanks nor a plus sign, so both are cut off here: " +12 "
  // leaves "12". The pointers lead into Text, which must outlive them.
  if (b < e && *b == '+') ++b;
  return {b, e};
}
}  // namespace

// The whole text must be a number: "12px" fails because parsing stops before the end. Value may
// have been written by then, so a caller must look at the result before using it.
bool TryParseDouble(const String& Text, Double& Value) {
  auto [b, e] = NumberSpan(Text);
  if (b == e) return false;
  // from_chars ignores the locale, so the decimal separator is a point on any system. The general
  // format also takes exponents: "1.5E3" is 1500.
  auto r = std::from_chars(b, e, Value, std::chars_format::general);
  // No property of a workbook holds an infinity or NaN.
  return r.ec == std::errc() && r.ptr == e && std::isfinite(Value);
}

// A fraction is refused, even "3.0", since parsing stops at the point. A number too large for 64
// bits fails through the error code.
bool TryParseInt(const String& Text, Int64& Value) {
  auto [b, e] = NumberSpan(Text);
  if (b == e) return false;
  auto r = std::from_chars(b, e, Value);
  return r.ec == std::errc() && r.ptr == e;
}

// Always throws. NumberText and IntText count on that, as they return the parsed value right after
// the check.
void PartError(const String& Part, const String& What) { throw Exception("XLSX part '" + Part + "': " + What); }

void TAttrReader::Missing(const String& Element, const char* Name) const {
  PartError(Part(), "attribute '" + String(Name) + "' of '" + Element + "' is missing");
}

Double TAttrReader::NumberText(const String& Text, const char* What) const {
  Double v = 0;
  if (!TryParseDouble(Text, v)) PartError(Part(), "'" + Text + "' is not a number (" + What + ")");
  return v;
}

// Parsed in 64 bits so that an overflow shows: "2147483648" is read correctly and then refused,
// where a narrower type would have no room for it.
Integer TAttrReader::IntText(const String& Text, const char* What) const {
  Int64 v = 0;
  if (!TryParseInt(Text, v) || v < -MaxInt - 1 || v > MaxInt)
    PartError(Part(), "'" + Text + "' is not an integer (" + What + ")");
  return static_cast<Integer>(v);
}

namespace {
// Accepts the four spellings of XML Schema, with blanks around them. Anything else, "TRUE"
// included, throws instead of falling back to a default.
bool BoolText(const String& Text, const char* Name, const String& Element) {
  const String v = Trim(Text);
  if (v == "1" || v == "true") return true;
  if (v == "0" || v == "false") return false;
  throw Exception("XLSX attribute '" + String(Name) + "' of '" + Element + "' is not a Boolean: '" + v + "'");
}
}  // namespace

// The default stands for a missing attribute only. One that is present but empty reaches BoolText
// and throws.
bool BoolAttr(const TXmlPullReader& X, const char* Name, bool Default) {
  return X.HasAttribute(Name) ? BoolText(X.Attribute(Name), Name, X.Name()) : Default;
}

}  // namespace XlsFileReadersVx

bool XlsxBoolAttrVx(TXmlNode Node, const char* Name, bool Default) {
  return Node.HasAttribute(Name) ? BoolText(Node.Attribute(Name), Name, Node.Name()) : Default;
}

namespace {

// Returns -1 for any other character, which the callers test before they calculate with the digit.
int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// The code unit of "_xHHHH_" at P, or -1.
int EscapeAt(const String& S, std::size_t P) {
  // The length is tested first, so the fixed offsets stay inside the text, also when P is already
  // its end. Seven characters make an escape: "_x000D_" gives 13.
  if (P + 7 > S.size() || S[P] != '_' || S[P + 1] != 'x' || S[P + 6] != '_') return -1;
  int v = 0;
  for (std::size_t i = P + 2; i < P + 6; ++i) {
    const int h = HexValue(S[i]);
    if (h < 0) return -1;
    v = v * 16 + h;
  }
  return v;
}

}  // namespace

// Escapes are decoded once, from left to right. "_x005F_" stands for an underscore, so
// "_x005F_x000D_" yields the literal text "_x000D_" and not a carriage return.
String XlsxDecodeTextVx(const String& Text) {
  // Most texts hold no escape and are returned without the character loop.
  if (Text.find("_x") == String::npos) return Text;
  String r;
  r.reserve(Text.size());
  for (std::size_t i = 0; i < Text.size();) {
    const int u = Text[i] == '_' ? EscapeAt(Text, i) : -1;
    if (u < 0) {
      r += Text[i++];
      continue;
    }
    // Steps past the escape before the surrogate test, because the second half must begin exactly
    // here.
    i += 7;
    char32_t c = static_cast<char32_t>(u);
    if (u >= 0xD800 && u <= 0xDBFF) {
      const int low = EscapeAt(Text, i);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Joins two halves into one character: "_xD83D__xDE00_" gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. Encoded one by one, the halves would not be valid UTF-8.
        c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
        i += 7;
      } else {
        // What follows is not consumed, so an escape standing there is decoded on its own in the
        // next turn.
        c = 0xFFFD;
      }
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      c = 0xFFFD;
    }
    AppendUtf8(r, static_cast<Char>(c));
  }
  return r;
}

// ---------------------------------------------------------------------------
// Relationship targets

namespace {
[[noreturn]] void OutsidePackage(const String& Target) {
  throw Exception("XLSX relationship target '" + Target + "' lies outside the package");
}

// Target serves the error message only. Decoding happens once, so "%2541" becomes "%41" and not
// "A".
String PercentDecode(const String& S, const String& Target) {
  String r;
  for (std::size_t i = 0; i < S.size(); ++i) {
    if (S[i] != '%') {
      r += S[i];
      continue;
    }
    // A percent sign without two hex digits behind it makes the target unusable and is reported in
    // the same way as one that leaves the package.
    if (i + 2 >= S.size() || HexValue(S[i + 1]) < 0 || HexValue(S[i + 2]) < 0) OutsidePackage(Target);
    r += static_cast<char>(HexValue(S[i + 1]) * 16 + HexValue(S[i + 2]));
    i += 2;
  }
  return r;
}
}  // namespace

// The result is a member name without a leading slash and without "." or ".." segments. From
// "xl/workbook.xml", "worksheets/sheet1.xml" leads to "xl/worksheets/sheet1.xml", "/xl/styles.xml"
// to "xl/styles.xml" and "../docProps/app.xml" to "docProps/app.xml".
String XlsxResolveTargetVx(const String& SourcePart, const String& Target) {
  // A scheme ("file:", "http:") or a query names something else than a member.
  const std::size_t colon = Target.find(':');
  if (Target.empty() || (colon != String::npos && Target.find('/') > colon) || Target.find('?') != String::npos ||
      Target.find('\\') != String::npos || Target.compare(0, 2, "//") == 0)
    OutsidePackage(Target);
  // The fragment is cut off before decoding, so that an encoded "%23" remains part of the name.
  String path = PercentDecode(Target.substr(0, Target.find('#')), Target);
  // Tested again after decoding, because a backslash written as "%5C" or a null character written
  // as "%00" has only now become visible.
  if (path.find('\0') != String::npos || path.find('\\') != String::npos) OutsidePackage(Target);
  std::vector<String> segments;
  if (path.front() != '/') {
    const std::size_t slash = SourcePart.rfind('/');
    // Prefixes the folder of the source part, so a relative path and one from the root go through
    // the same loop.
    if (slash != String::npos) path = SourcePart.substr(0, slash + 1) + path;
  }
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == String::npos) end = path.size();
    const String seg = path.substr(start, end - start);
    if (seg == "..") {
      // Climbing above the root is refused, not ignored: from "xl/", the target "../../a.xml"
      // removes "xl" with the first step and finds nothing left for the second.
      if (segments.empty()) OutsidePackage(Target);
      segments.pop_back();
    } else if (!seg.empty() && seg != ".") {
      segments.push_back(seg);
    }
    start = end + 1;
  }
  // A target such as ".." ends at the root itself, which is no member.
  if (segments.empty()) OutsidePackage(Target);
  String r;
  for (const String& s : segments) r += (r.empty() ? "" : "/") + s;
  return r;
}

// ---------------------------------------------------------------------------
// Collections

TXlsReaderRelStructureItemVx* TXlsReaderRelStructureVx::GetItemById(const String& ATypeName,
                                                                    const String& Id) const {
  for (Integer i = 0; i < Count(); ++i) {
    TXlsReaderRelStructureItemVx* item = Items(i);
    // An empty argument matches anything, and the first match wins. Parts are looked up by type
    // with an empty id, sheets by id with an empty type.
    if ((ATypeName.empty() || item->TypeName() == ATypeName) && (Id.empty() || item->Id() == Id)) return item;
  }
  return nullptr;
}

String TXlsReaderRichStringVx::GetTextValue() const {
  String r;
  // Runs are joined without a separator, since blanks between words belong to the runs themselves.
  for (Integer i = 0; i < Count(); ++i) r += Items(i)->Value();
  return r;
}

String TXlsReaderShareStringVx::Text() const {
  return FStringType == shstRichStringVx && FRichValue ? FRichValue->GetTextValue() : FSimpleValue;
}

namespace {
// FEnds holds, for each string, the offset in FTexts at which its text ends. This bit marks a rich
// string, whose content lies in FObjects instead.
constexpr UInt32 kRichString = UInt32(1) << 31;
}  // namespace

bool TXlsReaderShareStringsVx::IsRich(Integer Index) const {
  // Does not check the index: callers have to do so first, as Text does.
  return (FEnds[static_cast<std::size_t>(Index)] & kRichString) != 0;
}

void TXlsReaderShareStringsVx::AddSimple(const String& Text) {
  // A member holds at most 256 MiB, far below the top bit.
  if (FTexts.size() + Text.size() >= kRichString) throw Exception("XLSX shared strings are too large to read");
  FTexts += Text;
  FEnds.push_back(static_cast<UInt32>(FTexts.size()));
}

TXlsReaderShareStringVx* TXlsReaderShareStringsVx::AddRich() {
  // A rich string adds nothing to FTexts and repeats the end of its predecessor, so the next plain
  // string still finds its beginning. The entry is pushed first, which makes Count() - 1 its index
  // below.
  FEnds.push_back(static_cast<UInt32>(FTexts.size()) | kRichString);
  auto& made = FObjects[Count() - 1];
  made = std::make_unique<TXlsReaderShareStringVx>();
  made->FStringType = shstRichStringVx;
  made->FRichValue = std::make_unique<TXlsReaderRichStringVx>(made.get());
  return made.get();
}

String TXlsReaderShareStringsVx::Text(Integer Index) const {
  if (Index < 0 || Index >= Count()) XlsReaderListIndexErrorVx(Index);
  // GetShString in turn calls Text, but only for an entry without an object. AddRich has already
  // made the object of a rich string, so the two cannot call each other in a circle.
  if (IsRich(Index)) return GetShString(Index)->Text();
  const std::size_t end = FEnds[static_cast<std::size_t>(Index)];
  // The beginning is the end of the entry before, without its flag. For "ab", a rich string and
  // "cde" the ends are 2, 2 with the flag, and 5, so the third text runs from 2 to 5.
  const std::size_t begin = Index == 0 ? 0 : FEnds[static_cast<std::size_t>(Index) - 1] & ~kRichString;
  return FTexts.substr(begin, end - begin);
}

TXlsReaderShareStringVx* TXlsReaderShareStringsVx::GetShString(Integer Index) const {
  if (Index < 0 || Index >= Count()) XlsReaderListIndexErrorVx(Index);
  auto& made = FObjects[Index];
  // An object for a plain string is made on first request and kept, so a string that is never
  // asked for costs just its characters and one offset. FObjects owns the object.
  if (!made) {
    made = std::make_unique<TXlsReaderShareStringVx>();
    made->FSimpleValue = Text(Index);
  }
  return made.get();
}

Variant TXlsReaderShareStringsVx::CellValue(Integer Index) const {
  // Large enough for the texts a column repeats, small beside any sheet.
  constexpr std::size_t kCacheSize = 4096;
  if (Index < 0 || Index >= Count()) XlsReaderListIndexErrorVx(Index);
  if (FValueCache.empty()) FValueCache.resize(kCacheSize);
  // Each index has one possible slot: 5 and 4101 share slot 5 and displace each other. The stored
  // index tells whose value the slot holds.
  TCachedValue& slot = FValueCache[static_cast<std::size_t>(Index) % kCacheSize];
  if (slot.Index != Index) {
    // The value is stored before the index, so that an exception from Text cannot leave a slot
    // that claims the wrong string.
    slot.Value = Text(Index);
    slot.Index = Index;
  }
  return slot.Value;
}

void TXlsReaderShareStringsVx::Clear() {
  // Swapping with an empty object gives the memory back, whereas clear() would keep the capacity.
  // Pointers obtained from GetShString are invalid after this.
  String().swap(FTexts);
  std::vector<UInt32>().swap(FEnds);
  FObjects.clear();
  std::vector<TCachedValue>().swap(FValueCache);
}

TXlsReaderSheetVx* TXlsReaderSheetsVx::GetSheet(const Variant& Sheet) const { return Items(Sheet.AsInteger()); }

// ---------------------------------------------------------------------------
// TXlsFileReaderVx

TXlsFileReaderVx::TXlsFileReaderVx()
    : FSheets(std::make_unique<TXlsReaderSheetsVx>(this)),
      FSharedStrings(std::make_unique<TXlsReaderShareStringsVx>(this)),
      FStyleSheet(std::make_unique<TXlsReaderStyleSheetVx>(this)),
      FRelStructure(std::make_unique<TXlsReaderRelStructureVx>(this)),
      FClrScheme(std::make_unique<TXlsReaderClrSchemeVx>(this)) {
  // Takes effect when ReadFromFile passes the limits on to the provider.
  FReadLimits.MaxRatio = XlsxMaxInflationRatioVx;
}

TXlsFileReaderVx::~TXlsFileReaderVx() = default;

// Empties the file list and the palette, and an empty palette is what makes ReadStyles load the
// default one. Sheets, strings and styles are not reset, which is one reason why a reader takes a
// single package.
void TXlsFileReaderVx::ClearAll() {
  FFileList.clear();
  FIndexedColors.clear();
}

bool TXlsFileReaderVx::HasMember(const String& MemberName) const {
  // Answers false when no package is open, where ReadPart and ReadPartNodes throw.
  return FZipFileProvider && FZipFileProvider->IndexOf(MemberName) >= 0;
}

// Loads a complete part as a document tree, for parts that are walked more than once or are small.
// Zip and XML errors are turned into messages that name the part.
std::unique_ptr<TXmlDocument> TXlsFileReaderVx::ReadPart(const String& MemberName) {
  if (!FZipFileProvider) throw Exception("TXlsFileReaderVx.ReadPart: no package is open");
  std::unique_ptr<TStream> stream;
  try {
    TStream* s = nullptr;
    FZipFileProvider->Read(MemberName, s);
    stream.reset(s);
  } catch (const EZipLimitError&) {
    throw Exception("XLSX package exceeds the size limit: " + MemberName);
  }
  auto doc = std::make_unique<TXmlDocument>();
  // Has to be set before loading, since the declaration is met during the parse.
  doc->SetRejectDocumentType(true);
  try {
    doc->LoadFromStream(stream.get());
  } catch (const EXmlDocTypeError&) {
    throw Exception("XLSX part '" + MemberName + "' contains a document type declaration");
  } catch (const EXmlDocError& E) {
    throw Exception("XLSX part '" + MemberName + "' is not well-formed XML: " + E.Message());
  }
  return doc;
}

// Streams a part through Body without building a tree. The reader lives only as long as the call,
// so Body must not keep a reference to it.
void TXlsFileReaderVx::ReadPartNodes(const String& MemberName,
                                     const std::function<void(TXmlPullReader& Reader)>& Body) {
  if (!FZipFileProvider) throw Exception("TXlsFileReaderVx.ReadPartNodes: no package is open");
  // The member is inflated as the parser asks for more, so that the limits
  // of the package can strike anywhere in Body.
  try {
    TStream* s = nullptr;
    FZipFileProvider->ReadStream(MemberName, s);
    std::unique_ptr<TStream> stream(s);
    // Declared after the stream it reads from, so it is destroyed first.
    TXmlPullReader reader(stream.get());
    reader.SetMaxNodeCount(FMaxPartNodes);
    // Runs inside the try block, so a parse or limit error raised by any Read within Body is
    // translated below.
    Body(reader);
  } catch (const EZipLimitError&) {
    throw Exception("XLSX package exceeds the size limit: " + MemberName);
  } catch (const EXmlDocTypeError&) {
    throw Exception("XLSX part '" + MemberName + "' contains a document type declaration");
  } catch (const EXmlLimitError&) {
    throw Exception("XLSX part '" + MemberName + "' holds too many elements");
  } catch (const EXmlDocError& E) {
    throw Exception("XLSX part '" + MemberName + "' is not well-formed XML: " + E.Message());
  }
}

void TXlsFileReaderVx::ReadFromFile(const String& AFileName) {
  if (FRead) throw Exception("TXlsFileReaderVx.ReadFromFile: the reader has already read a package");
  ClearAll();
  TCustomFileZipingProviderVxClass cls = ZipFileProviderClass();
  if (!cls) throw Exception("ZipFileProviderClass is not assigned");
  // Set before the file is opened: after a failed attempt the object holds partial data and cannot
  // be used for another. A missing provider class is reported earlier and leaves the flag unset.
  FRead = true;
  FZipFileProvider.reset(TCustomFileZipingProviderVx::CreateInstance(cls));
  if (!FZipFileProvider) throw Exception("ZipFileProviderClass is not assigned");
  // The limits must be in place before ReadFile, which already works on the archive.
  FZipFileProvider->SetReadLimits(FReadLimits);
  try {
    try {
      FZipFileProvider->ReadFile(AFileName);
    } catch (const EZipLimitError&) {
      throw Exception("XLSX package exceeds the size limit: " + AFileName);
    }
    const Integer count = FZipFileProvider->GetFileCount();
    for (Integer i = 0; i < count; ++i) FFileList.push_back(FZipFileProvider->GetFileName(i));
    // The order matters. The relationships name the other parts, theme colours are needed by the
    // styles, and palette and scheme by the runs of the shared strings. The workbook comes last
    // because it loads the sheets.
    ReadRelStructure();
    ReadTheme();
    ReadStyles();
    ReadSharedStrings();
    ReadWorkbookInfo();
  } catch (...) {
    try {
      FZipFileProvider->FinalizeZipFile();
    } catch (...) {
      // the first failure is the one to report
    }
    FZipFileProvider.reset();
    // Passes on the original exception: the one from FinalizeZipFile, if any, ended with its own
    // handler.
    throw;
  }
  FZipFileProvider->FinalizeZipFile();
  // From here on ReadPart throws, so whatever is needed from the package must have been read by
  // now.
  FZipFileProvider.reset();
}

void TXlsFileReaderVx::ReadRelStructure() {
  const String part = "xl/_rels/workbook.xml.rels";
  std::unique_ptr<TXmlDocument> doc = ReadPart(part);
  TAttrReader attrs(part);
  TXmlNode root = doc->DocumentElement();
  if (root.Name() != "Relationships") return;
  for (TXmlNode n = root.FirstChild(); n; n = n.NextSibling()) {
    if (n.Name() != "Relationship") continue;
    TXlsReaderRelStructureItemVx* item = FRelStructure->Add();
    item->FFileTarget = attrs.Required(n, "Target");
    item->FFullTypeName = attrs.Required(n, "Type");
    item->FId = attrs.Required(n, "Id");
    item->FTargetMode = n.Attribute("TargetMode");
    const std::size_t slash = item->FFullTypeName.rfind('/');
    // The type is a URI, and its last segment is the name compared elsewhere: one ending in
    // "/relationships/worksheet" gives "worksheet". What stands before it may differ between
    // files.
    item->FTypeName = slash == String::npos ? item->FFullTypeName : item->FFullTypeName.substr(slash + 1);
  }
}

// For parts that must lie in the package: an external target throws, and so does one that climbs
// out of it.
String XlsFileReadersVx::RelationshipMember(const TXlsReaderRelStructureItemVx* Rel) {
  if (Rel->TargetMode() == "External") OutsidePackage(Rel->FileTarget());
  return XlsxResolveTargetVx("xl/workbook.xml", Rel->FileTarget());
}

void TXlsFileReaderVx::ReadSharedStrings() {
  // The relationship names the part; packages without one use the usual name.
  const TXlsReaderRelStructureItemVx* rel = FRelStructure->GetItemById("sharedStrings", "");
  const String part = rel ? RelationshipMember(rel) : String("xl/sharedStrings.xml");
  // The part is optional: a workbook without shared text has none, and the list then stays empty.
  if (!HasMember(part)) return;
  ReadPartNodes(part, [&](TXmlPullReader& X) {
    // Passes over the declaration and comments up to the root element.
    while (X.Read() && X.Kind() != TXmlPullReader::xpkElement) {
    }
    if (X.Kind() != TXmlPullReader::xpkElement || X.Name() != "sst" || X.IsEmptyElement()) return;
    while (X.Read() && X.Depth() > 0) {
      if (X.Kind() != TXmlPullReader::xpkElement) continue;
      if (X.Name() != "si") {
        X.Skip();
        continue;
      }
      // Cells refer to strings by position, so each "si" must add exactly one entry.
      ReadSharedString(X);
    }
  });
  // What the texts grew by is not kept while the sheets are read.
  FSharedStrings->FTexts.shrink_to_fit();
  FSharedStrings->FEnds.shrink_to_fit();
}

// One "si": its first "t" makes a plain string; "r" runs make a rich one
// until then.
void TXlsFileReaderVx::ReadSharedString(TXmlPullReader& X) {
  // Every way out of this method adds one entry, an empty one if need be. Leaving one out would
  // shift the index of each later string.
  if (X.IsEmptyElement()) {
    FSharedStrings->AddSimple(String());
    return;
  }
  // The depth tells the end of this item from the ends of elements nested in it.
  const Integer depth = X.Depth();
  // Runs are collected aside, because a "t" may still turn the item into a plain string. Nothing
  // then has to be taken back from the shared list.
  std::vector<std::unique_ptr<TXlsReaderRichStringItemVx>> runs;
  while (X.Read() && !(X.Kind() == TXmlPullReader::xpkEndElement && X.Depth() == depth)) {
    if (X.Kind() != TXmlPullReader::xpkElement) continue;
    if (X.Name() == "t") {
      FSharedStrings->AddSimple(XlsxDecodeTextVx(X.ReadElementText()));
      // The rest of the item is not read.
      while (X.Read() && !(X.Kind() == TXmlPullReader::xpkEndElement && X.Depth() == depth)) {
      }
      return;
    }
    if (X.Name() != "r" || X.IsEmptyElement()) {
      // An empty run keeps its place as an item without text. Other elements are skipped with
      // their content, so that the "t" inside a phonetic "rPh" is not mistaken for the text of the
      // item.
      if (X.Name() == "r") runs.push_back(std::make_unique<TXlsReaderRichStringItemVx>());
      X.Skip();
      continue;
    }
    auto run = std::make_unique<TXlsReaderRichStringItemVx>();
    const Integer runDepth = X.Depth();
    while (X.Read() && !(X.Kind() == TXmlPullReader::xpkEndElement && X.Depth() == runDepth)) {
      if (X.Kind() != TXmlPullReader::xpkElement) continue;
      if (X.Name() == "rPr") {
        // Run properties are few and small: read as a document of their own.
        TXmlDocument doc;
        doc.LoadFromString(X.ReadOuterXml());
        // Created only when the run has properties: a null FFontStyle means that the run brings no
        // font of its own.
        run->FFontStyle = std::make_unique<TXlsReaderStyleFont>();
        ReadFont(doc.DocumentElement(), run->FFontStyle.get());
      } else if (X.Name() == "t") {
        run->FValue = XlsxDecodeTextVx(X.ReadElementText());
      } else {
        X.Skip();
      }
    }
    runs.push_back(std::move(run));
  }
  if (runs.empty()) {
    FSharedStrings->AddSimple(String());
    return;
  }
  TXlsReaderRichStringVx& rich = *FSharedStrings->AddRich()->FRichValue;
  for (auto& run : runs) {
    // The list makes its own items, so the contents are moved over rather than the collected
    // objects.
    TXlsReaderRichStringItemVx* item = rich.Add();
    item->FFontStyle = std::move(run->FFontStyle);
    item->FValue = std::move(run->FValue);
  }
}

void TXlsFileReaderVx::ReadWorkbookInfo() {
  const TXlsReaderRelStructureItemVx* rel = nullptr;
  const String part = "xl/workbook.xml";
  std::unique_ptr<TXmlDocument> doc = ReadPart(part);
  TAttrReader attrs(part);
  TXmlNode root = doc->DocumentElement();
  if (root.Name() != "workbook") return;
  TXmlNode sheets = root.FindChild("sheets");
  for (TXmlNode n = sheets.FirstChild(); n; n = n.NextSibling()) {
    if (n.Name() != "sheet") continue;
    const String name = XlsxDecodeTextVx(attrs.Required(n, "name"));
    const String rid = attrs.Required(n, "r:id");
    // Looked up by id alone. The type is tested afterwards, to tell worksheets from other sheets.
    rel = FRelStructure->GetItemById("", rid);
    // A chart sheet or dialog sheet holds no cells: it is left out.
    if (!rel || rel->TypeName() != "worksheet") continue;
    // Sheets keep the order of the workbook part, and WriteToXlsMemFile relies on it when it pairs
    // them with worksheets by index.
    TXlsReaderSheetVx* sheet = FSheets->Add(name, rid);
    // Reads the cells at once, while the package is still open. A target outside the package ends
    // the whole reading.
    sheet->LoadSheetData(RelationshipMember(rel));
  }
}

void TXlsFileReaderVx::CheckSheetNames() const {
  // The model's own rules, on a scratch workbook: nothing of the real one
  // changes before every name is known to be accepted.
  TXlsMemFileVx scratch;
  // Starts the scratch workbook from the same state as the real one, which is also cleared before
  // its sheets are added.
  scratch.Clear();
  for (Integer i = 0; i < FSheets->Count(); ++i) scratch.Workbook()->AddWorksheet(FSheets->Items(i)->Name());
}

void TXlsFileReaderVx::LoadSheetList(TXlsMemFileVx* XlsMemFile) {
  for (Integer i = 0; i < FSheets->Count(); ++i) XlsMemFile->Workbook()->AddWorksheet(FSheets->Items(i)->Name());
}

void TXlsFileReaderVx::WriteToXlsMemFile(TXlsMemFileVx* XlsMemFile) {
  if (!XlsMemFile) throw EArgumentNilException("TXlsFileReaderVx.WriteToXlsMemFile: no file object");
  // The three steps depend on their order: a refused name throws before Clear touches the caller's
  // workbook, and adding the sheets to a cleared one makes worksheet i the counterpart of sheet i.
  CheckSheetNames();
  XlsMemFile->Clear();
  LoadSheetList(XlsMemFile);
  for (Integer i = 0; i < FSheets->Count(); ++i) {
    TXlsReaderSheetVx* sheet = FSheets->Items(i);
    // Without handing over, the reader keeps its cells after the transfer.
    if (!FHandOverCells) {
      LoadSheet(XlsMemFile->Workbook()->GetWorksheet(i), sheet);
      continue;
    }
    // Handed over, the rows must not keep cells freed on the way, also when
    // the transfer fails.
    TScopeGuard OnExit([&] { sheet->SheetData()->ReleaseCellsBefore(nullptr); });
    // The guard above fires at the end of each turn, so the rows of one sheet are dealt with
    // before the next is loaded.
    LoadSheet(XlsMemFile->Workbook()->GetWorksheet(i), sheet);
  }
}

// ---------------------------------------------------------------------------
// Registration with the workbook model

void TXlsFileReaderVx::LoadXlsMemFile(TXlsMemFileVx* XlsFile, const String& FileName) {
  TXlsFileReaderVx reader;
  // Possible because the reader is local: nobody asks it for cells after the transfer.
  reader.FHandOverCells = true;
  // A failure in here throws before XlsFile has been touched.
  reader.ReadFromFile(FileName);
  // The cells hold their texts: the transfer needs no shared strings.
  reader.FSharedStrings->Clear();
  reader.WriteToXlsMemFile(XlsFile);
}

// Called during static initialisation through the object defined below, so the model knows the
// reader without an explicit call.
TXlsFileReaderVx::TModelReaderRegistrar::TModelReaderRegistrar() { RegisterXlsMemFileReaderVx(&LoadXlsMemFile); }

TXlsFileReaderVx::TModelReaderRegistrar::~TModelReaderRegistrar() {
  // Withdraws the function only if it is still the registered one, so that a reader registered
  // later by someone else stays in place.
  if (XlsMemFileReaderVx() == &LoadXlsMemFile) RegisterXlsMemFileReaderVx(nullptr);
}

TXlsFileReaderVx::TModelReaderRegistrar TXlsFileReaderVx::FModelReaderRegistrar;

}  // namespace vx
