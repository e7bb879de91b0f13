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

bool ColumnsCustomized(TDBGridColumnsVx* Cols) { return Cols && Cols->State() == csCustomized; }

}  // namespace

void TCustomDBGridVx::LayoutChanged() { TCustomDBAxisGridVx::LayoutChanged(); }

// ---------------------------------------------------------------------------
// The layout pass

void TCustomDBGridVx::InternalLayout() {
  if (ComponentState().Contains(csLoading) || GridDestroying()) return;
  MouseCellTextBoundsObsolete();
  UpdateBoundaries();
  const Integer OldIndents = OutBoundaryData()->LeftIndent() + OutBoundaryData()->RightIndent();
  FColWidthsChanged = false;
  LockPaint();
  bool Unlocked = false;
  TScopeGuard PaintGuard([this, &Unlocked] {
    if (!Unlocked) UnlockPaint();
  });

  LayoutVisibleBars();
  // The counts come first: the areas' boundary columns depend on them.
  Integer Frozen = 0;
  Integer Contra = 0;
  ClampAreaCounts(Frozen, Contra);
  MarkAreaBoundaryColumns(Frozen, Contra);
  if (HandleAllocated() && RowPanelActive()) Columns()->RelayoutCellsInRowPanel();
  SetEngineColumnAreas(Frozen, Contra);
  MeasureRowMetrics();
  SetColumnAttributes();
  if (IsAutoFitColWidthsActiveMode() && HandleAllocated()) AutoFitColumns();
  UpdateBoundaries();
  if (FOptions.Contains(dgTitles)) MeasureTitleRowHeight();
  // Group indents may have changed; footers follow the fonts.
  FExtraFirstColumnWidth = TDBGridGroupingPartVx::FirstColumnIndent(this);
  SetColumnAttributes();
  UpdateFooterRowHeights();
  ApplyRowHeights();
  UpdateLayoutCompanions();

  Unlocked = true;
  UnlockPaint();
  UpdateScrollBars();
  DeferLayoutWhenIndentsMoved(OldIndents);
  RefreshScrollBarPanels();
}

// The indicator column, the base's bars and the visible columns as bars.
void TCustomDBGridVx::LayoutVisibleBars() {
  FIndicatorOffset = IndicatorColVisible() ? 1 : 0;
  TCustomDBAxisGridVx::InternalLayout();
  TDBGridColumnsVx* Cols = Columns();
  for (Integer I = 0; I < Cols->Count(); ++I)
    if (Cols->Columns(I)->Visible()) FVisibleAxisBars->Add(Cols->Columns(I));
}

// The frozen and contra column counts that fit the columns: stored counts
// that no longer fit are clamped, never refused here. None without data or
// customized columns.
void TCustomDBGridVx::ClampAreaCounts(Integer& Frozen, Integer& Contra) {
  TDBGridColumnsVx* Cols = Columns();
  const Integer ColumnCount = Cols->Count();
  Frozen = 0;
  Contra = 0;
  if (!DataLink()->Active() && !ColumnsCustomized(Cols)) return;
  Frozen = std::max(0, FFrozenCols < ColumnCount ? FFrozenCols : ColumnCount - 1);
  Contra = std::max(0, FContraColCount < ColumnCount - Frozen ? FContraColCount : ColumnCount - Frozen - 1);
}

// The first and last visible column of the scrolled, frozen and contra areas.
void TCustomDBGridVx::MarkAreaBoundaryColumns(Integer Frozen, Integer Contra) {
  TDBGridColumnsVx* Cols = Columns();
  const Integer ColumnCount = Cols->Count();
  TColumnVx* FirstScroll = nullptr;
  TColumnVx* LastScroll = nullptr;
  TColumnVx* FirstFrozen = nullptr;
  TColumnVx* LastFrozen = nullptr;
  TColumnVx* FirstContra = nullptr;
  TColumnVx* LastContra = nullptr;
  for (Integer I = std::max(0, FFrozenCols); I < ColumnCount && !FirstScroll; ++I)
    if (Cols->Columns(I)->Visible()) FirstScroll = Cols->Columns(I);
  for (Integer I = ColumnCount - FContraColCount - 1; I >= FFrozenCols && I >= 0 && !LastScroll; --I)
    if (I < ColumnCount && Cols->Columns(I)->Visible()) LastScroll = Cols->Columns(I);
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
  Cols->SetVisibleAreaColumns(FirstScroll, LastScroll, FirstFrozen, LastFrozen, FirstContra, LastContra);
}

// The engine's fixed, frozen and contra columns and its column count.
void TCustomDBGridVx::SetEngineColumnAreas(Integer Frozen, Integer Contra) {
  const Integer ColumnCount = Columns()->Count();
  SetFrozenColCount(0);
  SetFixedColCount(FIndicatorOffset + Frozen);
  const Integer Total = ColumnCount + FIndicatorOffset - Contra;
  SetColCount(std::max(FixedColCount() + 1, ColumnCount + FIndicatorOffset - FContraColCount >= 1 ? Total : 1));
  TCustomGridVx::SetContraColCount(Contra);
  SetFrozenColCount(Frozen);
}

// The standard row height and what follows from it, measured in the grid's
// font on a borrowed screen DC when there is no window.
void TCustomDBGridVx::MeasureRowMetrics() {
  TMeasureDCLoanVx Loan(this);
  Canvas()->Font()->Assign(Font());
  Integer Margin = Flat() ? 1 : 3;
  if (FOptions.Contains(dgRowLines)) Margin += GridLineWidth();
  const Integer TextHeight = std::max(1, Canvas()->TextHeight("Wg"));
  const Integer FontTextHeight = GetFontTextHeight(Canvas(), Canvas()->Font(), false);
  SetStdRowHeight(Margin, TextHeight, FontTextHeight);
  if (FOptionsVx.Contains(dghFitRowHeightToText)) FitStdRowHeightToText(Margin, TextHeight);
  if (RowPanelActive()) ApplyRowPanelRowHeight();
  UpdateEditButtonHeights();
  FAllowWordWrap = FontTextHeight + Interlinear() < FStdDefaultRowHeight;
  if (FOptions.Contains(dgTitles) && !IsUseMultiTitle()) FTitleRowHeight = GetAutoTitleHeight();
}

// The row height and row lines the properties ask for, else one text line.
void TCustomDBGridVx::SetStdRowHeight(Integer Margin, Integer TextHeight, Integer FontTextHeight) {
  if (FNewRowHeight >= 1 || FRowLines >= 1) {
    FStdDefaultRowHeight = SaturatedInteger(Int64(FNewRowHeight) + Int64(FontTextHeight) * FRowLines);
    FStdDefaultTextHeight = FontTextHeight;
  } else {
    FStdDefaultRowHeight = TextHeight + Margin;
    FStdDefaultTextHeight = TextHeight;
  }
}

// Fitted to whole text lines; the properties read the fit back.
void TCustomDBGridVx::FitStdRowHeightToText(Integer Margin, Integer TextHeight) {
  const Integer Room = FStdDefaultRowHeight - Margin;
  const Integer Lines = Room / TextHeight;
  if (Room % TextHeight <= TextHeight / 2 && Lines != 0)
    FStdDefaultRowHeight = Lines * TextHeight + Margin;
  else
    FStdDefaultRowHeight = (Lines + 1) * TextHeight + Margin;
  FRowLines = (FStdDefaultRowHeight - Margin) / TextHeight;
  FNewRowHeight = Margin;
}

// In row panel mode the master cell sets the height.
void TCustomDBGridVx::ApplyRowPanelRowHeight() {
  if (FGridMasterCellHeight >= 1) FStdDefaultRowHeight = FGridMasterCellHeight;
  if (HorzLineWidth() == 0 && GridLineParams()->DataHorzLines()) FStdDefaultRowHeight += GridLineWidth();
  FColWidthsChanged = true;
}

// The editor buttons fill a row that is low enough; the columns' buttons
// take their heights from the grid's.
void TCustomDBGridVx::UpdateEditButtonHeights() {
  if (Round(FInplaceEditorButtonWidth * 3 * 0.5) >= FStdDefaultRowHeight)
    FInplaceEditorButtonHeight = FStdDefaultRowHeight;
  else
    FInplaceEditorButtonHeight = DefaultEditButtonHeight(FInplaceEditorButtonWidth, Flat());
  for (Integer I = 0; I < Columns()->Count(); ++I) Columns()->Columns(I)->UpdateInplaceEditorButtonHeight();
}

// The title row's height: the title parameters' height and lines, the
// multi-level title tree, or the row panel's master cell.
void TCustomDBGridVx::MeasureTitleRowHeight() {
  TMeasureDCLoanVx Loan(this);
  if (FTitleParams->RowHeight() != 0 || FTitleParams->RowLines() != 0) MeasureFixedTitleRowHeight();
  if (IsUseMultiTitle()) MeasureMultiTitleRowHeight();
  if (RowPanelActive()) FTitleRowHeight = FGridMasterCellHeight;
}

// The lines are counted in the title font that needs the most room.
void TCustomDBGridVx::MeasureFixedTitleRowHeight() {
  TDBGridColumnsVx* Cols = Columns();
  TFont* Tallest = FTitleParams->Font();
  Integer Best = -1;
  for (Integer I = 0; I < Cols->Count(); ++I) {
    TFont* F = Cols->Columns(I)->Title()->Font();
    const Integer H = MeasureWgHeight(F) + Interlinear();
    if (H > Best) {
      Best = H;
      Tallest = F;
    }
  }
  const Integer L = GetFontTextHeight(Canvas(), Tallest, false);
  FTitleHeightFull = SaturatedInteger(
      (FTitleParams->RowLines() >= 1 ? Int64(L) * FTitleParams->RowLines() + 2 : 0) + FTitleParams->RowHeight());
  if (FOptions.Contains(dgRowLines)) ++FTitleHeightFull;
  FTitleRowHeight = FTitleHeightFull;
}

// The multi-level titles' tree, measured in the title font.
void TCustomDBGridVx::MeasureMultiTitleRowHeight() {
  FLeafFieldArr.assign(static_cast<std::size_t>(Columns()->Count()), TLeafColVx());
  TFont Saved;
  Saved.Assign(Canvas()->Font());
  {
    TScopeGuard RestoreFont([this, &Saved] { Canvas()->Font()->Assign(&Saved); });
    Canvas()->Font()->Assign(FTitleParams->Font());
    FHeadTree->CreateFieldTree(this);
    FTitleRowHeight = SetChildTreeHeight(FHeadTree->GetRoot()) - 1;
  }
  const bool TitleHorzLines = FTitleParams->HorzLines();
  if (!FOptions.Contains(dgRowLines) && TitleHorzLines) ++FTitleRowHeight;
  if (FOptions.Contains(dgRowLines) && !TitleHorzLines) --FTitleRowHeight;
  if (FTitleParams->BorderInFillStyle()) --FTitleRowHeight;
}

// The rows start from the standard height and the title row from its own,
// which the row count keeps; under row select the horizontal position stays.
void TCustomDBGridVx::ApplyRowHeights() {
  if (!ViewScroll() || !DataRowHeightsCanDiffer()) SetDefaultRowHeight(FStdDefaultRowHeight);
  if (FOptions.Contains(dgTitles) && FTitleRowHeight > 0 && RowCount() > 0) SetCellRowHeights(0, FTitleRowHeight);
  if (FOptions.Contains(dgRowSelect)) {
    const Int64 OldX = RolStartVisPosX();
    UpdateRowCount();
    SetRolStartVisPosX(HorzAxis()->CheckRolStartVisPos(OldX));
  } else {
    UpdateRowCount();
  }
}

// The detail panel, the active state, a repaint and a column selection.
void TCustomDBGridVx::UpdateLayoutCompanions() {
  if (FRowDetailPanel && FRowDetailPanel->Active()) UpdateRowDetailPanel();
  UpdateActive();
  Invalidate();
  if (FSelection && FSelection->SelectionType() == gstColumns) FSelection->Refresh();
}

// One more pass, posted once, when the out-boundary indents moved.
void TCustomDBGridVx::DeferLayoutWhenIndentsMoved(Integer OldIndents) {
  if (OutBoundaryData()->LeftIndent() + OutBoundaryData()->RightIndent() == OldIndents || !HandleAllocated()) return;
  MSG M;
  if (!PeekMessage(&M, Handle(), CM_DEFERLAYOUT, CM_DEFERLAYOUT, PM_NOREMOVE))
    PostMessage(Handle(), CM_DEFERLAYOUT, reinterpret_cast<WPARAM>(GetRestoreStateControl()), 0);
}

// The navigators beside the scroll bars follow the data.
void TCustomDBGridVx::RefreshScrollBarPanels() {
  for (TGridScrollBarPanelControlVx* P : {HorzScrollBarPanelControl(), VertScrollBarPanelControl()})
    if (auto* Panel = dynamic_cast<TDBGridVxScrollBarPanelControl*>(P); Panel && Panel->Visible())
      Panel->DataSetChanged();
}

// ---------------------------------------------------------------------------
// Auto-fit

void TCustomDBGridVx::AutoFitColumns() {
  TColumnsVxList* V = VisibleColumns();
  if (RowPanelActive()) {
    Integer A = HorzAxis()->GridClientLen();
    if (IndicatorColVisible()) A -= GetCellColWidths(0);
    if (FOptions.Contains(dgColLines)) A -= 1;
    Columns()->ScaleWidths(A, std::max(1, VertLineWidth() + FGridMasterCellWidth));
    return;
  }
  const Integer N = V->Count();
  for (Integer I = 0; I < N; ++I) V->Columns(I)->SetNotInWidthRange(false);
  Int64 A = 0;
  Int64 T = 0;
  Columns()->BeginUpdate();
  TScopeGuard EndUpdate([this] { Columns()->EndUpdate(); });
  for (Integer Round = 0; Round < std::max(1, N); ++Round) {
    Int64 S = 0;
    Int64 F = 0;
    for (Integer I = 0; I < N; ++I) {
      TColumnVx* C = V->Columns(I);
      if (C->AutoFitColWidth() && !C->NotInWidthRange())
        S += C->InitWidth();
      else
        F += C->Width();
    }
    const Integer ClientLen = HorzAxis()->GridClientLen();
    A = FMinAutoFitWidth >= ClientLen ? FMinAutoFitWidth - F : ClientLen - F;
    A = std::max<Int64>(0, A);
    if (IndicatorColVisible()) A -= GetCellColWidths(0);
    if (FOptions.Contains(dgColLines)) A -= N + (IndicatorColVisible() ? 1 : 0);
    A -= FExtraFirstColumnWidth;
    // A grid narrower than its indicator and lines leaves nothing to share.
    A = std::max<Int64>(0, A);
    T = 0;
    bool Changed = false;
    for (Integer I = 0; I < N; ++I) {
      TColumnVx* C = V->Columns(I);
      if (!C->AutoFitColWidth() || C->NotInWidthRange()) continue;
      const Integer Share = S > 0 ? Widths::WideMulDiv(C->InitWidth(), A, S) : 0;
      C->SetWidth(Share);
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
    Integer D = SaturatedInteger(T - A);
    const Integer Step = D <= 0 ? 1 : -1;
    for (Integer I = N - 1; I >= 0 && D != 0; --I) {
      TColumnVx* C = V->Columns(I);
      if (!C->AutoFitColWidth() || C->NotInWidthRange() || C->Width() <= 0) continue;
      const Integer Old = C->Width();
      C->SetWidth(Old + Step);
      D += C->Width() - Old;
    }
  }
  SetColumnAttributes();
}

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
    BeginLayout();
    TScopeGuard End([this] { EndLayout(); });
    for (Integer I = 0; I < Cols->Count(); ++I) Cols->Columns(I)->SetWidth(Cols->Columns(I)->InitWidth());
  } else if (!ComponentState().Contains(csLoading)) {
    for (Integer I = 0; I < Cols->Count(); ++I) Cols->Columns(I)->SetInitWidth(Cols->Columns(I)->Width());
  }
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

void TCustomDBGridVx::SetColumnAttributes() {
  TDBGridColumnsVx* Cols = Columns();
  if (RowPanelActive()) {
    const Integer Full = FullColCount();
    for (Integer Raw = FIndicatorOffset; Raw < Full; ++Raw)
      Widths::SetCellColWidth(this, Raw,
                              Raw == FIndicatorOffset ? FGridMasterCellWidth : (VertLineWidth() == 1 ? -1 : 0));
  } else {
    for (Integer I = 0; I < Cols->Count(); ++I) {
      const Integer Raw = I + FIndicatorOffset;
      if (Raw >= FullColCount()) break;
      TColumnVx* C = Cols->Columns(I);
      if (!C->Visible()) {
        SetColWidths(Raw, 0);
      } else {
        const Integer W = Widths::ColWidthToCellWidth(this, C, C->Width());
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
  for (Integer Raw = FullColCount() - 1; Raw >= 0; --Raw)
    if (GetCellColWidths(Raw) > 0) {
      FLastVisibleCol = Raw;
      break;
    }
}

void TCustomDBGridVx::ColWidthsChanged() {
  TDBGridColumnsVx* Cols = Columns();
  if (!Cols || GridDestroying()) {
    TCustomDBAxisGridVx::ColWidthsChanged();
    return;
  }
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
        const Integer Cell = Widths::ColWidthToCellWidth(this, C, W);
        if (GetCellColWidths(Raw) != Cell) Widths::SetCellColWidth(this, Raw, Cell);
      }
      const bool AutoFit = IsAutoFitColWidthsActiveMode();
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
          C->SetInitWidth(OldW != 0 ? MulDiv(OldInit, NewW, OldW) : NewW);
          for (Integer J = I + 1; J < Cols->Count(); ++J)
            if (Cols->Columns(J)->Visible()) {
              TColumnVx* Next = Cols->Columns(J);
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
  if (ViewScroll() && DataLink()->Active() && AcquireLayoutLock()) {
    TScopeGuard Unlock([this] { EndLayout(); });
    UpdateAllDataRowHeights();
  } else {
    FColWidthsChanged = true;
  }
  if (FOnColWidthsChanged) FOnColWidthsChanged(this);
}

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
    const Integer From = RawToDataColumn(FromRaw);
    const Integer To = RawToDataColumn(ToRaw);
    if (From >= 0 && From < Cols->Count() && To >= 0 && To < Cols->Count()) Cols->Columns(From)->SetIndex(To);
    if (FOnColumnMoved) FOnColumnMoved(this, From, To);
    return;
  }
  // A dragged selection lands, in selection order, after the nearest
  // column before the target that is not selected.
  Integer Target = RawToDataColumn(ToRaw);
  if (ToRaw > FromRaw) ++Target;
  std::vector<TColumnVx*> Order;
  for (Integer I = 0; I < Cols->Count(); ++I) Order.push_back(Cols->Columns(I));
  TColumnVx* Anchor = nullptr;
  for (Integer I = std::min(Target, Cols->Count()) - 1; I >= 0 && !Anchor; --I)
    if (Sel->IndexOf(Order[static_cast<std::size_t>(I)]) < 0) Anchor = Order[static_cast<std::size_t>(I)];
  std::vector<TColumnVx*> Result;
  std::vector<TColumnVx*> Moving;
  for (Integer I = 0; I < Sel->Count(); ++I) Moving.push_back(Sel->Columns(I));
  if (!Anchor) Result = Moving;
  for (TColumnVx* C : Order) {
    if (Sel->IndexOf(C) >= 0) continue;
    Result.push_back(C);
    if (C == Anchor) Result.insert(Result.end(), Moving.begin(), Moving.end());
  }
  const bool DefaultState = Cols->State() == csDefault;
  {
    Cols->BeginUpdate();
    TScopeGuard End([Cols] { Cols->EndUpdate(); });
    for (std::size_t I = 0; I < Result.size(); ++I) Result[I]->SetIndex(static_cast<Integer>(I));
  }
  if (DefaultState && DataSet()) {
    for (std::size_t I = 0; I < Result.size(); ++I)
      if (TField* F = DataSet()->FindField(Result[I]->FieldName())) F->SetIndex(static_cast<Integer>(I));
  }
}

// ---------------------------------------------------------------------------
// Frozen and contra columns

void TCustomDBGridVx::SetFrozenCols(Integer Value) {
  if (Value == FFrozenCols || Value < 0) return;
  if (!ComponentState().Contains(csLoading) && (DataLink()->Active() || ColumnsCustomized(Columns())) &&
      Value >= ColCount() - FIndicatorOffset)
    throw EInvalidGridOperationVx(SFrozenColCountTooLargeVx);
  FFrozenCols = Value;
  LayoutChanged();
}

void TCustomDBGridVx::SetContraColCount(Integer Value) {
  if (Value == FContraColCount) return;
  const bool Loading = ComponentState().Contains(csLoading);
  if (!Loading) {
    if (Value < 0) throw EInvalidGridOperationVx("Grid index out of range");
    if ((DataLink()->Active() || ColumnsCustomized(Columns())) && Value >= ColCount() - FixedColCount())
      throw EInvalidGridOperationVx(SContraColCountTooLargeVx);
  }
  FContraColCount = Value;
  LayoutChanged();
  if (!Loading && ComponentState().Contains(csDesigning) && RowPanelActive() && Value > 0)
    MessageDlg(SContraColCountInRowPanelVx, mtWarning, {mbOK}, 0);
}

bool TCustomDBGridVx::CheckPersistentContraLine(TGridCellBorderTypeVx BorderType) {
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
  const Integer I = RawToDataColumn(RawCol);
  TDBGridColumnsVx* Cols = Columns();
  if (!Cols || I < 0 || I >= Cols->Count()) return nullptr;
  TColumnVx* C = Cols->Columns(I);
  return C->Visible() ? C : nullptr;
}

void TCustomDBGridVx::UpdatePlaceBoxListForCell(Integer ACol, Integer ARow, TInCellPlaceBoxVx* PlaceBox) {
  PlaceBox->Clear();
  TAxisBarVx* Bar = AxisBarOfRawCol(ACol);
  if (!Bar || ARow < GetTopDataOffset() || ARow >= RowCount()) return;
  if (RowPanelActive()) {
    TDBGridRowPanelVx::UpdatePlaceBoxes(this, ACol, ARow, PlaceBox);
    return;
  }
  TRect R(0, 0, ColWidths(ACol), RowHeights(ARow));
  ExcludeLinesFromCellRect(ACol, ARow, R);
  if (RowDetailPanel() && RowDetailPanel()->Active() && RowDetailPanel()->Visible() && ARow == Row())
    R.Bottom = std::max(R.Top, R.Bottom - RowDetailPanel()->Height());
  // The first visible column gives its left part to the tree area, the
  // group indentation and the detail-panel sign, as its painting does.
  Integer Extra = 0;
  TColumnsVxList* Visible = VisibleColumns();
  if (Visible->Count() > 0 && Visible->Columns(0) == Bar) {
    const Integer DataRow = ARow - GetTopDataOffset();
    if (FIntMemTable && FIntMemTable->MemTableIsTreeList() && ViewScroll()) {
      TDBGridInstantReadVx Read(this, DataRow);
      if (Read.Entered()) Extra += GetCellTreeElmentsAreaWidth();
    }
    if (GroupingWorks()) Extra += ExtraFirstColumnWidth();
    if (RowDetailPanel() && RowDetailPanel()->Active()) Extra += DetailPanelSignWidth();
  }
  R.Right = std::max(R.Left, R.Right - Extra);
  PlaceBox->Margins()->SetLeft(Extra);
  UpdatePlaceBoxListForAxisDataCellRect(ACol, ARow, R, Bar, PlaceBox);
}

}  // namespace vx
