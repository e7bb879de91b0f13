// What a grid pays per cell in the tool controls' painting routines: the
// quick path and the DrawTextEx path of the cell writer, the measurer with
// word wrap, and button faces drawn directly against copies from the cache.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/vcl/Graphics.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace {

using namespace vx;

std::unique_ptr<TBitmap> Surface() {
  auto B = std::make_unique<TBitmap>();
  B->SetPixelFormat(pf32bit);
  B->SetSize(200, 40);
  B->Canvas()->Brush()->SetColor(clWhite);
  return B;
}

void BM_WriteTextVxQuickPath(benchmark::State& State) {
  auto B = Surface();
  const TRect Cell(0, 0, 120, 20);
  for (auto _ : State)
    WriteTextVx(B->Canvas(), Cell, true, 2, 2, "1234.56", taRightJustify, tlCenter, false, false, 0, 0, false, true);
}
BENCHMARK(BM_WriteTextVxQuickPath);

void BM_WriteTextVxDrawTextPath(benchmark::State& State) {
  auto B = Surface();
  const TRect Cell(0, 0, 120, 40);
  for (auto _ : State)
    WriteTextVx(B->Canvas(), Cell, true, 2, 2, "a cell text that wraps over lines", taLeftJustify, tlCenter, true,
                true, 0, 0, false, false);
}
BENCHMARK(BM_WriteTextVxDrawTextPath);

void BM_MeasureTextVx(benchmark::State& State) {
  auto B = Surface();
  String Text;
  for (int I = 0; I < State.range(0); ++I) Text += "word ";
  TSize Size;
  for (auto _ : State) {
    MeasureTextVx(B->Canvas(), 150, Text, true, Size);
    benchmark::DoNotOptimize(Size);
  }
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_MeasureTextVx)->Range(8, 256)->Complexity();

void BM_PaintButtonControlVx(benchmark::State& State) {
  auto B = Surface();
  UseButtonsBitmapCache = State.range(0) != 0;
  for (auto _ : State)
    PaintButtonControlVx(B->Canvas(), TRect(2, 2, 19, 23), clWhite, bcsUpDownVx, 1, false, true, true, cbUnchecked);
  UseButtonsBitmapCache = false;
  State.SetLabel(State.range(0) ? "from the cache" : "drawn");
}
BENCHMARK(BM_PaintButtonControlVx)->Arg(0)->Arg(1);

}  // namespace
