// The GTK backend on a real display (Xvfb in the test run). Without a
// display the tests that need one are skipped.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/backend/GtkBackend.h"
#include "platform/backend/tests/GtkTestSupport.h"

#include <cairo.h>
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#include <X11/extensions/XTest.h>
#endif

namespace vx {

namespace {

using namespace gtktest;

// Finds GDK's window object through the surface's native X window. The result is nullptr when GDK
// does not know that window or was built without X11.
GdkWindow* GdkWindowOf(TBackendSurface* S) {
#ifdef GDK_WINDOWING_X11
  return gdk_x11_window_lookup_for_display(gdk_display_get_default(), TGtkBackend::NativeWindow(S));
#else
  return nullptr;
#endif
}

class GtkBackendTest : public TGtkTest {
 protected:
  // A shown surface, filled with Color, once the server has mapped it.
  std::unique_ptr<TBackendSurface> Shown(const TRect& R, UInt32 Color) {
    auto S = B->CreateSurface(R);
    S->FillRect(TRect(0, 0, R.Width(), R.Height()), Color);
    S->SetVisible(true);
    // A viewable window may still lack its contents, so the wait also needs the right colour one
    // pixel inside the corner.
    EXPECT_TRUE(PumpUntil([&] {
      GdkWindow* G = GdkWindowOf(S.get());
      return G && gdk_window_is_viewable(G) && XScreenPixel(R.Left + 1, R.Top + 1) == Color;
    }));
    // Drops what showing the window caused, so that a test counts only the events it provokes
    // itself.
    Sink.Events.clear();
    return S;
  }
};

}  // namespace

TEST(GtkBackendChoiceTest, HeadlessWhenAskedForItEvenWithADisplay) {
  const char* Old = std::getenv("VX_BACKEND");
  // Copied because setenv may invalidate the text that getenv returned.
  const String Saved = Old ? Old : "";
  setenv("VX_BACKEND", "headless", 1);
  EXPECT_FALSE(UseDisplayBackend());
  EXPECT_EQ(Backend().Name(), "headless");
  // The checks above are EXPECTs, which do not end the test, so the variable is restored even when
  // one fails.
  if (Old) setenv("VX_BACKEND", Saved.c_str(), 1);
  else unsetenv("VX_BACKEND");
}

// The order of the targets counts, as whole vectors are compared. A named format offers its own
// name first and then the MIME types known for it; the unnamed 0x0200 gets a target built from its
// decimal number, 512.
TEST(GtkBackendChoiceTest, ClipboardTargetsOfEachKindOfFormat) {
  struct TCase {
    UInt32 Format;
    const char* Name;
    std::vector<String> Targets;
  } Cases[] = {
      {13, "", {"UTF8_STRING", "text/plain;charset=utf-8", "STRING", "TEXT", "text/plain"}},
      {1, "", {"UTF8_STRING", "text/plain;charset=utf-8", "STRING", "TEXT", "text/plain"}},
      {8, "", {"image/bmp", "image/png"}},
      {0xC001, "Csv", {"Csv", "text/csv"}},
      {0xC002, "Rich Text Format", {"Rich Text Format", "text/rtf", "application/rtf"}},
      {0xC003, "XML Spreadsheet", {"XML Spreadsheet"}},
      {0xC004, "ZIVEDOD", {"ZIVEDOD"}},
      {0x0200, "", {"application/x-vexor-format-512"}},
  };
  for (const auto& C : Cases) EXPECT_EQ(TGtkBackend::ClipboardTargets(C.Format, C.Name), C.Targets) << C.Name;
}

TEST_F(GtkBackendTest, ScreenAndMonitorsComeFromGdk) {
  EXPECT_EQ(B->Name(), "gtk");
  const TSize S = B->ScreenSize();
  EXPECT_GT(S.cx, 0);
  EXPECT_GT(S.cy, 0);
  const auto M = B->Monitors();
  ASSERT_FALSE(M.empty());
  EXPECT_TRUE(M[0].Primary);
  EXPECT_EQ(M[0].Bounds.TopLeft(), TPoint(0, 0));
  EXPECT_GE(B->ScreenDpi(), 96);
  EXPECT_EQ(B->BackendClock(), nullptr);
}

TEST_F(GtkBackendTest, ASurfaceShowsItsPixelsOnTheScreen) {
  auto S = Shown(TRect(40, 50, 240, 150), 0xCC2020);
  EXPECT_EQ(XScreenPixel(100, 100), 0xCC2020u);
  // The rectangle is in surface coordinates. With the surface at (40, 50) it covers the screen
  // from (50, 60) to (70, 80), so the screen pixel (60, 70) lies inside.
  S->FillRect(TRect(10, 10, 30, 30), 0x2040E0);
  EXPECT_TRUE(PumpUntil([] { return XScreenPixel(60, 70) == 0x2040E0u; }));
  EXPECT_EQ(S->Pixel(15, 15), 0x2040E0u);
  // A position outside the surface reads as 0.
  EXPECT_EQ(S->Pixel(-1, 0), 0u);
  // Moved and grown: the old pixels stay at the corner, the new area is white.
  S->SetBounds(TRect(300, 200, 600, 400));
  // Screen (310, 210) is surface (10, 10), the corner of the blue square. Screen (550, 350) is
  // surface (250, 150), beyond the old size of 200 x 100.
  EXPECT_TRUE(PumpUntil([] { return XScreenPixel(310, 210) == 0x2040E0u && XScreenPixel(550, 350) == 0xFFFFFFu; }));
  // The check after this relies on whatever lies behind the window not being white at that point.
  S->SetVisible(false);
  EXPECT_TRUE(PumpUntil([] { return XScreenPixel(550, 350) != 0xFFFFFFu; }));
}

TEST_F(GtkBackendTest, ASurfaceMadeEmptyAndSizedLaterShowsWhole) {
  // Popup windows are made before their size is known.
  auto S = B->CreateSurface(TRect());
  S->SetBounds(TRect(700, 500, 796, 526));
  S->FillRect(TRect(0, 0, 96, 26), 0x30C030);
  S->SetVisible(true);
  // The two points lie near opposite corners, (90, 20) and (1, 1) in the surface, so a window left
  // at its initial size would fail.
  EXPECT_TRUE(PumpUntil([] { return XScreenPixel(790, 520) == 0x30C030u && XScreenPixel(701, 501) == 0x30C030u; }))
      << std::hex << XScreenPixel(790, 520) << " " << XScreenPixel(701, 501);
}

TEST_F(GtkBackendTest, ASurfaceShownEmptyAndSizedWhileShownShowsWhole) {
  auto S = B->CreateSurface(TRect());
  S->SetWindowStyle(0x80000000u, 0x88);  // a popup tool window that takes no activation
  S->SetVisible(true);
  // Sized only after being shown, unlike in the test before: here the visible window itself has to
  // grow along with its image.
  S->SetBounds(TRect(700, 600, 796, 626));
  S->FillRect(TRect(0, 0, 96, 26), 0x3030C0);
  EXPECT_TRUE(PumpUntil([] { return XScreenPixel(790, 620) == 0x3030C0u && XScreenPixel(701, 601) == 0x3030C0u; }))
      << std::hex << XScreenPixel(790, 620) << " " << XScreenPixel(701, 601);
}

TEST_F(GtkBackendTest, APopupMenuWindowShowsAboveItsForm) {
  auto Form = Shown(TRect(80, 60, 500, 300), 0xF0F0F0);
  // The menu lies wholly inside the form's rectangle, so the pixel tested later belongs to both
  // windows and tells which one is on top.
  auto Menu = B->CreateSurface(TRect(338, 221, 434, 247));
  Menu->SetWindowStyle(0x80000000u, 0x8 | 0x80 | 0x08000000u);
  Menu->FillRect(TRect(0, 0, 96, 26), 0x0078D7);
  // Stacked while the menu is still hidden; the order has to hold once it appears. The first
  // surface in the list is the topmost.
  B->RestackSurfaces({Menu.get(), Form.get()});
  Menu->SetVisible(true);
  EXPECT_TRUE(PumpUntil([] { return XScreenPixel(400, 240) == 0x0078D7u; })) << std::hex << XScreenPixel(400, 240);
}

TEST_F(GtkBackendTest, StackingFollowsTheLayersOrder) {
  auto Lower = Shown(TRect(100, 100, 300, 300), 0x00AA00);
  auto Upper = Shown(TRect(200, 200, 400, 400), 0xAA00AA);
  // Both windows cover (250, 250), and the one shown last starts on top.
  EXPECT_EQ(XScreenPixel(250, 250), 0xAA00AAu);
  // Naming Lower first brings it to the top, both on the screen and in the list that Surfaces
  // returns.
  B->RestackSurfaces({Lower.get(), Upper.get()});
  EXPECT_TRUE(PumpUntil([] { return XScreenPixel(250, 250) == 0x00AA00u; }));
  EXPECT_EQ(B->Surfaces().front(), Lower.get());
}

TEST_F(GtkBackendTest, KeysArriveAsVirtualKeys) {
  auto S = Shown(TRect(0, 0, 100, 100), 0xFFFFFF);
  // The keyboard follows the pointer while no window manager sets the focus.
  XMoveTo(50, 50);
  struct TCase {
    guint Keyval;
    Word Vk;
  } Cases[] = {{GDK_KEY_a, 'A'}, {GDK_KEY_5, '5'}, {GDK_KEY_Return, 0x0D}, {GDK_KEY_Left, 0x25},
               {GDK_KEY_F5, 0x74}, {GDK_KEY_Tab, 0x09}, {GDK_KEY_comma, 0xBC}};
  for (const auto& C : Cases) {
    Sink.Events.clear();
    XKey(C.Keyval, true);
    XKey(C.Keyval, false);
    // The release comes after the press, so once it has arrived the press can be counted without
    // another wait. On failure the message lists the events received as kind:key pairs.
    ASSERT_TRUE(PumpUntil([&] { return EventsOf(bekKeyUp).size() == 1; })) << C.Vk << " " << [&] {
      String T;
      for (const auto& E : Sink.Events) T += std::to_string(E.Kind) + ":" + std::to_string(E.VirtualKey) + " ";
      return T;
    }();
    ASSERT_EQ(EventsOf(bekKeyDown).size(), 1u);
    EXPECT_EQ(EventsOf(bekKeyDown)[0].VirtualKey, C.Vk);
    EXPECT_EQ(EventsOf(bekKeyUp)[0].VirtualKey, C.Vk);
  }
}

TEST_F(GtkBackendTest, MouseButtonsArriveAtScreenPositions) {
  auto S = Shown(TRect(120, 80, 320, 280), 0xFFFFFF);
  XMoveTo(150, 120);
  // X numbers the middle button 2 and the right one 3.
  struct TCase {
    guint Button;
    TBackendMouseButton Expected;
  } Cases[] = {{1, bmbLeft}, {2, bmbMiddle}, {3, bmbRight}};
  for (const auto& C : Cases) {
    Sink.Events.clear();
    XButton(C.Button, true);
    XButton(C.Button, false);
    ASSERT_TRUE(PumpUntil([&] { return EventsOf(bekMouseUp).size() == 1; }));
    const auto Downs = EventsOf(bekMouseDown);
    ASSERT_EQ(Downs.size(), 1u);
    EXPECT_EQ(Downs[0].Button, C.Expected);
    // The pointer is at (30, 40) within the surface, but the event must carry the screen position.
    EXPECT_EQ(Downs[0].ScreenPos, TPoint(150, 120));
  }
}

TEST_F(GtkBackendTest, TheCloseBoxAsksTheLayer) {
  auto S = Shown(TRect(10, 10, 110, 110), 0xFFFFFF);
  GdkWindow* G = GdkWindowOf(S.get());
  ASSERT_NE(G, nullptr);
  gpointer Widget = nullptr;
  // GTK stores the widget that owns a GDK window as that window's user data, which leads from the
  // surface to its GtkWindow.
  gdk_window_get_user_data(G, &Widget);
  ASSERT_NE(Widget, nullptr);
  gtk_window_close(GTK_WINDOW(Widget));
  ASSERT_TRUE(PumpUntil([&] { return !EventsOf(bekCloseRequest).empty(); }));
  EXPECT_EQ(EventsOf(bekCloseRequest)[0].Surface, S.get());
  // The window stays until the layer destroys it.
  EXPECT_TRUE(gdk_window_is_viewable(G));
}

TEST_F(GtkBackendTest, TheWheelAndPointerMoves) {
  auto S = Shown(TRect(400, 400, 600, 600), 0xFFFFFF);
  XMoveTo(450, 460);
  // Waits for the move to arrive before the events are cleared, so that the wheel part starts with
  // an empty list.
  ASSERT_TRUE(PumpUntil([&] {
    for (const auto& E : EventsOf(bekMouseMove))
      if (E.ScreenPos == TPoint(450, 460)) return true;
    return false;
  }));
  Sink.Events.clear();
  // X reports the wheel as buttons: 4 is one notch up and 5 one notch down. Each press and release
  // pair must give a single wheel event of 120 or -120 and no mouse button event.
  XButton(4, true);
  XButton(4, false);
  XButton(5, true);
  XButton(5, false);
  ASSERT_TRUE(PumpUntil([&] { return EventsOf(bekMouseWheel).size() == 2; }));
  EXPECT_EQ(EventsOf(bekMouseWheel)[0].WheelDelta, 120);
  EXPECT_EQ(EventsOf(bekMouseWheel)[1].WheelDelta, -120);
  EXPECT_TRUE(EventsOf(bekMouseDown).empty());
}

TEST_F(GtkBackendTest, WakeUpFromAnotherThreadEndsTheWait) {
  std::atomic<bool> Started{false};
  std::thread T([&] {
    while (!Started.load()) std::this_thread::yield();
    B->WakeUp();
  });
  // The other thread may call WakeUp before or during the wait below, and both cases must end it.
  // As that wait has no time limit, a lost wake-up would hang the test.
  Started = true;
  EXPECT_TRUE(B->WaitForEvents(INFINITE_WAIT));
  T.join();
  // A wake-up is used up by the wait it ended.
  EXPECT_FALSE(B->WaitForEvents(0));
}

TEST_F(GtkBackendTest, DrawingOnTheScreenTwiceWithXorRestoresIt) {
  auto S = Shown(TRect(500, 100, 700, 300), 0x102030);
  const TRect Area(550, 150, 600, 200);
  for (int Pass = 0; Pass < 2; ++Pass) {
    cairo_surface_t* Img = B->ScreenImage(Area);
    ASSERT_EQ(cairo_image_surface_get_width(Img), 50);
    cairo_t* Cr = cairo_create(Img);
    // The difference with white inverts each channel: 0x102030 becomes 0xEFDFCF in the first pass
    // and 0x102030 again in the second.
    cairo_set_operator(Cr, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(Cr, 1, 1, 1);
    cairo_paint(Cr);
    cairo_destroy(Cr);
    B->DrawOnScreen(Area, Img);
    // The caller owns the image that ScreenImage returns.
    cairo_surface_destroy(Img);
    // Surface (60, 60) is screen (560, 160), inside Area, while surface (10, 10) is outside it and
    // must never change.
    EXPECT_EQ(S->Pixel(60, 60), Pass == 0 ? 0xEFDFCFu : 0x102030u);
    EXPECT_EQ(S->Pixel(10, 10), 0x102030u);
  }
}

TEST_F(GtkBackendTest, ClipboardOwnItemsComeBackAsTheyWent) {
  std::vector<TBackendClipboardItem> Items(2);
  Items[0].Format = 13;
  // "ok" in little-endian UTF-16 with a two-byte terminator.
  Items[0].Data = {'o', 0, 'k', 0, 0, 0};
  Items[1].Format = 0xC123;
  Items[1].FormatName = "XML Spreadsheet";
  Items[1].Data = {'<', 'x', '/', '>', 0};
  const UInt64 Before = B->ClipboardSequence();
  B->SetClipboard(Items);
  // Read before events are processed again, so SetClipboard itself must have changed the number.
  const UInt64 After = B->ClipboardSequence();
  EXPECT_NE(After, Before);
  // Our own change, when the server reports it, does not count again.
  for (int I = 0; I < 20; ++I) B->WaitForEvents(5);
  EXPECT_EQ(B->ClipboardSequence(), After);
  const auto Back = B->Clipboard();
  ASSERT_EQ(Back.size(), 2u);
  EXPECT_EQ(Back[1].FormatName, "XML Spreadsheet");
  EXPECT_EQ(Back[1].Data, Items[1].Data);
}

TEST_F(GtkBackendTest, ClipboardRoundTripWithAnotherProgram) {
  if (!HaveProgram("xclip")) GTEST_SKIP() << "xclip is not installed";
  std::vector<TBackendClipboardItem> Items(2);
  Items[0].Format = 13;
  Items[0].Data = {'G', 0, 0xFC, 0, 0, 0};  // "Gü"
  Items[1].Format = 0xC010;
  Items[1].FormatName = "Csv";
  Items[1].Data = {'a', ';', 'b', '\r', '\n', 0};
  B->SetClipboard(Items);
  // xclip asks us while we serve the selection from the loop.
  auto Read = [&](const char* Target) {
    std::atomic<bool> Done{false};
    String Out;
    // xclip runs on a thread of its own because its request is answered by this thread's loop;
    // reading the pipe here would block both sides.
    std::thread T([&] {
      FILE* P = popen((String("xclip -selection clipboard -o -t '") + Target + "'").c_str(), "r");
      char Buf[256];
      std::size_t N;
      while (P && (N = fread(Buf, 1, sizeof Buf, P)) > 0) Out.append(Buf, N);
      if (P) pclose(P);
      Done = true;
    });
    PumpUntil([&] { return Done.load(); });
    // After the join the thread no longer writes to Out, so it can be returned.
    T.join();
    return Out;
  };
  EXPECT_EQ(Read("UTF8_STRING"), "G\xC3\xBC");
  // Under its own name the format keeps its closing zero byte, while text/csv leaves it out. The
  // explicit length 6 is needed to keep that zero in the expected string.
  EXPECT_EQ(Read("Csv"), String("a;b\r\n\0", 6));
  EXPECT_EQ(Read("text/csv"), "a;b\r\n");
  // And back: another program's copy changes the sequence and is read.
  const UInt64 Seq = B->ClipboardSequence();
  // xclip goes into the background to serve the selection, so this command returns while the copy
  // stays available.
  ASSERT_EQ(std::system("printf 'x;y' | xclip -selection clipboard -i -t 'Rich Text Format'"), 0);
  ASSERT_TRUE(PumpUntil([&] { return B->ClipboardSequence() != Seq; }));
  const auto Back = B->Clipboard();
  // The other program's copy replaces both items set earlier, and its bytes arrive without an
  // added zero.
  ASSERT_EQ(Back.size(), 1u);
  EXPECT_EQ(Back[0].FormatName, "Rich Text Format");
  EXPECT_EQ(Back[0].Data, TBytes({'x', ';', 'y'}));
  B->SetClipboard({});  // xclip ends when it loses the selection
}

}  // namespace vx

// ---- files dropped from another program ----

#if defined(VEXOR_HAVE_GTK) && defined(GDK_WINDOWING_X11)
namespace vx {
namespace {

using namespace gtktest;

// Answers the request for the dragged data with one local file, whose name has an escaped space,
// and one web address that the backend must leave out. GTK copies the strings, so local arrays
// suffice.
void GiveDraggedFiles(GtkWidget*, GdkDragContext*, GtkSelectionData* Data, guint, guint, gpointer) {
  gchar File[] = "file:///tmp/vx%20drop/notes.rtf";
  gchar Web[] = "http://example.invalid/not-a-file";
  gchar* Uris[] = {File, Web, nullptr};
  gtk_selection_data_set_uris(Data, Uris);
}

// A window of "another program" (plain GTK) that drags a file list.
GtkWidget* MakeDragSource(const TRect& R) {
  // A popup window is not placed by a window manager, so it appears exactly at R, where the test
  // presses the button.
  GtkWidget* W = gtk_window_new(GTK_WINDOW_POPUP);
  gtk_window_move(GTK_WINDOW(W), R.Left, R.Top);
  gtk_window_set_default_size(GTK_WINDOW(W), R.Width(), R.Height());
  // Starts without targets; the next call adds those for URI lists.
  gtk_drag_source_set(W, GDK_BUTTON1_MASK, nullptr, 0, GDK_ACTION_COPY);
  gtk_drag_source_add_uri_targets(W);
  g_signal_connect(W, "drag-data-get", G_CALLBACK(GiveDraggedFiles), nullptr);
  gtk_widget_show_all(W);
  return W;
}

class GtkDropTest : public GtkBackendTest {
 protected:
  // Lets the window system's events of a moment go through.
  void Pump(int Turns) {
    // Runs a fixed number of turns instead of waiting for a condition, since the steps of a drag
    // leave nothing simple to test for. Each turn waits up to 5 ms.
    for (int K = 0; K < Turns; ++K) {
      B->ProcessEvents();
      B->WaitForEvents(5);
    }
  }
};

TEST_F(GtkDropTest, AFileDroppedOnAWindowBecomesADropEvent) {
  auto Target = Shown(TRect(300, 300, 500, 500), 0x336699);
  GtkWidget* Source = MakeDragSource(TRect(40, 40, 140, 140));
  // The source must be on the screen before the pointer is pressed over it.
  ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_window(Source) && gdk_window_is_viewable(gtk_widget_get_window(Source)); }));
  XMoveTo(90, 90);
  Pump(10);
  XButton(1, true);
  // Past the drag threshold, then across to the target in steps.
  for (Integer I = 1; I <= 20; ++I) {
    // Steps of 16 pixels enter the target at I = 14, position (314, 314), and end at (410, 410).
    // The turns between them let both sides exchange their drag messages.
    XMoveTo(90 + I * 16, 90 + I * 16);
    Pump(5);
  }
  // Still inside the target; the drop event has to report this last position.
  XMoveTo(400, 400);
  Pump(10);
  XButton(1, false);
  const bool Dropped = PumpUntil([&] { return !EventsOf(bekDropFiles).empty(); });
  // Destroyed before the ASSERT, which would leave the test early and keep the window on the
  // screen.
  gtk_widget_destroy(Source);
  ASSERT_TRUE(Dropped);
  const TBackendEvent E = EventsOf(bekDropFiles).front();
  // Only local files travel, with their names decoded.
  EXPECT_EQ(E.Files, std::vector<String>{"/tmp/vx drop/notes.rtf"});
  EXPECT_EQ(E.ScreenPos, TPoint(400, 400));
}

}  // namespace
}  // namespace vx
#endif
