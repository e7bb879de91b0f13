// The data grid's width optimiser: fitting column widths to their content,
// that is the title, the data texts of the records walked through the data
// set, and the footers.

#include <algorithm>
#include <cmath>
#include <vector>

#include "dbgrid/ColumnsVxInternal.h"
#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridWidthOptimizerVx.h"
#include "foundation/VexorVCL.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Gdi.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

namespace {

// The width Text needs in the canvas's font: one line, or broken into lines
// of at most RoomWidth.
Integer MeasureText(TCanvas* C, const String& Text, Integer RoomWidth, Integer RoomHeight, bool Lines) {
  if (Text.empty()) return 0;
  if (!Lines) return C->TextWidth(Text);
  // The room is clamped to at least 1 because the title step passes the column width less its
  // extras, which can be zero or negative for a narrow column. DT_CALCRECT then fits R to the
  // text: it shrinks to the widest line, or grows past the room when a single word is wider.
  TRect R(0, 0, std::max(1, RoomWidth), std::max(1, RoomHeight));
  DrawText(C->Handle(), Text, &R, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  return R.Width();
}

// Every column of the grid, in collection order.
void AddAllColumns(TCustomDBGridVx* Grid, TColumnsVxList& List) {
  TDBGridColumnsVx* Cols = Grid->Columns();
  for (Integer I = 0; I < Cols->Count(); ++I) List.Add(Cols->Columns(I));
}

// The text after the last bar: "Address|City" gives "City", a caption without a bar comes back
// whole, and one that ends in a bar gives an empty string.
String LeafCaption(const String& Caption) {
  const size_t Bar = Caption.rfind('|');
  return Bar == String::npos ? Caption : Caption.substr(Bar + 1);
}

}  // namespace

TDBGridWidthOptimizerVx::TDBGridWidthOptimizerVx(TCustomDBGridVx* Grid,
                                                 std::unique_ptr<IDBGridWidthOptimizerHostVx> Host)
    : FGrid(Grid), FHost(std::move(Host)) {}

TDBGridWidthOptimizerVx::~TDBGridWidthOptimizerVx() = default;

void TDBGridWidthOptimizerVx::OptimizeAllColsWidth(Integer CheckRowCount, Integer MaxWaitingTime) {
  TColumnsVxList List;
  AddAllColumns(FGrid, List);
  FGrid->OptimizeColsWidth(&List, CheckRowCount, MaxWaitingTime);
}

void TDBGridWidthOptimizerVx::OptimizeSelectedColsWidth(TColumnVx* Column, Integer MaxWaitingTime) {
  TColumnsVxList List;
  TDBGridVxSelection* Selection = FGrid->Selection();
  if (Selection->SelectionType() == gstColumns) {
    TDBGridVxSelectionCols* Selected = Selection->Columns();
    for (Integer I = 0; I < Selected->Count(); ++I) List.Add(Selected->Items(I));
  } else if (Selection->SelectionType() == gstAll) {
    AddAllColumns(FGrid, List);
  }
  // The check keeps Column from being listed, and so measured, twice. With a selection that is
  // neither columns nor everything, Column is the whole list; if it is null too, the list stays
  // empty.
  if (Column && List.IndexOf(Column) < 0) List.Add(Column);
  FGrid->OptimizeColsWidth(&List, -1, MaxWaitingTime);
}

void TDBGridWidthOptimizerVx::OptimizeColsWidth(TColumnsVxList* ColumnsList, Integer CheckRowCount,
                                                Integer MaxWaitingTime) {
  if (!ColumnsList || ColumnsList->Count() == 0) return;
  TAxisGridDataLinkVx* Link = FGrid->DataLink();
  if (!Link || !Link->Active()) return;
  TDataSet* DS = Link->DataSet();
  const Integer N = ColumnsList->Count();
  // Widths and Reached run parallel to ColumnsList by index, so the list must keep its order and
  // length until the widths are set at the end.
  std::vector<Integer> Widths(static_cast<size_t>(N), 0);
  // Reached: a measurement beyond MaxWidth was cut to it. A width exactly
  // at MaxWidth is not measured again but does not count as reached.
  std::vector<bool> Reached(static_cast<size_t>(N), false);
  // A MaxWidth of 0 means no limit. With a limit of 100, a measured 130 is stored as 100 and marks
  // the column as reached.
  const auto Keep = [&](Integer I, Integer W) {
    const Integer Max = ColumnsList->Columns(I)->MaxWidth();
    if (Max != 0 && W > Max) {
      Reached[I] = true;
      W = Max;
    }
    Widths[I] = W;
  };
  for (Integer I = 0; I < N; ++I) {
    Integer W = 0;
    // The measuring goes through the host, not this class's own CalcTitleWidth, so that a step the
    // grid overrides takes effect.
    FHost->CalcTitleWidth(ColumnsList->Columns(I), W);
    Keep(I, W);
  }

  DS->DisableControls();
  // Declared outside the block below, so the controls come back on last: after the current record
  // is restored and the layout update has ended.
  TScopeGuard Enable([DS] { DS->EnableControls(); });
  {
    // The position must be saved before First moves it. The guard restores it at the end of this
    // block, before the footers are measured.
    FGrid->SaveBookmark();
    TScopeGuard Restore([this] { FGrid->RestoreBookmark(); });
    DS->First();
    const Integer RecordCount = DS->RecordCount();
    const bool Sequenced = DS->IsSequenced();
    const Cardinal Start = GetTickCountVx();
    // The records walked are counted here: a data set that is not
    // sequenced answers -1 for RecNo, which would never reach the limit.
    Integer Walked = 0;
    while (!DS->Eof()) {
      ++Walked;
      bool AllReached = true;
      for (Integer I = 0; I < N; ++I) {
        TColumnVx* C = ColumnsList->Columns(I);
        const Integer Max = C->MaxWidth();
        // A column already at its maximum is skipped, since more records could not make it wider.
        if (Max == 0 || Widths[I] < Max) {
          Integer W = Widths[I];
          FHost->CalcDataWidth(C, W);
          Keep(I, W);
        }
        // One column without a maximum keeps AllReached false, so the walk then ends only by row
        // count, time or the end of the data.
        if (Max == 0 || !Reached[I]) AllReached = false;
      }
      if (AllReached) break;
      // The limits are tested after the record is measured, so a CheckRowCount of 0 still measures
      // one record, just as 1 does.
      if (CheckRowCount >= 0 && Walked >= CheckRowCount) break;
      if (Sequenced && DS->RecNo() >= RecordCount) break;
      if (MaxWaitingTime > 0 && static_cast<Integer>(GetTickCountVx() - Start) > MaxWaitingTime) break;
      DS->Next();
    }
  }
  const bool Locked = !FGrid->AutoFitColWidths();
  if (Locked) FGrid->BeginLayout();
  // This guard is destroyed before Enable, so the layout update ends while the data set's controls
  // are still disabled.
  TScopeGuard EndLock([this, Locked] {
    if (Locked) FGrid->EndLayout();
  });
  for (Integer I = 0; I < N; ++I) {
    TColumnVx* C = ColumnsList->Columns(I);
    FHost->CalcFooterWidth(C, Widths[I]);
    C->SetOptimizedWidth(Widths[I]);
  }
}

void TDBGridWidthOptimizerVx::CalcTitleWidth(TColumnVx* Column, Integer& W) {
  // Without titles W stays as passed in, which is 0 in a fit.
  if (!FGrid->Options().Contains(dgTitles)) return;
  TColumnTitleVx* T = Column->Title();
  const Integer Marking = T->GetSortMarkingWidth();
  // A sort marking 10 wide reserves 13; one narrower than 3 reserves the plain 5. The filter
  // button's area is added to either.
  Integer Extra = Marking >= 3 ? Marking + 3 : 5;
  Extra += T->GetFilterButtonAreaWidth();
  TCustomImageList* Images = FGrid->TitleParams()->Images();
  const bool HasImage = Images && T->ImageIndex() != -1;
  // W is set afresh here, while the data and footer steps keep the larger value. With an Extra of
  // 5 and images 16 wide, a title that shows only its image needs 21.
  W = HasImage ? Extra + Images->Width() : 0;
  if (HasImage && !T->ShowImageAndText()) return;
  const bool Multi = FGrid->IsUseMultiTitle();
  const String Caption = Multi ? LeafCaption(T->Caption()) : T->Caption();
  TCanvas* C = FGrid->Canvas();
  C->Font()->Assign(T->Font());
  // Vertical text runs along the cell's height, so its line height is what takes up column width.
  if (T->Orientation() == tohVertical) {
    W += (Caption.empty() ? 0 : C->TextHeight(Caption)) + Extra;
    return;
  }
  const bool Lines = Multi || FGrid->GetTitleHeight() != 0 || FGrid->GetTitleLines() != 0;
  // Wrapping uses the column's present width, so the result depends on it: at width 60 with an
  // Extra of 5, lines break within 55.
  W += MeasureText(C, Caption, Column->Width() - Extra, FGrid->StdDefaultRowHeight(), Lines) + Extra;
}

void TDBGridWidthOptimizerVx::CalcDataWidth(TColumnVx* Column, Integer& W) {
  Integer Needed = Column->Alignment() == taLeftJustify ? 5 : 6;
  if (Column->AlwaysShowEditButton()) Needed += Column->EditButtonsWidth();
  TColumnsVxList* Visible = FGrid->VisibleColumns();
  // Only the first visible column makes room for the tree elements and the detail panel's sign.
  if (Visible->Count() > 0 && Visible->Columns(0) == Column) {
    Needed += FGrid->GetCellTreeElmentsAreaWidth();
    if (FGrid->RowDetailPanel() && FGrid->RowDetailPanel()->Active()) Needed += FGrid->DetailPanelSignWidth();
  }
  TCustomImageList* Images = Column->ImageList();
  if (Images && Column->ShowImageAndText()) Needed += Images->Width() + 4;
  const TAxisBarVxType Kind = Column->GetBarType();
  if (Kind == ctKeyImageList) {
    if (Images) Needed += Images->Width();
  } else if (Kind == ctCheckboxes) {
    Needed += DefaultCheckBoxWidth;
  } else {
    TCanvas* C = FGrid->Canvas();
    C->Font()->Assign(Column->Font());
    TColCellParamsVx* P = FGrid->DataCellParams();
    P->SetText(Column->DisplayText());
    P->SetFont(C->Font());
    P->SetAlignment(Column->Alignment());
    TColor Background = Column->Color();
    // The grid's and then the column's parameter hooks run before measuring, because they may
    // replace the text or change the font. The grid's hook is handed the canvas's own font, so a
    // change to it counts in TextWidth below.
    FGrid->GetCellParams(Column, C->Font(), Background, TGridDrawState());
    P->SetBackground(Background);
    Column->GetColCellParams(false, P);
    Needed += C->TextWidth(P->Text());
  }
  // Widths only grow from record to record: with W at 80, a cell that needs 65 leaves 80.
  W = std::max(W, Needed);
}

void TDBGridWidthOptimizerVx::CalcFooterWidth(TColumnVx* Column, Integer& W) {
  const Integer Base = Column->Alignment() == taLeftJustify ? 5 : 6;
  TCanvas* C = FGrid->Canvas();
  for (Integer Row = 0; Row < FGrid->FooterRowCount(); ++Row) {
    TColumnFooterVx* Footer = Column->UsedFooter(Row);
    if (!Footer) continue;
    C->Font()->Assign(Footer->Font());
    TColor Background = Footer->Color();
    TAlignment Alignment = Footer->Alignment();
    String Text = FGrid->GetFooterValue(Row, Column);
    // The host sees the text and the canvas font before they are measured, so its changes count
    // towards the width.
    FHost->GetFooterParams(Column->Index(), Row, Column, C->Font(), Background, Alignment, TGridDrawState(), Text);
    const bool Lines = Footer->WordWrap() && FHost->AllowWordWrap();
    // The widest footer row decides. Wrapped text is broken at the column's present width, not at
    // the new width gathered in W.
    W = std::max(W, Base + MeasureText(C, Text, Column->Width(), FGrid->StdDefaultRowHeight(), Lines));
  }
}

}  // namespace vx
