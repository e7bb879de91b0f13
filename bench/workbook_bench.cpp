// The workbook model: filling a worksheet with cells, and styling cells
// through ranges. Counters give the heap bytes per cell and the style counts.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include "platform/rtl/StrUtils.h"
#include "xlsx/XlsMemFilesVx.h"

namespace vx {
namespace {

// Small blocks and the large ones the allocator maps on their own.
std::size_t HeapInUse() {
  const struct mallinfo2 Info = mallinfo2();
  return Info.uordblks + Info.hblkhd;
}

// Rows x 10 columns of numbers, texts and dates, as a grid export writes them.
void BM_FillCells(benchmark::State& State) {
  const Integer Rows = static_cast<Integer>(State.range(0));
  const String Texts[] = {"alpha", "beta", "a somewhat longer text that does not fit in place"};
  double BytesPerCell = 0;
  for (auto _ : State) {
    const std::size_t Before = HeapInUse();
    auto File = std::make_unique<TXlsMemFileVx>();
    TXlsWorksheetVx* Sheet = File->Workbook()->GetWorksheet(0);
    for (Integer R = 0; R < Rows; ++R)
      for (Integer C = 0; C < 10; ++C) {
        TXlsFileCellVx* Cell = Sheet->GetCell(C, R);
        switch (C % 3) {
          case 0: Cell->SetValue(R * 1.5 + C); break;
          case 1: Cell->SetValue(Texts[(R + C) % 3]); break;
          default: Cell->SetValue(VarFromDateTime(40000.0 + R)); break;
        }
      }
    BytesPerCell = double(HeapInUse() - Before) / (double(Rows) * 10);
    benchmark::DoNotOptimize(File.get());
  }
  State.counters["cells"] = double(Rows) * 10;
  State.counters["heap_bytes_per_cell"] = BytesPerCell;
  State.counters["sizeof_cell"] = sizeof(TXlsFileCellVx);
  State.SetItemsProcessed(State.iterations() * Rows * 10);
}
BENCHMARK(BM_FillCells)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Cells one by one through ranges, with 50 distinct styles: the registry's
// indexes keep the cost per cell constant as cells and styles grow.
void BM_StyleCells(benchmark::State& State) {
  const Integer Cells = static_cast<Integer>(State.range(0));
  Integer StyleCount = 0;
  for (auto _ : State) {
    TXlsMemFileVx File;
    TXlsWorksheetVx* Sheet = File.Workbook()->GetWorksheet(0);
    for (Integer I = 0; I < Cells; ++I) {
      auto Range = Sheet->GetCellsRange(I % 100, I / 100, I % 100, I / 100);
      const Integer Kind = I % 50;
      Range->GetFont()->SetIsBold(Kind % 2 == 1);
      Range->GetFont()->SetSize(8 + Kind % 5);
      Range->GetFill()->SetColor(TColor(0x010101 * (Kind / 10 + 1)));
      Range->GetBorder()->Bottom()->SetStyle(clsThinVx);
      Range->ApplyChages();
    }
    StyleCount = File.Workbook()->Styles()->CellStyleCount();
  }
  State.counters["cell_styles"] = StyleCount;
  State.SetItemsProcessed(State.iterations() * Cells);
}
BENCHMARK(BM_StyleCells)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx
