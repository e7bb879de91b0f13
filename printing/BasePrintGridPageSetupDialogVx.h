#pragma once
// The page setup dialog of the print services: orientation and scaling,
// the printer and its paper size, margins in the locale's unit, and the
// rich texts of page header and footer with buttons that insert the page
// macros.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

namespace vx {

class TBasePrintServiceComponentVx;
class TBevel;
class TButton;
class TComboBox;
class TDBNumberEditVx;
class TDBRichEditVx;
class TFontDialog;
class TImage;
class TLabel;
class TPageControl;
class TPanel;
class TRadioButton;
class TSpeedButton;
class TTabSheet;

// What OK shows when a value is out of its range (the field's name, the
// lowest and the highest value); the dialog stays open with the focus on
// that field and nothing is written.
inline constexpr const char* SPageSetupValueOutOfRangeVx = "%s must be between %s and %s";

// Edits the page settings of PrintService in a modal dialog; true when the
// user accepted and the settings were written. Cancel changes nothing.
bool ShowSpreadGridPageSetupDialog(TBasePrintServiceComponentVx* PrintService);

// The dialog itself; its controls are built by the constructor and named
// as the fields are.
class TfSpreadGridsPrintPageSetupDialogVx : public TForm {
  VX_CLASS(TfSpreadGridsPrintPageSetupDialogVx, TForm)
 public:
  explicit TfSpreadGridsPrintPageSetupDialogVx(TComponent* AOwner);

  // Fills the controls from PrintService and the current printer, and
  // writes them back to them: the printer chosen becomes the selected one
  // of the platform's current printer, with the paper size chosen.
  void LoadFrom(TBasePrintServiceComponentVx* PrintService);
  void SaveTo(TBasePrintServiceComponentVx* PrintService);

  void FormCreate(TObject* Sender);
  void ResourceLanguageChanged();
  void Image1Click(TObject* Sender);
  void Image2Click(TObject* Sender);
  void spFontClick(TObject* Sender);
  void spInsertPageNoClick(TObject* Sender);
  void spInsertPagesClick(TObject* Sender);
  void spInsertDateClick(TObject* Sender);
  void spInsertShortDateClick(TObject* Sender);
  void spInsertLongDateClick(TObject* Sender);
  void spInsertTimeClick(TObject* Sender);
  // Lists the paper sizes of the printer chosen, its default one selected.
  void cbPrinterChange(TObject* Sender);

  TPageControl* pcPageSetup = nullptr;
  TTabSheet* tsPage = nullptr;
  TTabSheet* tsMargins = nullptr;
  TTabSheet* tsHeaderFooter = nullptr;
  TButton* bOk = nullptr;
  TButton* bCancel = nullptr;
  TLabel* Label1 = nullptr;
  TBevel* Bevel1 = nullptr;
  TLabel* Label2 = nullptr;
  TBevel* Bevel2 = nullptr;
  TPanel* Panel1 = nullptr;
  TRadioButton* rbPortrait = nullptr;
  TRadioButton* rbLandscape = nullptr;
  TImage* Image1 = nullptr;
  TImage* Image2 = nullptr;
  TPanel* Panel2 = nullptr;
  TRadioButton* rdAdjust = nullptr;
  TRadioButton* rbFit = nullptr;
  TLabel* lPerNormalSize = nullptr;
  TLabel* lPagesWideBy = nullptr;
  TLabel* lTall = nullptr;
  TDBNumberEditVx* neScale = nullptr;
  TDBNumberEditVx* neFitToWide = nullptr;
  TDBNumberEditVx* neFitToTall = nullptr;
  TDBNumberEditVx* neLeftMargin = nullptr;
  TDBNumberEditVx* neTopMargin = nullptr;
  TDBNumberEditVx* neBottomMargin = nullptr;
  TDBNumberEditVx* neRightMargin = nullptr;
  TDBNumberEditVx* neHeader = nullptr;
  TDBNumberEditVx* neFooter = nullptr;
  TDBRichEditVx* reHeaderLeft = nullptr;
  TDBRichEditVx* reHeaderCenter = nullptr;
  TDBRichEditVx* reHeaderRight = nullptr;
  TDBRichEditVx* reFooterLeft = nullptr;
  TDBRichEditVx* reFooterCenter = nullptr;
  TDBRichEditVx* reFooterRight = nullptr;
  TLabel* Label7 = nullptr;
  TSpeedButton* spFont = nullptr;
  TSpeedButton* spInsertPageNo = nullptr;
  TSpeedButton* spInsertPages = nullptr;
  TSpeedButton* spInsertDate = nullptr;
  TSpeedButton* spInsertShortDate = nullptr;
  TSpeedButton* spInsertLongDate = nullptr;
  TSpeedButton* spInsertTime = nullptr;
  TBevel* Bevel3 = nullptr;
  TBevel* Bevel4 = nullptr;
  TFontDialog* FontDialog1 = nullptr;
  TLabel* Label6 = nullptr;
  // Linux addition: the printers of the current printer object and the
  // paper sizes of the one chosen, each as its options report them.
  TLabel* Label3 = nullptr;
  TBevel* Bevel5 = nullptr;
  TComboBox* cbPrinter = nullptr;
  TLabel* lPaperSize = nullptr;
  TComboBox* cbPaperSize = nullptr;

 protected:
  void DoCreate() override;
  void WndProc(TMessage& Message) override;
  // OK closes only when every value is in its range (see
  // SPageSetupValueOutOfRangeVx).
  bool CloseQuery() override;

 private:
  void BuildControls();
  // The header or footer edit that has the focus, if any.
  TDBRichEditVx* ActiveRichEdit() const;
  void InsertMacro(const char* Macro);
  void FillPapers(Integer Printer, Integer Selected);

  Integer rdAdjustCaptionDelta = 0;
  Integer rbFitCaptionDelta = 0;
  // The margins as shown when the dialog was filled (tenths of the
  // locale's unit): an edit still showing its value keeps the stored margin.
  Currency FShownMargins[6];
};

}  // namespace vx
