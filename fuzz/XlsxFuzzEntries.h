#pragma once
// The entry of the XLSX reader's fuzzer. An input that begins "PK" is a whole
// package; any other input is one member, built into a small package with
// the zip provider: its first byte chooses the worksheet (odd) or the shared
// strings (even), the rest is the member's XML. The package is loaded into a
// workbook that holds a value already: a load that fails must leave it as it
// was; one that succeeds must save, and the saved package must load again.
// Only the library's exceptions may leave.

#include <cstdint>
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "fuzz/IniFileFuzzEntries.h"  // FuzzDirectory, WriteFuzzFile
#include "platform/rtl/Exceptions.h"
#include "xlsx/XlsMemFilesVx.h"
#include "xlsx/ZipFileProviderVx.h"

namespace vx::fuzz {

// A one-sheet package around Member (a worksheet or the shared strings).
inline void WriteXlsxFuzzPackage(const String& FileName, bool IsSheet, const String& Member) {
  const String ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const String rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const String sheet = IsSheet ? Member
                               : "<worksheet xmlns=\"" + ns + "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v>"
                                 "</c><c r=\"B1\" t=\"s\"><v>1</v></c></row></sheetData></worksheet>";
  const String strings = IsSheet ? "<sst xmlns=\"" + ns + "\"><si><t>one</t></si><si><t>two</t></si></sst>" : Member;
  const struct {
    const char* Name;
    String Text;
  } members[] = {
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
       "<Relationship Id=\"rId2\" Type=\"" + rel + "/styles\" Target=\"styles.xml\"/>"
       "<Relationship Id=\"rId3\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
      {"xl/workbook.xml", "<workbook xmlns=\"" + ns + "\" xmlns:r=\"" + rel +
                              "\"><sheets><sheet name=\"Fuzz\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/styles.xml", "<styleSheet xmlns=\"" + ns + "\"><fonts><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
                        "</fonts><fills><fill/></fills><borders><border/></borders><cellXfs><xf/><xf fontId=\"0\"/>"
                        "</cellXfs></styleSheet>"},
      {"xl/worksheets/sheet1.xml", sheet},
      {"xl/sharedStrings.xml", strings},
  };
  TSystemZipFileProviderVx zip;
  zip.InitZipFileWriting(FileName);
  for (const auto& m : members) {
    TStringStream data(m.Text);
    zip.AddFile(&data, m.Name);
  }
  zip.FinalizeZipFile();
}

inline int FuzzXlsxReader(const uint8_t* Data, size_t Size) {
  const String file = FuzzDirectory() + "/fuzz.xlsx";
  const String saved = FuzzDirectory() + "/saved.xlsx";
  if (Size >= 2 && Data[0] == 'P' && Data[1] == 'K') {
    WriteFuzzFile(file, Data, Size);
  } else {
    if (Size == 0) return 0;
    WriteXlsxFuzzPackage(file, (Data[0] & 1) != 0, String(reinterpret_cast<const char*>(Data) + 1, Size - 1));
  }
  TXlsMemFileVx book;
  book.Workbook()->Worksheets(Variant(0))->GetCell(2, 3)->SetValue(Variant(String("kept")));
  bool loaded = false;
  try {
    book.LoadFromFile(file);
    loaded = true;
  } catch (const Exception&) {
  }
  if (!loaded) {
    if (book.Workbook()->WorksheetCount() != 1 ||
        book.Workbook()->Worksheets(Variant(0))->GetCell(2, 3)->Value().AsString() != "kept")
      InvariantBroken("a failed load changed the workbook");
    return 0;
  }
  try {
    book.SaveToFile(saved);
  } catch (const Exception&) {
    InvariantBroken("a workbook that loaded does not save");
    return 0;
  }
  TXlsMemFileVx again;
  try {
    again.LoadFromFile(saved);
  } catch (const Exception&) {
    InvariantBroken("a saved workbook does not load again");
    return 0;
  }
  if (again.Workbook()->WorksheetCount() != book.Workbook()->WorksheetCount())
    InvariantBroken("the saved workbook has other worksheets");
  return 0;
}

}  // namespace vx::fuzz
