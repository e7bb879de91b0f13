// INI files at sizes where a layout or a whole section of settings lives in
// one file: many keys written into a section that another follows, saved
// with UpdateFile, and many sections erased again. Each should grow with the
// number of changes, not with their square.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/StrUtils.h"

namespace {

using namespace vx;

class TTempIni {
 public:
  TTempIni() {
    char tmpl[] = "/tmp/vx_inibench_XXXXXX";
    FDir = ::mkdtemp(tmpl);
  }
  ~TTempIni() {
    std::error_code ec;
    std::filesystem::remove_all(FDir, ec);
  }
  String File() const { return FDir + "/bench.ini"; }

 private:
  String FDir;
};

void BM_MemIniWritesIntoAFollowedSection(benchmark::State& State) {
  const int count = static_cast<int>(State.range(0));
  TTempIni dir;
  for (auto _ : State) {
    TMemIniFile ini(dir.File());
    ini.WriteString("First", "a", "1");
    ini.WriteString("Second", "b", "2");
    for (int i = 0; i < count; ++i) ini.WriteInteger("First", "Key" + IntToStr(i), i);
    benchmark::DoNotOptimize(ini.ReadInteger("First", "Key0", -1));
  }
  State.SetComplexityN(count);
}
BENCHMARK(BM_MemIniWritesIntoAFollowedSection)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_MemIniUpdateFile(benchmark::State& State) {
  const int count = static_cast<int>(State.range(0));
  TTempIni dir;
  for (auto _ : State) {
    State.PauseTiming();
    std::filesystem::remove(dir.File());
    TMemIniFile ini(dir.File());
    ini.WriteString("First", "a", "1");
    ini.WriteString("Second", "b", "2");
    for (int i = 0; i < count; ++i) ini.WriteInteger("First", "Key" + IntToStr(i), i);
    State.ResumeTiming();
    ini.UpdateFile();
  }
  State.SetComplexityN(count);
}
BENCHMARK(BM_MemIniUpdateFile)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_MemIniEraseSections(benchmark::State& State) {
  const int count = static_cast<int>(State.range(0));
  TTempIni dir;
  for (auto _ : State) {
    State.PauseTiming();
    TMemIniFile ini(dir.File());
    for (int i = 0; i < count; ++i) ini.WriteInteger("Section" + IntToStr(i), "k", i);
    State.ResumeTiming();
    for (int i = 0; i < count; ++i) ini.EraseSection("Section" + IntToStr(i));
  }
  State.SetComplexityN(count);
}
BENCHMARK(BM_MemIniEraseSections)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

// Two keys written in turn: the change log keeps one entry per key.
void BM_MemIniAlternateWrites(benchmark::State& State) {
  TTempIni dir;
  TMemIniFile ini(dir.File());
  int i = 0;
  for (auto _ : State) {
    ini.WriteInteger("S", (i & 1) ? "a" : "b", i);
    ++i;
  }
  State.counters["pending"] = ini.PendingChanges();
}
BENCHMARK(BM_MemIniAlternateWrites);

}  // namespace
