/*
 * Walks the visible field rows once, writing each row's caption and value into the sheet row of
 * the same index and formatting both cells through one-cell ranges, then draws the borders over
 * the whole block. Formatting is set on a range first and put into effect by ApplyChages, so that
 * call comes last for each range. The file variant keeps the workbook on its stack, has it filled
 * by the in-memory variant and saves it.
 */
#include "vertgrid/DBVertGridVxImpExp.h"

#include "impexp/DBGridVxXMLSpreadsheetExp.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Graphics.h"
#include "xlsx/XlsMemFilesVx.h"

namespace vx {

namespace {

void FillAndFont(IXlsFileCellsRangeVx* Range, TColor Fill, TFont* Font) {
  // ColorToRGB resolves system colours such as clWindow to plain RGB values, which mean the same
  // outside the desktop they came from.
  Range->GetFill()->SetColor(TColor(ColorToRGB(Fill)));
  Range->GetFill()->SetPatternType(fptSolidVx);
  TXlsFileCellsRangeFontVx* F = Range->GetFont();
  F->SetName(Font->Name());
  F->SetSize(Font->Size());
  F->SetColor(TColor(ColorToRGB(Font->Color())));
  F->SetIsBold(Font->Style().Contains(fsBold));
  F->SetIsItalic(Font->Style().Contains(fsItalic));
  F->SetIsUnderline(Font->Style().Contains(fsUnderline));
}

}  // namespace

void ExportDBVertGridVxToXlsMemFile(TCustomDBVertGridVx* Grid, TXlsMemFileVx* XlsFile) {
  TXlsWorksheetVx* Sheet = XlsFile->Workbook()->Worksheets(Variant(Integer(0)));
  Sheet->Columns()->GetColumn(0)->SetWidth(TXlsFileColumnsVx::ScreenToXlsWidth(Grid->LabelColWidth()));
  Sheet->Columns()->GetColumn(1)->SetWidth(
      TXlsFileColumnsVx::ScreenToXlsWidth(Grid->ColWidths(Grid->DataColOffset())));
  const Integer Count = Grid->VisibleFieldRowCount();
  for (Integer I = 0; I < Count; ++I) {
    TFieldRowVx* Row = Grid->VisibleFieldRow(I);
    TRowLabelVx* Label = Row->RowLabel();
    Sheet->GetCell(0, I)->SetValue(Variant(Label->Caption()));
    {
      auto Range = Sheet->GetCellsRange(0, I, 0, I);
      FillAndFont(Range.get(), Label->Color(), Label->Font());
      Range->ApplyChages();
    }
    // A row without a field (or with binary data) gets an empty value cell.
    TField* Field = Row->Field();
    // The field's own value goes into the cell, not the text the grid displays.
    if (Field && !IsSpreadsheetBinaryType(Field->DataType()))
      Sheet->GetCell(1, I)->SetValue(Field->Value());
    auto Range = Sheet->GetCellsRange(1, I, 1, I);
    FillAndFont(Range.get(), Row->Color(), Row->Font());
    Range->SetHorzAlign(AlignmentToXlsFileCellHorzAlign(Row->Alignment()));
    Range->ApplyChages();
  }
  // Without rows the range would end at row -1; with 3 rows it spans columns 0 to 1 and rows 0 to
  // 2.
  if (Count > 0) {
    auto Range = Sheet->GetCellsRange(0, 0, 1, Count - 1);
    TXlsFileCellsRangeLinesVx* B = Range->GetBorder();
    for (TXlsFileCellsRangeLineVx* L : {B->Left(), B->Top(), B->Right(), B->Bottom()}) L->SetStyle(clsMediumVx);
    B->InsideVertical()->SetStyle(clsThinVx);
    B->InsideHorizontal()->SetStyle(clsThinVx);
    Range->ApplyChages();
  }
}

void ExportDBVertGridVxToXlsx(TCustomDBVertGridVx* Grid, const String& FileName) {
  TXlsMemFileVx XlsFile;
  ExportDBVertGridVxToXlsMemFile(Grid, &XlsFile);
  XlsFile.SaveToFile(FileName);
}

}  // namespace vx
