#pragma once
// DBGridVx: the data grid. A data-aware axis grid whose bars are columns:
// columns with widths, titles, sort markers, footers and filters, the column
// collection, multi-level titles built from "|"-separated captions, the
// selection of records, columns, a rectangle or everything, and the grid
// control itself.
//
// Everything here is for the UI thread.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "axisgrid/DBAxisGridsVx.h"
#include "foundation/MemTreeVx.h"
#include "foundation/VexorVCL.h"
#include "platform/db/DataSet.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomDBGridVx;
class TColumnVx;
class TDBGridColumnVx;
class TDBGridColumnsVx;
class TColumnTitleVx;
class TDBGridVxSelection;
class TColumnsVxList;
class TDBGridMultiTitleNodeVx;

// ===========================================================================
// Column title and title defaults
// ===========================================================================

// ===========================================================================
// Column
// ===========================================================================

// ===========================================================================
// Column collection
// ===========================================================================

// ===========================================================================
// Multi-title tree
// ===========================================================================

class TBaseColumnVx;
class TDBGridMultiTitleTreeListVx;

// Kept for stored forms; nothing in the library fills it.
class TSuperTitleVx : public TPersistent {
  VX_CLASS(TSuperTitleVx, TPersistent)
};

enum TDBGridMultiTitleNodeTypeVx { gmtnSuperTitleVx, gmtnColumnTitleVx, gmtnRootVx };

// One cell of a multi-level title: the root, a super title over a run of
// adjacent columns, or a column's own title (the part of its caption that
// no super title took). Widths span the children; the column is not owned.
class TDBGridMultiTitleNodeVx : public TBaseTreeNodeVx {
  VX_CLASS(TDBGridMultiTitleNodeVx, TBaseTreeNodeVx)
 public:
  TDBGridMultiTitleNodeVx() = default;
  TDBGridMultiTitleNodeVx(const String& AText, Integer AHeight, Integer AWidth);

  TDBGridMultiTitleNodeTypeVx NodeType() const { return FNodeType; }
  TSuperTitleVx* SuperTitle() const { return FSuperTitle; }
  TBaseColumnVx* Column() const { return FColumn; }
  TDBGridMultiTitleNodeVx* Parent() const { return GetParent(); }
  TDBGridMultiTitleNodeVx* FirstChild() const { return GetFirstChild(); }
  TDBGridMultiTitleNodeVx* NextSibling() const { return GetNextSibling(); }
  TDBGridMultiTitleNodeVx* Items(Integer Index) const { return GetItem(Index); }
  Integer Width() const { return FWidth; }
  Integer WIndent() const { return FWIndent; }
  Integer Height() const { return FHeight; }
  void SetHeight(Integer Value) { FHeight = Value; }
  bool Drawn() const { return FDrawn; }
  void SetDrawn(bool Value) { FDrawn = Value; }
  Integer HeightPrn() const { return FHeightPrn; }
  void SetHeightPrn(Integer Value) { FHeightPrn = Value; }
  Integer WidthPrn() const { return FWidthPrn; }
  void SetWidthPrn(Integer Value) { FWidthPrn = Value; }
  Integer VLineWidth() const { return FVLineWidth; }

  TDBGridMultiTitleNodeVx* GetFirstChild() const;
  // The parent's next child; the last child's is the first one (it wraps),
  // so it is nil only without a parent.
  TDBGridMultiTitleNodeVx* GetNextSibling() const;
  TDBGridMultiTitleNodeVx* GetItem(Integer Index) const;
  Integer GetLevel() const { return Level(); }
  TDBGridMultiTitleNodeVx* GetParent() const;

 private:
  friend class TDBGridMultiTitleTreeListVx;
  TSuperTitleVx* FSuperTitle = nullptr;
  TBaseColumnVx* FColumn = nullptr;
  TDBGridMultiTitleNodeTypeVx FNodeType = gmtnSuperTitleVx;
  bool FDrawn = false;
  Integer FHeight = 0;
  Integer FHeightPrn = 0;
  Integer FWidth = 0;
  Integer FWidthPrn = 0;
  Integer FWIndent = 0;
  Integer FVLineWidth = 0;
};

// The tree of title cells a grid with multi-level titles builds from its
// columns' captions ("|" separates the levels). Owns its nodes.
class TDBGridMultiTitleTreeListVx : public TTreeListVx {
  VX_CLASS(TDBGridMultiTitleTreeListVx, TTreeListVx)
 public:
  explicit TDBGridMultiTitleTreeListVx(TTreeNodeClassVx ItemClass = TDBGridMultiTitleNodeVx::StaticClass());

  TDBGridMultiTitleNodeVx* Root() const { return GetRoot(); }
  TDBGridMultiTitleNodeVx* GetRoot() const;
  Integer GetDepth(TDBGridMultiTitleNodeVx* ANode) const { return ANode->Level(); }

  // A node the caller owns until it is attached.
  TDBGridMultiTitleNodeVx* CreateChild(const String& AText, Integer AHeight, Integer AWidth);
  TDBGridMultiTitleNodeVx* AddChild(TDBGridMultiTitleNodeVx* ANode, const String& AText, Integer AHeight,
                                    Integer AWidth, TNodeAttachModeVx Mode);
  TDBGridMultiTitleNodeVx* Add(TDBGridMultiTitleNodeVx* AAfter, const String& AText, Integer AHeight,
                               Integer AWidth);
  // Moves the siblings AFrom .. ATo under a new node placed after ATo.
  // Raises "ATo not in level", changing nothing, when ATo is not a sibling
  // of AFrom.
  TDBGridMultiTitleNodeVx* Union(TDBGridMultiTitleNodeVx* AFrom, TDBGridMultiTitleNodeVx* ATo,
                                 const String& AText, Integer AHeight);
  // Rebuilds the tree from the grid's columns and fills its leaf array.
  void CreateFieldTree(TCustomDBGridVx* AGrid);
};

// Words of S split at runs of the delimiters (only single-byte characters
// delimit; empty words do not count). 1-based; 0 when there are fewer words.
Integer WordPosition(Integer N, const String& S, const TSysCharSet& WordDelims);
String ExtractWordPos(Integer N, const String& S, const TSysCharSet& WordDelims, Integer& Pos);
String ExtractWord(Integer N, const String& S, const TSysCharSet& WordDelims);

// ===========================================================================
// Selection
// ===========================================================================

class TDBGridVxSelectionCols;
class TDBGridVxSelectionRect;

enum TDBGridVxSelectionType { gstRecordBookmarks, gstRectangle, gstColumns, gstAll, gstNon };
using TDBGridVxAllowedSelection = TDBGridVxSelectionType;
using TDBGridVxAllowedSelections = TSet<TDBGridVxSelectionType, 4>;

inline constexpr const char* SSelectionRectCellSelectedVx = "Error in function TDBGridVxSelectionRect.CellSelected";
inline constexpr const char* SSelectionRectGetTopRowVx = "Error in TDBGridVxSelectionRect.GetTopRow";
inline constexpr const char* SSelectionRectGetBottomRowVx = "Error in TDBGridVxSelectionRect.GetBottomRow";
inline constexpr const char* SSelectionRectGetLeftColVx = "Error in TDBGridVxSelectionRect.GetLeftCol";
inline constexpr const char* SSelectionRectGetRightColVx = "Error in TDBGridVxSelectionRect.GetRightCol";

// A cell of the data area: a data column (-1 = none) and a record bookmark
// (empty = none).
struct TDBCell {
  Integer Col = -1;
  TBookmark Row;
};

// The grid's selected records (its SelectedRows): bookmarks in the data
// set's order, tied to the grid for repainting and notification. Without a
// grid it only holds data.
class TBookmarkListVx : public TBMListVx {
  VX_CLASS(TBookmarkListVx, TBMListVx)
 public:
  explicit TBookmarkListVx(TCustomDBGridVx* AGrid);
  ~TBookmarkListVx() override;

  TCustomDBGridVx* Grid() const { return FGrid; }
  // Record objects of an in-memory table, filled by AssignAsBaseRef; not owned.
  TObjectListVx* RowsRef() const { return FRowsRef.get(); }

  TDataSet* GetDataSet() override;
  void AppendItem(const TBookmark& Item) override;
  void InsertItem(Integer Index, const TBookmark& Item) override;
  void Invalidate() override;
  void ListChanged() override;
  void SetCurrentRowSelected(bool Value) override;
  void UpdateState() override;
  void Clear() override;
  void DeleteItem(Integer Index) override;

  // The grid rows of the selected records now in view; all -1 without any.
  TGridRect SelectionToGridRect();
  void Assign(TBookmarkListVx* Rows);
  // Takes the in-memory table's record objects of the rows selected in Rows.
  void AssignAsBaseRef(TBookmarkListVx* Rows);

 private:
  TCustomDBGridVx* FGrid = nullptr;
  std::unique_ptr<TObjectListVx> FRowsRef;
};

// A rectangle of cells, kept as its two corner cells: where the selection
// started (the anchor) and where it was extended to (the shift cell).
class TDBGridVxSelectionRect : public TObject {
  VX_CLASS(TDBGridVxSelectionRect, TObject)
 public:
  explicit TDBGridVxSelectionRect(TCustomDBGridVx* AGrid);

  TCustomDBGridVx* Grid() const { return FGrid; }
  const TDBCell& Anchor() const { return FAnchor; }
  const TDBCell& ShiftCell() const { return FShiftCell; }
  // The edges; raise EInvalidGridOperationVx without active data.
  TBookmark TopRow() { return GetTopRow(); }
  TBookmark BottomRow() { return GetBottomRow(); }
  Integer LeftCol() { return GetLeftCol(); }
  Integer RightCol() { return GetRightCol(); }
  TBookmark GetTopRow();
  TBookmark GetBottomRow();
  Integer GetLeftCol();
  Integer GetRightCol();

  void Clear();
  void Assign(TDBGridVxSelectionRect* Rect);
  // The grid has a data set behind an active link.
  bool CheckState();
  bool DataCellSelected(Integer DataCol, const TBookmark& DataRow);
  void Select(Integer ACol, const TBookmark& ARow, bool AddSel);
  TGridRect SelectionToGridRect();
  // The pixel box of a cell range; empty when a corner is out of view.
  TRect BoxRect(Integer ALeft, TBookmark ATop, Integer ARight, TBookmark ABottom);

 private:
  Integer FindRecNumByBookmark(TDataLink* Link, const TBookmark& Bookmark);
  Integer CompareBookmarks(const TBookmark& B1, const TBookmark& B2);

  TDBCell FAnchor;
  TCustomDBGridVx* FGrid = nullptr;
  TDBCell FShiftCell;
};

// The area covered by exactly one of R1 and R2, as up to four rectangles
// (the ones not needed are empty).
using TRectParts4Vx = std::array<TRect, 4>;
TRectParts4Vx XorRects(const TRect& R1, const TRect& R2);

// A data grid's selection: of one kind at a time (records, a rectangle,
// columns, everything or nothing), with its three parts and change
// batching. A selection without a grid only holds data.
class TDBGridVxSelection : public TObject {
  VX_CLASS(TDBGridVxSelection, TObject)
 public:
  explicit TDBGridVxSelection(TCustomDBGridVx* AGrid);
  ~TDBGridVxSelection() override;

  TDBGridVxSelectionCols* Columns() const { return FColumns; }
  TDBGridVxSelectionRect* Rect() const { return FRect.get(); }
  TBookmarkListVx* Rows() const;
  TCustomDBGridVx* Grid() const { return FGrid; }
  TDBGridVxSelectionType SelectionType() const { return FSelectionType; }
  void SetSelectionType(TDBGridVxSelectionType Value);

  bool DataCellSelected(Integer DataCol, const TBookmark& DataRow);
  void Clear();
  void SelectAll();
  void UpdateState();
  void Refresh();
  void LinkActive(bool Value);
  TGridRect SelectionToGridRect();
  void Assign(TDBGridVxSelection* Source);
  void AssignAsBaseRef(TDBGridVxSelection* Source);

  void BeginUpdate() { ++FUpdateCount; }
  // The outermost end tells the grid of a change made meanwhile.
  void EndUpdate();
  bool Updating() const { return FUpdateCount > 0; }
  // Tells the grid, or only marks the change while updating or without a grid.
  virtual void SelectionChanged();

 private:
  friend class TBookmarkListVx;
  friend class TDBGridVxSelectionCols;
  // Sets the kind without telling anyone.
  void SetTypeQuietly(TDBGridVxSelectionType Value) { FSelectionType = Value; }

  // Owned.
  TDBGridVxSelectionCols* FColumns = nullptr;
  TCustomDBGridVx* FGrid = nullptr;
  std::unique_ptr<TDBGridVxSelectionRect> FRect;
  TDBGridVxSelectionType FSelectionType = gstRecordBookmarks;
  std::unique_ptr<TBookmarkListVx> FBMList;
  Integer FUpdateCount = 0;
  bool FSelectionChanged = false;
};

// ===========================================================================
// Grid parameter objects (least)
// ===========================================================================

// The title rows' settings; only what the columns, titles and multi-level
// titles read so far. Lines follow the grid's dgColLines / dgRowLines
// until set.
class TDBGridTitleParamsVx : public TPersistent {
  VX_CLASS(TDBGridTitleParamsVx, TPersistent)
 public:
  explicit TDBGridTitleParamsVx(TCustomDBGridVx* AGrid);
  ~TDBGridTitleParamsVx() override;

  TCustomDBGridVx* Grid() const { return FGrid; }
  bool MultiTitle() const { return FMultiTitle; }
  void SetMultiTitle(bool Value);
  bool VertLines() const;
  void SetVertLines(bool Value);
  bool VertLinesStored() const { return FVertLinesStored; }
  void SetVertLinesStored(bool Value);
  bool HorzLines() const;
  void SetHorzLines(bool Value);
  bool HorzLinesStored() const { return FHorzLinesStored; }
  void SetHorzLinesStored(bool Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value) { FParentFont = Value; }
  Integer VTitleMargin() const { return FVTitleMargin; }
  void SetVTitleMargin(Integer Value);
  Integer RowHeight() const { return FRowHeight; }
  void SetRowHeight(Integer Value);
  Integer RowLines() const { return FRowLines; }
  void SetRowLines(Integer Value);
  void Assign(TPersistent* Source) override;

 private:
  std::unique_ptr<TFont> FFont;
  TCustomDBGridVx* FGrid = nullptr;
  bool FHorzLines = false;
  bool FHorzLinesStored = false;
  bool FMultiTitle = false;
  bool FParentFont = true;
  Integer FRowHeight = 0;
  Integer FRowLines = 0;
  bool FVertLines = false;
  bool FVertLinesStored = false;
  Integer FVTitleMargin = 10;
};

// The grid lines' settings; data lines follow the grid's dgRowLines /
// dgColLines until set.
class TDBGridLineParamsVx : public TDBAxisGridLineParamsVx {
  VX_CLASS(TDBGridLineParamsVx, TDBAxisGridLineParamsVx)
 public:
  explicit TDBGridLineParamsVx(TCustomDBGridVx* AGrid);
  TCustomDBGridVx* GetGrid() const;
  bool DefaultDataHorzLines() override;
  bool DefaultDataVertLines() override;
  // The own scheme unless default; else flat for a flat grid, else classic.
  TDBGridLinesColorSchemeVx GetActualColorScheme() override;
};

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
class TCustomDBGridVx : public TCustomDBAxisGridVx {
  VX_CLASS(TCustomDBGridVx, TCustomDBAxisGridVx)
 public:
  explicit TCustomDBGridVx(TComponent* AOwner);
  ~TCustomDBGridVx() override;

  // Columns and the lists over them.
  TDBGridColumnsVx* Columns() const;
  void SetColumns(TDBGridColumnsVx* Value);
  TColumnsVxList* VisibleColumns() const;
  // Columns with a sort marker, in marking order.
  TColumnsVxList* SortMarkedColumns() const { return FSortMarkedColumns; }
  TLeafColArrVx& LeafFieldArr() { return FLeafFieldArr; }
  TDBGridMultiTitleTreeListVx* HeadTree() const { return FHeadTree.get(); }

  // Options.
  TDBGridOptions Options() const { return FOptions; }
  void SetOptions(TDBGridOptions Value);
  TDBGridVxOptions OptionsVx() const { return FOptionsVx; }
  void SetOptionsVx(TDBGridVxOptions Value);
  TDBGridVxIndicatorOptions IndicatorOptions() const { return FIndicatorOptions; }
  TDBGridVxAllowedSelections AllowedSelections() const { return FAllowedSelections; }
  void SetAllowedSelections(TDBGridVxAllowedSelections Value) { FAllowedSelections = Value; }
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
  // Whether the grid is in row panel mode; the mode itself comes later.
  bool RowPanelActive() const { return false; }
  void LayoutChanged() override;

  // Reads data row Row (0 = first in view) as the current record until
  // the matching leave; whether the row has a record.
  bool InstantReadRecordEnter(Integer DataRowNum);
  void InstantReadRecordLeave();

  TDataSet* DataSet() const;
  // The visible column shown in a raw grid column, or nil.
  TAxisBarVx* AxisBarOfRawCol(Integer RawCol) const;

  Integer GetSelectedIndex() override;
  void SetSelectedIndex(Integer Value) override;
  String AxisColumnsStorePropertyName() override { return "Columns"; }
  TGridLineColorsVx* CreateGridLineColors() override;
  void UpdatePlaceBoxListForCell(Integer ACol, Integer ARow, TInCellPlaceBoxVx* PlaceBox) override;
  void UpdateCellTextBoundsAtPos(Integer ACol, Integer ARow) override;

  bool GridDestroying() const { return ComponentState().Contains(csDestroying); }

 protected:
  TGridAxisBarsVx* CreateAxisBars() override;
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
  static TColumnsVxList* CreateSortMarkedList();

  std::unique_ptr<TDBGridTitleParamsVx> FTitleParams;
  std::unique_ptr<TFont> FSortMarkerFont;
  std::unique_ptr<TBookmarkListVx> FBookmarks;
  std::unique_ptr<TDBGridMultiTitleTreeListVx> FHeadTree;
  // Owned.
  TColumnsVxList* FSortMarkedColumns = nullptr;
  std::unique_ptr<TDBGridVxSelection> FSelection;
  std::unique_ptr<TDBGridVxSelection> FSearchFilterSelection;
  TNotifyEvent FOnSelectionChanged;
  TDBGridSelectedRowsItemChangedVx FOnSelectedRowsItemChanged;
  // The active record an instant read changed, restored on leave.
  Integer FInstantReadSavedActive = -1;
  Integer FInstantReadDepth = 0;
};

}  // namespace vx
