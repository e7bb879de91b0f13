// The export that drives the spreadsheet application through late-bound
// automation: every step is a property get, a property put or a method call
// by name on the application's object model.

#include <filesystem>
#include <memory>

#include "foundation/VexorVCL.h"
#include "impexp/DBGridVxImpExp.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/OleAuto.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBGridVxExportAsOLEXLS)

namespace {

// The application's numbers of horizontal alignment.
constexpr Integer kAlignLeft = 2;
constexpr Integer kAlignCentre = 3;
constexpr Integer kAlignRight = 4;
constexpr Integer kLineContinuous = 1;
constexpr Integer kEdgeBottom = 9;
constexpr Integer kEdgeRight = 10;
constexpr Integer kUnderlineSingle = 2;
constexpr Integer kUpward = -4171;
// As a number format this makes the application keep an entry as text instead of reading a number
// or date out of it.
constexpr const char* kTextFormat = "@";

Integer AlignmentNumber(TAlignment Alignment) {
  switch (Alignment) {
    case taRightJustify:
      return kAlignRight;
    case taCenter:
      return kAlignCentre;
    default:
      return kAlignLeft;
  }
}

// The application reads a leading apostrophe as "the rest is text" and drops
// it: a text that starts with one gets a second so that it stays whole, and
// one it would take for a formula gets one.
Variant SheetText(const String& Text) {
  if (!Text.empty() && Text[0] == '\'') return "'" + Text;
  return DBGridVxDefuseFormula(Text);
}

Variant SheetValue(const Variant& V) { return VarIsStr(V) ? SheetText(V.AsString()) : V; }

// Fixed-width strings, wide memos and Oracle memos keep the general format.
bool IsTextColumnType(TFieldType T) {
  return IsTextFieldType(T) && T != ftFixedChar && T != ftFixedWideChar && T != ftWideMemo && T != ftOraClob;
}

}  // namespace

// Runs the export with default options and leaves the stream unused. ExportToExcel calls the base
// walk by its qualified name, because an unqualified call there would come back here without end.
void TDBGridVxExportAsOLEXLS::ExportToStream(TStream* /*Stream*/, bool IsExportAll) {
  ExportToExcel(IsExportAll, TDBGridVxExportAsOLEXLSOptions());
}

// Builds the workbook, then saves it under the given name. On success the application stays open
// with it; if setting the folder or saving fails, the application is quit and the error goes on to
// the caller. Without an application object nothing is saved.
void TDBGridVxExportAsOLEXLS::ExportToFile(const String& FileName, bool IsExportAll) {
  const Variant App = ExportToExcel(IsExportAll, TDBGridVxExportAsOLEXLSOptions());
  if (!VarIsDispatch(App)) return;
  try {
    OlePropertySet(App, "DefaultFilePath", std::filesystem::current_path().string());
    OleProcedure(OlePropertyGet(App, "ActiveWorkbook"), "SaveAs", {FileName});
  } catch (...) {
    QuitAndRelease();
    throw;
  }
}

// Runs the base walk twice over the same overrides. In the first, FDataRowCountMode makes them
// return early while WriteRecord counts; in the second, WritePrefix sizes the value array from
// that count and the sheet is filled. A failure in either walk restores the mode and the progress
// handler, so neither carries over into a later export.
Variant TDBGridVxExportAsOLEXLS::ExportToExcel(bool IsExportAll, TDBGridVxExportAsOLEXLSOptions Options) {
  FIsExportAll = IsExportAll;
  FOptions = Options;
  // Before the walks: without a server nothing of the grid moves.
  CheckOleClassString(DBGridVxOleExcelProgID);
  FCurRow = 1;
  FCurCol = 0;
  FTitleRows = 0;
  FFooterRows = 0;
  FDataRowCount = 0;
  const TDBGridVxExportProgressEvent Progress = OnExportProgress();
  try {
    // The counting walk goes first and on its own, so that the progress of
    // the writing walk counts its records from zero; it reports none.
    SetOnExportProgress(nullptr);
    FDataRowCountMode = true;
    TDBGridVxExport::ExportToStream(nullptr, IsExportAll);
    FDataRowCountMode = false;
    SetOnExportProgress(Progress);
    TDBGridVxExport::ExportToStream(nullptr, IsExportAll);
  } catch (...) {
    FDataRowCountMode = false;
    SetOnExportProgress(Progress);
    QuitAndRelease();
    throw;
  }
  FVarValues = Unassigned();
  return FExcelApp;
}

// Closes the application, if one was created, and drops the references. It runs inside catch
// blocks, so a failing Quit is swallowed. Afterwards FExcelApp is no longer a dispatch, and a
// second call skips Quit.
void TDBGridVxExportAsOLEXLS::QuitAndRelease() noexcept {
  if (VarIsDispatch(FExcelApp)) {
    try {
      OleProcedure(FExcelApp, "Quit");
    } catch (...) {
      // The error that brought us here is the one the caller gets.
    }
  }
  FVarValues = Unassigned();
  FActiveSheet = Unassigned();
  FExcelApp = Unassigned();
}

// Sheet rows and columns count from 1, while the column list and the value array count from 0.
Variant TDBGridVxExportAsOLEXLS::SheetCell(Integer Row, Integer Col) const {
  return OlePropertyGet(OleFunction(FActiveSheet, "Cells"), "Item", {Row, Col});
}

void TDBGridVxExportAsOLEXLS::CalcFooterValues() {
  if (!FDataRowCountMode) TDBGridVxExport::CalcFooterValues();
}

// Starts the application and prepares what later steps rely on: the sheet, the font ratio and the
// value array. The window stays hidden until WriteSuffix, except in debug drawing.
void TDBGridVxExportAsOLEXLS::WritePrefix() {
  if (FDataRowCountMode) return;
  FExcelApp = CreateOleObject(DBGridVxOleExcelProgID);
  OlePropertySet(OlePropertyGet(FExcelApp, "Application"), "EnableEvents", false);
  if (DBGridVxDebugDraw()) OlePropertySet(FExcelApp, "Visible", true);
  const Variant Book = OleFunction(OleFunction(FExcelApp, "WorkBooks"), "Add");
  FActiveSheet = OlePropertyGet(Book, "ActiveSheet");
  FCurRow = 1;
  const Variant A1 = OlePropertyGet(FActiveSheet, "Range", {"A1", "A1"});
  const Double SheetSize = OlePropertyGet(OlePropertyGet(A1, "Font"), "Size").AsDouble();
  const Integer GridSize = GetFontSize(DBGridVx()->Font(), nullptr);
  // Ratio of the sheet's default font size to the grid's, used by SetFont: 11 against 8 gives
  // 1.375. A grid size of 0 falls back to 1, which avoids the division.
  FDefaultSizeDelta = GridSize > 0 ? SheetSize / GridSize : 1.0;
  const Integer ColCount = ExpCols() ? ExpCols()->Count() : 0;
  // Both dimensions count from 0: 3 records and 4 columns give rows 0 to 2 and columns 0 to 3.
  // With no records there is no array, and WriteSuffix skips the data block.
  if (FDataRowCount > 0) FVarValues = VarArrayCreate({0, FDataRowCount - 1, 0, ColCount - 1}, varVariant);
}

// The application takes a column's width in characters but also reports it in a second unit, and
// the ratio of the two converts the grid's width. With ColumnWidth 8, Width 48 and a grid width of
// 120 the result is 8 / 48 * 120 = 20.
void TDBGridVxExportAsOLEXLS::SetColumnWidth(Integer Col, TColumnVx* Column, bool Rounded) {
  const Variant SheetColumn = OlePropertyGet(OlePropertyGet(FActiveSheet, "Columns"), "Item", {Col});
  const Double CharWidth = OlePropertyGet(SheetColumn, "ColumnWidth").AsDouble();
  const Double Width = OlePropertyGet(SheetColumn, "Width").AsDouble();
  // A column of no width gives no ratio; it keeps its width.
  if (Width <= 0) return;
  const Double NewWidth = CharWidth / Width * Column->Width();
  OlePropertySet(SheetColumn, "ColumnWidth", Rounded ? Variant(Round(NewWidth)) : Variant(NewWidth));
}

void TDBGridVxExportAsOLEXLS::WriteTitle(TColumnsVxList* ColumnsList) {
  if (FDataRowCountMode || ColumnsList->Count() == 0) return;
  TCustomDBGridVx* G = DBGridVx();
  const Integer Count = ColumnsList->Count();
  if (G->IsUseMultiTitle()) {
    for (Integer I = 1; I <= Count; ++I) SetColumnWidth(I, ColumnsList->Columns(I - 1), false);
    TTitleExpArr Arr;
    TTitleExpRows Rows;
    CreateMultiTitleMatrix(G, ColumnsList, Arr, Rows);
    // Rows hold the bottom row first: the top is written first.
    for (Integer R = Integer(Rows.size()) - 1; R >= 0; --R) {
      for (Integer I = 0; I < Count; ++I) {
        TDBGridMultiTitleNodeVx* Node = Rows[std::size_t(R)][std::size_t(I)];
        if (!Node) continue;
        Integer ColSpan = 1, RowSpan = 1;
        // The block covers RowSpan sheet rows down from FCurRow and ColSpan columns from I + 1: I
        // = 1 with ColSpan = 2 gives columns 2 and 3. The merge acts on the application's
        // selection, so the range has to be selected first.
        CalcSpan(ColumnsList, Rows, R, I, ColSpan, RowSpan);
        const Variant First = OlePropertyGet(FActiveSheet, "Cells", {FCurRow, I + 1});
        const Variant Last = OlePropertyGet(FActiveSheet, "Cells", {FCurRow + RowSpan - 1, I + ColSpan});
        OleProcedure(OlePropertyGet(FActiveSheet, "Range", {First, Last}), "Select");
        OlePropertySet(OlePropertyGet(FExcelApp, "Selection"), "MergeCells", true);
        // A block that reaches matrix row 0 is a column's own title and takes that column's font,
        // alignment and orientation. At R = 1 a RowSpan of 2 does so; a RowSpan of 1 stops above
        // row 0 and is a heading, centred in the grid's title font.
        if (RowSpan == R + 1) {
          TColumnTitleVx* Title = ColumnsList->Columns(I)->Title();
          OlePropertySet(First, "NumberFormat", kTextFormat);
          OlePropertySet(First, "Value", SheetText(Node->Text()));
          OlePropertySet(First, "HorizontalAlignment", AlignmentNumber(Title->Alignment()));
          OlePropertySet(First, "WrapText", true);
          SetFontIfNeed(First, Title->Font());
          if (Title->Orientation() == tohVertical) OlePropertySet(First, "Orientation", kUpward);
        } else {
          OlePropertySet(First, "Value", SheetText(Node->Text()));
          OlePropertySet(First, "HorizontalAlignment", kAlignCentre);
          OlePropertySet(First, "WrapText", true);
          SetFontIfNeed(First, G->GetTitleFont());
        }
      }
      ++FCurRow;
    }
    FTitleRows = FCurRow - 1;
    OleProcedure(OlePropertyGet(FActiveSheet, "Cells", {1, 1}), "Activate");
  } else {
    for (Integer I = 1; I <= Count; ++I) {
      TColumnVx* Column = ColumnsList->Columns(I - 1);
      TColumnTitleVx* Title = Column->Title();
      SetColumnWidth(I, Column, true);
      const Variant Cell = OlePropertyGet(FActiveSheet, "Cells", {FCurRow, I});
      // The text format has to stand before the value, or a caption such as 1-2 could be turned
      // into a date on entry.
      OlePropertySet(Cell, "NumberFormat", kTextFormat);
      OlePropertySet(Cell, "Value", SheetText(Title->Caption()));
      OlePropertySet(Cell, "HorizontalAlignment", AlignmentNumber(Title->Alignment()));
      SetFontIfNeed(Cell, Title->Font());
      if (Title->Orientation() == tohVertical) {
        OlePropertySet(Cell, "Orientation", 90);
        OlePropertySet(Cell, "HorizontalAlignment", kAlignCentre);
      }
    }
    ++FCurRow;
    FTitleRows = 1;
  }
  const Variant Block = OlePropertyGet(FActiveSheet, "Range", {OlePropertyGet(FActiveSheet, "Cells", {1, 1}),
                                                               OlePropertyGet(FActiveSheet, "Cells", {FTitleRows, Count})});
  OlePropertySet(OlePropertyGet(Block, "Borders"), "LineStyle", kLineContinuous);
}

// The counting walk stops before the base call, so it prepares no cells. In the writing walk
// WriteDataCell moves FCurCol on from 1.
void TDBGridVxExportAsOLEXLS::WriteRecord(TColumnsVxList* ColumnsList) {
  if (FDataRowCountMode) {
    ++FDataRowCount;
    return;
  }
  FCurCol = 1;
  TDBGridVxExport::WriteRecord(ColumnsList);
  ++FCurRow;
}

// Chooses what a cell holds; the first matching case wins, so edit text goes before display text
// if both options are set. Without either option the field's typed value is kept, and numbers stay
// numbers in the sheet. Values are collected in the array, because an automation call for each
// cell would be slow.
void TDBGridVxExportAsOLEXLS::WriteDataCell(TColumnVx* Column, TColCellParamsVx* CellParams) {
  TField* Field = Column->Field();
  Variant Value;
  if (Column->GetBarType() == ctCheckboxes) {
    Value = CellParams->CheckboxState() == cbChecked ? "X" : "";
  } else if (!Field) {
    Value = CellParams->Text();
  } else if (Field->FieldKind() == fkLookup) {
    Value = Field->AsString();
  } else if (FOptions.Contains(oxlsDataAsEditText)) {
    Value = Field->Text();
  } else if (FOptions.Contains(oxlsDataAsDisplayText)) {
    Value = CellParams->Text();
  } else {
    const TFieldType T = Field->DataType();
    // The sheet's calendar starts in 1900, so an earlier date goes over as its shown text. The
    // null test comes first, so that an empty date is not compared. BCD becomes a floating-point
    // number, and binary fields are left empty.
    if ((T == ftDate || T == ftDateTime) && !Field->IsNull() && Field->AsDateTime() < EncodeDate(1900, 1, 1))
      Value = CellParams->Text();
    else if (T == ftBCD || T == ftFMTBcd)
      Value = Field->IsNull() ? Null() : Variant(Field->AsFloat());
    else if (DBGridVxIsBinaryFieldType(T))
      Value = Null();
    else
      Value = Field->AsVariant();
  }
  // A record the counting walk did not see (the data set grew in between)
  // has no place in the block.
  const Integer Row = FCurRow - FTitleRows - 1;
  // Row is the place in the array: with 2 title rows the first record is on sheet row 3 and gives
  // 3 - 2 - 1 = 0. The tests also cover the case where no array was created.
  if (Row >= 0 && Row < FDataRowCount && VarIsArray(FVarValues) && FCurCol - 1 <= VarArrayHighBound(FVarValues, 2))
    FVarValues.SetElement({Row, FCurCol - 1}, SheetValue(Value));
  // Colours are not part of the array, so each differing cell gets calls of its own. Both sides
  // are resolved to RGB, so a system colour equals a plain one of the same shade.
  if (FOptions.Contains(oxlsColoredVx) && ColorToRGB(CellParams->Background()) != ColorToRGB(DBGridVx()->Color()))
    OlePropertySet(OlePropertyGet(SheetCell(FCurRow, FCurCol), "Interior"), "Color",
                   Integer(ColorToRGB(CellParams->Background())));
  ++FCurCol;
}

void TDBGridVxExportAsOLEXLS::WriteFooter(TColumnsVxList* ColumnsList, Integer FooterNo) {
  if (FDataRowCountMode) return;
  FCurCol = 1;
  TDBGridVxExport::WriteFooter(ColumnsList, FooterNo);
  ++FCurRow;
  ++FFooterRows;
}

// Footers go straight to the sheet, not through the array. The alignment is read from the column's
// footer instead of the argument, and the background is not used.
void TDBGridVxExportAsOLEXLS::WriteFooterCell(Integer /*DataCol*/, Integer Row, TColumnVx* Column, TFont* AFont,
                                              TColor /*Background*/, TAlignment /*Alignment*/, const String& Text) {
  const Variant Cell = SheetCell(FCurRow, FCurCol);
  OlePropertySet(Cell, "Value", SheetText(Text));
  OlePropertySet(Cell, "HorizontalAlignment", AlignmentNumber(Column->UsedFooter(Row)->Alignment()));
  SetFontIfNeed(Cell, AFont);
  ++FCurCol;
}

// Moves the collected values to the sheet and shows the application. With 1 title row and 3
// records the data is on rows 2 to 4 and the footers start at row 5. Formats and alignment are set
// on whole column ranges to keep the number of calls low.
void TDBGridVxExportAsOLEXLS::WriteSuffix() {
  if (FDataRowCountMode || !VarIsDispatch(FExcelApp)) return;
  TColumnsVxList* Cols = ExpCols();
  const Integer ColCount = Cols ? Cols->Count() : 0;
  if (FDataRowCount > 0 && ColCount > 0) {
    const Variant Cells = OleFunction(FActiveSheet, "Cells");
    const Integer Top = FTitleRows + 1;
    const Integer Bottom = FTitleRows + FDataRowCount;
    std::vector<Variant> Columns;
    for (Integer I = 1; I <= ColCount; ++I) {
      TColumnVx* Column = Cols->Columns(I - 1);
      const Variant Range = OlePropertyGet(
          FActiveSheet, "Range", {OlePropertyGet(Cells, "Item", {Top, I}), OlePropertyGet(Cells, "Item", {Bottom, I})});
      TField* Field = Column->Field();
      // Before the values: a text column keeps "007" as it is.
      if (!Field || IsTextColumnType(Field->DataType())) OlePropertySet(Range, "NumberFormat", kTextFormat);
      OlePropertySet(Range, "HorizontalAlignment",
                     Column->GetBarType() == ctCheckboxes ? kAlignCentre : AlignmentNumber(Column->Alignment()));
      Columns.push_back(Range);
    }
    const Variant Block =
        OlePropertyGet(FActiveSheet, "Range", {"A" + IntToStr(Top), OlePropertyGet(Cells, "Item", {Bottom, ColCount})});
    OlePropertySet(Block, "Value", FVarValues);
    OlePropertySet(Block, "Value", FVarValues);
    SetFont(Block, DBGridVx()->Font());
    // Column fonts after the grid's, which would cover their colours and sizes.
    for (Integer I = 1; I <= ColCount; ++I) SetFontIfNeed(Columns[std::size_t(I - 1)], Cols->Columns(I - 1)->Font());
    OlePropertySet(OlePropertyGet(Block, "Borders", {kEdgeBottom}), "LineStyle", kLineContinuous);
    OlePropertySet(OlePropertyGet(Block, "Borders", {kEdgeRight}), "LineStyle", kLineContinuous);
  }
  if (FFooterRows > 0 && ColCount > 0) {
    const Integer Top = FTitleRows + FDataRowCount + 1;
    const Variant Footers = OlePropertyGet(
        FActiveSheet, "Range", {"A" + IntToStr(Top), SheetCell(Top + FFooterRows - 1, ColCount)});
    OlePropertySet(OlePropertyGet(Footers, "Borders", {kEdgeBottom}), "LineStyle", kLineContinuous);
    OlePropertySet(OlePropertyGet(Footers, "Borders", {kEdgeRight}), "LineStyle", kLineContinuous);
  }
  // An export that wrote nothing shows its empty workbook all the same.
  OlePropertySet(FExcelApp, "Visible", true);
}

// Saves the automation calls for a font that matches the grid's. The font name is not compared,
// and SetFont does not pass it on.
void TDBGridVxExportAsOLEXLS::SetFontIfNeed(const Variant& Range, TFont* Font) {
  TFont* G = DBGridVx()->Font();
  if (Font->Style() != G->Style() || Font->Color() != G->Color() || Font->Size() != G->Size()) SetFont(Range, Font);
}

void TDBGridVxExportAsOLEXLS::SetFont(const Variant& Range, TFont* Font) {
  const Variant F = OlePropertyGet(Range, "Font");
  const TFontStyles Style = Font->Style();
  if (Style.Contains(fsBold)) OlePropertySet(F, "Bold", true);
  if (Style.Contains(fsItalic)) OlePropertySet(F, "Italic", true);
  if (Style.Contains(fsUnderline)) OlePropertySet(F, "Underline", kUnderlineSingle);
  if (Style.Contains(fsStrikeOut)) OlePropertySet(F, "Strikethrough", true);
  OlePropertySet(F, "Color", Integer(ColorToRGB(Font->Color())));
  // With a ratio of 1.375 a size of 8 becomes 11, and 10 becomes 13.75, rounded to 14. WritePrefix
  // has to have set the ratio before.
  OlePropertySet(F, "Size", Integer(Round(Font->Size() * FDefaultSizeDelta)));
}

Variant ExportDBGridVxToOleExcel(TCustomDBGridVx* Grid, TDBGridVxExportAsOLEXLSOptions Options, bool IsExportAll) {
  auto Exp = std::make_unique<TDBGridVxExportAsOLEXLS>();
  Exp->SetDBGridVx(Grid);
  return Exp->ExportToExcel(IsExportAll, Options);
}

}  // namespace vx
