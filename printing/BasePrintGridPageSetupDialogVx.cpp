// The page setup dialog of the print services.

#include "printing/BasePrintGridPageSetupDialogVx.h"

#include <algorithm>
#include <memory>

#include "dbctrls/DBCtrlsVx.h"
#include "foundation/VexorLangConsts.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Math.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Messages.h"
#include "printing/DialogControlsVxInternal.h"
#include "printing/PrintUtilsVx.h"

namespace vx {

// Builds a modal page setup dialog in code, fills it from a print service and the current printer,
// and writes the edits back on OK. ShowSpreadGridPageSetupDialog drives the order: construct,
// LoadFrom, ShowModal, SaveTo. CloseQuery stands between the last two and keeps the dialog open
// while a number is out of range, so SaveTo can rely on checked values. Three tables of member
// pointers tie edits to margins, header and footer texts and ranges, so loading, saving and
// checking walk the same rows. FShownMargins carries the rounded margins from LoadFrom to SaveTo,
// which uses them to tell an edited margin from an untouched one.
VX_IMPLEMENT_CLASS(TfSpreadGridsPrintPageSetupDialogVx)

namespace {

// Owner and Parent are separate on purpose: the dialog owns the control and frees it, while the
// parent may be a tab sheet or panel that displays it. The top coordinate is called T_ because T
// is already the control type.
template <class T>
T* Make(TComponent* Owner, TWinControl* Parent, const char* Name, Integer L, Integer T_, Integer W, Integer H) {
  return MakeDialogControl<T>(Owner, Parent, Name, L, T_, W, H);
}

// A margin as the dialog shows it: one decimal, halves to even.
Currency ShownValue(Currency Value) { return Currency::FromRaw(Round(Extended(Value.Raw()) / 1000) * 1000); }

// Zero decimals gives a whole-number edit that steps by 1, used for the scale and page counts;
// otherwise the step is 0.1, which fits the one decimal of the margins.
TDBNumberEditVx* MakeNumberEdit(TComponent* Owner, TWinControl* Parent, const char* Name, Integer L, Integer T,
                                Cardinal Decimals) {
  auto* E = Make<TDBNumberEditVx>(Owner, Parent, Name, L, T, 70, 21);
  E->SetDecimalPlaces(Decimals);
  E->SetIncrement(Decimals == 0 ? 1.0 : 0.1);
  E->EditButton()->SetStyle(ebsUpDownVx);
  E->EditButton()->SetVisible(true);
  return E;
}

// A sheet of paper W × H with a folded corner and lines of text, the
// picture of an orientation.
void DrawSheetPicture(TImage* Image, Integer W, Integer H) {
  TBitmap* B = Image->Picture()->Bitmap();
  B->SetSize(W, H);
  TCanvas* C = B->Canvas();
  // The whole bitmap is painted in the button colour first, so the corner cut off by the polygon
  // blends into the panel instead of showing as a white triangle.
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(TRect(0, 0, W, H));
  C->Brush()->SetColor(clWhite);
  C->Pen()->SetColor(clBlack);
  // A quarter of the shorter side, so both orientations get the same fold: 36 × 48 and 48 × 36
  // each give 9.
  const Integer Fold = std::min(W, H) / 4;
  C->Polygon({TPoint(0, 0), TPoint(W - 1 - Fold, 0), TPoint(W - 1, Fold), TPoint(W - 1, H - 1), TPoint(0, H - 1)});
  C->MoveTo(W - 1 - Fold, 0);
  C->LineTo(W - 1 - Fold, Fold);
  C->LineTo(W - 1, Fold);
  C->Pen()->SetColor(clGray);
  // The lines start below the fold and stay 6 pixels clear of the edges. At 36 × 48 they fall on Y
  // = 15, 20, 25, 30, 35 and 40; at 48 × 36 on 15, 20 and 25.
  for (Integer Y = Fold + 6; Y < H - 6; Y += 5) {
    C->MoveTo(6, Y);
    C->LineTo(W - 6, Y);
  }
  // The bitmap is smaller than its control (36 × 48 in 48 × 64), so it is centred rather than left
  // in the top corner.
  Image->SetCenter(true);
}

}  // namespace

TfSpreadGridsPrintPageSetupDialogVx::TfSpreadGridsPrintPageSetupDialogVx(TComponent* AOwner) : TForm(AOwner, 0) {
  SetCaption("Page setup");
  SetClientWidth(636);
  SetClientHeight(380);
  SetPosition(poScreenCenter);
  Font()->SetName("Tahoma");
  Font()->SetSize(8);
  BuildControls();
}

// Creates the controls with default English captions. FormCreate later measures two of these
// captions against their widths, so the sizes and texts given here are the reference for the later
// layout, not mere placeholders.
void TfSpreadGridsPrintPageSetupDialogVx::BuildControls() {
  pcPageSetup = Make<TPageControl>(this, this, "pcPageSetup", 8, 8, 620, 328);
  // Sheets become tabs in the order they are created, which makes tsPage index 0, the page
  // activated at the end of this method and again before the dialog is shown.
  auto Sheet = [&](const char* Name, const char* Caption) {
    auto* S = new TTabSheet(this);
    S->SetName(Name);
    S->SetPageControl(pcPageSetup);
    S->SetCaption(Caption);
    return S;
  };
  tsPage = Sheet("tsPage", "Page");
  tsMargins = Sheet("tsMargins", "Margins");
  tsHeaderFooter = Sheet("tsHeaderFooter", "Header/Footer");

  // Page: orientation and scaling.
  Label1 = Make<TLabel>(this, tsPage, "Label1", 8, 8, 70, 13);
  Label1->SetCaption("Orientation");
  Bevel1 = Make<TBevel>(this, tsPage, "Bevel1", 84, 14, 516, 2);
  // Radio buttons exclude each other within one parent. Orientation and scaling therefore need a
  // panel each; on a shared parent, choosing Landscape would clear the scaling choice.
  Panel1 = Make<TPanel>(this, tsPage, "Panel1", 16, 28, 580, 80);
  Panel1->SetBevelOuter(bvNone);
  Image1 = Make<TImage>(this, Panel1, "Image1", 8, 8, 48, 64);
  Image1->SetOnClick([this](TObject* S) { Image1Click(S); });
  DrawSheetPicture(Image1, 36, 48);
  rbPortrait = Make<TRadioButton>(this, Panel1, "rbPortrait", 64, 30, 100, 17);
  rbPortrait->SetCaption("Portrait");
  rbPortrait->SetChecked(true);
  Image2 = Make<TImage>(this, Panel1, "Image2", 200, 16, 64, 48);
  Image2->SetOnClick([this](TObject* S) { Image2Click(S); });
  DrawSheetPicture(Image2, 48, 36);
  rbLandscape = Make<TRadioButton>(this, Panel1, "rbLandscape", 272, 30, 100, 17);
  rbLandscape->SetCaption("Landscape");
  Label2 = Make<TLabel>(this, tsPage, "Label2", 8, 120, 70, 13);
  Label2->SetCaption("Scaling");
  Bevel2 = Make<TBevel>(this, tsPage, "Bevel2", 84, 126, 516, 2);
  Panel2 = Make<TPanel>(this, tsPage, "Panel2", 16, 140, 580, 72);
  Panel2->SetBevelOuter(bvNone);
  // The width of 90 is more than the caption needs; the surplus is what FormCreate records as
  // rdAdjustCaptionDelta.
  rdAdjust = Make<TRadioButton>(this, Panel2, "rdAdjust", 8, 10, 90, 17);
  rdAdjust->SetCaption("Adjust to");
  rdAdjust->SetChecked(true);
  neScale = MakeNumberEdit(this, Panel2, "neScale", 98, 8, 0);
  neScale->SetValue(Variant(100));
  lPerNormalSize = Make<TLabel>(this, Panel2, "lPerNormalSize", 182, 12, 80, 13);
  lPerNormalSize->SetCaption("% normal size");
  rbFit = Make<TRadioButton>(this, Panel2, "rbFit", 8, 42, 90, 17);
  rbFit->SetCaption("Fit to");
  neFitToWide = MakeNumberEdit(this, Panel2, "neFitToWide", 98, 40, 0);
  neFitToWide->SetValue(Variant(1));
  lPagesWideBy = Make<TLabel>(this, Panel2, "lPagesWideBy", 182, 44, 90, 13);
  lPagesWideBy->SetCaption("page(s) wide by");
  neFitToTall = MakeNumberEdit(this, Panel2, "neFitToTall", 286, 40, 0);
  neFitToTall->SetValue(Variant(1));
  lTall = Make<TLabel>(this, Panel2, "lTall", 370, 44, 40, 13);
  lTall->SetCaption("tall");

  // Page: the printer and its paper size.
  Label3 = Make<TLabel>(this, tsPage, "Label3", 8, 224, 70, 13);
  Label3->SetCaption("Printer");
  Bevel5 = Make<TBevel>(this, tsPage, "Bevel5", 84, 230, 516, 2);
  cbPrinter = Make<TComboBox>(this, tsPage, "cbPrinter", 24, 244, 300, 21);
  // A drop-down list allows picking but no typing, so ItemIndex identifies the choice for
  // cbPrinterChange and SaveTo.
  cbPrinter->SetStyle(csDropDownList);
  cbPrinter->SetOnChange([this](TObject* S) { cbPrinterChange(S); });
  lPaperSize = Make<TLabel>(this, tsPage, "lPaperSize", 340, 248, 60, 13);
  lPaperSize->SetCaption("Paper size");
  cbPaperSize = Make<TComboBox>(this, tsPage, "cbPaperSize", 404, 244, 192, 21);
  cbPaperSize->SetStyle(csDropDownList);

  // Margins, each edit with its caption label.
  auto Margin = [&](const char* Name, const char* Caption, Integer L, Integer T) {
    // One decimal here has to agree with ShownValue, which rounds to tenths; SaveTo compares the
    // edit's value with that rounded one.
    TDBNumberEditVx* E = MakeNumberEdit(this, tsMargins, Name, L, T, 1);
    E->ControlLabel()->SetCaption(Caption);
    return E;
  };
  neLeftMargin = Margin("neLeftMargin", "Left", 40, 120);
  neTopMargin = Margin("neTopMargin", "Top", 240, 40);
  neBottomMargin = Margin("neBottomMargin", "Bottom", 240, 200);
  neRightMargin = Margin("neRightMargin", "Right", 440, 120);
  neHeader = Margin("neHeader", "Header", 40, 40);
  neFooter = Margin("neFooter", "Footer", 40, 200);

  // Header and footer: the buttons, then the two rows of rich edits.
  auto Button = [&](const char* Name, const char* Caption, const char* Hint, Integer L,
                    void (TfSpreadGridsPrintPageSetupDialogVx::*Handler)(TObject*)) {
    auto* B = Make<TSpeedButton>(this, tsHeaderFooter, Name, L, 8, 25, 25);
    B->SetCaption(Caption);
    B->SetHint(Hint);
    B->SetShowHint(true);
    // The handler is captured by value because the click comes long after this lambda's parameters
    // are gone. A speed button does not take the focus, so the rich edit the user was in is still
    // the active control when the handler runs.
    B->SetOnClick([this, Handler](TObject* S) { (this->*Handler)(S); });
    return B;
  };
  spFont = Button("spFont", "F", "Change font", 8, &TfSpreadGridsPrintPageSetupDialogVx::spFontClick);
  Bevel3 = Make<TBevel>(this, tsHeaderFooter, "Bevel3", 38, 8, 2, 25);
  spInsertPageNo = Button("spInsertPageNo", "Pn", "Insert page number", 44,
                          &TfSpreadGridsPrintPageSetupDialogVx::spInsertPageNoClick);
  spInsertPages =
      Button("spInsertPages", "Ps", "Insert pages", 70, &TfSpreadGridsPrintPageSetupDialogVx::spInsertPagesClick);
  spInsertDate =
      Button("spInsertDate", "D", "Insert date", 96, &TfSpreadGridsPrintPageSetupDialogVx::spInsertDateClick);
  spInsertShortDate = Button("spInsertShortDate", "Ds", "Insert short date", 122,
                             &TfSpreadGridsPrintPageSetupDialogVx::spInsertShortDateClick);
  spInsertLongDate = Button("spInsertLongDate", "Dl", "Insert long date", 148,
                            &TfSpreadGridsPrintPageSetupDialogVx::spInsertLongDateClick);
  spInsertTime =
      Button("spInsertTime", "T", "Insert time", 174, &TfSpreadGridsPrintPageSetupDialogVx::spInsertTimeClick);
  Bevel4 = Make<TBevel>(this, tsHeaderFooter, "Bevel4", 8, 40, 596, 2);
  Label6 = Make<TLabel>(this, tsHeaderFooter, "Label6", 8, 50, 120, 13);
  Label6->SetCaption("Page header");
  Label7 = Make<TLabel>(this, tsHeaderFooter, "Label7", 8, 170, 120, 13);
  Label7->SetCaption("Page footer");
  auto Rich = [&](const char* Name, const char* Caption, Integer L, Integer T) {
    auto* E = Make<TDBRichEditVx>(this, tsHeaderFooter, Name, L, T, 190, 72);
    E->SetText("");  // not the name, which naming puts in
    E->ControlLabel()->SetCaption(Caption);
    return E;
  };
  reHeaderLeft = Rich("reHeaderLeft", "Left", 8, 84);
  reHeaderCenter = Rich("reHeaderCenter", "Center", 208, 84);
  reHeaderRight = Rich("reHeaderRight", "Right", 408, 84);
  reFooterLeft = Rich("reFooterLeft", "Left", 8, 204);
  reFooterCenter = Rich("reFooterCenter", "Center", 208, 204);
  reFooterRight = Rich("reFooterRight", "Right", 408, 204);

  bOk = Make<TButton>(this, this, "bOk", 472, 346, 75, 25);
  bOk->SetCaption("Ok");
  bOk->SetDefault(true);
  // The modal result ends ShowModal, but the form first asks CloseQuery, which checks the ranges
  // for mrOk and skips that check for mrCancel.
  bOk->SetModalResult(mrOk);
  bCancel = Make<TButton>(this, this, "bCancel", 553, 346, 75, 25);
  bCancel->SetCaption("Cancel");
  bCancel->SetCancel(true);
  bCancel->SetModalResult(mrCancel);
  FontDialog1 = new TFontDialog(this);
  FontDialog1->SetName("FontDialog1");
  pcPageSetup->SetActivePageIndex(0);
}

// FormCreate dereferences the controls, so this relies on the constructor having built them. The
// captions and layout are in place before the inherited step runs.
void TfSpreadGridsPrintPageSetupDialogVx::DoCreate() {
  FormCreate(this);
  TForm::DoCreate();
}

// The inherited handling goes first, then the captions are read again, so a change of the system
// settings while the dialog is open relabels and lays out the controls without touching the values
// entered.
void TfSpreadGridsPrintPageSetupDialogVx::WndProc(TMessage& Message) {
  TForm::WndProc(Message);
  if (Message.Msg == WM_SETTINGCHANGE) ResourceLanguageChanged();
}

// Records how much wider each scaling radio button is than its caption, the room for the circle
// and gap. This must happen before ResourceLanguageChanged replaces the captions, or the
// difference would be taken against the wrong text. With a caption 50 pixels wide in a 90 pixel
// button the delta is 40; a translation 70 pixels wide then gets a button of 110.
void TfSpreadGridsPrintPageSetupDialogVx::FormCreate(TObject*) {
  rdAdjustCaptionDelta = rdAdjust->Width() - Canvas()->TextWidth(rdAdjust->Caption());
  rbFitCaptionDelta = rbFit->Width() - Canvas()->TextWidth(rbFit->Caption());
  ResourceLanguageChanged();
}

// Can run repeatedly: the constants are fetched on each call, and the widths are computed from the
// caption plus a fixed delta, so they do not grow from call to call.
void TfSpreadGridsPrintPageSetupDialogVx::ResourceLanguageChanged() {
  const TVexorLanguageConsts* L = VexorLanguageConsts();
  SetCaption(L->PrintPageSetupDialog_Caption());
  tsPage->SetCaption(L->PrintPageSetupDialog_Page());
  tsMargins->SetCaption(L->PrintPageSetupDialog_Margins());
  tsHeaderFooter->SetCaption(L->PrintPageSetupDialog_HeaderFooter());
  Label1->SetCaption(L->PrintPageSetupDialog_Orientation());
  Label2->SetCaption(L->PrintPageSetupDialog_Scaling());
  rbPortrait->SetCaption(L->PrintPageSetupDialog_Portrait());
  rbLandscape->SetCaption(L->PrintPageSetupDialog_Landscape());
  lPerNormalSize->SetCaption(L->PrintPageSetupDialog_PrNormalSize());
  lPagesWideBy->SetCaption(L->PrintPageSetupDialog_PageWideBy());
  lTall->SetCaption(L->PrintPageSetupDialog_tall());
  Label3->SetCaption(L->PrintPageSetupDialog_Printer());
  lPaperSize->SetCaption(L->PrintPageSetupDialog_PaperSize());
  rdAdjust->SetCaption(L->PrintPageSetupDialog_AdjustTo());
  rbFit->SetCaption(L->PrintPageSetupDialog_FitTo());
  neLeftMargin->ControlLabel()->SetCaption(L->PrintPageSetupDialog_Left());
  neTopMargin->ControlLabel()->SetCaption(L->PrintPageSetupDialog_Top());
  neBottomMargin->ControlLabel()->SetCaption(L->PrintPageSetupDialog_Bottom());
  neRightMargin->ControlLabel()->SetCaption(L->PrintPageSetupDialog_Right());
  neHeader->ControlLabel()->SetCaption(L->PrintPageSetupDialog_Header());
  neFooter->ControlLabel()->SetCaption(L->PrintPageSetupDialog_Footer());
  spFont->SetHint(L->PrintPageSetupDialog_ChangeFont());
  spFont->SetCaption(L->PrintPageSetupDialog_FontAbr());
  spInsertPageNo->SetHint(L->PrintPageSetupDialog_InsertPageNo_Hint());
  spInsertPageNo->SetCaption(L->PrintPageSetupDialog_InsertPageNo_Abr());
  spInsertPages->SetHint(L->PrintPageSetupDialog_InsertPages_Hint());
  spInsertPages->SetCaption(L->PrintPageSetupDialog_InsertPages_Abr());
  spInsertDate->SetHint(L->PrintPageSetupDialog_InsertDate_Hint());
  spInsertDate->SetCaption(L->PrintPageSetupDialog_InsertDate_Abr());
  spInsertShortDate->SetHint(L->PrintPageSetupDialog_InsertShortDate_Hint());
  spInsertShortDate->SetCaption(L->PrintPageSetupDialog_InsertShortDate_Abr());
  spInsertLongDate->SetHint(L->PrintPageSetupDialog_InsertLongDate_Hint());
  spInsertLongDate->SetCaption(L->PrintPageSetupDialog_InsertLongDate_Abr());
  spInsertTime->SetHint(L->PrintPageSetupDialog_InsertTime_Hint());
  spInsertTime->SetCaption(L->PrintPageSetupDialog_InsertTime_Abr());
  Label6->SetCaption(L->PrintPageSetupDialog_PageHeader());
  Label7->SetCaption(L->PrintPageSetupDialog_PageFooter());
  for (TDBRichEditVx* E : {reHeaderLeft, reFooterLeft}) E->ControlLabel()->SetCaption(L->PrintPageSetupDialog_Left());
  for (TDBRichEditVx* E : {reHeaderCenter, reFooterCenter})
    E->ControlLabel()->SetCaption(L->PrintPageSetupDialog_Center());
  for (TDBRichEditVx* E : {reHeaderRight, reFooterRight})
    E->ControlLabel()->SetCaption(L->PrintPageSetupDialog_Right());
  // The scaling row follows the captions' widths.
  rdAdjust->SetWidth(Canvas()->TextWidth(rdAdjust->Caption()) + rdAdjustCaptionDelta);
  // Each control is placed from the right edge of the one before it, so the order of these
  // statements matters. With the widths as built this reproduces the original positions: 8 + 90 =
  // 98 for the edit, then 98 + 70 + 14 = 182 for the label.
  neScale->SetLeft(rdAdjust->Left() + rdAdjust->Width());
  lPerNormalSize->SetLeft(neScale->Left() + neScale->Width() + 14);
  rbFit->SetWidth(Canvas()->TextWidth(rbFit->Caption()) + rbFitCaptionDelta);
  neFitToWide->SetLeft(rbFit->Left() + rbFit->Width());
  lPagesWideBy->SetLeft(neFitToWide->Left() + neFitToWide->Width() + 14);
  // Reads the label's width after its caption was set above. As built, 182 + 90 + 14 = 286, and
  // lTall follows at 286 + 70 + 14 = 370.
  neFitToTall->SetLeft(lPagesWideBy->Left() + lPagesWideBy->Width() + 14);
  lTall->SetLeft(neFitToTall->Left() + neFitToTall->Width() + 14);
}

void TfSpreadGridsPrintPageSetupDialogVx::Image1Click(TObject*) { rbPortrait->SetChecked(true); }

void TfSpreadGridsPrintPageSetupDialogVx::Image2Click(TObject*) { rbLandscape->SetChecked(true); }

// Compares the form's active control with the six rich edits; with the focus elsewhere, say on a
// tab or a margin edit, the result is null and callers must handle that.
TDBRichEditVx* TfSpreadGridsPrintPageSetupDialogVx::ActiveRichEdit() const {
  for (TDBRichEditVx* E : {reHeaderLeft, reHeaderCenter, reHeaderRight, reFooterLeft, reFooterCenter, reFooterRight})
    if (ActiveControl() == E) return E;
  return nullptr;
}

// Replaces the selected text, or inserts at the caret when nothing is selected. Without an active
// rich edit the click does nothing.
void TfSpreadGridsPrintPageSetupDialogVx::InsertMacro(const char* Macro) {
  if (TDBRichEditVx* E = ActiveRichEdit()) E->SetSelText(Macro);
}

// The macros go in as literal text and stay so in the edit; nothing in the dialog expands them.
void TfSpreadGridsPrintPageSetupDialogVx::spInsertPageNoClick(TObject*) { InsertMacro("&[Page]"); }
void TfSpreadGridsPrintPageSetupDialogVx::spInsertPagesClick(TObject*) { InsertMacro("&[Pages]"); }
void TfSpreadGridsPrintPageSetupDialogVx::spInsertDateClick(TObject*) { InsertMacro("&[Date]"); }
void TfSpreadGridsPrintPageSetupDialogVx::spInsertShortDateClick(TObject*) { InsertMacro("&[ShortDate]"); }
void TfSpreadGridsPrintPageSetupDialogVx::spInsertLongDateClick(TObject*) { InsertMacro("&[LongDate]"); }
void TfSpreadGridsPrintPageSetupDialogVx::spInsertTimeClick(TObject*) { InsertMacro("&[Time]"); }

void TfSpreadGridsPrintPageSetupDialogVx::spFontClick(TObject*) {
  TDBRichEditVx* E = ActiveRichEdit();
  if (!E) return;
  // The font dialog starts from the format of the current selection, and cancelling it leaves that
  // format as it was.
  FontDialog1->Font()->Assign(E->SelAttributes());
  if (FontDialog1->Execute()) E->SelAttributes()->Assign(FontDialog1->Font());
}

namespace {

// One margin: how to read and write it on the page margins, and the dialog edit that shows it.
struct TMarginAccess {
  Currency (TPageMarginsVx::*Get)() const;
  void (TPageMarginsVx::*Set)(Currency);
  TDBNumberEditVx* TfSpreadGridsPrintPageSetupDialogVx::*Edit;
};

using D = TfSpreadGridsPrintPageSetupDialogVx;
// The row number also indexes FShownMargins, so LoadFrom and SaveTo must both walk this table by
// index. A new margin needs a row here, a larger FShownMargins and a higher limit in both loops.
const TMarginAccess MarginFields[6] = {
    {&TPageMarginsVx::CurRegionalMetricLeft, &TPageMarginsVx::SetCurRegionalMetricLeft, &D::neLeftMargin},
    {&TPageMarginsVx::CurRegionalMetricRight, &TPageMarginsVx::SetCurRegionalMetricRight, &D::neRightMargin},
    {&TPageMarginsVx::CurRegionalMetricTop, &TPageMarginsVx::SetCurRegionalMetricTop, &D::neTopMargin},
    {&TPageMarginsVx::CurRegionalMetricBottom, &TPageMarginsVx::SetCurRegionalMetricBottom, &D::neBottomMargin},
    {&TPageMarginsVx::CurRegionalMetricHeader, &TPageMarginsVx::SetCurRegionalMetricHeader, &D::neHeader},
    {&TPageMarginsVx::CurRegionalMetricFooter, &TPageMarginsVx::SetCurRegionalMetricFooter, &D::neFooter},
};

// One of the texts of the header or footer. Both are the same type with the same accessors, so
// Header decides which object Get and Set are applied to.
struct TColontitleAccess {
  bool Header;
  const String& (TPageColontitleVx::*Get)() const;
  void (TPageColontitleVx::*Set)(const String&);
  // Applied to the whole text when it is loaded, so a left, center or right part is aligned to
  // match its place on the page.
  TAlignment Alignment;
  TDBRichEditVx* TfSpreadGridsPrintPageSetupDialogVx::*Edit;
};

const TColontitleAccess Colontitles[6] = {
    {true, &TPageColontitleVx::LeftText, &TPageColontitleVx::SetLeftText, taLeftJustify, &D::reHeaderLeft},
    {true, &TPageColontitleVx::CenterText, &TPageColontitleVx::SetCenterText, taCenter, &D::reHeaderCenter},
    {true, &TPageColontitleVx::RightText, &TPageColontitleVx::SetRightText, taRightJustify, &D::reHeaderRight},
    {false, &TPageColontitleVx::LeftText, &TPageColontitleVx::SetLeftText, taLeftJustify, &D::reFooterLeft},
    {false, &TPageColontitleVx::CenterText, &TPageColontitleVx::SetCenterText, taCenter, &D::reFooterCenter},
    {false, &TPageColontitleVx::RightText, &TPageColontitleVx::SetRightText, taRightJustify, &D::reFooterRight},
};

// Paragraph marks alone are no text.
bool HasText(const String& Text) { return Text.find_first_not_of("\r\n") != String::npos; }

// An edit left empty counts as 0. CloseQuery thereby rejects an empty scale or page count, whose
// minimum is above 0, but accepts an empty margin as no margin.
Currency EditValue(TDBNumberEditVx* E) {
  const Variant V = E->Value();
  return VarIsNullOrEmpty(V) ? Currency() : V.AsCurrency();
}

}  // namespace

// The second parameter is the index to select: one past the end, say 7 in a list of 5, becomes -1,
// which selects nothing. The first is called PrinterIndex here because a parameter named Printer
// would hide the Printer() function called below.
void TfSpreadGridsPrintPageSetupDialogVx::FillPapers(Integer PrinterIndex, Integer Selected) {
  cbPaperSize->Items()->Clear();
  for (const TPrinterPaper& P : Printer()->PrinterPapers(PrinterIndex)) cbPaperSize->Items()->Add(P.Caption);
  cbPaperSize->SetItemIndex(Selected < cbPaperSize->Items()->Count() ? Selected : -1);
  // A printer that reports no papers leaves an empty list, which is disabled.
  cbPaperSize->SetEnabled(cbPaperSize->Items()->Count() > 0);
}

// Lists the papers of the printer picked without making it the current one. That waits for SaveTo,
// so Cancel leaves the printer as it was.
void TfSpreadGridsPrintPageSetupDialogVx::cbPrinterChange(TObject*) {
  const Integer Index = cbPrinter->ItemIndex();
  FillPapers(Index, Printer()->DefaultPaperIndex(Index));
}

void TfSpreadGridsPrintPageSetupDialogVx::LoadFrom(TBasePrintServiceComponentVx* S) {
  TPrinter* P = Printer();
  cbPrinter->Items()->Assign(P->Printers());
  // Setting the index in code does not raise OnChange, so the papers are filled explicitly below,
  // with the paper now in use rather than the printer's default.
  cbPrinter->SetItemIndex(P->PrinterIndex());
  cbPrinter->SetEnabled(cbPrinter->Items()->Count() > 0);
  // The paper index is asked for only when a printer is selected; otherwise -1 leaves the paper
  // unselected.
  FillPapers(P->PrinterIndex(), P->PrinterIndex() >= 0 ? P->PaperIndex() : -1);
  (S->Orientation() == poLandscape ? rbLandscape : rbPortrait)->SetChecked(true);
  (S->ScalingMode() == smFitToPagesVx ? rbFit : rdAdjust)->SetChecked(true);
  neScale->SetValue(Variant(S->Scale()));
  neFitToWide->SetValue(Variant(S->FitToPagesWide()));
  neFitToTall->SetValue(Variant(S->FitToPagesTall()));
  for (std::size_t I = 0; I < 6; ++I) {
    const auto Get = MarginFields[I].Get;
    // Keeps the rounded value that goes into the edit. A stored margin of 0.75 is 7500 raw units,
    // 7.5 after the division, and the half rounds to the even 8, so 0.8 is shown. If the edit
    // still holds 0.8 on OK, SaveTo finds no change and the stored 0.75 survives.
    FShownMargins[I] = ShownValue((S->PageMargins()->*Get)());
    (this->*MarginFields[I].Edit)->SetValue(Variant(FShownMargins[I].ToDouble()));
  }
  for (const TColontitleAccess& A : Colontitles) {
    TPageColontitleVx* C = A.Header ? S->PageHeader() : S->PageFooter();
    TDBRichEditVx* E = this->*A.Edit;
    // A rich edit keeps its formatted text in its window, so the window has to exist before the
    // text and the paragraph alignment are set.
    E->HandleNeeded();
    E->SetRtfText((C->*A.Get)());
    // Alignment applies to the selected paragraphs, hence the selection of the whole text first.
    // It is dropped again afterwards, as otherwise the first key typed or macro inserted would
    // replace everything.
    E->SelectAll();
    E->Paragraph()->SetAlignment(A.Alignment);
    E->SetSelLength(0);
  }
}

// Expects LoadFrom to have run on this dialog, since the margins are compared with FShownMargins,
// and CloseQuery to have accepted the values.
void TfSpreadGridsPrintPageSetupDialogVx::SaveTo(TBasePrintServiceComponentVx* S) {
  TPrinter* P = Printer();
  const Integer Chosen = cbPrinter->ItemIndex();
  if (Chosen >= 0 && Chosen < P->Printers()->Count()) {
    // The printer has to be switched before the paper is looked at: Papers() and PaperIndex()
    // below refer to the current printer, while the index in cbPaperSize belongs to the chosen
    // one.
    if (Chosen != P->PrinterIndex()) P->SetPrinterIndex(Chosen);
    const Integer Paper = cbPaperSize->ItemIndex();
    // With no paper selected the index is -1 and the printer keeps its paper.
    if (Paper >= 0 && Paper < static_cast<Integer>(P->Papers().size()) && Paper != P->PaperIndex())
      P->SetPaperIndex(Paper);
  }
  S->SetOrientation(rbPortrait->Checked() ? poPortrait : poLandscape);
  S->SetScalingMode(rdAdjust->Checked() ? smAdjustToScaleVx : smFitToPagesVx);
  // Fractions are cut off, not rounded: 99.7 becomes 99. The minimums are whole numbers, so a
  // value that passed CloseQuery is still in range after the cut.
  S->SetScale(Integer(EditValue(neScale).Trunc()));
  S->SetFitToPagesWide(Integer(EditValue(neFitToWide).Trunc()));
  S->SetFitToPagesTall(Integer(EditValue(neFitToTall).Trunc()));
  for (std::size_t I = 0; I < 6; ++I) {
    const Currency Value = EditValue(this->*MarginFields[I].Edit);
    // A value left as shown keeps the stored margin, which the shown
    // value only rounds.
    const auto Set = MarginFields[I].Set;
    if (Value != FShownMargins[I]) (S->PageMargins()->*Set)(Value);
  }
  // Rich text carries markup even when nothing is written in it, so the plain text decides. A part
  // holding just line breaks is stored as an empty string; one holding spaces counts as text and
  // is stored as RTF.
  for (const TColontitleAccess& A : Colontitles) {
    TPageColontitleVx* C = A.Header ? S->PageHeader() : S->PageFooter();
    TDBRichEditVx* E = this->*A.Edit;
    (C->*A.Set)(HasText(E->Text()) ? E->GetRtfText() : String());
  }
}

namespace {

// The range of a field of the dialog. Margins are in the locale's unit: at
// most 20 inches or 50 centimetres, more than any paper leaves room for.
struct TPageSetupRange {
  TDBNumberEditVx* TfSpreadGridsPrintPageSetupDialogVx::*Edit;
  const char* Name;
  // The sheet that holds the edit, which CloseQuery brings to the front so the edit can take the
  // focus.
  TTabSheet* TfSpreadGridsPrintPageSetupDialogVx::*Tab;
  // Both bounds are inclusive, and this one applies in either measurement system.
  Double Min;
  Double Max;
  // Replaces Max when the locale is metric. Scale and page counts have no unit, so their rows
  // repeat the same number.
  Double MetricMax;
};

// Checked from top to bottom, so the order decides which field is reported when several are out of
// range. The rows apply whichever scaling mode is chosen: the page counts must be valid even under
// "Adjust to".
const TPageSetupRange PageSetupRanges[] = {
    {&D::neScale, "Scale", &D::tsPage, 10, 400, 400},
    {&D::neFitToWide, "Pages wide", &D::tsPage, 1, 32767, 32767},
    {&D::neFitToTall, "Pages tall", &D::tsPage, 1, 32767, 32767},
    {&D::neTopMargin, "Top margin", &D::tsMargins, 0, 20, 50},
    {&D::neLeftMargin, "Left margin", &D::tsMargins, 0, 20, 50},
    {&D::neRightMargin, "Right margin", &D::tsMargins, 0, 20, 50},
    {&D::neBottomMargin, "Bottom margin", &D::tsMargins, 0, 20, 50},
    {&D::neHeader, "Header margin", &D::tsMargins, 0, 20, 50},
    {&D::neFooter, "Footer margin", &D::tsMargins, 0, 20, 50},
};

}  // namespace

// Checks the ranges for OK alone, so Cancel can close the dialog whatever the edits hold.
bool TfSpreadGridsPrintPageSetupDialogVx::CloseQuery() {
  if (ModalResult() == mrOk) {
    // Picks the upper bound for the margins: 30 passes as centimetres, where the limit is 50, but
    // fails in inches, where it is 20.
    const bool Metric = GetLocaleMeasurementSystem(0) == msMetricVx;
    for (const TPageSetupRange& R : PageSetupRanges) {
      TDBNumberEditVx* E = this->*R.Edit;
      const Double Max = Metric ? R.MetricMax : R.Max;
      const Double Value = EditValue(E).ToDouble();
      if (Value >= R.Min && Value <= Max) continue;
      // The sheet must be showing before SetFocus, because a control on a hidden page cannot take
      // the focus. Selecting the content lets the user type the new value straight over the old
      // one.
      pcPageSetup->SetActivePage(this->*R.Tab);
      E->SetFocus();
      E->SelectAll();
      // A scale of 5 gives "Scale must be between 10 and 400". The loop ends at the first failing
      // field, so one message appears per attempt.
      MessageDlg(Format(SPageSetupValueOutOfRangeVx, {String(R.Name), FloatToStr(R.Min), FloatToStr(Max)}), mtError,
                 TMsgDlgButtons{mbOK}, 0);
      return false;
    }
  }
  // Once the ranges hold, or the dialog closes without OK, the inherited query has the final say.
  return TForm::CloseQuery();
}

// PrintService must not be null, as LoadFrom dereferences it unchecked. It stays the caller's
// object.
bool ShowSpreadGridPageSetupDialog(TBasePrintServiceComponentVx* PrintService) {
  auto* Dialog = NewForm<TfSpreadGridsPrintPageSetupDialogVx>(Application());
  // Destroys the dialog on each way out, exceptions included. The application is its owner too,
  // but a component removes itself from its owner when destroyed, so it is not freed twice.
  std::unique_ptr<TfSpreadGridsPrintPageSetupDialogVx> Guard(Dialog);
  Dialog->pcPageSetup->SetActivePageIndex(0);
  Dialog->LoadFrom(PrintService);
  if (Dialog->ShowModal() != mrOk) return false;
  Dialog->SaveTo(PrintService);
  return true;
}

}  // namespace vx
