// The lookup grid: binding of the list and edited data sets, the key value,
// choosing records and the special row, incremental search and keys.

#include "dbgrid/DBLookupGridsVx.h"

#include <algorithm>
#include <climits>

#include "platform/db/DBConsts.h"
#include "platform/db/DBTypes.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Controls.h"
#include "platform/win/Messages.h"
#include "platform/win/Timers.h"
#include "platform/win/WindowManager.h"
#include "platform/win/Windows.h"

namespace vx {

// Lets the user choose one record of a list data set by its key and writes that key into an edited
// data set. Changes on the edited side come in through the data link, which refreshes the master
// fields and the key; a new key then relocates the list and renews the shown text. Mouse,
// keyboard, timer and typed search go the other way: they move the list first and then choose the
// record it stands on. The lock flag, the buffered record index and count, and the special row's
// selected state are shared by both paths.
VX_IMPLEMENT_CLASS(TLookupGridDataLinkVx)
VX_IMPLEMENT_CLASS(TDBLookupGridVx)
VX_IMPLEMENT_CLASS(TDBLookupGridColumnVx)

namespace dblookupgrids {

// Null and Empty are settled before the plain comparison, so Null against Empty is unequal. Arrays
// are compared element by element through a recursive call: {1, "A"} and {1, "B"} agree in bounds
// and in the first element, and fail on the second.
bool VarEquals(const Variant& V1, const Variant& V2) {
  try {
    const bool A1 = VarIsArray(V1);
    const bool A2 = VarIsArray(V2);
    if (A1 != A2) return false;
    if (!A1) {
      if (VarIsNull(V1) || VarIsNull(V2)) return VarIsNull(V1) && VarIsNull(V2);
      if (VarIsEmpty(V1) || VarIsEmpty(V2)) return VarIsEmpty(V1) && VarIsEmpty(V2);
      return V1 == V2;
    }
    const Integer Dims = VarArrayDimCount(V1);
    if (Dims != VarArrayDimCount(V2)) return false;
    for (Integer D = 1; D <= Dims; ++D)
      if (VarArrayLowBound(V1, D) != VarArrayLowBound(V2, D) || VarArrayHighBound(V1, D) != VarArrayHighBound(V2, D))
        return false;
    // Only one-dimensional arrays can match, which is the shape a key of several fields has.
    if (Dims != 1) return false;
    for (Integer I = VarArrayLowBound(V1, 1); I <= VarArrayHighBound(V1, 1); ++I)
      if (!dblookupgrids::VarEquals(V1.GetElement({I}), V2.GetElement({I}))) return false;
    return true;
  } catch (...) {
    // Values that cannot be compared are not the same key.
    return false;
  }
}

bool LocateOrNotFound(TDataSet* DataSet, const String& Fields, const Variant& Values, TLocateOptions Options) {
  try {
    return DataSet->Locate(Fields, Values, Options);
  } catch (const EVariantError&) {
    return false;
  } catch (const EConvertError&) {
    return false;
  }
}

// The index picks the text field only when no lookup field is given: with "Name;City" index 1
// returns City, while index 5 or -1 falls back to Name. With a lookup field its result field is
// returned whatever the index says. Null comes back only when there are neither list fields nor
// key fields.
TField* ResolveLookupListFields(TComponent* Owner, TDataSet* List, const String& ListFieldName,
                                const TFieldsArrVx& KeyFields, TField* LookupField, Integer ListFieldIndex,
                                TFieldListVx* Fields) {
  Fields->Clear();
  std::vector<TField*> Found;
  try {
    List->GetFieldList(Found, ListFieldName);
  } catch (const EDatabaseError&) {
    DatabaseErrorFmt(SFieldNotFound, {Owner->Name(), ListFieldName}, Owner);
  }
  for (TField* F : Found) Fields->Add(F);
  if (LookupField) {
    TField* Result = List->FindField(LookupField->LookupResultField());
    if (!Result) DatabaseErrorFmt(SFieldNotFound, {Owner->Name(), LookupField->LookupResultField()}, Owner);
    // The result field is inserted only when the list field names did not already bring it in, so
    // it does not appear twice and keeps a position the names gave it.
    if (Fields->IndexOf(Result) < 0) Fields->Insert(0, Result);
    return Result;
  }
  if (Fields->Count() == 0)
    for (TField* F : KeyFields) Fields->Add(F);
  if (Fields->Count() == 0) return nullptr;
  return ListFieldIndex >= 0 && ListFieldIndex < Fields->Count() ? Fields->Items(ListFieldIndex) : Fields->Items(0);
}

}  // namespace dblookupgrids

namespace {

DWORD GLastSearchKeyTime = 0;

}  // namespace

// ---------------------------------------------------------------------------
// TLookupGridDataLinkVx

void TLookupGridDataLinkVx::ActiveChanged() {
  if (FDBLookupGrid) FDBLookupGrid->UpdateDataFields();
}

void TLookupGridDataLinkVx::LayoutChanged() {
  if (FDBLookupGrid) FDBLookupGrid->UpdateDataFields();
}

void TLookupGridDataLinkVx::RecordChanged(TField* Field) {
  if (FDBLookupGrid) FDBLookupGrid->DataLinkRecordChanged(Field);
}

// Clearing the caller's pointer marks the focus request as answered, so it must happen only after
// the tests that this grid shows the field and can take the focus.
void TLookupGridDataLinkVx::FocusControl(TField** Field) {
  if (!FDBLookupGrid || !Field || !*Field || *Field != FDBLookupGrid->Field() || !FDBLookupGrid->CanFocus()) return;
  *Field = nullptr;
  FDBLookupGrid->SetFocus();
}

// ---------------------------------------------------------------------------
// TDBLookupGridVx

TDBLookupGridVx::TDBLookupGridVx(TComponent* AOwner) : TCustomDBGridVx(AOwner) {
  // The columns are lookup grid columns.
  RecreateAxisGridFactoryParts();
  SetParentColor(false);
  // The grid's own list source, used only in lookup mode; it has no data set until SetLookupMode
  // gives it one.
  FLookupSource = new TDataSource(this);
  FDataLink = std::make_unique<TLookupGridDataLinkVx>(this);
  FListFields = std::make_unique<TFieldListVx>();
  FKeyValue = Null();
  FSpecRow = std::make_unique<TSpecRowVx>(this);
  FSpecRow->SetOnChanged([this](TObject* Sender) { SpecRowChanged(Sender); });
  SetOptions(TDBGridOptions{dgColLines, dgRowSelect});
  SetOptionsVx(OptionsVx() + dghTraceColSizing);
  FOptions = TDBLookupGridVxOptions{dlgColLinesVx};
  SetTabStop(false);
}

TDBLookupGridVx::~TDBLookupGridVx() {
  FSpecRow.reset();
  FListFields.reset();
  // The back reference goes before the source is detached. Detaching can report a change of
  // activation, and that would run UpdateDataFields on a grid whose special row and list fields
  // are already gone.
  FDataLink->ClearGrid();
  FDataLink->SetDataSource(nullptr);
  FDataLink.reset();
}

void TDBLookupGridVx::SetEditSource(TDataSource* Value) {
  if (Value == EditSource()) return;
  // The old source is released from notification before the link changes, because EditSource()
  // reads the link and would afterwards return the new one.
  if (EditSource()) EditSource()->RemoveFreeNotification(this);
  FDataLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

void TDBLookupGridVx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomDBGridVx::Notification(AComponent, Operation);
  // The link is tested before EditSource(), which dereferences it. Dropping a source that is being
  // freed keeps the link from holding a dangling pointer.
  if (Operation == opRemove && FDataLink && AComponent == EditSource()) FDataLink->SetDataSource(nullptr);
}

// In lookup mode the data source is the internal one, so it is not reported as a list source that
// was set from outside.
TDataSource* TDBLookupGridVx::ListSource() const { return FLookupMode ? nullptr : DataSource(); }

void TDBLookupGridVx::SetListSource(TDataSource* Value) {
  CheckNotLookup();
  SetDataSource(Value);
}

TDataSet* TDBLookupGridVx::ListDataSet() const {
  TDataSource* S = DataSource();
  return S ? S->DataSet() : nullptr;
}

void TDBLookupGridVx::CheckNotCircular() {
  TDataSource* Edit = EditSource();
  if (!DataLink()->Active() || !Edit) return;
  // Writing the key into the list itself, or into a master of it, would move the list under the grid.
  if (Edit->DataSet() == ListDataSet() || ListDataSet()->IsLinkedTo(Edit)) DatabaseError(SCircularDataLink, this);
}

void TDBLookupGridVx::CheckNotLookup() {
  if (FLookupMode) DatabaseError(SPropDefByLookup, this);
  if (FDataLink->DataSourceFixed()) DatabaseError(SDataSourceFixed, this);
}

void TDBLookupGridVx::SetDataFieldName(const String& Value) {
  if (FDataFieldName == Value) return;
  FDataFieldName = Value;
  UpdateDataFields();
}

void TDBLookupGridVx::SetKeyFieldName(const String& Value) {
  CheckNotLookup();
  if (FKeyFieldName == Value) return;
  FKeyFieldName = Value;
  UpdateListFields();
  UpdateColumnsList();
}

void TDBLookupGridVx::SetListFieldName(const String& Value) {
  if (FListFieldName == Value) return;
  FListFieldName = Value;
  UpdateListFields();
  UpdateColumnsList();
}

// Rebuilds everything derived from the data field name. For a lookup field the master fields are
// the key fields it is based on, since those hold the value to write; for other fields they are
// the data fields themselves.
void TDBLookupGridVx::UpdateDataFields() {
  FMasterFieldNames.clear();
  FDataFields.clear();
  FMasterFields.clear();
  if (FDataLink->Active() && !FDataFieldName.empty()) {
    CheckNotCircular();
    TDataSet* Edited = FDataLink->DataSet();
    FDataFields = GetFieldsProperty(Edited, this, FDataFieldName);
    if (FDataFields.size() == 1 && FDataFields[0]->FieldKind() == fkLookup)
      FMasterFields = GetFieldsProperty(Edited, this, FDataFields[0]->KeyFields());
    else
      FMasterFields = FDataFields;
    // The names are joined in the form FieldValues and SetFieldValues take: fields A and B give
    // "A;B", and a single field gives just "A".
    for (TField* F : FMasterFields) {
      if (!FMasterFieldNames.empty()) FMasterFieldNames += ";";
      FMasterFieldNames += F->FieldName();
    }
  }
  // The lookup mode is settled before the key is read, so that the key is looked up in the list
  // that belongs to the new data field.
  SetLookupMode(FDataFields.size() == 1 && FDataFields[0]->FieldKind() == fkLookup);
  DataLinkRecordChanged(nullptr);
}

// Binds the list to the lookup field's own data set and key fields, or undoes that. It calls
// SetDataSource directly because SetListSource refuses to work in lookup mode.
void TDBLookupGridVx::SetLookupMode(bool Value) {
  if (FLookupMode == Value) return;
  if (Value) {
    TField* F = FDataFields[0];
    FMasterFields = GetFieldsProperty(F->DataSet(), this, F->KeyFields());
    FLookupSource->SetDataSet(F->LookupDataSet());
    FKeyFieldName = F->LookupKeyFields();
    // The mode and the key field name are in place before the source is attached, because
    // attaching can run UpdateListFields, which reads both.
    FLookupMode = true;
    SetDataSource(FLookupSource);
  } else {
    SetDataSource(nullptr);
    FLookupMode = false;
    FKeyFieldName.clear();
    FLookupSource->SetDataSet(nullptr);
    FMasterFields = FDataFields;
  }
}

// A null Field means that the whole record may have changed and always refreshes the key. A named
// field counts only if it is one of the master fields, so edits elsewhere in the record do not
// move the list.
void TDBLookupGridVx::DataLinkRecordChanged(TField* Field) {
  bool Master = Field == nullptr;
  for (TField* F : FMasterFields) Master = Master || F == Field;
  if (!Master) return;
  if (FMasterFields.empty() || !FDataLink->Active())
    SetKeyValue(Null());
  else
    SetKeyValue(FDataLink->DataSet()->FieldValues(FMasterFieldNames));
}

void TDBLookupGridVx::UpdateListFields() {
  // The active flag falls first and rises again only after all fields are resolved. If the
  // circularity check or a missing field raises on the way, the list stays inactive and the
  // choosing methods leave it alone.
  FListActive = false;
  FListField = nullptr;
  FListFields->Clear();
  if (FLookupMode) FKeyFieldName = FDataFields[0]->LookupKeyFields();
  if (DataLink()->Active() && !FKeyFieldName.empty()) {
    CheckNotCircular();
    FKeyFields = GetFieldsProperty(ListDataSet(), this, FKeyFieldName);
    FListField = dblookupgrids::ResolveLookupListFields(this, ListDataSet(), FListFieldName, FKeyFields,
                                                        FLookupMode ? FDataFields[0] : nullptr, FListFieldIndex,
                                                        FListFields.get());
    FListActive = true;
  }
  if (FListActive)
    KeyValueChanged();
  else
    ListLinkDataChanged();
}

Variant TDBLookupGridVx::CurrentListKey() const { return ListDataSet()->FieldValues(FKeyFieldName); }

// An equal value ends here. This also stops the round trip in which a choice writes the master
// fields and their change notification brings the same key back.
void TDBLookupGridVx::SetKeyValue(const Variant& Value) {
  if (dblookupgrids::VarEquals(FKeyValue, Value)) return;
  FKeyValue = Value;
  KeyValueChanged();
}

// Brings the special row, the list position and the shown text in line with the key. Located and
// Tried carry the result of a first search into the second block, so the list is not searched
// twice for one key.
void TDBLookupGridVx::KeyValueChanged() {
  bool Located = false;
  bool Tried = false;
  if (FSpecRow->Visible()) {
    FSpecRow->SetSelected(dblookupgrids::VarEquals(FKeyValue, FSpecRow->Value()));
    // A key that is missing from the list selects the special row when that row is set to stand in
    // for unknown keys. Under the position lock no search is made, because the caller has already
    // placed the list.
    if (!FLockPosition && !FSpecRow->Selected() && FSpecRow->ShowIfNotInKeyList()) {
      Located = LocateKey();
      Tried = true;
      if (Located)
        ListLinkDataChanged();
      else
        FSpecRow->SetSelected(true);
    }
  } else {
    FSpecRow->SetSelected(false);
  }
  {
    TListChangingGuard Guard(this);
    if (FListActive && !FLockPosition) {
      // Searches only if the first block has not. A key that is not found sends the list to its
      // first record, unless the special row is selected, in which case the list stays where it
      // is.
      if ((Tried ? Located : (Located = LocateKey(), Tried = true, Located)) || FSpecRow->Selected())
        ListLinkDataChanged();
      else if (ListDataSet())
        ListDataSet()->First();
    }
  }
  TDataSet* List = ListDataSet();
  // Under the position lock Located stays false although the list may already stand on the key's
  // record. Comparing the current key catches that case and keeps the shown text from being
  // cleared.
  if (FListActive && List && List->Active() && dblookupgrids::VarEquals(CurrentListKey(), FKeyValue))
    UpdateSelectedItem(true);
  else
    UpdateSelectedItem(Located);
}

bool TDBLookupGridVx::LocateKey() {
  TListChangingGuard Guard(this);
  bool Result = false;
  TDataSet* List = ListDataSet();
  if (!VarIsNull(FKeyValue) && List && List->Active() && !FKeyFieldName.empty() &&
      CompatibleVarValue(FKeyFields, FKeyValue)) {
    // Moving the list can call back into the grid while Locate runs, so the search uses its own
    // copy of the key and puts it back after a hit.
    const Variant Saved = FKeyValue;
    Result = dblookupgrids::LocateOrNotFound(List, FKeyFieldName, Saved, TLocateOptions());
    if (Result) FKeyValue = Saved;
    // Over a whole in-memory table the found row comes to the middle.
    if (Result && ExtendedScrollingOfList()) SafeSetTopRow(Row() - GetVisibleRowCount() / 2);
  }
  UpdateSelectedItem(Result);
  return Result;
}

// Accepts every key; a derived class can override it to keep LocateKey from searching for values
// that do not suit the key fields.
bool TDBLookupGridVx::CompatibleVarValue(const TFieldsArrVx&, const Variant&) { return true; }

void TDBLookupGridVx::UpdateSelectedItem(bool Found) {
  if (!FListField)
    FSelectedItem.clear();
  else if (FSpecRow->Visible() && FSpecRow->Selected())
    FSelectedItem = FSpecRow->GetCellText(FListFieldIndex);
  else if (Found)
    FSelectedItem = FListField->DisplayText();
  else
    FSelectedItem.clear();
}

// Without master fields the key is kept in the grid alone. With them it is written to the edited
// record, and the link's record change brings it back through DataLinkRecordChanged. If the data
// set refuses to go into edit mode, the key stays as it was.
void TDBLookupGridVx::SelectKeyValue(const Variant& Value) {
  if (FMasterFields.empty()) {
    SetKeyValue(Value);
  } else if (FDataLink->Edit()) {
    FDataLink->DataSet()->SetFieldValues(FMasterFieldNames, Value);
  }
  UpdateActive();
  Invalidate();
  Click();
}

void TDBLookupGridVx::UpdateActive() {
  TCustomDBGridVx::UpdateActive();
  FKeyRowVisible = false;
  if (!DataLink()->Active() || !HandleAllocated() || ComponentState().Contains(csLoading) || FKeyFieldName.empty() ||
      VarIsNull(FKeyValue))
    return;
  if (ExtendedScrollingOfList()) {
    // The rows are the whole table's and the data grid keeps the current
    // row on the current record; the buffer's indexes are not rows here.
    FKeyRowVisible = dblookupgrids::VarEquals(CurrentListKey(), FKeyValue);
    return;
  }
  // CurrentListKey reads the record the link is set to, so the loop steps the link through its
  // buffer. The saved position must be restored, or the grid would go on working from the wrong
  // record.
  const Integer Saved = DataLink()->ActiveRecord();
  Integer KeyRow = -1;
  for (Integer I = 0; I < DataLink()->RecordCount() && KeyRow < 0; ++I) {
    DataLink()->SetActiveRecord(I);
    if (dblookupgrids::VarEquals(CurrentListKey(), FKeyValue)) KeyRow = I;
  }
  DataLink()->SetActiveRecord(Saved);
  if (KeyRow < 0) return;
  // The current cell stands on the key's row, so keys and the focus mark start there.
  const Integer Target = TopDataOffset() + KeyRow;
  if (Target < TCustomGridVx::RowCount() && Target != Row()) {
    if (!Options().Contains(dgAlwaysShowEditor)) HideEditor();
    MoveColRow(Col(), Target, false, false);
    InvalidateEditor();
  }
  FKeyRowVisible = true;
}

// Takes the key of the record the list stands on. The lock keeps KeyValueChanged from searching
// for and moving a list that is already in place.
void TDBLookupGridVx::SelectCurrent() {
  FLockPosition = true;
  TScopeGuard Restore([&] { FLockPosition = false; });
  const Variant Current = CurrentListKey();
  if (!dblookupgrids::VarEquals(Current, FKeyValue)) SelectKeyValue(Current);
}

void TDBLookupGridVx::SelectSpecRow() {
  {
    TScopedFlag LockPosition(FLockPosition);
    if (!dblookupgrids::VarEquals(FSpecRow->Value(), FKeyValue)) SelectKeyValue(FSpecRow->Value());
    // Set explicitly because SelectKeyValue is skipped when the key already equals the special
    // row's value. It must precede UpdateSelectedItem, which takes the special row's text only
    // while that row is selected.
    FSpecRow->SetSelected(true);
    UpdateSelectedItem(false);
  }
  Invalidate();
}

void TDBLookupGridVx::SelectItemAt(Integer X, Integer Y) {
  TListChangingGuard Guard(this);
  const Integer TitleH = GetTitleRowHeight();
  UpdateSpecRowHeight();
  if (FSpecRow->Visible() && TitleH < Y && Y <= TitleH + FSpecRowHeight) {
    SelectSpecRow();
    return;
  }
  if (Y < TitleH + FSpecRowHeight || !FListActive) return;
  // During a drag the mouse may be below the window; the point is pulled up to the last client
  // line so that the bottom row is hit.
  Y = std::min(Y, ClientHeight() - 1);
  ListLinkDataChanged();
  const TGridCoord Cell = MouseCoord(X, Y);
  const Integer Top = TopDataOffset();
  if (Cell.Y < Top || Cell.Y >= Top + FRecordCount || Cell.X < IndicatorOffset()) return;
  // Moves by the distance from the current record to the clicked one. With the first data row at
  // 1, a click on row 5 and the current record at index 2, the move is 5 - 1 - 2 = 2.
  ListDataSet()->MoveBy(Cell.Y - Top - FRecordIndex);
  SelectCurrent();
  UpdateSelectedItem(true);
}

void TDBLookupGridVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Y <= GetTitleRowHeight() || !FListActive) {
    TCustomDBGridVx::MouseDown(Button, Shift, X, Y);
    return;
  }
  if (OnMouseDown()) OnMouseDown()(this, Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FSearchText.clear();
  // A popup grid skips the focus step. Elsewhere a press chooses nothing unless the grid really
  // got the focus.
  if (!FPopup) {
    if (CanFocus()) SetFocus();
    if (!Focused()) return;
  }
  if (!CanModify()) return;
  // A double click is reported without starting to track, since its first press has already made
  // the choice.
  if (Shift.Contains(ssDouble)) {
    DblClick();
    return;
  }
  FTracking = true;
  SelectItemAt(X, Y);
}

void TDBLookupGridVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (!FTracking) {
    TCustomDBGridVx::MouseMove(Shift, X, Y);
    return;
  }
  SelectItemAt(X, Y);
  FMousePos = Y;
  // Starts the scroll timer when the mouse is above or below the window and stops it when the
  // mouse is back inside.
  TimerScroll();
  if (OnMouseMove()) OnMouseMove()(this, Shift, X, Y);
}

void TDBLookupGridVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (!FTracking) {
    TCustomDBGridVx::MouseUp(Button, Shift, X, Y);
    return;
  }
  FTracking = false;
  SetGridTimer(false, 0);
  if (Y > GetTitleRowHeight()) SelectItemAt(X, Y);
  if (OnMouseUp()) OnMouseUp()(this, Button, Shift, X, Y);
}

bool TDBLookupGridVx::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  TListChangingGuard Guard(this);
  if (TDataSet* List = ListDataSet()) {
    if (ExtendedScrollingOfList()) {
      if (Shift.Empty()) TCustomDBGridVx::DoMouseWheelDown(Shift, MousePos);
    } else {
      ListLinkDataChanged();
      // Goes one past the last buffered record: with 10 buffered and the current one at index 3,
      // the move is 7. The key is not touched.
      List->MoveBy(FRecordCount - FRecordIndex);
    }
  }
  return true;
}

bool TDBLookupGridVx::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  TListChangingGuard Guard(this);
  if (TDataSet* List = ListDataSet()) {
    if (ExtendedScrollingOfList()) {
      if (Shift.Empty()) TCustomDBGridVx::DoMouseWheelUp(Shift, MousePos);
    } else {
      ListLinkDataChanged();
      List->MoveBy(-(FRecordIndex + 1));
    }
  }
  return true;
}

// Without an edited source the key belongs to the grid and can be changed freely. With one, there
// must be master fields and they must accept changes.
bool TDBLookupGridVx::CanModify() {
  if (!FListActive || ReadOnly()) return false;
  if (!EditSource()) return true;
  return !FMasterFields.empty() && FieldsCanModify(FMasterFields);
}

DWORD TDBLookupGridVx::LastSearchKeyTime() { return GLastSearchKeyTime; }

void TDBLookupGridVx::ProcessSearchKey(Char Key) {
  if (!FListField) return;
  const TFieldKind Kind = FListField->FieldKind();
  const TFieldType Type = FListField->DataType();
  if ((Kind != fkData && Kind != fkCalculated && Kind != fkInternalCalc) ||
      (Type != ftString && Type != ftWideString))
    return;
  // Backspace drops the whole search text, not just its last character, as Escape does.
  if (Key == 8 || Key == 27) {
    FSearchText.clear();
    return;
  }
  if (Key < 32 || !CanModify()) return;
  const DWORD Now = GetTickCount();
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to 0x00000100
  // it gives 512 ms.
  if (Now - GLastSearchKeyTime > SearchPause) FSearchText.clear();
  GLastSearchKeyTime = Now;
  // The platform's WM_CHAR carries a whole code point, so there is no lead
  // byte to pair with a following message.
  if (Utf8Length(FSearchText) >= MaxSearchLength) return;
  String S = FSearchText;
  AppendUtf8(S, Key);
  TListChangingGuard Guard(this);
  TDataSet* List = ListDataSet();
  const bool Found = dblookupgrids::LocateOrNotFound(List, FListField->FieldName(), Variant(S),
                                                     TLocateOptions{loCaseInsensitive, loPartialKey});
  // A partial match gives the record, but the key chosen is that record's full key and not the
  // typed text.
  if (Found) SelectKeyValue(CurrentListKey());
  FSearchText = S;
}

void TDBLookupGridVx::KeyPress(Char& Key) {
  TCustomDBGridVx::KeyPress(Key);
  if (Key != 0) ProcessSearchKey(Key);
}

bool TDBLookupGridVx::HorzScrollBarShowing() {
  return HandleAllocated() && HorzScrollBarIsShowing();
}

bool TDBLookupGridVx::ExtendedScrollingOfList() { return ExtendedScrolling(); }

// An in-memory list is scrolled over the whole table by pixels, whatever
// the data grids' common setting says: a list is short and read-only.
bool TDBLookupGridVx::ExtendedScrolling() { return RowModelViewMode(); }

// Turns navigation keys into a signed number of records, moves the list and then chooses the
// record reached. Left and Right act as Up and Down only while there is no horizontal scroll bar;
// otherwise their step is 0 and the base grid handles them.
void TDBLookupGridVx::KeyDown(Word& Key, TShiftState Shift) {
  TListChangingGuard Guard(this);
  if (!CanModify()) {
    TCustomDBGridVx::KeyDown(Key, Shift);
    return;
  }
  Integer Step = 0;
  const Integer Page = std::max<Integer>(1, VisibleDataRowCount());
  switch (Key) {
    case VK_PRIOR: Step = -Page; break;
    case VK_NEXT: Step = Page; break;
    case VK_END: Step = INT_MAX; break;
    case VK_HOME: Step = -INT_MAX; break;
    case VK_LEFT: Step = HorzScrollBarShowing() ? 0 : -1; break;
    case VK_UP: Step = -1; break;
    case VK_RIGHT: Step = HorzScrollBarShowing() ? 0 : 1; break;
    case VK_DOWN: Step = 1; break;
    default: break;
  }
  if (Step == 0) {
    TCustomDBGridVx::KeyDown(Key, Shift);
    return;
  }
  FSearchText.clear();
  TDataSet* List = ListDataSet();
  // The special row lies above the first record, so moving up from the start of the list selects
  // it. The list is also sent to its first record, ready for a step back down.
  if (Step < 0 && (List->Bof() || FSpecRow->Selected()) && FSpecRow->Visible()) {
    SelectSpecRow();
    List->First();
    return;
  }
  if (Step > 0 && FSpecRow->Selected()) {
    List->First();
    // The first record is the step's target.
    FSpecRow->SetSelected(false);
    Step = 0;
  }
  if (Step == -INT_MAX) {
    List->First();
  } else if (Step == INT_MAX) {
    List->Last();
  } else if (Step != 0) {
    if (!dblookupgrids::VarEquals(CurrentListKey(), FKeyValue) && !VarIsNull(FKeyValue)) {
      // Start from the chosen row when the list moved away from it.
      if (!LocateKey()) Step = 0;
    }
    const Integer Moved = List->MoveBy(Step);
    // Bof may still be false on the first record until a move up fails. A move of 0 records shows
    // that the top was reached, and the special row is next.
    if (Moved == 0 && Step < 0 && FSpecRow->Visible() && !FSpecRow->Selected()) {
      SelectSpecRow();
      return;
    }
  }
  SelectCurrent();
  UpdateSelectedItem(true);
}

void TDBLookupGridVx::WMSetFocus(TMessage& Message) {
  FSearchText.clear();
  FHasFocus = true;
  TCustomDBGridVx::WMSetFocus(Message);
  Invalidate();
}

void TDBLookupGridVx::WMKillFocus(TMessage& Message) {
  FHasFocus = false;
  TCustomDBGridVx::WMKillFocus(Message);
  Invalidate();
}

bool TDBLookupGridVx::HighlightDataCellColor(Integer DataCol, Integer DataRow, const String& Value,
                                             TGridDrawState AState, TColor& AColor, TFont* AFont) {
  // The comparison reads the list's current record, so the link must stand on the drawn row's
  // record when this is called.
  if (!DataLink()->Active() || FKeyFieldName.empty() || !dblookupgrids::VarEquals(CurrentListKey(), FKeyValue))
    return false;
  HighlightLookupGridCellColor(DataCol, DataRow, true, Value, AState, AColor, AFont);
  return true;
}

void TDBLookupGridVx::HighlightLookupGridCellColor(Integer DataCol, Integer DataRow, bool Selected, const String&,
                                                   TGridDrawState State, TColor& AColor, TFont* AFont) {
  if (!Selected) return;
  // The state is a local copy. Marking it selected makes the theme test below judge the key's row
  // as selected even when the grid's own cursor is elsewhere.
  State.Include(gdSelected);
  TCustomStyleServices* S = StyleServices();
  TColor FontColor = clHighlightText;
  if (!IsDrawCellSelectionThemed(DataCol + IndicatorOffset(), DataRow + GetTopDataOffset(), DataCol, DataRow, State)) {
    AColor = S->GetSystemColor(clHighlight);
    FontColor = CustomStyleActive() ? S->GetStyleFontColor(sfGridItemSelected) : S->GetSystemColor(clHighlightText);
  } else if (ThemedSelectionEnabled()) {
    // The themed selection is light: dark text reads on it when the theme
    // names a text colour of its own.
    TColor Text = clNone;
    if (!S->GetElementColor(S->GetElementDetails(tgCellSelected), ecTextColor, Text)) Text = clNone;
    FontColor = Text != clNone ? clWindowText : clHighlightText;
  } else {
    AColor = clHighlight;
  }
  if (AFont) AFont->SetColor(FontColor);
}

TColor TDBLookupGridVx::GetDefaultActualColumnFontColor(TColumnVx* Column, TGridDrawState) {
  // The chosen row's colours come from the highlight above, never from the
  // style's selected-cell rule.
  return TCustomDBGridVx::GetDefaultActualColumnFontColor(Column, TGridDrawState());
}

void TDBLookupGridVx::GetDataForVertScrollBar(Integer& APos, Integer& AMin, Integer& AMax, Integer& APage) {
  if (ExtendedScrollingOfList()) {
    TCustomDBGridVx::GetDataForVertScrollBar(APos, AMin, AMax, APage);
    return;
  }
  // Without a window the list shows nothing to scroll.
  APos = AMin = AMax = APage = 0;
  if (!HandleAllocated()) return;
  if (!DataLink()->Active()) {
    AMax = 2;
    APos = 0;
    return;
  }
  TDataSet* List = ListDataSet();
  const Integer Rows = VisibleDataRowCount();
  // A sequenced list gives exact positions, and the thumb marks the first buffered record: record
  // number 24 at buffer index 3 gives 24 - 3 - 1 = 20, on a range that ends at 99 for 100 records.
  if (List->IsSequenced()) {
    AMax = List->RecordCount() - 1;
    APage = Rows;
    const TDataSetState St = List->State();
    APos = St == dsInactive || St == dsBrowse || St == dsEdit ? List->RecNo() - DataLink()->ActiveRecord() - 1 : 0;
    return;
  }
  // Without record numbers the thumb has three resting places: 0 at the start, 4 at the end and 2
  // anywhere between. A buffer that does not fill the visible rows leaves nothing to scroll, so
  // the range becomes 0.
  AMax = 4;
  APos = List->Bof() ? 0 : List->Eof() ? 4 : 2;
  if (DataLink()->RecordCount() != Rows) AMax = APos = 0;
}

void TDBLookupGridVx::VertScrollBarMessage(Integer ScrollCode, Integer Pos) {
  FSearchText.clear();
  if (!DataLink()->Active()) return;
  if (ExtendedScrollingOfList()) {
    TCustomDBGridVx::VertScrollBarMessage(ScrollCode, Pos);
    return;
  }
  TListChangingGuard Guard(this);
  ListLinkDataChanged();
  TDataSet* List = ListDataSet();
  // Pages overlap by one row. With 10 buffered records and index 3, paging up moves by -12 to
  // offset -9, so the old first row becomes the last. Paging down moves by 15 to offset 18, so the
  // old last row becomes the first.
  const auto PageUp = [&] { List->MoveBy(1 - FRecordIndex - FRecordCount); };
  const auto PageDown = [&] { List->MoveBy(2 * FRecordCount - FRecordIndex - 2); };
  switch (ScrollCode) {
    case SB_LINEUP: List->MoveBy(-(FRecordIndex + 1)); break;
    case SB_LINEDOWN: List->MoveBy(FRecordCount - FRecordIndex); break;
    case SB_PAGEUP: PageUp(); break;
    case SB_PAGEDOWN: PageDown(); break;
    case SB_THUMBPOSITION:
      switch (Pos) {
        case 0: List->First(); break;
        case 1: PageUp(); break;
        case 3: PageDown(); break;
        case 4: List->Last(); break;
        default: break;
      }
      break;
    case SB_THUMBTRACK:
      if (List->IsSequenced()) {
        const Integer Saved = DataLink()->ActiveRecord();
        // The link is set to the first buffered record just long enough to read its number. With
        // first record 20, buffer index 3 and 10 buffered, a thumb at 15 moves by -8 to record 15,
        // the new top; a thumb at 25 moves by 11 to record 34, the new bottom of rows 25 to 34.
        DataLink()->SetActiveRecord(0);
        const Integer R = List->RecNo() - 1;
        const Integer Buffered = DataLink()->RecordCount();
        DataLink()->SetActiveRecord(Saved);
        if (Pos < R)
          List->MoveBy(Pos - R - Saved);
        else if (Pos > R)
          List->MoveBy(Pos + Buffered - R - 1 - Saved);
      }
      break;
    case SB_TOP: List->First(); break;
    case SB_BOTTOM: List->Last(); break;
    default: break;
  }
  ListLinkDataChanged();
}

void TDBLookupGridVx::TimerScroll() {
  TListChangingGuard Guard(this);
  Integer Direction = 0;
  Integer Distance = 0;
  if (FMousePos < 0) {
    Direction = -1;
    Distance = -FMousePos;
  } else if (FMousePos >= ClientHeight()) {
    Direction = 1;
    Distance = FMousePos - ClientHeight() + 1;
  }
  TDataSet* List = ListDataSet();
  if (Direction == 0 || !List || !FListActive) {
    SetGridTimer(false, 0);
    return;
  }
  if (Direction < 0 && FSpecRow->Visible() && List->Bof()) {
    SelectSpecRow();
  } else if (List->MoveBy(Direction) != 0) {
    SelectCurrent();
    UpdateSelectedItem(true);
  } else if (Direction < 0 && FSpecRow->Visible()) {
    // The first record: above it only the special row is left.
    SelectSpecRow();
  }
  // The delay shrinks with the distance from the edge: 5 pixels give 125 ms, and from 14 pixels on
  // it is held at 0.
  SetGridTimer(true, std::max<Integer>(0, 200 - 15 * Distance));
}

void TDBLookupGridVx::GridTimerEvent(TObject* Sender) {
  if (FTracking)
    TimerScroll();
  else
    TCustomDBGridVx::GridTimerEvent(Sender);
}

void TDBLookupGridVx::UpdateRowCount() {
  // The base method can lead back here while it changes the row count; the flag ends such a nested
  // call at once.
  if (FUpdatingRowCount) return;
  {
    TScopedFlag UpdatingRowCount(FUpdatingRowCount);
    TCustomDBGridVx::UpdateRowCount();
  }
  ListLinkDataChanged();
}

// Asks for arrow keys and characters, which a dialog would otherwise take for itself; Tab is not
// asked for and still leaves the grid.
void TDBLookupGridVx::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TDBLookupGridVx::CMHintShow(TMessage& Message) {
  if (auto* Info = reinterpret_cast<THintInfo*>(Message.LParam)) Info->HintStr = Hint();
  TCustomDBGridVx::CMHintShow(Message);
}

void TDBLookupGridVx::SpecRowChanged(TObject*) {
  if (!ComponentState().Contains(csLoading)) Invalidate();
}

// Renews the position that all relative moves are computed from, so it must run after the list or
// its buffer has changed. Over a whole in-memory table the index counts in the table, so record
// number 5 gives 4; otherwise it counts in the link's buffer.
void TDBLookupGridVx::ListLinkDataChanged() {
  if (FListActive && DataLink()->Active()) {
    if (ExtendedScrollingOfList()) {
      FRecordIndex = ListDataSet()->RecNo() - 1;
      FRecordCount = ListDataSet()->RecordCount();
    } else {
      FRecordIndex = DataLink()->ActiveRecord();
      FRecordCount = DataLink()->RecordCount();
    }
  } else {
    FRecordIndex = 0;
    FRecordCount = 0;
  }
}

void TDBLookupGridVx::LinkActive(bool Value) {
  if (GridDestroying()) return;
  // The list fields are resolved before the base class reacts and the columns are updated, because
  // the default columns are made from those fields.
  UpdateListFields();
  TCustomDBGridVx::LinkActive(Value);
  UpdateColumnsList();
}

void TDBLookupGridVx::DataChanged() {
  TCustomDBGridVx::DataChanged();
  ListLinkDataChanged();
}

void TDBLookupGridVx::Scroll(Integer Distance) {
  TCustomDBGridVx::Scroll(Distance);
  ListLinkDataChanged();
}

}  // namespace vx
