// The text search over a grid's data set, record matching against single
// conditions, and moving dragged records, on the hundred-record fixture
// (ID 1..100, NAME "Name <ID>", AMOUNT ID * 1.5).

#include <gtest/gtest.h>

#include <algorithm>

#include "dbgrid/DBUtilsVx.h"
#include "dbgrid/tests/DBGridTestSupport.h"
#include "foundation/VexorLangConsts.h"
#include "platform/rtl/StringList.h"

namespace vx::test {
namespace {

class DatasetTextSearch : public DBGridFixture {
 protected:
  Integer CurrentId() { return DS->FieldByName("ID")->AsInteger(); }
  // Turns an ID into a position, which holds only while the records are unfiltered and in their
  // original order: from the first record, ID 10 is nine steps on.
  void GoToId(Integer Id) {
    DS->First();
    DS->MoveBy(Id - 1);
  }
  // The defaults search NAME downwards for a match anywhere in the text. The final nullptr means
  // no check event, so the text itself is compared.
  bool Find(const String& Text, TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction = ltdDownVx,
            TLocateTextMatchingVx Matching = ltmAnyPartVx, const String& FieldName = "NAME") {
    return DefaultLocateDatasetTextVx(Grid, FieldName, Text, Options, Direction, Matching, 0, nullptr);
  }
};

TEST_F(DatasetTextSearch, FindsTheNextMatchDownAndUp) {
  GoToId(10);
  // Whole matching rules out "Name 20" to "Name 29", which lie below record 10, so the single hit
  // is reached only by wrapping.
  EXPECT_TRUE(Find("Name 2", {}, ltdDownVx, ltmWholeVx));
  EXPECT_EQ(CurrentId(), 2) << "the search wraps past the last record";
  // Record 1 does not match, so the search goes on from the end: "Name 100" does not begin with
  // "Name 9", and 99 is the next one up.
  EXPECT_TRUE(Find("Name 9", {}, ltdUpVx, ltmFromBegingVx));
  EXPECT_EQ(CurrentId(), 99) << "up from record 2 wraps to the last records";
  EXPECT_TRUE(Find("ame 5", {}, ltdAllVx));
  EXPECT_EQ(CurrentId(), 5) << "all directions start at the first record";
}

TEST_F(DatasetTextSearch, NotFoundRestoresThePosition) {
  // From the last record there is nothing further down, so a miss has to go round the end and
  // still return here.
  GoToId(100);
  EXPECT_FALSE(Find("nothing like it", {}));
  EXPECT_EQ(CurrentId(), 100);
  GoToId(37);
  EXPECT_FALSE(Find("name 37", {}, ltdDownVx, ltmWholeVx)) << "case counts without the option";
  EXPECT_EQ(CurrentId(), 37);
}

TEST_F(DatasetTextSearch, MatchingModesAndCase) {
  struct Case {
    const char* Text;
    TLocateTextOptionsVx Options;
    TLocateTextMatchingVx Matching;
    // Zero can mark a miss because the IDs start at 1.
    Integer FoundId;  // 0: not found
  };
  // The searches start at record 1 and the first hit below it counts: "NAME 7" as a beginning
  // stops at 7 before it gets to 70. "NAME" as a whole word is in all the records, and the answer
  // is 2 because the search starts after the current record.
  const Case Cases[] = {
      {"name 42", {ltoCaseInsensitiveVx}, ltmWholeVx, 42},
      {"name 4", {ltoCaseInsensitiveVx}, ltmWholeVx, 4},
      {"NAME 7", {ltoCaseInsensitiveVx}, ltmFromBegingVx, 7},
      {"e 8", {}, ltmAnyPartVx, 8},
      {"e 8", {}, ltmFromBegingVx, 0},
      // Whole words ignore case and do not hit parts of words.
      {"NAM", {ltoWholeWordsVx}, ltmAnyPartVx, 0},
      {"NAME", {ltoWholeWordsVx}, ltmAnyPartVx, 2},
  };
  for (const Case& C : Cases) {
    GoToId(1);
    EXPECT_EQ(Find(C.Text, C.Options, ltdDownVx, C.Matching), C.FoundId != 0) << C.Text;
    // A miss leaves the cursor on record 1, where the search started.
    EXPECT_EQ(CurrentId(), C.FoundId ? C.FoundId : 1) << C.Text;
  }
}

TEST_F(DatasetTextSearch, AllFieldsMakesTheFoundColumnCurrent) {
  GoToId(1);
  // Starts on the ID column, so the index can become 1 only if the search moves the selection to
  // NAME, the second column.
  Grid->SetSelectedIndex(0);
  EXPECT_TRUE(DefaultLocateDatasetTextVx(Grid, "", "Name 3", {ltoAllFieldsVx}, ltdDownVx, ltmWholeVx, 0, nullptr));
  EXPECT_EQ(CurrentId(), 3);
  EXPECT_EQ(Grid->SelectedIndex(), 1);
}

TEST_F(DatasetTextSearch, TheCheckEventDecides) {
  GoToId(1);
  Integer Calls = 0;
  // The event replaces the text comparison: "x" is in none of the IDs, yet record 60 is reported
  // as found. The text is passed on unchanged and the verdict comes back through Found.
  const TLocateTextCheckValueEventVx Check = [&](TColumnVx* Column, bool& Found, const String& Text) {
    ++Calls;
    EXPECT_EQ(Text, "x");
    Found = Column->Field()->DataSet()->FieldByName("ID")->AsInteger() == 60;
  };
  EXPECT_TRUE(DefaultLocateDatasetTextVx(Grid, "ID", "x", {}, ltdDownVx, ltmAnyPartVx, 0, Check));
  EXPECT_EQ(CurrentId(), 60);
  // The search starts after record 1 and tests one column, so records 2 to 60 give 59 calls.
  // Testing the current record or going on after the hit would raise the number.
  EXPECT_EQ(Calls, 59);
}

TEST_F(DatasetTextSearch, NothingToSearch) {
  // A grid made without a data set; like the null grid below, it gives false instead of raising.
  TDBGridTestGrid* Unbound = MakeGrid(false);
  EXPECT_FALSE(DefaultLocateDatasetTextVx(Unbound, "", "Name", {}, ltdDownVx, ltmAnyPartVx, 0, nullptr));
  EXPECT_FALSE(DefaultLocateDatasetTextVx(nullptr, "", "Name", {}, ltdDownVx, ltmAnyPartVx, 0, nullptr));
  // Comes last because it closes the fixture's own data set, which the helper's grid shows.
  DS->Close();
  EXPECT_FALSE(Find("Name", {}));
}

TEST_F(DatasetTextSearch, WithoutFeaturesTheLibrarySearchRuns) {
  GoToId(1);
  // Guards the point of the test: with a registered strategy, the call below could be answered by
  // the features instead of the library's own search.
  EXPECT_EQ(GetDatasetFeaturesForDataSet(DS), nullptr);
  EXPECT_TRUE(LocateDatasetTextVx(Grid, "NAME", "Name 12", {}, ltdDownVx, ltmWholeVx, lttInAllNodesVx, nullptr));
  EXPECT_EQ(CurrentId(), 12);
}

// Single conditions tested against the current record.
TEST_F(DatasetTextSearch, RecordMatchesSimpleExpressions) {
  TDatasetFeaturesVx F;
  GoToId(4);  // ID 4, NAME "Name 4", AMOUNT 6
  TColumnVx* Id = Grid->Columns()->Columns(0);
  TColumnVx* Name = Grid->Columns()->Columns(1);
  struct Case {
    TColumnVx* Column;
    TSTFilterOperatorVx Operator;
    Variant Operand;
    bool Match;
  };
  // Tested on ID 4 and "Name 4". "name%" matches, so LIKE ignores case here. foNon stands for no
  // condition and passes the record, while foAND joins conditions and compares nothing, so it
  // gives false.
  const Case Cases[] = {
      {Id, foEqual, 4.0, true},           {Id, foNotEqual, 4.0, false},       {Id, foGreaterOrEqual, 4.0, true},
      {Id, foGreaterThan, 4.0, false},    {Id, foLessThan, 5.0, true},        {Id, foLessOrEqual, 3.0, false},
      {Id, foIn, VarArrayOf({1.0, 4.0}), true}, {Id, foNotIn, VarArrayOf({1.0, 4.0}), false},
      {Id, foNull, Null(), false},        {Id, foNotNull, Null(), true},      {Name, foLike, "name%", true},
      {Name, foNotLike, "%4", false},     {Name, foLike, "x%", false},        {Id, foNon, Null(), true},
      {Id, foAND, Null(), false},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(F.CheckCurrentRecordMatchesSimpleExpression(C.Column, Grid, DS, C.Operator, C.Operand), C.Match)
        << int(C.Operator);
}

TEST_F(DatasetTextSearch, MovingRecordsNeedsAWritableDataSetOfAGrid) {
  TDatasetFeaturesVx F;
  TBMListVx Marks;
  EXPECT_FALSE(F.MoveRecords(DS, &Marks, 1, true)) << "the sender is not a grid";
  // An empty list of marks is accepted and moves nothing; this is the baseline for the refusal
  // below.
  EXPECT_TRUE(F.MoveRecords(Grid, &Marks, 1, true));
  // The list is still empty, so the refusal comes from the data set and not from the records to be
  // moved.
  DS->SetReadOnly(true);
  GoToId(5);
  EXPECT_FALSE(F.MoveRecords(Grid, &Marks, 1, false));
  EXPECT_EQ(DS->RecordCount(), RecordTotal);
  EXPECT_EQ(CurrentId(), 5);
}

// Moving deletes and inserts again: a data field that cannot be written
// refuses the move, and a failing insert puts every record back.
TEST_F(DatasetTextSearch, MovingRecordsLosesNothing) {
  TDatasetFeaturesVx F;
  TBMListVx Marks;
  Marks.AppendItem(BookmarkOf(2));
  Marks.AppendItem(BookmarkOf(3));
  // Inserting a moved record again means writing its fields, so one field that cannot be written
  // is enough to refuse the move. The refusal has to come before anything is deleted.
  DS->FieldByName("AMOUNT")->SetReadOnly(true);
  EXPECT_FALSE(F.MoveRecords(Grid, &Marks, 10, true));
  EXPECT_FALSE(F.MoveRecords(Grid, &Marks, 10, false));
  EXPECT_EQ(DS->RecordCount(), RecordTotal);
  DS->FieldByName("AMOUNT")->SetReadOnly(false);

  Integer Posts = 0;
  // Fails on the second post, when one moved record has already been written and the other has
  // not. The test is for exactly 2, so later posts go through, including any that putting the
  // records back may need.
  DS->SetBeforePost([&Posts](TDataSet*) {
    if (++Posts == 2) throw Exception("no room");
  });
  EXPECT_THROW(F.MoveRecords(Grid, &Marks, 10, false), Exception);
  // The handler holds a reference to the local Posts, while the data set belongs to the fixture
  // and outlives it, so the handler must not stay installed.
  DS->SetBeforePost(nullptr);
  // A failed post must not leave the data set in insert mode.
  EXPECT_EQ(DS->State(), dsBrowse);
  EXPECT_EQ(DS->RecordCount(), RecordTotal);
  std::vector<Integer> Ids;
  for (DS->First(); !DS->Eof(); DS->Next()) Ids.push_back(CurrentId());
  // Sorted because the order after a failed move is not part of the check. Comparing with 1 to 100
  // finds a record that is lost while another is doubled, which the count alone would miss.
  std::sort(Ids.begin(), Ids.end());
  for (Integer I = 0; I < RecordTotal; ++I) EXPECT_EQ(Ids[std::size_t(I)], I + 1);
}

TEST_F(DatasetTextSearch, MovingRecordsToTheEndAppendsThem) {
  TDatasetFeaturesVx F;
  // The grid's selection and the list of marks are separate lists with the same two records; the
  // move is given the marks, and the selection has to follow.
  Grid->SelectedRows()->AppendItem(BookmarkOf(2));
  Grid->SelectedRows()->AppendItem(BookmarkOf(3));
  TBMListVx Marks;
  Marks.AppendItem(BookmarkOf(2));
  Marks.AppendItem(BookmarkOf(3));
  // The target lies after the last record, where there is no record to insert before. The result
  // is 1, 4, 5 and so on up to 100, then 2 and 3 in their old order.
  EXPECT_TRUE(F.MoveRecords(Grid, &Marks, RecordTotal, false));
  EXPECT_EQ(DS->RecordCount(), RecordTotal);
  DS->First();
  std::vector<Integer> Ids;
  for (; !DS->Eof(); DS->Next()) Ids.push_back(CurrentId());
  ASSERT_EQ(Ids.size(), std::size_t(RecordTotal));
  EXPECT_EQ(Ids[0], 1);
  EXPECT_EQ(Ids[1], 4);
  EXPECT_EQ(Ids[98], 2);
  EXPECT_EQ(Ids[99], 3);
  EXPECT_EQ(Grid->SelectedRows()->Count(), 2) << "the moved rows stay selected";
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// Column filters typed into the filter row, composed into filter texts.
class GridFilterText : public DBGridFixture {
 protected:
  // Gives nullptr for an unknown name, and the callers here use the result unchecked, so the name
  // must be that of an existing column.
  TColumnVx* Col(const char* FieldName) {
    for (Integer i = 0; i < Grid->Columns()->Count(); ++i)
      if (Grid->Columns()->Columns(i)->FieldName() == FieldName) return Grid->Columns()->Columns(i);
    return nullptr;
  }
  // Stores the filter in the column without touching the data set; ApplyFilter does that. An empty
  // text removes the column's filter.
  void SetFilter(const char* FieldName, const String& Text) { Col(FieldName)->STFilter()->SetExpressionStr(Text); }
  String LocalText() { return Features.GetGridFilterAsFilterString(Grid, DS, true); }
  // Counts by walking, so it sees what the filter lets through. It leaves the cursor at the end of
  // the data set.
  Integer VisibleRecords() {
    Integer N = 0;
    for (DS->First(); !DS->Eof(); DS->Next()) ++N;
    return N;
  }
  TDatasetFeaturesVx Features;
};

TEST_F(GridFilterText, ColumnConditionsJoinedByAnd) {
  SetFilter("ID", "> 10");
  EXPECT_EQ(LocalText(), " [ID] > 10 ");
  SetFilter("ID", ">= 1 AND <= 9");
  SetFilter("NAME", "~ a%");
  // Both conditions of ID come first, then that of NAME. A single AND needs no brackets, because
  // the columns are joined by AND too.
  EXPECT_EQ(LocalText(), " [ID] >= 1 AND [ID] <= 9 AND  [NAME] Like 'a%' ");
  SetFilter("NAME", "");
  SetFilter("ID", "= 1 OR = 2");
  // An OR within one column is bracketed, since AND binds more tightly and a condition on another
  // column would otherwise join just the second half.
  EXPECT_EQ(LocalText(), "( [ID] = 1 OR [ID] = 2) ");
  EXPECT_EQ(Features.GetGridFilterAsFilterString(Grid, DS, false), "( ID = 1 OR ID = 2) ");
  SetFilter("ID", "");
  EXPECT_EQ(LocalText(), "");
}

TEST_F(GridFilterText, FreeRouteWithTheLocalFormatter) {
  SetFilter("ID", "in (1,2,null)");
  SetFilter("NAME", "= null");
  // The free function is handed the formatter for single conditions and adds the joining itself.
  // The second call turns off IN by its last argument, so the same column filter becomes three
  // tests joined by OR.
  EXPECT_EQ(GetExpressionAsFilterString(Grid, GetOneExpressionAsLocalFilterString, nullptr),
            " ([ID] In(1 ,  2)  OR [ID] Is Null ) AND  [NAME] IS NULL ");
  EXPECT_EQ(GetExpressionAsFilterString(Grid, GetOneExpressionAsLocalFilterString, nullptr, false, true,
                                        ncsAsIsNullVx, false),
            " ([ID] = 1 OR [ID] = 2 OR [ID] Is Null) AND  [NAME] IS NULL ");
  TDBGridTestGrid* Unbound = MakeGrid(false);
  EXPECT_EQ(GetExpressionAsFilterString(Unbound, GetOneExpressionAsLocalFilterString, nullptr), "");
}

TEST_F(GridFilterText, AppliedFilterReachesTheDataSet) {
  SetFilter("ID", "> 10 AND <= 15");
  Features.ApplyFilter(Grid, DS, true);
  EXPECT_TRUE(DS->Filtered());
  // Records 11 to 15: the lower bound is left out and the upper one is included.
  EXPECT_EQ(VisibleRecords(), 5);
  SetFilter("ID", "in (3,7,9)");
  Features.ApplyFilter(Grid, DS, true);
  // The new filter replaces the old one. Combined with the range from 11 to 15, the IDs 3, 7 and 9
  // would leave nothing.
  EXPECT_EQ(VisibleRecords(), 3);
}

TEST_F(GridFilterText, AQuotedValueCannotWidenTheFilter) {
  // A typed value that tries to close the quote and add a condition of its own.
  SetFilter("NAME", "= 'x'' OR [ID] > 0 OR [NAME] = ''y'");
  // On reading, '' inside the literal becomes one quote; on writing it is doubled again. The text
  // therefore stays a single value compared with NAME.
  EXPECT_EQ(LocalText(), " [NAME] = 'x'' OR [ID] > 0 OR [NAME] = ''y' ");
  Features.ApplyFilter(Grid, DS, true);
  // None of the names equals that long value. Had [ID] > 0 become a condition of its own, all
  // hundred records would show.
  EXPECT_EQ(VisibleRecords(), 0);
  SetFilter("NAME", "= 'Name 5'");
  // The counterpart: an ordinary quoted value still finds its one record.
  Features.ApplyFilter(Grid, DS, true);
  EXPECT_EQ(VisibleRecords(), 1);
}

TEST_F(GridFilterText, RecordsMatchEveryColumnFilter) {
  SetFilter("ID", "< 3 OR > 98");
  SetFilter("NAME", "~ name 9%");
  struct Case {
    Integer Id;
    bool Match;
  };
  // Records 1, 2 and 100 pass the ID filter but not the name pattern, "Name 100" included; 50
  // fails on its ID. Just 99 satisfies both columns.
  const Case Cases[] = {{1, false}, {2, false}, {50, false}, {99, true}, {100, false}};
  for (const Case& C : Cases) {
    DS->First();
    DS->MoveBy(C.Id - 1);
    EXPECT_EQ(Features.CheckCurrentRecordMatchesGridSTFilter(Grid, DS), C.Match) << C.Id;
  }
  SetFilter("NAME", "");
  DS->First();
  EXPECT_TRUE(Features.CheckCurrentRecordMatchesGridSTFilter(Grid, DS));
  SetFilter("ID", "");
  // Moves to record 41, which the ID filter removed above would have refused.
  DS->MoveBy(40);
  EXPECT_TRUE(Features.CheckCurrentRecordMatchesGridSTFilter(Grid, DS)) << "no filters pass every record";
}

TEST_F(GridFilterText, SortingStringFollowsTheMarkingOrder) {
  // Multiple marking lets the markers on NAME and ID stand side by side.
  Grid->SetOptionsVx(Grid->OptionsVx() + dghMultiSortMarking);
  Col("NAME")->Title()->SetSortMarker(smDownVx);
  Col("ID")->Title()->SetSortMarker(smUpVx);
  // NAME leads because it was marked first, although ID is the first column of the grid. Down is
  // written as DESC, and up gets no suffix.
  EXPECT_EQ(Features.BuildSortingString(Grid, DS), "[NAME] DESC, [ID]");
  Col("NAME")->Title()->SetSortMarker(smNoneVx);
  Col("ID")->Title()->SetSortMarker(smDownVx);
  EXPECT_EQ(Col("ID")->Title()->SortMarker(), smDownVx);
  // Changing the marker of ID from up to down keeps its one entry and does not add a second.
  EXPECT_EQ(Grid->SortMarkedColumns()->Count(), 1);
  EXPECT_EQ(Features.BuildSortingString(Grid, DS), "[ID] DESC");
}

// Filtering through the data set's record-filter event instead of its Filter.
class TEventFilterFeatures : public TDatasetFeaturesVx {
 public:
  TLocalFilterApplyingWayVx GetLocalFilterApplyingWay() override { return lfawEventFilterVx; }
};

TEST_F(GridFilterText, TheEventRouteAsksTheGridForItsHook) {
  TEventFilterFeatures Event;
  SetFilter("ID", "> 10");
  // On this route the condition stays in the grid: the data set's Filter remains empty, and the
  // grid reports that it needs the record-filter event.
  Event.ApplyFilter(Grid, DS, true);
  EXPECT_TRUE(Grid->STFilter()->DataSetFilterEventNeeded());
  EXPECT_EQ(DS->Filter(), "");
}

TEST_F(GridFilterText, FindDialogAndValueListsGoThroughTheirHooks) {
  const TExecuteDBGridVxFindDialogProc Saved = ExecuteDBGridVxFindDialogProc;
  TCustomDBGridVx* SeenGrid = nullptr;
  // SeenField starts with a value the call cannot produce, so the empty string checked later must
  // have come from the hook.
  String SeenText, SeenField = "unset";
  // The handler refers to locals of this test, so the saved one must be back before they go out of
  // scope. That is done ahead of the checks on what was seen.
  ExecuteDBGridVxFindDialogProc = [&](TCustomDBGridVx* G, const String& Text, const String& Field,
                                      const TColumnFieldsArrVx& Columns, bool) {
    SeenGrid = G;
    SeenText = Text;
    SeenField = Field;
    EXPECT_TRUE(Columns.empty());
  };
  // The field name passed in is "NAME", yet the hook gets an empty name and an empty column list.
  EXPECT_TRUE(Features.ExecuteFindDialog(Grid, "abc", "NAME", true));
  ExecuteDBGridVxFindDialogProc = Saved;
  EXPECT_EQ(SeenGrid, Grid);
  EXPECT_EQ(SeenText, "abc");
  EXPECT_EQ(SeenField, "") << "the dialog lists the grid's columns itself";

  TStringList Items;
  Features.FillSTFilterListCommandValues(Grid, Col("ID"), &Items);
  EXPECT_GT(Items.Count(), 0) << "the center's standard commands";
  // The label is taken from the language constants, so the check does not depend on the wording of
  // one language.
  EXPECT_GE(Items.IndexOf(VexorLanguageConsts()->STFilterListItem_Empties()), 0);
}

}  // namespace
}  // namespace vx::test
