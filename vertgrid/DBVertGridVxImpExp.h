#pragma once
// The vertical grid as an XLSX workbook: the label and the value column of
// every visible field row, whatever the selection or the label-column
// option. The file is written beside the target and renamed over it once
// complete, so a failed export leaves no half file.

#include "platform/rtl/Types.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {

class TXlsMemFileVx;

// Fills the first worksheet of XlsFile: column 0 the captions, column 1 the
// field values (a row without a field gets an empty value cell), colours
// and fonts of labels and rows, the rows' alignment, medium outer and thin
// inner borders. No number formats.
void ExportDBVertGridVxToXlsMemFile(TCustomDBVertGridVx* Grid, TXlsMemFileVx* XlsFile);
void ExportDBVertGridVxToXlsx(TCustomDBVertGridVx* Grid, const String& FileName);

}  // namespace vx
