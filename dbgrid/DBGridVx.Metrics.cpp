// Row heights, title heights and the indicator width.

#include <algorithm>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxDrawingInternal.h"
#include "foundation/VexorVCL.h"
#include "grids/GridExtentsVx.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Gdi.h"
#include "platform/win/Painting.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// ---------------------------------------------------------------------------
// Measuring

Integer TCustomDBGridVx::MeasureWgHeight(TFont* Font) {
  TMeasureDCLoanVx Loan(this);
  Canvas()->Font()->Assign(Font);
  // "Wg" stands in for real text: a tall capital and a descender cover the font's full line, so
  // the height depends on the font alone.
  return Canvas()->TextHeight("Wg");
}

// With a text height of 13, a flat grid gets 14 and any other 16; dgRowLines with a line one pixel
// wide makes that 15 or 17.
Integer TCustomDBGridVx::CalcStdDefaultRowHeight() {
  Integer H = MeasureWgHeight(Font()) + (Flat() ? 1 : 3);
  if (FOptions.Contains(dgRowLines)) H += GridLineWidth();
  return H;
}

// The tallest title font decides for the whole title row. Title text heights of 13 and 16 with an
// Interlinear of 4 give 20. Without columns the font of the title parameters is measured instead,
// so the row never collapses to 0 for lack of titles.
Integer TCustomDBGridVx::GetAutoTitleHeight() {
  TDBGridColumnsVx* Cols = Columns();
  if (!Cols || Cols->Count() == 0) return MeasureWgHeight(FTitleParams->Font()) + Interlinear();
  Integer Result = 0;
  for (Integer I = 0; I < Cols->Count(); ++I)
    Result = std::max(Result, MeasureWgHeight(Cols->Columns(I)->Title()->Font()) + Interlinear());
  return Result;
}

// ---------------------------------------------------------------------------
// Multi-title heights

Integer TCustomDBGridVx::SetChildTreeHeight(TDBGridMultiTitleNodeVx* Node) {
  // A null or childless node ends the recursion with 0, and its stored height stays untouched.
  TDBGridMultiTitleNodeVx* First = Node ? Node->GetFirstChild() : nullptr;
  if (!First) return 0;
  const TGridCellFillStyleVx FillStyle = FTitleParams->GetActualFillStyle();
  const bool Solid = FillStyle == cfstSolidVx;
  const bool AtRoot = Node == FHeadTree->GetRoot();
  TMeasureDCLoanVx Loan(this);
  TCanvas* C = Canvas();
  Integer Band = 0;
  TDBGridMultiTitleNodeVx* Child = First;
  do {
    // The recursion comes first: it leaves the height of the child's own subtree band in
    // Child->Height(), which the second loop below relies on.
    const Integer SubHeight = Child->HasChildren() ? SetChildTreeHeight(Child) : 0;
    auto* Column = dynamic_cast<TColumnVx*>(Child->Column());
    const bool Leaf = Column != nullptr && !Child->HasChildren();
    // Both sides of the title text keep two pixels free; a solid fill
    // draws its own edge inside the cell.
    Integer Margins = 4;
    if (Leaf && Solid) Margins += Flat() ? 3 : 2;
    if (!Leaf && Solid && Flat() && Child != First) Margins += 1;
    // A flat, solid leaf 100 wide without indent keeps 100 - 4 - 7 = 89 pixels for its text,
    // before any image area is taken off.
    Integer TextWidth = Child->Width() - 4 - Child->WIndent() - Margins;
    bool ImageOnly = false;
    TFont* TextFont = FTitleParams->Font();
    bool Vertical = false;
    if (Leaf) {
      TextWidth -= Column->Title()->ImageAreaWidth();
      TextFont = Column->Title()->Font();
      Vertical = Column->Title()->Orientation() == tohVertical;
      if (FTitleParams->Images() && Column->Title()->ImageIndex() >= 0 && !Column->Title()->ShowImageAndText())
        ImageOnly = true;
    }
    // A narrow column can bring the width to zero or below; wrapping needs a positive one.
    TextWidth = std::max(1, TextWidth);
    // An empty text still takes one line.
    const String Text = ImageOnly || Child->Text().empty() ? String(" ") : Child->Text();
    // The font is set for each child anew, because titles differ in font and the recursive call
    // above leaves its own on the canvas.
    C->Font()->Assign(TextFont);
    Integer TextHeight = 0;
    if (Vertical) {
      // Turned text runs upwards, so its width becomes the height needed. It does not wrap and
      // takes a fixed 6 pixels instead of VTitleMargin.
      if (Child->Width() >= 1) TextHeight = C->TextWidth(Text) + 6;
    } else {
      if (Child->Width() >= 1) {
        TRect R(0, 0, TextWidth, 0);
        // DT_CALCRECT draws nothing and only extends R downwards to hold the wrapped lines;
        // DT_NOPREFIX keeps an ampersand as plain text, so it is measured as a character.
        DrawTextVx(C->Handle(), Text, -1, R, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        TextHeight = R.Height();
      }
      TextHeight += FTitleParams->VTitleMargin();
    }
    Integer ChildBand = SubHeight + std::max(TextHeight, 0);
    // Only the top level adds the border pixel; deeper levels would otherwise count it once more
    // for each level.
    if (FTitleParams->BorderInFillStyle() && AtRoot) ++ChildBand;
    Band = std::max(Band, ChildBand);
    Child = Child->GetNextSibling();
  } while (Child && Child != First);
  Child = First;
  do {
    // A leaf fills the whole band, while a parent gets what its subtree leaves over. If a parent
    // needs 17 above a subtree of 20, the band is 37: the parent's height becomes 37 - 20 = 17 and
    // a leaf beside it gets 37.
    Child->SetHeight(Child->HasChildren() ? Band - Child->Height() : Band);
    Child = Child->GetNextSibling();
  } while (Child && Child != First);
  // For an inner node this is a temporary value: the caller's second loop reads it as the subtree
  // height and then replaces it with the node's own share.
  Node->SetHeight(Band);
  return Band;
}

// ---------------------------------------------------------------------------
// Cell and default heights

Integer TCustomDBGridVx::GetCellRowHeights(Integer RawRow) {
  const Integer H = RowHeights(RawRow);
  return FOptions.Contains(dgRowLines) ? H - GridLineWidth() : H;
}

// H is the cell height without the grid line, the counterpart of GetCellRowHeights: with
// dgRowLines and a line of 1, 16 is stored as 17 and read back as 16.
void TCustomDBGridVx::SetCellRowHeights(Integer RawRow, Integer H) {
  // The saturating sum keeps a huge height from wrapping round to a negative one.
  const Integer EngineH = FOptions.Contains(dgRowLines) ? SaturatedAdd(H, GridLineWidth()) : H;
  // A data row given the default height makes no row differ from it: the
  // next relayout need not visit every row (a million in view mode).
  const TGridAxisDataVx* Axis = VertAxis();
  const bool DataRow = RawRow >= Axis->FixedCelCount() && RawRow < Axis->CelCount();
  if (!DataRow || EngineH != DefaultRowHeight() || FFillingRowHeights) {
    SetRowHeights(RawRow, EngineH);
    return;
  }
  // While this flag is up, RowHeightsChanged neither marks the rows as varied nor updates the
  // scroll bars.
  FFillingRowHeights = true;
  // Resetting to false is enough, since this point is reached only with the flag down; the guard
  // also does it when SetRowHeights throws.
  TScopeGuard Restore([&] { FFillingRowHeights = false; });
  SetRowHeights(RawRow, EngineH);
}

void TCustomDBGridVx::CelLenChanged(TGridAxisDataVx* Axis, Integer Index, Integer OldLen) {
  const bool DataRow = Axis != VertAxis() || (Index >= Axis->FixedCelCount() && Index < Axis->CelCount());
  // A caller that is already filling keeps its flag: the guard below would lower it too early.
  // Column changes pass straight through as well.
  if (DataRow || FFillingRowHeights) {
    TCustomDBAxisGridVx::CelLenChanged(Axis, Index, OldLen);
    return;
  }
  // Title, filter and footer rows are outside the data rows, so a new height there must not count
  // as data rows that vary.
  FFillingRowHeights = true;
  TScopeGuard Restore([&] { FFillingRowHeights = false; });
  TCustomDBAxisGridVx::CelLenChanged(Axis, Index, OldLen);
}

Integer TCustomDBGridVx::GetDefaultRowHeight() {
  const Integer H = DefaultRowHeight();
  return FOptions.Contains(dgRowLines) ? H - GridLineWidth() : H;
}

void TCustomDBGridVx::SetDefaultRowHeight(Integer H) {
  const Integer EngineH = FOptions.Contains(dgRowLines) ? H + GridLineWidth() : H;
  TCustomGridVx::SetDefaultRowHeight(EngineH);
  // With auto-fit heights over a memory table the rows keep their own heights; only the default
  // for the engine changes.
  if (FOptionsVx.Contains(dghAutoFitRowHeight) && MemTableSupport()) return;
  // Rows that already have the default are left alone: with a million view
  // rows a relayout then costs nothing per row.
  const bool Filling = FFillingRowHeights;
  FFillingRowHeights = true;
  try {
    TGridAxisDataVx* Axis = VertAxis();
    for (Integer I = 0; I < Axis->FixedCelCount(); ++I) SetRowHeights(I, EngineH);
    for (Integer I = 0; I < Axis->ContraCelCount(); ++I) SetRowHeights(Axis->CelCount() + I, EngineH);
    // The loop is skipped when the data rows were last filled with this same height and none has
    // been changed since. After a fill with 17, a second call with 17 touches only the fixed and
    // footer rows.
    if (FRowHeightsVaried || FRowsFilledWithDefault != EngineH) {
      for (Integer I = Axis->FixedCelCount(); I < Axis->CelCount(); ++I)
        if (RowHeights(I) != EngineH) SetRowHeights(I, EngineH);
      FRowsFilledWithDefault = EngineH;
      FRowHeightsVaried = false;
    }
  } catch (...) {
    FFillingRowHeights = Filling;
    // A fill that broke off leaves old and new heights mixed, so the next call must visit the data
    // rows again.
    FRowHeightsVaried = true;
    throw;
  }
  FFillingRowHeights = Filling;
}

void TCustomDBGridVx::SetRowHeight(Integer Value) {
  Value = GridExtentInRangeVx(Value);
  // The comparison follows the range check, so an out-of-range value that ends up as the current
  // height causes no relayout.
  if (Value == FNewRowHeight) return;
  FNewRowHeight = Value;
  LayoutChanged();
  UpdateAllDataRowHeights();
}

void TCustomDBGridVx::SetRowLines(Integer Value) {
  Value = GridTextLinesInRangeVx(Value);
  if (Value == FRowLines) return;
  FRowLines = Value;
  LayoutChanged();
  UpdateAllDataRowHeights();
}

void TCustomDBGridVx::RowHeightsChanged() {
  // Rows set one by one may now differ from the default they were filled with.
  if (!FFillingRowHeights) FRowHeightsVaried = true;
  if (!FOptionsVx.Contains(dghAutoFitRowHeight) && !FOnGetRowHeight && FDefaultRowChanged) {
    // The flag is cleared before SetRowHeight, whose height changes can lead back into this
    // method.
    FDefaultRowChanged = false;
    // The filter row under the titles has its own height: the search for
    // the dragged row starts at the first data row.
    for (Integer I = GetTopDataOffset(); I < RowCount(); ++I) {
      const Integer H = GetCellRowHeights(I);
      if (H != FStdDefaultRowHeight) {
        // Set directly, because SetRowLines would start a relayout of its own before the new pixel
        // height is stored.
        FRowLines = 0;
        SetRowHeight(H);
        UpdateScrollBars();
        // The first row that differs from the standard sets the height for all; later rows are not
        // looked at.
        break;
      }
    }
  }
  TCustomDBAxisGridVx::RowHeightsChanged();
  if (ViewScroll() && !FFillingRowHeights) UpdateScrollBars();
}

// ---------------------------------------------------------------------------
// Data row heights

bool TCustomDBGridVx::DataRowHeightsCanDiffer() {
  if (FOptionsVx.Contains(dghAutoFitRowHeight) || FOnGetRowHeight) return true;
  if (FDataGrouping && FDataGrouping->IsGroupingWorks()) return true;
  return FRowDetailPanel && FRowDetailPanel->Active() && FRowDetailPanel->Visible();
}

Integer TCustomDBGridVx::CalcRowForCurRecordHeight() {
  Integer H = FStdDefaultRowHeight;
  if (FOptionsVx.Contains(dghAutoFitRowHeight)) {
    // Auto-fit starts from 0 and not from the standard height, so a row may also become lower than
    // the standard.
    H = 0;
    TColumnsVxList* V = VisibleColumns();
    for (Integer I = 0; V && I < V->Count(); ++I) H = std::max(H, V->Columns(I)->CalcRowHeight());
  }
  // The handler comes last and sees the height already worked out, by auto-fit or from the
  // standard.
  if (FOnGetRowHeight) FOnGetRowHeight(this, H);
  return H;
}

Integer TCustomDBGridVx::CalcRowDataRowHeight(Integer DataRow) {
  if (!DataLink()->Active()) return FStdDefaultRowHeight;
  const bool Grouping = FDataGrouping && FDataGrouping->IsGroupingWorks();
  if (!FOptionsVx.Contains(dghAutoFitRowHeight) && !Grouping && !FOnGetRowHeight) return FStdDefaultRowHeight;
  if (!InstantReadRecordEnter(DataRow)) return FStdDefaultRowHeight;
  // Built only after a successful enter, this object pairs it with one leave on each return path
  // below.
  struct TLeave {
    TCustomDBGridVx* G;
    ~TLeave() { G->InstantReadRecordLeave(); }
  } Leave{this};
  // Grouped, the row is a node of the group tree, which keeps its height
  // (group and footer rows through CalcHeightForGroupNode).
  if (Grouping && GroupVisibleCount() > 0)
    if (TGroupDataTreeNodeVx* Node = InstantReadCurDataNode()) return Node->RowHeight();
  return CalcRowForCurRecordHeight();
}

void TCustomDBGridVx::UpdateDataRowHeight(Integer DataRow) {
  Integer H = CalcRowDataRowHeight(DataRow);
  // Only the current row carries the detail panel, so its height is added to that row alone.
  if (FRowDetailPanel && FRowDetailPanel->Active() && FRowDetailPanel->Visible() &&
      DataRow == Row() - GetTopDataOffset())
    H += FRowDetailPanel->Height();
  const Integer Raw = DataRow + GetTopDataOffset();
  if (Raw >= 0 && Raw < FullRowCount()) SetCellRowHeights(Raw, H);
}

void TCustomDBGridVx::UpdateAllGridDataRowHeights() {
  TAxisGridDataLinkVx* Link = DataLink();
  const bool ViewRows = ViewScroll() && FIntMemTable && Link->Active() && DataSet() && !DataSet()->IsEmpty();
  if (ViewRows && DataRowHeightsCanDiffer()) {
    LockPaint();
    BeginLayout();
    TFont* CanvasFont = Canvas()->Font();
    // Measuring rows can replace the canvas font, so a copy is kept and put back by the guard.
    TFont SavedFont;
    SavedFont.Assign(CanvasFont);
    // Row by row the heights differ: the scroll bars follow once at the end.
    const bool Filling = FFillingRowHeights;
    FFillingRowHeights = true;
    TScopeGuard Restore([this, &SavedFont, Filling] {
      FFillingRowHeights = Filling;
      // The raised flag kept RowHeightsChanged from noting the differences. Without this mark a
      // later SetDefaultRowHeight could take the rows as uniform and skip them.
      FRowHeightsVaried = true;
      Canvas()->Font()->Assign(&SavedFont);
      CancelLayout();
      UnlockPaint();
    });
    // Grouped, the rows are the shown group nodes.
    const Integer Count = InstantReadRecordCount();
    for (Integer I = 0; I < Count; ++I) UpdateDataRowHeight(I);
    UpdateScrollBars();
    return;
  }
  // Every row has the standard height: the default serves them all.
  SetDefaultRowHeight(FStdDefaultRowHeight);
  const Integer Top = GetTopDataOffset();
  // SetDefaultRowHeight may return before it reaches any row, so the first data row is set here
  // explicitly; the check covers a grid that has no such row.
  if (Top < FullRowCount()) SetCellRowHeights(Top, FStdDefaultRowHeight);
}

void TCustomDBGridVx::UpdateAllDataRowHeights() {
  if (ComponentState().Contains(csLoading) || !HandleAllocated()) return;
  // The group tree goes first, since CalcRowDataRowHeight reads the heights stored in its nodes.
  if (GroupingWorks()) DataGrouping()->GroupDataTree()->UpdateAllDataRowHeights();
  UpdateAllGridDataRowHeights();
  UpdateGroupFooterRowHeights();
  UpdateFooterRowHeights();
}

void TCustomDBGridVx::UpdateFooterRowHeights() {
  if (!HandleAllocated()) return;
  TDBGridFooterParamsVx* P = FooterParams();
  if (!P) return;
  const Integer N = std::max(0, FooterRowCount());
  P->FCalculatedRowHeights.assign(static_cast<std::size_t>(N), 0);
  if (N == 0) return;
  Integer H;
  if (P->RowLines() != 0 || P->RowHeight() != 0) {
    // Lines and extra pixels add up: 2 lines of 13 with a RowHeight of 3 give 29. With RowLines 0,
    // RowHeight alone is the height.
    H = GetFontTextHeight(Canvas(), P->Font(), false) * P->RowLines() + P->RowHeight();
  } else if (P->Font()->Size() == Font()->Size()) {
    H = FStdDefaultRowHeight;
  } else {
    H = MeasureWgHeight(P->Font()) + Interlinear();
  }
  std::fill(P->FCalculatedRowHeights.begin(), P->FCalculatedRowHeights.end(), H);
}

void TCustomDBGridVx::UpdateGroupFooterRowHeights() {
  // Group footers size themselves from their items' fonts once the grouping
  // lists them; without group footers there is nothing to size.
}

// ---------------------------------------------------------------------------
// Indicator column

bool TCustomDBGridVx::IndicatorColVisible() {
  return FOptions.Contains(dgIndicator) || FOptionsVx.Contains(dghShowRecNo) ||
         FIndicatorOptions.Contains(gioShowRowselCheckboxesVx);
}

// Besides returning the total, this refreshes FRowselCheckboxesWidth, the share taken by the check
// boxes, which becomes 0 when they are off or no window handle exists to measure with.
Integer TCustomDBGridVx::CalcIndicatorColWidth() {
  Integer W = FOptions.Contains(dgIndicator) ? static_cast<Integer>(Round(ScaleFactor() * 11)) : 0;
  if (FOptionsVx.Contains(dghShowRecNo) && DataSet()) {
    // The grid's own center takes precedence over the shared one; with neither, the grid measures
    // the number area itself.
    TDBGridVxCenter* C = Center() ? Center() : DBGridVxCenter();
    W += C ? C->CalcIndicatorRowNumAreaWidth(this) : DefaultCalcIndicatorRowNumAreaWidth();
  }
  if (FIndicatorOptions.Contains(gioShowRowselCheckboxesVx) && HandleAllocated()) {
    TMeasureDCLoanVx Loan(this);
    Canvas()->Font()->Assign(Font());
    Canvas()->Font()->SetSize(Font()->Size() - 1);
    FRowselCheckboxesWidth = Canvas()->TextWidth("0") + DefaultCheckBoxWidth;
    W += FRowselCheckboxesWidth;
  } else {
    FRowselCheckboxesWidth = 0;
  }
  return W;
}

Integer TCustomDBGridVx::DefaultCalcIndicatorRowNumAreaWidth() {
  Integer N = 0;
  if (DataLink()->Active() && DataSet() && DataSet()->Active()) N = std::max(0, DataSet()->RecordCount());
  Integer Digits = 1;
  // Each division by ten adds a digit: 1234 goes through 123, 12 and 1, which gives 4. An empty or
  // closed data set still reserves one digit.
  for (Integer V = N; V >= 10 && Digits < 102; V /= 10) ++Digits;
  TMeasureDCLoanVx Loan(this);
  Canvas()->Font()->Assign(Font());
  Canvas()->Font()->SetSize(Font()->Size() - 1);
  // Zeros stand for the digits, so the width changes with the number of digits and not with each
  // record. Four digits of 6 pixels give 26, or 28 without dgIndicator.
  Integer W = Canvas()->TextWidth(String(static_cast<std::size_t>(Digits), '0')) + 2;
  if (!FOptions.Contains(dgIndicator)) W += 2;
  return std::max(W, 11);
}

// The new width is stored at once, so a second call without further changes returns false and
// FSizeChanged is raised only for a real difference.
bool TCustomDBGridVx::CheckIndicatorColWidthChanged() {
  const Integer W = CalcIndicatorColWidth();
  if (W == FRecNoTextWidth) return false;
  FRecNoTextWidth = W;
  FSizeChanged = true;
  return true;
}

}  // namespace vx
