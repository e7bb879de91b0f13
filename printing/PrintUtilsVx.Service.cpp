// The print service base: page settings, printer measurement, the page
// view at the print scale and the frame of a print job.

#include "printing/PrintUtilsVx.h"

#include <algorithm>

#include "dbctrls/DBCtrlsVx.h"
#include "foundation/DynVarsVx.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StringList.h"
#include "platform/win/Gdi.h"
#include "platform/win/Painting.h"
#include "printing/PrViewVx.h"
#include "printing/PrntsVx.h"

namespace vx {

// Runs a print job on a printer or on the preview. PrintTo sets the printer, begins the document,
// then calls InitData and PrintData, which derived services extend, and ends the document.
// InitData measures the device and works out the data area in device pixels. InitPageViewMode maps
// that area to scaled logical units, and ResetPageViewMode returns to pixels for headers and
// footers.
VX_IMPLEMENT_CLASS(TBasePrintServiceComponentVx)

namespace {

void Raise(const TNotifyEvent& Event, TObject* Sender) {
  if (Event) Event(Sender);
}

// Round(Dots × Inches), the margin in printer pixels.
Integer InchesToDots(Integer Dots, Currency Inches) { return Integer(Round((Currency(Dots) * Inches).ToExtended())); }

}  // namespace

TBasePrintServiceComponentVx::TBasePrintServiceComponentVx(TComponent* AOwner)
    : TComponent(AOwner),
      FPageFooter(std::make_unique<TPageColontitleVx>()),
      FPageHeader(std::make_unique<TPageColontitleVx>()),
      FPageMargins(std::make_unique<TPageMarginsVx>()),
      FSubstitutionVars(std::make_unique<TDynVarsVx>(this)) {}

TBasePrintServiceComponentVx::~TBasePrintServiceComponentVx() = default;

// Null makes CalcDeviceCaps measure the screen instead.
TCanvas* TBasePrintServiceComponentVx::GetControlCanvas() { return nullptr; }

// Before the first job there is no printer, so the canvas is null and the page sizes are 0.
TCanvas* TBasePrintServiceComponentVx::GetCanvas() const { return FPrinter ? FPrinter->Canvas() : nullptr; }

Integer TBasePrintServiceComponentVx::GetPageHeight() const { return FPrinter ? FPrinter->PageHeight() : 0; }

Integer TBasePrintServiceComponentVx::GetPageWidth() const { return FPrinter ? FPrinter->PageWidth() : 0; }

TDBRichEditVx* TBasePrintServiceComponentVx::GetSubstituteRichEdit() {
  if (!FSubstituteRichEdit) FSubstituteRichEdit.reset(CreateHiddenRichEditVx());
  return FSubstituteRichEdit.get();
}

void TBasePrintServiceComponentVx::FreeSubstituteRichEdit() { FSubstituteRichEdit.reset(); }

void TBasePrintServiceComponentVx::InitData() { CalcDeviceCaps(); }

void TBasePrintServiceComponentVx::PrintData() {}

void TBasePrintServiceComponentVx::PrintPageOutClientData() {
  PrintPageHeader();
  PrintPageFooter();
}

void TBasePrintServiceComponentVx::PreparePageInClientData() {}

void TBasePrintServiceComponentVx::PrintPageInClientData() {}

void TBasePrintServiceComponentVx::CalcDeviceCaps() {
  TVirtualPrinter* P = FPrinter;
  // Takes the unprintable border as equal on both sides: a sheet of 5100 with 4900 printable gives
  // 100.
  FPrnPhysOffSetX = (P->FullPageWidth() - P->PageWidth()) / 2;
  FPrnPhysOffSetY = (P->FullPageHeight() - P->PageHeight()) / 2;
  const Integer W = P->PageWidth(), H = P->PageHeight();
  // Without a control canvas the screen stands in for the control.
  if (TCanvas* C = GetControlCanvas()) {
    FLogPelsXOnControl = GetDeviceCaps(C->Handle(), LOGPIXELSX);
    FLogPelsYOnControl = GetDeviceCaps(C->Handle(), LOGPIXELSY);
  } else {
    HDC DC = GetDC(nullptr);
    FLogPelsXOnControl = GetDeviceCaps(DC, LOGPIXELSX);
    FLogPelsYOnControl = GetDeviceCaps(DC, LOGPIXELSY);
    ReleaseDC(nullptr, DC);
  }
  // Without an installed printer no device handle is asked for, and 600 dots per inch are assumed.
  if (P->Printers()->Count() == 0) {
    FLogPelsXOnPrinter = 600;
    FLogPelsYOnPrinter = 600;
  } else {
    FLogPelsXOnPrinter = GetDeviceCaps(P->Handle(), LOGPIXELSX);
    FLogPelsYOnPrinter = GetDeviceCaps(P->Handle(), LOGPIXELSY);
  }
  // Divides the larger density by the smaller: 600 and 96 give 6.25 in either order. A zero
  // divisor is raised to 1.
  auto Ratio = [](Integer A, Integer B) {
    const Integer Hi = std::max(A, B), Lo = std::max<Integer>(1, std::min(A, B));
    return Double(Hi) / Double(Lo);
  };
  FScaleX = Ratio(FLogPelsXOnPrinter, FLogPelsXOnControl);
  FScaleY = Ratio(FLogPelsYOnPrinter, FLogPelsYOnControl);
  const Integer X = FLogPelsXOnPrinter, Y = FLogPelsYOnPrinter;
  const TPageMarginsVx& M = *FPageMargins;
  // Margins count from the paper's edge, but pixel 0 is the corner of the printable area. At 600
  // dots per inch, with 1-inch margins, an offset of 100 and a width of 4900, the data runs from
  // 500 to 4400.
  FPhysDataPrintRec = TRect(InchesToDots(X, M.Left()) - FPrnPhysOffSetX, InchesToDots(Y, M.Top()) - FPrnPhysOffSetY,
                            W + FPrnPhysOffSetX - InchesToDots(X, M.Right()),
                            H + FPrnPhysOffSetY - InchesToDots(Y, M.Bottom()));
  // The average density over 72, so about one point: 600 by 600 gives 8.
  FPenW = Integer(Trunc((X + Y) / 144.0));
}

void TBasePrintServiceComponentVx::SetPrinterSetupDialog() {}

void TBasePrintServiceComponentVx::StartPrint() {
  FPrinter->BeginDoc();
  Raise(FOnBeforePrint, this);
  Raise(FOnBeforePrintPage, this);
}

void TBasePrintServiceComponentVx::EndPrint() {
  // Content handlers still see the scaled page view; those after the reset work in device pixels.
  Raise(FOnAfterPrintPageContent, this);
  ResetPageViewMode();
  Raise(FOnAfterPrintPage, this);
  Raise(FOnAfterPrint, this);
  FPrinter->EndDoc();
}

// The new page starts in device pixels with no header or footer; the caller prints these and then
// sets the page view again.
void TBasePrintServiceComponentVx::NewPage() {
  Raise(FOnAfterPrintPageContent, this);
  ResetPageViewMode();
  Raise(FOnAfterPrintPage, this);
  FPrinter->NewPage();
  Raise(FOnBeforePrintPage, this);
}

void TBasePrintServiceComponentVx::InitPageViewMode() {
  HDC DC = GetCanvas()->Handle();
  // Windows ignores the extents set below unless the map mode allows scaling.
  SetMapMode(DC, MM_ANISOTROPIC);
  SetWindowOrgEx(DC, 0, 0, nullptr);
  // Logical 0, 0 becomes the corner of the data area, so printing code needs no margins.
  SetViewportOrgEx(DC, FPhysDataPrintRec.Left, FPhysDataPrintRec.Top, nullptr);
  const Integer W = FPhysDataPrintRec.Width(), H = FPhysDataPrintRec.Height();
  FLogDataPrintRec = TRect(0, 0, W, H);
  if (FPrintDataScale == 100) {
    SetWindowExtEx(DC, 1, 1, nullptr);
    SetViewportExtEx(DC, 1, 1, nullptr);
    return;
  }
  if (FPrintDataScale <= 0) throw Exception(SPrintScaleNotPositiveVx);
  // The ratio of the two extents is the scale, while the logical area grows to match: 1000 pixels
  // at 50 % hold 2000 units.
  SetViewportExtEx(DC, W * FPrintDataScale, H * FPrintDataScale, nullptr);
  SetWindowExtEx(DC, W * 100, H * 100, nullptr);
  FLogDataPrintRec.Right = Integer(Round(Extended(W) * 100 / FPrintDataScale));
  FLogDataPrintRec.Bottom = Integer(Round(Extended(H) * 100 / FPrintDataScale));
}

void TBasePrintServiceComponentVx::ResetPageViewMode() {
  TCanvas* C = GetCanvas();
  // Lets a job that failed before it had a canvas be cleaned up.
  if (!C) return;
  HDC DC = C->Handle();
  SetMapMode(DC, MM_ANISOTROPIC);
  SetWindowOrgEx(DC, 0, 0, nullptr);
  SetViewportOrgEx(DC, 0, 0, nullptr);
  SetWindowExtEx(DC, 1, 1, nullptr);
  SetViewportExtEx(DC, 1, 1, nullptr);
}

void TBasePrintServiceComponentVx::Preview() {
  // The setup hook is installed before the job, so the preview can already offer it.
  SetPrinterSetupDialog();
  PrintTo(PrinterPreview());
}

void TBasePrintServiceComponentVx::Print() { PrintTo(VirtualPrinter()); }

void TBasePrintServiceComponentVx::PrintTo(TVirtualPrinter* VPrinter) {
  // A zero scale would only fail once the page view is set up, with a page
  // begun; refuse it before anything is printed.
  if (FScalingMode == smAdjustToScaleVx && FScale <= 0) throw Exception(SPrintScaleNotPositiveVx);
  FPrinter = VPrinter;
  VPrinter->SetOrientation(FOrientation);
  try {
    StartPrint();
    InitData();
    PrintData();
    EndPrint();
  } catch (...) {
    // The job ends with the failure, so that the printer is free for the
    // next one; the failure itself goes on to the caller.
    if (VPrinter->Printing()) {
      // A second failure while ending the document is swallowed, since it would otherwise replace
      // the first one.
      try {
        ResetPageViewMode();
        VPrinter->EndDoc();
      } catch (...) {
      }
    }
    FreeSubstituteRichEdit();
    throw;
  }
  FreeSubstituteRichEdit();
}

}  // namespace vx
