#pragma once
// DBGridColumnsVx: the columns of the data grid and what belongs to each:
// the column title with its sort marker and the grid-wide title and column
// defaults, the state of a title cell while it is drawn, the column footers
// with the grid's sum list, the column with its width model, lookup data and
// in-cell buttons, the column collection, the non-owning column list and the
// tree of multi-level titles. The grid control is in DBGridVx.h.
//
// Everything here is for the UI thread.

#include <functional>
#include <memory>
#include <vector>

#include "axisgrid/DBAxisGridsVx.h"
#include "dbfeatures/DBSumLst.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "foundation/MemTreeVx.h"
#include "grids/GridsVx.h"
#include "platform/vcl/Graphics.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomDBGridVx;
class TColumnVx;
class TDBGridColumnsVx;
class TDBGridMultiTitleNodeVx;
class TColumnFooterVx;
class TColumnFootersVx;
class TSTColumnFilterVx;

// ===========================================================================
// Column title and title defaults
// ===========================================================================

// The header cell of a data grid column: the bar title plus the sort marker
// and sort index that title clicks set, and the widths that title drawing
// reserves for the marker, the in-title filter button and the image. Owned
// by its column.
class TColumnTitleVx : public TAxisBarTitleVx {
  VX_CLASS(TColumnTitleVx, TAxisBarTitleVx)
 public:
  explicit TColumnTitleVx(TColumnVx* Column);
  // Also the sort index and then the marker of a column title.
  void Assign(TPersistent* Source) override;
  void RestoreDefaults() override;

  TColumnVx* Column() const;

  TSortMarkerVx SortMarker() const { return FSortMarker; }
  // Keeps the grid's sort-marked list and the sort indexes in step, except
  // inside an update of the collection (the list is rebuilt at its end).
  void SetSortMarker(TSortMarkerVx Value);
  Integer SortIndex() const { return FSortIndex; }
  // Taking an index another title holds swaps the two; see the source.
  void SetSortIndex(Integer Value);
  // One title click: KeepMulti keeps the other columns' markers and runs
  // first state, other direction, none.
  void SetNextSortMarkerValue(bool KeepMulti);

  bool ShowImageAndText() const;
  void SetShowImageAndText(bool Value);
  bool DefaultShowImageAndText() const;
  bool IsShowImageAndTextStored() const { return FShowImageAndTextStored; }

  Integer GetSortMarkingWidth();
  virtual Integer GetFilterButtonAreaWidth();
  Integer ImageAreaWidth();

 private:
  TCustomDBGridVx* DBGrid() const;

  Integer FSortIndex = 0;
  bool FShowImageAndTextStored = false;
  bool FShowImageAndText = false;
  TSortMarkerVx FSortMarker = smNoneVx;
};

// The grid-wide defaults of column titles.
class TColumnTitleDefValuesVx : public TAxisBarCaptionDefValuesVx {
  VX_CLASS(TColumnTitleDefValuesVx, TAxisBarCaptionDefValuesVx)
 public:
  explicit TColumnTitleDefValuesVx(TAxisBarDefValuesVx* AxisBarDefValues)
      : TAxisBarCaptionDefValuesVx(AxisBarDefValues) {}
  void Assign(TPersistent* Source) override;
  bool ShowImageAndText() const { return FShowImageAndText; }
  // Repaints the grid when it changes.
  void SetShowImageAndText(bool Value);

 private:
  bool FShowImageAndText = false;
};

// The data grid's ColumnDefValues: the grid-wide column defaults with title
// defaults of the column kind and owned footer defaults.
class TColumnDefValuesVx : public TCustomColumnDefValuesVx {
  VX_CLASS(TColumnDefValuesVx, TCustomColumnDefValuesVx)
 public:
  explicit TColumnDefValuesVx(TCustomDBAxisGridVx* Grid);
  ~TColumnDefValuesVx() override;
  void Assign(TPersistent* Source) override;

  TColumnFooterDefValuesVx* Footer() const { return FFooter.get(); }
  void SetFooter(TColumnFooterDefValuesVx* Value) { FFooter->Assign(Value); }
  TColumnTitleDefValuesVx* Title() const;
  void SetTitle(TColumnTitleDefValuesVx* Value);

 protected:
  TAxisBarCaptionDefValuesVx* CreateAxisBarCaptionDefValues() override;

 private:
  std::unique_ptr<TColumnFooterDefValuesVx> FFooter;
};

// The state of one title cell while the grid draws it, handed to the style
// object and to drawing events. Owns its font; the column and node are not
// owned.
class TDBGridDrawTitleCellParamsVx : public TPersistent {
  VX_CLASS(TDBGridDrawTitleCellParamsVx, TPersistent)
 public:
  TDBGridDrawTitleCellParamsVx();
  ~TDBGridDrawTitleCellParamsVx() override;
  TDBGridDrawTitleCellParamsVx(const TDBGridDrawTitleCellParamsVx&) = delete;
  TDBGridDrawTitleCellParamsVx& operator=(const TDBGridDrawTitleCellParamsVx&) = delete;

  // Sets the column and node, and MultiTitle from the grid's title settings.
  void InitParams(TColumnVx* AColumn, TDBGridMultiTitleNodeVx* AMultiTitleNode);

  TFont* Font() const { return FFont.get(); }
  TDBGridMultiTitleNodeVx* MultiTitleNode() const { return FMultiTitleNode; }
  TColumnVx* Column() const { return FColumn; }
  bool Down() const { return FDown; }
  bool Highlight() const { return FHighlight; }
  bool MultiTitle() const { return FMultiTitle; }
  bool EndEllipsis() const { return FEndEllipsis; }

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment V) { FAlignment = V; }
  TColor Color() const { return FColor; }
  void SetColor(TColor V) { FColor = V; }
  TColor SecondColor() const { return FSecondColor; }
  void SetSecondColor(TColor V) { FSecondColor = V; }
  const String& Text() const { return FText; }
  void SetText(const String& V) { FText = V; }
  bool CellMultiSelected() const { return FCellMultiSelected; }
  void SetCellMultiSelected(bool V) { FCellMultiSelected = V; }
  bool DrawByThemes() const { return FDrawByThemes; }
  void SetDrawByThemes(bool V) { FDrawByThemes = V; }
  bool DrawByThemesOverLines() const { return FDrawByThemesOverLines; }
  void SetDrawByThemesOverLines(bool V) { FDrawByThemesOverLines = V; }
  bool DrawFilterButton() const { return FDrawFilterButton; }
  void SetDrawFilterButton(bool V) { FDrawFilterButton = V; }
  bool DrawSortIndex() const { return FDrawSortIndex; }
  void SetDrawSortIndex(bool V) { FDrawSortIndex = V; }
  bool HorzBorderInFillStyle() const { return FHorzBorderInFillStyle; }
  void SetHorzBorderInFillStyle(bool V) { FHorzBorderInFillStyle = V; }
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout V) { FLayout = V; }
  TTextOrientationVx Orientation() const { return FOrientation; }
  void SetOrientation(TTextOrientationVx V) { FOrientation = V; }
  TSortMarkerVx SortMarker() const { return FSortMarker; }
  void SetSortMarker(TSortMarkerVx V) { FSortMarker = V; }
  bool Draw3DBorder() const { return FDraw3DBorder; }
  void SetDraw3DBorder(bool V) { FDraw3DBorder = V; }
  bool VertBorderInFillStyle() const { return FVertBorderInFillStyle; }
  void SetVertBorderInFillStyle(bool V) { FVertBorderInFillStyle = V; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool V) { FWordWrap = V; }
  TGridDrawState CellState() const { return FCellState; }
  void SetCellState(TGridDrawState V) { FCellState = V; }
  const TRect& ForeInsideRect() const { return FForeInsideRect; }
  void SetForeInsideRect(const TRect& V) { FForeInsideRect = V; }
  Integer ForeXDataOffset() const { return FForeXDataOffset; }
  void SetForeXDataOffset(Integer V) { FForeXDataOffset = V; }
  Integer ForeYDataOffset() const { return FForeYDataOffset; }
  void SetForeYDataOffset(Integer V) { FForeYDataOffset = V; }
  // The grid sets these before it draws the cell.
  void SetDown(bool V) { FDown = V; }
  void SetHighlight(bool V) { FHighlight = V; }
  void SetEndEllipsis(bool V) { FEndEllipsis = V; }
  void SetMultiTitle(bool V) { FMultiTitle = V; }

 private:
  std::unique_ptr<TFont> FFont;
  TDBGridMultiTitleNodeVx* FMultiTitleNode = nullptr;
  TColumnVx* FColumn = nullptr;
  TAlignment FAlignment = taLeftJustify;
  TColor FColor = clBtnFace;
  TColor FSecondColor = clBtnFace;
  String FText;
  bool FCellMultiSelected = false;
  bool FDown = false;
  bool FDrawByThemes = false;
  bool FDrawByThemesOverLines = false;
  bool FDrawFilterButton = false;
  bool FDrawSortIndex = false;
  bool FHighlight = false;
  bool FHorzBorderInFillStyle = false;
  TTextLayout FLayout = tlTop;
  bool FMultiTitle = false;
  TTextOrientationVx FOrientation = tohHorizontal;
  TSortMarkerVx FSortMarker = smNoneVx;
  bool FDraw3DBorder = false;
  bool FVertBorderInFillStyle = false;
  bool FWordWrap = false;
  TGridDrawState FCellState;
  TRect FForeInsideRect{};
  Integer FForeXDataOffset = 0;
  Integer FForeYDataOffset = 0;
  bool FEndEllipsis = false;
};

// ===========================================================================
// Column footers and the grid sum list
// ===========================================================================

// What a footer cell shows.
enum TFooterValueType { fvtNon, fvtSum, fvtAvg, fvtCount, fvtFieldValue, fvtStaticText };
VX_ENUM_NAMES(TFooterValueType, fvtNon, fvtSum, fvtAvg, fvtCount, fvtFieldValue, fvtStaticText)

// The footer properties that received a value of their own (bits 1, 2, 4, 8).
enum TColumnFooterVxValue { cvFooterAlignment, cvFooterFont, cvFooterColor, cvFooterToolTips };
VX_ENUM_NAMES(TColumnFooterVxValue, cvFooterAlignment, cvFooterFont, cvFooterColor, cvFooterToolTips)
using TColumnFooterValues = TSet<TColumnFooterVxValue, 4>;
VX_SET_NAME(TColumnFooterValues)

// A column's footer cell: what it shows (nothing, a sum, an average, a
// record count, a field of the current record or a fixed text) and how it
// looks. Alignment, colour, font and tool tips follow their defaults (the
// field, the grid's footer colour and font, the grid's column defaults)
// until set. A sum, average or count footer owns one item of the grid's
// sum list, which it frees when it goes or stops needing it. The column is
// not owned.
class TColumnFooterVx : public TCollectionItem {
  VX_CLASS(TColumnFooterVx, TCollectionItem)
 public:
  // In a TColumnFootersVx the column is the collection's; with a nil
  // collection (the column's single footer) it is told with SetColumn.
  explicit TColumnFooterVx(TCollection* Collection);
  // The column's single footer, outside any collection.
  explicit TColumnFooterVx(TColumnVx* Column);
  ~TColumnFooterVx() override;
  // From another footer: alignment, colour and font where the source set
  // them, then the rest and the source's effective tool tips.
  void Assign(TPersistent* Source) override;
  // Clears the assigned values; the font follows the grid's again.
  virtual void RestoreDefaults();

  TColumnVx* Column() const;
  void SetColumn(TColumnVx* Value);

  TColumnFooterValues AssignedValues() const { return FAssignedValues; }
  TAlignment Alignment() const;
  void SetAlignment(TAlignment Value);
  TColor Color() const;
  void SetColor(TColor Value);
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& Value);
  bool EndEllipsis() const { return FEndEllipsis; }
  void SetEndEllipsis(bool Value);
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& Value);
  // Without an assigned font the default font is copied in first.
  TFont* Font();
  void SetFont(TFont* Value);
  bool ToolTips() const;
  void SetToolTips(bool Value);
  const String& Value() const { return FValue; }
  void SetValue(const String& Value);
  TFooterValueType ValueType() const { return FValueType; }
  void SetValueType(TFooterValueType Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);

  TAlignment DefaultAlignment() const;
  TColor DefaultColor() const;
  // Nil for a footer without a column.
  TFont* DefaultFont() const;
  bool DefaultToolTips() const;
  bool IsAlignmentStored() const;
  bool IsColorStored() const;
  bool IsFontStored() const;
  bool IsToolTipsStored() const;

  // Copies the default font in, unless the footer has its own.
  void RefreshDefaultFont();
  // Keeps the footer's item in the grid's sum list in step with the value type.
  virtual void EnsureSumValue();
  // The item's SumValue as a currency Variant; Null without an item.
  Variant GetSumValue() const;
  // The footer's item in the grid's sum collection, or nil.
  TDBSum* DBSum() const { return FDBSum; }

 private:
  void Init();
  void FreeDBSum();
  void FontChanged(TObject* Sender);
  void ColumnChanged(bool AllItems);
  TCustomDBGridVx* GridOfColumn() const;

  TAlignment FAlignment = taLeftJustify;
  TColumnFooterValues FAssignedValues;
  TColor FColor = clWindow;
  TColumnVx* FColumn = nullptr;
  String FDisplayFormat;
  bool FEndEllipsis = false;
  String FFieldName;
  std::unique_ptr<TFont> FFont;
  bool FToolTips = false;
  String FValue;
  TFooterValueType FValueType = fvtNon;
  bool FWordWrap = false;
  TDBSum* FDBSum = nullptr;
};

// The further footers of a column (one per footer row); owned by the column.
class TColumnFootersVx : public TCollection {
  VX_CLASS(TColumnFootersVx, TCollection)
 public:
  TColumnFootersVx(TColumnVx* Column, TCollectionItemClass ItemClass);
  TColumnFooterVx* Add();
  TColumnFooterVx* Items(Integer Index) const;
  // Assigns Value to the footer at Index.
  void SetItems(Integer Index, TColumnFooterVx* Value);
  TColumnVx* Column() const { return FColumn; }
  TPersistent* GetOwner() override;

 private:
  TColumnVx* FColumn;
};

// The grid's sum list, owned by the grid: a sum producer that starts
// inactive, works also at design time but never takes over the data set's
// events there, and recalculates only for a grid that is not loading.
class TDBGridVxSumList : public TDBSumListProducer {
  VX_CLASS(TDBGridVxSumList, TDBSumListProducer)
 public:
  explicit TDBGridVxSumList(TComponent* AOwner);
  // Copies the settings only: see the source.
  void Assign(TPersistent* Source) override;
  bool GetActive() const { return Active(); }
  void ReturnEvents() override;
  void RecalcAll() override;
  void SetDataSetEvents() override;

 protected:
  // A footer naming a field the data set lacks shows 0; it must not make
  // the data set's own operations fail.
  bool SkipMissingFields() const override { return true; }

 private:
  bool OwnerDesigning() const;
};

// ===========================================================================
// Column
// ===========================================================================

// A column's lookup description; with an in-memory table under the grid it
// also keeps the lookup value of every view row (Empty until first read).
class TDBGridColumnLookupDataVx : public TDBLookupDataVx {
  VX_CLASS(TDBGridColumnLookupDataVx, TDBLookupDataVx)
 public:
  explicit TDBGridColumnLookupDataVx(TCollectionItem* AColumn) : TDBLookupDataVx(AColumn) {}
  // Whether the grid reads an in-memory table, whose rows the cache follows.
  bool LookupValuesCached() const;
  std::vector<Variant>& LookupValues() { return FLookupValues; }
  // Refreshes the list cache and has the grid show the new texts.
  void RefreshLookupData();

 private:
  std::vector<Variant> FLookupValues;
};

// An in-cell button of a data grid column.
class TDBGridCellButtonVx : public TCellButtonVx {
  VX_CLASS(TDBGridCellButtonVx, TCellButtonVx)
 public:
  explicit TDBGridCellButtonVx(TCollection* Collection) : TCellButtonVx(Collection) {}
};

// The in-cell buttons of a data grid column, typed for the column's buttons.
class TDBGridCellButtonsVx : public TCellButtonsVx {
  VX_CLASS(TDBGridCellButtonsVx, TCellButtonsVx)
 public:
  TDBGridCellButtonsVx(TPersistent* Owner, TCollectionItemClass ItemClass) : TCellButtonsVx(Owner, ItemClass) {}
  TDBGridCellButtonVx* Add() { return static_cast<TDBGridCellButtonVx*>(TCellButtonsVx::Add()); }
  TDBGridCellButtonVx* CellButton(Integer Index) const {
    return static_cast<TDBGridCellButtonVx*>(TCellButtonsVx::Items(Index));
  }
};

// The data grid's data link: also refreshes the scroll bars when the data
// set opens or closes.
class TGridDataLinkVx : public TAxisGridDataLinkVx {
  VX_CLASS(TGridDataLinkVx, TAxisGridDataLinkVx)
 public:
  explicit TGridDataLinkVx(TCustomDBAxisGridVx* AGrid) : TAxisGridDataLinkVx(AGrid) {}

 protected:
  void ActiveChanged() override;
};

// Where a column sits in the grid's row panel (several lines of cells per
// record), in pixels; computed by the collection's row-panel layout.
struct TColumnVxInRowPanelPlacement {
  Integer Left = 0;
  Integer Top = 0;
  Integer Width = 0;
  Integer Height = 0;
  Integer DataCellLeft = 0;
  Integer DataCellWidth = 0;
};

// The common base of the columns of the data grid: an axis bar with a width
// model of its own.
class TBaseColumnVx : public TAxisBarVx {
  VX_CLASS(TBaseColumnVx, TAxisBarVx)
 public:
  // In a data grid's collection outside an update, the grid's layout stays
  // locked from before the bar is made: until the column's own parts exist
  // the grid must not lay out with it. The most derived constructor ends the
  // lock with EndConstructionLayout.
  explicit TBaseColumnVx(TCollection* Collection);
  virtual Integer GetWidth() = 0;
  virtual void SetWidth(Integer Value) = 0;
  virtual Integer GetMinWidth() = 0;
  virtual Integer GetMaxWidth() = 0;
  Integer Width() { return GetWidth(); }

 protected:
  void EndConstructionLayout();

 private:
  static TCollection* BeginConstructionLayout(TCollection* Collection);
  static TCustomDBAxisGridVx* TakeConstructionLayout();

  TCustomDBAxisGridVx* FConstructionLayoutGrid = nullptr;
};

using TColumnGetCellParamsEventVx =
    std::function<void(TObject* Sender, bool EditMode, TAxisColCellParamsVx* Params)>;
using TColumnAdvDrawDataCellEventVx =
    std::function<void(TCustomDBGridVx* Sender, const TGridCoord& Cell, const TGridCoord& AreaCell, TColumnVx* Column,
                       const TRect& ARect, TAxisColCellParamsVx*& Params, bool& Processed)>;
using TColumnCheckDrawRequiredStateEventVx =
    std::function<void(TObject* Sender, const String& Text, bool& DrawState)>;
using TColumnDataHintShowEventVx =
    std::function<void(TCustomDBGridVx* Sender, const TPoint& CursorPos, const TGridCoord& Cell,
                       const TPoint& InCellCursorPos, TColumnVx* Column, TDBAxisGridDataHintParamsVx*& Params,
                       bool& Processed)>;
using TColumnDropDownBoxApplyTextFilterEventVx =
    std::function<void(TCustomDBGridVx* Sender, TColumnVx* Column, TDataSet* DataSet, const String& FieldName,
                       TLSAutoFilterTypeVx Operation, const String& FilterText)>;
using TColumnKeyValueEventVx = std::function<void(TCustomDBGridVx* Sender, TColumnVx* Column, Variant& KeyValue)>;
using TColumnHintShowPauseEventVx =
    std::function<void(TCustomDBGridVx* Sender, const TPoint& CursorPos, const TGridCoord& Cell,
                       const TPoint& InCellCursorPos, TColumnVx* Column, Integer& HintPause, bool& Processed)>;

// The group footers the grouping builds, with TGroupFooterValueTypeVx, the
// aggregate of a footer item, are declared in DBGridVxGrouping.h.
class TGridDataGroupFooterVx;
class TGridDataGroupFooterColumnItemVx;
class TGroupDataTreeNodeVx;

using TGridDataGroupFooterItemAggregateValueEvent =
    std::function<void(TCustomDBGridVx* Grid, TColumnVx* Column, TGridDataGroupFooterVx* GroupFooter,
                       TGridDataGroupFooterColumnItemVx* FooterColumnItem, Variant& AValue,
                       TGroupDataTreeNodeVx* Node, bool& Processed)>;
using TGridDataGroupFooterItemFinalizeValueEvent =
    std::function<void(TCustomDBGridVx* Grid, TColumnVx* Column, TGridDataGroupFooterVx* GroupFooter,
                       TGridDataGroupFooterColumnItemVx* FooterColumnItem, Variant& AValue, bool& Processed)>;
using TGridDataGroupFooterItemToDisplayTextEvent =
    std::function<void(TCustomDBGridVx* Grid, TColumnVx* Column, TGridDataGroupFooterVx* GroupFooter,
                       TGridDataGroupFooterColumnItemVx* FooterColumnItem, Variant& AValue, String& DisplayValue,
                       bool& Processed)>;
using TColumnFillSTFilterListValuesEventVx =
    std::function<void(TCustomDBGridVx* Sender, TColumnVx* Column, TStrings* Items, bool& Processed)>;
using TColumnGroupGetKeyValueAsTextEventVx =
    std::function<void(TCustomDBGridVx* Sender, TGroupDataTreeNodeVx* GroupDataTreeNode, const Variant& KeyValue,
                       String& KeyValueAsText)>;

// A data grid column: an axis bar with its width model (width, minimum,
// maximum, auto-fit share), its place in the row panel, a title with sort
// marker, a footer and a footer collection, and a filter-row expression.
// Owned by the grid's column collection; owns its footers and filter.
class TColumnVx : public TBaseColumnVx {
  VX_CLASS(TColumnVx, TBaseColumnVx)
 public:
  explicit TColumnVx(TCollection* Collection);
  ~TColumnVx() override;
  // From another column: see the source for what is copied.
  void Assign(TPersistent* Source) override;

  TCustomDBGridVx* Grid() const;
  TColumnTitleVx* Title() const;
  void SetTitle(TColumnTitleVx* Value);
  TDBGridColumnLookupDataVx* LookupParams() const;
  TDBGridCellButtonsVx* CellButtons() const;
  void SetCellButtons(TDBGridCellButtonsVx* Value) { TBaseColumnVx::SetCellButtons(Value); }
  const TColumnVxInRowPanelPlacement& RowPlacement() const { return FRowPlacement; }
  TColumnVxInRowPanelPlacement& RowPlacementRef() { return FRowPlacement; }

  // The stored width when one was set, else DefaultWidth.
  Integer GetWidth() override;
  // -1 leaves the width alone; a stored width is clamped to MinWidth and
  // MaxWidth.
  void SetWidth(Integer Value) override;
  Integer GetMinWidth() override { return FMinWidth; }
  Integer GetMaxWidth() override { return FMaxWidth; }
  Integer MinWidth() const { return FMinWidth; }
  void SetMinWidth(Integer Value);
  Integer MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(Integer Value);
  // The width the grid's width optimisation found: the data in it is capped
  // at MaxWidth already, but a footer that needs more keeps its width.
  void SetOptimizedWidth(Integer Value);
  bool AutoFitColWidth() const { return FAutoFitColWidth; }
  void SetAutoFitColWidth(bool Value);
  // The width auto-fit keeps the proportion of.
  Integer InitWidth() const { return FInitWidth; }
  void SetInitWidth(Integer Value);
  bool NotInWidthRange() const { return FNotInWidthRange; }
  void SetNotInWidthRange(bool Value) { FNotInWidthRange = Value; }
  // 64 without a grid; the grid's default column width without a field;
  // else the field's display width in the column font's digits.
  Integer DefaultWidth();
  bool IsWidthStored();
  // W within MaxWidth and MinWidth.
  Integer AllowableWidth(Integer W) const;
  // Width plus the grid's extra first-column width for the first visible column.
  Integer FullWidth();
  virtual void OptimizeWidth();

  Integer InRowLinePos() const { return FRowLine < 0 ? 0 : FRowLine; }
  void SetInRowLinePos(Integer Value);
  Integer InRowLineHeight() const { return FHeight <= 0 ? 1 : FHeight; }
  void SetInRowLineHeight(Integer Value);
  Integer InRowTabIndex() const { return FInRowTabIndex; }
  bool IsInRowLinePosStored() const { return InRowLinePos() != 0; }
  bool IsInRowLineHeightStored() const { return InRowLineHeight() != 1; }

  bool HideDuplicates() const { return FHideDuplicates; }
  virtual void SetHideDuplicates(bool Value);

  TColumnFooterVx* Footer() const { return FFooter.get(); }
  void SetFooter(TColumnFooterVx* Value);
  TColumnFootersVx* Footers() const { return FFooters.get(); }
  void SetFooters(TColumnFootersVx* Value);
  // Footers[Index] when in range, else the single Footer.
  TColumnFooterVx* UsedFooter(Integer Index) const;
  void EnsureSumValue();
  TSTColumnFilterVx* STFilter() const { return FSTFilter.get(); }
  void SetSTFilter(TSTColumnFilterVx* Value);

  // Raised by the grid's drawing, hints, duplicate check and grouping.
  const TColumnAdvDrawDataCellEventVx& OnAdvDrawDataCell() const { return FOnAdvDrawDataCell; }
  void SetOnAdvDrawDataCell(TColumnAdvDrawDataCellEventVx V) { FOnAdvDrawDataCell = std::move(V); }
  const TColumnCheckDrawRequiredStateEventVx& OnCheckDrawRequiredState() const { return FOnCheckDrawRequiredState; }
  void SetOnCheckDrawRequiredState(TColumnCheckDrawRequiredStateEventVx V) { FOnCheckDrawRequiredState = std::move(V); }
  const TColumnDataHintShowEventVx& OnDataHintShow() const { return FOnDataHintShow; }
  void SetOnDataHintShow(TColumnDataHintShowEventVx V) { FOnDataHintShow = std::move(V); }
  const TColumnDropDownBoxApplyTextFilterEventVx& OnDropDownBoxApplyTextFilter() const {
    return FOnDropDownBoxApplyTextFilter;
  }
  void SetOnDropDownBoxApplyTextFilter(TColumnDropDownBoxApplyTextFilterEventVx V) {
    FOnDropDownBoxApplyTextFilter = std::move(V);
  }
  const TColumnKeyValueEventVx& OnGetHideDuplicatesValue() const { return FOnGetHideDuplicatesValue; }
  void SetOnGetHideDuplicatesValue(TColumnKeyValueEventVx V) { FOnGetHideDuplicatesValue = std::move(V); }
  const TColumnKeyValueEventVx& OnGroupGetKeyValue() const { return FOnGroupGetKeyValue; }
  void SetOnGroupGetKeyValue(TColumnKeyValueEventVx V) { FOnGroupGetKeyValue = std::move(V); }
  const TColumnHintShowPauseEventVx& OnHintShowPause() const { return FOnHintShowPause; }
  void SetOnHintShowPause(TColumnHintShowPauseEventVx V) { FOnHintShowPause = std::move(V); }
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
  const TColumnFillSTFilterListValuesEventVx& OnFillSTFilterListValues() const { return FOnFillSTFilterListValues; }
  void SetOnFillSTFilterListValues(TColumnFillSTFilterListValuesEventVx V) { FOnFillSTFilterListValues = std::move(V); }
  const TColumnGroupGetKeyValueAsTextEventVx& OnGroupGetKeyValueAsText() const { return FOnGroupGetKeyValueAsText; }
  void SetOnGroupGetKeyValueAsText(TColumnGroupGetKeyValueAsTextEventVx V) { FOnGroupGetKeyValueAsText = std::move(V); }
  // Whether a group footer of the given kind can aggregate this column's field.
  bool CanApplyAggregateFunction(TGroupFooterValueTypeVx FooterValueType);
  // The grid decides whether the edit button of a cell is drawn.
  bool IsDrawEditButton(Integer Col, Integer Row) override;
  // The handler filters the drop-down list; without one the bar's default does.
  void DropDownBoxApplyTextFilter(TDataSet* DataSet, const String& FieldName, TLSAutoFilterTypeVx Operation,
                                  const String& FilterText) override;

  // With an active lookup over an in-memory table view, the text comes from
  // the per-row cache, which is filled on first read.
  String DisplayText() override;
  TAlignment DefaultAlignment() override;
  Variant GetLookupValue();
  virtual Variant InternalGetLookupValue(Integer Row);
  // Keeps the per-row lookup cache in step with the in-memory table's view.
  void MTViewDataEvent(Integer RowNum, TMTViewEventTypeVx Event, Integer OldRowNum);
  void RecordChanged(TField* Field) override;
  Integer GetCellEditorLeftMargin() override;
  // Caches CalcInplaceEditorButtonHeight for the in-cell buttons; the
  // grid's layout calls it for every column.
  void UpdateInplaceEditorButtonHeight() { FInplaceEditorButtonHeight = CalcInplaceEditorButtonHeight(); }
  // The row height the column's text or picture needs when the grid fits
  // row heights to their contents; else the grid's standard row height.
  Integer CalcRowHeight() override;
  String GetTextValue(bool IsDisplayText) override;

  const TColumnGetCellParamsEventVx& OnGetCellParams() const { return FOnGetCellParams; }
  // Repaints the grid: a std::function cannot tell whether the code changed.
  void SetOnGetCellParams(const TColumnGetCellParamsEventVx& Value);

  TField* GetField() override;
  void SetField(TField* Value) override;
  void Changed(bool AllItems) override;
  void GetColCellParams(bool EditMode, TAxisColCellParamsVx* Params) override;
  Integer GetCellHeight(Integer Row) override;
  bool CurLineWordWrap(Integer RowHeight) override;
  Integer DefaultCellHeight() override;
  void SetTextArea(TRect& R) override;

  // The distinct values of the column's field, made on first use from the
  // in-memory table under the grid; dropped when the data link opens or closes.
  TInterfacePtr<IMemTableDataFieldValueListVx> GetCurrentFieldValueList();
  void ReleaseFieldValueList() { FFieldValueList = nullptr; }

  // Scratch flags of the grid while it paints a column with HideDuplicates.
  std::vector<Byte>& CheckedDuplicates() { return FCheckedDuplicates; }

 protected:
  void DefineProperties(TFiler* Filer) override;
  TAxisBarTitleVx* CreateTitle() override;
  TDBLookupDataVx* CreateLookupData() override;
  TCellButtonsVx* CreateCellButtons() override;
  void SpecRowChanged(TObject* Sender) override;
  virtual TColumnFooterVx* CreateFooter();
  virtual TColumnFootersVx* CreateFooters();
  virtual TSTColumnFilterVx* CreateSTFilter();

 private:
  TDBGridColumnsVx* Columns() const;
  void StoreWidth(Integer Value);
  void ReadInRowLinePos(TReader* Reader);
  void WriteInRowLinePos(TWriter* Writer);
  void ReadInRowLineHeight(TReader* Reader);
  void WriteInRowLineHeight(TWriter* Writer);

  std::vector<Byte> FCheckedDuplicates;
  TInterfacePtr<IMemTableDataFieldValueListVx> FFieldValueList;
  std::unique_ptr<TColumnFooterVx> FFooter;
  std::unique_ptr<TColumnFootersVx> FFooters;
  Integer FHeight = 0;
  bool FHideDuplicates = false;
  Integer FInRowTabIndex = 0;
  Integer FMaxWidth = 0;
  Integer FMinWidth = 0;
  bool FNotInWidthRange = false;
  Integer FRowLine = 0;
  std::unique_ptr<TSTColumnFilterVx> FSTFilter;
  Integer FWidth = 0;
  TColumnGetCellParamsEventVx FOnGetCellParams;
  TColumnAdvDrawDataCellEventVx FOnAdvDrawDataCell;
  TColumnCheckDrawRequiredStateEventVx FOnCheckDrawRequiredState;
  TColumnDataHintShowEventVx FOnDataHintShow;
  TColumnDropDownBoxApplyTextFilterEventVx FOnDropDownBoxApplyTextFilter;
  TColumnKeyValueEventVx FOnGetHideDuplicatesValue;
  TColumnKeyValueEventVx FOnGroupGetKeyValue;
  TColumnHintShowPauseEventVx FOnHintShowPause;
  TGridDataGroupFooterItemAggregateValueEvent FOnDataGroupFooterAggregateValue;
  TGridDataGroupFooterItemFinalizeValueEvent FOnDataGroupFooterFinalizeValue;
  TGridDataGroupFooterItemToDisplayTextEvent FOnDataGroupFooterToDisplayText;
  TColumnFillSTFilterListValuesEventVx FOnFillSTFilterListValues;
  TColumnGroupGetKeyValueAsTextEventVx FOnGroupGetKeyValueAsText;
  bool FAutoFitColWidth = true;
  Integer FInitWidth = 0;
  TColumnVxInRowPanelPlacement FRowPlacement;
};

// The column class of the published grid; adds no state.
class TDBGridColumnVx : public TColumnVx {
  VX_CLASS(TDBGridColumnVx, TColumnVx)
 public:
  explicit TDBGridColumnVx(TCollection* Collection) : TColumnVx(Collection) {}
};

// The column's DisplayFormat, else the field's for numeric, date-time and
// time-stamp fields, else empty.
String GetColumnDisplayFormat(TColumnVx* Column);

// ===========================================================================
// Column collection
// ===========================================================================

// The data grid's columns, owned by the grid. Keeps the grid's layout in
// step with column changes, lays the columns out in the row panel,
// distributes the grid width among auto-fit columns, scales widths and
// answers the grid's keyboard navigation questions.
class TDBGridColumnsVx : public TBaseColumnsVx {
  VX_CLASS(TDBGridColumnsVx, TBaseColumnsVx)
 public:
  TDBGridColumnsVx(TCustomDBGridVx* Grid, TCollectionItemClass ColumnClass);

  TColumnVx* Add();
  TColumnVx* Columns(Integer Index) const;
  void SetColumns(Integer Index, TColumnVx* Value);
  TColumnVx* operator[](Integer Index) const { return Columns(Index); }
  TCustomDBGridVx* Grid() const;

  void AddAllColumns(bool DeleteExisting) { AddAllBars(DeleteExisting); }
  void RebuildColumns() { AddAllColumns(true); }
  TColumnVx* FindColumnByName(const String& ColumnName) const;
  void GetColumnNames(TStrings* List) const { GetBarNames(List); }
  // Looks at the single Footer of each column only.
  bool ExistFooterValueType(TFooterValueType AFooterValueType) const;

  void ActiveChanged() override;
  // Column by column; a collection no grid shows (one loaded from a stream
  // or file) also hands over its columns' filter settings, which a column's
  // own Assign leaves behind.
  void Assign(TPersistent* Source) override;
  void RelayoutCellsInRowPanel();
  void ScaleWidths(Integer Multiplier, Integer Divisor);
  void FixupAutoFitColWidths(Integer GridWidth);

  TColumnVx* GetNextTabColumn(TColumnVx* ForColumn, bool GoForward);
  TColumnVx* GetNextHorzColumn(TColumnVx* ForColumn, bool GoForward, bool TillTheLastCol, bool CheckTabStop);
  TColumnVx* GetNextVertColumn(TColumnVx* ForColumn, bool GoForward);
  TColumnVx* GetTopColumn(TColumnVx* ForColumn);
  TColumnVx* GetBottomColumn(TColumnVx* ForColumn);
  TColumnVx* GetFirstTabColumn();
  TColumnVx* GetLastTabColumn();

  TColumnVx* UpDownBaseColumn() const { return FUpDownBaseColumn; }
  void SetUpDownBaseColumn(TColumnVx* Value) { FUpDownBaseColumn = Value; }
  TColumnVx* FirstScrollVisibleColumn() const { return FFirstScrollVisibleColumn; }
  TColumnVx* FirstFrozenVisibleColumn() const { return FFirstFrozenVisibleColumn; }
  TColumnVx* FirstContraVisibleColumn() const { return FFirstContraVisibleColumn; }
  TColumnVx* LastScrollVisibleColumn() const { return FLastScrollVisibleColumn; }
  TColumnVx* LastFrozenVisibleColumn() const { return FLastFrozenVisibleColumn; }
  TColumnVx* LastContraVisibleColumn() const { return FLastContraVisibleColumn; }
  // The grid's layout fills the first and last visible columns of its areas.
  void SetVisibleAreaColumns(TColumnVx* FirstScroll, TColumnVx* LastScroll, TColumnVx* FirstFrozen,
                             TColumnVx* LastFrozen, TColumnVx* FirstContra, TColumnVx* LastContra);

 protected:
  void Update(TCollectionItem* Item) override;

 private:
  TColumnVx* FUpDownBaseColumn = nullptr;
  TColumnVx* FFirstScrollVisibleColumn = nullptr;
  TColumnVx* FFirstFrozenVisibleColumn = nullptr;
  TColumnVx* FFirstContraVisibleColumn = nullptr;
  TColumnVx* FLastScrollVisibleColumn = nullptr;
  TColumnVx* FLastFrozenVisibleColumn = nullptr;
  TColumnVx* FLastContraVisibleColumn = nullptr;
};

// An ordered list of columns that does not own them: the grid's visible
// columns, its sort-marked columns and column selections.
class TColumnsVxList : public TAxisBarsVxList {
  VX_CLASS(TColumnsVxList, TAxisBarsVxList)
 public:
  TColumnsVxList() = default;
  TColumnVx* Columns(Integer Index) const;
  void SetColumns(Integer Index, TColumnVx* Value);
  TColumnVx* operator[](Integer Index) const { return Columns(Index); }
};

// ===========================================================================
// Multi-title tree
// ===========================================================================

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

}  // namespace vx
