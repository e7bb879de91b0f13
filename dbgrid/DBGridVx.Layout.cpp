// The grid layout pass and column geometry.

#include <algorithm>

#include "dbgrid/DBGridColumnSizingVx.h"
#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxDrawingInternal.h"
#include "dbgrid/DBGridVxToolCtrls.h"
#include "foundation/VexorVCL.h"
#include "grids/GridExtentsVx.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Gdi.h"
#include "platform/win/MessageQueue.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

namespace {
// The conversions between a column's width and its cell's.
using Widths = TDBGridColumnSizingVx;

// Customized columns are laid out even without active data, so several steps accept either
// condition. A missing collection counts as not customized.
bool ColumnsCustomized(TDBGridColumnsVx* Cols) { return Cols && Cols->State() == csCustomized; }

}  // namespace

void TCustomDBGridVx::LayoutChanged() { TCustomDBAxisGridVx::LayoutChanged(); }

// ---------------------------------------------------------------------------
// The layout pass

// The steps of InternalLayout, in their order.
class TCustomDBGridVx::TLayoutSteps {
 public:
  static void LayoutVisibleBars(TCustomDBGridVx& G);
  static void ClampAreaCounts(TCustomDBGridVx& G, Integer& Frozen, Integer& Contra);
  static void MarkAreaBoundaryColumns(TCustomDBGridVx& G, Integer Frozen, Integer Contra);
  static void SetEngineColumnAreas(TCustomDBGridVx& G, Integer Frozen, Integer Contra);
  static void MeasureRowMetrics(TCustomDBGridVx& G);
  static void SetStdRowHeight(TCustomDBGridVx& G, Integer Margin, Integer TextHeight, Integer FontTextHeight);
  static void FitStdRowHeightToText(TCustomDBGridVx& G, Integer Margin, Integer TextHeight);
  static void ApplyRowPanelRowHeight(TCustomDBGridVx& G);
  static void UpdateEditButtonHeights(TCustomDBGridVx& G);
  static void MeasureTitleRowHeight(TCustomDBGridVx& G);
  static void MeasureFixedTitleRowHeight(TCustomDBGridVx& G);
  static void MeasureMultiTitleRowHeight(TCustomDBGridVx& G);
  static void ApplyRowHeights(TCustomDBGridVx& G);
  static void UpdateLayoutCompanions(TCustomDBGridVx& G);
  static void DeferLayoutWhenIndentsMoved(TCustomDBGridVx& G, Integer OldIndents);
  static void RefreshScrollBarPanels(TCustomDBGridVx& G);
};

// Runs the whole pass with painting locked. Later steps use what earlier ones stored, such as the
// area counts, the standard row height and the column widths, so the calls cannot be reordered
// freely.
void TCustomDBGridVx::InternalLayout() {
  if (ComponentState().Contains(csLoading) || GridDestroying()) return;
  MouseCellTextBoundsObsolete();
  UpdateBoundaries();
  // Kept for the comparison at the end of the pass, which shows whether the layout itself has
  // moved the indents.
  const Integer OldIndents = OutBoundaryData()->LeftIndent() + OutBoundaryData()->RightIndent();
  FColWidthsChanged = false;
  LockPaint();
  bool Unlocked = false;
  // If a step throws, the guard releases the paint lock. The normal path unlocks by hand before
  // the scroll bars are updated, and the flag prevents a second unlock.
  TScopeGuard PaintGuard([this, &Unlocked] {
    if (!Unlocked) UnlockPaint();
  });

  TLayoutSteps::LayoutVisibleBars(*this);
  // The counts come first: the areas' boundary columns depend on them.
  Integer Frozen = 0;
  Integer Contra = 0;
  TLayoutSteps::ClampAreaCounts(*this, Frozen, Contra);
  TLayoutSteps::MarkAreaBoundaryColumns(*this, Frozen, Contra);
  if (HandleAllocated() && RowPanelActive()) Columns()->RelayoutCellsInRowPanel();
  TLayoutSteps::SetEngineColumnAreas(*this, Frozen, Contra);
  TLayoutSteps::MeasureRowMetrics(*this);
  // Needed before auto-fit, which subtracts the indicator's cell width from the room it shares
  // out; that width is written here.
  SetColumnAttributes();
  if (IsAutoFitColWidthsActiveMode() && HandleAllocated()) AutoFitColumns();
  UpdateBoundaries();
  // Titles are measured after auto-fit, when the columns already have the widths it gave them.
  if (FOptions.Contains(dgTitles)) TLayoutSteps::MeasureTitleRowHeight(*this);
  // Group indents may have changed; footers follow the fonts.
  FExtraFirstColumnWidth = TDBGridGroupingPartVx::FirstColumnIndent(this);
  // Repeated because the extra width of the first column was computed only now, after the earlier
  // call.
  SetColumnAttributes();
  UpdateFooterRowHeights();
  TLayoutSteps::ApplyRowHeights(*this);
  TLayoutSteps::UpdateLayoutCompanions(*this);

  Unlocked = true;
  UnlockPaint();
  UpdateScrollBars();
  TLayoutSteps::DeferLayoutWhenIndentsMoved(*this, OldIndents);
  TLayoutSteps::RefreshScrollBarPanels(*this);
}

// The indicator column, the base's bars and the visible columns as bars.
void TCustomDBGridVx::TLayoutSteps::LayoutVisibleBars(TCustomDBGridVx& G) {
  // The offset translates between collection index and raw grid column: with the indicator shown,
  // column 2 is raw column 3. It is set first because the steps that follow count with it.
  G.FIndicatorOffset = G.IndicatorColVisible() ? 1 : 0;
  G.TCustomDBAxisGridVx::InternalLayout();
  TDBGridColumnsVx* Cols = G.Columns();
  for (Integer I = 0; I < Cols->Count(); ++I)
    if (Cols->Columns(I)->Visible()) G.FVisibleAxisBars->Add(Cols->Columns(I));
}

// The frozen and contra column counts that fit the columns: stored counts
// that no longer fit are clamped, never refused here. None without data or
// customized columns.
void TCustomDBGridVx::TLayoutSteps::ClampAreaCounts(TCustomDBGridVx& G, Integer& Frozen, Integer& Contra) {
  TDBGridColumnsVx* Cols = G.Columns();
  const Integer ColumnCount = Cols->Count();
  Frozen = 0;
  Contra = 0;
  if (!G.DataLink()->Active() && !ColumnsCustomized(Cols)) return;
  // At least one column stays outside the two areas. With 5 columns and a stored frozen count of
  // 7, Frozen becomes 4; a stored contra count of 2 then exceeds the one column left and becomes
  // 0. The stored counts are not changed, so they apply again once enough columns exist. With no
  // columns, max turns the -1 into 0.
  Frozen = std::max(0, G.FFrozenCols < ColumnCount ? G.FFrozenCols : ColumnCount - 1);
  Contra = std::max(0, G.FContraColCount < ColumnCount - Frozen ? G.FContraColCount : ColumnCount - Frozen - 1);
}

// The first and last visible column of the scrolled, frozen and contra areas.
void TCustomDBGridVx::TLayoutSteps::MarkAreaBoundaryColumns(TCustomDBGridVx& G, Integer Frozen, Integer Contra) {
  TDBGridColumnsVx* Cols = G.Columns();
  const Integer ColumnCount = Cols->Count();
  TColumnVx* FirstScroll = nullptr;
  TColumnVx* LastScroll = nullptr;
  TColumnVx* FirstFrozen = nullptr;
  TColumnVx* LastFrozen = nullptr;
  TColumnVx* FirstContra = nullptr;
  TColumnVx* LastContra = nullptr;
  for (Integer I = std::max(0, G.FFrozenCols); I < ColumnCount && !FirstScroll; ++I)
    if (Cols->Columns(I)->Visible()) FirstScroll = Cols->Columns(I);
  for (Integer I = ColumnCount - G.FContraColCount - 1; I >= G.FFrozenCols && I >= 0 && !LastScroll; --I)
    if (I < ColumnCount && Cols->Columns(I)->Visible()) LastScroll = Cols->Columns(I);
  // One pass finds both ends: the first visible column is kept, and the last is overwritten by
  // each later one. With a single visible column both are the same.
  for (Integer I = 0; I < Frozen; ++I)
    if (Cols->Columns(I)->Visible()) {
      if (!FirstFrozen) FirstFrozen = Cols->Columns(I);
      LastFrozen = Cols->Columns(I);
    }
  for (Integer I = ColumnCount - Contra; I < ColumnCount; ++I)
    if (Cols->Columns(I)->Visible()) {
      if (!FirstContra) FirstContra = Cols->Columns(I);
      LastContra = Cols->Columns(I);
    }
  // An area without a visible column passes null for both of its ends.
  Cols->SetVisibleAreaColumns(FirstScroll, LastScroll, FirstFrozen, LastFrozen, FirstContra, LastContra);
}

// The engine's fixed, frozen and contra columns and its column count.
void TCustomDBGridVx::TLayoutSteps::SetEngineColumnAreas(TCustomDBGridVx& G, Integer Frozen, Integer Contra) {
  const Integer ColumnCount = G.Columns()->Count();
  // The old frozen count is cleared before the fixed and total counts change and the new one is
  // set last, so no intermediate step combines an old count with new totals.
  G.SetFrozenColCount(0);
  G.SetFixedColCount(G.FIndicatorOffset + Frozen);
  const Integer Total = ColumnCount + G.FIndicatorOffset - Contra;
  // Total leaves out the contra columns. With 6 columns, an indicator, 2 frozen and 1 contra
  // column, the fixed count is 3 and Total is 6. One column more than the fixed ones is always
  // kept, even if the collection is empty.
  G.SetColCount(std::max(G.FixedColCount() + 1, ColumnCount + G.FIndicatorOffset - G.FContraColCount >= 1 ? Total : 1));
  // The engine's setter is called by its qualified name. The grid's own setter stores the property
  // and starts a layout, which would run this pass again from within.
  G.TCustomGridVx::SetContraColCount(Contra);
  G.SetFrozenColCount(Frozen);
}

// The standard row height and what follows from it, measured in the grid's
// font on a borrowed screen DC when there is no window.
void TCustomDBGridVx::TLayoutSteps::MeasureRowMetrics(TCustomDBGridVx& G) {
  // The loan has to outlive all measuring below, and it is released when the method returns.
  TMeasureDCLoanVx Loan(&G);
  G.Canvas()->Font()->Assign(G.Font());
  // For a grid that is not flat, with row lines of width 1 and a text height of 13, the margin is
  // 3 + 1 = 4 and a one-line row is 17 high.
  Integer Margin = G.Flat() ? 1 : 3;
  if (G.FOptions.Contains(dgRowLines)) Margin += G.GridLineWidth();
  // Kept at 1 or more because FitStdRowHeightToText divides by it.
  const Integer TextHeight = std::max(1, G.Canvas()->TextHeight("Wg"));
  const Integer FontTextHeight = GetFontTextHeight(G.Canvas(), G.Canvas()->Font(), false);
  // The order decides which height wins: the standard height is fitted to text lines, and the row
  // panel may then replace it. The button heights and the word wrap test read the final value.
  SetStdRowHeight(G, Margin, TextHeight, FontTextHeight);
  if (G.FOptionsVx.Contains(dghFitRowHeightToText)) FitStdRowHeightToText(G, Margin, TextHeight);
  if (G.RowPanelActive()) ApplyRowPanelRowHeight(G);
  UpdateEditButtonHeights(G);
  // Wrapping makes sense only when a row is higher than one text line with its spacing.
  G.FAllowWordWrap = FontTextHeight + G.Interlinear() < G.FStdDefaultRowHeight;
  // A first value for plain titles. MeasureTitleRowHeight may replace it later in the pass.
  if (G.FOptions.Contains(dgTitles) && !G.IsUseMultiTitle()) G.FTitleRowHeight = G.GetAutoTitleHeight();
}

// The row height and row lines the properties ask for, else one text line.
void TCustomDBGridVx::TLayoutSteps::SetStdRowHeight(TCustomDBGridVx& G, Integer Margin, Integer TextHeight,
                                                    Integer FontTextHeight) {
  if (G.FNewRowHeight >= 1 || G.FRowLines >= 1) {
    // Computed in 64 bits and then limited, so large property values cannot overflow. An extra
    // height of 4 with 2 lines of 13 gives 30.
    G.FStdDefaultRowHeight = SaturatedInteger(Int64(G.FNewRowHeight) + Int64(FontTextHeight) * G.FRowLines);
    G.FStdDefaultTextHeight = FontTextHeight;
  } else {
    G.FStdDefaultRowHeight = TextHeight + Margin;
    G.FStdDefaultTextHeight = TextHeight;
  }
}

// Fitted to whole text lines; the properties read the fit back.
void TCustomDBGridVx::TLayoutSteps::FitStdRowHeightToText(TCustomDBGridVx& G, Integer Margin, Integer TextHeight) {
  // Rounds to whole lines, with at least one. For a height of 45, a margin of 4 and a text height
  // of 13, Room is 41: 3 lines and a remainder of 2, which is at most 6, so the height becomes 43.
  // With Room at 47 the remainder is 8 and a fourth line is added, giving 56.
  const Integer Room = G.FStdDefaultRowHeight - Margin;
  const Integer Lines = Room / TextHeight;
  if (Room % TextHeight <= TextHeight / 2 && Lines != 0)
    G.FStdDefaultRowHeight = Lines * TextHeight + Margin;
  else
    G.FStdDefaultRowHeight = (Lines + 1) * TextHeight + Margin;
  // Written back as line count plus margin, so the next pass starts from the fitted height. For
  // the height of 43 this stores 3 lines and 4.
  G.FRowLines = (G.FStdDefaultRowHeight - Margin) / TextHeight;
  G.FNewRowHeight = Margin;
}

// In row panel mode the master cell sets the height.
void TCustomDBGridVx::TLayoutSteps::ApplyRowPanelRowHeight(TCustomDBGridVx& G) {
  // A master cell height below 1 leaves the standard height in place.
  if (G.GridMasterCellHeight() >= 1) G.FStdDefaultRowHeight = G.GridMasterCellHeight();
  // When the engine reserves no room for horizontal lines but data lines are wanted, the row
  // itself has to make room for them.
  if (G.HorzLineWidth() == 0 && G.GridLineParams()->DataHorzLines()) G.FStdDefaultRowHeight += G.GridLineWidth();
  G.FColWidthsChanged = true;
}

// The editor buttons fill a row that is low enough; the columns' buttons
// take their heights from the grid's.
void TCustomDBGridVx::TLayoutSteps::UpdateEditButtonHeights(TCustomDBGridVx& G) {
  // The limit is one and a half times the button width. A 16 wide button gives 24: rows up to 24
  // high are filled by the button, and higher rows get the default button height.
  if (Round(G.FInplaceEditorButtonWidth * 3 * 0.5) >= G.FStdDefaultRowHeight)
    G.FInplaceEditorButtonHeight = G.FStdDefaultRowHeight;
  else
    G.FInplaceEditorButtonHeight = DefaultEditButtonHeight(G.FInplaceEditorButtonWidth, G.Flat());
  // Runs after the grid's own height is set, since the columns derive theirs from it.
  for (Integer I = 0; I < G.Columns()->Count(); ++I) G.Columns()->Columns(I)->UpdateInplaceEditorButtonHeight();
}

// The title row's height: the title parameters' height and lines, the
// multi-level title tree, or the row panel's master cell.
void TCustomDBGridVx::TLayoutSteps::MeasureTitleRowHeight(TCustomDBGridVx& G) {
  TMeasureDCLoanVx Loan(&G);
  // The three cases are not exclusive and the last one that applies wins: the row panel overrides
  // the title tree, which overrides the height from the title parameters.
  if (G.FTitleParams->RowHeight() != 0 || G.FTitleParams->RowLines() != 0) MeasureFixedTitleRowHeight(G);
  if (G.IsUseMultiTitle()) MeasureMultiTitleRowHeight(G);
  if (G.RowPanelActive()) G.FTitleRowHeight = G.GridMasterCellHeight();
}

// The lines are counted in the title font that needs the most room.
void TCustomDBGridVx::TLayoutSteps::MeasureFixedTitleRowHeight(TCustomDBGridVx& G) {
  TDBGridColumnsVx* Cols = G.Columns();
  // The font of the title parameters is used only if there are no columns. Best starts at -1, so
  // the first column always replaces it; of equally tall fonts the first one stays.
  TFont* Tallest = G.FTitleParams->Font();
  Integer Best = -1;
  for (Integer I = 0; I < Cols->Count(); ++I) {
    TFont* F = Cols->Columns(I)->Title()->Font();
    const Integer H = G.MeasureWgHeight(F) + G.Interlinear();
    if (H > Best) {
      Best = H;
      Tallest = F;
    }
  }
  const Integer L = GetFontTextHeight(G.Canvas(), Tallest, false);
  // Two lines of 13 with an extra height of 5 give 13 * 2 + 2 + 5 = 33. Without a line count only
  // the extra height remains, and the 2 pixels are dropped too.
  G.FTitleHeightFull = SaturatedInteger(
      (G.FTitleParams->RowLines() >= 1 ? Int64(L) * G.FTitleParams->RowLines() + 2 : 0) + G.FTitleParams->RowHeight());
  if (G.FOptions.Contains(dgRowLines)) ++G.FTitleHeightFull;
  G.FTitleRowHeight = G.FTitleHeightFull;
}

// The multi-level titles' tree, measured in the title font.
void TCustomDBGridVx::TLayoutSteps::MeasureMultiTitleRowHeight(TCustomDBGridVx& G) {
  // Rebuilt with one empty entry per column before the tree is created, so nothing from an earlier
  // set of columns remains.
  G.FLeafFieldArr.assign(static_cast<std::size_t>(G.Columns()->Count()), TLeafColVx());
  // A copy and not a pointer, because the canvas font is changed in place. The guard puts it back
  // even if building the tree throws.
  TFont Saved;
  Saved.Assign(G.Canvas()->Font());
  {
    TScopeGuard RestoreFont([&G, &Saved] { G.Canvas()->Font()->Assign(&Saved); });
    G.Canvas()->Font()->Assign(G.FTitleParams->Font());
    G.FHeadTree->CreateFieldTree(&G);
    G.FTitleRowHeight = G.SetChildTreeHeight(G.FHeadTree->GetRoot()) - 1;
  }
  // Corrects for the line under the title. Title lines without row lines add a pixel, row lines
  // without title lines take one away, and when both or neither are drawn the height stays.
  const bool TitleHorzLines = G.FTitleParams->HorzLines();
  if (!G.FOptions.Contains(dgRowLines) && TitleHorzLines) ++G.FTitleRowHeight;
  if (G.FOptions.Contains(dgRowLines) && !TitleHorzLines) --G.FTitleRowHeight;
  if (G.FTitleParams->BorderInFillStyle()) --G.FTitleRowHeight;
}

// The rows start from the standard height and the title row from its own,
// which the row count keeps; under row select the horizontal position stays.
void TCustomDBGridVx::TLayoutSteps::ApplyRowHeights(TCustomDBGridVx& G) {
  // Skipped when view scrolling lets the data rows differ, so that their individual heights are
  // not replaced by the standard one.
  if (!G.ViewScroll() || !G.DataRowHeightsCanDiffer()) G.SetDefaultRowHeight(G.FStdDefaultRowHeight);
  if (G.FOptions.Contains(dgTitles) && G.FTitleRowHeight > 0 && G.RowCount() > 0)
    G.SetCellRowHeights(0, G.FTitleRowHeight);
  if (G.FOptions.Contains(dgRowSelect)) {
    // Taken before the row count is updated and checked against the current range afterwards, as
    // the old position may no longer be valid.
    const Int64 OldX = G.RolStartVisPosX();
    G.UpdateRowCount();
    G.SetRolStartVisPosX(G.HorzAxis()->CheckRolStartVisPos(OldX));
  } else {
    G.UpdateRowCount();
  }
}

// The detail panel, the active state, a repaint and a column selection.
void TCustomDBGridVx::TLayoutSteps::UpdateLayoutCompanions(TCustomDBGridVx& G) {
  if (G.FRowDetailPanel && G.FRowDetailPanel->Active()) G.UpdateRowDetailPanel();
  G.UpdateActive();
  G.Invalidate();
  // The selection refers to columns whose places or visibility this pass may have changed.
  if (G.FSelection && G.FSelection->SelectionType() == gstColumns) G.FSelection->Refresh();
}

// One more pass, posted once, when the out-boundary indents moved.
void TCustomDBGridVx::TLayoutSteps::DeferLayoutWhenIndentsMoved(TCustomDBGridVx& G, Integer OldIndents) {
  // Only the sum counts: a left indent 5 wider and a right one 5 narrower need no new pass.
  // Without a window there is nowhere to post to.
  if (G.OutBoundaryData()->LeftIndent() + G.OutBoundaryData()->RightIndent() == OldIndents || !G.HandleAllocated())
    return;
  MSG M;
  // The queue is only looked at, nothing is removed, so a waiting request is not doubled. The
  // chain ends by itself: a change from 20 to 30 posts one more pass, and that pass posts nothing
  // if it finds 30 before and after.
  if (!PeekMessage(&M, G.Handle(), CM_DEFERLAYOUT, CM_DEFERLAYOUT, PM_NOREMOVE))
    PostMessage(G.Handle(), CM_DEFERLAYOUT, reinterpret_cast<WPARAM>(G.GetRestoreStateControl()), 0);
}

// The navigators beside the scroll bars follow the data.
void TCustomDBGridVx::TLayoutSteps::RefreshScrollBarPanels(TCustomDBGridVx& G) {
  // Either panel may be missing or of another class. The cast gives null in both cases and the
  // panel is passed over.
  for (TGridScrollBarPanelControlVx* P : {G.HorzScrollBarPanelControl(), G.VertScrollBarPanelControl()})
    if (auto* Panel = dynamic_cast<TDBGridVxScrollBarPanelControl*>(P); Panel && Panel->Visible())
      Panel->DataSetChanged();
}

// ---------------------------------------------------------------------------
// Auto-fit

void TCustomDBGridVx::AutoFitColumns() {
  // Shares the client width among the auto-fit columns in proportion to their InitWidth. In row
  // panel mode all widths are scaled together; otherwise the sharing is repeated until each column
  // accepts its part, and the rounding remainder is spread at the end.
  TColumnsVxList* V = VisibleColumns();
  if (RowPanelActive()) {
    Integer A = HorzAxis()->GridClientLen();
    if (IndicatorColVisible()) A -= GetCellColWidths(0);
    if (FOptions.Contains(dgColLines)) A -= 1;
    // The scale is the free width over the master cell's width with its line, which is kept at 1
    // or more so that an empty master cell does not give a zero.
    Columns()->ScaleWidths(A, std::max(1, VertLineWidth() + GridMasterCellWidth()));
    return;
  }
  const Integer N = V->Count();
  // The flags of an earlier run are cleared, so every column takes part in the first round again.
  for (Integer I = 0; I < N; ++I) V->Columns(I)->SetNotInWidthRange(false);
  Int64 A = 0;
  Int64 T = 0;
  Columns()->BeginUpdate();
  TScopeGuard EndUpdate([this] { Columns()->EndUpdate(); });
  // A further round happens only after a column was newly flagged, and a flagged column is not
  // shared to again, so one round per column is enough. Three equal columns on 300 get 100 each;
  // if the first stops at 50, the next round has 250 for the other two, 125 each.
  for (Integer Round = 0; Round < std::max(1, N); ++Round) {
    Int64 S = 0;
    Int64 F = 0;
    for (Integer I = 0; I < N; ++I) {
      TColumnVx* C = V->Columns(I);
      // S is the basis for sharing among the columns still being fitted. F is the width already
      // taken by the fixed and flagged ones.
      if (C->AutoFitColWidth() && !C->NotInWidthRange())
        S += C->InitWidth();
      else
        F += C->Width();
    }
    const Integer ClientLen = HorzAxis()->GridClientLen();
    // The minimum replaces a narrower client width. With a client width of 400, a minimum of 500
    // and 120 already taken, 380 remain.
    A = FMinAutoFitWidth >= ClientLen ? FMinAutoFitWidth - F : ClientLen - F;
    A = std::max<Int64>(0, A);
    if (IndicatorColVisible()) A -= GetCellColWidths(0);
    // One pixel of line is reserved per visible column, and one for the indicator.
    if (FOptions.Contains(dgColLines)) A -= N + (IndicatorColVisible() ? 1 : 0);
    A -= FExtraFirstColumnWidth;
    // A grid narrower than its indicator and lines leaves nothing to share.
    A = std::max<Int64>(0, A);
    T = 0;
    bool Changed = false;
    for (Integer I = 0; I < N; ++I) {
      TColumnVx* C = V->Columns(I);
      if (!C->AutoFitColWidth() || C->NotInWidthRange()) continue;
      // If all initial widths are 0, S is 0 and the share is 0, which avoids the division.
      const Integer Share = S > 0 ? Widths::WideMulDiv(C->InitWidth(), A, S) : 0;
      C->SetWidth(Share);
      // The width is read back because a column may limit what it is given. A difference shows
      // that it did, and its real width is treated as fixed from the next round on.
      if (C->Width() != Share) {
        C->SetNotInWidthRange(true);
        Changed = true;
      }
      T += C->Width();
    }
    if (!Changed) break;
  }
  // The widths of the flagged columns count in F, not in T: compare the
  // fitted columns with what was left for them.
  if (T != A) {
    // Rounding can leave a few pixels. Three equal columns on 100 get 33 each, so T is 99, D is -1
    // and Step is 1; the last column becomes 34 and D reaches 0.
    Integer D = SaturatedInteger(T - A);
    const Integer Step = D <= 0 ? 1 : -1;
    for (Integer I = N - 1; I >= 0 && D != 0; --I) {
      TColumnVx* C = V->Columns(I);
      if (!C->AutoFitColWidth() || C->NotInWidthRange() || C->Width() <= 0) continue;
      const Integer Old = C->Width();
      C->SetWidth(Old + Step);
      // Counts what the column really changed. One that refuses the step leaves D as it was, and
      // the pixel goes to the next column on the left.
      D += C->Width() - Old;
    }
  }
  // Carries the final column widths over to the grid's cells.
  SetColumnAttributes();
}

// In the designer the property keeps its value, but the columns are not fitted.
bool TCustomDBGridVx::IsAutoFitColWidthsActiveMode() {
  return FAutoFitColWidths && !ComponentState().Contains(csDesigning);
}

void TCustomDBGridVx::SetAutoFitColWidths(bool Value) { WriteAutoFitColWidths(Value); }

void TCustomDBGridVx::WriteAutoFitColWidths(bool Value) {
  if (Value == FAutoFitColWidths) return;
  FAutoFitColWidths = Value;
  if (ComponentState().Contains(csDesigning)) return;
  TDBGridColumnsVx* Cols = Columns();
  if (!Value) {
    // The widths go back to the initial ones inside one layout block, so the grid is not laid out
    // again for each column.
    BeginLayout();
    TScopeGuard End([this] { EndLayout(); });
    for (Integer I = 0; I < Cols->Count(); ++I) Cols->Columns(I)->SetWidth(Cols->Columns(I)->InitWidth());
  } else if (!ComponentState().Contains(csLoading)) {
    // The current widths become the basis of the proportions. This is skipped while loading, when
    // the initial widths may come from the stored form.
    for (Integer I = 0; I < Cols->Count(); ++I) Cols->Columns(I)->SetInitWidth(Cols->Columns(I)->Width());
  }
  // Fitted columns fill the view, so scrolling returns to the first scrollable column, provided
  // there is one beside the fixed columns.
  if (Value && FixedColCount() < ColCount()) SetLeftCol(FixedColCount());
  LayoutChanged();
}

void TCustomDBGridVx::WriteMinAutoFitWidth(Integer Value) {
  FMinAutoFitWidth = GridExtentInRangeVx(Value);
  LayoutChanged();
}

// ---------------------------------------------------------------------------
// Column widths

Integer TCustomDBGridVx::GetCellColWidths(Integer RawCol) { return Widths::CellColWidth(this, RawCol); }

// Carries the widths of the columns over to the raw grid cells. In row panel mode the first cell
// after the indicator stands for the whole record.
void TCustomDBGridVx::SetColumnAttributes() {
  TDBGridColumnsVx* Cols = Columns();
  if (RowPanelActive()) {
    const Integer Full = FullColCount();
    // The other raw columns must take up no room. With a line one pixel wide they get -1, so that
    // cell and line together come to 0.
    for (Integer Raw = FIndicatorOffset; Raw < Full; ++Raw)
      Widths::SetCellColWidth(this, Raw,
                              Raw == FIndicatorOffset ? GridMasterCellWidth() : (VertLineWidth() == 1 ? -1 : 0));
  } else {
    for (Integer I = 0; I < Cols->Count(); ++I) {
      const Integer Raw = I + FIndicatorOffset;
      if (Raw >= FullColCount()) break;
      TColumnVx* C = Cols->Columns(I);
      if (!C->Visible()) {
        // A hidden column keeps its raw place at width 0, so index and raw column stay in step.
        SetColWidths(Raw, 0);
      } else {
        const Integer W = Widths::ColWidthToCellWidth(this, C, C->Width());
        // Writes only a width that differs, which spares the grid the change handling for columns
        // that stayed the same.
        if (GetCellColWidths(Raw) != W) Widths::SetCellColWidth(this, Raw, W);
      }
    }
  }
  if (IndicatorColVisible() && HandleAllocated() && FIndicatorOffset > 0) {
    const Integer W = CalcIndicatorColWidth();
    Widths::SetCellColWidth(this, 0, W);
    FRecNoTextWidth = W;
  }
  FLastVisibleCol = 0;
  // Searches from the right, so the first cell with a positive width is the last visible one. If
  // there is none the value stays 0.
  for (Integer Raw = FullColCount() - 1; Raw >= 0; --Raw)
    if (GetCellColWidths(Raw) > 0) {
      FLastVisibleCol = Raw;
      break;
    }
}

// Brings the columns in line with cell widths that have changed, usually by dragging. The first
// loop applies each column's limits to its cell, the second stores the result in the columns or,
// under auto-fit, in their initial widths.
void TCustomDBGridVx::ColWidthsChanged() {
  TDBGridColumnsVx* Cols = Columns();
  if (!Cols || GridDestroying()) {
    TCustomDBAxisGridVx::ColWidthsChanged();
    return;
  }
  // The lock cannot be had while a layout is running. Width writes made by the layout itself
  // therefore take the plain branch below and are not mistaken for a change by the user.
  if ((DataLink()->Active() || ColumnsCustomized(Cols)) && AcquireLayoutLock()) {
    TScopeGuard Unlock([this] { EndLayout(); });
    TCustomDBAxisGridVx::ColWidthsChanged();
    const Integer Count = std::min(Cols->Count(), FullColCount() - FIndicatorOffset);
    if (!RowPanelActive()) {
      // The column's own limits apply to widths the engine produced.
      for (Integer I = 0; I < Count; ++I) {
        TColumnVx* C = Cols->Columns(I);
        if (!C->Visible()) continue;
        const Integer Raw = I + FIndicatorOffset;
        // The column collection writes a width it was given without the
        // grid line: that is the column's own width, not a user's change.
        const Integer W = ColWidths(Raw) == Widths::ColWidthToCellWidth(this, C, C->Width())
                              ? C->Width()
                              : C->AllowableWidth(Widths::ColumnWidthToCellColWidth(this, C, GetCellColWidths(Raw)));
        // The permitted width goes back to the cell. If a column allows no less than 40 and its
        // cell was dragged to 20, the cell is widened again before the second loop compares.
        const Integer Cell = Widths::ColWidthToCellWidth(this, C, W);
        if (GetCellColWidths(Raw) != Cell) Widths::SetCellColWidth(this, Raw, Cell);
      }
      const bool AutoFit = IsAutoFitColWidthsActiveMode();
      // Runs only after all cells are corrected, because under auto-fit a change in one column
      // also alters its neighbours.
      for (Integer I = 0; I < Count; ++I) {
        TColumnVx* C = Cols->Columns(I);
        if (!C->Visible()) continue;
        const Integer NewW = Widths::ColumnWidthToCellColWidth(this, C, GetCellColWidths(I + FIndicatorOffset));
        const Integer OldW = C->Width();
        if (NewW == OldW) continue;
        if (!AutoFit) {
          C->SetWidth(NewW);
        } else if (FOptionsVx.Contains(dghResizeWholeRightPart)) {
          Widths::RecalcAutoFitRightCols(this, I);
        } else if (C->AutoFitColWidth()) {
          const Integer OldInit = C->InitWidth();
          // The initial width is scaled by the same factor as the visible one: 100 at a change
          // from 50 to 60 becomes 120. From a width of 0 there is no factor, so the new width is
          // taken directly.
          C->SetInitWidth(OldW != 0 ? MulDiv(OldInit, NewW, OldW) : NewW);
          for (Integer J = I + 1; J < Cols->Count(); ++J)
            if (Cols->Columns(J)->Visible()) {
              TColumnVx* Next = Cols->Columns(J);
              // The next visible column gives up what this one gained, 20 in that example, so the
              // sum of the initial widths is kept. The limit at 0 is the exception.
              Next->SetInitWidth(std::max(0, Next->InitWidth() + OldInit - C->InitWidth()));
              break;
            }
        } else {
          C->SetWidth(NewW);
        }
      }
    }
  } else {
    TCustomDBAxisGridVx::ColWidthsChanged();
  }
  InvalidateEditor();
  // The first lock has been released by its guard at the end of the block above, so it can be
  // taken again here. If that fails, only a flag records the change.
  if (ViewScroll() && DataLink()->Active() && AcquireLayoutLock()) {
    TScopeGuard Unlock([this] { EndLayout(); });
    UpdateAllDataRowHeights();
  } else {
    FColWidthsChanged = true;
  }
  if (FOnColWidthsChanged) FOnColWidthsChanged(this);
}

// Resizing one column of a column selection gives all selected columns the same width. Any other
// column takes the base class's way.
void TCustomDBGridVx::InteractiveSetColWidth(Integer RawCol, Integer W) {
  const Integer DataCol = RawToDataColumn(RawCol);
  TColumnsVxList* V = VisibleColumns();
  TDBGridColumnsVx* Cols = Columns();
  TColumnVx* Column = DataCol >= 0 && DataCol < Cols->Count() ? Cols->Columns(DataCol) : nullptr;
  const bool Selected = Column && FSelection && FSelection->SelectionType() == gstColumns &&
                        FSelection->Columns()->IndexOf(Column) >= 0;
  (void)V;
  if (!Selected) {
    TCustomDBAxisGridVx::InteractiveSetColWidth(RawCol, W);
    return;
  }
  // The cell's width includes the column line and the column's does not: 101 becomes 100. A width
  // of 0 stays 0 and does not turn negative.
  const Integer NewW = FOptions.Contains(dgColLines) && W > 0 ? W - 1 : W;
  Cols->BeginUpdate();
  TScopeGuard End([Cols] { Cols->EndUpdate(); });
  TDBGridVxSelectionCols* Sel = FSelection->Columns();
  for (Integer I = 0; I < Sel->Count(); ++I) Sel->Columns(I)->SetWidth(NewW);
}

void TCustomDBGridVx::ColumnMoved(Integer FromRaw, Integer ToRaw) {
  TDBGridColumnsVx* Cols = Columns();
  TDBGridVxSelectionCols* Sel =
      FSelection && FSelection->SelectionType() == gstColumns ? FSelection->Columns() : nullptr;
  if (!Sel || Sel->Count() == 0) {
    // The current cell moves with its column.
    TCustomDBAxisGridVx::ColumnMoved(FromRaw, ToRaw);
    // Both raw positions are translated, and the range check leaves out those that are not data
    // columns, such as the indicator.
    const Integer From = RawToDataColumn(FromRaw);
    const Integer To = RawToDataColumn(ToRaw);
    if (From >= 0 && From < Cols->Count() && To >= 0 && To < Cols->Count()) Cols->Columns(From)->SetIndex(To);
    if (FOnColumnMoved) FOnColumnMoved(this, From, To);
    return;
  }
  // A dragged selection lands, in selection order, after the nearest
  // column before the target that is not selected.
  Integer Target = RawToDataColumn(ToRaw);
  // When moving right, the target column itself ends up before the dropped ones. In A B C D,
  // dragging A onto C gives Target 3, C becomes the anchor and the order is B C A D. Dragging D
  // onto B gives Target 1, anchor A and the order A D B C.
  if (ToRaw > FromRaw) ++Target;
  std::vector<TColumnVx*> Order;
  for (Integer I = 0; I < Cols->Count(); ++I) Order.push_back(Cols->Columns(I));
  TColumnVx* Anchor = nullptr;
  for (Integer I = std::min(Target, Cols->Count()) - 1; I >= 0 && !Anchor; --I)
    if (Sel->IndexOf(Order[static_cast<std::size_t>(I)]) < 0) Anchor = Order[static_cast<std::size_t>(I)];
  std::vector<TColumnVx*> Result;
  std::vector<TColumnVx*> Moving;
  for (Integer I = 0; I < Sel->Count(); ++I) Moving.push_back(Sel->Columns(I));
  // No anchor means that only selected columns, or none, lie before the target, so the selection
  // goes to the front.
  if (!Anchor) Result = Moving;
  for (TColumnVx* C : Order) {
    // Selected columns are left out at their old places, since they are inserted as one group
    // behind the anchor.
    if (Sel->IndexOf(C) >= 0) continue;
    Result.push_back(C);
    if (C == Anchor) Result.insert(Result.end(), Moving.begin(), Moving.end());
  }
  // Read before the indexes are assigned, so the test below sees the state from before the move.
  const bool DefaultState = Cols->State() == csDefault;
  {
    Cols->BeginUpdate();
    TScopeGuard End([Cols] { Cols->EndUpdate(); });
    // Assigned from left to right, so setting a later index does not disturb the places already
    // filled.
    for (std::size_t I = 0; I < Result.size(); ++I) Result[I]->SetIndex(static_cast<Integer>(I));
  }
  // Default columns follow the order of the data set's fields. The fields are moved too, as
  // otherwise rebuilding the columns would bring the old order back. A column without a matching
  // field is skipped.
  if (DefaultState && DataSet()) {
    for (std::size_t I = 0; I < Result.size(); ++I)
      if (TField* F = DataSet()->FindField(Result[I]->FieldName())) F->SetIndex(static_cast<Integer>(I));
  }
}

// ---------------------------------------------------------------------------
// Frozen and contra columns

void TCustomDBGridVx::SetFrozenCols(Integer Value) {
  // A negative count is ignored without an error, while one that is too large raises an exception
  // below.
  if (Value == FFrozenCols || Value < 0) return;
  // Not checked while loading or without columns to compare with; ClampAreaCounts limits the count
  // during layout. With 6 grid columns including the indicator, 5 is refused and 4 accepted.
  if (!ComponentState().Contains(csLoading) && (DataLink()->Active() || ColumnsCustomized(Columns())) &&
      Value >= ColCount() - FIndicatorOffset)
    throw EInvalidGridOperationVx(SFrozenColCountTooLargeVx);
  FFrozenCols = Value;
  LayoutChanged();
}

void TCustomDBGridVx::SetContraColCount(Integer Value) {
  if (Value == FContraColCount) return;
  const bool Loading = ComponentState().Contains(csLoading);
  // Here a negative count raises an exception. While loading no check is made, and the layout pass
  // limits the stored value.
  if (!Loading) {
    if (Value < 0) throw EInvalidGridOperationVx("Grid index out of range");
    if ((DataLink()->Active() || ColumnsCustomized(Columns())) && Value >= ColCount() - FixedColCount())
      throw EInvalidGridOperationVx(SContraColCountTooLargeVx);
  }
  FContraColCount = Value;
  LayoutChanged();
  // A hint for the designer only, shown after the value has been stored and laid out.
  if (!Loading && ComponentState().Contains(csDesigning) && RowPanelActive() && Value > 0)
    MessageDlg(SContraColCountInRowPanelVx, mtWarning, {mbOK}, 0);
}

bool TCustomDBGridVx::CheckPersistentContraLine(TGridCellBorderTypeVx BorderType) {
  // A top border depends on the row lines, the other border kinds on the column lines. Without
  // them the line appears only if the grid draws its boundaries.
  if (BorderType == cbtTopVx ? FOptions.Contains(dgRowLines) : FOptions.Contains(dgColLines)) return true;
  return GridLineParams()->GridBoundaries();
}

// ---------------------------------------------------------------------------
// Right to left

void TCustomDBGridVx::ChangeGridOrientation(bool RightToLeft) {
  HDC DC = Canvas()->Handle();
  // The canvas mirrors by its mapping alone, not also by the DC's layout.
  SetLayout(DC, 0);
  ChangeCanvasDrawOrientation(Canvas(), RightToLeft, ClientWidth(), ClientHeight());
}

// ---------------------------------------------------------------------------
// Columns as the rest of the grid reads them

TAxisBarVx* TCustomDBGridVx::AxisBarOfRawCol(Integer RawCol) const {
  // Null is returned for raw columns outside the collection and for hidden columns, so callers
  // need one test for both.
  const Integer I = RawToDataColumn(RawCol);
  TDBGridColumnsVx* Cols = Columns();
  if (!Cols || I < 0 || I >= Cols->Count()) return nullptr;
  TColumnVx* C = Cols->Columns(I);
  return C->Visible() ? C : nullptr;
}

// Works out the part of a data cell that is left for boxes and passes it on in cell coordinates,
// with the cell's corner at 0, 0.
void TCustomDBGridVx::UpdatePlaceBoxListForCell(Integer ACol, Integer ARow, TInCellPlaceBoxVx* PlaceBox) {
  // Cleared before the checks, so a cell without boxes leaves an empty list and not that of the
  // previous cell.
  PlaceBox->Clear();
  TAxisBarVx* Bar = AxisBarOfRawCol(ACol);
  // Title rows above the data and rows past the row count have no boxes.
  if (!Bar || ARow < GetTopDataOffset() || ARow >= RowCount()) return;
  if (RowPanelActive()) {
    TDBGridRowPanelVx::UpdatePlaceBoxes(this, ACol, ARow, PlaceBox);
    return;
  }
  TRect R(0, 0, ColWidths(ACol), RowHeights(ARow));
  ExcludeLinesFromCellRect(ACol, ARow, R);
  // On the current row the open detail panel takes the lower part of the cell, and the boxes must
  // stay above it.
  if (RowDetailPanel() && RowDetailPanel()->Active() && RowDetailPanel()->Visible() && ARow == Row())
    R.Bottom = std::max(R.Top, R.Bottom - RowDetailPanel()->Height());
  // The first visible column gives its left part to the tree area, the
  // group indentation and the detail-panel sign, as its painting does.
  Integer Extra = 0;
  TColumnsVxList* Visible = VisibleColumns();
  if (Visible->Count() > 0 && Visible->Columns(0) == Bar) {
    const Integer DataRow = ARow - GetTopDataOffset();
    if (FIntMemTable && FIntMemTable->MemTableIsTreeList() && ViewScroll()) {
      // The tree area's width depends on the record, so the grid reads this row's record while the
      // object lives. If it could not be entered, nothing is added.
      TDBGridInstantReadVx Read(this, DataRow);
      if (Read.Entered()) Extra += GetCellTreeElmentsAreaWidth();
    }
    if (GroupingWorks()) Extra += ExtraFirstColumnWidth();
    if (RowDetailPanel() && RowDetailPanel()->Active()) Extra += DetailPanelSignWidth();
  }
  // The rectangle is narrowed on the right and the same amount becomes the left margin. A cell 100
  // wide with an Extra of 24 gives 76 for layout, starting 24 from the left. The limit keeps the
  // width from turning negative.
  R.Right = std::max(R.Left, R.Right - Extra);
  PlaceBox->Margins()->SetLeft(Extra);
  UpdatePlaceBoxListForAxisDataCellRect(ACol, ARow, R, Bar, PlaceBox);
}

}  // namespace vx
