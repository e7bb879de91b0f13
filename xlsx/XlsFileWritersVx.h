#pragma once
// The XLSX writer: saves a workbook of the in-memory model (TXlsMemFileVx) as
// an Office Open XML spreadsheet package (transitional) in a zip archive made
// by the registered zip provider. TXlsMemFileVx::SaveToFile runs it: this
// unit registers itself as the model's writer when the library loads.
//
// The package holds, in this order: "xl/theme/theme1.xml", "_rels/.rels",
// "docProps/app.xml", "docProps/core.xml", "xl/_rels/workbook.xml.rels",
// "xl/workbook.xml", "[Content_Types].xml", "xl/worksheets/sheet1.xml" ..
// "sheetN.xml" in tab order, "xl/styles.xml". Cell text is written inline.
//
// Worksheet parts are XML documents for everything but the cells; the rows
// and cells are written as text straight into the zip member in place of the
// empty sheetData element, a block at a time, so that no worksheet's text is
// ever held whole. The file is written under a temporary name beside the
// target and renamed over it when complete: a failed save leaves an existing
// file as it was.
//
// Texts reach the package as XML 1.0 allows: NUL becomes a blank, the other
// control characters (carriage return included) and U+FFFE, U+FFFF become
// _xHHHH_, a literal "_xHHHH_" keeps its underscore as _x005F_, and
// ill-formed UTF-8 becomes U+FFFD.

#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/Persistent.h"
#include "platform/rtl/Variant.h"
#include "platform/rtl/XmlDoc.h"
#include "xlsx/XlsMemFilesVx.h"
#include "xlsx/ZipFileProviderVx.h"

namespace vx {

namespace XlsFileWritersVx {
// The variant's text with "." as decimal separator whatever the locale (the
// shared format settings are not touched): for Double and Single values the
// text SysFloatToStr gives, for Currency CurrToStr's; other kinds as AsString.
String SysVarToStr(const Variant& V);
}  // namespace XlsFileWritersVx

// Appends the text SysFloatToStr gives for Value (15 significant digits, "."
// as decimal separator), without the cost of the general conversion for the
// numbers that are short.
void XlsxAppendFloatTextVx(String& Dest, Double Value);
// Text as the package may hold it (see the unit comment); XmlEscape also
// escapes "&", "<" and ">" for element content.
void XlsxAppendSafeTextVx(String& Dest, const char* Text, std::size_t Length, bool XmlEscape);
String XlsxSafeTextVx(const String& Text);
// The text of a date-time cell before 1 March 1900 and the serial numbers of
// spreadsheet programs, which count a 29 February 1900: date-times from
// 1 March 1900 on are the TDateTime itself, from 1 January 1900 on one less;
// earlier ones are written as text (XlsxDateTimeTextVx).
bool XlsxDateTimeIsTextVx(TDateTime Value);
Double XlsxDateTimeSerialVx(TDateTime Value);
// "yyyy-mm-dd", or "yyyy-mm-dd hh:nn:ss" when the time of day is not zero.
String XlsxDateTimeTextVx(TDateTime Value);

// Writes one package. Create it over a file object (not owned), call
// WritetToFile once, free it. Without a registered zip provider class
// WritetToFile raises "ZipFileProviderClass is not assigned" before any file
// is touched; other failures of the provider, the files and the XML propagate
// after the provider was finalized and freed and the temporary file removed.
class TXlsxFileWriterVx : public TPersistent {
  VX_CLASS(TXlsxFileWriterVx, TPersistent)
 public:
  // Writes the content of a zip member.
  using TMemberWriterVx = std::function<void(TStream& Out)>;

  explicit TXlsxFileWriterVx(TXlsMemFileVx* XlsFile);
  ~TXlsxFileWriterVx() override;
  TXlsxFileWriterVx(const TXlsxFileWriterVx&) = delete;
  TXlsxFileWriterVx& operator=(const TXlsxFileWriterVx&) = delete;

  // One-based number of the row and of the cell being written.
  Integer CurRowNum() const { return FCurRow + 1; }
  Integer CurColNum() const { return FCurCol + 1; }
  Integer GetCurRowNum() const { return CurRowNum(); }
  Integer GetCurColNum() const { return CurColNum(); }

  // Builds a worksheet's document: every element but the content of cols,
  // sheetData and the pane, with autoFilter and mergeCells.
  std::unique_ptr<TXmlDocument> CreateSheetXml(bool IsFirstSheet, TXlsWorksheetVx* Worksheet);

  // Writes the whole package to the file (created or replaced).
  virtual void WritetToFile(const String& AFileName);

 protected:
  // The column's width, 8.43 without a column object (unused by the writer).
  virtual Double GetColWidth(Integer SheetIndex, Integer ColIndex);
  // The column object, or nullptr when it was never created.
  virtual TXlsFileColumnVx* GetColumn(Integer SheetIndex, Integer ColIndex);
  // True when the worksheet has no rows to write.
  virtual bool InitTableCheckEof(Integer SheetIndex);
  // True when Row lies beyond the worksheet's last row.
  virtual bool InitRowCheckEof(Integer SheetIndex, Integer Row);
  // Cells written per row: the dimension's last column + 1, 0 without cells.
  virtual Integer GetColCount(Integer SheetIndex);
  // Creates the provider and starts the archive.
  virtual void InitFileData();
  virtual void CreateXMLs();
  // Adds the seven fixed parts to the archive.
  virtual void CreateStaticXMLs();
  // Builds the worksheet documents and the styles skeleton.
  virtual void CreateDynamicXMLs();
  // Adds the worksheet parts, then the styles part.
  virtual void WriteXMLs();
  // Completes the worksheet's document (cols, pane) and adds its part with
  // the rows written into it.
  virtual void WriteSheetXML(Integer SheetIndex, TXmlDocument& Doc);
  virtual void WriteColumnsSec(Integer SheetIndex, TXmlNode Cols);
  virtual void WriteStylesXML();
  // Adds the pane of frozen columns and rows to the sheet view.
  virtual void WriteSheetViewInfo(Integer SheetIndex);
  virtual void WriteMergeCellsInfo(TXlsWorksheetVx* Worksheet, TXmlDocument& Doc);
  virtual void WriteAutoFilterInfo(TXlsWorksheetVx* Worksheet, TXmlDocument& Doc);
  // Writes the serialized document into Output with Rows writing the rows
  // text in place of the empty sheetData element.
  virtual void MergeSheetXMLAndRowsSream(TXmlDocument& Doc, const TMemberWriterVx& Rows, TStream& Output);
  // Completes the archive and frees the provider.
  virtual void SaveDataToFile();
  // Appends the text of row Row, or sets Eof when it lies beyond the last.
  // The rows walk calls it for the rows, top to bottom, that hold a cell or
  // have a height, hidden mark, outline level or collapsed mark of their
  // own; other rows are left out, as spreadsheet programs do. The cells of
  // the row that exist and lie below GetColCount go through WriteValue, in
  // column order, each with FCurCol set to its column.
  virtual void WriteRow(String& Rows, TXmlNode SheetData, Integer SheetIndex, Integer Row, bool& Eof);
  // Appends the cell's text when the cell exists; the column advances.
  virtual void WriteValue(String& Rows, Integer SheetIndex, Integer Col, Integer Row);
  // The existing cell or nullptr; never creates one. The rows walk asks it
  // only for the cells the worksheet holds.
  virtual TXlsFileCellVx* GetCell(Integer SheetIndex, Integer Col, Integer Row);

  TXlsWorksheetVx* Worksheet(Integer SheetIndex) const;
  TCustomFileZipingProviderVx* ZipFileProvider() const { return FZipFileProvider.get(); }

 private:
  void AddPart(TXmlDocument& Doc, const String& MemberName);
  void WriteRows(Integer SheetIndex, TStream& Out);
  // The worksheet whose rows are being written, found without a lookup.
  TXlsWorksheetVx* SheetAt(Integer SheetIndex) const;
  // Sorts the existing cells of the worksheet by row, for walking each row's
  // cells without probing the empty slots; ReleaseRowCells frees the index.
  void IndexRowCells(Integer SheetIndex);
  void ReleaseRowCells();
  bool RowHasCells(Integer Row) const;

  Integer FCurCol = 0;
  Integer FCurRow = 0;
  std::vector<std::unique_ptr<TXmlDocument>> FXMLSheets;
  std::unique_ptr<TXmlDocument> FXMLStyles;
  std::unique_ptr<TCustomFileZipingProviderVx> FZipFileProvider;
  Integer FColCount = 0;
  String FFileName;
  TXlsMemFileVx* FXlsFile;
  // The worksheet whose rows are being written, its column letters and the
  // current row's number as text, for cell references.
  Integer FSheetIndex = -1;
  TXlsWorksheetVx* FSheet = nullptr;
  std::vector<String> FColLetters;
  String FRowNumText;
  // The index of IndexRowCells (worksheet FIndexedSheet): the columns of the
  // cells of row r are FRowCellCols[FRowCellStart[r] .. FRowCellStart[r + 1]),
  // ascending.
  Integer FIndexedSheet = -1;
  std::vector<std::size_t> FRowCellStart;
  std::vector<Integer> FRowCellCols;
};

}  // namespace vx
