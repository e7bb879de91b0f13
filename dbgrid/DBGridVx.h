#pragma once
// DBGridVx: the data grid. A data-aware axis grid whose bars are columns,
// one data row per buffered record, with an indicator column, title rows,
// footers and the parts it owns (filter row, search, grouping, row panel,
// detail panel, view mode). Its columns are declared in DBGridColumnsVx.h,
// its settings, selection and style in DBGridParamsVx.h, its center, menus,
// scroll bars and start-up in DBGridCenterVx.h, its options, events and cell
// parameters in DBGridOptionsVx.h, DBGridEventsVx.h and DBGridCellParamsVx.h;
// this header includes them all, so an application includes this one.
//
// Everything here is for the UI thread.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "dbgrid/DBGridEventsVx.h"
#include "dbgrid/DBGridFilterRowVx.h"
#include "dbgrid/DBGridFootersVx.h"
#include "dbgrid/DBGridInplaceEditVx.h"
#include "dbgrid/DBGridInstantReadVx.h"
#include "dbgrid/DBGridLayoutStorageVx.h"
#include "dbgrid/DBGridLeafColsVx.h"
#include "dbgrid/DBGridLoadingOverlayVx.h"
#include "dbgrid/DBGridOptionsVx.h"
#include "dbgrid/DBGridParamsVx.h"
#include "dbgrid/DBGridPointerVx.h"
#include "dbgrid/DBGridPressStateVx.h"
#include "dbgrid/DBGridResourcesVx.h"
#include "dbgrid/DBGridRowPanelVx.h"
#include "dbgrid/DBGridSearchVx.h"
#include "dbgrid/DBGridViewModeVx.h"
#include "dbgrid/DBSumLst.h"

namespace vx {

class TCustomDBGridVx;
class TDBGridColumnSizingVx;
class TDBGridRecordFilterVx;
class TDBGridWidthOptimizerVx;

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

  TDBGridColumnsVx* Columns() const;
  void SetColumns(TDBGridColumnsVx* Value);
  TColumnsVxList* VisibleColumns() const;
  // Columns with a sort marker, in marking order.
  TColumnsVxList* SortMarkedColumns() const { return FSortMarkedColumns.get(); }
  TLeafColArrVx& LeafFieldArr() { return FLeafFieldArr; }
  TDBGridMultiTitleTreeListVx* HeadTree() const { return FHeadTree.get(); }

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

  TDBGridVxSelection* Selection() const { return FSelection.get(); }
  TBookmarkListVx* SelectedRows() const { return FBookmarks.get(); }
  VX_GRID_EVENT(TNotifyEvent, OnSelectionChanged)
  VX_GRID_EVENT(TDBGridSelectedRowsItemChangedVx, OnSelectedRowsItemChanged)
  using TCustomGridVx::SelectionChanged;
  // Tells the listeners of the selection, unless the grid is going.
  virtual void SelectionChanged();
  void SelectedRowsItemChanged(const TBookmark& Item, TListNotification Action);

  TDBGridTitleParamsVx* TitleParams() const { return FTitleParams.get(); }
  // The titles' font is the title parameters' font.
  TFont* GetTitleFont() override;
  void SetTitleFont(TFont* Value) override;
  void SetTitleParams(TDBGridTitleParamsVx* Value) { FTitleParams->Assign(Value); }
  TFont* SortMarkerFont() const { return FSortMarkerFont.get(); }
  virtual bool IsUseMultiTitle();
  // Rebuilds the sort-marked list from the titles' sort indexes.
  void SetSortMarkedColumns();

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
  bool RowPanelActive() const;
  void LayoutChanged() override;
  // After loading, the companions finish what loading held back.
  void Loaded() override;
  // The row detail control is the only streamed child; reading fills the
  // grid's own control instead of making a second one.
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
  // The column's AlwaysShowEditButton.
  virtual bool IsDrawEditButton(TColumnVx* Column, Integer Row);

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
  // Set while the grid changes the title font itself (ParentFont stays).
  bool SelfChangingTitleFont() const { return FSelfChangingTitleFont; }
  void SetSelfChangingTitleFont(bool Value) { FSelfChangingTitleFont = Value; }

  TRowDetailPanelVx* RowDetailPanel() const { return FRowDetailPanel.get(); }
  void SetRowDetailPanel(TRowDetailPanelVx* Value) { FRowDetailPanel->Assign(Value); }
  // The panel window, a child of the grid that the grid owns.
  TRowDetailPanelControlVx* RowDetailPanelControl() const { return FRowDetailControl; }
  // The detail panel, made when the panel is first switched on; nil before.
  TDBGridDetailPanelVx* DetailPanelPart() const { return FDetailPanel.get(); }
  // Shows the open panel's window under the current row while in view (else hides it), then sizes that row.
  virtual void UpdateRowDetailPanel();
  const TRowDetailPanelShowEventVx& OnRowDetailPanelShow() const { return FRowDetailPanel->OnShow(); }
  void SetOnRowDetailPanelShow(TRowDetailPanelShowEventVx Value) { FRowDetailPanel->SetOnShow(std::move(Value)); }
  const TRowDetailPanelShowEventVx& OnRowDetailPanelHide() const { return FRowDetailPanel->OnHide(); }
  void SetOnRowDetailPanelHide(TRowDetailPanelShowEventVx Value) { FRowDetailPanel->SetOnHide(std::move(Value)); }
  // Published as RowPanel.
  TGridRowPanelVx* GridRowPanel() const { return FGridRowPanel.get(); }
  TDBGridVxIndicatorTitle* IndicatorTitle() const { return FIndicatorTitle.get(); }
  void SetIndicatorTitle(TDBGridVxIndicatorTitle* Value) { FIndicatorTitle->Assign(Value); }
  TDBGridVxPopupMenuParams* PopupMenuParams() const { return FPopupMenuParams.get(); }
  void SetPopupMenuParams(TDBGridVxPopupMenuParams* Value) { FPopupMenuParams->Assign(Value); }
  // The style in force (the grid's own, else the default; nil: none); OwnStyle: the grid's own, not owned.
  TDBGridVxStyle* Style() const;
  TDBGridVxStyle* OwnStyle() const { return FStyle; }
  // Attaches the grid to Value (nil: the default style), detaching it from the one it used.
  void SetStyle(TDBGridVxStyle* Value);
  // Registers with the style in force (after the default style changed), leaving the one before.
  void AttachStyle();

  // Grouping: the grid's DataGrouping (assigning copies into it).
  // Made on first need (by CreateDataGrouping, a derived grid's when it has one).
  TDBGridVxDataGroupsVx* DataGrouping() const;
  void SetDataGrouping(TDBGridVxDataGroupsVx* Value);
  // Relayouts the grid and its grouping panel.
  virtual void GroupPanelVisibleChanged();
  // The grouping part, made on first need; nil before.
  TDBGridGroupingPartVx* GroupingPart() const { return FGroupingPart.get(); }
  // The current node of the shown group rows; nil when none.
  TGroupDataTreeNodeVx* CurGroupDataNode() const { return FGroupingPart ? FGroupingPart->CurNode() : nullptr; }
  const TNotifyEvent& OnActiveGroupingStructChanged() const { return FOnActiveGroupingStructChanged; }
  void SetOnActiveGroupingStructChanged(TNotifyEvent Value) { FOnActiveGroupingStructChanged = std::move(Value); }
  const TDBGridVxDataGroupGetGroupRowTextEvent& OnDataGroupGetRowText() const { return FOnDataGroupGetRowText; }
  void SetOnDataGroupGetRowText(TDBGridVxDataGroupGetGroupRowTextEvent Value) {
    FOnDataGroupGetRowText = std::move(Value);
  }
  // Unbinds the grouping levels of a column before it goes.
  void ColumnDeleting(TAxisBarVx* Column) override;

  // Search panel: settings (assigning copies into them) and window; asking for either makes the search.
  TDBGridSearchPanelVx* SearchPanel() const { return SearchPart().Settings(); }
  void SetSearchPanel(TDBGridSearchPanelVx* Value);
  TDBGridSearchPanelControlVx* SearchPanelControl() const { return SearchPart().Control(); }
  // The grid's search, made on first search or search panel asked for; nil before.
  TDBGridSearchVx* Search() const { return FSearch.get(); }
  bool SearchPanelMode() const { return FSearch && FSearch->PanelMode(); }
  // The settings' active state follows the mode; while active the found column is the selected one.
  void SetSearchPanelMode(bool Value);
  bool GetSearchPanelInplaceMode() const;
  // Places, shows or hides the panel window by the settings.
  virtual void UpdateSearchPanel();
  // The top indent of the search panel and the grouping panel; true when it changed.
  virtual bool UpdateOutBoundaryIndents();
  // Makes the next cell holding Text current (CheckValueEvent decides per cell); true when found.
  virtual bool LocateText(const String& FieldName, const String& Text, TLocateTextOptionsVx Options,
                          TLocateTextDirectionVx Direction, TLocateTextMatchingVx Matching,
                          TLocateTextTreeFindRangeVx TreeFindRange, Integer TimeOut,
                          const TLocateTextCheckValueEventVx& CheckValueEvent);
  // Whether a cell of Column holds SearchText; the settings' event, when assigned, decides alone.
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
  // Hooks the record filter while the search panel or column filters need it (refreshing it), else unhooks it.
  void CheckSetReturnDataSetEventFilter();

  // The filter row's settings.
  TSTDBGridVxFilter* STFilter() const { return FSTFilter.get(); }
  void SetSTFilter(TSTDBGridVxFilter* Value) { FSTFilter->Assign(Value); }
  // Made when the grid first edits a filter or opens a filter list; nil before.
  TDBGridFilterRowVx* FilterRow() const { return FFilterRow.get(); }
  // Clears the filter of every column.
  void ClearFilter();
  // Applies the column filters: DefaultApplyFilter, which asks the center.
  virtual void SetDataFilter();
  // The filter row's editor, which the grid control makes, and the data
  // column it edits (-1: none); without an editor the next three do nothing.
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
  // The column (and the group panel's level) whose filter list shows in a
  // title; nil when none or gone. A level of another grid is not taken.
  TColumnVx* InTitleFilterListboxColumn() const;
  TGridDataGroupLevelVx* InTitleFilterListboxGroupLevel() const;
  void SetInTitleFilterListbox(TColumnVx* Column, TGridDataGroupLevelVx* GroupLevel);

  // The global center from construction, nil once that center went; setting
  // it moves the grid's registration.
  TDBGridVxCenter* Center() const { return FCenter; }
  void SetCenter(TDBGridVxCenter* Value);
  TGridEmptyDataInfoVx* EmptyDataInfo() const { return FEmptyDataInfo.get(); }
  void SetEmptyDataInfo(TGridEmptyDataInfoVx* Value);
  // With automatic sort marking: OnSortMarkingChanged, else DefaultApplySorting.
  void DoSortMarkingChanged();
  VX_GRID_EVENT(TNotifyEvent, OnSortMarkingChanged)
  // Hand the sorting and the filtering to the center.
  virtual void DefaultApplySorting();
  virtual void DefaultApplyFilter();
  // The filter list's items: the grid's and the center's handlers with one
  // Processed flag, else the defaults.
  VX_GRID_EVENT(TDBGridVxFillSTFilterListValuesEventVx, OnFillSTFilterListValues)
  void FillSTFilterListValues(TColumnVx* Column, TStrings* Items);
  virtual void DefaultFillSTFilterListValues(TColumnVx* Column, TStrings* Items);
  // Drops the indicator-title menu down under the cell.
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
  // While positive the grid leaves data-set changes alone.
  Integer SuppressDataSetChangedCount() const { return FSuppressDataSetChangedCount; }
  void BeginSuppressDataSetChanged() { ++FSuppressDataSetChangedCount; }
  void EndSuppressDataSetChanged() { --FSuppressDataSetChangedCount; }
  // The last menu the indicator title dropped down.
  TPopupMenu* LastIndicatorTitleMenu() const { return FLastIndicatorTitleMenu; }

  // A grid that never talks to the design controller (the inner grid of a
  // popup, say); Flag only tags the overload.
  TCustomDBGridVx(TComponent* AOwner, bool Flag);

  // The indicator options and the option sets keep each other in step:
  // dgIndicator with gioShowRowIndicatorVx, dghShowRecNo with gioShowRecNoVx.
  void SetIndicatorOptions(TDBGridVxIndicatorOptions Value);
  // Keeps the current cell on its data column when the indicator shows or hides.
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
  TColor EvenRowColor() const;
  void SetEvenRowColor(TColor Value);
  bool IsEvenRowColorStored() const { return FEvenRowColorStored; }
  TColor OddRowColor() const;
  void SetOddRowColor(TColor Value);
  bool IsOddRowColorStored() const { return FOddRowColorStored; }

  // Views of the title and footer parameters, published but never stored.
  TCustomImageList* TitleImages() const;
  void SetTitleImages(TCustomImageList* Value);
  TColor GetFooterColor() const;
  void SetFooterColor(TColor Value);
  Integer GetTitleHeight() const;
  Integer GetTitleLines() const;
  void WriteTitleLines(Integer Value);
  Integer GetVTitleMargin() const;

  // Unchanged when Value is the current source; the selection is cleared
  // and the sum list follows the new source's data set.
  void SetDataSource(TDataSource* Value) override;

  Integer VertLineWidth() override;
  Integer HorzLineWidth() override;
  bool GetTabStops(Integer RawCol) override;
  bool IsFixed3D() override;
  TAlignment DefaultTitleAlignment() override;
  TColor DefaultTitleColor() override;
  Integer GetSortMarkerStyle() override;
  bool IsSmoothHorzScroll() override;
  bool IsSmoothVertScroll() override;
  TAxisColCellParamsVx* CreateColCellParamsVx() override;
  // True when the grid, its editor or its filter-row editor has the focus
  // afterwards (or the search panel took it).
  bool AcquireFocus() override;

  void GetThemeTitleFillRect(TRect& ARect, bool IncVertBoundary, bool IncHorzBoundary) override;
  virtual TColor GetDefaultActualColumnColor(TColumnVx* Column);
  virtual TColor GetDefaultActualColumnFontColor(TColumnVx* Column, TGridDrawState State);
  // A change of the grid's style may change every size: the grid relayouts.
  void StyleVxChanged() override;

  // The search panel control re-reads its language texts.
  virtual void UpdateLanguageVars();
  // Raises OnNavigatorPanelButtonClick when assigned.
  virtual void NavigatorPanelButtonClick(TNavigateBtnVx Button, bool& Processed);
  // The in-cell incremental search ran out of time.
  virtual void InplaceSearchTimerEvent(TObject* Sender);
  TTimer* InplaceSearchTimer() const { return SearchPart().Timer(); }

  // The events the grid's parts raise: one VX_GRID_EVENT per line of the list in DBGridEventsVx.h.
  VX_DBGRID_EVENTS(VX_GRID_EVENT)

  // The fixed rows above the data: the title row (with dgTitles) and the
  // filter row under it.
  virtual Integer GetTitleRows();
  virtual Integer GetSubTitleRows();
  // The grid rows between the fixed rows and the footers.
  Integer DataRowCount();
  // The footer rows at the bottom (the contra rows).
  virtual Integer GetFullFooterRowCount();
  // The data cells as a grid box (data columns, data rows) and in pixels.
  TGridRect DataBox();
  TRect DataRect();
  // 0 without an active link, DataRow + 1 in view mode, else the buffered record's number.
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

  // The current record and its place on screen, by bookmark or by key
  // field values; export and printing bracket a pass with them.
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

  // Vertical scroll: pixels when extended, record numbers if known, else five positions.
  void GetDataForVertScrollBar(Integer& APos, Integer& AMin, Integer& AMax, Integer& APage) override;
  void VertScrollBarMessage(Integer ScrollCode, Integer Pos) override;
  virtual bool ExtendedScrolling();
  void UpdateScrollBars() override;
  void ScrollBarShowingChanged() override;
  // Either scroll bar shows an extra panel.
  virtual bool ScrollBarPanel();

  // While the loading status shows the grid paints a dimmed picture of itself. Calls
  // nest: the outermost start fades in, its finish out; -1 takes the style's duration.
  void StartLoadingStatus(const String& LoadingCaption = String(), Integer RenderDuration = -1,
                          bool ShowCaption = true);
  void FinishLoadingStatus(Integer RenderDuration = -1);
  bool ShowingLoadingMode() const { return FLoadingOverlay->Showing(); }
  Integer LoadingModeCallCount() const { return FLoadingOverlay->CallCount(); }
  const String& LoadingModeText() const { return FLoadingOverlay->Text(); }
  // Only between the first start and the matching finish.
  TBitmap* LoadingModeBitmap() const { return FLoadingOverlay->Bitmap(); }
  // Intermediate pictures the last fade painted.
  Integer LoadingFadeFrameCount() const { return FLoadingOverlay->FadeFrameCount(); }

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

  // The standard data row: "Wg" + 1 (Flat) or + 3, plus the grid line with
  // dgRowLines; the layout refines it by RowHeight/RowLines.
  Integer CalcStdDefaultRowHeight();
  Integer StdDefaultRowHeight() const { return FStdDefaultRowHeight; }
  Integer StdDefaultTextHeight() const { return FStdDefaultTextHeight; }
  // The tallest column title's "Wg" plus the interline spacing.
  Integer GetAutoTitleHeight();
  // Sizes the multi-title header under Node; the band its children need.
  Integer SetChildTreeHeight(TDBGridMultiTitleNodeVx* Node);
  Integer TitleRowHeight() const { return FTitleRowHeight; }
  Integer TitleHeightFull() const { return FTitleHeightFull; }
  // A fixed height plus a number of text lines; both 0: the standard height.
  Integer RowHeight() const { return FNewRowHeight; }
  void SetRowHeight(Integer Value);
  Integer RowLines() const { return FRowLines; }
  void SetRowLines(Integer Value);
  // Set when the user dragged a row's height.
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
  // Rows fitted to their records, working grouping, a row-height handler or
  // an open detail panel; without any, one default height serves every row.
  bool DataRowHeightsCanDiffer();

  virtual bool IndicatorColVisible();
  Integer CalcIndicatorColWidth();
  bool CheckIndicatorColWidthChanged();
  Integer RecNoTextWidth() const { return FRecNoTextWidth; }
  Integer RowselCheckboxesWidth() const { return FRowselCheckboxesWidth; }

  // The cell's width: the engine's without the vertical grid line.
  Integer GetCellColWidths(Integer RawCol);
  void SetColumnAttributes() override;
  void ColWidthsChanged() override;
  void InteractiveSetColWidth(Integer RawCol, Integer W) override;
  void ColumnMoved(Integer FromRaw, Integer ToRaw) override;
  void WriteAutoFitColWidths(bool Value);
  Integer MinAutoFitWidth() const { return FMinAutoFitWidth; }
  void WriteMinAutoFitWidth(Integer Value);
  Integer FrozenCols() const { return FFrozenCols; }
  void SetFrozenCols(Integer Value);
  // The stored count; the engine's effective count is its ContraColCount.
  Integer ContraColCount() const { return FContraColCount; }
  void SetContraColCount(Integer Value);
  bool CheckPersistentContraLine(TGridCellBorderTypeVx BorderType) override;
  Integer LastVisibleCol() const { return FLastVisibleCol; }
  // Mirrors the canvas for right-to-left painting, or maps it one to one.
  using TCustomGridVx::ChangeGridOrientation;
  void ChangeGridOrientation(bool RightToLeft);

  // The view mode (one row per view row over an in-memory table), made on first fetch or draw over one.
  TDBGridViewModeVx* ViewModePart() const { return FViewMode.get(); }
  // A row event inserts, deletes or moves one engine row; a changed view rebuilds them (an empty table keeps one).
  void MTViewDataEvent(Integer RowNum, TMTViewEventTypeVx Event, Integer OldRowNum) override;
  // Takes (or drops) the data set's table interface and the receiver registration; a new table rebuilds the view.
  void CheckIMemTable();
  // The grid uses the table interface and the center lets it scroll.
  bool ViewScroll() override;
  // Whether the grid asks the data set for the table interface at all.
  bool TryUseMemTableInt() const { return FTryUseMemTableInt; }
  void SetTryUseMemTableInt(bool Value);
  // Asks the table for the records the client area still lacks.
  void FetchRecordsInView();
  bool FetchingRecords() const;

  // Reads data row DataRow as the fields' record, without moving the data set, until the
  // matching leave (TDBGridInstantReadVx pairs them); false for a row without a record.
  bool InstantReadRecordEnter(Integer DataRow);
  void InstantReadRecordLeave();
  // The rows an instant read can reach.
  Integer InstantReadRecordCount();
  // The group node being read; nil outside a grouped read.
  TGroupDataTreeNodeVx* InstantReadCurDataNode() const;
  // The position the innermost read will go back to; -1 outside reads.
  Integer OldActiveRecord() const { return FInstantReads.OldActiveRecord(); }
  // Whether data row DataRow shows the data set's current record.
  bool IsCurrentRow(Integer DataRow);
  // A column's lookup became active or inactive: its per-row cache starts afresh.
  void LookupStateChanged(TAxisBarVx* Column) override;

  bool WholeGridChanged() const { return FWholeGridChanged; }
  // While set, moving the current row does not scroll it into view.
  bool LockAutoShowCurCell() const { return FLockAutoShowCurCell; }

  // The tree area: a level's width, the read row's area, its painting and presses.
  Integer TreeSlotWidth();
  Integer GetCellTreeElmentsAreaWidth() override;
  // The read row's node element, before the no-tree-lines rule; none without a table.
  std::optional<TTreeElementVx> GetTreeNodeElement();
  virtual void DrawCellTreeArea(Integer ACol, Integer ARow, TGridDrawState State, const TRect& ARect);
  void DrawTreeArea(TCanvas* Canvas, const TRect& ARect, bool DrawLines, bool ContinuationOnly);
  // One element in Rect; right-to-left grids draw it mirrored.
  virtual void DrawGridTreeElement(TCanvas* Canvas, const TRect& Rect, TTreeElementVx Element, bool BackDot,
                                   Double ScaleX, Double ScaleY, TTreeViewGlyphStyleVx GlyphStyle);
  // Whether (X, Y) lies on the tree area of a data cell; unless CheckOnly a
  // press on a node's own slot expands or collapses it.
  virtual bool CellTreeElementMouseDown(Integer X, Integer Y, bool CheckOnly);

  // Whether sorting must go through the grid's own values: a sort-marked
  // column shows lookup values or keys of a pick list.
  bool RequireExternalSorting();
  // The value the Index-th sort-marked column shows for the record being read.
  void GetSortValue(Variant& VarValue, Integer Index);

  // Hands the cell to its area's painter; fills the part of the current row
  // that its open detail panel covers.
  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State) override;
  // Whether, and in which colour, a line of the cell is drawn (never clNone).
  void CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType, bool& IsDraw,
                           TColor& BorderColor, bool& IsExtent) override;
  // The space no cell covers: (-1, row) right of the last column, (column,
  // -1) below the last row, (-1, -1) the corner.
  void DrawEmptyAreaCell(Integer ACol, Integer ARow, const TRect& ARect) override;
  // The axis grid's border, then the corner box between two scroll bars.
  void DrawBorder() override;
  bool CellHave3DRect(Integer ACol, Integer ARow, TGridDrawState State) override;
  // Whether a title, indicator or footer cell is filled through the theme.
  virtual bool IsDrawCellByThemes(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, TGridDrawState State,
                                  TCellAreaTypeVx CellAreaType, bool Cell3D);
  virtual bool DrawTitleByThemes();
  using TCustomGridVx::IsDrawCellSelectionThemed;
  virtual bool IsDrawCellSelectionThemed(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow,
                                         TGridDrawState State);
  // Details stays as given for a style that is not themed or a state without selection.
  virtual void GetSelectionThemedElement(TGridSelectionDrawStyleVx SelectionStyle, TGridDrawState State,
                                         TThemedElementDetails& Details);
  void DrawCellDataBackground(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
  // With RowSelection the cells of the row join into one bar.
  virtual void DrawCellDataBackground(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, TColumnVx* Column,
                                      const TRect& ARect, TGridDrawState State, bool RowSelection);
  // The canvas selects its objects again after a style engine drew behind its back.
  virtual void FixupCustomStyleActiveBug();
  // Clipped to ClipRect when given.
  virtual void DrawFocusRect(TCanvas* ACanvas, const TRect& ARect, const TRect* ClipRect);
  virtual bool CanDrawFocusRowRect();
  bool DefaultDrawFocusFrame() override;
  void FillBlankDataCellRect(const TRect& ARect, bool Highlighted, bool Is3D, TAxisColCellParamsVx* Params) override;
  TGridCellFillStyleVx GetDefaultFixedCellFillStyle() override;
  Integer GetDataEditButtonTransparency(Integer ACol, Integer ARow, TAxisBarVx* AxisBar, TAxisColCellParamsVx* Params,
                                        TEditButtonVx* EditButton) override;
  // Raises OnGetCellParams (the column is nil for the strip right of a row).
  void GetCellParams(TAxisBarVx* AxisBar, TFont* AFont, TColor& Background, TGridDrawState State) override;

  // The one parameter object every data cell reuses.
  TColCellParamsVx* DataCellParams();
  // Default drawing for OnDrawColumnCell and OnDrawDataCell handlers.
  void DefaultDrawColumnCell(const TRect& Rect, Integer DataCol, TColumnVx* Column, TGridDrawState State);
  using TCustomDBAxisGridVx::DefaultDrawDataCell;
  void DefaultDrawDataCell(const TRect& Rect, TField* Field, TGridDrawState State);
  // Whether text s repeats the previous row's (CheckPrevRow) or the next's;
  // NextTreeNodeLevel gets the next view row's tree level (-1 when not read).
  bool CheckColumnDuplicateValues(TColumnVx* Column, Integer DataRow, String& s, bool CheckPrevRow,
                                  Integer& NextTreeNodeLevel);
  bool DataCellSelected(Integer DataCol, const TBookmark& DataRow);

  // Sub-strings marked in the cells of their columns; the grid only refers
  // to the items, the caller frees one after removing it.
  void AddHighlightSubstr(TGridHighlightTextParamsVx* Params);
  TGridHighlightTextParamsVx* AddHighlightSubstrParams(const String& Text, bool CaseInsensitivity, TColumnVx* Column,
                                                       TColor Color);
  void RemoveHighlightSubstr(TGridHighlightTextParamsVx* Params);
  const std::vector<TGridHighlightTextParamsVx*>& HighlightTextParamsList() const { return FHighlightTextParams; }

  // Centres a check box of the platform size in Rect (where it fits).
  static void SetMaxSizeForCheckbox(TRect& Rect);

  // While searching, the typed text is drawn over the current cell.
  bool InplaceSearching() const { return FSearch && FSearch->Searching(); }
  const String& InplaceSearchText() const;
  void SetInplaceSearchState(bool Searching, const String& Text);

  // Selection and focus colours of a data cell; may change AColor and AFont.
  bool HighlightDataCellColor(Integer DataCol, Integer DataRow, const String& Value, TGridDrawState AState,
                              TColor& AColor, TFont* AFont) override;
  // The same for the cells outside record rows.
  virtual bool HighlightNoDataCellColor(Integer ACol, Integer ARow, Integer DataCol, Integer DataRow,
                                        TCellAreaTypeVx CellAreaType, TGridDrawState State, bool Selected,
                                        TColor& AColor, TFont* AFont);
  TInCellPlaceBoxVx* GetInCellPlaceBoxAt(Integer ACol, Integer ARow, TAxisBarVx* AxisBar, Integer X,
                                         Integer Y) override;
  TRect CellAxisBarRect(Integer ACol, Integer ARow, TAxisBarVx* AxisBar) override;

  // The in-title filter button of Column's title in ACellRect (client
  // coordinates) goes to ButtonRect; true when MousePos lies on it.
  static bool CheckTitleCellFilterButtonPos(const TPoint& MousePos, const TRect& ACellRect, TColumnVx* Column,
                                            TRect& ButtonRect);
  // A small funnel in the middle of ARect; the grid's own painting does not use it.
  virtual void DrawFilterSign(const TRect& ARect, bool Highlighted);
  // Whether a cell paints as selected by the grid's selection.
  virtual bool CellIsMultiSelected(Integer ACol, Integer ARow, Integer DataCol, const TBookmark& Bookmark);
  // OnDrawTitleCell under the name the title painter knows it by.
  void SetOnDrawTitle(TDBGridDrawTitleEventVx V) { FOnDrawTitleCell = std::move(V); }

  // Draws footer row Row (from 0) of Column the default way, for OnDrawFooterCell.
  void DefaultDrawFooterCell(const TRect& Rect, Integer DataCol, Integer Row, TColumnVx* Column,
                             TGridDrawState State);

  // Record, column, selection, clipboard and editor commands; shortcut keys first.
  void KeyDown(Word& Key, TShiftState Shift) override;
  // Releasing Ctrl applies the sort marking collected by Ctrl+title clicks.
  void KeyUp(Word& Key, TShiftState Shift) override;
  // Set by every key press: Ctrl held or dghClearSelection off. A Shift range
  // then gives passed rows the opposite of the anchor's earlier state.
  void SetAntiSelection(bool Value) { FShiftRange.AntiSelection = Value; }

  // What the keys reach in the filter row, the in-place search, the find
  // dialog and the grouped rows; empty here, the grid's parts fill them.
  virtual void StartEditFilter(Integer Index);
  virtual void DropDownInTitleFilter(TColumnVx* Column);
  virtual void StartInplaceSearch(const String& S, Integer TimeOut, TLocateTextDirectionVx Direction);
  virtual void StopInplaceSearch();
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

  // Empties the selection (and the selected rows) and ends a Shift range.
  void ClearSelection();
  // ClearSelection under dghClearSelection; the Shift range ends anyway.
  void CheckClearSelection();
  // Moves the current record by Direction (to the end with MaxDirection);
  // Select extends the selection over the records passed.
  void DoSelection(bool Select, Integer Direction, bool MaxDirection, bool RowOnly);
  // Whether the user may make a selection of kind Value now.
  bool CanSelectType(TDBGridVxSelectionType Value);
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;
  // A Shift range is being extended.
  bool Selecting() const { return FShiftRange.Selecting; }

  // The character WM_CHAR is handling (one code point); empty outside it.
  String GetCompleteKeyPress() const { return FCompleteKeyPress; }
  // To data column DataCol, stepping by Direction to a visible one; with
  // Select the rectangle selection follows.
  void MoveCol(Integer DataCol, Integer Direction, bool Select);
  virtual void ColEnter();
  virtual void ColExit();
  virtual void CellClick(TColumnVx* Column);
  // In view-scroll mode puts the current row in the middle of the view.
  virtual void CenterCurRowInView();
  // Row panel only: orders the columns by panel place (left, then top;
  // hidden first on a tie) so that Tab follows the panel.
  void ResetTabIndexedColumns();
  // Typed text for the in-place search or the search panel; a consumer empties Text.
  virtual void FullKeyPress(String& Text);

  TDBGridVxState DBGridVxState() const { return FPress.State; }
  // Whether the tracked title button is drawn pressed.
  bool TitleButtonDown() const { return FPress.TitleButtonDown; }
  // Whether a title button or a drag is tracked with the mouse captured.
  bool MouseTracking() const { return FPress.Tracking; }
  // Fits the selected columns' widths to their contents, starting with Column.
  virtual void OptimizeSelectedColsWidth(TColumnVx* Column, Integer MaxWaitingTime);

  // Raises OnTitleClick.
  virtual void TitleClick(TColumnVx* Column);
  // The marking part of a title click: raises EInvalidGridOperationVx, no
  // marker changed, for a column whose values cannot be compared; with Ctrl
  // the sorting waits for FinishSortMarking.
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
  Integer InRowPanelCol() const { return FGridRowPanel ? FGridRowPanel->CurrentCol() : 0; }
  // The data column the editor was last placed on in the row panel (-1: none).
  Integer InplaceColInRowPanel() const { return FGridRowPanel ? FGridRowPanel->EditorCol() : -1; }

  // The aggregates the column allows, then "(Empty)" (Tag: the value type),
  // after a separator in a menu with items; without a menu, the grid's own.
  virtual void RecreateGroupFooterPopupMenu(TGridDataGroupFooterColumnItemVx* FooterColumnItem,
                                            TPopupMenu*& PopupMenu);
  // Sets the footer item's ValueType to the clicked item's Tag.
  virtual void GroupFooterPopupMenuClick(TObject* Sender);

  // Sizing: rows only over the indicator, frozen columns the grid's own way, live with dghTraceColSizing.
  void CalcSizingState(Integer X, Integer Y, TGridStateVx& State, Integer& Index, Integer& Pos, Integer& Ofs) override;
  // State becomes dgsColSizing with the raw index when (X, Y) grabs a frozen column's edge in the titles.
  void CalcFrozenSizingState(Integer X, Integer Y, TDBGridVxState& State, Integer& Index, Integer& Pos, Integer& Ofs);
  bool Sizing(Integer X, Integer Y) override;
  void DrawSizingLines() override;
  void GetDrawSizingLineBound(Integer& Start, Integer& Stop) override;
  void InitSizingLines() override;
  // The grid's own sizing steps, each true when it took the event (Down starts, Move sizes, Up ends).
  bool SizingMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  bool SizingMouseMove(TShiftState Shift, Integer X, Integer Y);
  bool SizingMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);

  // Column-move feedback: the title drag window over the move line.
  bool CheckBeginColumnDrag(Integer& Origin, Integer& Destination, const TPoint& MousePt) override;
  bool EndColumnDrag(Integer& Origin, Integer& Destination, const TPoint& MousePt) override;
  void DrawMove() override;
  void HideMove() override;
  TObject* DesignHitTestObject(Integer X, Integer Y) override;

  // Group navigation: the current node of the shown group rows (a record, a group or group footer row).
  void SetCurGroupDataNode(TGroupDataTreeNodeVx* Node, bool ShowCurCell);
  // The record node of a view record becomes current; Force expands its path.
  void DataGroupsGotoRecordViewNo(Integer ViewNo, bool Force);
  // The data set goes to the current node's record (a group's first, a footer's last before it).
  void UpdateDatasetPosFromRowPos();
  // The current node follows the data set's current record.
  virtual void UpdateRowPosFromDatasetPos();
  bool CurGroupDataListBof() const { return FGroupingPart && FGroupingPart->CurListBof(); }
  bool CurGroupDataListEof() const { return FGroupingPart && FGroupingPart->CurListEof(); }
  // Clicks on group rows: the sign toggles (Ctrl: the whole level), the rest moves there.
  virtual void MouseDownInGroupDataCell(TMouseButton Button, TShiftState Shift, Integer X, Integer Y,
                                        TGroupDataTreeNodeVx* Node);
  // The group row's rectangle across the scrolling columns, indented by its level.
  TRect CalcRectForGroupCell(Integer ACol, Integer ARow);
  // The indicator of a group row selects or deselects all its records.
  virtual void GroupHeaderIndicatorCellMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y,
                                                 const TGridCoord& Cell, TGroupDataTreeNodeVx* Node);

  // The group panel: presses, title-button clicks (the level's sort order)
  // and dragging titles into, within and out of it.
  virtual void MouseDownInOutBoundary(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void GroupPanelTitleUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void StartGroupPanelTitleMovingMode(TShiftState Shift, Integer X, Integer Y);
  void DragGroupPanelTitleMovingMode(TShiftState Shift, Integer X, Integer Y);
  // Without Accept only the mode ends; raises (levels unchanged) for a column whose values cannot be compared.
  void StopGroupPanelTitleMovingMode(TShiftState Shift, Integer X, Integer Y, bool Accept);
  Integer GroupDataMovingIndex() const { return FGroupingPart ? FGroupingPart->MovingIndex() : -1; }
  void SetGroupDataMovingIndex(Integer Value);
  Integer PressedDataGroupLevelIdx() const { return FGroupingPart ? FGroupingPart->PressedLevelIdx() : -1; }
  // Ends a press or drag of a group panel title; true when it took the event.
  bool GroupMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);

  // Group rows: the row count from the shown nodes, the indent, the heights and the drawing.
  virtual void DataGroupsVisibleChanged();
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
  // Forgets the group rows drawn in the current paint.
  void ClearDrawnGroupList() {
    if (FGroupingPart) FGroupingPart->ClearDrawn();
  }

  // For the keyboard and the mouse: Up on the first record (or Ctrl+Up)
  // calls StartEditFilter(column); Ctrl+T calls DropDownInTitleFilter(column);
  // a press on a filter cell (CheckCellFilter, then CanFilterCol) calls
  // StartEditFilter; a title's filter button, InTitleFilterListboxDropDown;
  // a press in the data area, StopEditFilter. The work is the filter row's.
  TInplaceFilterEditVx* InplaceFilterEdit() const;
  bool FilterEditMode() const { return FFilterRow && FFilterRow->EditMode(); }
  // True starts editing at the current column, false stops.
  void SetFilterEditMode(bool Value);
  // A visible column with a visible filter, the row under the titles.
  bool CanFilterCol(Integer Index);
  // The column's filter text; empty out of range.
  String GetFilterValue(Integer Index);
  virtual bool CanFilterEditShow();
  // Same as SetDataFilter.
  void ApplyFilter();
  // The event way of the local filter: hooks the record filter, refreshes
  // it, or takes it away when no column has a filter.
  virtual void ApplyFilterViaDataSetFilterEvent();
  // Fills the filter editor's value list, with the width that fits the commands.
  void LoadPopupListboxFilterValues(TSTColumnFilterVx* Filter, TStrings* Items, TCustomListboxVx* List,
                                    Integer& Width);
  // The in-title filter form of a column (filter row in the titles).
  void InTitleFilterListboxDropDown(TColumnVx* Column);
  // No effect: the form closes itself.
  void InTitleFilterListboxCloseUp(bool Accept);
  bool InTitleFilterListboxVisible() const { return FFilterRow && FFilterRow->InTitleListVisible(); }
  // The data set the record-filter hook filters; nil while none.
  TDataSet* EventFilterDataSet() const;
  bool SearchFilteringInProgress() const;
  void InplaceEditKeyDown(TWinControl* Control, Word& Key, TShiftState Shift) override;
  void InplaceEditKeyPress(TWinControl* Control, Char& Key) override;
  // Only a data row's height makes the next relayout visit every data row.
  void CelLenChanged(TGridAxisDataVx* Axis, Integer Index, Integer OldLen) override;
  // The private message a closed in-title form posts to its grid.
  static constexpr UINT WM_INTITLEFILTERCLOSED = WM_USER;

  // Stops the in-cell search's timer: the search then lasts until stopped.
  void StopInplaceSearchTimer();
  // Whether the search panel is searching (its settings are active).
  virtual bool IsSearchingState();
  // The search panel's current search text.
  String GetSearchingText();

  // The cursor at a point: sizing edges, links, the indicator's row-select and a title strip's column-select arrow.
  TCursor GetCursorAtPos(const TPoint& P) override;
  // Hot tracking runs only while no mouse state is in progress.
  virtual bool CanMouseTrackMode();
  bool CanHotTackCell(Integer ACol, Integer ARow) override;
  void UpdateHotTrackInfo(Integer X, Integer Y) override;
  // For a derived grid that keeps its own text bounds; nothing here.
  virtual void UpdateMouseCellTextBounds() {}
  // In the row panel a cell is its column's placement there.
  void UpdateDataCellTextBoundsAtPos(Integer ACol, Integer ARow, TAxisBarVx* AxisBar) override;
  // 0 over a filter-row cell's editor button or a title's in-title filter button (cell coordinates), else -1.
  virtual Integer GetEditButtonIndexAt(Integer ACol, Integer ARow, TColumnVx* Column, Integer InCellX,
                                       Integer InCellY);
  // The hot cell's button: -1 none, 0 the filter or editor button, 1 the row-select check box.
  Integer HotTrackButton() const { return FPointer ? FPointer->HotTrackButton() : -1; }
  // The hot data cell's column, or nil; never one that has since left the hot cell (or the grid).
  TColumnVx* HotTrackColumn() const;
  // The mouse is over a data column's title (filter buttons drawn only in a hot title row).
  bool MouseInTitleRow() const { return FPointer && FPointer->MouseInTitleRow(); }
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  // The links of the hot cell, measured on the hot row's own record.
  bool MouseCellIsTextLink() override;
  bool MouseCellIsImageLink() override;
  // The in-cell control box under the mouse in the hot cell, or nil.
  TObject* HotTrackInCellControl() const { return FHotTrackInCellControl; }

  // Row dragging (dghRecordMoving): the raw rows and tree levels of the drag (levels -1 outside a tree).
  Integer RowMovingDestRow() const { return FPointer ? FPointer->RowMovingDestRow() : -1; }
  Integer RowMovingSourceLevel() const { return FPointer ? FPointer->RowMovingSourceLevel() : -1; }
  Integer RowMovingDestLevel() const { return FPointer ? FPointer->RowMovingDestLevel() : -1; }
  bool RowMovingLineVisible() const { return FPointer && FPointer->RowMovingLineVisible(); }
  // The moved records to DataRow (a data row) at TreeLevel: the selection,
  // else the pressed record; with CheckOnly only whether they may go there.
  virtual bool MoveSelectedDataRows(Integer DataRow, Integer TreeLevel, bool CheckOnly);
  // OnMoveRecords when assigned, else DefaultMoveDataRows.
  virtual bool MoveDataRows(TBMListVx* BookmarkList, Integer DataRow, Integer TreeLevel, bool CheckOnly);
  // The in-memory table's MoveRecords, else the center's.
  virtual bool DefaultMoveDataRows(TBMListVx* BookmarkList, Integer ToRecNo, Integer TreeLevel, bool CheckOnly);

  // The row panel, made when the panel is first pressed; nil before.
  TDBGridRowPanelVx* RowPanelPart() const { return FRowPanel.get(); }
  // The height of one panel line: the title font's "Wg" + 4, + 1 unless flat.
  virtual Integer InRowPanelLineHeight();
  // The RowPanel setter: copies the settings; nil while loading switches the mode on.
  void SetRowPanel(TGridRowPanelVx* Value);
  // The first column whose title (or data) cell with its grid lines holds the panel point; nil when none.
  TColumnVx* GetColumnInRowPanelAtPos(const TPoint& InCellPos, bool IsTitleTypeCell);
  // As above over title cells (lines only when IncludeLines), the cell going to CellRect.
  TColumnVx* GetCellRectInRowPanelAtPos(const TPoint& InCellPos, TRect& CellRect, bool IncludeLines);
  // The sizing edge of a panel title cell under the client point; State stays when there is none.
  void CalcSizingStateForRowPanel(Integer X, Integer Y, TGridStateVx& State, Integer& Index, Integer& SizingPos,
                                  Integer& SizingOfs);
  // Scrolls the master cell so that the data cell of the column (collection index) is in view.
  void ClampInViewRowPanelCell(Integer Index);
  // The panel's size, kept by the columns' placement pass.
  Integer GridMasterCellWidth() const { return FGridRowPanel ? FGridRowPanel->MasterCellWidth() : 0; }
  Integer GridMasterCellHeight() const { return FGridRowPanel ? FGridRowPanel->MasterCellHeight() : 0; }
  // The column's title (Title) or data cell in client coordinates inside MasterCell, mirrored right to left.
  TRect RowPanelCellClientRect(TColumnVx* Column, const TRect& MasterCell, bool Title);
  TRect RowPanelMasterCellRect(Integer ARow);
  // Whether the mouse has left the press far enough for a title cell drag to start.
  bool CanStartRowPanelTitleCellDrag(Integer X, Integer Y);
  bool RowPanelTitleCellDragging();
  // The mouse handlers hand presses and releases in row panel mode to these.
  void MouseDownInDataRowPanel(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void MouseDownInTitleRowPanel(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void MouseUpInTitleRowPanel(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  // Dragging a title cell to another place of the panel: ended accepted by the release, else by cancel mode.
  virtual void StartRowPanelTitleCellDrag(TShiftState Shift, Integer X, Integer Y, Integer Index);
  virtual void StartRowPanelTitleCellDragBox(TShiftState Shift, Integer X, Integer Y, Integer Index,
                                             const TRect& CellRect);
  virtual void GoRowPanelTitleCellDrag(TShiftState Shift, Integer X, Integer Y);
  virtual void StopRowPanelTitleCellDrag(TShiftState Shift, Integer X, Integer Y, bool Accept);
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
  // A press on a title cell's in-title filter button opens or closes its list; false elsewhere.
  bool TitleFilterButtonMouseDown(const TGridCoord& Cell, Integer X, Integer Y, const TRect& CellRect,
                                  TColumnVx* Column);
  // A press on the in-cell control of Box, its own or sent on to the shown editor; false without one.
  bool InCellControlMouseDown(const TGridCoord& Cell, TInCellPlaceBoxVx* Box, TMouseButton Button, TShiftState Shift,
                              Integer X, Integer Y, const TPoint& InCell);
  // The double click on a panel cell's right edge widens it up to the next cell or the panel's end.
  void ExpandCellWidthForEmptySpace(Integer Index);
  // The detail panel's plus/minus sign before the first visible column's data, in a strip
  // DetailPanelSignWidth() = Round(scale factor x 18) wide; answers the width used (0: panel off).
  virtual Integer DrawDetailPanelSign(Integer ACol, Integer ARow, TGridDrawState State, const TRect& ARect);
  Integer DetailPanelSignWidth();

  // Layouts in INI-style stores and settings keepers (dbgrid/DBGridLayoutStorageVx.h).
  // Ini overloads open the file for the call; registry ones use dbgrid::GetDefaultSection
  // and erase the section first; the others never erase. Keepers are written with the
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
  // Made when a layout is first kept or read; nil before.
  TDBGridLayoutStorageVx* LayoutStorage() const { return FLayoutStorage.get(); }

  // A cell's popup menu: the center's choice, by default InternalGetCellPopupMenu.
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
  // OnBuildIndicatorTitleMenu, else DefaultBuildIndicatorTitleMenu; a nil
  // PopupMenu comes back as the shared indicator-title menu.
  void BuildIndicatorTitleMenu(TPopupMenu*& PopupMenu);
  virtual void DefaultBuildIndicatorTitleMenu(TPopupMenu*& PopupMenu);

  // Fits the listed columns' widths to their content (dbgrid/DBGridWidthOptimizerVx.h).
  virtual void OptimizeColsWidth(TColumnsVxList* ColumnsList, Integer CheckRowCount, Integer MaxWaitingTime);
  void OptimizeAllColsWidth(Integer CheckRowCount, Integer MaxWaitingTime);
  // Made when widths are first fitted; nil before.
  TDBGridWidthOptimizerVx* WidthOptimizer() const { return FWidthOptimizer.get(); }

 protected:
  TGridAxisBarsVx* CreateAxisBars() override;
  TAxisBarDefValuesVx* CreateAxisBarDefValues() override;
  TAxisGridDataLinkVx* CreateDataLink() override;
  void LinkActive(bool Value) override;
  void InternalLayout() override;
  void DataChanged() override;
  void Scroll(Integer Distance) override;
  // Sizes the data link's buffer to the rows in view and the grid's rows to
  // the buffered records; the current record's row becomes current.
  virtual void UpdateRowCount();

  TDBGridOptions FOptions;
  TDBGridVxOptions FOptionsVx;
  TDBGridVxIndicatorOptions FIndicatorOptions;
  TDBGridVxAllowedSelections FAllowedSelections;
  Byte FIndicatorOffset = 1;
  bool FAutoFitColWidths = false;
  Integer FExtraFirstColumnWidth = 0;
  TLeafColArrVx FLeafFieldArr;

  // The sum list's notifications: repaint the footers, re-raise the events.
  virtual void SumListChanged(TObject* Sender);
  virtual void SumListRecalcAll(TObject* Sender);
  virtual void SumListAfterRecalcAll(TObject* Sender);

  TGridScrollBarVx* CreateScrollBar(TScrollBarKind Kind) override;
  TGridBackgroundDataVx* CreateBackgroundData() override;
  TGridScrollBarPanelControlVx* CreateHorzScrollBarPanelControl() override;
  TGridScrollBarPanelControlVx* CreateVertScrollBarPanelControl() override;
  // The title and footer fonts follow the grid's while ParentFont.
  void CMFontChanged(TMessage& Message) override;

  virtual TDBGridVxDataGroupsVx* CreateDataGrouping();
  virtual TDBGridSearchPanelVx* CreateSearchPanel();
  virtual TDBGridSearchPanelControlVx* CreateSearchPanelControl();

  TInplaceFilterEditVx* FFilterEdit = nullptr;
  Integer FFilterCol = -1;

  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Five names of older versions are read into the title and footer
  // parameters and never written.
  void DefineProperties(TFiler* Filer) override;
  // Fonts and column widths scale; the widths by running totals, so that
  // rounding does not add up across the columns.
  void ChangeScale(Integer M, Integer D) override;
  void CreateWnd() override;
  void FlatChanged() override;

  // The data column of the pressed title or row panel cell; -1 when none.
  Integer FPressedDataCol = -1;

  // dgCancelOnExit cancels an untouched insert, else posts; a failure keeps the focus and passes on.
  void DoExit() override;
  void WMSize(TMessage& Message) override;
  virtual void PaintLoadingMode(Integer RenderDuration);
  virtual void UnpaintLoadingMode(Integer RenderDuration);
  class TRowSteps;  // the painted flags of the title tree and the height of one data row
  // Moves the data pixels by DY within Area (client coordinates), invalidating what is uncovered.
  virtual void ScrollDataPixels(Integer DY, const TRect& Area);

  TBookmark FLockedBookmark;
  Integer FLookedOffset = 0;
  Integer FLookedTopPos = 0;
  Variant FLookedKeyValue;
  // The row that was current when the grid last painted.
  Integer FSelRow = -1;

  // The "Wg" height of Font on the grid canvas.
  Integer MeasureWgHeight(TFont* Font);
  // The client width shared out by the columns' initial widths, within their limits.
  void AutoFitColumns();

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
  bool FColWidthsChanged = false;
  bool FSizeChanged = false;
  bool FUpdatingDataRowHeightsNeeded = false;
  // Set while a whole-view change is processed.
  bool FWholeGridChanged = false;

  // The area painters DrawCell routes each cell to.
  virtual void DrawIndicatorCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                                 TGridDrawState State, TCellAreaTypeVx CellAreaType);
  virtual void DrawTitleCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                             TGridDrawState State, TCellAreaTypeVx CellAreaType);
  virtual void DrawDataCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                            TGridDrawState State, TCellAreaTypeVx CellAreaType);
  virtual void DrawFooterCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                              TGridDrawState State, TCellAreaTypeVx CellAreaType);
  // Row panel mode: one master cell of the area with a cell per column.
  virtual void DrawTitleAsRowPanel(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                                   TGridDrawState State, TCellAreaTypeVx CellAreaType);
  virtual void DrawDataAsRowPanel(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                                  TGridDrawState State, TCellAreaTypeVx CellAreaType);
  virtual void DrawFooterAsRowPanel(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                                    TGridDrawState State, TCellAreaTypeVx CellAreaType);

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

  virtual void FillTitleCellDrawParams(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow,
                                       const TRect& ARect, TGridDrawState State, TCellAreaTypeVx CellAreaType,
                                       TDBGridDrawTitleCellParamsVx* Params);
  // Refill first fills Params as for a title without a column (the
  // super-title's colours and lines start from there).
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

  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  // Under automatic drag mode a left press reaches MouseDown first; the drag starts on the next move.
  void WndProc(TMessage& Message) override;
  // Presses on the filter row under the titles start its editing.
  void WMLButtonDown(TMessage& Message) override;
  void WMRButtonDown(TMessage& Message) override;
  virtual void DoTitleClick(Integer ACol, TColumnVx* Column);
  virtual void CheckTitleButton(Integer ACol, bool& Enabled);
  void TrackButton(Integer X, Integer Y);
  void StopTracking();
  // Row moving by dragging the indicator: tests and, unless CheckOnly, starts a drag; ends one.
  virtual bool CheckBeginRowMoving(Integer X, Integer Y, bool CheckOnly);
  virtual void EndRowMoving(Integer X, Integer Y, bool Accept);
  // The auto-scroll step of a selection dragged past the data area, run by the grid timer.
  virtual void TimerScroll();
  // Whether a press hits the detail sign of a record row (not of group rows).
  virtual bool CheckMouseDownInRowDetailSign(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  // The same test in cell coordinates of a data cell of the first column.
  virtual bool CheckDataCellMouseDownInRowDetailSign(TColumnVx* Column, TMouseButton Button, TShiftState Shift,
                                                     Integer X, Integer Y, const TRect& CellRect);
  // dgsTitleFilterButtonDown over a title's in-title filter button (StateRect gets it), else dgsNormal.
  TDBGridVxState GetMouseHitCellState(const TGridCoord& Cell, const TPoint& MousePos, const TRect& CellRect,
                                      TColumnVx* Column, TRect& StateRect);
  // Not while the mouse is on a tree expand sign.
  bool CheckCellCanSendDoubleClicks(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                    const TPoint& GridMousePos, const TPoint& CellMousePos) override;
  // Hands a click in a cell to the center.
  void DefaultCellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                             const TPoint& GridMousePos, const TPoint& CellMousePos) override;

  void CMDesignHitTest(TMessage& Message) override;

  virtual TInplaceFilterEditVx* CreateFilterEditor();
  virtual void UpdateFilterEditProps(Integer Index);
  virtual void OnFilterChange(TObject* Sender);
  virtual void OnFilterGetItemsList(TObject* Sender);
  virtual void OnFilterClosingUp(TObject* Sender, bool& Accept);
  virtual void OnFilterCloseUp(TObject* Sender, bool Accept);
  virtual void OnFilterKeyPress(TObject* Sender, Char& Key);

  void CMMouseLeave(TMessage& Message) override;
  void CMMouseWheel(TMessage& Message) override;
  void TimedScroll(UInt32 Directions) override;
  void GridTimerEvent(TObject* Sender) override;
  // A hook: false keeps the drag from starting (the press is still taken).
  virtual bool BeginDataRowDrag(Integer& Origin, Integer& Destination, const TPoint& MousePos);
  // The insertion line's left x at Row; TreeLevel gets the drop level.
  virtual Integer CalcLeftMoveLine(Integer Row, const TPoint& MousePos, Integer& TreeLevel);
  // Follows the mouse (Pos along the axis, Row the cell under it).
  virtual void MoveDataRowAndScroll(Integer Pos, Integer Row, TGridAxisDataVx* Axis, bool IsVertical,
                                    const TPoint& MousePos);

  // The hint questions: how long to wait, and what to show.
  void CMHintShowPause(TMessage& Message) override;
  void CMHintShow(TMessage& Message) override;

  // Mouse or keyboard (an invalid point: the current cell's centre).
  void DoContextPopup(TPoint MousePos, bool& Handled) override;

  // Each widens W to what the column's title, current record's cell or footers need.
  virtual void CalcTitleWidth(TColumnVx* Column, Integer& W);
  virtual void CalcDataWidth(TColumnVx* Column, Integer& W);
  virtual void CalcFooterWidth(TColumnVx* Column, Integer& W);

 private:
  class TLayoutSteps;  // the steps of InternalLayout, in their order

  std::unique_ptr<TDBGridTitleParamsVx> FTitleParams;
  std::unique_ptr<TFont> FSortMarkerFont;
  std::unique_ptr<TBookmarkListVx> FBookmarks;
  std::unique_ptr<TDBGridMultiTitleTreeListVx> FHeadTree;
  std::unique_ptr<TColumnsVxList> FSortMarkedColumns;
  std::unique_ptr<TDBGridVxSelection> FSelection;

  class TFootersHost;
  class TIndicatorCells;  // DrawIndicatorCell's steps by row kind
  void CreateFootersCompanions();
  std::unique_ptr<TDBGridFootersVx> FFooters;

  friend class TDBGridLineParamsVx;
  // Made at the end of the constructor.
  void CreateParamsCompanions();
  std::unique_ptr<TGridTreeViewParamsVx> FTreeViewParams;
  bool FSelfChangingTitleFont = false;

  friend class TDBGridVxStyle;
  friend class TRowDetailPanelVx;
  friend class TDBGridVxIndicatorTitle;
  class TDetailPanelHost;
  // Made at the end of the constructor, undone first in the destructor.
  void CreateDetailPanelCompanions();
  void DestroyDetailPanelCompanions();
  std::unique_ptr<TRowDetailPanelVx> FRowDetailPanel;
  TRowDetailPanelControlVx* FRowDetailControl = nullptr;
  std::unique_ptr<TGridRowPanelVx> FGridRowPanel;
  std::unique_ptr<TDBGridVxIndicatorTitle> FIndicatorTitle;
  std::unique_ptr<TDBGridVxPopupMenuParams> FPopupMenuParams;
  // Hears of the free of the panel's active control and the indicator menu.
  std::unique_ptr<TComponent> FDetailPanelNotifier;
  TDBGridVxStyle* FStyle = nullptr;
  TDBGridVxStyle* FAttachedStyle = nullptr;
  std::unique_ptr<TDBGridDetailPanelVx> FDetailPanel;

  friend class TDBGridVxDataGroupsVx;
  mutable std::unique_ptr<TDBGridVxDataGroupsVx> FDataGrouping;
  TNotifyEvent FOnActiveGroupingStructChanged;
  TDBGridVxDataGroupGetGroupRowTextEvent FOnDataGroupGetRowText;
  class TSearchHost;
  // The search, made on first need (also behind the const accessors).
  TDBGridSearchVx& SearchPart() const;
  mutable std::unique_ptr<TDBGridSearchVx> FSearch;

  class TFilterRowHost;
  // Made at the end of the constructor.
  void CreateColumnFilterCompanions();
  // The filter row, made on first need.
  TDBGridFilterRowVx& FilterRowPart();
  std::unique_ptr<TSTDBGridVxFilter> FSTFilter;
  std::unique_ptr<TDBGridFilterRowVx> FFilterRow;

  TDBGridVxCenter* FCenter = nullptr;
  std::unique_ptr<TGridEmptyDataInfoVx> FEmptyDataInfo;
  Integer FSuppressDataSetChangedCount = 0;
  TGridEditActionsVx FEditActions;
  TPopupMenu* FLastIndicatorTitleMenu = nullptr;

  // The constructor's steps; Create(AOwner, Flag) runs them after marking the grid.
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

  std::unique_ptr<TDBGridLoadingOverlayVx> FLoadingOverlay{std::make_unique<TDBGridLoadingOverlayVx>(this)};
  // Set while a data change at design time recalculates the footers.
  bool FSumListRecalcing = false;

  // The default every scrolling row was last given, and whether a row changed its own
  // height since: a relayout with the same default then touches no row.
  Integer FRowsFilledWithDefault = -1;
  bool FRowHeightsVaried = true;
  bool FFillingRowHeights = false;

  bool GroupingWorks();
  // The visible group rows and the one at a flat index (nil past the end).
  Integer GroupVisibleCount();
  TGroupDataTreeNodeVx* GroupVisibleNode(Integer Index);
  class TColumnResizeOptions;  // dgColumnResize and dghColumnResize + dghColumnMove kept in step
  class TViewModeHost;
  TDBGridViewModeVx& ViewModeWork();

  TDBGridInstantReadsVx FInstantReads;
  bool FTryUseMemTableInt = true;
  bool FInternalUpdatingDatasetPos = false;
  bool FLockAutoShowCurCell = false;
  std::unique_ptr<TDBGridViewModeVx> FViewMode;

  class TBorderRules;  // the grid lines, rule by cell area
  class TEmptyArea;  // the detail panel's area and the strips beyond the last column and row
  TColor StripRowColor(Integer AreaRow);

  class TSearchMarks;  // the search's marks over a data cell's text
  class TDataCellSteps;  // the focus frame and the duplicate test of a data cell

  std::vector<TGridHighlightTextParamsVx*> FHighlightTextParams;
  // The data row DrawDataCell paints (-1 outside), for the handlers' default drawing.
  Integer FDrawingDataRow = -1;

  class TTitleSteps;  // the super-titles above a node, the title's filter button and tracking
  // The one parameter object every title cell reuses.
  std::unique_ptr<TDBGridDrawTitleCellParamsVx> FTitleCellParams = std::make_unique<TDBGridDrawTitleCellParamsVx>();

  class TKeySteps;  // the steps of the key tables
  // Cell-to-cell navigation in the row panel's horizontal order; stays put at either end.
  void SelectNextHorzColumnInRowPanel(bool GoRight);
  TDBGridShiftRangeVx FShiftRange;
  String FCompleteKeyPress;
  bool FInColExit = false;

  // What the last press started, for the moves and the release that follow.
  TDBGridPressStateVx FPress;
  class TPressSteps;  // the press steps by where the press lands
  // Check boxes and image lists, whose value a click steps.
  bool IsStepValueColumn(TColumnVx* Column) const;
  // Editing is on, not in row-select mode, and the editor may show.
  bool EditorModePossible();

  bool FSortMarking = false;
  bool FRenumberingSortIndexes = false;
  friend class TDBGridInplaceEdit;

  friend class TDBGridTitleDragWin;
  // The column of a raw grid column, hidden ones included; nil on the indicator and beyond the columns.
  TColumnVx* RawColumn(Integer RawCol) const;
  // The column of a cell area's column number, which counts hidden columns
  // (of the empty width) as raw columns do; nil past the columns.
  TColumnVx* AreaColumn(Integer AreaCol) const;
  // The column's own part of a title cell: with multi-level titles its leaf (the lowest part), else the whole cell.
  TRect ColumnOwnTitlePart(TColumnVx* Column, TRect Cell);
  class TColumnSizingHost;
  // Frozen and live column sizing and the title drag window's place, made on first need.
  TDBGridColumnSizingVx& ColumnSizingPart();
  std::unique_ptr<TDBGridColumnSizingVx> FColumnSizing;
  class TGroupRowDrawing;  // a whole group row and the level bands left of an indent

  class TGroupingHost;
  class TGroupingModelHost;
  // What the grid answers its grouping model, asked for when the grouping object is made.
  std::unique_ptr<IGridDataGroupsHostVx> MakeGroupingModelHost();
  // The grouping part, made on first need.
  TDBGridGroupingPartVx& EnsureGroupingPart() const;
  mutable std::unique_ptr<TDBGridGroupingPartVx> FGroupingPart;

  // The record filter of the column filters and the search panel, made on first need.
  TDBGridRecordFilterVx& RecordFilterPart();
  std::unique_ptr<TDBGridRecordFilterVx> FRecordFilter;

  // Whether Cell lies in the data columns' title rows (Title) or data rows.
  bool CellInDataArea(const TGridCoord& Cell, bool Title);
  class TPointerHost;
  // Hot tracking state, wheel, auto-scroll, live sizing and row dragging, made on first need.
  TDBGridPointerVx& PointerWork();
  std::unique_ptr<TDBGridPointerVx> FPointer;

  class THintSteps;  // the hint window's font and the column under a hint point

  // Kept from the first hint on: the hint window's font.
  std::unique_ptr<TFont> FHintFont;
  class TRowPanelHost;
  // The row panel, made on first need.
  TDBGridRowPanelVx& RowPanelWork();
  std::unique_ptr<TDBGridRowPanelVx> FRowPanel;

  class TWidthOptimizerHost;
  TDBGridLayoutStorageVx& LayoutStorageWork();
  TDBGridWidthOptimizerVx& WidthOptimizerWork();
  std::unique_ptr<TDBGridLayoutStorageVx> FLayoutStorage;
  std::unique_ptr<TDBGridWidthOptimizerVx> FWidthOptimizer;
};

// The data grid as placed on forms: publishes the grid's properties and
// events and adds nothing else.
class TDBGridVx : public TCustomDBGridVx {
  VX_CLASS(TDBGridVx, TCustomDBGridVx)
 public:
  explicit TDBGridVx(TComponent* AOwner) : TCustomDBGridVx(AOwner) {}
  TDBGridVx(TComponent* AOwner, bool Flag) : TCustomDBGridVx(AOwner, Flag) {}
};

}  // namespace vx
