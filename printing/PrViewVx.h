#pragma once
// The page preview. TPrinterPreview is the printer a print component draws
// on for a preview: it records each page as a metafile, tells its preview
// box how many pages exist, and replays the pages to a real printer later
// without running the component again. TPreviewBox is the control that
// shows the recorded pages one below the other, at a fixed scale or fitted
// to the window, zooms on a click and pans on a drag; it owns its preview
// printer. The preview window around a box is TPreviewFormVx (PrvFrmVx).

#include <memory>

#include "grids/GridsVx.h"
#include "platform/rtl/Events.h"
#include "platform/vcl/Printers.h"
#include "printing/PrntsVx.h"

namespace vx {

class TCanvas;
class TMetafile;
class TMetafileCanvas;
class TObjectListVx;
class TPreviewBox;
class TPrinter;

// Metrics the preview printer reports when its printer object lists no
// printer at all: an A4 sheet at 600 dots per inch, so that previews work
// on machines without printers.
extern Integer DefaultPrinterPhysicalOffSetX;   // 130
extern Integer DefaultPrinterPhysicalOffSetY;   // 150
extern Integer DefaultPrinterPageWidth;         // 4676
extern Integer DefaultPrinterPageHeight;        // 6744
extern Integer DefaultPrinterPixelsPerInchX;    // 600
extern Integer DefaultPrinterPixelsPerInchY;    // 600
extern Integer DefaultPrinterVerticalSizeMM;    // 285
extern Integer DefaultPrinterHorizontalSizeMM;  // 198

// ---------------------------------------------------------------------------
// The page recorder

// Records pages instead of printing them. It owns a private printer object
// whose settings (selected printer, orientation, copies, title) it reports,
// so that a preview is laid out for a real printer and can be printed on it
// afterwards. Idle, BeginDoc starts a recording (the pages of the previous
// one are dropped), NewPage completes a page, EndDoc completes the last;
// the pages stay until the next BeginDoc or destruction.
class TPrinterPreview : public TVirtualPrinter {
  VX_CLASS(TPrinterPreview, TVirtualPrinter)
 public:
  TPrinterPreview();
  ~TPrinterPreview() override;

  // The box that shows the pages (not owned; the box that makes this
  // printer sets itself).
  TPreviewBox* Previewer() const { return FPreviewer; }
  void SetPreviewer(TPreviewBox* Value) { FPreviewer = Value; }
  // The private printer object.
  TPrinter* Printer() const { return GetPropPrinter(); }
  // The print component whose page setup the preview's setup button opens;
  // handed to the box with a completed document.
  TComponent* PrinterSetupOwner() const { return FPrinterSetupOwner; }
  void SetPrinterSetupOwner(TComponent* Value) { FPrinterSetupOwner = Value; }
  const TNotifyEvent& OnPrinterSetupChanged() const { return FOnPrinterSetupChanged; }
  void SetOnPrinterSetupChanged(TNotifyEvent Value) { FOnPrinterSetupChanged = std::move(Value); }
  const TNotifyEvent& OnPrinterSetupDialog() const { return FOnPrinterSetupDialog; }
  void SetOnPrinterSetupDialog(TNotifyEvent Value) { FOnPrinterSetupDialog = std::move(Value); }

  // The operations of the printer interface, in its order.
  bool GetAborted() override;
  TCanvas* GetCanvas() override;
  TPrinterCapabilities GetCapabilities() override;
  TStrings* GetFonts() override;
  HDC GetHandle() override;
  Integer GetCopies() override;
  TPrinterOrientation GetOrientation() override;
  Integer GetPageHeight() override;
  Integer GetPageWidth() override;
  Integer GetPageNumber() override;
  bool GetPrinting() override;
  String GetTitle() override;
  Integer GetFullPageWidth() override;
  Integer GetFullPageHeight() override;
  Integer GetPrinterIndex() override;
  TStrings* GetPrinters() override;
  Integer GetPixelsPerInchX() override;
  Integer GetPixelsPerInchY() override;
  void SetPrinterIndex(Integer Value) override;
  void SetCopies(Integer Value) override;
  void SetOrientation(TPrinterOrientation Value) override;
  void SetTitle(const String& Value) override;
  // Only raises the flag: the document stays open until the drawing
  // component calls EndDoc.
  void Abort() override;
  void BeginDoc() override;
  void EndDoc() override;
  void NewPage() override;
  void GetPrinter(String& ADevice, String& ADriver, String& APort, HGLOBAL& ADeviceMode) override;
  void SetPrinter(const String& ADevice, const String& ADriver, const String& APort, HGLOBAL ADeviceMode) override;

  // The number of pages recorded, the one being recorded included.
  Integer RecordedPageCount() const;
  // Recorded page PageNo (1-based) at Canvas's origin at its recorded size
  // (replaying to a printer); nothing for a page that does not exist.
  void DrawPage(TObject* Sender, TCanvas* Canvas, Integer PageNo);
  // Page PageNo stretched into Rect (the preview box).
  void DrawPage(TObject* Sender, TCanvas* Canvas, Integer PageNo, const TRect& Rect);
  // Raises the box's OnOpenPreviewer with this printer as Sender.
  void OpenPreview();
  // Replays every recorded page to the private printer; nothing without pages.
  void Print();
  // No printer: the private printer object lists none.
  bool NoPrinter() const;

 protected:
  TPrinter* GetPropPrinter() const { return FPrinter.get(); }

 private:
  void OpenPageCanvas();
  void ChangedPreview();

  bool FAborted = false;
  std::unique_ptr<TMetafileCanvas> FMetafileCanvas;
  std::unique_ptr<TObjectListVx> FMetafileList;
  Integer FPageNumber = 0;
  TPreviewBox* FPreviewer = nullptr;
  std::unique_ptr<TPrinter> FPrinter;
  TComponent* FPrinterSetupOwner = nullptr;
  bool FPrinting = false;
  TNotifyEvent FOnPrinterSetupChanged;
  TNotifyEvent FOnPrinterSetupDialog;
};

// The current preview printer: when there is none, makes the preview
// window (owned by the application, kept in PreviewFormVx) and takes its
// box's printer. When the window's box is destroyed, the printer goes with
// it and the next call makes a new window.
TPrinterPreview* PrinterPreview();
// Makes NewPrinterPreview the current preview printer and returns the
// previous one; applications install their own preview window so.
TPrinterPreview* SetPrinterPreview(TPrinterPreview* NewPrinterPreview);
// A print component that goes away: the current preview printer (none is
// made) and its box stop naming it as their printer-setup owner.
void ReleasePrinterSetupOwner(TComponent* Owner);
// The platform's current printer, and the swap that makes NewPrinter
// current (returning the previous one); the preview runs its dialogs and
// jobs on its private printer so.
TPrinter* PrintersSetPrinter(TPrinter* NewPrinter);
TPrinter* PrintersPrinter();

// ---------------------------------------------------------------------------
// The preview box

enum TViewMode { vm500, vm200, vm150, vm100, vm75, vm50, vm25, vm10, vmPageWidth, vmFullPage };

// Shows the pages of its preview printer in one column of cells: column 0
// and 2 are side margins, row 0 and the last row top and bottom margins,
// page p sits in row p.
class TPreviewBox : public TCustomGridVx {
  VX_CLASS(TPreviewBox, TCustomGridVx)
 public:
  explicit TPreviewBox(TComponent* AOwner);
  // Frees its preview printer (which stops being the current one).
  ~TPreviewBox() override;

  Integer PageCount() const { return FPageCount; }
  void SetPageCount(Integer Value);
  Integer PageIndex() const { return FPageIndex; }
  // Clamped to 1..PageCount; scrolls the page to the top.
  void SetPageIndex(Integer Value);
  TPrinterPreview* Printer() const { return FPrinter; }
  void SetPrinter(TPrinterPreview* Value);
  TComponent* PrinterSetupOwner() const { return FPrinterSetupOwner; }
  void SetPrinterSetupOwner(TComponent* Value);
  TViewMode ViewMode() const { return FViewMode; }
  void SetViewMode(TViewMode Value);
  // The scale of the shown page in percent, from the last layout.
  Integer ScalePercent() const { return FScalePercent; }
  // Written by the preview printer with a completed document.
  const TNotifyEvent& OnPrinterSetupDialog() const { return FOnPrinterSetupDialog; }
  void SetOnPrinterSetupDialog(TNotifyEvent Value) { FOnPrinterSetupDialog = std::move(Value); }
  const TNotifyEvent& OnPrinterSetupChanged() const { return FOnPrinterSetupChanged; }
  void SetOnPrinterSetupChanged(TNotifyEvent Value) { FOnPrinterSetupChanged = std::move(Value); }
  // Pages, the current page or the printing state changed.
  const TNotifyEvent& OnPrinterPreviewChanged() const { return FOnPrinterPreviewChanged; }
  void SetOnPrinterPreviewChanged(TNotifyEvent Value) { FOnPrinterPreviewChanged = std::move(Value); }
  // The preview printer wants its window shown.
  const TNotifyEvent& OnOpenPreviewer() const { return FOnOpenPreviewer; }
  void SetOnOpenPreviewer(TNotifyEvent Value) { FOnOpenPreviewer = std::move(Value); }

  void UpdatePreview();
  // Lays the pages out for the view mode and the box's size.
  void UpdatePageSetup();
  // The page's size on screen.
  void GetPageDispaySize(Integer& W, Integer& H);
  void BeginLayout() { ++FLayoutChanging; }
  void EndLayout() { --FLayoutChanging; }
  bool LayoutChanging() const { return FLayoutChanging > 0; }
  // The platform's print dialog, then the chosen pages on the private printer.
  void PrintDialog();
  // The print component's page setup when one is hooked in, else the
  // platform's printer setup dialog.
  void PrinterSetupDialog();

 protected:
  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void WMSize(TMessage& Message) override;
  void WMCancelMode(TMessage& Message) override;

  Integer FScalePercent = 100;
  TPoint FOldMousePos;
  TPoint FOldRolPos;

 private:
  Integer FPageCount = 0;
  TViewMode FViewMode = vm100;
  Integer FPageIndex = 0;
  // The printer shown, and the one the box made and owns.
  TPrinterPreview* FPrinter = nullptr;
  std::unique_ptr<TPrinterPreview> FOwnedPrinter;
  TComponent* FPrinterSetupOwner = nullptr;
  TNotifyEvent FOnPrinterSetupDialog;
  TNotifyEvent FOnPrinterSetupChanged;
  TNotifyEvent FOnPrinterPreviewChanged;
  TNotifyEvent FOnOpenPreviewer;
  Integer FLayoutChanging = 0;

  // Page rows from FirstRow on get height H; the margin rows centre them.
  void LayOutRows(Integer FirstRow, Integer H);
  // The recorder completed page Count: shows it beside the ones before.
  void PagesCompleted(Integer Count);
  friend class TPrinterPreview;
};

// Loads the named cursor resource of the library and registers it under
// the first free screen cursor number, which it returns. Raises
// EOutOfResources "Cannot load cursor resource" when there is no such
// resource and "Too many user-defined cursors" when no number is free.
TCursor DefineCursor(const String& Name);
inline constexpr const char* STooManyUserCursorsVx = "Too many user-defined cursors";
// The screen cursor numbers of the zoom and drag cursors.
TCursor PreviewZoomCursor();
TCursor PreviewDragCursor();

}  // namespace vx
