// Files dropped on a window from another program: every top-level window
// is a drop target for URI lists; the local files of a drop become one
// bekDropFiles event at the drop point.
#include "platform/backend/GtkBackend.h"

#ifdef VEXOR_HAVE_GTK
#include "platform/backend/GtkBackendInternal.h"

namespace vx {

namespace {

void OnDragDataReceived(GtkWidget* Widget, GdkDragContext* Context, gint X, gint Y, GtkSelectionData* Data,
                        guint, guint Time, gpointer Backend) {
  TBackendEvent E;
  E.Kind = bekDropFiles;
  if (gchar** Uris = gtk_selection_data_get_uris(Data)) {
    for (gchar** U = Uris; *U; ++U)
      if (gchar* Path = g_filename_from_uri(*U, nullptr, nullptr)) {
        E.Files.emplace_back(Path);
        g_free(Path);
      }
    g_strfreev(Uris);
  }
  gint OX = 0, OY = 0;
  if (GdkWindow* W = gtk_widget_get_window(Widget)) gdk_window_get_origin(W, &OX, &OY);
  const Integer S = static_cast<TGtkBackend*>(Backend)->ScaleFactor();
  E.ScreenPos = TPoint((OX + X) * S, (OY + Y) * S);
  const bool Any = !E.Files.empty();
  if (Any) TGtkCallbacks::Queue(static_cast<TGtkBackend*>(Backend), E);
  gtk_drag_finish(Context, Any, FALSE, Time);
}

}  // namespace

void TGtkCallbacks::ConnectDrop(GtkWidget* Window, TGtkBackend* Backend) {
  gtk_drag_dest_set(Window, GTK_DEST_DEFAULT_ALL, nullptr, 0, GDK_ACTION_COPY);
  gtk_drag_dest_add_uri_targets(Window);
  g_signal_connect(Window, "drag-data-received", G_CALLBACK(OnDragDataReceived), Backend);
}

}  // namespace vx

#endif
