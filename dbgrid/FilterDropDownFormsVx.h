// A drop-down form that builds a filter by ticking values: a search box, a
// list of values with check boxes under a three-state "(Select All)" line,
// and OK and Cancel. The caller fills the form's base list with the values
// (and their item objects) and reads the ticks back when it closes; the form
// knows nothing of what the values filter. Also the flat, menu-like button
// that drop-down forms put commands on.

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "dbctrls/DBCtrlsVx.h"
#include "grids/GridsVx.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "toolctrls/DropDownFormVx.h"

namespace vx {

class TFilterDropDownForm;

// The list of a filter drop-down form. It lets its line objects draw and
// answer the mouse, and hands its key presses to the form.
class TFilterDropDownFormListboxVx : public TCustomListboxVx {
  VX_CLASS(TFilterDropDownFormListboxVx, TCustomListboxVx)
 public:
  explicit TFilterDropDownFormListboxVx(TComponent* AOwner);

 protected:
  void KeyPress(Char& Key) override;
};

// The base of the lines of a filter form's list: the form that owns the list.
class TDDFormFilterPopupListboxItemVx : public TCustomListboxItemVx {
  VX_CLASS(TDDFormFilterPopupListboxItemVx, TCustomListboxItemVx)
 public:
  static TFilterDropDownForm* FilterForm(TCustomListboxVx* List);
};

// A value with a check box. A click toggles it and keeps the other ticks; a
// press on one value and a release on another gives the whole range the
// opposite of the pressed value's tick.
class TDDFormListboxItemVxData : public TDDFormFilterPopupListboxItemVx {
  VX_CLASS(TDDFormListboxItemVxData, TDDFormFilterPopupListboxItemVx)
 public:
  bool CanFocus(TCustomListboxVx*, Integer) override { return false; }
  // "(Empty)" for an empty value.
  String GetDisplayText(TCustomListboxVx* Sender, Integer Index) override;
  void DrawItem(TCustomListboxVx* Sender, Integer Index, const TRect& ARect, TGridDrawState State) override;
  void MouseDown(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TMouseButton Button,
                 TShiftState Shift) override;
  void MouseMove(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TShiftState Shift) override;
  void MouseUp(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TMouseButton Button,
               TShiftState Shift) override;
  void KeyPress(TCustomListboxVx*, Integer, Char&, TShiftState, bool&) override {}
  // Toggles the value's tick; unless EnterNotClearData the others go first.
  void Execute(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TShiftState Shift) override;
};

// "(Select All)": ticks every shown value, or unticks them when any is ticked.
class TDDFormListboxItemVxSelectAll : public TDDFormListboxItemVxData {
  VX_CLASS(TDDFormListboxItemVxSelectAll, TDDFormListboxItemVxData)
 public:
  bool IsDataItem() override { return false; }
  String GetDisplayText(TCustomListboxVx* Sender, Integer Index) override;
  void DrawItem(TCustomListboxVx* Sender, Integer Index, const TRect& ARect, TGridDrawState State) override;
  void MouseMove(TCustomListboxVx*, Integer, TPoint, TShiftState) override {}
  void Execute(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TShiftState Shift) override;
};

// The shared lines, made at start-up (nil after shut-down).
TDDFormListboxItemVxData* DDFormListboxItemVxData();
TDDFormListboxItemVxSelectAll* DDFormListboxItemVxSelectAll();

// A flat button that looks like a menu item; the text "-" makes it a
// separator line.
class TMenuButtonVx : public TCustomControl {
  VX_CLASS(TMenuButtonVx, TCustomControl)
 public:
  explicit TMenuButtonVx(TComponent* AOwner);
  Integer CaptionMargin() const { return FCaptionMargin; }
  void SetCaptionMargin(Integer Value);
  bool MouseInControl() const { return FMouseInControl; }
  bool IsLine() { return Caption() == "-"; }

 protected:
  void Paint() override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;

 private:
  bool FMouseInControl = false;
  Integer FCaptionMargin = 0;
};

// The generic filter form. The base list and the ticks belong to the form;
// the line objects in the base list are shared and not owned.
class TFilterDropDownForm : public TCustomDropDownFormVx {
  VX_CLASS(TFilterDropDownForm, TCustomDropDownFormVx)
 public:
  explicit TFilterDropDownForm(TComponent* AOwner);
  ~TFilterDropDownForm() override;

  TDBEditVx* SearchEdit() const { return FSearchEdit; }
  TFilterDropDownFormListboxVx* FilterList() const { return FFilterList; }
  TPanel* Panel1() const { return FPanel1; }
  TButton* bOk() const { return FbOk; }
  TButton* bCancel() const { return FbCancel; }
  // All values, filled by the caller, with their item objects.
  TStringList* BaseList() const { return FBaseList.get(); }
  // One tick per base-list value.
  std::vector<bool>& ListValuesCheckingState() { return FListValuesCheckingState; }
  // For each shown line its base-list index; -1 for "(Select All)".
  const std::vector<Integer>& ListRefCheckingState() const { return FListRefCheckingState; }
  // 0 none, 1 all, 2 some of the shown values ticked.
  Integer SelectAllState() const { return FSelectAllState; }
  void SetSelectAllState(Integer Value) { FSelectAllState = Value; }
  Integer PopupListboxDownIndex() const { return FPopupListboxDownIndex; }
  void SetPopupListboxDownIndex(Integer Value) { FPopupListboxDownIndex = Value; }
  Integer PopupListboxDragHoverIndex() const { return FPopupListboxDragHoverIndex; }
  void SetPopupListboxDragHoverIndex(Integer Value) { FPopupListboxDragHoverIndex = Value; }
  bool EnterNotClearData() const { return FEnterNotClearData; }
  void SetEnterNotClearData(bool Value) { FEnterNotClearData = Value; }
  bool InFilterListBox() const { return FInFilterListBox; }
  void SetInFilterListBox(bool Value) { FInFilterListBox = Value; }
  Integer MenuItemHeight() const { return FMenuItemHeight; }
  Integer LeftMargin() const { return FLeftMargin; }
  // Whether shown line Index is ticked ("(Select All)" by its state).
  bool LineChecked(Integer Index) const;

  // Rebuilds the shown lines from the base list and the search text.
  virtual void RefilterList();
  virtual void SearchEditButtonClick();
  // Space is always consumed; on a line with an object it runs the line
  // and keeps the other ticks.
  virtual void FilterListKeyPress(TObject* Sender, Char& Key);
  virtual void Init();
  // Gives objectless values the shared value line and clears the ticks.
  virtual void InitDataForBaseList();
  virtual void RealignControls();
  void UpdateSelectAllState();
  virtual void UpdateFilterFromValuesCheckingState(TStrings* Strings);
  // Runs the opening's preparation (list rows, lines, ticks state, layout).
  void PrepareForShow();

 protected:
  void InitForm(TObject* Sender, TDynVarsVx* DynParams) override;
  void DrawBorder(const TRect& Rect) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void Resize() override;
  void SearchEditChange(TObject* Sender);
  // The top of the search box; the grid form puts its menu above it.
  virtual Integer SearchEditTop() { return 5; }

 private:
  TDBEditVx* FSearchEdit = nullptr;
  TFilterDropDownFormListboxVx* FFilterList = nullptr;
  TPanel* FPanel1 = nullptr;
  TButton* FbOk = nullptr;
  TButton* FbCancel = nullptr;
  std::unique_ptr<TStringList> FBaseList;
  std::vector<bool> FListValuesCheckingState;
  std::vector<Integer> FListRefCheckingState;
  Integer FSelectAllState = 0;
  Integer FPopupListboxDownIndex = -1;
  Integer FPopupListboxDragHoverIndex = -1;
  bool FEnterNotClearData = false;
  bool FInFilterListBox = false;
  bool FInternalChanging = false;
  bool FMirrored = false;
  Integer FMenuItemHeight = 0;
  Integer FLeftMargin = 0;
};

// The application's filter form: made once, owned by the application.
using TGetFilterDropDownFormProcVx = std::function<TFilterDropDownForm*()>;
extern TGetFilterDropDownFormProcVx GetFilterDropDownFormProc;
TFilterDropDownForm* DefaultGetFilterDropDownForm();

}  // namespace vx
