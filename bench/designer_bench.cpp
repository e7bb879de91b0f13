// The designer host: selecting a designed data grid shows its published
// properties in the object inspector through the property editors (the
// lines made by the registered editors, their values read and the
// inspector painted). Goal: at most 16 ms on one core.
#include <benchmark/benchmark.h>

#include "bench/HostWindowBench.h"
#include "dbgrid/DBGridVx.h"
#include "design/DesignInspector.h"
#include "grids/ObjectInspectorVx.h"
#include "memtable/MemTableVx.h"
#include "platform/vcl/Forms.h"
#include "tools/vx-designer/DesignedForm.h"

namespace vx {
namespace {

void BM_DesignerSelectGrid(benchmark::State& State) {
  designer::TDesignedForm Session;
  Session.Host()->SetOnUnanswered([&](const String& Message) { State.SkipWithError(Message.c_str()); });
  TForm Window(nullptr);
  Window.SetBounds(0, 0, 400, 700);
  auto* Inspector = new TObjectInspectorVx(&Window);
  Inspector->SetParent(&Window);
  Inspector->SetAlign(alClient);
  Window.Show();
  TDesignInspector Follow(Inspector);
  TDesignModule* Module = Session.Module();
  for (auto _ : State) {
    State.PauseTiming();
    Module->SelectComponent(Session.Table());
    ProcessPendingMessages();
    State.ResumeTiming();
    Module->SelectComponent(Session.Grid());
    Inspector->Repaint();
    ProcessPendingMessages();
  }
  State.counters["rows"] = static_cast<double>(Inspector->RowCount());
  Module->ClearSelection();
  Inspector->SetSelection({});
}
BENCHMARK(BM_DesignerSelectGrid)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx
