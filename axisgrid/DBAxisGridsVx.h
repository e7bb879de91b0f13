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
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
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
// Empty until the data-set features unit starts.
extern TAxisGridDatasetFeaturesProcVx AxisGridDatasetFeaturesProcVx;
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

// ===========================================================================
// The in-cell control contract
// ===========================================================================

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
// Debug drawing of the grids (false at start).
extern bool DBGridVxDebugDraw;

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

// Posted once to an axis grid's window for a deferred layout.
inline constexpr UINT CM_DEFERLAYOUT = WM_USER + 100;

// The data-aware grid the data grid and the vertical grid derive from:
// along one axis its cells are bars bound to fields of the data set that
// its data source supplies. It owns its data link with the field map, its
// bars (rebuilt from the visible fields while they are not customised),
// their grid-wide defaults, its border and its place-box cache; the center
// object it consults is global.
class TCustomDBAxisGridVx : public TCustomGridVx, public ISideOwnerVx {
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
  bool Destroying() const { return ComponentState().Contains(csDestroying); }
  // Whether the design controller is asked: one is installed, the grid is
  // designed and does not opt out.
  bool UsesDesignControler() const;

 public:

  // --- cell drawing --------------------------------------------------------

  // --- in-cell controls, mouse, links and hints ----------------------------

  // --- editing, keyboard, focus and IME ------------------------------------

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
};

// ===========================================================================
// Data-aware in-place editor
// ===========================================================================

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
