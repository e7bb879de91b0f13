// The setup dialog of the data grid's print component.

#include "printing/PrnDgDlg.h"

#include <array>

#include "foundation/VexorLangConsts.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Messages.h"
#include "printing/DialogControlsVxInternal.h"
#include "printing/PrnDbgvx.h"

namespace vx {

// Builds a fixed-size form entirely in code, fills it from a print component, and writes the
// answers back when the user presses OK. The component's PrinterSetupDialog drives it: it loads
// the controls, runs the form modally, converts the margins and only then stores anything. The
// single form instance is shared through a file-level pointer, so what one call leaves in the
// controls is overwritten by the next. Texts are set apart from construction, which lets a
// settings change relabel the live controls without rebuilding them.
VX_IMPLEMENT_CLASS(TfPrnDBGridVxSetupDialog)

namespace {

// Shared by every component that opens the dialog, which is why PrinterSetupDialog has to load
// each option and margin before showing it.
TfPrnDBGridVxSetupDialog* TheDialog = nullptr;

// L, T_, W and H are left, top, width and height; T_ carries an underscore because T is already
// the control type. The position counts from Parent, not from the form, so a label at 14 inside a
// group box at 8 sits about 22 from the form's edge.
template <class T>
T* Make(TComponent* Owner, TWinControl* Parent, const char* Name, Integer L, Integer T_, Integer W, Integer H) {
  return MakeDialogControl<T>(Owner, Parent, Name, L, T_, W, H);
}

// Mirrors the children of Parent, and theirs, inside their parents.
void MirrorChildren(TWinControl* Parent) {
  for (Integer I = 0; I < Parent->ControlCount(); ++I) {
    TControl* C = Parent->Controls(I);
    // Swaps the gaps on the two sides. In a parent 406 wide, a control at left 8 with width 149
    // moves to 406 - 8 - 149 = 249, and a second pass gives 406 - 249 - 149 = 8 again.
    C->SetLeft(Parent->ClientWidth() - C->Left() - C->Width());
    // Widths do not change, so a container's own children can be mirrored after the container
    // itself has moved.
    if (auto* W = dynamic_cast<TWinControl*>(C)) MirrorChildren(W);
  }
}

}  // namespace

TfPrnDBGridVxSetupDialog* fPrnDBGridVxSetupDialog() { return TheDialog; }
// Only replaces the pointer; the form it pointed to before is not freed here.
void SetfPrnDBGridVxSetupDialog(TfPrnDBGridVxSetupDialog* Value) { TheDialog = Value; }

TfPrnDBGridVxSetupDialog::TfPrnDBGridVxSetupDialog(TComponent* AOwner) : TForm(AOwner, 0) {
  SetName("fPrnDBGridVXSetupDialog");
  SetBorderStyle(bsDialog);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  SetClientWidth(406);
  SetClientHeight(210);
  SetColor(clBtnFace);
  Font()->SetName("Tahoma");
  Font()->SetHeight(-11);
  SetPosition(poScreenCenter);
  // The controls must exist before FormCreate runs, because it sets captions through their
  // pointers.
  BuildControls();
  SetOnShow([this](TObject* Sender) { fPrnDBGridVXSetupDialogShow(Sender); });
  FormCreate(this);
}

void TfPrnDBGridVxSetupDialog::BuildControls() {
  gbPrintFields = Make<TGroupBox>(this, this, "gbPrintFields", 8, 6, 149, 155);
  Label5 = Make<TLabel>(this, gbPrintFields, "Label5", 14, 31, 40, 13);
  Label6 = Make<TLabel>(this, gbPrintFields, "Label6", 14, 59, 40, 13);
  Label7 = Make<TLabel>(this, gbPrintFields, "Label7", 14, 88, 40, 13);
  Label8 = Make<TLabel>(this, gbPrintFields, "Label8", 14, 117, 40, 13);
  seUpMargin = Make<TEdit>(this, gbPrintFields, "seUpMargin", 62, 28, 70, 21);
  seLowMargin = Make<TEdit>(this, gbPrintFields, "seLowMargin", 62, 56, 70, 21);
  seLeftMargin = Make<TEdit>(this, gbPrintFields, "seLeftMargin", 62, 85, 70, 21);
  seRightMargin = Make<TEdit>(this, gbPrintFields, "seRightMargin", 62, 114, 70, 21);
  // The boxes start with a valid number, so tabbing through an untouched one passes the check in
  // seMarginExit.
  for (TEdit* E : {seUpMargin, seLowMargin, seLeftMargin, seRightMargin}) {
    E->SetText("0");
    E->SetOnExit([this](TObject* Sender) { seMarginExit(Sender); });
  }
  // A label cannot take the focus, so its accelerator key goes to the edit box linked here.
  Label5->SetFocusControl(seUpMargin);
  Label6->SetFocusControl(seLowMargin);
  Label7->SetFocusControl(seLeftMargin);
  Label8->SetFocusControl(seRightMargin);

  cbFitWidthToPage = Make<TCheckBox>(this, this, "cbFitWidthToPage", 184, 5, 201, 17);
  cbFitWidthToPage->SetOnClick([this](TObject* Sender) { cbFitWidthToPageClick(Sender); });
  rgFitingType = Make<TRadioGroup>(this, this, "rgFitingType", 172, 12, 226, 55);
  rgFitingType->SetEnabled(false);
  // These two entries have to be present, in this order: ResourceLanguageChanged replaces them by
  // index, and PrinterSetupDialog reads index 1 as fitting by column widths.
  rgFitingType->Items()->Add("Scale whole &grid");
  rgFitingType->Items()->Add("C&hange column widths");
  rgFitingType->SetItemIndex(0);
  // The check box sits on the radio group's frame.
  cbFitWidthToPage->BringToFront();
  cbOptimalColWidths = Make<TCheckBox>(this, this, "cbOptimalColWidths", 172, 70, 226, 17);
  cbAutoStretch = Make<TCheckBox>(this, this, "cbAutoStretch", 172, 115, 226, 17);
  cbColored = Make<TCheckBox>(this, this, "cbColored", 172, 93, 226, 17);
  ePrintFont = Make<TEdit>(this, this, "ePrintFont", 172, 140, 201, 21);
  ePrintFont->SetText("ePrintFont");
  bPrintFont = Make<TButton>(this, this, "bPrintFont", 375, 140, 23, 21);
  bPrintFont->SetCaption("...");
  bPrintFont->Font()->SetStyle(TFontStyles{fsBold});
  bPrintFont->SetOnClick([this](TObject* Sender) { bPrintFontClick(Sender); });
  bPrinterSetupDialog = Make<TButton>(this, this, "bPrinterSetupDialog", 9, 177, 148, 25);
  bPrinterSetupDialog->SetOnClick([this](TObject* Sender) { bPrinterSetupDialogClick(Sender); });
  bOk = Make<TButton>(this, this, "bOk", 228, 177, 80, 26);
  bOk->SetDefault(true);
  // A button's modal result ends ShowModal with that value; PrinterSetupDialog stores the settings
  // for mrOk alone.
  bOk->SetModalResult(mrOk);
  bCancel = Make<TButton>(this, this, "bCancel", 316, 177, 80, 26);
  bCancel->SetCancel(true);
  bCancel->SetModalResult(mrCancel);

  // Ranks the form's direct children 0 to 10. The margin boxes are missing because their tab order
  // is kept within gbPrintFields.
  TWinControl* Order[] = {gbPrintFields, cbFitWidthToPage, rgFitingType, cbOptimalColWidths, cbAutoStretch,
                          cbColored,     ePrintFont,       bPrintFont,   bPrinterSetupDialog, bOk,
                          bCancel};
  for (Integer I = 0; I < Integer(std::size(Order)); ++I) Order[I]->SetTabOrder(I);

  FontDialog1 = new TFontDialog(this);
  FontDialog1->SetName("FontDialog1");
  FontDialog1->Font()->SetName("Tahoma");
  FontDialog1->Font()->SetHeight(-11);
  PrinterSetupDialog1 = new TPrinterSetupDialog(this);
  PrinterSetupDialog1->SetName("PrinterSetupDialog1");
}

// Runs inside the constructor, where a virtual call reaches this class's ResourceLanguageChanged
// and not a descendant's override.
void TfPrnDBGridVxSetupDialog::FormCreate(TObject*) { ResourceLanguageChanged(); }

void TfPrnDBGridVxSetupDialog::ResourceLanguageChanged() {
  TVexorLanguageConsts* L = VexorLanguageConsts();
  SetCaption(L->PrnDBGridVxSetupDialog_Caption());
  gbPrintFields->SetCaption(L->PrnDBGridVxSetupDialog_Margins());
  Label5->SetCaption(L->PrnDBGridVxSetupDialog_Top());
  Label6->SetCaption(L->PrnDBGridVxSetupDialog_Bottom());
  Label7->SetCaption(L->PrnDBGridVxSetupDialog_Left());
  Label8->SetCaption(L->PrnDBGridVxSetupDialog_Right());
  cbAutoStretch->SetCaption(L->PrnDBGridVxSetupDialog_StretchLongLines());
  bPrinterSetupDialog->SetCaption(L->PrnDBGridVxSetupDialog_PrinterSetup());
  bOk->SetCaption(L->OKButtonVx());
  bCancel->SetCaption(L->CancelButtonVx());
  cbColored->SetCaption(L->PrnDBGridVxSetupDialog_Colored());
  rgFitingType->Items()->SetStrings(0, L->PrnDBGridVxSetupDialog_ScaleWholeGrid());
  rgFitingType->Items()->SetStrings(1, L->PrnDBGridVxSetupDialog_ChangeColumnWidths());
  cbFitWidthToPage->SetCaption(L->PrnDBGridVxSetupDialog_FitWidthToPage());
  cbOptimalColWidths->SetCaption(L->PrnDBGridVxSetupDialog_OptimalColWidths());
}

void TfPrnDBGridVxSetupDialog::WndProc(TMessage& Message) {
  // The base class goes first, so the relabelling and mirroring below work on the form after its
  // own handling of the message.
  TForm::WndProc(Message);
  if (Message.Msg == WM_SETTINGCHANGE) {
    ResourceLanguageChanged();
  } else if (Message.Msg == CM_BIDIMODECHANGED) {
    const bool RightToLeft = UseRightToLeftAlignment();
    // Mirroring is its own inverse, so a repeated message with the same alignment would flip the
    // controls back. Comparing with the stored state limits it to real changes.
    if (RightToLeft != ChildrenRightToLeft) {
      ChildrenRightToLeft = RightToLeft;
      MirrorChildren(this);
    }
  }
}

// Checked at each showing and not once at construction, since the form is reused and printers may
// be added or removed in between.
void TfPrnDBGridVxSetupDialog::fPrnDBGridVXSetupDialogShow(TObject*) {
  TStrings* Printers = Printer()->Printers();
  bPrinterSetupDialog->SetEnabled(Printers && Printers->Count() > 0);
}

void TfPrnDBGridVxSetupDialog::cbFitWidthToPageClick(TObject*) {
  rgFitingType->SetEnabled(cbFitWidthToPage->Checked());
}

void TfPrnDBGridVxSetupDialog::bPrintFontClick(TObject*) {
  // Starts the font dialog at the face name typed in the box. Only the name is taken back, so a
  // size or style picked there has no effect, and cancelling leaves the box alone.
  FontDialog1->Font()->SetName(ePrintFont->Text());
  if (FontDialog1->Execute()) ePrintFont->SetText(FontDialog1->Font()->Name());
}

void TfPrnDBGridVxSetupDialog::bPrinterSetupDialogClick(TObject*) { PrinterSetupDialog1->Execute(); }

void TfPrnDBGridVxSetupDialog::seMarginExit(TObject* Sender) {
  // The number is thrown away; the conversion is done for the exception it raises on bad text.
  // PrinterSetupDialog converts again when it stores the margins.
  if (auto* E = dynamic_cast<TEdit*>(Sender)) (void)StrToFloat(E->Text());
}

// ---------------------------------------------------------------------------
// The component's side

bool TPrintDBGridVx::PrinterSetupDialog() {
  if (!TheDialog) TheDialog = new TfPrnDBGridVxSetupDialog(Application());
  TfPrnDBGridVxSetupDialog* D = TheDialog;
  D->seUpMargin->SetText(FloatToStr(FPage->TopMargin().ToDouble()));
  D->seLowMargin->SetText(FloatToStr(FPage->BottomMargin().ToDouble()));
  D->seLeftMargin->SetText(FloatToStr(FPage->LeftMargin().ToDouble()));
  D->seRightMargin->SetText(FloatToStr(FPage->RightMargin().ToDouble()));
  D->cbFitWidthToPage->SetChecked(FOptions.Contains(pghFitGridToPageWidth));
  // Set directly, so the group is right even if assigning the check box raises no click.
  D->rgFitingType->SetEnabled(D->cbFitWidthToPage->Checked());
  D->ePrintFont->SetText(FPrintFontName);
  D->cbAutoStretch->SetChecked(FOptions.Contains(pghRowAutoStretch));
  D->cbColored->SetChecked(FOptions.Contains(pghColored));
  D->rgFitingType->SetItemIndex(FOptions.Contains(pghFitingByColWidths) ? 1 : 0);
  D->cbOptimalColWidths->SetChecked(FOptions.Contains(pghOptimalColWidths));
  // Any result other than mrOk returns before a member is touched, and the edits left in the form
  // are replaced at the next call.
  if (D->ShowModal() != mrOk) return false;

  // Every margin is converted before anything changes, so a box that holds
  // no number leaves the component as it was.
  const std::array<Currency, 4> Margins = {
      Currency::FromDouble(StrToFloat(D->seUpMargin->Text())), Currency::FromDouble(StrToFloat(D->seLowMargin->Text())),
      Currency::FromDouble(StrToFloat(D->seLeftMargin->Text())),
      Currency::FromDouble(StrToFloat(D->seRightMargin->Text()))};
  FPage->SetTopMargin(Margins[0]);
  FPage->SetBottomMargin(Margins[1]);
  FPage->SetLeftMargin(Margins[2]);
  FPage->SetRightMargin(Margins[3]);
  // Writes both states, so a cleared check box removes an option that was set before.
  auto Set = [this](TPrintDBGridVxOption O, bool On) {
    if (On) FOptions.Include(O); else FOptions.Exclude(O);
  };
  Set(pghFitGridToPageWidth, D->cbFitWidthToPage->Checked());
  FPrintFontName = D->ePrintFont->Text();
  Set(pghRowAutoStretch, D->cbAutoStretch->Checked());
  Set(pghColored, D->cbColored->Checked());
  // Stored whether or not fitting is switched on. With the check box clear and the second entry
  // selected, pghFitGridToPageWidth is removed but pghFitingByColWidths is kept, and the choice
  // reappears next time.
  Set(pghFitingByColWidths, D->rgFitingType->ItemIndex() == 1);
  Set(pghOptimalColWidths, D->cbOptimalColWidths->Checked());
  return true;
}

}  // namespace vx
