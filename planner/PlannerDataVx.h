#pragma once
// PlannerDataVx: what a planner shows. A plan item (TPlannerDataItemVx) is
// one appointment; a resource (TPlannerResourceVx) is a person, room or
// machine items are booked for. The planner data source
// (TPlannerDataSourceVx) owns both, tells its consumers (planner controls,
// calendar pickers) when anything changes, loads the items of the periods
// they ask for, and hands every change of an item to the application for
// writing to its storage. Items can also be read from a data set through a
// field map that sets item properties by name through the type registry.
//
// Times are TDateTime doubles rounded to whole milliseconds; an item's end is
// exclusive. Write-through is all or nothing: when the application's storage
// handler raises, an item takes back the values it had before the change, a
// new item is not added and a deleted item stays, and the error passes on.
//
// The items live in PlannerDataVx.cpp, the item source parameters and the
// field map in PlannerDataVx.FieldsMap.cpp.

#include <functional>
#include <memory>
#include <vector>

#include "foundation/VexorVCL.h"
#include "platform/db/DBTypes.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/Types.h"
#include "platform/rtl/Variant.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TDataSet;
class TField;
class TItemSourceFieldsMapItemVx;
class TItemSourceFieldsMapVx;
class TPlannerDataItemVx;
class TPlannerDataSourceVx;
class TPlannerItemSourceParamsVx;
class TPlannerResourceVx;
class TPlannerResourcesVx;

// The edit state of a plan item.
enum TEditingStatusVx { esBrowseVx, esEditVx, esInsertVx };
VX_ENUM_NAMES(TEditingStatusVx, esBrowseVx, esEditVx, esInsertVx)

// A class reference to TPlannerDataItemVx or a descendant. The data source
// makes its items through it, passing itself to the constructor, so an
// application's item class with more published properties takes their place.
using TPlannerDataItemVxClass = TClass;

// ---------------------------------------------------------------------------
// Plan items

// One appointment. Made by a data source (CreatePlannerItem) in the insert
// state; EndEdit(true) hands it to the source, which owns it from then on.
// Each setter of a stored item writes through at once; BeginEdit...EndEdit
// makes one write-through of several changes.
class TPlannerDataItemVx : public TPersistent {
  VX_CLASS(TPlannerDataItemVx, TPersistent)
 public:
  // Virtual construction passes the data source.
  using TCreateArg = TPlannerDataSourceVx;

  explicit TPlannerDataItemVx(TPlannerDataSourceVx* ASource);
  TPlannerDataItemVx(const TPlannerDataItemVx&) = delete;
  TPlannerDataItemVx& operator=(const TPlannerDataItemVx&) = delete;
  // Takes the item out of its source first (Delete).
  ~TPlannerDataItemVx() override;

  // Copies from another plan item in one edit (BeginEdit, AssignProperties,
  // EndEdit(true)); any other source is ignored. When the copy raises, the
  // edit level is ended once and the error passes on.
  void Assign(TPersistent* Source) override;

  // The edit protocol. BeginEdit nests; BeginInsert is for a new item only
  // ("In the TTimePlanItemVx.BeginInsert method ..." otherwise). EndEdit of
  // the outermost level adds a new item to the source (or frees it without
  // PostChanges) and writes an edited item through whatever PostChanges says;
  // a browsing item raises "The Time Plan Item is not in the Edit or Insert
  // mode".
  virtual void BeginInsert();
  virtual void BeginEdit();
  virtual void EndEdit(bool PostChanges);
  // Takes the item out of its source's list without freeing it (not for a
  // dummy); the source becomes null.
  void Delete();
  // Writes an insert or a delete through, then MergeUpdates.
  void ApplyUpdates();
  void MergeUpdates() { FUpdateStatus = usUnmodified; }

  virtual TColor GetFrameColor() const { return FFrameColor; }
  // Whether the item fits in one calendar day (an all-day item only when it
  // runs exactly to the midnight after its start), and the same whatever the
  // all-day flag.
  virtual bool InsideDay() const;
  virtual bool InsideDayRange() const;

  // Published.
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value);
  const String& Body() const { return FBody; }
  void SetBody(const String& Value);
  // Rounded to whole milliseconds; a start after the end moves the end along.
  TDateTime StartTime() const { return FStartTime; }
  void SetStartTime(TDateTime Value);
  // Rounded to whole milliseconds; an end before the start raises the
  // language text PlannerEndTimeBeforeStartTimeVx and changes nothing.
  TDateTime EndTime() const { return FEndTime; }
  void SetEndTime(TDateTime Value);
  bool AllDay() const { return FAllDay; }
  void SetAllDay(bool Value);
  // The key of the resource (Null for none); setting it resolves Resource.
  const Variant& ResourceID() const { return FResourceID; }
  void SetResourceID(const Variant& Value);
  // The application's key of the item.
  const Variant& ItemID() const { return FItemID; }
  void SetItemID(const Variant& Value);
  // clDefault: the view's colour. The frame colour follows it.
  TColor FillColor() const { return FFillColor; }
  void SetFillColor(TColor Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);

  // Public.
  bool IsDummy() const { return FDummy; }
  TDateTime Duration() const { return FEndTime - FStartTime; }
  TPlannerDataSourceVx* Source() const { return FSource; }
  // Not owned; resolved from ResourceID. Setting it sets ResourceID.
  TPlannerResourceVx* Resource() const { return FResource; }
  void SetResource(TPlannerResourceVx* Value);
  Integer UpdateCount() const { return FUpdateCount; }
  TUpdateStatus UpdateStatus() const { return FUpdateStatus; }
  TEditingStatusVx EditingStatus() const { return FEditingStatus; }

 protected:
  // The heart of write-through: marks the item modified and, outside an
  // edit, writes it through and tells the source. Does nothing while the
  // item's own change is being written, so a storage handler may set
  // properties (ItemID from a generated key). A dummy item is only marked.
  virtual void Change();
  // The source's storage event between StartApplyChanges and
  // FinishApplyChanges (the latter also when the event raises).
  virtual void ResolvePlanItemUpdate();
  virtual void StartApplyChanges();
  virtual void FinishApplyChanges();
  // Resource becomes the source's resource of ResourceID (null for none).
  virtual void UpdateRefResource();
  // Copies the values of another item: Title, the end time as it stands,
  // then StartTime, AllDay, Body, ResourceID, ItemID, Resource, FillColor,
  // and the source reference. An item class with more properties copies them
  // here too (the values an item takes back after a refused write come
  // through it).
  virtual void AssignProperties(TPlannerDataItemVx* Source);

 private:
  friend class TPlannerDataSourceVx;

  // Keeps the values before a change that may be written through, so that a
  // refused write can put them back.
  void SaveValuesBeforeChange();
  void RestoreSavedValues();
  bool WritesThrough() const;

  String FTitle;
  TDateTime FEndTime = 0;
  TDateTime FStartTime = 0;
  TPlannerDataSourceVx* FSource = nullptr;
  bool FAllDay = false;
  Variant FResourceID;
  TUpdateStatus FUpdateStatus = usUnmodified;
  Variant FItemID;
  TPlannerResourceVx* FResource = nullptr;
  TColor FFillColor = clDefault;
  String FBody;
  TColor FFrameColor = clDefault;
  bool FChangesApplying = false;
  TEditingStatusVx FEditingStatus = esInsertVx;
  bool FReadOnly = false;
  Integer FUpdateCount = 0;
  bool FDummy = false;
  // The values before the change being made (a dummy copy), or null.
  std::unique_ptr<TPlannerDataItemVx> FSavedValues;
  TUpdateStatus FSavedUpdateStatus = usUnmodified;
  bool FSavedReadOnly = false;
  bool FRestoring = false;
};

// ---------------------------------------------------------------------------
// Resources

// A person, room or machine. Its colour gives the derived face and line
// colours of the resource's cells.
class TPlannerResourceVx : public TCollectionItem {
  VX_CLASS(TPlannerResourceVx, TCollectionItem)
 public:
  explicit TPlannerResourceVx(TCollection* Collection);

  // Published.
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  const String& Name() const { return FName; }
  void SetName(const String& Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  const Variant& ResourceID() const { return FResourceID; }
  void SetResourceID(const Variant& Value);

  // The derived face colour, or Color while it is clDefault.
  TColor FaceColor() const { return FFaceColor == clDefault ? FColor : FFaceColor; }
  // clDefault without a colour: the view then uses its own line colours.
  TColor DarkLineColor() const { return FDarkLineColor; }
  TColor BrightLineColor() const { return FBrightLineColor; }

  void SetDisplayName(const String& Value) override;

 protected:
  String GetDisplayName() const override;
  // Into another resource: Name, ImageIndex and Color.
  void AssignTo(TPersistent* Dest) override;

 private:
  String FName;
  Integer FImageIndex = -1;
  TColor FColor = clDefault;
  Variant FResourceID;
  TColor FFaceColor = clDefault;
  TColor FDarkLineColor = clDefault;
  TColor FBrightLineColor = clDefault;
};

// The resources of a data source (its owner), which is told of every change.
class TPlannerResourcesVx : public TCollection {
  VX_CLASS(TPlannerResourcesVx, TCollection)
 public:
  explicit TPlannerResourcesVx(TPlannerDataSourceVx* APlannerSource);

  TPlannerResourceVx* Add();
  TPlannerResourceVx* Items(Integer Index) const;
  void SetItems(Integer Index, TPlannerResourceVx* Value);
  // The first resource whose ResourceID VarEquals ID, or null.
  TPlannerResourceVx* ResourceByResourceID(const Variant& ID) const;
  TPlannerDataSourceVx* PlannerSource() const { return FPlannerSource; }

  TPersistent* GetOwner() override;

 protected:
  void Update(TCollectionItem* Item) override;

 private:
  TPlannerDataSourceVx* FPlannerSource;
};

// ---------------------------------------------------------------------------
// Item source parameters and field map

using TItemSourceFieldsMapReadValueEventVx =
    std::function<void(TPlannerDataSourceVx* Sender, TItemSourceFieldsMapItemVx* MapItem,
                       TPlannerDataItemVx* DataItem, bool& Processed)>;

// One mapping: a field of the item source's data set and the published
// property of the item that takes its value.
class TItemSourceFieldsMapItemVx : public TCollectionItem {
  VX_CLASS(TItemSourceFieldsMapItemVx, TCollectionItem)
 public:
  explicit TItemSourceFieldsMapItemVx(TCollection* Collection);

  // From another mapping: DataSetFieldName and PropertyName; anything else
  // is ignored.
  void Assign(TPersistent* Source) override;

  // OnReadValue when assigned; DefaulReadValue unless the handler says it
  // processed the value.
  virtual void ReadValue(TPlannerDataItemVx* DataItem);
  // Writes the field's value into the property by its type kind, through
  // the property's setter, so the item's own rules apply. Nothing without a
  // field or property or for a null value; class, method and interface
  // properties raise "TItemSourceFieldsMapItemVx.ReadValue: tk... is not
  // supported".
  virtual void DefaulReadValue(TPlannerDataItemVx* DataItem);

  // Published.
  const String& DataSetFieldName() const { return FDataSetFieldName; }
  void SetDataSetFieldName(const String& Value) { FDataSetFieldName = Value; }
  const String& PropertyName() const { return FPropertyName; }
  void SetPropertyName(const String& Value) { FPropertyName = Value; }
  const TItemSourceFieldsMapReadValueEventVx& OnReadValue() const { return FOnReadValue; }
  void SetOnReadValue(TItemSourceFieldsMapReadValueEventVx Value) { FOnReadValue = std::move(Value); }

  // Resolved by the map's InitItems before reading; null when absent.
  TField* Field() const { return FField; }
  PPropInfo PropInfo() const { return FPropInfo; }
  TItemSourceFieldsMapVx* FieldsMap() const;

 private:
  friend class TItemSourceFieldsMapVx;
  String FPropertyName;
  TField* FField = nullptr;
  String FDataSetFieldName;
  PPropInfo FPropInfo = nullptr;
  TItemSourceFieldsMapReadValueEventVx FOnReadValue;
};

// The mappings of an item source. Lives as long as its parameters object:
// the interface is not counted.
class TItemSourceFieldsMapVx : public TCollection, public IDefaultItemsCollectionVx {
  VX_CLASS(TItemSourceFieldsMapVx, TCollection)
 public:
  explicit TItemSourceFieldsMapVx(TPlannerItemSourceParamsVx* ASourceParams);

  TItemSourceFieldsMapItemVx* Add();
  TItemSourceFieldsMapItemVx* Items(Integer Index) const;
  void SetItems(Integer Index, TItemSourceFieldsMapItemVx* Value);

  // Appends the eight mappings Title, Body, StartTime, EndTime, AllDay,
  // ResourceID, ItemID, FillColor, each with the same field name when the
  // data set has such a field. Nothing is removed, whatever the argument.
  void AddAllItems(bool DeleteOldItems) override;
  bool CanAddDefaultItems() override { return true; }
  // One mapping per published non-event property of the class, by name.
  virtual void BuildItems(TPlannerDataItemVxClass DataItemClass);
  // Resolves every mapping's field (in the data set) and property (of the
  // source's item class).
  void InitItems();
  // Every mapping's ReadValue in order.
  void ReadDataRecordValues(TPlannerDataItemVx* DataItem);
  // Forgets the resolved fields (the data set changed or went).
  void ClearFields();

  TPlannerItemSourceParamsVx* SourceParams() const { return FSourceParams; }

  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  TPersistent* GetOwner() override;

 private:
  TPlannerItemSourceParamsVx* FSourceParams;
};

// Where a data source reads items from: a data set and its field map.
class TPlannerItemSourceParamsVx : public TPersistent {
  VX_CLASS(TPlannerItemSourceParamsVx, TPersistent)
 public:
  explicit TPlannerItemSourceParamsVx(TPlannerDataSourceVx* APlannerDataSource);
  ~TPlannerItemSourceParamsVx() override;

  void Assign(TPersistent* Source) override;

  // Published. The data set is not owned; the data source is told when it
  // goes.
  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value);
  TItemSourceFieldsMapVx* FieldsMap() const { return FFieldsMap.get(); }
  // Copies Value into the owned map.
  void SetFieldsMap(TItemSourceFieldsMapVx* Value);

  TPlannerDataSourceVx* PlannerDataSource() const { return FPlannerDataSource; }
  TPersistent* GetOwner() override;

 private:
  TDataSet* FDataSet = nullptr;
  TPlannerDataSourceVx* FPlannerDataSource;
  std::unique_ptr<TItemSourceFieldsMapVx> FFieldsMap;
};

// ---------------------------------------------------------------------------
// Data source

using TApplyUpdateToDataStorageEventVx =
    std::function<void(TPlannerDataSourceVx* Sender, TPlannerDataItemVx* PlanItem, TUpdateStatus UpdateStatus)>;
using TCheckLoadTimePlanRecordEventVx =
    std::function<void(TPlannerDataSourceVx* Sender, TDataSet* DataSet, bool& IsLoadRecord)>;
using TLoadDataForPeriodEventVx =
    std::function<void(TPlannerDataSourceVx* Sender, TDateTime StartDate, TDateTime FinishDate,
                       TDateTime LoadedBorderDate, TDateTime& LoadedStartDate, TDateTime& LoadedFinishDate)>;
using TPrepareItemsReaderEventVx =
    std::function<void(TPlannerDataSourceVx* Sender, TDateTime RequriedStartDate, TDateTime RequriedFinishDate,
                       TDateTime LoadedBorderDate, TDateTime& PreparedReadyStartDate,
                       TDateTime& PreparedFinishDate)>;
using TPrepareReadItemEventVx =
    std::function<void(TPlannerDataSourceVx* Sender, TPlannerDataItemVx* PlanItem, bool& Eof)>;

// The store of plan items and resources. Consumers register their
// ISimpleChangeNotificationVx and are called, in registration order, after
// every change (once per BeginUpdate...EndUpdate); they are not owned and
// unregister before they go.
//
// Period loading keeps one window of loaded time that only grows:
// EnsureDataForPeriod loads what lies outside it through LoadDataForPeriod
// (the OnLoadDataForPeriod event, or a reader loop over OnPrepareItemsReader
// and OnReadItem, whose default reads the item source's data set through the
// field map). A loader that raises leaves the window as it was, so the
// stretch is read again on the next request. Loading is off until
// ResetAutoLoadProcess.
class TPlannerDataSourceVx : public TComponent {
  VX_CLASS(TPlannerDataSourceVx, TComponent)
 public:
  explicit TPlannerDataSourceVx(TComponent* AOwner);
  ~TPlannerDataSourceVx() override;

  // Items.
  // A new item of ItemClass (TimePlanItemClass for null) in the insert state
  // (update count 1), dummy when asked.
  TPlannerDataItemVx* NewItem(TPlannerDataItemVxClass ItemClass, bool IsDummy);
  virtual TPlannerDataItemVx* CreatePlannerItem();
  // A temporary item that is never stored; whoever made it frees it.
  virtual TPlannerDataItemVx* CreateTmpPlannerItem();
  // A new item of this source written through (usInserted) and appended.
  void AddItem(TPlannerDataItemVx* Item);
  // A loaded item appended without writing it back.
  void FetchTimePlanItem(TPlannerDataItemVx* Item);
  void FreeItem(TPlannerDataItemVx* Item);
  // Writes the delete through (usDeleted), then takes the item out and frees it.
  void DeleteItem(TPlannerDataItemVx* Item);
  void DeleteItemAt(Integer Index);
  void DeleteItemNoApplyUpdates(TPlannerDataItemVx* Item);
  // Frees every item and empties the loaded window.
  void ClearItems();
  Integer Count() const { return FItems.Count(); }
  TPlannerDataItemVx* Items(Integer Index) const;
  Integer IndexOf(TPlannerDataItemVx* Item) const { return FItems.IndexOf(Item); }
  // Not provided: raises "TPlannerDataSourceVx.Sort: TODO".
  void Sort();

  // Change notification.
  void BeginUpdate();
  void EndUpdate();
  Integer UpdateCount() const { return FUpdateCount; }
  virtual void PlanChanged();
  virtual void PlanItemChanged(TPlannerDataItemVx* Item);
  void RegisterChanges(ISimpleChangeNotificationVx* Consumer);
  void UnRegisterChanges(ISimpleChangeNotificationVx* Consumer);
  // Every item re-resolves its resource, then PlanChanged.
  virtual void ResourcesChanged();
  virtual void UpdateRecourdesByRecourdeID();

  // Write-through: OnApplyUpdateToDataStorage.
  virtual void ResolvePlanItemUpdate(TPlannerDataItemVx* Item, TUpdateStatus UpdateStatus);
  void ResolvePlanItemUpdateToDataStorage(TPlannerDataItemVx* Item, TUpdateStatus UpdateStatus);

  // Period loading.
  virtual void EnsureDataForPeriod(TDateTime StartDate, TDateTime EndDate);
  virtual void LoadDataForPeriod(TDateTime StartDate, TDateTime FinishDate, TDateTime LoadedBorderDate,
                                 TDateTime& LoadedStartDate, TDateTime& LoadedFinishDate);
  virtual void PrepareItemsReader(TDateTime RequriedStartDate, TDateTime RequriedFinishDate,
                                  TDateTime LoadedBorderDate, TDateTime& PreparedReadyStartDate,
                                  TDateTime& PreparedFinishDate);
  // To the first record of the item source's data set (controls disabled,
  // field map resolved); both dates 0, which marks everything loaded.
  virtual void DefaultPrepareItemsReader(TDateTime RequriedStartDate, TDateTime RequriedFinishDate,
                                         TDateTime LoadedBorderDate, TDateTime& PreparedReadyStartDate,
                                         TDateTime& PreparedFinishDate);
  virtual void ReadItem(TPlannerDataItemVx* Item, bool& Eof);
  // Fills the item from the current record through the field map (passing
  // over records that IsLoadTimePlanRecord refuses) and moves on; Eof at the
  // end or without a data set.
  virtual void DefaultReadItem(TPlannerDataItemVx* Item, bool& Eof);
  // Clears the items and the window and switches period loading on.
  void ResetAutoLoadProcess();
  void StopAutoLoad() { FAllItemsLoaded = true; }

  // Reads every record of the item source's data set through the field map.
  virtual void LoadTimeItems();
  virtual bool IsLoadTimePlanRecord(TDataSet* DataSet);

  // Public properties.
  bool AllItemsLoaded() const { return FAllItemsLoaded; }
  void SetAllItemsLoaded(bool Value) { FAllItemsLoaded = Value; }
  TDateTime LoadedStartDate() const { return FLoadedStartDate; }
  void SetLoadedStartDate(TDateTime Value);
  TDateTime LoadedFinishDate() const { return FLoadedFinishDate; }
  void SetLoadedFinishDate(TDateTime Value);
  TPlannerResourcesVx* Resources() const { return FResources.get(); }
  void SetResources(TPlannerResourcesVx* Value);
  TPlannerDataItemVxClass TimePlanItemClass() const { return FTimePlanItemClass; }
  // Raises EInvalidCast for a class that is no plan item class.
  void SetTimePlanItemClass(TPlannerDataItemVxClass Value);

  // Published.
  TPlannerItemSourceParamsVx* ItemSourceParams() const { return FItemSourceParams.get(); }
  void SetItemSourceParams(TPlannerItemSourceParamsVx* Value);
  const TApplyUpdateToDataStorageEventVx& OnApplyUpdateToDataStorage() const { return FOnApplyUpdateToDataStorage; }
  void SetOnApplyUpdateToDataStorage(TApplyUpdateToDataStorageEventVx Value) {
    FOnApplyUpdateToDataStorage = std::move(Value);
  }
  const TCheckLoadTimePlanRecordEventVx& OnCheckLoadTimePlanRecord() const { return FOnCheckLoadTimePlanRecord; }
  void SetOnCheckLoadTimePlanRecord(TCheckLoadTimePlanRecordEventVx Value) {
    FOnCheckLoadTimePlanRecord = std::move(Value);
  }
  const TLoadDataForPeriodEventVx& OnLoadDataForPeriod() const { return FOnLoadDataForPeriod; }
  void SetOnLoadDataForPeriod(TLoadDataForPeriodEventVx Value) { FOnLoadDataForPeriod = std::move(Value); }
  const TPrepareItemsReaderEventVx& OnPrepareItemsReader() const { return FOnPrepareItemsReader; }
  void SetOnPrepareItemsReader(TPrepareItemsReaderEventVx Value) { FOnPrepareItemsReader = std::move(Value); }
  const TPrepareReadItemEventVx& OnReadItem() const { return FOnPrepareReadItem; }
  void SetOnReadItem(TPrepareReadItemEventVx Value) { FOnPrepareReadItem = std::move(Value); }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TPlannerDataItemVx;
  // Takes the item out of the list (the item's Delete).
  void RemoveItem(TPlannerDataItemVx* Item);
  void CheckItemForAppend(TPlannerDataItemVx* Item, const char* Operation) const;
  // The reader loop's controls, disabled by DefaultPrepareItemsReader.
  void EnableReaderControls();

  bool FAllItemsLoaded = true;
  bool FChanged = false;
  TObjectListVx FItems;
  std::unique_ptr<TPlannerItemSourceParamsVx> FItemSourceParams;
  TDateTime FLoadedFinishDate = 0;
  TDateTime FLoadedStartDate = 0;
  std::vector<ISimpleChangeNotificationVx*> FNotificationConsumers;
  std::unique_ptr<TPlannerResourcesVx> FResources;
  TPlannerDataItemVxClass FTimePlanItemClass;
  Integer FUpdateCount = 0;
  TApplyUpdateToDataStorageEventVx FOnApplyUpdateToDataStorage;
  TCheckLoadTimePlanRecordEventVx FOnCheckLoadTimePlanRecord;
  TLoadDataForPeriodEventVx FOnLoadDataForPeriod;
  TPrepareItemsReaderEventVx FOnPrepareItemsReader;
  TPrepareReadItemEventVx FOnPrepareReadItem;
  // The data set whose controls the reader loop disabled, or null.
  TDataSet* FReaderDisabledDataSet = nullptr;
};

// ---------------------------------------------------------------------------
// Unit start-up and shut-down

// Counted: only the first start-up and the last shut-down act (the unit's
// classes registered for streaming, and taken out again). The library calls
// them when it loads and unloads.
// Whether Value falls on a midnight (to the millisecond).
bool IsMidnightVx(TDateTime Value);
// Calendar days from the day of From to the day of To.
Integer PlannerDaysFromVx(TDateTime From, TDateTime To);

void PlannerDataVxInitialization();
void PlannerDataVxFinalization();

}  // namespace vx
