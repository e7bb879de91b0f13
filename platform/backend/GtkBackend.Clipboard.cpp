// The system clipboard (the CLIPBOARD selection) of the GTK backend. Every
// format the layer puts there is offered as a target: text under the usual
// text targets, device-independent bitmaps as BMP and PNG images, and each
// registered format under its own name (with the common MIME name of the
// well-known ones), so that other programs can take them and give them back.
#ifdef VEXOR_HAVE_GTK
#include <cstring>

#include "platform/backend/GtkBackendInternal.h"
#include "platform/rtl/StrUtils.h"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace vx {

namespace {

constexpr UInt32 kText = 1, kOemText = 7, kDib = 8, kUnicodeText = 13;
const char* const kTextTargets[] = {"UTF8_STRING", "text/plain;charset=utf-8", "STRING", "TEXT", "text/plain"};
const char* const kNumberedPrefix = "application/x-vexor-format-";

struct TAlias {
  const char* Name;
  const char* Mime;
};
const TAlias kAliases[] = {
    {"Csv", "text/csv"},
    {"Rich Text Format", "text/rtf"},
    {"Rich Text Format", "application/rtf"},
};

// Targets that belong to the selection protocol or to text, never formats.
const char* const kProtocolTargets[] = {"TARGETS", "TIMESTAMP", "MULTIPLE", "SAVE_TARGETS", "DELETE",
                                        "COMPOUND_TEXT", "UTF8_STRING", "STRING", "TEXT", "INSERT_PROPERTY",
                                        "INSERT_SELECTION", "CLIPBOARD_MANAGER"};

bool IsText(UInt32 F) { return F == kText || F == kOemText || F == kUnicodeText; }

GtkClipboard* SystemClipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

// Where a target came from: an item and the name it was offered under.
struct TOffer {
  std::size_t Item;
  String Target;
};
std::vector<TOffer>& Offers() {
  static std::vector<TOffer> O;
  return O;
}

String ItemText(const TBackendClipboardItem& I) {
  if (I.Format == kUnicodeText) {
    std::u16string U(I.Data.size() / 2, u'\0');
    std::memcpy(U.data(), I.Data.data(), U.size() * 2);
    U.resize(std::char_traits<char16_t>::length(U.c_str()));
    return Utf16ToUtf8(U);
  }
  std::string A(reinterpret_cast<const char*>(I.Data.data()), I.Data.size());
  A.resize(std::strlen(A.c_str()));
  gsize Written = 0;
  gchar* U = g_convert(A.data(), static_cast<gssize>(A.size()), "UTF-8", I.Format == kOemText ? "CP437" : "CP1252",
                       nullptr, &Written, nullptr);
  if (!U) return Utf8Sanitize(A);
  String R(U, Written);
  g_free(U);
  return R;
}

// A BMP file of a packed DIB: the file header says where the bits start.
TBytes DibToBmp(const TBytes& Dib) {
  if (Dib.size() < 40) return {};
  auto Read32 = [&](std::size_t At) {
    return UInt32(Dib[At]) | UInt32(Dib[At + 1]) << 8 | UInt32(Dib[At + 2]) << 16 | UInt32(Dib[At + 3]) << 24;
  };
  const UInt32 HeaderSize = Read32(0);
  const UInt32 BitCount = UInt32(Dib[14]) | UInt32(Dib[15]) << 8;
  const UInt32 Compression = Read32(16);
  UInt32 Colors = Read32(32);
  if (Colors == 0 && BitCount <= 8) Colors = 1u << BitCount;
  UInt32 Offset = 14 + HeaderSize + Colors * 4;
  if (HeaderSize == 40 && Compression == 3) Offset += 12;
  const UInt32 Size = static_cast<UInt32>(14 + Dib.size());
  TBytes Out = {'B', 'M', Byte(Size), Byte(Size >> 8), Byte(Size >> 16), Byte(Size >> 24), 0, 0, 0, 0,
                Byte(Offset), Byte(Offset >> 8), Byte(Offset >> 16), Byte(Offset >> 24)};
  Out.insert(Out.end(), Dib.begin(), Dib.end());
  return Out;
}

GdkPixbuf* DibToPixbuf(const TBytes& Dib) {
  const TBytes Bmp = DibToBmp(Dib);
  if (Bmp.empty()) return nullptr;
  GdkPixbufLoader* L = gdk_pixbuf_loader_new_with_type("bmp", nullptr);
  if (!L) return nullptr;
  GdkPixbuf* P = nullptr;
  if (gdk_pixbuf_loader_write(L, Bmp.data(), Bmp.size(), nullptr) && gdk_pixbuf_loader_close(L, nullptr)) {
    P = gdk_pixbuf_loader_get_pixbuf(L);
    if (P) g_object_ref(P);
  } else {
    gdk_pixbuf_loader_close(L, nullptr);
  }
  g_object_unref(L);
  return P;
}

// A 32-bit bottom-up DIB of a picture from another program.
TBytes PixbufToDib(GdkPixbuf* P) {
  const int W = gdk_pixbuf_get_width(P), H = gdk_pixbuf_get_height(P);
  const int Channels = gdk_pixbuf_get_n_channels(P), Stride = gdk_pixbuf_get_rowstride(P);
  const guchar* Px = gdk_pixbuf_get_pixels(P);
  TBytes Out(40 + std::size_t(W) * H * 4, 0);
  auto Put32 = [&](std::size_t At, UInt32 V) {
    for (int I = 0; I < 4; ++I) Out[At + I] = Byte(V >> (8 * I));
  };
  Put32(0, 40);
  Put32(4, UInt32(W));
  Put32(8, UInt32(H));
  Out[12] = 1;
  Out[14] = 32;
  Put32(20, UInt32(W * H * 4));
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) {
      const guchar* S = Px + Y * Stride + X * Channels;
      Byte* D = &Out[40 + (std::size_t(H - 1 - Y) * W + X) * 4];
      D[0] = S[2];
      D[1] = S[1];
      D[2] = S[0];
      D[3] = Channels == 4 ? S[3] : 255;
    }
  return Out;
}

void OnGet(GtkClipboard*, GtkSelectionData* Sel, guint Info, gpointer Owner) {
  auto* B = static_cast<TGtkBackend*>(g_object_get_data(G_OBJECT(Owner), "vx-backend"));
  if (!B || Info >= Offers().size()) return;
  const TGtkClipboardState& C = TGtkCallbacks::Clip(B);
  const TOffer& O = Offers()[Info];
  if (O.Item >= C.Items.size()) return;
  const TBackendClipboardItem& I = C.Items[O.Item];
  GdkAtom Target = gdk_atom_intern(O.Target.c_str(), FALSE);
  if (IsText(I.Format)) {
    const String T = ItemText(I);
    if (O.Target.find('/') == String::npos)
      gtk_selection_data_set_text(Sel, T.c_str(), static_cast<gint>(T.size()));
    else
      gtk_selection_data_set(Sel, Target, 8, reinterpret_cast<const guchar*>(T.data()), static_cast<gint>(T.size()));
    return;
  }
  if (I.Format == kDib) {
    if (O.Target == "image/bmp") {
      const TBytes Bmp = DibToBmp(I.Data);
      gtk_selection_data_set(Sel, Target, 8, Bmp.data(), static_cast<gint>(Bmp.size()));
    } else if (GdkPixbuf* P = DibToPixbuf(I.Data)) {
      gtk_selection_data_set_pixbuf(Sel, P);
      g_object_unref(P);
    }
    return;
  }
  std::size_t N = I.Data.size();
  // MIME text goes without the terminating zero that Windows keeps.
  if (O.Target.find('/') != String::npos)
    while (N > 0 && I.Data[N - 1] == 0) --N;
  gtk_selection_data_set(Sel, Target, 8, I.Data.data(), static_cast<gint>(N));
}

void OnClear(GtkClipboard*, gpointer Owner) {
  auto* B = static_cast<TGtkBackend*>(g_object_get_data(G_OBJECT(Owner), "vx-backend"));
  if (B) TGtkCallbacks::Clip(B).Owned = false;
}

// Asks the X server who owns the selection now: a copy in another program
// counts at once, not only when its notification arrives. False when the
// display is not X11 (then the notification is all there is).
unsigned long SelectionOwner() {
#ifdef GDK_WINDOWING_X11
  GdkDisplay* D = gdk_display_get_default();
  if (GDK_IS_X11_DISPLAY(D))
    return XGetSelectionOwner(GDK_DISPLAY_XDISPLAY(D), gdk_x11_get_xatom_by_name_for_display(D, "CLIPBOARD"));
#endif
  return 0;
}

bool NoteOwner(TGtkClipboardState& C) {
#ifdef GDK_WINDOWING_X11
  GdkDisplay* D = gdk_display_get_default();
  if (!GDK_IS_X11_DISPLAY(D)) return false;
  const unsigned long Owner = SelectionOwner();
  if (Owner == C.LastOwner) return true;
  C.LastOwner = Owner;
  if (C.Owned && Owner != 0 && Owner == C.OwnWindow) return true;
  C.Owned = false;
  ++C.Sequence;
  return true;
#else
  (void)C;
  return false;
#endif
}

void OnOwnerChange(GtkClipboard* Cb, GdkEvent*, gpointer Data) {
  TGtkClipboardState& C = TGtkCallbacks::Clip(static_cast<TGtkBackend*>(Data));
  if (NoteOwner(C)) return;
  if (C.Owned && gtk_clipboard_get_owner(Cb) == C.Owner) return;  // our own offer
  ++C.Sequence;
}

bool IsProtocolTarget(const String& Name) {
  for (const char* P : kProtocolTargets)
    if (Name == P) return true;
  for (const char* P : kTextTargets)
    if (Name == P) return true;
  return Name.rfind("text/plain", 0) == 0;
}

}  // namespace

std::vector<String> TGtkBackend::ClipboardTargets(UInt32 Format, const String& FormatName) {
  std::vector<String> Out;
  if (IsText(Format)) return {std::begin(kTextTargets), std::end(kTextTargets)};
  if (Format == kDib) return {"image/bmp", "image/png"};
  if (FormatName.empty()) return {kNumberedPrefix + std::to_string(Format)};
  Out.push_back(FormatName);
  for (const TAlias& A : kAliases)
    if (FormatName == A.Name) Out.push_back(A.Mime);
  return Out;
}

void TGtkCallbacks::InitClipboard(TGtkBackend* Backend) {
  TGtkClipboardState& C = Clip(Backend);
  C.Owner = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
  g_object_set_data(C.Owner, "vx-backend", Backend);
  C.OwnerChange = g_signal_connect(SystemClipboard(), "owner-change", G_CALLBACK(OnOwnerChange), Backend);
}

void TGtkCallbacks::DoneClipboard(TGtkBackend* Backend) {
  TGtkClipboardState& C = Clip(Backend);
  if (C.OwnerChange) g_signal_handler_disconnect(SystemClipboard(), C.OwnerChange);
  if (C.Owned) gtk_clipboard_clear(SystemClipboard());
  g_object_set_data(C.Owner, "vx-backend", nullptr);
  g_object_unref(C.Owner);
}

void TGtkBackend::SetClipboard(const std::vector<TBackendClipboardItem>& Items) {
  TGtkClipboardState& C = *FClip;
  std::vector<TOffer> NewOffers;
  for (std::size_t I = 0; I < Items.size(); ++I)
    for (const String& T : ClipboardTargets(Items[I].Format, Items[I].FormatName)) {
      bool Dup = false;
      for (const TOffer& O : NewOffers) Dup = Dup || O.Target == T;
      if (!Dup) NewOffers.push_back({I, T});
    }
  GtkClipboard* Cb = SystemClipboard();
  if (Items.empty()) {
    if (C.Owned) gtk_clipboard_clear(Cb);
    C.Items.clear();
    Offers().clear();
    C.Owned = false;
    ++C.Sequence;
    return;
  }
  if (C.Owned) gtk_clipboard_clear(Cb);
  Offers() = std::move(NewOffers);
  C.Items = Items;
  std::vector<GtkTargetEntry> Entries;
  for (std::size_t I = 0; I < Offers().size(); ++I)
    Entries.push_back({const_cast<gchar*>(Offers()[I].Target.c_str()), 0, static_cast<guint>(I)});
  C.Owned = gtk_clipboard_set_with_owner(Cb, Entries.data(), static_cast<guint>(Entries.size()), OnGet, OnClear,
                                         C.Owner);
  // The window GTK serves our offers from, to tell our own changes apart.
  C.OwnWindow = C.Owned ? SelectionOwner() : 0;
  C.LastOwner = C.OwnWindow;
  // The clipboard manager may keep the data after the program ends.
  gtk_clipboard_set_can_store(Cb, nullptr, 0);
  ++C.Sequence;
}

std::vector<TBackendClipboardItem> TGtkBackend::Clipboard() const {
  const TGtkClipboardState& C = *FClip;
  if (C.Owned) return C.Items;
  std::vector<TBackendClipboardItem> Out;
  // Another program's data comes through GTK's loop: not from other threads.
  if (!TGtkCallbacks::OnGtkThread()) return Out;
  GtkClipboard* Cb = SystemClipboard();
  for (int I = 0; I < 100 && gtk_clipboard_get_owner(Cb) == C.Owner; ++I) TGtkCallbacks::Iterate(this);
  GdkAtom* Atoms = nullptr;
  gint N = 0;
  if (!gtk_clipboard_wait_for_targets(Cb, &Atoms, &N)) return Out;
  std::vector<String> Names;
  for (gint I = 0; I < N && I < 64; ++I) {
    gchar* Name = gdk_atom_name(Atoms[I]);
    Names.emplace_back(Name);
    g_free(Name);
  }
  g_free(Atoms);
  auto Has = [&](const char* T) { return std::find(Names.begin(), Names.end(), T) != Names.end(); };
  {
    bool AnyText = false;
    for (const char* T : kTextTargets) AnyText = AnyText || Has(T);
    if (AnyText)
      if (gchar* T = gtk_clipboard_wait_for_text(Cb)) {
        std::u16string U = Utf8ToUtf16(T);
        g_free(T);
        TBackendClipboardItem I;
        I.Format = kUnicodeText;
        I.Data.resize((U.size() + 1) * 2, 0);
        std::memcpy(I.Data.data(), U.data(), U.size() * 2);
        Out.push_back(std::move(I));
      }
  }
  bool HaveImage = false;
  for (const String& Name : Names) HaveImage = HaveImage || Name.rfind("image/", 0) == 0;
  if (HaveImage) {
    TBackendClipboardItem I;
    I.Format = kDib;
    if (Has("image/bmp")) {
      if (GtkSelectionData* D = gtk_clipboard_wait_for_contents(Cb, gdk_atom_intern("image/bmp", FALSE))) {
        gint Len = 0;
        const guchar* P = gtk_selection_data_get_data_with_length(D, &Len);
        if (Len > 14) I.Data.assign(P + 14, P + Len);
        gtk_selection_data_free(D);
      }
    }
    if (I.Data.empty())
      if (GdkPixbuf* P = gtk_clipboard_wait_for_image(Cb)) {
        I.Data = PixbufToDib(P);
        g_object_unref(P);
      }
    if (!I.Data.empty()) Out.push_back(std::move(I));
  }
  auto Known = [&](const String& FormatName) {
    for (const auto& I : Out)
      if (I.FormatName == FormatName) return true;
    return false;
  };
  for (const String& Name : Names) {
    if (IsProtocolTarget(Name) || Name.rfind("image/", 0) == 0) continue;
    TBackendClipboardItem I;
    if (Name.rfind(kNumberedPrefix, 0) == 0) {
      I.Format = static_cast<UInt32>(std::strtoul(Name.c_str() + std::strlen(kNumberedPrefix), nullptr, 10));
      if (I.Format == 0) continue;
    } else {
      String Windows;
      for (const TAlias& A : kAliases)
        if (Name == A.Mime) Windows = A.Name;
      // A MIME name of a format known under its Windows name is that format.
      if (!Windows.empty() && (Has(Windows.c_str()) || Known(Windows))) continue;
      if (Windows.empty() && Name.find('/') != String::npos) continue;
      I.FormatName = Windows.empty() ? Name : Windows;
    }
    if (GtkSelectionData* D = gtk_clipboard_wait_for_contents(Cb, gdk_atom_intern(Name.c_str(), FALSE))) {
      gint Len = 0;
      const guchar* P = gtk_selection_data_get_data_with_length(D, &Len);
      if (P && Len >= 0) I.Data.assign(P, P + Len);
      gtk_selection_data_free(D);
      Out.push_back(std::move(I));
    }
  }
  return Out;
}

UInt64 TGtkBackend::ClipboardSequence() const {
  // Another program's copy shows as an owner change: look for one first.
  TGtkCallbacks::Iterate(this);
  if (TGtkCallbacks::OnGtkThread()) {
    const UInt64 Before = FClip->Sequence;
    // The server sent GTK the selection's loss before answering: let GTK
    // take it, or it would still answer requests from our old offer.
    if (NoteOwner(*FClip) && FClip->Sequence != Before) TGtkCallbacks::Iterate(this);
  }
  return FClip->Sequence;
}

}  // namespace vx
#endif
