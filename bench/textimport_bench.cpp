// The delimited text importer on one long line: time, and the peak of the
// memory it allocates against the length of the line. The counter
// PeakPerLineByte stays a small constant whatever the length (the line and
// the stored record), whether the line holds two fields or a thousand.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

#include "memtable/DataSetImpExpVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StrUtils.h"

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

// Imports Line into a new table of FieldCount fields of Type; the counter is
// the peak of the memory allocated meanwhile per byte of the line.
void ImportLongLine(benchmark::State& State, const String& Line, Integer FieldCount, TFieldType Type = ftMemo) {
  double PeakPerByte = 0;
  for (auto _ : State) {
    State.PauseTiming();
    auto T = std::make_unique<TMemTableVx>(nullptr);
    for (Integer I = 0; I < FieldCount; ++I) T->FieldDefs()->Add("F" + IntToStr(I), Type);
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

// Two fields, the second quoted, of half the line each.
void BM_ImportOneLongLine(benchmark::State& State) {
  const auto Length = static_cast<std::size_t>(State.range(0));
  ImportLongLine(State, String(Length / 2, 'x') + ";\"" + String(Length / 2, 'y') + "\"\r\n", 2);
}
BENCHMARK(BM_ImportOneLongLine)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

// Many fields of the given length each, every other one quoted.
void BM_ImportOneLongLineManyFields(benchmark::State& State) {
  const auto Fields = static_cast<Integer>(State.range(0));
  const auto Length = static_cast<std::size_t>(State.range(1));
  String Line;
  Line.reserve(std::size_t(Fields) * (Length + 3) + 2);
  for (Integer I = 0; I < Fields; ++I) {
    if (I > 0) Line += ';';
    if (I % 2)
      Line += '"' + String(Length, char('a' + I % 26)) + '"';
    else
      Line += String(Length, char('a' + I % 26));
  }
  Line += "\r\n";
  ImportLongLine(State, Line, Fields);
}
BENCHMARK(BM_ImportOneLongLineManyFields)->Args({1000, 8 << 10})->Unit(benchmark::kMillisecond);

// One blob field written in hexadecimal.
void BM_ImportOneLongHexLine(benchmark::State& State) {
  const auto Length = static_cast<std::size_t>(State.range(0));
  ImportLongLine(State, String(Length, '7') + "\r\n", 1, ftBlob);
}
BENCHMARK(BM_ImportOneLongHexLine)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

// Short values, many lines: the speed of the common case.
void BM_ImportManyShortLines(benchmark::State& State) {
  const auto Lines = static_cast<Integer>(State.range(0));
  String Text;
  for (Integer I = 0; I < Lines; ++I)
    Text += IntToStr(I) + ";name " + IntToStr(I) + ";" + IntToStr(I % 1000) + ".25;\"a memo, line " + IntToStr(I) + "\"\r\n";
  for (auto _ : State) {
    State.PauseTiming();
    auto T = std::make_unique<TMemTableVx>(nullptr);
    T->FieldDefs()->Add("Id", ftInteger);
    T->FieldDefs()->Add("Name", ftString, 20);
    T->FieldDefs()->Add("Amount", ftFloat);
    T->FieldDefs()->Add("Note", ftMemo);
    T->CreateDataSet();
    TDataSetTextImporterVx I(nullptr);
    I.SetDataSet(T.get());
    I.SetIsFirstLineFieldNames(false);
    TBytesStream S(TBytes(Text.begin(), Text.end()));
    State.ResumeTiming();
    I.ImportFromStream(&S);
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * Lines);
}
BENCHMARK(BM_ImportManyShortLines)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
