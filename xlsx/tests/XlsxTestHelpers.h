#pragma once
// Saving workbooks and reading the packages back for the writer's tests: the
// members through the platform's zip archive, the parts as XML documents.
// When VX_XLSX_CHECK_DIR is set, every saved package is also copied there
// for the independent checks (openpyxl, LibreOffice) that ctest runs.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "platform/rtl/Streams.h"
#include "platform/rtl/XmlDoc.h"
#include "platform/rtl/ZipArchive.h"
#include "xlsx/XlsMemFilesVx.h"

namespace vx {

// The workbook's sheet at index I.
inline TXlsWorksheetVx* Sheet(TXlsMemFileVx& F, Integer I = 0) { return F.Workbook()->Worksheets(Variant(I)); }

// A colour from its red, green and blue parts.
constexpr TColor Rgb(unsigned R, unsigned G, unsigned B) { return static_cast<TColor>(R | (G << 8) | (B << 16)); }

// Per process: ctest runs the program's tests in parallel processes.
inline String XlsxTempPath(const String& Name) {
  return ::testing::TempDir() + "vx_xlsx_" + std::to_string(::getpid()) + "_" + Name + ".xlsx";
}

inline String XlsxCheckDir() {
  const char* d = std::getenv("VX_XLSX_CHECK_DIR");
  return d ? String(d) : String();
}

inline void XlsxWriteTextFile(const String& FileName, const String& Text) {
  std::ofstream f(FileName, std::ios::binary);
  f << Text;
}

inline String XlsxReadTextFile(const String& FileName) {
  std::ifstream f(FileName, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Saves XlsFile under a test name; the package's path is returned.
inline String SaveXlsx(TXlsMemFileVx& XlsFile, const String& Name) {
  String path = XlsxTempPath(Name);
  XlsFile.SaveToFile(path);
  String dir = XlsxCheckDir();
  if (!dir.empty()) XlsxWriteTextFile(dir + "/" + Name + ".xlsx", XlsxReadTextFile(path));
  return path;
}

// An open package.
class TXlsxPackage {
 public:
  explicit TXlsxPackage(const String& FileName) { FZip.OpenRead(FileName); }

  std::vector<String> Members() const {
    std::vector<String> r;
    for (Integer i = 0; i < FZip.FileCount(); ++i) r.push_back(FZip.FileName(i));
    return r;
  }
  String Text(const String& Member) {
    std::unique_ptr<TStream> s(FZip.Read(Member));
    String r(static_cast<std::size_t>(s->Size()), '\0');
    if (!r.empty()) s->ReadBuffer(r.data(), static_cast<Int64>(r.size()));
    return r;
  }
  // The part parsed; a part that is not well-formed fails the test.
  std::unique_ptr<TXmlDocument> Xml(const String& Member) {
    auto doc = std::make_unique<TXmlDocument>();
    doc->LoadFromString(Text(Member));
    return doc;
  }

 private:
  TZipArchive FZip;
};

// The names of Node's child elements in order.
inline std::vector<String> ChildNames(TXmlNode Node) {
  std::vector<String> r;
  for (TXmlNode c = Node.FirstChild(); c; c = c.NextSibling()) r.push_back(c.Name());
  return r;
}

// "name=value" of Node's attributes in order.
inline std::vector<String> Attributes(TXmlNode Node) {
  std::vector<String> r;
  for (Integer i = 0; i < Node.AttributeCount(); ++i) r.push_back(Node.AttributeName(i) + "=" + Node.AttributeValue(i));
  return r;
}

}  // namespace vx
