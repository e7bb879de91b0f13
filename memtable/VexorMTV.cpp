// The in-memory table's data-set features for the data grids.

#include "memtable/VexorMTV.h"

#include "memtable/DataDriverVx.h"
#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableViewsVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DBTypes.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace vx {

// Sorts, filters and searches an in-memory table on behalf of a data grid. Sorting and filtering
// run in the table itself when the grid says so. Otherwise they go to the table's driver, either
// through the features of the data set it reads from or by changing its SQL, and the table is then
// closed and reopened. Text search in an active tree walks the record nodes here, and other
// searches go to the SQL features class. The find dialog stores a base node's bookmark that later
// searches use. A static object registers the class and fills two hooks at start-up.
VX_IMPLEMENT_CLASS(TMTVDatasetFeaturesVx)

bool SortInView = false;

inline constexpr const char* SMemTableNoDataDriverVx = "MemTableVx.DataDriver is empty";

namespace {

// Gives nil for a nil data set and for one of another class, so callers test the result instead of
// the type.
TCustomMemTableVx* MemTableOf(TDataSet* DataSet) { return dynamic_cast<TCustomMemTableVx*>(DataSet); }

// The driver of a table sorted or filtered at the source; raises without one.
TDataDriverVx* SourceDriverOf(TCustomMemTableVx* Table) {
  if (!Table->DataDriver()) throw Exception(SMemTableNoDataDriverVx);
  return Table->DataDriver();
}

// The data set a data-set driver reads from; nil for other drivers.
TDataSet* ProviderOf(TDataDriverVx* Driver) {
  TDataSetDriverVx* D = dynamic_cast<TDataSetDriverVx*>(Driver);
  return D ? D->ProviderDataSet() : nullptr;
}

// The table reads anew from its driver; an unposted edit is posted first
// (when that fails nothing was changed).
void Reread(TCustomMemTableVx* Table) {
  Table->Close();
  Table->Open();
}

// Sorts inside the table without touching its driver. When the grid sorts by shown values, the
// table asks the grid for each value through a callback; otherwise it gets a text of sort terms,
// group levels included.
void SortLocally(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet) {
  TCustomMemTableVx* Table = MemTableOf(DataSet);
  if (!Table) return;
  if (Grid->SortsByShownValues()) {
    // One term and one value type per sort-marked column, in the same order.
    const TGridSortTermsVx Terms = GridSortTerms(Grid);
    const std::vector<TFieldType> Types = Grid->ShownValueTypes();
    TExternalSortDataArrVx Directions;
    // Terms and types are paired by position, and the loop ends with the shorter list: 3 terms and
    // 2 types give 2 directions.
    for (std::size_t i = 0; i < Terms.size() && i < Types.size(); ++i)
      Directions.push_back({Terms[i].Descending, Types[i]});
    // The text order is emptied before the external sort, so the table does not keep a sort order
    // that differs from the one now applied.
    Table->SetSortOrder(String());
    Table->SortWithExternalProc([Grid](Variant& Value, Integer Index) { Grid->ShownSortValue(Value, Index); },
                                Directions);
    return;
  }
  const String Text = GridSortTermsText(GridSortTerms(Grid, {.GroupLevels = true}), gsnMemTableVx);
  if (SortInView)
    Table->SetSortOrder(Text);
  else
    Table->SortByFields(Text);
}

// ---------------------------------------------------------------------------
// The tree search

bool TextMatches(const String& Cell, const String& Text, TLocateTextOptionsVx Options, TLocateTextMatchingVx Matching) {
  // For a search that ignores case both sides are upper-cased, so the comparisons below can stay
  // exact.
  const bool NoCase = Options.Contains(ltoCaseInsensitiveVx);
  const String C = NoCase ? AnsiUpperCase(Cell) : Cell;
  const String T = NoCase ? AnsiUpperCase(Text) : Text;
  switch (Matching) {
    // An empty Text is found in every cell here and also by the match from the beginning, while
    // the whole match finds it only in empty cells.
    case ltmAnyPartVx: return C.find(T) != String::npos;
    case ltmWholeVx: return C == T;
    // A cell shorter than Text is compared as a whole and does not match: "An" against "Ann" gives
    // false, "Anna" against "Ann" gives true.
    case ltmFromBegingVx: return C.compare(0, T.size(), T) == 0;
  }
  return false;
}

// Nil in gives nil out, as does a node without visible children, so the search can pass on a
// missing parent unchecked.
TBaseTreeNodeVx* VisibleChild(TBaseTreeNodeVx* Node, bool First) {
  if (!Node) return nullptr;
  const Integer N = Node->VisibleCount();
  return N > 0 ? Node->VisibleItem(First ? 0 : N - 1) : nullptr;
}

// The sibling of Node among its parent's visible children, Step places on.
TBaseTreeNodeVx* VisibleSibling(TBaseTreeNodeVx* Node, Integer Step) {
  TBaseTreeNodeVx* Parent = Node ? Node->Parent() : nullptr;
  if (!Parent) return nullptr;
  // A step past either end gives nil: from index 2 of 3 children, Step 1 leads to 3, which is
  // outside the range.
  const Integer I = Node->VisibleIndex() + Step;
  return I >= 0 && I < Parent->VisibleCount() ? Parent->VisibleItem(I) : nullptr;
}

// Also true for a node without a parent, since that has no sibling either.
bool IsLastVisibleChild(TBaseTreeNodeVx* Node) { return VisibleSibling(Node, 1) == nullptr; }

// A cursor over the tree's record nodes within one of the find ranges. While it stands on a node,
// the table is in an instant read of that node's record, so the grid's cell texts come from there
// and the current record need not move. A nil Node means that the range is exhausted.
class TTreeTextSearch {
 public:
  TTreeTextSearch(IDBGridFeaturesHostVx* Grid, TCustomMemTableVx* Table, TLocateTextTreeFindRangeVx Range,
                  TMemRecTreeNodeVx* Base)
      : FGrid(Grid), FTable(Table), FRange(Range), FBase(Base), FTree(Table->RecordsView()->MemoryTreeList()) {}
  ~TTreeTextSearch() {
    if (FReading) FTable->InstantReadLeave();
  }
  TTreeTextSearch(const TTreeTextSearch&) = delete;
  TTreeTextSearch& operator=(const TTreeTextSearch&) = delete;

  TMemRecTreeNodeVx* Node() const { return FNode; }
  // Every move goes through here, which keeps InstantReadEnter and InstantReadLeave paired: the
  // previous read is left before the next begins, and the destructor leaves the last one.
  void Take(TBaseTreeNodeVx* Node, Integer Index) {
    FNode = dynamic_cast<TMemRecTreeNodeVx*>(Node);
    FIndex = Index;
    if (FReading) FTable->InstantReadLeave();
    FReading = false;
    if (FNode) {
      FTable->InstantReadEnter(FNode->Rec(), -1);
      FReading = true;
    }
  }
  // Used only for the search over everything, which then moves forward. The index 0 given for a
  // level or a node is therefore just a starting count; Next does not look nodes up by it in those
  // two ranges.
  void First() {
    if (FRange == lttInCurrentLevelVx)
      Take(VisibleChild(FBase ? FBase->Parent() : nullptr, true), 0);
    else if (FRange == lttInCurrentNodeVx)
      Take(FBase, 0);
    else
      Take(Accountable(0), 0);
  }
  void Next() {
    if (FRange == lttInCurrentLevelVx) return Take(VisibleSibling(FNode, 1), FIndex + 1);
    if (FRange == lttInCurrentNodeVx) {
      // Depth first: a child if there is one, else the next sibling of the nearest ancestor that
      // has one. With base A, its children B and C, and D under B, the order is A, B, D, C. From C
      // the climb reaches A and the search ends, so it does not run on into A's siblings.
      TBaseTreeNodeVx* N = FNode;
      if (TBaseTreeNodeVx* Child = VisibleChild(N, true)) return Take(Child, FIndex + 1);
      while (N && N != FBase && IsLastVisibleChild(N)) N = N->Parent();
      return Take(N && N != FBase ? VisibleSibling(N, 1) : nullptr, FIndex + 1);
    }
    Take(Accountable(FIndex + 1), FIndex + 1);
  }
  void Prior() {
    if (FRange == lttInCurrentLevelVx) return Take(VisibleSibling(FNode, -1), FIndex - 1);
    if (FRange == lttInCurrentNodeVx) {
      // Going up uses the flat list of visible items, so FIndex must be the node's real position
      // there, as IndexOf supplies it. The item before the base is not inside, which ends the
      // search.
      TMemRecTreeNodeVx* N = FIndex - 1 >= 0 ? Accountable(FIndex - 1) : nullptr;
      const bool Inside = N && FBase && (N == FBase || FBase->HasParentOf(N));
      return Take(Inside ? N : nullptr, FIndex - 1);
    }
    Take(Accountable(FIndex - 1), FIndex - 1);
  }
  // The accountable index of a node, or -1.
  Integer IndexOf(TMemRecTreeNodeVx* Node) const {
    // A linear scan, done once per search to find the starting position.
    const std::vector<TMemRecTreeNodeVx*>& Items = FTree->VisibleItems();
    for (std::size_t i = 0; i < Items.size(); ++i)
      if (Items[i] == Node) return Integer(i);
    return -1;
  }

 private:
  // An index outside the list gives nil, and that is how Next and Prior end at the bottom and the
  // top of the whole tree.
  TMemRecTreeNodeVx* Accountable(Integer Index) const {
    const std::vector<TMemRecTreeNodeVx*>& Items = FTree->VisibleItems();
    return Index >= 0 && Index < Integer(Items.size()) ? Items[std::size_t(Index)] : nullptr;
  }
  IDBGridFeaturesHostVx* FGrid;
  TCustomMemTableVx* FTable;
  TLocateTextTreeFindRangeVx FRange;
  TMemRecTreeNodeVx* FBase;
  TMemoryTreeListVx* FTree;
  TMemRecTreeNodeVx* FNode = nullptr;
  // Position in the flat list for the ranges that look nodes up by index; in the level range it is
  // only counted along.
  Integer FIndex = 0;
  bool FReading = false;
};

}  // namespace

// Orders the driver's query by the grid's sort terms, limited to fields. The caller has to reread
// the table for the new order to show.
void ApplySortingForSQLDataDriver(IDBGridFeaturesHostVx* Grid, TCustomSQLDataDriverVx* Driver,
                                  bool SortUsingFieldName) {
  const String List = GridSortTermsText(GridSortTerms(Grid, {.FieldsOnly = true}),
                                        SortUsingFieldName ? gsnSQLNamesVx : gsnFieldNumbersVx);
  if (Driver->OrderByTextSupported()) {
    Driver->ApplyOrderByText(List);
    return;
  }
  // Without sort terms the clause is passed as an empty text, not as a bare ORDER BY. A list
  // "Name" becomes "ORDER BY Name".
  WriteGridSQLOrderByClause(Driver, Driver->SelectSQL()->Text(), List.empty() ? List : "ORDER BY " + List,
                            [Driver](const String& Text) {
                              TStringList SQL;
                              SQL.SetText(Text);
                              Driver->SetSelectSQL(&SQL);
                            });
}

void ApplyFilterForSQLDataDriver(IDBGridFeaturesHostVx* Grid, TCustomSQLDataDriverVx* Driver,
                                 const TDateValueToSQLStringProcVx& DateValueToSQLString) {
  TSQLFilterParamsVx Filter;
  // One call yields both the condition text and, in Filter, the parameters that belong to it, so
  // the two have to be applied together.
  const String Condition = GetExpressionAsFilterString(Grid, GetOneExpressionAsSQLWhereString, DateValueToSQLString,
                                                       true, false, ncsAsIsNullVx, false, &Filter);
  TCustomSQLCommandVx* Select = Driver->SelectCommand();
  if (Driver->FilterTextSupported()) {
    Driver->ApplyFilterText(Condition);
    AssignSQLFilterParams(Select->Params(), Filter);
    return;
  }
  String Text = Driver->SelectSQL()->Text();
  // When the condition cannot be put into the text, the function leaves before the driver's SQL or
  // its parameters are changed.
  if (!PutSQLFilterCondition(Text, SQLFilterMarker, Condition, scjAndVx, Driver->ClassName())) return;
  TStringList SQL;
  SQL.SetText(Text);
  Driver->SetSelectSQL(&SQL);
  AssignSQLFilterParams(Select->Params(), Filter);
}

// Searches cell by cell from the current record, or from the start of the range for ltdAllVx,
// without wrapping round. Only a hit moves the grid's column and the table's record; a failed
// search leaves both where they were.
bool LocateTextInTree(IDBGridFeaturesHostVx* Grid, const String& FieldName, const String& Text,
                      TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction, TLocateTextMatchingVx Matching,
                      TLocateTextTreeFindRangeVx TreeFindRange, TMemRecTreeNodeVx* BaseNode,
                      const TLocateTextCheckValueEventVx& CheckValueEvent) {
  TCustomMemTableVx* Table = MemTableOf(Grid->FeaturesDataSet());
  if (!Table || !Table->RecordsView()->MemoryTreeList()) return false;
  Table->CheckBrowseMode();
  // Both at once means that the table has no records.
  if (Table->Bof() && Table->Eof()) return false;
  const std::vector<TColumnVx*> Visible = Grid->SearchColumns();
  const Integer ColumnCount = Integer(Visible.size());
  if (ColumnCount == 0) return false;
  Integer Col = -1;
  if (!FieldName.empty()) {
    for (Integer i = 0; i < ColumnCount && Col < 0; ++i)
      if (SameText(Grid->ColumnFieldName(Visible[std::size_t(i)]), FieldName)) Col = i;
  } else {
    Col = Grid->CurrentColumnIndex();
  }
  // A field name that no search column carries, or a current column outside the search columns,
  // falls back to the first column.
  if (Col < 0 || Col >= ColumnCount) Col = 0;
  if (!BaseNode) BaseNode = Table->TreeNode();

  // Lives until the function returns, so the expanding of nodes and the move to the hit also
  // happen with controls disabled.
  TDataSetControlsDisabledScope Disabled(Table);
  TMemRecTreeNodeVx* Hit = nullptr;
  Integer HitCol = -1;
  {
    // The cursor has its own block so that its last instant read is left before the table goes to
    // the hit.
    TTreeTextSearch Search(Grid, Table, TreeFindRange, BaseNode);
    const bool Down = Direction != ltdUpVx;
    // With all fields, a step goes through the columns before it changes the record. With 3
    // columns, down from column 2 leads to column 0 of the next record, and up from column 0 to
    // column 2 of the previous one. Otherwise the column stays.
    auto ToNextRec = [&] {
      if (Options.Contains(ltoAllFieldsVx)) {
        if (Down) {
          if (++Col < ColumnCount) return;
          Col = 0;
          Search.Next();
        } else {
          if (--Col >= 0) return;
          Col = ColumnCount - 1;
          Search.Prior();
        }
      } else if (Down) {
        Search.Next();
      } else {
        Search.Prior();
      }
    };
    if (Direction == ltdAllVx) {
      Search.First();
    } else {
      TMemRecTreeNodeVx* Current = Table->TreeNode();
      const Integer Index = Search.IndexOf(Current);
      if (Index >= 0) Search.Take(Current, Index);
      // The first step is taken before any comparison, so searching again from a hit moves on
      // instead of finding the same cell.
      ToNextRec();
    }
    while (Search.Node()) {
      TColumnVx* Column = Visible[std::size_t(Col)];
      bool Found = false;
      // The event replaces the text comparison entirely, so the case and matching options have no
      // effect on it. Found starts as false: an event that leaves it alone rejects the cell.
      if (CheckValueEvent)
        CheckValueEvent(Column, Found, Text);
      else
        Found = TextMatches(Grid->ColumnCellText(Column, Options.Contains(ltoMatchFormatVx)), Text, Options, Matching);
      if (Found) {
        Hit = Search.Node();
        HitCol = Col;
        break;
      }
      ToNextRec();
    }
  }
  if (!Hit) return false;
  Grid->SetCurrentColumnIndex(HitCol);
  // Expands the hit and its ancestors before the move, so that the record is not hidden under a
  // collapsed parent. The climb ends at the first node without a record.
  for (TBaseTreeNodeVx* N = Hit; N; N = N->Parent()) {
    TMemRecTreeNodeVx* R = dynamic_cast<TMemRecTreeNodeVx*>(N);
    if (!R || !R->Rec()) break;
    R->SetExpanded(true);
  }
  Table->GotoRec(Hit->Rec());
  return true;
}

// ---------------------------------------------------------------------------
// The features class

TMTVDatasetFeaturesVx::TMTVDatasetFeaturesVx() { SetSupportsLocalLike(true); }

String TMTVDatasetFeaturesVx::GetLikeWildcardForSeveralCharacters() { return "%"; }

bool TMTVDatasetFeaturesVx::IsInOperatorSupported(IDBGridFeaturesHostVx*, TDataSet*, bool) { return true; }

String TMTVDatasetFeaturesVx::FilterFieldNameToStrValue(const String& FieldName, TColumnVx* Column,
                                                        IDBGridFeaturesHostVx* Grid, TDataSet* DataSet,
                                                        bool IsLocalFilter) {
  // Calls TDatasetFeaturesVx directly, passing over TSQLDatasetFeaturesVx, the class that
  // LocateText and ExecuteFindDialog hand over to.
  return TDatasetFeaturesVx::FilterFieldNameToStrValue(FieldName, Column, Grid, DataSet, IsLocalFilter);
}

// A sender that is not a grid host, or a data set that is not an in-memory table, is ignored.
// Sorting at the source raises without a driver, but a driver that has neither a provider data set
// nor SQL leaves everything as it is.
void TMTVDatasetFeaturesVx::ApplySorting(TObject* Sender, TDataSet* DataSet, bool) {
  IDBGridFeaturesHostVx* Grid = dynamic_cast<IDBGridFeaturesHostVx*>(Sender);
  if (!Grid) return;
  if (Grid->SortsInDataSet()) return SortLocally(Grid, DataSet);
  TCustomMemTableVx* Table = MemTableOf(DataSet);
  if (!Table) return;
  TDataDriverVx* Driver = SourceDriverOf(Table);
  if (TDataSet* Provider = ProviderOf(Driver)) {
    // Pending edits are settled before the source is touched: if the post raises, the provider has
    // not been sorted yet.
    Table->CheckBrowseMode();
    if (TDatasetFeaturesVx* Features = GetDatasetFeaturesForDataSet(Provider))
      Features->ApplySorting(Sender, Provider, false);
    // The table holds its own records, so the provider's new order shows only after a reread. It
    // is done even when the provider's class has no features.
    Reread(Table);
  } else if (TCustomSQLDataDriverVx* SQLDriver = dynamic_cast<TCustomSQLDataDriverVx*>(Driver)) {
    Table->CheckBrowseMode();
    ApplySortingForSQLDataDriver(Grid, SQLDriver, SortUsingFieldName());
    Reread(Table);
  }
}

// Takes the same paths as ApplySorting. IsReopen matters only to the local filter; a provider is
// given false, and the table is reread here in any case.
void TMTVDatasetFeaturesVx::ApplyFilter(TObject* Sender, TDataSet* DataSet, bool IsReopen) {
  IDBGridFeaturesHostVx* Grid = dynamic_cast<IDBGridFeaturesHostVx*>(Sender);
  if (!Grid) return;
  if (Grid->FiltersInDataSet()) return ApplyGridLocalFilter(Grid, DataSet, IsReopen);
  TCustomMemTableVx* Table = MemTableOf(DataSet);
  if (!Table) return;
  TDataDriverVx* Driver = SourceDriverOf(Table);
  if (TDataSet* Provider = ProviderOf(Driver)) {
    Table->CheckBrowseMode();
    if (TDatasetFeaturesVx* Features = GetDatasetFeaturesForDataSet(Provider))
      Features->ApplyFilter(Sender, Provider, false);
    Reread(Table);
  } else if (TCustomSQLDataDriverVx* SQLDriver = dynamic_cast<TCustomSQLDataDriverVx*>(Driver)) {
    Table->CheckBrowseMode();
    ApplyFilterForSQLDataDriver(Grid, SQLDriver, DateValueToSQLString());
    Reread(Table);
  }
}

// The tree search takes every range except lttInExpandedNodesVx, and it ignores TimeOut. That
// range and tables without an active tree go to the inherited search.
bool TMTVDatasetFeaturesVx::LocateText(IDBGridFeaturesHostVx* Grid, const String& FieldName, const String& Text,
                                       TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction,
                                       TLocateTextMatchingVx Matching, TLocateTextTreeFindRangeVx TreeFindRange,
                                       Integer TimeOut, const TLocateTextCheckValueEventVx& CheckValueEvent) {
  TDataSet* DataSet = Grid ? Grid->FeaturesDataSet() : nullptr;
  if (!DataSet || !DataSet->Active()) return false;
  TCustomMemTableVx* Table = MemTableOf(DataSet);
  if (Table && Table->TreeList() && Table->TreeList()->Active() && TreeFindRange != lttInExpandedNodesVx) {
    // The node the find dialog opened on, found again by its record; when
    // it is gone the search starts from the current node.
    TMemRecTreeNodeVx* Base = nullptr;
    // The bookmark is used only for the table it was taken from; in another table it could stand
    // for an unrelated record.
    if (FBaseTable == Table && !FBaseBookmark.empty() && Table->BookmarkValid(FBaseBookmark))
      if (TMemoryRecordVx* Rec = Table->BookmarkToRec(FBaseBookmark)) Base = Table->RecordsView()->MemoryTreeList()->NodeOfRec(Rec);
    return LocateTextInTree(Grid, FieldName, Text, Options, Direction, Matching, TreeFindRange, Base,
                            CheckValueEvent);
  }
  return TSQLDatasetFeaturesVx::LocateText(Grid, FieldName, Text, Options, Direction, Matching, TreeFindRange, TimeOut,
                                           CheckValueEvent);
}

bool TMTVDatasetFeaturesVx::ExecuteFindDialog(TObject* Sender, const String& Text, const String& FieldName,
                                              bool Modal) {
  IDBGridFeaturesHostVx* Grid = dynamic_cast<IDBGridFeaturesHostVx*>(Sender);
  TDataSet* DataSet = Grid ? Grid->FeaturesDataSet() : nullptr;
  if (!DataSet || !DataSet->Active()) return false;
  // Cleared first, so that a dialog opened on a flat table or without a current record does not
  // leave the base of an earlier one in force.
  FBaseBookmark.clear();
  FBaseTable = nullptr;
  TCustomMemTableVx* Table = MemTableOf(DataSet);
  if (Table && Table->TreeList() && Table->TreeList()->Active() && Table->TreeNode() && Table->TreeNode()->Rec()) {
    // Stored before the inherited dialog runs, because searches started from it read the base in
    // LocateText. A bookmark is kept instead of the node, which may no longer exist by then.
    FBaseBookmark = Table->RecToBookmark(Table->TreeNode()->Rec());
    FBaseTable = Table;
  }
  return TSQLDatasetFeaturesVx::ExecuteFindDialog(Sender, Text, FieldName, Modal);
}

void TMTVDatasetFeaturesVx::FillSTFilterListDataValues(IDBGridFeaturesHostVx* Grid, TColumnVx* Column,
                                                       TStrings* Items) {
  if (Grid) Grid->FillStandardFilterValues(Column, Items);
}

void TMTVDatasetFeaturesVx::FillSTFilterListCommandValues(IDBGridFeaturesHostVx* Grid, TColumnVx* Column,
                                                          TStrings* Items) {
  if (Grid) Grid->FillStandardFilterCommands(Column, Items, false, true);
}

void TMTVDatasetFeaturesVx::FillFieldUniqueValues(TField* Field, TStrings* Items) {
  // These early returns leave Items untouched. Once an in-memory table is found, Items is cleared
  // even when the table supplies no value list.
  if (!Field || !Field->DataSet() || !Field->DataSet()->Active()) return;
  TCustomMemTableVx* Table = MemTableOf(Field->DataSet());
  if (!Table) return;
  TInterfacePtr<IMemTableDataFieldValueListVx> List = Table->GetFieldValueList(Field->FieldName());
  Items->Clear();
  if (List) Items->AddStrings(List->GetValues());
}

namespace {

// The record store builds the data fields of a data set's framework fields
// through the data set's features, when it has some.
TMTDataFieldVx* BuildDataFieldThroughFeatures(TMTDataStructVx* Struct, TField* Field) {
  TDatasetFeaturesVx* Features = Field ? GetDatasetFeaturesForDataSet(Field->DataSet()) : nullptr;
  return Features ? Features->CreateAndAsignMTDateField(Struct, Field) : nullptr;
}

// Loading from a data set goes through the features of its class, when it
// has some.
bool WriteThroughFeatures(TDataSet* Source, TCustomMemTableVx* MemTable, Integer RecordCount, TLoadMode Mode,
                          bool UseCachedUpdates, Integer& Result) {
  TDatasetFeaturesVx* Features = GetDatasetFeaturesForDataSet(Source);
  // Without features for the source's class the answer is false and Result is not set.
  return Features && Features->WriteDataSetToMemTable(Source, MemTable, RecordCount, Mode, UseCachedUpdates, Result);
}

struct TMTVFeaturesRegistrar {
  TMTVFeaturesRegistrar() {
    RegisterDatasetFeaturesVx(TMTVDatasetFeaturesVx::StaticClass(), TCustomMemTableVx::StaticClass());
    // An application's own hook is kept.
    if (!BuildMTDataFieldForFieldHookVx()) BuildMTDataFieldForFieldHookVx() = BuildDataFieldThroughFeatures;
    if (!WriteDataSetToMemTableHookVx()) WriteDataSetToMemTableHookVx() = WriteThroughFeatures;
  }
};
// Constructed during static initialization, so the class and the hooks are registered without an
// explicit call. A hook that is already set at that moment stays.
const TMTVFeaturesRegistrar GMTVFeaturesRegistrar;

}  // namespace

}  // namespace vx
