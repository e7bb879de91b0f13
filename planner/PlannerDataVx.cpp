// Plan items, resources and the planner data source; the unit's start-up
// and shut-down steps.

#include "planner/PlannerDataVx.h"

#include <algorithm>
#include <cmath>

#include "foundation/VexorLangConsts.h"
#include "planner/PlannersVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"

namespace vx {

// Keeps the plan items and resources of a planner, loads items from a data set or through
// handlers, and reports changes to the storage handler and the registered consumers. A new item
// starts in insert mode and joins the list through AddItem, which writes it to the storage first,
// or through FetchTimePlanItem, which does not. After that a setter keeps the old values, changes
// the field and writes through; if the storage raises, the old values come back. Consumers are
// told by PlanChanged, which waits while an update is open on the source.
VX_IMPLEMENT_CLASS(TPlannerDataItemVx)
VX_IMPLEMENT_CLASS(TPlannerResourceVx)
VX_IMPLEMENT_CLASS(TPlannerResourcesVx)
VX_IMPLEMENT_CLASS(TPlannerDataSourceVx)

namespace {

// The frame of a span box: the fill colour (sky blue for the default) at a
// fixed lightness.
TColor FrameColorOf(TColor FillColor) {
  static const TColor DefaultFrame = ChangeColorLuminance(clSkyBlue, 100);
  if (FillColor == clDefault) return DefaultFrame;
  // Items loaded together mostly share their colours; the planner lives on
  // the UI thread.
  static TColor LastFill = clDefault, LastFrame = DefaultFrame;
  if (FillColor != LastFill) {
    LastFrame = ChangeColorLuminance(FillColor, 100);
    LastFill = FillColor;
  }
  return LastFrame;
}

// An application key changes when its type or its value does; values of
// different types are never compared (a text key against a number raises).
bool KeyDiffers(const Variant& A, const Variant& B) {
  // The type test comes first and short-circuits the comparison. An integer 5 and a floating-point
  // 5.0 therefore count as different keys, although their values are equal.
  return A.VType() != B.VType() || VarCompareValue(A, B) != vrEqual;
}

}  // namespace

// A TDateTime counts days and holds the time as a fraction: 45000.0 is midnight, 45000.5 is noon.
bool IsMidnightVx(TDateTime Value) { return Value == DateOf(Value); }

// Counts changes of date, not elapsed time: from 45000.9 to 45001.1 gives 1, though less than five
// hours lie between. The result is negative when To is on an earlier day.
Integer PlannerDaysFromVx(TDateTime From, TDateTime To) {
  return static_cast<Integer>(std::lround(DateOf(To) - DateOf(From)));
}

// ---------------------------------------------------------------------------
// Plan items

TPlannerDataItemVx::TPlannerDataItemVx(TPlannerDataSourceVx* ASource)
    : FSource(ASource), FFrameColor(FrameColorOf(clDefault)) {}

// Deleting an item is enough to take it off its source's list and report the change. For a dummy,
// or after an explicit Delete, this call does nothing.
TPlannerDataItemVx::~TPlannerDataItemVx() { Delete(); }

// The surrounding edit gathers the setters' changes into one write to the storage. If this is the
// outermost edit, EndEdit also ends it with that write; inside another edit the write waits for
// the outer one.
void TPlannerDataItemVx::Assign(TPersistent* Source) {
  auto* Item = dynamic_cast<TPlannerDataItemVx*>(Source);
  if (!Item) return;
  BeginEdit();
  try {
    AssignProperties(Item);
  } catch (...) {
    // One level is ours to end; for a nested edit this only lowers the count.
    EndEdit(false);
    throw;
  }
  EndEdit(true);
}

void TPlannerDataItemVx::AssignProperties(TPlannerDataItemVx* Source) {
  SetTitle(Source->Title());
  // The end is written straight to the field because SetEndTime checks it against the old start.
  // Moving 10:00-11:00 to 8:00-9:00 would fail there, since 9:00 lies before 10:00. The field
  // write reports nothing by itself, so Assign relies on EndEdit to do so.
  FEndTime = Source->EndTime();
  SetStartTime(Source->StartTime());
  SetAllDay(Source->AllDay());
  SetBody(Source->Body());
  SetResourceID(Source->ResourceID());
  SetItemID(Source->ItemID());
  SetResource(Source->Resource());
  SetFillColor(Source->FillColor());
  FSource = Source->FSource;
}

void TPlannerDataItemVx::BeginInsert() {
  if (FUpdateCount >= 1) throw Exception("In the TTimePlanItemVx.BeginInsert method FUpdateCount can't be > 0");
  if (FEditingStatus != esInsertVx)
    throw Exception("In the TTimePlanItemVx.BeginInsert method FEditingStatus must be in esInsertVx Status");
  // With the count at 1 the setters change fields without writing, until EndEdit, AddItem or
  // FetchTimePlanItem lowers it.
  ++FUpdateCount;
}

void TPlannerDataItemVx::BeginEdit() {
  if (FUpdateCount == 0) {
    FEditingStatus = esEditVx;
    // The values must be kept before the count goes up, because SaveValuesBeforeChange does
    // nothing while an edit is open.
    SaveValuesBeforeChange();
  }
  ++FUpdateCount;
}

void TPlannerDataItemVx::EndEdit(bool PostChanges) {
  if (FEditingStatus == esBrowseVx) throw Exception("The Time Plan Item is not in the Edit or Insert mode");
  --FUpdateCount;
  // Inner levels of a nested edit stop here, and so do dummies and items without a source: for
  // them nothing is added or written.
  if (FDummy || !FSource || FUpdateCount != 0) return;
  if (FEditingStatus == esInsertVx) {
    TPlannerDataSourceVx* Source = FSource;
    if (!PostChanges) {
      // FreeItem deletes this object, so no member may be touched after it.
      Source->FreeItem(this);
      return;
    }
    try {
      Source->AddItem(this);
    } catch (...) {
      // The storage refused the new item: it is dropped as a cancelled one
      // is, without a word to the consumers (it never was in the list).
      FSource = nullptr;
      Source->FreeItem(this);
      throw;
    }
    FEditingStatus = esBrowseVx;
    return;
  }
  // The setters have changed the fields already: the edit is written through
  // whatever PostChanges says.
  FEditingStatus = esBrowseVx;
  Change();
}

// Detaches the item without freeing it and without writing to the storage. The item has left the
// list before consumers are told, and the cleared FSource turns a second call into a no-op.
void TPlannerDataItemVx::Delete() {
  if (FDummy || !FSource) return;
  TPlannerDataSourceVx* Source = FSource;
  Source->RemoveItem(this);
  if (Source->FUpdateCount > 0)
    Source->FChanged = true;
  else
    Source->PlanChanged();
  FSource = nullptr;
}

// Inserts and deletions are written here, while modifications go out through Change. If the
// storage raises, MergeUpdates is not reached and the caller puts the old status back.
void TPlannerDataItemVx::ApplyUpdates() {
  if (FUpdateStatus == usInserted || FUpdateStatus == usDeleted) ResolvePlanItemUpdate();
  MergeUpdates();
}

bool TPlannerDataItemVx::WritesThrough() const {
  return FSource && !FDummy && !FChangesApplying && !FRestoring;
}

void TPlannerDataItemVx::Change() {
  // The storage handler may set properties of the item it is given, such as a key: while it runs,
  // those changes start no second write. The same holds for the setters that a rollback calls.
  if (FChangesApplying || FRestoring) return;
  if (FUpdateStatus == usUnmodified) FUpdateStatus = usModified;
  // A dummy stands in for an item while the user drags: never written.
  if (FDummy || FUpdateCount > 0) return;
  if (FUpdateStatus != usUnmodified) {
    try {
      ResolvePlanItemUpdate();
    } catch (...) {
      // Puts back the values from before the change, then lets the error go on to the caller of
      // the setter or of EndEdit.
      RestoreSavedValues();
      throw;
    }
  }
  // The write succeeded, so the next change has to keep a fresh copy.
  FSavedValues.reset();
  if (FSource) FSource->PlanItemChanged(this);
}

void TPlannerDataItemVx::SaveValuesBeforeChange() {
  // Inside an edit the values were kept when it began.
  if (FUpdateCount > 0 || !WritesThrough() || FSavedValues) return;
  // The copy is of the item's actual class. It is made a dummy before it is filled, so its setters
  // write nothing and its destruction is not reported to the source.
  std::unique_ptr<TPlannerDataItemVx> Saved(As<TPlannerDataItemVx>(ClassType()->Create(FSource)));
  Saved->FDummy = true;
  Saved->AssignProperties(this);
  // AssignProperties covers neither the update status nor the read-only flag, so both are kept
  // beside the copy.
  FSavedUpdateStatus = FUpdateStatus;
  FSavedReadOnly = FReadOnly;
  FSavedValues = std::move(Saved);
}

// Moves the kept copy out first, so it is used once and freed on return. FRestoring stops the
// setters from keeping new values, marking the item modified or writing to the storage.
void TPlannerDataItemVx::RestoreSavedValues() {
  std::unique_ptr<TPlannerDataItemVx> Saved = std::move(FSavedValues);
  if (!Saved) return;
  FRestoring = true;
  {
    TScopeGuard Done([&] { FRestoring = false; });
    AssignProperties(Saved.get());
  }
  FReadOnly = FSavedReadOnly;
  FUpdateStatus = FSavedUpdateStatus;
}

void TPlannerDataItemVx::ResolvePlanItemUpdate() {
  StartApplyChanges();
  // The guard comes after a successful start: a second start that raises leaves the mark of the
  // running one alone. It also clears the mark when the handler raises.
  TScopeGuard Finish([&] { FinishApplyChanges(); });
  if (FSource) FSource->ResolvePlanItemUpdate(this, FUpdateStatus);
}

void TPlannerDataItemVx::StartApplyChanges() {
  if (FChangesApplying) throw Exception("TTimePlanItemVx.StartApplyChanges: ApplyChanges already started.");
  FChangesApplying = true;
}

void TPlannerDataItemVx::FinishApplyChanges() {
  if (!FChangesApplying) throw Exception("TTimePlanItemVx.FinishApplyChanges: ApplyChanges has not yet started.");
  FChangesApplying = false;
}

void TPlannerDataItemVx::UpdateRefResource() {
  // FResource merely points into the source's resource collection and becomes null when no ID
  // matches. The lookup is not an edit and marks nothing as modified.
  if (FSource) FResource = FSource->Resources()->ResourceByResourceID(FResourceID);
}

// A span that ends at the next midnight still belongs to its day: 45000.75 to 45001.0 is inside
// even if marked all-day, while 45000.75 to 45001.25 is not.
bool TPlannerDataItemVx::InsideDay() const {
  if (IsMidnightVx(FEndTime) && FEndTime == DateOf(FStartTime) + 1) return true;
  if (FAllDay) return false;
  return DateOf(FStartTime) == DateOf(FEndTime);
}

// The same test by times alone. An all-day item from 45000.25 to 45000.5 is inside here but not
// for InsideDay.
bool TPlannerDataItemVx::InsideDayRange() const {
  return DateOf(FStartTime) == DateOf(FEndTime) || (IsMidnightVx(FEndTime) && FEndTime == DateOf(FStartTime) + 1);
}

void TPlannerDataItemVx::SetTitle(const String& Value) {
  if (FTitle == Value) return;
  // The order is the same in the other setters: leave if nothing changes, keep the old values,
  // write the field, then report. Keeping the values after the write would make a rollback
  // useless.
  SaveValuesBeforeChange();
  FTitle = Value;
  Change();
}

void TPlannerDataItemVx::SetBody(const String& Value) {
  if (FBody == Value) return;
  SaveValuesBeforeChange();
  FBody = Value;
  Change();
}

void TPlannerDataItemVx::SetStartTime(TDateTime Value) {
  if (FStartTime == Value) return;
  SaveValuesBeforeChange();
  FStartTime = NormalizeDateTime(Value);
  // The length of the item is not kept: moving the start of 9:00-10:00 to 11:00 gives 11:00-11:00.
  // Moving it to 9:30 leaves the end at 10:00.
  if (FStartTime > FEndTime) FEndTime = FStartTime;
  Change();
}

void TPlannerDataItemVx::SetEndTime(TDateTime Value) {
  if (FEndTime == Value) return;
  const TDateTime EndTime = NormalizeDateTime(Value);
  // Checked before anything is kept or changed, so a refused end leaves the item untouched. An end
  // equal to the start is accepted.
  if (EndTime < FStartTime) throw Exception(VexorLanguageConsts()->PlannerEndTimeBeforeStartTimeVx());
  SaveValuesBeforeChange();
  FEndTime = EndTime;
  Change();
}

void TPlannerDataItemVx::SetAllDay(bool Value) {
  if (FAllDay == Value) return;
  SaveValuesBeforeChange();
  FAllDay = Value;
  Change();
}

void TPlannerDataItemVx::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  SaveValuesBeforeChange();
  FReadOnly = Value;
  Change();
}

void TPlannerDataItemVx::SetFillColor(TColor Value) {
  if (FFillColor == Value) return;
  SaveValuesBeforeChange();
  FFillColor = Value;
  // The frame colour is derived here and not on reading, so it has to be renewed wherever
  // FFillColor is written.
  FFrameColor = FrameColorOf(Value);
  Change();
}

void TPlannerDataItemVx::SetItemID(const Variant& Value) {
  if (!KeyDiffers(FItemID, Value)) return;
  SaveValuesBeforeChange();
  FItemID = Value;
  Change();
}

void TPlannerDataItemVx::SetResourceID(const Variant& Value) {
  if (VarSameValue(FResourceID, Value)) return;
  SaveValuesBeforeChange();
  FResourceID = Value;
  // The resource is looked up before the change is reported, so the storage handler and the
  // consumers see an ID and a resource that match.
  UpdateRefResource();
  Change();
}

void TPlannerDataItemVx::SetResource(TPlannerResourceVx* Value) {
  if (FResource == Value) return;
  SaveValuesBeforeChange();
  FResource = Value;
  // The ID follows the given resource without a lookup, so the pointer stays the one passed in
  // even if another resource has the same ID. Null takes the ID away as well.
  FResourceID = Value ? Value->ResourceID() : Null();
  Change();
}

// These are the names that a field map entry can give as its PropertyName; renaming one would
// leave existing maps without a match.
VX_PUBLISHED(TPlannerDataItemVx) {
  using C = TPlannerDataItemVx;
  Prop<String>("Title", &C::Title, &C::SetTitle);
  Prop<String>("Body", &C::Body, &C::SetBody);
  Prop<TDateTime>("StartTime", &C::StartTime, &C::SetStartTime).Type(TypeInfoTDateTime());
  Prop<TDateTime>("EndTime", &C::EndTime, &C::SetEndTime).Type(TypeInfoTDateTime());
  Prop<bool>("AllDay", &C::AllDay, &C::SetAllDay);
  Prop<Variant>("ResourceID", &C::ResourceID, &C::SetResourceID);
  Prop<Variant>("ItemID", &C::ItemID, &C::SetItemID);
  Prop<TColor>("FillColor", &C::FillColor, &C::SetFillColor).Type(TypeInfoTColor());
  Prop<bool>("ReadOnly", &C::ReadOnly, &C::SetReadOnly);
}

// ---------------------------------------------------------------------------
// Resources

TPlannerResourceVx::TPlannerResourceVx(TCollection* Collection) : TCollectionItem(Collection) {}

void TPlannerResourceVx::SetColor(TColor Value) {
  const bool Differs = FColor != Value;
  // The derived colours are computed even for an unchanged value, because AssignTo can replace
  // FColor without them.
  FColor = Value;
  // The derived colours first, so that the views told below see them.
  if (FColor == clDefault) {
    FFaceColor = FDarkLineColor = FBrightLineColor = clDefault;
  } else {
    Double H, S, L;
    ColorToHSLVx(FColor, H, S, L);
    // Only the hue of the chosen colour survives. A strong red and a pale red, both of hue 0, give
    // the same three shades, which differ from one another in lightness: 0.75, 0.85 and 0.9.
    FFaceColor = HSLToColorVx(H, 0.3, 0.85);
    FDarkLineColor = HSLToColorVx(H, 0.3, 0.75);
    FBrightLineColor = HSLToColorVx(H, 0.3, 0.9);
  }
  if (Differs) Changed(false);
}

void TPlannerResourceVx::SetName(const String& Value) {
  if (FName == Value) return;
  FName = Value;
  Changed(false);
}

void TPlannerResourceVx::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Changed(false);
}

void TPlannerResourceVx::SetResourceID(const Variant& Value) {
  if (VarEquals(FResourceID, Value)) return;
  FResourceID = Value;
  // The report reaches ResourcesChanged through the collection, and the items are then linked
  // anew: those with the old ID lose this resource and those with the new ID gain it.
  Changed(false);
}

void TPlannerResourceVx::SetDisplayName(const String& Value) { SetName(Value); }

String TPlannerResourceVx::GetDisplayName() const { return FName.empty() ? inherited::GetDisplayName() : FName; }

void TPlannerResourceVx::AssignTo(TPersistent* Dest) {
  auto* R = dynamic_cast<TPlannerResourceVx*>(Dest);
  if (!R) {
    inherited::AssignTo(Dest);
    return;
  }
  // The colour value only: the destination keeps its derived colours.
  R->FName = FName;
  R->FImageIndex = FImageIndex;
  R->FColor = FColor;
  R->Changed(false);
}

TPlannerResourcesVx::TPlannerResourcesVx(TPlannerDataSourceVx* APlannerSource)
    : TCollection(TPlannerResourceVx::StaticClass()), FPlannerSource(APlannerSource) {}

TPlannerResourceVx* TPlannerResourcesVx::Add() { return static_cast<TPlannerResourceVx*>(TCollection::Add()); }

TPlannerResourceVx* TPlannerResourcesVx::Items(Integer Index) const {
  return static_cast<TPlannerResourceVx*>(TCollection::Items(Index));
}

void TPlannerResourcesVx::SetItems(Integer Index, TPlannerResourceVx* Value) { TCollection::SetItems(Index, Value); }

// Searches in collection order, so the first of several resources with equal IDs wins. The result
// is null when none matches.
TPlannerResourceVx* TPlannerResourcesVx::ResourceByResourceID(const Variant& ID) const {
  for (TCollectionItem* Item : *this) {
    auto* R = static_cast<TPlannerResourceVx*>(Item);
    if (VarEquals(R->ResourceID(), ID)) return R;
  }
  return nullptr;
}

TPersistent* TPlannerResourcesVx::GetOwner() { return FPlannerSource; }

void TPlannerResourcesVx::Update(TCollectionItem*) {
  if (FPlannerSource) FPlannerSource->ResourcesChanged();
}

VX_PUBLISHED(TPlannerResourceVx) {
  using C = TPlannerResourceVx;
  Prop<TColor>("Color", &C::Color, &C::SetColor).Type(TypeInfoTColor()).Default(clDefault);
  Prop<String>("Name", &C::Name, &C::SetName);
  Prop<Integer>("ImageIndex", &C::ImageIndex, &C::SetImageIndex).Default(-1);
  Prop<Variant>("ResourceID", &C::ResourceID, &C::SetResourceID);
}

// ---------------------------------------------------------------------------
// Data source: items

TPlannerDataSourceVx::TPlannerDataSourceVx(TComponent* AOwner)
    : TComponent(AOwner),
      FItemSourceParams(std::make_unique<TPlannerItemSourceParamsVx>(this)),
      FResources(std::make_unique<TPlannerResourcesVx>(this)),
      FTimePlanItemClass(TPlannerDataItemVx::StaticClass()) {
  FResources->SetPropName("Resources");
}

TPlannerDataSourceVx::~TPlannerDataSourceVx() {
  // Sets the destroying state first, which silences PlanChanged while the items go. They go before
  // the resources, so a late ResourcesChanged finds no item to link. Once FItemSourceParams is
  // null, Notification returns early.
  Destroying();
  EnableReaderControls();
  ClearItems();
  FNotificationConsumers.clear();
  // The resources go before the items' source is gone: nothing is told then.
  FResources.reset();
  FItemSourceParams.reset();
}

// Returns an item in insert mode that is not in the list yet and belongs to the caller. A null
// class means the source's own item class; a class not derived from the plan item is refused.
TPlannerDataItemVx* TPlannerDataSourceVx::NewItem(TPlannerDataItemVxClass ItemClass, bool IsDummy) {
  if (!ItemClass) ItemClass = FTimePlanItemClass;
  if (!ItemClass->InheritsFrom(TPlannerDataItemVx::StaticClass())) RaiseInvalidCast();
  std::unique_ptr<TPlannerDataItemVx> Item(static_cast<TPlannerDataItemVx*>(ItemClass->Create(this)));
  Item->FDummy = IsDummy;
  Item->BeginInsert();
  return Item.release();
}

// The caller fills the item and calls EndEdit: true adds it to the source, false frees it.
TPlannerDataItemVx* TPlannerDataSourceVx::CreatePlannerItem() { return NewItem(FTimePlanItemClass, false); }

// EndEdit neither adds nor frees a dummy, so the caller has to free it.
TPlannerDataItemVx* TPlannerDataSourceVx::CreateTmpPlannerItem() { return NewItem(FTimePlanItemClass, true); }

void TPlannerDataSourceVx::CheckItemForAppend(TPlannerDataItemVx* Item, const char* Operation) const {
  if (Item->Source() != this)
    throw Exception(String("procedure TPlannerDataSourceVx.") + Operation +
                    ": TimePlanItem.Source is not belong to adding Source");
  // Also stops an item from being added twice, since AddItem moves it to browse mode.
  if (Item->EditingStatus() != esInsertVx)
    throw Exception(String("procedure TPlannerDataSourceVx.") + Operation +
                    ": TimePlanItem is not in esInsertVx Editing Status");
}

void TPlannerDataSourceVx::AddItem(TPlannerDataItemVx* Item) {
  CheckItemForAppend(Item, "Add");
  const TUpdateStatus OldStatus = Item->FUpdateStatus;
  Item->FUpdateStatus = usInserted;
  try {
    Item->ApplyUpdates();
  } catch (...) {
    // Refused by the storage: the item is not added.
    Item->FUpdateStatus = OldStatus;
    throw;
  }
  Item->FEditingStatus = esBrowseVx;
  // Called directly, AddItem finds the count at 1 from BeginInsert. Called from EndEdit it finds
  // 0, which must not drop to -1.
  if (Item->FUpdateCount > 0) --Item->FUpdateCount;
  FItems.Add(Item);
  PlanChanged();
}

// For records read from the storage: the item joins the list without going through
// ResolvePlanItemUpdate. Filling it has marked it as modified, hence MergeUpdates before the
// consumers are told.
void TPlannerDataSourceVx::FetchTimePlanItem(TPlannerDataItemVx* Item) {
  if (Item->FUpdateCount > 0) --Item->FUpdateCount;
  CheckItemForAppend(Item, "FetchTimePlanItem");
  FItems.Add(Item);
  Item->MergeUpdates();
  PlanChanged();
}

// Null is allowed, and the loaders use this when no unfetched item is left. A non-dummy item that
// still has its source reports a plan change as it goes.
void TPlannerDataSourceVx::FreeItem(TPlannerDataItemVx* Item) { delete Item; }

void TPlannerDataSourceVx::DeleteItem(TPlannerDataItemVx* Item) {
  const TUpdateStatus OldStatus = Item->FUpdateStatus;
  // The storage is asked while the item is still complete and in the list, so its handler can read
  // the key.
  Item->FUpdateStatus = usDeleted;
  try {
    Item->ApplyUpdates();
  } catch (...) {
    // Refused by the storage: the item stays.
    Item->FUpdateStatus = OldStatus;
    throw;
  }
  DeleteItemNoApplyUpdates(Item);
}

void TPlannerDataSourceVx::DeleteItemAt(Integer Index) { DeleteItem(Items(Index)); }

void TPlannerDataSourceVx::DeleteItemNoApplyUpdates(TPlannerDataItemVx* Item) {
  Item->Delete();
  delete Item;
}

void TPlannerDataSourceVx::RemoveItem(TPlannerDataItemVx* Item) {
  // Items mostly go from the end (ClearItems), which needs no search.
  const Integer Last = FItems.Count() - 1;
  if (Last >= 0 && FItems.Items(Last) == Item)
    FItems.Delete(Last);
  else
    FItems.Remove(Item);
}

// The destructor of an item takes it off FItems, which is what ends the loop. The storage is not
// told, and the zero dates mark that no period is loaded.
void TPlannerDataSourceVx::ClearItems() {
  BeginUpdate();
  {
    TScopeGuard End([&] { EndUpdate(); });
    while (FItems.Count() > 0) delete static_cast<TPlannerDataItemVx*>(FItems.Last());
  }
  FLoadedStartDate = 0;
  FLoadedFinishDate = 0;
}

TPlannerDataItemVx* TPlannerDataSourceVx::Items(Integer Index) const {
  return static_cast<TPlannerDataItemVx*>(FItems.Items(Index));
}

void TPlannerDataSourceVx::Sort() { throw Exception("TPlannerDataSourceVx.Sort: TODO"); }

void TPlannerDataSourceVx::SetTimePlanItemClass(TPlannerDataItemVxClass Value) {
  if (!Value || !Value->InheritsFrom(TPlannerDataItemVx::StaticClass())) RaiseInvalidCast();
  FTimePlanItemClass = Value;
}

void TPlannerDataSourceVx::SetResources(TPlannerResourcesVx* Value) { FResources->Assign(Value); }

void TPlannerDataSourceVx::SetItemSourceParams(TPlannerItemSourceParamsVx* Value) {
  FItemSourceParams->Assign(Value);
}

// ---------------------------------------------------------------------------
// Data source: change notification and write-through

void TPlannerDataSourceVx::BeginUpdate() { ++FUpdateCount; }

// A call without a matching BeginUpdate is ignored. With two levels open, the inner end lowers the
// count to 1 and PlanChanged merely notes the change again; the outer end then tells the consumers
// once.
void TPlannerDataSourceVx::EndUpdate() {
  if (FUpdateCount == 0) return;
  --FUpdateCount;
  if (FChanged) PlanChanged();
}

void TPlannerDataSourceVx::PlanChanged() {
  if (ComponentState().Contains(csDestroying)) return;
  if (FUpdateCount > 0) {
    FChanged = true;
    return;
  }
  // Reset before the calls, so a change that a consumer makes while being told is not lost.
  FChanged = false;
  // A consumer may unregister itself or another one while being told.
  const std::vector<ISimpleChangeNotificationVx*> Consumers = FNotificationConsumers;
  for (ISimpleChangeNotificationVx* C : Consumers)
    if (std::find(FNotificationConsumers.begin(), FNotificationConsumers.end(), C) != FNotificationConsumers.end())
      C->ChangeNotification(this);
}

void TPlannerDataSourceVx::PlanItemChanged(TPlannerDataItemVx*) { PlanChanged(); }

// A consumer is entered once however often it registers. The list holds plain pointers, so a
// consumer must unregister before it is destroyed.
void TPlannerDataSourceVx::RegisterChanges(ISimpleChangeNotificationVx* Consumer) {
  if (!Consumer) return;
  if (std::find(FNotificationConsumers.begin(), FNotificationConsumers.end(), Consumer) ==
      FNotificationConsumers.end())
    FNotificationConsumers.push_back(Consumer);
}

void TPlannerDataSourceVx::UnRegisterChanges(ISimpleChangeNotificationVx* Consumer) {
  std::erase(FNotificationConsumers, Consumer);
}

void TPlannerDataSourceVx::ResourcesChanged() {
  // Items are linked again before the consumers look at them; otherwise they could still point to
  // a resource that has been removed.
  UpdateRecourdesByRecourdeID();
  PlanChanged();
}

void TPlannerDataSourceVx::UpdateRecourdesByRecourdeID() {
  for (Integer i = 0; i < Count(); ++i) Items(i)->UpdateRefResource();
}

void TPlannerDataSourceVx::ResolvePlanItemUpdate(TPlannerDataItemVx* Item, TUpdateStatus UpdateStatus) {
  ResolvePlanItemUpdateToDataStorage(Item, UpdateStatus);
}

// The handler refuses a change by raising, and the callers then undo it. Without a handler the
// change counts as accepted.
void TPlannerDataSourceVx::ResolvePlanItemUpdateToDataStorage(TPlannerDataItemVx* Item, TUpdateStatus UpdateStatus) {
  if (FOnApplyUpdateToDataStorage) FOnApplyUpdateToDataStorage(this, Item, UpdateStatus);
}

void TPlannerDataSourceVx::SetLoadedStartDate(TDateTime Value) {
  if (FLoadedStartDate == Value) return;
  FLoadedStartDate = Value;
  ResourcesChanged();
}

void TPlannerDataSourceVx::SetLoadedFinishDate(TDateTime Value) {
  if (FLoadedFinishDate == Value) return;
  FLoadedFinishDate = Value;
  ResourcesChanged();
}

void TPlannerDataSourceVx::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != opRemove || !FItemSourceParams) return;
  // Forgetting the data set keeps EnableReaderControls from calling an object that is being
  // destroyed.
  if (AComponent == FReaderDisabledDataSet) FReaderDisabledDataSet = nullptr;
  if (AComponent == FItemSourceParams->DataSet()) FItemSourceParams->SetDataSet(nullptr);
}

// ---------------------------------------------------------------------------
// Data source: loading

void TPlannerDataSourceVx::EnsureDataForPeriod(TDateTime StartDate, TDateTime EndDate) {
  // Loads what the known period lacks. With 10-20 loaded, a request for 5-25 loads 5-10 and 20-25,
  // and one for 12-18 loads nothing. A request for 30-40 loads 20-40, which leaves no gap. Two
  // zero dates mean that nothing has been loaded yet.
  if (FAllItemsLoaded) return;
  if (FLoadedStartDate == 0 && FLoadedFinishDate == 0) {
    // A loader that reports nothing has loaded exactly what was asked.
    TDateTime S = StartDate, F = EndDate;
    LoadDataForPeriod(StartDate, EndDate, 0, S, F);
    FLoadedStartDate = S;
    FLoadedFinishDate = F;
    // A loader that answers with two zero dates has read everything, as DefaultPrepareItemsReader
    // does, so later requests return at once.
    if (S == 0 && F == 0) FAllItemsLoaded = true;
    return;
  }
  // Each stretch counts as loaded only once its loader has returned.
  auto LoadStretch = [this](TDateTime From, TDateTime To, TDateTime Border) {
    TDateTime S = From, F = To;
    BeginUpdate();
    TScopeGuard End([&] { EndUpdate(); });
    LoadDataForPeriod(From, To, Border, S, F);
  };
  if (StartDate < FLoadedStartDate) {
    LoadStretch(StartDate, FLoadedStartDate, FLoadedStartDate);
    // Recorded before the later stretch is tried: if that one raises, the earlier one is not
    // loaded again.
    FLoadedStartDate = StartDate;
  }
  if (EndDate > FLoadedFinishDate) {
    LoadStretch(FLoadedFinishDate, EndDate, FLoadedFinishDate);
    FLoadedFinishDate = EndDate;
  }
}

void TPlannerDataSourceVx::LoadDataForPeriod(TDateTime StartDate, TDateTime FinishDate, TDateTime LoadedBorderDate,
                                             TDateTime& LoadedStartDate, TDateTime& LoadedFinishDate) {
  // This handler replaces the whole reading loop, including the creation of items.
  if (FOnLoadDataForPeriod) {
    FOnLoadDataForPeriod(this, StartDate, FinishDate, LoadedBorderDate, LoadedStartDate, LoadedFinishDate);
    return;
  }
  BeginUpdate();
  TPlannerDataItemVx* Item = nullptr;
  try {
    PrepareItemsReader(StartDate, FinishDate, LoadedBorderDate, LoadedStartDate, LoadedFinishDate);
    bool Eof = false;
    for (;;) {
      // The item is made before it is known whether a record is left, so the last one stays unused
      // and is freed after the loop.
      Item = NewItem(nullptr, false);
      ReadItem(Item, Eof);
      if (Eof) break;
      TPlannerDataItemVx* Read = Item;
      // Ownership is given up before the item enters the list; otherwise an error raised from
      // there on would make the catch block free a listed item.
      Item = nullptr;
      FetchTimePlanItem(Read);
    }
  } catch (...) {
    // The item being read was never fetched; the data set stays on its row.
    FreeItem(Item);
    EnableReaderControls();
    EndUpdate();
    throw;
  }
  // Freed while the update is still open: its destructor reports a change, which joins the single
  // notification sent by EndUpdate.
  FreeItem(Item);
  EnableReaderControls();
  EndUpdate();
}

void TPlannerDataSourceVx::PrepareItemsReader(TDateTime RequriedStartDate, TDateTime RequriedFinishDate,
                                              TDateTime LoadedBorderDate, TDateTime& PreparedReadyStartDate,
                                              TDateTime& PreparedFinishDate) {
  if (FOnPrepareItemsReader)
    FOnPrepareItemsReader(this, RequriedStartDate, RequriedFinishDate, LoadedBorderDate, PreparedReadyStartDate,
                          PreparedFinishDate);
  else
    DefaultPrepareItemsReader(RequriedStartDate, RequriedFinishDate, LoadedBorderDate, PreparedReadyStartDate,
                              PreparedFinishDate);
}

void TPlannerDataSourceVx::DefaultPrepareItemsReader(TDateTime, TDateTime, TDateTime,
                                                     TDateTime& PreparedReadyStartDate,
                                                     TDateTime& PreparedFinishDate) {
  if (TDataSet* DS = FItemSourceParams->DataSet()) {
    DS->First();
    // DisableControls calls are counted, so a data set that is already disabled must not be
    // disabled again: the one EnableControls would not be enough.
    if (FReaderDisabledDataSet != DS) {
      EnableReaderControls();
      DS->DisableControls();
      FReaderDisabledDataSet = DS;
    }
    FItemSourceParams->FieldsMap()->InitItems();
  }
  // The requested period is ignored and the data set is read to its end; the zeros tell
  // EnsureDataForPeriod so.
  PreparedReadyStartDate = 0;
  PreparedFinishDate = 0;
}

// A handler has to set Eof to true after the last record, because LoadDataForPeriod stops on
// nothing else but an error.
void TPlannerDataSourceVx::ReadItem(TPlannerDataItemVx* Item, bool& Eof) {
  if (FOnPrepareReadItem)
    FOnPrepareReadItem(this, Item, Eof);
  else
    DefaultReadItem(Item, Eof);
}

void TPlannerDataSourceVx::DefaultReadItem(TPlannerDataItemVx* Item, bool& Eof) {
  TDataSet* DS = FItemSourceParams->DataSet();
  while (DS && !DS->Eof() && !IsLoadTimePlanRecord(DS)) DS->Next();
  if (!DS || DS->Eof()) Eof = true;
  if (!Eof) {
    FItemSourceParams->FieldsMap()->ReadDataRecordValues(Item);
    // Moves on after reading, so the next call starts at an unread record. At the end the item is
    // left unfilled.
    DS->Next();
  } else {
    EnableReaderControls();
  }
}

void TPlannerDataSourceVx::EnableReaderControls() {
  if (TDataSet* DS = FReaderDisabledDataSet) {
    // Cleared before the call, so the controls are enabled once for one disabling, even if several
    // exits of a load come through here.
    FReaderDisabledDataSet = nullptr;
    DS->EnableControls();
  }
}

void TPlannerDataSourceVx::ResetAutoLoadProcess() {
  ClearItems();
  FLoadedStartDate = 0;
  FLoadedFinishDate = 0;
  // ClearItems resets the dates but not this flag, which would keep EnsureDataForPeriod from
  // loading again.
  FAllItemsLoaded = false;
  // Tells the consumers once the loading state is reset, so one that asks for its period now gets
  // a new load. It also covers a list that was empty already, where ClearItems reports nothing.
  PlanChanged();
}

bool TPlannerDataSourceVx::IsLoadTimePlanRecord(TDataSet* DataSet) {
  // Without a handler each record is taken.
  bool IsLoadRecord = true;
  if (FOnCheckLoadTimePlanRecord) FOnCheckLoadTimePlanRecord(this, DataSet, IsLoadRecord);
  return IsLoadRecord;
}

// Replaces the list with the records of the whole data set, without the reader handlers or a
// period. Without a data set the present items stay.
void TPlannerDataSourceVx::LoadTimeItems() {
  TDataSet* DS = FItemSourceParams->DataSet();
  if (!DS) return;
  TItemSourceFieldsMapVx* Map = FItemSourceParams->FieldsMap();
  BeginUpdate();
  DS->DisableControls();
  TPlannerDataItemVx* Item = nullptr;
  try {
    ClearItems();
    DS->First();
    Map->InitItems();
    for (; !DS->Eof(); DS->Next()) {
      // The loop header still moves to the next record, so a rejected one is just passed over.
      if (!IsLoadTimePlanRecord(DS)) continue;
      Item = NewItem(nullptr, false);
      Map->ReadDataRecordValues(Item);
      TPlannerDataItemVx* Read = Item;
      Item = nullptr;
      FetchTimePlanItem(Read);
    }
  } catch (...) {
    // The row that raised stays current; the items read before it stay.
    FreeItem(Item);
    DS->EnableControls();
    EndUpdate();
    throw;
  }
  // The controls come back before EndUpdate tells the consumers, so these find the data set in its
  // normal state.
  DS->EnableControls();
  EndUpdate();
}

VX_PUBLISHED(TPlannerDataSourceVx) {
  using C = TPlannerDataSourceVx;
  Prop("ItemSourceParams", &C::ItemSourceParams, &C::SetItemSourceParams);
  Event("OnApplyUpdateToDataStorage", &C::OnApplyUpdateToDataStorage, &C::SetOnApplyUpdateToDataStorage);
  Event("OnCheckLoadTimePlanRecord", &C::OnCheckLoadTimePlanRecord, &C::SetOnCheckLoadTimePlanRecord);
  Event("OnPrepareItemsReader", &C::OnPrepareItemsReader, &C::SetOnPrepareItemsReader);
  Event("OnLoadDataForPeriod", &C::OnLoadDataForPeriod, &C::SetOnLoadDataForPeriod);
  Event("OnReadItem", &C::OnReadItem, &C::SetOnReadItem);
}

// ---------------------------------------------------------------------------
// Unit start-up and shut-down

namespace {

// Counts start-ups, so classes are registered by the first and unregistered by the last. The
// constant initial value is in place before the static object below runs its constructor.
Integer PlannerDataVxStartCount = 0;

std::vector<TClass> PlannerDataClasses() {
  return {TPlannerDataSourceVx::StaticClass(), TPlannerDataItemVx::StaticClass(),
          TPlannerResourceVx::StaticClass(), TItemSourceFieldsMapItemVx::StaticClass()};
}

// Ties registration to the life of the program: the constructor runs during static initialisation,
// the destructor at exit.
struct TPlannerDataVxUnit {
  TPlannerDataVxUnit() { PlannerDataVxInitialization(); }
  ~TPlannerDataVxUnit() { PlannerDataVxFinalization(); }
};
const TPlannerDataVxUnit PlannerDataVxUnit;

}  // namespace

void PlannerDataVxInitialization() {
  if (PlannerDataVxStartCount++ == 0)
    for (TClass C : PlannerDataClasses()) RegisterClass(C);
}

void PlannerDataVxFinalization() {
  // The first test keeps an unpaired call from pushing the count below zero, which would make the
  // next start-up skip the registration.
  if (PlannerDataVxStartCount > 0 && --PlannerDataVxStartCount == 0)
    for (TClass C : PlannerDataClasses()) UnRegisterClass(C);
}

}  // namespace vx
