// The axis grid's border in a real window on the X server (Xvfb in the test
// run): three edge borders on a flat grid make the grid paint its border in
// its own window frame. Without the display run (VX_DISPLAY_TESTS) it is
// skipped.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>

#include "axisgrid/tests/AxisGridTestSupport.h"
#include "platform/backend/Backend.h"
#include "platform/backend/GtkBackend.h"
#include "platform/win/Gdi.h"
#include "platform/win/Painting.h"

namespace vx::test {
namespace {

// A grid that counts the windows it makes.
class TDisplayBorderGrid : public TAxisGridTestGrid {
 public:
  using TAxisGridTestGrid::TAxisGridTestGrid;
  void CreateWnd() override {
    ++Windows;
    TAxisGridTestGrid::CreateWnd();
  }
  Integer Windows = 0;
};

class AxisGridBorderDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("VX_DISPLAY_TESTS")) GTEST_SKIP() << "display tests run under xvfb (VX_DISPLAY_TESTS=1)";
    const char* D = std::getenv("DISPLAY");
    if (!D || !*D || !UseDisplayBackend()) GTEST_SKIP() << "no display (install xvfb-run)";
    Form = new TForm(nullptr, 0);
    Form->SetBounds(200, 200, 420, 260);
    Form->Show();
    Pump(300);
  }
  void TearDown() override {
    delete Form;
    Pump(100);
  }
  void Pump(Integer Ms) {
    const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(Ms);
    while (std::chrono::steady_clock::now() < End) {
      Application()->ProcessMessages();
      Backend().WaitForEvents(10);
    }
  }
  // The colour at a point of the grid's whole window (frame included).
  static TColor FramePixel(TWinControl* C, Integer X, Integer Y) {
    HDC DC = GetWindowDC(C->Handle());
    const COLORREF P = GetPixel(DC, X, Y);
    ReleaseDC(C->Handle(), DC);
    return static_cast<TColor>(P);
  }
  TForm* Form = nullptr;
};

TEST_F(AxisGridBorderDisplay, ThreeEdgeBordersAreDrawnInTheRealWindowFrame) {
  auto* G = new TDisplayBorderGrid(Form);
  G->SetParent(Form);
  G->SetBounds(20, 20, 300, 150);
  G->SetFlat(true);
  G->SetCtl3D(false);
  Pump(300);
  ASSERT_TRUE(G->HandleAllocated());
  ASSERT_EQ(G->BorderStyle(), bsSingle);
  const Integer Windows = G->Windows;
  EXPECT_FALSE(G->Border()->ExtendedDraw());
  G->Border()->SetEdgeBorders({ebLeft, ebTop, ebRight});
  Pump(300);
  EXPECT_TRUE(G->Border()->ExtendedDraw());
  EXPECT_EQ(G->Windows, Windows + 1) << "the window is made again once";
  const TRect Client = G->ClientRect();
  EXPECT_EQ(Client.Width(), G->Width() - 2) << "one pixel each for the left and right borders";
  EXPECT_EQ(Client.Height(), G->Height() - 1) << "one pixel for the top border, none at the bottom";
  const TColor Fill = ColorToRGB(G->Color());
  EXPECT_NE(FramePixel(G, 0, G->Height() / 2), Fill) << "the left border is painted in the frame";
  EXPECT_NE(FramePixel(G, G->Width() / 2, 0), Fill) << "the top border";
  EXPECT_NE(FramePixel(G, G->Width() - 1, G->Height() / 2), Fill) << "the right border";
}

}  // namespace
}  // namespace vx::test
