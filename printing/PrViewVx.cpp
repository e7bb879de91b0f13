// The page recorder and the preview box.

#include "printing/PrViewVx.h"

#include <algorithm>

#include "foundation/VexorVCL.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Gdi.h"
#include "platform/win/Input.h"
#include "platform/win/SystemInfo.h"
#include "printing/PrvFrmVx.h"

namespace vx {

// Records a document page by page as metafiles, shows the pages in a scrolling grid and replays
// them to a printer. A drawing component calls BeginDoc, NewPage and EndDoc on the recorder. The
// recorder writes page counts, the page index and setup hooks straight into its box, which lays
// out one row per page and calls back into DrawPage for each visible cell. Dialogs and jobs run
// with the recorder's private printer swapped in as the platform's current one. One process-wide
// pointer names the current recorder, and the recorder's destructor clears it.
VX_IMPLEMENT_CLASS(TPrinterPreview)
VX_IMPLEMENT_CLASS(TPreviewBox)

VX_PUBLISHED(TPreviewBox) {
  Prop("Align", &TPreviewBox::Align, &TPreviewBox::SetAlign).Default(alNone);
  Prop<Integer>("TabOrder", &TPreviewBox::TabOrder, &TPreviewBox::SetTabOrder).Default(-1);
  Prop("Visible", &TPreviewBox::Visible, &TPreviewBox::SetVisible).Default(true);
  Event<TNotifyEvent>("OnOpenPreviewer", &TPreviewBox::OnOpenPreviewer, &TPreviewBox::SetOnOpenPreviewer);
  Event<TNotifyEvent>("OnPrinterPreviewChanged", &TPreviewBox::OnPrinterPreviewChanged,
                      &TPreviewBox::SetOnPrinterPreviewChanged);
}

// These are plain variables read on each query, so an assignment shows at the next call. The dots,
// resolution and millimetres describe one sheet and belong together: 4676 dots at 600 per inch are
// 4676 * 25.4 / 600 = 198 mm.
Integer DefaultPrinterPhysicalOffSetX = 130;
Integer DefaultPrinterPhysicalOffSetY = 150;
Integer DefaultPrinterPageWidth = 4676;
Integer DefaultPrinterPageHeight = 6744;
Integer DefaultPrinterPixelsPerInchX = 600;
Integer DefaultPrinterPixelsPerInchY = 600;
Integer DefaultPrinterVerticalSizeMM = 285;
Integer DefaultPrinterHorizontalSizeMM = 198;

namespace {

// The reference lets callers assign through it. The pointer does not own the recorder, so whoever
// destroys the recorder must see it cleared, which ~TPrinterPreview does.
TPrinterPreview*& CurrentPrinterPreview() {
  static TPrinterPreview* Value = nullptr;
  return Value;
}

// Puts the previous platform printer back however the block is left.
class TPrinterSwap {
 public:
  // PrintersSetPrinter returns the printer it replaces, so nested swaps unwind in reverse order.
  // Copying is deleted because a second destructor would restore the old printer twice.
  explicit TPrinterSwap(TPrinter* Printer) : FOld(PrintersSetPrinter(Printer)) {}
  ~TPrinterSwap() { PrintersSetPrinter(FOld); }
  TPrinterSwap(const TPrinterSwap&) = delete;
  TPrinterSwap& operator=(const TPrinterSwap&) = delete;

 private:
  TPrinter* FOld;
};

// The information context only answers queries and cannot be drawn on. The floor of 1 matters
// because OpenPageCanvas divides by the result, and GetDeviceCaps can answer 0.
Integer ScreenPixelsPerInch() {
  HDC DC = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  const Integer Dpi = std::max(1, GetDeviceCaps(DC, LOGPIXELSX));
  DeleteDC(DC);
  return Dpi;
}

// Replays page PageNo of Pages into R; a page without a picture yet (the
// one being recorded) draws nothing.
void DrawRecordedPage(TObjectListVx& Pages, TCanvas* Canvas, Integer PageNo, const TRect& R) {
  // Page numbers start at 1 and the list at 0. The range check also covers a box that still has
  // rows from a longer earlier document after BeginDoc has emptied the list.
  if (!Canvas || PageNo < 1 || PageNo > Pages.Count()) return;
  auto* Page = static_cast<TMetafile*>(Pages.Items(PageNo - 1));
  if (Page->Handle()) Canvas->StretchDraw(R, Page);
}

}  // namespace

// ---------------------------------------------------------------------------
// TPrinterPreview

TPrinterPreview::TPrinterPreview()
    : FMetafileList(std::make_unique<TObjectListVx>()), FPrinter(std::make_unique<TPrinter>()) {}

TPrinterPreview::~TPrinterPreview() {
  // The process's preview printer is never one that is gone.
  if (CurrentPrinterPreview() == this) CurrentPrinterPreview() = nullptr;
  // The canvas goes before the list, because closing it writes the finished recording into a
  // metafile that the list still holds.
  FMetafileCanvas.reset();
  for (Integer I = 0; I < FMetafileList->Count(); ++I) delete FMetafileList->Items(I);
  FMetafileList->Clear();
}

// Asked afresh on each call and not cached here. The size and resolution getters use it to choose
// between the default sheet and the private printer. GetHandle has no such fallback, so code that
// wants device metrics checks this first, as GetPageDispaySize does.
bool TPrinterPreview::NoPrinter() const { return FPrinter->Printers()->Count() == 0; }

bool TPrinterPreview::GetAborted() { return FAborted; }
TCanvas* TPrinterPreview::GetCanvas() { return FMetafileCanvas.get(); }
TPrinterCapabilities TPrinterPreview::GetCapabilities() { return FPrinter->Capabilities(); }
TStrings* TPrinterPreview::GetFonts() { return FPrinter->Fonts(); }
HDC TPrinterPreview::GetHandle() { return FPrinter->Handle(); }
Integer TPrinterPreview::GetCopies() { return FPrinter->Copies(); }
TPrinterOrientation TPrinterPreview::GetOrientation() { return FPrinter->Orientation(); }
Integer TPrinterPreview::GetPageHeight() { return NoPrinter() ? DefaultPrinterPageHeight : FPrinter->PageHeight(); }
Integer TPrinterPreview::GetPageWidth() { return NoPrinter() ? DefaultPrinterPageWidth : FPrinter->PageWidth(); }
Integer TPrinterPreview::GetPageNumber() { return FPageNumber; }
bool TPrinterPreview::GetPrinting() { return FPrinting; }
String TPrinterPreview::GetTitle() { return FPrinter->Title(); }

// The printable width plus the unprintable margin on both sides, taking the right margin to equal
// the left one. With the defaults that is 2 * 130 + 4676 = 4936 dots.
Integer TPrinterPreview::GetFullPageWidth() {
  if (NoPrinter()) return DefaultPrinterPhysicalOffSetX * 2 + DefaultPrinterPageWidth;
  return FPrinter->PageWidth() + 2 * GetDeviceCaps(FPrinter->Handle(), PHYSICALOFFSETX);
}

// The top offset is counted twice in the same way: 2 * 150 + 6744 = 7044 dots with the defaults.
Integer TPrinterPreview::GetFullPageHeight() {
  if (NoPrinter()) return DefaultPrinterPhysicalOffSetY * 2 + DefaultPrinterPageHeight;
  return FPrinter->PageHeight() + 2 * GetDeviceCaps(FPrinter->Handle(), PHYSICALOFFSETY);
}

Integer TPrinterPreview::GetPrinterIndex() { return FPrinter->PrinterIndex(); }
TStrings* TPrinterPreview::GetPrinters() { return FPrinter->Printers(); }

Integer TPrinterPreview::GetPixelsPerInchX() {
  return NoPrinter() ? DefaultPrinterPixelsPerInchX : GetDeviceCaps(FPrinter->Handle(), LOGPIXELSX);
}

Integer TPrinterPreview::GetPixelsPerInchY() {
  return NoPrinter() ? DefaultPrinterPixelsPerInchY : GetDeviceCaps(FPrinter->Handle(), LOGPIXELSY);
}

void TPrinterPreview::SetPrinterIndex(Integer Value) { FPrinter->SetPrinterIndex(Value); }
void TPrinterPreview::SetCopies(Integer Value) { FPrinter->SetCopies(Value); }
void TPrinterPreview::SetOrientation(TPrinterOrientation Value) { FPrinter->SetOrientation(Value); }
void TPrinterPreview::SetTitle(const String& Value) { FPrinter->SetTitle(Value); }
void TPrinterPreview::Abort() { FAborted = true; }

void TPrinterPreview::GetPrinter(String& ADevice, String& ADriver, String& APort, HGLOBAL& ADeviceMode) {
  FPrinter->GetPrinter(ADevice, ADriver, APort, ADeviceMode);
}

void TPrinterPreview::SetPrinter(const String& ADevice, const String& ADriver, const String& APort,
                                 HGLOBAL ADeviceMode) {
  FPrinter->SetPrinter(ADevice, ADriver, APort, ADeviceMode);
}

Integer TPrinterPreview::RecordedPageCount() const { return FMetafileList->Count(); }

// Appends an empty metafile to the list and opens the canvas that records into it. The previous
// canvas must already be closed, as BeginDoc and NewPage see to, so that its page is complete.
void TPrinterPreview::OpenPageCanvas() {
  auto Page = std::make_unique<TMetafile>();
  const bool None = NoPrinter();
  HDC Reference = None ? nullptr : FPrinter->Handle();
  if (None) {
    // Recorded against the screen, the page still spans the printer's
    // pixels: its frame is the default page measured in screen pixels.
    const Integer Dpi = ScreenPixelsPerInch();
    // The frame is in hundredths of a millimetre, 2540 to the inch. At 96 pixels per inch the
    // width becomes 4676 * 2540 / 96 = 123719. The product is formed in Int64 before the division.
    Page->SetMMWidth(static_cast<Integer>(Int64(DefaultPrinterPageWidth) * 2540 / Dpi));
    Page->SetMMHeight(static_cast<Integer>(Int64(DefaultPrinterPageHeight) * 2540 / Dpi));
  }
  // Added while the unique_ptr still owns the page, so an Add that throws does not leak it. From
  // then on the list holds it, and BeginDoc or the destructor deletes it even if making the canvas
  // fails.
  FMetafileList->Add(Page.get());
  TMetafile* Recorded = Page.release();
  FMetafileCanvas = std::make_unique<TMetafileCanvas>(Recorded, Reference);
  // Text keeps its size in points at the printer's resolution.
  TFont* Font = FMetafileCanvas->Font();
  // The point size is read before the resolution changes and set again afterwards, so that the
  // pixel height is worked out anew: 10 points at 600 per inch are about 83 pixels. Where the two
  // axes differ, the smaller resolution counts.
  const Integer Size = Font->Size();
  const Integer Dpi = None ? std::min(DefaultPrinterPixelsPerInchX, DefaultPrinterPixelsPerInchY)
                           : std::min(GetDeviceCaps(Reference, LOGPIXELSX), GetDeviceCaps(Reference, LOGPIXELSY));
  Font->SetPixelsPerInch(Dpi);
  Font->SetSize(Size);
}

void TPrinterPreview::ChangedPreview() {
  if (FPreviewer && FPreviewer->OnPrinterPreviewChanged()) FPreviewer->OnPrinterPreviewChanged()(this);
}

// Starts over from any state: an open canvas is closed first, then the old pages are deleted.
// FPrinting is set only after the first canvas exists, so a failure there does not turn an idle
// recorder into a printing one.
void TPrinterPreview::BeginDoc() {
  FMetafileCanvas.reset();
  for (Integer I = 0; I < FMetafileList->Count(); ++I) delete FMetafileList->Items(I);
  FMetafileList->Clear();
  OpenPageCanvas();
  FPageNumber = 1;
  FAborted = false;
  FPrinting = true;
  if (FPreviewer) {
    // Written to the fields directly, without a layout. The rows follow when the first NewPage or
    // EndDoc reports a completed page.
    FPreviewer->FPageCount = 1;
    FPreviewer->FPageIndex = 1;
    ChangedPreview();
  }
}

void TPrinterPreview::NewPage() {
  if (!FPrinting) throw EPrinter(SNotPrinting);
  // Freeing the canvas completes the previous page.
  FMetafileCanvas.reset();
  // The list now includes the new, still empty page. At the first NewPage it holds two entries and
  // one page is reported as completed.
  OpenPageCanvas();
  ++FPageNumber;
  if (FPreviewer) {
    // The box shows the completed pages while the rest is being recorded.
    FPreviewer->PagesCompleted(FMetafileList->Count() - 1);
    OpenPreview();
    ChangedPreview();
  }
}

void TPrinterPreview::EndDoc() {
  if (!FPrinting) throw EPrinter(SNotPrinting);
  FMetafileCanvas.reset();
  // Outside a document the page number is -1 once a document has ended; before the first BeginDoc
  // it is 0.
  FPageNumber = -1;
  FPrinting = false;
  if (FPreviewer) {
    // Must precede SetPrinterSetupOwner below: that call runs UpdatePageSetup, which takes the
    // number of rows from FPageCount and so brings in the last page.
    FPreviewer->FPageCount = FMetafileList->Count();
    if (FMetafileList->Count() == 1) FPreviewer->UpdatePageSetup();
    // The page setup hooks reach the window only with a completed document.
    FPreviewer->FOnPrinterSetupDialog = FOnPrinterSetupDialog;
    SetOnPrinterSetupDialog(nullptr);
    FPreviewer->FOnPrinterSetupChanged = FOnPrinterSetupChanged;
    FOnPrinterSetupChanged = nullptr;
    FPreviewer->SetPrinterSetupOwner(FPrinterSetupOwner);
    FPrinterSetupOwner = nullptr;
    OpenPreview();
    ChangedPreview();
  } else {
    // Without a box the hooks are dropped as well, so they apply to one document only and have to
    // be set again before the next EndDoc.
    SetOnPrinterSetupDialog(nullptr);
    FOnPrinterSetupChanged = nullptr;
    FPrinterSetupOwner = nullptr;
  }
}

void TPrinterPreview::DrawPage(TObject* Sender, TCanvas* Canvas, Integer PageNo) {
  (void)Sender;
  if (!Canvas || PageNo < 1 || PageNo > FMetafileList->Count()) return;
  auto* Page = static_cast<TMetafile*>(FMetafileList->Items(PageNo - 1));
  // The recorded size on the target device.
  HDC DC = Canvas->Handle();
  const Integer DX = GetDeviceCaps(DC, LOGPIXELSX), DY = GetDeviceCaps(DC, LOGPIXELSY);
  // Converts hundredths of a millimetre to device dots, and adding 1270, half of 2540, rounds to
  // the nearest dot. A width of 21000 at 600 per inch gives (12600000 + 1270) / 2540 = 4961.
  const TRect R(0, 0, static_cast<Integer>((Int64(Page->MMWidth()) * DX + 1270) / 2540),
                static_cast<Integer>((Int64(Page->MMHeight()) * DY + 1270) / 2540));
  DrawRecordedPage(*FMetafileList, Canvas, PageNo, R);
}

void TPrinterPreview::DrawPage(TObject* Sender, TCanvas* Canvas, Integer PageNo, const TRect& Rect) {
  (void)Sender;
  DrawRecordedPage(*FMetafileList, Canvas, PageNo, Rect);
}

void TPrinterPreview::OpenPreview() {
  if (FPreviewer && FPreviewer->OnOpenPreviewer()) FPreviewer->OnOpenPreviewer()(this);
}

void TPrinterPreview::Print() {
  const Integer Count = FMetafileList->Count();
  if (Count == 0) return;
  // After the swap, PrintersPrinter returns the private printer, so the job goes to the printer
  // the pages were laid out for. The swap is undone on return and on an exception.
  TPrinterSwap Swap(FPrinter.get());
  TPrinter* P = PrintersPrinter();
  P->BeginDoc();
  try {
    for (Integer I = 1; I <= Count; ++I) {
      DrawPage(this, P->Canvas(), I);
      // Called between pages only: three pages need two calls, and a third would add a blank
      // sheet.
      if (I < Count) P->NewPage();
    }
    P->EndDoc();
  } catch (...) {
    // A job that failed half way does not stay open.
    if (P->Printing()) P->Abort();
    throw;
  }
}

// ---------------------------------------------------------------------------
// Unit routines

TPrinterPreview* PrinterPreview() {
  // The new window's box has already made its recorder, and that one becomes current. The pointer
  // falls back to null when the recorder is destroyed, which is what makes a later call build
  // another window.
  if (!CurrentPrinterPreview()) {
    auto* Form = new TPreviewFormVx(Application());
    SetPreviewFormVx(Form);
    CurrentPrinterPreview() = Form->PreviewVx1()->Printer();
  }
  return CurrentPrinterPreview();
}

TPrinterPreview* SetPrinterPreview(TPrinterPreview* NewPrinterPreview) {
  TPrinterPreview* Old = CurrentPrinterPreview();
  CurrentPrinterPreview() = NewPrinterPreview;
  return Old;
}

void ReleasePrinterSetupOwner(TComponent* Owner) {
  // Reads the pointer directly, since PrinterPreview() would create a window just to clear a
  // reference. The owner can sit in two places: in the recorder until EndDoc, and in the box
  // afterwards.
  TPrinterPreview* Current = CurrentPrinterPreview();
  if (!Current) return;
  if (Current->PrinterSetupOwner() == Owner) Current->SetPrinterSetupOwner(nullptr);
  if (TPreviewBox* Box = Current->Previewer())
    if (Box->PrinterSetupOwner() == Owner) Box->SetPrinterSetupOwner(nullptr);
}

TPrinter* PrintersSetPrinter(TPrinter* NewPrinter) { return ::vx::SetPrinter(NewPrinter); }
TPrinter* PrintersPrinter() { return ::vx::Printer(); }

// ---------------------------------------------------------------------------
// Cursors

TCursor DefineCursor(const String& Name) {
  HCURSOR Cursor = LoadCursorVx(HInstance(), Name);
  // A number that holds no cursor answers the arrow.
  const Integer Slot = FindFreeCursorSlotVx([](Integer I) { return Screen()->Cursors(I == 0 ? crArrow : I); });
  if (Slot < 0) {
    // The cursor has no screen number yet, so nothing else would free it once the exception
    // leaves.
    DestroyCursor(Cursor);
    throw EOutOfResources(STooManyUserCursorsVx);
  }
  Screen()->SetCursors(Slot, Cursor);
  return static_cast<TCursor>(Slot);
}

namespace {

struct TPreviewCursors {
  TCursor Zoom = crDefault;
  TCursor Drag = crDefault;
  bool Loaded = false;
};

TPreviewCursors& PreviewCursors() {
  static TPreviewCursors Value;
  if (!Value.Loaded) {
    Value.Zoom = DefineCursor("MAGNIFIERVX");
    Value.Drag = DefineCursor("HANDVX");
    // Set only after both cursors are registered, so a failed load is tried again at the next call
    // and does not leave crDefault as the answer.
    Value.Loaded = true;
  }
  return Value;
}

}  // namespace

TCursor PreviewZoomCursor() { return PreviewCursors().Zoom; }
TCursor PreviewDragCursor() { return PreviewCursors().Drag; }

// ---------------------------------------------------------------------------
// TPreviewBox

TPreviewBox::TPreviewBox(TComponent* AOwner) : TCustomGridVx(AOwner) {
  // Loaded before anything is owned, so that a missing cursor leaves nothing behind.
  PreviewCursors();
  SetOptions(TGridOptionsVx());
  SetControlStyle(ControlStyle() + TControlStyle{csClickEvents});
  // The box makes its own recorder and shows it through FPrinter, which SetPrinter may later point
  // elsewhere. FOwnedPrinter stays alive for as long as the box does.
  FOwnedPrinter = std::make_unique<TPrinterPreview>();
  FPrinter = FOwnedPrinter.get();
  FPrinter->SetPreviewer(this);
  FViewMode = vm100;
  for (TGridScrollBarVx* Bar : {HorzScrollBar(), VertScrollBar()}) {
    Bar->SetSmoothStep(true);
    Bar->SetVisibleMode(sbAlwaysShowVx);
  }
  // With no pages yet this gives two rows, the top and bottom margins. Sizes follow in
  // UpdatePageSetup, for instance when WMSize arrives.
  UpdatePreview();
}

TPreviewBox::~TPreviewBox() {
  // Freeing the own printer tells the process's preview printer so; a
  // printer handed in forgets the box.
  if (FPrinter && FPrinter != FOwnedPrinter.get() && FPrinter->Previewer() == this) FPrinter->SetPreviewer(nullptr);
}

// Changes the number of rows only; their heights come from UpdatePageSetup or PagesCompleted.
void TPreviewBox::SetPageCount(Integer Value) {
  FPageCount = Value;
  UpdatePreview();
}

void TPreviewBox::SetPageIndex(Integer Value) {
  // The upper limit is applied last, so with no pages the result is 0, meaning no current page.
  // With five pages, 7 becomes 5. The index serves directly as the grid row, because row 0 is the
  // top margin.
  if (Value < 1) Value = 1;
  if (Value > FPageCount) Value = FPageCount;
  if (Value == FPageIndex) return;
  FPageIndex = Value;
  SafeSetTopRow(FPageIndex);
  if (FOnPrinterPreviewChanged) FOnPrinterPreviewChanged(this);
}

void TPreviewBox::SetPrinter(TPrinterPreview* Value) {
  if (Value == FPrinter) return;
  // The box does not own a printer handed in, so that printer must stay alive while it is shown
  // here.
  FPrinter = Value;
  UpdatePreview();
}

void TPreviewBox::SetPrinterSetupOwner(TComponent* Value) {
  FPrinterSetupOwner = Value;
  UpdatePageSetup();
}

void TPreviewBox::SetViewMode(TViewMode Value) {
  if (Value == FViewMode) return;
  FViewMode = Value;
  UpdatePageSetup();
  // A new scale keeps the current page at the top, so that the page shown
  // is the one the status names.
  if (FPageIndex >= 1 && FPageIndex <= FPageCount) SafeSetTopRow(FPageIndex);
}

void TPreviewBox::UpdatePreview() {
  SetFixedColCount(0);
  SetFixedRowCount(0);
  SetColCount(3);
  // One row per page plus a margin row at each end: three pages make rows 0 to 4, with the pages
  // in 1 to 3.
  SetRowCount(FPageCount + 2);
}

// Works out the page size for the view mode and stores FScalePercent on the way, so it is more
// than a query. Device metrics are read only when a printer exists. The floors of 1 keep the
// divisions by the sheet's sides valid.
void TPreviewBox::GetPageDispaySize(Integer& W, Integer& H) {
  W = Width();
  H = Height();
  TPrinterPreview* P = FPrinter;
  const bool None = !P || P->NoPrinter();
  const Int64 PageWidth = P ? P->PageWidth() : DefaultPrinterPageWidth;
  const Int64 LogPixelsX = None ? 600 : GetDeviceCaps(P->Handle(), LOGPIXELSX);
  const Int64 HorzSize = None ? 198 : std::max(1, GetDeviceCaps(P->Handle(), HORZSIZE));
  const Int64 VertSize = None ? 285 : std::max(1, GetDeviceCaps(P->Handle(), VERTSIZE));
  // Indexed by TViewMode, so the order must match the enum from vm500 to vm10, and the fitted
  // modes must come after vm10.
  static constexpr Integer Percents[] = {500, 200, 150, 100, 75, 50, 25, 10};
  if (FViewMode <= vm10) {
    const Int64 Percent = Percents[FViewMode];
    // Printer dots become screen pixels at the chosen percentage: 100 * 4676 * 96 / 600 / 100 =
    // 748 pixels wide. The height follows from the sheet's proportions: 748 * 285 / 198 = 1076.
    W = static_cast<Integer>((Percent * PageWidth * Screen()->PixelsPerInch() / LogPixelsX) / 100);
    H = static_cast<Integer>(W * VertSize / HorzSize);
    FScalePercent = static_cast<Integer>(Percent);
  } else if (FViewMode == vmPageWidth) {
    // Starts from the outer width and takes the scroll bar off itself, then leaves 20 pixels free.
    // The scale compares the result with the page at full size: 1122 pixels against 748 is 150
    // percent.
    W = Width() - GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(CurrentPPI())) - 20;
    H = static_cast<Integer>(W * VertSize / HorzSize);
    TCustomForm* Form = GetParentForm(this);
    const Int64 FormPPI = Form ? Form->PixelsPerInch() : Screen()->PixelsPerInch();
    // A page of no width on screen has no scale to speak of.
    const Int64 Shown = PageWidth * FormPPI / LogPixelsX;
    FScalePercent = Shown > 0 ? static_cast<Integer>(Int64(W) * 100 / Shown) : 100;
  } else {
    // Fits the height first and falls back to the width if the page is too wide. A client area of
    // 800 by 616 gives 600 high and 416 wide; at only 316 wide it gives 300 by 431.
    H = ClientHeight() - 16;
    W = static_cast<Integer>(H * HorzSize / VertSize);
    if (W > ClientWidth() - 16) {
      W = ClientWidth() - 16;
      H = static_cast<Integer>(W * VertSize / HorzSize);
    }
    FScalePercent = 100;
  }
}

void TPreviewBox::UpdatePageSetup() {
  // Changing columns and rows can lead back here through WMSize, and the counter turns such a
  // nested call away. The scope guard lowers it again even if a grid call throws.
  if (LayoutChanging()) return;
  BeginLayout();
  TScopeGuard End([&] { EndLayout(); });
  UpdatePreview();
  Integer W = 0, H = 0;
  GetPageDispaySize(W, H);
  // A box narrower than the scroll bar and its allowance would give a negative width.
  W = std::max(W, 0);
  H = std::max(H, 0);
  SetColWidths(0, 100);
  SetColWidths(2, 100);
  SetColWidths(1, W);
  const Integer CW = GridClientWidth();
  if (W < CW) {
    // The right margin takes what is left, so an odd pixel is not lost: 801 wide with a page of
    // 748 leaves 26 and 27. A page at least as wide as the view gets no side margins.
    SetColWidths(0, (CW - W) / 2);
    SetColWidths(2, CW - ColWidths(0) - W);
  } else {
    SetColWidths(0, 0);
    SetColWidths(2, 0);
  }
  LayOutRows(1, H);
}

void TPreviewBox::LayOutRows(Integer FirstRow, Integer H) {
  for (Integer R = FirstRow; R <= RowCount() - 2; ++R) SetRowHeights(R, H);
  // Summed in Int64 because many tall pages can exceed the Integer range. The margin rows have a
  // height only while all the pages together are shorter than the view.
  const Int64 T = Int64(RowCount() - 2) * H;
  const Integer CH = GridClientHeight();
  if (T < CH) {
    SetRowHeights(0, static_cast<Integer>((CH - T) / 2));
    SetRowHeights(RowCount() - 1, static_cast<Integer>(CH - T - RowHeights(0)));
  } else {
    SetRowHeights(0, 0);
    SetRowHeights(RowCount() - 1, 0);
  }
}

void TPreviewBox::PagesCompleted(Integer Count) {
  const Integer Before = RowCount() - 2;
  // Stored before any early return, so that a layout held back by LayoutChanging still finds the
  // new count when it runs later.
  FPageCount = Count;
  // The first completed page is laid out whole; the later ones take its
  // size, so that a long document does not lay every page out again.
  if (Count <= 1 || Before < 1 || LayoutChanging()) {
    UpdatePageSetup();
    return;
  }
  if (Count == Before) return;
  UpdatePreview();
  // The old bottom margin row turns into the first new page row, so sizing starts there. With two
  // pages shown, row 3 was the margin; after the third page it holds page 3 and row 4 is the
  // margin.
  LayOutRows(Before + 1, RowHeights(1));
}

void TPreviewBox::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  (void)AState;
  TCanvas* C = Canvas();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(ARect);
  if (ACol != 1 || ARow < 1 || ARow > RowCount() - 2) return;
  const TRect R(ARect.Left + 8, ARect.Top + 8, ARect.Right - 8, ARect.Bottom - 8);
  C->Brush()->SetColor(clWhite);
  C->FillRect(R);
  // The page is painted over white, as a recording need not fill its background. The brush is set
  // again afterwards because FrameRect uses it, and the frame comes last to lie over the page's
  // edge.
  if (FPrinter && FPageCount > 0) FPrinter->DrawPage(this, C, ARow, R);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(clBlack);
  C->FrameRect(R);
}

void TPreviewBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // SetFocus may not take effect, for example when another control keeps the focus. The press is
  // then dropped and the capture released, so that no drag starts from it.
  if (!ComponentState().Contains(csDesigning) && (CanFocus() || !GetParentForm(this))) {
    SetFocus();
    TCustomForm* Form = GetParentForm(this);
    const bool Active = Form ? Form->ActiveControl() == this : Focused();
    if (!Active) {
      SetMouseCapture(false);
      return;
    }
  }
  // Both start points stay fixed during a drag, and MouseMove works out the target from them:
  // pressed at X 300 with scroll position 50, a mouse at 280 scrolls to 300 + 50 - 280 = 70.
  FOldMousePos = TPoint(X, Y);
  FOldRolPos = TPoint(static_cast<Integer>(RolStartVisPosX()), static_cast<Integer>(RolStartVisPosY()));
  // The grid's own button handling (cell selection, sizing) does not apply to pages.
  TCustomControlVx::MouseDown(Button, Shift, X, Y);
}

void TPreviewBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomGridVx::MouseMove(Shift, X, Y);
  if (!Shift.Contains(ssLeft) || !MouseCapture()) return;
  // A move message can arrive without any movement, and must not turn a click into a drag. Once
  // the drag cursor is on, returning to the starting point counts as a move like any other.
  if (TPoint(X, Y) == FOldMousePos && Cursor() != PreviewDragCursor()) return;
  SetCursor(PreviewDragCursor());
  // Windows sends no WM_SETCURSOR while the mouse is captured, so the message is performed here to
  // show the new cursor at once.
  if (HandleAllocated()) Perform(WM_SETCURSOR, reinterpret_cast<WPARAM>(Handle()), HTCLIENT);
  // Pages follow the hand.
  SafeScrollDataTo(Int64(FOldMousePos.X) + FOldRolPos.X - X, Int64(FOldMousePos.Y) + FOldRolPos.Y - Y);
}

void TPreviewBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomGridVx::MouseUp(Button, Shift, X, Y);
  // The cursor tells a click from a drag: if it is still the zoom cursor on release, nothing was
  // dragged. A click goes to the full page from any other mode, and from the full page to 150
  // percent.
  if (Button == mbLeft && Cursor() == PreviewZoomCursor())
    SetViewMode(FViewMode == vmFullPage ? vm150 : vmFullPage);
  else
    SetCursor(PreviewZoomCursor());
}

void TPreviewBox::WMSize(TMessage& Message) {
  TCustomGridVx::WMSize(Message);
  UpdatePageSetup();
}

void TPreviewBox::WMCancelMode(TMessage& Message) {
  TCustomGridVx::WMCancelMode(Message);
  // A cancelled drag gets no normal release, so the cursor is reset here; otherwise the drag state
  // would carry over to the next press.
  SetCursor(PreviewZoomCursor());
}

void TPreviewBox::PrintDialog() {
  if (!FPrinter) return;
  // The dialog and the job both work on the platform's current printer, so the private one is put
  // in its place until the method returns.
  TPrinterSwap Swap(FPrinter->Printer());
  const Integer Pages = FPrinter->RecordedPageCount();
  auto Dialog = std::make_unique<TPrintDialog>(Owner());
  Dialog->SetOptions(TPrintDialogOptions{poPageNums});
  Dialog->SetMinPage(1);
  Dialog->SetMaxPage(FPageCount);
  Dialog->SetFromPage(1);
  Dialog->SetToPage(FPageCount);
  if (!Dialog->Execute() || Pages == 0) return;
  TPrinter* P = PrintersPrinter();
  // A file chosen is written by the PDF printer (listed last), whichever
  // printer is selected; the selection comes back after the job.
  const Integer Selected = P->PrinterIndex();
  const bool ToFile = !Dialog->FileName().empty() && Selected >= 0 && Selected != P->Printers()->Count() - 1;
  // Set up before the selection changes, so that it also covers a failure further down. Being
  // declared after Swap, it runs first, while the private printer is still current.
  TScopeGuard Restore([P, ToFile, Selected] {
    if (ToFile && !P->Printing() && Selected < P->Printers()->Count()) P->SetPrinterIndex(Selected);
  });
  if (ToFile) P->SetPrinterIndex(P->Printers()->Count() - 1);
  if (!Dialog->FileName().empty()) P->SetFileName(Dialog->FileName());
  if (Dialog->Copies() > 0) P->SetCopies(Dialog->Copies());
  // The range is cut to the recorded pages: 2 to 9 of five pages prints 2 to 5, and 7 to 9 leaves
  // From above To, so no job starts.
  const Integer From = std::max(1, Dialog->FromPage()), To = std::min(Pages, Dialog->ToPage());
  if (From > To) return;
  P->BeginDoc();
  try {
    for (Integer I = From; I <= To; ++I) {
      FPrinter->DrawPage(this, P->Canvas(), I);
      if (I != To) P->NewPage();
    }
    P->EndDoc();
  } catch (...) {
    if (P->Printing()) P->Abort();
    throw;
  }
}

void TPreviewBox::PrinterSetupDialog() {
  if (!FPrinter) return;
  TPrinterSwap Swap(FPrinter->Printer());
  // A hooked-in setup replaces the platform dialog entirely; the layout update and the change
  // event below are then not run from here.
  if (FOnPrinterSetupDialog) {
    FOnPrinterSetupDialog(this);
    return;
  }
  auto Dialog = std::make_unique<TPrinterSetupDialog>(Owner());
  if (!Dialog->Execute()) return;
  // Another printer or paper can change the page's proportions, so the layout is redone before the
  // handler hears of the change.
  UpdatePageSetup();
  if (FOnPrinterSetupChanged) FOnPrinterSetupChanged(this);
}

}  // namespace vx
