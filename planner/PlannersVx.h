#pragma once
// The planner's control, its views and what they share: the routines of
// the unit, the draw style that paints every planner cell and supplies the
// derived colours, the parameter objects of the span items, the event
// navigation boxes and the view areas, and the cell draw arguments that a
// view fills and hands to the draw style.
//
// The control holds the views, shows one of them below its tool box and
// binds them to a planner data source; the view base keeps the period, the
// working time, the locale rules, the data pipeline and the cell painting
// that every view shares. Span items and the user's work with them come
// with the views. Items and resources are the planner data unit's.

#include <functional>
#include <memory>
#include <vector>

#include "foundation/VexorVCL.h"
#include "grids/SpreadGridsVx.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "printing/PrintUtilsVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TPopupMenu;
class TLabel;
class TCustomImageList;
class TPlannerDataItemVx;
class TPlannerDataSourceVx;
class TPlannerResourceVx;
class TWorkingTimeCalendarVx;
class TPlannerToolBoxVx;
class TPlannerControlVx;
class TCustomPlannerViewVx;
class TPlannerDrawStyleVx;

// How a parameter object fills its element; fsDefaultVx leaves it to the painter.
enum TPropFillStyleVx { fsDefaultVx, fsSolidVx, fsVerticalGradientVx, fsHorizontalGradientVx };
VX_ENUM_NAMES(TPropFillStyleVx, fsDefaultVx, fsSolidVx, fsVerticalGradientVx, fsHorizontalGradientVx)

// The period buttons of the planner tool box.
enum TPlannerControlButtonKindVx { pcbkPriorPeriodVx, pcbkNextPeriodVx };

// The kinds of cells of planner views.
enum TPlannerViewCellTypeVx {
  pctTopLeftCellVx,
  pctDataCellVx,
  pctAlldayDataCellVx,
  pctResourceCaptionCellVx,
  pctInterResourceSpaceVx,
  pctDayNameCellVx,
  pctDateBarVx,
  pctDateCellVx,
  pctTimeCellVx,
  pctWeekNoCellVx,
  pctTopGridLineCellVx,
  pctMonthNameCellVx
};

// What a view shows: one day (or a few), a week, a month, a list, or a band of time.
enum TPlannerDateRangeModeVx {
  pdrmDayVx,
  pdrmWeekVx,
  pdrmMonthVx,
  pdrmEventsListVx,
  pdrmVertTimeBandVx,
  pdrmHorzTimeBandVx
};
VX_ENUM_NAMES(TPlannerDateRangeModeVx, pdrmDayVx, pdrmWeekVx, pdrmMonthVx, pdrmEventsListVx, pdrmVertTimeBandVx,
              pdrmHorzTimeBandVx)

// The length of the period a view covers.
enum TPlannerCoveragePeriodTypeVx { pcpDayVx, pcpWeekVx, pcpMonthVx, pcpYearVx };
VX_ENUM_NAMES(TPlannerCoveragePeriodTypeVx, pcpDayVx, pcpWeekVx, pcpMonthVx, pcpYearVx)

// Long, short or no day names in the day-name cells.
enum TDayNameFormatVx { dnfLongFormatVx, dnfShortFormatVx, dnfNonVx };
VX_ENUM_NAMES(TDayNameFormatVx, dnfLongFormatVx, dnfShortFormatVx, dnfNonVx)

enum TPlannerGridOptionVx { pgoAddEventOnDoubleClickVx };
VX_ENUM_NAMES(TPlannerGridOptionVx, pgoAddEventOnDoubleClickVx)
using TPlannerGridOptionsVx = TSet<TPlannerGridOptionVx, 8>;

// The options of a planner control.
enum TPlannerViewOptionVx {
  pvoUseGlobalWorkingTimeCalendarVx,
  pvoPlannerToolBoxVx,
  pvoAutoloadPlanItemsVx,
  pvoHighlightTodayVx,
  pvoRangeSelectVx
};
VX_ENUM_NAMES(TPlannerViewOptionVx, pvoUseGlobalWorkingTimeCalendarVx, pvoPlannerToolBoxVx, pvoAutoloadPlanItemsVx,
              pvoHighlightTodayVx, pvoRangeSelectVx)
using TPlannerViewOptionsVx = TSet<TPlannerViewOptionVx, 8>;
VX_SET_NAME(TPlannerViewOptionsVx)

// What the user may do with plan items.
enum TPlannerAllowedOperationVx { paoAppendPlanItemVx, paoChangePlanItemVx, paoDeletePlanItemVx };
VX_ENUM_NAMES(TPlannerAllowedOperationVx, paoAppendPlanItemVx, paoChangePlanItemVx, paoDeletePlanItemVx)
using TPlannerAllowedOperationsVx = TSet<TPlannerAllowedOperationVx, 8>;
VX_SET_NAME(TPlannerAllowedOperationsVx)

// Whether the item dialog edits an item or makes a new one.
enum TPlanItemChangeModeVx { picmModifyVx, picmInsertVx };
VX_ENUM_NAMES(TPlanItemChangeModeVx, picmModifyVx, picmInsertVx)

// ---------------------------------------------------------------------------
// Routines of the unit

// The global draw style, made at unit start-up.
TPlannerDrawStyleVx* PlannerDrawStyleVx();
// Installs Value and returns the previous style, which the caller then owns.
TPlannerDrawStyleVx* SetPlannerDrawStyleVx(TPlannerDrawStyleVx* Value);

// True unless one rectangle lies wholly left of or above the other;
// touching edges count.
bool RectsIntersected(const TRect& A, const TRect& B);
// T decoded and encoded again: whatever lies below a millisecond goes.
// Planner times are compared exactly after this.
TDateTime NormalizeDateTime(TDateTime T);
// The HSL lightness L moved Percent of the way to white (L + (1 - L) *
// Percent / 100) or, for a Percent below 1, to black (L + L * Percent /
// 100); hue and saturation stay.
TColor ChangeRelativeColorLuminance(TColor Color, Integer Percent);
// fsSolidVx fills with Color1, fsVerticalGradientVx from Color1 at the top to
// Color2 at the bottom; the other styles draw nothing.
void FillRectStyle(TCanvas* Canvas, const TRect& ARect, TColor Color1, TColor Color2, TPropFillStyleVx Style);
// Date as the system's date formatting of the user locale writes the
// picture Format (at most 256 characters); empty when that fails.
String SysFormatDateVx(const String& Format, TDateTime Date);
// The caption of the period from StartDate up to the exclusive EndDate:
// one day as "5 March 2024", a month as "March 2024", days of one month as
// "3 - 4 March 2024", of one year as "30 November - 2 December 2024",
// otherwise both full dates.
String DateRangeToStr(TDateTime StartDate, TDateTime EndDate);

// The first day of the week of the user locale as a day number, 1 = Sunday
// .. 7 = Saturday.
Integer PlannerFirstWeekDayNumVx();
// The latest date on or before T (its date part) that falls on the day
// number FirstWeekDayNum (1 = Sunday .. 7 = Saturday).
TDateTime PlannerStartOfTheWeekVx(TDateTime T, Integer FirstWeekDayNum);
// The two texts of an hour cell at Time: with a 12-hour clock the hour
// ("12", "1 " ... as the first two characters of "h am/pm") and, at 00:00
// and 12:00, the locale's AM or PM text in lower case (its first two
// characters), else "00"; with a 24-hour clock the hour without leading
// zero and "00".
void PlannerHourCellTextsVx(TDateTime Time, THoursTimeFormatVx HoursFormat, String& HoursStr, String& MinutesStr);

// ---------------------------------------------------------------------------
// Cell draw arguments

// What a view hands to the draw style and to OnDrawCell for one cell. A
// view owns one object of each class and refills it for every cell.
class TPlannerViewCellDrawArgsVx : public TObject {
  VX_CLASS(TPlannerViewCellDrawArgsVx, TObject)
 public:
  TAlignment Alignment = taLeftJustify;
  TColor BackColor = clWindow;
  TColor FontColor = clWindowText;
  String FontName;
  Integer FontSize = 8;
  TFontStyles FontStyle;
  bool HighlightToday = false;
  Integer HorzMargin = 0;
  TTextLayout Layout = tlTop;
  TTextOrientationVx Orientation = tohHorizontal;
  TPlannerResourceVx* Resource = nullptr;
  String Text;
  TStateBooleanVx TodayDate = stUndefinedVx;
  Variant Value;
  Integer VertMargin = 0;
  bool WordWrap = false;
  TStateBooleanVx WorkTime = stUndefinedVx;
};

// The arguments of an hour cell of the hours bar.
class TPlannerViewTimeCellDrawArgsVx : public TPlannerViewCellDrawArgsVx {
  VX_CLASS(TPlannerViewTimeCellDrawArgsVx, TPlannerViewCellDrawArgsVx)
 public:
  bool DrawTimeLine = false;
  TRect DrawTimeRect;
  Integer HoursFontSize = 0;
  String HoursStr;
  Integer MinutesFontSize = 0;
  String MinutesStr;
  TDateTime Time = 0;
};

// The arguments of a day-name cell.
class TPlannerViewDayNamesCellDrawArgsVx : public TPlannerViewCellDrawArgsVx {
  VX_CLASS(TPlannerViewDayNamesCellDrawArgsVx, TPlannerViewCellDrawArgsVx)
 public:
  bool DrawMonthDay = false;
  bool DrawTopToDayLine = false;
  String MonthDay;
  TFontStyles MonthDayFontStyle;
};

// ---------------------------------------------------------------------------
// Draw style

// The painter and colour source of every planner cell. One object serves
// the whole program (PlannerDrawStyleVx); a control may carry its own,
// which it does not own. A descendant restyles all planners.
class TPlannerDrawStyleVx : public TObject {
  VX_CLASS(TPlannerDrawStyleVx, TObject)
 public:
  TPlannerDrawStyleVx() = default;

  // clDefault: each resource supplies the colour of its non-working time.
  TColor NonworkingTimeBackColor() const { return FNonworkingTimeBackColor; }
  // Both setters tell every control through one queued WM_THEMECHANGED.
  void SetNonworkingTimeBackColor(TColor Value);
  TColor TodayFrameColor() { return GetTodayFrameColor(); }
  void SetTodayFrameColor(TColor Value);

  TColor DarkLineColor() { return GetDarkLineColor(); }
  TColor BrightLineColor() { return GetBrightLineColor(); }
  TColor EventNavBoxBorderColor() { return GetEventNavBoxBorderColor(); }
  TColor EventNavBoxFillColor() { return GetEventNavBoxFillColor(); }
  TColor ResourceCellFillColor() { return GetResourceCellFillColor(); }
  TColor DayNameAreaFillColor() { return GetDayNameAreaFillColor(); }
  TColor SelectedFocusedCellColor() { return GetSelectedFocusedCellColor(); }
  TColor SelectedUnfocusedCellColor() { return GetSelectedUnfocusedCellColor(); }

  virtual TColor GetTodayFrameColor() { return FTodayFrameColor; }
  // A custom style's or the theme's line colour; clDefault leaves the grid's own.
  virtual TColor GetDarkLineColor();
  virtual TColor GetBrightLineColor() { return GetDarkLineColor(); }
  virtual TColor GetEventNavBoxBorderColor();
  virtual TColor GetEventNavBoxFillColor() { return GetResourceCellFillColor(); }
  // Button face and window mixed half and half, recomputed only when either changes.
  virtual TColor GetResourceCellFillColor();
  virtual TColor GetDayNameAreaFillColor() { return GetResourceCellFillColor(); }
  virtual TColor GetSelectedFocusedCellColor();
  virtual TColor GetSelectedUnfocusedCellColor();

  virtual TColor AdjustNonworkingTimeBackColor(TPlannerControlVx* PlannerControl, TColor BaseColor, TColor BackColor,
                                               TColor FontColor);
  // The today colour: orange unless set.
  virtual TColor GetActlTodayFrameColor();
  virtual TFont* GetDayNameAreaFont(TCustomPlannerViewVx* PlannerView, TFont* BaseFont);
  // The arrow of a period button: Trunc(ScaleFactor * 9) high (odd), half as wide plus one.
  virtual void DrawNavigateButtonSign(TPlannerToolBoxVx* PlannerToolBox, TCanvas* Canvas, const TRect& ARect,
                                      TEditButtonStateVx State, TPlannerControlButtonKindVx ButtonKind, bool IsHot,
                                      bool RightToLeftAlignment, Double ScaleFactor);

  // The cell painters. PlannerView is the view whose cell is painted.
  virtual void DrawAlldayDataCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas, const TRect& ARect,
                                  TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void DrawTopLeftCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas, const TRect& ARect,
                               TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void DrawResourceCaptionCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas, const TRect& ARect,
                                       TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void DrawDataCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas, const TRect& ARect,
                            TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void DrawInterResourceCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas, const TRect& ARect,
                                     TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void DrawTimeCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas, const TRect& ARect,
                            TGridDrawState State, TPlannerViewTimeCellDrawArgsVx* DrawArgs);
  virtual void DrawDayNamesCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas, const TRect& ARect,
                                TGridDrawState State, TPlannerViewDayNamesCellDrawArgsVx* DrawArgs);
  virtual void DrawDayNamesCellBack(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas, const TRect& ARect,
                                    TGridDrawState State, TPlannerViewDayNamesCellDrawArgsVx* DrawArgs);
  virtual void DrawDayNamesCellFore(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas, const TRect& ARect,
                                    TGridDrawState State, TPlannerViewDayNamesCellDrawArgsVx* DrawArgs);
  virtual void DrawMonthViewDataCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas, const TRect& ARect,
                                     TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void DrawMonthViewWeekNoCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas, const TRect& ARect,
                                       TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void DrawYearViewMonthNameCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas, const TRect& ARect,
                                         TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void DrawWeekViewDayNamesCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas, const TRect& ARect,
                                        TGridDrawState State, TPlannerViewDayNamesCellDrawArgsVx* DrawArgs);
  virtual void DrawWeekViewDayNamesCellBack(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas, const TRect& ARect,
                                            TGridDrawState State, TPlannerViewDayNamesCellDrawArgsVx* DrawArgs);
  virtual void DrawWeekViewDayNamesCellFore(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas, const TRect& ARect,
                                            TGridDrawState State, TPlannerViewDayNamesCellDrawArgsVx* DrawArgs);
  virtual void DrawVertTimelineViewTimeGroupCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas,
                                                 const TRect& ARect, TGridDrawState State,
                                                 TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void DrawVertTimelineViewTimeDayCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas,
                                               const TRect& ARect, TGridDrawState State,
                                               TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void DrawVertDayslineViewDateCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas, const TRect& ARect,
                                            TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void DrawHorzTimelineViewTimeGroupCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas,
                                                 const TRect& ARect, TGridDrawState State,
                                                 TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void DrawHorzDayslineViewDateCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas, const TRect& ARect,
                                            TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs);

 private:
  TColor FNonworkingTimeBackColor = clDefault;
  TColor FTodayFrameColor = clDefault;
  TColor FCachedResourceCellFillColor1 = clNone;
  TColor FCachedResourceCellFillColor2 = clNone;
  TColor FCachedResourceCellFillColor = clNone;
  TColor FCachedSelectedFocusedCellColor = clNone;
  TColor FSelectedUnfocusedCellColor = clNone;
};

// ---------------------------------------------------------------------------
// Element parameters of the control

// The common part of the span-item and navigation-box looks: colours left
// at clDefault and a font left unchanged follow the owner at every read.
class TDrawElementParamsVx : public TPersistent {
  VX_CLASS(TDrawElementParamsVx, TPersistent)
 public:
  TDrawElementParamsVx();
  ~TDrawElementParamsVx() override;

  TColor AltColor() const { return FAltColor; }
  void SetAltColor(TColor Value);
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TPropFillStyleVx FillStyle() const { return FFillStyle; }
  void SetFillStyle(TPropFillStyleVx Value);
  TFont* Font() const { return FFont.get(); }
  // Copies Value into the owned font; that counts as a change of the user's.
  void SetFont(TFont* Value);
  bool FontStored() const { return FFontStored; }
  void SetFontStored(bool Value);
  TColor Hue() const { return FHue; }
  void SetHue(TColor Value);

  virtual TFont* DefaultFont() { return nullptr; }
  virtual void NotifyChanges() {}
  virtual void AssignFontDefaultProps();
  virtual TColor GetDefaultColor() { return clNone; }
  virtual TColor GetDefaultAltColor() { return FColor; }
  virtual TPropFillStyleVx GetDefaultFillStyle() { return fsSolidVx; }
  virtual TColor GetDefaultBorderColor() { return clNone; }
  virtual TColor GetDefaultHue() { return clNone; }
  virtual TColor GetActualAltColor();
  virtual TColor GetActualBorderColor();
  virtual TColor GetActualColor();
  virtual TPropFillStyleVx GetActualFillStyle() { return FFillStyle; }
  // The stored hue or sky blue; GetDefaultHue is not asked.
  virtual TColor GetActualHue();
  // Takes the default font again unless the font is stored.
  void RefreshDefaultFont();

 protected:
  void FontChanged(TObject* Sender);

 private:
  void StoreColor(TColor& Field, TColor Value);

  TColor FAltColor = clDefault;
  TColor FBorderColor = clDefault;
  TColor FColor = clDefault;
  TPropFillStyleVx FFillStyle = fsDefaultVx;
  std::unique_ptr<TFont> FFont;
  bool FFontStored = false;
  TColor FHue = clDefault;
};

// The look of the span items of one planner control. The derived colours
// come from the hue and are recomputed by ResetDefaultProps.
class TPlannerControlTimeSpanParamsVx : public TDrawElementParamsVx {
  VX_CLASS(TPlannerControlTimeSpanParamsVx, TDrawElementParamsVx)
 public:
  explicit TPlannerControlTimeSpanParamsVx(TPlannerControlVx* APlanner);
  ~TPlannerControlTimeSpanParamsVx() override;

  TPlannerControlVx* Planner() const { return FPlanner; }
  // The context menu of spans. The reference is dropped when the menu is freed.
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  bool DblClickOpenEventEditor() const { return FDblClickOpenEventEditor; }
  void SetDblClickOpenEventEditor(bool Value) { FDblClickOpenEventEditor = Value; }

  // Fill, alternate and border colours derived from the actual hue.
  void ResetDefaultProps();

  TFont* DefaultFont() override;
  void NotifyChanges() override;
  TColor GetDefaultColor() override { return FDefaultColor; }
  TColor GetDefaultAltColor() override { return FDefaultAltColor; }
  TColor GetDefaultBorderColor() override { return FDefaultBorderColor; }
  TPropFillStyleVx GetDefaultFillStyle() override { return fsVerticalGradientVx; }
  TColor GetDefaultHue() override;

 private:
  class TMenuWatch;

  TColor FDefaultAltColor = clNone;
  TColor FDefaultBorderColor = clNone;
  TColor FDefaultColor = clNone;
  TPlannerControlVx* FPlanner;
  TPopupMenu* FPopupMenu = nullptr;
  bool FDblClickOpenEventEditor = true;
  std::unique_ptr<TMenuWatch> FMenuWatch;
};

// The look of the two event navigation buttons of every view.
class TEventNavBoxParamsVx : public TDrawElementParamsVx {
  VX_CLASS(TEventNavBoxParamsVx, TDrawElementParamsVx)
 public:
  explicit TEventNavBoxParamsVx(TPlannerControlVx* APlanner);

  TPlannerControlVx* Planner() const { return FPlanner; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

  TFont* DefaultFont() override;
  TColor GetDefaultColor() override;
  TColor GetDefaultBorderColor() override;
  void NotifyChanges() override;

 private:
  TPlannerControlVx* FPlanner;
  bool FVisible = true;
};

// ---------------------------------------------------------------------------
// View areas

// One band of a view (hours bar, day names, resource captions, dates bar)
// with its colour, font, size and visibility. Unset values (clDefault, size
// 0, a font never changed, a visibility never set) follow the view when read.
class TPlannerViewDrawElementVx : public TPersistent {
  VX_CLASS(TPlannerViewDrawElementVx, TPersistent)
 public:
  explicit TPlannerViewDrawElementVx(TCustomPlannerViewVx* APlannerView);
  ~TPlannerViewDrawElementVx() override;

  TCustomPlannerViewVx* PlannerView() const { return FPlannerView; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value);
  bool FontStored() const { return FFontStored; }
  void SetFontStored(bool Value);
  // The stored size; 0 follows the view.
  Integer Size() const { return FSize; }
  void SetSize(Integer Value);
  bool Visible();
  void SetVisible(bool Value);
  // The stored-flag of Visible; never written itself.
  bool VisibleStored() const { return FVisibleStored; }
  void SetVisibleStored(bool Value);

  virtual TColor DefaultColor();
  virtual TFont* DefaultFont();
  virtual Integer DefaultSize();
  virtual bool DefaultVisible();
  virtual bool IsVisibleStored() { return FVisibleStored; }
  virtual void AssignFontDefaultProps();
  virtual void FontChanged(TObject* Sender);
  virtual void NotifyChanges();
  virtual TColor GetActualColor();
  virtual Integer GetActualSize();
  virtual void RefreshDefaultFont();

 protected:
  // The font as construction leaves it: the default font, not counted as a change.
  void InitFont();

 private:
  TColor FColor = clDefault;
  std::unique_ptr<TFont> FFont;
  bool FFontStored = false;
  TCustomPlannerViewVx* FPlannerView;
  Integer FSize = 0;
  bool FVisible = true;
  bool FVisibleStored = false;
};

// The hours bar: half as large a font again as the view's.
class THoursBarAreaVx : public TPlannerViewDrawElementVx {
  VX_CLASS(THoursBarAreaVx, TPlannerViewDrawElementVx)
 public:
  explicit THoursBarAreaVx(TCustomPlannerViewVx* APlannerView);
  TColor DefaultColor() override;
  Integer DefaultSize() override;
  bool DefaultVisible() override { return true; }
  void AssignFontDefaultProps() override;
};

class THoursVertBarAreaVx : public THoursBarAreaVx {
  VX_CLASS(THoursVertBarAreaVx, THoursBarAreaVx)
 public:
  using THoursBarAreaVx::THoursBarAreaVx;
  Integer Width() const { return Size(); }
  void SetWidth(Integer Value) { SetSize(Value); }
};

class THoursHorzBarAreaVx : public THoursBarAreaVx {
  VX_CLASS(THoursHorzBarAreaVx, THoursBarAreaVx)
 public:
  using THoursBarAreaVx::THoursBarAreaVx;
  Integer Height() const { return Size(); }
  void SetHeight(Integer Value) { SetSize(Value); }
};

// The week-number bar of the month view: the view's font as it is.
class TWeekBarAreaVx : public THoursVertBarAreaVx {
  VX_CLASS(TWeekBarAreaVx, THoursVertBarAreaVx)
 public:
  explicit TWeekBarAreaVx(TCustomPlannerViewVx* APlannerView);
  void AssignFontDefaultProps() override;
};

class TDayNameAreaVx : public TPlannerViewDrawElementVx {
  VX_CLASS(TDayNameAreaVx, TPlannerViewDrawElementVx)
 public:
  explicit TDayNameAreaVx(TCustomPlannerViewVx* APlannerView);
  TColor DefaultColor() override;
  TFont* DefaultFont() override;
  Integer DefaultSize() override;
  bool DefaultVisible() override;
};

class TDayNameVertAreaVx : public TDayNameAreaVx {
  VX_CLASS(TDayNameVertAreaVx, TDayNameAreaVx)
 public:
  using TDayNameAreaVx::TDayNameAreaVx;
  Integer Height() const { return Size(); }
  void SetHeight(Integer Value) { SetSize(Value); }
  virtual Integer GetActualHeight() { return GetActualSize(); }
};

class TDayNameHorzAreaVx : public TDayNameAreaVx {
  VX_CLASS(TDayNameHorzAreaVx, TDayNameAreaVx)
 public:
  using TDayNameAreaVx::TDayNameAreaVx;
  Integer Width() const { return Size(); }
  void SetWidth(Integer Value) { SetSize(Value); }
  virtual Integer GetActualWidth() { return GetActualSize(); }
};

// The resource captions. Showing or hiding them by hand makes the view
// read the data of its period again.
class TResourceCaptionAreaVx : public TPlannerViewDrawElementVx {
  VX_CLASS(TResourceCaptionAreaVx, TPlannerViewDrawElementVx)
 public:
  explicit TResourceCaptionAreaVx(TCustomPlannerViewVx* APlannerView);
  void SetVisible(bool Value);
  TColor DefaultColor() override;
  Integer DefaultSize() override;
  bool DefaultVisible() override;
  void NotifyChanges() override;

 private:
  bool FEnhancedChanges = false;
};

class TResourceVertCaptionAreaVx : public TResourceCaptionAreaVx {
  VX_CLASS(TResourceVertCaptionAreaVx, TResourceCaptionAreaVx)
 public:
  using TResourceCaptionAreaVx::TResourceCaptionAreaVx;
  Integer Height() const { return Size(); }
  void SetHeight(Integer Value) { SetSize(Value); }
};

class TResourceHorzCaptionAreaVx : public TResourceCaptionAreaVx {
  VX_CLASS(TResourceHorzCaptionAreaVx, TResourceCaptionAreaVx)
 public:
  using TResourceCaptionAreaVx::TResourceCaptionAreaVx;
  Integer Width() const { return Size(); }
  void SetWidth(Integer Value) { SetSize(Value); }
};

// What a view with a dates bar answers for the bar's defaults (the axis
// timeline views implement it).
class IDatesBarAreaOwnerVx {
 public:
  virtual Integer GetDefaultDatesBarSize() = 0;
  virtual bool GetDefaultDatesBarVisible() = 0;

 protected:
  ~IDatesBarAreaOwnerVx() = default;
};

// The dates bar of a timeline view: the view's colour and font; its size
// and visibility come from the view (a view that has no dates bar leaves
// them to the base, which raises).
class TDatesBarAreaVx : public TPlannerViewDrawElementVx {
  VX_CLASS(TDatesBarAreaVx, TPlannerViewDrawElementVx)
 public:
  explicit TDatesBarAreaVx(TCustomPlannerViewVx* APlannerView);
  Integer DefaultSize() override;
  bool DefaultVisible() override;
};

class TDatesColAreaVx : public TDatesBarAreaVx {
  VX_CLASS(TDatesColAreaVx, TDatesBarAreaVx)
 public:
  using TDatesBarAreaVx::TDatesBarAreaVx;
  Integer Width() const { return Size(); }
  void SetWidth(Integer Value) { SetSize(Value); }
};

class TDatesRowAreaVx : public TDatesBarAreaVx {
  VX_CLASS(TDatesRowAreaVx, TDatesBarAreaVx)
 public:
  using TDatesBarAreaVx::TDatesBarAreaVx;
  Integer Height() const { return Size(); }
  void SetHeight(Integer Value) { SetSize(Value); }
};

// The size and colour of the bars that carry the data cells.
class TDataBarsAreaVx : public TPersistent {
  VX_CLASS(TDataBarsAreaVx, TPersistent)
 public:
  explicit TDataBarsAreaVx(TCustomPlannerViewVx* APlannerView) : FPlannerView(APlannerView) {}

  TCustomPlannerViewVx* PlannerView() const { return FPlannerView; }
  Integer BarSize() const { return FBarSize; }
  void SetBarSize(Integer Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);

  virtual Integer DefaultBarSize();
  virtual TColor DefaultColor();
  virtual Integer GetActualBarSize() { return FBarSize != 0 ? FBarSize : DefaultBarSize(); }
  virtual TColor GetActualColor() { return FColor != clDefault ? FColor : DefaultColor(); }
  virtual void NotifyChanges();

 private:
  Integer FBarSize = 0;
  TColor FColor = clDefault;
  TCustomPlannerViewVx* FPlannerView;
};

class TDataBarsVertAreaVx : public TDataBarsAreaVx {
  VX_CLASS(TDataBarsVertAreaVx, TDataBarsAreaVx)
 public:
  using TDataBarsAreaVx::TDataBarsAreaVx;
  Integer RowHeight() const { return BarSize(); }
  void SetRowHeight(Integer Value) { SetBarSize(Value); }
  virtual Integer GetActualRowHeight() { return GetActualBarSize(); }
};

class TDataBarsHorzAreaVx : public TDataBarsAreaVx {
  VX_CLASS(TDataBarsHorzAreaVx, TDataBarsAreaVx)
 public:
  using TDataBarsAreaVx::TDataBarsAreaVx;
  Integer ColWidth() const { return BarSize(); }
  void SetColWidth(Integer Value) { SetBarSize(Value); }
  virtual Integer GetActualColWidth() { return GetActualBarSize(); }
};

// The line colours of a planner view: unset ones ask the draw style first,
// then the grid's own rule; the pale lines lie between bright and background.
class TPlannerGridLineParamsVx : public TGridLineColorsVx {
  VX_CLASS(TPlannerGridLineParamsVx, TGridLineColorsVx)
 public:
  explicit TPlannerGridLineParamsVx(TCustomPlannerViewVx* APlannerView);

  TColor PaleColor() const { return FPaleColor; }
  void SetPaleColor(TColor Value);

  TColor GetDarkColor() override;
  TColor GetBrightColor() override;
  virtual TColor DefaultPaleColor();
  virtual TColor GetPaleColor() { return FPaleColor != clDefault ? FPaleColor : DefaultPaleColor(); }

 private:
  TCustomPlannerViewVx* PlannerView() const;

  TColor FPaleColor = clDefault;
};

// ---------------------------------------------------------------------------
// Objects drawn inside a view: span items and the event buttons

// Whether a rectangle is in window client coordinates or relative to the
// start of the grid's scrolling area (it then follows the scroll position).
enum TTimeSpanBoundRectRelPosVx { brrlWindowClientVx, brrlGridRolAreaVx };
VX_ENUM_NAMES(TTimeSpanBoundRectRelPosVx, brrlWindowClientVx, brrlGridRolAreaVx)

// The direction time runs through a span box.
enum TTimeOrientationVx { toHorizontalVx, toVerticalVx };
VX_ENUM_NAMES(TTimeOrientationVx, toHorizontalVx, toVerticalVx)

// What the user may drag of a span box: its edges, or the whole box.
enum TSpanInteractiveChangeVx {
  sichSpanLeftSizingVx,
  sichSpanRightSizingVx,
  sichSpanTopSizingVx,
  sichSpanButtomSizingVx,
  sichSpanMovingVx
};
VX_ENUM_NAMES(TSpanInteractiveChangeVx, sichSpanLeftSizingVx, sichSpanRightSizingVx, sichSpanTopSizingVx,
              sichSpanButtomSizingVx, sichSpanMovingVx)
using TSpanInteractiveChanges = TSet<TSpanInteractiveChangeVx, 8>;

// The sides of a box, in the order of their sizing states.
enum TRectangleSideVx { rsLeftVx, rsRightVx, rsTopVx, rsBottomVx };

// Where a view scrolls by itself while an item is dragged to an edge.
enum TSpanSlideDirectionVx { ssdLeftVx, ssdRightVx, ssdUpVx, ssdDownVx };

// The two event buttons of a view.
enum TPlannerGridControlTypeVx { pgctNextEventVx, pgctPriorEventVx };

// An object drawn inside a view's grid: its rectangle, in client or in
// scrolling-area coordinates per axis.
class TInGridControlVx : public TPersistent {
  VX_CLASS(TInGridControlVx, TPersistent)
 public:
  explicit TInGridControlVx(TCustomPlannerViewVx* AGrid) : FGrid(AGrid) {}
  // From another in-grid object: both locatings and the rectangle (not the
  // view, not Visible); any other source is ignored.
  void Assign(TPersistent* Source) override;
  // Does nothing here; span items open their item's dialog.
  virtual void DblClick() {}
  // The rectangle in client coordinates: an axis located in the scrolling
  // area is shifted by its fixed boundary minus its scroll position.
  void GetInGridDrawRect(TRect& ARect) const;

  const TRect& BoundRect() const { return FBoundRect; }
  void SetBoundRect(const TRect& Value) { FBoundRect = Value; }
  TCustomPlannerViewVx* Grid() const { return FGrid; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  TTimeSpanBoundRectRelPosVx HorzLocating() const { return FHorzLocating; }
  void SetHorzLocating(TTimeSpanBoundRectRelPosVx Value) { FHorzLocating = Value; }
  TTimeSpanBoundRectRelPosVx VertLocating() const { return FVertLocating; }
  void SetVertLocating(TTimeSpanBoundRectRelPosVx Value) { FVertLocating = Value; }

 protected:
  TRect FBoundRect;
  TCustomPlannerViewVx* FGrid;
  bool FVisible = true;
  TTimeSpanBoundRectRelPosVx FHorzLocating = brrlWindowClientVx;
  TTimeSpanBoundRectRelPosVx FVertLocating = brrlWindowClientVx;
};

// The box of one plan item in a view; a view that cuts an item (per week
// row, say) makes one span item per piece. Span items live from one
// rebuild of the view to the next: hold plan items, never span items.
class TTimeSpanDisplayItemVx : public TInGridControlVx {
  VX_CLASS(TTimeSpanDisplayItemVx, TInGridControlVx)
 public:
  // Left-aligned, showing PlanItem (not owned).
  TTimeSpanDisplayItemVx(TCustomPlannerViewVx* View, TPlannerDataItemVx* PlanItem);
  // After the base's copy, a span source also gives plan item, both grid
  // positions, the in-cell columns and the grid column.
  void Assign(TPersistent* Source) override;
  // Opens the item dialog when the control's span parameters allow it.
  void DblClick() override;

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value) { FAlignment = Value; }
  virtual TDateTime StartTime() const { return FStartTime; }
  virtual void SetStartTime(TDateTime Value) { FStartTime = Value; }
  virtual TDateTime EndTime() const { return FEndTime; }
  virtual void SetEndTime(TDateTime Value) { FEndTime = Value; }

  TSpanInteractiveChanges AllowedInteractiveChanges() const { return FAllowedInteractiveChanges; }
  bool DrawBackOutInfo() const { return FDrawBackOutInfo; }
  bool DrawForwardOutInfo() const { return FDrawForwardOutInfo; }
  Integer GridColNum() const { return FGridColNum; }
  Integer InCellCols() const { return FInCellCols; }
  Integer InCellFromCol() const { return FInCellFromCol; }
  Integer InCellToCol() const { return FInCellToCol; }
  Integer InCellRows() const { return FInCellRows; }
  Integer InCellFromRow() const { return FInCellFromRow; }
  Integer InCellToRow() const { return FInCellToRow; }
  TPlannerDataItemVx* PlanItem() const { return FPlanItem; }
  Integer StartGridRollPos() const { return FStartGridRollPos; }
  Integer StopGridRolPosl() const { return FStopGridRolPosl; }
  TTimeOrientationVx TimeOrientation() const { return FTimeOrientation; }

  // The views lay the boxes out through these (the properties above are
  // read-only to applications).
  void SetAllowedInteractiveChanges(TSpanInteractiveChanges Value) { FAllowedInteractiveChanges = Value; }
  void SetDrawBackOutInfo(bool Value) { FDrawBackOutInfo = Value; }
  void SetDrawForwardOutInfo(bool Value) { FDrawForwardOutInfo = Value; }
  void SetGridColNum(Integer Value) { FGridColNum = Value; }
  void SetInCellCols(Integer Value) { FInCellCols = Value; }
  void SetInCellFromCol(Integer Value) { FInCellFromCol = Value; }
  void SetInCellToCol(Integer Value) { FInCellToCol = Value; }
  void SetInCellRows(Integer Value) { FInCellRows = Value; }
  void SetInCellFromRow(Integer Value) { FInCellFromRow = Value; }
  void SetInCellToRow(Integer Value) { FInCellToRow = Value; }
  void SetStartGridRollPos(Integer Value) { FStartGridRollPos = Value; }
  void SetStopGridRolPosl(Integer Value) { FStopGridRolPosl = Value; }
  void SetTimeOrientation(TTimeOrientationVx Value) { FTimeOrientation = Value; }

 protected:
  TDateTime FEndTime = 0;
  Integer FInCellFromRow = 0;
  Integer FInCellRows = 0;
  TDateTime FStartTime = 0;
  TAlignment FAlignment = taLeftJustify;
  TSpanInteractiveChanges FAllowedInteractiveChanges;
  bool FDrawBackOutInfo = false;
  bool FDrawForwardOutInfo = false;
  Integer FStartGridRollPos = 0;
  Integer FStopGridRolPosl = 0;
  TTimeOrientationVx FTimeOrientation = toVerticalVx;
  Integer FInCellCols = 0;
  Integer FInCellFromCol = 0;
  Integer FInCellToCol = 0;
  Integer FInCellToRow = 0;
  Integer FGridColNum = 0;
  TPlannerDataItemVx* FPlanItem;
};

// The stand-in of a dragged item's box; keeps its own start and end.
class TDummyTimeSpanDisplayItemVx : public TTimeSpanDisplayItemVx {
  VX_CLASS(TDummyTimeSpanDisplayItemVx, TTimeSpanDisplayItemVx)
 public:
  using TTimeSpanDisplayItemVx::TTimeSpanDisplayItemVx;
  // From a span item: its plan item, start and end from that plan item,
  // both grid positions, in-cell columns, grid column, rectangle and locatings.
  void Assign(TPersistent* Source) override;
};

// What the hint of a span box shows and where; filled from the platform's
// hint information, handed to the hint events, and given back.
class TPlannerViewSpanHintParamsVx : public TObject {
  VX_CLASS(TPlannerViewSpanHintParamsVx, TObject)
 public:
  TRect CursorRect;
  Integer HideTimeout = 0;
  TColor HintColor = clInfoBk;
  TFont* HintFont = nullptr;
  Integer HintMaxWidth = 0;
  TPoint HintPos;  // client coordinates
  String HintStr;
  Integer ReshowTimeout = 0;
};

// "Prior event" or "Next event": a tall button with a vertical caption that
// a view shows over an empty period. The caption is grey when no event lies
// in its direction; a click moves the view to the nearest one.
class TPlannerInGridControlVx : public TCustomControl {
  VX_CLASS(TPlannerInGridControlVx, TCustomControl)
 public:
  TPlannerInGridControlVx(TCustomPlannerViewVx* AGrid, TPlannerGridControlTypeVx AControlType);
  // The view places the button.
  void Realign();
  TPlannerGridControlTypeVx ControlType() const { return FControlType; }
  bool ClickEnabled() const { return FClickEnabled; }
  void SetClickEnabled(bool Value);
  TCustomPlannerViewVx* Grid() const { return FGrid; }

 protected:
  void Paint() override;
  void Click() override;

 private:
  TCustomPlannerViewVx* FGrid;
  TPlannerGridControlTypeVx FControlType;
  bool FClickEnabled = false;
};

// ---------------------------------------------------------------------------
// The view base

// The interaction state of a view: sizing one side of a span, moving one
// (by the mouse or, after F2, on trial), or selecting a range of cells.
enum TPlannerStateVx {
  psNormalVx,
  psSpanLeftSizingVx,
  psSpanRightSizingVx,
  psSpanTopSizingVx,
  psSpanButtomSizingVx,
  psSpanMovingVx,
  psSpanTestMovingVx,
  psCellsRangeSelectionVx
};

// One resource group a view shows: the resource (nullptr for the group of
// items without resource) and where the group starts in the scrolling
// area, in pixels and in grid bars; the views fill the two positions.
struct TPlannerResourceViewVx {
  TPlannerResourceVx* Resource = nullptr;
  Integer GridOffset = 0;
  Integer GridStartAxisBar = 0;
};

// How a span box is drawn: selected, and the view focused.
enum TDrawSpanItemDrawStateItemVx { sidsSelectedVx, sidsFocusedVx };
VX_ENUM_NAMES(TDrawSpanItemDrawStateItemVx, sidsSelectedVx, sidsFocusedVx)
using TDrawSpanItemDrawStateVx = TSet<TDrawSpanItemDrawStateItemVx, 8>;

// What a view hands to the painting of one span box; one object per view,
// refilled for every box.
class TDrawSpanItemArgsVx : public TPersistent {
  VX_CLASS(TDrawSpanItemArgsVx, TPersistent)
 public:
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value) { FAlignment = Value; }
  TColor AltFillColor() const { return FAltFillColor; }
  void SetAltFillColor(TColor Value) { FAltFillColor = Value; }
  TDrawSpanItemDrawStateVx DrawState() const { return FDrawState; }
  void SetDrawState(TDrawSpanItemDrawStateVx Value) { FDrawState = Value; }
  TColor FillColor() const { return FFillColor; }
  void SetFillColor(TColor Value) { FFillColor = Value; }
  TColor FrameColor() const { return FFrameColor; }
  void SetFrameColor(TColor Value) { FFrameColor = Value; }
  const String& Text() const { return FText; }
  void SetText(const String& Value) { FText = Value; }

 private:
  TAlignment FAlignment = taLeftJustify;
  TColor FAltFillColor = clDefault;
  TDrawSpanItemDrawStateVx FDrawState;
  TColor FFillColor = clDefault;
  TColor FFrameColor = clDefault;
  String FText;
};

// The hint that shows the times of an item while it is dragged; it never
// erases its background, so it does not flicker.
class TMoveHintWindow : public THintWindow {
  VX_CLASS(TMoveHintWindow, THintWindow)
 public:
  using THintWindow::THintWindow;

 protected:
  void Dispatch(TMessage& Message) override;
};

// The time range the user marked in a view's data cells, within one
// resource. Empty while From equals To; To is exclusive.
class TPlannerViewSelectedRangeVx : public TObject {
  VX_CLASS(TPlannerViewSelectedRangeVx, TObject)
 public:
  TDateTime FromDateTime() const { return FFromDateTime; }
  TDateTime ToDateTime() const { return FToDateTime; }
  TPlannerResourceVx* Resource() const { return FResource; }
  bool IsEmpty() const { return FFromDateTime == FToDateTime; }

 private:
  friend class TCustomPlannerViewVx;
  TDateTime FFromDateTime = 0;
  TDateTime FToDateTime = 0;
  TPlannerResourceVx* FResource = nullptr;
};

// OnSpanItemHintShow of a control and of a view: setting Processed keeps the
// default text out.
using TPlannerSpanItemHintShowEventVx =
    std::function<void(TPlannerControlVx* PlannerControl, TCustomPlannerViewVx* PlannerView,
                       const TPoint& CursorPos, const TRect& SpanRect, const TPoint& InSpanCursorPos,
                       TTimeSpanDisplayItemVx* SpanItem, TPlannerViewSpanHintParamsVx* Params, bool& Processed)>;
// OnDrawCell of a view: Args hold what the draw style would paint; setting
// Processed leaves the cell to the handler alone.
using TPlannerViewDrawCellEventVx =
    std::function<void(TCustomPlannerViewVx* PlannerView, Integer ACol, Integer ARow, const TRect& ARect,
                       TGridDrawState State, TPlannerViewCellTypeVx CellType, Integer ALocalCol, Integer ALocalRow,
                       TPlannerViewCellDrawArgsVx* ADrawCellArgs, bool& Processed)>;
// OnReadPlannerDataItem: clearing ReadDataItem keeps the item off the view.
using TPlannerReadPlannerDataItemEventVx =
    std::function<void(TPlannerControlVx* PlannerControl, TCustomPlannerViewVx* PlannerView,
                       TPlannerDataItemVx* DataItem, bool& ReadDataItem)>;

// Base of every planner view: a spread grid whose cells are time slots,
// day names, hours and resource captions, painted through the draw style
// of its control. A view lives inside a planner control (its only allowed
// parent), which owns the data binding, the working time and the options;
// the control's active view is visible, holds the control's current time
// and rebuilds whenever the data or its period change.
//
// The four areas are made through the view's factories the first time
// anything needs them (a constructor never reaches a derived factory); the
// base has no hours bar and no day names of its own (both factories raise).
class TCustomPlannerViewVx : public TCustomSpreadGridVx {
  VX_CLASS(TCustomPlannerViewVx, TCustomSpreadGridVx)
 public:
  explicit TCustomPlannerViewVx(TComponent* AOwner);
  ~TCustomPlannerViewVx() override;

  // ---- the control

  // The parent control; nullptr while the view stands alone.
  TPlannerControlVx* PlannerControl() const;
  // The control's data source, nullptr without control or source.
  TPlannerDataSourceVx* PlannerDataSource() const;
  // The position among the control's views, -1 without control. Setting an
  // index beyond the last view raises EListError "SGridIndexError".
  Integer ViewIndex() const;
  void SetViewIndex(Integer Value);
  // Only a TPlannerControlVx (or none) may hold a view; joining one puts
  // the view at the end of its views and makes the dummy items anew.
  void SetParent(TWinControl* AParent) override;
  // The two temporary items a drag edits, made anew from the control's source.
  void RecreateDummyData();
  // The number of resources of the data source, 0 without one.
  virtual Integer ResourcesCount();
  // The control's draw style, or the global one without control.
  TPlannerDrawStyleVx* ActualDrawStyle() const;

  // ---- mode and period

  // The control's active view is in active mode; becoming active rebuilds it.
  bool ActiveMode() const { return FActiveMode; }
  void SetActiveMode(bool Value);
  TPlannerGridOptionsVx Options() const { return FOptions; }
  void SetOptions(TPlannerGridOptionsVx Value) { FOptions = Value; }
  TPlannerDateRangeModeVx RangeMode() const { return FRangeMode; }
  void SetRangeMode(TPlannerDateRangeModeVx Value);
  // The date the user looks at; a change tells the control and moves the start date.
  TDateTime CurrentTime() const { return FCurrentTime; }
  void SetCurrentTime(TDateTime Value);
  // The first date of the period; stored adjusted (AdjustDate).
  TDateTime StartDate() const { return FStartDate; }
  void SetStartDate(TDateTime Value);
  // The base tells the control, whose tool box and change receivers follow.
  virtual void StartDateChanged();
  // The first date of the period holding Date; the base: its date part.
  virtual TDateTime AdjustDate(TDateTime Date);
  TPlannerCoveragePeriodTypeVx CoveragePeriodType() { return GetCoveragePeriodType(); }
  virtual TPlannerCoveragePeriodTypeVx GetCoveragePeriodType() { return pcpDayVx; }
  // From the start date a day, a week, six weeks or twelve months on by the type.
  virtual void CoveragePeriod(TDateTime& FromTime, TDateTime& ToTime);
  // The period whose items the view shows, end exclusive; the base: one day.
  virtual void GetViewPeriod(TDateTime& AStartDate, TDateTime& AEndDate);
  // The current time moved by one period of the view.
  virtual void NextPeriod();
  virtual void PriorPeriod();
  // Time moved by Periods periods; the base raises "AppendPeriod is not implemented".
  virtual TDateTime AppendPeriod(TDateTime Time, Integer Periods);
  virtual TDateTime NextDate() { return 0; }
  virtual TDateTime PriorDate() { return 0; }
  // The times and resource proposed for a new item; false when none may be made.
  virtual bool NewItemParams(TDateTime& StartTime, TDateTime& EndTime, TPlannerResourceVx*& Resource);
  // What the views propose: the selected range when it is not empty, else
  // CellStart to CellEnd; the current cell's resource. True.
  bool NewItemParamsFromSelection(TDateTime CellStart, TDateTime CellEnd, TDateTime& StartTime, TDateTime& EndTime,
                                  TPlannerResourceVx*& Resource);
  virtual String GetPeriodCaption() { return String(); }
  // The duration of one data cell, the time a cell stands for and its
  // resource (or resource group); the views answer from their layout.
  virtual TDateTime GetDataCellTimeLength() { return 0; }
  virtual TDateTime CellToDateTime(Integer, Integer) { return 0; }
  virtual TPlannerResourceVx* GetResourceAtCell(Integer, Integer) { return nullptr; }
  virtual Integer GetResourceViewAtCell(Integer, Integer) { return -1; }

  // ---- working time and locale

  // T lies in the control's working hours of its own day (end exclusive).
  virtual bool IsWorkingTime(TDateTime T);
  // The control's working-time calendar decides, else the library's working week.
  virtual bool IsWorkingDay(TDateTime T);
  // The clock and the first day of the week of the user locale, read at
  // construction and again, with a new layout, when the system settings
  // change while the view is showing. A new week start moves the start date.
  void UpdateLocaleInfo();
  // 1 = Sunday .. 7 = Saturday.
  Integer FirstWeekDayNum() const { return FFirstWeekDayNum; }
  THoursTimeFormatVx HoursFormat() const { return FHoursFormat; }
  TAmPmPosVx AmPmPos() const { return FAmPmPos; }
  virtual bool AmPm12() { return FHoursFormat == htfAmPm12hVx; }
  // The latest date on or before T that falls on the first week day.
  virtual TDateTime PlannerStartOfTheWeek(TDateTime T) { return PlannerStartOfTheWeekVx(T, FFirstWeekDayNum); }
  // The day number (1 = Sunday) and the day name of a day column.
  virtual void GetWeekDayNamesParams(Integer ACol, Integer ARow, Integer& DayNum, String& DayName);
  // Long names when the first data column is wider than LongFactor times
  // the widest long name, else short ones by ShortFactor, else none.
  virtual void ResetDayNameFormat(Double LongFactor, Double ShortFactor);
  TDayNameFormatVx DayNameFormat() const { return FDayNameFormat; }
  virtual bool DrawLongDayNames() { return true; }
  virtual bool DrawMonthDayWithWeekDayName() { return true; }

  // ---- areas and their defaults

  // Made on first need through the factories below.
  THoursBarAreaVx* HoursBarArea();
  void SetHoursBarArea(THoursBarAreaVx* Value);
  TDayNameAreaVx* DayNameArea();
  void SetDayNameArea(TDayNameAreaVx* Value);
  // nullptr for a view without resource captions.
  TResourceCaptionAreaVx* ResourceCaptionArea();
  void SetResourceCaptionArea(TResourceCaptionAreaVx* Value);
  TDataBarsAreaVx* DataBarsArea();
  void SetDataBarsArea(TDataBarsAreaVx* Value);
  TPlannerGridLineParamsVx* GridLineParams() { return static_cast<TPlannerGridLineParamsVx*>(GridLineColors()); }
  void SetGridLineParams(TPlannerGridLineParamsVx* Value) { GridLineColors()->Assign(Value); }

  // The view's areas, made by each view class: the base has no hours bar
  // and no day names of its own (both raise), no resource captions
  // (nullptr) and vertical data bars.
  virtual THoursBarAreaVx* CreateHoursBarArea();
  virtual TDayNameAreaVx* CreateDayNameArea();
  virtual TResourceCaptionAreaVx* CreateResourceCaptionArea() { return nullptr; }
  virtual TDataBarsAreaVx* CreateDataBarsArea();

  // Defaults the areas ask for.
  virtual Integer DefaultHoursBarSize() { return -1; }
  virtual TColor GetDayNameAreaDefaultColor();
  virtual TFont* GetDayNameAreaDefaultFont();
  virtual Integer GetDayNameAreaDefaultSize();
  virtual Integer GetResourceCaptionAreaDefaultSize();
  virtual Integer GetDataBarsAreaDefaultBarSize();
  virtual bool IsDayNameAreaNeedVisible() { return false; }
  virtual bool IsResourceCaptionNeedVisible() { return ResourcesCount() > 0; }
  // The height of a span box: the view font's text height plus 6 (0 before the window).
  virtual Integer UpdateDefaultTimeSpanBoxHeight();
  Integer DefaultTimeSpanBoxHeight() const { return FDefaultTimeSpanBoxHeight; }
  // The control's event navigation look, or the view's own without control.
  virtual TColor EventNavBoxColor();
  virtual TColor EventNavBoxBorderColor();
  virtual TFont* EventNavBoxFont();

  // ---- resources shown

  // One entry per resource, plus the group of items without resource when shown.
  virtual void ResetResviewArray();
  Integer ResourcesViewCount() const { return static_cast<Integer>(FResourcesView.size()); }
  const TPlannerResourceViewVx& ResourcesView(Integer Index) const { return FResourcesView.at(Index); }
  bool ShowUnassignedResource() const { return FShowUnassignedResource; }

  // ---- layout

  // Areas take their default fonts again and the grid is built anew;
  // nothing happens while loading or inactive.
  virtual void GridLayoutChanged();
  // Repaints and places the top grid line; views build their cells and call it.
  virtual void BuildGridData();
  virtual bool ShowTopGridLine() { return true; }
  // The top grid line's row plus one: 1 with a top grid line, else 0.
  virtual Integer TopGridLineCount() { return FTopGridLineIndex + 1; }
  virtual void RangeModeChanged() { GridLayoutChanged(); }
  // The in-view event buttons follow their parameters and the layout.
  // The next and the prior event button, in that order, parented by the view.
  virtual void CreateGridControls();
  virtual void DeleteGridControls();
  // Visible exactly over a period without span items (and while the
  // control's navigation parameters are visible); the caption is grey when
  // no event lies in the button's direction.
  virtual void ResetGridControlsState();
  virtual void RealignGridControls();
  // Places one button: centred between the fixed rows, "Next event" at the
  // end of the scrolling columns, "Prior event" over the fixed columns'
  // last line; mirrored for right-to-left.
  virtual void RealignGridControl(TPlannerInGridControlVx* Control);
  Integer GridControlsCount() const { return FGridControls.Count(); }
  TPlannerInGridControlVx* GridControls(Integer Index) const;

  // ---- data

  // The control's data, working time or draw style changed: rebuild.
  void PlannerDataSourceChanged();
  // Everything shown built again from the data.
  void ResetAllData();
  // The period changed: its items are read again (active views only); when
  // they open or close the group without resource, all is built anew.
  virtual void ResetLoadedTimeRange();
  // The source loads the period; its change notices meanwhile do not rebuild the view.
  virtual void EnsureDataForPeriod(TDateTime AStartDate, TDateTime AEndDate);
  // Reads the items of the period into span items.
  virtual void MakeSpanItems();
  // The span items grouped per resource and placed, then repainted.
  void ProcessedSpanItems();
  // SortPlanItems, then SetGroupPosesSpanItems for every shown resource
  // group in order (nullptr for the group without resource), or once with
  // nullptr when the source has no resources.
  virtual void GroupSpanItems();
  // The views order their span items, lay out the boxes of one resource
  // (in-cell columns or rows) and compute the bound rectangles.
  virtual void SortPlanItems() {}
  virtual void SetGroupPosesSpanItems(TPlannerResourceVx*) {}
  virtual void SetDisplayPosesSpanItems() {}
  virtual void ClearSpanItems();
  Integer SpanItemsCount() const { return FSpanItems.Count(); }
  TTimeSpanDisplayItemVx* GetSpanItems(Integer Index) const;
  // The item's end lies after the view period's start and its start before its end.
  virtual bool CheckPlanItemForRead(TPlannerDataItemVx* PlanItem);
  // A new span item for PlanItem, appended to the view's list.
  virtual TTimeSpanDisplayItemVx* AddSpanItem(TPlannerDataItemVx* PlanItem);
  // AddSpanItem located in the scrolling area, no change allowed yet, then InitSpanItem.
  virtual void ReadPlanItem(TPlannerDataItemVx* PlanItem);
  // The view sets times, positions and allowed changes of a new span item.
  virtual void InitSpanItem(TTimeSpanDisplayItemVx*) {}
  // The first span item that shows PlanItem, or nullptr.
  virtual TTimeSpanDisplayItemVx* SpanItemByPlanItem(TPlannerDataItemVx* PlanItem);
  // The box narrowed to its in-cell columns (rows) by integer division of
  // the width (height); neighbouring boxes share one pixel line. Nothing
  // changes with 0 columns (rows).
  virtual void CalcRectForInCellCols(TTimeSpanDisplayItemVx* Span, TRect& Rect);
  virtual void CalcRectForInCellRows(TTimeSpanDisplayItemVx* Span, TRect& Rect);
  // The two orders of span items (negative, 0, positive): by the plan
  // item's start, then its end; by the day of the span's start, the day of
  // its end descending, then the plan item's start and end. Sort with a
  // stable sort so that equal keys keep their reading order.
  static Integer CompareSpanItemFuncByPlan(const TTimeSpanDisplayItemVx* A, const TTimeSpanDisplayItemVx* B);
  static Integer CompareSpanItemFuncBySpan(const TTimeSpanDisplayItemVx* A, const TTimeSpanDisplayItemVx* B);
  // The data area in client coordinates: from the fixed boundary of each
  // axis to the start of its far fixed area (not mirrored).
  TRect GetDataAreaRect() const;
  // A client point in scrolling-area coordinates; a cell counted from the
  // data area (negative outside it).
  TPoint ClientToGridRolPos(const TPoint& P) const;
  TGridCoord GridCoordToDataCoord(const TGridCoord& Cell) const;
  // The item being dragged (not owned) and its two copies.
  TPlannerDataItemVx* DummyPlanItem() const { return FDummyPlanItem.get(); }
  TPlannerDataItemVx* DummyCheckPlanItem() const { return FDummyCheckPlanItem.get(); }
  TPlannerStateVx PlannerState() const { return FPlannerState; }

  // ---- selection

  TPlannerDataItemVx* SelectedPlanItem() const { return FSelectedPlanItem; }
  void SetSelectedPlanItem(TPlannerDataItemVx* Value);
  // Raises OnSelectionChanged.
  virtual void SelectionChanged();
  // The selected item goes when no span item shows it any more.
  virtual void UpdateSelectedPlanItem();
  TPlannerViewSelectedRangeVx* SelectedRange() const { return FSelectedRange.get(); }
  // An empty range at the current cell's time.
  virtual void ResetSelectedRange();
  // The times and resources of two cells; ToTime ends after the later cell.
  virtual void CellsRangeToTimeRange(const TGridCoord& Cell1, const TGridCoord& Cell2, TDateTime& FromTime,
                                     TDateTime& ToTime, TPlannerResourceVx*& FromResource,
                                     TPlannerResourceVx*& ToResource);
  // The range between two cells of one resource; cells of two resources
  // change nothing, the same times of another resource move the range there.
  virtual void SetSelectionRange(const TGridCoord& Cell1, const TGridCoord& Cell2);

  // ---- events

  const TPlannerViewDrawCellEventVx& OnDrawCell() const { return FOnDrawCell; }
  void SetOnDrawCell(TPlannerViewDrawCellEventVx Value) { FOnDrawCell = std::move(Value); }
  const TPlannerReadPlannerDataItemEventVx& OnReadPlannerDataItem() const { return FOnReadPlannerDataItem; }
  void SetOnReadPlannerDataItem(TPlannerReadPlannerDataItemEventVx Value) { FOnReadPlannerDataItem = std::move(Value); }
  const TNotifyEvent& OnSelectionChanged() const { return FOnSelectionChanged; }
  void SetOnSelectionChanged(TNotifyEvent Value) { FOnSelectionChanged = std::move(Value); }

  // ---- cell painting

  // The kind and the local coordinates of a cell; the base sets nothing.
  virtual void GetCellType(Integer ACol, Integer ARow, TPlannerViewCellTypeVx& CellType, Integer& LocalCol,
                           Integer& LocalRow);
  // The view's argument object for a kind of cell.
  virtual TPlannerViewCellDrawArgsVx* GetCellDrawArgs(TPlannerViewCellTypeVx CellType);
  // The common fields, then the filler of the kind.
  virtual void GetDrawCellParams(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState& State,
                                 TPlannerViewCellTypeVx CellType, Integer LocalCol, Integer LocalRow,
                                 TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void GetTopLeftCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                                        TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void GetDataCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                                     TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void GetAlldayDataCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                                           TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void GetResourceCaptionCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                                                TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void GetInterResourceCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                                              TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void GetDayNamesCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                                         TPlannerViewDayNamesCellDrawArgsVx* DrawArgs);
  virtual void GetTimeCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                                     TPlannerViewTimeCellDrawArgsVx* DrawArgs);
  virtual void GetDateBarDrawParams(Integer, Integer, TGridDrawState&, TPlannerViewCellDrawArgsVx*) {}
  virtual void GetDateCellDrawParams(Integer, Integer, TGridDrawState&, TPlannerViewCellDrawArgsVx*) {}
  virtual void GetWeekNoCellDrawParams(Integer, Integer, TGridDrawState&, TPlannerViewCellDrawArgsVx*) {}
  virtual void GetMonthNameCellDrawParams(Integer, Integer, TGridDrawState&, TPlannerViewCellDrawArgsVx*) {}

  virtual bool IsDrawCurrentTimeLineForCell(TPlannerViewCellTypeVx CellType);
  virtual TRect GetCurrentTimeLineRect() { return EmptyRect(); }
  // The current-time line: its outer pixel rows (columns for a vertical
  // line) between the brush and the today colour, the inner ones in it.
  virtual void DrawCurTimeLineRect(const TRect& LineRect, const TRect& ClipRect);
  virtual TColor GetResourceNonworkingTimeBackColor(TPlannerResourceVx* Resource, TColor BackColor, TColor FontColor);
  virtual void DefaultDrawPlannerViewCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State,
                                          TPlannerViewCellTypeVx CellType, TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void DrawTopLeftCell(const TRect& ARect, TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void DrawDataCell(const TRect& ARect, TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void DrawAlldayDataCell(const TRect& ARect, TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void DrawResourceCaptionCell(const TRect& ARect, TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void DrawInterResourceCell(const TRect& ARect, TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs);
  virtual void DrawDayNamesCell(const TRect& ARect, TGridDrawState State, TPlannerViewDayNamesCellDrawArgsVx* DrawArgs);
  virtual void DrawDayNamesCellBack(const TRect& ARect, TGridDrawState State,
                                    TPlannerViewDayNamesCellDrawArgsVx* DrawArgs);
  virtual void DrawDayNamesCellFore(const TRect& ARect, TGridDrawState State,
                                    TPlannerViewDayNamesCellDrawArgsVx* DrawArgs);
  virtual void DrawTimeCell(const TRect& ARect, TGridDrawState State, TPlannerViewTimeCellDrawArgsVx* DrawArgs);
  virtual void DrawDateBar(const TRect&, TGridDrawState, TPlannerViewCellDrawArgsVx*) {}
  virtual void DrawDateCell(const TRect&, TGridDrawState, TPlannerViewCellDrawArgsVx*) {}
  virtual void DrawWeekNoCell(const TRect&, TGridDrawState, TPlannerViewCellDrawArgsVx*) {}
  virtual void DrawMonthNameCell(const TRect&, TGridDrawState, TPlannerViewCellDrawArgsVx*) {}
  // The span boxes over the cells, clipped to the data area, each box that
  // meets the client area through DrawSpanItem (mirrored for right-to-left).
  virtual void PaintSpanItems();
  // The args filled for Span, then the control's OnDrawSpanItem or DefaultDrawSpanItem.
  void DrawSpanItem(TTimeSpanDisplayItemVx* Span, const TRect& Rect);
  // Background, then the surround on a copy of Rect, then the content in what is left.
  virtual void DefaultDrawSpanItem(TTimeSpanDisplayItemVx* Span, const TRect& Rect, TDrawSpanItemArgsVx* DrawArgs);
  virtual void DrawSpanItemBackgroud(TTimeSpanDisplayItemVx* Span, const TRect& Rect, TDrawSpanItemArgsVx* DrawArgs);
  // The frame and the out-info marks; shrinks Rect to what the content may use.
  virtual void DrawSpanItemSurround(TTimeSpanDisplayItemVx* Span, TRect& Rect, TDrawSpanItemArgsVx* DrawArgs);
  virtual void DrawSpanItemContent(TTimeSpanDisplayItemVx* Span, const TRect& Rect, TDrawSpanItemArgsVx* DrawArgs);
  TDrawSpanItemArgsVx* DrawSpanItemArgs() const { return FDrawSpanItemArgs.get(); }

  // One cell through the pipeline: kind, arguments, OnDrawCell, draw style.
  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State) override;
  // The resource-cell and selection fills and the span frame colour.
  void SetPaintColors() override;
  TGridLineColorsVx* CreateGridLineColors() override;
  TColor ResourceCellFillColor() const { return FResourceCellFillColor; }
  TColor SelectedFocusedCellColor() const { return FSelectedFocusedCellColor; }
  TColor SelectedUnfocusedCellColor() const { return FSelectedUnfocusedCellColor; }
  TColor SpanFrameColor() const { return FSpanFrameColor; }

  // ---- timers

  // Repaints a visible view so that the current-time line moves.
  virtual void TimerEvent();
  // One sliding step: scroll by the speed in the direction, then follow the mouse.
  virtual void SlidingTimerEvent();
  TTimer* SpanMoveSlidingTimer() const { return FSpanMoveSlidingTimer.get(); }

  // ---- interaction

  // The first span item whose drawing rectangle holds the point, inside the
  // data area only; Button and Shift do not matter.
  virtual TTimeSpanDisplayItemVx* CheckHitSpanItem(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  // The sizing zone of an editable box at P (5 pixels top and bottom,
  // 8 pixels left and right, boundary included, mirrored for right-to-left).
  virtual bool CheckSpanItemSizing(const TPoint& P, TTimeSpanDisplayItemVx*& Span, TRectangleSideVx& Side);
  // Where Span is drawn, in client coordinates before mirroring: the base
  // takes GetInGridDrawRect; a view that draws some boxes elsewhere (an
  // all-day row) answers for them, so that hit tests and sizing zones
  // meet the boxes the user sees.
  virtual TRect GetSpanItemDrawRect(TTimeSpanDisplayItemVx* Span);
  // The view's new times for the dragged item's stand-in, from the mouse.
  virtual void UpdateDummySpanItemSize(const TPoint&) {}
  // The stand-in takes NewValuesItem when the control allows the change;
  // otherwise it keeps its last accepted values.
  virtual void CheckSetDummyPlanItem(TPlannerDataItemVx* Item, TPlannerDataItemVx* NewValuesItem);
  // A sizing step: the stand-in's end (AtEnd) or start goes to T, offered
  // through CheckSetDummyPlanItem and shown, unless T is where that edge is
  // already or would put the end at or before the start.
  void SizeDummyPlanItem(TDateTime T, bool AtEnd);
  // The drag step of the views of whole days (month, year), from the day
  // cell under the mouse; IsDayCell tells the cells that name a day. Sizing
  // puts the end after (the start on) that day, within the item's own
  // resource; moving puts the start MovingDaysShift days before it, the
  // time of day and the length kept, into the resource under the mouse,
  // and shows the move hint.
  void UpdateDummySpanItemByDays(const TPoint& MousePos, Integer MovingDaysShift,
                                 const std::function<bool(const TGridCoord& Cell)>& IsDayCell);
  // The days from Span's item start to the day of the data cell under
  // MousePos, 0 elsewhere: where a move by days took hold of it.
  Integer DaysShiftUnderMouse(TTimeSpanDisplayItemVx* Span, const TPoint& MousePos);
  virtual bool InteractiveChangeAllowed() { return true; }
  // Starts moving Span from P: shift (-5, -5), InitSpanItemMoving, and the
  // stand-in takes the item, which becomes the dragged item. Nothing
  // without a span or when it may not move.
  void StartSpanMove(TTimeSpanDisplayItemVx* Span, const TPoint& P);
  // Views record where in the box the mouse is.
  virtual void InitSpanItemMoving(TTimeSpanDisplayItemVx*, const TPoint&) {}
  // Ends the state: with Apply and a changed stand-in, one edit of the real
  // item and NotifyPlanItemChanged; then idle, no capture, rebuilt, no sliding.
  virtual void StopPlannerState(bool Apply, Integer X = 0, Integer Y = 0);
  // The control's PlannerItemInteractiveChanged (and so the application's event).
  virtual void NotifyPlanItemChanged(TPlannerDataItemVx* Item, TPlannerDataItemVx* OldValues);
  virtual void SetPlannerState(TPlannerStateVx State);
  // The base hides the move hint.
  virtual void PlannerStateChanged(TPlannerStateVx OldState);
  // Whether the mouse is in a sliding zone (only while moving); the speed
  // is half the penetration depth.
  bool CanSpanMoveSliding(const TPoint& P, Integer& Speed, TSpanSlideDirectionVx& Direction);
  virtual void StartSpanMoveSliding(Integer Speed, TSpanSlideDirectionVx Direction);
  void StopSpanMoveSliding();
  // "Delete Event?" with OK and Cancel: true unless Cancel.
  bool DeletePrompt();
  TPlannerDataItemVx* DummyPlanItemFor() const { return FDummyPlanItemFor; }
  const TSize& TopLeftSpanShift() const { return FTopLeftSpanShift; }

 private:
  // A move starts once the captured mouse left the press point by more than
  // 5 pixels on either axis, over a box that may move.
  bool CheckStartSpanMove(const TPoint& P);
  // The real item takes the stand-in's times, resource and all-day flag in
  // one edit; then the changed event with the old values.
  void ApplyDummyPlanItem();
  // Delete with the selected item: allowed, confirmed, then deleted.
  void DeleteSelectedPlanItem();
  // The sizing cursor over a sizing zone (WM_SETCURSOR); false elsewhere.
  bool SetSpanSizingCursor(TMessage& Message);
  // The hint of the box under the mouse (CM_HINTSHOW, after the grid's own).
  void SpanItemHintShow(THintInfo& Info);

 public:

  // ---- hints

  // The item's times "H:MM - H:MM", a blank and its title, and its body on a new line.
  virtual void DefaultFillSpanItemHintShowParams(TTimeSpanDisplayItemVx* SpanItem,
                                                 TPlannerViewSpanHintParamsVx* Params);
  const TPlannerSpanItemHintShowEventVx& OnSpanItemHintShow() const { return FOnSpanItemHintShow; }
  void SetOnSpanItemHintShow(TPlannerSpanItemHintShowEventVx Value) { FOnSpanItemHintShow = std::move(Value); }
  // The item's times while it is dragged, right of and below the cursor:
  // "H:NN - H:NN" within one day, "DD.MMM H:NN - DD.MMM H:NN" otherwise.
  void ShowMoveHintWindow(TPlannerDataItemVx* Item, const TPoint& MousePos);
  void HideMoveHintWindow();
  TMoveHintWindow* MoveHintWindow() const { return FMoveHintWindow; }
  TFont* HintFont();

  // ---- event navigation

  // The nearest event: the earliest start at or after T (a period's end is
  // exclusive, so an event starting there lies after it), the latest start
  // before T; Null when none.
  virtual Variant GetNextEventAfter(TDateTime T);
  virtual Variant GetNextEventBefore(TDateTime T);
  // The current time moves to the nearest event after (before) the period.
  virtual void GotoNextEventInTheFuture();
  virtual void GotoPriorEventInThePast();
  // Runs exactly while the view is visible, every 60000 ms.
  TTimer* CurrentTimeTimer() const { return FInvalidateTime.get(); }

 protected:
  void SetCellCanvasParams(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State) override;
  void CurrentCellMoved(TGridCoord OldCurrent) override;
  void Paint() override;
  void Resize() override;
  void CreateWnd() override;
  void Loaded() override;
  void CMFontChanged(TMessage& Message) override;
  void CMVisibleChanged(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void CancelMode() override;
  void DoContextPopup(TPoint MousePos, bool& Handled) override;
  void CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                      const TPoint& GridMousePos, const TPoint& CellMousePos) override;
  // The current-time line drawn on Canvas.
  void DrawCurTimeLineRectOn(TCanvas* Canvas, const TRect& LineRect, const TRect& ClipRect);
  bool IsLoading() const { return ComponentState().Contains(csLoading); }
  // The day number (1 = Sunday) the first day column shows.
  void SetFirstGridDayNum(Integer Value) { FFirstGridDayNum = Value; }
  // Whether the view's control highlights today (false without control).
  bool HighlightsToday();
  // The args' font fields from Font.
  static void SetArgsFont(TPlannerViewCellDrawArgsVx* DrawArgs, TFont* Font);

 private:
  // The clock and the first day of the week of the user locale.
  void ReadLocaleInfo();
  // Makes the four areas through the factories the first time one is asked for.
  void EnsureAreas();

  bool FActiveMode = false;
  TAmPmPosVx FAmPmPos = appAmPmSuffixVx;
  TDateTime FCurrentTime = 0;
  std::unique_ptr<TDataBarsAreaVx> FDataBarsArea;
  std::unique_ptr<TDayNameAreaVx> FDayNameArea;
  Integer FFirstGridDayNum = 2;
  std::unique_ptr<TFont> FHintFont;
  std::unique_ptr<THoursBarAreaVx> FHoursBarArea;
  THoursTimeFormatVx FHoursFormat = htf24hVx;
  std::unique_ptr<TTimer> FInvalidateTime;
  bool FMouseDoubleClickProcessed = false;
  TPlannerGridOptionsVx FOptions{pgoAddEventOnDoubleClickVx};
  TPlannerDateRangeModeVx FRangeMode = pdrmDayVx;
  std::unique_ptr<TResourceCaptionAreaVx> FResourceCaptionArea;
  TColor FResourceCellFillColor = clNone;
  TPlannerDataItemVx* FSelectedPlanItem = nullptr;
  TObjectListVx FSpanItems{true};
  std::unique_ptr<TPlannerViewSelectedRangeVx> FSelectedRange;
  TPlannerViewDrawCellEventVx FOnDrawCell;
  TPlannerReadPlannerDataItemEventVx FOnReadPlannerDataItem;
  TNotifyEvent FOnSelectionChanged;
  TPlannerSpanItemHintShowEventVx FOnSpanItemHintShow;
  bool FAreasMade = false;
  bool FMakingAreas = false;

 protected:
  Integer FBarsPerRes = 1;
  Integer FDataColsOffset = 0;
  Integer FDataRowsOffset = 0;
  Integer FDayNameBarPos = -1;
  TDayNameFormatVx FDayNameFormat = dnfLongFormatVx;
  Integer FDefaultTimeSpanBoxHeight = 0;
  std::unique_ptr<TPlannerViewCellDrawArgsVx> FDrawCellArgs;
  std::unique_ptr<TPlannerViewTimeCellDrawArgsVx> FDrawTimeCellArgs;
  std::unique_ptr<TPlannerViewDayNamesCellDrawArgsVx> FDayNamesCellArgs;
  std::unique_ptr<TDrawSpanItemArgsVx> FDrawSpanItemArgs;
  std::unique_ptr<TPlannerDataItemVx> FDummyCheckPlanItem;
  std::unique_ptr<TPlannerDataItemVx> FDummyPlanItem;
  TPlannerDataItemVx* FDummyPlanItemFor = nullptr;
  Integer FFirstWeekDayNum = 2;
  TObjectListVx FGridControls{true};
  Integer FHoursBarIndex = -1;
  bool FIgnorePlannerDataSourceChanged = false;
  TPoint FMouseDownPos;
  TMoveHintWindow* FMoveHintWindow = nullptr;
  TPlannerStateVx FPlannerState = psNormalVx;
  Integer FResourceAxisPos = -1;
  std::vector<TPlannerResourceViewVx> FResourcesView;
  TColor FSelectedFocusedCellColor = clNone;
  TColor FSelectedUnfocusedCellColor = clNone;
  bool FShowUnassignedResource = false;
  TSize FTopLeftSpanShift;
  TSpanSlideDirectionVx FSlideDirection = ssdDownVx;
  TColor FSpanFrameColor = clNone;
  Integer FSpanMoveSlidingSpeed = 0;
  std::unique_ptr<TTimer> FSpanMoveSlidingTimer;
  TDateTime FStartDate = 0;
  Integer FTopGridLineIndex = 0;
};

// ---------------------------------------------------------------------------
// The control

// What a component that follows a planner control (a calendar picker)
// implements: it hears of every change of data, period or view, and may
// widen the period the control loads by its own.
class IPlannerControlChangeReceiverVx : public virtual IInterface {
  VX_INTERFACE(IPlannerControlChangeReceiverVx, "{5E2C7A90-41B3-4D8E-A6F1-9C03B7D25E48}")
 public:
  virtual void PlannerDataSourceChange(TObject* Sender) = 0;
  // The receiver's own visible period, 0 to 0 when it shows none.
  virtual void GetViewPeriod(TDateTime& StartDate, TDateTime& EndDate) = 0;

 protected:
  ~IPlannerControlChangeReceiverVx() = default;
};

// The strip at the top of a planner control: the period buttons and the
// caption of the active view's period. Made by the control, which owns it.
class TPlannerToolBoxVx : public TCustomPanel {
  VX_CLASS(TPlannerToolBoxVx, TCustomPanel)
 public:
  // AOwner is the planner control.
  explicit TPlannerToolBoxVx(TComponent* AOwner);

  TPlannerControlVx* PlannerControl() const;
  TSpeedButtonVx* NextPriodButton() const { return FNextPeriodButton; }
  TSpeedButtonVx* PriorPriodButton() const { return FPriorPeriodButton; }
  // The label with the period caption.
  TLabel* PeriodInfo() const { return FPeriodInfo; }
  // The caption follows the control's period; the buttons become squares of
  // 24 pixels at the tool box's scale, the label follows them (mirrored
  // right to left). Nothing before the window exists.
  void UpdatePeriodInfo();

 protected:
  void Resize() override;
  // A real change of scale makes the label's font one and a half times the
  // tool box's and lays the strip out again.
  void ChangeScale(Integer M, Integer D) override;

 private:
  void PriorPeriodClick(TObject* Sender);
  void NextPeriodClick(TObject* Sender);
  // A pressed or latched button gets a highlight-tinted face under its arrow.
  void ButtonPaint(TObject* Sender);

  TSpeedButtonVx* FNextPeriodButton = nullptr;
  TSpeedButtonVx* FPriorPeriodButton = nullptr;
  TLabel* FPeriodInfo = nullptr;
};

// The image list of the planner (PlannerImList: seven 16 x 16 32-bit
// images), read from its form resource at unit start-up and freed at
// shut-down. Images 0 and 1 mark a span that goes on before or after its
// box in horizontal time, 2 and 3 in vertical time.
class TPlannerDataMod : public TDataModule {
  VX_CLASS(TPlannerDataMod, TDataModule)
 public:
  explicit TPlannerDataMod(TComponent* AOwner);

  TCustomImageList* PlannerImList() const { return FPlannerImList; }

 private:
  TCustomImageList* FPlannerImList = nullptr;
};

// The library's one planner data module; nullptr outside start-up and shut-down.
TPlannerDataMod* PlannerDataMod();

class TTimeSpanDisplayItemVx;
class TDrawSpanItemArgsVx;

using TPlannerActiveViewChangedEventVx =
    std::function<void(TPlannerControlVx* PlannerControl, TCustomPlannerViewVx* OldActivePlannerGrid)>;
using TCheckPlannerItemInteractiveChangingEventVx =
    std::function<void(TPlannerControlVx* PlannerControl, TCustomPlannerViewVx* PlannerView,
                       TPlannerDataItemVx* Item, TPlannerDataItemVx* NewValuesItem, bool& ChangesAllowed,
                       String& ErrorText)>;
using TPlannerItemInteractiveChangedEventVx =
    std::function<void(TPlannerControlVx* PlannerControl, TCustomPlannerViewVx* PlannerView,
                       TPlannerDataItemVx* Item, TPlannerDataItemVx* OldValuesItem)>;
using TPlannerDrawSpanItemEventVx =
    std::function<void(TPlannerControlVx* PlannerControl, TCustomPlannerViewVx* PlannerView,
                       TTimeSpanDisplayItemVx* SpanItem, const TRect& Rect, TDrawSpanItemArgsVx* DrawArgs,
                       bool& Processed)>;
using TPlannerSpanItemContextPopupEventVx =
    std::function<void(TPlannerControlVx* PlannerControl, TCustomPlannerViewVx* PlannerView,
                       TTimeSpanDisplayItemVx* SpanItem, const TPoint& PlannerViewMousePos, bool& Handled)>;
using TShowPlanItemDialogEventVx =
    std::function<void(TPlannerControlVx* PlannerControl, TCustomPlannerViewVx* PlannerView,
                       TPlannerDataItemVx* Item, TPlanItemChangeModeVx ChangeMode)>;

// The item dialog: the dialog's unit installs it at its start-up. It edits
// Item (picmModifyVx) or makes a new item (picmInsertVx, Item nullptr).
using TPlannerItemDialogProcVx =
    std::function<void(TPlannerControlVx* PlannerControl, TPlannerDataItemVx* Item, TPlanItemChangeModeVx ChangeMode)>;
const TPlannerItemDialogProcVx& PlannerItemDialogProcVx();
void SetPlannerItemDialogProcVx(TPlannerItemDialogProcVx Value);

// The class of a control's print service: the printing unit installs it at
// its start-up. The service is made with the control as its owner, which is
// also the planner it prints; a control made while none is installed has no
// print service.
TComponentClass PlannerControlPrintServiceClassVx();
void SetPlannerControlPrintServiceClassVx(TComponentClass Value);

inline constexpr const char* SPlannerItemDialogMissingVx =
    "TPlannerControlVx.ShowDefaultPlanItemDialog: the item dialog unit PlannerItemDialog is not linked";
inline constexpr const char* SPlannerPrintServiceMissingVx =
    "TPlannerControlVx.PrintService: the printing unit PrintPlannersVx is not linked";

// The panel that holds the planner views and shows one of them, the active
// view, below its tool box. It binds the views to a data source, keeps the
// current time they share, the working time, the options and the allowed
// operations, and tells its change receivers of every change. It owns the
// tool box, the span and navigation-box looks and the print service; the
// data source and the draw style are only referred to.
class TPlannerControlVx : public TCustomPanel, public ISimpleChangeNotificationVx {
  VX_CLASS(TPlannerControlVx, TCustomPanel)
 public:
  explicit TPlannerControlVx(TComponent* AOwner);
  ~TPlannerControlVx() override;

  // Views, in view order; one of them is active while any exists.
  // A new view of ViewClass (a planner view class) owned by AOwner, parented
  // here, aligned to the client area and hidden; active when none is.
  virtual TCustomPlannerViewVx* CreatePlannerGrid(TClass ViewClass, TComponent* AOwner);
  // A view leaves the control (and its parent); the first remaining one
  // becomes active.
  void RemovePlannerGrid(TCustomPlannerViewVx* View);
  Integer PlannerViewCount() const { return FPlannerGrids.Count(); }
  TCustomPlannerViewVx* GetPlannerGrid(Integer Index) const;
  TCustomPlannerViewVx* ActivePlannerView() const { return FActivePlannerGrid; }
  // A view of another control raises "PlannerGrid "<name>" is not belong to PlannerView".
  void SetActivePlannerView(TCustomPlannerViewVx* Value);
  // -1 without an active view.
  Integer ActivePlannerGridIndex() const;
  void SetActivePlannerGridIndex(Integer Value);
  // The active view's GridLayoutChanged.
  virtual void LayoutChanged();

  // Time and period.
  TDateTime CurrentTime() const { return FCurrentTime; }
  void SetCurrentTime(TDateTime Value);
  // The active view's start date, 0 without one.
  TDateTime StartDate() const;
  void SetStartDate(TDateTime Value);
  TPlannerDateRangeModeVx ViewMode() const { return FViewMode; }
  void SetViewMode(TPlannerDateRangeModeVx Value) { FViewMode = Value; }
  void NextPeriod();
  void PriorPeriod();
  // The active view's answers; without one they raise.
  TDateTime NextDate();
  TDateTime PriorDate();
  bool NewItemParams(TDateTime& StartTime, TDateTime& EndTime, TPlannerResourceVx*& Resource);
  // The active view's caption, empty without one.
  String GetPeriodCaption();
  // pcpDayVx without an active view.
  TPlannerCoveragePeriodTypeVx CoveragePeriodType();
  // 0 and 0 without an active view.
  virtual void CoveragePeriod(TDateTime& FromTime, TDateTime& ToTime);
  // The active view's period widened by every receiver that shows one; a
  // period of 0 to 0 stands for none.
  virtual void GetViewPeriod(TDateTime& AStartDate, TDateTime& AEndDate);
  virtual void EnsureDataForViewPeriod();
  virtual void EnsureDataForPeriod(TDateTime AStartDate, TDateTime AEndDate);
  // Called by the active view when its current time changed.
  virtual void GridCurrentTimeChanged(TDateTime Time);
  // Called by the views when their start date changed.
  virtual void StartDateChanged();
  // Period loading is the data source's; the control's do nothing.
  void ResetAutoLoadProcess() {}
  void StopAutoLoad() {}

  // Data source and receivers.
  TPlannerDataSourceVx* PlannerDataSource() const { return FPlannerDataSource; }
  void SetPlannerDataSource(TPlannerDataSourceVx* Value);
  // Loads the period shown and rebuilds the active view, then tells the
  // receivers; a change that the loading itself causes stops here.
  virtual void PlannerDataSourceChanged();
  void ChangeNotification(TObject* Sender) override { PlannerDataSourceChange(Sender); }
  void PlannerDataSourceChange(TObject*) { PlannerDataSourceChanged(); }
  virtual void NotifyConsumersPlannerDataChanged();
  // A receiver is registered once; not owned: it unregisters before it goes.
  void RegisterChanges(IPlannerControlChangeReceiverVx* Receiver);
  void UnRegisterChanges(IPlannerControlChangeReceiverVx* Receiver);
  // A new item of the data source; raises without one.
  virtual TPlannerDataItemVx* CreatePlannerItem();

  // Options and looks.
  TPlannerViewOptionsVx Options() const { return FOptions; }
  // The tool box shows exactly with pvoPlannerToolBoxVx.
  void SetOptions(TPlannerViewOptionsVx Value);
  TPlannerAllowedOperationsVx AllowedOperations() const { return FAllowedOperations; }
  void SetAllowedOperations(TPlannerAllowedOperationsVx Value) { FAllowedOperations = Value; }
  TDateTime WorkingTimeStart() const { return FWorkingTimeStart; }
  void SetWorkingTimeStart(TDateTime Value);
  TDateTime WorkingTimeEnd() const { return FWorkingTimeEnd; }
  void SetWorkingTimeEnd(TDateTime Value);
  // The library-wide working-time calendar when the options say so, else nullptr.
  virtual TWorkingTimeCalendarVx* CurWorkingTimeCalendar();
  // The control's own draw style (not owned); nullptr uses the global one.
  TPlannerDrawStyleVx* DrawStyle() const { return FDrawStyle; }
  void SetDrawStyle(TPlannerDrawStyleVx* Value);
  virtual TPlannerDrawStyleVx* GetActualDrawStyle() const;
  TPlannerControlTimeSpanParamsVx* TimeSpanParams() const { return FTimeSpanParams.get(); }
  void SetTimeSpanParams(TPlannerControlTimeSpanParamsVx* Value) { FTimeSpanParams->Assign(Value); }
  TEventNavBoxParamsVx* EventNavBoxParams() const { return FEventNavBoxParams.get(); }
  void SetEventNavBoxParams(TEventNavBoxParamsVx* Value) { FEventNavBoxParams->Assign(Value); }
  virtual TColor GetDefaultEventNavBoxColor() { return GetActualDrawStyle()->EventNavBoxFillColor(); }
  virtual TColor GetDefaultEventNavBoxBorderColor() { return GetActualDrawStyle()->EventNavBoxBorderColor(); }
  // The navigation boxes of the active view follow their parameters.
  virtual void NavBoxParamsChanges();
  TPlannerToolBoxVx* ToolBox() const { return FTopPanel; }
  // The print service, nullptr when the printing unit is not linked.
  TComponent* PrintService() const { return FPrintService; }
  // The print service; raises when the printing unit is not linked.
  TComponent* RequirePrintService() const;

  // Interactive changes.
  // Append needs paoAppendPlanItemVx; change and delete need their operation
  // and an item that is not read-only (nullptr counts as not read-only).
  virtual bool CheckPlannerItemChangeOperation(TCustomPlannerViewVx* View, TPlannerDataItemVx* Item,
                                               TPlannerAllowedOperationVx Operation);
  // False when changing is not allowed; else OnCheckPlannerItemInteractiveChanging decides.
  virtual bool CheckPlannerItemInteractiveChanging(TCustomPlannerViewVx* View, TPlannerDataItemVx* Item,
                                                   TPlannerDataItemVx* NewValuesItem, String& ErrorText);
  virtual void PlannerItemInteractiveChanged(TCustomPlannerViewVx* View, TPlannerDataItemVx* Item,
                                             TPlannerDataItemVx* OldValuesItem);
  // The span menu of TimeSpanParams at MousePos (View's client coordinates)
  // unless OnPlannerSpanItemContextPopup handles it; nothing without a menu.
  void DoTimeSpanContextPopup(const TPoint& MousePos, TCustomPlannerViewVx* View, TTimeSpanDisplayItemVx* SpanItem);
  // Span painting is the view's.
  virtual void DefaultDrawSpanItem(TCustomPlannerViewVx*, TTimeSpanDisplayItemVx*, const TRect&,
                                   TDrawSpanItemArgsVx*) {}

  // Item dialogs: the event when assigned, else the item dialog.
  virtual void ShowModifyPlanItemDialog(TPlannerDataItemVx* Item);
  virtual void ShowNewPlanItemDialog();
  // Raises when the item dialog's unit is not linked.
  virtual void ShowDefaultPlanItemDialog(TCustomPlannerViewVx* View, TPlannerDataItemVx* Item,
                                         TPlanItemChangeModeVx ChangeMode);

  // Events.
  const TPlannerActiveViewChangedEventVx& OnActivePlannerViewChanged() const { return FOnActivePlannerViewChanged; }
  void SetOnActivePlannerViewChanged(TPlannerActiveViewChangedEventVx Value) {
    FOnActivePlannerViewChanged = std::move(Value);
  }
  const TCheckPlannerItemInteractiveChangingEventVx& OnCheckPlannerItemInteractiveChanging() const {
    return FOnCheckPlannerItemInteractiveChanging;
  }
  void SetOnCheckPlannerItemInteractiveChanging(TCheckPlannerItemInteractiveChangingEventVx Value) {
    FOnCheckPlannerItemInteractiveChanging = std::move(Value);
  }
  const TPlannerDrawSpanItemEventVx& OnDrawSpanItem() const { return FOnDrawSpanItem; }
  // Repaints the active view.
  void SetOnDrawSpanItem(TPlannerDrawSpanItemEventVx Value);
  const TPlannerItemInteractiveChangedEventVx& OnPlannerItemInteractiveChanged() const {
    return FOnTimeItemInteractiveChanged;
  }
  void SetOnPlannerItemInteractiveChanged(TPlannerItemInteractiveChangedEventVx Value) {
    FOnTimeItemInteractiveChanged = std::move(Value);
  }
  const TPlannerSpanItemContextPopupEventVx& OnPlannerSpanItemContextPopup() const {
    return FOnPlannerSpanItemContextPopup;
  }
  void SetOnPlannerSpanItemContextPopup(TPlannerSpanItemContextPopupEventVx Value) {
    FOnPlannerSpanItemContextPopup = std::move(Value);
  }
  const TShowPlanItemDialogEventVx& OnShowPlanItemDialog() const { return FOnShowPlanItemDialog; }
  void SetOnShowPlanItemDialog(TShowPlanItemDialogEventVx Value) { FOnShowPlanItemDialog = std::move(Value); }
  const TPlannerSpanItemHintShowEventVx& OnSpanItemHintShow() const { return FOnSpanItemHintShow; }
  void SetOnSpanItemHintShow(TPlannerSpanItemHintShowEventVx Value) { FOnSpanItemHintShow = std::move(Value); }

  // Streaming: the views are written as the control's children, in view order.
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;
  void SetChildOrder(TComponent* Child, Integer Order) override;

 protected:
  // Hides the old view and shows the new one with the control's current
  // time; nothing when View is already active.
  virtual void ChangeActivePlannerGrid(TCustomPlannerViewVx* View);
  virtual void ActivePlannerViewChanged(TCustomPlannerViewVx* OldActivePlannerGrid);
  // The source's change and, unless loading, new dummy items in every view.
  virtual void PlannerDataSourcePropertyChanged();
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void CMFontChanged(TMessage& Message) override;
  // A planner view joins the view list when it gets the control as parent
  // and leaves it when it goes.
  void CMControlListChange(TMessage& Message) override;

 private:
  friend class TCustomPlannerViewVx;
  void AddPlannerGrid(TCustomPlannerViewVx* View);
  // Leaves the old source's notifications and joins the new one's.
  void BindPlannerDataSource(TPlannerDataSourceVx* Value);
  // Takes View out of the list; the first remaining view becomes active
  // when View was. A view in destruction is not touched.
  void DetachPlannerGrid(TObject* View, bool ViewAlive);
  bool Destroying() const { return FDestroying || ComponentState().Contains(csDestroying); }
  TCustomPlannerViewVx* RequireActiveView(const char* Operation) const;

  TCustomPlannerViewVx* FActivePlannerGrid = nullptr;
  TPlannerAllowedOperationsVx FAllowedOperations{paoAppendPlanItemVx, paoChangePlanItemVx, paoDeletePlanItemVx};
  TDateTime FCurrentTime = 0;
  std::unique_ptr<TEventNavBoxParamsVx> FEventNavBoxParams;
  bool FIgnorePlannerDataSourceChanged = false;
  std::vector<IPlannerControlChangeReceiverVx*> FNotificationConsumers;
  TPlannerActiveViewChangedEventVx FOnActivePlannerViewChanged;
  TCheckPlannerItemInteractiveChangingEventVx FOnCheckPlannerItemInteractiveChanging;
  TPlannerDrawSpanItemEventVx FOnDrawSpanItem;
  TPlannerSpanItemContextPopupEventVx FOnPlannerSpanItemContextPopup;
  TShowPlanItemDialogEventVx FOnShowPlanItemDialog;
  TPlannerSpanItemHintShowEventVx FOnSpanItemHintShow;
  TPlannerItemInteractiveChangedEventVx FOnTimeItemInteractiveChanged;
  TPlannerViewOptionsVx FOptions{pvoUseGlobalWorkingTimeCalendarVx, pvoPlannerToolBoxVx, pvoHighlightTodayVx};
  TPlannerDataSourceVx* FPlannerDataSource = nullptr;
  TObjectListVx FPlannerGrids;
  std::unique_ptr<TPlannerControlTimeSpanParamsVx> FTimeSpanParams;
  // Owned as a component (owner the control) and freed here first.
  TPlannerToolBoxVx* FTopPanel = nullptr;
  TPlannerDateRangeModeVx FViewMode = pdrmDayVx;
  TDateTime FWorkingTimeEnd = 17.0 / 24;
  TDateTime FWorkingTimeStart = 8.0 / 24;
  TPlannerDrawStyleVx* FDrawStyle = nullptr;
  // Owned as the sub-component "PrintService".
  TComponent* FPrintService = nullptr;
  bool FDestroying = false;
};

// ---------------------------------------------------------------------------
// Print service

// PrintTo of a service without a control, and of a control without an
// active view; nothing is printed.
inline constexpr const char* SPlannerPrintNoPlannerVx = "TPrintPlannerControlVx.Planner property is not assigned";
inline constexpr const char* SPlannerPrintNoActiveViewVx =
    "TPrintPlannerControlVx: the planner control has no active view";

// The base of a planner control's print service: the control whose active
// view it prints, set by the control right after it made the service. The
// printing itself is the printing unit's (PrintPlannersVx).
class TCustomPlannerControlPrintServiceVx : public TBaseGridPrintServiceVx {
  VX_CLASS(TCustomPlannerControlPrintServiceVx, TBaseGridPrintServiceVx)
 public:
  explicit TCustomPlannerControlPrintServiceVx(TComponent* AOwner);
  ~TCustomPlannerControlPrintServiceVx() override;

  // Not owned; a control that goes leaves the service without one.
  TPlannerControlVx* Planner() const { return FPlanner; }
  void SetPlanner(TPlannerControlVx* Value);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

  TPlannerControlVx* FPlanner = nullptr;
};

// ---------------------------------------------------------------------------
// Unit start-up and shut-down

// Counted: only the first start-up and the last shut-down act. Start-up
// installs the global draw style, shut-down frees the one installed then
// and the image data module.
void PlannersVxInitialization();
void PlannersVxFinalization();

}  // namespace vx
