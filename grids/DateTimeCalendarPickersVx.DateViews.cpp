// The pages of the calendar picker: the base page and the decades, years,
// months and days pages.

#include <cmath>

#include "grids/DateTimeCalendarPickersVx.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/win/Windows.h"

namespace vx {

// Each page is a small grid whose cells are worked out from one date, the page's own FDate, which
// the picker sets through SetDateTime. Drawing turns a cell position into a text and a state, and
// TryDateFromCell turns a clicked cell back into a date. Clicks and arrow keys do not change the
// page directly: they hand a date to the picker, which stores it and passes it back to the page. A
// further click or the Return key moves along the picker's page list to a finer page, and past its
// end reports the date as chosen. Colours are copied from the picker before each paint. The days
// page also caches its first date and 42 day records, which DateChanged must refresh.
VX_IMPLEMENT_CLASS(TCustomCalendarViewPaintBufferVx)
VX_IMPLEMENT_CLASS(TDaysCalendarViewDayInfoItem)
VX_IMPLEMENT_CLASS(TCustomCalendarViewVx)
VX_IMPLEMENT_CLASS(TDecadesCalendarViewVx)
VX_IMPLEMENT_CLASS(TYearsCalendarViewVx)
VX_IMPLEMENT_CLASS(TMonthsCalendarViewVx)
VX_IMPLEMENT_CLASS(TDaysCalendarViewVx)

namespace {

Integer YearOfDate(TDateTime D) { return YearOf(D); }

// Floor division, so that the pages of years before 1 would still line up.
Integer DivFloor(Integer A, Integer B) { return A >= 0 ? A / B : -((-A + B - 1) / B); }

// The date with another year, month and day, its time kept; false when
// that date does not exist.
bool TryRecodeDate(TDateTime D, Integer Year, Integer Month, Integer Day, TDateTime& Result) {
  // Checked before the casts to Word, which would wrap a negative year to a large positive one.
  // Such years do come in: in year 5 the first cell of the decades page asks for 5 + 0 - 10 = -5.
  if (Year < 1 || Year > 9999) return false;
  TDateTime NewDate = 0;
  // A local takes the encoded date so that Result stays untouched on failure; callers put their
  // fallback there first. A day the month lacks is refused, such as 29 February in 2023.
  if (!TryEncodeDate(static_cast<Word>(Year), static_cast<Word>(Month), static_cast<Word>(Day), NewDate))
    return false;
  Result = NewDate;
  // The encoded date stands at midnight, so the time of day is carried over from D.
  ReplaceTime(Result, D);
  return true;
}

}  // namespace

// Counts months from year 0, adds the step and splits the sum again, so that year borders need no
// special case. January 2024 less one month is 24288 - 1 = 24287, which gives year 2023 and month
// 24287 - 24276 + 1 = 12. On failure Result is the date passed in, and callers may use it without
// looking at the return value.
bool TryIncMonthVx(TDateTime ADateTime, Integer Months, TDateTime& Result) {
  Word Y, M, D;
  DecodeDate(ADateTime, Y, M, D);
  const Integer Total = static_cast<Integer>(Y) * 12 + (M - 1) + Months;
  const Integer NewYear = DivFloor(Total, 12);
  const Integer NewMonth = Total - NewYear * 12 + 1;
  // Must precede DaysInAMonth, whose arguments are cast to Word.
  if (NewYear < 1 || NewYear > 9999) {
    Result = ADateTime;
    return false;
  }
  const Integer Days = DaysInAMonth(static_cast<Word>(NewYear), static_cast<Word>(NewMonth));
  // The day is cut to the length of the new month: 31 January 2024 plus one month becomes 29
  // February 2024.
  const bool Ok = TryRecodeDate(ADateTime, NewYear, NewMonth, std::min<Integer>(D, Days), Result);
  if (!Ok) Result = ADateTime;
  return Ok;
}

// Going through months brings the same range check and day cut: 29 February 2024 plus one year is
// 28 February 2025.
bool TryIncYearVx(TDateTime ADateTime, Integer Years, TDateTime& Result) {
  return TryIncMonthVx(ADateTime, 12 * Years, Result);
}

// ---------------------------------------------------------------------------
// Base page

TCustomCalendarViewVx::TCustomCalendarViewVx(TDateTimeCalendarPickerVx* ACalendar)
    : TCustomGridVx(ACalendar), FCalendar(ACalendar) {
  SetOptions(TGridOptionsVx{goDrawFocusSelectedVx});
  SetParentFont(true);
  SetBorderStyle(bsNone);
  // The cells are sized to share out the client area, so there is nothing to scroll to.
  HorzScrollBar()->SetVisibleMode(sbNeverShowVx);
  VertScrollBar()->SetVisibleMode(sbNeverShowVx);
  // The focus stays with the picker, which calls KeyDown of the current page itself.
  SetTabStop(false);
  FPaintBuffer = std::make_unique<TCustomCalendarViewPaintBufferVx>();
}

TCustomCalendarViewVx::~TCustomCalendarViewVx() = default;

// The totals include the fixed cells: the days page asks for 8 by 7 with one fixed column and row,
// which leaves 7 by 6 cells for days.
void TCustomCalendarViewVx::SetGridCells(Integer ACols, Integer ARows, Integer AFixedCols, Integer AFixedRows) {
  SetFixedColCount(AFixedCols);
  SetFixedRowCount(AFixedRows);
  SetColCount(ACols);
  SetRowCount(ARows);
}

// Changes this page alone and does not report back to the picker, so the picker can call it
// without a loop. An equal date returns before DateChanged; code that needs a refresh for the same
// date must call DateChanged itself.
void TCustomCalendarViewVx::SetDateTime(TDateTime Value) {
  if (Value == FDate) return;
  FDate = Value;
  DateChanged();
}

// Enough for pages that work out their cells while drawing. A page that caches anything derived
// from the date has to override this and renew it.
void TCustomCalendarViewVx::DateChanged() { Invalidate(); }

// The picker calls this after it shows a page. Noting where the pointer already rests lets
// MouseMove tell a real movement from a message sent because a window appeared under a still
// pointer.
void TCustomCalendarViewVx::UpdateMousePos() {
  TPoint P;
  GetCursorPos(&P);
  FMousePos = ScreenToClient(P);
}

void TCustomCalendarViewVx::Resize() {
  TCustomGridVx::Resize();
  ResizeCells();
}

namespace {
// Lengths that share Total among Count cells, the first ones one pixel longer.
void ShareLengths(Integer Total, Integer Count, const std::function<void(Integer, Integer)>& Set, Integer First = 0) {
  // Guards the division by Count below.
  if (Count <= 0) return;
  // 200 pixels among 7 cells give Len 28 and Rest 4: four cells of 29 and three of 28, which fill
  // the 200 exactly.
  const Integer Len = Total / Count, Rest = Total % Count;
  for (Integer I = 0; I < Count; ++I) Set(First + I, Len + (I < Rest ? 1 : 0));
}
}  // namespace

// Does nothing until the window exists, since the client size is not settled before that. The days
// page replaces this method, because its first column takes its width from text.
void TCustomCalendarViewVx::ResizeCells() {
  if (!HandleAllocated()) return;
  ShareLengths(ClientWidth(), ColCount(), [this](Integer I, Integer L) { SetColWidths(I, L); });
  ShareLengths(ClientHeight(), RowCount(), [this](Integer I, Integer L) { SetRowHeights(I, L); });
}

// Leaves both arguments as the caller set them; the days page is the one here that measures
// itself.
void TCustomCalendarViewVx::GetAutoSizeData(Integer&, Integer&) {}

void TCustomCalendarViewVx::SetPaintBuffer() {
  // The picker's buffer has to be renewed from the draw style first, or the copy below would take
  // over colours of an earlier style.
  FCalendar->SetPaintBuffer();
  const TDateTimePickCalendarPaintBufferVx* B = FCalendar->PaintBuffer();
  TCustomCalendarViewPaintBufferVx* P = FPaintBuffer.get();
  P->HolidayFontColor = B->HolidayFontColor;
  P->HolidayOutsidePeriodFontColor = B->HolidayOutsidePeriodFontColor;
  P->HolidaySelectedFontColor = B->HolidaySelectedFontColor;
  P->HotTrackCellBrushColor = B->HotTrackCellBrushColor;
  P->HotTrackCellFontColor = B->HotTrackCellFontColor;
  P->InsideHorzFrameColor = B->InsideHorzFrameColor;
  P->InsideVertFrameColor = B->InsideVertFrameColor;
  P->NormalCellBrushColor = B->NormalCellBrushColor;
  P->NormalCellFontColor = B->NormalCellFontColor;
  P->OutsidePeriodCellFontColor = B->OutsidePeriod;
  P->SelectedCellBrushColor = B->SelectedCellBrushColor;
  P->SelectedCellFontColor = B->SelectedCellFontColor;
  P->TodayCellFrameColor = B->TodayCellFrameColor;
}

void TCustomCalendarViewVx::Paint() {
  // The cell drawing methods read FPaintBuffer, so it is filled before the grid starts to paint.
  SetPaintBuffer();
  TCustomGridVx::Paint();
}

// Selection wins over the hot state when a cell has both. Colours for holidays and for cells
// outside the period are not handled here; the callers set them afterwards.
void TCustomCalendarViewVx::SetCellCanvasColors(bool Hot, bool Selected) {
  TCanvas* C = Canvas();
  const TCustomCalendarViewPaintBufferVx* P = FPaintBuffer.get();
  C->Brush()->SetStyle(bsSolid);
  if (Selected) {
    C->Brush()->SetColor(P->SelectedCellBrushColor);
    C->Font()->SetColor(P->SelectedCellFontColor);
  } else if (Hot) {
    C->Brush()->SetColor(P->HotTrackCellBrushColor);
    C->Font()->SetColor(P->HotTrackCellFontColor);
  } else {
    C->Brush()->SetColor(P->NormalCellBrushColor);
    C->Font()->SetColor(P->NormalCellFontColor);
  }
}

// The highlight shows only while the mouse is in use. A key press switches the picker to keyboard
// input, and the cell under the resting pointer then loses its hot look.
bool TCustomCalendarViewVx::IsHotState(TGridDrawState AState) const {
  return AState.Contains(gdHotTrack) && FCalendar->InputMethod() == iimMouseVx;
}

void TCustomCalendarViewVx::WriteCellTextVx(const TRect& ARect, const String& Text) {
  WriteTextVx(Canvas(), ARect, false, 0, 0, Text, taCenter, tlCenter, true, false, 0, 0, false, true);
}

// Common drawing for the pages without fixed cells. The order matters: assigning the font also
// replaces its colour, so it comes before the state colours, and the colour for outside cells
// comes last to override them.
void TCustomCalendarViewVx::DrawPageCell(const TRect& ARect, TGridDrawState AState, const String& Text,
                                         bool Selected, bool Outside) {
  Canvas()->Font()->Assign(Font());
  const bool Hot = IsHotState(AState);
  SetCellCanvasColors(Hot, Selected);
  TCalendarViewDrawStateVx State;
  if (Selected) State.Include(cvdsSelectedVx);
  if (Hot) State.Include(cvdsHotTrackVx);
  DateTimeCalendarPickerDrawStyleVx()->DrawCalendarViewCellBackgraund(this, Canvas(), ARect, State);
  // This does not hide a selection on the decades and years pages, since the selected cell
  // contains the page's date and so lies within the period.
  if (Outside) Canvas()->Font()->SetColor(FPaintBuffer->OutsidePeriodCellFontColor);
  WriteCellTextVx(ARect, Text);
}

// These defaults describe a page without periods. Arrow keys do nothing, every date counts as in
// view, so the picker does not slide, and the next period is the same date, which the picker
// ignores as unchanged.
void TCustomCalendarViewVx::MoveToNextHorzDateTime(bool) {}
void TCustomCalendarViewVx::MoveToNextVertDateTime(bool) {}
void TCustomCalendarViewVx::DateSelectedInLastView() { FCalendar->DateSelectedInLastView(); }
bool TCustomCalendarViewVx::DateInViewRange(TDateTime) { return true; }
String TCustomCalendarViewVx::GetDateInfoText() { return "TCustomCalendarViewVx.GetDateInfoText"; }
TDateTime TCustomCalendarViewVx::GetNextPeriodDate(TDateTime ADateTime, bool) { return ADateTime; }
bool TCustomCalendarViewVx::ShowTodayInfo() { return true; }

// Sets the contract the overrides keep: ADateTime receives a usable date in either case, the
// page's own when the cell stands for none, and the result tells the two apart.
bool TCustomCalendarViewVx::TryDateFromCell(const TGridCoord&, TDateTime& ADateTime) {
  ADateTime = FDate;
  return false;
}

// The page leaves its own date alone here; the picker decides whether to slide and then sets it
// through SetDateTime.
void TCustomCalendarViewVx::MoveAnimated(TDateTime Value) { FCalendar->SetDateTimeAnimated(Value); }

// Steps along the picker's list, which runs from coarse to fine, so Forward means a finer page.
// Returns false at either end and for a page that is not listed. With year, month and day units
// the days page has index 3 of 4, so Forward gives 4 and false, which the callers take as the
// final choice.
bool TCustomCalendarViewVx::SelectNextView(bool Forward, bool Animated) {
  const TObjectListVx& L = FCalendar->CalendarViewList();
  const Integer I = L.IndexOf(this);
  if (I < 0) return false;
  const Integer J = Forward ? I + 1 : I - 1;
  if (J < 0 || J >= L.Count()) return false;
  FCalendar->SelectView(static_cast<TCustomCalendarViewVx*>(L.Items(J)), Forward, Animated);
  return true;
}

void TCustomCalendarViewVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  FCalendar->SetInputMethod(iimMouseVx);
  TCustomGridVx::MouseDown(Button, Shift, X, Y);
}

void TCustomCalendarViewVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // Windows also sends mouse moves when the pointer has not moved. Without this test such a
  // message would end keyboard input and bring the hot cell back.
  if (TPoint(X, Y) != FMousePos) {
    FMousePos = TPoint(X, Y);
    FCalendar->SetInputMethod(iimMouseVx);
  }
  TCustomGridVx::MouseMove(Shift, X, Y);
}

void TCustomCalendarViewVx::CellMouseDown(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                          const TRect& ACellRect, const TPoint& GridMousePos,
                                          const TPoint& CellMousePos) {
  TCustomGridVx::CellMouseDown(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
  TDateTime D = 0;
  // The press already stores the date, so the page opened by the click that follows starts from
  // the cell just pressed.
  if (Button == mbLeft && TryDateFromCell(Cell, D)) FCalendar->SetDateTime(D);
}

void TCustomCalendarViewVx::CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                           const TRect& ACellRect, const TPoint& GridMousePos,
                                           const TPoint& CellMousePos) {
  TCustomGridVx::CellMouseClick(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
  // With the flag off a click does no more than pick the date in CellMouseDown.
  if (!FSelectNextViewOnClick) return;
  // A left click on a fixed cell, a day name or week number, is ignored. The right button has no
  // such test and goes back to the coarser page from any cell.
  if (Button == mbLeft && Cell.X >= FixedColCount() && Cell.Y >= FixedRowCount()) {
    if (!SelectNextView(true, true)) DateSelectedInLastView();
  } else if (Button == mbRight) {
    SelectNextView(false, true);
  }
}

// Key is cleared to mark it as used. Keys not listed here keep their value, and so does
// Ctrl+Return on the coarsest page, where there is nothing to go back to.
void TCustomCalendarViewVx::KeyDown(Word& Key, TShiftState Shift) {
  switch (Key) {
    case VK_LEFT: MoveToNextHorzDateTime(false); break;
    case VK_RIGHT: MoveToNextHorzDateTime(true); break;
    case VK_UP: MoveToNextVertDateTime(false); break;
    case VK_DOWN: MoveToNextVertDateTime(true); break;
    case VK_PRIOR: FCalendar->MoveToPriorPeriod(true); break;
    case VK_NEXT: FCalendar->MoveToNextPeriod(true); break;
    case VK_RETURN:
      if (Shift.Contains(ssCtrl)) {
        if (!SelectNextView(false, true)) return;
      } else if (!SelectNextView(true, true)) {
        DateSelectedInLastView();
      }
      break;
    default: return;
  }
  Key = 0;
}

void TCustomCalendarViewVx::CMSysColorChange(TMessage& Message) {
  TCustomGridVx::CMSysColorChange(Message);
  // Paint fetches the colours anew each time, so a repaint is all that a colour or style change
  // needs.
  Invalidate();
}

void TCustomCalendarViewVx::CMStyleChanged(TMessage& Message) {
  TCustomGridVx::CMStyleChanged(Message);
  Invalidate();
}

void TCustomCalendarViewVx::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_STYLECHANGED: CMStyleChanged(Message); return;
    case WM_SETTINGCHANGE:
    case CM_WININICHANGE:
      // The base handles the message first; then the page takes up a changed first day of the week
      // or changed names.
      TCustomGridVx::Dispatch(Message);
      LocaleChanged();
      return;
    default: TCustomGridVx::Dispatch(Message);
  }
}

// ---------------------------------------------------------------------------
// Decades

TDecadesCalendarViewVx::TDecadesCalendarViewVx(TDateTimeCalendarPickerVx* ACalendar)
    : TCustomCalendarViewVx(ACalendar) {
  // Twelve cells for the ten decades of a century, which leaves one cell before it and one after.
  SetGridCells(4, 3, 0, 0);
  SetDateTime(Now());
}

Integer TDecadesCalendarViewVx::CellDecadeStart(Integer ACol, Integer ARow) const {
  // The trailing -10 moves the first cell to the decade before the century. For 2024 the cells run
  // from 2000 - 10 = 1990 to 2000 + 80 + 30 - 10 = 2100.
  return YearOfDate(DateTime()) / 100 * 100 + 40 * ARow + 10 * ACol - 10;
}

String TDecadesCalendarViewVx::CellText(Integer ACol, Integer ARow) const {
  const Integer S = CellDecadeStart(ACol, ARow);
  return std::to_string(S) + "-\n" + std::to_string(S + 9) + "  ";
}

bool TDecadesCalendarViewVx::CellSelected(Integer ACol, Integer ARow) const {
  const Integer S = CellDecadeStart(ACol, ARow), Y = YearOfDate(DateTime());
  return S <= Y && Y <= S + 9;
}

bool TDecadesCalendarViewVx::CellOutsidePeriod(Integer ACol, Integer ARow) const {
  // Floor division matters in the first century: for year 50 the first cell starts at -10, which
  // plain division would put in century 0 along with the year itself, while DivFloor gives -1.
  return DivFloor(CellDecadeStart(ACol, ARow), 100) != YearOfDate(DateTime()) / 100;
}

void TDecadesCalendarViewVx::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  DrawPageCell(ARect, AState, CellText(ACol, ARow), CellSelected(ACol, ARow), CellOutsidePeriod(ACol, ARow));
}

bool TDecadesCalendarViewVx::TryDateFromCell(const TGridCoord& Cell, TDateTime& ADateTime) {
  ADateTime = DateTime();
  Word Y, M, D;
  DecodeDate(DateTime(), Y, M, D);
  // The start of the cell's decade plus the last digit of the present year: from 2024 the first
  // cell leads to 1994, not 1990. This has to agree with CellDecadeStart, or a click would pick
  // another decade than the one drawn.
  const Integer Year = Y % 10 + Y / 100 * 100 + 40 * Cell.Y + 10 * Cell.X - 10;
  return TryRecodeDate(DateTime(), Year, M, D, ADateTime);
}

void TDecadesCalendarViewVx::MoveToNextHorzDateTime(bool Forward) {
  MoveAnimated(IncYear(Calendar()->DateTime(), Forward ? 10 : -10));
}

void TDecadesCalendarViewVx::MoveToNextVertDateTime(bool Forward) {
  // One row holds four decades, hence 40 years.
  MoveAnimated(IncYear(Calendar()->DateTime(), Forward ? 40 : -40));
}

// The picker asks this to choose between a plain repaint and a slide: 2024 to 2034 stays on the
// page, 2094 to 2104 does not.
bool TDecadesCalendarViewVx::DateInViewRange(TDateTime ADateTime) {
  return YearOfDate(ADateTime) / 100 == YearOfDate(DateTime()) / 100;
}

String TDecadesCalendarViewVx::GetDateInfoText() {
  const Integer C = YearOfDate(DateTime()) / 100 * 100;
  return std::to_string(C) + "-" + std::to_string(C + 99);
}

// At the ends of the calendar the date comes back unchanged, as for 9950 plus 100 years, and the
// picker then does nothing.
TDateTime TDecadesCalendarViewVx::GetNextPeriodDate(TDateTime ADateTime, bool MoveForward) {
  TDateTime R = ADateTime;
  TryIncYearVx(ADateTime, MoveForward ? 100 : -100, R);
  return R;
}

// ---------------------------------------------------------------------------
// Years

TYearsCalendarViewVx::TYearsCalendarViewVx(TDateTimeCalendarPickerVx* ACalendar)
    : TCustomCalendarViewVx(ACalendar) {
  SetGridCells(4, 3, 0, 0);
  SetDateTime(Now());
}

Integer TYearsCalendarViewVx::CellYear(Integer ACol, Integer ARow) const {
  // The decade's first year less one for the first cell: 2024 gives 2019 to 2030, so the first and
  // last cells lie outside the decade.
  return YearOfDate(DateTime()) / 10 * 10 + 4 * ARow + ACol - 1;
}

bool TYearsCalendarViewVx::CellSelected(Integer ACol, Integer ARow) const {
  return CellYear(ACol, ARow) == YearOfDate(DateTime());
}

bool TYearsCalendarViewVx::CellOutsidePeriod(Integer ACol, Integer ARow) const {
  // In year 5 the first cell is -1; plain division would count it as part of decade 0, DivFloor
  // gives -1.
  return DivFloor(CellYear(ACol, ARow), 10) != YearOfDate(DateTime()) / 10;
}

void TYearsCalendarViewVx::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  DrawPageCell(ARect, AState, std::to_string(CellYear(ACol, ARow)), CellSelected(ACol, ARow),
               CellOutsidePeriod(ACol, ARow));
}

bool TYearsCalendarViewVx::TryDateFromCell(const TGridCoord& Cell, TDateTime& ADateTime) {
  ADateTime = DateTime();
  Word Y, M, D;
  DecodeDate(DateTime(), Y, M, D);
  return TryRecodeDate(DateTime(), CellYear(Cell.X, Cell.Y), M, D, ADateTime);
}

void TYearsCalendarViewVx::MoveToNextHorzDateTime(bool Forward) {
  MoveAnimated(IncYear(Calendar()->DateTime(), Forward ? 1 : -1));
}

void TYearsCalendarViewVx::MoveToNextVertDateTime(bool Forward) {
  MoveAnimated(IncYear(Calendar()->DateTime(), Forward ? 4 : -4));
}

bool TYearsCalendarViewVx::DateInViewRange(TDateTime ADateTime) {
  return YearOfDate(ADateTime) / 10 == YearOfDate(DateTime()) / 10;
}

String TYearsCalendarViewVx::GetDateInfoText() {
  const Integer D = YearOfDate(DateTime()) / 10 * 10;
  return std::to_string(D) + "-" + std::to_string(D + 9);
}

TDateTime TYearsCalendarViewVx::GetNextPeriodDate(TDateTime ADateTime, bool MoveForward) {
  TDateTime R = ADateTime;
  TryIncYearVx(ADateTime, MoveForward ? 10 : -10, R);
  return R;
}

// ---------------------------------------------------------------------------
// Months

TMonthsCalendarViewVx::TMonthsCalendarViewVx(TDateTimeCalendarPickerVx* ACalendar)
    : TCustomCalendarViewVx(ACalendar) {
  SetGridCells(4, 3, 0, 0);
  SetDateTime(Now());
}

bool TMonthsCalendarViewVx::CellSelected(Integer ACol, Integer ARow) const {
  return CellMonth(ACol, ARow) == MonthOf(DateTime());
}

void TMonthsCalendarViewVx::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  const Integer M = CellMonth(ACol, ARow);
  // CellMonth counts from 1 and the name array from 0. The twelve cells are just the months of one
  // year, so no cell is outside the period.
  DrawPageCell(ARect, AState, FormatSettings().ShortMonthNames[M - 1], CellSelected(ACol, ARow), false);
}

bool TMonthsCalendarViewVx::TryDateFromCell(const TGridCoord& Cell, TDateTime& ADateTime) {
  Word Y, M, D;
  DecodeDate(DateTime(), Y, M, D);
  const Integer Month = CellMonth(Cell.X, Cell.Y);
  ADateTime = DateTime();
  // The day is cut to the target month, so that 31 March with a click on April gives 30 April
  // instead of a date that does not exist.
  return TryRecodeDate(DateTime(), Y, Month, std::min<Integer>(D, DaysInAMonth(Y, static_cast<Word>(Month))),
                       ADateTime);
}

void TMonthsCalendarViewVx::MoveToNextHorzDateTime(bool Forward) {
  MoveAnimated(IncMonth(Calendar()->DateTime(), Forward ? 1 : -1));
}

void TMonthsCalendarViewVx::MoveToNextVertDateTime(bool Forward) {
  MoveAnimated(IncMonth(Calendar()->DateTime(), Forward ? 4 : -4));
}

bool TMonthsCalendarViewVx::DateInViewRange(TDateTime ADateTime) {
  return YearOfDate(ADateTime) == YearOfDate(DateTime());
}

String TMonthsCalendarViewVx::GetDateInfoText() { return std::to_string(YearOfDate(DateTime())); }

TDateTime TMonthsCalendarViewVx::GetNextPeriodDate(TDateTime ADateTime, bool MoveForward) {
  TDateTime R = ADateTime;
  TryIncYearVx(ADateTime, MoveForward ? 1 : -1, R);
  return R;
}

// ---------------------------------------------------------------------------
// Days

TDaysCalendarViewVx::TDaysCalendarViewVx(TDateTimeCalendarPickerVx* ACalendar) : TCustomCalendarViewVx(ACalendar) {
  // The first row takes the day names and the first column the week numbers; the other 7 by 6
  // cells are the 42 days.
  SetGridCells(8, 7, 1, 1);
  FFirstWeekDayNum = 0;
  UpdateLocaleInfo();
  // The records must exist before SetDateTime below, which runs DateChanged and fills them.
  for (Integer I = 0; I < 42; ++I) FDatesInfoList.Add(CreateDateInfoItem());
  SetDateTime(Now());
}

// The page owns the day records that the picker made for it, and the list holds them as plain
// pointers, so they are freed here one by one.
TDaysCalendarViewVx::~TDaysCalendarViewVx() {
  for (Integer I = 0; I < FDatesInfoList.Count(); ++I) {
    FreeObjectVx(FDatesInfoList.Items(I));
    FDatesInfoList.SetItems(I, nullptr);
  }
}

TDaysCalendarViewDayInfoItem* TDaysCalendarViewVx::CreateDateInfoItem() {
  return Calendar()->CreateDaysViewDayInfoItem();
}

// Gives null outside 0 to 41, which callers have to test for.
TDaysCalendarViewDayInfoItem* TDaysCalendarViewVx::DateInfoItem(Integer Index) const {
  if (Index < 0 || Index >= FDatesInfoList.Count()) return nullptr;
  return static_cast<TDaysCalendarViewDayInfoItem*>(FDatesInfoList.Items(Index));
}

// Finds the date of the first day cell. FFirstWeekDayNum counts from 0 for Monday to 6 for Sunday.
// With 1, a Tuesday start, December 2024 begins on a Sunday: its Monday is 25 November and the
// start becomes 19 November. Day 42 is then 30 December, which misses the 31st, so the start moves
// on to 26 November.
TDateTime TDaysCalendarViewVx::AdjustDateToStartForGrid(TDateTime D) const {
  Word Y, M, Day;
  DecodeDate(D, Y, M, Day);
  const TDateTime First = EncodeDate(Y, M, 1);
  // DayOfWeek: 1 = Sunday; the Monday of the Monday-to-Sunday week.
  TDateTime Start = First - (DayOfWeek(First) + 5) % 7;
  if (FFirstWeekDayNum > 0) Start = Start + FFirstWeekDayNum - 7;
  // The six rows must hold the whole month.
  if (First + DaysInAMonth(Y, M) - 1 > Start + 41) Start += 7;
  return Start;
}

void TDaysCalendarViewVx::DateChanged() {
  TCustomCalendarViewVx::DateChanged();
  // The records are filled from FStartDate, so it has to be set first.
  FStartDate = AdjustDateToStartForGrid(DateTime());
  UpdateDatesInfo();
}

void TDaysCalendarViewVx::UpdateDatesInfo() {
  for (Integer I = 0; I < FDatesInfoList.Count(); ++I)
    if (auto* Item = DateInfoItem(I)) Calendar()->UpdateDaysViewDayInfoItem(Item, FStartDate + I);
}

// Moves the start date when the first weekday has changed, but leaves the day records as they
// were; LocaleChanged renews them through DateChanged.
void TDaysCalendarViewVx::UpdateLocaleInfo() {
  const Integer N = FirstDayOfWeekVx();
  if (N != FFirstWeekDayNum) {
    FFirstWeekDayNum = N;
    FStartDate = AdjustDateToStartForGrid(DateTime());
  }
  Invalidate();
}

void TDaysCalendarViewVx::LocaleChanged() {
  UpdateLocaleInfo();
  // Called directly because the date itself is the same, and SetDateTime would return without
  // doing anything.
  DateChanged();
  Invalidate();
}

void TDaysCalendarViewVx::CMStyleChanged(TMessage& Message) {
  TCustomCalendarViewVx::CMStyleChanged(Message);
  LocaleChanged();
}

// Index runs from 1 for Sunday to 7 for Saturday, as DayOfWeek counts; other values give an empty
// text.
String TDaysCalendarViewVx::ShortDayName(Integer Index) {
  if (Index < 1 || Index > 7) return String();
  return FormatSettings().ShortDayNames[Index - 1];
}

// Turns a column into an index for ShortDayName. With Monday first, column 1 gives 2; with Sunday
// first, B is 7, B + 1 passes 7 and the result is 7 - 6 = 1.
Integer TDaysCalendarViewVx::DayColumnNameIndex(Integer ACol) const {
  const Integer B = ACol + FFirstWeekDayNum;
  return B + 1 > 7 ? B - 6 : B + 1;
}

void TDaysCalendarViewVx::GetAutoSizeData(Integer& Width, Integer& Height) {
  // The arguments stay as they are without a window, since there is no canvas to measure with. The
  // picker creates the window beforehand for this reason.
  if (!HandleAllocated()) return;
  TCanvas* C = Canvas();
  C->Font()->Assign(Font());
  Height = C->TextHeight("Wg") * RowCount();
  Integer W = C->TextWidth("0000");
  // The widest day name with a space on both sides, but at least four digits wide. All eight
  // columns count with this width: 30 pixels make 240.
  for (Integer I = 1; I <= 7; ++I) W = std::max(W, C->TextWidth(ShortDayName(I)) + 2 * C->TextWidth(" "));
  Width = ColCount() * W;
}

void TDaysCalendarViewVx::ResizeCells() {
  if (!HandleAllocated()) return;
  SetPaintBuffer();
  TCanvas* C = Canvas();
  C->Font()->Assign(Font());
  const Integer Col0 = C->TextWidth("000");
  SetColWidths(0, Col0);
  // The week number column keeps the width of three digits and the seven day columns share the
  // rest, hence the start at column 1.
  ShareLengths(ClientWidth() - Col0, ColCount() - 1, [this](Integer I, Integer L) { SetColWidths(I, L); }, 1);
  ShareLengths(ClientHeight(), RowCount(), [this](Integer I, Integer L) { SetRowHeights(I, L); });
}

void TDaysCalendarViewVx::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  // The row is tested first, so the corner cell goes to DrawWeekDayNameCell, which fills it and
  // draws nothing else.
  if (ARow == 0)
    DrawWeekDayNameCell(ACol, ARow, ARect, AState);
  else if (ACol == 0)
    DrawWeekDayNumCell(ACol, ARow, ARect, AState);
  else
    DrawDayNumCell(ACol, ARow, ARect, AState);
}

void TDaysCalendarViewVx::DrawWeekDayNameCell(Integer ACol, Integer, const TRect& ARect, TGridDrawState) {
  TCanvas* C = Canvas();
  const TCustomCalendarViewPaintBufferVx* P = PaintBuffer();
  C->Font()->Assign(Font());
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(P->NormalCellBrushColor);
  C->Font()->SetColor(P->NormalCellFontColor);
  C->FillRect(ARect);
  if (ACol == 0) return;
  C->Pen()->SetColor(P->InsideHorzFrameColor);
  Integer L = ARect.Left, R = ARect.Right;
  // The line under the names stops short at both ends of the row by 15 percent of a cell: 6 pixels
  // for a width of 40.
  const Integer Indent = static_cast<Integer>(Round(0.15 * ARect.Width()));
  if (ACol == FixedColCount()) L += Indent;
  if (ACol == ColCount() - 1) R -= Indent;
  C->MoveTo(L, ARect.Bottom - 1);
  C->LineTo(R, ARect.Bottom - 1);
  TRect TextR = ARect;
  // Keeps the text off the pixel row that the line takes up.
  --TextR.Bottom;
  const Integer Index = DayColumnNameIndex(ACol);
  if (VexorManager()->DateTimeCalendarPickerHighlightHolidays()) {
    // From 1 for Sunday to 0 for Monday, as the set of working days counts: Sunday 1 becomes 6,
    // Monday 2 becomes 0 and Saturday 7 becomes 5.
    const Integer WeekDay = Index == 1 ? 6 : Index - 2;
    if (!VexorManager()->WeekWorkingDays().Contains(static_cast<TWeekDayVx>(WeekDay)))
      C->Font()->SetColor(P->HolidayFontColor);
  }
  WriteCellTextVx(TextR, ShortDayName(Index));
}

void TDaysCalendarViewVx::DrawWeekDayNumCell(Integer, Integer ARow, const TRect& ARect, TGridDrawState) {
  TCanvas* C = Canvas();
  const TCustomCalendarViewPaintBufferVx* P = PaintBuffer();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(P->NormalCellBrushColor);
  C->FillRect(ARect);
  C->Pen()->SetColor(P->InsideVertFrameColor);
  Integer T = ARect.Top, B = ARect.Bottom;
  const Integer Indent = static_cast<Integer>(Round(0.25 * ARect.Height()));
  if (ARow == FixedRowCount()) T += Indent;
  if (ARow == RowCount() - 1) B -= Indent;
  C->MoveTo(ARect.Right - 1, T);
  C->LineTo(ARect.Right - 1, B);
  TRect TextR = ARect;
  --TextR.Right;
  C->Font()->Assign(Calendar()->PaintBuffer()->CalendarWeekNoFont());
  C->Font()->SetColor(P->NormalCellFontColor);
  const TDateTime Day = FStartDate + 7 * (ARow - 1);
  // The number is that of the row's first day. In December 9999 the last row can begin after
  // MaxDateTime and then stays empty.
  const String Text = Day > MaxDateTime ? String() : std::to_string(WeekOfTheYear(Day));
  WriteCellTextVx(TextR, Text);
}

void TDaysCalendarViewVx::DrawDayNumCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  // Runs from 0 for the first day cell to 7 * 5 + 6 = 41 for the last.
  const Integer I = 7 * (ARow - 1) + (ACol - 1);
  const TDateTime Day = FStartDate + I;
  TCanvas* C = Canvas();
  const TCustomCalendarViewPaintBufferVx* P = PaintBuffer();
  C->Font()->Assign(Font());
  const bool Hot = IsHotState(AState);
  // The page's date carries a time of day and the cell's does not, so whole days are compared.
  const bool Selected = std::floor(Day) == std::floor(DateTime());
  const bool IsToday = std::floor(Day) == std::floor(Date());
  SetCellCanvasColors(Hot, Selected);
  TCalendarViewDrawStateVx State;
  if (Selected) State.Include(cvdsSelectedVx);
  if (Hot) State.Include(cvdsHotTrackVx);
  if (IsToday) State.Include(cvdsNowVx);
  DateTimeCalendarPickerDrawStyleVx()->DrawCalendarViewCellBackgraund(this, C, ARect, State);
  // Comparing the month alone is enough: 42 days cannot reach the same month of another year.
  const bool InMonth = MonthOf(Day) == MonthOf(DateTime());
  TDaysCalendarViewDayInfoItem* Item = DateInfoItem(I);
  // A holiday has its own colour for each case, so this test comes before the one for days outside
  // the month, which would otherwise hide it.
  if (VexorManager()->DateTimeCalendarPickerHighlightHolidays() && Item && Item->IsHoliday()) {
    if (Selected)
      C->Font()->SetColor(P->HolidaySelectedFontColor);
    else if (InMonth)
      C->Font()->SetColor(P->HolidayFontColor);
    else
      C->Font()->SetColor(P->HolidayOutsidePeriodFontColor);
  } else if (!InMonth) {
    C->Font()->SetColor(P->OutsidePeriodCellFontColor);
  }
  WriteCellTextVx(ARect, FormatDateTime("D", Day));
}

bool TDaysCalendarViewVx::TryDateFromCell(const TGridCoord& Cell, TDateTime& ADateTime) {
  ADateTime = DateTime();
  // Day names and week numbers stand for no date.
  if (Cell.X < 1 || Cell.Y < 1) return false;
  // The same index as in DrawDayNumCell, written in one sum: cell (1, 1) gives 1 + 7 - 8 = 0.
  TDateTime D = FStartDate + (Cell.X + 7 * Cell.Y - 8);
  ReplaceTime(D, DateTime());
  // Near the ends of the calendar the grid shows days beyond the valid range; a click there is
  // refused.
  if (D < MinDateTime || D > MaxDateTime) return false;
  ADateTime = D;
  return true;
}

void TDaysCalendarViewVx::MoveToNextHorzDateTime(bool Forward) {
  MoveAnimated(IncDay(Calendar()->DateTime(), Forward ? 1 : -1));
}

void TDaysCalendarViewVx::MoveToNextVertDateTime(bool Forward) {
  MoveAnimated(IncWeek(Calendar()->DateTime(), Forward ? 1 : -1));
}

bool TDaysCalendarViewVx::DateInViewRange(TDateTime ADateTime) {
  // Cutting both dates to the first of the month compares year and month together.
  return StartOfTheMonth(ADateTime) == StartOfTheMonth(DateTime());
}

String TDaysCalendarViewVx::GetDateInfoText() { return FormatDateTime("MMMM YYYY", DateTime()); }

// The day is not remembered once it is cut: 31 January 2024 moves to 29 February and from there to
// 29 March.
TDateTime TDaysCalendarViewVx::GetNextPeriodDate(TDateTime ADateTime, bool MoveForward) {
  TDateTime R = ADateTime;
  TryIncMonthVx(ADateTime, MoveForward ? 1 : -1, R);
  return R;
}

}  // namespace vx
