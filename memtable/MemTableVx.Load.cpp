// Loading and saving of the in-memory data set: copying records from and
// to other data sets, the record store's component stream in files and
// streams, creating the table from its fields, showing another table's
// store, and the form-streaming hooks that keep the data in the form.

#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DBConsts.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StoreFiles.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/UtilWindow.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowManager.h"

namespace vx {

TWriteDataSetToMemTableProcVx& WriteDataSetToMemTableHookVx() {
  static auto* Proc = new TWriteDataSetToMemTableProcVx;
  return *Proc;
}

namespace {

bool IsAutoIncField(const TField* F) {
  return F->AutoGenerateValue() == arAutoInc || dynamic_cast<const TAutoIncField*>(F) != nullptr;
}

// The types a record store can hold; the others have no data-field class.
bool IsStorableType(TFieldType T) {
  switch (T) {
    case ftCursor: case ftArray: case ftReference: case ftDataSet: case ftConnection: case ftParams: case ftStream:
    case ftObject:
      return false;
    default: return T <= ftSingle;
  }
}

// Drops, from the last to the first, the definitions of types a store
// cannot hold; the children of those kept are pruned the same way.
void PruneFieldDefs(TFieldDefs* Defs) {
  for (Integer I = Defs->Count(); I-- > 0;) {
    TFieldDef* D = Defs->Items(I);
    if (!IsStorableType(D->DataType()))
      delete D;
    else if (D->HasChildDefs())
      PruneFieldDefs(D->ChildDefs());
  }
}

// Whether Other shows the records of Table's store: copying into the store
// would then first destroy what is to be copied.
bool SharesStore(const TCustomMemTableVx* Table, const TDataSet* Other) {
  const auto* M = dynamic_cast<const TCustomMemTableVx*>(Other);
  return M && M->ShownMemTableData() == Table->ShownMemTableData();
}

}  // namespace

void AssignRecord(TDataSet* Source, TDataSet* Dest) {
  for (TField* F : *Dest->Fields())
    if (F->FieldNo() > 0)
      if (TField* S = Source->FindField(F->FieldName())) F->SetAsVariant(S->AsVariant());
}

TMemTableDataVx* TCustomMemTableVx::ShownMemTableData() const {
  return FExternalMemData ? FExternalMemData->FInternMemTableData.get() : FInternMemTableData.get();
}

// ---------------------------------------------------------------------------
// Copying from other data sets

Integer TCustomMemTableVx::LoadFromDataSet(TDataSet* Source, Integer RecordCount, TLoadMode Mode,
                                           bool UseCachedUpdates) {
  Integer Result = 0;
  const TWriteDataSetToMemTableProcVx& Write = WriteDataSetToMemTableHookVx();
  if (Source && Source != this && Write && Write(Source, this, RecordCount, Mode, UseCachedUpdates, Result))
    return Result;
  return DefaultLoadFromDataSet(Source, RecordCount, Mode, UseCachedUpdates);
}

Integer TCustomMemTableVx::DefaultLoadFromDataSet(TDataSet* Source, Integer RecordCount, TLoadMode Mode,
                                                  bool UseCachedUpdates) {
  if (!Source || Source == this || SharesStore(this, Source)) return 0;
  const bool SourceWasActive = Source->Active();
  Source->DisableControls();
  TScopeGuard SourceBack([&] {
    if (!SourceWasActive) Source->Close();
    Source->EnableControls();
  });
  DisableControls();
  TScopeGuard TableBack([this] { EnableControls(); });
  Source->Open();
  Source->CheckBrowseMode();
  Source->UpdateCursorPos();

  TMemTableDataVx* Store = ShownMemTableData();
  if (Mode == lmCopy || Mode == lmCopyStructureOnly) {
    Close();
    Store->DestroyTable();
    Store->DataStruct()->BuildStructFromFields(Source->Fields());
    FieldDefs()->SetUpdated(false);
    FieldDefs()->Update();
  }
  if (Mode == lmCopyStructureOnly) return 0;

  if (!Active()) Open();
  CheckBrowseMode();
  if (RecordCount <= 0) Source->First();
  if (Source->IsEmpty() || Source->Eof()) return 0;

  // Field names are resolved once; only the change path looks them up per record.
  std::vector<Integer> Map;
  Map.reserve(static_cast<std::size_t>(FieldCount()));
  for (TField* F : *Fields()) {
    TField* S = Source->FindField(F->FieldName());
    Map.push_back(S ? S->Index() : -1);
  }

  const bool AsChanges = UseCachedUpdates && CachedUpdates();
  TRecordsListVx* List = Store->RecordsList();
  Integer Count = 0;
  {
    TScopeGuard ToFirst([this] { First(); });
    if (!AsChanges) List->BeginUpdate();
    TScopeGuard CloseBracket([&] {
      if (!AsChanges) List->EndUpdate();
    });
    while (!Source->Eof()) {
      if (AsChanges) {
        Append();
        try {
          for (TField* F : *Fields()) {
            if (F->FieldNo() <= 0) continue;
            if (Mode == lmAppend && IsAutoIncField(F)) continue;
            if (TField* S = Source->FindField(F->FieldName())) F->SetAsVariant(S->AsVariant());
          }
          Post();
        } catch (...) {
          Cancel();
          throw;
        }
      } else {
        std::unique_ptr<TMemoryRecordVx> R = FRecordsView->NewRecord();
        for (TField* F : *Fields()) {
          if (F->FieldNo() <= 0) continue;
          const Integer Slot = F->FieldNo() - 1;
          if (Mode == lmAppend && IsAutoIncField(F))
            R->SetDataValue(Slot, dvvValueVx, Variant(static_cast<Integer>(Store->AutoIncrement()->Promote())));
          else if (const Integer S = Map[static_cast<std::size_t>(F->Index())]; S != -1)
            R->SetDataValue(Slot, dvvValueVx, Source->Fields()->Fields(S)->AsVariant());
        }
        List->FetchRecord(std::move(R));
      }
      ++Count;
      if (RecordCount > 0 && Count >= RecordCount) break;
      Source->Next();
    }
  }
  return Count;
}

Integer TCustomMemTableVx::LoadFromMemTableVx(TCustomMemTableVx* Source, Integer RecordCount, TLoadMode Mode,
                                              TMemTableLoadOptionsVx LoadOptions) {
  if (!Source || Source == this || SharesStore(this, Source)) return 0;
  const bool WasActive = Active();
  DisableControls();
  TScopeGuard TableBack([this] { EnableControls(); });

  TMemTableDataVx* Store = ShownMemTableData();
  TMemTableDataVx* SourceStore = Source->ShownMemTableData();
  if (Mode == lmCopy || Mode == lmCopyStructureOnly) {
    Close();
    Store->DestroyTable();
    Store->DataStruct()->Assign(SourceStore->DataStruct());
    for (TField* F : *Source->Fields())
      if (TMTDataFieldVx* D = Store->DataStruct()->FindField(F->FieldName())) {
        D->SetDisplayLabel(F->DisplayLabel());
        D->SetAlignment(F->Alignment());
        D->SetVisible(F->Visible());
      }
  }

  // The source records in the order they are copied: the whole store, the
  // tree's filter-passing nodes, or the view.
  std::vector<TMemoryRecordVx*> Recs;
  if (Mode != lmCopyStructureOnly) {
    TRecordsViewVx* V = Source->RecordsView();
    if (LoadOptions.Contains(tloDisregardFilterVx)) {
      TRecordsListVx* L = SourceStore->RecordsList();
      for (Integer I = 0; I < L->Count(); ++I)
        if (TMemoryRecordVx* R = L->Rec(I)) Recs.push_back(R);
    } else if (V->ViewAsTreeList()) {
      for (Integer I = 0; I < V->AccountableItemsCount(); ++I)
        if (TMemoryRecordVx* R = V->AccountableRecord(I)) Recs.push_back(R);
    } else {
      for (Integer I = 0; I < V->Count(); ++I) Recs.push_back(V->Rec(I));
    }
    if (RecordCount > 0) {
      // From the source's current record; a source without one gives nothing.
      TMTRecBuf* B = nullptr;
      TMemoryRecordVx* Current = Source->Active() && Source->GetActiveRecBuf(B, true) && B ? B->MemRec : nullptr;
      const auto At = Current ? std::find(Recs.begin(), Recs.end(), Current) : Recs.end();
      if (At == Recs.end()) {
        Recs.clear();
      } else {
        Recs.erase(Recs.begin(), At);
        if (static_cast<Integer>(Recs.size()) > RecordCount) Recs.resize(static_cast<std::size_t>(RecordCount));
      }
    }
  }

  // In lmAppend the fields are matched by name once.
  TMTDataStructVx* SourceStruct = SourceStore->DataStruct();
  std::vector<Integer> Target(static_cast<std::size_t>(SourceStruct->Count()));
  for (Integer K = 0; K < SourceStruct->Count(); ++K)
    Target[static_cast<std::size_t>(K)] =
        Mode == lmAppend ? Store->DataStruct()->FieldIndex(SourceStruct->DataFields(K)->GetFieldName()) : K;

  const bool AsChanges = LoadOptions.Contains(tloUseCachedUpdatesVx);
  TRecordsListVx* List = Store->RecordsList();
  Integer Count = 0;
  {
    List->BeginUpdate();
    TScopeGuard CloseBracket([List] { List->EndUpdate(); });
    for (TMemoryRecordVx* Src : Recs) {
      std::unique_ptr<TMemoryRecordVx> R = List->NewRecord();
      for (Integer K = 0; K < SourceStruct->Count(); ++K)
        if (const Integer T = Target[static_cast<std::size_t>(K)]; T >= 0)
          R->SetDataValue(T, dvvValueVx, Src->GetDataValue(K, dvvValueVx));
      if (AsChanges)
        FRecordsView->AddRecord(std::move(R));
      else
        List->FetchRecord(std::move(R));
      ++Count;
    }
  }

  if (LoadOptions.Contains(tloOpenOnLoad))
    Open();
  else if (Active() != WasActive)
    SetActive(WasActive);
  if (Active())
    for (TField* F : *Source->Fields())
      if (TField* Mine = FindField(F->FieldName())) Mine->SetIndex(F->Index());
  return Count;
}

Integer TCustomMemTableVx::SaveToDataSet(TDataSet* Dest, Integer RecordCount) {
  if (!Dest || Dest == this) return 0;
  CheckBrowseMode();
  UpdateCursorPos();
  Dest->DisableControls();
  DisableControls();
  TScopeGuard Back([&] {
    EnableControls();
    Dest->EnableControls();
  });
  if (!Dest->Active())
    Dest->Open();
  else
    Dest->CheckBrowseMode();
  if (RecordCount <= 0) First();
  Integer Count = 0;
  TScopeGuard DestToFirst([Dest] { Dest->First(); });
  while (!Eof()) {
    Dest->Append();
    try {
      AssignRecord(this, Dest);
      Dest->Post();
    } catch (...) {
      Dest->Cancel();
      throw;
    }
    ++Count;
    if (RecordCount > 0 && Count >= RecordCount) break;
    Next();
  }
  return Count;
}

// ---------------------------------------------------------------------------
// Streams and files

void TCustomMemTableVx::SaveToStream(TStream* Stream, TDfmStreamFormatVx Format) {
  TMemTableDataVx* Store = FInternMemTableData.get();
  Store->SetStoreStructInStream(true);
  Store->SetStoreRecordsInStream(true);
  if (Format == dfmTextVx) {
    TMemoryStream Bin;
    WriteComponent(Bin, Store);
    Bin.SetPosition(0);
    ObjectBinaryToText(&Bin, Stream);
  } else {
    WriteComponent(*Stream, Store);
  }
}

namespace {

// A stream may read and still not make a table: without data fields, or with
// a field that has no name or the name of another.
void CheckLoadedStruct(TMTDataStructVx* Struct, TComponent* Table) {
  if (Struct->Count() == 0) DatabaseError(SMemTableNoData, Table);
  for (Integer I = 0; I < Struct->Count(); ++I) {
    const String Name = Struct->DataFields(I)->GetFieldName();
    if (Name.empty()) DatabaseError(SFieldNameMissing, Table);
    for (Integer J = 0; J < I; ++J)
      if (AnsiSameText(Struct->DataFields(J)->GetFieldName(), Name)) DatabaseErrorFmt(SDuplicateFieldName, {Name}, Table);
  }
}

// The store's own component stream, structure and records, whatever its
// stream flags say; they are kept.
void WriteWholeStore(TMemTableDataVx* Store, TStream& Stream) {
  const bool Struct = Store->StoreStructInStream(), Records = Store->StoreRecordsInStream();
  Store->SetStoreStructInStream(true);
  Store->SetStoreRecordsInStream(true);
  TScopeGuard Back([&] {
    Store->SetStoreStructInStream(Struct);
    Store->SetStoreRecordsInStream(Records);
  });
  WriteComponent(Stream, Store);
}

}  // namespace

void TCustomMemTableVx::LoadFromStream(TStream* Stream) {
  const bool WasActive = Active();
  const TStreamOriginalFormat Format = TestStreamFormat(Stream);
  if (Format == sofUnknown) throw Exception(SInvalidStreamFormatVx);
  // The bytes are kept in memory so that they can be read twice: once into
  // a scratch store, which must succeed before the table is touched, then
  // into the table's own store.
  TMemoryStream Bin;
  if (Format == sofText || Format == sofUTF8Text) {
    ObjectTextToBinary(Stream, &Bin);
  } else {
    Bin.CopyFrom(Stream, Stream->Size() - Stream->Position());
  }
  {
    std::unique_ptr<TMemTableDataVx> Scratch = CreateMemTableData();
    Scratch->SetName(FInternMemTableData->Name());
    Bin.SetPosition(0);
    ReadComponent(Bin, Scratch.get());
    CheckLoadedStruct(Scratch->DataStruct(), this);
  }
  // What the table held comes back if opening the new data fails (persistent
  // fields that the new structure lacks, say). Values no stream carries (live
  // interfaces) leave the table without that way back.
  TMemoryStream Old;
  bool HasOld = true;
  try {
    WriteWholeStore(FInternMemTableData.get(), Old);
  } catch (const Exception&) {
    HasOld = false;
  }
  const Integer OldRecNo = WasActive ? RecNo() : -1;
  try {
    DestroyTable();
    Bin.SetPosition(0);
    ReadComponent(Bin, FInternMemTableData.get());
    SetActive(WasActive);
  } catch (...) {
    if (HasOld) RestoreStore(Old, WasActive, OldRecNo);
    throw;
  }
}

// Puts back a store that WriteWholeStore wrote, where a load failed half-way;
// a second failure must not replace the first error.
void TCustomMemTableVx::RestoreStore(TMemoryStream& Old, bool WasActive, Integer OldRecNo) noexcept {
  try {
    DestroyTable();
    Old.SetPosition(0);
    ReadComponent(Old, FInternMemTableData.get());
    SetActive(WasActive);
    if (WasActive && OldRecNo > 0) SetRecNo(OldRecNo);
  } catch (...) {
  }
}

void TCustomMemTableVx::SaveToFile(const String& FileName, TDfmStreamFormatVx Format) {
  WriteFileAtomically(FileName, [&](TStream* Writer) { SaveToStream(Writer, Format); });
}

void TCustomMemTableVx::LoadFromFile(const String& FileName) {
  TFileStream File(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&File);
}

// ---------------------------------------------------------------------------
// Structure

void TCustomMemTableVx::CreateDataSet() {
  CheckInactive();
  if (FieldCount() > 0) {
    FieldDefs()->Clear();
    InitFieldDefsFromFields();
  }
  FInternMemTableData->DestroyTable();
  FInternMemTableData->DataStruct()->BuildStructFromFieldDefs(FieldDefs());
  SetExtraStructParams();
  CreateIndexesFromDefs();
  Open();
}

void TCustomMemTableVx::SetExtraStructParams() {
  TMTDataStructVx* S = FInternMemTableData->DataStruct();
  for (Integer I = 0; I < S->Count(); ++I)
    if (S->DataFields(I)->GetFieldName() == FAutoIncrementFieldName) S->DataFields(I)->SetAutoIncrement(true);
}

void TCustomMemTableVx::InitFieldDefsFromFields() {
  if (FieldDefs()->Count() > 0) return;
  FAutoIncrementFieldName.clear();
  const auto Stored = [](const TField* F) { return F->FieldKind() == fkData || F->FieldKind() == fkInternalCalc; };
  for (TField* F : *Fields())
    if (Stored(F) && !IsStorableType(F->DataType())) DatabaseErrorFmt(SUnknownFieldType, {F->DisplayName()}, this);
  for (TField* F : *Fields())
    if (F->AutoGenerateValue() == arAutoInc) FAutoIncrementFieldName = F->FieldName();
  FieldDefs()->BeginUpdate();
  TScopeGuard EndDefs([this] { FieldDefs()->EndUpdate(); });
  for (TField* F : *Fields()) {
    if (!Stored(F)) continue;
    // Named after the field itself, so that the persistent field binds to it.
    TFieldDef* D = FieldDefs()->AddFieldDef();
    D->SetName(F->FieldName());
    D->SetDataType(F->DataType());
    D->SetSize(F->Size());
    TFieldAttributes A;
    if (F->Required()) A.Include(faRequired);
    if (F->ReadOnly()) A.Include(faReadonly);
    D->SetAttributes(A);
    if (F->DataType() == ftBCD)
      if (auto* B = dynamic_cast<TBCDField*>(F)) D->SetPrecision(B->Precision());
    if (F->DataType() == ftFMTBcd)
      if (auto* B = dynamic_cast<TFMTBCDField*>(F)) D->SetPrecision(B->Precision());
  }
}

void TCustomMemTableVx::CopyStructure(TDataSet* Source) {
  CheckInactive();
  for (Integer I = FieldCount(); I-- > 0;) delete Fields()->Fields(I);
  FieldDefs()->Clear();
  if (!Source) return;
  Source->FieldDefs()->Update();
  FieldDefs()->Assign(Source->FieldDefs());
  PruneFieldDefs(FieldDefs());
}

void TCustomMemTableVx::DefChanged(TObject*) { FStoreDefs = true; }

TFieldClass TCustomMemTableVx::GetFieldClass(TFieldType FieldType) const {
  if (FieldType == ftUnknown) return TRefObjectField::StaticClass();
  return TDataSet::GetFieldClass(FieldType);
}

void TCustomMemTableVx::BindCalFields() {
  FCalcFieldIndexes.assign(static_cast<std::size_t>(FieldCount()), -1);
  Integer N = 0;
  for (Integer I = 0; I < FieldCount(); ++I) {
    const TFieldKind K = Fields()->Fields(I)->FieldKind();
    if (K == fkCalculated || K == fkLookup) FCalcFieldIndexes[static_cast<std::size_t>(I)] = N++;
  }
  FHasCalcOrLookupFields = N > 0;
  // Without such fields a record has no lookup values: the view's passes
  // then ask for none.
  if (FHasCalcOrLookupFields)
    FRecordsView->SetOnCalcLookupBuffer([this](TMemoryRecordVx* R, TMemRecViewVx* RV) { MTCalcLookupBuffer(R, RV); });
  else
    FRecordsView->SetOnCalcLookupBuffer(nullptr);
}

// ---------------------------------------------------------------------------
// Another table's records

void TCustomMemTableVx::SetExternalMemData(TCustomMemTableVx* Value) {
  if (Value == FExternalMemData) return;
  if (Value == this) throw Exception(SCircularDataLinkVx);
  if (Value && DataDriver()) throw Exception(SExternalMemDataWithDriverVx);
  const bool WasActive = Active();
  if (!ComponentState().Contains(csLoading)) Close();
  if (FExternalMemData) FExternalMemData->RemoveFreeNotification(this);
  FRecordsView->SetMemTableData(Value ? Value->FInternMemTableData.get() : FInternMemTableData.get());
  if (Value) Value->FreeNotification(this);
  FExternalMemData = Value;
  if (WasActive && !ComponentState().Contains(csDestroying)) Open();
}

void TCustomMemTableVx::ExternalMemDataRemoved() {
  // Notifications must not raise.
  try {
    Close();
  } catch (...) {
  }
  FRecordsView->SetMemTableData(FInternMemTableData.get());
  FExternalMemData = nullptr;
}

// ---------------------------------------------------------------------------
// Form streaming

void TCustomMemTableVx::GetChildren(TGetChildProc Proc, TComponent* Root) {
  TDataSet::GetChildren(Proc, Root);
  TMemTableDataVx* Store = FInternMemTableData.get();
  if (!DataDriver() && !FExternalMemData && !Store->IsEmpty()) {
    Store->SetStoreStructInStream(true);
    Store->SetStoreRecordsInStream(true);
    Proc(Store);
    return;
  }
  if (DataDriver() && !FExternalMemData && FOptions.Contains(mtoPersistentStructVx)) {
    // The driver brings the records; the form keeps the structure.
    Store->SetStoreStructInStream(true);
    Store->SetStoreRecordsInStream(false);
    Proc(Store);
    return;
  }
  Store->SetStoreStructInStream(true);
  Store->SetStoreRecordsInStream(true);
}

void TCustomMemTableVx::ReadState(TReader* Reader) {
  const TCreateComponentEvent OldCreate = Reader->OnCreateComponent();
  const TAncestorNotFoundEvent OldAncestor = Reader->OnAncestorNotFound();
  TScopeGuard Restore([&] {
    Reader->SetOnCreateComponent(OldCreate);
    Reader->SetOnAncestorNotFound(OldAncestor);
  });
  Reader->SetOnCreateComponent(
      [this](TReader* R, TClass C, TComponent*& Component) { CreateComponent(R, C, Component); });
  Reader->SetOnAncestorNotFound([this](TReader* R, const String& Name, TClass C, TComponent*& Component) {
    AncestorNotFound(R, Name, C, Component);
  });
  TDataSet::ReadState(Reader);
}

void TCustomMemTableVx::CreateComponent(TReader*, TClass ComponentClass, TComponent*& Component) {
  if (ComponentClass && ComponentClass->InheritsFrom(TMemTableDataVx::StaticClass()))
    Component = FInternMemTableData.get();
}

void TCustomMemTableVx::AncestorNotFound(TReader* Reader, const String& ComponentName, TClass,
                                         TComponent*& Component) {
  if (ComponentName == "MemTableData" && Reader->LookupRoot()) Component = FInternMemTableData.get();
}

// ---------------------------------------------------------------------------
// Deferred opening at design time

void TCustomMemTableVx::Loaded() {
  {
    FInLoaded = true;
    TScopeGuard Done([this] { FInLoaded = false; });
    TDataSet::Loaded();
  }
  // A tree mode stored as active is applied once the fields are there.
  if (FTreeList->FLoadingActive) {
    FTreeList->FLoadingActive = false;
    FTreeList->SetActive(true);
  }
}

void TCustomMemTableVx::SetActive(bool Value) {
  if (Value && !ComponentState().Contains(csReading) && !Active() && FInLoaded &&
      ComponentState().Contains(csDesigning)) {
    // Opening waits until the form has finished loading.
    if (!FDeferredOpenWnd)
      FDeferredOpenWnd = AllocateHWnd([this](TMessage& Message) {
        if (Message.Msg == WM_USER)
          DoDeferredOpen();
        else
          Message.Result = DefWindowProc(FDeferredOpenWnd, Message.Msg, Message.WParam, Message.LParam);
      });
    PostMessage(FDeferredOpenWnd, WM_USER, 0, 0);
    return;
  }
  TDataSet::SetActive(Value);
}

void TCustomMemTableVx::DoDeferredOpen() {
  try {
    // A driver whose connection is postponed opens the table once connected.
    if (DataDriver() && DataDriver()->ConnectionIsPostponed())
      DataDriver()->AddPostponedActivationDataSet(this);
    else
      SetActive(true);
  } catch (Exception&) {
    if (!ApplicationHandleException()) throw;
    ApplicationHandleException()(this);
  }
}

}  // namespace vx
