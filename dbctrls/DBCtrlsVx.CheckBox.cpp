// The data-aware check box: the state of one field, written back when the
// record is posted, painted through the library's button faces.

#include <algorithm>

#include "dbctrls/DBCtrlsVx.h"
#include "foundation/VexorVCL.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/StdCtrlsPublish.h"
#include "platform/win/Windows.h"

namespace vx {

// Keeps a check box in step with one field, or with a value of its own when it is bound to none.
// Data comes in through the link's change handler, which turns the field into one of three states;
// it goes out through UpdateData, which lets an event handler write first and otherwise stores the
// state itself. A user's toggle just marks the link as modified and waits for the link to ask for
// the data, while setting State or Checked from code writes at once. FModified and the two
// click-blocking flags tell these paths apart. The helpers with plain names take a control and its
// link as arguments, so they are not tied to the check box.
VX_IMPLEMENT_CLASS(TCustomDBCheckBoxVx)
VX_IMPLEMENT_CLASS(TDBCheckBoxVx)

VX_PUBLISHED(TDBCheckBoxVx) {
  using C = TDBCheckBoxVx;
  VX_PUBLISH_CONTROL(C);
  VX_PUBLISH_FOCUS(C, true);
  VX_PUBLISH_MOUSE_EVENTS(C);
  Prop("Alignment", &C::Alignment, &C::SetAlignment).Default(taRightJustify);
  Prop("AllowGrayed", &C::AllowGrayed, &C::SetAllowGrayed).Default(false);
  Prop("AlwaysShowBorder", &C::AlwaysShowBorder, &C::SetAlwaysShowBorder).Default(false);
  Prop("Checked", &C::Checked, &C::SetChecked).Default(false);
  Prop("DataField", &C::DataField, &C::SetDataField);
  Prop("DataSource", &C::DataSource, &C::SetDataSource);
  Prop("DynProps", &C::DynProps, &C::SetDynProps);
  Prop("Flat", &C::Flat, &C::SetFlat).Default(false);
  Prop("ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
  // A bound box takes its state from the field on load, so the state is streamed for an unbound
  // box alone, and then just when it differs from unchecked.
  Prop("State", &C::State, &C::SetState).StoredFn([](TObject* O) { return static_cast<C*>(O)->IsStateStored(); });
  // Written as defined properties when they differ from the default texts.
  Prop("ValueChecked", &C::ValueChecked, &C::SetValueChecked).Stored(false);
  Prop("ValueUnchecked", &C::ValueUnchecked, &C::SetValueUnchecked).Stored(false);
  Prop("WordWrap", &C::WordWrap, &C::SetWordWrap).Default(false);
  Event("OnClick", &C::OnClick, &C::SetOnClick);
  Event("OnUpdateData", &C::OnUpdateData, &C::SetOnUpdateData);
}

TCustomDBCheckBoxVx::TCustomDBCheckBoxVx(TComponent* AOwner) : TCustomCheckBox(AOwner) {
  SetBounds(Left(), Top(), 97, 17);
  SetTabStop(true);
  TControlStyle Style = ControlStyle();
  Style.Exclude(csDoubleClicks);
  Style.Include(csReplicatable);
  SetControlStyle(Style);
  FValueCheck = STextTrue;
  FValueUncheck = STextFalse;
  // The link has to exist before its handlers are set, and both handlers capture this, which is
  // why the destructor takes them off again first.
  FDataLink = std::make_unique<TFieldDataLinkVx>();
  FDataLink->SetControl(this);
  FDataLink->SetOnDataChange([this](TObject* Sender) { DataChange(Sender); });
  FDataLink->SetOnUpdateData([this](TObject*) { UpdateData(); });
  FDynProps = std::make_unique<TDynVarsVx>(this);
  // GetFieldState reads a value equal to neither true nor false as grayed, so starting from false
  // makes a new unbound box unchecked.
  FDataLink->DataIndependentValue = false;
}

TCustomDBCheckBoxVx::~TCustomDBCheckBoxVx() {
  if (FDataLink) {
    // The handlers go before the data source does, so that letting go of the source cannot call
    // back into a half-destroyed box. A fixed data source is left as it is.
    FDataLink->SetOnDataChange(nullptr);
    FDataLink->SetOnUpdateData(nullptr);
    if (!FDataLink->DataSourceFixed()) FDataLink->SetDataSource(nullptr);
  }
  FDataLink.reset();
  FDynProps.reset();
}

// -------------------------------------------------------------- shared steps

bool RunUpdateDataEventVx(TObject* Sender, const TUpdateDataEventVx& Event, bool& Posting) {
  bool Handled = false;
  // Posting is true exactly while the handler runs. SetState looks at it and then changes the box
  // without calling UpdateData, so a handler that sets the state does not start the same event
  // again.
  Posting = true;
  {
    // The guard also clears the flag when the handler throws; a flag left on would stop later
    // state changes from being written.
    TScopeGuard Done([&] { Posting = false; });
    if (Event) Event(Sender, Handled);
  }
  // Without a handler this stays false, which tells the caller to do the standard write.
  return Handled;
}

void SetControlDataSourceVx(TComponent* Control, TFieldDataLinkVx* Link, TDataSource* Value) {
  const TComponentState State = Control->ComponentState();
  // A fixed data source is kept while the control is loading or being destroyed; at other times it
  // can be replaced like any other.
  const bool Fixed = Link->DataSourceFixed() && (State.Contains(csLoading) || State.Contains(csDestroying));
  if (!Fixed) Link->SetDataSource(Value);
  // Asking for the notice lets the control's Notification drop the source when the source is freed
  // first.
  if (Value) Value->FreeNotification(Control);
}

bool BeginControlValueChangeVx(TFieldDataLinkVx* Link) {
  // The result says whether a changed value has somewhere to go. An unbound control returns true
  // and holds the value itself; a field name without a data source returns false; a source without
  // a dataset still returns true, with nothing put into edit mode.
  if (Link->DataIndepended()) return true;
  if (!Link->DataSource()) return false;
  if (TDataSet* DS = Link->DataSource()->DataSet()) DS->Edit();
  return true;
}

// -------------------------------------------------------------- state and data

bool TCustomDBCheckBoxVx::ValueMatch(const String& ValueList, const String& Value) {
  // An empty value matches an empty list or one that ends in a semicolon, so "N;No;" accepts "N",
  // "No" and an empty field.
  if (Value.empty() && (ValueList.empty() || ValueList.back() == ';')) return true;
  // The position is 1-based and ExtractFieldName moves it past the entry it returns. With "Y;Yes"
  // and the value "Yes", the first pass compares "Y", the second "Yes", and the answer is true.
  Integer Pos = 1;
  while (Pos <= static_cast<Integer>(ValueList.size())) {
    if (NlsCompareText(ExtractFieldName(ValueList, Pos), Value) == 0) return true;
  }
  return false;
}

namespace {

// A list may hold several texts that are accepted on reading, but one has to be chosen for
// writing: "Y;Yes" gives "Y".
String FirstEntry(const String& ValueList) {
  Integer Pos = 1;
  return ExtractFieldName(ValueList, Pos);
}

}  // namespace

TCheckBoxState TCustomDBCheckBoxVx::GetFieldState() {
  if (DataIndepended()) {
    if (VarEquals(FDataLink->DataIndependentValue, Variant(true))) return cbChecked;
    if (VarEquals(FDataLink->DataIndependentValue, Variant(false))) return cbUnchecked;
    return cbGrayed;
  }
  TField* F = Field();
  if (!F) return cbUnchecked;
  // The direct Boolean reading holds just while both texts are the defaults. Once either is
  // changed, a Boolean field is matched by its text like any other field.
  if (F->DataType() == ftBoolean && FValueCheck == STextTrue && FValueUncheck == STextFalse) {
    if (F->IsNull()) return cbGrayed;
    return F->AsBoolean() ? cbChecked : cbUnchecked;
  }
  const String Text = F->Text();
  // The checked list is tried first, so a text found in both lists shows as checked. A text in
  // neither shows as grayed.
  if (ValueMatch(FValueCheck, Text)) return cbChecked;
  if (ValueMatch(FValueUncheck, Text)) return cbUnchecked;
  return cbGrayed;
}

void TCustomDBCheckBoxVx::DataChange(TObject*) {
  if (ComponentState().Contains(csDestroying)) return;
  InternalSetState(GetFieldState());
  // InternalSetState sets FModified on a change, so the flag has to be cleared after it: a state
  // that came from the data is not a user's edit.
  FModified = false;
}

void TCustomDBCheckBoxVx::SetValueChecked(const String& Value) {
  FValueCheck = Value;
  // The field's text has not changed, but it may now match the other list or none, so the state is
  // worked out again.
  DataChange(this);
}

void TCustomDBCheckBoxVx::SetValueUnchecked(const String& Value) {
  FValueUncheck = Value;
  DataChange(this);
}

// Changes the state on behalf of both the data and the user. When the state is already right it
// returns early, with no click, no repaint and FModified untouched.
void TCustomDBCheckBoxVx::InternalSetState(TCheckBoxState Value) {
  if (Value == State()) return;
  // The platform's state follows without its own click.
  const bool WasDisabled = ClicksDisabled();
  // Blocks the click that the platform's check box would raise for the new state, since the one
  // below is raised under this class's own conditions. The former setting is put back even if the
  // message throws.
  SetClicksDisabled(true);
  {
    TScopeGuard Restore([&] { SetClicksDisabled(WasDisabled); });
    TMessage M{BM_SETCHECK,
               static_cast<WPARAM>(Value == cbGrayed ? BST_INDETERMINATE : (Value == cbChecked ? BST_CHECKED : BST_UNCHECKED)),
               0, 0};
    // Calls the base version directly, so the message does not pass through this class's own
    // Dispatch.
    TCustomCheckBox::Dispatch(M);
  }
  // Uses the setting from before the block above. A change that comes from the data raises the
  // click too, except while loading or while clicks are blocked.
  if (!FClicksDisabled && !WasDisabled && !ComponentState().Contains(csLoading)) TControl::Click();
  Invalidate();
  FModified = true;
}

// With AllowGrayed the cycle runs unchecked, grayed, checked, unchecked. Without it a grayed box
// still goes to checked, but a toggle never leads back to grayed. If the link refuses to edit,
// nothing changes.
void TCustomDBCheckBoxVx::Toggle() {
  if (!FDataLink->Edit()) return;
  switch (State()) {
    case cbUnchecked: InternalSetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: InternalSetState(cbUnchecked); break;
    case cbGrayed: InternalSetState(cbChecked); break;
  }
  // Marks the change as pending. The field is written later, when the link calls UpdateData, for
  // instance from UpdateRecord in CMExit.
  FDataLink->Modified();
  Invalidate();
}

// A completed press: the click, Space, the accelerator, BM_CLICK.
void TCustomDBCheckBoxVx::Activate() {
  // WndProc sets this flag while it moves the focus, so a press completed in that time does not
  // toggle the box.
  if (FClicksDisabled) return;
  Toggle();
}

void TCustomDBCheckBoxVx::SetState(TCheckBoxState Value) {
  // In the designer a bound box shows its field, so setting the state there has an effect on an
  // unbound box alone.
  if (ComponentState().Contains(csDesigning) && !DataIndepended()) return;
  const bool Unbound = !BeginControlValueChangeVx(FDataLink.get());
  InternalSetState(Value);
  // Without a data source just the display changes. While the update event runs, the write already
  // under way carries the new state on.
  if (Unbound || FDataPosting) return;
  try {
    UpdateData();
  } catch (...) {
    // When the write fails, the link is reset before the error passes on, so that the box does not
    // go on showing a state the field did not take.
    FDataLink->Reset();
    throw;
  }
}

void TCustomDBCheckBoxVx::SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }

bool TCustomDBCheckBoxVx::IsStateStored() { return DataIndepended() && State() != cbUnchecked; }

bool TCustomDBCheckBoxVx::PostDataEvent() { return RunUpdateDataEventVx(this, FOnUpdateData, FDataPosting); }

void TCustomDBCheckBoxVx::UpdateData() {
  if (!PostDataEvent()) InternalUpdatePostData();
}

void TCustomDBCheckBoxVx::InternalUpdatePostData() {
  // The mirror of GetFieldState: Null, true and false read back as grayed, checked and unchecked.
  if (DataIndepended()) {
    switch (State()) {
      case cbGrayed: FDataLink->SetValue(Null()); break;
      case cbChecked: FDataLink->SetValue(Variant(true)); break;
      default: FDataLink->SetValue(Variant(false)); break;
    }
    return;
  }
  TField* F = Field();
  if (!F) return;
  // Grayed is stored as null. A Boolean field takes the truth value whatever the texts are, and
  // other fields take the first entry of the matching list.
  if (State() == cbGrayed)
    F->Clear();
  else if (F->DataType() == ftBoolean)
    F->SetAsBoolean(State() == cbChecked);
  else
    F->SetText(FirstEntry(State() == cbChecked ? FValueCheck : FValueUncheck));
}

// -------------------------------------------------------------- properties

void TCustomDBCheckBoxVx::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  TCustomCheckBox::SetAlignment(Value);
  if (HandleAllocated()) RecreateWnd();
}

void TCustomDBCheckBoxVx::SetAllowGrayed(bool Value) {
  FAllowGrayed = Value;
  TCustomCheckBox::SetAllowGrayed(Value);
}

void TCustomDBCheckBoxVx::SetAlwaysShowBorder(bool Value) {
  if (FAlwaysShowBorder == Value) return;
  FAlwaysShowBorder = Value;
  Invalidate();
}

void TCustomDBCheckBoxVx::SetFlat(bool Value) {
  if (FFlat == Value) return;
  FFlat = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TCustomDBCheckBoxVx::SetDataSource(TDataSource* Value) { SetControlDataSourceVx(this, FDataLink.get(), Value); }

void TCustomDBCheckBoxVx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomCheckBox::Notification(AComponent, Operation);
  // The link is null early in construction and again once the destructor has reset it, so it is
  // tested before its source is compared.
  if (Operation == opRemove && FDataLink && AComponent == FDataLink->DataSource()) SetDataSource(nullptr);
}

void TCustomDBCheckBoxVx::DefineProperties(TFiler* Filer) {
  TCustomCheckBox::DefineProperties(Filer);
  // The last argument decides whether the text is written. An empty text differs from the default
  // and is therefore written as well.
  Filer->DefineProperty(
      "ValueChecked", [this](TReader* R) { SetValueChecked(R->ReadString()); },
      [this](TWriter* W) { W->WriteString(FValueCheck); }, FValueCheck != STextTrue);
  Filer->DefineProperty(
      "ValueUnchecked", [this](TReader* R) { SetValueUnchecked(R->ReadString()); },
      [this](TWriter* W) { W->WriteString(FValueUncheck); }, FValueUncheck != STextFalse);
}

bool TCustomDBCheckBoxVx::ExecuteAction(TBasicAction* Action) {
  // The link gets the action just when the base class has not handled it.
  return TCustomCheckBox::ExecuteAction(Action) || (FDataLink && FDataLink->ExecuteAction(Action));
}

bool TCustomDBCheckBoxVx::UpdateAction(TBasicAction* Action) {
  return TCustomCheckBox::UpdateAction(Action) || (FDataLink && FDataLink->UpdateAction(Action));
}

TAlignment TCustomDBCheckBoxVx::GetControlsAlignment() {
  if (UseRightToLeftAlignment() && FAlignment == taRightJustify) return taLeftJustify;
  return taRightJustify;
}

// -------------------------------------------------------------- keys and mouse

void TCustomDBCheckBoxVx::KeyPress(Char& Key) {
  TCustomCheckBox::KeyPress(Key);
  // Backspace (8) and Space ask for edit mode at the key press; the toggle itself comes later,
  // through Activate. Escape (27) resets the link, which drops the pending change.
  if (Key == 8 || Key == ' ') {
    FDataLink->Edit();
  } else if (Key == 27) {
    FDataLink->Reset();
  }
}

void TCustomDBCheckBoxVx::KeyDown(Word& Key, TShiftState Shift) {
  // Read before the base call because Key is passed by reference and a handler may set it to zero.
  const bool Space = Key == VK_SPACE;
  TCustomCheckBox::KeyDown(Key, Shift);
  // FToggleKeyDown makes Paint draw the box pressed while Space is held. Testing it avoids a
  // repaint for each auto-repeat of the key.
  if (Space && !FToggleKeyDown) {
    FToggleKeyDown = true;
    Invalidate();
  }
}

void TCustomDBCheckBoxVx::KeyUp(Word& Key, TShiftState Shift) {
  const bool Space = Key == VK_SPACE;
  TCustomCheckBox::KeyUp(Key, Shift);
  if (Space) {
    FToggleKeyDown = false;
    Invalidate();
  }
}

void TCustomDBCheckBoxVx::CMWantSpecialKey(TMessage& Message) {
  TCustomCheckBox::CMWantSpecialKey(Message);
  // Claims Escape just while there is a change to undo; otherwise the form keeps the key, for
  // example for its Cancel button.
  if (static_cast<Word>(Message.WParam) == VK_ESCAPE && FModified) Message.Result = 1;
}

void TCustomDBCheckBoxVx::CMExit(TMessage& Message) {
  try {
    // Writes the pending state before the focus leaves. If that fails, the focus comes back and
    // the rethrown error skips the base exit handling.
    FDataLink->UpdateRecord();
  } catch (...) {
    SetFocus();
    throw;
  }
  TCustomCheckBox::CMExit(Message);
}

void TCustomDBCheckBoxVx::CMMouseEnter(TMessage& Message) {
  TCustomCheckBox::CMMouseEnter(Message);
  FMouseAboveControl = true;
  Invalidate();
}

void TCustomDBCheckBoxVx::CMMouseLeave(TMessage& Message) {
  TCustomCheckBox::CMMouseLeave(Message);
  FMouseAboveControl = false;
  Invalidate();
}

void TCustomDBCheckBoxVx::WMCancelMode(TMessage& Message) {
  // Read before the base call, which may clear the very flags it looks at.
  const bool WasDown = ControlState().Contains(csLButtonDown) || Pressed();
  TCustomCheckBox::WMCancelMode(Message);
  if (ControlStyle().Contains(csCaptureMouse) && GetCapture() == (HandleAllocated() ? Handle() : HWND(0))) {
    ReleaseCapture();
  }
  // Ends a press under way with a button-up at (-1, -1), a point outside the box.
  if (WasDown) Perform(WM_LBUTTONUP, 0, MAKELPARAM(WORD(-1), WORD(-1)));
  SetPressed(false);
  Invalidate();
}

void TCustomDBCheckBoxVx::WndProc(TMessage& Message) {
  if ((Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) &&
      !ComponentState().Contains(csDesigning) && !Focused()) {
    // A press that cannot take the focus (refused by another control's
    // exit) neither presses nor toggles the box.
    FClicksDisabled = true;
    {
      TScopeGuard Enable([&] { FClicksDisabled = false; });
      if (CanFocus()) SetFocus();
    }
    if (!Focused()) return;
  }
  TCustomCheckBox::WndProc(Message);
}

void TCustomDBCheckBoxVx::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    // Hands out the link's address as a number; the box still owns the link.
    case CM_GETDATALINK: Message.Result = static_cast<LRESULT>(ObjectToIntPtr(FDataLink.get())); return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SIZE:
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
      TCustomCheckBox::Dispatch(Message);
      // These messages change something that Paint shows, such as focus, size, enabled state or
      // caption, so the box is redrawn after the base has taken the change in.
      Invalidate();
      return;
    case CM_CTL3DCHANGED:
      TCustomCheckBox::Dispatch(Message);
      if (HandleAllocated()) RecreateWnd();
      return;
    default: break;
  }
  TCustomCheckBox::Dispatch(Message);
}

// -------------------------------------------------------------- painting

void TCustomDBCheckBoxVx::Paint() {
  // When another control has the box painted as a copy, the state is read from the field, because
  // State() belongs to the live box. Focus, hover and press do not apply to a copy.
  if (ControlState().Contains(csPaintCopy)) {
    DrawState(GetFieldState(), false, false, false);
    return;
  }
  // A mouse press shows just while the pointer is over the box, so dragging off releases the look.
  // Space does not depend on the pointer.
  const bool IsPressed = (FMouseAboveControl && Pressed()) || FToggleKeyDown;
  DrawState(State(), Focused(), FMouseAboveControl, IsPressed);
}

void TCustomDBCheckBoxVx::DrawState(TCheckBoxState AState, bool AFocused, bool Hot, bool Pressed) {
  TCanvas* C = Canvas();
  C->Brush()->SetColor(CheckSysColor(Color()));
  const TRect R(0, 0, Width(), Height());
  // Left to right with taRightJustify gives false != true, so the box stands left of its caption.
  // Right to left gives true != true, and the box moves to the right.
  const bool BoxLeft = UseRightToLeftAlignment() != (FAlignment == taRightJustify);
  TRect BoxRect, CaptionRect;
  if (BoxLeft) {
    BoxRect = AdjustCheckBoxRect(R, taLeftJustify, tlCenter);
    CaptionRect = TRect(BoxRect.Right + 5, 0, Width(), Height());
  } else {
    BoxRect = AdjustCheckBoxRect(R, taRightJustify, tlCenter);
    CaptionRect = TRect(0, 0, BoxRect.Left - 5, Height());
  }
  // Clears the whole area, so it has to come before the caption and the box.
  C->FillRect(R);
  DrawCaptionRect(CaptionRect, AFocused, Hot, Pressed);
  DrawCheckBoxRect(BoxRect, AState, AFocused, Hot, Pressed);
}

void TCustomDBCheckBoxVx::DrawCheckBoxRect(const TRect& ARect, TCheckBoxState AState, bool AFocused, bool Hot,
                                           bool Pressed) {
  // AlwaysShowBorder counts just when themes are off; focus or hover brings the border out in both
  // cases.
  const bool Border = AFocused || Hot || (FAlwaysShowBorder && !ThemesEnabled());
  PaintButtonControlVx(Canvas(), ARect, CheckSysColor(Color()), bcsCheckboxVx, Pressed ? 1 : 0, FFlat, Border,
                       Enabled() || ComponentState().Contains(csDesigning), AState);
}

void TCustomDBCheckBoxVx::DrawCaptionRect(const TRect& ARect, bool AFocused, bool, bool) {
  TCanvas* C = Canvas();
  C->Font()->Assign(Font());
  const TBrushStyle OldStyle = C->Brush()->Style();
  C->Brush()->SetStyle(bsClear);
  UINT Flags = WordWrap() ? DT_WORDBREAK : DT_SINGLELINE;
  const String Text = Caption();
  TRect TextRect(0, 0, ARect.Width(), 0);
  // This call measures and draws nothing. The width passed in matters for word wrap, since it
  // decides where the lines break.
  DrawTextVx(C->Handle(), Text, static_cast<Integer>(Text.size()), TextRect, Flags | DT_CALCRECT);
  const Integer TW = TextRect.Width(), TH = TextRect.Height();
  // Centres the text vertically: with a height of 17 and a text height of 13 the top is 8 - 6 = 2
  // and the bottom 15.
  TRect R(ARect.Left, Height() / 2 - TH / 2, ARect.Left + TW, Height() / 2 - TH / 2 + TH);
  if (UseRightToLeftAlignment() && FAlignment == taRightJustify) {
    R.Left = ARect.Right - TW;
    R.Right = ARect.Right;
  }
  if (Enabled() || ComponentState().Contains(csDesigning)) {
    DrawTextVx(C->Handle(), Text, static_cast<Integer>(Text.size()), R, Flags);
  } else {
    const TColor Old = C->Font()->Color();
    // A disabled caption is drawn twice: the light copy one pixel down and right first, then the
    // gray text over it.
    TRect Shadow(R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1);
    C->Font()->SetColor(clHighlightText);
    DrawTextVx(C->Handle(), Text, static_cast<Integer>(Text.size()), Shadow, Flags);
    C->Font()->SetColor(clGrayText);
    DrawTextVx(C->Handle(), Text, static_cast<Integer>(Text.size()), R, Flags);
    C->Font()->SetColor(Old);
  }
  // The focus frame stands one pixel clear of the text, two at the bottom, and is held inside the
  // control.
  R = TRect(std::max(R.Left - 1, 0), std::max(R.Top - 1, 0), std::min(R.Right + 1, Width()),
            std::min(R.Bottom + 2, Height()));
  if (AFocused) C->DrawFocusRect(R);
  C->Brush()->SetStyle(OldStyle);
}

}  // namespace vx
