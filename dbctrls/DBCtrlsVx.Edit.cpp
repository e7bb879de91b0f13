// The data-aware edit: construction, binding, how the value travels between
// the field and the text, read-only rules, keyboard and clipboard.

#include "dbctrls/DBCtrlsVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/ImeSettings.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Windows.h"

namespace vx {

// Ties a masked edit to a data set field through a data link, or to a value the link itself keeps
// when the control is data-independent. Incoming data arrives by the link's events at DataChanged,
// which sets mask, length limit and text. Typing raises Change, which marks the link modified;
// leaving the control or a change by code then ends in UpdateData. FInternalTextSetting tells text
// set by code from typed text, and FDataPosting stops a post from starting another. Keyboard and
// clipboard ask the link for edit mode before the text may change.
VX_IMPLEMENT_CLASS(TCustomDBEditVx)
VX_IMPLEMENT_CLASS(TDBEditVx)

namespace {
// Posted to an edit whose leaving failed: it takes the focus back once
// the focus change that is running is over.
constexpr UINT CM_DBEDITREFOCUSVX = WM_APP + 0x3E21;

// A null field gives false, so the result of a field lookup can be passed in untested.
bool IsStringField(TField* F) { return F && (F->DataType() == ftString || F->DataType() == ftWideString); }

}  // namespace

namespace DBCtrlsVx {
// Arrays and values that do not convert become an empty string, so an unusual field value does not
// raise while it is being shown. The vx qualifier keeps the function from calling itself.
String VarToStr(const Variant& Value) {
  if (VarIsArray(Value)) return String();
  try {
    return vx::VarToStr(Value);
  } catch (const Exception&) {
    return String();
  }
}
}  // namespace DBCtrlsVx

// ---------------------------------------------------------------- construction

TCustomDBEditVx::TCustomDBEditVx(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
  TControlStyle S = ControlStyle();
  S.Include(csCaptureMouse);
  S.Include(csReplicatable);
  SetControlStyle(S);

  // The link must exist before the read-only state is worked out below. Virtual factories resolve
  // to this class here, so a descendant with its own has to call RecreateFactoryParts from its
  // constructor.
  MakeFactoryParts();

  FMRUList = std::make_unique<TMRUListVx>(this);
  FMRUList->SetOnSetDropDown([this](TObject* Sender) { MRUListDropDown(Sender); });
  FMRUList->SetOnSetCloseUp([this](TObject* Sender, bool Accept) { MRUListCloseUp(Sender, Accept); });
  FMRUList->SetOnFillAutogenItems([this](TMRUListVx* Sender, TStrings* Items) { MRUListFillAutogenItems(Sender, Items); });

  FDynProps = std::make_unique<TDynVarsVx>(this);
  FEmptyDataInfo = std::make_unique<TControlEmptyDataInfoVx>(this);

  UpdateControlReadOnly();
  UpdateImageIndex();

  // The box is a child window of the edit, hidden and without size at first. The member is a plain
  // pointer, and the destructor deletes it explicitly.
  FButtonsBox = new TEditButtonsBoxVx(this);
  FButtonsBox->SetBounds(0, 0, 0, 0);
  FButtonsBox->SetVisible(false);
  FButtonsBox->SetParent(this);
  FButtonsBox->SetOnDown([this](TObject* Sender, bool Top, bool& AutoRepeat, bool& Handled) {
    EditButtonDown(Sender, Top, AutoRepeat, Handled);
  });
  FButtonsBox->SetOnClick([this](TObject* Sender) { EditButtonClick(Sender); });
  FButtonsBox->SetOnMouseMove(
      [this](TObject* Sender, TShiftState Shift, Integer X, Integer Y) { EditButtonMouseMove(Sender, Shift, X, Y); });
  FButtonsBox->SetOnMouseUp([this](TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    EditButtonMouseUp(Sender, Button, Shift, X, Y);
  });
  FButtonsBox->SetOnCreateEditButtonControl([this](TEditButtonControlVx*& C) { CreateEditButtonControl(C); });

  FControlLabel = new TControlLabelVx(this);
  // If the label is freed from outside, Notification clears the pointer, and the later tests and
  // the delete in the destructor find null.
  FControlLabel->FreeNotification(this);
  FControlLabel->SetFocusControl(this);
  FControlLabelLocation = std::make_unique<TControlLabelLocationVx>(this);
}

TCustomDBEditVx::~TCustomDBEditVx() {
  // The destroying state is set first, because SetDataSource, DataChange and Change test it and
  // skip their work.
  Destroying();
  // The window goes first, while everything its messages reach is there.
  if (HandleAllocated()) DestroyHandle();
  // This needs the data link, so it comes before the link is released.
  SetDataSource(nullptr);
  FEditImage.reset();
  // The callbacks point into this object. They are removed before the parts are freed, so that a
  // part cannot call into an edit that is half taken down.
  FEditButton->SetOnChanged(nullptr);
  FEditButtons->SetOnChanged(nullptr);
  FEditButton.reset();
  FEditButtons.reset();
  FDataLink->SetOnDataChange(nullptr);
  FDataLink->SetOnEditingChange(nullptr);
  FDataLink->SetOnUpdateData(nullptr);
  FDataLink->SetOnActiveChange(nullptr);
  FDataLink.reset();
  FCanvas.reset();
  FMRUList.reset();
  FEmptyDataInfo.reset();
  delete FButtonsBox;
  FButtonsBox = nullptr;
  FDynProps.reset();
  delete FControlLabel;
  FControlLabel = nullptr;
  FControlLabelLocation.reset();
}

// Makes the link, the buttons and the image through the virtual factories and binds their events
// to this edit. A second call frees the earlier parts, since the members own them.
void TCustomDBEditVx::MakeFactoryParts() {
  FDataLink.reset(CreateDataLink());
  FDataLink->SetControl(this);
  FDataLink->SetOnDataChange([this](TObject* Sender) { DataChange(Sender); });
  FDataLink->SetOnEditingChange([this](TObject* Sender) { EditingChange(Sender); });
  FDataLink->SetOnUpdateData([this](TObject* Sender) { InternalUpdateData(Sender); });
  FDataLink->SetOnActiveChange([this](TObject* Sender) { ActiveChange(Sender); });

  FEditButton.reset(CreateEditButton());
  FEditButtons.reset(CreateEditButtons());
  FEditButton->SetOnChanged([this](TObject* Sender) { EditButtonChanged(Sender); });
  FEditButton->SetOnRefComponentChanged(
      [this](TObject* Sender, TComponent* Ref) { EditButtonImagesRefComponentNotifyEvent(Sender, Ref); });
  FEditButtons->SetOnChanged([this](TObject* Sender) { EditButtonChanged(Sender); });
  FEditButtons->SetOnRefComponentChanged(
      [this](TObject* Sender, TComponent* Ref) { EditButtonImagesRefComponentNotifyEvent(Sender, Ref); });

  FEditImage.reset(CreateEditImage());
}

// For constructors of descendants whose factories the base constructor could not reach. The old
// parts lose their callbacks first, so freeing them does not call back into the edit.
void TCustomDBEditVx::RecreateFactoryParts() {
  // The parts of the base's factories are not bound to anything yet.
  FDataLink->SetOnDataChange(nullptr);
  FDataLink->SetOnEditingChange(nullptr);
  FDataLink->SetOnUpdateData(nullptr);
  FDataLink->SetOnActiveChange(nullptr);
  FEditButton->SetOnChanged(nullptr);
  FEditButtons->SetOnChanged(nullptr);
  MakeFactoryParts();
  // Read-only state, image index and button controls were worked out from the old parts and have
  // to be worked out again from the new ones.
  UpdateControlReadOnly();
  UpdateImageIndex();
  UpdateEditButtonControlList();
  UpdateEditButtonControlsState();
}

// The caller takes ownership of what a factory returns, so an override must return a new object
// that nothing else frees.
TFieldDataLinkVx* TCustomDBEditVx::CreateDataLink() { return new TFieldDataLinkVx; }

TEditButtonVx* TCustomDBEditVx::CreateEditButton() { return new TEditButtonVx(static_cast<TWinControl*>(this)); }

TEditButtonsVx* TCustomDBEditVx::CreateEditButtons() {
  return new TEditButtonsVx(this, TVisibleEditButtonVx::StaticClass());
}

TEditImageVx* TCustomDBEditVx::CreateEditImage() { return new TEditImageVx(this); }

// ---------------------------------------------------------------- binding

TDataSource* TCustomDBEditVx::GetDataSource() { return FDataLink ? FDataLink->DataSource() : nullptr; }

void TCustomDBEditVx::SetDataSource(TDataSource* Value) {
  if (!FDataLink || Value == FDataLink->DataSource()) return;
  // A link whose source is fixed keeps its own; the display is still refreshed below.
  if (!FDataLink->DataSourceFixed()) FDataLink->SetDataSource(Value);
  // The source is asked to report its end, and Notification recognises it by
  // FInternalDataSourceRef and detaches the edit.
  if (Value) Value->FreeNotification(this);
  if (!ComponentState().Contains(csDestroying)) {
    DataChange(this);
    Invalidate();
  }
  FInternalDataSourceRef = Value;
}

String TCustomDBEditVx::GetDataField() { return FDataLink->FieldName(); }

void TCustomDBEditVx::SetDataField(const String& Value) {
  // This runs while the old field name is still set, because the limit is compared with the size
  // of the old field.
  if (!ComponentState().Contains(csDesigning)) ResetMaxLength();
  FDataLink->SetFieldName(Value);
  UpdateEditButtonControlsState();
  Invalidate();
}

bool TCustomDBEditVx::IsDataIndepended() { return FDataLink->DataIndepended(); }

// Takes back a limit that DataChanged copied from the field, so the next field can set its own.
// With a field of size 20, a MaxLength of 20 is taken for such a copy and becomes 0, while 15
// stays.
void TCustomDBEditVx::ResetMaxLength() {
  if (MaxLength() <= 0) return;
  TDataSource* DS = GetDataSource();
  if (!DS || !DS->DataSet()) return;
  TField* F = DS->DataSet()->FindField(GetDataField());
  if (IsStringField(F) && F->Size() == MaxLength()) SetMaxLength(0);
}

void TCustomDBEditVx::Loaded() {
  TCustomMaskEdit::Loaded();
  ResetMaxLength();
  if (ComponentState().Contains(csDesigning)) DataChange(this);
  UpdateDrawBorder();
}

void TCustomDBEditVx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomMaskEdit::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent && AComponent == FInternalDataSourceRef) {
    FInternalDataSourceRef = nullptr;
    SetDataSource(nullptr);
  }
  // Components can report their removal while the destructor has already released some parts, so
  // each part is tested before use.
  if (FEditImage && AComponent == FEditImage->Images()) FEditImage->SetImages(nullptr);
  if (FEditButton && AComponent == FEditButton->DropdownMenu()) FEditButton->SetDropdownMenu(nullptr);
  if (FEditButtons)
    for (Integer I = 0; I < FEditButtons->Count(); ++I)
      if (AComponent == FEditButtons->EditButton(I)->DropdownMenu()) FEditButtons->EditButton(I)->SetDropdownMenu(nullptr);
  // The label is already on its way out, so the pointer is dropped and nothing is deleted.
  if (AComponent == FControlLabel) FControlLabel = nullptr;
  // Holder, interface and in-place mode belong together: with the mode left on, key handling would
  // go on asking for a holder that is gone.
  if (AComponent && AComponent == FInplaceEditHolder) {
    FInplaceEditHolder = nullptr;
    FIntfInplaceEditHolder = nullptr;
    FInplaceMode = false;
  }
  CheckEditButtonsRemoveNotification(AComponent);
}

void TCustomDBEditVx::ActiveChanged() {
  ResetMaxLength();
  UpdateEditButtonControlsState();
}

void TCustomDBEditVx::ActiveChange(TObject*) { ActiveChanged(); }

// Descendants replace DataChanged to show the value their own way; the button states and the label
// caption follow here for them too.
void TCustomDBEditVx::DataChange(TObject*) {
  if (ComponentState().Contains(csDestroying)) return;
  DataChanged();
  UpdateEditButtonControlsState();
  if (FControlLabel) FControlLabel->UpdateCaption();
}

void TCustomDBEditVx::EditingChange(TObject*) { EditingChanged(); }

void TCustomDBEditVx::EditingChanged() { UpdateControlReadOnly(); }

void TCustomDBEditVx::InternalUpdateData(TObject*) {
  // The link can ask for the data while an OnUpdateData handler is storing it. FDataPosting is up
  // then, and a second post is held back.
  if (!FDataPosting) UpdateData();
}

bool TCustomDBEditVx::ExecuteAction(TBasicAction* Action) {
  return TCustomMaskEdit::ExecuteAction(Action) || (FDataLink && FDataLink->ExecuteAction(Action));
}

bool TCustomDBEditVx::UpdateAction(TBasicAction* Action) {
  return TCustomMaskEdit::UpdateAction(Action) || (FDataLink && FDataLink->UpdateAction(Action));
}

// ---------------------------------------------------------------- value and text

Variant TCustomDBEditVx::GetVariantValue() { return Variant(Text()); }

Variant TCustomDBEditVx::GetVarValue() { return Value(); }

void TCustomDBEditVx::SetVarValue(const Variant& V) { SetValue(V); }

// The flag belongs to the caller, and a call made while it is up changes nothing. The base
// InternalSetText is named explicitly, since an override that itself comes through here would
// otherwise be entered again.
void TCustomDBEditVx::InternalSetTextOnce(bool& Setting, const String& AText) {
  if (Setting) return;
  Setting = true;
  TScopeGuard Restore([&] { Setting = false; });
  TCustomDBEditVx::InternalSetText(AText);
}

void TCustomDBEditVx::InternalSetText(const String& AText) {
  // With the flag up, Change does not take the new text for the user's typing.
  TScopedFlag Scope(FInternalTextSetting);
  TCustomMaskEdit::SetText(AText);
}

void TCustomDBEditVx::InternalSetValue(const Variant& AValue) { InternalSetText(DBCtrlsVx::VarToStr(AValue)); }

// Code changes the control, then the field at once: a bound control puts
// its data set into edit mode first, and a failed post shows the field
// again. Without a data set to write to only the control changes.
void TCustomDBEditVx::ChangeAndPost(const std::function<void()>& Change, bool PostWhenFocused) {
  const bool Bound = !IsDataIndepended();
  TDataSet* DS = Bound && GetDataSource() ? GetDataSource()->DataSet() : nullptr;
  // Edit mode comes before the change, so if the data set refuses with an exception, the control
  // still shows its old text.
  if (Bound && DS) DS->Edit();
  Change();
  // FDataPosting means the call comes from inside an OnUpdateData handler, whose post is already
  // under way. Undo passes false for PostWhenFocused, so in a focused edit its result waits until
  // the control is left.
  if ((Bound && !DS) || FDataPosting || (!PostWhenFocused && Focused())) return;
  try {
    UpdateData();
  } catch (...) {
    FDataLink->Reset();
    throw;
  }
}

void TCustomDBEditVx::SetText(const String& Value) {
  // In the designer a bound edit shows its field, so an assigned text is ignored.
  if (!IsDataIndepended() && ComponentState().Contains(csDesigning)) return;
  ChangeAndPost([&] { InternalSetText(Value); }, true);
}

void TCustomDBEditVx::SetVariantValue(const Variant& Value) {
  if (!IsDataIndepended() && ComponentState().Contains(csDesigning)) return;
  ChangeAndPost([&] { InternalSetValue(Value); }, true);
}

void TCustomDBEditVx::Clear() { SetText(String()); }

bool TCustomDBEditVx::IsEmpty() {
  // A mask's literals stay in EditText even when nothing has been typed, so an empty edit is
  // recognised by comparing it with the mask formatted around no input.
  if (!TCustomMaskEdit::EditMask().empty()) return EditText() == FormatMaskTextVx(TCustomMaskEdit::EditMask(), "");
  return Text().empty();
}

// A bound edit gets its text from the field again, so storing it with the form would serve no
// purpose.
bool TCustomDBEditVx::IsTextStored() { return !Text().empty() && IsDataIndepended(); }

void TCustomDBEditVx::Undo() {
  ChangeAndPost([this] { TCustomMaskEdit::Undo(); }, false);
}

void TCustomDBEditVx::Reset() {
  // The link delivers the field's value again, which replaces typing that has not been posted.
  FDataLink->Reset();
  SelectAll();
}

void TCustomDBEditVx::Deselect() {
  // SelStart counts characters, while the length of the UTF-8 string would count bytes and
  // overshoot after a non-ASCII letter.
  const Integer End = Utf8Length(EditText());
  SetSelStart(End);
  SetSelLength(0);
}

TAlignment TCustomDBEditVx::DefaultAlignment() {
  TField* F = Field();
  return F ? F->Alignment() : taLeftJustify;
}

TAlignment TCustomDBEditVx::Alignment() {
  return FAssignedValues.Contains(evAlignmentVx) ? FAlignment : DefaultAlignment();
}

void TCustomDBEditVx::SetAlignment(TAlignment Value) {
  // Equal values alone are not enough to return. Setting left alignment explicitly has to be
  // recorded even if FAlignment already holds it, or the field's alignment would still win.
  if (FAssignedValues.Contains(evAlignmentVx) && FAlignment == Value) return;
  FAlignment = Value;
  FAssignedValues.Include(evAlignmentVx);
  // The window is made anew for the new alignment. While loading this can wait, as the stored
  // properties are still coming in.
  if (!ComponentState().Contains(csLoading)) RecreateWnd();
}

String TCustomDBEditVx::DefaultEditMask() {
  TField* F = Field();
  return F ? F->EditMask() : String();
}

void TCustomDBEditVx::SetEditMask(const String& Value) {
  if (FAssignedValues.Contains(evEditMaskVx) && Value == TCustomMaskEdit::EditMask()) return;
  // While a form loads, the text may have been read before the mask. Setting the mask can disturb
  // it, so the text of an unbound edit is put aside and written again.
  const bool Keep = ComponentState().Contains(csLoading) && IsDataIndepended() && !Text().empty();
  const String Kept = Keep ? Text() : String();
  SetControlEditMask(Value);
  FAssignedValues.Include(evEditMaskVx);
  if (Keep) InternalSetText(Kept);
  // An unbound edit stores its text anew as it reads under the new mask; a bound one shows the
  // field again through it.
  if (IsDataIndepended())
    InternalUpdatePostData();
  else
    DataChange(this);
}

void TCustomDBEditVx::DefineProperties(TFiler* Filer) {
  TCustomMaskEdit::DefineProperties(Filer);
  Filer->DefineProperty(
      "EditMask", [this](TReader* R) { ReadEditMask(R); }, [this](TWriter* W) { WriteEditMask(W); },
      IsEditMaskStored());
}

// Going through the setter marks the mask as assigned, so DataChanged does not replace it with the
// field's own.
void TCustomDBEditVx::ReadEditMask(TReader* Reader) { SetEditMask(Reader->ReadString()); }

void TCustomDBEditVx::WriteEditMask(TWriter* Writer) { Writer->WriteString(TCustomMaskEdit::EditMask()); }

// ---------------------------------------------------------------- reading and writing

void TCustomDBEditVx::DataChanged() {
  TField* F = Field();
  if (F) {
    bool Handled = false;
    Variant V;
    if (FOnGetFieldData) FOnGetFieldData(this, V, Handled);
    // With the focus and a field that may change, the edit shows the plain editing text, otherwise
    // the formatted one. A currency field can then show 1234.5 while edited and $1,234.50 after
    // leaving.
    const bool Editable = FFocused && FDataLink->CanModify();
    if (!Handled) {
      if (Editable)
        V = F->IsBlob() ? F->AsString() : F->Text();
      else
        V = F->IsBlob() ? F->AsString() : F->DisplayText();
    }
    if (FAssignedValues.Contains(evAlignmentVx) && FAlignment != F->Alignment()) Invalidate();
    // The mask is set before the text because it decides how the text is laid out. A mask assigned
    // to the control itself takes precedence.
    if (!FAssignedValues.Contains(evEditMaskVx)) SetControlEditMask(F->EditMask());
    // Only an unset limit is filled from the field, so a MaxLength chosen by hand stays.
    // ResetMaxLength is the counterpart.
    if (!ComponentState().Contains(csDesigning) && IsStringField(F) && MaxLength() == 0) SetMaxLength(F->Size());
    if (Editable) {
      InternalSetText(DBCtrlsVx::VarToStr(V));
    } else {
      const String S = DBCtrlsVx::VarToStr(V);
      const String Mask = TCustomMaskEdit::EditMask();
      // SetEditText bypasses InternalSetText, so the flag has to be raised here for Change.
      TScopedFlag Scope(FInternalTextSetting);
      SetEditText(Mask.empty() ? S : FormatMaskTextVx(Mask, S));
    }
  } else if (IsDataIndepended()) {
    if (!FAssignedValues.Contains(evEditMaskVx)) SetControlEditMask(String());
    TScopedFlag Scope(FInternalTextSetting);
    SetEditText(DBCtrlsVx::VarToStr(FDataLink->DataIndependentValue));
  } else {
    if (!FAssignedValues.Contains(evEditMaskVx)) SetControlEditMask(String());
    TScopedFlag Scope(FInternalTextSetting);
    SetEditText(String());
  }
  UpdateControlReadOnly();
  // Writing the text may have marked the control modified, though it now shows just what is
  // stored.
  SetModified(false);
}

// Returns true when the handler has stored the data itself, and UpdateData then skips its own
// post. The flag is lowered even if the handler throws.
bool TCustomDBEditVx::PostDataEvent() {
  bool Handled = false;
  TScopedFlag Scope(FDataPosting);
  if (FOnUpdateData) FOnUpdateData(this, Handled);
  return Handled;
}

// An unbound edit keeps EditText, literals included, because DataChanged puts it back through
// SetEditText. A field gets Text, where the mask decides whether literals are saved.
void TCustomDBEditVx::InternalUpdatePostData() {
  if (IsDataIndepended())
    FDataLink->SetText(EditText());
  else
    FDataLink->SetText(Text());
}

void TCustomDBEditVx::UpdateData() {
  // An exception from validation leaves before anything is posted, and the control stays marked as
  // modified.
  if (Focused()) ValidateEdit();
  if (!PostDataEvent()) InternalUpdatePostData();
  SetModified(false);
  // The list takes the text only after the post has gone through, so a rejected entry is not
  // remembered.
  if (FMRUList && FMRUList->AutoAdd() && FMRUList->Active() && Showing()) FMRUList->Add(Text());
}

void TCustomDBEditVx::SetOnUpdateData(TUpdateDataEventVx Value) {
  FOnUpdateData = std::move(Value);
  // A handler can make the edit writable where the link alone would not, so the state is worked
  // out again.
  UpdateControlReadOnly();
}

void TCustomDBEditVx::Change() {
  if (ComponentState().Contains(csDestroying)) return;
  // A change the user made (not code setting the text) feeds the
  // recent-values list once the message that made it is done.
  if (!FInternalTextSetting) FUserTextChanged = true;
  // The link is told before the base raises the change event, so a handler that posts finds the
  // link already modified.
  FDataLink->Modified();
  SetModified(true);
  UpdateImageIndex();
  TCustomMaskEdit::Change();
}

// ---------------------------------------------------------------- read-only

void TCustomDBEditVx::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  EditingChanged();
}

// Asking has an effect: the link tries to put the data set into edit mode. A read-only edit
// answers without touching it.
bool TCustomDBEditVx::EditCanModify() { return FReadOnly ? false : FDataLink->Edit(); }

// Changes the state of the native control only. FReadOnly keeps what was asked for, so the two can
// differ.
void TCustomDBEditVx::SetControlReadOnly(bool Value) { TCustomMaskEdit::SetReadOnly(Value); }

// The native control is writable only while editing is under way. The first key calls
// FDataLink->Edit() in KeyPress; the link's editing event then comes back here and lifts the lock
// before the character reaches the control.
void TCustomDBEditVx::UpdateControlReadOnly() {
  if (!FDataLink) return;
  TDataSet* DS = FDataLink->DataSet();
  // With an OnUpdateData handler it is enough that the data set is in edit state, even when the
  // link itself is not editing.
  bool Writable = !FReadOnly && (FDataLink->Editing() || (FOnUpdateData && DS && DS->State() == dsEdit));
  if (Writable && FInplaceMode && FIntfInplaceEditHolder && !FIntfInplaceEditHolder->InplaceEditCanModify(this))
    Writable = false;
  SetControlReadOnly(!Writable);
}

// ---------------------------------------------------------------- focus

void TCustomDBEditVx::CMEnter(TMessage& Message) {
  // This comes first, as it makes the link deliver the text in its editing form, and the selection
  // below has to cover that text.
  SetFocused(true);
  TCustomMaskEdit::CMEnter(Message);
  // When a click brings the focus, the selection is left to the mouse.
  if (AutoSelect() && !ControlState().Contains(csLButtonDown)) SelectAll();
  // An input method composes text before an ordinary key press could start edit mode, so the
  // native lock is lifted on entry unless the edit is read-only.
  if (SysLocale().FarEast && FDataLink->CanModify()) SetControlReadOnly(FReadOnly);
  // A password edit stays one whatever its field; otherwise the field says
  // whether digits or a number are typed.
  if (HandleAllocated() && GetInputScope(Handle()) != IS_PASSWORD) SetInputScope(Handle(), FieldInputScope(Field()));
  UpdateDrawBorder();
  Invalidate();
}

void TCustomDBEditVx::CMExit(TMessage& Message) {
  // When the window is being recreated, or the edit or a parent is being destroyed, the exit is
  // not the user's. Nothing is validated or posted then.
  bool Going = Recreating();
  for (TControl* C = this; C && !Going; C = C->Parent()) Going = C->ComponentState().Contains(csDestroying);
  if (Going) {
    TWinControl::CMExit(Message);
    // Set directly, because SetFocused would reset the link and read the field again during
    // teardown.
    FFocused = false;
    return;
  }
  auto Refocus = [this]() {
    if (HandleAllocated()) PostMessage(Handle(), CM_DBEDITREFOCUSVX, 0, 0);
  };
  if (IsMasked() && !ComponentState().Contains(csDesigning)) {
    try {
      ValidateEdit();
    } catch (...) {
      Refocus();
      throw;
    }
    CheckCursor();
  }
  // The masked edit's own exit handling is passed over, since validation and caret have just been
  // dealt with above.
  TWinControl::CMExit(Message);
  try {
    FDataLink->UpdateRecord();
  } catch (...) {
    // The typed text stays, selected, and the edit gets the focus back.
    SelectAll();
    Refocus();
    throw;
  }
  // This has to wait until the post has succeeded: SetFocused resets the link, and an earlier call
  // would replace the typed text with the field's old value.
  SetFocused(false);
  CheckCursor();
  UpdateDrawBorder();
  Invalidate();
}

void TCustomDBEditVx::SetFocused(bool Value) {
  if (FFocused == Value) return;
  FFocused = Value;
  if (Alignment() != taLeftJustify && !IsMasked()) Invalidate();
  // Reading the field again is what switches between editing text and display text, as DataChanged
  // chooses by FFocused.
  FDataLink->Reset();
}

// In a masked edit without a selection the caret goes back two places but not below 0: from 5 to
// 3, from 1 to 0.
void TCustomDBEditVx::CheckCursor() {
  if (!IsMasked() || !HandleAllocated() || SelLength() != 0) return;
  Integer P = SelStart() - 2;
  if (P < 0) P = 0;
  SetSelStart(P);
}

// ---------------------------------------------------------------- images

void TCustomDBEditVx::SetImages(TCustomImageList* Value) {
  FEditImage->SetImages(Value);
  // Assigning a list also turns the image on, so hiding it has to come afterwards.
  FEditImage->SetVisible(true);
}

void TCustomDBEditVx::UpdateImageIndex() {
  if (!FEditImage || !FEditImage->Visible() || !FEditImage->Images()) return;
  Integer Index = DefaultImageIndex();
  const Variant V = Value();
  // A number serves as the image index after rounding, so 2.6 selects image 3. Other types keep
  // the default index, and the handler has the last word.
  switch (V.VType()) {
    case varSmallint:
    case varInteger:
    case varSingle:
    case varDouble:
    case varCurrency: Index = static_cast<Integer>(Round(V.AsDouble())); break;
    default: break;
  }
  if (FOnGetImageIndex) FOnGetImageIndex(this, Index);
  FEditImage->SetImageIndex(Index);
}

void TCustomDBEditVx::SetOnGetImageIndex(TGetImageIndexEventVx Value) {
  FOnGetImageIndex = std::move(Value);
  UpdateImageIndex();
}

// These setters copy the settings into the edit's own objects. The caller keeps what it passed in,
// and the callbacks bound at construction stay in place.
void TCustomDBEditVx::SetEditImage(TEditImageVx* Value) { FEditImage->Assign(Value); }
void TCustomDBEditVx::SetEditButton(TEditButtonVx* Value) { FEditButton->Assign(Value); }
void TCustomDBEditVx::SetEditButtons(TEditButtonsVx* Value) { FEditButtons->Assign(Value); }
void TCustomDBEditVx::SetMRUList(TMRUListVx* Value) { FMRUList->Assign(Value); }
void TCustomDBEditVx::SetEmptyDataInfo(TControlEmptyDataInfoVx* Value) { FEmptyDataInfo->Assign(Value); }
void TCustomDBEditVx::SetDynProps(TDynVarsVx* Value) { FDynProps->Assign(Value); }
void TCustomDBEditVx::SetControlLabelParams(TControlLabelLocationVx* Value) { FControlLabelLocation->Assign(Value); }

// ---------------------------------------------------------------- keyboard

bool TCustomDBEditVx::IsValidChar(Char InputChar) {
  TField* F = Field();
  return !F || F->IsValidChar(InputChar);
}

void TCustomDBEditVx::PressButtonByShortCut(TEditButtonVx* Button) {
  TEditButtonControlVx* C = GetEditButtonControlByEditButton(Button);
  if (!C) return;
  bool AutoRepeat = false, Handled = false;
  // Some buttons act on the press and others on the click, so a shortcut goes through both, as the
  // mouse would.
  if (C->OnDown()) C->OnDown()(C, false, AutoRepeat, Handled);
  C->Click();
}

void TCustomDBEditVx::KeyDown(Word& Key, TShiftState Shift) {
  // The holder sees the key before the edit does, and a key it sets to 0 is used up.
  if (FInplaceMode && FIntfInplaceEditHolder) {
    FIntfInplaceEditHolder->InplaceEditKeyDown(this, Key, Shift);
    if (Key == 0) return;
  }
  TCustomMaskEdit::KeyDown(Key, Shift);
  if (Key == 0) return;
  if (TEditButtonVx* B = GetEditButtonByShortCut(ShortCut(Key, Shift))) {
    if (B->Enabled()) {
      PressButtonByShortCut(B);
      Key = 0;
      return;
    }
  }
  // Only the three modifier keys are compared. Ctrl+A selects all, while Ctrl+Shift+A does not
  // match.
  const TShiftState Mods = Shift * TShiftState{ssShift, ssCtrl, ssAlt};
  if (Key == 'A' && Mods == TShiftState{ssCtrl}) SelectAll();
  // Delete and Shift+Insert change the text without a character message, so edit mode is requested
  // here. If that is refused, the key is dropped.
  if (Key == VK_DELETE || (Key == VK_INSERT && Mods.Contains(ssShift))) {
    if (!FReadOnly && !FDataLink->Edit()) Key = 0;
  } else if ((Key == VK_RETURN && FWantReturns) || (Key == VK_TAB && FWantTabs)) {
    if (!FReadOnly) FDataLink->Edit();
  } else if (Key == VK_ESCAPE) {
    // Escape gives up unposted typing, and the field's text comes back selected.
    FDataLink->Reset();
    SelectAll();
    Key = 0;
  }
}

void TCustomDBEditVx::KeyUp(Word& Key, TShiftState Shift) {
  if (FInplaceMode && FIntfInplaceEditHolder) FIntfInplaceEditHolder->InplaceEditKeyUp(this, Key, Shift);
  if (Key != 0) TCustomMaskEdit::KeyUp(Key, Shift);
}

void TCustomDBEditVx::KeyPress(Char& Key) {
  if (FInplaceMode && FIntfInplaceEditHolder) {
    FIntfInplaceEditHolder->InplaceEditKeyPress(this, Key);
    if (Key == 0) return;
  }
  // Ctrl+A selects all in KeyDown, with Ctrl alone; the character it
  // makes (also with Shift) does nothing more.
  if (Key == 1) {
    Key = 0;
    return;
  }
  TCustomMaskEdit::KeyPress(Key);
  if (Key == 0) return;
  // Codes below 32 are control characters, which the field is not asked about. The field turns
  // away what it cannot hold, such as letters in a number.
  if (!IsDataIndepended() && Field() && Key >= 32 && !IsValidChar(Key)) {
    MessageBeep(0);
    Key = 0;
    return;
  }
  // Backspace, Ctrl+V, Ctrl+X and printable characters change the text and need edit mode. Others,
  // such as Ctrl+C with code 3, pass without starting an edit.
  if (Key == 8 || Key == 22 || Key == 24 || Key >= 32) {
    if (!FReadOnly && !FDataLink->Edit()) {
      Key = 0;
      return;
    }
  }
  // The native control has not handled the backspace yet, so the text was empty before the key.
  // Backspace in an empty edit thus opens the list of recent values.
  if (Key == 8 && FMRUList->Active() && Showing() && !FDroppedDown && Text().empty()) FMRUList->DropDown();
}

void TCustomDBEditVx::WMChar(TMessage& Message) {
  // A character message carries a whole character: there is no trail
  // unit to wait for.
  FCompleteKeyPress = Utf8Encode(std::u32string(1, static_cast<char32_t>(Message.WParam)));
  // The stored character is valid only during this message, and the guard clears it even if a
  // handler throws.
  TScopeGuard OnExit([&] { FCompleteKeyPress.clear(); });
  TCustomMaskEdit::WMChar(Message);
}

void TCustomDBEditVx::DropMouseMessageKeepingContextMenu(const TMessage& Message) {
  if (Message.Msg != WM_RBUTTONUP || !HandleAllocated()) return;
  // Windows makes the context menu message from the right-button release, so when that release is
  // withheld the message is sent here. It carries screen coordinates, the mouse message client
  // ones.
  const TPoint P = ClientToScreen(TPoint(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)));
  SendMessage(Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Handle()), MAKELPARAM(P.X, P.Y));
}

void TCustomDBEditVx::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CHAR:
      // A single-line native edit beeps at Enter and Tab characters, so they end here unless the
      // control wants them.
      if ((Message.WParam == 13 && !FWantReturns) || (Message.WParam == 9 && !FWantTabs) || Message.WParam == 10)
        return;
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      // A click on the button or image must not move the caret. While the edit holds the capture,
      // as in a selection dragged out of the text, messages pass, so the native control also sees
      // the release.
      if (HandleAllocated() && GetCapture() != Handle()) {
        const TPoint P(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
        if (PointInRect(ButtonRect(), P) || PointInRect(ImageRect(), P)) return;
      }
      break;
    default: break;
  }
  TCustomMaskEdit::DefaultHandler(Message);
}

void TCustomDBEditVx::CMWantSpecialKey(TMessage& Message) {
  const Word Key = static_cast<Word>(Message.WParam);
  // With the list open, Enter and Escape belong to it, and the form's default and cancel buttons
  // must not take them.
  if ((Key == VK_RETURN || Key == VK_ESCAPE) && FMRUList->DroppedDown()) {
    Message.Result = 1;
    return;
  }
  TCustomMaskEdit::CMWantSpecialKey(Message);
  // Escape is claimed only when there is typing to give up; otherwise it can still close a dialog.
  if (Key == VK_ESCAPE && Modified()) Message.Result = 1;
  if (Key == VK_RETURN && FInplaceMode) Message.Result = 1;
}

void TCustomDBEditVx::WMGetDlgCode(TMessage& Message) {
  Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
  if (FWantTabs) Message.Result |= DLGC_WANTTAB;
  if (FWantReturns) Message.Result |= DLGC_WANTALLKEYS;
  // An in-place edit takes over its holder's wish for Tab, so the key can reach the holder through
  // KeyDown.
  if (FInplaceMode && FInplaceEditHolder && (FInplaceEditHolder->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB))
    Message.Result |= DLGC_WANTTAB;
}

// ---------------------------------------------------------------- clipboard

String TCustomDBEditVx::FixClipboardText(const String& S) {
  String R = S;
  while (!R.empty() && (R.back() == '\r' || R.back() == '\n')) R.pop_back();
  // Pairs are replaced before single characters, or each pair would leave two spaces. With the
  // trailing breaks gone, a, CR LF, b, CR LF becomes "a b".
  R = StringReplace(R, "\r\n", " ", {rfReplaceAll});
  R = StringReplace(R, "\n\r", " ", {rfReplaceAll});
  R = StringReplace(R, "\n", " ", {rfReplaceAll});
  R = StringReplace(R, "\r", " ", {rfReplaceAll});
  return R;
}

void TCustomDBEditVx::WMPaste(TMessage& Message) {
  if (!EditCanModify()) return;
  // A masked edit places pasted characters itself, and one without automatic height may keep its
  // line breaks, so both take the ordinary way.
  if (IsMasked() || !AutoSize()) {
    TCustomMaskEdit::Dispatch(Message);
    return;
  }
  const String S = Clipboard()->HasFormat(CF_TEXT) || Clipboard()->HasFormat(CF_OEMTEXT) ||
                           Clipboard()->HasFormat(CF_UNICODETEXT)
                       ? ClipboardText()
                       : String();
  if (S.empty()) return;
  String F = FixClipboardText(S);
  // Text without line breaks needs no repair and is left to the native paste.
  if (F == S) {
    TCustomMaskEdit::Dispatch(Message);
    return;
  }
  std::u32string Pasted = Utf8Decode(F);
  const std::u32string Old = Utf8Decode(Text());
  const Integer SelS = SelStart(), SelL = SelLength();
  // The selected characters make room as they are replaced. With a limit of 10, 8 characters
  // present and 3 selected, 10 + 3 - 8 = 5 characters fit; the rest is cut off.
  if (MaxLength() > 0) {
    // The limit counts characters.
    Integer Room = MaxLength() + SelL - static_cast<Integer>(Old.size());
    if (Room < 0) Room = 0;
    if (static_cast<Integer>(Pasted.size()) > Room) Pasted.resize(static_cast<std::size_t>(Room));
  }
  // Both ends are held within the text, so the substring calls below cannot run past it.
  const std::size_t Start = std::min<std::size_t>(static_cast<std::size_t>(SelS), Old.size());
  const std::size_t End = std::min<std::size_t>(Start + static_cast<std::size_t>(SelL), Old.size());
  const std::u32string New = Old.substr(0, Start) + Pasted + Old.substr(End);
  // SetText posts as well, so unlike typing, this paste reaches the field at once.
  SetText(Utf8Encode(New));
  SetSelStart(static_cast<Integer>(Start + Pasted.size()));
  SetSelLength(0);
}

// ---------------------------------------------------------------- messages

void TCustomDBEditVx::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    // The caller gets a plain pointer; the edit goes on owning the link.
    case CM_GETDATALINK: Message.Result = static_cast<LRESULT>(ObjectToIntPtr(FDataLink.get())); return;
    case CM_DBEDITREFOCUSVX:
      // The message was posted, and the edit may have been hidden or disabled before it arrives.
      if (CanFocus()) SetFocus();
      return;
    case CM_EDITIMAGECHANGEDVX:
      if (HandleAllocated() && !ComponentState().Contains(csLoading)) RecreateWnd();
      return;
    case WM_PASTE: WMPaste(Message); return;
    // These can come from the context menu, where no key press has asked for edit mode, so they
    // are dropped if it is refused.
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
      if (!EditCanModify()) return;
      break;
    case WM_USER + 49:
      // The caret and the view follow the formatting rectangle just set.
      ScrollCaret();
      UpdateCaret();
      return;
    default: break;
  }
  TCustomMaskEdit::Dispatch(Message);
}

}  // namespace vx

// ---------------------------------------------------------------------------
// Published properties

#include "dbctrls/DBCtrlsVxInternal.h"

namespace vx {

VX_PUBLISHED(TDBEditVx) {
  using C = TDBEditVx;
  VX_PUBLISH_DBEDIT(C);
}

namespace {

// Forms that hold the edit family find its classes from the unit's start-up on.
struct TDBCtrlsRegistrar {
  TDBCtrlsRegistrar() {
    RegisterClasses({TDBEditVx::StaticClass(), TDBMemoVx::StaticClass(), TDBComboBoxVx::StaticClass(),
                     TDBDateTimeEditVx::StaticClass(), TDBNumberEditVx::StaticClass()});
  }
  // The list has to match the one above, so that no class registered here stays in the registry
  // after this object is gone.
  ~TDBCtrlsRegistrar() {
    UnRegisterClasses({TDBEditVx::StaticClass(), TDBMemoVx::StaticClass(), TDBComboBoxVx::StaticClass(),
                       TDBDateTimeEditVx::StaticClass(), TDBNumberEditVx::StaticClass()});
  }
};
// Its lifetime is that of the registration: the constructor runs at static initialisation, the
// destructor at shutdown.
const TDBCtrlsRegistrar DBCtrlsRegistrar;

}  // namespace

}  // namespace vx
