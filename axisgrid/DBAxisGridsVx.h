#pragma once
// DBAxisGridsVx: the data-aware axis grid. A grid whose one axis runs along
// the fields of a data set as bars (the data grid's columns, the vertical
// grid's rows) and whose other axis runs along records. This header holds the
// grid's data link and field map, the in-cell place boxes, the bars with
// their titles, defaults, edit buttons and cell buttons, the bar collection
// and its streams, the replaceable grid center, the line parameters and the
// border, the grid control itself (layout, data binding, cell drawing,
// in-cell controls, mouse, editing) and its data-aware in-place editor.
//
// Everything here is for the UI thread.

#include <functional>
#include <memory>
#include <vector>

#include "dbctrls/DBCtrlsVx.h"
#include "dbctrls/DBLookupUtilsVx.h"
#include "foundation/VexorVCL.h"
#include "grids/GridsVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomDBAxisGridVx;
class TAxisGridDataLinkVx;
class TInCellPlaceBoxVx;
class TCellPlaceBoxVisibleListVx;
class TAxisBarVx;
class TAxisBarTitleVx;
class TAxisBarEditButtonVx;
class TAxisBarMainEditButtonVx;
class TAxisBarVisibleEditButtonVx;
class TAxisBarEditButtonsVx;
class TCellButtonVx;
class TCellButtonsVx;
class TGridAxisBarsVx;
class TBaseColumnsVx;
class TAxisBarDefValuesVx;
class TCustomColumnDefValuesVx;
class TColumnDropDownBoxVx;
class TDBAxisGridVxCenter;
class TDBAxisGridLineParamsVx;
class TControlBorderVx;
class TAxisColCellParamsVx;
class TDBAxisGridDataHintParamsVx;
class TDBAxisGridInplaceEdit;
class TDBAxisGridnplaceEditCoreControl;

// ===========================================================================
// Unit routines and the grid error
// ===========================================================================

// ===========================================================================
// Cell drawing: types and painting routines of the unit
// ===========================================================================

// How a fixed-looking cell is filled.
enum TGridCellFillStyleVx { cfstDefaultVx, cfstThemedVx, cfstSolidVx, cfstGradientVx };

// A snapshot of the six font values a cell painter changes and restores.
struct TFontDataVx {
  Integer Height = 0;
  TFontPitch Pitch = fpDefault;
  TFontStyles Style;
  TFontCharset Charset = 1;
  String Name;
  TColor Color = clWindowText;
};

// The parameters of the data cell being painted or asked about. The grid
// makes one (CreateColCellParamsVx) and reuses it for every cell, so
// painting a cell allocates nothing; the bar fills it before each cell.
class TAxisColCellParamsVx : public TObject {
  VX_CLASS(TAxisColCellParamsVx, TObject)
  friend class TCustomDBAxisGridVx;

 public:
  TAxisColCellParamsVx() = default;

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value) { FAlignment = Value; }
  TColor Background() const { return FBackground; }
  void SetBackground(TColor Value) { FBackground = Value; }
  bool BlankCell() const { return FBlankCell; }
  void SetBlankCell(bool Value) { FBlankCell = Value; }
  TRect CellRect() const { return FCellRect; }
  void SetCellRect(const TRect& Value) { FCellRect = Value; }
  TCheckBoxState CheckboxState() const { return FCheckboxState; }
  void SetCheckboxState(TCheckBoxState Value) { FCheckboxState = Value; }
  Integer Col() const { return FCol; }
  void SetCol(Integer Value) { FCol = Value; }
  bool DrawCellByThemes() const { return FDrawCellByThemes; }
  void SetDrawCellByThemes(bool Value) { FDrawCellByThemes = Value; }
  // Not owned: the grid's scratch font after the bar filled it.
  TFont* Font() const { return FFont; }
  void SetFont(TFont* Value) { FFont = Value; }
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value) { FImageIndex = Value; }
  bool ImageIsLink() const { return FImageIsLink; }
  void SetImageIsLink(bool Value) { FImageIsLink = Value; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  Integer Row() const { return FRow; }
  void SetRow(Integer Value) { FRow = Value; }
  TGridDrawState State() const { return FState; }
  void SetState(TGridDrawState Value) { FState = Value; }
  bool SuppressActiveCellColor() const { return FSuppressActiveCellColor; }
  void SetSuppressActiveCellColor(bool Value) { FSuppressActiveCellColor = Value; }
  const String& Text() const { return FText; }
  void SetText(const String& Value) { FText = Value; }
  bool TextEditing() const { return FTextEditing; }
  void SetTextEditing(bool Value) { FTextEditing = Value; }
  bool TextIsLink() const { return FTextIsLink; }
  void SetTextIsLink(bool Value) { FTextIsLink = Value; }
  bool The3DRect() const { return FThe3DRect; }
  void SetThe3DRect(bool Value) { FThe3DRect = Value; }
  Integer XFrameOffs() const { return FXFrameOffs; }
  void SetXFrameOffs(Integer Value) { FXFrameOffs = Value; }
  Integer YFrameOffs() const { return FYFrameOffs; }
  void SetYFrameOffs(Integer Value) { FYFrameOffs = Value; }
  Integer AxisBarIndex() const { return FAxisBarIndex; }
  void SetAxisBarIndex(Integer Value) { FAxisBarIndex = Value; }

 protected:
  bool Highlight() const { return FHighlight; }
  bool IsCellFilled() const { return FIsCellFilled; }
  bool CellBackgroundDrawnByThemed() const { return FCellBackgroundDrawnByThemed; }

  bool FImageIsLink = false;
  bool FTextIsLink = false;
  TAlignment FAlignment = taLeftJustify;
  TColor FBackground = clWindow;
  bool FBlankCell = false;
  bool FCellBackgroundDrawnByThemed = false;
  TRect FCellRect;
  TCheckBoxState FCheckboxState = cbUnchecked;
  Integer FCol = 0;
  bool FDrawCellByThemes = false;
  TFont* FFont = nullptr;
  bool FHighlight = false;
  Integer FImageIndex = -1;
  bool FIsCellFilled = false;
  bool FReadOnly = false;
  Integer FRow = 0;
  TGridDrawState FState;
  bool FSuppressActiveCellColor = false;
  String FText;
  bool FTextEditing = false;
  bool FThe3DRect = false;
  Integer FXFrameOffs = 0;
  Integer FYFrameOffs = 0;
  Integer FAxisBarIndex = -1;
};

// The parameters of a data-cell hint. The grid fills them in client
// coordinates; the data grid and the vertical grid derive their own hint
// parameters from it, raise their hint events and convert HintPos to the
// screen afterwards. An empty HintStr means no hint.
class TDBAxisGridDataHintParamsVx : public TObject {
  VX_CLASS(TDBAxisGridDataHintParamsVx, TObject)
 public:
  TDBAxisGridDataHintParamsVx() = default;

  TPoint HintPos;
  Integer HintMaxWidth = 0;
  TColor HintColor = clInfoBk;
  TFont* HintFont = nullptr;  // not owned
  // On entry the cell's client rectangle; the area the hint stays valid in.
  TRect CursorRect;
  Integer ReshowTimeout = 0;
  Integer HideTimeout = 0;
  String HintStr;
  // The in-cell edit button whose hint is shown; nil for a cell hint.
  TEditButtonVx* EditButtonControl = nullptr;
};

// Whether cell painting draws call by call (set by SetVexorDebugDraw).
bool& DBGridVxDebugDraw();

// Per channel: halfway to BaseColor, then 60% toward 225, and with Darker a
// quarter step away from 122; rounded and clamped to 0..255.
TColor LightenColorVx(TColor Color, TColor BaseColor, bool Darker);
// Sets both debug-draw flags; drawing calls then reach the screen one by one.
void SetVexorDebugDraw(bool Value);
void GetFontData(TFont* Font, TFontDataVx& Data);
// Touches only the values that differ, so an unchanged font stays silent.
void SetFontData(const TFontDataVx& Data, TFont* Font);
// Anisotropic mapping that mirrors the canvas horizontally over Width for
// right-to-left painting, or maps it one to one.
void ChangeCanvasDrawOrientation(TCanvas* Canvas, bool RightToLeft, Integer Width, Integer Height);
// Inner centred in Bounds along the chosen axes (divisions truncate).
TRect CenteredRectAxis(const TRect& Bounds, const TRect& Inner, bool Horz, bool Vert);
// Measures Text as a hint would show it in ARect (DrawTextVx with
// DT_CALCRECT) and answers whether it overflows ARect.
bool CheckHintTextRect(UINT Flags, TCanvas* Canvas, Integer XOffset, Integer YOffset, const String& Text,
                       const TRect& ARect, bool WordWrap, bool SingleLine, Integer& TextWidth, Integer& TextHeight,
                       TAlignment Alignment, bool EndEllipsis);

// ===========================================================================
// The in-cell control contract
// ===========================================================================

// ===========================================================================
// In-cell place boxes
// ===========================================================================

// ===========================================================================
// Data link and field map
// ===========================================================================

// ===========================================================================
// Bar edit buttons and drop-down call parameters
// ===========================================================================

// ===========================================================================
// Cell buttons
// ===========================================================================

// ===========================================================================
// Bar title
// ===========================================================================

// ===========================================================================
// Column drop-down box settings
// ===========================================================================

// ===========================================================================
// Grid-wide bar defaults and bar lists
// ===========================================================================

// ===========================================================================
// Axis bar: assigned values and the bar's own types
// ===========================================================================

// ===========================================================================
// Axis bar: types of the bar's values and its data list box
// ===========================================================================

// ===========================================================================
// Axis bar
// ===========================================================================

class TAxisBarVx : public TCollectionItem {
  VX_CLASS(TAxisBarVx, TCollectionItem)
 public:
  // --- binding, assigned values and defaults -------------------------------

  // --- display text, edit text, values and lookups -------------------------

  // --- value stepping, check boxes, clipboard and popup menu ---------------
};

// ===========================================================================
// Bar collection and its streams
// ===========================================================================

// ===========================================================================
// Axis grid center, line parameters and border
// ===========================================================================

// ===========================================================================
// The axis grid
// ===========================================================================

class TCustomDBAxisGridVx : public TCustomGridVx {
  VX_CLASS(TCustomDBAxisGridVx, TCustomGridVx)
 public:
  // --- construction, layout and data binding -------------------------------

  // --- cell drawing --------------------------------------------------------
 public:
  virtual bool CellHave3DRect(Integer ACol, Integer ARow, TGridDrawState State);
  virtual TAlignment DefaultTitleAlignment();
  virtual TColor DefaultTitleColor();
  // The one parameter object every painted cell reuses.
  virtual TAxisColCellParamsVx* GetColCellParamsVx();
  virtual Integer GetDataCellHorzOffset(TAxisBarVx* AxisBar);
  // 0 (opaque) to 100 (invisible) percent.
  virtual Integer GetDataEditButtonTransparency(Integer ACol, Integer ARow, TAxisBarVx* AxisBar,
                                                TAxisColCellParamsVx* Params, TEditButtonVx* EditButton);
  virtual TGridCellFillStyleVx GetDefaultFixedCellFillStyle();
  virtual TColor GetSelectionInactiveColor();
  virtual Integer GetSortMarkerStyle();
  virtual bool IsFixed3D();
  // The window with the keyboard focus is the grid or lies inside it.
  virtual bool IsSelectionActive();
  virtual void DrawAxisBarDataCellBackground(const TGridCoord& Cell, const TGridCoord& AreaCell,
                                             TAxisBarVx* AxisBar, const TRect& ARect, TAxisColCellParamsVx* Params);
  // ContentRect is relative to the cell (a place box's client rectangle).
  virtual void DrawAxisBarDataCellMainContent(const TGridCoord& Cell, const TGridCoord& AreaCell,
                                              TAxisBarVx* AxisBar, const TRect& AreaRect,
                                              TAxisColCellParamsVx* Params, const TRect& ContentRect);
  virtual void DrawBorder();
  virtual void DrawGraphicCell(TCanvas* Canvas, TAxisBarVx* AxisBar, const TRect& ARect, TColor Color,
                               bool FillBackground, Double Zoom);
  virtual void DrawMultiCheckbox(TCanvas* Canvas, const TRect& ARect, bool Flat, TCheckBoxState State);
  virtual void FillBlankDataCellRect(const TRect& ARect, bool Highlighted, bool Is3D, TAxisColCellParamsVx* Params);
  // A fixed-looking fill; Is3D and Focused are for descendants.
  virtual void FillCellRect(TCanvas* Canvas, TGridCellFillStyleVx FillStyle, const TRect& ARect, bool Pressed,
                            bool Highlighted, const TRect& ClipRect, bool Is3D, bool Focused,
                            TColor GradientStartColor);
  // Descendants raise their cell-parameter events from here.
  virtual void GetCellParams(TAxisBarVx* AxisBar, TFont* AFont, TColor& Background, TGridDrawState State);
  // clNone for every colour the active custom style does not give.
  virtual void GetCustomStyleFixedColors(TColor& FillColor, TColor& TextColor, TColor& GradientColor1,
                                         TColor& GradientColor2, TGridCellFillStyleVx FillStyle, bool Highlighted,
                                         bool Pressed);
  virtual void GetDefaultFixedGradientColor(TColor& StartColor, TColor& EndColor, bool Highlighted, bool Pressed);
  virtual void GetThemeTitleFillRect(TRect& ARect, bool ExtendRight, bool ExtendBottom);
  virtual void SelectionActiveChanged();
  virtual void WriteDataCellText(const TGridCoord& Cell, const TGridCoord& AreaCell, TAxisBarVx* AxisBar,
                                 TCanvas* ACanvas, const TRect& ARect, bool FillRect, Integer DX, Integer DY,
                                 const String& Text, TAlignment Alignment, TTextLayout Layout, bool MultyL,
                                 bool EndEllipsis, Integer LeftMarg, Integer RightMarg, bool ForceSingleLine);
  // Fills a raised cell with the style's or the fixed-cell fill; whether it did.
  virtual bool CheckFillDataCell(const TGridCoord& Cell, const TGridCoord& AreaCell, TAxisBarVx* AxisBar,
                                 const TRect& AreaRect, TAxisColCellParamsVx* Params);
  virtual Integer GetCellTreeElmentsAreaWidth();
  // Whether a data cell paints as selected; may change AColor and AFont.
  virtual bool HighlightDataCellColor(Integer DataCol, Integer DataRow, const String& Text, TGridDrawState State,
                                      TColor& AColor, TFont* AFont);
  // Paints one data cell through the shared parameter object (Params).
  virtual void DefaultDrawDataCell(const TGridCoord& Cell, const TGridCoord& AreaCell, TAxisBarVx* AxisBar,
                                   const TRect& AreaRect, TAxisColCellParamsVx* Params);

  // A new picture from the bar's blob field; the caller frees it.
  TPicture* GetPictureForField(TAxisBarVx* AxisBar);
  // Recalculates the window frame (the border object calls it).
  void ClientAreaSizeChanged();
  // Text, buttons, images and edges drawn unmirrored on a right-to-left grid.
  void WriteCellText(TAxisBarVx* AxisBar, TCanvas* ACanvas, const TRect& ARect, bool FillRect, Integer DX,
                     Integer DY, const String& Text, TAlignment Alignment, TTextLayout Layout, bool MultyL,
                     bool EndEllipsis, Integer LeftMarg, Integer RightMarg, bool ForceSingleLine);
  void WriteCellTextVertical(TAxisBarVx* AxisBar, TCanvas* ACanvas, const TRect& ARect, bool FillRect, Integer DX,
                             Integer DY, const String& Text, TAlignment Alignment, TTextLayout Layout,
                             bool EndEllipsis);
  void PaintButtonControl(TCanvas* Canvas, const TRect& ARect, TColor Color, TDrawButtonControlStyleVx Style,
                          Integer DownButton, bool IsFlat, bool IsActive, bool IsEnabled, TCheckBoxState State);
  void PaintClippedImage(TCustomImageList* Images, TBitmap* Bitmap, TCanvas* Canvas, const TRect& ARect,
                         Integer ImageIndex, Integer DX, TAlignment Alignment, const TRect& ClipRect);
  // Every in-cell button and the data grid's title buttons paint through
  // this. Transparency is 0..100 percent; Color clNone paints no background.
  void PaintInplaceButton(TAxisBarVx* AxisBar, TCanvas* Canvas, TEditButtonStyleVx Style, const TRect& ARect,
                          const TRect& ClipRect, Integer DownButton, bool IsActive, bool IsFlat, bool IsEnabled,
                          TColor Color, TBitmap* Glyph, Integer Transparency, TCustomImageList* Images,
                          Integer ImageIndex, bool DrawBackground);
  // The edge of a raised cell.
  void DrawEdgeVx(TCanvas* Canvas, const TRect& ARect, bool IsDown, bool IsHighlighted, bool WithLeadingSides,
                  bool WithTrailingSides, bool IsFlat);
  // Draws nothing; kept for descendants that pass a set of sides.
  void DrawEdgeVx(TCanvas* Canvas, const TRect& ARect, bool IsDown, bool IsHighlighted, TAnchors Sides,
                  bool IsFlat);

 protected:
  void WndProc(TMessage& Message) override;
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  bool NeedBufferedPaint() override;
  void FlatChanged() override;
  void DoEnter() override;
  void DoExit() override;
  void WMNCCalcSize(TMessage& Message) override;
  void WMNCPaint(TMessage& Message) override;
  void WMEraseBkgnd(TMessage& Message) override;
  void CMSysColorChange(TMessage& Message) override;

  // --- in-cell controls, mouse, links and hints ----------------------------
 public:
  // The last mouse-down's screen point and time; the time only once.
  virtual void GetMouseDownInfo(TPoint& Pos, Integer& Time);
  // Index of the hot cell's rectangle under the cell point, -1 for none.
  virtual Integer CheckPointInCellTextBounds(Integer ACol, Integer ARow, Integer X, Integer Y);
  virtual TInCellPlaceBoxVx* GetCellPlaceBox(Integer ACol, Integer ARow);
  virtual TEditButtonsBoxVx* GetEditButtonsBox();
  virtual TInCellPlaceBoxVx* GetInCellPlaceBoxAt(Integer ACol, Integer ARow, TAxisBarVx* AxisBar, Integer X,
                                                 Integer Y);
  virtual bool IsEditButtonsBoxVisible();
  virtual bool MouseCellIsImageLink();
  virtual bool MouseCellIsLink();
  virtual bool MouseCellIsTextLink();
  // Whether the window's queue holds the WM_USER a closing drop-down form
  // posts for this box: the press that closed the form must not reopen it.
  virtual bool PlaceBoxIsRepressed(TInCellPlaceBoxVx* PlaceBox);
  virtual void CreateEditButtonControl(TEditButtonControlVx*& Control);
  virtual void EditButtonClick();
  virtual void EditButtonDefaultAction(TControl* EditControl, TInCellPlaceBoxVx* PlaceBox,
                                       TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl,
                                       const TRect& EditControlScreenRect, TAxisBarVx* AxisBar, bool IsMouseDown,
                                       bool& Handled);
  virtual void FormSystemPopupMenuForAxisBar(TAxisBarVx* AxisBar, TPopupMenu* PopupMenu);
  virtual void HideEditButtonsBox();
  virtual void UpdateCellTextBoundsAtPos(Integer ACol, Integer ARow);
  virtual void UpdateDataCellTextBoundsAtPos(Integer ACol, Integer ARow, TAxisBarVx* AxisBar);
  // DataPos is the cell's width and height.
  virtual void UpdateDataCellTextBoundsAtDataPos(const TSize& DataPos, TAxisBarVx* AxisBar);
  virtual void UpdateEditButtonsBox();
  virtual void UpdatePlaceBoxListForAxisDataCell(Integer ACol, Integer ARow, TAxisBarVx* AxisBar,
                                                 TInCellPlaceBoxVx* PlaceBox);
  // Left cell buttons, data area, main button, further edit buttons, right
  // cell buttons; rectangles in cell coordinates.
  virtual void UpdatePlaceBoxListForAxisDataCellRect(Integer ACol, Integer ARow, const TRect& ARect,
                                                     TAxisBarVx* AxisBar, TInCellPlaceBoxVx* PlaceBox);
  virtual void UpdatePlaceBoxListForCell(Integer ACol, Integer ARow, TInCellPlaceBoxVx* PlaceBox);
  // Fills Params for the data cell under CursorPos (client coordinates);
  // Params.CursorRect holds the cell's client rectangle on entry.
  virtual void DefaultFillDataHintShowInfo(const TPoint& CursorPos, const TGridCoord& Cell, TAxisBarVx* AxisBar,
                                           TDBAxisGridDataHintParamsVx* Params);

  void CheckInGridEditButtonDownForDropDownForm(TInCellPlaceBoxVx* PlaceBox, TEditButtonVx* EditButton,
                                                TAxisBarVx* AxisBar, const TRect& ScreenRect, bool& Handled);
  void MouseCellTextBoundsObsolete();
  // FMouseInControl and the last move position lies in ARect.
  bool IsMouseInRect(const TRect& ARect);
  // The grid timer the descendants scroll with; Interval in milliseconds.
  void ResetTimer(Integer Interval);
  void StopTimer();

  bool CanHotTackCell(Integer ACol, Integer ARow) override;
  void CurrentCellMoved(TGridCoord OldCurrent) override;
  void RolPosChanged(Int64 OldRolX, Int64 OldRolY) override;
  void UpdateHotTrackInfo(Integer X, Integer Y) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;

 protected:
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void WMCancelMode(TMessage& Message) override;
  void CMHintShowPause(TMessage& Message) override;

  // --- editing, keyboard, focus and IME ------------------------------------
 public:
  virtual bool InplaceEditCanModify(TWinControl* Control);
  virtual void InplaceEditKeyDown(TWinControl* Control, Word& Key, TShiftState Shift);
  virtual void InplaceEditKeyPress(TWinControl* Control, Char& Key);
  virtual void InplaceEditKeyUp(TWinControl* Control, Word& Key, TShiftState Shift);
  virtual void InplaceEditWndProc(TWinControl* Control, TMessage& Message);
  // Takes the keyboard focus for a click; whether the grid or its editor has it.
  virtual bool AcquireFocus();
  virtual bool CanEditModifyColumn(Integer Index);
  // Whether typed text may change the current cell; enters edit state when it may.
  virtual bool CanEditModifyText();
  virtual bool CanEditorMode();
  virtual void SetIme();
  virtual void UpdateIme();
  // Writes FEditText (and FEditKeyValue) into the data set through the selected bar.
  virtual void UpdateData();

  bool CanEditAcceptKey(Char Key) override;
  bool CanEditModify() override;
  bool CanEditShow() override;
  Integer GetEditLimit() override;
  String GetEditMask(Integer ACol, Integer ARow) override;
  String GetEditText(Integer ACol, Integer ARow) override;
  // Reloads the editor; an open drop-down list stays open.
  void InvalidateEditor() override;
  void SetEditText(Integer ACol, Integer ARow, const String& Value) override;
  bool InplaceEditorVisible();
  // While locked, descendants leave their editor alone.
  void LockEditor();
  void UnlockEditor();

 protected:
  void WMChar(TMessage& Message) override;
  void CMWantSpecialKey(TMessage& Message) override;
  void WMSetFocus(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  void WMIMEStartComp(TMessage& Message);
};

// ===========================================================================
// Data-aware in-place editor
// ===========================================================================

// ===========================================================================
// Unit start-up
// ===========================================================================

}  // namespace vx
