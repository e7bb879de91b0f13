#pragma once
// A pivot grid on a form of the headless screen over the small sales table
// of the data source tests, with helpers that click, drag and read cells
// the way a user sees them.

#include <gtest/gtest.h>

#include <vector>

#include "dbgrid/FilterDropDownFormsVx.h"
#include "pivot/PivotGridsVx.h"
#include "pivot/tests/PivotDataSourceFixture.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"

namespace vx::pivottest {

class TPivotGridUiFixture : public TPivotFixture {
 protected:
  void SetUp() override {
    TPivotFixture::SetUp();
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    Headless->MouseMove(TPoint(1, 1));
    UnitStarted = hcrDropToGarbageIndexVx != 0;
    Form = new TForm(nullptr, 0);
    Form->SetBounds(50, 50, 760, 560);
    Form->Show();
    Grid = new TPivotGridVx(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 700, 420);
    Grid->SetPivotDataSource(DS.get());
    Pump();
  }

  void TearDown() override {
    Headless->SetOnIdle(nullptr);
    if (IsDragging()) CancelDrag();
    // The filter list is the application's: it must not outlive the grid open.
    if (TFilterDropDownForm* F = Grid ? Grid->GetInTitleFilterForm() : nullptr; F && F->Visible()) {
      F->SetModalResult(mrCancel);
      F->Close();
    }
    test::FreeTestForm(Form);
    Form = nullptr;
    Grid = nullptr;
    // A drag over a field list starts the unit's cursor on first need; the
    // next test finds the unit as this one did.
    if (!UnitStarted && hcrDropToGarbageIndexVx != 0) PivotGridsVxFinalization();
    TPivotFixture::TearDown();
  }

  // Chooses the axes and builds the grid.
  void Build(const std::vector<String>& Rows, const std::vector<String>& Cols,
             const std::vector<std::pair<String, TPivotValueTypeVx>>& Values) {
    Choose(Rows, Cols, Values);
    DS->BuildGridData();
    Pump();
  }

  static void Pump() { ProcessPendingMessages(); }

  TPivotCellVx* Cell(Integer ACol, Integer ARow) const { return Grid->GetVisPivotGridArray(ACol, ARow); }

  // The cell's value as text ("" for Null and Unassigned).
  String Text(Integer ACol, Integer ARow) const {
    TPivotCellVx* C = Cell(ACol, ARow);
    if (!C || VarIsNull(C->Value) || VarIsEmpty(C->Value)) return String();
    return VarToStr(C->Value);
  }

  // The values of one visible column from the first data row on.
  std::vector<String> ColumnTexts(Integer ACol) const {
    std::vector<String> R;
    for (Integer Y = Grid->StartDataRow(); Y < Grid->VisPivotRowCount(); ++Y) R.push_back(Text(ACol, Y));
    return R;
  }

  TRect CellRect(Integer ACol, Integer ARow) const { return Grid->CellRect(ACol, ARow, false, false); }

  // Screen points of a cell: its middle, and its sign square.
  TPoint Middle(Integer ACol, Integer ARow) const {
    const TRect R = CellRect(ACol, ARow);
    return Grid->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  }
  TPoint SignPoint(Integer ACol, Integer ARow) const {
    const TRect R = CellRect(ACol, ARow);
    return Grid->ClientToScreen(TPoint(R.Left + 6, (R.Top + R.Bottom) / 2));
  }
  TPoint FilterButtonPoint(Integer ACol, Integer ARow) const {
    TRect Button, Area;
    Grid->GetFilterButtonRect(CellRect(ACol, ARow), Button, Area, false);
    return Grid->ClientToScreen(TPoint((Button.Left + Button.Right) / 2, (Button.Top + Button.Bottom) / 2));
  }

  void Click(const TPoint& P) {
    Headless->Click(bmbLeft, P);
    Pump();
  }

  // Presses at From, moves in steps to To and releases there.
  void Drag(const TPoint& From, const TPoint& To) {
    Headless->MouseMove(From);
    Pump();
    Headless->MouseDown(bmbLeft, From);
    Pump();
    for (Integer I = 1; I <= 4; ++I) {
      Headless->MouseMove(TPoint(From.X + (To.X - From.X) * I / 4, From.Y + (To.Y - From.Y) * I / 4));
      Pump();
    }
    Headless->MouseUp(bmbLeft, To);
    Pump();
  }

  std::vector<String> Names(TStringList* List) const {
    std::vector<String> R;
    for (Integer I = 0; I < List->Count(); ++I) R.push_back(List->Strings(I));
    return R;
  }

  THeadlessBackend* Headless = nullptr;
  bool UnitStarted = false;
  TForm* Form = nullptr;
  TPivotGridVx* Grid = nullptr;
};

}  // namespace vx::pivottest
