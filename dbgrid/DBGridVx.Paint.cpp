// The data grid's cell painting: routing of cells to their painters, grid lines, 3-D frames, themed selection and the empty space.

#include <algorithm>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/Windows.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

namespace {

// A colour that names a line: neither "no line" nor "not set".
bool IsLineColor(TColor C) { return C != clNone && C != clDefault; }

// The darker of two line colours (the first on a tie); a missing one gives
// way to the other.
TColor DarkerLine(TColor A, TColor B) {
  // With both colours missing the result is B, which still names no line, so callers test it with
  // IsLineColor again and fall back to the dark line colour.
  if (!IsLineColor(A)) return B;
  if (!IsLineColor(B)) return A;
  return MightierColor(A, B);
}

// Strict: equal luminance gives false, and so does a missing colour on either side. An override
// that depends on this test therefore leaves the earlier colour alone when one of the two is
// unset.
bool Darker(TColor A, TColor B) {
  return IsLineColor(A) && IsLineColor(B) && GetColorLuminance(A) < GetColorLuminance(B);
}

bool IsVertical(TGridCellBorderTypeVx B) { return B == cbtLeftVx || B == cbtRightVx; }

// Leaves the canvas brush solid and in Color; the previous brush is not put back. An empty
// rectangle returns before the brush is touched.
void FillSolid(TCanvas* C, const TRect& R, TColor Color) {
  if (R.IsEmpty()) return;
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color);
  C->FillRect(R);
}

// Details no theme element has: the caller's "nothing chosen".
constexpr TThemedElementDetails KNoElement{teButton, -1, -1};

}  // namespace

// The grid lines of a cell border, one rule per cell area.
class TCustomDBGridVx::TBorderRules {
 public:
  // One border of one cell as the rules see it and decide it.
  struct TQuery {
    // Raw grid coordinates as the caller gave them. Col may lie outside the columns, for instance
    // -1 or ColCount(), while AreaCol and AreaRow below count within the cell's area.
    Integer Col = 0;
    Integer Row = 0;
    TGridCellBorderTypeVx Border = cbtTopVx;
    TCellAreaTypeVx Area;
    Integer AreaCol = 0;
    Integer AreaRow = 0;
    bool Vertical = false;
    // The rules overwrite IsDraw and Color one after another. A true IsDraw is not final:
    // CheckDrawCellBorder drops the line at the end if Color is clNone or clDefault.
    bool IsDraw = false;
    TColor Color = clNone;
    // Starts true and no rule clears it, so a border that gets past the zero-width check reports
    // true.
    bool IsExtent = true;
    // The grid's line settings, looked up once for all the rules of a border.
    TDBGridLineParamsVx* LP = nullptr;
  };

  static void TitleBorderRule(TCustomDBGridVx& G, TQuery& Q);
  static void FilterRowBorderRule(TCustomDBGridVx& G, TQuery& Q);
  static void IndicatorBorderRule(TCustomDBGridVx& G, TQuery& Q);
  static void DataBorderRule(TCustomDBGridVx& G, TQuery& Q);
  static void FooterBorderRule(TCustomDBGridVx& G, TQuery& Q);
  // Returns true only when it took the border over. It may also switch IsDraw off and return
  // false, so false does not mean that Q is unchanged.
  static bool BoundaryBorderRule(TCustomDBGridVx& G, TQuery& Q);
  static void GroupRowBorderRule(TCustomDBGridVx& G, TQuery& Q);
};

// The detail panel's area under its row and the strips beyond the last column and row.
class TCustomDBGridVx::TEmptyArea {
 public:
  static void DrawDetailPanelArea(TCustomDBGridVx& G, Integer ACol, Integer ARow, const TRect& PanelRect,
                                  TCellAreaTypeVx T, Integer AreaCol);
  static void DrawEmptyStripUnderColumn(TCustomDBGridVx& G, Integer ACol, const TRect& ARect);
  // Takes the last column's lines on into the strip; TopLine for the first footer row.
  static void ContinueLastColumnLines(TCustomDBGridVx& G, Integer ARow, TRect& ARect, bool TopLine);
  static void FillFixedStrip(TCustomDBGridVx& G, const TRect& ARect, bool Footer);
  static void DrawEmptyStripRightOfRow(TCustomDBGridVx& G, Integer ARow, const TRect& ARect);
  static void DrawRecordRowStrip(TCustomDBGridVx& G, Integer ARow, Integer AreaRow, const TRect& ARect);
};

// ---------------------------------------------------------------------------
// Routing

void TCustomDBGridVx::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State) {
  Integer AreaCol = 0, AreaRow = 0;
  const TCellAreaTypeVx T = GetCellAreaType(ACol, ARow, AreaCol, AreaRow);
  TRect R = ARect;
  // With the detail panel open, the current row is taller than its data. The lower part goes to
  // the panel and R is cut to the data height, so the cell painters below don't reach into the
  // panel. A row 120 high with data height 20 gives the panel 100 and leaves R 20 high.
  if (FRowDetailPanel && FRowDetailPanel->Visible() && ARow == Row()) {
    const Integer H = CalcRowDataRowHeight(ARow - TopDataOffset());
    if (R.Height() > H) {
      TEmptyArea::DrawDetailPanelArea(*this, ACol, ARow, TRect(R.Left, R.Top + H, R.Right, R.Bottom), T, AreaCol);
      R.Bottom = R.Top + H;
    }
  }
  // The indicator test comes first, so indicator cells of title and footer rows also end up in
  // DrawIndicatorCell, in row panel mode too. Filter rows have a type of their own but share the
  // last branch with the titles.
  if (T.HorzType == hctIndicatorVx) {
    DrawIndicatorCell(ACol, ARow, AreaCol, AreaRow, R, State, T);
  } else if (RowPanelActive()) {
    if (T.VertType == vctFooterVx)
      DrawFooterAsRowPanel(ACol, ARow, AreaCol, AreaRow, R, State, T);
    else if (T.VertType == vctDataVx)
      DrawDataAsRowPanel(ACol, ARow, AreaCol, AreaRow, R, State, T);
    else
      DrawTitleAsRowPanel(ACol, ARow, AreaCol, AreaRow, R, State, T);
  } else if (T.VertType == vctFooterVx) {
    DrawFooterCell(ACol, ARow, AreaCol, AreaRow, R, State, T);
  } else if (T.VertType == vctDataVx) {
    DrawDataCell(ACol, ARow, AreaCol, AreaRow, R, State, T);
  } else {
    DrawTitleCell(ACol, ARow, AreaCol, AreaRow, R, State, T);
  }
}

void TCustomDBGridVx::TEmptyArea::DrawDetailPanelArea(TCustomDBGridVx& G, Integer ACol, Integer ARow,
                                                      const TRect& PanelRect, TCellAreaTypeVx T, Integer AreaCol) {
  TCanvas* C = G.Canvas();
  // The background has to go first, as the tree lines and the group indentation are painted over
  // it.
  FillSolid(C, PanelRect, StyleServices()->GetSystemColor(G.InternalColor()));
  // The tree lines run on through the panel beside the first column.
  if (G.FIntMemTable && G.ViewScroll() && G.FIntMemTable->MemTableIsTreeList() &&
      ACol == G.FixedColCount() - G.FrozenCols())
    G.DrawTreeArea(C, PanelRect, true, true);
  // So does the group indentation, one level below the deepest group.
  TColumnsVxList* Visible = G.VisibleColumns();
  // Only the cell of the first visible column carries the indentation; the other cells of the row
  // keep the plain fill.
  if (G.GroupingWorks() && T.HorzType == hctDataVx && Visible->Count() > 0 && Visible->Columns(0)->Index() == AreaCol) {
    const Integer Levels = G.DataGrouping()->ActiveGroupLevelsCount();
    const Integer DataRow = ARow - G.TopDataOffset();
    // The grid must stand on this row's record while the indentation is drawn; if the record can't
    // be entered, the area is left blank. With two active levels the call below passes level 3.
    TDBGridInstantReadVx Read(&G, DataRow);
    TRect R = PanelRect;
    if (Read.Entered()) G.DrawGroupDataArea(ACol, ARow, AreaCol, DataRow, Levels + 1, TGridDrawState(), R, Levels > 0);
  }
}

// ---------------------------------------------------------------------------
// Grid lines

void TCustomDBGridVx::CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType, bool& IsDraw,
                                          TColor& BorderColor, bool& IsExtent) {
  // The decision is made in layers: the grid options give a start, the rule of the cell's area
  // replaces it, the outer boundary may claim the border, and the multi-title and group row rules
  // adjust the result. Each layer overwrites what the earlier one left in Q, so their order
  // matters.
  const bool Vertical = IsVertical(BorderType);
  // Engine widths hold the column's line: a column of width 0 is its line alone.
  if (Vertical && ACol >= 0 && ACol < FullColCount() && ColWidths(ACol) - VertLineWidth() <= 0) {
    // BorderColor and IsExtent are not written on this path, so a caller may rely on them only
    // when IsDraw came back true. A column of width 1 with a line of width 1 ends here.
    IsDraw = false;
    return;
  }
  TDBGridLineParamsVx* LP = GridLineParams();
  TBorderRules::TQuery Q;
  Q.LP = LP;
  Q.Col = ACol;
  Q.Row = ARow;
  Q.Border = BorderType;
  Q.Vertical = Vertical;
  Q.IsDraw = FOptions.Contains(Vertical ? dgColLines : dgRowLines);
  Q.IsExtent = true;
  const auto DefaultColor = [&] {
    return (ACol < FixedColCount() || ARow < FixedRowCount()) ? LP->GetDarkColor() : LP->GetBrightColor();
  };
  if (ARow >= 0 && ARow < FullRowCount()) {
    // A column of -1 is classified as column 0 so that the lookup gets a valid index, while Q.Col
    // keeps the -1 for the rules.
    Q.Area = GetCellAreaType(std::max(0, ACol), ARow, Q.AreaCol, Q.AreaRow);
    // The data rule always sets its own colour; the default costs a colour
    // derivation per line, so only the other rules start from it.
    if (Q.Area.VertType != vctDataVx || Q.Area.HorzType == hctIndicatorVx) Q.Color = DefaultColor();
    // Title and filter rows are tested before the indicator, so their indicator cells reach the
    // title rule, which handles them itself. The indicator rule sees only the rows that remain,
    // footers among them.
    if (Q.Area.VertType == vctTitleVx)
      TBorderRules::TitleBorderRule(*this, Q);
    else if (Q.Area.VertType == vctSubTitleVx)
      TBorderRules::FilterRowBorderRule(*this, Q);
    else if (Q.Area.HorzType == hctIndicatorVx)
      TBorderRules::IndicatorBorderRule(*this, Q);
    else if (Q.Area.VertType == vctDataVx)
      TBorderRules::DataBorderRule(*this, Q);
    else if (Q.Area.VertType == vctFooterVx)
      TBorderRules::FooterBorderRule(*this, Q);
    // Runs after the area rule because it overrides that rule's colour. The result is kept so that
    // the multi-title test below spares the outer edge of the header.
    const bool Claimed = TBorderRules::BoundaryBorderRule(*this, Q);
    if (Vertical && !Claimed && ARow < GetTitleRows() && ACol >= IndicatorOffset() && IsUseMultiTitle())
      Q.IsDraw = false;  // the title painter draws the lines of a multi-title header itself
    if (Q.Area.HorzType == hctDataVx && Q.Area.VertType == vctDataVx && BorderType != cbtTopVx)
      TBorderRules::GroupRowBorderRule(*this, Q);
  } else {
    // Outside the grid's rows there is no area to ask, so only the row or column line option and
    // the default colour decide.
    Q.Color = DefaultColor();
  }
  // clNone is no line, whatever a rule decided.
  if (Q.IsDraw && !IsLineColor(Q.Color)) Q.IsDraw = false;
  IsDraw = Q.IsDraw;
  BorderColor = Q.Color;
  IsExtent = Q.IsExtent;
}

void TCustomDBGridVx::TBorderRules::TitleBorderRule(TCustomDBGridVx& G, TQuery& Q) {
  TDBGridTitleParamsVx* TP = G.TitleParams();
  const bool Indicator = Q.Area.HorzType == hctIndicatorVx;
  if (Q.Vertical) {
    // In this mode the fill takes care of the title borders. Only the indicator keeps a vertical
    // line, in the colour Q already has.
    if (TP->BorderInFillStyle()) {
      Q.IsDraw = Indicator;
      return;
    }
    const TColor Vert = TP->GetVertLineColor();
    if (IsLineColor(Vert)) Q.Color = Vert;
    // The title's own setting replaces the grid option that Q.IsDraw started from, so title lines
    // can show with dgColLines off, and the other way round.
    Q.IsDraw = TP->VertLines();
    if (Indicator) {
      TDBGridIndicatorParamsVx* IP = G.IndicatorParams();
      const TColor IndVert = IP->GetVertLineColor();
      // The indicator's vertical colour takes over, even with the title's vertical lines off, when
      // the indicator's horizontal line colour is darker than the title's vertical one. If either
      // of those is unset, Darker is false and the title's settings stand.
      if (IsLineColor(IndVert) && Darker(IP->GetHorzLineColor(), Vert)) {
        Q.IsDraw = true;
        Q.Color = IndVert;
      }
    }
    return;
  }
  if (TP->BorderInFillStyle()) {
    Q.IsDraw = false;
    return;
  }
  const TColor Horz = TP->GetHorzLineColor();
  if (IsLineColor(Horz)) Q.Color = Horz;
  Q.IsDraw = TP->HorzLines();
}

// Whether a line is drawn follows the title settings entirely; the filter contributes only its
// colour, and only when it has one.
void TCustomDBGridVx::TBorderRules::FilterRowBorderRule(TCustomDBGridVx& G, TQuery& Q) {
  TitleBorderRule(G, Q);
  const TColor Own = Q.Vertical ? G.STFilter()->VertLineColor() : G.STFilter()->HorzLineColor();
  if (IsLineColor(Own)) Q.Color = Own;
}

void TCustomDBGridVx::TBorderRules::IndicatorBorderRule(TCustomDBGridVx& G, TQuery& Q) {
  TDBGridIndicatorParamsVx* IP = G.IndicatorParams();
  const TColor IndVert = IP->GetVertLineColor();
  const TColor IndHorz = IP->GetHorzLineColor();
  if (Q.Area.VertType == vctFooterVx) {
    // In footer rows the indicator's own horizontal setting decides who is in charge: switched
    // off, the cell is treated like the other footer cells.
    if (!IP->HorzLines()) {
      FooterBorderRule(G, Q);
      return;
    }
    if (!Q.Vertical) {
      if (IsLineColor(IndHorz)) Q.Color = IndHorz;
      // Only the outer edges of the footer block are decided here: the top of the first footer row
      // and the bottom of the last. With RowCount() 10 and FullRowCount() 12 these are the top of
      // row 10 and the bottom of row 11. Lines between footer rows keep the state they came with.
      if (Q.Border == cbtTopVx && Q.Row == G.RowCount())
        Q.IsDraw = G.FOptions.Contains(dgRowLines) || Q.LP->GridBoundaries();
      else if (Q.Border == cbtBottomVx && Q.Row == G.FullRowCount() - 1)
        Q.IsDraw = G.FooterParams()->HorzLines();
    }
    if (Darker(IndVert, IndHorz)) Q.Color = IndVert;
    return;
  }
  const bool On = Q.Vertical ? IP->VertLines() : IP->HorzLines();
  const TColor Own = Q.Vertical ? IndVert : IndHorz;
  if (!On) {
    Q.IsDraw = false;
    return;
  }
  Q.IsDraw = true;
  if (IsLineColor(Own)) Q.Color = Own;
}

void TCustomDBGridVx::TBorderRules::DataBorderRule(TCustomDBGridVx& G, TQuery& Q) {
  TDBGridLineParamsVx* LP = Q.LP;
  if (Q.Vertical) {
    // The line that closes the fixed columns is dark and stays even when vertical data lines are
    // off. With a FixedColCount() of 2 it belongs to column 1.
    if (Q.Col == G.FixedColCount() - 1)
      Q.Color = LP->GetDarkColor();
    else
      Q.Color = LP->DataVertLines() ? LP->GetDataVertColor() : clNone;
  } else {
    Q.Color = LP->DataHorzLines() ? LP->GetDataHorzColor() : clNone;
  }
  // The colour alone decides here; the dgColLines and dgRowLines state that Q came with is
  // dropped. This is why the branches above use clNone for a line that is switched off.
  Q.IsDraw = Q.Color != clNone;
}

void TCustomDBGridVx::TBorderRules::FooterBorderRule(TCustomDBGridVx& G, TQuery& Q) {
  TDBGridFooterParamsVx* FP = G.FooterParams();
  const TColor Vert = FP->GetVertLineColor();
  const TColor Horz = FP->GetHorzLineColor();
  if (Q.Vertical) {
    Q.IsDraw = FP->VertLines();
    if (Q.IsDraw && IsLineColor(Vert)) Q.Color = Vert;
    // The same test as in the title rule, again against the title's vertical colour, so an
    // indicator line that wins beside the titles also wins beside the footer.
    if (Q.Area.HorzType == hctIndicatorVx && !G.TitleParams()->BorderInFillStyle()) {
      TDBGridIndicatorParamsVx* IP = G.IndicatorParams();
      const TColor IndVert = IP->GetVertLineColor();
      if (IsLineColor(IndVert) && Darker(IP->GetHorzLineColor(), G.TitleParams()->GetVertLineColor())) {
        Q.IsDraw = true;
        Q.Color = IndVert;
      }
    }
    return;
  }
  if (Q.Border == cbtTopVx) {
    // The line between data and footer depends on the grid's row lines or boundaries, not on the
    // footer's HorzLines, which governs only the bottom lines below.
    Q.IsDraw = G.FOptions.Contains(dgRowLines) || Q.LP->GridBoundaries();
    if (IsLineColor(Horz)) Q.Color = Horz;
  } else {
    Q.IsDraw = FP->HorzLines();
    if (Q.IsDraw && IsLineColor(Horz)) Q.Color = Horz;
  }
  // The two outer edges of the footer block take the vertical colour if it is darker than the
  // horizontal one. Lines between footer rows keep the horizontal colour.
  const bool Outer =
      (Q.Border == cbtTopVx && Q.Row == G.RowCount()) || (Q.Border == cbtBottomVx && Q.Row == G.FullRowCount() - 1);
  if (Outer && Darker(Vert, Horz)) Q.Color = Vert;
}

bool TCustomDBGridVx::TBorderRules::BoundaryBorderRule(TCustomDBGridVx& G, TQuery& Q) {
  TDBGridLineParamsVx* LP = Q.LP;
  const bool Boundaries = LP->GridBoundaries();
  // Only the claiming branches need the dark colour.
  const auto Dark = [LP] { return LP->GetDarkColor(); };
  const auto Claim = [&Q](TColor C) {
    Q.IsDraw = true;
    Q.IsExtent = true;
    Q.Color = C;
    return true;
  };
  // Finds the last column that shows, as hidden ones at the end must not carry the boundary. With
  // 8 columns of which 6 and 7 are hidden, LastCol becomes 5. If no scrolling column shows, it
  // stays ColCount() - 1.
  Integer LastCol = G.ColCount() - 1;
  for (Integer C = G.ColCount() - 1; C >= G.FixedColCount(); --C)
    if (G.ColWidths(C) != G.EmptyColWidth()) {
      LastCol = C;
      break;
    }
  // The left border of the column just past ColCount() separates the scrolling columns from the
  // ones beyond them, so it counts as a boundary whenever column lines are on, even with
  // GridBoundaries off.
  const bool ContraEdge = Q.Border == cbtLeftVx && Q.Col == G.ColCount() && G.FOptions.Contains(dgColLines);
  if (Q.Vertical && (Q.Col == LastCol || (Q.Border == cbtLeftVx && Q.Col == G.ColCount()))) {
    // With free widths the columns may end before the window does, so titles and footer can close
    // their last column without GridBoundaries. With auto-fitted widths that reason to claim drops
    // out.
    const bool FreeWidths = !G.AutoFitColWidths();
    const bool TitleLines = G.TitleParams()->VertLines() && !G.TitleParams()->BorderInFillStyle();
    switch (Q.Area.VertType) {
      case vctTitleVx:
        // Title lines in the fill style leave the outer title line to the fill as well.
        if (Boundaries || (FreeWidths && TitleLines) || ContraEdge) {
          const TColor C = DarkerLine(G.TitleParams()->GetVertLineColor(), G.TitleParams()->GetHorzLineColor());
          return Claim(IsLineColor(C) ? C : Dark());
        }
        return false;
      case vctSubTitleVx:
        if (Boundaries || (FreeWidths && TitleLines) || ContraEdge) {
          const TColor C = DarkerLine(G.STFilter()->VertLineColor(), G.STFilter()->HorzLineColor());
          return Claim(IsLineColor(C) ? C : Dark());
        }
        return false;
      case vctDataVx:
        if (Boundaries || ContraEdge) {
          TColor C = LP->GetDataBoundaryColor();
          // An unset boundary follows two equal data line colours.
          const TColor V = LP->DataVertColor(), H = LP->DataHorzColor();
          // The boundary counts as unset when it equals the dark line colour. Two equal data
          // colours then replace it, so that the frame matches the lines inside; two different
          // ones leave it dark.
          if (C == Dark() && V != clDefault && V == H && V != clNone) C = V;
          // A boundary colour of clNone removes the line that the data rule may have left, yet the
          // border counts as not claimed.
          if (C == clNone) {
            Q.IsDraw = false;
            return false;
          }
          return Claim(C);
        }
        return false;
      case vctFooterVx:
        // The footer's own lines close only the last visible column. The edge past ColCount()
        // needs GridBoundaries or column lines.
        if (Boundaries || (FreeWidths && G.FooterParams()->HorzLines() && Q.Col == LastCol) || ContraEdge) {
          const TColor C = DarkerLine(G.FooterParams()->GetVertLineColor(), G.FooterParams()->GetHorzLineColor());
          return Claim(IsLineColor(C) ? C : Dark());
        }
        return false;
      default:
        if (Boundaries && G.FOptions.Contains(dgRowLines)) {
          const TColor H = LP->GetDataHorzColor();
          if (Darker(H, LP->GetDataVertColor()) || !G.FOptions.Contains(dgColLines)) return Claim(H);
        }
        return false;
    }
  }
  // Horizontal borders are claimed only when the space below the rows has no style of its own, and
  // only in the last row that shows.
  if (!Q.Vertical && Boundaries && LP->VertEmptySpaceStyle() == dessNonVx) {
    Integer LastRow = G.RowCount() - 1;
    // Skips hidden rows at the end, as the column search above does: with 20 rows of which 18 and
    // 19 are hidden, the boundary belongs to row 17.
    for (Integer R = G.RowCount() - 1; R >= G.FixedRowCount(); --R)
      if (G.RowHeights(R) != G.EmptyRowHeight()) {
        LastRow = R;
        break;
      }
    if (Q.Row != LastRow) return false;
    if (Q.Area.HorzType == hctIndicatorVx) return Claim(Dark());
    const TColor C = LP->GetDataBoundaryColor();
    if (C == clNone) {
      Q.IsDraw = false;
      return false;
    }
    return Claim(C);
  }
  return false;
}

// Runs last and sees what the data and boundary rules decided, so it can take back a line they
// set. Without working group levels, an active data link or visible group rows, Q stays as it is.
void TCustomDBGridVx::TBorderRules::GroupRowBorderRule(TCustomDBGridVx& G, TQuery& Q) {
  if (!G.GroupingWorks() || !G.DataGrouping()->IsGroupingWorksWithLevel() || !G.DataLink()->Active()) return;
  const Integer Count = G.GroupVisibleCount();
  if (Count <= 0) return;
  TDBGridLineParamsVx* LP = Q.LP;
  TDBGridFooterParamsVx* FP = G.FooterParams();
  // A row without a group node counts as an ordinary record.
  const auto KindOf = [&G](Integer DataRow) {
    TGroupDataTreeNodeVx* Node = G.GroupVisibleNode(DataRow);
    return Node ? Node->NodeType() : dntDataSetRecordVx;
  };
  // Stops at the last column, so when all widths are 0 that column is taken and the index stays
  // valid.
  Integer FirstVisibleCol = G.IndicatorOffset();
  while (FirstVisibleCol < G.ColCount() - 1 && G.ColWidths(FirstVisibleCol) == 0) ++FirstVisibleCol;
  Integer LastCol = G.ColCount() - 1;
  for (Integer C = G.ColCount() - 1; C >= G.FixedColCount(); --C)
    if (G.ColWidths(C) != G.EmptyColWidth()) {
      LastCol = C;
      break;
    }
  switch (KindOf(Q.AreaRow)) {
    case dntDataGroupVx:
      // A group header reads as one cell across the grid, so right lines inside it go. They remain
      // at the last visible column and at the very last column of the full range, each under its
      // own condition.
      if (Q.Border == cbtRightVx)
        Q.IsDraw = (Q.Col == LastCol && (LP->DataVertLines() || LP->GridBoundaries())) ||
                   (Q.Col == G.FullColCount() - 1 && LP->DataVertLines());
      else if (Q.Border == cbtBottomVx)
        Q.IsDraw = false;
      return;
    case dntDataGroupFooterVx:
      // A group footer lies in the data area, so the data rule has already decided its lines. Both
      // rules run again here to give it the look of a footer, with the boundary second because it
      // overrides the footer colours.
      FooterBorderRule(G, Q);
      BoundaryBorderRule(G, Q);
      if (!Q.IsDraw)
        Q.IsDraw = Q.Vertical ? G.FOptions.Contains(dgColLines) || LP->DataVertLines() || FP->VertLines()
                              : G.FOptions.Contains(dgRowLines) || LP->DataHorzLines() || FP->HorzLines();
      break;
    default:
      // For a record only the bottom line depends on grouping, since it is also the upper edge of
      // the next row. A group header or group footer below therefore changes it; another record
      // below leaves it alone.
      if (Q.Border != cbtBottomVx) break;
      if (Q.AreaRow < Count - 1) {
        const TGroupDataTreeNodeTypeVx Next = KindOf(Q.AreaRow + 1);
        if (Next == dntDataGroupVx) {
          Q.IsDraw = true;
          Q.Color = LP->GetDataHorzColor();
        } else if (Next == dntDataGroupFooterVx) {
          FooterBorderRule(G, Q);
          Q.IsDraw = G.FOptions.Contains(dgRowLines) || LP->DataHorzLines() || FP->HorzLines();
        }
      } else if (!LP->GridBoundaries()) {
        Q.IsDraw = true;
        Q.Color = LP->GetDataHorzColor();
      }
      break;
  }
  // Whatever the cases chose, the first visible column gets no bottom line. Header rows returned
  // above with theirs already off.
  if (Q.Border == cbtBottomVx && Q.Col == FirstVisibleCol) Q.IsDraw = false;
}

// ---------------------------------------------------------------------------
// Empty space

void TCustomDBGridVx::DrawEmptyAreaCell(Integer ACol, Integer ARow, const TRect& ARect) {
  // A negative index says which side the strip lies on: both negative is the corner, left to the
  // base class; a valid column is the strip below it; otherwise it is the strip to the right of a
  // row.
  if (ACol < 0 && ARow < 0)
    TCustomDBAxisGridVx::DrawEmptyAreaCell(ACol, ARow, ARect);
  else if (ACol >= 0)
    TEmptyArea::DrawEmptyStripUnderColumn(*this, ACol, ARect);
  else
    TEmptyArea::DrawEmptyStripRightOfRow(*this, ARow, ARect);
}

void TCustomDBGridVx::TEmptyArea::DrawEmptyStripUnderColumn(TCustomDBGridVx& G, Integer ACol, const TRect& ARect) {
  TCanvas* C = G.Canvas();
  TDBGridLineParamsVx* LP = G.GridLineParams();
  const TColor Internal = G.InternalColor();
  const bool Gradient = LP->VertEmptySpaceStyle() == dessGradiendVx;
  TRect R = ARect;
  TColor Fill = Internal;
  if (G.FOptionsVx.Contains(dghExtendVertLines) && G.RowCount() > 0) {
    bool Draw = false, Extent = false;
    TColor Line = clNone;
    G.CheckDrawCellBorder(ACol, G.RowCount() - 1, cbtLeftVx, Draw, Line, Extent);
    if (Draw && R.Width() > 0) {
      const TRect LineRect(R.Right - 1, R.Top, R.Right, R.Bottom);
      if (Gradient)
        G.FillGradient(C, LineRect, StyleServices()->GetSystemColor(Line), Internal);
      else
        FillSolid(C, LineRect, StyleServices()->GetSystemColor(Line));
      --R.Right;
    }
    if (ACol == G.ColCount()) {
      G.CheckDrawCellBorder(ACol, G.RowCount() - 1, cbtRightVx, Draw, Line, Extent);
      if (Draw && R.Width() > 0) {
        const TRect LineRect(R.Left, R.Top, R.Left + 1, R.Bottom);
        if (Gradient)
          G.FillGradient(C, LineRect, StyleServices()->GetSystemColor(Line), Internal);
        else
          FillSolid(C, LineRect, StyleServices()->GetSystemColor(Line));
        ++R.Left;
      }
    }
    // Only a column with a colour different from the grid's tints the strip below it. Columns from
    // ColCount() on are not looked up and keep the grid's background.
    if (TAxisBarVx* Bar = ACol < G.ColCount() ? G.AxisBarOfRawCol(ACol) : nullptr)
      if (Bar->Color() != G.Color()) Fill = StyleServices()->GetSystemColor(Bar->Color());
  }
  // Nothing is painted if the grid has already filled its background and the strip would get the
  // same colour.
  if (R.IsEmpty() || (G.GridBackgroundFilled() && Fill == Internal)) return;
  if (Gradient && Fill != Internal)
    G.FillGradient(C, R, Fill, Internal);
  else
    FillSolid(C, R, Fill);
}

void TCustomDBGridVx::TEmptyArea::ContinueLastColumnLines(TCustomDBGridVx& G, Integer ARow, TRect& ARect,
                                                          bool TopLine) {
  // Each line drawn is cut off ARect, so the caller must fill what is left afterwards and won't
  // paint over the lines. A strip 50 by 20 with bottom and right lines comes back as 49 by 19.
  TCanvas* C = G.Canvas();
  const Integer Last = G.ColCount() - 1;
  if (Last < 0) return;
  bool Draw = false, Extent = false;
  TColor Line = clNone;
  if (TopLine) {
    G.CheckDrawCellBorder(Last, ARow, cbtTopVx, Draw, Line, Extent);
    if (Draw && ARect.Height() > 0) {
      FillSolid(C, TRect(ARect.Left, ARect.Top, ARect.Right, ARect.Top + 1), StyleServices()->GetSystemColor(Line));
      ++ARect.Top;
    }
  }
  G.CheckDrawCellBorder(Last, ARow, cbtBottomVx, Draw, Line, Extent);
  if (Draw && ARect.Height() > 0) {
    FillSolid(C, TRect(ARect.Left, ARect.Bottom - 1, ARect.Right, ARect.Bottom),
              StyleServices()->GetSystemColor(Line));
    --ARect.Bottom;
  }
  // The strip has a right line of its own only when no columns follow beyond ColCount().
  if (G.ContraColCount() == 0) {
    G.CheckDrawCellBorder(Last, ARow, cbtRightVx, Draw, Line, Extent);
    if (Draw && ARect.Width() > 0) {
      FillSolid(C, TRect(ARect.Right - 1, ARect.Top, ARect.Right, ARect.Bottom),
                StyleServices()->GetSystemColor(Line));
      --ARect.Right;
    }
  }
}

// Hands the style painter the same settings that title or footer cells take from their parameters,
// with hot, pressed and selected off, so the strip looks like a cell at rest.
void TCustomDBGridVx::TEmptyArea::FillFixedStrip(TCustomDBGridVx& G, const TRect& ARect, bool Footer) {
  TDBGridDrawFixedStateVx S;
  S.ClipRect = TRect();
  S.EndGradientColor = clDefault;
  S.StartGradientColor = clDefault;
  S.HorzBorderInFillStyle = false;
  S.VertBorderInFillStyle = false;
  S.HotTrack = S.Pressed = S.Selected = false;
  if (Footer) {
    TDBGridFooterParamsVx* FP = G.FooterParams();
    S.FillStyle = FP->GetActualFillStyle();
    S.FillColor = FP->GetColor();
    S.FontColor = FP->Font()->Color();
    S.HorzLineColor = FP->GetHorzLineColor();
    S.VertLineColor = FP->GetVertLineColor();
    S.The3DRect = G.FOptionsVx.Contains(dghFooter3D);
  } else {
    TDBGridTitleParamsVx* TP = G.TitleParams();
    S.FillStyle = TP->GetActualFillStyle();
    S.FillColor = TP->Color();
    S.FontColor = TP->Font()->Color();
    S.HorzLineColor = TP->GetHorzLineColor();
    S.VertLineColor = TP->GetVertLineColor();
    S.The3DRect = G.FOptionsVx.Contains(dghFixed3D);
  }
  S.DrawByThemesOverLines = S.FillStyle == cfstThemedVx && G.Style()->ThemeTitleFillElement() == gtfeSplitButtonVx;
  TRect Inside;
  G.Style()->DrawFixedCellBackground(&G, G.Canvas(), ARect, true, Inside, TGridDrawState(), S);
}

TColor TCustomDBGridVx::StripRowColor(Integer) {
  // Works on the record the dataset stands on and ignores the row argument, so the caller must
  // have entered the row's record first. If no record number can be had, the plain grid colour is
  // returned, without stripes.
  TDataSet* DS = DataSet();
  if (OddRowColor() == EvenRowColor() || !DataLink()->Active() || !DS) return Color();
  Integer RecNo = 0;
  if (DS->IsSequenced())
    RecNo = DS->RecNo();
  else if (SumList() && SumList()->Active() && SumList()->VirtualRecords())
    RecNo = SumList()->RecNo();
  else
    return Color();
  // Record numbers count from 1, so record 1 takes the odd colour and record 2 the even one. Using
  // the record number instead of the screen row keeps a record's colour while scrolling.
  return StyleServices()->GetSystemColor(RecNo % 2 != 0 ? OddRowColor() : EvenRowColor());
}

void TCustomDBGridVx::TEmptyArea::DrawEmptyStripRightOfRow(TCustomDBGridVx& G, Integer ARow, const TRect& ARect) {
  TCanvas* C = G.Canvas();
  const TDBGridHorzEmptySpaceStyleVx Space = G.GridLineParams()->HorzEmptySpaceStyle();
  const bool GridWide = Space == deshExtendGridWideSpaceVx;
  Integer AreaCol = 0, AreaRow = 0;
  // A grid without columns still gets its row classified, by asking for column 0.
  const TCellAreaTypeVx T = G.GetCellAreaType(std::max(0, G.ColCount() - 1), ARow, AreaCol, AreaRow);
  TRect R = ARect;
  switch (T.VertType) {
    case vctTitleVx:
      // Titles extend under two styles; the other areas only under the grid-wide one. A case that
      // doesn't extend breaks out to the plain background fill at the end.
      if (GridWide || Space == deshExtendTitleWideSpaceVx) {
        ContinueLastColumnLines(G, ARow, R, false);
        if (!R.IsEmpty()) FillFixedStrip(G, R, false);
        return;
      }
      break;
    case vctSubTitleVx:
      if (GridWide) {
        ContinueLastColumnLines(G, ARow, R, false);
        FillSolid(C, R, StyleServices()->GetSystemColor(G.STFilter()->Color()));
        return;
      }
      break;
    case vctFooterVx:
      if (GridWide) {
        // Only the first footer row carries on the top line; for later rows it is the bottom line
        // of the row above.
        ContinueLastColumnLines(G, ARow, R, AreaRow == 0);
        if (!R.IsEmpty()) FillFixedStrip(G, R, true);
        return;
      }
      break;
    case vctDataVx:
      if (GridWide) {
        DrawRecordRowStrip(G, ARow, AreaRow, R);
        return;
      }
      break;
    default:
      break;
  }
  if (!G.GridBackgroundFilled()) FillSolid(C, R, G.InternalColor());
}

void TCustomDBGridVx::TEmptyArea::DrawRecordRowStrip(TCustomDBGridVx& G, Integer ARow, Integer AreaRow,
                                                     const TRect& ARect) {
  TCanvas* C = G.Canvas();
  TRect R = ARect;
  const bool Readable = G.DataLink()->Active() && AreaRow < G.InstantReadRecordCount();
  // The record stays entered for the colour, the events and the selection.
  const TDBGridInstantReadVx Read(&G, Readable ? AreaRow : -1);
  ContinueLastColumnLines(G, ARow, R, false);
  TColor Back = G.StripRowColor(AreaRow);
  // The event handler gets a null column here and may change the colour, so it has to run before
  // the fill.
  G.GetCellParams(nullptr, C->Font(), Back, TGridDrawState());
  FillSolid(C, R, StyleServices()->GetSystemColor(Back));
  TDataSet* DS = G.DataSet();
  if (!DS || !DS->Active() || !G.FOptions.Contains(dgRowSelect)) return;
  const bool HasFocus = G.Focused();
  if (!HasFocus && !G.FOptions.Contains(dgAlwaysShowSelection)) return;
  const bool Current = ARow == G.Row();
  // The current row needs no record. For the others the bookmark is that of the entered record, so
  // Entered() must be tested first.
  if (!Current && !(Read.Entered() && G.Selection()->DataCellSelected(0, DS->Bookmark()))) return;
  TGridDrawState State{gdSelected, gdCurrent, gdRowSelected};
  if (HasFocus) State.Include(gdFocused);
  const Integer LastDataCol = G.ColCount() - 1 - G.IndicatorOffset();
  // The themed bar goes over the background painted above, clipped to the strip by R; without a
  // theme the strip is filled again in the highlight colour.
  if (G.IsDrawCellSelectionThemed(G.ColCount() - 1, ARow, LastDataCol, AreaRow, State)) {
    TThemedElementDetails D = KNoElement;
    G.GetSelectionThemedElement(G.SelectionDrawParams()->GetActualSelectionStyle(), State, D);
    if (D == KNoElement) return;
    // Widened to the left so that the bar joins the last cell's.
    TRect Draw = R;
    Draw.Left -= 10;
    StyleServices()->DrawElement(C->Handle(), D, Draw, &R);
    if (TStyleManager::IsCustomStyleActive()) G.FixupCustomStyleActiveBug();
    return;
  }
  TColor High = Back;
  // High starts as the row's colour, so if the highlight leaves it unchanged the fill repeats the
  // background.
  G.HighlightDataCellColor(LastDataCol, AreaRow, String(), State, High, C->Font());
  FillSolid(C, R, StyleServices()->GetSystemColor(High));
}

// ---------------------------------------------------------------------------
// Border, frames and fills

void TCustomDBGridVx::DrawBorder() {
  TCustomDBAxisGridVx::DrawBorder();
  if (FBorderWidth == 0 || !HandleAllocated() || UseRightToLeftAlignment()) return;
  // The corner between the scroll bars exists only while both are showing.
  if (!HorzScrollBar()->IsScrollBarShowing() || !VertScrollBar()->IsScrollBarShowing()) return;
  const HDC DC = GetWindowDC(Handle());
  TCanvas* C = Canvas();
  const HDC Own = C->Handle();
  // Puts the canvas's own handle back before the window DC is released, so the canvas doesn't keep
  // a released handle, even if the drawing throws.
  TScopeGuard Restore([&] {
    C->SetHandle(Own);
    ReleaseDC(Handle(), DC);
  });
  C->SetHandle(DC);
  TRect R;
  GetWindowRect(Handle(), &R);
  // A window DC has its origin at the window's top left corner, so the screen rectangle is moved
  // to 0, 0. In a window 300 wide with a scroll bar of 17, X is 282, one pixel left of the bar.
  R = TRect(0, 0, R.Width(), R.Height());
  const Integer X = R.Right - GetSystemMetrics(SM_CXVSCROLL) - 1;
  const Integer Y = R.Bottom - GetSystemMetrics(SM_CYHSCROLL) - 1;
  C->Pen()->SetColor(StyleServices()->GetSystemColor(clBtnFace));
  C->Polyline({{X, R.Bottom - 1}, {X, Y}, {R.Right, Y}});
}

bool TCustomDBGridVx::CellHave3DRect(Integer ACol, Integer ARow, TGridDrawState State) {
  // Negative values mean the indicator columns and the rows above the data. With a TopDataOffset()
  // of 2, row 1 becomes -1, the row directly above the first record.
  const Integer DataCol = ACol - IndicatorOffset();
  const Integer DataRow = ARow - TopDataOffset();
  const Integer LastDataRow = RowCount() - TopDataOffset() - 1;
  const bool HasFooter = GetFullFooterRowCount() > 0;
  bool Result = (State.Contains(gdFixed) && FOptionsVx.Contains(dghFixed3D) && (DataCol < 0 || DataRow < 0)) ||
                (FOptionsVx.Contains(dghFooter3D) && HasFooter && DataRow > LastDataRow) ||
                (FOptionsVx.Contains(dghData3D) && !State.Contains(gdFixed) && (!HasFooter || DataRow <= LastDataRow)) ||
                (FOptionsVx.Contains(dghFrozen3D) && DataCol >= 0 && DataRow >= 0 && DataCol < FrozenCols() &&
                 DataRow < RowCount());
  // The filter cell under the titles keeps a flat look whatever the options.
  if (Result && DataRow == -1 && DataCol >= 0 && STFilter()->Visible() &&
      STFilter()->Location() == stflUnderTitleFilterVx) {
    TColumnVx* Column = static_cast<TColumnVx*>(AxisBarOfRawCol(ACol));
    if (Column && Column->Field() && Column->STFilter() && Column->STFilter()->Visible()) Result = false;
  }
  return Result;
}

bool TCustomDBGridVx::IsDrawCellByThemes(Integer, Integer, Integer, Integer, TGridDrawState,
                                         TCellAreaTypeVx CellAreaType, bool) {
  TGridCellFillStyleVx Fill;
  // The order decides shared cells: indicator cells in a title row follow the title's fill, those
  // in a footer row the indicator's. Filter cells outside the indicator are not themed here.
  if (CellAreaType.VertType == vctTitleVx)
    Fill = TitleParams()->GetActualFillStyle();
  else if (CellAreaType.HorzType == hctIndicatorVx)
    Fill = IndicatorParams()->GetActualFillStyle();
  else if (CellAreaType.VertType == vctFooterVx)
    Fill = FooterParams()->GetActualFillStyle();
  else
    return false;
  return Fill == cfstThemedVx && (Style()->IsCustomStyleActive() || ThemesEnabled());
}

bool TCustomDBGridVx::DrawTitleByThemes() {
  return TitleParams()->GetActualFillStyle() == cfstThemedVx && ThemeServices()->ThemesEnabled();
}

TGridCellFillStyleVx TCustomDBGridVx::GetDefaultFixedCellFillStyle() {
  if (Flat()) return FOptionsVx.Contains(dghFixed3D) ? cfstGradientVx : cfstSolidVx;
  return ThemesEnabled() ? cfstThemedVx : cfstSolidVx;
}

bool TCustomDBGridVx::IsDrawCellSelectionThemed(Integer ACol, Integer ARow, Integer, Integer, TGridDrawState State) {
  return TCustomGridVx::IsDrawCellSelectionThemed(ACol, ARow, State);
}

void TCustomDBGridVx::GetSelectionThemedElement(TGridSelectionDrawStyleVx SelectionStyle, TGridDrawState State,
                                                TThemedElementDetails& Details) {
  // Details stays untouched when no style or state matches. Callers therefore pass in KNoElement
  // and take it coming back as nothing to draw.
  TCustomStyleServices* S = StyleServices();
  if (SelectionStyle == gsdsListViewThemedVx) {
    // A cell that is only current, neither selected nor focused, gets the unfocused element even
    // while the grid has the focus.
    if ((State.Contains(gdSelected) || State.Contains(gdFocused)) && Focused())
      Details = S->GetElementDetails(tlListItemSelected);
    else if (State.Contains(gdSelected) || State.Contains(gdFocused) || State.Contains(gdCurrent))
      Details = S->GetElementDetails(tlListItemSelectedNotFocus);
  } else if (SelectionStyle == gsdsGridThemedVx) {
    Details = S->GetElementDetails(tgCellSelected);
  }
}

void TCustomDBGridVx::DrawCellDataBackground(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  // Rows outside the full range have no cell area, so the base class paints them and no area
  // lookup takes place.
  if (ARow < 0 || ARow >= FullRowCount()) {
    TCustomGridVx::DrawCellDataBackground(ACol, ARow, ARect, AState);
    return;
  }
  Integer AreaCol = 0, AreaRow = 0;
  const TCellAreaTypeVx T = GetCellAreaType(ACol, ARow, AreaCol, AreaRow);
  TColumnVx* Column = T.HorzType == hctDataVx ? static_cast<TColumnVx*>(AxisBarOfRawCol(ACol)) : nullptr;
  DrawCellDataBackground(ACol, ARow, AreaCol, AreaRow, Column, ARect, AState, FOptions.Contains(dgRowSelect));
}

void TCustomDBGridVx::DrawCellDataBackground(Integer ACol, Integer ARow, Integer, Integer, TColumnVx*,
                                             const TRect& ARect, TGridDrawState State, bool RowSelection) {
  TThemedElementDetails D = KNoElement;
  GetSelectionThemedElement(SelectionDrawParams()->GetActualSelectionStyle(), State, D);
  if (D == KNoElement) return;
  const HDC DC = Canvas()->Handle();
  if (!RowSelection) {
    StyleServices()->DrawElement(DC, D, ARect);
  } else {
    // One continuous bar along the row: each cell draws a wider element
    // clipped to itself, so no cell shows the element's rounded ends.
    TRect Clip = ARect;
    TRect R = ARect;
    // The first data column keeps its left end, and the last column its right end unless the strip
    // beyond carries the bar on. An inner cell from 100 to 150 draws the element from 90 to 160
    // but shows only its own part.
    if (ACol > IndicatorOffset()) R.Left -= 10;
    if (ACol < ColCount() - 1 || GridLineParams()->HorzEmptySpaceStyle() == deshExtendGridWideSpaceVx) {
      R.Right += 10;
      // The clip grows by one pixel over the cell's right line, which would otherwise cut the bar
      // between two cells.
      if (CheckCellLine(ACol, ARow, cbtRightVx)) ++Clip.Right;
    }
    StyleServices()->DrawElement(DC, D, R, &Clip);
  }
  if (TStyleManager::IsCustomStyleActive()) FixupCustomStyleActiveBug();
}

void TCustomDBGridVx::FixupCustomStyleActiveBug() {
  // Setting a different value and back makes the canvas select the object
  // again; a value equal to the current one would be ignored.
  TCanvas* C = Canvas();
  const auto Reselect = [](TColor Now, const auto& Set) {
    // The interim value is white for black and black for anything else, so it differs from the
    // current one and the second call really sets the colour again.
    Set(Now == clBlack ? clWhite : clBlack);
    Set(Now);
  };
  Reselect(C->Font()->Color(), [C](TColor V) { C->Font()->SetColor(V); });
  Reselect(C->Pen()->Color(), [C](TColor V) { C->Pen()->SetColor(V); });
  Reselect(C->Brush()->Color(), [C](TColor V) { C->Brush()->SetColor(V); });
}

void TCustomDBGridVx::DrawFocusRect(TCanvas* ACanvas, const TRect& ARect, const TRect* ClipRect) {
  if (!ClipRect) {
    ACanvas->DrawFocusRect(ARect);
    return;
  }
  // The previous clip region is kept and restored by the guard, so the clip ends with this call
  // even if drawing throws.
  HRGN Saved = SelectClipRectangleVx(ACanvas, *ClipRect);
  TScopeGuard Restore([&] { RestoreClipRectangleVx(ACanvas, Saved); });
  ACanvas->DrawFocusRect(ARect);
}

bool TCustomDBGridVx::CanDrawFocusRowRect() {
  return !ComponentState().Contains(csDesigning) && FOptions.Contains(dgRowSelect) && DefaultDrawing() && Focused();
}

bool TCustomDBGridVx::DefaultDrawFocusFrame() { return Style()->IsDrawFocusRect(); }

void TCustomDBGridVx::FillBlankDataCellRect(const TRect& ARect, bool Highlighted, bool Is3D,
                                            TAxisColCellParamsVx* Params) {
  TGridCellFillStyleVx Fill = GetDefaultFixedCellFillStyle();
  TRect ThemeRect = ARect;
  if (Params->DrawCellByThemes()) {
    Fill = cfstThemedVx;
    // With split button titles the theme gets an empty rectangle in place of the cell's.
    if (Style()->ThemeTitleFillElement() == gtfeSplitButtonVx) ThemeRect = TRect();
  }
  FillCellRect(Canvas(), Fill, ARect, false, Highlighted, ThemeRect, Is3D, false, clDefault);
}

Integer TCustomDBGridVx::GetDataEditButtonTransparency(Integer, Integer ARow, TAxisBarVx*,
                                                       TAxisColCellParamsVx* Params, TEditButtonVx*) {
  if (ComponentState().Contains(csDesigning)) return 30;
  // While the filter editor is visible, the focused cell and the highlighted row lose their fully
  // opaque button and are treated like other cells.
  const bool FilterEditing = FFilterEdit && FFilterEdit->Visible();
  if (!FilterEditing && ((Params && Params->State().Contains(gdFocused)) ||
                         (FOptionsVx.Contains(dghRowHighlight) && ARow == Row())))
    return 0;
  // Hot tracking is read from the grid's own cell parameters, not from Params, which may be null.
  return GetColCellParamsVx()->State().Contains(gdHotTrack) ? 30 : 80;
}

void TCustomDBGridVx::GetCellParams(TAxisBarVx* AxisBar, TFont* AFont, TColor& Background, TGridDrawState State) {
  // Without a handler the font and Background stay as passed in, so callers set them beforehand.
  // The column can be null, as it is for the strip to the right of a row.
  if (FOnGetCellParams) FOnGetCellParams(this, static_cast<TColumnVx*>(AxisBar), AFont, Background, State);
}

}  // namespace vx
