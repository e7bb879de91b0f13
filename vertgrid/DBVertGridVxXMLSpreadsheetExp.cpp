/*
 * Exports field rows in two steps: DBVertGridVx_ExportRows picks the rows and decides about label
 * cells, then TVertGridSheetWriter turns each row into a sheet row. FSheet needs a fixed order of
 * calls: the columns first, then the cells of each row between BeginRow and EndRow, and
 * ExportToStream at the end. A value cell starts from the row's settings, lets the grid's event
 * and the row adjust them, and only then gets its style, type and text.
 */
#include "vertgrid/DBVertGridVxXMLSpreadsheetExp.h"

#include <algorithm>
#include <memory>

#include "impexp/DBGridVxXMLSpreadsheetExp.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Graphics.h"

namespace vx {

namespace {

// 1 January 1900: earlier dates are no dates to a spreadsheet program.
constexpr TDateTime FirstSheetDate = 2.0;

TSpShHorizontalAlignmentVx SheetAlignment(TAlignment A) {
  if (A == taRightJustify) return haRightJustifyVx;
  if (A == taCenter) return haCenterVx;
  return haLeftJustifyVx;
}

// Edges are set in pairs; a pair that isn't asked for keeps what InitializeStyle gave it.
void SetLines(TSpShStyleVx& Style, bool Horz, TColor HorzColor, bool Vert, TColor VertColor) {
  if (Horz) Style.Border[bpTopVx] = Style.Border[bpBottomVx] = {lsContinuousVx, 1, HorzColor};
  if (Vert) Style.Border[bpLeftVx] = Style.Border[bpRightVx] = {lsContinuousVx, 1, VertColor};
}

class TVertGridSheetWriter {
 public:
  TVertGridSheetWriter(TCustomDBVertGridVx* Grid, TExportAsXMLSpShOptionsVx Options)
      : FGrid(Grid), FOptions(Options) {
    // A copy of the locale's settings: the shared ones stay as they are.
    FPointFormat = FormatSettings();
    // One character can't serve as both separators: a locale that writes 1.234,5 ends up with the
    // two swapped, as in 1,234.5.
    FPointFormat.DecimalSeparator = U'.';
    if (FPointFormat.ThousandSeparator == U'.') FPointFormat.ThousandSeparator = U',';
  }

  void Write(TStream* Stream, bool ExportAll) {
    bool WithLabels = false;
    const std::vector<TFieldRowVx*> Rows = DBVertGridVx_ExportRows(FGrid, ExportAll, &WithLabels);
    const bool LabelColumn = FGrid->Options().Contains(dgvhLabelCol);
    // Declared whenever the grid shows its labels, even if a rectangle or the current row is
    // exported without label cells, so that the explicit index "2" below has its column.
    if (LabelColumn) FSheet.AddColumn(FGrid->LabelColWidth());
    // Without visible rows the value column takes the data column's width.
    FSheet.AddColumn(FGrid->VisibleFieldRowCount() > 0 ? FGrid->VisibleFieldRow(0)->GetWidth()
                                                       : FGrid->ColWidths(FGrid->DataColOffset()));
    for (TFieldRowVx* Row : Rows) {
      FSheet.BeginRow();
      if (WithLabels) LabelCell(Row);
      // Without its label cell the value still belongs in the second column.
      ValueCell(Row, LabelColumn && !WithLabels ? "2" : "");
      FSheet.EndRow();
    }
    FSheet.ExportToStream(Stream);
  }

 private:
  void LabelCell(TFieldRowVx* Row) {
    TRowLabelVx* Label = Row->RowLabel();
    TDBVertGridLabelColParamVx* LP = FGrid->LabelColParams();
    TSpShStyleVx Style;
    FSheet.InitializeStyle(Style);
    if (FOptions.Contains(xmlssColoredVx)) Style.Interior.Color = Label->Color();
    SetLines(Style, LP->HorzLines() && FGrid->Options().Contains(dgvhRowLines), LP->HorzLineColor(),
             LP->VertLines() && FGrid->Options().Contains(dgvhColLines), LP->VertLineColor());
    Style.AlignmentHorizontal = SheetAlignment(Label->Alignment());
    Style.AlignmentVertical = vaCenterVx;
    FSheet.SetFont(Style, Label->Font());
    FSheet.AddCell(Style, String(), "String", Label->Caption());
  }

  // The row's font is copied into the canvas font and P works with that one, so the event handler
  // isn't handed the row's own font. The canvas keeps the copied font afterwards. The order
  // matters: OnGetCellParams sees the row's defaults, and Row->GetColCellParams has the last word.
  void ValueCell(TFieldRowVx* Row, const String& ColIndex) {
    TCanvas* C = FGrid->Canvas();
    C->Font()->Assign(Row->Font());
    TRowCellParamsVx P;
    P.SetRow(-1);
    P.SetCol(-1);
    P.SetState(TGridDrawState());
    P.SetFont(C->Font());
    P.SetBackground(Row->Color());
    P.SetAlignment(Row->Alignment());
    P.SetImageIndex(Row->GetImageIndex());
    P.SetText(Row->DisplayText());
    P.SetCheckboxState(Row->CheckboxState());
    if (FGrid->OnGetCellParams()) {
      // The handler changes the colour through this local, so it must be written back into P.
      TColor Background = P.Background();
      FGrid->OnGetCellParams()(FGrid, Row, P.Font(), Background, P.State());
      P.SetBackground(Background);
    }
    Row->GetColCellParams(false, &P);

    TSpShStyleVx Style;
    FSheet.InitializeStyle(Style);
    // Without the colour option the row's own colour still fills the cell; only a background
    // changed for this cell is dropped. LabelCell, by contrast, then sets no fill colour.
    Style.Interior.Color = FOptions.Contains(xmlssColoredVx) ? P.Background() : Row->Color();
    TDBVertGridLineParamsVx* Lines = FGrid->GridLineParams();
    SetLines(Style, Lines->DataHorzLines() && FGrid->Options().Contains(dgvhRowLines), clDefault,
             Lines->DataVertLines() && FGrid->Options().Contains(dgvhColLines), clDefault);
    Style.AlignmentWrapText = Row->FitRowHeightToData() && Row->WordWrap();
    Style.AlignmentHorizontal = SheetAlignment(P.Alignment());
    FSheet.SetFont(Style, P.Font());
    String Value, CellType = "String";
    CellValue(Row, P, Style, Value, CellType);
    FSheet.AddCell(Style, ColIndex, CellType, Value);
  }

  // Value comes in empty and CellType as "String", so each early return leaves a text cell. The
  // order of the tests decides: a row without a field or with a key pick list takes the shown text
  // even before the null test, and a null field gives an empty cell.
  void CellValue(TFieldRowVx* Row, const TRowCellParamsVx& P, TSpShStyleVx& Style, String& Value,
                 String& CellType) {
    TField* Field = Row->Field();
    if (!Field || Row->GetBarType() == ctKeyPickList) {
      Value = P.Text();
      return;
    }
    if (Field->IsNull()) return;
    if (FOptions.Contains(xmlssDataAsEditTextVx) || FOptions.Contains(xmlssDataAsDisplayTextVx)) {
      // Edit text wins when both text options are set.
      Value = FOptions.Contains(xmlssDataAsEditTextVx) ? Field->Text() : P.Text();
      return;
    }
    const TFieldType T = Field->DataType();
    // 31 December 1899 is 1.0 and goes out as text, 1 January 1900 is 2.0 and passes. ftTime is
    // not tested here, since a mere time of day has day part 0 and would fall below the limit.
    if ((T == ftDate || T == ftDateTime) && Field->AsDateTime() < FirstSheetDate) {
      Value = P.Text();
      return;
    }
    if (IsSpreadsheetBinaryType(T)) return;
    const Variant V = Field->Value();
    if (IsSpreadsheetNumberType(T)) {
      if (IsNumber(Row->DisplayFormat())) CellType = "Number";
      Value = SpreadsheetNumberText(V, FPointFormat);
    } else if (V.VType() == varDate) {
      CellType = "DateTime";
      Value = SpreadsheetDateTimeText(V.AsDateTime());
      Style.SpShNumberFormat = "Short Date";
    } else {
      Value = VarToStr(V);
    }
  }

  TCustomDBVertGridVx* FGrid;
  TExportAsXMLSpShOptionsVx FOptions;
  TFormatSettings FPointFormat;
  TXMLSpreadsheetExportVx FSheet;
};

}  // namespace

std::vector<TFieldRowVx*> DBVertGridVx_ExportRows(TCustomDBVertGridVx* Grid, bool ExportAll, bool* WithLabels) {
  std::vector<TFieldRowVx*> Rows;
  TDBVertGridSelectionVx* Sel = Grid->Selection();
  // ExportAll overrides whatever is selected.
  const TDBVertGridSelectionTypeVx Kind = ExportAll ? vgstAllVx : Sel->SelectionType();
  bool Labels = false;
  switch (Kind) {
    case vgstRowsVx:
      for (Integer I = 0; I < Sel->Rows()->Count(); ++I) Rows.push_back(Sel->Rows()->FieldRow(I));
      Labels = true;
      break;
    case vgstRectangleVx: {
      // The anchor may lie below the other end: anchor 5 and ship 2 give rows 2 to 5, so the rows
      // still come out from top to bottom.
      const Integer From = std::min(Sel->AnchorRowIndex(), Sel->ShipRowIndex());
      const Integer To = std::max(Sel->AnchorRowIndex(), Sel->ShipRowIndex());
      for (Integer I = From; I <= To; ++I) {
        TFieldRowVx* Row = Grid->FieldRowAtRow(I);
        if (Row && Row->Visible()) Rows.push_back(Row);
      }
      break;
    }
    case vgstAllVx:
      for (Integer I = 0; I < Grid->VisibleFieldRowCount(); ++I) Rows.push_back(Grid->VisibleFieldRow(I));
      Labels = true;
      break;
    case vgstNonVx:
      // If there is no field row at the current position the list stays empty.
      if (TFieldRowVx* Row = Grid->FieldRowAtRow(Grid->Row())) Rows.push_back(Row);
      break;
  }
  // A caller that wants only the rows may pass null. A rectangle or a single current row leaves
  // Labels false, so it goes without labels even when the label column is shown.
  if (WithLabels) *WithLabels = Labels && Grid->Options().Contains(dgvhLabelCol);
  return Rows;
}

void DBVertGridVx_ExportToStreamAsXMLSpreadsheet(TCustomDBVertGridVx* Grid, TStream* Stream,
                                                 TExportAsXMLSpShOptionsVx Options, bool ExportAll) {
  TVertGridSheetWriter Writer(Grid, Options);
  Writer.Write(Stream, ExportAll);
}

}  // namespace vx
