/*
 * Keeps its rows in memory: FRecords holds each row as a vector of Variants with its own Id, and
 * FView lists the indexes of the rows that match the master, in ascending order. FCursor is a
 * position in FView, with -1 before the first row and the size of FView after the last. GetRecord
 * moves the cursor and copies rows into buffers, where calculated fields and the filter are
 * applied; edits stay in the active buffer until InternalPost writes them back. Since FView and
 * the Id map hold plain indexes, code that inserts or erases rows must rebuild the view before
 * using them. A nested data set loads its rows from the parent's field and stores them back there
 * after a post or delete.
 */
#include "platform/db/RefDataSet.h"

#include <algorithm>
#include <cstring>

#include "platform/db/DBConsts.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

VX_IMPLEMENT_CLASS(TRefDataSet)

TRefDataSet::TRefDataSet(TComponent* AOwner)
    : TDataSet(AOwner), FMasterLink(std::make_unique<TMasterDataLink>(this)) {
  // Both events rebuild the view: a master that moves selects other rows, and a link that is no
  // longer active lifts the restriction.
  FMasterLink->SetOnMasterChange([this](TObject*) { MasterChanged(); });
  FMasterLink->SetOnMasterDisable([this](TObject*) { MasterChanged(); });
}

TRefDataSet::~TRefDataSet() {
  // Closing has to happen here, because virtual calls made from the base destructor no longer
  // reach this class's InternalClose and FreeRecordBuffer.
  Destroying();
  Close();
  FMasterLink.reset();
}

// A bookmark of any other size, such as an empty one, gives 0.
Integer TRefDataSet::IdOf(const TBookmark& B) {
  Integer Id = 0;
  if (B.size() == sizeof(Integer)) std::memcpy(&Id, B.data(), sizeof(Integer));
  return Id;
}

// The bookmark carries the row's Id, not its position, so it still finds the row after others are
// inserted or deleted before it.
TBookmark TRefDataSet::BookmarkOf(Integer Id) {
  TBookmark B(sizeof(Integer));
  std::memcpy(B.data(), &Id, sizeof(Integer));
  return B;
}

void TRefDataSet::SetFieldDefs(TFieldDefs* Value) {
  CheckInactive();
  FieldDefs()->Assign(Value);
}

void TRefDataSet::SetMasterSource(TDataSource* Value) {
  // The test comes before linking, so a refused source leaves the old link in place. A null Value
  // just detaches.
  if (Value && Value->IsLinkedTo(this)) DatabaseError(SCircularDataLink, this);
  FMasterLink->SetDataSource(Value);
}

void TRefDataSet::SetDetailFields(const String& Value) {
  FDetailFields = Value;
  if (Active()) MasterChanged();
}

void TRefDataSet::MasterChanged() {
  if (!Active()) return;
  // A pending edit is settled first, while the view its record belongs to still stands.
  CheckBrowseMode();
  RebuildView();
  First();
}

// Pairs detail and master fields by position and gives the slot of each detail name. The result is
// empty without an active master, without master fields, or when the counts differ (two detail
// names against one master field); callers take an empty list as no restriction. An unknown name
// raises SFieldNotFound.
std::vector<Integer> TRefDataSet::DetailSlots() const {
  std::vector<Integer> Slots;
  const auto& MasterFields = FMasterLink->Fields();
  if (!FMasterLink->Active() || MasterFields.empty()) return Slots;
  std::vector<String> Detail = SplitFieldNames(FDetailFields);
  if (Detail.size() != MasterFields.size()) return Slots;
  TFieldDefList* Defs = FieldDefList();
  for (const String& Name : Detail) {
    Integer Slot = Defs->IndexOf(Name);
    if (Slot < 0) DatabaseErrorFmt(SFieldNotFound, {Name}, const_cast<TRefDataSet*>(this));
    Slots.push_back(Slot);
  }
  return Slots;
}

// Each pair must be equal, and a Null on either side counts as no match, so a master row with a
// Null key shows no detail rows. An empty Slots matches any record.
bool TRefDataSet::MatchesMaster(const TRecord& R, const std::vector<Integer>& Slots) const {
  const auto& MasterFields = FMasterLink->Fields();
  for (std::size_t i = 0; i < Slots.size(); ++i) {
    const Variant& V = R.Values[static_cast<std::size_t>(Slots[i])];
    Variant M = MasterFields[i]->Value();
    if (VarIsNullOrEmpty(V) || VarIsNull(M)) return false;
    if (VarCompareValue(V, M) != vrEqual) return false;
  }
  return true;
}

// Walks FRecords from front to back, which keeps FView ascending; the binary search in PosOfId
// relies on that order. The filter plays no part here and is applied when rows are read. FCursor
// is not adjusted, so callers must set it when positions may have changed.
void TRefDataSet::RebuildView() {
  FView.clear();
  FView.reserve(FRecords.size());
  bool HasMaster = FMasterLink->Active() && !FMasterLink->Fields().empty();
  const std::vector<Integer> Slots = HasMaster ? DetailSlots() : std::vector<Integer>();
  for (std::size_t i = 0; i < FRecords.size(); ++i)
    if (Slots.empty() || MatchesMaster(FRecords[i], Slots)) FView.push_back(static_cast<Integer>(i));
  FIndexDirty = true;
}

// The map from Id to index is rebuilt only at the first lookup after a change, so a run of added
// rows costs one rebuild. An unknown Id gives -1.
Integer TRefDataSet::RecordIndexOfId(Integer Id) const {
  if (FIndexDirty) {
    FIndexOfId.clear();
    for (std::size_t i = 0; i < FRecords.size(); ++i) FIndexOfId[FRecords[i].Id] = static_cast<Integer>(i);
    FIndexDirty = false;
  }
  auto It = FIndexOfId.find(Id);
  return It == FIndexOfId.end() ? -1 : It->second;
}

// Tries the hint first, then looks up the row's index and searches FView for it. With FView {0, 2,
// 5}, index 2 is at position 1, while index 3 stops at the 5, differs, and gives -1: the row
// exists but the master hides it.
Integer TRefDataSet::PosOfId(Integer Id, Integer Hint) const {
  if (Hint >= 0 && Hint < Integer(FView.size()) && FRecords[static_cast<std::size_t>(FView[static_cast<std::size_t>(Hint)])].Id == Id)
    return Hint;
  Integer Index = RecordIndexOfId(Id);
  if (Index < 0) return -1;
  auto It = std::lower_bound(FView.begin(), FView.end(), Index);
  if (It == FView.end() || *It != Index) return -1;
  return static_cast<Integer>(It - FView.begin());
}

void TRefDataSet::AddRecordValues(std::vector<Variant> Values) {
  if (State() != dsInactive && State() != dsBrowse) DatabaseError(SNotEditing, this);
  // Missing values become Null: two values for three slots leave the third Null. Surplus values
  // are not cut here.
  Values.resize(static_cast<std::size_t>(std::max<Integer>(DataSlotCount(), Integer(Values.size()))), Null());
  FRecords.push_back({FNextId++, std::move(Values)});
  FIndexDirty = true;
  // Without a master the new row is the last in FRecords, so appending its index keeps FView
  // ascending. With one, the row must be matched first. While closed nothing is done, since
  // InternalOpen builds the view.
  if (FCursorOpen && !(FMasterLink->Active() && !FMasterLink->Fields().empty()))
    FView.push_back(static_cast<Integer>(FRecords.size() - 1));
  else if (FCursorOpen)
    RebuildView();
}

// FDataSlots is set on opening, so before that the count comes from the definitions. Once one of
// them has children the flattened list counts, as it does in InternalOpen.
Integer TRefDataSet::DataSlotCount() const {
  if (FCursorOpen) return FDataSlots;
  for (Integer i = 0; i < FieldDefs()->Count(); ++i)
    if (FieldDefs()->Items(i)->HasChildDefs()) return FieldDefList()->Count();
  return FieldDefs()->Count();
}

void TRefDataSet::EmptyDataSet() {
  if (State() != dsInactive) CheckBrowseMode();
  // FNextId is not reset, so bookmarks of the removed rows do not match rows added later.
  FRecords.clear();
  FView.clear();
  FIndexDirty = true;
  if (Active()) Resync({});
}

// ---------------------------------------------------------------- opening

void TRefDataSet::InternalInitFieldDefs() {
  // A nested data set's columns are the child definitions of its field.
  if (FieldDefs()->Count() == 0 && DataSetField() && ParentDataSet()) {
    TFieldDef* D = ParentDataSet()->FieldDefList()->Find(DataSetField()->FullName());
    if (D && D->HasChildDefs()) FieldDefs()->Assign(D->ChildDefs());
  }
  if (FieldDefs()->Count() == 0 && FieldCount() > 0) InitFieldDefsFromFields();
}

TDataSet* TRefDataSet::CreateNestedDataSet(TDataSetField* Field) {
  // A reference names a row elsewhere, which this data set cannot follow.
  if (Field->DataType() == ftReference) return nullptr;
  auto N = std::make_unique<TRefDataSet>(nullptr);
  // Set before the field is linked, because linking can open the data set and create its fields.
  N->SetObjectView(true);
  // Opens at once when the parent is open; a failure frees it unlinked.
  N->SetDataSetField(Field);
  return N.release();
}

// Reads the parent field's value as an array of rows, each an array of column values. With three
// slots, a row of 7 and "x" becomes 7, "x", Null; surplus elements are dropped, and an element
// that is not an array gives a row of Nulls. Rows get new Ids on each load, so earlier bookmarks
// no longer find them.
void TRefDataSet::LoadNestedRows() {
  FRecords.clear();
  FIndexDirty = true;
  TDataSet* P = ParentDataSet();
  if (!P || !P->Active() || P->IsEmpty()) return;
  Variant Rows = DataSetField()->Value();
  if (!VarIsArray(Rows)) return;
  for (Integer i = VarArrayLowBound(Rows, 1); i <= VarArrayHighBound(Rows, 1); ++i) {
    Variant Row = Rows[i];
    std::vector<Variant> Values(static_cast<std::size_t>(FDataSlots), Null());
    if (VarIsArray(Row)) {
      const Integer Lo = VarArrayLowBound(Row, 1);
      for (Integer j = 0; j < FDataSlots && Lo + j <= VarArrayHighBound(Row, 1); ++j)
        Values[static_cast<std::size_t>(j)] = Row[Lo + j];
    }
    FRecords.push_back({FNextId++, std::move(Values)});
  }
}

// The reverse of LoadNestedRows: the whole list is written, not just the changed row. No rows are
// stored as Null, which loading reads as an empty set.
void TRefDataSet::StoreNestedRows() {
  std::vector<Variant> Rows;
  Rows.reserve(FRecords.size());
  for (const TRecord& R : FRecords)
    Rows.push_back(VarArrayOf(std::vector<Variant>(R.Values.begin(), R.Values.begin() + FDataSlots)));
  DataSetField()->SetValue(Rows.empty() ? Variant(Null()) : VarArrayOf(Rows));
}

void TRefDataSet::DataEvent(TDataEvent Event, NativeInt Info) {
  if (Event == deParentScroll && Active() && DataSetField()) {
    // The parent moved to another record: its rows replace ours.
    if (State() == dsEdit || State() == dsInsert) Cancel();
    // Loading must be followed at once by RebuildView, since FView still holds indexes into the
    // replaced rows.
    LoadNestedRows();
    RebuildView();
    First();
  }
  TDataSet::DataEvent(Event, Info);
}

// The order matters: definitions come before the fields made from them, and the fields are bound
// before their offsets are read. FDataSlots must be known before nested rows are loaded, and the
// rows before the view is built.
void TRefDataSet::InternalOpen() {
  InternalInitFieldDefs();
  if (FieldDefs()->Count() == 0) DatabaseError(SFieldNameMissing, this);
  if (DefaultFields()) CreateFields();
  BindFields(true);
  FDataSlots = FieldDefList()->Count();
  // Slots past FDataSlots exist only in buffers, for fields whose offset lies beyond the stored
  // columns. With four columns and fields at offsets 4 and 5, FSlots becomes 6.
  FSlots = FDataSlots;
  for (TField* F : *Fields())
    if (F->Offset() >= FSlots) FSlots = F->Offset() + 1;
  // Rows added while closed are fitted to the present definitions, padded with Null or cut, so
  // that copying them into a buffer stays within its slots.
  for (TRecord& R : FRecords) R.Values.resize(static_cast<std::size_t>(FDataSlots), Null());
  SetBookmarkSize(sizeof(Integer));
  // Accepted tests rows in this buffer, so counting does not disturb the active record.
  FScratch = std::make_unique<TBuffer>();
  FScratch->Values.assign(static_cast<std::size_t>(FSlots), Null());
  if (DataSetField()) LoadNestedRows();
  FCursorOpen = true;
  FCursor = -1;
  RebuildView();
}

// FRecords is kept, so opening again shows the same rows; a nested set loads its own anew.
void TRefDataSet::InternalClose() {
  BindFields(false);
  if (DefaultFields()) DestroyFields();
  FCursorOpen = false;
  FView.clear();
  FScratch.reset();
}

// ---------------------------------------------------------------- buffers

TRecordBuffer TRefDataSet::AllocRecordBuffer() {
  // The base class sees only an opaque pointer. The buffer holds Variants, so it must be released
  // through FreeRecordBuffer, which deletes it as a TBuffer.
  auto* B = new TBuffer;
  B->Values.assign(static_cast<std::size_t>(FSlots), Null());
  return reinterpret_cast<TRecordBuffer>(B);
}

void TRefDataSet::FreeRecordBuffer(TRecordBuffer& Buffer) {
  delete Buf(Buffer);
  Buffer = nullptr;
}

// Flag is left alone; InternalPost later reads it to tell an append from an insert.
void TRefDataSet::InternalInitRecord(TRecordBuffer Buffer) {
  for (Variant& V : Buf(Buffer)->Values) V = Null();
  Buf(Buffer)->Id = 0;
  Buf(Buffer)->Pos = -1;
}

void TRefDataSet::ClearCalcFields(TRecordBuffer Buffer) {
  auto& V = Buf(Buffer)->Values;
  for (std::size_t i = static_cast<std::size_t>(FDataSlots); i < V.size(); ++i) V[i] = Null();
}

// Pos must be a valid position in FView. Calculated fields are filled before the filter runs, as
// it may read them.
bool TRefDataSet::Accepted(Integer Pos) const {
  if (!HasFilter()) return true;
  auto* Self = const_cast<TRefDataSet*>(this);
  TBuffer* B = FScratch.get();
  const TRecord& R = FRecords[static_cast<std::size_t>(FView[static_cast<std::size_t>(Pos)])];
  std::copy(R.Values.begin(), R.Values.end(), B->Values.begin());
  B->Id = R.Id;
  B->Pos = Pos;
  B->Flag = bfCurrent;
  Self->GetCalcFields(reinterpret_cast<TRecordBuffer>(B));
  return Self->RecordFilter(reinterpret_cast<TRecordBuffer>(B));
}

// For gmNext and gmPrior the loop goes on until a row passes the filter or the view ends. At an
// end the cursor parks just outside: with three rows and the cursor at 2, gmNext sets 3 and gives
// grEOF, and a following gmPrior returns to 2.
TGetResult TRefDataSet::GetRecord(TRecordBuffer Buffer, TGetMode GetMode, bool) {
  const Integer N = static_cast<Integer>(FView.size());
  TBuffer* B = Buf(Buffer);
  for (;;) {
    switch (GetMode) {
      case gmCurrent:
        if (FCursor < 0 || FCursor >= N) return grError;
        break;
      case gmNext:
        if (FCursor >= N - 1) {
          FCursor = N;
          return grEOF;
        }
        ++FCursor;
        break;
      case gmPrior:
        if (FCursor <= 0) {
          FCursor = -1;
          return grBOF;
        }
        --FCursor;
        break;
    }
    const TRecord& R = FRecords[static_cast<std::size_t>(FView[static_cast<std::size_t>(FCursor)])];
    std::copy(R.Values.begin(), R.Values.end(), B->Values.begin());
    B->Id = R.Id;
    B->Pos = FCursor;
    B->Flag = bfCurrent;
    GetCalcFields(Buffer);
    if (!HasFilter() || RecordFilter(Buffer)) return grOK;
    // The cursor does not move for gmCurrent, so without this exit a rejected row would be tested
    // forever.
    if (GetMode == gmCurrent) return grError;
  }
}

bool TRefDataSet::GetCurrentRecord(TRecordBuffer Buffer) const {
  if (IsEmpty() || GetBookmarkFlag(ActiveBuffer()) != bfCurrent) return false;
  *Buf(Buffer) = *Buf(ActiveBuffer());
  return true;
}

// Picks the buffer that field access means in the present state. With nullptr, GetFieldData
// reports no value and SetFieldData raises SNotEditing.
TRefDataSet::TBuffer* TRefDataSet::CurrentBuffer() const {
  switch (State()) {
    case dsBrowse:
    case dsBlockRead: return IsEmpty() ? nullptr : Buf(ActiveBuffer());
    case dsEdit:
    case dsInsert:
    case dsNewValue:
    case dsCurValue: return Buf(ActiveBuffer());
    case dsCalcFields:
    case dsInternalCalc: return Buf(CalcBuffer());
    case dsFilter: return Buf(FilterBuffer());
    default: return nullptr;
  }
}

bool TRefDataSet::GetFieldData(TField* Field, Variant& Value) const {
  Integer Slot = Field->Offset();
  if (Slot < 0) return false;
  if (State() == dsOldValue) {
    // The stored value, before the edit in the active buffer.
    if (IsEmpty()) return false;
    TBuffer* A = Buf(ActiveBuffer());
    // Slots past the stored columns have no old value in FRecords, so the buffer's value is given.
    if (Slot >= FDataSlots) {
      Value = A->Values[static_cast<std::size_t>(Slot)];
    } else {
      // A record being inserted has no stored row yet, so it has no old value.
      Integer Index = A->Flag == bfCurrent ? RecordIndexOfId(A->Id) : -1;
      if (Index < 0) return false;
      Value = FRecords[static_cast<std::size_t>(Index)].Values[static_cast<std::size_t>(Slot)];
    }
    return !VarIsNullOrEmpty(Value);
  }
  TBuffer* B = CurrentBuffer();
  if (!B || Slot >= Integer(B->Values.size())) return false;
  Value = B->Values[static_cast<std::size_t>(Slot)];
  return !VarIsNullOrEmpty(Value);
}

void TRefDataSet::SetFieldData(TField* Field, const Variant& Value) {
  TBuffer* B = CurrentBuffer();
  Integer Slot = Field->Offset();
  if (!B || Slot < 0 || Slot >= Integer(B->Values.size())) DatabaseError(SNotEditing, this);
  B->Values[static_cast<std::size_t>(Slot)] = Value;
  // Values written while calculating or filtering are not edits and send no change event.
  if (State() != dsCalcFields && State() != dsFilter && State() != dsNewValue && State() != dsInternalCalc)
    DataEvent(deFieldChange, reinterpret_cast<NativeInt>(Field));
}

// ---------------------------------------------------------------- bookmarks

void TRefDataSet::GetBookmarkData(TRecordBuffer Buffer, TBookmark& Data) const { Data = BookmarkOf(Buf(Buffer)->Id); }

void TRefDataSet::SetBookmarkData(TRecordBuffer Buffer, const TBookmark& Data) {
  Buf(Buffer)->Id = IdOf(Data);
  // The old position says nothing about the new Id, so the hint is cleared and PosOfId searches.
  Buf(Buffer)->Pos = -1;
}

TBookmarkFlag TRefDataSet::GetBookmarkFlag(TRecordBuffer Buffer) const { return Buf(Buffer)->Flag; }

void TRefDataSet::SetBookmarkFlag(TRecordBuffer Buffer, TBookmarkFlag Value) { Buf(Buffer)->Flag = Value; }

void TRefDataSet::InternalSetToRecord(TRecordBuffer Buffer) {
  Integer P = PosOfId(Buf(Buffer)->Id, Buf(Buffer)->Pos);
  // A row that is not in the view leaves the cursor where it was, whereas InternalGotoBookmark
  // raises.
  if (P >= 0) FCursor = P;
}

void TRefDataSet::InternalGotoBookmark(const TBookmark& Bookmark) {
  Integer P = PosOfId(IdOf(Bookmark));
  if (P < 0) DatabaseError(SBookmarkNotFound, this);
  FCursor = P;
}

// A row hidden by the master is not valid here; one that only the filter rejects still is.
bool TRefDataSet::BookmarkValid(const TBookmark& Bookmark) const {
  return FCursorOpen && Bookmark.size() == sizeof(Integer) && PosOfId(IdOf(Bookmark)) >= 0;
}

// Compares places in FRecords, not Ids. If row 3 was inserted between rows 1 and 2, its bookmark
// sorts before that of row 2. An Id that is not found has index -1 and sorts first.
Integer TRefDataSet::CompareBookmarks(const TBookmark& Bookmark1, const TBookmark& Bookmark2) const {
  if (Bookmark1.empty() || Bookmark2.empty()) return TDataSet::CompareBookmarks(Bookmark1, Bookmark2);
  Integer A = RecordIndexOfId(IdOf(Bookmark1)), B = RecordIndexOfId(IdOf(Bookmark2));
  return A < B ? -1 : (A > B ? 1 : 0);
}

// ---------------------------------------------------------------- editing

void TRefDataSet::InternalInsert() {
  // A new detail record belongs to the master's current record.
  const std::vector<Integer> Slots = DetailSlots();
  const auto& MasterFields = FMasterLink->Fields();
  TBuffer* B = Buf(ActiveBuffer());
  // Written straight into the buffer, so these presets send no field change event.
  for (std::size_t i = 0; i < Slots.size(); ++i)
    B->Values[static_cast<std::size_t>(Slots[i])] = MasterFields[i]->Value();
}

void TRefDataSet::InternalAddRecord(TRecordBuffer Buffer, bool Append) {
  TBuffer* B = Buf(Buffer);
  TRecord R{FNextId++, std::vector<Variant>(B->Values.begin(), B->Values.begin() + FDataSlots)};
  Integer At;
  // At is an index into FRecords. With FView {0, 2}, an append goes to 3, right after the last
  // visible row and ahead of hidden ones behind it; an insert with the cursor at 1 goes to 2,
  // before that row. A cursor of -1 counts as 0.
  if (Append || FCursor >= Integer(FView.size()) || FView.empty())
    At = FView.empty() ? Integer(FRecords.size()) : FView.back() + 1;
  else
    At = FView[static_cast<std::size_t>(std::max<Integer>(FCursor, 0))];
  if (Append && FView.empty()) At = Integer(FRecords.size());
  FRecords.insert(FRecords.begin() + At, std::move(R));
  B->Id = FRecords[static_cast<std::size_t>(At)].Id;
  B->Flag = bfCurrent;
  // The insertion shifted the indexes behind it, so the view is rebuilt before the new row is
  // looked up by Id.
  RebuildView();
  FCursor = PosOfId(B->Id);
  // The new row may not match the master; the cursor then stands after the last row.
  if (FCursor < 0) FCursor = static_cast<Integer>(FView.size());
}

void TRefDataSet::InternalPost() {
  TDataSet::InternalPost();
  TBuffer* B = Buf(ActiveBuffer());
  if (State() == dsEdit) {
    Integer Index = RecordIndexOfId(B->Id);
    if (Index < 0) DatabaseError(SRecordNotFound, this);
    // Only the stored columns are written back; the slots behind them stay in the buffer.
    std::copy(B->Values.begin(), B->Values.begin() + FDataSlots, FRecords[static_cast<std::size_t>(Index)].Values.begin());
    // An edit of a detail field can move the record out of the master's view.
    if (FMasterLink->Active() && !FMasterLink->Fields().empty()) {
      RebuildView();
      Integer P = PosOfId(B->Id);
      if (P >= 0) FCursor = P;
    }
  } else {
    // A buffer flagged bfEOF was opened as an append; otherwise the row goes in at the cursor.
    InternalAddRecord(ActiveBuffer(), B->Flag == bfEOF);
  }
  if (DataSetField()) StoreNestedRows();
}

void TRefDataSet::InternalDelete() {
  Integer Index = RecordIndexOfId(Buf(ActiveBuffer())->Id);
  if (Index < 0) DatabaseError(SRecordNotFound, this);
  Integer Pos = FCursor;
  FRecords.erase(FRecords.begin() + Index);
  RebuildView();
  // Keeping the number moves the cursor to the following row. Deleting position 1 of five leaves
  // it at 1; deleting position 4 leaves it at 4, now past the end.
  FCursor = std::min<Integer>(Pos, static_cast<Integer>(FView.size()));
  if (DataSetField()) StoreNestedRows();
}

// ---------------------------------------------------------------- positions

Integer TRefDataSet::GetRecNo() const {
  if (!Active() || IsEmpty() || (State() != dsBrowse && State() != dsEdit)) return -1;
  TBuffer* B = Buf(ActiveBuffer());
  if (B->Flag != bfCurrent) return -1;
  Integer P = PosOfId(B->Id, B->Pos);
  if (P < 0) return -1;
  if (!HasFilter()) return P + 1;
  // With a filter the number counts accepted rows only: if positions 0, 2 and 3 pass, the row at
  // position 2 is record 2. This tests each row up to P, so it costs more the further down the
  // record is.
  Integer R = 0;
  for (Integer i = 0; i <= P; ++i)
    if (Accepted(i)) ++R;
  return R;
}

Integer TRefDataSet::GetRecordCount() const {
  if (!FCursorOpen) DatabaseError(SDataSetClosed, const_cast<TRefDataSet*>(this));
  // The master's restriction is already in FView; only a filter makes it necessary to test the
  // rows one by one.
  if (!HasFilter()) return static_cast<Integer>(FView.size());
  Integer R = 0;
  for (Integer i = 0; i < Integer(FView.size()); ++i)
    if (Accepted(i)) ++R;
  return R;
}

void TRefDataSet::SetRecNoImpl(Integer Value) {
  CheckBrowseMode();
  // Numbers below 1 or past the last record, and the present number, do nothing and fire no scroll
  // events.
  if (Value < 1 || Value == RecNo()) return;
  Integer Target = -1;
  if (!HasFilter()) {
    if (Value <= Integer(FView.size())) Target = Value - 1;
  } else {
    Integer R = 0;
    // R grows only for accepted rows, as && skips the increment for others. If positions 1 and 4
    // pass, a Value of 2 gives Target 4.
    for (Integer i = 0; i < Integer(FView.size()) && Target < 0; ++i)
      if (Accepted(i) && ++R == Value) Target = i;
  }
  if (Target < 0) return;
  DoBeforeScroll();
  FCursor = Target;
  Resync({rmCenter});
  DoAfterScroll();
}

}  // namespace vx

// ---------------------------------------------------------------------------
// Published properties

namespace vx {

// The definitions travel with the data set; Active, read before them,
// takes effect only in Loaded.
VX_PUBLISHED(TRefDataSet) {
  Prop<String>("DetailFields", &TRefDataSet::DetailFields, &TRefDataSet::SetDetailFields);
  // Stored only while there are definitions, so an empty list is left out.
  Prop("FieldDefs", &TRefDataSet::FieldDefs, &TRefDataSet::SetFieldDefs)
      .StoredFn([](TObject* Obj) { return static_cast<TRefDataSet*>(Obj)->FieldDefs()->Count() > 0; });
  Prop<String>("MasterFields", &TRefDataSet::MasterFields, &TRefDataSet::SetMasterFields);
  Prop("MasterSource", &TRefDataSet::MasterSource, &TRefDataSet::SetMasterSource);
  Prop("ObjectView", &TDataSet::ObjectView, &TDataSet::SetObjectView).Default(false);
  Prop("ReadOnly", &TRefDataSet::ReadOnly, &TRefDataSet::SetReadOnly).Default(false);
}

}  // namespace vx
