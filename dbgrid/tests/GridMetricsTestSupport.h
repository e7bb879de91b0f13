#pragma once
// Shared by the metrics and layout tests of the data grid: a grid that
// counts the row heights set one by one, and a fixture whose grid uses a
// fixed test font ("Wg" is 13 pixels high in DejaVu Sans at 11 pixels).

#include "dbgrid/tests/DBGridTestSupport.h"
#include "foundation/VexorVCL.h"

namespace vx::test {

class TMetricsTestGrid : public TDBGridTestGrid {
 public:
  explicit TMetricsTestGrid(TComponent* AOwner) : TDBGridTestGrid(AOwner) {}
  using TCustomDBGridVx::AutoFitColumns;
  using TCustomDBGridVx::FStdDefaultRowHeight;
  using TCustomDBGridVx::MeasureWgHeight;
  using TCustomDBGridVx::FIndicatorOptions;
  using TCustomDBGridVx::FRecNoTextWidth;
  using TComponent::SetDesigning;

  // Counts the data rows (scrolling rows of the vertical axis) whose
  // height was set to a new value.
  void CelLenChanged(TGridAxisDataVx* Axis, Integer Index, Integer OldLen) override {
    if (Axis == VertAxis() && Index >= Axis->FixedCelCount() && Index < Axis->CelCount()) ++RowHeightChanges;
    TDBGridTestGrid::CelLenChanged(Axis, Index, OldLen);
  }
  Integer RowHeightChanges = 0;
};

class GridMetricsFixture : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    M = MakeMetricsGrid();
  }

  static void UseTestFont(TFont* Font) {
    Font->SetName("DejaVu Sans");
    Font->SetHeight(-11);
  }

  TMetricsTestGrid* MakeMetricsGrid(bool Bound = true) {
    auto* G = new TMetricsTestGrid(Form);
    G->SetParent(Form);
    UseTestFont(G->Font());
    G->SetBounds(10, 10, 400, 240);
    if (Bound) G->SetDataSource(Source);
    Pump();
    G->Reset();
    return G;
  }

  // The text height the metrics rest on; every expectation assumes 13.
  Integer WgHeight(TCustomDBGridVx* G) {
    G->Canvas()->Font()->Assign(G->Font());
    return G->Canvas()->TextHeight("Wg");
  }

  // Switches one member of Options on or off.
  void SetOption(TDBGridOption Option, bool On) {
    TDBGridOptions O = M->Options();
    if (On)
      O.Include(Option);
    else
      O.Exclude(Option);
    M->SetOptions(O);
  }

  TMetricsTestGrid* M = nullptr;
};

}  // namespace vx::test
