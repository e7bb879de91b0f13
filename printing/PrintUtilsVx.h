#pragma once
// Page settings and the print services of the library's grid-shaped
// controls (the vertical grid, the pivot grid, the planner): margins kept in
// inches and shown in the locale's unit, page headers and footers of three
// rich texts with macros, the print job frame of a print service, and the
// grid print service that cuts a matrix of cells into pages.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "grids/GridsVx.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Printers.h"

namespace vx {

class TBitmap;
class TCanvas;
class TCustomImageList;
class TDBRichEditVx;
class TDynVarsVx;
class TVirtualPrinter;

// ===========================================================================
// Units, margins, headers and footers, macros and rich text
// ===========================================================================

enum TMeasurementSystemVx { msMetricVx, msUnitedStatesVx };
VX_ENUM_NAMES(TMeasurementSystemVx, msMetricVx, msUnitedStatesVx)

// The measurement system of a locale; 0 is the process's default locale.
// A locale that answers nothing for LOCALE_IMEASURE counts as metric.
TMeasurementSystemVx GetLocaleMeasurementSystem(LCID Locale);
// Between the default locale's unit (centimetres or inches) and inches,
// rounded to four decimals.
Currency LocaleMeasureValueToInches(Currency Value);
Currency InchesValueToLocaleMeasure(Currency Value);

// Renders RTF text into Rect of Canvas; what does not fit is cut off.
void DrawRichTextVx(TCanvas* Canvas, const String& RtfText, const TRect& Rect);

// Bitmap becomes image Index of Images on Background, at the list's image
// size: a printer canvas takes images through such a bitmap.
void PaintListImageVx(TBitmap* Bitmap, TCustomImageList* Images, Integer Index, TColor Background);
// RtfText with every paragraph aligned to Alignment (plain text becomes one
// aligned paragraph of RTF).
String ResetRichtextAlignment(const String& RtfText, TAlignment Alignment);
// The hidden rich edit the two routines above work on, made on first use
// and freed by PrintUtilsVxFinalization.
TDBRichEditVx* CreateServiceRichText();
// A hidden rich edit: no owner, invisible, parented to the application's
// window and transparent, so that it has a working window that never shows.
TDBRichEditVx* CreateHiddenRichEditVx();

// The page margins of a print service. Values are inches, measured from the
// edges of the sheet; the CurRegionalMetric ones read and write the same
// values in the locale's unit.
class TPageMarginsVx : public TPersistent {
  VX_CLASS(TPageMarginsVx, TPersistent)
 public:
  TPageMarginsVx();

  static Currency DefaultBottom() { return Currency::FromRaw(7500); }
  static Currency DefaultLeft() { return Currency::FromRaw(7000); }
  static Currency DefaultRight() { return Currency::FromRaw(7000); }
  static Currency DefaultTop() { return Currency::FromRaw(7500); }
  static Currency DefaultHeader() { return Currency::FromRaw(3000); }
  static Currency DefaultFooter() { return Currency::FromRaw(3000); }

  Currency Bottom() const { return FBottom; }
  void SetBottom(Currency Value) { FBottom = Value; }
  Currency Footer() const { return FFooter; }
  void SetFooter(Currency Value) { FFooter = Value; }
  Currency Header() const { return FHeader; }
  void SetHeader(Currency Value) { FHeader = Value; }
  Currency Left() const { return FLeft; }
  void SetLeft(Currency Value) { FLeft = Value; }
  Currency Right() const { return FRight; }
  void SetRight(Currency Value) { FRight = Value; }
  Currency Top() const { return FTop; }
  void SetTop(Currency Value) { FTop = Value; }

  Currency CurRegionalMetricLeft() const { return InchesValueToLocaleMeasure(FLeft); }
  void SetCurRegionalMetricLeft(Currency Value) { FLeft = LocaleMeasureValueToInches(Value); }
  Currency CurRegionalMetricRight() const { return InchesValueToLocaleMeasure(FRight); }
  void SetCurRegionalMetricRight(Currency Value) { FRight = LocaleMeasureValueToInches(Value); }
  Currency CurRegionalMetricTop() const { return InchesValueToLocaleMeasure(FTop); }
  void SetCurRegionalMetricTop(Currency Value) { FTop = LocaleMeasureValueToInches(Value); }
  Currency CurRegionalMetricBottom() const { return InchesValueToLocaleMeasure(FBottom); }
  void SetCurRegionalMetricBottom(Currency Value) { FBottom = LocaleMeasureValueToInches(Value); }
  Currency CurRegionalMetricHeader() const { return InchesValueToLocaleMeasure(FHeader); }
  void SetCurRegionalMetricHeader(Currency Value) { FHeader = LocaleMeasureValueToInches(Value); }
  Currency CurRegionalMetricFooter() const { return InchesValueToLocaleMeasure(FFooter); }
  void SetCurRegionalMetricFooter(Currency Value) { FFooter = LocaleMeasureValueToInches(Value); }

  void Assign(TPersistent* Source) override;

 private:
  Currency FBottom;
  Currency FFooter;
  Currency FHeader;
  Currency FLeft;
  Currency FRight;
  Currency FTop;
};

enum TPageColontitleLineTypeVx { pcltNonVx, pcltSingleLineVx, pcltDoubleLineVx };
VX_ENUM_NAMES(TPageColontitleLineTypeVx, pcltNonVx, pcltSingleLineVx, pcltDoubleLineVx)

// A page header or footer: three RTF texts, each kept aligned for its place
// (left, centre, right), and an optional single or double rule towards the
// data.
class TPageColontitleVx : public TPersistent {
  VX_CLASS(TPageColontitleVx, TPersistent)
 public:
  TPageColontitleVx() = default;

  const String& CenterText() const { return FCenterText; }
  void SetCenterText(const String& Value);
  const String& LeftText() const { return FLeftText; }
  void SetLeftText(const String& Value);
  TPageColontitleLineTypeVx LineType() const { return FLineType; }
  void SetLineType(TPageColontitleLineTypeVx Value) { FLineType = Value; }
  const String& RightText() const { return FRightText; }
  void SetRightText(const String& Value);

  void Assign(TPersistent* Source) override;

 private:
  static void StoreText(String& Field, const String& Value, TAlignment Alignment);
  String FCenterText;
  String FLeftText;
  TPageColontitleLineTypeVx FLineType = pcltNonVx;
  String FRightText;
};

// The macros of page headers and footers, found without regard to letter case.
inline constexpr std::array<const char*, 6> ColontileMacros = {"&[Page]", "&[ShortDate]", "&[Date]",
                                                               "&[LongDate]", "&[Time]", "&[Pages]"};

// ===========================================================================
// Print service base component
// ===========================================================================

enum TPrintColotSchemaVx { pcsFullColorVx, pcsAdaptedColorVx, pcsBlackAndWhiteVx };
VX_ENUM_NAMES(TPrintColotSchemaVx, pcsFullColorVx, pcsAdaptedColorVx, pcsBlackAndWhiteVx)

enum TScalingModeVx { smAdjustToScaleVx, smFitToPagesVx };
VX_ENUM_NAMES(TScalingModeVx, smAdjustToScaleVx, smFitToPagesVx)

// A print job met a scale of 0 percent.
inline constexpr const char* SPrintScaleNotPositiveVx = "Print scale must be greater than 0";

// The base of every print service: page settings (orientation, scale or fit
// to pages, colour schema, margins, header, footer, texts before and after
// the content) and the frame of a print job on any virtual printer. What is
// printed between header and footer is a descendant's business; descendants
// publish the settings, which are protected here.
class TBasePrintServiceComponentVx : public TComponent {
  VX_CLASS(TBasePrintServiceComponentVx, TComponent)
 public:
  explicit TBasePrintServiceComponentVx(TComponent* AOwner);
  ~TBasePrintServiceComponentVx() override;

  // The running printer's canvas and the canvas of the printed control.
  TCanvas* Canvas() const { return GetCanvas(); }
  TCanvas* ControlCanvas() { return GetControlCanvas(); }
  TDynVarsVx* SubstitutionVars() const { return FSubstitutionVars.get(); }
  const TRect& LogDataPrintRec() const { return FLogDataPrintRec; }
  Integer PenW() const { return FPenW; }
  const TRect& PhysDataPrintRec() const { return FPhysDataPrintRec; }
  // The printer of the running (or last) job; not owned.
  TVirtualPrinter* Printer() const { return FPrinter; }
  Integer PrnPhysOffSetX() const { return FPrnPhysOffSetX; }
  Integer PrnPhysOffSetY() const { return FPrnPhysOffSetY; }
  Double ScaleX() const { return FScaleX; }
  Double ScaleY() const { return FScaleY; }
  Integer PrintDataScale() const { return FPrintDataScale; }
  Integer LogPelsXOnControl() const { return FLogPelsXOnControl; }
  Integer LogPelsYOnControl() const { return FLogPelsYOnControl; }
  Integer LogPelsXOnPrinter() const { return FLogPelsXOnPrinter; }
  Integer LogPelsYOnPrinter() const { return FLogPelsYOnPrinter; }
  Integer PageCount() const { return FPageCount; }
  Integer PageHeight() const { return GetPageHeight(); }
  Integer PageWidth() const { return GetPageWidth(); }

  const TNotifyEvent& OnAfterPrint() const { return FOnAfterPrint; }
  void SetOnAfterPrint(TNotifyEvent Value) { FOnAfterPrint = std::move(Value); }
  const TNotifyEvent& OnAfterPrintPage() const { return FOnAfterPrintPage; }
  void SetOnAfterPrintPage(TNotifyEvent Value) { FOnAfterPrintPage = std::move(Value); }
  const TNotifyEvent& OnBeforePrint() const { return FOnBeforePrint; }
  void SetOnBeforePrint(TNotifyEvent Value) { FOnBeforePrint = std::move(Value); }
  const TNotifyEvent& OnBeforePrintPage() const { return FOnBeforePrintPage; }
  void SetOnBeforePrintPage(TNotifyEvent Value) { FOnBeforePrintPage = std::move(Value); }
  const TNotifyEvent& OnPrinterSetupDialog() const { return FOnPrinterSetupDialog; }
  void SetOnPrinterSetupDialog(TNotifyEvent Value) { FOnPrinterSetupDialog = std::move(Value); }
  const TNotifyEvent& OnAfterPrintPageContent() const { return FOnAfterPrintPageContent; }
  void SetOnAfterPrintPageContent(TNotifyEvent Value) { FOnAfterPrintPageContent = std::move(Value); }
  const TNotifyEvent& OnBeforePrintPageContent() const { return FOnBeforePrintPageContent; }
  void SetOnBeforePrintPageContent(TNotifyEvent Value) { FOnBeforePrintPageContent = std::move(Value); }

  // The page settings (descendants publish them; the page setup dialog
  // edits them).
  Integer Scale() const { return FScale; }
  void SetScale(Integer Value) { FScale = Value; }
  Integer FitToPagesWide() const { return FFitToPagesWide; }
  void SetFitToPagesWide(Integer Value) { FFitToPagesWide = Value; }
  Integer FitToPagesTall() const { return FFitToPagesTall; }
  void SetFitToPagesTall(Integer Value) { FFitToPagesTall = Value; }
  TScalingModeVx ScalingMode() const { return FScalingMode; }
  void SetScalingMode(TScalingModeVx Value) { FScalingMode = Value; }
  TPrinterOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TPrinterOrientation Value) { FOrientation = Value; }
  TPrintColotSchemaVx ColorSchema() const { return FColorSchema; }
  void SetColorSchema(TPrintColotSchemaVx Value) { FColorSchema = Value; }
  TPageColontitleVx* PageFooter() const { return FPageFooter.get(); }
  void SetPageFooter(TPageColontitleVx* Value) { FPageFooter->Assign(Value); }
  TPageColontitleVx* PageHeader() const { return FPageHeader.get(); }
  void SetPageHeader(TPageColontitleVx* Value) { FPageHeader->Assign(Value); }
  TPageMarginsVx* PageMargins() const { return FPageMargins.get(); }
  void SetPageMargins(TPageMarginsVx* Value) { FPageMargins->Assign(Value); }
  const String& TextAfterContent() const { return FTextAfterContent; }
  void SetTextAfterContent(const String& Value) { FTextAfterContent = Value; }
  const String& TextBeforeContent() const { return FTextBeforeContent; }
  void SetTextBeforeContent(const String& Value) { FTextBeforeContent = Value; }

  // Virtual operations, in slot order.
  virtual TCanvas* GetControlCanvas();
  virtual void InitData();
  virtual void PrintData();
  virtual void PrintPageOutClientData();
  virtual void PreparePageInClientData();
  virtual void PrintPageInClientData();
  virtual void CalcDeviceCaps();
  virtual void SetPrinterSetupDialog();
  virtual void PrintPageHeader();
  virtual void PrintPageFooter();
  virtual void PrintColontitle(TPageColontitleVx* Colontitle, const TRect& Rect, TTextLayout Layout);
  virtual void PrintColontitleLine(TPageColontitleVx* Colontitle, TRect& Rect, TTextLayout Layout);
  virtual void InitMacroValues();
  virtual void StartPrint();
  virtual void EndPrint();
  virtual void NewPage();
  virtual void InitPageViewMode();
  virtual void ResetPageViewMode();
  // Prints on the preview printer, Print on the virtual printer.
  virtual void Preview();
  virtual void Print();
  // One print job on VPrinter. The job is ended and the substitution rich
  // edit freed on every way out, also when the drawing fails.
  virtual void PrintTo(TVirtualPrinter* VPrinter);

  TCanvas* GetCanvas() const;
  Integer GetPageHeight() const;
  Integer GetPageWidth() const;
  // Text with the six macros replaced by their current values.
  String ExtractMacros(const String& Text);
  // Text with the names of SubstitutionVars replaced by their values.
  String SubstituteVars(const String& Text);
  // Replaces VarName by VarValue in RTF text, from StartPos over Length
  // characters (-1: to the end); FoundPos is the last place found (-1: none).
  String SubstituteRichTextVar(const String& RtfText, const String& VarName, const String& VarValue,
                               Integer StartPos, Integer Length, TSearchTypes SearchTypes, bool ReplaceAll,
                               Integer& FoundPos);
  TDBRichEditVx* GetSubstituteRichEdit();

 protected:
  // Current values of ColontileMacros, in the same order.
  std::array<String, 6> MacroValues;

  Integer FPageCount = 0;
  Integer FPrintDataScale = 100;

 private:
  void FreeSubstituteRichEdit();

  TPrintColotSchemaVx FColorSchema = pcsAdaptedColorVx;
  Integer FFitToPagesTall = 1;
  Integer FFitToPagesWide = 1;
  TRect FLogDataPrintRec;
  Integer FLogPelsXOnControl = 0;
  Integer FLogPelsXOnPrinter = 0;
  Integer FLogPelsYOnControl = 0;
  Integer FLogPelsYOnPrinter = 0;
  TPrinterOrientation FOrientation = poPortrait;
  std::unique_ptr<TPageColontitleVx> FPageFooter;
  std::unique_ptr<TPageColontitleVx> FPageHeader;
  std::unique_ptr<TPageMarginsVx> FPageMargins;
  Integer FPenW = 0;
  TRect FPhysDataPrintRec;
  TVirtualPrinter* FPrinter = nullptr;
  Integer FPrnPhysOffSetX = 0;
  Integer FPrnPhysOffSetY = 0;
  Integer FScale = 100;
  Double FScaleX = 1;
  Double FScaleY = 1;
  TScalingModeVx FScalingMode = smAdjustToScaleVx;
  std::unique_ptr<TDBRichEditVx> FSubstituteRichEdit;
  std::unique_ptr<TDynVarsVx> FSubstitutionVars;
  String FTextAfterContent;
  String FTextBeforeContent;
  TNotifyEvent FOnAfterPrint;
  TNotifyEvent FOnAfterPrintPage;
  TNotifyEvent FOnBeforePrint;
  TNotifyEvent FOnBeforePrintPage;
  TNotifyEvent FOnPrinterSetupDialog;
  TNotifyEvent FOnAfterPrintPageContent;
  TNotifyEvent FOnBeforePrintPageContent;
};

// ===========================================================================
// Grid print service base
// ===========================================================================

enum TPrintPageDataMode { ppdmPrintDataVx, ppdmLayoutDataVx };
VX_ENUM_NAMES(TPrintPageDataMode, ppdmPrintDataVx, ppdmLayoutDataVx)

class TBaseGridPrintServiceVx;

// Print or measure the data before (after) the grid; set Processed to skip
// the default (the texts before and after the content).
using TPrintServicePrintDataBeforeGridEventVx = std::function<void(
    TBaseGridPrintServiceVx* PrintService, Integer& BeforeGridHeight, Integer& FullHeight, bool& Processed)>;
using TPrintServiceCalcLayoutDataBeforeGridEventVx = TPrintServicePrintDataBeforeGridEventVx;
using TPrintServicePrintDataAfterGridEventVx = std::function<void(
    TBaseGridPrintServiceVx* PrintService, Integer& AfterGridHeight, Integer& FullHeight, bool& Processed)>;
using TPrintServiceCalcLayoutDataAfterGridEventVx = TPrintServicePrintDataAfterGridEventVx;

// Prints a matrix of cells of given column widths and row heights, with
// borders, rich text before and after it, header and footer, at a scale or
// fitted to a number of pages. It counts the pages before printing and
// prints them across, then down. A descendant fills ColWidths and
// RowHeights (SetColRowSize), draws the cells' content (PrintCellData),
// tells which borders to draw (CheckDrawLine) and supplies its control's
// canvas. Lengths are logical units: printer pixels at 100 %.
class TBaseGridPrintServiceVx : public TBasePrintServiceComponentVx {
  VX_CLASS(TBaseGridPrintServiceVx, TBasePrintServiceComponentVx)
 public:
  explicit TBaseGridPrintServiceVx(TComponent* AOwner);
  ~TBaseGridPrintServiceVx() override;

  void InitData() override;
  void PrintData() override;
  void PrintPageOutClientData() override;
  void PreparePageInClientData() override;
  void PrintPageInClientData() override;
  void SetPrinterSetupDialog() override;
  void InitPageViewMode() override;

  // Own virtual operations, in slot order.
  virtual bool CheckDrawLine(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType, TColor& Color,
                             Integer& Width);
  virtual void DrawAxisLine(const TRect& Rect, TGridCellBorderTypeVx BorderType, TColor Color, Integer Width,
                            Integer Shift);
  virtual void DrawLine(TPoint P1, TPoint P2, Integer Width);
  virtual void GetLinePos(const TRect& Rect, TGridCellBorderTypeVx BorderType, Integer Width, TPoint& P1,
                          TPoint& P2);
  virtual void PrintBorders(Integer ACol, Integer ARow, TRect& Rect, TSet<TGridCellBorderTypeVx, 4> Borders);
  virtual void PrintCell(Integer ACol, Integer ARow, const TRect& Rect);
  virtual void PrintCellData(Integer ACol, Integer ARow, const TRect& Rect);
  virtual void PrintLeftTopBorders(Integer ACol, Integer ARow, const TRect& Rect,
                                   TSet<TGridCellBorderTypeVx, 4> Borders);
  // The preview window's setup button: the page setup dialog, and when it
  // is accepted the preview again.
  virtual void PrinterSetupDialogPreview(TObject* Sender);
  virtual void RecalcBeforeAfterPageData();
  virtual void ScaleToPages(Integer PagesTall, Integer PagesWide);
  virtual TRect LogRectToPhysRect(const TRect& Rect);
  virtual bool CheckCellAreaDrawn(Integer ACol, Integer ARow);
  virtual void SetColRowSize();
  virtual void PrintGrid();
  virtual void PrintPageCells(Integer FromCol, Integer ToCol, Integer FromRow, Integer ToRow, const TRect& Rect);
  virtual void CalcPageColsRows();
  virtual void PrintDataBeforeGrid();
  virtual void PrintDataAfterGrid();
  virtual void PrintDataRichOutContent(const String& Text, Integer& OnPageHeight, Integer& StartOffset,
                                       Integer& FullHeight);
  virtual void SetCellDrawn(Integer ACol, Integer ARow);

  void DefaultPrintDataBeforeGrid(Integer& BeforeGridHeight, Integer& FullHeight);
  void DefaultCalcLayoutDataBeforeGrid(Integer& BeforeGridHeight, Integer& FullHeight);
  void DefaultPrintDataAfterGrid(Integer& AfterGridHeight, Integer& FullHeight);
  void DefaultCalcLayoutDataAfterGrid(Integer& AfterGridHeight, Integer& FullHeight);
  void SetDataScale();
  void ResetPrinterCanvas();
  TColor AdjustBackgroundColor(TColor Color) const;
  TColor AdjustForegroundColor(TColor Color) const;

  const TPrintServicePrintDataBeforeGridEventVx& OnPrintDataBeforeGrid() const { return FOnPrintDataBeforeGrid; }
  void SetOnPrintDataBeforeGrid(TPrintServicePrintDataBeforeGridEventVx Value) {
    FOnPrintDataBeforeGrid = std::move(Value);
  }
  const TPrintServiceCalcLayoutDataBeforeGridEventVx& OnCalcLayoutDataBeforeGrid() const {
    return FOnCalcLayoutDataBeforeGrid;
  }
  void SetOnCalcLayoutDataBeforeGrid(TPrintServiceCalcLayoutDataBeforeGridEventVx Value) {
    FOnCalcLayoutDataBeforeGrid = std::move(Value);
  }
  const TPrintServicePrintDataAfterGridEventVx& OnPrintDataAfterGrid() const { return FOnPrintDataAfterGrid; }
  void SetOnPrintDataAfterGrid(TPrintServicePrintDataAfterGridEventVx Value) {
    FOnPrintDataAfterGrid = std::move(Value);
  }
  const TPrintServiceCalcLayoutDataAfterGridEventVx& OnCalcLayoutDataAfterGrid() const {
    return FOnCalcLayoutDataAfterGrid;
  }
  void SetOnCalcLayoutDataAfterGrid(TPrintServiceCalcLayoutDataAfterGridEventVx Value) {
    FOnCalcLayoutDataAfterGrid = std::move(Value);
  }

  // The page layout of the last job.
  Integer ColsPageCount() const { return FColsPageCount; }
  Integer RowsPageCount() const { return FRowsPageCount; }
  Integer ExtraPageCount() const { return FExtraPageCount; }
  const std::vector<Integer>& GetPageStartCols() const { return PageStartCols; }
  const std::vector<Integer>& GetPageStartRows() const { return PageStartRows; }

 protected:
  // The hidden rich edit of the texts before and after the grid.
  TDBRichEditVx* BeforeAfterRichText();

  std::vector<Integer> ColWidths;
  Integer FAfterGridFullHeight = 0;
  Integer FAfterGridOnPageHeight = 0;
  Integer FBeforeGridFullHeight = 0;
  Integer FBeforeGridOnPageHeight = 0;
  std::unique_ptr<TDBRichEditVx> FBefortAfterRichText;
  Integer FColsPageCount = 0;
  Integer FRowsPageCount = 0;
  Integer FExtraPageCount = 0;
  std::vector<TGridCoord> FPageDrawenCells;
  Integer FPageFinishCol = 0;
  Integer FPageFinishRow = 0;
  Integer FPageStartCol = 0;
  Integer FPageStartRow = 0;
  TPrintPageDataMode FPrintPageMode = ppdmPrintDataVx;
  std::vector<Integer> PageStartCols;
  std::vector<Integer> PageStartRows;
  std::vector<Integer> RowHeights;

 private:
  // The bottom and right (or top and left) borders of a cell, each drawn
  // PenW wide when CheckDrawLine asks for it.
  void PrintBorderPair(Integer ACol, Integer ARow, const TRect& Rect, TSet<TGridCellBorderTypeVx, 4> Borders,
                       TGridCellBorderTypeVx First, TGridCellBorderTypeVx Second, bool& FirstDrawn,
                       bool& SecondDrawn);

  TRect FGridLogRect;
  // The preview window's setup hook holds this weakly, so that a service
  // freed before the window is not called back.
  std::shared_ptr<TBaseGridPrintServiceVx*> FSetupHookTarget;
  TPrintServicePrintDataBeforeGridEventVx FOnPrintDataBeforeGrid;
  TPrintServiceCalcLayoutDataBeforeGridEventVx FOnCalcLayoutDataBeforeGrid;
  TPrintServicePrintDataAfterGridEventVx FOnPrintDataAfterGrid;
  TPrintServiceCalcLayoutDataAfterGridEventVx FOnCalcLayoutDataAfterGrid;
};

// Frees the shared hidden rich edit; counted with the start-up, so that only
// the last shut-down acts.
void PrintUtilsVxInitialization();
void PrintUtilsVxFinalization();

}  // namespace vx

// The settings and events a grid's print service publishes, in the order
// forms store them; inside a published block of service class C.
#define VX_PUBLISH_GRID_PRINT_SERVICE(C) \
  Prop("Scale", &C::Scale, &C::SetScale).Default(100); \
  Prop("FitToPagesWide", &C::FitToPagesWide, &C::SetFitToPagesWide).Default(1); \
  Prop("FitToPagesTall", &C::FitToPagesTall, &C::SetFitToPagesTall).Default(1); \
  Prop("ScalingMode", &C::ScalingMode, &C::SetScalingMode).Default(smAdjustToScaleVx); \
  Prop("Orientation", &C::Orientation, &C::SetOrientation).Default(poPortrait); \
  Prop("ColorSchema", &C::ColorSchema, &C::SetColorSchema).Default(pcsAdaptedColorVx); \
  Prop("PageFooter", &C::PageFooter, &C::SetPageFooter); \
  Prop("PageHeader", &C::PageHeader, &C::SetPageHeader); \
  Prop("PageMargins", &C::PageMargins, &C::SetPageMargins); \
  Prop("TextBeforeContent", &C::TextBeforeContent, &C::SetTextBeforeContent); \
  Prop("TextAfterContent", &C::TextAfterContent, &C::SetTextAfterContent); \
  Event<TNotifyEvent>("OnBeforePrint", &C::OnBeforePrint, &C::SetOnBeforePrint); \
  Event<TNotifyEvent>("OnBeforePrintPage", &C::OnBeforePrintPage, &C::SetOnBeforePrintPage); \
  Event<TNotifyEvent>("OnBeforePrintPageContent", &C::OnBeforePrintPageContent, &C::SetOnBeforePrintPageContent); \
  Event<TPrintServicePrintDataBeforeGridEventVx>("OnPrintDataBeforeGrid", &C::OnPrintDataBeforeGrid, \
                                                 &C::SetOnPrintDataBeforeGrid); \
  Event<TPrintServiceCalcLayoutDataBeforeGridEventVx>("OnCalcLayoutDataBeforeGrid", &C::OnCalcLayoutDataBeforeGrid, \
                                                      &C::SetOnCalcLayoutDataBeforeGrid); \
  Event<TNotifyEvent>("OnAfterPrint", &C::OnAfterPrint, &C::SetOnAfterPrint); \
  Event<TNotifyEvent>("OnAfterPrintPage", &C::OnAfterPrintPage, &C::SetOnAfterPrintPage); \
  Event<TNotifyEvent>("OnAfterPrintPageContent", &C::OnAfterPrintPageContent, &C::SetOnAfterPrintPageContent); \
  Event<TPrintServicePrintDataAfterGridEventVx>("OnPrintDataAfterGrid", &C::OnPrintDataAfterGrid, \
                                                &C::SetOnPrintDataAfterGrid); \
  Event<TPrintServiceCalcLayoutDataAfterGridEventVx>("OnCalcLayoutDataAfterGrid", &C::OnCalcLayoutDataAfterGrid, \
                                                     &C::SetOnCalcLayoutDataAfterGrid); \
  Event<TNotifyEvent>("OnPrinterSetupDialog", &C::OnPrinterSetupDialog, &C::SetOnPrinterSetupDialog);
