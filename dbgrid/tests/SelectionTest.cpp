// The data grid's selection: records by bookmark, columns with Shift
// extension, a rectangle of cells, the kinds and their notifications.

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/win/Painting.h"
#include "platform/win/Regions.h"

namespace vx::test {
namespace {

// Drives a grid's selection object through its record, column and rectangle parts, then checks the
// resulting kind, the cells reported as selected and the notifications the test grid recorded. The
// parts share one selection kind, so filling one of them empties another and changes what the
// common queries answer. Many tests put the grid in a state, call Reset to drop what was recorded
// on the way, and only then make the call under test. Record and rectangle tests run on the
// fixture's own grid, while the column tests build a separate grid. The final part checks
// XorRects, plain rectangle arithmetic that needs no grid.
class SelectionTest : public DBGridFixture {
 protected:
  TDBGridVxSelection* Sel() { return Grid->Selection(); }
  TBookmarkListVx* Rows() { return Grid->SelectedRows(); }
  // Treats Id as a one-based position: GoTo(3) goes to the first record and moves on by 2. This
  // matches record ids only while no earlier record has been deleted.
  void GoTo(Integer Id) {
    DS->First();
    DS->MoveBy(Id - 1);
  }
  // Selects through the current record, so the data set's cursor stays on Id afterwards.
  void SelectRecord(Integer Id, bool Value = true) {
    GoTo(Id);
    Rows()->SetCurrentRowSelected(Value);
  }
};

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

TEST_F(SelectionTest, SelectingARecordNotifiesAndRepaintsItsRow) {
  GoTo(3);
  // The move comes before the reset, so notifications and repaints caused by scrolling are not
  // counted as the selection's.
  Grid->Reset();
  Rows()->SetCurrentRowSelected(true);
  EXPECT_EQ(Sel()->SelectionType(), gstRecordBookmarks);
  ASSERT_EQ(Rows()->Count(), 1);
  // Column -1 is no data column. A selected record includes it, whereas column and rectangle
  // selections answer false for it.
  EXPECT_TRUE(Sel()->DataCellSelected(-1, BookmarkOf(3)));
  EXPECT_TRUE(Sel()->DataCellSelected(2, BookmarkOf(3)));
  EXPECT_FALSE(Sel()->DataCellSelected(0, BookmarkOf(4)));
  EXPECT_GE(Grid->SelectionChangedCount, 1);
  ASSERT_EQ(Grid->ItemChanges.size(), 1u);
  EXPECT_EQ(Grid->ItemChanges[0].Action, lnAdded);
  EXPECT_EQ(Grid->ItemChanges[0].Item, BookmarkOf(3));
  // The current row, all its cells.
  bool RowRepainted = false;
  // Only the row bounds are compared: a rectangle that spans further rows does not count as the
  // repaint of this row.
  for (const TGridRect& R : Grid->InvalidatedRects) RowRepainted |= R.Top == Grid->Row() && R.Bottom == Grid->Row();
  EXPECT_TRUE(RowRepainted);
}

TEST_F(SelectionTest, DeselectingTheLastRecordLeavesNothingSelected) {
  SelectRecord(3);
  Grid->Reset();
  Rows()->SetCurrentRowSelected(false);
  EXPECT_EQ(Rows()->Count(), 0);
  EXPECT_EQ(Sel()->SelectionType(), gstNon);
  EXPECT_GE(Grid->InvalidateCount, 1);
  ASSERT_EQ(Grid->ItemChanges.size(), 1u);
  EXPECT_EQ(Grid->ItemChanges[0].Action, lnDeleted);
}

TEST_F(SelectionTest, SelectingInAnEmptyDataSetChangesNothing) {
  DS->EmptyDataSet();
  // The kind is read after emptying, so the test asks only that the failed selection leaves it
  // alone, whatever it is.
  const TDBGridVxSelectionType Before = Sel()->SelectionType();
  Grid->Reset();
  Rows()->SetCurrentRowSelected(true);
  EXPECT_EQ(Rows()->Count(), 0);
  EXPECT_EQ(Sel()->SelectionType(), Before);
  EXPECT_EQ(Grid->SelectionChangedCount, 0);
  EXPECT_TRUE(Grid->ItemChanges.empty());
}

// Goes from columns to records to a rectangle and back to records, checking at the switches that
// the part left behind is empty and not merely hidden by the new kind.
TEST_F(SelectionTest, ARecordEndsAColumnOrRectangleSelection) {
  Sel()->Columns()->Select(Grid->Columns()->Columns(1), false);
  ASSERT_EQ(Sel()->SelectionType(), gstColumns);
  SelectRecord(5);
  EXPECT_EQ(Sel()->SelectionType(), gstRecordBookmarks);
  EXPECT_EQ(Sel()->Columns()->Count(), 0);

  Sel()->Rect()->Select(0, BookmarkOf(2), false);
  Sel()->Rect()->Select(2, BookmarkOf(4), true);
  ASSERT_EQ(Sel()->SelectionType(), gstRectangle);
  EXPECT_EQ(Rows()->Count(), 0);
  SelectRecord(7);
  EXPECT_EQ(Sel()->SelectionType(), gstRecordBookmarks);
  // An anchor column of -1 marks a rectangle without a starting cell, so a later extension cannot
  // grow from the old one.
  EXPECT_EQ(Sel()->Rect()->Anchor().Col, -1);
}

TEST_F(SelectionTest, GridRectangleOfRecordsCoversOnlyTheRowsInView) {
  SelectRecord(2);
  SelectRecord(4);
  const Integer Off = Grid->GetTopDataOffset();
  DS->First();
  // Record n is on grid row Off + n - 1, so records 2 and 4 give rows Off + 1 to Off + 3. The
  // result is a bounding box: it takes in record 3, which is not selected.
  EXPECT_EQ(Sel()->SelectionToGridRect(), (TGridRect{0, Off + 1, Grid->ColCount() - 1, Off + 3}));
  // Scrolled far away: none of them is in view.
  DS->MoveBy(60);
  // Guards the next check: the first buffered record must lie beyond 4, or a selected record could
  // still be in view.
  ASSERT_GT(BufferedId(0), 4);
  EXPECT_EQ(Sel()->SelectionToGridRect(), (TGridRect{-1, -1, -1, -1}));
}

TEST_F(SelectionTest, ClearingRecordsTellsOnceAndNamesEachBookmark) {
  SelectRecord(2);
  SelectRecord(6);
  SelectRecord(9);
  Grid->Reset();
  Sel()->Clear();
  EXPECT_EQ(Sel()->SelectionType(), gstNon);
  // Three records go, but the selection as a whole reports one change; the separate item
  // notifications carry the bookmarks.
  EXPECT_EQ(Grid->SelectionChangedCount, 1);
  ASSERT_EQ(Grid->ItemChanges.size(), 3u);
  for (const auto& C : Grid->ItemChanges) EXPECT_EQ(C.Action, lnDeleted);
  // Records 2, 6 and 9 were selected, and the first deletion reported is 9, the last of them.
  EXPECT_EQ(Grid->ItemChanges[0].Item, BookmarkOf(9));
}

TEST_F(SelectionTest, RefreshDropsRecordsThatAreGone) {
  SelectRecord(4);
  SelectRecord(5);
  GoTo(5);
  DS->Delete();
  // The deleted record's bookmark is dropped here by checking the list against the data set;
  // record 4 still exists and keeps the kind at record bookmarks.
  Sel()->Refresh();
  ASSERT_EQ(Rows()->Count(), 1);
  EXPECT_EQ(Rows()->Items(0), BookmarkOf(4));
  EXPECT_EQ(Sel()->SelectionType(), gstRecordBookmarks);
}

// No Refresh is called: closing the data set must by itself empty the list and end the kind.
TEST_F(SelectionTest, ClosingTheLinkDropsTheRecords) {
  SelectRecord(2);
  DS->Close();
  EXPECT_EQ(Rows()->Count(), 0);
  EXPECT_EQ(Sel()->SelectionType(), gstNon);
}

// ---------------------------------------------------------------------------
// Kinds, batching and copies
// ---------------------------------------------------------------------------

TEST_F(SelectionTest, EndUpdateTellsOnlyOfChangesMadeMeanwhile) {
  Sel()->BeginUpdate();
  Sel()->EndUpdate();
  EXPECT_EQ(Grid->SelectionChangedCount, 0);

  Sel()->BeginUpdate();
  // Updates nest. The inner EndUpdate stays silent, and the outer one sends a single notification
  // for both records.
  Sel()->BeginUpdate();
  SelectRecord(2);
  SelectRecord(3);
  // Of the bookmark changes nothing got through yet.
  const Integer DuringUpdate = Grid->SelectionChangedCount;
  Sel()->EndUpdate();
  EXPECT_EQ(Grid->SelectionChangedCount, DuringUpdate);
  Sel()->EndUpdate();
  EXPECT_EQ(Grid->SelectionChangedCount, DuringUpdate + 1);
  // The pending change must have been used up by the previous EndUpdate, or this empty pair would
  // report it again.
  Sel()->BeginUpdate();
  Sel()->EndUpdate();
  EXPECT_EQ(Grid->SelectionChangedCount, DuringUpdate + 1);
}

TEST_F(SelectionTest, SettingTheSameKindTellsNobody) {
  // Puts the selection in a known kind before the reset, so that the next call really is a repeat.
  Sel()->SetSelectionType(gstNon);
  Grid->Reset();
  Sel()->SetSelectionType(gstNon);
  EXPECT_EQ(Grid->SelectionChangedCount, 0);
  EXPECT_EQ(Grid->InvalidateEditorCount, 0);
  Sel()->SetSelectionType(gstAll);
  EXPECT_EQ(Grid->SelectionChangedCount, 1);
  EXPECT_EQ(Grid->InvalidateEditorCount, 1);
}

TEST_F(SelectionTest, SelectAllCoversTheGridAndClearEndsIt) {
  Grid->Reset();
  Sel()->SelectAll();
  EXPECT_EQ(Sel()->SelectionType(), gstAll);
  EXPECT_EQ(Grid->SelectionChangedCount, 1);
  // With everything selected the arguments do not matter: even column -1 with an empty bookmark
  // counts as selected.
  EXPECT_TRUE(Sel()->DataCellSelected(-1, TBookmark()));
  // The rectangle starts at raw cell 0, 0, so it also takes in the raw column before data column
  // 0, which a column or rectangle selection leaves out.
  EXPECT_EQ(Sel()->SelectionToGridRect(), (TGridRect{0, 0, Grid->ColCount() - 1, Grid->RowCount() - 1}));
  // Selecting all again is no change, so the count stays at 1 and Clear then brings it to 2.
  Sel()->SelectAll();
  EXPECT_EQ(Grid->SelectionChangedCount, 1);
  Sel()->Clear();
  EXPECT_EQ(Sel()->SelectionType(), gstNon);
  EXPECT_EQ(Grid->SelectionChangedCount, 2);
  EXPECT_FALSE(Sel()->DataCellSelected(0, BookmarkOf(1)));
  EXPECT_EQ(Sel()->SelectionToGridRect(), (TGridRect{-1, -1, -1, -1}));
}

// A selection made with a null grid has its own record list, accepts calls that would notify a
// grid, and still tracks its kind. Without a grid there are no cells to map to, so its grid
// rectangle is the empty one of -1 values.
TEST_F(SelectionTest, ADetachedSelectionOnlyHoldsData) {
  TDBGridVxSelection Detached(nullptr);
  EXPECT_NE(Detached.Rows(), Rows());
  Detached.SelectionChanged();
  Detached.SelectAll();
  EXPECT_EQ(Detached.SelectionType(), gstAll);
  EXPECT_EQ(Detached.SelectionToGridRect(), (TGridRect{-1, -1, -1, -1}));
  EXPECT_EQ(Grid->SelectionChangedCount, 0);
}

TEST_F(SelectionTest, AssignCopiesAColumnSelectionBothWays) {
  Sel()->Columns()->Select(Grid->Columns()->Columns(0), false);
  Sel()->Columns()->Select(Grid->Columns()->Columns(2), true);
  TDBGridVxSelection Copy(nullptr);
  Copy.Assign(Sel());
  EXPECT_EQ(Copy.SelectionType(), gstColumns);
  ASSERT_EQ(Copy.Columns()->Count(), 2);
  // Clearing the source must not reach the copy, since the columns are restored from it next.
  Sel()->Clear();
  ASSERT_EQ(Sel()->SelectionType(), gstNon);
  Sel()->Assign(&Copy);
  EXPECT_EQ(Sel()->SelectionType(), gstColumns);
  EXPECT_EQ(Sel()->Columns()->Count(), 2);
  EXPECT_TRUE(Sel()->DataCellSelected(2, BookmarkOf(1)));
  // Columns 0 and 2 are selected; column 1 between them is not, so membership goes by the list and
  // not by its outer bounds.
  EXPECT_FALSE(Sel()->DataCellSelected(1, BookmarkOf(1)));
  EXPECT_FALSE(Sel()->DataCellSelected(-1, BookmarkOf(1)));
}

// ---------------------------------------------------------------------------
// Columns
// ---------------------------------------------------------------------------

class ColumnSelectionTest : public DBGridFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up first; the reset at the end discards whatever adding the seven
    // columns recorded.
    DBGridFixture::SetUp();
    G = MakeGrid(false);
    for (Integer I = 0; I < 7; ++I) G->Columns()->Add();
    G->Reset();
  }
  TDBGridVxSelectionCols* Cols() { return G->Selection()->Columns(); }
  TColumnVx* Col(Integer I) { return G->Columns()->Columns(I); }
  // The selected columns' indexes, in list order.
  std::vector<Integer> Selected() {
    std::vector<Integer> R;
    for (Integer I = 0; I < Cols()->Count(); ++I) R.push_back(Cols()->Columns(I)->Index());
    return R;
  }
  TDBGridTestGrid* G = nullptr;
};

TEST_F(ColumnSelectionTest, AddKeepsCollectionOrder) {
  Cols()->Select(Col(4), false);
  Cols()->Select(Col(1), true);
  Cols()->Select(Col(6), true);
  Cols()->Select(Col(3), true);
  // Selected in the order 4, 1, 6, 3 but listed by column index. The anchor is therefore the
  // column selected last, 3, and not an end of the list.
  EXPECT_EQ(Selected(), (std::vector<Integer>{1, 3, 4, 6}));
  EXPECT_EQ(Cols()->Anchor(), Col(3));
  EXPECT_EQ(G->Selection()->SelectionType(), gstColumns);
  // Data column n is raw column n + 1, so columns 1 to 6 give 2 to 7. Columns 2 and 5 lie inside
  // this box without being selected.
  EXPECT_EQ(Cols()->SelectionToGridRect(), (TGridRect{2, 0, 7, G->FullRowCount() - 1}));
}

struct TShiftCase {
  const char* Name;
  std::vector<Integer> Before;  // selected with Ctrl first (anchor: the last)
  Integer Anchor;
  // Columns passed to SelectShift in turn. At least one is needed, because the test reads the last
  // element.
  std::vector<Integer> Shifts;
  Integer Hidden;  // -1: none
  std::vector<Integer> Expected;
};

// Each Shift step replaces the previous extension and starts again from the anchor. With anchor 2,
// going to 5 selects 2 to 5; going on to 0 drops 3 to 5 and leaves 0 to 2. In "earlier columns
// stay", returning from 5 to 2 drops 3 and 5 but keeps 4, which was selected before the extension
// began.
TEST_F(ColumnSelectionTest, ShiftExtensionFollowsTheAnchor) {
  const TShiftCase Cases[] = {
      {"extend right", {}, 2, {5}, -1, {2, 3, 4, 5}},
      {"retreat past the anchor", {}, 2, {5, 0}, -1, {0, 1, 2}},
      {"retreat to the anchor", {}, 2, {5, 2}, -1, {2}},
      {"retreat part way", {}, 2, {5, 3}, -1, {2, 3}},
      {"hidden columns are skipped", {}, 2, {5, 0}, 1, {0, 2}},
      {"earlier columns stay", {4}, 2, {5, 2}, -1, {2, 4}},
      {"extend left then right", {}, 4, {1, 6}, -1, {4, 5, 6}},
      {"same column twice", {}, 3, {3}, -1, {3}},
  };
  for (const TShiftCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Sets the visibility of all seven columns, which also undoes the previous case's hiding. With
    // Hidden at -1 no index matches and all are shown.
    for (Integer I = 0; I < 7; ++I) Col(I)->SetVisible(I != C.Hidden);
    // The cases share one grid, so selection and anchor have to be emptied before the next one
    // starts.
    G->Selection()->Clear();
    Cols()->Clear();
    for (Integer B : C.Before) Cols()->Select(Col(B), true);
    Cols()->Select(Col(C.Anchor), true);
    for (Integer S : C.Shifts) Cols()->SelectShift(Col(S));
    EXPECT_EQ(Selected(), C.Expected);
    // Shift steps move only ShiftCol; the anchor stays where the last plain selection put it.
    EXPECT_EQ(Cols()->Anchor(), Col(C.Anchor));
    EXPECT_EQ(Cols()->ShiftCol(), Col(C.Shifts.back()));
  }
}

TEST_F(ColumnSelectionTest, ShiftFromADeselectedAnchorDeselects) {
  Cols()->Select(Col(2), false);
  Cols()->Select(Col(3), true);
  Cols()->Select(Col(4), true);
  // Deselecting column 2 also makes it the anchor, and the extension takes on the anchor's state:
  // going to 4 deselects 2 to 4, which empties the list and ends the kind.
  Cols()->InvertSelect(Col(2));
  ASSERT_EQ(Selected(), (std::vector<Integer>{3, 4}));
  G->Reset();
  Cols()->SelectShift(Col(4));
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(G->Selection()->SelectionType(), gstNon);
  EXPECT_TRUE(G->ColInvalidated(G->DataToRawColumn(3)));
  EXPECT_TRUE(G->ColInvalidated(G->DataToRawColumn(4)));
  EXPECT_GE(G->SelectionChangedCount, 2);
}

TEST_F(ColumnSelectionTest, ClearRepaintsTheColumnsAndEndsTheKind) {
  Cols()->Select(Col(1), false);
  Cols()->Select(Col(5), true);
  G->Reset();
  Cols()->Clear();
  EXPECT_TRUE(G->ColInvalidated(2));
  EXPECT_TRUE(G->ColInvalidated(6));
  // Raw column 3 is data column 2, which was never selected, so repainting it would be needless.
  EXPECT_FALSE(G->ColInvalidated(3));
  EXPECT_EQ(Cols()->Anchor(), nullptr);
  EXPECT_EQ(G->Selection()->SelectionType(), gstNon);
  EXPECT_EQ(G->SelectionChangedCount, 1);
}

TEST_F(ColumnSelectionTest, RefreshDropsColumnsThatLeftTheGrid) {
  Cols()->Select(Col(1), false);
  Cols()->Select(Col(5), true);
  TColumnVx* Gone = Col(1);
  delete Gone;
  Cols()->Refresh();
  ASSERT_EQ(Cols()->Count(), 1);
  // The remaining column was at index 5 and moved to 4 when column 1 was deleted: the list holds
  // columns, not index numbers.
  EXPECT_EQ(Cols()->Columns(0)->Index(), 4);
}

// ---------------------------------------------------------------------------
// Rectangle
// ---------------------------------------------------------------------------

TEST_F(SelectionTest, RectangleEdgesAndMembership) {
  Sel()->Rect()->Select(2, BookmarkOf(5), false);
  // The moving corner lies above and to the left of the anchor, so the edges must be sorted: rows
  // 3 to 5 and columns 0 to 2.
  Sel()->Rect()->Select(0, BookmarkOf(3), true);
  EXPECT_EQ(Sel()->SelectionType(), gstRectangle);
  TDBGridVxSelectionRect* R = Sel()->Rect();
  EXPECT_EQ(R->TopRow(), BookmarkOf(3));
  EXPECT_EQ(R->BottomRow(), BookmarkOf(5));
  EXPECT_EQ(R->LeftCol(), 0);
  EXPECT_EQ(R->RightCol(), 2);
  EXPECT_TRUE(Sel()->DataCellSelected(1, BookmarkOf(4)));
  EXPECT_TRUE(Sel()->DataCellSelected(0, BookmarkOf(3)));
  EXPECT_TRUE(Sel()->DataCellSelected(2, BookmarkOf(5)));
  EXPECT_FALSE(Sel()->DataCellSelected(1, BookmarkOf(6)));
  EXPECT_FALSE(Sel()->DataCellSelected(-1, BookmarkOf(4)));
  // Returns to the first record so that record 1 is on the top data row again. Rows 3 to 5 are
  // then Off + 2 to Off + 4, and columns 0 to 2 are raw 1 to 3.
  DS->First();
  const Integer Off = Grid->GetTopDataOffset();
  EXPECT_EQ(Sel()->SelectionToGridRect(), (TGridRect{1, Off + 2, 3, Off + 4}));
}

TEST_F(SelectionTest, ASingleCellIsNoRectangle) {
  // Without extension this only sets the anchor; the kind becomes a rectangle once the second
  // corner differs from it.
  Sel()->Rect()->Select(1, BookmarkOf(2), false);
  EXPECT_NE(Sel()->SelectionType(), gstRectangle);
  Sel()->Rect()->Select(2, BookmarkOf(2), true);
  ASSERT_EQ(Sel()->SelectionType(), gstRectangle);
  // Back onto the anchor cell.
  Sel()->Rect()->Select(1, BookmarkOf(2), true);
  EXPECT_EQ(Sel()->SelectionType(), gstNon);
}

TEST_F(SelectionTest, CornersAreComparedByContent) {
  Sel()->Rect()->Select(0, BookmarkOf(2), false);
  Sel()->Rect()->Select(2, BookmarkOf(4), true);
  Grid->Reset();
  // A fresh copy of the same bookmark is the same corner.
  Sel()->Rect()->Select(2, BookmarkOf(4), true);
  EXPECT_EQ(Grid->SelectionChangedCount, 0);
  Sel()->Rect()->Select(2, BookmarkOf(5), true);
  EXPECT_EQ(Grid->SelectionChangedCount, 1);
}

TEST_F(SelectionTest, GrowingARectangleRepaintsOnlyWhatChanged) {
  // Looking bookmarks up moves the data set: do it before the window is clean.
  const TBookmark B2 = BookmarkOf(2), B3 = BookmarkOf(3);
  Sel()->Rect()->Select(0, B2, false);
  Sel()->Rect()->Select(1, B3, true);
  Pump();
  Grid->Update();  // paints and validates the window
  TRect Pending;
  // GetUpdateRect returns zero when nothing awaits painting. Without this clean start, the region
  // read below could hold older damage.
  ASSERT_FALSE(GetUpdateRect(Grid->Handle(), &Pending, FALSE));
  Grid->Reset();
  Sel()->Rect()->Select(2, B3, true);
  // The grid's recorded invalidation calls stay empty, so the repaint is visible only in the
  // window's own update region, which is read next.
  EXPECT_EQ(Grid->InvalidateCount, 0);
  EXPECT_TRUE(Grid->InvalidatedRects.empty());
  // GetUpdateRgn fills an existing region, so an empty one is made first; the test owns it and
  // deletes it at the end.
  HRGN Rgn = CreateRectRgn(0, 0, 0, 0);
  GetUpdateRgn(Grid->Handle(), Rgn, FALSE);
  const Integer Off = Grid->GetTopDataOffset();
  auto Center = [&](Integer DataCol, Integer Id) {
    // The row formula holds only while record 1 is on the top data row.
    const TRect R = Grid->CellRect(Grid->DataToRawColumn(DataCol), Off + Id - 1);
    return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
  };
  // The rectangle grows from columns 0 to 1 to columns 0 to 2 over records 2 and 3. The first
  // point was selected before and after, the second is newly selected, and the third is in neither
  // rectangle.
  const TPoint Kept = Center(0, 2), Added = Center(2, 3), Outside = Center(1, 5);
  EXPECT_FALSE(PtInRegion(Rgn, Kept.X, Kept.Y));
  EXPECT_TRUE(PtInRegion(Rgn, Added.X, Added.Y));
  EXPECT_FALSE(PtInRegion(Rgn, Outside.X, Outside.Y));
  DeleteObject(Rgn);
}

struct TRectErrorCase {
  const char* Name;
  std::function<void(TDBGridVxSelectionRect*)> Call;
  const char* Message;
};

TEST_F(SelectionTest, RectangleReadsRaiseWithoutActiveData) {
  const TRectErrorCase Cases[] = {
      {"cell", [](TDBGridVxSelectionRect* R) { R->DataCellSelected(0, TBookmark{1}); },
       "Error in function TDBGridVxSelectionRect.CellSelected"},
      {"top", [](TDBGridVxSelectionRect* R) { R->TopRow(); }, "Error in TDBGridVxSelectionRect.GetTopRow"},
      {"bottom", [](TDBGridVxSelectionRect* R) { R->BottomRow(); }, "Error in TDBGridVxSelectionRect.GetBottomRow"},
      {"left", [](TDBGridVxSelectionRect* R) { R->LeftCol(); }, "Error in TDBGridVxSelectionRect.GetLeftCol"},
      {"right", [](TDBGridVxSelectionRect* R) { R->RightCol(); }, "Error in TDBGridVxSelectionRect.GetRightCol"},
  };
  TDBGridTestGrid* Unbound = MakeGrid(false);
  DS->Close();
  // Both a grid made without the fixture's usual setup and one whose data set has been closed must
  // raise the same messages.
  for (TDBGridTestGrid* G : {Unbound, Grid}) {
    for (const TRectErrorCase& C : Cases) {
      SCOPED_TRACE(C.Name);
      // Caught by hand because the message is compared as well as the type. A call that returns
      // normally records a failure and the loop goes on.
      try {
        C.Call(G->Selection()->Rect());
        ADD_FAILURE() << "no exception";
      } catch (const EInvalidGridOperationVx& E) {
        EXPECT_EQ(E.Message(), C.Message);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// XorRects
// ---------------------------------------------------------------------------

// Area of a set of rectangles that do not overlap.
Integer Area(const TRectParts4Vx& Parts) {
  Integer A = 0;
  // Parts without width or height are skipped. The test on both sides matters: a part inverted in
  // both directions, say -2 by -3, would otherwise add 6.
  for (const TRect& R : Parts)
    if (R.Right > R.Left && R.Bottom > R.Top) A += (R.Right - R.Left) * (R.Bottom - R.Top);
  return A;
}

// Right and bottom edges are exclusive, so {0, 0, 10, 10} holds 0 to 9 each way, and two parts
// that share an edge never both claim a point.
bool Inside(const TRect& R, Integer X, Integer Y) { return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom; }

struct TXorCase {
  const char* Name;
  TRect R1, R2;
};

TEST(XorRectsTest, CoversExactlyThePointsInOneOfTheTwo) {
  const TXorCase Cases[] = {
      {"apart", {0, 0, 10, 10}, {20, 0, 30, 10}},
      {"overlapping corners", {0, 0, 10, 10}, {5, 5, 15, 15}},
      {"one inside the other", {0, 0, 20, 20}, {5, 5, 10, 10}},
      {"same", {3, 3, 9, 9}, {3, 3, 9, 9}},
      {"wider row", {0, 10, 30, 20}, {0, 10, 50, 20}},
      {"cross", {10, 0, 20, 30}, {0, 10, 30, 20}},
      {"one empty", {0, 0, 0, 0}, {2, 2, 6, 6}},
  };
  for (const TXorCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TRectParts4Vx Parts = XorRects(C.R1, C.R2);
    Integer Expected = 0;
    // The largest coordinate in the cases is 50 and the smallest 0, so -1 to 51 covers them with a
    // margin of one.
    for (Integer Y = -1; Y <= 51; ++Y)
      for (Integer X = -1; X <= 51; ++X) {
        const bool Want = Inside(C.R1, X, Y) != Inside(C.R2, X, Y);
        // Counted rather than noted as true or false, so that two overlapping parts show up as 2.
        Integer Hits = 0;
        for (const TRect& P : Parts) Hits += Inside(P, X, Y) ? 1 : 0;
        ASSERT_EQ(Hits, Want ? 1 : 0) << "at " << X << "," << Y;
        Expected += Want ? 1 : 0;
      }
    // The scan cannot see beyond its range; comparing areas catches a part that sticks out of it.
    // For the overlapping corners both sides are 100 + 100 - 2 * 25 = 150.
    EXPECT_EQ(Area(Parts), Expected);
  }
}

}  // namespace
}  // namespace vx::test
