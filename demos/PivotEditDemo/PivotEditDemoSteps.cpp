// PivotEditDemo's steps: the pivot as it starts, an edit that reaches the
// source record, totals that refuse editing, a text that is no number, a
// build without fields and the reload.

#include "demos/PivotEditDemo/PivotEditDemoSteps.h"

#include <cmath>

#include "dbgrid/DBGridVx.h"
#include "demos/common/DemoMessages.h"
#include "memtable/MemTableVx.h"
#include "pivot/PivotGridsVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Windows.h"

namespace vx::demo {

namespace {

using pivotedit::TForm1;

TPoint Centre(const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }

bool Near(Double A, Double B) { return std::fabs(A - B) < 1e-9; }

class TPivotEditDemoRun : TDemoStepLog {
 public:
  TPivotEditDemoRun(TForm1* AForm, TDemoInput& AInput) : Form(AForm), Grid(AForm->PivotGridVx1), In(AInput) {}

  std::vector<TDemoStepResult> Run() {
    Step("the pivot", [this] { return ThePivot(); });
    Step("edit a load", [this] { return EditLoad(); });
    Step("totals refuse editing", [this] { return TotalsRefuse(); });
    Step("a text that is no number", [this] { return NotANumber(); });
    Step("build without fields", [this] { return BuildWithoutFields(); });
    Step("reload source data", [this] { return Reload(); });
    return Results();
  }

 private:
  TForm1* Form;
  TPivotGridVx* Grid;
  TDemoInput& In;
  TDemoMessageLog Messages;

  // ---- the pivot as the user sees it

  // The grid position of a data cell by its device and day; {-1, -1} when
  // the pivot has none. An empty device or day stands for the total.
  TGridCoord CellOf(const String& Device, TDateTime Day) {
    for (Integer X = Grid->StartDataCol(); X < Grid->FullVisPivotColCount(); ++X)
      for (Integer Y = Grid->StartDataRow(); Y < Grid->VisPivotRowCount(); ++Y) {
        TPivotDataCellEditorParamsVx P;
        Grid->FillDataCellEditorParams(&P, X, Y);
        if (P.ColsAxisPos().size() != 1 || P.RowsAxisPos().size() != 1) return TGridCoord{-1, -1};
        const Variant& C = P.ColsAxisPos()[0];
        const Variant& R = P.RowsAxisPos()[0];
        const bool ColOk = Device.empty() ? VarIsEmpty(C) : !VarIsEmpty(C) && VarToStr(C) == Device;
        const bool RowOk = Day == 0 ? VarIsEmpty(R) : !VarIsEmpty(R) && VarToDateTime(R) == Day;
        if (ColOk && RowOk) return TGridCoord{X, Y};
      }
    return TGridCoord{-1, -1};
  }
  Variant ValueAt(TGridCoord P) {
    TPivotCellVx* C = P.X >= 0 ? Grid->GetVisPivotGridArray(P.X, P.Y) : nullptr;
    return C ? C->Value : Variant();
  }
  Double NumberAt(TGridCoord P) {
    const Variant V = ValueAt(P);
    return VarIsNull(V) || VarIsEmpty(V) ? 0 : Double(V);
  }
  Integer DetailColumns() {
    Integer N = 0;
    for (Integer I = 1; I <= 9; ++I) N += CellOf("Device" + IntToStr(I), 0).X >= 0;
    return N;
  }
  Integer DetailRows() {
    Integer N = 0;
    for (Integer D = 1; D <= 31; ++D) N += CellOf("Device1", EncodeDate(1991, 1, static_cast<Word>(D))).X >= 0;
    return N;
  }
  // The load of the table's record of Device on Day; NaN without one.
  Double RecordLoad(const String& Device, TDateTime Day) {
    TMemTableVx* T = Form->MemTableVx1;
    TBookmark B = T->GetBookmark();
    Double Load = std::nan("");
    for (T->First(); !T->Eof(); T->Next())
      if (T->FieldByName("DeviceId")->AsString() == Device && T->FieldByName("Date")->AsDateTime() == Day)
        Load = T->FieldByName("MaxLoad")->AsFloat();
    if (T->BookmarkValid(B)) T->GotoBookmark(B);
    T->FreeBookmark(B);
    return Load;
  }
  // Clicks the cell, opens its editor with Enter, types Text over what it
  // shows and presses Enter.
  void TypeInto(TGridCoord P, const String& Text) {
    In.Click(Grid->ClientToScreen(Centre(Grid->CellRect(P.X, P.Y, false, false))));
    In.Settle([&] { return Grid->Col() == P.X && Grid->Row() == P.Y; }, 1000);
    In.Key(VK_RETURN);
    In.Settle([&] { return Grid->EditorMode(); }, 1000);
    In.Type(Text);
    In.Key(VK_RETURN);
    In.Settle({}, 300);
  }
  void Click(TControl* C) {
    In.Click(C->ClientToScreen(Centre(C->ClientRect())));
    In.Settle({}, 300);
  }

  // ---- the steps

  bool ThePivot() {
    In.Settle({}, 300);
    bool Ok = Saw(Form->PageControl1->ActivePage() == Form->TabSheet1,
                  "the page \"" + Form->PageControl1->ActivePage()->Caption() + "\"");
    Ok &= Saw(Form->MemTableVx1->RecordCount() == 75, IntToStr(Form->MemTableVx1->RecordCount()) + " records");
    Ok &= Saw(DetailColumns() == 5 && DetailRows() == 15,
              IntToStr(DetailColumns()) + " device columns, " + IntToStr(DetailRows()) + " day rows");
    // The grand total is the sum of every record's load.
    Double Sum = 0;
    TMemTableVx* T = Form->MemTableVx1;
    for (T->First(); !T->Eof(); T->Next()) Sum += T->FieldByName("MaxLoad")->AsFloat();
    T->First();
    const Double Grand = NumberAt(CellOf("", 0));
    Ok &= Saw(CellOf("", 0).X >= 0 && Near(Grand, Sum) && CellOf("Device3", 0).X >= 0 &&
                  CellOf("", EncodeDate(1991, 1, 9)).X >= 0,
              "grand totals, all loads " + FloatToStr(Grand));
    return Ok;
  }

  bool EditLoad() {
    const TDateTime Day = EncodeDate(1991, 1, 3);
    const TGridCoord P = CellOf("Device2", Day);
    if (!Saw(P.X >= 0, "the cell of Device2 on 3 January 1991")) return false;
    const Double Old = NumberAt(P);
    const Double Grand = NumberAt(CellOf("", 0));
    const Double DayTotal = NumberAt(CellOf("", Day));
    TypeInto(P, "7.5");
    In.Settle([&] { return Near(RecordLoad("Device2", Day), 7.5); }, 2000);
    const TGridCoord Now = CellOf("Device2", Day);
    bool Ok = Saw(Near(RecordLoad("Device2", Day), 7.5),
                  "its record holds " + FloatToStr(RecordLoad("Device2", Day)) + " (was " + FloatToStr(Old) + ")");
    Ok &= Saw(Near(NumberAt(Now), 7.5), "the cell shows " + VarToStr(ValueAt(Now)));
    Ok &= Saw(Near(NumberAt(CellOf("", 0)), Grand - Old + 7.5) && Near(NumberAt(CellOf("", Day)), DayTotal - Old + 7.5),
              "the totals follow: all loads " + FloatToStr(NumberAt(CellOf("", 0))));
    return Ok;
  }

  bool TotalsRefuse() {
    bool Ok = true;
    for (const TGridCoord P : {CellOf("Device4", 0), CellOf("", EncodeDate(1991, 1, 5)), CellOf("", 0)}) {
      if (!Saw(P.X >= 0, "a total cell")) return false;
      const Variant Old = ValueAt(P);
      TypeInto(P, "1");
      Ok &= Saw(VarToStr(ValueAt(P)) == VarToStr(Old), "the total " + VarToStr(Old) + " stays");
    }
    Ok &= Saw(Form->MemTableVx1->State() == dsBrowse, "the table browses");
    return Ok;
  }

  bool NotANumber() {
    const TDateTime Day = EncodeDate(1991, 1, 7);
    const TGridCoord P = CellOf("Device5", Day);
    if (!Saw(P.X >= 0, "the cell of Device5 on 7 January 1991")) return false;
    const Double Old = RecordLoad("Device5", Day);
    const Variant OldCell = ValueAt(P);
    Messages.Clear();
    In.AnswerNextMessage(Application()->Title(), VK_RETURN);
    TypeInto(P, "abc");
    In.Settle([&] { return !Messages.Messages().empty(); }, 3000);
    bool Ok = Saw(!Messages.Last().empty(), "the message \"" + Messages.Last() + "\"");
    Ok &= Saw(Near(RecordLoad("Device5", Day), Old), "the record keeps " + FloatToStr(RecordLoad("Device5", Day)));
    Ok &= Saw(VarToStr(ValueAt(CellOf("Device5", Day))) == VarToStr(OldCell), "the cell keeps " + VarToStr(OldCell));
    Ok &= Saw(Form->MemTableVx1->State() == dsBrowse, "the table browses");
    return Ok;
  }

  bool BuildWithoutFields() {
    TPivotDataSourceVx* DS = Form->PivotDataSourceVx1;
    const Variant Grand = ValueAt(CellOf("", 0));
    DS->ColumnFields()->Clear();
    DS->RowFields()->Clear();
    Form->PageControl1->SetActivePage(Form->TabSheet2);
    Messages.Clear();
    In.AnswerNextMessage(Application()->Title(), VK_RETURN);
    Click(Form->bBuildPivotData);
    In.Settle([&] { return !Messages.Messages().empty(); }, 3000);
    bool Ok = Saw(Messages.Last() == "Please, assign Column Fields and/or Row Fields to make Pivot Structure!",
                  "the message \"" + Messages.Last() + "\"");
    Ok &= Saw(Form->PageControl1->ActivePage() == Form->TabSheet1, "the \"Pivot Grid\" page");
    // Back to the demo's structure for the steps after this one.
    Form->DefinePivotStructure();
    Click(Form->bBuildPivotData);
    Ok &= Saw(DetailColumns() == 5 && DetailRows() == 15 && VarToStr(ValueAt(CellOf("", 0))) == VarToStr(Grand),
              "built again with the fields: all loads " + VarToStr(ValueAt(CellOf("", 0))));
    return Ok;
  }

  bool Reload() {
    Click(Form->bLoadSourceData);
    bool Ok = Saw(Form->PageControl1->ActivePage() == Form->TabSheet2,
                  "the page \"" + Form->PageControl1->ActivePage()->Caption() + "\"");
    Ok &= Saw(Form->bLoadSourceData->Caption() == "Reload source data", "the button reads \"" +
                                                                              Form->bLoadSourceData->Caption() + "\"");
    TMemTableVx* Source = Form->PivotDataSourceVx1->SourceTable();
    Ok &= Saw(Form->DataSource1->DataSet() == Source && Source->RecordCount() == 75,
              "the data grid shows the " + IntToStr(Source->RecordCount()) + " source records");
    TDBGridColumnsVx* Columns = Form->DBGridVx1->Columns();
    bool Buttons = Columns->Count() == 3;
    for (Integer I = 0; I < Columns->Count(); ++I)
      Buttons &= Columns->Items(I)->Title()->TitleButton() && Columns->Items(I)->ToolTips();
    Ok &= Saw(Buttons, IntToStr(Columns->Count()) + " columns with title buttons and tool tips");
    return Ok;
  }
};

}  // namespace

std::vector<TDemoStepResult> RunPivotEditDemoSteps(pivotedit::TForm1* Form, TDemoInput& Input) {
  return TPivotEditDemoRun(Form, Input).Run();
}

}  // namespace vx::demo
