// The indicator title and popup menu settings, and the grid's side of its
// row detail panel: the settings and window it makes with the grid, the
// detail panel members an application calls or overrides on the grid,
// forwarding to the detail panel, which the grid makes when the panel is
// first switched on, and the host through which the panel reaches the grid.

#include "dbgrid/DBGridDetailPanelVx.h"
#include "dbgrid/DBGridVx.h"
#include "platform/rtl/TypInfo.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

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

}  // namespace

// ---------------------------------------------------------------------------
// Indicator title and popup menu settings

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
  FDetailPanel.reset();
  delete FRowDetailControl;
  FRowDetailControl = nullptr;
  FRowDetailPanel.reset();
  FPopupMenuParams.reset();
  FIndicatorTitle.reset();
  FGridRowPanel.reset();
  FDetailPanelNotifier.reset();
}

class TCustomDBGridVx::TDetailPanelHost final : public IDBGridDetailPanelHostVx {
 public:
  explicit TDetailPanelHost(TCustomDBGridVx* Grid) : G(Grid) {}

  TRect UnmirroredCellRect(Integer ACol, Integer ARow) override {
    return G->TCustomGridVx::CellRect(ACol, ARow, false, false);
  }
  Integer GroupIndentWidth() override { return G->FExtraFirstColumnWidth; }
  void SetRowHeight(Integer ARow, Integer Height) override { G->SetRowHeights(ARow, Height); }

 private:
  TCustomDBGridVx* G;
};

bool TCustomDBGridVx::RowPanelActive() const { return FGridRowPanel && FGridRowPanel->Active(); }

// A grid whose panel was never switched on has no detail panel: no window
// to place and no row that got room, only the current record's row, which
// keeps the data rows' height.
void TCustomDBGridVx::UpdateRowDetailPanel() {
  if (FDetailPanel || (FRowDetailPanel && FRowDetailPanel->Active())) {
    if (!FDetailPanel)
      FDetailPanel = std::make_unique<TDBGridDetailPanelVx>(this, std::make_unique<TDetailPanelHost>(this));
    FDetailPanel->Update();
    return;
  }
  if (!HandleAllocated() || !FRowDetailControl || !FRowDetailPanel) return;
  FRowDetailControl->SetVisible(false);
  if (ComponentState().Contains(csDesigning)) FRowDetailControl->SetBounds(0, 0, 0, 0);
  const Integer CurRow = Row();
  const bool HasRecord =
      DataLink()->Active() && DataLink()->RecordCount() > 0 && CurRow >= GetTopDataOffset() && CurRow < RowCount();
  if (HasRecord && RowHeights(CurRow) != DefaultRowHeight()) SetRowHeights(CurRow, DefaultRowHeight());
}

Integer TCustomDBGridVx::DetailPanelSignWidth() { return TDBGridDetailPanelVx::SignWidth(this); }

Integer TCustomDBGridVx::DrawDetailPanelSign(Integer ACol, Integer ARow, TGridDrawState State, const TRect& ARect) {
  return TDBGridDetailPanelVx::PaintSign(this, ACol, ARow, State, ARect);
}

// ---------------------------------------------------------------------------
// Published properties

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
