// Variant comparison and copying: what the grids do for every sort step and
// every painted cell.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/rtl/Variant.h"

namespace {

using namespace vx;

constexpr int N = 1024;

// Pairs that differ, so that no branch predictor learns a single answer.
std::vector<Variant> Values(int Kind) {
  std::vector<Variant> v;
  v.reserve(N);
  for (int i = 0; i < N; ++i) {
    int x = (i * 7919) % 1000;
    switch (Kind) {
      case 0: v.emplace_back(x); break;
      case 1: v.emplace_back(x * 0.5); break;
      case 2: v.emplace_back("Customer " + std::to_string(x)); break;
      case 3:  // mixed: integers, doubles, currency, Int64
        if (i % 4 == 0) v.emplace_back(x);
        else if (i % 4 == 1) v.emplace_back(x * 0.5);
        else if (i % 4 == 2) v.emplace_back(Currency(x));
        else v.emplace_back(Int64(x));
        break;
      default:  // with Null and Unassigned among the values
        if (i % 8 == 0) v.push_back(Null());
        else if (i % 8 == 1) v.emplace_back();
        else v.emplace_back(x);
        break;
    }
  }
  return v;
}

void BM_VarCompareValue(benchmark::State& state) {
  std::vector<Variant> v = Values(int(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(VarCompareValue(v[i % N], v[(i + 1) % N]));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VarCompareValue)
    ->ArgName("kind")  // 0 Integer, 1 Double, 2 string, 3 mixed numbers, 4 with Null
    ->DenseRange(0, 4);

void BM_VarCompareTextWithNumber(benchmark::State& state) {
  Variant Text("123.5"), Number(123);
  for (auto _ : state) benchmark::DoNotOptimize(VarCompareValue(Text, Number));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VarCompareTextWithNumber);

void BM_VariantConstructInteger(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    Variant v(i++);
    benchmark::DoNotOptimize(v);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VariantConstructInteger);

void BM_VariantConstructString(benchmark::State& state) {
  const String s = "Customer 12345";
  for (auto _ : state) {
    Variant v(s);
    benchmark::DoNotOptimize(v);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VariantConstructString);

void BM_VariantCopy(benchmark::State& state) {
  std::vector<Variant> v = Values(int(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    Variant c = v[i++ % N];
    benchmark::DoNotOptimize(c);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VariantCopy)->ArgName("kind")->DenseRange(0, 3);

void BM_VariantAssign(benchmark::State& state) {
  std::vector<Variant> v = Values(int(state.range(0)));
  Variant Target;
  std::size_t i = 0;
  for (auto _ : state) {
    Target = v[i++ % N];
    benchmark::DoNotOptimize(Target);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VariantAssign)->ArgName("kind")->DenseRange(0, 3);

void BM_VariantArrayCopy(benchmark::State& state) {
  Variant Key = VarArrayOf({1, "group", 2.5, Null()});
  for (auto _ : state) {
    Variant c = Key;
    benchmark::DoNotOptimize(c);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VariantArrayCopy);

}  // namespace
