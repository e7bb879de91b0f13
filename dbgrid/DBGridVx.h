#pragma once
// DBGridVx: the data grid. A data-aware axis grid whose bars are columns,
// one data row per buffered record, with an indicator column, title rows,
// footers and the parts it owns (filter row, search, grouping, row panel,
// detail panel, view mode). Its columns are declared in DBGridColumnsVx.h,
// its settings, selection and style in DBGridParamsVx.h, and its center,
// menus, scroll bars and start-up in DBGridCenterVx.h; this header includes
// them all, so an application includes this one.
//
// Everything here is for the UI thread.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "axisgrid/DBAxisGridsVx.h"
#include "dbgrid/DBGridCenterVx.h"
#include "dbgrid/DBGridColumnsVx.h"
#include "dbgrid/DBGridDetailPanelVx.h"
#include "dbgrid/DBGridFeaturesHostVx.h"
#include "dbgrid/DBGridFilterRowVx.h"
#include "dbgrid/DBGridFootersVx.h"
#include "dbgrid/DBGridGroupingPartVx.h"
#include "dbgrid/DBGridParamsVx.h"
#include "dbgrid/DBGridRowPanelVx.h"
#include "dbgrid/DBGridSearchVx.h"
#include "dbgrid/DBGridViewModeVx.h"
#include "dbgrid/DBGridVxToolCtrls.h"
#include "dbgrid/DBSumLst.h"
#include "dbgrid/DBUtilsVx.h"
#include "dbgrid/ParentFontVx.h"
#include "foundation/MemTreeVx.h"
#include "foundation/PropFilerVx.h"
#include "foundation/VexorVCL.h"
#include "grids/GridsVx.h"
#include "platform/db/DataSet.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Themes.h"
#include "toolctrls/DropDownFormVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomDBGridVx;

// ===========================================================================
// The data grid
// ===========================================================================

enum TDBGridOption {
  dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines,
  dgTabs, dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect
};
using TDBGridOptions = TSet<TDBGridOption, 16>;

enum TDBGridVxOption {
  dghFixed3D, dghFrozen3D, dghFooter3D, dghData3D, dghResizeWholeRightPart, dghHighlightFocus,
  dghClearSelection, dghFitRowHeightToText, dghAutoSortMarking, dghMultiSortMarking, dghEnterAsTab,
  dghTraceColSizing, dghIncSearch, dghPreferIncSearch, dghRowHighlight, dghDblClickOptimizeColWidth,
  dghDialogFind, dghRecordMoving, dghShowRecNo, dghColumnResize, dghColumnMove, dghAutoFitRowHeight,
  dghHotTrack, dghExtendVertLines
};
using TDBGridVxOptions = TSet<TDBGridVxOption, 32>;

enum TDBGridVxIndicatorOption { gioShowRowIndicatorVx, gioShowRecNoVx, gioShowRowselCheckboxesVx };
using TDBGridVxIndicatorOptions = TSet<TDBGridVxIndicatorOption, 8>;

// The stored defaults: 3325 and 10027105.
inline const TDBGridOptions DBGridVxDefaultOptions = TDBGridOptions::FromBits(3325);
inline const TDBGridVxOptions DBGridVxDefaultOptionsVx = TDBGridVxOptions::FromBits(10027105);

using TDBGridSelectedRowsItemChangedVx =
    std::function<void(TCustomDBGridVx* Sender, const TBookmark& Item, TListNotification Action)>;

// The names of the option sets, for streaming and the property filer.
VX_ENUM_NAMES(TDBGridOption, dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize, dgColLines,
              dgRowLines, dgTabs, dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect)
VX_SET_NAME(TDBGridOptions)
VX_ENUM_NAMES(TDBGridVxOption, dghFixed3D, dghFrozen3D, dghFooter3D, dghData3D, dghResizeWholeRightPart,
              dghHighlightFocus, dghClearSelection, dghFitRowHeightToText, dghAutoSortMarking, dghMultiSortMarking,
              dghEnterAsTab, dghTraceColSizing, dghIncSearch, dghPreferIncSearch, dghRowHighlight,
              dghDblClickOptimizeColWidth, dghDialogFind, dghRecordMoving, dghShowRecNo, dghColumnResize,
              dghColumnMove, dghAutoFitRowHeight, dghHotTrack, dghExtendVertLines)
VX_SET_NAME(TDBGridVxOptions)
VX_ENUM_NAMES(TDBGridVxIndicatorOption, gioShowRowIndicatorVx, gioShowRecNoVx, gioShowRowselCheckboxesVx)
VX_SET_NAME(TDBGridVxIndicatorOptions)

// When the edit buttons of a cell show.
enum TEditButtonsShowOptionVx {
  sebShowOnlyForCurCellVx, sebShowOnlyForCurRowVx, sebShowOnlyWhenGridActiveVx, sebShowOnlyWhenDataEditingVx
};
VX_ENUM_NAMES(TEditButtonsShowOptionVx, sebShowOnlyForCurCellVx, sebShowOnlyForCurRowVx,
              sebShowOnlyWhenGridActiveVx, sebShowOnlyWhenDataEditingVx)
using TEditButtonsShowOptionsVx = TSet<TEditButtonsShowOptionVx, 8>;
VX_SET_NAME(TEditButtonsShowOptionsVx)

// The parameter object of a data grid cell: the axis grid's, made by the
// grid's factory so that painting hands the grid's own class around.
class TColCellParamsVx : public TAxisColCellParamsVx {
  VX_CLASS(TColCellParamsVx, TAxisColCellParamsVx)
 public:
  TColCellParamsVx() = default;
  // The flags the painting layers of a data cell hand each other: drawn as
  // selected, background already painted, a themed selection painted.
  using TAxisColCellParamsVx::Highlight;
  using TAxisColCellParamsVx::IsCellFilled;
  using TAxisColCellParamsVx::CellBackgroundDrawnByThemed;
  void SetHighlight(bool Value) { FHighlight = Value; }
  void SetIsCellFilled(bool Value) { FIsCellFilled = Value; }
  void SetCellBackgroundDrawnByThemed(bool Value) { FCellBackgroundDrawnByThemed = Value; }
};

// The grid's events (the drawing, input and grouping code raises them).
using TDBGridVxNotifyEvent = std::function<void(TCustomDBGridVx* Sender)>;
using TDBGridVxAdvDrawColumnDataEvent =
    std::function<void(TCustomDBGridVx* Sender, const TGridCoord& Cell, const TGridCoord& AreaCell, TColumnVx* Column,
                       const TRect& ARect, TColCellParamsVx*& Params, bool& Processed)>;
using TDBGridVxBuildIndicatorTitleMenu = TDBGridVxBuildIndicatorTitleMenuEventVx;
using TDBGridVxClickEvent = std::function<void(TColumnVx* Column)>;
using TDBGridVxCheckRowHaveDetailPanelEvent =
    std::function<void(TCustomDBGridVx* Sender, bool& RowHaveDetailPanel)>;
using TDBGridVxDataGroupGetGroupRowParamsEvent =
    std::function<void(TCustomDBGridVx* Sender, TGroupDataTreeNodeVx* GroupDataTreeNode, TGroupRowParamsVx* Params)>;
using TDBGridVxDataGroupGetGroupFooterParamsEvent =
    std::function<void(TCustomDBGridVx* Sender, TGroupDataTreeNodeVx* GroupDataTreeNode,
                       TGridDataGroupFooterColumnItemVx* FooterColumnItem, TGroupFooterParamsVx* Params)>;
using TDrawDataCellEvent =
    std::function<void(TObject* Sender, const TRect& Rect, TField* Field, TGridDrawState State)>;
using TDrawFooterCellEvent = std::function<void(TObject* Sender, Integer DataCol, Integer Row, TColumnVx* Column,
                                                const TRect& Rect, TGridDrawState State)>;
using TDBGridVxDataHintShowEvent = TColumnDataHintShowEventVx;
using TDBGridDrawTitleEventVx = std::function<void(TCustomDBGridVx* Grid, TCanvas* ACanvas, const TRect& ARect,
                                                   TDBGridDrawTitleCellParamsVx* Params, bool& Processed)>;
using TDBGridVxFillSTFilterListValuesEvent = TDBGridVxFillSTFilterListValuesEventVx;
using TGetBtnVxParamsEvent = std::function<void(TObject* Sender, TColumnVx* Column, TFont* AFont,
                                                TColor& Background, TSortMarkerVx& SortMarker, bool IsDown)>;
using TGetFooterParamsEvent =
    std::function<void(TObject* Sender, Integer DataCol, Integer Row, TColumnVx* Column, TFont* AFont,
                       TColor& Background, TAlignment& Alignment, TGridDrawState State, String& Text)>;
using TGetDBGridVxRowHeightEvent = std::function<void(TCustomDBGridVx* Sender, Integer& RowHeight)>;
using TDBGridGetDrawTitleParamsEventVx =
    std::function<void(TCustomDBGridVx* Grid, TDBGridDrawTitleCellParamsVx* Params)>;
using TDBGridVxHintShowPauseEvent = TColumnHintShowPauseEventVx;
// Whether the records can be (CheckOnly), or were, moved to ToRecNo.
using TGridMoveRecordsEventVx = std::function<bool(TObject* Sender, TBMListVx* BookmarkList, Integer ToRecNo,
                                                   Integer TreeLevel, bool CheckOnly)>;
using TDBGridNavigatorPanelButtonClickEventVx =
    std::function<void(TCustomDBGridVx* Sender, TNavigateBtnVx AButton, bool& Processed)>;
using TDBGridVxRowDetailPanelHideEvent = TRowDetailPanelShowEventVx;
using TDBGridVxRowDetailPanelShowEvent = TRowDetailPanelShowEventVx;
// The platform's docking events, which its controls do not raise themselves.
using TStartDockEventVx = std::function<void(TObject* Sender, TDragObject*& DragObject)>;
using TEndDockEventVx = std::function<void(TObject* Sender, TObject* Target, Integer X, Integer Y)>;

// The texts of the grid's own errors.
inline constexpr const char* SDBGridVxGetCellTypeAlgorithmError = "Algorithm error in TCustomDBGridVx.GetCellType";
inline constexpr const char* SDBGridVxFinishLoadingBeforeStart =
    "FinishLoadingStatus occurred before StartLoadingStatus";
inline constexpr const char* SFrozenColCountTooLargeVx = "Frozen column count must be less than scrollable column count";
inline constexpr const char* SContraColCountTooLargeVx = "Contra column count must be less than scrollable column count";
inline constexpr const char* SContraColCountInRowPanelVx =
    "ContraColCount is not suppored when RowPanel mode is Activated (See RowPanel.Active property).";

// The spare parameter object the duplicate test of every grid fills for
// the neighbouring row, so that the grid's own, which holds the cell being
// painted, stays untouched. Made on first use, freed when the program ends.
TColCellParamsVx* DBGridVxSpareCellParams();

// The themed forms of the edit and insert marks (10 x 10): 0 edit and 1
// insert in dark ink, 2 edit and 3 insert in light ink for dark custom
// styles. Made on first use from the library's bitmaps.
TImageList* DBGridVxThemedMarkImages();

// The registered clipboard format of the grid's own cell stream
// ("ZIVEDOD"); registered once, at start-up.
extern UINT CF_ZIVEDOD;

// The data grid's own mouse and drag state, one value at a time (scoped:
// the vertical grid has values of the same names).
enum class TDBGridVxState : Byte {
  dgsNormal, dgsRowSelecting, dgsColSelecting, dgsRectSelecting, dgsPosTracing, dgsTitleDown, dgsColSizing,
  dgsRowMoving, dgsTitleFilterButtonDown, dgsGroupPanelTitleMoving, dgsGroupPanelTitleDown
};

// The data grid's cell editor: the axis grid's editor with the grid's own
// keys (Enter as Tab, copying from the previous record, the search and find
// keys) in front of the base key handling.
class TDBGridInplaceEdit : public TDBAxisGridInplaceEdit {
  VX_CLASS(TDBGridInplaceEdit, TDBAxisGridInplaceEdit)
 public:
  explicit TDBGridInplaceEdit(TComponent* AOwner);
  TCustomDBGridVx* GetGrid() const;
  // The column the editor edits; nil without one.
  TColumnVx* GetColumn() const;
  // The red dotted mark on the lowest pixel row while a required field of
  // the edited record is still empty (the column's event may decide).
  virtual void PaintRequiredState(TCanvas* ACanvas);

 protected:
  void KeyDown(Word& Key, TShiftState Shift) override;
  void Paint() override;
  // Focus leaving for another window than the grid closes its in-title list.
  void WMKillFocus(TMessage& Message) override;
};

// The height in pixels of the strip at the bottom of a title cell that
// selects its column (the whole cell when it is lower).
extern Integer ColSelectionAreaHeight;

// The parameters of a data cell's hint in the data grid, filled by the
// grid's and the column's OnDataHintShow and by the default data hint.
class TDBGridVxDataHintParams : public TDBAxisGridDataHintParamsVx {
  VX_CLASS(TDBGridVxDataHintParams, TDBAxisGridDataHintParamsVx)
 public:
  TDBGridVxDataHintParams() = default;
};

// ---- types of layout storage, popup menus, optimising widths, navigator and find dialog ----
class TCustomIniFile;
class TRegIniFile;
class TSettingsKeeperVx;

// What a restore of the columns' layout from an INI-style store takes.
enum TColumnVxRestoreParam {
  crpColIndexVx, crpColWidthsVx, crpSortMarkerVx, crpColVisibleVx, crpDropDownRowsVx, crpDropDownWidthVx,
  crpRowPanelColPlacementVx
};
VX_ENUM_NAMES(TColumnVxRestoreParam, crpColIndexVx, crpColWidthsVx, crpSortMarkerVx, crpColVisibleVx,
              crpDropDownRowsVx, crpDropDownWidthVx, crpRowPanelColPlacementVx)
using TColumnVxRestoreParams = TSet<TColumnVxRestoreParam, 8>;
VX_SET_NAME(TColumnVxRestoreParams)

// The column members with the grid's row height after the first four.
enum TDBGridVxRestoreParam {
  grpColIndexVx, grpColWidthsVx, grpSortMarkerVx, grpColVisibleVx, grpRowHeightVx, grpDropDownRowsVx,
  grpDropDownWidthVx, grpRowPanelColPlacementVx
};
VX_ENUM_NAMES(TDBGridVxRestoreParam, grpColIndexVx, grpColWidthsVx, grpSortMarkerVx, grpColVisibleVx,
              grpRowHeightVx, grpDropDownRowsVx, grpDropDownWidthVx, grpRowPanelColPlacementVx)
using TDBGridVxRestoreParams = TSet<TDBGridVxRestoreParam, 8>;
VX_SET_NAME(TDBGridVxRestoreParams)

// Every option of a settings-keeper read without explicit options.
inline const TDBGridVxSettingsKeeperOptions GridSettingsKeeperAllOptionsVx =
    TDBGridVxSettingsKeeperOptions::FromBits(31);
inline const TColumnVxSettingsKeeperOptions ColumnSettingsKeeperAllOptionsVx =
    TColumnVxSettingsKeeperOptions::FromBits(255);

// Reads one data row of a grid as the record the fields show for as long
// as it lives: the grid's InstantReadRecordEnter and, on every path, the
// matching InstantReadRecordLeave. Entered tells whether the row had one.
class TDBGridInstantReadVx {
 public:
  TDBGridInstantReadVx(TCustomDBGridVx* AGrid, Integer DataRow);
  ~TDBGridInstantReadVx();
  TDBGridInstantReadVx(const TDBGridInstantReadVx&) = delete;
  TDBGridInstantReadVx& operator=(const TDBGridInstantReadVx&) = delete;
  bool Entered() const { return FEntered; }

 private:
  TCustomDBGridVx* FGrid;
  bool FEntered;
};

// One entry of the grid's leaf array: a column's leaf node in the
// multi-title tree and the column (collection order).
struct TLeafColVx {
  TDBGridMultiTitleNodeVx* FLeaf = nullptr;
  TColumnVx* FColumn = nullptr;
};
using TLeafColArrVx = std::vector<TLeafColVx>;

// The data grid: a data-aware axis grid whose bars are columns, one data
// row per buffered record, with an indicator column and title rows. It
// owns its columns (through the base), title parameters, selection with
// its bookmark list, sort-marked column list, multi-title tree and leaf
// array; the data set is only referred to. This holds the core the grid's
// companions rely on; painting, input and the rest build on it.
class TCustomDBGridVx : public TCustomDBAxisGridVx, public IMTEventReceiverVx, public TDBGridFeaturesHostVx {
  VX_CLASS(TCustomDBGridVx, TCustomDBAxisGridVx)
 public:
  explicit TCustomDBGridVx(TComponent* AOwner);
  ~TCustomDBGridVx() override;

  // Columns and the lists over them.
  TDBGridColumnsVx* Columns() const;
  void SetColumns(TDBGridColumnsVx* Value);
  TColumnsVxList* VisibleColumns() const;
  // Columns with a sort marker, in marking order.
  TColumnsVxList* SortMarkedColumns() const { return FSortMarkedColumns.get(); }
  TLeafColArrVx& LeafFieldArr() { return FLeafFieldArr; }
  TDBGridMultiTitleTreeListVx* HeadTree() const { return FHeadTree.get(); }

  // Options.
  TDBGridOptions Options() const { return FOptions; }
  void SetOptions(TDBGridOptions Value);
  TDBGridVxOptions OptionsVx() const { return FOptionsVx; }
  void SetOptionsVx(TDBGridVxOptions Value);
  TDBGridVxIndicatorOptions IndicatorOptions() const { return FIndicatorOptions; }
  TDBGridVxAllowedSelections AllowedSelections() const { return FAllowedSelections; }
  // Leaving the current kind out clears the selection.
  void SetAllowedSelections(TDBGridVxAllowedSelections Value);
  // 1 while the indicator column shows, else 0.
  Integer IndicatorOffset() const { return FIndicatorOffset; }

  // Selection.
  TDBGridVxSelection* Selection() const { return FSelection.get(); }
  TBookmarkListVx* SelectedRows() const { return FBookmarks.get(); }
  const TNotifyEvent& OnSelectionChanged() const { return FOnSelectionChanged; }
  void SetOnSelectionChanged(TNotifyEvent Value) { FOnSelectionChanged = std::move(Value); }
  const TDBGridSelectedRowsItemChangedVx& OnSelectedRowsItemChanged() const { return FOnSelectedRowsItemChanged; }
  void SetOnSelectedRowsItemChanged(TDBGridSelectedRowsItemChangedVx Value) {
    FOnSelectedRowsItemChanged = std::move(Value);
  }
  using TCustomGridVx::SelectionChanged;
  // Tells the listeners of the selection, unless the grid is going.
  virtual void SelectionChanged();
  void SelectedRowsItemChanged(const TBookmark& Item, TListNotification Action);

  // Titles.
  TDBGridTitleParamsVx* TitleParams() const { return FTitleParams.get(); }
  // The titles' font is the title parameters' font.
  TFont* GetTitleFont() override;
  void SetTitleFont(TFont* Value) override;
  void SetTitleParams(TDBGridTitleParamsVx* Value) { FTitleParams->Assign(Value); }
  TFont* SortMarkerFont() const { return FSortMarkerFont.get(); }
  virtual bool IsUseMultiTitle();
  bool GetUseMultiTitle() { return IsUseMultiTitle(); }
  // Rebuilds the sort-marked list from the titles' sort indexes.
  void SetSortMarkedColumns();

  // Geometry and rows.
  Integer DataToRawColumn(Integer DataCol) const;
  Integer RawToDataColumn(Integer RawCol) const { return RawCol - FIndicatorOffset; }
  // Repaints a whole grid column, contra rows included.
  void InvalidateCol(Integer ACol);
  // The grid rows above the first data row.
  Integer GetTopDataOffset();
  Integer TopDataOffset() { return GetTopDataOffset(); }
  Integer VisibleDataRowCount();
  virtual bool IsAutoFitColWidthsActiveMode();
  bool AutoFitColWidths() const { return FAutoFitColWidths; }
  void SetAutoFitColWidths(bool Value);
  Integer ExtraFirstColumnWidth() const { return FExtraFirstColumnWidth; }
  // Whether the grid is in row panel mode (RowPanel.Active).
  bool RowPanelActive() const;
  void LayoutChanged() override;
  // After loading, the companions finish what loading held back.
  void Loaded() override;
  // The row detail control is the grid's only streamed child, so that its
  // designed content is written inside the grid; reading fills the grid's
  // existing control instead of making a second one.
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;
  void ReadState(TReader* Reader) override;

  TDataSet* DataSet() const;
  // The data set's in-memory table interface when the grid uses it.
  IMemTableVx* MemTable() const { return FIntMemTable; }
  // The visible column shown in a raw grid column, or nil.
  TAxisBarVx* AxisBarOfRawCol(Integer RawCol) const;

  Integer GetSelectedIndex() override;
  void SetSelectedIndex(Integer Value) override;
  String AxisColumnsStorePropertyName() override { return "Columns"; }
  TGridLineColorsVx* CreateGridLineColors() override;
  void UpdatePlaceBoxListForCell(Integer ACol, Integer ARow, TInCellPlaceBoxVx* PlaceBox) override;
  void UpdateCellTextBoundsAtPos(Integer ACol, Integer ARow) override;

  bool GridDestroying() const { return ComponentState().Contains(csDestroying); }
  // Whether the edit button of Column's cell in Row is drawn: the column's
  // AlwaysShowEditButton.
  virtual bool IsDrawEditButton(TColumnVx* Column, Integer Row);

 protected:
  TGridAxisBarsVx* CreateAxisBars() override;
  TAxisBarDefValuesVx* CreateAxisBarDefValues() override;
  TAxisGridDataLinkVx* CreateDataLink() override;
  void LinkActive(bool Value) override;
  void InternalLayout() override;
  void DataChanged() override;
  void Scroll(Integer Distance) override;
  // Sizes the data link's buffer to the rows in view and the grid's rows
  // to the buffered records; the current record's row becomes current.
  virtual void UpdateRowCount();

  TDBGridOptions FOptions;
  TDBGridVxOptions FOptionsVx;
  TDBGridVxIndicatorOptions FIndicatorOptions;
  TDBGridVxAllowedSelections FAllowedSelections;
  Byte FIndicatorOffset = 1;
  bool FAutoFitColWidths = false;
  Integer FExtraFirstColumnWidth = 0;
  TLeafColArrVx FLeafFieldArr;

 private:
  // The steps of InternalLayout, in their order.
  void LayoutVisibleBars();
  void ClampAreaCounts(Integer& Frozen, Integer& Contra);
  void MarkAreaBoundaryColumns(Integer Frozen, Integer Contra);
  void SetEngineColumnAreas(Integer Frozen, Integer Contra);
  void MeasureRowMetrics();
  void SetStdRowHeight(Integer Margin, Integer TextHeight, Integer FontTextHeight);
  void FitStdRowHeightToText(Integer Margin, Integer TextHeight);
  void ApplyRowPanelRowHeight();
  void UpdateEditButtonHeights();
  void MeasureTitleRowHeight();
  void MeasureFixedTitleRowHeight();
  void MeasureMultiTitleRowHeight();
  void ApplyRowHeights();
  void UpdateLayoutCompanions();
  void DeferLayoutWhenIndentsMoved(Integer OldIndents);
  void RefreshScrollBarPanels();

  std::unique_ptr<TDBGridTitleParamsVx> FTitleParams;
  std::unique_ptr<TFont> FSortMarkerFont;
  std::unique_ptr<TBookmarkListVx> FBookmarks;
  std::unique_ptr<TDBGridMultiTitleTreeListVx> FHeadTree;
  std::unique_ptr<TColumnsVxList> FSortMarkedColumns;
  std::unique_ptr<TDBGridVxSelection> FSelection;
  std::unique_ptr<TDBGridVxSelection> FSearchFilterSelection;
  TNotifyEvent FOnSelectionChanged;
  TDBGridSelectedRowsItemChangedVx FOnSelectedRowsItemChanged;

 public:
  // The footer parameters' font (the footers' default font).
  TFont* FooterFont();
  void SetFooterFont(TFont* Value);
  // The footer sums; assigning copies the settings into the grid's own.
  TDBGridVxSumList* SumList() const { return FFooters ? FFooters->SumList() : nullptr; }
  void SetSumList(TDBGridVxSumList* Value);
  // Set while the grid changes the footer font itself (ParentFont stays).
  void SetSelfChangingFooterFont(bool Value) { FFooters->SetSelfChangingFooterFont(Value); }
  void SetOnSumListRecalcAll(TNotifyEvent Value) { FFooters->SetOnSumListRecalcAll(std::move(Value)); }
  void SetOnSumListAfterRecalcAll(TNotifyEvent Value) { FFooters->SetOnSumListAfterRecalcAll(std::move(Value)); }
  // The text of column footer row Row (from 0) of Column, by its value type.
  virtual String GetFooterValue(Integer Row, TColumnVx* Column);
  // Repaints the footer rows (the contra rows at the bottom).
  void InvalidateFooter();
  // The sum list, the footer and indicator parameters and their events.
  TDBGridFootersVx* FootersPart() const { return FFooters.get(); }

 protected:
  // The sum list's notifications: repaint the footers, re-raise the events.
  virtual void SumListChanged(TObject* Sender);
  virtual void SumListRecalcAll(TObject* Sender);
  virtual void SumListAfterRecalcAll(TObject* Sender);

 private:
  class TFootersHost;
  class TIndicatorCells;  // DrawIndicatorCell's steps by row kind
  void CreateFootersCompanions();
  std::unique_ptr<TDBGridFootersVx> FFooters;

 public:
  TDBGridIndicatorParamsVx* IndicatorParams() const { return FFooters ? FFooters->IndicatorParams() : nullptr; }
  void SetIndicatorParams(TDBGridIndicatorParamsVx* Value) { IndicatorParams()->Assign(Value); }
  TDBGridFooterParamsVx* FooterParams() const { return FFooters ? FFooters->FooterParams() : nullptr; }
  TDBGridLineParamsVx* GridLineParams() const;
  TGridTreeViewParamsVx* TreeViewParams() const { return FTreeViewParams.get(); }
  TDBGridBackgroundDataVx* DBGridBackgroundData() const;
  THorzDBGridVxScrollBar* DBGridHorzScrollBar() const;
  TVertDBGridVxScrollBar* DBGridVertScrollBar() const;
  // The horizontal panel window, when it is the data grid's own.
  TDBGridVxScrollBarPanelControl* DBGridHorzScrollBarPanelControl() const;
  // Re-applies Value: engine options afresh, then selection, indicator and layout.
  virtual void ResetOptions(TDBGridOptions Value);
  // The navigator follows the extra panel, the data source and the lines' colour.
  void UpdateScrollBarPanels() override;
  // Registered with the title images; a change of the list relayouts.
  TChangeLink* TitleImageChangeLink() const { return FTitleImageChangeLink.get(); }
  // Set while the grid changes the title font itself (ParentFont stays).
  bool SelfChangingTitleFont() const { return FSelfChangingTitleFont; }
  void SetSelfChangingTitleFont(bool Value) { FSelfChangingTitleFont = Value; }

 protected:
  TGridScrollBarVx* CreateScrollBar(TScrollBarKind Kind) override;
  TGridBackgroundDataVx* CreateBackgroundData() override;
  TGridScrollBarPanelControlVx* CreateHorzScrollBarPanelControl() override;
  TGridScrollBarPanelControlVx* CreateVertScrollBarPanelControl() override;
  // The title and footer fonts follow the grid's while ParentFont.
  void CMFontChanged(TMessage& Message) override;

 private:
  friend class TDBGridLineParamsVx;
  // Made at the end of the constructor, undone first in the destructor.
  void CreateParamsCompanions();
  void DestroyParamsCompanions();
  std::unique_ptr<TGridTreeViewParamsVx> FTreeViewParams;
  std::unique_ptr<TChangeLink> FTitleImageChangeLink = std::make_unique<TChangeLink>();
  bool FSelfChangingTitleFont = false;

 public:
  TRowDetailPanelVx* RowDetailPanel() const { return FRowDetailPanel.get(); }
  void SetRowDetailPanel(TRowDetailPanelVx* Value) { FRowDetailPanel->Assign(Value); }
  // The panel window, a child of the grid that the grid owns.
  TRowDetailPanelControlVx* RowDetailPanelControl() const { return FRowDetailControl; }
  // The detail panel, made when the panel is first switched on; nil before.
  TDBGridDetailPanelVx* DetailPanelPart() const { return FDetailPanel.get(); }
  // Places the panel window under the current record's row while the panel
  // is open and the row is in view, else hides it; then sizes that row.
  virtual void UpdateRowDetailPanel();
  const TRowDetailPanelShowEventVx& OnRowDetailPanelShow() const { return FOnRowDetailPanelShow; }
  void SetOnRowDetailPanelShow(TRowDetailPanelShowEventVx Value) { FOnRowDetailPanelShow = std::move(Value); }
  const TRowDetailPanelShowEventVx& OnRowDetailPanelHide() const { return FOnRowDetailPanelHide; }
  void SetOnRowDetailPanelHide(TRowDetailPanelShowEventVx Value) { FOnRowDetailPanelHide = std::move(Value); }

  // Published as RowPanel.
  TGridRowPanelVx* GridRowPanel() const { return FGridRowPanel.get(); }
  void SetGridRowPanel(TGridRowPanelVx* Value) { FGridRowPanel->Assign(Value); }
  TDBGridVxIndicatorTitle* IndicatorTitle() const { return FIndicatorTitle.get(); }
  void SetIndicatorTitle(TDBGridVxIndicatorTitle* Value) { FIndicatorTitle->Assign(Value); }
  TDBGridVxPopupMenuParams* PopupMenuParams() const { return FPopupMenuParams.get(); }
  void SetPopupMenuParams(TDBGridVxPopupMenuParams* Value) { FPopupMenuParams->Assign(Value); }

  // The style in force: the grid's own, else the default style (nil when
  // there is none).
  TDBGridVxStyle* Style() const;
  // The grid's own style (not owned), nil when it uses the default.
  TDBGridVxStyle* OwnStyle() const { return FStyle; }
  // Attaches the grid to Value (nil: back to the default style) and
  // detaches it from the one it used.
  void SetStyle(TDBGridVxStyle* Value);
  // Registers with the style in force, leaving the one registered before
  // (after the default style changed).
  void AttachStyle();

 private:
  friend class TDBGridVxStyle;
  friend class TRowDetailPanelVx;
  friend class TDBGridVxIndicatorTitle;
  class TDetailPanelHost;
  // Made at the end of the constructor, undone first in the destructor.
  void CreateDetailPanelCompanions();
  void DestroyDetailPanelCompanions();
  // The height the open panel takes of the DataHeight pixels for rows.
  Integer RowDetailPanelRoom(Integer DataHeight);
  // The detail panel, made on first need.
  TDBGridDetailPanelVx& DetailPanelWork();

  std::unique_ptr<TRowDetailPanelVx> FRowDetailPanel;
  TRowDetailPanelControlVx* FRowDetailControl = nullptr;
  std::unique_ptr<TGridRowPanelVx> FGridRowPanel;
  std::unique_ptr<TDBGridVxIndicatorTitle> FIndicatorTitle;
  std::unique_ptr<TDBGridVxPopupMenuParams> FPopupMenuParams;
  // Hears of the free of the panel's active control and the indicator menu.
  std::unique_ptr<TComponent> FDetailPanelNotifier;
  TDBGridVxStyle* FStyle = nullptr;
  TDBGridVxStyle* FAttachedStyle = nullptr;
  TRowDetailPanelShowEventVx FOnRowDetailPanelShow;
  TRowDetailPanelShowEventVx FOnRowDetailPanelHide;
  std::unique_ptr<TDBGridDetailPanelVx> FDetailPanel;

 public:
  // Grouping: the grid's DataGrouping (assigning copies into it).
  TDBGridVxDataGroupsVx* DataGrouping() const { return FDataGrouping.get(); }
  void SetDataGrouping(TDBGridVxDataGroupsVx* Value);
  // Relayouts the grid and its grouping panel.
  virtual void GroupPanelVisibleChanged();
  // The grouping part, made when the grid first needs it (grouping at
  // work, the group panel pressed, a group row drawn); nil before.
  TDBGridGroupingPartVx* GroupingPart() const { return FGroupingPart.get(); }
  // The current node of the shown group rows; nil when none.
  TGroupDataTreeNodeVx* CurGroupDataNode() const { return FGroupingPart ? FGroupingPart->CurNode() : nullptr; }
  // From the group tree: Node and its subtree are about to be freed. A
  // current node among them is dropped (the next move or the data set's
  // position sets one again); nothing else runs meanwhile.
  void GroupNodeDeleting(const TBaseTreeNodeVx* Node);
  const TNotifyEvent& OnActiveGroupingStructChanged() const { return FOnActiveGroupingStructChanged; }
  void SetOnActiveGroupingStructChanged(TNotifyEvent Value) { FOnActiveGroupingStructChanged = std::move(Value); }
  const TDBGridVxDataGroupGetGroupRowTextEvent& OnDataGroupGetRowText() const { return FOnDataGroupGetRowText; }
  void SetOnDataGroupGetRowText(TDBGridVxDataGroupGetGroupRowTextEvent Value) {
    FOnDataGroupGetRowText = std::move(Value);
  }
  // Unbinds the grouping levels of a column before it goes.
  void ColumnDeleting(TAxisBarVx* Column) override;

  // Search panel: the grid's SearchPanel settings (assigning copies into
  // them) and the panel window; asking for either makes the grid's search.
  TDBGridSearchPanelVx* SearchPanel() const { return SearchPart().Settings(); }
  void SetSearchPanel(TDBGridSearchPanelVx* Value);
  TDBGridSearchPanelControlVx* SearchPanelControl() const { return SearchPart().Control(); }
  // The grid's search, made when the grid first searches or is asked for
  // its search panel; nil before.
  TDBGridSearchVx* Search() const { return FSearch.get(); }
  bool SearchPanelMode() const { return FSearch && FSearch->PanelMode(); }
  // Keeps the search panel's active state in step with the mode; while it
  // is active the found column becomes the selected one.
  void SetSearchPanelMode(bool Value);
  bool GetSearchPanelInplaceMode() const;
  // Places, shows or hides the panel window by the settings.
  virtual void UpdateSearchPanel();
  // The top indent of the search panel and the grouping panel; true when it changed.
  virtual bool UpdateOutBoundaryIndents();
  // Finds the next cell holding Text through the center and makes it
  // current; CheckValueEvent decides per cell. True when one was found.
  virtual bool LocateText(const String& FieldName, const String& Text, TLocateTextOptionsVx Options,
                          TLocateTextDirectionVx Direction, TLocateTextMatchingVx Matching,
                          TLocateTextTreeFindRangeVx TreeFindRange, Integer TimeOut,
                          const TLocateTextCheckValueEventVx& CheckValueEvent);
  // Whether a cell of Column holds SearchText: the settings' event decides
  // alone when it is assigned.
  virtual void CheckCellHitSearchPanelData(TColumnVx* Column, bool& Accept, const String& SearchText);
  virtual void DefaultCheckCellHitSearchPanelData(TColumnVx* Column, bool& Accept, const String& SearchText);
  // The lookup text of an active lookup column, else the column's display text.
  virtual String GetCellTextForSearchPanel(TColumnVx* Column);
  // By CaseSensitive, WholeWords and CellBeginsWithMode of the settings.
  virtual void CheckCellHitSearchPanelText(const String& Text, bool& Accept, const String& SearchText);
  const String& SearchFilter() const;
  // Filters the data set to the records in which the text is found.
  virtual void SetSearchFilter(const String& Text);
  virtual void ClearSearchFilter();
  // Hooks the data set's record filter while the search panel needs it
  // (refreshing a hook already there) and unhooks it otherwise.
  void CheckSetReturnDataSetEventFilter();
  // The search part of the record filter: a record passes when a cell of
  // the filtered columns holds the search filter text.
  void SearchPanelFilterEventHandler(TDataSet* DataSet, bool& Accept);

 protected:
  virtual TDBGridVxDataGroupsVx* CreateDataGrouping();
  virtual TDBGridSearchPanelVx* CreateSearchPanel();
  virtual TDBGridSearchPanelControlVx* CreateSearchPanelControl();
  // The grid's Loaded: binds the grouping levels to the loaded columns by name.
  void LoadedGrouping();

 private:
  friend class TDBGridVxDataGroupsVx;
  // Made at the end of the constructor, undone first in the destructor.
  void CreateGroupingCompanions();
  void DestroyGroupingCompanions();

  std::unique_ptr<TDBGridVxDataGroupsVx> FDataGrouping;
  TNotifyEvent FOnActiveGroupingStructChanged;
  TDBGridVxDataGroupGetGroupRowTextEvent FOnDataGroupGetRowText;
  class TSearchHost;
  // The search, made on first need (also behind the const accessors).
  TDBGridSearchVx& SearchPart() const;
  mutable std::unique_ptr<TDBGridSearchVx> FSearch;
  // The record filter hooked into the data set while the search panel
  // needs it; it keeps what the data set had before and puts it back.
  std::unique_ptr<TComponent> FSearchFilterHook;

 public:
  // The filter row's settings.
  TSTDBGridVxFilter* STFilter() const { return FSTFilter.get(); }
  void SetSTFilter(TSTDBGridVxFilter* Value) { FSTFilter->Assign(Value); }
  // The filter row, made when the grid first edits a filter or opens a
  // filter list; nil before.
  TDBGridFilterRowVx* FilterRow() const { return FFilterRow.get(); }
  // Clears the filter of every column.
  void ClearFilter();
  // Applies the column filters to the data set: DefaultApplyFilter, which
  // hands the work to the center.
  virtual void SetDataFilter();
  // The filter row's in-place editor and the data column it edits (-1 when
  // none). The grid control makes the editor; without one the three
  // operations below have nothing to do.
  // (Typed: an editor in a grid cell tells its visibility by its window.)
  TInplaceFilterEditVx* FilterEdit() const { return FFilterEdit; }
  Integer FilterCol() const { return FFilterCol; }
  // Refreshes the filter editor from the current column's filter.
  virtual void UpdateFilterEdit(bool ShowEdit);
  // Closes an open filter-row edit.
  virtual void StopEditFilter();
  // Commits the filter editor's text into the filter of data column Col.
  virtual void SetFilterValue(Integer Col);
  // Repaints the title rows (the filter row with them).
  void InvalidateTitle();
  // The column, and the grouping level when it was opened from the group
  // panel, whose filter list the grid shows in a title; nil when none. A
  // column or level that left the grid reads as nil; a level of another
  // grid is not taken.
  TColumnVx* InTitleFilterListboxColumn() const;
  TGridDataGroupLevelVx* InTitleFilterListboxGroupLevel() const;
  void SetInTitleFilterListbox(TColumnVx* Column, TGridDataGroupLevelVx* GroupLevel);

 protected:
  TInplaceFilterEditVx* FFilterEdit = nullptr;
  Integer FFilterCol = -1;

 private:
  class TFilterRowHost;
  // Made at the end of the constructor, undone first in the destructor.
  void CreateColumnFilterCompanions();
  void DestroyColumnFilterCompanions();
  // The filter row, made on first need.
  TDBGridFilterRowVx& FilterRowPart();
  std::unique_ptr<TSTDBGridVxFilter> FSTFilter;
  std::unique_ptr<TDBGridFilterRowVx> FFilterRow;

  // ---- center and start-up ----
 public:
  // The center object; the global one from construction, nil after that
  // center went. Setting it moves the grid's registration.
  TDBGridVxCenter* Center() const { return FCenter; }
  void SetCenter(TDBGridVxCenter* Value);
  TGridEmptyDataInfoVx* EmptyDataInfo() const { return FEmptyDataInfo.get(); }
  void SetEmptyDataInfo(TGridEmptyDataInfoVx* Value);
  // With automatic sort marking: OnSortMarkingChanged, else DefaultApplySorting.
  void DoSortMarkingChanged();
  const TNotifyEvent& OnSortMarkingChanged() const { return FOnSortMarkingChanged; }
  void SetOnSortMarkingChanged(TNotifyEvent Value) { FOnSortMarkingChanged = std::move(Value); }
  // Hands the sorting to the center.
  virtual void DefaultApplySorting();
  // Hands the filtering to the center.
  virtual void DefaultApplyFilter();
  // The filter drop-down's items: the grid's and the center's
  // OnFillSTFilterListValues with one Processed flag, else the defaults.
  const TDBGridVxFillSTFilterListValuesEventVx& OnFillSTFilterListValues() const {
    return FOnFillSTFilterListValues;
  }
  void SetOnFillSTFilterListValues(TDBGridVxFillSTFilterListValuesEventVx V) {
    FOnFillSTFilterListValues = std::move(V);
  }
  void FillSTFilterListValues(TColumnVx* Column, TStrings* Items);
  virtual void DefaultFillSTFilterListValues(TColumnVx* Column, TStrings* Items);
  // The grid's own handling of a press on the indicator title: drops the
  // indicator-title menu down under the cell.
  virtual void IndicatorTitleMouseDown(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, Integer X,
                                       Integer Y);
  virtual TPopupMenu* InternalGetCellPopupMenu(const TPoint& MousePos, const TGridCoord& Cell,
                                               const TPoint& InCellMousePos, const TCellAreaTypeVx& CellAreaType,
                                               const TGridCoord& InAreaCell, bool InplaceEditorVisible,
                                               TColumnVx* AColumn, TGroupDataTreeNodeVx* AGroupDataNode);
  virtual void InternalBuildCellPopupMenu(TPopupMenu* PopupMenu, const TPoint& MousePos, const TGridCoord& Cell,
                                          const TPoint& InCellMousePos, const TCellAreaTypeVx& CellAreaType,
                                          const TGridCoord& InAreaCell, bool InplaceEditorVisible,
                                          TColumnVx* AColumn, TGroupDataTreeNodeVx* AGroupDataNode);
  virtual Integer DefaultCalcIndicatorRowNumAreaWidth();
  // The edit actions the grid performs itself, and whether each is possible now.
  TGridEditActionsVx EditActions() const { return FEditActions; }
  void SetEditActions(TGridEditActionsVx Value) { FEditActions = Value; }
  virtual bool CheckCopyAction();
  virtual bool CheckPasteAction();
  virtual bool CheckCutAction();
  virtual bool CheckSelectAllAction();
  virtual bool CheckDeleteAction();
  // While positive the grid leaves data-set changes alone (the center reads
  // value lists through the data set meanwhile).
  Integer SuppressDataSetChangedCount() const { return FSuppressDataSetChangedCount; }
  void BeginSuppressDataSetChanged() { ++FSuppressDataSetChangedCount; }
  void EndSuppressDataSetChanged() { --FSuppressDataSetChangedCount; }
  // The last menu the indicator title dropped down (for tests and hints).
  TPopupMenu* LastIndicatorTitleMenu() const { return FLastIndicatorTitleMenu; }
  TPoint LastIndicatorTitleMenuPos() const { return FLastIndicatorTitleMenuPos; }

 private:
  // Made at the end of the constructor, undone first in the destructor.
  void CreateCenterCompanions();
  void DestroyCenterCompanions();
  TDBGridVxCenter* FCenter = nullptr;
  std::unique_ptr<TGridEmptyDataInfoVx> FEmptyDataInfo;
  TNotifyEvent FOnSortMarkingChanged;
  TDBGridVxFillSTFilterListValuesEventVx FOnFillSTFilterListValues;
  Integer FSuppressDataSetChangedCount = 0;
  TGridEditActionsVx FEditActions;
  TPopupMenu* FLastIndicatorTitleMenu = nullptr;
  TPoint FLastIndicatorTitleMenuPos{};

  // ---- class, construction, options and streaming ----
 public:
  // A grid that never talks to the design controller (the inner grid of a
  // popup, say); Flag is only the overload's tag.
  TCustomDBGridVx(TComponent* AOwner, bool Flag);

  // Options. The indicator options and the two option sets keep each other
  // in step: dgIndicator with gioShowRowIndicatorVx, dghShowRecNo with
  // gioShowRecNoVx, dgColumnResize with dghColumnResize + dghColumnMove.
  void SetIndicatorOptions(TDBGridVxIndicatorOptions Value);
  // Keeps the old switch dgColumnResize and the newer pair in step and sets
  // the engine's column sizing and moving from NewOptionsVx. The caller
  // passes the grid's own field for the set it does not change.
  void UpdateColumnResizeOptions(TDBGridOptions& NewOptions, TDBGridVxOptions& NewOptionsVx);
  // Keeps the current cell on its data column when the indicator column
  // shows or hides.
  virtual void OptionsChanged(TDBGridOptions OldOptions);
  // The engine options in force: at design time only what designing needs.
  TGridOptionsVx EffectiveGridOptions();
  bool RowSizingAllowed() const { return FRowSizingAllowed; }
  void SetRowSizingAllowed(bool Value);
  Integer FooterRowCount() const { return FFooterRowCount; }
  // Negative values are ignored.
  void SetFooterRowCount(Integer Value);
  bool SortLocal() const { return FSortLocal; }
  void SetSortLocal(bool Value) { FSortLocal = Value; }
  TEditButtonsShowOptionsVx EditButtonsShowOptions() const { return FEditButtonsShowOptions; }
  void SetEditButtonsShowOptions(TEditButtonsShowOptionsVx Value);

  // Alternating row colours: the grid's Color until assigned once.
  TColor GetEvenRowColor() const;
  TColor EvenRowColor() const { return GetEvenRowColor(); }
  void SetEvenRowColor(TColor Value);
  bool IsEvenRowColorStored() const { return FEvenRowColorStored; }
  TColor GetOddRowColor() const;
  TColor OddRowColor() const { return GetOddRowColor(); }
  void SetOddRowColor(TColor Value);
  bool IsOddRowColorStored() const { return FOddRowColorStored; }

  // Views of the title and footer parameters, published but never stored,
  // and the legacy names older streams hold.
  TCustomImageList* TitleImages() const;
  void SetTitleImages(TCustomImageList* Value);
  TColor GetFooterColor() const;
  void SetFooterColor(TColor Value);
  Integer GetTitleHeight() const;
  void WriteTitleHeight(Integer Value);
  Integer GetTitleLines() const;
  void WriteTitleLines(Integer Value);
  Integer GetVTitleMargin() const;
  void WriteVTitleMargin(Integer Value);
  void WriteUseMultiTitle(bool Value);
  Integer HTitleMargin() const { return FHTitleMargin; }
  void WriteHTitleMargin(Integer Value);
  // The current raw column.
  Integer GetOriginCol() const { return Col(); }
  void SetOriginCol(Integer Value) { SetCol(Value); }

  // Unchanged when Value is the current source; the selection is cleared
  // and the sum list follows the new source's data set.
  void SetDataSource(TDataSource* Value) override;

  // Small answers the engine asks for.
  Integer VertLineWidth() override;
  Integer HorzLineWidth() override;
  bool GetTabStops(Integer RawCol) override;
  bool IsFixed3D() override;
  TAlignment DefaultTitleAlignment() override;
  TColor DefaultTitleColor() override;
  Integer GetSortMarkerStyle() override;
  bool IsSmoothHorzScroll() override;
  bool IsSmoothVertScroll() override;
  // Each axis's start position moves by its delta, as the axis allows.
  void SafeSmoothScrollData(Int64 DX, Int64 DY);
  TAxisColCellParamsVx* CreateColCellParamsVx() override;
  // True when the grid, its editor or its filter-row editor has the focus
  // afterwards (or the search panel took it).
  bool AcquireFocus() override;

  // Painting defaults the style in force decides.
  void GetThemeTitleFillRect(TRect& ARect, bool IncVertBoundary, bool IncHorzBoundary) override;
  virtual TColor GetDefaultActualColumnColor(TColumnVx* Column);
  virtual TColor GetDefaultActualColumnFontColor(TColumnVx* Column, TGridDrawState State);
  // A change of the grid's style may change every size: the grid relayouts.
  void StyleVxChanged() override;

  // The search panel control re-reads its language texts.
  virtual void UpdateLanguageVars();
  // Raises OnNavigatorPanelButtonClick when assigned.
  virtual void NavigatorPanelButtonClick(TNavigateBtnVx Button, bool& Processed);
  // Repaints when Sender is the title image list.
  void TitleImageListChange(TObject* Sender);
  // The in-cell incremental search ran out of time.
  virtual void InplaceSearchTimerEvent(TObject* Sender);
  TTimer* InplaceSearchTimer() const { return SearchPart().Timer(); }

  // Events declared with the grid; the parts of the grid that raise each
  // say when.
  const TDBGridVxAdvDrawColumnDataEvent& OnAdvDrawDataCell() const { return FOnAdvDrawDataCell; }
  void SetOnAdvDrawDataCell(TDBGridVxAdvDrawColumnDataEvent V) { FOnAdvDrawDataCell = std::move(V); }
  const TDBGridVxBuildIndicatorTitleMenu& OnBuildIndicatorTitleMenu() const { return FOnBuildIndicatorTitleMenu; }
  void SetOnBuildIndicatorTitleMenu(TDBGridVxBuildIndicatorTitleMenu V) { FOnBuildIndicatorTitleMenu = std::move(V); }
  const TDBGridVxClickEvent& OnCellClick() const { return FOnCellClick; }
  void SetOnCellClick(TDBGridVxClickEvent V) { FOnCellClick = std::move(V); }
  const TDBGridVxClickEvent& OnTitleClick() const { return FOnTitleClick; }
  void SetOnTitleClick(TDBGridVxClickEvent V) { FOnTitleClick = std::move(V); }
  const TGridVxCellMouseEvent& OnIndicatorTitleMouseDown() const { return FOnIndicatorTitleMouseDown; }
  void SetOnIndicatorTitleMouseDown(TGridVxCellMouseEvent V) { FOnIndicatorTitleMouseDown = std::move(V); }
  const TCheckTitleVxBtnEvent& OnCheckButton() const { return FOnCheckButton; }
  void SetOnCheckButton(TCheckTitleVxBtnEvent V) { FOnCheckButton = std::move(V); }
  const TDBGridVxCheckRowHaveDetailPanelEvent& OnCheckRowHaveDetailPanel() const { return FOnCheckRowHaveDetailPanel; }
  void SetOnCheckRowHaveDetailPanel(TDBGridVxCheckRowHaveDetailPanelEvent V) {
    FOnCheckRowHaveDetailPanel = std::move(V);
  }
  // FromIndex and ToIndex are data column indexes.
  const TMovedEvent& OnColumnMoved() const { return FOnColumnMoved; }
  void SetOnColumnMoved(TMovedEvent V) { FOnColumnMoved = std::move(V); }
  const TGridDataGroupFooterItemAggregateValueEvent& OnDataGroupFooterAggregateValue() const {
    return FOnDataGroupFooterAggregateValue;
  }
  void SetOnDataGroupFooterAggregateValue(TGridDataGroupFooterItemAggregateValueEvent V) {
    FOnDataGroupFooterAggregateValue = std::move(V);
  }
  const TGridDataGroupFooterItemFinalizeValueEvent& OnDataGroupFooterFinalizeValue() const {
    return FOnDataGroupFooterFinalizeValue;
  }
  void SetOnDataGroupFooterFinalizeValue(TGridDataGroupFooterItemFinalizeValueEvent V) {
    FOnDataGroupFooterFinalizeValue = std::move(V);
  }
  const TGridDataGroupFooterItemToDisplayTextEvent& OnDataGroupFooterToDisplayText() const {
    return FOnDataGroupFooterToDisplayText;
  }
  void SetOnDataGroupFooterToDisplayText(TGridDataGroupFooterItemToDisplayTextEvent V) {
    FOnDataGroupFooterToDisplayText = std::move(V);
  }
  const TDBGridVxDataGroupGetGroupRowParamsEvent& OnDataGroupGetRowParams() const { return FOnDataGroupGetRowParams; }
  void SetOnDataGroupGetRowParams(TDBGridVxDataGroupGetGroupRowParamsEvent V) {
    FOnDataGroupGetRowParams = std::move(V);
  }
  const TDBGridVxDataGroupGetGroupFooterParamsEvent& OnDataGroupGetFooterParams() const {
    return FOnDataGroupGetFooterParams;
  }
  void SetOnDataGroupGetFooterParams(TDBGridVxDataGroupGetGroupFooterParamsEvent V) {
    FOnDataGroupGetFooterParams = std::move(V);
  }
  const TDrawColumnVxCellEvent& OnDrawColumnCell() const { return FOnDrawColumnCell; }
  void SetOnDrawColumnCell(TDrawColumnVxCellEvent V) { FOnDrawColumnCell = std::move(V); }
  const TDrawDataCellEvent& OnDrawDataCell() const { return FOnDrawDataCell; }
  void SetOnDrawDataCell(TDrawDataCellEvent V) { FOnDrawDataCell = std::move(V); }
  const TDrawFooterCellEvent& OnDrawFooterCell() const { return FOnDrawFooterCell; }
  void SetOnDrawFooterCell(TDrawFooterCellEvent V) { FOnDrawFooterCell = std::move(V); }
  const TDBGridVxDataHintShowEvent& OnDataHintShow() const { return FOnDataHintShow; }
  void SetOnDataHintShow(TDBGridVxDataHintShowEvent V) { FOnDataHintShow = std::move(V); }
  const TDBGridDrawTitleEventVx& OnDrawTitleCell() const { return FOnDrawTitleCell; }
  void SetOnDrawTitleCell(TDBGridDrawTitleEventVx V) { FOnDrawTitleCell = std::move(V); }
  const TGetBtnVxParamsEvent& OnGetBtnParams() const { return FOnGetBtnParams; }
  void SetOnGetBtnParams(TGetBtnVxParamsEvent V) { FOnGetBtnParams = std::move(V); }
  const TGetCellVxParamsEvent& OnGetCellParams() const { return FOnGetCellParams; }
  void SetOnGetCellParams(TGetCellVxParamsEvent V) { FOnGetCellParams = std::move(V); }
  const TGetFooterParamsEvent& OnGetFooterParams() const { return FOnGetFooterParams; }
  void SetOnGetFooterParams(TGetFooterParamsEvent V) { FOnGetFooterParams = std::move(V); }
  const TGetDBGridVxRowHeightEvent& OnGetRowHeight() const { return FOnGetRowHeight; }
  void SetOnGetRowHeight(TGetDBGridVxRowHeightEvent V) { FOnGetRowHeight = std::move(V); }
  const TDBGridGetDrawTitleParamsEventVx& OnGetTitleParams() const { return FOnGetTitleParams; }
  void SetOnGetTitleParams(TDBGridGetDrawTitleParamsEventVx V) { FOnGetTitleParams = std::move(V); }
  const TDBGridVxHintShowPauseEvent& OnHintShowPause() const { return FOnHintShowPause; }
  void SetOnHintShowPause(TDBGridVxHintShowPauseEvent V) { FOnHintShowPause = std::move(V); }
  const TGridMoveRecordsEventVx& OnMoveRecords() const { return FOnMoveRecords; }
  void SetOnMoveRecords(TGridMoveRecordsEventVx V) { FOnMoveRecords = std::move(V); }
  const TDBGridNavigatorPanelButtonClickEventVx& OnNavigatorPanelButtonClick() const {
    return FOnNavigatorPanelButtonClick;
  }
  void SetOnNavigatorPanelButtonClick(TDBGridNavigatorPanelButtonClickEventVx V) {
    FOnNavigatorPanelButtonClick = std::move(V);
  }
  const TTitleVxClickEvent& OnTitleBtnClick() const { return FOnTitleBtnClick; }
  void SetOnTitleBtnClick(TTitleVxClickEvent V) { FOnTitleBtnClick = std::move(V); }
  const TNotifyEvent& OnApplyFilter() const { return FOnApplyFilter; }
  void SetOnApplyFilter(TNotifyEvent V) { FOnApplyFilter = std::move(V); }
  const TNotifyEvent& OnColEnter() const { return FOnColEnter; }
  void SetOnColEnter(TNotifyEvent V) { FOnColEnter = std::move(V); }
  const TNotifyEvent& OnColExit() const { return FOnColExit; }
  void SetOnColExit(TNotifyEvent V) { FOnColExit = std::move(V); }
  const TNotifyEvent& OnColWidthsChanged() const { return FOnColWidthsChanged; }
  void SetOnColWidthsChanged(TNotifyEvent V) { FOnColWidthsChanged = std::move(V); }
  const TStartDockEventVx& OnStartDock() const { return FOnStartDock; }
  void SetOnStartDock(TStartDockEventVx V) { FOnStartDock = std::move(V); }
  const TEndDockEventVx& OnEndDock() const { return FOnEndDock; }
  void SetOnEndDock(TEndDockEventVx V) { FOnEndDock = std::move(V); }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Five names of older versions are read into the title and footer
  // parameters and never written.
  void DefineProperties(TFiler* Filer) override;
  // Fonts and column widths scale; the widths by running totals, so that
  // rounding does not add up across the columns.
  void ChangeScale(Integer M, Integer D) override;
  void CreateWnd() override;
  void FlatChanged() override;
  // The legacy readers.
  void ReadVTitleMargin(TReader* Reader);
  void ReadUseMultiTitle(TReader* Reader);
  void ReadTitleHeight(TReader* Reader);
  void ReadTitleLines(TReader* Reader);
  void ReadFooterColor(TReader* Reader);

  Integer FPressedCol = -1;
  Integer FPressedDataCol = -1;

 private:
  // The constructor's steps; Create(AOwner, Flag) runs them after marking
  // the grid.
  void ConstructGrid();
  bool GridLoading() const { return ComponentState().Contains(csLoading); }

  bool FRowSizingAllowed = false;
  Integer FFooterRowCount = 0;
  bool FSortLocal = false;
  TEditButtonsShowOptionsVx FEditButtonsShowOptions;
  TColor FEvenRowColor = clWindow;
  bool FEvenRowColorStored = false;
  TColor FOddRowColor = clWindow;
  bool FOddRowColorStored = false;
  Integer FHTitleMargin = 0;

  TDBGridVxAdvDrawColumnDataEvent FOnAdvDrawDataCell;
  TDBGridVxBuildIndicatorTitleMenu FOnBuildIndicatorTitleMenu;
  TDBGridVxClickEvent FOnCellClick;
  TDBGridVxClickEvent FOnTitleClick;
  TGridVxCellMouseEvent FOnIndicatorTitleMouseDown;
  TCheckTitleVxBtnEvent FOnCheckButton;
  TDBGridVxCheckRowHaveDetailPanelEvent FOnCheckRowHaveDetailPanel;
  TMovedEvent FOnColumnMoved;
  TGridDataGroupFooterItemAggregateValueEvent FOnDataGroupFooterAggregateValue;
  TGridDataGroupFooterItemFinalizeValueEvent FOnDataGroupFooterFinalizeValue;
  TGridDataGroupFooterItemToDisplayTextEvent FOnDataGroupFooterToDisplayText;
  TDBGridVxDataGroupGetGroupRowParamsEvent FOnDataGroupGetRowParams;
  TDBGridVxDataGroupGetGroupFooterParamsEvent FOnDataGroupGetFooterParams;
  TDrawColumnVxCellEvent FOnDrawColumnCell;
  TDrawDataCellEvent FOnDrawDataCell;
  TDrawFooterCellEvent FOnDrawFooterCell;
  TDBGridVxDataHintShowEvent FOnDataHintShow;
  TDBGridDrawTitleEventVx FOnDrawTitleCell;
  TGetBtnVxParamsEvent FOnGetBtnParams;
  TGetCellVxParamsEvent FOnGetCellParams;
  TGetFooterParamsEvent FOnGetFooterParams;
  TGetDBGridVxRowHeightEvent FOnGetRowHeight;
  TDBGridGetDrawTitleParamsEventVx FOnGetTitleParams;
  TDBGridVxHintShowPauseEvent FOnHintShowPause;
  TGridMoveRecordsEventVx FOnMoveRecords;
  TDBGridNavigatorPanelButtonClickEventVx FOnNavigatorPanelButtonClick;
  TTitleVxClickEvent FOnTitleBtnClick;
  TNotifyEvent FOnApplyFilter;
  TNotifyEvent FOnColEnter;
  TNotifyEvent FOnColExit;
  TNotifyEvent FOnColWidthsChanged;
  TStartDockEventVx FOnStartDock;
  TEndDockEventVx FOnEndDock;

  // ---- record binding and row model ----
 public:
  // The fixed rows above the data: the title row (with dgTitles) and the
  // filter row under it (shown under the title).
  virtual Integer GetTitleRows();
  virtual Integer GetSubTitleRows();
  // The grid rows between the fixed rows and the footers.
  Integer DataRowCount();
  // The footer rows at the bottom (the contra rows).
  virtual Integer GetFullFooterRowCount();
  // The data cells as a grid box (data columns, data rows) and in pixels.
  TGridRect DataBox();
  TRect DataRect();
  // The record number of data row DataRow: 0 without an active link,
  // DataRow + 1 in view mode, else the data set's number of that buffered
  // record (the active record is moved there for the query and back).
  Integer DataRowToRecNo(Integer DataRow);
  // The area of raw cell (ACol, ARow) and the cell's indexes in it; raises
  // SDBGridVxGetCellTypeAlgorithmError for a row outside every area.
  TCellAreaTypeVx GetCellAreaType(Integer ACol, Integer ARow, Integer& AreaCol, Integer& AreaRow);
  // Moves a current cell that would fall off to the new last row first.
  void SetRowCount(Integer Value);
  // Puts the current cell on the data set's current record.
  void UpdateActive() override;
  // Moves the data set by Distance records through the grid; the distance moved.
  Integer MoveBy(Integer Distance);
  bool GetBof();
  bool GetEof();

  // The current record and its place on screen, by bookmark or by the
  // values of key fields; export and printing bracket a pass with them.
  void SaveBookmark();
  void RestoreBookmark();
  virtual void SaveVertPos(const String& KeyFieldNames);
  virtual void RestoreVertPos(const String& KeyFieldNames);
  // Whether the bookmark still names a record the grid can show.
  bool BookmarkInVisibleView(const TBookmark& Bookmark);
  const TBookmark& LockedBookmark() const { return FLockedBookmark; }
  Integer LookedOffset() const { return FLookedOffset; }
  Integer LookedTopPos() const { return FLookedTopPos; }
  const Variant& LookedKeyValue() const { return FLookedKeyValue; }

  // The vertical scroll bar: pixels in extended scrolling, record numbers
  // when the data set has them, else five positions (first, a page up,
  // between, a page down, last).
  void GetDataForVertScrollBar(Integer& APos, Integer& AMin, Integer& AMax, Integer& APage) override;
  void VertScrollBarMessage(Integer ScrollCode, Integer Pos) override;
  virtual bool ExtendedScrolling();
  void UpdateScrollBars() override;
  void ScrollBarShowingChanged() override;
  // Either scroll bar shows an extra panel.
  virtual bool ScrollBarPanel();

  // The loading status: while it shows, the grid paints only a dimmed
  // picture of itself (with the caption), so the data set can be refilled
  // underneath. Calls nest; the outermost start fades in, the matching
  // finish fades out. A duration of -1 takes the style's.
  void StartLoadingStatus(const String& LoadingCaption = String(), Integer RenderDuration = -1,
                          bool ShowCaption = true);
  void FinishLoadingStatus(Integer RenderDuration = -1);
  bool ShowingLoadingMode() const { return FShowingLoadingMode; }
  Integer LoadingModeCallCount() const { return FLoadingModeCallCount; }
  const String& LoadingModeText() const { return FLoadingModeText; }
  bool LoadingShowText() const { return FLoadingShowText; }
  // Only between the first start and the matching finish.
  TBitmap* LoadingModeBitmap() const { return FLoadingModeBitmap.get(); }
  // Intermediate pictures the last fade painted.
  Integer LoadingFadeFrameCount() const { return FLoadingFadeFrameCount; }

  // The loading overlay, or the cells with the empty-data text over them.
  void Paint() override;
  bool FullRedrawOnScroll() override;
  void RolPosChanged(Int64 OldX, Int64 OldY) override;
  void InvalidateEditor() override;
  void InvalidateSpot(TGridHotTrackSpotVx* Spot) override;
  // A visible column hides duplicate values.
  bool HaveHideDuplicates();
  void CancelMode() override;
  void SelectionActiveChanged() override;
  // After an update lock that held a size change back.
  virtual void DoAfterSizeChanged();
  // The grid shows the in-memory table's view (one row per view row).
  bool RowModelViewMode();

 protected:
  // With dgCancelOnExit an untouched insert is cancelled, else the pending
  // edit is posted; a failure gives the focus back and passes on.
  void DoExit() override;
  void WMSize(TMessage& Message) override;
  virtual void PaintLoadingMode(Integer RenderDuration);
  virtual void UnpaintLoadingMode(Integer RenderDuration);
  // Clears the painted flag of Node and everything under it.
  void ClearPainted(TDBGridMultiTitleNodeVx* Node);
  // The height one data row takes (the standard row and its line).
  Integer RowModelRowStep();
  // Moves the data area's pixels by DY within Area (client coordinates),
  // invalidating what is uncovered.
  virtual void ScrollDataPixels(Integer DY, const TRect& Area);

  TBookmark FLockedBookmark;
  Integer FLookedOffset = 0;
  Integer FLookedTopPos = 0;
  Variant FLookedKeyValue;
  Integer FLoadingModeCallCount = 0;
  bool FShowingLoadingMode = false;
  String FLoadingModeText;
  bool FLoadingShowText = false;
  std::unique_ptr<TBitmap> FLoadingModeBitmap;
  // The row that was current when the grid last painted.
  Integer FSelRow = -1;

 private:
  // Cross-fades From into To over Duration milliseconds on the one clock,
  // painting each picture through the loading bitmap's place.
  void LoadingCrossFade(TBitmap* From, TBitmap* To, Integer Duration);
  // The grid as it is painted now (or grey where it cannot be).
  void PaintGridImage(TBitmap* Target);
  // The loading bitmap: GridImage dimmed, with the caption box when shown.
  void RenderLoadingOverlay(TBitmap* GridImage);
  // The bitmap the grid paints while the loading status shows; during a
  // fade the frame being drawn.
  TBitmap* FLoadingPaintBitmap = nullptr;
  Integer FLoadingFadeFrameCount = 0;
  // Set while a data change at design time recalculates the footers.
  bool FSumListRecalcing = false;

  // ---- row heights, title heights, indicator width and layout ----
 public:
  // Row metrics. The standard data row: "Wg" + 1 (Flat) or + 3, plus the
  // grid line with dgRowLines; the layout refines it by RowHeight/RowLines.
  Integer CalcStdDefaultRowHeight();
  Integer StdDefaultRowHeight() const { return FStdDefaultRowHeight; }
  Integer StdDefaultTextHeight() const { return FStdDefaultTextHeight; }
  // The tallest column title's "Wg" plus the interline spacing.
  Integer GetAutoTitleHeight();
  // Sizes the multi-title header under Node; the band its children need.
  Integer SetChildTreeHeight(TDBGridMultiTitleNodeVx* Node);
  Integer GetSubTitleRowHeights(Integer) const { return FStdDefaultRowHeight; }
  Integer TitleRowHeight() const { return FTitleRowHeight; }
  Integer TitleHeightFull() const { return FTitleHeightFull; }
  // A fixed height plus a number of text lines; both 0: the standard height.
  Integer RowHeight() const { return FNewRowHeight; }
  Integer GetRowHeight() const { return FNewRowHeight; }
  void SetRowHeight(Integer Value);
  Integer RowLines() const { return FRowLines; }
  Integer GetRowLines() const { return FRowLines; }
  void SetRowLines(Integer Value);
  // Set by the row-sizing interaction: the user dragged a row's height.
  void SetDefaultRowChanged(bool Value) { FDefaultRowChanged = Value; }
  // A row dragged to a new height becomes the RowHeight of every row.
  void RowHeightsChanged() override;

  // Cell heights exclude the horizontal grid line the engine counts in.
  Integer GetCellRowHeights(Integer RawRow);
  void SetCellRowHeights(Integer RawRow, Integer H);
  Integer GetDefaultRowHeight();
  // The engine's default and, unless rows fit their records, every row.
  void SetDefaultRowHeight(Integer H);

  virtual void UpdateDataRowHeight(Integer DataRow);
  virtual Integer CalcRowDataRowHeight(Integer DataRow);
  virtual Integer CalcRowForCurRecordHeight();
  virtual void UpdateAllGridDataRowHeights();
  virtual void UpdateAllDataRowHeights();
  virtual void UpdateFooterRowHeights();
  virtual void UpdateGroupFooterRowHeights();
  // Whether a data row may differ from the standard height: rows fitted to
  // their records, working grouping, a row-height handler or an open
  // detail panel. Without any, one default height serves every row.
  bool DataRowHeightsCanDiffer();

  // Indicator column.
  virtual bool IndicatorColVisible();
  Integer CalcIndicatorColWidth();
  bool CheckIndicatorColWidthChanged();
  Integer RecNoTextWidth() const { return FRecNoTextWidth; }
  Integer RowselCheckboxesWidth() const { return FRowselCheckboxesWidth; }

  // Column geometry: cell widths exclude the vertical grid line; the first
  // visible column's cell also holds the grouping indent.
  Integer GetCellColWidths(Integer RawCol);
  void SetCellColWidths(Integer RawCol, Integer W);
  Integer ColWidthToCellWidth(TColumnVx* Column, Integer W);
  Integer ColumnWidthToCellColWidth(TColumnVx* Column, Integer W);
  void SetColumnAttributes() override;
  void ColWidthsChanged() override;
  void InteractiveSetColWidth(Integer RawCol, Integer W) override;
  void ColumnMoved(Integer FromRaw, Integer ToRaw) override;
  // The user sized column Index with dghResizeWholeRightPart under auto-fit.
  void RecalcAutoFitRightCols(Integer Index);
  void WriteAutoFitColWidths(bool Value);
  Integer MinAutoFitWidth() const { return FMinAutoFitWidth; }
  void WriteMinAutoFitWidth(Integer Value);
  void SetMinAutoFitWidth(Integer Value) { WriteMinAutoFitWidth(Value); }
  Integer FrozenCols() const { return FFrozenCols; }
  void SetFrozenCols(Integer Value);
  // The stored count; the engine's effective count is its ContraColCount.
  Integer ContraColCount() const { return FContraColCount; }
  Integer GetContraColCount() const { return FContraColCount; }
  void SetContraColCount(Integer Value);
  bool CheckPersistentContraLine(TGridCellBorderTypeVx BorderType) override;
  Integer LastVisibleCol() const { return FLastVisibleCol; }
  // Mirrors the canvas for right-to-left painting, or maps it one to one.
  using TCustomGridVx::ChangeGridOrientation;
  void ChangeGridOrientation(bool RightToLeft);

 protected:
  // The grid canvas measures text; without a window it borrows the
  // screen's device context and gives it back when the loan ends.
  class TMeasureDCLoanVx {
   public:
    explicit TMeasureDCLoanVx(TCustomDBGridVx* Grid);
    ~TMeasureDCLoanVx() { Release(); }
    TMeasureDCLoanVx(const TMeasureDCLoanVx&) = delete;
    TMeasureDCLoanVx& operator=(const TMeasureDCLoanVx&) = delete;
    void Release();

   private:
    TCanvas* FCanvas;
    HDC FScreenDC = nullptr;
  };
  // The "Wg" height of Font on the grid canvas.
  Integer MeasureWgHeight(TFont* Font);
  // The auto-fit step of the layout: the client width shared out by the
  // columns' initial widths, within each column's limits.
  void AutoFitColumns();
  // The footer rows the calculated heights cover.
  Integer FooterRowsForHeights();

  Integer FStdDefaultRowHeight = 0;
  Integer FStdDefaultTextHeight = 0;
  Integer FNewRowHeight = 0;
  Integer FRowLines = 0;
  Integer FTitleRowHeight = 0;
  Integer FTitleHeightFull = 0;
  bool FDefaultRowChanged = false;
  Integer FRecNoTextWidth = 0;
  Integer FRowselCheckboxesWidth = 0;
  Integer FFrozenCols = 0;
  Integer FContraColCount = 0;
  Integer FMinAutoFitWidth = 0;
  Integer FLastVisibleCol = 0;
  Integer FGridMasterCellWidth = 0;
  Integer FGridMasterCellHeight = 0;
  bool FColWidthsChanged = false;
  bool FSizeChanged = false;
  bool FUpdatingDataRowHeightsNeeded = false;
  bool FWholeGridChanged = false;

 private:
  // The default every scrolling row was last given, and whether a row
  // changed its own height since: a relayout with the same default then
  // touches no row, however many the view has.
  Integer FRowsFilledWithDefault = -1;
  bool FRowHeightsVaried = true;
  bool FFillingRowHeights = false;

  // Over an in-memory table the grid shows one row per row of the table's
  // view (view mode) and reads any row through a paired instant read; a
  // tree-shaped view gets a tree area in the first visible column. The
  // fetching and the tree area are the view mode's (ViewModePart()).
 public:
  // The view mode, made when the grid first fetches or draws over a table;
  // nil before.
  TDBGridViewModeVx* ViewModePart() const { return FViewMode.get(); }
  // The table's notification: each row event is one engine row insert,
  // delete or move; a changed view rebuilds the rows. An empty table keeps
  // one empty row.
  void MTViewDataEvent(Integer RowNum, TMTViewEventTypeVx Event, Integer OldRowNum) override;
  // Takes the data set's table interface (or drops it) and moves the grid's
  // registration as receiver; a new table rebuilds the view.
  void CheckIMemTable();
  // View mode: the grid uses the table interface and the center lets it
  // scroll through the view.
  bool ViewScroll() override;
  // Whether the grid asks the data set for the table interface at all.
  bool TryUseMemTableInt() const { return FTryUseMemTableInt; }
  void SetTryUseMemTableInt(bool Value);
  // The view-mode forms of UpdateRowCount and Scroll.
  void MTUpdateRowCount();
  void MTScroll(Integer Distance);
  // Asks the table for the records the client area still lacks: the gap
  // in rows plus one, or one when the last row is the last fully visible.
  void FetchRecordsInView();
  bool FetchingRecords() const;

  // Reads data row DataRow (0 = the first data row) as the record the
  // fields show, without moving the data set, until the matching leave;
  // reads nest. False (and nothing to leave) for a row without a record.
  // TDBGridInstantReadVx pairs them.
  bool InstantReadRecordEnter(Integer DataRow);
  void InstantReadRecordLeave();
  // The rows an instant read can reach.
  Integer InstantReadRecordCount();
  // The group node being read; nil outside a grouped read.
  TGroupDataTreeNodeVx* InstantReadCurDataNode() const;
  // The position the innermost read will go back to; -1 outside reads.
  Integer OldActiveRecord() const { return FOldActiveRecord; }
  // Whether data row DataRow shows the data set's current record.
  bool IsCurrentRow(Integer DataRow);
  // A column's lookup became active or inactive: its per-row cache starts afresh.
  void LookupStateChanged(TAxisBarVx* Column) override;

  // True while a whole-view change is processed.
  bool WholeGridChanged() const { return FWholeGridChanged; }
  // While set, moving the current row does not scroll it into view.
  bool LockAutoShowCurCell() const { return FLockAutoShowCurCell; }

  // Tree area: the width one tree level takes, the width of the tree area
  // of the row being read, its painting and the press on it.
  Integer TreeSlotWidth();
  Integer GetCellTreeElmentsAreaWidth() override;
  // The node's own element of the row being read (by its children, its
  // expansion and its siblings), before the no-tree-lines rule; none
  // without a table.
  std::optional<TTreeElementVx> GetTreeNodeElement();
  virtual void DrawCellTreeArea(Integer ACol, Integer ARow, TGridDrawState State, const TRect& ARect);
  void DrawTreeArea(TCanvas* Canvas, const TRect& ARect, bool DrawLines, bool ContinuationOnly);
  // One element in Rect; right-to-left grids draw it mirrored, the glyph
  // itself not mirrored twice.
  virtual void DrawGridTreeElement(TCanvas* Canvas, const TRect& Rect, TTreeElementVx Element, bool BackDot,
                                   Double ScaleX, Double ScaleY, TTreeViewGlyphStyleVx GlyphStyle);
  // Whether (X, Y) lies on the tree area of a data cell; unless CheckOnly a
  // press on a node's own slot expands or collapses it, keeping the current
  // record and the top row.
  virtual bool CellTreeElementMouseDown(Integer X, Integer Y, bool CheckOnly);

 protected:
  // The extra filter the grid registered with the table; revoked when the
  // table changes.
  TObject* FFilterObj = nullptr;

 private:
  // One open instant read: what its leave gives back.
  enum TInstantReadKindVx { irkLinkVx, irkTableVx, irkGroupVx, irkGroupFooterVx };
  struct TInstantReadFrameVx {
    TInstantReadKindVx Kind;
    Integer SavedPosition;
  };
  bool GroupingWorks();
  // The visible group rows and the one at a flat index (nil past the end).
  Integer GroupVisibleCount();
  TGroupDataTreeNodeVx* GroupVisibleNode(Integer Index);
  // The flat group row that shows a view record, -1 for none; the grid's
  // current row goes to the one of the current record.
  Integer GroupRowOfViewRecNo(Integer ViewRecNo);
  void GoToGroupRowOfCurrentRecord();
  // The height one data row takes, and the footer rows with their heights.
  Integer ViewModeRowHeight();
  Integer ViewModeFooterRowCount();
  void ViewModeSetFooterRowHeights();
  // The row count for Rows data rows: the current row first moves inside.
  void ViewModeSetDataRowCount(Integer Rows);
  // Puts the current cell on row ARow (column ACol), scrolled into view
  // unless FLockAutoShowCurCell.
  void ViewModeMoveCurrentRow(Integer ACol, Integer ARow);
  class TViewModeHost;
  // The view mode, made on first need.
  TDBGridViewModeVx& ViewModeWork();

  std::vector<TInstantReadFrameVx> FInstantReadFrames;
  // The group nodes being read, innermost last (not owned: the group tree's).
  std::vector<TGroupDataTreeNodeVx*> FInstantReadDataNodes;
  Integer FOldActiveRecord = -1;
  bool FTryUseMemTableInt = true;
  bool FInternalUpdatingDatasetPos = false;
  // FWholeGridChanged (set while a whole-view change is processed) is
  // declared with the layout's flags.
  bool FLockAutoShowCurCell = false;
  std::unique_ptr<TDBGridViewModeVx> FViewMode;

  // ---- data-set features ----
 public:
  // Whether sorting must go through the grid's own values: a sort-marked
  // column shows lookup values or keys of a pick list.
  bool RequireExternalSorting();
  // The value the Index-th sort-marked column shows for the record being
  // read (the value function of an external sort).
  void GetSortValue(Variant& VarValue, Integer Index);

  // ---- cell painting pipeline ----
 protected:
  // The area painters the pipeline routes each cell to; each is defined in
  // its painter's source (indicator, titles, data cells, footers).
  virtual void DrawIndicatorCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                                 TGridDrawState State, TCellAreaTypeVx CellAreaType);
  virtual void DrawTitleCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                             TGridDrawState State, TCellAreaTypeVx CellAreaType);
  virtual void DrawDataCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                            TGridDrawState State, TCellAreaTypeVx CellAreaType);
  virtual void DrawFooterCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                              TGridDrawState State, TCellAreaTypeVx CellAreaType);
  // The painters of row panel mode (every cell but the indicator's): one
  // master cell of the title, data or footer area with a cell per column.
  virtual void DrawTitleAsRowPanel(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                                   TGridDrawState State, TCellAreaTypeVx CellAreaType);
  virtual void DrawDataAsRowPanel(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                                  TGridDrawState State, TCellAreaTypeVx CellAreaType);
  virtual void DrawFooterAsRowPanel(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                                    TGridDrawState State, TCellAreaTypeVx CellAreaType);

 public:
  // Classifies the cell by area and hands it to its painter; the part of
  // the current row that its open detail panel covers is filled here.
  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State) override;
  // Whether, and in which colour, a line of the cell is drawn: by the rules
  // of the cell's area, the grid's outer frame, multi-title headers and
  // group rows. clNone never comes back as a colour to draw.
  void CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType, bool& IsDraw,
                           TColor& BorderColor, bool& IsExtent) override;
  // The space no cell covers: (-1, row) right of the last column, (column,
  // -1) below the last row, (-1, -1) the corner.
  void DrawEmptyAreaCell(Integer ACol, Integer ARow, const TRect& ARect) override;
  // The axis grid's border, then the corner box between two scroll bars.
  void DrawBorder() override;
  bool CellHave3DRect(Integer ACol, Integer ARow, TGridDrawState State) override;
  // Whether a title, indicator or footer cell is filled through the theme
  // (Cell3D is not consulted).
  virtual bool IsDrawCellByThemes(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, TGridDrawState State,
                                  TCellAreaTypeVx CellAreaType, bool Cell3D);
  // Themed titles while the platform shows themes.
  virtual bool DrawTitleByThemes();
  using TCustomGridVx::IsDrawCellSelectionThemed;
  virtual bool IsDrawCellSelectionThemed(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow,
                                         TGridDrawState State);
  // The theme element of a themed selection in that state; Details stays
  // as given for a style that is not themed or a state without selection.
  virtual void GetSelectionThemedElement(TGridSelectionDrawStyleVx SelectionStyle, TGridDrawState State,
                                         TThemedElementDetails& Details);
  // The engine's form goes through the grid's own, for the cell's column.
  void DrawCellDataBackground(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
  // A themed selection background; with RowSelection the cells of the row
  // join into one bar.
  virtual void DrawCellDataBackground(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, TColumnVx* Column,
                                      const TRect& ARect, TGridDrawState State, bool RowSelection);
  // Makes the canvas select its font, pen and brush again after a style
  // engine drew on its device context behind its back.
  virtual void FixupCustomStyleActiveBug();
  // The platform's focus rectangle of ARect, clipped to ClipRect when given.
  virtual void DrawFocusRect(TCanvas* ACanvas, const TRect& ARect, const TRect* ClipRect);
  virtual bool CanDrawFocusRowRect();
  bool DefaultDrawFocusFrame() override;
  void FillBlankDataCellRect(const TRect& ARect, bool Highlighted, bool Is3D, TAxisColCellParamsVx* Params) override;
  TGridCellFillStyleVx GetDefaultFixedCellFillStyle() override;
  Integer GetDataEditButtonTransparency(Integer ACol, Integer ARow, TAxisBarVx* AxisBar, TAxisColCellParamsVx* Params,
                                        TEditButtonVx* EditButton) override;
  // Raises OnGetCellParams (the column is nil for the strip right of a row).
  void GetCellParams(TAxisBarVx* AxisBar, TFont* AFont, TColor& Background, TGridDrawState State) override;

 private:
  // Parts of the line rules and the empty space.
  struct TBorderQuery;
  void TitleBorderRule(TBorderQuery& Q);
  void FilterRowBorderRule(TBorderQuery& Q);
  void IndicatorBorderRule(TBorderQuery& Q);
  void DataBorderRule(TBorderQuery& Q);
  void FooterBorderRule(TBorderQuery& Q);
  bool BoundaryBorderRule(TBorderQuery& Q);
  void GroupRowBorderRule(TBorderQuery& Q);
  void DrawDetailPanelArea(Integer ACol, Integer ARow, const TRect& PanelRect, TCellAreaTypeVx CellAreaType,
                           Integer AreaCol);
  void DrawEmptyStripUnderColumn(Integer ACol, const TRect& ARect);
  void DrawEmptyStripRightOfRow(Integer ARow, const TRect& ARect);
  void DrawRecordRowStrip(Integer ARow, Integer AreaRow, const TRect& ARect);
  // Continues the last column's lines into the strip and takes their pixels
  // off it; TopLine for the first footer row.
  void ContinueLastColumnLines(Integer ARow, TRect& ARect, bool TopLine);
  void FillFixedStrip(const TRect& ARect, bool Footer);
  TColor StripRowColor(Integer AreaRow);

  // ---- data cells ----
 public:
  // The grid's one parameter object, reused for every data cell.
  TColCellParamsVx* DataCellParams();

  // Default drawing for OnDrawColumnCell and OnDrawDataCell handlers.
  void DefaultDrawColumnCell(const TRect& Rect, Integer DataCol, TColumnVx* Column, TGridDrawState State);
  using TCustomDBAxisGridVx::DefaultDrawDataCell;
  // The field's display text with its alignment, 2 pixels in.
  void DefaultDrawDataCell(const TRect& Rect, TField* Field, TGridDrawState State);

  // Whether the cell's text s repeats the previous row's (CheckPrevRow) or
  // the next row's; NextTreeNodeLevel gets the next view row's tree level
  // (-1 when not read).
  bool CheckColumnDuplicateValues(TColumnVx* Column, Integer DataRow, String& s, bool CheckPrevRow,
                                  Integer& NextTreeNodeLevel);
  // Asks the selection whether the cell of the record is selected.
  bool DataCellSelected(Integer DataCol, const TBookmark& DataRow);

  // Highlight-text items: sub-strings marked in the cells of their columns.
  // The grid only refers to them; the caller frees an item after removing it.
  void AddHighlightSubstr(TGridHighlightTextParamsVx* Params);
  TGridHighlightTextParamsVx* AddHighlightSubstrParams(const String& Text, bool CaseInsensitivity, TColumnVx* Column,
                                                       TColor Color);
  void RemoveHighlightSubstr(TGridHighlightTextParamsVx* Params);
  const std::vector<TGridHighlightTextParamsVx*>& HighlightTextParamsList() const { return FHighlightTextParams; }

  // Centres a check box of the platform size in Rect (where it fits).
  static void SetMaxSizeForCheckbox(TRect& Rect);

  // The in-place search state the cell painting shows: the typed text is
  // drawn over the current cell while searching.
  bool InplaceSearching() const { return FSearch && FSearch->Searching(); }
  const String& InplaceSearchText() const;
  void SetInplaceSearchState(bool Searching, const String& Text);

  // Selection and focus colours of a data cell; may change AColor and AFont.
  bool HighlightDataCellColor(Integer DataCol, Integer DataRow, const String& Value, TGridDrawState AState,
                              TColor& AColor, TFont* AFont) override;
  // The same for the cells outside record rows (titles, indicator, footers).
  virtual bool HighlightNoDataCellColor(Integer ACol, Integer ARow, Integer DataCol, Integer DataRow,
                                        TCellAreaTypeVx CellAreaType, TGridDrawState State, bool Selected,
                                        TColor& AColor, TFont* AFont);

  TInCellPlaceBoxVx* GetInCellPlaceBoxAt(Integer ACol, Integer ARow, TAxisBarVx* AxisBar, Integer X,
                                         Integer Y) override;
  TRect CellAxisBarRect(Integer ACol, Integer ARow, TAxisBarVx* AxisBar) override;

 protected:
  // The painting layers of a data cell; Params is the grid's shared object.
  virtual void DefaultDrawColumnDataCell(const TGridCoord& Cell, const TGridCoord& AreaCell, TColumnVx* Column,
                                         const TRect& AreaRect, TColCellParamsVx*& Params);
  virtual void DrawColumnDataCellBackground(const TGridCoord& Cell, const TGridCoord& AreaCell, TColumnVx* Column,
                                            const TRect& AreaRect, TColCellParamsVx*& Params);
  // ContentRect is relative to the cell.
  virtual void DrawColumnDataCellMainContent(const TGridCoord& Cell, const TGridCoord& AreaCell, TColumnVx* Column,
                                             const TRect& AreaRect, TColCellParamsVx*& Params,
                                             const TRect& ContentRect);
  bool CheckFillDataCell(const TGridCoord& Cell, const TGridCoord& AreaCell, TAxisBarVx* AxisBar,
                         const TRect& AreaRect, TAxisColCellParamsVx* Params) override;
  // The legacy OnDrawDataCell and OnDrawColumnCell, when assigned.
  virtual void OldDrawDataCell(const TRect& Rect, TField* Field, TGridDrawState State);
  virtual void DrawColumnCell(const TRect& Rect, Integer DataCol, TColumnVx* Column, TGridDrawState State);

  // Marks the search text (or the strings the search panel's
  // OnGetHighlightStrings gives) in a cell's text, and shows the count of
  // matches out of view unless the text wraps.
  void WriteHighlightedSubCellTextVx(TColumnVx* Column, TCanvas* Canvas, const TRect& ARect, Integer DX, Integer DY,
                                     const String& Text, TAlignment Alignment, TTextLayout Layout, bool WordWrap,
                                     bool EndEllipsis, Integer LeftMarg, Integer RightMarg, bool RightToLeft,
                                     const String& SearchText, bool CaseInsensitive, bool WholeWords,
                                     bool BeginsWith, TColor HighlightColor);
  // The count in a box at the cell's top right, in half the font size.
  void DrawOutOfViewHighlightedSubText(const String& Text, const TRect& ARect, TFont* Font, Integer FontSize,
                                       TColor Color);
  // Marks every highlight-text item whose columns hold Column.
  void DrawHighlightSubstrs(TCanvas* Canvas, TColumnVx* Column, const TRect& ARect, Integer DX, Integer DY,
                            const String& Text, TAlignment Alignment, TTextLayout Layout, bool WordWrap,
                            bool EndEllipsis, Integer LeftMarg, Integer RightMarg, bool RightToLeft, TColor Color);

 private:
  // The cell text of the neighbouring record now read, as painting makes it.
  String DuplicateTestText(TColumnVx* Column);
  // The typed text of the in-place search drawn over the cell text.
  void DrawInplaceSearchPrefix(TColumnVx* Column, const TRect& FillRect, TColCellParamsVx* P);
  // The focus frame of a painted data cell.
  void DrawDataCellFocusFrame(TColumnVx* Column, const TRect& ARect, TColCellParamsVx* P);

  std::vector<TGridHighlightTextParamsVx*> FHighlightTextParams;
  // The data row DrawDataCell paints (-1 outside), for the handlers'
  // default drawing.
  Integer FDrawingDataRow = -1;

  // ---- title cells ----
 public:
  // The one parameter object every title cell reuses; handlers of the
  // title events must not keep it.
  TDBGridDrawTitleCellParamsVx* TitleCellParams() const { return FTitleCellParams.get(); }
  // The in-title filter button of Column's title in ACellRect (client
  // coordinates): ButtonRect gets it; true when MousePos lies on it.
  static bool CheckTitleCellFilterButtonPos(const TPoint& MousePos, const TRect& ACellRect, TColumnVx* Column,
                                            TRect& ButtonRect);
  // A small funnel in the middle of ARect; the grid's own painting does
  // not use it.
  virtual void DrawFilterSign(const TRect& ARect, bool Highlighted);
  // Whether a cell paints as selected by the grid's selection.
  virtual bool CellIsMultiSelected(Integer ACol, Integer ARow, Integer DataCol, const TBookmark& Bookmark);
  // The title drawing event under the name the title painter knows it by.
  const TDBGridDrawTitleEventVx& OnDrawTitle() const { return FOnDrawTitleCell; }
  void SetOnDrawTitle(TDBGridDrawTitleEventVx V) { FOnDrawTitleCell = std::move(V); }

 protected:
  virtual void FillTitleCellDrawParams(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow,
                                       const TRect& ARect, TGridDrawState State, TCellAreaTypeVx CellAreaType,
                                       TDBGridDrawTitleCellParamsVx* Params);
  // Refill first fills the grid's own object as for a title without a
  // column (the super-title's colours and lines start from there).
  virtual void FillSuperTitleCellDrawParams(const TRect& ARect, TDBGridMultiTitleNodeVx* Node,
                                            TDBGridDrawTitleCellParamsVx* Params, bool Refill);
  // Raises OnGetTitleParams.
  virtual void GetTitleStateParams(TDBGridDrawTitleCellParamsVx* Params);
  virtual void DefaultDrawTitleCell(TCanvas* ACanvas, const TRect& ARect, TDBGridDrawTitleCellParamsVx* ATitleState);
  virtual void DrawTitleCellBackground(TCanvas* ACanvas, const TRect& ARect,
                                       TDBGridDrawTitleCellParamsVx* ATitleState);
  virtual void DrawTitleCellForeground(TCanvas* ACanvas, const TRect& ARect,
                                       TDBGridDrawTitleCellParamsVx* ATitleState);
  virtual void DrawColumnTitleCellForeground(TCanvas* ACanvas, TColumnVx* Column, const TRect& ARect,
                                             TDBGridDrawTitleCellParamsVx* Params);
  // A cell of the filter row or of the row above the footers.
  virtual void DrawSubTitleCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow,
                                TCellAreaTypeVx CellAreaType, const TRect& ARect, TGridDrawState State,
                                bool& Highlighted);

 private:
  // Paints the super-titles above Node (whose own part is ARect), each
  // once per paint, and then the levels above them.
  void DrawHostVx(TDBGridMultiTitleNodeVx* Node, const TRect& ARect, bool EndEllipsis);
  // The in-title filter button is under the mouse (the hot cell is this
  // title and the pointer lies on its button).
  bool TitleFilterButtonHot(Integer ACol, Integer ARow, TColumnVx* Column, const TRect& ACellRect);
  // No sizing, moving or selecting by the mouse is going on.
  bool TitleMouseTrackingPossible();
  std::unique_ptr<TDBGridDrawTitleCellParamsVx> FTitleCellParams = std::make_unique<TDBGridDrawTitleCellParamsVx>();

 public:
  // Draws footer row Row (from 0) of Column the default way, for OnDrawFooterCell.
  void DefaultDrawFooterCell(const TRect& Rect, Integer DataCol, Integer Row, TColumnVx* Column,
                             TGridDrawState State);

 protected:
  // A row mark centred in ARect and moved by DX, DY (vector shapes under themes).
  virtual void DrawRowIndicator(Integer ACol, Integer ARow, const TRect& ARect, Integer DX, Integer DY,
                                TDBGridVxRowIndicatorTypeVx IndicatorType);
  // The drop-down sign of the indicator's title cell.
  virtual void DrawIndicatorDropDownSign(Integer ACol, Integer ARow, const TRect& ARect, bool Highlighted);
  // Raises OnGetFooterParams when assigned.
  virtual void GetFooterParams(Integer DataCol, Integer Row, TColumnVx* Column, TFont* AFont, TColor& Background,
                               TAlignment& Alignment, TGridDrawState State, String& Text);
  // The grouping's grand-total rows above the column footers, and their cells.
  virtual Integer VisibleGrandTotalRowCount();
  virtual void DrawGrandTotalFooterCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow,
                                        const TRect& ARect, TGridDrawState State);

  // ---- keyboard navigation and commands ----
 public:
  // Record, column, selection, clipboard and editor commands; shortcut keys first.
  void KeyDown(Word& Key, TShiftState Shift) override;
  // Releasing Ctrl applies the sort marking collected by Ctrl+title clicks.
  void KeyUp(Word& Key, TShiftState Shift) override;

  // Set by every key press: Ctrl held or dghClearSelection off. A Shift range
  // then gives passed rows the opposite of the anchor's earlier state.
  bool AntiSelection() const { return FAntiSelection; }
  void SetAntiSelection(bool Value) { FAntiSelection = Value; }

  // Entry points the keyboard reaches in the filter row, the in-place search,
  // the find dialog and the grouped rows. They do nothing here; the grid's
  // filter row, search, find dialog and grouping fill them.
  virtual void StartEditFilter(Integer Index);
  virtual void DropDownInTitleFilter(TColumnVx* Column);
  virtual void StartInplaceSearch(const String& S, Integer TimeOut, TLocateTextDirectionVx Direction);
  virtual void StopInplaceSearch();
  // The time-out of the running in-place search.
  virtual Integer CurrentInplaceSearchTimeOut();
  virtual void ExecuteFindDialog(const String& Text, const String& FieldName, bool Modal);
  virtual bool IsFindDialogShowAsModal();
  virtual void KeyDownInGroupDataNode(Word& Key, TShiftState Shift);
  virtual void KeyDownInGroupFooterNode(Word& Key, TShiftState Shift);
  // Moves among the shown group rows; the distance moved.
  virtual Integer DataGroupsMoveBy(Integer Distance, bool AllowAppend);
  // The grouping-aware moves to the first and last record, insert and append.
  virtual void DataFirst();
  virtual void DataLast();
  virtual void DataInsert();
  virtual void DataAppend();

 protected:
  // Moves one record down (Down key): cancels an untouched insert, extends
  // or resets the selection, appends at the end where editing allows it.
  void KeyNextRow(bool Select, TShiftState Shift);
  void KeyPriorRow(bool Select, TShiftState Shift);
  void KeyTab(bool GoForward);
  bool KeyCheckIsFilter(Word Key, TShiftState Shift);
  void FocusToDetailPanel();
  bool RowHaveDetailPanel();
  bool CanAppendByKey();

 private:
  void KeyDownShortCuts(Word& Key, TShiftState Shift, bool& Done);
  void KeyDownWithCtrl(Word& Key, TShiftState Shift);
  void KeyDownWithoutCtrl(Word& Key, TShiftState Shift);
  void KeyVertMoveInRowPanel(bool Up, TShiftState Shift);
  // Selects the neighbour of the selected column in the row panel's
  // horizontal order (cell-to-cell navigation); stays put at either end.
  void SelectNextHorzColumnInRowPanel(bool GoRight);
  bool FAntiSelection = false;

  // ---- selection, edit actions, characters, column moves and focus ----
 public:
  // Empties the selection (and, with dgMultiSelect, the selected rows) and
  // ends a running Shift range.
  void ClearSelection();
  // ClearSelection under dghClearSelection; the Shift range ends anyway.
  void CheckClearSelection();
  // Moves the current record by Direction (to the end with MaxDirection)
  // and, with Select, extends the selection over the records passed.
  void DoSelection(bool Select, Integer Direction, bool MaxDirection, bool RowOnly);
  // Whether the user may make a selection of kind Value now.
  bool CanSelectType(TDBGridVxSelectionType Value);
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;
  // A Shift range is being extended.
  bool Selecting() const { return FSelecting; }

  // The character being handled by WM_CHAR (one code point); empty outside it.
  String GetCompleteKeyPress() const { return FCompleteKeyPress; }
  // Moves the current cell to data column DataCol (stepping by Direction
  // to a visible one); with Select the rectangle selection follows.
  void MoveCol(Integer DataCol, Integer Direction, bool Select);
  virtual void ColEnter();
  virtual void ColExit();
  virtual void CellClick(TColumnVx* Column);
  // In view-scroll mode puts the current row in the middle of the view.
  virtual void CenterCurRowInView();
  // Row panel only: orders the columns by their panel place (left, then
  // top; hidden before shown on a tie) so that Tab follows the panel.
  void ResetTabIndexedColumns();
  // Typed text for the in-place search or the search panel; a consumer
  // empties Text.
  virtual void FullKeyPress(String& Text);

 protected:
  void KeyPress(Char& Key) override;
  void WMChar(TMessage& Message) override;
  // All characters are wanted while typing prefers the in-place search.
  void WMGetDlgCode(TMessage& Message) override;
  void WMSetFocus(TMessage& Message) override;
  // Losing the focus (not to the cell editor) applies a collected sort marking.
  void WMKillFocus(TMessage& Message) override;
  // At design time a changed child is reported to the design controller.
  void CMChanged(TMessage& Message) override;
  // Both close an open in-title filter list without applying it.
  void WMCancelMode(TMessage& Message) override;
  void CMCancelMode(TMessage& Message) override;
  // Not a filter cell whose column's filter is hidden.
  bool SelectCell(Integer ACol, Integer ARow) override;

 private:
  // Following the data set's position into the rows is held while positive.
  Integer FSelectionWalkCount = 0;
  bool FSelecting = false;
  TBookmark FSelectionAnchor;
  bool FSelectionAnchorSelected = false;
  String FCompleteKeyPress;
  bool FInColExit = false;

  // ---- mouse press, release and clicks ----
 public:
  TDBGridVxState DBGridVxState() const { return FDBGridVxState; }
  // Whether the tracked title button is drawn pressed.
  bool TitleButtonDown() const { return FTitleButtonDown; }
  // Whether a title button or a drag is tracked with the mouse captured.
  bool MouseTracking() const { return FTracking; }
  // Widths of the selected columns fitted to their contents, starting with
  // Column; filled by the width optimisation.
  virtual void OptimizeSelectedColsWidth(TColumnVx* Column, Integer MaxWaitingTime);

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  // With automatic drag mode a left press reaches MouseDown first (drag mode
  // manual meanwhile, AutoDrag set); the drag starts on the next move.
  void WndProc(TMessage& Message) override;
  // Presses on the filter row under the titles start its editing.
  void WMLButtonDown(TMessage& Message) override;
  void WMRButtonDown(TMessage& Message) override;
  bool AutoDrag() const { return FAutoDrag; }
  virtual void DoTitleClick(Integer ACol, TColumnVx* Column);
  virtual void CheckTitleButton(Integer ACol, bool& Enabled);
  void TrackButton(Integer X, Integer Y);
  void StopTracking();
  // Row moving by dragging the indicator: tests and, unless CheckOnly,
  // starts a drag; ends one. Nothing here; the row dragging fills them.
  virtual bool CheckBeginRowMoving(Integer X, Integer Y, bool CheckOnly);
  virtual void EndRowMoving(Integer X, Integer Y, bool Accept);
  // The auto-scroll step of a selection drag run by the mouse and the grid
  // timer. Nothing here; the auto-scroll fills it.
  virtual void TimerScroll();
  // Whether a press hits the detail sign of a record row (not of group rows).
  virtual bool CheckMouseDownInRowDetailSign(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  // The same test in cell coordinates of a data cell of the first column.
  virtual bool CheckDataCellMouseDownInRowDetailSign(TColumnVx* Column, TMouseButton Button, TShiftState Shift,
                                                     Integer X, Integer Y, const TRect& CellRect);
  // dgsTitleFilterButtonDown over the in-title filter button of a title
  // cell (StateRect gets the button), else dgsNormal.
  TDBGridVxState GetMouseHitCellState(const TGridCoord& Cell, const TPoint& MousePos, const TRect& CellRect,
                                      TColumnVx* Column, TRect& StateRect);
  // Not while the mouse is on a tree expand sign.
  bool CheckCellCanSendDoubleClicks(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                    const TPoint& GridMousePos, const TPoint& CellMousePos) override;
  // Hands a click in a cell to the center.
  void DefaultCellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                             const TPoint& GridMousePos, const TPoint& CellMousePos) override;

 private:
  // The control's own OnMouseDown, without the engine's press handling.
  void DoMouseDownEvent(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  // A title press: filter button, title button tracking, indicator title,
  // then the engine's column moving. True when handled.
  void TitleMouseDown(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void TitleButtonUp(TShiftState Shift, Integer X, Integer Y);
  bool IsStepValueColumn(TColumnVx* Column) const;

  TDBGridVxState FDBGridVxState = TDBGridVxState::dgsNormal;
  TPoint FMouseDownPos{};
  TPoint FLastMouseMovePos{};
  TShiftState FMouseDownShift;
  TShiftState FMouseMoveShift;
  TGridCoord FPressedCell{-1, -1};
  bool FTracking = false;
  bool FDataTracking = false;
  bool FIndicatorPressed = false;
  bool FTitleButtonDown = false;
  bool FSelectedCellPressed = false;
  bool FTreeElementPressed = false;
  bool FDesignCapture = false;
  bool FAutoDrag = false;
  bool FDetailSignPressed = false;
  // Where (screen) the in-title filter button that opened the list lies.
  TRect FTrackingStateRect;
  // The press that started filter-row editing, for the editor's double click.
  TPoint FFilterPressPos;
  Integer FFilterPressTime = 0;
  // A press on a cell of the filter row under the titles: editing starts
  // there and a left press goes on to the editor. False for other presses.
  bool FilterRowMouseDown(TMessage& Message, bool Left);
  // The current cell before a press moved it: where a Shift rectangle starts.
  Integer FPressOldCol = -1;
  TBookmark FPressOldBookmark;
  // The search panel's mode when the press came (it may end on the press).
  bool FSearchPanelModeAtPress = false;
  bool EditorModePossible();
  // A press inside the data rows: rectangle and row selection, then the
  // editor and the in-cell controls. False when the press ends early.
  bool DataMouseDownSelect(const TGridCoord& Cell, TColumnVx* Column, TMouseButton Button, TShiftState Shift);
  void DataMouseDownEditor(const TGridCoord& Cell, const TGridCoord& OldCurrent, TColumnVx* Column,
                           TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  // A press in the column-selection strip of a title.
  void ColSelectMouseDown(TColumnVx* Column, TShiftState Shift);
  void SelectionDragMove(TShiftState Shift, Integer X, Integer Y);

  // ---- sort marking and in-place cell editing ----
 public:
  // Raises OnTitleClick.
  virtual void TitleClick(TColumnVx* Column);
  // The marking part of a title click, after DoTitleClick: raises
  // EInvalidGridOperationVx before any marker changes when the column's
  // values cannot be compared; with Ctrl the sorting waits for FinishSortMarking.
  void SortMarkingTitleClick(TColumnVx* Column, bool Ctrl);
  // Whether Ctrl+clicks are collecting markers not applied yet.
  bool SortMarking() const { return FSortMarking; }
  // Ends a Ctrl+click marking (Ctrl released, focus lost) and applies it once.
  void FinishSortMarking();
  // Every marker off inside one columns update; sorting is not applied.
  virtual void ClearSortMarkers();

  TInplaceEdit* CreateEditor() override;
  bool CanEditShow() override;
  bool CanEditModify() override;
  bool CanEditModifyColumn(Integer Index) override;
  bool CanEditorMode() override;
  bool CanCharShowEditor(Char Ch) override;
  TRect CellEditRect(Integer ACol, Integer ARow) override;
  void EditingChanged() override;
  void CancelEditing() override;
  // Asks before deleting when dgConfirmDelete is set: true unless cancelled.
  virtual bool DeletePrompt();
  // Copies the previous record's value of the current column into the editor.
  virtual void SetValueFromPrevRecord();

  // Filter-row editing ends first; the row panel brings the cell into view.
  void ShowEditor() override;
  // In the row panel the place the editor was last put on is forgotten.
  void HideEditor() override;
  // Shows or hides the editor for dgAlwaysShowEditor, unless the filter row,
  // the grid's destruction or the in-cell search panel exclude it.
  virtual void UpdateEditorMode();
  // Not while the editor is locked; in the row panel the editor sits over
  // the column's box and is hidden while it may not show.
  void UpdateEdit() override;
  void UpdateText(bool FromEditChange) override;
  String GetEditMask(Integer ACol, Integer ARow) override;
  String GetEditText(Integer ACol, Integer ARow) override;
  // The field of data column Index; nil out of range or without active data.
  virtual TField* GetColField(Integer Index);
  // The display text of GetColField(ACol); empty without a field.
  virtual String GetFieldValue(Integer ACol);
  // The current column of the row panel.
  Integer InRowPanelCol() const { return FInRowPanelCol; }
  // The data column the editor was last placed on in the row panel (-1: none).
  Integer InplaceColInRowPanel() const { return FInplaceColInRowPanel; }

 protected:
  // Loads the editor for the row panel's current cell and selects its text.
  void UpdateEditorInRowPanel();
  // Where the editor goes in the row panel: the column's box in the row's
  // panel, inset by the editor margins, beside the detail sign.
  TRect RowPanelEditRect();

 private:
  Integer FInRowPanelCol = 0;
  Integer FInplaceColInRowPanel = -1;
  bool FSortMarking = false;
  bool FRenumberingSortIndexes = false;
  friend class TDBGridInplaceEdit;

 public:
  // The steps of a group footer item that the application may take over:
  // the column's event, then (unless it handled the step) the grid's. Do
  // nothing while the grid is loading, so the built-in step runs.
  void DoDataGroupFooterItemAggregateValue(TColumnVx* Column, TGridDataGroupFooterVx* GroupFooter,
                                           TGridDataGroupFooterColumnItemVx* FooterColumnItem, Variant& AValue,
                                           TGroupDataTreeNodeVx* Node, bool& Processed);
  void DoDataGroupFooterItemFinalizeValue(TColumnVx* Column, TGridDataGroupFooterVx* GroupFooter,
                                          TGridDataGroupFooterColumnItemVx* FooterColumnItem, Variant& AValue,
                                          bool& Processed);
  void DoDataGroupFooterItemToDisplayText(TColumnVx* Column, TGridDataGroupFooterVx* GroupFooter,
                                          TGridDataGroupFooterColumnItemVx* FooterColumnItem, Variant& AValue,
                                          String& DisplayValue, bool& Processed);
  // The aggregates a user may pick for a footer cell: Sum, Max, Min, Count,
  // Avg as the column allows, then "(Empty)"; each item's Tag is the value
  // type. Without a menu the grid's own footer menu is made (once) and
  // handed out; a menu with items gets a separator first.
  virtual void RecreateGroupFooterPopupMenu(TGridDataGroupFooterColumnItemVx* FooterColumnItem,
                                            TPopupMenu*& PopupMenu);
  // Sets the footer item's ValueType to the clicked item's Tag.
  virtual void GroupFooterPopupMenuClick(TObject* Sender);
  // The group tree follows the table's view events while grouping works:
  // rebuilt on a whole-view change (unless inside an update), one record
  // at a time otherwise.
  void GroupTreeViewDataEvent(Integer RowNum, TMTViewEventTypeVx Event);

 private:
 public:
  // Sizing: rows only over the indicator, frozen columns in the title area
  // through the grid's own state, live column sizing with dghTraceColSizing.
  void CalcSizingState(Integer X, Integer Y, TGridStateVx& State, Integer& Index, Integer& SizingPos,
                       Integer& SizingOfs) override;
  // The right edges of the frozen columns in the title area: State becomes
  // dgsColSizing with the column's raw index when (X, Y) grabs one.
  void CalcFrozenSizingState(Integer X, Integer Y, TDBGridVxState& State, Integer& Index, Integer& SizingPos,
                             Integer& SizingOfs);
  bool Sizing(Integer X, Integer Y) override;
  bool FrozenSizing(Integer X, Integer Y);
  // The dotted XOR line at the sizing position (horizontal while rows are
  // sized), over Width or Height pixels.
  void DrawSizingLineEx(Integer Width, Integer Height);
  void DrawSizingLines() override;
  void GetDrawSizingLineBound(Integer& Start, Integer& Stop) override;
  void InitSizingLines() override;
  // Live column sizing: dghTraceColSizing, no row panel, not designing.
  bool CanTraceColSizing();
  // The mouse steps of sizing the grid's own way; each answers whether it
  // took the event (then the engine's handling does not run). Down starts
  // sizing a frozen column; Move sizes live or moves the line; Up ends
  // sizing a frozen column.
  bool SizingMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  bool SizingMouseMove(TShiftState Shift, Integer X, Integer Y);
  bool SizingMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  // Row panel mode: a (data, title) cell lies under the point.
  bool CheckForDesigntTimeColMoving(Integer X, Integer Y);

  // Column-move feedback: the title drag window over the move line.
  bool CheckBeginColumnDrag(Integer& Origin, Integer& Destination, const TPoint& MousePt) override;
  bool EndColumnDrag(Integer& Origin, Integer& Destination, const TPoint& MousePt) override;
  void DrawMove() override;
  void HideMove() override;
  // Client coordinates: the drag window, the move line's x and height, and
  // the moved column's title cell.
  void GetTitleDragWinBounds(TRect& DragRect, Integer& LinePos, Integer& LineHeight, TRect& SourceBounds);
  TObject* DesignHitTestObject(Integer X, Integer Y) override;

  // The group indent unit: 18 pixels at 100 %.
  Integer GroupIndentUnit();

  // Group navigation. The current node of the shown group rows: a record,
  // a group row or a group footer row; nil when none.
  void SetCurGroupDataNode(TGroupDataTreeNodeVx* Node, bool ShowCurCell);
  // A node inside a collapsed group makes its nearest shown group current.
  void CheckSetCurGroupDataNode(TGroupDataTreeNodeVx* Node, bool ShowCurCell);
  // The record node of a view record becomes current; Force expands its path.
  void DataGroupsGotoRecordViewNo(Integer ViewNo, bool Force);
  // The data set goes to the current node's record (a group's first, a
  // footer's last record before it).
  void UpdateDatasetPosFromRowPos();
  // The current node follows the data set's current record.
  virtual void UpdateRowPosFromDatasetPos();
  void UpdateDatasetPosFromGroupNode() {}
  bool CurGroupDataListBof() const { return FGroupingPart && FGroupingPart->CurListBof(); }
  bool CurGroupDataListEof() const { return FGroupingPart && FGroupingPart->CurListEof(); }
  // While positive the current node does not follow the data set.
  void LockRowPosFromDatasetPos() { EnsureGroupingPart().LockRowPosFromDatasetPos(); }
  void UnlockRowPosFromDatasetPos() { EnsureGroupingPart().UnlockRowPosFromDatasetPos(); }
  bool DataAdding() const { return FDataAdding; }
  // Clicks on group rows: the sign toggles (Ctrl: the whole level), the
  // rest moves there.
  virtual void MouseDownInGroupDataCell(TMouseButton Button, TShiftState Shift, Integer X, Integer Y,
                                        TGroupDataTreeNodeVx* Node);
  // The group row's rectangle across the scrolling columns, indented by its level.
  TRect CalcRectForGroupCell(Integer ACol, Integer ARow);
  // The indicator of a group row selects or deselects all its records.
  virtual void GroupHeaderIndicatorCellMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y,
                                                 const TGridCoord& Cell, TGroupDataTreeNodeVx* Node);
  // Expands or collapses every group of a level (its tree level, from 1).
  void SetGroupLevelExpanded(Integer TreeLevel, bool Expanded);

  // The group panel: level titles stepping down to the right; presses,
  // title-button clicks (the level's sort order) and dragging titles into,
  // within and out of it.
  void ResetGroupPanel();
  virtual void MouseDownInOutBoundary(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void GroupPanelTitleUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void StartGroupPanelTitleMovingMode(TShiftState Shift, Integer X, Integer Y);
  void DragGroupPanelTitleMovingMode(TShiftState Shift, Integer X, Integer Y);
  // Without Accept only the mode ends. Raises (with the levels unchanged)
  // for a dropped column whose values cannot be compared.
  void StopGroupPanelTitleMovingMode(TShiftState Shift, Integer X, Integer Y, bool Accept);
  // The insertion mark for a drop at (X, Y): screen point, height and
  // the level position it stands for.
  void GetGroupMoveLineInfo(Integer X, Integer Y, TPoint& Pos, Integer& Height, Integer& Index);
  Integer GroupDataMovingIndex() const { return FGroupingPart ? FGroupingPart->MovingIndex() : -1; }
  void SetGroupDataMovingIndex(Integer Value);
  Integer PressedDataGroupLevelIdx() const { return FGroupingPart ? FGroupingPart->PressedLevelIdx() : -1; }
  // The mouse steps of group rows and the group panel; each answers
  // whether it took the event (then the rest of the grid's handling does
  // not run). Move also hands a dragged column title over to the panel.
  bool GroupMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  bool GroupMouseMove(TShiftState Shift, Integer X, Integer Y);
  bool GroupMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);

  // Group rows: the row count from the shown nodes, the indent, the heights
  // and the drawing of group rows, group footer rows and the group panel.
  virtual void DataGroupsVisibleChanged();
  void SetExtraFirstColumnWidth();
  virtual void FillDataGroupRowParams(TGroupDataTreeNodeVx* Node, TGridDrawState State, Integer DataCol,
                                      Integer DataRow, TGroupRowParamsVx* Params);
  virtual void DrawGroupDataCell(Integer ACol, Integer ARow, Integer DataCol, Integer DataRow, const TRect& ARect,
                                 TGridDrawState State, TCellAreaTypeVx CellAreaType);
  virtual bool HighlightGroupDataCellColor(Integer DataCol, Integer DataRow, const String& Text, TGridDrawState State,
                                           TColor& AColor, TFont* AFont);
  // The indent of a record row's first visible column; ARect loses it.
  virtual void DrawGroupDataArea(Integer ACol, Integer ARow, Integer DataCol, Integer DataRow, Integer Level,
                                 TGridDrawState State, TRect& ARect, bool DrawBottomLine);
  virtual void FillDataGroupFooterCellParams(TGroupDataTreeNodeVx* Node, TColumnVx* Column,
                                             TGridDataGroupFooterColumnItemVx* FooterColumnItem,
                                             TGridDrawState State, Integer DataCol, Integer DataRow,
                                             TGroupFooterParamsVx* Params);
  virtual void DrawGroupFooterCell(Integer ACol, Integer ARow, Integer DataCol, Integer DataRow, const TRect& ARect,
                                   TGridDrawState State, TCellAreaTypeVx CellAreaType);
  virtual void DrawGroupFooterArea(Integer DataCol, Integer DataRow, Integer Level, TGridDrawState State,
                                   const TRect& ARect);
  // 0 without a window.
  Integer CalcHeightForGroupNode(TGroupDataTreeNodeVx* Node);
  // The text height of Font times Lines, plus Extra.
  Integer CalcHeightForTextLines(TFont* Font, Integer Lines, Integer Extra);
  void DrawTopOutBoundaryData(const TRect& ARect) override;
  virtual void DrawTopOutBoundaryGroupCaption(const TRect& ARect, TGridDataGroupLevelVx* Level);
  // The scratch parameter objects group rows and group footers are drawn with.
  TGroupRowParamsVx* GroupRowParams() const { return EnsureGroupingPart().RowParams(); }
  TGroupFooterParamsVx* GroupFooterParams() const { return EnsureGroupingPart().FooterParams(); }
  // The group rows drawn in the current paint.
  void ClearDrawnGroupList() {
    if (FGroupingPart) FGroupingPart->ClearDrawn();
  }

 protected:
  void CMDesignHitTest(TMessage& Message) override;

 private:
  friend class TDBGridTitleDragWin;
  // The column of a raw grid column, hidden ones included; nil on the
  // indicator and beyond the columns.
  TColumnVx* RawColumn(Integer RawCol) const;
  // The column of a cell area's column number, which counts hidden columns
  // (of the empty width) as raw columns do; nil past the columns.
  TColumnVx* AreaColumn(Integer AreaCol) const;
  // The part of a title cell that is the column's own: with multi-level
  // titles its leaf, the lowest part (the super-titles above belong to
  // several columns); otherwise the whole cell.
  TRect ColumnOwnTitlePart(TColumnVx* Column, TRect Cell);
  // Sets the sized column's width from the sizing position (live sizing).
  void TraceColSizing(Integer X);
  // The drawing of a whole group row by its first painted cell.
  void DrawWholeGroupRow(Integer ACol, Integer ARow, Integer DataRow, const TRect& ARect, TGridDrawState State,
                         TGroupDataTreeNodeVx* Node);
  // The level bands left of an indent (level colours, nearest rightmost).
  void DrawGroupBands(TGroupDataTreeNodeVx* Node, Integer Bands, const TRect& ARect, Integer DataRow, bool LinesOn);

  class TGroupingHost;
  class TGroupingModelHost;
  // What the grid answers its grouping model; the grouping object asks
  // for it when it is made.
  std::unique_ptr<IGridDataGroupsHostVx> MakeGroupingModelHost();
  // The grouping part, made on first need.
  TDBGridGroupingPartVx& EnsureGroupingPart() const;
  mutable std::unique_ptr<TDBGridGroupingPartVx> FGroupingPart;
  // Runs Add (an insert or append) with DataAdding set.
  void AddRecord(const std::function<void()>& Add);
  bool FDataAdding = false;

  // For the keyboard and the mouse: Up on the first record (or Ctrl+Up)
  // calls StartEditFilter(column); Ctrl+T calls DropDownInTitleFilter(column);
  // a press on a filter cell (CheckCellFilter, then CanFilterCol) calls
  // StartEditFilter; a press on a title's filter button calls
  // InTitleFilterListboxDropDown, which only closes the form when the same
  // click closed it; a press in the data area while FilterEditMode() calls
  // StopEditFilter. The filter editor's keys reach InplaceEditKeyDown and
  // InplaceEditKeyPress below. The work is the filter row's (FilterRow()).
 public:
  TInplaceFilterEditVx* InplaceFilterEdit() const;
  bool FilterEditMode() const { return FFilterRow && FFilterRow->EditMode(); }
  // True starts editing at the current column, false stops.
  void SetFilterEditMode(bool Value);
  // A visible column with a visible filter, the row under the titles.
  bool CanFilterCol(Integer Index);
  // The column's filter text; empty out of range.
  String GetFilterValue(Integer Index);
  // Hides the editor and stores its text in its column (no apply).
  void HideFilterEdit();
  virtual bool CanFilterEditShow();
  // Whether ARow is the filter row under the titles.
  bool CheckCellFilter(Integer ACol, Integer ARow, const TPoint& Pos);
  // Same as SetDataFilter.
  void ApplyFilter();
  // The event way of the local filter: hooks the record filter, refreshes
  // it, or takes it away when no column has a filter.
  virtual void ApplyFilterViaDataSetFilterEvent();
  // Fills a value list for the filter editor (with the width that fits the
  // commands) or for another drop-down form.
  void LoadPopupListboxFilterValues(TSTColumnFilterVx* Filter, TStrings* Items, TCustomListboxVx* List,
                                    Integer& Width);
  void LoadDropDownFormFilterValues(TSTColumnFilterVx* Filter, TStrings* Items);
  // The in-title filter form of a column (filter row in the titles).
  void InTitleFilterListboxDropDown(TColumnVx* Column);
  void InTitleFilterDropDownFormForRect(TColumnVx* Column, const TRect& ARect);
  // No effect: the form closes itself.
  void InTitleFilterListboxCloseUp(bool Accept);
  // The grid goes: an in-title form open for it closes without calling back.
  void DetachInTitleFilterForm();
  bool InTitleFilterListboxVisible() const { return FFilterRow && FFilterRow->InTitleListVisible(); }
  void InTitleFilterListKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  // The record-filter hook shared by the column filters and the search
  // panel: one dispatcher, the data set's own handler first.
  void SetDataSetEventFilter();
  void ReturnDataSetEventFilter();
  void CheckReturnDataSetEventFilter();
  void RefreshDataSetFilter();
  void DataSetEventFilterHandler(TDataSet* DataSet, bool& Accept);
  bool STFilterDataSetFilterEventHandler(TDataSet* DataSet);
  // The data set the hook filters; nil while none.
  TDataSet* EventFilterDataSet() const { return FEventFilterDataSet; }
  bool SearchFilteringInProgress() const { return FSearchFilteringInProgress; }
  // Counts a record of a filtering pass; starts the wait cursor after 1000 ms.
  void CheckSearchFilteringWait();
  void InplaceEditKeyDown(TWinControl* Control, Word& Key, TShiftState Shift) override;
  void InplaceEditKeyPress(TWinControl* Control, Char& Key) override;
  // Only a data row's height can make the rows differ from the default:
  // the titles, the filter row and the footers do not make the next
  // relayout visit every data row.
  void CelLenChanged(TGridAxisDataVx* Axis, Integer Index, Integer OldLen) override;
  // The private message a closed in-title form posts to its grid.
  static constexpr UINT WM_INTITLEFILTERCLOSED = WM_USER;

 protected:
  virtual TInplaceFilterEditVx* CreateFilterEditor();
  virtual void UpdateFilterEditProps(Integer Index);
  virtual void OnFilterChange(TObject* Sender);
  virtual void OnFilterGetItemsList(TObject* Sender);
  virtual void OnFilterClosingUp(TObject* Sender, bool& Accept);
  virtual void OnFilterCloseUp(TObject* Sender, bool Accept);
  virtual void OnFilterKeyPress(TObject* Sender, Char& Key);
  void FilterButtonClick(TObject* Sender, bool& Handled);
  void FilterExit(TObject*) {}
  void OnFilterEditButtonClick(TObject*, bool&) {}
  void InTitleFilterDropDownFormCallbackProc(TCustomForm* Form, bool Accept, TDynVarsVx* DynParams,
                                             TDropDownFormSysParams* SysParams);

 private:
  void EndSearchFilteringPass();
  TDataSet* FEventFilterDataSet = nullptr;
  TDatasetFeaturesVx* FEventFilterDataSetFeatures = nullptr;
  bool FSearchFilteringInProgress = false;
  Cardinal FSearchFilteringStartTime = 0;
  bool FSearchFilteringWaitStarted = false;

 public:
  // The search timer: restarted with the search's time-out; a negative
  // time-out leaves it off (the search lasts until stopped).
  void StartInplaceSearchTimer();
  void StopInplaceSearchTimer();
  // Whether the search panel is searching (its settings are active).
  virtual bool IsSearchingState();
  // The search panel's current search text.
  String GetSearchingText();

  // ---- pointer, hot tracking, wheel, auto-scroll, row dragging and cell hints ----
 public:
  // The cursor at a client point: sizing edges, links, the row-select
  // arrow of the indicator and the column-select arrow of a title strip.
  TCursor GetCursorAtPos(const TPoint& P) override;
  // Hot tracking runs only while no mouse state is in progress.
  virtual bool CanMouseTrackMode();
  bool CanHotTackCell(Integer ACol, Integer ARow) override;
  void UpdateHotTrackInfo(Integer X, Integer Y) override;
  // For a derived grid that keeps its own text bounds; nothing here.
  virtual void UpdateMouseCellTextBounds() {}
  // In the row panel a cell is its column's placement there.
  void UpdateDataCellTextBoundsAtPos(Integer ACol, Integer ARow, TAxisBarVx* AxisBar) override;
  // 0 over the filter editor button of a filter-row cell or the in-title
  // filter button of a title, else -1 (cell coordinates of the point).
  virtual Integer GetEditButtonIndexAt(Integer ACol, Integer ARow, TColumnVx* Column, Integer InCellX,
                                       Integer InCellY);
  // The hot button of the hot cell: -1 none, 0 the filter or editor
  // button, 1 the row-select check box of the indicator.
  Integer HotTrackButton() const { return FHotTrackButton; }
  // The column of the hot data cell, or nil; never a column that has since
  // left the hot cell (or the grid).
  TColumnVx* HotTrackColumn() const {
    return FHotTrackColumn && FHotTrackColumn == RawColumn(FHotTrackCell.X) ? FHotTrackColumn : nullptr;
  }
  // With multi-level titles: the mouse lies in the hot column's own
  // (lowest) title part.
  bool MouseInOwnTitlePart() const { return FMouseInOwnTitlePart; }
  // The mouse is over a data column's title (filter buttons drawn only in
  // a hot title row).
  bool MouseInTitleRow() const { return FMouseInTitleRow; }
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  // The links of the hot cell, measured on the hot row's own record.
  bool MouseCellIsTextLink() override;
  bool MouseCellIsImageLink() override;
  // Whether the cell (ACol, ARow) showing Column is the hot cell. In the
  // row panel the hot cell names the panel column under the mouse (its
  // index plus the indicator offset), not the master cell.
  bool IsHotTrackCell(Integer ACol, Integer ARow, TColumnVx* Column) const;
  // The cell a hot spot at the client point belongs to: the panel column's
  // cell over the row panel's data, else the engine cell.
  TGridCoord HotTrackCellAt(Integer X, Integer Y);
  // The in-cell control box under the mouse in the hot cell, or nil.
  TObject* HotTrackInCellControl() const { return FHotTrackInCellControl; }

  // Row moving by dragging indicator cells (dghRecordMoving).
  // The raw rows and tree levels of the drag (levels -1 outside a tree).
  Integer RowMovingSourceRow() const { return FRowMovingSourceRow; }
  Integer RowMovingDestRow() const { return FRowMovingDestRow; }
  Integer RowMovingSourceLevel() const { return FRowMovingSourceLevel; }
  Integer RowMovingDestLevel() const { return FRowMovingDestLevel; }
  bool RowMovingLineVisible() const { return FRowMovingLineVisible; }
  // The moved records to DataRow (a data row) at TreeLevel: the selection,
  // else the pressed record; with CheckOnly only whether they may go there.
  virtual bool MoveSelectedDataRows(Integer DataRow, Integer TreeLevel, bool CheckOnly);
  // OnMoveRecords when assigned, else DefaultMoveDataRows.
  virtual bool MoveDataRows(TBMListVx* BookmarkList, Integer DataRow, Integer TreeLevel, bool CheckOnly);
  // The in-memory table's MoveRecords, else the center's.
  virtual bool DefaultMoveDataRows(TBMListVx* BookmarkList, Integer ToRecNo, Integer TreeLevel, bool CheckOnly);

 protected:
  void CMMouseLeave(TMessage& Message) override;
  void CMMouseWheel(TMessage& Message) override;
  void TimedScroll(UInt32 Directions) override;
  void GridTimerEvent(TObject* Sender) override;
  // A hook: false keeps the drag from starting (the press is still taken).
  virtual bool BeginDataRowDrag(Integer& Origin, Integer& Destination, const TPoint& MousePos);
  // The insertion line's left x at Row; TreeLevel gets the drop level.
  virtual Integer CalcLeftMoveLine(Integer Row, const TPoint& MousePos, Integer& TreeLevel);
  void DrawDataRowMove(Integer Left, Integer Right);
  void HideDataRowMove();
  // Follows the mouse (Pos along the axis, Row the cell under it).
  virtual void MoveDataRowAndScroll(Integer Pos, Integer Row, TGridAxisDataVx* Axis, bool IsVertical,
                                    const TPoint& MousePos);

 private:
  bool ListWheel(TShiftState Shift, Integer WheelDelta, const TPoint& MousePos);
  void UpdateTitlePartHot(TColumnVx* Column, const TGridCoord& Cell, const TPoint& InCell);
  // The hot cell's buttons, title part and in-cell control outside the row panel.
  void UpdateEngineCellHotSpot(const TGridCoord& Old, const TGridCoord& Cell, bool Valid, const TRect& R,
                               const TPoint& InCell, Integer X, Integer Y, bool InGroupPanel);
  // The hot spot over the row panel's master cell (Cell): the panel cell
  // under the mouse, its link bounds, in-cell control and button.
  void UpdateRowPanelHotTrackInfo(const TGridCoord& Cell, Integer X, Integer Y);
  // Repaints a hot cell; a panel cell alone with its lines.
  void InvalidateHotTrackCell(const TGridCoord& Cell);
  // The client rectangle of a column's cell in the panel of grid row ARow.
  TRect HotTrackPanelCellRect(TColumnVx* Column, Integer ARow);
  TPoint RowPanelInCellPoint(const TRect& CellBox, Integer X, Integer Y);
  void UpdateGroupPanelHot(Integer X, Integer Y);
  void ColSelectingTimerScroll(const TPoint& P);
  bool RowMovingCanScrollTo(Integer NewTopRow);
  Integer RowMovingLineY();
  void RowMovingScrollOne(Integer Direction);

  Integer FHotTrackButton = -1;
  TColumnVx* FHotTrackColumn = nullptr;
  bool FMouseInOwnTitlePart = false;
  bool FMouseInTitleRow = false;
  bool FWheelForwarding = false;
  Integer FRowMovingSourceRow = -1;
  Integer FRowMovingDestRow = -1;
  Integer FRowMovingSourceLevel = -1;
  Integer FRowMovingDestLevel = -1;
  TBookmark FRowMovingSourceBookmark;
  Integer FRowMovingLeft = 0;
  Integer FRowMovingLineLeft = 0;
  Integer FRowMovingLineRight = 0;
  bool FRowMovingLineVisible = false;
  // Live column sizing holds the horizontal scrolling.
  bool FLiveSizingHorzLocked = false;
  bool PointInOwnTitlePart(TColumnVx* Column, const TGridCoord& Cell, Integer X, Integer Y);
  // Steps of a press on a data row outside the row panel; whether
  // OnMouseDown is raised.
  bool DataRowsMouseDown(TGridCoord& Cell, TColumnVx* Column, TMouseButton Button, TShiftState Shift, Integer X,
                         Integer Y);
  // Whether Cell lies in the data columns' title rows (Title) or data rows.
  bool CellInDataArea(const TGridCoord& Cell, bool Title);
  // In the row panel: the column whose cell lies under the client point.
  TColumnVx* RowPanelColumnAt(const TGridCoord& Cell, Integer X, Integer Y, bool Title);
  void UnlockLiveSizingHorzScrolling();

  // Row panel mode: every data column shares one wide engine column (the
  // master cell) and each column has its own cell inside it, on one or
  // more panel lines. Panel points have their origin at the master cell's
  // top-left corner. The work is the row panel's (RowPanelPart()).
 public:
  // The row panel, made when the panel is first pressed; nil before.
  TDBGridRowPanelVx* RowPanelPart() const { return FRowPanel.get(); }
  // The height of one panel line: the title font's "Wg" + 4, + 1 unless flat.
  virtual Integer InRowPanelLineHeight();
  // The RowPanel setter: copies the settings; no settings while the grid
  // loads switch the mode on.
  void SetRowPanel(TGridRowPanelVx* Value);
  // The first column (in collection order) whose title cell (IsTitleTypeCell)
  // or data cell, widened by the grid lines, holds the panel point; nil when none.
  TColumnVx* GetColumnInRowPanelAtPos(const TPoint& InCellPos, bool IsTitleTypeCell);
  // As above over title cells, with the lines only when IncludeLines; the
  // cell goes to CellRect.
  TColumnVx* GetCellRectInRowPanelAtPos(const TPoint& InCellPos, TRect& CellRect, bool IncludeLines);
  // The sizing edge of a panel title cell under the client point: the right
  // edge (column sizing) wins over the bottom edge (row sizing); State stays
  // as it was when no edge is within 3 pixels.
  void CalcSizingStateForRowPanel(Integer X, Integer Y, TGridStateVx& State, Integer& Index, Integer& SizingPos,
                                  Integer& SizingOfs);
  // Scrolls the master cell so that the data cell of the column with this
  // collection index is in view.
  void ClampInViewRowPanelCell(Integer Index);
  void SetColInRowPanel(Integer Value);
  // The panel's size, kept by the columns' placement pass.
  Integer GridMasterCellWidth() const { return FGridMasterCellWidth; }
  Integer GridMasterCellHeight() const { return FGridMasterCellHeight; }
  void SetGridMasterCellSize(Integer Width, Integer Height);
  // The column's cell inside the panel in client coordinates (the title cell
  // with Title, else the data cell), mirrored under right-to-left alignment;
  // MasterCell is the client rectangle of the master cell.
  TRect RowPanelCellClientRect(TColumnVx* Column, const TRect& MasterCell, bool Title);
  // The master cell's client rectangle in the given grid row.
  TRect RowPanelMasterCellRect(Integer ARow);
  // In-cell place boxes of the panel: the master cell's box has one child
  // per column (collection order) laid out in the column's data cell.
  void UpdateRowPanelPlaceBoxes(Integer ACol, Integer ARow, TInCellPlaceBoxVx* PlaceBox);
  TInCellPlaceBoxVx* RowPanelCellPlaceBox(Integer ARow, TColumnVx* Column);
  // The box under a point of the column's data cell (cell coordinates).
  TInCellPlaceBoxVx* RowPanelInCellPlaceBoxAt(Integer ARow, TColumnVx* Column, Integer X, Integer Y);
  // Where the content of a column's data cell starts: after the detail
  // panel's sign in the first visible column.
  Integer RowPanelDataCellIndent(TColumnVx* Column);
  // Whether the mouse has left the press far enough for a panel title cell
  // drag to start now (the grid's mouse move asks before anything else).
  bool CanStartRowPanelTitleCellDrag(Integer X, Integer Y);
  // Whether a panel title cell is being dragged.
  bool RowPanelTitleCellDragging();

  // The grid's mouse handlers hand presses and releases in row panel mode
  // to these: the data and title parts of the panel.
  void MouseDownInDataRowPanel(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void MouseDownInTitleRowPanel(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void MouseUpInTitleRowPanel(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void MouseUpInDataRowPanel(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);

  // Dragging a panel title cell to another place of the panel: started and
  // continued by the mouse moves and the grid timer, ended by the release
  // (accepted) or by cancel mode (not accepted).
  virtual void StartRowPanelTitleCellDrag(TShiftState Shift, Integer X, Integer Y, Integer Index);
  virtual void StartRowPanelTitleCellDragBox(TShiftState Shift, Integer X, Integer Y, Integer Index,
                                             const TRect& CellRect);
  virtual void GoRowPanelTitleCellDrag(TShiftState Shift, Integer X, Integer Y);
  virtual void StopRowPanelTitleCellDrag(TShiftState Shift, Integer X, Integer Y, bool Accept);
  // The move line at the drag's target place (ShowLine), or the dragged
  // cell's XOR frame.
  void DrawMoveLineOrTitleCell(bool ShowLine);

  // One panel cell's press and release: what the grid does for a cell.
  virtual void MouseDownInDataCell(TMouseButton Button, TShiftState Shift, Integer X, Integer Y,
                                   const TGridCoord& DataCell, TColumnVx* Column, const TRect& CellRect,
                                   Integer InCellX, Integer InCellY);
  virtual void MouseDownInTitleCell(TMouseButton Button, TShiftState Shift, Integer X, Integer Y,
                                    const TGridCoord& DataCell, TColumnVx* Column, const TRect& CellRect,
                                    Integer InCellX, Integer InCellY);
  virtual void MouseUpInDataCell(TMouseButton Button, TShiftState Shift, Integer X, Integer Y,
                                 const TGridCoord& DataCell, TColumnVx* Column, const TRect& CellRect,
                                 Integer InCellX, Integer InCellY);
  virtual void MouseUpInTitleCell(TMouseButton Button, TShiftState Shift, Integer X, Integer Y,
                                  const TGridCoord& DataCell, TColumnVx* Column, const TRect& CellRect,
                                  Integer InCellX, Integer InCellY);
  // A press on the in-title filter button of a title cell (CellRect):
  // opens or closes the column's in-title filter list; false elsewhere.
  bool TitleFilterButtonMouseDown(const TGridCoord& Cell, Integer X, Integer Y, const TRect& CellRect,
                                  TColumnVx* Column);
  // A press on an in-cell control of a data cell (Box, nil for none): the
  // control's own press, or the editor shown and the press sent on to its
  // control under the mouse. False when Box holds no in-cell control.
  bool InCellControlMouseDown(const TGridCoord& Cell, TInCellPlaceBoxVx* Box, TMouseButton Button, TShiftState Shift,
                              Integer X, Integer Y, const TPoint& InCell);
  // The double click on a panel cell's right sizing edge: the cell widens up
  // to the next cell on any of its lines, or to the panel's right end.
  void ExpandCellWidthForEmptySpace(Integer Index);

  // The row detail panel's plus/minus sign at the start of the first
  // visible column's data cells; answers the width used (0 when the panel
  // is not active).
  virtual Integer DrawDetailPanelSign(Integer ACol, Integer ARow, TGridDrawState State, const TRect& ARect);
  // The sign's strip: Round(scale factor x 18).
  Integer DetailPanelSignWidth();

 protected:
  // The hint questions: how long to wait, and what to show.
  void CMHintShowPause(TMessage& Message) override;
  void CMHintShow(TMessage& Message) override;

 private:
  // The panel point under a client point of the master cell.
  TPoint RowPanelPointAt(Integer X, Integer Y, const TRect& MasterCell);
  void HideRowPanelDragFeedback();
  // The hint window's font, made on the first hint and kept.
  TFont* GridHintFont();
  // The column under a hint point and its cell (the panel cell in row
  // panel mode); nil over the indicator or outside the cells.
  TColumnVx* HintCellColumn(const TGridCoord& Cell, const TPoint& P, TRect& CellBox, TCellAreaTypeVx& Area);

  // Kept from the first hint on: the hint window's font.
  std::unique_ptr<TFont> FHintFont;
  class TRowPanelHost;
  // The row panel, made on first need.
  TDBGridRowPanelVx& RowPanelWork();
  std::unique_ptr<TDBGridRowPanelVx> FRowPanel;

 public:
  // Layouts in INI-style stores and settings keepers; what is stored:
  // dbgrid/DBGridLayoutStorageVx.h. The Ini overloads open the file for the
  // call; the registry ones use dbgrid::GetDefaultSection and erase the
  // section first; the others never erase. Keepers are written with the
  // center's options and read with all unless options are given.
  void SaveColumnsLayoutIni(const String& IniFileName, const String& Section, bool DeleteSection);
  void RestoreColumnsLayoutIni(const String& IniFileName, const String& Section, TColumnVxRestoreParams Params);
  void SaveColumnsLayout(TRegIniFile* RegIni);
  void RestoreColumnsLayout(TRegIniFile* RegIni, TColumnVxRestoreParams RestoreParams);
  void SaveColumnsLayout(TCustomIniFile* CustomIni, const String& Section);
  void RestoreColumnsLayout(TCustomIniFile* CustomIni, const String& Section, TColumnVxRestoreParams RestoreParams);
  void SaveGridLayoutIni(const String& IniFileName, const String& Section, bool DeleteSection);
  void RestoreGridLayoutIni(const String& IniFileName, const String& Section, TDBGridVxRestoreParams RestoreParams);
  void SaveGridLayout(TRegIniFile* RegIni);
  void SaveGridLayout(TCustomIniFile* CustomIni, const String& Section);
  void RestoreGridLayout(TRegIniFile* RegIni, TDBGridVxRestoreParams RestoreParams);
  void RestoreGridLayout(TCustomIniFile* CustomIni, const String& Section, TDBGridVxRestoreParams RestoreParams);
  TSettingsKeeperVx* WriteSettings(TSettingsKeeperVx* Keeper);
  virtual TSettingsKeeperVx* WriteSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions GridOptions,
                                           TColumnVxSettingsKeeperOptions ColumnOptions);
  virtual void WriteGridSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options);
  virtual void WriteSearchPanelSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options);
  virtual void WriteColumnsSettings(TSettingsKeeperVx* Keeper, TColumnVxSettingsKeeperOptions Options);
  virtual void WriteColumnSettings(TSettingsKeeperVx* Keeper, TColumnVx* Column,
                                   TColumnVxSettingsKeeperOptions Options);
  void ReadSettings(TSettingsKeeperVx* Keeper);
  virtual void ReadSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions GridOptions,
                            TColumnVxSettingsKeeperOptions ColumnOptions);
  virtual void ReadGridSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options);
  virtual void ReadSearchPanelSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options);
  virtual void ReadColumnsSettings(TSettingsKeeperVx* Keeper, TColumnVxSettingsKeeperOptions Options);
  virtual void ReadColumnSettings(TSettingsKeeperVx* Keeper, TColumnVx* Column, TColumnVxSettingsKeeperOptions Options);
  // The layout storage, made when a layout is first kept or read; nil before.
  class TDBGridLayoutStorageVx* LayoutStorage() const { return FLayoutStorage.get(); }

 protected:
  // The shared bodies; Store is a TRegIniFile or a TCustomIniFile.
  void SaveColumnsLayoutProducer(TObject* Store, const String& Section, bool DeleteSection);
  void RestoreColumnsLayoutProducer(TObject* Store, const String& Section, TColumnVxRestoreParams RestoreParams);
  void SaveGridLayoutProducer(TObject* Store, const String& Section, bool DeleteSection);
  void RestoreGridLayoutProducer(TObject* Store, const String& Section, TDBGridVxRestoreParams RestoreParams);

 private:
  class TWidthOptimizerHost;
  TDBGridLayoutStorageVx& LayoutStorageWork();
  class TDBGridWidthOptimizerVx& WidthOptimizerWork();
  std::unique_ptr<TDBGridLayoutStorageVx> FLayoutStorage;
  std::unique_ptr<TDBGridWidthOptimizerVx> FWidthOptimizer;

 public:
  // Popup menus. The menu of a cell: the center's choice, by default
  // InternalGetCellPopupMenu.
  virtual TPopupMenu* GetCellPopupMenu(const TPoint& MousePos, const TGridCoord& Cell,
                                       const TPoint& InCellMousePos, const TCellAreaTypeVx& CellAreaType,
                                       const TGridCoord& InAreaCell, bool InplaceEditorVisible, TColumnVx* AColumn,
                                       TGroupDataTreeNodeVx* AGroupDataNode);
  // Adds the grid's own items to a menu built at popup time (through the center).
  virtual void BuildCellPopupMenu(TPopupMenu* PopupMenu, const TPoint& MousePos, const TGridCoord& Cell,
                                  const TPoint& InCellMousePos, const TCellAreaTypeVx& CellAreaType,
                                  const TGridCoord& InAreaCell, bool InplaceEditorVisible, TColumnVx* AColumn,
                                  TGroupDataTreeNodeVx* AGroupDataNode);
  // A left press on the indicator title: drops its menu down, or selects
  // all records or none without a title button.
  virtual void DefaultIndicatorTitleMouseDown(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                              Integer X, Integer Y);
  // OnBuildIndicatorTitleMenu, else DefaultBuildIndicatorTitleMenu. A nil
  // PopupMenu comes back as the shared indicator-title menu.
  void BuildIndicatorTitleMenu(TPopupMenu*& PopupMenu);
  virtual void DefaultBuildIndicatorTitleMenu(TPopupMenu*& PopupMenu);

 protected:
  // Mouse or keyboard (an invalid point: the current cell's centre).
  void DoContextPopup(TPoint MousePos, bool& Handled) override;

 public:
  // Fits the listed columns' widths to their content through the width optimiser
  // (dbgrid/DBGridWidthOptimizerVx.h), made when widths are first fitted; nil before.
  virtual void OptimizeColsWidth(TColumnsVxList* ColumnsList, Integer CheckRowCount, Integer MaxWaitingTime);
  void OptimizeAllColsWidth(Integer CheckRowCount, Integer MaxWaitingTime);
  TDBGridWidthOptimizerVx* WidthOptimizer() const { return FWidthOptimizer.get(); }

 protected:
  // Each widens W to what the column's title, current record's cell or footers need.
  virtual void CalcTitleWidth(TColumnVx* Column, Integer& W);
  virtual void CalcDataWidth(TColumnVx* Column, Integer& W);
  virtual void CalcFooterWidth(TColumnVx* Column, Integer& W);
};

// ---- the published grid ----
// The data grid as placed on forms: publishes the grid's properties and
// events and adds nothing else.
class TDBGridVx : public TCustomDBGridVx {
  VX_CLASS(TDBGridVx, TCustomDBGridVx)
 public:
  explicit TDBGridVx(TComponent* AOwner) : TCustomDBGridVx(AOwner) {}
  TDBGridVx(TComponent* AOwner, bool Flag) : TCustomDBGridVx(AOwner, Flag) {}
};

}  // namespace vx
