// The data-aware rich edit: RTF or plain field text, loaded lazily for
// blobs, editing started by whatever would change the text, and the
// unbound control's own RTF kept with the form.

#include "dbctrls/DBCtrlsVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Menus.h"
#include "toolctrls/DropDownFormVx.h"
#include "toolctrls/RichEditFormsVx.h"
#include "platform/vcl/StdCtrlsPublish.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/Windows.h"

namespace vx {

// Shows and edits a field's text in a rich edit window, with optional edit buttons and a caption
// label beside it. DataChange brings the field in, directly or through LoadMemo; key presses,
// clipboard messages and format changes pass through BeginEditing, Change marks the link modified,
// and UpdateData writes back. FMemoLoaded tells real contents from a placeholder, and FDataPosting
// marks text set by code so that it does not count as a user's change. Contents given before the
// window exists wait in FInternalRtfText until CreateWnd loads them. The buttons take their strip
// out of the text area and may open a form whose answer returns through SetRtfText.
VX_IMPLEMENT_CLASS(TCustomDBRichEditVx)
VX_IMPLEMENT_CLASS(TDBRichEditVx)

VX_PUBLISHED(TDBRichEditVx) {
  using C = TDBRichEditVx;
  VX_PUBLISH_CONTROL(C);
  VX_PUBLISH_FOCUS(C, true);
  VX_PUBLISH_MOUSE_EVENTS(C);
  Prop("ControlLabel", &C::ControlLabel);
  Prop("ControlLabelLocation", &C::ControlLabelLocation, &C::SetControlLabelParams);
  Prop("AutoDisplay", &C::AutoDisplay, &C::SetAutoDisplay).Default(true);
  Prop("DataField", &C::DataField, &C::SetDataField);
  Prop("DataSource", &C::DataSource, &C::SetDataSource);
  Prop("DynProps", &C::DynProps, &C::SetDynProps);
  Prop("EditButtons", &C::EditButtons, &C::SetEditButtons);
  Prop("ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
  Prop("PlainText", &C::PlainText, &C::SetPlainText).Default(false);
  Prop("WordWrap", &C::WordWrap, &C::SetWordWrap).Default(true);
  // The content goes as "RtfText".
  Prop("Lines", &C::Lines, &C::SetLines).Stored(false);
  Prop("Text", &C::Text, &C::SetText).Stored(false);
}

namespace {

// A match at position 0 is required: "{\rtf1 ..." counts as RTF, but the same text after a leading
// space is taken as plain.
bool IsRtf(const String& S) { return S.rfind("{\\rtf", 0) == 0 || S.rfind("{urtf", 0) == 0; }

}  // namespace

TCustomDBRichEditVx::TCustomDBRichEditVx(TComponent* AOwner) : TCustomRichEdit(AOwner) {
  // The base setter is named outright because the control's own SetReadOnly goes through the data
  // link, which does not exist yet.
  TCustomRichEdit::SetReadOnly(true);
  FDataLink = std::make_unique<TFieldDataLinkVx>();
  FDataLink->SetControl(this);
  FDataLink->SetOnDataChange([this](TObject* S) { DataChange(S); });
  FDataLink->SetOnEditingChange([this](TObject* S) { EditingChange(S); });
  FDataLink->SetOnUpdateData([this](TObject*) { UpdateData(); });
  FDynProps = std::make_unique<TDynVarsVx>(this);
  FButtonsBox = new TEditButtonsBoxVx(this);
  FButtonsBox->SetParent(this);
  // The box stays hidden and without size until UpdateEditButtonControlList finds buttons with a
  // width.
  FButtonsBox->SetVisible(false);
  FButtonsBox->SetParentBackground(false);
  FButtonsBox->SetBounds(0, 0, 0, 0);
  FButtonsBox->SetOnDown(
      [this](TObject* S, bool Top, bool& AutoRepeat, bool& Handled) { EditButtonDown(S, Top, AutoRepeat, Handled); });
  FButtonsBox->SetOnClick([this](TObject* S) { EditButtonClick(S); });
  FButtonsBox->SetOnCreateEditButtonControl([this](TEditButtonControlVx*& C) { CreateEditButtonControl(C); });
  FEditButtons = std::make_unique<TEditButtonsVx>(this, TVisibleEditButtonVx::StaticClass());
  FEditButtons->SetOnChanged([this](TObject* S) { EditButtonChanged(S); });
  FControlLabel = new TControlLabelVx(this);
  // Asks to be told when the label is destroyed, so that Notification can clear the pointer.
  FControlLabel->FreeNotification(this);
  FControlLabel->SetFocusControl(this);
  FControlLabelLocation = std::make_unique<TControlLabelLocationVx>(this);
  // Replaces the initial read-only state with the one that follows from the link, now that the
  // link exists.
  EditingChange(nullptr);
}

// The link's callbacks are cleared before the data source is detached, so that this step cannot
// run DataChange or EditingChange on a control being destroyed.
TCustomDBRichEditVx::~TCustomDBRichEditVx() {
  FDataLink->SetOnDataChange(nullptr);
  FDataLink->SetOnEditingChange(nullptr);
  FDataLink->SetOnUpdateData(nullptr);
  if (!FDataLink->DataSourceFixed()) FDataLink->SetDataSource(nullptr);
  FEditButtons->SetOnChanged(nullptr);
  FDataLink.reset();
  FEditButtons.reset();
  FDynProps.reset();
  delete FControlLabel;
  FControlLabel = nullptr;
  FControlLabelLocation.reset();
}

// ---------------------------------------------------------------- RTF text

String TCustomDBRichEditVx::GetRtfText() {
  // Without a window the contents wait in the internal text.
  if (!HandleAllocated() && !FInternalRtfText.empty()) return FInternalRtfText;
  return RtfText();
}

// The base SetRtfText is called here because the control's own one would start editing and write
// to the field while it is merely being loaded.
void TCustomDBRichEditVx::LoadMemoFromString(const String& S) {
  if (IsRtf(S))
    TCustomRichEdit::SetRtfText(S);
  else
    SetText(S);
}

// Acts as an edit and not just a display change: the dataset is put into edit mode, the contents
// are replaced and the field is written at once. A bound control ignores it at design time. While
// FDataPosting is set, the contents change but nothing is written back.
void TCustomDBRichEditVx::SetRtfText(const String& Value) {
  if (ComponentState().Contains(csDesigning) && !DataIndepended()) return;
  if (!DataIndepended() && FDataLink->DataSet()) FDataLink->DataSet()->Edit();
  // The waiting text may be plain as well as RTF, since CreateWnd sends it through
  // LoadMemoFromString, which tells them apart.
  if (HandleAllocated())
    LoadMemoFromString(Value);
  else
    FInternalRtfText = Value;
  if (FDataPosting) return;
  try {
    UpdateData();
  } catch (...) {
    FDataLink->Reset();
    throw;
  }
}

void TCustomDBRichEditVx::DefineProperties(TFiler* Filer) {
  TCustomRichEdit::DefineProperties(Filer);
  // Without a window the waiting text is the contents: written too, so an
  // unbound control never shown keeps it through saving.
  const bool HasContents = HandleAllocated() ? Lines()->Count() > 0 : !FInternalRtfText.empty();
  // Written for unbound controls alone, as a bound one gets its contents from the field. Reading
  // goes through SetRtfText, so text read before the window exists waits in FInternalRtfText.
  Filer->DefineProperty(
      "RtfText", [this](TReader* R) { SetRtfText(R->ReadString()); },
      [this](TWriter* W) { W->WriteString(GetRtfText()); }, HasContents && DataIndepended());
}

void TCustomDBRichEditVx::CreateWnd() {
  {
    // While this count is above zero, WndProc does not take a character format message for a
    // user's edit; creating the window must not put the dataset into edit mode.
    TScopedCount Creating(FCreatingWnd);
    TCustomRichEdit::CreateWnd();
  }
  EditButtonChanged(nullptr);
  if (!FInternalRtfText.empty()) {
    // Copied and cleared before loading, so that a later window creation does not bring back old
    // text.
    const String S = FInternalRtfText;
    FInternalRtfText.clear();
    LoadMemoFromString(S);
  }
}

void TCustomDBRichEditVx::DestroyWnd() {
  // When the window is being recreated, its contents would go with the old handle; they are kept
  // as RTF here and loaded again by CreateWnd.
  if (Recreating()) FInternalRtfText = RtfText();
  TCustomRichEdit::DestroyWnd();
}

void TCustomDBRichEditVx::CreateParams(TCreateParams& Params) {
  TCustomRichEdit::CreateParams(Params);
  // Keeps the window from painting over its child windows, here the button box.
  Params.Style |= WS_CLIPCHILDREN;
}

// ---------------------------------------------------------------- data

void TCustomDBRichEditVx::SetDataSource(TDataSource* Value) {
  // A fixed data source is left alone while the form loads or the control is destroyed.
  if (FDataLink->DataSourceFixed() && (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)))
    return;
  FDataLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

void TCustomDBRichEditVx::SetReadOnly(bool Value) {
  if (Value == ReadOnly()) return;
  FDataLink->SetReadOnly(Value);
  // The window's own read-only flag is separate from the link's, so it has to be worked out again.
  EditingChange(nullptr);
}

void TCustomDBRichEditVx::SetAutoDisplay(bool Value) {
  if (FAutoDisplay == Value) return;
  FAutoDisplay = Value;
  // Turning the option on loads a waiting blob at once; turning it off leaves contents already
  // loaded in place.
  if (Value) LoadMemo();
}

// Does nothing if the contents are loaded, there is no field or the field is not a blob.
// DataChange therefore clears FMemoLoaded first when it wants a reload.
void TCustomDBRichEditVx::LoadMemo() {
  TField* F = Field();
  if (FMemoLoaded || !F || !F->IsBlob()) return;
  // Setting the text may run Change, which would mark the record modified if this flag were not
  // set.
  FDataPosting = true;
  {
    TScopeGuard Done([&] { FDataPosting = false; });
    LoadMemoFromString(F->AsString());
  }
  FMemoLoaded = true;
  // Whether the window accepts typing depends on FMemoLoaded, so the state is refreshed after the
  // flag is set.
  EditingChange(nullptr);
}

// Chooses what to show: a blob's contents or a placeholder, another field's text, or the control's
// name at design time when no field is found. An unbound control keeps its contents. FDataPosting
// is on throughout, and the guard clears it on the early return too.
void TCustomDBRichEditVx::DataChange(TObject*) {
  TField* F = Field();
  FDataPosting = true;
  TScopeGuard PostingOff([this] { FDataPosting = false; });
  if (F && F->IsBlob()) {
    if (FAutoDisplay || (FDataLink->Editing() && FMemoLoaded)) {
      // BeginEditing fills FDataSave while it switches to edit mode. If the blob is still the
      // same, the reload is skipped, which would otherwise lose the caret and selection just as
      // the user starts typing. An empty blob is not compared and loads again.
      if (!FDataSave.empty() && FDataSave == F->AsString()) return;
      FMemoLoaded = false;
      LoadMemo();
    } else {
      SetText(Format("(%s)", {F->DisplayLabel()}));
      // Cleared after SetText, not before, because Change sets FMemoLoaded to true; the
      // placeholder would then pass for contents and could be edited.
      FMemoLoaded = false;
    }
  } else if (F) {
    // The focused, modifiable control shows the field's editable text; otherwise the formatted
    // display text appears.
    SetText(FFocused && FDataLink->CanModify() ? F->Text() : F->DisplayText());
    FMemoLoaded = true;
  } else if (!DataIndepended()) {
    SetText(ComponentState().Contains(csDesigning) ? Name() : String());
    FMemoLoaded = false;
  }
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE);
  if (FControlLabel) FControlLabel->UpdateCaption();
}

// Returns whether the link is in edit mode afterwards, so callers can drop the key or message when
// editing was refused. It returns at once if editing is already on.
bool TCustomDBRichEditVx::BeginEditing() {
  if (FDataLink->Editing()) return true;
  TField* F = Field();
  {
    // The saved text is valid just for the Edit call below; the guard forgets it even if Edit
    // throws, so later data changes are not compared with it.
    TScopeGuard Forget([&] { FDataSave.clear(); });
    if (F && F->IsBlob()) FDataSave = F->AsString();
    FDataLink->Edit();
  }
  return FDataLink->Editing();
}

// A bound window is writable when the link is editing and the contents are loaded; an unbound one
// follows ReadOnly alone.
void TCustomDBRichEditVx::EditingChange(TObject*) {
  if (DataIndepended())
    TCustomRichEdit::SetReadOnly(ReadOnly());
  else
    TCustomRichEdit::SetReadOnly(!(FDataLink->Editing() && FMemoLoaded));
}

void TCustomDBRichEditVx::UpdateData() {
  if (DataIndepended()) return;
  TField* F = Field();
  if (!F) return;
  // Blobs receive RTF with its formatting, other fields the plain text.
  if (F->IsBlob())
    F->SetAsString(GetRtfText());
  else
    F->SetAsString(Text());
}

void TCustomDBRichEditVx::Change() {
  // FMemoLoaded is tested before it is set, so the change that first fills the control does not
  // mark the record modified.
  if (FMemoLoaded && !FDataPosting) FDataLink->Modified();
  FMemoLoaded = true;
  TCustomRichEdit::Change();
}

void TCustomDBRichEditVx::SetFocused(bool Value) {
  if (FFocused == Value) return;
  FFocused = Value;
  // DataChange picks editable or display text by FFocused, so the link is reset whenever the flag
  // flips. Pending text must be posted before this, as CM_EXIT does.
  FDataLink->Reset();
}

// Without ENM_CHANGE in its event mask the rich edit sends no change notification. The other bits
// of the mask are kept.
void TCustomDBRichEditVx::SetEnableChangeNotification(bool Value) {
  if (!HandleAllocated()) return;
  LRESULT Mask = Perform(EM_GETEVENTMASK, 0, 0);
  Mask = Value ? (Mask | ENM_CHANGE) : (Mask & ~ENM_CHANGE);
  Perform(EM_SETEVENTMASK, 0, Mask);
}

void TCustomDBRichEditVx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomRichEdit::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (FDataLink && AComponent == DataSource()) SetDataSource(nullptr);
  // The label may be destroyed before this control; later uses and the destructor then find null.
  if (AComponent == FControlLabel) FControlLabel = nullptr;
}

bool TCustomDBRichEditVx::ExecuteAction(TBasicAction* Action) {
  return TCustomRichEdit::ExecuteAction(Action) || (FDataLink && FDataLink->ExecuteAction(Action));
}

bool TCustomDBRichEditVx::UpdateAction(TBasicAction* Action) {
  return TCustomRichEdit::UpdateAction(Action) || (FDataLink && FDataLink->UpdateAction(Action));
}

// ---------------------------------------------------------------- editing triggers

void TCustomDBRichEditVx::KeyDown(Word& Key, TShiftState Shift) {
  TCustomRichEdit::KeyDown(Key, Shift);
  if (!FMemoLoaded || DataIndepended()) return;
  // Deleting and clipboard shortcuts need edit mode before the window acts on them. The modifiers
  // must match exactly, so Ctrl+V counts and Ctrl+Shift+V does not.
  const bool Changes = Key == VK_DELETE || Key == VK_BACK || (Key == VK_INSERT && Shift == TShiftState{ssShift}) ||
                       ((Key == 'V' || Key == 'X') && Shift == TShiftState{ssCtrl});
  // A zero key keeps the window from acting on it when editing was refused.
  if (Changes && !BeginEditing()) Key = 0;
}

void TCustomDBRichEditVx::KeyPress(Char& Key) {
  TCustomRichEdit::KeyPress(Key);
  if (DataIndepended()) return;
  // As an unsigned value, a byte such as 0xE9 is 233 and counts as a printable character; as a
  // negative number it would fail the test for 32 and above.
  const unsigned char C = static_cast<unsigned char>(Key);
  // While the placeholder is shown, Enter loads the blob and every character is swallowed, so
  // nothing can be typed into the placeholder.
  if (!FMemoLoaded) {
    if (C == 13) LoadMemo();
    Key = 0;
    return;
  }
  TField* F = Field();
  if (C >= 32 && F && !F->IsValidChar(Key)) {
    MessageBeep(0);
    Key = 0;
    return;
  }
  switch (C) {
    // These control codes alter the text: backspace, tab, line feed, Enter, Ctrl+V (22) and Ctrl+X
    // (24). Others below 32, such as Ctrl+C (3), pass through without starting an edit, and Escape
    // resets the link.
    case 8: case 9: case 10: case 13: case 22: case 24: break;
    case 27:
      FDataLink->Reset();
      return;
    default:
      if (C < 32) return;
      break;
  }
  if (!BeginEditing()) Key = 0;
}

void TCustomDBRichEditVx::DblClick() {
  if (!FMemoLoaded && !DataIndepended())
    LoadMemo();
  else
    TCustomRichEdit::DblClick();
}

void TCustomDBRichEditVx::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
      // These messages can arrive without a key press, for example from a context menu, so they
      // are checked here too and dropped when editing is refused.
      if (!DataIndepended() && !BeginEditing()) return;
      break;
    case EM_SETCHARFORMAT:
    case EM_SETPARAFORMAT: {
      const bool Bound = !DataIndepended() && !(Message.Msg == EM_SETCHARFORMAT && FCreatingWnd > 0);
      if (Bound) BeginEditing();
      TCustomRichEdit::WndProc(Message);
      // A format change is a change of the contents even where the window
      // tells of none, so that posting writes it.
      if (Bound && FMemoLoaded && FDataLink->Editing() && !FDataPosting) FDataLink->Modified();
      return;
    }
    case CM_ENTER:
      SetFocused(true);
      TCustomRichEdit::WndProc(Message);
      // The window is opened for typing before edit mode begins; a read-only window would refuse
      // the first change, which is what starts the editing.
      if (!DataIndepended() && FDataLink->CanModify() && !ReadOnly()) TCustomRichEdit::SetReadOnly(false);
      return;
    case CM_EXIT:
      // The record is updated before SetFocused, whose reset would come too early for text not yet
      // written. If the update fails, focus returns here, FFocused stays true and the exception
      // goes on.
      try {
        FDataLink->UpdateRecord();
      } catch (...) {
        SetFocus();
        throw;
      }
      SetFocused(false);
      break;
    case CM_GETDATALINK:
      // The link is lent to the sender of the message; the control still owns it.
      Message.Result = reinterpret_cast<LRESULT>(FDataLink.get());
      return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // A press does not count as a change of the text.
      SetEnableChangeNotification(false);
      {
        TScopeGuard Notify([&] { SetEnableChangeNotification(true); });
        TCustomRichEdit::WndProc(Message);
      }
      return;
    default: break;
  }
  TCustomRichEdit::WndProc(Message);
}

// ---------------------------------------------------------------- edit buttons

TDBRichEditVxEditButtonDefaultActionProc DBRichEditVxEditButtonDefaultActionProc =
    DefaultDBRichEditVxEditButtonDefaultAction;
// Null until the unit object below is constructed and again after its destruction, so
// GetDefaultDropDownForm tests it before use.
TClass DefaultDBRichEditVxDropDownFormClass = nullptr;

namespace {

// The rich edit's part of the unit start-up: its buttons open the shared
// rich-text editor.
struct TDBRichEditVxUnit {
  TDBRichEditVxUnit() { DefaultDBRichEditVxDropDownFormClass = TRichEditWinVx::StaticClass(); }
  ~TDBRichEditVxUnit() { DefaultDBRichEditVxDropDownFormClass = nullptr; }
};
const TDBRichEditVxUnit DBRichEditVxUnit;

}  // namespace

void TCustomDBRichEditVx::CreateEditButtonControl(TEditButtonControlVx*& Control) {
  Control = new TEditButtonControlVx(this);
  Control->SetControlStyle(Control->ControlStyle() + TControlStyle{csReplicatable});
  Control->SetBounds(0, 0, 10, 17);
  Control->SetVisible(true);
  Control->SetTransparent(false);
}

// The strip for the buttons at the right edge, or at the left in right-to-left layout. With a
// client area of 200 by 100 and 20 wide buttons it is (180, 0, 200, 100), and mirrored (0, 0, 20,
// 100). The flat single border takes one pixel off: (179, 1, 199, 99).
TRect TCustomDBRichEditVx::ButtonRect() {
  const Integer BW = FButtonsBox ? FButtonsBox->ButtonsWidth() : 0;
  const Integer CW = ClientWidth(), CH = ClientHeight();
  TRect R = NewStyleControls && !Ctl3D() && BorderStyle() == bsSingle ? TRect(CW - BW - 1, 1, CW - 1, CH - 1)
                                                                       : TRect(CW - BW, 0, CW, CH);
  if (UseRightToLeftAlignment()) R = TRect(R.Left - (CW - BW), R.Top, R.Right - (CW - BW), R.Bottom);
  return R;
}

void TCustomDBRichEditVx::UpdateEditButtonControlList() {
  if (!FButtonsBox || !FEditButtons) return;
  FButtonsBox->BeginLayout();
  {
    // The inner block ends the layout before ButtonsWidth is read below, and ends it even if an
    // exception is thrown.
    TScopeGuard End([&] { FButtonsBox->EndLayout(); });
    // The count is set before the loop, which indexes one list entry for each edit button.
    FButtonsBox->SetButtonsCount(FEditButtons->Count());
    FButtonsBox->SetMaxButtonHeight(ButtonRect().Height());
    TEditButtonControlList& L = FButtonsBox->BtnCtlList();
    for (Integer I = 0; I < FEditButtons->Count(); ++I)
      L[static_cast<std::size_t>(I)].EditButton = FEditButtons->EditButton(I);
  }
  if (FButtonsBox->ButtonsWidth() <= 0) {
    FButtonsBox->SetVisible(false);
  } else {
    const TRect R = ButtonRect();
    FButtonsBox->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    FButtonsBox->SetVisible(true);
  }
}

void TCustomDBRichEditVx::UpdateEditButtonControlsState() {
  if (!FButtonsBox || !FEditButtons) return;
  FButtonsBox->SetBorderActive(true);
  FButtonsBox->UpdateEditButtonControlsState();
  bool Given = false;
  for (Integer I = 0; I < FEditButtons->Count(); ++I) {
    TEditButtonVx* B = FEditButtons->EditButton(I);
    TDropDownFormCallParamsVx* P = B->DropDownFormParams();
    // A button is free when it has no click or down handler and no drop-down form of its own.
    const bool Free = !B->OnClick() && !B->OnDown() && !P->DropDownForm() && P->DropDownFormClassName().empty();
    // Only the first free button stands for the control's default.
    B->FParentDefinedDefaultAction = Free && !Given;
    // With three buttons of which the first has OnClick and the other two are free, the second
    // gets the default action and the third does not.
    Given = Given || Free;
  }
}

void TCustomDBRichEditVx::EditButtonChanged(TObject*) {
  // Changes made before the window exists are caught up by CreateWnd, which calls this method.
  if (!HandleAllocated()) return;
  UpdateEditButtonControlList();
  UpdateEditButtonControlsState();
  SetEditRect();
  Invalidate();
}

// The text area is the client area less the visible button box: at width 200 with 20 wide buttons
// it spans 0 to 180, or 20 to 200 in right-to-left layout.
void TCustomDBRichEditVx::CalcEditRect(TRect& Rect) {
  const TRect C = ClientRect();
  const Integer W = C.Width(), H = C.Height();
  const Integer B = FButtonsBox && FButtonsBox->Visible() ? std::max<Integer>(FButtonsBox->ButtonsWidth(), 0) : 0;
  Rect = UseRightToLeftAlignment() ? TRect(B, 0, W, H) : TRect(0, 0, W - B, H);
  if (ThemesEnabled() && !Ctl3D() && BorderStyle() == bsSingle && HandleAllocated()) {
    const LRESULT M = Perform(EM_GETMARGINS, 0, 0);
    // The low word is the left margin and the high word the right one. Margins of 3 and 3 move the
    // edges inward by 2 each, so 0 to 180 becomes 2 to 178; margins of 1 change nothing.
    Rect.Left += static_cast<Integer>(LOWORD(static_cast<UINT_PTR>(M))) - 1;
    Rect.Right += 1 - static_cast<Integer>(HIWORD(static_cast<UINT_PTR>(M)));
  }
}

void TCustomDBRichEditVx::SetEditRect() {
  if (!HandleAllocated()) return;
  TRect R;
  CalcEditRect(R);
  // This form of the message sets the rectangle without redrawing the text.
  Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&R));
  Perform(WM_USER + 49, 0, 0);
}

void TCustomDBRichEditVx::GetChildren(TGetChildProc Proc, TComponent* Root) {
  TCustomRichEdit::GetChildren([this, &Proc](TComponent* Child) {
    // The button box is an inner part of the control and is not reported as one of its children.
    if (Child != FButtonsBox) Proc(Child);
  }, Root);
}

void TCustomDBRichEditVx::Resize() {
  TCustomRichEdit::Resize();
  if (!HandleAllocated()) return;
  UpdateEditButtonControlList();
  // The text area is fixed once set: it follows the new width here.
  SetEditRect();
}

// ---------------------------------------------------------------- caption label

String TCustomDBRichEditVx::GetControlLabelCaption() {
  if (TField* F = Field()) return F->DisplayName();
  return Name();
}

Integer TCustomDBRichEditVx::GetControlTextBaseLine() { return EditTextBaseLineVx(Font(), Ctl3D(), false); }

void TCustomDBRichEditVx::AdjustLabelBounds() { PlaceControlLabelVx(FControlLabel, FControlLabelLocation.get()); }

void TCustomDBRichEditVx::LabelSpacingChanged() {
  // Placement is put off while the form is loading.
  if (!ComponentState().Contains(csLoading)) AdjustLabelBounds();
}

void TCustomDBRichEditVx::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  TCustomRichEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
  AdjustLabelBounds();
}

void TCustomDBRichEditVx::SetName(const String& Value) {
  TCustomRichEdit::SetName(Value);
  // Without a field the caption is the control's name, so it is refreshed first and the label is
  // placed afterwards.
  if (FControlLabel) FControlLabel->UpdateCaption();
  AdjustLabelBounds();
}

void TCustomDBRichEditVx::SetParent(TWinControl* AParent) {
  TCustomRichEdit::SetParent(AParent);
  ControlLabelParentChangedVx(this, FControlLabel, AParent);
}

void TCustomDBRichEditVx::CMVisibleChanged(TMessage& Message) {
  TCustomRichEdit::CMVisibleChanged(Message);
  if (FControlLabel) FControlLabel->UpdateVisibility();
}

void TCustomDBRichEditVx::CMBiDiModeChanged(TMessage& Message) {
  TCustomRichEdit::CMBiDiModeChanged(Message);
  if (FControlLabel) FControlLabel->SetBiDiMode(BiDiMode());
}

// Runs in two passes: the button's own click first, then the default action if no handler claimed
// the click and the button has one. The false argument tells the default action that this is a
// click, not a press.
void TCustomDBRichEditVx::EditButtonClick(TObject* Sender) {
  if (!FButtonsBox) return;
  bool Handled = false;
  for (TEditButtonControlLineRec& L : FButtonsBox->BtnCtlList())
    if (L.EditButtonControl == Sender && L.EditButton) L.EditButton->Click(L.EditButton, Handled);
  if (!Handled && DBRichEditVxEditButtonDefaultActionProc)
    for (TEditButtonControlLineRec& L : FButtonsBox->BtnCtlList())
      if (L.EditButtonControl == Sender && L.EditButton && L.EditButton->DefaultAction())
        DBRichEditVxEditButtonDefaultActionProc(this, L.EditButton, L.EditButtonControl, false, Handled);
}

void TCustomDBRichEditVx::EditButtonDown(TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled) {
  // Focus is taken first, so the control being left can post its data before a form or menu opens.
  if (CanFocus() && !Focused()) SetFocus();
  Handled = false;
  if (!FButtonsBox) return;
  for (TEditButtonControlLineRec& L : FButtonsBox->BtnCtlList()) {
    if (L.EditButtonControl != Sender || !L.EditButton) continue;
    TEditButtonVx* B = L.EditButton;
    if (B->OnDown()) B->OnDown()(B, TopButton, AutoRepeat, Handled);
    // The steps run from most to least specific, each if nothing before it set Handled: the OnDown
    // handler, the button's own drop-down form, its menu, then the default action.
    if (!Handled)
      CheckEditButtonDownForDropDownForm(
          this, FDataLink.get(), Field(), Variant(GetRtfText()), B, L.EditButtonControl, FOnOpenDropDownForm,
          [this](TCustomForm* F, bool A, TDynVarsVx* D, TDropDownFormSysParams* S) { DropDownFormCallbackProc(F, A, D, S); },
          Handled);
    if (!Handled) Handled = PopupEditButtonMenuVx(B->DropdownMenu(), this, L.EditButtonControl);
    if (!Handled && B->DefaultAction() && DBRichEditVxEditButtonDefaultActionProc)
      DBRichEditVxEditButtonDefaultActionProc(this, B, L.EditButtonControl, true, Handled);
  }
}

void TCustomDBRichEditVx::DropDownFormCallbackProc(TCustomForm* Form, bool Accept, TDynVarsVx* DynParams,
                                                   TDropDownFormSysParams* SysParams) {
  if (FButtonsBox)
    for (TEditButtonControlLineRec& L : FButtonsBox->BtnCtlList())
      if (L.EditButtonControl) L.EditButtonControl->SetAlwaysDown(false);
  // A read-only control takes nothing back, whatever the form answers.
  const bool Writable = !ReadOnly() && (DataIndepended() || FDataLink->CanModify());
  DefaultDropDownFormCallbackProc(
      this, FDataLink.get(), Form, Accept && Writable, DynParams, SysParams,
      [this](const Variant& V) { SetRtfText(VarToStr(V)); }, FOnCloseDropDownForm);
}

void TCustomDBRichEditVx::GetDefaultDropDownForm(TCustomForm*& Form, bool& FreeFormOnClose) {
  Form = nullptr;
  TDropDownFormGlobalRefProcVx GetGlobalRef = nullptr;
  if (DefaultDBRichEditVxDropDownFormClass &&
      FindDropDownFormClassVx(DefaultDBRichEditVxDropDownFormClass, GetGlobalRef) && GetGlobalRef)
    Form = GetGlobalRef();
  // The form is a shared instance reached through a global reference, so closing it must not free
  // it. Without a form the caller's flag stays unchanged.
  if (Form) FreeFormOnClose = false;
}

void DefaultDBRichEditVxEditButtonDefaultAction(TCustomDBRichEditVx* EditControl, TEditButtonVx* EditButton,
                                                TEditButtonControlVx* EditButtonControl, bool IsMouseDown,
                                                bool& Handled) {
  if (!EditControl || !EditButton) return;
  const TEditButtonStyleVx Style = EditButton->Style();
  TCustomForm* Form = nullptr;
  bool FreeFormOnClose = false;
  if (IsMouseDown && (Style == ebsDropDownVx || Style == ebsAltDropDownVx)) {
    // A button that is held down already has its form open, so a second press does not open
    // another.
    if (EditButtonControl && EditButtonControl->AlwaysDown()) return;
    EditControl->GetDefaultDropDownForm(Form, FreeFormOnClose);
    if (!Form) return;
    TFieldDataLinkVx* Link = EditControl->DataLink();
    // Worked out once at opening and captured by the callback, so a form opened read-only cannot
    // write back when it closes.
    const bool ReadOnly = EditControl->ReadOnly() || !Link->CanModify();
    OpenDropDownFormOfButton(
        EditControl, Link, EditControl->Field(), Variant(EditControl->GetRtfText()), EditButton, EditButtonControl,
        Form, FreeFormOnClose, ReadOnly, nullptr,
        [EditControl, Link, EditButtonControl, ReadOnly](TCustomForm* F, bool Accept, TDynVarsVx* D,
                                                         TDropDownFormSysParams* S) {
          if (EditButtonControl) EditButtonControl->SetAlwaysDown(false);
          DefaultDropDownFormCallbackProc(
              EditControl, Link, F, Accept && !ReadOnly, D, S,
              [EditControl](const Variant& V) { EditControl->SetRtfText(VarToStr(V)); }, nullptr);
        },
        Handled);
    return;
  }
  if (IsMouseDown || Style != ebsEllipsisVx) return;
  EditControl->GetDefaultDropDownForm(Form, FreeFormOnClose);
  auto* Params = dynamic_cast<IDynParamsInteractableVx*>(Form);
  // Also covers a missing form, since a dynamic_cast of null gives null.
  if (!Params) return;
  TDynVarsVx In(nullptr);
  static_cast<TDynVarVx*>(In.TCollection::Add())->SetValue(Variant(EditControl->GetRtfText()));
  Params->SetInDynParams(&In);
  const bool Ok = Form->ShowModal() == mrOk;
  TDynVarsVx* Out = nullptr;
  Params->GetOutDynParams(Out);
  if (Ok && Out && Out->Count() > 0) EditControl->SetRtfText(Out->Items(0)->AsString());
  // In lives on this function's stack while the shared form lives on, so the form must let go of
  // it before the return.
  Params->SetInDynParams(nullptr);
  Handled = true;
}

}  // namespace vx
