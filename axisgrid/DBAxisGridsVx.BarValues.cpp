// Axis bar values: the bar's type, the texts of its cells and of the
// in-place editor, writing values back, modification rules, cell
// parameters, and the drop-down list data with its text filter.

#include "axisgrid/DBAxisGridsVx.h"

namespace vx {

// stand-in until the bars land
VX_IMPLEMENT_CLASS(TAxisBarVx)

VX_IMPLEMENT_CLASS(TPopupDataGridBoxVx)
VX_IMPLEMENT_CLASS(TAxisBarSearchFilterHookVx)
VX_IMPLEMENT_CLASS(TAxisBarVxMenuItem)

TCreatePopupDataGridBoxProcVx CreatePopupDataGridBoxProcVx = nullptr;

void FreeAxisBarSharedCellParamsVx() {}

// ---------------------------------------------------------------- the filter hook

namespace {
// The OnFilterRecord handler a bar installs; Token tells it apart.
struct TBarSearchFilterFn {
  TAxisBarVx* Bar;
  std::shared_ptr<int> Token;
  void operator()(TDataSet* DataSet, bool& Accept) const { Bar->SearchFilterEvent(DataSet, Accept); }
};
}  // namespace

TAxisBarSearchFilterHookVx::TAxisBarSearchFilterHookVx(TAxisBarVx* AxisBar)
    : TComponent(nullptr), FAxisBar(AxisBar), FToken(std::make_shared<int>(0)) {}

TAxisBarSearchFilterHookVx::~TAxisBarSearchFilterHookVx() { Restore(); }

bool TAxisBarSearchFilterHookVx::Installed() const {
  if (!FDataSet) return false;
  const auto* Fn = FDataSet->OnFilterRecord().target<TBarSearchFilterFn>();
  return Fn && Fn->Token == FToken;
}

void TAxisBarSearchFilterHookVx::Install(TDataSet* DataSet) {
  if (DataSet != FDataSet) {
    Restore();
    FDataSet = DataSet;
    if (FDataSet) FDataSet->FreeNotification(this);
  }
  if (!FDataSet || Installed()) return;
  FLastFilterEvent = FDataSet->OnFilterRecord();
  FDataSet->SetOnFilterRecord(TBarSearchFilterFn{FAxisBar, FToken});
}

void TAxisBarSearchFilterHookVx::Restore() {
  TDataSet* D = FDataSet;
  if (!D) return;
  if (Installed()) {
    D->SetOnFilterRecord(FLastFilterEvent);
    FLastFilterEvent = nullptr;
    D->DisableControls();
    try {
      D->SetFiltered(false);
      D->SetFiltered(true);
    } catch (...) {
      D->EnableControls();
      throw;
    }
    D->EnableControls();
  }
  FLastFilterEvent = nullptr;
  D->RemoveFreeNotification(this);
  FDataSet = nullptr;
}

void TAxisBarSearchFilterHookVx::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDataSet) {
    FDataSet = nullptr;
    FLastFilterEvent = nullptr;
  }
}

// ---------------------------------------------------------------- texts and values

TAxisBarVxType TAxisBarVx::GetBarType() { return ctCommon; }
String TAxisBarVx::DisplayText() { return String(); }
String TAxisBarVx::EditText() { return String(); }
Variant TAxisBarVx::EditValue() { return Null(); }
String TAxisBarVx::GetTextValue(bool IsDisplayText) { return IsDisplayText ? DisplayText() : EditText(); }
String TAxisBarVx::GetEditText() { return String(); }
void TAxisBarVx::SetEditText(const String&) {}
String TAxisBarVx::GetEditMask() { return String(); }
void TAxisBarVx::UpdateDataValues(const String&, const Variant&, bool) {}
void TAxisBarVx::SetValueAsText(const String& Text) { UpdateDataValues(Text, Variant(Text), true); }
void TAxisBarVx::SetValueAsVariant(const Variant& Value) { UpdateDataValues(String(), Value, false); }
void TAxisBarVx::GetVarValue(Variant&) {}
void TAxisBarVx::SetVarValue(const Variant& Value) { SetValueAsText(VarToStr(Value)); }
bool TAxisBarVx::CanModify(bool) { return false; }
void TAxisBarVx::CheckDataIsReadOnly(bool& ReadOnly) { ReadOnly = !CanModify(false); }
bool TAxisBarVx::CanEditShow() { return false; }
bool TAxisBarVx::CanEditAcceptKey(Char) { return false; }

String TAxisBarVx::GetAcceptableEditText(const String& Text) { return Text; }

bool TAxisBarVx::IsTabStop() { return false; }
void TAxisBarVx::FillColCellParams(TAxisColCellParamsVx*) {}
void TAxisBarVx::GetColCellParams(bool, TAxisColCellParamsVx*) {}
Integer TAxisBarVx::GetImageIndex() { return -1; }
bool TAxisBarVx::GetCellDataIsLink() { return false; }
bool TAxisBarVx::GetCellImageIsLink() { return false; }
void TAxisBarVx::CellDataLinkClicked() {}
bool TAxisBarVx::CurLineWordWrap(Integer) { return false; }
TDataSet* TAxisBarVx::UsedLookupDataSet() { return nullptr; }
TDataSet* TAxisBarVx::FullListDataSet() { return nullptr; }
String TAxisBarVx::GetDropDownBoxListField() { return String(); }
Integer TAxisBarVx::LocatePickList(const String&, bool) { return -1; }
TPopupDataGridBoxVx* TAxisBarVx::GetDataListBox() { return nullptr; }
void TAxisBarVx::DropDown() {}
void TAxisBarVx::MRUListFillAutogenItems(TMRUListVx*, TStrings*) {}
void TAxisBarVx::DropDownBoxApplyTextFilter(TDataSet* DataSet, const String& FieldName,
                                            TLSAutoFilterTypeVx, const String& FilterText) {
  DefaultDropDownBoxApplyTextFilter(DataSet, FieldName, lsftBeginsWithVx, FilterText);
}
void TAxisBarVx::DefaultDropDownBoxApplyTextFilter(TDataSet*, const String&, TLSAutoFilterTypeVx, const String&) {}
void TAxisBarVx::SearchFilterEvent(TDataSet*, bool& Accept) { Accept = true; }
void TAxisBarVx::RestoreSearchFilter() {
  if (FSearchFilterHook) FSearchFilterHook->Restore();
}
TAxisColCellParamsVx* TAxisBarVx::LinkCellParams() { return nullptr; }
String FormatFieldDisplayValue(TField* Field, const String&) { return Field ? Field->DisplayText() : String(); }
bool TAxisBarVx::IsMemoField(TField*) { return false; }
bool TAxisBarVx::LookupKeyOfText(const String&, Variant&) { return false; }
bool TAxisBarVx::KeyFieldCanModify(TField*& KeyField) {
  KeyField = nullptr;
  return false;
}

}  // namespace vx
