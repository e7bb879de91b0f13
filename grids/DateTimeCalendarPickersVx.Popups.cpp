// The popup picker, the drop-down form that holds a picker, the draw style
// of every picker and the unit's start-up.

#include <cmath>

#include "grids/DateTimeCalendarPickersVx.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Windows.h"

namespace vx {

// Gives the calendar picker two ways to drop down, a bare topmost window and a form that holds a
// picker, and supplies the colours, fonts and cell backgrounds that pickers are drawn with. Both
// popups take a date, a position and a close callback in ShowPicker and report through the
// callback whether the date was accepted. The drawing goes through one shared draw style object,
// created at start-up and replaceable at run time. Start-up also registers the form, not the bare
// window, as the default popup picker.
VX_IMPLEMENT_CLASS(TPopupDateTimeCalendarPickerVx)
VX_IMPLEMENT_CLASS(TPopupDateTimeCalendarFormVx)
VX_IMPLEMENT_CLASS(TDateTimeCalendarPickerDrawStyleVx)

// ---------------------------------------------------------------------------
// Popup picker

TPopupDateTimeCalendarPickerVx::TPopupDateTimeCalendarPickerVx(TComponent* AOwner)
    : TDateTimeCalendarPickerVx(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
  SetVisible(false);
  // The control has no parent control, so the desktop serves as its parent window; it stays hidden
  // until ShowPicker places it.
  SetParentWindow(GetDesktopWindow());
  SetAutoSize(true);
}

void TPopupDateTimeCalendarPickerVx::CreateParams(TCreateParams& Params) {
  TDateTimeCalendarPickerVx::CreateParams(Params);
  // The inherited call has filled Params, so the flags are added to its choices and do not replace
  // them.
  Params.Style |= WS_POPUP;
  if (!Ctl3D()) Params.Style |= WS_BORDER;
  Params.ExStyle |= WS_EX_TOOLWINDOW;
  // Windows keeps a copy of what the popup covers and puts it back on hiding, which spares the
  // windows below a repaint.
  Params.WindowClass.style |= CS_SAVEBITS;
  if (CheckWin32VersionVx(5, 1)) Params.WindowClass.style |= CS_DROPSHADOW;
}

bool TPopupDateTimeCalendarPickerVx::CanAutoSize(Integer& NewWidth, Integer& NewHeight) {
  // Without a window no size is worked out: the result is false and both sizes stay as they came.
  if (!HandleAllocated()) return false;
  GetAutoSizeData(NewWidth, NewHeight);
  return true;
}

void TPopupDateTimeCalendarPickerVx::Dispatch(TMessage& Message) {
  // Clicks on the popup leave the activation and the focus with the edit control.
  if (Message.Msg == WM_MOUSEACTIVATE) {
    Message.Result = MA_NOACTIVATE;
    return;
  }
  TDateTimeCalendarPickerVx::Dispatch(Message);
}

TFont* TPopupDateTimeCalendarPickerVx::GetMasterFont() { return FOwnerFont ? FOwnerFont : Font(); }

// Borrows the font: the pointer is kept, not a copy, so the font must outlive its use here. The
// refresh comes before ResetSize so that the new size can follow the new font.
void TPopupDateTimeCalendarPickerVx::SetFontOptions(TFont* AFont, bool) {
  FOwnerFont = AFont;
  RefreshFont();
  ResetSize();
}

void TPopupDateTimeCalendarPickerVx::ShowPicker(TDateTime ADateTime, const TPoint& Pos,
                                                TCloseWinCallbackProcVx CloseCallback) {
  // The callback, the date and the starting page are set before the window is shown, so that old
  // contents do not flash up.
  FCloseCallback = std::move(CloseCallback);
  SetDateTime(ADateTime);
  ResetStartCalendarView();
  SetBounds(Pos.X, Pos.Y, Width(), Height());
  // SWP_NOACTIVATE leaves the focus where it is, and SWP_NOSIZE makes Windows ignore the two zeros
  // given as the size.
  SetWindowPos(Handle(), HWND_TOPMOST, Pos.X, Pos.Y, 0, 0, SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOSIZE);
  SetVisible(true);
}

void TPopupDateTimeCalendarPickerVx::HidePicker() {
  // Asking for Handle would create a window just to hide it. The close callback is not run from
  // here, so a callback can itself call HidePicker without a loop.
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  SetVisible(false);
}

void TPopupDateTimeCalendarPickerVx::CalendarActionPerformed(TDateTimePickCalendarActionVx Action) {
  if (Action != dtpcaButtonOKClickedVx) return;
  if (FCloseCallback) FCloseCallback(this, true);
  // The borrowed font is let go after the callback has run, so the callback must leave this object
  // alive.
  FOwnerFont = nullptr;
}

void TPopupDateTimeCalendarPickerVx::DateSelectedInLastView() { CalendarActionPerformed(dtpcaButtonOKClickedVx); }

void TPopupDateTimeCalendarPickerVx::KeyDown(Word& Key, TShiftState Shift) {
  // The inherited handler gets Key by reference first, so a key that it sets to 0 no longer closes
  // the popup.
  TDateTimeCalendarPickerVx::KeyDown(Key, Shift);
  if (Key == VK_RETURN || Key == VK_ESCAPE) {
    if (FCloseCallback) FCloseCallback(this, Key == VK_RETURN);
    Key = 0;
  }
}

// ---------------------------------------------------------------------------
// Popup form

TPopupDateTimeCalendarFormVx::TPopupDateTimeCalendarFormVx(TComponent* AOwner) : TCustomDropDownFormVx(AOwner, 0) {
  InitializeNewForm();
}

void TPopupDateTimeCalendarFormVx::InitializeNewForm() {
  SetFormElements(TDropDownFormElementsVx{});
  SetBorderWidth(0);
  // With key preview the form sees Escape before the focused calendar does.
  SetKeyPreview(true);
  SetFormStyle(fsStayOnTop);
  FCalendar = new TDateTimeCalendarPickerVx(this);
  FCalendar->SetLeft(0);
  FCalendar->SetTop(0);
  FCalendar->SetParent(this);
  FCalendar->SetDateTime(Now());
  FCalendar->SetTimeUnits(TCalendarDateTimeUnitsVx{cdtuYearVx, cdtuMonthVx, cdtuDayVx, cdtuHourVx, cdtuMinuteVx,
                                                   cdtuSecondVx});
  FCalendar->SetOnDateTimeSelected([this](TObject* Sender) { DateTimeSelected(Sender); });
  SetActiveControl(FCalendar);
}

void TPopupDateTimeCalendarFormVx::DateTimeSelected(TObject*) {
  // The result is set before Close, so that it is already in place when the closing is handled.
  SetModalResult(mrOk);
  Close();
}

void TPopupDateTimeCalendarFormVx::KeyDown(Word& Key, TShiftState Shift) {
  TCustomDropDownFormVx::KeyDown(Key, Shift);
  if (Key == VK_ESCAPE) {
    SetModalResult(mrCancel);
    Close();
  }
}

void TPopupDateTimeCalendarFormVx::SetFontOptions(TFont* AFont, bool) {
  // Copies the font, unlike the popup picker, so the caller's font may go away afterwards. A null
  // font keeps the present one.
  if (AFont) FCalendar->Font()->Assign(AFont);
  FCalendar->RefreshFont();
  FCalendar->ResetSize();
}

void TPopupDateTimeCalendarFormVx::UpdateSize() {
  TCustomDropDownFormVx::UpdateSize();
  FCalendar->HandleNeeded();
  SetWidth(FCalendar->Width());
  SetHeight(FCalendar->Height());
}

void TPopupDateTimeCalendarFormVx::ShowPicker(TDateTime ADateTime, const TPoint& Pos,
                                              TCloseWinCallbackProcVx CloseCallback) {
  SetDateTime(ADateTime);
  FCloseCallback = std::move(CloseCallback);
  // Both objects go into the drop-down call and come back in DropDownFormCallbackProc, which
  // deletes them.
  auto* Bag = new TDynVarsVx(this);
  auto* Sys = new TEditControlDropDownFormSysParams;
  FCalendar->ResetStartCalendarView();
  ExecuteNomodal(TRect(Pos, Pos), nullptr, daLeft, Bag, Sys,
                 [this](TCustomForm* F, bool Accept, TDynVarsVx* D, TDropDownFormSysParams* S) {
                   DropDownFormCallbackProc(F, Accept, D, S);
                 });
}

void TPopupDateTimeCalendarFormVx::DropDownFormCallbackProc(TCustomForm*, bool Accept, TDynVarsVx* DynParams,
                                                            TDropDownFormSysParams* SysParams) {
  // The parameters are freed before the callback runs, so a callback that calls ShowPicker again
  // starts with new ones.
  delete DynParams;
  delete SysParams;
  if (FCloseCallback) FCloseCallback(this, Accept);
}

void TPopupDateTimeCalendarFormVx::HidePicker() {
  SetModalResult(mrCancel);
  Close();
}

// ---------------------------------------------------------------------------
// Draw style

namespace {

// Takes the colour from the active style and turns it into plain RGB, which the luminance and
// blending functions can calculate with.
TColor Sys(TColor C) { return StyleServices()->ColorToRGB(StyleServices()->GetSystemColor(C)); }

}  // namespace

void TDateTimeCalendarPickerDrawStyleVx::SetHolidayBaseFontColor(TColor Value) {
  if (Value == FHolidayBaseFontColor) return;
  FHolidayBaseFontColor = Value;
  CheckPostApplicationMessage(WM_THEMECHANGED, 0, 0);
}

TColor TDateTimeCalendarPickerDrawStyleVx::GetNormalCellFontColor() { return Sys(clWindowText); }
TColor TDateTimeCalendarPickerDrawStyleVx::GetNormalCellBrushColor() { return Sys(clWindow); }
TColor TDateTimeCalendarPickerDrawStyleVx::GetHotTrackCellFontColor() { return Sys(clWindowText); }

// Blends some highlight into the window colour. The closer the two are in luminance, the more
// highlight is needed to tell them apart: a difference of 25 percent of white gives 40, and on a
// dark window 50.
TColor TDateTimeCalendarPickerDrawStyleVx::GetHotTrackCellBrushColor() {
  if (CanDrawSelectionByStyle()) return Sys(clWindow);
  const TColor W = Sys(clWindow), H = Sys(clHighlight);
  // The blend is cached under its two source colours, so a change of style or system colours leads
  // to a fresh one.
  if (W == FHotTrackCellBrushColor1 && H == FHotTrackCellBrushColor2) return FHotTrackCellBrushColor;
  const Integer Lw = GetColorLuminance(W), Lh = GetColorLuminance(H);
  const Integer D = static_cast<Integer>(std::trunc(std::abs(Lw - Lh) * 100.0 / GetColorLuminance(clWhite)));
  Integer P = D < 20 ? 50 : D < 26 ? 40 : D < 32 ? 30 : 15;
  // Dark windows need a stronger hint of the highlight.
  if (Lw < 128) P += 10;
  FHotTrackCellBrushColor = ApproachToColorVx(W, H, P);
  FHotTrackCellBrushColor1 = W;
  FHotTrackCellBrushColor2 = H;
  return FHotTrackCellBrushColor;
}

TColor TDateTimeCalendarPickerDrawStyleVx::GetSelectedCellFontColor() {
  return CanDrawSelectionByStyle() ? Sys(clWindowText) : Sys(clHighlightText);
}

TColor TDateTimeCalendarPickerDrawStyleVx::GetSelectedCellBrushColor() {
  return CanDrawSelectionByStyle() ? Sys(clWindow) : Sys(clHighlight);
}

TColor TDateTimeCalendarPickerDrawStyleVx::GetOutsidePeriodCellFontColor() {
  return ApproachToColorVx(Sys(clWindow), Sys(clWindowText), 50);
}

TColor TDateTimeCalendarPickerDrawStyleVx::GetInsideHorzFrameColor() {
  return ApproachToColorVx(Sys(clWindow), Sys(clWindowText), 8);
}

TColor TDateTimeCalendarPickerDrawStyleVx::GetInsideVertFrameColor() {
  return ApproachToColorVx(Sys(clWindow), Sys(clWindowText), 8);
}

TColor TDateTimeCalendarPickerDrawStyleVx::GetTodayCellFrameColor() {
  return ApproachToColorVx(Sys(clHighlight), Sys(clWindowText), 66);
}

TColor TDateTimeCalendarPickerDrawStyleVx::GetHolidayFontColor() {
  const TColor B = HolidayBaseFontColor();
  const TColor Base = B == clDefault ? Sys(clRed) : Sys(B);
  // Dark normal text implies a light window and gets 100; light text implies a dark window, where
  // the holiday colour has to be brighter, hence 160.
  return ChangeColorLuminance(Base, GetColorLuminance(NormalCellFontColor()) < 128 ? 100 : 160);
}

TColor TDateTimeCalendarPickerDrawStyleVx::GetHolidaySelectedFontColor() {
  return ChangeColorLuminance(Sys(clRed), GetColorLuminance(SelectedCellFontColor()) < 100 ? 60 : 180);
}

TColor TDateTimeCalendarPickerDrawStyleVx::GetHolidayOutsidePeriodFontColor() {
  return ApproachToColorVx(HolidayFontColor(), OutsidePeriodCellFontColor(), 66);
}

bool TDateTimeCalendarPickerDrawStyleVx::CanDrawSelectionByStyle() {
  return ThemedSelectionEnabled() && !CustomStyleActive();
}

void TDateTimeCalendarPickerDrawStyleVx::DrawCalendarViewCellBackgraund(TCustomCalendarViewVx*, TCanvas* Canvas,
                                                                      const TRect& ARect,
                                                                      TCalendarViewDrawStateVx State) {
  // Fills with the brush as the caller left it, so the cell colours must be chosen before this
  // call.
  Canvas->FillRect(ARect);
  if (CanDrawSelectionByStyle()) {
    // The style has no calendar parts of its own: its grid cells tell
    // selected, hot and today apart.
    const bool Sel = State.Contains(cvdsSelectedVx), Hot = State.Contains(cvdsHotTrackVx);
    TThemedGrid Part = tgCellNormal;
    // Both flags are tested together first; otherwise a hot selected cell would look merely
    // selected.
    if (Sel && Hot)
      Part = tgCellRowSelectedCenter;
    else if (Sel)
      Part = tgCellSelected;
    else if (Hot)
      Part = tgFixedCellHot;
    if (Part != tgCellNormal) StyleServices()->DrawElement(Canvas->Handle(), StyleServices()->GetElementDetails(Part), ARect);
    if (State.Contains(cvdsNowVx))
      StyleServices()->DrawElement(Canvas->Handle(), StyleServices()->GetElementDetails(tgFixedCellPressed), ARect);
    return;
  }
  if (State.Contains(cvdsNowVx)) {
    // FrameRect draws with the brush, so its colour is swapped for the frame and then put back for
    // what the caller draws next.
    const TColor Saved = Canvas->Brush()->Color();
    Canvas->Brush()->SetColor(TodayCellFrameColor());
    Canvas->FrameRect(ARect);
    Canvas->Brush()->SetColor(Saved);
  }
}

void TDateTimeCalendarPickerDrawStyleVx::SetCalendarFontData(TDateTimeCalendarPickerVx*, TFont* MasterFont,
                                                             TFont* CalendarFont) {
  // Assign copies the whole font, so it has to come before the changes to name, size and colour.
  CalendarFont->Assign(MasterFont);
  CalendarFont->SetName("Segoe UI");
  const Integer S = GetFontSize(MasterFont, nullptr);
  CalendarFont->SetSize(static_cast<Integer>(Round(S + S * 0.1)));
  CalendarFont->SetColor(NormalCellFontColor());
}

void TDateTimeCalendarPickerDrawStyleVx::SetCalendarWeekNoFontData(TDateTimeCalendarPickerVx*, TFont* CalendarFont,
                                                                   TFont* CalendarWeekNoFont) {
  CalendarWeekNoFont->Assign(CalendarFont);
  Integer S = static_cast<Integer>(Round(0.8 * CalendarFont->Size()));
  // Rounding can undo the reduction of a tiny font: size 2 gives 1.6, which rounds back to 2, so 1
  // is taken.
  if (S == CalendarFont->Size()) --S;
  CalendarWeekNoFont->SetSize(S);
}

// ---------------------------------------------------------------------------
// Unit

namespace {

TDateTimeCalendarPickerDrawStyleVx*& DrawStyleSlot() {
  static TDateTimeCalendarPickerDrawStyleVx* Slot = nullptr;
  return Slot;
}

// Runs at program start and end. The destructor frees the style that is in the slot at that time,
// which may be one the program has set.
struct TDateTimeCalendarPickersVxUnit {
  TDateTimeCalendarPickersVxUnit() {
    DrawStyleSlot() = new TDateTimeCalendarPickerDrawStyleVx();
    RegisterClass(TPopupDateTimeCalendarFormVx::StaticClass());
    RegisterDefaultPopupDateTimePickerClassVx(TPopupDateTimeCalendarFormVx::StaticClass());
  }
  ~TDateTimeCalendarPickersVxUnit() {
    delete DrawStyleSlot();
    DrawStyleSlot() = nullptr;
  }
};
const TDateTimeCalendarPickersVxUnit DateTimeCalendarPickersVxUnit;

}  // namespace

TDateTimeCalendarPickerDrawStyleVx* DateTimeCalendarPickerDrawStyleVx() {
  // A program that freed the style by replacing it with nil still paints.
  if (!DrawStyleSlot()) DrawStyleSlot() = new TDateTimeCalendarPickerDrawStyleVx();
  return DrawStyleSlot();
}

// Ownership moves both ways: the slot takes NewStyle, to be freed at program end, and the caller
// gets the old style to delete or put back. Null is allowed, as the next request for the style
// then makes a default one.
TDateTimeCalendarPickerDrawStyleVx* SetDateTimeCalendarPickerDrawStyleVx(TDateTimeCalendarPickerDrawStyleVx* NewStyle) {
  TDateTimeCalendarPickerDrawStyleVx* Old = DrawStyleSlot();
  DrawStyleSlot() = NewStyle;
  return Old;
}

}  // namespace vx
