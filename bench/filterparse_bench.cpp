// What the filter row pays per typed filter: parsing a two-condition text,
// a long IN list, a long run of blanks and a long hostile text, and
// composing the local filter text of one condition.

#include <benchmark/benchmark.h>

#include "dbgrid/DBUtilsVx.h"
#include "platform/rtl/StrUtils.h"

namespace {

using namespace vx;

void BM_ParseTwoConditions(benchmark::State& State) {
  TSTFilterExpressionVx E;
  E.ExpressionType = botNumber;
  for (auto _ : State) benchmark::DoNotOptimize(ParseSTFilterExpressionVx(">= 10 AND <= 20", E, fdoAuto));
}
BENCHMARK(BM_ParseTwoConditions);

void BM_ParseInList(benchmark::State& State) {
  String Text = "in (";
  for (int i = 0; i < State.range(0); ++i) Text += (i ? ",'" : "'") + IntToStr(i) + " O''Brien'";
  Text += ")";
  TSTFilterExpressionVx E;
  E.ExpressionType = botString;
  for (auto _ : State) benchmark::DoNotOptimize(ParseSTFilterExpressionVx(Text, E, fdoAuto));
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_ParseInList)->Arg(10)->Arg(1000);

// A value with a long run of blanks inside ('a', blanks, 'b'): the time
// per blank stays the same as the run grows.
void BM_ParseBlankRun(benchmark::State& State) {
  const String Text = "a" + String(std::size_t(State.range(0)), ' ') + "b";
  TSTFilterExpressionVx E;
  E.ExpressionType = botString;
  for (auto _ : State) benchmark::DoNotOptimize(ParseSTFilterExpressionVx(Text, E, fdoAuto));
  State.SetItemsProcessed(State.iterations() * State.range(0));
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_ParseBlankRun)->RangeMultiplier(4)->Range(1000, 256000)->Complexity(benchmark::oN);

// Blanks, commas, NOTs and runs of stars, as a damaged layout may hold:
// every NOT reads the operand after it, and every blank looks past itself.
// The time per byte stays the same as the text grows.
void BM_ParseHostileText(benchmark::State& State) {
  const String Unit = "  !    ,   " + String(120, '*') + "  ";
  String Text = "a";
  while (Text.size() + Unit.size() < std::size_t(State.range(0))) Text += Unit;
  Text += "b";
  TSTFilterExpressionVx E;
  E.ExpressionType = botString;
  for (auto _ : State) benchmark::DoNotOptimize(ParseSTFilterExpressionVx(Text, E, fdoAuto));
  State.SetBytesProcessed(State.iterations() * Int64(Text.size()));
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_ParseHostileText)->RangeMultiplier(8)->Range(4096, 1 << 20)->Complexity(benchmark::oN);

void BM_LocalFilterTextOfAnInList(benchmark::State& State) {
  std::vector<Variant> Values;
  for (int i = 0; i < 100; ++i) Values.push_back(Variant(String("O'Brien ") + IntToStr(i)));
  const Variant List = VarArrayOf(Values);
  for (auto _ : State)
    benchmark::DoNotOptimize(
        GetOneExpressionAsLocalFilterString(foIn, List, "NAME", nullptr, nullptr, true, ncsAsIsNullVx, true));
}
BENCHMARK(BM_LocalFilterTextOfAnInList);

}  // namespace
