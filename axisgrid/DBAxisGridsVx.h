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
#include "foundation/DynVarsVx.h"
#include "foundation/VexorVCL.h"
#include "grids/GridsVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"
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

class TAxisBarsVxList;

// What the user may do to the records of an axis grid.
enum TDBGridVxAllowedOperation { alopInsertVx, alopUpdateVx, alopDeleteVx, alopAppendVx };
VX_ENUM_NAMES(TDBGridVxAllowedOperation, alopInsertVx, alopUpdateVx, alopDeleteVx, alopAppendVx)
using TDBGridVxAllowedOperations = TSet<TDBGridVxAllowedOperation, 4>;
VX_SET_NAME(TDBGridVxAllowedOperations)

// Optional picture-format modules an application asks to have linked; the
// grid only keeps the choice.
enum TIncludeImageModuleVx { iimJpegImageModuleVx, iimGIFImageModuleVx, iimPNGImageModuleVx };
VX_ENUM_NAMES(TIncludeImageModuleVx, iimJpegImageModuleVx, iimGIFImageModuleVx, iimPNGImageModuleVx)
using TIncludeImageModulesVx = TSet<TIncludeImageModuleVx, 3>;
VX_SET_NAME(TIncludeImageModulesVx)

// The field's value as a 32-bit integer when it reads as one, else Default
// (bars turn field values into image indexes with it).
Integer SafeGetFieldAsInteger(TField* Field, Integer Default);
// Whether the field cannot be written: a lookup field is read-only when its
// data set is missing or all of its key fields are read-only.
bool ReadOnlyField(TField* Field);
// The calendar units a date-time drop-down of the bar offers, from the bar's
// or field's display format, else from the field's class.
TCalendarDateTimeUnitsVx GetTimeUnitsForAxisBar(TAxisBarVx* AxisBar);
TGridRect GridRect(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom);
// Raises EInvalidGridOperationVx with S.
[[noreturn]] void RaiseGridError(const String& S);
// Invalidates every cell of the row, contra columns included.
void GridInvalidateRow(TCustomDBAxisGridVx* Grid, Integer ARow);

// The part of a data set's sorting and filtering strategy the axis grid
// uses. The data-set features unit sits above this one, so it installs
// AxisGridDatasetFeaturesProcVx at its start-up and answers through it.
class TAxisGridDatasetFeaturesVx {
 public:
  virtual ~TAxisGridDatasetFeaturesVx() = default;
  // The LIKE wildcard for any run of characters.
  virtual String GetLikeWildcardForSeveralCharacters() = 0;
  // Fills Items with the distinct values of the field.
  virtual void FillFieldUniqueValues(TField* Field, TStrings* Items) = 0;
};
using TAxisGridDatasetFeaturesProcVx = std::function<TAxisGridDatasetFeaturesVx*(TDataSet* DataSet)>;
// Empty until the data-set features unit starts. Made on first use and never
// destroyed: a unit that fills it at its start-up or clears it at its
// shut-down finds it whatever order the units start and end in.
TAxisGridDatasetFeaturesProcVx& AxisGridDatasetFeaturesProcVx();
// The features registered for the data set, or nil (no hook, nothing registered).
TAxisGridDatasetFeaturesVx* AxisGridDatasetFeaturesVx(TDataSet* DataSet);

// The special row of a bar's drop-down list: until its own colour and font
// are set it looks like the bar's cells.
class TAxisBarSpecRowVx : public TSpecRowVx {
  VX_CLASS(TAxisBarSpecRowVx, TSpecRowVx)
 public:
  explicit TAxisBarSpecRowVx(TPersistent* AOwner) : TSpecRowVx(AOwner) {}
  TColor DefaultColor() const override;
  TFont* DefaultFont() override;
};

// ===========================================================================
// Cell drawing: types and painting routines of the unit
// ===========================================================================

// How a fixed-looking cell is filled.
enum TGridCellFillStyleVx { cfstDefaultVx, cfstThemedVx, cfstSolidVx, cfstGradientVx };
VX_ENUM_NAMES(TGridCellFillStyleVx, cfstDefaultVx, cfstThemedVx, cfstSolidVx, cfstGradientVx)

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

// What a control that sits in a data cell through a place box answers: the
// grid draws it there and routes the mouse to it. Col, Row and the mouse
// position (relative to the control) are the grid's; PlaceBox is the box
// that places the control in that cell.
class IInCellControlVx : public virtual IInterface {
  VX_INTERFACE(IInCellControlVx, "{6F0D2C1B-8E53-4A77-9C1D-3B5E2A94D0C7}")
 public:
  // Whether a press on the control goes on to the in-place editor.
  virtual bool IsMouseDownPassToEditor() = 0;
  virtual void Draw(TCanvas* Canvas, const TGridCoord& Cell, const TGridCoord& AreaCell, TAxisBarVx* AxisBar,
                    const TRect& CellRect, TAxisColCellParamsVx* CellParams, TInCellPlaceBoxVx* PlaceBox) = 0;
  virtual void MouseDown(Integer Col, Integer Row, TInCellPlaceBoxVx* PlaceBox, TMouseButton Button,
                         TShiftState Shift, Integer X, Integer Y) = 0;
  virtual void MouseUp(Integer Col, Integer Row, TInCellPlaceBoxVx* PlaceBox, TMouseButton Button,
                       TShiftState Shift, Integer X, Integer Y) = 0;
  virtual void MouseClick(Integer Col, Integer Row, TInCellPlaceBoxVx* PlaceBox, TMouseButton Button,
                          TShiftState Shift, Integer X, Integer Y) = 0;
  // The mouse capture was cancelled while a button went down in the control.
  virtual void CancelMode(TInCellPlaceBoxVx* PlaceBox) = 0;

 protected:
  ~IInCellControlVx() = default;
};

// ===========================================================================
// In-cell place boxes
// ===========================================================================

// A node of the tree that places a cell's small controls: the root stands
// for the cell, its children for the controls (edit buttons, cell buttons)
// or for space kept free (the text area). Painting draws each control at
// its box and hit tests look the mouse up in the same boxes, so both agree.
// Children are reused: Clear keeps them allocated for the next fill.
class TInCellPlaceBoxVx : public TPersistent {
  VX_CLASS(TInCellPlaceBoxVx, TPersistent)
 public:
  TInCellPlaceBoxVx();
  ~TInCellPlaceBoxVx() override;

  // The next child to fill: a kept one when waiting, else a new one.
  TInCellPlaceBoxVx* AddChild();
  // Clears every child (live and kept), keeping them allocated.
  void ClearChildList();
  // Frees every child.
  void ResetChildList();
  // ClearChildList, no control, empty client rectangle.
  void Clear();
  // The first live child whose client rectangle holds the point (left and
  // top inside, right and bottom outside); nil for none.
  TInCellPlaceBoxVx* GetChildAtPos(Integer X, Integer Y);
  // Depth first, pre-order over the live children.
  TInCellPlaceBoxVx* FindChildBoxByControl(TObject* AControl);
  // Hands a cancelled mouse capture to the box's in-cell control.
  void CancelMode(TCustomDBAxisGridVx* Grid);

  // Any position of the child list, live or kept.
  TInCellPlaceBoxVx* ChildItems(Integer Index) const { return GetChildItem(Index); }
  TInCellPlaceBoxVx* GetChildItem(Integer Index) const;
  // Children in use.
  Integer ChildCount() const { return FCount; }
  // Children allocated (in use and kept).
  Integer AllocatedChildCount() const;
  // Where the control is drawn and clicked, in cell coordinates.
  const TRect& CtrlClientRect() const { return FCtrlClientRect; }
  void SetCtrlClientRect(const TRect& Value) { FCtrlClientRect = Value; }
  // The strip of the cell kept for the control.
  const TRect& AreaRect() const { return FAreaRect; }
  void SetAreaRect(const TRect& Value) { FAreaRect = Value; }
  // The control placed here (not owned), nil for a space holder.
  TObject* Control() const { return FControl; }
  void SetControl(TObject* Value) { FControl = Value; }
  TMargins* Margins() const { return FMargins.get(); }

 private:
  Integer FCount = 0;
  // Not owning: the node frees its children itself.
  std::unique_ptr<TObjectListVx> FChildItems;
  TObject* FControl = nullptr;
  TRect FCtrlClientRect;
  TRect FAreaRect;
  std::unique_ptr<TMargins> FMargins;
};

using TInCellPlaceBoxArrayVx = std::vector<TInCellPlaceBoxVx*>;

// The root place boxes of the visible cells of one grid, by buffer column
// and row: fixed cells, then the visible roll cells, then the contra cells
// of each axis. Rebuilt at most once after each invalidation (a change, a
// scroll); the buffer only grows and its boxes are reused.
class TCellPlaceBoxVisibleListVx : public TPersistent {
  VX_CLASS(TCellPlaceBoxVisibleListVx, TPersistent)
 public:
  explicit TCellPlaceBoxVisibleListVx(TCustomDBAxisGridVx* AGrid) : FGrid(AGrid) {}
  ~TCellPlaceBoxVisibleListVx() override;

  void Invalidate() { FBufferValid = false; }
  // Rebuilds the buffer when it is not valid.
  void ValidateBuffer();
  // The box at buffer coordinates; nil outside the allocated buffer.
  TInCellPlaceBoxVx* GetPlaceBox(Integer ACol, Integer ARow) const;
  TInCellPlaceBoxVx* PlaceBox(Integer ACol, Integer ARow) const { return GetPlaceBox(ACol, ARow); }
  // Grid cell coordinates to buffer coordinates, each axis by itself.
  TGridCoord GridToPlaceBoxArrayCoord(const TGridCoord& GridCoord) const;
  // Grows the buffer to at least that size; never shrinks.
  void SetColRowCount(Integer AColCount, Integer ARowCount);
  // Clears every box, keeping them.
  void Clear();
  // Frees every box and the buffer.
  void Reset();
  // Fills every visible cell's box through the grid's
  // UpdatePlaceBoxListForCell, block by block.
  void UpdateData();

  bool BufferValid() const { return FBufferValid; }
  TCustomDBAxisGridVx* Grid() const { return FGrid; }
  // Allocated buffer columns, and rows of one buffer column.
  Integer BufferColCount() const { return static_cast<Integer>(FBuffer.size()); }
  Integer BufferRowCount(Integer ACol) const;

 private:
  void UpdateRange(Integer BufCol, Integer BufRow, Integer ColCount, Integer RowCount, Integer GridCol,
                   Integer GridRow);

  std::vector<TInCellPlaceBoxArrayVx> FBuffer;
  bool FBufferValid = false;
  TCustomDBAxisGridVx* FGrid;
};

// ===========================================================================
// Data link and field map
// ===========================================================================

// The axis grid's link to its data set. It forwards the framework's
// notifications to the grid and holds the field map: entry i is the index
// in the data set's Fields of the field that bar position i shows, or -1.
class TAxisGridDataLinkVx : public TDataLink {
  VX_CLASS(TAxisGridDataLinkVx, TDataLink)
 public:
  // The map never grows beyond this many entries.
  static constexpr Integer MaxMapSize = 0x0FFFFFFF;

  explicit TAxisGridDataLinkVx(TCustomDBAxisGridVx* AGrid);
  ~TAxisGridDataLinkVx() override;

  // Appends the field of the name (-1 in a sparse map when there is none);
  // always true. A dense map raises the framework's error for an unknown name.
  bool AddMapping(const String& FieldName);
  void ClearMapping();
  // The current record was changed through the grid.
  void Modified() { FModified = true; }
  // Re-reads a record changed through the grid, else cancels the grid's editing.
  void Reset();
  Integer MoveBy(Integer Distance) { return TDataLink::MoveBy(Distance); }

  // The field at map position I; nil outside the map or for an entry of -1.
  TField* GetFields(Integer I) const;
  TField* Fields(Integer I) const { return GetFields(I); }
  Integer FieldCount() const { return FFieldCount; }
  // The data set's DefaultFields, false when a sparse map has a hole.
  bool GetDefaultFields() const;
  bool DefaultFields() const { return GetDefaultFields(); }
  bool SparseMap() const { return FSparseMap; }
  void SetSparseMap(bool Value) { FSparseMap = Value; }
  // Set while the grid's UpdateData runs, or while a bar writes its value
  // (UpdateData does nothing then).
  bool InUpdateData() const { return FInUpdateData; }
  void SetInUpdateData(bool Value) { FInUpdateData = Value; }
  TCustomDBAxisGridVx* Grid() const { return FGrid; }
  // Allocated map entries.
  Integer FieldMapSize() const { return FFieldMapSize; }
  bool IsModified() const { return FModified; }
  const TBookmark& LastBookmark() const { return FLastBookmark; }
  TDataSetState LastDataSetState() const { return FLastDataSetState; }
  // -1 outside the map, else the entry.
  Integer GetMappedIndex(Integer Index) const;

 protected:
  void ActiveChanged() override;
  void CheckBrowseMode() override;
  void DataEvent(TDataEvent Event, NativeInt Info) override;
  void DataSetChanged() override;
  void DataSetScrolled(Integer Distance) override;
  void EditingChanged() override;
  void FocusControl(TField** Field) override;
  void LayoutChanged() override;
  void RecordChanged(TField* Field) override;
  void UpdateData() override;

  bool FModified = false;
  TBookmark FLastBookmark;
  TDataSetState FLastDataSetState = dsInactive;

 private:
  friend class TCustomDBAxisGridVx;
  void TakeBookmark();

  Integer FFieldCount = 0;
  std::vector<Integer> FFieldMap;
  Integer FFieldMapSize = 0;
  TCustomDBAxisGridVx* FGrid;
  bool FInUpdateData = false;
  bool FSparseMap = false;
};

// ===========================================================================
// Bar edit buttons and drop-down call parameters
// ===========================================================================

// The button style a bar shows; cbsAuto lets the bar's type decide whether
// the main button shows, cbsNone hides it.
enum TCellButtonStyleVx { cbsAuto, cbsEllipsis, cbsNone, cbsUpDown, cbsDropDown, cbsAltUpDown, cbsAltDropDown };
VX_ENUM_NAMES(TCellButtonStyleVx, cbsAuto, cbsEllipsis, cbsNone, cbsUpDown, cbsDropDown, cbsAltUpDown,
              cbsAltDropDown)

// An edit button of a bar: in the grid's in-place editor or its buttons
// box, and drawn in the bar's cells. Its collection's owner is the bar.
class TAxisBarEditButtonVx : public TEditButtonVx, public IInCellControlVx {
  VX_CLASS(TAxisBarEditButtonVx, TEditButtonVx)
 public:
  // The collection's owner must be a TAxisBarVx (EInvalidCast otherwise).
  explicit TAxisBarEditButtonVx(TCollection* Collection);
  // A button of an edit control, without a bar.
  explicit TAxisBarEditButtonVx(TWinControl* EditControl);
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override { return TEditButtonVx::QueryInterface(IID, Obj); }
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

  TAxisBarVx* AxisBar() const { return FAxisBar; }

  // The in-cell control contract: a press goes on to the editor; the mouse
  // is otherwise the editor's business.
  bool IsMouseDownPassToEditor() override;
  void Draw(TCanvas* Canvas, const TGridCoord& Cell, const TGridCoord& AreaCell, TAxisBarVx* AxisBar,
            const TRect& CellRect, TAxisColCellParamsVx* CellParams, TInCellPlaceBoxVx* PlaceBox) override;
  void MouseDown(Integer Col, Integer Row, TInCellPlaceBoxVx* PlaceBox, TMouseButton Button, TShiftState Shift,
                 Integer X, Integer Y) override;
  void MouseUp(Integer Col, Integer Row, TInCellPlaceBoxVx* PlaceBox, TMouseButton Button, TShiftState Shift,
               Integer X, Integer Y) override;
  void MouseClick(Integer Col, Integer Row, TInCellPlaceBoxVx* PlaceBox, TMouseButton Button, TShiftState Shift,
                  Integer X, Integer Y) override;
  void CancelMode(TInCellPlaceBoxVx* PlaceBox) override;

 protected:
  // A bar's main button, made by the bar itself.
  TAxisBarEditButtonVx(TAxisBarVx* AxisBar, std::nullptr_t);
  TDropDownFormCallParamsVx* CreateDropDownFormParams() override;

  TAxisBarVx* FAxisBar = nullptr;

 private:
  void InitBarParams();
};

// A further edit button of a bar: visible from construction, Alt+Down.
class TAxisBarVisibleEditButtonVx : public TAxisBarEditButtonVx {
  VX_CLASS(TAxisBarVisibleEditButtonVx, TAxisBarEditButtonVx)
 public:
  explicit TAxisBarVisibleEditButtonVx(TCollection* Collection);
  explicit TAxisBarVisibleEditButtonVx(TWinControl* EditControl);
};

// The bar's main edit button. It carries the bar's ButtonStyle; while its
// visibility is not stored it follows DefaultVisible, which the bar's type
// decides.
class TAxisBarMainEditButtonVx : public TAxisBarEditButtonVx {
  VX_CLASS(TAxisBarMainEditButtonVx, TAxisBarEditButtonVx)
 public:
  explicit TAxisBarMainEditButtonVx(TAxisBarVx* AxisBar);

  bool GetVisible() override;
  void SetVisible(bool Value) override;
  bool VisibleStored() const { return FVisibleStored; }
  void SetVisibleStored(bool Value);
  // The visibility the button has while Visible is not stored.
  bool DefaultVisible();

  TCellButtonStyleVx AxisBarButtonStyle();
  void SetAxisBarButtonStyle(TCellButtonStyleVx Value);

 protected:
  TEditButtonDrawBackTimeVx DefaultDrawBackTime() override;

 private:
  bool FVisible = false;
  bool FVisibleStored = false;
};

// The system parameters of a drop-down form opened from a bar button.
class TAxisGridDropDownFormSysParams : public TDropDownFormSysParams {
  VX_CLASS(TAxisGridDropDownFormSysParams, TDropDownFormSysParams)
 public:
  TAxisGridDropDownFormSysParams() = default;
  TAxisBarVx* FAxisBar = nullptr;
  TAxisBarEditButtonVx* FEditButton = nullptr;
  TRect FEditorScreenRect;
  TRect FEditorRect;
  // The place box of the in-cell button that opened the form; nil when the
  // in-place editor opened it.
  TInCellPlaceBoxVx* FPlaceBox = nullptr;
};

// How a bar button opens a drop-down form: the value comes from the
// in-place editor or the bar's field and goes back through the bar.
class TAxisBarDropDownFormCallParamsVx : public TDropDownFormCallParamsVx {
  VX_CLASS(TAxisBarDropDownFormCallParamsVx, TDropDownFormCallParamsVx)
 public:
  explicit TAxisBarDropDownFormCallParamsVx(TAxisBarEditButtonVx* EditButton);

  TAxisBarEditButtonVx* EditButton() const { return FEditButton; }
  // The place box of the in-cell button of this run (nil from the editor).
  TInCellPlaceBoxVx* PlaceBox() const { return FPlaceBox; }
  void SetPlaceBox(TInCellPlaceBoxVx* Value) { FPlaceBox = Value; }

  Variant GetControlValue() override;
  void SetControlValue(const Variant& Value) override;
  void InitDropDownForm(TCustomForm*& Form, TDynVarsVx* DynParams, TDropDownFormSysParams* SysParams) override;
  TDropDownFormSysParams* CreateSysParams() override;
  void InitSysParams(TDropDownFormSysParams* SysParams) override;
  void BeforeOpenDropDownForm(TCustomForm* Form, TDynVarsVx* DynParams, TDropDownFormSysParams* SysParams) override;
  void AfterCloseDropDownForm(bool Accept, TCustomForm* Form, TDynVarsVx* DynParams,
                              TDropDownFormSysParams* SysParams) override;

 protected:
  TInCellPlaceBoxVx* FPlaceBox = nullptr;

 private:
  TAxisBarEditButtonVx* FEditButton;
};

// ===========================================================================
// Cell buttons
// ===========================================================================

enum TEditButtonHorzPlacementVx { ebhpLeftVx, ebhpRightVx };
VX_ENUM_NAMES(TEditButtonHorzPlacementVx, ebhpLeftVx, ebhpRightVx)

// What a cell button is drawn with; reused from draw to draw.
class TCellButtonDrawParamsVx : public TPersistent {
  VX_CLASS(TCellButtonDrawParamsVx, TPersistent)
 public:
  TCellButtonDrawParamsVx() = default;
  // 0 not pressed, 1 pressed (or the upper half), 2 the lower half.
  Integer DownButton = 0;
  // Percent; 0 paints directly, 100 leaves the button invisible.
  Integer Transparency = 0;
  bool DrawButtonBack = false;
  bool HotTrack = false;
  bool Pressed = false;
  bool Enabled = true;
  TCustomImageList* ImageList = nullptr;
  Integer ImageIndex = -1;
  // The cell rectangle.
  const TRect& MasterRect() const { return FMasterRect; }

 private:
  friend class TCellButtonVx;
  TRect FMasterRect;
};

// What a cell button's mouse events are told; reused from event to event.
class TCellButtonMouseParamsVx : public TPersistent {
  VX_CLASS(TCellButtonMouseParamsVx, TPersistent)
 public:
  TCellButtonMouseParamsVx() = default;
  const TGridCoord& Cell() const { return FCell; }
  const TRect& CellRect() const { return FCellRect; }
  // Relative to the cell.
  const TRect& ButtonRect() const { return FButtonRect; }
  bool TopButton() const { return FTopButton; }
  bool AutoRepeat() const { return FAutoRepeat; }
  void SetAutoRepeat(bool Value) { FAutoRepeat = Value; }

 private:
  friend class TCellButtonVx;
  TGridCoord FCell;
  TRect FCellRect;
  TRect FButtonRect;
  bool FTopButton = true;
  bool FAutoRepeat = false;
};

using TCellButtonGetEnabledStateEventVx = std::function<void(TCustomDBAxisGridVx* Grid, TAxisBarVx* AxisBar,
                                                             TCellButtonVx* CellButton, bool& ButtonEnabled)>;
using TDrawCellButtonEventVx = std::function<void(
    TCustomDBAxisGridVx* Grid, TAxisBarVx* AxisBar, TCellButtonVx* CellButton, TCanvas* Canvas,
    const TGridCoord& Cell, const TGridCoord& AreaCell, const TRect& ARect, TCellButtonDrawParamsVx* ButtonDrawParams,
    bool& Handled)>;
using TMouseCellButtonEventVx = std::function<void(
    TCustomDBAxisGridVx* Grid, TAxisBarVx* AxisBar, TCellButtonVx* CellButton, TMouseButton MouseButton,
    TShiftState Shift, const TPoint& InButtonPos, TCellButtonMouseParamsVx* ButtonMouseParams, bool& Handled)>;

// A button drawn inside every data cell of its bar, at the cell's left or
// right edge. A press runs its events, opens its drop-down form or menu,
// steps the cell's value with auto-repeat (an up-down button: at once, after
// 400 ms, then every 100 ms) or triggers the grid's default action. Owns its
// timer and its drawing and mouse parameters.
class TCellButtonVx : public TAxisBarVisibleEditButtonVx {
  VX_CLASS(TCellButtonVx, TAxisBarVisibleEditButtonVx)
 public:
  explicit TCellButtonVx(TCollection* Collection);
  ~TCellButtonVx() override;

  TEditButtonHorzPlacementVx HorzPlacement() const { return FHorzPlacement; }
  void SetHorzPlacement(TEditButtonHorzPlacementVx Value);
  bool Pressable() const { return FPressable; }
  void SetPressable(bool Value) { FPressable = Value; }
  // Drawn pressed in the current row while the button's drop-down form or
  // menu is open; callers repaint.
  bool PersistentDown() const { return FPersistentDown; }
  void SetPersistentDown(bool Value);

  const TCellButtonGetEnabledStateEventVx& OnGetEnabledState() const { return FOnGetEnabledState; }
  void SetOnGetEnabledState(const TCellButtonGetEnabledStateEventVx& Value) { FOnGetEnabledState = Value; }
  const TDrawCellButtonEventVx& OnDraw() const { return FOnDraw; }
  void SetOnDraw(const TDrawCellButtonEventVx& Value) { FOnDraw = Value; }
  const TMouseCellButtonEventVx& OnMouseDown() const { return FOnMouseDown; }
  void SetOnMouseDown(const TMouseCellButtonEventVx& Value) { FOnMouseDown = Value; }
  const TMouseCellButtonEventVx& OnMouseClick() const { return FOnMouseClick; }
  void SetOnMouseClick(const TMouseCellButtonEventVx& Value) { FOnMouseClick = Value; }

  virtual bool GetEnabledState();
  virtual void CheckUpDownComboMouseDown(Integer Col, Integer Row, TInCellPlaceBoxVx* PlaceBox, TMouseButton Button,
                                         TShiftState Shift, Integer X, Integer Y, bool& Handled);
  virtual void MouseDownTimerEvent(TObject* Sender);
  virtual void ResetTimer(Cardinal Interval);
  virtual void RepeatMouseDown();
  virtual void SetTimerForRepress(TInCellPlaceBoxVx* PlaceBox);
  virtual void WaitForRepressTimerEvent(TObject* Sender);
  virtual void DefaultDrawEditButton(TAxisBarVx* AxisBar, TCanvas* Canvas, const TGridCoord& Cell,
                                     const TGridCoord& AreaCell, const TRect& ARect,
                                     TCellButtonDrawParamsVx* DrawParams);

  // Whether the re-press guard after a drop-down menu runs for this box.
  bool PlaceBoxIsWatingRepressed(TInCellPlaceBoxVx* PlaceBox) const;
  // Presses and releases the button in the grid's current cell.
  void DoDownUpAction();

  bool IsMouseDownPassToEditor() override;
  void Draw(TCanvas* Canvas, const TGridCoord& Cell, const TGridCoord& AreaCell, TAxisBarVx* AxisBar,
            const TRect& CellRect, TAxisColCellParamsVx* CellParams, TInCellPlaceBoxVx* PlaceBox) override;
  void MouseDown(Integer Col, Integer Row, TInCellPlaceBoxVx* PlaceBox, TMouseButton Button, TShiftState Shift,
                 Integer X, Integer Y) override;
  void MouseUp(Integer Col, Integer Row, TInCellPlaceBoxVx* PlaceBox, TMouseButton Button, TShiftState Shift,
               Integer X, Integer Y) override;
  void MouseClick(Integer Col, Integer Row, TInCellPlaceBoxVx* PlaceBox, TMouseButton Button, TShiftState Shift,
                  Integer X, Integer Y) override;
  void CancelMode(TInCellPlaceBoxVx* PlaceBox) override;

  // The repeat and re-press timer; nil before its first use.
  TTimer* Timer() const { return FTimer.get(); }
  // 1 upper half, 2 lower half, 0 none.
  Integer UpDownButtonNum() const { return FUpDownButtonNum; }
  TCellButtonDrawParamsVx* ButtonDrawParams() const { return FButtonDrawParams.get(); }

 private:
  TTimer* GetTimer();
  void StopTimer();
  TCustomDBAxisGridVx* Grid() const;

  TEditButtonHorzPlacementVx FHorzPlacement = ebhpRightVx;
  bool FPersistentDown = false;
  std::unique_ptr<TTimer> FTimer;
  Integer FUpDownButtonNum = 0;
  bool FWaitingForRepress = false;
  TInCellPlaceBoxVx* FPressedPlaceBox = nullptr;
  TCellButtonGetEnabledStateEventVx FOnGetEnabledState;
  TDrawCellButtonEventVx FOnDraw;
  std::unique_ptr<TCellButtonDrawParamsVx> FButtonDrawParams;
  std::unique_ptr<TCellButtonMouseParamsVx> FCellButtonMouseParams;
  TMouseCellButtonEventVx FOnMouseDown;
  TMouseCellButtonEventVx FOnMouseClick;
  bool FPressable = true;
};

// The cell buttons of a bar.
class TCellButtonsVx : public TEditButtonsVx {
  VX_CLASS(TCellButtonsVx, TEditButtonsVx)
 public:
  TCellButtonsVx(TPersistent* Owner, TCollectionItemClass ItemClass);
  TCellButtonVx* Add() { return static_cast<TCellButtonVx*>(TEditButtonsVx::Add()); }
  TCellButtonVx* Items(Integer Index) const;
  void SetItems(Integer Index, TCellButtonVx* Value);
  // The first button, in collection order, with this short cut; nil when none.
  TCellButtonVx* GetButtonByShortCut(TShortCut ShortCut) const;
};

// ===========================================================================
// Bar title
// ===========================================================================

// Text orientation of a bar's title: TTextOrientationVx of the tool controls.

// The header cell of one bar: caption, alignment, colour, font, hint, image,
// orientation, popup menu, button behaviour, end ellipsis and tool tips. It
// keeps no assigned-value set of its own: it uses the title bits of its bar's
// AssignedValues, and each property whose bit is clear follows the grid-wide
// title defaults. Owned by its bar; owns its font. The popup menu is not owned.
class TAxisBarTitleVx : public TPersistent {
  VX_CLASS(TAxisBarTitleVx, TPersistent)
 public:
  explicit TAxisBarTitleVx(TAxisBarVx* AxisBar);
  ~TAxisBarTitleVx() override;
  TAxisBarTitleVx(const TAxisBarTitleVx&) = delete;
  TAxisBarTitleVx& operator=(const TAxisBarTitleVx&) = delete;

  void Assign(TPersistent* Source) override;

  TAxisBarVx* AxisBar() const { return FAxisBar; }

  TAlignment Alignment() const;
  void SetAlignment(TAlignment Value);
  String Caption() const;
  // A seen-passthrough bar writes the field's DisplayLabel instead.
  virtual void SetCaption(const String& Value);
  TColor Color() const;
  void SetColor(TColor Value);
  bool EndEllipsis() const;
  void SetEndEllipsis(bool Value);
  // Without an assigned font the default title font is copied in first.
  TFont* Font();
  void SetFont(TFont* Value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  TImageIndex ImageIndex() const { return FImageIndex; }
  void SetImageIndex(TImageIndex Value);
  TTextOrientationVx Orientation() const;
  void SetOrientation(TTextOrientationVx Value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  bool TitleButton() const;
  void SetTitleButton(bool Value);
  bool ToolTips() const;
  void SetToolTips(bool Value);

  TAlignment DefaultAlignment() const;
  String DefaultCaption() const;
  TColor DefaultColor() const;
  bool DefaultEndEllipsis() const;
  TFont* DefaultFont() const;
  TTextOrientationVx DefaultOrientation() const;
  bool DefaultTitleButton() const;
  bool DefaultToolTips() const;

  // Copies the default title font in unless the font is assigned.
  void RefreshDefaultFont();
  // Clears the title's assigned bits and caption.
  virtual void RestoreDefaults();

  bool IsAlignmentStored() const;
  bool IsCaptionStored() const;
  bool IsColorStored() const;
  bool IsEndEllipsisStored() const;
  bool IsFontStored() const;
  bool IsOrientationStored() const;
  bool IsTitleButtonStored() const;
  bool IsToolTipsStored() const;

  // Mask of the title's bits in the bar's AssignedValues.
  static constexpr UInt64 TitleValuesMask = 0x1FE0;

 protected:
  void FontChanged(TObject* Sender);

  bool FTitleButton = false;

 private:

  TAlignment FAlignment = taLeftJustify;
  TAxisBarVx* FAxisBar;
  String FCaption;
  TColor FColor = clBtnFace;
  bool FEndEllipsis = false;
  std::unique_ptr<TFont> FFont;
  String FHint;
  TImageIndex FImageIndex = -1;
  TTextOrientationVx FOrientation = tohHorizontal;
  TPopupMenu* FPopupMenu = nullptr;
  bool FToolTips = false;
};

// ===========================================================================
// Column drop-down box settings
// ===========================================================================

enum TDBLookupGridVxOption {
  dlgColumnResizeVx, dlgColLinesVx, dlgRowLinesVx, dlgAutoSortMarkingVx, dlgMultiSortMarkingVx, dlgAutoFitRowHeightVx
};
VX_ENUM_NAMES(TDBLookupGridVxOption, dlgColumnResizeVx, dlgColLinesVx, dlgRowLinesVx, dlgAutoSortMarkingVx,
              dlgMultiSortMarkingVx, dlgAutoFitRowHeightVx)
using TDBLookupGridVxOptions = TSet<TDBLookupGridVxOption, 6>;
VX_SET_NAME(TDBLookupGridVxOptions)

// The popup lookup grid's events that a bar republishes (OnDropDownBox*).
// Sender is the lookup grid and Column one of its own columns: a data-grid
// column, a class of the unit above this one that these types only name.
class TColumnVx;
using TCheckTitleVxBtnEvent =
    std::function<void(TObject* Sender, Integer ACol, TColumnVx* Column, bool& Enabled)>;
using TDrawColumnVxCellEvent = std::function<void(TObject* Sender, const TRect& Rect, Integer DataCol,
                                                  TColumnVx* Column, TGridDrawState State)>;
using TGetCellVxParamsEvent = std::function<void(TObject* Sender, TColumnVx* Column, TFont* AFont,
                                                 TColor& Background, TGridDrawState State)>;
using TTitleVxClickEvent = std::function<void(TObject* Sender, Integer ACol, TColumnVx* Column)>;

// What a drop-down box's settings reach of the popup lookup grid that shows
// the list. The lookup grid (a data grid, above this unit) implements it; the
// settings object never sees that class itself.
class ILookupGridViewVx {
 public:
  // The popup grid's own events, which the bar's OnDropDownBox* events are.
  virtual const TCheckTitleVxBtnEvent& OnCheckButton() = 0;
  virtual void SetOnCheckButton(TCheckTitleVxBtnEvent Value) = 0;
  virtual const TDrawColumnVxCellEvent& OnDrawColumnCell() = 0;
  virtual void SetOnDrawColumnCell(TDrawColumnVxCellEvent Value) = 0;
  virtual const TGetCellVxParamsEvent& OnGetCellParams() = 0;
  virtual void SetOnGetCellParams(TGetCellVxParamsEvent Value) = 0;
  virtual const TNotifyEvent& OnSortMarkingChanged() = 0;
  virtual void SetOnSortMarkingChanged(TNotifyEvent Value) = 0;
  virtual const TTitleVxClickEvent& OnTitleBtnClick() = 0;
  virtual void SetOnTitleBtnClick(TTitleVxClickEvent Value) = 0;
  virtual TBaseColumnsVx* Columns() = 0;
  virtual TCustomColumnDefValuesVx* ColumnDefValues() = 0;
  virtual bool SortLocal() = 0;
  virtual void SetSortLocal(bool Value) = 0;
  virtual Integer RowHeight() = 0;
  virtual void SetRowHeight(Integer Value) = 0;
  virtual Integer RowLines() = 0;
  virtual void SetRowLines(Integer Value) = 0;

 protected:
  ~ILookupGridViewVx() = default;
};

// The owner of a drop-down box (a bar or a lookup combo box) that holds the
// popup lookup grid the box's forwarded settings live in.
class ILookupGridOwner : public virtual IInterface {
  VX_INTERFACE(ILookupGridOwner, "{2A1F4552-15C3-4359-ADAB-F2F6719FAA97}")
 public:
  virtual void SetDropDownBoxListSource(TDataSource* ListSource) = 0;
  // Null when there is no popup grid to forward to.
  virtual ILookupGridViewVx* GetLookupGrid() = 0;
  virtual TDBLookupGridVxOptions GetOptions() = 0;
  virtual void SetOptions(TDBLookupGridVxOptions Value) = 0;
};

// The persistent settings of a bar's drop-down list: the list source and
// fields, filtering while the user types, and the look of the popup grid.
// Columns, ColumnDefValues, Options and SortLocal are not kept here but in
// the popup grid, reached through the owner's ILookupGridOwner; without that
// interface reads give nil, empty or false and writes do nothing. Owns its
// special row; the list source is not owned.
class TColumnDropDownBoxVx : public TPersistent {
  VX_CLASS(TColumnDropDownBoxVx, TPersistent)
 public:
  using TCreateArg = TPersistent;
  explicit TColumnDropDownBoxVx(TPersistent* Owner);
  ~TColumnDropDownBoxVx() override;
  TColumnDropDownBoxVx(const TColumnDropDownBoxVx&) = delete;
  TColumnDropDownBoxVx& operator=(const TColumnDropDownBoxVx&) = delete;

  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() override { return FOwner; }
  // "DropDownBox", after the owner's name path and a dot when it has one.
  String GetNamePath() override;

  // The first of the ";"-separated ListFieldNames.
  virtual String GetActualListField();
  // The list data set's wildcard for several characters: an in-memory
  // table's own, else its registered data-set features', else "*".
  String GetLikeWildcardForSeveralCharacters();
  // Whether the popup grid's columns are customised (they are then stored).
  bool StoreColumns();

  TDropDownAlign Align() const { return FAlign; }
  void SetAlign(TDropDownAlign Value) { FAlign = Value; }
  bool AutoDrop() const { return FAutoDrop; }
  void SetAutoDrop(bool Value) { FAutoDrop = Value; }
  bool AutoFitColWidths() const { return FAutoFitColWidths; }
  void SetAutoFitColWidths(bool Value) { FAutoFitColWidths = Value; }
  TCustomColumnDefValuesVx* ColumnDefValues();
  void SetColumnDefValues(TCustomColumnDefValuesVx* Value);
  TBaseColumnsVx* Columns();
  void SetColumns(TBaseColumnsVx* Value);
  const String& ListFieldNames() const { return FListFieldNames; }
  void SetListFieldNames(const String& Value) { FListFieldNames = Value; }
  TDataSource* ListSource() const { return FListSource; }
  void SetListSource(TDataSource* Value);
  bool ListSourceAutoFilter() const { return FListSourceAutoFilter; }
  void SetListSourceAutoFilter(bool Value) { FListSourceAutoFilter = Value; }
  bool ListSourceAutoFilterAllColumns() const { return FListSourceAutoFilterAllColumns; }
  void SetListSourceAutoFilterAllColumns(bool Value) { FListSourceAutoFilterAllColumns = Value; }
  TLSAutoFilterTypeVx ListSourceAutoFilterType() const { return FListSourceAutoFilterType; }
  void SetListSourceAutoFilterType(TLSAutoFilterTypeVx Value) { FListSourceAutoFilterType = Value; }
  TDBLookupGridVxOptions Options();
  void SetOptions(TDBLookupGridVxOptions Value);
  Integer RowHeight() const { return FRowHeight; }
  void SetRowHeight(Integer Value);
  Integer RowLines() const { return FRowLines; }
  void SetRowLines(Integer Value);
  Integer Rows() const { return FRows; }
  void SetRows(Integer Value) { FRows = GridDropDownRowsInRangeVx(Value); }
  bool ShowTitles() const { return FShowTitles; }
  void SetShowTitles(bool Value) { FShowTitles = Value; }
  bool Sizable() const { return FSizable; }
  void SetSizable(bool Value) { FSizable = Value; }
  bool SortLocal();
  void SetSortLocal(bool Value);
  TSpecRowVx* SpecRow() const { return FSpecRow.get(); }
  void SetSpecRow(TSpecRowVx* Value);
  bool UseMultiTitle() const { return FUseMultiTitle; }
  void SetUseMultiTitle(bool Value) { FUseMultiTitle = Value; }
  // -1 fits the columns, 0 takes the editor's width.
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value) { FWidth = GridDropDownWidthInRangeVx(Value); }

  // Stored rules of the published properties that keep no value here.
  bool IsOptionsStored();
  bool IsSortLocalStored();

 private:
  ILookupGridOwner* LookupGridOwner() const;
  ILookupGridViewVx* LookupGrid() const;

  TDropDownAlign FAlign = daLeft;
  bool FAutoDrop = false;
  bool FAutoFitColWidths = true;
  String FListFieldNames;
  TDataSource* FListSource = nullptr;
  bool FListSourceAutoFilter = false;
  bool FListSourceAutoFilterAllColumns = false;
  TLSAutoFilterTypeVx FListSourceAutoFilterType = lsftBeginsWithVx;
  TPersistent* FOwner;
  Integer FRowHeight = 0;
  Integer FRowLines = 0;
  Integer FRows = 0;
  bool FShowTitles = false;
  bool FSizable = false;
  std::unique_ptr<TSpecRowVx> FSpecRow;
  bool FUseMultiTitle = false;
  Integer FWidth = 0;
};

// ===========================================================================
// Grid-wide bar defaults and bar lists
// ===========================================================================

// The grid-wide defaults of bar titles: what a title whose own value is not
// assigned shows. Alignment and Color are assigned values of their own (they
// otherwise follow the grid's title defaults); the other four are plain.
// Owned by its TAxisBarDefValuesVx.
enum TAxisBarCaptionDefValuesVxValue { cvdpTitleColorVx, cvdpTitleAlignmentVx };
VX_ENUM_NAMES(TAxisBarCaptionDefValuesVxValue, cvdpTitleColorVx, cvdpTitleAlignmentVx)
using TAxisBarCaptionDefValuesVxValues = TSet<TAxisBarCaptionDefValuesVxValue, 2>;
VX_SET_NAME(TAxisBarCaptionDefValuesVxValues)

class TAxisBarCaptionDefValuesVx : public TPersistent {
  VX_CLASS(TAxisBarCaptionDefValuesVx, TPersistent)
 public:
  explicit TAxisBarCaptionDefValuesVx(TAxisBarDefValuesVx* AxisBarDefValues);
  void Assign(TPersistent* Source) override;

  TAxisBarCaptionDefValuesVxValues AssignedValues() const { return FAssignedValues; }
  TAxisBarDefValuesVx* ColumnDefValues() const { return FColumnDefValues; }

  TAlignment Alignment() const;
  void SetAlignment(TAlignment Value);
  TColor Color() const;
  void SetColor(TColor Value);
  bool EndEllipsis() const { return FEndEllipsis; }
  void SetEndEllipsis(bool Value);
  TTextOrientationVx Orientation() const { return FOrientation; }
  void SetOrientation(TTextOrientationVx Value);
  bool TitleButton() const { return FTitleButton; }
  void SetTitleButton(bool Value) { FTitleButton = Value; }
  bool ToolTips() const { return FToolTips; }
  void SetToolTips(bool Value) { FToolTips = Value; }

  TAlignment DefaultAlignment() const;
  TColor DefaultColor() const;
  bool IsAlignmentStored() const;
  bool IsColorStored() const;

 private:
  TCustomDBAxisGridVx* Grid() const;

  TAlignment FAlignment = taLeftJustify;
  TAxisBarCaptionDefValuesVxValues FAssignedValues;
  TColor FColor = clBtnFace;
  TAxisBarDefValuesVx* FColumnDefValues;
  bool FEndEllipsis = false;
  TTextOrientationVx FOrientation = tohHorizontal;
  bool FTitleButton = false;
  bool FToolTips = false;
};

// The grid-wide defaults of the bars of one grid: what a bar property whose
// own value is not assigned reads. Owned by its grid (AxisBarDefValues); owns
// the title defaults. The grid is not owned.
class TAxisBarDefValuesVx : public TPersistent {
  VX_CLASS(TAxisBarDefValuesVx, TPersistent)
 public:
  explicit TAxisBarDefValuesVx(TCustomDBAxisGridVx* Grid);
  ~TAxisBarDefValuesVx() override;
  TAxisBarDefValuesVx(const TAxisBarDefValuesVx&) = delete;
  TAxisBarDefValuesVx& operator=(const TAxisBarDefValuesVx&) = delete;

  // Layout, HighlightRequired and EditButtonDrawBackTime stay the target's.
  void Assign(TPersistent* Source) override;

  TCustomDBAxisGridVx* Grid() const { return FGrid; }

  bool AlwaysShowEditButton() const { return FAlwaysShowEditButton; }
  void SetAlwaysShowEditButton(bool Value);
  bool AutoDropDown() const { return FAutoDropDown; }
  void SetAutoDropDown(bool Value) { FAutoDropDown = Value; }
  bool DblClickNextVal() const { return FDblClickNextVal; }
  void SetDblClickNextVal(bool Value) { FDblClickNextVal = Value; }
  bool DropDownShowTitles() const { return FDropDownShowTitles; }
  void SetDropDownShowTitles(bool Value) { FDropDownShowTitles = Value; }
  bool DropDownSizing() const { return FDropDownSizing; }
  void SetDropDownSizing(bool Value) { FDropDownSizing = Value; }
  TEditButtonDrawBackTimeVx EditButtonDrawBackTime() const { return FEditButtonDrawBackTime; }
  void SetEditButtonDrawBackTime(TEditButtonDrawBackTimeVx Value);
  bool EndEllipsis() const { return FEndEllipsis; }
  void SetEndEllipsis(bool Value);
  bool HighlightRequired() const { return FHighlightRequired; }
  void SetHighlightRequired(bool Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  TAxisBarCaptionDefValuesVx* Title() const { return FTitle.get(); }
  void SetTitle(TAxisBarCaptionDefValuesVx* Value);
  bool ToolTips() const { return FToolTips; }
  void SetToolTips(bool Value) { FToolTips = Value; }

 protected:
  // Descendants return their own title-defaults class.
  virtual TAxisBarCaptionDefValuesVx* CreateAxisBarCaptionDefValues();
  // Finishes construction with the virtual factory; descendants' constructors
  // call it again after their own part is made.
  void CreateTitleDefaults();

 private:
  void GridInvalidate();

  bool FAlwaysShowEditButton = false;
  bool FAutoDropDown = false;
  bool FDblClickNextVal = false;
  bool FDropDownShowTitles = false;
  bool FDropDownSizing = false;
  TEditButtonDrawBackTimeVx FEditButtonDrawBackTime = edbtAlwaysVx;
  bool FEndEllipsis = false;
  TCustomDBAxisGridVx* FGrid;
  bool FHighlightRequired = false;
  TTextLayout FLayout = tlTop;
  std::unique_ptr<TAxisBarCaptionDefValuesVx> FTitle;
  bool FToolTips = false;
};

// The type under which the column defaults of a data grid (and of a lookup
// drop-down grid) are handed around.
class TCustomColumnDefValuesVx : public TAxisBarDefValuesVx {
  VX_CLASS(TCustomColumnDefValuesVx, TAxisBarDefValuesVx)
 public:
  explicit TCustomColumnDefValuesVx(TCustomDBAxisGridVx* Grid) : TAxisBarDefValuesVx(Grid) {}
};

// The default of the data grid's footers' tool-tips flag.
class TColumnFooterDefValuesVx : public TPersistent {
  VX_CLASS(TColumnFooterDefValuesVx, TPersistent)
 public:
  TColumnFooterDefValuesVx() = default;
  void Assign(TPersistent* Source) override;
  bool ToolTips() const { return FToolTips; }
  void SetToolTips(bool Value) { FToolTips = Value; }

 private:
  bool FToolTips = false;
};

// An ordered list of bars that does not own them (the grid's visible bars).
class TAxisBarsVxList : public TObjectList {
  VX_CLASS(TAxisBarsVxList, TObjectList)
 public:
  TAxisBarsVxList() : TObjectList(false) {}
  TAxisBarVx* Items(Integer Index) const;
  void SetItems(Integer Index, TAxisBarVx* Value);
  // Empties this list and appends every bar of List in order.
  void Assign(TAxisBarsVxList* List);
};

// The further edit buttons of a bar, typed for the bar's buttons.
class TAxisBarEditButtonsVx : public TEditButtonsVx {
  VX_CLASS(TAxisBarEditButtonsVx, TEditButtonsVx)
 public:
  TAxisBarEditButtonsVx(TPersistent* Owner, TCollectionItemClass ItemClass) : TEditButtonsVx(Owner, ItemClass) {}
  TAxisBarEditButtonVx* Add();
  TAxisBarEditButtonVx* Items(Integer Index) const;
  void SetItems(Integer Index, TAxisBarEditButtonVx* Value);
};

// ===========================================================================
// Axis bar: assigned values and the bar's own types
// ===========================================================================

// The properties of a bar (and of its title) that can hold a value of their
// own; a property whose member is not in the bar's AssignedValues follows its
// default. The numbers are the members' bits in stored sets.
enum TAxisBarVxValue {
  cvColor, cvWidth, cvFont, cvAlignment, cvReadOnly, cvTitleColor, cvTitleCaption, cvTitleAlignment, cvTitleFont,
  cvTitleButton, cvTitleEndEllipsis, cvTitleToolTips, cvTitleOrientation, cvImeMode, cvImeName, cvWordWrap,
  cvLookupDisplayFields, cvCheckboxes, cvAlwaysShowEditButton, cvEndEllipsis, cvAutoDropDown, cvDblClickNextVal,
  cvToolTips, cvDropDownSizing, cvDropDownShowTitles, cvLayout, cvHighlightRequired, cvBiDiMode, cvTextEditing
};
VX_ENUM_NAMES(TAxisBarVxValue, cvColor, cvWidth, cvFont, cvAlignment, cvReadOnly, cvTitleColor, cvTitleCaption,
              cvTitleAlignment, cvTitleFont, cvTitleButton, cvTitleEndEllipsis, cvTitleToolTips, cvTitleOrientation,
              cvImeMode, cvImeName, cvWordWrap, cvLookupDisplayFields, cvCheckboxes, cvAlwaysShowEditButton,
              cvEndEllipsis, cvAutoDropDown, cvDblClickNextVal, cvToolTips, cvDropDownSizing, cvDropDownShowTitles,
              cvLayout, cvHighlightRequired, cvBiDiMode, cvTextEditing)
using TAxisBarVxValues = TSet<TAxisBarVxValue, 29>;
VX_SET_NAME(TAxisBarVxValues)

// Events of a bar's cells.
using TAxisBarNotifyEventVx = std::function<void(TCustomDBAxisGridVx* Grid, TAxisBarVx* AxisBar)>;
using TColCellUpdateDataEventVx =
    std::function<void(TObject* Sender, String& Text, Variant& Value, bool& UseText, bool& Handled)>;
using TDBAxisGridShowDropDownFormEventVx =
    std::function<void(TCustomDBAxisGridVx* Grid, TAxisBarVx* Column, TEditButtonVx* Button,
                       TCustomForm*& DropDownForm, TDynVarsVx* DynParams)>;
using TDBAxisGridCloseDropDownFormEventVx =
    std::function<void(TCustomDBAxisGridVx* Grid, TAxisBarVx* Column, TEditButtonVx* Button, bool Accept,
                       TCustomForm* DropDownForm, TDynVarsVx* DynParams)>;

// ===========================================================================
// Axis bar: types of the bar's values and its data list box
// ===========================================================================

// The kind of data a bar shows (TAxisBarVx::GetBarType); the drawing code
// relies on the order of the tests that choose it.
enum TAxisBarVxType {
  ctCommon, ctPickList, ctLookupField, ctKeyPickList, ctKeyImageList, ctCheckboxes, ctGraphicData, ctDataList
};
VX_ENUM_NAMES(TAxisBarVxType, ctCommon, ctPickList, ctLookupField, ctKeyPickList, ctKeyImageList, ctCheckboxes,
              ctGraphicData, ctDataList)

// The popup box of a bar's drop-down list data: a form holding an inner
// lookup grid over the list source. The lookup grid unit implements it and
// installs CreatePopupDataGridBoxProcVx; without that a bar has no data
// list box and its list styles do nothing.
// It is an inactive popup: it never takes the activation or the focus.
class TPopupDataGridBoxVx : public TPopupInactiveFormVx {
  VX_CLASS(TPopupDataGridBoxVx, TPopupInactiveFormVx)
 public:
  explicit TPopupDataGridBoxVx(TComponent* AOwner) : TPopupInactiveFormVx(AOwner) {}

  // The inner grid's axis-bar owner (the bar's drop-down box).
  virtual void SetAxisBarOwner(TPersistent* Owner) = 0;
  // Unaligns the inner grid so that its size can be set directly.
  virtual void StartInitSize() = 0;
  // The box takes the inner grid's height; the grid fills the box again.
  virtual void StopInitSize() = 0;
  virtual Integer RowCount() = 0;
  // Below 1 counts as 1, above 100 as 100.
  virtual void SetRowCount(Integer Value) = 0;
  virtual Integer CalcAutoHeightForRowCount(Integer Rows) = 0;
  virtual Integer GetColumnsWidthToFit() = 0;
  virtual bool ShowTitles() = 0;
  virtual void SetShowTitles(bool Value) = 0;
  virtual String KeyFieldName() = 0;
  virtual void SetKeyFieldName(const String& Value) = 0;
  virtual Integer ListFieldIndex() = 0;
  virtual void SetListFieldIndex(Integer Value) = 0;
  virtual String ListFieldName() = 0;
  virtual void SetListFieldName(const String& Value) = 0;
  // The fields the list shows, in order.
  virtual TFieldsArrVx ListFields() = 0;
  virtual TDataSource* ListSource() = 0;
  virtual void SetListSource(TDataSource* Value) = 0;
  virtual Variant KeyValue() = 0;
  virtual void SetKeyValue(const Variant& Value) = 0;
  // Moves the inner grid to the record of its key value; true when found.
  virtual bool LocateKey() = 0;
  // The text of the inner grid's selected record.
  virtual String SelectedItem() = 0;
  virtual TSpecRowVx* SpecRow() = 0;
  virtual void SetSpecRow(TSpecRowVx* Value) = 0;
  virtual bool AutoFitColWidths() = 0;
  virtual void SetAutoFitColWidths(bool Value) = 0;
  virtual bool UseMultiTitle() = 0;
  virtual void SetUseMultiTitle(bool Value) = 0;
  virtual TPersistent* TitleParams() = 0;
  virtual bool SizeGripAlwaysShow() = 0;
  virtual void SetSizeGripAlwaysShow(bool Value) = 0;
  virtual bool SizeGripResized() = 0;
  virtual void SetSizeGripResized(bool Value) = 0;
  virtual TRect DataRect() = 0;
  virtual void ResetHighlightSubstr(const String& Text) = 0;
  virtual bool DrawMemoText() = 0;
  virtual void SetDrawMemoText(bool Value) = 0;
  virtual TDBLookupGridVxOptions Options() = 0;
  virtual void SetOptions(TDBLookupGridVxOptions Value) = 0;
  // The inner lookup grid.
  virtual ILookupGridViewVx* LookupGrid() = 0;

  const TMovedEvent& OnColumnMoved() const { return FOnColumnMoved; }
  void SetOnColumnMoved(const TMovedEvent& Value) { FOnColumnMoved = Value; }
  const TCloseUpEventVx& OnMouseCloseUp() const { return FOnMouseCloseUp; }
  void SetOnMouseCloseUp(const TCloseUpEventVx& Value) { FOnMouseCloseUp = Value; }

 private:
  TMovedEvent FOnColumnMoved;
  TCloseUpEventVx FOnMouseCloseUp;
};

// The text of a field under a display format: the field's DisplayText
// without a format, empty for a null value, numbers and dates formatted. A
// field the format does not apply to (strings, Booleans, aggregates of
// other types) shows its DisplayText.
String FormatFieldDisplayValue(TField* Field, const String& Format);

// Makes a bar's data list box (no owner given: the bar owns it).
using TCreatePopupDataGridBoxProcVx = TPopupDataGridBoxVx* (*)(TComponent* AOwner);
// Nil until the lookup grid unit installs its box class.
extern TCreatePopupDataGridBoxProcVx CreatePopupDataGridBoxProcVx;

// The text filter a bar puts on its drop-down list data set: the data
// set, the OnFilterRecord handler the bar replaced, and the identity of the
// handler the bar installed (its token). It hears the data set's free
// notification, and when it goes (with its bar) it puts the old handler
// back if the bar's is still installed, so the data set never calls a
// freed bar.
class TAxisBarSearchFilterHookVx : public TComponent {
  VX_CLASS(TAxisBarSearchFilterHookVx, TComponent)
 public:
  explicit TAxisBarSearchFilterHookVx(TAxisBarVx* AxisBar);
  ~TAxisBarSearchFilterHookVx() override;

  TDataSet* DataSet() const { return FDataSet; }
  // Whether the data set's OnFilterRecord is the handler Install put there.
  bool Installed() const;
  // Remembers DataSet's handler and puts the bar's SearchFilterEvent there
  // (nothing when it is already there).
  void Install(TDataSet* DataSet);
  // When the bar's handler is still installed: the remembered handler goes
  // back and the data set is refiltered (it stays filtered). Then forgets
  // the data set.
  void Restore();
  // The handler the bar replaced; runs before the bar's own test.
  const TFilterRecordEvent& LastFilterEvent() const { return FLastFilterEvent; }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TAxisBarVx* FAxisBar;
  TDataSet* FDataSet = nullptr;
  TFilterRecordEvent FLastFilterEvent;
  // Shared with the installed handler; its address is the identity.
  std::shared_ptr<int> FToken;
};

// The cell parameters all bars share for their questions to
// GetColCellParams (links, stepping), made by the first asking grid's
// CreateColCellParamsVx.
TAxisColCellParamsVx* AxisBarSharedCellParamsVx(TCustomDBAxisGridVx* Grid);
// Frees them; the unit's shut-down calls it.
void FreeAxisBarSharedCellParamsVx();

// A menu item of a bar's popup menu that carries the bar it acts on.
class TAxisBarVxMenuItem : public TMenuItemVx {
  VX_CLASS(TAxisBarVxMenuItem, TMenuItemVx)
 public:
  explicit TAxisBarVxMenuItem(TComponent* AOwner) : TMenuItemVx(AOwner) {}
  TAxisBarVx* AxisBar = nullptr;
};

// ===========================================================================
// Axis bar
// ===========================================================================

// One bar of an axis grid: a collection item of the grid's bar collection
// that binds one field of the grid's data set to one line of cells (a column
// of the data grid, a row of the vertical grid). Each customisable property
// either holds a value of its own (its member is in AssignedValues) or follows
// a default read from the field, the grid or the grid's bar defaults. The bar
// owns its title, font, buttons, lists, drop-down box, special row, MRU list,
// lookup data and dynamic properties; it does not own the image list, the
// popup menu, the field or the drop-down box's list source. Its interfaces do
// not count references: the collection frees the bar.
class TAxisBarVx : public TCollectionItem,
                   public TNoRefCountInterface,
                   public IEditButtonsOwnerVx,
                   public ILookupGridOwner,
                   public IDBLookupDataOwnerVx {
  VX_CLASS(TAxisBarVx, TCollectionItem)
  friend class TGridAxisBarsVx;

 public:
  // --- binding, assigned values and defaults -------------------------------
  explicit TAxisBarVx(TCollection* Collection);
  ~TAxisBarVx() override;

  // From another bar inside one update of the collection; see the source for
  // what is copied.
  void Assign(TPersistent* Source) override;
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

  TCustomDBAxisGridVx* Grid() const { return FGrid; }
  // The lookup data's view of the bar.
  TComponent* GetGrid() override;
  TDataSource* GetGridDataSource() override;
  TField* GetStoredField() override { return FField; }
  // Binds lazily: looks the field up by name when none is cached.
  TField* GetField() override;
  TField* Field() { return GetField(); }
  virtual void SetField(TField* Value);
  // Looks the field up by name (unbound when nothing matches).
  virtual void BindField();
  // Drops the cached field without anything else: the grid calls it for a
  // field being freed while its data set's controls are disabled.
  void ForgetField() { FField = nullptr; }
  // A bar the grid made to mirror a field: it writes Alignment, ReadOnly and
  // the title's caption to the field instead of keeping them.
  virtual bool SeenPassthrough();
  // "Column_<index>_<FieldName>".
  String GetName() const;
  void SetCollection(TCollection* Value) override;
  // A mirroring bar in a default collection moves its field too.
  void SetIndex(Integer Value) override;

  TAxisBarVxValues AssignedValues() const { return FAssignedValues; }
  void SetAssignedValues(TAxisBarVxValues Value) { FAssignedValues = Value; }
  // Whether the bar is one the user or Add made (false for mirror bars).
  bool Stored() const { return FStored; }

  TAlignment Alignment();
  virtual void SetAlignment(TAlignment Value);
  bool AlignmentStored() const { return FAssignedValues.Contains(cvAlignment); }
  void SetAlignmentStored(bool Value);
  bool AlwaysShowEditButton();
  void SetAlwaysShowEditButton(bool Value);
  bool AutoDropDown();
  void SetAutoDropDown(bool Value);
  TBiDiMode BiDiMode();
  void SetBiDiMode(TBiDiMode Value);
  // Kept in the main edit button.
  TCellButtonStyleVx ButtonStyle();
  void SetButtonStyle(TCellButtonStyleVx Value);
  bool CaseInsensitiveTextSearch() const { return FCaseInsensitiveTextSearch; }
  void SetCaseInsensitiveTextSearch(bool Value) { FCaseInsensitiveTextSearch = Value; }
  bool CellDataIsLink() const { return FCellDataIsLink; }
  void SetCellDataIsLink(bool Value) { FCellDataIsLink = Value; }
  TCellButtonsVx* CellButtons() const { return FCellButtons; }
  void SetCellButtons(TCellButtonsVx* Value);
  bool Checkboxes();
  void SetCheckboxes(bool Value);
  TColor Color();
  void SetColor(TColor Value);
  bool DblClickNextVal();
  void SetDblClickNextVal(bool Value);
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& Value);
  TColumnDropDownBoxVx* DropDownBox() const { return FDropDownBox.get(); }
  void SetDropDownBox(TColumnDropDownBoxVx* Value);
  // The main edit button's call parameters.
  TDropDownFormCallParamsVx* DropDownFormParams();
  void SetDropDownFormParams(TDropDownFormCallParamsVx* Value);
  Cardinal DropDownRows() const { return FDropDownRows; }
  void SetDropDownRows(Cardinal Value);
  bool DropDownShowTitles();
  void SetDropDownShowTitles(bool Value);
  bool DropDownSizing();
  void SetDropDownSizing(bool Value);
  TSpecRowVx* DropDownSpecRow() const { return FDropDownSpecRow.get(); }
  void SetDropDownSpecRow(TSpecRowVx* Value);
  Integer DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(Integer Value);
  TDynVarsVx* DynProps() const { return FDynProps.get(); }
  void SetDynProps(TDynVarsVx* Value);
  TAxisBarMainEditButtonVx* EditButton() const { return FEditButton; }
  void SetEditButton(TAxisBarMainEditButtonVx* Value);
  TAxisBarEditButtonsVx* EditButtons() const { return FEditButtons; }
  void SetEditButtons(TAxisBarEditButtonsVx* Value);
  const String& EditMask() const { return FEditMask; }
  void SetEditMask(const String& Value);
  bool EndEllipsis();
  void SetEndEllipsis(bool Value);
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& Value);
  // Without an assigned font the default font is copied in when the handles
  // differ; the bar's own font object in every case.
  TFont* Font();
  void SetFont(TFont* Value);
  bool HighlightRequired();
  virtual void SetHighlightRequired(bool Value);
  TCustomImageList* ImageList() const { return FImageList; }
  void SetImageList(TCustomImageList* Value);
  TImeMode ImeMode();
  virtual void SetImeMode(TImeMode Value);
  TImeName ImeName();
  virtual void SetImeName(const TImeName& Value);
  Extended Increment() const { return FIncrement; }
  void SetIncrement(Extended Value) { FIncrement = Value; }
  // Made on first read.
  TStrings* KeyList();
  // Null frees the list; anything else is copied.
  void SetKeyList(TStrings* Value);
  TTextLayout Layout();
  void SetLayout(TTextLayout Value);
  bool LimitTextToListValues();
  void SetLimitTextToListValues(bool Value);
  bool LimitTextToListValuesStored() const { return FLimitTextToListValuesStored; }
  void SetLimitTextToListValuesStored(bool Value);
  String LookupDisplayFields();
  virtual void SetLookupDisplayFields(const String& Value);
  TDBLookupDataVx* LookupParams() const { return FLookupParams.get(); }
  void SetLookupParams(TDBLookupDataVx* Value);
  TMRUListVx* MRUList() const { return FMRUList.get(); }
  void SetMRUList(TMRUListVx* Value);
  Integer NotInKeyListIndex() const { return FNotInKeyListIndex; }
  void SetNotInKeyListIndex(Integer Value);
  // Made on first read.
  TStrings* PickList();
  // Null frees the list; anything else is copied.
  void SetPickList(TStrings* Value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  bool ReadOnly();
  virtual void SetReadOnly(bool Value);
  bool ShowImageAndText() const { return FShowImageAndText; }
  void SetShowImageAndText(bool Value);
  Integer Tag() const { return FTag; }
  void SetTag(Integer Value) { FTag = Value; }
  bool TextEditing();
  void SetTextEditing(bool Value);
  TAxisBarTitleVx* Title() const { return FTitle.get(); }
  void SetTitle(TAxisBarTitleVx* Value);
  bool ToolTips();
  void SetToolTips(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool WordWrap();
  virtual void SetWordWrap(bool Value);

  // Kept in the main edit button.
  TButtonClickEventVx OnEditButtonClick() const;
  void SetOnEditButtonClick(const TButtonClickEventVx& Value);
  TButtonDownEventVx OnEditButtonDown() const;
  void SetOnEditButtonDown(const TButtonDownEventVx& Value);
  const TNotInListEventVx& OnNotInList() const { return FOnNotInList; }
  void SetOnNotInList(const TNotInListEventVx& Value) { FOnNotInList = Value; }
  const TColCellUpdateDataEventVx& OnUpdateData() const { return FOnUpdateData; }
  void SetOnUpdateData(const TColCellUpdateDataEventVx& Value) { FOnUpdateData = Value; }
  const TDBAxisGridShowDropDownFormEventVx& OnOpenDropDownForm() const { return FOnOpenDropDownForm; }
  void SetOnOpenDropDownForm(const TDBAxisGridShowDropDownFormEventVx& Value) { FOnOpenDropDownForm = Value; }
  const TDBAxisGridCloseDropDownFormEventVx& OnCloseDropDownForm() const { return FOnCloseDropDownForm; }
  void SetOnCloseDropDownForm(const TDBAxisGridCloseDropDownFormEventVx& Value) { FOnCloseDropDownForm = Value; }
  const TAxisBarNotifyEventVx& OnCellDataLinkClick() const { return FOnCellDataLinkClick; }
  void SetOnCellDataLinkClick(const TAxisBarNotifyEventVx& Value) { FOnCellDataLinkClick = Value; }

  virtual TAlignment DefaultAlignment();
  virtual TColor DefaultColor();
  virtual TFont* DefaultFont();
  virtual bool DefaultReadOnly();
  virtual TImeMode DefaultImeMode();
  virtual TImeName DefaultImeName();
  bool DefaultWordWrap();
  bool DefaultCheckboxes();
  String DefaultLookupDisplayFields();
  bool DefaultAlwaysShowEditButton();
  bool DefaultEndEllipsis();
  bool DefaultAutoDropDown();
  bool DefaultDblClickNextVal();
  bool DefaultToolTips();
  bool DefaultDropDownSizing();
  bool DefaultDropDownShowTitles();
  TTextLayout DefaultLayout();
  bool DefaultHighlightRequired();
  bool DefaultTextEditing();
  bool DefaultLimitTextToListValues();
  TEditButtonDrawBackTimeVx DefaultEditButtonDrawBackTime() override;

  bool IsColorStored();
  bool IsReadOnlyStored();
  bool IsImeModeStored();
  bool IsImeNameStored();
  bool IsAlwaysShowEditButtonStored();
  bool IsEndEllipsisStored();
  bool IsAutoDropDownStored();
  bool IsDblClickNextValStored();
  bool IsToolTipsStored();
  bool IsDropDownSizingStored();
  bool IsDropDownShowTitlesStored();
  bool IsLayoutStored();
  bool IsHighlightRequiredStored();
  bool IsTextEditingStored();
  bool IsLookupDisplayFieldsStored();
  bool IsAlignmentStored() const;
  bool IsFontStored() const;
  bool IsWordWrapStored() const;
  bool IsCheckboxesStored() const;
  bool IsBiDiModeStored() const;
  bool IsIncrementStored() const;
  bool IsLimitTextToListValuesStored() const;

  // Copies the default font in unless the font is assigned.
  void RefreshDefaultFont();
  // Back to the defaults: no assigned values, no pick or key list, automatic
  // button style. Lookup data, drop-down box, buttons, events and the field
  // binding stay.
  virtual void RestoreDefaults();
  virtual void Changed(bool AllItems);
  // The grid asks the bar about changes of the current record.
  virtual void RecordChanged(TField* Field);
  void LookupStateChanged() override;

  bool UseRightToLeftReading();
  bool UseRightToLeftAlignment();
  bool UseRightToLeftScrollBar();
  UINT DrawTextBiDiModeFlagsReadingOnly();

  virtual TRect AxisBarRect(const TRect& R);
  virtual Integer CalcRowHeight();
  virtual Integer DefaultCellHeight();
  virtual Integer GetCellHeight(Integer Row);
  virtual Integer GetDataCellHorzOffset();
  // Descendants narrow R to the bar's text area; the base raises.
  virtual void SetTextArea(TRect& R);

 protected:
  String GetDisplayName() const override;
  // Makes the title, the buttons and the lookup data again through the
  // factories: a constructor runs only its own class's overrides, so a
  // derived bar whose factories differ calls this from its constructor.
  void RecreateFactoryParts();
  virtual TAxisBarTitleVx* CreateTitle();
  virtual TAxisBarMainEditButtonVx* CreateFirstEditButton();
  virtual TAxisBarEditButtonVx* CreateEditButton();
  virtual TAxisBarEditButtonsVx* CreateEditButtons();
  virtual TCellButtonsVx* CreateCellButtons();
  virtual TDBLookupDataVx* CreateLookupData();
  virtual void FontChanged(TObject* Sender);
  virtual void SpecRowChanged(TObject* Sender);
  void EditButtonChanged(TObject* Sender);
  void DropDownFormParamsChanged(TObject* Sender);
  void ImageListChange(TObject* Sender);

 private:
  void SetUpDesignListSource(TField* AField);
  void MakeButtons();
  TAxisBarDefValuesVx* ColumnDefValues() const;
  template <class T>
  void SetAssigned(TAxisBarVxValue Member, T& Field, T Value, bool NotifyChange);

  TAlignment FAlignment = taLeftJustify;
  TAxisBarVxValues FAssignedValues;
  TBiDiMode FBiDiMode = bdLeftToRight;
  TCellButtonStyleVx FButtonStyle = cbsAuto;
  bool FCaseInsensitiveTextSearch = true;
  bool FCheckboxes = false;
  TColor FColor = clWindow;
  bool FDblClickNextVal = false;
  String FDisplayFormat;
  std::unique_ptr<TColumnDropDownBoxVx> FDropDownBox;
  Cardinal FDropDownRows = 7;
  bool FDropDownShowTitles = false;
  bool FDropDownSizing = false;
  std::unique_ptr<TSpecRowVx> FDropDownSpecRow;
  std::unique_ptr<TDynVarsVx> FDynProps;
  TAxisBarMainEditButtonVx* FEditButton = nullptr;
  TAxisBarEditButtonsVx* FEditButtons = nullptr;
  TCellButtonsVx* FCellButtons = nullptr;
  String FEditMask;
  String FFieldName;
  std::unique_ptr<TFont> FFont;
  TCustomDBAxisGridVx* FGrid = nullptr;
  bool FHighlightRequired = false;
  std::unique_ptr<TChangeLink> FImageChangeLink;
  TCustomImageList* FImageList = nullptr;
  Extended FIncrement = 1.0;
  TImeMode FImeMode = imDontCare;
  TImeName FImeName;
  std::unique_ptr<TStrings> FKeyList;
  TTextLayout FLayout = tlTop;
  bool FLimitTextToListValues = false;
  bool FLimitTextToListValuesStored = false;
  std::unique_ptr<TDBLookupDataVx> FLookupParams;
  std::unique_ptr<TMRUListVx> FMRUList;
  Integer FNotInKeyListIndex = -1;
  std::unique_ptr<TStrings> FPickList;
  TPopupMenu* FPopupMenu = nullptr;
  bool FReadonly = false;
  bool FShowImageAndText = false;
  TPopupMenu* FSystemPopupMenu = nullptr;
  Integer FTag = 0;
  bool FTextEditing = false;
  std::unique_ptr<TAxisBarTitleVx> FTitle;
  bool FToolTips = false;
  bool FVisible = true;
  TDBAxisGridCloseDropDownFormEventVx FOnCloseDropDownForm;
  TNotInListEventVx FOnNotInList;
  TDBAxisGridShowDropDownFormEventVx FOnOpenDropDownForm;
  TColCellUpdateDataEventVx FOnUpdateData;
  bool FCellDataIsLink = false;
  TAxisBarNotifyEventVx FOnCellDataLinkClick;
  TFilterRecordEvent FLastFilterPanelEvent;
  String FSearchFilterText;
  String FSearchFilterFieldName;
  TObjectList* FSearchFilterFields = nullptr;

 protected:
  bool FAlwaysShowEditButton = false;
  bool FAutoDropDown = false;
  TAxisColCellParamsVx* FCheckModifyColCellParamsVx = nullptr;
  TCustomForm* FDataListBox = nullptr;
  Integer FDropDownWidth = 0;
  TDataSource* FDTListSource = nullptr;
  bool FEndEllipsis = false;
  Integer FInplaceEditorButtonHeight = 0;
  String FLookupDisplayFields;
  bool FWordWrap = false;
  TField* FField = nullptr;
  // Descendants switch it for the length of an operation of their own.
  bool FStored = true;

 public:

  // --- display text, edit text, values and lookups -------------------------

  virtual TAxisBarVxType GetBarType();
  // The text drawn in a data cell.
  virtual String DisplayText();
  // The value text for export, clipboard and searches.
  virtual String EditText();
  virtual Variant EditValue();
  virtual String GetTextValue(bool IsDisplayText);
  // The text the grid puts into its in-place editor; also kept in the
  // grid's FEditText, and the key behind it in FEditKeyValue.
  String GetEditText();
  void SetEditText(const String& Value);
  String GetEditMask();

  // The one path by which the bar writes a value into the data set.
  void UpdateDataValues(const String& Text, const Variant& Value, bool UseText);
  void SetValueAsText(const String& Text);
  void SetValueAsVariant(const Variant& Value);
  virtual void GetVarValue(Variant& Value);
  virtual void SetVarValue(const Variant& Value);

  // With TryEdit the grid's data link goes into edit state.
  bool CanModify(bool TryEdit);
  virtual void CheckDataIsReadOnly(bool& ReadOnly);
  bool CanEditShow();
  bool CanEditAcceptKey(Char Key);
  String GetAcceptableEditText(const String& Text);
  bool IsTabStop();

  void FillColCellParams(TAxisColCellParamsVx* Params);
  virtual void GetColCellParams(bool EditMode, TAxisColCellParamsVx* Params);
  virtual Integer GetImageIndex();
  virtual bool GetCellDataIsLink();
  virtual bool GetCellImageIsLink();
  virtual void CellDataLinkClicked();
  // Whether a row of RowHeight has room for a second line of the bar's font.
  virtual bool CurLineWordWrap(Integer RowHeight);

  TDataSet* UsedLookupDataSet();
  TDataSet* FullListDataSet();
  virtual String GetDropDownBoxListField();
  Integer LocatePickList(const String& Text, bool PartialKey);
  // Made on first use through CreatePopupDataGridBoxProcVx; nil without one.
  TPopupDataGridBoxVx* DataListBox() { return GetDataListBox(); }
  TPopupDataGridBoxVx* GetDataListBox();
  void DropDown();
  virtual void MRUListFillAutogenItems(TMRUListVx* MRUList, TStrings* Items);

  // The events of the data list box's inner grid. Writing one makes the
  // box; reading one before any box exists answers the empty event. With
  // no lookup grid unit installed there is no box and nothing is kept.
  const TCheckTitleVxBtnEvent& OnDropDownBoxCheckButton() { return InnerGridEvent(&ILookupGridViewVx::OnCheckButton); }
  void SetOnDropDownBoxCheckButton(TCheckTitleVxBtnEvent V) {
    SetInnerGridEvent(&ILookupGridViewVx::SetOnCheckButton, std::move(V));
  }
  const TDrawColumnVxCellEvent& OnDropDownBoxDrawColumnCell() {
    return InnerGridEvent(&ILookupGridViewVx::OnDrawColumnCell);
  }
  void SetOnDropDownBoxDrawColumnCell(TDrawColumnVxCellEvent V) {
    SetInnerGridEvent(&ILookupGridViewVx::SetOnDrawColumnCell, std::move(V));
  }
  const TGetCellVxParamsEvent& OnDropDownBoxGetCellParams() {
    return InnerGridEvent(&ILookupGridViewVx::OnGetCellParams);
  }
  void SetOnDropDownBoxGetCellParams(TGetCellVxParamsEvent V) {
    SetInnerGridEvent(&ILookupGridViewVx::SetOnGetCellParams, std::move(V));
  }
  const TNotifyEvent& OnDropDownBoxSortMarkingChanged() {
    return InnerGridEvent(&ILookupGridViewVx::OnSortMarkingChanged);
  }
  void SetOnDropDownBoxSortMarkingChanged(TNotifyEvent V) {
    SetInnerGridEvent(&ILookupGridViewVx::SetOnSortMarkingChanged, std::move(V));
  }
  const TTitleVxClickEvent& OnDropDownBoxTitleBtnClick() { return InnerGridEvent(&ILookupGridViewVx::OnTitleBtnClick); }
  void SetOnDropDownBoxTitleBtnClick(TTitleVxClickEvent V) {
    SetInnerGridEvent(&ILookupGridViewVx::SetOnTitleBtnClick, std::move(V));
  }

  // The drop-down box's popup grid, which is the data list box's.
  void SetDropDownBoxListSource(TDataSource* ListSource) override;
  ILookupGridViewVx* GetLookupGrid() override;
  TDBLookupGridVxOptions GetOptions() override;
  void SetOptions(TDBLookupGridVxOptions Value) override;

  // Filters the drop-down list data set by a typed text.
  virtual void DropDownBoxApplyTextFilter(TDataSet* DataSet, const String& FieldName,
                                          TLSAutoFilterTypeVx Operation, const String& FilterText);
  void DefaultDropDownBoxApplyTextFilter(TDataSet* DataSet, const String& FieldName,
                                         TLSAutoFilterTypeVx Operation, const String& FilterText);
  virtual void SearchFilterEvent(TDataSet* DataSet, bool& Accept);

 private:
  // The bar's text filter on its list data set: the handler it replaced,
  // and a token whose address tells whether the data set's OnFilterRecord
  // is still the bar's (std::function has no equality). It follows the data
  // set's free notification and puts the old handler back when the bar
  // goes, so that the data set never calls a freed bar.
  std::unique_ptr<TAxisBarSearchFilterHookVx> FSearchFilterHook;
  template <class E>
  const E& InnerGridEvent(const E& (ILookupGridViewVx::*Get)()) {
    static const E None;
    ILookupGridViewVx* G = FDataListBox ? GetLookupGrid() : nullptr;
    return G ? (G->*Get)() : None;
  }
  template <class E>
  void SetInnerGridEvent(void (ILookupGridViewVx::*Set)(E), E Value) {
    if (ILookupGridViewVx* G = GetLookupGrid()) (G->*Set)(std::move(Value));
  }
  // A memo field shown and edited as its whole text.
  bool IsMemoField(TField* F);
  // The key of a display text of the lookup list; false when the list
  // does not hold the text.
  bool LookupKeyOfText(const String& Text, Variant& Key);
  // The key field rule of CanModify (the first key field of an active
  // lookup, else the bound field).
  bool KeyFieldCanModify(TField*& KeyField);
  // Puts the remembered handler back and refilters, when the data set's
  // filter is still the bar's.
  void RestoreSearchFilter();
  TAxisColCellParamsVx* LinkCellParams();
  // The bar's scratch parameters, or the shared ones without.
  TAxisColCellParamsVx* ScratchCellParams();
  // The data set's fields of the names; false when a name is empty or
  // names no field (nothing raises).
  static bool FindKeyFields(TDataSet* DataSet, const String& Names, TFieldsArrVx& Fields);

 public:
  // --- value stepping, check boxes, clipboard and popup menu ---------------

  virtual void SetNextFieldValue(Double Step);
  TCheckBoxState CheckboxState() { return GetCheckboxState(); }
  TCheckBoxState GetCheckboxState();
  void SetCheckboxState(TCheckBoxState Value);

  virtual void ClearValue();
  virtual void CopyValueToClipboard();
  virtual void CutValueToClipboard();
  virtual void PasteValueFromClipboard();
  virtual void LoadFromFileDialog();
  virtual void SaveToFileDialog();
  // The caller frees the picture; nil without a grid.
  TPicture* GetPictureFromBlobField();

  virtual TPopupMenu* GetPopupMenu();
  virtual TPopupMenu* GetSystemPopupMenu();
  virtual void FormSystemPopupMenu(TPopupMenu* Menu);

  // The bar's edit buttons: sizes, the buttons box and the buttons' events.
  virtual Integer CalcInplaceEditorButtonHeight();
  virtual Integer InplaceEditorButtonHeight();
  virtual Integer InplaceEditorButtonWidth();
  virtual bool IsDrawEditButton(Integer Col, Integer Row);
  virtual bool IsEditButtonsBoxRequired();
  virtual void AfterCloseDropDownForm(TControl* EditControl, TEditButtonVx* Button, bool Accept,
                                      TCustomForm* Form, TDynVarsVx* DynParams);
  virtual void BeforeShowDropDownForm(TControl* EditControl, TEditButtonVx* Button, TCustomForm*& Form,
                                      TDynVarsVx* DynParams);
  virtual void EditButtonClick(TObject* Sender);
  virtual void EditButtonDown(TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled);
  virtual void EditButtonMouseMove(TObject* Sender, TShiftState Shift, Integer X, Integer Y);
  virtual void EditButtonMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void GetDefaultDropDownForm(TCustomForm*& Form, bool& FreeFormOnClose);
  virtual void UpdateEditButtonControlList(TEditButtonsBoxVx* Box, const TRect& Rect);
  virtual void UpdateEditButtonControlsState(TEditButtonsBoxVx* Box, const TRect& Rect);
  virtual void UpdateEditButtonsBox(TEditButtonsBoxVx* Box, const TRect& Rect);
  virtual Integer EditButtonsWidth();
  virtual Integer EditButtonWidth(TEditButtonVx* Button);
  virtual Integer GetCellEditorLeftMargin();
  virtual Integer GetCellEditorRightMargin();
  bool GetEditButtonPressed();
  void SetEditButtonPressed(bool Value);

 private:
  // Whether SetNextFieldValue may change the value; puts the grid's link
  // into edit state.
  bool CanStepValue(TField*& KeyField);

 public:
};

// ===========================================================================
// Bar collection and its streams
// ===========================================================================

// Whether a grid's bars were customised or merely mirror the data set's fields.
enum TDBGridBarsState { csDefault, csCustomized };
VX_ENUM_NAMES(TDBGridBarsState, csDefault, csCustomized)

// What BarsNotify tells descendants about.
enum TGridAxisBarsNotificationVx { gabnAddedVx, gabnExtractingVx, gabnIndexChangingVx, gabnItemOrdersChangedVx };
VX_ENUM_NAMES(TGridAxisBarsNotificationVx, gabnAddedVx, gabnExtractingVx, gabnIndexChangingVx,
              gabnItemOrdersChangedVx)

// The bars of one axis grid, owned by the grid; the grid is not owned. It
// tells customised bars from mirror bars, fills itself with one bar per
// field, finds bars by their generated names, passes item notifications on,
// and saves and loads itself as a component stream.
class TGridAxisBarsVx : public TCollection {
  VX_CLASS(TGridAxisBarsVx, TCollection)
 public:
  TGridAxisBarsVx(TCustomDBAxisGridVx* Grid, TCollectionItemClass BarClass);
  ~TGridAxisBarsVx() override;

  // A customised bar.
  TAxisBarVx* Add();
  // A mirror bar (not stored).
  TAxisBarVx* InternalAdd();
  TAxisBarVx* Items(Integer Index) const;
  // Copies Value into the bar at Index.
  void SetItems(Integer Index, TAxisBarVx* Value);
  TCustomDBAxisGridVx* Grid() const { return FGrid; }
  Integer GetUpdateCount() const { return UpdateCount(); }

  TDBGridBarsState State() const;
  // csCustomized builds one bar per field; csDefault clears the bars.
  void SetState(TDBGridBarsState Value);
  void RebuildBars();
  void AddAllBars(bool DeleteExisting);
  void RestoreDefaults();
  // The copy runs inside one layout lock of the grid.
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() override;

  // The first bar whose GetName is Name (case-sensitive), or null.
  TAxisBarVx* FindBarByName(const String& Name) const;
  void GetBarNames(TStrings* List) const;
  bool CheckItemInList(TAxisBarVx* Bar) const;

  // The binary component stream of one TColumnsWrapper root.
  void SaveToStream(TStream& Stream);
  // Reads into a fresh collection first, so a bad stream changes nothing.
  void LoadFromStream(TStream& Stream);
  // Writes beside FileName first and replaces the file only after a
  // complete write, so a failed save leaves the old file whole.
  void SaveToFile(const String& FileName);
  void LoadFromFile(const String& FileName);

  virtual bool CheckAxisBarsToFieldsNoOrders();
  // True in the default state: moving a bar then moves its field.
  virtual bool IndexSeenPassthrough();
  virtual void BarsNotify(TAxisBarVx* Bar, TGridAxisBarsNotificationVx Notification);
  // The grid's data link changed its activity.
  virtual void ActiveChanged();

 protected:
  void Update(TCollectionItem* Item) override;
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

 private:
  TCustomDBAxisGridVx* FGrid;
};

// The bar collection typed for columns: the columns of a lookup drop-down
// grid and the base of the data grid's column collection.
class TBaseColumnsVx : public TGridAxisBarsVx {
  VX_CLASS(TBaseColumnsVx, TGridAxisBarsVx)
 public:
  TBaseColumnsVx(TCustomDBAxisGridVx* Grid, TCollectionItemClass BarClass) : TGridAxisBarsVx(Grid, BarClass) {}
};

// ===========================================================================
// Axis grid center, line parameters and border
// ===========================================================================

// The replaceable behaviour of all axis grids: the default actions of edit
// buttons and the system popup menu of a bar. An application derives from
// it and installs its object with SetDBAxisGridVxCenter.
class TDBAxisGridVxCenter : public TPersistent {
  VX_CLASS(TDBAxisGridVxCenter, TPersistent)
 public:
  TDBAxisGridVxCenter() = default;

  // Told when the object becomes the center.
  virtual void Changed() {}
  // The default action of an edit button without one of its own. EditControl
  // is the in-place editor owning the button, or nil for an in-cell button
  // of a cell not being edited (whose screen rectangle is given instead).
  virtual void EditButtonDefaultAction(TCustomDBAxisGridVx* Grid, TAxisBarVx* AxisBar, TWinControl* EditControl,
                                       TInCellPlaceBoxVx* PlaceBox, TEditButtonVx* EditButton,
                                       TEditButtonControlVx* EditButtonControl, const TRect& EditControlScreenRect,
                                       bool IsMouseDown, bool& Handled);
  // Popup menu (drop-down) or picture dialog (ellipsis) of a picture cell.
  virtual void EditButtonDefaultActionForImage(TCustomDBAxisGridVx* Grid, TAxisBarVx* AxisBar,
                                               TWinControl* EditControl, TEditButtonVx* EditButton,
                                               TEditButtonControlVx* EditButtonControl, bool IsMouseDown,
                                               bool& Handled);
  // Drop-down form (drop-down) or memo dialog (ellipsis) of a text cell.
  virtual void EditButtonDefaultActionText(TCustomDBAxisGridVx* Grid, TAxisBarVx* AxisBar, TWinControl* EditControl,
                                           TInCellPlaceBoxVx* PlaceBox, TEditButtonVx* EditButton,
                                           TEditButtonControlVx* EditButtonControl,
                                           const TRect& EditControlScreenRect, bool IsMouseDown, bool& Handled);
  // Appends Cut, Copy, Paste, Delete, -, Load..., Save... as the bar allows.
  virtual void FormSystemPopupMenuForColumn(TCustomDBAxisGridVx* Grid, TAxisBarVx* AxisBar, TPopupMenu* APopupMenu);
  // Click handlers of those items; Sender is the item, which carries the bar.
  virtual void MenuItemCopy(TObject* Sender);
  virtual void MenuItemCut(TObject* Sender);
  virtual void MenuItemPaste(TObject* Sender);
  virtual void MenuItemDelete(TObject* Sender);
  virtual void MenuItemLoad(TObject* Sender);
  virtual void MenuItemSave(TObject* Sender);
};

// The center of all axis grids (never nil once the unit started).
TDBAxisGridVxCenter* DBAxisGridVxCenter();
// Installs Value, tells it Changed and returns the previous center, which
// the caller then owns.
TDBAxisGridVxCenter* SetDBAxisGridVxCenter(TDBAxisGridVxCenter* Value);

// Screen cursor numbers of the cursors "DOWNCURVX", "RIGHTCURVX" and
// "LEFTCURVX", set at the unit's start-up.
extern Integer hcrDownCurVx;
extern Integer hcrRightCurVx;
extern Integer hcrLeftCurVx;

// The look of a data grid's lines.
enum TDBGridLinesColorSchemeVx { glcsDefaultVx, glcsClassicVx, glcsFlatVx, glcsThemedVx };
VX_ENUM_NAMES(TDBGridLinesColorSchemeVx, glcsDefaultVx, glcsClassicVx, glcsFlatVx, glcsThemedVx)
// How the empty space below the data is drawn.
enum TDrawEmptySpaceStyle { dessNonVx, dessSolidVx, dessGradiendVx };
VX_ENUM_NAMES(TDrawEmptySpaceStyle, dessNonVx, dessSolidVx, dessGradiendVx)

// The axis grid's line colours: the engine's, plus switches for the data
// lines, a colour scheme and the data-boundary colour. The data grid and the
// vertical grid supply the defaults (DefaultDataHorzLines and the others
// raise here).
class TDBAxisGridLineParamsVx : public TGridLineColorsVx {
  VX_CLASS(TDBAxisGridLineParamsVx, TGridLineColorsVx)
 public:
  explicit TDBAxisGridLineParamsVx(TCustomDBAxisGridVx* AGrid);

  TCustomDBAxisGridVx* AxisGrid() const;
  bool GetDataHorzLines();
  bool DataHorzLines() { return GetDataHorzLines(); }
  bool DataHorzLinesStored() const { return FDataHorzLinesStored; }
  bool GetDataVertLines();
  bool DataVertLines() { return GetDataVertLines(); }
  bool DataVertLinesStored() const { return FDataVertLinesStored; }
  TColor DataBoundaryColor() { return GetDataBoundaryColor(); }
  void SetDataBoundaryColor(TColor Value);
  bool GridBoundaries() const { return FGridBoundaries; }
  TDBGridLinesColorSchemeVx ColorScheme() const { return FColorScheme; }
  TDrawEmptySpaceStyle VertEmptySpaceStyle() const { return FVertEmptySpaceStyle; }

  TColor GetDarkColor() override;
  TColor GetBrightColor() override;
  TColor GetVertAreaContraVertColor() override;

  virtual bool DefaultDataHorzLines();
  virtual bool DefaultDataVertLines();
  virtual void SetDataHorzLines(bool Value);
  virtual void SetDataHorzLinesStored(bool Value);
  virtual void SetDataVertLines(bool Value);
  virtual void SetDataVertLinesStored(bool Value);
  virtual void SetGridBoundaries(bool Value);
  virtual void SetColorScheme(TDBGridLinesColorSchemeVx Value);
  virtual void SetVertEmptySpaceStyle(TDrawEmptySpaceStyle Value);
  virtual TDBGridLinesColorSchemeVx GetActualColorScheme();
  virtual TColor GetDataBoundaryColor();

 private:
  void Repaint();

  TDBGridLinesColorSchemeVx FColorScheme = glcsDefaultVx;
  TColor FDataBoundaryColor = clDefault;
  bool FDataHorzLines = false;
  bool FDataHorzLinesStored = false;
  bool FDataVertLines = false;
  bool FDataVertLinesStored = false;
  bool FGridBoundaries = false;
  TDrawEmptySpaceStyle FVertEmptySpaceStyle = dessGradiendVx;
};

// The border settings of an axis grid. With ExtendedDraw the grid paints
// its border itself in the window frame (flat grids that want a 3D look, a
// colour or only some sides).
class TControlBorderVx : public TPersistent {
  VX_CLASS(TControlBorderVx, TPersistent)
 public:
  explicit TControlBorderVx(TCustomDBAxisGridVx* AGrid);
  void Assign(TPersistent* Source) override;

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  // The grid's own Ctl3D and BorderStyle.
  bool Ctl3D() const;
  void SetCtl3D(bool Value);
  TBorderStyle Style() const;
  void SetStyle(TBorderStyle Value);
  TEdgeBorders EdgeBorders() const { return FEdgeBorders; }
  void SetEdgeBorders(TEdgeBorders Value);
  bool GetExtendedDraw() const;
  bool ExtendedDraw() const { return GetExtendedDraw(); }
  void SetExtendedDraw(bool Value);
  bool ExtendedDrawStored() const { return FExtendedDrawStored; }
  void SetExtendedDrawStored(bool Value);
  // True for a flat grid with Ctl3D, a colour of its own or not all sides.
  bool DefaultExtendedDraw() const;
  TCustomDBAxisGridVx* Grid() const { return FGrid; }

  static TEdgeBorders AllEdgeBorders() { return TEdgeBorders{ebLeft, ebTop, ebRight, ebBottom}; }

 protected:
  TPersistent* GetOwner() override;

 private:
  void UpdateExtendedDraw();

  TColor FColor = clDefault;
  TEdgeBorders FEdgeBorders;
  bool FExtendedDraw = false;
  bool FExtendedDrawStored = false;
  TCustomDBAxisGridVx* FGrid;
  bool FOldExtendedDraw = false;
};

// ===========================================================================
// The axis grid
// ===========================================================================

// The edit styles of the axis grid's editor. The grid engine has a smaller
// TEditStyle of its own, so these live in the unit's namespace.
namespace DBAxisGridsVx {
enum TEditStyle {
  esSimple, esEllipsis, esPickList, esLookupDataList, esDateCalendar, esUpDown, esDropDown, esAltUpDown,
  esAltDropDown, esAltCalendar, esAltPickList, esAltLookupDataList, esDataList, esAltDataList
};
// The styles that drop down the bar's data list, a pick list or a date picker.
bool IsListEditStyle(TEditStyle Style);
bool IsPickEditStyle(TEditStyle Style);
bool IsCalendarEditStyle(TEditStyle Style);
}  // namespace DBAxisGridsVx

// Posted once to an axis grid's window for a deferred layout.
inline constexpr UINT CM_DEFERLAYOUT = WM_USER + 100;

// The data-aware grid the data grid and the vertical grid derive from:
// along one axis its cells are bars bound to fields of the data set that
// its data source supplies. It owns its data link with the field map, its
// bars (rebuilt from the visible fields while they are not customised),
// their grid-wide defaults, its border and its place-box cache; the center
// object it consults is global.
class TCustomDBAxisGridVx : public TCustomGridVx, public ISideOwnerVx, public IInplaceEditHolderVx {
  VX_CLASS(TCustomDBAxisGridVx, TCustomGridVx)
 public:
  // --- construction, layout and data binding -------------------------------
  explicit TCustomDBAxisGridVx(TComponent* AOwner);
  ~TCustomDBAxisGridVx() override;

  // Owned sub-objects and settings.
  TGridAxisBarsVx* AxisBars() const { return FAxisBars; }
  void SetAxisBars(TGridAxisBarsVx* Value);
  TAxisBarDefValuesVx* AxisBarDefValues() const { return FColumnDefValues; }
  void SetColumnDefValues(TAxisBarDefValuesVx* Value);
  void SetAxisBarDefValues(TAxisBarDefValuesVx* Value) { SetColumnDefValues(Value); }
  TControlBorderVx* Border() const { return FBorder.get(); }
  void SetBorder(TControlBorderVx* Value);
  TDynVarsVx* DynProps() const { return FDynProps.get(); }
  void SetDynProps(TDynVarsVx* Value);
  TAxisGridDataLinkVx* DataLink() const { return FDataLink.get(); }
  TAxisBarsVxList* VisibleAxisBars() const { return FVisibleAxisBars; }
  TCellPlaceBoxVisibleListVx* CellPlaceBoxVisibleList() const { return FCellPlaceBoxVisibleList.get(); }
  TDBAxisGridLineParamsVx* GridLineParams() const;
  void SetGridLineParams(TDBAxisGridLineParamsVx* Value);
  TGridOptionsVx BaseGridOptions() const { return Options(); }
  void SetBaseGridOptions(TGridOptionsVx Value) { SetOptions(Value); }
  TFont* DummiFont() const { return FDummiFont.get(); }
  TDesignControlerVx* DesignControler() const;
  TCollection* DesignInfoCollection() const { return FDesignInfoCollection.get(); }
  // The owner the bar collection reports (a lookup control's inner grid
  // reports the lookup control); nil reports the grid.
  TPersistent* AxisBarOwner() const { return FAxisBarOwner; }
  void SetAxisBarOwner(TPersistent* Value) { FAxisBarOwner = Value; }

  TDataSource* DataSource() const;
  virtual void SetDataSource(TDataSource* Value);
  TDBGridVxAllowedOperations AllowedOperations() const { return FAllowedOperations; }
  void SetAllowedOperations(TDBGridVxAllowedOperations Value);
  bool DefaultDrawing() const { return FDefaultDrawing; }
  void SetDefaultDrawing(bool Value) { FDefaultDrawing = Value; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  bool DrawGraphicData() const { return FDrawGraphicData; }
  void SetDrawGraphicData(bool Value);
  bool DrawMemoText() const { return FDrawMemoText; }
  void SetDrawMemoText(bool Value);
  TIncludeImageModulesVx IncludeImageModules() const { return FIncludeImageModules; }
  void SetIncludeImageModules(TIncludeImageModulesVx Value) { FIncludeImageModules = Value; }
  const TNotifyEvent& OnTopLeftChanged() const { return FOnTopLeftChanged; }
  void SetOnTopLeftChanged(TNotifyEvent Value) { FOnTopLeftChanged = std::move(Value); }
  bool NoDesigntControler() const { return FNoDesigntControler; }
  Integer InplaceEditorButtonWidth() const { return FInplaceEditorButtonWidth; }
  Integer InplaceEditorButtonHeight() const { return FInplaceEditorButtonHeight; }
  Integer Interlinear() const { return FInterlinear; }
  bool LayoutFromDataset() const { return FLayoutFromDataset; }

  // Update and layout locks. The layout runs at the last EndLayout, at the
  // last EndUpdate after a LayoutChanged under a lock, or later from the
  // posted CM_DEFERLAYOUT.
  void BeginUpdate();
  void EndUpdate();
  void BeginLayout();
  void EndLayout();
  void CancelLayout();
  bool AcquireLayoutLock();
  // Ends a BeginLayout and runs the layout later (one message waits at most).
  void DeferLayout();
  Integer UpdateLock() const { return FUpdateLock; }
  Integer LayoutLock() const { return FLayoutLock; }
  virtual void LayoutChanged();
  // Rebuilds the bars from the field map.
  virtual void InternalLayout();
  virtual void RebindAxisBarsFields();
  // Builds the link's field map from the customised bars or the visible fields.
  virtual void DefineFieldMap();

  Integer FieldCount() const;
  TField* GetFields(Integer FieldIndex) const;
  TField* Fields(Integer FieldIndex) const { return GetFields(FieldIndex); }
  bool ValidFieldIndex(Integer FieldIndex) const;
  bool DataSetActive() const;
  bool MemTableSupport() const { return FIntMemTable != nullptr; }
  virtual bool ViewScroll();

  // The first bar showing the field of that name (without case), or nil.
  TAxisBarVx* FindFieldColumn(const String& FieldName) const;
  // The same; raises EInvalidGridOperationVx for a name no bar has.
  TAxisBarVx* GetFieldAxisBars(const String& FieldName) const;
  virtual Integer GetSelectedIndex();
  virtual void SetSelectedIndex(Integer Value);
  Integer SelectedIndex() { return GetSelectedIndex(); }
  TField* GetSelectedField();
  void SetSelectedField(TField* Value);
  TField* SelectedField() { return GetSelectedField(); }
  virtual void GetColRowForAxisCol(TAxisBarVx* AxisBar, Integer& ACol, Integer& ARow);
  virtual TControl* GetRestoreStateControl();
  virtual TObject* DesignHitTestObject(Integer X, Integer Y);
  virtual void GetDatasetFieldList(TList* List);
  virtual bool AllowedOperationUpdate();
  TDBAxisGridVxCenter* GetCenter() const;

  // Data notifications from the link; descendants fill the empty ones.
  virtual void LinkActive(bool Value);
  virtual void DataChanged() {}
  virtual void Scroll(Integer) {}
  virtual void UpdateActive() {}
  virtual void CancelEditing() {}
  virtual void EditingChanged();
  virtual void RecordChanged(TField* Field);
  virtual void LookupStateChanged(TAxisBarVx*) {}
  virtual void ColumnDeleting(TAxisBarVx*) {}
  virtual void SetColumnAttributes() {}

  // Cell geometry: unless IncludeCellLines, without the cell's right (left
  // under right-to-left) and bottom lines.
  using TCustomGridVx::BoxRect;
  using TCustomGridVx::CellRect;
  TRect CellRect(Integer ACol, Integer ARow, bool IncludeCellLines = false);
  TRect CellRectAbs(Integer ACol, Integer ARow, bool IncludeCellLines = false);
  void ExcludeLinesFromCellRect(Integer ACol, Integer ARow, TRect& ARect);
  virtual TRect CellAxisBarRect(Integer ACol, Integer ARow, TAxisBarVx* AxisBar);
  TRect CellEditRect(Integer ACol, Integer ARow) override;
  TRect BoxRect(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom);
  void InvalidateGridRect(const TGridRect& ARect);
  void Invalidate() override;
  void InvalidateRect(const TGridRect& ARect) override;
  bool IsDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType);

  // Left to the descendants: these raise or answer a fixed text.
  virtual TFont* GetTitleFont();
  virtual void SetTitleFont(TFont* Value);
  virtual String AxisColumnsStorePropertyName();

  // Factories of the owned parts; descendants substitute their classes.
  virtual TAxisBarDefValuesVx* CreateAxisBarDefValues();
  virtual TGridAxisBarsVx* CreateAxisBars();
  virtual TAxisColCellParamsVx* CreateColCellParamsVx();
  virtual TAxisGridDataLinkVx* CreateDataLink();
  TGridLineColorsVx* CreateGridLineColors() override;
  TInplaceEdit* CreateEditor() override;

  // Tells the child controls (message 45111) at design time that a key
  // property of the grid changed.
  void KeyProperyModified();
  // Whether the bars are written with the form: they are customised.
  bool StoreColumns() const;

  // ISideOwnerVx: the grid may own its data source from the side.
  bool IsSideParentableForProperty(const String& PropName) override;
  bool CanSideOwnClass(TClass ComponentClass) override;

 protected:
  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Runs the deferred layout (CM_DEFERLAYOUT), which has no handler of its own.
  void DefaultHandler(TMessage& Message) override;
  void CreateWnd() override;
  void ChangeScale(Integer M, Integer D) override;
  void CMFontChanged(TMessage& Message) override;
  void CMDeferLayout(TMessage& Message);
  void ReadColumns(TReader* Reader);
  void WriteColumns(TWriter* Writer);
  void ReadDesignInfoCollection(TReader* Reader);
  void WriteDesignInfoCollection(TWriter* Writer);
  // Whether the grid is being destroyed (TComponent::Destroying marks it).
  bool Destroying() const { return ComponentState().Contains(csDestroying); }
  // Makes the bars, their defaults, the data link and the cell parameters
  // again through the factories: a constructor runs only its own class's
  // overrides, so a derived grid whose factories differ calls this from its
  // constructor, before anything is bound.
  void RecreateAxisGridFactoryParts();
  // Whether the design controller is asked: one is installed, the grid is
  // designed and does not opt out.
  bool UsesDesignControler() const;

 public:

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
  void GetMouseDownInfo(TPoint& Pos, Integer& Time) override;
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
  virtual void EditButtonDefaultAction(TWinControl* EditControl, TInCellPlaceBoxVx* PlaceBox,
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

  // Raised by EditButtonClick with the grid as Sender.
  const TNotifyEvent& OnEditButtonClick() const { return FOnEditButtonClick; }
  void SetOnEditButtonClick(TNotifyEvent Value) { FOnEditButtonClick = std::move(Value); }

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
  bool InplaceEditCanModify(TWinControl* Control) override;
  void InplaceEditKeyDown(TWinControl* Control, Word& Key, TShiftState Shift) override;
  void InplaceEditKeyPress(TWinControl* Control, Char& Key) override;
  void InplaceEditKeyUp(TWinControl* Control, Word& Key, TShiftState Shift) override;
  void InplaceEditWndProc(TWinControl* Control, TMessage& Message) override;
  // The engine's focus move, as the hosted data-aware edit asks for it.
  void InternalSetFocusedControl(TWinControl* Control) override {
    TCustomGridVx::InternalSetFocusedControl(Control);
  }
  // Takes the keyboard focus for a click; whether the grid or its editor has it.
  virtual bool AcquireFocus();
 protected:
  // Whether AcquireFocus got the focus: the grid or its editor has it.
  virtual bool HasAcquiredFocus();
  // Whether Wnd is the in-place editor's window or its inner edit's.
  bool IsInplaceEditorWindow(HWND Wnd);

 public:
  virtual bool CanEditModifyColumn(Integer Index);
  // Whether typed text may change the current cell; enters edit state when it may.
  virtual bool CanEditModifyText();
  virtual bool CanEditorMode();
  virtual void SetIme();
  virtual void UpdateIme();
  // The style the in-place editor takes for the selected bar's cell at
  // ACol, ARow when it loads the cell: the bar's own (GetColumnEditStile).
  virtual DBAxisGridsVx::TEditStyle GetInplaceEditStyle(TAxisBarVx* Bar, Integer ACol, Integer ARow);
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

  // --- the grid's data model ------------------------------------------------
 private:
  TDBGridVxAllowedOperations FAllowedOperations;
  // Owned.
  TGridAxisBarsVx* FAxisBars = nullptr;
  // Owned: the one parameter object reused for every cell painted.
  TAxisColCellParamsVx* FColCellParamsVx = nullptr;
  // Owned.
  TAxisBarDefValuesVx* FColumnDefValues = nullptr;
  std::unique_ptr<TAxisGridDataLinkVx> FDataLink;
  bool FDefaultDrawing = false;
  // Scratch font a bar copies its font into when it fills cell parameters.
  std::unique_ptr<TFont> FDummiFont;
  std::unique_ptr<TDynVarsVx> FDynProps;
  TIncludeImageModulesVx FIncludeImageModules;
  bool FLayoutChangedInUpdateLock = false;
  Byte FLayoutLock = 0;
  TNotifyEvent FOnEditButtonClick;
  TImeMode FOriginalImeMode = imDontCare;
  String FOriginalImeName;
  bool FReadOnly = false;
  Byte FUpdateLock = 0;
  bool FUserChange = false;

 protected:
  bool FAcquireFocus = false;
  bool FAllowWordWrap = false;
  std::unique_ptr<TControlBorderVx> FBorder;
  Integer FBorderWidth = 0;
  bool FCanvasHandleAllocated = false;
  // Present only at design time with a design controller.
  std::unique_ptr<TCollection> FDesignInfoCollection;
  Integer FDownMouseMessageTime = 0;
  TPoint FDownMousePos;
  bool FDrawGraphicData = false;
  bool FDrawMemoText = false;
  // Made on first use; owned as a component of the grid.
  TEditButtonsBoxVx* FEditButtonsBox = nullptr;
  Variant FEditKeyValue;
  String FEditText;
  // Made on first use.
  std::unique_ptr<TFont> FHintFont;
  Integer FInplaceEditorButtonHeight = 0;
  Integer FInplaceEditorButtonWidth = 0;
  Integer FInterlinear = 0;
  // The data set's in-memory table, when a descendant obtained it.
  IMemTableVx* FIntMemTable = nullptr;
  bool FLayoutFromDataset = false;
  Integer FLockEditorCount = 0;
  TPoint FMoveMousePos;
  bool FNoDesigntControler = false;
  TNotifyEvent FOnTopLeftChanged;
  TGridCoord FPressedCell{-1, -1};
  bool FSelectionActive = false;
  bool FTimerActive = false;
  Integer FTimerInterval = -1;
  // Owned; refilled by the descendants after each layout.
  TAxisBarsVxList* FVisibleAxisBars = nullptr;
  std::vector<TRect> FMouseCellTextBounds;
  bool FMouseCellTextBoundsObsolete = true;
  Integer FMousePointInCellTextBoundIndex = -1;
  bool FCellDataWantAsLink = false;
  bool FCellImageWantAsLink = false;
  TAxisBarVx* FHotTrackAxisBar = nullptr;
  TPersistent* FAxisBarOwner = nullptr;
  TInCellPlaceBoxVx* FMouseDownInCellPlaceBox = nullptr;
  std::unique_ptr<TCellPlaceBoxVisibleListVx> FCellPlaceBoxVisibleList;
  TObject* FHotTrackInCellControl = nullptr;

  friend class TAxisGridDataLinkVx;
  // The editor writes the edited text and key into the grid (FEditText,
  // FEditKeyValue) and reads the focus state.
  friend class TDBAxisGridInplaceEdit;
  friend class TDBAxisGridnplaceEditCoreControl;
};

// ===========================================================================
// Data-aware in-place editor
// ===========================================================================

// The edit style a cell of the bar gets from its button style and bar type,
// as the in-place editor chooses it when it loads the cell.
DBAxisGridsVx::TEditStyle GetColumnEditStile(TAxisBarVx* AxisBar);

// The masked edit inside the axis grid's editor: multi-line (word-wrapped
// or not), it hands keys to the editor's open lists first and steps the
// bar's value on a double click.
class TDBAxisGridnplaceEditCoreControl : public TInplaceEditCoreControl {
  VX_CLASS(TDBAxisGridnplaceEditCoreControl, TInplaceEditCoreControl)
 public:
  explicit TDBAxisGridnplaceEditCoreControl(TDBAxisGridInplaceEdit* AOwner);
  ~TDBAxisGridnplaceEditCoreControl() override;
  TDBAxisGridInplaceEdit* ParentEdit() const;
  TAxisBarVx* AxisBar() const;
  // The 0-based line of the caret and the number of lines (wrapped lines count).
  Integer CaretLine();
  Integer LineCount();

 protected:
  void WndProc(TMessage& Message) override;
  void CreateParams(TCreateParams& Params) override;
  void CMTextChanged(TMessage& Message) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void Resize() override;
  // Up and Down in a word-wrapped editor move the caret between its lines;
  // the grid gets them only where a key may leave the editor.
  void KeyDown(Word& Key, TShiftState Shift) override;

 private:
  friend class TDBAxisGridInplaceEdit;
  std::unique_ptr<TControlCanvas> FCanvas;
  // Above 0 while a key, character or clipboard message is being handled.
  Integer FUserInputDepth = 0;
};

// The axis grid's data-aware in-place editor: a container on the current
// cell holding the masked edit, the box of the bar's edit buttons and an
// optional image, and the drop-down lists of the cell (the bar's data list,
// a pick list, a date-time picker, a calculator) and its recent values.
// The value being edited lives in the grid (its FEditText and
// FEditKeyValue), which the editor writes as the user types or picks.
// It owns the buttons box, the pick list, the popups and the list source;
// the bar's data list box and MRU list are only borrowed.
class TDBAxisGridInplaceEdit : public TInplaceEdit, public IComboEditVx {
  VX_CLASS(TDBAxisGridInplaceEdit, TInplaceEdit)
 public:
  explicit TDBAxisGridInplaceEdit(TComponent* AOwner);
  ~TDBAxisGridInplaceEdit() override;

  TCustomDBAxisGridVx* GetGrid() const;
  // The grid's bar at SelectedIndex; nil without one.
  TAxisBarVx* GetAxisBar() const;
  TDBAxisGridnplaceEditCoreControl* EditCore() const;

  DBAxisGridsVx::TEditStyle EditStyle() const { return FEditStyle; }
  void SetEditStyle(DBAxisGridsVx::TEditStyle Value);
  DBAxisGridsVx::TEditStyle EditButtonStyle() const { return FEditButtonStyle; }
  void SetEditButtonStyle(DBAxisGridsVx::TEditStyle Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  Integer ImageIndex() const { return FImageIndex; }
  TWinControl* ActiveList() const { return FActiveList; }
  TWinControl* DataList() const { return FDataList; }
  TPopupListboxFormVx* PickList() const { return FPickList; }
  TEditButtonsBoxVx* ButtonsBox() const { return FButtonsBox; }
  TDataSource* LookupSource() const { return FLookupSource; }
  TMRUListVx* MRUList() const { return FMRUList; }
  TWinControl* MRUListControl() const { return FMRUListControl; }
  TWinControl* GetMRUListControl();
  TWinControl* PopupMonthCalendar() const { return FPopupMonthCalendar; }
  TWinControl* PopupCalculator() const { return FPopupCalculator; }
  bool DroppedDown() const { return FDroppedDown; }
  bool ListVisible() const { return FListVisible; }
  bool VisibleListWantFocus() const { return FVisibleListWantFocus; }
  bool ListColumnMothed() const { return FListColumnMothed; }
  bool LockCloseList() const { return FLockCloseList; }
  void SetLockCloseList(bool Value) { FLockCloseList = Value; }
  bool ReadOnlyStored() const { return FReadOnlyStored; }
  void SetReadOnlyStored(bool Value) { FReadOnlyStored = Value; }

  // The text with the selection cut out.
  String DeleteSeletedText();
  void UpdateEditStyle();
  void UpdateActiveList();
  bool CanDropCalculator();
  // IComboEditVx: closes the open list, taking its value with Accept.
  void CloseUp(bool Accept) override;

  void UpdateEditButtonControlList();
  void UpdateEditButtonControlsState();
  Integer FirstVisibleButtonIndex();
  bool GetEditButtonPressed();
  void SetEditButtonPressed(bool Value);
  void UpDownClick(TObject* Sender, TUDBtnType Button);

  void MRUListDropDown(TObject* Sender);
  void MRUListCloseUp(TObject* Sender, bool Accept);
  void RefilterDropDownBoxListSource(const String& Text);
  void StartDropDownBoxListSourceFilter();
  void StopDropDownBoxListSourceFilter();
  void SetPickListboxFilterFromSelection();

  // Overrides of the engine's editor.
  void Invalidate() override;
  TRect GetEditCoreBounds() override;
  bool DoCut(TMessage& Message) override;
  bool DoPaste(TMessage& Message) override;
  bool DoClear(TMessage& Message) override;
  TInplaceEditCoreControl* CreateInplaceEditCoreControl() override;
  void BoundsChanged() override;
  void LoseFocus(HWND NewFocusWnd) override;
  void UpdateContents() override;
  void Hide() override;
  void DefaultHandler(TMessage& Message) override;

  // Own operations, in slot order.
  virtual void UpdateImageIndex();
  virtual bool ActiveListDoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos);
  virtual TWinControl* CreateMRUListControl();
  virtual bool EditButtonControlIsRepressed(TEditButtonControlVx* Control, TEditButtonVx* Button);
  virtual TWinControl* GetPopupCalculator();
  virtual void ButtonDown(bool IsDownButton, bool& Handled);
  virtual TRect CalcEditRect();
  virtual void CheckEditButtonDownForDropDownForm(TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl,
                                                  bool& Handled);
  virtual void CreateEditButtonControl(TEditButtonControlVx*& EditButtonControl);
  virtual void DBCSKeyPress(String& Str);
  virtual void DropDown();
  virtual void EditButtonClick(TObject* Sender);
  virtual void EditButtonDown(TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled);
  virtual void EditButtonMouseMove(TObject* Sender, TShiftState Shift, Integer X, Integer Y);
  virtual void EditButtonMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void FilterMRUItem(const String& AText, bool& Accept);
  virtual void GetVarValue(Variant& Value);
  virtual void SetVarValue(const Variant& Value);
  virtual void UserChange();

 protected:
  friend class TDBAxisGridnplaceEditCoreControl;
  friend class TCustomDBAxisGridVx;

  void Notification(TComponent* AComponent, TOperation Operation) override;
  void WndProc(TMessage& Message) override;
  void Paint() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  void CMCancelMode(TMessage& Message) override;
  void WMCommand(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  void WMSetFocus(TMessage& Message) override;
  void WMPaint(TMessage& Message) override;

  void DrawEditImage();
  void DoDBCSKeyPress(Char& Key);
  void LocateListText();
  // The keys of the open lists and of the MRU popup, ahead of the edit's
  // own handling; true when the message is consumed.
  bool EditCoreKeyMessage(TMessage& Message);
  // After the edit handled a message: the MRU popup follows a user's change.
  void CheckMRUListAfterMessage();
  void DoDropDownKeys(Word& Key, TShiftState Shift);
  // Whether Up or Down may leave a word-wrapped editor: the grid always
  // shows its editor and the caret stands on the first (last) line, or the
  // whole text is selected.
  bool WrappedKeyMayLeave(Word Key);
  // S typed or pasted into a list cell: completed from the list data set,
  // or kept as it is where the bar allows texts outside its list.
  void ListTextChosen(const String& S);
  // Entry Index of the pick list completes the typed text S.
  void PickListEntryChosen(Integer Index, const String& S);
  bool LookupKeyFieldsCanModify();
  // True (refused) for a partial selection in a bar limited to its list.
  bool WholeSelectionOnlyRefused();
  void CheckSelectionActive();
  TPopupDataGridBoxVx* DataListBox() const;
  void RemovePendingChar();

  // List callbacks.
  void ListMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void ListMouseCloseUp(TObject* Sender, bool Accept);
  void CloseWinCallbackProc(TObject* Sender, bool Accept);
  void ListColumnMoved(TObject* Sender);
  void PopupListboxGetImageIndex(TObject* Sender, Integer ItemIndex, Integer& ImageIndex);
  void MRUListControlMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);

 private:
  TWinControl* FActiveList = nullptr;
  TEditButtonsBoxVx* FButtonsBox = nullptr;
  String FCharKeyStr;
  TWinControl* FDataList = nullptr;
  bool FDroppedDown = false;
  DBAxisGridsVx::TEditStyle FEditButtonStyle = DBAxisGridsVx::esSimple;
  DBAxisGridsVx::TEditStyle FEditStyle = DBAxisGridsVx::esSimple;
  Integer FImageIndex = -1;
  bool FListColumnMothed = false;
  bool FLockCloseList = false;
  TDataSource* FLookupSource = nullptr;
  TMRUListVx* FMRUList = nullptr;
  TWinControl* FMRUListControl = nullptr;
  bool FNoClickCloseUp = false;
  TPopupListboxFormVx* FPickList = nullptr;
  TWinControl* FPopupCalculator = nullptr;
  TWinControl* FPopupMonthCalendar = nullptr;
  bool FUserTextChanged = false;
  bool FWordWrap = false;
  bool FListVisible = false;
  bool FVisibleListWantFocus = false;
  bool FReadOnlyStored = false;
};

// ===========================================================================
// Unit start-up
// ===========================================================================

// The unit's start-up (run once, from the library's load) makes the center
// and loads the three cursors; its shut-down destroys the cursors, frees the
// center installed then and the bars' shared cell-parameter object.
// Both count: only the first start-up and the matching last shut-down act.
void DBAxisGridsVxInitialization();
void DBAxisGridsVxFinalization();
bool DBAxisGridsVxStarted();

}  // namespace vx
