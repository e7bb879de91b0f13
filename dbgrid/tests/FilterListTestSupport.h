#pragma once
// Shared by the filter list tests: the grid's in-title filter list for one
// column, as a popup list box the grid owns, filled with the command lines
// and values (the shared items as the strings' objects) and the ticks sized
// to the lines. The list closes the way its owners close it: on a release
// that asks for closing.

#include <gtest/gtest.h>

#include <vector>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/tests/DBGridTestSupport.h"
#include "foundation/VexorLangConsts.h"
#include "grids/GridsVx.h"

namespace vx::test {

class TFilterListRig {
 public:
  static constexpr Integer RowPx = 18;

  // The list of the grid's column of that field; nothing shows yet.
  void Build(TCustomDBGridVx* AGrid, const String& FieldName) {
    CreateDBGridFilterListItemsVx();
    DBGrid = AGrid;
    for (Integer I = 0; I < DBGrid->Columns()->Count(); ++I)
      if (DBGrid->Columns()->Columns(I)->FieldName() == FieldName) Column = DBGrid->Columns()->Columns(I);
    ASSERT_NE(Column, nullptr);
    DBGrid->SetInTitleFilterListbox(Column, nullptr);
    List = new TPopupListboxVx(DBGrid);
    List->SetItemHeight(RowPx);
    List->SetUseItemObjects(true);
    List->SetOnMouseUp([this](TObject*, TMouseButton, TShiftState, Integer, Integer) {
      if (List->IsMouseUpCloseListbox()) List->Hide();
    });
  }

  // The commands of the list (as the grid's center puts them), then the values.
  void Fill(const std::vector<String>& Values) {
    TStrings* Items = List->Items();
    Items->BeginUpdate();
    Items->Clear();
    const auto& T = *VexorLanguageConsts();
    Items->AddObject(T.STFilterListItem_SortingByAscend(), PopupListboxItemVxSortAsc());
    Items->AddObject(T.STFilterListItem_SortingByDescend(), PopupListboxItemVxSortDes());
    Items->AddObject("-", PopupListboxItemVxLine());
    Items->AddObject(T.STFilterListItem_ClearFilter(), PopupListboxItemVxClearFilter());
    Items->AddObject(T.STFilterListItem_CustomFilter(), PopupListboxItemVxDialog());
    Items->AddObject(T.STFilterListItem_All(), PopupListboxItemVxAll());
    FirstValue = Items->Count();
    for (const String& V : Values) Items->AddObject(V, PopupListboxItemVxData());
    Items->EndUpdate();
    Filter()->ListValuesCheckingState().assign(static_cast<std::size_t>(Items->Count()), false);
  }

  // Shows the list at a screen point, all lines in view.
  void Open(const TPoint& At) {
    List->SetBounds(At.X, At.Y, 160, List->GetBorderSize() + RowPx * List->Items()->Count());
    List->Show();
  }

  TSTColumnFilterVx* Filter() const { return Column->STFilter(); }
  // The line of the value at Index (0 = the first value).
  Integer ValueLine(Integer Index) const { return FirstValue + Index; }
  bool Ticked(Integer Value) const {
    const std::vector<bool>& T = Filter()->ListValuesCheckingState();
    const auto I = static_cast<std::size_t>(ValueLine(Value));
    return I < T.size() && T[I];
  }
  std::vector<bool> ValueTicks() const {
    std::vector<bool> R;
    for (Integer I = 0; ValueLine(I) < List->Items()->Count(); ++I) R.push_back(Ticked(I));
    return R;
  }
  void Tick(const std::vector<Integer>& Values) {
    for (Integer V : Values) Filter()->ListValuesCheckingState()[static_cast<std::size_t>(ValueLine(V))] = true;
  }
  // The screen point in the middle of a row of the list.
  TPoint RowPoint(Integer Row) const {
    TPoint P(40, Row * RowPx + RowPx / 2);
    ClientToScreen(List->Handle(), &P);
    return P;
  }
  TPoint LinePoint(Integer Line) const { return RowPoint(Line); }

  TCustomDBGridVx* DBGrid = nullptr;
  TColumnVx* Column = nullptr;
  TPopupListboxVx* List = nullptr;
  Integer FirstValue = 0;
};

// The recording grid that also counts how often it applies its filters.
class TFilterTestGrid : public TDBGridTestGrid {
 public:
  explicit TFilterTestGrid(TComponent* AOwner) : TDBGridTestGrid(AOwner) {}
  void SetDataFilter() override {
    ++Applies;
    TDBGridTestGrid::SetDataFilter();
  }
  Integer Applies = 0;
};

// The list of the NAME column of a counting grid over the headless data
// set, filled with A, B, C, an empty value, E and F, open at (200, 150) of
// the screen.
class FilterListFixture : public DBGridFixture, public TFilterListRig {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    FilterGrid = new TFilterTestGrid(Form);
    FilterGrid->SetParent(Form);
    FilterGrid->SetBounds(10, 10, 400, 240);
    FilterGrid->SetDataSource(Source);
    Pump();
    Build(FilterGrid, "NAME");
    Fill({"A", "B", "C", "", "E", "F"});
    Open(TPoint(200, 150));
    Pump();
  }

  void TearDown() override {
    StartDBGridVxColumnFilterDialogProc = nullptr;
    DBGridFixture::TearDown();
  }

  TFilterTestGrid* FilterGrid = nullptr;

  void ClickLine(Integer Line) {
    Headless->Click(bmbLeft, LinePoint(Line));
    Pump();
  }

  // Presses on one value, moves line by line to the other and, unless
  // told not to, releases there.
  void Drag(Integer FromValue, Integer ToValue, bool Release = true) {
    Headless->MouseDown(bmbLeft, LinePoint(ValueLine(FromValue)));
    Pump();
    const Integer Step = ToValue >= FromValue ? 1 : -1;
    for (Integer V = FromValue + Step; V != ToValue + Step; V += Step) {
      Headless->MouseMove(LinePoint(ValueLine(V)));
      Pump();
    }
    if (Release) {
      Headless->MouseUp(bmbLeft, LinePoint(ValueLine(ToValue)));
      Pump();
    }
  }
};

}  // namespace vx::test
