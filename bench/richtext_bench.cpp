// The rich-text model over 10 MB of text: reading and writing RTF with a
// bold word in every paragraph, and formatting words all over the text.
// Reported as characters per second. The model keeps runs of one format,
// so its memory follows the format changes, not the characters (this text
// of 9.3 million characters peaks at about 130 MB with the RTF in and out).

#include <benchmark/benchmark.h>

#include "platform/vcl/RichText.h"

namespace {

using namespace vx;

const String& TenMegabytesOfRtf() {
  static const String Rtf = [] {
    String R = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    for (std::size_t Chars = 0; Chars < 10u * 1000 * 1000; Chars += 76)
      R += "Some text in a paragraph, {\\b bold} and then plain text up to eighty chars.\\par\n";
    return R + "}";
  }();
  return Rtf;
}

void BM_ReadRtf(benchmark::State& State) {
  for (auto _ : State) {
    TRichTextDoc D;
    D.ReadRtf(TenMegabytesOfRtf());
    benchmark::DoNotOptimize(D.Length());
    State.SetItemsProcessed(State.items_processed() + D.Length());
  }
}
BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond);

void BM_WriteRtf(benchmark::State& State) {
  TRichTextDoc D;
  D.ReadRtf(TenMegabytesOfRtf());
  for (auto _ : State) {
    const String Out = D.WriteRtf();
    benchmark::DoNotOptimize(Out.size());
    State.SetItemsProcessed(State.items_processed() + D.Length());
  }
}
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond);

// Italic over 1,000 words spread through the text, as a search-and-format does.
void BM_FormatScatteredWords(benchmark::State& State) {
  TRichTextDoc D;
  D.ReadRtf(TenMegabytesOfRtf());
  TRichCharFormat Italic = D.CharFormat(0);
  Italic.Style.Include(fsItalic);
  for (auto _ : State) {
    State.PauseTiming();
    TRichTextDoc Work = D;
    State.ResumeTiming();
    for (Integer I = 0; I < 1000; ++I) Work.SetCharFormat(I * (Work.Length() / 1000), 4, Italic);
    benchmark::DoNotOptimize(Work.RunCount());
  }
}
BENCHMARK(BM_FormatScatteredWords)->Unit(benchmark::kMillisecond);

}  // namespace
