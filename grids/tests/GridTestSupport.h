#pragma once
// Shared by the grid tests: a host window on the headless screen that roots
// the grid under test, and pixel reading of what it painted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grids/GridsVx.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/tests/ScreenColorTestSupport.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"

namespace vx::test {

class GridWindowTest : public ::testing::Test {
 protected:
  static constexpr Integer HostX = 50, HostY = 50;

  void SetUp() override {
    static bool Registered = false;
    if (!Registered) {
      WNDCLASS WC;
      WC.lpfnWndProc = DefWindowProc;
      WC.lpszClassName = "VxGridTestHost";
      RegisterClass(&WC);
      Registered = true;
    }
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    Host = CreateWindowEx(0, "VxGridTestHost", "", WS_POPUP | WS_VISIBLE, HostX, HostY, 600, 400, nullptr,
                          nullptr, nullptr, nullptr);
    ASSERT_NE(Host, nullptr);
    Drain();
  }

  void TearDown() override {
    for (TControl* C : Owned) delete C;
    Owned.clear();
    if (IsWindow(Host)) DestroyWindow(Host);
    Drain();
  }

  // A grid with a window at (0, 0) of the host, without a border.
  template <class T>
  T* MakeGrid(Integer W = 300, Integer H = 120) {
    auto* G = new T(nullptr);
    G->SetBorderStyle(bsNone);
    G->SetBounds(0, 0, W, H);
    G->SetParentWindow(Host);
    G->HandleNeeded();
    Owned.push_back(G);
    Drain();
    return G;
  }

  static void Drain() { ProcessPendingMessages(); }

  // The colour painted at a client point of the host.
  TColor At(Integer X, Integer Y) {
    Drain();
    return ScreenColor(HostX + X, HostY + Y);
  }

  THeadlessBackend* Headless = nullptr;
  HWND Host = nullptr;
  std::vector<TControl*> Owned;
};

// The cells of the interaction tests: 6 columns of 50 and 20 rows of 20
// pixels, one fixed column and one fixed row.
inline void SetUpInteractionCells(TCustomGridVx* G) {
  G->SetColCount(6);
  G->SetRowCount(20);
  G->SetFixedColCount(1);
  G->SetFixedRowCount(1);
  for (Integer I = 0; I < 6; ++I) G->SetColWidths(I, 50);
  for (Integer I = 0; I < 20; ++I) G->SetRowHeights(I, 20);
}

}  // namespace vx::test
