// PivotGridVx.SimpleDemo's steps: the three step buttons with their
// captions, a build before there is a structure, the build, the circles
// at 100000 and at 50000, and a threshold that is no number.

#include "demos/PivotSimpleDemo/PivotSimpleDemoSteps.h"

#include "dbctrls/DBCtrlsVx.h"
#include "demos/common/DemoMessages.h"
#include "memtable/MemTableVx.h"
#include "pivot/PivotGridsVx.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Gdi.h"
#include "platform/win/Windows.h"

namespace vx::demo {

namespace {

using pivotsimple::TForm1;

// Drives the pivot form through simulated user input and judges the result from the form's state,
// the messages shown and the pixels on the screen. RunPivotSimpleDemoSteps makes one run object,
// whose steps click or type, let the input settle and then record what they saw. The steps share
// one form and have to keep their order, because each starts from what the earlier ones left:
// captions, structure, loaded rows, threshold. The circle steps rely on CountPivotCircles, which
// holds the grid's cell values against a copy of its screen area, so the grid must be visible and
// uncovered while they run.
TPoint Centre(const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }

// Joins in list order, so a comparison with the result checks the order too: row fields ShipVIA
// and SaleDate.Year give "ShipVIA, SaleDate.Year". An empty list gives an empty string.
String Names(TStrings* L) {
  String R;
  for (Integer I = 0; I < L->Count(); ++I) R += (I ? ", " : "") + L->Strings(I);
  return R;
}

class TPivotSimpleDemoRun : TDemoStepLog {
 public:
  // Form and input are borrowed and must outlive the run.
  TPivotSimpleDemoRun(TForm1* AForm, TDemoInput& AInput) : Form(AForm), In(AInput) {}

  std::vector<TDemoStepResult> Run() {
    // Has to come first: it needs a form without a structure and with the numbered captions, which
    // the next three steps change.
    Step("build before a structure", [this] { return BuildTooEarly(); });
    Step("(1) add fields", [this] { return AddFields(); });
    Step("(2) default structure", [this] { return DefaultStructure(); });
    Step("(3) load source data", [this] { return LoadSourceData(); });
    Step("build", [this] { return Build(); });
    Step("circles above 100000", [this] { return Circles(100000); });
    Step("circles above 50000", [this] { return TypeThreshold(); });
    Step("a threshold that is no number", [this] { return NotANumber(); });
    return Results();
  }

 private:
  TForm1* Form;
  TDemoInput& In;
  TDemoMessageLog Messages;
  // Set by Circles and read by TypeThreshold, which expects more circles at the lower number.
  Integer CirclesAt100000 = 0;

  void Click(TControl* C) {
    // The centre is computed in client coordinates and converted to screen coordinates, which is
    // where the input clicks.
    In.Click(C->ClientToScreen(Centre(C->ClientRect())));
    In.Settle({}, 300);
  }
  bool Caption(TButton* B, const String& Text) {
    return Saw(B->Caption() == Text, B->Name() + " reads \"" + B->Caption() + "\"");
  }

  bool BuildTooEarly() {
    In.Settle({}, 300);
    // The && chain stops at the first wrong caption, so the later ones are then not recorded.
    bool Ok = Caption(Form->bAddFields, "(1) Add fields from DataSet") &&
              Caption(Form->bDefDefaultStruct, "(2) Define default pivot structure") &&
              Caption(Form->bLoadSourceData, "(3) Load source data");
    Messages.Clear();
    // The answer is arranged before the click that brings the message up; the log is cleared first
    // so that Last() can only be this step's message.
    In.AnswerNextMessage(Application()->Title(), VK_RETURN);
    Click(Form->Button4);
    In.Settle([&] { return !Messages.Messages().empty(); }, 3000);
    Ok &= Saw(Messages.Last() == "Please, assign Column Fields and/or Row Fields to make Pivot Structure!",
              "the message \"" + Messages.Last() + "\"");
    // Using &= instead of && still evaluates Saw after an earlier failure, so the step's report
    // stays complete.
    Ok &= Saw(Form->PageControl1->ActivePage() == Form->TabSheet1, "the \"Pivot Grid\" page");
    return Ok;
  }

  bool AddFields() {
    Click(Form->bAddFields);
    TPivotFieldsVx* F = Form->PivotDataSourceVx1->PivotFields();
    bool Ok = Caption(Form->bAddFields, "Recreate fields from DataSet");
    Ok &= Saw(F->FindFieldByName("AmountPaid") && F->FindFieldByName("SaleDate.Year") && F->Count() >= 21,
              IntToStr(F->Count()) + " pivot fields, \"SaleDate.Year\" among them");
    return Ok;
  }

  bool DefaultStructure() {
    Click(Form->bDefDefaultStruct);
    TPivotDataSourceVx* DS = Form->PivotDataSourceVx1;
    bool Ok = Caption(Form->bDefDefaultStruct, "Assign default pivot structure");
    Ok &= Saw(Names(DS->ColumnFields()) == "PaymentMethod" && Names(DS->RowFields()) == "ShipVIA, SaleDate.Year" &&
                  DS->ValueFieldDefs()->Count() == 1,
              "columns " + Names(DS->ColumnFields()) + ", rows " + Names(DS->RowFields()));
    return Ok;
  }

  bool LoadSourceData() {
    Click(Form->bLoadSourceData);
    TMemTableVx* Source = Form->PivotDataSourceVx1->SourceTable();
    bool Ok = Caption(Form->bLoadSourceData, "Reload source data");
    Ok &= Saw(Form->PageControl1->ActivePage() == Form->TabSheet2, "the \"Source Data\" page");
    // The data grid must have been switched to the pivot source's own table, with the order table
    // closed; 205 rows there show that every order was copied.
    Ok &= Saw(Source->RecordCount() == 205 && Form->DataSource1->DataSet() == Source && !Form->MemTableVx1->Active(),
              "the data grid shows the " + IntToStr(Source->RecordCount()) + " orders, the table is closed");
    return Ok;
  }

  bool Build() {
    Click(Form->Button4);
    In.Settle({}, 300);
    TPivotGridVx* G = Form->PivotGridVx1;
    bool Ok = Saw(Form->PageControl1->ActivePage() == Form->TabSheet1, "the \"Pivot Grid\" page");
    // Asks for at least one data row and two data columns. With StartDataCol 2, a count of 4
    // passes (4 > 3) and is reported as 2 columns, while 3 fails.
    Ok &= Saw(G->VisPivotRowCount() > G->StartDataRow() && G->FullVisPivotColCount() > G->StartDataCol() + 1,
              IntToStr(G->VisPivotRowCount() - G->StartDataRow()) + " rows, " +
                  IntToStr(G->FullVisPivotColCount() - G->StartDataCol()) + " columns");
    return Ok;
  }

  bool CirclesAsExpected(const TPivotCircleCount& C, Double Threshold) {
    // Shown, Above and TotalsAbove must be positive, or an empty grid would pass with 0 circles
    // for 0 cells. The last one also proves that there were totals which could have been circled
    // by mistake.
    return Saw(C.Shown > 0 && C.Above > 0 && C.Circled == C.Above && C.WronglyCircled == 0 && C.TotalsAbove > 0,
               IntToStr(C.Circled) + " of " + IntToStr(C.Shown) + " cells shown carry a circle, " + IntToStr(C.Above) +
                   " detail cells are above " + FloatToStr(Threshold) + ", " + IntToStr(C.WronglyCircled) +
                   " others carry one, though " + IntToStr(C.TotalsAbove) + " totals are above");
  }

  bool Circles(Double Threshold) {
    In.Settle({}, 300);
    const TPivotCircleCount C = CountPivotCircles(Form);
    // Kept even when the checks below fail, since TypeThreshold compares with it.
    CirclesAt100000 = C.Circled;
    return Saw(Form->Threshold() == Threshold, "the threshold " + FloatToStr(Form->Threshold())) &&
           CirclesAsExpected(C, Threshold);
  }

  // Selects the edit's text and types over it.
  void TypeIntoEdit(const String& Text) {
    TDBNumberEditVx* E = Form->DBNumberEditVx1;
    // A click near the left edge, at half height, gives the edit the focus before the keys are
    // sent.
    In.Click(E->ClientToScreen(TPoint(8, E->ClientHeight() / 2)));
    In.Key(VK_END);
    In.Key(VK_HOME, false, true);
    In.Type(Text);
  }

  bool TypeThreshold() {
    TypeIntoEdit("50000");
    // At once: the next paint already follows the number.
    In.Settle({}, 100);
    const TPivotCircleCount C = CountPivotCircles(Form);
    bool Ok = Saw(Form->Threshold() == 50000, "the threshold " + FloatToStr(Form->Threshold()));
    Ok &= CirclesAsExpected(C, 50000);
    // Each detail cell above 100000 is also above 50000, so lowering the number over the same view
    // can only add circles; equality would mean that the lower number brought in no further cell.
    Ok &= Saw(C.Circled > CirclesAt100000, "more circles than the " + IntToStr(CirclesAt100000) + " at 100000");
    return Ok;
  }

  // A letter typed over the number leaves the edit without one: the
  // message, and the old threshold with its circles.
  bool NotANumber() {
    // Counted before typing, as the reference for circles that must not change. The step expects
    // the 50000 that TypeThreshold left.
    const TPivotCircleCount Before = CountPivotCircles(Form);
    TDBNumberEditVx* E = Form->DBNumberEditVx1;
    Messages.Clear();
    In.AnswerNextMessage(Application()->Title(), VK_RETURN);
    TypeIntoEdit("x");
    In.Settle([&] { return !Messages.Messages().empty(); }, 3000);
    // Waits on after the first message, so that a second one or a late repaint would show up in
    // the checks for exactly one message and unchanged circles.
    In.Settle({}, 300);
    bool Ok = Saw(!IsNumericValue(E->Value()) && Messages.Messages().size() == 1,
                  "the edit reads \"" + E->Text() + "\", the message \"" + Messages.Last() + "\"");
    Ok &= Saw(Form->Threshold() == 50000, "the threshold stays " + FloatToStr(Form->Threshold()));
    Ok &= Saw(CountPivotCircles(Form).Circled == Before.Circled, "and so do the circles");
    // The number again, for whoever looks at the grid next.
    TypeIntoEdit("50000");
    In.Settle({}, 100);
    return Ok;
  }

  // Null and empty are ruled out explicitly, so a cleared edit does not count as holding a number.
  static bool IsNumericValue(const Variant& V) { return !VarIsNull(V) && !VarIsEmpty(V) && VarIsNumeric(V); }
};

}  // namespace

// Takes one picture of the grid, then visits the data cells in view and compares what each value
// calls for with what its pixels show.
TPivotCircleCount CountPivotCircles(pivotsimple::TForm1* Form) {
  TPivotGridVx* G = Form->PivotGridVx1;
  TPivotCircleCount Count;
  // What the grid shows, read from the screen.
  const TRect Client = G->ClientRect();
  const TPoint Origin = G->ClientToScreen(TPoint(0, 0));
  TBitmap Shot;
  // The bitmap has the size of the client area and is filled from its top left corner, so a cell's
  // client rectangle can be used on it without an offset.
  Shot.SetSize(Client.Width(), Client.Height());
  HDC Screen = GetDC(nullptr);
  BitBlt(Shot.Canvas()->Handle(), 0, 0, Client.Width(), Client.Height(), Screen, Origin.X, Origin.Y, SRCCOPY);
  ReleaseDC(nullptr, Screen);
  // Resolved to a plain RGB value, because pixels are compared with it for exact equality.
  const TColor Sign = ColorToRGB(Form->SignColor());
  // Searches the square at the cell's left end, one pixel wider than high and cut off at the right
  // edge. A cell from 100 to 180 across and 17 high is searched from X 100 to 117. Fewer than
  // three matching pixels do not count as a circle.
  const auto Circled = [&](const TRect& R) {
    Integer N = 0;
    const Integer H = R.Bottom - R.Top;
    for (Integer X = R.Left; X < std::min(R.Left + H + 1, R.Right); ++X)
      for (Integer Y = R.Top; Y < R.Bottom; ++Y) N += Shot.Canvas()->Pixels(X, Y) == Sign;
    return N >= 3;
  };
  const Double Threshold = Form->Threshold();
  // Starts below the headers or at the first scrolled row, whichever is further: with StartDataRow
  // 2 and TopRow 5 the loop begins at 5.
  for (Integer Y = std::max(G->TopRow(), G->StartDataRow()); Y < G->VisPivotRowCount(); ++Y)
    for (Integer X = std::max(G->LeftCol(), G->StartDataCol()); X < G->FullVisPivotColCount(); ++X) {
      const TRect R = G->CellRect(X, Y, false, false);
      // A cell partly outside the client area is not wholly in the picture, so its circle could
      // not be judged.
      if (R.IsEmpty() || R.Left < 0 || R.Top < 0 || R.Right > Client.Right || R.Bottom > Client.Bottom) continue;
      TPivotCellVx* C = G->GetVisPivotGridArray(X, Y);
      // Cells without a number are left out of all the counts, and the conversion to Double below
      // depends on this test.
      if (!C || VarIsNull(C->Value) || VarIsEmpty(C->Value) || !VarIsNumeric(C->Value)) continue;
      ++Count.Shown;
      const bool Detail = C->CelType == sctDataVx;
      // Strictly greater: a sum of exactly 50000 is not above 50000.
      const bool Above = Double(C->Value) > Threshold;
      const bool Has = Circled(R);
      if (Detail && Above) ++Count.Above;
      if (!Detail && Above) ++Count.TotalsAbove;
      if (Has && Detail && Above) ++Count.Circled;
      // A circled cell lands in exactly one of the two circle counts. At 100000, a circled
      // subtotal of 120000 adds to TotalsAbove and WronglyCircled, not to Circled.
      if (Has && !(Detail && Above)) ++Count.WronglyCircled;
    }
  return Count;
}

std::vector<TDemoStepResult> RunPivotSimpleDemoSteps(pivotsimple::TForm1* Form, TDemoInput& Input) {
  // The run object lives until the end of this statement, and the results are returned by value,
  // so nothing refers to it afterwards.
  return TPivotSimpleDemoRun(Form, Input).Run();
}

}  // namespace vx::demo
