// The planner unit's routines, its global draw style and its start-up and
// shut-down.

#include "planner/PlannersVx.h"

#include <cstring>

#include "foundation/VexorVCL.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Math.h"
#include "platform/win/Locale.h"

namespace vx {

VX_IMPLEMENT_CLASS(TPlannerViewCellDrawArgsVx)
VX_IMPLEMENT_CLASS(TPlannerViewTimeCellDrawArgsVx)
VX_IMPLEMENT_CLASS(TPlannerViewDayNamesCellDrawArgsVx)

namespace {

TPlannerDrawStyleVx* GPlannerDrawStyle = nullptr;
Integer PlannersVxStartCount = 0;

}  // namespace

TPlannerDrawStyleVx* PlannerDrawStyleVx() { return GPlannerDrawStyle; }

TPlannerDrawStyleVx* SetPlannerDrawStyleVx(TPlannerDrawStyleVx* Value) {
  TPlannerDrawStyleVx* Old = GPlannerDrawStyle;
  GPlannerDrawStyle = Value;
  return Old;
}

bool RectsIntersected(const TRect& A, const TRect& B) {
  return !(B.Right < A.Left || A.Right < B.Left || B.Bottom < A.Top || A.Bottom < B.Top);
}

// Decoding to the day and the millisecond and encoding again gives what
// decoding to the calendar and the clock and encoding again would, faster.
TDateTime NormalizeDateTime(TDateTime T) { return TimeStampToDateTime(DateTimeToTimeStamp(T)); }

TColor ChangeRelativeColorLuminance(TColor Color, Integer Percent) {
  Double H, S, L;
  ColorToHSLVx(Color, H, S, L);
  L = Percent < 1 ? L + L / 100 * Percent : L + (1 - L) / 100 * Percent;
  return HSLToColorVx(H, S, L);
}

void FillRectStyle(TCanvas* Canvas, const TRect& ARect, TColor Color1, TColor Color2, TPropFillStyleVx Style) {
  switch (Style) {
    case fsSolidVx:
      Canvas->Brush()->SetColor(Color1);
      Canvas->FillRect(ARect);
      break;
    case fsVerticalGradientVx:
      FillGradientVx(Canvas, ARect, Color1, Color2);
      break;
    case fsDefaultVx:
    case fsHorizontalGradientVx:
      break;
  }
}

String SysFormatDateVx(const String& Format, TDateTime Date) {
  Word Y, M, D;
  DecodeDate(Date, Y, M, D);
  SYSTEMTIME T;
  T.wYear = Y, T.wMonth = M, T.wDay = D;
  // 256 characters; a character takes up to four bytes here.
  char Buffer[256 * 4];
  if (GetDateFormat(LOCALE_USER_DEFAULT, DATE_USE_ALT_CALENDAR, &T, Format.c_str(), Buffer, sizeof Buffer) <= 0)
    return String();
  return String(Buffer);
}

namespace {

// The system's text of Date, or the platform's when the system gives none.
String SysOrPlatformDate(const String& SysFormat, const String& PlatformFormat, TDateTime Date) {
  const String S = SysFormatDateVx(SysFormat, Date);
  return S.empty() ? FormatDateTime(PlatformFormat, Date) : S;
}

// "From - To": both parts by the system, or both by the platform when the
// system cannot write the second one.
String JoinRange(const String& SysFirst, const String& PlatformFirst, TDateTime First, TDateTime Last) {
  const String LastText = SysFormatDateVx("d MMMM yyyy", Last);
  if (LastText.empty()) return FormatDateTime(PlatformFirst, First) + " - " + FormatDateTime("D MMMM YYYY", Last);
  return SysOrPlatformDate(SysFirst, PlatformFirst, First) + " - " + LastText;
}

}  // namespace

String DateRangeToStr(TDateTime StartDate, TDateTime EndDate) {
  if (Trunc(EndDate) - Trunc(StartDate) <= 1) return SysOrPlatformDate("d MMMM yyyy", "D MMMM YYYY", StartDate);
  const TDateTime Last = Frac(EndDate) == 0 ? EndDate - 1 : EndDate;
  Word SY, SM, SD, EY, EM, ED;
  DecodeDate(StartDate, SY, SM, SD);
  DecodeDate(EndDate, EY, EM, ED);
  if (SY == EY && SM == EM) return JoinRange("d", "D", StartDate, Last);
  if (SD == 1 && Frac(StartDate) == 0 && EndDate == IncMonth(StartDate, 1)) {
    // A whole month; a week into it is safely inside it.
    const TDateTime Inside = StartDate + 7;
    return FormatDateTime("mmmm", Inside) + " " + FormatDateTime("yyyy", Inside);
  }
  if (SY == EY) return JoinRange("d MMMM", "D MMMM", StartDate, Last);
  return JoinRange("d MMMM yyyy", "D MMMM YYYY", StartDate, Last);
}

Integer PlannerFirstWeekDayNumVx() {
  // Monday 0 .. Sunday 6 becomes Monday 2 .. Saturday 7, Sunday 1.
  return (FirstDayOfWeekVx() + 1) % 7 + 1;
}

TDateTime PlannerStartOfTheWeekVx(TDateTime T, Integer FirstWeekDayNum) {
  const TDateTime Day = Trunc(T);
  const Integer Back = ((static_cast<Integer>(DayOfWeek(Day)) - FirstWeekDayNum) % 7 + 7) % 7;
  return Day - Back;
}

void PlannerHourCellTextsVx(TDateTime Time, THoursTimeFormatVx HoursFormat, String& HoursStr, String& MinutesStr) {
  Word H, N, S, MS;
  DecodeTime(Time, H, N, S, MS);
  if (HoursFormat == htfAmPm12hVx) {
    HoursStr = FormatDateTime("h am/pm", Time).substr(0, 2);
    if (H == 0 || H == 12) {
      const String Mark = GetLocaleInfoString(LOCALE_USER_DEFAULT, H == 0 ? LOCALE_S1159 : LOCALE_S2359);
      MinutesStr = NlsLowerCase(Mark).substr(0, 2);
    } else {
      MinutesStr = "00";
    }
  } else {
    HoursStr = std::to_string(H);
    MinutesStr = "00";
  }
}

// ---------------------------------------------------------------------------
// Start-up and shut-down

// The image data module's own count (its source is the tool box's).
void PlannerDataModInitialization();
void PlannerDataModFinalization();

void PlannersVxInitialization() {
  if (PlannersVxStartCount++ == 0) delete SetPlannerDrawStyleVx(new TPlannerDrawStyleVx);
  PlannerDataModInitialization();
}

void PlannersVxFinalization() {
  PlannerDataModFinalization();
  if (PlannersVxStartCount > 0 && --PlannersVxStartCount == 0) delete SetPlannerDrawStyleVx(nullptr);
}

namespace {

struct TPlannersVxUnit {
  TPlannersVxUnit() { PlannersVxInitialization(); }
  ~TPlannersVxUnit() { PlannersVxFinalization(); }
};
const TPlannersVxUnit PlannersVxUnit;

}  // namespace

}  // namespace vx
