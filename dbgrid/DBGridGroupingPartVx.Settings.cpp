// The data grid's grouping settings: the grouping object the grid owns,
// its levels bound to grid columns by name, and the group panel's settings.

#include "dbgrid/DBGridGroupingPartVx.h"

#include "dbgrid/DBGridVx.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Dialogs.h"

namespace vx {

// Binds the grouping model to a data grid: levels find their columns by name, key values and texts
// pass through event handlers, and changes of structure or drawing settings are handed on to the
// grid. While the grid loads, a level just keeps its column name; ResetGroupLevelNames turns the
// kept names into columns, so it has to run once the columns exist. The panel settings reach the
// grid through the grouping object that owns them. The published blocks at the end decide which
// settings are streamed and when.
VX_IMPLEMENT_CLASS(TGroupRowParamsVx)
VX_IMPLEMENT_CLASS(TGroupFooterParamsVx)
VX_IMPLEMENT_CLASS(TDBGridVxGroupingPanelVx)
VX_IMPLEMENT_CLASS(TDBGridVxDataGroupLevelVx)
VX_IMPLEMENT_CLASS(TDBGridVxDataGroupsVx)

// The sort order of a level is stored by name.
VX_ENUM_NAMES(TSortOrderVx, soAscVx, soDescVx)

// ---------------------------------------------------------------------------
// The grouping panel settings
// ---------------------------------------------------------------------------

void TDBGridVxGroupingPanelVx::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TDBGridVxGroupingPanelVx*>(Source)) {
    // Copies the stored value, not the resolved one, so a source left at clDefault leaves the
    // target following its own grid's style.
    SetColor(Src->StoredColor());
    return;
  }
  TPersistent::Assign(Source);
}

void TDBGridVxGroupingPanelVx::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  // Settings that are not attached to a grouping object, or whose grouping has no grid, take the
  // new color without a repaint.
  if (FDataGroups && FDataGroups->Grid()) FDataGroups->Grid()->Invalidate();
}

TColor TDBGridVxGroupingPanelVx::GetColor() {
  // An explicit color wins. clDefault asks the grid's style, and without a grid or a style the
  // result is clBtnFace.
  if (FColor != clDefault) return FColor;
  TCustomDBGridVx* G = FDataGroups ? FDataGroups->Grid() : nullptr;
  TDBGridVxStyle* Style = G ? G->Style() : nullptr;
  return Style ? Style->GetGroupPanelColor(G) : clBtnFace;
}

TPersistent* TDBGridVxGroupingPanelVx::GetOwner() { return FDataGroups; }

// ---------------------------------------------------------------------------
// The data grid's grouping level
// ---------------------------------------------------------------------------

void TDBGridVxDataGroupLevelVx::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TDBGridVxDataGroupLevelVx*>(Source)) {
    SetColor(Src->Color());
    // The column is copied by name, so the level binds to the column of that name in its own grid
    // rather than to the source grid's column.
    SetColumnName(Src->ColumnName());
    SetFont(Src->Font());
    SetParentColor(Src->ParentColor());
    SetParentFont(Src->ParentFont());
    SetSortOrder(Src->SortOrder());
    SetRowHeight(Src->RowHeight());
    // The stored flag is copied after the height, so it ends up as in the source whatever setting
    // the height does to it. The row lines below follow the same order.
    SetRowHeightStored(Src->RowHeightStored());
    SetRowLines(Src->RowLines());
    SetRowLinesStored(Src->RowLinesStored());
    FOnGetKeyValue = Src->FOnGetKeyValue;
    FOnGetGroupRowText = Src->FOnGetGroupRowText;
    FOnGetKeyValueAsText = Src->FOnGetKeyValueAsText;
    return;
  }
  TGridDataGroupLevelVx::Assign(Source);
}

// Reads the bound column, so a name still waiting in FLoadingColumnName is not returned here.
String TDBGridVxDataGroupLevelVx::ColumnName() const { return Column() ? Column()->GetName() : String(); }

void TDBGridVxDataGroupLevelVx::SetColumnName(const String& Value) {
  TCustomDBGridVx* G = Grid();
  // During loading the columns may not be there yet, so the name is put aside for
  // ResetGroupLevelNames.
  if (!G || G->ComponentState().Contains(csLoading)) {
    FLoadingColumnName = Value;
    return;
  }
  SetColumn(G->Columns()->FindColumnByName(Value));
}

void TDBGridVxDataGroupLevelVx::DrawFormatChanged() {
  TCustomDBGridVx* G = Grid();
  // A level without a column shows nothing that would need a repaint, and a grid being destroyed
  // must not be asked to measure its rows.
  if (!Column() || !G || G->GridDestroying()) return;
  G->Invalidate();
  // Fonts and row settings change the group rows' heights.
  G->UpdateAllDataRowHeights();
}

// Builds the caption, value and count, for example "City: Paris (3)", and then lets the handlers
// change it. Without a column the text has no caption part and no handler is called.
String TDBGridVxDataGroupLevelVx::GetGroupRowText(TGroupDataTreeNodeVx* GroupDataTreeNode) {
  TColumnVx* C = Column();
  String Text;
  if (C) Text = C->Title()->Caption() + ": ";
  Text += GroupDataTreeNode->DisplayValue();
  Text += " (" + IntToStr(GroupDataTreeNode->Count()) + ")";
  TCustomDBGridVx* G = Grid();
  if (C && G) {
    if (G->OnDataGroupGetRowText()) G->OnDataGroupGetRowText()(G, GroupDataTreeNode, Text);
    // The level's handler runs after the grid's and receives its result, so the level has the last
    // word.
    if (FOnGetGroupRowText) FOnGetGroupRowText(G, GroupDataTreeNode, Text);
  }
  return Text;
}

Variant TDBGridVxDataGroupLevelVx::GetKeyValue() {
  Variant Key = TGridDataGroupLevelVx::GetKeyValue();
  TColumnVx* C = Column();
  TCustomDBGridVx* G = Grid();
  if (C && G) {
    // Both handlers edit the same Key: the column's first, then the level's, which sees what the
    // column's handler left.
    if (C->OnGroupGetKeyValue()) C->OnGroupGetKeyValue()(G, C, Key);
    if (FOnGetKeyValue) FOnGetKeyValue(G, this, Key);
  }
  return Key;
}

String TDBGridVxDataGroupLevelVx::GetKeyValueAsText(TGroupDataTreeNodeVx* GroupDataTreeNode) {
  TColumnVx* C = Column();
  String Text = C ? C->DisplayText() : TGridDataGroupLevelVx::GetKeyValueAsText(GroupDataTreeNode);
  TCustomDBGridVx* G = Grid();
  if (C && G) {
    // Without a node the handlers get an empty Variant as the key, so they must be ready for one.
    const Variant Key = GroupDataTreeNode ? GroupDataTreeNode->KeyValue() : Variant();
    if (C->OnGroupGetKeyValueAsText()) C->OnGroupGetKeyValueAsText()(G, GroupDataTreeNode, Key, Text);
    if (FOnGetKeyValueAsText) FOnGetKeyValueAsText(G, GroupDataTreeNode, Key, Text);
  }
  return Text;
}

// ---------------------------------------------------------------------------
// The data grid's grouping object
// ---------------------------------------------------------------------------

TDBGridVxDataGroupsVx::TDBGridVxDataGroupsVx(TCustomDBGridVx* AGrid)
    : TGridDataGroupsVx(AGrid, AGrid ? AGrid->MakeGroupingModelHost() : nullptr), FGroupPanel(std::make_unique<TDBGridVxGroupingPanelVx>(this)) {
  // Called from this body because a virtual call made while the base constructor runs would not
  // reach this class's CreateGroupLevels.
  RecreateGroupLevels();
}

// The panel settings point back to this object, so they are released while it is still whole.
TDBGridVxDataGroupsVx::~TDBGridVxDataGroupsVx() { FGroupPanel.reset(); }

TDBGridVxDataGroupLevelVx* TDBGridVxDataGroupsVx::Level(Integer Index) const {
  // The cast relies on CreateGroupLevels, which gives the collection TDBGridVxDataGroupLevelVx as
  // its item class.
  return static_cast<TDBGridVxDataGroupLevelVx*>(GroupLevels()->Items(Index));
}

bool TDBGridVxDataGroupsVx::IsGroupingWorks() {
  TCustomDBGridVx* G = Grid();
  // The order matters: the grid is checked for null before its data link is read.
  return Active() && G && G->MemTableSupport() && G->DataLink()->Active();
}

bool TDBGridVxDataGroupsVx::IsGroupingWorksWithLevel() { return IsGroupingWorks() && ActiveGroupLevelsCount() > 0; }

void TDBGridVxDataGroupsVx::ColumnDeleting(TColumnVx* Column) {
  if (!Column) return;
  // Walks all levels, active or not, since each may hold the pointer.
  for (Integer I = 0; I < GroupLevels()->Count(); ++I)
    if (GroupLevels()->Items(I)->Column() == Column) GroupLevels()->Items(I)->SetColumn(nullptr);
  // Every footer lets go of the column, the levels' own and those of an
  // inactive grouping too: none may read it once it is freed.
  RemoveColumnFooterItems(Column);
}

void TDBGridVxDataGroupsVx::ResetGroupLevelNames() {
  TCustomDBGridVx* G = Grid();
  if (G) {
    GroupLevels()->BeginUpdate();
    // The guard ends the update even if binding a column throws.
    TScopeGuard Cleanup([&] { GroupLevels()->EndUpdate(); });
    for (Integer I = 0; I < GroupLevels()->Count(); ++I) {
      TDBGridVxDataGroupLevelVx* L = Level(I);
      // An empty name means that nothing was put aside, so the level keeps the column it has.
      if (L->FLoadingColumnName.empty()) continue;
      L->SetColumn(G->Columns()->FindColumnByName(L->FLoadingColumnName));
      // Clearing the name keeps a later call from binding this level again over a column chosen
      // since.
      L->FLoadingColumnName.clear();
    }
  }
  // Runs after the levels have their columns, and also when there is no grid.
  ColumnsLoaded();
}

TGroupDataTreeNodeVx* TDBGridVxDataGroupsVx::GetCurDataNode() {
  TCustomDBGridVx* G = Grid();
  return G ? G->CurGroupDataNode() : nullptr;
}

TGridDataGroupLevelsVx* TDBGridVxDataGroupsVx::CreateGroupLevels() {
  return new TGridDataGroupLevelsVx(this, TDBGridVxDataGroupLevelVx::StaticClass());
}

TColor TDBGridVxDataGroupsVx::DefaultFooterColor() {
  TCustomDBGridVx* G = Grid();
  return G ? G->FooterParams()->GetColor() : TGridDataGroupsVx::DefaultFooterColor();
}

TFont* TDBGridVxDataGroupsVx::DefaultFooterFont() {
  TCustomDBGridVx* G = Grid();
  return G ? G->FooterFont() : TGridDataGroupsVx::DefaultFooterFont();
}

void TDBGridVxDataGroupsVx::GroupingStructChanged(bool RerunLinkActive) {
  TCustomDBGridVx* G = Grid();
  if (!G) return;
  // The event is left out in one case: a link rerun on a grid without memory table support.
  if (!RerunLinkActive || G->MemTableSupport()) G->MTViewDataEvent(-1, mtViewDataChangedVx, -1);
  // Passes the link's present state, so the grid goes through its activation again without the
  // data set being opened or closed.
  if (RerunLinkActive) G->LinkActive(G->DataLink()->Active());
  G->GroupPanelVisibleChanged();
  if (G->OnActiveGroupingStructChanged()) G->OnActiveGroupingStructChanged()(G);
}

void TDBGridVxDataGroupsVx::ActiveChanged() {
  TCustomDBGridVx* G = Grid();
  if (!G) return;
  const TComponentState State = G->ComponentState();
  // The message is limited to design time with an open data set, and is held back while the form
  // loads.
  if (Active() && State.Contains(csDesigning) && !State.Contains(csLoading) && G->DataLink()->Active() &&
      !Supports<IMemTableVx>(G->DataSet()))
    ShowMessage(SGroupingNeedsMemTableVx);
  GroupingStructChanged(true);
}

void TDBGridVxDataGroupsVx::ActiveGroupingStructChanged() { GroupingStructChanged(false); }

void TDBGridVxDataGroupsVx::DrawFormatChanged() {
  TCustomDBGridVx* G = Grid();
  if (!G || G->GridDestroying()) return;
  G->Invalidate();
  G->UpdateAllDataRowHeights();
}

// The grid's sorting follows the group levels: it is applied again.
void TDBGridVxDataGroupsVx::RebuildActiveGroupLevels() {
  TGridDataGroupsVx::RebuildActiveGroupLevels();
  // The index referred to the list before the rebuild and may now name another level or none.
  FHotTrackGroupLevelIdx = -1;
  TCustomDBGridVx* G = Grid();
  if (G && G->DataLink()->Active()) G->DoSortMarkingChanged();
}

void TDBGridVxDataGroupsVx::ResortActiveLevel(Integer LevelIndex, TSortOrderVx SortOrder) {
  TGridDataGroupsVx::ResortActiveLevel(LevelIndex, SortOrder);
  if (TCustomDBGridVx* G = Grid()) G->DoSortMarkingChanged();
}

}  // namespace vx

VX_PUBLISHED(vx::TDBGridVxGroupingPanelVx) {
  using T = vx::TDBGridVxGroupingPanelVx;
  // Streams the stored color, so one taken from the style is not written.
  Prop("Color", &T::StoredColor, &T::SetColor).Default(vx::clDefault);
}

VX_PUBLISHED(vx::TDBGridVxDataGroupLevelVx) {
  using T = vx::TDBGridVxDataGroupLevelVx;
  Prop("Color", &T::Color, &T::SetColor).NoDefault().StoredFn([](vx::TObject* O) {
    // A color or font inherited from the parent is not written.
    return !dynamic_cast<T*>(O)->ParentColor();
  });
  Prop("ColumnName", &T::ColumnName, &T::SetColumnName).NoDefault();
  Prop("Font", &T::Font, &T::SetFont).StoredFn([](vx::TObject* O) { return !dynamic_cast<T*>(O)->ParentFont(); });
  // The level's own footers; streams written before they were kept have
  // neither, and read as a level using the shared footers.
  Prop("Footers", &T::Footers, &T::SetFooters).StoredFn([](vx::TObject* O) {
    return dynamic_cast<T*>(O)->Footers()->Count() > 0;
  });
  Prop("ParentColor", &T::ParentColor, &T::SetParentColor).Default(true);
  Prop("ParentFont", &T::ParentFont, &T::SetParentFont).Default(true);
  Prop("ParentFooters", &T::ParentFooters, &T::SetParentFooters).Default(true);
  // Written when RowHeightStored is set. The flag itself is not written, and values read are
  // limited to 0 through MaxGridExtentVx.
  Prop("RowHeight", &T::RowHeight, &T::SetRowHeight)
      .NoDefault()
      .Stored(&T::RowHeightStored)
      .ReadRange(0, vx::MaxGridExtentVx);
  Prop("RowHeightStored", &T::RowHeightStored, &T::SetRowHeightStored).Stored(false);
  Prop("RowLines", &T::RowLines, &T::SetRowLines)
      .NoDefault()
      .Stored(&T::RowLinesStored)
      .ReadRange(0, vx::MaxGridTextLinesVx);
  Prop("RowLinesStored", &T::RowLinesStored, &T::SetRowLinesStored).Stored(false);
  Prop("SortOrder", &T::SortOrder, &T::SetSortOrder).Default(vx::soAscVx);
  Event("OnGetKeyValue", &T::OnGetKeyValue, &T::SetOnGetKeyValue);
  Event("OnGetKeyValueAsText", &T::OnGetKeyValueAsText, &T::SetOnGetKeyValueAsText);
  Event("OnGetGroupRowText", &T::OnGetGroupRowText, &T::SetOnGetGroupRowText);
}

VX_PUBLISHED(vx::TDBGridVxDataGroupsVx) {
  using T = vx::TDBGridVxDataGroupsVx;
  Prop("GroupPanel", &T::GroupPanel, &T::SetGroupPanel);
}
