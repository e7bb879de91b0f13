#pragma once
// The window system's own dialogs: file, font, colour, print, page setup and
// message dialogs as a display backend shows them. The class library's
// dialog components fill a request from their properties and take the
// answer back; nothing here knows those components.
//
// A dialog never runs a loop of its own: Begin shows it and returns at
// once, the caller keeps taking events (its own modal loop, so that its
// windows repaint and its timers run) until Done() says the user answered,
// then reads Answer(). When the user answers, the backend's wait ends as a
// WakeUp would end it. Destroying an open dialog closes it as cancelled.
//
// Colours are 0x00RRGGBB, sizes in millimetres, fonts in points.

#include <memory>
#include <vector>

#include "platform/rtl/Types.h"

namespace vx {

// One entry of a file dialog's filter: "Text files" with {"*.txt"}.
struct TNativeFileFilter {
  String Name;
  std::vector<String> Patterns;
};

struct TNativeFileRequest {
  bool Save = false;
  String Title;
  String InitialFolder;
  // A full name selects that file; a bare name is the name proposed for saving.
  String FileName;
  std::vector<TNativeFileFilter> Filters;
  Integer FilterIndex = 0;  // 0-based
  String DefaultExt;        // without the dot
  bool MultiSelect = false;
  bool OverwritePrompt = false;  // the dialog asks before an existing file is chosen for saving
  bool MustExist = false;
  bool ShowHidden = false;
};

struct TNativeFileAnswer {
  bool Accepted = false;
  std::vector<String> FileNames;  // full names
  Integer FilterIndex = -1;       // 0-based; -1 when no filter was chosen
  // The dialog itself asked whether to replace FileNames[0] and the user said yes.
  bool OverwriteConfirmed = false;
};

struct TNativeFont {
  String Family;
  double Size = 0;  // points; 0: not given
  bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
};

struct TNativeFontRequest {
  String Title;
  TNativeFont Font;
};

struct TNativeFontAnswer {
  bool Accepted = false;
  TNativeFont Font;
};

struct TNativeColorRequest {
  String Title;
  UInt32 Color = 0;
  std::vector<UInt32> CustomColors;
  bool ShowEditor = false;  // opens with the editor of custom colours
};

struct TNativeColorAnswer {
  bool Accepted = false;
  UInt32 Color = 0;
  std::vector<UInt32> CustomColors;
};

enum TNativePrintRange { nprAll, nprSelection, nprPages };

struct TNativePrintValues {
  Integer Copies = 1;
  bool Collate = false;
  TNativePrintRange Range = nprAll;
  Integer FromPage = 0, ToPage = 0;  // 1-based, with nprPages
  bool PrintToFile = false;
  String PrinterName;
  String OutputFile;  // with PrintToFile, when known
};

struct TNativePrintRequest {
  String Title;
  TNativePrintValues Values;
  Integer MinPage = 0, MaxPage = 0;  // 0, 0: no limits known
  bool AllowSelection = false;
  bool AllowPages = true;
  bool AllowPrintToFile = true;
  // Choosing a printer only (printer setup): the accepting button says so.
  bool SetupOnly = false;
};

struct TNativePrintAnswer {
  bool Accepted = false;
  TNativePrintValues Values;
};

struct TNativePageSetup {
  double MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0;
  // The paper as it lies (a landscape page is wider than high).
  double PaperWidth = 210, PaperHeight = 297;
  bool Landscape = false;
};

struct TNativePageSetupRequest {
  String Title;
  TNativePageSetup Setup;
};

struct TNativePageSetupAnswer {
  bool Accepted = false;
  TNativePageSetup Setup;
};

enum TNativeMessageKind { nmkNone, nmkInformation, nmkWarning, nmkError, nmkQuestion };

struct TNativeMessageButton {
  String Caption;  // "&Yes": & marks the mnemonic, && is a plain &
  Integer Id = 0;
  bool Closes = true;  // false: pressing it leaves the dialog up (Help)
};

struct TNativeMessageRequest {
  String Title;
  String Text;
  TNativeMessageKind Kind = nmkNone;
  std::vector<TNativeMessageButton> Buttons;
  Integer DefaultId = -1;  // Enter; -1: the first button
  Integer CancelId = -1;   // Escape and the close box; -1: they cancel
};

struct TNativeMessageAnswer {
  bool Accepted = false;
  Integer Id = -1;
};

// A dialog shown by Begin.
class TNativeDialog {
 public:
  virtual ~TNativeDialog() = default;
  TNativeDialog(const TNativeDialog&) = delete;
  TNativeDialog& operator=(const TNativeDialog&) = delete;

  bool Done() const { return FDone; }
  // Closes the dialog as cancelled (the application ends, a watchdog).
  virtual void Cancel() = 0;

 protected:
  TNativeDialog() = default;
  bool FDone = false;
};

template <typename TAnswer>
class TNativeDialogOf : public TNativeDialog {
 public:
  // Valid once Done.
  const TAnswer& Answer() const { return FAnswer; }

 protected:
  TAnswer FAnswer;
};

using TNativeFileDialog = TNativeDialogOf<TNativeFileAnswer>;
using TNativeFontDialog = TNativeDialogOf<TNativeFontAnswer>;
using TNativeColorDialog = TNativeDialogOf<TNativeColorAnswer>;
using TNativePrintDialog = TNativeDialogOf<TNativePrintAnswer>;
using TNativePageSetupDialog = TNativeDialogOf<TNativePageSetupAnswer>;
using TNativeMessageDialog = TNativeDialogOf<TNativeMessageAnswer>;

// The dialogs of a backend. Parent is the window manager's cookie of the
// top-level window the dialog belongs to (TBackendSurface::Owner); nullptr
// or an unknown one shows it without a parent.
// A Begin returns nullptr when the backend has no such dialog.
class TNativeDialogs {
 public:
  virtual ~TNativeDialogs() = default;

  virtual std::unique_ptr<TNativeFileDialog> BeginFile(const TNativeFileRequest& Request, void* Parent) = 0;
  virtual std::unique_ptr<TNativeFontDialog> BeginFont(const TNativeFontRequest& Request, void* Parent) = 0;
  virtual std::unique_ptr<TNativeColorDialog> BeginColor(const TNativeColorRequest& Request, void* Parent) = 0;
  virtual std::unique_ptr<TNativePrintDialog> BeginPrint(const TNativePrintRequest& Request, void* Parent) = 0;
  virtual std::unique_ptr<TNativePageSetupDialog> BeginPageSetup(const TNativePageSetupRequest& Request,
                                                                 void* Parent) = 0;
  virtual std::unique_ptr<TNativeMessageDialog> BeginMessage(const TNativeMessageRequest& Request,
                                                             void* Parent) = 0;

  // Closes every dialog still up as cancelled.
  virtual void CancelAll() = 0;
  // How many dialogs are up.
  virtual std::size_t OpenCount() const = 0;
};

// A caption with the library's & mnemonics in GTK's _ form ("&Yes" -> "_Yes",
// "a&&b" -> "a&b", "x_y" -> "x__y").
String MnemonicToUnderscore(const String& Caption);

}  // namespace vx
