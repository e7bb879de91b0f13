// The lookup combo box: binding of the edited and list data sets, the key
// and its text, searching typed text in the list, keys, editing messages
// and posting the key.

#include "dbgrid/DBLookupVx.h"

#include <algorithm>

#include "platform/db/DBConsts.h"
#include "platform/db/DBTypes.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Messages.h"
#include "platform/win/Windows.h"

namespace vx {

// Keeps a key value, shows the text that a list data set holds for that key, and writes the key
// back to the edited data set or the control's own value. Both links report changes to the
// control, where UpdateDataFields and UpdateListFields resolve the fields again. Typed text runs
// the other way: LocateStr finds a list record, InternalSetKeyValue takes over its key, and
// UpdateData posts it. FKeyValue, FListActive and FKeyTextIndependent are shared by nearly all of
// this; while the last is set, calls fall through to the plain edit control. Looking up a key or a
// text moves the list's current record.
VX_IMPLEMENT_CLASS(dblookup::TDataSourceLinkVx)
VX_IMPLEMENT_CLASS(dblookup::TListSourceLinkVx)
VX_IMPLEMENT_CLASS(TLookupComboboxDropDownBoxVx)
VX_IMPLEMENT_CLASS(TCustomDBLookupComboboxVx)
VX_IMPLEMENT_CLASS(TDBLookupComboboxVx)

VX_PUBLISHED(TLookupComboboxDropDownBoxVx) {
  using B = TLookupComboboxDropDownBoxVx;
  Prop("Align", &B::Align, &B::SetAlign).Default(daLeft);
  Prop("AutoDrop", &B::AutoDrop, &B::SetAutoDrop).Default(false);
  // The default has to equal the SetRows(7) in the constructor of the box.
  Prop("Rows", &B::Rows, &B::SetRows).Default(7).ReadRange(0, MaxGridDropDownRowsVx);
  Prop("ShowTitles", &B::ShowTitles, &B::SetShowTitles).Default(false);
  Prop("Sizable", &B::Sizable, &B::SetSizable).Default(false);
  Prop("SpecRow", &B::SpecRow, &B::SetSpecRow);
  Prop("Width", &B::Width, &B::SetWidth).Default(0).ReadRange(-1, MaxGridExtentVx);
  Prop("RowHeight", &B::RowHeight, &B::SetRowHeight).Default(0).ReadRange(0, MaxGridExtentVx);
  Prop("RowLines", &B::RowLines, &B::SetRowLines).Default(0).ReadRange(0, MaxGridTextLinesVx);
}

VX_PUBLISHED(TDBLookupComboboxVx) {
  using C = TDBLookupComboboxVx;
  // The default repeats the value that the constructor of the combo box assigns; change both
  // together.
  Prop("CaseInsensitiveTextSearch", &C::CaseInsensitiveTextSearch, &C::SetCaseInsensitiveTextSearch).Default(true);
  Prop("DropDownBox", &C::DropDownBox, &C::SetDropDownBox);
  Prop("KeyField", &C::KeyField, &C::SetKeyField);
  Prop("ListField", &C::ListField, &C::SetListField);
  Prop("ListFieldIndex", &C::ListFieldIndex, &C::SetListFieldIndex).Default(0);
  Prop("ListSource", &C::ListSource, &C::SetListSource);
  Prop("Style", &C::Style, &C::SetStyle).Default(csDropDownListVx);
  Event("OnCloseUp", &C::OnCloseUp, &C::SetOnCloseUp);
  Event("OnDropDown", &C::OnDropDown, &C::SetOnDropDown);
  Event("OnDropDownBoxApplyTextFilter", &C::OnDropDownBoxApplyTextFilter, &C::SetOnDropDownBoxApplyTextFilter);
  Event("OnKeyValueChanged", &C::OnKeyValueChanged, &C::SetOnKeyValueChanged);
  Event("OnNotInList", &C::OnNotInList, &C::SetOnNotInList);
  Event("OnDropDownBoxCheckButton", &C::OnDropDownBoxCheckButton, &C::SetOnDropDownBoxCheckButton);
  Event("OnDropDownBoxDrawColumnCell", &C::OnDropDownBoxDrawColumnCell, &C::SetOnDropDownBoxDrawColumnCell);
  Event("OnDropDownBoxGetCellParams", &C::OnDropDownBoxGetCellParams, &C::SetOnDropDownBoxGetCellParams);
  Event("OnDropDownBoxSortMarkingChanged", &C::OnDropDownBoxSortMarkingChanged,
        &C::SetOnDropDownBoxSortMarkingChanged);
  Event("OnDropDownBoxTitleBtnClick", &C::OnDropDownBoxTitleBtnClick, &C::SetOnDropDownBoxTitleBtnClick);
}

namespace dblookup {

bool VarEquals(const Variant& V1, const Variant& V2) { return dblookupgrids::VarEquals(V1, V2); }

}  // namespace dblookup

// ---------------------------------------------------------------------------
// Links

namespace dblookup {

// The link is given a list of fields, because UpdateDataFields may hand it several key names
// joined by semicolons, such as "A;B".
TDataSourceLinkVx::TDataSourceLinkVx(TCustomDBLookupComboboxVx* Control) : FDBLookupControl(Control) {
  SetMultiFields(true);
}

// The inherited part runs first, so the link itself is up to date when the control resolves its
// fields through it.
void TDataSourceLinkVx::LayoutChanged() {
  TFieldDataLinkVx::LayoutChanged();
  if (FDBLookupControl) FDBLookupControl->UpdateDataFields();
}

TListSourceLinkVx::TListSourceLinkVx(TCustomDBLookupComboboxVx* Control) : FDBLookupControl(Control) {}

// A change of the active state and a change of layout both resolve the list fields from scratch,
// since the field pointers held by the control belong to the data set and may no longer be valid.
void TListSourceLinkVx::ActiveChanged() {
  if (FDBLookupControl) FDBLookupControl->UpdateListFields();
}

void TListSourceLinkVx::LayoutChanged() {
  if (FDBLookupControl) FDBLookupControl->UpdateListFields();
}

void TListSourceLinkVx::DataSetChanged() {
  if (FDBLookupControl) FDBLookupControl->ListLinkDataChanged();
}

}  // namespace dblookup

TLookupComboboxDropDownBoxVx::TLookupComboboxDropDownBoxVx(TPersistent* Owner) : TColumnDropDownBoxVx(Owner) {
  SetRows(7);
}

// ---------------------------------------------------------------------------
// Construction

TCustomDBLookupComboboxVx::TCustomDBLookupComboboxVx(TComponent* AOwner) : TCustomDBEditVx(AOwner) {
  // Used only in lookup mode: SetLookupMode points it at the lookup data set of the edited field,
  // and FullListSource then returns it in place of FListSource.
  FLookupSource = new TDataSource(this);
  FListLink = std::make_unique<dblookup::TListSourceLinkVx>(this);
  FListFields = std::make_unique<TFieldListVx>();
  FKeyValue = Null();
  FDropDownBox = std::make_unique<TLookupComboboxDropDownBoxVx>(this);
  FDropDownBox->SpecRow()->SetOnChanged([this](TObject* Sender) { SpecRowChanged(Sender); });
  FDataList = new TPopupLookupDataGridBoxVx(this);
  FDataList->SetVisible(false);
  FDataList->SetCtl3D(true);
  FDataList->SetOnMouseCloseUp([this](TObject* Sender, bool Accept) { ListMouseCloseUp(Sender, Accept); });
  FDataList->InnerDataGrid()->SetOnUserKeyValueChange([](TObject*) {});
  FDataList->SetName("DropDownBox");
  FDataList->SetAxisBarOwner(FDropDownBox.get());
  FDataList->SetOptions(TDBLookupGridVxOptions{dlgColLinesVx});
  // Nothing is bound yet, so the control starts as a plain edit; UpdateKeyTextIndependent works
  // the state out again once a source or field name is set.
  FKeyTextIndependent = true;
  FCaseInsensitiveTextSearch = true;
  // The link of the key fields and the list's drop-down button, made last:
  // the button's state asks for the list.
  RecreateFactoryParts();
}

TCustomDBLookupComboboxVx::~TCustomDBLookupComboboxVx() {
  // Set before anything is detached: the steps below can report changes back to the control, and
  // UpdateDataFields, UpdateListFields, UpdateListLinkDataSource and DataChanged return at once
  // while it is set.
  FDestroying = true;
  FSearchFilterHook.Unhook();
  static_cast<dblookup::TDataSourceLinkVx*>(FDataLink.get())->ClearControl();
  FListLink->ClearControl();
  FListLink->SetDataSource(nullptr);
  if (FListSource) FListSource->RemoveFreeNotification(this);
  FListSource = nullptr;
  if (TDataSource* S = FDropDownBox->ListSource()) S->RemoveFreeNotification(this);
  // The list box gets its handlers and sources removed here because the handler installed in the
  // constructor captures this control.
  FDataList->SetAxisBarOwner(nullptr);
  FDataList->SetOnMouseCloseUp(nullptr);
  FDataList->SetOnColumnMoved(nullptr);
  FDataList->SetListSource(nullptr);
  SetDataSource(nullptr);
}

dblookup::TDataSourceLinkVx* TCustomDBLookupComboboxVx::LookupDataLink() const {
  return static_cast<dblookup::TDataSourceLinkVx*>(FDataLink.get());
}

TDataSet* TCustomDBLookupComboboxVx::ListDataSet() const {
  TDataSource* S = FListLink->DataSource();
  return S ? S->DataSet() : nullptr;
}

// With several key fields, such as "A;B", the result is a variant array with one element per
// field, the same shape FKeyValue has. There must be a list data set; callers check that first.
Variant TCustomDBLookupComboboxVx::CurrentListKey() const { return ListDataSet()->FieldValues(FKeyFieldName); }

String TCustomDBLookupComboboxVx::GetDisplayText(TField* Field) {
  if (!Field) return String();
  // In the VCL the display text of a memo field is a placeholder, not its content, so the content
  // is read directly.
  if (Field->DataType() == ftMemo || Field->DataType() == ftWideMemo) return Field->AsString();
  return Field->DisplayText();
}

// Goes straight to the base class. The InternalSetText of this class searches the list and can
// change the key, which must not happen when the text is only being brought in line with a known
// key.
void TCustomDBLookupComboboxVx::SetOwnText(const String& Value) { TCustomDBEditVx::InternalSetText(Value); }

bool TCustomDBLookupComboboxVx::SafeLocate(TDataSet* DataSet, const String& Fields, const Variant& Values,
                                           TLocateOptions Options) {
  return dblookupgrids::LocateOrNotFound(DataSet, Fields, Values, Options);
}

// ---------------------------------------------------------------------------
// Properties

void TCustomDBLookupComboboxVx::SetDataField(const String& Value) {
  if (Value == FDataFieldName) return;
  FDataFieldName = Value;
  UpdateDataFields();
}

void TCustomDBLookupComboboxVx::SetDataSource(TDataSource* Value) {
  TCustomDBEditVx::SetDataSource(Value);
  if (!FDestroying) UpdateDataFields();
}

void TCustomDBLookupComboboxVx::SetKeyField(const String& Value) {
  // In lookup mode the key field and the list source come from the lookup field itself, so setting
  // them by hand raises an error.
  CheckNotLookup();
  if (Value == FKeyFieldName) return;
  FKeyFieldName = Value;
  UpdateListFields();
}

void TCustomDBLookupComboboxVx::SetListField(const String& Value) {
  if (Value == FListFieldName) return;
  FListFieldName = Value;
  UpdateListFields();
}

void TCustomDBLookupComboboxVx::SetListSource(TDataSource* Value) {
  CheckNotLookup();
  if (Value == FListSource) return;
  if (FListSource) FListSource->RemoveFreeNotification(this);
  FListSource = Value;
  // The free notification lets Notification clear FListSource when the source is destroyed before
  // this control.
  if (Value) Value->FreeNotification(this);
  UpdateListLinkDataSource();
  UpdateKeyTextIndependent();
}

void TCustomDBLookupComboboxVx::SetStyle(TDBLookupComboboxVxStyle Value) {
  FStyle = Value;
  UpdateControlReadOnly();
}

void TCustomDBLookupComboboxVx::SetDropDownBoxListSource(TDataSource* ListSource) {
  // Only registers for the notice of destruction; Notification then takes the source out of the
  // drop-down box and chooses the list source again.
  if (ListSource) ListSource->FreeNotification(this);
}

void TCustomDBLookupComboboxVx::CheckNotCircular() {
  TDataSet* List = ListDataSet();
  TDataSource* Edit = TCustomDBEditVx::GetDataSource();
  if (!FListLink->Active() || !List || !Edit) return;
  // Writing the key into the list itself, or into a master of it, would move the list under the control.
  if (Edit->DataSet() == List || List->IsLinkedTo(Edit)) DatabaseError(SCircularDataLink, this);
}

void TCustomDBLookupComboboxVx::CheckNotLookup() {
  if (FLookupMode) DatabaseError(SPropDefByLookup, this);
}

// True only while the data source, data field, list source, list field and key field are all
// unset. One of them is enough to turn the control from a plain edit into a lookup. The lock lets
// ClearDataProps pass through half-cleared states without this being worked out for each.
void TCustomDBLookupComboboxVx::UpdateKeyTextIndependent() {
  if (FLockUpdateKeyTextIndependent) return;
  FKeyTextIndependent = !TCustomDBEditVx::GetDataSource() && FDataFieldName.empty() && !FListSource &&
                        FListFieldName.empty() && FKeyFieldName.empty();
}

void TCustomDBLookupComboboxVx::ClearDataProps() {
  FKeyTextIndependent = true;
  {
    TScopedFlag LockUpdateKeyTextIndependent(FLockUpdateKeyTextIndependent);
    SetDataSource(nullptr);
    SetDataField(String());
    // SetKeyField and SetListSource raise an error in lookup mode, so the flag has to be down
    // before they are called.
    FLookupMode = false;
    SetKeyField(String());
    SetListField(String());
    SetListSource(nullptr);
  }
  UpdateKeyTextIndependent();
}

// ---------------------------------------------------------------------------
// Edited side

void TCustomDBLookupComboboxVx::ActiveChanged() {
  TCustomDBEditVx::ActiveChanged();
  if (!FDestroying) UpdateDataFields();
}

// Resolves the edited fields and the master fields, which are the ones that hold the key. For a
// lookup field whose KeyFields is "A;B" the master fields are A and B and FMasterFieldNames
// becomes "A;B"; for other fields they are the data fields themselves. With a closed data set or
// no field name all three lists stay empty.
void TCustomDBLookupComboboxVx::UpdateDataFields() {
  // Giving the link a new field name or resetting it can lead back here through LayoutChanged or
  // ActiveChanged; the flag ends that recursion.
  if (FDataFieldsUpdating || FDestroying) return;
  TScopedFlag Scope(FDataFieldsUpdating);
  FDataFields.clear();
  FMasterFields.clear();
  FMasterFieldNames.clear();
  TDataSet* Edited = FDataLink->DataSet();
  if (Edited && Edited->Active() && !FDataFieldName.empty()) {
    CheckNotCircular();
    FDataFields = GetFieldsProperty(Edited, this, FDataFieldName);
    if (FDataFields.size() == 1 && FDataFields[0]->FieldKind() == fkLookup)
      FMasterFields = GetFieldsProperty(Edited, this, FDataFields[0]->KeyFields());
    else
      FMasterFields = FDataFields;
    for (TField* F : FMasterFields) FMasterFieldNames += (FMasterFieldNames.empty() ? "" : ";") + F->FieldName();
  }
  // Has to follow the filling of FDataFields, because SetLookupMode reads the first entry when the
  // mode is switched on.
  SetLookupMode(FDataFields.size() == 1 && FDataFields[0]->FieldKind() == fkLookup);
  // The link reads and writes the key fields, not the lookup field.
  FDataLink->SetFieldName(FMasterFieldNames.empty() ? FDataFieldName : FMasterFieldNames);
  UpdateKeyTextIndependent();
  UpdateControlReadOnly();
  UpdateEditButtonControlsState();
  if (!FKeyTextIndependent) FDataLink->Reset();
}

void TCustomDBLookupComboboxVx::SetLookupMode(bool Value) {
  if (FLookupMode == Value) return;
  if (Value) {
    TField* F = FDataFields[0];
    FMasterFields = GetFieldsProperty(F->DataSet(), this, F->KeyFields());
    FLookupSource->SetDataSet(F->LookupDataSet());
    // Assigned directly, since SetKeyField is meant for the user's setting and refuses to work in
    // lookup mode.
    FKeyFieldName = F->LookupKeyFields();
    // The flag goes up before the link is pointed at its source, because FullListSource picks the
    // source by this flag.
    FLookupMode = true;
    UpdateListLinkDataSource();
  } else {
    FListLink->SetDataSource(nullptr);
    FLookupMode = false;
    FKeyFieldName.clear();
    FLookupSource->SetDataSet(nullptr);
    FMasterFields = FDataFields;
  }
}

// ---------------------------------------------------------------------------
// List side

TDataSource* TCustomDBLookupComboboxVx::FullListSource() const { return FLookupMode ? FLookupSource : FListSource; }

// A list source set on the drop-down box replaces the normal one only at run time and only while
// the control has the focus. The answer therefore changes with the focus, and SetFocused has to
// apply it to the link again.
TDataSource* TCustomDBLookupComboboxVx::UsedListSource() const {
  TDataSource* Own = FDropDownBox->ListSource();
  if (FFocused && Own && !ComponentState().Contains(csDesigning)) return Own;
  return FullListSource();
}

void TCustomDBLookupComboboxVx::UpdateListLinkDataSource() {
  if (!FDestroying) FListLink->SetDataSource(UsedListSource());
}

bool TCustomDBLookupComboboxVx::SpecListMode() {
  TDataSource* S = UsedListSource();
  return S && S == FDropDownBox->ListSource();
}

// Moves the current record of the given source to the key. A null key, a closed data set or a key
// of the wrong shape counts as not found and leaves the record where it was.
bool TCustomDBLookupComboboxVx::LocateDataSourceKey(TDataSource* Source) {
  TDataSet* DS = Source ? Source->DataSet() : nullptr;
  if (!DS || VarIsNull(FKeyValue) || !DS->Active() || !CompatibleVarValue(FKeyFields, FKeyValue)) return false;
  return SafeLocate(DS, FKeyFieldName, FKeyValue, TLocateOptions());
}

void TCustomDBLookupComboboxVx::UpdateListFields() {
  // While the list is open its fields are left as they are.
  if (FListVisible || FDestroying) return;
  // Cleared before the fields are resolved: if a name is wrong and an exception leaves this
  // method, the control stays inactive and does not work with old field pointers.
  FListActive = false;
  FListField = nullptr;
  FListFields->Clear();
  UpdateEditButtonControlsState();
  if (FListLink->Active() && !FKeyFieldName.empty()) {
    CheckNotCircular();
    TDataSet* List = ListDataSet();
    FKeyFields = GetFieldsProperty(List, this, FKeyFieldName);
    FListField = dblookupgrids::ResolveLookupListFields(this, List, FListFieldName, FKeyFields,
                                                        FLookupMode ? FDataFields[0] : nullptr, FListFieldIndex,
                                                        FListFields.get());
    FListActive = FListField != nullptr;
  }
  UpdateKeyTextIndependent();
  UpdateControlReadOnly();
  UpdateEditButtonControlsState();
  if (!FKeyTextIndependent && !ComponentState().Contains(csDestroying)) {
    // Showing the text again is not an edit by the user, so both modified states are saved here
    // and put back after the text is set.
    const bool Mod = Modified();
    const bool LinkMod = FDataLink->IsModified();
    if (FListActive)
      SetOwnText(TextOfKey(false));
    else
      SetOwnText(ComponentState().Contains(csDesigning) ? Name() : String());
    SetModified(Mod);
    FDataLink->SetModified(LinkMod);
  }
  Invalidate();
}

// A key of several fields must be an array with one element per field. For two fields, bounds 0 to
// 1 give 1 - 0 = 2 - 1 and pass, while bounds 0 to 2 give 2 and fail. With one key field or none
// every value passes.
bool TCustomDBLookupComboboxVx::CompatibleVarValue(const TFieldsArrVx& KeyFields, const Variant& Value) {
  if (KeyFields.size() <= 1) return true;
  return VarIsArray(Value) &&
         VarArrayHighBound(Value, 1) - VarArrayLowBound(Value, 1) == static_cast<Integer>(KeyFields.size()) - 1;
}

// Moves the list to the record of FKeyValue and tells whether it exists. The callers that then
// read FListField or step through the list depend on that move.
bool TCustomDBLookupComboboxVx::LocateKey() {
  // Marks the record changes in this scope as made by the control itself. It is a counter because
  // such scopes nest, for example when LocateStr calls this method.
  TScopedCount<Integer> ListChanging(FInrenalListDataChanging);
  TDataSet* List = ListDataSet();
  if (!List || !List->Active() || FKeyFieldName.empty() || VarIsNull(FKeyValue) ||
      !CompatibleVarValue(FKeyFields, FKeyValue))
    return false;
  // Moving the list can run event handlers that change FKeyValue, so a copy is searched for and
  // restored on success.
  const Variant Saved = FKeyValue;
  const bool Result = SafeLocate(List, FKeyFieldName, Saved, TLocateOptions());
  if (Result) FKeyValue = Saved;
  return Result;
}

// The special row stands for the key when it holds that key, or when it is set to show for keys
// the list does not have. The second test is the only one here that searches the list, and so
// moves its record.
bool TCustomDBLookupComboboxVx::SpecRowStandsForKey() {
  TSpecRowVx* S = FDropDownBox->SpecRow();
  if (!S->Visible()) return false;
  return S->LocateKey(FKeyValue) || (S->ShowIfNotInKeyList() && !LocateKey());
}

// Chooses the text for the current key: first the full list while the drop-down box uses a source
// of its own, then the special row, then the list record. If none applies the text is empty. With
// KeepFoundText a key found in the list leaves the text already shown, which is what DataChanged
// asks for.
String TCustomDBLookupComboboxVx::TextOfKey(bool KeepFoundText) {
  // The box's own source need not contain the current key, so the full source is asked first.
  if (FFocused && SpecListMode() && LocateDataSourceKey(FullListSource()))
    return GetDisplayText(FullListSource()->DataSet()->FindField(FListField->FieldName()));
  TSpecRowVx* S = FDropDownBox->SpecRow();
  // Remembers that the list was already searched for the special row, so that LocateKey is not run
  // twice.
  bool Tried = false;
  bool Found = false;
  if (S->Visible()) {
    if (S->LocateKey(FKeyValue)) return S->GetCellText(FListFieldIndex);
    if (S->ShowIfNotInKeyList()) {
      Found = LocateKey();
      Tried = true;
      if (!Found) return S->GetCellText(FListFieldIndex);
    }
  }
  if (!Tried) Found = LocateKey();
  if (!Found) return String();
  return KeepFoundText ? Text() : GetDisplayText(FListField);
}

void TCustomDBLookupComboboxVx::ResetDisplayText() {
  if (!FListActive) {
    SetOwnText(ComponentState().Contains(csDesigning) ? Name() : String());
    return;
  }
  if (!LocateKey() || FDropDownBox->SpecRow()->LocateKey(FKeyValue))
    SetOwnText(String());
  else
    SetOwnText(GetDisplayText(FListField));
}

// ---------------------------------------------------------------------------
// The key

void TCustomDBLookupComboboxVx::InternalSetKeyValue(const Variant& Value) {
  // An equal key stops here: nothing is marked as modified and OnKeyValueChanged does not fire.
  if (dblookup::VarEquals(FKeyValue, Value)) return;
  FKeyValue = Value;
  KeyValueChanged();
}

// Marks the link and the control as modified and then brings the text, the open list and the
// selection in line with the new key. If the key is not in the list, or the special row holds it,
// the text is left alone and the caller has to set it.
void TCustomDBLookupComboboxVx::KeyValueChanged() {
  FDataLink->Modified();
  SetModified(true);
  if (!FKeyTextIndependent) {
    if (FListActive) {
      if (LocateKey() && !FDropDownBox->SpecRow()->LocateKey(FKeyValue)) SetOwnText(GetDisplayText(FListField));
    } else if (ComponentState().Contains(csDesigning)) {
      SetOwnText(Name());
    }
  }
  if (FListVisible) FDataList->SetKeyValue(FKeyValue);
  if (FStyle == csDropDownListVx && HandleAllocated()) SelectAll();
  if (FOnKeyValueChanged) FOnKeyValueChanged(this);
}

// Takes the value from the edited side. The key comes from the master fields if there are any,
// otherwise from the value stored in the link; when neither applies it becomes null.
void TCustomDBLookupComboboxVx::DataChanged() {
  if (FDestroying || ComponentState().Contains(csDestroying)) return;
  if (FKeyTextIndependent) {
    TCustomDBEditVx::DataChanged();
    return;
  }
  // UpdateData may have stored typed text in place of a key. Such a value is shown as text and
  // searched in the list, not taken as a key.
  if (IsDataIndepended() && LookupDataLink()->DataIndependentValueAsText()) {
    SetOwnText(DBCtrlsVx::VarToStr(FDataLink->DataIndependentValue));
    LocateStr(Text(), false);
  } else {
    Variant Key = Null();
    TDataSet* Edited = FDataLink->DataSet();
    if (Edited && Edited->Active() && !FMasterFields.empty())
      Key = Edited->FieldValues(FMasterFieldNames);
    else if (IsDataIndepended())
      Key = FDataLink->DataIndependentValue;
    InternalSetKeyValue(Key);
    if (FListActive) SetOwnText(TextOfKey(true));
  }
  // InternalSetKeyValue marks the control as modified, but a value that was just read is no change
  // by the user.
  SetModified(false);
}

// Without master fields the key is taken over and posted at once; if posting fails, the link is
// reset and the exception passes on. With master fields the key is written to the record instead,
// and reaches the control through the data link.
void TCustomDBLookupComboboxVx::SelectKeyValue(const Variant& Value) {
  if (FMasterFields.empty()) {
    InternalSetKeyValue(Value);
    // Keeps a key selected during a running post from starting a second one.
    if (!FDataPosting) {
      try {
        UpdateData();
      } catch (...) {
        FDataLink->Reset();
        throw;
      }
    }
  } else if (FDataLink->Edit()) {
    FDataLink->DataSet()->SetFieldValues(FMasterFieldNames, Value);
  }
  if (FListActive && !LocateKey() && !SpecRowStandsForKey()) SetOwnText(String());
}

void TCustomDBLookupComboboxVx::Clear() {
  // With the focus, clearing is an edit in progress and is posted later by UpdateData; without it,
  // the null key is written right away.
  if (Focused()) {
    InternalSetKeyValue(Null());
    SetOwnText(String());
  } else {
    SelectKeyValue(Null());
  }
}

Variant TCustomDBLookupComboboxVx::GetVariantValue() {
  return FKeyTextIndependent ? TCustomDBEditVx::GetVariantValue() : FKeyValue;
}

void TCustomDBLookupComboboxVx::InternalSetValue(const Variant& AValue) {
  if (FKeyTextIndependent)
    TCustomDBEditVx::InternalSetValue(AValue);
  else
    InternalSetKeyValue(AValue);
}

void TCustomDBLookupComboboxVx::InternalSetText(const String& AText) {
  if (FKeyTextIndependent) {
    TCustomDBEditVx::InternalSetText(AText);
    return;
  }
  // In csDropDownVx the text is shown even if the list does not have it; LocateStr then sets the
  // key to null. In csDropDownListVx the text changes only if it is found.
  if (FStyle == csDropDownVx) SetOwnText(AText);
  LocateStr(AText, false);
}

// With Edit set this is more than a question: it also tries to put the edited data set into edit
// mode, and with master fields the answer is whether that worked. Pass false to ask without that
// effect.
bool TCustomDBLookupComboboxVx::CanModify(bool Edit) {
  bool Result = (FKeyTextIndependent || FListActive) && !ReadOnly() &&
                (!TCustomDBEditVx::GetDataSource() || (!FMasterFields.empty() && FieldsCanModify(FMasterFields)));
  if (Edit && Result) {
    if (!FMasterFields.empty())
      Result = FDataLink->Edit();
    else if (IsDataIndepended())
      FDataLink->Edit();
  }
  return Result;
}

void TCustomDBLookupComboboxVx::UpdateControlReadOnly() {
  if (FKeyTextIndependent) {
    TCustomDBEditVx::UpdateControlReadOnly();
    return;
  }
  // In csDropDownListVx all typing goes through the search, never into the window.
  SetControlReadOnly(!(FStyle == csDropDownVx && !ReadOnly() && FDataLink->Editing()));
}

void TCustomDBLookupComboboxVx::SetFocused(bool Value) {
  if (FFocused == Value) return;
  TCustomDBEditVx::SetFocused(Value);
  // Has to follow the inherited call, since UsedListSource looks at FFocused to choose between the
  // two sources.
  UpdateListLinkDataSource();
}

// Posting: the key goes into the master fields (or the control's own value);
// an unbound csDropDownVx control keeps typed text that is not in the list.
void TCustomDBLookupComboboxVx::UpdateData() {
  if (FKeyTextIndependent) {
    TCustomDBEditVx::UpdateData();
    return;
  }
  TScopedCount<Integer> ListChanging(FInrenalListDataChanging);
  // Gives the handler the text that is not in the list. It can add a record and set Recheck, in
  // which case the search is repeated and the key of the record found becomes the control's key.
  if (FListActive && FOnNotInList) {
    TDataSet* List = ListDataSet();
    const String T = Text();
    const TLocateOptions O{loCaseInsensitive};
    if (!SafeLocate(List, FListField->FieldName(), Variant(T), O)) {
      bool Recheck = false;
      FOnNotInList(this, T, Recheck);
      if (Recheck && SafeLocate(List, FListField->FieldName(), Variant(T), O)) InternalSetKeyValue(CurrentListKey());
    }
  }
  if (Focused()) ValidateEdit();
  // When the event has done the posting, nothing is written to the link here.
  if (PostDataEvent()) {
    SetModified(false);
    return;
  }
  dblookup::TDataSourceLinkVx* L = LookupDataLink();
  // Typed text is posted in place of the key only in an unbound csDropDownVx control with an
  // active list, no visible special row and a key that is not found. If "Oslo" is typed and the
  // list lacks it, "Oslo" itself is stored.
  const bool TypedText = IsDataIndepended() && FListActive && FStyle == csDropDownVx && !Text().empty() &&
                         !FDropDownBox->SpecRow()->Visible() && !LocateKey();
  // The flag is set before the value, because DataChanged reads it to tell whether the stored
  // value is text or a key.
  L->SetDataIndependentValueAsText(TypedText);
  FDataLink->SetValue(TypedText ? Variant(Text()) : FKeyValue);
  SetModified(false);
}

// ---------------------------------------------------------------------------
// Searching typed text

bool TCustomDBLookupComboboxVx::ListFieldSearchable() const {
  // Accepts only stored and internally calculated fields; for a calculated or lookup list field
  // ProcessSearchStr gives up before it touches the key or the text.
  return FListField && (FListField->FieldKind() == fkData || FListField->FieldKind() == fkInternalCalc);
}

// Positions count characters, not UTF-8 bytes. For "London" and From = 2 the selection starts at 2
// and is 4 long, covering "ndon". A value past the end is cut to the length and gives an empty
// selection.
void TCustomDBLookupComboboxVx::SelectTail(Integer From) {
  const Integer Len = Utf8Length(Text());
  From = std::clamp<Integer>(From, 0, Len);
  SetSelStart(From);
  SetSelLength(Len - From);
}

// Only a text that cannot be compared with the list field counts as not
// found; any other failure of the list passes on and leaves the key alone.
bool TCustomDBLookupComboboxVx::LocateStr(const String& S, bool Partial) {
  TScopedCount<Integer> ListChanging(FInrenalListDataChanging);
  // CanModify(true) starts editing before the search, so that a key found below can be taken over.
  if (!FListActive || !CanModify(true)) return false;
  TLocateOptions O;
  if (Partial) O.Include(loPartialKey);
  // If the key's record already shows exactly this text, nothing is searched and both key and
  // selection stay as they are.
  if (!Partial && LocateKey() && GetDisplayText(FListField) == S && Text() == S) return true;
  TDataSet* List = ListDataSet();
  // The exact spelling goes first, so with "abc" and "ABC" in the list, typing "abc" finds its own
  // record. Case is ignored only if that fails.
  bool Found = SafeLocate(List, FListField->FieldName(), Variant(S), O);
  if (!Found && FCaseInsensitiveTextSearch) {
    O.Include(loCaseInsensitive);
    Found = SafeLocate(List, FListField->FieldName(), Variant(S), O);
  }
  if (!Found) {
    // Typed text may stay in this style, so the old key must not remain beside a text it does not
    // belong to. In csDropDownListVx the key and its text both stay.
    if (FStyle == csDropDownVx) InternalSetKeyValue(Null());
    return false;
  }
  // The text is replaced in steps; OnChange fires once at the end.
  FTextBeenChanged = false;
  {
    TScopedFlag Hook(FHookingChange);
    InternalSetKeyValue(CurrentListKey());
    if (FListVisible) FDataList->SetKeyValue(FKeyValue);
    SetOwnText(GetDisplayText(FListField));
    // Selects the part that was added. Typing "Lo" and finding "London" leaves "ndon" selected, so
    // the next character typed replaces it.
    SelectTail(Utf8Length(S));
  }
  if (FTextBeenChanged) TCustomDBEditVx::Change();
  return true;
}

void TCustomDBLookupComboboxVx::Change() {
  // While LocateStr replaces the text, a change is only noted here; LocateStr reports it once
  // after the flag is down.
  if (FHookingChange) {
    FTextBeenChanged = true;
    return;
  }
  TCustomDBEditVx::Change();
}

// Searches for the text before the caret followed by S. An S of "\b" widens the selection instead,
// and an empty S searches for what already stands in the window, as WMChar needs it. The result
// tells whether a prefix was settled.
bool TCustomDBLookupComboboxVx::ProcessSearchStr(const String& S) {
  if (!ListFieldSearchable() || !CanModify(true)) return false;
  const bool Filtering = AutoFilterActive();
  if (Filtering) {
    StartDropDownBoxListSourceFilter();
    // The filter is emptied before the search, so a record that the previous prefix had filtered
    // out can be found; the new prefix is applied at the end.
    RefilterDropDownBoxListSource(String());
  }
  bool Found = false;
  String Prefix;
  // Ends the filter change on each way out, also when the search throws.
  TScopeGuard Cleanup([&] { if (Filtering) StopDropDownBoxListSourceFilter(); });
  const std::u32string Whole = Utf8Decode(Text());
  const Integer Len = static_cast<Integer>(Whole.size());
  if (S == "\b") {
    // Backspace widens the selection to the left instead of deleting.
    const Integer Start = SelLength() >= Len ? std::max<Integer>(Len - 1, 0) : std::max<Integer>(SelStart() - 1, 0);
    SetSelStart(Start);
    SetSelLength(Len - Start);
    Prefix = Utf8Encode(Whole.substr(0, static_cast<std::size_t>(Start)));
    Found = true;
  } else {
    const auto Caret = static_cast<std::size_t>(std::clamp<Integer>(SelStart(), 0, Len));
    // The selected tail is left out: "London" with the caret at 2 and S = "n" gives the prefix
    // "Lon".
    Prefix = Utf8Encode(Whole.substr(0, Caret)) + S;
    Found = LocateStr(Prefix, true);
  }
  if (Filtering) {
    const std::u32string Now = Utf8Decode(Text());
    const auto Caret = static_cast<std::size_t>(std::clamp<Integer>(SelStart(), 0, Integer(Now.size())));
    // If nothing was found, the rejected input is not used for the filter, only the text that now
    // stands before the caret.
    RefilterDropDownBoxListSource(Found ? Prefix : Utf8Encode(Now.substr(0, Caret)));
  }
  return Found;
}

void TCustomDBLookupComboboxVx::SelectNextValue(bool Prior) {
  TScopedCount<Integer> ListChanging(FInrenalListDataChanging);
  if (!CanModify(true) || !FListLink->Active()) return;
  TDataSet* List = ListDataSet();
  // The list may stand on some other record, so it is moved to the key before stepping. An unknown
  // or null key starts at the first record. Stepping past either end stays on the last or first
  // record, and the equal key then changes nothing.
  if (LocateKey()) {
    if (Prior)
      List->Prior();
    else
      List->Next();
  } else {
    List->First();
  }
  InternalSetKeyValue(CurrentListKey());
  if (Focused()) SelectAll();
}

void TCustomDBLookupComboboxVx::SelectAll() { TCustomDBEditVx::SelectAll(); }

// ---------------------------------------------------------------------------
// Other rules

bool TCustomDBLookupComboboxVx::ButtonEnabled() {
  // Without an active list the button still works if a click or press handler is assigned.
  return TCustomDBEditVx::ButtonEnabled() && (FListActive || OnButtonClick() || OnButtonDown());
}

// LookupDataLink and the destructor cast the link to this type without a check, so an override has
// to return this class or one derived from it.
TFieldDataLinkVx* TCustomDBLookupComboboxVx::CreateDataLink() { return new dblookup::TDataSourceLinkVx(this); }

TEditButtonVx* TCustomDBLookupComboboxVx::CreateEditButton() {
  return new TVisibleEditButtonVx(static_cast<TWinControl*>(this));
}

TAlignment TCustomDBLookupComboboxVx::DefaultAlignment() {
  return FKeyTextIndependent ? TCustomDBEditVx::DefaultAlignment() : taLeftJustify;
}

bool TCustomDBLookupComboboxVx::IsValidChar(Char InputChar) {
  // Typed characters are compared with the list field, so that field judges them, not the key
  // field: a numeric key must not keep letters from being typed.
  if (FListActive && FListField) return FListField->IsValidChar(InputChar);
  return TCustomDBEditVx::IsValidChar(InputChar);
}

bool TCustomDBLookupComboboxVx::UseRightToLeftAlignment() const {
  return DBUseRightToLeftAlignment(const_cast<TCustomDBLookupComboboxVx*>(this), FListField);
}

String TCustomDBLookupComboboxVx::GetDisplayTextForPaintCopy() {
  if (ComponentState().Contains(csDesigning) && !FDataLink->Active()) return Name();
  // A paint copy draws a record other than the one the control holds. The text is fetched with
  // Lookup, which leaves the list's current record and FKeyValue alone.
  if (ControlState().Contains(csPaintCopy) && !FDataFieldName.empty() && FListLink->Active() && FListField) {
    TDataSet* Edited = FDataLink->DataSet();
    if (!Edited || FMasterFields.empty()) return String();
    const Variant V = ListDataSet()->Lookup(FKeyFieldName, Edited->FieldValues(FMasterFieldNames),
                                            FListField->FieldName());
    return VarIsNull(V) || VarIsEmpty(V) ? String() : DBCtrlsVx::VarToStr(V);
  }
  return EditText();
}

Integer TCustomDBLookupComboboxVx::GetListFieldsWidth() {
  TCanvas C;
  HDC DC = GetDC(nullptr);
  C.SetHandle(DC);
  C.Font()->Assign(Font());
  TEXTMETRIC TM{};
  GetTextMetrics(DC, &TM);
  const Integer Digit = C.TextWidth("0") - TM.tmOverhang;
  // The canvas lets go of the device context before it is released below.
  C.SetHandle(nullptr);
  ReleaseDC(nullptr, DC);
  Integer W = 0;
  for (Integer I = 0; I < FListFields->Count(); ++I)
    W += FListFields->Items(I)->DisplayWidth() * Digit + TM.tmOverhang + 4;
  return W;
}

void TCustomDBLookupComboboxVx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomDBEditVx::Notification(AComponent, Operation);
  if (Operation != opRemove || FDestroying) return;
  // The tests do not exclude each other, because one component can be the list source of both the
  // control and the drop-down box.
  if (AComponent == FListSource) {
    FListSource = nullptr;
    UpdateListLinkDataSource();
  }
  if (FDropDownBox && AComponent == FDropDownBox->ListSource()) {
    FDropDownBox->SetListSource(nullptr);
    if (!ComponentState().Contains(csDestroying)) {
      UpdateListLinkDataSource();
      FDataLink->Reset();
    }
  }
  if (AComponent == FDataList) FDataList = nullptr;
}

void TCustomDBLookupComboboxVx::Loaded() {
  TCustomDBEditVx::Loaded();
  // The special row is handed to the list again once all its properties have been read.
  FDataList->SetSpecRow(FDropDownBox->SpecRow());
}

void TCustomDBLookupComboboxVx::SpecRowChanged(TObject*) {
  if (!FDataList || FDestroying) return;
  FDataList->SetSpecRow(FDropDownBox->SpecRow());
  if (ComponentState().Contains(csLoading)) return;
  // The special row may now stand for the key, or no longer do so, so the key is read again before
  // UpdateListFields works out the text.
  DataChanged();
  UpdateListFields();
}

// ---------------------------------------------------------------------------
// Keys

void TCustomDBLookupComboboxVx::KeyDown(Word& Key, TShiftState Shift) {
  // Escape on an open list only closes it (in KeyPress).
  if (Key == VK_ESCAPE && FListVisible) return;
  TCustomDBEditVx::KeyDown(Key, Shift);
  // A key of 0 means the inherited handling already used it up.
  if (Key == 0 || FKeyTextIndependent) return;
  TSpecRowVx* Spec = FDropDownBox->SpecRow();
  if (FListActive && Spec->Visible() && Spec->ShortCut() != 0 && ShortCut(Key, Shift) == Spec->ShortCut()) {
    InternalSetKeyValue(Spec->Value());
    // KeyValueChanged does not set the text for a key held by the special row, so it is set here.
    SetOwnText(Spec->GetCellText(FListFieldIndex));
    SelectAll();
    Key = 0;
    return;
  }
  // With a closed list the arrows step through the values; with an open one they go to the grid
  // below.
  if ((Key == VK_UP || Key == VK_DOWN) && FListActive && !FListVisible && CanModify(true)) {
    SelectNextValue(Key == VK_UP);
    Key = 0;
    return;
  }
  // Home and End reach the grid only together with Ctrl; alone they stay with the edit and move
  // the caret.
  if (FListVisible && (Key == VK_CONTROL || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN ||
                       ((Key == VK_HOME || Key == VK_END) && Shift.Contains(ssCtrl)))) {
    GetLookupGridControl()->KeyDown(Key, Shift);
    Key = 0;
    return;
  }
  if (Key == VK_DELETE && CanModify(true)) {
    const bool All = SelStart() == 0 && SelLength() >= Utf8Length(Text());
    if (FStyle == csDropDownListVx) {
      const bool Required = std::any_of(FMasterFields.begin(), FMasterFields.end(),
                                        [](TField* F) { return F->Required(); });
      // A required key goes only when the user selected all of its text.
      if (!Required || (All && !FMasterFields.empty())) {
        InternalSetKeyValue(Null());
        SetOwnText(String());
      }
      Key = 0;
    }
    if (All && AutoFilterActive()) RefilterDropDownBoxListSource(String());
  }
}

void TCustomDBLookupComboboxVx::KeyUp(Word& Key, TShiftState Shift) {
  TCustomDBEditVx::KeyUp(Key, Shift);
  // The grid was given the press of Ctrl in KeyDown, so it also gets the release.
  if (FListVisible && Key == VK_CONTROL) GetLookupGridControl()->KeyUp(Key, Shift);
}

void TCustomDBLookupComboboxVx::KeyPress(Char& Key) {
  // Enter closes the list and takes the chosen record, Escape closes it without. The key is then
  // used up.
  if (FListVisible && (Key == 13 || Key == 27)) {
    CloseUp(Key == 13);
    Key = 0;
    return;
  }
  TCustomDBEditVx::KeyPress(Key);
  if (Key == 0 || FKeyTextIndependent) return;
  if (Key == 8 && FStyle == csDropDownListVx) {
    ProcessSearchStr(String(1, '\b'));
    Key = 0;
    return;
  }
  if (Key < 32) return;
  if (FDropDownBox->AutoDrop() && FListActive && !FListVisible) DropDown();
  if (FStyle == csDropDownListVx) {
    const String Typed = GetCompleteKeyPress().empty() ? Utf8Encode(std::u32string(1, Key)) : GetCompleteKeyPress();
    ProcessSearchStr(Typed);
    // The character must not reach the window as well; the search has already set the text.
    Key = 0;
  }
}

// csDropDownVx: typed text stays and is completed from the list.
void TCustomDBLookupComboboxVx::WMChar(TMessage& Message) {
  if (FKeyTextIndependent || FStyle != csDropDownVx) {
    TCustomDBEditVx::WMChar(Message);
    return;
  }
  const auto Key = static_cast<Char>(Message.WParam);
  // A negative key state means the key is down, so characters typed with Ctrl or Alt held are
  // passed on but not searched.
  const bool Plain = Key != 0 && Key != 46 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
  // Runs before the text and caret are read, because the code below works on the text that already
  // contains the character.
  TCustomDBEditVx::WMChar(Message);
  if (!Plain || (Key < 32 && Key != 8)) return;
  // Where the character went: typed at the end, the text is completed.
  const bool AtEnd = SelStart() >= Utf8Length(Text()) && SelLength() == 0;
  if (!AtEnd || Key == 8) {
    if (AutoFilterActive()) RefilterDropDownBoxListSource(Text());
    // No completion after Backspace, which would put back the characters just removed.
    if (Key == 8) return;
    const Integer Caret = SelStart();
    // Inside the text only a full match counts, and the caret goes back to where the typing left
    // it.
    if (LocateStr(Text(), false)) SelectTail(Caret);
  } else {
    // The character is already in the window, so nothing is added to the prefix.
    ProcessSearchStr(String());
  }
}

void TCustomDBLookupComboboxVx::WMDeleteKey(TMessage& Message) {
  // The window is read-only until the link is editing, see UpdateControlReadOnly, so editing
  // starts before the key reaches it.
  FDataLink->Edit();
  // Calls the base version by name; going through the virtual WndProc would lead straight back
  // here.
  TCustomDBEditVx::WndProc(Message);
  const Integer Caret = SelStart();
  if (LocateStr(Text(), false)) SelectTail(Caret);
}

void TCustomDBLookupComboboxVx::ReplaceSel(TMessage& Message) {
  const Integer Caret = SelStart();
  if (FStyle == csDropDownVx) {
    TCustomDBEditVx::Dispatch(Message);
    if (LocateStr(Text(), false)) SelectTail(SelStart());
    return;
  }
  // The window takes no text: the would-be text is only searched.
  const char* Replacement = reinterpret_cast<const char*>(Message.LParam);
  const std::u32string Whole = Utf8Decode(Text());
  const auto Start = static_cast<std::size_t>(std::clamp<Integer>(Caret, 0, Integer(Whole.size())));
  const auto End = std::min(Whole.size(), Start + static_cast<std::size_t>(std::max<Integer>(SelLength(), 0)));
  // In "London" with the caret at 2 and 4 characters selected, the replacement "ve" gives "Love".
  // It has to match a whole list text; otherwise nothing changes.
  const String Would = Utf8Encode(Whole.substr(0, Start)) + (Replacement ? String(Replacement) : String()) +
                       Utf8Encode(Whole.substr(End));
  if (LocateStr(Would, false)) SelectTail(Caret);
}

void TCustomDBLookupComboboxVx::CutText(TMessage& Message) {
  FDataLink->Edit();
  TCustomDBEditVx::Dispatch(Message);
  if (FStyle == csDropDownVx) LocateStr(Text(), false);
}

void TCustomDBLookupComboboxVx::PasteText(TMessage& Message) {
  if (ReadOnly()) return;
  FDataLink->Edit();
  if (FStyle == csDropDownVx) {
    TCustomDBEditVx::Dispatch(Message);
    LocateStr(Text(), false);
  } else if (Clipboard()->HasFormat(CF_TEXT) || Clipboard()->HasFormat(CF_UNICODETEXT)) {
    // The clipboard text is treated like typing: it is added at the caret and may match just the
    // beginning of a list text.
    ProcessSearchStr(ClipboardText());
  }
}

void TCustomDBLookupComboboxVx::WndProc(TMessage& Message) {
  if (!FKeyTextIndependent && FStyle == csDropDownVx && Message.Msg == WM_KEYDOWN && Message.WParam == VK_DELETE) {
    WMDeleteKey(Message);
    return;
  }
  // An open list gets the wheel first. The flag stops a loop if the list passes the message back
  // to this control, and a result of 0 lets the normal handling go on.
  if (Message.Msg == CM_MOUSEWHEEL && FListVisible && FDataList && !FWheelInDataList) {
    LRESULT R = 0;
    {
      TScopedFlag Scope(FWheelInDataList);
      R = FDataList->Perform(Message.Msg, Message.WParam, Message.LParam);
    }
    if (R != 0) {
      Message.Result = R;
      return;
    }
  }
  TCustomDBEditVx::WndProc(Message);
}

void TCustomDBLookupComboboxVx::Dispatch(TMessage& Message) {
  if (!FKeyTextIndependent) {
    switch (Message.Msg) {
      case EM_REPLACESEL: ReplaceSel(Message); return;
      case WM_CUT: CutText(Message); return;
      case WM_PASTE: PasteText(Message); return;
      case WM_CLEAR:
        // Asks without starting an edit, since Clear does what is needed itself.
        if (CanModify(false)) Clear();
        return;
      default: break;
    }
  }
  if (Message.Msg == WM_KILLFOCUS && FListVisible && FDataList && FDataList->HandleAllocated()) {
    const HWND To = reinterpret_cast<HWND>(Message.WParam);
    const HWND Box = FDataList->Handle();
    // WParam holds the window that receives the focus. Moving into the list or one of its children
    // keeps it open; any other target, or none, closes it without taking the choice.
    if (To != Box && !(To && IsChild(Box, To))) CloseUp(false);
  }
  TCustomDBEditVx::Dispatch(Message);
}

void TCustomDBLookupComboboxVx::DefaultHandler(TMessage& Message) {
  if (!FKeyTextIndependent && Message.Msg >= WM_LBUTTONDOWN && Message.Msg <= WM_MBUTTONDBLCLK) {
    const TPoint P(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
    // The edit window does not get these clicks, so they neither place the caret nor select text.
    // In csDropDownVx this holds only for clicks on the button.
    if (FStyle == csDropDownListVx || PointInRect(ButtonRect(), P)) {
      DropMouseMessageKeepingContextMenu(Message);
      return;
    }
  }
  TCustomDBEditVx::DefaultHandler(Message);
}

void TCustomDBLookupComboboxVx::CMWantSpecialKey(TMessage& Message) {
  const auto Key = static_cast<Word>(Message.WParam);
  // Claims Enter and Escape while the list is open, so that they reach KeyPress and do not trigger
  // a dialog's default or cancel button.
  if ((Key == VK_RETURN || Key == VK_ESCAPE) && FListVisible) {
    Message.Result = 1;
    return;
  }
  TCustomDBEditVx::CMWantSpecialKey(Message);
}

void TCustomDBLookupComboboxVx::WMSetCursor(TMessage& Message) {
  if (!FKeyTextIndependent && FStyle == csDropDownListVx) {
    // An arrow replaces the text cursor, as this style takes no text at the caret by mouse. The
    // result of 1 tells Windows that the cursor is set.
    vx::SetCursor(LoadCursor(nullptr, IDC_ARROW));
    Message.Result = 1;
    return;
  }
  TCustomDBEditVx::WMSetCursor(Message);
}

bool TCustomDBLookupComboboxVx::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  if (TCustomDBEditVx::DoMouseWheelDown(Shift, MousePos)) return true;
  if (FKeyTextIndependent) return false;
  // Only Shift, Ctrl and Alt are passed on; other parts of the state, such as pressed mouse
  // buttons, are masked out.
  return StepOnWheelVx(Shift * TShiftState{ssShift, ssCtrl, ssAlt}, [this] { return !ReadOnly(); },
                       [this] { SelectNextValue(false); });
}

bool TCustomDBLookupComboboxVx::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  if (TCustomDBEditVx::DoMouseWheelUp(Shift, MousePos)) return true;
  if (FKeyTextIndependent) return false;
  return StepOnWheelVx(Shift * TShiftState{ssShift, ssCtrl, ssAlt}, [this] { return !ReadOnly(); },
                       [this] { SelectNextValue(true); });
}

void TCustomDBLookupComboboxVx::EditButtonDownDefaultAction(TEditButtonVx* EditButton,
                                                            TEditButtonControlVx* EditButtonControl,
                                                            bool TopButton, bool&, bool& Handled) {
  // Up and down buttons are tried first: the top one goes to the previous value and the bottom one
  // to the next, once editing has started. Only if the button is not of that kind is the press
  // used to open or close the list.
  if (StepOnUpDownButtonVx(
          EditButton, [this] { return !ReadOnly() && FDataLink->Edit(); },
          [&] { SelectNextValue(TopButton); }, Handled))
    return;
  if (FListVisible) {
    // The press on the button of an open list closes it.
    CloseUp(false);
    Handled = true;
    return;
  }
  DropDownAction(EditButton, EditButtonControl, Handled);
  FNoClickCloseUp = true;
}

}  // namespace vx
