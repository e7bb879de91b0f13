// The data grid's selection: records by bookmark, a rectangle of cells,
// columns, everything or nothing.

#include "dbgrid/DBGridParamsVx.h"

#include <algorithm>
#include <utility>

#include "dbgrid/DBGridVx.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Painting.h"

namespace vx {

// Keeps what is selected in a data grid, one kind at a time, and answers whether a cell is
// selected and which grid cells the selection spans. A change starts in one of three parts
// (bookmark list, columns, rectangle): the part has the shared TDBGridVxSelection clear a
// selection of another kind, alters its own data, updates the kind and reports through
// SelectionChanged. That call reaches the grid at once, or at the outermost EndUpdate when updates
// are bracketed. Row positions come from the in-memory table when the view scrolls over one,
// otherwise from the data link's buffer, whose active record is moved for reading and then put
// back.
VX_IMPLEMENT_CLASS(TBookmarkListVx)
VX_IMPLEMENT_CLASS(TDBGridVxSelectionCols)
VX_IMPLEMENT_CLASS(TDBGridVxSelectionRect)
VX_IMPLEMENT_CLASS(TDBGridVxSelection)

namespace {

// The answer for "no cells"; the edges of a TGridRect are inclusive, so a zero rectangle would
// mean cell 0,0.
constexpr TGridRect NoGridRect{-1, -1, -1, -1};

// Bookmarks are compared by content, in the data set's order; an empty one
// (no record) comes first. Without a data set only equality is known.
Integer CompareBM(TDataSet* DataSet, const TBookmark& B1, const TBookmark& B2) {
  // Two empty bookmarks are equal, so a rectangle whose corners are both unset counts as one row
  // and not as a range.
  if (B1.empty() || B2.empty()) return B1.empty() ? (B2.empty() ? 0 : -1) : 1;
  // This order of the raw content is consistent but says nothing about record positions.
  if (!DataSet) return B1 == B2 ? 0 : (B1 < B2 ? -1 : 1);
  return DataSetCompareBookmarks(DataSet, B1, B2);
}

bool RectIsEmpty(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

// Without overlap the raw result could have its edges reversed, so it is replaced by a default
// TRect.
TRect Intersection(const TRect& A, const TRect& B) {
  TRect R{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
  return RectIsEmpty(R) ? TRect() : R;
}

// Runs Body with the data link's active record restored afterwards, also
// when Body raises.
template <typename B>
void WithActiveRecordKept(TDataLink* Link, B&& Body) {
  const Integer Saved = Link->ActiveRecord();
  TScopeGuard Restore([&] { Link->SetActiveRecord(Saved); });
  Body();
}

// The bookmark of buffered record Index; the caller restores the active record.
TBookmark BufferedBookmark(TDataLink* Link, Integer Index) {
  // The data set's Bookmark is that of the active record, so a buffered record is read by making
  // it active first; this does not scroll the data set.
  Link->SetActiveRecord(Index);
  return Link->DataSet()->Bookmark();
}

}  // namespace

// Used to repaint just the cells whose state differs between two selections. For R1 = (0,0,4,4)
// and R2 = (2,2,6,6), given as left, top, right, bottom, the intersection is (2,2,4,4) and the
// parts are (0,0,2,4), (2,0,4,2), (4,2,6,6) and (2,4,4,6).
TRectParts4Vx XorRects(const TRect& R1, const TRect& R2) {
  TRectParts4Vx Parts{};
  const TRect I = Intersection(R1, R2);
  // Rectangles that do not overlap are their own difference. The bands below need a real
  // intersection to be cut around, so this case has to leave first.
  if (RectIsEmpty(I)) {
    Parts[0] = RectIsEmpty(R1) ? TRect() : R1;
    Parts[1] = RectIsEmpty(R2) ? TRect() : R2;
    return Parts;
  }
  const TRect U{std::min(R1.Left, R2.Left), std::min(R1.Top, R2.Top), std::max(R1.Right, R2.Right),
                std::max(R1.Bottom, R2.Bottom)};
  // The side bands take the full height of the union and the middle ones just the width of the
  // intersection, so the four do not overlap and together cover the union except the intersection.
  const TRect Bands[4] = {
      {U.Left, U.Top, I.Left, U.Bottom},    // left of the intersection
      {I.Left, U.Top, I.Right, I.Top},      // above
      {I.Right, U.Top, U.Right, U.Bottom},  // right
      {I.Left, I.Bottom, I.Right, U.Bottom} // below
  };
  // Only one of the two rectangles reaches into each band, so what lies
  // inside either is one rectangle.
  for (std::size_t K = 0; K < 4; ++K) {
    const TRect In1 = Intersection(Bands[K], R1);
    Parts[K] = RectIsEmpty(In1) ? Intersection(Bands[K], R2) : In1;
  }
  return Parts;
}

// ---------------------------------------------------------------------------
// Bookmark list
// ---------------------------------------------------------------------------

TBookmarkListVx::TBookmarkListVx(TCustomDBGridVx* AGrid)
    : FGrid(AGrid), FRowsRef(std::make_unique<TObjectListVx>(false)) {}

TBookmarkListVx::~TBookmarkListVx() {
  // Cleared first so that the deletions below do not call back into a grid that may itself be in
  // destruction.
  FGrid = nullptr;
  Clear();
}

TDataSet* TBookmarkListVx::GetDataSet() { return FGrid ? FGrid->DataSet() : nullptr; }

// The base appends through InsertItem, which tells the grid.
void TBookmarkListVx::AppendItem(const TBookmark& Item) { TBMListVx::AppendItem(Item); }

void TBookmarkListVx::InsertItem(Integer Index, const TBookmark& Item) {
  // The grid is told after the insertion, so its handler finds the item in the list.
  TBMListVx::InsertItem(Index, Item);
  if (FGrid) FGrid->SelectedRowsItemChanged(Item, lnAdded);
}

void TBookmarkListVx::DeleteItem(Integer Index) {
  if (Index < 0 || Index >= Count()) {
    // A bad index goes to the base before Items(Index) is read, and the grid is not told of a
    // deletion that did not happen.
    TBMListVx::DeleteItem(Index);  // raises the list's index error
    return;
  }
  // A copy, because the grid is told which bookmark went after the list has dropped it.
  const TBookmark Item = Items(Index);
  TBMListVx::DeleteItem(Index);
  if (FGrid) FGrid->SelectedRowsItemChanged(Item, lnDeleted);
}

void TBookmarkListVx::Invalidate() {
  if (FGrid) FGrid->Invalidate();
}

// Brings the selection's kind in line with the list, then reports. The kind is settled first, so
// the grid sees a consistent selection when it is notified.
void TBookmarkListVx::ListChanged() {
  TBMListVx::ListChanged();
  TDBGridVxSelection* Sel = FGrid ? FGrid->Selection() : nullptr;
  if (!Sel) return;
  // Selecting a record ends any other kind of selection.
  if (Sel->SelectionType() != gstRecordBookmarks && Count() > 0) {
    // Clear empties the part that belongs to the old kind. The old kind is not gstRecordBookmarks
    // here, so the bookmarks just added survive.
    Sel->Clear();
    Sel->SetTypeQuietly(gstRecordBookmarks);
  }
  // Handles the opposite case: if the last bookmark went, the kind falls back to gstNon.
  Sel->UpdateState();
  Sel->SelectionChanged();
}

void TBookmarkListVx::SetCurrentRowSelected(bool Value) {
  TDataSet* DS = GetDataSet();
  // An open data set without records has no current record to select.
  if (DS && DS->Active() && DS->IsEmpty()) return;
  TBMListVx::SetCurrentRowSelected(Value);
  if (FGrid) FGrid->InvalidateRow(FGrid->Row());
}

void TBookmarkListVx::UpdateState() {
  if (FGrid && FGrid->Selection()) FGrid->Selection()->UpdateState();
}

// One by one inside an update bracket, whose end reports the change once.
void TBookmarkListVx::Clear() {
  // Done before the early return because AssignAsBaseRef fills the record objects while the
  // bookmark list itself stays empty.
  FRowsRef->Clear();
  if (Count() == 0) return;
  // DeleteItem is used for each bookmark so that the grid hears of every record leaving the
  // selection.
  BeginUpdate();
  {
    TScopeGuard Cleanup([&] { EndUpdate(); });
    while (Count() > 0) DeleteItem(Count() - 1);
  }
  Invalidate();
}

// Gives the span from the first to the last selected row in view, over the full width; unselected
// rows in between are included. With a TopDataOffset of 1, selected data rows 2 and 5 give grid
// rows 3 to 6.
TGridRect TBookmarkListVx::SelectionToGridRect() {
  if (!FGrid || !FGrid->DataLink()->Active() || Count() == 0) return NoGridRect;
  const Integer Offset = FGrid->TopDataOffset();
  Integer First = -1, Last = -1;
  auto Test = [&](Integer DataRow, const TBookmark& B) {
    if (IndexOf(B) < 0) return;
    if (First < 0) First = DataRow;
    Last = DataRow;
  };
  TDataSet* DS = GetDataSet();
  // When the view scrolls over an in-memory table, rows are read from the table by their number;
  // otherwise the link's buffer holds the rows in view.
  if (FGrid->ViewScroll() && FGrid->MemTable()) {
    const Integer Start = FGrid->TopRow() - Offset;
    // Stop is inclusive, so one row beyond the visible count is looked at too, unless the data
    // ends earlier.
    const Integer Stop = std::min(Start + FGrid->VisibleDataRowCount(), FGrid->RowCount() - Offset - 1);
    for (Integer R = Start; R <= Stop; ++R) {
      // Leave is paired with a successful Enter; a row that could not be entered is skipped
      // without it.
      if (!FGrid->InstantReadRecordEnter(R)) continue;
      TBookmark B;
      {
        TScopeGuard Cleanup([&] { FGrid->InstantReadRecordLeave(); });
        B = DS->Bookmark();
      }
      Test(R, B);
    }
  } else {
    TDataLink* Link = FGrid->DataLink();
    WithActiveRecordKept(Link, [&] {
      for (Integer I = 0; I < Link->RecordCount(); ++I) Test(I, BufferedBookmark(Link, I));
    });
  }
  if (First < 0) return NoGridRect;
  return TGridRect{0, First + Offset, FGrid->ColCount() - 1, std::min(Last + Offset, FGrid->RowCount() - 1)};
}

void TBookmarkListVx::Assign(TBookmarkListVx* Rows) {
  Clear();
  if (!Rows) return;
  // The source is sorted already.
  for (Integer I = 0; I < Rows->Count(); ++I) AppendItem(Rows->Items(I));
}

// Walks the source's table and keeps the record objects of its selected rows. The own bookmark
// list stays empty, and without an in-memory table the result is empty altogether.
void TBookmarkListVx::AssignAsBaseRef(TBookmarkListVx* Rows) {
  Clear();
  TCustomDBGridVx* Source = Rows ? Rows->Grid() : nullptr;
  IMemTableVx* Table = Source ? Source->MemTable() : nullptr;
  if (!Table) return;
  const Integer N = Table->InstantReadRowCount();
  for (Integer R = 0; R < N; ++R) {
    if (!Source->InstantReadRecordEnter(R)) continue;
    // Declared inside the loop, so one record is left before the next is entered.
    TScopeGuard Leave([&] { Source->InstantReadRecordLeave(); });
    // The bookmark and the record object both belong to the row entered above, so they must be
    // read before it is left.
    if (Rows->IndexOf(Source->DataSet()->Bookmark()) >= 0) FRowsRef->Add(Table->GetRecObject());
  }
}

// ---------------------------------------------------------------------------
// Selected columns
// ---------------------------------------------------------------------------

TDBGridVxSelectionCols::TDBGridVxSelectionCols(TCustomDBGridVx* AGrid)
    : FGrid(AGrid), FShiftSelectedCols(std::make_unique<TColumnsVxList>()) {}

TDBGridVxSelectionCols::~TDBGridVxSelectionCols() = default;

TDBGridVxSelection* TDBGridVxSelectionCols::GridSelection() const { return FGrid ? FGrid->Selection() : nullptr; }

void TDBGridVxSelectionCols::Changed() {
  if (TDBGridVxSelection* Sel = GridSelection()) Sel->SelectionChanged();
}

// Inserts before the first column with a higher index: adding column 5 to 1, 4, 7 puts it at
// position 2. Duplicates are not checked here; the callers in this class test IndexOf first.
void TDBGridVxSelectionCols::Add(TColumnVx* Column) {
  Integer At = Count();
  for (Integer I = 0; I < Count(); ++I)
    if (Columns(I)->Index() > Column->Index()) {
      At = I;
      break;
    }
  Insert(At, Column);
  Changed();
}

void TDBGridVxSelectionCols::Clear() {
  // While the grid is being destroyed the list is just emptied, without reading the columns or
  // notifying anyone.
  if (!FGrid || FGrid->GridDestroying()) {
    TColumnsVxList::Clear();
    return;
  }
  // Must come before the list is emptied, since the listed columns tell which grid columns to
  // repaint.
  for (Integer I = 0; I < Count(); ++I) FGrid->InvalidateCol(FGrid->DataToRawColumn(Columns(I)->Index()));
  const bool Had = Count() > 0;
  TColumnsVxList::Clear();
  FAnchor = nullptr;
  if (TDBGridVxSelection* Sel = GridSelection()) {
    // Called from TDBGridVxSelection::Clear, the kind is gstNon already, so the change is reported
    // here and just when columns were listed. Called directly, changing the kind does the
    // reporting.
    if (Sel->SelectionType() != gstNon)
      Sel->SetSelectionType(gstNon);
    else if (Had)
      Sel->SelectionChanged();
  }
}

// Makes ACol the anchor of later Shift-extensions. Without AddSel it replaces the selected
// columns; with it, a column that is already listed is not added twice.
void TDBGridVxSelectionCols::Select(TColumnVx* ACol, bool AddSel) {
  TDBGridVxSelection* Sel = GridSelection();
  if (Sel && Sel->SelectionType() != gstColumns) Sel->Clear();
  if (!AddSel) Clear();
  if (IndexOf(ACol) < 0) Add(ACol);
  FAnchor = ACol;
  FShiftCol = ACol;
  if (Sel) Sel->SetSelectionType(gstColumns);
  // A new anchor starts a new extension, so what an earlier one added must no longer be undone by
  // it.
  FShiftSelectedCols->Clear();
}

void TDBGridVxSelectionCols::InvertSelect(TColumnVx* ACol) {
  TDBGridVxSelection* Sel = GridSelection();
  if (Sel && Sel->SelectionType() != gstColumns) Sel->Clear();
  if (IndexOf(ACol) >= 0) {
    Remove(ACol);
    Changed();
  } else {
    Add(ACol);
  }
  // The column becomes the anchor even when it was just removed. SelectShift then finds its anchor
  // unlisted and deselects the range instead of selecting it.
  FAnchor = ACol;
  FShiftCol = ACol;
  if (Sel) Sel->SetSelectionType(Count() > 0 ? gstColumns : gstNon);
  FShiftSelectedCols->Clear();
}

// Moves the end of the range from the previous shift column S to T, with the anchor A fixed, and
// visits just the columns between. With A = 2 and S = 5, T = 7 walks 5 to 7 and adds 6 and 7,
// while T = 3 walks 5 to 4 and takes both back.
void TDBGridVxSelectionCols::SelectShift(TColumnVx* ACol) {
  TDBGridVxSelection* Sel = GridSelection();
  if (Sel && Sel->SelectionType() != gstColumns) Sel->Clear();
  if (!FAnchor) {
    Select(ACol, true);
    FAnchor = ACol;
  } else {
    const Integer A = FAnchor->Index();
    const Integer S = FShiftCol ? FShiftCol->Index() : A;
    const Integer T = ACol->Index();
    // These defaults serve T equal to S: the walk visits that one column. A Flip of -1 matches no
    // column, so Restore keeps its value.
    Integer Start = T, End = T, Step = 1, Flip = -1;
    bool Restore = false;
    if (S > A) {
      if (T > S) {
        Start = S;
        End = T;
      } else if (T < S) {
        // Retreat: undo what the extension added, and past the anchor add.
        Start = S;
        Step = -1;
        Restore = true;
        if (T < A) {
          // The walk crosses the anchor: up to it columns are restored, from it on they are
          // extended. With A = 2, S = 5 and T = 0, columns 5, 4 and 3 are taken back and 1 and 0
          // are added.
          Flip = A;
          End = T;
        } else {
          // T itself stays in the range, so the undoing stops one column short of it.
          End = T + 1;
        }
      }
    } else if (S < A) {
      // The same cases mirrored, for a range that lies to the left of the anchor.
      if (T < S) {
        Start = S;
        End = T;
        Step = -1;
      } else if (T > S) {
        Start = S;
        Restore = true;
        if (T > A) {
          Flip = A;
          End = T;
        } else {
          End = T - 1;
        }
      }
    } else {
      // No extension is running yet, so the whole stretch from the anchor to T is walked.
      Start = A;
      End = T;
      Step = T < A ? -1 : 1;
    }
    // The anchor column decides whether the range is being selected.
    const bool Selecting = IndexOf(FAnchor) >= 0;
    TDBGridColumnsVx* GridCols = FGrid ? FGrid->Columns() : nullptr;
    for (Integer I = Start; GridCols && I >= 0 && I < GridCols->Count(); I += Step) {
      if (I == Flip) Restore = false;
      TColumnVx* C = GridCols->Columns(I);
      const bool Listed = IndexOf(C) >= 0;
      bool Touched = false;
      if (!Restore && Selecting) {
        if (!Listed && C->Visible()) {
          Add(C);
          // Records what this extension added, so that a retreat leaves alone the columns that
          // were selected before it.
          FShiftSelectedCols->Add(C);
          Touched = true;
        }
      } else if (!Restore) {
        // The anchor is exempt from removal, because whether it is listed decides the direction of
        // the next call.
        if (Listed && C != FAnchor) {
          Remove(C);
          FShiftSelectedCols->Add(C);
          Touched = true;
        }
      } else if (Selecting) {
        if (Listed && C != FAnchor && FShiftSelectedCols->IndexOf(C) >= 0) {
          Remove(C);
          FShiftSelectedCols->Remove(C);
          Touched = true;
        }
      } else if (!Listed && C->Visible() && FShiftSelectedCols->IndexOf(C) >= 0) {
        // When deselecting, a retreat brings back just the columns this extension removed, not
        // others that happened to be unselected.
        Add(C);
        FShiftSelectedCols->Remove(C);
        Touched = true;
      }
      if (Touched) {
        FGrid->InvalidateCol(FGrid->DataToRawColumn(C->Index()));
        Changed();
      }
      // Tested at the end of the body so that End is included whichever way Step runs.
      if (I == End) break;
    }
  }
  FShiftCol = ACol;
  if (Sel) Sel->SetSelectionType(Count() > 0 ? gstColumns : gstNon);
}

void TDBGridVxSelectionCols::Refresh() {
  TDBGridColumnsVx* GridCols = FGrid ? FGrid->Columns() : nullptr;
  // Runs from the end because Delete shifts the items behind the deleted one.
  for (Integer I = Count() - 1; I >= 0; --I) {
    // Compare addresses only: a column that left the grid may be gone, so
    // not even its type may be looked at (the typed accessor reads it).
    const TObject* C = TObjectList::Items(I);
    bool Found = false;
    for (Integer J = 0; GridCols && J < GridCols->Count() && !Found; ++J) Found = GridCols->Items(J) == C;
    if (!Found) Delete(I);
  }
  // The comparison reads each column's Index, so it may run just after columns that left the grid
  // have been dropped.
  Sort([](Pointer A, Pointer B) {
    return static_cast<TColumnVx*>(static_cast<TObject*>(A))->Index() -
           static_cast<TColumnVx*>(static_cast<TObject*>(B))->Index();
  });
}

// Spans the lowest to the highest selected column from grid row 0, which includes unselected
// columns in between: columns 2 and 5 give the range 2 to 5.
TGridRect TDBGridVxSelectionCols::SelectionToGridRect() {
  if (!FGrid || Count() == 0) return NoGridRect;
  Integer Lo = Columns(0)->Index(), Hi = Lo;
  for (Integer I = 1; I < Count(); ++I) {
    Lo = std::min(Lo, Columns(I)->Index());
    Hi = std::max(Hi, Columns(I)->Index());
  }
  return TGridRect{FGrid->DataToRawColumn(Lo), 0, FGrid->DataToRawColumn(Hi), FGrid->FullRowCount() - 1};
}

// ---------------------------------------------------------------------------
// Rectangle
// ---------------------------------------------------------------------------

TDBGridVxSelectionRect::TDBGridVxSelectionRect(TCustomDBGridVx* AGrid) : FGrid(AGrid) {}

Integer TDBGridVxSelectionRect::CompareBookmarks(const TBookmark& B1, const TBookmark& B2) {
  return CompareBM(FGrid ? FGrid->DataSet() : nullptr, B1, B2);
}

bool TDBGridVxSelectionRect::CheckState() {
  return FGrid && FGrid->DataSource() && FGrid->DataSource()->DataSet() && FGrid->DataLink()->Active();
}

// The corners are kept as they were picked, in either order, so the edges are worked out on each
// call. When both rows are equal the anchor's is returned.
TBookmark TDBGridVxSelectionRect::GetTopRow() {
  if (!CheckState()) throw EInvalidGridOperationVx(SSelectionRectGetTopRowVx);
  return CompareBookmarks(FAnchor.Row, FShiftCell.Row) <= 0 ? FAnchor.Row : FShiftCell.Row;
}

TBookmark TDBGridVxSelectionRect::GetBottomRow() {
  if (!CheckState()) throw EInvalidGridOperationVx(SSelectionRectGetBottomRowVx);
  return CompareBookmarks(FAnchor.Row, FShiftCell.Row) >= 0 ? FAnchor.Row : FShiftCell.Row;
}

Integer TDBGridVxSelectionRect::GetLeftCol() {
  if (!CheckState()) throw EInvalidGridOperationVx(SSelectionRectGetLeftColVx);
  return std::min(FAnchor.Col, FShiftCell.Col);
}

Integer TDBGridVxSelectionRect::GetRightCol() {
  if (!CheckState()) throw EInvalidGridOperationVx(SSelectionRectGetRightColVx);
  return std::max(FAnchor.Col, FShiftCell.Col);
}

void TDBGridVxSelectionRect::Clear() {
  // Column -1 and an empty bookmark mark the corners as unset; Select then starts a new rectangle
  // even with AddSel.
  FAnchor = TDBCell();
  FShiftCell = TDBCell();
  if (!FGrid) return;
  FGrid->Invalidate();
  if (FGrid->Selection()) FGrid->Selection()->SelectionChanged();
}

void TDBGridVxSelectionRect::Assign(TDBGridVxSelectionRect* Rect) {
  Clear();
  if (!Rect) return;
  FAnchor = Rect->FAnchor;
  FShiftCell = Rect->FShiftCell;
}

// All four edges belong to the rectangle. An empty bookmark sorts before real ones, so it lies
// outside once the top corner has a record.
bool TDBGridVxSelectionRect::DataCellSelected(Integer DataCol, const TBookmark& DataRow) {
  if (!CheckState()) throw EInvalidGridOperationVx(SSelectionRectCellSelectedVx);
  return CompareBookmarks(DataRow, GetTopRow()) >= 0 && CompareBookmarks(DataRow, GetBottomRow()) <= 0 &&
         DataCol >= GetLeftCol() && DataCol <= GetRightCol();
}

// A linear search that leaves the active record on the last record read; callers wrap it in
// WithActiveRecordKept.
Integer TDBGridVxSelectionRect::FindRecNumByBookmark(TDataLink* Link, const TBookmark& Bookmark) {
  for (Integer I = 0; I < Link->RecordCount(); ++I)
    if (CompareBookmarks(BufferedBookmark(Link, I), Bookmark) == 0) return I;
  return -1;
}

namespace {

// The row of the record node of view record ViewNo in the group tree as it
// is shown (groups, and the records of expanded groups, top to bottom
// below Parent), counted on from Row; -1 when it is hidden or absent.
Integer ShownRowOfRecord(TBaseTreeNodeVx* Parent, Integer ViewNo, Integer& Row) {
  // A depth-first walk in which Row is shared by the recursion. For an expanded group holding view
  // records 4 and 2, the group takes row 0 and record 4 row 1, so a search for record 2 returns 2.
  for (Integer I = 0; I < Parent->Count(); ++I) {
    TBaseTreeNodeVx* Node = Parent->Items(I);
    // A node that is not visible takes no row, and its children are skipped with it.
    if (!Node->Visible()) continue;
    auto* Group = dynamic_cast<TGroupDataTreeNodeVx*>(Node);
    // Tested before Row is counted on, so the result is the row of the node itself.
    if (Group && Group->NodeType() == dntDataSetRecordVx && Group->DataSetRecordViewNo() == ViewNo) return Row;
    ++Row;
    if (Node->Expanded()) {
      const Integer Found = ShownRowOfRecord(Node, ViewNo, Row);
      if (Found >= 0) return Found;
    }
  }
  return -1;
}

Integer GroupedRowOfViewRecord(TGridGroupDataTreeVx* Tree, Integer ViewNo) {
  if (!Tree || ViewNo < 0) return -1;
  Integer Row = 0;
  // The walk starts at the root's children; the root takes no row.
  return ShownRowOfRecord(Tree->Root(), ViewNo, Row);
}

}  // namespace

// Turns a range of data columns and records into pixels, with the corners in either order. The
// parameters are by value so that they can be swapped here.
TRect TDBGridVxSelectionRect::BoxRect(Integer ALeft, TBookmark ATop, Integer ARight, TBookmark ABottom) {
  if (!FGrid || !CheckState()) return TRect();
  if (ALeft > ARight) std::swap(ALeft, ARight);
  if (CompareBookmarks(ATop, ABottom) > 0) std::swap(ATop, ABottom);
  // After the swap ALeft is the smaller column, so one test catches an unset column on either
  // side.
  if (ALeft < 0 || ATop.empty() || ABottom.empty()) return TRect();
  Integer TopRow = -1, BottomRow = -1;
  if (FGrid->ViewScroll() && FGrid->MemTable()) {
    TopRow = FGrid->MemTable()->InstantReadIndexOfBookmark(ATop);
    BottomRow = FGrid->MemTable()->InstantReadIndexOfBookmark(ABottom);
    // Grouped, the view's records sit among the group rows.
    TDBGridVxDataGroupsVx* Groups = FGrid->DataGrouping();
    if (Groups && Groups->IsGroupingWorks()) {
      TopRow = GroupedRowOfViewRecord(Groups->GroupDataTree(), TopRow);
      BottomRow = GroupedRowOfViewRecord(Groups->GroupDataTree(), BottomRow);
      // Groups may show a later record first.
      if (TopRow > BottomRow) std::swap(TopRow, BottomRow);
    }
  } else {
    TDataLink* Link = FGrid->DataLink();
    if (Link->RecordCount() == 0) return TRect();
    // Rows can be told just for buffered records, so the range is clipped: a top sorting before
    // the first buffered record starts at row 0, and a bottom after the last one ends at the last
    // visible data row.
    WithActiveRecordKept(Link, [&] {
      const TBookmark First = BufferedBookmark(Link, 0);
      const TBookmark Last = BufferedBookmark(Link, Link->RecordCount() - 1);
      if (CompareBookmarks(ATop, First) < 0) {
        TopRow = 0;
      } else {
        TopRow = FindRecNumByBookmark(Link, ATop);
        if (TopRow < 0) TopRow = Link->RecordCount();
      }
      if (CompareBookmarks(ABottom, Last) <= 0)
        BottomRow = FindRecNumByBookmark(Link, ABottom);
      else
        BottomRow = FGrid->VisibleDataRowCount() - 1;
    });
  }
  // A range wholly out of view has no box.
  if (TopRow < 0 || BottomRow < 0 || TopRow > BottomRow) return TRect();
  const Integer Offset = FGrid->TopDataOffset();
  return FGrid->BoxRect(FGrid->DataToRawColumn(ALeft), TopRow + Offset, FGrid->DataToRawColumn(ARight),
                        BottomRow + Offset);
}

void TDBGridVxSelectionRect::Select(Integer ACol, const TBookmark& ARow, bool AddSel) {
  TDBGridVxSelection* Sel = FGrid ? FGrid->Selection() : nullptr;
  // With the kind at gstNon, Clear leaves the corners alone. The anchor of a single cell picked
  // earlier therefore survives and can be extended below.
  if (Sel && Sel->SelectionType() != gstRectangle) Sel->Clear();
  // Copies of the corners, taken after the possible Clear and before the change; the repainting
  // and the change test compare against them.
  const TDBCell OldAnchor = FAnchor;
  const TDBCell OldShift = FShiftCell;
  // Extending needs an anchor; without one, AddSel is ignored and the cell becomes both corners.
  if (FAnchor.Col != -1 && AddSel) {
    FShiftCell.Col = ACol;
  } else {
    FAnchor = TDBCell{ACol, ARow};
    FShiftCell.Col = ACol;
  }
  FShiftCell.Row = ARow;
  // A single cell is held as corners with kind gstNon. Picking column 2 and then extending to
  // column 4 in the same row turns it into a rectangle; going back to column 2 ends the rectangle
  // again.
  const bool SingleCell = FAnchor.Col == FShiftCell.Col && CompareBookmarks(FAnchor.Row, FShiftCell.Row) == 0;
  if (Sel) {
    if (!SingleCell)
      Sel->SetSelectionType(gstRectangle);
    else if (Sel->SelectionType() == gstRectangle)
      Sel->SetSelectionType(gstNon);
  }
  // Without a window there is nothing to repaint.
  if (!FGrid || !FGrid->HandleAllocated()) return;
  Integer OldLeft = OldAnchor.Col, OldRight = OldShift.Col;
  // A one-row rectangle that grows from or shrinks to one cell repaints the
  // whole row.
  const bool OldOneRow = CompareBookmarks(OldAnchor.Row, OldShift.Row) == 0;
  const bool NewOneRow = CompareBookmarks(FAnchor.Row, FShiftCell.Row) == 0;
  if (OldOneRow && NewOneRow && (OldAnchor.Col == OldShift.Col) != (FAnchor.Col == FShiftCell.Col)) {
    OldLeft = 0;
    OldRight = FGrid->VisibleColumns()->Count() - 1;
  }
  const TRect OldBox = BoxRect(OldLeft, OldAnchor.Row, OldRight, OldShift.Row);
  // Both boxes are computed with the present scroll position, so their difference is valid in the
  // window as it now stands.
  const TRect NewBox = BoxRect(FAnchor.Col, FAnchor.Row, FShiftCell.Col, FShiftCell.Row);
  for (const TRect& Part : XorRects(OldBox, NewBox))
    if (!RectIsEmpty(Part)) ::vx::InvalidateRect(FGrid->Handle(), &Part, FALSE);
  // Selecting the same cells again leaves both corners equal and reports nothing.
  const bool Moved = OldAnchor.Col != FAnchor.Col || OldShift.Col != FShiftCell.Col ||
                     CompareBookmarks(OldAnchor.Row, FAnchor.Row) != 0 ||
                     CompareBookmarks(OldShift.Row, FShiftCell.Row) != 0;
  if (Moved && Sel) Sel->SelectionChanged();
}

TGridRect TDBGridVxSelectionRect::SelectionToGridRect() {
  // Checked before the edges are read, because the getters raise without active data.
  if (!FGrid || !FGrid->DataLink()->Active()) return NoGridRect;
  const TBookmark Top = GetTopRow();
  const TBookmark Bottom = GetBottomRow();
  const Integer Left = GetLeftCol();
  const Integer Right = GetRightCol();
  Integer TopRow = -1, BottomRow = -1;
  if (FGrid->ViewScroll() && FGrid->MemTable()) {
    TopRow = FGrid->MemTable()->InstantReadIndexOfBookmark(Top);
    BottomRow = FGrid->MemTable()->InstantReadIndexOfBookmark(Bottom);
  } else {
    TDataLink* Link = FGrid->DataLink();
    WithActiveRecordKept(Link, [&] {
      for (Integer I = 0; I < Link->RecordCount(); ++I) {
        const TBookmark B = BufferedBookmark(Link, I);
        // The first buffered record not before the top and the last one not after the bottom clip
        // the range to the buffer. If five records are buffered and the range runs from the third
        // to one beyond them, the rows are 2 to 4.
        if (TopRow < 0 && CompareBookmarks(B, Top) >= 0) TopRow = I;
        if (CompareBookmarks(B, Bottom) <= 0) BottomRow = I;
      }
    });
  }
  // A range wholly above the buffer leaves BottomRow at -1, and one wholly below it leaves TopRow
  // at -1.
  if (TopRow < 0 || BottomRow < 0 || TopRow > BottomRow) return NoGridRect;
  const Integer Offset = FGrid->TopDataOffset();
  return TGridRect{FGrid->DataToRawColumn(Left), TopRow + Offset, FGrid->DataToRawColumn(Right), BottomRow + Offset};
}

// ---------------------------------------------------------------------------
// Selection
// ---------------------------------------------------------------------------

TDBGridVxSelection::TDBGridVxSelection(TCustomDBGridVx* AGrid)
    : FColumns(std::make_unique<TDBGridVxSelectionCols>(AGrid)),
      FGrid(AGrid),
      FRect(std::make_unique<TDBGridVxSelectionRect>(AGrid)),
      FBMList(std::make_unique<TBookmarkListVx>(nullptr)) {}

TDBGridVxSelection::~TDBGridVxSelection() = default;

// Falls back to an own list when the grid is absent or has no SelectedRows. That list is made
// without a grid, so changing it notifies nobody.
TBookmarkListVx* TDBGridVxSelection::Rows() const {
  return FGrid && FGrid->SelectedRows() ? FGrid->SelectedRows() : FBMList.get();
}

// Changes the kind without touching the parts, so the caller must have their content ready. The
// grid is told directly here; an open BeginUpdate does not delay it.
void TDBGridVxSelection::SetSelectionType(TDBGridVxSelectionType Value) {
  if (FSelectionType == Value) return;
  FSelectionType = Value;
  if (!FGrid || FGrid->GridDestroying()) return;
  FGrid->SelectionChanged();
  FGrid->InvalidateEditor();
}

bool TDBGridVxSelection::DataCellSelected(Integer DataCol, const TBookmark& DataRow) {
  switch (FSelectionType) {
    case gstRecordBookmarks:
      return Rows()->IndexOf(DataRow) >= 0;
    case gstRectangle:
      // The column is tested first, so a negative one answers false without entering the
      // rectangle's check, which raises when no data is active.
      return DataCol >= 0 && FRect->DataCellSelected(DataCol, DataRow);
    case gstColumns: {
      if (DataCol < 0 || !FGrid) return false;
      // DataCol counts visible columns, whereas the selection lists column objects, so it is
      // translated before the lookup.
      TColumnsVxList* Visible = FGrid->VisibleColumns();
      return DataCol < Visible->Count() && FColumns->IndexOf(Visible->Columns(DataCol)) >= 0;
    }
    case gstAll:
      return true;
    case gstNon:
      break;
  }
  return false;
}

void TDBGridVxSelection::Clear() {
  const TDBGridVxSelectionType Old = FSelectionType;
  // Set before the parts are cleared: they look at the kind while reporting, and gstNon tells them
  // that it needs no further change.
  FSelectionType = gstNon;
  auto ShowEditorAgain = [this] {
    if (FGrid && !FGrid->GridDestroying() && FGrid->Options().Contains(dgAlwaysShowEditor) &&
        FGrid->CanEditorMode())
      FGrid->ShowEditor();
  };
  // As a guard, this runs after whichever part was cleared, also when clearing raises.
  TScopeGuard Cleanup([&] { ShowEditorAgain(); });
  switch (Old) {
    case gstRecordBookmarks:
      Rows()->Clear();
      break;
    case gstRectangle:
      FRect->Clear();
      break;
    case gstColumns:
      FColumns->Clear();
      break;
    case gstAll:
      // This kind has no part that would report the change, so it is done here.
      if (FGrid) {
        FGrid->SelectionChanged();
        FGrid->Invalidate();
      }
      break;
    case gstNon:
      break;
  }
}

void TDBGridVxSelection::SelectAll() {
  if (FSelectionType == gstAll) return;
  // Empties the part in use, so that no bookmarks, columns or corners linger behind the new kind.
  if (FSelectionType != gstNon) Clear();
  FSelectionType = gstAll;
  if (!FGrid) return;
  FGrid->Invalidate();
  FGrid->SelectionChanged();
}

// Drops the kind to gstNon once its list has run empty. It repaints but does not report;
// TBookmarkListVx::ListChanged calls SelectionChanged afterwards.
void TDBGridVxSelection::UpdateState() {
  const bool Emptied = (FSelectionType == gstRecordBookmarks && Rows()->Count() == 0) ||
                       (FSelectionType == gstColumns && FColumns->Count() == 0);
  if (!Emptied) return;
  FSelectionType = gstNon;
  if (FGrid) FGrid->Invalidate();
}

void TDBGridVxSelection::Refresh() {
  if (FSelectionType == gstRecordBookmarks) {
    // Without a data set there is nothing to check the bookmarks against, so they are left as they
    // are.
    if (Rows()->DataSet()) Rows()->Refresh(true);
  } else if (FSelectionType == gstColumns && FColumns->Count() == 0) {
    FSelectionType = gstNon;
    if (FGrid) FGrid->Invalidate();
  }
}

void TDBGridVxSelection::LinkActive(bool Value) {
  Rows()->LinkActive(Value);
  // A selection does not outlast the opening or closing of the data.
  Clear();
}

TGridRect TDBGridVxSelection::SelectionToGridRect() {
  switch (FSelectionType) {
    case gstRecordBookmarks:
      return Rows()->SelectionToGridRect();
    case gstRectangle:
      return FRect->SelectionToGridRect();
    case gstColumns:
      return FColumns->SelectionToGridRect();
    case gstAll:
      // Covers the whole grid from cell 0,0, title and indicator cells included where the grid has
      // them.
      if (FGrid) return TGridRect{0, 0, FGrid->ColCount() - 1, FGrid->RowCount() - 1};
      break;
    case gstNon:
      break;
  }
  return NoGridRect;
}

void TDBGridVxSelection::Assign(TDBGridVxSelection* Source) { AssignFrom(Source, false); }

void TDBGridVxSelection::AssignAsBaseRef(TDBGridVxSelection* Source) { AssignFrom(Source, true); }

// As base references, records are copied as the in-memory table's record
// objects and a rectangle is not copied (only its kind is taken).
void TDBGridVxSelection::AssignFrom(TDBGridVxSelection* Source, bool AsBaseRef) {
  if (!Source) return;
  // Clears just a selection of a different kind; for an equal kind the part's own assignment
  // replaces the content.
  if (Source->FSelectionType != FSelectionType) Clear();
  switch (Source->FSelectionType) {
    case gstRecordBookmarks:
      if (AsBaseRef)
        Rows()->AssignAsBaseRef(Source->Rows());
      else
        Rows()->Assign(Source->Rows());
      break;
    case gstRectangle:
      if (!AsBaseRef) FRect->Assign(Source->FRect.get());
      break;
    case gstColumns:
      FColumns->Assign(Source->FColumns.get());
      break;
    case gstAll:
      SelectAll();
      break;
    case gstNon:
      break;
  }
  // Set last because the steps above can reset the kind: emptying the bookmark list drops it to
  // gstNon, and AssignAsBaseRef leaves that list empty although records are meant to be selected.
  FSelectionType = Source->FSelectionType;
}

void TDBGridVxSelection::EndUpdate() {
  // Of nested brackets just the outermost reports: after two BeginUpdate calls and several
  // changes, the first EndUpdate leaves the count at 1 and the second sends one notice. A surplus
  // call leaves the count at 0.
  if (FUpdateCount > 0 && --FUpdateCount == 0 && FSelectionChanged) SelectionChanged();
}

void TDBGridVxSelection::SelectionChanged() {
  if (!FGrid || Updating()) {
    // Without a grid the mark simply stays set, as there is nobody to tell.
    FSelectionChanged = true;
    return;
  }
  FGrid->SelectionChanged();
  FSelectionChanged = false;
}

}  // namespace vx
