#pragma once
// Writer of one-worksheet documents in the XML Spreadsheet 2003 format, the
// XML form of a workbook that desktop spreadsheet programs open and accept
// from the clipboard. The writer knows nothing of grids: a caller declares
// the columns, writes rows of cells (each with a style record, a data type
// and a text), and finally writes the whole document into a stream. Equal
// styles share one entry of the style table.
//
// Every text reaches the document as well-formed XML: "&", "<" and ">" are
// escaped everywhere, the double quote in attribute values too; a carriage
// return is written "&#13;" so that it survives line-end normalisation;
// other control characters but TAB and LF, U+FFFE, U+FFFF and ill-formed
// UTF-8 become U+FFFD. In attribute values TAB and LF are written as
// character references, as attribute normalisation would turn them into
// blanks.

#include <array>
#include <vector>

#include "platform/rtl/GraphicsTypes.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/WinTypes.h"

namespace vx {

enum TSpShLineStyleVx : Byte {
  lsNoneVx,
  lsContinuousVx,
  lsDashVx,
  lsDotVx,
  lsDashDotVx,
  lsDashDotDotVx,
  lsSlantDashDotVx,
  lsDoubleVx
};
enum TSpShInteriorPatternVx : Byte { ipNoneVx, ipSolidVx };
enum TSpShHorizontalAlignmentVx : Byte { haDefaultVx, haLeftJustifyVx, haRightJustifyVx, haCenterVx };
enum TSpShVerticalAlignmentVx : Byte { vaDefaultVx, vaTopVx, vaCenterVx, vaBottomVx };
enum TSpShBorderPlacementVx : Byte { bpLeftVx, bpTopVx, bpRightVx, bpBottomVx };

// Options of the grid exports in this format: colours of cells, titles and
// footers; every data value as its displayed text; as its edit text.
enum TExportAsXMLSpShOptionVx : Byte { xmlssColoredVx, xmlssDataAsDisplayTextVx, xmlssDataAsEditTextVx };
using TExportAsXMLSpShOptionsVx = TSet<TExportAsXMLSpShOptionVx, 3>;

// clDefault is the "not set" mark of every colour of a style.
struct TSpShBorderVx {
  TSpShLineStyleVx LineStyle = lsNoneVx;
  Integer Weight = 1;
  TColor Color = clDefault;
};

struct TSpShInteriorVx {
  TSpShInteriorPatternVx Pattern = ipNoneVx;
  TColor Color = clDefault;
};

struct TSpShFontVx {
  String Name;
  Integer CharSet = -1;
  String Family = "Swiss";
  Integer Size = 11;  // points
  TColor Color = clDefault;
  TFontStyles Style;
};

// Extra columns to the right and rows below that a cell covers.
struct TSpShMergeCells {
  Integer ColSpan = 0;
  Integer RowSpan = 0;
};

// The look of one cell. A default-constructed record holds the default
// style (the values InitializeStyle sets).
struct TSpShStyleVx {
  Integer StyleNum = 0;
  String StyleName;
  TSpShHorizontalAlignmentVx AlignmentHorizontal = haDefaultVx;
  TSpShVerticalAlignmentVx AlignmentVertical = vaDefaultVx;
  Integer AlignmentRotate = 0;  // degrees
  bool AlignmentWrapText = false;
  std::array<TSpShBorderVx, 4> Border{};  // indexed by TSpShBorderPlacementVx
  TSpShInteriorVx Interior;
  TSpShFontVx Font;
  TSpShMergeCells MergeCells;
  String SpShNumberFormat;
};

using TSpShStyleArrVx = std::vector<TSpShStyleVx>;

// One writer makes one document. Call AddColumn for every column first,
// then per row BeginRow, AddCell for each cell, EndRow, and at the end
// ExportToStream once. The style table starts with "Default" (number 64);
// a new style gets the next number and the name "s<number>", so the first
// one is "s65".
class TXMLSpreadsheetExportVx : public TObject {
  VX_CLASS(TXMLSpreadsheetExportVx, TObject)
 public:
  TXMLSpreadsheetExportVx();
  ~TXMLSpreadsheetExportVx() override;
  TXMLSpreadsheetExportVx(const TXMLSpreadsheetExportVx&) = delete;
  TXMLSpreadsheetExportVx& operator=(const TXMLSpreadsheetExportVx&) = delete;

  // Resets AStyle to the default style.
  void InitializeStyle(TSpShStyleVx& AStyle);
  // Copies name, size, style and colour of Font into AStyle's font; the
  // charset and family stay.
  void SetFont(TSpShStyleVx& AStyle, TFont* Font);

  void BeginRow();
  void EndRow();
  // A column of ColumnWidth pixels (written in points, 96 pixels an inch).
  void AddColumn(Integer ColumnWidth);
  // ColIndex is empty or the 1-based column number as text, needed when
  // cells to the left were skipped (covered by a merge). CellType is one of
  // the format's data types: "String", "Number", "DateTime" and so on.
  void AddCell(const TSpShStyleVx& AStyle, const String& ColIndex, const String& CellType, const String& CellValue);
  // The whole document, UTF-8 without a byte-order mark, from AStream's
  // current position.
  void ExportToStream(TStream* AStream);

  // Declared columns and finished rows.
  UInt32 ColCount() const { return FColCount; }
  UInt32 RowCount() const { return FRowCount; }
  const TSpShStyleArrVx& Styles() const { return FStyles; }

  // Escapes for element content and for attribute values (see the unit comment).
  static String EscapeText(const String& Text);
  static String EscapeAttribute(const String& Text);

 private:
  // The name of the first equal style of the table; a new one is appended.
  String AddStyle(const TSpShStyleVx& AStyle);
  void WriteHeader(String& Dest) const;
  void WriteStyles(String& Dest) const;

  // 32 bits: documents may hold more than 65535 rows.
  UInt32 FColCount = 0;
  UInt32 FRowCount = 0;
  TSpShStyleArrVx FStyles;
  // The columns and rows: the body of the table.
  String FXMLBody;
};

// The clipboard format "XML Spreadsheet", registered when the library starts.
extern UINT CF_XML_Spreadsheet;

}  // namespace vx
