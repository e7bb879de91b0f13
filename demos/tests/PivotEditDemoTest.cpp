// PivotEditDemo as its program makes it: the form read from its stored
// form with the generated device loads, the walk-through of the program,
// and an edited text that is no number, which must leave the record, the
// cell and the table's state as they were.

#include <gtest/gtest.h>

#include "demos/PivotEditDemo/PivotEditDemoSteps.h"
#include "demos/tests/DemoTestSupport.h"
#include "memtable/MemTableVx.h"
#include "pivot/PivotGridsVx.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ComCtrls.h"

namespace vx::demotest {
// A namespace of its own: the tests of the demos build in one unit.
namespace pivotedit {

using demo::pivotedit::TForm1;

class PivotEditDemoTest : public TDemoFormFixture<TForm1> {
 protected:
  // The grid position of the cell of a device on a day, {-1, -1} without one.
  TGridCoord CellOf(const String& Device, TDateTime Day) {
    TPivotGridVx* G = Form->PivotGridVx1;
    for (Integer X = G->StartDataCol(); X < G->FullVisPivotColCount(); ++X)
      for (Integer Y = G->StartDataRow(); Y < G->VisPivotRowCount(); ++Y) {
        TPivotDataCellEditorParamsVx P;
        G->FillDataCellEditorParams(&P, X, Y);
        if (P.ColsAxisPos().size() == 1 && P.RowsAxisPos().size() == 1 && !VarIsEmpty(P.ColsAxisPos()[0]) &&
            !VarIsEmpty(P.RowsAxisPos()[0]) && VarToStr(P.ColsAxisPos()[0]) == Device &&
            VarToDateTime(P.RowsAxisPos()[0]) == Day)
          return TGridCoord{X, Y};
      }
    return TGridCoord{-1, -1};
  }
  String CellText(TGridCoord P) {
    TPivotCellVx* C = Form->PivotGridVx1->GetVisPivotGridArray(P.X, P.Y);
    return C ? VarToStr(C->Value) : String();
  }
  // The record of the device and day becomes current; its load.
  Double RecordLoad(const String& Device, TDateTime Day) {
    EXPECT_TRUE(Form->MemTableVx1->Locate("DeviceId;Date", VarArrayOf({Variant(Device), VarFromDateTime(Day)}), {}));
    return Form->MemTableVx1->FieldByName("MaxLoad")->AsFloat();
  }
  // A click on the cell, Enter, the text, Enter: as a user edits it.
  void Edit(TGridCoord P, const String& Text) {
    TPivotGridVx* G = Form->PivotGridVx1;
    const TRect R = G->CellRect(P.X, P.Y, false, false);
    Input->Click(G->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2)));
    Input->Key(VK_RETURN);
    Input->Type(Text);
    Input->Key(VK_RETURN);
    Input->Settle({}, 200);
  }
};

TEST_F(PivotEditDemoTest, TheStoredFormHoldsOneLoadADayForEachDeviceAndTheDeviceColumnResolves) {
  TMemTableVx* T = Form->MemTableVx1;
  ASSERT_EQ(T->RecordCount(), 75);
  std::set<std::pair<String, TDateTime>> Seen;
  for (T->First(); !T->Eof(); T->Next()) {
    const Double Load = T->FieldByName("MaxLoad")->AsFloat();
    EXPECT_GE(Load, 4);
    EXPECT_LE(Load, 9);
    const TDateTime Day = T->FieldByName("Date")->AsDateTime();
    EXPECT_GE(Day, EncodeDate(1991, 1, 1));
    EXPECT_LE(Day, EncodeDate(1991, 1, 15));
    Seen.insert({T->FieldByName("DeviceId")->AsString(), Day});
  }
  EXPECT_EQ(Seen.size(), 75u) << "one record for each device and day";
  // The structure names the column "DeviceID"; the pivot field is "DeviceId".
  TPivotDataSourceVx* DS = Form->PivotDataSourceVx1;
  ASSERT_EQ(DS->ColumnFields()->Count(), 1);
  EXPECT_EQ(DS->ColumnFields()->Strings(0), "DeviceID");
  auto* Field = dynamic_cast<TPivotFieldVx*>(DS->ColumnFields()->Objects(0));
  ASSERT_NE(Field, nullptr);
  EXPECT_EQ(Field->FieldName(), "DeviceId");
  EXPECT_EQ(Form->PageControl1->ActivePage(), Form->TabSheet1);
}

TEST_F(PivotEditDemoTest, TheWalkThroughPasses) {
  EXPECT_TRUE(AllStepsPassed(demo::RunPivotEditDemoSteps(Form, *Input)));
}

// The assignment of a text that is no number raised while the record was
// being edited, and the table stayed in edit state: the next edit then
// posted the broken record or failed.
TEST_F(PivotEditDemoTest, ATextThatIsNoNumberChangesNothingAndTheNextEditWorks) {
  const TDateTime Day = EncodeDate(1991, 1, 2);
  const TGridCoord P = CellOf("Device1", Day);
  ASSERT_GE(P.X, 0);
  const Double Old = RecordLoad("Device1", Day);
  const String OldText = CellText(P);

  Edit(P, "abc");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("'abc'"), String::npos) << Messages()[0];
  EXPECT_EQ(Form->MemTableVx1->State(), dsBrowse);
  EXPECT_EQ(RecordLoad("Device1", Day), Old);
  EXPECT_EQ(CellText(CellOf("Device1", Day)), OldText);
  EXPECT_FALSE(Form->PivotGridVx1->EditorMode());

  Edit(CellOf("Device1", Day), "4.25");
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(RecordLoad("Device1", Day), 4.25);
  EXPECT_EQ(Form->MemTableVx1->State(), dsBrowse);
  EXPECT_EQ(CellText(CellOf("Device1", Day)), "4.25");
}

}  // namespace pivotedit
}  // namespace vx::demotest
