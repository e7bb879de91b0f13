// The data grid's filter form: the ticked-value form with the grid's menu
// buttons, its command lines and the application's instance.

#include "dbgrid/DBGridFilterDropDownFormsVx.h"

#include <algorithm>
#include <memory>

#include "foundation/VexorLangConsts.h"
#include "platform/vcl/Forms.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBGridMenuButtonVx)
VX_IMPLEMENT_CLASS(TDBGridFilterDropDownForm)

namespace DBGridFilterDropDownFormsVx {

VX_IMPLEMENT_CLASS(TDDFormFilterPopupListboxItemVx)
VX_IMPLEMENT_CLASS(TDDFormListboxItemVxSort)
VX_IMPLEMENT_CLASS(TDDFormListboxItemVxSpec)

namespace {

// Owns the five menu commands for the whole program. Each command holds no column, but finds it at
// run time through the list that sent it, so one set can serve any form.
struct TUnitItems {
  std::unique_ptr<TDDFormListboxItemVxSort> SortAsc, SortDes;
  std::unique_ptr<TDDFormListboxItemVxSpec> ClearFilter, ClearColumnFilter, Dialog;
};

// A function-local static is built on first call, so an accessor used early in start-up finds a
// valid holder, though its pointers are null until TUnitStart fills them.
TUnitItems& Items() {
  static TUnitItems I;
  return I;
}

}  // namespace

// The accessors lend the pointer: the holder keeps ownership, and callers must not delete the
// item.
TDDFormListboxItemVxSort* DDFormListboxItemVxSortAsc() { return Items().SortAsc.get(); }
TDDFormListboxItemVxSort* DDFormListboxItemVxSortDes() { return Items().SortDes.get(); }
TDDFormListboxItemVxSpec* DDFormListboxItemVxClearFilter() { return Items().ClearFilter.get(); }
TDDFormListboxItemVxSpec* DDFormListboxItemVxClearColumnFilter() { return Items().ClearColumnFilter.get(); }
TDDFormListboxItemVxSpec* DDFormListboxItemVxDialog() { return Items().Dialog.get(); }

// Walks from the list to its form and on to the form's column. The result is null when the form is
// not the grid's filter form or its column is gone, and the commands then do nothing.
TColumnVx* TDDFormFilterPopupListboxItemVx::GetColumn(TCustomListboxVx* Sender) {
  auto* Form = dynamic_cast<TDBGridFilterDropDownForm*>(FilterForm(Sender));
  return Form ? Form->Column() : nullptr;
}

void TDDFormListboxItemVxSort::Execute(TCustomListboxVx* Sender, Integer, TPoint, TShiftState) {
  TColumnVx* Column = GetColumn(Sender);
  if (!Column || !Column->Grid() || (FSortState != smUpVx && FSortState != smDownVx)) return;
  // The marker has to be set before the grid is told, since the notification is about the new
  // marking.
  Column->Title()->SetSortMarker(FSortState);
  Column->Grid()->DoSortMarkingChanged();
}

void TDDFormListboxItemVxSpec::Execute(TCustomListboxVx* Sender, Integer, TPoint, TShiftState) {
  TColumnVx* Column = GetColumn(Sender);
  TCustomDBGridVx* Grid = Column ? Column->Grid() : nullptr;
  if (!Grid) return;
  switch (FType) {
    // Clearing changes the filter and SetDataFilter puts the change into effect; the cases below
    // keep the same order.
    case ptFilterSpecItemClearFilter:
      Grid->ClearFilter();
      Grid->SetDataFilter();
      break;
    case ptFilterSpecItemClearColumnFilter:
      // Empties this column's condition alone, so the filters of the other columns still apply
      // afterwards.
      Column->STFilter()->SetExpressionStr("");
      Grid->SetDataFilter();
      break;
    case ptFilterSpecItemDialog:
      // The dialog runs first; the data is filtered only if it ended with OK and the grid applies
      // filters at once. Otherwise the condition waits for a later SetDataFilter.
      if (StartDBGridVxColumnFilterDialog(Column) && Grid->STFilter()->InstantApply()) Grid->SetDataFilter();
      // Done after OK and cancel alike. CanFocus guards the call, because focusing a hidden or
      // disabled control raises an error.
      if (Grid->CanFocus()) Grid->SetFocus();
      break;
    case ptFilterApply:
      // The ticks in the form's list are turned into the column's filter before it is applied; in
      // the other order the data would be filtered by the previous ticks.
      if (auto* Form = dynamic_cast<TDBGridFilterDropDownForm*>(FilterForm(Sender)))
        Column->STFilter()->UpdateFilterFromValuesCheckingState(Form->BaseList(), Form->ListValuesCheckingState());
      Grid->SetDataFilter();
      break;
  }
}

namespace {

// A type whose constructor does the unit's start-up work; the static object at the end of the unit
// runs it.
struct TUnitStart {
  TUnitStart() {
    Items().SortAsc = std::make_unique<TDDFormListboxItemVxSort>(smUpVx);
    Items().SortDes = std::make_unique<TDDFormListboxItemVxSort>(smDownVx);
    Items().ClearFilter = std::make_unique<TDDFormListboxItemVxSpec>(ptFilterSpecItemClearFilter);
    Items().ClearColumnFilter = std::make_unique<TDDFormListboxItemVxSpec>(ptFilterSpecItemClearColumnFilter);
    Items().Dialog = std::make_unique<TDDFormListboxItemVxSpec>(ptFilterSpecItemDialog);
  }
};

}  // namespace

}  // namespace DBGridFilterDropDownFormsVx

// Only the item accessors: the unit's command names would clash with the
// grid's in the sources compiled after this one.
using DBGridFilterDropDownFormsVx::DDFormListboxItemVxClearColumnFilter;
using DBGridFilterDropDownFormsVx::DDFormListboxItemVxClearFilter;
using DBGridFilterDropDownFormsVx::DDFormListboxItemVxDialog;
using DBGridFilterDropDownFormsVx::DDFormListboxItemVxSortAsc;
using DBGridFilterDropDownFormsVx::DDFormListboxItemVxSortDes;

TDBGridFilterDropDownFormProcVx DBGridFilterDropDownFormProc = DefaultDBGridFilterDropDownForm;

// Hands out one shared form, made on the first call, so a caller points it at a column with
// SetColumn before use.
TDBGridFilterDropDownForm* DefaultDBGridFilterDropDownForm() {
  static TDBGridFilterDropDownForm* Form = nullptr;
  static TComponent* Keeper = nullptr;
  // Owned by the application; a new application gets a new form.
  if (!Form || Keeper != Application()) {
    // Keeper records which application the form was made for. When that changes, the earlier form
    // is left to its owner and not freed here.
    Keeper = Application();
    Form = new TDBGridFilterDropDownForm(Application());
  }
  return Form;
}

// ---------------------------------------------------------------------------
// TDBGridMenuButtonVx

void TDBGridMenuButtonVx::Paint() {
  // The base button is painted first so that the marker lies on top of it.
  TMenuButtonVx::Paint();
  // Buttons other than the two sort buttons carry smNoneVx and stop here.
  if ((FSortState != smUpVx && FSortState != smDownVx) || !FDropDownForm) return;
  TColumnVx* Column = FDropDownForm->Column();
  TCustomDBGridVx* Grid = Column ? Column->Grid() : nullptr;
  TDBGridVxStyle* Style = Grid ? Grid->Style() : nullptr;
  if (!Style) return;
  const TRect R = ClientRect();
  // The marker sits in a square as wide as the button is high, at the leading edge: left normally,
  // right in a right-to-left layout.
  const Integer Side = R.Height();
  const TRect Square = UseRightToLeftAlignment() ? TRect(R.Right - Side, R.Top, R.Right, R.Bottom)
                                                 : TRect(R.Left, R.Top, R.Left + Side, R.Bottom);
  const TSortMarkerStyleVx MarkerStyle = Grid->TitleParams()->SortMarkerStyle();
  const TSize Size = Style->GetSortMarkerSize(Canvas(), MarkerStyle);
  // Centers the marker in the square. For a button 24 high and a marker 8 by 6, the offsets are 8
  // and 9.
  const Integer Left = Square.Left + (Square.Width() - Size.cx) / 2;
  const Integer Top = Square.Top + (Square.Height() - Size.cy) / 2;
  Style->DrawSortMarker(Canvas(), MarkerStyle, Column, FSortState, false,
                        TRect(Left, Top, Left + Size.cx, Top + Size.cy));
}

// ---------------------------------------------------------------------------
// TDBGridFilterDropDownForm

TDBGridFilterDropDownForm::TDBGridFilterDropDownForm(TComponent* AOwner) : TFilterDropDownForm(AOwner) {
  // The order of creation matters: RealignControls takes FLineMenuButton2 as the sign that all
  // buttons exist, so it has to be made last. The closing call then does the first full layout.
  TVexorLanguageConsts* L = VexorLanguageConsts();
  FSortButton1 = MakeMenuButton(L->STFilterListItem_SortingByAscend(), DDFormListboxItemVxSortAsc(), smUpVx);
  FSortButton2 = MakeMenuButton(L->STFilterListItem_SortingByDescend(), DDFormListboxItemVxSortDes(), smDownVx);
  FLineMenuButton1 = MakeMenuButton("-", nullptr, smNoneVx);
  FClearFilterButton = MakeMenuButton(L->STFilterListItem_ClearFilter(), DDFormListboxItemVxClearFilter(), smNoneVx);
  FClearColumnFilterButton =
      MakeMenuButton(L->STFilterListItem_ClearFilterInColumn(), DDFormListboxItemVxClearColumnFilter(), smNoneVx);
  FCustomFilterButton = MakeMenuButton(L->STFilterListItem_CustomFilter(), DDFormListboxItemVxDialog(), smNoneVx);
  FLineMenuButton2 = MakeMenuButton("-", nullptr, smNoneVx);
  RealignControls();
}

// Takes the form off the grid's notification list, so the grid does not later notify a destroyed
// form.
TDBGridFilterDropDownForm::~TDBGridFilterDropDownForm() { SetColumn(nullptr); }

TDBGridMenuButtonVx* TDBGridFilterDropDownForm::MakeMenuButton(const String& Caption, TCustomListboxItemVx* Item,
                                                               TSortMarkerVx Sort) {
  // The form owns the button and frees it, which also keeps the captured form pointer in the click
  // handler valid for the button's life.
  auto* B = new TDBGridMenuButtonVx(this);
  B->SetParent(this);
  B->SetCaption(Caption);
  B->SetActionItem(Item);
  B->SetSortState(Sort);
  B->SetDropDownForm(this);
  B->SetCaptionMargin(LeftMargin());
  // The caption "-" makes a separator line: low, disabled and without a click handler, so its null
  // action item is not reached.
  if (Caption == "-") {
    B->SetHeight(5);
    B->SetEnabled(false);
  } else {
    B->SetHeight(MenuItemHeight());
    B->SetOnClick([this](TObject* Sender) { MenuButtonClick(Sender); });
  }
  return B;
}

// The column is kept by its ID and looked up on each call, so a column deleted while the form
// exists gives null and not a dangling pointer.
TColumnVx* TDBGridFilterDropDownForm::Column() const {
  if (!FGrid || FColumnID < 0) return nullptr;
  return static_cast<TColumnVx*>(FGrid->Columns()->FindItemID(FColumnID));
}

void TDBGridFilterDropDownForm::SetColumn(TColumnVx* Value) {
  TCustomDBGridVx* G = Value ? Value->Grid() : nullptr;
  // Registration follows the grid and not the column: moving between two columns of one grid
  // changes the ID only, which avoids registering twice.
  if (G != FGrid) {
    if (FGrid) FGrid->RemoveFreeNotification(this);
    FGrid = G;
    if (FGrid) FGrid->FreeNotification(this);
  }
  // A column that belongs to no grid is treated like null, so FGrid and FColumnID are valid
  // together or not at all.
  FColumnID = G ? Value->ID() : -1;
}

void TDBGridFilterDropDownForm::Notification(TComponent* AComponent, TOperation Operation) {
  TFilterDropDownForm::Notification(AComponent, Operation);
  // The grid is being destroyed, so the pointer is dropped here without RemoveFreeNotification,
  // and Column() returns null from now on.
  if (Operation == opRemove && AComponent == FGrid) {
    FGrid = nullptr;
    FColumnID = -1;
  }
}

void TDBGridFilterDropDownForm::RealignControls() {
  // The layout can be asked for before the constructor has made the buttons; until the last one
  // exists the base layout runs alone.
  if (!FLineMenuButton2) {
    TFilterDropDownForm::RealignControls();
    return;
  }
  TColumnVx* C = Column();
  TCustomDBGridVx* G = C ? C->Grid() : nullptr;
  // The sort commands are offered where the user could also sort by clicking the title; without a
  // column they are hidden.
  const bool Sorts = G && G->OptionsVx().Contains(dghAutoSortMarking) && C->Title()->TitleButton();
  // Running top edge of the stacked buttons; hidden ones take no space. With a menu item height of
  // 20 and sorting shown, the sort group takes 45 and the filter group 65, so Top ends at 110 and
  // FSearchTop is 115. Without sorting they are 65 and 70.
  Integer Top = 0;
  const Integer W = ClientWidth();
  for (TDBGridMenuButtonVx* B : {FSortButton1, FSortButton2, FLineMenuButton1}) {
    B->SetVisible(Sorts);
    if (!Sorts) continue;
    B->SetBounds(0, Top, W, B->Height());
    Top += B->Height();
  }
  for (TDBGridMenuButtonVx* B : {FClearFilterButton, FClearColumnFilterButton, FCustomFilterButton, FLineMenuButton2}) {
    B->SetVisible(true);
    B->SetBounds(0, Top, W, B->Height());
    Top += B->Height();
  }
  // Set before the base layout runs, so that it works with the current height of the menu and not
  // the previous one.
  FSearchTop = Top + 5;
  TFilterDropDownForm::RealignControls();
}

void TDBGridFilterDropDownForm::MenuButtonClick(TObject* Sender) {
  auto* B = dynamic_cast<TDBGridMenuButtonVx*>(Sender);
  if (!B || !B->ActionItem()) return;
  // The form is closed before the command runs, so that a dialog opened by the command does not
  // appear behind or beside it. The command still reads the column from this form, so closing must
  // not clear it.
  SetModalResult(mrCancel);
  Close();
  // The click comes from a button and not a list row, hence index -1 and a zero point; the
  // commands above ignore both.
  B->ActionItem()->Execute(FilterList(), -1, TPoint{0, 0}, TShiftState());
}

bool TDBGridFilterDropDownForm::CanResize(Integer& NewWidth, Integer& NewHeight) {
  const bool Base = TFilterDropDownForm::CanResize(NewWidth, NewHeight);
  if (!FilterList() || !HandleAllocated()) return Base;
  // Keeps the divisor below at 1 or more when the list has no row height yet.
  const Integer RowH = std::max(1, FilterList()->ItemHeight() > 0 ? FilterList()->ItemHeight() : 1);
  // Trims the new height so that the list shows whole rows, taking the list to grow with the form.
  // With a height of 300, a list of 190 and rows of 20, a request for 315 would make the list 205;
  // the remainder 5 comes off, giving 310 and ten full rows.
  NewHeight -= (NewHeight - Height() + FilterList()->ClientHeight()) % RowH;
  return true;
}

// Fills the command items during static initialisation. A form copies the item pointers into its
// buttons when it is built, so this has to run before the first form is made, or its buttons would
// have no action.
static const DBGridFilterDropDownFormsVx::TUnitStart GDBGridFilterDropDownFormsStart;

}  // namespace vx
