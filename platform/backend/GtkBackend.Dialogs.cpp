// GTK's own dialogs: the file chooser, the font and colour choosers, the
// Unix print and page-setup dialogs and the message dialog. Each is shown
// modal and transient for its parent's window, and never runs a loop of its
// own: its "response" signal fills the answer and ends the backend's wait,
// so that the caller's modal loop keeps painting and running timers.
#include <cctype>
#include <cmath>

#include "platform/backend/GtkBackend.h"
#include "platform/backend/NativeDialogs.h"

#ifdef VEXOR_HAVE_GTK
#include <functional>

#include "platform/backend/GtkBackendInternal.h"
#ifdef VEXOR_HAVE_GTK_PRINT
#include <gtk/gtkunixprint.h>
#endif
#endif

namespace vx {

// Carries dialog requests into GTK widgets and their responses back into answers. A Begin function
// fills a widget from its request and hands it to Show with a Read callback that turns a response
// into that dialog's answer. TGtkDialog owns the widget from then on and stays on the list in
// TGtkDialogs until a response that Read accepts, a Cancel or its own destructor finishes it. Read
// runs after Begin has returned, so it captures copies, never references into the request. Without
// GTK only the caption conversion and an empty NativeDialogs remain.
String MnemonicToUnderscore(const String& Caption) {
  String R;
  for (std::size_t I = 0; I < Caption.size(); ++I) {
    const char C = Caption[I];
    if (C == '&') {
      // A doubled ampersand is a literal one: "R&&D" becomes "R&D", while "&Save" becomes "_Save".
      // The length test keeps an ampersand at the very end from looking past the string.
      if (I + 1 < Caption.size() && Caption[I + 1] == '&') {
        R += '&';
        ++I;
      } else {
        R += '_';
      }
    } else if (C == '_') {
      // GTK would read a single underscore as the mark of a mnemonic, so a literal one is doubled:
      // "a_b" becomes "a__b".
      R += "__";
    } else {
      R += C;
    }
  }
  return R;
}

#ifndef VEXOR_HAVE_GTK

TNativeDialogs* TGtkBackend::NativeDialogs() { return nullptr; }

#else

namespace {

class TGtkDialogs;

// The part every GTK dialog shares: its window, its signals and its closing.
class TGtkDialogCore {
 public:
  virtual ~TGtkDialogCore() = default;
  virtual void Cancel() = 0;
  // Borrowed, not owned. It is set while the dialog is on the owner's list and nullptr once the
  // dialog has finished.
  TGtkDialogs* FOwner = nullptr;
};

// Keeps the list of open dialogs without owning them: the caller holds each one through the
// unique_ptr that Begin returned. A dialog enters the list in its constructor and leaves it in
// Finish.
class TGtkDialogs : public TNativeDialogs {
 public:
  explicit TGtkDialogs(TGtkBackend* ABackend) : FBackend(ABackend) {}
  ~TGtkDialogs() override {
    CancelAll();
    for (TGtkDialogCore* D : FOpen) D->FOwner = nullptr;
  }

  std::unique_ptr<TNativeFileDialog> BeginFile(const TNativeFileRequest& Request, void* Parent) override;
  std::unique_ptr<TNativeFontDialog> BeginFont(const TNativeFontRequest& Request, void* Parent) override;
  std::unique_ptr<TNativeColorDialog> BeginColor(const TNativeColorRequest& Request, void* Parent) override;
  std::unique_ptr<TNativePrintDialog> BeginPrint(const TNativePrintRequest& Request, void* Parent) override;
  std::unique_ptr<TNativePageSetupDialog> BeginPageSetup(const TNativePageSetupRequest& Request,
                                                         void* Parent) override;
  std::unique_ptr<TNativeMessageDialog> BeginMessage(const TNativeMessageRequest& Request, void* Parent) override;

  // Closes the newest dialog first. The loop ends only because Cancel on a listed dialog reaches
  // Closed, which erases it; a Cancel that left the dialog listed would spin here forever.
  void CancelAll() override {
    // Cancelling takes a dialog off the list.
    while (!FOpen.empty()) FOpen.back()->Cancel();
  }
  std::size_t OpenCount() const override { return FOpen.size(); }

  // The GTK window of a top-level window of the layer, nullptr when unknown.
  GtkWindow* ParentWindow(void* Parent) const {
    // The layer's windows are known here by their owner pointer, so the search compares that and
    // not a GTK handle. With nullptr as the result the dialog is centred on the screen and has no
    // window to stay above.
    if (!Parent) return nullptr;
    for (TBackendSurface* S : FBackend->Surfaces())
      if (S->Owner() == Parent) return GTK_WINDOW(static_cast<TGtkSurface*>(S)->FWindow);
    return nullptr;
  }
  void Opened(TGtkDialogCore* D) { FOpen.push_back(D); }
  void Closed(TGtkDialogCore* D) {
    // The dialog leaves the list before the wake-up, so whoever wakes already sees the lower
    // OpenCount.
    std::erase(FOpen, D);
    FBackend->WakeUp();
  }

 private:
  TGtkBackend* FBackend;
  std::vector<TGtkDialogCore*> FOpen;
};

// One dialog. Read fills the answer from the widget for a response; it
// returns false to leave the dialog up (a button that does not close it).
template <typename TAnswer>
class TGtkDialog : public TNativeDialogOf<TAnswer>, public TGtkDialogCore {
 public:
  using TRead = std::function<bool(GtkWidget* Widget, gint Response, TAnswer& Answer)>;

  // Owner must not be nullptr, since the constructor registers with it; Parent may be. The dialog
  // is on screen when the constructor returns, and the answer comes later through OnResponse.
  TGtkDialog(TGtkDialogs* Owner, GtkWidget* Widget, GtkWindow* Parent, TRead Read)
      : FWidget(Widget), FRead(std::move(Read)) {
    FOwner = Owner;
    // GTK holds its own reference to a top-level window and drops it on destroy. This second one
    // keeps the pointer valid until the destructor, even after Finish has destroyed the widget.
    g_object_ref_sink(FWidget);
    if (Parent) gtk_window_set_transient_for(GTK_WINDOW(FWidget), Parent);
    gtk_window_set_modal(GTK_WINDOW(FWidget), TRUE);
    gtk_window_set_position(GTK_WINDOW(FWidget), Parent ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    FResponse = g_signal_connect(FWidget, "response", G_CALLBACK(&TGtkDialog::OnResponse), this);
    // The close box and Escape answer through "response"; the window stays ours.
    FDelete = g_signal_connect(FWidget, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer) -> gboolean {
                                 return TRUE;
                               }),
                               nullptr);
    // Registered before it is presented, so that CancelAll can already reach it when it appears.
    FOwner->Opened(this);
    gtk_window_present(GTK_WINDOW(FWidget));
  }
  ~TGtkDialog() override {
    // An object dropped while its dialog is still up closes it first. After a normal finish this
    // call does nothing and only the reference is left to give back.
    Cancel();
    g_object_unref(FWidget);
  }

  void Cancel() override {
    // A finished dialog keeps its answer, so a late Cancel cannot wipe it. FDone and FAnswer come
    // from a base that depends on TAnswer, which is why they need "this->".
    if (this->FDone) return;
    this->FAnswer = TAnswer();
    Finish();
  }

 private:
  static void OnResponse(GtkDialog*, gint Response, gpointer Self) {
    auto* D = static_cast<TGtkDialog*>(Self);
    if (D->FDone) return;
    // Read fills a local answer, so a response that leaves the dialog up also leaves FAnswer as it
    // was, even if Read had begun to fill it.
    TAnswer A;
    if (!D->FRead(D->FWidget, Response, A)) return;
    D->FAnswer = std::move(A);
    D->Finish();
  }
  void Finish() {
    // Set first, so that a response arriving while the widget is being torn down is ignored. Both
    // callers test this flag, hence the steps below run once for a dialog.
    this->FDone = true;
    // The handlers must go before the destroy: destroying an object drops its handlers, and
    // disconnecting them afterwards by number would make GLib complain.
    g_signal_handler_disconnect(FWidget, FResponse);
    g_signal_handler_disconnect(FWidget, FDelete);
    gtk_widget_destroy(FWidget);
    // Told last, when the answer, the done flag and the widget are all settled, because this call
    // wakes the waiting loop.
    if (FOwner) FOwner->Closed(this);
    FOwner = nullptr;
  }

  GtkWidget* FWidget;
  TRead FRead;
  gulong FResponse = 0, FDelete = 0;
};

// TAnswer cannot be deduced from Read, whose type is nested in TGtkDialog, so callers name it:
// Show<TNativeFileAnswer>(...).
template <typename TAnswer>
std::unique_ptr<TNativeDialogOf<TAnswer>> Show(TGtkDialogs* Owner, GtkWidget* Widget, GtkWindow* Parent,
                                               typename TGtkDialog<TAnswer>::TRead Read) {
  return std::make_unique<TGtkDialog<TAnswer>>(Owner, Widget, Parent, std::move(Read));
}

// Takes over a string that GLib allocated: copies it, frees it and gives an empty String for
// nullptr. Not for strings GTK only lends.
String Take(gchar* S) {
  String R = S ? S : "";
  g_free(S);
  return R;
}

// GTK's patterns know letter case; the library's masks do not.
String CaseFreePattern(const String& Mask) {
  // As a glob, "*.*" would demand a dot and hide names such as "Makefile"; as a mask it means
  // every file.
  if (Mask == "*.*") return "*";
  String R;
  for (char C : Mask) {
    const auto U = static_cast<unsigned char>(C);
    // Only ASCII letters get a bracket pair, so "*.txt" becomes "*.[tT][xX][tT]". Bytes of 0x80
    // and above belong to longer UTF-8 characters and must pass through whole.
    if (U < 0x80 && std::isalpha(U)) {
      R += '[';
      R += char(std::tolower(U));
      R += char(std::toupper(U));
      R += ']';
    } else {
      R += C;
    }
  }
  return R;
}

// Enter takes the dialog as it is, as OK does on the class library's dialogs.
void FocusDefault(GtkWidget* Dialog) {
  // Does nothing for a dialog without an OK response. The button must be allowed to be the default
  // before it can grab that role, so the order of the calls matters.
  if (GtkWidget* B = gtk_dialog_get_widget_for_response(GTK_DIALOG(Dialog), GTK_RESPONSE_OK)) {
    gtk_widget_set_can_default(B, TRUE);
    gtk_widget_grab_default(B);
    gtk_widget_grab_focus(B);
  }
}

GdkRGBA ToRgba(UInt32 C) {
  // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0x336699 gives 0.2, 0.4 and
  // 0.6. The colour is made opaque.
  return GdkRGBA{((C >> 16) & 0xFF) / 255.0, ((C >> 8) & 0xFF) / 255.0, (C & 0xFF) / 255.0, 1.0};
}

UInt32 FromRgba(const GdkRGBA& C) {
  // Rounds instead of cutting off, so that a colour from ToRgba comes back unchanged; 0.5 gives
  // 127.5 and so 128. The clamp keeps a part from spilling into its neighbour's bits.
  auto Part = [](double V) { return UInt32(std::lround(std::clamp(V, 0.0, 1.0) * 255)); };
  return Part(C.red) << 16 | Part(C.green) << 8 | Part(C.blue);
}

}  // namespace

TNativeDialogs* TGtkBackend::NativeDialogs() {
  // GTK may only be used from its own thread, so other threads get nullptr. The dialog list is
  // made at the first call and the same one is returned afterwards.
  if (!TGtkCallbacks::OnGtkThread()) return nullptr;
  if (!FDialogs) FDialogs = std::make_shared<TGtkDialogs>(this);
  return FDialogs.get();
}

// --- files -------------------------------------------------------------------

std::unique_ptr<TNativeFileDialog> TGtkDialogs::BeginFile(const TNativeFileRequest& R, void* Parent) {
  GtkWindow* P = ParentWindow(Parent);
  const GtkFileChooserAction Action = R.Save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN;
  // The labels come from GTK's own translation domain. The accepting button here answers
  // GTK_RESPONSE_ACCEPT, not OK as in the other choosers, and Read below tests for that.
  GtkWidget* W = gtk_file_chooser_dialog_new(R.Title.c_str(), P, Action, g_dgettext("gtk30", "_Cancel"),
                                             GTK_RESPONSE_CANCEL,
                                             R.Save ? g_dgettext("gtk30", "_Save") : g_dgettext("gtk30", "_Open"),
                                             GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* C = GTK_FILE_CHOOSER(W);
  gtk_dialog_set_default_response(GTK_DIALOG(W), GTK_RESPONSE_ACCEPT);
  // The answer is made of file names, and a remote location may have none, so only local files are
  // offered.
  gtk_file_chooser_set_local_only(C, TRUE);
  gtk_file_chooser_set_select_multiple(C, !R.Save && R.MultiSelect);
  gtk_file_chooser_set_do_overwrite_confirmation(C, R.Save && R.OverwritePrompt);
  gtk_file_chooser_set_show_hidden(C, R.ShowHidden);
  if (!R.InitialFolder.empty()) gtk_file_chooser_set_current_folder(C, R.InitialFolder.c_str());
  if (!R.FileName.empty()) {
    // A name with a slash is taken as a path of its own; a bare one is joined to the initial
    // folder, so "/home/u" and "a.txt" give "/home/u/a.txt".
    const bool Full = R.FileName.find('/') != String::npos;
    const String Path = Full || R.InitialFolder.empty() ? R.FileName : R.InitialFolder + "/" + R.FileName;
    // An existing file can be selected as such. A name that does not exist yet only makes sense
    // for saving: its folder is opened and its last part typed into the name box. When opening, it
    // is ignored.
    if (g_file_test(Path.c_str(), G_FILE_TEST_IS_REGULAR)) {
      gtk_file_chooser_set_filename(C, Path.c_str());
    } else if (R.Save) {
      if (Full) gtk_file_chooser_set_current_folder(C, Take(g_path_get_dirname(Path.c_str())).c_str());
      gtk_file_chooser_set_current_name(C, Take(g_path_get_basename(Path.c_str())).c_str());
    }
  }
  // The filters stay with the chooser; the answer finds the chosen one among them.
  std::vector<GtkFileFilter*> Filters;
  for (const TNativeFileFilter& F : R.Filters) {
    GtkFileFilter* G = gtk_file_filter_new();
    gtk_file_filter_set_name(G, F.Name.c_str());
    for (const String& M : F.Patterns) gtk_file_filter_add_pattern(G, CaseFreePattern(M).c_str());
    gtk_file_chooser_add_filter(C, G);
    Filters.push_back(G);
  }
  // An index outside the list, such as -1, selects no filter here and leaves the choice to GTK.
  if (R.FilterIndex >= 0 && R.FilterIndex < Integer(Filters.size()))
    gtk_file_chooser_set_filter(C, Filters[std::size_t(R.FilterIndex)]);
  const bool Confirms = R.Save && R.OverwritePrompt;
  return Show<TNativeFileAnswer>(this, W, P, [Filters, Confirms](GtkWidget* W, gint Response, TNativeFileAnswer& A) {
    // Cancel, Escape and the close box all end here: the dialog closes and the answer keeps its
    // default values.
    if (Response != GTK_RESPONSE_ACCEPT) return true;
    GtkFileChooser* C = GTK_FILE_CHOOSER(W);
    GSList* Names = gtk_file_chooser_get_filenames(C);
    // Both the list and its strings are ours to free: Take frees each string, g_slist_free the
    // list itself.
    for (GSList* L = Names; L; L = L->next) A.FileNames.push_back(Take(static_cast<gchar*>(L->data)));
    g_slist_free(Names);
    if (A.FileNames.empty()) return false;  // nothing chosen: the dialog stays
    A.Accepted = true;
    GtkFileFilter* Chosen = gtk_file_chooser_get_filter(C);
    for (std::size_t I = 0; I < Filters.size(); ++I)
      if (Filters[I] == Chosen) A.FilterIndex = Integer(I);
    // With confirmation on, GTK has asked before it accepts an existing file, so a file that
    // exists at this point has been confirmed. Saving never selects several files, so the first
    // name is the only one.
    A.OverwriteConfirmed = Confirms && g_file_test(A.FileNames.front().c_str(), G_FILE_TEST_EXISTS);
    return true;
  });
}

// --- fonts -------------------------------------------------------------------

std::unique_ptr<TNativeFontDialog> TGtkDialogs::BeginFont(const TNativeFontRequest& R, void* Parent) {
  GtkWindow* P = ParentWindow(Parent);
  GtkWidget* W = gtk_font_chooser_dialog_new(R.Title.c_str(), P);
  PangoFontDescription* D = pango_font_description_new();
  if (!R.Font.Family.empty()) pango_font_description_set_family(D, R.Font.Family.c_str());
  // Pango counts sizes in 1/1024 of a point: 10.5 points become 10752. A size of zero or less is
  // left unset.
  if (R.Font.Size > 0) pango_font_description_set_size(D, gint(std::lround(R.Font.Size * PANGO_SCALE)));
  pango_font_description_set_weight(D, R.Font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(D, R.Font.Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  gtk_font_chooser_set_font_desc(GTK_FONT_CHOOSER(W), D);
  pango_font_description_free(D);
  const TNativeFont Asked = R.Font;
  return Show<TNativeFontAnswer>(this, W, P, [Asked](GtkWidget* W, gint Response, TNativeFontAnswer& A) {
    if (Response != GTK_RESPONSE_OK) return true;
    PangoFontDescription* D = gtk_font_chooser_get_font_desc(GTK_FONT_CHOOSER(W));
    if (!D) return false;  // no font chosen yet
    A.Accepted = true;
    // GTK has no underline or strike-out boxes: those stay as asked.
    A.Font = Asked;
    // The family name belongs to the description and must be copied before the description is
    // freed. Without a family the asked one stays.
    if (const char* F = pango_font_description_get_family(D)) A.Font.Family = F;
    // An absolute size is in device units, not points, and is converted at 96 to the inch: 16
    // units are 12 points. A size of zero means none was given, and the asked one stays.
    const double Size = double(pango_font_description_get_size(D)) / PANGO_SCALE;
    if (Size > 0)
      A.Font.Size = pango_font_description_get_size_is_absolute(D) ? Size * 72.0 / 96.0 : Size;
    // Weights are reduced to a yes or no: semibold and heavier count as bold, medium does not.
    A.Font.Bold = pango_font_description_get_weight(D) >= PANGO_WEIGHT_SEMIBOLD;
    // Oblique counts as italic too.
    A.Font.Italic = pango_font_description_get_style(D) != PANGO_STYLE_NORMAL;
    pango_font_description_free(D);
    return true;
  });
}

// --- colours -----------------------------------------------------------------

std::unique_ptr<TNativeColorDialog> TGtkDialogs::BeginColor(const TNativeColorRequest& R, void* Parent) {
  GtkWindow* P = ParentWindow(Parent);
  GtkWidget* W = gtk_color_chooser_dialog_new(R.Title.c_str(), P);
  GtkColorChooser* C = GTK_COLOR_CHOOSER(W);
  gtk_color_chooser_set_use_alpha(C, FALSE);
  if (!R.CustomColors.empty()) {
    std::vector<GdkRGBA> Palette;
    // Adding a palette replaces GTK's standard colours. The row length is the number of colours up
    // to 8, so 3 colours make one row of 3 and 16 make two rows of 8.
    for (UInt32 Color : R.CustomColors) Palette.push_back(ToRgba(Color));
    gtk_color_chooser_add_palette(C, GTK_ORIENTATION_HORIZONTAL, gint(std::min<std::size_t>(Palette.size(), 8)),
                                  gint(Palette.size()), Palette.data());
  }
  const GdkRGBA Start = ToRgba(R.Color);
  gtk_color_chooser_set_rgba(C, &Start);
  if (R.ShowEditor)
    g_object_set(W, "show-editor", TRUE, nullptr);
  else
    FocusDefault(W);
  const std::vector<UInt32> Custom = R.CustomColors;
  return Show<TNativeColorAnswer>(this, W, P, [Custom](GtkWidget* W, gint Response, TNativeColorAnswer& A) {
    if (Response != GTK_RESPONSE_OK) return true;
    GdkRGBA C;
    gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(W), &C);
    A.Accepted = true;
    A.Color = FromRgba(C);
    // The custom colours go back just as they were asked; colours the user mixes in GTK's editor
    // are not added to them.
    A.CustomColors = Custom;
    return true;
  });
}

// --- printing ----------------------------------------------------------------

#ifdef VEXOR_HAVE_GTK_PRINT

std::unique_ptr<TNativePrintDialog> TGtkDialogs::BeginPrint(const TNativePrintRequest& R, void* Parent) {
  GtkWindow* P = ParentWindow(Parent);
  const TNativePrintValues& V = R.Values;
  GtkPrintSettings* S = gtk_print_settings_new();
  // GTK is given at least one copy, so a request with 0 still shows 1.
  gtk_print_settings_set_n_copies(S, std::max<Integer>(V.Copies, 1));
  gtk_print_settings_set_collate(S, V.Collate);
  switch (V.Range) {
    case nprSelection: gtk_print_settings_set_print_pages(S, GTK_PRINT_PAGES_SELECTION); break;
    // Pages count from 1 in the request and from 0 in GTK: 3 to 5 becomes 2 to 4. A last page
    // before the first is raised to it, so 5 to 2 prints page 5 alone.
    case nprPages: {
      gtk_print_settings_set_print_pages(S, GTK_PRINT_PAGES_RANGES);
      GtkPageRange Range{std::max<Integer>(V.FromPage, 1) - 1, std::max<Integer>(V.ToPage, V.FromPage) - 1};
      gtk_print_settings_set_page_ranges(S, &Range, 1);
      break;
    }
    default: gtk_print_settings_set_print_pages(S, GTK_PRINT_PAGES_ALL); break;
  }
  // The file printer is GTK's own, under its translated name.
  if (V.PrintToFile && R.AllowPrintToFile)
    gtk_print_settings_set_printer(S, g_dgettext("gtk30", "Print to File"));
  else if (!V.PrinterName.empty())
    gtk_print_settings_set_printer(S, V.PrinterName.c_str());
  // The conversion fails for a path that is not absolute; the file name is then left out of the
  // settings.
  if (V.PrintToFile && !V.OutputFile.empty())
    if (gchar* Uri = g_filename_to_uri(V.OutputFile.c_str(), nullptr, nullptr)) {
      gtk_print_settings_set(S, GTK_PRINT_SETTINGS_OUTPUT_URI, Uri);
      g_free(Uri);
    }
  GtkWidget* W = gtk_print_unix_dialog_new(R.Title.c_str(), P);
  GtkPrintUnixDialog* D = GTK_PRINT_UNIX_DIALOG(W);
  // The dialog takes its own reference to the settings, so ours can be dropped right after.
  // Everything must be in the settings by now.
  gtk_print_unix_dialog_set_settings(D, S);
  g_object_unref(S);
  // Tells GTK that the program can make copies and collate by itself, which keeps those controls
  // usable for printers that cannot.
  gtk_print_unix_dialog_set_manual_capabilities(
      D, GtkPrintCapabilities(GTK_PRINT_CAPABILITY_COPIES | GTK_PRINT_CAPABILITY_COLLATE));
  gtk_print_unix_dialog_set_support_selection(D, R.AllowSelection);
  gtk_print_unix_dialog_set_has_selection(D, R.AllowSelection);
  gtk_dialog_set_default_response(GTK_DIALOG(W), GTK_RESPONSE_OK);
  // Nothing is printed from a setup dialog, so its OK button is not labelled as printing; the
  // response stays the same.
  if (R.SetupOnly)
    if (GtkWidget* B = gtk_dialog_get_widget_for_response(GTK_DIALOG(W), GTK_RESPONSE_OK))
      gtk_button_set_label(GTK_BUTTON(B), g_dgettext("gtk30", "_Select"));
  return Show<TNativePrintAnswer>(this, W, P, [](GtkWidget* W, gint Response, TNativePrintAnswer& A) {
    if (Response != GTK_RESPONSE_OK) return true;
    GtkPrintUnixDialog* D = GTK_PRINT_UNIX_DIALOG(W);
    // This returns a new object, which is why it is released below; the selected printer further
    // down is only lent.
    GtkPrintSettings* S = gtk_print_unix_dialog_get_settings(D);
    TNativePrintValues& V = A.Values;
    V.Copies = std::max(gtk_print_settings_get_n_copies(S), 1);
    V.Collate = gtk_print_settings_get_collate(S);
    switch (gtk_print_settings_get_print_pages(S)) {
      case GTK_PRINT_PAGES_SELECTION: V.Range = nprSelection; break;
      case GTK_PRINT_PAGES_RANGES: {
        gint N = 0;
        GtkPageRange* Ranges = gtk_print_settings_get_page_ranges(S, &N);
        if (N > 0) {
          V.Range = nprPages;
          V.FromPage = Ranges[0].start + 1;
          V.ToPage = Ranges[0].end + 1;
          // Several ranges are folded into the one span that covers them: "2-3,7-9" arrives as 1-2
          // and 6-8 and gives 2 to 9.
          for (gint I = 1; I < N; ++I) {
            V.FromPage = std::min(V.FromPage, Ranges[I].start + 1);
            V.ToPage = std::max(V.ToPage, Ranges[I].end + 1);
          }
        }
        g_free(Ranges);
        break;
      }
      case GTK_PRINT_PAGES_CURRENT:
        V.Range = nprPages;
        V.FromPage = V.ToPage = gtk_print_unix_dialog_get_current_page(D) + 1;
        break;
      default: V.Range = nprAll; break;
    }
    // PrintToFile must be known before the test below, which reads the output file only for a
    // virtual printer.
    if (GtkPrinter* Printer = gtk_print_unix_dialog_get_selected_printer(D)) {
      V.PrinterName = gtk_printer_get_name(Printer);
      V.PrintToFile = gtk_printer_is_virtual(Printer);
    }
    if (V.PrintToFile)
      if (const gchar* Uri = gtk_print_settings_get(S, GTK_PRINT_SETTINGS_OUTPUT_URI))
        V.OutputFile = Take(g_filename_from_uri(Uri, nullptr, nullptr));
    g_object_unref(S);
    A.Accepted = true;
    return true;
  });
}

namespace {

// A standard paper of that size when there is one, else a custom one.
GtkPaperSize* PaperOfSize(double W, double H) {
  // Sizes are in millimetres for the upright sheet. The caller owns the result and frees it with
  // gtk_paper_size_free.
  GtkPaperSize* Found = nullptr;
  GList* All = gtk_paper_size_get_paper_sizes(FALSE);
  for (GList* L = All; L; L = L->next) {
    // The half millimetre of tolerance absorbs rounding, so 216 by 279 still finds Letter, which
    // is 215.9 by 279.4. The first match is copied because the whole list is freed below.
    auto* S = static_cast<GtkPaperSize*>(L->data);
    if (!Found && std::fabs(gtk_paper_size_get_width(S, GTK_UNIT_MM) - W) < 0.5 &&
        std::fabs(gtk_paper_size_get_height(S, GTK_UNIT_MM) - H) < 0.5)
      Found = gtk_paper_size_copy(S);
  }
  g_list_free_full(All, reinterpret_cast<GDestroyNotify>(gtk_paper_size_free));
  return Found ? Found : gtk_paper_size_new_custom("vexor-custom", "Custom", W, H, GTK_UNIT_MM);
}

}  // namespace

std::unique_ptr<TNativePageSetupDialog> TGtkDialogs::BeginPageSetup(const TNativePageSetupRequest& R, void* Parent) {
  GtkWindow* P = ParentWindow(Parent);
  const TNativePageSetup& In = R.Setup;
  // Width and height describe the page as it lies, so a page wider than it is high is landscape
  // even without the flag. GTK wants the upright sheet plus an orientation: 297 by 210 becomes A4
  // turned on its side.
  const bool Landscape = In.Landscape || In.PaperWidth > In.PaperHeight;
  GtkPageSetup* Setup = gtk_page_setup_new();
  GtkPaperSize* Paper =
      Landscape ? PaperOfSize(In.PaperHeight, In.PaperWidth) : PaperOfSize(In.PaperWidth, In.PaperHeight);
  gtk_page_setup_set_paper_size(Setup, Paper);
  gtk_paper_size_free(Paper);
  gtk_page_setup_set_orientation(Setup, Landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT);
  // GTK keeps the margins of the upright paper; a page lying on its side
  // turns them by a quarter.
  gtk_page_setup_set_left_margin(Setup, Landscape ? In.MarginTop : In.MarginLeft, GTK_UNIT_MM);
  // Landscape margins of left 10, top 20, right 30 and bottom 40 are stored as left 20, top 10,
  // right 40 and bottom 30.
  gtk_page_setup_set_top_margin(Setup, Landscape ? In.MarginLeft : In.MarginTop, GTK_UNIT_MM);
  gtk_page_setup_set_right_margin(Setup, Landscape ? In.MarginBottom : In.MarginRight, GTK_UNIT_MM);
  gtk_page_setup_set_bottom_margin(Setup, Landscape ? In.MarginRight : In.MarginBottom, GTK_UNIT_MM);
  GtkWidget* W = gtk_page_setup_unix_dialog_new(R.Title.c_str(), P);
  gtk_page_setup_unix_dialog_set_page_setup(GTK_PAGE_SETUP_UNIX_DIALOG(W), Setup);
  g_object_unref(Setup);
  gtk_dialog_set_default_response(GTK_DIALOG(W), GTK_RESPONSE_OK);
  FocusDefault(W);
  return Show<TNativePageSetupAnswer>(this, W, P, [](GtkWidget* W, gint Response, TNativePageSetupAnswer& A) {
    if (Response != GTK_RESPONSE_OK) return true;
    // Lent by the dialog, so it is not released here, unlike the print dialog's settings.
    GtkPageSetup* S = gtk_page_setup_unix_dialog_get_page_setup(GTK_PAGE_SETUP_UNIX_DIALOG(W));
    if (!S) return true;
    TNativePageSetup& Out = A.Setup;
    const GtkPageOrientation O = gtk_page_setup_get_orientation(S);
    Out.Landscape = O == GTK_PAGE_ORIENTATION_LANDSCAPE || O == GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE;
    // GTK gives these two already turned by the orientation, so a landscape A4 reads 297 by 210,
    // the same form the request uses.
    Out.PaperWidth = gtk_page_setup_get_paper_width(S, GTK_UNIT_MM);
    Out.PaperHeight = gtk_page_setup_get_paper_height(S, GTK_UNIT_MM);
    const double L = gtk_page_setup_get_left_margin(S, GTK_UNIT_MM), T = gtk_page_setup_get_top_margin(S, GTK_UNIT_MM);
    const double Rt = gtk_page_setup_get_right_margin(S, GTK_UNIT_MM);
    const double B = gtk_page_setup_get_bottom_margin(S, GTK_UNIT_MM);
    // The exact inverse of the swap made for the request; change both together, or margins will
    // wander each time the dialog is opened and accepted.
    Out.MarginLeft = Out.Landscape ? T : L;
    Out.MarginTop = Out.Landscape ? L : T;
    Out.MarginRight = Out.Landscape ? B : Rt;
    Out.MarginBottom = Out.Landscape ? Rt : B;
    A.Accepted = true;
    return true;
  });
}

#else

// Built without GTK's printing module: no print dialogs.
std::unique_ptr<TNativePrintDialog> TGtkDialogs::BeginPrint(const TNativePrintRequest&, void*) { return nullptr; }
std::unique_ptr<TNativePageSetupDialog> TGtkDialogs::BeginPageSetup(const TNativePageSetupRequest&, void*) {
  return nullptr;
}

#endif  // VEXOR_HAVE_GTK_PRINT

// --- messages ----------------------------------------------------------------

std::unique_ptr<TNativeMessageDialog> TGtkDialogs::BeginMessage(const TNativeMessageRequest& R, void* Parent) {
  // A message without buttons could not be answered by pressing one, so the caller gets nullptr
  // and no window appears.
  if (R.Buttons.empty()) return nullptr;
  GtkWindow* P = ParentWindow(Parent);
  GtkMessageType Type = GTK_MESSAGE_OTHER;
  switch (R.Kind) {
    case nmkInformation: Type = GTK_MESSAGE_INFO; break;
    case nmkWarning: Type = GTK_MESSAGE_WARNING; break;
    case nmkError: Type = GTK_MESSAGE_ERROR; break;
    case nmkQuestion: Type = GTK_MESSAGE_QUESTION; break;
    default: break;
  }
  // The text goes through "%s" so that a percent sign in it is shown and not read as a format.
  GtkWidget* W = gtk_message_dialog_new(P, GTK_DIALOG_MODAL, Type, GTK_BUTTONS_NONE, "%s", R.Text.c_str());
  gtk_window_set_title(GTK_WINDOW(W), R.Title.c_str());
  // Response numbers are the buttons' places in the request.
  gint Default = 0;
  // Place numbers start at 0 and GTK's own responses are negative, so Read can tell a button from
  // Escape or the close box. If no button has the default id, the first one is the default; if
  // several have it, the last.
  for (std::size_t I = 0; I < R.Buttons.size(); ++I) {
    gtk_dialog_add_button(GTK_DIALOG(W), MnemonicToUnderscore(R.Buttons[I].Caption).c_str(), gint(I));
    if (R.Buttons[I].Id == R.DefaultId) Default = gint(I);
  }
  GtkWidget* DefaultButton = gtk_dialog_get_widget_for_response(GTK_DIALOG(W), Default);
  gtk_dialog_set_default_response(GTK_DIALOG(W), Default);
  if (DefaultButton) gtk_widget_grab_focus(DefaultButton);
  const std::vector<TNativeMessageButton> Buttons = R.Buttons;
  const Integer CancelId = R.CancelId;
  // Escape and the close box press the cancel button, if there is one.
  const bool HasCancel = CancelId >= 0 && std::any_of(Buttons.begin(), Buttons.end(), [CancelId](const auto& B) {
                           return B.Id == CancelId;
                         });
  auto Read = [Buttons, CancelId, HasCancel](GtkWidget*, gint Response, TNativeMessageAnswer& A) {
    if (Response >= 0 && std::size_t(Response) < Buttons.size()) {
      // A button that does not close leaves the dialog up, and pressing it gives the caller no
      // answer.
      if (!Buttons[std::size_t(Response)].Closes) return false;
      A.Accepted = true;
      A.Id = Buttons[std::size_t(Response)].Id;
      return true;
    }
    // Reached only for GTK's negative responses. Without a cancel button the dialog still closes,
    // but the answer stays at its default values.
    if (HasCancel) {
      A.Accepted = true;
      A.Id = CancelId;
    }
    return true;
  };
  return Show<TNativeMessageAnswer>(this, W, P, Read);
}

#endif  // VEXOR_HAVE_GTK

}  // namespace vx
