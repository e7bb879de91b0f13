#pragma once
// DBVertGridRowsVx: the rows of the vertical grid: the grid's options, the
// cell and hint parameters, the field rows with their labels and grid-wide
// defaults, the rows collection, the companions that live beside the rows
// (data link, in-place editor, hot-track spot) and the settings objects of
// the label column, the data column and the lines. The grid control is in
// DBVertGridsVx.h.
//
// Everything here is for the UI thread.

#include <functional>
#include <memory>
#include <vector>

#include "axisgrid/DBAxisGridsVx.h"
#include "dbgrid/DBGridVx.h"
#include "dbgrid/SearchPanelsVx.h"
#include "foundation/MemTreeVx.h"
#include "foundation/VexorVCL.h"
#include "printing/PrintUtilsVx.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomDBVertGridVx;
class TFieldRowVx;
class TDBVertGridRowsVx;
class TRowLabelVx;
class TFieldRowDefValuesVx;
class TRowLabelDefValuesVx;
class TDBVertGridLabelColParamVx;
class TDBVertGridDataColParamsVx;
class TDBVertGridLineParamsVx;

// ===========================================================================
// Options of the grid
// ===========================================================================

enum TDBVHGridOption {
  dgvhEditing,
  dgvhAlwaysShowEditor,
  dgvhLabelCol,
  dgvhRowResize,
  dgvhRowMove,
  dgvhColLines,
  dgvhRowLines,
  dgvhTabs,
  dgvhAlwaysShowSelection,
  dgvhConfirmDelete,
  dgvhCancelOnExit
};
VX_ENUM_NAMES(TDBVHGridOption, dgvhEditing, dgvhAlwaysShowEditor, dgvhLabelCol, dgvhRowResize, dgvhRowMove,
              dgvhColLines, dgvhRowLines, dgvhTabs, dgvhAlwaysShowSelection, dgvhConfirmDelete, dgvhCancelOnExit)
// Stored as a 16-bit set.
using TDBVHGridOptions = TSet<TDBVHGridOption, 16>;
VX_SET_NAME(TDBVHGridOptions)

enum TDBVHGridOptionVx {
  dgvhHighlightFocusVx,
  dgvhClearSelectionVx,
  dgvhEnterToNextRowVx,
  dgvhTabToNextRowVx,
  dgvhHotTrackVx,
  dgvhRowsIsTabControlsVx
};
VX_ENUM_NAMES(TDBVHGridOptionVx, dgvhHighlightFocusVx, dgvhClearSelectionVx, dgvhEnterToNextRowVx,
              dgvhTabToNextRowVx, dgvhHotTrackVx, dgvhRowsIsTabControlsVx)
using TDBVHGridOptionsVx = TSet<TDBVHGridOptionVx, 6>;
VX_SET_NAME(TDBVHGridOptionsVx)

// Editing, always-show-editor, label column, both lines, tabs, confirm
// delete and cancel on exit.
inline const TDBVHGridOptions DBVertGridVxDefaultOptions = TDBVHGridOptions::FromBits(0x6E7);
// Highlight focus and clear selection.
inline const TDBVHGridOptionsVx DBVertGridVxDefaultOptionsVx = TDBVHGridOptionsVx::FromBits(3);

// The order in which the rows collection presents its rows.
enum TDBVertGridRowsSortOrderVx { vgsoByFieldRowIndexVx, vgsoByFieldRowCaptionAscVx, vgsoByFieldRowCaptionDescVx };
VX_ENUM_NAMES(TDBVertGridRowsSortOrderVx, vgsoByFieldRowIndexVx, vgsoByFieldRowCaptionAscVx,
              vgsoByFieldRowCaptionDescVx)

// Where the search text is looked for: the row captions, the values.
enum TDBVertGridSearchScopeVx { vgssLabelColumnVx, vgssDataColumnVx };
VX_ENUM_NAMES(TDBVertGridSearchScopeVx, vgssLabelColumnVx, vgssDataColumnVx)
using TDBVertGridSearchScopesVx = TSet<TDBVertGridSearchScopeVx, 2>;
VX_SET_NAME(TDBVertGridSearchScopesVx)

// How the data column aligns the values of rows without an alignment of
// their own; palNoSpecified leaves it to each field.
enum TPersistentAlignmentVx { palNoSpecified, palLeftJustifyVx, palRightJustifyVx, palCenterVx };
VX_ENUM_NAMES(TPersistentAlignmentVx, palNoSpecified, palLeftJustifyVx, palRightJustifyVx, palCenterVx)

// ===========================================================================
// Cell and hint parameters, field row events
// ===========================================================================

// The vertical grid's parameters of a data cell.
class TRowCellParamsVx : public TAxisColCellParamsVx {
  VX_CLASS(TRowCellParamsVx, TAxisColCellParamsVx)
 public:
  TRowCellParamsVx() = default;
};

// The vertical grid's parameters of a data-cell hint.
class TDBVertGridVxDataHintParams : public TDBAxisGridDataHintParamsVx {
  VX_CLASS(TDBVertGridVxDataHintParams, TDBAxisGridDataHintParamsVx)
 public:
  TDBVertGridVxDataHintParams() = default;
};

using TDBVertGridVxAdvDrawRowDataEvent =
    std::function<void(TCustomDBVertGridVx* Sender, const TGridCoord& Cell, const TGridCoord& AreaCell,
                       TFieldRowVx* Row, const TRect& ARect, TRowCellParamsVx*& Params, bool& Processed)>;
using TOnRowCheckDrawRequiredStateEventVx = std::function<void(TObject* Sender, const String& Text, bool& DrawState)>;
using TGetRowCellParamsEventVx = std::function<void(TObject* Sender, bool EditMode, TRowCellParamsVx* Params)>;
using TDBVertGridVxHintShowPauseEvent =
    std::function<void(TCustomDBVertGridVx* Sender, const TPoint& CursorPos, const TGridCoord& Cell,
                       const TPoint& InCellCursorPos, TFieldRowVx* Row, Integer& HintPause, bool& Processed)>;
using TDBVertGridVxDataHintShowEvent =
    std::function<void(TCustomDBVertGridVx* Sender, const TPoint& CursorPos, const TGridCoord& Cell,
                       const TPoint& InCellCursorPos, TFieldRowVx* Row, TDBVertGridVxDataHintParams*& Params,
                       bool& Processed)>;
using TDBVertGridVxDropDownBoxDBGridSimpleTextApplyFilterVx =
    std::function<void(TCustomDBVertGridVx* Sender, TFieldRowVx* Row, TDataSet* DataSet, const String& FieldName,
                       TLSAutoFilterTypeVx Operation, const String& FilterText)>;
using TDBVertGridShowDropDownFormEventVx =
    std::function<void(TCustomDBVertGridVx* Grid, TFieldRowVx* Column, TEditButtonVx* Button,
                       TCustomForm*& DropDownForm, TDynVarsVx* DynParams)>;
using TDBVertGridCloseDropDownFormEventVx =
    std::function<void(TCustomDBVertGridVx* Grid, TFieldRowVx* Column, TEditButtonVx* Button, bool Accept,
                       TCustomForm* DropDownForm, TDynVarsVx* DynParams)>;
using TDBVertGridColumnNotifyEventVx = std::function<void(TCustomDBVertGridVx* Grid, TFieldRowVx* Row)>;
// The grid-wide cell-parameter event: font, background and state of a row's data cell.
using TGetVertGridCellVxParamsEvent =
    std::function<void(TObject* Sender, TFieldRowVx* Row, TFont* AFont, TColor& Background, TGridDrawState State)>;

// ===========================================================================
// Row labels and the grid-wide row defaults
// ===========================================================================

// The caption cell of a field row, drawn in the label column. Its fit flag
// follows the grid-wide label default until it is set. Owned by its row.
class TRowLabelVx : public TAxisBarTitleVx {
  VX_CLASS(TRowLabelVx, TAxisBarTitleVx)
 public:
  explicit TRowLabelVx(TFieldRowVx* Row);
  // The title's copy and, from another label, its fit flag.
  void Assign(TPersistent* Source) override;

  TFieldRowVx* GetRow() const;
  TFieldRowVx* Row() const { return GetRow(); }

  bool GetFitHeightToData() const;
  bool FitHeightToData() const { return GetFitHeightToData(); }
  void SetFitHeightToData(bool Value);
  bool FitHeightToDataStored() const { return FFitHeightToDataStored; }
  void SetFitHeightToDataStored(bool Value);
  bool DefaultFitHeightToData() const;

  // The caption's width in the label's font + 6.
  Integer GetOptimalWidth();
  Integer OptimalWidth() { return GetOptimalWidth(); }
  // The width of the label column's image + 2 when the label shows one, else 0.
  Integer ImageAreaWidth() const;

 private:
  bool FFitHeightToData = false;
  bool FFitHeightToDataStored = false;
};

// The grid-wide defaults of row labels. Word wrap of labels exists only
// here. Owned by its TFieldRowDefValuesVx.
class TRowLabelDefValuesVx : public TAxisBarCaptionDefValuesVx {
  VX_CLASS(TRowLabelDefValuesVx, TAxisBarCaptionDefValuesVx)
 public:
  explicit TRowLabelDefValuesVx(TFieldRowDefValuesVx* DefValues);
  void Assign(TPersistent* Source) override;

  TFieldRowDefValuesVx* GetFieldRowDefValues() const;
  bool FitHeightToData() const { return FFitHeightToData; }
  void SetFitHeightToData(bool Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);

 private:
  bool FFitHeightToData = true;
  bool FWordWrap = false;
};

// The grid-wide defaults of the field rows (the grid's RowsDefValues).
class TFieldRowDefValuesVx : public TAxisBarDefValuesVx {
  VX_CLASS(TFieldRowDefValuesVx, TAxisBarDefValuesVx)
 public:
  explicit TFieldRowDefValuesVx(TCustomDBVertGridVx* Grid);
  void Assign(TPersistent* Source) override;

  TCustomDBVertGridVx* GetGrid() const;
  bool FitRowHeightToData() const { return FFitRowHeightToData; }
  void SetFitRowHeightToData(bool Value);
  TRowLabelDefValuesVx* RowLabel() const;
  // Copies into the existing label defaults.
  void SetRowLabel(TRowLabelDefValuesVx* Value);

 protected:
  TAxisBarCaptionDefValuesVx* CreateAxisBarCaptionDefValues() override;

 private:
  bool FFitRowHeightToData = false;
};

// ===========================================================================
// Field rows
// ===========================================================================

namespace vertgrid_detail {
// Holds the grid's layout while a field row is being made, from before the
// bar's own construction: until the row's parts exist the grid must not lay
// out with it. The row's constructor lets go; a failed construction lets go
// in the destructor.
class TFieldRowConstructionLockVx {
 public:
  explicit TFieldRowConstructionLockVx(TCollection* Collection);
  ~TFieldRowConstructionLockVx();
  TFieldRowConstructionLockVx(const TFieldRowConstructionLockVx&) = delete;
  TFieldRowConstructionLockVx& operator=(const TFieldRowConstructionLockVx&) = delete;

 protected:
  void ReleaseConstructionLock();

 private:
  TCustomDBAxisGridVx* FLockedGrid = nullptr;
};
}  // namespace vertgrid_detail

// One row of the vertical grid: an axis bar bound to one field, with a
// label, height rules, a category name and events of its own. Owned by the
// grid's rows collection; owns its label.
class TFieldRowVx : private vertgrid_detail::TFieldRowConstructionLockVx, public TAxisBarVx {
  VX_CLASS(TFieldRowVx, TAxisBarVx)
  friend class TDBVertGridRowsVx;

 public:
  explicit TFieldRowVx(TCollection* Collection);
  ~TFieldRowVx() override;

  // From another field row: back to the defaults, the bar's copy, then the
  // row's own category, heights, lines and fit flags (a rows stream loads
  // through this copy).
  void Assign(TPersistent* Source) override;

  // The grid of the rows collection, else nil. (GetGrid is the lookup
  // data's view of the bar.)
  TCustomDBVertGridVx* VertGrid() const;
  TDBVertGridRowsVx* GetRowsColection() const;

  const String& CategoryName() const { return FCategoryName; }
  void SetCategoryName(const String& Value);
  bool GetFitRowHeightToData() const;
  bool FitRowHeightToData() const { return GetFitRowHeightToData(); }
  void SetFitRowHeightToData(bool Value);
  bool FitRowHeightToDataStored() const { return FFitRowHeightToDataStored; }
  void SetFitRowHeightToDataStored(bool Value);
  bool DefaultFitRowHeightToData() const;
  bool FitRowHeightToTextLines() const { return FFitRowHeightToTextLines; }
  void SetFitRowHeightToTextLines(bool Value);
  Integer RowHeight() const { return FRowHeight; }
  void SetRowHeight(Integer Value);
  Integer RowLines() const { return FRowLines; }
  void SetRowLines(Integer Value);
  TRowLabelVx* GetRowLabel() const;
  TRowLabelVx* RowLabel() const { return GetRowLabel(); }
  void SetRowLabel(TRowLabelVx* Value);

  // Visible and passing the search filter: the grid lays out only these.
  bool GetShowing();
  bool Showing() { return GetShowing(); }
  // The client width of the grid's data column.
  Integer GetWidth();
  // The row font's height without external leading.
  Integer TextLineHeight();
  // Applies a height the user dragged.
  void SafeSetNewHeight(Integer NewHeight);
  Integer SrcItemIndex() const { return FSrcItemIndex; }

  virtual bool FieldRowInSearchFilter();
  virtual void RowHeightChanged();
  // The height before fitting to data.
  virtual Integer PresetHeight();

  void SetIndex(Integer Value) override;
  Integer InplaceEditorButtonHeight() override;
  void SetTextArea(TRect& R) override;
  Integer CalcRowHeight() override;
  TAlignment DefaultAlignment() override;
  TColor DefaultColor() override;
  TFont* DefaultFont() override;
  String GetTextValue(bool IsDisplayText) override;
  void DropDownBoxApplyTextFilter(TDataSet* DataSet, const String& FieldName, TLSAutoFilterTypeVx Operation,
                                  const String& FilterText) override;
  void GetColCellParams(bool EditMode, TAxisColCellParamsVx* Params) override;

  const TDBVertGridVxAdvDrawRowDataEvent& OnAdvDrawDataCell() const { return FOnAdvDrawDataCell; }
  void SetOnAdvDrawDataCell(TDBVertGridVxAdvDrawRowDataEvent Value) { FOnAdvDrawDataCell = std::move(Value); }
  const TOnRowCheckDrawRequiredStateEventVx& OnCheckDrawRequiredState() const { return FOnCheckDrawRequiredState; }
  void SetOnCheckDrawRequiredState(TOnRowCheckDrawRequiredStateEventVx Value) {
    FOnCheckDrawRequiredState = std::move(Value);
  }
  const TDBVertGridVxDataHintShowEvent& OnDataHintShow() const { return FOnDataHintShow; }
  void SetOnDataHintShow(TDBVertGridVxDataHintShowEvent Value) { FOnDataHintShow = std::move(Value); }
  const TDBVertGridVxDropDownBoxDBGridSimpleTextApplyFilterVx& OnDropDownBoxApplyTextFilter() const {
    return FOnDropDownBoxApplyTextFilter;
  }
  void SetOnDropDownBoxApplyTextFilter(TDBVertGridVxDropDownBoxDBGridSimpleTextApplyFilterVx Value) {
    FOnDropDownBoxApplyTextFilter = std::move(Value);
  }
  const TGetRowCellParamsEventVx& OnGetCellParams() const { return FOnGetCellParams; }
  void SetOnGetCellParams(TGetRowCellParamsEventVx Value) { FOnGetCellParams = std::move(Value); }
  const TDBVertGridVxHintShowPauseEvent& OnHintShowPause() const { return FOnHintShowPause; }
  void SetOnHintShowPause(TDBVertGridVxHintShowPauseEvent Value) { FOnHintShowPause = std::move(Value); }
  // The bar's storage of these events, in the vertical grid's signatures.
  TDBVertGridShowDropDownFormEventVx OnOpenDropDownForm() const;
  void SetOnOpenDropDownForm(const TDBVertGridShowDropDownFormEventVx& Value);
  TDBVertGridCloseDropDownFormEventVx OnCloseDropDownForm() const;
  void SetOnCloseDropDownForm(const TDBVertGridCloseDropDownFormEventVx& Value);
  TDBVertGridColumnNotifyEventVx OnCellDataLinkClick() const;
  void SetOnCellDataLinkClick(const TDBVertGridColumnNotifyEventVx& Value);

 protected:
  TAxisBarTitleVx* CreateTitle() override;
  void FontChanged(TObject* Sender) override;

 private:
  String FCategoryName;
  bool FFitRowHeightToData = false;
  bool FFitRowHeightToDataStored = false;
  bool FFitRowHeightToTextLines = true;
  Integer FRowHeight = 0;
  Integer FRowLines = 0;
  TDBVertGridVxAdvDrawRowDataEvent FOnAdvDrawDataCell;
  TOnRowCheckDrawRequiredStateEventVx FOnCheckDrawRequiredState;
  TDBVertGridVxDataHintShowEvent FOnDataHintShow;
  TDBVertGridVxDropDownBoxDBGridSimpleTextApplyFilterVx FOnDropDownBoxApplyTextFilter;
  TGetRowCellParamsEventVx FOnGetCellParams;
  TDBVertGridVxHintShowPauseEvent FOnHintShowPause;
  Integer FSrcItemIndex = 0;
  // The vertical grid's handlers of the bar's events, kept to be read back.
  TDBVertGridShowDropDownFormEventVx FVertOnOpenDropDownForm;
  TDBVertGridCloseDropDownFormEventVx FVertOnCloseDropDownForm;
  TDBVertGridColumnNotifyEventVx FVertOnCellDataLinkClick;
};

// ===========================================================================
// The rows collection and the row list
// ===========================================================================

// The field rows of one vertical grid, owned by the grid. It can present
// its rows sorted by caption; each row remembers its index order meanwhile.
class TDBVertGridRowsVx : public TGridAxisBarsVx {
  VX_CLASS(TDBVertGridRowsVx, TGridAxisBarsVx)
 public:
  TDBVertGridRowsVx(TCustomDBVertGridVx* Grid, TCollectionItemClass RowClass);
  ~TDBVertGridRowsVx() override;

  TCustomDBVertGridVx* GetGrid() const;
  TFieldRowVx* Add();
  // Brings a pending reorder up to date first.
  TFieldRowVx* GetFieldRow(Integer Index);
  TFieldRowVx* Items(Integer Index) { return GetFieldRow(Index); }
  // Copies Value into the row at Index.
  void SetRow(Integer Index, TFieldRowVx* Value);
  void AddAllRows(bool DeleteExisting);
  // Whether any row fits its height to its data.
  bool HaveDynamicRowHeight();

  TDBVertGridRowsSortOrderVx SortOrder() const { return FSortOrder; }
  void SetSortOrder(TDBVertGridRowsSortOrderVx Value);
  bool OrdersItemsObsolete() const { return FOrdersItemsObsolete; }
  void MarkOrderObsolete() { FOrdersItemsObsolete = true; }
  // True while the collection moves its own rows.
  bool InternalUpdating() const { return FInternalUpdating; }
  // Puts the rows into the order of SortOrder when it is marked obsolete.
  void CheckResortItems();
  // Sorts the rows into SortOrder, moving them in the collection.
  void ResortOrderedItems();

  bool CheckAxisBarsToFieldsNoOrders() override;
  bool IndexSeenPassthrough() override;
  void BarsNotify(TAxisBarVx* Bar, TGridAxisBarsNotificationVx Notification) override;

 protected:
  void Update(TCollectionItem* Item) override;

 private:
  TDBVertGridRowsSortOrderVx FSortOrder = vgsoByFieldRowIndexVx;
  std::unique_ptr<TStringList> FOrderedList;
  bool FOrdersItemsObsolete = false;
  bool FInternalUpdating = false;
};

// An ordered list of field rows that does not own them.
class TFieldRowListVx : public TAxisBarsVxList {
  VX_CLASS(TFieldRowListVx, TAxisBarsVxList)
 public:
  TFieldRowListVx() = default;
  TFieldRowVx* FieldRow(Integer Index) const;
};

// ===========================================================================
// Companions of the rows: data link, in-place editor, hot-track spot
// ===========================================================================

// The vertical grid's data link; the axis grid's handling is all it needs.
class TVertGridDataLinkVx : public TAxisGridDataLinkVx {
  VX_CLASS(TVertGridDataLinkVx, TAxisGridDataLinkVx)
 public:
  explicit TVertGridDataLinkVx(TCustomDBVertGridVx* AGrid);
  TCustomDBVertGridVx* GetGrid() const;
};

// The vertical grid's in-place editor: the search short cut and Enter to
// the next row come before the axis grid editor's keys.
class TDBVertGridInplaceEditVx : public TDBAxisGridInplaceEdit {
  VX_CLASS(TDBVertGridInplaceEditVx, TDBAxisGridInplaceEdit)
 public:
  explicit TDBVertGridInplaceEditVx(TComponent* AOwner);

 protected:
  void KeyDown(Word& Key, TShiftState Shift) override;
};

// A hidden tab stop that stands for the grid's first or last row in the
// form's tab order: it can take the focus exactly when the grid can, hands
// a focus request to the grid and passes a received focus on to it.
class TTabedGridControlVx : public TWinControl {
  VX_CLASS(TTabedGridControlVx, TWinControl)
 public:
  TTabedGridControlVx(TComponent* AOwner, TCustomDBVertGridVx* Grid);
  TCustomDBVertGridVx* Grid() const { return FGrid; }
  bool CanFocus() override;
  void SetFocus() override;

 protected:
  void WMSetFocus(TMessage& Message) override;

 private:
  TCustomDBVertGridVx* FGrid;
};

// The cell under the mouse and, in it, the edit button under the mouse (-1: none).
class TDBVertGridHotTrackSpotVx : public TGridHotTrackSpotVx {
  VX_CLASS(TDBVertGridHotTrackSpotVx, TGridHotTrackSpotVx)
 public:
  TDBVertGridHotTrackSpotVx() = default;
  void Assign(TPersistent* Source) override;
  Integer HotTrackEditButton() const { return FHotTrackEditButton; }
  void SetHotTrackEditButton(Integer Value) { FHotTrackEditButton = Value; }

 private:
  Integer FHotTrackEditButton = -1;
};

// ===========================================================================
// Settings objects of the columns and lines
// ===========================================================================

// The vertical grid's line colours: the data lines follow the grid's row
// and column line options until set.
class TDBVertGridLineParamsVx : public TDBAxisGridLineParamsVx {
  VX_CLASS(TDBVertGridLineParamsVx, TDBAxisGridLineParamsVx)
 public:
  explicit TDBVertGridLineParamsVx(TCustomDBVertGridVx* AGrid);
  TCustomDBVertGridVx* GetGrid() const;

  bool DefaultDataHorzLines() override;
  bool DefaultDataVertLines() override;
  // The own scheme unless default; else themed for a themed label column,
  // flat under themes or for a flat grid, else classic.
  TDBGridLinesColorSchemeVx GetActualColorScheme() override;
  // The boundary colour reads resolved; it is written only when it differs
  // from what the data lines' colours give.
  bool IsDataBoundaryColorStored();
};

// The label column's settings: colours, fill, font, images and lines. Its
// font is the grid's title font. Owned by the grid; the images are not owned.
class TDBVertGridLabelColParamVx : public TPersistent {
  VX_CLASS(TDBVertGridLabelColParamVx, TPersistent)
 public:
  explicit TDBVertGridLabelColParamVx(TCustomDBVertGridVx* Grid);
  ~TDBVertGridLabelColParamVx() override;
  TDBVertGridLabelColParamVx(const TDBVertGridLabelColParamVx&) = delete;
  TDBVertGridLabelColParamVx& operator=(const TDBVertGridLabelColParamVx&) = delete;

  // Copies the published settings through their setters.
  void Assign(TPersistent* Source) override;
  TCustomDBVertGridVx* Grid() const { return FGrid; }

  TColor Color() { return GetColor(); }
  void SetColor(TColor Value);
  TGridCellFillStyleVx FillStyle() const { return FFillStyle; }
  void SetFillStyle(TGridCellFillStyleVx Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value);
  TColor HorzLineColor() { return GetHorzLineColor(); }
  void SetHorzLineColor(TColor Value);
  bool HorzLines() const;
  void SetHorzLines(bool Value);
  bool HorzLinesStored() const { return FHorzLinesStored; }
  void SetHorzLinesStored(bool Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  TColor SecondColor() { return GetSecondColor(); }
  void SetSecondColor(TColor Value);
  TColor VertLineColor() { return GetVertLineColor(); }
  void SetVertLineColor(TColor Value);
  bool VertLines() const;
  void SetVertLines(bool Value);
  bool VertLinesStored() const { return FVertLinesStored; }
  void SetVertLinesStored(bool Value);

  bool DefaultHorzLines() const;
  bool DefaultVertLines() const;
  TFont* DefaultFont() const;
  void RefreshDefaultFont();
  bool IsColorStored() const { return FColor != clDefault; }
  bool IsSecondColorStored() const { return FSecondColor != clDefault; }
  bool IsHorzLineColorStored() const { return FHorzLineColor != clDefault; }
  bool IsVertLineColorStored() const { return FVertLineColor != clDefault; }
  bool IsFontStored() const { return !FParentFont; }

  virtual TColor DefaultHorzLineColor();
  virtual TColor DefaultVertLineColor();
  // cfstDefaultVx reads cfstSolidVx.
  virtual TGridCellFillStyleVx GetActualFillStyle();
  virtual TColor GetColor();
  virtual TColor GetHorzLineColor();
  virtual TColor GetSecondColor();
  virtual TColor GetVertLineColor();

  // Raw values, clDefault when not set.
  TColor StoredColor() const { return FColor; }
  TColor StoredSecondColor() const { return FSecondColor; }
  TColor StoredHorzLineColor() const { return FHorzLineColor; }
  TColor StoredVertLineColor() const { return FVertLineColor; }

 protected:
  void FontChanged(TObject* Sender);

 private:
  void Repaint();
  void Relayout();

  TColor FColor = clDefault;
  TGridCellFillStyleVx FFillStyle = cfstDefaultVx;
  std::unique_ptr<TFont> FFont;
  TCustomDBVertGridVx* FGrid;
  TColor FHorzLineColor = clDefault;
  bool FHorzLines = false;
  bool FHorzLinesStored = false;
  TCustomImageList* FImages = nullptr;
  bool FParentFont = true;
  TColor FSecondColor = clDefault;
  TColor FVertLineColor = clDefault;
  bool FVertLines = false;
  bool FVertLinesStored = false;
};

// The data column's settings: colour, fixed width, font, alignment and the
// row height rules. Owned by the grid.
class TDBVertGridDataColParamsVx : public TPersistent {
  VX_CLASS(TDBVertGridDataColParamsVx, TPersistent)
 public:
  explicit TDBVertGridDataColParamsVx(TCustomDBVertGridVx* Grid);
  ~TDBVertGridDataColParamsVx() override;
  TDBVertGridDataColParamsVx(const TDBVertGridDataColParamsVx&) = delete;
  TDBVertGridDataColParamsVx& operator=(const TDBVertGridDataColParamsVx&) = delete;

  // Copies the published settings through their setters.
  void Assign(TPersistent* Source) override;
  TCustomDBVertGridVx* Grid() const { return FGrid; }

  // clDefault reads the grid's Color.
  TColor Color() const;
  void SetColor(TColor Value);
  TColor StoredColor() const { return FColor; }
  bool IsColorStored() const { return FColor != clDefault; }
  Integer ColWidth() const { return FColWidth; }
  void SetColWidth(Integer Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value);
  bool IsFontStored() const { return !FParentFont; }
  Integer MaxRowHeight() const { return FMaxRowHeight; }
  void SetMaxRowHeight(Integer Value);
  Integer MaxRowLines() const { return FMaxRowLines; }
  void SetMaxRowLines(Integer Value);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  TPersistentAlignmentVx PersistentAlignment() const { return FPersistentAlignment; }
  void SetPersistentAlignment(TPersistentAlignmentVx Value);
  Integer RowHeight() const { return FRowHeight; }
  void SetRowHeight(Integer Value);
  Integer RowLines() const { return FRowLines; }
  void SetRowLines(Integer Value);

  TFont* DefaultFont() const;
  void RefreshDefaultFont();

 protected:
  void FontChanged(TObject* Sender);

 private:
  void SetLayoutValue(Integer& Field, Integer Value);

  TColor FColor = clDefault;
  Integer FColWidth = 0;
  std::unique_ptr<TFont> FFont;
  TCustomDBVertGridVx* FGrid;
  Integer FMaxRowHeight = 0;
  Integer FMaxRowLines = 0;
  bool FParentFont = true;
  TPersistentAlignmentVx FPersistentAlignment = palLeftJustifyVx;
  Integer FRowHeight = 0;
  Integer FRowLines = 0;
};

}  // namespace vx
