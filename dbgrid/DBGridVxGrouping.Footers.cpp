// Group footers: the footer collections, their column items, how a
// footer's values are accumulated, finished and shown.

#include <algorithm>

#include "dbgrid/DBGridVxGrouping.h"
#include "axisgrid/DBAxisGridsVx.h"
#include "dbgrid/ParentFontVx.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"

namespace vx {

// Accumulates a group's records into footer values, turns them into display text and keeps every
// footer's column items in step with the grid's columns. AggregateValue folds field values into a
// running Variant, FinalizeValue makes the result and ConvertToDisplayText the text; unless the
// item has no function, the host's handlers are asked first. An item's index is also its slot in a
// node's FooterValues, so item order has to follow column order. Colours, fonts and flags without
// a local setting resolve upwards, from item to footer to the owning level or groups. Changes are
// reported up the same chain as drawing, value or structure changes.
VX_IMPLEMENT_CLASS(TGridDataGroupFootersDefValuesVx)
VX_IMPLEMENT_CLASS(TGridDataGroupFooterColumnItemVx)
VX_IMPLEMENT_CLASS(TGridDataGroupFooterColumnItemsVx)
VX_IMPLEMENT_CLASS(TGridDataGroupFooterVx)
VX_IMPLEMENT_CLASS(TGridDataGroupFootersVx)

// ---------------------------------------------------------------------------
// Footer defaults
// ---------------------------------------------------------------------------

void TGridDataGroupFootersDefValuesVx::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TGridDataGroupFootersDefValuesVx*>(Source)) {
    // Copying through the setter lets the target's own groups hear of a change, and an equal value
    // stays silent.
    SetShowFunctionName(Src->ShowFunctionName());
    SetRunTimeCustomizable(Src->RunTimeCustomizable());
    return;
  }
  TPersistent::Assign(Source);
}

void TGridDataGroupFootersDefValuesVx::SetShowFunctionName(bool Value) {
  if (FShowFunctionName == Value) return;
  FShowFunctionName = Value;
  // Footers and items without a setting of their own read this default, so the groups have to be
  // told; FDataGroups may be null when the object stands alone.
  if (FDataGroups) FDataGroups->FooterValuesChanged();
}

TPersistent* TGridDataGroupFootersDefValuesVx::GetOwner() { return FDataGroups; }

// ---------------------------------------------------------------------------
// Column items
// ---------------------------------------------------------------------------

TGridDataGroupFooterColumnItemVx::TGridDataGroupFooterColumnItemVx(TCollection* Collection)
    : TCollectionItem(Collection) {
  // Made here, not among the initialisers, so that the parent-font source
  // sees no font yet while it is being made.
  FFont = std::make_unique<TParentFontVx>([this]() -> TFont* { return FFont ? DefaultFont() : nullptr; }, nullptr,
                                          [this](TObject*) { DrawFormatChanged(); });
  // The font source answers nullptr until FFont is assigned, so the inherited font can be fetched
  // only now, in a second step.
  FFont->RefreshDefaultFont();
}

TGridDataGroupFooterColumnItemVx::~TGridDataGroupFooterColumnItemVx() = default;

TGridDataGroupFooterColumnItemsVx* TGridDataGroupFooterColumnItemVx::Items() const {
  // Null while the item is in no collection. Footer, Grid and GridHost pass that null on, so an
  // unattached item falls back to its own colour and font and to false flags.
  return dynamic_cast<TGridDataGroupFooterColumnItemsVx*>(Collection());
}

TGridDataGroupFooterVx* TGridDataGroupFooterColumnItemVx::Footer() const {
  TGridDataGroupFooterColumnItemsVx* I = Items();
  return I ? I->Footer() : nullptr;
}

TCustomDBGridVx* TGridDataGroupFooterColumnItemVx::Grid() const {
  TGridDataGroupFooterVx* F = Footer();
  return F ? F->Grid() : nullptr;
}

IGridDataGroupsHostVx* TGridDataGroupFooterColumnItemVx::GridHost() const {
  TGridDataGroupFooterVx* F = Footer();
  return F ? F->GridHost() : nullptr;
}

// The field is looked up through the host at each call and not kept here. The result is null when
// no column is bound or the footer hangs under no grid.
TField* TGridDataGroupFooterColumnItemVx::ColumnField() const {
  IGridDataGroupsHostVx* G = FColumn ? GridHost() : nullptr;
  return G ? G->ColumnField(FColumn) : nullptr;
}

// Remembers the column together with the field name it has now. CheckColumnsChanged later compares
// that stored name with the column's to notice that a column was pointed at another field. A null
// column or a missing host leaves the name empty.
void TGridDataGroupFooterColumnItemVx::BindColumn(TColumnVx* Column) {
  FColumn = Column;
  IGridDataGroupsHostVx* G = Column ? GridHost() : nullptr;
  FFieldName = G ? G->ColumnFieldName(Column) : String();
}

// Copies how the value is computed and shown, but neither the column nor the field name: the
// target stays bound to its own column.
void TGridDataGroupFooterColumnItemVx::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TGridDataGroupFooterColumnItemVx*>(Source)) {
    SetAlignment(Src->Alignment());
    // An inherited colour is copied as "inherit", not as the colour it resolves to, so the copy
    // follows its own footer afterwards. The font below is treated the same way.
    if (Src->ParentColor())
      SetParentColor(true);
    else
      SetColor(Src->Color());
    if (Src->ParentFont())
      SetParentFont(true);
    else
      SetFont(Src->Font());
    SetDisplayFormat(Src->DisplayFormat());
    SetValueType(Src->ValueType());
    // The setting objects are copied whole, so a flag that is not stored in the source goes on
    // following its default in the target.
    FShowFunctionName = Src->FShowFunctionName;
    FRunTimeCustomizable = Src->FRunTimeCustomizable;
    return;
  }
  TCollectionItem::Assign(Source);
}

// The running value has a different shape for each type (an average keeps a pair, a sum a single
// value), so a new type makes the accumulated values useless and a redraw alone would not do.
void TGridDataGroupFooterColumnItemVx::SetValueType(TGroupFooterValueTypeVx Value) {
  if (FValueType == Value) return;
  FValueType = Value;
  FooterValuesChanged();
}

void TGridDataGroupFooterColumnItemVx::SetText(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  // AggregateValue copies the static text into the accumulated value, so a new text reaches the
  // cells only after the values are built again.
  FooterValuesChanged();
}

void TGridDataGroupFooterColumnItemVx::SetDisplayFormat(const String& Value) {
  if (FDisplayFormat == Value) return;
  FDisplayFormat = Value;
  // The format is applied in ConvertToDisplayText, after the totals are made, so the accumulated
  // values stay valid.
  DrawFormatChanged();
}

void TGridDataGroupFooterColumnItemVx::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  DrawFormatChanged();
}

TColor TGridDataGroupFooterColumnItemVx::Color() { return FColorRule.Get(DefaultColor()); }

void TGridDataGroupFooterColumnItemVx::SetColor(TColor Value) {
  if (FColorRule.SetColor(Value)) DrawFormatChanged();
}

void TGridDataGroupFooterColumnItemVx::SetParentColor(bool Value) {
  if (FColorRule.SetParentColor(Value)) DrawFormatChanged();
}

TFont* TGridDataGroupFooterColumnItemVx::Font() {
  // Refreshed at every read, so that an inherited font is current even if the footer's font
  // changed without this item being told.
  FFont->RefreshDefaultFont();
  return FFont->Font();
}

void TGridDataGroupFooterColumnItemVx::SetFont(TFont* Value) { FFont->SetFont(Value); }

bool TGridDataGroupFooterColumnItemVx::ParentFont() const { return FFont->ParentFont(); }

void TGridDataGroupFooterColumnItemVx::SetParentFont(bool Value) {
  if (FFont->SetParentFont(Value)) DrawFormatChanged();
}

void TGridDataGroupFooterColumnItemVx::RefreshDefaultFont() { FFont->RefreshDefaultFont(); }

// The footer's colour, itself possibly inherited from the level or the groups; an item outside a
// footer has only its own.
TColor TGridDataGroupFooterColumnItemVx::DefaultColor() {
  TGridDataGroupFooterVx* F = Footer();
  return F ? F->Color() : FColorRule.Own();
}

TFont* TGridDataGroupFooterColumnItemVx::DefaultFont() {
  TGridDataGroupFooterVx* F = Footer();
  return F ? F->Font() : FFont->Font();
}

bool TGridDataGroupFooterColumnItemVx::DefaultShowFunctionName() const {
  TGridDataGroupFooterVx* F = Footer();
  return F ? F->ShowFunctionName() : false;
}

bool TGridDataGroupFooterColumnItemVx::ShowFunctionName() const {
  return FShowFunctionName.Get(DefaultShowFunctionName());
}

void TGridDataGroupFooterColumnItemVx::SetShowFunctionName(bool Value) {
  if (FShowFunctionName.Set(Value)) DrawFormatChanged();
}

void TGridDataGroupFooterColumnItemVx::SetShowFunctionNameStored(bool Value) {
  if (FShowFunctionName.SetStored(Value, DefaultShowFunctionName())) FooterValuesChanged();
}

bool TGridDataGroupFooterColumnItemVx::DefaultRunTimeCustomizable() const {
  TGridDataGroupFooterVx* F = Footer();
  return F ? F->RunTimeCustomizable() : false;
}

bool TGridDataGroupFooterColumnItemVx::RunTimeCustomizable() const {
  return FRunTimeCustomizable.Get(DefaultRunTimeCustomizable());
}

void TGridDataGroupFooterColumnItemVx::SetRunTimeCustomizable(bool Value) { FRunTimeCustomizable.Set(Value); }

void TGridDataGroupFooterColumnItemVx::SetRunTimeCustomizableStored(bool Value) {
  FRunTimeCustomizable.SetStored(Value, DefaultRunTimeCustomizable());
}

void TGridDataGroupFooterColumnItemVx::DrawFormatChanged() {
  if (TGridDataGroupFooterVx* F = Footer()) F->DrawFormatChanged();
}

void TGridDataGroupFooterColumnItemVx::FooterValuesChanged() {
  if (TGridDataGroupFooterColumnItemsVx* I = Items()) I->FooterValuesChanged();
}

// Folds one record into the running value. An Empty AValue means that no record was seen yet,
// while Null means that records were seen but had no value so far; callers must therefore start
// each group with Empty. The field is read at its current position, so the dataset has to stand on
// the record being added.
void TGridDataGroupFooterColumnItemVx::AggregateValue(Variant& AValue, TGroupDataTreeNodeVx* Node) {
  if (FValueType == gfvNonVx) {
    // Without a function the first record gives Null and later ones an empty string; both are
    // shown as blank, and the host is not asked.
    AValue = VarIsEmpty(AValue) ? Null() : Variant(String());
    return;
  }
  // The handler gets AValue by reference. If it changes the value but does not report it as
  // processed, the built-in step goes on from the changed value.
  if (CheckCustomAggregateValue(AValue, Node)) return;
  TField* Field = ColumnField();
  const Variant V = Field ? Field->Value() : Null();
  const bool First = VarIsEmpty(AValue);
  const bool NullV = VarIsNull(V);
  switch (FValueType) {
    case gfvNonVx:
      break;
    case gfvSumVx:
      // Null values are skipped but do not spoil the sum: 5, Null, 7 gives 5, 5, 12, and a leading
      // Null is replaced by the first real value. If all are Null the sum stays Null, not 0.
      if (First)
        AValue = V;
      else if (!NullV)
        AValue = VarIsNull(AValue) ? V : AValue + V;
      break;
    case gfvAvgVx:
      if (First) {
        // An average runs as the pair [sum, count], which FinalizeValue divides. The values 10,
        // Null, 4 give [10, 1], [10, 1], [14, 2] and in the end 7. The elements are Variants so
        // that the sum can be Null while only Nulls have come.
        AValue = VarArrayCreate({0, 1}, varVariant);
        VarArrayPut(AValue, V, {0});
        VarArrayPut(AValue, Variant(NullV ? 0 : 1), {1});
      } else if (!NullV) {
        const Variant Sum = AValue[0];
        VarArrayPut(AValue, VarIsNull(Sum) ? V : Sum + V, {0});
        VarArrayPut(AValue, AValue[1] + Variant(1), {1});
      }
      break;
    case gfvCountVx:
      // Counts the records whose field has a value, not all records: 10, Null, 4 gives 2. A column
      // without a field yields Null for each record and so counts 0.
      if (First)
        AValue = Variant(NullV ? 0 : 1);
      else if (!NullV)
        AValue = AValue + Variant(1);
      break;
    case gfvMaxVx:
      if (First)
        AValue = V;
      else if (!NullV && (VarIsNull(AValue) || AValue < V))
        AValue = V;
      break;
    case gfvMinVx:
      if (First)
        AValue = V;
      else if (!NullV && (VarIsNull(AValue) || AValue > V))
        AValue = V;
      break;
    case gfvStaticTextVx:
      AValue = Variant(FText);
      break;
    case gfvCustomVx:
      // A placeholder for a custom item whose aggregation no handler took over; a handler that
      // reports the value as processed returns before this point.
      AValue = Variant(String("Custom"));
      break;
  }
}

// Turns the running value into the result after the last record. The built-in step for an average
// needs the [sum, count] array and leaves a single number, so a value already finished passes
// through unchanged.
void TGridDataGroupFooterColumnItemVx::FinalizeValue(Variant& AValue) {
  if (FValueType != gfvNonVx && CheckCustomFinalizeValue(AValue)) return;
  if (FValueType == gfvAvgVx && VarIsArray(AValue)) {
    const Variant Sum = AValue[0];
    const Integer Count = Variant(AValue[1]).AsInteger();
    // With only Null values the pair is [Null, 0]; the result is then Null, shown as blank, and
    // the division by zero is avoided.
    if (Count == 0 || VarIsNull(Sum))
      AValue = Null();
    else
      AValue = Variant(Sum.AsDouble() / Count);
  } else if (FValueType == gfvCountVx && VarIsEmpty(AValue)) {
    // No record reached this group, so the value is still Empty. A count then reads 0, while a
    // sum, maximum or minimum stays Empty and shows nothing.
    AValue = Variant(0);
  }
}

String TGridDataGroupFooterColumnItemVx::ConvertToDisplayText(const Variant& AValue) {
  // Works on a copy because the handler may change the value it is given; even when it does not
  // report the text as done, the changed V is what gets formatted below.
  Variant V = AValue;
  String Text;
  if (FValueType != gfvNonVx && CheckCustomConvertToDisplayText(V, Text)) return Text;
  String Format = FDisplayFormat;
  IGridDataGroupsHostVx* Host = GridHost();
  // The item's own format wins; the column's is only the fallback, and not for averages or counts,
  // which choose their own below.
  if (Format.empty() && FColumn && Host) Format = Host->ColumnDisplayFormat(FColumn);
  TField* Field = ColumnField();
  // An array here is an average not yet finished; it is shown as blank because it has no sensible
  // text.
  const auto AsText = [&V] { return VarIsNullOrEmpty(V) || VarIsArray(V) ? String() : VarToStr(V); };
  if (Field) {
    switch (FValueType) {
      case gfvSumVx:
      case gfvMaxVx:
      case gfvMinVx:
        Text = FieldValueToDispayValue(V, Field, Format);
        break;
      case gfvAvgVx:
        // An average can have decimals where the field has none, so without an own format it uses
        // up to four of them and ignores the column's format: 2.5 is shown as "2.5" and 7 divided
        // by 3 as "2.3333".
        Text = FieldValueToDispayValue(V, Field, FDisplayFormat.empty() ? String("0.####") : Format);
        break;
      case gfvCountVx:
        // A count is not a value of the field, so the field's formatting and the column's format
        // are left out; only a format set on this item applies.
        Text = !FDisplayFormat.empty() && !VarIsNullOrEmpty(V) ? FormatFloat(FDisplayFormat, V.AsDouble()) : AsText();
        break;
      default:
        Text = AsText();
        break;
    }
  } else {
    Text = AsText();
  }
  // The range test depends on the order in which the enumeration declares its values: the types
  // with a function name must lie between gfvSumVx and gfvMinVx. Static and custom texts get no
  // prefix, nor does a text that a handler supplied.
  if (ShowFunctionName() && FValueType >= gfvSumVx && FValueType <= gfvMinVx) {
    if (Host) Text = Host->GroupFooterFunctionName(FValueType) + Text;
  }
  return Text;
}

Variant TGridDataGroupFooterColumnItemVx::AggrValue(TGroupDataTreeNodeVx* FooterNode) const {
  if (!FooterNode) return Variant();
  // The item's position picks the slot, so values computed before items were moved or removed no
  // longer belong to the same columns. A null node gives Empty.
  return FooterNode->FooterValues(Index());
}

// False means that the built-in aggregation should run: either there is no host or its handler did
// not set Processed. The finalizing and display checks below follow the same rule.
bool TGridDataGroupFooterColumnItemVx::CheckCustomAggregateValue(Variant& AValue, TGroupDataTreeNodeVx* Node) {
  IGridDataGroupsHostVx* G = GridHost();
  if (!G) return false;
  bool Processed = false;
  G->FooterItemAggregateValue(FColumn, Footer(), this, AValue, Node, Processed);
  return Processed;
}

bool TGridDataGroupFooterColumnItemVx::CheckCustomFinalizeValue(Variant& AValue) {
  IGridDataGroupsHostVx* G = GridHost();
  if (!G) return false;
  bool Processed = false;
  G->FooterItemFinalizeValue(FColumn, Footer(), this, AValue, Processed);
  return Processed;
}

bool TGridDataGroupFooterColumnItemVx::CheckCustomConvertToDisplayText(Variant& AValue, String& DisplayValue) {
  IGridDataGroupsHostVx* G = GridHost();
  if (!G) return false;
  bool Processed = false;
  G->FooterItemToDisplayText(FColumn, Footer(), this, AValue, DisplayValue, Processed);
  return Processed;
}

String TGridDataGroupFooterColumnItemVx::GetDisplayName() const {
  TGridDataGroupFooterVx* F = Footer();
  String S = F ? F->DisplayName() : String();
  // Gives names such as "Grid1.DataGrouping.Footers[0][Price]"; the last part is left out while no
  // field name is known.
  if (!FFieldName.empty()) S += "[" + FFieldName + "]";
  return S;
}

// ---------------------------------------------------------------------------
// The column items collection
// ---------------------------------------------------------------------------

TGridDataGroupFooterColumnItemsVx::TGridDataGroupFooterColumnItemsVx(TGridDataGroupFooterVx* AOwner)
    : TCollection(TGridDataGroupFooterColumnItemVx::StaticClass()), FOwner(AOwner) {}

TGridDataGroupFooterColumnItemVx* TGridDataGroupFooterColumnItemsVx::Add() {
  // The cast holds because the constructor gave the collection this item class, so the base Add
  // makes no other kind.
  return static_cast<TGridDataGroupFooterColumnItemVx*>(TCollection::Add());
}

TGridDataGroupFooterColumnItemVx* TGridDataGroupFooterColumnItemsVx::Items(Integer Index) const {
  return static_cast<TGridDataGroupFooterColumnItemVx*>(TCollection::Items(Index));
}

void TGridDataGroupFooterColumnItemsVx::SetItems(Integer Index, TGridDataGroupFooterColumnItemVx* Value) {
  Items(Index)->Assign(Value);
}

Integer TGridDataGroupFooterColumnItemsVx::ItemIndexByColumn(const TColumnVx* Column) const {
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->Column() == Column) return I;
  // -1 is how CheckColumnsChanged learns that a column has no item yet.
  return -1;
}

// Throws away every item, with its settings, and builds one fresh item per grid column in column
// order. CheckColumnsChanged is the gentler way, which keeps the items of columns that still
// exist.
void TGridDataGroupFooterColumnItemsVx::ResetItems() {
  IGridDataGroupsHostVx* G = FOwner ? FOwner->GridHost() : nullptr;
  BeginUpdate();
  // The guard closes the update even if adding or binding an item throws; otherwise the collection
  // would stay locked in BeginUpdate.
  TScopeGuard End([&] { EndUpdate(); });
  Clear();
  if (G)
    for (Integer I = 0; I < G->ColumnCount(); ++I) Add()->BindColumn(G->Column(I));
}

void TGridDataGroupFooterColumnItemsVx::RefreshDefaultFont() {
  for (Integer I = 0; I < Count(); ++I) Items(I)->RefreshDefaultFont();
}

void TGridDataGroupFooterColumnItemsVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TGridDataGroupFooterColumnItemsVx*>(Source);
  if (!Src) {
    TCollection::Assign(Source);
    return;
  }
  BeginUpdate();
  TScopeGuard End([&] { EndUpdate(); });
  for (Integer I = 0; I < Src->Count(); ++I) {
    // Existing items are reused by position and so keep their columns; items are added only where
    // the source has more.
    if (I >= Count()) Add();
    Items(I)->Assign(Src->Items(I));
  }
}

TPersistent* TGridDataGroupFooterColumnItemsVx::GetOwner() { return FOwner; }

void TGridDataGroupFooterColumnItemsVx::FooterValuesChanged() {
  if (FOwner) FOwner->FooterValuesChanged();
}

// ---------------------------------------------------------------------------
// Footers
// ---------------------------------------------------------------------------

TGridDataGroupFooterVx::TGridDataGroupFooterVx(TCollection* Collection)
    : TCollectionItem(Collection), FColumnItems(std::make_unique<TGridDataGroupFooterColumnItemsVx>(this)) {
  // The column items are made earlier, among the initialisers, because the font's change callback
  // reaches into them.
  FFont = std::make_unique<TParentFontVx>([this]() -> TFont* { return FFont ? DefaultFont() : nullptr; }, nullptr,
                                          [this](TObject*) {
                                            DrawFormatChanged();
                                            // Items that inherit their font take it from this
                                            // footer, so they must fetch it again when it changes.
                                            FColumnItems->RefreshDefaultFont();
                                          });
  FFont->RefreshDefaultFont();
}

TGridDataGroupFooterVx::~TGridDataGroupFooterVx() {
  // The tree's footer nodes bound to this footer go once it has left.
  TGridDataGroupFootersVx* F = Footers();
  if (F && !F->FDestroying) {
    SetCollection(nullptr);
    F->StructureChanged();
  }
}

TGridDataGroupFootersVx* TGridDataGroupFooterVx::Footers() const {
  return dynamic_cast<TGridDataGroupFootersVx*>(Collection());
}

TCustomDBGridVx* TGridDataGroupFooterVx::Grid() const {
  TGridDataGroupFootersVx* F = Footers();
  return F ? F->GridComponent() : nullptr;
}

IGridDataGroupsHostVx* TGridDataGroupFooterVx::GridHost() const {
  TGridDataGroupFootersVx* F = Footers();
  return F ? F->GridHost() : nullptr;
}

void TGridDataGroupFooterVx::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TGridDataGroupFooterVx*>(Source)) {
    if (Src->ParentColor())
      SetParentColor(true);
    else
      SetColor(Src->Color());
    if (Src->ParentFont())
      SetParentFont(true);
    else
      SetFont(Src->Font());
    // Copied by position, so the settings of the first source column go to the first column here,
    // whatever field it shows.
    FColumnItems->Assign(Src->ColumnItems());
    FShowFunctionName = Src->FShowFunctionName;
    FRunTimeCustomizable = Src->FRunTimeCustomizable;
    SetVisible(Src->Visible());
    return;
  }
  TCollectionItem::Assign(Source);
}

TColor TGridDataGroupFooterVx::Color() { return FColorRule.Get(DefaultColor()); }

void TGridDataGroupFooterVx::SetColor(TColor Value) {
  if (FColorRule.SetColor(Value)) DrawFormatChanged();
}

void TGridDataGroupFooterVx::SetParentColor(bool Value) {
  if (FColorRule.SetParentColor(Value)) DrawFormatChanged();
}

TFont* TGridDataGroupFooterVx::Font() {
  FFont->RefreshDefaultFont();
  return FFont->Font();
}

void TGridDataGroupFooterVx::SetFont(TFont* Value) { FFont->SetFont(Value); }

bool TGridDataGroupFooterVx::ParentFont() const { return FFont->ParentFont(); }

void TGridDataGroupFooterVx::SetParentFont(bool Value) {
  if (!FFont->SetParentFont(Value)) return;
  // Switching between an own and an inherited font changes what Font() returns, so the items below
  // have to follow before the redraw is asked for.
  FColumnItems->RefreshDefaultFont();
  DrawFormatChanged();
}

void TGridDataGroupFooterVx::RefreshDefaultFont() {
  // The footer goes first, since its items read their inherited font from it.
  FFont->RefreshDefaultFont();
  FColumnItems->RefreshDefaultFont();
}

// A footer belongs to a group level or directly to the groups, and the nearer owner supplies the
// colour. Without either, the footer's own colour is the last resort; DefaultFont resolves in the
// same order.
TColor TGridDataGroupFooterVx::DefaultColor() {
  TGridDataGroupFootersVx* F = Footers();
  if (!F) return FColorRule.Own();
  if (TGridDataGroupLevelVx* L = F->GroupLevel()) return L->DefaultFooterColor();
  if (TGridDataGroupsVx* G = F->Groups()) return G->DefaultFooterColor();
  return FColorRule.Own();
}

TFont* TGridDataGroupFooterVx::DefaultFont() {
  TGridDataGroupFootersVx* F = Footers();
  if (F) {
    if (TGridDataGroupLevelVx* L = F->GroupLevel()) return L->DefaultFooterFont();
    if (TGridDataGroupsVx* G = F->Groups()) return G->DefaultFooterFont();
  }
  return FFont->Font();
}

void TGridDataGroupFooterVx::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  // Hidden footers are missing from FVisibleFooters, so a change of visibility alters the
  // structure and not just the drawing.
  if (TGridDataGroupFootersVx* F = Footers()) F->StructureChanged();
}

bool TGridDataGroupFooterVx::DefaultShowFunctionName() const {
  TGridDataGroupFootersVx* F = Footers();
  TGridDataGroupsVx* G = F ? F->GetMasterGroups() : nullptr;
  // The flags skip the group level: footers of a level and of the groups share the one set of
  // defaults held by the master groups.
  return G ? G->FootersDefValues()->ShowFunctionName() : false;
}

bool TGridDataGroupFooterVx::ShowFunctionName() const { return FShowFunctionName.Get(DefaultShowFunctionName()); }

void TGridDataGroupFooterVx::SetShowFunctionName(bool Value) {
  if (FShowFunctionName.Set(Value)) DrawFormatChanged();
}

void TGridDataGroupFooterVx::SetShowFunctionNameStored(bool Value) {
  if (FShowFunctionName.SetStored(Value, DefaultShowFunctionName())) FooterValuesChanged();
}

bool TGridDataGroupFooterVx::DefaultRunTimeCustomizable() const {
  TGridDataGroupFootersVx* F = Footers();
  TGridDataGroupsVx* G = F ? F->GetMasterGroups() : nullptr;
  return G ? G->FootersDefValues()->RunTimeCustomizable() : false;
}

bool TGridDataGroupFooterVx::RunTimeCustomizable() const {
  return FRunTimeCustomizable.Get(DefaultRunTimeCustomizable());
}

void TGridDataGroupFooterVx::SetRunTimeCustomizable(bool Value) { FRunTimeCustomizable.Set(Value); }

void TGridDataGroupFooterVx::SetRunTimeCustomizableStored(bool Value) {
  FRunTimeCustomizable.SetStored(Value, DefaultRunTimeCustomizable());
}

// Brings the items into line with the grid's columns, one item per column at the same index,
// keeping the settings of columns that remain. Returns whether anything was added, removed, moved
// or renamed. Without a host no column counts as present, and all items go.
bool TGridDataGroupFooterVx::CheckColumnsChanged() {
  bool Changed = false;
  IGridDataGroupsHostVx* Columns = GridHost();
  const auto InColumns = [Columns](const TColumnVx* C) {
    if (!C || !Columns) return false;
    for (Integer I = 0; I < Columns->ColumnCount(); ++I)
      if (Columns->Column(I) == C) return true;
    return false;
  };
  FColumnItems->BeginUpdate();
  TScopeGuard Cleanup([&] { FColumnItems->EndUpdate(); });
  // Items of vanished columns go first, so that the second pass has only to add and move. It runs
  // backwards because deleting an item shifts those after it.
  for (Integer I = FColumnItems->Count() - 1; I >= 0; --I)
    if (!InColumns(FColumnItems->Items(I)->Column())) {
      FColumnItems->Delete(I);
      Changed = true;
    }
  const Integer N = Columns ? Columns->ColumnCount() : 0;
  for (Integer I = 0; I < N; ++I) {
    TColumnVx* C = Columns->Column(I);
    const String FieldName = Columns->ColumnFieldName(C);
    const Integer J = FColumnItems->ItemIndexByColumn(C);
    if (J == I) {
      TGridDataGroupFooterColumnItemVx* Item = FColumnItems->Items(I);
      // The column object is the same but now shows another field, so values gathered from the old
      // field no longer fit and the caller must hear of it.
      if (Item->FieldName() != FieldName) {
        Item->SetFieldName(FieldName);
        Changed = true;
      }
    } else if (J < 0) {
      TGridDataGroupFooterColumnItemVx* Item = FColumnItems->Add();
      Item->BindColumn(C);
      Item->SetIndex(I);
      Changed = true;
    } else {
      FColumnItems->Items(J)->SetIndex(I);
      Changed = true;
    }
  }
  return Changed;
}

// Items read from a form file carry no column, since neither the column nor the field name is
// published. They are bound by position instead, up to the shorter of the two lists.
void TGridDataGroupFooterVx::ColumnsLoaded() {
  IGridDataGroupsHostVx* Columns = GridHost();
  if (!Columns) return;
  for (Integer I = 0; I < FColumnItems->Count() && I < Columns->ColumnCount(); ++I)
    FColumnItems->Items(I)->BindColumn(Columns->Column(I));
}

bool TGridDataGroupFooterVx::RemoveColumnItems(const TColumnVx* Column) {
  bool Removed = false;
  // Backwards, so that a deletion does not make the loop skip the next item.
  for (Integer I = FColumnItems->Count() - 1; I >= 0; --I)
    if (FColumnItems->Items(I)->Column() == Column) {
      FColumnItems->Delete(I);
      Removed = true;
    }
  return Removed;
}

void TGridDataGroupFooterVx::DrawFormatChanged() {
  if (TGridDataGroupFootersVx* F = Footers()) F->DrawFormatChanged();
}

void TGridDataGroupFooterVx::FooterValuesChanged() {
  if (TGridDataGroupFootersVx* F = Footers()) F->FooterValuesChanged();
}

String TGridDataGroupFooterVx::GetDisplayName() const {
  IGridDataGroupsHostVx* G = GridHost();
  if (!G) return String();
  String S = G->GridName() + ".DataGrouping";
  TGridDataGroupFootersVx* F = Footers();
  // The index is added only when the groups own the collection directly, as in
  // "Grid1.DataGrouping.Footers[0]"; a footer of a group level shows just the grouping's name.
  if (F && F->Groups()) S += ".Footers[" + IntToStr(Index()) + "]";
  return S;
}

// ---------------------------------------------------------------------------
// The footers collection
// ---------------------------------------------------------------------------

TGridDataGroupFootersVx::TGridDataGroupFootersVx(TPersistent* AOwner)
    : TCollection(TGridDataGroupFooterVx::StaticClass()), FOwner(AOwner) {}

TGridDataGroupFootersVx::~TGridDataGroupFootersVx() {
  // The footers freed with the collection tell nobody.
  FDestroying = true;
  // Cleared here rather than left to the base destructor: the footers' destructors look for their
  // collection by a dynamic_cast to this class, which works only while this part of the object is
  // still alive.
  Clear();
}

TGridDataGroupFooterVx* TGridDataGroupFootersVx::Add() {
  return static_cast<TGridDataGroupFooterVx*>(TCollection::Add());
}

TGridDataGroupFooterVx* TGridDataGroupFootersVx::Footer(Integer Index) const {
  return static_cast<TGridDataGroupFooterVx*>(TCollection::Items(Index));
}

void TGridDataGroupFootersVx::SetFooter(Integer Index, TGridDataGroupFooterVx* Value) { Footer(Index)->Assign(Value); }

TGridDataGroupFooterVx* TGridDataGroupFootersVx::VisibleFooter(Integer Index) const {
  // The index counts visible footers only, so it differs from Footer(Index) as soon as an earlier
  // footer is hidden: with the first of three hidden, visible 0 is footer 1.
  if (Index < 0 || Index >= VisibleItemsCount()) throw EListError(SListIndexError, {Index});
  return FVisibleFooters[static_cast<std::size_t>(Index)];
}

// FVisibleFooters holds plain pointers to items the collection owns, so it has to be rebuilt
// whenever a footer is added, removed, shown or hidden; StructureChanged does this.
void TGridDataGroupFootersVx::RefreshVisibleFooters() {
  FVisibleFooters.clear();
  for (Integer I = 0; I < Count(); ++I)
    if (Footer(I)->Visible()) FVisibleFooters.push_back(Footer(I));
}

TGridDataGroupsVx* TGridDataGroupFootersVx::Groups() const { return dynamic_cast<TGridDataGroupsVx*>(FOwner); }

TGridDataGroupLevelVx* TGridDataGroupFootersVx::GroupLevel() const {
  return dynamic_cast<TGridDataGroupLevelVx*>(FOwner);
}

// Finds the groups from either kind of owner: the groups themselves, or a level, which knows the
// groups it belongs to. Null when the owner is neither or the level is unattached.
TGridDataGroupsVx* TGridDataGroupFootersVx::GetMasterGroups() const {
  if (TGridDataGroupsVx* G = Groups()) return G;
  TGridDataGroupLevelVx* L = GroupLevel();
  return L ? L->DataGroups() : nullptr;
}

TCustomDBGridVx* TGridDataGroupFootersVx::GridComponent() const {
  TGridDataGroupsVx* G = GetMasterGroups();
  return G ? G->Grid() : nullptr;
}

IGridDataGroupsHostVx* TGridDataGroupFootersVx::GridHost() const {
  TGridDataGroupsVx* G = GetMasterGroups();
  return G ? G->GridHost() : nullptr;
}

void TGridDataGroupFootersVx::RefreshDefaultFont() {
  for (Integer I = 0; I < Count(); ++I) Footer(I)->RefreshDefaultFont();
}

bool TGridDataGroupFootersVx::RemoveColumnItems(const TColumnVx* Column) {
  bool Removed = false;
  // The call stands before the "||" on purpose: the other way round, the first footer that removed
  // something would keep the following ones from being asked.
  for (Integer I = 0; I < Count(); ++I) Removed = Footer(I)->RemoveColumnItems(Column) || Removed;
  return Removed;
}

bool TGridDataGroupFootersVx::HasItems() const {
  for (Integer I = 0; I < Count(); ++I)
    if (Footer(I)->ColumnItems()->Count() > 0) return true;
  return false;
}

void TGridDataGroupFootersVx::DrawFormatChanged() {
  // A drawing change goes to the nearest owner, so a level can react to its own footers, whereas
  // changes of values and structure go straight to the master groups.
  if (TGridDataGroupLevelVx* L = GroupLevel())
    L->DrawFormatChanged();
  else if (TGridDataGroupsVx* G = Groups())
    G->DrawFormatChanged();
}

void TGridDataGroupFootersVx::FooterValuesChanged() {
  if (TGridDataGroupsVx* G = GetMasterGroups()) G->FooterValuesChanged();
}

void TGridDataGroupFootersVx::StructureChanged() {
  if (FDestroying) return;
  // The list is rebuilt before the groups are told, so that whatever they do in answer already
  // sees the current visible footers.
  RefreshVisibleFooters();
  if (TGridDataGroupsVx* G = GetMasterGroups()) G->FooterStructureChanged();
}

void TGridDataGroupFootersVx::Notify(TCollectionItem* Item, TCollectionNotification Action) {
  TCollection::Notify(Item, Action);
  // Only additions are handled here; a footer that leaves reports it from its own destructor, once
  // it is really out of the collection.
  if (Action != cnAdded || FDestroying) return;
  auto* Footer = dynamic_cast<TGridDataGroupFooterVx*>(Item);
  IGridDataGroupsHostVx* G = GridHost();
  // While the form is loading, the column items come from the stream and ColumnsLoaded binds them
  // later; building items from the columns now would put extra ones ahead of those.
  if (Footer && G && !G->GridComponentState().Contains(csLoading)) Footer->CheckColumnsChanged();
  StructureChanged();
}

}  // namespace vx

VX_PUBLISHED(vx::TGridDataGroupFootersDefValuesVx) {
  using T = vx::TGridDataGroupFootersDefValuesVx;
  Prop("RunTimeCustomizable", &T::RunTimeCustomizable, &T::SetRunTimeCustomizable).Default(false);
  Prop("ShowFunctionName", &T::ShowFunctionName, &T::SetShowFunctionName).Default(false);
}

VX_PUBLISHED(vx::TGridDataGroupFooterColumnItemVx) {
  using T = vx::TGridDataGroupFooterColumnItemVx;
  Prop("Alignment", &T::Alignment, &T::SetAlignment).NoDefault();
  // Written only when the colour is the item's own, so an inherited colour does not end up in the
  // form file as a fixed one. The font follows the same rule.
  Prop("Color", &T::Color, &T::SetColor).NoDefault().StoredFn([](vx::TObject* O) {
    return !dynamic_cast<T*>(O)->ParentColor();
  });
  Prop("DisplayFormat", &T::DisplayFormat, &T::SetDisplayFormat).NoDefault();
  Prop("Font", &T::Font, &T::SetFont).StoredFn([](vx::TObject* O) { return !dynamic_cast<T*>(O)->ParentFont(); });
  Prop("ParentColor", &T::ParentColor, &T::SetParentColor).NoDefault();
  Prop("ParentFont", &T::ParentFont, &T::SetParentFont).NoDefault();
  Prop("RunTimeCustomizable", &T::RunTimeCustomizable, &T::SetRunTimeCustomizable)
      .NoDefault()
      .Stored(&T::RunTimeCustomizableStored);
  // The flag itself is not written, because the presence or absence of RunTimeCustomizable in the
  // stream already tells whether it was set. ShowFunctionName is handled the same way.
  Prop("RunTimeCustomizableStored", &T::RunTimeCustomizableStored, &T::SetRunTimeCustomizableStored).Stored(false);
  Prop("ShowFunctionName", &T::ShowFunctionName, &T::SetShowFunctionName)
      .NoDefault()
      .Stored(&T::IsShowFunctionNameStored);
  Prop("ShowFunctionNameStored", &T::ShowFunctionNameStored, &T::SetShowFunctionNameStored).Stored(false);
  Prop("Text", &T::Text, &T::SetText).NoDefault();
  Prop("ValueType", &T::ValueType, &T::SetValueType).NoDefault();
}

VX_PUBLISHED(vx::TGridDataGroupFooterVx) {
  using T = vx::TGridDataGroupFooterVx;
  Prop("Color", &T::Color, &T::SetColor).NoDefault().StoredFn([](vx::TObject* O) {
    return !dynamic_cast<T*>(O)->ParentColor();
  });
  // Column items are written only when the grid's columns are customized, because at load they are
  // matched to the columns by position alone.
  Prop("ColumnItems", &T::ColumnItems, &T::SetColumnItems).StoredFn([](vx::TObject* O) {
    vx::IGridDataGroupsHostVx* G = dynamic_cast<T*>(O)->GridHost();
    return G && G->ColumnsCustomized();
  });
  Prop("Font", &T::Font, &T::SetFont).StoredFn([](vx::TObject* O) { return !dynamic_cast<T*>(O)->ParentFont(); });
  Prop("ParentColor", &T::ParentColor, &T::SetParentColor).NoDefault();
  Prop("ParentFont", &T::ParentFont, &T::SetParentFont).NoDefault();
  Prop("RunTimeCustomizable", &T::RunTimeCustomizable, &T::SetRunTimeCustomizable)
      .NoDefault()
      .Stored(&T::RunTimeCustomizableStored);
  Prop("RunTimeCustomizableStored", &T::RunTimeCustomizableStored, &T::SetRunTimeCustomizableStored).Stored(false);
  Prop("ShowFunctionName", &T::ShowFunctionName, &T::SetShowFunctionName)
      .NoDefault()
      .Stored(&T::ShowFunctionNameStored);
  Prop("ShowFunctionNameStored", &T::ShowFunctionNameStored, &T::SetShowFunctionNameStored).Stored(false);
  Prop("Visible", &T::Visible, &T::SetVisible).NoDefault();
}
