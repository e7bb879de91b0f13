#pragma once
// Shared by the axis grid tests: a small grid over the axis grid (bars as
// columns after one fixed column, the current record in the one data row
// under a title row) and a fixture with a form on the headless screen and a
// reference data set of three visible fields, one invisible field and three
// records.

#include <gtest/gtest.h>

#include <memory>

#include "platform/vcl/tests/FormTearDownSupport.h"
#include "axisgrid/DBAxisGridsVx.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"

namespace vx::test {

// Line parameters with the defaults a data grid gives: data lines both
// ways, the default scheme read as the classic one.
class TAxisGridTestLineParamsVx : public TDBAxisGridLineParamsVx {
 public:
  explicit TAxisGridTestLineParamsVx(TCustomDBAxisGridVx* AGrid) : TDBAxisGridLineParamsVx(AGrid) {}
  bool DefaultDataHorzLines() override { return true; }
  bool DefaultDataVertLines() override { return true; }
  TDBGridLinesColorSchemeVx GetActualColorScheme() override {
    return ColorScheme() == glcsDefaultVx ? glcsClassicVx : ColorScheme();
  }
};

// The axis grid as the tests drive it: column FixedColCount() + i shows bar
// i, row 1 the data set's current record. It counts its layouts and the
// place boxes it fills.
class TAxisGridTestGrid : public TCustomDBAxisGridVx {
 public:
  explicit TAxisGridTestGrid(TComponent* AOwner) : TCustomDBAxisGridVx(AOwner) {
    RecreateFactoryParts();
    RecreateAxisGridFactoryParts();
    SetFixedColCount(1);
    SetFixedRowCount(1);
  }

  TGridLineColorsVx* CreateGridLineColors() override { return new TAxisGridTestLineParamsVx(this); }

  using TComponent::Loading;
  using TComponent::SetDesigning;
  using TCustomDBAxisGridVx::DefineProperties;
  using TCustomDBAxisGridVx::Loaded;
  using TCustomDBAxisGridVx::Notification;

  // The bar column of a grid column; -1 for the fixed column and beyond the bars.
  Integer BarIndexOfCol(Integer ACol) const {
    const Integer I = ACol - FixedColCount();
    return I >= 0 && I < AxisBars()->Count() ? I : -1;
  }
  TAxisBarVx* BarOfCol(Integer ACol) const {
    const Integer I = BarIndexOfCol(ACol);
    return I < 0 ? nullptr : AxisBars()->Items(I);
  }

  Integer GetSelectedIndex() override { return BarIndexOfCol(Col()); }
  void SetSelectedIndex(Integer Value) override { SetCol(Value + FixedColCount()); }
  String AxisColumnsStorePropertyName() override { return "Columns"; }
  // A title font of its own, as the data grid has.
  TFont* GetTitleFont() override { return FTitleFont.get(); }
  void SetTitleFont(TFont* Value) override { FTitleFont->Assign(Value); }

  // Data cells are the bar columns of the rows below the title row.
  bool IsDataCell(Integer ACol, Integer ARow) const {
    return BarIndexOfCol(ACol) >= 0 && ARow >= FixedRowCount() && ARow < RowCount();
  }
  void UpdatePlaceBoxListForCell(Integer ACol, Integer ARow, TInCellPlaceBoxVx* PlaceBox) override {
    PlaceBox->Clear();
    ++PlaceBoxFills;
    if (IsDataCell(ACol, ARow)) UpdatePlaceBoxListForAxisDataCell(ACol, ARow, BarOfCol(ACol), PlaceBox);
  }
  void UpdateCellTextBoundsAtPos(Integer ACol, Integer ARow) override {
    if (IsDataCell(ACol, ARow))
      UpdateDataCellTextBoundsAtPos(ACol, ARow, BarOfCol(ACol));
    else
      FMouseCellTextBounds.clear();
  }

  // One column per bar, as a data grid shows them.
  void InternalLayout() override {
    ++LayoutCount;
    TCustomDBAxisGridVx::InternalLayout();
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    FVisibleAxisBars->Clear();
    for (Integer I = 0; I < AxisBars()->Count(); ++I) FVisibleAxisBars->Add(AxisBars()->Items(I));
    SetColCount(FixedColCount() + (AxisBars()->Count() > 0 ? AxisBars()->Count() : 1));
  }

  Integer LayoutCount = 0;
  Integer PlaceBoxFills = 0;

 private:
  std::unique_ptr<TFont> FTitleFont = std::make_unique<TFont>();
};

// A form with a reference data set of ID (integer), NAME (string 20),
// AMOUNT (float) and HIDDEN (string 10, not visible), holding
// (1, "one", 1.5, "h1"), (2, "two", 2.5, "h2"), (3, "three", 3.5, "h3"),
// a data source over it and a grid bound to it, placed at (10, 10) 300 x 120.
class AxisGridFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    Form = new TForm(nullptr, 0);
    Form->SetBounds(100, 100, 400, 300);
    DS = new TRefDataSet(Form);
    DS->FieldDefs()->Add("ID", ftInteger);
    DS->FieldDefs()->Add("NAME", ftString, 20);
    DS->FieldDefs()->Add("AMOUNT", ftFloat);
    DS->FieldDefs()->Add("HIDDEN", ftString, 10);
    DS->Open();
    DS->FieldByName("HIDDEN")->SetVisible(false);
    AddRecord(1, "one", 1.5, "h1");
    AddRecord(2, "two", 2.5, "h2");
    AddRecord(3, "three", 3.5, "h3");
    DS->First();
    Source = new TDataSource(Form);
    Source->SetDataSet(DS);
    Form->Show();
    Grid = MakeGrid();
  }

  void TearDown() override {
    FreeTestForm(Form);
  }

  void AddRecord(Integer Id, const String& Name, Double Amount, const String& Hidden) {
    DS->Append();
    DS->FieldByName("ID")->SetAsInteger(Id);
    DS->FieldByName("NAME")->SetAsString(Name);
    DS->FieldByName("AMOUNT")->SetAsFloat(Amount);
    DS->FieldByName("HIDDEN")->SetAsString(Hidden);
    DS->Post();
  }

  // A new grid on the form, bound to the data source unless Bound is false.
  TAxisGridTestGrid* MakeGrid(bool Bound = true, const TRect& R = TRect(10, 10, 310, 130)) {
    auto* G = new TAxisGridTestGrid(Form);
    G->SetParent(Form);
    G->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    if (Bound) G->SetDataSource(Source);
    Pump();
    return G;
  }

  // The field names of the grid's bars, in bar order.
  static std::vector<String> BarFieldNames(TCustomDBAxisGridVx* G) {
    std::vector<String> Names;
    for (Integer I = 0; I < G->AxisBars()->Count(); ++I) Names.push_back(G->AxisBars()->Items(I)->FieldName());
    return Names;
  }

  static void Pump() { ProcessPendingMessages(); }

  THeadlessBackend* Headless = nullptr;
  TForm* Form = nullptr;
  TRefDataSet* DS = nullptr;
  TDataSource* Source = nullptr;
  TAxisGridTestGrid* Grid = nullptr;
};

}  // namespace vx::test
