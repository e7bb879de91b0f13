#pragma once
// DBVertGridsVx: the vertical grid, which shows the current record of a data
// set as rows of fields: a label column with each row's caption on the left
// and a data column with the field's value on the right. A field row is an
// axis bar laid along the grid's vertical axis. The rows and their settings
// are in DBVertGridRowsVx.h, the grid's companions in
// DBVertGridCompanionsVx.h; this header holds the grid control and its
// clipboard commands.
//
// Everything here is for the UI thread.

#include <functional>
#include <memory>
#include <vector>

#include "vertgrid/DBVertGridCompanionsVx.h"
#include "vertgrid/DBVertGridRowsVx.h"

namespace vx {

// The current record of a data set as a column of field rows: the label
// column (0, fixed, shown with dgvhLabelCol) holds the captions, the data
// column the values and the in-place editor. A grid row index is a "raw"
// row, an index into Rows a "data" row; RawToDataRow, DataToRawRow and
// FieldRowAtRow are the one way between them (category rows map to -1
// and nil).
class TCustomDBVertGridVx : public TCustomDBAxisGridVx {
  VX_CLASS(TCustomDBVertGridVx, TCustomDBAxisGridVx)
 public:
  explicit TCustomDBVertGridVx(TComponent* AOwner);
  ~TCustomDBVertGridVx() override;

  TDBVertGridRowsVx* Rows() const;
  void SetRows(TDBVertGridRowsVx* Value);
  TFieldRowDefValuesVx* RowsDefValues() const;
  void SetRowsDefValues(TFieldRowDefValuesVx* Value);
  TDBVertGridLineParamsVx* GridLineParams() const;
  void SetGridLineParams(TDBVertGridLineParamsVx* Value);
  TDBVertGridLabelColParamVx* LabelColParams() const { return FLabelColParams.get(); }
  // Copies Value into the existing settings.
  void SetLabelColParams(TDBVertGridLabelColParamVx* Value);
  TDBVertGridDataColParamsVx* DataColParams() const { return FDataColParams.get(); }
  // Copies Value into the existing settings.
  void SetDataColParams(TDBVertGridDataColParamsVx* Value);
  TChangeLink* LabelColImageChangeLink() const { return FLabelColImageChangeLink.get(); }
  TCustomDBVertGridPrintServiceVx* PrintService() const { return FPrintService; }

  TDBVHGridOptions Options() const { return FOptions; }
  // Maps to the base grid's options; relays out only when a layout option changed.
  void SetOptions(TDBVHGridOptions Value);
  TDBVHGridOptionsVx OptionsVx() const { return FOptionsVx; }
  void SetOptionsVx(TDBVHGridOptionsVx Value);
  TDBVertGridAllowedSelectionsVx AllowedSelections() const { return FAllowedSelections; }
  void SetAllowedSelections(TDBVertGridAllowedSelectionsVx Value) { FAllowedSelections = Value; }
  TGridEditActionsVx EditActions() const { return FEditActions; }
  void SetEditActions(TGridEditActionsVx Value) { FEditActions = Value; }
  // The published tab stop; the window is no tab stop while the rows are
  // the form's tab stops (dgvhRowsIsTabControlsVx).
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  Integer LabelColWidth() const { return FLabelColWidth; }
  void SetLabelColWidth(Integer Value);
  // The index of the data column: 1 with the label column, else 0.
  Integer DataColOffset() const { return FDataColOffset; }
  // A cell's width without its right line.
  Integer ColClientWidths(Integer ACol);
  // The cell margin of a row: 2 flat, else 4.
  Integer CellMargin() const { return Flat() ? 2 : 4; }
  // The grid line width when the row lines are on, else 0.
  Integer RowLineAllowance() const;
  TDBVertGridStateVx VertGridState() const { return FVertGridState; }
  TOptimizeColWidthMethodVx LastOptimizeColWidthMethod() const { return FLastOptimizeColWidthMethodVx; }
  TTabedGridControlVx* FirstTabControl() const { return FFirstTabControl; }
  TTabedGridControlVx* LastTabControl() const { return FLastTabControl; }
  // The grid's own controls (the tab proxies, the search panel's control)
  // are made by the grid itself: a stream of the grid leaves them out.
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;

  // Row mapping.
  Integer RawToDataRow(Integer Index);
  Integer DataToRawRow(Integer Index);
  // The field row shown in grid row Index; nil for a category row or none.
  virtual TFieldRowVx* FieldRowAtRow(Integer Index);
  // The display text in the data column, the caption in the label column.
  virtual String GetCellText(Integer ACol, Integer ARow);
  TField* GetColField(Integer Index);
  String GetFieldValue(Integer Index);
  Integer GetSelectedIndex() override;
  void SetSelectedIndex(Integer Value) override;
  // Writing the current grid row goes through the row move.
  void SetRow(Integer Value) { MoveCurRow(Value, 0); }
  // The one way the current grid row changes: hidden rows are skipped in
  // Direction (1 or -1; 0 takes ARow as it is), the row-exit and row-enter
  // events run around the move.
  virtual void MoveCurRow(Integer ARow, Integer Direction);
  TFieldRowVx* FindFieldRow(const String& FieldName) const;
  TFieldRowVx* FieldRows(const String& FieldName) const;
  TFieldRowVx* VisibleFieldRow(Integer Index) const;
  Integer VisibleFieldRowCount() const;

  // Editing rules.
  // The current field row's field decides what may be typed and shown; a
  // category row edits nothing.
  bool CanEditAcceptKey(Char Key) override;
  bool CanEditModify() override;
  bool CanEditShow() override;
  bool CanEditorMode() override { return true; }
  Integer GetEditLimit() override;
  String GetEditMask(Integer ACol, Integer ARow) override;
  String GetEditText(Integer ACol, Integer ARow) override;
  TRect CellEditRect(Integer ACol, Integer ARow) override;

  // Layout.
  void InternalLayout() override;
  virtual void UpdateRowCount();
  virtual void UpdateRowHeights();
  // "Wg" in the grid's font + 1 flat, else + 3, + the line width with row lines.
  Integer CalcStdDefaultRowHeight();
  Integer CalcStdDefaultRowHeightForFont(TFont* AFont);
  void OptimizeColWidth(TOptimizeColWidthMethodVx Method);
  void OptimizeColWidthAndPassToNext();
  void InvalidateLabelCol();
  // The frame within which a data column draws or measures a record.
  Integer InstantReadRecordCount();
  void InstantReadRecordEnter(Integer Index);
  void InstantReadRecordLeave() {}

  // Data link reactions.
  void LinkActive(bool Value) override;
  void DataChanged() override;
  void RecordChanged(TField* Field) override;
  void Scroll(Integer Distance) override;
  void LookupStateChanged(TAxisBarVx* Bar) override;
  void UpdateActive() override;
  void CancelEditing() override;

  // Events.
  const TGetVertGridCellVxParamsEvent& OnGetCellParams() const { return FOnGetCellParams; }
  void SetOnGetCellParams(TGetVertGridCellVxParamsEvent Value) { FOnGetCellParams = std::move(Value); }
  const TDBVertGridClickEvent& OnCellClick() const { return FOnCellClick; }
  void SetOnCellClick(TDBVertGridClickEvent Value) { FOnCellClick = std::move(Value); }
  const TDBVertGridClickEvent& OnLabelColClick() const { return FOnLabelColClick; }
  void SetOnLabelColClick(TDBVertGridClickEvent Value) { FOnLabelColClick = std::move(Value); }
  const TNotifyEvent& OnRowEnter() const { return FOnRowEnter; }
  void SetOnRowEnter(TNotifyEvent Value) { FOnRowEnter = std::move(Value); }
  const TNotifyEvent& OnRowExit() const { return FOnRowExit; }
  void SetOnRowExit(TNotifyEvent Value) { FOnRowExit = std::move(Value); }
  const TDBVertGridMovedEventVx& OnRowMoved() const { return FOnRowMoved; }
  void SetOnRowMoved(TDBVertGridMovedEventVx Value) { FOnRowMoved = std::move(Value); }
  const TDBVertGridVxAdvDrawRowDataEvent& OnAdvDrawDataCell() const { return FOnAdvDrawDataCell; }
  void SetOnAdvDrawDataCell(TDBVertGridVxAdvDrawRowDataEvent Value) { FOnAdvDrawDataCell = std::move(Value); }
  const TDBVertGridVxDataHintShowEvent& OnDataHintShow() const { return FOnDataHintShow; }
  void SetOnDataHintShow(TDBVertGridVxDataHintShowEvent Value) { FOnDataHintShow = std::move(Value); }
  const TDBVertGridVxHintShowPauseEvent& OnHintShowPause() const { return FOnHintShowPause; }
  void SetOnHintShowPause(TDBVertGridVxHintShowPauseEvent Value) { FOnHintShowPause = std::move(Value); }
  // The grid's published edit-button event: raised, with the grid as
  // Sender, after the axis grid's own edit-button event.
  const TNotifyEvent& OnEditButtonClick() const { return FOnVertEditButtonClick; }
  void SetOnEditButtonClick(TNotifyEvent Value) { FOnVertEditButtonClick = std::move(Value); }
  void EditButtonClick() override;
  virtual void FieldRowEnter();
  virtual void FieldRowExit();
  virtual void LabelColClick(TFieldRowVx* Row);
  virtual void CellClick(TFieldRowVx* Row);
  void RowMoved(Integer FromIndex, Integer ToIndex) override;

  // Hooks of the row filter, categories and search panel.
  // The search panel sets the row filter; rows outside it are not shown.
  const TDBVertGridRowFilterVx& RowFilter() const { return FRowFilter; }
  void SetRowFilter(const TDBVertGridRowFilterVx& Value);
  // Whether rows are grouped under category rows (the categories answer).
  virtual bool RowCategoriesActive();
  // A row's category changed or rows came or went.
  virtual void RowCategoriesStructureObsolete();
  // Whether the categories' trees must be rebuilt before the next use.
  virtual bool RowCategoriesStructureIsObsolete();
  // The categories rebuild their trees when they are obsolete.
  virtual void CheckRebuildRowCategories();
  // The flat list of the current category tree: its items (category rows
  // and the field rows of expanded categories), rebuilt on request.
  virtual void RebuildRowCategoriesFlatList();
  virtual Integer RowCategoriesFlatCount();
  // The field row of flat item Index; nil for a category row or no item.
  virtual TFieldRowVx* RowCategoriesFlatFieldRow(Integer Index);
  // The flat index of Row's node; -1 when it is not in the flat list.
  virtual Integer RowCategoriesFlatIndexOf(TFieldRowVx* Row);
  // The height of flat item Index.
  virtual Integer RowCategoriesFlatRowHeight(Integer Index);
  // The search short cut pressed in the in-place editor; whether it was taken.
  virtual bool EditorSearchShortCut(TShortCut ShortCut);
  // Stores the search filter text and relays out.
  virtual void SetSearchFilter(const String& Text);
  // Removes an applied search filter.
  virtual void ClearSearchFilter();
  // Keys the in-place editor passes on to the grid.
  void EditorKeyDown(Word& Key, TShiftState Shift) { KeyDown(Key, Shift); }
  // A row label's font changed.
  void RowLabelFontChanged();
  // A tab stop of the grid was asked to take the focus: the current row
  // moves to the first or the last row and the grid takes the focus.
  virtual void SetFocusAsTabedRow(TTabedGridControlVx* TabControl);
  bool IsDestroying() const { return Destroying(); }

  TFont* GetTitleFont() override;
  void SetTitleFont(TFont* Value) override;
  TColor DefaultTitleColor() override;
  String AxisColumnsStorePropertyName() override;

  TAxisBarDefValuesVx* CreateAxisBarDefValues() override;
  TGridAxisBarsVx* CreateAxisBars() override;
  TAxisColCellParamsVx* CreateColCellParamsVx() override;
  TAxisGridDataLinkVx* CreateDataLink() override;
  TGridLineColorsVx* CreateGridLineColors() override;
  TInplaceEdit* CreateEditor() override;
  TGridHotTrackSpotVx* CreateHotTrackSpot() override;
  TRowCellParamsVx* GetRowCellParamsVx();

  // The field row of a data cell's place boxes and text bounds.
  void UpdatePlaceBoxListForCell(Integer ACol, Integer ARow, TInCellPlaceBoxVx* PlaceBox) override;
  void UpdateCellTextBoundsAtPos(Integer ACol, Integer ARow) override;

  // Sizing and scroll bars.
  void RowHeightsChanged() override;
  void ColWidthsChanged() override;
  // No horizontal scroll range unless the data column has a fixed width.
  void GetDataForHorzScrollBar(Integer& APos, Integer& AMin, Integer& AMax, Integer& APage) override;
  void ScrollBarMessage(Integer Bar, Integer ScrollCode, Integer Pos, bool Mirror) override;
  void UpdateScrollBars() override;

 protected:
  void CMFontChanged(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;
  // At design time the design controller hears of the changed control.
  void CMChanged(TMessage& Message) override;
  void CreateWnd() override;
  void ChangeScale(Integer M, Integer D) override;
  void FlatChanged() override;
  void WMSize(TMessage& Message) override;

 private:
  void LabelColImageListChange(TObject* Sender);
  TFieldRowVx* DataCellRow(Integer ACol, Integer ARow);
  void SetDataColumnWidth(Integer W, Integer L);
  void UpdateWindowTabStop();

  TDBVertGridAllowedSelectionsVx FAllowedSelections;
  Byte FDataColOffset = 1;
  std::unique_ptr<TDBVertGridDataColParamsVx> FDataColParams;
  TGridEditActionsVx FEditActions;
  bool FInColExit = false;
  std::unique_ptr<TChangeLink> FLabelColImageChangeLink;
  std::unique_ptr<TDBVertGridLabelColParamVx> FLabelColParams;
  TDBVertGridVxAdvDrawRowDataEvent FOnAdvDrawDataCell;
  TDBVertGridClickEvent FOnCellClick;
  TDBVertGridVxDataHintShowEvent FOnDataHintShow;
  TNotifyEvent FOnVertEditButtonClick;
  TGetVertGridCellVxParamsEvent FOnGetCellParams;
  TDBVertGridVxHintShowPauseEvent FOnHintShowPause;
  TDBVertGridClickEvent FOnLabelColClick;
  TNotifyEvent FOnRowEnter;
  TNotifyEvent FOnRowExit;
  TDBVertGridMovedEventVx FOnRowMoved;
  TDBVHGridOptions FOptions;
  TDBVHGridOptionsVx FOptionsVx;
  bool FTabStop = true;
  // Owned as a component of the grid.
  TCustomDBVertGridPrintServiceVx* FPrintService = nullptr;
  // Owned as components of the grid.
  TTabedGridControlVx* FFirstTabControl = nullptr;
  TTabedGridControlVx* FLastTabControl = nullptr;
  Integer FLabelColWidth = 64;
  TOptimizeColWidthMethodVx FLastOptimizeColWidthMethodVx = ocmToFitCaptionsVx;
  bool FTracking = false;
  TDBVertGridStateVx FVertGridState = vdgsNormalVx;
  TDBVertGridRowFilterVx FRowFilter;

  // Selection.
 public:
  TDBVertGridSelectionVx* Selection() const { return FSelection.get(); }
  // With dgvhClearSelectionVx the selection is cleared; the row list always
  // forgets the moving end of a keyboard row selection.
  void CheckClearSelection();
  void ClearSelection();
  // The editor is refreshed and the grid repainted.
  virtual void SelectionChanged();
  // A field row leaves the rows collection: the selection forgets it.
  void FieldRowExtracting(TFieldRowVx* Row);

 private:
  std::unique_ptr<TDBVertGridSelectionVx> FSelection;

  // Search panel.
 public:
  TDBVertGridSearchPanelVx* SearchPanel() const { return FSearchPanel.get(); }
  // Copies Value into the existing settings.
  void SetSearchPanel(TDBVertGridSearchPanelVx* Value) { FSearchPanel->Assign(Value); }
  TDBVertGridSearchPanelControlVx* SearchPanelControl() const { return FSearchPanelControl; }
  virtual TDBVertGridSearchPanelVx* CreateSearchPanel();
  bool SearchEditorMode() const { return FSearchEditorMode; }
  virtual void SetSearchEditorMode(bool Value);
  // Places the panel's control above the cells, or hides it.
  void UpdateSearchPanel();
  // The top indent follows the panel; whether it changed.
  virtual bool UpdateOutBoundaryIndents();
  // The editor is refreshed and the grid repainted.
  void RefreshEditorAndRepaint();

 private:
  // Made in the constructor (DBVertGridsVx.Search.cpp).
  void CreateSearchPanelObjects();
  std::unique_ptr<TDBVertGridSearchPanelVx> FSearchPanel;
  // Owned as a component of the grid.
  TDBVertGridSearchPanelControlVx* FSearchPanelControl = nullptr;
  bool FSearchEditorMode = false;
  // Row categories and the rows' sort order.
 public:
  TDBVertGridRowCategoriesVx* RowCategories() const { return FRowCategories.get(); }
  // Copies Value into the existing settings.
  void SetRowCategories(TDBVertGridRowCategoriesVx* Value);
  virtual void RowCategoriesActiveChanged();
  virtual void RowCategoriesExpandedChanged(TDBVertGridCategoryTreeNodeVx* Node);
  // Groups the showing rows into Tree by the grouping type.
  virtual void DefaultCheckRebuildRowCategories(TDBVertGridCategoryTreeListVx* Tree);
  TDBVertGridRowsSortOrderVx RowsSortOrder() const;
  void SetRowsSortOrder(TDBVertGridRowsSortOrderVx Value);
  virtual void RowsSortOrderChanged();
  const TCheckRebuildRowCategoriesEvent& OnCheckRebuildRowCategories() const { return FOnCheckRebuildRowCategories; }
  void SetOnCheckRebuildRowCategories(TCheckRebuildRowCategoriesEvent Value) {
    FOnCheckRebuildRowCategories = std::move(Value);
  }
  const TDBVertGridRowCategoriesNodeExpandedChangedVx& OnRowCategoriesNodeExpanded() const {
    return FOnRowCategoriesNodeExpanded;
  }
  void SetOnRowCategoriesNodeExpanded(TDBVertGridRowCategoriesNodeExpandedChangedVx Value) {
    FOnRowCategoriesNodeExpanded = std::move(Value);
  }
  const TDBVertGridRowCategoriesNodeExpandedChangedVx& OnRowCategoriesNodeCollapsed() const {
    return FOnRowCategoriesNodeCollapsed;
  }
  void SetOnRowCategoriesNodeCollapsed(TDBVertGridRowCategoriesNodeExpandedChangedVx Value) {
    FOnRowCategoriesNodeCollapsed = std::move(Value);
  }

 private:
  TCheckRebuildRowCategoriesEvent FOnCheckRebuildRowCategories;
  TDBVertGridRowCategoriesNodeExpandedChangedVx FOnRowCategoriesNodeExpanded;
  TDBVertGridRowCategoriesNodeExpandedChangedVx FOnRowCategoriesNodeCollapsed;
  // Made before the constructor's body: the first layout asks it.
  std::unique_ptr<TDBVertGridRowCategoriesVx> FRowCategories = std::make_unique<TDBVertGridRowCategoriesVx>(this);

  // Keyboard, mouse and print service.
 public:
  bool CheckCopyAction();
  bool CheckCutAction();
  bool CheckDeleteAction();
  bool CheckPasteAction();
  bool CheckSelectAllAction();
  // End, Home, Left and Right navigate records in the grid, never in the editor.
  bool WantInplaceEditorKey(Word Key, TShiftState Shift) override;
  // The strip at the right of the label column where a press selects rows.
  bool InRowSelectionZone(Integer X, Integer Y);
  TDBVertGridStateVx CheckVertGridState(Integer X, Integer Y);
  // The wait between two auto-scroll steps for a mouse Distance pixels
  // beyond the rows.
  static Integer AutoScrollInterval(Integer Distance);
  // One auto-scroll step while rows are selected with the mouse, and the
  // mouse-position check behind it.
  void TimerScroll();
  void TrackMouse(Integer X, Integer Y);
  bool Tracking() const { return FTracking; }
  // The auto-scroll timer and its interval while it runs (0 when stopped).
  TTimer* AutoScrollTimer() const { return FAutoScrollTimer.get(); }
  // Row drag with categories: where a dragged row may land, and the move
  // itself (a row changes category through its category name).
  bool CheckBeginRowDrag(Integer& Origin, Integer& Destination, const TPoint& MousePos) override;
  bool CheckRowDrag(Integer& Origin, Integer& Destination, const TPoint& MousePos) override;
  virtual bool CalcDestinationRowDrag(Integer& Origin, Integer& Destination, const TPoint& MousePos);
  bool EndRowDrag(Integer& Origin, Integer& Destination, const TPoint& MousePos) override;
  // A click's default: a double click toggles a category row; a click (or a
  // double click with DblClickNextVal) steps a check box or key image row.
  void DefaultCellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                             const TPoint& GridMousePos, const TPoint& CellMousePos) override;
  // The label column's right border (and a fixed-width data column's) size
  // their column.
  void CalcSizingState(Integer X, Integer Y, TGridStateVx& State, Integer& Index, Integer& SizingPos,
                       Integer& SizingOfs) override;

 protected:
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  // After the axis grid's handling, a right-button release over a field row's
  // data cell pops up the row's automatic popup menu.
  void DefaultHandler(TMessage& Message) override;
  // The arrow while designing a grid without live rows, the row cursor over
  // the row selection zone, the hand over a link in the hot cell.
  TCursor GetCursorAtPos(const TPoint& P) override;
  // With categories active every cursor query repaints the current row.
  void WMSetCursor(TMessage& Message) override;
  virtual void NextRecord();
  virtual void PriorRecord();
  virtual void RowTab(bool Forward);
  virtual void ColTab(bool Forward);
  // The delete-record question with dgvhConfirmDelete; true unless refused.
  virtual bool ConfirmDeleteRecord();
  void SelectionMove(Integer Distance);
  bool SelectionKey(TShiftState Shift);
  void StopTracking();
  // The clipboard actions the keys run; the clipboard unit fills them in.
  virtual void DoCopyAction();
  virtual void DoCutAction();
  virtual void DoPasteAction();
  // Whether the clipboard holds a format a paste takes.
  virtual bool ClipboardHasPasteFormat();
  // The current grid row's node when it is a category row, else nil.
  TDBVertGridCategoryTreeNodeVx* CurrentCategoryRowNode();

 private:
  void AutoScrollTimerTick(TObject* Sender);
  bool FIsESCKey = false;
  bool FActualNextControlSelecting = false;
  // The shift state of the last key down, for the character that follows.
  TShiftState FKeyShift;
  Integer FTrackY = 0;
  Integer FScrollDistance = 100;
  Integer FDataRowUnder = -1;
  std::unique_ptr<TTimer> FAutoScrollTimer;

  // Drawing, hints and layout storage.
 public:
  // Cell drawing. ACol and ARow are grid coordinates; AreaCol and AreaRow
  // the data area's (the column without the data column offset).
  void Paint() override;
  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
  void DrawCellArea(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
  virtual void DrawLabelCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                             TGridDrawState State);
  virtual void DrawDataCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                            TGridDrawState State);
  virtual void DrawFieldRowLabelCell(TFieldRowVx* Row, Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow,
                                     const TRect& ARect, TGridDrawState State);
  virtual void DrawFieldRowDataCell(TFieldRowVx* Row, Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow,
                                    const TRect& ARect, TGridDrawState State);
  virtual void DefaultDrawRowDataCell(const TGridCoord& Cell, const TGridCoord& AreaCell, TFieldRowVx* Row,
                                      const TRect& ARect, TRowCellParamsVx* Params);
  // A hook for descendants, called after a data cell's default drawing.
  virtual void DrawRowCell(const TRect& ARect, Integer DataCol, TFieldRowVx* Row, TGridDrawState State);
  void WriteDataCellText(const TGridCoord& Cell, const TGridCoord& AreaCell, TAxisBarVx* AxisBar, TCanvas* ACanvas,
                         const TRect& ARect, bool FillRect, Integer DX, Integer DY, const String& Text,
                         TAlignment Alignment, TTextLayout Layout, bool MultyL, bool EndEllipsis, Integer LeftMarg,
                         Integer RightMarg, bool ForceSingleLine) override;
  // The count of search matches outside a cell's visible text, in a box at
  // the cell's top right.
  virtual void DrawOutOfViewHighlightedSubText(const String& Text, const TRect& ARect, TFont* AFont, Integer FontSize,
                                               TColor Color);
  virtual bool IsDrawCellByThemes(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, TGridDrawState State,
                                  bool Cell3D);
  virtual bool HighlightCell(Integer ACol, Integer ARow, const String& Value, TGridDrawState State);
  bool HighlightDataCellColor(Integer DataCol, Integer DataRow, const String& Text, TGridDrawState State,
                              TColor& AColor, TFont* AFont) override;
  void GetCellParams(TAxisBarVx* AxisBar, TFont* AFont, TColor& Background, TGridDrawState State) override;
  void CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType, bool& IsDraw,
                           TColor& LineColor, bool& IsExtent) override;
  void DrawEmptyAreaCell(Integer ACol, Integer ARow, const TRect& ARect) override;
  // Grid rows of the category rows painted so far in the current paint.
  const std::vector<Integer>& DrawnGroupList() const { return FDrawnGroupList; }

  // Registry: the section is the grid's default section, erased first.
  void SaveRowsLayout(TRegIniFile* RegIni);
  void RestoreRowsLayout(TRegIniFile* RegIni, TRowVxRestoreParams RestoreParams);
  void SaveGridLayout(TRegIniFile* RegIni);
  void RestoreGridLayout(TRegIniFile* RegIni, TDBVertGridVxRestoreParams RestoreParams);
  // Any INI object; the section is not erased.
  void SaveRowsLayout(TCustomIniFile* IniFile, const String& Section);
  void RestoreRowsLayout(TCustomIniFile* IniFile, const String& Section, TRowVxRestoreParams RestoreParams);
  void SaveGridLayout(TCustomIniFile* IniFile, const String& Section);
  void RestoreGridLayout(TCustomIniFile* IniFile, const String& Section, TDBVertGridVxRestoreParams RestoreParams);
  // A plain INI file opened on the name for the call.
  void SaveRowsLayoutIni(const String& IniFileName, const String& Section, bool DeleteSection);
  void RestoreRowsLayoutIni(const String& IniFileName, const String& Section, TRowVxRestoreParams RestoreParams);
  void SaveGridLayoutIni(const String& IniFileName, const String& Section, bool DeleteSection);
  void RestoreGridLayoutIni(const String& IniFileName, const String& Section,
                            TDBVertGridVxRestoreParams RestoreParams);

  virtual TDBVertGridVxSettingsKeeperOptions GetGridSettingsKeeperOptions();
  virtual TDBVertGridRowVxSettingsKeeperOptions GetRowSettingsKeeperOptions();
  virtual void WriteSettings(TSettingsKeeperVx* Keeper);
  virtual void WriteSettings(TSettingsKeeperVx* Keeper, TDBVertGridVxSettingsKeeperOptions GridOptions,
                             TDBVertGridRowVxSettingsKeeperOptions RowOptions);
  virtual void WriteGridSettings(TSettingsKeeperVx* Keeper, TDBVertGridVxSettingsKeeperOptions GridOptions);
  virtual void WriteRowsSettings(TSettingsKeeperVx* Keeper, TDBVertGridRowVxSettingsKeeperOptions RowOptions);
  virtual void WriteRowSettings(TSettingsKeeperVx* Keeper, TFieldRowVx* FieldRow,
                                TDBVertGridRowVxSettingsKeeperOptions RowOptions);
  virtual void ReadSettings(TSettingsKeeperVx* Keeper);
  virtual void ReadSettings(TSettingsKeeperVx* Keeper, TDBVertGridVxSettingsKeeperOptions GridOptions,
                            TDBVertGridRowVxSettingsKeeperOptions RowOptions);
  virtual void ReadGridSettings(TSettingsKeeperVx* Keeper, TDBVertGridVxSettingsKeeperOptions GridOptions);
  virtual void ReadRowsSettings(TSettingsKeeperVx* Keeper, TDBVertGridRowVxSettingsKeeperOptions RowOptions);
  virtual void ReadRowSettings(TSettingsKeeperVx* Keeper, TFieldRowVx* FieldRow,
                               TDBVertGridRowVxSettingsKeeperOptions RowOptions);

 protected:
  // Store is a TRegIniFile or a TCustomIniFile.
  void SaveRowsLayoutProducer(TObject* Store, const String& Section, bool DeleteSection);
  void RestoreRowsLayoutProducer(TObject* Store, const String& Section, TRowVxRestoreParams RestoreParams);
  void SaveGridLayoutProducer(TObject* Store, const String& Section, bool DeleteSection);
  void RestoreGridLayoutProducer(TObject* Store, const String& Section, TDBVertGridVxRestoreParams RestoreParams);

  // Hints: tooltips show at once, a label's hint text after the usual pause.
  void CMHintShowPause(TMessage& Message) override;
  void CMHintShow(TMessage& Message) override;

 private:
  // The font label tooltips and data tooltips show in; made on first use.
  TFont* VertHintFont();
  std::unique_ptr<TFont> FVertHintFont;
  std::vector<Integer> FDrawnGroupList;
  void DrawIndentedLabelCell(TFieldRowVx* Row, Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State);
  void DrawCategoryRowCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State);

  // Focus and actions.
 public:
  // The data link's handling of data-set actions; false without a link.
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;

 protected:
  // Leaving the grid: with dgvhCancelOnExit an untouched inserted record is
  // cancelled, else the editor's value goes to the record; on a failure the
  // grid takes the focus back and the error passes on.
  void DoExit() override;

  // Keyboard, focus, input method and edit style.
 public:
  // The current field row's editor style: a non-automatic button style gives
  // an ellipsis (ellipsis buttons) or nothing; a lookup field a pick list
  // when its key fields may change; other fields a pick list from the row's
  // items, an ellipsis for reference and data set fields.
  TEditStyle GetEditStyle(Integer ACol, Integer ARow) override;
  // The in-place editor's style follows GetEditStyle; styles the rule does
  // not speak of (calendars, data lists, up-down, drop-down forms) stay the
  // row's own.
  DBAxisGridsVx::TEditStyle GetInplaceEditStyle(TAxisBarVx* Bar, Integer ACol, Integer ARow) override;
  // In search editor mode with the panel shown the find editor takes the focus.
  void SetFocus() override;
  // Set by Escape under a Korean system locale, cleared by the next character.
  bool IsESCKey() const { return FIsESCKey; }
  // The current row's own input method settings reach the editor it shows.
  void UpdateEdit() override;

 protected:
  // A focused find editor counts as the grid's focus in search editor mode.
  bool HasAcquiredFocus() override;
  // Focus gained: the input method settings (unless the focus comes back from
  // the editor) and a repaint of the current row.
  void WMSetFocus(TMessage& Message) override;
  // Focus lost: the screen's default input method and keyboard layout come
  // back (the layout not when the editor takes the focus); the current row
  // repaints.
  void WMKillFocus(TMessage& Message) override;
  // The wheel turns an open drop-down list of the editor rather than the grid.
  void CMMouseWheel(TMessage& Message) override;
  // A full stop in a numeric row types the locale's separator; Space steps a
  // check box or key image row (Shift+Space backwards) once the key press
  // events let it through.
  void WMChar(TMessage& Message) override;

  // Mouse: in-cell controls, rectangle drag, timed scroll.
 public:
  // A left press on an in-cell control of a field row's data cell: the
  // control takes it, or it goes on to the in-place editor's window under
  // the mouse.
  void DefaultCellMouseDown(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                            const TPoint& GridMousePos, const TPoint& CellMousePos) override;
  // While the base grid drags a selection beyond the rows, up and down step
  // to the record before or after the link's buffer; left and right go to
  // the base grid.
  void TimedScroll(UInt32 Directions) override;
  // The base grid's cancel, then tracking stops.
  void CancelMode() override;
  // The hot-track bar is the field row under the mouse (nil on category rows).
  void UpdateHotTrackInfo(Integer X, Integer Y) override;
  // Spots also tell the edit button under the mouse apart.
  void SetHotTrackSpotInfo(TGridHotTrackSpotVx* Spot, Integer X, Integer Y) override;
  bool HotTrackSpotsEqual(TGridHotTrackSpotVx* A, TGridHotTrackSpotVx* B) override;
  // The edit button of Row's data cell at the in-cell point: 0 the row's own
  // button, i + 1 button i of its collection, -1 none.
  virtual Integer GetEditButtonIndexAt(Integer ACol, Integer ARow, TFieldRowVx* Row, Integer InCellX,
                                       Integer InCellY);
  // The field row or category the designer selects for a label cell.
  TObject* DesignHitTestObject(Integer X, Integer Y) override;
  // The in-cell place box the last press went down in; nil for none.
  TInCellPlaceBoxVx* MouseDownInCellPlaceBox() const { return FMouseDownInCellPlaceBox; }

 protected:
  // At design time the label cells of customised rows take the designer's
  // presses.
  void CMDesignHitTest(TMessage& Message) override;
  // A designer's left press goes to a child control, else to the grid's own
  // handlers.
  void WndProc(TMessage& Message) override;

 private:
  // The in-cell place box under client point (X, Y) of Cell and the point
  // relative to the cell's rectangle; nil when the cell has none there.
  TInCellPlaceBoxVx* InCellBoxAt(const TGridCoord& Cell, Integer X, Integer Y, TPoint& InCell);
  // Where the press that started tracking went down.
  TGridCoord FTrackDownCell{-1, -1};

  // Drawing and hints.
 private:
  // A category row's expand sign in its indentation box; under right-to-left
  // reading drawn with the canvas's layout mirrored, so the box stays at the
  // row's right end and the glyph reads right to left.
  void DrawCategorySign(TCanvas* C, const TRect& Box, TTreeElementVx Sign, TTreeViewGlyphStyleVx Glyph);
  // How far a field row's label at grid row ARow starts right of its cell's
  // left edge: its category levels' boxes and the line after them; 0 without
  // categories or over a category row.
  Integer LabelIndent(Integer ARow);
  // The search panel's matches over a caption or value written into
  // TextRect, and their out-of-view count in the corner of CellRect. On a
  // mirrored canvas they are drawn on the device, with the alignment turned
  // round when FlipWhenMirrored says the text's writer turned it.
  void DrawSearchMatches(Integer ACol, Integer ARow, TCanvas* C, const TRect& TextRect, const TRect& CellRect,
                         Integer DX, Integer DY, const String& Text, TAlignment Alignment, TTextLayout Layout,
                         bool MultyL, bool EndEllipsis, Integer LeftMarg, Integer RightMarg, bool RightToLeftReading,
                         bool FlipWhenMirrored);
};

class TStream;
// The clipboard commands of the vertical grid (the Boolean has no effect).
// Copy puts text (caption, TAB and value per row of a row list or of
// everything, values alone for a rectangle or the current row), "ZIVEDOD"
// cells and an "XML Spreadsheet" document on the clipboard in one opening.
// Paste takes ZIVEDOD, else Unicode text, else text; a ZIVEDOD source is
// checked whole first, and a failing paste puts back what it assigned.
// Delete clears the selected values (asking with dgvhConfirmDelete); cut is
// copy then delete. Without a selection all of them work from the current
// row (a paste goes on down the visible rows).
void DBVertGridVx_DoCopyAction(TCustomDBVertGridVx* Grid, bool Flag);
void DBVertGridVx_DoCutAction(TCustomDBVertGridVx* Grid, bool Flag);
void DBVertGridVx_DoPasteAction(TCustomDBVertGridVx* Grid, bool Flag);
void DBVertGridVx_DoDeleteAction(TCustomDBVertGridVx* Grid, bool Flag);
void ReadDBVertGridVxFromZIVEDODStream(TStream* Stream, TCustomDBVertGridVx* Grid, bool Flag);
void ReadDBVertGridVxFromString(const String& Text, TCustomDBVertGridVx* Grid, bool Flag);
// The rows a paste writes to, in order.
std::vector<TFieldRowVx*> DBVertGridVx_PasteTargets(TCustomDBVertGridVx* Grid);

// The vertical grid with its properties published.
class TDBVertGridVx : public TCustomDBVertGridVx {
  VX_CLASS(TDBVertGridVx, TCustomDBVertGridVx)
 public:
  explicit TDBVertGridVx(TComponent* AOwner) : TCustomDBVertGridVx(AOwner) {}
};

}  // namespace vx
