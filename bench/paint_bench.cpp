// A full repaint of a 1920 x 1080 window of 40 x 60 grid cells, each with a
// filled background, grid lines and a DrawText of a short string, through
// BeginPaint on the headless backend. Reports frames per second; the goal is
// a repaint in under 16 ms on one core.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win/Gdi.h"
#include "platform/win/Headless.h"
#include "platform/win/Messages.h"
#include "platform/win/Painting.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WindowManager.h"

namespace {

using namespace vx;

constexpr Integer kCols = 40, kRows = 60, kWidth = 1920, kHeight = 1080;
// Both divisions are exact (1920 / 40 = 48, 1080 / 60 = 18), so the cells tile the window; a
// remainder would leave a strip at the right or bottom unpainted.
constexpr Integer kCellW = kWidth / kCols, kCellH = kHeight / kRows;

// Filled on the first call and reused after it. The modulo keeps each text at four digits: cell
// 243 gives 9991, cell 244 wraps to 1028.
std::vector<std::string>& CellTexts() {
  static std::vector<std::string> T = [] {
    std::vector<std::string> R;
    for (Integer I = 0; I < kCols * kRows; ++I) R.push_back(std::to_string(1000 + (I * 37) % 9000));
    return R;
  }();
  return T;
}

HFONT GFont = nullptr;
HPEN GGridPen = nullptr;
HBRUSH GBrushes[2] = {};

// Needs the font, pen and brushes that MakeWindow creates, so that must have run first.
void PaintGrid(HDC DC) {
  SelectObject(DC, GFont);
  SelectObject(DC, GGridPen);
  SetBkMode(DC, TRANSPARENT);
  SetTextColor(DC, RGB(0, 0, 0));
  const auto& Texts = CellTexts();
  for (Integer Row = 0; Row < kRows; ++Row)
    for (Integer Col = 0; Col < kCols; ++Col) {
      TRect R(Col * kCellW, Row * kCellH, (Col + 1) * kCellW, (Row + 1) * kCellH);
      FillRect(DC, &R, GBrushes[(Row + Col) & 1]);
      // LineTo leaves out its end pixel. For row 0, column 1 the cell is x 48 to 95, y 0 to 17:
      // the first line covers y 0 to 16 at x 95, the second runs from (95, 17) left to x 48, so
      // aiming at Left - 1 fills the whole bottom edge.
      MoveToEx(DC, R.Right - 1, R.Top, nullptr);
      LineTo(DC, R.Right - 1, R.Bottom - 1);
      LineTo(DC, R.Left - 1, R.Bottom - 1);
      TRect T(R.Left + 2, R.Top, R.Right - 3, R.Bottom - 1);
      const std::string& S = Texts[std::size_t(Row * kCols + Col)];
      DrawText(DC, S.data(), static_cast<Integer>(S.size()), &T, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

LRESULT GridProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_PAINT) {
    PAINTSTRUCT PS;
    HDC DC = BeginPaint(Wnd, &PS);
    PaintGrid(DC);
    EndPaint(Wnd, &PS);
    return 0;
  }
  // Nonzero reports the background as erased; the cell fills cover it anyway.
  if (Msg == WM_ERASEBKGND) return 1;
  return DefWindowProc(Wnd, Msg, WParam, LParam);
}

HWND MakeWindow() {
  WNDCLASS C;
  C.lpfnWndProc = GridProc;
  C.lpszClassName = "PaintBenchGrid";
  RegisterClass(&C);
  LOGFONT L;
  L.lfHeight = -11;
  std::snprintf(L.lfFaceName, LF_FACESIZE, "%s", "Tahoma");
  GFont = CreateFontIndirect(&L);
  GGridPen = CreatePen(PS_SOLID, 0, RGB(192, 192, 192));
  GBrushes[0] = CreateSolidBrush(RGB(255, 255, 255));
  GBrushes[1] = CreateSolidBrush(RGB(240, 244, 250));
  HWND W = CreateWindowEx(0, "PaintBenchGrid", "grid", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                          nullptr, nullptr, nullptr);
  ProcessPendingMessages();
  return W;
}

void BM_FullRepaint(benchmark::State& State) {
  // Static, because the library may call this function several times while it settles the
  // iteration count.
  static HWND W = MakeWindow();
  for (auto _ : State) {
    // UpdateWindow sends WM_PAINT only if there is an invalid area, and sends it directly, so the
    // whole paint falls inside the timed iteration.
    InvalidateRect(W, nullptr, FALSE);
    UpdateWindow(W);
  }
  State.counters["fps"] = benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
  State.counters["cells"] = kCols * kRows;
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same cells into a memory bitmap, without the window manager.
void BM_MemoryBitmap(benchmark::State& State) {
  // Called for the drawing objects PaintGrid selects; the window itself is not drawn to.
  static HWND Init = MakeWindow();
  (void)Init;
  HDC DC = CreateCompatibleDC(nullptr);
  HBITMAP B = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
  // A new memory DC holds a 1 x 1 bitmap, so without this the drawing would be clipped away.
  SelectObject(DC, B);
  for (auto _ : State) PaintGrid(DC);
  State.counters["fps"] = benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
  // The DC goes first, since a bitmap should not be deleted while selected into one.
  DeleteDC(DC);
  DeleteObject(B);
}
BENCHMARK(BM_MemoryBitmap)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
