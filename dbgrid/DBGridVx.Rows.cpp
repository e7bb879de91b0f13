// Record binding and the row model: the data link's buffer window is the
// grid's window of data rows. How the grid follows the data set, moves it
// for the scroll bar, keeps and restores its place for export and printing,
// and the loading status it shows while the data set is refilled.

#include <algorithm>
#include <cstdlib>

#include "dbgrid/DBGridVx.h"
#include "foundation/VexorLangConsts.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Painting.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"

namespace vx {

namespace {

// Puts the data link's active record back when the scope ends, whatever
// happened meanwhile.
class TActiveRecordGuard {
 public:
  // The link is read here and written again in the destructor, so it must be non-null and outlive
  // the guard. The destructor also runs when an exception leaves the scope.
  explicit TActiveRecordGuard(TDataLink* ALink) : FLink(ALink), FSaved(ALink->ActiveRecord()) {}
  ~TActiveRecordGuard() { FLink->SetActiveRecord(FSaved); }
  TActiveRecordGuard(const TActiveRecordGuard&) = delete;
  TActiveRecordGuard& operator=(const TActiveRecordGuard&) = delete;

 private:
  TDataLink* FLink;
  Integer FSaved;
};

// The distance of the active record from the middle record of the buffer,
// (N - 1) div 2; 0 for buffers of up to two records, which have no middle
// other than the current record.
Integer MiddleRecordOffset(TDataLink* Link) {
  // A positive result means the active record lies below the middle one, a negative result above
  // it. Callers subtract it from the active record to reach the middle and later add it back
  // through MoveBy.
  const Integer A = Link->ActiveRecord();
  const Integer N = Link->RecordCount();
  // With N = 5 and A = 4 this gives 4 - 2 + 0 = 2, so the middle is record 2. With N = 4 and A = 3
  // it gives 3 - 2 + 1 = 2, so the middle is record 1.
  const Integer Offset = A - N / 2 + (N + 1) % 2;
  // A - Offset is the middle record's index. It is 0 for one or two records and -1 for an empty
  // buffer, and in those cases the caller stays on the active record.
  return A - Offset <= 0 ? 0 : Offset;
}

}  // namespace

// ---------------------------------------------------------------------------
// Rows along the vertical axis
// ---------------------------------------------------------------------------

// Steps of the row model and the title tree's painting.
class TCustomDBGridVx::TRowSteps {
 public:
  // The height one data row takes (the standard row and its line).
  static Integer RowModelRowStep(TCustomDBGridVx& G);
  // Clears the painted flag of Node and everything under it.
  static void ClearPainted(TCustomDBGridVx& G, TDBGridMultiTitleNodeVx* Node);
};

Integer TCustomDBGridVx::GetTitleRows() { return FOptions.Contains(dgTitles) ? 1 : 0; }

// The filter takes a grid row of its own only when it is visible and placed under the title; in
// other cases it adds nothing to the row arithmetic.
Integer TCustomDBGridVx::GetSubTitleRows() {
  TSTDBGridVxFilter* F = STFilter();
  return F && F->Visible() && F->Location() == stflUnderTitleFilterVx ? 1 : 0;
}

// Grid row = data row + this offset. Methods that turn the link's active record into a grid row,
// or back, rely on it.
Integer TCustomDBGridVx::GetTopDataOffset() { return GetTitleRows() + GetSubTitleRows(); }

// RowCount() leaves out the footer rows, which are numbered from RowCount() on, so only the title
// and filter rows have to come off.
Integer TCustomDBGridVx::DataRowCount() { return RowCount() - GetTopDataOffset(); }

Integer TCustomDBGridVx::GetFullFooterRowCount() {
  // The grouping's grand totals come first.
  return FFooterRowCount + VisibleGrandTotalRowCount();
}

Integer TCustomDBGridVx::VisibleDataRowCount() { return GetVisibleRowCount(); }

// Both corners are inclusive grid cells. The indicator columns, the title and filter rows, and the
// footer rows lie outside the box.
TGridRect TCustomDBGridVx::DataBox() {
  return TGridRect{FIndicatorOffset, GetTopDataOffset(), FullColCount() - 1, RowCount() - 1};
}

TRect TCustomDBGridVx::DataRect() {
  const TGridRect B = DataBox();
  return BoxRect(B.Left, B.Top, B.Right, B.Bottom);
}

// Chooses between the two row models. When true, the grid's rows stand for the memory table's view
// and ViewModeWork does the row work. When false, they stand for the records in the data link's
// buffer, and row numbers have to go through ActiveRecord.
bool TCustomDBGridVx::RowModelViewMode() { return FIntMemTable && ViewScroll(); }

// UpdateRowCount divides by this step and Scroll multiplies by it, so it is kept at 1 or more and
// both must use the same value for pixels and records to agree.
Integer TCustomDBGridVx::TRowSteps::RowModelRowStep(TCustomDBGridVx& G) {
  // The standard row and its line: the engine's default row height.
  return std::max(1, G.DefaultRowHeight());
}

// DataRow counts from 0 at the first data row, without titles. The result counts from 1, and 0
// means there is no active data link.
Integer TCustomDBGridVx::DataRowToRecNo(Integer DataRow) {
  TAxisGridDataLinkVx* Link = DataLink();
  if (!Link || !Link->Active()) return 0;
  if (RowModelViewMode()) return DataRow + 1;
  // The record number is read by pointing the link at the wanted buffer row for a moment. The
  // return value is computed before the guard puts the active record back, so the data set does
  // not scroll.
  TActiveRecordGuard Restore(Link);
  Link->SetActiveRecord(DataRow);
  return Link->DataSet()->RecNo();
}

// Splits a grid cell into its area and its position inside that area. With one title row, one
// filter row, RowCount() 12 and FullRowCount() 14, row 0 is the title, row 1 the filter, row 5 is
// data row 3 and row 12 is footer row 0.
TCellAreaTypeVx TCustomDBGridVx::GetCellAreaType(Integer ACol, Integer ARow, Integer& AreaCol, Integer& AreaRow) {
  TCellAreaTypeVx Result;
  const Integer Titles = GetTitleRows();
  const Integer Top = Titles + GetSubTitleRows();
  // Footer rows are valid here, so the upper limit is FullRowCount() and not RowCount(). Only the
  // row is checked; the column is taken as given.
  if (ARow < 0 || ARow >= FullRowCount()) throw EInvalidGridOperationVx(SDBGridVxGetCellTypeAlgorithmError);
  if (ACol < FIndicatorOffset) {
    Result.HorzType = hctIndicatorVx;
    AreaCol = ACol;
  } else {
    Result.HorzType = hctDataVx;
    AreaCol = ACol - FIndicatorOffset;
  }
  if (ARow < Titles) {
    Result.VertType = vctTitleVx;
    AreaRow = ARow;
  } else if (ARow < Top) {
    Result.VertType = vctSubTitleVx;
    AreaRow = ARow - Titles;
  } else if (ARow < RowCount()) {
    Result.VertType = vctDataVx;
    AreaRow = ARow - Top;
  } else {
    Result.VertType = vctFooterVx;
    AreaRow = ARow - RowCount();
  }
  return Result;
}

void TCustomDBGridVx::SetRowCount(Integer Value) {
  // When the grid shrinks past the current row, the current cell moves to the last remaining row
  // first, so it does not point outside the grid while the count changes. With Row() 9 and Value 6
  // it goes to row 5. It stays put if that row would be a fixed one.
  if (Row() >= Value && Value >= 1 && Value - 1 >= FixedRowCount() && Col() < ColCount())
    MoveColRow(Col(), Value - 1, false, false);
  TCustomDBAxisGridVx::SetRowCount(Value);
}

// ---------------------------------------------------------------------------
// The row count and the data link's buffer
// ---------------------------------------------------------------------------

void TCustomDBGridVx::UpdateRowCount() {
  // Fits the link's buffer to the height left for data, then sets the grid's rows from the records
  // the buffer holds. The order matters: fixed rows and heights come first because the free height
  // is computed from them, and the footer rows come last because they are numbered after the data
  // rows.
  TAxisGridDataLinkVx* Link = DataLink();
  if (!Link) return;
  if (RowModelViewMode()) {
    ViewModeWork().UpdateRowCount();
    return;
  }
  const Integer OldRowCount = RowCount();
  const Integer Titles = GetTitleRows();
  const Integer SubTitles = GetSubTitleRows();
  const Integer Top = Titles + SubTitles;
  // At least one row must remain below the fixed ones, so the grid grows before the fixed count is
  // raised.
  if (RowCount() <= Top) TCustomDBAxisGridVx::SetRowCount(Top + 1);
  // The frozen count is lowered before the fixed count is set, so that it does not exceed the new
  // number of fixed rows on the way. Afterwards only the filter row is frozen.
  if (FrozenRowCount() > Top) SetFrozenRowCount(Top);
  SetFixedRowCount(Top);
  SetFrozenRowCount(SubTitles);
  const Integer LineHeight = FOptions.Contains(dgRowLines) ? GridLineWidth() : 0;

  // Heights here are cell heights; the engine's rows hold their line too.
  const Integer StdHeight = std::max(1, FStdDefaultRowHeight > 0 ? FStdDefaultRowHeight : GetDefaultRowHeight());
  const Integer FooterRows = std::max(0, GetFullFooterRowCount());
  if (!Link->Active()) UpdateGroupFooterRowHeights();
  {
    LockEditor();
    TScopeGuard Unlock([this] { UnlockEditor(); });
    // Read before the default height is set, because the title row gets this height back below
    // when the layout has none of its own.
    const Integer OldTitleHeight = Titles > 0 ? GetCellRowHeights(0) : 0;
    SetDefaultRowHeight(StdHeight);
    // The layout's title height is the title cell's; its row holds the line too.
    if (Titles > 0) SetCellRowHeights(0, FTitleRowHeight > 0 ? FTitleRowHeight : OldTitleHeight);
    if (SubTitles > 0) SetCellRowHeights(Titles, STFilter()->RowFullRowHeight());
  }
  // The footer rows take their calculated heights, else the standard one.
  const std::vector<Integer>& FooterHeights = FooterParams()->FCalculatedRowHeights;
  const auto FooterHeight = [&](Integer I) {
    return I < static_cast<Integer>(FooterHeights.size()) && FooterHeights[static_cast<size_t>(I)] > 0
               ? FooterHeights[static_cast<size_t>(I)]
               : StdHeight;
  };
  // Adds up the pixels that data rows cannot use. With rows of 20 plus a line of 1, one title
  // takes 21 and two footer rows take 42 plus one separating line, together 64.
  Integer Fixed = 0;
  for (Integer I = 0; I < Top; ++I) Fixed += RowHeights(I);
  for (Integer I = 0; I < FooterRows; ++I) Fixed += FooterHeight(I) + LineHeight;
  if (FooterRows > 0) Fixed += LineHeight;

  SetTopRow(FixedRowCount());
  // An inactive link, an empty data set or a missing window handle leaves one blank data row and
  // the buffer untouched.
  const bool Filled = Link->Active() && Link->RecordCount() != 0 && HandleAllocated();
  if (Filled) {
    const Integer ClientH = GridClientHeight() > 0 ? GridClientHeight() : ClientHeight();
    const Integer DataHeight = ClientH - Fixed;
    // With a client height of 400, 64 fixed pixels and no room kept for the detail panel, 336 / 21
    // gives a buffer of 16 records. The outer max keeps one record even when the window is too low
    // for a row.
    Link->SetBufferCount(
        std::max(1, (DataHeight - TDBGridDetailPanelVx::Room(this, DataHeight)) / TRowSteps::RowModelRowStep(*this)));
    // RecordCount is read after the buffer was resized, so a data set with fewer records than fit
    // gets fewer rows.
    SetRowCount(Link->RecordCount() + Top);
  } else {
    SetRowCount(Top + 1);
  }
  SetContraRowCount(FooterRows);
  // These indexes exist only once both the row count and the footer count are set.
  for (Integer I = 0; I < FooterRows; ++I) SetCellRowHeights(RowCount() + I, FooterHeight(I));
  if (Filled) UpdateActive();
  UpdateScrollBars();
  if (RowCount() != OldRowCount) Invalidate();
  UpdateRowDetailPanel();
}

// Brings the current cell to the link's active record: active record 3 under two top rows selects
// grid row 5. This follows the data set and does not move it.
void TCustomDBGridVx::UpdateActive() {
  if (RowModelViewMode()) {
    ViewModeWork().Scroll(0);
    return;
  }
  TAxisGridDataLinkVx* Link = DataLink();
  if (!Link || !Link->Active() || !HandleAllocated() || ComponentState().Contains(csLoading)) return;
  const Integer TargetRow = Link->ActiveRecord() + GetTopDataOffset();
  const Integer TargetCol = RowPanelActive() ? FixedColCount() : Col();
  // The buffer can hold a record the grid has no row for yet; such a target is skipped. Scroll
  // calls UpdateRowCount first in that case.
  if (TargetRow < RowCount() && TargetCol < ColCount() && (TargetRow != Row() || TargetCol != Col())) {
    if (!FOptions.Contains(dgAlwaysShowEditor)) HideEditor();
    MoveColRow(TargetCol, TargetRow, false, false);
    InvalidateEditor();
  }
  TField* F = SelectedField();
  // The cell may be the same while its record or value is another, so the open editor is compared
  // by text and refreshed only when it differs.
  if (F && EditorMode() && GetEditText(Col(), Row()) != FEditText) InvalidateEditor();
}

// Moves the data set and returns the distance the link or the group tree reports. Zero comes back
// when nothing was asked for, the link is inactive or the detail panel stays open.
Integer TCustomDBGridVx::MoveBy(Integer Distance) {
  if (Distance == 0) return 0;
  TAxisGridDataLinkVx* Link = DataLink();
  if (!Link || !Link->Active()) return 0;
  if (!TCustomGridVx::Options().Contains(goAlwaysShowEditorVx)) HideEditor();
  if (TRowDetailPanelVx* P = RowDetailPanel(); P && P->Visible()) {
    // Hiding can be refused, so visibility is asked again. A panel that stays keeps the grid on
    // its record.
    P->SetVisible(false);
    if (P->Visible()) return 0;
  }
  // Grouped, the rows are the shown nodes of the group tree.
  if (GroupingWorks() && CurGroupDataNode()) return DataGroupsMoveBy(Distance, false);
  return Link->MoveBy(Distance);
}

// Grouped, the start is that of the group tree's list and not of the data set, matching the way
// MoveBy moves. An inactive link is neither at the start nor at the end.
bool TCustomDBGridVx::GetBof() {
  TAxisGridDataLinkVx* Link = DataLink();
  if (Link && Link->Active() && GroupingWorks() && CurGroupDataNode()) return CurGroupDataListBof();
  return Link && Link->Active() && Link->Bof();
}

bool TCustomDBGridVx::GetEof() {
  TAxisGridDataLinkVx* Link = DataLink();
  if (Link && Link->Active() && GroupingWorks() && CurGroupDataNode()) return CurGroupDataListEof();
  return Link && Link->Active() && Link->Eof();
}

// ---------------------------------------------------------------------------
// Data link events
// ---------------------------------------------------------------------------

void TCustomDBGridVx::LinkActive(bool Value) {
  // While the grid is being destroyed its helper objects may already be going, so the event is
  // dropped.
  if (GridDestroying()) return;
  if (!Value) {
    if (TRowDetailPanelVx* P = RowDetailPanel(); P && P->Visible()) P->SetVisible(false);
  }
  CheckIMemTable();
  if (FSelection) FSelection->LinkActive(Value);
  if (FFooters) FFooters->UpdateSumListDataSet();
  if (RowModelViewMode() && !ComponentState().Contains(csLoading)) UpdateRowCount();
  // The record filter the grid hooked goes back to a data set that left.
  CheckSetReturnDataSetEventFilter();
  TCustomDBAxisGridVx::LinkActive(Value);
  UpdateScrollBars();
  CheckIMemTable();
  KeyProperyModified();
}

void TCustomDBGridVx::DataChanged() {
  // The center reads value lists through the data set meanwhile.
  if (GridDestroying() || SuppressDataSetChangedCount() > 0) return;
  // The hot cell may show another text now.
  MouseCellTextBoundsObsolete();
  TCustomDBAxisGridVx::DataChanged();
  if (!HandleAllocated()) return;
  if (SumList() && SumList()->Changing()) return;
  TAxisGridDataLinkVx* Link = DataLink();
  TDataSet* DS = Link->DataSet();
  if (TRowDetailPanelVx* P = RowDetailPanel(); P && P->Visible() && DS) {
    // The detail panel belongs to one record. It closes when the data set is empty or its bookmark
    // no longer equals the link's last one.
    if (DS->IsEmpty() || DataSetCompareBookmarks(DS, DS->Bookmark(), Link->LastBookmark()) != 0) P->SetVisible(false);
  }
  // The designer shows footer sums of the data as it is.
  if (ComponentState().Contains(csDesigning) && SumList() && SumList()->Active() && !FSumListRecalcing) {
    // Recalculating can raise another data change. The flag stops that from starting a second
    // recalculation, and the scope guard clears it even if RecalcAll throws.
    FSumListRecalcing = true;
    TScopeGuard Done([this] { FSumListRecalcing = false; });
    SumList()->RecalcAll();
  }
  LayoutChanged();
  const bool VertShowing = VertScrollBarIsShowing();
  UpdateScrollBars();
  // A vertical bar that appears or goes changes the width left for columns, so auto-fitted columns
  // need a new layout.
  if (VertShowing != VertScrollBarIsShowing() && IsAutoFitColWidthsActiveMode()) DeferLayout();
  if (UpdateLock() == 0 && LayoutLock() == 0) UpdateActive();
  if (SelectedRows() && SelectedRows()->Count() > 0 && Link->Active() && DS &&
      DS->State() != dsEdit && DS->State() != dsInsert && DS->State() != dsSetKey)
    SelectedRows()->Refresh(FOptionsVx.Contains(dghClearSelection));
  InvalidateEditor();
  UpdateRowDetailPanel();
  Invalidate();
}

// Scroll and clip rectangle are the same, so pixels outside Area stay as they are and the
// uncovered strip is invalidated. A positive DY moves the picture down. Child windows do not move
// with it, which is why Scroll hides the editor first.
void TCustomDBGridVx::ScrollDataPixels(Integer DY, const TRect& Area) {
  ScrollWindowEx(Handle(), 0, DY, &Area, &Area, nullptr, nullptr, SW_INVALIDATE);
}

void TCustomDBGridVx::Scroll(Integer Distance) {
  if (GridDestroying()) return;
  // Another record comes under the hot cell.
  MouseCellTextBoundsObsolete();
  if (RowModelViewMode()) {
    ViewModeWork().Scroll(Distance);
    return;
  }
  if (TRowDetailPanelVx* P = RowDetailPanel(); P && P->Visible()) P->SetVisible(false);
  if (!HandleAllocated()) return;
  // Covers the row over the whole client width, beyond the last column too.
  const auto RowPixels = [this](Integer ARow) {
    TRect R = BoxRect(0, ARow, FullColCount() - 1, ARow);
    R.Left = 0;
    R.Right = ClientWidth();
    return R;
  };
  // Taken before UpdateActive moves the current cell; R2 is taken afterwards. Both strips are
  // repainted, so the old row loses its mark and the new one gets it.
  const TRect R1 = RowPixels(Row());
  TAxisGridDataLinkVx* Link = DataLink();
  if (Link->Active() && Link->ActiveRecord() >= RowCount() - GetTopDataOffset()) UpdateRowCount();
  const bool VertShowing = VertScrollBarIsShowing();
  UpdateScrollBars();
  if (VertShowing != VertScrollBarIsShowing() && IsAutoFitColWidthsActiveMode()) DeferLayout();
  UpdateActive();
  if (FIndicatorOptions.Contains(gioShowRecNoVx) && CheckIndicatorColWidthChanged()) LayoutChanged();
  // A panel whose hide was refused goes with the current row.
  if (TRowDetailPanelVx* P = RowDetailPanel(); P && P->Visible()) UpdateRowDetailPanel();

  // The editor hidden for the pixel move comes back under
  // dgAlwaysShowEditor on every way out, a failing one too.
  bool EditorHidden = false;
  const auto ShowEditorAgain = [&] {
    if (EditorHidden && FOptions.Contains(dgAlwaysShowEditor)) {
      EditorHidden = false;
      ShowEditor();
    }
  };
  // Runs on the early returns, at the normal end and when an exception passes. The flag is cleared
  // before ShowEditor, so the editor is brought back once.
  TScopeGuard Again([&] { ShowEditorAgain(); });
  // Moving pixels would drag the background along with the rows, so everything is repainted
  // instead.
  if (BackgroundData() && BackgroundData()->Showing()) {
    Invalidate();
    return;
  }
  const TRect R2 = RowPixels(Row());
  ::vx::InvalidateRect(Handle(), &R1, FALSE);
  ::vx::InvalidateRect(Handle(), &R2, FALSE);
  if (Distance != 0) {
    HideEditor();
    EditorHidden = true;
    // Beyond one window of rows no painted row can be reused, so the grid is repainted as a whole.
    if (std::abs(Distance) > VisibleDataRowCount()) {
      Invalidate();
      return;
    }
    const Integer Top = GetTopDataOffset();
    // FSelRow is the row that the last Paint drew as current. Its indicator mark would otherwise
    // travel with the moved pixels.
    if (FIndicatorOffset > 0 && FSelRow >= Top && FSelRow < RowCount()) InvalidateRow(FSelRow);
    TRect Area = BoxRect(0, Top, FullColCount() - 1, RowCount() - 1);
    Area.Left = 0;
    Area.Right = ClientWidth();
    // The picture moves against the data: Distance 3 with a step of 21 shifts it by -63, three
    // rows up.
    ScrollDataPixels(-TRowSteps::RowModelRowStep(*this) * Distance, Area);
    if (FIndicatorOffset > 0) InvalidateRow(Row());
    if (FOptionsVx.Contains(dghHotTrack)) {
      // The hot cell's picture moved too, so its row follows (row 7 becomes 5 for Distance 2)
      // before the cell under the mouse is looked up again.
      FHotTrackCell.Y -= Distance;
      const TPoint P = ScreenToClient(SafeGetMouseCursorPos());
      UpdateHotTrackInfo(P.X, P.Y);
    }
    if (HaveHideDuplicates()) InvalidateRow(Top);
  }
  InvalidateFooter();
  // Paints the invalidated parts at once, so that quick successive scrolls do not pile up; an
  // update lock puts it off.
  if (UpdateLock() == 0) Update();
}

// ---------------------------------------------------------------------------
// Saved positions
// ---------------------------------------------------------------------------

bool TCustomDBGridVx::BookmarkInVisibleView(const TBookmark& Bookmark) {
  if (RowModelViewMode()) return FIntMemTable->BookmarkInVisibleView(Bookmark);
  TDataSet* DS = DataSet();
  return DS && DataSetBookmarkValid(DS, Bookmark);
}

// In buffer mode the middle record is bookmarked with the distance to the current one. With 9
// records and record 7 active, record 4 is bookmarked and the offset is 3. RestoreBookmark goes to
// the middle and moves 3 on, which brings back the current record with its surroundings. In view
// mode the top row is saved directly.
void TCustomDBGridVx::SaveBookmark() {
  TAxisGridDataLinkVx* Link = DataLink();
  if (!Link || !Link->Active()) return;
  TDataSet* DS = Link->DataSet();
  if (RowModelViewMode()) {
    FLockedBookmark = DS->Bookmark();
    FLookedOffset = Row() - TopRow();
    FLookedTopPos = TopRow();
    return;
  }
  FLookedOffset = MiddleRecordOffset(Link);
  if (FLookedOffset == 0) {
    FLockedBookmark = DS->Bookmark();
    return;
  }
  TActiveRecordGuard Restore(Link);
  Link->SetActiveRecord(Link->ActiveRecord() - FLookedOffset);
  FLockedBookmark = DS->Bookmark();
}

void TCustomDBGridVx::RestoreBookmark() {
  TAxisGridDataLinkVx* Link = DataLink();
  if (!Link || !Link->Active() || FLockedBookmark.empty()) return;
  TDataSet* DS = Link->DataSet();
  // The saved record may have been deleted or filtered out meanwhile; then the grid stays where it
  // is.
  if (DS->IsEmpty() || !BookmarkInVisibleView(FLockedBookmark)) return;
  if (RowModelViewMode()) {
    // Painting is locked over both moves, so the step between the bookmark and the restored top
    // row is not shown. The guard unlocks and repaints on failure too.
    LockPaint();
    TScopeGuard Unlock([this] {
      UnlockPaint();
      Invalidate();
    });
    DS->GotoBookmark(FLockedBookmark);
    SafeSetTopRow(FLookedTopPos);
    return;
  }
  DS->GotoBookmark(FLockedBookmark);
  MoveBy(FLookedOffset);
}

// Keeps the place by key values instead of a bookmark, so RestoreVertPos can find the record again
// by Locate. Both calls must get the same KeyFieldNames, since the saved value belongs to those
// fields.
void TCustomDBGridVx::SaveVertPos(const String& KeyFieldNames) {
  TAxisGridDataLinkVx* Link = DataLink();
  if (!Link || !Link->Active()) return;
  TDataSet* DS = Link->DataSet();
  if (RowModelViewMode()) {
    FLookedKeyValue = DS->FieldValues(KeyFieldNames);
    FLookedOffset = Row() - TopRow();
    return;
  }
  // The middle record is read in place: the data set does not scroll for it.
  FLookedOffset = MiddleRecordOffset(Link);
  TActiveRecordGuard Restore(Link);
  Link->SetActiveRecord(Link->ActiveRecord() - FLookedOffset);
  FLookedKeyValue = DS->FieldValues(KeyFieldNames);
}

void TCustomDBGridVx::RestoreVertPos(const String& KeyFieldNames) {
  TAxisGridDataLinkVx* Link = DataLink();
  if (!Link || !Link->Active()) return;
  TDataSet* DS = Link->DataSet();
  if (RowModelViewMode()) {
    LockPaint();
    TScopeGuard Unlock([this] {
      UnlockPaint();
      Invalidate();
    });
    // Keeps the record at the same distance from the top. Saved at row 9 with top row 4, the
    // offset is 5; found again at row 20, the top row becomes 15. If the key is gone, nothing
    // scrolls. Empty options ask for a full, case-sensitive match.
    if (DS->Locate(KeyFieldNames, FLookedKeyValue, TLocateOptions{})) SafeSetTopRow(Row() - FLookedOffset);
    return;
  }
  if (DS->Locate(KeyFieldNames, FLookedKeyValue, TLocateOptions{})) MoveBy(FLookedOffset);
}

// ---------------------------------------------------------------------------
// Scroll bars
// ---------------------------------------------------------------------------

bool TCustomDBGridVx::ExtendedScrolling() {
  return RowModelViewMode() && Center() && Center()->UseExtendedScrollingForMemTable();
}

// Uses one of three scales: the inherited one for extended scrolling, record numbers when the sum
// list is sequenced, or a five-step scale from 0 to 4. VertScrollBarMessage reads positions by the
// same choice, so the two must change together.
void TCustomDBGridVx::GetDataForVertScrollBar(Integer& APos, Integer& AMin, Integer& AMax, Integer& APage) {
  if (ExtendedScrolling()) {
    TCustomDBAxisGridVx::GetDataForVertScrollBar(APos, AMin, AMax, APage);
    return;
  }
  TAxisGridDataLinkVx* Link = DataLink();
  TDataSet* DS = Link ? Link->DataSet() : nullptr;
  if (!Link || !Link->Active() || !DS || !DS->Active()) {
    AMin = 0;
    AMax = 1;
    // A page larger than the range leaves nothing to scroll.
    APage = 2;
    APos = 0;
    return;
  }
  if (SumList() && SumList()->IsSequenced()) {
    AMin = 1;
    APage = VisibleDataRowCount();
    // A scroll bar's highest reachable position is max - page + 1. With 100 records and 10 rows,
    // max is 109 and the thumb can go to exactly 100, the last record.
    AMax = SumList()->RecordCount() + APage - 1;
    const TDataSetState S = DS->State();
    // In other states, such as insert, the caller's APos is left unchanged.
    if (S == dsInactive || S == dsBrowse || S == dsEdit) APos = SumList()->RecNo();
    return;
  }
  AMin = 0;
  APage = 0;
  AMax = 4;
  // An ungrouped or grouped list that is at both ends at once shows the thumb at the start,
  // because the beginning is tested first.
  APos = GetBof() ? 0 : GetEof() ? 4 : 2;
}

void TCustomDBGridVx::VertScrollBarMessage(Integer ScrollCode, Integer Pos) {
  if (ExtendedScrolling()) {
    TCustomDBAxisGridVx::VertScrollBarMessage(ScrollCode, Pos);
    return;
  }
  TAxisGridDataLinkVx* Link = DataLink();
  if (!Link || !Link->Active()) return;
  TDataSet* DS = Link->DataSet();
  const bool Sequenced = SumList() && SumList()->IsSequenced();
  switch (ScrollCode) {
    // Steps to the record just outside the window, so that the view scrolls by one line wherever
    // the current record is. With record 3 active, line up moves by -4; with 10 records in the
    // buffer, line down moves by 7.
    case SB_LINEUP: MoveBy(-(Link->ActiveRecord() + 1)); break;
    case SB_LINEDOWN: MoveBy(Link->RecordCount() - Link->ActiveRecord()); break;
    case SB_PAGEUP: MoveBy(-VisibleDataRowCount()); break;
    case SB_PAGEDOWN: MoveBy(VisibleDataRowCount()); break;
    case SB_THUMBPOSITION:
      if (Sequenced) {
        SumList()->SetRecNo(Pos);
        break;
      }
      // Positions follow the scale of GetDataForVertScrollBar: the ends jump to the first or last
      // record, 1 and 3 move by a page, and 2 is the resting place and does nothing.
      switch (Pos) {
        case 0: DS->First(); break;
        case 1: MoveBy(-VisibleDataRowCount()); break;
        case 3: MoveBy(VisibleDataRowCount()); break;
        case 4: DS->Last(); break;
        default: break;
      }
      break;
    case SB_THUMBTRACK:
      // Without record numbers the thumb has five places, not records.
      if (Sequenced && VertScrollBar()->Tracking()) MoveBy(Pos - SumList()->RecNo());
      break;
    case SB_TOP: DS->First(); break;
    case SB_BOTTOM: DS->Last(); break;
    default: break;
  }
}

void TCustomDBGridVx::UpdateScrollBars() {
  // Under a layout lock the row and column figures may be half set, so the bars are left alone.
  if (LayoutLock() > 0) return;
  TCustomDBAxisGridVx::UpdateScrollBars();
}

void TCustomDBGridVx::ScrollBarShowingChanged() {
  if (UpdateLock() == 0 && IsAutoFitColWidthsActiveMode()) LayoutChanged();
  // The search panel above the titles ends where the vertical bar begins:
  // it follows the bar when a change of the records shows or hides it.
  if (HandleAllocated()) UpdateSearchPanel();
}

bool TCustomDBGridVx::ScrollBarPanel() {
  // Only the horizontal bar of the data grid carries an extra panel.
  THorzDBGridVxScrollBar* H = DBGridHorzScrollBar();
  return H && H->ExtraPanel() && H->ExtraPanel()->Visible();
}

// ---------------------------------------------------------------------------
// Painting and the loading status
// ---------------------------------------------------------------------------

void TCustomDBGridVx::TRowSteps::ClearPainted(TCustomDBGridVx& G, TDBGridMultiTitleNodeVx* Node) {
  if (!Node) return;
  Node->SetDrawn(false);
  for (Integer I = 0; I < Node->Count(); ++I) ClearPainted(G, Node->Items(I));
}

bool TCustomDBGridVx::HaveHideDuplicates() {
  TColumnsVxList* Cols = VisibleColumns();
  if (!Cols) return false;
  for (Integer I = 0; I < Cols->Count(); ++I)
    if (Cols->Columns(I)->HideDuplicates()) return true;
  return false;
}

void TCustomDBGridVx::Paint() {
  // While the overlay paints itself, nothing else is drawn, and FSelRow keeps the row of the last
  // real paint.
  if (FLoadingOverlay->PaintShown(Canvas())) return;
  FSelRow = Row();
  ClearDrawnGroupList();
  // Marks from the previous paint would make title nodes count as already drawn, so the whole tree
  // is reset before the inherited painting.
  if (FHeadTree) TRowSteps::ClearPainted(*this, FHeadTree->Root());
  if (HaveHideDuplicates()) {
    // HaveHideDuplicates returned true, so the column list is not null here. Each visible column
    // starts the paint with zeroed marks, two more than the visible data rows.
    TColumnsVxList* Cols = VisibleColumns();
    const size_t N = static_cast<size_t>(std::max(0, VisibleDataRowCount() + 2));
    for (Integer I = 0; I < Cols->Count(); ++I) Cols->Columns(I)->CheckedDuplicates().assign(N, 0);
  }
  TCustomDBAxisGridVx::Paint();
  // Painted last, so it lies over the cells.
  if (FEmptyDataInfo && FEmptyDataInfo->Showing()) FEmptyDataInfo->PaintEmptyDataInfo();
}

void TCustomDBGridVx::StartLoadingStatus(const String& LoadingCaption, Integer RenderDuration, bool ShowCaption) {
  // -1 asks for the style's duration, or 300 without a style. Other values, 0 included, are passed
  // on as they are.
  if (RenderDuration == -1) RenderDuration = Style() ? Style()->StartLoadingStatusRenderDuration() : 300;
  FLoadingOverlay->Start(LoadingCaption, ShowCaption, [&] { PaintLoadingMode(RenderDuration); });
  if (HandleAllocated()) Repaint();
}

void TCustomDBGridVx::FinishLoadingStatus(Integer RenderDuration) {
  // Finishes must be paired with starts; one that comes while no start is open raises an
  // exception.
  if (FLoadingOverlay->CallCount() <= 0) throw Exception(SDBGridVxFinishLoadingBeforeStart);
  if (RenderDuration == -1) RenderDuration = Style() ? Style()->FinishLoadingStatusRenderDuration() : 500;
  // A false result from End leaves the overlay as it is, without repaint or scroll bar update.
  if (!FLoadingOverlay->End([&] { UnpaintLoadingMode(RenderDuration); })) return;
  if (HandleAllocated()) Repaint();
  UpdateScrollBars();
}

void TCustomDBGridVx::PaintLoadingMode(Integer RenderDuration) { FLoadingOverlay->FadeIn(RenderDuration); }

void TCustomDBGridVx::UnpaintLoadingMode(Integer RenderDuration) { FLoadingOverlay->FadeOut(RenderDuration); }

bool TCustomDBGridVx::FullRedrawOnScroll() {
  // The empty-data text keeps its place in the window, so shifting pixels would smear it.
  return TCustomDBAxisGridVx::FullRedrawOnScroll() || (FEmptyDataInfo && FEmptyDataInfo->Showing());
}

void TCustomDBGridVx::RolPosChanged(Int64 OldX, Int64 OldY) {
  TCustomDBAxisGridVx::RolPosChanged(OldX, OldY);
  if (RowModelViewMode()) FetchRecordsInView();
  if (FOnTopLeftChanged) FOnTopLeftChanged(this);
  if (TRowDetailPanelVx* P = RowDetailPanel(); P && P->Visible()) UpdateRowDetailPanel();
  // Which row is on top affects which repeated values are hidden, so the top rows are drawn again
  // after a scroll.
  if (HaveHideDuplicates()) {
    InvalidateRow(TopRow());
    InvalidateRow(GetTopDataOffset());
  }
}

void TCustomDBGridVx::InvalidateEditor() {
  FInplaceRow = -1;
  TCustomDBAxisGridVx::InvalidateEditor();
}

void TCustomDBGridVx::InvalidateSpot(TGridHotTrackSpotVx* Spot) {
  TCustomDBAxisGridVx::InvalidateSpot(Spot);
  if (!FOptions.Contains(dgTitles) || !FOldHotTrackSpot || !FNewHotTrackSpot) return;
  // Repaints the title row only when the hot spot enters or leaves it. Row 0 is the title only
  // with dgTitles, hence the test above.
  if ((FOldHotTrackSpot->Row() == 0) != (FNewHotTrackSpot->Row() == 0)) InvalidateRow(0);
}

// ---------------------------------------------------------------------------
// Focus, size and mouse state
// ---------------------------------------------------------------------------

void TCustomDBGridVx::DoExit() {
  TAxisGridDataLinkVx* Link = DataLink();
  if (Link && Link->Active()) {
    try {
      TDataSet* DS = Link->DataSet();
      if (FOptions.Contains(dgCancelOnExit) && DS->State() == dsInsert) {
        // A new record left untouched goes; one the user filled in is kept.
        if (!DS->Modified() && !Link->IsModified()) {
          DS->Cancel();
        } else {
          Link->UpdateRecord();
          // Writing the record can itself change the data set's state, so Post is called only if
          // the insert is still open.
          if (DS->State() == dsInsert) DS->Post();
        }
      } else {
        Link->UpdateRecord();
      }
    } catch (...) {
      // A failed write or post returns the focus to the grid so the user can correct the record.
      // The exception goes on, and the inherited exit is not reached.
      if (CanFocus()) SetFocus();
      throw;
    }
  }
  TCustomDBAxisGridVx::DoExit();
}

void TCustomDBGridVx::WMSize(TMessage& Message) {
  if (UpdateLock() > 0) {
    // Under an update lock the change is only noted; DoAfterSizeChanged clears the flag and does
    // the row work.
    FSizeChanged = true;
  } else if (IsAutoFitColWidthsActiveMode()) {
    UpdateBoundaries();
    LayoutChanged();
    InvalidateEditor();
  } else {
    UpdateBoundaries();
    // The bars are set before the row count because a horizontal bar takes height from the data
    // rows, and again afterwards because the new row count changes their range.
    UpdateScrollBars();
    UpdateRowCount();
    UpdateScrollBars();
  }
  TCustomDBAxisGridVx::WMSize(Message);
  if (HandleAllocated()) UpdateSearchPanel();
  if (TRowDetailPanelVx* P = RowDetailPanel(); P && P->Visible()) UpdateRowDetailPanel();
}

void TCustomDBGridVx::DoAfterSizeChanged() {
  FSizeChanged = false;
  if (!ComponentState().Contains(csDesigning) &&
      (FAutoFitColWidths || (FIndicatorOffset > 0 && ColWidths(0) != CalcIndicatorColWidth()))) {
    LayoutChanged();
    InvalidateEditor();
    return;
  }
  UpdateRowCount();
  UpdateScrollBars();
}

void TCustomDBGridVx::CancelMode() {
  // The capture is released only if this window holds it; another window's capture is left alone.
  if (GetCapture() == Handle()) ReleaseCapture();
  TCustomDBAxisGridVx::CancelMode();
}

void TCustomDBGridVx::SelectionActiveChanged() {
  if (FSelection && FSelection->SelectionType() != gstNon) {
    // Selecting everything, or grouping, touches cells across the grid, so all of it is repainted.
    // Other selections need only their own rectangle.
    if (FSelection->SelectionType() == gstAll || (DataGrouping() && DataGrouping()->IsGroupingWorks()))
      Invalidate();
    else
      InvalidateRect(FSelection->SelectionToGridRect());
  }
  InvalidateRow(Row());
  const TEditButtonsShowOptionsVx E = EditButtonsShowOptions();
  // Buttons that depend on the grid being active and are not limited to the current cell or row
  // appear in all rows, so repainting the current row is not enough.
  if (E.Contains(sebShowOnlyWhenGridActiveVx) && !E.Contains(sebShowOnlyForCurCellVx) &&
      !E.Contains(sebShowOnlyForCurRowVx))
    Invalidate();
  FSelectionActive = IsSelectionActive();
}

TDataSet* TCustomDBGridVx::DataSet() const { return DataLink()->DataSet(); }

void TCustomDBGridVx::InvalidateCol(Integer ACol) {
  // Runs through the footer rows as well. The max keeps the bottom from falling below row 0 when
  // the grid has no rows.
  InvalidateRect(TGridRect{ACol, 0, ACol, std::max(0, FullRowCount() - 1)});
}

}  // namespace vx
