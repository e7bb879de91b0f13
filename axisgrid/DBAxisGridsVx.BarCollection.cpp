// The bar collection: its state, filling, lookup by name, notifications and
// its component streams.

#include "axisgrid/AxisBarsVxInternal.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StoreFiles.h"

namespace vx {

using namespace axisbars;

// Holds the bars of one grid, fills them from the fields of its data set and moves them to and
// from streams and files. Whether the set counts as default or customized is not kept anywhere: it
// is read from the FStored mark of the first bar. Bars that come and go pass through Notify, which
// has the grid drop a leaving bar. Streaming wraps the collection in a small component, and
// loading fills a second collection that is then assigned over this one. The functions at the end
// forward to the grid and do not check it for null, so a caller must do that first.
VX_IMPLEMENT_CLASS(TGridAxisBarsVx)
VX_IMPLEMENT_CLASS(TBaseColumnsVx)

namespace {

// The root of a bar collection's stream: one component with one property.
class TColumnsWrapper : public TComponent {
  VX_CLASS(TColumnsWrapper, TComponent)
 public:
  explicit TColumnsWrapper(TComponent* AOwner) : TComponent(AOwner) {}
  TGridAxisBarsVx* AxisBars() const { return FAxisBars; }
  // Copies the contents and keeps the pointer, which is borrowed from the caller that set
  // FAxisBars. Handing back the same collection does nothing.
  void SetAxisBars(TGridAxisBarsVx* Value) {
    if (FAxisBars && Value != FAxisBars) FAxisBars->Assign(Value);
  }
  TGridAxisBarsVx* FAxisBars = nullptr;
};

}  // namespace

VX_IMPLEMENT_CLASS(TColumnsWrapper)

// --- construction and items ---------------------------------------------

TGridAxisBarsVx::TGridAxisBarsVx(TCustomDBAxisGridVx* Grid, TCollectionItemClass BarClass)
    : TCollection(BarClass), FGrid(Grid) {}

// The clearing has to happen in this destructor: once it has finished, virtual calls no longer
// reach the Notify of this class.
TGridAxisBarsVx::~TGridAxisBarsVx() {
  // Without a grid nobody needs to see the bars go; with one, the grid is
  // told each bar leaves while the collection is still whole.
  Clear();
}

TAxisBarVx* TGridAxisBarsVx::Add() { return static_cast<TAxisBarVx*>(TCollection::Add()); }

// Adds a bar that is not marked as stored. When it is the first bar, State reports csDefault, so a
// collection filled this way still counts as default.
TAxisBarVx* TGridAxisBarsVx::InternalAdd() {
  TAxisBarVx* Bar = Add();
  Bar->FStored = false;
  return Bar;
}

TAxisBarVx* TGridAxisBarsVx::Items(Integer Index) const { return static_cast<TAxisBarVx*>(TCollection::Items(Index)); }

// Copies Value into the bar already at Index; the bar object itself stays in place.
void TGridAxisBarsVx::SetItems(Integer Index, TAxisBarVx* Value) { Items(Index)->Assign(Value); }

// The grid may name another owner for its bars; when it names none, the grid itself is the owner.
TPersistent* TGridAxisBarsVx::GetOwner() {
  if (!FGrid) return nullptr;
  TPersistent* Owner = GridAxisBarOwner(FGrid);
  return Owner ? Owner : FGrid;
}

// --- state and filling ---------------------------------------------------

TDBGridBarsState TGridAxisBarsVx::State() const {
  // The first bar speaks for the whole collection, and an empty collection is csDefault.
  return Count() > 0 && Items(0)->FStored ? csCustomized : csDefault;
}

// Asking for csCustomized makes one bar per field, asking for csDefault empties the collection.
// Without a data set RebuildBars only clears, so the state then remains csDefault.
void TGridAxisBarsVx::SetState(TDBGridBarsState Value) {
  if (Value == State()) return;
  if (Value == csCustomized)
    RebuildBars();
  else
    Clear();
}

void TGridAxisBarsVx::RebuildBars() { AddAllBars(true); }

// Appends one bar for each field the grid lists. With DeleteExisting false the present bars stay
// in front, and fields that already have a bar are not skipped.
void TGridAxisBarsVx::AddAllBars(bool DeleteExisting) {
  TDataSource* Source = FGrid ? GridDataSource(FGrid) : nullptr;
  TDataSet* DataSet = Source ? Source->DataSet() : nullptr;
  if (!DataSet) {
    // With no data set there are no fields to read, but a rebuild still has to remove the old
    // bars.
    if (DeleteExisting) Clear();
    return;
  }
  // The layout bracket makes the clearing and the adding one change for the grid, and it is closed
  // even when adding a bar raises. FGrid cannot be null here, since the data set was reached
  // through it.
  WithGridLayout(FGrid, [&] {
    if (DeleteExisting) Clear();
    TList Fields;
    GridDatasetFieldList(FGrid, &Fields);
    for (Integer i = 0; i < Fields.Count(); ++i)
      Add()->SetFieldName(static_cast<TField*>(Fields.Items(i))->FieldName());
  });
}

void TGridAxisBarsVx::RestoreDefaults() {
  BeginUpdate();
  // The guard ends the update even when a bar raises, so the update count cannot stay raised.
  TScopeGuard End([&] { EndUpdate(); });
  for (Integer i = 0; i < Count(); ++i) Items(i)->RestoreDefaults();
}

void TGridAxisBarsVx::Assign(TPersistent* Source) {
  WithGridLayout(FGrid, [&] { inherited::Assign(Source); });
}

// --- lookup by name ------------------------------------------------------

TAxisBarVx* TGridAxisBarsVx::FindBarByName(const String& Name) const {
  for (Integer i = 0; i < Count(); ++i)
    if (Items(i)->GetName() == Name) return Items(i);
  return nullptr;
}

void TGridAxisBarsVx::GetBarNames(TStrings* List) const {
  for (Integer i = 0; i < Count(); ++i) List->Add(Items(i)->GetName());
}

// Compares addresses and never reads through Bar.
bool TGridAxisBarsVx::CheckItemInList(TAxisBarVx* Bar) const {
  for (Integer i = 0; i < Count(); ++i)
    if (Items(i) == Bar) return true;
  return false;
}

// --- notifications -------------------------------------------------------

bool TGridAxisBarsVx::CheckAxisBarsToFieldsNoOrders() { return true; }

bool TGridAxisBarsVx::IndexSeenPassthrough() { return State() == csDefault; }

// An empty hook that Notify calls after a bar was added and while one is being extracted.
void TGridAxisBarsVx::BarsNotify(TAxisBarVx*, TGridAxisBarsNotificationVx) {}

// Lets every bar work out its lookup state again after the data link has opened or closed.
void TGridAxisBarsVx::ActiveChanged() {
  for (Integer i = 0; i < Count(); ++i) Items(i)->LookupParams()->UpdateLookupState();
}

void TGridAxisBarsVx::Update(TCollectionItem*) {}

void TGridAxisBarsVx::Notify(TCollectionItem* Item, TCollectionNotification Action) {
  inherited::Notify(Item, Action);
  // A bar that leaves from its own destructor is no TAxisBarVx any more.
  auto* Bar = dynamic_cast<TAxisBarVx*>(Item);
  if (!Bar) return;
  if (Action == cnExtracting) {
    // The grid hears of the leaving bar before the hook does. Other actions than extracting and
    // adding end here without effect.
    if (FGrid) GridColumnDeleting(FGrid, Bar);
    BarsNotify(Bar, gabnExtractingVx);
  } else if (Action == cnAdded) {
    BarsNotify(Bar, gabnAddedVx);
  }
}

// --- streams -------------------------------------------------------------

void TGridAxisBarsVx::SaveToStream(TStream& Stream) {
  // The wrapper lives on the stack and merely borrows this collection, so nothing is copied for
  // saving.
  TColumnsWrapper Wrapper(nullptr);
  Wrapper.FAxisBars = this;
  WriteComponent(Stream, &Wrapper);
}

void TGridAxisBarsVx::LoadFromStream(TStream& Stream) {
  // Reading goes into a separate collection, so a stream that fails halfway raises before Assign
  // and leaves the present bars as they were. The grid is asked for the collection first, and the
  // plain one with the same item class is used when there is no grid or it returns null.
  std::unique_ptr<TGridAxisBarsVx> Loaded(FGrid ? GridCreateAxisBars(FGrid) : nullptr);
  if (!Loaded) Loaded = std::make_unique<TGridAxisBarsVx>(FGrid, ItemClass());
  TColumnsWrapper Wrapper(nullptr);
  Wrapper.FAxisBars = Loaded.get();
  ReadComponent(Stream, &Wrapper);
  Assign(Loaded.get());
}

void TGridAxisBarsVx::SaveToFile(const String& FileName) {
  // The stream is made whole in memory and then replaces the file at once:
  // truncating the old file first would lose it when writing fails.
  TMemoryStream Stream;
  SaveToStream(Stream);
  SaveStoreFile(FileName, String(static_cast<const char*>(Stream.Memory()), static_cast<std::size_t>(Stream.Size())));
}

void TGridAxisBarsVx::LoadFromFile(const String& FileName) {
  // A file that cannot be opened raises here, before the bars are touched.
  TFileStream Stream(FileName, fmOpenRead);
  LoadFromStream(Stream);
}

// --- what the bars ask of their grid ------------------------------------

namespace axisbars {

TAxisBarDefValuesVx* GridBarDefValues(TCustomDBAxisGridVx* Grid) { return Grid->AxisBarDefValues(); }
bool GridReadOnly(TCustomDBAxisGridVx* Grid) { return Grid->ReadOnly(); }
TDataSource* GridDataSource(TCustomDBAxisGridVx* Grid) { return Grid->DataSource(); }
TDataSet* GridDataSet(TCustomDBAxisGridVx* Grid) {
  TAxisGridDataLinkVx* Link = Grid->DataLink();
  return Link ? Link->DataSet() : nullptr;
}
bool GridLinkActive(TCustomDBAxisGridVx* Grid) {
  TAxisGridDataLinkVx* Link = Grid->DataLink();
  return Link && Link->Active();
}
TField* GridMappedField(TCustomDBAxisGridVx* Grid, Integer Index) {
  TAxisGridDataLinkVx* Link = Grid->DataLink();
  return Link ? Link->Fields(Index) : nullptr;
}
void GridBeginLayout(TCustomDBAxisGridVx* Grid) { Grid->BeginLayout(); }
void GridEndLayout(TCustomDBAxisGridVx* Grid) { Grid->EndLayout(); }
void GridLayoutChanged(TCustomDBAxisGridVx* Grid) { Grid->LayoutChanged(); }
void GridDatasetFieldList(TCustomDBAxisGridVx* Grid, TList* List) { Grid->GetDatasetFieldList(List); }
TPersistent* GridAxisBarOwner(TCustomDBAxisGridVx* Grid) { return Grid->AxisBarOwner(); }
void GridColumnDeleting(TCustomDBAxisGridVx* Grid, TAxisBarVx* Bar) {
  // The visible bars are rebuilt only by the next layout: a bar that goes
  // must not be left there for that layout to read.
  if (Grid->VisibleAxisBars()) Grid->VisibleAxisBars()->Extract(Bar);
  // The bar is already out of the visible list when the grid handles the deletion. Extract takes
  // it off the list without freeing it.
  Grid->ColumnDeleting(Bar);
}
void GridLookupStateChanged(TCustomDBAxisGridVx* Grid, TAxisBarVx* Bar) { Grid->LookupStateChanged(Bar); }
TFont* GridTitleFont(TCustomDBAxisGridVx* Grid) { return Grid->GetTitleFont(); }
TAlignment GridDefaultTitleAlignment(TCustomDBAxisGridVx* Grid) { return Grid->DefaultTitleAlignment(); }
TColor GridDefaultTitleColor(TCustomDBAxisGridVx* Grid) { return Grid->DefaultTitleColor(); }
TGridAxisBarsVx* GridCreateAxisBars(TCustomDBAxisGridVx* Grid) { return Grid->CreateAxisBars(); }
TAxisColCellParamsVx* GridCreateColCellParams(TCustomDBAxisGridVx* Grid) { return Grid->CreateColCellParamsVx(); }
bool GridLoading(TCustomDBAxisGridVx* Grid) { return Grid->ComponentState().Contains(csLoading); }
bool GridDesigning(TCustomDBAxisGridVx* Grid) { return Grid->ComponentState().Contains(csDesigning); }

}  // namespace axisbars

}  // namespace vx

VX_PUBLISHED(vx::TColumnsWrapper) {
  using T = vx::TColumnsWrapper;
  // SaveToStream and LoadFromStream both go through this one property, so its name is part of the
  // stored form.
  Prop("AxisBars", &T::AxisBars, &T::SetAxisBars);
}
