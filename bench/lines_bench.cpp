// One-pixel lines on a 16 x 16 bitmap: a line across the bitmap, and lines
// whose ends lie up to 2 * 10^8 pixels apart but that cross the same bitmap.
// Lines are clipped before they are stepped, so every case costs what the
// sixteen visible pixels cost. Solid, dotted (a style whose phase is carried
// over the pixels clipped away) and XOR lines (pixels gathered to touch each
// once).

#include <benchmark/benchmark.h>

#include "platform/win/Gdi.h"

namespace {

using namespace vx;

void Line(benchmark::State& State, Integer Style, Integer Rop2) {
  const Integer Half = static_cast<Integer>(State.range(0));
  BITMAPINFO Info;
  Info.bmiHeader.biWidth = 16;
  Info.bmiHeader.biHeight = -16;
  Info.bmiHeader.biBitCount = 32;
  void* Bits = nullptr;
  HBITMAP B = CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
  HDC DC = CreateCompatibleDC(nullptr);
  HGDIOBJ OldBitmap = SelectObject(DC, B);
  HPEN Pen = CreatePen(Style, 0, RGB(10, 20, 30));
  HGDIOBJ OldPen = SelectObject(DC, Pen);
  SetROP2(DC, Rop2);
  for (auto _ : State) {
    MoveToEx(DC, 8 - Half, 0, nullptr);
    LineTo(DC, 8 + Half, 7);
  }
  State.counters["pixels stepped over"] = double(Half) * 2;
  SelectObject(DC, OldPen);
  DeleteObject(Pen);
  SelectObject(DC, OldBitmap);
  DeleteDC(DC);
  DeleteObject(B);
}

void BM_SolidLine(benchmark::State& State) { Line(State, PS_SOLID, R2_COPYPEN); }
void BM_DottedLine(benchmark::State& State) { Line(State, PS_DOT, R2_COPYPEN); }
void BM_XorLine(benchmark::State& State) { Line(State, PS_SOLID, R2_XORPEN); }

// Half the length: 8 (across the bitmap), then 10^4, 10^6 and 10^8.
BENCHMARK(BM_SolidLine)->Arg(8)->Arg(10000)->Arg(1000000)->Arg(100000000);
BENCHMARK(BM_DottedLine)->Arg(8)->Arg(10000)->Arg(1000000)->Arg(100000000);
BENCHMARK(BM_XorLine)->Arg(8)->Arg(10000)->Arg(1000000)->Arg(100000000);

}  // namespace
