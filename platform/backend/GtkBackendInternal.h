#pragma once
// Shared by the files of the GTK backend only.

#ifdef VEXOR_HAVE_GTK
#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/backend/GtkBackend.h"
#include "platform/backend/SurfaceImage.h"

namespace vx {

// Small pixel helpers of the backend's images.
namespace gtkimpl {
inline UInt32* PixelAt(cairo_surface_t* S, Integer X, Integer Y) {
  return reinterpret_cast<UInt32*>(cairo_image_surface_get_data(S) + Y * cairo_image_surface_get_stride(S)) + X;
}

// The layer counts device pixels, GDK logical ones (device / Scale). Logical
// rectangles are rounded outwards, so that they cover every device pixel.
inline Integer FloorDiv(Integer A, Integer Scale) { return A >= 0 ? A / Scale : -((Scale - 1 - A) / Scale); }
inline TPoint ToDevice(const TPoint& P, Integer Scale) { return {P.X * Scale, P.Y * Scale}; }
inline TRect ToDevice(const TRect& R, Integer Scale) {
  return TRect(R.Left * Scale, R.Top * Scale, R.Right * Scale, R.Bottom * Scale);
}
inline TPoint ToLogical(const TPoint& P, Integer Scale) { return {FloorDiv(P.X, Scale), FloorDiv(P.Y, Scale)}; }
inline TRect ToLogical(const TRect& R, Integer Scale) {
  return TRect(FloorDiv(R.Left, Scale), FloorDiv(R.Top, Scale), -FloorDiv(-R.Right, Scale),
               -FloorDiv(-R.Bottom, Scale));
}
}  // namespace gtkimpl

// What a layered window (WS_EX_LAYERED) shows of its image: its constant
// alpha and colour key, and the runs of the colour key's shape.
struct TLayeredState {
  using TRuns = std::vector<std::pair<Integer, Integer>>;  // [start, end) of the pixels kept
  Byte Alpha = 255;
  UInt32 Key = 0;
  UInt32 Flags = 0;
  bool PaintAlpha = false;  // an RGBA window on a composited screen
  bool OpacityShown = false;  // the window system has the opacity (it needs the window made)
  std::vector<TRuns> Rows;  // colour key: the kept runs of each row
  Integer Width = 0;
  Integer DirtyTop = 0, DirtyBottom = 0;  // rows whose runs are out of date
  bool ShapeValid = false;
};

// One top-level window: a GTK window that shows the image the layer paints.
class TGtkSurface : public TBackendSurface {
 public:
  TGtkSurface(TGtkBackend* ABackend, const TRect& ABounds);
  ~TGtkSurface() override;

  TRect Bounds() const override { return FBounds; }
  void SetBounds(const TRect& ABounds) override;
  bool Visible() const override { return FVisible; }
  void SetVisible(bool AVisible) override;
  void SetWindowStyle(UInt32 Style, UInt32 ExStyle) override;
  cairo_surface_t* CairoSurface() override { return FImage; }
  void Changed(const TRect& Area) override;
  void FillRect(const TRect& Area, UInt32 Color) override;
  void ScrollRect(const TRect& Area, Integer DX, Integer DY) override;
  UInt32 Pixel(Integer X, Integer Y) const override;
  void SetLayered(Byte Alpha, UInt32 ColorKey, UInt32 Flags) override;  // GtkBackend.Layered.cpp

  // The window system's side (GtkBackend.WindowSystem.cpp): the state shown,
  // and whether the window system may be asked to place it (not as an icon,
  // nor while taking a rectangle the window system gave).
  void SetWindowState(TBackendWindowState State) override;
  void Present() override;
  bool Placeable() const { return FState != bwsMinimized && !FAdopting; }
  bool FAdopting = false;
  // A rectangle asked of GTK: its configure notices are the layer's own, not
  // news. FShown: where the X server last said the window is.
  void Asked(const TRect& ABounds);
  TBackendWindowState FState = bwsNormal;
  std::vector<TRect> FAsked;
  TRect FShown;
  bool FPresentOnMap = false;

  // Device pixels per GDK pixel (GtkBackend.Scale.cpp); the window asked
  // for is the logical rectangle covering FBounds. FOrigin: where the
  // window's corner is in device pixels (at a scale above 1), the image lies
  // ImageOffset() pixels into the window (less than one GDK pixel).
  Integer Scale() const;
  TRect WindowRect() const { return gtkimpl::ToLogical(FBounds, Scale()); }
  TPoint WindowOrigin() const { return Scale() == 1 ? FBounds.TopLeft() : FOrigin; }
  TPoint ImageOffset() const {
    const TPoint O = WindowOrigin();
    return {FBounds.Left - O.X, FBounds.Top - O.Y};
  }
  void MoveWindow(const TRect& Window);
  TPoint FOrigin;
  // Cuts the window to the image where it covers more (GtkBackend.Scale.cpp); FCut: the part kept.
  void FitShape();
  TRect FCut;
  bool FCutKnown = true;
  // Makes the image the source of Cr (a context of the window), one image pixel per device pixel.
  void SourceImage(cairo_t* Cr) const;

  // Shows the backend's current cursor shape over the window.
  void ApplyCursor();
  // The GTK cursor name of a standard cursor (an IDC_* number).
  static const char* CursorName(Integer Shape);

  TGtkBackend* FBackend;
  TRect FBounds;
  bool FVisible = false;
  UInt32 FStyle = 0, FExStyle = 0;
  cairo_surface_t* FImage = nullptr;
  GtkWidget* FWindow = nullptr;
  std::unique_ptr<TLayeredState> FLayered;  // GtkBackend.Layered.cpp; empty for a plain window
};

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
  // Files dropped on the window become bekDropFiles (GtkBackend.Drop.cpp).
  static void ConnectDrop(GtkWidget* Window, TGtkBackend* Backend);
  static void InitInput(TGtkBackend* Backend);
  static void DoneInput(TGtkBackend* Backend);
  static void InitClipboard(TGtkBackend* Backend);
  static void DoneClipboard(TGtkBackend* Backend);
  static void ConnectWindowSystem(TGtkSurface* Surface);  // moves, state, focus by the window system
  static void InitScreen(TGtkBackend* Backend);  // display changes become bekDisplayChanged
  static void DoneScreen(TGtkBackend* Backend);
  // Reads the display's scale factor again; surfaces follow a change (GtkBackend.Scale.cpp).
  static void RefreshScale(TGtkBackend* Backend);
  static void Queue(TGtkBackend* Backend, const TBackendEvent& E) { Backend->Queue(E); }
  static TGtkClipboardState& Clip(const TGtkBackend* Backend) { return *Backend->FClip; }
  static void Iterate(const TGtkBackend* Backend) { const_cast<TGtkBackend*>(Backend)->Iterate(false); }
  // The program's own cursor when it shows instead of a standard shape (a new reference).
  static GdkCursor* OwnCursor(const TGtkBackend* Backend);
  // Draws a layered surface (true), bringing its shape up to date first; false for a plain one.
  static bool DrawLayered(TBackendSurface* Surface, cairo_t* Cr);
  // A layered surface's image changed in Area: its shape follows on the next draw.
  static void LayeredChanged(TGtkSurface* Surface, const TRect& Area);
  static bool Keyed(const TGtkSurface* Surface);  // its shape is its colour key's
  // Gives a new window the screen's own visual (GtkBackend.Layered.cpp): GTK
  // prefers a visual of its own, and where windows of it overlap, screenshots
  // of the root window (xwd) show black.
  static void UseScreenVisual(GtkWidget* Window);
  // Composition (GtkBackend.Ime.cpp): the preedit signals of the input context;
  // ImeCommit takes text committed while composing (true: it was); ImeFlush
  // sends an end of composition that waited for such text.
  static void ConnectComposition(GtkIMContext* Context, TGtkBackend* Backend);
  static void DisconnectComposition(TGtkBackend* Backend);
  static bool ImeCommit(const char* Text);
  static void ImeFlush();
  static GtkIMContext* ImeContext();
  // GTK may be called from the thread that made the backend only.
  static bool OnGtkThread();
};

// The virtual-key code of a key of the keyboard (level-0 key symbol), 0 when unknown.
Word GtkKeyvalToVirtualKey(guint Keyval, bool& Extended);

}  // namespace vx
#endif
