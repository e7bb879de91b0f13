// The steps of GridLinesDemo's walk-through, checked on the table, the
// columns' colours and the pixels of each grid's empty area.

#include "demos/GridLinesDemo/GridLinesDemoSteps.h"

#include <cstdlib>

#include "dbgrid/DBGridColumnsVx.h"
#include "dbgrid/DBGridVx.h"
#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/Fields.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Gdi.h"
#include "platform/win/Windows.h"

namespace vx::gridlinesdemo {

using demo::TDemoInput;
using demo::TDemoStepLog;
using demo::TDemoStepResult;

TForm1* CreateForm1(TComponent* AOwner) { return NewForm<TForm1>(AOwner); }

namespace {

constexpr TColor CapitalColor = 16511978;

// The names of the shown countries in the table's order.
String ShownNames(TForm1* F) {
  TMemTableVx* T = F->MemTableVx1;
  TBookmark B = T->GetBookmark();
  T->DisableControls();
  String S;
  for (T->First(); !T->Eof(); T->Next()) S += String(S.empty() ? "" : ", ") + T->FieldByName("Name")->AsString();
  if (T->BookmarkValid(B)) T->GotoBookmark(B);
  T->FreeBookmark(B);
  T->EnableControls();
  return S;
}

Integer StoredCount(TForm1* F) { return F->MemTableVx1->RecordsView()->MemTableData()->RecordsList()->Count(); }

TColumnVx* Column(TDBGridVx* G, const char* FieldName) {
  for (Integer I = 0; I < G->Columns()->Count(); ++I)
    if (SameText(G->Columns()->Columns(I)->FieldName(), FieldName)) return G->Columns()->Columns(I);
  return nullptr;
}

// Two colours a reader takes for one: a grid line stands out further from
// the cells than the light column tints do from white.
bool Near(TColorRef A, TColorRef B) {
  return std::abs(GetRValue(A) - GetRValue(B)) + std::abs(GetGValue(A) - GetGValue(B)) +
             std::abs(GetBValue(A) - GetBValue(B)) <
         40;
}

// The colours of each column: "Name=window Capital=16511978 ...", with the
// grid's own colour written as "grid".
String ColumnColours(TDBGridVx* G) {
  String S;
  for (Integer I = 0; I < G->Columns()->Count(); ++I) {
    TColumnVx* C = G->Columns()->Columns(I);
    S += String(S.empty() ? "" : " ") + C->FieldName() + "=" +
         (C->Color() == G->Color() ? String("grid") : IntToStr(static_cast<Integer>(C->Color())));
  }
  return S;
}

Integer DataRowsShown(TDBGridVx* G) { return G->RowCount() - G->TopDataOffset(); }

// The grid's empty area: from below its last row to the bottom of its
// client area, the horizontal scroll bar left out.
bool HasEmptyArea(TDBGridVx* G) {
  const TRect Last = G->CellRect(G->IndicatorOffset(), G->RowCount() - 1, false, true);
  return G->ClientHeight() - Last.Bottom > 20;
}

class TRun : TDemoStepLog {
 public:
  TRun(TForm1* AForm, TDemoInput& AInput) : F(AForm), In(AInput) {}

  std::vector<TDemoStepResult> Run() {
    Step("two rows in every grid", [&] { return TwoRows(); });
    Step("vertical lines through the empty area", [&] { return ExtendedLines(); });
    Step("sort by a title click", [&] { return SortByCapital(); });
    Step("sort the other way", [&] { return SortDescending(); });
    Step("move the marker to \"Capital\"", [&] { return MarkCapital(); });
    Step("take the marker off \"Capital\"", [&] { return RemoveMarker(); });
    return Results();
  }

 private:
  TDBGridVx* Grid(Integer N) { return F->Grids[static_cast<std::size_t>(N - 1)]; }

  void Show(TDBGridVx* G) {
    F->ScrollBox1->ScrollInView(G);
    In.Settle({}, 150);
  }

  void ClickTitle(TDBGridVx* G, const char* FieldName) {
    Show(G);
    // A pause first, so that two clicks on one title are no double click.
    In.Settle({}, 700);
    const Integer Col = G->DataToRawColumn(Column(G, FieldName)->Index());
    const TRect R = G->CellRect(Col, 0, false, true);
    In.Click(G->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2)));
    In.Settle({}, 150);
  }

  bool TwoRows() {
    bool Ok = Saw(StoredCount(F) == 18, IntToStr(StoredCount(F)) + " countries stored");
    Ok &= Saw(F->MemTableVx1->Filtered() && F->MemTableVx1->Filter() == "Area < 100000",
              "filter " + F->MemTableVx1->Filter());
    Ok &= Saw(ShownNames(F) == "El Salvador, Jamaica", "shown: " + ShownNames(F));
    String Rows;
    bool Each = true;
    for (Integer N = 1; N <= 8; ++N) {
      Show(Grid(N));
      Each &= DataRowsShown(Grid(N)) == 2 && HasEmptyArea(Grid(N));
      Rows += IntToStr(DataRowsShown(Grid(N)));
    }
    Ok &= Saw(Each, "data rows per grid " + Rows + ", each with an empty area");
    return Ok;
  }

  // Where the rows have vertical lines, they go on below the last row in
  // every grid but the third; grids 7 and 8 have none at all.
  bool ExtendedLines() {
    String Rows, Empty;
    bool Ok = true;
    for (Integer N = 1; N <= 8; ++N) {
      const bool InRows = VerticalLineInDataRows(F, Grid(N));
      const bool Below = VerticalLineInEmptyArea(F, Grid(N));
      Rows += InRows ? "|" : ".";
      Empty += Below ? "|" : ".";
      Ok &= InRows == (N < 7) && Below == (InRows && N != 3);
    }
    return Saw(Ok, "vertical lines in the rows of grids 1 to 8: " + Rows + ", below them: " + Empty);
  }

  // A first click on a text column sorts ascending: by capital Jamaica
  // (Kingston) comes first. The tint replaces Capital's own colour.
  bool SortByCapital() {
    const String Before = ShownNames(F);
    ClickTitle(Grid(4), "Capital");
    bool Ok = Saw(ShownNames(F) == "Jamaica, El Salvador" && Before != ShownNames(F), "order: " + ShownNames(F));
    Ok &= Saw(Column(Grid(4), "Capital")->Color() == SortMarkedColumnColor &&
                  Column(Grid(4), "Name")->Color() == Grid(4)->Color(),
              "grid 4: " + ColumnColours(Grid(4)));
    bool OthersKept = true;
    for (Integer N = 1; N <= 8; ++N)
      if (N != 4)
        OthersKept &= Column(Grid(N), "Capital")->Color() == (N >= 7 ? SortMarkedColumnColor : CapitalColor) &&
                      Column(Grid(N), "Name")->Color() == Grid(N)->Color();
    Ok &= Saw(OthersKept, "the other grids keep their colours: grid 1: " + ColumnColours(Grid(1)));
    return Ok;
  }

  bool SortDescending() {
    const TSortMarkerVx First = Column(Grid(4), "Capital")->Title()->SortMarker();
    ClickTitle(Grid(4), "Capital");
    const TSortMarkerVx Second = Column(Grid(4), "Capital")->Title()->SortMarker();
    bool Ok = Saw(ShownNames(F) == "El Salvador, Jamaica", "order: " + ShownNames(F));
    Ok &= Saw(Second != smNoneVx && Second != First, "Capital marked the other way");
    Ok &= Saw(Column(Grid(4), "Capital")->Color() == SortMarkedColumnColor, "and still tinted");
    return Ok;
  }

  bool MarkCapital() {
    ClickTitle(Grid(1), "Capital");
    TColumnVx* Capital = Column(Grid(1), "Capital");
    bool Ok = Saw(Capital->Title()->SortMarker() != smNoneVx && Capital->Color() == SortMarkedColumnColor,
                  "grid 1: " + ColumnColours(Grid(1)));
    Ok &= Saw(ShownNames(F) == "Jamaica, El Salvador", "order by capital: " + ShownNames(F));
    Ok &= Saw(Column(Grid(4), "Capital")->Color() == SortMarkedColumnColor, "grid 4 keeps its tint");
    return Ok;
  }

  bool RemoveMarker() {
    // A plain click on another title takes the marker off "Capital".
    TColumnVx* Capital = Column(Grid(1), "Capital");
    ClickTitle(Grid(1), "Name");
    bool Ok = Saw(Capital->Title()->SortMarker() == smNoneVx, "marker removed from Capital");
    Ok &= Saw(Capital->Color() == Grid(1)->Color() && Column(Grid(1), "Name")->Color() == SortMarkedColumnColor,
              "grid 1: " + ColumnColours(Grid(1)));
    Ok &= Saw(ShownNames(F) == "El Salvador, Jamaica", "order by name: " + ShownNames(F));
    return Ok;
  }

  TForm1* F;
  TDemoInput& In;
};

}  // namespace

namespace {

// Whether a vertical line runs at the right edge of the first column at the
// height Y of Grid's client area: a pixel there unlike the pixels a few
// steps to its left and to its right (an edge between two colours is no
// line).
bool VerticalLineAt(TDBGridVx* Grid, Integer Y) {
  const TRect Cell = Grid->CellRect(Grid->IndicatorOffset(), Grid->TopDataOffset(), false, true);
  const TPoint Origin = Grid->ClientToScreen(TPoint(0, 0));
  HDC Screen = GetDC(nullptr);
  auto At = [&](Integer X) { return GetPixel(Screen, Origin.X + X, Origin.Y + Y); };
  const TColorRef Left = At(Cell.Right - 6), Right = At(Cell.Right + 5);
  bool Line = false;
  for (Integer X = Cell.Right - 2; X <= Cell.Right + 1 && !Line; ++X) Line = !Near(At(X), Left) && !Near(At(X), Right);
  ReleaseDC(nullptr, Screen);
  return Line;
}

void ShowOnScreen(TForm1* Form, TDBGridVx* Grid) {
  Form->ScrollBox1->ScrollInView(Grid);
  Application()->ProcessMessages();
  Form->Update();
}

}  // namespace

bool VerticalLineInEmptyArea(TForm1* Form, TDBGridVx* Grid) {
  ShowOnScreen(Form, Grid);
  const TRect Last = Grid->CellRect(Grid->IndicatorOffset(), Grid->RowCount() - 1, false, true);
  return VerticalLineAt(Grid, (Last.Bottom + Grid->ClientHeight()) / 2);
}

bool VerticalLineInDataRows(TForm1* Form, TDBGridVx* Grid) {
  ShowOnScreen(Form, Grid);
  // The last row: the current one shows its cell in the focus colour.
  const TRect Last = Grid->CellRect(Grid->IndicatorOffset(), Grid->RowCount() - 1, false, true);
  return VerticalLineAt(Grid, (Last.Top + Last.Bottom) / 2);
}

String Summary(TForm1* Form) {
  Integer Lines = 0;
  for (TDBGridVx* G : Form->Grids) Lines += G->OptionsVx().Contains(dghExtendVertLines);
  return "GridLinesDemo: " + IntToStr(StoredCount(Form)) + " countries stored, " +
         IntToStr(Form->MemTableVx1->RecordCount()) + " with an area below 100000 (" + ShownNames(Form) +
         "); 8 grids over them, " + IntToStr(Lines) + " extending their vertical lines";
}

std::vector<TDemoStepResult> RunSteps(TForm1* Form, TDemoInput& Input) { return TRun(Form, Input).Run(); }

}  // namespace vx::gridlinesdemo
