// The grid's side of its row panel: the row panel members an application
// calls or overrides on the grid, forwarding to the row panel, which the
// grid makes when the panel is first pressed; the host through which the
// panel reaches the grid; the panel's line height and painting in the
// grid's painting order; and what the grid does for one pressed or released
// panel cell.

#include <algorithm>

#include "dbgrid/DBGridRowPanelVx.h"
#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Themes.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowManager.h"
#include "toolctrls/GridToolCtrlsVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// Lets the row panel reach private grid state without being a friend of the grid: a nested class
// may use the private members of the class around it. It keeps no state of its own, so the grid
// and the panel work on the same press position, pressed column and grid state.
class TCustomDBGridVx::TRowPanelHost final : public IDBGridRowPanelHostVx {
 public:
  explicit TRowPanelHost(TCustomDBGridVx* Grid) : G(Grid) {}

  TPoint DownMousePos() const override { return G->FDownMousePos; }
  void SetDownMousePos(const TPoint& Pos) override { G->FDownMousePos = Pos; }
  Integer PressedDataCol() const override { return G->FPressedDataCol; }
  void SetPressedDataCol(Integer Index) override { G->FPressedDataCol = Index; }
  // Sets the field and nothing more: no repaint and no change of mouse capture, which stay the
  // caller's business.
  void SetGridState(TGridStateVx State) override { G->FGridState = State; }
  bool DesignCapture() const override { return G->FPress.DesignCapture; }
  bool OnSizingEdge(Integer X, Integer Y) override { return G->Sizing(X, Y); }
  // The class name before MouseDown switches off virtual dispatch. A plain G->MouseDown would
  // enter the most derived override, which could lead the press back into the row panel.
  void GridMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    G->TCustomDBAxisGridVx::MouseDown(Button, Shift, X, Y);
  }
  // The line is drawn before the state changes, so DrawSizingLine still sees the state the sizing
  // ran in.
  void EndSizing() override {
    G->DrawSizingLine();
    G->FGridState = gsNormalVx;
  }
  // Does nothing unless a title button is being tracked. Capture is taken last, so the grid holds
  // the mouse afterwards whatever StopTracking did with it, and later moves still arrive from
  // outside the window.
  void StopTitleButtonTracking() override {
    if (!G->FPress.Tracking || G->FPress.TitleCol < 0) return;
    G->StopTracking();
    G->Repaint();
    G->SetMouseCapture(true);
  }
  // Row heights are recomputed only with an internal memory table and view scrolling; otherwise
  // the call has no effect.
  void LineHeightsChanged() override {
    if (G->FIntMemTable && G->ViewScroll()) G->UpdateAllDataRowHeights();
  }
  void UpdateDesigner() override { G->UpdateDesigner(); }
  Integer HorzScrollStep() override { return G->GetHorzScrollStep(); }
  // Reads and clears in one step, with -1 meaning none. If the index is 3, the first call returns
  // 3 and a second one returns -1, so one move is not handled twice.
  Integer TakeGroupDataMovingIndex() override {
    const Integer Moving = G->GroupDataMovingIndex();
    G->SetGroupDataMovingIndex(-1);
    return Moving;
  }
  // The index is cleared before the group panel starts its own title move, so no earlier one is
  // left over when that mode begins.
  void HandOverToGroupPanel(TShiftState Shift, Integer X, Integer Y) override {
    G->SetGroupDataMovingIndex(-1);
    G->StartGroupPanelTitleMovingMode(Shift, X, Y);
  }

 private:
  // Not owned. The grid owns the row panel, which is given this host, so the pointer holds as long
  // as the grid lives.
  TCustomDBGridVx* G;
};

// Made on the first call and kept, so callers get a valid reference and need no null check. The
// row panel takes over the host. Geometry and painting below use static functions of
// TDBGridRowPanelVx instead, and so do not cause it to be made.
TDBGridRowPanelVx& TCustomDBGridVx::RowPanelWork() {
  if (!FRowPanel) FRowPanel = std::make_unique<TDBGridRowPanelVx>(this, std::make_unique<TRowPanelHost>(this));
  return *FRowPanel;
}

// ---------------------------------------------------------------------------
// Settings and geometry

Integer TCustomDBGridVx::InRowPanelLineHeight() { return MeasureWgHeight(GetTitleFont()) + 4 + (Flat() ? 0 : 1); }

// A null is ignored, except while a form loads, when it switches the existing panel on. Any other
// value is copied with Assign, so the caller keeps its object and FGridRowPanel stays the same
// one.
void TCustomDBGridVx::SetRowPanel(TGridRowPanelVx* Value) {
  if (!Value) {
    if (ComponentState().Contains(csLoading)) FGridRowPanel->SetActive(true);
    return;
  }
  FGridRowPanel->Assign(Value);
}

TRect TCustomDBGridVx::RowPanelMasterCellRect(Integer ARow) { return TDBGridRowPanelVx::MasterCellRect(this, ARow); }

TRect TCustomDBGridVx::RowPanelCellClientRect(TColumnVx* Column, const TRect& MasterCell, bool Title) {
  return TDBGridRowPanelVx::CellClientRect(this, Column, MasterCell, Title);
}

TColumnVx* TCustomDBGridVx::GetColumnInRowPanelAtPos(const TPoint& InCellPos, bool IsTitleTypeCell) {
  return TDBGridRowPanelVx::ColumnAt(this, InCellPos, IsTitleTypeCell);
}

// CellRect is a result here, unlike MasterCell above: it receives the place of the title cell
// found.
TColumnVx* TCustomDBGridVx::GetCellRectInRowPanelAtPos(const TPoint& InCellPos, TRect& CellRect, bool IncludeLines) {
  return TDBGridRowPanelVx::TitleCellAt(this, InCellPos, CellRect, IncludeLines);
}

void TCustomDBGridVx::CalcSizingStateForRowPanel(Integer X, Integer Y, TGridStateVx& State, Integer& Index,
                                                 Integer& SizingPos, Integer& SizingOfs) {
  TDBGridRowPanelVx::SizingStateAt(this, X, Y, State, Index, SizingPos, SizingOfs);
}

void TCustomDBGridVx::ClampInViewRowPanelCell(Integer Index) { TDBGridRowPanelVx::ScrollIntoView(this, Index); }

// ---------------------------------------------------------------------------
// Painting

void TCustomDBGridVx::DrawTitleAsRowPanel(Integer ACol, Integer ARow, Integer, Integer AreaRow, const TRect& ARect,
                                          TGridDrawState State, TCellAreaTypeVx CellAreaType) {
  // The cast relies on the grid's default values being column defaults, as the published
  // ColumnDefValues does.
  auto* Defs = static_cast<TColumnDefValuesVx*>(AxisBarDefValues());
  TDBGridRowPanelVx::PaintTitleBoxes(this, ARect, Defs->Title()->Color(), GridLineParams()->GetDarkColor(),
                         [&](Integer V, TColumnVx* Column, const TRect& Cell) {
                           // The title painter counts all columns, hidden ones included.
                           (void)V;
                           DrawTitleCell(ACol, ARow, Column->Index(), AreaRow, Cell,
                                         TDBGridRowPanelVx::CellState(this, State, ARow, Column, false), CellAreaType);
                         });
}

// Paints one record as a panel in a fixed order: group indent, background, then for each visible
// column its lines and its content. A group header row leaves early and gets none of the panel.
void TCustomDBGridVx::DrawDataAsRowPanel(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow,
                                         const TRect& ARect, TGridDrawState State, TCellAreaTypeVx CellAreaType) {
  TCanvas* C = Canvas();
  const TRect& R = ARect;
  TRect Fill = ARect;
  if (GroupingWorks() && GroupVisibleCount() > 0) {
    // The node is asked for only if the instant read was entered, since it belongs to the record
    // being read. Read ends with this block, so the cells below are drawn after it and are given
    // AreaRow instead.
    TDBGridInstantReadVx Read(this, AreaRow);
    if (TGroupDataTreeNodeVx* Node = Read.Entered() ? InstantReadCurDataNode() : nullptr) {
      // A group header has no cells of its own, so the group painter draws the row's whole
      // rectangle.
      if (Node->NodeType() == dntDataGroupVx) {
        DrawGroupDataCell(ACol, ARow, AreaCol, AreaRow, ARect, State, CellAreaType);
        return;
      }
      // The indent lies before the line starts; the cells' places already
      // leave room for it.
      TRect Indent = ARect;
      // The fill below starts after the indent so as not to paint over it: with ARect.Left at 20
      // and an extra width of 30, Fill.Left becomes 50.
      DrawGroupDataArea(ACol, ARow, AreaCol, AreaRow, Node->Level(), State, Indent, false);
      Fill.Left = ARect.Left + FExtraFirstColumnWidth;
    }
  }
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(StyleServices()->GetSystemColor(Color()));
  // An indent wider than the cell moves Fill.Left past its right edge, which leaves nothing to
  // fill.
  if (!Fill.IsEmpty()) C->FillRect(Fill);
  // Used as a divisor just below, hence at least 1. With a line height of 20, a master cell of 60
  // counts as 3 lines and gets faint lines unless it is the current row; one of 30 counts as 1 and
  // keeps full lines.
  const Integer LH = std::max(1, InRowPanelLineHeight());
  const TColor Bright = StyleServices()->GetSystemColor(GridLineParams()->GetBrightColor());
  // Lines inside the multi-line panels of the other rows are fainter.
  const bool Full = ARow == Row() || GridMasterCellHeight() / LH <= 1;
  const TColor Line = Full ? Bright : ApproachToColorVx(Bright, StyleServices()->GetSystemColor(clWindow), 66);
  TColumnsVxList* Visible = VisibleColumns();
  // V counts visible columns only, while the cell painter expects the index among all columns. If
  // the first column is hidden, V is 0 for the second column but its Index() is 1.
  for (Integer V = 0; V < Visible->Count(); ++V) {
    TColumnVx* Column = Visible->Columns(V);
    // Placed from the row's own corner, not from Fill, because the boxes already allow for the
    // indent; using Fill would shift them twice.
    const TRect Cell = TDBGridRowPanelVx::DataBox(Column, TPoint(R.Left, R.Top));
    TDBGridRowPanelVx::PaintCellLines(this, Cell, ARect, Line);
    DrawDataCell(ACol, ARow, Column->Index(), AreaRow, Cell, TDBGridRowPanelVx::CellState(this, State, ARow, Column, true),
                 CellAreaType);
  }
}

// Shares the box painter with the titles, so each footer cell sits under the same layout. State is
// passed on as it came, without the per-column CellState used for titles and data.
void TCustomDBGridVx::DrawFooterAsRowPanel(Integer ACol, Integer ARow, Integer, Integer AreaRow, const TRect& ARect,
                                           TGridDrawState State, TCellAreaTypeVx CellAreaType) {
  TDBGridRowPanelVx::PaintTitleBoxes(this, ARect, Color(), GridLineParams()->GetBrightColor(),
                         [&](Integer, TColumnVx* Column, const TRect& Cell) {
                           DrawFooterCell(ACol, ARow, Column->Index(), AreaRow, Cell, State, CellAreaType);
                         });
}

// ---------------------------------------------------------------------------
// Presses and releases of the panel

void TCustomDBGridVx::MouseDownInDataRowPanel(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // A press goes through RowPanelWork, so the row panel is made here if it does not exist yet.
  RowPanelWork().MouseDownInData(Button, Shift, X, Y);
}

void TCustomDBGridVx::MouseDownInTitleRowPanel(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  RowPanelWork().MouseDownInTitle(Button, Shift, X, Y);
}

void TCustomDBGridVx::MouseUpInTitleRowPanel(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  RowPanelWork().MouseUp(Button, Shift, X, Y, true);
}

void TCustomDBGridVx::ExpandCellWidthForEmptySpace(Integer Index) { RowPanelWork().ExpandCellWidth(Index); }

// ---------------------------------------------------------------------------
// One panel cell's press and release

void TCustomDBGridVx::MouseDownInDataCell(TMouseButton Button, TShiftState Shift, Integer X, Integer Y,
                                          const TGridCoord& DataCell, TColumnVx* Column, const TRect& CellRect,
                                          Integer InCellX, Integer InCellY) {
  // Edits still pending go into the record first; once the editor is hidden and the record moved,
  // they would belong to the wrong place or be gone.
  DataLink()->UpdateRecord();
  HideEditor();
  FPressedDataCol = Column->Index();
  // The old column and row are noted before the moves below change them. They decide at the end
  // whether this press hit the cell that was already current.
  const Integer OldIndex = InRowPanelCol();
  const Integer OldRow = Row();
  TDataSet* DS = DataLink()->DataSet();
  // Rows above TopDataOffset hold no data and do not move the record. From row 3, a press on row 7
  // gives MoveBy(4).
  if (DataCell.Y >= TopDataOffset() && DataCell.Y != Row()) {
    const bool OldLock = FLockAutoShowCurCell;
    // Held only while the record moves, since MoveCol picks the column afterwards. The guard puts
    // back the earlier value rather than false, also when MoveBy throws, so a lock set further out
    // survives.
    FLockAutoShowCurCell = true;
    TScopeGuard Restore([&] { FLockAutoShowCurCell = OldLock; });
    MoveBy(DataCell.Y - Row());
  }
  MoveCol(Column->Index(), 0, false);
  // Must follow the move, because CurrentRowSelected speaks of the current record. It applies only
  // when both options are on and the dataset has records.
  if (Button == mbLeft && FOptions.Contains(dgMultiSelect) && FOptions.Contains(dgRowSelect) && DataLink()->Active() &&
      DS && !DS->IsEmpty()) {
    FShiftRange.Selecting = false;
    if (Shift.Contains(ssCtrl)) {
      // Ctrl toggles this record and leaves the rest of the selection; a plain press leaves this
      // record as the only one selected.
      FBookmarks->SetCurrentRowSelected(!FBookmarks->CurrentRowSelected());
    } else {
      ClearSelection();
      FBookmarks->SetCurrentRowSelected(true);
    }
  }
  // Other buttons move to the cell but do not open the detail panel, press a cell control or show
  // the editor.
  if (Button != mbLeft) return;
  // The flag is left for the release, so that a press on the sign does not also step the column's
  // value.
  if (CheckDataCellMouseDownInRowDetailSign(Column, Button, Shift, InCellX, InCellY, CellRect)) {
    FPress.DetailSignPressed = true;
    RowDetailPanel()->SetVisible(!RowDetailPanel()->Visible());
    return;
  }
  // A control of the cell (an edit button) takes the press, at the cell
  // point mirrored right to left.
  const TPoint InCell(UseRightToLeftAlignment() ? CellRect.Right - 1 - X : InCellX, InCellY);
  // The control measures from where the cell's content starts.
  const TPoint InContent(InCell.X - TDBGridRowPanelVx::DataCellIndent(this, Column), InCell.Y);
  // The place box is looked up at the cell point, but the control is pressed at the content point.
  // With an indent of 16 and InCell.X at 25, the lookup uses 25 and the control receives 9.
  if (InCellControlMouseDown(DataCell, GetInCellPlaceBoxAt(DataCell.X, DataCell.Y, Column, InCell.X, InCell.Y),
                             Button, Shift, X, Y, InContent))
    return;
  // The cell is kept for MouseUpInDataCell, which compares its row with that of the release.
  // Returning here keeps the press from opening the editor.
  if (IsStepValueColumn(Column)) {
    // The value steps on the release.
    FPress.Cell = DataCell;
    return;
  }
  // The first press on a cell only moves there and the next one opens the editor, unless
  // dgAlwaysShowEditor asks for it at once. A press made in search panel mode does not open it.
  const bool SameCell = OldRow == Row() && OldIndex == Column->Index();
  if (EditorModePossible() && !FPress.SearchPanelModeAtPress && (SameCell || FOptions.Contains(dgAlwaysShowEditor)))
    ShowEditor();
}

// Returns true when the press is used up, and the caller then stops. A missing box, or a control
// without the in-cell interface, gives false and the press goes on as an ordinary one.
bool TCustomDBGridVx::InCellControlMouseDown(const TGridCoord& Cell, TInCellPlaceBoxVx* Box, TMouseButton Button,
                                             TShiftState Shift, Integer X, Integer Y, const TPoint& InCell) {
  IInCellControlVx* Control = Box ? dynamic_cast<IInCellControlVx*>(Box->Control()) : nullptr;
  if (!Control) return false;
  // Such a control handles the press itself, at a point relative to its content, and no editor is
  // involved.
  if (!Control->IsMouseDownPassToEditor()) {
    Control->MouseDown(Cell.X, Cell.Y, Box, Button, Shift, InCell.X, InCell.Y);
    return true;
  }
  if (EditorModePossible()) ShowEditor();
  // Checked apart from ShowEditor, which may not have brought the editor up. The method returns
  // true even then, so the press is not handled a second time.
  if (InplaceEditorVisible()) {
    StopTracking();
    // The editor's own control under the mouse takes the press.
    const TPoint Screen = ClientToScreen(TPoint(X, Y));
    // Windows looks up the window by screen position, hence the conversion above. The grid's own
    // handle is left out, since sending it the press would bring the grid back into its own mouse
    // handling.
    const HWND Target = WindowFromPoint(POINT{Screen.X, Screen.Y});
    if (Target && Target != Handle()) {
      POINT P{Screen.X, Screen.Y};
      // The namespace selects the free function over the grid's member of the same name; it turns
      // the screen point into Target's own client coordinates, which the message has to carry.
      vx::ScreenToClient(Target, &P);
      // SendMessage returns after the target has handled the press. MouseDownInDataCell comes here
      // for the left button only, hence WM_LBUTTONDOWN.
      SendMessage(Target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(P.X, P.Y));
    }
  }
  return true;
}

void TCustomDBGridVx::MouseDownInTitleCell(TMouseButton Button, TShiftState, Integer X, Integer Y,
                                           const TGridCoord& DataCell, TColumnVx* Column, const TRect& CellRect,
                                           Integer, Integer) {
  FPressedDataCol = Column->Index();
  // At design time the pressed column is noted, but no filter list opens and no title button is
  // tracked.
  if (ComponentState().Contains(csDesigning)) return;
  // Asked before the title button, because the filter button lies inside the title and its press
  // must not start tracking as well.
  if (Button == mbLeft && TitleFilterButtonMouseDown(DataCell, X, Y, CellRect, Column)) return;
  bool Enabled = Column->Title()->TitleButton();
  CheckTitleButton(Column->Index(), Enabled);
  // Tracking needs the capture, which may have gone while CheckTitleButton ran. The fields are set
  // before TrackButton, and MouseUpInTitleCell reads Tracking to tell a button press from others.
  if (Enabled && MouseCapture()) {
    FPress.Tracking = true;
    FPress.TitleCol = DataCell.X;
    FPressedDataCol = Column->Index();
    TrackButton(X, Y);
  }
}

bool TCustomDBGridVx::TitleFilterButtonMouseDown(const TGridCoord& Cell, Integer X, Integer Y, const TRect& CellRect,
                                                 TColumnVx* Column) {
  TRect ButtonRect;
  if (GetMouseHitCellState(Cell, TPoint(X, Y), CellRect, Column, ButtonRect) !=
      TDBGridVxState::dgsTitleFilterButtonDown)
    return false;
  // Remembered for the release; the list opens, or closes when it is open.
  const TPoint TopLeft = ClientToScreen(TPoint(ButtonRect.Left, ButtonRect.Top));
  // Kept in screen coordinates. With the client area's origin at (100, 200), a 16 by 18 button at
  // (40, 2) is remembered as 140, 202, 156, 220. It is stored before the list is asked to open.
  FPress.FilterButtonRect =
      TRect(TopLeft.X, TopLeft.Y, TopLeft.X + ButtonRect.Width(), TopLeft.Y + ButtonRect.Height());
  InTitleFilterListboxDropDown(Column);
  InvalidateTitle();
  return true;
}

void TCustomDBGridVx::MouseUpInDataCell(TMouseButton Button, TShiftState Shift, Integer, Integer,
                                        const TGridCoord& DataCell, TColumnVx* Column, const TRect& CellRect,
                                        Integer InCellX, Integer InCellY) {
  // The press already toggled the panel, so a release over the sign does nothing further.
  if (CheckDataCellMouseDownInRowDetailSign(Column, Button, Shift, InCellX, InCellY, CellRect)) return;
  // Only the row of the pressed cell is compared; the column is told by FPressedDataCol, since the
  // panel's columns share one grid cell. Holding Shift steps back by one, otherwise the value goes
  // forward by one. A double click, or a press that began on the sign, does not step.
  if (FPressedDataCol == Column->Index() && FPress.Cell.Y == DataCell.Y && IsStepValueColumn(Column) &&
      !Column->DblClickNextVal() && Button == mbLeft && !Shift.Contains(ssDouble) && !FPress.DetailSignPressed &&
      DataLink()->Active() && Column->CanModify(false))
    Column->SetNextFieldValue(Shift.Contains(ssShift) ? -1 : 1);
}

void TCustomDBGridVx::MouseUpInTitleCell(TMouseButton, TShiftState Shift, Integer X, Integer Y,
                                         const TGridCoord&, TColumnVx* Column, const TRect&, Integer, Integer) {
  // Sizing a panel cell by its edges is the row panel's.
  if (RowPanelWork().EndCellSizing(Column, Shift, X, Y)) return;
  // Without tracking there was no title button press, so the release only resets the grid state.
  if (FPress.Tracking && FPressedDataCol >= 0) {
    const TGridCoord Cell = MouseCoord(X, Y);
    // A click counts only if released over the same column, in row 0 and inside the client area:
    // at a client width of 300, X of 299 counts and 300 does not. It is worked out before
    // StopTracking, which may clear the press.
    const bool Click = Cell.Y == 0 && Column->Index() == FPressedDataCol && X >= 0 && Y >= 0 && X < ClientWidth() &&
                       Y < ClientHeight();
    // Ended before the click is reported, so a handler that shows a window does not run with the
    // button still tracked.
    StopTracking();
    if (Click) {
      // The title click is reported first and sorting follows, so a handler runs before the sort
      // marking changes. Ctrl is passed on to the sort marking.
      DoTitleClick(Column->Index(), Column);
      SortMarkingTitleClick(Column, Shift.Contains(ssCtrl));
    }
  }
  FGridState = gsNormalVx;
}

// ---------------------------------------------------------------------------
// Dragging a title cell

// Only an active panel drags, from a press; a mouse that only moves over
// the panel does not make the row panel.
bool TCustomDBGridVx::CanStartRowPanelTitleCellDrag(Integer X, Integer Y) {
  return RowPanelActive() && FPressedDataCol >= 0 && RowPanelWork().CanStartTitleCellDrag(X, Y);
}

// The moving state belongs to the whole grid, so it is taken as a panel drag only while the row
// panel is active.
bool TCustomDBGridVx::RowPanelTitleCellDragging() { return RowPanelActive() && GridState() == gsColMovingVx; }

void TCustomDBGridVx::StartRowPanelTitleCellDrag(TShiftState Shift, Integer X, Integer Y, Integer Index) {
  TDBGridColumnsVx* Cols = Columns();
  // Index counts all columns, hidden ones included. One out of range is dropped quietly and no
  // drag starts.
  if (!Cols || Index < 0 || Index >= Cols->Count()) return;
  StartRowPanelTitleCellDragBox(Shift, X, Y, Index, TDBGridRowPanelVx::TitleBox(Cols->Columns(Index)));
}

// For callers that already know the cell's rectangle; unlike the method above, it does not check
// Index.
void TCustomDBGridVx::StartRowPanelTitleCellDragBox(TShiftState, Integer X, Integer Y, Integer Index,
                                                    const TRect& CellRect) {
  RowPanelWork().StartTitleCellDrag(X, Y, Index, CellRect);
}

void TCustomDBGridVx::GoRowPanelTitleCellDrag(TShiftState Shift, Integer X, Integer Y) {
  RowPanelWork().GoTitleCellDrag(Shift, X, Y);
}

// The release point and shift keys are not handed on; the row panel learns only whether the drop
// is accepted.
void TCustomDBGridVx::StopRowPanelTitleCellDrag(TShiftState, Integer, Integer, bool Accept) {
  RowPanelWork().StopTitleCellDrag(Accept);
}
}  // namespace vx
