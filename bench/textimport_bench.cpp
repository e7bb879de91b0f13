// The delimited text importer on one long line: time, and the peak of the
// memory it allocates against the length of the line. The counter
// PeakPerLineByte stays a small constant whatever the length (the line, the
// value and the field's copy), not four bytes a character more.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

#include "memtable/DataSetImpExpVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/Streams.h"

namespace {

std::atomic<std::size_t> Live{0}, Peak{0};

void Count(std::size_t N) {
  const std::size_t Now = Live.fetch_add(N) + N;
  std::size_t P = Peak.load();
  while (Now > P && !Peak.compare_exchange_weak(P, Now)) {
  }
}

}  // namespace

// Counted by the allocator's own size of each block. Not inlined, so that
// the compiler sees no malloc and free paired with new and delete.
__attribute__((noinline)) void* operator new(std::size_t N) {
  void* P = std::malloc(N ? N : 1);
  if (!P) throw std::bad_alloc();
  Count(malloc_usable_size(P));
  return P;
}
__attribute__((noinline)) void operator delete(void* P) noexcept {
  if (!P) return;
  Live.fetch_sub(malloc_usable_size(P));
  std::free(P);
}
__attribute__((noinline)) void operator delete(void* P, std::size_t) noexcept { operator delete(P); }

namespace {

using namespace vx;

void BM_ImportOneLongLine(benchmark::State& State) {
  const auto Length = static_cast<std::size_t>(State.range(0));
  const String Line = String(Length / 2, 'x') + ";\"" + String(Length / 2, 'y') + "\"\r\n";
  double PeakPerByte = 0;
  for (auto _ : State) {
    State.PauseTiming();
    auto T = std::make_unique<TMemTableVx>(nullptr);
    T->FieldDefs()->Add("A", ftMemo);
    T->FieldDefs()->Add("B", ftMemo);
    T->CreateDataSet();
    TDataSetTextImporterVx I(nullptr);
    I.SetDataSet(T.get());
    I.SetIsFirstLineFieldNames(false);
    TBytesStream S(TBytes(Line.begin(), Line.end()));
    const std::size_t Base = Live.load();
    Peak.store(Base);
    State.ResumeTiming();
    I.ImportFromStream(&S);
    State.PauseTiming();
    PeakPerByte = double(Peak.load() - Base) / double(Line.size());
    State.ResumeTiming();
  }
  State.counters["PeakPerLineByte"] = PeakPerByte;
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Line.size()));
}
BENCHMARK(BM_ImportOneLongLine)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
