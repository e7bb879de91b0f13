// The data grid's row detail panel: its settings, its window with the
// sizing bar, and the panel that places the window under the current row
// and draws the sign that opens it.

#include "dbgrid/DBGridDetailPanelVx.h"

#include <algorithm>
#include <cmath>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxDrawingInternal.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/Input.h"
#include "platform/win/Windows.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// Opens a child window beneath the grid's current row, makes that row taller to hold it, and lets
// the user drag the window's lower edge. The settings object stores values and, when one changes,
// asks the grid to update the panel. The panel object then reads the settings, passes them to the
// window, positions it and sets the row height. A drag runs the other way: the window turns mouse
// moves into a new height and hands it to the settings, so the height limits apply there too. The
// sign is painted separately from the same settings and takes part in the window's left offset.
VX_IMPLEMENT_CLASS(TRowDetailPanelVx)
VX_IMPLEMENT_CLASS(TRowDetailPanelControlVx)

namespace {

bool IsDesigning(const TComponent* C) { return C->ComponentState().Contains(csDesigning); }
bool IsLoading(const TComponent* C) { return C->ComponentState().Contains(csLoading); }

}  // namespace

// ---------------------------------------------------------------------------
// Settings

TRowDetailPanelVx::TRowDetailPanelVx(TCustomDBGridVx* AGrid) : FGrid(AGrid) {
  // The grid's fixed colour is the starting colour, and IsColorStored compares against it, so an
  // untouched colour is not written out. Without a grid FColor keeps its initial value.
  if (FGrid) FColor = FGrid->FixedColor();
}

void TRowDetailPanelVx::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TRowDetailPanelVx*>(Source)) {
    SetActive(Src->Active());
    return;
  }
  TPersistent::Assign(Source);
}

void TRowDetailPanelVx::Update() {
  if (FGrid) FGrid->UpdateRowDetailPanel();
}

// Writes FVisible directly, so switching the panel on or off does not pass through AskPermission
// and raises no show or hide event.
void TRowDetailPanelVx::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  TRowDetailPanelControlVx* C = FGrid ? FGrid->RowDetailPanelControl() : nullptr;
  if (Value) {
    // In the designer the panel opens at once so that controls can be put on it.
    if (FGrid && IsDesigning(FGrid) && !IsLoading(FGrid)) FVisible = true;
    if (C) {
      // The style is a set that is read, changed and written back, so the window's other style
      // flags survive.
      TControlStyle S = C->ControlStyle();
      S.Include(csAcceptsControls);
      C->SetControlStyle(S);
    }
  } else {
    // Closed together with the panel, so a later activation at run time starts closed and needs
    // SetVisible to open it.
    FVisible = false;
    if (C) {
      TControlStyle S = C->ControlStyle();
      S.Exclude(csAcceptsControls);
      C->SetControlStyle(S);
    }
  }
  if (!FGrid) return;
  FGrid->UpdateRowDetailPanel();
  FGrid->LayoutChanged();
}

// Needs a grid; SetVisible checks for one before calling. Hiding starts from a yes whatever the
// data looks like, while showing needs an active link to a dataset that is not empty. While the
// grid is being destroyed the starting answer is returned and no handler runs.
bool TRowDetailPanelVx::AskPermission(bool Showing) {
  bool Can = true;
  if (Showing) {
    TAxisGridDataLinkVx* Link = FGrid->DataLink();
    TDataSet* DS = Link ? Link->DataSet() : nullptr;
    Can = Link && Link->Active() && DS && !DS->IsEmpty();
  }
  // Refused before anyone is asked: neither the center nor the event hear of it.
  if (!Can || FGrid->GridDestroying()) return Can;
  // The center answers first; the grid's event sees its answer and has the last word.
  TDBGridVxCenter* Center = FGrid->Center();
  if (Showing) {
    if (Center) Center->RowDetailPanelShow(FGrid, Can);
    if (FOnShow) FOnShow(FGrid, Can);
  } else {
    if (Center) Center->RowDetailPanelHide(FGrid, Can);
    if (FOnHide) FOnHide(FGrid, Can);
  }
  return Can;
}

// A refusal leaves FVisible as it was and updates nothing. Without a grid there is nobody to ask
// and nothing to lay out, so the value is just stored.
void TRowDetailPanelVx::SetVisible(bool Value) {
  if (FVisible == Value) return;
  if (!FGrid) {
    FVisible = Value;
    return;
  }
  if (!AskPermission(Value)) return;
  // Must be set before the grid updates the panel, because the update reads Visible() to decide
  // whether the window is wanted.
  FVisible = Value;
  FGrid->UpdateRowDetailPanel();
  if (Value) {
    ScrollCurrentRowIntoView();
    FGrid->Invalidate();
  } else if (!FGrid->GridDestroying()) {
    FGrid->Invalidate();
  }
  if (!FGrid->GridDestroying()) FGrid->UpdateScrollBars();
}

void TRowDetailPanelVx::ScrollCurrentRowIntoView() {
  // The rows in view are the buffered records: with room kept for the panel
  // fewer of them fit, and the data link keeps the current one among them.
  FGrid->UpdateRowCount();
}

void TRowDetailPanelVx::SetWidth(Integer Value) { Store(FWidth, GridExtentInRangeVx(Value)); }

// The limits are applied in order, so the maximum wins over the minimum: with MinHeight 50 and
// MaxHeight 40, a request for 30 is raised to 50 and then cut to 40. A MaxHeight of 0 means no
// upper limit.
void TRowDetailPanelVx::SetHeight(Integer Value) {
  Value = GridExtentInRangeVx(Value);
  if (FHeight == Value) return;
  Value = std::max(Value, FMinHeight);
  if (FMaxHeight > 0) Value = std::min(Value, FMaxHeight);
  FHeight = Value;
  Update();
}

void TRowDetailPanelVx::SetActiveControl(TWinControl* Value) {
  if (FActiveControl == Value) return;
  FActiveControl = Value;
  // The control can be destroyed independently of these settings, so the grid's notifier is
  // registered to hear of it.
  if (Value && FGrid && FGrid->FDetailPanelNotifier) Value->FreeNotification(FGrid->FDetailPanelNotifier.get());
}

void TRowDetailPanelVx::SetBevelEdges(TBevelEdges Value) { Store(FBevelEdges, Value); }

void TRowDetailPanelVx::SetBevelInner(TBevelCut Value) { Store(FBevelInner, Value); }

void TRowDetailPanelVx::SetBevelOuter(TBevelCut Value) { Store(FBevelOuter, Value); }

void TRowDetailPanelVx::SetBevelKind(TBevelKind Value) { Store(FBevelKind, Value); }

void TRowDetailPanelVx::SetBevelWidth(TBevelWidth Value) { Store(FBevelWidth, GridExtentInRangeVx(Value)); }

void TRowDetailPanelVx::SetBorderStyle(TBorderStyle Value) { Store(FBorderStyle, Value); }

// FColor is kept while ParentColor is on and shows again once it is switched off.
TColor TRowDetailPanelVx::Color() const { return FParentColor && FGrid ? FGrid->Color() : FColor; }

void TRowDetailPanelVx::SetColor(TColor Value) {
  // Leaving ParentColor counts as a change even when the value equals FColor, since until now the
  // grid's colour was the one in effect.
  const bool Changed = FColor != Value || FParentColor;
  FColor = Value;
  FParentColor = false;
  if (Changed) Update();
}

// A colour that follows the grid, or that equals the grid's fixed colour, is what a new panel
// would have anyway, so it needs no entry in the form.
bool TRowDetailPanelVx::IsColorStored() const { return !FParentColor && (!FGrid || FColor != FGrid->FixedColor()); }

void TRowDetailPanelVx::SetParentColor(bool Value) {
  if (FParentColor == Value) return;
  FParentColor = Value;
  Update();
}

// The value lives in the window, not in these settings; with no window the answer is true, which
// matches the published default.
bool TRowDetailPanelVx::ParentPopupMenu() const {
  TRowDetailPanelControlVx* C = FGrid ? FGrid->RowDetailPanelControl() : nullptr;
  return C ? C->ParentPopupMenu() : true;
}

void TRowDetailPanelVx::SetParentPopupMenu(bool Value) {
  if (TRowDetailPanelControlVx* C = FGrid ? FGrid->RowDetailPanelControl() : nullptr) C->SetParentPopupMenu(Value);
}

void TRowDetailPanelVx::SetVertSizing(bool Value) {
  if (FVertSizing == Value) return;
  FVertSizing = Value;
  // A height above the maximum is brought down here; SetHeight does the clamping. A MaxHeight of 0
  // sets no limit and is skipped.
  if (FMaxHeight != 0 && FMaxHeight < FHeight) SetHeight(FMaxHeight);
  Update();
}

void TRowDetailPanelVx::SetMaxHeight(Integer Value) { Store(FMaxHeight, GridExtentInRangeVx(Value)); }

void TRowDetailPanelVx::SetMinHeight(Integer Value) {
  Value = GridExtentInRangeVx(Value);
  if (FMinHeight == Value) return;
  FMinHeight = Value;
  // Raising the minimum above the present height pulls the height up with it: height 40 and a new
  // minimum of 60 give 60, unless MaxHeight is lower. The Update below is still needed when the
  // height stays, because the window's constraints come from MinHeight.
  if (FHeight < FMinHeight) SetHeight(FMinHeight);
  Update();
}

void TRowDetailPanelVx::SetSizingBarHeight(Integer Value) { Store(FSizingBarHeight, GridExtentInRangeVx(Value)); }

void TRowDetailPanelVx::SetSizingBarBeveled(bool Value) { Store(FSizingBarBeveled, Value); }

// ---------------------------------------------------------------------------
// Window

TRowDetailPanelControlVx::TRowDetailPanelControlVx(TComponent* AOwner)
    : TScrollingWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
  // csAcceptsControls is left out on purpose of this set; TRowDetailPanelVx::SetActive adds and
  // removes it as the panel is switched on and off.
  SetControlStyle({csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csReplicatable});
  SetBounds(Left(), Top(), 185, 41);
  FCanvas->SetControl(this);
}

TRowDetailPanelControlVx::~TRowDetailPanelControlVx() {
  // Covers a window destroyed in the middle of a sizing drag, which would otherwise still hold the
  // mouse capture.
  if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
}

// Null while the window has no parent or its parent is not a grid, so callers test the result.
TCustomDBGridVx* TRowDetailPanelControlVx::Grid() const { return dynamic_cast<TCustomDBGridVx*>(Parent()); }

void TRowDetailPanelControlVx::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
}

void TRowDetailPanelControlVx::SetVertSizing(bool Value) {
  // The panel's Update calls these setters on each pass that wants the window, so the test for an
  // equal value is what keeps the window from being recreated every time.
  if (FVertSizing == Value) return;
  FVertSizing = Value;
  RecreateWnd();
}

void TRowDetailPanelControlVx::SetSizingBarHeight(Integer Value) {
  if (FSizingBarHeight == Value) return;
  FSizingBarHeight = Value;
  RecreateWnd();
}

void TRowDetailPanelControlVx::SetSizingBarBeveled(bool Value) {
  if (FSizingBarBeveled == Value) return;
  FSizingBarBeveled = Value;
  // The bevel changes only how the bar is painted, not its height, so a frame change is enough and
  // the window with its child controls is kept.
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TRowDetailPanelControlVx::CreateParams(TCreateParams& Params) {
  TScrollingWinControl::CreateParams(Params);
  if (FBorderStyle == bsSingle) Params.Style |= WS_BORDER;
}

void TRowDetailPanelControlVx::DefaultHandler(TMessage& Message) {
  // Without ParentPopupMenu the grid's menu must not come up over the panel.
  if (Message.Msg == WM_CONTEXTMENU && !FParentPopupMenu) return;
  TScrollingWinControl::DefaultHandler(Message);
}

// Takes client coordinates. WMNCCalcSize cuts the bar off the bottom of the client area, so it
// begins at ClientHeight: with a client height of 110 and a bar of 8, Y from 110 to 117 hits and
// 118 does not. X is not tested.
bool TRowDetailPanelControlVx::PointInSizingBar(const TPoint& P) {
  if (!FVertSizing) return false;
  const Integer H = ClientHeight();
  return P.Y >= H && P.Y < H + FSizingBarHeight;
}

void TRowDetailPanelControlVx::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCHITTEST: WMNCHitTest(Message); return;
    case WM_NCLBUTTONDOWN: WMNCLButtonDown(Message); return;
    default: break;
  }
  TScrollingWinControl::WndProc(Message);
}

void TRowDetailPanelControlVx::WMNCHitTest(TMessage& Message) {
  TScrollingWinControl::WndProc(Message);
  // While the window holds the capture FSizeArea must stay as it was at the press; MouseMove and
  // WMLButtonUp depend on it, even when the pointer has left the bar.
  if (!HandleAllocated() || GetCapture() == Handle()) return;
  TPoint P = LParamToPoint(Message.LParam);
  ::vx::ScreenToClient(Handle(), &P);
  FHitTest = P;
  // Only the bar itself: the panel's own client area keeps its clicks.
  FSizeArea = PointInSizingBar(P);
  // HTBORDER makes Windows send the press as WM_NCLBUTTONDOWN and puts the same code into
  // WM_SETCURSOR, which is how the other two handlers recognise the bar.
  if (FSizeArea) Message.Result = HTBORDER;
}

void TRowDetailPanelControlVx::WMSetCursor(TMessage& Message) {
  // The window's real border can report HTBORDER too, so the point kept from the last hit test is
  // checked against the bar as well.
  if (LOWORD(Message.LParam) == HTBORDER && FSizeArea && PointInSizingBar(FHitTest)) {
    ::vx::SetCursor(Screen()->Cursors(crVSplit));
    Message.Result = 1;
    return;
  }
  TScrollingWinControl::WMSetCursor(Message);
}

void TRowDetailPanelControlVx::WMNCLButtonDown(TMessage& Message) {
  if (Message.WParam != HTBORDER || !FVertSizing || !HandleAllocated()) {
    TScrollingWinControl::WndProc(Message);
    return;
  }
  TPoint P = LParamToPoint(Message.LParam);
  FDownGlobPos = P;
  ::vx::ScreenToClient(Handle(), &P);
  // Distance from the window's height to the pointer, kept through the drag so the edge does not
  // jump to the pointer. With height 120 and a press at Y 114 it is -6; moving to Y 134 then asks
  // for 134 + 6 = 140.
  FYDelta = P.Y - Height();
  FRowDetailPanelHeight = Height();
  // With the capture set, moves and the release arrive as client messages even outside the window,
  // which MouseMove and WMLButtonUp rely on.
  if (P.Y >= ClientHeight()) SetCapture(Handle());
}

void TRowDetailPanelControlVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (FSizeArea && HandleAllocated() && GetCapture() == Handle()) {
    // Goes through the settings and not the window's own bounds, so the minimum and maximum apply
    // and the row height follows the new panel height.
    if (TCustomDBGridVx* G = Grid()) G->RowDetailPanel()->SetHeight(Y - FYDelta);
  }
  TScrollingWinControl::MouseMove(Shift, X, Y);
}

void TRowDetailPanelControlVx::WMLButtonUp(TMessage& Message) {
  if (FSizeArea && HandleAllocated() && GetCapture() == Handle()) {
    ReleaseCapture();
    FSizeArea = false;
    // A panel sized in the form designer changes the form.
    TCustomDBGridVx* G = Grid();
    // Compared with the height at the press, so a click on the bar without a change of height does
    // not mark the form as modified.
    if (G && Height() != FRowDetailPanelHeight && !G->GridDestroying())
      if (TDesignControlerVx* D = G->DesignControler()) D->KeyProperyModified(G);
  }
  TScrollingWinControl::WMLButtonUp(Message);
}

void TRowDetailPanelControlVx::WMNCCalcSize(TMessage& Message) {
  TScrollingWinControl::WMNCCalcSize(Message);
  if (!FVertSizing) return;
  // With a nonzero WParam the rectangle is the first one in NCCALCSIZE_PARAMS; otherwise LParam
  // points to the rectangle itself.
  TRect* R = Message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                            : reinterpret_cast<TRect*>(Message.LParam);
  if (!R) return;
  // What is cut off here becomes non-client area that DrawSizingBar paints. In a window too low
  // for the bar the client area shrinks to nothing but is never turned upside down: top 100,
  // bottom 105 and a bar of 8 give 100.
  R->Bottom = std::max(R->Top, R->Bottom - FSizingBarHeight);
}

void TRowDetailPanelControlVx::WMNCPaint(TMessage& Message) {
  // The inherited painting, border included, comes first; the bar is drawn over its result.
  TScrollingWinControl::WMNCPaint(Message);
  if (FVertSizing) DrawSizingBar();
}

void TRowDetailPanelControlVx::DrawSizingBar() {
  if (!HandleAllocated()) return;
  HDC DC = GetWindowDC(Handle());
  if (!DC) return;
  TRect W;
  GetWindowRect(Handle(), &W);
  TPoint O(0, 0);
  ::vx::ClientToScreen(Handle(), &O);
  TRect C;
  ::vx::GetClientRect(Handle(), &C);
  // In window coordinates: the bar starts where the client area ends.
  const Integer Right = W.Width();
  const Integer Bottom = std::min(W.Height(), C.Bottom + O.Y - W.Top + FSizingBarHeight);
  // The origin of a window DC is the window's corner, so the border above the client area counts.
  // With the window at screen Y 300, the client area at 301 and 110 high, the bar starts at 111
  // and, at height 8, ends before 119.
  Integer Y = C.Bottom + O.Y - W.Top;
  auto Line = [&](TColor Color) {
    HPEN Pen = CreatePen(PS_SOLID, 1, ColorToRGB(CheckSysColor(Color)));
    HGDIOBJ Old = SelectObject(DC, Pen);
    MoveToEx(DC, 1, Y, nullptr);
    LineTo(DC, Right - 1, Y);
    // The pen has to be out of the DC before it can be deleted.
    SelectObject(DC, Old);
    DeleteObject(Pen);
    ++Y;
  };
  // The two bevel lines come out of the bar's own height: a bar of 8 leaves 6 pixels for the fill,
  // and a bar of 2 leaves none.
  if (FSizingBarBeveled) {
    Line(clBtnShadow);
    Line(clBtnHighlight);
  }
  if (Y < Bottom) {
    HBRUSH B = CreateSolidBrush(ColorToRGB(CheckSysColor(clBtnFace)));
    const TRect F(1, Y, Right - 1, Bottom);
    FillRect(DC, &F, B);
    DeleteObject(B);
  }
  ReleaseDC(Handle(), DC);
}

// Ctrl+Up, with neither Shift nor Alt, moves the focus from a control on the panel back to the
// grid. The inherited handler goes first, and a key it has taken is left alone. A negative
// GetKeyState means the key is down.
void TRowDetailPanelControlVx::CMChildKey(TMessage& Message) {
  TScrollingWinControl::CMChildKey(Message);
  if (Message.Result != 0) return;
  const bool CtrlOnly = GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0;
  TCustomDBGridVx* G = Grid();
  if (Message.WParam == VK_UP && CtrlOnly && G && !IsDesigning(G)) {
    G->SetFocus();
    Message.Result = 1;
  }
}

void TRowDetailPanelControlVx::CMDesignHitTest(TMessage& Message) {
  // A result of 1 lets the designer pass the mouse to the window, so the bar can be dragged on a
  // form being designed; elsewhere clicks still select and move controls.
  Message.Result = PointInSizingBar(LParamToPoint(Message.LParam)) ? 1 : 0;
}

void TRowDetailPanelControlVx::CMCtl3DChanged(TMessage& Message) {
  if (FBorderStyle == bsSingle && HandleAllocated()) RecreateWnd();
  TScrollingWinControl::CMCtl3DChanged(Message);
}

// ---------------------------------------------------------------------------
// The panel

TDBGridDetailPanelVx::TDBGridDetailPanelVx(TCustomDBGridVx* Grid, std::unique_ptr<IDBGridDetailPanelHostVx> Host)
    : FGrid(Grid), FHost(std::move(Host)) {}

TDBGridDetailPanelVx::~TDBGridDetailPanelVx() = default;

// Height to keep free for the panel within DataHeight, or 0 when it is not open. With rows of 20
// and a panel height of 120, a data area of 300 gives 120 and one of 100 gives 80. A panel height
// of 0 asks for the whole area, less one row.
Integer TDBGridDetailPanelVx::Room(TCustomDBGridVx* Grid, Integer DataHeight) {
  TRowDetailPanelVx* P = Grid->RowDetailPanel();
  if (!P || !P->Active()) return 0;
  if (!P->Visible() && !Grid->ComponentState().Contains(csDesigning)) return 0;
  // At most what leaves the current row itself in view.
  const Integer Room = P->Height() != 0 ? P->Height() : DataHeight;
  return std::max(0, std::min(Room, DataHeight - std::max(1, Grid->DefaultRowHeight())));
}

void TDBGridDetailPanelVx::Update() {
  TRowDetailPanelVx* P = FGrid->RowDetailPanel();
  TRowDetailPanelControlVx* C = FGrid->RowDetailPanelControl();
  // Placing the window and changing row heights may lead back here; FUpdating ends such a nested
  // call at once, and the guard clears it on every way out, exceptions included.
  if (!FGrid->HandleAllocated() || !C || !P || FUpdating) return;
  FUpdating = true;
  TScopeGuard Reset([this] { FUpdating = false; });

  const bool Designing = FGrid->ComponentState().Contains(csDesigning);
  const Integer Top = FGrid->GetTopDataOffset();
  const Integer CurRow = FGrid->Row();
  const bool HasRecord = FGrid->DataLink()->Active() && FGrid->DataLink()->RecordCount() > 0 && CurRow >= Top &&
                         CurRow < FGrid->RowCount();
  const bool Wanted = P->Active() && (P->Visible() || Designing);
  // Shown while the current row is at least partly in view: the row its
  // open panel makes taller keeps the panel.
  const bool InView =
      HasRecord && CurRow >= FGrid->TopRow() && CurRow <= std::max(FGrid->TopRow(), FGrid->GetLastVisibleRow());
  const Integer DataHeight = FGrid->DefaultRowHeight();

  // The row that got room for the panel gets its own height back first.
  if (FRowDetailRow >= Top && FRowDetailRow < FGrid->RowCount() && FRowDetailRow != CurRow)
    FHost->SetRowHeight(FRowDetailRow, DataHeight);
  // Here -1 means that no row is enlarged; the number is set again at the end if the panel is
  // shown.
  FRowDetailRow = -1;

  if (Wanted) {
    // Set before PlaceWindow, so that the bar and the height constraints are already in force when
    // the window gets its bounds.
    C->SetVertSizing(P->VertSizing());
    C->SetSizingBarHeight(P->SizingBarHeight());
    C->SetSizingBarBeveled(P->SizingBarBeveled());
    C->Constraints()->SetMinHeight(std::max(0, P->MinHeight()));
    C->Constraints()->SetMaxHeight(std::max(0, P->MaxHeight()));
  }
  const bool Shown = Wanted && InView;
  if (Shown) {
    PlaceWindow(P, C, DataHeight);
  } else {
    C->SetVisible(false);
    // A designer shows controls even when Visible is false, so an inactive panel is also shrunk to
    // nothing.
    if (Designing && !P->Active()) C->SetBounds(0, 0, 0, 0);
  }
  if (HasRecord) {
    // Read after PlaceWindow and taken from the window, not the settings, because the available
    // space or the constraints may have changed the height. Rows of 20 and a window of 120 make a
    // row of 140.
    const Integer Want = Shown ? DataHeight + C->Height() : DataHeight;
    if (FGrid->RowHeights(CurRow) != Want) FHost->SetRowHeight(CurRow, Want);
    if (Shown) FRowDetailRow = CurRow;
  }
}

void TDBGridDetailPanelVx::PlaceWindow(TRowDetailPanelVx* P, TRowDetailPanelControlVx* C, Integer DataHeight) {
  const Integer CurRow = FGrid->Row();
  // The first scrolling column in view, so the panel starts to the right of the fixed columns.
  const Integer ScrollCol = std::max(FGrid->LeftCol(), FGrid->FixedColCount());
  // Unmirrored: under right-to-left the offset counts from the right edge.
  const TRect R = FHost->UnmirroredCellRect(ScrollCol, CurRow);
  // Counted from the row's top with the default height, because the row may already be enlarged
  // and its bottom would then lie below the panel.
  const Integer PanelTop = R.Top + DataHeight;
  const Integer Offset =
      R.Left + SignWidth(FGrid) + FGrid->GetCellTreeElmentsAreaWidth() + FHost->GroupIndentWidth();
  Integer DataRight = FGrid->ClientWidth();
  if (FGrid->ColCount() > 0) {
    const TRect Last = FHost->UnmirroredCellRect(FGrid->ColCount() - 1, CurRow);
    // The panel ends with the last column when the columns do not fill the grid. An empty
    // rectangle gives no edge to go by, and the client width stands.
    if (!Last.IsEmpty()) DataRight = std::min(DataRight, Last.Right);
  }
  // A width of 0 means up to the end of the data: with the last column ending at 420, an offset of
  // 18 and a grid line of 1 the panel is 401 wide.
  const Integer W = P->Width() != 0 ? P->Width() : std::max(0, DataRight - Offset - FGrid->GridLineWidth());
  // The room down to the footer rows (the bottom fixed area).
  const Integer Bottom = FGrid->ContraRowCount() > 0 ? FGrid->VertAxis()->ContraStart() : FGrid->ClientHeight();
  const Integer Space = std::max(0, Bottom - PanelTop);
  // A height of 0, or one larger than the space left, fills the space down to the footer: a height
  // of 120 with 90 free gives 90.
  const Integer H = P->Height() != 0 && P->Height() <= Space ? P->Height() : Space;
  // Mirrors the left edge for right-to-left: client width 500, offset 18 and width 400 put it at
  // 82.
  const Integer L = FGrid->UseRightToLeftAlignment() ? FGrid->ClientWidth() - Offset - W : Offset;
  C->SetBevelEdges(P->BevelEdges());
  C->SetBevelInner(P->BevelInner());
  C->SetBevelOuter(P->BevelOuter());
  C->SetBevelKind(P->BevelKind());
  C->SetBevelWidth(P->BevelWidth());
  C->SetBorderStyle(P->BorderStyle());
  C->SetColor(P->Color());
  C->SetBounds(L, PanelTop, W, H);
  C->SetVisible(true);
}

// ---------------------------------------------------------------------------
// The sign

Integer TDBGridDetailPanelVx::SignWidth(TCustomDBGridVx* Grid) {
  // 18 pixels at scale 1, 27 at 1.5. PaintSign and PlaceWindow share this, so the panel lines up
  // with the area after the sign.
  return static_cast<Integer>(Round(Grid->ScaleFactor() * 18));
}

// Returns the width taken by the sign, or 0 when the panel is inactive and nothing is drawn. The
// painted strip is clipped to the cell, but the returned width is not.
Integer TDBGridDetailPanelVx::PaintSign(TCustomDBGridVx* Grid, Integer ACol, Integer ARow, TGridDrawState State,
                                        const TRect& ARect) {
  TRowDetailPanelVx* P = Grid->RowDetailPanel();
  if (!P || !P->Active()) return 0;
  TCanvas* C = Grid->Canvas();
  const TColor OldBrush = C->Brush()->Color();
  TColor Back = StyleServices()->GetSystemColor(Grid->Color());
  // A selected record's sign takes the selection's colour.
  TDBGridVxStyle* Style = Grid->OwnStyle();
  TBookmarkListVx* Selected = Grid->SelectedRows();
  if (Style && Grid->DataLink()->Active() && Selected && Selected->CurrentRowSelected())
    Style->HighlightDataCellColor(Grid, ACol, ARow, -1, ARow - Grid->TopDataOffset(), String(), State, true, Back,
                                  C->Font());
  const Integer W = SignWidth(Grid);
  const TRect Strip(ARect.Left, ARect.Top, std::min(ARect.Left + W, ARect.Right), ARect.Bottom);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Back);
  C->FillRect(Strip);
  // One panel serves the whole grid, so only the current row can show a minus.
  const bool Open = P->Visible() && ARow == Grid->Row();
  // Dotted lines keep their phase from row to row.
  const bool BackDot = (Grid->DefaultRowHeight() % 2 == 1) && (Grid->TopRow() % 2 == 1);
  {
    TExpandSignPenVx SignPen(C);
    Grid->DrawGridTreeElement(C, Strip, Open ? tehMinus : tehPlus, BackDot, Grid->ScaleFactor(), Grid->ScaleFactor(),
                              Grid->TreeViewParams()->GetActualGlyphStyle());
  }
  C->Brush()->SetColor(OldBrush);
  return W;
}

// ---------------------------------------------------------------------------
// Published properties

VX_PUBLISHED(vx::TRowDetailPanelVx) {
  using T = vx::TRowDetailPanelVx;
  Prop("Active", &T::Active, &T::SetActive).Default(false);
  Prop("Width", &T::Width, &T::SetWidth).Default(0).ReadRange(0, vx::MaxGridExtentVx);
  Prop("Height", &T::Height, &T::SetHeight).Default(120).ReadRange(0, vx::MaxGridExtentVx);
  Prop("ActiveControl", &T::ActiveControl, &T::SetActiveControl);
  Prop("BevelEdges", &T::BevelEdges, &T::SetBevelEdges).Default(vx::TBevelEdges{vx::beLeft, vx::beTop, vx::beRight, vx::beBottom});
  Prop("BevelInner", &T::BevelInner, &T::SetBevelInner).Default(vx::bvRaised);
  Prop("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).Default(vx::bvLowered);
  Prop("BevelKind", &T::BevelKind, &T::SetBevelKind).Default(vx::bkNone);
  Prop("BevelWidth", &T::BevelWidth, &T::SetBevelWidth).Default(1).ReadRange(0, vx::MaxGridExtentVx);
  Prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(vx::bsSingle);
  // Has no fixed default because the starting colour comes from the grid; IsColorStored decides
  // alone whether it is written.
  Prop("Color", &T::Color, &T::SetColor).Type(vx::TypeInfoTColor()).NoDefault().Stored(&T::IsColorStored);
  Prop("ParentColor", &T::ParentColor, &T::SetParentColor).Default(false);
  Prop("ParentPopupMenu", &T::ParentPopupMenu, &T::SetParentPopupMenu).Default(true);
  Prop("VertSizing", &T::VertSizing, &T::SetVertSizing).Default(false);
  Prop("MinHeight", &T::MinHeight, &T::SetMinHeight).Default(1).ReadRange(0, vx::MaxGridExtentVx);
  Prop("MaxHeight", &T::MaxHeight, &T::SetMaxHeight).Default(0).ReadRange(0, vx::MaxGridExtentVx);
  Prop("SizingBarBeveled", &T::SizingBarBeveled, &T::SetSizingBarBeveled).Default(true);
  Prop("SizingBarHeight", &T::SizingBarHeight, &T::SetSizingBarHeight).Default(8).ReadRange(0, vx::MaxGridExtentVx);
}

// The grid places the window: its bounds are never written.
VX_PUBLISHED(vx::TRowDetailPanelControlVx) {
  Redeclare("Left").Stored(false);
  Redeclare("Top").Stored(false);
  Redeclare("Width").Stored(false);
  Redeclare("Height").Stored(false);
}

}  // namespace vx
