// The data grid's cell painting: routing of cells to their painters, grid lines, 3-D frames, themed selection and the empty space.

#include <algorithm>

#include "dbgrid/DBGridVx.h"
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
  if (!IsLineColor(A)) return B;
  if (!IsLineColor(B)) return A;
  return MightierColor(A, B);
}

bool Darker(TColor A, TColor B) {
  return IsLineColor(A) && IsLineColor(B) && GetColorLuminance(A) < GetColorLuminance(B);
}

bool IsVertical(TGridCellBorderTypeVx B) { return B == cbtLeftVx || B == cbtRightVx; }

void FillSolid(TCanvas* C, const TRect& R, TColor Color) {
  if (R.IsEmpty()) return;
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color);
  C->FillRect(R);
}

[[maybe_unused]] void PenLine(TCanvas* C, TColor Color, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  C->Pen()->SetColor(StyleServices()->GetSystemColor(Color));
  C->MoveTo(X1, Y1);
  C->LineTo(X2, Y2);
}

// Details no theme element has: the caller's "nothing chosen".
constexpr TThemedElementDetails KNoElement{teButton, -1, -1};

}  // namespace

// ---------------------------------------------------------------------------
// Routing

void TCustomDBGridVx::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State) {
  Integer AreaCol = 0, AreaRow = 0;
  const TCellAreaTypeVx T = GetCellAreaType(ACol, ARow, AreaCol, AreaRow);
  TRect R = ARect;
  if (FRowDetailPanel && FRowDetailPanel->Visible() && ARow == Row()) {
    const Integer H = CalcRowDataRowHeight(ARow - TopDataOffset());
    if (R.Height() > H) {
      DrawDetailPanelArea(ACol, ARow, TRect(R.Left, R.Top + H, R.Right, R.Bottom), T, AreaCol);
      R.Bottom = R.Top + H;
    }
  }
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

void TCustomDBGridVx::DrawDetailPanelArea(Integer ACol, Integer, const TRect& PanelRect, TCellAreaTypeVx,
                                          Integer) {
  TCanvas* C = Canvas();
  FillSolid(C, PanelRect, StyleServices()->GetSystemColor(InternalColor()));
  // The tree lines run on through the panel beside the first column.
  if (FIntMemTable && ViewScroll() && FIntMemTable->MemTableIsTreeList() && ACol == FixedColCount() - FrozenCols())
    DrawTreeArea(C, PanelRect, true, true);
  // after merge: the group indentation continues here through the grouping painter.
}

void TCustomDBGridVx::DrawTitleAsRowPanel(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow,
                                          const TRect& ARect, TGridDrawState State, TCellAreaTypeVx CellAreaType) {
  DrawTitleCell(ACol, ARow, AreaCol, AreaRow, ARect, State, CellAreaType);
}

void TCustomDBGridVx::DrawDataAsRowPanel(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow,
                                         const TRect& ARect, TGridDrawState State, TCellAreaTypeVx CellAreaType) {
  DrawDataCell(ACol, ARow, AreaCol, AreaRow, ARect, State, CellAreaType);
}

void TCustomDBGridVx::DrawFooterAsRowPanel(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow,
                                           const TRect& ARect, TGridDrawState State, TCellAreaTypeVx CellAreaType) {
  DrawFooterCell(ACol, ARow, AreaCol, AreaRow, ARect, State, CellAreaType);
}

// ---------------------------------------------------------------------------
// Grid lines

struct TCustomDBGridVx::TBorderQuery {
  Integer Col = 0;
  Integer Row = 0;
  TGridCellBorderTypeVx Border = cbtTopVx;
  TCellAreaTypeVx Area;
  Integer AreaCol = 0;
  Integer AreaRow = 0;
  bool Vertical = false;
  bool IsDraw = false;
  TColor Color = clNone;
  bool IsExtent = true;
};

void TCustomDBGridVx::CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType, bool& IsDraw,
                                          TColor& BorderColor, bool& IsExtent) {
  const bool Vertical = IsVertical(BorderType);
  if (Vertical && ACol >= 0 && ACol < FullColCount() && ColWidths(ACol) == 0) {
    IsDraw = false;
    return;
  }
  TDBGridLineParamsVx* LP = GridLineParams();
  TBorderQuery Q;
  Q.Col = ACol;
  Q.Row = ARow;
  Q.Border = BorderType;
  Q.Vertical = Vertical;
  Q.IsDraw = FOptions.Contains(Vertical ? dgColLines : dgRowLines);
  Q.IsExtent = true;
  Q.Color = (ACol < FixedColCount() || ARow < FixedRowCount()) ? LP->GetDarkColor() : LP->GetBrightColor();
  if (ARow >= 0 && ARow < FullRowCount()) {
    Q.Area = GetCellAreaType(std::max(0, ACol), ARow, Q.AreaCol, Q.AreaRow);
    if (Q.Area.VertType == vctTitleVx)
      TitleBorderRule(Q);
    else if (Q.Area.VertType == vctSubTitleVx)
      FilterRowBorderRule(Q);
    else if (Q.Area.HorzType == hctIndicatorVx)
      IndicatorBorderRule(Q);
    else if (Q.Area.VertType == vctDataVx)
      DataBorderRule(Q);
    else if (Q.Area.VertType == vctFooterVx)
      FooterBorderRule(Q);
    const bool Claimed = BoundaryBorderRule(Q);
    if (Vertical && !Claimed && ARow < GetTitleRows() && ACol >= IndicatorOffset() && IsUseMultiTitle())
      Q.IsDraw = false;  // the title painter draws the lines of a multi-title header itself
    if (Q.Area.HorzType == hctDataVx && Q.Area.VertType == vctDataVx && BorderType != cbtTopVx) GroupRowBorderRule(Q);
  }
  // clNone is no line, whatever a rule decided.
  if (Q.IsDraw && !IsLineColor(Q.Color)) Q.IsDraw = false;
  IsDraw = Q.IsDraw;
  BorderColor = Q.Color;
  IsExtent = Q.IsExtent;
}

void TCustomDBGridVx::TitleBorderRule(TBorderQuery& Q) {
  TDBGridTitleParamsVx* TP = TitleParams();
  const bool Indicator = Q.Area.HorzType == hctIndicatorVx;
  if (Q.Vertical) {
    if (TP->BorderInFillStyle()) {
      Q.IsDraw = Indicator;
      return;
    }
    const TColor Vert = TP->GetVertLineColor();
    if (IsLineColor(Vert)) Q.Color = Vert;
    Q.IsDraw = TP->VertLines();
    if (Indicator) {
      TDBGridIndicatorParamsVx* IP = IndicatorParams();
      const TColor IndVert = IP->GetVertLineColor();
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

void TCustomDBGridVx::FilterRowBorderRule(TBorderQuery& Q) {
  TitleBorderRule(Q);
  const TColor Own = Q.Vertical ? STFilter()->VertLineColor() : STFilter()->HorzLineColor();
  if (IsLineColor(Own)) Q.Color = Own;
}

void TCustomDBGridVx::IndicatorBorderRule(TBorderQuery& Q) {
  TDBGridIndicatorParamsVx* IP = IndicatorParams();
  const TColor IndVert = IP->GetVertLineColor();
  const TColor IndHorz = IP->GetHorzLineColor();
  if (Q.Area.VertType == vctFooterVx) {
    if (!IP->HorzLines()) {
      FooterBorderRule(Q);
      return;
    }
    if (!Q.Vertical) {
      if (IsLineColor(IndHorz)) Q.Color = IndHorz;
      if (Q.Border == cbtTopVx && Q.Row == RowCount())
        Q.IsDraw = FOptions.Contains(dgRowLines) || GridLineParams()->GridBoundaries();
      else if (Q.Border == cbtBottomVx && Q.Row == FullRowCount() - 1)
        Q.IsDraw = FooterParams()->HorzLines();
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

void TCustomDBGridVx::DataBorderRule(TBorderQuery& Q) {
  TDBGridLineParamsVx* LP = GridLineParams();
  if (Q.Vertical) {
    if (Q.Col == FixedColCount() - 1)
      Q.Color = LP->GetDarkColor();
    else
      Q.Color = LP->DataVertLines() ? LP->GetDataVertColor() : clNone;
  } else {
    Q.Color = LP->DataHorzLines() ? LP->GetDataHorzColor() : clNone;
  }
  Q.IsDraw = Q.Color != clNone;
}

void TCustomDBGridVx::FooterBorderRule(TBorderQuery& Q) {
  TDBGridFooterParamsVx* FP = FooterParams();
  const TColor Vert = FP->GetVertLineColor();
  const TColor Horz = FP->GetHorzLineColor();
  if (Q.Vertical) {
    Q.IsDraw = FP->VertLines();
    if (Q.IsDraw && IsLineColor(Vert)) Q.Color = Vert;
    if (Q.Area.HorzType == hctIndicatorVx && !TitleParams()->BorderInFillStyle()) {
      TDBGridIndicatorParamsVx* IP = IndicatorParams();
      const TColor IndVert = IP->GetVertLineColor();
      if (IsLineColor(IndVert) && Darker(IP->GetHorzLineColor(), TitleParams()->GetVertLineColor())) {
        Q.IsDraw = true;
        Q.Color = IndVert;
      }
    }
    return;
  }
  if (Q.Border == cbtTopVx) {
    Q.IsDraw = FOptions.Contains(dgRowLines) || GridLineParams()->GridBoundaries();
    if (IsLineColor(Horz)) Q.Color = Horz;
  } else {
    Q.IsDraw = FP->HorzLines();
    if (Q.IsDraw && IsLineColor(Horz)) Q.Color = Horz;
  }
  const bool Outer = (Q.Border == cbtTopVx && Q.Row == RowCount()) ||
                     (Q.Border == cbtBottomVx && Q.Row == FullRowCount() - 1);
  if (Outer && Darker(Vert, Horz)) Q.Color = Vert;
}

bool TCustomDBGridVx::BoundaryBorderRule(TBorderQuery& Q) {
  TDBGridLineParamsVx* LP = GridLineParams();
  const bool Boundaries = LP->GridBoundaries();
  const TColor Dark = LP->GetDarkColor();
  const auto Claim = [&Q](TColor C) {
    Q.IsDraw = true;
    Q.IsExtent = true;
    Q.Color = C;
    return true;
  };
  Integer LastCol = ColCount() - 1;
  for (Integer C = ColCount() - 1; C >= FixedColCount(); --C)
    if (ColWidths(C) != EmptyColWidth()) {
      LastCol = C;
      break;
    }
  const bool ContraEdge = Q.Border == cbtLeftVx && Q.Col == ColCount() && FOptions.Contains(dgColLines);
  if (Q.Vertical && (Q.Col == LastCol || (Q.Border == cbtLeftVx && Q.Col == ColCount()))) {
    const bool FreeWidths = !AutoFitColWidths();
    switch (Q.Area.VertType) {
      case vctTitleVx:
        if (Boundaries || (FreeWidths && TitleParams()->VertLines()) || ContraEdge) {
          const TColor C = DarkerLine(TitleParams()->GetVertLineColor(), TitleParams()->GetHorzLineColor());
          return Claim(IsLineColor(C) ? C : Dark);
        }
        return false;
      case vctSubTitleVx:
        if (Boundaries || (FreeWidths && TitleParams()->VertLines()) || ContraEdge) {
          const TColor C = DarkerLine(STFilter()->VertLineColor(), STFilter()->HorzLineColor());
          return Claim(IsLineColor(C) ? C : Dark);
        }
        return false;
      case vctDataVx:
        if (Boundaries || ContraEdge) {
          TColor C = LP->GetDataBoundaryColor();
          // An unset boundary follows two equal data line colours.
          const TColor V = LP->DataVertColor(), H = LP->DataHorzColor();
          if (C == Dark && V != clDefault && V == H && V != clNone) C = V;
          if (C == clNone) {
            Q.IsDraw = false;
            return false;
          }
          return Claim(C);
        }
        return false;
      case vctFooterVx:
        if (Boundaries || (FreeWidths && FooterParams()->HorzLines() && Q.Col == LastCol) || ContraEdge) {
          const TColor C = DarkerLine(FooterParams()->GetVertLineColor(), FooterParams()->GetHorzLineColor());
          return Claim(IsLineColor(C) ? C : Dark);
        }
        return false;
      default:
        if (Boundaries && FOptions.Contains(dgRowLines)) {
          const TColor H = LP->GetDataHorzColor();
          if (Darker(H, LP->GetDataVertColor()) || !FOptions.Contains(dgColLines)) return Claim(H);
        }
        return false;
    }
  }
  if (!Q.Vertical && Boundaries && LP->VertEmptySpaceStyle() == dessNonVx) {
    Integer LastRow = RowCount() - 1;
    for (Integer R = RowCount() - 1; R >= FixedRowCount(); --R)
      if (RowHeights(R) != EmptyRowHeight()) {
        LastRow = R;
        break;
      }
    if (Q.Row != LastRow) return false;
    if (Q.Area.HorzType == hctIndicatorVx) return Claim(Dark);
    const TColor C = LP->GetDataBoundaryColor();
    if (C == clNone) {
      Q.IsDraw = false;
      return false;
    }
    return Claim(C);
  }
  return false;
}

void TCustomDBGridVx::GroupRowBorderRule(TBorderQuery&) {}

// ---------------------------------------------------------------------------
// Empty space

void TCustomDBGridVx::DrawEmptyAreaCell(Integer ACol, Integer ARow, const TRect& ARect) {
  if (ACol < 0 && ARow < 0) {
    TCustomDBAxisGridVx::DrawEmptyAreaCell(ACol, ARow, ARect);
  } else if (ACol >= 0) {
    DrawEmptyStripUnderColumn(ACol, ARect);
  } else {
    DrawEmptyStripRightOfRow(ARow, ARect);
  }
}

void TCustomDBGridVx::DrawEmptyStripUnderColumn(Integer, const TRect&) {}
void TCustomDBGridVx::DrawEmptyStripRightOfRow(Integer, const TRect&) {}
void TCustomDBGridVx::ContinueLastColumnLines(Integer, TRect&, bool) {}
void TCustomDBGridVx::FillFixedStrip(const TRect&, bool) {}
TColor TCustomDBGridVx::StripRowColor(Integer) { return Color(); }

// ---------------------------------------------------------------------------
// Border, frames and fills

void TCustomDBGridVx::DrawBorder() { TCustomDBAxisGridVx::DrawBorder(); }

bool TCustomDBGridVx::CellHave3DRect(Integer ACol, Integer ARow, TGridDrawState State) {
  return TCustomDBAxisGridVx::CellHave3DRect(ACol, ARow, State);
}

bool TCustomDBGridVx::IsDrawCellByThemes(Integer, Integer, Integer, Integer, TGridDrawState, TCellAreaTypeVx, bool) {
  return false;
}

bool TCustomDBGridVx::DrawTitleByThemes() { return false; }

bool TCustomDBGridVx::IsDrawCellSelectionThemed(Integer ACol, Integer ARow, Integer, Integer, TGridDrawState State) {
  return TCustomGridVx::IsDrawCellSelectionThemed(ACol, ARow, State);
}

void TCustomDBGridVx::GetSelectionThemedElement(TGridSelectionDrawStyleVx, TGridDrawState, TThemedElementDetails&) {}

void TCustomDBGridVx::DrawCellDataBackground(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  TCustomGridVx::DrawCellDataBackground(ACol, ARow, ARect, AState);
}

void TCustomDBGridVx::DrawCellDataBackground(Integer, Integer, Integer, Integer, TColumnVx*, const TRect&,
                                             TGridDrawState, bool) {}

void TCustomDBGridVx::FixupCustomStyleActiveBug() {}

void TCustomDBGridVx::DrawFocusRect(TCanvas* ACanvas, const TRect& ARect, const TRect*) {
  ACanvas->DrawFocusRect(ARect);
}

bool TCustomDBGridVx::CanDrawFocusRowRect() { return false; }

bool TCustomDBGridVx::DefaultDrawFocusFrame() { return TCustomDBAxisGridVx::DefaultDrawFocusFrame(); }

void TCustomDBGridVx::FillBlankDataCellRect(const TRect& ARect, bool Highlighted, bool Is3D,
                                            TAxisColCellParamsVx* Params) {
  TCustomDBAxisGridVx::FillBlankDataCellRect(ARect, Highlighted, Is3D, Params);
}

TGridCellFillStyleVx TCustomDBGridVx::GetDefaultFixedCellFillStyle() {
  return TCustomDBAxisGridVx::GetDefaultFixedCellFillStyle();
}

Integer TCustomDBGridVx::GetDataEditButtonTransparency(Integer ACol, Integer ARow, TAxisBarVx* AxisBar,
                                                       TAxisColCellParamsVx* Params, TEditButtonVx* EditButton) {
  return TCustomDBAxisGridVx::GetDataEditButtonTransparency(ACol, ARow, AxisBar, Params, EditButton);
}

void TCustomDBGridVx::GetCellParams(TAxisBarVx* AxisBar, TFont* AFont, TColor& Background, TGridDrawState State) {
  if (FOnGetCellParams) FOnGetCellParams(this, static_cast<TColumnVx*>(AxisBar), AFont, Background, State);
}

}  // namespace vx
