// XML Spreadsheet 2003 documents: 1,000,000 cells (100,000 rows of 10)
// through the writer alone, with three looks that alternate, and a data
// grid of 100,000 records and three columns through the grid export into a
// memory stream. Both report cells per second.

#include <benchmark/benchmark.h>

#include <memory>

#include "dbgrid/DBGridVx.h"
#include "impexp/DBGridVxXMLSpreadsheetExp.h"
#include "impexp/XMLSpreadsheetFormatVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"

namespace vx {
namespace {

void BM_XMLSpreadsheetWriter(benchmark::State& State) {
  constexpr Integer Rows = 100000, Cols = 10;
  TSpShStyleVx Looks[3];
  Looks[1].Interior.Color = clYellow;
  Looks[2].Font.Style = TFontStyles{fsBold};
  Looks[2].AlignmentHorizontal = haRightJustifyVx;
  for (auto _ : State) {
    TXMLSpreadsheetExportVx W;
    for (Integer C = 0; C < Cols; ++C) W.AddColumn(64);
    for (Integer R = 0; R < Rows; ++R) {
      W.BeginRow();
      for (Integer C = 0; C < Cols; ++C) W.AddCell(Looks[(R + C) % 3], "", "Number", "12345.678");
      W.EndRow();
    }
    TMemoryStream S;
    W.ExportToStream(&S);
    benchmark::DoNotOptimize(S.Size());
  }
  State.counters["cells/s"] = benchmark::Counter(double(Rows) * Cols * double(State.iterations()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_XMLSpreadsheetWriter)->Unit(benchmark::kMillisecond);

void BM_XMLSpreadsheetGridExport(benchmark::State& State) {
  constexpr Integer Records = 100000;
  TForm Form(nullptr, 0);
  Form.SetBounds(0, 0, 820, 640);
  auto* DS = new TRefDataSet(&Form);
  DS->FieldDefs()->Add("ID", ftInteger);
  DS->FieldDefs()->Add("NAME", ftString, 20);
  DS->FieldDefs()->Add("AMOUNT", ftFloat);
  for (Integer I = 0; I < Records; ++I) DS->AddRecordValues({Variant(I), Variant(String("name")), Variant(I * 0.5)});
  DS->Open();
  TDataSource Source(&Form);
  Source.SetDataSet(DS);
  auto* Grid = new TCustomDBGridVx(&Form);
  Grid->SetParent(&Form);
  Grid->SetBounds(0, 0, 800, 600);
  Form.Show();
  Grid->SetDataSource(&Source);
  ProcessPendingMessages();
  for (auto _ : State) {
    TMemoryStream S;
    TDBGridVxExportAsXMLSpreadsheet E;
    E.SetDBGridVx(Grid);
    E.ExportToStream(&S, true);
    benchmark::DoNotOptimize(S.Size());
  }
  State.counters["cells/s"] = benchmark::Counter(double(Records) * 3 * double(State.iterations()),
                                                 benchmark::Counter::kIsRate);
  Grid->SetDataSource(nullptr);
}
BENCHMARK(BM_XMLSpreadsheetGridExport)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx
