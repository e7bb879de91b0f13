// The field data link of the data-aware controls: bound to one or several
// fields of a data source, or keeping the control's own value.

#include "dbctrls/DBCtrlsVx.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/win/Windows.h"

namespace vx {

VX_IMPLEMENT_CLASS(TFieldDataLinkVx)

TFieldDataLinkVx::TFieldDataLinkVx() { DataIndependentValue = Null(); }

bool TFieldDataLinkVx::Active() const {
  if (FDataIndepended) return true;
  return TDataLink::Active() && !FFields.empty();
}

bool TFieldDataLinkVx::DataSetActive() const {
  return DataSource() && DataSource()->DataSet() && DataSource()->DataSet()->Active();
}

bool TFieldDataLinkVx::CanModify() const {
  if (FDataIndepended) return true;
  TField* F = Field();
  return F && F->CanModify();
}

TField* TFieldDataLinkVx::GetFieldsField(Integer Index) const {
  if (FFields.empty() || Index < 0 || Index >= FieldsCount()) return nullptr;
  return FFields[static_cast<std::size_t>(Index)];
}

bool TFieldDataLinkVx::HoldsField(TField* F) const {
  for (TField* X : FFields)
    if (X == F) return true;
  return false;
}

bool TFieldDataLinkVx::Edit() {
  if (FDataIndepended) {
    if (!FEditing && !ReadOnly()) {
      FEditing = true;
      FModified = false;
      if (FOnEditingChange) FOnEditingChange(this);
    }
  } else if (CanModify()) {
    TDataLink::Edit();
  }
  return FEditing;
}

void TFieldDataLinkVx::SetText(const String& Text) {
  if (FDataIndepended) {
    DataIndependentValue = Text;
    RecordChanged(nullptr);
    return;
  }
  TField* F = Field();
  if (!F) return;
  if (F->IsBlob())
    F->SetAsString(Text);
  else
    F->SetText(Text);
}

void TFieldDataLinkVx::SetValue(const Variant& Value) {
  if (FDataIndepended) {
    DataIndependentValue = Value;
    RecordChanged(nullptr);
    return;
  }
  if (FFields.size() > 1) {
    if (VarEquals(Value, Null())) {
      for (TField* F : FFields) F->SetValue(Null());
      return;
    }
    for (std::size_t I = 0; I < FFields.size(); ++I) FFields[I]->SetValue(Value[Integer(I)]);
    return;
  }
  if (TField* F = Field()) F->SetValue(Value);
}

void TFieldDataLinkVx::SetFieldName(const String& Value) {
  if (FFieldName == Value) return;
  FFieldName = Value;
  UpdateField();
  UpdateDataIndepended();
}

void TFieldDataLinkVx::SetDataSource(TDataSource* Value) {
  if (Value == DataSource()) return;
  TDataLink::SetDataSource(Value);
  UpdateDataIndepended();
}

void TFieldDataLinkVx::SetMultiFields(bool Value) {
  if (FMultiFields == Value) return;
  FMultiFields = Value;
  UpdateField();
}

bool TFieldDataLinkVx::IsDataIndepended() { return !DataSource() && FFieldName.empty(); }

void TFieldDataLinkVx::UpdateDataIndepended() {
  const bool Now = IsDataIndepended();
  if (Now == FDataIndepended) return;
  FDataIndepended = Now;
  DataIndependentValue = Null();
  LayoutChanged();
  if (Now) RecordChanged(nullptr);
}

void TFieldDataLinkVx::UpdateField() {
  TFieldsArrVx List;
  if (TDataLink::Active() && !FFieldName.empty()) {
    TDataSet* DS = DataSet();
    if (FMultiFields) {
      if (FControl) {
        List = GetFieldsProperty(DS, FControl, FFieldName);
      } else {
        std::vector<TField*> Found;
        DS->GetFieldList(Found, FFieldName);
        List.assign(Found.begin(), Found.end());
      }
    } else if (FControl) {
      // One name, ";" included: the whole text is looked up.
      TField* F = DS->FindField(FFieldName);
      if (!F) DatabaseErrorFmt(SFieldNotFound, {FFieldName}, FControl);
      List.push_back(F);
    } else {
      List.push_back(DS->FieldByName(FFieldName));
    }
  }
  SetField(List);
}

void TFieldDataLinkVx::SetField(const TFieldsArrVx& List) {
  FFields = List;
  EditingChanged();
  RecordChanged(nullptr);
  UpdateRightToLeft();
}

void TFieldDataLinkVx::SetEditing(bool Value) {
  if (FEditing == Value) return;
  FEditing = Value;
  FModified = false;
  if (FOnEditingChange) FOnEditingChange(this);
}

void TFieldDataLinkVx::UpdateRightToLeft() {
  auto* W = dynamic_cast<TWinControl*>(FControl);
  if (!W || !W->HandleAllocated() || W->ComponentState().Contains(csDestroying)) return;
  if (!W->UseRightToLeftAlignment() && W->BiDiMode() != bdRightToLeft) return;
  const bool IsRight = (GetWindowLong(W->Handle(), GWL_EXSTYLE) & WS_EX_RIGHT) != 0;
  if (IsRight != DBUseRightToLeftAlignment(W, Field())) W->Perform(CM_RECREATEWND, 0, 0);
}

void TFieldDataLinkVx::ActiveChanged() {
  UpdateField();
  if (FOnActiveChange) FOnActiveChange(this);
}

void TFieldDataLinkVx::LayoutChanged() { UpdateField(); }

void TFieldDataLinkVx::RecordChanged(TField* F) {
  if (F && !HoldsField(F)) return;
  if (FOnDataChange) FOnDataChange(this);
  FModified = false;
}

void TFieldDataLinkVx::EditingChanged() { SetEditing(TDataLink::Editing() && CanModify()); }

void TFieldDataLinkVx::UpdateData() {
  if (FDataIndepended) {
    if (FModified && FOnUpdateData) FOnUpdateData(this);
    FEditing = false;
    FModified = false;
    return;
  }
  if (!FModified) return;
  if (Field() && FOnUpdateData) FOnUpdateData(this);
  FModified = false;
}

void TFieldDataLinkVx::FocusControl(TField** F) {
  if (!F || !*F || !HoldsField(*F)) return;
  auto* W = dynamic_cast<TWinControl*>(FControl);
  if (W && W->CanFocus()) {
    *F = nullptr;
    W->SetFocus();
  }
}

void TFieldDataLinkVx::DataEvent(TDataEvent Event, NativeInt Info) {
  TDataLink::DataEvent(Event, Info);
  if (Event != deDisabledStateChange) return;
  if (Info)
    UpdateField();
  else
    FFields.clear();
}

// ---------------------------------------------------------------------------

namespace {
// Fields whose values keep their own alignment in a right-to-left control.
bool OkToChangeFieldAlignment(TField* AField, TAlignment Alignment) {
  if (!AField) return Alignment != taCenter;
  switch (AField->DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftAutoInc:
    case ftTimeStamp:
    case ftFMTBcd: return false;
    default: return true;
  }
}
}  // namespace

bool DBUseRightToLeftAlignment(TControl* AControl, TField* AField) {
  const TAlignment A = AField ? AField->Alignment() : taLeftJustify;
  return AControl && AControl->BiDiMode() == bdRightToLeft && OkToChangeFieldAlignment(AField, A);
}

}  // namespace vx
