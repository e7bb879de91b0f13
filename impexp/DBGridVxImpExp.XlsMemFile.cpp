// The workbook exporter's variants of the data grid's export unit, the XLSX
// routine with an option set, and the title matrix over given columns.

#include "impexp/DBGridVxImpExp.h"

#include "platform/db/Fields.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBGridVxToXlsMemFileExporterDataAsDisplayText)
VX_IMPLEMENT_CLASS(TDBGridVxToXlsMemFileExporterDataAsEditText)

Variant TDBGridVxToXlsMemFileExporterDataAsDisplayText::GetGridCellValue(TColumnVx* Column,
                                                                         TColCellParamsVx* GridCellParams) {
  (void)Column;
  // The value is a string whatever the field type, so number columns arrive as text as well.
  return Variant(GridCellParams->Text());
}

Variant TDBGridVxToXlsMemFileExporterDataAsEditText::GetGridCellValue(TColumnVx* Column,
                                                                      TColCellParamsVx* GridCellParams) {
  // A column without a field has no edit text and takes the base class's value.
  if (TField* Field = Column->Field()) return Variant(Field->Text());
  return TDBGridVxToXlsMemFileExporter::GetGridCellValue(Column, GridCellParams);
}

void ExportDBGridVxToXlsx(TCustomDBGridVx* Grid, const String& FileName, TDBGridVxExportAsXlsxOptions Options,
                          bool IsExportAll) {
  ExportDBGridVxToXlsx(Grid, FileName, Options, IsExportAll, TDBGridVxExportProgressEvent());
}

void ExportDBGridVxToXlsx(TCustomDBGridVx* Grid, const String& FileName, TDBGridVxExportAsXlsxOptions Options,
                          bool IsExportAll, const TDBGridVxExportProgressEvent& OnProgress) {
  TDBGridVxXlsMemFileExportOptions ExportOptions;
  // The option has the opposite sense: exporting all means not exporting the selection.
  ExportOptions.SetIsExportSelecting(!IsExportAll);
  ExportOptions.SetIsExportFillColor(Options.Contains(xlsxColoredVx));
  // The exporter is chosen as a pointer to a factory function, so each variant needs only its own
  // template instance.
  TDBGridVxToXlsMemFileExporterClass ExporterClass =
      &CreateDBGridVxToXlsMemFileExporter<TDBGridVxToXlsMemFileExporter>;
  if (Options.Contains(xlsxDataAsDisplayText)) {
    ExportOptions.SetIsExportDisplayFormat(false);
    ExporterClass = &CreateDBGridVxToXlsMemFileExporter<TDBGridVxToXlsMemFileExporterDataAsDisplayText>;
  }
  // Tested last, so with both options set the edit text replaces the display text choice made
  // above.
  if (Options.Contains(xlsxDataAsEditText)) {
    ExportOptions.SetIsExportDisplayFormat(false);
    ExporterClass = &CreateDBGridVxToXlsMemFileExporter<TDBGridVxToXlsMemFileExporterDataAsEditText>;
  }
  ExportDBGridVxToXlsx(Grid, FileName, &ExportOptions, ExporterClass, OnProgress);
}

void CalcMultiTitleMatrix(TCustomDBGridVx* Grid, TColumnsVxList* ColumnsList,
                          TDBGridMultiTitleExportNodeMatrixVx& Matrix) {
  // Frees the nodes of an earlier call, so Matrix has to be empty or own what it points to.
  FreeMultiTitleMatrix(Matrix);
  TTitleExpArr Arr;
  TTitleExpRows Rows;
  CreateMultiTitleMatrix(Grid, ColumnsList, Arr, Rows);
  const Integer RowCount = Integer(Rows.size());
  const Integer ColCount = ColumnsList->Count();
  // Indexed by column first, then row. The pointers start as null, and places covered by a merged
  // title stay so.
  Matrix.assign(std::size_t(ColCount), std::vector<TDBGridMultiTitleExportNodeVx*>(std::size_t(RowCount)));
  try {
    // Rows counts from the bottom, Matrix from the top: with three rows, R = 2 goes to row 0 and R
    // = 0 to row 2.
    for (Integer R = RowCount - 1; R >= 0; --R)
      for (Integer I = 0; I < ColCount; ++I) {
        TDBGridMultiTitleNodeVx* Node = Rows[std::size_t(R)][std::size_t(I)];
        if (!Node) continue;
        Integer ColSpan = 1, RowSpan = 1;
        CalcSpan(ColumnsList, Rows, R, I, ColSpan, RowSpan);
        auto* E = new TDBGridMultiTitleExportNodeVx();
        // Stored before its fields are filled, so the handler below frees it if copying the text
        // throws.
        Matrix[std::size_t(I)][std::size_t(RowCount - R - 1)] = E;
        E->Text = Node->Text();
        // The counts hold the additional cells only: a title over three columns gets 2, an
        // unmerged one 0.
        E->MergeColCount = ColSpan - 1;
        E->MergeRowCount = RowSpan - 1;
        // RowSpan == R + 1 means the title reaches down to row 0, the lowest, and so belongs to a
        // column. With R = 2 that takes a span of 3; a shorter one is a title above others and
        // gets no column.
        E->Column = RowSpan == R + 1 ? ColumnsList->Columns(I) : nullptr;
      }
  } catch (...) {
    FreeMultiTitleMatrix(Matrix);
    throw;
  }
}

}  // namespace vx
