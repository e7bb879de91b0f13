// The library settings, the global working-time calendar, the library draw
// style and the sort-marker painter.

#include "platform/rtl/Math.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/Messages.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "toolctrls/ToolCtrlsVxInternal.h"

namespace vx {

VX_IMPLEMENT_CLASS(TVexorManager)
VX_IMPLEMENT_CLASS(TWorkingTimeCalendarVx)
VX_IMPLEMENT_CLASS(TSortMarkerPainterVx)
VX_IMPLEMENT_CLASS(TVexorDrawStyleVx)

namespace {

TVexorManager* GVexorManager = nullptr;
TWorkingTimeCalendarVx* GWorkingTimeCalendar = nullptr;
TVexorDrawStyleVx* GVexorDrawStyle = nullptr;
TClass GDefaultPopupCalculatorClass = nullptr;
TClass GDefaultPopupDateTimePickerClass = nullptr;

// Open pickers and planners repaint on the theme message.
void PostSettingsChanged() { CheckPostApplicationMessage(WM_THEMECHANGED, 0, 0); }

}  // namespace

// ---------------------------------------------------------------------------
// TVexorManager

TVexorManager::TVexorManager()
    : FPopupDateTimePickerClass(GDefaultPopupDateTimePickerClass),
      FPopupCalculatorClass(GDefaultPopupCalculatorClass),
      FWeekWorkingDays{wwdMondayVx, wwdTuesdayVx, wwdWednesdayVx, wwdThursdayVx, wwdFridayVx},
      FUseAlphaFormatInAlphaBlend(ThemesEnabled()) {}

void TVexorManager::SetDateTimeCalendarPickerHighlightHolidays(bool Value) {
  if (FDateTimeCalendarPickerHighlightHolidays == Value) return;
  FDateTimeCalendarPickerHighlightHolidays = Value;
  PostSettingsChanged();
}

void TVexorManager::SetWeekWorkingDays(TWeekDaysVx Value) {
  if (FWeekWorkingDays == Value) return;
  FWeekWorkingDays = Value;
  PostSettingsChanged();
}

TVexorManager* VexorManager() { return GVexorManager; }

TVexorManager* SetVexorManager(TVexorManager* Manager) {
  TVexorManager* Old = GVexorManager;
  GVexorManager = Manager;
  return Old;
}

void RegisterDefaultPopupCalculatorClassVx(TClass Value) {
  GDefaultPopupCalculatorClass = Value;
  if (GVexorManager && !GVexorManager->PopupCalculatorClass()) GVexorManager->SetPopupCalculatorClass(Value);
}

void RegisterDefaultPopupDateTimePickerClassVx(TClass Value) {
  GDefaultPopupDateTimePickerClass = Value;
  if (GVexorManager && !GVexorManager->PopupDateTimePickerClass())
    GVexorManager->SetPopupDateTimePickerClass(Value);
}

TClass DefaultPopupCalculatorClassVx() { return GDefaultPopupCalculatorClass; }
TClass DefaultPopupDateTimePickerClassVx() { return GDefaultPopupDateTimePickerClass; }

// ---------------------------------------------------------------------------
// Working-time calendar

TWeekDayVx DateToWeekDayVx(TDateTime ADate) {
  // DayOfWeek counts from Sunday (1); the week here starts on Monday.
  return static_cast<TWeekDayVx>((DayOfWeek(ADate) + 5) % 7);
}

bool TWorkingTimeCalendarVx::IsWorkday(TDateTime ADate) {
  return GVexorManager && GVexorManager->WeekWorkingDays().Contains(DateToWeekDayVx(ADate));
}

void TWorkingTimeCalendarVx::GetWorkingTime(TDateTime, TTimeRangesVx& TimeRanges) {
  TimeRanges.assign(1, TTimeRangeVx{8.0 / 24, 17.0 / 24});
}

TWorkingTimeCalendarVx* GlobalWorkingTimeCalendar() { return GWorkingTimeCalendar; }

TWorkingTimeCalendarVx* RegisterGlobalWorkingTimeCalendar(TWorkingTimeCalendarVx* Calendar) {
  TWorkingTimeCalendarVx* Old = GWorkingTimeCalendar;
  GWorkingTimeCalendar = Calendar;
  return Old;
}

// ---------------------------------------------------------------------------
// Draw style

TVexorDrawStyleVx::TVexorDrawStyleVx() : FSortmarkerPainter(std::make_unique<TSortMarkerPainterVx>()) {}
TVexorDrawStyleVx::~TVexorDrawStyleVx() = default;

void TVexorDrawStyleVx::SetSortmarkerPainter(TSortMarkerPainterVx* Value) {
  if (Value == FSortmarkerPainter.get()) return;
  FSortmarkerPainter.reset(Value);
}

TVexorDrawStyleVx* VexorDrawStyle() { return GVexorDrawStyle; }

TVexorDrawStyleVx* SetVexorDrawStyle(TVexorDrawStyleVx* Style) {
  TVexorDrawStyleVx* Old = GVexorDrawStyle;
  GVexorDrawStyle = Style;
  return Old;
}

// ---------------------------------------------------------------------------
// Sort markers

namespace {

// The style actually drawn: the default is the classic one, and themes
// before Windows 6.0 had no sort arrows of their own.
TSortMarkerStyleVx EffectiveStyle(TSortMarkerStyleVx Style) {
  if (Style == smstDefaultVx) return smstClassicVx;
  if (Style == smstThemeDefinedVx && !CheckWin32VersionVx(6, 0)) return smstFrameVx;
  return Style;
}

struct TMarkerSizes {
  Integer S8, S9, H;
  explicit TMarkerSizes(TCanvas* Canvas) {
    const Double Scale = GetCanvasScaleForStandardDpi(Canvas);
    S8 = static_cast<Integer>(Round(8 * Scale));
    if (S8 % 2 != 0) --S8;
    S9 = static_cast<Integer>(Round(9 * Scale));
    if (S9 % 2 == 0) --S9;
    H = S8 / 2;
  }
};

void Line(TCanvas* Canvas, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  Canvas->Polyline({TPoint(X1, Y1), TPoint(X2, Y2)});
}

TThemedElementDetails SortArrow(bool Up) {
  return StyleServices()->GetElementDetails(Up ? thHeaderSortArrowSortedUp : thHeaderSortArrowSortedDown);
}

}  // namespace

TSize TSortMarkerPainterVx::GetSorMarkerSize(TCanvas* Canvas, TSortMarkerStyleVx MarkerStyle) {
  const TSortMarkerStyleVx Style = EffectiveStyle(MarkerStyle);
  const TMarkerSizes S(Canvas);
  switch (Style) {
    case smst3DFrameVx: return TSize(S.S8, S.S8);
    case smstSolidVx: return TSize(S.S9, S.S9 / 2 + 1);
    case smstThemeDefinedVx: {
      TSize Size;
      StyleServices()->GetElementSize(CanvasDCVx(Canvas), SortArrow(true), esActual, Size);
      return TSize(Size.cx - 2, Size.cy + 1);
    }
    default: return TSize(S.S8 - 1, S.S8);
  }
}

void TSortMarkerPainterVx::Draw(TCanvas* Canvas, TSortMarkerStyleVx MarkerStyle, TSortMarkerVx SortMarker,
                                const TRect& ARect, TColor, TColor FrameDarkColor, TColor FillColor) {
  if (SortMarker == smNoneVx) return;
  const TSortMarkerStyleVx Style = EffectiveStyle(MarkerStyle);
  const TMarkerSizes Sz(Canvas);
  const Integer S8 = Sz.S8, S9 = Sz.S9, H = Sz.H;
  const Integer X = ARect.Left, Y = ARect.Top;
  const bool Down = SortMarker == smDownVx;
  TPen* Pen = Canvas->Pen();
  const TColor SavedPen = Pen->Color();
  TScopeGuard RestorePen([&] { Pen->SetColor(SavedPen); });
  switch (Style) {
    case smstClassicVx:
    case smstFrameVx: {
      Pen->SetColor(FrameDarkColor == clDefault ? ApproximateColor(static_cast<TColor>(0x808080), cl3DDkShadow, 50)
                                                : FrameDarkColor);
      if (Down) {
        Line(Canvas, X, Y, X + S8 - 1, Y);
        Line(Canvas, X, Y, X + H, Y + S8);
        Line(Canvas, X + S8 - 2, Y, X + H - 1, Y + S8 - 1);
      } else {
        Line(Canvas, X, Y + S8 - 1, X + S8 - 1, Y + S8 - 1);
        Line(Canvas, X + H - 1, Y, X, Y + S8 - 1);
        Line(Canvas, X + H - 1, Y, X + S8 - 2, Y + S8 - 1);
      }
      break;
    }
    case smst3DFrameVx:
      if (Down) {
        Pen->SetColor(FrameDarkColor);
        Line(Canvas, X, Y, X + S8, Y);
        Line(Canvas, X + H - 1, Y + S8 - 1, X, Y);
        Pen->SetColor(clWindow);
        Line(Canvas, X + H, Y + S8 - 1, X + S8 - 1, Y);
      } else {
        Pen->SetColor(clWindow);
        Line(Canvas, X, Y + S8 - 1, X + S8, Y + S8 - 1);
        Line(Canvas, X + H, Y, X + S8, Y + S8);
        Pen->SetColor(FrameDarkColor);
        Line(Canvas, X + H - 1, Y, X, Y + S8 - 1);
      }
      break;
    case smstSolidVx: {
      TPointArrayVx Points;
      for (Integer I = 0; I <= S9 / 2; ++I) {
        const Integer Row = Down ? I : S9 / 2 - I;
        Points.push_back(TPoint(I, Row));
        Points.push_back(TPoint(S9 - I, Row));
      }
      FillGradientVx(Canvas, TPoint(X, Y), Points, static_cast<Integer>(Points.size()) - 1, FillColor, FillColor);
      break;
    }
    case smstThemeDefinedVx:
      StyleServices()->DrawElement(CanvasDCVx(Canvas), SortArrow(!Down), ARect);
      break;
    default: break;
  }
}

}  // namespace vx
