#pragma once
// The lookup combo box: an edit that chooses one record of a list data set
// by its key and shows the record's text. It binds two sides: the edited
// side (DataSource / DataField; the key goes into the data field, or into
// the key fields behind a lookup data field) and the list side (ListSource,
// or the lookup field's own data set, with KeyField and ListField). The
// list drops down in a popup lookup grid box the control owns. Without any
// lookup property the control is a plain data-aware edit.

#include <functional>
#include <memory>

#include "axisgrid/DBAxisGridsVx.h"
#include "dbctrls/DBCtrlsVx.h"
#include "dbgrid/DBLookupGridsVx.h"
#include "dbgrid/DBUtilsVx.h"
#include "foundation/DynVarsVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Variant.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomDBLookupComboboxVx;

namespace dblookup {
// Key equality of the combo box: arrays only equal arrays, by dimension
// count, the bounds of dimension 1 and its elements; a comparison that
// raises is unequal.
bool VarEquals(const Variant& V1, const Variant& V2);
}  // namespace dblookup

enum TDBLookupComboboxVxStyle { csDropDownListVx, csDropDownVx };
VX_ENUM_NAMES(TDBLookupComboboxVxStyle, csDropDownListVx, csDropDownVx)

using TDropDownBoxApplyTextFilterEventVx =
    std::function<void(TObject* Sender, TDataSet* DataSet, const String& FieldName, TLSAutoFilterTypeVx Operation,
                       const String& FilterText)>;

// The combo box's two links. (The data-aware edits' lookup unit has links of
// the same names; this namespace keeps them apart.)
namespace dblookup {

// The edit's field link: several fields at once (the key fields); a change
// of the data set's layout resolves the control's fields again.
class TDataSourceLinkVx : public TFieldDataLinkVx {
  VX_CLASS(TDataSourceLinkVx, TFieldDataLinkVx)
 public:
  explicit TDataSourceLinkVx(TCustomDBLookupComboboxVx* Control);
  void ClearControl() { FDBLookupControl = nullptr; }
  // The data-independent value is free text typed in csDropDownVx, not a key.
  bool DataIndependentValueAsText() const { return FDataIndependentValueAsText; }
  void SetDataIndependentValueAsText(bool Value) { FDataIndependentValueAsText = Value; }

 protected:
  void LayoutChanged() override;

 private:
  bool FDataIndependentValueAsText = false;
  TCustomDBLookupComboboxVx* FDBLookupControl;
};

// The link to the list source in use.
class TListSourceLinkVx : public TDataLink {
  VX_CLASS(TListSourceLinkVx, TDataLink)
 public:
  explicit TListSourceLinkVx(TCustomDBLookupComboboxVx* Control);
  void ClearControl() { FDBLookupControl = nullptr; }

 protected:
  void ActiveChanged() override;
  void LayoutChanged() override;
  void DataSetChanged() override;

 private:
  TCustomDBLookupComboboxVx* FDBLookupControl;
};

}  // namespace dblookup

// The settings of the combo box's drop-down list (published as
// DropDownBox): rows, width, placement, titles, the special row, and the
// auto filter of its own ListSource while the user types. Columns,
// ColumnDefValues and Options live in the popup grid, reached through the
// combo box.
class TLookupComboboxDropDownBoxVx : public TColumnDropDownBoxVx {
  VX_CLASS(TLookupComboboxDropDownBoxVx, TColumnDropDownBoxVx)
 public:
  explicit TLookupComboboxDropDownBoxVx(TPersistent* Owner);
};

class TCustomDBLookupComboboxVx : public TCustomDBEditVx, public ILookupGridOwner {
  VX_CLASS(TCustomDBLookupComboboxVx, TCustomDBEditVx)
 public:
  explicit TCustomDBLookupComboboxVx(TComponent* AOwner);
  ~TCustomDBLookupComboboxVx() override;

  // Edited side.
  void SetDataField(const String& Value) override;
  void SetDataSource(TDataSource* Value) override;
  TField* Field() const { return FDataFields.empty() ? nullptr : FDataFields.front(); }
  const TFieldsArrVx& MasterFields() const { return FMasterFields; }
  const String& MasterFieldNames() const { return FMasterFieldNames; }
  bool LookupMode() const { return FLookupMode; }
  dblookup::TDataSourceLinkVx* LookupDataLink() const;

  // List side.
  String KeyField() const { return FLookupMode ? String() : FKeyFieldName; }
  void SetKeyField(const String& Value);
  const String& ListField() const { return FListFieldName; }
  void SetListField(const String& Value);
  Integer ListFieldIndex() const { return FListFieldIndex; }
  void SetListFieldIndex(Integer Value) { FListFieldIndex = Value; }
  TDataSource* ListSource() const { return FLookupMode ? nullptr : FListSource; }
  void SetListSource(TDataSource* Value);
  dblookup::TListSourceLinkVx* ListLink() const { return FListLink.get(); }
  bool ListActive() const { return FListActive; }
  TField* ListFieldOfText() const { return FListField; }
  TFieldListVx* ListFields() const { return FListFields.get(); }
  // The lookup data set's source in lookup mode, else ListSource.
  TDataSource* FullListSource() const;
  // The drop-down settings' own ListSource while focused, else the full one.
  TDataSource* UsedListSource() const;

  TDBLookupComboboxVxStyle Style() const { return FStyle; }
  void SetStyle(TDBLookupComboboxVxStyle Value);
  bool CaseInsensitiveTextSearch() const { return FCaseInsensitiveTextSearch; }
  void SetCaseInsensitiveTextSearch(bool Value) { FCaseInsensitiveTextSearch = Value; }
  TLookupComboboxDropDownBoxVx* DropDownBox() const { return FDropDownBox.get(); }
  void SetDropDownBox(TLookupComboboxDropDownBoxVx* Value) { FDropDownBox->Assign(Value); }
  bool KeyTextIndependent() const { return FKeyTextIndependent; }

  const Variant& KeyValue() const { return FKeyValue; }
  // Chooses a key from code: bound controls write it into the master fields.
  void SetKeyValue(const Variant& Value) { SelectKeyValue(Value); }
  bool ListVisible() const { return FListVisible; }
  TPopupLookupDataGridBoxVx* DataList() const { return FDataList; }
  TPopupInnerDataGridVx* GetLookupGridControl() const { return FDataList->InnerDataGrid(); }
  TDBLookupGridVxOptions Options() { return GetOptions(); }
  void SetOptionsValue(TDBLookupGridVxOptions Value) { SetOptions(Value); }
  void ClearDataProps();
  void Clear();

  // ILookupGridOwner
  void SetDropDownBoxListSource(TDataSource* ListSource) override;
  ILookupGridViewVx* GetLookupGrid() override { return FDataList->LookupGrid(); }
  TDBLookupGridVxOptions GetOptions() override { return FDataList->Options(); }
  void SetOptions(TDBLookupGridVxOptions Value) override { FDataList->SetOptions(Value); }

  // Virtual steps.
  virtual Integer GetListFieldsWidth();
  virtual bool CanModify(bool Edit);
  virtual bool CompatibleVarValue(const TFieldsArrVx& KeyFields, const Variant& Value);
  virtual bool LocateDataSourceKey(TDataSource* Source);
  virtual bool LocateStr(const String& S, bool Partial);
  virtual bool SpecListMode();
  virtual void KeyValueChanged();
  virtual void ListLinkDataChanged() {}
  virtual bool ProcessSearchStr(const String& S);
  virtual void SearchFilterEvent(TDataSet* DataSet, bool& Accept);
  virtual void SelectKeyValue(const Variant& Value);
  virtual void SpecRowChanged(TObject* Sender);
  virtual void UpdateDataFields();
  virtual void UpdateListFields();
  virtual void UpdateListLinkDataSource();
  virtual bool InrenalListDataChanging() { return FInrenalListDataChanging > 0; }
  virtual bool LocateKey();
  virtual void DropDown(TEditButtonVx* EditButton = nullptr);
  void CloseUp(bool Accept) override;
  virtual void ResetDisplayText();
  virtual void SelectAll();
  void SelectNextValue(bool Prior);
  void UpdateData() override;
  Variant GetVariantValue() override;

  // The auto filter of the drop-down settings' ListSource.
  void RefilterDropDownBoxListSource(const String& FilterText);
  void DefaultDropDownBoxApplyTextFilter(TDataSet* DataSet, const String& FieldName, TLSAutoFilterTypeVx Operation,
                                         const String& FilterText);
  bool SearchFilterInstalled() const { return FSearchFilterHook.Hooked(); }
  const String& SearchFilterText() const { return FSearchFilterText; }

  // Events.
  const TCloseUpEventVx& OnCloseUp() const { return FOnCloseUp; }
  void SetOnCloseUp(TCloseUpEventVx Value) { FOnCloseUp = std::move(Value); }
  const TNotifyEvent& OnDropDown() const { return FOnDropDown; }
  void SetOnDropDown(TNotifyEvent Value) { FOnDropDown = std::move(Value); }
  const TDropDownBoxApplyTextFilterEventVx& OnDropDownBoxApplyTextFilter() const {
    return FOnDropDownBoxApplyTextFilter;
  }
  void SetOnDropDownBoxApplyTextFilter(TDropDownBoxApplyTextFilterEventVx Value) {
    FOnDropDownBoxApplyTextFilter = std::move(Value);
  }
  const TNotifyEvent& OnKeyValueChanged() const { return FOnKeyValueChanged; }
  void SetOnKeyValueChanged(TNotifyEvent Value) { FOnKeyValueChanged = std::move(Value); }
  const TNotInListEventVx& OnNotInList() const { return FOnNotInList; }
  void SetOnNotInList(TNotInListEventVx Value) { FOnNotInList = std::move(Value); }

  // The events of the drop-down box's inner grid.
  const TCheckTitleVxBtnEvent& OnDropDownBoxCheckButton() const { return GetLookupGridControl()->OnCheckButton(); }
  void SetOnDropDownBoxCheckButton(TCheckTitleVxBtnEvent V) { GetLookupGridControl()->SetOnCheckButton(std::move(V)); }
  const TDrawColumnVxCellEvent& OnDropDownBoxDrawColumnCell() const {
    return GetLookupGridControl()->OnDrawColumnCell();
  }
  void SetOnDropDownBoxDrawColumnCell(TDrawColumnVxCellEvent V) {
    GetLookupGridControl()->SetOnDrawColumnCell(std::move(V));
  }
  const TGetCellVxParamsEvent& OnDropDownBoxGetCellParams() const { return GetLookupGridControl()->OnGetCellParams(); }
  void SetOnDropDownBoxGetCellParams(TGetCellVxParamsEvent V) {
    GetLookupGridControl()->SetOnGetCellParams(std::move(V));
  }
  const TNotifyEvent& OnDropDownBoxSortMarkingChanged() const {
    return GetLookupGridControl()->OnSortMarkingChanged();
  }
  void SetOnDropDownBoxSortMarkingChanged(TNotifyEvent V) {
    GetLookupGridControl()->SetOnSortMarkingChanged(std::move(V));
  }
  const TTitleVxClickEvent& OnDropDownBoxTitleBtnClick() const { return GetLookupGridControl()->OnTitleBtnClick(); }
  void SetOnDropDownBoxTitleBtnClick(TTitleVxClickEvent V) {
    GetLookupGridControl()->SetOnTitleBtnClick(std::move(V));
  }

  // The data set's text of a field as the list shows it.
  static String GetDisplayText(TField* Field);

 protected:
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  bool ButtonEnabled() override;
  TFieldDataLinkVx* CreateDataLink() override;
  TEditButtonVx* CreateEditButton() override;
  TAlignment DefaultAlignment() override;
  String GetDataField() override { return FDataFieldName; }
  String GetDisplayTextForPaintCopy() override;
  bool IsValidChar(Char InputChar) override;
  void ActiveChanged() override;
  void DataChanged() override;
  void DropDownAction(TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl, bool& Handled) override;
  void EditButtonClickDefaultAction(TEditButtonVx*, TEditButtonControlVx*, bool&) override {}
  void EditButtonDownDefaultAction(TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl,
                                   bool TopButton, bool& AutoRepeat, bool& Handled) override;
  void EditButtonMouseMove(TObject* Sender, TShiftState Shift, Integer X, Integer Y) override;
  void InternalSetText(const String& AText) override;
  void InternalSetValue(const Variant& AValue) override;
  void SetFocused(bool Value) override;
  void UpdateControlReadOnly() override;
  void Change() override;
  void Click() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  bool UseRightToLeftAlignment() const override;
  void WndProc(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  void CMCancelMode(TMessage& Message) override;
  void CMWantSpecialKey(TMessage& Message) override;
  void WMChar(TMessage& Message) override;
  void WMSetCursor(TMessage& Message) override;

 private:
  friend class dblookup::TDataSourceLinkVx;
  friend class dblookup::TListSourceLinkVx;

  void CheckNotCircular();
  void CheckNotLookup();
  void SetLookupMode(bool Value);
  void UpdateKeyTextIndependent();
  // The key changes only when it differs (by VarEquals).
  void InternalSetKeyValue(const Variant& Value);
  String TextOfKey(bool KeepFoundText);
  bool SpecRowStandsForKey();
  TDataSet* ListDataSet() const;
  Variant CurrentListKey() const;
  bool ListFieldSearchable() const;
  void ListMouseCloseUp(TObject* Sender, bool Accept);
  bool TraceMouseMoveForDataList(TControl* Sender, Integer X, Integer Y);
  // Sets the edit's text as the control's own change (no key lookup).
  void SetOwnText(const String& Value);
  void SelectTail(Integer From);
  // Locate that counts only conversion errors as "not found".
  bool SafeLocate(TDataSet* DataSet, const String& Fields, const Variant& Values, TLocateOptions Options);
  void WMDeleteKey(TMessage& Message);
  void ReplaceSel(TMessage& Message);
  void CutText(TMessage& Message);
  void PasteText(TMessage& Message);
  void StartDropDownBoxListSourceFilter();
  void StopDropDownBoxListSourceFilter();
  bool AutoFilterActive() const;

  bool FCaseInsensitiveTextSearch = true;
  String FDataFieldName;
  TFieldsArrVx FDataFields;
  bool FDataFieldsUpdating = false;
  TPopupLookupDataGridBoxVx* FDataList = nullptr;  // owned as a component
  std::unique_ptr<TLookupComboboxDropDownBoxVx> FDropDownBox;
  Integer FInrenalListDataChanging = 0;
  String FKeyFieldName;
  TFieldsArrVx FKeyFields;
  bool FKeyTextIndependent = true;
  Variant FKeyValue;
  bool FListActive = false;
  bool FListColumnMothed = false;
  TField* FListField = nullptr;
  Integer FListFieldIndex = 0;
  String FListFieldName;
  std::unique_ptr<TFieldListVx> FListFields;
  std::unique_ptr<dblookup::TListSourceLinkVx> FListLink;
  TDataSource* FListSource = nullptr;
  bool FListVisible = false;
  bool FLockUpdateKeyTextIndependent = false;
  bool FLookupMode = false;
  TDataSource* FLookupSource = nullptr;  // owned as a component
  String FMasterFieldNames;
  TFieldsArrVx FMasterFields;
  TDBLookupComboboxVxStyle FStyle = csDropDownListVx;
  bool FTextBeenChanged = false;
  bool FHookingChange = false;
  bool FDestroying = false;
  bool FWheelInDataList = false;
  TCloseUpEventVx FOnCloseUp;
  TNotifyEvent FOnDropDown;
  TDropDownBoxApplyTextFilterEventVx FOnDropDownBoxApplyTextFilter;
  TNotifyEvent FOnKeyValueChanged;
  TNotInListEventVx FOnNotInList;
  // The auto filter goes through the data set's hook chain, so that other
  // filters on the same list may end in any order.
  TDataSetEventHookVx FSearchFilterHook;
  String FSearchFilterText;
  String FSearchFilterFieldName;
  std::unique_ptr<TFieldListVx> FSearchFilterFields;
  TLSAutoFilterTypeVx FSearchFilterType = lsftBeginsWithVx;
};

// The lookup combo box as forms use it, with its properties published.
class TDBLookupComboboxVx : public TCustomDBLookupComboboxVx {
  VX_CLASS(TDBLookupComboboxVx, TCustomDBLookupComboboxVx)
 public:
  explicit TDBLookupComboboxVx(TComponent* AOwner) : TCustomDBLookupComboboxVx(AOwner) {}
};

}  // namespace vx
