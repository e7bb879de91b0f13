/*
 * Keeps a sliding window of buffered records over a cursor that a derived class supplies through
 * GetRecord and the Internal methods. The buffer at index FRecordCount is the spare: fetches read
 * into it and then rotate it into place, while FActiveRecord marks the user's row and
 * FCurrentRecord the row the cursor stands on. Edit, Insert and Append lead to Post or Cancel,
 * after which Resync rebuilds the window around the cursor. Changes travel through DataEvent to
 * the data sources, unless controls are disabled, and to nested data sets. Navigation and
 * searching call CheckBrowseMode first, so pending edits are settled before the active row moves.
 */
#include "platform/db/DataSet.h"

#include <algorithm>

#include "platform/db/DBConsts.h"
#include "platform/db/DataLinks.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Params.h"
#include "platform/db/FMTBcd.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDataSet)

String ExtractFieldName(const String& Fields, Integer& Pos) {
  // Pos is 1-based and is left just past the semicolon, ready for the next call. With "ID;Name"
  // and Pos 1 the scan stops at 3, returns "ID" and sets Pos to 4; the next call returns "Name"
  // and sets Pos to 8, one past the end, which is how a caller sees that the list is used up.
  const Integer Len = static_cast<Integer>(Fields.size());
  if (Pos < 1) Pos = 1;
  Integer I = Pos;
  while (I <= Len && Fields[static_cast<std::size_t>(I - 1)] != ';') ++I;
  String Result = Pos <= Len ? Trim(Fields.substr(static_cast<std::size_t>(Pos - 1), static_cast<std::size_t>(I - Pos)))
                             : String();
  if (I <= Len) ++I;
  Pos = I;
  return Result;
}

// Blank entries are dropped, so "A;;B" and "A; B;" both give A and B.
std::vector<String> SplitFieldNames(const String& Names) {
  std::vector<String> R;
  Integer Pos = 1;
  while (Pos <= static_cast<Integer>(Names.size())) {
    String N = ExtractFieldName(Names, Pos);
    if (!N.empty()) R.push_back(std::move(N));
  }
  return R;
}

TDataSet::TDataSet(TComponent* AOwner)
    : TComponent(AOwner),
      FFields(std::make_unique<TFields>(this)),
      FAggFields(std::make_unique<TFields>(this)),
      FFieldDefs(std::make_unique<TFieldDefs>(this)),
      FIndexDefs(std::make_unique<TIndexDefs>(this)),
      FFieldList(std::make_unique<TFieldList>()),
      FFieldDefList(std::make_unique<TFieldDefList>()) {
  // The flat field list needs its data set set by hand, as its constructor takes no argument.
  FFieldList->FDataSet = this;
}

TDataSet::~TDataSet() {
  // A derived class closes in its own destructor, while its cursor still
  // exists; here only the framework's own parts are taken down.
  Destroying();
  // Nested data sets outlive their parent unlinked; a nested one leaves its parent.
  for (TDataSet* N : FNestedDataSets) {
    // Both ends of the link are cleared by plain assignment, so FNestedDataSets does not change
    // while the loop walks over it.
    if (N->FDataSetField) {
      N->FDataSetField->FNestedDataSet = nullptr;
      N->FDataSetField->FNestedParent = nullptr;
    }
    N->FDataSetField = nullptr;
  }
  FNestedDataSets.clear();
  if (FDataSetField) FDataSetField->AssignNestedDataSet(nullptr);
  FDataSetField = nullptr;
  // Detach the sources by hand: the derived part is gone, so nothing here
  // may reach its cursor through a virtual call.
  while (!FDataSources.empty()) {
    TDataSource* DS = FDataSources.back();
    // The source is taken off the list before UpdateState runs, so the loop gets shorter whatever
    // that call does, and the source already sees a null data set.
    FDataSources.pop_back();
    RemoveFreeNotification(DS);
    DS->FDataSet = nullptr;
    DS->UpdateState();
  }
  FFields->Clear();
  FAggFields->Clear();
}

void TDataSet::ReadState(TReader* Reader) {
  // Controls stay disabled while the components are read; the guard enables them again even if
  // reading raises, so the disable count stays balanced.
  DisableControls();
  TScopeGuard Enable([&] { EnableControls(); });
  TComponent::ReadState(Reader);
}

void TDataSet::GetChildren(TGetChildProc Proc, TComponent* Root) {
  // Fields owned by something other than Root are left out, for both the plain and the aggregate
  // fields.
  for (TField* F : *FFields)
    if (F->Owner() == Root) Proc(F);
  for (TField* F : *FAggFields)
    if (F->Owner() == Root) Proc(F);
}

void TDataSet::SetChildOrder(TComponent* Child, Integer Order) {
  // Order applies to plain fields only; an aggregate field is not found in FFields and keeps its
  // place.
  if (auto* F = dynamic_cast<TField*>(Child); F && FFields->IndexOf(F) >= 0) F->SetIndex(Order);
}

void TDataSet::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
}

// A stream sets Active while reading (SetActive only remembers it); the
// data set opens once every property and component is read. An error of
// that opening reaches whoever reads the stream: there is no designer here
// to show it instead.
void TDataSet::Loaded() {
  TComponent::Loaded();
  // The call goes through the full SetActive path, which by now no longer sees csReading and
  // really opens the cursor.
  if (FStreamedActive) SetActive(true);
}

// ---------------------------------------------------------------- state

void TDataSet::CheckActive() const {
  if (FState == dsInactive) DatabaseError(SDataSetClosed, const_cast<TDataSet*>(this));
}

void TDataSet::CheckInactive() const {
  // dsOpening passes as inactive, so code that runs while definitions are being read may still
  // change settings that need a closed data set.
  if (FState != dsInactive && FState != dsOpening) DatabaseError(SDataSetOpen, const_cast<TDataSet*>(this));
}

void TDataSet::CheckBiDirectional() const {
  if (IsUniDirectional()) DatabaseError(SDataSetUnidirectional, const_cast<TDataSet*>(this));
}

void TDataSet::CheckCanModify() const {
  if (!CanModify()) DatabaseError(SDataSetReadOnly, const_cast<TDataSet*>(this));
}

void TDataSet::SetState(TDataSetState Value) {
  // Setting the state it already has does nothing: FModified survives and no event is sent. A real
  // change clears FModified, so the flag describes edits made since the present state was entered.
  if (FState != Value) {
    FState = Value;
    FModified = false;
    DataEvent(deUpdateState, 0);
  }
}

// Switches the state without any event and raises FDisableCount, so data sources hear nothing
// while a filter or a search borrows the fields. Unlike DisableControls it does not record
// FDisableState. Each call must be paired with RestoreState, given the returned value.
TDataSetState TDataSet::SetTempState(TDataSetState Value) {
  TDataSetState Old = FState;
  FState = Value;
  ++FDisableCount;
  return Old;
}

void TDataSet::RestoreState(TDataSetState Value) {
  FState = Value;
  // Lowers the count directly instead of through EnableControls, so leaving a temporary state does
  // not refresh the controls.
  --FDisableCount;
}

void TDataSet::SetActive(bool Value) {
  if (ComponentState().Contains(csReading)) {
    // Nothing opens yet, as the properties and fields that opening depends on may still be unread;
    // Loaded acts on the remembered value.
    FStreamedActive = Value;
    return;
  }
  if (Active() == Value) return;
  if (Value && FDataSetField && FDataSetField->DataSet() && !FDataSetField->DataSet()->Active()) {
    // The parent opens its nested data sets, this one among them.
    FDataSetField->DataSet()->Open();
    // If the parent's opening did not bring this one up, the normal opening below still runs.
    if (Active()) return;
  }
  if (Value) {
    DoCallback(FBeforeOpen);
    // The guard runs on success and on failure alike. OpenCursorComplete tells the two apart by
    // FInternalOpenComplete: it either enters browse state or takes the half-opened cursor down,
    // so an error in OpenCursor does not leave buffers behind.
    TScopeGuard OnExit([&] {
      if (FState != dsOpening) OpenCursorComplete();
    });
    OpenCursor(false);
  } else {
    if (!ComponentState().Contains(csDestroying)) DoCallback(FBeforeClose);
    // Closing a nested data set can shorten the list through its handlers, so the loop counts down
    // and checks the index again before each use.
    for (std::size_t i = FNestedDataSets.size(); i-- > 0;)
      if (i < FNestedDataSets.size()) FNestedDataSets[i]->Close();
    // Data sources learn of the inactive state first, before CloseCursor frees the buffers they
    // would otherwise read from.
    SetState(dsInactive);
    CloseCursor();
    if (!ComponentState().Contains(csDestroying)) DoCallback(FAfterClose);
  }
}

void TDataSet::OpenCursor(bool InfoQuery) {
  // An info query fills the field definitions without opening any records.
  if (InfoQuery)
    InternalInitFieldDefs();
  else if (FState != dsOpening)
    DoInternalOpen();
}

void TDataSet::DoInternalOpen() {
  // Taken before InternalOpen, which may create fields itself; afterwards the count could no
  // longer show whether the fields existed beforehand.
  FDefaultFields = FieldCount() == 0;
  FInternalOpenComplete = false;
  InternalOpen();
  // A Filter set while closed is compiled now that the fields exist.
  if (!Trim(FFilterText).empty()) {
    try {
      CompileFilter();
    } catch (...) {
      // The cursor is already open when the filter text turns out to be invalid, so it is closed
      // here. FInternalOpenComplete is still false, and OpenCursorComplete then resets the state.
      InternalClose();
      throw;
    }
  }
  FInternalOpenComplete = true;
  UpdateBufferCount();
  // Fetching the first record clears FBOF through ActivateBuffers, although the active row is the
  // first one; it is set again here.
  FBOF = true;
}

void TDataSet::OpenCursorComplete() {
  if (FInternalOpenComplete) {
    // The state changes before nested data sets open and AfterOpen fires, so both find an active
    // parent.
    SetState(dsBrowse);
    // Works on a copy, because opening a nested data set may add to or remove from the list.
    const std::vector<TDataSet*> Nested = FNestedDataSets;
    for (TDataSet* N : Nested) N->Open();
    DoCallback(FAfterOpen);
    // The opening puts the first record in place, which counts as a scroll; an empty data set has
    // no record to announce.
    if (!IsEmpty()) DoAfterScroll();
  } else {
    SetState(dsInactive);
    CloseCursor();
  }
}

void TDataSet::CloseCursor() {
  // Buffers are released before InternalClose, while the derived cursor that allocated them is
  // still open.
  SetBufListSize(0);
  // Must be reset along with the buffers: SetBufferCount returns early when the count is
  // unchanged, so reopening with the same window size would otherwise allocate nothing.
  FBufferCount = 0;
  ClearBuffers();
  if (IsCursorOpen()) InternalClose();
  FInternalOpenComplete = false;
}

// ---------------------------------------------------------------- fields

void TDataSet::InitFieldDefs() {
  if (IsCursorOpen())
    InternalInitFieldDefs();
  else {
    // dsOpening satisfies CheckInactive while the definitions are read. The guard returns the data
    // set to dsInactive even when reading them fails.
    SetState(dsOpening);
    TScopeGuard Restore([&] { SetState(dsInactive); });
    OpenCursor(true);
  }
}

namespace {
// One definition per data field, with child definitions for object fields.
void AddDefsFromFields(TFieldDefs* Defs, const TFields* Fields) {
  for (TField* F : *Fields)
    if (F->FieldKind() == fkData) {
      TFieldDef* D = Defs->AddFieldDef();
      D->SetName(F->FieldName());
      D->SetDataType(F->DataType());
      // Size is copied for the types listed here and stays 0 for the others, whatever the field
      // reports.
      D->SetSize(F->IsBlob() || F->DataType() == ftString || F->DataType() == ftWideString ||
                         F->DataType() == ftBytes || F->DataType() == ftVarBytes || F->DataType() == ftGuid ||
                         F->DataType() == ftArray
                     ? F->Size()
                     : 0);
      D->SetRequired(F->Required());
      auto* O = dynamic_cast<TObjectField*>(F);
      // A plain field, or an object field without children, needs no child definitions.
      if (!O || O->FieldCount() == 0) continue;
      if (F->DataType() == ftArray) {
        // One element definition stands for every element.
        TFieldDef* E = D->AddChild();
        TField* First = O->Fields()->Fields(0);
        E->SetName(F->FieldName());
        E->SetDataType(First->DataType());
        if (First->IsBlob() || First->DataType() == ftString || First->DataType() == ftWideString)
          E->SetSize(First->Size());
      } else {
        // Recursion repeats the same rules at every depth; the child definitions go under D and
        // not into the top-level list.
        AddDefsFromFields(D->ChildDefs(), O->Fields());
      }
    }
}
}  // namespace

void TDataSet::InitFieldDefsFromFields() {
  FFieldDefs->BeginUpdate();
  {
    TScopeGuard End([&] { FFieldDefs->EndUpdate(); });
    FFieldDefs->Clear();
    AddDefsFromFields(FFieldDefs.get(), FFields.get());
  }
  // Reached only when the rebuild went through without an error, so a failed one does not mark the
  // definitions as up to date.
  FFieldDefs->SetUpdated(true);
}

void TDataSet::CreateFields() {
  const bool Hidden = FFieldDefs->HiddenFields();
  // With ObjectView a definition is turned into one top-level field, and building its children is
  // left to CreateField. In both modes unknown types are skipped, and hidden columns are too
  // unless HiddenFields is set.
  if (FObjectView) {
    for (Integer i = 0; i < FFieldDefs->Count(); ++i) {
      TFieldDef* D = FFieldDefs->Items(i);
      if (D->DataType() != ftUnknown && (Hidden || !D->Attributes().Contains(faHiddenCol))) D->CreateField(nullptr);
    }
    return;
  }
  // Without ObjectView only the leaves, named by their full names.
  TFieldDefList* L = FieldDefList();
  // Leaves are gathered before the first field is created. FieldDefList refills one shared list
  // object on each call, so a call made during creation would disturb a loop running over that
  // list.
  std::vector<std::pair<TFieldDef*, String>> Leaves;
  for (Integer i = 0; i < L->Count(); ++i) {
    TFieldDef* D = L->FieldDefs(i);
    const TFieldType T = D->DataType();
    // Structured definitions are passed over here, as their children stand in the flat list as
    // entries of their own.
    if (T == ftUnknown || T == ftADT || T == ftArray || T == ftReference || T == ftDataSet) continue;
    if (!Hidden && D->Attributes().Contains(faHiddenCol)) continue;
    Leaves.emplace_back(D, L->Strings(i));
  }
  for (auto& [D, Name] : Leaves) D->CreateField(nullptr, nullptr, Name);
}

TFieldList* TDataSet::FieldList() const {
  // The flat list is built on demand and reused; code that changes the fields has to clear
  // FFieldListValid, or lookups by full name go on using the old list.
  if (!FFieldListValid) {
    FFieldList->FList.clear();
    FFieldList->Populate(FFields.get());
    FFieldListValid = true;
  }
  return FFieldList.get();
}

TFieldDefList* TDataSet::FieldDefList() const {
  // Refilled on every call, so the returned object is shared and its contents last only until the
  // next call.
  FFieldDefList->Populate(FFieldDefs.get());
  return FFieldDefList.get();
}

void TDataSet::SetObjectView(bool Value) {
  // CreateFields reads the flag to decide which fields to make, so it may change only while the
  // data set is closed.
  CheckInactive();
  FObjectView = Value;
}

// ---------------------------------------------------------------- nested data sets

TDataSet* TDataSet::ParentDataSet() const { return FDataSetField ? FDataSetField->DataSet() : nullptr; }

void TDataSet::SetDataSetField(TDataSetField* Value) {
  if (Value == FDataSetField) return;
  if (Value) {
    // Walks up the chain of parents from the new field, refusing a link that would make this data
    // set its own ancestor. The check after it refuses a parent that already takes this data set
    // as its master.
    for (TDataSet* P = Value->DataSet(); P; P = P->ParentDataSet())
      if (P == this) DatabaseError(SCircularDataLink, this);
    if (Value->DataSet() && Value->DataSet()->DataSource() && Value->DataSet()->DataSource()->DataSet() == this)
      DatabaseError(SCircularDataLink, this);
  }
  // Closes while the old parent is still linked, then detaches from it. Both circularity checks
  // come earlier, so a refused link leaves the present one untouched.
  if (Active()) Close();
  if (FDataSetField) FDataSetField->AssignNestedDataSet(nullptr);
  FDataSetField = nullptr;
  if (!Value) return;
  // A field holds one nested data set at a time, so the one there now is detached before this one
  // takes its place.
  if (Value->FNestedDataSet) Value->FNestedDataSet->SetDataSetField(nullptr);
  FDataSetField = Value;
  Value->AssignNestedDataSet(this);
  // A nested data set follows its parent, so joining an open parent opens this one as well.
  if (Value->DataSet() && Value->DataSet()->Active()) Open();
}

void TDataSet::AddNestedDataSet(TDataSet* DataSet) {
  // Adding the same data set twice keeps one entry, so it is notified once per event.
  if (std::find(FNestedDataSets.begin(), FNestedDataSets.end(), DataSet) == FNestedDataSets.end())
    FNestedDataSets.push_back(DataSet);
}

void TDataSet::RemoveNestedDataSet(TDataSet* DataSet) {
  FNestedDataSets.erase(std::remove(FNestedDataSets.begin(), FNestedDataSets.end(), DataSet), FNestedDataSets.end());
}

void TDataSet::NotifyNestedDataSets(TDataEvent Event) {
  // Posting a nested record can run handlers that change the list, so the loop uses a copy.
  const std::vector<TDataSet*> Nested = FNestedDataSets;
  for (TDataSet* N : Nested)
    if (N->Active()) {
      // deCheckBrowseMode becomes a full CheckBrowseMode call, which posts or cancels the nested
      // edit; merely forwarding the event would leave that edit open.
      if (Event == deCheckBrowseMode)
        N->CheckBrowseMode();
      else
        N->DataEvent(Event, 0);
    }
}

void TDataSet::CheckParentState() {
  TDataSet* P = ParentDataSet();
  // A change in a nested data set belongs to the parent's record, so the parent must be in an
  // editing state first. On a parent with no records, Edit turns into an insert.
  if (P && P->State() != dsEdit && P->State() != dsInsert) P->Edit();
}

void TDataSet::DestroyFields() { FFields->Clear(); }

void TDataSet::BindFields(bool Binding) {
  // Counts start again on both binding and unbinding. They tell GetCalcFields whether there is
  // anything to calculate, so counts left from an earlier opening would give wrong answers.
  FCalcFieldsCount = 0;
  FInternalCalcFields = false;
  TFieldDefList* Defs = FieldDefList();
  // Fields without a definition get offsets after those that have one. With 3 definitions, the
  // data fields get offsets 0 to 2 and field numbers 1 to 3, while two lookup fields get offsets 3
  // and 4 and field number -1.
  Integer Next = Defs->Count();
  for (TField* F : *FieldList()) {
    if (!Binding) {
      if (F->FieldKind() != fkData) F->SetOffset(-1);
      continue;
    }
    // An internally calculated field with a definition of its own is stored
    // by the data set like a data field (the in-memory table keeps it).
    const Integer InternalDef = F->FieldKind() == fkInternalCalc ? Defs->IndexOf(F->FullName()) : -1;
    if (F->FieldKind() == fkData || InternalDef >= 0) {
      Integer i = InternalDef >= 0 ? InternalDef : Defs->IndexOf(F->FullName());
      // A data field whose full name has no definition stops the binding with an error.
      if (i < 0) DatabaseErrorFmt(SFieldNotFound, {F->DisplayName()}, this);
      if (InternalDef >= 0) FInternalCalcFields = true;
      F->SetFieldNo(i + 1);
      F->SetOffset(i);
    } else {
      if (F->FieldKind() == fkInternalCalc) FInternalCalcFields = true;
      if (F->FieldKind() == fkCalculated || F->FieldKind() == fkLookup) ++FCalcFieldsCount;
      F->SetFieldNo(-1);
      F->SetOffset(Next++);
    }
    if (F->FieldKind() == fkLookup) {
      // A lookup field needs all four settings; one missing raises here, at binding, and not later
      // at the first calculation.
      if (!F->LookupDataSet() || F->LookupKeyFields().empty() || F->LookupResultField().empty() ||
          F->KeyFields().empty())
        DatabaseErrorFmt(SInvalidCalcType, {F->DisplayName()}, this);
      // Entries kept from an earlier binding may no longer fit the lookup data set, so they are
      // dropped.
      F->FLookupList.clear();
    }
  }
}

TField* TDataSet::FindField(const String& FieldName) const {
  // Top-level fields are tried first, which spares building the flat list for ordinary names.
  if (TField* F = FFields->FindField(FieldName)) return F;
  // Children of object fields by their full names ("Address.City").
  if (FieldName.find_first_of(".[") == String::npos) return nullptr;
  return FieldList()->Find(FieldName);
}

TField* TDataSet::FieldByName(const String& FieldName) const {
  TField* F = FindField(FieldName);
  // Callers may use the result without a null check, because an unknown name raises; FindField is
  // the variant that returns null.
  if (!F) DatabaseErrorFmt(SFieldNotFound, {FieldName}, const_cast<TDataSet*>(this));
  return F;
}

void TDataSet::GetFieldList(std::vector<TField*>& List, const String& FieldNames) const {
  // Appends to List without clearing it, and raises on the first unknown name, leaving the names
  // before it already added.
  for (const String& N : SplitFieldNames(FieldNames)) List.push_back(FieldByName(N));
}

void TDataSet::GetFieldNames(TStrings* List) const {
  // Before any fields exist the names come from the definitions, so a closed data set can still
  // list its columns.
  if (FFields->Count() > 0) {
    FFields->GetFieldNames(List);
    return;
  }
  List->BeginUpdate();
  List->Clear();
  for (Integer i = 0; i < FFieldDefs->Count(); ++i) List->Add(FFieldDefs->Items(i)->Name());
  List->EndUpdate();
}

Variant TDataSet::FieldValues(const String& FieldName) const {
  // One name gives the plain value; a list such as "ID;Name" gives an array with the values in the
  // order of the names.
  if (FieldName.find(';') == String::npos) return FieldByName(FieldName)->Value();
  std::vector<TField*> L;
  GetFieldList(L, FieldName);
  std::vector<Variant> V;
  for (TField* F : L) V.push_back(F->Value());
  return VarArrayOf(V);
}

void TDataSet::SetFieldValues(const String& FieldName, const Variant& Value) {
  if (FieldName.find(';') == String::npos) {
    FieldByName(FieldName)->SetValue(Value);
    return;
  }
  std::vector<TField*> L;
  GetFieldList(L, FieldName);
  // The number of values must match the number of fields, and this is checked before the first
  // assignment, so a mismatch changes no field.
  if (!VarIsArray(Value) || VarArrayHighBound(Value, 1) - VarArrayLowBound(Value, 1) + 1 != Integer(L.size()))
    DatabaseError(SFieldValueError, this);
  // The array need not start at 0. With bounds 1 to 2, the first field takes element 1 and the
  // second element 2.
  Integer Lo = VarArrayLowBound(Value, 1);
  for (std::size_t i = 0; i < L.size(); ++i) L[i]->SetValue(Value[Lo + Integer(i)]);
}

namespace {
// A blob's bytes in memory; in write mode every write goes straight back
// to the field, so nothing is lost and a failure surfaces at the write.
class TFieldBlobStream : public TMemoryStream {
 public:
  TFieldBlobStream(TField* AField, bool AForWrite) : FField(AField), FForWrite(AForWrite) {
    if (!AForWrite) {
      String S = AField->AsString();
      // Calls the base Write by name, as the override below raises for a stream opened for
      // reading.
      if (!S.empty()) TMemoryStream::Write(S.data(), static_cast<Int64>(S.size()));
      SetPosition(0);
    } else {
      // Opening for writing empties the field at once, so a stream that is opened and never
      // written to leaves it blank.
      FField->SetAsString(String());
    }
  }
  Int64 Write(const void* Buffer, Int64 Count) override {
    if (!FForWrite) DatabaseErrorFmt(SFieldReadOnly, {FField->DisplayName()});
    // The whole content is stored after each write, not just the new part: writes of 4 and then 6
    // bytes store 4 and then 10 bytes. Many small writes to a large value therefore copy it many
    // times.
    Int64 R = TMemoryStream::Write(Buffer, Count);
    Store();
    return R;
  }
  void SetSize(Int64 NewSize) override {
    TMemoryStream::SetSize(NewSize);
    if (FForWrite) Store();
  }

 private:
  void Store() { FField->SetAsString(String(static_cast<const char*>(Memory()), static_cast<std::size_t>(Size()))); }
  TField* FField;
  bool FForWrite;
};
}  // namespace

std::unique_ptr<TStream> TDataSet::CreateBlobStream(TField* Field, bool ForWrite) {
  // Creating a write stream already changes the field, so the data set must be in edit or insert
  // state beforehand. The stream keeps a plain pointer to the field and must not outlive it.
  if (ForWrite && FState != dsEdit && FState != dsInsert) DatabaseError(SNotEditing, this);
  return std::make_unique<TFieldBlobStream>(Field, ForWrite);
}

void TDataSet::DataConvert(TField* Field, const Variant& Source, Variant& Dest, bool ToNative) const {
  // Null and unassigned values both become Null, in either direction, and skip the conversions
  // below.
  if (VarIsNullOrEmpty(Source)) {
    Dest = Null();
    return;
  }
  switch (Field->DataType()) {
    case ftDate:
    case ftTime:
    case ftDateTime: {
      const TFieldType T = Field->DataType();
      if (ToNative) {
        const TTimeStamp Stamp = DateTimeToTimeStamp(VarToDateTime(Source));
        // The native form is a day number for a date, milliseconds since midnight for a time, and
        // total milliseconds for a date with time. A time of 06:00 is stored as 21600000.
        Dest = T == ftDate ? Variant(Stamp.Date) : T == ftTime ? Variant(Stamp.Time) : Variant(TimeStampToMSecs(Stamp));
      } else {
        TTimeStamp Stamp;
        if (T == ftDateTime) {
          Stamp = MSecsToTimeStamp(Source.AsDouble());
        } else {
          // The missing half is filled with a neutral value: midnight for a date, and DateDelta,
          // the day that TDateTime counts as 0, for a time. The 21600000 stored for 06:00 thus
          // comes back as 0.25.
          Stamp.Date = T == ftDate ? Source.AsInteger() : DateDelta;
          Stamp.Time = T == ftTime ? Source.AsInteger() : 0;
        }
        Dest = VarFromDateTime(TimeStampToDateTime(Stamp));
      }
      break;
    }
    case ftBCD:
      if (ToNative) {
        TBcd B;
        // The field's Size is used as the number of decimals; a value that does not fit raises an
        // overflow error.
        if (!CurrToBCD(Source.AsCurrency(), B, 32, Field->Size())) DatabaseError(SBcdOverflow, Field);
        Dest = VarFMTBcdCreate(B);
      } else {
        Dest = Variant(BcdToCurrency(VarToBcd(Source)));
      }
      break;
    default: Dest = Source; break;
  }
}

Variant TDataSet::PSGetParams() const {
  TParams* P = GetParams();
  // A data set without parameters reports Null, and PSSetParams below ignores what it is given in
  // that case.
  return P ? PackageParams(P) : Variant(Null());
}

void TDataSet::PSSetParams(const Variant& AParams) {
  if (TParams* P = GetParams()) UnpackParams(AParams, P);
}

std::unique_ptr<TIndexDefs> TDataSet::PSGetIndexDefs(TIndexOptions IndexTypes) const {
  return GetIndexDefs(FIndexDefs.get(), IndexTypes);
}

Variant TDataSet::GetAggregateValue(TField* Field) const {
  auto* F = dynamic_cast<TAggregateField*>(Field);
  return F ? F->AggregateValue() : Null();
}

String TDataSet::PSGetKeyFields() const {
  String R;
  // Fields flagged pfInKey come first, joined as in "ID;Line". Without such a field the first
  // index marked ixPrimary supplies the list, and without that index the result is empty.
  for (TField* F : *FFields)
    if (F->ProviderFlags().Contains(pfInKey)) R += (R.empty() ? "" : ";") + F->FieldName();
  if (R.empty())
    for (Integer i = 0; i < FIndexDefs->Count(); ++i)
      if (FIndexDefs->Items(i)->Options().Contains(ixPrimary)) return FIndexDefs->Items(i)->Fields();
  return R;
}

// ---------------------------------------------------------------- buffers

void TDataSet::SetBufListSize(Integer Value) {
  // FBuffers owns the record buffers. They are made by AllocRecordBuffer and must go back through
  // FreeRecordBuffer, since resizing the vector alone would drop the pointers without releasing
  // the memory.
  Integer Old = static_cast<Integer>(FBuffers.size());
  if (Value == Old) return;
  if (Value > Old) {
    FBuffers.reserve(static_cast<std::size_t>(Value));
    for (Integer i = Old; i < Value; ++i) FBuffers.push_back(AllocRecordBuffer());
  } else {
    for (Integer i = Old - 1; i >= Value; --i) FreeRecordBuffer(FBuffers[static_cast<std::size_t>(i)]);
    FBuffers.resize(static_cast<std::size_t>(Value));
  }
}

void TDataSet::UpdateBufferCount() {
  if (!IsCursorOpen()) return;
  // The window is as large as the most demanding link asks for. Links wanting 1 and 10 rows share
  // a window of 10, and with no links at all the window is 1.
  Integer Max = 1;
  for (TDataSource* DS : FDataSources)
    for (TDataLink* L : DS->FDataLinks)
      if (L->FBufferCount > Max) Max = L->FBufferCount;
  SetBufferCount(Max);
}

void TDataSet::SetBufferCount(Integer Value) {
  if (Value < 1) Value = 1;
  if (FBufferCount == Value) return;
  // Links remember which buffer they show first, so when records change their index in the window,
  // that number has to move by the same amount.
  auto AdjustFirstRecord = [this](Integer Delta) {
    if (Delta == 0) return;
    for (TDataSource* DS : FDataSources)
      for (TDataLink* L : DS->FDataLinks)
        if (L->Active()) L->FFirstRecord += Delta;
  };
  // Shrinking: keep the active record inside the smaller window.
  if (FBufferCount > Value && FRecordCount > 0) {
    // Rows are given up at the top only as far as the active one needs. Going from 10 rows to 5
    // with row 7 active gives Delta 3: three rows rotate to the end, the active index becomes 4,
    // and 7 records remain, which the check below cuts to 5.
    Integer Delta = FActiveRecord - Value + 1;
    if (Delta > 0) {
      for (Integer i = 0; i < Delta; ++i) MoveBuffer(0, FRecordCount - 1 + (FRecordCount < Integer(FBuffers.size()) ? 1 : 0));
      FActiveRecord -= Delta;
      FRecordCount -= Delta;
      AdjustFirstRecord(-Delta);
    }
    if (FRecordCount > Value) FRecordCount = Value;
  }
  // One more than the window: the spare buffer that fetches and inserts use.
  SetBufListSize(Value + 1);
  FBufferCount = Value;
  // A closed data set has no cursor to fetch from.
  if (!FInternalOpenComplete && FState == dsInactive && !IsCursorOpen()) return;
  GetNextRecords();
  if (FRecordCount < FBufferCount) {
    // Rows fetched in front push the active record down. If its index goes from 2 to 5, the links'
    // first rows move by 3 as well.
    Integer Before = FActiveRecord;
    GetPriorRecords();
    AdjustFirstRecord(FActiveRecord - Before);
  }
}

void TDataSet::ClearBuffers() {
  FRecordCount = 0;
  FActiveRecord = 0;
  // -1 matches no buffer index, so the next SetCurrentRecord really positions the cursor. BOF and
  // EOF are both true, which describes an empty data set.
  FCurrentRecord = -1;
  FBOF = true;
  FEOF = true;
}

void TDataSet::ActivateBuffers() {
  // The caller must already have a valid record in buffer 0; this makes it the only one in the
  // window, active and under the cursor.
  FRecordCount = 1;
  FActiveRecord = 0;
  FCurrentRecord = 0;
  FBOF = false;
  FEOF = false;
}

void TDataSet::MoveBuffer(Integer CurIndex, Integer NewIndex) {
  if (CurIndex == NewIndex) return;
  // Rotates pointers and copies no record data. On [a b c d], a move from 0 to 3 gives [b c d a],
  // and one from 3 to 0 gives [d a b c].
  auto B = FBuffers.begin();
  if (CurIndex < NewIndex)
    std::rotate(B + CurIndex, B + CurIndex + 1, B + NewIndex + 1);
  else
    std::rotate(B + NewIndex, B + CurIndex, B + CurIndex + 1);
}

TRecordBuffer TDataSet::ActiveBuffer() const {
  // Null means that no buffers are allocated. An open but empty data set still returns buffer 0,
  // which then holds no record.
  if (FBuffers.empty()) return nullptr;
  return FBuffers[static_cast<std::size_t>(FActiveRecord)];
}

void TDataSet::SetCurrentRecord(Integer Index) {
  // Skips the repositioning when the cursor is already there. Code that moves the cursor by other
  // means has to call CursorPosChanged, or this shortcut would trust a wrong position.
  if (FCurrentRecord == Index) return;
  // A unidirectional cursor cannot be sent back to a buffered row, so just the index is noted.
  if (!IsUniDirectional()) {
    TRecordBuffer Buffer = FBuffers[static_cast<std::size_t>(Index)];
    // A row flagged bfBOF or bfEOF was inserted without a neighbouring record to point to, so the
    // cursor goes to that end of the data instead.
    switch (GetBookmarkFlag(Buffer)) {
      case bfCurrent:
      case bfInserted: InternalSetToRecord(Buffer); break;
      case bfBOF: InternalFirst(); break;
      case bfEOF: InternalLast(); break;
    }
  }
  FCurrentRecord = Index;
}

void TDataSet::UpdateCursorPos() {
  if (FRecordCount > 0) SetCurrentRecord(FActiveRecord);
}

bool TDataSet::GetNextRecord() {
  TGetMode Mode = gmNext;
  if (FRecordCount > 0) {
    // Reading on must start from the last buffered row, not from wherever the cursor was left.
    SetCurrentRecord(FRecordCount - 1);
    // When the last buffered row is the one being inserted and it is flagged bfCurrent, the record
    // at its position has not been fetched yet; gmNext would step over it, so it is read with
    // gmCurrent.
    if (FState == dsInsert && FCurrentRecord == FActiveRecord && GetBookmarkFlag(ActiveBuffer()) == bfCurrent)
      Mode = gmCurrent;
  }
  // Reads into the spare buffer, so a failed fetch leaves the rows of the window intact.
  bool Ok = GetRecord(FBuffers[static_cast<std::size_t>(FRecordCount)], Mode, true) == grOK;
  if (Ok) {
    // The first record starts the window, a window with room just counts the spare in, and a full
    // one rotates: its first row becomes the new spare. In that last case the active index stays
    // the same and now names the following record.
    if (FRecordCount == 0)
      ActivateBuffers();
    else if (FRecordCount < FBufferCount)
      ++FRecordCount;
    else
      MoveBuffer(0, FRecordCount);
    FCurrentRecord = FRecordCount - 1;
  } else {
    // A failed read may have moved the cursor off its row, so the remembered position is given up.
    CursorPosChanged();
  }
  return Ok;
}

bool TDataSet::GetPriorRecord() {
  CheckBiDirectional();
  if (FRecordCount > 0) SetCurrentRecord(0);
  bool Ok = GetRecord(FBuffers[static_cast<std::size_t>(FRecordCount)], gmPrior, true) == grOK;
  if (Ok) {
    if (FRecordCount == 0) {
      ActivateBuffers();
    } else {
      // The spare goes to the front and every row moves down by one. With room left, the active
      // index moves along and keeps naming the same record; in a full window the last row becomes
      // the spare and the index names the record before.
      MoveBuffer(FRecordCount, 0);
      if (FRecordCount < FBufferCount) {
        ++FRecordCount;
        ++FActiveRecord;
      }
    }
    FCurrentRecord = 0;
  } else {
    CursorPosChanged();
  }
  return Ok;
}

Integer TDataSet::GetNextRecords() {
  Integer R = 0;
  while (FRecordCount < FBufferCount && GetNextRecord()) ++R;
  return R;
}

Integer TDataSet::GetPriorRecords() {
  Integer R = 0;
  while (FRecordCount < FBufferCount && GetPriorRecord()) ++R;
  return R;
}

void TDataSet::Resync(TResyncMode Mode) {
  // Expects open buffers and a cursor standing on the record to show, as the whole window is
  // rebuilt around that record.
  TRecordBuffer Spare = FBuffers[static_cast<std::size_t>(FRecordCount)];
  // rmExact demands that very record and raises if it is gone. Otherwise the current, next and
  // prior records are tried in that order, so after a deletion the following record becomes
  // active, or the one before at the end of the data; if all fail, the window is emptied.
  if (Mode.Contains(rmExact)) {
    CursorPosChanged();
    if (GetRecord(Spare, gmCurrent, true) != grOK) DatabaseError(SRecordNotFound, this);
  } else if (GetRecord(Spare, gmCurrent, false) != grOK && GetRecord(Spare, gmNext, false) != grOK &&
             GetRecord(Spare, gmPrior, false) != grOK) {
    ClearBuffers();
    DataEvent(deDataSetChange, 0);
    return;
  }
  // Count is the number of rows wanted above the record: 4 in a window of 10 when centred, else as
  // many as before, so the row keeps its place on screen. It must be read before ActivateBuffers
  // sets FActiveRecord to 0.
  Integer Count = Mode.Contains(rmCenter) ? (FBufferCount - 1) / 2 : FActiveRecord;
  MoveBuffer(FRecordCount, 0);
  ActivateBuffers();
  // Data sources are told even if a fetch below raises, since the old window is gone by then.
  TScopeGuard OnExit([&] { DataEvent(deDataSetChange, 0); });
  while (Count > 0 && GetPriorRecord()) --Count;
  // Fills the rows below, and after that the rows above once more, which matters near the end of
  // the data where too few records follow.
  GetNextRecords();
  GetPriorRecords();
}

// ---------------------------------------------------------------- navigation

void TDataSet::DoBeforeScroll() { DoCallback(FBeforeScroll); }
void TDataSet::DoAfterScroll() { DoCallback(FAfterScroll); }

bool TDataSet::IsEmpty() const { return FActiveRecord >= FRecordCount; }

bool TDataSet::FieldDataIsNull(TField* Field) const {
  // A failed read and a Null or unassigned value all count as null here, as they do in
  // GetFieldString.
  Variant V;
  return !GetFieldData(Field, V) || VarIsNullOrEmpty(V);
}

bool TDataSet::GetFieldString(TField* Field, String& Value) const {
  Variant V;
  if (!GetFieldData(Field, V) || VarIsNullOrEmpty(V)) {
    Value.clear();
    return false;
  }
  Value = V.AsString();
  return true;
}

void TDataSet::First() {
  CheckBrowseMode();
  DoBeforeScroll();
  ClearBuffers();
  {
    // FBOF is set after the fetch because ActivateBuffers clears it. Being a guard, it also tells
    // the data sources when a fetch raises, as the buffers were already cleared.
    TScopeGuard Changed([&] {
      FBOF = true;
      DataEvent(deDataSetChange, 0);
    });
    InternalFirst();
    GetNextRecord();
    GetNextRecords();
  }
  DoAfterScroll();
}

void TDataSet::Last() {
  CheckBiDirectional();
  CheckBrowseMode();
  DoBeforeScroll();
  ClearBuffers();
  {
    TScopeGuard Changed([&] {
      FEOF = true;
      DataEvent(deDataSetChange, 0);
    });
    InternalLast();
    // Each prior record goes in at the front and pushes the active index up, so the last record
    // stays active: with a window of 5 and enough records it ends at index 4.
    GetPriorRecord();
    GetPriorRecords();
  }
  DoAfterScroll();
}

// Returns the rows really moved, negative for upward, which can be fewer than asked for at either
// end. BeforeScroll fires even when the data set already stands at that end; AfterScroll does not.
Integer TDataSet::MoveBy(Integer Distance) {
  CheckBrowseMode();
  Integer Result = 0;
  DoBeforeScroll();
  if ((Distance > 0 && !FEOF) || (Distance < 0 && !FBOF)) {
    FBOF = false;
    FEOF = false;
    // Counts how far the window's contents shifted, so that controls can scroll instead of
    // repainting. In a full window of 3 with the last row active, MoveBy(2) gives -2 and the
    // active index stays 2.
    Integer ScrollCount = 0;
    TScopeGuard Scrolled([&] {
      DataEvent(deDataSetScroll, ScrollCount);
      DoAfterScroll();
    });
    while (Distance > 0) {
      if (FActiveRecord < FRecordCount - 1) {
        ++FActiveRecord;
      } else {
        // Read before the fetch, which may itself fill the last free row.
        bool Full = FRecordCount >= FBufferCount;
        if (!GetNextRecord()) {
          FEOF = true;
          break;
        }
        // A window that was not full grew at its end: move onto the new row.
        if (Full)
          --ScrollCount;
        else
          ++FActiveRecord;
      }
      --Distance;
      ++Result;
    }
    while (Distance < 0) {
      if (FActiveRecord > 0) {
        --FActiveRecord;
      } else {
        bool Full = FRecordCount >= FBufferCount;
        // In a window with room, GetPriorRecord has already raised the active index to keep the
        // old row, so stepping it down lands on the new one.
        if (!GetPriorRecord()) {
          FBOF = true;
          break;
        }
        if (Full)
          ++ScrollCount;
        else
          --FActiveRecord;
      }
      ++Distance;
      --Result;
    }
  }
  return Result;
}

void TDataSet::Refresh() {
  CheckBrowseMode();
  DoCallback(FBeforeRefresh);
  // Puts the cursor on the active row first, so that Resync finds the same record again after the
  // refresh if it still exists.
  UpdateCursorPos();
  InternalRefresh();
  Resync({});
  DoCallback(FAfterRefresh);
}

void TDataSet::DisableControls() {
  // Calls may be nested; the outermost one records the state to compare with when controls come
  // back.
  if (FDisableCount == 0) {
    FDisableState = FState;
    FEnableEvent = deDataSetChange;
  }
  ++FDisableCount;
}

void TDataSet::EnableControls() {
  // A surplus call is ignored instead of taking the count below zero. The last matching call
  // reports a changed state first, then sends one refresh for everything missed, which is
  // deLayoutChange if the layout or state changed meanwhile.
  if (FDisableCount == 0) return;
  if (--FDisableCount == 0) {
    if (FDisableState != FState) DataEvent(deUpdateState, 0);
    if (FDisableState != dsInactive && FState != dsInactive) DataEvent(FEnableEvent, 0);
  }
}

// ---------------------------------------------------------------- editing

void TDataSet::CheckOperation(const std::function<void()>& Operation, const TDataSetErrorEvent& ErrorEvent) {
  // Repeats until the operation succeeds or the handler gives up. Without a handler the action
  // stays daFail and the error goes on to the caller; daAbort ends through Abort, and other
  // actions try again. Errors that are not EDatabaseError pass straight through.
  for (;;) {
    try {
      // Inside the loop, because a failed attempt or the handler may have moved the cursor.
      UpdateCursorPos();
      Operation();
      return;
    } catch (EDatabaseError& E) {
      TDataAction Action = daFail;
      if (ErrorEvent) ErrorEvent(this, E, Action);
      if (Action == daFail) throw;
      if (Action == daAbort) Abort();
    }
  }
}

void TDataSet::InitRecord(TRecordBuffer Buffer) {
  InternalInitRecord(Buffer);
  ClearCalcFields(Buffer);
  // bfInserted marks a row the cursor does not hold yet; Insert and Append then adjust the flag or
  // the bookmark to record where it belongs.
  SetBookmarkFlag(Buffer, bfInserted);
}

void TDataSet::BeginInsertAppend() {
  // Pending edits are settled before anything else, and the parent is put into edit state last,
  // after the handlers had their chance to refuse by raising.
  CheckBrowseMode();
  CheckCanModify();
  DoCallback(FBeforeInsert);
  DoBeforeScroll();
  CheckParentState();
}

void TDataSet::EndInsertAppend() {
  // The state must be dsInsert before OnNewRecord fires, so that its handler can assign default
  // values.
  SetState(dsInsert);
  try {
    DoOnNewRecord();
  } catch (...) {
    // A failing handler discards the new row: the state returns to browse and the window is read
    // again from the data.
    UpdateCursorPos();
    SetState(dsBrowse);
    Resync({});
    throw;
  }
  // Defaults set in OnNewRecord do not count as the user's changes, so leaving an untouched new
  // row cancels it instead of posting it.
  FModified = false;
  DataEvent(deDataSetChange, 0);
  DoCallback(FAfterInsert);
  DoAfterScroll();
}

void TDataSet::Insert() {
  BeginInsertAppend();
  // Taken before the buffers move, as the active buffer is the blank new row afterwards.
  TBookmark OldCurrent = GetBookmark();
  // Moves the spare into the active position, which pushes the old active row and those below it
  // down by one. In a full window the last row thereby becomes the spare.
  MoveBuffer(FRecordCount, FActiveRecord);
  TRecordBuffer Buffer = ActiveBuffer();
  InitRecord(Buffer);
  // With no record to stand before, the new row is tied to the beginning of the data; otherwise it
  // carries the bookmark of the record it goes in front of.
  if (FRecordCount == 0)
    SetBookmarkFlag(Buffer, bfBOF);
  else
    SetBookmarkData(Buffer, OldCurrent);
  if (FRecordCount < FBufferCount) ++FRecordCount;
  InternalInsert();
  EndInsertAppend();
}

void TDataSet::Append() {
  BeginInsertAppend();
  // The window is rebuilt at the end of the data, with the new row as its sole record. Its bfEOF
  // flag sends the cursor to the end, so GetPriorRecords fills in the last records above it: a
  // window of 5 shows four of them and the new row at index 4.
  ClearBuffers();
  TRecordBuffer Buffer = FBuffers[0];
  InitRecord(Buffer);
  SetBookmarkFlag(Buffer, bfEOF);
  FRecordCount = 1;
  FBOF = false;
  GetPriorRecords();
  InternalInsert();
  EndInsertAppend();
}

void TDataSet::Edit() {
  // Calling it again while editing is harmless, and that is what lets code ask for edit state
  // without checking first.
  if (FState == dsEdit || FState == dsInsert) return;
  if (FRecordCount == 0) {
    Insert();
    return;
  }
  CheckBrowseMode();
  CheckCanModify();
  DoCallback(FBeforeEdit);
  CheckParentState();
  CheckOperation([this] { InternalEdit(); }, FOnEditError);
  // Calculated values are worked out again for the buffer as InternalEdit left it, before the
  // controls are told.
  GetCalcFields(ActiveBuffer());
  SetState(dsEdit);
  DataEvent(deRecordChange, 0);
  DoCallback(FAfterEdit);
}

void TDataSet::CheckRequiredFields() {
  for (TField* F : *FFields)
    if (F->Required() && !F->ReadOnly() && F->FieldKind() == fkData && F->IsNull()) {
      F->FocusControl();
      DatabaseErrorFmt(SFieldRequired, {F->DisplayName()});
    }
}

// The base step is just this check; an override has to call it to keep the check.
void TDataSet::InternalPost() { CheckRequiredFields(); }

void TDataSet::UpdateRecord() {
  if (FState != dsEdit && FState != dsInsert && FState != dsSetKey) DatabaseError(SNotEditing, this);
  // Lets controls hand over values typed but not yet stored in the fields. With controls disabled
  // the data sources are not notified, so no such values arrive.
  DataEvent(deUpdateRecord, 0);
}

void TDataSet::Post() {
  UpdateRecord();
  if (FState == dsEdit || FState == dsInsert) {
    // Makes nested data sets post first, so that their changes are part of this record when it is
    // written.
    DataEvent(deCheckBrowseMode, 0);
    DoCallback(FBeforePost);
    // If posting fails for good, the error leaves from here with the state unchanged, so the edit
    // is still there to be corrected.
    CheckOperation([this] { InternalPost(); }, FOnPostError);
    SetState(dsBrowse);
    Resync({});
    DoCallback(FAfterPost);
  }
}

void TDataSet::Cancel() {
  if (FState != dsEdit && FState != dsInsert) return;
  DataEvent(deCheckBrowseMode, 0);
  DoCallback(FBeforeCancel);
  // Noted before SetState changes the state. Cancelling an insert moves to another record and
  // fires the scroll events; cancelling an edit stays on the same one.
  bool DoScrollEvents = FState == dsInsert;
  if (DoScrollEvents) DoBeforeScroll();
  UpdateCursorPos();
  InternalCancel();
  SetState(dsBrowse);
  Resync({});
  DoCallback(FAfterCancel);
  if (DoScrollEvents) DoAfterScroll();
}

void TDataSet::Delete() {
  CheckActive();
  // A row still being inserted is not in the data yet, so deleting it means cancelling it.
  if (FState == dsInsert || FState == dsSetKey) {
    Cancel();
    return;
  }
  if (FRecordCount == 0) DatabaseError(SDataSetEmpty, this);
  // Sends just the event and not the full CheckBrowseMode, so an edit in progress on this row is
  // not posted before the row is deleted.
  DataEvent(deCheckBrowseMode, 0);
  DoCallback(FBeforeDelete);
  DoBeforeScroll();
  CheckParentState();
  CheckOperation([this] { InternalDelete(); }, FOnDeleteError);
  SetState(dsBrowse);
  Resync({});
  DoCallback(FAfterDelete);
  DoAfterScroll();
}

void TDataSet::CheckBrowseMode() {
  CheckActive();
  DataEvent(deCheckBrowseMode, 0);
  switch (FState) {
    case dsEdit:
    case dsInsert:
      // Must come before the test of FModified, because values handed over by controls may be what
      // sets it.
      UpdateRecord();
      if (FModified)
        Post();
      else
        Cancel();
      break;
    case dsSetKey: Post(); break;
    default: break;
  }
}

void TDataSet::SetFields(std::initializer_list<Variant> Values) {
  Integer i = 0;
  for (const Variant& V : Values) {
    // Values are matched by position. Surplus values are ignored, and an unassigned one leaves its
    // field alone while Null is stored: three values with the second unassigned set the first and
    // third fields.
    if (i >= FieldCount()) break;
    TField* F = FFields->Fields(i++);
    if (!VarIsEmpty(V)) F->SetAsVariant(V);
  }
}

void TDataSet::InsertRecord(std::initializer_list<Variant> Values) {
  Insert();
  try {
    SetFields(Values);
  } catch (...) {
    // An error while assigning values drops the new row. Post stands outside the try, so after a
    // failed post the data set stays in insert state.
    Cancel();
    throw;
  }
  Post();
}

void TDataSet::AppendRecord(std::initializer_list<Variant> Values) {
  Append();
  try {
    SetFields(Values);
  } catch (...) {
    Cancel();
    throw;
  }
  Post();
}

void TDataSet::ClearFields() {
  if (FState != dsEdit && FState != dsInsert) DatabaseError(SNotEditing, this);
  for (TField* F : *FFields)
    if (F->FieldKind() == fkData) F->SetData(Null());
  DataEvent(deRecordChange, 0);
}

void TDataSet::InternalHandleException() {}

// ---------------------------------------------------------------- calculated fields

void TDataSet::GetCalcFields(TRecordBuffer Buffer) {
  if (FCalcFieldsCount > 0 || FInternalCalcFields || FOnCalcFields) {
    TDataSetState Saved = FState;
    // Assigned directly, because SetState would clear FModified and send an event for what is a
    // passing change.
    FState = dsCalcFields;
    TScopeGuard Restore([&] { FState = Saved; });
    CalculateFields(Buffer);
  }
}

void TDataSet::CalculateFields(TRecordBuffer Buffer) {
  FCalcBuffer = Buffer;
  if (FState != dsInternalCalc) {
    // Old values are cleared and lookups filled in before OnCalcFields runs, so its handler can
    // use the lookup results.
    ClearCalcFields(Buffer);
    for (TField* F : *FFields)
      if (F->FieldKind() == fkLookup) F->CalcLookupValue();
  }
  DoOnCalcFields();
}

void TDataSet::DoOnCalcFields() { DoCallback(FOnCalcFields); }

void TDataSet::DoOnNewRecord() { DoCallback(FOnNewRecord); }

void TDataSet::UpdateCalcFields() {
  // The calculating states are left out so that a field change reported during OnCalcFields does
  // not start the calculation again.
  if (FState != dsSetKey && FState != dsCalcFields && FState != dsInternalCalc && FAutoCalcFields &&
      (FCalcFieldsCount > 0 || FOnCalcFields) && !FBuffers.empty() && FRecordCount > 0)
    GetCalcFields(ActiveBuffer());
}

// ---------------------------------------------------------------- events

void TDataSet::AddDataSource(TDataSource* DataSource) {
  FDataSources.push_back(DataSource);
  // The links of a new source may need a larger window, and removing a source below may allow a
  // smaller one.
  UpdateBufferCount();
}

void TDataSet::RemoveDataSource(TDataSource* DataSource) {
  FDataSources.erase(std::remove(FDataSources.begin(), FDataSources.end(), DataSource), FDataSources.end());
  UpdateBufferCount();
}

void TDataSet::DataEvent(TDataEvent Event, NativeInt Info) {
  bool NotifyDataSources = !(ControlsDisabled() || FState == dsBlockRead);
  switch (Event) {
    case deFieldChange: {
      // For deFieldChange, Info carries the TField pointer; other events use it as a plain number.
      auto* F = reinterpret_cast<TField*>(Info);
      // A change to a calculated or lookup field does not make the record modified.
      if (F->FieldKind() == fkData || F->FieldKind() == fkInternalCalc) FModified = true;
      UpdateCalcFields();
      break;
    }
    case deCheckBrowseMode:
      // Reaches the detail data sets through their master links, which post
      // their edits before the master moves.
      break;
    case deLayoutChange:
      // Remembered so that EnableControls sends the stronger event in place of a plain data
      // change.
      if (ControlsDisabled()) FEnableEvent = deLayoutChange;
      break;
    case deUpdateState:
      // Opening and closing are reported even with controls disabled, as deDisabledStateChange
      // with Info 1 for open and 0 for closed.
      if (ControlsDisabled()) {
        Event = deDisabledStateChange;
        Info = FState != dsInactive ? 1 : 0;
        NotifyDataSources = true;
        FEnableEvent = deLayoutChange;
      }
      break;
    default: break;
  }
  // Pending edits of nested data sets are posted into this record first.
  if (Event == deCheckBrowseMode && !FNestedDataSets.empty()) NotifyNestedDataSets(deCheckBrowseMode);
  if (NotifyDataSources) {
    // The size is read again on each pass, since a handler may add or remove a source.
    for (std::size_t i = 0; i < FDataSources.size(); ++i) FDataSources[i]->DataEvent(Event, Info);
  }
  if ((Event == deDataSetChange || Event == deDataSetScroll) && !FNestedDataSets.empty())
    NotifyNestedDataSets(deParentScroll);
  if (Event == deFieldChange) {
    auto* F = reinterpret_cast<TField*>(Info);
    // The field's own change event comes last, after calculated fields and data sources are up to
    // date.
    if (FState != dsSetKey) F->Change();
  }
}

bool TDataSet::IsLinkedTo(TDataSource* DataSource) const {
  // Follows the chain of masters: a data set linked to one of its own
  // detail sources would loop.
  const TDataSet* DS = this;
  std::vector<const TDataSet*> Seen;
  while (DS) {
    // Returns true as well for a loop that does not pass through DataSource; without the list of
    // those seen, such a loop would never end.
    if (std::find(Seen.begin(), Seen.end(), DS) != Seen.end()) return true;
    Seen.push_back(DS);
    TDataSource* Src = DS->DataSource();
    if (!Src) return false;
    if (Src == DataSource) return true;
    DS = Src->DataSet();
  }
  return false;
}

void TDataSet::SetBlockReadSize(Integer Value) {
  if (Value > 0) {
    CheckActive();
    if (FState != dsBlockRead) {
      // Block reading silences the data sources in DataEvent. A further positive value just
      // changes the size, and 0 or less returns to browse state, where Resync rebuilds the window
      // and refreshes the controls.
      FBlockReadSize = Value;
      SetState(dsBlockRead);
    } else {
      FBlockReadSize = Value;
    }
  } else {
    FBlockReadSize = 0;
    if (FState == dsBlockRead) {
      SetState(dsBrowse);
      Resync({});
    }
  }
}

// ---------------------------------------------------------------- bookmarks

TBookmark TDataSet::GetBookmark() const {
  TBookmark B;
  // An empty bookmark means there is no stored record to return to: the data set is closed or
  // empty, or the active row is newly inserted.
  if (Active() && FRecordCount > 0 && FActiveRecord < FRecordCount && GetBookmarkFlag(ActiveBuffer()) == bfCurrent)
    GetBookmarkData(ActiveBuffer(), B);
  return B;
}

void TDataSet::GotoBookmark(const TBookmark& Bookmark) {
  if (Bookmark.empty()) return;
  CheckBrowseMode();
  if (!BookmarkValid(Bookmark)) DatabaseError(SBookmarkNotFound, this);
  DoBeforeScroll();
  InternalGotoBookmark(Bookmark);
  // rmExact raises if the record cannot be read; rmCenter shows it mid-window, as its old row
  // position means nothing after a jump.
  Resync({rmExact, rmCenter});
  DoAfterScroll();
}

// The base class accepts no bookmark, so GotoBookmark raises for each non-empty one until a
// derived class overrides this.
bool TDataSet::BookmarkValid(const TBookmark&) const { return false; }

Integer TDataSet::CompareBookmarks(const TBookmark& Bookmark1, const TBookmark& Bookmark2) const {
  // An empty bookmark sorts before a non-empty one, and two empty ones are equal.
  if (Bookmark1.empty() && Bookmark2.empty()) return 0;
  if (Bookmark1.empty()) return -1;
  if (Bookmark2.empty()) return 1;
  return Bookmark1 < Bookmark2 ? -1 : (Bookmark1 == Bookmark2 ? 0 : 1);
}

// ---------------------------------------------------------------- filtering and searching

void TDataSet::SetFilterText(const String& Value) {
  if (Value == FFilterText) return;
  // Text and compiled form are kept together, so that a text that fails to compile leaves the
  // former filter fully in force.
  String Old = FFilterText;
  TExprData OldExpr = FFilterExpr;
  FFilterText = Value;
  try {
    CompileFilter();
  } catch (...) {
    FFilterText = Old;
    FFilterExpr = OldExpr;
    throw;
  }
  if (Active() && FFiltered) First();
}

void TDataSet::SetFilteredImpl(bool Value) {
  if (Value == FFiltered) return;
  FFiltered = Value;
  // The window holds rows chosen under the old setting, so it is loaded again from the first
  // record.
  if (Active()) First();
}

void TDataSet::SetFilterOptions(TFilterOptions Value) {
  if (Value == FFilterOptions) return;
  FFilterOptions = Value;
  // The options are passed to the parser, so the expression has to be compiled again.
  CompileFilter();
  if (Active() && FFiltered) First();
}

void TDataSet::SetOnFilterRecord(TFilterRecordEvent V) {
  FOnFilterRecord = std::move(V);
  if (Active() && FFiltered) First();
}

namespace {
// Gives the expression evaluator its values from the data set's fields. FieldNo is the 1-based
// place in FieldList, as FindExprField reports it, and is not the number that BindFields assigns.
class TFieldsExprRecord : public IExprRecord {
 public:
  explicit TFieldsExprRecord(const TDataSet* DS) : FDataSet(DS) {}
  Variant ExprFieldValue(Integer FieldNo) const override {
    return FDataSet->FieldList()->Fields(FieldNo - 1)->Value();
  }

 private:
  const TDataSet* FDataSet;
};
}  // namespace

bool TDataSetExprFieldInfo::FindExprField(const String& Name, String& FieldName, Integer& FieldNo,
                                          TFieldType& DataType) const {
  TField* F = FDataSet->FindField(Name);
  if (!F) return false;
  FieldName = F->FieldName();
  // A compiled filter stores this position, so it fits only the field list it was compiled with;
  // opening the data set compiles the filter again.
  FieldNo = FDataSet->FieldList()->IndexOf(F) + 1;
  DataType = F->DataType();
  return true;
}

void TDataSet::CompileFilter() {
  // Cleared first, so that a blank text or a missing field list leaves no old expression behind.
  FFilterExpr.clear();
  if (Trim(FFilterText).empty()) return;
  // Without fields (a closed data set made in code) the text is checked on open.
  if (FFields->Count() == 0) return;
  TDataSetExprFieldInfo Info(this);
  TExprParser P(&Info, FFilterText, FFilterOptions, {poExtSyntax});
  FFilterExpr = P.FilterData();
}

bool TDataSet::FilterAcceptsBuffer() const {
  if (FFilterExpr.empty()) return true;
  // Reads the values through the fields, so the caller must have pointed them at the record to
  // test, as RecordFilter does with dsFilter and FFilterBuffer.
  TFieldsExprRecord R(this);
  return FilterAccepts(FFilterExpr, R, FFilterOptions);
}

bool TDataSet::RecordFilter(TRecordBuffer Buffer) {
  // Catches a filter text that was set before any fields existed and so could not be compiled
  // then.
  if (FFilterExpr.empty() && !FFilterText.empty() && FFields->Count() > 0) CompileFilter();
  bool Accept = true;
  TDataSetState Saved = SetTempState(dsFilter);
  // Saved and put back instead of cleared, because ScanFor may already be using the filter buffer
  // when a fetch tests a record.
  TRecordBuffer SavedBuf = FFilterBuffer;
  FFilterBuffer = Buffer;
  {
    TScopeGuard Restore([&] {
      FFilterBuffer = SavedBuf;
      RestoreState(Saved);
    });
    Accept = FilterAcceptsBuffer();
    // The handler is asked only about records the text filter let through: it can reject one of
    // these but cannot bring back one already refused.
    if (Accept && FOnFilterRecord) FOnFilterRecord(this, Accept);
  }
  return Accept;
}

bool TDataSet::FindRecord(bool Restart, bool GoForward) {
  // Moves to the next record that passes Filter and OnFilterRecord, whether
  // or not Filtered is set.
  CheckBrowseMode();
  DoBeforeScroll();
  bool OldFiltered = FFiltered;
  FFound = false;
  TBookmark Start = GetBookmark();
  // Set directly, since the property setter would jump to the first record and lose the starting
  // point.
  FFiltered = true;
  {
    TScopeGuard Restore([&] { FFiltered = OldFiltered; });
    UpdateCursorPos();
    if (Restart) {
      if (GoForward)
        InternalFirst();
      else
        InternalLast();
    }
    TRecordBuffer Spare = FBuffers[static_cast<std::size_t>(FRecordCount)];
    if (GetRecord(Spare, GoForward ? gmNext : gmPrior, true) == grOK) {
      FFound = true;
      // Put back before Resync, so that the window fills with the rows the user's own setting
      // allows and not just with matches.
      FFiltered = OldFiltered;
      Resync({rmExact, rmCenter});
    }
  }
  if (!FFound) {
    CursorPosChanged();
    // The window still shows the old row, so the cursor is sent back to it.
    if (!Start.empty() && BookmarkValid(Start)) {
      InternalGotoBookmark(Start);
    }
  } else {
    DoAfterScroll();
  }
  return FFound;
}

bool TDataSet::FindFirst() { return FindRecord(true, true); }
bool TDataSet::FindLast() { return FindRecord(true, false); }
bool TDataSet::FindNext() { return FindRecord(false, true); }
bool TDataSet::FindPrior() { return FindRecord(false, false); }

namespace {
bool KeyMatches(TField* F, const Variant& Key, TLocateOptions Options) {
  Variant V = F->Value();
  // A Null or unassigned key matches Null fields, and a Null field matches no other key.
  if (VarIsNullOrEmpty(Key)) return VarIsNull(V);
  if (VarIsNull(V)) return false;
  if (F->DataType() == ftString || F->DataType() == ftWideString || F->DataType() == ftFixedChar ||
      F->DataType() == ftMemo || F->DataType() == ftWideMemo || F->DataType() == ftGuid || VarIsStr(Key)) {
    String S = F->AsString();
    String K = Key.AsString();
    // Cuts the value to the key's length, counted in characters and not bytes: "Smith" against
    // "Smi" is compared as "Smi". A value shorter than the key is not cut and so does not match.
    if (Options.Contains(loPartialKey) && Utf8Length(S) > Utf8Length(K)) S = Copy(S, 1, Utf8Length(K));
    return Options.Contains(loCaseInsensitive) ? AnsiCompareText(S, K) == 0 : S == K;
  }
  try {
    // Values whose types cannot be compared count as different, so the search goes on.
    return VarCompareValue(V, Key) == vrEqual;
  } catch (EVariantError&) {
    return false;
  }
}
}  // namespace

// Reads from the first record on and compares each one, so the cost grows with the number of
// records. Rows go through the spare buffer, which keeps the window as it was when nothing is
// found.
bool TDataSet::ScanFor(const std::vector<TField*>& Keys, const Variant& KeyValues, TLocateOptions Options,
                       bool Move) {
  std::vector<Variant> Values;
  // One key field may take a plain value; several need an array with exactly one value per field.
  if (Keys.size() == 1 && !VarIsArray(KeyValues)) {
    Values.push_back(KeyValues);
  } else {
    if (!VarIsArray(KeyValues)) DatabaseError(SFieldValueError, this);
    Integer Lo = VarArrayLowBound(KeyValues, 1), Hi = VarArrayHighBound(KeyValues, 1);
    if (Hi - Lo + 1 != Integer(Keys.size())) DatabaseError(SFieldValueError, this);
    for (Integer i = Lo; i <= Hi; ++i) Values.push_back(KeyValues[i]);
  }
  TRecordBuffer Spare = FBuffers[static_cast<std::size_t>(FRecordCount)];
  bool Found = false;
  TDataSetState Saved = SetTempState(dsFilter);
  TRecordBuffer SavedBuf = FFilterBuffer;
  // In dsFilter state the fields read from this buffer, which lets KeyMatches see the scanned
  // record in place of the active one.
  FFilterBuffer = Spare;
  {
    TScopeGuard Restore([&] {
      FFilterBuffer = SavedBuf;
      RestoreState(Saved);
      // The scan has moved the cursor away from the row noted in FCurrentRecord, whichever way it
      // ended.
      CursorPosChanged();
    });
    CursorPosChanged();
    InternalFirst();
    while (GetRecord(Spare, gmNext, true) == grOK) {
      bool All = true;
      for (std::size_t i = 0; i < Keys.size() && All; ++i)
        All = KeyMatches(Keys[i], Values[i], Options);
      if (All) {
        Found = true;
        break;
      }
    }
  }
  if (Found && Move) {
    // The bookmark puts the cursor exactly on the match, where the caller's rmExact Resync expects
    // it.
    TBookmark B;
    GetBookmarkData(Spare, B);
    InternalGotoBookmark(B);
  }
  return Found;
}

bool TDataSet::Locate(const String& KeyFields, const Variant& KeyValues, TLocateOptions Options) {
  CheckBrowseMode();
  std::vector<TField*> Keys;
  GetFieldList(Keys, KeyFields);
  if (Keys.empty()) DatabaseErrorFmt(SFieldNotFound, {KeyFields}, this);
  DoBeforeScroll();
  bool Found = ScanFor(Keys, KeyValues, Options, true);
  // Without a match the active row stays as it was and AfterScroll does not fire, although
  // BeforeScroll already has.
  if (Found) {
    Resync({rmExact, rmCenter});
    DoAfterScroll();
  }
  return Found;
}

Variant TDataSet::Lookup(const String& KeyFields, const Variant& KeyValues, const String& ResultFields) {
  CheckBrowseMode();
  std::vector<TField*> Keys;
  GetFieldList(Keys, KeyFields);
  std::vector<TField*> Results;
  GetFieldList(Results, ResultFields);
  if (Keys.empty()) DatabaseErrorFmt(SFieldNotFound, {KeyFields}, this);
  // The false argument leaves the cursor without a move to the match, so the active row does not
  // change and no scroll events fire. No match gives Null.
  if (!ScanFor(Keys, KeyValues, {}, false)) return Null();
  // The matching record is still in the spare buffer; read it there.
  TDataSetState Saved = SetTempState(dsFilter);
  TRecordBuffer SavedBuf = FFilterBuffer;
  // FRecordCount has not changed since the scan, so this index still names the buffer the match
  // was read into.
  FFilterBuffer = FBuffers[static_cast<std::size_t>(FRecordCount)];
  Variant R;
  {
    TScopeGuard Restore([&] {
      FFilterBuffer = SavedBuf;
      RestoreState(Saved);
    });
    // One result field gives its plain value; otherwise the values come as an array in the order
    // of the names.
    if (Results.size() == 1)
      R = Results[0]->Value();
    else {
      std::vector<Variant> V;
      for (TField* F : Results) V.push_back(F->Value());
      R = VarArrayOf(V);
    }
  }
  return R;
}

}  // namespace vx

// ---------------------------------------------------------------------------
// Published properties

namespace vx {

VX_ENUM_NAMES(TFilterOption, foCaseInsensitive, foNoPartialCompare)

// What the class library's data sets publish in common.
VX_PUBLISHED(TDataSet) {
  // While a stream is being read this goes to SetActive, which just remembers the value until
  // Loaded.
  Prop("Active", &TDataSet::Active, &TDataSet::SetActive).Default(false);
  Prop("AutoCalcFields", &TDataSet::AutoCalcFields, &TDataSet::SetAutoCalcFields).Default(true);
  Prop<String>("Filter", &TDataSet::Filter, &TDataSet::SetFilter);
  Prop("Filtered", &TDataSet::Filtered, &TDataSet::SetFiltered).Default(false);
  Prop("FilterOptions", &TDataSet::FilterOptions, &TDataSet::SetFilterOptions).Default(TFilterOptions{});
  Event<TDataSetNotifyEvent>("BeforeOpen", &TDataSet::BeforeOpen, &TDataSet::SetBeforeOpen);
  Event<TDataSetNotifyEvent>("AfterOpen", &TDataSet::AfterOpen, &TDataSet::SetAfterOpen);
  Event<TDataSetNotifyEvent>("BeforeClose", &TDataSet::BeforeClose, &TDataSet::SetBeforeClose);
  Event<TDataSetNotifyEvent>("AfterClose", &TDataSet::AfterClose, &TDataSet::SetAfterClose);
  Event<TDataSetNotifyEvent>("BeforeInsert", &TDataSet::BeforeInsert, &TDataSet::SetBeforeInsert);
  Event<TDataSetNotifyEvent>("AfterInsert", &TDataSet::AfterInsert, &TDataSet::SetAfterInsert);
  Event<TDataSetNotifyEvent>("BeforeEdit", &TDataSet::BeforeEdit, &TDataSet::SetBeforeEdit);
  Event<TDataSetNotifyEvent>("AfterEdit", &TDataSet::AfterEdit, &TDataSet::SetAfterEdit);
  Event<TDataSetNotifyEvent>("BeforePost", &TDataSet::BeforePost, &TDataSet::SetBeforePost);
  Event<TDataSetNotifyEvent>("AfterPost", &TDataSet::AfterPost, &TDataSet::SetAfterPost);
  Event<TDataSetNotifyEvent>("BeforeCancel", &TDataSet::BeforeCancel, &TDataSet::SetBeforeCancel);
  Event<TDataSetNotifyEvent>("AfterCancel", &TDataSet::AfterCancel, &TDataSet::SetAfterCancel);
  Event<TDataSetNotifyEvent>("BeforeDelete", &TDataSet::BeforeDelete, &TDataSet::SetBeforeDelete);
  Event<TDataSetNotifyEvent>("AfterDelete", &TDataSet::AfterDelete, &TDataSet::SetAfterDelete);
  Event<TDataSetNotifyEvent>("BeforeScroll", &TDataSet::BeforeScroll, &TDataSet::SetBeforeScroll);
  Event<TDataSetNotifyEvent>("AfterScroll", &TDataSet::AfterScroll, &TDataSet::SetAfterScroll);
  Event<TDataSetNotifyEvent>("BeforeRefresh", &TDataSet::BeforeRefresh, &TDataSet::SetBeforeRefresh);
  Event<TDataSetNotifyEvent>("AfterRefresh", &TDataSet::AfterRefresh, &TDataSet::SetAfterRefresh);
  Event<TDataSetNotifyEvent>("OnCalcFields", &TDataSet::OnCalcFields, &TDataSet::SetOnCalcFields);
  // The three error events are the handlers that CheckOperation consults, and the action they set
  // decides between failing, aborting and trying again.
  Event<TDataSetErrorEvent>("OnDeleteError", &TDataSet::OnDeleteError, &TDataSet::SetOnDeleteError);
  Event<TDataSetErrorEvent>("OnEditError", &TDataSet::OnEditError, &TDataSet::SetOnEditError);
  Event<TFilterRecordEvent>("OnFilterRecord", &TDataSet::OnFilterRecord, &TDataSet::SetOnFilterRecord);
  Event<TDataSetNotifyEvent>("OnNewRecord", &TDataSet::OnNewRecord, &TDataSet::SetOnNewRecord);
  Event<TDataSetErrorEvent>("OnPostError", &TDataSet::OnPostError, &TDataSet::SetOnPostError);
}

}  // namespace vx
