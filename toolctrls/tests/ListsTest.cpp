// The most-recently-used list, the field value list and the bookmark list.

#include <gtest/gtest.h>

#include "platform/db/DB.h"
#include "platform/db/DBConsts.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/win/tests/WinTestSupport.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {
namespace {

std::vector<String> Texts(const TStrings* S) {
  std::vector<String> R;
  for (Integer I = 0; I < S->Count(); ++I) R.push_back(S->Strings(I));
  return R;
}

void Fill(TStrings* S, std::initializer_list<const char*> Texts) {
  S->Clear();
  for (const char* T : Texts) S->Add(T);
}

// ---------------------------------------------------------------------------
// Most-recently-used list

TEST(MRUListTest, Defaults) {
  TMRUListVx L(nullptr);
  EXPECT_FALSE(L.Active());
  EXPECT_TRUE(L.AutoAdd());
  EXPECT_FALSE(L.CaseSensitive());
  EXPECT_TRUE(L.CancelIfKeyInQueue());
  EXPECT_EQ(L.Limit(), 100);
  EXPECT_EQ(L.Rows(), 7);
  EXPECT_EQ(L.Width(), 0);
  EXPECT_EQ(L.ListSourceKind(), lskMRUListItemsVx);
  // The published defaults are the values a new list has, so a form stores none of them.
  for (const char* Name : {"Active", "AutoAdd", "CaseSensitive", "Limit", "ListSourceKind", "Rows"}) {
    PPropInfo Info = GetPropInfo(&L, Name);
    ASSERT_NE(Info, nullptr) << Name;
    EXPECT_EQ(Info->Default, GetOrdProp(&L, Info)) << Name;
  }
}

TEST(MRUListTest, Add) {
  struct {
    const char* Name;
    bool CaseSensitive;
    const char* Added;
    std::vector<String> Expected;
  } Cases[] = {
      {"blank changes nothing", false, "   ", {"abc", "Def"}},
      {"found ignoring case moves, unchanged", false, "DEF", {"abc", "Def"}},
      {"found first moves to the end", false, "ABC", {"Def", "abc"}},
      {"case-sensitive adds", true, "DEF", {"abc", "Def", "DEF"}},
      {"case-sensitive finds the exact text", true, "abc", {"Def", "abc"}},
      {"kept untrimmed", false, " x ", {"abc", "Def", " x "}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TMRUListVx L(nullptr);
    Fill(L.Items(), {"abc", "Def"});
    L.SetCaseSensitive(C.CaseSensitive);
    L.Add(C.Added);
    EXPECT_EQ(Texts(L.Items()), C.Expected);
  }
}

TEST(MRUListTest, LimitDropsTheOldest) {
  TMRUListVx L(nullptr);
  L.SetLimit(3);
  for (const char* S : {"1", "2", "3", "4"}) L.Add(S);
  EXPECT_EQ(Texts(L.Items()), (std::vector<String>{"2", "3", "4"}));
  L.SetLimit(1);
  EXPECT_EQ(Texts(L.Items()), std::vector<String>{"4"});
  L.SetLimit(-1);
  EXPECT_EQ(L.Items()->Count(), 0);
  L.Add("5");
  EXPECT_EQ(L.Items()->Count(), 0);
}

TEST(MRUListTest, Filter) {
  struct {
    const char* Name;
    bool CaseSensitive;
    const char* Mask;
    std::vector<String> Expected;
  } Cases[] = {
      {"ignoring case", false, "ab", {"Abc", "abd"}},
      {"case-sensitive", true, "ab", {"abd"}},
      {"empty mask", true, "", {"Abc", "abd", "xab", "\xC3\xA4x"}},
      {"mask counts characters", false, "\xC3\x84", {"\xC3\xA4x"}},
      {"mask longer than the texts", false, "abcd", {}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TMRUListVx L(nullptr);
    Fill(L.Items(), {"Abc", "abd", "xab", "\xC3\xA4x"});
    L.SetCaseSensitive(C.CaseSensitive);
    L.SetCancelIfKeyInQueue(false);
    TStringList Filtered;
    Filtered.Add("old");
    EXPECT_TRUE(L.FilterItemsTo(&Filtered, C.Mask));
    EXPECT_EQ(Texts(&Filtered), C.Expected);
  }
}

TEST(MRUListTest, FilterEventDecidesLast) {
  TMRUListVx L(nullptr);
  Fill(L.Items(), {"ab1", "ab2", "x"});
  L.SetCancelIfKeyInQueue(false);
  Integer Calls = 0;
  L.SetOnFilterItem([&](TObject* Sender, bool& Accept) {
    EXPECT_EQ(Sender, &L);
    Accept = ++Calls == 3 || (Accept && Calls == 1);
  });
  TStringList Filtered;
  EXPECT_TRUE(L.FilterItemsTo(&Filtered, "ab"));
  EXPECT_EQ(Texts(&Filtered), (std::vector<String>{"ab1", "x"}));
}

class MRUListQueueTest : public test::TWinTest {
 protected:
  void QueueKey() { PostMessage(Window, WM_KEYDOWN, 'A', 0); }
  void SetUp() override {
    test::TWinTest::SetUp();
    Window = MakeTop(Rect(0, 0, 10, 10));
  }
  HWND Window = nullptr;
};

TEST_F(MRUListQueueTest, AQueuedKeyEndsTheFilterAfterTheFirstText) {
  TMRUListVx L(nullptr);
  Fill(L.Items(), {"a1", "a2", "a3"});
  QueueKey();
  TStringList Filtered;
  EXPECT_FALSE(L.FilterItemsTo(&Filtered, "a"));
  EXPECT_EQ(Texts(&Filtered), std::vector<String>{"a1"});
  MSG M;
  EXPECT_TRUE(PeekMessage(&M, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));  // still queued
  L.SetCancelIfKeyInQueue(false);
  EXPECT_TRUE(L.FilterItemsTo(&Filtered, "a"));
  EXPECT_EQ(Filtered.Count(), 3);
}

TEST_F(MRUListQueueTest, TheQueueIsLookedAtEveryHundredTexts) {
  TMRUListVx L(nullptr);
  for (Integer I = 0; I < 250; ++I) L.Items()->Add("t" + IntToStr(I));
  Integer Seen = 0;
  L.SetOnFilterItem([&](TObject*, bool&) {
    if (++Seen == 50) QueueKey();
  });
  TStringList Filtered;
  EXPECT_FALSE(L.FilterItemsTo(&Filtered, "t"));
  EXPECT_EQ(Filtered.Count(), 101);  // positions 0 .. 100
}

TEST(MRUListTest, SourcesEventsAndAssign) {
  TMRUListVx L(nullptr);
  Fill(L.Items(), {"remembered"});
  EXPECT_EQ(L.GetActiveItems(), L.Items());
  Integer Fills = 0;
  L.SetOnFillAutogenItems([&](TMRUListVx* Sender, TStrings* Items) {
    EXPECT_EQ(Sender, &L);
    ++Fills;
    Fill(Items, {"generated"});
  });
  L.PrepareActiveItems();
  EXPECT_EQ(Fills, 0);
  L.SetListSourceKind(lskDataSetFieldValuesVx);
  L.PrepareActiveItems();
  EXPECT_EQ(Fills, 1);
  EXPECT_EQ(Texts(L.GetActiveItems()), std::vector<String>{"generated"});

  Integer ActiveChanges = 0, DropDowns = 0;
  std::vector<bool> CloseUps;
  L.SetOnActiveChanged([&](TObject*) { ++ActiveChanges; });
  L.SetOnSetDropDown([&](TObject*) { ++DropDowns; });
  L.SetOnSetCloseUp([&](TObject*, bool Accept) { CloseUps.push_back(Accept); });
  L.SetActive(true);
  L.SetActive(true);
  L.DropDown();
  L.CloseUp(false);
  EXPECT_EQ(ActiveChanges, 1);
  EXPECT_EQ(DropDowns, 1);
  EXPECT_EQ(CloseUps, std::vector<bool>{false});

  TMRUListVx Source(nullptr);
  Fill(Source.Items(), {"1", "2", "3"});
  Source.SetLimit(2);  // trims the source to "2", "3"
  Source.SetRows(3);
  Source.SetCaseSensitive(true);
  L.Assign(&Source);  // Active goes back to False, with its notification
  EXPECT_EQ(ActiveChanges, 2);
  EXPECT_EQ(Texts(L.Items()), (std::vector<String>{"2", "3"}));
  EXPECT_EQ(L.Limit(), 2);
  EXPECT_EQ(L.Rows(), 3);
  EXPECT_TRUE(L.CaseSensitive());
}

// ---------------------------------------------------------------------------
// Data-set fixture: one string column, one record per value

class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DS.FieldDefs()->Add("N", ftInteger);
    DS.FieldDefs()->Add("S", ftString, 20);
    DS.Open();
  }
  void AddRecords(std::initializer_list<Variant> Values) {
    for (const Variant& V : Values) {
      DS.Append();
      DS.FieldByName("N")->SetAsInteger(++FNext);
      DS.FieldByName("S")->SetValue(V);
      DS.Post();
    }
  }
  TBookmark BookmarkOf(Integer N) {
    EXPECT_TRUE(DS.Locate("N", N, {}));
    return DS.Bookmark();
  }
  std::vector<Integer> Numbers() {
    std::vector<Integer> R;
    DS.First();
    for (; !DS.Eof(); DS.Next()) R.push_back(DS.FieldByName("N")->AsInteger());
    return R;
  }
  TRefDataSet DS{nullptr};
  Integer FNext = 0;
};

// ---------------------------------------------------------------------------
// Field value list

using FieldValueListTest = RecordsTest;

TEST_F(FieldValueListTest, DistinctValuesByCase) {
  AddRecords({"B", "a", "A", "b", "a"});
  DS.RecNo();
  ASSERT_TRUE(DS.Locate("N", 3, {}));
  TDatasetFieldValueListVx List;
  List.SetDataSet(&DS);
  List.SetFieldName("S");
  EXPECT_FALSE(List.CaseSensitive());
  EXPECT_EQ(Texts(List.Values()), (std::vector<String>{"a", "B"}));
  EXPECT_EQ(DS.FieldByName("N")->AsInteger(), 3);  // back on its record
  EXPECT_FALSE(DS.ControlsDisabled());
  List.SetCaseSensitive(true);
  List.SetFieldName("N");
  List.SetFieldName("S");
  std::vector<String> Four = Texts(List.Values());
  std::sort(Four.begin(), Four.end());
  EXPECT_EQ(Four, (std::vector<String>{"A", "B", "a", "b"}));
}

TEST_F(FieldValueListTest, NullGivesOneEmptyText) {
  AddRecords({Null(), "x", Null()});
  TDatasetFieldValueListVx List;
  List.SetDataSet(&DS);
  List.SetFieldName("S");
  EXPECT_EQ(Texts(List.GetValues()), (std::vector<String>{"", "x"}));
}

TEST_F(FieldValueListTest, RebuildsOnlyAfterAChange) {
  AddRecords({"x", "y"});
  Integer Scrolls = 0;
  DS.SetAfterScroll([&](TDataSet*) { ++Scrolls; });
  TDatasetFieldValueListVx List;
  IMemTableDataFieldValueListVx* Values = &List;
  List.SetDataSet(&DS);
  List.SetFieldName("S");
  Values->GetValues();
  const Integer OneWalk = Scrolls;
  EXPECT_GT(OneWalk, 0);
  Values->GetValues();
  EXPECT_EQ(Scrolls, OneWalk);
  DS.Edit();
  DS.FieldByName("S")->SetAsString("z");
  DS.Post();
  Scrolls = 0;
  EXPECT_EQ(Texts(Values->GetValues()), (std::vector<String>{"x", "z"}));
  EXPECT_GT(Scrolls, 0);
  Values->SetFilter("S = 'x'");  // not supported: nothing changes
  EXPECT_EQ(Values->GetValues()->Count(), 2);
}

TEST_F(FieldValueListTest, AMissingFieldOrAClosedSetGivesNothingAndTriesAgain) {
  AddRecords({"x"});
  TDatasetFieldValueListVx List;
  List.SetDataSet(&DS);
  List.SetFieldName("Nope");
  EXPECT_EQ(List.GetValues()->Count(), 0);
  EXPECT_TRUE(List.DataObsoleted());
  List.SetFieldName("S");
  DS.Close();
  EXPECT_EQ(List.GetValues()->Count(), 0);
  DS.Open();
  EXPECT_EQ(Texts(List.GetValues()), std::vector<String>{"x"});
}

TEST_F(FieldValueListTest, ThroughADataSource) {
  AddRecords({"x"});
  TDataSource Source(nullptr);
  Source.SetDataSet(&DS);
  TDatasetFieldValueListVx List;
  List.SetFieldName("S");
  List.SetDataSource(&Source);
  EXPECT_EQ(List.DataSource(), &Source);
  EXPECT_EQ(List.DataSet(), &DS);
  EXPECT_EQ(Texts(List.GetValues()), std::vector<String>{"x"});
  TRefDataSet Other(nullptr);
  Other.FieldDefs()->Add("S", ftString, 5);
  Other.Open();
  List.SetDataSet(&Other);  // back to its own data source
  EXPECT_NE(List.DataSource(), &Source);
  EXPECT_TRUE(List.DataObsoleted());
  EXPECT_EQ(List.GetValues()->Count(), 0);
}

TEST_F(FieldValueListTest, AFailingWalkPutsThePositionAndControlsBack) {
  AddRecords({"x", "y", "z"});
  ASSERT_TRUE(DS.Locate("N", 2, {}));
  Integer Scrolls = 0;
  DS.SetAfterScroll([&](TDataSet*) {
    if (++Scrolls == 2) throw Exception("walk failed");
  });
  TDatasetFieldValueListVx List;
  List.SetDataSet(&DS);
  List.SetFieldName("S");
  ExpectRaises<Exception>([&] { List.GetValues(); }, "walk failed");
  EXPECT_FALSE(DS.ControlsDisabled());
  EXPECT_EQ(DS.FieldByName("N")->AsInteger(), 2);
  EXPECT_TRUE(List.DataObsoleted());
}

// ---------------------------------------------------------------------------
// Bookmark list

// The grid's side of the list: the data set and the counts of repaints and
// list changes.
class TTestBMList : public TBMListVx {
 public:
  explicit TTestBMList(TDataSet* ADataSet) : FDataSet(ADataSet) {}
  TDataSet* GetDataSet() override { return FDataSet; }
  void Invalidate() override { ++Invalidates; }
  void ListChanged() override {
    ++ListChanges;
    TBMListVx::ListChanged();
  }
  Integer Invalidates = 0;
  Integer ListChanges = 0;

 private:
  TDataSet* FDataSet;
};

class BMListTest : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    AddRecords({"a", "b", "c", "d", "e", "f", "g", "h"});
    List.LinkActive(true);
  }
  void Select(std::initializer_list<Integer> Numbers) {
    for (Integer N : Numbers) {
      ASSERT_TRUE(DS.Locate("N", N, {}));
      List.SetCurrentRowSelected(true);
    }
  }
  std::vector<Integer> Selected() {
    std::vector<Integer> R;
    for (Integer I = 0; I < List.Count(); ++I) {
      DS.GotoBookmark(List.Items(I));
      R.push_back(DS.FieldByName("N")->AsInteger());
    }
    return R;
  }
  TTestBMList List{&DS};
};

TEST_F(BMListTest, KeepsItsBookmarksSorted) {
  Select({5, 2, 8, 1, 5});
  EXPECT_EQ(Selected(), (std::vector<Integer>{1, 2, 5, 8}));
  ASSERT_TRUE(DS.Locate("N", 3, {}));
  EXPECT_FALSE(List.CurrentRowSelected());
  List.SetCurrentRowSelected(false);  // not selected: nothing changes
  EXPECT_EQ(List.Count(), 4);
  ASSERT_TRUE(DS.Locate("N", 2, {}));
  EXPECT_TRUE(List.CurrentRowSelected());
  List.SetCurrentRowSelected(false);
  EXPECT_EQ(Selected(), (std::vector<Integer>{1, 5, 8}));
}

TEST_F(BMListTest, FindAnswersTheFirstPositionNotLess) {
  Select({2, 4, 6});
  struct {
    Integer Record;
    bool Found;
    Integer Position;
  } Cases[] = {{1, false, 0}, {2, true, 0}, {3, false, 1}, {4, true, 1}, {6, true, 2}, {7, false, 3}, {8, false, 3}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Record);
    Integer Index = -5;
    EXPECT_EQ(List.Find(BookmarkOf(C.Record), Index), C.Found);
    EXPECT_EQ(Index, C.Position);
    EXPECT_EQ(List.IndexOf(BookmarkOf(C.Record)), C.Found ? C.Position : -1);
  }
}

TEST_F(BMListTest, AppendItemDoesNotSortAndResortDoes) {
  List.AppendItem(BookmarkOf(6));
  List.AppendItem(BookmarkOf(3));
  List.AppendItem(BookmarkOf(7));
  EXPECT_EQ(Selected(), (std::vector<Integer>{6, 3, 7}));
  List.Resort();
  EXPECT_EQ(Selected(), (std::vector<Integer>{3, 6, 7}));
  List.AppendBookmark(BookmarkOf(4));
  List.AppendBookmark(BookmarkOf(4));
  EXPECT_EQ(Selected(), (std::vector<Integer>{3, 4, 6, 7}));
  EXPECT_TRUE(List.DeleteBookmark(BookmarkOf(6)));
  EXPECT_FALSE(List.DeleteBookmark(BookmarkOf(6)));
  EXPECT_EQ(Selected(), (std::vector<Integer>{3, 4, 7}));
}

TEST_F(BMListTest, IndexOutOfRangeRaisesAndChangesNothing) {
  Select({1, 2});
  struct {
    const char* Name;
    std::function<void()> Call;
    Integer Index;
  } Cases[] = {
      {"insert past the end", [&] { List.InsertItem(3, BookmarkOf(3)); }, 3},
      {"insert before the start", [&] { List.InsertItem(-1, BookmarkOf(3)); }, -1},
      {"delete at the end", [&] { List.DeleteItem(2); }, 2},
      {"delete before the start", [&] { List.DeleteItem(-1); }, -1},
      {"replace past the end", [&] { List.SetItems(2, BookmarkOf(3)); }, 2},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    ExpectRaises<EListError>(C.Call, "List index out of bounds (" + IntToStr(C.Index) + ")");
    EXPECT_EQ(Selected(), (std::vector<Integer>{1, 2}));
  }
}

// Inside an update bracket the list changes without ListChanged; a second
// selection of the same record must still see the first.
TEST_F(BMListTest, ChangesInsideABracketDoNotLeaveAStaleSearch) {
  List.ListChanges = 0;
  List.BeginUpdate();
  List.BeginUpdate();
  Select({4});
  ASSERT_TRUE(DS.Locate("N", 4, {}));
  EXPECT_TRUE(List.CurrentRowSelected());
  List.SetCurrentRowSelected(true);
  Select({2});
  ASSERT_TRUE(DS.Locate("N", 4, {}));
  List.SetCurrentRowSelected(false);
  List.SetCurrentRowSelected(false);
  EXPECT_FALSE(List.CurrentRowSelected());
  EXPECT_EQ(List.ListChanges, 0);
  List.EndUpdate();
  EXPECT_EQ(List.ListChanges, 0);  // only the outermost bracket tells
  List.EndUpdate();
  EXPECT_EQ(List.ListChanges, 1);
  EXPECT_EQ(Selected(), std::vector<Integer>{2});
}

TEST_F(BMListTest, ClearInvalidatesOnlyAFilledList) {
  List.Clear();
  EXPECT_EQ(List.Invalidates, 0);
  Select({1, 3});
  List.Clear();
  EXPECT_EQ(List.Count(), 0);
  EXPECT_EQ(List.Invalidates, 1);
}

TEST_F(BMListTest, SelectAllKeepsTheCurrentRecordAndTellsOnce) {
  ASSERT_TRUE(DS.Locate("N", 5, {}));
  List.ListChanges = 0;
  List.SelectAll();
  EXPECT_EQ(Selected(), (std::vector<Integer>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(List.ListChanges, 1);
  EXPECT_FALSE(DS.ControlsDisabled());
  List.Clear();
  ASSERT_TRUE(DS.Locate("N", 5, {}));
  List.SelectAll();
  EXPECT_EQ(DS.FieldByName("N")->AsInteger(), 5);
}

TEST_F(BMListTest, AFailingSelectAllPutsThePositionControlsAndBracketBack) {
  ASSERT_TRUE(DS.Locate("N", 6, {}));
  Integer Scrolls = 0;
  DS.SetAfterScroll([&](TDataSet*) {
    if (++Scrolls == 3) throw Exception("walk failed");
  });
  ExpectRaises<Exception>([&] { List.SelectAll(); }, "walk failed");
  DS.SetAfterScroll(nullptr);
  EXPECT_FALSE(DS.ControlsDisabled());
  EXPECT_FALSE(List.Updating());
  EXPECT_EQ(DS.FieldByName("N")->AsInteger(), 6);
  EXPECT_EQ(Selected(), (std::vector<Integer>{1, 2}));
}

TEST_F(BMListTest, SelectAllWithoutAnActiveLinkDoesNothing) {
  List.LinkActive(false);
  List.SelectAll();
  EXPECT_EQ(List.Count(), 0);
  ExpectRaises<Exception>([&] { List.CurrentRow(); }, SDataSetClosed);
  EXPECT_FALSE(List.CurrentRowSelected());  // an empty list asks nothing
}

TEST_F(BMListTest, DeleteRemovesExactlyTheSelectedRecords) {
  Select({2, 5, 7});
  List.Delete();
  EXPECT_EQ(List.Count(), 0);
  EXPECT_EQ(Numbers(), (std::vector<Integer>{1, 3, 4, 6, 8}));
  List.SelectAll();
  List.Delete();
  EXPECT_EQ(DS.RecordCount(), 0);
}

TEST_F(BMListTest, DeleteStopsAtARecordTheDataSetRefuses) {
  Select({1, 3, 6});
  DS.SetBeforeDelete([](TDataSet* D) {
    if (D->FieldByName("N")->AsInteger() == 3) throw EDatabaseError("Record 3 is kept");
  });
  ExpectRaises<EDatabaseError>([&] { List.Delete(); }, "Record 3 is kept");
  DS.SetBeforeDelete(nullptr);
  EXPECT_FALSE(DS.ControlsDisabled());
  EXPECT_EQ(Numbers(), (std::vector<Integer>{1, 2, 3, 4, 5, 7, 8}));
  EXPECT_EQ(Selected(), (std::vector<Integer>{1, 3}));
}

TEST_F(BMListTest, RefreshDropsTheBookmarksOfDeletedRecords) {
  Select({2, 4, 6});
  for (Integer N : {2, 6}) {
    ASSERT_TRUE(DS.Locate("N", N, {}));
    DS.Delete();
  }
  List.Invalidates = 0;
  EXPECT_TRUE(List.Refresh(true));
  EXPECT_EQ(List.Invalidates, 1);
  EXPECT_EQ(Selected(), std::vector<Integer>{4});
  EXPECT_FALSE(List.Refresh(true));
  EXPECT_EQ(List.Invalidates, 1);
}

}  // namespace
}  // namespace vx
