// The setup dialog of the data grid's print component.

#include "printing/PrnDgDlg.h"

#include "printing/PrnDbgvx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TfPrnDBGridVxSetupDialog)

namespace {
TfPrnDBGridVxSetupDialog* TheDialog = nullptr;
}

TfPrnDBGridVxSetupDialog* fPrnDBGridVxSetupDialog() { return TheDialog; }
void SetfPrnDBGridVxSetupDialog(TfPrnDBGridVxSetupDialog* Value) { TheDialog = Value; }

TfPrnDBGridVxSetupDialog::TfPrnDBGridVxSetupDialog(TComponent* AOwner) : TForm(AOwner) {}
void TfPrnDBGridVxSetupDialog::FormCreate(TObject*) {}
void TfPrnDBGridVxSetupDialog::fPrnDBGridVXSetupDialogShow(TObject*) {}
void TfPrnDBGridVxSetupDialog::ResourceLanguageChanged() {}
void TfPrnDBGridVxSetupDialog::cbFitWidthToPageClick(TObject*) {}
void TfPrnDBGridVxSetupDialog::bPrintFontClick(TObject*) {}
void TfPrnDBGridVxSetupDialog::bPrinterSetupDialogClick(TObject*) {}
void TfPrnDBGridVxSetupDialog::seMarginExit(TObject*) {}
void TfPrnDBGridVxSetupDialog::WndProc(TMessage& Message) { TForm::WndProc(Message); }
void TfPrnDBGridVxSetupDialog::BuildControls() {}

bool TPrintDBGridVx::PrinterSetupDialog() { return false; }

}  // namespace vx
