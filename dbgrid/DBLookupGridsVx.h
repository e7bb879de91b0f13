#pragma once
// The lookup grid: a read-only data grid over a list data set from which the
// user chooses one record by its key. It is the list part of the library's
// lookup drop-downs. The chosen key (KeyValue) can be written into the field
// or fields of a second, edited data set (DataSource / DataField); when that
// field is a lookup field the grid follows it (lookup mode) and writes the
// key into the fields the lookup field is based on.

#include <memory>

#include "axisgrid/DBAxisGridsVx.h"
#include "dbgrid/DBGridVx.h"
#include "foundation/VexorVCL.h"
#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TDBLookupGridVx;

namespace dblookupgrids {
// Key equality of the lookup controls: Null equals only Null, arrays equal
// by dimensions, bounds and elements; a comparison that raises is unequal.
bool VarEquals(const Variant& V1, const Variant& V2);
}  // namespace dblookupgrids

// The plain link to the edited data set; it tells the grid of activation,
// layout and record changes.
class TLookupGridDataLinkVx : public TDataLink {
  VX_CLASS(TLookupGridDataLinkVx, TDataLink)
 public:
  explicit TLookupGridDataLinkVx(TDBLookupGridVx* AGrid) : FDBLookupGrid(AGrid) {}
  // The grid clears the back reference before it frees the link.
  void ClearGrid() { FDBLookupGrid = nullptr; }

 protected:
  void ActiveChanged() override;
  void LayoutChanged() override;
  void RecordChanged(TField* Field) override;
  void FocusControl(TField** Field) override;

 private:
  TDBLookupGridVx* FDBLookupGrid;
};

// A column of the lookup grid. Moving a column of the default column set
// moves the list fields with it (ListField and ListFieldIndex follow), and
// the special row's cell texts move with their columns in every case.
class TDBLookupGridColumnVx : public TColumnVx {
  VX_CLASS(TDBLookupGridColumnVx, TColumnVx)
 public:
  explicit TDBLookupGridColumnVx(TCollection* Collection) : TColumnVx(Collection) {}
  TDBLookupGridVx* LookupGrid() const;
  void SetIndex(Integer Value) override;
};

// TDBLookupGridVxOptions is the axis grid unit's (shared with the drop-down boxes).

class TDBLookupGridVx : public TCustomDBGridVx {
  VX_CLASS(TDBLookupGridVx, TCustomDBGridVx)
 public:
  // Pause after which typing starts a new search prefix.
  static constexpr DWORD SearchPause = 2000;
  // The longest search prefix, in characters.
  static constexpr Integer MaxSearchLength = 32;

  explicit TDBLookupGridVx(TComponent* AOwner);
  ~TDBLookupGridVx() override;

  // Edited side.
  const String& DataField() const { return FDataFieldName; }
  void SetDataFieldName(const String& Value);
  void SetDataField(const String& Value) { SetDataFieldName(Value); }
  // The edited data set's source (the list has its own, ListSource).
  TDataSource* EditSource() const { return FDataLink->DataSource(); }
  void SetEditSource(TDataSource* Value);
  TField* Field() const { return FDataFields.empty() ? nullptr : FDataFields.front(); }
  const TFieldsArrVx& MasterFields() const { return FMasterFields; }
  const String& MasterFieldNames() const { return FMasterFieldNames; }
  bool LookupMode() const { return FLookupMode; }
  TLookupGridDataLinkVx* EditLink() const { return FDataLink.get(); }

  // List side.
  String KeyField() const { return FLookupMode ? String() : FKeyFieldName; }
  void SetKeyFieldName(const String& Value);
  void SetKeyField(const String& Value) { SetKeyFieldName(Value); }
  const String& ListField() const { return FListFieldName; }
  void SetListFieldName(const String& Value);
  void SetListField(const String& Value) { SetListFieldName(Value); }
  Integer ListFieldIndex() const { return FListFieldIndex; }
  void SetListFieldIndex(Integer Value) { FListFieldIndex = Value; }
  TFieldListVx* ListFields() const { return FListFields.get(); }
  TField* ListFieldOfText() const { return FListField; }
  TAxisGridDataLinkVx* ListLink() const { return DataLink(); }
  TDataSource* ListSource() const;
  void SetListSource(TDataSource* Value);
  TDataSet* ListDataSet() const;
  bool ListActive() const { return FListActive; }

  const Variant& KeyValue() const { return FKeyValue; }
  void SetKeyValue(const Variant& Value);
  const String& SelectedItem() const { return FSelectedItem; }
  const String& SearchText() const { return FSearchText; }
  void SetSearchText(const String& Value) { FSearchText = Value; }
  bool ReadOnly() const { return FDataLink->ReadOnly(); }
  void SetReadOnly(bool Value) { FDataLink->SetReadOnly(Value); }
  TSpecRowVx* SpecRow() const { return FSpecRow.get(); }
  void SetSpecRow(TSpecRowVx* Value) { FSpecRow->Assign(Value); }
  TDBLookupGridVxOptions LookupOptions() const { return FOptions; }
  void SetLookupOptions(TDBLookupGridVxOptions Value);

  // Choosing.
  virtual void KeyValueChanged();
  virtual bool LocateKey();
  virtual void SelectKeyValue(const Variant& Value);
  void SelectCurrent();
  void SelectSpecRow();
  // Chooses the row under a client point: the special row, or a data row.
  void SelectItemAt(Integer X, Integer Y);
  // A typed character (one code point; 8 Backspace, 27 Escape).
  virtual void ProcessSearchKey(Char Key);
  virtual void UpdateSelectedItem(bool Found);
  virtual void ListLinkDataChanged();
  virtual void UpdateDataFields();
  virtual void UpdateListFields();
  virtual bool CanModify();
  // Whether Value may be looked up in Fields at all.
  virtual bool CompatibleVarValue(const TFieldsArrVx& Fields, const Variant& Value);
  virtual void SpecRowChanged(TObject* Sender);
  virtual void UpdateColumnsList();
  void CheckNotCircular();
  void CheckNotLookup();
  void DataLinkRecordChanged(TField* Field);
  void BeginInrenalListDataChanging() { ++FInrenalListDataChanging; }
  void EndInrenalListDataChanging() { --FInrenalListDataChanging; }
  virtual bool InrenalListDataChanging() { return FInrenalListDataChanging > 0; }
  Integer RecordIndex() const { return FRecordIndex; }
  Integer RecordCountInView() const { return FRecordCount; }

  // The process-wide time of the last search key (shared by every lookup grid).
  static DWORD LastSearchKeyTime();

  // Layout.
  Integer RowCount() const { return FRowCount; }
  void SetRowCount(Integer Value);
  bool ShowTitles() const { return Options().Contains(dgTitles); }
  void SetShowTitles(bool Value);
  bool AutoFitColWidths() const { return FLGAutoFitColWidths; }
  void SetAutoFitColWidths(bool Value);
  virtual Integer GetDataRowHeight();
  virtual Integer GetSpecRowHeight();
  Integer GetTitleRowHeight();
  virtual Integer GetBorderSize();
  virtual Integer CalcAutoHeightForRowCount(Integer N);
  virtual Integer AdjustHeight(Integer Offered);
  virtual bool AutoHeight() { return true; }
  Integer SpecRowHeight() const { return FSpecRowHeight; }
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  Integer GetSubTitleRows() override;

  void KeyDown(Word& Key, TShiftState Shift) override;

  // The chosen key's record is drawn highlighted wherever the list shows it.
  bool HighlightDataCellColor(Integer DataCol, Integer DataRow, const String& Value, TGridDrawState AState,
                              TColor& AColor, TFont* AFont) override;
  virtual void HighlightLookupGridCellColor(Integer DataCol, Integer DataRow, bool Selected, const String& Value,
                                            TGridDrawState State, TColor& AColor, TFont* AFont);
  bool HasFocus() const { return FHasFocus; }
  // Finds whether the chosen key's record is among the shown rows; the
  // focus rectangle is drawn only then.
  void UpdateActive() override;
  bool CanDrawFocusRowRect() override { return FKeyRowVisible; }

  // The vertical scroll bar moves the list, not the key: lines and pages go
  // just past the buffered rows.
  void GetDataForVertScrollBar(Integer& APos, Integer& AMin, Integer& AMax, Integer& APage) override;
  void VertScrollBarMessage(Integer ScrollCode, Integer Pos) override;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void LinkActive(bool Value) override;
  void DataChanged() override;
  void Scroll(Integer Distance) override;
  void KeyPress(Char& Key) override;
  // The default column set shows the list fields, in order.
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  // The wheel pages past the buffered rows without changing the key.
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  void WMSetFocus(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  void DefineFieldMap() override;
  TGridAxisBarsVx* CreateAxisBars() override;
  void GetDatasetFieldList(TList* List) override;

 private:
  void SetLookupMode(bool Value);
  void UpdateSpecRowHeight();
  void ResolveListFields();
  Variant CurrentListKey() const;
  bool ExtendedScrollingOfList();
  bool HorzScrollBarShowing();

  // Raises the internal-change count for a scope.
  class TListChangingGuard {
   public:
    explicit TListChangingGuard(TDBLookupGridVx* G) : FGrid(G) { FGrid->BeginInrenalListDataChanging(); }
    ~TListChangingGuard() { FGrid->EndInrenalListDataChanging(); }
    TListChangingGuard(const TListChangingGuard&) = delete;
    TListChangingGuard& operator=(const TListChangingGuard&) = delete;

   private:
    TDBLookupGridVx* FGrid;
  };

  String FDataFieldName;
  TFieldsArrVx FDataFields;
  std::unique_ptr<TLookupGridDataLinkVx> FDataLink;
  bool FHasFocus = false;
  String FKeyFieldName;
  TFieldsArrVx FKeyFields;
  bool FKeyRowVisible = false;
  Variant FKeyValue;
  bool FListActive = false;
  TField* FListField = nullptr;
  Integer FListFieldIndex = 0;
  String FListFieldName;
  std::unique_ptr<TFieldListVx> FListFields;
  bool FLockPosition = false;
  bool FLookupMode = false;
  TDataSource* FLookupSource = nullptr;  // owned as a component
  String FMasterFieldNames;
  TFieldsArrVx FMasterFields;
  Integer FMousePos = 0;
  TDBLookupGridVxOptions FOptions;
  bool FPopup = false;
  bool FTracking = false;
  Integer FRecordCount = 0;
  Integer FRecordIndex = 0;
  Integer FRowCount = 7;
  String FSearchText;
  String FSelectedItem;
  std::unique_ptr<TSpecRowVx> FSpecRow;
  Integer FInrenalListDataChanging = 0;
  bool FInternalHeightSetting = false;
  bool FInternalWidthSetting = false;
  bool FLGAutoFitColWidths = false;
  Integer FSpecRowHeight = 0;
};

}  // namespace vx
