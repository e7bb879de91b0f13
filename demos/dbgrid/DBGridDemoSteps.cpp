// The steps of the walk-through, each with what it checks.

#include <algorithm>
#include <cmath>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "dbgrid/SearchPanelsVx.h"
#include "demos/dbgrid/DBGridDemo.h"
#include "memtable/MemTableVx.h"
#include "platform/access/DBTables.h"
#include "platform/access/SqlExpr.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Gdi.h"
#include "platform/win/Windows.h"
#include "toolctrls/GridToolCtrlsVx.h"

namespace vx::demo {

namespace {

// Plays a user's walk through one form: each step sends mouse and keyboard input through In, waits
// for the grid to react, and then compares the grid and its data set with what should have
// happened. The steps share one grid and build on each other, so their order matters: sorting and
// filtering stay in force when grouping and searching begin. Screen points are worked out from the
// grid's current layout just before they are used. Checks are joined with &=, which doesn't
// short-circuit, so a failed check doesn't keep later ones in its step from being reported.
class TDemoRun : TDemoStepLog {
 public:
  TDemoRun(TDemoGridForm* AForm, TDemoInput& AInput) : Form(AForm), Grid(AForm->Grid()), In(AInput) {}

  // Grouping is left out on the query form, because it needs the in-memory table.
  std::vector<TDemoStepResult> Run() {
    Step("first rows", [this] { return FirstRows(); });
    Step("PageDown", [this] { return PageDown(); });
    Step("scroll-bar thumb", [this] { return ThumbDrag(); });
    Step("edit a price", [this] { return EditPrice(); });
    Step("sort by city", [this] { return SortByCity(); });
    Step("filter row", [this] { return FilterCity(); });
    if (Form->InMemory()) Step("group by cat", [this] { return GroupByCat(); });
    Step("search panel", [this] { return Search(); });
    return Results();
  }

 private:
  TDemoGridForm* Form;
  TDBGridVx* Grid;
  TDemoInput& In;

  // Asked of the data source on every call, not kept, because the price step puts another data set
  // behind the grid for a while.
  TDataSet* Data() { return Grid->DataSource()->DataSet(); }

  TColumnVx* Column(const char* FieldName) {
    for (Integer I = 0; I < Grid->Columns()->Count(); ++I)
      if (SameText(Grid->Columns()->Columns(I)->FieldName(), FieldName)) return Grid->Columns()->Columns(I);
    return nullptr;
  }
  // FieldName must be one of the grid's columns: Column gives nullptr for an unknown name, and the
  // result is used unchecked.
  Integer RawCol(const char* FieldName) { return Grid->DataToRawColumn(Column(FieldName)->Index()); }
  // The middle of the cell, in screen coordinates as the input needs them. It holds only until the
  // grid scrolls or changes its layout, so take it right before the click.
  TPoint CellPoint(Integer RawCol, Integer RawRow) {
    const TRect R = Grid->CellRect(RawCol, RawRow);
    return Grid->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  }
  Integer TitleRow() { return 0; }
  // The filter row is the last fixed row, directly above the first data row.
  Integer FilterRow() { return Grid->TopDataOffset() - 1; }
  // The first data row in view (the view of an in-memory table scrolls by rows).
  Integer FirstDataRow() { return std::max(Grid->TopDataOffset(), Grid->TopRow()); }
  Integer Id() { return Data()->FieldByName("id")->AsInteger(); }
  // The records shown, walking the data set (the current record is kept).
  Integer CountRecords(const std::function<bool()>& Each = {}) {
    TDataSet* D = Data();
    TBookmark B = D->GetBookmark();
    // With the controls disabled the grid doesn't follow the walk through the records, so counting
    // neither scrolls nor repaints it.
    D->DisableControls();
    Integer N = 0;
    for (D->First(); !D->Eof(); D->Next())
      if (!Each || Each()) ++N;
    // The bookmarked record may have dropped out of the data set; then the walk's last position
    // stays.
    if (D->BookmarkValid(B)) D->GotoBookmark(B);
    D->FreeBookmark(B);
    D->EnableControls();
    return N;
  }
  // Puts two answers in one number: the count when every record matches, otherwise -Matching - 1.
  // So 10 of 10 gives 10, 3 of 10 gives -4, 0 of 10 gives -1, and an empty data set gives 0. A
  // result above 0 therefore means that there are records and all of them match; callers get the
  // partial count back with -N - 1.
  Integer MatchingRecords(const std::function<bool()>& Match) {
    Integer Total = 0, Matching = 0;
    CountRecords([&] {
      ++Total;
      if (Match()) ++Matching;
      return true;
    });
    return Total == Matching ? Total : -Matching - 1;
  }

  bool FirstRows() {
    In.Settle({}, 300);
    bool Ok = Saw(Data()->Active(), "data open");
    Ok &= Saw(Id() == 0, "current id " + IntToStr(Id()));
    const Integer Rows = Grid->VisibleDataRowCount();
    Ok &= Saw(Rows >= 10, IntToStr(Rows) + " data rows visible");
    Ok &= Saw(Grid->Visible() && Form->Visible(), "grid shown");
    return Ok;
  }

  bool PageDown() {
    // The click puts the focus in the grid and makes a known row current, so that the key moves
    // from there.
    In.Click(CellPoint(RawCol("qty"), FirstDataRow()));
    In.Settle({}, 100);
    const Integer Before = Id();
    In.Key(VK_NEXT);
    In.Settle([&] { return Id() != Before; }, 1000);
    const Integer After = Id();
    // The rows are still in id order here, so the difference of the ids is the number of rows
    // moved; it may not exceed one page.
    return Saw(After > Before && After - Before <= Grid->VisibleDataRowCount(),
               "id " + IntToStr(Before) + " to " + IntToStr(After));
  }

  bool ThumbDrag() {
    TGridScrollBarPanelControlVx* Panel = Grid->VertScrollBarPanelControl();
    // Stops here on failure, because everything below uses the panel and its scroll bar.
    if (!Saw(Panel && Panel->ScrollBar() && Panel->Visible(), "vertical scroll bar")) return false;
    TScrollBar* SB = Panel->ScrollBar();
    const TRect Thumb = SB->ThumbRect();
    const TRect Track = SB->ClientRect();
    const TPoint From = SB->ClientToScreen(TPoint((Thumb.Left + Thumb.Right) / 2, (Thumb.Top + Thumb.Bottom) / 2));
    // Keeps the thumb's X and aims at the middle of the track, so the drag goes straight along the
    // bar.
    const TPoint To(From.X, SB->ClientToScreen(TPoint(0, (Track.Top + Track.Bottom) / 2)).Y);
    // TopDataOffset is taken off so that the fixed rows don't count: the first record at the top
    // gives 0.
    const Integer Before = Form->InMemory() ? Grid->TopRow() - Grid->TopDataOffset() : Id();
    In.Drag(From, To);
    In.Settle({}, 200);
    // The view of an in-memory table scrolls without moving the current
    // record; a data link's view moves the record with it.
    const Integer After = Form->InMemory() ? Grid->TopRow() - Grid->TopDataOffset() : Id();
    // The middle of the track should land near record 5,000 of 10,000. The wide limits leave room
    // for the thumb's size and rounding.
    return Saw(After > 2000 && After < 8000, String(Form->InMemory() ? "top row" : "id") + " " + IntToStr(Before) +
                                                 " to " + IntToStr(After) + " of " + IntToStr(DemoRecordCount));
  }

  bool EditPrice() {
    // The query form edits through its TQuery: the SQL query is read-only.
    TDataSet* Shown = Data();
    if (Form->EditQuery()) {
      Form->EditQuery()->Open();
      Grid->DataSource()->SetDataSet(Form->EditQuery());
      In.Settle({}, 200);
    }
    // Puts the SQL query back behind the grid however the step ends, since the later steps sort
    // and filter that one. The grid is moved off the edit query before it is closed.
    TScopeGuard Restore([F = Form, Shown] {
      if (F->EditQuery()) {
        F->Grid()->DataSource()->SetDataSet(Shown);
        F->EditQuery()->Close();
      }
    });

    In.Click(CellPoint(RawCol("price"), FirstDataRow() + 2));
    In.Settle({}, 100);
    // Noted before typing, because moving down changes the current record and the price is looked
    // up by this id afterwards.
    const Integer EditedId = Id();
    In.Type("42.5");
    In.Key(VK_RETURN);
    In.Key(VK_DOWN);
    // Both conditions are needed: the edit must have left its editing state and the cursor must
    // have moved on.
    In.Settle([&] { return Data()->State() == dsBrowse && Id() != EditedId; }, 1000);
    bool Ok = Saw(Data()->State() == dsBrowse, "posted");
    Ok &= Saw(Id() != EditedId, "moved down to id " + IntToStr(Id()));
    TDataSet* D = Data();
    Variant Price;
    if (Form->EditQuery()) {
      // Read back from the file, through the form's SQL query.
      Shown->Close();
      Shown->Open();
      D = Shown;
    }
    // When the record isn't found Price stays Null, and the check below fails instead of
    // converting it.
    if (D->Locate("id", EditedId, TLocateOptions())) Price = D->FieldByName("price")->Value();
    Ok &= Saw(!VarIsNull(Price) && std::fabs(double(Price) - 42.5) < 1e-9,
              "price of id " + IntToStr(EditedId) + " is " + VarToStr(Price));
    return Ok;
  }

  bool SortByCity() {
    auto Marker = [&] { return Column("city")->Title()->SortMarker(); };
    const TPoint Title = CellPoint(RawCol("city"), TitleRow());
    In.Click(Title);
    In.Settle([&] { return Marker() == smUpVx; }, 1000);
    bool Ok = Saw(Marker() == smUpVx, "first click: ascending marker");
    Ok &= Saw(Ordered(+1), "records by city ascending");
    In.Settle({}, 600);  // no double click
    In.Click(Title);
    In.Settle([&] { return Marker() == smDownVx; }, 1000);
    Ok &= Saw(Marker() == smDownVx, "second click: descending marker");
    Ok &= Saw(Ordered(-1), "records by city descending");
    if (Form->Query()) Ok &= Saw(ContainsText(Form->Query()->SQL()->Text(), "ORDER BY"), "the server sorts");
    return Ok;
  }
  // Whether the first hundred records follow the city order of Sign.
  bool Ordered(int Sign) {
    TDataSet* D = Data();
    D->DisableControls();
    String Prev;
    bool Ok = true;
    Integer N = 0;
    for (D->First(); !D->Eof() && N < 100; D->Next(), ++N) {
      const String C = D->FieldByName("city")->AsString();
      // The first record has nothing to compare with. With Sign +1, "City10" followed by "City2"
      // passes, because names compare as text; with -1 that pair fails. Equal neighbours pass both
      // ways.
      if (N && Sign * CompareText(Prev, C) > 0) Ok = false;
      Prev = C;
    }
    // Goes to the first record, so the next step starts from the top of the data.
    D->First();
    D->EnableControls();
    return Ok;
  }

  bool FilterCity() {
    In.Click(CellPoint(RawCol("city"), FilterRow()));
    In.Settle({}, 100);
    In.Type("~ City1%");
    In.Key(VK_RETURN);
    auto Match = [&] { return StartsText("City1", Data()->FieldByName("city")->AsString()); };
    In.Settle([&] { return MatchingRecords(Match) > 0; }, 1500);
    const Integer N = MatchingRecords(Match);
    // Of the names City0 to City499, 111 start with City1 (City1, City10 to City19, City100 to
    // City199), about 22 percent. A count under 3,333 thus shows that the filter really cut the
    // data down.
    bool Ok = Saw(N > 0 && N < DemoRecordCount / 3,
                  N >= 0 ? IntToStr(N) + " records, all of City1%" : IntToStr(-N - 1) + " of City1% among others");
    if (Form->Query()) Ok &= Saw(ContainsText(Form->Query()->SQL()->Text(), "city"), "the server filters");
    return Ok;
  }

  bool GroupByCat() {
    TDBGridVxDataGroupsVx* G = Grid->DataGrouping();
    const TPoint From = CellPoint(RawCol("cat"), TitleRow());
    const TRect TitleRect = Grid->CellRect(RawCol("cat"), TitleRow());
    // Halfway between the top of the grouping area and the top of the titles, which is inside the
    // group panel.
    const TPoint To = Grid->ClientToScreen(TPoint(40, (G->Top() + TitleRect.Top) / 2));
    In.Drag(From, To);
    In.Settle([&] { return G->ActiveGroupLevelsCount() == 1; }, 1000);
    bool Ok = Saw(G->ActiveGroupLevelsCount() == 1, IntToStr(G->ActiveGroupLevelsCount()) + " group level");
    // Without a level there is no group column to ask for.
    if (G->ActiveGroupLevelsCount() != 1) return Ok;
    Ok &= Saw(SameText(G->ActiveGroupColumns(0)->FieldName(), "cat"),
              "grouped by " + G->ActiveGroupColumns(0)->FieldName());
    // On the first group row: Ctrl+numpad * opens every group of the level.
    // Down from the first group then stands on its first record.
    auto OnRecord = [&] {
      TGroupDataTreeNodeVx* N = G->GetCurDataNode();
      return N && N->NodeType() == dntDataSetRecordVx;
    };
    In.Click(CellPoint(RawCol("qty"), FirstDataRow()));
    // The second argument holds Ctrl down, here and for Ctrl+F in the search step.
    In.Key(VK_MULTIPLY, true);
    In.Key(VK_DOWN);
    In.Settle(OnRecord, 500);
    Ok &= Saw(OnRecord(), "Ctrl+* opens the groups");
    return Ok;
  }

  bool Search() {
    // Back in the data from the filter row.
    In.Click(CellPoint(RawCol("qty"), FirstDataRow()));
    In.Settle({}, 50);
    In.Key('F', true);
    TDBGridSearchPanelControlVx* Control = Grid->SearchPanelControl();
    In.Settle([&] { return Grid->SearchPanel()->Active(); }, 500);
    bool Ok = Saw(Grid->SearchPanel()->Active(), "Ctrl+F opens the search panel");
    In.Type("City12");
    In.Settle([&] { return Grid->SearchPanel()->SearchingText() == "City12"; }, 1000);
    Ok &= Saw(Grid->SearchPanel()->SearchingText() == "City12", "searching for " + Grid->SearchPanel()->SearchingText());
    if (Form->InMemory() && Control) {
      // The count may lag behind the typing, so wait for it to finish before comparing it with the
      // records.
      In.Settle([&] { return Control->SearchResultFinished(); }, 5000);
      Ok &= Saw(Control->SearchResultFinished() && Control->FoundCells() > 0,
                "the info box counts " + Control->GetSearchInfoBoxText());
    }
    auto Match = [&] { return ContainsText(Data()->FieldByName("city")->AsString(), "City12"); };
    In.Settle([&] { return MatchingRecords(Match) > 0; }, 1500);
    const Integer N = MatchingRecords(Match);
    Ok &= Saw(N > 0, N >= 0 ? "filtered to the " + IntToStr(N) + " records of the matches"
                            : IntToStr(-N - 1) + " matching records among others");
    // Only the city column can hold "City12", so the found cells must equal the filtered records.
    if (Form->InMemory() && Control && N > 0)
      Ok &= Saw(Control->FoundCells() == N, "one match a record");
    Ok &= Saw(HighlightShows(), "matches highlighted");
    return Ok;
  }
  // Whether the grid shows the search's highlight colour somewhere.
  bool HighlightShows() {
    Grid->Repaint();
    In.Settle({}, 100);
    const TColor Want = Grid->SearchPanel()->NormalHighlightBackColor();
    const COLORREF C = static_cast<COLORREF>(ColorToRGB(Want));
    const TRect R = Grid->ClientRect();
    HDC DC = GetDC(Grid->Handle());
    bool Found = false;
    // Looks at every second pixel both ways, enough to meet any patch of at least two by two, and
    // stops at the first hit.
    for (Integer Y = R.Top; Y < R.Bottom && !Found; Y += 2)
      for (Integer X = R.Left; X < R.Right && !Found; X += 2) Found = GetPixel(DC, X, Y) == C;
    ReleaseDC(Grid->Handle(), DC);
    return Found;
  }
};

}  // namespace

std::vector<TDemoStepResult> RunDemoSteps(TDemoGridForm* Form, TDemoInput& Input) {
  return TDemoRun(Form, Input).Run();
}

}  // namespace vx::demo
