// The calendar picker control, its image transformer and its small
// controls (the period buttons, the caption and the today label).

#include <cmath>

#include "foundation/VexorLangConsts.h"
#include "grids/DateTimeCalendarPickersVx.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"

namespace vx {

// The picker owns the current date and hosts the pages, of which one is shown at a time; date
// changes from pages, buttons, keys and the wheel end in its SetDateTime, which updates the
// visible page. FTimeUnits decides which pages are in the list, and SelectView moves between them.
// Page changes and period changes are animated by taking two pictures, laying the transformer over
// the pages and running a loop that blocks until the time is up. Colours flow from the draw style
// into the picker's paint buffer, from which the pages and small controls read at each paint.
VX_IMPLEMENT_CLASS(TImageTransformatorVx)
VX_IMPLEMENT_CLASS(TDateTimePickCalendarPaintBufferVx)
VX_IMPLEMENT_CLASS(TDateTimePickCalendarButtonVx)
VX_IMPLEMENT_CLASS(TDateTimePickCalendarDateInfoLabelVx)
VX_IMPLEMENT_CLASS(TDateTimePickCalendarTodayInfoLabelVx)
VX_IMPLEMENT_CLASS(TDateTimeCalendarPickerVx)

namespace {

TColor SysColor(TColor C) { return StyleServices()->ColorToRGB(StyleServices()->GetSystemColor(C)); }

// The longest wait for the clock between two frames of an animation.
constexpr DWORD FrameWaitMs = 10;

}  // namespace

// ---------------------------------------------------------------------------
// Transformer

TImageTransformatorVx::TImageTransformatorVx(TComponent* AOwner) : TCustomControlVx(AOwner) {
  // Paint covers the area with the result bitmap, so no background has to be drawn underneath.
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
  FBitmap1 = std::make_unique<TBitmap>();
  FBitmap2 = std::make_unique<TBitmap>();
  FResultBitmap = std::make_unique<TBitmap>();
  for (TBitmap* B : {FBitmap1.get(), FBitmap2.get(), FResultBitmap.get()}) B->SetPixelFormat(pf32bit);
  Reset(nullptr, nullptr);
}

TImageTransformatorVx::~TImageTransformatorVx() = default;

// Takes still pictures of two controls at the transformer's present size, which the picker's
// Resize keeps equal to that of the pages. The first picture is where the animation starts, the
// second where it ends. A null control paints nothing. Both may be the same control if the caller
// paints Bitmap2 again afterwards.
void TImageTransformatorVx::Reset(TWinControl* Control1, TWinControl* Control2) {
  const Integer W = std::max(0, Width()), H = std::max(0, Height());
  FBitmap1->SetSize(W, H);
  FResultBitmap->SetSize(W, H);
  if (Control1) Control1->PaintTo(FBitmap1->Canvas(), 0, 0);
  FBitmap2->SetSize(W, H);
  if (Control2) {
    Control2->PaintTo(FBitmap2->Canvas(), 0, 0);
    Control2->PaintTo(FResultBitmap->Canvas(), 0, 0);
  }
}

void TImageTransformatorVx::Paint() { Canvas()->Draw(0, 0, FResultBitmap.get()); }

// Runs in the caller's time and returns when the animation is over. Progress follows the clock and
// not the number of frames, so a slow machine shows fewer frames in the same time: with a time of
// 300 and clock readings of 120 and 310, frames 1 and 120 are drawn and 310 ends the loop. The
// finished state is not drawn here; the caller hides the transformer and the real page appears.
void TImageTransformatorVx::AnimatedTransform() {
  const Cardinal Start = GetTickCountVx();
  Integer P = 1;
  FFrameCount = 0;
  while (P < FTransformTime) {
    const Cardinal FrameStart = GetTickCountVx();
    DrawFrame(P, FTransformTime);
    ++FFrameCount;
    // Repaint draws before it returns, whereas Invalidate would leave the frame waiting for a
    // paint message.
    Repaint();
    WaitForClock(FrameWaitMs);
    const Cardinal Now = GetTickCountVx();
    // A clock that stands still (the headless backend's, unless a test moves
    // it) would never end the animation: its last frame is then the final one.
    if (Now == FrameStart) break;
    // The unsigned difference stays right when the tick count wraps round to zero during the
    // animation.
    P = static_cast<Integer>(Now - Start);
  }
}

void TImageTransformatorVx::DrawFrame(Integer P, Integer T) {
  switch (FTransformStyle) {
    case itsLeftToRightTransformVx: DrawHorizontalTransform(P, T, true); break;
    case itsRightToLeftTransformVx: DrawHorizontalTransform(P, T, false); break;
    case itsZoomInTransformVx: DrawZoomTransform(P, T, true); break;
    case itsZoomOutTransformVx: DrawZoomTransform(P, T, false); break;
    // Styles without a movement of their own are shown as a cross-fade.
    default: DrawTransparentTransform(P, T); break;
  }
}

namespace {
// The frames are drawn partly transparent or shifted, so whatever the bitmap held before would
// show through without this.
void FillFrame(TBitmap* B) {
  TCanvas* C = B->Canvas();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(SysColor(clWindow));
  C->FillRect(TRect(0, 0, B->Width(), B->Height()));
}
}  // namespace

// Moves both pictures side by side by the same X, the new one following the old. With a width of
// 200 at half time X is 100: to the right the old picture starts at 100 and the new one at -100,
// to the left it is the other way round.
void TImageTransformatorVx::DrawHorizontalTransform(Integer P, Integer T, bool LeftToRight) {
  FillFrame(FResultBitmap.get());
  const Integer W = FResultBitmap->Width();
  // A zero time counts as finished and avoids the division.
  const Integer X = T > 0 ? static_cast<Integer>(Round(static_cast<Double>(P) * W / T)) : W;
  TCanvas* C = FResultBitmap->Canvas();
  if (LeftToRight) {
    C->Draw(X, 0, FBitmap1.get());
    C->Draw(X - W, 0, FBitmap2.get());
  } else {
    C->Draw(-X, 0, FBitmap1.get());
    C->Draw(W - X, 0, FBitmap2.get());
  }
}

// Draws the whole of Source stretched into Dest, which may reach beyond the result bitmap, as the
// zoom needs.
void TImageTransformatorVx::Blend(TBitmap* Source, const TRect& Dest, Integer Alpha) {
  if (Dest.Width() <= 0 || Dest.Height() <= 0 || Source->Width() <= 0 || Source->Height() <= 0) return;
  BLENDFUNCTION F;
  F.BlendOp = AC_SRC_OVER;
  // Clamped before the narrowing, since 256 would turn into 0 as a BYTE and make the picture
  // vanish.
  F.SourceConstantAlpha = static_cast<BYTE>(std::clamp(Alpha, 0, 255));
  AlphaBlend(FResultBitmap->Canvas()->Handle(), Dest.Left, Dest.Top, Dest.Width(), Dest.Height(),
             Source->Canvas()->Handle(), 0, 0, Source->Width(), Source->Height(), F);
}

void TImageTransformatorVx::DrawTransparentTransform(Integer P, Integer T) {
  FillFrame(FResultBitmap.get());
  // The weights of the two pictures add up to 255: at 50 of 250 the new one has 51 and the old one
  // 204.
  const Integer A = T > 0 ? static_cast<Integer>(Round(P * 255.0 / T)) : 255;
  const TRect Whole(0, 0, FResultBitmap->Width(), FResultBitmap->Height());
  Blend(FBitmap1.get(), Whole, 255 - A);
  Blend(FBitmap2.get(), Whole, A);
}

// Zooming in enlarges the old page until the cell in FZoomWinRect fills the frame, while the new
// page grows out of that cell and fades in. Zooming out is the same movement run backwards with
// the pictures exchanged, so one set of formulas serves both.
void TImageTransformatorVx::DrawZoomTransform(Integer P, Integer T, bool ZoomIn) {
  FillFrame(FResultBitmap.get());
  const Integer W = FResultBitmap->Width(), H = FResultBitmap->Height();
  // A zero T would divide by zero below; an empty frame has nothing to show.
  if (W <= 0 || H <= 0 || T <= 0) return;
  // A page whose current cell has no rectangle yet gives nothing to zoom
  // into: the whole frame makes the zoom a plain cross-fade.
  TRect R = FZoomWinRect;
  if (R.Width() <= 0 || R.Height() <= 0) R = TRect(0, 0, W, H);
  // How much the cell must grow to fill the frame: a cell 50 wide in a frame of 200 gives 4.
  const Double Gx = static_cast<Double>(W) / R.Width(), Gy = static_cast<Double>(H) / R.Height();
  Integer A = static_cast<Integer>(Round(P * 255.0 / T));
  TBitmap* First = FBitmap1.get();
  TBitmap* Second = FBitmap2.get();
  Integer Q = P;
  if (!ZoomIn) {
    First = FBitmap2.get();
    Second = FBitmap1.get();
    // Time and opacity are mirrored together; mirroring just one would fade out the wrong picture.
    Q = T - P;
    A = 255 - A;
  }
  const Double Tq = static_cast<Double>(Q) / T;
  const auto Rnd = [](Double V) { return static_cast<Integer>(Round(V)); };
  // At the end the cell covers the frame exactly. With a width of 200 and a cell from 50 to 100,
  // Gx is 4 and the picture spans -200 to 600, which puts the cell at 0 to 200.
  const TRect FirstR(Rnd(-Tq * R.Left * Gx), Rnd(-Tq * R.Top * Gy), Rnd(W + Tq * (W - R.Right) * Gx),
                     Rnd(H + Tq * (H - R.Bottom) * Gy));
  // Starts as the cell's rectangle when Tq is 0 and ends as the whole frame when it is 1.
  const TRect SecondR(Rnd(R.Left - Tq * R.Left), Rnd(R.Top - Tq * R.Top), Rnd(R.Right + Tq * (W - R.Right)),
                      Rnd(R.Bottom + Tq * (H - R.Bottom)));
  Blend(First, FirstR, 255 - A);
  Blend(Second, SecondR, A);
}

// ---------------------------------------------------------------------------
// Paint buffer and small controls

TDateTimePickCalendarPaintBufferVx::TDateTimePickCalendarPaintBufferVx()
    : FCalendarWeekNoFont(std::make_unique<TFont>()) {}
TDateTimePickCalendarPaintBufferVx::~TDateTimePickCalendarPaintBufferVx() = default;

namespace {

// The background of the buttons and the caption.
void PaintSmallControlBackground(TDateTimeCalendarPickerVx* Picker, TCanvas* C, const TRect& R, bool Hot) {
  // Renewed here because a small control can be painted when the picker itself is not.
  Picker->SetPaintBuffer();
  const TDateTimePickCalendarPaintBufferVx* B = Picker->PaintBuffer();
  C->Brush()->SetStyle(bsSolid);
  if (Hot) {
    C->Brush()->SetColor(B->HotTrackCellBrushColor);
    DateTimeCalendarPickerDrawStyleVx()->DrawCalendarViewCellBackgraund(nullptr, C, R,
                                                                         TCalendarViewDrawStateVx{cvdsHotTrackVx});
  } else {
    C->Brush()->SetColor(B->NormalCellBrushColor);
    C->FillRect(R);
  }
}

// Assign also copies the font's colour, which may be a system colour; it is then resolved through
// the current style.
void SetLabelFont(TCanvas* C, TFont* Font) {
  C->Font()->Assign(Font);
  C->Font()->SetColor(SysColor(Font->Color()));
}

}  // namespace

TDateTimePickCalendarButtonVx::TDateTimePickCalendarButtonVx(TDateTimeCalendarPickerVx* AOwner)
    : TSpeedButtonVx(AOwner) {
  SetParent(AOwner);
}

// The cast relies on the constructor, which accepts nothing but a picker as owner. The two labels
// do the same.
TDateTimeCalendarPickerVx* TDateTimePickCalendarButtonVx::PickCalendar() const {
  return static_cast<TDateTimeCalendarPickerVx*>(Owner());
}

void TDateTimePickCalendarButtonVx::SetStyle(TDateTimePickCalendarButtonStyleVx Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Invalidate();
}

void TDateTimePickCalendarButtonVx::Paint() {
  TCanvas* C = Canvas();
  const TRect R = ClientRect();
  PaintSmallControlBackground(PickCalendar(), C, R, MouseInControl());
  // Centres an arrow 4 pixels wide and 7 high.
  const Integer L = R.Left + (R.Width() - 4) / 2, T = R.Top + (R.Height() - 7) / 2;
  C->Pen()->SetColor(SysColor(clWindowText));
  // The arrow is four upright lines of 7, 5, 3 and 1 pixels, as LineTo leaves out its end point.
  // Drawn from left to right they point right; the prior button mirrors the columns.
  for (Integer I = 0; I < 4; ++I) {
    const Integer X = FStyle == cmpsNextPeriodVx ? L + I : L + 3 - I;
    C->MoveTo(X, T + I);
    C->LineTo(X, T + 7 - I);
  }
}

TDateTimePickCalendarDateInfoLabelVx::TDateTimePickCalendarDateInfoLabelVx(TDateTimeCalendarPickerVx* AOwner)
    : TSpeedButtonVx(AOwner) {
  SetParent(AOwner);
}

TDateTimeCalendarPickerVx* TDateTimePickCalendarDateInfoLabelVx::PickCalendar() const {
  return static_cast<TDateTimeCalendarPickerVx*>(Owner());
}

void TDateTimePickCalendarDateInfoLabelVx::Paint() {
  TCanvas* C = Canvas();
  const TRect R = ClientRect();
  PaintSmallControlBackground(PickCalendar(), C, R, MouseInControl());
  SetLabelFont(C, Font());
  // Can be null while the picker is being destroyed. The caption is made from the page's date, not
  // the picker's, so the page must be up to date before the label is painted.
  TCustomCalendarViewVx* V = PickCalendar()->CurrentCalendarView();
  WriteTextVx(C, R, false, 0, 0, V ? V->GetDateInfoText() : String(), taCenter, tlCenter, false, false, 0, 0, false,
              true);
}

TDateTimePickCalendarTodayInfoLabelVx::TDateTimePickCalendarTodayInfoLabelVx(TDateTimeCalendarPickerVx* AOwner)
    : TSpeedButtonVx(AOwner) {
  SetParent(AOwner);
}

TDateTimeCalendarPickerVx* TDateTimePickCalendarTodayInfoLabelVx::PickCalendar() const {
  return static_cast<TDateTimeCalendarPickerVx*>(Owner());
}

String TDateTimePickCalendarTodayInfoLabelVx::TodayText() const {
  return VexorLanguageConsts()->TodayVx() + ": " + DateToStr(Date()) + " ";
}

void TDateTimePickCalendarTodayInfoLabelVx::Paint() {
  TDateTimeCalendarPickerVx* P = PickCalendar();
  P->SetPaintBuffer();
  TCanvas* C = Canvas();
  const TRect R = ClientRect();
  const bool Hot = MouseInControl();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Hot ? P->PaintBuffer()->HotTrackCellBrushColor : P->PaintBuffer()->NormalCellBrushColor);
  C->FillRect(R);
  SetLabelFont(C, Font());
  const String Text = TodayText();
  WriteTextVx(C, R, false, 0, 0, Text, taRightJustify, tlCenter, false, false, 0, 0, false, true);
  // The today marker: the size of a day cell, left of the text.
  const TRect Cell = P->DaysView()->CellRect(1, 1, false, false);
  const Integer MW = Cell.Width(), MH = std::max(0, Cell.Height() - 1);
  // Places the marker 5 pixels left of the right-aligned text: with a label 200 wide, a text of 90
  // and a cell of 30, X is 200 - 90 - 30 - 5 = 75.
  const Integer X = R.Width() - C->TextWidth(Text) - MW - 5, Y = (R.Height() - MH) / 2 + 1;
  TCalendarViewDrawStateVx State{cvdsNowVx};
  if (Hot) State.Include(cvdsHotTrackVx);
  DateTimeCalendarPickerDrawStyleVx()->DrawCalendarViewCellBackgraund(nullptr, C, TRect(X, Y, X + MW, Y + MH), State);
}

// ---------------------------------------------------------------------------
// The picker

TDateTimeCalendarPickerVx::TDateTimeCalendarPickerVx(TComponent* AOwner) : TCustomControlVx(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
  SetDoubleBuffered(true);
  SetTabStop(true);
  const auto Period = [this](TObject* S, bool Top, bool& Repeat, bool& Handled) {
    NextPeriodMouseDown(S, Top, Repeat, Handled);
  };
  const auto Info = [this](TObject* S, bool Top, bool& Repeat, bool& Handled) {
    DateInfoMouseDown(S, Top, Repeat, Handled);
  };
  // The buttons, labels and pages are owned by the picker as components and go with
  // DestroyComponents.
  FPriorPeriodButton = new TDateTimePickCalendarButtonVx(this);
  FPriorPeriodButton->SetStyle(cmpsPriorPeriodVx);
  FPriorPeriodButton->SetOnDown(Period);
  FNextPeriodButton = new TDateTimePickCalendarButtonVx(this);
  FNextPeriodButton->SetStyle(cmpsNextPeriodVx);
  FNextPeriodButton->SetOnDown(Period);
  FDateInfo = new TDateTimePickCalendarDateInfoLabelVx(this);
  FDateInfo->SetOnDown(Info);
  FTodayInfo = new TDateTimePickCalendarTodayInfoLabelVx(this);
  FTodayInfo->SetOnDown(Info);
  // Prepares a page: hidden, placed in the picker and, if Listed, entered in the page list.
  const auto Page = [this](TCustomCalendarViewVx* V, bool Listed) {
    V->SetVisible(false);
    V->SetParent(this);
    if (Listed) FCalendarViewList.Add(V);
    return V;
  };
  FDecadesView = static_cast<TDecadesCalendarViewVx*>(Page(new TDecadesCalendarViewVx(this), true));
  FYearsView = static_cast<TYearsCalendarViewVx*>(Page(new TYearsCalendarViewVx(this), true));
  FMonthsView = static_cast<TMonthsCalendarViewVx*>(Page(new TMonthsCalendarViewVx(this), true));
  // This page's constructor already calls CreateDaysViewDayInfoItem and UpdateDaysViewDayInfoItem.
  // The picker is unfinished at that point, so those two must not rely on members set further
  // down; as they stand they use none.
  FDaysView = static_cast<TDaysCalendarViewVx*>(Page(new TDaysCalendarViewVx(this), true));
  FHours24View = static_cast<THours24CalendarViewVx*>(Page(new THours24CalendarViewVx(this), false));
  FHours12View = static_cast<THours12CalendarViewVx*>(Page(new THours12CalendarViewVx(this), false));
  FMinutesView = static_cast<TMinutesCalendarViewVx*>(Page(new TMinutesCalendarViewVx(this), false));
  FSecondsView = static_cast<TSecondsCalendarViewVx*>(Page(new TSecondsCalendarViewVx(this), false));
  FTimeView = static_cast<TTimeCalendarViewVx*>(Page(new TTimeCalendarViewVx(this), true));
  FCurrentCalendarView = FDaysView;
  FDaysView->SetVisible(true);
  FImageTrans = new TImageTransformatorVx(this);
  FImageTrans->SetVisible(false);
  FImageTrans->SetParent(this);
  FPaintBuffer = std::make_unique<TDateTimePickCalendarPaintBufferVx>();
  // Set directly, without SetTimeUnits: the days page is already the current one, so only the list
  // and the visibility of the buttons have to be worked out.
  FTimeUnits = TCalendarDateTimeUnitsVx{cdtuYearVx, cdtuMonthVx, cdtuDayVx};
  ResetTimeUnits();
  FInternalFontSet = true;
  TScopeGuard Restore([&] { FInternalFontSet = false; });
  RefreshFont();
}

TDateTimeCalendarPickerVx::~TDateTimeCalendarPickerVx() {
  // The pages and controls call back into the picker: they go while its
  // members (the paint buffer, the page list) are still whole.
  FCurrentCalendarView = nullptr;
  DestroyComponents();
}

// The one place where FDateTime changes. Hidden pages are not told; ShowPage gives them the date
// when their turn comes. No event is raised for the change itself, only later in
// DateSelectedInLastView. The early return also absorbs steps past the ends of the calendar, which
// come in as the same date.
void TDateTimeCalendarPickerVx::SetDateTime(TDateTime Value) {
  if (Value == FDateTime) return;
  FDateTime = Value;
  if (FCurrentCalendarView) FCurrentCalendarView->SetDateTime(Value);
  Invalidate();
  // Drawn at once, after the page has its new date: a slide may follow directly and block, and a
  // caption that was merely invalidated could keep the old period until the end.
  if (HandleAllocated()) FDateInfo->Repaint();
}

void TDateTimeCalendarPickerVx::SetInputMethod(TInteractiveInputMethodVx Value) {
  if (Value == FInputMethod) return;
  FInputMethod = Value;
  Invalidate();
  // The hot cell depends on the input method, so the page has to be drawn again.
  if (FCurrentCalendarView) FCurrentCalendarView->Invalidate();
}

void TDateTimeCalendarPickerVx::SetTimeUnits(TCalendarDateTimeUnitsVx Value) {
  if (Value == FTimeUnits) return;
  FTimeUnits = Value;
  // The start page is chosen from the list, so the list is rebuilt first.
  ResetTimeUnits();
  ResetStartCalendarView();
}

// The order of the Add calls, from coarse to fine, is what SelectNextView steps through. The year
// unit brings two pages, and the three time units share one, which the manager can switch off.
void TDateTimeCalendarPickerVx::ResetTimeUnits() {
  FCalendarViewList.Clear();
  const TCalendarDateTimeUnitsVx U = FTimeUnits;
  if (U.Contains(cdtuYearVx)) {
    FCalendarViewList.Add(FDecadesView);
    FCalendarViewList.Add(FYearsView);
  }
  if (U.Contains(cdtuMonthVx)) FCalendarViewList.Add(FMonthsView);
  if (U.Contains(cdtuDayVx)) FCalendarViewList.Add(FDaysView);
  if ((U.Contains(cdtuHourVx) || U.Contains(cdtuMinuteVx) || U.Contains(cdtuSecondVx)) &&
      VexorManager()->DateTimeCalendarPickerShowTimeSelectionPage())
    FCalendarViewList.Add(FTimeView);
  FTimeView->ResetGrid();
  // The arrows and the caption work on date periods, so they are hidden when there are only time
  // units.
  const bool Dates = U.Contains(cdtuYearVx) || U.Contains(cdtuMonthVx) || U.Contains(cdtuDayVx);
  FPriorPeriodButton->SetVisible(Dates);
  FNextPeriodButton->SetVisible(Dates);
  FDateInfo->SetVisible(Dates);
}

// The page may have been hidden while the date changed, so it is given the present one. Hiding the
// page shown before is left to the caller.
void TDateTimeCalendarPickerVx::ShowPage(TCustomCalendarViewVx* View) {
  FCurrentCalendarView = View;
  View->SetVisible(true);
  View->SetDateTime(FDateTime);
}

// Takes the first listed page in the order below, which prefers the finest date page. With year
// and month units the list holds decades, years and months, and the months page is chosen. An
// empty list leaves the present page as it is.
void TDateTimeCalendarPickerVx::ResetStartCalendarView() {
  TCustomCalendarViewVx* Order[] = {FDaysView,    FMonthsView,  FYearsView,   FDecadesView, FTimeView,
                                    FHours24View, FHours12View, FMinutesView, FSecondsView};
  TCustomCalendarViewVx* Start = nullptr;
  for (TCustomCalendarViewVx* V : Order)
    if (FCalendarViewList.IndexOf(V) >= 0) {
      Start = V;
      break;
    }
  if (!Start || Start == FCurrentCalendarView) return;
  if (FCurrentCalendarView) FCurrentCalendarView->SetVisible(false);
  ShowPage(Start);
  CalendarViewChanged();
}

// The page decides whether the today label makes sense for it.
void TDateTimeCalendarPickerVx::CalendarViewChanged() {
  FTodayInfo->SetVisible(FCurrentCalendarView && FCurrentCalendarView->ShowTodayInfo());
  Invalidate();
}

void TDateTimeCalendarPickerVx::CalendarActionPerformed(TDateTimePickCalendarActionVx Action) {
  if (Action == dtpcaButtonOKClickedVx) DateSelectedInLastView();
}

// Only reports the choice; the date has been stored by SetDateTime before, and the handler can
// read it from the picker.
void TDateTimeCalendarPickerVx::DateSelectedInLastView() {
  if (FOnDateTimeSelected) FOnDateTimeSelected(this);
}

// Ownership passes to the days page, which frees the item in its destructor.
TDaysCalendarViewDayInfoItem* TDateTimeCalendarPickerVx::CreateDaysViewDayInfoItem() {
  return new TDaysCalendarViewDayInfoItem();
}

void TDateTimeCalendarPickerVx::UpdateDaysViewDayInfoItem(TDaysCalendarViewDayInfoItem* Item, TDateTime ADate) {
  TWorkingTimeCalendarVx* W = GlobalWorkingTimeCalendar();
  // Without a global working time calendar no day is marked as a holiday.
  Item->SetIsHoliday(W && !W->IsWorkday(ADate));
}

TFont* TDateTimeCalendarPickerVx::GetMasterFont() { return Font(); }

// Pictures first, then the exchange of pages under the transformer, then the animation and at last
// the height. Forward zooms into the old page's current cell; backward shrinks the old page into
// the current cell of the new one.
void TDateTimeCalendarPickerVx::SelectView(TCustomCalendarViewVx* View, bool Forward, bool Animated) {
  if (!View || View == FCurrentCalendarView) return;
  TCustomCalendarViewVx* Old = FCurrentCalendarView;
  if (Animated && Old) {
    // The new page is about to be pictured and may still hold an old date.
    View->SetDateTime(FDateTime);
    FImageTrans->Reset(Old, View);
    FImageTrans->SetTransformTime(300);
    if (Forward) {
      FImageTrans->SetTransformStyle(itsZoomInTransformVx);
      // Taken while the old page is still shown with its current cell.
      FImageTrans->SetZoomWinRect(Old->CellRect(Old->Col(), Old->Row(), false, false));
    }
    FImageTrans->BringToFront();
    FImageTrans->SetVisible(true);
  }
  if (Old) Old->SetVisible(false);
  ShowPage(View);
  // The page appears under a pointer that may be at rest, which must not count as a mouse
  // movement.
  View->UpdateMousePos();
  CalendarViewChanged();
  if (HandleAllocated()) Repaint();
  if (Animated && Old) {
    if (!Forward) {
      FImageTrans->SetTransformStyle(itsZoomOutTransformVx);
      // Read after ShowPage, because the date given there settles what the page shows.
      FImageTrans->SetZoomWinRect(View->CellRect(View->Col(), View->Row(), false, false));
    }
    FImageTrans->AnimatedTransform();
    FImageTrans->SetVisible(false);
  }
  Integer W = Width(), H = Height();
  GetAutoSizeData(W, H);
  // The width worked out with it is not used: a page change alters the height alone.
  AnimatedSetHeight(H);
}

// Slides when the new date lies in another period. A date on the same page, or a picker without a
// window, is set plainly.
void TDateTimeCalendarPickerVx::SetDateTimeAnimated(TDateTime Value) {
  TCustomCalendarViewVx* Page = FCurrentCalendarView;
  if (Value == FDateTime || !Page) return;
  if (Page->DateInViewRange(Value) || !HandleAllocated()) {
    SetDateTime(Value);
    return;
  }
  // The direction compares with the page's old date, so it has to be chosen before SetDateTime. A
  // later date comes in from the right.
  FImageTrans->SetTransformStyle(Value > Page->DateTime() ? itsRightToLeftTransformVx : itsLeftToRightTransformVx);
  // One page shows both periods, so for now both pictures hold the old one; the second is painted
  // over once the date has changed.
  FImageTrans->Reset(Page, Page);
  SetDateTime(Value);
  Page->PaintTo(FImageTrans->Bitmap2()->Canvas(), 0, 0);
  FImageTrans->SetTransformTime(250);
  FImageTrans->BringToFront();
  FImageTrans->SetVisible(true);
  FImageTrans->AnimatedTransform();
  FImageTrans->SetVisible(false);
  Invalidate();
}

// At the last period the page returns the same date, and both ways of setting it then do nothing.
void TDateTimeCalendarPickerVx::MoveToNextPeriod(bool Animated) {
  if (!FCurrentCalendarView) return;
  const TDateTime D = FCurrentCalendarView->GetNextPeriodDate(FDateTime, true);
  if (Animated)
    SetDateTimeAnimated(D);
  else
    SetDateTime(D);
}

void TDateTimeCalendarPickerVx::MoveToPriorPeriod(bool Animated) {
  if (!FCurrentCalendarView) return;
  const TDateTime D = FCurrentCalendarView->GetNextPeriodDate(FDateTime, false);
  if (Animated)
    SetDateTimeAnimated(D);
  else
    SetDateTime(D);
}

// The size follows the days page whichever page is shown, so it stays the same when pages change.
// Without a window the present size is returned.
void TDateTimeCalendarPickerVx::GetAutoSizeData(Integer& AWidth, Integer& AHeight) {
  if (!HandleAllocated()) {
    AWidth = Width();
    AHeight = Height();
    return;
  }
  Canvas()->Font()->Assign(Font());
  const Integer Th = Canvas()->TextHeight("Wg");
  const Integer T = static_cast<Integer>(Round(1.5 * Th));
  AWidth = Width();
  AHeight = Height() - 2 * Th - T;
  // The days page leaves the arguments untouched while it has no window.
  FDaysView->HandleNeeded();
  FDaysView->GetAutoSizeData(AWidth, AHeight);
  // Adds the header of two text heights and the footer of one and a half. With a text height of 16
  // and a days page of 112 this is 112 + 32 + 24 + 2 = 170. Resize divides the area by the same
  // measures, so both must change together.
  AHeight = AHeight + 2 * Th + T + 2;
}

void TDateTimeCalendarPickerVx::ResetSize() {
  Integer W = Width(), H = Height();
  GetAutoSizeData(W, H);
  SetBounds(Left(), Top(), W, H);
}

// Goes in steps of 2 pixels, each painted at once, with no pause between them. From 100 to 105 the
// heights are 100, 102, 104; from 105 to 100 they are 105, 103, 101.
void TDateTimeCalendarPickerVx::AnimatedSetHeight(Integer NewHeight) {
  Integer H = Height();
  if (H < NewHeight) {
    for (; H < NewHeight; H += 2) {
      SetHeight(H);
      if (HandleAllocated()) Repaint();
    }
  } else {
    SetHeight(H);
    if (HandleAllocated()) Repaint();
    for (H -= 2; H > NewHeight; H -= 2) {
      SetHeight(H);
      if (HandleAllocated()) Repaint();
    }
  }
  // The steps may stop one or two pixels short, so the exact height is set at the end.
  SetHeight(NewHeight);
}

void TDateTimeCalendarPickerVx::CreateParams(TCreateParams& Params) {
  TCustomControlVx::CreateParams(Params);
  // WS_CLIPCHILDREN keeps the fill in Paint from running over the pages and buttons.
  Params.Style |= WS_BORDER | WS_CLIPCHILDREN;
}

void TDateTimeCalendarPickerVx::CreateWnd() {
  TCustomControlVx::CreateWnd();
  // Measuring text needs the window, so the size is settled after it has been created.
  ResetSize();
}

void TDateTimeCalendarPickerVx::Resize() {
  TCustomControlVx::Resize();
  if (!HandleAllocated()) return;
  Canvas()->Font()->Assign(Font());
  const Integer Th = Canvas()->TextHeight("Wg");
  const Integer T = static_cast<Integer>(Round(1.5 * Th));
  const Integer M = Canvas()->TextWidth("0") / 2;
  const Integer W = Canvas()->TextWidth("000");
  // Centres controls of height T in the header: with a text height of 16, T is 24 and Top is (32 -
  // 24) / 2 = 4.
  const Integer Top = (2 * Th - T) / 2;
  const Integer CW = ClientWidth(), CH = ClientHeight();
  TWinControl* Pages[] = {FDecadesView, FYearsView,  FMonthsView,  FDaysView,    FHours24View,
                          FHours12View, FMinutesView, FSecondsView, FTimeView,   FImageTrans};
  // Hidden pages are laid out too, and the transformer gets the same bounds, so its pictures fit
  // the page they cover pixel for pixel.
  for (TWinControl* P : Pages) P->SetBounds(M, 2 * Th, CW - 2 * M, CH - 2 * Th - T);
  FPriorPeriodButton->SetBounds(5, Top, W, T);
  FNextPeriodButton->SetBounds(CW - W - 5, Top, W, T);
  // Fills the gap between the buttons: for CW 240 and W 24 it runs from 29 to 211, where the next
  // button begins.
  FDateInfo->SetBounds(W + 5, Top, CW - 2 * (W + 5), T);
  FTodayInfo->SetBounds(W + 5, CH - T, CW - 2 * (W + 5), T - 5);
}

// Without this a dialog would use the arrow keys to move the focus, and KeyDown would not see
// them.
void TDateTimeCalendarPickerVx::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

// The picker holds the focus for its pages. The input method is switched first, so the hot cell is
// gone when the page reacts to the key.
void TDateTimeCalendarPickerVx::KeyDown(Word& Key, TShiftState Shift) {
  SetInputMethod(iimKeyboardVx);
  if (FCurrentCalendarView) FCurrentCalendarView->KeyDown(Key, Shift);
}

void TDateTimeCalendarPickerVx::CancelPageMode() {
  if (FCurrentCalendarView) FCurrentCalendarView->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(this));
}

void TDateTimeCalendarPickerVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  SetInputMethod(iimMouseVx);
  TCustomControlVx::MouseDown(Button, Shift, X, Y);
  CancelPageMode();
}

void TDateTimeCalendarPickerVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (TPoint(X, Y) != FMousePos) {
    FMousePos = TPoint(X, Y);
    SetInputMethod(iimMouseVx);
  }
  TCustomControlVx::MouseMove(Shift, X, Y);
}

void TDateTimeCalendarPickerVx::CMShowingChanged(TMessage& Message) {
  TCustomControlVx::CMShowingChanged(Message);
  CancelPageMode();
}

void TDateTimeCalendarPickerVx::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_THEMECHANGED) {
    // Goes straight to the default handler, past the base class. The repaint fetches the colours
    // of the new theme.
    DefaultHandler(Message);
    Invalidate();
    return;
  }
  TCustomControlVx::Dispatch(Message);
}

bool TDateTimeCalendarPickerVx::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  if (TCustomControlVx::DoMouseWheelDown(Shift, MousePos)) return true;
  // With Ctrl the wheel changes pages, down to a coarser and up to a finer one; without it the
  // wheel moves through the periods.
  if (Shift.Contains(ssCtrl)) {
    if (FCurrentCalendarView) FCurrentCalendarView->SelectNextView(false, true);
  } else {
    // Animates only when no wheel movement is left over, so that a fast turn does not have to wait
    // for a slide at every step.
    MoveToNextPeriod(WheelAccumulator() == 0);
  }
  return true;
}

bool TDateTimeCalendarPickerVx::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  if (TCustomControlVx::DoMouseWheelUp(Shift, MousePos)) return true;
  if (Shift.Contains(ssCtrl)) {
    if (FCurrentCalendarView) FCurrentCalendarView->SelectNextView(true, true);
  } else {
    MoveToPriorPeriod(WheelAccumulator() == 0);
  }
  return true;
}

// Both arrow buttons share this handler, and any sender other than the next button moves back.
// AutoRepeat keeps the steps coming while the button is held down.
void TDateTimeCalendarPickerVx::NextPeriodMouseDown(TObject* Sender, bool, bool& AutoRepeat, bool&) {
  if (Sender == FNextPeriodButton)
    MoveToNextPeriod(true);
  else
    MoveToPriorPeriod(true);
  AutoRepeat = true;
}

// The caption leads to the coarser page; the rest serves the today label. On the days page, or
// when that page is not listed, a click with today already set counts as the final choice. From
// another page the click first shows the days page and sets today, so choosing takes one more
// click.
void TDateTimeCalendarPickerVx::DateInfoMouseDown(TObject* Sender, bool, bool&, bool&) {
  if (Sender == FDateInfo) {
    if (FCurrentCalendarView) FCurrentCalendarView->SelectNextView(false, true);
    return;
  }
  const bool DaysListed = FCalendarViewList.IndexOf(FDaysView) >= 0;
  if (FCurrentCalendarView == FDaysView || !DaysListed) {
    // Whole days are compared, since FDateTime may carry a time.
    if (std::floor(FDateTime) == std::floor(Date())) {
      CalendarActionPerformed(dtpcaButtonOKClickedVx);
      return;
    }
  } else {
    SelectView(FDaysView, false, false);
  }
  TDateTime D = Date();
  // Date() is today at midnight; the time chosen so far is kept.
  ReplaceTime(D, FDateTime);
  SetDateTime(D);
}

void TDateTimeCalendarPickerVx::CMFontChanged(TMessage& Message) {
  InternalRefreshFont();
  TCustomControlVx::CMFontChanged(Message);
}

void TDateTimeCalendarPickerVx::CMParentFontChanged(TMessage& Message) {
  // A font from the parent has to be turned into the calendar's font again, so the change is
  // marked as internal. The guard clears the mark even when the base throws.
  FInternalFontSet = true;
  TScopeGuard Restore([&] { FInternalFontSet = false; });
  TCustomControlVx::CMParentFontChanged(Message);
}

void TDateTimeCalendarPickerVx::InternalRefreshFont() {
  // A font assigned by the program also ends up here through CM_FONTCHANGED. With the flag off it
  // is left alone and not replaced by the style's font.
  if (!FInternalFontSet) return;
  TFont* F = Font();
  const TNotifyEvent Saved = F->OnChange();
  // Adjusting the font would otherwise raise change notices and lead back into this method. The
  // guard puts the handler back however the method ends.
  F->SetOnChange(nullptr);
  TScopeGuard Restore([&] { F->SetOnChange(Saved); });
  DateTimeCalendarPickerDrawStyleVx()->SetCalendarFontData(this, GetMasterFont(), F);
}

void TDateTimeCalendarPickerVx::RefreshFont() {
  {
    TScopedFlag Internal(FInternalFontSet);
    InternalRefreshFont();
  }
  // The font's own notice was held back during the adjustment, so the message is sent by hand.
  Perform(CM_FONTCHANGED, 0, 0);
}

// Pulls the colours from the draw style on every call and keeps nothing from before, so a new
// style takes effect with the next paint. Pages copy from this buffer, and small controls read it
// directly.
void TDateTimeCalendarPickerVx::SetPaintBuffer() {
  TDateTimeCalendarPickerDrawStyleVx* S = DateTimeCalendarPickerDrawStyleVx();
  TDateTimePickCalendarPaintBufferVx* B = FPaintBuffer.get();
  B->NormalCellBrushColor = S->NormalCellBrushColor();
  B->NormalCellFontColor = S->NormalCellFontColor();
  B->HotTrackCellFontColor = S->HotTrackCellFontColor();
  B->SelectedCellBrushColor = S->SelectedCellBrushColor();
  B->SelectedCellFontColor = S->SelectedCellFontColor();
  B->OutsidePeriod = S->OutsidePeriodCellFontColor();
  B->HotTrackCellBrushColor = S->HotTrackCellBrushColor();
  B->TodayCellFrameColor = S->TodayCellFrameColor();
  B->InsideHorzFrameColor = S->InsideHorzFrameColor();
  B->InsideVertFrameColor = S->InsideVertFrameColor();
  B->HolidayFontColor = S->HolidayFontColor();
  B->HolidayOutsidePeriodFontColor = S->HolidayOutsidePeriodFontColor();
  B->HolidaySelectedFontColor = S->HolidaySelectedFontColor();
  S->SetCalendarWeekNoFontData(this, Font(), B->CalendarWeekNoFont());
}

// Fills the background only; the pages, buttons and labels are child controls and paint
// themselves.
void TDateTimeCalendarPickerVx::Paint() {
  SetPaintBuffer();
  Canvas()->Brush()->SetStyle(bsSolid);
  Canvas()->Brush()->SetColor(SysColor(clWindow));
  Canvas()->FillRect(ClientRect());
}

}  // namespace vx
