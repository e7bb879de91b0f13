/*
 * Carries state and data events from a data set through a data source to the links of its
 * consumers. The source keeps its own copy of the data set's state, inactive while it is disabled
 * or has no data set, and each link derives its active and editing flags from that copy. Links
 * then turn events into virtual hooks, which the field link uses to refresh or collect one
 * control's value and the master link to make a detail data set follow. Links are told before the
 * source's own event handlers run.
 */
#include "platform/db/DataLinks.h"

#include <algorithm>

#include "platform/db/DBConsts.h"
#include "platform/rtl/Actions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDataSource)
VX_IMPLEMENT_CLASS(TDataLink)
VX_IMPLEMENT_CLASS(TFieldDataLink)
VX_IMPLEMENT_CLASS(TDetailDataLink)
VX_IMPLEMENT_CLASS(TMasterDataLink)

// ---------------------------------------------------------------- TDataSource

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource() {
  // The handler is cleared first, so letting go of the data set does not call it on a source being
  // destroyed.
  FOnStateChange = nullptr;
  SetDataSet(nullptr);
  while (!FDataLinks.empty()) RemoveDataLink(FDataLinks.back());
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDataSet) SetDataSet(nullptr);
}

void TDataSource::SetDataSet(TDataSet* ADataSet) {
  if (ADataSet == FDataSet) return;
  // Checked before anything changes, so a refused data set leaves the existing connection intact.
  if (ADataSet && ADataSet->IsLinkedTo(this)) DatabaseError(SCircularDataLink, this);
  if (FDataSet) {
    FDataSet->RemoveFreeNotification(this);
    FDataSet->RemoveDataSource(this);
    // The links let go of the old data set first, even when the new one is
    // in the same state: they must not keep its records as the new one's.
    FDataSet = nullptr;
    SetState(dsInactive);
  }
  FDataSet = ADataSet;
  if (FDataSet) {
    FDataSet->FreeNotification(this);
    FDataSet->AddDataSource(this);
  }
  UpdateState();
}

void TDataSource::SetEnabled(bool Value) {
  // Disabling makes the links see an inactive source while the data set itself keeps its state.
  FEnabled = Value;
  UpdateState();
}

void TDataSource::UpdateState() {
  if (FEnabled && FDataSet)
    SetState(FDataSet->State());
  else
    SetState(dsInactive);
}

void TDataSource::SetState(TDataSetState Value) {
  if (FState == Value) return;
  TDataSetState Prior = FState;
  // Stored before the links are told, because they read State() to work out their own flags.
  FState = Value;
  NotifyDataLinks(deUpdateState, 0);
  if (!ComponentState().Contains(csDestroying)) {
    if (FOnStateChange) FOnStateChange(this);
    // Leaving the inactive state means a record has become visible, so OnDataChange fires too; the
    // null field stands for the whole record.
    if (Prior == dsInactive) DoDataChange(nullptr);
  }
}

void TDataSource::DoDataChange(TField* Field) {
  if (FOnDataChange) FOnDataChange(this, Field);
}

void TDataSource::Edit() {
  // FState is also inactive for a disabled source, so such a source does not start an edit.
  if (FAutoEdit && FState == dsBrowse && FDataSet) FDataSet->Edit();
}

// Climbs from data set to master: if this source shows A, and A's own source shows B, both A and B
// give true. A null argument gives false.
bool TDataSource::IsLinkedTo(TDataSet* ADataSet) const {
  for (TDataSet* DS = FDataSet; DS;) {
    if (DS == ADataSet) return true;
    TDataSource* Src = DS->DataSource();
    // The chain ends at a data set without a master, or when it leads back to this source.
    if (!Src || Src == this) return false;
    DS = Src->DataSet();
  }
  return false;
}

void TDataSource::AddDataLink(TDataLink* DataLink) {
  FDataLinks.push_back(DataLink);
  DataLink->FDataSource = this;
  if (FDataSet) FDataSet->UpdateBufferCount();
  // Comes last because an activated link places its window by the data set's buffer count, which
  // has to allow for the new link first.
  DataLink->UpdateState();
}

void TDataSource::RemoveDataLink(TDataLink* DataLink) {
  // With the pointer cleared, the UpdateState call below turns the link both inactive and not
  // editing.
  DataLink->FDataSource = nullptr;
  FDataLinks.erase(std::remove(FDataLinks.begin(), FDataLinks.end(), DataLink), FDataLinks.end());
  DataLink->UpdateState();
  if (FDataSet) FDataSet->UpdateBufferCount();
}

void TDataSource::NotifyDataLinks(TDataEvent Event, NativeInt Info) {
  // Single-record links (edits) hear of a change before the grids do, so a
  // grid repaints with the edits' values already posted. Counting down, as
  // a link may leave the list while it is told.
  for (std::size_t i = FDataLinks.size(); i-- > 0;)
    if (i < FDataLinks.size() && FDataLinks[i]->FBufferCount == 1) FDataLinks[i]->DataEvent(Event, Info);
  // The size is tested again at each step because one call may remove several links: if the last
  // of four removes two, index 2 is skipped and the loop goes on at 1.
  for (std::size_t i = FDataLinks.size(); i-- > 0;)
    if (i < FDataLinks.size() && FDataLinks[i]->FBufferCount > 1) FDataLinks[i]->DataEvent(Event, Info);
}

void TDataSource::DataEvent(TDataEvent Event, NativeInt Info) {
  // The two state events are handled ahead of the inactive test below, as they are what can make
  // an inactive source active again.
  if (Event == deUpdateState) {
    UpdateState();
    return;
  }
  if (Event == deDisabledStateChange) {
    // A zero Info forces the source inactive; a nonzero one takes up the data set's current state,
    // provided the source is enabled.
    SetState(Info && FEnabled && FDataSet ? FDataSet->State() : dsInactive);
    return;
  }
  if (FState == dsInactive) return;
  NotifyDataLinks(Event, Info);
  switch (Event) {
    case deFieldChange: DoDataChange(reinterpret_cast<TField*>(Info)); break;
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange: DoDataChange(nullptr); break;
    case deUpdateRecord:
      if (FOnUpdateData) FOnUpdateData(this);
      break;
    default: break;
  }
}

// ---------------------------------------------------------------- TDataLink

TDataLink::TDataLink() = default;

// By now the derived part is gone, so the hooks called during removal are the empty ones of
// TDataLink.
TDataLink::~TDataLink() {
  FDataSourceFixed = false;
  if (FDataSource) FDataSource->RemoveDataLink(this);
}

void TDataLink::SetDataSource(TDataSource* ADataSource) {
  if (ADataSource == FDataSource) return;
  // The error names the new source, or the present one when the link is being disconnected.
  if (FDataSourceFixed) DatabaseError(SDataSourceChange, ADataSource ? ADataSource : FDataSource);
  if (FDataSource) FDataSource->RemoveDataLink(this);
  if (ADataSource) ADataSource->AddDataLink(this);
}

void TDataLink::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  UpdateState();
}

void TDataLink::SetBufferCount(Integer Value) {
  // NotifyDataLinks reaches links with a count of 1 or more, so a smaller one would cut the link
  // off from all events.
  if (Value < 1) Value = 1;
  if (FBufferCount == Value) return;
  FBufferCount = Value;
  if (FActive) {
    DataSet()->UpdateBufferCount();
    UpdateRange();
  }
}

// Moves the window as little as needed to hold the active record and stay within the buffers. With
// 10 buffers, active record 7 and a window of 4, Min is 4 and Max is 6, so a first record of 0
// becomes 4.
void TDataLink::UpdateRange() {
  TDataSet* DS = DataSet();
  Integer Min = DS->FActiveRecord - FBufferCount + 1;
  if (Min < 0) Min = 0;
  Integer Max = DS->FBufferCount - FBufferCount;
  if (Max < 0) Max = 0;
  if (Max > DS->FActiveRecord) Max = DS->FActiveRecord;
  if (FFirstRecord < Min) FFirstRecord = Min;
  if (FFirstRecord > Max) FFirstRecord = Max;
  // Shows one more record above when there are rows left below the active one: in the same example
  // a first record of 6 becomes 5.
  if (FFirstRecord != 0 && DS->FActiveRecord - FFirstRecord < FBufferCount - 1) --FFirstRecord;
}

Integer TDataLink::ActiveRecord() const {
  if (!FDataSource || !FActive) return 0;
  // While a search key is being entered the window counts as a single row, so the index is 0 and
  // RecordCount gives 1.
  if (FDataSource->State() == dsSetKey) return 0;
  return DataSet()->FActiveRecord - FFirstRecord;
}

void TDataLink::SetActiveRecord(Integer Value) {
  if (!FDataSource || !FActive) return;
  // Writes the data set's own active record without any event, so other links see the moved
  // position too; the caller must put the old value back.
  if (FDataSource->State() != dsSetKey) DataSet()->FActiveRecord = Value + FFirstRecord;
}

Integer TDataLink::RecordCount() const {
  if (!FDataSource || !FActive) return 0;
  if (FDataSource->State() == dsSetKey) return 1;
  Integer R = DataSet()->FRecordCount;
  return R > FBufferCount ? FBufferCount : R;
}

void TDataLink::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  if (Value)
    UpdateRange();
  else
    FFirstRecord = 0;
  ActiveChanged();
}

void TDataLink::SetEditing(bool Value) {
  if (FEditing == Value) return;
  FEditing = Value;
  EditingChanged();
}

void TDataLink::UpdateState() {
  // Activity is settled before editing, so that a field link has already found or dropped its
  // field when EditingChanged asks whether it can be modified.
  SetActive(FDataSource && FDataSource->State() != dsInactive);
  SetEditing(FDataSource && (FDataSource->State() == dsEdit || FDataSource->State() == dsInsert ||
                             FDataSource->State() == dsSetKey) &&
             !FReadOnly);
}

bool TDataLink::Edit() {
  if (!FReadOnly && FDataSource) FDataSource->Edit();
  // Reports the outcome rather than the request: the flag is true only if the state event has
  // arrived, or the link was already editing.
  return FEditing;
}

void TDataLink::UpdateRecord() {
  // Field changes caused by writing the control's value come back as events; the flag keeps them
  // from refreshing the control meanwhile. The guard clears it even if UpdateData throws.
  FUpdating = true;
  TScopeGuard Restore([&] { FUpdating = false; });
  UpdateData();
}

void TDataLink::DataEvent(TDataEvent Event, NativeInt Info) {
  if (Event == deUpdateState) {
    UpdateState();
    return;
  }
  if (!FActive) return;
  switch (Event) {
    case deFieldChange:
    case deRecordChange:
      if (!FUpdating) RecordChanged(reinterpret_cast<TField*>(Info));
      break;
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange: {
      Integer Count = 0;
      if (FDataSource->State() != dsSetKey) {
        Integer Active = DataSet()->FActiveRecord;
        // Info shifts the window along with the buffers, and Count is the further move that brings
        // the active record inside. With first record 2, a window of 4, Info 0 and active record
        // 7, Last is 5, Count is 2 and the window starts at 4.
        Integer First = FFirstRecord + static_cast<Integer>(Info);
        Integer Last = First + FBufferCount - 1;
        if (Active > Last)
          Count = Active - Last;
        else if (Active < First)
          Count = Active - First;
        FFirstRecord = First + Count;
      }
      if (Event == deDataSetChange)
        DataSetChanged();
      else if (Event == deDataSetScroll)
        DataSetScrolled(Count);
      else
        LayoutChanged();
      break;
    }
    case deUpdateRecord: UpdateRecord(); break;
    case deCheckBrowseMode: CheckBrowseMode(); break;
    case deFocusControl: FocusControl(reinterpret_cast<TField**>(Info)); break;
    default: break;
  }
}

bool TDataLink::ExecuteAction(TBasicAction* Action) {
  if (Action && FDataSource && Action->HandlesTarget(FDataSource)) {
    Action->ExecuteTarget(FDataSource);
    return true;
  }
  return false;
}

bool TDataLink::UpdateAction(TBasicAction* Action) {
  if (Action && FDataSource && Action->HandlesTarget(FDataSource)) {
    Action->UpdateTarget(FDataSource);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- TFieldDataLink

void TFieldDataLink::SetFieldName(const String& Value) {
  if (FFieldName == Value) return;
  FFieldName = Value;
  UpdateField();
}

void TFieldDataLink::UpdateField() {
  TField* F = nullptr;
  if (FActive && !FFieldName.empty()) F = DataSet()->FieldByName(FFieldName);
  // Nothing is announced when the same field is found again. Otherwise FField is set first, since
  // both hooks below depend on it.
  if (F != FField) {
    FField = F;
    EditingChanged();
    RecordChanged(nullptr);
  }
}

bool TFieldDataLink::CanModify() const { return !FReadOnly && FField && FField->CanModify(); }

bool TFieldDataLink::Edit() {
  if (CanModify()) TDataLink::Edit();
  // Narrower than the base link's result: false for a field that cannot be modified, even while
  // the data set is being edited.
  return FFieldEditing;
}

void TFieldDataLink::ActiveChanged() {
  UpdateField();
  if (FOnActiveChange) FOnActiveChange(this);
}

void TFieldDataLink::EditingChanged() {
  bool V = Editing() && CanModify();
  if (V != FFieldEditing) {
    FFieldEditing = V;
    // A pending change does not outlive a switch into or out of editing.
    FModified = false;
    if (FOnEditingChange) FOnEditingChange(this);
  }
}

void TFieldDataLink::FocusControl(TField** Field) {
  // The field pointer is shared by all links told of the event; the first match nulls it, so no
  // second control claims the focus.
  if (Field && *Field && *Field == FField && FOnFocusControl) {
    *Field = nullptr;
    FOnFocusControl(this);
  }
}

void TFieldDataLink::LayoutChanged() { UpdateField(); }

void TFieldDataLink::RecordChanged(TField* Field) {
  if (!Field || Field == FField) {
    if (FOnDataChange) FOnDataChange(this);
    // Cleared after the handler, so a control that calls Modified while loading the value is not
    // left marked as changed.
    FModified = false;
  }
}

void TFieldDataLink::UpdateData() {
  if (FModified) {
    // If the handler throws, FModified stays set and the next update asks for the value again.
    if (FField && FOnUpdateData) FOnUpdateData(this);
    FModified = false;
  }
}

// ---------------------------------------------------------------- TMasterDataLink

void TMasterDataLink::SetFieldNames(const String& Value) {
  if (FFieldNames == Value) return;
  FFieldNames = Value;
  ActiveChanged();
}

void TMasterDataLink::ActiveChanged() {
  FFields.clear();
  if (FActive) {
    try {
      // A failed lookup must not leave a partial list, as a non-empty FFields counts as a working
      // master link.
      DataSet()->GetFieldList(FFields, FFieldNames);
    } catch (...) {
      FFields.clear();
      throw;
    }
  }
  if (FDataSet->Active() && !FDataSet->ComponentState().Contains(csDestroying)) {
    // An open detail is told to follow its master only when fields are linked; an inactive link or
    // an empty list disables the master instead.
    if (FActive && !FFields.empty()) {
      if (FOnMasterChange) FOnMasterChange(this);
    } else if (FOnMasterDisable) {
      FOnMasterDisable(this);
    }
  }
}

void TMasterDataLink::CheckBrowseMode() {
  // FDataSet is the detail here, whereas DataSet() is the master that sent the event.
  if (FDataSet->Active()) FDataSet->CheckBrowseMode();
}

void TMasterDataLink::RecordChanged(TField* Field) {
  // A null field, as sent when the master moves, always counts as a change; a single field counts
  // only if it is one of the linked ones, so other edits in the master leave the detail alone.
  if (FDataSource->State() != dsSetKey && FDataSet->Active() && !FFields.empty() &&
      (!Field || std::find(FFields.begin(), FFields.end(), Field) != FFields.end()) && FOnMasterChange)
    FOnMasterChange(this);
}

}  // namespace vx

// ---------------------------------------------------------------------------
// Published properties

namespace vx {

VX_PUBLISHED(TDataSource) {
  // The defaults given here for AutoEdit and Enabled must agree with the initial values of
  // FAutoEdit and FEnabled in the class.
  Prop("AutoEdit", &TDataSource::AutoEdit, &TDataSource::SetAutoEdit).Default(true);
  Prop("DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet);
  Prop("Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled).Default(true);
  Event<TNotifyEvent>("OnStateChange", &TDataSource::OnStateChange, &TDataSource::SetOnStateChange);
  Event<TDataSource::TDataChangeEvent>("OnDataChange", &TDataSource::OnDataChange, &TDataSource::SetOnDataChange);
  Event<TNotifyEvent>("OnUpdateData", &TDataSource::OnUpdateData, &TDataSource::SetOnUpdateData);
}

}  // namespace vx
