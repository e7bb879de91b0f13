// TDataSet over the reference data set: states, event order, failing
// events, bookmarks, Locate/Lookup and field values.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/db/tests/DataSetTestSupport.h"
#include "platform/db/FMTBcd.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/StringList.h"

namespace vx {
namespace {

using dbtest::Ids;
using dbtest::MakePeople;

// Records every event of a data set into one log.
struct EventLog {
  std::vector<std::string> Log;
  void Attach(TDataSet* DS) {
    // Makes one handler per event. It keeps the address of this log, so an EventLog must not be
    // copied or moved once attached. Name is kept as a pointer, which is fine for the string
    // literals passed below.
    auto On = [this](const char* Name) { return [this, Name](TDataSet*) { Log.push_back(Name); }; };
    DS->SetBeforeOpen(On("BeforeOpen"));
    DS->SetAfterOpen(On("AfterOpen"));
    DS->SetBeforeClose(On("BeforeClose"));
    DS->SetAfterClose(On("AfterClose"));
    DS->SetBeforeScroll(On("BeforeScroll"));
    DS->SetAfterScroll(On("AfterScroll"));
    DS->SetBeforeEdit(On("BeforeEdit"));
    DS->SetAfterEdit(On("AfterEdit"));
    DS->SetBeforeInsert(On("BeforeInsert"));
    DS->SetAfterInsert(On("AfterInsert"));
    DS->SetOnNewRecord(On("OnNewRecord"));
    DS->SetBeforePost(On("BeforePost"));
    DS->SetAfterPost(On("AfterPost"));
    DS->SetBeforeCancel(On("BeforeCancel"));
    DS->SetAfterCancel(On("AfterCancel"));
    DS->SetBeforeDelete(On("BeforeDelete"));
    DS->SetAfterDelete(On("AfterDelete"));
  }
  std::string Joined() const {
    std::string S;
    for (const auto& E : Log) S += (S.empty() ? "" : ",") + E;
    return S;
  }
};

// One row of the event table. Prepare may be null when the action starts from a closed data set.
// Events is the comma-separated log expected from the action alone.
struct EventCase {
  const char* Name;
  std::function<void(TDataSet*)> Prepare;  // runs before logging starts
  std::function<void(TDataSet*)> Action;
  const char* Events;
  TDataSetState StateAfter;
};

class DataSetEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(DataSetEvents, FireInTheClassLibrarysOrder) {
  const EventCase& C = GetParam();
  auto DS = MakePeople(5);
  EventLog L;
  if (C.Prepare) C.Prepare(DS.get());
  // Attached after Prepare, so opening the data set or entering edit mode for the setup leaves no
  // entries in the log.
  L.Attach(DS.get());
  C.Action(DS.get());
  EXPECT_EQ(L.Joined(), C.Events);
  EXPECT_EQ(DS->State(), C.StateAfter);
}

// Used both as an action under test and as the preparation of other cases.
auto Open = [](TDataSet* D) { D->Open(); };
auto OpenEdit = [](TDataSet* D) {
  D->Open();
  D->Edit();
};
auto OpenInsert = [](TDataSet* D) {
  D->Open();
  D->Insert();
};

// Insert and Append report BeforeInsert ahead of BeforeScroll, and OnNewRecord between the scroll
// events. Cancelling an insert scrolls, because the cursor leaves the dropped record; cancelling
// an edit does not. Posting scrolls in neither case. The last lambda turns Name into the test's
// name, so names must be unique and hold letters, digits or underscores alone.
INSTANTIATE_TEST_SUITE_P(
    All, DataSetEvents,
    ::testing::Values(
        EventCase{"Open", nullptr, Open, "BeforeOpen,AfterOpen,AfterScroll", dsBrowse},
        EventCase{"Close", Open, [](TDataSet* D) { D->Close(); }, "BeforeClose,AfterClose", dsInactive},
        EventCase{"Next", Open, [](TDataSet* D) { D->Next(); }, "BeforeScroll,AfterScroll", dsBrowse},
        EventCase{"Last", Open, [](TDataSet* D) { D->Last(); }, "BeforeScroll,AfterScroll", dsBrowse},
        EventCase{"Edit", Open, [](TDataSet* D) { D->Edit(); }, "BeforeEdit,AfterEdit", dsEdit},
        EventCase{"PostEdit", OpenEdit,
                  [](TDataSet* D) {
                    D->FieldByName("Name")->SetAsString("X");
                    D->Post();
                  },
                  "BeforePost,AfterPost", dsBrowse},
        EventCase{"CancelEdit", OpenEdit, [](TDataSet* D) { D->Cancel(); }, "BeforeCancel,AfterCancel", dsBrowse},
        EventCase{"Insert", Open, [](TDataSet* D) { D->Insert(); },
                  "BeforeInsert,BeforeScroll,OnNewRecord,AfterInsert,AfterScroll", dsInsert},
        EventCase{"Append", Open, [](TDataSet* D) { D->Append(); },
                  "BeforeInsert,BeforeScroll,OnNewRecord,AfterInsert,AfterScroll", dsInsert},
        EventCase{"CancelInsert", OpenInsert, [](TDataSet* D) { D->Cancel(); },
                  "BeforeCancel,BeforeScroll,AfterCancel,AfterScroll", dsBrowse},
        EventCase{"PostInsert", OpenInsert,
                  [](TDataSet* D) {
                    D->FieldByName("Id")->SetAsInteger(99);
                    D->Post();
                  },
                  "BeforePost,AfterPost", dsBrowse},
        EventCase{"Delete", Open, [](TDataSet* D) { D->Delete(); },
                  "BeforeDelete,BeforeScroll,AfterDelete,AfterScroll", dsBrowse},
        EventCase{"ScrollWhileEditingPostsFirst", OpenEdit,
                  [](TDataSet* D) {
                    // This change decides the outcome. With it Next posts the record before
                    // moving; in the case after this one nothing was changed, and Next cancels the
                    // edit instead.
                    D->FieldByName("Name")->SetAsString("Y");
                    D->Next();
                  },
                  "BeforePost,AfterPost,BeforeScroll,AfterScroll", dsBrowse},
        EventCase{"ScrollUnmodifiedEditCancels", OpenEdit, [](TDataSet* D) { D->Next(); },
                  "BeforeCancel,AfterCancel,BeforeScroll,AfterScroll", dsBrowse}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST(DataSet, NavigationAndPositions) {
  auto DS = MakePeople(5);
  DS->Open();
  EXPECT_TRUE(DS->Bof());
  EXPECT_EQ(DS->RecNo(), 1);
  EXPECT_EQ(DS->RecordCount(), 5);
  // MoveBy returns the distance really travelled: 10 is asked for, but from record 1 of 5 there
  // are 4 steps to the end. Running into the end also sets Eof, and moving back by 2 clears it.
  EXPECT_EQ(DS->MoveBy(10), 4);
  EXPECT_TRUE(DS->Eof());
  EXPECT_EQ(DS->RecNo(), 5);
  EXPECT_EQ(DS->MoveBy(-2), -2);
  EXPECT_FALSE(DS->Eof());
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), 3);
  DS->SetRecNo(2);
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), 2);
  DS->First();
  // Prior on the first record is no error; the cursor stays where it is.
  DS->Prior();
  EXPECT_TRUE(DS->Bof());
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), 1);
}

TEST(DataSet, EditPostCancelAndDeleteChangeTheStore) {
  auto DS = MakePeople(3);
  DS->Open();
  DS->Next();
  DS->Edit();
  DS->FieldByName("Name")->SetAsString("Changed");
  EXPECT_TRUE(DS->Modified());
  // While the record is edited, OldValue still gives the stored value next to the new one.
  EXPECT_EQ(DS->FieldByName("Name")->OldValue().AsString(), "Name2");
  DS->Post();
  EXPECT_EQ(DS->FieldByName("Name")->AsString(), "Changed");
  DS->Edit();
  DS->FieldByName("Name")->SetAsString("Dropped");
  DS->Cancel();
  EXPECT_EQ(DS->FieldByName("Name")->AsString(), "Changed");
  // Deletes record 2. The cursor then stands on the record that followed it, 3.
  DS->Delete();
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), 3);
  EXPECT_EQ(Ids(DS.get()), (std::vector<int>{1, 3}));
  // Insert places the new record in front of the current one, so 7 lands between 1 and 3. Append
  // further down puts 8 at the end.
  DS->Insert();
  DS->FieldByName("Id")->SetAsInteger(7);
  DS->Post();
  EXPECT_EQ(Ids(DS.get()), (std::vector<int>{1, 7, 3}));
  DS->Append();
  DS->FieldByName("Id")->SetAsInteger(8);
  DS->Post();
  EXPECT_EQ(Ids(DS.get()), (std::vector<int>{1, 7, 3, 8}));
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), 8);
}

TEST(DataSet, EmptyDataSetInsertsOnEdit) {
  auto DS = MakePeople(0);
  DS->Open();
  EXPECT_TRUE(DS->IsEmpty());
  EXPECT_TRUE(DS->Bof() && DS->Eof());
  // There is no record to edit, so Edit turns into an insert, and the post below adds the first
  // record.
  DS->Edit();
  EXPECT_EQ(DS->State(), dsInsert);
  DS->FieldByName("Id")->SetAsInteger(1);
  DS->Post();
  EXPECT_EQ(DS->RecordCount(), 1);
  EXPECT_THROW(MakePeople(0)->Delete(), EDatabaseError);
}

TEST(DataSet, FailingBeforePostLeavesRecordAndState) {
  auto DS = MakePeople(3);
  DS->Open();
  // Throws before anything is stored. The data set must stay in edit mode with the changed value
  // still in its buffer, so that the user can correct it or cancel; Cancel then brings back Name1.
  DS->SetBeforePost([](TDataSet*) { throw EDatabaseError("no"); });
  DS->Edit();
  DS->FieldByName("Name")->SetAsString("Edited");
  EXPECT_THROW(DS->Post(), EDatabaseError);
  EXPECT_EQ(DS->State(), dsEdit);
  EXPECT_EQ(DS->FieldByName("Name")->AsString(), "Edited");
  EXPECT_TRUE(DS->Modified());
  DS->Cancel();
  EXPECT_EQ(DS->FieldByName("Name")->AsString(), "Name1");
}

TEST(DataSet, FailingOnValidateKeepsTheOldValue) {
  auto DS = MakePeople(3);
  DS->Open();
  TField* Name = DS->FieldByName("Name");
  String Seen;
  // The validator runs while the value is being assigned, and the field already answers with the
  // proposed value. An exception from here undoes the assignment.
  Name->SetOnValidate([&](TField* F) {
    Seen = F->AsString();  // the proposed value
    if (F->AsString() == "bad") throw EDatabaseError("rejected");
  });
  DS->Edit();
  Name->SetAsString("good");
  EXPECT_EQ(Seen, "good");
  EXPECT_THROW(Name->SetAsString("bad"), EDatabaseError);
  EXPECT_EQ(Seen, "bad");
  // The value kept is the last one accepted in this edit, not the stored Name1.
  EXPECT_EQ(Name->AsString(), "good");
  EXPECT_EQ(DS->State(), dsEdit);
}

TEST(DataSet, RequiredFieldsAreCheckedOnPost) {
  auto DS = MakePeople(1);
  DS->Open();
  DS->FieldByName("Name")->SetRequired(true);
  DS->Append();
  // Name is left null. The check waits for Post, so moving through fields or leaving one empty
  // raises nothing earlier. After the failure the record is still being inserted and does not
  // count in RecordCount.
  DS->FieldByName("Id")->SetAsInteger(5);
  try {
    DS->Post();
    FAIL();
  } catch (EDatabaseError& E) {
    EXPECT_EQ(E.Message(), "Field 'Name' must have a value");
  }
  EXPECT_EQ(DS->State(), dsInsert);
  EXPECT_EQ(DS->RecordCount(), 1);
}

TEST(DataSet, PostErrorActions) {
  struct Case {
    TDataAction Action;
    bool Throws;
    int Attempts;  // BeforePost runs once: a retry repeats only the post itself
  };
  // daFail lets the original error through, daAbort replaces it with EAbort, and daRetry posts
  // again. The first two leave the data set in edit mode.
  for (Case C : {Case{daFail, true, 1}, Case{daAbort, true, 1}, Case{daRetry, false, 1}}) {
    auto DS = MakePeople(1);
    DS->Open();
    int Attempts = 0;
    DS->FieldByName("Name")->SetRequired(true);
    DS->SetOnPostError([&](TDataSet* D, EDatabaseError&, TDataAction& A) {
      A = C.Action;
      // A retry must remove the cause first, or the same post would fail again and the handler
      // would be called again.
      if (C.Action == daRetry) D->FieldByName("Name")->SetAsString("Fixed");
    });
    // Counts one call in all three cases, so BeforePost comes ahead of the required-field check
    // and is outside the part that a retry repeats.
    DS->SetBeforePost([&](TDataSet*) { ++Attempts; });
    DS->Edit();
    DS->FieldByName("Name")->Clear();
    if (C.Throws) {
      if (C.Action == daAbort)
        EXPECT_THROW(DS->Post(), EAbort);
      else
        EXPECT_THROW(DS->Post(), EDatabaseError);
      EXPECT_EQ(DS->State(), dsEdit);
    } else {
      DS->Post();
      EXPECT_EQ(DS->FieldByName("Name")->AsString(), "Fixed");
    }
    EXPECT_EQ(Attempts, C.Attempts);
  }
}

TEST(DataSet, ErrorsOfAClosedOrBrowsingDataSet) {
  auto DS = MakePeople(2);
  // A named data set puts its name in front of its messages, which is why the expected texts begin
  // with "People: ".
  DS->SetName("People");
  struct Case {
    const char* What;
    std::function<void()> Run;
    const char* Message;
  };
  const Case Closed[] = {
      {"Next", [&] { DS->Next(); }, "People: Cannot perform this operation on a closed dataset"},
      {"Edit", [&] { DS->Edit(); }, "People: Cannot perform this operation on a closed dataset"},
      {"Delete", [&] { DS->Delete(); }, "People: Cannot perform this operation on a closed dataset"},
  };
  for (const Case& C : Closed) {
    try {
      C.Run();
      // Reached when no exception came. ADD_FAILURE records the failure and goes on with the next
      // case, where FAIL would leave the test.
      ADD_FAILURE() << C.What;
    } catch (EDatabaseError& E) {
      EXPECT_EQ(E.Message(), C.Message) << C.What;
    }
  }
  DS->Open();
  // These run on the open data set in browse mode. Writing to a field is refused there just as
  // Post is, and the value checked after the loop is still 1.
  const Case Open[] = {
      {"Post", [&] { DS->Post(); }, "People: Dataset not in edit or insert mode"},
      {"SetValue", [&] { DS->FieldByName("Id")->SetAsInteger(3); }, "People: Dataset not in edit or insert mode"},
      {"FieldByName", [&] { DS->FieldByName("Nope"); }, "People: Field 'Nope' not found"},
      {"AddFieldDef", [&] { DS->FieldDefs()->Add("Id", ftInteger); }, "People: Duplicate field name 'Id'"},
  };
  for (const Case& C : Open) {
    try {
      C.Run();
      ADD_FAILURE() << C.What;
    } catch (EDatabaseError& E) {
      EXPECT_EQ(E.Message(), C.Message) << C.What;
    }
  }
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), 1);
  // Read-only is enforced when editing starts: Edit throws and the state stays at browse.
  DS->SetReadOnly(true);
  EXPECT_THROW(DS->Edit(), EDatabaseError);
  EXPECT_EQ(DS->State(), dsBrowse);
}

TEST(DataSet, BookmarksSurviveInsertsAndDeletesOfOtherRecords) {
  auto DS = MakePeople(10);
  DS->Open();
  DS->SetRecNo(5);
  // Marks the record with Id 5. The steps below delete and add records on both sides of it, and
  // the bookmark must follow the record itself.
  TBookmark B = DS->Bookmark();
  DS->First();
  DS->Delete();  // record 1
  DS->Last();
  DS->Insert();
  DS->FieldByName("Id")->SetAsInteger(100);
  DS->Post();
  DS->First();
  DS->Insert();
  DS->FieldByName("Id")->SetAsInteger(101);
  DS->Post();
  ASSERT_TRUE(DS->BookmarkValid(B));
  DS->GotoBookmark(B);
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), 5);
  TBookmark Other = DS->Bookmark();
  DS->First();
  // The comparison follows record order: -1 when the first bookmark lies before the second, 0 when
  // both mark the same record.
  EXPECT_EQ(DS->CompareBookmarks(DS->Bookmark(), Other), -1);
  EXPECT_EQ(DS->CompareBookmarks(Other, Other), 0);
  DS->GotoBookmark(B);
  // Removing the marked record makes the bookmark invalid. BookmarkValid reports that as false,
  // while GotoBookmark raises an error, so a caller that is unsure must ask first.
  DS->Delete();
  EXPECT_FALSE(DS->BookmarkValid(B));
  try {
    DS->GotoBookmark(B);
    FAIL();
  } catch (EDatabaseError& E) {
    EXPECT_EQ(E.Message(), "Bookmark not found");
  }
}

TEST(DataSet, LocateWithOneAndSeveralKeys) {
  auto DS = MakePeople(20);
  DS->Open();
  struct Case {
    const char* Keys;
    Variant Values;
    TLocateOptions Options;
    int ExpectedId;  // 0: not found
  };
  // Several keys take an array with one value per name, in the same order. With loPartialKey the
  // given text must be the start of the field's value: "Name1" is found, but "Name15x" does not
  // match Name15. Of several matches the first in record order wins, so "Name1" stops at 1 and not
  // at 10.
  const Case Cases[] = {
      {"Id", Variant(7), {}, 7},
      {"Id", Variant(77), {}, 0},
      {"Name", Variant("name12"), {}, 0},
      {"Name", Variant("name12"), {loCaseInsensitive}, 12},
      {"Name", Variant("Name1"), {}, 1},
      {"Name", Variant("Name1"), {loPartialKey}, 1},
      {"Name", Variant("NAME2"), {loPartialKey, loCaseInsensitive}, 2},
      {"Name", Variant("Name15x"), {loPartialKey}, 0},
      {"Id;Active", VarArrayOf({Variant(8), Variant(true)}), {}, 8},
      {"Id;Active", VarArrayOf({Variant(9), Variant(true)}), {}, 0},
      {"Active;Name", VarArrayOf({Variant(false), Variant("name1")}), {loCaseInsensitive, loPartialKey}, 1},
      {"Price", Variant(25.0), {}, 10},
  };
  for (const Case& C : Cases) {
    // Each search starts from record 3. Matches on 1 and 2 show that the search also covers
    // records before the cursor, and a failed search must leave the cursor on 3.
    DS->SetRecNo(3);
    bool Found = DS->Locate(C.Keys, C.Values, C.Options);
    EXPECT_EQ(Found, C.ExpectedId != 0) << C.Keys << " " << VarToStr(VarIsArray(C.Values) ? C.Values.GetElement({0}) : C.Values);
    EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), C.ExpectedId ? C.ExpectedId : 3) << C.Keys;
  }
  // An unknown field name is an error, not a search without result.
  EXPECT_THROW(DS->Locate("Nope", Variant(1), {}), EDatabaseError);
}

TEST(DataSet, LookupDoesNotMove) {
  auto DS = MakePeople(20);
  DS->Open();
  DS->SetRecNo(4);
  EXPECT_EQ(DS->Lookup("Id", Variant(9), "Name").AsString(), "Name9");
  // Two result names give an array in the order they were asked for; a single name gives the plain
  // value. A key that is not found gives Null.
  Variant Two = DS->Lookup("Id;Active", VarArrayOf({Variant(10), Variant(true)}), "Name;Price");
  ASSERT_TRUE(VarIsArray(Two));
  EXPECT_EQ(Two.GetElement({0}).AsString(), "Name10");
  EXPECT_DOUBLE_EQ(Two.GetElement({1}).AsDouble(), 25.0);
  EXPECT_TRUE(VarIsNull(DS->Lookup("Id", Variant(99), "Name")));
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), 4);
  EXPECT_EQ(DS->RecNo(), 4);
}

TEST(DataSet, FieldValuesWithSeveralNames) {
  auto DS = MakePeople(3);
  DS->Open();
  Variant V = DS->FieldValues("Id;Name");
  ASSERT_TRUE(VarIsArray(V));
  EXPECT_EQ(V.GetElement({0}).AsInteger(), 1);
  EXPECT_EQ(V.GetElement({1}).AsString(), "Name1");
  DS->Edit();
  DS->SetFieldValues("Id;Name", VarArrayOf({Variant(42), Variant("Zed")}));
  DS->Post();
  EXPECT_EQ(DS->FieldValues("Name").AsString(), "Zed");
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), 42);
  DS->Edit();
  // Two names need an array of values; a single value is refused.
  EXPECT_THROW(DS->SetFieldValues("Id;Name", Variant(1)), EDatabaseError);
  TStringList L;
  DS->GetFieldNames(&L);
  EXPECT_EQ(L.Count(), 5);
  EXPECT_EQ(L.Strings(4), "Born");
  std::vector<TField*> List;
  // The blank after the semicolon is ignored, and the list follows the order of the names given,
  // not that of the definitions.
  DS->GetFieldList(List, "Price; Id");
  ASSERT_EQ(List.size(), 2u);
  EXPECT_EQ(List[1]->FieldName(), "Id");
}

TEST(DataSet, DisableControlsHoldsBackNotifications) {
  auto DS = MakePeople(5);
  TDataSource Src(nullptr);
  Src.SetDataSet(DS.get());
  int Changes = 0;
  Src.SetOnDataChange([&](TObject*, TField*) { ++Changes; });
  DS->Open();
  // Opening has already notified the source, so the count starts afresh here.
  Changes = 0;
  DS->DisableControls();
  EXPECT_TRUE(DS->ControlsDisabled());
  DS->Next();
  DS->Next();
  EXPECT_EQ(Changes, 0);
  // The two moves made in between are reported as one change. Each DisableControls needs its
  // EnableControls, or the links would stay silent.
  DS->EnableControls();
  EXPECT_EQ(Changes, 1);
  EXPECT_FALSE(DS->ControlsDisabled());
}

TEST(DataSet, FindFirstAndNextUseTheFilterEvenWhenNotFiltered) {
  auto DS = MakePeople(10);
  // Accepts 3, 6 and 9 of the ten records. Filtered stays off, so RecordCount and plain moves
  // still see all ten, and the Find methods alone apply the handler.
  DS->SetOnFilterRecord([](TDataSet* D, bool& Accept) { Accept = D->FieldByName("Id")->AsInteger() % 3 == 0; });
  DS->Open();
  EXPECT_EQ(DS->RecordCount(), 10);
  ASSERT_TRUE(DS->FindFirst());
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), 3);
  ASSERT_TRUE(DS->FindNext());
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), 6);
  ASSERT_TRUE(DS->FindLast());
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), 9);
  // No match follows 9. The call returns false and the cursor stays on the last match.
  EXPECT_FALSE(DS->FindNext());
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), 9);
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

TEST(DataSet, RefreshShowsRecordsAddedBehindTheCursor) {
  auto DS = dbtest::MakePeople(2);
  std::vector<std::string> Log;
  DS->SetBeforeRefresh([&](TDataSet*) { Log.push_back("BeforeRefresh"); });
  DS->SetAfterRefresh([&](TDataSet*) { Log.push_back("AfterRefresh"); });
  DS->Open();
  DS->Next();
  // Adds to the underlying records directly, without Insert or Post on the open data set. Refresh
  // picks the record up and keeps the cursor on record 2.
  DS->AddRecordValues({Variant(3), Variant("Three")});
  DS->Refresh();
  EXPECT_EQ(Log, (std::vector<std::string>{"BeforeRefresh", "AfterRefresh"}));
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), 2);
  EXPECT_EQ(DS->RecordCount(), 3);
  DS->Edit();
  DS->FieldByName("Name")->SetAsString("Edited");
  DS->Refresh();  // posts first
  EXPECT_EQ(DS->State(), dsBrowse);
  EXPECT_EQ(DS->FieldByName("Name")->AsString(), "Edited");
}

TEST(DataSet, BlockReadSilencesTheLinks) {
  auto DS = dbtest::MakePeople(20);
  TDataSource Src(nullptr);
  Src.SetDataSet(DS.get());
  int Changes = 0;
  Src.SetOnDataChange([&](TObject*, TField*) { ++Changes; });
  DS->Open();
  Changes = 0;
  // A size above zero switches to block reading: records can still be walked and read, but the
  // links hear nothing.
  DS->SetBlockReadSize(10);
  EXPECT_EQ(DS->State(), dsBlockRead);
  int Sum = 0;
  while (!DS->Eof()) {
    Sum += DS->FieldByName("Id")->AsInteger();
    DS->Next();
  }
  // 1 + 2 + ... + 20 = 20 * 21 / 2 = 210, so no record was skipped or read twice.
  EXPECT_EQ(Sum, 210);
  EXPECT_EQ(Changes, 0);
  // Zero ends block reading and returns to browse. The links are notified now, since they missed
  // the moves.
  DS->SetBlockReadSize(0);
  EXPECT_EQ(DS->State(), dsBrowse);
  EXPECT_GT(Changes, 0);
}

TEST(DataSet, IsLinkedToFollowsTheMasters) {
  auto A = dbtest::MakePeople(1);
  auto B = dbtest::MakePeople(1);
  auto C = dbtest::MakePeople(1);
  TDataSource SrcA(nullptr), SrcB(nullptr), SrcC(nullptr);
  SrcA.SetDataSet(A.get());
  SrcB.SetDataSet(B.get());
  SrcC.SetDataSet(C.get());
  // Builds a chain in which C follows B and B follows A. IsLinkedTo climbs from detail to master
  // over several levels, so C is linked to A's source, but A is not linked to C's.
  B->SetMasterSource(&SrcA);
  C->SetMasterSource(&SrcB);
  EXPECT_TRUE(C->IsLinkedTo(&SrcA));
  EXPECT_TRUE(C->IsLinkedTo(&SrcB));
  EXPECT_FALSE(A->IsLinkedTo(&SrcC));
  EXPECT_TRUE(SrcC.IsLinkedTo(A.get()));
  EXPECT_THROW(SrcA.SetDataSet(C.get()), EDatabaseError);  // A's source would show its own detail
  EXPECT_EQ(SrcA.DataSet(), A.get());
}

TEST(FieldNamesTest, ExtractFieldNameWalksTheList) {
  const String Names = " Id ; Name;;Born ";
  std::vector<String> Got;
  // Positions count from 1, and each call moves Pos behind the separator it stopped at. Here Pos
  // goes 1, 6, 12, 13 and ends at 18, one past the 17 characters.
  Integer Pos = 1;
  while (Pos <= Integer(Names.size())) Got.push_back(ExtractFieldName(Names, Pos));
  EXPECT_EQ(Got, (std::vector<String>{"Id", "Name", "", "Born"}));
  EXPECT_EQ(Pos, Integer(Names.size()) + 1);
  EXPECT_EQ(ExtractFieldName(Names, Pos), "");  // past the end stays there
  // Unlike the loop above, splitting drops the empty name between the two semicolons.
  EXPECT_EQ(SplitFieldNames(Names), (std::vector<String>{"Id", "Name", "Born"}));
}

// A data set that fills new records itself.
class TDefaultingDataSet : public TRefDataSet {
 public:
  using TRefDataSet::TRefDataSet;
  int Calls = 0;

 protected:
  void DoOnNewRecord() override {
    ++Calls;
    // Filled in before the inherited call, because that call fires OnNewRecord and its handler
    // should already see the default.
    FieldByName("Name")->SetAsString("new");
    TRefDataSet::DoOnNewRecord();
  }
};

TEST(DataSetTest, DoOnNewRecordRunsBeforeOnNewRecord) {
  TDefaultingDataSet DS(nullptr);
  DS.FieldDefs()->Add("Id", ftInteger);
  DS.FieldDefs()->Add("Name", ftString, 10);
  String Seen;
  DS.SetOnNewRecord([&](TDataSet* D) { Seen = D->FieldByName("Name")->AsString(); });
  DS.Open();
  DS.Append();
  EXPECT_EQ(DS.Calls, 1);
  EXPECT_EQ(Seen, "new");
  // Values set while the record is being created do not count as changes by the user.
  EXPECT_FALSE(DS.Modified());
}

// The same value in two forms: Plain as the program handles it, Native as the field's data type
// stores it.
struct TConvertCase {
  TFieldType Type;
  Variant Plain;
  Variant Native;
};

TEST(DataSetTest, DataConvertBetweenPlainAndNativeForms) {
  auto DS = MakePeople(0);
  // A date becomes a count of days, a time the milliseconds of its day, so 0.5 gives half of
  // MSecsPerDay. A date with time becomes milliseconds as well: -1.25 names day -1 and a time of
  // 0.25, so the quarter day is added to DateDelta - 1, not taken away.
  const TConvertCase Cases[] = {
      {ftDate, VarFromDateTime(1.0), Variant(DateDelta + 1)},
      {ftTime, VarFromDateTime(0.5), Variant(MSecsPerDay / 2)},
      // A negative date counts its time forwards from the day it names.
      {ftDateTime, VarFromDateTime(-1.25), Variant((DateDelta - 1.0 + 0.25) * MSecsPerDay)},
      {ftBCD, Variant(Currency::FromDouble(12.5)), VarFMTBcdCreate(StrToBcd("12.5"))},
      {ftInteger, Variant(7), Variant(7)},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(FieldTypeName(C.Type));
    // Created without an owner, so the unique_ptr has to free the field.
    std::unique_ptr<TField> F(static_cast<TField*>(DefaultFieldClass(C.Type)->Create(nullptr)));
    Variant Native, Back;
    // The last argument gives the direction: true converts to the native form, false back to the
    // plain one. Both ways are checked, and Null must stay Null.
    DS->DataConvert(F.get(), C.Plain, Native, true);
    EXPECT_EQ(VarCompareValue(Native, C.Native), vrEqual) << VarToStr(Native);
    DS->DataConvert(F.get(), Native, Back, false);
    EXPECT_EQ(VarCompareValue(Back, C.Plain), vrEqual) << VarToStr(Back);
    DS->DataConvert(F.get(), Null(), Back, true);
    EXPECT_TRUE(VarIsNull(Back));
  }
  TBCDField Narrow(nullptr);
  Narrow.SetSize(1);
  Variant Native;
  // 1.25 lies exactly between 1.2 and 1.3. The tie is rounded up; rounding to the even digit would
  // give 1.2.
  DS->DataConvert(&Narrow, Variant(Currency::FromDouble(1.25)), Native, true);
  EXPECT_EQ(BcdToStr(VarToBcd(Native)), "1.3");  // the field's scale, rounded
}

}  // namespace
}  // namespace vx
