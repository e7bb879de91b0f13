#pragma once
// A data grid over a small table for the export tests: a form of its own
// holding a data set of the given fields and rows, its source and the grid
// with one column per field. Free the form with FreeTestForm.

#include <vector>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/db/tests/DataSetTestSupport.h"
#include "platform/rtl/Streams.h"

namespace vx::test {

// What an export wrote into a memory stream.
inline String Bytes(TMemoryStream& S) {
  return String(static_cast<const char*>(S.Memory()), std::size_t(S.Size()));
}

// A field of the table under an export's grid.
using TExportFieldDef = dbtest::TTestFieldDef;

inline TDBGridTestGrid* MakeTableGrid(TForm*& Form, const std::vector<TExportFieldDef>& Fields,
                                      const std::vector<std::vector<Variant>>& Rows) {
  Form = new TForm(nullptr, 0);
  TRefDataSet* DS = dbtest::MakeRefDataSet(Form, Fields, Rows);
  auto* Source = new TDataSource(Form);
  Source->SetDataSet(DS);
  Form->Show();
  auto* Grid = new TDBGridTestGrid(Form);
  Grid->SetParent(Form);
  Grid->SetDataSource(Source);
  return Grid;
}

// The data set under a grid MakeTableGrid made.
inline TRefDataSet* TableOf(TCustomDBGridVx* Grid) {
  return static_cast<TRefDataSet*>(Grid->DataSource()->DataSet());
}

}  // namespace vx::test
