// Keyboard, mouse and window events of the GTK windows, as backend events.
#ifdef VEXOR_HAVE_GTK
#include <cmath>
#include <map>

#include "platform/backend/GtkBackendInternal.h"
#include "platform/backend/KeyboardLayout.h"
#include "platform/backend/TextInput.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

namespace {

// Turns the signals of each connected window into TBackendEvent records and queues them for the
// backend. Connect wires one window; InitInput makes the input context that all windows share. A
// key press gets its virtual key from KeyOf and then passes through FilterKey to the input method,
// whose text comes back through OnCommit; the result is queued as a key or as plain characters.
// TImState carries that text and the keys held down from one handler to the next. Pointer
// positions pass through RootPoint.
constexpr Word kPacketKey = 0xE7;

// Input-method state: one context for the program, moved to the window that
// has the focus. Text it commits during a key press belongs to that press.
struct TImState {
  GtkIMContext* Context = nullptr;
  // Borrowed: the backend of the latest InitInput, cleared by DoneInput. It receives text
  // committed outside a key press.
  TGtkBackend* Backend = nullptr;
  // True only while FilterKey runs. It decides whether OnCommit stores the text for the key press
  // or sends it at once.
  bool Collecting = false;
  bool InputOff = false;  // the focus window takes keys without the input method
  String Committed;
  // Lets a release report the virtual key its press sent, even if a modifier or lock changed in
  // between and the key would now translate differently.
  std::map<guint16, Word> KeysDown;  // hardware key code -> virtual key sent
};

TImState& Im() {
  static TImState S;
  return S;
}

// A position GDK gives (logical pixels, fractions kept) as the device pixel it is in.
TPoint RootPoint(gpointer Backend, double X, double Y) {
  // Floor and not a cast, since a cast rounds toward zero: at scale 2, 10.75 gives 21, and -0.25
  // gives -1 where a cast would give 0, the wrong side of the edge.
  const Integer S = static_cast<TGtkBackend*>(Backend)->ScaleFactor();
  return {static_cast<Integer>(std::floor(X * S)), static_cast<Integer>(std::floor(Y * S))};
}

// Each character becomes a key-down and key-up pair under the packet key, so two characters make
// four events. The character, not the key code, says what was typed.
void SendPackets(TGtkBackend* B, const String& Text) {
  for (Char C : Utf8Decode(Text)) {
    TBackendEvent E;
    E.Kind = bekKeyDown;
    E.VirtualKey = kPacketKey;
    E.Character = C;
    TGtkCallbacks::Queue(B, E);
    E.Kind = bekKeyUp;
    TGtkCallbacks::Queue(B, E);
  }
}

void OnCommit(GtkIMContext*, gchar* Text, gpointer) {
  if (TGtkCallbacks::ImeCommit(Text)) return;  // the result of a composition, not typed keys
  TImState& S = Im();
  // During a key press the text waits for OnKeyPress or OnKeyRelease to decide its form. At other
  // times, such as a pick from the input method's own window, no key is there to claim it and it
  // goes out directly.
  if (S.Collecting)
    S.Committed += Text;
  else if (S.Backend)
    SendPackets(S.Backend, Text);
}

Word KeyOf(GdkEventKey* Ev, bool& Extended) {
  // The symbol is looked up without modifiers and in the first layout group, so Shift+1 on a US
  // keyboard is still the key 1 and not an exclamation mark. If the keymap has no entry, the
  // event's own symbol serves.
  guint Level0 = 0;
  GdkKeymap* Map = gdk_keymap_get_for_display(gdk_window_get_display(Ev->window));
  if (!gdk_keymap_translate_keyboard_state(Map, Ev->hardware_keycode, GdkModifierType(0), 0, &Level0, nullptr,
                                           nullptr, nullptr))
    Level0 = Ev->keyval;
  Word K = GtkKeyvalToVirtualKey(Level0, Extended);
  // The keypad without Num Lock: the level-0 symbol is the digit, the key
  // really typed is the navigation key.
  if (Ev->keyval != Level0) {
    bool Ext2 = false;
    const Word Typed = GtkKeyvalToVirtualKey(Ev->keyval, Ext2);
    if (K >= 0x60 && K <= 0x6E && Typed && (Typed < 0x60 || Typed > 0x6F)) K = Typed;
  }
  return K;
}

// Gives the key to the input method; what it commits meanwhile is left in
// Im().Committed. True when the input method took the key.
bool FilterKey(GdkEventKey* Ev) {
  TImState& S = Im();
  S.Collecting = true;
  // Text left from an earlier key must not be counted as typed by this one.
  S.Committed.clear();
  // With the input method off the key is never offered to it, so the result is false and the key
  // goes out as a plain key.
  const bool Filtered = S.Context && !S.InputOff && gtk_im_context_filter_keypress(S.Context, Ev);
  S.Collecting = false;
  // Any text belonging to a composition that just ended has been committed by now, so its end
  // event can go out here, ahead of the key events the caller queues next.
  TGtkCallbacks::ImeFlush();
  return Filtered;
}

gboolean OnKeyPress(GtkWidget*, GdkEventKey* Ev, gpointer Data) {
  auto* B = static_cast<TGtkBackend*>(Data);
  TImState& S = Im();
  bool Extended = false;
  const Word Key = KeyOf(Ev, Extended);
  const bool Filtered = FilterKey(Ev);
  auto SendKey = [&] {
    TBackendEvent E;
    E.Kind = bekKeyDown;
    E.VirtualKey = Key;
    E.Extended = Extended;
    TGtkCallbacks::Queue(B, E);
    // Only presses sent as keys are remembered. Packets already carry their own key-up, so their
    // physical release must find nothing here.
    S.KeysDown[Ev->hardware_keycode] = Key;
  };
  if (!Filtered) {
    // A symbol without a virtual key gives 0 and is dropped.
    if (Key) SendKey();
    return TRUE;
  }
  // Also empty when the text went out as the result of a composition, in which case the key has
  // done its work.
  if (S.Committed.empty()) return TRUE;  // a compose sequence goes on
  // For example, a plain "a" from the A key goes as that key, while an accented letter made with a
  // dead key goes as a packet.
  const std::u32string Chars = Utf8Decode(S.Committed);
  GdkKeymap* Map = gdk_keymap_get_for_display(gdk_window_get_display(Ev->window));
  const bool Shift = (Ev->state & GDK_SHIFT_MASK) != 0;
  // A character the key types on the layer's keyboard goes as the key, so
  // that the layer's translation makes it; anything else as the character.
  if (Key && Chars.size() == 1 &&
      UsLayoutKeyToChar(Key, Shift, gdk_keymap_get_caps_lock_state(Map), gdk_keymap_get_num_lock_state(Map)) ==
          Chars[0])
    SendKey();
  else
    SendPackets(B, S.Committed);
  return TRUE;
}

gboolean OnKeyRelease(GtkWidget*, GdkEventKey* Ev, gpointer Data) {
  auto* B = static_cast<TGtkBackend*>(Data);
  TImState& S = Im();
  // Input methods follow releases too, so the key is offered, but the result is ignored: a release
  // that was taken must still lift a key reported as down.
  FilterKey(Ev);
  if (!S.Committed.empty()) SendPackets(B, S.Committed);
  S.Committed.clear();
  auto It = S.KeysDown.find(Ev->hardware_keycode);
  // The press was taken by the input method or sent as packets, so there is no key-down to pair
  // with.
  if (It == S.KeysDown.end()) return TRUE;
  TBackendEvent E;
  E.Kind = bekKeyUp;
  E.VirtualKey = It->second;
  GtkKeyvalToVirtualKey(Ev->keyval, E.Extended);
  S.KeysDown.erase(It);
  TGtkCallbacks::Queue(B, E);
  return TRUE;
}

// On X11 the numbers 4 to 7 stand for scrolling, which arrives as scroll events. For these and
// other unlisted numbers the result is false and Out is left untouched.
bool ButtonOf(guint Button, TBackendMouseButton& Out) {
  switch (Button) {
    case 1: Out = bmbLeft; return true;
    case 2: Out = bmbMiddle; return true;
    case 3: Out = bmbRight; return true;
    case 8: Out = bmbX1; return true;
    case 9: Out = bmbX2; return true;
    default: return false;
  }
}

// GDK reports a double click as an extra event after the ordinary second press, so dropping the
// extra one loses no press.
gboolean OnButton(GtkWidget*, GdkEventButton* Ev, gpointer Data) {
  // Double clicks are the layer's decision; GTK's own are dropped.
  if (Ev->type != GDK_BUTTON_PRESS && Ev->type != GDK_BUTTON_RELEASE) return TRUE;
  TBackendEvent E;
  if (!ButtonOf(Ev->button, E.Button)) return TRUE;
  E.Kind = Ev->type == GDK_BUTTON_PRESS ? bekMouseDown : bekMouseUp;
  E.ScreenPos = RootPoint(Data, Ev->x_root, Ev->y_root);
  TGtkCallbacks::Queue(static_cast<TGtkBackend*>(Data), E);
  return TRUE;
}

void QueueMove(gpointer Data, double XRoot, double YRoot) {
  TBackendEvent E;
  E.Kind = bekMouseMove;
  E.ScreenPos = RootPoint(Data, XRoot, YRoot);
  TGtkCallbacks::Queue(static_cast<TGtkBackend*>(Data), E);
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* Ev, gpointer Data) {
  QueueMove(Data, Ev->x_root, Ev->y_root);
  return TRUE;
}

gboolean OnCrossing(GtkWidget*, GdkEventCrossing* Ev, gpointer Data) {
  // Entering and leaving are moves to where the pointer is now; the layer
  // tells the windows from its own hit testing.
  QueueMove(Data, Ev->x_root, Ev->y_root);
  // Unlike motion, crossings are passed on, so GTK still does its own handling of them.
  return FALSE;
}

gboolean OnScroll(GtkWidget*, GdkEventScroll* Ev, gpointer Data) {
  TBackendEvent E;
  E.ScreenPos = RootPoint(Data, Ev->x_root, Ev->y_root);
  // One notch counts 120, positive for up and for right.
  switch (Ev->direction) {
    case GDK_SCROLL_UP: E.Kind = bekMouseWheel; E.WheelDelta = 120; break;
    case GDK_SCROLL_DOWN: E.Kind = bekMouseWheel; E.WheelDelta = -120; break;
    case GDK_SCROLL_LEFT: E.Kind = bekMouseHWheel; E.WheelDelta = -120; break;
    case GDK_SCROLL_RIGHT: E.Kind = bekMouseHWheel; E.WheelDelta = 120; break;
    default: {
      // Smooth scrolling gives fractions of a notch, positive for down, hence the minus: -0.5
      // becomes +60. If both directions moved, only the vertical one is sent, and a step that
      // rounds to 0 sends nothing.
      gdouble DX = 0, DY = 0;
      gdk_event_get_scroll_deltas(reinterpret_cast<GdkEvent*>(Ev), &DX, &DY);
      if (DY != 0) {
        E.Kind = bekMouseWheel;
        E.WheelDelta = static_cast<Integer>(std::lround(-DY * 120));
      } else {
        E.Kind = bekMouseHWheel;
        E.WheelDelta = static_cast<Integer>(std::lround(DX * 120));
      }
      if (E.WheelDelta == 0) return TRUE;
    }
  }
  TGtkCallbacks::Queue(static_cast<TGtkBackend*>(Data), E);
  return TRUE;
}

gboolean OnFocus(GtkWidget* W, GdkEventFocus* Ev, gpointer) {
  TImState& S = Im();
  if (!S.Context) return FALSE;
  if (Ev->in) {
    // The context must know its window before it gets the focus, since it serves all windows in
    // turn.
    gtk_im_context_set_client_window(S.Context, gtk_widget_get_window(W));
    gtk_im_context_focus_in(S.Context);
  } else {
    gtk_im_context_focus_out(S.Context);
  }
  return FALSE;
}

// What the close and draw handlers need beyond the backend. There is one for each connected
// window, shared by both handlers and freed with the draw handler.
struct TSurfaceLink {
  TBackendSurface* Surface;
  TGtkBackend* Backend;
};

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer Data) {
  auto* L = static_cast<TSurfaceLink*>(Data);
  TBackendEvent E;
  E.Kind = bekCloseRequest;
  E.Surface = L->Surface;
  TGtkCallbacks::Queue(L->Backend, E);
  return TRUE;  // the layer decides whether the window goes
}

gboolean OnDraw(GtkWidget*, cairo_t* Cr, gpointer Data) {
  auto* L = static_cast<TSurfaceLink*>(Data);
  static_cast<TGtkSurface*>(L->Surface)->FitShape();
  if (TGtkCallbacks::DrawLayered(L->Surface, Cr)) return TRUE;
  // Source replaces the pixels, transparency included, instead of blending the image over what was
  // there.
  cairo_set_operator(Cr, CAIRO_OPERATOR_SOURCE);
  static_cast<TGtkSurface*>(L->Surface)->SourceImage(Cr);
  cairo_paint(Cr);
  return TRUE;
}

}  // namespace

Word GtkKeyvalToVirtualKey(guint K, bool& Extended) {
  // Cleared first, so that letters, digits, function keys and unknown symbols all report false;
  // only a table row can set it.
  Extended = false;
  if (K >= GDK_KEY_a && K <= GDK_KEY_z) return static_cast<Word>('A' + (K - GDK_KEY_a));
  if (K >= GDK_KEY_A && K <= GDK_KEY_Z) return static_cast<Word>(K);
  if (K >= GDK_KEY_0 && K <= GDK_KEY_9) return static_cast<Word>(K);
  // The symbols run in sequence, so the offset is enough: F5 gives 0x74, and keypad 3 below gives
  // 0x63.
  if (K >= GDK_KEY_F1 && K <= GDK_KEY_F24) return static_cast<Word>(0x70 + (K - GDK_KEY_F1));
  if (K >= GDK_KEY_KP_0 && K <= GDK_KEY_KP_9) return static_cast<Word>(0x60 + (K - GDK_KEY_KP_0));
  struct TMap {
    guint Sym;
    Word Vk;
    bool Ext;
  };
  // Keys that share a code differ by the last column: Home and keypad Home are both 0x24, but only
  // the first is extended. Keep that flag when adding a pair.
  static const TMap Table[] = {
      {GDK_KEY_BackSpace, 0x08, false}, {GDK_KEY_Tab, 0x09, false}, {GDK_KEY_ISO_Left_Tab, 0x09, false},
      {GDK_KEY_Return, 0x0D, false}, {GDK_KEY_KP_Enter, 0x0D, true}, {GDK_KEY_Escape, 0x1B, false},
      {GDK_KEY_space, 0x20, false}, {GDK_KEY_Prior, 0x21, true}, {GDK_KEY_Next, 0x22, true},
      {GDK_KEY_End, 0x23, true}, {GDK_KEY_Home, 0x24, true}, {GDK_KEY_Left, 0x25, true},
      {GDK_KEY_Up, 0x26, true}, {GDK_KEY_Right, 0x27, true}, {GDK_KEY_Down, 0x28, true},
      {GDK_KEY_Print, 0x2C, true}, {GDK_KEY_Insert, 0x2D, true}, {GDK_KEY_Delete, 0x2E, true},
      {GDK_KEY_KP_Prior, 0x21, false}, {GDK_KEY_KP_Next, 0x22, false}, {GDK_KEY_KP_End, 0x23, false},
      {GDK_KEY_KP_Home, 0x24, false}, {GDK_KEY_KP_Left, 0x25, false}, {GDK_KEY_KP_Up, 0x26, false},
      {GDK_KEY_KP_Right, 0x27, false}, {GDK_KEY_KP_Down, 0x28, false}, {GDK_KEY_KP_Insert, 0x2D, false},
      {GDK_KEY_KP_Delete, 0x2E, false}, {GDK_KEY_KP_Begin, 0x0C, false}, {GDK_KEY_Help, 0x2F, false},
      {GDK_KEY_Shift_L, 0x10, false}, {GDK_KEY_Shift_R, 0x10, false}, {GDK_KEY_Control_L, 0x11, false},
      {GDK_KEY_Control_R, 0x11, true}, {GDK_KEY_Alt_L, 0x12, false}, {GDK_KEY_Alt_R, 0x12, true},
      {GDK_KEY_Meta_L, 0x12, false}, {GDK_KEY_ISO_Level3_Shift, 0x12, true}, {GDK_KEY_Super_L, 0x5B, true},
      {GDK_KEY_Super_R, 0x5C, true}, {GDK_KEY_Menu, 0x5D, true}, {GDK_KEY_Pause, 0x13, false},
      {GDK_KEY_Caps_Lock, 0x14, false}, {GDK_KEY_Num_Lock, 0x90, true}, {GDK_KEY_Scroll_Lock, 0x91, false},
      {GDK_KEY_KP_Multiply, 0x6A, false}, {GDK_KEY_KP_Add, 0x6B, false}, {GDK_KEY_KP_Separator, 0x6C, false},
      {GDK_KEY_KP_Subtract, 0x6D, false}, {GDK_KEY_KP_Decimal, 0x6E, false}, {GDK_KEY_KP_Divide, 0x6F, true},
      {GDK_KEY_semicolon, 0xBA, false}, {GDK_KEY_equal, 0xBB, false}, {GDK_KEY_comma, 0xBC, false},
      {GDK_KEY_minus, 0xBD, false}, {GDK_KEY_period, 0xBE, false}, {GDK_KEY_slash, 0xBF, false},
      {GDK_KEY_grave, 0xC0, false}, {GDK_KEY_bracketleft, 0xDB, false}, {GDK_KEY_backslash, 0xDC, false},
      {GDK_KEY_bracketright, 0xDD, false}, {GDK_KEY_apostrophe, 0xDE, false}, {GDK_KEY_less, 0xE2, false},
  };
  for (const TMap& M : Table)
    if (M.Sym == K) {
      Extended = M.Ext;
      return M.Vk;
    }
  // Zero means no virtual key, and callers treat it so.
  return 0;
}

void TGtkCallbacks::Connect(GtkWidget* Window, TBackendSurface* Surface, TGtkBackend* Backend) {
  // The handlers keep plain pointers to Surface and Backend, so both must stay alive as long as
  // the window can send signals.
  auto* Link = new TSurfaceLink{Surface, Backend};
  g_signal_connect(Window, "key-press-event", G_CALLBACK(OnKeyPress), Backend);
  g_signal_connect(Window, "key-release-event", G_CALLBACK(OnKeyRelease), Backend);
  g_signal_connect(Window, "button-press-event", G_CALLBACK(OnButton), Backend);
  g_signal_connect(Window, "button-release-event", G_CALLBACK(OnButton), Backend);
  g_signal_connect(Window, "motion-notify-event", G_CALLBACK(OnMotion), Backend);
  g_signal_connect(Window, "enter-notify-event", G_CALLBACK(OnCrossing), Backend);
  g_signal_connect(Window, "leave-notify-event", G_CALLBACK(OnCrossing), Backend);
  g_signal_connect(Window, "scroll-event", G_CALLBACK(OnScroll), Backend);
  g_signal_connect(Window, "focus-in-event", G_CALLBACK(OnFocus), Backend);
  g_signal_connect(Window, "focus-out-event", G_CALLBACK(OnFocus), Backend);
  g_signal_connect(Window, "delete-event", G_CALLBACK(OnDelete), Link);
  // A window mapped again shows its background until drawn: draw it whole.
  g_signal_connect(Window, "map-event", G_CALLBACK(+[](GtkWidget* W, GdkEvent*, gpointer) -> gboolean {
                     gtk_widget_queue_draw(W);
                     return FALSE;
                   }), nullptr);
  // The destroy notice on this one connection frees Link. The delete-event handler shares it and
  // must not free it as well.
  g_signal_connect_data(Window, "draw", G_CALLBACK(OnDraw), Link,
                        [](gpointer P, GClosure*) { delete static_cast<TSurfaceLink*>(P); }, GConnectFlags(0));
  ConnectDrop(Window, Backend);
}

void TGtkCallbacks::InitInput(TGtkBackend* Backend) {
  TImState& S = Im();
  S.Backend = Backend;
  // The context is made once and kept for later backends. Connecting "commit" only here keeps text
  // from being delivered twice.
  if (!S.Context) {
    S.Context = gtk_im_multicontext_new();
    g_signal_connect(S.Context, "commit", G_CALLBACK(OnCommit), nullptr);
  }
  // Called each time, as it also records the backend that compositions fall back on.
  TGtkCallbacks::ConnectComposition(S.Context, Backend);
}

void GtkSetTextInput(const TBackendTextInput& Input) {
  TImState& S = Im();
  if (!S.Context || !TGtkCallbacks::OnGtkThread()) return;
  // A composition going on when the input method is turned off is dropped.
  if (!Input.Enabled && !S.InputOff) gtk_im_context_reset(S.Context);
  // FilterKey reads this for each key, so the change takes effect with the next one.
  S.InputOff = !Input.Enabled;
  // Purpose and hints start from the neutral values and are both set below, so nothing from a
  // password field lingers in the next field.
  GtkInputPurpose Purpose = GTK_INPUT_PURPOSE_FREE_FORM;
  GtkInputHints Hints = GTK_INPUT_HINT_NONE;
  switch (Input.Purpose) {
    case btpDigits: Purpose = GTK_INPUT_PURPOSE_DIGITS; break;
    case btpNumber: Purpose = GTK_INPUT_PURPOSE_NUMBER; break;
    case btpPassword:
      Purpose = GTK_INPUT_PURPOSE_PASSWORD;
      Hints = GtkInputHints(GTK_INPUT_HINT_NO_SPELLCHECK | GTK_INPUT_HINT_NO_EMOJI);
      break;
    case btpFreeForm: break;
  }
  g_object_set(S.Context, "input-purpose", Purpose, "input-hints", Hints, nullptr);
}

void TGtkCallbacks::DoneInput(TGtkBackend* Backend) {
  TImState& S = Im();
  // Cleared only if this backend is still the current one; a backend set up later keeps its place.
  // The context itself stays for the next InitInput.
  if (S.Backend == Backend) S.Backend = nullptr;
  TGtkCallbacks::DisconnectComposition(Backend);
}

}  // namespace vx
#endif
