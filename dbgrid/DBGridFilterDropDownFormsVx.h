// The data grid's filter drop-down form: the ticked-value form with menu
// buttons above the search box (sort the column, clear every filter or the
// column's, the custom filter dialog). The grid opens it from a column title
// when its filter row lives in the titles, fills its values and turns the
// ticks into the column's filter when it closes with OK.

#pragma once

#include <functional>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/FilterDropDownFormsVx.h"

namespace vx {

// The grid form's own command lines. Their names repeat the grid unit's
// (the grid's filter list has an enumeration of the same name), hence the
// namespace of this unit.
namespace DBGridFilterDropDownFormsVx {

enum TPopupListboxItemVxSpecType {
  ptFilterSpecItemClearFilter, ptFilterSpecItemClearColumnFilter, ptFilterSpecItemDialog, ptFilterApply
};

// The base of the grid form's commands: the column is the form's.
class TDDFormFilterPopupListboxItemVx : public vx::TDDFormFilterPopupListboxItemVx {
  VX_CLASS(TDDFormFilterPopupListboxItemVx, vx::TDDFormFilterPopupListboxItemVx)
 public:
  TColumnVx* GetColumn(TCustomListboxVx* Sender);
  TGridDataGroupLevelVx* GetGroupLevel(TCustomListboxVx*) { return nullptr; }
  bool IsDataItem() override { return false; }
};

// Sets the column's sort marker and lets the grid sort.
class TDDFormListboxItemVxSort : public TDDFormFilterPopupListboxItemVx {
  VX_CLASS(TDDFormListboxItemVxSort, TDDFormFilterPopupListboxItemVx)
 public:
  explicit TDDFormListboxItemVxSort(TSortMarkerVx SortState) : FSortState(SortState) {}
  TSortMarkerVx SortState() const { return FSortState; }
  void Execute(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TShiftState Shift) override;

 private:
  TSortMarkerVx FSortState;
};

// Clears every filter or the column's, opens the dialog, or applies the ticks.
class TDDFormListboxItemVxSpec : public TDDFormFilterPopupListboxItemVx {
  VX_CLASS(TDDFormListboxItemVxSpec, TDDFormFilterPopupListboxItemVx)
 public:
  explicit TDDFormListboxItemVxSpec(TPopupListboxItemVxSpecType Type) : FType(Type) {}
  TPopupListboxItemVxSpecType Type() const { return FType; }
  void Execute(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TShiftState Shift) override;

 private:
  TPopupListboxItemVxSpecType FType;
};

// The shared command lines, made at start-up (nil after shut-down).
TDDFormListboxItemVxSort* DDFormListboxItemVxSortAsc();
TDDFormListboxItemVxSort* DDFormListboxItemVxSortDes();
TDDFormListboxItemVxSpec* DDFormListboxItemVxClearFilter();
TDDFormListboxItemVxSpec* DDFormListboxItemVxClearColumnFilter();
TDDFormListboxItemVxSpec* DDFormListboxItemVxDialog();

}  // namespace DBGridFilterDropDownFormsVx

class TDBGridFilterDropDownForm;

// A menu button of the grid form: a command line to run and, for the sort
// commands, the marker it draws.
class TDBGridMenuButtonVx : public TMenuButtonVx {
  VX_CLASS(TDBGridMenuButtonVx, TMenuButtonVx)
 public:
  explicit TDBGridMenuButtonVx(TComponent* AOwner) : TMenuButtonVx(AOwner) {}
  TSortMarkerVx SortState() const { return FSortState; }
  void SetSortState(TSortMarkerVx Value) { FSortState = Value; }
  TDBGridFilterDropDownForm* DropDownForm() const { return FDropDownForm; }
  void SetDropDownForm(TDBGridFilterDropDownForm* Value) { FDropDownForm = Value; }
  TCustomListboxItemVx* ActionItem() const { return FActionItem; }
  void SetActionItem(TCustomListboxItemVx* Value) { FActionItem = Value; }

 protected:
  void Paint() override;

 private:
  TSortMarkerVx FSortState = smNoneVx;
  TDBGridFilterDropDownForm* FDropDownForm = nullptr;
  TCustomListboxItemVx* FActionItem = nullptr;
};

// The grid's filter form. The column is not owned; the form drops it when
// the column or its grid goes, and a column of no grid reads as nil.
class TDBGridFilterDropDownForm : public TFilterDropDownForm {
  VX_CLASS(TDBGridFilterDropDownForm, TFilterDropDownForm)
 public:
  explicit TDBGridFilterDropDownForm(TComponent* AOwner);
  ~TDBGridFilterDropDownForm() override;
  TColumnVx* Column() const;
  void SetColumn(TColumnVx* Value);

  TDBGridMenuButtonVx* SortButton1() const { return FSortButton1; }
  TDBGridMenuButtonVx* SortButton2() const { return FSortButton2; }
  TDBGridMenuButtonVx* LineMenuButton1() const { return FLineMenuButton1; }
  TDBGridMenuButtonVx* ClearFilterButton() const { return FClearFilterButton; }
  TDBGridMenuButtonVx* ClearColumnFilterButton() const { return FClearColumnFilterButton; }
  TDBGridMenuButtonVx* CustomFilterButton() const { return FCustomFilterButton; }
  TDBGridMenuButtonVx* LineMenuButton2() const { return FLineMenuButton2; }

  // Closes the form (cancelled), then runs the button's command.
  virtual void MenuButtonClick(TObject* Sender);
  void RealignControls() override;
  bool CanResize(Integer& NewWidth, Integer& NewHeight) override;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  Integer SearchEditTop() override { return FSearchTop; }

 private:
  TDBGridMenuButtonVx* MakeMenuButton(const String& Caption, TCustomListboxItemVx* Item, TSortMarkerVx Sort);
  // The column by its grid and collection ID: a column sends no free
  // notification, its grid does.
  TCustomDBGridVx* FGrid = nullptr;
  Integer FColumnID = -1;
  Integer FSearchTop = 5;
  TDBGridMenuButtonVx* FSortButton1 = nullptr;
  TDBGridMenuButtonVx* FSortButton2 = nullptr;
  TDBGridMenuButtonVx* FLineMenuButton1 = nullptr;
  TDBGridMenuButtonVx* FClearFilterButton = nullptr;
  TDBGridMenuButtonVx* FClearColumnFilterButton = nullptr;
  TDBGridMenuButtonVx* FCustomFilterButton = nullptr;
  TDBGridMenuButtonVx* FLineMenuButton2 = nullptr;
};

// The application's grid filter form: made once, owned by the application.
using TDBGridFilterDropDownFormProcVx = std::function<TDBGridFilterDropDownForm*()>;
extern TDBGridFilterDropDownFormProcVx DBGridFilterDropDownFormProc;
TDBGridFilterDropDownForm* DefaultDBGridFilterDropDownForm();

}  // namespace vx
