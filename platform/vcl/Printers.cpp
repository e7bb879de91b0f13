// The printer object over the platform's PDF printer device contexts.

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

VX_IMPLEMENT_CLASS(EPrinter)
VX_IMPLEMENT_CLASS(TPrinter)

namespace {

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
  TModeLock(const TModeLock&) = delete;
  TModeLock& operator=(const TModeLock&) = delete;
  DEVMODE* operator->() const { return FMode; }
  DEVMODE& operator*() const { return *FMode; }

 private:
  HGLOBAL FMem;
  DEVMODE* FMode;
};

}  // namespace

String PrinterOutputFileName() {
  if (!OutputFileName().empty()) return OutputFileName();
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
  std::strncpy(Mode.dmDeviceName, PdfPrinterName, CCHDEVICENAME_DM - 1);
  Mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_YRESOLUTION;
  FDeviceMode = GlobalAllocBytes(&Mode, sizeof(Mode));
  if (!FDeviceMode) throw EOutOfResources(SOutOfResources);
}

TPrinter::~TPrinter() {
  if (CurrentPrinter() == this) CurrentPrinter() = nullptr;
  if (FPrinting && FDC) AbortDoc(FDC);
  FreeHandle();
  GlobalFree(FDeviceMode);
}

void TPrinter::CheckPrinting(bool Value) const {
  if (FPrinting != Value) throw EPrinter(Value ? SNotPrinting : SPrinting);
}

void TPrinter::CheckInstalled() {
  // The list follows the platform's: a printer that went away takes the
  // device context with it (not in a job, which keeps its file).
  if (FListed && (FPrinters->Count() > 0) == Installed()) return;
  FPrinters->Clear();
  if (Installed()) {
    String Name = PdfPrinterName;
    FPrinters->Add(Name.append(" on ").append(PdfPrinterDriver));
    FPrinterIndex = 0;
  } else {
    FPrinterIndex = -1;
  }
  FListed = true;
  if (!FPrinting) FreeHandle();
}

void TPrinter::FreeHandle() {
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
  if (Value == -1) Value = FPrinters->Count() > 0 ? 0 : -1;
  if (Value < -1 || Value >= FPrinters->Count()) throw EPrinter(SPrinterIndexError);
  FPrinterIndex = Value;
  FreeHandle();
}

HDC TPrinter::Handle() {
  CheckInstalled();
  if (FPrinterIndex < 0) throw EPrinter(SNoDefaultPrinter);
  if (!FDC) {
    TModeLock Mode(FDeviceMode);
    const String Output = OutputFileName();
    FDC = CreateDC(PdfPrinterDriver, PdfPrinterName, Output.c_str(), &*Mode);
    if (!FDC) throw EPrinter(SPrintingFailed, {Output});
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

TPrinterCapabilities TPrinter::Capabilities() const { return TPrinterCapabilities{pcCopies, pcOrientation, pcCollation}; }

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

Integer TPrinter::PageWidth() { return GetDeviceCaps(Handle(), HORZRES); }
Integer TPrinter::PageHeight() { return GetDeviceCaps(Handle(), VERTRES); }

String TPrinter::OutputFileName() const { return FFileName.empty() ? PrinterOutputFileName() : FFileName; }

void TPrinter::BeginDoc() {
  CheckPrinting(false);
  HDC DC = Handle();
  Canvas();
  const String Output = OutputFileName();
  DOCINFO Info;
  Info.lpszDocName = FTitle.c_str();
  Info.lpszOutput = Output.c_str();
  if (StartDoc(DC, &Info) == SP_ERROR) throw EPrinter(SPrintingFailed, {Output});
  if (StartPage(DC) == SP_ERROR) {
    AbortDoc(DC);
    throw EPrinter(SPrintingFailed, {Output});
  }
  FPrinting = true;
  FAborted = false;
  FPageNumber = 1;
}

void TPrinter::EndDoc() {
  CheckPrinting(true);
  FPrinting = false;
  FAborted = false;
  FPageNumber = 0;
  const bool Done = EndPage(FDC) != SP_ERROR;
  if (::vx::EndDoc(FDC) == SP_ERROR || !Done) throw EPrinter(SPrintingFailed, {OutputFileName()});
}

void TPrinter::NewPage() {
  CheckPrinting(true);
  if (EndPage(FDC) == SP_ERROR || StartPage(FDC) == SP_ERROR) throw EPrinter(SPrintingFailed, {OutputFileName()});
  ++FPageNumber;
  // Each page starts with the canvas's own pen, brush and font again.
  if (FCanvas) FCanvas->Refresh();
}

void TPrinter::Abort() {
  CheckPrinting(true);
  AbortDoc(FDC);
  FAborted = true;
  FPrinting = false;
  FPageNumber = 0;
}

void TPrinter::GetPrinter(String& ADevice, String& ADriver, String& APort, HGLOBAL& ADeviceMode) {
  CheckInstalled();
  ADevice = FPrinterIndex >= 0 ? String(PdfPrinterName) : String();
  ADriver = FPrinterIndex >= 0 ? String(PdfPrinterDriver) : String();
  APort = OutputFileName();
  ADeviceMode = FDeviceMode;
}

void TPrinter::SetPrinter(const String& ADevice, const String& ADriver, const String& APort, HGLOBAL ADeviceMode) {
  (void)ADriver;
  CheckPrinting(false);
  CheckInstalled();
  if (FPrinters->Count() == 0 || !SameText(ADevice, PdfPrinterName))
    throw EPrinter(SPrinterNotInstalled, {ADevice});
  if (ADeviceMode && ADeviceMode != FDeviceMode) {
    TBytes Bytes;
    if (!GlobalBytes(ADeviceMode, Bytes) || Bytes.size() < sizeof(DEVMODE)) throw EPrinter(SPrinterNotInstalled, {ADevice});
    TModeLock Mode(FDeviceMode);
    std::memcpy(&*Mode, Bytes.data(), sizeof(DEVMODE));
    Mode->dmDeviceName[CCHDEVICENAME_DM - 1] = '\0';
  }
  if (!APort.empty()) FFileName = APort;
  FPrinterIndex = 0;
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
  TPrinter* Old = Printer();
  CurrentPrinter() = NewPrinter;
  return Old;
}

}  // namespace vx
