#pragma once
// Shared by the row model tests of the data grid: a thousand-record
// reference data set that can deny record numbers (an unsequenced data set)
// or fail its record-number query, a grid double that records its pixel
// scrolls, and a fixture with the grid bound to the data set on a shown
// form of the headless screen.

#include <gtest/gtest.h>

#include <vector>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/rtl/Exceptions.h"

namespace vx::test {

// ID 1..1000, NAME "Name <ID>".
class TRowsDataSet : public TRefDataSet {
 public:
  explicit TRowsDataSet(TComponent* AOwner) : TRefDataSet(AOwner) {}
  bool IsSequenced() const override { return Sequenced; }

  bool Sequenced = true;
  bool FailRecNo = false;

 protected:
  Integer GetRecNo() const override {
    if (FailRecNo) throw Exception("record number unavailable");
    return TRefDataSet::GetRecNo();
  }
};

// The grid with its pixel scrolls recorded; a scroll can be made to fail.
class TRowsTestGrid : public TDBGridTestGrid {
 public:
  explicit TRowsTestGrid(TComponent* AOwner) : TDBGridTestGrid(AOwner) {}

  struct TPixelScroll {
    Integer DY;
    TRect Area;
  };
  std::vector<TPixelScroll> PixelScrolls;
  bool FailPixelScroll = false;


 protected:
  void ScrollDataPixels(Integer DY, const TRect& Area) override {
    PixelScrolls.push_back({DY, Area});
    if (FailPixelScroll) throw Exception("scroll failed");
    TDBGridTestGrid::ScrollDataPixels(DY, Area);
  }
};

class GridRowsFixture : public ::testing::Test {
 protected:
  static constexpr Integer RecordTotal = 1000;

  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    Headless->MouseMove(TPoint(1, 1));
    Form = new TForm(nullptr, 0);
    Form->SetBounds(50, 50, 700, 700);
    DS = new TRowsDataSet(Form);
    DS->FieldDefs()->Add("ID", ftInteger);
    DS->FieldDefs()->Add("NAME", ftString, 20);
    for (Integer I = 1; I <= RecordTotal; ++I)
      DS->AddRecordValues({Variant(I), Variant(String("Name ") + IntToStr(I))});
    DS->Open();
    DS->First();
    Source = new TDataSource(Form);
    Source->SetDataSet(DS);
    Form->Show();
    Grid = new TRowsTestGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 400, 300);
    Grid->SetDataSource(Source);
    Pump();
    Grid->Reset();
  }

  void TearDown() override {
    Headless->SetOnIdle(nullptr);
    FreeTestForm(Form);
  }

  static void Pump() { ProcessPendingMessages(); }

  // Sizes the grid so that exactly N data rows fit.
  void SizeForDataRows(Integer N) {
    for (Integer Try = 0; Try < 4 && Grid->DataLink()->RecordCount() != N; ++Try) {
      const Integer Have = Grid->DataLink()->RecordCount();
      Grid->SetBounds(Grid->Left(), Grid->Top(), Grid->Width(),
                      Grid->Height() + (N - Have) * Grid->DefaultRowHeight());
      Pump();
    }
    ASSERT_EQ(Grid->DataLink()->RecordCount(), N);
  }

  Integer CurrentId() { return DS->FieldByName("ID")->AsInteger(); }

  // Makes the record with that ID current on buffer row Active: moving
  // forward leaves the current record on the last row, moving back inside
  // the buffer puts it on Active.
  void PlaceRecord(Integer Id, Integer Active) {
    const Integer Back = Grid->DataLink()->RecordCount() - 1 - Active;
    DS->First();
    DS->MoveBy(Id - 1 + Back);
    DS->MoveBy(-Back);
    ASSERT_EQ(Grid->DataLink()->ActiveRecord(), Active);
    ASSERT_EQ(CurrentId(), Id);
  }

  THeadlessBackend* Headless = nullptr;
  TForm* Form = nullptr;
  TRowsDataSet* DS = nullptr;
  TDataSource* Source = nullptr;
  TRowsTestGrid* Grid = nullptr;
};

}  // namespace vx::test
