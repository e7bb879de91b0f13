// Planner view cell painting: the argument objects, the hand-over of each
// kind of cell to the draw style, the selection colours and the
// current-time line.

#include <algorithm>

#include "foundation/VexorLangConsts.h"
#include "planner/PlannerDataVx.h"
#include "planner/PlannersVx.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"

namespace vx {

// Paints the cells of a planner view one at a time. DrawCell sets up the canvas, asks for the kind
// of cell, picks and fills the argument object for that kind, offers it to the OnDrawCell handler
// and, unless the handler took over, passes it to the draw style. The argument objects are kept by
// the view and used again from cell to cell, so shared fields are reset before each kind adds its
// own. The kinds with a special argument type must be the same here and in the casts of both
// switches.
TPlannerViewCellDrawArgsVx* TCustomPlannerViewVx::GetCellDrawArgs(TPlannerViewCellTypeVx CellType) {
  switch (CellType) {
    case pctDayNameCellVx: return FDayNamesCellArgs.get();
    case pctTimeCellVx: return FDrawTimeCellArgs.get();
    default: return FDrawCellArgs.get();
  }
}

// GetTimeCellDrawParams combines this answer with HighlightsToday, so with highlighting off time
// cells get no line whatever is returned here.
bool TCustomPlannerViewVx::IsDrawCurrentTimeLineForCell(TPlannerViewCellTypeVx CellType) {
  return CellType == pctDateCellVx || CellType == pctTimeCellVx;
}

void TCustomPlannerViewVx::DrawCurTimeLineRect(const TRect& LineRect, const TRect& ClipRect) {
  DrawCurTimeLineRectOn(Canvas(), LineRect, ClipRect);
}

// The brush must hold the colour behind the line on entry, because the edge is mixed from it. On
// return the brush is left at the last colour filled, so a caller has to set it again before
// drawing another line.
void TCustomPlannerViewVx::DrawCurTimeLineRectOn(TCanvas* C, const TRect& LineRect, const TRect& ClipRect) {
  const TColor Today = PlannerDrawStyleVx()->GetActlTodayFrameColor();
  const TColor Edge = ApproachToColorVx(C->Brush()->Color(), Today, 66);
  TRect R = LineRect;
  // Clipping can leave nothing of the line, and a line two pixels thick has no middle; such empty
  // parts are skipped.
  auto Fill = [C](const TRect& Part, TColor Color) {
    if (Part.IsEmpty()) return;
    C->Brush()->SetColor(Color);
    C->FillRect(Part);
  };
  // A line wider than tall is clipped only along its length and gets a one-pixel edge above and
  // below. With a line of (0, 10, 100, 13) and a clip from 20 to 80, it runs from 20 to 80 with
  // edges in rows 10 and 12 and the today colour in row 11. Other shapes, a square included, are
  // drawn as upright lines.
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
  // The base colour is picked in order: the global style's own colour, then the resource's, then
  // that of the caption area or the fixed cells. A resource without a colour uses
  // FResourceCellFillColor, which SetPaintColors must have filled. The style then adjusts the
  // result to the given back and font colours.
  TPlannerDrawStyleVx* Global = PlannerDrawStyleVx();
  TColor Base;
  if (Global->NonworkingTimeBackColor() != clDefault) {
    Base = Global->NonworkingTimeBackColor();
  } else if (Resource) {
    Base = Resource->Color() != clDefault ? Resource->FaceColor() : FResourceCellFillColor;
  } else {
    TResourceCaptionAreaVx* Area = ResourceCaptionArea();
    Base = Area ? Area->GetActualColor() : FixedColor();
  }
  return Global->AdjustNonworkingTimeBackColor(PlannerControl(), Base, BackColor, FontColor);
}

// These are snapshots of system colours: after a change of the system scheme they stay as they
// were until this runs again. SetCellCanvasParams reads the two selection colours for current and
// selected cells.
void TCustomPlannerViewVx::SetPaintColors() {
  TCustomSpreadGridVx::SetPaintColors();
  const TColor Face = CheckSysColor(clBtnFace);
  FResourceCellFillColor = ApproximateColor(Face, CheckSysColor(clWindow), 128);
  FSelectedFocusedCellColor = ApproximateColor(CheckSysColor(clHighlight), Face, 200);
  FSelectedUnfocusedCellColor = ApproximateColor(CheckSysColor(clBtnShadow), Face, 200);
  FSpanFrameColor = ChangeColorLuminance(CheckSysColor(clSkyBlue), 85);
}

// The casts hold only if DrawArgs came from GetCellDrawArgs for the same CellType. The switch has
// no default branch, so a new kind of cell would paint nothing until it gets a case here.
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

// This and the similar methods below ask for the style at each cell and keep no pointer to it, so
// another style takes effect with the next paint.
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

// DrawDayNamesCell does not call this method or DrawDayNamesCellFore itself; it gives the whole
// cell to the style. These two pass on the background and the foreground alone, with the same
// arguments.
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

namespace vx {

// ---------------------------------------------------------------------------
// The pipeline

void TCustomPlannerViewVx::GetCellType(Integer, Integer, TPlannerViewCellTypeVx&, Integer&, Integer&) {}

void TCustomPlannerViewVx::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State) {
  // The canvas as the grid would set it, for handlers that paint themselves.
  SetCellCanvasParams(ACol, ARow, ARect, State);
  // The base GetCellType leaves its arguments untouched, so a cell nobody classifies keeps this
  // kind, for which nothing is filled in and nothing is drawn by default.
  TPlannerViewCellTypeVx CellType = pctTopGridLineCellVx;
  Integer LocalCol = 0, LocalRow = 0;
  GetCellType(ACol, ARow, CellType, LocalCol, LocalRow);
  TPlannerViewCellDrawArgsVx* Args = GetCellDrawArgs(CellType);
  // State goes in by reference, and the data cell filler may add gdSelected to it. The handler and
  // the default painting below both see the extended state.
  GetDrawCellParams(ACol, ARow, ARect, State, CellType, LocalCol, LocalRow, Args);
  bool Processed = false;
  // The handler gets the same argument object that the default painting reads. It can change a
  // text or colour and leave Processed false to have the cell drawn with the change, or set it to
  // true to keep the default painting out.
  if (FOnDrawCell) FOnDrawCell(this, ACol, ARow, ARect, State, CellType, LocalCol, LocalRow, Args, Processed);
  if (!Processed) DefaultDrawPlannerViewCell(ACol, ARow, ARect, State, CellType, Args);
}

// A view without a planner control highlights nothing.
bool TCustomPlannerViewVx::HighlightsToday() {
  TPlannerControlVx* Control = PlannerControl();
  return Control && Control->Options().Contains(pvoHighlightTodayVx);
}

// The font is spread over separate fields, so a handler can change the name, size or style for one
// cell without editing the view's or the area's font.
void TCustomPlannerViewVx::SetArgsFont(TPlannerViewCellDrawArgsVx* DrawArgs, TFont* Font) {
  DrawArgs->FontColor = Font->Color();
  DrawArgs->FontName = Font->Name();
  DrawArgs->FontSize = Font->Size();
  DrawArgs->FontStyle = Font->Style();
}

void TCustomPlannerViewVx::GetDrawCellParams(Integer ACol, Integer ARow, const TRect&, TGridDrawState& State,
                                             TPlannerViewCellTypeVx CellType, Integer, Integer,
                                             TPlannerViewCellDrawArgsVx* DrawArgs) {
  // Value is set before the switch because GetTimeCellDrawParams reads the time from it. Cells
  // beyond the array's columns or rows have no cell object to ask and get an empty Variant.
  DrawArgs->Value = ACol < ArrayColCount() && ARow < ArrayRowCount() ? GetCell(ACol, ARow)->Value() : Variant();
  DrawArgs->Text.clear();
  DrawArgs->Alignment = taLeftJustify;
  DrawArgs->Layout = tlTop;
  DrawArgs->WordWrap = false;
  DrawArgs->Orientation = tohHorizontal;
  DrawArgs->HorzMargin = 0;
  DrawArgs->VertMargin = 0;
  // The view's font and colour are only the starting point; captions, day names and hours replace
  // them with those of their area. Without this reset, a cell would show the values left by the
  // one painted before it.
  SetArgsFont(DrawArgs, Font());
  DrawArgs->BackColor = Color();
  DrawArgs->WorkTime = stUndefinedVx;
  DrawArgs->Resource = nullptr;
  DrawArgs->HighlightToday = HighlightsToday();
  // Only the date part is compared, so a cell at 14:30 today counts as today.
  DrawArgs->TodayDate = DateOf(CellToDateTime(ACol, ARow)) == Date() ? sbTrueVx : sbFalseVx;
  switch (CellType) {
    case pctTopLeftCellVx: GetTopLeftCellDrawParams(ACol, ARow, State, DrawArgs); break;
    case pctDataCellVx: GetDataCellDrawParams(ACol, ARow, State, DrawArgs); break;
    case pctAlldayDataCellVx: GetAlldayDataCellDrawParams(ACol, ARow, State, DrawArgs); break;
    case pctResourceCaptionCellVx: GetResourceCaptionCellDrawParams(ACol, ARow, State, DrawArgs); break;
    case pctInterResourceSpaceVx: GetInterResourceCellDrawParams(ACol, ARow, State, DrawArgs); break;
    case pctDayNameCellVx:
      GetDayNamesCellDrawParams(ACol, ARow, State, static_cast<TPlannerViewDayNamesCellDrawArgsVx*>(DrawArgs));
      break;
    case pctDateBarVx: GetDateBarDrawParams(ACol, ARow, State, DrawArgs); break;
    case pctDateCellVx: GetDateCellDrawParams(ACol, ARow, State, DrawArgs); break;
    case pctTimeCellVx:
      GetTimeCellDrawParams(ACol, ARow, State, static_cast<TPlannerViewTimeCellDrawArgsVx*>(DrawArgs));
      break;
    case pctWeekNoCellVx: GetWeekNoCellDrawParams(ACol, ARow, State, DrawArgs); break;
    case pctMonthNameCellVx: GetMonthNameCellDrawParams(ACol, ARow, State, DrawArgs); break;
    case pctTopGridLineCellVx: break;
  }
}

// ---------------------------------------------------------------------------
// Fillers of the cell kinds

void TCustomPlannerViewVx::GetTopLeftCellDrawParams(Integer, Integer, TGridDrawState&,
                                                    TPlannerViewCellDrawArgsVx* DrawArgs) {
  // The corner takes the colour of the surrounding control and falls back to the view's own when
  // there is none.
  TPlannerControlVx* Control = PlannerControl();
  DrawArgs->BackColor = Control ? Control->Color() : Color();
}

void TCustomPlannerViewVx::GetDataCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                                                 TPlannerViewCellDrawArgsVx* DrawArgs) {
  DrawArgs->Resource = GetResourceAtCell(ACol, ARow);
  const TDateTime T = CellToDateTime(ACol, ARow);
  // Both tests must pass: a time within working hours on a day off is not work time.
  DrawArgs->WorkTime = IsWorkingTime(T) && IsWorkingDay(T) ? sbTrueVx : sbFalseVx;
  const TPlannerViewSelectedRangeVx* Range = FSelectedRange.get();
  if (Range->IsEmpty()) return;
  // TDateTime is a floating-point number, so the cell's time is normalised before it is compared
  // with the bounds.
  const TDateTime At = NormalizeDateTime(T);
  // The range is half open. With half-hour cells and a selection from 9:00 to 10:00, the cells at
  // 9:00 and 9:30 are selected and the one at 10:00 is not. The resource must match too, or the
  // same hours would light up under each resource.
  if (At >= Range->FromDateTime() && At < Range->ToDateTime() && DrawArgs->Resource == Range->Resource())
    State.Include(gdSelected);
}

void TCustomPlannerViewVx::GetAlldayDataCellDrawParams(Integer, Integer, TGridDrawState&,
                                                       TPlannerViewCellDrawArgsVx* DrawArgs) {
  DrawArgs->BackColor = Color();
}

void TCustomPlannerViewVx::GetResourceCaptionCellDrawParams(Integer ACol, Integer ARow, TGridDrawState&,
                                                            TPlannerViewCellDrawArgsVx* DrawArgs) {
  TPlannerResourceVx* Resource = GetResourceAtCell(ACol, ARow);
  DrawArgs->Resource = Resource;
  // A view may have no caption area; the view's font and the fixed colour then stand in.
  TResourceCaptionAreaVx* Area = ResourceCaptionArea();
  SetArgsFont(DrawArgs, Area ? Area->Font() : Font());
  // A null resource is a normal case here: the caption reads as unassigned and takes the colour of
  // the area, not that of a resource.
  if (Resource) {
    DrawArgs->BackColor =
        Resource->Color() == clDefault ? ActualDrawStyle()->ResourceCellFillColor() : Resource->FaceColor();
    DrawArgs->Text = Resource->Name();
  } else {
    DrawArgs->BackColor = Area ? Area->GetActualColor() : FixedColor();
    DrawArgs->Text = VexorLanguageConsts()->PlannerResourceUnassignedVx();
  }
}

void TCustomPlannerViewVx::GetInterResourceCellDrawParams(Integer, Integer, TGridDrawState&,
                                                          TPlannerViewCellDrawArgsVx* DrawArgs) {
  DrawArgs->BackColor = Color();
}

void TCustomPlannerViewVx::GetDayNamesCellDrawParams(Integer ACol, Integer ARow, TGridDrawState&,
                                                     TPlannerViewDayNamesCellDrawArgsVx* DrawArgs) {
  DrawArgs->Resource = GetResourceAtCell(ACol, ARow);
  Integer DayNum = 0;
  // Fills both the day number and the caption text. The number then replaces the cell value set
  // earlier, so handlers find the day in Value.
  GetWeekDayNamesParams(ACol, ARow, DayNum, DrawArgs->Text);
  DrawArgs->Value = DayNum;
  DrawArgs->DrawMonthDay = DrawMonthDayWithWeekDayName();
  DrawArgs->DrawTopToDayLine = false;
  // Two digits, so the fifth of a month reads 05.
  DrawArgs->MonthDay = FormatDateTime("DD", CellToDateTime(ACol, ARow));
  DrawArgs->MonthDayFontStyle = TFontStyles{fsBold};
  // Unlike the caption area, this one is used without a null check: a view that reports day name
  // cells must have a day name area. The hours bar area in GetTimeCellDrawParams has the same
  // condition.
  TDayNameAreaVx* Area = DayNameArea();
  SetArgsFont(DrawArgs, Area->Font());
  DrawArgs->BackColor = Area->GetActualColor();
}

void TCustomPlannerViewVx::GetTimeCellDrawParams(Integer, Integer, TGridDrawState&,
                                                 TPlannerViewTimeCellDrawArgsVx* DrawArgs) {
  // An empty value counts as time 0, which is midnight.
  const TDateTime Time = VarIsNullOrEmpty(DrawArgs->Value) ? 0 : VarToDateTime(DrawArgs->Value);
  PlannerHourCellTextsVx(Time, FHoursFormat, DrawArgs->HoursStr, DrawArgs->MinutesStr);
  DrawArgs->Time = Time;
  DrawArgs->DrawTimeLine = HighlightsToday() && IsDrawCurrentTimeLineForCell(pctTimeCellVx);
  // The rectangle is worked out only when the line is to be drawn; otherwise an empty one
  // overwrites what an earlier cell left in the shared object.
  DrawArgs->DrawTimeRect = DrawArgs->DrawTimeLine ? GetCurrentTimeLineRect() : TRect();
  THoursBarAreaVx* Area = HoursBarArea();
  DrawArgs->BackColor = Area->GetActualColor();
  SetArgsFont(DrawArgs, Area->Font());
  // Both sizes come from FontSize, so SetArgsFont has to run first. With a view font of 8 the
  // default hours font is 12, and minutes get 12 * 2 / 3 = 8, the view's size again; a view font
  // of 9 gives 13 for hours and 26 / 3 = 8 for minutes.
  DrawArgs->HoursFontSize = DrawArgs->FontSize;
  DrawArgs->MinutesFontSize = DrawArgs->FontSize * 2 / 3;
}

// ---------------------------------------------------------------------------
// Canvas, paint

void TCustomPlannerViewVx::SetCellCanvasParams(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State) {
  // Frozen columns and rows count as data when a plan item is selected. With 3 fixed columns of
  // which 1 is frozen, the plain colours start at column 2, provided the row passes the same test;
  // headers before that go on to the normal path.
  TCanvas* C = Canvas();
  // A selected item takes the highlight: the cells stay plain.
  if (FSelectedPlanItem && ACol >= FixedColCount() - FrozenColCount() && ARow >= FixedRowCount() - FrozenRowCount()) {
    C->Font()->SetColor(Font()->Color());
    C->Brush()->SetColor(Color());
    return;
  }
  // The base sets its colours first, and the selection colours below replace them; in the other
  // order they would be lost.
  TCustomSpreadGridVx::SetCellCanvasParams(ACol, ARow, ARect, State);
  // The current cell is tested first, since it can be selected as well. It takes its focus from
  // gdFocused in State, while the other selected cells ask the view itself, because that flag goes
  // with the current cell.
  if (State.Contains(gdCurrent)) {
    C->Font()->SetColor(CheckSysColor(clWindowText));
    C->Brush()->SetColor(State.Contains(gdFocused) ? FSelectedFocusedCellColor : FSelectedUnfocusedCellColor);
  } else if (State.Contains(gdSelected)) {
    C->Font()->SetColor(CheckSysColor(clWindowText));
    C->Brush()->SetColor(HasFocus() ? FSelectedFocusedCellColor : FSelectedUnfocusedCellColor);
  }
}

// Span items are painted after the cells, which would otherwise cover them.
void TCustomPlannerViewVx::Paint() {
  TCustomSpreadGridVx::Paint();
  PaintSpanItems();
}

}  // namespace vx
