#pragma once
// Shared by the planner tests: a view that stands alone (no control) with
// the defaults a test chooses, and the box of what a painter drew.

#include <gtest/gtest.h>

#include "planner/PlannersVx.h"
#include "platform/vcl/Graphics.h"

namespace vx::test {

// A view whose defaults and current-time line the test sets, and which
// counts the layout changes its areas report.
class TestPlannerView : public TCustomPlannerViewVx {
 public:
  using TCustomPlannerViewVx::TCustomPlannerViewVx;

  Integer DefaultHoursBarSize() override { return HoursBarSize; }
  bool IsResourceCaptionNeedVisible() override { return HasResources; }
  bool IsDayNameAreaNeedVisible() override { return ShowDayNames; }
  void GridLayoutChanged() override { ++LayoutChanges; }
  void ResetLoadedTimeRange() override { ++Reloads; }
  TRect GetCurrentTimeLineRect() override { return LineRect; }
  // The line goes on the canvas the painter was given.
  void DrawCurTimeLineRect(const TRect& Line, const TRect& Clip) override {
    ++LinesDrawn;
    if (PaintCanvas) DrawCurTimeLineRectOn(PaintCanvas, Line, Clip);
  }

  Integer HoursBarSize = 40;
  bool HasResources = false;
  bool ShowDayNames = true;
  Integer LayoutChanges = 0;
  Integer Reloads = 0;
  TRect LineRect;
  Integer LinesDrawn = 0;
  TCanvas* PaintCanvas = nullptr;
};

// The smallest rectangle holding every pixel of Area that is not Background.
inline TRect PaintedBox(TBitmap& B, TColor Background, TRect Area = TRect(0, 0, -1, -1)) {
  if (Area.Right < 0) Area = TRect(0, 0, B.Width(), B.Height());
  TRect Box(Area.Right, Area.Bottom, Area.Left, Area.Top);
  for (Integer Y = Area.Top; Y < Area.Bottom; ++Y)
    for (Integer X = Area.Left; X < Area.Right; ++X)
      if (B.Canvas()->Pixels(X, Y) != Background) {
        Box.Left = std::min(Box.Left, X);
        Box.Top = std::min(Box.Top, Y);
        Box.Right = std::max(Box.Right, X + 1);
        Box.Bottom = std::max(Box.Bottom, Y + 1);
      }
  return Box.Left < Box.Right ? Box : TRect();
}

}  // namespace vx::test
