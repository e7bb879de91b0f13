// The printer object over the platform's PDF printer device contexts and
// the print server's queues.

#include "platform/vcl/Printers.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Gdi.h"
#include "platform/win/GlobalMemory.h"

namespace vx {

// Keeps a printer's settings in a global memory block, makes a device context from them when one
// is needed, and runs one job at a time on it. CheckInstalled gathers the server's queues and the
// PDF printer into one list, and SelectPrinter writes a newly chosen printer's defaults into the
// block. Changing a setting drops the context, so the next Handle call builds it from the new
// values. A job runs from BeginDoc through any NewPage calls to EndDoc or Abort, with FPrinting
// guarding the order.
VX_IMPLEMENT_CLASS(EPrinter)
VX_IMPLEMENT_CLASS(TPrinter)

namespace {

// The static is built on the first call, so it is ready however early that comes. Inside TPrinter
// the same name means the member, which looks at FFileName first.
String& OutputFileName() {
  static String Name;
  return Name;
}

bool& Installed() {
  static bool Value = true;
  return Value;
}

TPrinter*& CurrentPrinter() {
  static TPrinter* Value = nullptr;
  return Value;
}

// The printer Printer() made. It lives as long as the process: freeing it
// at exit would reach the device contexts' table after that is gone.
TPrinter*& DefaultPrinter() {
  static TPrinter* Value = nullptr;
  return Value;
}

// The settings block, locked for the duration of one access.
class TModeLock {
 public:
  explicit TModeLock(HGLOBAL Mem) : FMem(Mem), FMode(static_cast<DEVMODE*>(GlobalLock(Mem))) {}
  ~TModeLock() {
    if (FMode) GlobalUnlock(FMem);
  }
  // A copy would unlock the block a second time.
  TModeLock(const TModeLock&) = delete;
  TModeLock& operator=(const TModeLock&) = delete;
  DEVMODE* operator->() const { return FMode; }
  DEVMODE& operator*() const { return *FMode; }

 private:
  HGLOBAL FMem;
  DEVMODE* FMode;
};

// The PDF printer's paper sizes, in tenths of a millimetre.
const TPrinterPaper PdfPapers[] = {
    {"Letter", "Letter", 2159, 2794, -1, -1, DMPAPER_LETTER}, {"Legal", "Legal", 2159, 3556, -1, -1, DMPAPER_LEGAL},
    {"A3", "A3", 2970, 4200, -1, -1, DMPAPER_A3},             {"A4", "A4", 2100, 2970, -1, -1, DMPAPER_A4},
    {"A5", "A5", 1480, 2100, -1, -1, DMPAPER_A5},
};
// A position in PdfPapers, to be changed when entries there move.
constexpr Integer PdfDefaultPaper = 3;  // A4

// A queue's paper: hundredths of a millimetre become tenths, and the
// margins the larger of the two opposite ones, as the sheet keeps them
// equal on both sides.
TPrinterPaper QueuePaper(const TPrintQueueMedia& M) {
  // Adding 5 rounds to the nearest tenth: a width of 21590 gives 2159, and side margins of 423 and
  // 635 give a MarginX of 64.
  auto Tenths = [](Integer V) { return (V + 5) / 10; };
  return {M.Name, M.Caption, Tenths(M.Width), Tenths(M.Length), Tenths(std::max(M.Left, M.Right)),
          Tenths(std::max(M.Top, M.Bottom)), 0};
}

}  // namespace

String PrinterOutputFileName() {
  if (!OutputFileName().empty()) return OutputFileName();
  // With an error code the call reports a missing temporary folder instead of throwing, and /tmp
  // takes its place.
  std::error_code Error;
  const std::filesystem::path Temp = std::filesystem::temp_directory_path(Error);
  return ((Error ? std::filesystem::path("/tmp") : Temp) / "vexor-print.pdf").string();
}

void SetPrinterOutputFileName(const String& Value) { OutputFileName() = Value; }

bool PrintersInstalled() { return Installed(); }
void SetPrintersInstalled(bool Value) { Installed() = Value; }

// ---------------------------------------------------------------------------
// TPrinter

TPrinter::TPrinter() : FPrinters(std::make_unique<TStringList>()) {
  DEVMODE Mode;
  // The block starts under the PDF printer's name, so SelectPrinter takes a first choice of that
  // printer as no change and keeps these settings.
  std::strncpy(Mode.dmDeviceName, PdfPrinterName, CCHDEVICENAME_DM - 1);
  Mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_YRESOLUTION;
  FDeviceMode = GlobalAllocBytes(&Mode, sizeof(Mode));
  if (!FDeviceMode) throw EOutOfResources(SOutOfResources);
}

TPrinter::~TPrinter() {
  // Otherwise Printer() would go on returning a destroyed object; with null it falls back to the
  // default one.
  if (CurrentPrinter() == this) CurrentPrinter() = nullptr;
  if (FPrinting && FDC) AbortDoc(FDC);
  // A job that was not ended is cancelled with it.
  FJob.reset();
  FreeHandle();
  GlobalFree(FDeviceMode);
}

void TPrinter::CheckPrinting(bool Value) const {
  if (FPrinting != Value) throw EPrinter(Value ? SNotPrinting : SPrinting);
}

void TPrinter::CheckInstalled() {
  // The list follows the platform's: a printer that went away takes the
  // device context with it. A job keeps its printer until it ends.
  if (FPrinting || (FListed && (FPrinters->Count() > 0) == Installed())) return;
  FPrinters->Clear();
  FQueues.clear();
  FPrinterIndex = -1;
  if (Installed()) {
    FQueues = ListPrintQueues();
    for (const TPrintQueue& Q : FQueues) FPrinters->Add(Q.Name);
    // Added after the queues, so both lists share their indexes. With two queues the PDF printer
    // is index 2, for which SelectedQueue returns null.
    FPrinters->Add(PdfPrinterCaption);
  }
  // Must be set before SelectPrinter, which comes back here through PrinterPapers and would
  // otherwise start the listing again without end.
  FListed = true;
  SelectPrinter(FPrinters->Count() > 0 ? 0 : -1);
  FreeHandle();
}

const TPrintQueue* TPrinter::SelectedQueue() {
  CheckInstalled();
  if (FPrinterIndex < 0 || FPrinterIndex >= static_cast<Integer>(FQueues.size())) return nullptr;
  return &FQueues[static_cast<std::size_t>(FPrinterIndex)];
}

bool TPrinter::IsQueue() { return SelectedQueue() != nullptr; }

void TPrinter::SelectPrinter(Integer Index) {
  const String Before = TModeLock(FDeviceMode)->dmDeviceName;
  FPrinterIndex = Index;
  FPapers = PrinterPapers(Index);
  // With no printer the block keeps its old name and settings.
  if (Index < 0) return;
  const bool Queue = Index < static_cast<Integer>(FQueues.size());
  const TPrintQueue* Q = Queue ? &FQueues[static_cast<std::size_t>(Index)] : nullptr;
  // Cut to the length the block can hold; a longer queue name would otherwise never equal the
  // stored one, and selecting it again would reset its paper.
  const String Device = (Q ? Q->Name : String(PdfPrinterName)).substr(0, CCHDEVICENAME_DM - 1);
  if (Device == Before) return;
  // Another printer: its name, its default paper and resolution.
  {
    TModeLock Mode(FDeviceMode);
    // Clearing the whole field supplies the closing zero, as strncpy writes at most one character
    // less than it holds.
    std::memset(Mode->dmDeviceName, 0, sizeof(Mode->dmDeviceName));
    std::strncpy(Mode->dmDeviceName, Device.c_str(), CCHDEVICENAME_DM - 1);
    const Integer Dpi = Q && Q->DefaultResolution > 0 ? Q->DefaultResolution : 600;
    Mode->dmPrintQuality = Mode->dmYResolution = static_cast<SHORT>(Dpi);
  }
  // A queue that lists no sizes gets A4, as the PDF printer does.
  const Integer Paper = DefaultPaperIndex(Index);
  // FPapers was refilled for Index above, so the default index fits it.
  ApplyPaper(Paper >= 0 ? FPapers[static_cast<std::size_t>(Paper)] : PdfPapers[PdfDefaultPaper]);
}

std::vector<TPrinterPaper> TPrinter::PrinterPapers(Integer Index) {
  CheckInstalled();
  std::vector<TPrinterPaper> Result;
  if (Index < 0 || Index >= FPrinters->Count()) return Result;
  if (Index == FPrinters->Count() - 1) return {std::begin(PdfPapers), std::end(PdfPapers)};
  for (const TPrintQueueMedia& M : FQueues[static_cast<std::size_t>(Index)].Media) Result.push_back(QueuePaper(M));
  return Result;
}

Integer TPrinter::DefaultPaperIndex(Integer Index) {
  CheckInstalled();
  if (Index < 0 || Index >= FPrinters->Count()) return -1;
  if (Index == FPrinters->Count() - 1) return PdfDefaultPaper;
  return FQueues[static_cast<std::size_t>(Index)].DefaultMedia;
}

void TPrinter::ApplyPaper(const TPrinterPaper& Paper) {
  TModeLock Mode(FDeviceMode);
  Mode->dmPaperSize = Paper.PaperSize;
  // A PDF size goes by its number and clears both flags. A queue's size has the number 0 and goes
  // by its lengths.
  if (Paper.PaperSize) {
    Mode->dmFields &= ~(DM_PAPERWIDTH | DM_PAPERLENGTH);
    Mode->dmPaperWidth = Mode->dmPaperLength = 0;
  } else {
    Mode->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
    // The field is a SHORT, so a length stops at 32767 tenths, about 3.28 metres, instead of
    // wrapping round.
    Mode->dmPaperWidth = static_cast<SHORT>(std::clamp<Integer>(Paper.Width, 1, 32767));
    Mode->dmPaperLength = static_cast<SHORT>(std::clamp<Integer>(Paper.Height, 1, 32767));
  }
  Mode->dmMarginX = static_cast<SHORT>(std::clamp<Integer>(Paper.MarginX, -1, 32767));
  Mode->dmMarginY = static_cast<SHORT>(std::clamp<Integer>(Paper.MarginY, -1, 32767));
}

const std::vector<TPrinterPaper>& TPrinter::Papers() {
  CheckInstalled();
  return FPapers;
}

Integer TPrinter::PaperIndex() {
  CheckInstalled();
  TModeLock Mode(FDeviceMode);
  const bool Sized = (Mode->dmFields & DM_PAPERWIDTH) && (Mode->dmFields & DM_PAPERLENGTH);
  for (std::size_t I = 0; I < FPapers.size(); ++I) {
    const TPrinterPaper& P = FPapers[I];
    // The first match counts. With both flags set, 2100 by 2970 finds a queue's A4; without them
    // the number decides, and 0 matches nothing.
    if (Sized ? P.Width == Mode->dmPaperWidth && P.Height == Mode->dmPaperLength
              : P.PaperSize != 0 && P.PaperSize == Mode->dmPaperSize)
      return static_cast<Integer>(I);
  }
  return -1;
}

void TPrinter::SetPaperIndex(Integer Value) {
  CheckPrinting(false);
  CheckInstalled();
  if (Value < 0 || Value >= static_cast<Integer>(FPapers.size())) throw EPrinter(SPaperIndexError);
  ApplyPaper(FPapers[static_cast<std::size_t>(Value)]);
  ChangeMode();
}

void TPrinter::FreeHandle() {
  // The canvas lets go of the context before it is deleted, so it is not left holding a dead
  // handle.
  if (FCanvas) FCanvas->SetHandle(nullptr);
  if (FDC) DeleteDC(FDC);
  FDC = nullptr;
  FState = psNoHandle;
}

void TPrinter::ChangeMode() {
  // Settings reach the device context when it is made again.
  FreeHandle();
}

void TPrinter::Refresh() {
  CheckPrinting(false);
  // Forces a new listing; the test in CheckInstalled alone would not notice an added or removed
  // queue.
  FListed = false;
  CheckInstalled();
  FreeHandle();
}

TStrings* TPrinter::Printers() {
  CheckInstalled();
  return FPrinters.get();
}

Integer TPrinter::PrinterIndex() {
  CheckInstalled();
  return FPrinterIndex;
}

void TPrinter::SetPrinterIndex(Integer Value) {
  CheckPrinting(false);
  CheckInstalled();
  // -1 becomes the first printer, or stays -1 when the list is empty. With two queues, 0 to 2 are
  // accepted and 3 raises the error.
  if (Value == -1) Value = FPrinters->Count() > 0 ? 0 : -1;
  if (Value < -1 || Value >= FPrinters->Count()) throw EPrinter(SPrinterIndexError);
  SelectPrinter(Value);
  FreeHandle();
}

HDC TPrinter::Handle() {
  CheckInstalled();
  if (FPrinterIndex < 0) throw EPrinter(SNoDefaultPrinter);
  if (!FDC) {
    const TPrintQueue* Queue = SelectedQueue();
    TModeLock Mode(FDeviceMode);
    // A queue's job names its own file when it begins.
    const String Output = Queue ? String() : OutputFileName();
    FDC = CreateDC(Queue ? QueuePrinterDriver : PdfPrinterDriver, Mode->dmDeviceName, Output.c_str(), &*Mode);
    if (!FDC) throw EPrinter(SPrintingFailed, {Queue ? Queue->Name : Output});
    FState = psHandleDC;
  }
  return FDC;
}

TCanvas* TPrinter::Canvas() {
  if (!FCanvas) FCanvas = std::make_unique<TCanvas>();
  HDC DC = Handle();
  if (!FCanvas->HandleAllocated() || FCanvas->Handle() != DC) {
    FCanvas->SetHandle(DC);
    // Point sizes print at the printer's resolution.
    FCanvas->Font()->SetPixelsPerInch(GetDeviceCaps(DC, LOGPIXELSY));
  }
  return FCanvas.get();
}

TPrinterCapabilities TPrinter::Capabilities() const {
  // A const method cannot refresh the list, so this answers from the last selection. Before any
  // listing the index is -1 and gives the PDF printer's set.
  if (FPrinterIndex < 0 || FPrinterIndex >= static_cast<Integer>(FQueues.size()))
    return TPrinterCapabilities{pcCopies, pcOrientation, pcCollation};
  // A queue can what its options offer.
  const TPrintQueue& Q = FQueues[static_cast<std::size_t>(FPrinterIndex)];
  TPrinterCapabilities Result{pcCollation};
  if (Q.MaxCopies > 1) Result.Include(pcCopies);
  if (Q.Landscape) Result.Include(pcOrientation);
  return Result;
}

Integer TPrinter::Copies() const {
  TModeLock Mode(FDeviceMode);
  return Mode->dmCopies;
}

void TPrinter::SetCopies(Integer Value) {
  CheckPrinting(false);
  {
    TModeLock Mode(FDeviceMode);
    Mode->dmCopies = static_cast<SHORT>(std::clamp<Integer>(Value, 1, 9999));
  }
  ChangeMode();
}

// The printer draws with the fonts the screen has.
TStrings* TPrinter::Fonts() { return Screen()->Fonts(); }

TPrinterOrientation TPrinter::Orientation() const {
  TModeLock Mode(FDeviceMode);
  return Mode->dmOrientation == DMORIENT_LANDSCAPE ? poLandscape : poPortrait;
}

void TPrinter::SetOrientation(TPrinterOrientation Value) {
  CheckPrinting(false);
  {
    TModeLock Mode(FDeviceMode);
    Mode->dmOrientation = Value == poLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  }
  ChangeMode();
}

// Makes the context when there is none, so this raises EPrinter without a printer.
Integer TPrinter::PageWidth() { return GetDeviceCaps(Handle(), HORZRES); }
Integer TPrinter::PageHeight() { return GetDeviceCaps(Handle(), VERTRES); }

String TPrinter::OutputFileName() const { return FFileName.empty() ? PrinterOutputFileName() : FFileName; }

void TPrinter::BeginDoc() {
  CheckPrinting(false);
  HDC DC = Handle();
  Canvas();
  String Output = OutputFileName();
  // On a queue the job is made first: a queue that refuses it stops the
  // run before anything is drawn.
  if (const TPrintQueue* Queue = SelectedQueue()) {
    TPrintJobOptions Options;
    Options.Copies = Copies();
    Options.Landscape = Orientation() == poLandscape;
    // A size the list does not hold gives -1 and leaves Media empty, so the queue's default
    // applies.
    if (const Integer Paper = PaperIndex(); Paper >= 0) Options.Media = FPapers[static_cast<std::size_t>(Paper)].Name;
    // If this throws, FPrinting is still false and the printer can be used again.
    FJob = std::make_unique<TPrintQueueJob>(Queue->Name, FTitle, Options);
    FJobId = FJob->Id();
    Output = FJob->DocumentFile();
  }
  DOCINFO Info;
  // Info holds bare pointers, so FTitle and Output must stay unchanged until StartDoc returns.
  Info.lpszDocName = FTitle.c_str();
  Info.lpszOutput = Output.c_str();
  bool Started = StartDoc(DC, &Info) != SP_ERROR;
  // The document is already open when its first page fails, so it has to be aborted.
  if (Started && StartPage(DC) == SP_ERROR) {
    AbortDoc(DC);
    Started = false;
  }
  if (!Started) {
    // Copied first, because Queue() refers into the job that the reset destroys.
    const String Name = FJob ? FJob->Queue() : Output;
    FJob.reset();
    throw EPrinter(SPrintingFailed, {Name});
  }
  FPrinting = true;
  FAborted = false;
  FPageNumber = 1;
}

void TPrinter::EndDoc() {
  CheckPrinting(true);
  // Cleared before the calls that can fail, so an exception does not leave the printer stuck in a
  // job.
  FPrinting = false;
  FAborted = false;
  FPageNumber = 0;
  const bool Done = EndPage(FDC) != SP_ERROR;
  // The call stands before Done, so the document is closed even when its last page failed. The
  // full name is needed because the member EndDoc hides the function.
  const bool Written = ::vx::EndDoc(FDC) != SP_ERROR && Done;
  if (!FJob) {
    if (!Written) throw EPrinter(SPrintingFailed, {OutputFileName()});
    return;
  }
  // A local owner: if a line below throws, the job is destroyed, which cancels it unless that was
  // done already, and FJob is empty for the next run.
  std::unique_ptr<TPrintQueueJob> Job = std::move(FJob);
  if (!Written) throw EPrinter(SPrintingFailed, {Job->Queue()});
  Job->Send();
}

void TPrinter::NewPage() {
  CheckPrinting(true);
  // On failure FPrinting stays set and the page number unchanged, so the caller still has to end
  // the job.
  if (EndPage(FDC) == SP_ERROR || StartPage(FDC) == SP_ERROR) throw EPrinter(SPrintingFailed, {OutputFileName()});
  ++FPageNumber;
  // Each page starts with the canvas's own pen, brush and font again.
  if (FCanvas) FCanvas->Refresh();
}

void TPrinter::Abort() {
  CheckPrinting(true);
  AbortDoc(FDC);
  if (FJob) FJob->Cancel();
  FJob.reset();
  // Stays true until the next BeginDoc succeeds.
  FAborted = true;
  FPrinting = false;
  FPageNumber = 0;
}

void TPrinter::GetPrinter(String& ADevice, String& ADriver, String& APort, HGLOBAL& ADeviceMode) {
  // Runs CheckInstalled, so it must come before FPrinterIndex is read.
  const TPrintQueue* Queue = SelectedQueue();
  ADevice = Queue ? Queue->Name : FPrinterIndex >= 0 ? String(PdfPrinterName) : String();
  ADriver = Queue ? String(QueuePrinterDriver) : FPrinterIndex >= 0 ? String(PdfPrinterDriver) : String();
  APort = Queue ? Queue->Name : OutputFileName();
  ADeviceMode = FDeviceMode;
}

void TPrinter::SetPrinter(const String& ADevice, const String& ADriver, const String& APort, HGLOBAL ADeviceMode) {
  (void)ADriver;
  CheckPrinting(false);
  CheckInstalled();
  Integer Index = -1;
  if (FPrinters->Count() > 0 && (SameText(ADevice, PdfPrinterName) || SameText(ADevice, PdfPrinterCaption)))
    Index = FPrinters->Count() - 1;
  for (std::size_t I = 0; I < FQueues.size() && Index < 0; ++I)
    if (SameText(ADevice, FQueues[I].Name)) Index = static_cast<Integer>(I);
  if (Index < 0) throw EPrinter(SPrinterNotInstalled, {ADevice});
  TBytes Bytes;
  // This printer's own handle needs no copy, since changes made through it are already in the
  // block.
  const bool Copy = ADeviceMode && ADeviceMode != FDeviceMode;
  // Tested before SelectPrinter, so a block that is too small leaves the old selection in place.
  if (Copy && (!GlobalBytes(ADeviceMode, Bytes) || Bytes.size() < sizeof(DEVMODE)))
    throw EPrinter(SPrinterNotInstalled, {ADevice});
  // Comes before the copy, or the new printer's default paper and resolution would overwrite the
  // caller's.
  SelectPrinter(Index);
  if (Copy) {
    TModeLock Mode(FDeviceMode);
    // The settings are the caller's, the device stays the one selected.
    String Device = Mode->dmDeviceName;
    std::memcpy(&*Mode, Bytes.data(), sizeof(DEVMODE));
    std::memset(Mode->dmDeviceName, 0, sizeof(Mode->dmDeviceName));
    std::strncpy(Mode->dmDeviceName, Device.c_str(), CCHDEVICENAME_DM - 1);
  }
  // GetPrinter gives a queue's name as its port, so a queue's port is not taken for a file name.
  if (!APort.empty() && Index == FPrinters->Count() - 1) FFileName = APort;
  ChangeMode();
}

// ---------------------------------------------------------------------------
// The current printer

TPrinter* Printer() {
  if (!CurrentPrinter()) {
    if (!DefaultPrinter()) DefaultPrinter() = new TPrinter();
    CurrentPrinter() = DefaultPrinter();
  }
  return CurrentPrinter();
}

TPrinter* SetPrinter(TPrinter* NewPrinter) {
  // Printer() makes the default object when there is no current one, so the caller gets a printer
  // it can put back later.
  TPrinter* Old = Printer();
  CurrentPrinter() = NewPrinter;
  return Old;
}

}  // namespace vx
