#pragma once
// The data grid's print component: TPrintDBGridVx prints one TDBGridVx as
// it looks on the screen (titles, cells with fonts, colours, images, check
// boxes and tree lines, footers, group rows) with page headers and footers
// carrying page and date macros, a title text above the grid and two rich
// texts before and after it. Print sends the pages to the platform printer
// through VirtualPrinter(), Preview records them for the preview window
// (PrinterPreview()). The page settings here (TPageParams, TPageColontitle)
// are the component's own, apart from the print services' TPageMarginsVx
// and TPageColontitleVx.

#include <functional>
#include <memory>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Graphics.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCanvas;
class TColumnVx;
class TCustomImageList;
class TCustomRichEdit;
class TDBGridVx;
class TFiler;
class TMemoryStream;
class TPrintDBGridVx;
class TReader;
class TStream;
class TVirtualPrinter;
class TWriter;

// ===========================================================================
// Types of the unit
// ===========================================================================

// The unit of the four page margins: MM counts centimetres (a margin of 2 is
// 2 cm), Inches inches.
enum TMeasureUnits { MM, Inches };
VX_ENUM_NAMES(TMeasureUnits, MM, Inches)

enum TPrintDBGridVxOption {
  // The printed grid is as wide as the room between the side margins, by
  // scaling the page or (with pghFitingByColWidths) by narrower columns.
  pghFitGridToPageWidth,
  // Cell, title and footer colours are printed; else backgrounds are white
  // unless a cell event sets one.
  pghColored,
  // Data texts wrap, so rows grow to their texts.
  pghRowAutoStretch,
  pghFitingByColWidths,
  // Widths from the widest printed title, data and footer texts.
  pghOptimalColWidths
};
VX_ENUM_NAMES(TPrintDBGridVxOption, pghFitGridToPageWidth, pghColored, pghRowAutoStretch, pghFitingByColWidths,
              pghOptimalColWidths)
using TPrintDBGridVxOptions = TSet<TPrintDBGridVxOption, 5>;
VX_SET_NAME(TPrintDBGridVxOptions)

// The rule between a page header or footer and the grid.
enum TPageColontitleLineType { pcltNon, pcltSingleLine, pcltDoubleLine };
VX_ENUM_NAMES(TPageColontitleLineType, pcltNon, pcltSingleLine, pcltDoubleLine)

// What a print position points at; prtGridFooterVx is never assigned (the
// footer rows are told by TPolyBookmark::bmi).
enum TPrnRowTypeVx { prtNowhere, prtRecordDataVx, prtGridFooterVx, prtGroupHeaderRowVx, prtGroupFooterVx };
VX_ENUM_NAMES(TPrnRowTypeVx, prtNowhere, prtRecordDataVx, prtGridFooterVx, prtGroupHeaderRowVx, prtGroupFooterVx)

// The four page margins of the print component, in its Units, measured from
// the edges of the sheet. Values are kept as given.
class TPageParams : public TPersistent {
  VX_CLASS(TPageParams, TPersistent)
 public:
  TPageParams();

  static Currency DefaultMargin() { return Currency::FromRaw(20000); }

  Currency BottomMargin() const { return FBottomMargin; }
  void SetBottomMargin(Currency Value) { FBottomMargin = Value; }
  Currency LeftMargin() const { return FLeftMargin; }
  void SetLeftMargin(Currency Value) { FLeftMargin = Value; }
  Currency RightMargin() const { return FRightMargin; }
  void SetRightMargin(Currency Value) { FRightMargin = Value; }
  Currency TopMargin() const { return FTopMargin; }
  void SetTopMargin(Currency Value) { FTopMargin = Value; }

  void Assign(TPersistent* Source) override;

 private:
  Currency FBottomMargin;
  Currency FRightMargin;
  Currency FLeftMargin;
  Currency FTopMargin;
};

// A page header or footer: a left, a centre and a right text (which may hold
// the page macros), their font and the rule towards the grid. Owns its lists
// and font; the setters copy.
class TPageColontitle : public TPersistent {
  VX_CLASS(TPageColontitle, TPersistent)
 public:
  TPageColontitle();
  ~TPageColontitle() override;

  TStrings* CenterText() const { return FCenterText.get(); }
  void SetCenterText(TStrings* Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value);
  TStrings* LeftText() const { return FLeftText.get(); }
  void SetLeftText(TStrings* Value);
  TPageColontitleLineType LineType() const { return FLineType; }
  void SetLineType(TPageColontitleLineType Value) { FLineType = Value; }
  TStrings* RightText() const { return FRightText.get(); }
  void SetRightText(TStrings* Value);

  void Assign(TPersistent* Source) override;

 private:
  std::unique_ptr<TStrings> FCenterText;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TStrings> FLeftText;
  TPageColontitleLineType FLineType = pcltNon;
  std::unique_ptr<TStrings> FRightText;
};

// The parameters of one printed data cell: the grid's cell parameters and
// what a print run adds (scale, counting pass, wrapping, the fit-to-width
// data that clipping in device units needs). Filled anew for every cell.
class TPrintColCellParamsVx : public TColCellParamsVx {
  VX_CLASS(TPrintColCellParamsVx, TColCellParamsVx)
 public:
  TPrintColCellParamsVx() = default;

  // Device pixels per grid pixel.
  Double ScaleX = 1;
  Double ScaleY = 1;
  // The page-counting pass: measure, draw nothing.
  bool CalcInfoMode = false;
  // The cell's text wraps at word breaks.
  bool Stretch = false;
  // The printed grid's width when it is scaled to the page, and the data
  // area's edges before scaling.
  Integer GridWidth = 0;
  Integer RealRight = 0;
  Integer RealLeft = 0;
};

using TPrintDBGridVxPrintDataCellEvent =
    std::function<void(TPrintDBGridVx* Sender, TVirtualPrinter* VPrinter, TColumnVx* Column, const TRect& ARect,
                       TPrintColCellParamsVx*& Params, bool& Processed)>;

// One print row of a run: a record (bm), a row of the grid's group tree
// (RecNo, with PrnRowType), or a footer row (bmi >= 0, InDS false). Eof is
// set past the last print row (spelled so because EOF is the C library's macro).
struct TPolyBookmark {
  TBookmark bm;
  Integer bmi = -1;
  bool InDS = false;
  bool Eof = false;
  Integer RecNo = 0;
  TPrnRowTypeVx PrnRowType = prtNowhere;
  // Record selection: the index of bm in the grid's bookmark list.
  Integer BookmarkIndex = -1;
};

// ===========================================================================
// Rich text kept in a hidden rich edit
// ===========================================================================

// A string list whose storage is a hidden rich edit control, so that the
// text keeps its formatting and streams as RTF (plain text only as the
// fallback of a load that is not RTF). The before- and after-grid texts of
// the print component.
class TRichEditStrings : public TStringsVx {
  VX_CLASS(TRichEditStrings, TStringsVx)
 public:
  TRichEditStrings();
  ~TRichEditStrings() override;

  // The control behind the lines (for printing and for tests).
  TCustomRichEdit* RichEdit() const { return FRichEdit.get(); }

  void AddStrings(TStrings* Strings) override;
  using TStrings::AddStrings;
  void Clear() override;
  void Delete(Integer Index) override;
  void Insert(Integer Index, const String& S) override;
  void LoadFromFile(const String& FileName, TEncoding* AEncoding = nullptr) override;
  void LoadFromStream(TStream* Stream, TEncoding* AEncoding = nullptr) override;
  void SaveToFile(const String& FileName, TEncoding* AEncoding = nullptr) const override;
  void SaveToStream(TStream* Stream, TEncoding* AEncoding = nullptr) const override;
  // Finds SearchStr (letter case ignored unless stMatchCase) within Length
  // characters from StartPos (-1: to the end) and replaces it; ReplaceAll goes
  // on behind each inserted text. An empty SearchStr replaces nothing.
  // Returns the position of the last replacement, -1 when there was none.
  Integer Replace(const String& SearchStr, const String& ReplaceStr, Integer StartPos, Integer Length,
                  TSearchTypes Options, bool ReplaceAll) override;
  // Sets or clears change notification of the control.
  void EnableChange(bool Value);

 protected:
  String Get(Integer Index) const override;
  Integer GetCount() const override;
  void Put(Integer Index, const String& S) override;
  void SetTextStr(const String& Value) override;
  void SetUpdateState(bool Updating) override;

 private:
  String LineBreak() const;

  std::unique_ptr<TCustomRichEdit> FRichEdit;
  bool FPlainText = false;
};

// ===========================================================================
// Text routines of the print unit
// ===========================================================================

// The print unit's text writer (beside the library-wide WriteTextVx of the
// grids): measures (CalcRect: the height the text needs plus 2 × DY) or
// draws Text in ARect inset by DX and DY. A right-to-left alignment swaps
// left and right, margins included. Drawing answers 0.
Integer WriteTextVx(TCanvas* ACanvas, const TRect& ARect, bool FillRect, Integer DX, Integer DY, const String& Text,
                    TAlignment Alignment, TTextLayout Layout, bool MultyL, bool EndEllipsis, Integer LeftMarg,
                    Integer RightMarg, bool CalcRect, bool RightToLeftAlignment, bool RightToLeftReading);
// The width of the widest line of Text on ACanvas. (iif is the library-wide one.)
Integer GetTextWidth(TCanvas* ACanvas, const String& Text);
// The lines joined by line breaks, without one after the last line.
String GetStingListText(TStrings* List);

// Replacement flags of StringReplaceMacros.
enum TMacroReplaceFlag { mrfReplaceAll, mrfIgnoreCase };
using TMacroReplaceFlags = TSet<TMacroReplaceFlag, 2>;
// S with OldPattern replaced by NewPattern; an occurrence right after
// EscapeChar stays as it is. Letter case is compared on S itself (the
// patterns are ASCII), so every position refers to S.
String StringReplaceMacros(const String& S, const String& OldPattern, const String& NewPattern,
                           TMacroReplaceFlags Flags, Char EscapeChar);

// ===========================================================================
// The print component
// ===========================================================================

class TPrintDBGridVxRun;

class TPrintDBGridVx : public TComponent {
  VX_CLASS(TPrintDBGridVx, TComponent)
 public:
  explicit TPrintDBGridVx(TComponent* AOwner);
  ~TPrintDBGridVx() override;

  // Prints on the platform printer.
  void Print();
  // Prints into the preview window, whose printer-setup command then comes
  // back to this component.
  void Preview();
  // One print run on VPrinter; nothing without a grid whose data set is open.
  void PrintTo(TVirtualPrinter* VPrinter);
  // The setup dialog filled from the component; copies the values back and
  // answers true when the user confirms.
  bool PrinterSetupDialog();
  // The preview's printer-setup callback: the setup dialog, then the preview
  // again after a confirmed change.
  void PrinterSetupDialogPreview(TObject* Sender);
  // Name/value pairs substituted in the rich texts during a run: name,
  // value, name, value, … (a value that is not a string is taken as its
  // text). An odd count raises EArgumentException "SetSubstitutes expects pairs
  // of names and values" and keeps the old pairs.
  void SetSubstitutes(const std::vector<Variant>& ASubstitutes);
  TStrings* SubstitutesNames() const { return FSubstitutesNames.get(); }
  TStrings* SubstitutesValues() const { return FSubstitutesValues.get(); }

  // Prints (or with CalcRect measures) one data cell in ARect; answers its height.
  virtual Integer DefaultPrintDataCell(TVirtualPrinter* VPrinter, TColumnVx* Column, const TRect& ARect,
                                       bool CalcRect, TPrintColCellParamsVx*& Params);

  TStringsVx* AfterGridText();
  void SetAfterGridText(TStringsVx* Value);
  TStringsVx* BeforeGridText();
  void SetBeforeGridText(TStringsVx* Value);
  TDBGridVx* DBGridVx() const { return FDBGridVx; }
  void SetDBGridVx(TDBGridVx* Value);
  TPrintDBGridVxOptions Options() const { return FOptions; }
  void SetOptions(TPrintDBGridVxOptions Value) { FOptions = Value; }
  TPageParams* Page() const { return FPage.get(); }
  void SetPage(TPageParams* Value) { FPage->Assign(Value); }
  TPageColontitle* PageFooter() const { return FPageFooter.get(); }
  void SetPageFooter(TPageColontitle* Value) { FPageFooter->Assign(Value); }
  TPageColontitle* PageHeader() const { return FPageHeader.get(); }
  void SetPageHeader(TPageColontitle* Value) { FPageHeader->Assign(Value); }
  const String& PrintFontName() const { return FPrintFontName; }
  void SetPrintFontName(const String& Value) { FPrintFontName = Value; }
  TStrings* Title() const { return FTitle.get(); }
  void SetTitle(TStrings* Value) { FTitle->Assign(Value); }
  TMeasureUnits Units() const { return FUnits; }
  void SetUnits(TMeasureUnits Value);

  const TNotifyEvent& OnAfterPrint() const { return FOnAfterPrint; }
  void SetOnAfterPrint(TNotifyEvent Value) { FOnAfterPrint = std::move(Value); }
  const TNotifyEvent& OnBeforePrint() const { return FOnBeforePrint; }
  void SetOnBeforePrint(TNotifyEvent Value) { FOnBeforePrint = std::move(Value); }
  const TNotifyEvent& OnPrinterSetupDialog() const { return FOnPrinterSetupDialog; }
  void SetOnPrinterSetupDialog(TNotifyEvent Value) { FOnPrinterSetupDialog = std::move(Value); }
  const TPrintDBGridVxPrintDataCellEvent& OnPrintDataCell() const { return FOnPrintDataCell; }
  void SetOnPrintDataCell(TPrintDBGridVxPrintDataCellEvent Value) { FOnPrintDataCell = std::move(Value); }

 protected:
  void DefineProperties(TFiler* Filer) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // The tree lines of a tree-view memory table in front of the first column.
  void DrawTreeArea(TCanvas* ACanvas, const TRect& ARect, TPrintColCellParamsVx* Params);
  // A picture field's picture fitted into ARect; answers its printed height.
  Integer DrawGraphicCell(TCanvas* ACanvas, TColumnVx* Column, const TRect& ARect, TColor Color, bool CalcRect,
                          TPrintColCellParamsVx* Params);
  // An image of the list placed by alignment in ARect and clipped to it, in
  // device units also on a page scaled to its width.
  void DrawClipped(TCustomImageList* ImageList, TVirtualPrinter* VPrinter, TCanvas* ACanvas, const TRect& ARect,
                   Integer ImageIndex, TAlignment Alignment, bool CalcInfoMode, Double ScaleX, Double ScaleY,
                   Integer GridWidth, Integer RealRight, Integer RealLeft);
  // Mirrors drawing inside ARect horizontally (RightToLeft) or stops it.
  void ChangeBoxOrientation(TCanvas* ACanvas, const TRect& ARect, bool RightToLeft);

 private:
  friend class TPrintDBGridVxRun;
  void ReadBeforeGridText(TStream* Stream);
  void WriteBeforeGridText(TStream* Stream);
  void ReadAfterGridText(TStream* Stream);
  void WriteAfterGridText(TStream* Stream);
  // The canvas a run draws and measures on now; the printer's canvas outside a run.
  TCanvas* RunCanvas(TVirtualPrinter* VPrinter) const;

  std::unique_ptr<TStringsVx> FAfterGridText;
  std::unique_ptr<TStringsVx> FBeforeGridText;
  std::unique_ptr<TPrintColCellParamsVx> FColCellParamsVx;
  TDBGridVx* FDBGridVx = nullptr;
  std::unique_ptr<TStrings> FLastRowTexts;
  TPrintDBGridVxOptions FOptions;
  std::unique_ptr<TPageParams> FPage;
  std::unique_ptr<TPageColontitle> FPageFooter;
  std::unique_ptr<TPageColontitle> FPageHeader;
  String FPrintFontName;
  std::unique_ptr<TStrings> FSubstitutesNames;
  std::unique_ptr<TStrings> FSubstitutesValues;
  std::unique_ptr<TStrings> FTitle;
  TMeasureUnits FUnits = MM;
  std::unique_ptr<TColCellParamsVx> FVarColCellParamsVx;
  TNotifyEvent FOnAfterPrint;
  TNotifyEvent FOnBeforePrint;
  TNotifyEvent FOnPrinterSetupDialog;
  TPrintDBGridVxPrintDataCellEvent FOnPrintDataCell;
  // The run in progress, or null.
  TPrintDBGridVxRun* FRun = nullptr;
  // What the preview's setup hook reaches this component through; emptied
  // by the destructor, so a hook left behind calls nothing.
  std::shared_ptr<TPrintDBGridVx*> FSetupHookTarget;
};

}  // namespace vx
