#pragma once
// DBGridCenterVx: what all data grids share and what a grid owns beside its
// columns and settings: the center object, the behaviour policy of every
// grid, with its menu items and shared menus; the indicator title and popup
// menu settings; the scroll bars with the panel beside the horizontal one;
// the empty-data text; the property-storage interceptors of columns; and the
// unit's keys, shared images and start-up. The grid control is in DBGridVx.h.
//
// Everything here is for the UI thread.

#include <functional>
#include <memory>

#include "axisgrid/DBAxisGridsVx.h"
#include "dbfeatures/DBUtilsVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "dbgrid/DBGridVxToolCtrls.h"
#include "foundation/PropFilerVx.h"
#include "foundation/VexorVCL.h"
#include "grids/GridsVx.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomDBGridVx;
class TColumnVx;
class TDBGridDrawTitleCellParamsVx;

// ===========================================================================
// Grid center object
// ===========================================================================

struct TCellAreaTypeVx;
class TGroupDataTreeNodeVx;
class TDBGridVxCenter;

// The items the default indicator-title menu may offer.
enum TDBGridVxStyleIndicatorTitleMenuVx { itmVisibleColumnsVx, itmCut, itmCopy, itmPaste, itmDelete, itmSelectAll };
VX_ENUM_NAMES(TDBGridVxStyleIndicatorTitleMenuVx, itmVisibleColumnsVx, itmCut, itmCopy, itmPaste, itmDelete,
              itmSelectAll)
using TDBGridVxStyleIndicatorTitleMenusVx = TSet<TDBGridVxStyleIndicatorTitleMenuVx, 8>;

// What a grid's settings keeper stores of the grid and of its columns.
enum TDBGridVxSettingsKeeperOption {
  gskoRowHeightVx, gskoSearchPanelScopesVx, gskoSearchPanelCaseSensitiveVx, gskoSearchPanelWholeWordsVx,
  gskoSearchPanelBeginsWithVx
};
using TDBGridVxSettingsKeeperOptions = TSet<TDBGridVxSettingsKeeperOption, 8>;
enum TColumnVxSettingsKeeperOption {
  cskoColIndexVx, cskoColWidthsVx, cskoSortMarkerVx, cskoColVisibleVx, cskoDropDownRowsVx, cskoDropDownWidthVx,
  cskoRowPanelColPlacementVx, cskoColSTFilterVx
};
using TColumnVxSettingsKeeperOptions = TSet<TColumnVxSettingsKeeperOption, 8>;

// A menu item standing for a column (the visible-columns menu).
class TColumnVxMenuItem : public TMenuItemVx {
  VX_CLASS(TColumnVxMenuItem, TMenuItemVx)
 public:
  explicit TColumnVxMenuItem(TComponent* AOwner) : TMenuItemVx(AOwner) {}
  TColumnVx* ColumnVx = nullptr;
};

// A menu item acting on a grid (the search-panel options).
class TDBGridVxMenuItem : public TMenuItemVx {
  VX_CLASS(TDBGridVxMenuItem, TMenuItemVx)
 public:
  explicit TDBGridVxMenuItem(TComponent* AOwner) : TMenuItemVx(AOwner) {}
  TCustomDBGridVx* Grid = nullptr;
  TObject* TagObject = nullptr;
};

// An item of the indicator-title menu: which edit action it runs.
class TDBGridVxIndicatorTitleMenuItemVx : public TDBGridVxMenuItem {
  VX_CLASS(TDBGridVxIndicatorTitleMenuItemVx, TDBGridVxMenuItem)
 public:
  explicit TDBGridVxIndicatorTitleMenuItemVx(TComponent* AOwner) : TDBGridVxMenuItem(AOwner) {}
  TDBGridVxStyleIndicatorTitleMenuVx TitleMenu = itmVisibleColumnsVx;
};

using TDBGridVxBuildIndicatorTitleMenuEventVx = std::function<void(TCustomDBGridVx* Grid, TPopupMenu*& PopupMenu)>;
using TDBGridVxCellMouseClickEventVx =
    std::function<void(TCustomDBGridVx* Grid, const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                       Integer X, Integer Y, bool& Processed)>;
using TDBGridVxFillSTFilterListValuesEventVx =
    std::function<void(TCustomDBGridVx* Sender, TColumnVx* Column, TStrings* Items, bool& Processed)>;
using TDBGridVxLocateTextEventVx =
    std::function<bool(TCustomDBGridVx* Sender, const String& FieldName, const String& Text,
                       TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction,
                       TLocateTextMatchingVx Matching, TLocateTextTreeFindRangeVx TreeFindRange)>;
using TDBGridVxRowDetailPanelEventVx = std::function<void(TCustomDBGridVx* Grid, bool& Can)>;

// The behaviour policy of all data grids: sorting, filtering, searching,
// moving records and the indicator-title and search-panel menus go through
// it, so an application changes them for every grid at once by installing a
// descendant (SetDBGridVxCenter) or assigning its events. Each step X is a
// pair: the event when assigned, else DefaultX, which mostly hands the work
// to the data-set features registered for the grid's data-set class. Keeps
// a non-owning list of its grids and detaches them when destroyed.
class TDBGridVxCenter : public TPersistent {
  VX_CLASS(TDBGridVxCenter, TPersistent)
 public:
  TDBGridVxCenter();
  ~TDBGridVxCenter() override;
  TDBGridVxCenter(const TDBGridVxCenter&) = delete;
  TDBGridVxCenter& operator=(const TDBGridVxCenter&) = delete;

  // Told when the object becomes the global center; does nothing.
  void Changed() {}
  void AddChangeNotification(TCustomDBGridVx* Grid);
  void RemoveChangeNotification(TCustomDBGridVx* Grid);
  bool GridInChangeNotification(TCustomDBGridVx* Grid) const;
  // Empties the list without telling the grids.
  void RemoveAllChangeNotification();
  Integer GridCount() const;

  // Records and text search.
  virtual bool DefaultLocateText(TCustomDBGridVx* Grid, const String& FieldName, const String& Text,
                                 TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction,
                                 TLocateTextMatchingVx Matching, TLocateTextTreeFindRangeVx TreeFindRange,
                                 Integer TimeLimit, const TLocateTextCheckValueEventVx& CheckValueEvent);
  virtual bool DefaultMoveRecords(TCustomDBGridVx* Grid, TBMListVx* BookmarkList, Integer ToRecNo,
                                  bool CheckOnly);
  virtual String GetColumnTextForGroupingBar(TCustomDBGridVx* Grid, TColumnVx* Column);
  virtual bool LocateText(TCustomDBGridVx* Grid, const String& FieldName, const String& Text,
                          TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction,
                          TLocateTextMatchingVx Matching, TLocateTextTreeFindRangeVx TreeFindRange,
                          Integer TimeLimit, const TLocateTextCheckValueEventVx& CheckValueEvent);
  virtual bool MoveRecords(TCustomDBGridVx* Grid, TBMListVx* BookmarkList, Integer ToRecNo, bool CheckOnly);
  virtual void ApplyFilter(TCustomDBGridVx* Grid);
  virtual void ApplySimpleTextFilter(TCustomDBGridVx* Grid, const String& FieldName,
                                     TLSAutoFilterTypeVx Operation, const String& FilterText);
  virtual void ApplySorting(TCustomDBGridVx* Grid);
  virtual bool ExecuteFindDialog(TCustomDBGridVx* Grid, const String& Text, const String& FieldName, bool Modal);

  // Answers.
  virtual Integer CalcIndicatorRowNumAreaWidth(TCustomDBGridVx* Grid);
  virtual bool CanColumnValueReadAsText(TCustomDBGridVx* Grid, TColumnVx* Column);
  virtual bool ColumnValueTypeIsComparable(TCustomDBGridVx* Grid, TColumnVx* Column);
  virtual TPopupMenu* GetCellPopupMenu(TCustomDBGridVx* Grid, const TPoint& MousePos, const TGridCoord& Cell,
                                       const TPoint& InCellMousePos, const TCellAreaTypeVx& CellAreaType,
                                       const TGridCoord& InAreaCell, bool InplaceEditorVisible, TColumnVx* AColumn,
                                       TGroupDataTreeNodeVx* AGroupDataNode);
  virtual TColumnVxSettingsKeeperOptions GetColumnSettingsKeeperOptions(TCustomDBGridVx* Grid);
  virtual TSortMarkerVx GetFirstSortMarkerState(TCustomDBGridVx* Grid, TColumnVx* Column);
  virtual TDBGridVxSettingsKeeperOptions GetGridSettingsKeeperOptions(TCustomDBGridVx* Grid);
  virtual String GetGroupFooterFunctionNames(TGroupFooterValueTypeVx FooterValueType);
  // True for smDownVx (descending), false for smUpVx; smNoneVx raises.
  virtual bool GetSortOrderForSortMarker(TCustomDBGridVx* Grid, TColumnVx* Column, TSortMarkerVx SortMarker);
  virtual TSTFilterDefaultOperatorVx GetSTFilterDefaultOperator(TCustomDBGridVx* Grid, TColumnVx* Column,
                                                                TSTFilterExpressionVx& Expression);

  // Menus.
  virtual void BuildCellPopupMenu(TCustomDBGridVx* Grid, TPopupMenu* PopupMenu, const TPoint& MousePos,
                                  const TGridCoord& Cell, const TPoint& InCellMousePos,
                                  const TCellAreaTypeVx& CellAreaType, const TGridCoord& InAreaCell,
                                  bool InplaceEditorVisible, TColumnVx* AColumn,
                                  TGroupDataTreeNodeVx* AGroupDataNode);
  virtual void BuildIndicatorTitleMenu(TCustomDBGridVx* Grid, TPopupMenu*& PopupMenu);
  virtual void BuildSearchPanelOptionsPopupMenu(TCustomDBGridVx* Grid, TPopupMenu*& PopupMenu);
  virtual void DefaultApplyFilter(TCustomDBGridVx* Grid);
  virtual void DefaultApplySorting(TCustomDBGridVx* Grid);
  // Nil PopupMenu: the shared menu "DBGridVxIndicatorTitlePopupMenu".
  virtual void DefaultBuildIndicatorTitleMenu(TCustomDBGridVx* Grid, TPopupMenu*& PopupMenu);
  virtual void DefaultCellMouseClick(TCustomDBGridVx* Grid, const TGridCoord& Cell, TMouseButton Button,
                                     TShiftState Shift, Integer X, Integer Y);
  virtual void DefaultFillSTFilterListCommandValues(TCustomDBGridVx* Grid, TColumnVx* Column, TStrings* Items);
  virtual void DefaultFillSTFilterListDataValues(TCustomDBGridVx* Grid, TColumnVx* Column, TStrings* Items);
  virtual void DefaultIndicatorTitleMouseDown(TCustomDBGridVx* Grid, const TGridCoord& Cell, TMouseButton Button,
                                              TShiftState Shift, Integer X, Integer Y);
  virtual void GetColCellParams(TCustomDBGridVx* Grid, TColumnVx* Column, bool EditMode,
                                TAxisColCellParamsVx* Params);
  virtual void GetTitleParams(TCustomDBGridVx* Grid, TColumnVx* Column, TDBGridDrawTitleCellParamsVx* Params);
  virtual void IndicatorTitleMouseDown(TCustomDBGridVx* Grid, const TGridCoord& Cell, TMouseButton Button,
                                       TShiftState Shift, Integer X, Integer Y);
  virtual void MenuVisibleColumnClick(TObject* Sender);
  virtual void MenuSearchPanelOptionsClick(TObject* Sender);
  virtual void RowDetailPanelHide(TCustomDBGridVx* Grid, bool& CanHide);
  virtual void RowDetailPanelShow(TCustomDBGridVx* Grid, bool& CanShow);
  // Fills the value items of a column's filter drop-down.
  virtual void StandardFillSTFilterListDataValues(TCustomDBGridVx* Grid, TColumnVx* Column, TStrings* Items);
  // Fills the command items (sorting, clear, apply, custom, all, empties).
  virtual void StandardFillSTFilterListCommandValues(TCustomDBGridVx* Grid, TColumnVx* Column, TStrings* Items,
                                                     bool AddEmpties, bool AddNotEmpties);

  void CellMouseClick(TCustomDBGridVx* Grid, const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                      Integer X, Integer Y);
  void MenuEditClick(TObject* Sender);
  void DefaultFillSTFilterListValues(TCustomDBGridVx* Grid, TColumnVx* Column, TStrings* Items);

  // Settings the grids read.
  Integer ColWidthsOptimizationMaxWaitingTime() const { return FColWidthsOptimizationMaxWaitingTime; }
  void SetColWidthsOptimizationMaxWaitingTime(Integer V) { FColWidthsOptimizationMaxWaitingTime = V; }
  bool FilterEditCloseUpApplyFilter() const { return FFilterEditCloseUpApplyFilter; }
  void SetFilterEditCloseUpApplyFilter(bool V) { FFilterEditCloseUpApplyFilter = V; }
  TDBGridVxStyleIndicatorTitleMenusVx IndicatorTitleMenus() const { return FIndicatorTitleMenus; }
  void SetIndicatorTitleMenus(TDBGridVxStyleIndicatorTitleMenusVx V) { FIndicatorTitleMenus = V; }
  bool PreferEditFormatForNumberFields() const { return FPreferEditFormatForNumberFields; }
  void SetPreferEditFormatForNumberFields(bool V) { FPreferEditFormatForNumberFields = V; }
  TSTFilterDefaultOperatorVx STFilterDefaultBooleanOperator() const { return FSTFilterDefaultBooleanOperator; }
  void SetSTFilterDefaultBooleanOperator(TSTFilterDefaultOperatorVx V) { FSTFilterDefaultBooleanOperator = V; }
  TSTFilterDefaultOperatorVx STFilterDefaultDateTimeOperator() const { return FSTFilterDefaultDateTimeOperator; }
  void SetSTFilterDefaultDateTimeOperator(TSTFilterDefaultOperatorVx V) { FSTFilterDefaultDateTimeOperator = V; }
  TSTFilterDefaultOperatorVx STFilterDefaultNumberOperator() const { return FSTFilterDefaultNumberOperator; }
  void SetSTFilterDefaultNumberOperator(TSTFilterDefaultOperatorVx V) { FSTFilterDefaultNumberOperator = V; }
  TSTFilterDefaultOperatorVx STFilterDefaultStringOperator() const { return FSTFilterDefaultStringOperator; }
  void SetSTFilterDefaultStringOperator(TSTFilterDefaultOperatorVx V) { FSTFilterDefaultStringOperator = V; }
  bool UseExtendedScrollingForMemTable() const { return FUseExtendedScrollingForMemTable; }
  void SetUseExtendedScrollingForMemTable(bool V) { FUseExtendedScrollingForMemTable = V; }
  bool TryUseViewScroll() const { return FTryUseViewScroll; }
  void SetTryUseViewScroll(bool V) { FTryUseViewScroll = V; }

  // Events.
  const TNotifyEvent& OnApplyFilter() const { return FOnApplyFilter; }
  void SetOnApplyFilter(TNotifyEvent V) { FOnApplyFilter = std::move(V); }
  const TNotifyEvent& OnApplySorting() const { return FOnApplySorting; }
  void SetOnApplySorting(TNotifyEvent V) { FOnApplySorting = std::move(V); }
  const TDBGridVxBuildIndicatorTitleMenuEventVx& OnBuildIndicatorTitleMenu() const {
    return FOnBuildIndicatorTitleMenu;
  }
  void SetOnBuildIndicatorTitleMenu(TDBGridVxBuildIndicatorTitleMenuEventVx V) {
    FOnBuildIndicatorTitleMenu = std::move(V);
  }
  const TDBGridVxCellMouseClickEventVx& OnCellMouseClick() const { return FOnCellMouseClick; }
  void SetOnCellMouseClick(TDBGridVxCellMouseClickEventVx V) { FOnCellMouseClick = std::move(V); }
  const TDBGridVxFillSTFilterListValuesEventVx& OnFillSTFilterListValues() const { return FOnFillSTFilterListValues; }
  void SetOnFillSTFilterListValues(TDBGridVxFillSTFilterListValuesEventVx V) {
    FOnFillSTFilterListValues = std::move(V);
  }
  const TDBGridVxCellMouseClickEventVx& OnIndicatorTitleMouseDown() const { return FOnIndicatorTitleMouseDown; }
  void SetOnIndicatorTitleMouseDown(TDBGridVxCellMouseClickEventVx V) { FOnIndicatorTitleMouseDown = std::move(V); }
  const TDBGridVxLocateTextEventVx& OnLocateText() const { return FOnLocateText; }
  void SetOnLocateText(TDBGridVxLocateTextEventVx V) { FOnLocateText = std::move(V); }

 private:
  Integer FColWidthsOptimizationMaxWaitingTime = 2000;
  bool FFilterEditCloseUpApplyFilter = false;
  std::unique_ptr<TObjectListVx> FGrids;
  TDBGridVxStyleIndicatorTitleMenusVx FIndicatorTitleMenus{itmVisibleColumnsVx, itmCut, itmCopy, itmPaste,
                                                           itmDelete, itmSelectAll};
  TNotifyEvent FOnApplyFilter;
  TNotifyEvent FOnApplySorting;
  TDBGridVxBuildIndicatorTitleMenuEventVx FOnBuildIndicatorTitleMenu;
  TDBGridVxCellMouseClickEventVx FOnCellMouseClick;
  TDBGridVxFillSTFilterListValuesEventVx FOnFillSTFilterListValues;
  TDBGridVxCellMouseClickEventVx FOnIndicatorTitleMouseDown;
  TDBGridVxLocateTextEventVx FOnLocateText;
  bool FPreferEditFormatForNumberFields = false;
  TSTFilterDefaultOperatorVx FSTFilterDefaultBooleanOperator = fdoAuto;
  TSTFilterDefaultOperatorVx FSTFilterDefaultDateTimeOperator = fdoAuto;
  TSTFilterDefaultOperatorVx FSTFilterDefaultNumberOperator = fdoAuto;
  TSTFilterDefaultOperatorVx FSTFilterDefaultStringOperator = fdoAuto;
  bool FUseExtendedScrollingForMemTable = true;
  bool FTryUseViewScroll = true;
};

// The center of all data grids; nil only after it was removed.
TDBGridVxCenter* DBGridVxCenter();
// Installs Center, tells it Changed and returns the previous center, which
// is not freed: the caller then owns it.
TDBGridVxCenter* SetDBGridVxCenter(TDBGridVxCenter* Center);

// The edit actions a grid performs itself (its EditActions).
enum TGridEditActionVx { geaCutVx, geaCopyVx, geaPasteVx, geaDeleteVx, geaSelectAllVx };
VX_ENUM_NAMES(TGridEditActionVx, geaCutVx, geaCopyVx, geaPasteVx, geaDeleteVx, geaSelectAllVx)
using TGridEditActionsVx = TSet<TGridEditActionVx, 8>;

// The shared menus of the center, made on first use and freed at shut-down.
TPopupMenu* DBGridVxIndicatorTitlePopupMenu();
TDBGridVxIndicatorTitleMenuItemVx* DBGridVxIndicatorMenuItem(TDBGridVxStyleIndicatorTitleMenuVx Kind);
TDBGridVxIndicatorTitleMenuItemVx* DBGridVxVisibleColumnsIndicatorMenuItem();
// The one popup menu the grids fill at popup time (their BuildMenuOnPopup),
// owned by the screen, named "DBGridVxGlobalPopupMenu".
TPopupMenu* DBGridVxGlobalPopupMenu();
void FreeDBGridVxCenterMenus();

// ===========================================================================
// Indicator title and popup menu settings
// ===========================================================================

// The grid's IndicatorTitle: the top-left cell as a button with a menu.
class TDBGridVxIndicatorTitle : public TPersistent {
  VX_CLASS(TDBGridVxIndicatorTitle, TPersistent)
 public:
  explicit TDBGridVxIndicatorTitle(TCustomDBGridVx* AGrid) : FGrid(AGrid) {}
  void Assign(TPersistent* Source) override;
  // The cell is pressed.
  bool Down() const { return FDown; }
  void SetDown(bool Value) { FDown = Value; }
  TPopupMenu* DropdownMenu() const { return FDropdownMenu; }
  void SetDropdownMenu(TPopupMenu* Value);
  bool ShowDropDownSign() const { return FShowDropDownSign; }
  void SetShowDropDownSign(bool Value);
  bool TitleButton() const { return FTitleButton; }
  void SetTitleButton(bool Value) { FTitleButton = Value; }
  bool UseGlobalMenu() const { return FUseGlobalMenu; }
  void SetUseGlobalMenu(bool Value) { FUseGlobalMenu = Value; }
  // The grid drops a menu that goes away.
  void DropdownMenuFreed() { FDropdownMenu = nullptr; }

 private:
  bool FDown = false;
  TPopupMenu* FDropdownMenu = nullptr;
  TCustomDBGridVx* FGrid;
  bool FShowDropDownSign = false;
  bool FTitleButton = false;
  bool FUseGlobalMenu = true;
};

// The grid's PopupMenuParams: how the grid chooses and builds its popup menus.
class TDBGridVxPopupMenuParams : public TPersistent {
  VX_CLASS(TDBGridVxPopupMenuParams, TPersistent)
 public:
  explicit TDBGridVxPopupMenuParams(TCustomDBGridVx* AGrid) : FGrid(AGrid) {}
  void Assign(TPersistent* Source) override;
  TCustomDBGridVx* Grid() const { return FGrid; }
  bool BuildMenuOnPopup() const { return FBuildMenuOnPopup; }
  void SetBuildMenuOnPopup(bool Value) { FBuildMenuOnPopup = Value; }
  bool UseGlobalMenu() const { return FUseGlobalMenu; }
  void SetUseGlobalMenu(bool Value) { FUseGlobalMenu = Value; }
  bool UseIndicatorMenu() const { return FUseIndicatorMenu; }
  void SetUseIndicatorMenu(bool Value) { FUseIndicatorMenu = Value; }

 private:
  TCustomDBGridVx* FGrid;
  bool FUseGlobalMenu = false;
  bool FUseIndicatorMenu = false;
  bool FBuildMenuOnPopup = false;
};

// ===========================================================================
// Scroll bars and scroll-bar panel
// ===========================================================================

// The settings of the extra panel beside the horizontal scroll bar: whether
// it shows, and which items and navigator buttons. The item and button sets
// live in the grid's horizontal scroll-bar panel window and are read and
// written there. Owned by its scroll bar.
class TDBGridVxScrollBarPanel : public TPersistent {
  VX_CLASS(TDBGridVxScrollBarPanel, TPersistent)
 public:
  explicit TDBGridVxScrollBarPanel(TGridScrollBarVx* AScrollBar);
  TCustomDBGridVx* Grid() const;
  TGridScrollBarVx* ScrollBar() const { return FScrollBar; }
  TNavButtonSetVx NavigatorButtons() const;
  void SetNavigatorButtons(TNavButtonSetVx Value);
  bool Visible() const { return FVisible; }
  // A change makes the grid recompute its boundaries.
  void SetVisible(bool Value);
  TGridSBItemsVx VisibleItems() const;
  void SetVisibleItems(TGridSBItemsVx Value);
  // Copies Visible and the two sets.
  void Assign(TPersistent* Source) override;

 private:
  // The navigator of the grid's horizontal panel window, nil without one.
  TDBGridVxNavigatorPanel* Navigator() const;
  TGridScrollBarVx* FScrollBar = nullptr;
  bool FVisible = false;
};

// The data grid's horizontal scroll-bar settings: smooth by default, with
// the extra panel, whose showing keeps the bar's row on the grid.
class THorzDBGridVxScrollBar : public TGridScrollBarVx {
  VX_CLASS(THorzDBGridVxScrollBar, TGridScrollBarVx)
 public:
  THorzDBGridVxScrollBar(TCustomGridVx* AGrid, TScrollBarKind AKind);
  ~THorzDBGridVxScrollBar() override;
  TDBGridVxScrollBarPanel* ExtraPanel() const { return FExtraPanel.get(); }
  void SetExtraPanel(TDBGridVxScrollBarPanel* Value) { FExtraPanel->Assign(Value); }
  Integer Height() const { return Size(); }
  void SetHeight(Integer Value) { SetSize(Value); }
  // A visible extra panel keeps the row; else the rule of VisibleMode.
  bool CheckScrollBarMustBeShown() override;
  void SmoothStepChanged() override {}
  // Matches a smaller own size of the vertical bar, unless the extra
  // panel keeps the default size.
  Integer ActualScrollBarBoxSize() override;
  bool IsKeepMaxSizeInDefault() override;
  bool ScrollBarPanel() override;
  void Assign(TPersistent* Source) override;

 private:
  std::unique_ptr<TDBGridVxScrollBarPanel> FExtraPanel;
};

// The data grid's vertical scroll-bar settings.
class TVertDBGridVxScrollBar : public TGridScrollBarVx {
  VX_CLASS(TVertDBGridVxScrollBar, TGridScrollBarVx)
 public:
  TVertDBGridVxScrollBar(TCustomGridVx* AGrid, TScrollBarKind AKind) : TGridScrollBarVx(AGrid, AKind) {}
  Integer Width() const { return Size(); }
  void SetWidth(Integer Value) { SetSize(Value); }
  void SmoothStepChanged() override {}
};

// ===========================================================================
// Empty-data text, stored-property interceptors and unit start-up
// ===========================================================================

// The text a grid shows over an open, empty data set (the grid's
// EmptyDataInfo). Owns its font, which follows the grid's font's size, name
// and character set while ParentFont is on; the grid is not owned.
class TGridEmptyDataInfoVx : public TPersistent {
  VX_CLASS(TGridEmptyDataInfoVx, TPersistent)
 public:
  explicit TGridEmptyDataInfoVx(TCustomDBGridVx* AGrid);
  ~TGridEmptyDataInfoVx() override;
  TGridEmptyDataInfoVx(const TGridEmptyDataInfoVx&) = delete;
  TGridEmptyDataInfoVx& operator=(const TGridEmptyDataInfoVx&) = delete;
  void Assign(TPersistent* Source) override;

  TCustomDBGridVx* Grid() const { return FGrid; }
  bool Active() const { return FActive; }
  void SetActive(bool Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  const String& Text() const { return FText; }
  void SetText(const String& Value);
  bool IsFontStored() const { return !FParentFont; }

  // The own text, else DBGridVxEmptyDataInfoText, else the language's
  // "<No Records>".
  String GetText() const;
  // Active, with a text, over an open data set without records.
  bool Showing() const;
  // Takes the grid font's size, name and character set while ParentFont.
  void RefreshDefaultFont();
  // The box of the text, centred in the data area inset by 10 pixels.
  virtual void GetDrawRect(TRect& ARect);
  void PaintEmptyDataInfo();

 private:
  void FontChanged(TObject* Sender);
  void Repaint();

  bool FActive = false;
  std::unique_ptr<TFont> FFont;
  TCustomDBGridVx* FGrid = nullptr;
  bool FParentFont = true;
  String FText;
};

// The application-wide empty-data text, used when a grid's own is empty.
extern String DBGridVxEmptyDataInfoText;

// Stores a column's Width through the property storage: under auto-fit the
// stored width becomes the width the fitting scales from.
class TColumnVxPropertyInterceptor : public TStoragePropertyInterceptor {
  VX_CLASS(TColumnVxPropertyInterceptor, TStoragePropertyInterceptor)
 public:
  explicit TColumnVxPropertyInterceptor(TObject* ATarget) : TStoragePropertyInterceptor(ATarget) {}
  void SetWidth(Integer Value);
};

// Stores the column order of a collection as ColumnsIndex: the quoted
// field names in collection order, separated by commas.
class TColumnsVxPropertyInterceptor : public TStoragePropertyInterceptor {
  VX_CLASS(TColumnsVxPropertyInterceptor, TStoragePropertyInterceptor)
 public:
  explicit TColumnsVxPropertyInterceptor(TObject* ATarget) : TStoragePropertyInterceptor(ATarget) {}
  String GetColumnsIndex() const;
  // Names without a column are skipped; positions past the last column
  // (a layout stored before columns were removed) go to the last one.
  void SetColumnsIndex(const String& Value);
  void Readed() override {}

 private:
  String FColumnsIndex;
};

// Each element of a Variant array's first dimension as text, between
// single quotes (inner quotes doubled), separated by commas; a Variant that
// is not an array gives its text.
String VarArrayToCommaText(const Variant& Value);

// The row indicator kinds, as indexes of DBGridVxIndicators.
enum TDBGridVxRowIndicatorTypeVx { giNormalArrowVx, giSelectedArrowVx, giEditVx, giInsertVx, giInplaceSearch };

// Keys, time-outs and colours of in-grid searching, set at start-up; an
// application may change them.
extern TShortCut DBGridVxInplaceSearchKey;
extern TShortCut DBGridVxInplaceSearchNextKey;
extern TShortCut DBGridVxInplaceSearchPriorKey;
extern TShortCut DBGridVxSetValueFromPrevRecordKey;
extern TShortCut DBGridVxFindDialogKey;
extern TShortCut DBGridVxShowInTitleFilterBox;
extern Integer DBGridVxInplaceSearchTimeOut;
extern TColor DBGridVxInplaceSearchColor;
extern TColor DBGridVxInplaceSearchTextColor;
extern Integer DBGridVxSearchPanelInitFindTimeOut;

// The shared image lists of row indicators (7 images, 6 x 11) and sort
// markers (5 images, 10 x 9); nil before start-up.
TImageList* DBGridVxIndicators();
TImageList* DBGridVxSortMarkerImages();
// Rebuilds indicator 6: the white arrow on DBGridVxInplaceSearchColor.
void RecreateInplaceSearchIndicator();

// The two shared cell-parameter objects of the grid's drawing.
TAxisColCellParamsVx* DBGridVxSharedCellParams();
TAxisColCellParamsVx* DBGridVxSharedCellParams2();

// The unit's start-up (on first need) and shut-down; both count, so that
// only the first start and the last stop act.
void DBGridVxInitialization();
void DBGridVxFinalization();
bool DBGridVxStarted();

// What the style object's part of the unit gives the start-up: the detail
// panel's window class (its style hook and form streaming) and the making
// and freeing of the default style. Installed before the start-up runs.
struct TDBGridVxStartUpHooksVx {
  // The detail panel's window class: its style hook and form streaming.
  TClass RowDetailPanelControlClass = nullptr;
  std::function<void()> CreateDefaultStyle;
  std::function<void()> FreeDefaultStyle;
};
TDBGridVxStartUpHooksVx& DBGridVxStartUpHooks();

}  // namespace vx
