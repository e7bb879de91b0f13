/*
 * Turns each title, record and footer of a grid walk into cells of an in-memory spreadsheet
 * document, and writes that document to the stream at the end. WritePrefix creates the document
 * and its columns, the title, record and footer methods append rows between BeginRow and EndRow,
 * and WriteSuffix sends the result to FStream and drops it. A cell is made by initialising a
 * style, filling it from the grid and passing it to AddCell with a type name and a text. Number
 * texts depend on FPointFormat, which WritePrefix sets, so it has to run before any data or footer
 * cell.
 */
#include "impexp/DBGridVxXMLSpreadsheetExp.h"

#include <cstdio>

#include "platform/db/DataSet.h"
#include "platform/db/FMTBcd.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Graphics.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBGridVxExportAsXMLSpreadsheet)

namespace {

// These names are defined by the XML Spreadsheet format, so their spelling and case are part of
// the output.
constexpr const char* TypeString = "String";
constexpr const char* TypeNumber = "Number";
constexpr const char* TypeDateTime = "DateTime";
// 1 January 1900: earlier dates are no dates to a spreadsheet program.
constexpr TDateTime FirstSpreadsheetDate = 2.0;

TSpShHorizontalAlignmentVx Horizontal(TAlignment A) {
  switch (A) {
    case taRightJustify: return haRightJustifyVx;
    case taCenter: return haCenterVx;
    default: return haLeftJustifyVx;
  }
}

// A horizontal grid line becomes the top and bottom border, a vertical one the left and right. A
// direction that is off leaves its two placements as the caller's style has them, and Lines is
// read only for a direction that is on.
void SetBorders(TSpShStyleVx& Style, bool Horz, bool Vert, TDBAxisGridLineParamsVx* Lines) {
  if (Horz) {
    const TColor C = Lines->GetDataHorzColor();
    for (TSpShBorderPlacementVx P : {bpTopVx, bpBottomVx}) Style.Border[P] = {lsContinuousVx, 1, C};
  }
  if (Vert) {
    const TColor C = Lines->GetDataVertColor();
    for (TSpShBorderPlacementVx P : {bpLeftVx, bpRightVx}) Style.Border[P] = {lsContinuousVx, 1, C};
  }
}

}  // namespace

bool IsSpreadsheetNumberType(TFieldType T) { return IsNumericFieldType(T); }

bool IsSpreadsheetBinaryType(TFieldType T) { return IsBinaryFieldType(T); }

// ISO 8601 local time with milliseconds, no zone: 2021-01-17T01:03:01.000.
String SpreadsheetDateTimeText(TDateTime Value) {
  Word Y, M, D, H, N, S, MS;
  DecodeDateTime(Value, Y, M, D, H, N, S, MS);
  char Buf[64];
  // Padding keeps each part at a fixed width: 3 January 2021, 4:05:06 and 7 ms gives
  // 2021-01-03T04:05:06.007. Even seven five-digit words with the six separators take 41
  // characters, so Buf is large enough.
  std::snprintf(Buf, sizeof Buf, "%04u-%02u-%02uT%02u:%02u:%02u.%03u", unsigned(Y), unsigned(M), unsigned(D),
                unsigned(H), unsigned(N), unsigned(S), unsigned(MS));
  return Buf;
}

bool IsNumber(const String& DisplayFormat) {
  // "#,##0.00" passes, while "0.00%" fails at the percent sign and "0.0 kg" at the space; a cell
  // with such a format is typed as a string.
  for (char C : DisplayFormat)
    if (C != '#' && C != ',' && C != '.' && C != '0') return false;
  return true;
}

TDBGridVxExportAsXMLSpreadsheet::TDBGridVxExportAsXMLSpreadsheet() = default;

TDBGridVxExportAsXMLSpreadsheet::~TDBGridVxExportAsXMLSpreadsheet() = default;

void TDBGridVxExportAsXMLSpreadsheet::ExportToStream(TStream* Stream, bool IsExportAll) {
  TDBGridVxExport::ExportToStream(Stream, IsExportAll);
}

void TDBGridVxExportAsXMLSpreadsheet::WritePrefix() {
  // A copy of the locale's settings: the shared ones stay as they are, also
  // when the export fails.
  FPointFormat = FormatSettings();
  FPointFormat.DecimalSeparator = U'.';
  // In a locale that writes 1.234,5 the point is the thousand separator, and after the line above
  // both separators would be the same character.
  if (FPointFormat.ThousandSeparator == U'.') FPointFormat.ThousandSeparator = U',';
  // Replaces a document left behind by an export that ended before WriteSuffix.
  XMLSpreadsheet = std::make_unique<TXMLSpreadsheetExportVx>();
  TColumnsVxList* Cols = ExpCols();
  for (Integer I = 0; I < Cols->Count(); ++I) XMLSpreadsheet->AddColumn(Cols->Columns(I)->Width());
}

void TDBGridVxExportAsXMLSpreadsheet::WriteSuffix() {
  if (!XMLSpreadsheet) return;
  // Nothing of the document reaches the stream before this call. The reset that follows makes a
  // second WriteSuffix do nothing.
  XMLSpreadsheet->ExportToStream(FStream);
  XMLSpreadsheet.reset();
}

void TDBGridVxExportAsXMLSpreadsheet::TitleStyle(TColumnVx* Column, TSpShStyleVx& Style) {
  TCustomDBGridVx* G = DBGridVx();
  XMLSpreadsheet->InitializeStyle(Style);
  Style.Interior.Color = FOptions.Contains(xmlssColoredVx) ? Column->Title()->Color() : G->Color();
  // The title parameters decide whether there are lines, but their colours are those of the grid's
  // data lines.
  SetBorders(Style, G->TitleParams()->HorzLines(), G->TitleParams()->VertLines(), G->GridLineParams());
  Style.AlignmentWrapText = Column->Grid()->OptionsVx().Contains(dghAutoFitRowHeight);
  if (Column->Title()->Orientation() == tohVertical) Style.AlignmentRotate = 90;
  Style.AlignmentHorizontal = Horizontal(Column->Title()->Alignment());
  Style.AlignmentVertical = vaCenterVx;
  XMLSpreadsheet->SetFont(Style, Column->Title()->Font());
}

void TDBGridVxExportAsXMLSpreadsheet::WriteTitle(TColumnsVxList* ColumnsList) {
  // Without columns no row is begun, so the document gets no empty title row.
  if (ColumnsList->Count() == 0) return;
  TSpShStyleVx Style;
  if (!DBGridVx()->IsUseMultiTitle()) {
    XMLSpreadsheet->BeginRow();
    for (Integer I = 0; I < ColumnsList->Count(); ++I) {
      TColumnVx* Column = ColumnsList->Columns(I);
      TitleStyle(Column, Style);
      XMLSpreadsheet->AddCell(Style, String(), TypeString, Column->Title()->Caption());
    }
    XMLSpreadsheet->EndRow();
    return;
  }
  TTitleExpArr Arr;
  TTitleExpRows Rows;  // frees itself on every path
  CreateMultiTitleMatrix(DBGridVx(), ColumnsList, Arr, Rows);
  bool Skipped = false;
  // The last row of the matrix is the top title line on the sheet, so the rows are written
  // counting down.
  for (Integer R = Integer(Rows.size()) - 1; R >= 0; --R) {
    XMLSpreadsheet->BeginRow();
    for (Integer I = 0; I < ColumnsList->Count(); ++I) {
      // A matrix row may be shorter than the column list; the columns past its end count as having
      // no node.
      TDBGridMultiTitleNodeVx* Node = I < Integer(Rows[std::size_t(R)].size()) ? Rows[std::size_t(R)][std::size_t(I)]
                                                                                 : nullptr;
      if (!Node) {
        // The next written cell states its column, in this row or the next.
        Skipped = true;
        continue;
      }
      TitleStyle(ColumnsList->Columns(I), Style);
      Integer ColSpan = 1, RowSpan = 1;
      CalcSpan(ColumnsList, Rows, R, I, ColSpan, RowSpan);
      // The style counts the extra cells, not the whole span: a title over three columns has a
      // ColSpan of 3 and stores 2.
      if (ColSpan > 1) Style.MergeCells.ColSpan = ColSpan - 1;
      if (RowSpan > 1) Style.MergeCells.RowSpan = RowSpan - 1;
      // The stated column is 1-based, so after a gap the cell at I = 2 gives "3". A cell that
      // directly follows another passes an empty string.
      XMLSpreadsheet->AddCell(Style, Skipped ? IntToStr(I + 1) : String(), TypeString, Node->Text());
      Skipped = false;
    }
    XMLSpreadsheet->EndRow();
  }
}

void TDBGridVxExportAsXMLSpreadsheet::WriteRecord(TColumnsVxList* ColumnsList) {
  XMLSpreadsheet->BeginRow();
  // The base method runs between BeginRow and EndRow, so that the cells added by WriteDataCell
  // land in one sheet row.
  TDBGridVxExport::WriteRecord(ColumnsList);
  XMLSpreadsheet->EndRow();
}

// The first case that matches decides, so the order matters. A text handler or pick list comes
// before the null test and can give a null field a text. The edit text option wins over the
// display text option, and both come before the binary test, so with either of them a binary field
// is written as text. CellType stays a string unless one of the last branches changes it.
void TDBGridVxExportAsXMLSpreadsheet::DataValue(TColumnVx* Column, TColCellParamsVx* CellParams,
                                                TSpShStyleVx& Style, String& Value, String& CellType) {
  CellType = TypeString;
  TField* Field = Column->Field();
  if (!Field) {
    Value = CellParams->Text();
    return;
  }
  if (Field->OnGetText()) {
    Value = Field->Text();
    return;
  }
  if (Column->GetBarType() == ctKeyPickList) {
    Value = CellParams->Text();
    return;
  }
  if (Field->IsNull()) {
    Value.clear();
    return;
  }
  if (FOptions.Contains(xmlssDataAsEditTextVx)) {
    Value = Field->Text();
    return;
  }
  if (FOptions.Contains(xmlssDataAsDisplayTextVx)) {
    Value = CellParams->Text();
    return;
  }
  const TFieldType T = Field->DataType();
  // The value 1.5, noon on 31 December 1899, is written as its shown text; 2.0 itself goes on as a
  // date.
  if ((T == ftDate || T == ftDateTime) && Field->AsDateTime() < FirstSpreadsheetDate) {
    Value = CellParams->Text();
    return;
  }
  if (IsSpreadsheetBinaryType(T)) {
    Value.clear();
    return;
  }
  const Variant V = Field->Value();
  if (IsSpreadsheetNumberType(T)) {
    // The format decides only the type; the text is the bare number either way. With the format
    // "0.0 kg" the value 12.5 becomes the string "12.5", without the unit.
    if (IsNumber(Column->DisplayFormat())) CellType = TypeNumber;
    Value = NumberText(V);
  } else if (V.VType() == varDate) {
    CellType = TypeDateTime;
    Value = SpreadsheetDateTimeText(V.AsDateTime());
    // This is the one branch that changes Style, so DataValue has to run before the style is
    // handed to AddCell.
    Style.SpShNumberFormat = "Short Date";
  } else {
    Value = VarToStr(V);
  }
}

String SpreadsheetNumberText(const Variant& V, const TFormatSettings& Settings) {
  switch (V.VType()) {
    case varSingle:
    case varDouble:
      return FloatToStr(V.AsDouble(), Settings);
    case varCurrency:
      return CurrToStr(V.AsCurrency(), Settings);
    default:
      // The BCD type code comes from a function call and is tested here, outside the case labels.
      // Other kinds, such as integers, use no format settings.
      return V.VType() == VarFMTBcd() ? BcdToStr(VarToBcd(V), Settings) : V.AsString();
  }
}

String TDBGridVxExportAsXMLSpreadsheet::NumberText(const Variant& V) const {
  return SpreadsheetNumberText(V, FPointFormat);
}

void TDBGridVxExportAsXMLSpreadsheet::WriteDataCell(TColumnVx* Column, TColCellParamsVx* CellParams) {
  TCustomDBGridVx* G = DBGridVx();
  // The column's own grid supplies the line and wrap settings, while the exported grid supplies
  // the colour used when colours are off.
  TCustomDBGridVx* Own = Column->Grid();
  TSpShStyleVx Style;
  XMLSpreadsheet->InitializeStyle(Style);
  Style.Interior.Color = FOptions.Contains(xmlssColoredVx) ? CellParams->Background() : G->Color();
  TDBAxisGridLineParamsVx* Lines = Own->GridLineParams();
  SetBorders(Style, Lines->DataHorzLines(), Lines->DataVertLines(), Lines);
  Style.AlignmentWrapText = Own->OptionsVx().Contains(dghAutoFitRowHeight);
  Style.AlignmentHorizontal = Horizontal(CellParams->Alignment());
  XMLSpreadsheet->SetFont(Style, CellParams->Font());
  String Value, CellType;
  DataValue(Column, CellParams, Style, Value, CellType);
  XMLSpreadsheet->AddCell(Style, String(), CellType, Value);
}

void TDBGridVxExportAsXMLSpreadsheet::WriteFooter(TColumnsVxList* ColumnsList, Integer FooterNo) {
  XMLSpreadsheet->BeginRow();
  TDBGridVxExport::WriteFooter(ColumnsList, FooterNo);
  XMLSpreadsheet->EndRow();
}

void TDBGridVxExportAsXMLSpreadsheet::WriteFooterCell(Integer DataCol, Integer Row, TColumnVx* Column, TFont* AFont,
                                                      TColor Background, TAlignment Alignment, const String& Text) {
  TCustomDBGridVx* G = DBGridVx();
  TColumnFooterVx* Footer = Column->UsedFooter(Row);
  TSpShStyleVx Style;
  XMLSpreadsheet->InitializeStyle(Style);
  Style.Interior.Color = FOptions.Contains(xmlssColoredVx) ? Background : G->Color();
  // Footers are framed whatever the grid's line settings.
  SetBorders(Style, true, true, G->GridLineParams());
  Style.AlignmentWrapText = Column->Grid()->OptionsVx().Contains(dghAutoFitRowHeight);
  Style.AlignmentHorizontal = Horizontal(Alignment);
  XMLSpreadsheet->SetFont(Style, AFont);
  String CellType = TypeString;
  String Value;
  switch (Footer->ValueType()) {
    case fvtSum:
    case fvtCount: {
      Value = Text;
      // The exported total as a number, unless a handler put a text of its
      // own in its place. An empty footer stays an empty string.
      const std::size_t Index = std::size_t(DataCol + Row * ExpCols()->Count());
      // The index runs row by row: with five columns, column 2 of footer row 1 is entry 7.
      // Comparing the texts shows whether the cell still holds the computed total; if it differs,
      // the text is kept as a string.
      if (!Text.empty() && Index < FooterValues.size() && Text == GetFooterValue(Row, DataCol)) {
        CellType = TypeNumber;
        // Formatted anew from the stored value, because Text may carry the locale's decimal
        // separator.
        Value = CurrToStr(FooterValues[Index], FPointFormat);
      }
      break;
    }
    case fvtAvg:
    case fvtFieldValue:
    case fvtStaticText:
      Value = Text;
      break;
    case fvtNon:
      break;
  }
  // Added even when Value is empty, since cells carry no column number here and a missing one
  // would shift those after it to the left.
  XMLSpreadsheet->AddCell(Style, String(), CellType, Value);
}

void ExportDBGridVxToXMLSpreadsheet(TCustomDBGridVx* Grid, const String& FileName,
                                    TExportAsXMLSpShOptionsVx Options, bool IsExportAll) {
  // Grid and options have to be set before ExportToFile, which runs the whole export.
  auto Exp = std::make_unique<TDBGridVxExportAsXMLSpreadsheet>();
  Exp->SetDBGridVx(Grid);
  Exp->SetOptions(Options);
  Exp->ExportToFile(FileName, IsExportAll);
}

}  // namespace vx
