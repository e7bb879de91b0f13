/*
 * Binds the levels of a grid's grouping to columns, keeps the list of active levels in step with
 * them and builds the composite keys by which records fall into groups. A column change on a level
 * runs through the collection's Update into CheckActiveGroupLevels, which trims the group tree and
 * refills two parallel lists of levels and columns; a sort change only re-sorts one tree level.
 * Colours, fonts and row settings are resolved on reading, from the level to the grouping object
 * and on to the grid's host. Setters report just real changes, either as a repaint or as a rebuild
 * of the footer nodes. Keys are read from whichever record the table currently presents, so key
 * reading has to happen inside an instant read.
 */
#include "dbgrid/DBGridVxGrouping.h"

#include <algorithm>

#include "axisgrid/DBAxisGridsVx.h"
#include "dbgrid/ParentFontVx.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"

namespace vx {

VX_IMPLEMENT_CLASS(TGridGroupLinePenVx)
VX_IMPLEMENT_CLASS(TGridDataGroupRowDefValuesVx)
VX_IMPLEMENT_CLASS(TGridDataGroupLevelVx)
VX_IMPLEMENT_CLASS(TGridDataGroupLevelsVx)
VX_IMPLEMENT_CLASS(TGridDataGroupsVx)

// ---------------------------------------------------------------------------
// Group keys and instant reads
// ---------------------------------------------------------------------------

namespace {

// The three string codes count as one kind, so texts held in different string types still reach
// the platform's comparison and can be equal.
bool IsTextType(TVarType T) { return T == varString || T == varUString || T == varOleStr; }

// Values DBVarCompareValue cannot order: by type code, then by text.
Integer CompareByTypeAndText(const Variant& A, const Variant& B) {
  const TVarType TA = VarType(A), TB = VarType(B);
  // Different type codes settle the order before any text is looked at, so the text "1" and the
  // number 1 can never give 0.
  if (TA != TB) return TA < TB ? -1 : 1;
  const String SA = AnyVarToStrVx(A), SB = AnyVarToStrVx(B);
  return SA < SB ? -1 : (SA == SB ? 0 : 1);
}

// Orders two single values. It has to return a definite order for every pair, because the result
// serves both to find a group and to place a new one.
Integer CompareOneGroupKeyValue(const Variant& A, const Variant& B) {
  // Null and Empty count as the same missing value: two of them are equal, and one of them sorts
  // before any real value.
  const bool NA = VarIsNull(A) || VarIsEmpty(A), NB = VarIsNull(B) || VarIsEmpty(B);
  if (NA || NB) return NA == NB ? 0 : (NA ? -1 : 1);
  // The platform would read a text as a number and call "1" and 1 equal:
  // such keys are of different kinds and never one group.
  if (IsTextType(VarType(A)) != IsTextType(VarType(B))) return CompareByTypeAndText(A, B);
  TVariantRelationship R = vrNotEqual;
  try {
    R = DBVarCompareOneValue(A, B);
  } catch (const EVariantError&) {
    // A pair the platform refuses to convert is treated like an unordered one and goes on to the
    // type and text comparison, so a variant error does not leave this function.
    R = vrNotEqual;
  }
  switch (R) {
    case vrEqual: return 0;
    case vrLessThan: return -1;
    case vrGreaterThan: return 1;
    // "Not equal" says nothing about which value comes first, so the fallback below has to supply
    // an order.
    case vrNotEqual: break;
  }
  return CompareByTypeAndText(A, B);
}

}  // namespace

// Compares keys recursively, so elements may themselves be arrays. The first differing element
// decides; the number of elements counts only when one array is a prefix of the other.
Integer CompareGroupKeyValues(const Variant& A, const Variant& B) {
  const bool AA = VarIsArray(A), AB = VarIsArray(B);
  if (!AA && !AB) return CompareOneGroupKeyValue(A, B);
  // A single value sorts before any array, whatever the two contain.
  if (AA != AB) return AA ? 1 : -1;
  const Integer LA = VarArrayLowBound(A, 1), HA = VarArrayHighBound(A, 1);
  const Integer LB = VarArrayLowBound(B, 1), HB = VarArrayHighBound(B, 1);
  for (Integer I = 0; LA + I <= HA && LB + I <= HB; ++I) {
    const Integer R = CompareGroupKeyValues(A[LA + I], B[LB + I]);
    if (R != 0) return R;
  }
  // These are high minus low, one less than the element counts, which is enough for comparing
  // lengths. For ["A", 3] against ["A", 3, 7] the loop finds no difference, NA is 1 and NB is 2,
  // and the result is -1.
  const Integer NA = HA - LA, NB = HB - LB;
  return NA == NB ? 0 : (NA < NB ? -1 : 1);
}

// Enters the read only when needed and remembers the table only after entering. A skipped read
// therefore leaves FMemTable nil and the destructor does nothing, which keeps enters and leaves
// paired when reads are nested.
TGroupInstantReadVx::TGroupInstantReadVx(IMemTableVx* AMemTable, Integer ViewRow, bool Always) {
  // Always forces an enter even when the row is the one being read already; it does not override
  // the check for a missing table.
  if (!AMemTable || (!Always && AMemTable->InstantReadViewRow() == ViewRow)) return;
  AMemTable->InstantReadEnter(ViewRow);
  FMemTable = AMemTable;
}

TGroupInstantReadVx::~TGroupInstantReadVx() {
  if (FMemTable) FMemTable->InstantReadLeave();
}

// ---------------------------------------------------------------------------
// Group-row defaults
// ---------------------------------------------------------------------------

void TGridGroupLinePenVx::Assign(TPersistent* Source) {
  // Copying goes through the setters, so the repaint comes only for a value that differs. A source
  // of another class is left to the base class.
  if (auto* Src = dynamic_cast<TGridGroupLinePenVx*>(Source)) {
    SetColor(Src->GetColor());
    SetWidth(Src->GetWidth());
    return;
  }
  TPersistent::Assign(Source);
}

void TGridGroupLinePenVx::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  if (FOwner && FOwner->DataGroups()) FOwner->DataGroups()->DrawFormatChanged();
}

void TGridGroupLinePenVx::SetWidth(Integer Value) {
  // The value is brought into range before it is compared, so a request that ends up as the stored
  // width causes no repaint.
  Value = GridExtentInRangeVx(Value);
  if (FWidth == Value) return;
  FWidth = Value;
  if (FOwner && FOwner->DataGroups()) FOwner->DataGroups()->DrawFormatChanged();
}

TPersistent* TGridGroupLinePenVx::GetOwner() { return FOwner; }

// The pen receives this object while it is still being constructed, which works because the pen's
// constructor only stores the pointer.
TGridDataGroupRowDefValuesVx::TGridDataGroupRowDefValuesVx(TGridDataGroupsVx* ADataGroups)
    : FDataGroups(ADataGroups), FBottomLine(std::make_unique<TGridGroupLinePenVx>(this)) {}

TGridDataGroupRowDefValuesVx::~TGridDataGroupRowDefValuesVx() = default;

void TGridDataGroupRowDefValuesVx::SetFooterInGroupRow(bool Value) {
  if (FFooterInGroupRow == Value) return;
  FFooterInGroupRow = Value;
  if (FDataGroups) FDataGroups->FooterStructureChanged();
}

void TGridDataGroupRowDefValuesVx::SetRowHeight(Integer Value) {
  Value = GridExtentInRangeVx(Value);
  if (FRowHeight == Value) return;
  FRowHeight = Value;
  // The height is a default that levels read on demand, so nothing is copied to them; the report
  // makes the tree rebuild its footer nodes.
  if (FDataGroups) FDataGroups->FooterStructureChanged();
}

void TGridDataGroupRowDefValuesVx::SetRowLines(Integer Value) {
  Value = GridTextLinesInRangeVx(Value);
  if (FRowLines == Value) return;
  FRowLines = Value;
  if (FDataGroups) FDataGroups->FooterStructureChanged();
}

TPersistent* TGridDataGroupRowDefValuesVx::GetOwner() { return FDataGroups; }

// ---------------------------------------------------------------------------
// Levels
// ---------------------------------------------------------------------------

TGridDataGroupLevelVx::TGridDataGroupLevelVx(TCollection* Collection)
    : TCollectionItem(Collection) {
  // Made here, not among the initialisers, so that the parent-font source
  // sees no font yet while it is being made.
  FFont = std::make_unique<TParentFontVx>([this]() -> TFont* { return FFont ? DefaultFont() : nullptr; }, nullptr,
                                          [this](TObject*) { FontChanged(); });
  // Only now is FFont set, so the source function can return the real default instead of nil.
  // Without this call the level would keep the font it was made with until the next refresh.
  FFont->RefreshDefaultFont();
  FFooters = std::make_unique<TGridDataGroupFootersVx>(this);
}

TGridDataGroupLevelVx::~TGridDataGroupLevelVx() = default;

void TGridDataGroupLevelVx::SetFooters(TGridDataGroupFootersVx* Value) { FFooters->Assign(Value); }

TGridDataGroupFootersVx* TGridDataGroupLevelVx::UsedFooters() const {
  TGridDataGroupsVx* G = DataGroups();
  // With ParentFooters on but no grouping object around the level, its own footers are used, so a
  // free-standing level still has a list.
  return FParentFooters && G ? G->Footers() : FFooters.get();
}

Integer TGridDataGroupLevelVx::VisibleFootersCount() const {
  TGridDataGroupFootersVx* F = UsedFooters();
  return F ? F->Count() : 0;
}

TGridDataGroupFooterVx* TGridDataGroupLevelVx::VisibleFooter(Integer Index) const {
  return UsedFooters()->Footer(Index);
}

namespace {
// The tree level of an active level's groups, 0 when the level is not active.
Integer ActiveTreeLevel(const TGridDataGroupLevelVx* Level) {
  // Tree levels count from 1 because the root lies above the first groups: the level at active
  // index 1 has its groups at tree level 2. That leaves 0 free to mean "not active", which the
  // callers test directly.
  TGridDataGroupsVx* G = Level->DataGroups();
  if (!G || !Level->Column()) return 0;
  for (Integer I = 0; I < G->ActiveGroupLevelsCount(); ++I)
    if (G->ActiveGroupLevels(I) == Level) return I + 1;
  return 0;
}
}  // namespace

void TGridDataGroupLevelVx::CollapseNodes() {
  if (const Integer L = ActiveTreeLevel(this)) DataGroups()->GroupDataTree()->CollapseLevel(L);
}

void TGridDataGroupLevelVx::ExpandNodes() { ExtractNodes(); }

void TGridDataGroupLevelVx::ExtractNodes() {
  if (const Integer L = ActiveTreeLevel(this)) DataGroups()->GroupDataTree()->ExpandLevel(L);
}

TGridDataGroupLevelsVx* TGridDataGroupLevelVx::Levels() const {
  return dynamic_cast<TGridDataGroupLevelsVx*>(Collection());
}

TGridDataGroupsVx* TGridDataGroupLevelVx::DataGroups() const {
  TGridDataGroupLevelsVx* L = Levels();
  return L ? L->DataGroup() : nullptr;
}

TCustomDBGridVx* TGridDataGroupLevelVx::Grid() const {
  TGridDataGroupsVx* G = DataGroups();
  return G ? G->Grid() : nullptr;
}

IGridDataGroupsHostVx* TGridDataGroupLevelVx::GridHost() const {
  TGridDataGroupsVx* G = DataGroups();
  return G ? G->GridHost() : nullptr;
}

void TGridDataGroupLevelVx::SetColumn(TColumnVx* Value) {
  if (FColumn == Value) return;
  // Only the grid's own columns tell the grouping that they go.
  IGridDataGroupsHostVx* G = GridHost();
  // The check comes before the assignment, so a refused column leaves the old binding intact. Nil
  // always passes and unbinds the level.
  if (Value && G && !G->IsGridColumn(Value)) throw EInvalidGridOperationVx(SGroupLevelForeignColumnVx);
  FColumn = Value;
  // This leads to the collection's Update and from there to CheckActiveGroupLevels; without it the
  // active lists would still hold the old column.
  Changed(false);
}

void TGridDataGroupLevelVx::SetSortOrder(TSortOrderVx Value) {
  if (FSortOrder == Value) return;
  FSortOrder = Value;
  // The order does not affect which levels are active, so the collection is asked for a re-sort
  // and not for a check of the structure.
  if (TGridDataGroupLevelsVx* L = Levels()) L->OrderChanged(this);
}

TColor TGridDataGroupLevelVx::Color() { return FColorRule.Get(DefaultColor()); }

void TGridDataGroupLevelVx::SetColor(TColor Value) {
  // Setting the very colour that is being inherited still counts as a change, because it turns
  // ParentColor off.
  if (FColorRule.SetColor(Value)) DrawFormatChanged();
}

void TGridDataGroupLevelVx::SetParentColor(bool Value) {
  if (FColorRule.SetParentColor(Value)) DrawFormatChanged();
}

TFont* TGridDataGroupLevelVx::Font() {
  // Refreshing at each read picks up a changed parent font. DefaultFont asks the grouping object's
  // Font, which refreshes itself from the grid, so one read follows the whole chain.
  FFont->RefreshDefaultFont();
  return FFont->Font();
}

void TGridDataGroupLevelVx::SetFont(TFont* Value) { FFont->SetFont(Value); }

bool TGridDataGroupLevelVx::ParentFont() const { return FFont->ParentFont(); }

void TGridDataGroupLevelVx::SetParentFont(bool Value) {
  if (FFont->SetParentFont(Value)) DrawFormatChanged();
}

void TGridDataGroupLevelVx::RefreshDefaultFont() {
  FFont->RefreshDefaultFont();
  if (FFooters) FFooters->RefreshDefaultFont();
}

void TGridDataGroupLevelVx::FontChanged() {
  DrawFormatChanged();
}

TColor TGridDataGroupLevelVx::DefaultColor() {
  TGridDataGroupsVx* G = DataGroups();
  // Without a grouping object the own colour serves as its own default, so Color gives the same
  // result whether ParentColor is on or off.
  return G ? G->Color() : FColorRule.Own();
}

TFont* TGridDataGroupLevelVx::DefaultFont() {
  TGridDataGroupsVx* G = DataGroups();
  return G ? G->Font() : FFont->Font();
}

bool TGridDataGroupLevelVx::DefaultFooterInGroupRow() const {
  TGridDataGroupsVx* G = DataGroups();
  return G ? G->GroupRowDefValues()->FooterInGroupRow() : false;
}

bool TGridDataGroupLevelVx::FooterInGroupRow() const { return FFooterInGroupRow.Get(DefaultFooterInGroupRow()); }

void TGridDataGroupLevelVx::SetFooterInGroupRow(bool Value) {
  // Set returns false only for a value that is already stored and equal. Setting a value that
  // matches the current default is therefore still a change: from then on the level no longer
  // follows the default.
  if (!FFooterInGroupRow.Set(Value)) return;
  if (TGridDataGroupsVx* G = DataGroups()) G->FooterStructureChanged();
}

void TGridDataGroupLevelVx::SetFooterInGroupRowStored(bool Value) {
  // When the flag changes, the value becomes the current default in both directions, so turning it
  // on freezes the default of that moment as the level's own value.
  FFooterInGroupRow.SetStored(Value, DefaultFooterInGroupRow());
}

Integer TGridDataGroupLevelVx::DefaultRowHeight() const {
  TGridDataGroupsVx* G = DataGroups();
  return G ? G->GroupRowDefValues()->RowHeight() : 0;
}

Integer TGridDataGroupLevelVx::RowHeight() const { return FRowHeight.Get(DefaultRowHeight()); }

void TGridDataGroupLevelVx::SetRowHeight(Integer Value) {
  if (!FRowHeight.Set(GridExtentInRangeVx(Value))) return;
  if (TGridDataGroupsVx* G = DataGroups()) G->FooterStructureChanged();
}

void TGridDataGroupLevelVx::SetRowHeightStored(bool Value) { FRowHeight.SetStored(Value, DefaultRowHeight()); }

Integer TGridDataGroupLevelVx::DefaultRowLines() const {
  TGridDataGroupsVx* G = DataGroups();
  return G ? G->GroupRowDefValues()->RowLines() : 0;
}

Integer TGridDataGroupLevelVx::RowLines() const { return FRowLines.Get(DefaultRowLines()); }

void TGridDataGroupLevelVx::SetRowLines(Integer Value) {
  if (!FRowLines.Set(GridTextLinesInRangeVx(Value))) return;
  if (TGridDataGroupsVx* G = DataGroups()) G->FooterStructureChanged();
}

void TGridDataGroupLevelVx::SetRowLinesStored(bool Value) { FRowLines.SetStored(Value, DefaultRowLines()); }

TColor TGridDataGroupLevelVx::DefaultFooterColor() {
  TGridDataGroupsVx* G = DataGroups();
  // The grouping object answers with its footer default, which is the grid's colour, so a colour
  // set on the group rows does not spread to the footers.
  return G ? G->DefaultFooterColor() : Color();
}

TFont* TGridDataGroupLevelVx::DefaultFooterFont() {
  TGridDataGroupsVx* G = DataGroups();
  return G ? G->DefaultFooterFont() : FFont->Font();
}

void TGridDataGroupLevelVx::DrawFormatChanged() {
  if (IGridDataGroupsHostVx* G = GridHost()) G->Invalidate();
}

String TGridDataGroupLevelVx::GetGroupRowText(TGroupDataTreeNodeVx*) { return String(); }

// Takes the field's value from the record the table presents at this moment, not from a given row.
// Callers that want a certain record must hold an instant read on it, as GetKeyValueForViewRecNo
// does.
Variant TGridDataGroupLevelVx::GetKeyValue() {
  IGridDataGroupsHostVx* G = GridHost();
  TField* F = FColumn && G ? G->ColumnField(FColumn) : nullptr;
  if (!F || !F->DataSet() || !F->DataSet()->Active()) return Null();
  return F->Value();
}

String TGridDataGroupLevelVx::GetKeyValueAsText(TGroupDataTreeNodeVx* GroupDataTreeNode) {
  if (!GroupDataTreeNode || VarIsNullOrEmpty(GroupDataTreeNode->KeyValue())) return String();
  return VarToStr(GroupDataTreeNode->KeyValue());
}

// The column, the sort of the tree's other levels and the level's own footers are not copied, so
// the target keeps its binding.
void TGridDataGroupLevelVx::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TGridDataGroupLevelVx*>(Source)) {
    // Only one branch may run: SetColor clears the Parent flag, so copying an inherited colour
    // would turn it into an own one. The font follows the same rule.
    if (Src->ParentColor())
      SetParentColor(true);
    else
      SetColor(Src->Color());
    if (Src->ParentFont())
      SetParentFont(true);
    else
      SetFont(Src->Font());
    SetSortOrder(Src->SortOrder());
    // The value goes first and the flag second, since the value setter always marks the setting as
    // stored. For a source that only follows its default, the second call clears that mark again;
    // in the reverse order every copy would end up stored.
    SetFooterInGroupRow(Src->FooterInGroupRow());
    SetFooterInGroupRowStored(Src->FooterInGroupRowStored());
    SetRowHeight(Src->RowHeight());
    SetRowHeightStored(Src->RowHeightStored());
    SetRowLines(Src->RowLines());
    SetRowLinesStored(Src->RowLinesStored());
    SetParentFooters(Src->ParentFooters());
    return;
  }
  TCollectionItem::Assign(Source);
}

// A grid named Grid1 with a level on the field City gives Grid1.DataGrouping['City'].
String TGridDataGroupLevelVx::GetDisplayName() const {
  IGridDataGroupsHostVx* G = GridHost();
  if (!G) return String();
  String S = G->GridName() + ".DataGrouping";
  const String Field = FColumn ? G->ColumnFieldName(FColumn) : String();
  if (!Field.empty()) S += "['" + Field + "']";
  return S;
}

// ---------------------------------------------------------------------------
// The levels collection
// ---------------------------------------------------------------------------

TGridDataGroupLevelsVx::TGridDataGroupLevelsVx(TGridDataGroupsVx* AOwner, TCollectionItemClass ItemClass)
    : TCollection(ItemClass), FDataGroups(AOwner) {}

TGridDataGroupLevelVx* TGridDataGroupLevelsVx::Add() {
  // The cast relies on the item class given to the constructor being the level class or a
  // descendant of it.
  return static_cast<TGridDataGroupLevelVx*>(TCollection::Add());
}

TGridDataGroupLevelVx* TGridDataGroupLevelsVx::Items(Integer Index) const {
  return static_cast<TGridDataGroupLevelVx*>(TCollection::Items(Index));
}

void TGridDataGroupLevelsVx::SetItems(Integer Index, TGridDataGroupLevelVx* Value) { Items(Index)->Assign(Value); }

TCustomDBGridVx* TGridDataGroupLevelsVx::Grid() const { return FDataGroups ? FDataGroups->Grid() : nullptr; }

TPersistent* TGridDataGroupLevelsVx::GetOwner() { return FDataGroups; }

// Translates the level into its index in the active list, which may be lower than its collection
// index because levels without a column are not in that list. A level that is not found has no
// groups to sort.
void TGridDataGroupLevelsVx::OrderChanged(TGridDataGroupLevelVx* Level) {
  if (!FDataGroups) return;
  for (Integer I = 0; I < FDataGroups->ActiveGroupLevelsCount(); ++I)
    if (FDataGroups->ActiveGroupLevels(I) == Level) {
      FDataGroups->ResortActiveLevel(I, Level->SortOrder());
      return;
    }
}

void TGridDataGroupLevelsVx::Update(TCollectionItem* Item) {
  TCollection::Update(Item);
  if (FDataGroups) FDataGroups->CheckActiveGroupLevels();
}

// ---------------------------------------------------------------------------
// The grouping object
// ---------------------------------------------------------------------------

TGridDataGroupsVx::TGridDataGroupsVx(TCustomDBGridVx* AGrid, std::unique_ptr<IGridDataGroupsHostVx> Host)
    : FGrid(AGrid), FHost(std::move(Host)) {
  // Made first, and not among the initialisers (see the level's).
  FFont = std::make_unique<TParentFontVx>([this]() -> TFont* { return FFont ? DefaultFont() : nullptr; }, nullptr,
                                          [this](TObject*) { FontChanged(); });
  FGroupRowDefValues = std::make_unique<TGridDataGroupRowDefValuesVx>(this);
  // The qualified call states that this class's factory runs here: during construction a
  // descendant's override cannot be reached yet.
  FGroupLevels.reset(TGridDataGroupsVx::CreateGroupLevels());
  FGroupDataTree = std::make_unique<TGridGroupDataTreeVx>(this, TGroupDataTreeNodeVx::StaticClass());
  FFootersDefValues = std::make_unique<TGridDataGroupFootersDefValuesVx>(this);
  FFooters = std::make_unique<TGridDataGroupFootersVx>(this);
  // Repeats the refresh that could not find a default while FFont was being made; the host is
  // already in place and supplies the grid's font.
  FFont->RefreshDefaultFont();
}

TGridDataGroupsVx::~TGridDataGroupsVx() {
  // The nodes hold bare pointers to levels and footers, so they go first, while those objects
  // still exist. The active lists hold bare pointers as well and are emptied for the same reason.
  FGroupDataTree->Clear();
  FActiveGroupLevels.clear();
  FActiveGroupColumns.clear();
  // Nothing is rebuilt while the parts go.
  FDestroying = true;
  // From here on, footer reports and column changes coming from the parts return at once on
  // FDestroying, so none of them reaches a tree that is going or gone.
  FGroupLevels.reset();
  FGroupDataTree.reset();
  FFooters.reset();
}

void TGridDataGroupsVx::SetFooters(TGridDataGroupFootersVx* Value) { FFooters->Assign(Value); }

void TGridDataGroupsVx::SetFootersDefValues(TGridDataGroupFootersDefValuesVx* Value) {
  FFootersDefValues->Assign(Value);
}

namespace {
// The shared footers, then each level's own.
std::vector<TGridDataGroupFootersVx*> GroupingAllFooters(const TGridDataGroupsVx* Groups) {
  // A level's own footers are included even while it shows the shared ones, so they stay in step
  // with the columns if ParentFooters is turned off later.
  std::vector<TGridDataGroupFootersVx*> List;
  if (Groups->Footers()) List.push_back(Groups->Footers());
  TGridDataGroupLevelsVx* Levels = Groups->GroupLevels();
  for (Integer I = 0; Levels && I < Levels->Count(); ++I) List.push_back(Levels->Items(I)->Footers());
  return List;
}
}  // namespace

bool TGridDataGroupsVx::AnyFooterItems() const {
  for (TGridDataGroupFootersVx* F : GroupingAllFooters(this))
    if (F->HasItems()) return true;
  return false;
}

void TGridDataGroupsVx::RemoveColumnFooterItems(const TColumnVx* Column) {
  if (!Column || FDestroying) return;
  bool Removed = false;
  // The call stands left of the "or" on purpose: the other way round, the first success would skip
  // the remaining footers and leave items bound to the departing column.
  for (TGridDataGroupFootersVx* F : GroupingAllFooters(this)) Removed = F->RemoveColumnItems(Column) || Removed;
  if (Removed && IsGroupingWorks()) FGroupDataTree->RebuildFooters();
}

void TGridDataGroupsVx::RecreateGroupLevels() {
  // Both lists are emptied before the old levels are freed, since they point to those levels and
  // their columns.
  FActiveGroupLevels.clear();
  FActiveGroupColumns.clear();
  FGroupLevels.reset(CreateGroupLevels());
}

void TGridDataGroupsVx::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  ActiveChanged();
}

TColor TGridDataGroupsVx::Color() { return FColorRule.Get(DefaultColor()); }

void TGridDataGroupsVx::SetColor(TColor Value) {
  if (FColorRule.SetColor(Value)) DrawFormatChanged();
}

void TGridDataGroupsVx::SetParentColor(bool Value) {
  if (FColorRule.SetParentColor(Value)) DrawFormatChanged();
}

TFont* TGridDataGroupsVx::Font() {
  FFont->RefreshDefaultFont();
  return FFont->Font();
}

void TGridDataGroupsVx::SetFont(TFont* Value) { FFont->SetFont(Value); }

bool TGridDataGroupsVx::ParentFont() const { return FFont->ParentFont(); }

void TGridDataGroupsVx::SetParentFont(bool Value) {
  if (FFont->SetParentFont(Value)) DrawFormatChanged();
}

void TGridDataGroupsVx::RefreshDefaultFont() {
  // The own font is refreshed before the levels and footers, because the levels read it as their
  // default.
  FFont->RefreshDefaultFont();
  // The levels and footers that follow this font take it.
  if (FGroupLevels)
    for (Integer I = 0; I < FGroupLevels->Count(); ++I) FGroupLevels->Items(I)->RefreshDefaultFont();
  if (FFooters) FFooters->RefreshDefaultFont();
}

void TGridDataGroupsVx::FontChanged() {
  DrawFormatChanged();
  RefreshDefaultFont();
}

void TGridDataGroupsVx::SetGroupLevels(TGridDataGroupLevelsVx* Value) { FGroupLevels->Assign(Value); }

void TGridDataGroupsVx::SetGroupPanelVisible(bool Value) {
  if (FGroupPanelVisible == Value) return;
  FGroupPanelVisible = Value;
  if (FHost) FHost->GroupPanelVisibleChanged();
}

void TGridDataGroupsVx::SetGroupRowDefValues(TGridDataGroupRowDefValuesVx* Value) {
  FGroupRowDefValues->Assign(Value);
}

void TGridDataGroupsVx::SetShiftFolldataGroupRow(bool Value) {
  if (FShiftFolldataGroupRow == Value) return;
  FShiftFolldataGroupRow = Value;
  if (FHost) FHost->LayoutChanged();
}

TGridDataGroupLevelVx* TGridDataGroupsVx::ActiveGroupLevels(Integer Index) const {
  if (Index < 0 || Index >= ActiveGroupLevelsCount()) throw EListError(SListIndexError, {Index});
  return FActiveGroupLevels[static_cast<std::size_t>(Index)];
}

TColumnVx* TGridDataGroupsVx::ActiveGroupColumns(Integer Index) const {
  // The count of the level list also bounds this list, as both are always filled and cleared
  // together.
  if (Index < 0 || Index >= ActiveGroupLevelsCount()) throw EListError(SListIndexError, {Index});
  return FActiveGroupColumns[static_cast<std::size_t>(Index)];
}

Variant TGridDataGroupsVx::GetKeyValueForViewRecNo(Integer ViewRecNo) {
  IMemTableVx* MemTable = FHost ? FHost->MemTable() : nullptr;
  if (!MemTable) throw EInvalidGridOperationVx(SGroupKeyNeedsMemTableVx);
  // Holds the record for the rest of the function, so all level keys come from the same row; the
  // read is left on return as well as on an exception.
  TGroupInstantReadVx Read(MemTable, ViewRecNo);
  const Integer N = ActiveGroupLevelsCount();
  // The upper bound is inclusive, so the array has N + 1 places. With two active levels, the
  // values "Paris" and 2020 and view record 7, the key is ["Paris", 2020, 7]; with no active level
  // it is just [7].
  Variant Key = VarArrayCreate({0, N}, varVariant);
  for (Integer I = 0; I < N; ++I) VarArrayPut(Key, ActiveGroupLevels(I)->GetKeyValue(), {I});
  VarArrayPut(Key, Variant(ViewRecNo), {N});
  return Key;
}

// Called after any change of the levels collection, so it first looks for a difference and returns
// without touching the tree when there is none.
void TGridDataGroupsVx::CheckActiveGroupLevels() {
  // K: how many leading levels with a column still match the active lists.
  Integer K = 0;
  bool Differs = false;
  for (Integer I = 0; I < FGroupLevels->Count(); ++I) {
    TGridDataGroupLevelVx* L = FGroupLevels->Items(I);
    if (!L->Column()) continue;
    // Level and column must both match: a level moved to another column has different groups even
    // though the object is the same.
    if (K >= ActiveGroupLevelsCount() || FActiveGroupLevels[static_cast<std::size_t>(K)] != L ||
        FActiveGroupColumns[static_cast<std::size_t>(K)] != L->Column()) {
      Differs = true;
      break;
    }
    ++K;
  }
  // The count is tested too, because the loop finds no difference when only trailing levels have
  // gone. Example: with A, B and C active and B losing its column, A matches, C meets B at index
  // 1, K stays 1, and the tree is cut from level 2 down while A's groups remain.
  if (!Differs && K == ActiveGroupLevelsCount()) return;
  // The groups of the first K levels stay, with their expanded states.
  FGroupDataTree->DeleteRecordNodesUpToLevel(K + 1);
  {
    IMemTableVx* MemTable = FHost ? FHost->MemTable() : nullptr;
    // Declared before the guard, so it is released after it: the table's controls come back on
    // while the tree still counts as updating, and the grid does not rebuild its view halfway.
    TGroupDataTreeUpdateVx Update(FGroupDataTree.get());
    if (MemTable) MemTable->MTDisableControls();
    TScopeGuard OnExit([&] {
      if (MemTable) MemTable->MTEnableControls(true);
    });
    RebuildActiveGroupLevels();
  }
  // Reported only after the block has ended, when the lists are complete and both the table and
  // the tree are released again.
  if (FActive) ActiveGroupingStructChanged();
}

void TGridDataGroupsVx::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TGridDataGroupsVx*>(Source)) {
    // Active is set before the levels are copied, so a check of the active levels that results
    // from the copying already tests the new value.
    SetActive(Src->Active());
    FGroupLevels->Assign(Src->GroupLevels());
    SetGroupPanelVisible(Src->GroupPanelVisible());
    return;
  }
  TPersistent::Assign(Source);
}

TGridDataGroupLevelsVx* TGridDataGroupsVx::CreateGroupLevels() {
  // The caller takes ownership of the raw pointer; both callers put it straight into FGroupLevels.
  return new TGridDataGroupLevelsVx(this, TGridDataGroupLevelVx::StaticClass());
}

TColor TGridDataGroupsVx::DefaultColor() { return FHost ? FHost->GridColor() : FColorRule.Own(); }

TFont* TGridDataGroupsVx::DefaultFont() { return FHost ? FHost->GridFont() : FFont->Font(); }

TColor TGridDataGroupsVx::DefaultFooterColor() { return DefaultColor(); }

TFont* TGridDataGroupsVx::DefaultFooterFont() { return DefaultFont(); }

void TGridDataGroupsVx::DrawFormatChanged() {
  if (FHost) FHost->Invalidate();
}

void TGridDataGroupsVx::RebuildActiveGroupLevels() {
  FActiveGroupLevels.clear();
  FActiveGroupColumns.clear();
  for (Integer I = 0; I < FGroupLevels->Count(); ++I) {
    TGridDataGroupLevelVx* L = FGroupLevels->Items(I);
    // A level without a column stays in the collection but gets no place here, so active indexes
    // have no gaps: with columns on levels 0 and 2 the active indexes are 0 and 1.
    if (!L->Column()) continue;
    FActiveGroupLevels.push_back(L);
    FActiveGroupColumns.push_back(L->Column());
  }
}

void TGridDataGroupsVx::ResortActiveLevel(Integer LevelIndex, TSortOrderVx SortOrder) {
  FGroupDataTree->ResortLevel(LevelIndex, SortOrder);
}

void TGridDataGroupsVx::ColumnsLoaded() {
  // Until this flag is set ColumnsChanged does nothing, which keeps the footer items from being
  // rebuilt against a column list that is still loading.
  FColumsLoaded = true;
  for (TGridDataGroupFootersVx* F : GroupingAllFooters(this))
    for (Integer I = 0; I < F->Count(); ++I) F->Footer(I)->ColumnsLoaded();
}

void TGridDataGroupsVx::ColumnsChanged() {
  if (!FColumsLoaded || !FActive || !FHost || FDestroying) return;
  bool Changed = false;
  // Each footer has to be checked, so here too the call precedes the accumulated flag. The tree is
  // rebuilt once afterwards and not per footer.
  for (TGridDataGroupFootersVx* F : GroupingAllFooters(this))
    for (Integer I = 0; I < F->Count(); ++I) Changed = F->Footer(I)->CheckColumnsChanged() || Changed;
  if (Changed) FGroupDataTree->RebuildFooters();
}

void TGridDataGroupsVx::FooterStructureChanged() {
  // The tree may still be nil because the defaults and levels are made before it. Unlike
  // FooterValuesChanged, this does not ask whether grouping works.
  if (FDestroying || !FGroupDataTree) return;
  FGroupDataTree->RebuildFooters();
}

void TGridDataGroupsVx::FooterValuesChanged() {
  if (FDestroying || !FGroupDataTree || !IsGroupingWorks()) return;
  FGroupDataTree->RecalculateFootersValues();
  FGroupDataTree->UpdateAllDataRowHeights();
}

TPersistent* TGridDataGroupsVx::GetOwner() { return FHost ? FHost->GridOwner() : nullptr; }

}  // namespace vx

VX_PUBLISHED(vx::TGridGroupLinePenVx) {
  using T = vx::TGridGroupLinePenVx;
  Prop("Color", &T::GetColor, &T::SetColor).Default(vx::clDefault);
  // The default equals the field's initial value, and the same has to hold for the other defaults
  // declared below; otherwise an omitted property would load as a different value.
  Prop("Width", &T::GetWidth, &T::SetWidth).Default(1).ReadRange(0, vx::MaxGridExtentVx);
}

VX_PUBLISHED(vx::TGridDataGroupRowDefValuesVx) {
  using T = vx::TGridDataGroupRowDefValuesVx;
  Prop("BottomLine", &T::BottomLine, &T::SetBottomLine);
  Prop("FooterInGroupRow", &T::FooterInGroupRow, &T::SetFooterInGroupRow).Default(false);
  Prop("RowHeight", &T::RowHeight, &T::SetRowHeight).Default(0).ReadRange(0, vx::MaxGridExtentVx);
  Prop("RowLines", &T::RowLines, &T::SetRowLines).Default(0).ReadRange(0, vx::MaxGridTextLinesVx);
}

VX_PUBLISHED(vx::TGridDataGroupsVx) {
  using T = vx::TGridDataGroupsVx;
  Prop("Active", &T::Active, &T::SetActive).NoDefault();
  // An inherited colour is not stored, since reading it back through SetColor would turn
  // ParentColor off. The font is tied to ParentFont in the same way.
  Prop("Color", &T::Color, &T::SetColor).NoDefault().StoredFn([](vx::TObject* O) {
    return !dynamic_cast<T*>(O)->ParentColor();
  });
  Prop("DefaultStateExpanded", &T::DefaultStateExpanded, &T::SetDefaultStateExpanded).NoDefault();
  Prop("Font", &T::Font, &T::SetFont).StoredFn([](vx::TObject* O) { return !dynamic_cast<T*>(O)->ParentFont(); });
  Prop("Footers", &T::Footers, &T::SetFooters).StoredFn([](vx::TObject* O) {
    return dynamic_cast<T*>(O)->Footers()->Count() > 0;
  });
  Prop("FootersDefValues", &T::FootersDefValues, &T::SetFootersDefValues);
  // An empty collection is not stored, and neither are empty footers.
  Prop("GroupLevels", &T::GroupLevels, &T::SetGroupLevels).StoredFn([](vx::TObject* O) {
    return dynamic_cast<T*>(O)->GroupLevels()->Count() > 0;
  });
  Prop("GroupPanelVisible", &T::GroupPanelVisible, &T::SetGroupPanelVisible).NoDefault();
  Prop("GroupRowDefValues", &T::GroupRowDefValues, &T::SetGroupRowDefValues);
  Prop("ParentColor", &T::ParentColor, &T::SetParentColor).NoDefault();
  Prop("ParentFont", &T::ParentFont, &T::SetParentFont).NoDefault();
  Prop("ShiftFolldataGroupRow", &T::ShiftFolldataGroupRow, &T::SetShiftFolldataGroupRow).NoDefault();
}
