// The axis grid's place-box cache: a rebuild after an invalidation reuses
// the boxes and their child nodes, against building a fresh cache each time.

#include <benchmark/benchmark.h>

#include <memory>

#include "axisgrid/DBAxisGridsVx.h"

namespace {

using namespace vx;

// A grid whose every cell holds three controls: two buttons and the text.
class TBoxGrid : public TCustomDBAxisGridVx {
 public:
  TBoxGrid() : TCustomDBAxisGridVx(nullptr) {
    SetBounds(0, 0, 1000, 800);
    SetColCount(20);
    SetRowCount(40);
  }
  void UpdatePlaceBoxListForCell(Integer, Integer, TInCellPlaceBoxVx* PlaceBox) override {
    PlaceBox->Clear();
    for (Integer I = 0; I < 3; ++I) PlaceBox->AddChild()->SetCtrlClientRect(TRect(I * 10, 0, I * 10 + 10, 16));
  }
};

void BM_RebuildReusingBoxes(benchmark::State& State) {
  TBoxGrid Grid;
  TCellPlaceBoxVisibleListVx* List = Grid.CellPlaceBoxVisibleList();
  List->ValidateBuffer();
  for (auto _ : State) {
    List->Invalidate();
    List->ValidateBuffer();
    benchmark::DoNotOptimize(List->GetPlaceBox(1, 1));
  }
}
BENCHMARK(BM_RebuildReusingBoxes);

void BM_RebuildFromScratch(benchmark::State& State) {
  TBoxGrid Grid;
  for (auto _ : State) {
    TCellPlaceBoxVisibleListVx List(&Grid);
    List.ValidateBuffer();
    benchmark::DoNotOptimize(List.GetPlaceBox(1, 1));
  }
}
BENCHMARK(BM_RebuildFromScratch);

}  // namespace
