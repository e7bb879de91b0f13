// Column footers and the grid's sum list: what a footer shows and how it
// looks, the sum item each sum, average or count footer keeps in the grid's
// sum list, and the grid's side of its footers: the footer font and the
// sum list's notifications.

#include <algorithm>
#include <utility>

#include "dbgrid/DBGridVx.h"
#include "platform/rtl/ScopeGuard.h"

namespace vx {

// Gives a column footer its alignment, colour, font and tool-tip flag from an explicit value or
// from a default worked out on demand, with FAssignedValues recording which. A footer that shows a
// sum, average or count keeps one item in the grid's sum list; EnsureSumValue makes, updates or
// frees it and GetSumValue reads its result. The sum list reports back through TFootersHost, and
// the grid then repaints its footer rows or raises its own events. Footer and sum item may go in
// either order: the item's free callback clears the footer's pointer, and the footer detaches that
// callback before deleting the item.
VX_IMPLEMENT_CLASS(TColumnFooterVx)
VX_IMPLEMENT_CLASS(TColumnFootersVx)
VX_IMPLEMENT_CLASS(TDBGridVxSumList)

namespace {

// A footer font that follows its default does not count as set.
void AssignFooterFontQuietly(TFont* Target, TFont* Source) {
  if (Source) AssignFontQuietly(Target, Source);
}

// The operation a value type keeps in the sum list; false for the types
// that need no sum item.
bool SumOperationOf(TFooterValueType ValueType, TGroupOperation& Operation) {
  switch (ValueType) {
    case fvtSum:
      Operation = goSum;
      return true;
    case fvtAvg:
      Operation = goAvg;
      return true;
    case fvtCount:
      Operation = goCount;
      return true;
    default:
      return false;
  }
}

// The colour of the grid's footer rows.
TColor GridFooterColor(TCustomDBGridVx* Grid) {
  TDBGridFooterParamsVx* Params = Grid->FooterParams();
  return Params ? Params->GetColor() : Grid->Color();
}

}  // namespace

// ---------------------------------------------------------------------------
// Footer cell
// ---------------------------------------------------------------------------

TColumnFooterVx::TColumnFooterVx(TCollection* Collection) : TCollectionItem(Collection) {
  // The column has to be known before Init runs, because Init copies the default font, which is
  // found through the column.
  if (auto* Footers = dynamic_cast<TColumnFootersVx*>(Collection)) FColumn = Footers->Column();
  Init();
  if (TCustomDBGridVx* G = GridOfColumn()) G->InvalidateFooter();
}

TColumnFooterVx::TColumnFooterVx(TColumnVx* Column) : TCollectionItem(nullptr), FColumn(Column) { Init(); }

void TColumnFooterVx::Init() {
  FFont = std::make_unique<TFont>();
  // The default is copied before the change handler is attached. The other way round, FontChanged
  // would mark the copied default as a font set explicitly.
  if (TFont* Def = DefaultFont()) FFont->Assign(Def);
  FFont->SetOnChange([this](TObject* Sender) { FontChanged(Sender); });
}

TColumnFooterVx::~TColumnFooterVx() {
  if (TCustomDBGridVx* G = GridOfColumn()) G->InvalidateFooter();
  FFont.reset();
  // The sum item carries a callback that points at this footer, so it must not outlive the footer.
  FreeDBSum();
}

// Freeing the item takes it out of the sum collection.
void TColumnFooterVx::FreeDBSum() {
  // The field is emptied first and the callback detached next, so nothing that runs during the
  // delete can find the dying item through this footer or write to the field again.
  if (TDBSum* S = std::exchange(FDBSum, nullptr)) {
    S->SetOnFree(nullptr);
    delete S;
  }
}

TColumnVx* TColumnFooterVx::Column() const { return FColumn; }

void TColumnFooterVx::SetColumn(TColumnVx* Value) { FColumn = Value; }

TCustomDBGridVx* TColumnFooterVx::GridOfColumn() const { return FColumn ? FColumn->Grid() : nullptr; }

void TColumnFooterVx::ColumnChanged(bool AllItems) {
  if (FColumn) FColumn->Changed(AllItems);
}

// --- defaults ----------------------------------------------------------------

TAlignment TColumnFooterVx::DefaultAlignment() const {
  TField* F = FColumn ? FColumn->GetField() : nullptr;
  return F ? F->Alignment() : taLeftJustify;
}

TColor TColumnFooterVx::DefaultColor() const {
  TCustomDBGridVx* G = GridOfColumn();
  return G ? GridFooterColor(G) : clWindow;
}

TFont* TColumnFooterVx::DefaultFont() const {
  // The grid's footer font comes before the column's own font, which serves only while the column
  // has no grid.
  if (!FColumn) return nullptr;
  if (TCustomDBGridVx* G = GridOfColumn()) return G->FooterFont();
  return FColumn->Font();
}

bool TColumnFooterVx::DefaultToolTips() const {
  TCustomDBGridVx* G = GridOfColumn();
  if (!G) return false;
  auto* Defs = dynamic_cast<TColumnDefValuesVx*>(G->AxisBarDefValues());
  return Defs && Defs->Footer()->ToolTips();
}

// --- getters and setters -------------------------------------------------------

TAlignment TColumnFooterVx::Alignment() const {
  // An unassigned property is worked out again at each read, so it follows a changed field or grid
  // at once; FAlignment means something only while its flag is set. Color and ToolTips work the
  // same way.
  return FAssignedValues.Contains(cvFooterAlignment) ? FAlignment : DefaultAlignment();
}

void TColumnFooterVx::SetAlignment(TAlignment Value) {
  // The same value is skipped only if it was already explicit. Setting taLeftJustify on a footer
  // that merely inherits taLeftJustify still sets the flag, and the footer then stops following
  // its field.
  if (FAssignedValues.Contains(cvFooterAlignment) && FAlignment == Value) return;
  FAlignment = Value;
  FAssignedValues.Include(cvFooterAlignment);
  ColumnChanged(false);
}

TColor TColumnFooterVx::Color() const {
  return FAssignedValues.Contains(cvFooterColor) ? FColor : DefaultColor();
}

void TColumnFooterVx::SetColor(TColor Value) {
  if (FAssignedValues.Contains(cvFooterColor) && FColor == Value) return;
  FColor = Value;
  FAssignedValues.Include(cvFooterColor);
  ColumnChanged(false);
}

bool TColumnFooterVx::ToolTips() const {
  return FAssignedValues.Contains(cvFooterToolTips) ? FToolTips : DefaultToolTips();
}

void TColumnFooterVx::SetToolTips(bool Value) {
  if (FAssignedValues.Contains(cvFooterToolTips) && FToolTips == Value) return;
  FToolTips = Value;
  FAssignedValues.Include(cvFooterToolTips);
}

TFont* TColumnFooterVx::Font() {
  if (!FAssignedValues.Contains(cvFooterFont)) {
    TFont* Def = DefaultFont();
    // A font that was not set is brought up to date when it is read. The colour is compared
    // separately because a font handle does not carry it, and the copy is made quietly so that a
    // mere read does not mark the font as set.
    if (Def && Def != FFont.get() && (Def->Handle() != FFont->Handle() || Def->Color() != FFont->Color()))
      AssignFooterFontQuietly(FFont.get(), Def);
  }
  return FFont.get();
}

void TColumnFooterVx::SetFont(TFont* Value) { FFont->Assign(Value); }

void TColumnFooterVx::FontChanged(TObject*) {
  // Also reached when a caller alters the font returned by Font, so changing its height or name
  // there makes it explicit too.
  FAssignedValues.Include(cvFooterFont);
  ColumnChanged(true);
}

void TColumnFooterVx::SetDisplayFormat(const String& Value) {
  if (FDisplayFormat == Value) return;
  FDisplayFormat = Value;
  ColumnChanged(false);
}

void TColumnFooterVx::SetEndEllipsis(bool Value) {
  FEndEllipsis = Value;
  ColumnChanged(false);
}

void TColumnFooterVx::SetWordWrap(bool Value) {
  FWordWrap = Value;
  ColumnChanged(false);
}

void TColumnFooterVx::SetValue(const String& Value) {
  FValue = Value;
  ColumnChanged(false);
}

void TColumnFooterVx::SetFieldName(const String& Value) {
  FFieldName = Value;
  // Without a column there is no grid either and EnsureSumValue returns at once, so the sum item
  // has to wait until a column is set and the method runs again.
  if (FColumn)
    FColumn->EnsureSumValue();
  else
    EnsureSumValue();
  ColumnChanged(false);
}

void TColumnFooterVx::SetValueType(TFooterValueType Value) {
  if (FValueType == Value) return;
  FValueType = Value;
  if (FColumn)
    FColumn->EnsureSumValue();
  else
    EnsureSumValue();
  ColumnChanged(false);
}

// --- stored rules --------------------------------------------------------------

bool TColumnFooterVx::IsAlignmentStored() const {
  // An explicit value equal to the current default is not written. An explicit taCenter over a
  // field that is itself taCenter, for example, reads back as unassigned.
  return FAssignedValues.Contains(cvFooterAlignment) && FAlignment != DefaultAlignment();
}

bool TColumnFooterVx::IsColorStored() const {
  return FAssignedValues.Contains(cvFooterColor) && FColor != DefaultColor();
}

bool TColumnFooterVx::IsFontStored() const { return FAssignedValues.Contains(cvFooterFont); }

// An explicit value is written whenever it differs from the default, False
// under a True default too: writing only True lost that choice on reload.
bool TColumnFooterVx::IsToolTipsStored() const {
  return FAssignedValues.Contains(cvFooterToolTips) && FToolTips != DefaultToolTips();
}

// --- defaults, copying, sums ------------------------------------------------------

void TColumnFooterVx::RefreshDefaultFont() {
  if (FAssignedValues.Contains(cvFooterFont)) return;
  AssignFooterFontQuietly(FFont.get(), DefaultFont());
}

void TColumnFooterVx::RestoreDefaults() {
  // Read before the flags are cleared. The clearing in turn must come before RefreshDefaultFont,
  // which does nothing while the font counts as set.
  const bool HadFont = FAssignedValues.Contains(cvFooterFont);
  FAssignedValues = {};
  RefreshDefaultFont();
  ColumnChanged(HadFont);
}

void TColumnFooterVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TColumnFooterVx*>(Source);
  if (!Src) {
    TCollectionItem::Assign(Source);
    return;
  }
  // An alignment, colour or font that the source merely inherits is not copied, and this footer's
  // own stays as it was.
  if (Src->FAssignedValues.Contains(cvFooterAlignment)) SetAlignment(Src->Alignment());
  if (Src->FAssignedValues.Contains(cvFooterColor)) SetColor(Src->Color());
  if (Src->FAssignedValues.Contains(cvFooterFont)) SetFont(Src->Font());
  SetEndEllipsis(Src->EndEllipsis());
  SetValueType(Src->ValueType());
  SetFieldName(Src->FieldName());
  SetValue(Src->Value());
  SetWordWrap(Src->WordWrap());
  SetDisplayFormat(Src->DisplayFormat());
  SetToolTips(Src->ToolTips());
}

void TColumnFooterVx::EnsureSumValue() {
  TCustomDBGridVx* G = GridOfColumn();
  if (!G || !G->SumList()) return;
  TGroupOperation Operation = goSum;
  const bool NeedsSum = SumOperationOf(FValueType, Operation);
  if (!NeedsSum) {
    FreeDBSum();
    return;
  }
  // A count names no field. A sum or average uses the footer's field name or, if that is empty,
  // the column's: a nameless sum footer under a column bound to Amount sums Amount. FColumn cannot
  // be null here, since the grid was found through it.
  const String Field = Operation == goCount ? String() : (FFieldName.empty() ? FColumn->FieldName() : FFieldName);
  if (FDBSum) {
    FDBSum->SetGroupOperation(Operation);
    FDBSum->SetFieldName(Field);
    return;
  }
  TDBSumCollection* Sums = G->SumList()->SumCollection();
  // The update is held open until the end of the method, so the collection does not announce an
  // item that still lacks its operation and field; the guard closes it on an exception too.
  Sums->BeginUpdate();
  TScopeGuard End([&] { Sums->EndUpdate(); });
  FDBSum = Sums->Add();
  // Whoever frees the item (a cleared collection), the footer lets go.
  FDBSum->SetOnFree([this](TDBSum*) { FDBSum = nullptr; });
  FDBSum->SetGroupOperation(Operation);
  FDBSum->SetFieldName(Field);
}

Variant TColumnFooterVx::GetSumValue() const {
  if (!FDBSum) return Null();
  return FDBSum->SumVarValue();
}

// ---------------------------------------------------------------------------
// Footer collection
// ---------------------------------------------------------------------------

TColumnFootersVx::TColumnFootersVx(TColumnVx* Column, TCollectionItemClass ItemClass)
    : TCollection(ItemClass), FColumn(Column) {}

// The casts here and in Items hold as long as the item class given to the constructor is
// TColumnFooterVx or derives from it.
TColumnFooterVx* TColumnFootersVx::Add() { return static_cast<TColumnFooterVx*>(TCollection::Add()); }

TColumnFooterVx* TColumnFootersVx::Items(Integer Index) const {
  return static_cast<TColumnFooterVx*>(TCollection::Items(Index));
}

void TColumnFootersVx::SetItems(Integer Index, TColumnFooterVx* Value) { TCollection::SetItems(Index, Value); }

TPersistent* TColumnFootersVx::GetOwner() { return FColumn; }

// ---------------------------------------------------------------------------
// The grid's sum list
// ---------------------------------------------------------------------------

TDBGridVxSumList::TDBGridVxSumList(TComponent* AOwner) : TDBSumListProducer(AOwner) {
  FDesignTimeWork = true;
  SetActive(false);
}

bool TDBGridVxSumList::OwnerDesigning() const {
  return FOwner && FOwner->ComponentState().Contains(csDesigning);
}

void TDBGridVxSumList::SetDataSetEvents() {
  // The designer's data set keeps its own events.
  if (OwnerDesigning()) {
    // Only the flag is set, so that this method and ReturnEvents agree on the state without a
    // handler being touched.
    FEventsOverloaded = true;
    return;
  }
  TDBSumListProducer::SetDataSetEvents();
}

void TDBGridVxSumList::ReturnEvents() {
  if (OwnerDesigning()) {
    FEventsOverloaded = false;
    return;
  }
  TDBSumListProducer::ReturnEvents();
}

void TDBGridVxSumList::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TDBSumListProducer*>(Source);
  if (!Src) {
    TDBSumListProducer::Assign(Source);
    return;
  }
  // The items belong to the grid's footers, the data set to its data source
  // and the events to the grid: only the settings are copied.
  SetExternalRecalc(Src->ExternalRecalc());
  SetVirtualRecords(Src->VirtualRecords());
  // Active comes last so that a list being activated already has the other two settings.
  SetActive(Src->Active());
}

void TDBGridVxSumList::RecalcAll() {
  if (OwnerLoading() || !dynamic_cast<TCustomDBGridVx*>(FOwner)) return;
  TDBSumListProducer::RecalcAll();
}

// ---------------------------------------------------------------------------
// The grid's side
// ---------------------------------------------------------------------------

class TCustomDBGridVx::TFootersHost final : public IDBGridFootersHostVx {
 public:
  explicit TFootersHost(TCustomDBGridVx* Grid) : G(Grid) {}

  void SumListChanged(TObject* Sender) override { G->SumListChanged(Sender); }
  void SumListRecalcAll(TObject* Sender) override { G->SumListRecalcAll(Sender); }
  void SumListAfterRecalcAll(TObject* Sender) override { G->SumListAfterRecalcAll(Sender); }
  bool GroupingWorks() override { return G->GroupingWorks(); }

 private:
  // Not owned: the host itself is handed to the grid's FFooters, which belongs to the grid.
  TCustomDBGridVx* G;
};

void TCustomDBGridVx::CreateFootersCompanions() {
  FFooters = std::make_unique<TDBGridFootersVx>(this, std::make_unique<TFootersHost>(this));
}

// Until the footer parameters exist (early in construction) the grid's font.
TFont* TCustomDBGridVx::FooterFont() { return FooterParams() ? FooterParams()->Font() : Font(); }

void TCustomDBGridVx::SetFooterFont(TFont* Value) {
  if (FooterParams()) FooterParams()->SetFont(Value);
}

void TCustomDBGridVx::SetSumList(TDBGridVxSumList* Value) { FFooters->AssignSumList(Value); }

void TCustomDBGridVx::InvalidateFooter() {
  const Integer Footers = ContraRowCount();
  // Footers that are freed while the grid is torn down call in here, hence the destroying test.
  if (Footers <= 0 || GridDestroying()) return;
  // The footer rows are the last rows of the grid: with 20 full rows, 2 of them footers, Last is
  // 19 and rows 18 to 19 are redrawn.
  const Integer Last = FullRowCount() - 1;
  InvalidateRect(TGridRect{0, Last - Footers + 1, std::max(0, FullColCount() - 1), Last});
}

void TCustomDBGridVx::SumListChanged(TObject*) {
  if (GridDestroying()) return;
  if (DataLink()->Active() && DataSet() && !DataSet()->ControlsDisabled()) UpdateScrollBars();
  InvalidateFooter();
}

void TCustomDBGridVx::SumListRecalcAll(TObject*) {
  // The event gets the grid's sum list as its sender, whichever object reported the recalculation.
  if (const TNotifyEvent& Event = FFooters->OnSumListRecalcAll()) Event(SumList());
}

void TCustomDBGridVx::SumListAfterRecalcAll(TObject*) {
  if (const TNotifyEvent& Event = FFooters->OnSumListAfterRecalcAll()) Event(SumList());
}

String TCustomDBGridVx::GetFooterValue(Integer Row, TColumnVx* Column) { return FFooters->FooterValue(Row, Column); }

}  // namespace vx

VX_PUBLISHED(vx::TColumnFooterVx) {
  using T = vx::TColumnFooterVx;
  // With no fixed default to compare against, the Stored method decides, and it checks the value
  // against a default computed at that moment.
  Prop("Alignment", &T::Alignment, &T::SetAlignment).NoDefault().Stored(&T::IsAlignmentStored);
  Prop("Color", &T::Color, &T::SetColor).Type(vx::TypeInfoTColor()).NoDefault().Stored(&T::IsColorStored);
  Prop("DisplayFormat", &T::DisplayFormat, &T::SetDisplayFormat);
  Prop("EndEllipsis", &T::EndEllipsis, &T::SetEndEllipsis).Default(false);
  Prop("FieldName", &T::FieldName, &T::SetFieldName);
  Prop("Font", &T::Font, &T::SetFont).Stored(&T::IsFontStored);
  Prop("ToolTips", &T::ToolTips, &T::SetToolTips).NoDefault().Stored(&T::IsToolTipsStored);
  Prop("Value", &T::Value, &T::SetValue);
  // A footer of type fvtNon keeps no sum item, so when the properties are read in this order
  // FieldName only stores the name and the item is made once ValueType arrives.
  Prop("ValueType", &T::ValueType, &T::SetValueType).Default(vx::fvtNon);
  Prop("WordWrap", &T::WordWrap, &T::SetWordWrap).Default(false);
}

VX_PUBLISHED(vx::TDBGridVxSumList) {
  using T = vx::TDBGridVxSumList;
  Prop("Active", &T::GetActive, &T::SetActive).Default(false);
  Prop("ExternalRecalc", &T::ExternalRecalc, &T::SetExternalRecalc).Default(false);
  Event("SumListChanged", &T::SumListChanged, &T::SetSumListChanged);
  Prop("VirtualRecords", &T::VirtualRecords, &T::SetVirtualRecords).Default(false);
  Event("OnRecalcAll", &T::OnRecalcAll, &T::SetOnRecalcAll);
  Event("OnAfterRecalcAll", &T::OnAfterRecalcAll, &T::SetOnAfterRecalcAll);
}
