#pragma once
// DBAxisGridsVx: the data-aware axis grid. A grid whose one axis runs along
// the fields of a data set as bars (the data grid's columns, the vertical
// grid's rows) and whose other axis runs along records. This header holds the
// grid's data link and field map, the in-cell place boxes, the bars with
// their titles, defaults, edit buttons and cell buttons, the bar collection
// and its streams, the replaceable grid center, the line parameters and the
// border, the grid control itself (layout, data binding, cell drawing,
// in-cell controls, mouse, editing) and its data-aware in-place editor.
//
// Everything here is for the UI thread.

#include <functional>
#include <memory>
#include <vector>

#include "dbctrls/DBCtrlsVx.h"
#include "dbctrls/DBLookupUtilsVx.h"
#include "foundation/VexorVCL.h"
#include "grids/GridsVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomDBAxisGridVx;
class TAxisGridDataLinkVx;
class TInCellPlaceBoxVx;
class TCellPlaceBoxVisibleListVx;
class TAxisBarVx;
class TAxisBarTitleVx;
class TAxisBarEditButtonVx;
class TAxisBarMainEditButtonVx;
class TAxisBarVisibleEditButtonVx;
class TAxisBarEditButtonsVx;
class TCellButtonVx;
class TCellButtonsVx;
class TGridAxisBarsVx;
class TBaseColumnsVx;
class TAxisBarDefValuesVx;
class TCustomColumnDefValuesVx;
class TColumnDropDownBoxVx;
class TDBAxisGridVxCenter;
class TDBAxisGridLineParamsVx;
class TControlBorderVx;
class TAxisColCellParamsVx;
class TDBAxisGridDataHintParamsVx;
class TDBAxisGridInplaceEdit;
class TDBAxisGridnplaceEditCoreControl;

// ===========================================================================
// Unit routines and the grid error
// ===========================================================================

// ===========================================================================
// Cell drawing: types and painting routines of the unit
// ===========================================================================

// ===========================================================================
// The in-cell control contract
// ===========================================================================

// ===========================================================================
// In-cell place boxes
// ===========================================================================

// ===========================================================================
// Data link and field map
// ===========================================================================

// ===========================================================================
// Bar edit buttons and drop-down call parameters
// ===========================================================================

// ===========================================================================
// Cell buttons
// ===========================================================================

// ===========================================================================
// Bar title
// ===========================================================================

// ===========================================================================
// Column drop-down box settings
// ===========================================================================

// ===========================================================================
// Grid-wide bar defaults and bar lists
// ===========================================================================

// ===========================================================================
// Axis bar: assigned values and the bar's own types
// ===========================================================================

// ===========================================================================
// Axis bar: types of the bar's values and its data list box
// ===========================================================================

// ===========================================================================
// Axis bar
// ===========================================================================

class TAxisBarVx : public TCollectionItem {
  VX_CLASS(TAxisBarVx, TCollectionItem)
 public:
  // --- binding, assigned values and defaults -------------------------------

  // --- display text, edit text, values and lookups -------------------------

  // --- value stepping, check boxes, clipboard and popup menu ---------------
};

// ===========================================================================
// Bar collection and its streams
// ===========================================================================

// ===========================================================================
// Axis grid center, line parameters and border
// ===========================================================================

// ===========================================================================
// The axis grid
// ===========================================================================

class TCustomDBAxisGridVx : public TCustomGridVx {
  VX_CLASS(TCustomDBAxisGridVx, TCustomGridVx)
 public:
  // --- construction, layout and data binding -------------------------------

  // --- cell drawing --------------------------------------------------------

  // --- in-cell controls, mouse, links and hints ----------------------------

  // --- editing, keyboard, focus and IME ------------------------------------
};

// ===========================================================================
// Data-aware in-place editor
// ===========================================================================

class TPopupDataGridBoxVx;

// The edit styles of the axis grid's editor. The grid engine has a smaller
// TEditStyle of its own, so these live in the unit's namespace.
namespace DBAxisGridsVx {
enum TEditStyle {
  esSimple, esEllipsis, esPickList, esLookupDataList, esDateCalendar, esUpDown, esDropDown, esAltUpDown,
  esAltDropDown, esAltCalendar, esAltPickList, esAltLookupDataList, esDataList, esAltDataList
};
// The styles that drop down the bar's data list, a pick list or a date picker.
bool IsListEditStyle(TEditStyle Style);
bool IsPickEditStyle(TEditStyle Style);
bool IsCalendarEditStyle(TEditStyle Style);
}  // namespace DBAxisGridsVx

// The edit style a cell of the bar gets from its button style and bar type,
// as the in-place editor chooses it when it loads the cell.
DBAxisGridsVx::TEditStyle GetColumnEditStile(TAxisBarVx* AxisBar);

// The masked edit inside the axis grid's editor: multi-line (word-wrapped
// or not), it hands keys to the editor's open lists first and steps the
// bar's value on a double click.
class TDBAxisGridnplaceEditCoreControl : public TInplaceEditCoreControl {
  VX_CLASS(TDBAxisGridnplaceEditCoreControl, TInplaceEditCoreControl)
 public:
  explicit TDBAxisGridnplaceEditCoreControl(TDBAxisGridInplaceEdit* AOwner);
  ~TDBAxisGridnplaceEditCoreControl() override;
  TDBAxisGridInplaceEdit* ParentEdit() const;
  TAxisBarVx* AxisBar() const;
  // The 0-based line of the caret and the number of lines (wrapped lines count).
  Integer CaretLine();
  Integer LineCount();

 protected:
  void WndProc(TMessage& Message) override;
  void CreateParams(TCreateParams& Params) override;
  void CMTextChanged(TMessage& Message) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void Resize() override;
  // Up and Down in a word-wrapped editor move the caret between its lines;
  // the grid gets them only where a key may leave the editor.
  void KeyDown(Word& Key, TShiftState Shift) override;

 private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

// The axis grid's data-aware in-place editor: a container on the current
// cell holding the masked edit, the box of the bar's edit buttons and an
// optional image, and the drop-down lists of the cell (the bar's data list,
// a pick list, a date-time picker, a calculator) and its recent values.
// The value being edited lives in the grid (its FEditText and
// FEditKeyValue), which the editor writes as the user types or picks.
// It owns the buttons box, the pick list, the popups and the list source;
// the bar's data list box and MRU list are only borrowed.
class TDBAxisGridInplaceEdit : public TInplaceEdit, public IComboEditVx {
  VX_CLASS(TDBAxisGridInplaceEdit, TInplaceEdit)
 public:
  explicit TDBAxisGridInplaceEdit(TComponent* AOwner);
  ~TDBAxisGridInplaceEdit() override;

  TCustomDBAxisGridVx* GetGrid() const;
  // The grid's bar at SelectedIndex; nil without one.
  TAxisBarVx* GetAxisBar() const;
  TDBAxisGridnplaceEditCoreControl* EditCore() const;

  DBAxisGridsVx::TEditStyle EditStyle() const { return FEditStyle; }
  void SetEditStyle(DBAxisGridsVx::TEditStyle Value);
  DBAxisGridsVx::TEditStyle EditButtonStyle() const { return FEditButtonStyle; }
  void SetEditButtonStyle(DBAxisGridsVx::TEditStyle Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  Integer ImageIndex() const { return FImageIndex; }
  TWinControl* ActiveList() const { return FActiveList; }
  TWinControl* DataList() const { return FDataList; }
  TPopupListboxFormVx* PickList() const { return FPickList; }
  TEditButtonsBoxVx* ButtonsBox() const { return FButtonsBox; }
  TDataSource* LookupSource() const { return FLookupSource; }
  TMRUListVx* MRUList() const { return FMRUList; }
  TWinControl* MRUListControl() const { return FMRUListControl; }
  TWinControl* GetMRUListControl();
  TWinControl* PopupMonthCalendar() const { return FPopupMonthCalendar; }
  TWinControl* PopupCalculator() const { return FPopupCalculator; }
  bool DroppedDown() const { return FDroppedDown; }
  bool ListVisible() const { return FListVisible; }
  bool VisibleListWantFocus() const { return FVisibleListWantFocus; }
  bool ListColumnMothed() const { return FListColumnMothed; }
  bool LockCloseList() const { return FLockCloseList; }
  void SetLockCloseList(bool Value) { FLockCloseList = Value; }
  bool ReadOnlyStored() const { return FReadOnlyStored; }
  void SetReadOnlyStored(bool Value) { FReadOnlyStored = Value; }

  // The text with the selection cut out.
  String DeleteSeletedText();
  void UpdateEditStyle();
  void UpdateActiveList();
  bool CanDropCalculator();
  // IComboEditVx: closes the open list, taking its value with Accept.
  void CloseUp(bool Accept) override;

  void UpdateEditButtonControlList();
  void UpdateEditButtonControlsState();
  Integer FirstVisibleButtonIndex();
  bool GetEditButtonPressed();
  void SetEditButtonPressed(bool Value);
  void UpDownClick(TObject* Sender, TUDBtnType Button);

  void MRUListDropDown(TObject* Sender);
  void MRUListCloseUp(TObject* Sender, bool Accept);
  void RefilterDropDownBoxListSource(const String& Text);
  void StartDropDownBoxListSourceFilter();
  void StopDropDownBoxListSourceFilter();
  void SetPickListboxFilterFromSelection();

  // Overrides of the engine's editor.
  void Invalidate() override;
  TRect GetEditCoreBounds() override;
  bool DoCut(TMessage& Message) override;
  bool DoPaste(TMessage& Message) override;
  bool DoClear(TMessage& Message) override;
  TInplaceEditCoreControl* CreateInplaceEditCoreControl() override;
  void BoundsChanged() override;
  void LoseFocus(HWND NewFocusWnd) override;
  void UpdateContents() override;
  void Hide() override;
  void DefaultHandler(TMessage& Message) override;

  // Own operations, in slot order.
  virtual void UpdateImageIndex();
  virtual bool ActiveListDoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos);
  virtual TWinControl* CreateMRUListControl();
  virtual bool EditButtonControlIsRepressed(TEditButtonControlVx* Control, TEditButtonVx* Button);
  virtual TWinControl* GetPopupCalculator();
  virtual void ButtonDown(bool IsDownButton, bool& Handled);
  virtual TRect CalcEditRect();
  virtual void CheckEditButtonDownForDropDownForm(TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl,
                                                  bool& Handled);
  virtual void CreateEditButtonControl(TEditButtonControlVx*& EditButtonControl);
  virtual void DBCSKeyPress(String& Str);
  virtual void DropDown();
  virtual void EditButtonClick(TObject* Sender);
  virtual void EditButtonDown(TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled);
  virtual void EditButtonMouseMove(TObject* Sender, TShiftState Shift, Integer X, Integer Y);
  virtual void EditButtonMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void FilterMRUItem(const String& AText, bool& Accept);
  virtual void GetVarValue(Variant& Value);
  virtual void SetVarValue(const Variant& Value);
  virtual void UserChange();

 protected:
  friend class TDBAxisGridnplaceEditCoreControl;
  friend class TCustomDBAxisGridVx;

  void Notification(TComponent* AComponent, TOperation Operation) override;
  void WndProc(TMessage& Message) override;
  void Paint() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  void CMCancelMode(TMessage& Message) override;
  void WMCommand(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  void WMSetFocus(TMessage& Message) override;
  void WMPaint(TMessage& Message) override;

  void DrawEditImage();
  void DoDBCSKeyPress(Char& Key);
  void LocateListText();
  // The keys of the open lists and of the MRU popup, ahead of the edit's
  // own handling; true when the message is consumed.
  bool EditCoreKeyMessage(TMessage& Message);
  // After the edit handled a message: the MRU popup follows a user's change.
  void CheckMRUListAfterMessage();
  void DoDropDownKeys(Word& Key, TShiftState Shift);
  // Whether Up or Down may leave a word-wrapped editor: the grid always
  // shows its editor and the caret stands on the first (last) line, or the
  // whole text is selected.
  bool WrappedKeyMayLeave(Word Key);
  // S typed or pasted into a list cell: completed from the list data set,
  // or kept as it is where the bar allows texts outside its list.
  void ListTextChosen(const String& S);
  // Entry Index of the pick list completes the typed text S.
  void PickListEntryChosen(Integer Index, const String& S);
  bool LookupKeyFieldsCanModify();
  // True (refused) for a partial selection in a bar limited to its list.
  bool WholeSelectionOnlyRefused();
  void CheckSelectionActive();
  TPopupDataGridBoxVx* DataListBox() const;

  // List callbacks.
  void ListMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void ListMouseCloseUp(TObject* Sender, bool Accept);
  void CloseWinCallbackProc(TObject* Sender, bool Accept);
  void ListColumnMoved(TObject* Sender);
  void PopupListboxGetImageIndex(TObject* Sender, Integer ItemIndex, Integer& ImageIndex);
  void MRUListControlMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);

 private:
  TWinControl* FActiveList = nullptr;
  TEditButtonsBoxVx* FButtonsBox = nullptr;
  String FCharKeyStr;
  TWinControl* FDataList = nullptr;
  bool FDroppedDown = false;
  DBAxisGridsVx::TEditStyle FEditButtonStyle = DBAxisGridsVx::esSimple;
  DBAxisGridsVx::TEditStyle FEditStyle = DBAxisGridsVx::esSimple;
  Integer FImageIndex = -1;
  bool FListColumnMothed = false;
  bool FLockCloseList = false;
  TDataSource* FLookupSource = nullptr;
  TMRUListVx* FMRUList = nullptr;
  TWinControl* FMRUListControl = nullptr;
  bool FNoClickCloseUp = false;
  TPopupListboxFormVx* FPickList = nullptr;
  TWinControl* FPopupCalculator = nullptr;
  TWinControl* FPopupMonthCalendar = nullptr;
  bool FUserTextChanged = false;
  bool FWordWrap = false;
  bool FListVisible = false;
  bool FVisibleListWantFocus = false;
  bool FReadOnlyStored = false;
};

// ===========================================================================
// Unit start-up
// ===========================================================================

}  // namespace vx
