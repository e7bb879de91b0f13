// The data grid's scroll-bar settings and the extra panel beside the
// horizontal bar.

#include "dbgrid/DBGridVx.h"

namespace vx {

// Carries the settings of the data grid's scroll bars and of the extra panel to the controls that
// show them. The panel settings hold only the visible flag themselves; buttons and items are read
// from and written to the live navigator, reached through the bar and its grid. Changing the flag
// makes the grid update its boundaries, and UpdateScrollBarPanels hands the flag, the data source
// and a border colour to the navigator. The grid's factory methods create the bar and panel
// classes that its typed accessors cast back to.
VX_IMPLEMENT_CLASS(TDBGridVxScrollBarPanel)
VX_IMPLEMENT_CLASS(THorzDBGridVxScrollBar)
VX_IMPLEMENT_CLASS(TVertDBGridVxScrollBar)

// ---------------------------------------------------------------------------
// The extra panel's settings
// ---------------------------------------------------------------------------

TDBGridVxScrollBarPanel::TDBGridVxScrollBarPanel(TGridScrollBarVx* AScrollBar) : FScrollBar(AScrollBar) {}

TCustomDBGridVx* TDBGridVxScrollBarPanel::Grid() const {
  // Null without a bar, or when the bar belongs to a grid that is not a data grid; callers test
  // for both at once.
  return FScrollBar ? dynamic_cast<TCustomDBGridVx*>(FScrollBar->Grid()) : nullptr;
}

// Looked up on each call and not kept, so it follows the grid's current panel control. Null as
// soon as one link of the chain is missing.
TDBGridVxNavigatorPanel* TDBGridVxScrollBarPanel::Navigator() const {
  TCustomDBGridVx* G = Grid();
  TDBGridVxScrollBarPanelControl* P = G ? G->DBGridHorzScrollBarPanelControl() : nullptr;
  return P ? P->ExtraPanel() : nullptr;
}

TNavButtonSetVx TDBGridVxScrollBarPanel::NavigatorButtons() const {
  TDBGridVxNavigatorPanel* N = Navigator();
  // The fallback equals the published default, so without a navigator the property reads as
  // unchanged.
  return N ? N->VisibleButtons() : NavAllButtonsVx;
}

void TDBGridVxScrollBarPanel::SetNavigatorButtons(TNavButtonSetVx Value) {
  // The value lives in the navigator alone: with none present, nothing is stored here.
  if (TDBGridVxNavigatorPanel* N = Navigator()) N->SetVisibleButtons(Value);
}

TGridSBItemsVx TDBGridVxScrollBarPanel::VisibleItems() const {
  TDBGridVxNavigatorPanel* N = Navigator();
  return N ? N->VisibleItems() : GridSBAllItemsVx;
}

void TDBGridVxScrollBarPanel::SetVisibleItems(TGridSBItemsVx Value) {
  if (TDBGridVxNavigatorPanel* N = Navigator()) N->SetVisibleItems(Value);
}

void TDBGridVxScrollBarPanel::SetVisible(bool Value) {
  if (FVisible == Value) return;
  // Stored before the grid is told, so that code reading Visible during the update gets the new
  // value.
  FVisible = Value;
  if (TCustomDBGridVx* G = Grid()) G->UpdateBoundaries();
}

void TDBGridVxScrollBarPanel::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TDBGridVxScrollBarPanel*>(Source);
  if (!Src) {
    TPersistent::Assign(Source);
    return;
  }
  // The setters write to this grid's own navigator, with values read from the source's navigator
  // or its all-items fallback. Visible comes last, so the boundary update it may cause finds
  // buttons and items already set.
  SetNavigatorButtons(Src->NavigatorButtons());
  SetVisibleItems(Src->VisibleItems());
  SetVisible(Src->Visible());
}

// ---------------------------------------------------------------------------
// Horizontal bar
// ---------------------------------------------------------------------------

THorzDBGridVxScrollBar::THorzDBGridVxScrollBar(TCustomGridVx* AGrid, TScrollBarKind AKind)
    : TGridScrollBarVx(AGrid, AKind), FExtraPanel(std::make_unique<TDBGridVxScrollBarPanel>(this)) {
  // Must agree with the default published for SmoothStep on this class; the vertical bar publishes
  // false.
  FSmoothStep = true;
}

THorzDBGridVxScrollBar::~THorzDBGridVxScrollBar() = default;

bool THorzDBGridVxScrollBar::CheckScrollBarMustBeShown() {
  // The panel sits beside this bar, so showing it keeps the bar shown even when the base class
  // would hide it.
  if (FExtraPanel->Visible()) return true;
  return TGridScrollBarVx::CheckScrollBarMustBeShown();
}

bool THorzDBGridVxScrollBar::IsKeepMaxSizeInDefault() {
  TGridScrollBarVx* V = Grid() ? Grid()->VertScrollBar() : nullptr;
  // Holds only while the vertical bar has a Size of 0; a positive Size there lets
  // ActualScrollBarBoxSize take that bar's measure.
  return Kind() == sbHorizontal && FExtraPanel->Visible() && V && V->Size() == 0;
}

Integer THorzDBGridVxScrollBar::ActualScrollBarBoxSize() {
  TGridScrollBarVx* V = Grid() ? Grid()->VertScrollBar() : nullptr;
  // The box shrinks to a thinner vertical bar of explicit size: with a vertical Size and
  // ActualSize of 12 and an ActualSize of 20 here, the result is 12. At 20 or more on the vertical
  // bar the base class decides.
  if (!IsKeepMaxSizeInDefault() && V && V->Size() > 0 && V->ActualSize() < ActualSize()) return V->ActualSize();
  return TGridScrollBarVx::ActualScrollBarBoxSize();
}

bool THorzDBGridVxScrollBar::ScrollBarPanel() { return FExtraPanel->Visible(); }

void THorzDBGridVxScrollBar::Assign(TPersistent* Source) {
  TGridScrollBarVx::Assign(Source);
  // The panel's settings are copied into the object this bar already owns, and only from another
  // horizontal data grid bar.
  if (auto* Src = dynamic_cast<THorzDBGridVxScrollBar*>(Source)) FExtraPanel->Assign(Src->FExtraPanel.get());
}

// ---------------------------------------------------------------------------
// The grid's side
// ---------------------------------------------------------------------------

TGridScrollBarVx* TCustomDBGridVx::CreateScrollBar(TScrollBarKind Kind) {
  if (Kind == sbVertical) return new TVertDBGridVxScrollBar(this, Kind);
  return new THorzDBGridVxScrollBar(this, Kind);
}

THorzDBGridVxScrollBar* TCustomDBGridVx::DBGridHorzScrollBar() const {
  // Null when there is no bar yet or it is of another class, so callers must test the result.
  return dynamic_cast<THorzDBGridVxScrollBar*>(HorzScrollBar());
}

TVertDBGridVxScrollBar* TCustomDBGridVx::DBGridVertScrollBar() const {
  return dynamic_cast<TVertDBGridVxScrollBar*>(VertScrollBar());
}

TDBGridVxScrollBarPanelControl* TCustomDBGridVx::DBGridHorzScrollBarPanelControl() const {
  return dynamic_cast<TDBGridVxScrollBarPanelControl*>(HorzScrollBarPanelControl());
}

TGridScrollBarPanelControlVx* TCustomDBGridVx::CreateHorzScrollBarPanelControl() {
  return new TDBGridVxScrollBarPanelControl(this, sbHorizontal, this);
}

TGridScrollBarPanelControlVx* TCustomDBGridVx::CreateVertScrollBarPanelControl() {
  return new TDBGridVxScrollBarPanelControl(this, sbVertical, this);
}

void TCustomDBGridVx::UpdateScrollBarPanels() {
  TCustomDBAxisGridVx::UpdateScrollBarPanels();
  TDBGridVxScrollBarPanelControl* P = DBGridHorzScrollBarPanelControl();
  THorzDBGridVxScrollBar* H = DBGridHorzScrollBar();
  // The navigator is left untouched without a data link and while the grid is being destroyed.
  if (!P || !H || !DataLink() || GridDestroying()) return;
  TDBGridVxNavigatorPanel* N = P->ExtraPanel();
  N->SetVisible(H->ExtraPanel()->Visible());
  N->SetDataSource(DataSource());
  // Without line parameters the navigator keeps the border colour it has.
  if (TDBGridLineParamsVx* L = GridLineParams()) N->SetBorderColor(L->GetBrightColor());
}

}  // namespace vx

VX_PUBLISHED(vx::TDBGridVxScrollBarPanel) {
  using T = vx::TDBGridVxScrollBarPanel;
  Prop("NavigatorButtons", &T::NavigatorButtons, &T::SetNavigatorButtons).Default(vx::NavAllButtonsVx);
  Prop("Visible", &T::Visible, &T::SetVisible).Default(false);
  Prop("VisibleItems", &T::VisibleItems, &T::SetVisibleItems).Default(vx::GridSBAllItemsVx);
}

VX_PUBLISHED(vx::THorzDBGridVxScrollBar) {
  using T = vx::THorzDBGridVxScrollBar;
  Prop("ExtraPanel", &T::ExtraPanel, &T::SetExtraPanel);
  Prop("Height", &T::Height, &T::SetHeight).Default(0).ReadRange(0, vx::MaxGridExtentVx);
  Prop("SmoothStep", &T::SmoothStep, &T::SetSmoothStep).Default(true);
  Prop("Tracking", &T::Tracking, &T::SetTracking).Default(true);
  // Visible is not stored; VisibleMode is the setting that carries a default.
  Prop("Visible", &T::Visible, &T::SetVisible).Stored(false);
  Prop("VisibleMode", &T::VisibleMode, &T::SetVisibleMode).Default(vx::sbAutoShowVx);
}

VX_PUBLISHED(vx::TVertDBGridVxScrollBar) {
  using T = vx::TVertDBGridVxScrollBar;
  Prop("SmoothStep", &T::SmoothStep, &T::SetSmoothStep).Default(false);
  Prop("Tracking", &T::Tracking, &T::SetTracking).Default(true);
  Prop("Visible", &T::Visible, &T::SetVisible).Stored(false);
  Prop("VisibleMode", &T::VisibleMode, &T::SetVisibleMode).Default(vx::sbAutoShowVx);
  Prop("Width", &T::Width, &T::SetWidth).Default(0).ReadRange(0, vx::MaxGridExtentVx);
}
