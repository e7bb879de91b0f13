// The data grid's loading status: nesting, the overlay it paints instead of
// the cells, and the fade's pictures on the virtual clock.

#include "dbgrid/tests/GridRowsTestSupport.h"

namespace vx::test {
namespace {

class GridRowsLoading : public GridRowsFixture {
 protected:
  // A point in the first data cell, away from the caption in the middle.
  UInt32 CellPixel() {
    const TRect R = Grid->CellRect(1, Grid->GetTopDataOffset() + 1);
    return Headless->ScreenPixel(Grid->ClientToScreen(TPoint(R.Left + 3, R.Top + 3)).X,
                                 Grid->ClientToScreen(TPoint(R.Left + 3, R.Top + 3)).Y);
  }
};

TEST_F(GridRowsLoading, NestedCallsShowOneOverlayAndAnUnmatchedFinishRaises) {
  EXPECT_EQ(Grid->LoadingModeBitmap(), nullptr);
  Grid->StartLoadingStatus("", 0);
  TBitmap* Overlay = Grid->LoadingModeBitmap();
  ASSERT_NE(Overlay, nullptr);
  EXPECT_TRUE(Grid->ShowingLoadingMode());
  EXPECT_EQ(Grid->LoadingModeText(), "Loading...");
  Grid->StartLoadingStatus("Reading", 0);
  EXPECT_EQ(Grid->LoadingModeBitmap(), Overlay);
  EXPECT_EQ(Grid->LoadingModeText(), "Reading");
  EXPECT_EQ(Grid->LoadingModeCallCount(), 2);
  Grid->FinishLoadingStatus(0);
  EXPECT_TRUE(Grid->ShowingLoadingMode());
  EXPECT_EQ(Grid->LoadingModeBitmap(), Overlay);
  Grid->FinishLoadingStatus(0);
  EXPECT_FALSE(Grid->ShowingLoadingMode());
  EXPECT_EQ(Grid->LoadingModeBitmap(), nullptr);
  try {
    Grid->FinishLoadingStatus(0);
    ADD_FAILURE() << "a third finish must raise";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "FinishLoadingStatus occurred before StartLoadingStatus");
  }
  EXPECT_EQ(Grid->LoadingModeCallCount(), 0);
  EXPECT_FALSE(Grid->ShowingLoadingMode());
}

TEST_F(GridRowsLoading, WhileLoadingOnlyTheDimmedPictureShowsAndTheCellsComeBackAfter) {
  Pump();
  const UInt32 Cell = CellPixel();
  Grid->StartLoadingStatus("", 0, false);
  Pump();
  const UInt32 Dimmed = CellPixel();
  EXPECT_NE(Dimmed, Cell);
  // Grey 128 with the cell shown through at 102 of 255.
  const auto Mix = [](UInt32 C, Integer Shift) {
    const Integer V = (C >> Shift) & 0xFF;
    return 128 + ((V - 128) * 102 + 127) / 255;
  };
  for (const Integer Shift : {0, 8, 16}) EXPECT_NEAR(Integer((Dimmed >> Shift) & 0xFF), Mix(Cell, Shift), 2);
  // Refilling the data set underneath paints nothing of it.
  DS->MoveBy(3);
  Pump();
  EXPECT_EQ(CellPixel(), Dimmed);
  Grid->FinishLoadingStatus(0);
  Pump();
  EXPECT_EQ(CellPixel(), Cell);
}

// The caption sits in a box of the grid's colour in the middle of the overlay.
TEST_F(GridRowsLoading, TheCaptionBoxIsPaintedInTheGridColourOnlyWhenAsked) {
  Pump();
  for (const bool Caption : {true, false}) {
    Grid->StartLoadingStatus("Busy", 0, Caption);
    Pump();
    TCanvas* C = Grid->LoadingModeBitmap()->Canvas();
    C->Font()->Assign(Grid->Font());
    const TSize Extent = C->TextExtent("Busy");
    // Two pixels into the box's left margin, at the text's middle height.
    const TPoint P = Grid->ClientToScreen(
        TPoint((Grid->ClientWidth() - Extent.cx) / 2 - 3, Grid->ClientHeight() / 2));
    const UInt32 Pixel = Headless->ScreenPixel(P.X, P.Y);
    EXPECT_EQ(Pixel == 0xFFFFFF, Caption) << std::hex << Pixel;
    // A nested start shows its own caption setting at once.
    Grid->StartLoadingStatus("Busy", 0, !Caption);
    Pump();
    EXPECT_EQ(Headless->ScreenPixel(P.X, P.Y) == 0xFFFFFF, !Caption);
    Grid->FinishLoadingStatus(0);
    Grid->FinishLoadingStatus(0);
  }
}

// The fade advances by the measured frame time on the one clock: the
// pictures it paints depend on the clock's pace, and a clock that stands
// still ends it after one picture instead of hanging.
TEST_F(GridRowsLoading, TheFadePaintsItsPicturesByTheClockAndEndsOnAStillClock) {
  const struct {
    UInt64 MsPerWait;
    Integer Duration;
    Integer Frames;
  } Cases[] = {{50, 300, 6}, {100, 300, 3}, {0, 300, 1}, {50, 1, 0}, {50, 0, 0}, {400, 300, 1}};
  Pump();
  for (const auto& C : Cases) {
    Headless->SetOnIdle([&] { Headless->AdvanceClock(C.MsPerWait); });
    Grid->StartLoadingStatus("", C.Duration);
    EXPECT_EQ(Grid->LoadingFadeFrameCount(), C.Frames) << C.MsPerWait << " " << C.Duration;
    Grid->FinishLoadingStatus(C.Duration);
    EXPECT_EQ(Grid->LoadingFadeFrameCount(), C.Frames) << C.MsPerWait << " " << C.Duration;
    Headless->SetOnIdle(nullptr);
  }
}

}  // namespace
}  // namespace vx::test
