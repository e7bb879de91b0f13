// Master-detail of the in-memory data set: the link to the master, the
// detail mode and its reactions to the master, the local selection by the
// master's key values, and the sorted list of master values already read.

#include <algorithm>

#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/rtl/ScopeGuard.h"

namespace vx {

VX_IMPLEMENT_CLASS(TMasterDataLinkVx)
VX_IMPLEMENT_CLASS(TSortedVarItemVx)
VX_IMPLEMENT_CLASS(TSortedVarlistVx)

// ---------------------------------------------------------------------------
// The link

void TMasterDataLinkVx::ActiveChanged() {
  TMasterDataLink::ActiveChanged();
  // The base reports only a link with key fields.
  TDataSet* Detail = DetailDataSet();
  // A link without key fields has to raise the event itself. A detail that is closed or being
  // destroyed is left out, as it must not reload.
  if (Active() && Fields().empty() && Detail->Active() && !Detail->ComponentState().Contains(csDestroying) &&
      OnMasterChange())
    OnMasterChange()(this);
}

void TMasterDataLinkVx::RecordChanged(TField* Field) {
  if (!Fields().empty()) {
    TMasterDataLink::RecordChanged(Field);
    return;
  }
  // Without key fields only a change of the whole record, signalled by a null Field, is passed on.
  // Edits of single fields and a master in dsSetKey are ignored.
  if (!Field && DataSource() && DataSource()->State() != dsSetKey && DetailDataSet()->Active() && OnMasterChange())
    OnMasterChange()(this);
}

// ---------------------------------------------------------------------------
// Master values already read

TSortedVarlistVx::~TSortedVarlistVx() = default;

// Binary search that gives the position of an equal item, or else the insert position. In 10, 20,
// 30 the value 20 returns true with Index 1, while 25 returns false with Index 2. An empty list
// gives false and 0.
bool TSortedVarlistVx::FindValueIndex(const Variant& Value, Integer& Index) const {
  bool Result = false;
  Integer L = 0, H = Count() - 1;
  while (L <= H) {
    const Integer M = (L + H) / 2;
    TVariantRelationship R = vrNotEqual;
    try {
      R = DBVarCompareValue(FItems[static_cast<std::size_t>(M)]->Value, Value);
    } catch (const Exception&) {
      // Values that cannot be ordered against each other.
    }
    switch (R) {
      // Also reached when the comparison threw, since R then keeps its starting value. No position
      // can be given for a value without an order.
      case vrNotEqual: throw Exception(SSortedVarlistNotComparableVx);
      case vrLessThan: L = M + 1; break;
      case vrEqual:
        // Setting H below L ends the loop with L on the equal item.
        H = M - 1;
        L = M;
        Result = true;
        break;
      default: H = M - 1; break;
    }
  }
  Index = L;
  return Result;
}

bool TSortedVarlistVx::VarInList(const Variant& Value) const {
  Integer I;
  return FindValueIndex(Value, I);
}

Integer TSortedVarlistVx::Add(std::unique_ptr<TSortedVarItemVx> AObject) {
  Integer I;
  // The position is found before the list is touched, so a value that cannot be compared leaves it
  // unchanged. A duplicate is accepted and goes in front of the equal item found.
  FindValueIndex(AObject->Value, I);
  FItems.insert(FItems.begin() + I, std::move(AObject));
  return I;
}

// The requested position is ignored, because the binary search relies on the sort order.
void TSortedVarlistVx::Insert(Integer, std::unique_ptr<TSortedVarItemVx> AObject) { Add(std::move(AObject)); }

// ---------------------------------------------------------------------------
// Properties

TDataSource* TCustomMemTableVx::MasterSource() const { return FMasterDataLink->DataSource(); }

void TCustomMemTableVx::SetMasterSource(TDataSource* Value) {
  // Checked before the link is changed, so a refused source leaves the former one in place. A
  // table must not end up as its own master.
  if (Value && Value->IsLinkedTo(this)) throw Exception(SCircularDataLinkVx);
  FMasterDataLink->SetDataSource(Value);
  UpdateDetailMode(true);
}

String TCustomMemTableVx::MasterFields() const { return FMasterDataLink->FieldNames(); }

void TCustomMemTableVx::SetMasterFields(const String& Value) {
  FMasterDataLink->SetFieldNames(Value);
  UpdateDetailMode(true);
}

void TCustomMemTableVx::SetDetailFields(const String& Value) {
  FDetailFields = Value;
  UpdateDetailMode(true);
}

void TCustomMemTableVx::SetMasterDetailSide(TMasterDetailSideVx Value) {
  if (Value == FMasterDetailSide) return;
  FMasterDetailSide = Value;
  // Called without a refresh because the reload follows below, in the form the new side needs.
  UpdateDetailMode(false);
  if (!FDetailMode || !Active()) return;
  if (Value == mdsOnProviderVx) {
    // The driver reads with the master's parameters when the table opens.
    Close();
    Open();
  } else {
    InternalRefreshFilter();
  }
}

// ---------------------------------------------------------------------------
// Detail mode

Variant TCustomMemTableVx::MasterKeyValues() const {
  // Without an active master the result is an empty Variant.
  TDataSet* M = FMasterDataLink->DataSet();
  return M && M->Active() ? M->FieldValues(MasterFields()) : Variant();
}

void TCustomMemTableVx::UpdateDetailMode(bool Refresh) {
  bool Mode = false;
  // Before the fields exist the detail names cannot be resolved, so the mode stays off.
  if (FieldCount() > 0) {
    FDetailFieldList.clear();
    GetFieldList(FDetailFieldList, FDetailFields);
    if (FMasterDetailSide == mdsOnProviderVx)
      Mode = FMasterDataLink->Active();
    else
      Mode = !FDetailFieldList.empty() && FMasterDataLink->Active() && !FMasterDataLink->Fields().empty();
  }
  // All that follows happens only on a switch of the mode; new key values within an unchanged mode
  // are handled by MasterChange.
  if (Mode == FDetailMode) return;
  FDetailMode = Mode;
  // The master's values are stored before the refresh, as the filter compares records against
  // them.
  if (Mode && FMasterDetailSide != mdsOnProviderVx)
    FMasterValues = MasterKeyValues();
  else if (!Mode)
    FMasterValues = Variant();
  if (!Refresh || !Active()) return;
  if (FMasterDetailSide == mdsOnSelfVx)
    InternalRefreshFilter();
  else
    RefreshParams();
}

void TCustomMemTableVx::MasterChange(TObject*) {
  const bool WasDetail = FDetailMode;
  // No refresh is asked for here, so that the table reloads once, below, and not twice.
  UpdateDetailMode(false);
  if (FMasterDetailSide == mdsOnProviderVx) {
    RefreshParams();
    return;
  }
  const bool Changed = WasDetail != FDetailMode;
  Variant Values;
  if (FDetailMode) Values = MasterKeyValues();
  // The switch is tested apart from the values, because UpdateDetailMode may just have stored the
  // same values in FMasterValues. If the mode stays on and the master's key is still 7, an edit of
  // another master field ends here.
  if (!Changed && !(FDetailMode && !VarEquals(Values, FMasterValues))) return;
  FMasterValues = Values;
  if (FMasterDetailSide == mdsOnSelfAfterProviderVx) {
    RefreshParams();
    return;
  }
  if (!Active()) return;
  InternalRefreshFilter();
  Resync({});
}

bool TCustomMemTableVx::IsDetailRecord(TMemoryRecordVx* Rec) const {
  // The key values are compared as a whole, so the detail fields must be listed in the same order
  // as the master fields.
  return VarEquals(Rec->GetDataValues(FDetailFields, dvvValueVx), FMasterValues);
}

void TCustomMemTableVx::PrepareDetailCandidates() {
  if (!FDetailMode || FMasterDetailSide == mdsOnProviderVx || FDetailFields.empty()) return;
  TMTIndexVx* Index = ShownMemTableData()->RecordsList()->Indexes()->GetIndexForFields(FDetailFields);
  // Without an active index no candidate list is built here.
  if (!Index || !Index->Active()) return;
  FDetailRecs.clear();
  Index->FillMatchedRecsList(FMasterValues, FDetailRecs);
  // The view keeps the candidates' order when it has no sort order.
  std::sort(FDetailRecs.begin(), FDetailRecs.end(),
            [](const TMemoryRecordVx* A, const TMemoryRecordVx* B) { return A->Index() < B->Index(); });
  FDetailRecSet.clear();
  // The set holds the same records as the sorted list and must be refilled along with it.
  FDetailRecSet.insert(FDetailRecs.begin(), FDetailRecs.end());
  FDetailRecListActive = true;
}

const TMemRecViewListVx* TCustomMemTableVx::GetPrefilteredList() {
  // Null means that no candidate list applies, while an empty list means that no record matches.
  // The returned pointer refers to a member that the next call refills.
  if (!FDetailRecListActive) return nullptr;
  // Resolved only now: the view has just rebuilt its nodes.
  FDetailRecList.clear();
  for (TMemoryRecordVx* R : FDetailRecs)
    if (TMemRecViewVx* Node = FRecordsView->NodeOfRec(R)) FDetailRecList.push_back(Node);
  return &FDetailRecList;
}

// ---------------------------------------------------------------------------
// Driver parameters

namespace {
// The master data set when it can drive the detail: active, not in dsSetKey.
TDataSet* DrivingMaster(TDataSource* Source) {
  TDataSet* M = Source ? Source->DataSet() : nullptr;
  return M && M->Active() && M->State() != dsSetKey ? M : nullptr;
}
}  // namespace

void TCustomMemTableVx::SetParamsFromCursor() {
  TDataSet* Master = DrivingMaster(MasterSource());
  if (!Master || !DataDriver()) return;
  DataDriver()->SetReaderParamsFromCursor(Master);
  // Notes the master value as read, so RefreshParams does not ask the driver for it again.
  if (FMasterDetailSide == mdsOnSelfAfterProviderVx)
    FMasterValList->Add(std::make_unique<TSortedVarItemVx>(Master->FieldValues(MasterFields())));
}

void TCustomMemTableVx::RefreshParams() {
  DisableControls();
  // Controls are enabled again on every way out, including the early returns and exceptions.
  TScopeGuard Enable([this] { EnableControls(); });
  TDataSet* Master = DrivingMaster(MasterSource());
  if (!Master || !DataDriver()) return;
  if (FMasterDetailSide == mdsOnProviderVx) {
    // Every record is read anew for the new master record.
    if (DataDriver()->RefreshReaderParamsFromCursor(Master)) {
      Close();
      Open();
    }
    return;
  }
  if (FMasterDetailSide != mdsOnSelfAfterProviderVx) return;
  // Once master value 2 has been read, coming back to it from 3 skips the driver and only filters
  // again.
  if (!FMasterValList->VarInList(Master->FieldValues(MasterFields()))) {
    // The records of the new master value join those read before.
    DoFetchRecords(-1);
    // The order matters: the old reader is released first, then the parameters take the new
    // master's values, and only then is a reader requested that uses them.
    DataDriver()->ConsumerClosed(this);
    SetParamsFromCursor();
    SetDataSetReader(DataDriver()->GetDataReader());
  }
  // Runs whether or not anything was read, since the visible records must follow the new master
  // value in both cases.
  InternalRefreshFilter();
}

}  // namespace vx
