#pragma once
// A grid over a reference data set for the tests of the bars' cell side:
// texts and values, stepping, check boxes and buttons. The grid answers the
// current-cell questions of its descendants plainly.

#include <gtest/gtest.h>

#include "axisgrid/DBAxisGridsVx.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"
#include "platform/win/MessageQueue.h"

namespace vx::test {

class TCellsTestGrid : public TCustomDBAxisGridVx {
  VX_CLASS(TCellsTestGrid, TCustomDBAxisGridVx)
 public:
  explicit TCellsTestGrid(TComponent* AOwner) : TCustomDBAxisGridVx(AOwner) {}
  Integer GetSelectedIndex() override { return 0; }
  void UpdatePlaceBoxListForCell(Integer, Integer, TInCellPlaceBoxVx*) override {}
  void UpdateCellTextBoundsAtPos(Integer, Integer) override {}
  using TCustomDBAxisGridVx::FEditKeyValue;
  using TCustomDBAxisGridVx::FEditText;
  using TCustomDBAxisGridVx::FInplaceEditorButtonHeight;
  using TCustomDBAxisGridVx::FMouseDownInCellPlaceBox;
};

// A form with a grid over a data set of an integer, a string, a float, a
// Boolean, a date and a memo field, with one record.
class AxisBarCellsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(HeadlessBackend(), nullptr);
    Form = new TForm(nullptr, 0);
    Form->SetBounds(50, 50, 500, 300);
    DS = new TRefDataSet(Form);
    DS->FieldDefs()->Add("ID", ftInteger);
    DS->FieldDefs()->Add("NAME", ftString, 20);
    DS->FieldDefs()->Add("QTY", ftFloat);
    DS->FieldDefs()->Add("FLAG", ftBoolean);
    DS->FieldDefs()->Add("DAY", ftDate);
    DS->FieldDefs()->Add("NOTE", ftMemo);
    DS->Open();
    DS->Append();
    DS->FieldByName("ID")->SetAsInteger(4);
    DS->FieldByName("NAME")->SetAsString("Ann");
    DS->FieldByName("QTY")->SetAsFloat(2.5);
    DS->Post();
    Source = new TDataSource(Form);
    Source->SetDataSet(DS);
    Grid = new TCellsTestGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 400, 200);
    Grid->SetDataSource(Source);
    Form->Show();
    ProcessPendingMessages();
  }
  void TearDown() override {
    delete Form;
    ProcessPendingMessages();
    MSG M;
    while (PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  // A customised bar bound to the field.
  TAxisBarVx* Bar(const String& FieldName) {
    TAxisBarVx* B = Grid->AxisBars()->Add();
    B->SetFieldName(FieldName);
    return B;
  }
  void SetValue(const String& FieldName, const Variant& Value) {
    DS->Edit();
    DS->FieldByName(FieldName)->SetValue(Value);
    DS->Post();
  }

  TForm* Form = nullptr;
  TRefDataSet* DS = nullptr;
  TDataSource* Source = nullptr;
  TCellsTestGrid* Grid = nullptr;
};

}  // namespace vx::test
