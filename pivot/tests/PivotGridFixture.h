/*
 * Gives each test a shown form with a data source of four pivot fields and a 600 by 400 grid bound
 * to it. Load replaces the rows behind the source, Build then picks the axes and values and
 * computes the pivot, and Vis, Shown and ShownRows read the result from the grid. SetUp loads the
 * default sales but builds nothing, so a test calls Build before it reads cells. The helpers go
 * through Grid, which a derived fixture may point at a grid of its own.
 */
#pragma once
// A pivot grid on a form of the headless screen, bound to a pivot data
// source over a small sales table (Country, Year, Quarter, Amount), with
// helpers that read what the grid shows.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "memtable/MemTableVx.h"
#include "pivot/PivotGridsVx.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"

namespace vx::pivotgridtest {

struct TSaleRow {
  const char* Country;
  Integer Year;
  Integer Quarter;
  Double Amount;
};

inline const std::vector<TSaleRow>& DefaultSales() {
  // A comes to 60 and B to 90. B has no sale in a second quarter, so a pivot by Quarter meets a
  // missing value.
  static const std::vector<TSaleRow> Sales = {
      {"A", 2020, 1, 10}, {"A", 2020, 2, 20}, {"A", 2021, 1, 30}, {"B", 2020, 1, 40}, {"B", 2021, 1, 50}};
  return Sales;
}

class PivotGridFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(HeadlessBackend(), nullptr);
    Form = new TForm(nullptr, 0);
    Form->SetBounds(50, 50, 700, 500);
    // The form owns the data source and the grid, so freeing the form frees both.
    DS = new TPivotDataSourceVx(Form);
    for (const char* Name : {"Country", "Year", "Quarter", "Amount"}) {
      TPivotFieldVx* F = DS->PivotFields()->Add();
      F->SetFieldName(Name);
      F->SetSourceFieldName(Name);
    }
    Load(DefaultSales());
    Form->Show();
    Grid = new TPivotGridVx(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 600, 400);
    Grid->SetPivotDataSource(DS);
    Pump();
  }

  void TearDown() override {
    // The form goes first and takes the data source with it; the source was given a plain pointer
    // to the table that Data owns.
    test::FreeTestForm(Form);
    Data.reset();
  }

  void Load(const std::vector<TSaleRow>& Sales) {
    auto Table = std::make_unique<TMemTableVx>(nullptr);
    Table->FieldDefs()->Add("Country", ftString, 20);
    Table->FieldDefs()->Add("Year", ftInteger);
    Table->FieldDefs()->Add("Quarter", ftInteger);
    Table->FieldDefs()->Add("Amount", ftFloat);
    Table->CreateDataSet();
    for (const TSaleRow& S : Sales) {
      Table->Append();
      // A null Country leaves the field unassigned in the new record.
      if (S.Country) Table->FieldByName("Country")->SetAsString(S.Country);
      Table->FieldByName("Year")->SetAsInteger(S.Year);
      Table->FieldByName("Quarter")->SetAsInteger(S.Quarter);
      Table->FieldByName("Amount")->SetAsFloat(S.Amount);
      Table->Post();
    }
    // The source is moved to the new table before the assignment to Data destroys the old one, so
    // it is not left pointing at a freed table.
    DS->SetDataSet(Table.get());
    Data = std::move(Table);
    DS->CreateAndFillSourceTable();
  }

  // Chooses the axes and values and builds.
  void Build(const std::vector<String>& Rows, const std::vector<String>& Cols,
             const std::vector<std::pair<String, TPivotValueTypeVx>>& Values) {
    // The lists are changed inside one update and cleared first, so a test may call Build
    // repeatedly without adding to the earlier axes.
    DS->PivotDataStructBeginUpdate();
    DS->RowFields()->Clear();
    for (const String& S : Rows) DS->RowFields()->Add(S);
    DS->ColumnFields()->Clear();
    for (const String& S : Cols) DS->ColumnFields()->Add(S);
    DS->ValueFieldDefs()->Clear();
    for (const auto& [Name, Function] : Values) {
      TPivotFieldValueInfoVx* Def = DS->ValueFieldDefs()->Add();
      Def->SetPivotFieldName(Name);
      Def->SetSumFunction(Function);
    }
    DS->PivotDataStructEndUpdate();
    DS->BuildPivotData();
    Pump();
  }

  TPivotCellVx* Vis(Integer Col, Integer Row) { return Grid->GetVisPivotGridArray(Col, Row); }

  // The text of a visible cell as the grid's drawing gives it.
  String Shown(Integer Col, Integer Row) {
    // The cell is used at once, so Col and Row must lie within the visible grid.
    TPivotCellVx* Cell = Vis(Col, Row);
    switch (Cell->CelType) {
      case sctDataVx:
      case sctHorzAggregateData:
      case sctVertAggregateData:
        return Grid->DataCellDisplayText(Col, Cell);
      case sctAxisValueVx:
        return Grid->AxisCellDisplayText(Col, Row, Cell);
      case sctEmptyVx:
        return String();
      default:
        return Cell->ShowValue ? VarToStr(Cell->Value) : String();
    }
  }

  // Every visible row as its shown texts joined by "|".
  std::vector<String> ShownRows() {
    std::vector<String> Lines;
    for (Integer Y = 0; Y < Grid->VisPivotRowCount(); ++Y) {
      String Line;
      for (Integer X = 0; X < Grid->FullVisPivotColCount(); ++X) {
        // Empty cells keep their separator, so positions stay aligned: "A", "" and "10.00" give
        // "A||10.00".
        if (X > 0) Line += "|";
        Line += Shown(X, Y);
      }
      Lines.push_back(Line);
    }
    return Lines;
  }

  static void Pump() { ProcessPendingMessages(); }

  TForm* Form = nullptr;
  TPivotDataSourceVx* DS = nullptr;
  TPivotGridVx* Grid = nullptr;
  std::unique_ptr<TMemTableVx> Data;
};

}  // namespace vx::pivotgridtest
