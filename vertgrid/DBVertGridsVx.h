#pragma once
// DBVertGridsVx: the vertical grid, which shows the current record of a data
// set as rows of fields: a label column with each row's caption on the left
// and a data column with the field's value on the right. A field row is an
// axis bar laid along the grid's vertical axis. This header holds the field
// rows with their labels and grid-wide defaults, the rows collection, the
// companions that live beside the rows, the settings objects of the two
// columns and of the lines, and the grid control.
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

// ===========================================================================
// The vertical grid control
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

// --- selection -------------------------------------------------------------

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

// --- end of selection ------------------------------------------------------

// --- search panel ----------------------------------------------------------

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

// --- end of search panel ---------------------------------------------------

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

  // --- row mapping ----------------------------------------------------------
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

  // --- editing rules -------------------------------------------------------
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

  // --- layout ----------------------------------------------------------------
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

  // --- data link reactions -------------------------------------------------
  void LinkActive(bool Value) override;
  void DataChanged() override;
  void RecordChanged(TField* Field) override;
  void Scroll(Integer Distance) override;
  void LookupStateChanged(TAxisBarVx* Bar) override;
  void UpdateActive() override;
  void CancelEditing() override;

  // --- events ------------------------------------------------------------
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

  // --- hooks of the row filter, categories and search panel -------------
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

  // --- sizing and scroll bars -----------------------------------------------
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

  // --- selection -----------------------------------------------------------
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
  // --- end of selection ----------------------------------------------------

  // --- search panel --------------------------------------------------------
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
  // --- end of search panel -------------------------------------------------
  // ===== Row categories and the rows' sort order ===========================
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
  // ===== end of row categories =============================================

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

 public:
  // The data link's handling of data-set actions; false without a link.
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;

 protected:
  // Leaving the grid: with dgvhCancelOnExit an untouched inserted record is
  // cancelled, else the editor's value goes to the record; on a failure the
  // grid takes the focus back and the error passes on.
  void DoExit() override;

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
