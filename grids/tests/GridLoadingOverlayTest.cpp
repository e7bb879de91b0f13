// The loading overlay that the data grid and the pivot grid share: nested
// starts and finishes, a fade that fails (the status is taken back or ended
// whole), the first picture kept through nested starts when asked, the
// fades outside the status, and the pacing of a fade that does not wait.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "grids/GridLoadingOverlayVx.h"
#include "grids/tests/GridTestSupport.h"

namespace vx::test {
namespace {

// A grid that paints its client in one colour, owns an overlay and runs
// its loading status the way the library's grids do.
class TOverlayGrid : public TDrawGridVx {
 public:
  explicit TOverlayGrid(TComponent* AOwner) : TDrawGridVx(AOwner) {}
  void Configure(TGridLoadingOverlayOptionsVx Options) {
    Overlay = std::make_unique<TGridLoadingOverlayVx>(this, Options);
  }
  void Paint() override {
    if (Overlay->PaintShown(Canvas())) {
      ++OverlayPaints;
      if (MsPerOverlayPaint) HeadlessBackend()->AdvanceClock(MsPerOverlayPaint);
      return;
    }
    if (FailPaint) throw std::runtime_error("paint failed");
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(Fill);
    Canvas()->FillRect(ClientRect());
  }
  void Start(Integer Duration) {
    Overlay->Start(String(), false, [this, Duration] { Overlay->FadeIn(Duration); });
    Repaint();
  }
  bool Finish(Integer Duration) {
    if (!Overlay->End([this, Duration] { Overlay->FadeOut(Duration); })) return false;
    Repaint();
    return true;
  }

  std::unique_ptr<TGridLoadingOverlayVx> Overlay{std::make_unique<TGridLoadingOverlayVx>(this)};
  TColor Fill = clWhite;
  bool FailPaint = false;
  Integer OverlayPaints = 0;
  UInt64 MsPerOverlayPaint = 0;
};

class GridLoadingOverlayTest : public GridWindowTest {
 protected:
  TOverlayGrid* Make(TGridLoadingOverlayOptionsVx Options = {}) {
    TOverlayGrid* G = MakeGrid<TOverlayGrid>(200, 100);
    G->Configure(Options);
    return G;
  }
  // Takes a grid off the host before the next one of a table of cases.
  void Drop(TOverlayGrid* G) {
    std::erase(Owned, G);
    delete G;
    Drain();
  }
  // White dimmed: grey 128 with 255 shown through at 102 of 255.
  static constexpr TColor DimmedWhite = static_cast<TColor>(0xB3B3B3);
  static bool Near(TColor A, TColor B) {
    for (const Integer Shift : {0, 8, 16}) {
      const Integer D = Integer((A >> Shift) & 0xFF) - Integer((B >> Shift) & 0xFF);
      if (D < -2 || D > 2) return false;
    }
    return true;
  }
};

TEST_F(GridLoadingOverlayTest, OnlyTheOutermostCallsFadeAndTheBitmapLivesBetweenThem) {
  TOverlayGrid* G = Make();
  Integer FadesIn = 0, FadesOut = 0;
  const auto Start = [&] { G->Overlay->Start("", false, [&] { ++FadesIn; }); };
  const auto End = [&] { return G->Overlay->End([&] { ++FadesOut; }); };
  Start();
  TBitmap* Picture = G->Overlay->Bitmap();
  ASSERT_NE(Picture, nullptr);
  Start();
  EXPECT_EQ(G->Overlay->CallCount(), 2);
  EXPECT_FALSE(End());
  EXPECT_TRUE(G->Overlay->Showing());
  EXPECT_EQ(G->Overlay->Bitmap(), Picture);
  EXPECT_TRUE(End());
  EXPECT_EQ(FadesIn, 1);
  EXPECT_EQ(FadesOut, 1);
  EXPECT_FALSE(G->Overlay->Showing());
  EXPECT_EQ(G->Overlay->Bitmap(), nullptr);
  EXPECT_EQ(G->Overlay->CallCount(), 0);
}

// A fade that fails leaves no half-started status behind: a failed fade-in
// takes its start back, a failed fade-out still ends the status, and the
// grid paints itself again either way.
TEST_F(GridLoadingOverlayTest, AFailedFadeTakesItsStartBackOrEndsTheStatusWhole) {
  TOverlayGrid* G = Make();
  const auto FailingPaint = [G](const std::function<void()>& Step) {
    G->FailPaint = true;
    EXPECT_THROW(Step(), std::runtime_error);
    G->FailPaint = false;
  };
  const auto ExpectNoStatus = [&](const char* After) {
    EXPECT_EQ(G->Overlay->CallCount(), 0) << After;
    EXPECT_FALSE(G->Overlay->Showing()) << After;
    EXPECT_EQ(G->Overlay->Bitmap(), nullptr) << After;
    G->Invalidate();
    EXPECT_EQ(At(20, 20), clWhite) << After;
  };
  FailingPaint([G] { G->Start(0); });
  ExpectNoStatus("a failed start");
  // The next start is an outermost one again, with its fade and picture.
  G->Start(0);
  EXPECT_EQ(G->Overlay->CallCount(), 1);
  EXPECT_TRUE(Near(At(20, 20), DimmedWhite)) << std::hex << At(20, 20);
  FailingPaint([G] { G->Finish(0); });
  ExpectNoStatus("a failed finish");
}

// What changes under a nested start shows only where the overlay is drawn
// afresh for it; otherwise the first dimmed picture stays.
TEST_F(GridLoadingOverlayTest, ANestedStartRendersAfreshOnlyWhenAsked) {
  for (const bool Afresh : {true, false}) {
    TGridLoadingOverlayOptionsVx Options;
    Options.RenderNestedStarts = Afresh;
    TOverlayGrid* G = Make(Options);
    G->Start(0);
    EXPECT_TRUE(Near(At(20, 20), DimmedWhite)) << Afresh;
    G->Fill = clBlack;
    G->Start(0);
    G->Invalidate();
    // Black dimmed is grey 128 at 153 of 255.
    EXPECT_TRUE(Near(At(20, 20), Afresh ? static_cast<TColor>(0x4D4D4D) : DimmedWhite))
        << Afresh << " " << std::hex << At(20, 20);
    EXPECT_FALSE(G->Finish(0));
    EXPECT_TRUE(G->Finish(0));
    G->Invalidate();
    EXPECT_EQ(At(20, 20), clBlack);
    Drop(G);
  }
}

TEST_F(GridLoadingOverlayTest, FadesAndRenderingOutsideTheStatusDoNothing) {
  TOverlayGrid* G = Make();
  G->Overlay->FadeIn(50);
  G->Overlay->FadeOut(50);
  G->Overlay->Render();
  EXPECT_EQ(G->Overlay->FadeFrameCount(), 0);
  EXPECT_EQ(G->Overlay->Bitmap(), nullptr);
  EXPECT_FALSE(G->Overlay->Showing());
  EXPECT_EQ(G->OverlayPaints, 0);
  EXPECT_EQ(At(20, 20), clWhite);
}

// Without the wait between pictures the fade steps by the time its pictures
// took, at least by the step that keeps to the most pictures allowed, so a
// clock that stands still still ends it.
TEST_F(GridLoadingOverlayTest, AFadeThatDoesNotWaitStepsByItsPicturesAndKeepsToItsMost) {
  const struct {
    Integer MaxFrames;
    UInt64 MsPerPicture;
    Integer Duration;
    Integer Frames;
  } Cases[] = {{60, 0, 300, 60}, {60, 0, 500, 56}, {60, 30, 300, 10}, {0, 0, 40, 39}, {4, 0, 300, 4}, {60, 0, 0, 0}};
  for (const auto& C : Cases) {
    TGridLoadingOverlayOptionsVx Options;
    Options.WaitForClock = false;
    Options.MaxFadeFrames = C.MaxFrames;
    TOverlayGrid* G = Make(Options);
    G->MsPerOverlayPaint = C.MsPerPicture;
    G->Start(C.Duration);
    EXPECT_EQ(G->Overlay->FadeFrameCount(), C.Frames) << C.MaxFrames << " " << C.MsPerPicture << " " << C.Duration;
    G->Finish(C.Duration);
    EXPECT_EQ(G->Overlay->FadeFrameCount(), C.Frames) << C.MaxFrames << " " << C.MsPerPicture << " " << C.Duration;
    Drop(G);
  }
}

}  // namespace
}  // namespace vx::test
