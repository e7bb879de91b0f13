// What another X client (a window manager, xdotool) does to the GTK
// backend's windows comes back as backend events; what the backend asks of
// the X server itself does not. Under Xvfb there is no window manager: the
// tests play it through Xlib.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend/GtkBackend.h"
#include "platform/backend/tests/GtkTestSupport.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace vx {

namespace {

using namespace gtktest;

#ifdef GDK_WINDOWING_X11
Window XFocus() {
  Window W = 0;
  int Revert = 0;
  XGetInputFocus(XDisplay(), &W, &Revert);
  return W;
}
#endif

class GtkWindowManagerTest : public TGtkTest {
 protected:
  void SetUp() override {
#ifndef GDK_WINDOWING_X11
    GTEST_SKIP() << "GTK without X11";
#else
    TGtkTest::SetUp();
#endif
  }

  // Lets the X server and the backend settle for about Ms.
  void Settle(int Ms) {
    for (int I = 0; I < Ms / 10; ++I) B->WaitForEvents(10);
    B->ProcessEvents();
  }

#ifdef GDK_WINDOWING_X11
  std::unique_ptr<TBackendSurface> Shown(const TRect& R) {
    auto S = B->CreateSurface(R);
    S->SetVisible(true);
    EXPECT_TRUE(PumpUntil([&] {
      const Window W = TGtkBackend::NativeWindow(S.get());
      GdkWindow* G = W ? gdk_x11_window_lookup_for_display(gdk_display_get_default(), W) : nullptr;
      return G && gdk_window_is_viewable(G) && XGeometry(W) == R;
    }));
    Settle(100);
    Sink.Events.clear();
    return S;
  }
#endif
};

}  // namespace

TEST(GtkDefaultBackendTest, WindowsOnTheHeadlessBackendKeepIt) {
  if (!HaveX11Display()) GTEST_SKIP() << "no X display (install xvfb-run)";
  const char* Old = std::getenv("VX_BACKEND");
  const String Saved = Old ? Old : "";
  unsetenv("VX_BACKEND");
  ASSERT_EQ(Backend().Name(), "headless");
  // A window's surface made on the headless backend belongs to it.
  auto S = Backend().CreateSurface(TRect(0, 0, 10, 10));
  EXPECT_FALSE(UseDisplayBackend());
  EXPECT_EQ(Backend().Name(), "headless");
  S.reset();
  if (Old) setenv("VX_BACKEND", Saved.c_str(), 1);
}

#ifdef GDK_WINDOWING_X11

TEST_F(GtkWindowManagerTest, MovesAndResizesByAnotherClientArriveAsBoundsChanges) {
  auto S = Shown(TRect(100, 100, 400, 300));
  const Window W = TGtkBackend::NativeWindow(S.get());
  struct TCase {
    TRect To;
  };
  for (const TCase& C : {TCase{TRect(150, 120, 450, 320)}, TCase{TRect(150, 120, 550, 420)},
                         TCase{TRect(60, 50, 300, 250)}}) {
    Sink.Events.clear();
    XMoveResizeWindow(XDisplay(), W, C.To.Left, C.To.Top, C.To.Width(), C.To.Height());
    XFlush(XDisplay());
    EXPECT_TRUE(PumpUntil([&] {
      const auto E = EventsOf(bekBoundsChanged, S.get());
      return !E.empty() && E.back().Area == C.To;
    })) << C.To.Left;
    EXPECT_EQ(S->Bounds(), C.To);
    // GTK keeps the window where the other client put it.
    Settle(200);
    EXPECT_EQ(XGeometry(W), C.To);
    // The image follows the window.
    EXPECT_EQ(cairo_image_surface_get_width(S->CairoSurface()), C.To.Width());
    EXPECT_EQ(cairo_image_surface_get_height(S->CairoSurface()), C.To.Height());
  }
}

TEST_F(GtkWindowManagerTest, TheBackendsOwnPlacementIsNotReportedBack) {
  auto S = Shown(TRect(100, 100, 400, 300));
  const Window W = TGtkBackend::NativeWindow(S.get());
  for (const TRect& R : {TRect(200, 150, 500, 350), TRect(200, 150, 600, 500), TRect(10, 20, 110, 120)}) {
    S->SetBounds(R);
    EXPECT_TRUE(PumpUntil([&] { return XGeometry(W) == R; })) << R.Left;
  }
  Settle(100);
  EXPECT_TRUE(EventsOf(bekBoundsChanged).empty());
  // Two requests before the server answers the first: neither comes back.
  S->SetBounds(TRect(300, 300, 500, 450));
  S->SetBounds(TRect(320, 310, 620, 510));
  EXPECT_TRUE(PumpUntil([&] { return XGeometry(W) == TRect(320, 310, 620, 510); }));
  Settle(100);
  EXPECT_TRUE(EventsOf(bekBoundsChanged).empty());
  EXPECT_EQ(S->Bounds(), TRect(320, 310, 620, 510));
}

TEST_F(GtkWindowManagerTest, AnIconIsNotMovedToWhereTheLayerKeepsIcons) {
  auto S = Shown(TRect(100, 100, 400, 300));
  const Window W = TGtkBackend::NativeWindow(S.get());
  S->SetWindowState(bwsMinimized);
  S->SetBounds(TRect(-32000, -32000, -31840, -31969));
  Settle(100);
  S->SetWindowState(bwsNormal);
  Settle(50);
  EXPECT_EQ(XGeometry(W).Left, 100);
  EXPECT_EQ(XGeometry(W).Top, 100);
  S->SetBounds(TRect(120, 110, 420, 310));
  EXPECT_TRUE(PumpUntil([&] { return XGeometry(W) == TRect(120, 110, 420, 310); }));
}

TEST_F(GtkWindowManagerTest, TheKeyboardComingAndGoingArrivesAsFocusEvents) {
  auto A = Shown(TRect(50, 50, 250, 200));
  auto Bs = Shown(TRect(300, 50, 500, 200));
  const Window WA = TGtkBackend::NativeWindow(A.get());
  const Window WB = TGtkBackend::NativeWindow(Bs.get());
  // Another program's window.
  const Window Other = XCreateSimpleWindow(XDisplay(), DefaultRootWindow(XDisplay()), 600, 50, 100, 100, 0, 0, 0);
  XMapWindow(XDisplay(), Other);
  XSync(XDisplay(), False);

  XSetInputFocus(XDisplay(), WA, RevertToParent, CurrentTime);
  XFlush(XDisplay());
  EXPECT_TRUE(PumpUntil([&] { return !EventsOf(bekFocusIn, A.get()).empty(); }));

  // From one window of the program to another: no loss is told.
  Sink.Events.clear();
  XSetInputFocus(XDisplay(), WB, RevertToParent, CurrentTime);
  XFlush(XDisplay());
  EXPECT_TRUE(PumpUntil([&] { return !EventsOf(bekFocusIn, Bs.get()).empty(); }));
  Settle(200);
  EXPECT_TRUE(EventsOf(bekFocusOut).empty());

  // To the other program: the loss is told.
  Sink.Events.clear();
  XSetInputFocus(XDisplay(), Other, RevertToParent, CurrentTime);
  XFlush(XDisplay());
  EXPECT_TRUE(PumpUntil([&] { return !EventsOf(bekFocusOut, Bs.get()).empty(); }));
  EXPECT_TRUE(EventsOf(bekFocusIn).empty());

  XDestroyWindow(XDisplay(), Other);
  XSync(XDisplay(), False);
}

TEST_F(GtkWindowManagerTest, PresentGivesTheWindowTheKeyboard) {
  auto A = Shown(TRect(50, 50, 250, 200));
  auto Bs = Shown(TRect(300, 50, 500, 200));
  for (TBackendSurface* S : {A.get(), Bs.get(), A.get()}) {
    S->Present();
    const Window W = TGtkBackend::NativeWindow(S);
    EXPECT_TRUE(PumpUntil([&] { return XFocus() == W; }));
  }
  // A window shown and presented at once gets it once it shows.
  auto C = B->CreateSurface(TRect(100, 300, 300, 400));
  C->SetVisible(true);
  C->Present();
  EXPECT_TRUE(PumpUntil([&] {
    const Window W = TGtkBackend::NativeWindow(C.get());
    return W && XFocus() == W;
  }));
}

#endif

}  // namespace vx
