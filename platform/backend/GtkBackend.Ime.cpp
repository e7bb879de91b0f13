// Input-method composition on GTK: the input context's preedit signals as
// backend events, text it commits while composing as the composition's
// result, and the caret's place given back to the input method.
#include "platform/backend/GtkBackend.h"

#ifdef VEXOR_HAVE_GTK
#include "platform/backend/GtkBackendInternal.h"

namespace vx {

namespace {

struct TComposeState {
  GtkIMContext* Context = nullptr;
  TGtkBackend* Backend = nullptr;
  bool Composing = false;
  // The end of a composition waits for text committed right after it (the
  // simple context ends the preedit before it commits).
  bool EndPending = false;
  guint EndIdle = 0;
};

TComposeState& Compose() {
  static TComposeState S;
  return S;
}

void QueueKind(TBackendEventKind Kind, const String& Text = String(), Integer Cursor = 0) {
  // The backend in use hears it; another one made later shares the input context.
  TComposeState& S = Compose();
  TGtkBackend* B = dynamic_cast<TGtkBackend*>(&Backend());
  if (!B) B = S.Backend;
  if (!B) return;
  TBackendEvent E;
  E.Kind = Kind;
  E.Text = Text;
  E.ImeCursor = Cursor;
  TGtkCallbacks::Queue(B, E);
}

void OnPreeditStart(GtkIMContext*, gpointer) {
  TGtkCallbacks::ImeFlush();
  TComposeState& S = Compose();
  S.Composing = true;
  QueueKind(bekImeStartComposition);
}

void OnPreeditChanged(GtkIMContext* Context, gpointer) {
  TComposeState& S = Compose();
  gchar* Text = nullptr;
  gint Cursor = 0;
  gtk_im_context_get_preedit_string(Context, &Text, nullptr, &Cursor);
  const String Preedit = Text ? Text : "";
  g_free(Text);
  // Some input methods change the preedit without starting it first.
  if (!S.Composing && !S.EndPending) {
    if (Preedit.empty()) return;
    S.Composing = true;
    QueueKind(bekImeStartComposition);
  }
  QueueKind(bekImeComposition, Preedit, Cursor);
}

void OnPreeditEnd(GtkIMContext*, gpointer) {
  TComposeState& S = Compose();
  if (!S.Composing) return;
  S.Composing = false;
  S.EndPending = true;
  if (!S.EndIdle)
    S.EndIdle = g_idle_add(
        [](gpointer) -> gboolean {
          Compose().EndIdle = 0;
          TGtkCallbacks::ImeFlush();
          return G_SOURCE_REMOVE;
        },
        nullptr);
}

}  // namespace

void TGtkCallbacks::ConnectComposition(GtkIMContext* Context, TGtkBackend* Backend) {
  TComposeState& S = Compose();
  S.Backend = Backend;
  if (S.Context == Context) return;
  S.Context = Context;
  g_signal_connect(Context, "preedit-start", G_CALLBACK(OnPreeditStart), nullptr);
  g_signal_connect(Context, "preedit-changed", G_CALLBACK(OnPreeditChanged), nullptr);
  g_signal_connect(Context, "preedit-end", G_CALLBACK(OnPreeditEnd), nullptr);
}

void TGtkCallbacks::DisconnectComposition(TGtkBackend* Backend) {
  TComposeState& S = Compose();
  if (S.Backend != Backend) return;
  S.Backend = nullptr;
  S.Composing = S.EndPending = false;
}

bool TGtkCallbacks::ImeCommit(const char* Text) {
  TComposeState& S = Compose();
  if (!S.Composing && !S.EndPending) return false;
  if (Text && *Text) QueueKind(bekImeResult, Text);
  return true;
}

void TGtkCallbacks::ImeFlush() {
  TComposeState& S = Compose();
  if (!S.EndPending) return;
  S.EndPending = false;
  QueueKind(bekImeEndComposition);
}

GtkIMContext* TGtkCallbacks::ImeContext() { return Compose().Context; }

void TGtkBackend::SetTextInputRect(const TRect& ScreenRect) {
  GtkIMContext* C = TGtkCallbacks::ImeContext();
  if (!C || !TGtkCallbacks::OnGtkThread()) return;
  // Relative to the window that has the keyboard, else the one under the caret.
  TGtkSurface* Target = nullptr;
  for (TBackendSurface* B : Surfaces()) {
    auto* S = static_cast<TGtkSurface*>(B);
    if (!S->FVisible) continue;
    if (gtk_window_is_active(GTK_WINDOW(S->FWindow))) {
      Target = S;
      break;
    }
    if (!Target && S->FBounds.Contains(ScreenRect.TopLeft())) Target = S;
  }
  if (!Target) return;
  // In GDK's pixels, from the window's corner.
  const TPoint O = Target->WindowOrigin();
  const TRect L = gtkimpl::ToLogical(
      TRect(ScreenRect.Left - O.X, ScreenRect.Top - O.Y, ScreenRect.Right - O.X, ScreenRect.Bottom - O.Y),
      Target->Scale());
  GdkRectangle R{L.Left, L.Top, std::max<Integer>(L.Width(), 1), std::max<Integer>(L.Height(), 1)};
  gtk_im_context_set_cursor_location(C, &R);
}

}  // namespace vx

#else

#include "platform/backend/TextInput.h"

namespace vx {
void TGtkBackend::SetTextInputRect(const TRect&) {}
void GtkSetTextInput(const TBackendTextInput&) {}
}  // namespace vx

#endif
