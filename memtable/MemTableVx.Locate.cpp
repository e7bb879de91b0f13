// Bookmarks, locate and lookup of the in-memory data set.

#include <cstring>

#include "memtable/MemTableVx.h"
#include "platform/db/DBConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

// ---------------------------------------------------------------------------
// Bookmarks

bool TCustomMemTableVx::BookmarkToBookmarkData(const TBookmark& Bookmark, TBookmarkDataVx& Data) {
  // A bookmark is the raw bytes of TBookmarkDataVx, so that type must stay plain enough to copy
  // with memcpy. An empty bookmark fails the size test, and one with a zero RecId counts as naming
  // no record.
  if (Bookmark.size() != sizeof(TBookmarkDataVx)) return false;
  std::memcpy(&Data, Bookmark.data(), sizeof(TBookmarkDataVx));
  return Data.RecId != 0;
}

static TBookmark BookmarkOfData(const TBookmarkDataVx& Data) {
  TBookmark B(sizeof(TBookmarkDataVx));
  std::memcpy(B.data(), &Data, sizeof(TBookmarkDataVx));
  return B;
}

// The record a bookmark names, checked by its id: at the cached positions
// first, else by a search of the view's records. Null for a freed record.
TMemoryRecordVx* TCustomMemTableVx::RecOfBookmarkData(const TBookmarkDataVx& Data) const {
  if (Data.RecId == 0) return nullptr;
  const TRecordsViewVx* V = FRecordsView.get();
  // The cached positions are only hints. Rows shift as records come and go, so each is
  // range-checked and its record's id compared before it is accepted.
  if (Data.RecViewIndex >= 0 && Data.RecViewIndex < V->Count()) {
    TMemoryRecordVx* R = V->Rec(Data.RecViewIndex);
    if (R && R->HashCode() == Data.RecId) return R;
  }
  if (Data.InSortedListIndex >= 0 && Data.InSortedListIndex < V->SortedListItemCount()) {
    TMemoryRecordVx* R = V->SortedListItem(Data.InSortedListIndex)->Rec();
    if (R && R->HashCode() == Data.RecId) return R;
  }
  // Last resort, a linear pass over the whole sorted list, so a stale bookmark costs time in
  // proportion to the record count.
  for (Integer I = 0; I < V->SortedListItemCount(); ++I) {
    TMemoryRecordVx* R = V->SortedListItem(I)->Rec();
    if (R && R->HashCode() == Data.RecId) return R;
  }
  return nullptr;
}

void TCustomMemTableVx::FixBookmarkDataCache(TBookmarkDataVx& Data) const {
  const TRecordsViewVx* V = FRecordsView.get();
  if (Data.RecViewIndex >= 0 && Data.RecViewIndex < V->Count()) {
    TMemoryRecordVx* R = V->Rec(Data.RecViewIndex);
    if (R && R->HashCode() == Data.RecId) return;
  }
  // The cached view position no longer holds the record, so both indexes are worked out again. A
  // freed record gets -1 in both, which the callers test for.
  TMemoryRecordVx* R = RecOfBookmarkData(Data);
  Data.RecViewIndex = R ? V->IndexOfRec(R) : -1;
  Data.InSortedListIndex = R ? V->IndexOfSortedListRec(R) : -1;
}

TBookmark TCustomMemTableVx::RecToBookmark(TMemoryRecordVx* Rec) const {
  TBookmarkDataVx D;
  // A null record gives id 0, which BookmarkToBookmarkData later rejects, so the round trip
  // through BookmarkToRec ends in null again.
  D.RecId = Rec ? Rec->HashCode() : 0;
  return BookmarkOfData(D);
}

TMemoryRecordVx* TCustomMemTableVx::BookmarkToRec(const TBookmark& Bookmark) const {
  TBookmarkDataVx D;
  return BookmarkToBookmarkData(Bookmark, D) ? RecOfBookmarkData(D) : nullptr;
}

void TCustomMemTableVx::GetBookmarkData(TRecordBuffer Buffer, TBookmark& Data) const {
  Data = BookmarkOfData(BufferToRecBuf(Buffer)->BookmarkData);
}

void TCustomMemTableVx::SetBookmarkData(TRecordBuffer Buffer, const TBookmark& Data) {
  TBookmarkDataVx D;
  BookmarkToBookmarkData(Data, D);
  BufferToRecBuf(Buffer)->BookmarkData = D;
}

TBookmarkFlag TCustomMemTableVx::GetBookmarkFlag(TRecordBuffer Buffer) const { return BufferToRecBuf(Buffer)->BookmarkFlag; }

void TCustomMemTableVx::SetBookmarkFlag(TRecordBuffer Buffer, TBookmarkFlag Value) {
  BufferToRecBuf(Buffer)->BookmarkFlag = Value;
}

TBookmark TCustomMemTableVx::GetBookmark() const {
  // During an instant read the bookmark comes from the instant buffer, so it names the row being
  // read and not the current record.
  if (FInstantReadMode) return BookmarkOfData(GetInstantBuffer()->BookmarkData);
  return TDataSet::GetBookmark();
}

bool TCustomMemTableVx::BookmarkValid(const TBookmark& Bookmark) const {
  TBookmarkDataVx D;
  if (!FActive || !BookmarkToBookmarkData(Bookmark, D)) return false;
  FixBookmarkDataCache(D);
  // Only the place in the sorted list counts here, so a record may be valid without a row in the
  // view; BookmarkInVisibleView asks for both.
  return D.InSortedListIndex >= 0;
}

bool TCustomMemTableVx::BookmarkInVisibleView(const TBookmark& Bookmark) const {
  TBookmarkDataVx D;
  if (!FActive || !BookmarkToBookmarkData(Bookmark, D)) return false;
  FixBookmarkDataCache(D);
  return D.InSortedListIndex >= 0 && D.RecViewIndex >= 0;
}

// Orders bookmarks by sorted list position. An undecodable bookmark comes before a decodable one,
// and two such are equal. A freed record has index -1, so against a record at index 4 it gives -1.
Integer TCustomMemTableVx::CompareBookmarks(const TBookmark& Bookmark1, const TBookmark& Bookmark2) const {
  TBookmarkDataVx D1, D2;
  const bool Has1 = BookmarkToBookmarkData(Bookmark1, D1), Has2 = BookmarkToBookmarkData(Bookmark2, D2);
  if (!Has1 && !Has2) return 0;
  if (!Has2) return 1;
  if (!Has1) return -1;
  FixBookmarkDataCache(D1);
  FixBookmarkDataCache(D2);
  return D1.InSortedListIndex > D2.InSortedListIndex ? 1 : D1.InSortedListIndex < D2.InSortedListIndex ? -1 : 0;
}

Integer TCustomMemTableVx::BookmarkToRecNo(const TBookmark& Bookmark) const {
  TBookmarkDataVx D;
  if (!BookmarkToBookmarkData(Bookmark, D)) return 0;
  FixBookmarkDataCache(D);
  // Record numbers start at 1 and 0 means no row: view index 4 gives 5, and a missing record's -1
  // gives 0. IndexOfBookmark takes the 1 off again, so 0 turns back into -1.
  return D.RecViewIndex + 1;
}

Integer TCustomMemTableVx::IndexOfBookmark(const TBookmark& Bookmark) const {
  return Bookmark.empty() ? -1 : BookmarkToRecNo(Bookmark) - 1;
}

void TCustomMemTableVx::InternalGotoBookmarkData(TBookmarkDataVx& Data) {
  TMemoryRecordVx* R = RecOfBookmarkData(Data);
  const Integer P = R ? FRecordsView->IndexOfRec(R) : -1;
  // Raised before either position is changed, so a failed jump leaves the cursor where it was.
  if (P < 0 || P >= FRecordsView->Count()) DatabaseError(SRecordNotFound, this);
  FRecordPos = P;
  // The instant read row follows the cursor, so both name the same record after the jump.
  FInstantReadCurRowNum = P;
}

void TCustomMemTableVx::InternalGotoBookmark(const TBookmark& Bookmark) {
  TBookmarkDataVx D;
  BookmarkToBookmarkData(Bookmark, D);
  InternalGotoBookmarkData(D);
}

void TCustomMemTableVx::InternalSetToRecord(TRecordBuffer Buffer) {
  TMTRecBuf* B = BufferToRecBuf(Buffer);
  // Buffers with other flags, such as those for the beginning or end of the data, stand for no
  // record and leave the cursor alone.
  if (B->BookmarkFlag != bfCurrent && B->BookmarkFlag != bfInserted) return;
  // InternalGotoBookmarkData raises an error for a record that is gone; this test makes that case
  // a silent no-op.
  if (!RecOfBookmarkData(B->BookmarkData)) return;
  InternalGotoBookmarkData(B->BookmarkData);
}

// ---------------------------------------------------------------------------
// Searching

static Variant KeyAt(const Variant& KeyValues, Integer I, Integer Count, bool& Ok) {
  Ok = true;
  // With one key field the value is taken whole, array or not. With several, KeyValues must be an
  // array with a value for each field.
  if (Count == 1) return KeyValues;
  if (!VarIsArray(KeyValues)) {
    Ok = false;
    return Variant();
  }
  const Integer Low = VarArrayLowBound(KeyValues, 1);
  // Counts from the array's own lower bound. With bounds 0..1 and three key fields, I = 2 gives 0
  // + 2 > 1, so Ok turns false and the row cannot match. Surplus values are ignored.
  if (Low + I > VarArrayHighBound(KeyValues, 1)) {
    Ok = false;
    return Variant();
  }
  return KeyValues[Low + I];
}

static bool CompareFieldValue(TField* Field, const Variant& Value, TLocateOptions Options) {
  // Fixed-width and Oracle text compares as a value, as the other types do.
  const TFieldType T = Field->DataType();
  const bool Text = IsTextFieldType(T) && T != ftFixedChar && T != ftFixedWideChar && T != ftOraClob;
  // Without loPartialKey these types compare by value, so loCaseInsensitive has no effect on them.
  // With loPartialKey every type goes through its text, so a number 123 matches the key 12.
  if (!Options.Contains(loPartialKey) && !Text) return VarEquals(Field->AsVariant(), Value);
  String FieldText = Field->AsString();
  const String Key = VarToStr(Value);
  // The field is cut to the key's length: "Smithson" with key "Smith" becomes "Smith" and matches.
  // An empty key cuts it to nothing and so matches every row.
  if (Options.Contains(loPartialKey)) FieldText = Copy(FieldText, 1, static_cast<Integer>(Key.size()));
  return Options.Contains(loCaseInsensitive) ? AnsiCompareText(FieldText, Key) == 0 : AnsiCompareStr(FieldText, Key) == 0;
}

bool TCustomMemTableVx::CompareRecord(const std::vector<TField*>& Fields, const Variant& KeyValues,
                                      TLocateOptions Options) const {
  // Without this test an empty field list would pass the loop and match every row.
  if (Fields.empty()) return false;
  const Integer N = static_cast<Integer>(Fields.size());
  for (Integer I = 0; I < N; ++I) {
    bool Ok;
    Variant K = KeyAt(KeyValues, I, N, Ok);
    if (!Ok || !CompareFieldValue(Fields[static_cast<std::size_t>(I)], K, Options)) return false;
  }
  return true;
}

// Returns the view row of a match or -1, by one of three ways: reading through the fields, asking
// an index, or scanning the stored values. The cursor position is not moved here; Locate does that
// itself.
Integer TCustomMemTableVx::FindRec(const String& KeyFields, const Variant& KeyValues, TLocateOptions Options,
                                   Integer StartRow, bool TryIndex) {
  std::vector<TField*> Keys;
  GetFieldList(Keys, KeyFields);
  const Integer N = static_cast<Integer>(Keys.size());
  // Options need the text comparison of CompareFieldValue, and a field with FieldNo below 1 has no
  // stored value at FieldNo - 1, so both cases must read through the field objects.
  bool CursorSearch = !Options.Empty();
  for (TField* F : Keys)
    if (F->FieldNo() < 1) CursorSearch = true;
  if (CursorSearch) {
    for (Integer Row = std::max<Integer>(StartRow, 0); Row < FRecordsView->Count(); ++Row) {
      // A view row, whatever the grid shows while a record is edited or inserted.
      InstantReadEnter(FRecordsView->RecordView(Row), Row);
      bool Match;
      {
        // Instant read mode must end for each row, also when a comparison throws; otherwise later
        // field reads would still come from this row.
        TScopeGuard Leave([&] { InstantReadLeave(); });
        Match = CompareRecord(Keys, KeyValues, Options);
      }
      if (Match) return Row;
    }
    return -1;
  }
  // The index way takes no account of StartRow. LookupAll therefore passes TryIndex as false,
  // since repeated calls would otherwise find the same record again and never end.
  if (TryIndex && N > 0) {
    TRecordsListVx* L = ShownMemTableData()->RecordsList();
    if (TMTIndexVx* Index = L->Indexes()->GetIndexForFields(KeyFields); Index && Index->Active()) {
      Integer P;
      if (!Index->FindRecordIndexByKey(KeyValues, P)) return -1;
      // The index yields a position in the records list, which has to be turned into a view row.
      return FRecordsView->IndexOfRec(L->Rec(P));
    }
  }
  // Direct search over the stored values; an edit in progress is not seen.
  for (Integer Row = std::max<Integer>(StartRow, 0); Row < FRecordsView->Count(); ++Row) {
    TMemoryRecordVx* R = FRecordsView->Rec(Row);
    // Starting from N > 0 keeps an empty key list from matching the first row.
    bool Match = N > 0;
    for (Integer I = 0; I < N && Match; ++I) {
      bool Ok;
      Variant K = KeyAt(KeyValues, I, N, Ok);
      Match = Ok && VarEquals(R->GetDataValue(Keys[static_cast<std::size_t>(I)]->FieldNo() - 1, dvvValueVx), K);
    }
    if (Match) return Row;
  }
  return -1;
}

bool TCustomMemTableVx::Locate(const String& KeyFields, const Variant& KeyValues, TLocateOptions Options) {
  CheckBrowseMode();
  if (Bof() && Eof()) return false;
  // The search comes before any scroll event, so a failed Locate fires none and leaves the cursor
  // in place.
  const Integer Row = FindRec(KeyFields, KeyValues, Options, 0, true);
  if (Row < 0) return false;
  BeginRecordsViewUpdate();
  {
    // The guard closes the view update even if a BeforeScroll handler throws, and it closes before
    // DoAfterScroll runs.
    TScopeGuard End([&] { EndRecordsViewUpdate(true); });
    DoBeforeScroll();
    FRecordPos = Row;
    ResyncView();
  }
  DoAfterScroll();
  return true;
}

Variant TCustomMemTableVx::CollectLookup(Integer Row, const String& ResultFields) {
  InstantReadEnter(FRecordsView->RecordView(Row), Row);
  Variant R;
  {
    TScopeGuard Leave([&] { InstantReadLeave(); });
    // Field values are read while the instant read is on, so the result belongs to Row although
    // the cursor stays on its own record.
    R = FieldValues(ResultFields);
  }
  return R;
}

Variant TCustomMemTableVx::Lookup(const String& KeyFields, const Variant& KeyValues, const String& ResultFields) {
  Variant Result;
  // The flag is cleared first, so that if it is set afterwards, the view changed during this
  // lookup and the buffers need a resync.
  FRecordsView->SetCatchChanged(false);
  const Integer Row = FindRec(KeyFields, KeyValues, TLocateOptions(), 0, true);
  if (Row >= 0) Result = CollectLookup(Row, ResultFields);
  if (FRecordsView->CatchChanged()) ResyncView();
  return Result;
}

Variant TCustomMemTableVx::LookupAll(const String& KeyFields, const Variant& KeyValues, const String& ResultFields,
                                     TLocateOptions Options) {
  FRecordsView->SetCatchChanged(false);
  std::vector<Variant> Found;
  // Each search resumes one row past the last hit: a hit at row 3 continues from row 4, until
  // FindRec returns -1.
  for (Integer Row = FindRec(KeyFields, KeyValues, Options, 0, false); Row >= 0;
       Row = FindRec(KeyFields, KeyValues, Options, Row + 1, false))
    Found.push_back(CollectLookup(Row, ResultFields));
  if (FRecordsView->CatchChanged()) ResyncView();
  if (Found.empty()) return Variant();
  // The result's shape depends on the number of hits: none gives an empty Variant, one gives the
  // bare value, and more give an array in view order.
  if (Found.size() == 1) return Found.front();
  return VarArrayOf(Found);
}

bool TCustomMemTableVx::FindRecord(bool, bool) { DatabaseError(SFindRecordNotSupportedVx); }

}  // namespace vx
