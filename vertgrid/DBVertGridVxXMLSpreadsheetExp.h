#pragma once
// The vertical grid as an XML Spreadsheet 2003 document: one sheet row per
// field row, the label in the first column when the grid shows its label
// column, the value in the next. The clipboard copy runs it with colours.
//
// Numbers are written with a point as decimal separator whatever the
// locale; the process-wide format settings are never changed.

#include <vector>

#include "impexp/XMLSpreadsheetFormatVx.h"
#include "platform/rtl/Streams.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {

// The field rows an export or a copy of Grid takes, in order: with
// ExportAll every visible row; else the selected rows, the rows of the
// selected rectangle (hidden and category rows left out), every visible row,
// or without a selection the current row. WithLabels tells whether the
// label cells go with them (a row list or everything, with the label
// column shown).
std::vector<TFieldRowVx*> DBVertGridVx_ExportRows(TCustomDBVertGridVx* Grid, bool ExportAll, bool* WithLabels);

// Writes the document into Stream from its current position.
void DBVertGridVx_ExportToStreamAsXMLSpreadsheet(TCustomDBVertGridVx* Grid, TStream* Stream,
                                                 TExportAsXMLSpShOptionsVx Options, bool ExportAll);

}  // namespace vx
