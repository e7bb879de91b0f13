#pragma once
// What a mouse press on the data grid started (TDBGridPressStateVx) and the
// anchor of a Shift range of records (TDBGridShiftRangeVx). The grid holds
// one of each by value; this header does not include the grid's.

#include "dbgrid/DBGridOptionsVx.h"
#include "grids/GridsVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/Types.h"

namespace vx {

// The state a press leaves for the moves and the release that follow it.
// The grid's press handlers set it, its move and release handlers read it,
// and StopTracking clears the tracking part when a drag ends.
struct TDBGridPressStateVx {
  // The grid's own drag (row, column or rectangle selection, title press,
  // frozen sizing, row moving, group panel title); dgsNormal when none.
  TDBGridVxState State = TDBGridVxState::dgsNormal;
  // The press point (client; a selection drag moves it on), the last move,
  // and their shift states.
  TPoint DownPos{};
  TPoint LastMovePos{};
  TShiftState DownShift;
  TShiftState MoveShift;
  // The cell pressed, followed when the press moved the current row; -1, -1 before a press.
  TGridCoord Cell{-1, -1};
  // The raw column of the title button being tracked; -1 when none.
  Integer TitleCol = -1;
  // The mouse is tracked for a drag: Tracking for any; DataTracking over the
  // data cells; IndicatorPressed for rows selected from the indicator or in
  // row-select mode. TitleButtonDown: the tracked title button shows pressed.
  bool Tracking = false;
  bool DataTracking = false;
  bool IndicatorPressed = false;
  bool TitleButtonDown = false;
  // What the press hit: a selected cell (a drag starts on the next move, a
  // release without one clears), a tree element, the detail panel's sign.
  bool SelectedCellPressed = false;
  bool TreeElementPressed = false;
  bool DetailSignPressed = false;
  // A press at design time, until its release.
  bool DesignCapture = false;
  // A left press of a grid whose DragMode is dmAutomatic is being handled
  // (the mode is manual meanwhile, and a drag starts from a selected cell).
  bool AutoDrag = false;
  // Where (screen) the in-title filter button that opened the list lies.
  TRect FilterButtonRect;
  // The current cell before a press moved it: where a Shift rectangle starts.
  Integer OldCol = -1;
  TBookmark OldBookmark;
  // The search panel's mode when the press came (it may end on the press).
  bool SearchPanelModeAtPress = false;
};

// A range of records extended by Shift with the keys or the mouse, from the
// record it started at.
struct TDBGridShiftRangeVx {
  // A range is being extended from Anchor, which was AnchorSelected before.
  bool Selecting = false;
  TBookmark Anchor;
  bool AnchorSelected = false;
  // The records the range takes in get the opposite of the anchor's former
  // state (Ctrl, or no dghClearSelection) rather than all being selected.
  bool AntiSelection = false;
};

}  // namespace vx
