#pragma once
// Packages for the reader's tests: minimal parts around the part under test,
// zipped into a temporary file.

#include <map>

#include "xlsx/XlsFileReadersVx.h"
#include "xlsx/tests/XlsxTestHelpers.h"

namespace vx {

inline const char* kSmlNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline const char* kRelTypes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

inline String XlsxRelsPart(const std::vector<std::pair<String, String>>& TypeAndTarget) {
  String r = "<?xml version=\"1.0\"?><Relationships "
             "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  int id = 1;
  for (const auto& [type, target] : TypeAndTarget)
    r += "<Relationship Id=\"rId" + std::to_string(id++) + "\" Type=\"" + kRelTypes + type + "\" Target=\"" +
         target + "\"/>";
  return r + "</Relationships>";
}

// A styles part with the given inner text (fonts, fills, ... as the test
// needs); without one, a font, the two usual fills, a border and one format.
inline String XlsxStylesPart(const String& Inner = String()) {
  return String("<?xml version=\"1.0\"?><styleSheet xmlns=\"") + kSmlNs + "\">" +
         (Inner.empty() ? "<fonts><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
                          "<fills><fill><patternFill patternType=\"none\"/></fill>"
                          "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
                          "<borders><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
                          "<cellXfs><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellXfs>"
                        : Inner) +
         "</styleSheet>";
}

inline String XlsxSheetPart(const String& Inner) {
  return String("<?xml version=\"1.0\"?><worksheet xmlns=\"") + kSmlNs + "\" xmlns:r=\"" + kRelNs + "\">" + Inner +
         "</worksheet>";
}

// The members of a one-sheet package ("Sheet1") whose sheet part holds
// SheetInner; tests replace or add members.
inline std::map<String, String> XlsxMembers(const String& SheetInner, const String& StylesInner = String()) {
  return {
      {"xl/_rels/workbook.xml.rels", XlsxRelsPart({{"worksheet", "worksheets/sheet1.xml"}, {"styles", "styles.xml"}})},
      {"xl/workbook.xml", String("<?xml version=\"1.0\"?><workbook xmlns=\"") + kSmlNs + "\" xmlns:r=\"" + kRelNs +
                              "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/styles.xml", XlsxStylesPart(StylesInner)},
      {"xl/worksheets/sheet1.xml", XlsxSheetPart(SheetInner)},
  };
}

inline String WriteXlsxPackage(const std::map<String, String>& Members, const String& Name) {
  const String path = XlsxTempPath(Name);
  TZipArchive zip;
  zip.OpenWrite(path);
  for (const auto& [name, text] : Members)
    zip.AddFile(name, [&text](TStream& Out) { Out.WriteBuffer(text.data(), static_cast<Int64>(text.size())); });
  zip.Close();
  return path;
}

// A reader that has read the package.
inline std::unique_ptr<TXlsFileReaderVx> ReadXlsxPackage(const std::map<String, String>& Members,
                                                         const String& Name) {
  auto reader = std::make_unique<TXlsFileReaderVx>();
  const String path = WriteXlsxPackage(Members, Name);
  reader->ReadFromFile(path);
  std::remove(path.c_str());
  return reader;
}

// The message of what Load raises; empty when it raises nothing.
template <typename F>
String RaisedMessage(F&& Load) {
  try {
    Load();
  } catch (const Exception& e) {
    return e.Message();
  }
  return String();
}

}  // namespace vx
