// Formatting on the painting and sorting paths: Format with common argument
// kinds, FormatFloat with a typical grid display format, and FloatToStr.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Format.h"

namespace {

using namespace vx;

// Values as a grid column holds them: money amounts, ratios, large totals.
std::vector<double> SampleValues() {
  std::vector<double> v;
  for (int i = 0; i < 1024; ++i) {
    // The product stays within int (at most 1023 * 7919 = 8,101,137). The result runs from 0.00 to
    // 999.99: i = 13 gives 102947, then 2947, then 29.47.
    v.push_back((i * 7919 % 100000) / 100.0);
    // Unless i is a multiple of 7, the quotient has no finite decimal form, so these values need
    // long digit strings.
    v.push_back(i / 7.0);
    // Negative totals down to about -353.6 million; i = 0 yields negative zero.
    v.push_back(-(i * 104729.0) * 3.3);
  }
  return v;
}

void BM_FormatIntegers(benchmark::State& State) {
  // Fixed settings, made before the loop, keep the machine's locale out of the result and their
  // setup out of the timing.
  const TFormatSettings fs = TFormatSettings::Invariant();
  int i = 0;
  for (auto _ : State) {
    // The mask caps the last argument at 65535, so it never outgrows the five digits that %.5d
    // pads to: 7 becomes 00007.
    benchmark::DoNotOptimize(Format("Row %d of %d (%.5d)", {i, 100000, i & 0xFFFF}, fs));
    ++i;
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_FormatIntegers);

void BM_FormatStrings(benchmark::State& State) {
  const TFormatSettings fs = TFormatSettings::Invariant();
  const String name = "CustomerName";
  // At 19 characters (21 bytes in UTF-8) the text is short enough for %-24s to pad and long enough
  // for %.8s to cut.
  const String value = "Müller & Söhne GmbH";
  for (auto _ : State) benchmark::DoNotOptimize(Format("%s = '%-24s' [%.8s]", {name, value, value}, fs));
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_FormatStrings);

void BM_FormatFloats(benchmark::State& State) {
  const TFormatSettings fs = TFormatSettings::Invariant();
  const std::vector<double> values = SampleValues();
  std::size_t i = 0;
  for (auto _ : State) {
    double v = values[i++ % values.size()];
    benchmark::DoNotOptimize(Format("%.2f %n %g %e", {v, v, v, v}, fs));
  }
  // One item is a whole Format call, that is four conversions of the same value.
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_FormatFloats);

void BM_FormatCurrency(benchmark::State& State) {
  const TFormatSettings fs = TFormatSettings::Invariant();
  Int64 raw = 12345678;
  for (auto _ : State) {
    // The raw value advances before use, so the first amount is made from 12353597 and no two
    // neighbouring iterations format the same one.
    Currency c = Currency::FromRaw(raw += 7919);
    benchmark::DoNotOptimize(Format("%m", {c}, fs));
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_FormatCurrency);

void BM_FormatFloatGridPattern(benchmark::State& State) {
  const TFormatSettings fs = TFormatSettings::Invariant();
  const std::vector<double> values = SampleValues();
  const String pattern = "#,##0.00";
  std::size_t i = 0;
  for (auto _ : State) benchmark::DoNotOptimize(FormatFloat(pattern, values[i++ % values.size()], fs));
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_FormatFloatGridPattern);

void BM_FormatFloatSections(benchmark::State& State) {
  const TFormatSettings fs = TFormatSettings::Invariant();
  const std::vector<double> values = SampleValues();
  // Sections for positive, negative and zero: -345605.7 gives (345,605.70). Only the three samples
  // from i = 0 reach the zero section.
  const String pattern = "#,##0.00;(#,##0.00);'-'";
  std::size_t i = 0;
  for (auto _ : State) benchmark::DoNotOptimize(FormatFloat(pattern, values[i++ % values.size()], fs));
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_FormatFloatSections);

void BM_FloatToStr(benchmark::State& State) {
  const TFormatSettings fs = TFormatSettings::Invariant();
  const std::vector<double> values = SampleValues();
  std::size_t i = 0;
  for (auto _ : State) benchmark::DoNotOptimize(FloatToStr(values[i++ % values.size()], fs));
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_FloatToStr);

void BM_StrToFloat(benchmark::State& State) {
  const TFormatSettings fs = TFormatSettings::Invariant();
  std::vector<String> texts;
  // Texts are written with the settings that later parse them, so separators agree, and before the
  // loop, so only parsing is timed.
  for (double v : SampleValues()) texts.push_back(FloatToStr(v, fs));
  std::size_t i = 0;
  Extended out = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(TryStrToFloat(texts[i++ % texts.size()], out, fs));
    // The call's result is only the success flag; the parsed number arrives in out, which
    // therefore needs its own guard against being optimized away.
    benchmark::DoNotOptimize(out);
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_StrToFloat);

}  // namespace
