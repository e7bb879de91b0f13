// The GTK backend on a scaled display (GDK_SCALE=2 under Xvfb): the layer's
// coordinates are the X server's device pixels, whatever GDK counts in.
// Skipped unless GDK's scale factor is 2 (the test run has an entry of its own
// for that).
#ifdef VEXOR_HAVE_GTK
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/backend/GtkBackend.h"
#include "platform/backend/tests/GtkTestSupport.h"

#ifdef GDK_WINDOWING_X11
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#endif

namespace vx {

namespace {

#ifdef GDK_WINDOWING_X11

// Checks that positions, sizes, clicks and cursors of the GTK backend are exact to one X device
// pixel while GDK counts in units of two. Tests draw into a surface in plain colours, then read
// the screen, window geometry and pointer back through Xlib, which knows nothing of GDK's scale,
// and feed input in through the X test extension. The fixture pumps events until the server shows
// the expected pixels and looks in the shared Sink for the events the backend reported. Odd
// coordinates matter most, since they fall in the middle of a GDK pixel.
constexpr UInt32 kRed = 0xFF0000, kBlue = 0x0000FF;

using namespace gtktest;

// The X server's pixels of a part of the screen (0x00RRGGBB), row by row.
class TScreenPixels {
 public:
  // The sync lets the server work off this connection's earlier requests before the picture is
  // taken. The area must lie wholly on the screen, as XGetImage otherwise fails with an X error.
  explicit TScreenPixels(const TRect& R) : FArea(R) {
    XSync(XDisplay(), False);
    FImage = XGetImage(XDisplay(), DefaultRootWindow(XDisplay()), R.Left, R.Top, static_cast<unsigned>(R.Width()),
                       static_cast<unsigned>(R.Height()), AllPlanes, ZPixmap);
  }
  ~TScreenPixels() {
    if (FImage) XDestroyImage(FImage);
  }
  // The object owns FImage; a copy would destroy the same image twice.
  TScreenPixels(const TScreenPixels&) = delete;
  TScreenPixels& operator=(const TScreenPixels&) = delete;
  // Takes screen coordinates inside the captured area: with Left 96, X 100 is column 4 of the
  // image. Real pixels are masked to 24 bits, so the 0xFFFFFFFF returned without an image equals
  // no colour.
  UInt32 At(Integer X, Integer Y) const {
    return FImage ? static_cast<UInt32>(XGetPixel(FImage, X - FArea.Left, Y - FArea.Top)) & 0xFFFFFF : 0xFFFFFFFF;
  }

 private:
  TRect FArea;
  XImage* FImage = nullptr;
};

// Costs round trips to the server at each call, which is fine for polling a corner; larger areas
// go through one TScreenPixels.
UInt32 ScreenPixel(Integer X, Integer Y) { return TScreenPixels(TRect(X, Y, X + 1, Y + 1)).At(X, Y); }

class GtkScaleTest : public TGtkTest {
 protected:
  void SetUp() override {
    TGtkTest::SetUp();
    // The skip in the base class returns only from the base SetUp, so control can arrive here with
    // B still null.
    if (B && gdk_window_get_scale_factor(gdk_get_default_root_window()) != 2)
      GTEST_SKIP() << "needs a display scaled by 2 (GDK_SCALE=2)";
  }
  // A shown surface filled with Color, once the X server shows it.
  std::unique_ptr<TBackendSurface> Shown(const TRect& R, UInt32 Color) {
    auto S = B->CreateSurface(R);
    S->FillRect(TRect(0, 0, R.Width(), R.Height()), Color);
    S->SetVisible(true);
    // Two opposite corners must show the colour, so a surface that is only partly painted does not
    // pass.
    EXPECT_TRUE(PumpUntil([&] {
      return ScreenPixel(R.Left, R.Top) == Color && ScreenPixel(R.Right - 1, R.Bottom - 1) == Color;
    }));
    // Drops the events of the showing itself, so tests can count from zero.
    Sink.Events.clear();
    return S;
  }
  // Every pixel around and in R: Inside's colour exactly in R, other colours around it.
  static void ExpectExactly(const TRect& R, UInt32 Inside) {
    // The frame of 4 pixels catches paint that spills over. It is clamped at the screen's left and
    // top only, so R has to end at least 4 pixels before the right and bottom edges.
    const TRect Around(std::max(R.Left - 4, 0), std::max(R.Top - 4, 0), R.Right + 4, R.Bottom + 4);
    const TScreenPixels P(Around);
    // The condition is true for a pixel inside with a wrong colour and for one outside with the
    // right one. All are counted, but only the first five are printed. For (100, 60, 300, 160)
    // that is 208 by 108, or 22464 pixels.
    Integer Wrong = 0;
    for (Integer Y = Around.Top; Y < Around.Bottom; ++Y)
      for (Integer X = Around.Left; X < Around.Right; ++X)
        if ((P.At(X, Y) == Inside) != R.Contains({X, Y}) && ++Wrong <= 5)
          ADD_FAILURE() << "pixel (" << X << ", " << Y << ") is " << std::hex << P.At(X, Y);
    EXPECT_EQ(Wrong, 0);
  }
};

#endif

}  // namespace

#ifdef GDK_WINDOWING_X11

TEST_F(GtkScaleTest, TheScreenIsCountedInDevicePixels) {
  EXPECT_EQ(B->ScaleFactor(), 2);
  // Xlib's display size is in device pixels and is not touched by GDK_SCALE, which makes it the
  // yardstick here.
  const TSize X(DisplayWidth(XDisplay(), DefaultScreen(XDisplay())),
                DisplayHeight(XDisplay(), DefaultScreen(XDisplay())));
  EXPECT_EQ(B->ScreenSize(), X);
  const auto Monitors = B->Monitors();
  ASSERT_EQ(Monitors.size(), 1u);
  EXPECT_EQ(Monitors[0].Bounds, TRect(0, 0, X.cx, X.cy));
  EXPECT_TRUE(Monitors[0].Bounds.Contains(Monitors[0].WorkArea.TopLeft()));
  EXPECT_EQ(Monitors[0].WorkArea.Width() % 2, 0) << "GDK's pixels, counted twice";
  // 96 dpi times the scale of 2.
  EXPECT_EQ(Monitors[0].Dpi, 192);
  EXPECT_EQ(B->ScreenDpi(), 192);
}

TEST_F(GtkScaleTest, ASurfaceShowsOnItsDevicePixelsOnly) {
  // All edges are even, so the window can match the rectangle exactly. The second case touches the
  // screen's corner; the third is a single GDK pixel, 2 by 2 device pixels.
  const TRect Cases[] = {TRect(100, 60, 300, 160), TRect(0, 0, 64, 32), TRect(512, 300, 514, 302)};
  for (const TRect& R : Cases) {
    SCOPED_TRACE(testing::Message() << "(" << R.Left << ", " << R.Top << ", " << R.Right << ", " << R.Bottom << ")");
    auto S = Shown(R, kRed);
    EXPECT_EQ(XGeometry(TGtkBackend::NativeWindow(S.get())), R) << "the X window is the layer's rectangle";
    ExpectExactly(R, kRed);
  }
}

TEST_F(GtkScaleTest, ASurfaceOffTheGridOfGdksPixelsShowsItsPixelsWhereTheyAre) {
  // GDK's pixels are two device pixels: the window covers the odd rectangle.
  const TRect R(101, 61, 301, 161);
  auto S = B->CreateSurface(R);
  S->FillRect(TRect(0, 0, R.Width(), R.Height()), kRed);
  // One blue pixel in the first and the last corner marks where the image begins and ends; a shift
  // by one device pixel moves a mark off its place.
  S->FillRect(TRect(0, 0, 1, 1), kBlue);
  S->FillRect(TRect(R.Width() - 1, R.Height() - 1, R.Width(), R.Height()), kBlue);
  S->SetVisible(true);
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(R.Left, R.Top) == kBlue; }));
  B->ProcessEvents();
  EXPECT_EQ(ScreenPixel(R.Left + 1, R.Top + 1), kRed);
  EXPECT_EQ(ScreenPixel(R.Right - 1, R.Bottom - 1), kBlue);
  EXPECT_EQ(ScreenPixel(R.Right - 2, R.Bottom - 2), kRed);
  // Rounded outward to even numbers: 101 and 61 go down to 100 and 60, 301 and 161 go up to 302
  // and 162.
  EXPECT_EQ(XGeometry(TGtkBackend::NativeWindow(S.get())), TRect(100, 60, 302, 162));
  EXPECT_EQ(S->Bounds(), R) << "the rounding is no move of the window";
  EXPECT_TRUE(EventsOf(bekBoundsChanged).empty());
  // What the window covers beyond the image is cut away.
  S->FillRect(TRect(0, 0, R.Width(), R.Height()), kRed);
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(R.Left, R.Top) == kRed; }));
  ExpectExactly(R, kRed);
  // A click there is no longer the window's.
  Sink.Events.clear();
  // First a click at (100, 71), in the margin the window covers beyond the image, then one at
  // (101, 71), the image's first column.
  XTestFakeMotionEvent(XDisplay(), -1, R.Left - 1, R.Top + 10, CurrentTime);
  XTestFakeButtonEvent(XDisplay(), 1, True, CurrentTime);
  XTestFakeButtonEvent(XDisplay(), 1, False, CurrentTime);
  XTestFakeMotionEvent(XDisplay(), -1, R.Left, R.Top + 10, CurrentTime);
  XTestFakeButtonEvent(XDisplay(), 1, True, CurrentTime);
  XTestFakeButtonEvent(XDisplay(), 1, False, CurrentTime);
  XFlush(XDisplay());
  ASSERT_TRUE(PumpUntil([&] { return !EventsOf(bekMouseUp).empty(); }));
  // The server keeps the order of events, so by the time the second click has arrived the first
  // would have too; a single press shows that it went elsewhere.
  ASSERT_EQ(EventsOf(bekMouseDown).size(), 1u);
  EXPECT_EQ(EventsOf(bekMouseDown)[0].ScreenPos, TPoint(R.Left, R.Top + 10));
}

TEST_F(GtkScaleTest, ChangedPixelsShowWhereTheyAre) {
  auto S = Shown(TRect(100, 60, 300, 160), kRed);
  S->FillRect(TRect(51, 21, 70, 40), kBlue);  // odd edges: half of a GDK pixel
  // The surface's origin added to the changed part: 100 + 51 = 151 and 60 + 21 = 81, up to 170 and
  // 100.
  const TRect OnScreen(151, 81, 170, 100);
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(OnScreen.Left, OnScreen.Top) == kBlue; }));
  ExpectExactly(OnScreen, kBlue);
}

TEST_F(GtkScaleTest, ASurfaceMovedAndResizedByTheLayerKeepsItsDevicePixels) {
  auto S = Shown(TRect(100, 60, 300, 160), kRed);
  const TRect To(240, 180, 440, 300);
  S->SetBounds(To);
  // The surface grew from 100 to 120 rows, so the whole new area is painted again before its last
  // pixel is waited for.
  S->FillRect(TRect(0, 0, To.Width(), To.Height()), kRed);
  ASSERT_TRUE(PumpUntil([&] { return XGeometry(TGtkBackend::NativeWindow(S.get())) == To; }));
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(To.Right - 1, To.Bottom - 1) == kRed; }));
  ExpectExactly(To, kRed);
  EXPECT_TRUE(EventsOf(bekBoundsChanged).empty()) << "the layer's own request is no news";
}

TEST_F(GtkScaleTest, ClicksArriveAtTheirDevicePixels) {
  auto S = Shown(TRect(100, 60, 300, 160), kRed);
  // An even place, an odd one that rounding to GDK's pixels would turn into (150, 100), and the
  // last pixel inside, right and bottom being exclusive.
  const TPoint Cases[] = {{150, 100}, {151, 101}, {299, 159}};
  for (const TPoint& P : Cases) {
    SCOPED_TRACE(testing::Message() << "(" << P.X << ", " << P.Y << ")");
    Sink.Events.clear();
    XTestFakeMotionEvent(XDisplay(), -1, P.X, P.Y, CurrentTime);
    XTestFakeButtonEvent(XDisplay(), 1, True, CurrentTime);
    XTestFakeButtonEvent(XDisplay(), 1, False, CurrentTime);
    XFlush(XDisplay());
    ASSERT_TRUE(PumpUntil([&] { return !EventsOf(bekMouseUp).empty(); }));
    ASSERT_EQ(EventsOf(bekMouseDown).size(), 1u);
    EXPECT_EQ(EventsOf(bekMouseDown)[0].ScreenPos, P);
    EXPECT_EQ(EventsOf(bekMouseUp)[0].ScreenPos, P);
  }
}

TEST_F(GtkScaleTest, AMoveByAnotherClientArrivesInDevicePixels) {
  // Odd places are between two of GDK's pixels: the X server's word counts.
  struct TCase {
    TRect From;
    TPoint To;
  } Cases[] = {{TRect(100, 60, 300, 160), {400, 200}},
               {TRect(100, 60, 300, 160), {401, 201}},
               {TRect(400, 200, 600, 300), {401, 201}}};  // within one GDK pixel
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << "to (" << C.To.X << ", " << C.To.Y << ")");
    auto S = Shown(C.From, kRed);
    S->FillRect(TRect(0, 0, 1, 1), kBlue);
    // Sent past the backend straight to the server, so the backend learns of the move only from
    // the server's event, as with a window manager.
    XMoveWindow(XDisplay(), TGtkBackend::NativeWindow(S.get()), C.To.X, C.To.Y);
    XFlush(XDisplay());
    ASSERT_TRUE(PumpUntil([&] { return !EventsOf(bekBoundsChanged).empty(); }));
    // More than one event may come for a move; the last one holds the final place.
    const TBackendEvent E = EventsOf(bekBoundsChanged).back();
    EXPECT_EQ(E.Surface, S.get());
    const TRect Moved(C.To.X, C.To.Y, C.To.X + C.From.Width(), C.To.Y + C.From.Height());
    EXPECT_EQ(E.Area, Moved);
    EXPECT_EQ(S->Bounds(), Moved);
    // The image's pixels are where the layer now has them.
    ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(C.To.X, C.To.Y) == kBlue; }));
    EXPECT_EQ(ScreenPixel(C.To.X + 1, C.To.Y + 1), kRed);
    EXPECT_EQ(ScreenPixel(Moved.Right - 1, Moved.Bottom - 1), kRed);
    Sink.Events.clear();
    XTestFakeMotionEvent(XDisplay(), -1, C.To.X, C.To.Y, CurrentTime);
    XTestFakeButtonEvent(XDisplay(), 1, True, CurrentTime);
    XTestFakeButtonEvent(XDisplay(), 1, False, CurrentTime);
    XFlush(XDisplay());
    ASSERT_TRUE(PumpUntil([&] { return !EventsOf(bekMouseUp).empty(); }));
    EXPECT_EQ(EventsOf(bekMouseDown)[0].ScreenPos, C.To);
    // And the layer moving it on keeps to device pixels.
    const TRect Next(C.To.X + 11, C.To.Y + 10, C.To.X + 11 + C.From.Width(), C.To.Y + 10 + C.From.Height());
    S->SetBounds(Next);
    ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(Next.Left, Next.Top) == kBlue; }));
    EXPECT_EQ(ScreenPixel(Next.Left + 1, Next.Top + 1), kRed);
  }
}

TEST_F(GtkScaleTest, AWindowPutWhereTheLayerHasItIsNoMove) {
  // The layer's odd place shows in a window a device pixel before it; moved
  // there exactly, the window shows the image at its corner.
  const TRect R(101, 61, 301, 161);
  auto S = B->CreateSurface(R);
  S->FillRect(TRect(0, 0, R.Width(), R.Height()), kRed);
  S->FillRect(TRect(0, 0, 1, 1), kBlue);
  S->SetVisible(true);
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(R.Left, R.Top) == kBlue; }));
  XMoveWindow(XDisplay(), TGtkBackend::NativeWindow(S.get()), R.Left, R.Top);
  XFlush(XDisplay());
  // The window began at (100, 60) with the image drawn one pixel in. Moved to (101, 61) without a
  // repaint, the blue pixel would lie at (102, 62); red there shows that the image was redrawn at
  // the window's corner.
  ASSERT_TRUE(PumpUntil([&] {
    return XGeometry(TGtkBackend::NativeWindow(S.get())).TopLeft() == R.TopLeft() &&
           ScreenPixel(R.Left + 1, R.Top + 1) == kRed;
  }));
  EXPECT_EQ(ScreenPixel(R.Left, R.Top), kBlue);
  EXPECT_EQ(S->Bounds(), R);
  // The window now sits where the layer always had it, so there is nothing to report.
  EXPECT_TRUE(EventsOf(bekBoundsChanged).empty());
}

TEST_F(GtkScaleTest, AColourKeyCutsTheWindowAtDevicePixels) {
  constexpr UInt32 kGreen = 0x00FF00, kColorKey = 1;
  const TRect R(200, 200, 400, 400);
  auto S = B->CreateSurface(R);
  S->SetLayered(255, kGreen, kColorKey);
  S->FillRect(TRect(0, 0, R.Width(), R.Height()), kGreen);
  const TRect Kept(21, 21, 61, 61);  // odd edges: half of a GDK pixel
  S->FillRect(Kept, kRed);
  S->SetVisible(true);
  // 200 + 21 = 221 up to 200 + 61 = 261 in both directions.
  const TRect OnScreen(R.Left + Kept.Left, R.Top + Kept.Top, R.Left + Kept.Right, R.Top + Kept.Bottom);
  ASSERT_TRUE(PumpUntil([&] {
    // The point 100, 100 inside the surface lies outside Kept, so it must turn from the key's
    // green to whatever is below the window.
    return ScreenPixel(OnScreen.Left, OnScreen.Top) == kRed && ScreenPixel(R.Left + 100, R.Top + 100) != kGreen;
  }));
  ExpectExactly(OnScreen, kRed);
  // Columns 220 and 221 share one GDK pixel, yet the first is cut and the second kept.
  EXPECT_NE(ScreenPixel(OnScreen.Left - 1, OnScreen.Top), kGreen) << "the key's pixels are cut out";
  // The mouse: a kept pixel is the window's, a cut one what lies below.
  struct TCase {
    TPoint At;
    bool Ours;
  } Cases[] = {{{OnScreen.Left, OnScreen.Top}, true}, {{OnScreen.Right - 1, OnScreen.Bottom - 1}, true},
               {{R.Left + 100, R.Top + 100}, false}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << "(" << C.At.X << ", " << C.At.Y << ")");
    Sink.Events.clear();
    XTestFakeMotionEvent(XDisplay(), -1, C.At.X, C.At.Y, CurrentTime);
    XTestFakeButtonEvent(XDisplay(), 1, True, CurrentTime);
    XTestFakeButtonEvent(XDisplay(), 1, False, CurrentTime);
    XFlush(XDisplay());
    // Ours or not, the server has answered once a round trip is through.
    if (C.Ours) {
      ASSERT_TRUE(PumpUntil([&] { return !EventsOf(bekMouseUp).empty(); }));
      EXPECT_EQ(EventsOf(bekMouseDown)[0].ScreenPos, C.At);
    } else {
      XSync(XDisplay(), False);
      for (int I = 0; I < 5; ++I) B->WaitForEvents(10);
      EXPECT_TRUE(EventsOf(bekMouseDown).empty());
    }
  }
}

TEST_F(GtkScaleTest, ACursorKeepsItsDevicePixelsAndHotSpot) {
  int Event = 0, Error = 0;
  if (!XFixesQueryExtension(XDisplay(), &Event, &Error)) GTEST_SKIP() << "the X server has no XFIXES";
  auto S = Shown(TRect(100, 60, 300, 160), kRed);
  // The server shows the cursor of the window under the pointer, so the pointer has to be over the
  // surface first.
  XTestFakeMotionEvent(XDisplay(), -1, 200, 100, CurrentTime);
  XFlush(XDisplay());
  // 16 x 16 pixels: red on the left half, transparent on the right.
  cairo_surface_t* Img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
  cairo_t* Cr = cairo_create(Img);
  cairo_set_source_rgb(Cr, 1, 0, 0);
  cairo_rectangle(Cr, 0, 0, 8, 16);
  cairo_fill(Cr);
  cairo_destroy(Cr);
  // Odd hot spots lie inside one of GDK's pixels.
  const TPoint Cases[] = {{3, 5}, {4, 6}, {0, 0}, {15, 15}};
  for (const TPoint& Hot : Cases) {
    SCOPED_TRACE(testing::Message() << "hot spot (" << Hot.X << ", " << Hot.Y << ")");
    // The address of the array element serves as a key that differs from case to case.
    const void* Key = &Hot;
    B->SetCursorImage(Key, Img, Hot);
    XFixesCursorImage* I = nullptr;
    // The cursor's pixel showing an image pixel, placed from the hot spot (0: none).
    auto At = [&](Integer X, Integer Y) -> UInt32 {
      // With a hot spot of (3, 5) in the image and (4, 6) in the server's cursor, image pixel (0,
      // 0) is found at (1, 1), so padding at the cursor's edge does not disturb the test.
      const Integer CX = I->xhot + X - Hot.X, CY = I->yhot + Y - Hot.Y;
      if (CX < 0 || CY < 0 || CX >= I->width || CY >= I->height) return 0;
      // XFixes stores each pixel in an unsigned long, row by row, hence the cast down to 32 bits.
      return static_cast<UInt32>(I->pixels[CY * I->width + CX]);
    };
    ASSERT_TRUE(PumpUntil([&] {
      // Frees the picture of the previous round before taking a new one; the last one is kept for
      // the checks below and freed after them.
      if (I) XFree(I);
      I = XFixesGetCursorImage(XDisplay());
      return I && I->width >= 16 && I->height >= 16 && At(0, 0) == 0xFFFF0000u;
    }));
    // Two pixels of padding are allowed for an odd hot spot; a cursor magnified by the scale would
    // be 32 wide.
    EXPECT_LE(I->width, 18) << "device pixels, not magnified";
    for (const TPoint P : {TPoint(0, 0), TPoint(7, 15), Hot})
      EXPECT_EQ(At(P.X, P.Y), P.X < 8 ? 0xFFFF0000u : 0u) << P.X << ", " << P.Y;
    // The first transparent column and the one before the image: only the alpha byte has to be
    // zero.
    EXPECT_EQ(At(8, 0) >> 24, 0u);
    EXPECT_EQ(At(-1, 0) >> 24, 0u);
    XFree(I);
    // Another shape takes over before the image's key is forgotten, so the surface is not left on
    // an image that has just been dropped.
    B->SetCursorShape(32512);
    B->ForgetCursorImage(Key);
  }
  cairo_surface_destroy(Img);
}

TEST_F(GtkScaleTest, ThePointerIsPlacedInDevicePixels) {
  B->SetPointerPos(TPoint(300, 240));
  XSync(XDisplay(), False);
  Window Root, Child;
  int RX = 0, RY = 0, WX = 0, WY = 0;
  unsigned Mask = 0;
  XQueryPointer(XDisplay(), DefaultRootWindow(XDisplay()), &Root, &Child, &RX, &RY, &WX, &WY, &Mask);
  // A place handed to GDK without conversion would be doubled and end up at (600, 480).
  EXPECT_EQ(TPoint(RX, RY), TPoint(300, 240));
}

#endif

}  // namespace vx
#endif
