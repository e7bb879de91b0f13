// A print run of the data grid's print component into the page recorder
// (no printers: an A4 sheet at 600 dpi), over a reference data set of three
// fields: records per second, with and without the page-counting pass that a
// "&[Pages]" macro asks for.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "dbgrid/DBGridVx.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Printers.h"
#include "platform/win/Headless.h"
#include "printing/PrViewVx.h"
#include "printing/PrnDbgvx.h"

namespace vx {
namespace {

// Times how long a grid's print component takes to print a data set into a page recorder. A
// fixture holds a shown form with the data set, grid and print component on it, and one fixture
// per record count is kept and shared by both benchmarks. Run therefore sets the footer before its
// loop on each call, replacing the text left by the run before. Only the PrintTo calls are timed.
struct TBenchPrint {
  explicit TBenchPrint(Integer Count) {
    SetPrintersInstalled(false);
    Form = std::make_unique<TForm>(nullptr, 0);
    Form->SetBounds(0, 0, 500, 400);
    DS = new TRefDataSet(Form.get());
    DS->FieldDefs()->Add("ID", ftInteger);
    DS->FieldDefs()->Add("NAME", ftString, 20);
    DS->FieldDefs()->Add("AMOUNT", ftFloat);
    for (Integer I = 1; I <= Count; ++I)
      DS->AddRecordValues({Variant(I), Variant(String("Name ") + IntToStr(I)), Variant(I * 1.5)});
    DS->Open();
    Source = new TDataSource(Form.get());
    Source->SetDataSet(DS);
    Form->Show();
    Grid = new TDBGridVx(Form.get());
    Grid->SetParent(Form.get());
    Grid->SetBounds(10, 10, 400, 240);
    Grid->SetDataSource(Source);
    Printer = new TPrintDBGridVx(Form.get());
    Printer->SetDBGridVx(Grid);
    ProcessPendingMessages();
  }
  // Owns the data set, source, grid and print component, which are created with it as their owner;
  // the raw pointers below are valid only while it lives.
  std::unique_ptr<TForm> Form;
  TRefDataSet* DS = nullptr;
  TDataSource* Source = nullptr;
  TDBGridVx* Grid = nullptr;
  TPrintDBGridVx* Printer = nullptr;
  TPrinterPreview Preview;
};

TBenchPrint& Bench(Integer Count) {
  static std::map<Integer, std::unique_ptr<TBenchPrint>> All;
  // Indexing inserts a null entry for a new count, so the fixture is built on first use and found
  // again later, for example by the second benchmark with 1000.
  auto& B = All[Count];
  if (!B) B = std::make_unique<TBenchPrint>(Count);
  return *B;
}

void Run(benchmark::State& State, const char* Footer) {
  const Integer Count = static_cast<Integer>(State.range(0));
  TBenchPrint& B = Bench(Count);
  B.Printer->PageFooter()->CenterText()->SetText(Footer);
  for (auto _ : State) B.Printer->PrintTo(&B.Preview);
  State.SetItemsProcessed(State.iterations() * Count);
  State.counters["pages"] = B.Preview.RecordedPageCount();
}

void BM_PrintRun(benchmark::State& State) { Run(State, "&[Page]"); }
void BM_PrintRunCountingPages(benchmark::State& State) { Run(State, "&[Page] of &[Pages]"); }

BENCHMARK(BM_PrintRun)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintRunCountingPages)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx
