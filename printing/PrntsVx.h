#pragma once
// The printer every print component of the library draws on. A component
// is handed a TVirtualPrinter and never touches the platform printer
// itself: the class here forwards each operation to the process's current
// platform printer (Printer()), looked up anew at every call, and the
// preview printer (TPrinterPreview) derives from it and records pages
// instead. The same drawing code therefore makes paper and preview.
//
// The order every user keeps: set Orientation (and Title) before BeginDoc,
// draw on Canvas, NewPage between pages, EndDoc after the last one. A
// component that can stop reads Aborted between its own steps.

#include "platform/rtl/Object.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Printers.h"
#include "platform/win/WinTypes.h"

namespace vx {

class TCanvas;
class TStrings;

// The printer interface: a job, a canvas, page metrics and the printer's
// settings. It keeps no state: errors of the platform printer (no printer
// installed, a call outside a job) reach the caller as the printer raises them.
class TVirtualPrinter : public TObject {
  VX_CLASS(TVirtualPrinter, TObject)
 public:
  TVirtualPrinter() = default;
  ~TVirtualPrinter() override = default;

  // Properties, each read and written through the operations below.
  bool Aborted() { return GetAborted(); }
  TCanvas* Canvas() { return GetCanvas(); }
  TPrinterCapabilities Capabilities() { return GetCapabilities(); }
  Integer Copies() { return GetCopies(); }
  TStrings* Fonts() { return GetFonts(); }
  HDC Handle() { return GetHandle(); }
  TPrinterOrientation Orientation() { return GetOrientation(); }
  // The printable area in device pixels.
  Integer PageHeight() { return GetPageHeight(); }
  Integer PageWidth() { return GetPageWidth(); }
  Integer PageNumber() { return GetPageNumber(); }
  Integer PrinterIndex() { return GetPrinterIndex(); }
  // The sheet in device pixels: the printable area and the unprintable
  // margin, taken as equal on both sides.
  Integer FullPageWidth() { return GetFullPageWidth(); }
  Integer FullPageHeight() { return GetFullPageHeight(); }
  bool Printing() { return GetPrinting(); }
  TStrings* Printers() { return GetPrinters(); }
  String Title() { return GetTitle(); }
  Integer PixelsPerInchX() { return GetPixelsPerInchX(); }
  Integer PixelsPerInchY() { return GetPixelsPerInchY(); }

  // The operations, in this order; a descendant overrides all of them.
  virtual bool GetAborted();
  virtual TCanvas* GetCanvas();
  virtual TPrinterCapabilities GetCapabilities();
  virtual TStrings* GetFonts();
  virtual HDC GetHandle();
  virtual Integer GetCopies();
  virtual TPrinterOrientation GetOrientation();
  virtual Integer GetPageHeight();
  virtual Integer GetPageWidth();
  virtual Integer GetPageNumber();
  virtual bool GetPrinting();
  virtual String GetTitle();
  virtual Integer GetFullPageWidth();
  virtual Integer GetFullPageHeight();
  virtual Integer GetPrinterIndex();
  virtual TStrings* GetPrinters();
  virtual Integer GetPixelsPerInchX();
  virtual Integer GetPixelsPerInchY();
  virtual void SetPrinterIndex(Integer Value);
  virtual void SetCopies(Integer Value);
  virtual void SetOrientation(TPrinterOrientation Value);
  virtual void SetTitle(const String& Value);
  virtual void Abort();
  virtual void BeginDoc();
  virtual void EndDoc();
  virtual void NewPage();
  // The device, driver and port are strings here, so nothing can overrun a buffer.
  virtual void GetPrinter(String& ADevice, String& ADriver, String& APort, HGLOBAL& ADeviceMode);
  virtual void SetPrinter(const String& ADevice, const String& ADriver, const String& APort, HGLOBAL ADeviceMode);
};

// The process's forwarding printer, which the print components' Print uses.
TVirtualPrinter* VirtualPrinter();

}  // namespace vx
