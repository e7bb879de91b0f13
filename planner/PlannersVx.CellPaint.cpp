// Planner view cell painting: the argument objects, the hand-over of each
// kind of cell to the draw style, the selection colours and the
// current-time line.

#include <algorithm>

#include "planner/PlannersVx.h"

namespace vx {

TPlannerViewCellDrawArgsVx* TCustomPlannerViewVx::GetCellDrawArgs(TPlannerViewCellTypeVx CellType) {
  switch (CellType) {
    case pctDayNameCellVx: return FDayNamesCellArgs.get();
    case pctTimeCellVx: return FDrawTimeCellArgs.get();
    default: return FDrawCellArgs.get();
  }
}

bool TCustomPlannerViewVx::IsDrawCurrentTimeLineForCell(TPlannerViewCellTypeVx CellType) {
  return CellType == pctDateCellVx || CellType == pctTimeCellVx;
}

void TCustomPlannerViewVx::DrawCurTimeLineRect(const TRect& LineRect, const TRect& ClipRect) {
  DrawCurTimeLineRectOn(Canvas(), LineRect, ClipRect);
}

void TCustomPlannerViewVx::DrawCurTimeLineRectOn(TCanvas* C, const TRect& LineRect, const TRect& ClipRect) {
  const TColor Today = PlannerDrawStyleVx()->GetActlTodayFrameColor();
  const TColor Edge = ApproachToColorVx(C->Brush()->Color(), Today, 66);
  TRect R = LineRect;
  auto Fill = [C](const TRect& Part, TColor Color) {
    if (Part.IsEmpty()) return;
    C->Brush()->SetColor(Color);
    C->FillRect(Part);
  };
  if (R.Width() > R.Height()) {
    R.Left = std::max(R.Left, ClipRect.Left);
    R.Right = std::min(R.Right, ClipRect.Right);
    Fill(TRect(R.Left, R.Top, R.Right, R.Top + 1), Edge);
    Fill(TRect(R.Left, R.Bottom - 1, R.Right, R.Bottom), Edge);
    Fill(TRect(R.Left, R.Top + 1, R.Right, R.Bottom - 1), Today);
  } else {
    R.Top = std::max(R.Top, ClipRect.Top);
    R.Bottom = std::min(R.Bottom, ClipRect.Bottom);
    Fill(TRect(R.Left, R.Top, R.Left + 1, R.Bottom), Edge);
    Fill(TRect(R.Right - 1, R.Top, R.Right, R.Bottom), Edge);
    Fill(TRect(R.Left + 1, R.Top, R.Right - 1, R.Bottom), Today);
  }
}

TColor TCustomPlannerViewVx::GetResourceNonworkingTimeBackColor(TPlannerResourceVx* Resource, TColor BackColor,
                                                                TColor FontColor) {
  TPlannerDrawStyleVx* Global = PlannerDrawStyleVx();
  TColor Base;
  if (Global->NonworkingTimeBackColor() != clDefault) {
    Base = Global->NonworkingTimeBackColor();
  } else if (Resource) {
    // A resource's own face colour comes with the resources.
    Base = FResourceCellFillColor;
  } else {
    TResourceCaptionAreaVx* Area = ResourceCaptionAreaParams();
    Base = Area ? Area->GetActualColor() : FixedColor();
  }
  return Global->AdjustNonworkingTimeBackColor(PlannerControl(), Base, BackColor, FontColor);
}

void TCustomPlannerViewVx::SetPaintColors() {
  TCustomSpreadGridVx::SetPaintColors();
  const TColor Face = CheckSysColor(clBtnFace);
  FResourceCellFillColor = ApproximateColor(Face, CheckSysColor(clWindow), 128);
  FSelectedFocusedCellColor = ApproximateColor(CheckSysColor(clHighlight), Face, 200);
  FSelectedUnfocusedCellColor = ApproximateColor(CheckSysColor(clBtnShadow), Face, 200);
  FSpanFrameColor = ChangeColorLuminance(CheckSysColor(clSkyBlue), 85);
}

void TCustomPlannerViewVx::DefaultDrawPlannerViewCell(Integer, Integer, const TRect& ARect, TGridDrawState State,
                                                      TPlannerViewCellTypeVx CellType,
                                                      TPlannerViewCellDrawArgsVx* DrawArgs) {
  switch (CellType) {
    case pctTopLeftCellVx: DrawTopLeftCell(ARect, State, DrawArgs); break;
    case pctDataCellVx: DrawDataCell(ARect, State, DrawArgs); break;
    case pctAlldayDataCellVx: DrawAlldayDataCell(ARect, State, DrawArgs); break;
    case pctResourceCaptionCellVx: DrawResourceCaptionCell(ARect, State, DrawArgs); break;
    case pctInterResourceSpaceVx: DrawInterResourceCell(ARect, State, DrawArgs); break;
    case pctDayNameCellVx:
      DrawDayNamesCell(ARect, State, static_cast<TPlannerViewDayNamesCellDrawArgsVx*>(DrawArgs));
      break;
    case pctDateBarVx: DrawDateBar(ARect, State, DrawArgs); break;
    case pctDateCellVx: DrawDateCell(ARect, State, DrawArgs); break;
    case pctTimeCellVx: DrawTimeCell(ARect, State, static_cast<TPlannerViewTimeCellDrawArgsVx*>(DrawArgs)); break;
    case pctWeekNoCellVx: DrawWeekNoCell(ARect, State, DrawArgs); break;
    case pctMonthNameCellVx: DrawMonthNameCell(ARect, State, DrawArgs); break;
    case pctTopGridLineCellVx: break;
  }
}

void TCustomPlannerViewVx::DrawTopLeftCell(const TRect& ARect, TGridDrawState State,
                                           TPlannerViewCellDrawArgsVx* DrawArgs) {
  ActualDrawStyle()->DrawTopLeftCell(this, Canvas(), ARect, State, DrawArgs);
}

void TCustomPlannerViewVx::DrawDataCell(const TRect& ARect, TGridDrawState State,
                                        TPlannerViewCellDrawArgsVx* DrawArgs) {
  ActualDrawStyle()->DrawDataCell(this, Canvas(), ARect, State, DrawArgs);
}

void TCustomPlannerViewVx::DrawAlldayDataCell(const TRect& ARect, TGridDrawState State,
                                              TPlannerViewCellDrawArgsVx* DrawArgs) {
  ActualDrawStyle()->DrawAlldayDataCell(this, Canvas(), ARect, State, DrawArgs);
}

void TCustomPlannerViewVx::DrawResourceCaptionCell(const TRect& ARect, TGridDrawState State,
                                                   TPlannerViewCellDrawArgsVx* DrawArgs) {
  ActualDrawStyle()->DrawResourceCaptionCell(this, Canvas(), ARect, State, DrawArgs);
}

void TCustomPlannerViewVx::DrawInterResourceCell(const TRect& ARect, TGridDrawState State,
                                                 TPlannerViewCellDrawArgsVx* DrawArgs) {
  ActualDrawStyle()->DrawInterResourceCell(this, Canvas(), ARect, State, DrawArgs);
}

void TCustomPlannerViewVx::DrawDayNamesCell(const TRect& ARect, TGridDrawState State,
                                            TPlannerViewDayNamesCellDrawArgsVx* DrawArgs) {
  ActualDrawStyle()->DrawDayNamesCell(this, Canvas(), ARect, State, DrawArgs);
}

void TCustomPlannerViewVx::DrawDayNamesCellBack(const TRect& ARect, TGridDrawState State,
                                                TPlannerViewDayNamesCellDrawArgsVx* DrawArgs) {
  ActualDrawStyle()->DrawDayNamesCellBack(this, Canvas(), ARect, State, DrawArgs);
}

void TCustomPlannerViewVx::DrawDayNamesCellFore(const TRect& ARect, TGridDrawState State,
                                                TPlannerViewDayNamesCellDrawArgsVx* DrawArgs) {
  ActualDrawStyle()->DrawDayNamesCellFore(this, Canvas(), ARect, State, DrawArgs);
}

void TCustomPlannerViewVx::DrawTimeCell(const TRect& ARect, TGridDrawState State,
                                        TPlannerViewTimeCellDrawArgsVx* DrawArgs) {
  ActualDrawStyle()->DrawTimeCell(this, Canvas(), ARect, State, DrawArgs);
}

}  // namespace vx
