/*
 * Gives the grid its event vocabulary: a std::function alias for each handler signature, and an
 * X-macro list that turns each event line into storage and accessors inside the grid class.
 * Expanding the list with VX_GRID_EVENT makes one private field, one const reader and one setter
 * per line. The handler names are looked up where the list is expanded, so the macros can stand
 * above the aliases. An event with no handler is an empty std::function, and calling one throws
 * std::bad_function_call, so raising code has to test it first. Handlers answer through reference
 * parameters such as Processed, RowHeight or Text.
 */
#pragma once
// The data grid's event types: what the grid's drawing, input, grouping
// and panel code raises, and the docking events the platform does not;
// and VX_GRID_EVENT, how the grid declares an event. An event is a handler
// held in the private field F<Name>, read through <Name>() and assigned
// through Set<Name>(), the pair the published interface registers.

#include <functional>
#include <utility>

#include "dbgrid/DBGridCellParamsVx.h"
#include "dbgrid/DBGridCenterVx.h"
#include "dbgrid/DBGridColumnsVx.h"
#include "dbgrid/DBGridDetailPanelVx.h"
#include "dbgrid/DBGridGroupingPartVx.h"
#include "dbgrid/DBGridVxToolCtrls.h"
#include "platform/vcl/Controls.h"

// Declares event Name of handler type Type; the class goes on public.
#define VX_GRID_EVENT(Type, Name)              \
 private:                                      \
  Type F##Name;                                \
                                               \
 public:                                       \
  const Type& Name() const { return F##Name; } \
  void Set##Name(Type Value) { F##Name = std::move(Value); }

// The events of the grid's parts, as X(Type, Name) lines; the grid declares
// them with VX_DBGRID_EVENTS(VX_GRID_EVENT). OnColumnMoved's FromIndex and
// ToIndex are data column indexes.
#define VX_DBGRID_EVENTS(X)                                                       \
  X(TDBGridVxAdvDrawColumnDataEvent, OnAdvDrawDataCell)                           \
  X(TDBGridVxBuildIndicatorTitleMenu, OnBuildIndicatorTitleMenu)                  \
  X(TDBGridVxClickEvent, OnCellClick)                                             \
  X(TDBGridVxClickEvent, OnTitleClick)                                            \
  X(TGridVxCellMouseEvent, OnIndicatorTitleMouseDown)                             \
  X(TCheckTitleVxBtnEvent, OnCheckButton)                                         \
  X(TDBGridVxCheckRowHaveDetailPanelEvent, OnCheckRowHaveDetailPanel)             \
  X(TMovedEvent, OnColumnMoved)                                                   \
  X(TGridDataGroupFooterItemAggregateValueEvent, OnDataGroupFooterAggregateValue) \
  X(TGridDataGroupFooterItemFinalizeValueEvent, OnDataGroupFooterFinalizeValue)   \
  X(TGridDataGroupFooterItemToDisplayTextEvent, OnDataGroupFooterToDisplayText)   \
  X(TDBGridVxDataGroupGetGroupRowParamsEvent, OnDataGroupGetRowParams)            \
  X(TDBGridVxDataGroupGetGroupFooterParamsEvent, OnDataGroupGetFooterParams)      \
  X(TDrawColumnVxCellEvent, OnDrawColumnCell)                                     \
  X(TDrawDataCellEvent, OnDrawDataCell)                                           \
  X(TDrawFooterCellEvent, OnDrawFooterCell)                                       \
  X(TDBGridVxDataHintShowEvent, OnDataHintShow)                                   \
  X(TDBGridDrawTitleEventVx, OnDrawTitleCell)                                     \
  X(TGetBtnVxParamsEvent, OnGetBtnParams)                                         \
  X(TGetCellVxParamsEvent, OnGetCellParams)                                       \
  X(TGetFooterParamsEvent, OnGetFooterParams)                                     \
  X(TGetDBGridVxRowHeightEvent, OnGetRowHeight)                                   \
  X(TDBGridGetDrawTitleParamsEventVx, OnGetTitleParams)                           \
  X(TDBGridVxHintShowPauseEvent, OnHintShowPause)                                 \
  X(TGridMoveRecordsEventVx, OnMoveRecords)                                       \
  X(TDBGridNavigatorPanelButtonClickEventVx, OnNavigatorPanelButtonClick)         \
  X(TTitleVxClickEvent, OnTitleBtnClick)                                          \
  X(TNotifyEvent, OnApplyFilter)                                                  \
  X(TNotifyEvent, OnColEnter)                                                     \
  X(TNotifyEvent, OnColExit)                                                      \
  X(TNotifyEvent, OnColWidthsChanged)                                             \
  X(TStartDockEventVx, OnStartDock)                                               \
  X(TEndDockEventVx, OnEndDock)

namespace vx {

// The handler types pass the grid by pointer, so a declaration is enough, and the header that
// defines the grid can include this one without a cycle. As an example of the expansion, the line
// X(TNotifyEvent, OnColEnter) yields the field FOnColEnter, the reader OnColEnter() and the setter
// SetOnColEnter(). The setter takes its handler by value and moves it in, so a temporary lambda is
// not copied a second time, and assigning an empty handler or nullptr detaches the event. Each
// expansion ends in a public section, so members declared after the list are public unless the
// class says otherwise.
class TCustomDBGridVx;

using TDBGridSelectedRowsItemChangedVx =
    std::function<void(TCustomDBGridVx* Sender, const TBookmark& Item, TListNotification Action)>;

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

}  // namespace vx
