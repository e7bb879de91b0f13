#pragma once
// What the tests of the GTK backend on a real display (Xvfb in the test
// run) share: a sink that keeps the events, the display check, waiting for
// the X server, real input through the X test extension, and the server's
// own view of windows and pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/backend/GtkBackend.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#include <X11/extensions/XTest.h>
#endif

namespace vx::gtktest {

class TRecordingSink : public TBackendEventSink {
 public:
  void HandleBackendEvent(const TBackendEvent& Event) override { Events.push_back(Event); }
  std::vector<TBackendEvent> Events;
};

inline bool HaveX11Display() {
  const char* D = std::getenv("DISPLAY");
  if (!D || !*D) return false;
  if (!TGtkBackend::Available()) return false;
#ifdef GDK_WINDOWING_X11
  return GDK_IS_X11_DISPLAY(gdk_display_get_default());
#else
  return false;
#endif
}

// Takes the window system's events until Done says so; false when it never did
// (the X server answers within milliseconds, the bound only ends a broken run).
template <typename F>
bool PumpUntil(TGtkBackend& B, F Done) {
  for (int I = 0; I < 500; ++I) {
    B.ProcessEvents();
    if (Done()) return true;
    B.WaitForEvents(10);
  }
  return Done();
}

inline bool HaveProgram(const char* Name) {
  // Appended piece by piece: gcc 12 at -O2 warns falsely about a chain of +.
  String Command = "command -v ";
  Command += Name;
  Command += " > /dev/null 2>&1";
  return std::system(Command.c_str()) == 0;
}

// The display backend of the process with a sink of its own for each test;
// skipped without an X display.
class TGtkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveX11Display()) GTEST_SKIP() << "no X display (install xvfb-run)";
    B = &TGtkBackend::Instance();
    B->SetEventSink(&Sink);
  }
  void TearDown() override {
    if (!B) return;
    B->ProcessEvents();
    B->SetEventSink(nullptr);
  }
  // Takes the window system's events until Done says so.
  template <typename F>
  bool PumpUntil(F Done) {
    return gtktest::PumpUntil(*B, Done);
  }
  // The events of a kind that arrived, of one surface when S is given.
  std::vector<TBackendEvent> EventsOf(TBackendEventKind Kind, TBackendSurface* S = nullptr) const {
    std::vector<TBackendEvent> Out;
    for (const auto& E : Sink.Events)
      if (E.Kind == Kind && (!S || E.Surface == S)) Out.push_back(E);
    return Out;
  }

  TGtkBackend* B = nullptr;
  TRecordingSink Sink;
};

#ifdef GDK_WINDOWING_X11
inline Display* XDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

// Where the X server has a window, in root coordinates.
inline TRect XGeometry(Window W) {
  Window Root, Child;
  int X = 0, Y = 0, RX = 0, RY = 0;
  unsigned Width = 0, Height = 0, Border = 0, Depth = 0;
  XGetGeometry(XDisplay(), W, &Root, &X, &Y, &Width, &Height, &Border, &Depth);
  XTranslateCoordinates(XDisplay(), W, Root, 0, 0, &RX, &RY, &Child);
  return TRect(RX, RY, RX + static_cast<Integer>(Width), RY + static_cast<Integer>(Height));
}

// The colour the X server shows at a screen point (0x00RRGGBB), read from
// the root window as a screenshot program (xwd) reads it.
inline UInt32 XScreenPixel(Integer X, Integer Y) {
  Display* D = XDisplay();
  XImage* I = XGetImage(D, DefaultRootWindow(D), X, Y, 1, 1, AllPlanes, ZPixmap);
  if (!I) return 0xFFFFFFFF;
  const UInt32 C = static_cast<UInt32>(XGetPixel(I, 0, 0)) & 0xFFFFFF;
  XDestroyImage(I);
  return C;
}

// Real input through the X server's test extension, as a user's devices give it.
inline void XMoveTo(Integer X, Integer Y) {
  XTestFakeMotionEvent(XDisplay(), -1, X, Y, CurrentTime);
  XFlush(XDisplay());
}
inline void XKey(KeySym Sym, bool Down) {
  XTestFakeKeyEvent(XDisplay(), XKeysymToKeycode(XDisplay(), Sym), Down, CurrentTime);
  XFlush(XDisplay());
}
inline void XButton(unsigned Button, bool Down) {
  XTestFakeButtonEvent(XDisplay(), Button, Down, CurrentTime);
  XFlush(XDisplay());
}
#endif

}  // namespace vx::gtktest
