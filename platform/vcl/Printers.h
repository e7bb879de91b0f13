#pragma once
// The printer object of the class library's printer unit, over the
// platform's printer device contexts. This platform has one printer: it
// prints into a PDF file (TPrinter::FileName), with the text kept as text.
// Handing that file on to a system printer is the display backend's
// business. The process's current printer is Printer(); SetPrinter swaps
// another printer object in (the preview runs its dialogs and jobs so).

#include <memory>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/Types.h"
#include "platform/win/WinTypes.h"

namespace vx {

class TCanvas;
class TStrings;

enum TPrinterOrientation { poPortrait, poLandscape };
VX_ENUM_NAMES(TPrinterOrientation, poPortrait, poLandscape)

// ---- where printing goes ----

// Printing failed (no file to print to, a file that cannot be written), or
// a printer was asked for what it cannot do in its state.
VX_DECLARE_EXCEPTION(EPrinter, Exception)
inline constexpr const char* SPrintingFailed = "Cannot print to '%s'";
inline constexpr const char* SNoDefaultPrinter = "There is no default printer currently selected";
inline constexpr const char* SNotPrinting = "Printer is not currently printing";
inline constexpr const char* SPrinting = "Printing in progress";
inline constexpr const char* SPrinterIndexError = "Printer index out of range";
inline constexpr const char* SPrinterNotInstalled = "Printer '%s' is not installed";

// The printer DCs write PDF files: the file the printer's jobs go to.
// Empty (the default): "vexor-print.pdf" in the temporary folder.
String PrinterOutputFileName();
void SetPrinterOutputFileName(const String& Value);

// The name of the one printer this platform lists.
inline constexpr const char* PdfPrinterName = "Vexor PDF";
inline constexpr const char* PdfPrinterDriver = "WINSPOOL";

// Whether the PDF printer is installed (it is, unless this was set to
// false): with none, every printer object lists no printer, its
// PrinterIndex is -1 and whatever needs its device context raises
// EPrinter "There is no default printer currently selected". A machine
// without printers, for code that has to work there too.
bool PrintersInstalled();
void SetPrintersInstalled(bool Value);

enum TPrinterState { psNoHandle, psHandleIC, psHandleDC };
enum TPrinterCapability { pcCopies, pcOrientation, pcCollation };
using TPrinterCapabilities = TSet<TPrinterCapability, 3>;

// A printer object: the settings of the selected printer (a DEVMODE kept
// in a global memory block), its device context, a canvas on it, and one
// print job at a time.
class TPrinter : public TObject {
  VX_CLASS(TPrinter, TObject)
 public:
  TPrinter();
  // A printer that is the current one stops being it.
  ~TPrinter() override;

  // The job. BeginDoc raises EPrinter "Printing in progress" during a job
  // and SPrintingFailed when the file cannot be written; EndDoc, NewPage
  // and Abort raise "Printer is not currently printing" outside one. Abort
  // drops what was printed so far.
  void BeginDoc();
  void EndDoc();
  void NewPage();
  void Abort();
  // Forgets the device context, so that the next call reads the settings again.
  void Refresh();

  // The selected printer's device, driver and port (the PDF file) and the
  // handle of its settings block (a DEVMODE owned by this printer; change
  // it through the handle and hand it back to SetPrinter).
  void GetPrinter(String& ADevice, String& ADriver, String& APort, HGLOBAL& ADeviceMode);
  // Selects the printer named ADevice (EPrinter "Printer '%s' is not
  // installed" for any other) with the settings of ADeviceMode when given
  // (the block is copied, the caller keeps it); a non-empty APort is the
  // file to print to. Raises "Printing in progress" during a job.
  void SetPrinter(const String& ADevice, const String& ADriver, const String& APort, HGLOBAL ADeviceMode);

  bool Aborted() const { return FAborted; }
  // A canvas on the device context, its font measured at the printer's
  // resolution.
  TCanvas* Canvas();
  TPrinterCapabilities Capabilities() const;
  Integer Copies() const;
  void SetCopies(Integer Value);
  // The font families the printer can print (the screen's).
  TStrings* Fonts();
  HDC Handle();
  TPrinterOrientation Orientation() const;
  void SetOrientation(TPrinterOrientation Value);
  // The printable area in device pixels.
  Integer PageHeight();
  Integer PageWidth();
  // 1 for the first page of a job, 0 outside one.
  Integer PageNumber() const { return FPageNumber; }
  // -1 with no printer installed. -1 selects the default printer; any
  // other number outside Printers raises "Printer index out of range".
  Integer PrinterIndex();
  void SetPrinterIndex(Integer Value);
  bool Printing() const { return FPrinting; }
  TStrings* Printers();
  String Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }
  // Linux addition: the PDF file the jobs go to; empty means
  // PrinterOutputFileName().
  String FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  // The file the next job writes.
  String OutputFileName() const;
  TPrinterState State() const { return FState; }

 private:
  void CheckPrinting(bool Value) const;
  void CheckInstalled();
  void FreeHandle();
  void ChangeMode();

  HGLOBAL FDeviceMode = nullptr;
  HDC FDC = nullptr;
  TPrinterState FState = psNoHandle;
  std::unique_ptr<TCanvas> FCanvas;
  std::unique_ptr<TStrings> FPrinters;
  bool FListed = false;
  Integer FPrinterIndex = -1;
  bool FPrinting = false;
  bool FAborted = false;
  Integer FPageNumber = 0;
  String FTitle;
  String FFileName;
};

// The process's current printer, made on first use.
TPrinter* Printer();
// Makes NewPrinter the current printer (nullptr: the one Printer() made)
// and returns the previous one. The caller keeps owning both.
TPrinter* SetPrinter(TPrinter* NewPrinter);

}  // namespace vx
