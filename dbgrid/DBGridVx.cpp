// The data grid's core: construction, options, the lists its companions
// read, index mapping, the rows in view and instant reads.

#include <algorithm>

#include "dbgrid/DBGridVx.h"
#include "platform/db/DataLinks.h"

namespace vx {

// Turns option sets, axis bars and buffered records into the engine's column and row counts, and
// converts between raw grid positions and data positions. Setters that affect appearance end in
// LayoutChanged, while InternalLayout derives the indicator offset, the visible bars and the
// column count before it calls UpdateRowCount. Data changes and scrolling enter at UpdateRowCount
// directly, since they leave the columns alone. FIndicatorOffset is shared by all column mapping,
// so a change of dgIndicator shows there only once InternalLayout has run. Title and line
// parameters read the grid's options for values not set on their own. Once destruction has begun,
// notifications and layout work stop at GridDestroying.
VX_IMPLEMENT_CLASS(TCustomDBGridVx)
VX_IMPLEMENT_CLASS(TDBGridTitleParamsVx)
VX_IMPLEMENT_CLASS(TDBGridLineParamsVx)

// ---------------------------------------------------------------------------
// Title parameters (least)
// ---------------------------------------------------------------------------

TDBGridTitleParamsVx::TDBGridTitleParamsVx(TCustomDBGridVx* AGrid)
    : FFont(std::make_unique<TFont>()), FGrid(AGrid) {}

TDBGridTitleParamsVx::~TDBGridTitleParamsVx() = default;

// An equal value returns early, which spares a relayout. FGrid may be null, in which case the
// value is stored and nothing is laid out; the other setters here follow the same pattern.
void TDBGridTitleParamsVx::SetMultiTitle(bool Value) {
  if (FMultiTitle == Value) return;
  FMultiTitle = Value;
  if (FGrid) FGrid->LayoutChanged();
}

// Until a value is stored, the answer follows the grid's dgColLines live and FVertLines is
// ignored: with dgColLines on and FVertLines false, this returns true.
bool TDBGridTitleParamsVx::VertLines() const {
  if (FVertLinesStored || !FGrid) return FVertLines;
  return FGrid->Options().Contains(dgColLines);
}

void TDBGridTitleParamsVx::SetVertLines(bool Value) {
  // Set before the comparison, so that assigning a value equal to the field still detaches the
  // property from dgColLines.
  FVertLinesStored = true;
  if (FVertLines == Value) return;
  FVertLines = Value;
  if (FGrid) FGrid->LayoutChanged();
}

void TDBGridTitleParamsVx::SetVertLinesStored(bool Value) {
  if (FVertLinesStored == Value) return;
  FVertLinesStored = Value;
  // Going back to the inherited state copies the grid's current option into the field, so the
  // field does not keep the value that was just given up.
  if (!Value && FGrid) FVertLines = FGrid->Options().Contains(dgColLines);
  if (FGrid) FGrid->LayoutChanged();
}

// Works as VertLines does, but falls back on dgRowLines.
bool TDBGridTitleParamsVx::HorzLines() const {
  if (FHorzLinesStored || !FGrid) return FHorzLines;
  return FGrid->Options().Contains(dgRowLines);
}

void TDBGridTitleParamsVx::SetHorzLines(bool Value) {
  FHorzLinesStored = true;
  if (FHorzLines == Value) return;
  FHorzLines = Value;
  if (FGrid) FGrid->LayoutChanged();
}

void TDBGridTitleParamsVx::SetHorzLinesStored(bool Value) {
  if (FHorzLinesStored == Value) return;
  FHorzLinesStored = Value;
  if (!Value && FGrid) FHorzLines = FGrid->Options().Contains(dgRowLines);
  if (FGrid) FGrid->LayoutChanged();
}

void TDBGridTitleParamsVx::SetVTitleMargin(Integer Value) {
  if (FVTitleMargin == Value) return;
  FVTitleMargin = Value;
  if (FGrid) FGrid->LayoutChanged();
}

void TDBGridTitleParamsVx::SetRowHeight(Integer Value) {
  if (FRowHeight == Value) return;
  FRowHeight = Value;
  if (FGrid) FGrid->LayoutChanged();
}

void TDBGridTitleParamsVx::SetRowLines(Integer Value) {
  if (FRowLines == Value) return;
  FRowLines = Value;
  if (FGrid) FGrid->LayoutChanged();
}

void TDBGridTitleParamsVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TDBGridTitleParamsVx*>(Source);
  if (!Src) {
    TPersistent::Assign(Source);
    return;
  }
  // Fields are copied directly instead of through the setters: SetHorzLines and SetVertLines would
  // mark their values as stored even where the source inherits them, and each changed property
  // would cause its own relayout. This way the stored flags arrive unchanged and one relayout
  // follows at the end.
  FFont->Assign(Src->FFont.get());
  FParentFont = Src->FParentFont;
  FHorzLines = Src->FHorzLines;
  FHorzLinesStored = Src->FHorzLinesStored;
  FVertLines = Src->FVertLines;
  FVertLinesStored = Src->FVertLinesStored;
  FVTitleMargin = Src->FVTitleMargin;
  FRowHeight = Src->FRowHeight;
  FRowLines = Src->FRowLines;
  FMultiTitle = Src->FMultiTitle;
  if (FGrid) FGrid->LayoutChanged();
}

// ---------------------------------------------------------------------------
// Line parameters (least)
// ---------------------------------------------------------------------------

TDBGridLineParamsVx::TDBGridLineParamsVx(TCustomDBGridVx* AGrid) : TDBAxisGridLineParamsVx(AGrid) {}

// The unchecked cast holds because the constructor accepts only a TCustomDBGridVx and passes it to
// the base.
TCustomDBGridVx* TDBGridLineParamsVx::GetGrid() const { return static_cast<TCustomDBGridVx*>(AxisGrid()); }

bool TDBGridLineParamsVx::DefaultDataHorzLines() { return GetGrid()->Options().Contains(dgRowLines); }

bool TDBGridLineParamsVx::DefaultDataVertLines() { return GetGrid()->Options().Contains(dgColLines); }

// Resolves the default scheme at each call, so a change of Flat takes effect without touching the
// stored scheme. An explicitly chosen scheme wins over Flat.
TDBGridLinesColorSchemeVx TDBGridLineParamsVx::GetActualColorScheme() {
  if (ColorScheme() != glcsDefaultVx) return ColorScheme();
  return GetGrid()->Flat() ? glcsFlatVx : glcsClassicVx;
}

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

TCustomDBGridVx::TCustomDBGridVx(TComponent* AOwner) : TCustomDBAxisGridVx(AOwner) {
  // The bases made their parts through their own factories.
  RecreateFactoryParts();
  // While a base constructor runs, virtual calls do not reach this class's overrides. Here they
  // do, so the parts are made again; overrides of a class derived from this one are still out of
  // reach.
  RecreateAxisGridFactoryParts();
  FOptions = DBGridVxDefaultOptions;
  SetBaseGridOptions({goColSizingVx, goColMovingVx, goEditingVx, goTabsVx, goThumbTrackingVx,
                      goExtendVertLinesVx, goContraVertBoundaryLineVx, goContraHorzBoundaryLineVx});
  FTitleParams = std::make_unique<TDBGridTitleParamsVx>(this);
  FSortMarkerFont = std::make_unique<TFont>();
  FSortMarkerFont->SetHeight(-8);
  FSortMarkerFont->SetName("Arial");
  FBookmarks = std::make_unique<TBookmarkListVx>(this);
  FHeadTree = std::make_unique<TDBGridMultiTitleTreeListVx>();
  FOptionsVx = DBGridVxDefaultOptionsVx;
  FIndicatorOptions = {gioShowRowIndicatorVx};
  FSortMarkedColumns = CreateSortMarkedList();
  FSelection = std::make_unique<TDBGridVxSelection>(this);
  FSearchFilterSelection = std::make_unique<TDBGridVxSelection>(nullptr);
  FAllowedSelections = {gstRecordBookmarks, gstRectangle, gstColumns, gstAll};
  // FIndicatorOffset still has its initial 1 here. InternalLayout and UpdateRowCount later set
  // both fixed counts from the options.
  SetFixedColCount(FIndicatorOffset);
  SetFixedRowCount(1);
}

TCustomDBGridVx::~TCustomDBGridVx() {
  // Everything the base destructor may still reach stays until after it;
  // the selection and its bookmark list must not call back meanwhile.
  TComponent::Destroying();
  // Must follow Destroying: the csDestroying state makes SelectionChanged and
  // SelectedRowsItemChanged return before they raise the user's events.
  if (FSelection) FSelection->Clear();
}

// ---------------------------------------------------------------------------
// Options
// ---------------------------------------------------------------------------

void TCustomDBGridVx::SetOptions(TDBGridOptions Value) {
  if (Value == FOptions) return;
  // Row selection rules out cell editing, so both editor options are dropped before anything is
  // stored. A caller that passes dgRowSelect with dgEditing reads back only dgRowSelect.
  if (Value.Contains(dgRowSelect)) {
    Value.Exclude(dgEditing);
    Value.Exclude(dgAlwaysShowEditor);
  }
  const TDBGridOptions Old = FOptions;
  // Leaving multi-select empties the selection while FOptions still holds the old set, so handlers
  // called from Clear see the previous options.
  if (Old.Contains(dgMultiSelect) && !Value.Contains(dgMultiSelect) && FSelection) FSelection->Clear();
  FOptions = Value;
  if (Value.Contains(dgIndicator))
    FIndicatorOptions.Include(gioShowRowIndicatorVx);
  else
    FIndicatorOptions.Exclude(gioShowRowIndicatorVx);
  // Editing, titles, indicator, lines, row select, always show selection.
  const UInt64 LayoutMask = 0x36F;
  // The exclusive or leaves just the options that differ between the two sets. A change wholly
  // outside the mask is stored without a relayout.
  if (((Old.ToBits() ^ Value.ToBits()) & LayoutMask) != 0) LayoutChanged();
}

void TCustomDBGridVx::SetOptionsVx(TDBGridVxOptions Value) {
  if (Value == FOptionsVx) return;
  FOptionsVx = Value;
  if (Value.Contains(dghShowRecNo))
    FIndicatorOptions.Include(gioShowRecNoVx);
  else
    FIndicatorOptions.Exclude(gioShowRecNoVx);
  LayoutChanged();
}

void TCustomDBGridVx::SetAutoFitColWidths(bool Value) {
  if (FAutoFitColWidths == Value) return;
  FAutoFitColWidths = Value;
  LayoutChanged();
}

// The row panel suspends auto-fit without changing the stored setting, so it applies again when
// the panel is switched off. IsUseMultiTitle treats multi-titles the same way.
bool TCustomDBGridVx::IsAutoFitColWidthsActiveMode() { return FAutoFitColWidths && !RowPanelActive(); }

bool TCustomDBGridVx::IsUseMultiTitle() { return FTitleParams->MultiTitle() && !RowPanelActive(); }

// ---------------------------------------------------------------------------
// Selection notifications
// ---------------------------------------------------------------------------

void TCustomDBGridVx::SelectionChanged() {
  if (GridDestroying()) return;
  if (FOnSelectionChanged) FOnSelectionChanged(this);
}

void TCustomDBGridVx::SelectedRowsItemChanged(const TBookmark& Item, TListNotification Action) {
  if (GridDestroying()) return;
  if (FOnSelectedRowsItemChanged) FOnSelectedRowsItemChanged(this, Item, Action);
}

void TCustomDBGridVx::LinkActive(bool Value) {
  if (GridDestroying()) return;
  if (FSelection) FSelection->LinkActive(Value);
  TCustomDBAxisGridVx::LinkActive(Value);
}

// ---------------------------------------------------------------------------
// Geometry and rows
// ---------------------------------------------------------------------------

Integer TCustomDBGridVx::DataToRawColumn(Integer DataCol) const {
  // In row panel mode all data columns share the one raw column after the indicator. With an
  // offset of 1, data column 2 maps to raw column 3 normally and to 1 in the panel, so
  // RawToDataColumn reverses this only outside the panel.
  return RowPanelActive() ? FIndicatorOffset : DataCol + FIndicatorOffset;
}

void TCustomDBGridVx::InvalidateCol(Integer ACol) {
  // The rectangle's bounds are inclusive, hence the minus one; the maximum keeps the bottom from
  // falling below the top when there are no rows.
  InvalidateRect(TGridRect{ACol, 0, ACol, std::max(0, FullRowCount() - 1)});
}

Integer TCustomDBGridVx::GetTopDataOffset() { return FOptions.Contains(dgTitles) ? 1 : 0; }

// Counts whole rows only and returns at least 1, even when the titles use up the height. A client
// height of 200 with a title of 20 and rows of 17 gives 180 / 17 = 10, and the remaining 10 pixels
// are ignored.
Integer TCustomDBGridVx::VisibleDataRowCount() {
  // Full data rows the client area holds below the title rows.
  const Integer RowH = std::max(1, DefaultRowHeight());
  Integer Avail = HandleAllocated() ? ClientHeight() : Height();
  // The check against RowCount matters when the title row is already wanted by the options but not
  // yet present in the grid.
  for (Integer R = 0; R < GetTopDataOffset() && R < RowCount(); ++R) Avail -= RowHeights(R);
  return std::max(1, Avail / RowH);
}

void TCustomDBGridVx::LayoutChanged() { TCustomDBAxisGridVx::LayoutChanged(); }

void TCustomDBGridVx::InternalLayout() {
  TCustomDBAxisGridVx::InternalLayout();
  if (ComponentState().Contains(csLoading) || GridDestroying()) return;
  // Comes before the counts below, which are built on it. With the indicator on and two of three
  // bars visible the grid gets 1 + 2 = 3 raw columns; with none visible it still gets 2, because
  // one data column is kept as a placeholder.
  FIndicatorOffset = FOptions.Contains(dgIndicator) ? 1 : 0;
  FVisibleAxisBars->Clear();
  for (Integer I = 0; I < AxisBars()->Count(); ++I)
    if (AxisBars()->Items(I)->Visible()) FVisibleAxisBars->Add(AxisBars()->Items(I));
  SetColCount(FIndicatorOffset + std::max<Integer>(1, FVisibleAxisBars->Count()));
  SetFixedColCount(FIndicatorOffset);
  UpdateRowCount();
}

void TCustomDBGridVx::UpdateRowCount() {
  const Integer Top = GetTopDataOffset();
  // The buffer is sized first because the record count read next is that of the buffered records.
  // Without an active link, one empty data row remains.
  if (DataLink()->Active()) DataLink()->SetBufferCount(VisibleDataRowCount());
  const Integer Rows = DataLink()->Active() ? std::max(1, DataLink()->RecordCount()) : 1;
  SetRowCount(Top + Rows);
  SetFixedRowCount(Top);
  if (DataLink()->Active() && DataLink()->RecordCount() > 0) {
    // ActiveRecord counts from the first buffered record, so the title offset is added: with
    // titles shown, active record 2 is grid row 3. The row is set only when it differs and exists.
    const Integer Cur = Top + DataLink()->ActiveRecord();
    if (Cur != Row() && Cur < RowCount()) SetRow(Cur);
  }
}

void TCustomDBGridVx::DataChanged() {
  if (GridDestroying()) return;
  UpdateRowCount();
  Invalidate();
}

void TCustomDBGridVx::Scroll(Integer Distance) {
  if (GridDestroying()) return;
  UpdateRowCount();
  // A distance of 0 can still change the row count or the current row, so those are updated above
  // without a full repaint.
  if (Distance != 0) Invalidate();
}

// Points the data link at another buffered record so that fields read from it. On false nothing
// has changed and the depth is not raised, so only a call that returned true may be paired with
// InstantReadRecordLeave.
bool TCustomDBGridVx::InstantReadRecordEnter(Integer DataRowNum) {
  TAxisGridDataLinkVx* Link = DataLink();
  if (!Link->Active() || DataRowNum < 0 || DataRowNum >= Link->RecordCount()) return false;
  // Only the outermost read saves the position. Starting at record 3, two nested enters keep 3
  // saved; the first leave just lowers the depth to 1, and the second puts 3 back.
  if (FInstantReadDepth++ == 0) FInstantReadSavedActive = Link->ActiveRecord();
  Link->SetActiveRecord(DataRowNum);
  return true;
}

void TCustomDBGridVx::InstantReadRecordLeave() {
  if (FInstantReadDepth == 0) return;
  // The depth drops even if the link was closed during the read; only the restoring is skipped
  // then.
  if (--FInstantReadDepth == 0 && DataLink()->Active()) DataLink()->SetActiveRecord(FInstantReadSavedActive);
}

TDataSet* TCustomDBGridVx::DataSet() const { return DataLink()->DataSet(); }

TAxisBarVx* TCustomDBGridVx::AxisBarOfRawCol(Integer RawCol) const {
  const Integer I = RawToDataColumn(RawCol);
  // The indicator column maps to -1 and so gives null, as does the placeholder column of a grid
  // without visible bars.
  return I >= 0 && I < VisibleAxisBars()->Count() ? VisibleAxisBars()->Items(I) : nullptr;
}

// Counts visible columns only, and is -1 while the current cell is in the indicator column.
Integer TCustomDBGridVx::GetSelectedIndex() { return RawToDataColumn(Col()); }

void TCustomDBGridVx::SetSelectedIndex(Integer Value) { SetCol(DataToRawColumn(Value)); }

TGridLineColorsVx* TCustomDBGridVx::CreateGridLineColors() { return new TDBGridLineParamsVx(this); }

void TCustomDBGridVx::UpdatePlaceBoxListForCell(Integer ACol, Integer ARow, TInCellPlaceBoxVx* PlaceBox) {
  // Cleared before the tests, so that title, indicator and out-of-range cells end with an empty
  // list instead of the previous cell's boxes.
  PlaceBox->Clear();
  TAxisBarVx* Bar = AxisBarOfRawCol(ACol);
  if (Bar && ARow >= GetTopDataOffset() && ARow < RowCount()) UpdatePlaceBoxListForAxisDataCell(ACol, ARow, Bar, PlaceBox);
}

void TCustomDBGridVx::UpdateCellTextBoundsAtPos(Integer ACol, Integer ARow) {
  TAxisBarVx* Bar = AxisBarOfRawCol(ACol);
  if (Bar && ARow >= GetTopDataOffset() && ARow < RowCount())
    UpdateDataCellTextBoundsAtPos(ACol, ARow, Bar);
  else
    FMouseCellTextBounds.clear();
}

// ---------------------------------------------------------------------------
// Columns
// ---------------------------------------------------------------------------

TDBGridColumnsVx* TCustomDBGridVx::Columns() const { return nullptr; }

void TCustomDBGridVx::SetColumns(TDBGridColumnsVx*) {}

TColumnsVxList* TCustomDBGridVx::VisibleColumns() const { return nullptr; }

TColumnsVxList* TCustomDBGridVx::CreateSortMarkedList() { return nullptr; }

void TCustomDBGridVx::SetSortMarkedColumns() {}

TGridAxisBarsVx* TCustomDBGridVx::CreateAxisBars() { return TCustomDBAxisGridVx::CreateAxisBars(); }

}  // namespace vx
