// The page recorder with pages like a printed grid's (60 rows of six cells
// with their lines and texts): recording them, showing one in the preview
// box's size at 100 %, and replaying a document to the PDF printer. Paging
// through a preview and printing from it replay the recorded pages and never
// run the drawing again, so showing a page is what paging costs.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/Printers.h"
#include "printing/PrViewVx.h"

namespace {

using namespace vx;

void DrawGridPage(TCanvas* C, Integer Page) {
  C->Font()->SetName("DejaVu Sans");
  C->Font()->SetSize(9);
  for (Integer Row = 0; Row < 60; ++Row) {
    const Integer Y = 300 + Row * 100;
    for (Integer Col = 0; Col < 6; ++Col) {
      const Integer X = 200 + Col * 700;
      C->Rectangle(X, Y, X + 701, Y + 101);
      C->TextOut(X + 20, Y + 20, "Cell " + std::to_string(Page) + "." + std::to_string(Row) + "." + std::to_string(Col));
    }
  }
}

void Record(TPrinterPreview& P, Integer Pages) {
  P.BeginDoc();
  for (Integer Page = 1; Page <= Pages; ++Page) {
    DrawGridPage(P.Canvas(), Page);
    if (Page < Pages) P.NewPage();
  }
  P.EndDoc();
}

void BM_RecordPages(benchmark::State& State) {
  TPrinterPreview P;
  for (auto _ : State) {
    Record(P, 10);
    State.SetItemsProcessed(State.items_processed() + 10);
  }
}
BENCHMARK(BM_RecordPages)->Unit(benchmark::kMillisecond);

void BM_ShowPage(benchmark::State& State) {
  TPrinterPreview P;
  Record(P, 3);
  TBitmap Screen(748, 1076);
  for (auto _ : State) {
    P.DrawPage(nullptr, Screen.Canvas(), 2, TRect(0, 0, 748, 1076));
    State.SetItemsProcessed(State.items_processed() + 1);
  }
}
BENCHMARK(BM_ShowPage)->Unit(benchmark::kMillisecond);

void BM_PrintRecordedPages(benchmark::State& State) {
  TPrinterPreview P;
  const String File = (std::filesystem::temp_directory_path() / "vexor-preview-bench.pdf").string();
  P.Printer()->SetFileName(File);
  Record(P, 10);
  for (auto _ : State) {
    P.Print();
    State.SetItemsProcessed(State.items_processed() + 10);
  }
  std::error_code Ignored;
  std::filesystem::remove(File, Ignored);
}
BENCHMARK(BM_PrintRecordedPages)->Unit(benchmark::kMillisecond);

}  // namespace
