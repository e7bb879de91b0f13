// The planner draw style: the derived colours and the painters of every
// kind of planner cell.

#include <algorithm>

#include "planner/PlannersVx.h"
#include "platform/rtl/Math.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Messages.h"

namespace vx {

// Paints planner cells from argument records that carry the text, fonts and colours, and derives
// the shared colours from the system palette and the chosen today colour. A painter generally
// works in layers: background, then today's marks, then text, so the order of calls decides what
// stays visible. Canvas settings carry over from one step to the next: the today strip reads the
// brush left by the background step, and text is measured with the font set just before. The style
// keeps no data about single cells, merely its colour settings and some computed colours. Changing
// a colour setting posts a theme change message so that what is on screen can follow.
VX_IMPLEMENT_CLASS(TPlannerDrawStyleVx)

namespace {

// Today's marks when nobody chose a colour: orange.
constexpr TColor DefaultTodayColor = static_cast<TColor>(0x000089EB);  // RGB(235, 137, 0)

// Strips are the cell's colour moved halfway towards the today colour.
TColor TowardsToday(TColor BrushColor, TColor TodayColor) { return ApproximateColor(BrushColor, TodayColor, 128); }

// TodayDate has more than two states; an undecided value does not count as today.
bool IsToday(const TPlannerViewCellDrawArgsVx* A) { return A->TodayDate == sbTrueVx; }

// The global style's today colour; some marks follow it even where a
// control has a style of its own.
TColor GlobalTodayColor(TPlannerDrawStyleVx* Self) {
  // If there is no global style, the calling style supplies the colour itself, so the result does
  // not depend on the global one being set.
  TPlannerDrawStyleVx* Global = PlannerDrawStyleVx();
  return (Global ? Global : Self)->GetActlTodayFrameColor();
}

// With WithColor false the canvas keeps the font colour it already has. DrawTimeCell uses this
// because it sets the colour itself.
void SetFontFromArgs(TCanvas* Canvas, const TPlannerViewCellDrawArgsVx* A, bool WithColor) {
  TFont* F = Canvas->Font();
  F->SetName(A->FontName);
  F->SetSize(A->FontSize);
  F->SetStyle(A->FontStyle);
  if (WithColor) F->SetColor(CheckSysColor(A->FontColor));
}

// Prepares the canvas but paints nothing. The caller fills the cell, or lets the text routine do
// so.
void SetFontAndBrush(TCanvas* Canvas, const TPlannerViewCellDrawArgsVx* A) {
  SetFontFromArgs(Canvas, A, true);
  Canvas->Brush()->SetColor(CheckSysColor(A->BackColor));
}

// The brush keeps Color afterwards, and the today strip drawn after a background relies on that.
void FillWith(TCanvas* Canvas, const TRect& R, TColor Color) {
  Canvas->Brush()->SetColor(Color);
  Canvas->FillRect(R);
}

// A strip of the cell in the brush colour moved towards TodayColor; the
// brush is left as it was.
void TodayStrip(TCanvas* Canvas, const TRect& Strip, TColor TodayColor) {
  // Read before FillWith replaces it. The caller must have the cell's background colour in the
  // brush at this point, or the strip is mixed from the wrong colour.
  const TColor Brush = Canvas->Brush()->Color();
  FillWith(Canvas, Strip, TowardsToday(Brush, TodayColor));
  Canvas->Brush()->SetColor(Brush);
}

void Line(TCanvas* Canvas, TColor Color, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  Canvas->Pen()->SetColor(Color);
  // LineTo leaves out the end point, so a line from Left to Right covers Left to Right - 1, the
  // same columns a filled rectangle does. The pen colour stays changed.
  Canvas->MoveTo(X1, Y1);
  Canvas->LineTo(X2, Y2);
}

// Fixes the remaining text options in one place for the painters below. With Fill true the text
// routine also paints the background, so such callers need no FillRect.
void WriteArgsText(TCanvas* Canvas, const TRect& R, bool Fill, Integer DX, Integer DY, const String& Text,
                   TAlignment Alignment, TTextLayout Layout, bool WordWrap) {
  WriteTextVx(Canvas, R, Fill, DX, DY, Text, Alignment, Layout, WordWrap, false, 0, 0, false, true);
}

}  // namespace

// ---------------------------------------------------------------------------
// Colours

void TPlannerDrawStyleVx::SetNonworkingTimeBackColor(TColor Value) {
  // An unchanged value returns early, since the message below would cause needless repainting.
  if (FNonworkingTimeBackColor == Value) return;
  FNonworkingTimeBackColor = Value;
  // The style has no list of the controls that use it, so it posts a theme change and leaves the
  // refresh to whoever handles that message.
  CheckPostApplicationMessage(WM_THEMECHANGED, 0, 0);
}

// Assigning clDefault gives the choice back to the built-in orange, which GetActlTodayFrameColor
// puts in when the colour is needed.
void TPlannerDrawStyleVx::SetTodayFrameColor(TColor Value) {
  if (FTodayFrameColor == Value) return;
  FTodayFrameColor = Value;
  CheckPostApplicationMessage(WM_THEMECHANGED, 0, 0);
}

// Painters use this and not the raw property, because clDefault is a marker and not a colour to
// mix with.
TColor TPlannerDrawStyleVx::GetActlTodayFrameColor() {
  const TColor C = GetTodayFrameColor();
  return C == clDefault ? DefaultTodayColor : C;
}

// Keeps the last result together with the two system colours it came from. If either has changed,
// for instance after a theme switch, the colour is mixed again, so no explicit reset is needed.
TColor TPlannerDrawStyleVx::GetResourceCellFillColor() {
  const TColor Face = CheckSysColor(clBtnFace), Window = CheckSysColor(clWindow);
  if (Face == FCachedResourceCellFillColor1 && Window == FCachedResourceCellFillColor2)
    return FCachedResourceCellFillColor;
  FCachedResourceCellFillColor1 = Face;
  FCachedResourceCellFillColor2 = Window;
  // Halfway between the two: a face channel of 240 and a window channel of 254 give about 247.
  FCachedResourceCellFillColor = ApproximateColor(Face, Window, 128);
  return FCachedResourceCellFillColor;
}

TColor TPlannerDrawStyleVx::GetEventNavBoxBorderColor() {
  // Derived from the resource cell's fill, so the border follows the system colours along with it.
  return ChangeColorLuminance(GetResourceCellFillColor(), 150);
}

TColor TPlannerDrawStyleVx::GetSelectedFocusedCellColor() {
  // Mixed anew on every call. As 128 is the halfway point, 200 lies beyond it, so the result is
  // closer to the button face than to the highlight and text stays readable on it.
  FCachedSelectedFocusedCellColor = ApproximateColor(clHighlight, clBtnFace, 200);
  return FCachedSelectedFocusedCellColor;
}

TColor TPlannerDrawStyleVx::GetSelectedUnfocusedCellColor() {
  // Uses the same weight as the focused colour but starts from the button shadow, so a selection
  // without focus loses the highlight tint.
  FSelectedUnfocusedCellColor = ApproximateColor(clBtnShadow, clBtnFace, 200);
  return FSelectedUnfocusedCellColor;
}

// Looks for a line colour in the custom style if one is active, otherwise in the system theme. If
// neither supplies one the result is clDefault, which callers must treat as no colour found.
TColor TPlannerDrawStyleVx::GetDarkLineColor() {
  TCustomStyleServices* S = StyleServices();
  TColor C = clNone;
  if (CustomStyleActive()) {
    // Two things must hold: the lookup succeeds and the colour is a real one. A style may answer
    // with clNone, and the method then goes on to its fallback.
    if (S->GetElementColor(S->GetElementDetails(tgGradientFixedCellNormal), ecBorderColor, C) && C != clNone)
      return C;
  } else if (ThemedSelectionEnabled()) {
    // The list view's item (part 1, normal state 1) and its edge fill colour.
    if (S->GetElementColor(TThemedElementDetails{teListView, 1, 1}, ecEdgeFillColor, C) && C != clNone) return C;
  }
  return clDefault;
}

TColor TPlannerDrawStyleVx::AdjustNonworkingTimeBackColor(TPlannerControlVx*, TColor BaseColor, TColor BackColor,
                                                          TColor) {
  // Halfway between the base and the background colour. The control and the last colour are not
  // used in this version of the calculation.
  return ApproximateColor(BaseColor, BackColor, 128);
}

// Returns the very font it was given, not a copy, so a caller that alters the result alters the
// base font.
TFont* TPlannerDrawStyleVx::GetDayNameAreaFont(TCustomPlannerViewVx*, TFont* BaseFont) { return BaseFont; }

void TPlannerDrawStyleVx::DrawNavigateButtonSign(TPlannerToolBoxVx*, TCanvas* Canvas, const TRect& ARect,
                                                 TEditButtonStateVx, TPlannerControlButtonKindVx ButtonKind, bool,
                                                 bool, Double ScaleFactor) {
  // The height starts at nine pixels times the scale and is then made odd. Scale 1 gives 9, scale
  // 1.5 gives 13 and scale 2 gives 18, reduced to 17.
  Integer N = static_cast<Integer>(Trunc(ScaleFactor * 9));
  // An odd height has a middle row, on which the tip of the triangle can sit with equal halves
  // above and below.
  if (N % 2 == 0) --N;
  // Half the height plus one, so a height of 9 gives a width of 5 and 17 gives 9.
  const Integer W = N / 2 + 1;
  // Centres the sign in the button: with a width of 5 in a button 20 wide, 7 pixels stay free on
  // the left and 8 on the right.
  const Integer L = ARect.Left + (ARect.Width() - W) / 2;
  const Integer T = ARect.Top + (ARect.Height() - N) / 2;
  DrawEquilateralTriangle(Canvas, TRect(L, T, L + W, T + N),
                          ButtonKind == pcbkPriorPeriodVx ? etdLeftVx : etdRightVx, cl3DDkShadow, cl3DDkShadow);
}

// ---------------------------------------------------------------------------
// Cells that are only filled

void TPlannerDrawStyleVx::DrawAlldayDataCell(TCustomPlannerViewVx*, TCanvas* Canvas, const TRect& ARect,
                                             TGridDrawState, TPlannerViewCellDrawArgsVx* DrawArgs) {
  // Such cells carry no text or today mark, so the argument's background colour is all that is
  // used.
  FillWith(Canvas, ARect, DrawArgs->BackColor);
}

void TPlannerDrawStyleVx::DrawTopLeftCell(TCustomPlannerViewVx*, TCanvas* Canvas, const TRect& ARect,
                                          TGridDrawState, TPlannerViewCellDrawArgsVx* DrawArgs) {
  FillWith(Canvas, ARect, DrawArgs->BackColor);
}

void TPlannerDrawStyleVx::DrawInterResourceCell(TCustomPlannerViewVx*, TCanvas* Canvas, const TRect& ARect,
                                                TGridDrawState, TPlannerViewCellDrawArgsVx* DrawArgs) {
  FillWith(Canvas, ARect, DrawArgs->BackColor);
}

void TPlannerDrawStyleVx::DrawDayNamesCellBack(TCustomPlannerViewVx*, TCanvas* Canvas, const TRect& ARect,
                                               TGridDrawState, TPlannerViewDayNamesCellDrawArgsVx* DrawArgs) {
  // Leaves the background colour in the brush, from which DrawWeekViewDayNamesCellBack then mixes
  // its today strip.
  FillWith(Canvas, ARect, DrawArgs->BackColor);
}

void TPlannerDrawStyleVx::DrawDataCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas, const TRect& ARect,
                                       TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs) {
  TColor Fill;
  // The first matching case wins, in the order fixed, current, selected, working time and the
  // rest. A cell that is both current and selected is therefore painted as current.
  if (State.Contains(gdFixed)) {
    Fill = PlannerView->Color();
  } else if (State.Contains(gdCurrent)) {
    // The current cell: only the focus flag of the state counts.
    Canvas->Font()->SetColor(PlannerView->Font()->Color());
    Fill = State.Contains(gdFocused) ? GetSelectedFocusedCellColor() : GetSelectedUnfocusedCellColor();
  } else if (State.Contains(gdSelected)) {
    // Other selected cells do not take their focus from the state flags, so the view itself is
    // asked. The whole selection thus changes colour together when the view loses focus.
    Fill = PlannerView->HasFocus() ? GetSelectedFocusedCellColor() : GetSelectedUnfocusedCellColor();
  } else if (DrawArgs->WorkTime == sbTrueVx) {
    // The value must be exactly true; a cell whose working time is undecided is painted as
    // nonworking.
    Fill = PlannerView->Color();
  } else {
    // The view decides this colour, since it can depend on the resource. The argument colours are
    // passed along as the basis.
    Fill = PlannerView->GetResourceNonworkingTimeBackColor(DrawArgs->Resource, DrawArgs->BackColor,
                                                           DrawArgs->FontColor);
  }
  FillWith(Canvas, ARect, Fill);
}

// ---------------------------------------------------------------------------
// Captions and names

void TPlannerDrawStyleVx::DrawResourceCaptionCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas,
                                                  const TRect& ARect, TGridDrawState,
                                                  TPlannerViewCellDrawArgsVx* DrawArgs) {
  SetFontFromArgs(Canvas, DrawArgs, true);
  Canvas->Brush()->SetColor(DrawArgs->BackColor);
  // The text goes through the view's own routine. Fill is true, so the background is painted in
  // the same step with the brush set above.
  PlannerView->WriteCellText(Canvas, ARect, true, 0, 0, DrawArgs->Text, taCenter, tlCenter, DrawArgs->WordWrap,
                             false, 0, 0, true);
}

// Background and foreground are separate steps, so the week view can reuse both and put its today
// marks between them.
void TPlannerDrawStyleVx::DrawDayNamesCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas, const TRect& ARect,
                                           TGridDrawState State, TPlannerViewDayNamesCellDrawArgsVx* DrawArgs) {
  DrawDayNamesCellBack(PlannerView, Canvas, ARect, State, DrawArgs);
  DrawDayNamesCellFore(PlannerView, Canvas, ARect, State, DrawArgs);
}

void TPlannerDrawStyleVx::DrawDayNamesCellFore(TCustomPlannerViewVx*, TCanvas* Canvas, const TRect& ARect,
                                               TGridDrawState, TPlannerViewDayNamesCellDrawArgsVx* DrawArgs) {
  Canvas->Brush()->SetColor(DrawArgs->BackColor);
  SetFontFromArgs(Canvas, DrawArgs, true);
  // Fill is false here because the background step has already painted the cell, and filling again
  // would wipe out today's strip.
  WriteArgsText(Canvas, ARect, false, 0, 0, DrawArgs->Text, taCenter, tlCenter, false);
  if (DrawArgs->DrawMonthDay) {
    // The day number keeps the name and size of the main font and changes the style alone. It is
    // written after the name, in the top left corner with a margin of 2.
    Canvas->Font()->SetStyle(DrawArgs->MonthDayFontStyle);
    WriteArgsText(Canvas, ARect, false, 2, 2, DrawArgs->MonthDay, taLeftJustify, tlTop, false);
  }
}

void TPlannerDrawStyleVx::DrawWeekViewDayNamesCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas,
                                                   const TRect& ARect, TGridDrawState State,
                                                   TPlannerViewDayNamesCellDrawArgsVx* DrawArgs) {
  DrawWeekViewDayNamesCellBack(PlannerView, Canvas, ARect, State, DrawArgs);
  DrawWeekViewDayNamesCellFore(PlannerView, Canvas, ARect, State, DrawArgs);
}

void TPlannerDrawStyleVx::DrawWeekViewDayNamesCellBack(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas,
                                                       const TRect& ARect, TGridDrawState State,
                                                       TPlannerViewDayNamesCellDrawArgsVx* DrawArgs) {
  DrawDayNamesCellBack(PlannerView, Canvas, ARect, State, DrawArgs);
  // Both conditions are needed: the cell is today's, and the view wants today highlighted.
  if (!IsToday(DrawArgs) || !DrawArgs->HighlightToday) return;
  Integer Top = ARect.Top;
  // The line takes the first row and moves the strip down by one. With a top of 10 the line is on
  // row 10 and the strip on rows 11 to 13; without the line the strip is on rows 10 to 12.
  if (DrawArgs->DrawTopToDayLine) {
    Line(Canvas, GetActlTodayFrameColor(), ARect.Left, Top, ARect.Right, Top);
    ++Top;
  }
  // The brush still holds the colour the background step used, which the strip needs. The strip
  // takes the global style's today colour, the line above it this style's own.
  TodayStrip(Canvas, TRect(ARect.Left, Top, ARect.Right, Top + 3), GlobalTodayColor(this));
}

void TPlannerDrawStyleVx::DrawWeekViewDayNamesCellFore(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas,
                                                       const TRect& ARect, TGridDrawState State,
                                                       TPlannerViewDayNamesCellDrawArgsVx* DrawArgs) {
  DrawDayNamesCellFore(PlannerView, Canvas, ARect, State, DrawArgs);
}

// ---------------------------------------------------------------------------
// The hour cell

void TPlannerDrawStyleVx::DrawTimeCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas, const TRect& ARect,
                                       TGridDrawState, TPlannerViewTimeCellDrawArgsVx* DrawArgs) {
  // The border between hours and minutes lies five pixels right of the middle, which gives the
  // larger hour digits more room. A cell from 0 to 60 is split at 35.
  const Integer Split = (ARect.Left + ARect.Right) / 2 + 5;
  TRect HoursRect = ARect, MinutesRect = ARect;
  HoursRect.Right = Split;
  MinutesRect.Left = Split;
  Canvas->Brush()->SetColor(DrawArgs->BackColor);
  Canvas->Font()->SetColor(DrawArgs->FontColor);
  SetFontFromArgs(Canvas, DrawArgs, false);
  Canvas->FillRect(ARect);
  // The time line is drawn after the fill and before the text, so the digits stay on top of it.
  if (DrawArgs->DrawTimeLine) {
    const TRect LineRect = PlannerView->GetCurrentTimeLineRect();
    // Written back into the arguments even when the line does not touch this cell, so the caller
    // can see where it lies.
    DrawArgs->DrawTimeRect = LineRect;
    // The line can be empty or lie in another row. It is drawn when it meets this cell, which is
    // also passed along as the second rectangle.
    if (!LineRect.IsEmpty() && RectsIntersected(LineRect, ARect)) PlannerView->DrawCurTimeLineRect(LineRect, ARect);
  }
  Canvas->Font()->SetSize(DrawArgs->MinutesFontSize);
  Canvas->Font()->SetColor(CheckSysColor(DrawArgs->FontColor));
  WriteArgsText(Canvas, MinutesRect, false, 0, 2, DrawArgs->MinutesStr, taLeftJustify, tlTop, false);
  // The height depends on the font currently set, so it is measured while the minutes size is
  // active, before the hours size replaces it.
  const Integer MinutesHeight = Canvas->TextHeight("Wg");
  Canvas->Font()->SetSize(DrawArgs->HoursFontSize);
  const Integer HoursHeight = Canvas->TextHeight("Wg");
  // The hours stand beside the minutes when both fit, else in the middle.
  TTextLayout Layout = tlCenter;
  // With minutes 10 high and hours 20, a cell of 40 moves the hours down by 10 and aligns them to
  // the top. A cell of 30 fails the strict comparison, and the hours are centred over its full
  // height.
  if (MinutesHeight + HoursHeight < ARect.Height()) {
    HoursRect.Top += MinutesHeight;
    Layout = tlTop;
  }
  // The hours are aligned to the right and the minutes to the left of the same split, so they meet
  // there and read as one time.
  WriteArgsText(Canvas, HoursRect, false, 0, 0, DrawArgs->HoursStr, taRightJustify, Layout, false);
}

// ---------------------------------------------------------------------------
// Month and year views

void TPlannerDrawStyleVx::DrawMonthViewDataCell(TCustomPlannerViewVx*, TCanvas* Canvas, const TRect& ARect,
                                                TGridDrawState, TPlannerViewCellDrawArgsVx* DrawArgs) {
  // Sets the brush as well as the font; the fill and the today strip that follow both work from
  // that brush.
  SetFontAndBrush(Canvas, DrawArgs);
  Canvas->FillRect(ARect);
  // Today is marked whatever HighlightToday says.
  if (IsToday(DrawArgs))
    TodayStrip(Canvas, TRect(ARect.Left, ARect.Top, ARect.Right, ARect.Top + 3), GlobalTodayColor(this));
  // Written last and without filling, so the strip underneath remains visible around the text.
  WriteArgsText(Canvas, ARect, false, DrawArgs->HorzMargin, DrawArgs->VertMargin, DrawArgs->Text,
                DrawArgs->Alignment, DrawArgs->Layout, DrawArgs->WordWrap);
}

void TPlannerDrawStyleVx::DrawMonthViewWeekNoCell(TCustomPlannerViewVx*, TCanvas* Canvas, const TRect& ARect,
                                                  TGridDrawState, TPlannerViewCellDrawArgsVx* DrawArgs) {
  // The font colour is not taken from the arguments here; the text appears in whatever colour the
  // canvas already has.
  SetFontFromArgs(Canvas, DrawArgs, false);
  Canvas->Brush()->SetColor(DrawArgs->BackColor);
  WriteTextVerticalVx(Canvas, ARect, true, 0, 0, DrawArgs->Text, taCenter, tlCenter, false, false);
}

void TPlannerDrawStyleVx::DrawYearViewMonthNameCell(TCustomPlannerViewVx*, TCanvas* Canvas, const TRect& ARect,
                                                    TGridDrawState, TPlannerViewCellDrawArgsVx* DrawArgs) {
  SetFontFromArgs(Canvas, DrawArgs, false);
  Canvas->Brush()->SetColor(DrawArgs->BackColor);
  // The text routine fills the cell with the brush before writing, which is why no separate fill
  // is needed.
  WriteArgsText(Canvas, ARect, true, DrawArgs->HorzMargin, DrawArgs->VertMargin, DrawArgs->Text,
                DrawArgs->Alignment, DrawArgs->Layout, DrawArgs->WordWrap);
}

// ---------------------------------------------------------------------------
// Timelines and dayslines

void TPlannerDrawStyleVx::DrawVertTimelineViewTimeGroupCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas,
                                                            const TRect& ARect, TGridDrawState,
                                                            TPlannerViewCellDrawArgsVx* DrawArgs) {
  // The cell is filled separately and the text written without fill, because the today marks have
  // to go between the two.
  SetFontAndBrush(Canvas, DrawArgs);
  Canvas->FillRect(ARect);
  if (IsToday(DrawArgs) && DrawArgs->HighlightToday) {
    // The mark runs down the left edge: one column of the pure colour, then a strip two columns
    // wide from Left + 1, as the right edge is not included.
    Line(Canvas, GetActlTodayFrameColor(), ARect.Left, ARect.Top, ARect.Left, ARect.Bottom);
    TodayStrip(Canvas, TRect(ARect.Left + 1, ARect.Top, ARect.Left + 3, ARect.Bottom), GlobalTodayColor(this));
  }
  // The caption stays in sight while the group scrolls.
  TRect TextRect = ARect;
  // The caption is centred in the part of the group between the fixed rows and the trailing area.
  // A group from 0 to 500 with bounds 40 and 300 gets its text centred around 170, not 250.
  TextRect.Top = std::max(TextRect.Top, PlannerView->VertAxis()->FixedBoundary());
  TextRect.Bottom = std::min(TextRect.Bottom, PlannerView->VertAxis()->ContraStart());
  WriteTextVerticalVx(Canvas, TextRect, false, 0, 0, DrawArgs->Text, taCenter, tlCenter, false, false);
}

void TPlannerDrawStyleVx::DrawVertTimelineViewTimeDayCell(TCustomPlannerViewVx*, TCanvas* Canvas,
                                                          const TRect& ARect, TGridDrawState,
                                                          TPlannerViewCellDrawArgsVx* DrawArgs) {
  SetFontAndBrush(Canvas, DrawArgs);
  // The left margin is half the width of a zero, so it grows with the font. It is measured after
  // the font is set in the line above.
  WriteArgsText(Canvas, ARect, true, Canvas->TextWidth("0") / 2, 2, DrawArgs->Text, taLeftJustify, tlTop, false);
}

void TPlannerDrawStyleVx::DrawVertDayslineViewDateCell(TCustomPlannerViewVx*, TCanvas* Canvas, const TRect& ARect,
                                                       TGridDrawState, TPlannerViewCellDrawArgsVx* DrawArgs) {
  SetFontAndBrush(Canvas, DrawArgs);
  Canvas->FillRect(ARect);
  // Same layout as the vertical time group, but the strip is three columns wide, from Left + 1 to
  // Left + 3, and the line takes the global today colour too.
  if (IsToday(DrawArgs) && DrawArgs->HighlightToday) {
    Line(Canvas, GlobalTodayColor(this), ARect.Left, ARect.Top, ARect.Left, ARect.Bottom);
    TodayStrip(Canvas, TRect(ARect.Left + 1, ARect.Top, ARect.Left + 4, ARect.Bottom), GlobalTodayColor(this));
  }
  WriteArgsText(Canvas, ARect, false, DrawArgs->HorzMargin, DrawArgs->VertMargin, DrawArgs->Text,
                DrawArgs->Alignment, DrawArgs->Layout, false);
}

void TPlannerDrawStyleVx::DrawHorzTimelineViewTimeGroupCell(TCustomPlannerViewVx* PlannerView, TCanvas* Canvas,
                                                            const TRect& ARect, TGridDrawState,
                                                            TPlannerViewCellDrawArgsVx* DrawArgs) {
  SetFontAndBrush(Canvas, DrawArgs);
  Canvas->FillRect(ARect);
  // The mark lies along the top edge, two rows high and without a separate line. It uses this
  // style's own today colour.
  if (IsToday(DrawArgs) && DrawArgs->HighlightToday)
    TodayStrip(Canvas, TRect(ARect.Left, ARect.Top, ARect.Right, ARect.Top + 2), GetActlTodayFrameColor());
  TRect TextRect = ARect;
  // The horizontal counterpart of the clipping in the vertical group: the caption is centred in
  // the part between the fixed columns and the trailing area, while the background above still
  // covers the whole cell.
  TextRect.Left = std::max(TextRect.Left, PlannerView->HorzAxis()->FixedBoundary());
  TextRect.Right = std::min(TextRect.Right, PlannerView->HorzAxis()->ContraStart());
  WriteArgsText(Canvas, TextRect, false, 0, 2, DrawArgs->Text, taCenter, tlTop, false);
}

void TPlannerDrawStyleVx::DrawHorzDayslineViewDateCell(TCustomPlannerViewVx*, TCanvas* Canvas, const TRect& ARect,
                                                       TGridDrawState, TPlannerViewCellDrawArgsVx* DrawArgs) {
  SetFontAndBrush(Canvas, DrawArgs);
  Canvas->FillRect(ARect);
  if (IsToday(DrawArgs) && DrawArgs->HighlightToday)
    TodayStrip(Canvas, TRect(ARect.Left, ARect.Top, ARect.Right, ARect.Top + 3), GetActlTodayFrameColor());
  // Word wrap is switched off whatever the arguments say, so a long date stays on one line.
  WriteArgsText(Canvas, ARect, false, DrawArgs->HorzMargin, DrawArgs->VertMargin, DrawArgs->Text,
                DrawArgs->Alignment, DrawArgs->Layout, false);
}

}  // namespace vx
