#pragma once
// DBGridParamsVx: the settings and state objects a data grid owns beside
// its columns: the selection of records, columns, a rectangle or
// everything; the title, indicator, footer, line, tree and background
// settings with the stored-value rule they share; the text highlight; and
// the style object, the painting policy that many grids may share. The grid
// control is in DBGridVx.h.
//
// Everything here is for the UI thread.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "axisgrid/DBAxisGridsVx.h"
#include "dbgrid/DBGridColumnsVx.h"
#include "dbgrid/ParentFontVx.h"
#include "foundation/VexorVCL.h"
#include "grids/GridsVx.h"
#include "platform/db/DataSet.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Themes.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomDBGridVx;
class TDBGridVxSelection;

// ===========================================================================
// Selection
// ===========================================================================

class TDBGridVxSelectionCols;
class TDBGridVxSelectionRect;

// The kinds of selection a grid holds; gstNon: nothing is selected.
enum TDBGridVxSelectionType { gstRecordBookmarks, gstRectangle, gstColumns, gstAll, gstNon };
VX_ENUM_NAMES(TDBGridVxSelectionType, gstRecordBookmarks, gstRectangle, gstColumns, gstAll, gstNon)
using TDBGridVxAllowedSelection = TDBGridVxSelectionType;
using TDBGridVxAllowedSelections = TSet<TDBGridVxSelectionType, 4>;
VX_SET_NAME(TDBGridVxAllowedSelections)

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

// The selected columns, in ascending collection order, with the anchor and
// shift columns of Shift-extension. Does not own the columns.
class TDBGridVxSelectionCols : public TColumnsVxList {
  VX_CLASS(TDBGridVxSelectionCols, TColumnsVxList)
 public:
  explicit TDBGridVxSelectionCols(TCustomDBGridVx* AGrid);
  ~TDBGridVxSelectionCols() override;

  TColumnVx* Anchor() const { return FAnchor; }
  TColumnVx* ShiftCol() const { return FShiftCol; }
  TCustomDBGridVx* Grid() const { return FGrid; }
  // The columns the running Shift-extension added (or, deselecting, removed).
  TColumnsVxList* ShiftSelectedCols() const { return FShiftSelectedCols.get(); }

  // Keeps the order; tells the grid's selection.
  void Add(TColumnVx* Column);
  void Clear() override;
  void Select(TColumnVx* ACol, bool AddSel);
  void InvertSelect(TColumnVx* ACol);
  void SelectShift(TColumnVx* ACol);
  // Drops columns no longer in the grid and sorts again.
  void Refresh();
  TGridRect SelectionToGridRect();

 private:
  TDBGridVxSelection* GridSelection() const;
  void Changed();

  TColumnVx* FAnchor = nullptr;
  TCustomDBGridVx* FGrid = nullptr;
  TColumnVx* FShiftCol = nullptr;
  std::unique_ptr<TColumnsVxList> FShiftSelectedCols;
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

  TDBGridVxSelectionCols* Columns() const { return FColumns.get(); }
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
  void AssignFrom(TDBGridVxSelection* Source, bool AsBaseRef);
  // Sets the kind without telling anyone.
  void SetTypeQuietly(TDBGridVxSelectionType Value) { FSelectionType = Value; }

  std::unique_ptr<TDBGridVxSelectionCols> FColumns;
  TCustomDBGridVx* FGrid = nullptr;
  std::unique_ptr<TDBGridVxSelectionRect> FRect;
  TDBGridVxSelectionType FSelectionType = gstRecordBookmarks;
  std::unique_ptr<TBookmarkListVx> FBMList;
  Integer FUpdateCount = 0;
  bool FSelectionChanged = false;
};

// ===========================================================================
// Grid parameter objects
// ===========================================================================

// The "X plus XStored" rule of the grid's settings objects: a property X
// follows a computed default until it is set, and its published companion
// XStored (never written itself) tells whether it is set; X is written to
// the form exactly when the flag is set. The object keeps the value field
// and the flag; these keep the rule. Default is a callable giving the
// computed default. The setters answer whether the owner must notify.
struct TStoredPropertyVx {
  // The own value when set, else the default.
  template <class T, class D>
  static T Get(const T& Field, bool Stored, D&& Default) {
    return Stored ? Field : static_cast<T>(Default());
  }
  // Set and unchanged: nothing. Otherwise the flag is set (the field first
  // takes the default) and the value stored.
  template <class T, class D>
  static bool Set(T& Field, bool& Stored, const T& Value, D&& Default) {
    if (Stored && Field == Value) return false;
    if (!Stored) {
      Field = static_cast<T>(Default());
      Stored = true;
    }
    Field = Value;
    return true;
  }
  // Switching the flag either way loads the default into the field.
  template <class T, class D>
  static bool SetStored(T& Field, bool& Stored, bool Value, D&& Default) {
    if (Stored == Value) return false;
    Field = static_cast<T>(Default());
    Stored = Value;
    return true;
  }
};

// What the title, indicator and footer settings share: the grid they
// belong to and the lines of their area. Lines follow the grid's
// dgRowLines / dgColLines until set; line colours left at clDefault are the
// grid lines' DarkColor.
class TDBGridAreaParamsVx : public TPersistent {
  VX_CLASS(TDBGridAreaParamsVx, TPersistent)
 public:
  explicit TDBGridAreaParamsVx(TCustomDBGridVx* AGrid) : FGrid(AGrid) {}

  TCustomDBGridVx* Grid() const { return FGrid; }
  // The own fill of the area; GetActualFillStyle of each area resolves it.
  TGridCellFillStyleVx FillStyle() const { return FFillStyle; }
  void SetFillStyle(TGridCellFillStyleVx Value);
  TColor HorzLineColor() const { return FHorzLineColor; }
  void SetHorzLineColor(TColor Value);
  bool HorzLines() const;
  void SetHorzLines(bool Value);
  bool HorzLinesStored() const { return FHorzLinesStored; }
  void SetHorzLinesStored(bool Value);
  TColor VertLineColor() const { return FVertLineColor; }
  void SetVertLineColor(TColor Value);
  bool VertLines() const;
  void SetVertLines(bool Value);
  bool VertLinesStored() const { return FVertLinesStored; }
  void SetVertLinesStored(bool Value);

  // The line colours in force: the own one, else the default.
  virtual TColor GetVertLineColor();
  virtual TColor GetHorzLineColor();
  virtual TColor DefaultHorzLineColor();
  virtual TColor DefaultVertLineColor();

 protected:
  void Repaint();
  // After a change of the lines' switches; repaints.
  virtual void LinesChanged() { Repaint(); }
  // Copies the fill and line settings of another area's object.
  void AssignLines(const TDBGridAreaParamsVx& Source);
  TGridCellFillStyleVx FFillStyle = cfstDefaultVx;
  TCustomDBGridVx* FGrid = nullptr;

 private:
  TColor FHorzLineColor = clDefault;
  bool FHorzLines = false;
  bool FHorzLinesStored = false;
  TColor FVertLineColor = clDefault;
  bool FVertLines = false;
  bool FVertLinesStored = false;
};

// The title rows' settings: colours, fill style, font, lines, images,
// popup menu, multi-level titles, sort-marker style and row sizes. Values
// left unset follow the grid (its FixedColor, Color, Font, options and
// style). Owned by the grid; Images and PopupMenu are only referred to and
// dropped by the grid's free notification.
class TDBGridTitleParamsVx : public TDBGridAreaParamsVx {
  VX_CLASS(TDBGridTitleParamsVx, TDBGridAreaParamsVx)
 public:
  explicit TDBGridTitleParamsVx(TCustomDBGridVx* AGrid);
  ~TDBGridTitleParamsVx() override;

  bool BorderInFillStyle() const { return FBorderInFillStyle; }
  void SetBorderInFillStyle(bool Value);
  TColor Color() const;
  void SetColor(TColor Value);
  bool ColorStored() const { return FColorStored; }
  void SetColorStored(bool Value);
  TFont* Font() const { return FFont.Font(); }
  void SetFont(TFont* Value) { FFont.SetFont(Value); }
  bool ParentFont() const { return FFont.ParentFont(); }
  void SetParentFont(bool Value);
  bool IsFontStored() const { return FFont.IsFontStored(); }
  // Copies the grid's font while ParentFont.
  void RefreshDefaultFont() { FFont.RefreshDefaultFont(); }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  bool MultiTitle() const { return FMultiTitle; }
  void SetMultiTitle(bool Value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  Integer RowHeight() const { return FRowHeight; }
  void SetRowHeight(Integer Value);
  Integer RowLines() const { return FRowLines; }
  void SetRowLines(Integer Value);
  TColor SecondColor() const;
  void SetSecondColor(TColor Value);
  bool SecondColorStored() const { return FSecondColorStored; }
  void SetSecondColorStored(bool Value);
  TSortMarkerStyleVx SortMarkerStyle() const;
  void SetSortMarkerStyle(TSortMarkerStyleVx Value);
  bool SortMarkerStyleStored() const { return FSortMarkerStyleStored; }
  void SetSortMarkerStyleStored(bool Value);
  Integer VTitleMargin() const { return FVTitleMargin; }
  void SetVTitleMargin(Integer Value);

  // cfstDefaultVx resolved by the grid's look and the visual theme.
  virtual TGridCellFillStyleVx GetActualFillStyle();
  virtual TColor DefaultSecondColor();
  void Assign(TPersistent* Source) override;

 private:
  void FreeNotified(TComponent* AComponent);
  // Multi-level titles size by their lines: relayout them.
  void LinesChanged() override;
  // Row sizes: the group panel while it shows, else the layout.
  void RowsChanged();
  TColor DefaultColor() const;

  bool FBorderInFillStyle = false;
  TColor FColor = clDefault;
  bool FColorStored = false;
  TCustomImageList* FImages = nullptr;
  // Registered with Images: a change of the list relayouts the grid.
  std::unique_ptr<TChangeLink> FImageChangeLink = std::make_unique<TChangeLink>();
  bool FMultiTitle = false;
  TPopupMenu* FPopupMenu = nullptr;
  Integer FRowHeight = 0;
  Integer FRowLines = 0;
  TColor FSecondColor = clDefault;
  bool FSecondColorStored = false;
  TSortMarkerStyleVx FSortMarkerStyle = smstDefaultVx;
  bool FSortMarkerStyleStored = false;
  Integer FVTitleMargin = 10;
  // Hears of the end of the image list and the menu, to drop them.
  std::unique_ptr<TComponent> FFreeNotifier;
  // Last: its first refresh reads the fields above.
  TParentFontVx FFont;
};

// The indicator column's settings: colour, fill style, lines and the step
// of the record numbers it shows. Owned by the grid.
class TDBGridIndicatorParamsVx : public TDBGridAreaParamsVx {
  VX_CLASS(TDBGridIndicatorParamsVx, TDBGridAreaParamsVx)
 public:
  explicit TDBGridIndicatorParamsVx(TCustomDBGridVx* AGrid);

  TColor Color() const;
  void SetColor(TColor Value);
  bool ColorStored() const { return FColorStored; }
  void SetColorStored(bool Value);
  Integer RecNoShowStep() const { return FRecNoShowStep; }
  void SetRecNoShowStep(Integer Value);

  // As the title's, except that an explicit cfstThemedVx stays.
  virtual TGridCellFillStyleVx GetActualFillStyle();
  void Assign(TPersistent* Source) override;

 private:

  TColor FColor = clDefault;
  bool FColorStored = false;
  Integer FRecNoShowStep = 1;
};

// The footer rows' settings: colour, fill style, font, lines and row
// sizes. Owned by the grid.
class TDBGridFooterParamsVx : public TDBGridAreaParamsVx {
  VX_CLASS(TDBGridFooterParamsVx, TDBGridAreaParamsVx)
 public:
  explicit TDBGridFooterParamsVx(TCustomDBGridVx* AGrid);
  ~TDBGridFooterParamsVx() override;

  // The own colour; clDefault means the grid's Color (GetColor).
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TFont* Font() const { return FFont.Font(); }
  void SetFont(TFont* Value) { FFont.SetFont(Value); }
  bool ParentFont() const { return FFont.ParentFont(); }
  void SetParentFont(bool Value);
  bool IsFontStored() const { return FFont.IsFontStored(); }
  void RefreshDefaultFont() { FFont.RefreshDefaultFont(); }
  Integer RowHeight() const { return FRowHeight; }
  void SetRowHeight(Integer Value);
  Integer RowLines() const { return FRowLines; }
  void SetRowLines(Integer Value);

  // As the indicator's, with dghFooter3D in place of dghFixed3D.
  virtual TGridCellFillStyleVx GetActualFillStyle();
  virtual TColor GetColor();
  void Assign(TPersistent* Source) override;

  // The footer row heights the grid computed.
  std::vector<Integer> FCalculatedRowHeights;

 private:

  TColor FColor = clDefault;
  Integer FRowHeight = 0;
  Integer FRowLines = 0;
  TParentFontVx FFont;
};

// How the space right of the last column is drawn.
enum TDBGridHorzEmptySpaceStyleVx { deshNonVx, deshExtendTitleWideSpaceVx, deshExtendGridWideSpaceVx };
VX_ENUM_NAMES(TDBGridHorzEmptySpaceStyleVx, deshNonVx, deshExtendTitleWideSpaceVx, deshExtendGridWideSpaceVx)

// The grid lines' settings; data lines follow the grid's dgRowLines /
// dgColLines until set, and the colour scheme follows the titles' fill and
// the visual theme. Made by the grid's CreateGridLineColors.
class TDBGridLineParamsVx : public TDBAxisGridLineParamsVx {
  VX_CLASS(TDBGridLineParamsVx, TDBAxisGridLineParamsVx)
 public:
  explicit TDBGridLineParamsVx(TCustomDBGridVx* AGrid);
  TCustomDBGridVx* GetGrid() const;
  TDBGridHorzEmptySpaceStyleVx HorzEmptySpaceStyle() const { return FHorzEmptySpaceStyle; }
  void SetHorzEmptySpaceStyle(TDBGridHorzEmptySpaceStyleVx Value);

  TColor GetVertAreaContraVertColor() override;
  bool DefaultDataHorzLines() override;
  bool DefaultDataVertLines() override;
  // The grid re-applies its options when the boundaries switch.
  void SetGridBoundaries(bool Value) override;
  // Keeps dghExtendVertLines in step with the dessNonVx style.
  void SetVertEmptySpaceStyle(TDrawEmptySpaceStyle Value) override;
  // The own scheme unless default; else themed for themed titles, flat
  // under themes or for a flat grid, else classic.
  TDBGridLinesColorSchemeVx GetActualColorScheme() override;

 private:
  TDBGridHorzEmptySpaceStyleVx FHorzEmptySpaceStyle = deshNonVx;
};

// The tree glyphs' settings of a grid that shows a tree. Owned by the grid.
class TGridTreeViewParamsVx : public TPersistent {
  VX_CLASS(TGridTreeViewParamsVx, TPersistent)
 public:
  explicit TGridTreeViewParamsVx(TCustomDBGridVx* AGrid);
  TCustomDBGridVx* Grid() const { return FGrid; }
  TTreeViewGlyphStyleVx GlyphStyle() const { return FGlyphStyle; }
  void SetGlyphStyle(TTreeViewGlyphStyleVx Value);
  bool ShowTreeLines() const { return FShowTreeLines; }
  void SetShowTreeLines(bool Value);
  // The own style unless tvgsDefaultVx, else the grid style's choice.
  TTreeViewGlyphStyleVx GetActualGlyphStyle();
  void Assign(TPersistent* Source) override;

 private:
  TCustomDBGridVx* FGrid = nullptr;
  TTreeViewGlyphStyleVx FGlyphStyle = tvgsDefaultVx;
  bool FShowTreeLines = true;
};

// The background picture of a data grid, which may leave out the title
// rows, the indicator column and the footer rows. Made by the grid's
// CreateBackgroundData.
class TDBGridBackgroundDataVx : public TGridBackgroundDataVx {
  VX_CLASS(TDBGridBackgroundDataVx, TGridBackgroundDataVx)
 public:
  explicit TDBGridBackgroundDataVx(TCustomDBGridVx* AGrid);
  TCustomDBGridVx* Grid() const;
  bool ExcludeIndicator() const { return FExcludeIndicator; }
  void SetExcludeIndicator(bool Value);
  bool ExcludeTitle() const { return FExcludeTitle; }
  void SetExcludeTitle(bool Value);
  bool ExcludeFooter() const { return FExcludeFooter; }
  void SetExcludeFooter(bool Value);
  TRect BoundRect() override;

 private:
  void Changed(bool& Field, bool Value);
  bool FExcludeIndicator = false;
  bool FExcludeTitle = false;
  bool FExcludeFooter = false;
};

// One text to highlight, in a colour, in the cells of some columns (not
// published). Owns its column list; the columns are only referred to.
class TGridHighlightTextParamsVx : public TPersistent {
  VX_CLASS(TGridHighlightTextParamsVx, TPersistent)
 public:
  TGridHighlightTextParamsVx();
  ~TGridHighlightTextParamsVx() override;
  bool CaseInsensitivity() const { return FCaseInsensitivity; }
  void SetCaseInsensitivity(bool Value) { FCaseInsensitivity = Value; }
  const String& Text() const { return FText; }
  void SetText(const String& Value) { FText = Value; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  TColumnsVxList* ColumnsList() const { return FColumnsList.get(); }
  // Copies the given list into the own one.
  void SetColumnsList(TColumnsVxList* Value);

 private:
  bool FCaseInsensitivity = false;
  String FText;
  TColor FColor = clDefault;
  std::unique_ptr<TColumnsVxList> FColumnsList;
};

// ===========================================================================
// Grid style object
// ===========================================================================

// Which theme element fills themed title cells.
enum TGridThemeTitleFillElementVx { gtfeHeaderItemVx, gtfeSplitButtonVx };
VX_ENUM_NAMES(TGridThemeTitleFillElementVx, gtfeHeaderItemVx, gtfeSplitButtonVx)

// Where a non-data cell lies: across (indicator or data columns) and down
// (title, sub-title such as the filter row, data, above the footer, footer).
enum THorzCellAreaTypeVx { hctIndicatorVx, hctDataVx };
enum TVertCellAreaTypeVx { vctTitleVx, vctSubTitleVx, vctDataVx, vctAboveFooterVx, vctFooterVx };
struct TCellAreaTypeVx {
  THorzCellAreaTypeVx HorzType = hctDataVx;
  TVertCellAreaTypeVx VertType = vctDataVx;
};

// How one fixed cell (title, indicator, footer) is to be filled; handed to
// DrawFixedCellBackground, which writes FontColor back.
struct TDBGridDrawFixedStateVx {
  TRect ClipRect{};
  bool DrawByThemesOverLines = false;
  TColor EndGradientColor = clNone;
  TColor FillColor = clBtnFace;
  TGridCellFillStyleVx FillStyle = cfstSolidVx;
  TColor FontColor = clNone;
  bool HorzBorderInFillStyle = false;
  TColor HorzLineColor = clNone;
  bool HotTrack = false;
  bool Pressed = false;
  bool Selected = false;
  TColor StartGradientColor = clNone;
  bool The3DRect = false;
  bool VertBorderInFillStyle = false;
  TColor VertLineColor = clNone;
};

using TDBGridVxGetSubtitleRowColorEvent = std::function<void(TCustomDBGridVx* Grid, TColor& Color)>;

// The painting policy of data grids: the colours of selected, focused,
// hot-tracked and searched cells, the backgrounds and edges of fixed and
// title cells, the sort markers and a few timings of the grids' effects.
// Every method takes the grid, so one object serves many grids; the grids
// that use it are kept (not owned) and told of changes. It owns a hidden
// window that hears of system colour changes.
class TDBGridVxStyle : public TComponent {
  VX_CLASS(TDBGridVxStyle, TComponent)
 public:
  explicit TDBGridVxStyle(TComponent* AOwner);
  // Detaches every grid that uses it (last first).
  ~TDBGridVxStyle() override;
  TDBGridVxStyle(const TDBGridVxStyle&) = delete;
  TDBGridVxStyle& operator=(const TDBGridVxStyle&) = delete;

  // Published settings.
  Integer DataCellHorzOffset() const { return FDataCellHorzOffset; }
  void SetDataCellHorzOffset(Integer Value) { FDataCellHorzOffset = Value; }
  TSortMarkerStyleVx DefaultSortMarkerStyle() const { return FDefaultSortMarkerStyle; }
  void SetDefaultSortMarkerStyle(TSortMarkerStyleVx Value) { FDefaultSortMarkerStyle = Value; }
  Integer FinishLoadingStatusRenderDuration() const { return FFinishLoadingStatusRenderDuration; }
  void SetFinishLoadingStatusRenderDuration(Integer Value) { FFinishLoadingStatusRenderDuration = Value; }
  bool GradientEnabledInClassicTheme() const { return FGradientEnabledInClassicTheme; }
  void SetGradientEnabledInClassicTheme(bool Value);
  TEditButtonStyleVx InTitleFilterButtonStyle() const { return FInTitleFilterButtonStyle; }
  void SetInTitleFilterButtonStyle(TEditButtonStyleVx Value) { FInTitleFilterButtonStyle = Value; }
  // The stored value once set, else DefaultIsDrawFocusRect.
  bool IsDrawFocusRect();
  void SetIsDrawFocusRect(bool Value);
  bool IsDrawFocusRectStored() const { return FIsDrawFocusRectStored; }
  bool LuminateSelection() const { return FLuminateSelection; }
  void SetLuminateSelection(bool Value);
  TColor SelectionColor() const { return FSelectionColor; }
  void SetSelectionColor(TColor Value);
  TColor SelectionFontColor() const { return FSelectionFontColor; }
  void SetSelectionFontColor(TColor Value);
  TColor SelectionInactiveColor() const { return FSelectionInactiveColor; }
  void SetSelectionInactiveColor(TColor Value) { FSelectionInactiveColor = Value; }
  TSortMarkerStyleVx SortMarkerStyle() const { return FSortMarkerStyle; }
  void SetSortMarkerStyle(TSortMarkerStyleVx Value);
  Integer StartLoadingStatusRenderDuration() const { return FStartLoadingStatusRenderDuration; }
  void SetStartLoadingStatusRenderDuration(Integer Value) { FStartLoadingStatusRenderDuration = Value; }
  TGridThemeTitleFillElementVx ThemeTitleFillElement() const { return FThemeTitleFillElement; }
  void SetThemeTitleFillElement(TGridThemeTitleFillElementVx Value) { FThemeTitleFillElement = Value; }
  Cardinal TitleStartColumnMovingAnimationTime() const { return FTitleStartColumnMovingAnimationTime; }
  void SetTitleStartColumnMovingAnimationTime(Cardinal Value) { FTitleStartColumnMovingAnimationTime = Value; }
  Cardinal TitleFinishColumnMovingAnimationTime() const { return FTitleFinishColumnMovingAnimationTime; }
  void SetTitleFinishColumnMovingAnimationTime(Cardinal Value) { FTitleFinishColumnMovingAnimationTime = Value; }
  const TDBGridVxGetSubtitleRowColorEvent& OnGetSubtitleRowColor() const { return FOnGetSubtitleRowColor; }
  void SetOnGetSubtitleRowColor(TDBGridVxGetSubtitleRowColorEvent Value) { FOnGetSubtitleRowColor = std::move(Value); }

  // The grids told about changes.
  void Changed();
  void AddChangeNotification(TCustomDBGridVx* Grid);
  void RemoveChangeNotification(TCustomDBGridVx* Grid);
  bool GridInChangeNotification(TCustomDBGridVx* Grid) const;
  // Empties the list without telling the grids.
  void RemoveAllChangeNotification();
  Integer GridCount() const { return FGrids.Count(); }
  TCustomDBGridVx* Grids(Integer Index) const;

  // The hidden window that hears of system colour changes.
  HWND WindowHandle() const { return FWindowHandle; }

  virtual bool DefaultIsDrawFocusRect();
  // Whether a data cell paints as selected; may change AColor and the font.
  virtual bool HighlightDataCellColor(TCustomDBGridVx* Grid, Integer ACol, Integer ARow, Integer DataCol,
                                      Integer DataRow, const String& Value, TGridDrawState State,
                                      bool InMultiSelection, TColor& AColor, TFont* AFont);
  // The multi-selection look of titles, the indicator and footers.
  virtual bool HighlightNoDataCellColor(TCustomDBGridVx* Grid, Integer ACol, Integer ARow, Integer DataCol,
                                        Integer DataRow, TCellAreaTypeVx CellType, TGridDrawState State,
                                        bool InMultiSelection, TColor& AColor, TFont* AFont);
  virtual TColor LightenColor(TColor AColor, TColor GlassColor, bool Ungray);
  virtual TColor GetColumnFontColor(TColumnVx* Column, TGridDrawState AState);
  virtual TColor GetColumnColor(TColumnVx* Column);
  virtual TColor GetSubtitleRowColor(TCustomDBGridVx* Grid);
  virtual TColor DefaultGetSubtitleRowColor(TCustomDBGridVx* Grid);
  virtual TColor GetGroupPanelColor(TCustomDBGridVx* Grid);
  virtual TColor GetSelectionColor();
  virtual TColor GetSelectionFontColor();
  virtual TColor GetSelectionInactiveColor();
  virtual TSize GetSortMarkerSize(TCanvas* Canvas, TSortMarkerStyleVx SMStyle);
  // DataCellHorzOffset, or 3 while it is negative.
  virtual Integer GetDataCellHorzOffset(TCustomDBGridVx* Grid, TColumnVx* Column);
  virtual TTreeViewGlyphStyleVx GetActualTreeGlyphStyle(TCustomDBGridVx* Grid);
  virtual void DrawCustomStyleCellBackground(TCustomDBGridVx* Grid, TCanvas* Canvas, const TRect& ARect,
                                             TGridCellFillStyleVx FillStyle, TColor AColor, TGridDrawState AState,
                                             Integer ACol, Integer ARow, bool CellPressed, const TRect& ClipRect);
  virtual void DrawTitleCellBackground(TCustomDBGridVx* Grid, TColumnVx* Column, TCanvas* Canvas,
                                       const TRect& ARect, bool FillInside, TRect& InsideRect, TGridDrawState AState,
                                       TDBGridDrawTitleCellParamsVx* ATitleState, const TRect& ClipRect);
  // InsideRect returns the area left for the content.
  virtual void DrawFixedCellBackground(TCustomDBGridVx* Grid, TCanvas* Canvas, const TRect& ARect, bool FillInside,
                                       TRect& InsideRect, TGridDrawState AState, TDBGridDrawFixedStateVx& AFixedState);
  virtual void GetSortMarkerColors(TSortMarkerStyleVx SMStyle, TColumnVx* Column, TSortMarkerVx Direction,
                                   bool Selected, TColor& FrameBrightColor, TColor& FrameDarkColor,
                                   TColor& FillColor);
  // The style's own marker figures; each line is a polyline whose last
  // point is not painted.
  virtual void DrawSortMarkerNew(TCanvas* Canvas, TSortMarkerStyleVx SMStyle, TSortMarkerVx Direction,
                                 bool Selected, const TRect& ARect, TColor FrameBrightColor, TColor FrameDarkColor,
                                 TColor FillColor);
  virtual void GetDefaultFixedGradientColor(TColor& AStartColor, TColor& AEndColor, bool IsTrack, bool IsPressed);
  // clNone for every colour without a custom style.
  virtual void GetCustomStyleFixedColors(TColor& AFillColor, TColor& ATextColor, TColor& AStartColor,
                                         TColor& AEndColor, TGridCellFillStyleVx FillStyle, bool IsTrack,
                                         bool IsPressed);
  // Through the library's sort-marker painter, in GetSortMarkerColors' colours.
  void DrawSortMarker(TCanvas* Canvas, TSortMarkerStyleVx SMStyle, TColumnVx* Column, TSortMarkerVx Direction,
                      bool Selected, const TRect& ARect);
  TThemedElementDetails GetThemeTitleFillElement(bool AIsDown, bool AIsSelected) const;
  void GetThemeTitleFillRect(TRect& AFillRect, bool IncVerBoundary, bool IncHorzBoundary) const;
  bool IsCustomStyleActive() const;

 protected:
  // The hidden window's procedure: system colour changes (exceptions go to
  // the application's handler), everything else to the default procedure.
  virtual void StyleWndProc(TMessage& Message);
  // Reads the screen's colour depth again and drops the button bitmaps.
  virtual void SysColorChanged();
  // The screen's NUMCOLORS and BITSPIXEL; a derived style may answer for
  // another screen.
  virtual void GetScreenColorCaps(Integer& NumColors, Integer& BitsPerPixel);

 private:
  // The nearest colour the grid's canvas can show.
  static TColor NearestGridColor(TCustomDBGridVx* Grid, TColor Color);

  Integer FDataCellHorzOffset = -1;
  TSortMarkerStyleVx FDefaultSortMarkerStyle = smstFrameVx;
  Integer FFinishLoadingStatusRenderDuration = 500;
  bool FGradientEnabledInClassicTheme = false;
  TObjectListVx FGrids;
  TEditButtonStyleVx FInTitleFilterButtonStyle = ebsDropDownVx;
  bool FIsDrawFocusRect = true;
  bool FIsDrawFocusRectStored = false;
  bool FLuminateSelection = true;
  TDBGridVxGetSubtitleRowColorEvent FOnGetSubtitleRowColor;
  TColor FSelectionColor = clDefault;
  TColor FSelectionFontColor = clDefault;
  TColor FSelectionInactiveColor = clDefault;
  TSortMarkerStyleVx FSortMarkerStyle = smstDefaultVx;
  Integer FStartLoadingStatusRenderDuration = 300;
  TGridThemeTitleFillElementVx FThemeTitleFillElement = gtfeHeaderItemVx;
  HWND FWindowHandle = nullptr;
  Cardinal FTitleFinishColumnMovingAnimationTime = 150;
  Cardinal FTitleStartColumnMovingAnimationTime = 120;
};

// The style of every grid without one of its own (nil before the unit's
// start-up and after its shut-down).
TDBGridVxStyle* DBGridVxDefaultStyle();
// Installs Style as the default, moves the grids that used the previous one
// to it, calls its Changed and returns the previous one, which the caller
// then owns.
TDBGridVxStyle* SetDBGridVxDefaultStyle(TDBGridVxStyle* Style);

// The screen's colour count as the styles last read it: -1 for a true-colour
// screen.
Integer DBGridVxScreenNumColors();

// Swaps the rectangle's width and height about its top-left corner.
void OverturnUpRect(TRect& Rect);

// The hourglass while the grid works; nested calls count, and the last
// StopWait brings back the cursor the first StartWait found.
void StartWait();
void StopWait();

namespace dbgrid {

// The section under which a data grid keeps its layout in the registry or
// an INI file: a form's class name; else the component's name behind its
// owners' names (joined by ".") up to the first form, whose class name
// then leads without a separator (TMainFormF.G for grid G on frame F on a
// TMainForm). Not the property storage's GetDefaultSection: call it
// qualified, as dbgrid::GetDefaultSection.
String GetDefaultSection(TComponent* Component);

}  // namespace dbgrid

}  // namespace vx
