#pragma once
// DBVertGridCompanionsVx: what the vertical grid control owns beside its
// rows: the print service, the row filter, the selection of rows and
// rectangles, the search panel with its control and menu, the row
// categories with their tree, and the layout storage's settings. The grid
// control is in DBVertGridsVx.h.
//
// Everything here is for the UI thread.

#include <functional>
#include <memory>
#include <vector>

#include "dbgrid/SearchPanelsVx.h"
#include "foundation/MemTreeVx.h"
#include "printing/PrintUtilsVx.h"
#include "vertgrid/DBVertGridRowsVx.h"

namespace vx {

// ===========================================================================
// Kinds of selection, grid states and events
// ===========================================================================

// The kinds of selection of the vertical grid; AllowedSelections takes the
// first three.
enum TDBVertGridSelectionTypeVx { vgstRowsVx, vgstRectangleVx, vgstAllVx, vgstNonVx };
VX_ENUM_NAMES(TDBVertGridSelectionTypeVx, vgstRowsVx, vgstRectangleVx, vgstAllVx, vgstNonVx)
using TDBVertGridAllowedSelectionVx = TDBVertGridSelectionTypeVx;
using TDBVertGridAllowedSelectionsVx = TSet<TDBVertGridAllowedSelectionVx, 3>;
VX_SET_NAME(TDBVertGridAllowedSelectionsVx)

// What the next double click on the label column's border does.
enum TOptimizeColWidthMethodVx { ocmToFitCaptionsVx, ocmToMidleVx, ocmToFitDataVx };
VX_ENUM_NAMES(TOptimizeColWidthMethodVx, ocmToFitCaptionsVx, ocmToMidleVx, ocmToFitDataVx)

// The mouse state of the vertical grid.
enum TDBVertGridStateVx { vdgsNormalVx, dgsRowSelecting, dgsRectSelecting, dgsPosTracing };

using TDBVertGridClickEvent = std::function<void(TFieldRowVx* Row)>;
using TDBVertGridMovedEventVx = std::function<void(TObject* Sender, Integer FromIndex, Integer ToIndex)>;

class TDBVertGridCategoryTreeNodeVx;
// Prints the grid's current record as it shows on screen: the label and the
// data column of every row, with the category rows, over pages.
class TCustomDBVertGridPrintServiceVx : public TBaseGridPrintServiceVx {
  VX_CLASS(TCustomDBVertGridPrintServiceVx, TBaseGridPrintServiceVx)
 public:
  explicit TCustomDBVertGridPrintServiceVx(TComponent* AOwner) : TBaseGridPrintServiceVx(AOwner) {}
  TCustomDBVertGridVx* Grid() const { return FGrid; }
  void SetGrid(TCustomDBVertGridVx* Value) { FGrid = Value; }
  TCustomDBVertGridVx* VertGrid() const { return FGrid; }
  void SetVertGrid(TCustomDBVertGridVx* Value) { SetGrid(Value); }

 private:
  TCustomDBVertGridVx* FGrid = nullptr;
};

class TDBVertGridPrintServiceVx : public TCustomDBVertGridPrintServiceVx {
  VX_CLASS(TDBVertGridPrintServiceVx, TCustomDBVertGridPrintServiceVx)
 public:
  explicit TDBVertGridPrintServiceVx(TComponent* AOwner);
  ~TDBVertGridPrintServiceVx() override;

  TCanvas* GetControlCanvas() override;
  // Raises without a grid before anything is printed.
  void PrintTo(TVirtualPrinter* VPrinter) override;
  bool CheckDrawLine(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType, TColor& Color,
                     Integer& Width) override;
  void PrintCellData(Integer ACol, Integer ARow, const TRect& Rect) override;
  void SetColRowSize() override;
  virtual void DrawDataCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& Rect,
                            TFieldRowVx* Row);
  virtual void DrawLabelCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& Rect,
                             TFieldRowVx* Row);
  // The printed column widths and row heights of the last job.
  const std::vector<Integer>& PrintedColWidths() const { return ColWidths; }
  const std::vector<Integer>& PrintedRowHeights() const { return RowHeights; }

 private:
  void PrintCategoryBand(Integer ACol, Integer ARow, const TRect& Rect, TDBVertGridCategoryTreeNodeVx* Node);
  std::unique_ptr<TAxisColCellParamsVx> FDrawParams;
};

// A screen length times a print scale, halves to the even neighbour.
Integer ScalePrintLength(Integer Length, Double Scale);

// The row filter of the search panel, as the field rows test it.
struct TDBVertGridRowFilterVx {
  bool Active = false;
  String Text;
  bool CaseSensitive = false;
  bool WholeWords = false;
  bool BeginsWith = false;
  TDBVertGridSearchScopesVx Scopes{vgssLabelColumnVx, vgssDataColumnVx};
};

class TDBVertGridSelectionVx;

// The selected field rows of a rows selection, kept in the order of their
// index in Rows. While the mouse drags over the label column a pending range
// of grid rows (anchor .. ship) counts as selected or unselected as a whole;
// the mouse release writes it into the list.
class TFieldRowSelectionListVx : public TFieldRowListVx {
  VX_CLASS(TFieldRowSelectionListVx, TFieldRowListVx)
 public:
  explicit TFieldRowSelectionListVx(TDBVertGridSelectionVx* AGridSelection);
  ~TFieldRowSelectionListVx() override;

  void AddSelectedRow(TFieldRowVx* ARow);
  void RemoveSelectedRow(TFieldRowVx* ARow);
  // Whether the field row shown in grid row AGridRow is selected.
  bool IsRowSeleced(Integer AGridRow);
  bool IsFieldRowSeleced(TFieldRowVx* AFieldRow);
  // The pending range of a mouse selection, in grid rows.
  void SetAnchorIndex(Integer Value, bool Selected);
  void SetShipIndex(Integer Value);
  void ApplyAnchorShipData();
  void CancelAnchorShipData();
  virtual void BeginUpdate() { ++FUpdateCount; }
  virtual void EndUpdate() { --FUpdateCount; }
  void Clear() override;
  // Every shown field row, in the grid's visible order.
  void SelectAll();

  Integer AnchorRowIndex() const { return FAnchorRowIndex; }
  Integer ShipRowIndex() const { return FShipRowIndex; }
  bool AnchorSelected() const { return FAnchorSelected; }
  TDBVertGridSelectionVx* GridSelection() const { return FGridSelection; }

 protected:
  void Notify(Pointer Ptr, TListNotification Action) override;

 private:
  friend class TDBVertGridSelectionVx;
  friend class TCustomDBVertGridVx;
  void SelectionChanged();

  Integer FAnchorRowIndex = -1;
  bool FAnchorSelected = false;
  TDBVertGridSelectionVx* FGridSelection;
  Integer FShipRowIndex = -1;
  Integer FUpdateCount = 0;
};

// The selection of a vertical grid: a set of field rows, a rectangle of data
// cells over a range of grid rows (anchor .. ship), or everything.
class TDBVertGridSelectionVx : public TObject {
  VX_CLASS(TDBVertGridSelectionVx, TObject)
 public:
  explicit TDBVertGridSelectionVx(TCustomDBVertGridVx* AGrid);
  ~TDBVertGridSelectionVx() override;

  void Clear();
  void SelectAll();
  void SelectAllDataCells();
  // A rectangle over grid rows AAnchor .. AShip; one row is no selection.
  void SetRangeSelection(Integer AAnchor, Integer AShip);
  // For a cell in grid coordinates.
  bool IsCellSelected(Integer ACol, Integer ARow);
  // Shift+arrow and Shift+page: moves the rectangle's or the row list's
  // moving end by Distance grid rows from the current row.
  void MoveSelectionShip(bool RowsMode, Integer Distance);
  virtual void SelectionChanged();

  Integer AnchorRowIndex() const { return FAnchorRowIndex; }
  Integer ShipRowIndex() const { return FShipRowIndex; }
  TFieldRowSelectionListVx* Rows() const { return FRows.get(); }
  TDBVertGridSelectionTypeVx SelectionType() const { return FSelectionType; }
  TCustomDBVertGridVx* Grid() const { return FGrid; }

 private:
  friend class TFieldRowSelectionListVx;
  // The field row of grid row Index that a row selection may take: nil for
  // a category row, a hidden row or no row.
  TFieldRowVx* SelectableRowAt(Integer Index);

  Integer FAnchorRowIndex = -1;
  TCustomDBVertGridVx* FGrid;
  std::unique_ptr<TFieldRowSelectionListVx> FRows;
  TDBVertGridSelectionTypeVx FSelectionType = vgstNonVx;
  Integer FShipRowIndex = -1;
};

enum TDBVertGridSearchPanelOptionMenuItemVx {
  vgsmuSearchScopes, vgsmuCaseSensitiveVx, vgsmuWholeWordsVx, vgsmuBeginsWithVx
};
VX_ENUM_NAMES(TDBVertGridSearchPanelOptionMenuItemVx, vgsmuSearchScopes, vgsmuCaseSensitiveVx, vgsmuWholeWordsVx,
              vgsmuBeginsWithVx)
using TDBVertGridSearchPanelOptionsMenuItemsVx = TSet<TDBVertGridSearchPanelOptionMenuItemVx, 4>;
VX_SET_NAME(TDBVertGridSearchPanelOptionsMenuItemsVx)

// The search panel's settings and search over the grid's cells; owned by the
// grid. A found cell is in grid coordinates, (-1, -1) for none.
class TDBVertGridSearchPanelVx : public TPersistent {
  VX_CLASS(TDBVertGridSearchPanelVx, TPersistent)
 public:
  explicit TDBVertGridSearchPanelVx(TCustomDBVertGridVx* AGrid);
  // Copies the published settings through their setters.
  void Assign(TPersistent* Source) override;

  void FindNext();
  void FindPrev();
  // The first match from the top; (-1, -1) when there is none.
  void RestartFind(Cardinal TimeOut);
  void ApplySearchFilter();
  void CancelSearchFilter();
  virtual bool ColInSearchScope(Integer GridCol);
  // The room the panel takes above the cells.
  Integer InGridVertCaptureSize();
  virtual TColor CurrentFoundItemBackColor() { return TColor(0x5796FD); }
  virtual TColor CurrentFoundItemFrontColor();
  virtual TColor NormalHighlightBackColor() { return TColor(0x96FFFF); }
  virtual TColor NormalHighlightFrontColor();
  virtual bool GetFilterActive();
  // The find editor is shown and has the focus.
  bool InternalGetActive();
  void InternalSetActive(bool Value);

  bool Active();
  void SetActive(bool Value);
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);
  bool CellBeginsWithMode() const { return FCellBeginsWithMode; }
  void SetCellBeginsWithMode(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool FilterEnabled() const { return FFilterEnabled; }
  void SetFilterEnabled(bool Value);
  bool FilterOnTyping() const { return FFilterOnTyping; }
  void SetFilterOnTyping(bool Value) { FFilterOnTyping = Value; }
  TDBVertGridSearchPanelOptionsMenuItemsVx OptionsPopupMenuItems() const { return FOptionsPopupMenuItems; }
  void SetOptionsPopupMenuItems(TDBVertGridSearchPanelOptionsMenuItemsVx Value) { FOptionsPopupMenuItems = Value; }
  bool PersistentShowing() const { return FPersistentShowing; }
  void SetPersistentShowing(bool Value);
  TDBVertGridSearchScopesVx SearchScopes() const { return FSearchScopes; }
  void SetSearchScopes(TDBVertGridSearchScopesVx Value);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value) { FShortCut = Value; }
  bool WholeWords() const { return FWholeWords; }
  void SetWholeWords(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  const String& SearchingText() const { return FSearchingText; }
  void SetSearchingText(const String& Value);
  // Stores the text without showing it in the find editor.
  void InterSetSearchingText(const String& Value) { FSearchingText = Value; }
  Integer FoundColumnIndex() const { return FFoundColumnIndex; }
  void SetFoundRowIndex(Integer Value);
  TPoint FoundCell() const { return FFoundCell; }
  const String& FilterText() const { return FFilterText; }
  bool FilterActive() { return GetFilterActive(); }
  TCustomDBVertGridVx* Grid() const { return FGrid; }

 protected:
  TPersistent* GetOwner() override;

 private:
  friend class TCustomDBVertGridVx;
  // Whether cell (C, R) matches; on a match it becomes the found cell.
  bool TryCell(Integer C, Integer R);
  // Tries the cells from Start onwards (Step 1) or backwards (Step -1) in
  // row order up to Stop, both included; repaints in every case.
  bool Scan(TPoint Start, TPoint Stop, Integer Step);
  void Repaint();

  bool FActive = false;
  bool FCaseSensitive = false;
  bool FEnabled = false;
  bool FFilterEnabled = true;
  bool FFilterOnTyping = false;
  TPoint FFoundCell{0, 0};
  Integer FFoundColumnIndex = 0;
  TCustomDBVertGridVx* FGrid;
  TDBVertGridSearchPanelOptionsMenuItemsVx FOptionsPopupMenuItems{vgsmuSearchScopes, vgsmuCaseSensitiveVx,
                                                                  vgsmuWholeWordsVx, vgsmuBeginsWithVx};
  bool FPersistentShowing = true;
  String FSearchingText;
  TDBVertGridSearchScopesVx FSearchScopes{vgssLabelColumnVx, vgssDataColumnVx};
  TShortCut FShortCut = 16454;  // Ctrl+F
  bool FCellBeginsWithMode = false;
  bool FVisible = false;
  bool FWholeWords = false;
  String FFilterText;
};

// An item of the search panel's options menu: the grid it changes.
class TDBVertGridMenuItemVx : public TMenuItemVx {
  VX_CLASS(TDBVertGridMenuItemVx, TMenuItemVx)
 public:
  explicit TDBVertGridMenuItemVx(TComponent* AOwner) : TMenuItemVx(AOwner) {}
  TCustomDBVertGridVx* Grid = nullptr;
};

// The search panel's visible control, a child of the grid (its owner):
// every hook of the shared panel reaches the grid and its SearchPanel.
class TDBVertGridSearchPanelControlVx : public TSearchPanelControlVx {
  VX_CLASS(TDBVertGridSearchPanelControlVx, TSearchPanelControlVx)
 public:
  explicit TDBVertGridSearchPanelControlVx(TCustomDBVertGridVx* AGrid);
  ~TDBVertGridSearchPanelControlVx() override;

  TCustomDBVertGridVx* Grid() const;
  TDBVertGridSearchPanelVx* Settings() const;

  bool CancelSearchFilterEnable() override;
  bool GetMasterControlSearchEditMode() override;
  bool IsOptionsButtonVisible() override { return true; }
  bool MasterControlFilterEnabled() override;
  void AcquireMasterControlFocus() override;
  void FindEditorUserChanged() override;
  void MasterControlApplySearchFilter() override;
  void MasterControlCancelSearchEditorMode() override;
  void MasterControlFindNext() override;
  void MasterControlFindPrev() override;
  void SetGetMasterControlSearchEditMode(bool Value) override;
  bool CanPerformSearchActionInMasterControl() override;
  bool FilterOnTyping() override;
  bool FilterEnabled() override;
  void ClearSearchFilter() override;
  TColor GetBorderColor() override;
  TColor GetFindEditorBorderColor() override { return GetBorderColor(); }
  // The editor's keys reach nothing of the vertical grid; the panel's own handling follows.
  void MasterControlProcessFindEditorKeyDown(Word&, TShiftState) override {}
  void MasterControlProcessFindEditorKeyPress(Char&) override {}
  // The gradient from the grid's colour to its fixed colour.
  void GetPaintColors(TColor& FromColor, TColor& ToColor, TColor& HighlightColor) override;
  // The options menu: the scope item (with its two columns when offered),
  // case, whole words, begins with, and the close item. PopupMenu is made,
  // owned by the control, when it is nil.
  void BuildOptionsPopupMenu(TPopupMenu*& PopupMenu) override;
  virtual void OptionsMenuItemClick(TObject* Sender);

  TDBVertGridMenuItemVx* SearchInLabelColumnMenuItem() const { return FSearchInLabelColumnMenuItem; }
  TDBVertGridMenuItemVx* SearchInDataColumnMenuItem() const { return FSearchInDataColumnMenuItem; }

 private:
  TDBVertGridMenuItemVx* MakeItem(TDBVertGridMenuItemVx*& Slot, const String& Caption, NativeInt Tag, bool Checked);

  TDBVertGridMenuItemVx* FCloseMenuItem = nullptr;
  TDBVertGridMenuItemVx* FOptionsScopeMenuItem = nullptr;
  TDBVertGridMenuItemVx* FSearchInDataColumnMenuItem = nullptr;
  TDBVertGridMenuItemVx* FSearchInLabelColumnMenuItem = nullptr;
  TDBVertGridMenuItemVx* FSearchPanelCaseSensitiveMenuItem = nullptr;
  TDBVertGridMenuItemVx* FSearchPanelBeginsWithMenuItem = nullptr;
  TDBVertGridMenuItemVx* FSearchPanelWholeWordsMenuItem = nullptr;
};

// ===========================================================================
// Row categories (the grouping of field rows under category rows)
// ===========================================================================

class TDBVertGridRowCategoriesVx;
class TDBVertGridCategoryTreeListVx;
class TDBVertGridCategoryTreeNodeVx;

// What the category rows are made from: each row's CategoryName, whether
// the current record's value is empty, or the field's data type.
enum TCategoryGroupingTypeVx { cgtFieldRowCategoryNameVx, cgtEmptyNotEmptyValueVx, cgtFieldDataTypeVx };
VX_ENUM_NAMES(TCategoryGroupingTypeVx, cgtFieldRowCategoryNameVx, cgtEmptyNotEmptyValueVx, cgtFieldDataTypeVx)

// Row dragging between and of categories.
enum TDBVGCategoriesRowMoveOptionVx { crmoFieldRowMoveToOtherCategoryVx, crmoCategoryRowMove };
VX_ENUM_NAMES(TDBVGCategoriesRowMoveOptionVx, crmoFieldRowMoveToOtherCategoryVx, crmoCategoryRowMove)
using TDBVGCategoriesRowMoveOptionsVx = TSet<TDBVGCategoriesRowMoveOptionVx, 2>;
VX_SET_NAME(TDBVGCategoriesRowMoveOptionsVx)

enum TDBVertGridCategoryRowTypeVx { vgctFieldRowVx, vgctCategoryRowVx };
VX_ENUM_NAMES(TDBVertGridCategoryRowTypeVx, vgctFieldRowVx, vgctCategoryRowVx)

inline constexpr const char* SVertGridFieldRowNodeSubnodesVx = "FieldRow node can't containt subnodes.";
// The fixed captions of the categories the grid makes itself.
inline constexpr const char* SVertGridNotAssignedCategoryVx = "(Not assigned)";
inline constexpr const char* SVertGridEmptyValuesCategoryVx = "Empty values";
inline constexpr const char* SVertGridFilledValuesCategoryVx = "Filled values";

// The category that the grouping by data type puts a field of DataType in:
// "Text", "Numeric", "Boolean", "DateTime", "BLOB", "(Unknown)" or "(Other)".
String VertGridDataTypeCategoryName(TFieldType DataType);

using TCheckRebuildRowCategoriesEvent =
    std::function<void(TCustomDBVertGridVx* Sender, TDBVertGridCategoryTreeListVx* RowGrouping)>;
class TDBVertGridCategoryPropVx;
using TDBVertGridRowCategoriesNodeExpandedChangedVx = std::function<void(
    TCustomDBVertGridVx* Grid, TDBVertGridCategoryTreeNodeVx* Node, TDBVertGridCategoryPropVx* CategoryProp)>;

// The settings of one category, found by its Name.
class TDBVertGridCategoryPropVx : public TCollectionItem {
  VX_CLASS(TDBVertGridCategoryPropVx, TCollectionItem)
 public:
  explicit TDBVertGridCategoryPropVx(TCollection* Collection);
  void Assign(TPersistent* Source) override;

  const String& Name() const { return FName; }
  void SetName(const String& Value);
  const String& DisplayText() const { return FDisplayText; }
  void SetDisplayText(const String& Value);
  // Whether the category row shows its rows; expanding or collapsing the
  // row writes it back.
  bool DefaultExpanded() const { return FDefaultExpanded; }
  void SetDefaultExpanded(bool Value) { FDefaultExpanded = Value; }

 protected:
  String GetDisplayName() const override;

 private:
  bool FDefaultExpanded = false;
  String FDisplayText;
  String FName;
};

class TDBVertGridCategoryPropListVx : public TCollection {
  VX_CLASS(TDBVertGridCategoryPropListVx, TCollection)
 public:
  explicit TDBVertGridCategoryPropListVx(TDBVertGridRowCategoriesVx* RowCategories);
  ~TDBVertGridCategoryPropListVx() override;

  TDBVertGridCategoryPropVx* Add();
  // The first property whose Name is Name (case-sensitive); nil when none.
  TDBVertGridCategoryPropVx* CategoryPropByName(const String& Name) const;
  TDBVertGridCategoryPropVx* CategoryProp(Integer Index) const;
  void SetCategoryProp(Integer Index, TDBVertGridCategoryPropVx* Value);
  TDBVertGridRowCategoriesVx* RowCategories() const { return FRowCategories; }
  TPersistent* GetOwner() override;

 protected:
  void Update(TCollectionItem* Item) override;

 private:
  TDBVertGridRowCategoriesVx* FRowCategories;
};

// A node of the category tree: a category row, whose children are
// field-row nodes, or the node of one field row, which has no children.
class TDBVertGridCategoryTreeNodeVx : public TBaseTreeNodeVx {
  VX_CLASS(TDBVertGridCategoryTreeNodeVx, TBaseTreeNodeVx)
  friend class TDBVertGridCategoryTreeListVx;
  friend class TCustomDBVertGridVx;

 public:
  TDBVertGridCategoryTreeNodeVx() = default;

  void Expand() { SetExpanded(true); }
  void Collapse() { SetExpanded(false); }
  TFieldRowVx* FieldRow() const { return FFieldRow; }
  void SetFieldRow(TFieldRowVx* Value) { FFieldRow = Value; }
  TDBVertGridCategoryTreeNodeVx* Item(Integer Index) const;
  TDBVertGridCategoryTreeListVx* NodeOwner() const;
  TDBVertGridCategoryTreeNodeVx* NodeParent() const;
  // Moves the node to be the last child of Value (the root when nil).
  void SetNodeParent(TDBVertGridCategoryTreeNodeVx* Value);
  TDBVertGridCategoryRowTypeVx RowType() const { return FRowType; }
  TDBVertGridCategoryPropVx* CategoryProp() const { return FCategoryProp; }
  Integer SortIndex() const { return FSortIndex; }
  // The position among the siblings; -1 outside a parent.
  Integer GetIndex() const;
  // Moves the node among its siblings to Index.
  void SetIndex(Integer Index);

  const String& CategoryName() const { return FCategoryName; }
  void SetCategoryName(const String& Value);
  // The display text, else the category name.
  String CategoryDisplayText() const;
  void SetCategoryDisplayText(const String& Value);

  // Orders the direct children by sort index, then by position.
  void SortBySortIndex();
  virtual Integer CompareNodesBySortIndex(TDBVertGridCategoryTreeNodeVx* A, TDBVertGridCategoryTreeNodeVx* B);
  virtual Integer CalcRowHeight();

 private:
  String FCategoryDisplayText;
  String FCategoryName;
  TFieldRowVx* FFieldRow = nullptr;
  TDBVertGridCategoryRowTypeVx FRowType = vgctFieldRowVx;
  Integer FSortIndex = 0;
  TDBVertGridCategoryPropVx* FCategoryProp = nullptr;
};

// The category tree with its flat list: the shown nodes in depth-first
// order, rebuilt lazily when a node is expanded or the tree changes.
class TDBVertGridCategoryTreeListVx : public TTreeListVx {
  VX_CLASS(TDBVertGridCategoryTreeListVx, TTreeListVx)
 public:
  TDBVertGridCategoryTreeListVx(TTreeNodeClassVx NodeClass, TDBVertGridRowCategoriesVx* RowCategories);
  ~TDBVertGridCategoryTreeListVx() override;

  TDBVertGridRowCategoriesVx* RowCategories() const { return FRowCategories; }
  TDBVertGridCategoryTreeNodeVx* GetRoot() const;
  using TTreeListVx::AddChild;
  // A new last child of Parent (the root when nil).
  TDBVertGridCategoryTreeNodeVx* AddChild(TDBVertGridCategoryTreeNodeVx* Parent, TDBVertGridCategoryRowTypeVx RowType);
  // Parent is nil (the root) or a category node; a field-row node raises
  // and leaves the tree unchanged.
  TDBVertGridCategoryTreeNodeVx* CreateCategoryRow(TDBVertGridCategoryTreeNodeVx* Parent);
  TDBVertGridCategoryTreeNodeVx* CreateFieldRowNode(TDBVertGridCategoryTreeNodeVx* Parent, TFieldRowVx* FieldRow);
  // The first category node in depth-first order named Name exactly.
  TDBVertGridCategoryTreeNodeVx* CategoryTreeNodeByName(const String& Name) const;
  // One field-row node per row of the grid, under the root.
  void InitTreeFromGridColumns();
  // The tree list frees children without telling TreeChanged, so these
  // also drop the flat list that still names them.
  void Clear();
  void DeleteChildren(TBaseTreeNodeVx* Node);

  void BuildFlatList();
  bool FlatListObsolete() const { return FFlatListObsolete; }
  TDBVertGridCategoryTreeNodeVx* GetFlatItem(Integer Index);
  Integer GetFlatItemsCount();
  Integer FlatIndexOfFieldRow(TFieldRowVx* Row);
  Integer FlatIndexOfNode(TDBVertGridCategoryTreeNodeVx* Node);
  void ExpandAll();
  void CollapseAll();

  void ExpandedChanged(TBaseTreeNodeVx* Node) override;
  virtual void CategoryNameChanged();

 protected:
  void TreeChanged(TBaseTreeNodeVx* Node, TTreeListNotificationVx Operation, Integer OldIndex,
                   TBaseTreeNodeVx* OldParent) override;

 private:
  void CheckParent(TDBVertGridCategoryTreeNodeVx* Parent) const;

  std::unique_ptr<TObjectListVx> FFlatList;
  bool FFlatListObsolete = true;
  TDBVertGridRowCategoriesVx* FRowCategories;
};

// The grid's published RowCategories: whether and how the rows are
// grouped, the category settings, and the look of the category rows.
class TDBVertGridRowCategoriesVx : public TPersistent {
  VX_CLASS(TDBVertGridRowCategoriesVx, TPersistent)
 public:
  explicit TDBVertGridRowCategoriesVx(TCustomDBVertGridVx* Grid);
  ~TDBVertGridRowCategoriesVx() override;
  TDBVertGridRowCategoriesVx(const TDBVertGridRowCategoriesVx&) = delete;
  TDBVertGridRowCategoriesVx& operator=(const TDBVertGridRowCategoriesVx&) = delete;

  // Copies the published settings through their setters.
  void Assign(TPersistent* Source) override;
  TCustomDBVertGridVx* Grid() const { return FGrid; }
  TPersistent* GetOwner() override;

  bool Active() const { return FActive; }
  void SetActive(bool Value);
  TCategoryGroupingTypeVx CategoryGroupingType() const { return FCategoryGroupingType; }
  void SetCategoryGroupingType(TCategoryGroupingTypeVx Value);
  TDBVertGridCategoryPropListVx* CategoryProps() const { return FCategoryProps.get(); }
  void SetCategoryProps(TDBVertGridCategoryPropListVx* Value);
  // clDefault reads as the grey of category rows.
  TColor Color() const;
  TColor StoredColor() const { return FColor; }
  void SetColor(TColor Value);
  TTreeViewGlyphStyleVx ExpandingGlyphStyle() const { return FExpandingGlyphStyle; }
  void SetExpandingGlyphStyle(TTreeViewGlyphStyleVx Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  TDBVGCategoriesRowMoveOptionsVx RowMoveOptions() const { return FRowMovingOptions; }
  void SetRowMoveOptions(TDBVGCategoriesRowMoveOptionsVx Value) { FRowMovingOptions = Value; }
  TDBVertGridCategoryTreeListVx* CurrentCategoryTree() const { return FCurrentCategoryTree.get(); }

  virtual void CheckRebuildRowCategories();
  // Marks the tree for a rebuild at the next layout.
  void CategoryStructureObsolete() { FCategoryStructureObsolete = true; }
  bool IsCategoryStructureObsolete() const { return FCategoryStructureObsolete; }
  void CategoryPropsChanges(TDBVertGridCategoryPropVx* Prop);
  // The node of the grid's current row; nil when inactive or none.
  TDBVertGridCategoryTreeNodeVx* CurNode();
  void SetCurNode(TDBVertGridCategoryTreeNodeVx* Node);
  // While ParentFont: the grid's font, bold, in the window colour.
  void RefreshDefaultFont();

 private:
  void FontChanged(TObject* Sender);

  bool FActive = false;
  TCategoryGroupingTypeVx FCategoryGroupingType = cgtFieldRowCategoryNameVx;
  std::unique_ptr<TDBVertGridCategoryPropListVx> FCategoryProps;
  TColor FColor = clDefault;
  std::unique_ptr<TDBVertGridCategoryTreeListVx> FCurrentCategoryTree;
  TTreeViewGlyphStyleVx FExpandingGlyphStyle = tvgsDefaultVx;
  std::unique_ptr<TFont> FFont;
  TCustomDBVertGridVx* FGrid;
  bool FParentFont = true;
  TDBVGCategoriesRowMoveOptionsVx FRowMovingOptions;
  bool FCategoryStructureObsolete = false;
  bool FRebuilding = false;
};

class TCustomIniFile;
class TRegIniFile;
class TSettingsKeeperVx;

// What a restore of the rows' layout takes from the store.
enum TRowVxRestoreParam { rrpRowIndexVx, rrpRowHeightVx, rrpRowVisibleVx };
VX_ENUM_NAMES(TRowVxRestoreParam, rrpRowIndexVx, rrpRowHeightVx, rrpRowVisibleVx)
using TRowVxRestoreParams = TSet<TRowVxRestoreParam, 3>;
VX_SET_NAME(TRowVxRestoreParams)

// The row members come first, in the order of TRowVxRestoreParam.
enum TDBVertGridVxRestoreParam { vrpRowIndexVx, vrpRowHeightVx, vrpRowVisibleVx, vrpLabelColWidthVx };
VX_ENUM_NAMES(TDBVertGridVxRestoreParam, vrpRowIndexVx, vrpRowHeightVx, vrpRowVisibleVx, vrpLabelColWidthVx)
using TDBVertGridVxRestoreParams = TSet<TDBVertGridVxRestoreParam, 4>;
VX_SET_NAME(TDBVertGridVxRestoreParams)

enum TDBVertGridVxSettingsKeeperOption { vgskoLabelColWidthVx };
VX_ENUM_NAMES(TDBVertGridVxSettingsKeeperOption, vgskoLabelColWidthVx)
using TDBVertGridVxSettingsKeeperOptions = TSet<TDBVertGridVxSettingsKeeperOption, 1>;
VX_SET_NAME(TDBVertGridVxSettingsKeeperOptions)

enum TDBVertGridRowVxSettingsKeeperOption { vrskoRowIndexVx, vrskoRowHeightVx, vrskoRowVisibleVx };
VX_ENUM_NAMES(TDBVertGridRowVxSettingsKeeperOption, vrskoRowIndexVx, vrskoRowHeightVx, vrskoRowVisibleVx)
using TDBVertGridRowVxSettingsKeeperOptions = TSet<TDBVertGridRowVxSettingsKeeperOption, 3>;
VX_SET_NAME(TDBVertGridRowVxSettingsKeeperOptions)

namespace vertgrid {
// The section a vertical grid keeps its layout under in the registry: a
// form's class name; else the grid's name behind its owners' names (joined
// by ".") up to the first form, whose class name leads without a separator.
String GetDefaultSection(TComponent* Component);
}  // namespace vertgrid

}  // namespace vx
