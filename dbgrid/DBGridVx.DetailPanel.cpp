// The data grid's row detail panel (its settings and its window), the row
// panel, indicator title and popup menu settings, and the grid's side of
// them: placing the panel under the current row.

#include <algorithm>
#include <cmath>

#include "dbgrid/DBGridVx.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Gdi.h"
#include "platform/win/Input.h"
#include "platform/win/Windows.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TRowDetailPanelVx)
VX_IMPLEMENT_CLASS(TRowDetailPanelControlVx)
VX_IMPLEMENT_CLASS(TGridRowPanelVx)
VX_IMPLEMENT_CLASS(TDBGridVxIndicatorTitle)
VX_IMPLEMENT_CLASS(TDBGridVxPopupMenuParams)

namespace {

// Hears of the free of components the grid's settings refer to without
// owning: the detail panel's active control and the indicator title's menu.
class TDetailPanelNotifier : public TComponent {
 public:
  explicit TDetailPanelNotifier(TCustomDBGridVx* AGrid) : TComponent(nullptr), FGrid(AGrid) {}

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (FGrid->RowDetailPanel() && FGrid->RowDetailPanel()->ActiveControl() == AComponent)
      FGrid->RowDetailPanel()->ActiveControlFreed();
    if (FGrid->IndicatorTitle() && FGrid->IndicatorTitle()->DropdownMenu() == AComponent)
      FGrid->IndicatorTitle()->DropdownMenuFreed();
  }

 private:
  TCustomDBGridVx* FGrid;
};

bool IsDesigning(const TComponent* C) { return C->ComponentState().Contains(csDesigning); }
bool IsLoading(const TComponent* C) { return C->ComponentState().Contains(csLoading); }

}  // namespace

// ---------------------------------------------------------------------------
// Detail panel settings
// ---------------------------------------------------------------------------

TRowDetailPanelVx::TRowDetailPanelVx(TCustomDBGridVx* AGrid) : FGrid(AGrid) {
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

void TRowDetailPanelVx::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  TRowDetailPanelControlVx* C = FGrid ? FGrid->RowDetailPanelControl() : nullptr;
  if (Value) {
    // In the designer the panel opens at once so that controls can be put on it.
    if (FGrid && IsDesigning(FGrid) && !IsLoading(FGrid)) FVisible = true;
    if (C) {
      TControlStyle S = C->ControlStyle();
      S.Include(csAcceptsControls);
      C->SetControlStyle(S);
    }
  } else {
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
    if (FGrid->OnRowDetailPanelShow()) FGrid->OnRowDetailPanelShow()(FGrid, Can);
  } else {
    if (Center) Center->RowDetailPanelHide(FGrid, Can);
    if (FGrid->OnRowDetailPanelHide()) FGrid->OnRowDetailPanelHide()(FGrid, Can);
  }
  return Can;
}

void TRowDetailPanelVx::SetVisible(bool Value) {
  if (FVisible == Value) return;
  if (!FGrid) {
    FVisible = Value;
    return;
  }
  if (!AskPermission(Value)) return;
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
  if (Value && FGrid && FGrid->FDetailPanelNotifier) Value->FreeNotification(FGrid->FDetailPanelNotifier.get());
}

void TRowDetailPanelVx::SetBevelEdges(TBevelEdges Value) { Store(FBevelEdges, Value); }

void TRowDetailPanelVx::SetBevelInner(TBevelCut Value) { Store(FBevelInner, Value); }

void TRowDetailPanelVx::SetBevelOuter(TBevelCut Value) { Store(FBevelOuter, Value); }

void TRowDetailPanelVx::SetBevelKind(TBevelKind Value) { Store(FBevelKind, Value); }

void TRowDetailPanelVx::SetBevelWidth(TBevelWidth Value) { Store(FBevelWidth, GridExtentInRangeVx(Value)); }

void TRowDetailPanelVx::SetBorderStyle(TBorderStyle Value) { Store(FBorderStyle, Value); }

TColor TRowDetailPanelVx::Color() const { return FParentColor && FGrid ? FGrid->Color() : FColor; }

void TRowDetailPanelVx::SetColor(TColor Value) {
  const bool Changed = FColor != Value || FParentColor;
  FColor = Value;
  FParentColor = false;
  if (Changed) Update();
}

bool TRowDetailPanelVx::IsColorStored() const { return !FParentColor && (!FGrid || FColor != FGrid->FixedColor()); }

void TRowDetailPanelVx::SetParentColor(bool Value) {
  if (FParentColor == Value) return;
  FParentColor = Value;
  Update();
}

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
  if (FMaxHeight != 0 && FMaxHeight < FHeight) SetHeight(FMaxHeight);
  Update();
}

void TRowDetailPanelVx::SetMaxHeight(Integer Value) { Store(FMaxHeight, GridExtentInRangeVx(Value)); }

void TRowDetailPanelVx::SetMinHeight(Integer Value) {
  Value = GridExtentInRangeVx(Value);
  if (FMinHeight == Value) return;
  FMinHeight = Value;
  if (FHeight < FMinHeight) SetHeight(FMinHeight);
  Update();
}

void TRowDetailPanelVx::SetSizingBarHeight(Integer Value) { Store(FSizingBarHeight, GridExtentInRangeVx(Value)); }

void TRowDetailPanelVx::SetSizingBarBeveled(bool Value) { Store(FSizingBarBeveled, Value); }

// ---------------------------------------------------------------------------
// Detail panel window
// ---------------------------------------------------------------------------

TRowDetailPanelControlVx::TRowDetailPanelControlVx(TComponent* AOwner)
    : TScrollingWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
  SetControlStyle({csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csReplicatable});
  SetBounds(Left(), Top(), 185, 41);
  FCanvas->SetControl(this);
}

TRowDetailPanelControlVx::~TRowDetailPanelControlVx() {
  if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
}

TCustomDBGridVx* TRowDetailPanelControlVx::Grid() const { return dynamic_cast<TCustomDBGridVx*>(Parent()); }

void TRowDetailPanelControlVx::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
}

void TRowDetailPanelControlVx::SetVertSizing(bool Value) {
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
  if (!HandleAllocated() || GetCapture() == Handle()) return;
  TPoint P = LParamToPoint(Message.LParam);
  ::vx::ScreenToClient(Handle(), &P);
  FHitTest = P;
  // Only the bar itself: the panel's own client area keeps its clicks.
  FSizeArea = PointInSizingBar(P);
  if (FSizeArea) Message.Result = HTBORDER;
}

void TRowDetailPanelControlVx::WMSetCursor(TMessage& Message) {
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
  FYDelta = P.Y - Height();
  FRowDetailPanelHeight = Height();
  if (P.Y >= ClientHeight()) SetCapture(Handle());
}

void TRowDetailPanelControlVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (FSizeArea && HandleAllocated() && GetCapture() == Handle()) {
    if (TCustomDBGridVx* G = Grid()) G->RowDetailPanel()->SetHeight(Y - FYDelta);
  }
  TScrollingWinControl::MouseMove(Shift, X, Y);
}

void TRowDetailPanelControlVx::WMLButtonUp(TMessage& Message) {
  if (FSizeArea && HandleAllocated() && GetCapture() == Handle()) {
    ReleaseCapture();
    FSizeArea = false;
  }
  TScrollingWinControl::WMLButtonUp(Message);
}

void TRowDetailPanelControlVx::WMNCCalcSize(TMessage& Message) {
  TScrollingWinControl::WMNCCalcSize(Message);
  if (!FVertSizing) return;
  TRect* R = Message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                            : reinterpret_cast<TRect*>(Message.LParam);
  if (!R) return;
  R->Bottom = std::max(R->Top, R->Bottom - FSizingBarHeight);
}

void TRowDetailPanelControlVx::WMNCPaint(TMessage& Message) {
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
  Integer Y = C.Bottom + O.Y - W.Top;
  auto Line = [&](TColor Color) {
    HPEN Pen = CreatePen(PS_SOLID, 1, ColorToRGB(CheckSysColor(Color)));
    HGDIOBJ Old = SelectObject(DC, Pen);
    MoveToEx(DC, 1, Y, nullptr);
    LineTo(DC, Right - 1, Y);
    SelectObject(DC, Old);
    DeleteObject(Pen);
    ++Y;
  };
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
  Message.Result = PointInSizingBar(LParamToPoint(Message.LParam)) ? 1 : 0;
}

void TRowDetailPanelControlVx::CMCtl3DChanged(TMessage& Message) {
  if (FBorderStyle == bsSingle && HandleAllocated()) RecreateWnd();
  TScrollingWinControl::CMCtl3DChanged(Message);
}

// ---------------------------------------------------------------------------
// Row panel, indicator title, popup menu settings
// ---------------------------------------------------------------------------

void TGridRowPanelVx::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TGridRowPanelVx*>(Source)) {
    FNavKeysNavigationType = Src->NavKeysNavigationType();
    FTabNavigationType = Src->TabNavigationType();
    SetActive(Src->Active());
    return;
  }
  TPersistent::Assign(Source);
}

void TGridRowPanelVx::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  if (!FGrid) return;
  if (Value && FGrid->ColCount() > FGrid->IndicatorOffset()) FGrid->SetCol(FGrid->IndicatorOffset());
  FGrid->LayoutChanged();
}

void TDBGridVxIndicatorTitle::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TDBGridVxIndicatorTitle*>(Source)) {
    SetDropdownMenu(Src->DropdownMenu());
    SetShowDropDownSign(Src->ShowDropDownSign());
    FTitleButton = Src->FTitleButton;
    FUseGlobalMenu = Src->FUseGlobalMenu;
    return;
  }
  TPersistent::Assign(Source);
}

void TDBGridVxIndicatorTitle::SetDropdownMenu(TPopupMenu* Value) {
  if (FDropdownMenu == Value) return;
  FDropdownMenu = Value;
  if (Value && FGrid && FGrid->FDetailPanelNotifier) Value->FreeNotification(FGrid->FDetailPanelNotifier.get());
}

void TDBGridVxIndicatorTitle::SetShowDropDownSign(bool Value) {
  if (FShowDropDownSign == Value) return;
  FShowDropDownSign = Value;
  if (FGrid && FGrid->HandleAllocated()) FGrid->InvalidateCell(0, 0);
}

void TDBGridVxPopupMenuParams::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TDBGridVxPopupMenuParams*>(Source)) {
    FUseGlobalMenu = Src->FUseGlobalMenu;
    FUseIndicatorMenu = Src->FUseIndicatorMenu;
    FBuildMenuOnPopup = Src->FBuildMenuOnPopup;
    return;
  }
  TPersistent::Assign(Source);
}

// ---------------------------------------------------------------------------
// The grid's side
// ---------------------------------------------------------------------------

void TCustomDBGridVx::CreateDetailPanelCompanions() {
  // The default style comes with the unit's start-up.
  if (!DBGridVxStarted()) DBGridVxInitialization();
  FDetailPanelNotifier = std::make_unique<TDetailPanelNotifier>(this);
  FGridRowPanel = std::make_unique<TGridRowPanelVx>(this);
  FIndicatorTitle = std::make_unique<TDBGridVxIndicatorTitle>(this);
  FPopupMenuParams = std::make_unique<TDBGridVxPopupMenuParams>(this);
  FRowDetailControl = new TRowDetailPanelControlVx(this);
  FRowDetailControl->SetName("RowDetailData");
  FRowDetailControl->SetVisible(false);
  FRowDetailControl->SetParent(this);
  FRowDetailPanel = std::make_unique<TRowDetailPanelVx>(this);
  AttachStyle();
}

void TCustomDBGridVx::DestroyDetailPanelCompanions() {
  if (FAttachedStyle) FAttachedStyle->RemoveChangeNotification(this);
  FAttachedStyle = nullptr;
  FStyle = nullptr;
  if (FRowDetailPanel) FRowDetailPanel->SetActiveControl(nullptr);
  if (FIndicatorTitle) FIndicatorTitle->SetDropdownMenu(nullptr);
  delete FRowDetailControl;
  FRowDetailControl = nullptr;
  FRowDetailPanel.reset();
  FPopupMenuParams.reset();
  FIndicatorTitle.reset();
  FGridRowPanel.reset();
  FDetailPanelNotifier.reset();
}

Integer TCustomDBGridVx::RowDetailPanelRoom(Integer DataHeight) {
  if (!FRowDetailPanel || !FRowDetailPanel->Active()) return 0;
  if (!FRowDetailPanel->Visible() && !ComponentState().Contains(csDesigning)) return 0;
  // At most what leaves the current row itself in view.
  const Integer Room = FRowDetailPanel->Height() != 0 ? FRowDetailPanel->Height() : DataHeight;
  return std::max(0, std::min(Room, DataHeight - std::max(1, DefaultRowHeight())));
}

bool TCustomDBGridVx::RowPanelActive() const { return FGridRowPanel && FGridRowPanel->Active(); }

void TCustomDBGridVx::UpdateRowDetailPanel() {
  if (!HandleAllocated() || !FRowDetailControl || !FRowDetailPanel || FUpdatingRowDetailPanel) return;
  FUpdatingRowDetailPanel = true;
  struct TReset {
    bool& Flag;
    ~TReset() { Flag = false; }
  } Reset{FUpdatingRowDetailPanel};

  TRowDetailPanelVx* P = FRowDetailPanel.get();
  TRowDetailPanelControlVx* C = FRowDetailControl;
  const bool Designing = ComponentState().Contains(csDesigning);
  const Integer Top = GetTopDataOffset();
  const Integer CurRow = Row();
  const bool HasRecord = DataLink()->Active() && DataLink()->RecordCount() > 0 && CurRow >= Top && CurRow < RowCount();
  const bool Wanted = P->Active() && (P->Visible() || Designing);
  // Shown while the current row is at least partly in view: the row its
  // open panel makes taller keeps the panel.
  const bool InView = HasRecord && CurRow >= TopRow() && CurRow <= std::max(TopRow(), GetLastVisibleRow());
  const Integer DataHeight = DefaultRowHeight();

  // The row that got room for the panel gets its own height back first.
  if (FRowDetailRow >= Top && FRowDetailRow < RowCount() && FRowDetailRow != CurRow)
    SetRowHeights(FRowDetailRow, DataHeight);
  FRowDetailRow = -1;

  bool Shown = false;
  if (Wanted) {
    C->SetVertSizing(P->VertSizing());
    C->SetSizingBarHeight(P->SizingBarHeight());
    C->SetSizingBarBeveled(P->SizingBarBeveled());
    C->Constraints()->SetMinHeight(std::max(0, P->MinHeight()));
    C->Constraints()->SetMaxHeight(std::max(0, P->MaxHeight()));
  }
  if (Wanted && InView) {
    const Integer ScrollCol = std::max(LeftCol(), FixedColCount());
    // Unmirrored: under right-to-left the offset counts from the right edge.
    const TRect R = TCustomGridVx::CellRect(ScrollCol, CurRow, false, false);
    const Integer PanelTop = R.Top + DataHeight;
    const Integer Offset = R.Left + DetailPanelSignWidth() +
                           GetCellTreeElmentsAreaWidth() + FExtraFirstColumnWidth;
    Integer DataRight = ClientWidth();
    if (ColCount() > 0) {
      const TRect Last = TCustomGridVx::CellRect(ColCount() - 1, CurRow, false, false);
      if (!Last.IsEmpty()) DataRight = std::min(DataRight, Last.Right);
    }
    const Integer W = P->Width() != 0 ? P->Width() : std::max(0, DataRight - Offset - GridLineWidth());
    // The room down to the footer rows (the bottom fixed area).
    const Integer Bottom = ContraRowCount() > 0 ? VertAxis()->ContraStart() : ClientHeight();
    const Integer Space = std::max(0, Bottom - PanelTop);
    const Integer H = P->Height() != 0 && P->Height() <= Space ? P->Height() : Space;
    const Integer L = UseRightToLeftAlignment() ? ClientWidth() - Offset - W : Offset;
    C->SetBevelEdges(P->BevelEdges());
    C->SetBevelInner(P->BevelInner());
    C->SetBevelOuter(P->BevelOuter());
    C->SetBevelKind(P->BevelKind());
    C->SetBevelWidth(P->BevelWidth());
    C->SetBorderStyle(P->BorderStyle());
    C->SetColor(P->Color());
    C->SetBounds(L, PanelTop, W, H);
    C->SetVisible(true);
    Shown = true;
  } else {
    C->SetVisible(false);
    if (Designing && !P->Active()) C->SetBounds(0, 0, 0, 0);
  }
  if (HasRecord) {
    const Integer Want = Shown ? DataHeight + C->Height() : DataHeight;
    if (RowHeights(CurRow) != Want) SetRowHeights(CurRow, Want);
    if (Shown) FRowDetailRow = CurRow;
  }
}

// ---------------------------------------------------------------------------
// Published properties
// ---------------------------------------------------------------------------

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

VX_PUBLISHED(vx::TGridRowPanelVx) {
  using T = vx::TGridRowPanelVx;
  Prop("Active", &T::Active, &T::SetActive).Default(false);
  Prop("NavKeysNavigationType", &T::NavKeysNavigationType, &T::SetNavKeysNavigationType).Default(vx::rpntRowToRowVx);
  Prop("TabNavigationType", &T::TabNavigationType, &T::SetTabNavigationType).Default(vx::rpntUpToDownPriorityVx);
}

VX_PUBLISHED(vx::TDBGridVxIndicatorTitle) {
  using T = vx::TDBGridVxIndicatorTitle;
  Prop("DropdownMenu", &T::DropdownMenu, &T::SetDropdownMenu);
  Prop("ShowDropDownSign", &T::ShowDropDownSign, &T::SetShowDropDownSign).Default(false);
  Prop("TitleButton", &T::TitleButton, &T::SetTitleButton).Default(false);
  Prop("UseGlobalMenu", &T::UseGlobalMenu, &T::SetUseGlobalMenu).Default(true);
}

VX_PUBLISHED(vx::TDBGridVxPopupMenuParams) {
  using T = vx::TDBGridVxPopupMenuParams;
  Prop("BuildMenuOnPopup", &T::BuildMenuOnPopup, &T::SetBuildMenuOnPopup).Default(false);
  Prop("UseGlobalMenu", &T::UseGlobalMenu, &T::SetUseGlobalMenu).Default(false);
  Prop("UseIndicatorMenu", &T::UseIndicatorMenu, &T::SetUseIndicatorMenu).Default(false);
}

}  // namespace vx
