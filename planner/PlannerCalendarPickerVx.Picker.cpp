// The calendar picker: its layout of month views, following the planner's
// date, the today label, the line colours and its fonts.

#include <algorithm>

#include "foundation/VexorLangConsts.h"
#include "foundation/VexorVCL.h"
#include "planner/PlannerCalendarPickerVx.h"
#include "planner/PlannerDataVx.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/StdCtrlsPublish.h"
#include "platform/win/Messages.h"
#include "platform/win/WindowManager.h"

namespace vx {

// Shows a grid of month calendars around one date and lets the user move that date. The planner
// control holds the leading time: day, week and month steps, the wheel and the today label send a
// new time to it through InteractiveSetDate, and the picker takes the result back in
// PlannerDataSourceChanged. SetDate then shifts the start month if needed, and UpdateDates gives
// each calendar its month. ResetCalendarViews computes the grid from the client size and needs a
// window handle. The picker's font is derived through the draw style until one is set from
// outside, and flags tell the two cases apart.
VX_IMPLEMENT_CLASS(TCalendarPickerLineParamsVx)
VX_IMPLEMENT_CLASS(TPlannerCalendarPickerTodayInfoLabelVx)
VX_IMPLEMENT_CLASS(TPlannerCalendarPickerVx)

// ---------------------------------------------------------------------------
// Line parameters

void TCalendarPickerLineParamsVx::Assign(TPersistent* Source) {
  // Copies through the setters, so a changed colour repaints the target's picker. The link to the
  // picker is not copied: each object stays with its own.
  if (auto* S = dynamic_cast<TCalendarPickerLineParamsVx*>(Source)) {
    SetBrightColor(S->FBrightColor);
    SetDarkColor(S->FDarkColor);
    return;
  }
  TPersistent::Assign(Source);
}

void TCalendarPickerLineParamsVx::SetBrightColor(TColor Value) {
  if (Value == FBrightColor) return;
  FBrightColor = Value;
  if (FCalendarPicker) FCalendarPicker->InvalidateControls();
}

void TCalendarPickerLineParamsVx::SetDarkColor(TColor Value) {
  if (Value == FDarkColor) return;
  FDarkColor = Value;
  if (FCalendarPicker) FCalendarPicker->InvalidateControls();
}

// The stored value stays clDefault and is resolved at each call, so the colour follows a change of
// draw style. Without a picker to ask, clDefault itself is returned.
TColor TCalendarPickerLineParamsVx::GetActualBrightColor() {
  if (FBrightColor != clDefault || !FCalendarPicker) return FBrightColor;
  return FCalendarPicker->DefaultBrightLineColor();
}

TColor TCalendarPickerLineParamsVx::GetActualDarkColor() {
  if (FDarkColor != clDefault || !FCalendarPicker) return FDarkColor;
  return FCalendarPicker->DefaultDarkLineColor();
}

// ---------------------------------------------------------------------------
// Today label

TPlannerCalendarPickerTodayInfoLabelVx::TPlannerCalendarPickerTodayInfoLabelVx(TPlannerCalendarPickerVx* APicker)
    : TSpeedButtonVx(APicker), FPicker(APicker) {
  SetFlat(true);
  SetStyle(ebsGlyphVx);
}

String TPlannerCalendarPickerTodayInfoLabelVx::TodayText() const {
  return VexorLanguageConsts()->TodayVx() + ": " + DateToStr(Today()) + " ";
}

void TPlannerCalendarPickerTodayInfoLabelVx::GetAutoSize(Integer& NewWidth, Integer& NewHeight) {
  // The picker's canvas measures: the label may not be placed yet.
  TCanvas* C = FPicker->Canvas();
  C->Font()->Assign(Font());
  NewHeight = C->TextHeight("Wg") + 4;
  // A fixed template is measured rather than the current date, so the width does not change from
  // day to day. The leading zeros reserve room on the left, where Paint draws the frame.
  NewWidth = C->TextWidth("000000000" + VexorLanguageConsts()->TodayVx() + ": XX_XX_XXXX0");
}

void TPlannerCalendarPickerTodayInfoLabelVx::Paint() {
  TCanvas* C = Canvas();
  const TRect R = ClientRect();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(FPicker->GetBackColor());
  C->FillRect(R);
  C->Font()->Assign(Font());
  const String Text = TodayText();
  C->Brush()->SetStyle(bsClear);
  WriteTextVx(C, R, false, 0, 0, Text, taRightJustify, tlCenter, false, false, 0, 0, false, true);
  // FrameRect paints with the brush, so it has to be solid again before the frame is drawn.
  C->Brush()->SetStyle(bsSolid);
  if (!FPicker->Options().Contains(pcpoHighlightTodayVx) || FPicker->CalendarViewCount() == 0) return;
  TCustomCalendarMonthViewVx* View = FPicker->CalendarView(0);
  const TRect Cell = View->CellRect(TCustomCalendarMonthViewVx::FixedCols, TCustomCalendarMonthViewVx::FixedRows,
                                    false, false);
  // The frame has the size of a day cell and stands left of the right-aligned text. With a right
  // edge of 200, a text 90 wide and a cell 20 wide, X is 200 - 5 - 90 - 20 = 85. The text width is
  // right only while the label's font is still selected.
  const Integer X = R.Right - 5 - C->TextWidth(Text) - Cell.Width();
  const Integer Y = R.Top + (R.Height() - Cell.Height()) / 2;
  TPlannerControlVx* Control = FPicker->PlannerControl();
  TPlannerDrawStyleVx* Style = Control ? Control->GetActualDrawStyle() : PlannerDrawStyleVx();
  C->Brush()->SetColor(Style->GetActlTodayFrameColor());
  C->FrameRect(TRect(X, Y, X + Cell.Width(), Y + Cell.Height()));
}

// ---------------------------------------------------------------------------
// Picker: life cycle

TPlannerCalendarPickerVx::TPlannerCalendarPickerVx(TComponent* AOwner) : TCustomControlVx(AOwner) {
  FDefaultMasterFont = std::make_unique<TFont>();
  FDate = Today();
  // FStartMonth is kept on the first day of a month; SetStartMonth rounds in the same way, and the
  // month comparisons rely on it.
  FStartMonth = StartOfTheMonth(FDate);
  SetColor(clWindow);
  SetParentColor(false);
  SetCtl3D(false);
  SetParentCtl3D(false);
  SetTabStop(false);
  TCustomControlVx::SetBounds(Left(), Top(), 200, 180);
  FHolidaysFont = std::make_unique<TFont>();
  FHolidaysFont->SetOnChange([this](TObject* Sender) { HolidaysFontChanged(Sender); });
  FLineParams = std::make_unique<TCalendarPickerLineParamsVx>(this);
  FTodayInfoLabel = new TPlannerCalendarPickerTodayInfoLabelVx(this);
  FTodayInfoLabel->SetVisible(false);
  FTodayInfoLabel->SetParent(this);
  // Switching off the repeat makes one press give one jump to today, however long the button is
  // held.
  FTodayInfoLabel->SetOnDown([this](TObject*, bool, bool& AutoRepeat, bool&) {
    AutoRepeat = false;
    TodayInfoLabelMouseDown();
  });
  // One calendar on today's month until the picker has a window to lay out.
  FCalViews.Add(TPlannerCalendarPickerVx::CreateCalendarView());
  {
    // SetCalendarFontData is given the picker's own font to fill. The flag lets CMFontChanged tell
    // this change from one made outside, and the guard clears it even when an exception is thrown.
    FFontRefreshing = true;
    TScopeGuard Done([this] { FFontRefreshing = false; });
    PlannerCalendarPickerDrawStyleVx()->SetCalendarFontData(this, FDefaultMasterFont.get(), Font());
  }
  TPlannerCalendarPickerVx::RefreshDefaultHolidaysFont();
}

TPlannerCalendarPickerVx::~TPlannerCalendarPickerVx() {
  if (FPlannerControl) {
    // Undoes both links made in SetPlannerControl before the calendars go, so the control keeps no
    // pointer to a picker that is being destroyed.
    FPlannerControl->UnRegisterChanges(this);
    FPlannerControl->RemoveFreeNotification(this);
    FPlannerControl = nullptr;
  }
  // Out of the list first: a calendar that loses the focus as it goes
  // tells the picker, which must not meet it again.
  while (FCalViews.Count() > 0) {
    TObject* View = FCalViews.Items(FCalViews.Count() - 1);
    FCalViews.Delete(FCalViews.Count() - 1);
    delete View;
  }
  delete FTodayInfoLabel;
  // InvalidateControls and ResetCalendarViews test this pointer, so it must not be left dangling
  // for late calls.
  FTodayInfoLabel = nullptr;
  // The handler captures this, so it is detached before the picker's members are destroyed.
  FHolidaysFont->SetOnChange(nullptr);
}

// Index must lie within the list. The cast is unchecked and rests on FCalViews holding only what
// CreateCalendarView returned.
TCustomCalendarMonthViewVx* TPlannerCalendarPickerVx::CalendarView(Integer Index) const {
  return static_cast<TCustomCalendarMonthViewVx*>(FCalViews.Items(Index));
}

// A new calendar stays hidden until ResetCalendarViews gives it bounds. Its wheel events go to the
// picker, so a turn over any of the calendars moves the common date.
TCustomCalendarMonthViewVx* TPlannerCalendarPickerVx::CreateCalendarView() {
  auto* View = new TCalendarMonthViewVx(this);
  View->SetVisible(false);
  View->SetParent(this);
  View->SetBorderStyle(bsNone);
  View->SetParentColor(true);
  View->SetOnMouseWheelDown([this](TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled) {
    CalViewMouseWheelDown(Sender, Shift, MousePos, Handled);
  });
  View->SetOnMouseWheelUp([this](TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled) {
    CalViewMouseWheelUp(Sender, Shift, MousePos, Handled);
  });
  return View;
}

// Removes from the end, so calendar 0, by which the layout measures, survives as long as Count is
// at least 1. Each view leaves the list before its deletion, as in the destructor.
void TPlannerCalendarPickerVx::SetCalViewsCount(Integer Count) {
  while (FCalViews.Count() > Count) {
    TObject* View = FCalViews.Items(FCalViews.Count() - 1);
    FCalViews.Delete(FCalViews.Count() - 1);
    delete View;
  }
  while (FCalViews.Count() < Count) FCalViews.Add(CreateCalendarView());
}

void TPlannerCalendarPickerVx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControlVx::Notification(AComponent, Operation);
  // The setter also withdraws the registration. The picker then keeps its last date, since there
  // is no control left to read one from.
  if (Operation == opRemove && AComponent == FPlannerControl) SetPlannerControl(nullptr);
}

void TPlannerCalendarPickerVx::CreateParams(TCreateParams& Params) {
  TCustomControlVx::CreateParams(Params);
  // Paint fills the whole client area; this style keeps that fill off the child calendars.
  Params.Style |= WS_CLIPCHILDREN;
  if (FBorderStyle == bsSingle) {
    if (NewStyleControls && Ctl3D())
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
}

void TPlannerCalendarPickerVx::CreateWnd() {
  TCustomControlVx::CreateWnd();
  // The layout measures the first calendar, so that one gets its window beforehand. Earlier layout
  // calls returned without effect because the picker had no handle.
  if (FCalViews.Count() > 0) CalendarView(0)->HandleNeeded();
  ResetCalendarViews();
}

void TPlannerCalendarPickerVx::Paint() {
  Canvas()->Brush()->SetStyle(bsSolid);
  Canvas()->Brush()->SetColor(GetBackColor());
  Canvas()->FillRect(ClientRect());
}

// A result of 1 reports the background as erased. Paint fills it anyway, and erasing it here as
// well would flicker.
void TPlannerCalendarPickerVx::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

void TPlannerCalendarPickerVx::Resize() {
  TCustomControlVx::Resize();
  ResetCalendarViews();
}

// ---------------------------------------------------------------------------
// Picker: properties

void TPlannerCalendarPickerVx::SetPlannerControl(TPlannerControlVx* Value) {
  if (Value == FPlannerControl) return;
  if (FPlannerControl) {
    FPlannerControl->UnRegisterChanges(this);
    FPlannerControl->RemoveFreeNotification(this);
  }
  FPlannerControl = Value;
  if (FPlannerControl) {
    FPlannerControl->RegisterChanges(this);
    FPlannerControl->FreeNotification(this);
  }
  PlannerDataSourceChanged();
  // Asked for explicitly, because UpdateDates requests data only when the shown period changes,
  // and a new control may well have the same date as the old one.
  EnsureDataForViewPeriod();
}

void TPlannerCalendarPickerVx::SetOptions(TPlannerCalendarPickerOptionsVx Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  // The options decide whether the today label takes up height, so the number of calendars that
  // fit may change.
  ResetCalendarViews();
  Invalidate();
  InvalidateControls();
}

void TPlannerCalendarPickerVx::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  // The border is a window style chosen in CreateParams, so an existing window must be created
  // again. Without one, the next creation picks it up.
  if (HandleAllocated()) RecreateWndHandle();
}

// False gives up a custom font: the refresh then overwrites it with the derived one. With true the
// refresh returns at once and the font stays as it is.
void TPlannerCalendarPickerVx::SetHolidaysFontStored(bool Value) {
  FHolidaysFontStored = Value;
  RefreshDefaultHolidaysFont();
}

// clWindow, the default, means that no colour was chosen, so even a picker set to clWindow on
// purpose is painted in the draw style's colour.
TColor TPlannerCalendarPickerVx::GetBackColor() {
  return Color() == clWindow ? PlannerCalendarPickerDrawStyleVx()->GetControlBackColor() : Color();
}

TColor TPlannerCalendarPickerVx::GetNavigateButtonBackColor() {
  return PlannerCalendarPickerDrawStyleVx()->GetNavigateButtonBackColor();
}

TColor TPlannerCalendarPickerVx::DefaultBrightLineColor() {
  return PlannerCalendarPickerDrawStyleVx()->GetBrightLineColor();
}

TColor TPlannerCalendarPickerVx::DefaultDarkLineColor() {
  return PlannerCalendarPickerDrawStyleVx()->GetDarkLineColor();
}

void TPlannerCalendarPickerVx::DrawNavigateButtonGlyph(TCanvas* Canvas, const TRect& ARect,
                                                       TCalendarMonthPickerButtonKindVx ButtonKind, bool IsHot,
                                                       TColor BaseColor) {
  PlannerCalendarPickerDrawStyleVx()->DrawNavigateButtonGlyph(this, Canvas, ARect, ButtonKind, IsHot, BaseColor,
                                                              ScaleFactor());
}

bool TPlannerCalendarPickerVx::HasFocusControl() {
  for (Integer I = 0; I < FCalViews.Count(); ++I)
    if (CalendarView(I)->Focused()) return true;
  return false;
}

void TPlannerCalendarPickerVx::MonthViewFocusChanged(TCustomCalendarMonthViewVx*, bool) {
  if (Destroying()) return;
  InvalidateControls();
  Invalidate();
}

void TPlannerCalendarPickerVx::InvalidateControls() {
  for (Integer I = 0; I < FCalViews.Count(); ++I) CalendarView(I)->Invalidate();
  if (FTodayInfoLabel) FTodayInfoLabel->Invalidate();
}

// Adds the border to the calendars' own width: two calendars of 160 in a picker whose client area
// is 4 narrower than itself give 324. Without a window or a calendar to measure, the answer is a
// plain 100.
Integer TPlannerCalendarPickerVx::SuggestedWidth(Integer CalendarViewCount) {
  if (!HandleAllocated() || FCalViews.Count() == 0) return 100;
  return CalendarViewCount * CalendarView(0)->SuggestedWidth() + (Width() - ClientWidth());
}

Integer TPlannerCalendarPickerVx::SuggestedHeight(Integer CalendarViewCount) {
  if (!HandleAllocated() || FCalViews.Count() == 0) return 100;
  return CalendarViewCount * CalendarView(0)->SuggestedHeight() + (Height() - ClientHeight());
}

// ---------------------------------------------------------------------------
// Picker: layout

void TPlannerCalendarPickerVx::ResetCalendarViews() {
  // Font, size and option changes can arrive while the picker is being built or destroyed, when
  // the window, the calendars or the label may be absent.
  if (!HandleAllocated() || FCalViews.Count() == 0 || !FTodayInfoLabel || Destroying()) return;
  const Integer CW = ClientWidth();
  Integer AvailH = ClientHeight();
  if (FOptions.Contains(pcpoShowRefToTodayVx)) {
    Integer W = 0, H = 0;
    FTodayInfoLabel->GetAutoSize(W, H);
    // The label stands a third of its height above the bottom edge, and the calendars give up its
    // height plus two such thirds. With H = 18 the label starts 24 above the bottom and AvailH
    // shrinks by 30.
    FTodayInfoLabel->SetBounds((CW - W) / 2, ClientHeight() - H / 3 - H, W, H);
    FTodayInfoLabel->SetVisible(true);
    AvailH -= H + (H / 3) * 2;
  } else {
    FTodayInfoLabel->SetVisible(false);
  }
  TCustomCalendarMonthViewVx* First = CalendarView(0);
  // At least 1, because both sizes are used as divisors below.
  const Integer VW = std::max(1, First->SuggestedWidth());
  const Integer VH = std::max(1, First->SuggestedHeight());
  FCalsInRow = std::max(1, CW / VW);
  FCalsInCol = std::max(1, AvailH / VH);
  // Half of the leftover goes in front, which centres the block: CW = 500 and VW = 160 give three
  // calendars, a rest of 20 and a margin of 10. When not even one calendar fits, the remainder
  // would be CW itself, so the margin is set to 0.
  const Integer HM = VW < CW ? (CW % VW) / 2 : 0;
  const Integer VM = VH < AvailH ? (AvailH % VH) / 2 : 0;
  SetCalViewsCount(FCalsInRow * FCalsInCol);
  Integer X = 0, Y = 0;
  for (Integer I = 0; I < FCalViews.Count(); ++I) {
    TCustomCalendarMonthViewVx* View = CalendarView(I);
    View->SetBounds(X + HM, Y + VM, VW, VH);
    View->SetVisible(true);
    TCalendarMonthViewOptionsVx Options;
    if (I == 0) Options.Include(cmvShowPriorMonthButtonVx);
    // The next-month button belongs to the last calendar of the top row. With one calendar per
    // row, both buttons land on calendar 0.
    if (I == FCalsInRow - 1 && Y == 0) Options.Include(cmvShowNextMonthButtonVx);
    View->SetCalendarOptions(Options);
    View->LayoutChanged();
    X += VW;
    // Starts a new row when one more calendar would cross the right edge. With CW = 500 and VW =
    // 160, X runs through 0, 160 and 320; at 480 the test 500 < 640 holds and X returns to 0.
    if (CW < X + VW) {
      Y += VH;
      X = 0;
    }
  }
  // Calendars just created have no month from the picker yet, and another count also moves the end
  // of the shown period.
  UpdateDates();
}

// ---------------------------------------------------------------------------
// Picker: dates

TDateTime TPlannerCalendarPickerVx::GetStopMonth() const { return IncMonth(FStartMonth, FCalViews.Count()); }

// The period is half open: AEnd is the first day after the last shown month. Two calendars
// starting on 1 January give 1 January to 1 March, and 1 March itself is outside.
void TPlannerCalendarPickerVx::GetViewPeriod(TDateTime& AStart, TDateTime& AEnd) {
  AStart = FStartMonth;
  AEnd = GetStopMonth();
}

void TPlannerCalendarPickerVx::UpdateDates() {
  for (Integer I = 0; I < FCalViews.Count(); ++I) {
    TCustomCalendarMonthViewVx* View = CalendarView(I);
    const TDateTime Month = IncMonth(FStartMonth, I);
    // The calendar of the picker's month carries its day as current cell.
    if (DateOf(FDate) >= Month && DateOf(FDate) < IncMonth(Month, 1))
      View->SetDate(FDate);
    else
      View->SetMonth(Month);
    View->PlannerDataSourceChanged();
  }
  TDateTime Start = 0, Finish = 0;
  GetViewPeriod(Start, Finish);
  // UpdateDates also runs for plain data changes, which need no new request. The period is stored
  // before the request, so a notification coming back meanwhile does not ask for the same period
  // again.
  if (Start != FViewPeriodStart || Finish != FViewPeriodFinish) {
    FViewPeriodStart = Start;
    FViewPeriodFinish = Finish;
    EnsureDataForViewPeriod();
  }
}

void TPlannerCalendarPickerVx::EnsureDataForViewPeriod() {
  if (ComponentState().Contains(csLoading) || Destroying()) return;
  if (FPlannerControl) FPlannerControl->EnsureDataForViewPeriod();
}

void TPlannerCalendarPickerVx::PlannerDataSourceChange(TObject*) { PlannerDataSourceChanged(); }

void TPlannerCalendarPickerVx::PlannerDataSourceChanged() {
  if (Destroying()) return;
  // The control's time decides. If it differs, SetDate refreshes the calendars itself; if not,
  // they are still updated, since the data behind the days may have changed.
  if (FPlannerControl) {
    if (FPlannerControl->CurrentTime() != FDate)
      SetDate(FPlannerControl->CurrentTime());
    else
      UpdateDates();
  }
  InvalidateControls();
}

// Changes the picker only and does not tell the control; moves by the user go through
// InteractiveSetDate. UpdateStartMonth brings the new date into view, so SetDateInView then finds
// nothing to send back.
void TPlannerCalendarPickerVx::SetDate(TDateTime Value) {
  if (Value == FDate) return;
  FDate = Value;
  UpdateStartMonth();
  // The calendars take the new day even when the months stay.
  UpdateDates();
  InvalidateControls();
}

// Shifts no further than needed: an earlier date lands in the first calendar, a later one in the
// last. With three calendars from January, a date in May makes March the start, so March to May
// are shown.
void TPlannerCalendarPickerVx::UpdateStartMonth() {
  if (FStartMonth > FDate)
    SetStartMonth(FDate);
  else if (GetStopMonth() <= FDate)
    SetStartMonth(IncMonth(FDate, -(FCalViews.Count() - 1)));
}

void TPlannerCalendarPickerVx::SetStartMonth(TDateTime AMonth) {
  const TDateTime Month = StartOfTheMonth(DateOf(AMonth));
  if (Month == FStartMonth) return;
  // Must be stored before SetDateInView, which compares the date with it and, by way of the
  // control, can lead back into SetDate while this call is still running.
  FStartMonth = Month;
  SetDateInView();
  UpdateDates();
}

void TPlannerCalendarPickerVx::SetDateInView() {
  // The same day of the month (clamped) in the first or the last shown
  // month, the time of day kept.
  const auto SameDayIn = [this](TDateTime Month) {
    Word Y, M, D;
    DecodeDate(Month, Y, M, D);
    // Scrolling from 31 January to a February of 28 days gives min(31, 28) = 28. Without the clamp
    // EncodeDate would be handed a day that does not exist.
    const Word Day = std::min<Word>(DayOf(FDate), DaysInMonth(Month));
    return EncodeDate(Y, M, Day) + (FDate - DateOf(FDate));
  };
  if (FDate < FStartMonth)
    InteractiveSetDate(SameDayIn(FStartMonth));
  else if (FDate >= GetStopMonth())
    InteractiveSetDate(SameDayIn(IncMonth(FStartMonth, FCalViews.Count() - 1)));
}

// Without a control the steps and the today label do nothing. Scroll still changes the months
// then, and can leave FDate outside the shown period.
void TPlannerCalendarPickerVx::InteractiveSetDate(TDateTime Value) {
  if (!FPlannerControl) return;
  FPlannerControl->SetCurrentTime(Value);
  // A control without views tells no receiver of its new time.
  if (FPlannerControl->CurrentTime() != FDate) PlannerDataSourceChanged();
}

// FDate is not changed here but only when the control's new time comes back. A TDateTime counts in
// days, so adding 1 or 7 keeps the time of day.
void TPlannerCalendarPickerVx::NextDay() { InteractiveSetDate(FDate + 1); }
void TPlannerCalendarPickerVx::PriorDay() { InteractiveSetDate(FDate - 1); }
void TPlannerCalendarPickerVx::NextWeek() { InteractiveSetDate(FDate + 7); }
void TPlannerCalendarPickerVx::PriorWeek() { InteractiveSetDate(FDate - 7); }
// IncMonth clamps the day, so a step forward and back need not return to the start: 31 January
// goes to 28 February in a common year, and from there back to 28 January.
void TPlannerCalendarPickerVx::NextMonth() { InteractiveSetDate(IncMonth(FDate, 1)); }
void TPlannerCalendarPickerVx::PriorMonth() { InteractiveSetDate(IncMonth(FDate, -1)); }

// A negative count goes back. The date follows only if it drops out of view: with January to March
// shown and 10 March current, scrolling by 1 leaves the date alone.
void TPlannerCalendarPickerVx::Scroll(Integer MonthCount) { SetStartMonth(IncMonth(FStartMonth, MonthCount)); }

void TPlannerCalendarPickerVx::UpdateControls() {
  UpdateDates();
  InvalidateControls();
}

// Today() carries no time of day, so this moves the control to midnight, whereas the day and week
// steps keep the time.
void TPlannerCalendarPickerVx::TodayInfoLabelMouseDown() { InteractiveSetDate(Today()); }

// One turn steps by the period the control covers, so a week coverage moves 7 days and a year
// coverage stays put. Handled is set first, so the turn counts as used even when nothing moves.
void TPlannerCalendarPickerVx::CalViewMouseWheelDown(TObject*, TShiftState, TPoint, bool& Handled) {
  Handled = true;
  if (!FPlannerControl) return;
  switch (FPlannerControl->CoveragePeriodType()) {
    case pcpDayVx: NextDay(); break;
    case pcpWeekVx: NextWeek(); break;
    case pcpMonthVx: NextMonth(); break;
    case pcpYearVx: break;
  }
}

// The mirror of the wheel-down handler; a new period type needs a case in both.
void TPlannerCalendarPickerVx::CalViewMouseWheelUp(TObject*, TShiftState, TPoint, bool& Handled) {
  Handled = true;
  if (!FPlannerControl) return;
  switch (FPlannerControl->CoveragePeriodType()) {
    case pcpDayVx: PriorDay(); break;
    case pcpWeekVx: PriorWeek(); break;
    case pcpMonthVx: PriorMonth(); break;
    case pcpYearVx: break;
  }
}

// ---------------------------------------------------------------------------
// Picker: fonts

TFont* TPlannerCalendarPickerVx::GetMasterFont() {
  // The parent's font: deriving from the picker's own font would compound
  // the draw style's enlargement at every refresh.
  return Parent() ? Parent()->Font() : FDefaultMasterFont.get();
}

// Does nothing once a font has been set from outside, because FInternalFontSet is false then.
// FFontRefreshing also blocks a nested run.
void TPlannerCalendarPickerVx::InternalRefreshFont() {
  if (!FInternalFontSet || FFontRefreshing) return;
  FFontRefreshing = true;
  TScopeGuard Done([this] { FFontRefreshing = false; });
  PlannerCalendarPickerDrawStyleVx()->SetCalendarFontData(this, GetMasterFont(), Font());
}

void TPlannerCalendarPickerVx::RefreshFont() {
  // Set first, because InternalRefreshFont returns at once without it. This is how the picker goes
  // back to a derived font after one was set from outside.
  FInternalFontSet = true;
  InternalRefreshFont();
  ResetCalendarViews();
  RefreshDefaultHolidaysFont();
}

void TPlannerCalendarPickerVx::RefreshDefaultHolidaysFont() {
  if (FHolidaysFontStored || !FHolidaysFont) return;
  // The handler is taken off during the change: HolidaysFontChanged would mark this default as a
  // stored font, and later refreshes would then skip it.
  TNotifyEvent Saved = FHolidaysFont->OnChange();
  FHolidaysFont->SetOnChange(nullptr);
  TScopeGuard Restore([&] { FHolidaysFont->SetOnChange(Saved); });
  FHolidaysFont->Assign(Font());
  FHolidaysFont->SetColor(PlannerCalendarPickerDrawStyleVx()->GetActlHolidayBaseFontColor());
}

// Reached by changes that do not come from the default refresh. From here on the font no longer
// follows the picker's, until HolidaysFontStored is set to false.
void TPlannerCalendarPickerVx::HolidaysFontChanged(TObject*) {
  FHolidaysFontStored = true;
  ResetCalendarViews();
  InvalidateControls();
}

void TPlannerCalendarPickerVx::CMFontChanged(TMessage& Message) {
  TCustomControlVx::CMFontChanged(Message);
  // A font set from outside stays the picker's own.
  if (!FFontRefreshing) FInternalFontSet = false;
  ResetCalendarViews();
  RefreshDefaultHolidaysFont();
}

void TPlannerCalendarPickerVx::CMParentFontChanged(TMessage& Message) {
  // Only one of the two calls has an effect: a derived font is rebuilt from the parent's by
  // InternalRefreshFont, while any other is left to the inherited handling.
  if (!FInternalFontSet) TCustomControlVx::CMParentFontChanged(Message);
  InternalRefreshFont();
  ResetCalendarViews();
  RefreshDefaultHolidaysFont();
}

void TPlannerCalendarPickerVx::CMCtl3DChanged(TMessage& Message) {
  TCustomControlVx::CMCtl3DChanged(Message);
  // Ctl3D only chooses between two kinds of border in CreateParams, so without a border there is
  // nothing to rebuild.
  if (HandleAllocated() && FBorderStyle == bsSingle) RecreateWndHandle();
}

void TPlannerCalendarPickerVx::Dispatch(TMessage& Message) {
  if (Message.Msg == CM_STYLECHANGED || Message.Msg == WM_THEMECHANGED) {
    // The inherited handling comes first, then the font is derived again from the draw style, and
    // the layout follows so that it measures with the new font.
    TCustomControlVx::Dispatch(Message);
    InternalRefreshFont();
    ResetCalendarViews();
    RefreshDefaultHolidaysFont();
    InvalidateControls();
    return;
  }
  TCustomControlVx::Dispatch(Message);
}

}  // namespace vx

VX_PUBLISHED(vx::TCalendarPickerLineParamsVx) {
  using namespace vx;
  using C = TCalendarPickerLineParamsVx;
  // clDefault is the value that the actual-colour getters resolve through the picker, so an
  // untouched colour is not saved and keeps following the draw style.
  Prop("BrightColor", &C::BrightColor, &C::SetBrightColor).Type(TypeInfoTColor()).Default(clDefault);
  Prop("DarkColor", &C::DarkColor, &C::SetDarkColor).Type(TypeInfoTColor()).Default(clDefault);
}

VX_PUBLISHED(vx::TPlannerCalendarPickerVx) {
  using namespace vx;
  using C = TPlannerCalendarPickerVx;
  VX_PUBLISH_CONTROL(C);
  VX_PUBLISH_FOCUS(C, false);
  Prop("PlannerControl", &C::PlannerControl, &C::SetPlannerControl);
  Prop("Options", &C::Options, &C::SetOptions)
      .Default(TPlannerCalendarPickerOptionsVx{pcpoHighlightHolidaysVx, pcpoHighlightTodayVx, pcpoShowRefToTodayVx});
  Prop("BorderStyle", &C::BorderStyle, &C::SetBorderStyle).Default(bsSingle);
  // Streaming leaves out a property that equals its default, so this value and the three below
  // must match what the constructor sets. If they differ, a saved picker comes back changed.
  Prop("Color", &C::Color, &C::SetColor).Type(TypeInfoTColor()).Default(clWindow);
  Prop("ParentColor", &C::ParentColor, &C::SetParentColor).Default(false);
  Prop("Ctl3D", &C::Ctl3D, &C::SetCtl3D).Default(false);
  Prop("ParentCtl3D", &C::ParentCtl3D, &C::SetParentCtl3D).Default(false);
  // Saved only when it was set from outside; a derived font is built again from the picker's own.
  Prop("HolidaysFont", &C::HolidaysFont, &C::SetHolidaysFont).StoredFn([](TObject* O) {
    return static_cast<C*>(O)->HolidaysFontStored();
  });
  Prop("HolidaysFontStored", &C::HolidaysFontStored, &C::SetHolidaysFontStored).Default(false);
  Prop("LineParams", &C::LineParams, &C::SetLineParams);
  Prop("DragCursor", &C::DragCursor, &C::SetDragCursor).Default(crDrag);
  Prop("DragKind", &C::DragKind, &C::SetDragKind).Default(dkDrag);
  Prop("DragMode", &C::DragMode, &C::SetDragMode).Default(dmManual);
  Event("OnContextPopup", &C::OnContextPopup, &C::SetOnContextPopup);
  Event<TNotifyEvent>("OnDblClick", &C::OnDblClick, &C::SetOnDblClick);
  Event<TMouseEvent>("OnMouseDown", &C::OnMouseDown, &C::SetOnMouseDown);
  Event<TMouseMoveEvent>("OnMouseMove", &C::OnMouseMove, &C::SetOnMouseMove);
  Event<TMouseEvent>("OnMouseUp", &C::OnMouseUp, &C::SetOnMouseUp);
  Event<TNotifyEvent>("OnMouseEnter", &C::OnMouseEnter, &C::SetOnMouseEnter);
  Event<TNotifyEvent>("OnMouseLeave", &C::OnMouseLeave, &C::SetOnMouseLeave);
  Event("OnMouseWheel", &C::OnMouseWheel, &C::SetOnMouseWheel);
  Event("OnMouseWheelDown", &C::OnMouseWheelDown, &C::SetOnMouseWheelDown);
  Event("OnMouseWheelUp", &C::OnMouseWheelUp, &C::SetOnMouseWheelUp);
}
