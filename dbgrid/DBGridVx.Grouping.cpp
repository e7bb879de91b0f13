/*
 * Creates the grid's grouping object on first use, passes panel and column changes on to it, and
 * runs the menu that picks a group footer's aggregate. The menu is rebuilt for one footer item at
 * a time, and each entry carries its value type and that item, so the click handler needs no other
 * state.
 */
#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxDrawingInternal.h"

#include "foundation/VexorLangConsts.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"

namespace vx {

// ---------------------------------------------------------------------------
// The grid's grouping members
// ---------------------------------------------------------------------------

TDBGridVxDataGroupsVx* TCustomDBGridVx::CreateDataGrouping() { return new TDBGridVxDataGroupsVx(this); }

// The grid owns the result through FDataGrouping; callers get a plain pointer they must not
// delete.
TDBGridVxDataGroupsVx* TCustomDBGridVx::DataGrouping() const {
  // Not in the constructor, where a derived grid's factory would not run.
  if (!FDataGrouping) FDataGrouping.reset(const_cast<TCustomDBGridVx*>(this)->CreateDataGrouping());
  return FDataGrouping.get();
}

void TCustomDBGridVx::SetDataGrouping(TDBGridVxDataGroupsVx* Value) { FDataGrouping->Assign(Value); }

void TCustomDBGridVx::GroupPanelVisibleChanged() {
  if (GridDestroying()) return;
  // Tests the field itself, so a panel change never creates the grouping object.
  if (FDataGrouping && FDataGrouping->GroupPanelVisible() && HandleAllocated()) {
    // Loan ends with this block, before the layout calls below run.
    TMeasureDCLoanVx Loan(this);
    EnsureGroupingPart().ResetPanel();
  }
  UpdateOutBoundaryIndents();
  LayoutChanged();
  Invalidate();
}

void TCustomDBGridVx::ColumnDeleting(TAxisBarVx* Column) {
  TCustomDBAxisGridVx::ColumnDeleting(Column);
  // A column that is not a TColumnVx arrives here as null.
  if (FDataGrouping) FDataGrouping->ColumnDeleting(dynamic_cast<TColumnVx*>(Column));
}

// ---------------------------------------------------------------------------
// The group footer's aggregate menu
// ---------------------------------------------------------------------------

void TCustomDBGridVx::RecreateGroupFooterPopupMenu(TGridDataGroupFooterColumnItemVx* FooterColumnItem,
                                                   TPopupMenu*& PopupMenu) {
  if (!PopupMenu) {
    // Own is a reference to the part's slot, so a menu created here is kept and reused by later
    // calls.
    TPopupMenu*& Own = EnsureGroupingPart().FooterPopupMenu();
    if (!Own) Own = new TPopupMenu(this);
    Own->Items()->Clear();
    Own->SetAutoHotkeys(maManual);
    PopupMenu = Own;
  }
  // The grid's own menu was just cleared, so the separator appears only after entries already in a
  // menu the caller passed.
  if (PopupMenu->Items()->Count() > 0) {
    auto* Line = new TDBGridVxMenuItem(PopupMenu);
    Line->SetCaption(cLineCaption);
    PopupMenu->Items()->Add(Line);
  }
  TVexorLanguageConsts* L = VexorLanguageConsts();
  // Without a footer item Column stays null, the loop below adds nothing, and only the gfvNonVx
  // entry is offered.
  TColumnVx* Column = FooterColumnItem ? FooterColumnItem->Column() : nullptr;
  const auto AddItem = [&](TGroupFooterValueTypeVx Type, const String& Caption) {
    auto* Item = new TDBGridVxMenuItem(PopupMenu);
    Item->SetCaption(Caption);
    // Read back on click: the entry tagged gfvMaxVx calls SetValueType(gfvMaxVx) on the item in
    // TagObject.
    Item->SetTag(static_cast<Integer>(Type));
    Item->Grid = this;
    Item->TagObject = FooterColumnItem;
    Item->SetOnClick([this](TObject* Sender) { GroupFooterPopupMenuClick(Sender); });
    PopupMenu->Items()->Add(Item);
  };
  const std::pair<TGroupFooterValueTypeVx, String> Offered[] = {
      {gfvSumVx, L->DBGridVxGroupingFooter_Sum()},     {gfvMaxVx, L->DBGridVxGroupingFooter_Max()},
      {gfvMinVx, L->DBGridVxGroupingFooter_Min()},     {gfvCountVx, L->DBGridVxGroupingFooter_Count()},
      {gfvAvgVx, L->DBGridVxGroupingFooter_Avg()}};
  for (const auto& [Type, Caption] : Offered)
    if (Column && Column->CanApplyAggregateFunction(Type)) AddItem(Type, Caption);
  AddItem(gfvNonVx, L->DBGridVxGroupingFooter_Empty());
}

void TCustomDBGridVx::GroupFooterPopupMenuClick(TObject* Sender) {
  auto* Item = dynamic_cast<TDBGridVxMenuItem*>(Sender);
  // A null TagObject also gives null here, so such a click does nothing.
  auto* FooterItem = Item ? dynamic_cast<TGridDataGroupFooterColumnItemVx*>(Item->TagObject) : nullptr;
  if (FooterItem) FooterItem->SetValueType(static_cast<TGroupFooterValueTypeVx>(Item->Tag()));
}

}  // namespace vx
