#pragma once
// The data grid as an XML Spreadsheet 2003 document. The export framework
// walks the grid's selection (or all of it) and this exporter turns the
// titles, records and footers into cells: the look of each cell (colours
// when asked, grid lines, alignment, wrap, font) becomes a cell style, and
// each value gets the spreadsheet data type that fits it.
//
// Numbers are written with a point as decimal separator whatever the
// locale; the process-wide format settings are never changed.

#include <memory>

#include "impexp/DBGridVxImpExp.h"
#include "impexp/XMLSpreadsheetFormatVx.h"
#include "platform/db/DBTypes.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Types.h"
#include "platform/rtl/Variant.h"

namespace vx {

// Whether a display format leaves a number plain, so that the cell may be
// typed as a number: every character is a number sign, comma, point or
// zero. The empty format counts.
bool IsNumber(const String& DisplayFormat);
// A numeric value's text in the given settings (floating, currency and BCD
// values; other kinds as their plain text).
String SpreadsheetNumberText(const Variant& V, const TFormatSettings& Settings);
// Field types whose values a spreadsheet takes as numbers, and those holding
// binary data (written as empty cells).
bool IsSpreadsheetNumberType(TFieldType T);
bool IsSpreadsheetBinaryType(TFieldType T);
// A date value in ISO 8601 local form with milliseconds and no zone
// (2021-01-17T01:03:01.000), whatever the locale's separators.
String SpreadsheetDateTimeText(TDateTime Value);

// Options: xmlssColoredVx takes the colours of cells, titles and footers
// (else every cell has the grid's colour); xmlssDataAsDisplayTextVx writes
// every data value as its displayed text, xmlssDataAsEditTextVx as the
// field's edit text. Without either, values are written as data.
class TDBGridVxExportAsXMLSpreadsheet : public TDBGridVxExport {
  VX_CLASS(TDBGridVxExportAsXMLSpreadsheet, TDBGridVxExport)
 public:
  TDBGridVxExportAsXMLSpreadsheet();
  ~TDBGridVxExportAsXMLSpreadsheet() override;

  TExportAsXMLSpShOptionsVx Options() const { return FOptions; }
  void SetOptions(TExportAsXMLSpShOptionsVx Value) { FOptions = Value; }

  void ExportToStream(TStream* Stream, bool IsExportAll) override;

 protected:
  bool ReadsWholeCellParams() const override { return !IsExactly<TDBGridVxExportAsXMLSpreadsheet>(); }
  void WritePrefix() override;
  void WriteSuffix() override;
  void WriteTitle(TColumnsVxList* ColumnsList) override;
  void WriteRecord(TColumnsVxList* ColumnsList) override;
  void WriteDataCell(TColumnVx* Column, TColCellParamsVx* CellParams) override;
  void WriteFooter(TColumnsVxList* ColumnsList, Integer FooterNo) override;
  void WriteFooterCell(Integer DataCol, Integer Row, TColumnVx* Column, TFont* AFont, TColor Background,
                       TAlignment Alignment, const String& Text) override;

 private:
  void TitleStyle(TColumnVx* Column, TSpShStyleVx& Style);
  // The value of a data cell and its data type.
  void DataValue(TColumnVx* Column, TColCellParamsVx* CellParams, TSpShStyleVx& Style, String& Value,
                 String& CellType);
  // A numeric value's text with a point as decimal separator.
  String NumberText(const Variant& V) const;

  TExportAsXMLSpShOptionsVx FOptions;
  // The locale's settings with a point as decimal separator: numbers of
  // this export are formatted with them.
  TFormatSettings FPointFormat;
  // The document of the running export, from WritePrefix to WriteSuffix.
  std::unique_ptr<TXMLSpreadsheetExportVx> XMLSpreadsheet;
};

// Exports Grid into FileName (a temporary file beside it until complete).
void ExportDBGridVxToXMLSpreadsheet(TCustomDBGridVx* Grid, const String& FileName,
                                    TExportAsXMLSpShOptionsVx Options, bool IsExportAll);

}  // namespace vx
