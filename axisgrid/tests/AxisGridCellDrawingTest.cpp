// The cell-drawing routines of the axis grid unit: colour arithmetic, font
// snapshots and the canvas orientation used for right-to-left painting.

#include <gtest/gtest.h>

#include "axisgrid/DBAxisGridsVx.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Windows.h"

namespace vx {
namespace {

struct TLightenCase {
  TColor Color;
  TColor Base;
  bool Darker;
  TColor Expected;
};

TEST(AxisGridCellDrawingRoutines, LightenColorVxFollowsTheBaseAndClamps) {
  const TLightenCase Cases[] = {
      {clBlack, clWhite, false, RGB(186, 186, 186)},
      {clBlack, clWhite, true, RGB(202, 202, 202)},
      {clWhite, clWhite, false, RGB(237, 237, 237)},
      {clWhite, clWhite, true, RGB(255, 255, 255)},
      // Channels move independently.
      {RGB(255, 0, 0), clBlack, false, RGB(186, 135, 135)},
  };
  for (const TLightenCase& C : Cases) {
    EXPECT_EQ(LightenColorVx(C.Color, C.Base, C.Darker), C.Expected) << C.Color << " " << C.Darker;
  }
}

TEST(AxisGridCellDrawingRoutines, SetFontDataTouchesOnlyWhatDiffers) {
  TFont Font;
  Font.SetName("DejaVu Sans");
  Font.SetHeight(-13);
  Font.SetColor(clRed);
  TFontDataVx Data;
  GetFontData(&Font, Data);
  Integer Changes = 0;
  Font.SetOnChange([&Changes](TObject*) { ++Changes; });
  SetFontData(Data, &Font);
  EXPECT_EQ(Changes, 0);

  Data.Color = clBlue;
  Data.Style = TFontStyles{fsBold};
  SetFontData(Data, &Font);
  EXPECT_EQ(Changes, 2);
  EXPECT_EQ(Font.Color(), clBlue);
  EXPECT_TRUE(Font.Style().Contains(fsBold));
  EXPECT_EQ(Font.Height(), -13);
  EXPECT_EQ(Font.Name(), "DejaVu Sans");
}

TEST(AxisGridCellDrawingRoutines, ChangeCanvasDrawOrientationMirrorsAndRestores) {
  TBitmap B;
  B.SetSize(100, 20);
  HDC DC = B.Canvas()->Handle();
  ChangeCanvasDrawOrientation(B.Canvas(), true, 100, 20);
  EXPECT_EQ(GetMapMode(DC), MM_ANISOTROPIC);
  TPoint P[1] = {{10, 5}};
  LPtoDP(DC, P, 1);
  EXPECT_EQ(P[0].X, 90);
  EXPECT_EQ(P[0].Y, 5);

  ChangeCanvasDrawOrientation(B.Canvas(), false, 100, 20);
  TPoint Q[1] = {{10, 5}};
  LPtoDP(DC, Q, 1);
  EXPECT_EQ(Q[0].X, 10);
  EXPECT_EQ(Q[0].Y, 5);
}

TEST(AxisGridCellDrawingRoutines, SetVexorDebugDrawSetsBothFlags) {
  SetVexorDebugDraw(true);
  EXPECT_TRUE(DBGridVxDebugDraw);
  EXPECT_TRUE(GridVxDebugDraw());
  EXPECT_EQ(GdiGetBatchLimit(), 1u);
  SetVexorDebugDraw(false);
  EXPECT_FALSE(DBGridVxDebugDraw);
  EXPECT_FALSE(GridVxDebugDraw());
  EXPECT_EQ(GdiGetBatchLimit(), 0u);
}

struct TCenterCase {
  TRect Bounds;
  TRect Inner;
  bool Horz, Vert;
  TRect Expected;
};

TEST(AxisGridCellDrawingRoutines, CenteredRectAxisCentresAlongTheChosenAxes) {
  const TCenterCase Cases[] = {
      {{0, 0, 10, 10}, {0, 0, 3, 3}, true, false, {4, 0, 7, 3}},
      {{0, 0, 10, 10}, {0, 0, 3, 3}, false, true, {0, 4, 3, 7}},
      {{0, 0, 11, 11}, {2, 2, 6, 6}, true, true, {3, 3, 7, 7}},
      // Wider than the bounds: it reaches out on both sides.
      {{0, 0, 4, 4}, {0, 0, 7, 1}, true, false, {-1, 0, 6, 1}},
  };
  for (const TCenterCase& C : Cases) {
    const TRect R = CenteredRectAxis(C.Bounds, C.Inner, C.Horz, C.Vert);
    EXPECT_EQ(R, C.Expected);
  }
}

}  // namespace
}  // namespace vx
