// The steps of VertGridDemo's walk-through, each checked on the grid's row
// categories and rows as well as on what the grid shows.

#include "demos/VertGridDemo/VertGridDemoSteps.h"

#include <algorithm>

#include "dbgrid/DBGridColumnsVx.h"
#include "dbgrid/DBGridVx.h"
#include "memtable/MemTableVx.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "vertgrid/DBVertGridCompanionsVx.h"
#include "vertgrid/DBVertGridRowsVx.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx::vertgriddemo {

using demo::TDemoInput;
using demo::TDemoStepLog;
using demo::TDemoStepResult;

// Walks the vertical grid's form through grouping, dragging, moving and sorting with simulated
// mouse input. RunSteps makes one TRun, whose steps press tool buttons or drag rows, wait, and
// compare the grid's options, category tree and shown rows with what is expected. The helpers turn
// the tree and the rows into strings and lists, which serve both for comparing and for the report.
// The order of the steps is fixed: the first records the starting order and counts that later
// steps must come back to, and each leaves the buttons as the next one needs them.
TForm1* CreateForm1(TComponent* AOwner) { return NewForm<TForm1>(AOwner); }

namespace {

TPoint Centre(const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }

using TNode = TDBVertGridCategoryTreeNodeVx;

// The cast is unchecked and the index is passed on as it is, so callers stay below
// Parent->Count().
TNode* Child(TNode* Parent, Integer Index) { return static_cast<TNode*>(Parent->Items(Index)); }

// Looked up at each call, so that no caller keeps a tree across a regrouping.
TDBVertGridCategoryTreeListVx* Tree(TForm1* F) { return F->DBVertGridVx1->RowCategories()->CurrentCategoryTree(); }

// The categories as the grid shows them: "Main Data 3, Location 2, ...".
String CategoryCounts(TForm1* F) {
  // Has pending changes worked into the categories first, so the counts do not come from an
  // outdated tree.
  F->DBVertGridVx1->RowCategories()->CheckRebuildRowCategories();
  TNode* Root = Tree(F)->GetRoot();
  String S;
  for (Integer I = 0; I < Root->Count(); ++I) {
    TNode* N = Child(Root, I);
    // Nodes directly under the root that are not category rows are skipped. The comma below
    // therefore depends on S being empty and not on I, or a skipped first node would leave a
    // leading comma.
    if (N->RowType() != vgctCategoryRowVx) continue;
    S += String(S.empty() ? "" : ", ") + N->CategoryDisplayText() + " " + IntToStr(N->Count());
  }
  return S;
}

// The category names in the order of the tree.
String CategoryOrder(TForm1* F) {
  TNode* Root = Tree(F)->GetRoot();
  String S;
  for (Integer I = 0; I < Root->Count(); ++I) S += String(S.empty() ? "" : ", ") + Child(Root, I)->CategoryDisplayText();
  return S;
}

// The captions of the field rows as the grid shows them, top to bottom.
std::vector<String> ShownRows(TForm1* F) {
  std::vector<String> Out;
  TDBVertGridVx* G = F->DBVertGridVx1;
  // Rows that yield no field row, such as category rows, are left out, so positions in the result
  // are not grid row numbers.
  for (Integer I = 0; I < G->RowCount(); ++I)
    if (TFieldRowVx* R = G->FieldRowAtRow(I)) Out.push_back(R->RowLabel()->Caption());
  return Out;
}

// For the report: captions may contain spaces themselves, so the steps compare the lists and not
// this text.
String Joined(const std::vector<String>& Names) {
  String S;
  for (const String& N : Names) S += String(S.empty() ? "" : " ") + N;
  return S;
}

bool RowMoveOn(TForm1* F) { return F->DBVertGridVx1->Options().Contains(dgvhRowMove); }

// Holds the form and the input for one pass, plus the two records that Start makes for later
// comparison.
class TRun : TDemoStepLog {
 public:
  TRun(TForm1* AForm, TDemoInput& AInput) : F(AForm), In(AInput) {}

  std::vector<TDemoStepResult> Run() {
    // Start has to see the untouched form, and the sorting step comes last because it compares the
    // rows with the order recorded here.
    Step("start", [&] { return Start(); });
    Step("drag a row into another category", [&] { return DragToOtherCategory(); });
    Step("release \"Group by Category\"", [&] { return ReleaseGrouping(); });
    Step("group by empty or filled value", [&] { return GroupWithoutMoving(F->ToolButton2, cgtEmptyNotEmptyValueVx); });
    Step("group by data type", [&] { return GroupWithoutMoving(F->ToolButton3, cgtFieldDataTypeVx); });
    Step("group by category again", [&] { return GroupByCategory(); });
    Step("move the first category up, the last down", [&] { return MoveAtTheEnds(); });
    Step("move a category down and back up", [&] { return MoveAndBack(); });
    Step("sort alphabetically and release", [&] { return SortAndRelease(); });
    return Results();
  }

 private:
  void Settle() { In.Settle({}, 200); }

  void Press(TToolButton* B) {
    // BoundsRect is relative to the button's parent, so the tool bar and not the button converts
    // it to screen coordinates.
    In.Click(F->ToolBar1->ClientToScreen(Centre(B->BoundsRect())));
    Settle();
  }

  // The screen point of a row's cell in the label or data column.
  TPoint RowPoint(Integer Row, bool Label) {
    TDBVertGridVx* G = F->DBVertGridVx1;
    // Column 0 holds the labels and the last column the data. A label cell from 0 to 100 is hit at
    // X 50, a data cell from 100 to 300 at X 288, which is 12 short of its right edge.
    const TRect R = G->CellRect(Label ? 0 : G->ColCount() - 1, Row, false, true);
    return G->ClientToScreen(TPoint(Label ? (R.Left + R.Right) / 2 : R.Right - 12, (R.Top + R.Bottom) / 2));
  }

  // A row is dragged by its label once it is the current row; the grid
  // follows the mouse from a timer.
  void DragRow(Integer From, Integer To) {
    // The click goes to the data cell and makes the row current; the drag then starts on the
    // label.
    In.Click(RowPoint(From, false));
    Settle();
    In.DragSlowly(RowPoint(From, true), RowPoint(To, true));
    Settle();
  }

  // Compares the field name, not the caption on display. The result is -1 when the field has no
  // row in the grid.
  Integer GridRowOf(const String& FieldName) {
    TDBVertGridVx* G = F->DBVertGridVx1;
    for (Integer I = 0; I < G->RowCount(); ++I)
      if (TFieldRowVx* R = G->FieldRowAtRow(I); R && R->FieldName() == FieldName) return I;
    return -1;
  }

  Integer GridRowOfCategory(Integer Index) {
    TNode* N = Child(Tree(F)->GetRoot(), Index);
    // The node's position in the flattened tree is used as its grid row.
    return Tree(F)->FlatIndexOfNode(N);
  }

  // Makes the category at Index of the tree current by a click on its row.
  bool SelectCategory(Integer Index) {
    const Integer Row = GridRowOfCategory(Index);
    // A negative index means the category has no row to click.
    if (Row < 0) return false;
    In.Click(RowPoint(Row, false));
    Settle();
    TNode* Cur = F->DBVertGridVx1->RowCategories()->CurNode();
    // Compares the nodes themselves, so a click that landed on another row, or left no current
    // node, fails.
    return Cur && Cur == Child(Tree(F)->GetRoot(), Index);
  }

  bool Start() {
    TDBVertGridRowCategoriesVx* C = F->DBVertGridVx1->RowCategories();
    bool Ok = Saw(F->MemTableVx2->RecordCount() == 345, IntToStr(F->MemTableVx2->RecordCount()) + " records");
    Ok &= Saw(C->Active() && C->CategoryGroupingType() == cgtFieldRowCategoryNameVx && F->ToolButton1->Down(),
              "grouped by category: " + CategoryCounts(F));
    Ok &= Saw(RowMoveOn(F), RowMoveOn(F) ? "rows can be moved" : "rows cannot be moved");
    // Recorded before anything is changed: the row order for SortAndRelease, the category counts
    // for the drag step.
    FStoredShown = ShownRows(F);
    FStartCounts = CategoryCounts(F);
    return Ok;
  }

  bool DragToOtherCategory() {
    TFieldRowVx* Latitude = F->DBVertGridVx1->FieldRows("latitude");
    const Integer From = GridRowOf("latitude"), To = GridRowOf("geonameid");
    // Leaves early if either row is missing, because -1 is no row to drag from or to.
    if (!Saw(From >= 0 && To >= 0, "latitude and geonameid shown")) return false;
    // Dropping on a field row moves latitude into that row's category. With 3 rows in Main Data
    // and 2 in Location, the counts become 4 and 1 until the second drag restores them.
    DragRow(From, To);
    bool Ok = Saw(Latitude->CategoryName() == "Main Data", "latitude dragged into " + Latitude->CategoryName());
    // Dropped on the category row, it goes back before longitude.
    DragRow(GridRowOf("latitude"), Tree(F)->FlatIndexOfNode(Tree(F)->CategoryTreeNodeByName("Location")));
    Ok &= Saw(Latitude->CategoryName() == "Location", "and back into " + Latitude->CategoryName());
    Ok &= Saw(CategoryCounts(F) == FStartCounts, CategoryCounts(F));
    return Ok;
  }

  bool ReleaseGrouping() {
    // The button is down from the start, so this press releases it and leaves no grouping button
    // down.
    Press(F->ToolButton1);
    TDBVertGridRowCategoriesVx* C = F->DBVertGridVx1->RowCategories();
    bool Ok = Saw(!F->ToolButton1->Down(), F->ToolButton1->Down() ? "the button stays down" : "the button is up");
    Ok &= Saw(!C->Active(), C->Active() ? "categories still on" : "categories off");
    Ok &= Saw(!RowMoveOn(F), RowMoveOn(F) ? "row moving on" : "row moving off");
    Ok &= Saw(!F->ToolButton5->Enabled() && !F->ToolButton7->Enabled(), "move buttons disabled");
    return Ok;
  }

  bool GroupWithoutMoving(TToolButton* B, TCategoryGroupingTypeVx Type) {
    Press(B);
    TDBVertGridRowCategoriesVx* C = F->DBVertGridVx1->RowCategories();
    bool Ok = Saw(C->Active() && C->CategoryGroupingType() == Type, "categories: " + CategoryOrder(F));
    // Row moving belongs to the grouping by name, so it must stay off for both groupings checked
    // here.
    Ok &= Saw(!RowMoveOn(F), RowMoveOn(F) ? "row moving on" : "row moving off");
    return Ok;
  }

  bool GroupByCategory() {
    // Pressed while the data type button is down; the grouping and row moving must both return.
    Press(F->ToolButton1);
    TDBVertGridRowCategoriesVx* C = F->DBVertGridVx1->RowCategories();
    bool Ok = Saw(C->Active() && C->CategoryGroupingType() == cgtFieldRowCategoryNameVx,
                  "grouped by category: " + CategoryCounts(F));
    Ok &= Saw(RowMoveOn(F), RowMoveOn(F) ? "row moving on" : "row moving off");
    return Ok;
  }

  bool MoveAtTheEnds() {
    const String Before = CategoryOrder(F);
    const Integer Last = Tree(F)->GetRoot()->Count() - 1;
    bool Ok = Saw(SelectCategory(0), "first category current");
    // The up button is enabled even on the first category: the buttons follow the kind of row, and
    // the move itself stops at the ends.
    Ok &= Saw(F->ToolButton7->Enabled(), F->ToolButton7->Enabled() ? "up enabled" : "up disabled");
    Press(F->ToolButton7);
    // From index 0 the move would go to -1, so the order must stay as it was; the same holds below
    // for going past Last.
    Ok &= Saw(CategoryOrder(F) == Before, "up: " + CategoryOrder(F));
    Ok &= Saw(SelectCategory(Last), "last category current");
    Press(F->ToolButton5);
    Ok &= Saw(CategoryOrder(F) == Before, "down: " + CategoryOrder(F));
    return Ok;
  }

  bool MoveAndBack() {
    const String Before = CategoryOrder(F);
    bool Ok = Saw(SelectCategory(0), "first category current");
    // The node is kept to show that the same category, and not just the same position, is current
    // after the move.
    TNode* Moved = F->DBVertGridVx1->RowCategories()->CurNode();
    Press(F->ToolButton5);
    const String Down = CategoryOrder(F);
    // Going from index 0 to 1 needs at least two categories.
    Ok &= Saw(Down != Before && Moved && Moved->GetIndex() == 1, "down: " + Down);
    Ok &= Saw(F->DBVertGridVx1->RowCategories()->CurNode() == Moved, "it stays current");
    // Works without selecting again, because the moved category is still the current one.
    Press(F->ToolButton7);
    Ok &= Saw(CategoryOrder(F) == Before, "up: " + CategoryOrder(F));
    return Ok;
  }

  bool SortAndRelease() {
    const std::vector<String> Stored = ShownRows(F);
    Press(F->tbVerGridSorted);
    const std::vector<String> Sorted = ShownRows(F);
    // The order has to differ from the stored one, or a sort without effect would go unnoticed.
    bool Ok = Saw(F->DBVertGridVx1->RowsSortOrder() == vgsoByFieldRowCaptionAscVx && Sorted != Stored,
                  "sorted: " + Joined(Sorted));
    // Within each category the captions ascend.
    bool Ascending = true;
    TNode* Root = Tree(F)->GetRoot();
    for (Integer I = 0; I < Root->Count(); ++I) {
      TNode* Cat = Child(Root, I);
      // Compares neighbours, starting at the second row, so a category with one row passes. Equal
      // captions are allowed, and case does not matter to AnsiCompareText. The captions may start
      // again from the beginning in the next category.
      for (Integer K = 1; K < Cat->Count(); ++K)
        Ascending &= AnsiCompareText(Child(Cat, K - 1)->FieldRow()->RowLabel()->Caption(),
                                     Child(Cat, K)->FieldRow()->RowLabel()->Caption()) <= 0;
    }
    Ok &= Saw(Ascending, Ascending ? "each category in caption order" : "a category out of caption order");
    Press(F->tbVerGridSorted);
    const std::vector<String> Restored = ShownRows(F);
    Ok &= Saw(Restored == Stored && F->DBVertGridVx1->RowsSortOrder() == vgsoByFieldRowIndexVx,
              "released: " + Joined(Restored));
    // Compared with the very first record, so this also fails if the drags or category moves of
    // earlier steps left a row in another place.
    Ok &= Saw(Restored == FStoredShown, Restored == FStoredShown ? "the stored order" : "not the stored order");
    return Ok;
  }

  TForm1* F;
  TDemoInput& In;
  std::vector<String> FStoredShown;
  String FStartCounts;
};

}  // namespace

// Reads the live form, so the numbers are those of the moment of the call; the category part has
// the form "Main Data 3, Location 2".
String Summary(TForm1* Form) {
  return "VertGridDemo: " + IntToStr(Form->MemTableVx2->RecordCount()) +
         " records; vertical grid grouped by category: " + CategoryCounts(Form) + " rows; data grid " +
         IntToStr(Form->DBGridVx1->Columns()->Count()) + " columns";
}

std::vector<TDemoStepResult> RunSteps(TForm1* Form, TDemoInput& Input) { return TRun(Form, Input).Run(); }

}  // namespace vx::vertgriddemo
