// The preview window in a real window on the X server (Xvfb in the test
// run), driven by real input from xdotool: a three-page preview opens,
// pages forward with the button and shows the whole page after a click.
// The screen is saved as a PNG (VX_PREVIEW_SCREENSHOT names the file).
// Without the display run (VX_DISPLAY_TESTS) it is skipped.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/backend/tests/DisplayTestSupport.h"
#include "platform/backend/Backend.h"
#include "platform/backend/GtkBackend.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Imaging.h"
#include "platform/win/Gdi.h"
#include "platform/win/Windows.h"
#include "printing/PrViewVx.h"
#include "printing/PrvFrmVx.h"

namespace vx {
namespace {

using displaytest::At;
using displaytest::Pump;
using displaytest::Xdo;

class PreviewDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto Why = displaytest::SkipReason()) GTEST_SKIP() << *Why;
    SetPrintersInstalled(true);
  }
  void TearDown() override {
    delete PreviewFormVx();
    Pump([] { return false; }, 100);
  }
  void ClickAt(const TPoint& P, const std::function<bool()>& Done) {
    Xdo("mousemove " + At(P), [] { return false; }, 150);
    Xdo("click 1", Done, 2000);
  }
};

TEST_F(PreviewDisplayTest, ThreePagesPageForwardAndZoomToTheWholePage) {
  TPrinterPreview* P = PrinterPreview();
  TPreviewFormVx* Form = PreviewFormVx();
  ASSERT_NE(Form, nullptr);
  Form->SetBounds(60, 60, 616, 639);
  P->SetTitle("Three pages");
  P->BeginDoc();
  for (Integer Page = 1; Page <= 3; ++Page) {
    TCanvas* C = P->Canvas();
    C->Font()->SetName("DejaVu Sans");
    C->Font()->SetSize(48);
    C->TextOut(600, 600, "Page " + std::to_string(Page));
    C->Brush()->SetColor(clNavy);
    C->FillRect(TRect(600, 1400, P->PageWidth() - 600, 1600));
    if (Page < 3) P->NewPage();
  }
  P->EndDoc();
  Pump([&] { return Form->Visible(); }, 2000);
  ASSERT_TRUE(Form->Visible());
  TPreviewBox* Box = Form->PreviewVx1();
  EXPECT_EQ(Box->PageCount(), 3);
  EXPECT_EQ(Box->PageIndex(), 1);

  TToolButton* Next = Form->tbtNextPage();
  ClickAt(Next->ClientToScreen(TPoint(Next->Width() / 2, Next->Height() / 2)), [&] { return Box->PageIndex() == 2; });
  EXPECT_EQ(Box->PageIndex(), 2);

  // The first release shows the zoom cursor, the next click zooms.
  const TPoint Centre = Box->ClientToScreen(TPoint(Box->ClientWidth() / 2, Box->ClientHeight() / 2));
  ClickAt(Centre, [&] { return Box->Cursor() == PreviewZoomCursor(); });
  ClickAt(Centre, [&] { return Box->ViewMode() == vmFullPage; });
  ASSERT_EQ(Box->ViewMode(), vmFullPage);
  EXPECT_EQ(Box->PageIndex(), 2);
  Pump([] { return false; }, 500);

  // What the screen shows of the window.
  TRect R;
  GetWindowRect(Form->Handle(), &R);
  TBitmap Shot(R.Width(), R.Height());
  HDC ScreenDC = GetDC(nullptr);
  BitBlt(Shot.Canvas()->Handle(), 0, 0, R.Width(), R.Height(), ScreenDC, R.Left, R.Top, SRCCOPY);
  ReleaseDC(nullptr, ScreenDC);
  if (const char* File = std::getenv("VX_PREVIEW_SCREENSHOT")) {
    TPngImage Png;
    Png.Assign(&Shot);
    Png.SaveToFile(File);
  }
  // The page shown whole: white paper framed in black on the button face.
  // The current page stays at the top when the scale changes.
  ASSERT_EQ(Box->TopRow(), 2);
  const TRect Cell = Box->CellRect(1, 2, false, false);
  const TPoint Origin = Box->ClientToScreen(TPoint(0, 0));
  auto Pixel = [&](Integer X, Integer Y) {
    return static_cast<TColor>(ColorToRGB(Shot.Canvas()->Pixels(Origin.X - R.Left + X, Origin.Y - R.Top + Y)));
  };
  const Integer MidY = Cell.Top + Cell.Height() / 2;
  EXPECT_EQ(Pixel(Cell.Left + 8, MidY), clBlack);
  EXPECT_EQ(Pixel(Cell.Right - 9, MidY), clBlack);
  EXPECT_EQ(Pixel(Cell.Left + Cell.Width() / 2, Cell.Top + 8), clBlack);
  EXPECT_EQ(Pixel(Cell.Left + 12, MidY), clWhite);
  EXPECT_EQ(Pixel(Cell.Right - 13, Cell.Bottom - 13), clWhite);
  EXPECT_EQ(Pixel(Cell.Left + 3, MidY), static_cast<TColor>(ColorToRGB(clBtnFace)));
}

}  // namespace
}  // namespace vx
