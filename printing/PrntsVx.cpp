// The forwarding printer: every call goes to the platform's current printer.

#include "printing/PrntsVx.h"

#include <memory>

#include "platform/win/Gdi.h"

namespace vx {

// Passes job control, settings and metrics to whatever printer the platform holds at the moment of
// the call, so there is nothing to refresh after the user picks another one. The full page size
// and the resolution are worked out here, from device capabilities read through that printer's
// handle. A single instance, created during static initialisation, serves all callers of
// VirtualPrinter().
VX_IMPLEMENT_CLASS(TVirtualPrinter)

bool TVirtualPrinter::GetAborted() { return ::vx::Printer()->Aborted(); }
TCanvas* TVirtualPrinter::GetCanvas() { return ::vx::Printer()->Canvas(); }
TPrinterCapabilities TVirtualPrinter::GetCapabilities() { return ::vx::Printer()->Capabilities(); }
TStrings* TVirtualPrinter::GetFonts() { return ::vx::Printer()->Fonts(); }
HDC TVirtualPrinter::GetHandle() { return ::vx::Printer()->Handle(); }
Integer TVirtualPrinter::GetCopies() { return ::vx::Printer()->Copies(); }
TPrinterOrientation TVirtualPrinter::GetOrientation() { return ::vx::Printer()->Orientation(); }
Integer TVirtualPrinter::GetPageHeight() { return ::vx::Printer()->PageHeight(); }
Integer TVirtualPrinter::GetPageWidth() { return ::vx::Printer()->PageWidth(); }
Integer TVirtualPrinter::GetPageNumber() { return ::vx::Printer()->PageNumber(); }
bool TVirtualPrinter::GetPrinting() { return ::vx::Printer()->Printing(); }
String TVirtualPrinter::GetTitle() { return ::vx::Printer()->Title(); }

// PHYSICALOFFSETX is the distance from the sheet's left edge to the printable area, in device
// pixels. A printable width of 4800 with an offset of 75 gives 4800 + 2 * 75 = 4950.
Integer TVirtualPrinter::GetFullPageWidth() {
  TPrinter* P = ::vx::Printer();
  return P->PageWidth() + 2 * GetDeviceCaps(P->Handle(), PHYSICALOFFSETX);
}

// Same sum as the width, with the offset of the printable area from the sheet's top edge counted
// twice.
Integer TVirtualPrinter::GetFullPageHeight() {
  TPrinter* P = ::vx::Printer();
  return P->PageHeight() + 2 * GetDeviceCaps(P->Handle(), PHYSICALOFFSETY);
}

Integer TVirtualPrinter::GetPrinterIndex() { return ::vx::Printer()->PrinterIndex(); }
TStrings* TVirtualPrinter::GetPrinters() { return ::vx::Printer()->Printers(); }
Integer TVirtualPrinter::GetPixelsPerInchX() { return GetDeviceCaps(::vx::Printer()->Handle(), LOGPIXELSX); }
Integer TVirtualPrinter::GetPixelsPerInchY() { return GetDeviceCaps(::vx::Printer()->Handle(), LOGPIXELSY); }
void TVirtualPrinter::SetPrinterIndex(Integer Value) { ::vx::Printer()->SetPrinterIndex(Value); }
void TVirtualPrinter::SetCopies(Integer Value) { ::vx::Printer()->SetCopies(Value); }
void TVirtualPrinter::SetOrientation(TPrinterOrientation Value) { ::vx::Printer()->SetOrientation(Value); }
void TVirtualPrinter::SetTitle(const String& Value) { ::vx::Printer()->SetTitle(Value); }
void TVirtualPrinter::Abort() { ::vx::Printer()->Abort(); }
void TVirtualPrinter::BeginDoc() { ::vx::Printer()->BeginDoc(); }
void TVirtualPrinter::EndDoc() { ::vx::Printer()->EndDoc(); }
void TVirtualPrinter::NewPage() { ::vx::Printer()->NewPage(); }

void TVirtualPrinter::GetPrinter(String& ADevice, String& ADriver, String& APort, HGLOBAL& ADeviceMode) {
  ::vx::Printer()->GetPrinter(ADevice, ADriver, APort, ADeviceMode);
}

void TVirtualPrinter::SetPrinter(const String& ADevice, const String& ADriver, const String& APort,
                                 HGLOBAL ADeviceMode) {
  ::vx::Printer()->SetPrinter(ADevice, ADriver, APort, ADeviceMode);
}

namespace {

// Made when the unit starts and freed when it ends.
std::unique_ptr<TVirtualPrinter>& TheVirtualPrinter() {
  // A function-level static is built at the first call, so static initialisers in other units can
  // ask for the printer before this unit's own have run.
  static std::unique_ptr<TVirtualPrinter> Value = std::make_unique<TVirtualPrinter>();
  return Value;
}

// Its constructor makes that first call, so the printer exists once this unit is initialised, even
// if nobody has asked for it.
struct TPrntsVxUnit {
  TPrntsVxUnit() { TheVirtualPrinter(); }
} PrntsVxUnit;

}  // namespace

// The pointer is borrowed: the unique_ptr keeps ownership, and callers must not delete it.
TVirtualPrinter* VirtualPrinter() { return TheVirtualPrinter().get(); }

}  // namespace vx
