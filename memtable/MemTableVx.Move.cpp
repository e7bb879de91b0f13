// Moving records of the in-memory data set: in a flat view the records
// change their order in the records list; in tree mode a moved record may
// also get a new parent, written into its parent-reference field.

#include "memtable/MemTableVx.h"
#include "platform/rtl/ScopeGuard.h"

namespace vx {

TMemoryRecordVx* TCustomMemTableVx::CurrentMemRec() const {
  if (!Active() || IsEmpty()) return nullptr;
  TMTRecBuf* B = BufferToRecBuf(ActiveBuffer());
  return B && B->BookmarkFlag == bfCurrent ? B->MemRec : nullptr;
}

bool TCustomMemTableVx::MoveRecord(Integer FromIndex, Integer ToIndex, Integer TreeLevel, bool CheckOnly) {
  if (!Active()) return true;
  const Integer N = FRecordsView->Count();
  // Row N is the place after the last row; there is no record to take from it.
  if (FromIndex < 0 || ToIndex < 0 || FromIndex >= N || ToIndex > N) return true;
  TMemoryRecordVx* Current = CurrentMemRec();

  if (!FRecordsView->ViewAsTreeList()) {
    if (CheckOnly) return true;
    TRecordsListVx* List = ShownMemTableData()->RecordsList();
    TMemoryRecordVx* Rec = FRecordsView->Rec(FromIndex);
    const Integer To = ToIndex == N ? List->Count() - 1 : FRecordsView->Rec(ToIndex)->Index();
    List->Move(Rec->Index(), To);
    if (Current)
      if (const Integer Row = FRecordsView->IndexOfRec(Current); Row >= 0) FRecordPos = Row;
    ResyncView();
    return true;
  }

  if (!CheckOnly) BeginRecordsViewUpdate();
  TScopeGuard Bracket([&] {
    if (CheckOnly) return;
    FRecordsViewUpdated = true;
    EndRecordsViewUpdate(true);
  });
  TMemoryTreeListVx* Tree = FRecordsView->MemoryTreeList();
  TMemRecTreeNodeVx* Source = Tree->VisibleExpandedItem(FromIndex);
  TMemRecTreeNodeVx* Prev = nullptr;
  TMemRecTreeNodeVx* Next = nullptr;
  if (FromIndex < ToIndex) {
    // Moving down: the row below the target counts whenever there is one.
    Prev = Tree->VisibleExpandedItem(ToIndex < N ? ToIndex : N - 1);
    if (ToIndex + 1 < N) Next = Tree->VisibleExpandedItem(ToIndex + 1);
  } else {
    if (ToIndex > 0) Prev = Tree->VisibleExpandedItem(ToIndex - 1);
    Next = Tree->VisibleExpandedItem(ToIndex);
  }
  // The moved node is no neighbour of its own.
  if (Prev == Source) Prev = nullptr;
  if (Next == Source) Next = nullptr;

  bool Result = true;
  if (Prev && Prev->Level() == TreeLevel) {
    Result = InsertBesideNode(Source, Prev, true, CheckOnly);
  } else if (Next && Next->Level() == TreeLevel) {
    Result = InsertBesideNode(Source, Next, false, CheckOnly);
  } else if (Prev && Prev->Level() < TreeLevel) {
    Result = InsertChildNode(Source, Prev, CheckOnly);
  } else if (Prev && Prev->Level() > TreeLevel) {
    TBaseTreeNodeVx* Up = Prev;
    while (Up && Up->Level() > TreeLevel) Up = Up->Parent() == Tree->Root() ? nullptr : Up->Parent();
    if (auto* Target = dynamic_cast<TMemRecTreeNodeVx*>(Up)) Result = InsertBesideNode(Source, Target, true, CheckOnly);
  }
  if (!CheckOnly && Current)
    if (const Integer Row = FRecordsView->IndexOfRec(Current); Row >= 0) FRecordPos = Row;
  return Result;
}

bool TCustomMemTableVx::InsertBesideNode(TMemRecTreeNodeVx* Source, TMemRecTreeNodeVx* Target, bool After,
                                         bool CheckOnly) {
  // Beside one of its own descendants a node would become its own parent
  // (or ancestor); the record keeps its place.
  for (TBaseTreeNodeVx* N = Target->Parent(); N; N = N->Parent())
    if (N == Source) return false;
  TMemoryRecordVx* Rec = Source->Rec();
  TMemoryRecordVx* TargetRec = Target->Rec();
  const Variant NewParent = TargetRec->GetDataValues(FRecordsView->TreeViewRefParentFieldName(), dvvValueVx);
  const bool Before = Rec->Index() < TargetRec->Index();
  const Integer Appointed = After ? (Before ? TargetRec->Index() : TargetRec->Index() + 1)
                                  : (Before ? TargetRec->Index() - 1 : TargetRec->Index());
  if (FOnRecordsViewCheckMoveNode && !FOnRecordsViewCheckMoveNode(this, Source, Target->Parent(), Appointed))
    return false;
  // A record never becomes its own ancestor, whether asked or done.
  if (FRecordsView->MemoryTreeList()->CheckReferenceLoop(Rec, NewParent)) return false;
  if (CheckOnly) return true;
  SetRecordParent(Rec, NewParent);
  const Integer TargetPos = TargetRec->Index();
  const Integer To = After ? (Rec->Index() < TargetPos ? TargetPos : TargetPos + 1)
                           : (Rec->Index() < TargetPos ? TargetPos - 1 : TargetPos);
  if (To != Rec->Index()) ShownMemTableData()->RecordsList()->Move(Rec->Index(), To);
  return true;
}

bool TCustomMemTableVx::InsertChildNode(TMemRecTreeNodeVx* Source, TMemRecTreeNodeVx* Parent, bool CheckOnly) {
  TMemoryRecordVx* Rec = Source->Rec();
  const Variant NewParent = Parent->Rec()->GetDataValues(FRecordsView->TreeViewKeyFieldName(), dvvValueVx);
  if (FOnRecordsViewCheckMoveNode && !FOnRecordsViewCheckMoveNode(this, Source, Parent, 0)) return false;
  if (FRecordsView->MemoryTreeList()->CheckReferenceLoop(Rec, NewParent)) return false;
  if (CheckOnly) return true;
  SetRecordParent(Rec, NewParent);
  return true;
}

void TCustomMemTableVx::SetRecordParent(TMemoryRecordVx* Rec, const Variant& NewParent) {
  Rec->Edit();
  try {
    Rec->SetDataValues(FRecordsView->TreeViewRefParentFieldName(), dvvValueVx, NewParent);
    Rec->Post();
  } catch (...) {
    if (Rec->IsEditing()) Rec->Cancel();
    throw;
  }
}

bool TCustomMemTableVx::MoveRecords(TBMListVx* BookmarkList, Integer ToRecNo, Integer TreeLevel, bool CheckOnly) {
  if (!BookmarkList || !Active()) return true;
  std::vector<TMemoryRecordVx*> Recs;
  Recs.reserve(static_cast<std::size_t>(BookmarkList->Count()));
  for (Integer I = 0; I < BookmarkList->Count(); ++I) {
    const Integer RecNo = BookmarkToRecNo(BookmarkList->Items(I));
    Recs.push_back(RecNo >= 1 ? FRecordsView->Rec(RecNo - 1) : nullptr);
  }
  if (!CheckOnly) BeginRecordsViewUpdate();
  TScopeGuard Bracket([&] {
    if (CheckOnly) return;
    FRecordsViewUpdated = true;
    EndRecordsViewUpdate(true);
  });
  // From the last to the first with the target adjusted, so that the moved
  // records keep their order at the destination.
  Integer Target = ToRecNo - 1;
  bool Result = true;
  bool First = true;
  for (std::size_t K = Recs.size(); K-- > 0 && Result;) {
    if (!Recs[K]) continue;
    const Integer From = FRecordsView->IndexOfRec(Recs[K]);
    if (From < 0) continue;
    if (!First && From < Target) --Target;
    First = false;
    Result = MoveRecord(From, Target, TreeLevel, CheckOnly);
  }
  if (CheckOnly) return Result;
  for (Integer I = 0; I < BookmarkList->Count(); ++I)
    if (TMemoryRecordVx* R = Recs[static_cast<std::size_t>(I)]) BookmarkList->SetItems(I, RecToBookmark(R));
  BookmarkList->CustomSort(this, TBMListVx::CompareBookmarkStr);
  return Result;
}

}  // namespace vx
