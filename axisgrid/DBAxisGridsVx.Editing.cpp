// Editing in the axis grid: whether the editor may show and change data,
// which characters it takes, writing the edited text back through the
// selected bar, focus and the input method.

#include "axisgrid/DBAxisGridsVx.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Windows.h"

namespace vx {

namespace {

// A lookup field is modifiable through its key fields, and never without
// any; every other field by its own rule.
bool FieldCanModify(TField* Field) {
  if (Field->FieldKind() != fkLookup) return Field->CanModify();
  // Key names are resolved through the field's data set, so a field without one, or with no key
  // names, ends in false before GetFieldList is reached.
  if (Field->KeyFields().empty() || !Field->DataSet()) return false;
  TFieldsArrVx Keys;
  Field->DataSet()->GetFieldList(Keys, Field->KeyFields());
  return FieldsCanModify(Keys);
}

}  // namespace

// ---------------------------------------------------------------------------
// The hosted-edit holder's answers

bool TCustomDBAxisGridVx::InplaceEditCanModify(TWinControl*) { return true; }
void TCustomDBAxisGridVx::InplaceEditKeyDown(TWinControl*, Word&, TShiftState) {}
void TCustomDBAxisGridVx::InplaceEditKeyPress(TWinControl*, Char&) {}
void TCustomDBAxisGridVx::InplaceEditKeyUp(TWinControl*, Word&, TShiftState) {}
void TCustomDBAxisGridVx::InplaceEditWndProc(TWinControl*, TMessage&) {}

// ---------------------------------------------------------------------------
// Editor permissions

namespace {

// The cast gives null both for a grid without an editor and for an editor of another class, so
// callers need only one test of the result.
TDBAxisGridInplaceEdit* AxisEditor(TCustomGridVx* Grid) {
  return dynamic_cast<TDBAxisGridInplaceEdit*>(Grid->InplaceEditor());
}

}  // namespace

// The index is proved to lie in 0..Count-1 before Items is asked for the bar. With three bars,
// index 3 and index -1 both end in false. A non-zero layout lock refuses before anything else is
// looked at.
bool TCustomDBAxisGridVx::CanEditShow() {
  if (FLayoutLock != 0 || !TCustomGridVx::CanEditShow()) return false;
  const Integer Index = SelectedIndex();
  return Index >= 0 && Index < AxisBars()->Count() && FDataLink->Active() && AxisBars()->Items(Index)->CanEditShow();
}

bool TCustomDBAxisGridVx::CanEditModify() { return false; }
bool TCustomDBAxisGridVx::CanEditModifyColumn(Integer) { return false; }
bool TCustomDBAxisGridVx::CanEditorMode() { return false; }

// More than a question: a yes normally leaves the data set in edit mode and marked as modified, so
// call it only when a change is about to follow.
bool TCustomDBAxisGridVx::CanEditModifyText() {
  bool Result = false;
  TDBAxisGridInplaceEdit* Editor = AxisEditor(this);
  // The read-only flag that UpdateContents stored in the editor is weighed first. A read-only
  // editor ends the matter, and a writable one starts editing at once.
  if (Editor && Editor->Visible() && Editor->ReadOnlyStored()) {
    Result = !Editor->ReadOnly();
    if (!Result) return false;
    if (FDataLink->Edit()) FDataLink->Modified();
  }
  const Integer Index = SelectedIndex();
  // Without a usable bar or link, the answer is what the stored flag gave: true for a writable
  // editor, false if nothing was stored.
  if (ReadOnly() || !FDataLink->Active() || FDataLink->ReadOnly() || Index < 0 || Index >= AxisBars()->Count())
    return Result;
  TAxisBarVx* Bar = AxisBars()->Items(Index);
  if (Bar->LookupParams() && Bar->LookupParams()->LookupActive()) {
    // Editing a lookup cell writes its key fields, so they decide, not the displayed field.
    Result = FieldsCanModify(Bar->LookupParams()->KeyFields());
  } else if (TField* Field = Bar->Field()) {
    // A memo drawn as text is edited as text, a formatted memo is not.
    const TFieldType T = Field->DataType();
    const bool MemoText = FDrawMemoText && IsTextFieldType(T) && IsBlobFieldType(T) && T != ftFmtMemo;
    // A blob field passes only with an OnSetText handler or as memo text; other fields need only
    // FieldCanModify.
    Result = FieldCanModify(Field) && (!Field->IsBlob() || Field->OnSetText() || MemoText);
  } else {
    Result = false;
  }
  if (Result && !Bar->ReadOnly() && Bar->TextEditing() && Bar->CanModify(false)) {
    // The request to edit can fail, so the answer is read back from Editing, and Modified follows
    // only on success.
    FDataLink->Edit();
    Result = FDataLink->Editing();
    if (Result) FDataLink->Modified();
  }
  return Result;
}

bool TCustomDBAxisGridVx::CanEditAcceptKey(Char Key) {
  TDBAxisGridInplaceEdit* Editor = AxisEditor(this);
  const bool Stored = Editor && Editor->ReadOnlyStored();
  const Integer Index = SelectedIndex();
  TAxisBarVx* Bar = (Index >= 0 && Index < AxisBars()->Count()) ? AxisBars()->Items(Index) : nullptr;
  // With no field to judge the character, it is taken only if the editor holds a stored flag that
  // says writable.
  if (!FDataLink->Active() || !Bar || !Bar->Field()) return Stored && !Editor->ReadOnly();
  const bool R = Stored ? !Editor->ReadOnly() : true;
  // With a key list any character may be typed; the list decides later.
  if (Bar->KeyList()->Count() > 0) return R;
  return R && Bar->Field()->IsValidChar(Key);
}

// Zero means no limit, which is how DoPaste reads MaxLength. With a key list the typed text stands
// for a key, so the field's size does not bound it. A string field of size 20 gives 20, an integer
// field 0.
Integer TCustomDBAxisGridVx::GetEditLimit() {
  const Integer Index = SelectedIndex();
  if (Index >= 0 && Index < AxisBars()->Count() && AxisBars()->Items(Index)->KeyList()->Count() > 0) return 0;
  TField* Field = SelectedField();
  if (Field && (Field->DataType() == ftString || Field->DataType() == ftWideString)) return Field->Size();
  return 0;
}

String TCustomDBAxisGridVx::GetEditMask(Integer, Integer) { return "Must be rewrited in the inherited class"; }
String TCustomDBAxisGridVx::GetEditText(Integer, Integer) { return "Must be rewrited in the inherited class"; }
// The text is only kept here; UpdateData writes it to the bar later.
void TCustomDBAxisGridVx::SetEditText(Integer, Integer, const String& Value) { FEditText = Value; }

bool TCustomDBAxisGridVx::InplaceEditorVisible() { return InplaceEditor() && InplaceEditor()->Visible(); }

// ---------------------------------------------------------------------------
// Writing back and refreshing the editor

void TCustomDBAxisGridVx::UpdateData() {
  // Passes the pending FEditText and FEditKeyValue to the selected bar. An active lookup is served
  // first, then a bar without a field, then the rest by bar type. The last argument of
  // UpdateDataValues is true where the value is the text itself and false where a separate key
  // goes with it.
  const Integer Index = SelectedIndex();
  if (Index < 0 || Index >= AxisBars()->Count()) return;
  TAxisBarVx* Bar = AxisBars()->Items(Index);
  TField* Field = SelectedField();
  TDBLookupDataVx* Lookup = Bar->LookupParams();
  if (Lookup && Lookup->LookupActive()) {
    // The handler is asked only about text that has no key yet; the editor sets the key to null
    // when its search in the list fails.
    if (VarIsNull(FEditKeyValue) && !FEditText.empty() && Bar->OnNotInList()) {
      TDataSet* List = Bar->UsedLookupDataSet();
      const String DisplayField = Lookup->LookupDisplayFieldName();
      if (List && !List->Locate(DisplayField, Variant(FEditText), TLocateOptions{loCaseInsensitive})) {
        bool RecheckInList = false;
        Bar->OnNotInList()(Bar, FEditText, RecheckInList);
        // The handler may have added the entry, so the search is repeated. A hit leaves the list
        // on that record, and the key is read from there.
        if (RecheckInList && List->Locate(DisplayField, Variant(FEditText), TLocateOptions{loCaseInsensitive}))
          FEditKeyValue = List->FieldValues(Lookup->LookupKeyFieldNames());
      }
    }
    TDataSet* DataSet = FDataLink->DataSet();
    if (!DataSet) return;
    TFieldsArrVx Keys;
    DataSet->GetFieldList(Keys, Lookup->KeyFieldNames());
    if (FieldsCanModify(Keys)) {
      DataSet->Edit();
      Bar->UpdateDataValues(FEditText, FEditKeyValue, false);
    }
    return;
  }
  if (!Field) {
    Bar->UpdateDataValues(FEditText, Variant(FEditText), true);
    return;
  }
  switch (Bar->GetBarType()) {
    case ctPickList:
      // A result of -1 means the text is not in the pick list. The handler is told, and the text
      // is written whatever it answers.
      if (Bar->OnNotInList() && Bar->LocatePickList(FEditText, false) == -1) {
        bool RecheckInList = false;
        Bar->OnNotInList()(Bar, FEditText, RecheckInList);
      }
      Bar->UpdateDataValues(FEditText, Variant(FEditText), true);
      break;
    case ctKeyPickList:
      Bar->UpdateDataValues(FEditText, FEditKeyValue, false);
      break;
    default:
      Bar->UpdateDataValues(FEditText, Variant(FEditText), true);
      break;
  }
}

// Dropping the stored flag makes CanEditModifyText and CanEditAcceptKey go by the field's own
// rules until UpdateContents stores a new one.
void TCustomDBAxisGridVx::InvalidateEditor() {
  TDBAxisGridInplaceEdit* Editor = AxisEditor(this);
  if (Editor) Editor->SetReadOnlyStored(false);
  if (!Editor || !Editor->ListVisible()) {
    TCustomGridVx::InvalidateEditor();
    return;
  }
  // Reloading the editor must not close the list the user has open.
  Editor->SetLockCloseList(true);
  // The guard lifts the lock even if the reload throws; otherwise the list would stay locked open.
  TScopeGuard Restore([&] { Editor->SetLockCloseList(false); });
  TCustomGridVx::InvalidateEditor();
}

// A count, not a flag, so locks may nest; each LockEditor needs its own UnlockEditor.
void TCustomDBAxisGridVx::LockEditor() { ++FLockEditorCount; }
void TCustomDBAxisGridVx::UnlockEditor() { --FLockEditorCount; }

// ---------------------------------------------------------------------------
// Keyboard and focus

void TCustomDBAxisGridVx::WMChar(TMessage& Message) { TCustomGridVx::WMChar(Message); }

void TCustomDBAxisGridVx::CMWantSpecialKey(TMessage& Message) {
  TCustomGridVx::CMWantSpecialKey(Message);
  // Escape cancels unsaved changes here rather than pressing the form's
  // cancel button.
  TDataSet* DataSet = FDataLink->DataSet();
  // Set after the inherited handler, so this answer stands over the one given there.
  if (DataSet && DataSet->Modified() && Message.WParamLo() == VK_ESCAPE) Message.Result = 1;
}

bool TCustomDBAxisGridVx::AcquireFocus() {
  auto GridOrEditorFocused = [this] { return TCustomDBAxisGridVx::HasAcquiredFocus(); };
  // True also covers the cases where the grid is not meant to take the focus, so it does not prove
  // that the grid has it.
  if (GridOrEditorFocused() || !FAcquireFocus || !CanFocus() || ComponentState().Contains(csDesigning))
    return true;
  SetFocus();
  bool Result = HasAcquiredFocus();
  // An MDI parent may refuse the class library's focus change; the window
  // system's own one still works.
  if (!Result && Screen()->ActiveForm() && Screen()->ActiveForm()->FormStyle() == fsMDIForm) {
    // The qualifier is needed because the control's own SetFocus member would hide the window
    // system's function.
    vx::SetFocus(Handle());
    Result = GridOrEditorFocused();
  }
  return Result;
}

bool TCustomDBAxisGridVx::HasAcquiredFocus() { return Focused() || (InplaceEditor() && InplaceEditor()->Focused()); }

// The editor consists of two windows, the outer control and the inner edit, and either of them
// counts.
bool TCustomDBAxisGridVx::IsInplaceEditorWindow(HWND Wnd) {
  TInplaceEdit* Editor = InplaceEditor();
  if (!Wnd || !Editor || !Editor->HandleAllocated()) return false;
  return Wnd == Editor->Handle() ||
         (Editor->EditCoreControl() && Editor->EditCoreControl()->HandleAllocated() &&
          Wnd == Editor->EditCoreControl()->Handle());
}

void TCustomDBAxisGridVx::WMSetFocus(TMessage& Message) {
  // Focus coming back from the grid's own editor keeps the IME settings.
  if (!IsInplaceEditorWindow(reinterpret_cast<HWND>(Message.WParam))) SetIme();
  TCustomGridVx::WMSetFocus(Message);
  // The comparison with the remembered state reports real changes only, not every move of the
  // focus.
  if (IsSelectionActive() != FSelectionActive) SelectionActiveChanged();
}

void TCustomDBAxisGridVx::WMKillFocus(TMessage& Message) {
  TCustomGridVx::WMKillFocus(Message);
  if (!Destroying() && IsSelectionActive() != FSelectionActive) SelectionActiveChanged();
}

// ---------------------------------------------------------------------------
// Input method

void TCustomDBAxisGridVx::SetIme() {
  if (!SysLocale().FarEast || AxisBars()->Count() == 0) return;
  // The grid's original settings are put back first; otherwise a bar without settings of its own
  // would inherit those of the bar selected before.
  SetImeName(FOriginalImeName);
  SetImeMode(FOriginalImeMode);
  const Integer Index = SelectedIndex();
  if (Index >= 0 && Index < AxisBars()->Count()) {
    TAxisBarVx* Bar = AxisBars()->Items(Index);
    if (Bar->IsImeNameStored()) SetImeName(Bar->ImeName());
    if (Bar->IsImeModeStored()) SetImeMode(Bar->ImeMode());
  }
  if (InplaceEditor()) {
    // Runs last, so the editor receives the settings with the bar's overrides already applied.
    InplaceEditor()->SetImeName(ImeName());
    InplaceEditor()->SetImeMode(ImeMode());
  }
}

void TCustomDBAxisGridVx::UpdateIme() {
  if (!SysLocale().FarEast) return;
  // The window system here keeps no IME name or mode per window: the
  // settings live on the grid and its editor, which SetIme has set.
  SetIme();
}

DBAxisGridsVx::TEditStyle TCustomDBAxisGridVx::GetInplaceEditStyle(TAxisBarVx* Bar, Integer, Integer) {
  return GetColumnEditStile(Bar);
}

void TCustomDBAxisGridVx::WMIMEStartComp(TMessage& Message) {
  TCustomGridVx::WndProc(Message);
  ShowEditor();
}

}  // namespace vx
