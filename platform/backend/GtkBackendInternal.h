#pragma once
// Shared by the files of the GTK backend only.

#ifdef VEXOR_HAVE_GTK
#include <gtk/gtk.h>

#include <vector>

#include "platform/backend/GtkBackend.h"

namespace vx {

// The clipboard as this program last offered it, and what tells changes apart.
struct TGtkClipboardState {
  std::vector<TBackendClipboardItem> Items;
  GObject* Owner = nullptr;  // owner of our offers, to recognise our own changes
  bool Owned = false;
  UInt64 Sequence = 1;
  gulong OwnerChange = 0;
  unsigned long LastOwner = 0;  // the X window that owned the selection when last looked
  unsigned long OwnWindow = 0;  // the X window our offers come from
};

// The GTK signal handlers, with access to the backend's private parts.
struct TGtkCallbacks {
  static void Connect(GtkWidget* Window, TBackendSurface* Surface, TGtkBackend* Backend);
  static void InitInput(TGtkBackend* Backend);
  static void DoneInput(TGtkBackend* Backend);
  static void InitClipboard(TGtkBackend* Backend);
  static void DoneClipboard(TGtkBackend* Backend);
  static void Queue(TGtkBackend* Backend, const TBackendEvent& E) { Backend->Queue(E); }
  static TGtkClipboardState& Clip(const TGtkBackend* Backend) { return *Backend->FClip; }
  static void Iterate(const TGtkBackend* Backend) { const_cast<TGtkBackend*>(Backend)->Iterate(false); }
  // GTK may be called from the thread that made the backend only.
  static bool OnGtkThread();
};

// The virtual-key code of a key of the keyboard (level-0 key symbol), 0 when unknown.
Word GtkKeyvalToVirtualKey(guint Keyval, bool& Extended);

}  // namespace vx
#endif
