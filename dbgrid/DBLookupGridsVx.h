#pragma once
// The lookup grid: a read-only data grid over a list data set from which the
// user chooses one record by its key. It is the list part of the library's
// lookup drop-downs. The chosen key (KeyValue) can be written into the field
// or fields of a second, edited data set (DataSource / DataField); when that
// field is a lookup field the grid follows it (lookup mode) and writes the
// key into the fields the lookup field is based on.

#include <functional>
#include <memory>

#include "axisgrid/DBAxisGridsVx.h"
#include "dbgrid/DBGridVx.h"
#include "foundation/VexorVCL.h"
#include "platform/vcl/Themes.h"
#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TDBLookupGridVx;

namespace dblookupgrids {
// Key equality of the lookup controls: Null equals only Null, arrays equal
// by dimensions, bounds and elements; a comparison that raises is unequal.
bool VarEquals(const Variant& V1, const Variant& V2);
// Locate on a list data set where only a key or text that cannot be
// converted to the fields' types counts as "not found" (false); any other
// failure (a lost connection, say) passes on to the caller.
bool LocateOrNotFound(TDataSet* DataSet, const String& Fields, const Variant& Values, TLocateOptions Options);
// Resolves the list side of a lookup control into Fields: the fields named
// by ListFieldName (a missing one raises SFieldNotFound with Owner's name
// and the names), the result field of LookupField put in front when there
// is one, else the key fields when no list field is named. Returns the field
// whose text the control shows.
TField* ResolveLookupListFields(TComponent* Owner, TDataSet* List, const String& ListFieldName,
                                const TFieldsArrVx& KeyFields, TField* LookupField, Integer ListFieldIndex,
                                TFieldListVx* Fields);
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

// The special row's cell of one lookup grid column. Unless set, its text,
// colour and font are those of the grid's special row for the column.
// Owns its font; the column is its owner.
class TGridColumnSpecCellVx : public TPersistent {
  VX_CLASS(TGridColumnSpecCellVx, TPersistent)
 public:
  explicit TGridColumnSpecCellVx(TPersistent* AOwner);
  ~TGridColumnSpecCellVx() override;
  TGridColumnSpecCellVx(const TGridColumnSpecCellVx&) = delete;
  TGridColumnSpecCellVx& operator=(const TGridColumnSpecCellVx&) = delete;
  // Text and Color through their getters (defaults become own values), the
  // font only when the source's is its own; not ImageIndex.
  void Assign(TPersistent* Source) override;

  String Text() const;
  void SetText(const String& Value);
  TColor Color() const;
  void SetColor(TColor Value);
  TFont* Font();
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value) { FImageIndex = Value; }
  bool IsTextStored() const { return FTextAssigned; }
  bool IsColorStored() const { return FColorAssigned; }
  bool IsFontStored() const { return FFontAssigned; }

  virtual String DefaultText() const;
  virtual TColor DefaultColor() const;
  virtual TFont* DefaultFont() const;

 protected:
  TPersistent* GetOwner() override { return FOwner; }

 private:
  TSpecRowVx* GridSpecRow() const;

  TPersistent* FOwner;
  std::unique_ptr<TFont> FFont;
  TColor FColor = clWindow;
  String FText;
  Integer FImageIndex = -1;
  bool FColorAssigned = false;
  bool FFontAssigned = false;
  bool FTextAssigned = false;
};

// A column of the lookup grid. Moving a column of the default column set
// moves the list fields with it (ListField and ListFieldIndex follow), and
// the special row's cell texts move with their columns in every case.
class TDBLookupGridColumnVx : public TColumnVx {
  VX_CLASS(TDBLookupGridColumnVx, TColumnVx)
 public:
  explicit TDBLookupGridColumnVx(TCollection* Collection);
  TDBLookupGridVx* LookupGrid() const;
  void SetIndex(Integer Value) override;
  TGridColumnSpecCellVx* SpecCell() const { return FSpecCell.get(); }
  void SetSpecCell(TGridColumnSpecCellVx* Value) { FSpecCell->Assign(Value); }
  // Sizing a default column keeps the width in the column: the list
  // field's display width is not the grid's to change.
  void SetWidth(Integer Value) override;
  bool SeenPassthrough() override;

 private:
  void MoveKeepingFieldOrder(Integer Value);
  std::unique_ptr<TGridColumnSpecCellVx> FSpecCell;
  bool FStoredWhileSizing = false;
};

// The lookup grid's columns. The default ones follow ListField, so moving
// one rewrites ListField and never reorders the list data set's fields.
class TDBLookupGridColumnsVx : public TDBGridColumnsVx {
  VX_CLASS(TDBLookupGridColumnsVx, TDBGridColumnsVx)
 public:
  using TDBGridColumnsVx::TDBGridColumnsVx;
  bool IndexSeenPassthrough() override { return !FMovingColumn && TDBGridColumnsVx::IndexSeenPassthrough(); }

 private:
  friend class TDBLookupGridColumnVx;
  bool FMovingColumn = false;
};

// The column defaults of the lookup grid.
class TDBLookupGridColumnDefValuesVx : public TColumnDefValuesVx {
  VX_CLASS(TDBLookupGridColumnDefValuesVx, TColumnDefValuesVx)
 public:
  using TColumnDefValuesVx::TColumnDefValuesVx;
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
  TColor GetDefaultActualColumnFontColor(TColumnVx* Column, TGridDrawState State) override;
  bool HasFocus() const { return FHasFocus; }
  // Finds whether the chosen key's record is among the shown rows; the
  // focus rectangle is drawn only then.
  void UpdateActive() override;
  bool CanDrawFocusRowRect() override { return FKeyRowVisible; }

  // The vertical scroll bar moves the list, not the key: lines and pages go
  // just past the buffered rows.
  void GetDataForVertScrollBar(Integer& APos, Integer& AMin, Integer& AMax, Integer& APage) override;
  void VertScrollBarMessage(Integer ScrollCode, Integer Pos) override;

  // Column widths: the width the columns need, and the control's width
  // when the user sizes a column with auto-fit on.
  virtual Integer GetColumnsWidthToFit();
  virtual void SetColResizedControlWidth(Integer NewWidth);
  // The cells of the special and data rows, in client coordinates.
  TRect DataRect();
  bool UseMultiTitle() { return IsUseMultiTitle(); }
  void SetUseMultiTitle(bool Value);
  // Whether the grid lives in a popup (it then never takes the focus).
  bool Popup() const { return FPopup; }

 protected:
  void SetPopup(bool Value) { FPopup = Value; }
  // Dragging past the top or bottom edge moves the list one record per
  // tick, faster the farther the mouse is.
  void TimerScroll() override;
  bool ExtendedScrolling() override;
  void GridTimerEvent(TObject* Sender) override;
  void UpdateRowCount() override;
  void WMGetDlgCode(TMessage& Message) override;
  void CMHintShow(TMessage& Message) override;
  // The special row's cells.
  void DrawSubTitleCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, TCellAreaTypeVx CellAreaType,
                        const TRect& ARect, TGridDrawState State, bool& Highlighted) override;
  bool CellHave3DRect(Integer ACol, Integer ARow, TGridDrawState State) override;
  void ColWidthsChanged() override;
  void CreateWnd() override;
  void WMSize(TMessage& Message) override;
  // The special row takes no part in the grid's cursors.
  void WMSetCursor(TMessage& Message) override;
  // The window is not made again while the grid itself changes widths.
  void CMRecreateWnd(TMessage& Message) override;
  bool InternalWidthSetting() const { return FInternalWidthSetting; }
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
  TAxisBarDefValuesVx* CreateAxisBarDefValues() override;
  void GetDatasetFieldList(TList* List) override;

 private:
  void SetLookupMode(bool Value);
  void RunAutoFitted(const std::function<void()>& Step);
  void UpdateSpecRowHeight();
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
  bool FUpdatingRowCount = false;
  Integer FSpecRowHeight = 0;
};

// ---------------------------------------------------------------------------
// The popup box of the lookup controls

class TPopupLookupDataGridBoxVx;

// The lookup grid inside a popup box: it never takes the focus (it answers
// Focused true and CanFocus false, so the control that opened the popup
// keeps it), chooses the row under the mouse while the mouse hovers, and
// reports a finished mouse choice through OnMouseCloseUp and the user's key
// changes through OnUserKeyValueChange. Its size grip moves to the corner
// the popup's side asks for (CMSetSizeGripChangePosition).
class TPopupInnerDataGridVx : public TDBLookupGridVx {
  VX_CLASS(TPopupInnerDataGridVx, TDBLookupGridVx)
 public:
  explicit TPopupInnerDataGridVx(TComponent* AOwner);

  bool Focused() const override { return true; }
  bool CanFocus() override { return false; }
  bool AutoHeight() override { return false; }
  void KeyValueChanged() override;
  // Sizing a column sizes the box that holds the grid.
  void SetColResizedControlWidth(Integer NewWidth) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  // The data grid's key release; public so that the combo box can pass keys on.
  void KeyUp(Word& Key, TShiftState Shift) override;
  Integer VisibleRowCount() { return VisibleDataRowCount(); }
  bool SizeGripResized() const { return FSizeGripResized; }
  void SetSizeGripResized(bool Value) { FSizeGripResized = Value; }
  // Marks Text in the list field's column (or in all visible columns), or
  // removes the mark for an empty Text.
  void ResetHighlightSubstr(const String& Text, bool AllColumns);
  // The box that owns the grid; nil for a grid on its own.
  TPopupLookupDataGridBoxVx* Box() const;

  const TCloseUpEventVx& OnMouseCloseUp() const { return FOnMouseCloseUp; }
  void SetOnMouseCloseUp(TCloseUpEventVx Value) { FOnMouseCloseUp = std::move(Value); }
  const TNotifyEvent& OnUserKeyValueChange() const { return FOnUserKeyValueChange; }
  void SetOnUserKeyValueChange(TNotifyEvent Value) { FOnUserKeyValueChange = std::move(Value); }

  // The mouse, public so that the box and its owner can pass presses on.
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  using TDBLookupGridVx::DoMouseWheel;

 protected:
  bool CanResize(Integer& NewWidth, Integer& NewHeight) override;
  void DrawBorder() override;
  void WndProc(TMessage& Message) override;
  void WMSize(TMessage& Message) override;
  void CMCtl3DChanged(TMessage& Message) override;
  // One pixel of frame inside the 3D look; none under a custom style, which
  // draws its own.
  virtual void UpdateBorderWidth();

 private:
  TCloseUpEventVx FOnMouseCloseUp;
  TNotifyEvent FOnUserKeyValueChange;
  bool FSizeGripResized = false;
  bool FUserKeyValueChanged = false;
  bool FKeySelection = false;
  TGridHighlightTextParamsVx* FHighlight = nullptr;
  std::unique_ptr<TGridHighlightTextParamsVx> FHighlightOwned;
};

// The drop-down window of the lookup combo box and of the grids' data list
// cells: a borderless popup that never takes the activation, holding one
// inner lookup grid (owned) over the list source. Its height snaps to whole
// rows; key presses that reach it go on to the grid. The list source, the
// axis bar owner and the events' targets are only referred to.
class TPopupLookupDataGridBoxVx : public TPopupDataGridBoxVx {
  VX_CLASS(TPopupLookupDataGridBoxVx, TPopupDataGridBoxVx)
 public:
  explicit TPopupLookupDataGridBoxVx(TComponent* AOwner);
  ~TPopupLookupDataGridBoxVx() override;

  TPopupInnerDataGridVx* InnerDataGrid() const { return FInnerDataGrid; }

  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  void HandleNeeded();
  virtual bool InrenalListDataChanging();
  virtual void SetColResizedControlWidth(Integer NewWidth);
  void ResetHighlightSubstr(const String& Text, bool AllColumns);
  TPersistent* AxisBarOwner() const;

  // The box's view of its inner grid.
  void SetAxisBarOwner(TPersistent* Owner) override;
  void StartInitSize() override;
  void StopInitSize() override;
  Integer RowCount() override;
  void SetRowCount(Integer Value) override;
  Integer CalcAutoHeightForRowCount(Integer Rows) override;
  Integer GetColumnsWidthToFit() override;
  bool ShowTitles() override;
  void SetShowTitles(bool Value) override;
  String KeyFieldName() override;
  void SetKeyFieldName(const String& Value) override;
  Integer ListFieldIndex() override;
  void SetListFieldIndex(Integer Value) override;
  String ListFieldName() override;
  void SetListFieldName(const String& Value) override;
  TFieldsArrVx ListFields() override;
  TDataSource* ListSource() override;
  void SetListSource(TDataSource* Value) override;
  Variant KeyValue() override;
  void SetKeyValue(const Variant& Value) override;
  bool LocateKey() override;
  String SelectedItem() override;
  TSpecRowVx* SpecRow() override;
  void SetSpecRow(TSpecRowVx* Value) override;
  bool AutoFitColWidths() override;
  void SetAutoFitColWidths(bool Value) override;
  bool UseMultiTitle() override;
  void SetUseMultiTitle(bool Value) override;
  TPersistent* TitleParams() override;
  bool SizeGripAlwaysShow() override;
  void SetSizeGripAlwaysShow(bool Value) override;
  bool SizeGripResized() override;
  void SetSizeGripResized(bool Value) override;
  TRect DataRect() override;
  void ResetHighlightSubstr(const String& Text) override { ResetHighlightSubstr(Text, false); }
  bool DrawMemoText() override;
  void SetDrawMemoText(bool Value) override;
  TDBLookupGridVxOptions Options() override;
  void SetOptions(TDBLookupGridVxOptions Value) override;
  bool ReadOnly();
  void SetReadOnly(bool Value);
  String SearchText();
  void SetSearchText(const String& Value);
  ILookupGridViewVx* LookupGrid() override;

 protected:
  // The box's window comes with the inner grid's.
  void CreateHandle() override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void CMMouseWheel(TMessage& Message) override;
  // The side the box opened on (CMSetSizeGripChangePosition) goes to the grid's grip.
  void WndProc(TMessage& Message) override;

 private:
  class TGridView;
  TPopupInnerDataGridVx* FInnerDataGrid = nullptr;
  bool FMouseWheelInInnerDataGrid = false;
  std::unique_ptr<TGridView> FGridView;
};

// The style hook of both lookup grid classes: the scroll bars are painted
// after the normal painting. Registered by the unit's start-up.
class TPopupDataGridVxStyleHook : public TScrollingStyleHook {
  VX_CLASS(TPopupDataGridVxStyleHook, TScrollingStyleHook)
 public:
  using TScrollingStyleHook::TScrollingStyleHook;
};

// The unit's start-up: installs the popup box as the grids' data list box
// and registers the style hook. Counted: only the first start and the last
// stop act. Runs when the library loads.
void DBLookupGridsVxInitialization();
void DBLookupGridsVxFinalization();

}  // namespace vx
