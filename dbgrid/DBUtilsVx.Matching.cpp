// LIKE matching, rough text comparison and the text search over a grid's data set.

#include "dbgrid/DBUtilsVx.h"

#include <cctype>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBUtilsVxInternal.h"
#include "foundation/VexorLangConsts.h"
#include "platform/db/LikeMatch.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

namespace vx {

// ---------------------------------------------------------------------------
// Pattern matching and text location

String DefaultMakeStringRoughVx(const String& S) {
  // The base letters of U+00C0 .. U+017F; letters without a decomposition map to themselves.
  static const std::u32string Fold =
      U"AAAAAA\U000000C6CEEEEIIII\U000000D0NOOOOO\U000000D7\U000000D8UUUUY\U000000DE\U000000DFaaaaaa\U000000E6"
      U"ceeeeiiii\U000000F0nooooo\U000000F7\U000000F8uuuuy\U000000FEyAaAaAaCcCcCcCcDd\U00000110\U00000111"
      U"EeEeEeEeEeGgGgGgGgHh\U00000126\U00000127IiIiIiIiI\U00000131\U00000132\U00000133JjKk\U00000138LlLlLl"
      U"\U0000013F\U00000140\U00000141\U00000142NnNnNn\U00000149\U0000014A\U0000014BOoOoOo\U00000152\U00000153"
      U"RrRrRrSsSsSsSsTtTt\U00000166\U00000167UuUuUuUuUuUuWwYyYZzZzZz\U0000017F";
  // ASCII punctuation that survives. Signs not listed, such as ( ) * _ and |, drop out together
  // with control characters, so "A_1" and "A1" become the same text.
  static const std::u32string Kept = U" !\"#$%&'+,-./:;<=>?[\\]^{}~@";
  std::u32string Result;
  for (char32_t C : Utf8Decode(S)) {
    // Folding comes first so that an accented letter then passes the ASCII test as its base
    // letter: U+00C9 is entry 9 of the table and becomes E. The table must keep one character per
    // code point, or later letters would shift.
    if (C >= 0xC0 && C < 0xC0 + Fold.size()) C = Fold[C - 0xC0];
    if (C < 0x80) {
      if ((C >= U'0' && C <= U'9') || (C >= U'a' && C <= U'z') || (C >= U'A' && C <= U'Z') ||
          Kept.find(C) != std::u32string::npos)
        Result += C;
      continue;
    }
    // Combining marks, the Latin-1 signs and general punctuation go; other
    // characters are taken as letters.
    const bool Drop = (C >= 0x80 && C < 0xC0) || C == 0xD7 || C == 0xF7 || (C >= 0x300 && C <= 0x36F) ||
                      (C >= 0x2000 && C <= 0x206F);
    if (!Drop) Result += C;
  }
  return Utf8Encode(Result);
}

Integer DefaultCaseInsensitiveStringCompareVx(const String& S1, const String& S2) { return AnsiCompareText(S1, S2); }

Integer DefaultRoughStringCompareVx(const String& S1, const String& S2) {
  // Both texts go through the same hook, so they are reduced by the same rules before the
  // comparison. Without a hook only the case-insensitive comparison is left.
  if (MakeStringRoughProcVx)
    return DefaultCaseInsensitiveStringCompareVx(MakeStringRoughProcVx(S1), MakeStringRoughProcVx(S2));
  return DefaultCaseInsensitiveStringCompareVx(S1, S2);
}

TRoughStringCompareProcVx RoughStringCompareProcVx = DefaultRoughStringCompareVx;

// SQL's LIKE: "%" any run of characters, "_" exactly one; no escapes.
bool StringIsMatchLikePattern(const String& Value, const String& Pattern, bool CaseInsensitive, const String&,
                              const String&) {
  return MatchLikeText(Value, Pattern, CaseInsensitive);
}

namespace {

// Whether the grid can read a column's values as text for a search; a
// column without a field always can.
bool CanSearchColumnText(TCustomDBGridVx* Grid, TColumnVx* Column);

// The state of one text search over a grid.
class TGridTextSearch {
 public:
  // The grid must not be null, since its data set is fetched right here; a null data set is
  // allowed and makes Run return false. Field name, text and event are kept as references, so the
  // object must not outlive the call that made it.
  TGridTextSearch(TCustomDBGridVx* AGrid, const String& AFieldName, const String& AText,
                  TLocateTextOptionsVx AOptions, TLocateTextDirectionVx ADirection, TLocateTextMatchingVx AMatching,
                  Integer ATimeOut, const TLocateTextCheckValueEventVx& ACheckValueEvent)
      : Grid(AGrid),
        DataSet(AGrid->DataSet()),
        FieldName(AFieldName),
        Text(AText),
        Options(AOptions),
        Direction(ADirection),
        Matching(AMatching),
        TimeOut(ATimeOut),
        CheckValueEvent(ACheckValueEvent) {}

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

  std::vector<TColumnVx*> Columns;
  Integer ColIndex = 0;
  Integer SelRowIndex = 0;
  bool InSelectedRows = false;
  bool InSelectedRect = false;
  // Set by RecordStep when a step would leave the selected rows or rectangle. The data set's own
  // Bof and Eof know nothing of the selection, so AtEnd uses these flags there.
  bool UpEnd = false;
  bool DownEnd = false;
  // Set by each record step and cleared by ShouldStop, so keys and the time limit are checked once
  // per record and not once per cell.
  bool RecordStepped = false;
  DWORD StartTick = 0;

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

// The first rule that applies wins: a named field, then selected columns, a selected rectangle,
// all visible columns, and last the current column. A name that matches no column leaves the list
// empty, and Run then returns false without trying another rule.
void TGridTextSearch::CollectColumns() {
  TDBGridColumnsVx* All = Grid->Columns();
  TDBGridVxSelection* Sel = Grid->Selection();
  if (!FieldName.empty()) {
    for (Integer i = 0; i < All->Count(); ++i)
      if (SameText(All->Columns(i)->FieldName(), FieldName)) {
        Columns.push_back(All->Columns(i));
        break;
      }
  } else if (Options.Contains(ltoInsideSelectionVx) && Sel->SelectionType() == gstColumns) {
    for (Integer i = 0; i < Sel->Columns()->Count(); ++i)
      if (CanSearchColumnText(Grid, Sel->Columns()->Columns(i))) Columns.push_back(Sel->Columns()->Columns(i));
  } else if (Options.Contains(ltoInsideSelectionVx) && Sel->SelectionType() == gstRectangle) {
    TColumnsVxList* Visible = Grid->VisibleColumns();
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

bool TGridTextSearch::AtEnd() const {
  if (InSelectedRows || InSelectedRect) return Up() ? UpEnd : DownEnd;
  return Up() ? DataSet->Bof() : DataSet->Eof();
}

// Sets both the record and the column, so a forward pass starts at the first cell; GoLast mirrors
// this for the way up. With selected rows SelRowIndex has to move with the bookmark, because
// RecordStep goes on from it.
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

// At the edge of a selection this only raises the end flag and leaves the data set where it is;
// Run sees the flag through AtEnd.
void TGridTextSearch::RecordStep(bool Forward) {
  RecordStepped = true;
  if (InSelectedRows) {
    TBookmarkListVx* Rows = Grid->Selection()->Rows();
    if (Forward) {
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

// With ltoAllFieldsVx and several columns the search goes cell by cell: with three columns, a
// forward step from column 2 moves to the next record and column 0. Otherwise ColIndex stays fixed
// and each step moves one record.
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
  // A handler replaces the comparison below entirely, options and matching mode included; a cell
  // counts as no match unless the handler sets Found.
  if (CheckValueEvent) {
    bool Found = false;
    CheckValueEvent(Column, Found, Text);
    return Found;
  }
  String Cell = Options.Contains(ltoMatchFormatVx) ? Column->DisplayText() : Column->EditText();
  String Search = Text;
  if (Options.Contains(ltoCaseInsensitiveVx)) {
    Cell = AnsiUpperCase(Cell);
    Search = AnsiUpperCase(Search);
  }
  // Whole words matter only when matching any part; the other modes ignore the option.
  if (Options.Contains(ltoWholeWordsVx) && Matching == ltmAnyPartVx)
    return StringSearch(Search, Cell, true, true, 1) > 0;
  switch (Matching) {
    case ltmAnyPartVx: return Pos(Search, Cell) > 0;
    case ltmWholeVx: return Cell == Search;
    case ltmFromBegingVx: return Cell.compare(0, Search.size(), Search) == 0;
  }
  return false;
}

bool TGridTextSearch::ShouldStop() {
  if (!RecordStepped) return false;
  RecordStepped = false;
  MSG Msg;
  // The key is first only looked at and is removed when it is Escape, so other keystrokes stay in
  // the queue for the grid.
  if (Options.Contains(ltoStopOnEscapeVx) && Grid->HandleAllocated() &&
      PeekMessage(&Msg, Grid->Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) && Msg.wParam == VK_ESCAPE) {
    PeekMessage(&Msg, Grid->Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE);
    return true;
  }
  // Here a waiting key press in the focused window ends the search and stays queued, so that
  // window can still handle it.
  if (Options.Contains(ltoStopKeyMessageVx) && GetFocus() &&
      PeekMessage(&Msg, GetFocus(), WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE))
    return true;
  // The unsigned subtraction stays right when the tick counter wraps to zero. A TimeOut of 0 means
  // no limit.
  return TimeOut != 0 && Integer(GetTickCount() - StartTick) > TimeOut;
}

bool TGridTextSearch::Run() {
  if (!DataSet || !DataSet->Active() || DataSet->IsEmpty() || Grid->VisibleColumns()->Count() == 0) return false;
  CollectColumns();
  if (Columns.empty()) return false;
  StartTick = GetTickCount();

  // The start column: the current one (the search panel's while it
  // searches), unless rows are selected whole.
  TDBGridSearchPanelVx* Panel = Grid->Search() ? Grid->Search()->Settings() : nullptr;
  const bool PanelActive = Panel && Panel->Active();
  Integer Found = std::max<Integer>(PanelActive ? Panel->FoundColumnIndex() : Grid->SelectedIndex(), 0);
  ColIndex = 0;
  if (Found < Grid->Columns()->Count())
    for (std::size_t i = 0; i < Columns.size(); ++i)
      if (Columns[i] == Grid->Columns()->Columns(Found)) ColIndex = Integer(i);
  if (Grid->Options().Contains(dgRowSelect) && !PanelActive && FieldName.empty()) ColIndex = 0;

  TDBGridVxSelection* Sel = Grid->Selection();
  if (Options.Contains(ltoInsideSelectionVx)) {
    InSelectedRows = Sel->SelectionType() == gstRecordBookmarks && Sel->Rows()->Count() > 0;
    InSelectedRect = Sel->SelectionType() == gstRectangle;
  }
  if (InSelectedRows) {
    // When the current record is not among the selected rows, the search starts from the first of
    // them.
    SelRowIndex = Sel->Rows()->IndexOf(DataSet->Bookmark());
    if (SelRowIndex < 0) {
      SelRowIndex = 0;
      DataSet->GotoBookmark(Sel->Rows()->Items(0));
    }
  }

  // Keeps bound controls from following every record the search visits. Each way out below must
  // call EnableControls once, which is why the loop leaves by break and exceptions are caught and
  // rethrown.
  DataSet->DisableControls();
  const TBookmark Saved = DataSet->Bookmark();
  bool Result = false;
  try {
    // Up and down searches step away first, so repeating a search moves on to the next match
    // instead of stopping at the current cell.
    if (Direction == ltdAllVx)
      GoFirst();
    else
      Step();
    bool Wrapped = false;
    for (;;) {
      // The first end reached wraps to the opposite side, the second ends the search. The second
      // pass covers the starting cell too, so a lone match there is found again. The flags must be
      // cleared, or AtEnd would stop the new pass at once.
      if (AtEnd()) {
        if (Wrapped) break;
        if (Up())
          GoLast();
        else
          GoFirst();
        Wrapped = true;
        UpEnd = DownEnd = false;
      }
      TColumnVx* Column = Columns[std::size_t(ColIndex)];
      if (CellMatches(Column)) {
        // A hit leaves the data set on the found record and stores the column, from which the next
        // search can go on.
        Result = true;
        if (PanelActive)
          Panel->SetFoundColumnIndex(Column->Index());
        else
          Grid->SetSelectedIndex(Column->Index());
        break;
      }
      Step();
      if (ShouldStop()) break;
    }
    // Covers no match as well as a stop by key or time limit.
    if (!Result) DataSet->GotoBookmark(Saved);
  } catch (...) {
    DataSet->EnableControls();
    throw;
  }
  DataSet->EnableControls();
  return Result;
}

}  // namespace

bool DefaultLocateDatasetTextVx(TCustomDBGridVx* Grid, const String& FieldName, const String& Text,
                                TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction,
                                TLocateTextMatchingVx Matching, Integer TimeOut,
                                const TLocateTextCheckValueEventVx& CheckValueEvent) {
  if (!Grid || !Grid->DataSource()) return false;
  return TGridTextSearch(Grid, FieldName, Text, Options, Direction, Matching, TimeOut, CheckValueEvent).Run();
}

bool LocateDatasetTextVx(TCustomDBGridVx* Grid, const String& FieldName, const String& Text,
                         TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction,
                         TLocateTextMatchingVx Matching, TLocateTextTreeFindRangeVx TreeFindRange,
                         const TLocateTextCheckValueEventVx& CheckValueEvent) {
  // The features object of the data set, if there is one, does the search itself. TreeFindRange
  // reaches only that path; the default search does not take it. Both get a time limit of 0, which
  // the default search treats as none. A null grid ends in the default, which returns false.
  TDatasetFeaturesVx* Features = Grid ? GetDatasetFeaturesForDataSet(Grid->DataSet()) : nullptr;
  if (Features)
    return Features->LocateText(Grid, FieldName, Text, Options, Direction, Matching, TreeFindRange, 0,
                                CheckValueEvent);
  return DefaultLocateDatasetTextVx(Grid, FieldName, Text, Options, Direction, Matching, 0, CheckValueEvent);
}

namespace {

bool CanSearchColumnText(TCustomDBGridVx* Grid, TColumnVx* Column) {
  // The grid's center object decides when there is one; the list of field types is used only
  // without it.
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
    // Types outside the list count as readable, so a new field type is searched unless it is named
    // above.
    default: return true;
  }
}

}  // namespace

}  // namespace vx
