// The GTK backend's screen on a real display (Xvfb in the test run): each
// monitor's resolution is the screen's resolution times the monitor's scale
// factor as GDK reports them, and a changed resolution arrives as a display
// change. Skipped without a display.
#ifdef VEXOR_HAVE_GTK
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/backend/GtkBackend.h"
#include "platform/backend/tests/GtkTestSupport.h"

#include <gtk/gtk.h>

namespace vx {

namespace {

Integer GdkResolution() {
  const double R = gdk_screen_get_resolution(gdk_screen_get_default());
  return R > 0 ? static_cast<Integer>(std::lround(R)) : 96;
}

// Each monitor's Dpi is GDK's resolution times the scale of the GDK monitor
// of the same geometry.
void ExpectDpisFromGdk(const std::vector<TBackendMonitor>& Monitors) {
  GdkDisplay* D = gdk_display_get_default();
  ASSERT_EQ(static_cast<int>(Monitors.size()), gdk_display_get_n_monitors(D));
  for (int I = 0; I < gdk_display_get_n_monitors(D); ++I) {
    GdkMonitor* M = gdk_display_get_monitor(D, I);
    GdkRectangle G;
    gdk_monitor_get_geometry(M, &G);
    const TRect Bounds(G.x, G.y, G.x + G.width, G.y + G.height);
    const auto It = std::find_if(Monitors.begin(), Monitors.end(),
                                 [&](const TBackendMonitor& X) { return X.Bounds == Bounds; });
    ASSERT_NE(It, Monitors.end()) << I;
    EXPECT_EQ(It->Dpi, GdkResolution() * gdk_monitor_get_scale_factor(M)) << I;
  }
}

class GtkScreenTest : public gtktest::TGtkTest {
 protected:
  bool PumpUntilChanged() {
    return PumpUntil([this] { return !EventsOf(bekDisplayChanged).empty(); });
  }
};

}  // namespace

TEST_F(GtkScreenTest, AMonitorsDpiIsTheResolutionTimesItsScale) {
  const auto Monitors = B->Monitors();
  ExpectDpisFromGdk(Monitors);
  EXPECT_EQ(B->ScreenDpi(), Monitors.front().Dpi) << "the primary monitor's";
}

TEST_F(GtkScreenTest, AChangedResolutionArrivesAsADisplayChange) {
  GtkSettings* Settings = gtk_settings_get_default();
  ASSERT_NE(Settings, nullptr);
  gint Saved = 0;
  g_object_get(Settings, "gtk-xft-dpi", &Saved, nullptr);
  B->ProcessEvents();
  Sink.Events.clear();
  const Integer Wanted = GdkResolution() == 144 ? 120 : 144;
  g_object_set(Settings, "gtk-xft-dpi", static_cast<gint>(Wanted * 1024), nullptr);
  EXPECT_TRUE(PumpUntilChanged());
  EXPECT_EQ(GdkResolution(), Wanted) << "GTK hands the setting to the screen";
  ExpectDpisFromGdk(B->Monitors());
  // And back, which is a change too.
  Sink.Events.clear();
  g_object_set(Settings, "gtk-xft-dpi", Saved, nullptr);
  EXPECT_TRUE(PumpUntilChanged());
  B->ProcessEvents();
}

}  // namespace vx
#endif
