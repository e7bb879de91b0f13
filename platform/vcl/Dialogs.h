#pragma once
// The common dialogs (open and save, pictures, font, colour, print, printer
// and page setup) and the message dialogs (MessageDlg, ShowMessage,
// MessageBox).
//
// No dialog shows anything by itself: Execute and MessageDlg ask the dialog
// responder installed with SetDialogResponder for the user's answer. The
// responder in place by default is the headless one: it answers from a
// script of answers that a test queues (accept with a file name, a font, a
// colour, page-setup values, a button, or cancel), records every question
// it was asked, and answers "cancel" when the script is empty, so that
// nothing ever waits for a user who is not there. When the backend has
// dialogs of its own (the display backend's GTK dialogs) and no responder
// was installed, the native responder shows those instead.
//
// A dialog checks the answer as the real dialog does before it closes (a
// file that must exist, an overwrite prompt, the page range...); when the
// answer does not pass, it tells the user (a message dialog) and asks the
// responder again.

#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/GraphicsTypes.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/WinTypes.h"

namespace vx {

class TStrings;
class TForm;
class TCommonDialog;

using TModalResult = Integer;

// A scripted answer that does not suit the dialog that asked.
VX_DECLARE_EXCEPTION(EDialogScriptError, Exception)

// ---------------------------------------------------------------------------
// Message dialogs

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
VX_ENUM_NAMES(TMsgDlgType, mtWarning, mtError, mtInformation, mtConfirmation, mtCustom)
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };
VX_ENUM_NAMES(TMsgDlgBtn, mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp,
              mbClose)
using TMsgDlgButtons = TSet<TMsgDlgBtn, 12>;
VX_SET_NAME(TMsgDlgButtons)

inline const TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline const TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline const TMsgDlgButtons mbYesAllNoAllCancel{mbYes, mbYesToAll, mbNo, mbNoToAll, mbCancel};
inline const TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline const TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};
inline const TMsgDlgButtons mbAbortIgnore{mbAbort, mbIgnore};

// The modal result of a button (mbHelp: mrNone, it does not close the
// dialog), its caption ("&Yes", "OK", "N&o to All"...) and a dialog
// type's title ("Warning", "Error", "Information", "Confirm"; mtCustom:
// the application's title).
TModalResult ModalResultOfButton(TMsgDlgBtn Button);
String ButtonCaption(TMsgDlgBtn Button);
String MessageDialogTitle(TMsgDlgType DlgType);
// The buttons of a message dialog in the order it shows them.
std::vector<TMsgDlgBtn> MessageDialogButtons(TMsgDlgButtons Buttons);
// The button Enter presses (DefaultButton when it is one of Buttons; else
// OK, Yes, or the first) and the one Escape presses (Cancel, else No,
// else OK; mbHelp when there is none of them, meaning the close box).
TMsgDlgBtn DefaultMessageButton(TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton = mbHelp);
TMsgDlgBtn CancelMessageButton(TMsgDlgButtons Buttons);

// What a message dialog asks.
struct TMessageDialogRequest {
  String Caption;
  String Msg;
  TMsgDlgType DlgType = mtCustom;
  TMsgDlgButtons Buttons;
  TMsgDlgBtn DefaultButton = mbHelp;  // mbHelp: none given
  Integer HelpCtx = 0;
  String HelpFileName;
  // Screen position of the dialog; -1 centres it.
  Integer X = -1, Y = -1;
};

// The modal result of the button the user pressed. A cancelled dialog (no
// scripted answer on the headless backend) answers as Escape would: the
// result of CancelMessageButton, mrCancel when there is none. Raises
// EInvalidOperation "A message dialog needs at least one button" for an
// empty button set.
TModalResult MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx);
TModalResult MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx,
                        TMsgDlgBtn DefaultButton);
TModalResult MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx,
                           Integer X, Integer Y);
TModalResult MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx,
                           Integer X, Integer Y, TMsgDlgBtn DefaultButton);
TModalResult MessageDlgPosHelp(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx,
                               Integer X, Integer Y, const String& HelpFileName);
// A message dialog of any request (what the routines above call).
TModalResult ShowMessageDialog(const TMessageDialogRequest& Request);
void ShowMessage(const String& Msg);
void ShowMessagePos(const String& Msg, Integer X, Integer Y);
// Format(Msg, Params), then ShowMessage.
void ShowMessageFmt(const String& Msg, TVarRecs Params);
// A Windows message box (MB_OK, MB_YESNO | MB_ICONQUESTION...) as a
// message dialog; the answer is an ID (IDOK, IDYES...).
Integer MessageBox(const String& Text, const String& Caption, UINT Flags = 0);

// The message dialog as a form: icon, text and the buttons with their
// captions, sized to the text; ShowModal gives the button's modal result.
// Enter presses the default button and Escape the cancel button. The
// caller owns the form.
TForm* CreateMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
TForm* CreateMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                           TMsgDlgBtn DefaultButton);

// ---------------------------------------------------------------------------
// The user's answers

enum TPrintRange { prAllPages, prSelection, prPageNums };
VX_ENUM_NAMES(TPrintRange, prAllPages, prSelection, prPageNums)

// One answer of the user to a dialog. Make them with the named
// constructors: File, Files, Font, Color, Print, PageSetup, Accept (the
// dialog's values as they are), Button (a message dialog's button), Cancel,
// Custom (the test fills the dialog itself) and Form (the real message
// form is made and shown modally; the function may prepare it, e.g. set
// its ModalResult or queue input, before ShowModal runs).
struct TDialogAnswer {
  enum TKind { dakCancel, dakAccept, dakFile, dakFont, dakColor, dakPrint, dakPageSetup, dakButton, dakCustom, dakForm };
  TKind Kind = dakCancel;

  // Files (the first is FileName), the filter chosen (0 keeps it) and the
  // read-only box.
  std::vector<String> FileNames;
  Integer FilterIndex = 0;
  bool ReadOnly = false;
  // The dialog itself asked whether to replace the first file, and the user agreed.
  bool OverwriteConfirmed = false;
  // The font chosen; a Size of 0 or a Color of clNone keeps that part.
  String FontName;
  Integer FontSize = 0;
  TFontStyles FontStyle;
  TColor FontColor = clNone;
  // The colour chosen, and the custom colours ("ColorA=FFFFFF"...) when given.
  TColor Color = clNone;
  std::vector<String> CustomColors;
  // Printing.
  Integer Copies = 1;
  bool Collate = false;
  TPrintRange PrintRange = prAllPages;
  Integer FromPage = 0, ToPage = 0;
  bool PrintToFile = false;
  // Page setup, in the dialog's units; -1 keeps a value.
  Integer MarginLeft = -1, MarginTop = -1, MarginRight = -1, MarginBottom = -1;
  Integer PageWidth = -1, PageHeight = -1;
  // A message dialog's button.
  TMsgDlgBtn Button = mbOK;
  // Custom: returns whether the dialog closes with OK.
  std::function<bool(TCommonDialog* Dialog)> Fill;
  // Form: prepares the real message form before it is shown.
  std::function<void(TForm* Form)> Prepare;

  static TDialogAnswer Cancel();
  static TDialogAnswer Accept();
  static TDialogAnswer File(const String& FileName, Integer FilterIndex = 0);
  static TDialogAnswer Files(std::vector<String> FileNames, Integer FilterIndex = 0);
  static TDialogAnswer Font(const String& Name, Integer Size, TFontStyles Style = TFontStyles(), TColor Color = clNone);
  static TDialogAnswer ColorChoice(TColor Color);
  static TDialogAnswer Print(Integer Copies, TPrintRange Range = prAllPages, Integer FromPage = 0, Integer ToPage = 0);
  static TDialogAnswer PageSetup(Integer Left, Integer Top, Integer Right, Integer Bottom, Integer Width = -1,
                                 Integer Height = -1);
  static TDialogAnswer ButtonPress(TMsgDlgBtn Button);
  static TDialogAnswer Custom(std::function<bool(TCommonDialog* Dialog)> Fill);
  static TDialogAnswer Form(std::function<void(TForm* Form)> Prepare = nullptr);
};

// Who answers dialogs. AnswerDialog is asked again after the dialog
// refused an answer; it must end with a cancel at some point.
class TDialogResponder {
 public:
  virtual ~TDialogResponder() = default;
  virtual TDialogAnswer AnswerDialog(TCommonDialog* Dialog, HWND ParentWnd) = 0;
  virtual TDialogAnswer AnswerMessage(const TMessageDialogRequest& Request) = 0;
};

// One question the headless responder was asked.
struct TDialogQuestion {
  String DialogClass;  // "TOpenDialog", ...; "MessageDlg" for message dialogs
  String Title;        // the dialog's Title, or the message dialog's caption
  String Text;         // the message of a message dialog
  TMsgDlgType DlgType = mtCustom;
  TMsgDlgButtons Buttons;
};

// The responder of tests and of the headless backend.
class THeadlessDialogResponder : public TDialogResponder {
 public:
  TDialogAnswer AnswerDialog(TCommonDialog* Dialog, HWND ParentWnd) override;
  TDialogAnswer AnswerMessage(const TMessageDialogRequest& Request) override;

  // Answers are taken in the order queued, by dialogs and message dialogs alike.
  void QueueAnswer(TDialogAnswer Answer);
  // The answers queued and not yet taken.
  std::size_t PendingAnswers() const { return FAnswers.size() - FNext; }
  // What was asked, oldest first.
  const std::vector<TDialogQuestion>& Questions() const { return FQuestions; }
  // Forgets the script and the questions.
  void Reset();

 private:
  TDialogAnswer Next();
  std::vector<TDialogAnswer> FAnswers;
  std::size_t FNext = 0;
  std::vector<TDialogQuestion> FQuestions;
};

// The responder in use: the one installed, else the native one when the
// backend has its own dialogs, else the headless one.
TDialogResponder* DialogResponder();
// Installs a responder and owns it; nullptr returns to the native or the
// headless one.
void SetDialogResponder(std::unique_ptr<TDialogResponder> Value);
// The headless responder, whether in use or not.
THeadlessDialogResponder* HeadlessDialogResponder();
// The responder that shows the backend's own dialogs (Dialogs.Native.cpp),
// modally as ShowModal does; nullptr when the backend in use has none. The
// responder in use is this one when no responder was installed.
TDialogResponder* NativeDialogResponder();

// ---------------------------------------------------------------------------
// Common dialogs

// The base of the common dialogs: Execute asks the responder, between
// OnShow and OnClose.
class TCommonDialog : public TComponent {
  VX_CLASS(TCommonDialog, TComponent)
 public:
  explicit TCommonDialog(TComponent* AOwner);
  ~TCommonDialog() override;

  // True when the user accepted. The parent is the active window when not given.
  virtual bool Execute();
  virtual bool Execute(HWND ParentWnd);

  Integer HelpContext() const { return FHelpContext; }
  void SetHelpContext(Integer Value) { FHelpContext = Value; }
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value) { FCtl3D = Value; }
  // The dialog's window while it is shown (none here: the responder shows it).
  HWND Handle() const { return FHandle; }
  const TNotifyEvent& OnShow() const { return FOnShow; }
  void SetOnShow(TNotifyEvent Value) { FOnShow = std::move(Value); }
  const TNotifyEvent& OnClose() const { return FOnClose; }
  void SetOnClose(TNotifyEvent Value) { FOnClose = std::move(Value); }

  // Takes the user's answer when it passes the dialog's checks; false (the
  // dialog stays open) when it does not. The base accepts dakAccept and
  // dakCustom answers; it raises EDialogScriptError "The scripted answer
  // does not fit a <class>" for an answer of another kind.
  virtual bool ApplyAnswer(const TDialogAnswer& Answer);

 protected:
  virtual void DoShow();
  virtual void DoClose();
  [[noreturn]] void AnswerDoesNotFit() const;

 private:
  Integer FHelpContext = 0;
  bool FCtl3D = true;
  HWND FHandle = nullptr;
  TNotifyEvent FOnShow, FOnClose;
};

enum TOpenOption {
  ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate, ofAllowMultiSelect,
  ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofShareAware, ofNoReadOnlyReturn,
  ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog, ofNoDereferenceLinks,
  ofEnableIncludeNotify, ofEnableSizing, ofDontAddToRecent, ofForceShowHidden
};
VX_ENUM_NAMES(TOpenOption, ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate,
              ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt,
              ofShareAware, ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames,
              ofOldStyleDialog, ofNoDereferenceLinks, ofEnableIncludeNotify, ofEnableSizing, ofDontAddToRecent,
              ofForceShowHidden)
using TOpenOptions = TSet<TOpenOption, 22>;
VX_SET_NAME(TOpenOptions)
enum TOpenOptionEx { ofExNoPlacesBar };
using TOpenOptionsEx = TSet<TOpenOptionEx, 1>;
enum TFileEditStyle { fsEdit, fsComboBox };

// One entry of a file dialog's filter: "Text files" with its masks "*.txt".
struct TFileFilter {
  String Description;
  std::vector<String> Masks;
};
// "Text files (*.txt)|*.txt|Pictures|*.bmp;*.png|All|*.*" as entries;
// blanks around masks are dropped, and a description without masks (an
// odd last part) is no entry.
std::vector<TFileFilter> ParseFilter(const String& Filter);
// Whether a file name matches a mask (* and ?, letter case ignored).
bool MatchesFileMask(const String& FileName, const String& Mask);

// The same type as the forms' close query.
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TOpenDialog : public TCommonDialog {
  VX_CLASS(TOpenDialog, TCommonDialog)
 public:
  explicit TOpenDialog(TComponent* AOwner);
  ~TOpenDialog() override;

  bool ApplyAnswer(const TDialogAnswer& Answer) override;

  const String& FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  // Every file chosen (with ofAllowMultiSelect more than one).
  TStrings* Files() const { return FFiles.get(); }
  const String& Filter() const { return FFilter; }
  void SetFilter(const String& Value) { FFilter = Value; }
  // 1-based, as in the class library.
  Integer FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(Integer Value) { FFilterIndex = Value; }
  // Without the dot ("txt"); added to a chosen name that has no extension.
  const String& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const String& Value);
  const String& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const String& Value) { FInitialDir = Value; }
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions Value) { FOptions = Value; }
  TOpenOptionsEx OptionsEx() const { return FOptionsEx; }
  void SetOptionsEx(TOpenOptionsEx Value) { FOptionsEx = Value; }
  TFileEditStyle FileEditStyle() const { return FFileEditStyle; }
  void SetFileEditStyle(TFileEditStyle Value) { FFileEditStyle = Value; }
  TStrings* HistoryList() const { return FHistoryList.get(); }
  void SetHistoryList(TStrings* Value);
  const TCloseQueryEvent& OnCanClose() const { return FOnCanClose; }
  void SetOnCanClose(TCloseQueryEvent Value) { FOnCanClose = std::move(Value); }
  const TNotifyEvent& OnTypeChange() const { return FOnTypeChange; }
  void SetOnTypeChange(TNotifyEvent Value) { FOnTypeChange = std::move(Value); }
  const TNotifyEvent& OnSelectionChange() const { return FOnSelectionChange; }
  void SetOnSelectionChange(TNotifyEvent Value) { FOnSelectionChange = std::move(Value); }
  const TNotifyEvent& OnFolderChange() const { return FOnFolderChange; }
  void SetOnFolderChange(TNotifyEvent Value) { FOnFolderChange = std::move(Value); }
  // Whether this dialog saves (the save dialogs prompt before overwriting).
  virtual bool IsSaveDialog() const { return false; }

 protected:
  virtual bool DoCanClose();

 private:
  // The full name of a chosen one: relative names lie in InitialDir, and
  // DefaultExt is added to a name without an extension.
  String ResolveName(const String& Name) const;
  String FFileName;
  std::unique_ptr<TStrings> FFiles;
  String FFilter;
  Integer FFilterIndex = 1;
  String FDefaultExt;
  String FInitialDir;
  String FTitle;
  TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
  TOpenOptionsEx FOptionsEx;
  TFileEditStyle FFileEditStyle = fsEdit;
  std::unique_ptr<TStrings> FHistoryList;
  TCloseQueryEvent FOnCanClose;
  TNotifyEvent FOnTypeChange, FOnSelectionChange, FOnFolderChange;
};

class TSaveDialog : public TOpenDialog {
  VX_CLASS(TSaveDialog, TOpenDialog)
 public:
  explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

 protected:
  bool IsSaveDialog() const override { return true; }
};

// The picture dialogs start with the filter of every registered graphic
// format ("All (*.bmp;*.png;...)|...|Bitmaps (*.bmp)|*.bmp|...").
class TOpenPictureDialog : public TOpenDialog {
  VX_CLASS(TOpenPictureDialog, TOpenDialog)
 public:
  explicit TOpenPictureDialog(TComponent* AOwner);
};

class TSavePictureDialog : public TOpenPictureDialog {
  VX_CLASS(TSavePictureDialog, TOpenPictureDialog)
 public:
  explicit TSavePictureDialog(TComponent* AOwner) : TOpenPictureDialog(AOwner) {}

 protected:
  bool IsSaveDialog() const override { return true; }
};

enum TFontDialogDevice { fdScreen, fdPrinter, fdBoth };
VX_ENUM_NAMES(TFontDialogDevice, fdScreen, fdPrinter, fdBoth)
enum TFontDialogOption {
  fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly, fdForceFontExist, fdNoFaceSel, fdNoOEMFonts,
  fdNoSimulations, fdNoSizeSel, fdNoStyleSel, fdNoVectorFonts, fdShowHelp, fdWysiwyg, fdLimitSize,
  fdScalableOnly, fdApplyButton
};
VX_ENUM_NAMES(TFontDialogOption, fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly, fdForceFontExist,
              fdNoFaceSel, fdNoOEMFonts, fdNoSimulations, fdNoSizeSel, fdNoStyleSel, fdNoVectorFonts, fdShowHelp,
              fdWysiwyg, fdLimitSize, fdScalableOnly, fdApplyButton)
using TFontDialogOptions = TSet<TFontDialogOption, 16>;
VX_SET_NAME(TFontDialogOptions)
using TFDApplyEvent = std::function<void(TObject* Sender, HWND Wnd)>;

class TFontDialog : public TCommonDialog {
  VX_CLASS(TFontDialog, TCommonDialog)
 public:
  explicit TFontDialog(TComponent* AOwner);
  ~TFontDialog() override;

  bool ApplyAnswer(const TDialogAnswer& Answer) override;

  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TFontDialogDevice Device() const { return FDevice; }
  void SetDevice(TFontDialogDevice Value) { FDevice = Value; }
  TFontDialogOptions Options() const { return FOptions; }
  void SetOptions(TFontDialogOptions Value) { FOptions = Value; }
  // Points; with fdLimitSize a size outside them is refused.
  Integer MinFontSize() const { return FMinFontSize; }
  void SetMinFontSize(Integer Value) { FMinFontSize = Value; }
  Integer MaxFontSize() const { return FMaxFontSize; }
  void SetMaxFontSize(Integer Value) { FMaxFontSize = Value; }
  const TFDApplyEvent& OnApply() const { return FOnApply; }
  void SetOnApply(TFDApplyEvent Value) { FOnApply = std::move(Value); }

 private:
  std::unique_ptr<TFont> FFont;
  TFontDialogDevice FDevice = fdScreen;
  TFontDialogOptions FOptions{fdEffects};
  Integer FMinFontSize = 0, FMaxFontSize = 0;
  TFDApplyEvent FOnApply;
};

enum TColorDialogOption { cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor };
VX_ENUM_NAMES(TColorDialogOption, cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor)
using TColorDialogOptions = TSet<TColorDialogOption, 5>;
VX_SET_NAME(TColorDialogOptions)

class TColorDialog : public TCommonDialog {
  VX_CLASS(TColorDialog, TCommonDialog)
 public:
  explicit TColorDialog(TComponent* AOwner);
  ~TColorDialog() override;

  bool ApplyAnswer(const TDialogAnswer& Answer) override;

  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  // "ColorA=808022" ... "ColorP=..." (hexadecimal BGR), as the class library keeps them.
  TStrings* CustomColors() const { return FCustomColors.get(); }
  void SetCustomColors(TStrings* Value);
  TColorDialogOptions Options() const { return FOptions; }
  void SetOptions(TColorDialogOptions Value) { FOptions = Value; }

 private:
  TColor FColor = clBlack;
  std::unique_ptr<TStrings> FCustomColors;
  TColorDialogOptions FOptions;
};

enum TPrintDialogOption { poPrintToFile, poPageNums, poSelection, poWarning, poHelp, poDisablePrintToFile };
VX_ENUM_NAMES(TPrintDialogOption, poPrintToFile, poPageNums, poSelection, poWarning, poHelp, poDisablePrintToFile)
using TPrintDialogOptions = TSet<TPrintDialogOption, 6>;
VX_SET_NAME(TPrintDialogOptions)

class TPrintDialog : public TCommonDialog {
  VX_CLASS(TPrintDialog, TCommonDialog)
 public:
  explicit TPrintDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

  // A page range outside MinPage..MaxPage (or pages without poPageNums, a
  // selection without poSelection) is refused with a message.
  bool ApplyAnswer(const TDialogAnswer& Answer) override;

  bool Collate() const { return FCollate; }
  void SetCollate(bool Value) { FCollate = Value; }
  Integer Copies() const { return FCopies; }
  void SetCopies(Integer Value) { FCopies = Value; }
  Integer FromPage() const { return FFromPage; }
  void SetFromPage(Integer Value) { FFromPage = Value; }
  Integer ToPage() const { return FToPage; }
  void SetToPage(Integer Value) { FToPage = Value; }
  Integer MinPage() const { return FMinPage; }
  void SetMinPage(Integer Value) { FMinPage = Value; }
  Integer MaxPage() const { return FMaxPage; }
  void SetMaxPage(Integer Value) { FMaxPage = Value; }
  TPrintDialogOptions Options() const { return FOptions; }
  void SetOptions(TPrintDialogOptions Value) { FOptions = Value; }
  bool PrintToFile() const { return FPrintToFile; }
  void SetPrintToFile(bool Value) { FPrintToFile = Value; }
  TPrintRange PrintRange() const { return FPrintRange; }
  void SetPrintRange(TPrintRange Value) { FPrintRange = Value; }
  // Linux addition: the file the user chose to print into (the answer's
  // first file name); empty keeps the printer's own.
  String FileName() const { return FFileName; }

 private:
  String FFileName;
  bool FCollate = false;
  Integer FCopies = 0;
  Integer FFromPage = 0, FToPage = 0, FMinPage = 0, FMaxPage = 0;
  TPrintDialogOptions FOptions;
  bool FPrintToFile = false;
  TPrintRange FPrintRange = prAllPages;
};

class TPrinterSetupDialog : public TCommonDialog {
  VX_CLASS(TPrinterSetupDialog, TCommonDialog)
 public:
  explicit TPrinterSetupDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}
};

enum TPageSetupDialogOption {
  psoDefaultMinMargins, psoDisableMargins, psoDisableOrientation, psoDisablePagePainting, psoDisablePaper,
  psoDisablePrinter, psoMargins, psoMinMargins, psoShowHelp, psoWarning, psoNoNetworkButton
};
VX_ENUM_NAMES(TPageSetupDialogOption, psoDefaultMinMargins, psoDisableMargins, psoDisableOrientation,
              psoDisablePagePainting, psoDisablePaper, psoDisablePrinter, psoMargins, psoMinMargins, psoShowHelp,
              psoWarning, psoNoNetworkButton)
using TPageSetupDialogOptions = TSet<TPageSetupDialogOption, 11>;
VX_SET_NAME(TPageSetupDialogOptions)
// Thousandths of an inch or hundredths of a millimetre; pmDefault is the
// locale's measure (metric here).
enum TPageMeasureUnits { pmDefault, pmMillimeters, pmInches };
VX_ENUM_NAMES(TPageMeasureUnits, pmDefault, pmMillimeters, pmInches)

class TPageSetupDialog : public TCommonDialog {
  VX_CLASS(TPageSetupDialog, TCommonDialog)
 public:
  explicit TPageSetupDialog(TComponent* AOwner);

  // With psoMinMargins, margins below the minimum ones are refused.
  bool ApplyAnswer(const TDialogAnswer& Answer) override;

  Integer MarginLeft() const { return FMarginLeft; }
  void SetMarginLeft(Integer Value) { FMarginLeft = Value; }
  Integer MarginTop() const { return FMarginTop; }
  void SetMarginTop(Integer Value) { FMarginTop = Value; }
  Integer MarginRight() const { return FMarginRight; }
  void SetMarginRight(Integer Value) { FMarginRight = Value; }
  Integer MarginBottom() const { return FMarginBottom; }
  void SetMarginBottom(Integer Value) { FMarginBottom = Value; }
  Integer MinMarginLeft() const { return FMinMarginLeft; }
  void SetMinMarginLeft(Integer Value) { FMinMarginLeft = Value; }
  Integer MinMarginTop() const { return FMinMarginTop; }
  void SetMinMarginTop(Integer Value) { FMinMarginTop = Value; }
  Integer MinMarginRight() const { return FMinMarginRight; }
  void SetMinMarginRight(Integer Value) { FMinMarginRight = Value; }
  Integer MinMarginBottom() const { return FMinMarginBottom; }
  void SetMinMarginBottom(Integer Value) { FMinMarginBottom = Value; }
  // The paper, in Units (A4 by default).
  Integer PageWidth() const { return FPageWidth; }
  void SetPageWidth(Integer Value) { FPageWidth = Value; }
  Integer PageHeight() const { return FPageHeight; }
  void SetPageHeight(Integer Value) { FPageHeight = Value; }
  TPageSetupDialogOptions Options() const { return FOptions; }
  void SetOptions(TPageSetupDialogOptions Value) { FOptions = Value; }
  TPageMeasureUnits Units() const { return FUnits; }
  // Converts the margins and the paper size to the new units.
  void SetUnits(TPageMeasureUnits Value);

 private:
  Integer FMarginLeft = 2500, FMarginTop = 2500, FMarginRight = 2500, FMarginBottom = 2500;
  Integer FMinMarginLeft = 0, FMinMarginTop = 0, FMinMarginRight = 0, FMinMarginBottom = 0;
  Integer FPageWidth = 21000, FPageHeight = 29700;
  TPageSetupDialogOptions FOptions{psoDefaultMinMargins};
  TPageMeasureUnits FUnits = pmDefault;
};

}  // namespace vx
