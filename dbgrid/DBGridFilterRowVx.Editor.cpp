// The filter row's editor: a combo box over a column's filter text whose
// drop-down list (the column's values and the filter commands) is kept from
// one opening to the next while nothing it shows has changed.

#include <functional>
#include <utility>

#include "dbgrid/DBGridVx.h"
#include "platform/rtl/ScopeGuard.h"

namespace vx {

VX_IMPLEMENT_CLASS(TInplaceFilterEditVx)

namespace {

// Tells the filter editor's kept list of the data events of the grid's data
// set that may change what the list shows.
class TFilterListWatchVx : public TDataLink {
 public:
  explicit TFilterListWatchVx(std::function<void()> AOnChange) : FOnChange(std::move(AOnChange)) {}

 protected:
  void ActiveChanged() override { FOnChange(); }
  void DataEvent(TDataEvent Event, NativeInt Info) override {
    switch (Event) {
      case deDataSetScroll:
      case deUpdateState:
      case deCheckBrowseMode:
      case deFocusControl:
      case deParentScroll:
      case deDisabledStateChange:
        break;
      default:
        FOnChange();
    }
    TDataLink::DataEvent(Event, Info);
  }

 private:
  std::function<void()> FOnChange;
};

}  // namespace


TInplaceFilterEditVx::TInplaceFilterEditVx(TComponent* AOwner) : TDBComboBoxVx(AOwner) { SetTabStop(false); }

TInplaceFilterEditVx::~TInplaceFilterEditVx() = default;

bool TInplaceFilterEditVx::ListKeptFor(TColumnVx* Column, const String& Signature) const {
  TCustomDBGridVx* G = GetGrid();
  return Column && Column == FListColumn && !Signature.empty() && Signature == FListSignature && ListDataUnchanged() &&
         G && FListWatch && FListWatch->DataSource() == G->DataSource() && FListSourceWatch &&
         FListSourceWatch->DataSource() == Column->STFilter()->ListSource() && Items()->Count() > 0;
}

void TInplaceFilterEditVx::KeepList(TColumnVx* Column, const String& Signature) {
  TCustomDBGridVx* G = GetGrid();
  if (!G || Signature.empty()) {
    DropList();
    return;
  }
  if (!FListWatch) {
    FListWatch = std::make_unique<TFilterListWatchVx>([this] {
      if (FOwnFiltering == 0) FListDataChanged = true;
    });
    // The grid's own filtering leaves another data set as it was.
    FListSourceWatch = std::make_unique<TFilterListWatchVx>([this] { FListDataChanged = true; });
  }
  FListWatch->SetDataSource(G->DataSource());
  FListSourceWatch->SetDataSource(Column->STFilter()->ListSource());
  FListColumn = Column;
  FListSignature = Signature;
  FListDataChanged = false;
  // A list source's values are read anew each time; a table's stay with
  // the column.
  FListValues = Column->STFilter()->ListSource() ? nullptr : Column->GetCurrentFieldValueList();
  FListValuesVersion = FListValues ? FListValues->ValuesVersion() : 0;
}

void TInplaceFilterEditVx::DropList() {
  FListColumn = nullptr;
  FListSignature.clear();
  FListValues = nullptr;
  FListValuesVersion = 0;
}

bool TInplaceFilterEditVx::ListDataUnchanged() const {
  return !FListDataChanged || (FListValues && FListValuesVersion != 0 && FListValues->ValuesVersion() == FListValuesVersion);
}

bool TInplaceFilterEditVx::ListCanCompleteText() {
  const String Text = EditText();
  const std::size_t First = Text.find_first_not_of(' ');
  if (First == String::npos || String("<>=~!").find(Text[First]) == String::npos) return true;
  TCustomDBGridVx* G = GetGrid();
  TField* F = FColumn ? FColumn->Field() : nullptr;
  if (!G || !F || F->FieldKind() != fkData || FColumn->LookupParams()->LookupActive()) return true;
  // Lines an application adds may read as anything.
  if (G->OnFillSTFilterListValues() || FColumn->OnFillSTFilterListValues() ||
      (G->Center() && G->Center()->OnFillSTFilterListValues()))
    return true;
  const TFieldType T = F->DataType();
  return !IsNumericFieldType(T) && !IsDateTimeFieldType(T);
}

void TInplaceFilterEditVx::WMChar(TMessage& Message) {
  TScopedFlag Completing(FCompletingKey);
  TDBComboBoxVx::WMChar(Message);
}

Integer TInplaceFilterEditVx::GetItemsList() {
  // A typed condition that starts with an operator completes no number or
  // date: the column's values (maybe a million) are not listed for it.
  if (FCompletingKey && !ListVisible() && Items()->Count() == 0 && !ListCanCompleteText()) return 0;
  if (FListColumn && !ListDataUnchanged() && !ListVisible()) {
    DropList();
    Items()->Clear();
  }
  return TDBComboBoxVx::GetItemsList();
}

TCustomDBGridVx* TInplaceFilterEditVx::GetGrid() const { return dynamic_cast<TCustomDBGridVx*>(Owner()); }

void TInplaceFilterEditVx::SetKeyDisplayText(const Variant& Value, const String& Text) {
  SetVariantValue(Value);
  SetText(Text);
}

void TInplaceFilterEditVx::CloseUp(bool Accept) {
  // A line of the column's list is running: the list stays open for it.
  if (FColumn && FColumn->STFilter()->InFilterListBox()) return;
  TDBComboBoxVx::CloseUp(Accept);
}

void TInplaceFilterEditVx::DropDown(TEditButtonVx* Button) {
  SetItemIndex(-1);
  // The list is filled for this opening (or, kept, gets its width and its
  // ticks) also when the last key's search filled it already.
  if (!ListVisible() && Items()->Count() > 0 && OnGetItemsList()) OnGetItemsList()(this);
  TDBComboBoxVx::DropDown(Button);
}

void TInplaceFilterEditVx::SelectNextValue(bool IsPrior) {
  if (!EditCanModify()) return;
  GetItemsList();
  TStrings* L = Items();
  const Integer Old = ItemIndex();
  auto IsValue = [&](Integer I) {
    auto* Item = dynamic_cast<TCustomListboxItemVx*>(L->Objects(I));
    return !Item || Item->IsDataItem();
  };
  Integer New = Old;
  if (!IsPrior) {
    for (Integer I = Old + 1; I < L->Count(); ++I)
      if (IsValue(I)) {
        New = I;
        break;
      }
  } else {
    // Never onto the list's first line.
    for (Integer I = (Old < 0 ? L->Count() : Old) - 1; I > 0; --I)
      if (IsValue(I)) {
        New = I;
        break;
      }
  }
  if (New == Old) return;
  SetItemIndex(New);
  SelectAll();
}

void TInplaceFilterEditVx::CalcEditRect(TRect& ARect) {
  TDBComboBoxVx::CalcEditRect(ARect);
  ARect.Top += 1;
  if (UseRightToLeftAlignment())
    ARect.Left += 1;
  else
    ARect.Right -= 1;
}

bool TInplaceFilterEditVx::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  TDBComboBoxVx::DoMouseWheelDown(Shift, MousePos);
  return true;
}

bool TInplaceFilterEditVx::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  TDBComboBoxVx::DoMouseWheelUp(Shift, MousePos);
  return true;
}

TColor TInplaceFilterEditVx::GetPopupListboxColor() {
  TCustomDBGridVx* G = GetGrid();
  return G ? G->Color() : TDBComboBoxVx::GetPopupListboxColor();
}

TFont* TInplaceFilterEditVx::SelfPopupListboxFont() {
  TCustomDBGridVx* G = GetGrid();
  return G ? G->Font() : TDBComboBoxVx::SelfPopupListboxFont();
}

}  // namespace vx
