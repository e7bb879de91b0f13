// The preview window.

#include "printing/PrvFrmVx.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Imaging.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"

namespace vx {

// Wraps a TPreviewBox in a window with a tool bar, a scale menu and a status bar. Commands go from
// the buttons to the box, and the box reports back through two callbacks, one that brings the
// window up and one that recomputes button states, page text and caption. Holding a page button
// turns pages by timer, with the timer's interval also telling a held press from a plain click. A
// close requested while pages are being recorded aborts the job and is carried out at a later
// change report, once printing is over.
VX_IMPLEMENT_CLASS(TPreviewFormVx)

namespace {

// Does not own the form. The destructor clears it when the form it names goes away.
TPreviewFormVx* ThePreviewForm = nullptr;

// The tool bar's pictures: a strip of 32 x 32 pictures side by side.
void LoadButtonImages(TImageList* List) {
  HINSTANCE Module = FindResourceHInstance(FindClassHInstance(TPreviewFormVx::StaticClass()));
  // Without the resource the list simply stays empty, and no exception is raised.
  if (!FindResource(Module, "PREVIEWTOOLBAR", "VXIMAGES")) return;
  TResourceStream Stream(Module, "PREVIEWTOOLBAR", "VXIMAGES");
  TPngImage Png;
  Png.LoadFromStream(&Stream);
  TBitmap* Strip = Png.Bitmap();
  List->Clear();
  // The size has to be set before Add, which cuts the strip into pictures of that width. The
  // buttons use indexes up to 8, so the strip must be at least 9 * 32 = 288 pixels wide.
  List->SetSize(32, 32);
  List->Add(Strip, nullptr);
}

// The position in this list is the key for the whole scale menu: it becomes the item's tag,
// selects the mode in mniScaleClick and has to match the TViewMode value used to index
// FScaleItems.
constexpr const char* ScaleItemNames[] = {"mni500", "mni200", "mni150", "mni100", "mni75",
                                          "mni50",  "mni25",  "mni10",  "mniWidth", "mniFull"};
// Two fewer than the names: the last two items are worded, and their captions come from the
// language constants.
constexpr const char* ScaleItemCaptions[] = {"500%", "200%", "150%", "100%", "75%", "50%", "25%", "10%"};

}  // namespace

TPreviewFormVx* PreviewFormVx() { return ThePreviewForm; }
void SetPreviewFormVx(TPreviewFormVx* Value) { ThePreviewForm = Value; }

TPreviewFormVx::TPreviewFormVx(TComponent* AOwner) : TForm(AOwner, 0) {
  using namespace std::placeholders;
  SetName("PreviewFormVx");
  SetBounds(Left(), Top(), 616, 639);
  SetPosition(poDefault);
  // Lets the form see keys before the focused control does, so Escape works wherever the focus is.
  SetKeyPreview(true);
  SetCaption("Preview");

  FimlMain = new TImageList(this);
  FimlMain->SetName("imlMain");
  FimlMain->SetSize(32, 32);
  LoadButtonImages(FimlMain);

  FtbrMain = new TToolBar(this);
  FtbrMain->SetName("tbrMain");
  FtbrMain->SetParent(this);
  FtbrMain->SetAlign(alTop);
  // The bar starts with captions and no image list, which is the first of the three looks
  // SplitterCanResize switches between.
  FtbrMain->SetShowCaptions(true);
  FtbrMain->SetButtonWidth(66);
  FtbrMain->SetButtonHeight(21);
  FtbrMain->SetAutoSize(true);
  FtbrMain->SetShowHint(true);
  // Field is a reference to the form's member, so the new button is stored there. Handler is
  // copied into the click closure, which outlives this call.
  auto Button = [this](TToolButton*& Field, const char* Name, Integer Image, const char* Caption, const char* Hint,
                       void (TPreviewFormVx::*Handler)(TObject*)) {
    Field = new TToolButton(this);
    Field->SetName(Name);
    Field->SetParent(FtbrMain);
    Field->SetImageIndex(Image);
    Field->SetCaption(Caption);
    Field->SetHint(Hint);
    Field->SetOnClick([this, Handler](TObject* Sender) { (this->*Handler)(Sender); });
  };
  Button(FtbtPrint, "tbtPrint", 0, "Print", "Print", &TPreviewFormVx::tbtPrintClick);
  Button(FtbtPrinterSetupDialog, "tbtPrinterSetupDialog", 2, "Printer setup", "Printer setup",
         &TPreviewFormVx::tbtPrinterSetupDialogClick);
  Button(FtbtScale, "tbtScale", 3, "Scale", "Scale", &TPreviewFormVx::tbtScaleClick);
  FtbtScale->SetStyle(tbsDropDown);
  Button(FtbtPrevPage, "tbtPrevPage", 4, "Previous", "Previous page", &TPreviewFormVx::tbtPrevPageClick);
  Button(FtbtNextPage, "tbtNextPage", 5, "Next", "Next page", &TPreviewFormVx::tbtNextPageClick);
  Button(FtbStop, "tbStop", 7, "Stop", "", &TPreviewFormVx::tbStopClick);
  Button(FtbClose, "tbClose", 8, "Close", "Close preview", &TPreviewFormVx::tbCloseClick);
  // Only the paging buttons repeat while held down.
  for (TToolButton* B : {FtbtPrevPage, FtbtNextPage}) {
    B->SetOnMouseDown(std::bind(&TPreviewFormVx::PageButtonMouseDown, this, _1, _2, _3, _4, _5));
    B->SetOnMouseUp(std::bind(&TPreviewFormVx::PageButtonMouseUp, this, _1, _2, _3, _4, _5));
  }

  FSplitter = new TSplitter(this);
  FSplitter->SetName("Splitter");
  FSplitter->SetParent(this);
  FSplitter->SetAlign(alTop);
  // Both are aligned to the top, so the splitter is placed under the tool bar to be stacked below
  // it and not above.
  FSplitter->SetTop(FtbrMain->Top() + FtbrMain->Height());
  FSplitter->SetCursor(crVSplit);
  FSplitter->SetMinSize(1);

  FstbMain = new TStatusBar(this);
  FstbMain->SetName("stbMain");
  FstbMain->SetParent(this);
  FstbMain->SetAlign(alBottom);
  FstbMain->SetSimplePanel(true);

  FPreviewVx1 = new TPreviewBox(this);
  FPreviewVx1->SetName("PreviewVx1");
  FPreviewVx1->SetParent(this);
  FPreviewVx1->SetAlign(alClient);
  FPreviewVx1->SetOnOpenPreviewer([this](TObject* Sender) { PreviewVx1OpenPreviewer(Sender); });
  FPreviewVx1->SetOnPrinterPreviewChanged([this](TObject* Sender) { PreviewVx1PrinterPreviewChanged(Sender); });

  FpmnScale = new TPopupMenu(this);
  FpmnScale->SetName("pmnScale");
  for (Integer I = 0; I < 10; ++I) {
    auto* Item = new TMenuItem(this);
    Item->SetName(ScaleItemNames[I]);
    Item->SetCaption(I < 8 ? ScaleItemCaptions[I] : I == 8 ? "Page Width" : "Whole Page");
    // Radio items of one group: checking one clears the others, so no code has to uncheck the old
    // scale.
    Item->SetRadioItem(true);
    Item->SetGroupIndex(1);
    Item->SetChecked(I == vmFullPage);
    Item->SetOnClick([this](TObject* Sender) { mniScaleClick(Sender); });
    FpmnScale->Items()->Add(Item);
    FScaleItems[I] = Item;
  }

  FTimer1 = new TTimer(this);
  FTimer1->SetName("Timer1");
  FTimer1->SetEnabled(false);
  FTimer1->SetOnTimer([this](TObject* Sender) { Timer1Timer(Sender); });

  SetOnKeyDown([this](TObject* Sender, Word& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); });
  SetOnClose([this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); });
  // Comes last because it uses the splitter, the scale items, the status bar and the preview box.
  FormCreate(this);
}

TPreviewFormVx::~TPreviewFormVx() {
  // Another form may have been registered meanwhile; its pointer is left in place.
  if (ThePreviewForm == this) ThePreviewForm = nullptr;
  // The box outlives the other parts while the form's components go.
  FPreviewVx1->SetOnOpenPreviewer(nullptr);
  FPreviewVx1->SetOnPrinterPreviewChanged(nullptr);
  FTimer1->SetEnabled(false);
}

void TPreviewFormVx::FormCreate(TObject* Sender) {
  (void)Sender;
  using namespace std::placeholders;
  FSplitter->SetOnCanResize(std::bind(&TPreviewFormVx::SplitterCanResize, this, _1, _2, _3));
  FSplitter->SetResizeStyle(rsUpdate);
  // Follows the screen's resolution: 96 pixels per inch gives a height of 6.
  FSplitter->SetHeight(Screen()->PixelsPerInch() / 16);
  // mniScaleClick reads this tag to find which scale was chosen.
  for (Integer I = 0; I < 10; ++I) FScaleItems[I]->SetTag(I);
  ResourceLanguageChanged();
}

void TPreviewFormVx::WndProc(TMessage& Message) {
  TForm::WndProc(Message);
  if (Message.Msg == WM_SETTINGCHANGE) ResourceLanguageChanged();
}

void TPreviewFormVx::ResourceLanguageChanged() {
  TVexorLanguageConsts* L = VexorLanguageConsts();
  SetCaption(L->PreviewForm_Caption());
  FtbtPrint->SetHint(L->PreviewForm_Print_Hint());
  FtbtPrint->SetCaption(L->PreviewForm_Print_Caption());
  FtbtPrinterSetupDialog->SetHint(L->PreviewForm_PrinterSetupDialog_Hint());
  FtbtPrinterSetupDialog->SetCaption(L->PreviewForm_PrinterSetupDialog_Caption());
  FtbtScale->SetHint(L->PreviewForm_Scale_Hint());
  FtbtScale->SetCaption(L->PreviewForm_Scale_Caption());
  FtbtPrevPage->SetHint(L->PreviewForm_PrevPage_Hint());
  FtbtPrevPage->SetCaption(L->PreviewForm_PrevPage_Caption());
  FtbtNextPage->SetHint(L->PreviewForm_NextPage_Hint());
  FtbtNextPage->SetCaption(L->PreviewForm_NextPage_Caption());
  FtbStop->SetCaption(L->PreviewForm_Stop_Caption());
  FtbClose->SetHint(L->PreviewForm_Close_Hint());
  FtbClose->SetCaption(L->PreviewForm_Close_Caption());
  FScaleItems[vmPageWidth]->SetCaption(L->PreviewForm_MenuPageWidth());
  FScaleItems[vmFullPage]->SetCaption(L->PreviewForm_MenuFullPage());
  // The pattern itself is translated, so the page text is formatted again along with the captions.
  FstbMain->SetSimpleText(Format(L->PageOfPages(), {FPreviewVx1->PageIndex(), FPreviewVx1->PageCount()}));
}

void TPreviewFormVx::PreviewVx1PrinterPreviewChanged(TObject* Sender) {
  (void)Sender;
  // May be null, so each use of P below is guarded.
  TPrinterPreview* P = FPreviewVx1->Printer();
  const bool Printing = P && P->Printing();
  // Finishes a close that FormClose put off. The flag is cleared before Close, so later reports do
  // not close the window again; FormClose now finds no job running and hides the form, and the
  // refresh below can still use its controls.
  if (!Printing && FNeedClose) {
    FNeedClose = false;
    Close();
  }
  FtbStop->SetEnabled(Printing);
  FtbClose->SetEnabled(!Printing);
  FtbtPrint->SetEnabled(!Printing && P && P->Printer()->Printers()->Count() > 0);
  // Needs somebody to answer the click: at least one of the two setup handlers and an owner for
  // the setup.
  FtbtPrinterSetupDialog->SetEnabled(
      !Printing && (FPreviewVx1->OnPrinterSetupDialog() || FPreviewVx1->OnPrinterSetupChanged()) &&
      FPreviewVx1->PrinterSetupOwner());
  // Pages count from 1. On page 1 of 3 only Next is enabled, on page 3 only Previous, and a single
  // page disables both.
  FtbtPrevPage->SetEnabled(FPreviewVx1->PageIndex() > 1);
  FtbtNextPage->SetEnabled(FPreviewVx1->PageIndex() < FPreviewVx1->PageCount());
  FstbMain->SetSimpleText(
      Format(VexorLanguageConsts()->PageOfPages(), {FPreviewVx1->PageIndex(), FPreviewVx1->PageCount()}));
  // The view mode serves directly as the index, so the menu also follows a scale changed by other
  // means than the menu.
  FScaleItems[FPreviewVx1->ViewMode()]->SetChecked(true);
  SetCaption(VexorLanguageConsts()->Preview() + " - " + (P ? P->Title() : String()));
}

void TPreviewFormVx::PreviewVx1OpenPreviewer(TObject* Sender) {
  (void)Sender;
  // A minimised window counts as visible, so Show alone would not bring it back.
  if (WindowState() == wsMinimized) SetWindowState(wsNormal);
  BringToFront();
  if (!Visible()) Show();
}

void TPreviewFormVx::tbtPrintClick(TObject* Sender) {
  (void)Sender;
  FPreviewVx1->PrintDialog();
}

void TPreviewFormVx::tbtPrinterSetupDialogClick(TObject* Sender) {
  (void)Sender;
  FPreviewVx1->PrinterSetupDialog();
}

void TPreviewFormVx::tbtScaleClick(TObject* Sender) {
  (void)Sender;
  // The button's lower left corner in screen coordinates, so the menu drops down right below it.
  const TPoint P = FtbtScale->ClientToScreen(TPoint(0, FtbtScale->Height()));
  FpmnScale->Popup(P.X, P.Y);
}

void TPreviewFormVx::mniScaleClick(TObject* Sender) {
  auto* Item = dynamic_cast<TMenuItem*>(Sender);
  if (!Item) return;
  Item->SetChecked(true);
  static constexpr TViewMode Modes[] = {vm500, vm200, vm150,       vm100,     vm75,
                                        vm50,  vm25,  vm10,        vmPageWidth, vmFullPage};
  const Integer Tag = static_cast<Integer>(Item->Tag());
  // Keeps the tag within the ten entries of Modes.
  if (Tag < 0 || Tag > 9) return;
  FPreviewVx1->SetViewMode(Modes[Tag]);
  FPreviewVx1->UpdatePageSetup();
}

void TPreviewFormVx::tbtPrevPageClick(TObject* Sender) {
  // The click that ends a held button was paged by the timer already.
  if (Sender && FTimer1->Interval() == 100) return;
  FPreviewVx1->SetPageIndex(FPreviewVx1->PageIndex() - 1);
}

void TPreviewFormVx::tbtNextPageClick(TObject* Sender) {
  if (Sender && FTimer1->Interval() == 100) return;
  FPreviewVx1->SetPageIndex(FPreviewVx1->PageIndex() + 1);
}

void TPreviewFormVx::tbStopClick(TObject* Sender) {
  (void)Sender;
  if (FPreviewVx1->Printer()) FPreviewVx1->Printer()->Abort();
}

void TPreviewFormVx::tbCloseClick(TObject* Sender) {
  (void)Sender;
  Close();
}

void TPreviewFormVx::PageButtonMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X,
                                         Integer Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  // The first repeat waits 400 ms, and Timer1Timer then shortens the interval to 100. Resetting it
  // at each press is what lets the next short click through after a held one.
  FTimer1->SetInterval(400);
  FTimer1->SetEnabled(true);
  FPressedButton = dynamic_cast<TToolButton*>(Sender);
}

void TPreviewFormVx::PageButtonMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X,
                                       Integer Y) {
  (void)Sender, (void)Button, (void)Shift, (void)X, (void)Y;
  // The interval is left alone, because the click handlers still need it to recognise the end of a
  // held press.
  FTimer1->SetEnabled(false);
  FPressedButton = nullptr;
}

void TPreviewFormVx::Timer1Timer(TObject* Sender) {
  (void)Sender;
  FTimer1->SetInterval(100);
  // Turns pages only while the pressed button holds the mouse capture; if the capture is lost, the
  // ticks do nothing.
  if (!FPressedButton || GetCaptureControl() != FPressedButton) return;
  try {
    if (FPressedButton == FtbtPrevPage)
      tbtPrevPageClick(nullptr);
    else
      tbtNextPageClick(nullptr);
  } catch (...) {
    // With the timer left running, a failing page turn would raise the same error again every 100
    // ms.
    FTimer1->SetEnabled(false);
    throw;
  }
}

void TPreviewFormVx::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
  (void)Sender, (void)Shift;
  // Escape stops a running job first and leaves the window open; pressed with no job running, it
  // closes the window.
  if (Key != VK_ESCAPE) return;
  TPrinterPreview* P = FPreviewVx1->Printer();
  if (P && P->Printing())
    P->Abort();
  else
    Close();
}

void TPreviewFormVx::FormClose(TObject* Sender, TCloseAction& Action) {
  (void)Sender;
  TPrinterPreview* P = FPreviewVx1->Printer();
  if (P && P->Printing()) {
    // Closes itself when the recording has ended.
    P->Abort();
    // Set after Abort and read by PreviewVx1PrinterPreviewChanged, while caNone keeps the window
    // open for now.
    FNeedClose = true;
    Action = caNone;
    return;
  }
  // Hiding keeps the form and its box alive, so PreviewVx1OpenPreviewer can show the same window
  // again.
  Action = caHide;
}

void TPreviewFormVx::SplitterCanResize(TObject* Sender, Integer& NewSize, bool& Accept) {
  (void)Sender;
  TToolBar* Bar = FtbrMain;
  const bool Captions = Bar->ShowCaptions(), Images = Bar->Images() != nullptr;
  // Moves between captions only, icons only and icons with captions, one step per call. Dragging
  // from captions only to 60 first gives icons; the next call at 60 adds the captions. The limits
  // differ by direction: captions join the icons at 55 but leave at 41, and icons appear at 41 but
  // vanish at 24, so the bar does not flicker around a single height.
  if (NewSize >= 41 && !Images && Captions) {
    // Icons only.
    Bar->SetShowCaptions(false);
    Bar->SetImages(FimlMain);
    Bar->SetButtonHeight(38);
    Bar->SetButtonWidth(39);
  } else if (NewSize >= 55 && !Captions && Images) {
    // Icons with captions.
    Bar->SetShowCaptions(true);
  } else if (NewSize <= 24 && !Captions && Images) {
    // Captions only.
    Bar->SetImages(nullptr);
    Bar->SetShowCaptions(true);
  } else if (NewSize <= 41 && Captions && Images) {
    // On the way down the captions go first; the icons are dropped by a later call, once the size
    // is 24 or less.
    Bar->SetShowCaptions(false);
    Bar->SetButtonHeight(38);
    Bar->SetButtonWidth(39);
  }
  Accept = true;
}

}  // namespace vx
