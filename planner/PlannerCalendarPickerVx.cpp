// The calendar picker's draw style, its month view and month buttons, and
// the unit's start-up. The picker itself is in PlannerCalendarPickerVx.Picker.cpp.

#include "planner/PlannerCalendarPickerVx.h"

#include <algorithm>

#include "foundation/VexorVCL.h"
#include "grids/DateTimeCalendarPickersVx.h"
#include "planner/PlannerDataVx.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Input.h"
#include "platform/win/Locale.h"

namespace vx {

// Shows one month as a grid of a title row, a weekday row, a week-number column and six rows of
// seven days, in colours taken from a single shared draw style. FStartDate, the date of the
// top-left day cell, is the anchor: cell dates, the shown month and the event marks are all worked
// out from it, so it must be set before the current cell is moved. Arrow buttons, paging keys and
// cell moves are handed to the owning picker when there is one, while dates set by code move the
// cell under a flag that stops them from being reported back. Painting reads the picker, its
// planner control and that control's data source afresh for each cell. A static object at the end
// creates the draw style and registers the picker class at program start, and undoes both at exit.
VX_IMPLEMENT_CLASS(TPlannerCalendarPickerDrawStyleVx)
VX_IMPLEMENT_CLASS(TCalPickCellVx)
VX_IMPLEMENT_CLASS(TCalendarMonthPickerButtonVx)
VX_IMPLEMENT_CLASS(TCustomCalendarMonthViewVx)
VX_IMPLEMENT_CLASS(TCalendarMonthViewVx)

// ---------------------------------------------------------------------------
// Draw style

void TPlannerCalendarPickerDrawStyleVx::SetHolidayBaseFontColor(TColor Value) {
  if (Value == FHolidayBaseFontColor) return;
  FHolidayBaseFontColor = Value;
  // Posted only after a real change, since the early return above drops a repeated value.
  CheckPostApplicationMessage(WM_THEMECHANGED, 0, 0);
}

// The blended colour is cached under the two system colours it came from, so a change of either
// one causes a new blend on the next call and no reset is needed.
TColor TPlannerCalendarPickerDrawStyleVx::GetControlBackColor() {
  const TColor Window = CheckSysColor(clWindow), Text = CheckSysColor(clWindowText);
  if (Window != FCachedControlBackColor1 || Text != FCachedControlBackColor2) {
    FCachedControlBackColor = ApproachToColorVx(Window, Text, 3);
    FCachedControlBackColor1 = Window;
    FCachedControlBackColor2 = Text;
  }
  return FCachedControlBackColor;
}

TColor TPlannerCalendarPickerDrawStyleVx::GetNormalCellFontColor() { return CheckSysColor(clWindowText); }
TColor TPlannerCalendarPickerDrawStyleVx::GetSelectedCellBrushColor() { return CheckSysColor(clHighlight); }
TColor TPlannerCalendarPickerDrawStyleVx::GetSelectedCellFontColor() { return CheckSysColor(clHighlightText); }

TColor TPlannerCalendarPickerDrawStyleVx::GetSelectedInactiveCellBrushColor() {
  return ColorToGray(GetSelectedCellBrushColor());
}

TColor TPlannerCalendarPickerDrawStyleVx::GetSelectedInactiveCellFontColor() { return CheckSysColor(clHighlightText); }
TColor TPlannerCalendarPickerDrawStyleVx::GetNavigateButtonBackColor() { return CheckSysColor(clMenu); }
TColor TPlannerCalendarPickerDrawStyleVx::GetBrightLineColor() { return CheckSysColor(clBtnFace); }

// Moves the holiday colour to a luminance that stands out from the background: a background of
// luminance 128 gives 160, one of 129 gives 100. One result is cached for the last pair of
// colours, so calls that alternate between backgrounds recompute it each time.
TColor TPlannerCalendarPickerDrawStyleVx::AdjustHolidayFontColor(TColor BackColor, TColor FontColor) {
  if (BackColor != FCachedAdjustHolidayFontColorBackColor || FontColor != FCachedAdjustHolidayFontColorFontColor) {
    FCachedAdjustHolidayFontColor =
        ChangeColorLuminance(FontColor, GetColorLuminance(BackColor) < 129 ? 160 : 100);
    FCachedAdjustHolidayFontColorBackColor = BackColor;
    FCachedAdjustHolidayFontColorFontColor = FontColor;
  }
  return FCachedAdjustHolidayFontColor;
}

// Here the contrast is judged from the selected font colour, not the background, which is ignored
// and therefore is not part of the cache key. A selected font luminance of 100 gives a holiday
// luminance of 240, and 99 gives 60.
TColor TPlannerCalendarPickerDrawStyleVx::AdjustSelectedHolidayFontColor(TColor, TColor FontColor,
                                                                        TColor SelectedFontColor) {
  if (SelectedFontColor != FCachedAdjustSelectedHolidayFontColorSelectedFontColor ||
      FontColor != FCachedAdjustSelectedHolidayFontColorFontColor) {
    FCachedAdjustSelectedHolidayFontColor =
        ChangeColorLuminance(FontColor, GetColorLuminance(SelectedFontColor) > 99 ? 240 : 60);
    FCachedAdjustSelectedHolidayFontColorSelectedFontColor = SelectedFontColor;
    FCachedAdjustSelectedHolidayFontColorFontColor = FontColor;
  }
  return FCachedAdjustSelectedHolidayFontColor;
}

TColor TPlannerCalendarPickerDrawStyleVx::GetActlHolidayBaseFontColor() {
  // clDefault stands for "not set" and becomes 255, which is pure red because TColor keeps red in
  // its low byte.
  return FHolidayBaseFontColor == clDefault ? TColor(255) : FHolidayBaseFontColor;
}

TColor TPlannerCalendarPickerDrawStyleVx::GetNotLoadedDateFontColor(TColor) { return CheckSysColor(clGrayText); }

void TPlannerCalendarPickerDrawStyleVx::DrawNavigateButtonGlyph(TPlannerCalendarPickerVx*, TCanvas* Canvas,
                                                                const TRect& ARect,
                                                                TCalendarMonthPickerButtonKindVx ButtonKind, bool,
                                                                TColor BaseColor, Double ScaleFactor) {
  // The height is cut to a whole number and then made odd, so that the triangle has a middle row
  // for its tip. A scale of 1.0 gives height 7 and width 4; 1.5 gives 10, lowered to 9, and width
  // 5. A scale too small for one pixel gives 0, lowered to -1, and nothing is drawn.
  Integer A = static_cast<Integer>(ScaleFactor * 7);
  if (A % 2 == 0) --A;
  if (A < 1) return;
  const Integer W = A / 2 + 1;
  const Integer X = ARect.Left + (ARect.Width() - W) / 2, Y = ARect.Top + (ARect.Height() - A) / 2;
  // The kind cmpkNextMonthVx gets the left-pointing triangle, which matches EditButtonDown, where
  // the same kind steps back a month. Change the two together.
  DrawEquilateralTriangle(Canvas, TRect(X, Y, X + W, Y + A), ButtonKind == cmpkNextMonthVx ? etdLeftVx : etdRightVx,
                          BaseColor, clNone);
}

void TPlannerCalendarPickerDrawStyleVx::SetCalendarFontData(TPlannerCalendarPickerVx*, TFont* MasterFont,
                                                            TFont* CalendarFont) {
  // The font rules are those of the date-time picker's draw style. The planner picker is not
  // passed on; nullptr goes in its place.
  DateTimeCalendarPickerDrawStyleVx()->SetCalendarFontData(nullptr, MasterFont, CalendarFont);
}

void TPlannerCalendarPickerDrawStyleVx::SetCalendarWeekNoFontData(TPlannerCalendarPickerVx*, TFont* CalendarFont,
                                                                  TFont* WeekNoFont) {
  DateTimeCalendarPickerDrawStyleVx()->SetCalendarWeekNoFontData(nullptr, CalendarFont, WeekNoFont);
}

namespace {

// Returns a reference so that the getter, the setter and the start-up object all work on one
// pointer. The pointer is null until the start-up object has run and again after its destructor.
TPlannerCalendarPickerDrawStyleVx*& PickerDrawStyleSlot() {
  static TPlannerCalendarPickerDrawStyleVx* Slot = nullptr;
  return Slot;
}

}  // namespace

TPlannerCalendarPickerDrawStyleVx* PlannerCalendarPickerDrawStyleVx() { return PickerDrawStyleSlot(); }

// Only swaps the pointer: the old style is returned undeleted and is then the caller's to free.
// The style left in place at exit is deleted by the start-up object, so a new style must come from
// new and must not be freed elsewhere while it is installed.
TPlannerCalendarPickerDrawStyleVx* SetPlannerCalendarPickerDrawStyleVx(TPlannerCalendarPickerDrawStyleVx* NewStyle) {
  TPlannerCalendarPickerDrawStyleVx* Old = PickerDrawStyleSlot();
  PickerDrawStyleSlot() = NewStyle;
  return Old;
}

// ---------------------------------------------------------------------------
// Cells and buttons

void TCalPickCellVx::Clear() {
  TSpreadGridCellVx::Clear();
  // The event mark belongs to this class, so a cleared cell would keep it if only the base were
  // called.
  FHasPlanEvents = false;
}

TCalendarMonthPickerButtonVx::TCalendarMonthPickerButtonVx(TComponent* AOwner) : TSpeedButtonVx(AOwner) {
  SetFlat(true);
  SetStyle(ebsGlyphVx);
}

// Finds the view through the button's owner. The result is null for a button owned by anything
// else, and both Paint and EditButtonDown allow for that.
TCustomCalendarMonthViewVx* TCalendarMonthPickerButtonVx::MonthView() const {
  return dynamic_cast<TCustomCalendarMonthViewVx*>(Owner());
}

void TCalendarMonthPickerButtonVx::SeKind(TCalendarMonthPickerButtonKindVx Value) {
  FKind = Value;
  Invalidate();
}

void TCalendarMonthPickerButtonVx::Paint() {
  TCustomCalendarMonthViewVx* View = MonthView();
  TPlannerCalendarPickerVx* P = View ? View->Picker() : nullptr;
  TCanvas* C = Canvas();
  const TRect R = ClientRect();
  C->Brush()->SetStyle(bsSolid);
  // With a picker, the background changes while the mouse is over the button. Without one there is
  // no hover colour, and the glyph below is drawn by the shared style at scale 1.0.
  C->Brush()->SetColor(P ? (MouseInControl() ? P->GetNavigateButtonBackColor() : P->GetBackColor())
                         : CheckSysColor(clBtnFace));
  C->FillRect(R);
  const TColor Glyph = Font()->Color();
  if (P)
    P->DrawNavigateButtonGlyph(C, R, FKind, MouseInControl(), Glyph);
  else
    PlannerCalendarPickerDrawStyleVx()->DrawNavigateButtonGlyph(nullptr, C, R, FKind, MouseInControl(), Glyph, 1.0);
}

void TCalendarMonthPickerButtonVx::EditButtonDown(Integer AButtonNum, bool& AutoRepeat) {
  TSpeedButtonVx::EditButtonDown(AButtonNum, AutoRepeat);
  // Set after the base call so that it overrides whatever the base chose; holding the button down
  // is meant to keep stepping through the months.
  AutoRepeat = true;
  TCustomCalendarMonthViewVx* View = MonthView();
  if (!View) return;
  // cmpkNextMonthVx is the kind given to FBackButton, so it goes to the prior month; any other
  // kind goes forward.
  if (FKind == cmpkNextMonthVx)
    View->PriorMonth();
  else
    View->NextMonth();
}

// ---------------------------------------------------------------------------
// Month view

TCustomCalendarMonthViewVx::TCustomCalendarMonthViewVx(TComponent* AOwner) : TCustomSpreadGridVx(AOwner) {
  SetOptions(TGridOptionsVx{goDrawFocusSelectedVx});
  SetFixedColCount(FixedCols);
  SetFixedRowCount(FixedRows);
  // The base made its cells before this class's cells could be made: all
  // cells anew, so that each is a date cell.
  SetSpreadArraySize(0, 0);
  // Seven day columns and six week rows are enough for any month: at most 7 leading days plus 31
  // days make 38 of the 42 cells.
  TCustomSpreadGridVx::SetGridSize(FixedCols + 7, FixedRows + 6);
  MergeCells(0, 0, 7, 0);
  HorzScrollBar()->SetVisibleMode(sbNeverShowVx);
  VertScrollBar()->SetVisibleMode(sbNeverShowVx);
  OutBoundaryData()->SetLeftIndent(10);
  OutBoundaryData()->SetTopIndent(2);
  OutBoundaryData()->SetRightIndent(10);
  OutBoundaryData()->SetBottomIndent(2);
  // The order matters from here: the first weekday is needed to work out FStartDate, and
  // FStartDate is needed to place the current cell.
  FFirstWeekDayNum = FirstDayOfWeekVx();
  FDate = Today();
  FStartDate = AdjustDateToStartForGrid(FDate);
  TCustomCalendarMonthViewVx::UpdateCellPos();
  // The view is both owner and parent of the buttons. LayoutChanged and BuildGrid use the two
  // pointers without a null check, so LayoutChanged must not run before this point.
  FBackButton = new TCalendarMonthPickerButtonVx(this);
  FBackButton->SeKind(cmpkNextMonthVx);
  FBackButton->SetParent(this);
  FForwardButton = new TCalendarMonthPickerButtonVx(this);
  FForwardButton->SetParent(this);
}

TCustomCalendarMonthViewVx::~TCustomCalendarMonthViewVx() {
  delete FBackButton;
  FBackButton = nullptr;
  delete FForwardButton;
  FForwardButton = nullptr;
}

TPlannerCalendarPickerVx* TCustomCalendarMonthViewVx::Picker() const {
  return dynamic_cast<TPlannerCalendarPickerVx*>(Owner());
}

// Null when the view has no picker or the picker has no planner control. Selection, event marks
// and the loaded range all depend on this result, and their callers test it.
TPlannerControlVx* TCustomCalendarMonthViewVx::PlannerControl() const {
  TPlannerCalendarPickerVx* P = Picker();
  return P ? P->PlannerControl() : nullptr;
}

// Each cell must be of this class to carry an event mark; DateCell returns null for any other.
TSpreadGridCellVx* TCustomCalendarMonthViewVx::CreateSpreadGridCell(Integer, Integer) { return new TCalPickCellVx(); }

TCalPickCellVx* TCustomCalendarMonthViewVx::DateCell(Integer ACol, Integer ARow) {
  return dynamic_cast<TCalPickCellVx*>(GetCell(ACol, ARow));
}

// Steps back from the 1st of the month to the first day of its week. With weeks starting on Sunday
// (6) and a 1st on Wednesday (2), (2 - 6) % 7 is -4, and adding 7 gives 3 days back, to the
// Sunday. The extra + 7 is needed because % keeps the minus sign in C++.
TDateTime TCustomCalendarMonthViewVx::AdjustDateToStartForGrid(TDateTime ADate) const {
  const TDateTime First = StartOfTheMonth(DateOf(ADate));
  // Monday 0 .. Sunday 6, as FFirstWeekDayNum counts.
  const Integer WeekDay = static_cast<Integer>(DayOfTheWeek(First)) - 1;
  const Integer Back = ((WeekDay - FFirstWeekDayNum) % 7 + 7) % 7;
  TDateTime Start = First - Back;
  // When the 1st already falls on the first weekday, a full week of the previous month is put
  // above it, except in weeks that start on Monday. The 1st therefore lies 0 to 7 days after the
  // start, a range GetMonth relies on.
  if (Back == 0 && FFirstWeekDayNum > 0) Start -= 7;
  return Start;
}

// Plain arithmetic with no range check: a header row or the week-number column also yields a date,
// one that has no meaning, so callers must pass day cells.
TDateTime TCustomCalendarMonthViewVx::CellToDate(Integer ACol, Integer ARow) const {
  return FStartDate + (ARow - FixedRows) * 7 + (ACol - FixedCols);
}

// The inverse of CellToDate. A day 10 after FStartDate gives column FixedCols + 3 and row
// FixedRows + 1. Days before the grid give -1, -1, but later days are not limited and can give a
// row past the last one, which the caller must check.
TGridCoord TCustomCalendarMonthViewVx::DateToCell(TDateTime ADate) const {
  const TDateTime Day = DateOf(ADate);
  if (Day < FStartDate) return TGridCoord{-1, -1};
  const Integer N = static_cast<Integer>(Day - FStartDate);
  return TGridCoord{FixedCols + N % 7, FixedRows + N / 7};
}

void TCustomCalendarMonthViewVx::GetColRowByDate(TDateTime ADate, Integer& ACol, Integer& ARow) {
  const TGridCoord C = DateToCell(ADate);
  ACol = C.X;
  ARow = C.Y;
}

// FStartDate itself is often in the previous month, but the day a week later is always between the
// 1st and the 8th of the shown month. Changing AdjustDateToStartForGrid so that it goes back more
// than 7 days would break this.
TDateTime TCustomCalendarMonthViewVx::GetMonth() const { return StartOfTheMonth(FStartDate + 7); }

Word TCustomCalendarMonthViewVx::GetCurrentMonth() const { return MonthOf(GetMonth()); }

// Takes any time of day and keeps only the date, so a new time on the same day does nothing.
void TCustomCalendarMonthViewVx::SetDate(TDateTime ADate) {
  ADate = DateOf(ADate);
  if (ADate == FDate) return;
  // Must be read before FStartDate changes, because GetMonth is derived from it.
  const TDateTime OldMonth = GetMonth();
  FDate = ADate;
  FStartDate = AdjustDateToStartForGrid(ADate);
  UpdateCellPos();
  DateChanged();
  if (GetMonth() != OldMonth) MonthChanged();
  Invalidate();
}

// Shows another month and carries the selected day over to it. FDate moves too, so it stays inside
// the shown month.
void TCustomCalendarMonthViewVx::SetMonth(TDateTime AMonth) {
  const TDateTime Month = StartOfTheMonth(DateOf(AMonth));
  if (Month == GetMonth()) return;
  FStartDate = AdjustDateToStartForGrid(Month);
  Word Y, M, D;
  DecodeDate(Month, Y, M, D);
  // The day is limited to the length of the new month: the 31st of January becomes the 28th of
  // February, or the 29th in a leap year.
  FDate = EncodeDate(Y, M, std::min<Word>(DayOf(FDate), DaysInMonth(Month)));
  UpdateCellPos();
  DateChanged();
  MonthChanged();
  Invalidate();
}

// Puts the current cell on FDate. The flag makes CurrentCellMoved ignore the move, which would
// otherwise reach the picker as a date chosen by the user. It also blocks nested calls, and the
// guard clears it on every way out, including the early return for a date outside the grid.
void TCustomCalendarMonthViewVx::UpdateCellPos() {
  if (FCellPosUpdating) return;
  FCellPosUpdating = true;
  TScopeGuard Done([this] { FCellPosUpdating = false; });
  const TGridCoord C = DateToCell(FDate);
  if (C.X < 0 || C.Y >= RowCount()) return;
  MoveCurrent(C.X, C.Y, false, false);
}

void TCustomCalendarMonthViewVx::SetCalendarOptions(TCalendarMonthViewOptionsVx Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  LayoutChanged();
  Invalidate();
}

void TCustomCalendarMonthViewVx::LayoutChanged() {
  Invalidate();
  FBackButton->SetVisible(FOptions.Contains(cmvShowPriorMonthButtonVx));
  FForwardButton->SetVisible(FOptions.Contains(cmvShowNextMonthButtonVx));
}

// With a picker, the picker is asked to scroll and this view does not change its own month; only a
// view without a picker moves itself. PriorMonth works the same way.
void TCustomCalendarMonthViewVx::NextMonth() {
  if (TPlannerCalendarPickerVx* P = Picker())
    P->Scroll(1);
  else
    SetMonth(IncMonth(GetMonth(), 1));
}

void TCustomCalendarMonthViewVx::PriorMonth() {
  if (TPlannerCalendarPickerVx* P = Picker())
    P->Scroll(-1);
  else
    SetMonth(IncMonth(GetMonth(), -1));
}

// Accepts only days of the shown month. Headers, week numbers and the filling days of neighbouring
// months are refused, even when those days are drawn.
bool TCustomCalendarMonthViewVx::SelectCell(Integer ACol, Integer ARow) {
  if (ACol < FixedCols || ARow < FixedRows) return false;
  return StartOfTheMonth(CellToDate(ACol, ARow)) == GetMonth();
}

void TCustomCalendarMonthViewVx::CurrentCellMoved(TGridCoord OldCur) {
  TCustomSpreadGridVx::CurrentCellMoved(OldCur);
  if (FCellPosUpdating) return;
  if (TPlannerCalendarPickerVx* P = Picker()) P->InteractiveSetDate(CellToDate(Col(), Row()));
}

// The base is not called, so the arrow keys change the picker's date instead of walking the grid's
// cell. Other keys return before UpdateControls, and without a picker no key has an effect here.
void TCustomCalendarMonthViewVx::KeyDown(Word& Key, TShiftState) {
  TPlannerCalendarPickerVx* P = Picker();
  if (!P) return;
  switch (Key) {
    case VK_PRIOR: P->PriorMonth(); break;
    case VK_NEXT: P->NextMonth(); break;
    case VK_LEFT: P->PriorDay(); break;
    case VK_RIGHT: P->NextDay(); break;
    case VK_UP: P->PriorWeek(); break;
    case VK_DOWN: P->NextWeek(); break;
    default: return;
  }
  P->UpdateControls();
}

bool TCustomCalendarMonthViewVx::IsDateSelected(TDateTime ADate) {
  TPlannerControlVx* Control = PlannerControl();
  if (!Control) return false;
  TDateTime From = 0, To = 0;
  Control->CoveragePeriod(From, To);
  // The period's end is exclusive: one running from the 1st to the 8th selects seven days, and the
  // 8th is not among them.
  return ADate >= From && ADate < To;
}

// Judges by position relative to the current cell, not by date as IsDateSelected does; for a month
// period it is true for every cell, headers included.
bool TCustomCalendarMonthViewVx::IsCellSelected(Integer ACol, Integer ARow) {
  TPlannerControlVx* Control = PlannerControl();
  if (!Control) return false;
  switch (Control->CoveragePeriodType()) {
    case pcpDayVx: return ACol == Col() && ARow == Row();
    case pcpWeekVx: return ARow == Row();
    case pcpMonthVx: return true;
    default: return false;
  }
}

bool TCustomCalendarMonthViewVx::CellHasPlanEvents(Integer ACol, Integer ARow) {
  TCalPickCellVx* Cell = DateCell(ACol, ARow);
  return Cell && Cell->HasPlanEvents();
}

// Serves two kinds of sender. A data source leads to new event marks, unless it or this view is
// being destroyed; a planner control leads to its current date being shown.
void TCustomCalendarMonthViewVx::PlannerDataSourceChange(TObject* Sender) {
  if (auto* Source = dynamic_cast<TPlannerDataSourceVx*>(Sender)) {
    if (!ComponentState().Contains(csDestroying) && !Source->ComponentState().Contains(csDestroying))
      PlannerDataSourceChanged();
  } else if (auto* Control = dynamic_cast<TPlannerControlVx*>(Sender)) {
    SetDate(Control->CurrentTime());
    // Needed even though SetDate repaints: SetDate returns early for an unchanged day, while the
    // control's period, and with it the selection, may be different.
    Invalidate();
  }
}

// Clears all marks and then sets them again from the data source's items. Marks are stored in
// cells, not by date, so they hold only for the FStartDate they were computed with.
void TCustomCalendarMonthViewVx::PlannerDataSourceChanged() {
  for (Integer R = FixedRows; R < ArrayRowCount(); ++R)
    for (Integer C = FixedCols; C < ArrayColCount(); ++C)
      if (TCalPickCellVx* Cell = DateCell(C, R)) Cell->SetHasPlanEvents(false);
  TPlannerControlVx* Control = PlannerControl();
  TPlannerDataSourceVx* Source = Control ? Control->PlannerDataSource() : nullptr;
  if (!Source) return;
  const TDateTime End = GetEndDate();
  for (Integer I = 0; I < Source->Count(); ++I) {
    TPlannerDataItemVx* Item = Source->Items(I);
    if (Item->EndTime() < FStartDate || Item->StartTime() >= End) continue;
    // A day is marked while it begins before the item's end, so an end at
    // midnight leaves the next day alone; a zero-length item marks its day.
    const TDateTime First = DateOf(Item->StartTime());
    // An item from 22:00 on the 3rd to midnight at the start of the 5th marks the 3rd and the 4th.
    // The test D == First lets an item of zero length mark its day. Days before the grid get
    // column -1 and are skipped, so an item that began earlier is marked from the first visible
    // day on.
    for (TDateTime D = First; D < End && (D == First || D < Item->EndTime()); D += 1) {
      const TGridCoord C = DateToCell(D);
      if (C.X < 0) continue;
      if (TCalPickCellVx* Cell = DateCell(C.X, C.Y)) Cell->SetHasPlanEvents(true);
    }
  }
  Invalidate();
}

// ---- layout

void TCustomCalendarMonthViewVx::BuildGrid() {
  if (!HandleAllocated()) return;
  TCanvas* C = Canvas();
  C->Font()->Assign(Font());
  const Integer H = C->TextHeight("Wg") + 2;
  SetDefaultRowHeight(H);
  SetRowHeights(0, 2 * H);
  SetRowHeights(1, H + 2);
  for (Integer R = FixedRows; R < RowCount(); ++R) SetRowHeights(R, H);
  SetColWidths(0, C->TextWidth("Wg") + 2);
  const Integer DayW = C->TextWidth("0000");
  for (Integer Col = FixedCols; Col < ColCount(); ++Col) SetColWidths(Col, DayW);
  Integer ColsW = 0;
  for (Integer Col = 0; Col < ColCount(); ++Col) ColsW += ColWidths(Col);
  // Never negative, so a window narrower than the columns gets no indent. An odd remainder goes to
  // the right: 15 spare pixels are split into 7 and 8.
  const Integer Free = std::max(0, ClientWidth() - ColsW);
  OutBoundaryData()->SetLeftIndent(Free / 2);
  OutBoundaryData()->SetRightIndent(Free - Free / 2);
  const Integer Left = Free / 2;
  FBackButton->SetBounds(Left, 10, FBackButton->Width(), FBackButton->Height());
  FForwardButton->SetBounds(Left + ColsW - FForwardButton->Width(), 10, FForwardButton->Width(),
                            FForwardButton->Height());
}

Integer TCustomCalendarMonthViewVx::SuggestedWidth() {
  if (!HandleAllocated()) return 100;
  BuildGrid();
  Integer W = 0;
  for (Integer Col = 0; Col < ColCount(); ++Col) W += ColWidths(Col);
  return W + 10 + (Width() - ClientWidth());
}

// BuildGrid runs first so that the row heights fit the present font. Unlike the side indents, the
// top and bottom ones do not depend on the window size and can be added as they are.
Integer TCustomCalendarMonthViewVx::SuggestedHeight() {
  if (!HandleAllocated()) return 100;
  BuildGrid();
  Integer H = 0;
  for (Integer R = 0; R < RowCount(); ++R) H += RowHeights(R);
  return H + OutBoundaryData()->TopIndent() + OutBoundaryData()->BottomIndent() + (Height() - ClientHeight());
}

void TCustomCalendarMonthViewVx::Resize() {
  TCustomSpreadGridVx::Resize();
  BuildGrid();
}

bool TCustomCalendarMonthViewVx::UpdateLocaleInfo() {
  const Integer First = FirstDayOfWeekVx();
  if (First == FFirstWeekDayNum) return false;
  FFirstWeekDayNum = First;
  // SetDate and SetMonth keep FDate within the shown month, so working from FDate moves the days
  // to other columns without changing the month.
  FStartDate = AdjustDateToStartForGrid(FDate);
  UpdateCellPos();
  Invalidate();
  return true;
}

void TCustomCalendarMonthViewVx::CMStyleChanged(TMessage& Message) {
  TCustomSpreadGridVx::CMStyleChanged(Message);
  Invalidate();
}

void TCustomCalendarMonthViewVx::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETTINGCHANGE:
    case CM_WININICHANGE:
      // The base handles the message first. The repaint then follows even if the first weekday is
      // the same, because day and month names are read while painting and may have changed.
      TCustomSpreadGridVx::Dispatch(Message);
      UpdateLocaleInfo();
      DateChanged();
      Invalidate();
      return;
    default: TCustomSpreadGridVx::Dispatch(Message);
  }
}

void TCustomCalendarMonthViewVx::MonthViewFocusChanged(bool Focused) {
  // The picker has to know, because DrawDayCell chooses the active or inactive selection colours
  // by its HasFocusControl.
  if (TPlannerCalendarPickerVx* P = Picker()) P->MonthViewFocusChanged(this, Focused);
}

void TCustomCalendarMonthViewVx::DoEnter() {
  TCustomSpreadGridVx::DoEnter();
  MonthViewFocusChanged(true);
}

void TCustomCalendarMonthViewVx::DoExit() {
  TCustomSpreadGridVx::DoExit();
  MonthViewFocusChanged(false);
}

// ---- painting

TColor TCustomCalendarMonthViewVx::BackColor() const {
  TPlannerCalendarPickerVx* P = Picker();
  return P ? P->GetBackColor() : PlannerCalendarPickerDrawStyleVx()->GetControlBackColor();
}

void TCustomCalendarMonthViewVx::FillBack(const TRect& ARect) {
  Canvas()->Brush()->SetStyle(bsSolid);
  Canvas()->Brush()->SetColor(BackColor());
  Canvas()->FillRect(ARect);
}

namespace {

// The clear brush keeps the text from painting over the background already drawn; the solid style
// is put back for the fills that follow.
void WriteCentred(TCanvas* C, const TRect& R, const String& Text) {
  C->Brush()->SetStyle(bsClear);
  WriteTextVx(C, R, false, 0, 0, Text, taCenter, tlCenter, false, false, 0, 0, false, true);
  C->Brush()->SetStyle(bsSolid);
}

void HorzLine(TCanvas* C, Integer X1, Integer X2, Integer Y, TColor Color) {
  if (X2 <= X1) return;
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color);
  C->FillRect(TRect(X1, Y, X2, Y + 1));
}

void VertLine(TCanvas* C, Integer X, Integer Y1, Integer Y2, TColor Color) {
  if (Y2 <= Y1) return;
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color);
  C->FillRect(TRect(X, Y1, X + 1, Y2));
}

}  // namespace

void TCustomCalendarMonthViewVx::CheckDrawCellBorder(Integer, Integer, TGridCellBorderTypeVx, bool& IsDraw, TColor&,
                                                     bool&) {
  // No cell gets a grid line. The only rules are those that the weekday and week-number cells draw
  // themselves.
  IsDraw = false;
}

void TCustomCalendarMonthViewVx::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  // Row 0 is tested first, so that its first column also belongs to the month title and not to the
  // week numbers.
  if (ARow == 0)
    DrawMonthNameRow(ACol, ARow, ARect, AState);
  else if (ARow == 1 && ACol == 0)
    DrawEmptyCell(ACol, ARow, ARect, AState);
  else if (ARow == 1)
    DrawWeekDayNamesCell(ACol, ARow, ARect, AState);
  else if (ACol == 0)
    DrawWeekNum(ACol, ARow, ARect, AState);
  else
    DrawDayCell(ACol, ARow, ARect, AState);
}

void TCustomCalendarMonthViewVx::DrawEmptyCell(Integer, Integer, const TRect& ARect, TGridDrawState) {
  FillBack(ARect);
}

void TCustomCalendarMonthViewVx::DrawMonthNameRow(Integer, Integer, const TRect& ARect, TGridDrawState) {
  FillBack(ARect);
  TCanvas* C = Canvas();
  C->Font()->Assign(Font());
  // The same day that GetMonth uses, so title and month agree.
  const TDateTime Inside = FStartDate + 7;
  WriteCentred(C, ARect, FormatDateTime("mmmm", Inside) + " " + FormatDateTime("yyyy", Inside));
}

void TCustomCalendarMonthViewVx::DrawWeekDayNamesCell(Integer ACol, Integer, const TRect& ARect, TGridDrawState) {
  FillBack(ARect);
  TCanvas* C = Canvas();
  TPlannerCalendarPickerVx* P = Picker();
  // With weeks starting on Sunday (6), the first day column gives 6 and the next gives 7 % 7 = 0,
  // Monday. The Windows day-name constants also run on from Monday, so this number can be added to
  // the first of them.
  const Integer WeekDay = (FFirstWeekDayNum + ACol - FixedCols) % 7;  // Monday 0
  C->Font()->Assign(Font());
  if (P && P->Options().Contains(pcpoHighlightHolidaysVx) &&
      !VexorManager()->WeekWorkingDays().Contains(static_cast<TWeekDayVx>(WeekDay))) {
    C->Font()->Assign(P->HolidaysFont());
    C->Font()->SetColor(
        PlannerCalendarPickerDrawStyleVx()->AdjustHolidayFontColor(BackColor(), P->HolidaysFont()->Color()));
  }
  WriteCentred(C, ARect, LeftStr(GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_SABBREVDAYNAME1 + WeekDay), 2));
  // The rule is 3 pixels short at both outer ends and unbroken between the columns.
  const Integer L = ARect.Left + (ACol == FixedCols ? 3 : 0);
  const Integer R = ARect.Right - (ACol == ColCount() - 1 ? 3 : 0);
  HorzLine(C, L, R, ARect.Bottom - 1, P ? P->LineParams()->GetActualBrightColor()
                                        : PlannerCalendarPickerDrawStyleVx()->GetBrightLineColor());
}

void TCustomCalendarMonthViewVx::DrawWeekNum(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState) {
  FillBack(ARect);
  TCanvas* C = Canvas();
  TPlannerCalendarPickerVx* P = Picker();
  TFont WeekNoFont;
  PlannerCalendarPickerDrawStyleVx()->SetCalendarWeekNoFontData(P, Font(), &WeekNoFont);
  C->Font()->Assign(&WeekNoFont);
  // The whole row is numbered by its first day, whichever weekday that is.
  WriteCentred(C, ARect, std::to_string(WeekOfTheYear(CellToDate(FixedCols, ARow))));
  const Integer T = ARect.Top + (ARow == FixedRows ? 3 : 0);
  const Integer B = ARect.Bottom - (ARow == RowCount() - 1 ? 3 : 0);
  (void)ACol;
  VertLine(C, ARect.Right - 1, T, B, P ? P->LineParams()->GetActualBrightColor()
                                       : PlannerCalendarPickerDrawStyleVx()->GetBrightLineColor());
}

// Settles the colours and font first and paints last. Later choices override earlier ones: the
// normal colour gives way to the not-loaded one, that to the selection and that to the holiday
// colour.
void TCustomCalendarMonthViewVx::DrawDayCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState) {
  TCanvas* C = Canvas();
  TPlannerCalendarPickerVx* P = Picker();
  TPlannerControlVx* Control = PlannerControl();
  TPlannerCalendarPickerDrawStyleVx* Style = PlannerCalendarPickerDrawStyleVx();
  const TDateTime D = CellToDate(ACol, ARow);
  TColor Brush = BackColor();
  C->Font()->Assign(Font());
  TColor FontColor = Style->GetNormalCellFontColor();

  const TDateTime Month = GetMonth();
  // Days of the shown month are always drawn; leading and trailing days appear only if their own
  // option is set.
  bool Shown = StartOfTheMonth(D) == Month;
  if (D < Month) Shown = FOptions.Contains(clvFillTopDatesRowVx);
  if (D >= IncMonth(Month, 1)) Shown = FOptions.Contains(clvFillBottomDatesRowVx);

  TPlannerDataSourceVx* Source = Control ? Control->PlannerDataSource() : nullptr;
  // Two zero dates mean that no loaded range is given, and then no day is greyed. The finish date
  // is exclusive.
  if (Source && (Source->LoadedStartDate() != 0 || Source->LoadedFinishDate() != 0) &&
      (D < Source->LoadedStartDate() || D >= Source->LoadedFinishDate()))
    FontColor = Style->GetNotLoadedDateFontColor(Brush);

  // A hidden day never counts as selected, so a selected week that runs into the next month leaves
  // no coloured blank cells.
  const bool Selected = Shown && IsDateSelected(D);
  // Kept apart from FontColor because the holiday adjustment below needs the selection's font
  // colour as a reference.
  TColor SelectedFontColor = FontColor;
  if (Selected) {
    const bool Focus = P && P->HasFocusControl();
    Brush = Focus ? Style->GetSelectedCellBrushColor() : Style->GetSelectedInactiveCellBrushColor();
    SelectedFontColor = Focus ? Style->GetSelectedCellFontColor() : Style->GetSelectedInactiveCellFontColor();
    FontColor = SelectedFontColor;
  }
  if (P && Control && P->Options().Contains(pcpoHighlightHolidaysVx)) {
    TWorkingTimeCalendarVx* Calendar = Control->CurWorkingTimeCalendar();
    if (Calendar && !Calendar->IsWorkday(D)) {
      // Assign replaces the whole font, so the final colour and the bold style for days with
      // events must be set after it.
      C->Font()->Assign(P->HolidaysFont());
      const TColor Holiday = P->HolidaysFont()->Color();
      FontColor = Selected ? Style->AdjustSelectedHolidayFontColor(Brush, Holiday, SelectedFontColor)
                           : Style->AdjustHolidayFontColor(Brush, Holiday);
    }
  }
  C->Font()->SetColor(FontColor);
  if (CellHasPlanEvents(ACol, ARow)) C->Font()->SetStyle(C->Font()->Style() + TFontStyles{fsBold});

  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Brush);
  // Comes before the test for hidden days, so that such a cell is painted blank and keeps no old
  // content.
  C->FillRect(ARect);
  if (!Shown) return;
  if (P && P->Options().Contains(pcpoHighlightTodayVx) && D == Today()) {
    TPlannerDrawStyleVx* PlannerStyle = Control ? Control->GetActualDrawStyle() : PlannerDrawStyleVx();
    // FrameRect draws with the brush, so the frame colour is set there. The frame goes over the
    // fill and under the day number.
    C->Brush()->SetColor(PlannerStyle->GetActlTodayFrameColor());
    C->FrameRect(ARect);
  }
  WriteCentred(C, ARect, FormatDateTime("d", D));
}

void TCustomCalendarMonthViewVx::DrawBottomOutBoundaryData(const TRect& ARect) { FillBack(ARect); }
void TCustomCalendarMonthViewVx::DrawLeftOutBoundaryData(const TRect& ARect) { FillBack(ARect); }
void TCustomCalendarMonthViewVx::DrawRightOutBoundaryData(const TRect& ARect) { FillBack(ARect); }
void TCustomCalendarMonthViewVx::DrawTopOutBoundaryData(const TRect& ARect) { FillBack(ARect); }

// ---------------------------------------------------------------------------
// Unit

namespace {

// The draw style lives from start-up to shut-down; forms that hold a
// picker find its class from start-up on.
struct TPlannerCalendarPickerUnit {
  TPlannerCalendarPickerUnit() {
    PickerDrawStyleSlot() = new TPlannerCalendarPickerDrawStyleVx();
    RegisterClasses({TPlannerCalendarPickerVx::StaticClass()});
  }
  ~TPlannerCalendarPickerUnit() {
    UnRegisterClasses({TPlannerCalendarPickerVx::StaticClass()});
    // Deletes whichever style is installed at exit, which may not be the one created above. The
    // slot is emptied first, so it never points to a deleted style.
    delete SetPlannerCalendarPickerDrawStyleVx(nullptr);
  }
};
// Exists only for its constructor and destructor, which run at program start and exit.
const TPlannerCalendarPickerUnit PlannerCalendarPickerUnit;

}  // namespace

}  // namespace vx
