// The rich-text model over 10 MB of text: reading and writing RTF with a
// bold word in every paragraph, and formatting words all over the text.
// Reported as characters per second. The model keeps runs of one format,
// so its memory follows the format changes, not the characters (this text
// of 9.3 million characters peaks at about 130 MB with the RTF in and out).
//
// Then the rich edit control (600 x 400 on the headless backend) over 2,000
// such paragraphs with a word in a bigger size in each: laying the lines out
// again for a new width, and typing a character at the end of the text.

#include <benchmark/benchmark.h>

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/RichText.h"
#include "platform/win/Headless.h"
#include "platform/win/Messages.h"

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

String ParagraphsWithBigWords(Integer Count) {
  String R = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
  for (Integer I = 0; I < Count; ++I)
    R += "Some text in a paragraph, {\\fs40 big} and then plain text up to eighty chars.\\par\n";
  return R + "}";
}

// A rich edit on a shown form, with the text loaded.
struct TRichEditScene {
  TRichEditScene() : Form(nullptr, 0) {
    Form.SetBounds(0, 0, 640, 440);
    Edit = new TRichEdit(&Form);
    Edit->SetParent(&Form);
    Edit->SetBounds(0, 0, 600, 400);
    Form.Show();
    Edit->SetRtfText(ParagraphsWithBigWords(2000));
    ProcessPendingMessages();
  }
  // Where the text ends: this needs the heights of all lines above.
  LRESULT EndPos() { return Edit->Perform(EM_POSFROMCHAR, WPARAM(Edit->Document().Length()), 0); }
  TForm Form;
  TRichEdit* Edit = nullptr;
};

void BM_RichEditRelayout(benchmark::State& State) {
  TRichEditScene Scene;
  Integer Width = 600;
  for (auto _ : State) {
    Width = Width == 600 ? 599 : 600;
    Scene.Edit->SetWidth(Width);
    benchmark::DoNotOptimize(Scene.EndPos());
    State.SetItemsProcessed(State.items_processed() + Scene.Edit->Document().Length());
  }
  State.counters["lines"] = double(Scene.Edit->Perform(EM_GETLINECOUNT, 0, 0));
}
BENCHMARK(BM_RichEditRelayout)->Unit(benchmark::kMillisecond);

void BM_RichEditTypeAtTheEnd(benchmark::State& State) {
  TRichEditScene Scene;
  Scene.Edit->SetSelStart(Scene.Edit->Document().Length());
  for (auto _ : State) {
    Scene.Edit->Perform(WM_CHAR, WPARAM('a'), 0);
    Scene.Edit->Perform(WM_CHAR, WPARAM(8), 0);  // and Backspace
    benchmark::DoNotOptimize(Scene.EndPos());
  }
}
BENCHMARK(BM_RichEditTypeAtTheEnd)->Unit(benchmark::kMillisecond);

}  // namespace
