// The data-aware date-time edit: value and text through the date-time edit
// format engine, stepping of the element under the caret, completion when
// the control is left, and posting only the parts the format shows.

#include "dbctrls/DBCtrlsVx.h"
#include "dbctrls/DBCtrlsVxInternal.h"
#include "platform/rtl/DateUtils.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/StdCtrlsPublish.h"
#include "platform/win/Windows.h"

namespace vx {

// Keeps a date-time value in step with the text that shows it, and exchanges that value with a
// field or with the data link's independent value. The mask, the display format and the element
// positions all derive from FEditFormat and change together. Typing runs through Change, which
// parses the text into FValue; values set by code run through InternalSetValue, which formats
// FValue into the text while FDateTextSetting keeps that text from being parsed back. Stepping and
// the calendar ask the data link for edit mode before they change the value.
VX_IMPLEMENT_CLASS(TCustomDBDateTimeEditVx)
VX_IMPLEMENT_CLASS(TDBDateTimeEditVx)

VX_PUBLISHED(TDBDateTimeEditVx) {
  using C = TDBDateTimeEditVx;
  VX_PUBLISH_DBEDIT(C);
  // The text follows the value.
  Prop("Text", &C::Text, &C::SetText).Stored(false);
  Prop("Kind", &C::Kind, &C::SetKind).StoredFn([](TObject* O) { return static_cast<C*>(O)->IsKindStored(); });
  // Written as the defined property "EditFormat" for a custom kind.
  Prop("EditFormat", &C::EditFormat, &C::SetEditFormat).Stored(false);
  Prop("Value", &C::Value, &C::SetValue).StoredFn([](TObject* O) { return static_cast<C*>(O)->IsTextStored(); });
}

// While the base constructor ran, virtual calls still reached the base's own factories, so it made
// a plain edit button. Here CreateEditButton resolves to this class, and the parts are built
// again.
TCustomDBDateTimeEditVx::TCustomDBDateTimeEditVx(TComponent* AOwner) : TCustomDBEditVx(AOwner) {
  // The main button is the calendar's drop-down button.
  RecreateFactoryParts();
  TControlStyle Style = ControlStyle();
  Style.Exclude(csSetCaption);
  SetControlStyle(Style);
  FValue = Null();
  // Three Y in a row, in either case, count as a four-digit year: dd.mm.yyyy sets the flag,
  // dd.mm.yy does not. UpdateMask reads the flag, so it is set first.
  FFourDigitYear = UpperCase(FormatSettings().ShortDateFormat).find("YYY") != String::npos;
  UpdateMask();
}

// An exception must not leave a destructor, so one thrown while closing is swallowed. The calendar
// is closed and freed here, while the data link and the window it works with still exist in the
// base.
TCustomDBDateTimeEditVx::~TCustomDBDateTimeEditVx() {
  try {
    CloseUp(false);
  } catch (...) {
  }
  FDropDownCalendar.reset();
}

// ---------------------------------------------------------------- format

void TCustomDBDateTimeEditVx::UpdateMask() {
  switch (FKind) {
    case dtkDateVx: FEditFormat = DefDateFormat(FFourDigitYear); break;
    case dtkTimeVx: FEditFormat = DefTimeFormat(); break;
    case dtkDateTimeVx: FEditFormat = DefDateFormat(FFourDigitYear) + " " + DefTimeFormat(); break;
    // A custom kind keeps the format that is already in FEditFormat; the other kinds overwrite it
    // from the locale's defaults.
    case dtkCustomVx: break;
  }
  if (!FEditFormat.empty()) {
    // The positions go into a local first. If the conversion throws, the display format and the
    // positions in use still belong to the old mask.
    TDateTimeElementsMaskPosVx Pos;
    const String Mask = EditFormatToEditMask(FEditFormat, Pos);
    FDateTimeFormat = DateTimeEditFormatToDisplayFormat(FEditFormat);
    FDateTimeMaskPos = Pos;
    SetControlEditMask(Mask);
  } else {
    // An empty format means an unmasked edit. Methods that test IsMasked then use the plain
    // date-time conversions instead of the element positions.
    FDateTimeFormat.clear();
    ClearDateTimeElementsMask(FDateTimeMaskPos);
    SetControlEditMask(String());
  }
}

void TCustomDBDateTimeEditVx::UpdateFourDigitYear() {
  const bool Four = UpperCase(FormatSettings().ShortDateFormat).find("YYY") != String::npos;
  // Without a change of year width the mask is left alone, so entering the control does not
  // rebuild it each time. A custom format keeps its own year width either way.
  if (Four == FFourDigitYear) return;
  FFourDigitYear = Four;
  UpdateMask();
}

// Switching to dtkCustomVx keeps the previous kind's format as the starting point, because
// UpdateMask does not touch it. DataChanged then writes the text again in the layout now in force.
void TCustomDBDateTimeEditVx::SetKind(TDateTimeKindVx Value) {
  if (Value == FKind) return;
  FKind = Value;
  UpdateMask();
  DataChanged();
}

void TCustomDBDateTimeEditVx::SetEditFormat(const String& Value) {
  // The kind turns custom before the comparison, so assigning the format already in use still
  // stops the locale from replacing it later.
  FKind = dtkCustomVx;
  if (Value == FEditFormat) return;
  const String Old = FEditFormat;
  FEditFormat = Value;
  try {
    UpdateMask();
  } catch (...) {
    // A bad format leaves the old one.
    FEditFormat = Old;
    // A second run with the old format puts back whatever the failed run had already replaced. The
    // kind stays custom.
    UpdateMask();
    throw;
  }
  DataChanged();
}

void TCustomDBDateTimeEditVx::DefineProperties(TFiler* Filer) {
  TCustomDBEditVx::DefineProperties(Filer);
  // Reading goes through SetEditFormat, so a stream that holds this entry leaves the control with
  // the custom kind, whatever Kind was until then.
  Filer->DefineProperty(
      "EditFormat", [this](TReader* R) { SetEditFormat(R->ReadString()); },
      [this](TWriter* W) { W->WriteString(FEditFormat); }, IsEditFormatStored());
}

// ---------------------------------------------------------------- value and text

bool TCustomDBDateTimeEditVx::TextDateTimeToVarValue(const String& Text, Variant& Value, bool Correct,
                                                     bool Reserved) {
  // Value goes in as well as out: callers pass the present value, so that elements outside the
  // format can be kept. Correct is false while text is typed or assigned and true when the control
  // validates.
  TDateTimeStampVx Stamp;
  DateTimeStrToDate(Text, FDateTimeMaskPos, Stamp);
  return DateTimeStampToVarValue(Stamp, FDateTimeMaskPos, Value, Correct, Reserved);
}

// FDateTextSetting is up while the text is written, so Change does not parse it back into FValue.
// A nested call finds the flag up and leaves the text alone.
void TCustomDBDateTimeEditVx::InternalSetControlText(const String& Text) { InternalSetTextOnce(FDateTextSetting, Text); }

void TCustomDBDateTimeEditVx::InternalSetValue(const Variant& AValue) {
  if (VarIsNullOrEmpty(AValue)) {
    FValue = Null();
    InternalSetControlText(String());
    return;
  }
  // FValue is set before the text, so a change notification raised by the new text already finds
  // the new value.
  FValue = VarFromDateTime(AValue.AsDateTime());
  if (IsMasked())
    InternalSetControlText(FormatDateTime(FDateTimeFormat, FValue.AsDateTime()));
  else
    InternalSetControlText(DateTimeToStr(FValue.AsDateTime()));
}

void TCustomDBDateTimeEditVx::InternalSetText(const String& AText) {
  // Parsing works on a copy. If the text is invalid, the exception leaves before FValue or the
  // shown text has changed.
  Variant V = FValue;
  if (!IsMasked()) {
    V = AText.empty() ? Null() : VarFromDateTime(StrToDateTime(AText));
  } else if (!TextDateTimeToVarValue(AText, V, false, true)) {
    throw Exception("Invalid datetime: \"" + AText + "\"");
  }
  FValue = V;
  InternalSetControlText(AText);
}

// Half-typed text is normal here, so text that does not parse gives Null instead of an exception.
// Compare InternalSetText, which raises.
void TCustomDBDateTimeEditVx::UpdateValueFromText() {
  if (IsMasked()) {
    if (!TextDateTimeToVarValue(Text(), FValue, false, false)) FValue = Null();
  } else {
    TDateTime D = 0;
    FValue = TryStrToDateTime(Text(), D) ? VarFromDateTime(D) : Null();
  }
  UpdateImageIndex();
}

void TCustomDBDateTimeEditVx::Change() {
  // The value is brought up to date before the base tells the data link and the change handlers,
  // which may read it.
  if (!FDateTextSetting) UpdateValueFromText();
  TCustomDBEditVx::Change();
}

void TCustomDBDateTimeEditVx::ValidateEdit() {
  // Writing the text below can lead back here. The nested call returns at once, and the guard
  // lowers the flag even when validation throws.
  if (FEditValidating) return;
  FEditValidating = true;
  TScopeGuard Restore([&] { FEditValidating = false; });
  TCustomDBEditVx::ValidateEdit();
  if (IsMasked()) {
    Variant V = FValue;
    TextDateTimeToVarValue(Text(), V, true, false);
    FValue = V;
    // The text is written again from the value just merged, so what was typed ends up either in
    // the full layout or empty.
    InternalSetControlText(VarIsNullOrEmpty(V) ? String() : FormatDateTime(FDateTimeFormat, V.AsDateTime()));
  }
}

void TCustomDBDateTimeEditVx::DataChanged() {
  if (TField* F = Field()) {
    bool Handled = false;
    Variant V;
    if (OnGetFieldData()) OnGetFieldData()(this, V, Handled);
    if (Handled) {
      InternalSetValue(V);
    } else {
      if (Alignment() != F->Alignment()) Invalidate();
      // The field's raw value is used rather than its display text, since this control does its
      // own formatting.
      InternalSetValue(F->Value());
    }
  } else if (DataIndepended()) {
    InternalSetValue(FDataLink->DataIndependentValue);
  } else {
    InternalSetValue(Null());
  }
  // Writing the text can pass through Change, which marks the control modified, so the mark is
  // removed last.
  SetModified(false);
}

void TCustomDBDateTimeEditVx::InternalUpdatePostData() {
  TField* F = Field();
  // The merge starts from the stored value, not from FValue, so the record keeps the elements that
  // are not shown. With a time-only format, a field holding 5 May 10:00 and a typed 11:30 post 5
  // May 11:30.
  Variant V = F ? F->Value() : FDataLink->DataIndependentValue;
  if (IsMasked()) {
    if (VarIsNullOrEmpty(FValue))
      V = Null();
    else
      DateTimeStampToVarValue(VarToDateTimeStamp(FValue), FDateTimeMaskPos, V, true, false);
  } else {
    // Without a mask the whole value is replaced. Text that is no date-time raises here, before
    // anything reaches the link.
    V = Text().empty() ? Null() : VarFromDateTime(StrToDateTime(Text()));
  }
  FDataLink->SetValue(V);
}

// The text is tested, not FValue: a half-typed date is not empty, although its value may be Null.
bool TCustomDBDateTimeEditVx::IsEmpty() {
  if (!IsMasked()) return Text().empty();
  return EditText() == FormatMaskTextVx(TCustomMaskEdit::EditMask(), "");
}

// ---------------------------------------------------------------- stepping and keys

void TCustomDBDateTimeEditVx::IncrementItemAtCurPos(bool Up) {
  // SelStart counts from 0 and the format functions from 1, so a caret at 3 becomes position 4,
  // and 1 is taken off again below.
  Integer P = SelStart() + 1;
  Integer L = SelLength();
  const String NewText = IncrementStrDateAtPos(Text(), RemoveNonFormatDateTimeText(FEditFormat), Up, P, L);
  // The base version is called by name, so FDateTextSetting stays down and Change parses the
  // stepped text into FValue.
  TCustomDBEditVx::InternalSetText(NewText);
  // Selecting the element again lets the next step act on the same one.
  SetSelStart(P - 1);
  SetSelLength(L);
}

// FDataLink->Edit() does more than answer: it tries to put the data set into edit mode. It comes
// last, so an unmasked or read-only control leaves the data set alone.
bool TCustomDBDateTimeEditVx::CanStepElement() { return IsMasked() && !ReadOnly() && FDataLink->Edit(); }

void TCustomDBDateTimeEditVx::KeyDown(Word& Key, TShiftState Shift) {
  if (IsMasked() && Shift.Empty()) {
    if ((Key == VK_UP || Key == VK_DOWN) && !ReadOnly()) {
      if (OnKeyDown()) OnKeyDown()(this, Key, Shift);
      // The handler gets Key by reference and may have cleared or replaced it, so it is tested
      // again. Clearing it after the step keeps the arrow from moving the caret too.
      if ((Key == VK_UP || Key == VK_DOWN) && FDataLink->Edit()) {
        IncrementItemAtCurPos(Key == VK_UP);
        Key = 0;
      }
    } else if ((Key == VK_LEFT || Key == VK_RIGHT) && SelLength() > 1) {
      const Integer Start = SelStart(), Len = SelLength();
      // A selected element is collapsed first, and the base then handles the arrow from there.
      // With start 3 and length 2, both keys put the caret at 4, and the arrow moves on to either
      // side.
      SetSelLength(0);
      SetSelStart(Key == VK_LEFT ? Start + 1 : Start + Len - 1);
    }
  }
  TCustomDBEditVx::KeyDown(Key, Shift);
}

void TCustomDBDateTimeEditVx::KeyPress(Char& Key) {
  // Enter accepts the calendar's date and Escape drops it. WndProc lets these two characters
  // through to the edit for this purpose.
  if (FCalendarVisible && (Key == 13 || Key == 27)) {
    CloseUp(Key == 13);
    Key = 0;
    return;
  }
  const TFormatSettings& FS = FormatSettings();
  // The masked edit would take a separator as a literal to step over.
  const bool Separator = IsMasked() && (Key == FS.DateSeparator || Key == FS.TimeSeparator);
  if (!Separator) {
    TCustomDBEditVx::KeyPress(Key);
    return;
  }
  // The separator jumps to the element after the next one in the text,
  // found in the control's own layout.
  const std::u32string T = Utf8Decode(Text());
  const std::size_t C = static_cast<std::size_t>(SelStart()) + 1;
  Integer Pos = 1;
  if (C <= T.size()) {
    // For 12.05.2024 with the caret at 0, C is 1 and P is 2, so Pos becomes 3 + 1 + 1 = 5, inside
    // the second element. When no further separator follows, Pos stays 1 and the jump wraps to the
    // first element.
    const std::size_t P = T.find(Key, C - 1);
    if (P != std::u32string::npos) Pos = static_cast<Integer>(P - (C - 1) + 1) + static_cast<Integer>(C) + 1;
  }
  Integer Len = 0;
  GetFormatElementAtPos(RemoveNonFormatDateTimeText(FEditFormat), Pos, Len, FFourDigitYear);
  SetSelStart(Pos - 1);
  SetSelLength(Len);
  Key = 0;
}

bool TCustomDBDateTimeEditVx::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  // The base sees the wheel first, and stepping is tried only if it did not use it. The edit-mode
  // request is passed as a callback, so it is not made before the helper calls it.
  return TCustomDBEditVx::DoMouseWheelDown(Shift, MousePos) ||
         StepOnWheelVx(Shift, [this] { return CanStepElement(); }, [this] { IncrementItemAtCurPos(false); });
}

bool TCustomDBDateTimeEditVx::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  return TCustomDBEditVx::DoMouseWheelUp(Shift, MousePos) ||
         StepOnWheelVx(Shift, [this] { return CanStepElement(); }, [this] { IncrementItemAtCurPos(true); });
}

void TCustomDBDateTimeEditVx::EditButtonDownDefaultAction(TEditButtonVx* EditButton,
                                                          TEditButtonControlVx* EditButtonControl, bool TopButton,
                                                          bool& AutoRepeat, bool& Handled) {
  if (StepOnUpDownButtonVx(EditButton, [this] { return CanStepElement(); },
                           [&] { IncrementItemAtCurPos(TopButton); }, Handled))
    return;
  // Any other button opens the popup; while it shows, the click that
  // follows closes it.
  (void)AutoRepeat;
  if (FDroppedDown) return;
  DropDownAction(EditButton, EditButtonControl, Handled);
  FNoClickCloseUp = true;
}

// ---------------------------------------------------------------- calendar

TEditButtonVx* TCustomDBDateTimeEditVx::CreateEditButton() {
  return new TVisibleEditButtonVx(static_cast<TWinControl*>(this));
}

TWinControl* TCustomDBDateTimeEditVx::GetDropDownCalendar() {
  TClass C = VexorManager()->PopupDateTimePickerClass();
  // The manager's picker class can change between two openings, so a kept calendar of another
  // class is dropped. Otherwise the calendar is made once and used again.
  if (FDropDownCalendar && FDropDownCalendar->ClassType() != C) FDropDownCalendar.reset();
  if (!FDropDownCalendar && C) {
    TObject* O = C->Create(this);
    auto* W = dynamic_cast<TWinControl*>(O);
    if (!W) {
      delete O;
      return nullptr;
    }
    FDropDownCalendar.reset(W);
  }
  return FDropDownCalendar.get();
}

void TCustomDBDateTimeEditVx::DropDown() {
  if (FCalendarVisible) return;
  // The handler runs before the value is read, so it can still change the date the calendar opens
  // with. An empty edit opens at today.
  if (FOnDropDown) FOnDropDown(this);
  const TDateTime Start = VarIsNullOrEmpty(FValue) ? Date() : FValue.AsDateTime();
  TWinControl* W = GetDropDownCalendar();
  IPopupDateTimePickerVx* Picker = W ? Supports<IPopupDateTimePickerVx>(W) : nullptr;
  if (!Picker) return;
  W->HandleNeeded();
  TCalendarDateTimeUnitsVx Units;
  ParseDateTimeFormatForTimeUnits(FEditFormat, Units);
  Picker->SetTimeUnits(Units);
  Picker->SetFontOptions(Font(), true);
  // The size depends on the units and the font set above, and the alignment below depends on the
  // size, so this order matters.
  Picker->UpdateSize();
  const TPoint P = AlignDropDownWindow(this, W, UseRightToLeftAlignment() ? daRight : daLeft);
  Picker->ShowPicker(Start, P, [this](TWinControl* Control, bool Accept) { CloseWinCallbackProc(Control, Accept); });
  // The flags go up only after the picker has been shown, so an exception before this point leaves
  // the control closed.
  FCalendarVisible = true;
  FDroppedDown = true;
  FPressGuard.IgnoreNextDropDown = false;
}

void TCustomDBDateTimeEditVx::CloseWinCallbackProc(TWinControl*, bool Accept) {
  // This runs only when the picker itself ends. Enter, Escape and a lost focus call CloseUp
  // directly and leave the press guard without a note.
  FPressGuard.NoteClose();
  CloseUp(Accept);
}

void TCustomDBDateTimeEditVx::CloseUp(bool Accept) {
  if (!FCalendarVisible) return;
  // The flag drops first: moving the focus and hiding the picker can send messages that call
  // CloseUp again, and that call must return at once.
  FCalendarVisible = false;
  TWinControl* W = FDropDownCalendar.get();
  IPopupDateTimePickerVx* Picker = W ? Supports<IPopupDateTimePickerVx>(W) : nullptr;
  TakeFocusBackFromPopupVx(this, W);
  if (Picker) Picker->HidePicker();
  FDroppedDown = false;
  TCustomDBEditVx::CloseUp(Accept);
  // Without a window nothing is taken over and OnCloseUp is not raised.
  if (!HandleAllocated()) return;
  if (Accept && Picker && !ReadOnly() && FDataLink->Edit()) {
    // Only the elements the format shows change.
    Variant V = FValue;
    DateTimeStampToVarValue(DateTimeToDateTimeStamp(Picker->GetDateTime()), FDateTimeMaskPos, V, true, false);
    InternalSetValue(V);
    // The link has to know that the control holds a new value, or leaving the control would not
    // post it.
    FDataLink->Modified();
    if (Focused()) SelectAll();
  }
  SetEditButtonClosedUp();
  if (FOnCloseUp) FOnCloseUp(this, Accept);
}

void TCustomDBDateTimeEditVx::DropDownAction(TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl,
                                             bool& Handled) {
  FPressGuard.DropDownPress(
      EditButtonControl, [this] { return FCalendarVisible; },
      [&] { TCustomDBEditVx::DropDownAction(EditButton, EditButtonControl, Handled); }, [this] { DropDown(); },
      [&] { SetEditButtonDroppedDown(EditButton, EditButtonControl); }, Handled);
}

void TCustomDBDateTimeEditVx::WndProc(TMessage& Message) {
  if (FCalendarVisible && FDropDownCalendar && FDropDownCalendar->HandleAllocated() &&
      (Message.Msg == WM_KEYDOWN || Message.Msg == WM_CHAR)) {
    // Enter and Escape close the calendar from the key press.
    const bool Closing = Message.Msg == WM_CHAR && (Message.WParam == 13 || Message.WParam == 27);
    // Other key messages go to the calendar, which can be steered while the edit keeps the focus.
    // The key-down of Enter or Escape goes there as well; only their characters reach KeyPress.
    if (!Closing) {
      Message.Result = SendMessage(FDropDownCalendar->Handle(), Message.Msg, Message.WParam, Message.LParam);
      return;
    }
  }
  if (FCalendarVisible && Message.Msg == CM_MOUSEWHEEL && FDropDownCalendar) {
    const LRESULT R = FDropDownCalendar->Perform(Message.Msg, Message.WParam, Message.LParam);
    // A zero result means the calendar did not use the wheel, and the edit gets its turn.
    if (R != 0) {
      Message.Result = R;
      return;
    }
  }
  if (Message.Msg == WM_KILLFOCUS && FCalendarVisible && FDropDownCalendar && FDropDownCalendar->HandleAllocated()) {
    // WM_KILLFOCUS names the window that gets the focus. The calendar and its direct children keep
    // the popup open; another window, or none, closes it unaccepted.
    const HWND To = reinterpret_cast<HWND>(Message.WParam);
    if (To != FDropDownCalendar->Handle() && GetParent(To) != FDropDownCalendar->Handle()) CloseUp(false);
  }
  TCustomDBEditVx::WndProc(Message);
}

void TCustomDBDateTimeEditVx::CMWantSpecialKey(TMessage& Message) {
  const Word Key = static_cast<Word>(Message.WParam);
  // Claiming the two keys keeps the form's default and cancel buttons from taking them before
  // KeyPress can close the calendar.
  if ((Key == VK_RETURN || Key == VK_ESCAPE) && FCalendarVisible) {
    Message.Result = 1;
    return;
  }
  TCustomDBEditVx::CMWantSpecialKey(Message);
}

void TCustomDBDateTimeEditVx::CMEnter(TMessage& Message) {
  // The locale may have changed since the control was last entered.
  UpdateFourDigitYear();
  TCustomDBEditVx::CMEnter(Message);
}

// Another control going into cancel mode closes the calendar unaccepted;
// the edit itself, the calendar and what lies inside either keep it open.
void TCustomDBDateTimeEditVx::CMCancelMode(TMessage& Message) {
  auto* Sender = reinterpret_cast<TControl*>(Message.LParam);
  TWinControl* Cal = FDropDownCalendar.get();
  // A message without a sender counts as coming from elsewhere and closes the calendar.
  if (FCalendarVisible && Sender != this &&
      !(Sender && (Sender == Cal || ContainsControl(Sender) || (Cal && Sender->Parent() == Cal))))
    CloseUp(false);
  TCustomDBEditVx::CMCancelMode(Message);
}

void TCustomDBDateTimeEditVx::Dispatch(TMessage& Message) {
  // A masked edit selects the one character at the caret, so this selection means the caret stands
  // at the start. Selecting everything lets the pasted text replace the whole date.
  if (Message.Msg == WM_PASTE && SelStart() == 0 && SelLength() == 1 &&
      (Clipboard()->HasFormat(CF_TEXT) || Clipboard()->HasFormat(CF_OEMTEXT) || Clipboard()->HasFormat(CF_UNICODETEXT)))
    SelectAll();
  TCustomDBEditVx::Dispatch(Message);
}

}  // namespace vx
