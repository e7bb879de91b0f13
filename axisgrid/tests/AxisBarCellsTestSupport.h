#pragma once
// The axis grid fixture over a data set of more field types, for the tests
// of the bars' cell side: texts and values, stepping, check boxes, buttons.

#include "axisgrid/tests/AxisGridTestSupport.h"

namespace vx::test {

// The grid fields the bars write, read as the grid's descendants do.
struct TGridFieldsProbe : TCustomDBAxisGridVx {
  static String& EditText(TCustomDBAxisGridVx* G) { return G->*(&TGridFieldsProbe::FEditText); }
  static Variant& EditKeyValue(TCustomDBAxisGridVx* G) { return G->*(&TGridFieldsProbe::FEditKeyValue); }
  static Integer& ButtonHeight(TCustomDBAxisGridVx* G) {
    return G->*(&TGridFieldsProbe::FInplaceEditorButtonHeight);
  }
  static TInCellPlaceBoxVx*& MouseDownPlaceBox(TCustomDBAxisGridVx* G) {
    return G->*(&TGridFieldsProbe::FMouseDownInCellPlaceBox);
  }
};

// The grid's fixture with its grid over a data set of ID (integer), NAME (string
// 20), QTY (float), FLAG (Boolean), DAY (date), NOTE (memo) and CODE
// (string 10) holding (4, "Ann", 2.5, null, null, "a" CR "b", "C") and
// (5, "Bob", null, true, null, null, "yes"). The grid's bars mirror the
// fields in that order; the first record is current.
class AxisBarCellsFixture : public AxisGridFixture {
 protected:
  enum { ID, NAME, QTY, FLAG, DAY, NOTE, CODE };
  void SetUp() override {
    AxisGridFixture::SetUp();
    Cells = new TRefDataSet(Form);
    Cells->FieldDefs()->Add("ID", ftInteger);
    Cells->FieldDefs()->Add("NAME", ftString, 20);
    Cells->FieldDefs()->Add("QTY", ftFloat);
    Cells->FieldDefs()->Add("FLAG", ftBoolean);
    Cells->FieldDefs()->Add("DAY", ftDate);
    Cells->FieldDefs()->Add("NOTE", ftMemo);
    Cells->FieldDefs()->Add("CODE", ftString, 10);
    Cells->Open();
    Cells->AppendRecord({Variant(4), Variant("Ann"), Variant(2.5), Null(), Null(), Variant("a\rb"), Variant("C")});
    Cells->AppendRecord({Variant(5), Variant("Bob"), Null(), Variant(true), Null(), Null(), Variant("yes")});
    Cells->First();
    CellsSource = new TDataSource(Form);
    CellsSource->SetDataSet(Cells);
    delete Grid;
    Grid = MakeGrid(false, TRect(10, 10, 490, 130));
    Grid->SetDataSource(CellsSource);
    Pump();
  }
  TAxisBarVx* Bar(Integer Index) { return Grid->AxisBars()->Items(Index); }
  TField* Field(const String& Name) { return Cells->FieldByName(Name); }
  void SetValue(const String& Name, const Variant& Value) {
    Cells->Edit();
    Field(Name)->SetValue(Value);
    Cells->Post();
  }

  TRefDataSet* Cells = nullptr;
  TDataSource* CellsSource = nullptr;
};

}  // namespace vx::test
