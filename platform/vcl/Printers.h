#pragma once
// The printer object of the class library's printer unit, over the
// platform's printer device contexts. The printers are the print server's
// queues (PrintQueues.h: CUPS), the default one first, and last the PDF
// printer "Save as PDF", which is always there and prints into a PDF file
// (TPrinter::FileName) with the text kept as text. A job for a queue is
// drawn into a private PDF file as well and sent to the queue when it ends.
// The process's current printer is Printer(); SetPrinter swaps another
// printer object in (the preview runs its dialogs and jobs so).

#include <memory>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/PrintQueues.h"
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
inline constexpr const char* SPaperIndexError = "Paper index out of range";

// The printer DCs write PDF files: the file the printer's jobs go to.
// Empty (the default): "vexor-print.pdf" in the temporary folder.
String PrinterOutputFileName();
void SetPrinterOutputFileName(const String& Value);

// The PDF printer: its device name (GetPrinter, SetPrinter) and the name
// Printers lists it by, always last. SetPrinter takes either name.
inline constexpr const char* PdfPrinterName = "Vexor PDF";
inline constexpr const char* PdfPrinterCaption = "Save as PDF";
inline constexpr const char* PdfPrinterDriver = "WINSPOOL";
// The driver GetPrinter names for a print server's queue.
inline constexpr const char* QueuePrinterDriver = "CUPS";

// Whether printers are installed (they are, unless this was set to false):
// with none, every printer object lists no printer, neither the server's
// queues nor the PDF printer, its PrinterIndex is -1 and whatever needs its
// device context raises EPrinter "There is no default printer currently
// selected". A machine without printers, for code that has to work there too.
bool PrintersInstalled();
void SetPrintersInstalled(bool Value);

enum TPrinterState { psNoHandle, psHandleIC, psHandleDC };

// A paper size the selected printer offers (Linux addition): lengths in
// tenths of a millimetre, portrait, with the unprintable margins on the
// left and right (MarginX) and top and bottom (MarginY); -1 for the
// standard margins of the PDF printer.
struct TPrinterPaper {
  String Name;     // the printer's keyword for it ("iso_a4_210x297mm", "A4")
  String Caption;  // what a user reads ("A4")
  Integer Width = 0;
  Integer Height = 0;
  Integer MarginX = -1;
  Integer MarginY = -1;
  // The DMPAPER_ number of the PDF printer's sizes, 0 for a queue's.
  SHORT PaperSize = 0;
};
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
  // drops what was printed so far. On a queue, BeginDoc creates the job
  // (a queue that refuses it raises EPrinter with the server's message),
  // EndDoc sends the pages (a failure raises the server's message and
  // cancels the job) and Abort cancels it: a failed or aborted job leaves
  // none queued.
  void BeginDoc();
  void EndDoc();
  void NewPage();
  void Abort();
  // Forgets the device context and lists the printers again (the default
  // one selected), so that the next call reads the settings again.
  void Refresh();

  // The selected printer's device, driver and port (the PDF file, or the
  // queue's name) and the handle of its settings block (a DEVMODE owned by
  // this printer; change it through the handle and hand it back to
  // SetPrinter).
  void GetPrinter(String& ADevice, String& ADriver, String& APort, HGLOBAL& ADeviceMode);
  // Selects the printer named ADevice (EPrinter "Printer '%s' is not
  // installed" for any other) with the settings of ADeviceMode when given
  // (the block is copied, the caller keeps it); for the PDF printer a
  // non-empty APort is the file to print to. Raises "Printing in progress"
  // during a job.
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
  // Selecting another printer takes its default paper and resolution.
  Integer PrinterIndex();
  void SetPrinterIndex(Integer Value);
  bool Printing() const { return FPrinting; }
  // The server's queues, the default one first, then "Save as PDF".
  TStrings* Printers();
  // Linux addition: the paper sizes of the selected printer, as its options
  // report them (the PDF printer's: Letter, Legal, A3, A4, A5), and the
  // index of the one the settings name (-1 for a size set in the settings
  // block that the printer does not list). SetPaperIndex raises "Paper
  // index out of range" outside Papers and "Printing in progress" in a job.
  const std::vector<TPrinterPaper>& Papers();
  // The paper sizes of printer Index of Printers (none outside it), for a
  // choice before that printer is selected.
  std::vector<TPrinterPaper> PrinterPapers(Integer Index);
  // The index in PrinterPapers(Index) of that printer's default paper.
  Integer DefaultPaperIndex(Integer Index);
  Integer PaperIndex();
  void SetPaperIndex(Integer Value);
  // Whether the selected printer is one of the server's queues.
  bool IsQueue();
  // Linux addition: the server's id of the running job, or of the last one
  // sent to a queue; 0 before any.
  Integer JobId() const { return FJobId; }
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
  // Selects printer Index, taking its default settings when it is another one.
  void SelectPrinter(Integer Index);
  void ApplyPaper(const TPrinterPaper& Paper);
  const TPrintQueue* SelectedQueue();
  void EndQueueJob();

  HGLOBAL FDeviceMode = nullptr;
  HDC FDC = nullptr;
  TPrinterState FState = psNoHandle;
  std::unique_ptr<TCanvas> FCanvas;
  std::unique_ptr<TStrings> FPrinters;
  std::vector<TPrintQueue> FQueues;
  std::vector<TPrinterPaper> FPapers;
  std::unique_ptr<TPrintQueueJob> FJob;
  Integer FJobId = 0;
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
