#pragma once
// The data grid into a worksheet of the in-memory workbook: an optional grid
// header text row, the title rows (merged cells for multi-level titles), the
// data rows in the grid's order (group caption and group footer rows with an
// outline when the grid groups), the footer rows with sums and counts as
// formulas, an optional grid footer text row, frames around the blocks, an
// autofilter and frozen panes. Fonts, fills, alignment, wrapping and number
// formats follow the grid's cells.
//
// The exporter is a plain object with one virtual operation per element of
// the sheet, so that a derived class substitutes how a value or a format is
// obtained (the data grid's export unit holds two that change the value).

#include <memory>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "impexp/ExportProgressVx.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Graphics.h"
#include "xlsx/XlsMemFilesVx.h"

namespace vx {

class TDBGridMultiTitleExportNodeVx;

// Options of the XLSX routines of the data grid: fill colours, and the
// values as displayed or as edit texts in place of the field values.
enum TDBGridVxExportAsXlsxOption { xlsxColoredVx, xlsxDataAsDisplayText, xlsxDataAsEditText };
VX_ENUM_NAMES(TDBGridVxExportAsXlsxOption, xlsxColoredVx, xlsxDataAsDisplayText, xlsxDataAsEditText)
using TDBGridVxExportAsXlsxOptions = TSet<TDBGridVxExportAsXlsxOption, 3>;
VX_SET_NAME(TDBGridVxExportAsXlsxOptions)

// Field types every spreadsheet export writes as an empty cell: bytes,
// BLOBs, graphics and OLE objects.
bool DBGridVxIsBinaryFieldType(TFieldType DataType);

// What the workbook exporter exports and how. Owns its column list (not the
// columns) and its two fonts; a change of either font marks it stored.
class TDBGridVxXlsMemFileExportOptions : public TPersistent {
  VX_CLASS(TDBGridVxXlsMemFileExportOptions, TPersistent)
 public:
  TDBGridVxXlsMemFileExportOptions();
  ~TDBGridVxXlsMemFileExportOptions() override;
  // From another options object every property, each Stored flag after its
  // font; from anything else nothing.
  void Assign(TPersistent* Source) override;

  // False: everything, not the grid's selection.
  bool IsExportSelecting() const { return FIsExportSelecting; }
  void SetIsExportSelecting(bool Value) { FIsExportSelecting = Value; }
  // Empty: the columns the walk chooses.
  TColumnsVxList* ExportColumns() const { return FExportColumns.get(); }
  // Clears the own list and adds every column of Value.
  void SetExportColumns(TColumnsVxList* Value);
  bool IsExportTitle() const { return FIsExportTitle; }
  void SetIsExportTitle(bool Value) { FIsExportTitle = Value; }
  bool IsExportFooter() const { return FIsExportFooter; }
  void SetIsExportFooter(bool Value) { FIsExportFooter = Value; }
  // Font name, colour, size, bold, italic, underline.
  bool IsExportFontFormat() const { return FIsExportFontFormat; }
  void SetIsExportFontFormat(bool Value) { FIsExportFontFormat = Value; }
  bool IsExportFillColor() const { return FIsExportFillColor; }
  void SetIsExportFillColor(bool Value) { FIsExportFillColor = Value; }
  // Horizontal and vertical alignment, word wrap.
  bool IsExportCellFormat() const { return FIsExportCellFormat; }
  void SetIsExportCellFormat(bool Value) { FIsExportCellFormat = Value; }
  // Number formats from display formats.
  bool IsExportDisplayFormat() const { return FIsExportDisplayFormat; }
  void SetIsExportDisplayFormat(bool Value) { FIsExportDisplayFormat = Value; }
  bool IsCreateAutoFilter() const { return FIsCreateAutoFilter; }
  void SetIsCreateAutoFilter(bool Value) { FIsCreateAutoFilter = Value; }
  bool IsExportFreezeZones() const { return FIsExportFreezeZones; }
  void SetIsExportFreezeZones(bool Value) { FIsExportFreezeZones = Value; }
  bool IsFooterSumsAsFormula() const { return FIsFooterSumsAsFormula; }
  void SetIsFooterSumsAsFormula(bool Value) { FIsFooterSumsAsFormula = Value; }
  bool IsExportDataGrouping() const { return FIsExportDataGrouping; }
  void SetIsExportDataGrouping(bool Value) { FIsExportDataGrouping = Value; }
  const String& GridHeaderText() const { return FGridHeaderText; }
  void SetGridHeaderText(const String& Value) { FGridHeaderText = Value; }
  TFont* GridHeaderFont() const { return FGridHeaderFont.get(); }
  void SetGridHeaderFont(TFont* Value) { FGridHeaderFont->Assign(Value); }
  bool GridHeaderFontStored() const { return FGridHeaderFontStored; }
  void SetGridHeaderFontStored(bool Value) { FGridHeaderFontStored = Value; }
  const String& GridFooterText() const { return FGridFooterText; }
  void SetGridFooterText(const String& Value) { FGridFooterText = Value; }
  TFont* GridFooterFont() const { return FGridFooterFont.get(); }
  void SetGridFooterFont(TFont* Value) { FGridFooterFont->Assign(Value); }
  bool GridFooterFontStored() const { return FGridFooterFontStored; }
  void SetGridFooterFontStored(bool Value) { FGridFooterFontStored = Value; }
  // Empty: the worksheet keeps its name.
  const String& SheetName() const { return FSheetName; }
  void SetSheetName(const String& Value) { FSheetName = Value; }

 protected:
  virtual void FontChanged(TObject* Sender);

 private:
  bool FIsExportSelecting = false;
  std::unique_ptr<TColumnsVxList> FExportColumns;
  bool FIsExportTitle = true;
  bool FIsExportFooter = true;
  bool FIsExportFontFormat = true;
  bool FIsExportFillColor = true;
  bool FIsExportCellFormat = true;
  bool FIsExportDisplayFormat = true;
  bool FIsCreateAutoFilter = true;
  bool FIsExportFreezeZones = true;
  bool FIsFooterSumsAsFormula = true;
  bool FIsExportDataGrouping = true;
  String FGridHeaderText;
  std::unique_ptr<TFont> FGridHeaderFont;
  bool FGridHeaderFontStored = false;
  String FGridFooterText;
  std::unique_ptr<TFont> FGridFooterFont;
  bool FGridFooterFontStored = false;
  String FSheetName;
};

// The value, formula and format computed for one cell. Clear resets every
// part to "not set" (Null, empty texts, unassigned alignments, clNone).
class TDBGridVxXlsMemFileExportCellParams : public TPersistent {
  VX_CLASS(TDBGridVxXlsMemFileExportCellParams, TPersistent)
 public:
  TDBGridVxXlsMemFileExportCellParams() { Clear(); }
  void Clear();

  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& V) { FValue = V; }
  // Without the leading "=".
  const String& Formula() const { return FFormula; }
  void SetFormula(const String& V) { FFormula = V; }
  TXlsFileCellHorzAlign HorzAlign() const { return FHorzAlign; }
  void SetHorzAlign(TXlsFileCellHorzAlign V) { FHorzAlign = V; }
  TXlsFileCellVertAlign VertAlign() const { return FVertAlign; }
  void SetVertAlign(TXlsFileCellVertAlign V) { FVertAlign = V; }
  bool WrapText() const { return FWrapText; }
  void SetWrapText(bool V) { FWrapText = V; }
  const String& NumberFormat() const { return FNumberFormat; }
  void SetNumberFormat(const String& V) { FNumberFormat = V; }
  TColor FillColor() const { return FFillColor; }
  void SetFillColor(TColor V) { FFillColor = V; }
  const String& FontName() const { return FFontName; }
  void SetFontName(const String& V) { FFontName = V; }
  TColor FontColor() const { return FFontColor; }
  void SetFontColor(TColor V) { FFontColor = V; }
  Integer FontSize() const { return FFontSize; }
  void SetFontSize(Integer V) { FFontSize = V; }
  bool FontIsBold() const { return FFontIsBold; }
  void SetFontIsBold(bool V) { FFontIsBold = V; }
  bool FontIsItalic() const { return FFontIsItalic; }
  void SetFontIsItalic(bool V) { FFontIsItalic = V; }
  bool FontIsUnderline() const { return FFontIsUnderline; }
  void SetFontIsUnderline(bool V) { FFontIsUnderline = V; }
  // Name, colour, size and the three styles of Font.
  void SetFont(TFont* Font);

 private:
  Variant FValue;
  String FFormula;
  TXlsFileCellHorzAlign FHorzAlign = chaUnassignedVx;
  TXlsFileCellVertAlign FVertAlign = cvaUnassignedVx;
  bool FWrapText = false;
  String FNumberFormat;
  TColor FFillColor = clNone;
  String FFontName;
  TColor FFontColor = clNone;
  Integer FFontSize = 0;
  bool FFontIsBold = false;
  bool FFontIsItalic = false;
  bool FFontIsUnderline = false;
};

class TDBGridVxToXlsMemFileExporter;

// What the exporter knows of a data cell before it computes it.
class TDBGridVxXlsMemFileExportInDataCellParamsVx : public TPersistent {
  VX_CLASS(TDBGridVxXlsMemFileExportInDataCellParamsVx, TPersistent)
 public:
  Integer XlsColIndex() const { return FXlsColIndex; }
  TColumnVx* Column() const { return FColumn; }
  TColCellParamsVx* GridCellParams() const { return FGridCellParams; }

 private:
  friend class TDBGridVxToXlsMemFileExporter;
  Integer FXlsColIndex = 0;
  TColumnVx* FColumn = nullptr;
  TColCellParamsVx* FGridCellParams = nullptr;
};

// What the exporter knows of a footer cell before it computes it.
class TDBGridVxXlsMemFileExportFooterCellParams : public TPersistent {
  VX_CLASS(TDBGridVxXlsMemFileExportFooterCellParams, TPersistent)
 public:
  Integer XlsColIndex() const { return FXlsColIndex; }
  TColumnVx* Column() const { return FColumn; }
  Integer FooterRowInex() const { return FFooterRowInex; }
  TColumnFooterVx* Footer() const { return FFooter; }

 private:
  friend class TDBGridVxToXlsMemFileExporter;
  Integer FXlsColIndex = 0;
  TColumnVx* FColumn = nullptr;
  Integer FFooterRowInex = 0;
  TColumnFooterVx* FFooter = nullptr;
};

// What the exporter knows of a title cell; MultiTitleNode is nil for a
// plain title and Column nil for a super-title.
class TDBGridVxXlsMemFileExportTitleCellParams : public TPersistent {
  VX_CLASS(TDBGridVxXlsMemFileExportTitleCellParams, TPersistent)
 public:
  Integer XlsColIndex() const { return FXlsColIndex; }
  TColumnVx* Column() const { return FColumn; }
  Integer TitleRowIndex() const { return FTitleRowIndex; }
  TDBGridMultiTitleExportNodeVx* MultiTitleNode() const { return FMultiTitleNode; }

 private:
  friend class TDBGridVxToXlsMemFileExporter;
  Integer FXlsColIndex = 0;
  TColumnVx* FColumn = nullptr;
  Integer FTitleRowIndex = 0;
  TDBGridMultiTitleExportNodeVx* FMultiTitleNode = nullptr;
};

// Fills one worksheet from one data grid. Neither the workbook, the
// worksheet nor the grid is owned. One exporter serves one ExportGrid.
//
// Everything is placed from the start cell (FromCol, FromRow); after the
// export FinishRow is the row after the header, title, data and footer rows
// (the grid footer text row not counted) and FinishCol the column after the
// exported columns.
class TDBGridVxToXlsMemFileExporter : public TObject {
  VX_CLASS(TDBGridVxToXlsMemFileExporter, TObject)
 public:
  TDBGridVxToXlsMemFileExporter();
  ~TDBGridVxToXlsMemFileExporter() override;

  TCustomDBGridVx* Grid() const { return FGrid; }
  void SetGrid(TCustomDBGridVx* Value) { FGrid = Value; }
  // The columns actually exported (not owning them).
  TColumnsVxList* ExpCols() const { return FExpCols.get(); }
  TDBGridVxXlsMemFileExportOptions* ExportOptions() const { return FExportOptions.get(); }
  void SetExportOptions(TDBGridVxXlsMemFileExportOptions* Value) { FExportOptions->Assign(Value); }
  TXlsMemFileVx* XlsFile() const { return FXlsFile; }
  void SetXlsFile(TXlsMemFileVx* Value) { FXlsFile = Value; }
  TXlsWorksheetVx* Worksheet() const { return FWorksheet; }
  void SetWorksheet(TXlsWorksheetVx* Value) { FWorksheet = Value; }
  Integer FromCol() const { return FFromCol; }
  void SetFromCol(Integer Value) { FFromCol = Value; }
  Integer FromRow() const { return FFromRow; }
  void SetFromRow(Integer Value) { FFromRow = Value; }
  Integer FinishCol() const { return FFinishCol; }
  Integer FinishRow() const { return FFinishRow; }

  // Raised after a record once 100 ms of the platform clock have passed
  // since the last call, and once after the last record (the data grid
  // exports' progress event). Cancel leaves through the silent abort.
  const TDBGridVxExportProgressEvent& OnExportProgress() const { return FOnExportProgress; }
  void SetOnExportProgress(TDBGridVxExportProgressEvent Value) {
    FOnExportProgress = std::move(Value);
  }

  // Resolves the worksheet and the start cell, then DoExport.
  virtual void ExportGrid();

 protected:
  virtual TXlsWorksheetVx* GetDefaultWorksheet();
  virtual Integer GetDefaultFromCol() { return 0; }
  virtual Integer GetDefaultFromRow() { return 0; }
  virtual Variant GetGridCellValue(TColumnVx* Column, TColCellParamsVx* GridCellParams);
  virtual Variant GetFooterValue(Integer Row, Integer Col);
  virtual String VCLDisplayFormatToXlsNumFormat(const String& Format);
  virtual bool DataEof();
  virtual bool IsUseGroupingList();
  virtual void InitDataEnumeration();
  virtual void FillDataGroupRowParams(TGroupDataTreeNodeVx* Node, TGroupRowParamsVx* Params);
  virtual void FillDataGroupFooterCellParams(TGroupDataTreeNodeVx* Node, TColumnVx* Column, TObject* FooterItem,
                                             TGroupFooterParamsVx* Params);
  virtual void FillDataCellParams(TDBGridVxXlsMemFileExportInDataCellParamsVx* InParams,
                                  TDBGridVxXlsMemFileExportCellParams* OutParams);
  virtual void FillFooterCellParams(TDBGridVxXlsMemFileExportFooterCellParams* InParams,
                                    TDBGridVxXlsMemFileExportCellParams* OutParams);
  virtual void FillTitleCellParams(TDBGridVxXlsMemFileExportTitleCellParams* InParams,
                                   TDBGridVxXlsMemFileExportCellParams* OutParams);
  virtual void ReleaseDataEnumeration();
  virtual void SetFreezeTitleRows();
  virtual void WriteGroupCaptionRow();
  virtual void WriteGroupFooterRow();
  virtual void WriteGroupFooterCell(Integer XlsCol, TColumnVx* Column);
  virtual void WriteColumns();
  virtual void WriteSheetAttributes();
  virtual void WriteGridHeader();
  virtual void WriteGridFooter();
  virtual void WritePrefix();
  virtual void WriteSuffix();
  virtual void WriteRecord();
  virtual void WriteTitle();
  virtual void WriteTitleCell(Integer XlsCol, TColumnVx* Column, TDBGridMultiTitleExportNodeVx* MultiTitleNode);
  virtual void WriteDataCellFormat(IXlsFileCellsRangeVx* Range, TDBGridVxXlsMemFileExportInDataCellParamsVx* InParams,
                                   TDBGridVxXlsMemFileExportCellParams* OutParams);
  virtual void WriteDataCell(Integer XlsCol, TColumnVx* Column, TColCellParamsVx* GridCellParams);
  virtual void WriteTitleCellFormat(IXlsFileCellsRangeVx* Range, TDBGridVxXlsMemFileExportTitleCellParams* InParams,
                                    TDBGridVxXlsMemFileExportCellParams* OutParams);
  virtual void WriteFooter();
  virtual void WriteFooterRow(Integer FooterRow);
  virtual void WriteFooterCell(TDBGridVxXlsMemFileExportFooterCellParams* InParams);
  virtual void WriteFooterCellFormat(IXlsFileCellsRangeVx* Range, TDBGridVxXlsMemFileExportFooterCellParams* InParams,
                                     TDBGridVxXlsMemFileExportCellParams* OutParams);
  virtual void WriteDataLines();
  virtual void WriteFooterLines();
  virtual void WriteAutoFilter();
  virtual void WriteRowGrouping();
  virtual void DataFirst();
  virtual void GotoNextRow();
  virtual void DoExport();
  virtual void CalcFooterValues();

  // Makes the flat list's row current for reading (an in-memory table is
  // required) and undoes it.
  void InstantReadRecordEnter(Integer RowIndex);
  void InstantReadRecordLeave();
  // Whether a node lies under a collapsed group.
  bool NodeIsHidenInCollapse(TGroupDataTreeNodeVx* Node) const;
  // The sheet column of exported column I.
  Integer XlsCol(Integer I) const { return FFromCol + I; }
  // The first sheet row of the data block.
  Integer FirstDataRow() const { return FFromRow + GridHeaderTextRowCount + TitleRowCount; }

  // One fixed-point value per footer row and exported column:
  // element column + footer row * exported column count.
  std::vector<Currency> FooterValues;
  Integer NextExportRowIndex = 0;
  Integer GridHeaderTextRowCount = 0;
  Integer TitleRowCount = 0;
  Integer DataRowCount = 0;
  Integer FooterRowCount = 0;
  Integer ViewRowIndex = 0;
  std::vector<TGroupDataTreeNodeVx*> FlatGroupingList;
  TGroupDataTreeNodeVx* InstantReadCurDataNode = nullptr;

 private:
  // Cell parameters applied to a one-cell range (VertAndWrap: the data and
  // title form, which also set vertical alignment and wrapping).
  void ApplyCellFormat(IXlsFileCellsRangeVx* Range, TDBGridVxXlsMemFileExportCellParams* Out, bool VertAndWrap);
  // Medium outer and thin inner lines around a block of exported columns.
  void FrameBlock(Integer FirstRow, Integer RowCount);
  // Alignment, fill and font of a group row cell (no alignment when
  // HorzAlign is unassigned).
  void ApplyGroupCellFormat(Integer Col, Integer Row, TColor Color, TFont* Font,
                            TXlsFileCellHorzAlign HorzAlign = chaUnassignedVx);
  // The string value of a cell, the text whole.
  void WriteGridText(const String& Text, TFont* Font, bool FontStored);
  void RecordDone(Integer Total);
  void FinishProgress(Integer Total);
  TField* FooterField(TColumnVx* Column, Integer Row) const;
  TDataSet* DataSet() const;
  void SetExpColsFrom(TColumnsVxList* List);

  Integer FFromRow = -1;
  Integer FFromCol = -1;
  Integer FFinishRow = -1;
  Integer FFinishCol = -1;
  TXlsMemFileVx* FXlsFile = nullptr;
  TXlsWorksheetVx* FWorksheet = nullptr;
  TCustomDBGridVx* FGrid = nullptr;
  std::unique_ptr<TColCellParamsVx> FGridCellParams;
  std::unique_ptr<TColumnsVxList> FExpCols;
  std::unique_ptr<TDBGridVxXlsMemFileExportOptions> FExportOptions;
  std::unique_ptr<TGroupRowParamsVx> FGroupRowParams;
  std::unique_ptr<TGroupFooterParamsVx> FGroupFooterParams;
  // The font handed with the group footer parameters.
  std::unique_ptr<TFont> FGroupFooterFont;
  std::unique_ptr<TDBGridVxXlsMemFileExportInDataCellParamsVx> FInDataCellParams;
  std::unique_ptr<TDBGridVxXlsMemFileExportFooterCellParams> FInFooterCellParams;
  std::unique_ptr<TDBGridVxXlsMemFileExportTitleCellParams> FInTitleCellParams;
  std::unique_ptr<TDBGridVxXlsMemFileExportCellParams> FOutCellParams;
  TDBGridVxExportProgressEvent FOnExportProgress;
  Integer FRecordsDone = 0;
  UInt64 FLastProgressTick = 0;
  bool FGrouped = false;
};

// A class reference of an exporter: makes a new instance.
using TDBGridVxToXlsMemFileExporterClass = TDBGridVxToXlsMemFileExporter* (*)();
template <class T>
TDBGridVxToXlsMemFileExporter* CreateDBGridVxToXlsMemFileExporter() {
  return new T();
}

// Exports Grid into XlsFile with an exporter of ExporterClass (nil: the
// plain exporter) and Options (nil: the defaults).
void ExportDBGridVxToXlsMemFile(TCustomDBGridVx* Grid, TXlsMemFileVx* XlsFile);
void ExportDBGridVxToXlsMemFile(TCustomDBGridVx* Grid, TXlsMemFileVx* XlsFile,
                                TDBGridVxXlsMemFileExportOptions* Options);
void ExportDBGridVxToXlsMemFile(TCustomDBGridVx* Grid, TXlsMemFileVx* XlsFile,
                                TDBGridVxXlsMemFileExportOptions* Options,
                                TDBGridVxToXlsMemFileExporterClass ExporterClass);
// The same with the exporter's progress event.
void ExportDBGridVxToXlsMemFile(TCustomDBGridVx* Grid, TXlsMemFileVx* XlsFile,
                                TDBGridVxXlsMemFileExportOptions* Options,
                                TDBGridVxToXlsMemFileExporterClass ExporterClass,
                                const TDBGridVxExportProgressEvent& OnProgress);
// A new workbook filled by ExportDBGridVxToXlsMemFile and saved as an XLSX
// file (the writer replaces the file only after a complete save).
void ExportDBGridVxToXlsx(TCustomDBGridVx* Grid, const String& FileName, TDBGridVxXlsMemFileExportOptions* Options);
void ExportDBGridVxToXlsx(TCustomDBGridVx* Grid, const String& FileName, TDBGridVxXlsMemFileExportOptions* Options,
                          TDBGridVxToXlsMemFileExporterClass ExporterClass);
void ExportDBGridVxToXlsx(TCustomDBGridVx* Grid, const String& FileName, TDBGridVxXlsMemFileExportOptions* Options,
                          TDBGridVxToXlsMemFileExporterClass ExporterClass,
                          const TDBGridVxExportProgressEvent& OnProgress);

}  // namespace vx
