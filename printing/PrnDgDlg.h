#pragma once
// The setup dialog of the data grid's print component: page margins in the
// component's units, the print font's face name, the printing options and
// a way to the platform's printer setup. One form serves every component;
// TPrintDBGridVx::PrinterSetupDialog fills it and reads it back.

#include "platform/vcl/Forms.h"

namespace vx {

class TButton;
class TCheckBox;
class TEdit;
class TFontDialog;
class TGroupBox;
class TLabel;
class TPrinterSetupDialog;
class TRadioGroup;

class TfPrnDBGridVxSetupDialog : public TForm {
  VX_CLASS(TfPrnDBGridVxSetupDialog, TForm)
 public:
  explicit TfPrnDBGridVxSetupDialog(TComponent* AOwner);

  void FormCreate(TObject* Sender);
  void fPrnDBGridVXSetupDialogShow(TObject* Sender);
  // Sets the texts of the form in the current language.
  virtual void ResourceLanguageChanged();
  void cbFitWidthToPageClick(TObject* Sender);
  void bPrintFontClick(TObject* Sender);
  void bPrinterSetupDialogClick(TObject* Sender);
  // Leaving a margin box with text that is not a number raises the conversion error.
  void seMarginExit(TObject* Sender);

  TGroupBox* gbPrintFields = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label6 = nullptr;
  TLabel* Label7 = nullptr;
  TLabel* Label8 = nullptr;
  TEdit* seUpMargin = nullptr;
  TEdit* seLowMargin = nullptr;
  TEdit* seLeftMargin = nullptr;
  TEdit* seRightMargin = nullptr;
  TCheckBox* cbFitWidthToPage = nullptr;
  TRadioGroup* rgFitingType = nullptr;
  TCheckBox* cbOptimalColWidths = nullptr;
  TCheckBox* cbAutoStretch = nullptr;
  TCheckBox* cbColored = nullptr;
  TEdit* ePrintFont = nullptr;
  TButton* bPrintFont = nullptr;
  TButton* bPrinterSetupDialog = nullptr;
  TButton* bOk = nullptr;
  TButton* bCancel = nullptr;
  TFontDialog* FontDialog1 = nullptr;
  TPrinterSetupDialog* PrinterSetupDialog1 = nullptr;
  // The controls are mirrored for a right-to-left form.
  bool ChildrenRightToLeft = false;

 protected:
  void WndProc(TMessage& Message) override;

 private:
  void BuildControls();
};

// The one dialog, made on first use and owned by the application; null before.
TfPrnDBGridVxSetupDialog* fPrnDBGridVxSetupDialog();
void SetfPrnDBGridVxSetupDialog(TfPrnDBGridVxSetupDialog* Value);

}  // namespace vx
