// Bookmark lists: the selected records of a data-aware grid.

#include "toolctrls/ToolCtrlsVx.h"

#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"
#include "toolctrls/ToolCtrlsVxInternal.h"

namespace vx {

// Keeps the selected records of a dataset as a sorted list of bookmarks. Find does a binary search
// with the dataset's own comparison and remembers its last answer. Selecting, deselecting and
// appending a bookmark ask it for the position and then go through InsertItem or DeleteItem, which
// drop that answer and report the change unless an update bracket is open. The search is right
// only while the list is in dataset order, so bookmarks placed by index need a Resort afterwards.
VX_IMPLEMENT_CLASS(TBMListVx)

using detail::WithCleanupVx;

TBMListVx::~TBMListVx() {
  // The derived part is already gone here, so these calls reach this class's own hooks and no
  // override.
  Clear();
  UpdateState();
}

const TBookmark& TBMListVx::Items(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(SListIndexError, {Index});
  return FList[std::size_t(Index)];
}

void TBMListVx::SetItems(Integer Index, const TBookmark& Item) {
  if (Index < 0 || Index >= Count()) throw EListError(SListIndexError, {Index});
  FList[std::size_t(Index)] = Item;
  ForgetCache();
}

// CurrentRow, Refresh, SelectAll and Delete use this result without a null test, so they need a
// class that returns a real dataset.
TDataSet* TBMListVx::GetDataSet() { return nullptr; }

Integer TBMListVx::Compare(const TBookmark& Bookmark1, const TBookmark& Bookmark2) {
  return DataSetCompareBookmarks(GetDataSet(), Bookmark1, Bookmark2);
}

bool TBMListVx::Find(const TBookmark& Item, Integer& Index) {
  // An index of -1 marks an empty cache. A remembered miss counts too: it returns false together
  // with the insertion position.
  if (FCacheIndex != -1 && Compare(Item, FCache) == 0) {
    Index = FCacheIndex;
    return FCacheFind;
  }
  bool Result = false;
  if (FList.empty() || Compare(FList.front(), Item) > 0) {
    Index = 0;
  } else if (Compare(FList.back(), Item) < 0) {
    Index = Count();
  } else {
    // Among bookmarks 10, 20, 30, a search for 20 hits at M = 1 and ends with L = 1, H = 0; a
    // search for 25 ends with L = 2, the place where it would be inserted.
    Integer L = 0, H = Count() - 1;
    while (L <= H) {
      const Integer M = (L + H) / 2;
      const Integer C = Compare(FList[std::size_t(M)], Item);
      if (C < 0) {
        L = M + 1;
      } else {
        H = M - 1;
        if (C == 0) {
          Result = true;
          L = M;
        }
      }
    }
    Index = L;
  }
  FCache = Item;
  FCacheIndex = Index;
  FCacheFind = Result;
  return Result;
}

Integer TBMListVx::IndexOf(const TBookmark& Item) {
  Integer Index = -1;
  return Find(Item, Index) ? Index : -1;
}

TBookmark TBMListVx::CurrentRow() {
  if (!FLinkActive) RaiseBMListError(SDataSetClosed);
  return GetDataSet()->Bookmark();
}

bool TBMListVx::CurrentRowSelected() {
  // An empty list answers before CurrentRow can raise the closed-dataset error.
  if (FList.empty()) return false;
  Integer Index;
  return Find(CurrentRow(), Index);
}

void TBMListVx::SetCurrentRowSelected(bool Value) {
  const TBookmark Current = CurrentRow();
  Integer Index;
  // Find gives the matching position or the insertion point, so one lookup serves both branches; a
  // row already in the wanted state causes no change report.
  if (Find(Current, Index) == Value) return;
  if (Value)
    InsertItem(Index, Current);
  else
    DeleteItem(Index);
}

void TBMListVx::AppendBookmark(const TBookmark& Item) {
  Integer Index;
  if (!Find(Item, Index)) InsertItem(Index, Item);
}

bool TBMListVx::DeleteBookmark(const TBookmark& Item) {
  Integer Index;
  if (!Find(Item, Index)) return false;
  DeleteItem(Index);
  return true;
}

void TBMListVx::AppendItem(const TBookmark& Item) { InsertItem(Count(), Item); }

// Every change empties the search cache at once, also inside an update
// bracket: a cached position no longer fits the list, and a second
// selection of the same record would insert its bookmark twice.
void TBMListVx::InsertItem(Integer Index, const TBookmark& Item) {
  if (Index < 0 || Index > Count()) throw EListError(SListIndexError, {Index});
  FList.insert(FList.begin() + Index, Item);
  ForgetCache();
  if (!Updating()) ListChanged();
}

void TBMListVx::DeleteItem(Integer Index) {
  if (Index < 0 || Index >= Count()) throw EListError(SListIndexError, {Index});
  FList.erase(FList.begin() + Index);
  ForgetCache();
  if (!Updating()) ListChanged();
}

void TBMListVx::Clear() {
  if (FList.empty()) return;
  // The bracket folds the reports of the single deletions into one; the ListChanged call after it
  // reports even if a caller's own bracket is still open.
  BeginUpdate();
  WithCleanupVx(
      [this] {
        while (!FList.empty()) DeleteItem(Count() - 1);
      },
      [this] { EndUpdate(); });
  ListChanged();
  Invalidate();
}

void TBMListVx::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0) ListChanged();
}

void TBMListVx::Invalidate() {}

void TBMListVx::ListChanged() { ForgetCache(); }

void TBMListVx::ListChangedEventHandler(TObject*) { ListChanged(); }

void TBMListVx::UpdateState() {}

void TBMListVx::LinkActive(bool Value) {
  // Clearing comes first, so the old flag still holds while the hooks run.
  Clear();
  UpdateState();
  FLinkActive = Value;
}

void TBMListVx::RaiseBMListError(const String& Message) { throw Exception(Message); }

Integer TBMListVx::CompareBookmarkStr(TBMListVx* List, TDataSet* DataSet, Integer Index1, Integer Index2) {
  return DataSetCompareBookmarks(DataSet, List->Items(Index1), List->Items(Index2));
}

void TBMListVx::Resort() { CustomSort(GetDataSet(), CompareBookmarkStr); }

void TBMListVx::CustomSort(TDataSet* DataSet, const TBMListSortCompare& Compare) {
  if (Count() < 2) return;
  ForgetCache();
  AbstractQuickSort(
      nullptr, 0, Count() - 1,
      [this, DataSet, &Compare](void*, Integer I, Integer J) { return Compare(this, DataSet, I, J); },
      [this](void*, Integer I, Integer J) { std::swap(FList[std::size_t(I)], FList[std::size_t(J)]); });
}

bool TBMListVx::Refresh(bool DeleteInvalid) {
  TDataSet* DS = GetDataSet();
  bool Result = false;
  WithCleanupVx(
      [&] {
        DS->CheckBrowseMode();
        // Going backwards keeps the indexes still to be visited valid after a deletion, and
        // dropping invalid bookmarks first keeps them out of the sort's comparisons.
        if (DeleteInvalid)
          for (Integer I = Count() - 1; I >= 0; --I)
            if (!DataSetBookmarkValid(DS, FList[std::size_t(I)])) {
              Result = true;
              DeleteItem(I);
            }
        Resort();
      },
      [&] {
        UpdateState();
        DS->UpdateCursorPos();
        if (Result) {
          ListChanged();
          Invalidate();
        }
      });
  return Result;
}

void TBMListVx::SelectAll() {
  if (!FLinkActive) return;
  TDataSet* DS = GetDataSet();
  DS->DisableControls();
  BeginUpdate();
  WithCleanupVx(
      [&] {
        const TBookmark Saved = DS->Bookmark();
        // The inner cleanup goes back to the starting record while controls are still disabled, so
        // attached controls don't show the scan.
        WithCleanupVx(
            [&] {
              DS->First();
              while (!DS->Eof()) {
                SetCurrentRowSelected(true);
                DS->Next();
              }
            },
            [&] {
              if (!Saved.empty()) DS->GotoBookmark(Saved);
            });
      },
      [&] {
        DS->EnableControls();
        EndUpdate();
      });
}

void TBMListVx::Delete() {
  TDataSet* DS = GetDataSet();
  DS->DisableControls();
  WithCleanupVx(
      [&] {
        for (Integer I = Count() - 1; I >= 0; --I) {
          DS->GotoBookmark(FList[std::size_t(I)]);
          DS->Delete();
          // The bookmark goes after its record, so if the dataset refuses the deletion the record
          // stays selected.
          DeleteItem(I);
        }
      },
      [&] {
        DS->EnableControls();
        UpdateState();
      });
}

}  // namespace vx
