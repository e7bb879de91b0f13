// Editing of the in-memory data set: the framework's insert, edit, post,
// cancel and delete carried into the record store.

#include "memtable/MemTableVx.h"

namespace vx {

void TCustomMemTableVx::SetReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  FReadOnly = Value;
  DataEvent(deDataSetChange, 0);
}

void TCustomMemTableVx::InternalInsert() {
  TMTRecBuf* B = BufferToRecBuf(ActiveBuffer());
  if (B && B->BookmarkFlag == bfEOF) FInstantReadCurRowNum = FRecordsView->Count();
}

void TCustomMemTableVx::InternalEdit() {
  if (TMTRecBuf* B = BufferToRecBuf(ActiveBuffer())) B->NeedUpdateCalcFields = true;
}

void TCustomMemTableVx::DoOnNewRecord() {
  for (TField* F : *Fields())
    if (!F->DefaultExpression().empty() && F->CanModify()) F->SetText(F->DefaultExpression());
  TDataSet::DoOnNewRecord();
}

void TCustomMemTableVx::InternalPost() {
  TDataSet::InternalPost();
  InRecordsViewUpdate([this] {
    UpdateCursorPos();
    TMTRecBuf* B = BufferToRecBuf(ActiveBuffer());
    if (State() == dsEdit) {
      TMemoryRecordVx* Rec = FRecordsView->Rec(FRecordPos);
      const Integer N = Rec->DataStruct()->Count();
      std::vector<Variant> Before(static_cast<std::size_t>(N));
      for (Integer I = 0; I < N; ++I) Before[static_cast<std::size_t>(I)] = Rec->GetDataValue(I, dvvValueVx);
      Rec->Edit();
      try {
        SetMemoryRecordData(B, Rec);
        Rec->Post();
      } catch (...) {
        // A refused post (a unique index, say) leaves the record as it was.
        if (Rec->EditState() == resEditVx) Rec->Cancel();
        throw;
      }
      if (!FCachedUpdates) {
        try {
          InternalApplyUpdates(ShownMemTableData(), -1);
        } catch (...) {
          // The store must not keep values that were refused: put the
          // record back; the edit buffer keeps the user's values.
          Rec->Edit();
          for (Integer I = 0; I < N; ++I) Rec->SetDataValue(I, dvvValueVx, Before[static_cast<std::size_t>(I)]);
          Rec->Post();
          FRecordsView->MergeChangeLog();
          FRecordPos = FRecordsView->IndexOfRec(Rec);
          throw;
        }
      }
      FRecordPos = FRecordsView->IndexOfRec(Rec);
    } else {
      InternalAddRecord(ActiveBuffer(), B->BookmarkFlag == bfEOF);
    }
  });
}

void TCustomMemTableVx::InternalAddRecord(TRecordBuffer Buffer, bool Append) {
  TMTRecBuf* B = BufferToRecBuf(Buffer);
  std::unique_ptr<TMemoryRecordVx> Owned = FRecordsView->NewRecord();
  TMemoryRecordVx* Rec = Owned.get();
  SetMemoryRecordData(B, Rec);
  if (Append) {
    FRecordsView->AddRecord(std::move(Owned));
  } else {
    FRecordsView->InsertRecord(FRecordPos < 0 ? 0 : FRecordPos, std::move(Owned));
    if (!FCachedUpdates) {
      try {
        InternalApplyUpdates(ShownMemTableData(), -1);
      } catch (...) {
        // Without a change log the refused record is taken out again.
        FRecordsView->CancelUpdates();
        if (Rec->Attached()) ShownMemTableData()->RecordsList()->DeleteRecord(Rec->Index());
        throw;
      }
    }
  }
  ApplyNewTreeNodeState(B, Rec);
  FRecordPos = FRecordsView->IndexOfRec(Rec);
}

void TCustomMemTableVx::InternalCancel() {
  InRecordsViewUpdate([this] {
    if (State() == dsEdit && FRecordPos >= 0 && FRecordPos < FRecordsView->Count()) {
      TMemoryRecordVx* Rec = FRecordsView->Rec(FRecordPos);
      if (Rec->EditState() == resEditVx) Rec->Cancel();
    }
    if (!FCachedUpdates && ShownMemTableData()->RecordsList()->HasCachedChanges()) FRecordsView->CancelUpdates();
  });
  if (State() == dsEdit)
    if (TMTRecBuf* B = BufferToRecBuf(ActiveBuffer())) B->UseMemRec = B->MemRec != nullptr;
}

void TCustomMemTableVx::InternalDelete() {
  // The framework's Delete asks nobody; a read-only table refuses here.
  CheckCanModify();
  InRecordsViewUpdate([this] {
    TMemoryRecordVx* Rec = FRecordsView->Rec(FRecordPos);
    const Integer StorePos = Rec->Index();
    const Integer N = Rec->DataStruct()->Count();
    std::vector<Variant> Values(static_cast<std::size_t>(N));
    for (Integer I = 0; I < N; ++I) Values[static_cast<std::size_t>(I)] = Rec->GetDataValue(I, dvvValueVx);
    FRecordsView->DeleteRecord(FRecordPos);
    if (!FCachedUpdates) {
      try {
        InternalApplyUpdates(ShownMemTableData(), -1);
      } catch (...) {
        FRecordsView->CancelUpdates();
        // Without a change log the record is gone: it comes back as it was.
        TRecordsListVx* L = ShownMemTableData()->RecordsList();
        if (L->Count() < StorePos + 1 || L->Rec(StorePos) != Rec) {
          std::unique_ptr<TMemoryRecordVx> Back = L->NewRecord();
          for (Integer I = 0; I < N; ++I) Back->SetDataValue(I, dvvValueVx, Values[static_cast<std::size_t>(I)]);
          L->FetchRecord(std::move(Back));
          L->Move(L->Count() - 1, std::min(StorePos, L->Count() - 1));
        }
        throw;
      }
    }
  });
  if (FRecordPos >= FRecordsView->Count()) --FRecordPos;
}

}  // namespace vx
