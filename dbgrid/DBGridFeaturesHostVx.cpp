// The data grid's answers to its data-set features, and the text search over the grid's cells.

#include "dbgrid/DBGridFeaturesHostVx.h"

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

namespace vx {

// ---------------------------------------------------------------------------
// Dialog entry points and edit actions

TExecuteDBGridVxFindDialogProc ExecuteDBGridVxFindDialogProc = ExecuteDBGridVxFindDialog;
TStartDBGridVxColumnFilterDialogProcVx StartDBGridVxColumnFilterDialogProc;

// Tests the hook before the call, because calling an empty std::function throws; with no dialog
// installed the caller sees the same false as for a cancelled dialog.
bool StartDBGridVxColumnFilterDialog(TColumnVx* Column) {
  return StartDBGridVxColumnFilterDialogProc ? StartDBGridVxColumnFilterDialogProc(Column) : false;
}

// Never destroyed: the export unit clears its actions while it shuts down.
TDBGridVxEditActionProcVx& DBGridVx_DoCutAction() {
  // The first call makes the function object, whichever unit's start-up code gets here first, so
  // no start-up order between units is needed. Callers receive a reference: assigning through it
  // installs the action for everyone, and until then it tests false.
  static auto* Proc = new TDBGridVxEditActionProcVx;
  return *Proc;
}
TDBGridVxEditActionProcVx& DBGridVx_DoCopyAction() {
  static auto* Proc = new TDBGridVxEditActionProcVx;
  return *Proc;
}
TDBGridVxEditActionProcVx& DBGridVx_DoPasteAction() {
  static auto* Proc = new TDBGridVxEditActionProcVx;
  return *Proc;
}
TDBGridVxEditActionProcVx& DBGridVx_DoDeleteAction() {
  static auto* Proc = new TDBGridVxEditActionProcVx;
  return *Proc;
}

// ---------------------------------------------------------------------------
// The sort request

namespace {

// Where the grid has a center, the center decides what a marker means, so the same marker may sort
// differently there; without one, smDownVx alone counts as descending.
bool MarkedDescending(TCustomDBGridVx* Grid, TColumnVx* Column) {
  const TSortMarkerVx Marker = Column->Title()->SortMarker();
  return Grid->Center() ? Grid->Center()->GetSortOrderForSortMarker(Grid, Column, Marker) : Marker == smDownVx;
}

// Adds one term per active group level, in level order, with the direction taken from the level
// and not from the column's title marker. A level without a column is skipped, and inactive
// grouping adds nothing.
void AddGroupLevelTerms(TCustomDBGridVx* Grid, TGridSortTermsVx& Terms) {
  TDBGridVxDataGroupsVx* Groups = Grid->DataGrouping();
  if (!Groups || !Groups->Active()) return;
  for (Integer i = 0; i < Groups->ActiveGroupLevelsCount(); ++i) {
    TGridDataGroupLevelVx* Level = Groups->ActiveGroupLevels(i);
    if (TColumnVx* Column = Level->Column())
      Terms.push_back({Column->FieldName(), Column->Field(), Level->SortOrder() == soDescVx});
  }
}

// A lookup column's keys are fields of the data set the lookup field
// belongs to.
void AddColumnTerms(TCustomDBGridVx* Grid, TColumnVx* Column, const TGridSortScopeVx& Scope, TGridSortTermsVx& Terms) {
  TField* Field = Column->Field();
  // A caller that accepts only real fields gets no term for a column without one; otherwise such a
  // column goes out by name with a null field.
  if (!Field && Scope.FieldsOnly) return;
  const bool Descending = MarkedDescending(Grid, Column);
  // A column is one term unless the scope asks for lookup keys and the field is a lookup field. A
  // lookup field with two key fields then gives two terms, in key order, both with the direction
  // of the column's marker.
  if (!Field || !Scope.LookupKeys || Field->FieldKind() != fkLookup) {
    Terms.push_back({Column->FieldName(), Field, Descending});
    return;
  }
  TDataSet* Keys = Field->DataSet();
  for (const String& Key : SplitFieldNames(Field->KeyFields()))
    Terms.push_back({Key, Keys ? Keys->FindField(Key) : nullptr, Descending});
}

}  // namespace

// ---------------------------------------------------------------------------
// The text search over the grid's cells

namespace {

// Whether the grid can read a column's values as text for a search; a
// column without a field always can.
bool CanSearchColumnText(TCustomDBGridVx* Grid, TColumnVx* Column);

// The state of one text search over a grid.
class TGridTextSearch {
 public:
  // The field name, the text and the check handler are kept as references, so the object must not
  // outlive the arguments it was built from. LocateCellText meets this by building and running it
  // in one expression.
  TGridTextSearch(TCustomDBGridVx* AGrid, const String& AFieldName, const String& AText, TLocateTextOptionsVx AOptions,
                  TLocateTextDirectionVx ADirection, TLocateTextMatchingVx AMatching, Integer ATimeOut,
                  const TLocateTextCheckValueEventVx& ACheckValueEvent)
      : Grid(AGrid),
        DataSet(AGrid->DataSet()),
        FieldName(AFieldName),
        Text(AText),
        Options(AOptions),
        Direction(ADirection),
        Matching(AMatching),
        TimeOut(ATimeOut),
        CheckValueEvent(ACheckValueEvent) {}

  // Returns true with the data set on the matching record and the found column made current;
  // otherwise false.
  bool Run();

 private:
  TCustomDBGridVx* Grid;
  TDataSet* DataSet;
  const String& FieldName;
  const String& Text;
  TLocateTextOptionsVx Options;
  TLocateTextDirectionVx Direction;
  TLocateTextMatchingVx Matching;
  Integer TimeOut;
  const TLocateTextCheckValueEventVx& CheckValueEvent;

  // The columns to search, in search order. ColIndex is a position in this list and not a grid
  // column index; a match is turned back through Column->Index().
  std::vector<TColumnVx*> Columns;
  Integer ColIndex = 0;
  // Position in the selected rows list, meaningful only while InSelectedRows is set. It must move
  // together with the data set's record.
  Integer SelRowIndex = 0;
  // At most one of these two is set, since the selection has one type; with both false the whole
  // data set is walked.
  bool InSelectedRows = false;
  bool InSelectedRect = false;
  // Stand in for Bof and Eof when the search is confined to a selection, whose edge is usually not
  // the data set's. RecordStep raises them and Run clears them when it wraps.
  bool UpEnd = false;
  bool DownEnd = false;
  // Raised by RecordStep and cleared by ShouldStop, so the stop tests run once per record and not
  // once per cell.
  bool RecordStepped = false;
  DWORD StartTick = 0;

  // Every direction other than ltdUpVx walks downwards, ltdAllVx included.
  bool Up() const { return Direction == ltdUpVx; }
  void CollectColumns();
  bool AtEnd() const;
  void GoFirst();
  void GoLast();
  void Step();
  void RecordStep(bool Forward);
  bool CellMatches(TColumnVx* Column);
  bool ShouldStop();
};

// Picks the columns by the first rule that fits: a named field, the selected columns, the selected
// rectangle, all visible columns, or else the current column. The named and the current column are
// taken without asking CanSearchColumnText, since the caller or user chose them. The list may stay
// empty, and Run then gives up.
void TGridTextSearch::CollectColumns() {
  TDBGridColumnsVx* All = Grid->Columns();
  TDBGridVxSelection* Sel = Grid->Selection();
  if (!FieldName.empty()) {
    for (Integer i = 0; i < All->Count(); ++i)
      if (SameText(All->Columns(i)->FieldName(), FieldName)) {
        // When several columns show the same field, the first one is searched and the others are
        // ignored.
        Columns.push_back(All->Columns(i));
        break;
      }
  } else if (Options.Contains(ltoInsideSelectionVx) && Sel->SelectionType() == gstColumns) {
    for (Integer i = 0; i < Sel->Columns()->Count(); ++i)
      if (CanSearchColumnText(Grid, Sel->Columns()->Columns(i))) Columns.push_back(Sel->Columns()->Columns(i));
  } else if (Options.Contains(ltoInsideSelectionVx) && Sel->SelectionType() == gstRectangle) {
    TColumnsVxList* Visible = Grid->VisibleColumns();
    // The rectangle's edges are clamped to the visible columns: LeftCol 2 and RightCol 9 with five
    // visible columns give 2, 3 and 4, and a negative index is skipped.
    for (Integer i = Sel->Rect()->LeftCol(); i <= Sel->Rect()->RightCol() && i < Visible->Count(); ++i)
      if (i >= 0 && CanSearchColumnText(Grid, Visible->Columns(i))) Columns.push_back(Visible->Columns(i));
  } else if (Options.Contains(ltoAllFieldsVx)) {
    TColumnsVxList* Visible = Grid->VisibleColumns();
    for (Integer i = 0; i < Visible->Count(); ++i)
      if (CanSearchColumnText(Grid, Visible->Columns(i))) Columns.push_back(Visible->Columns(i));
  } else {
    const Integer i = Grid->SelectedIndex();
    if (i >= 0 && i < All->Count()) Columns.push_back(All->Columns(i));
  }
}

// True once a step has tried to go past the last record in the search direction. The edge record
// itself is still searched, because the end shows only when the walk tries to leave it.
bool TGridTextSearch::AtEnd() const {
  if (InSelectedRows || InSelectedRect) return Up() ? UpEnd : DownEnd;
  return Up() ? DataSet->Bof() : DataSet->Eof();
}

// Goes to the first cell of the range, to start an ltdAllVx search or to wrap a downward one.
// Items(0) exists because Run sets InSelectedRows only for a non-empty list.
void TGridTextSearch::GoFirst() {
  if (InSelectedRows) {
    SelRowIndex = 0;
    DataSet->GotoBookmark(Grid->Selection()->Rows()->Items(0));
  } else if (InSelectedRect) {
    DataSet->GotoBookmark(Grid->Selection()->Rect()->TopRow());
  } else {
    DataSet->First();
  }
  ColIndex = 0;
}

// The mirror of GoFirst for an upward search that wraps: last record, last column.
void TGridTextSearch::GoLast() {
  if (InSelectedRows) {
    SelRowIndex = Grid->Selection()->Rows()->Count() - 1;
    DataSet->GotoBookmark(Grid->Selection()->Rows()->Items(SelRowIndex));
  } else if (InSelectedRect) {
    DataSet->GotoBookmark(Grid->Selection()->Rect()->BottomRow());
  } else {
    DataSet->Last();
  }
  ColIndex = Integer(Columns.size()) - 1;
}

// Moves one record within the range. At the edge of a selection it raises the end flag and leaves
// the record where it is, so AtEnd must be asked before the cell is read again.
void TGridTextSearch::RecordStep(bool Forward) {
  RecordStepped = true;
  if (InSelectedRows) {
    TBookmarkListVx* Rows = Grid->Selection()->Rows();
    if (Forward) {
      // With three selected rows the last index is 2: a forward step from there sets DownEnd and
      // SelRowIndex stays 2.
      if (SelRowIndex >= Rows->Count() - 1) {
        DownEnd = true;
        return;
      }
      ++SelRowIndex;
    } else {
      if (SelRowIndex <= 0) {
        UpEnd = true;
        return;
      }
      --SelRowIndex;
    }
    DataSet->GotoBookmark(Rows->Items(SelRowIndex));
    return;
  }
  if (InSelectedRect) {
    TDBGridVxSelectionRect* R = Grid->Selection()->Rect();
    const TBookmark Edge = Forward ? R->BottomRow() : R->TopRow();
    // The comparison comes before the move: stepping first would leave the rectangle and search a
    // record outside it.
    if (DataSet->CompareBookmarks(DataSet->Bookmark(), Edge) == 0) {
      (Forward ? DownEnd : UpEnd) = true;
      return;
    }
  }
  if (Forward)
    DataSet->Next();
  else
    DataSet->Prior();
}

// Advances by one cell. With ltoAllFieldsVx and several columns it finishes a record before
// leaving it: for three columns the forward order is 0, 1, 2, then 0 of the next record, and
// upwards 2, 1, 0, then 2 of the record above. In other cases each step is a record step and
// ColIndex stays.
void TGridTextSearch::Step() {
  const bool Forward = !Up();
  if (Options.Contains(ltoAllFieldsVx) && Columns.size() > 1) {
    if (Forward && ColIndex < Integer(Columns.size()) - 1) {
      ++ColIndex;
      return;
    }
    if (!Forward && ColIndex > 0) {
      --ColIndex;
      return;
    }
    RecordStep(Forward);
    ColIndex = Forward ? 0 : Integer(Columns.size()) - 1;
    return;
  }
  RecordStep(Forward);
}

bool TGridTextSearch::CellMatches(TColumnVx* Column) {
  // A check handler replaces the whole comparison, so the case, format, word and matching options
  // have no effect with it. Found starts false, so a handler that leaves it alone reports no
  // match.
  if (CheckValueEvent) {
    bool Found = false;
    CheckValueEvent(Column, Found, Text);
    return Found;
  }
  // With ltoMatchFormatVx the text is compared as the cell shows it, otherwise as the editor would
  // show it.
  String Cell = Options.Contains(ltoMatchFormatVx) ? Column->DisplayText() : Column->EditText();
  String Search = Text;
  if (Options.Contains(ltoCaseInsensitiveVx)) {
    // Both sides are folded to upper case, so the comparisons below can stay exact.
    Cell = AnsiUpperCase(Cell);
    Search = AnsiUpperCase(Search);
  }
  // Whole words matter only to a match inside the cell; the other two matching modes go on to the
  // switch.
  if (Options.Contains(ltoWholeWordsVx) && Matching == ltmAnyPartVx)
    return StringSearch(Search, Cell, true, true, 1) > 0;
  switch (Matching) {
    // Pos counts from 1 and gives 0 for no match: "an" in "Banana" gives 2.
    case ltmAnyPartVx: return Pos(Search, Cell) > 0;
    case ltmWholeVx: return Cell == Search;
    // A cell shorter than the search text compares unequal: the cell "Ab" does not begin with
    // "Abc". Position 0 is valid even in an empty cell, so compare does not throw.
    case ltmFromBegingVx: return Cell.compare(0, Search.size(), Search) == 0;
  }
  return false;
}

// Polls for a reason to break off, and does work only after a record step. The loop in Run handles
// no messages itself, so the key press is looked up in the queue.
bool TGridTextSearch::ShouldStop() {
  if (!RecordStepped) return false;
  RecordStepped = false;
  MSG Msg;
  // The peek leaves the message in place until it proves to be Escape; any other key stays queued
  // for the grid. An Escape used to stop the search is then removed, or the grid would act on it
  // afterwards.
  if (Options.Contains(ltoStopOnEscapeVx) && Grid->HandleAllocated() &&
      PeekMessage(&Msg, Grid->Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) && Msg.wParam == VK_ESCAPE) {
    PeekMessage(&Msg, Grid->Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE);
    return true;
  }
  // Here any key press for the focused window stops the search, and it stays in the queue so that
  // the window still receives it.
  if (Options.Contains(ltoStopKeyMessageVx) && GetFocus() &&
      PeekMessage(&Msg, GetFocus(), WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE))
    return true;
  // A time-out of 0 means no limit; otherwise it is in milliseconds. The unsigned subtraction
  // survives the tick counter's wrap: a start at 0xFFFFFF00 and a reading of 0x00000100 give 512.
  return TimeOut != 0 && Integer(GetTickCount() - StartTick) > TimeOut;
}

bool TGridTextSearch::Run() {
  // These refusals come before any record move, so the data set is left untouched.
  if (!DataSet || !DataSet->Active() || DataSet->IsEmpty() || Grid->VisibleColumns()->Count() == 0) return false;
  CollectColumns();
  if (Columns.empty()) return false;
  StartTick = GetTickCount();

  // The start column: the current one (the search panel's while it
  // searches), unless rows are selected whole.
  TDBGridSearchPanelVx* Panel = Grid->Search() ? Grid->Search()->Settings() : nullptr;
  const bool PanelActive = Panel && Panel->Active();
  // An index of -1, for no current column, becomes 0.
  Integer Found = std::max<Integer>(PanelActive ? Panel->FoundColumnIndex() : Grid->SelectedIndex(), 0);
  ColIndex = 0;
  // Translates the grid's column index into a position in Columns. If columns 1, 3 and 4 are
  // searched and column 3 is current, ColIndex becomes 1; a current column outside the list leaves
  // it 0.
  if (Found < Grid->Columns()->Count())
    for (std::size_t i = 0; i < Columns.size(); ++i)
      if (Columns[i] == Grid->Columns()->Columns(Found)) ColIndex = Integer(i);
  if (Grid->Options().Contains(dgRowSelect) && !PanelActive && FieldName.empty()) ColIndex = 0;

  TDBGridVxSelection* Sel = Grid->Selection();
  if (Options.Contains(ltoInsideSelectionVx)) {
    // The row count is part of the test because GoFirst and GoLast read items from the list
    // without checking it.
    InSelectedRows = Sel->SelectionType() == gstRecordBookmarks && Sel->Rows()->Count() > 0;
    InSelectedRect = Sel->SelectionType() == gstRectangle;
  }
  if (InSelectedRows) {
    SelRowIndex = Sel->Rows()->IndexOf(DataSet->Bookmark());
    // When the current record is not among the selected rows, the walk is set on the first
    // selected one, so that SelRowIndex and the record agree.
    if (SelRowIndex < 0) {
      SelRowIndex = 0;
      DataSet->GotoBookmark(Sel->Rows()->Items(0));
    }
  }

  // Keeps attached controls from following every record the search visits.
  DataSet->DisableControls();
  const TBookmark Saved = DataSet->Bookmark();
  bool Result = false;
  // Runs on each way out, an exception included, so the disable above is matched by one enable. It
  // fires after the return to Saved below, so the controls catch up with the final record.
  TScopeGuard Cleanup([&] { DataSet->EnableControls(); });
  // ltdAllVx tests the first cell itself. The other directions step off the current cell first, so
  // repeating a search finds the next match and not the one already shown.
  if (Direction == ltdAllVx)
    GoFirst();
  else
    Step();
  bool Wrapped = false;
  for (;;) {
    // The range is wrapped once and the second end stops the search. Downwards from record 3 of 5
    // with one column it visits 4, 5, then 1 to 5, so the start record is covered too.
    if (AtEnd()) {
      if (Wrapped) break;
      if (Up())
        GoLast();
      else
        GoFirst();
      Wrapped = true;
      // Without this the flag that caused the wrap would still stand, and the next AtEnd would end
      // the new pass at once.
      UpEnd = DownEnd = false;
    }
    TColumnVx* Column = Columns[std::size_t(ColIndex)];
    if (CellMatches(Column)) {
      Result = true;
      // While the search panel is active the hit is recorded in the panel and the grid's selected
      // column stays as it was.
      if (PanelActive)
        Panel->SetFoundColumnIndex(Column->Index());
      else
        Grid->SetSelectedIndex(Column->Index());
      break;
    }
    Step();
    if (ShouldStop()) break;
  }
  // Covers both a search without a match and one stopped by a key or the time-out.
  if (!Result) DataSet->GotoBookmark(Saved);
  return Result;
}

}  // namespace

namespace {

// The center's answer is final where there is one. Otherwise the field type decides: binary,
// nested, reference and similar types are refused, and a type not listed counts as readable.
bool CanSearchColumnText(TCustomDBGridVx* Grid, TColumnVx* Column) {
  if (Grid && Grid->Center()) return Grid->Center()->CanColumnValueReadAsText(Grid, Column);
  TField* F = Column->Field();
  if (!F) return true;
  switch (F->DataType()) {
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftCursor:
    case ftArray:
    case ftReference:
    case ftDataSet:
    case ftOraBlob:
    case ftOraClob:
    case ftInterface:
    case ftIDispatch:
    case ftConnection:
    case ftParams:
    case ftStream:
    case ftTimeStampOffset:
    case ftObject:
    case ftUnknown: return false;
    default: return true;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The grid's answers

TCustomDBGridVx* TDBGridFeaturesHostVx::Grid() { return static_cast<TCustomDBGridVx*>(this); }

// Null when the grid has no data source, so callers have to allow for it.
TDataSet* TDBGridFeaturesHostVx::FeaturesDataSet() {
  TDataSource* Source = Grid()->DataSource();
  return Source ? Source->DataSet() : nullptr;
}

// Group levels go first, because rows can be grouped only if the group columns are the leading
// sort keys; the marked columns then order the rows inside a group, in the order of the marked
// list.
TGridSortTermsVx TDBGridFeaturesHostVx::SortRequest(const TGridSortScopeVx& Scope) {
  TGridSortTermsVx Terms;
  if (Scope.GroupLevels) AddGroupLevelTerms(Grid(), Terms);
  TColumnsVxList* Marked = Grid()->SortMarkedColumns();
  for (Integer i = 0; i < Marked->Count(); ++i) AddColumnTerms(Grid(), Marked->Columns(i), Scope, Terms);
  return Terms;
}

bool TDBGridFeaturesHostVx::SortsInDataSet() { return Grid()->SortLocal(); }

bool TDBGridFeaturesHostVx::FiltersInDataSet() { return Grid()->STFilter() && Grid()->STFilter()->Local(); }

// Takes all the grid's columns, while SearchColumns takes the visible ones: a column can carry a
// filter without being shown.
std::vector<TColumnVx*> TDBGridFeaturesHostVx::FilterColumns() {
  std::vector<TColumnVx*> Result;
  TDBGridColumnsVx* Columns = Grid()->Columns();
  for (Integer i = 0; i < Columns->Count(); ++i) Result.push_back(Columns->Columns(i));
  return Result;
}

// A lookup column filters on its first key field.
TGridColumnConditionVx TDBGridFeaturesHostVx::ColumnCondition(TColumnVx* Column) {
  TGridColumnConditionVx Condition;
  TSTColumnFilterVx* Filter = Column->STFilter();
  if (Filter) Condition.Expression = Filter->Expression();
  Condition.ColumnField = Column->Field();
  TDBGridColumnLookupDataVx* Lookup = Column->LookupParams();
  if (Lookup && Lookup->LookupActive()) {
    // OneField tells whether a single field is enough to express the condition. With two key
    // fields, Field is the first and OneField is false; with none, Field is null and OneField is
    // false.
    const TFieldsArrVx Keys = Lookup->KeyFields();
    Condition.Field = Keys.empty() ? nullptr : Keys.front();
    Condition.OneField = Condition.Field && Keys.size() == 1;
  } else {
    Condition.Field = Column->Field();
    Condition.OneField = Condition.Field != nullptr;
  }
  // The column's filter names the field when there is one; this is decided apart from the lookup
  // choice above.
  Condition.FieldName = Filter ? Filter->GetFilterFieldName() : Column->FieldName();
  if (Filter) Condition.DataField = Filter->DataField();
  return Condition;
}

void TDBGridFeaturesHostVx::ApplyRecordFilterHook() { Grid()->ApplyFilterViaDataSetFilterEvent(); }

void TDBGridFeaturesHostVx::FillStandardFilterValues(TColumnVx* Column, TStrings* Items) {
  // Without a center, Items is left as the caller passed it.
  if (Grid()->Center()) Grid()->Center()->StandardFillSTFilterListDataValues(Grid(), Column, Items);
}

void TDBGridFeaturesHostVx::FillStandardFilterCommands(TColumnVx* Column, TStrings* Items, bool AddEmpty,
                                                       bool AddNotEmpty) {
  if (Grid()->Center())
    Grid()->Center()->StandardFillSTFilterListCommandValues(Grid(), Column, Items, AddEmpty, AddNotEmpty);
}

TBMListVx* TDBGridFeaturesHostVx::SelectedRowList() { return Grid()->SelectedRows(); }

std::vector<TColumnVx*> TDBGridFeaturesHostVx::SearchColumns() {
  std::vector<TColumnVx*> Result;
  TColumnsVxList* Visible = Grid()->VisibleColumns();
  for (Integer i = 0; i < Visible->Count(); ++i) Result.push_back(Visible->Columns(i));
  return Result;
}

Integer TDBGridFeaturesHostVx::CurrentColumnIndex() { return Grid()->SelectedIndex(); }

void TDBGridFeaturesHostVx::SetCurrentColumnIndex(Integer Index) { Grid()->SetSelectedIndex(Index); }

String TDBGridFeaturesHostVx::ColumnFieldName(TColumnVx* Column) { return Column->FieldName(); }

// Unformatted text comes straight from the field, so a column without a field gives an empty
// string there, though it may still have display text.
String TDBGridFeaturesHostVx::ColumnCellText(TColumnVx* Column, bool Formatted) {
  if (Formatted) return Column->DisplayText();
  return Column->Field() ? Column->Field()->AsString() : String();
}

bool TDBGridFeaturesHostVx::LocateCellText(const String& FieldName, const String& Text, TLocateTextOptionsVx Options,
                                           TLocateTextDirectionVx Direction, TLocateTextMatchingVx Matching,
                                           Integer TimeOut, const TLocateTextCheckValueEventVx& CheckValueEvent) {
  // The search reads its data set through the grid, so a grid without a data source is turned away
  // first.
  if (!Grid()->DataSource()) return false;
  return TGridTextSearch(Grid(), FieldName, Text, Options, Direction, Matching, TimeOut, CheckValueEvent).Run();
}

// The result tells that a dialog procedure was called, not that anything was found. The empty name
// and column list leave the choice of columns to the dialog.
bool TDBGridFeaturesHostVx::ShowFindDialog(const String& Text, bool Modal) {
  if (!ExecuteDBGridVxFindDialogProc) return false;
  ExecuteDBGridVxFindDialogProc(Grid(), Text, String(), TColumnFieldsArrVx(), Modal);
  return true;
}

bool TDBGridFeaturesHostVx::SortsByShownValues() { return Grid()->RequireExternalSorting(); }

// A lookup column sorts by the texts it shows, and so does a key pick list.
std::vector<TFieldType> TDBGridFeaturesHostVx::ShownValueTypes() {
  // Entry i belongs to marked column i, so a column whose type can't be told still pushes
  // ftUnknown; skipping it would shift the entries after it.
  std::vector<TFieldType> Types;
  TColumnsVxList* Marked = Grid()->SortMarkedColumns();
  for (Integer i = 0; i < Marked->Count(); ++i) {
    TColumnVx* Column = Marked->Columns(i);
    TDBGridColumnLookupDataVx* Lookup = Column->LookupParams();
    TFieldType Type = ftUnknown;
    // The order of the tests matters: an active lookup with a display field wins over the bar
    // type, and both win over the column's own field. An integer column with a key pick list
    // therefore gives ftString, as its texts are sorted and not its keys.
    if (Lookup && Lookup->LookupActive() && Lookup->LookupDisplayField())
      Type = Lookup->LookupDisplayField()->DataType();
    else if (Column->GetBarType() == ctKeyPickList)
      Type = ftString;
    else if (Column->Field())
      Type = Column->Field()->DataType();
    Types.push_back(Type);
  }
  return Types;
}

void TDBGridFeaturesHostVx::ShownSortValue(Variant& Value, Integer Index) { Grid()->GetSortValue(Value, Index); }

}  // namespace vx
