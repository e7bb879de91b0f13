// What the in-memory table offers the grids: the IMemTableVx contract,
// instant reading with the inserted row, view events for receivers, range
// aggregation and aggregate fields.

#include <gtest/gtest.h>

#include "memtable/MemTableVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/RefDataSet.h"

namespace vx {
namespace {

// A table with Id (integer), Name (string), Born (date) and Qty (integer).
struct TGridTable : ::testing::Test {
  // Has no owner component; the fixture holds it. Objects local to a test body, such as receivers
  // and the owner of a field, are therefore destroyed before the table.
  std::unique_ptr<TMemTableVx> T = std::make_unique<TMemTableVx>(nullptr);

  // Builds the structure directly in the table's data instead of through field definitions. The
  // order of creation matters, since AppendRecord fills the values by position.
  void SetUp() override {
    TMTDataStructVx* S = T->MemTableData()->DataStruct();
    auto* Id = S->CreateField<TMTNumericDataFieldVx>();
    Id->SetFieldName("Id");
    Id->SetNumericDataType(fdtIntegerVx);
    auto* Name = S->CreateField<TMTStringDataFieldVx>();
    Name->SetFieldName("Name");
    Name->SetSize(20);
    auto* Born = S->CreateField<TMTDateTimeDataFieldVx>();
    Born->SetFieldName("Born");
    auto* Qty = S->CreateField<TMTNumericDataFieldVx>();
    Qty->SetFieldName("Qty");
    Qty->SetNumericDataType(fdtIntegerVx);
  }
  void Fill(Integer Count) {
    if (!T->Active()) T->Open();
    for (Integer I = 1; I <= Count; ++I)
      T->AppendRecord({I, "N" + std::to_string(I), VarFromDateTime(40000.0 + I), I * 10});
    T->First();
  }
  // Reads through the field, so between InstantReadEnter and InstantReadLeave it gives the Id of
  // the row being read, not that of the cursor's record.
  Integer Id() const { return T->FieldByName("Id")->AsInteger(); }
  // Asks through the base class, the way a grid that knows nothing but a TDataSet would.
  IMemTableVx* Intf() const { return Supports<IMemTableVx>(static_cast<TDataSet*>(T.get())); }
};

// A grid stand-in that records the view events it is told of.
class TReceiver : public TComponent, public IMTEventReceiverVx {
 public:
  // Log may be shared by several receivers, which shows the order they are called in; with no log
  // only Events is kept.
  explicit TReceiver(std::vector<String>* ALog = nullptr, const char* AName = "") : TComponent(nullptr), Log(ALog), Tag(AName) {}
  void MTViewDataEvent(Integer RowNum, TMTViewEventTypeVx Event, Integer OldRowNum) override {
    // Indexed by the event's numeric value, so the words have to stay in the order of the
    // enumeration. An entry reads as word, row and old row, for example "moved 2 0" for a record
    // that went from row 0 to row 2; -1 stands where there is no row to tell.
    static const char* Names[] = {"inserted", "changed", "deleted", "moved", "view"};
    Events.push_back(String(Names[Event]) + " " + std::to_string(RowNum) + " " + std::to_string(OldRowNum));
    if (Log) Log->push_back(Tag);
  }
  std::vector<String> Events;
  std::vector<String>* Log;
  String Tag;
};

TEST_F(TGridTable, TheContractIsObtainedByAskingTheDataSet) {
  IMemTableVx* M = Intf();
  ASSERT_NE(M, nullptr);
  T->Open();
  EXPECT_EQ(M->InstantReadRowCount(), 0);
  EXPECT_EQ(M->GetInstantReadCurRowNum(), 0);
  T->Insert();
  // The record being inserted counts as a row although nothing is stored yet.
  EXPECT_EQ(M->InstantReadRowCount(), 1);
  T->Cancel();
  Fill(3);
  EXPECT_TRUE(Supports(static_cast<TDataSet*>(T.get()), IMemTableVx::IID));
  TRefDataSet Other(nullptr);
  EXPECT_EQ(Supports<IMemTableVx>(static_cast<TDataSet*>(&Other)), nullptr);
  EXPECT_FALSE(Supports(static_cast<TDataSet*>(&Other), IMemTableVx::IID));
  EXPECT_TRUE(M->IsInOperatorSupported());
  EXPECT_EQ(M->GetLikeWildcardForOneCharacter(), "_");
  EXPECT_EQ(M->GetLikeWildcardForSeveralCharacters(), "%");
  EXPECT_FALSE(M->MemTableIsTreeList());
  EXPECT_FALSE(M->GetTreeNodeExpanded(0));
  EXPECT_EQ(M->InstantReadRowCount(), 3);
  T->SetRecNo(2);
  // RecNo counts from 1 and grid rows from 0, so record 2 is row 1.
  EXPECT_EQ(M->GetInstantReadCurRowNum(), 1);
  EXPECT_EQ(M->InstantReadIndexOfBookmark(T->GetBookmark()), 1);
  EXPECT_TRUE(M->BookmarkInVisibleView(T->GetBookmark()));
  EXPECT_EQ(M->GetRecObject(), T->Rec());
  // An extra filter through the contract's opaque handle.
  TObject* Item = M->ApplyExtraFilter("Id <> 2", nullptr);
  EXPECT_EQ(T->RecordCount(), 2);
  EXPECT_TRUE(M->ResetExtraFilter(Item, "Id > 1", nullptr));
  EXPECT_EQ(T->RecordCount(), 2);
  EXPECT_TRUE(M->RevokeExtraFilter(Item));
  EXPECT_EQ(T->RecordCount(), 3);
}

TEST_F(TGridTable, InstantReadShowsAnyRowWithoutMovingTheCursor) {
  Fill(10);
  T->SetRecNo(7);
  Integer Scrolls = 0;
  T->SetAfterScroll([&](TDataSet*) { ++Scrolls; });
  // The calls nest: row 3 is entered, then row 0 on top of it, and each Leave returns to the row
  // entered before. The second Leave reaches the cursor's record 7 again, and a third has nothing
  // to return to and raises.
  T->InstantReadEnter(3);
  EXPECT_EQ(Id(), 4);
  EXPECT_EQ(T->RecNo(), 4);  // RecNo reads the row being read
  EXPECT_EQ(T->InstantReadViewRow(), 3);
  T->InstantReadEnter(0);
  EXPECT_EQ(Id(), 1);
  T->InstantReadLeave();
  EXPECT_EQ(Id(), 4);
  T->InstantReadLeave();
  EXPECT_EQ(Id(), 7);
  EXPECT_EQ(T->RecNo(), 7);
  // No AfterScroll came, so for the data set's users the cursor never moved.
  EXPECT_EQ(Scrolls, 0);
  try {
    T->InstantReadLeave();
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "TCustomMemTableVx not in instant read mode.");
  }
}

TEST_F(TGridTable, ARowOutsideTheViewReadsAsAnEmptyRecord) {
  Fill(3);
  // One row before the first, one just past the last of three, and one far beyond. None of them
  // raises; the fields read Null and there is no stored record behind them.
  for (Integer Row : {-1, 3, 100}) {
    T->InstantReadEnter(Row);
    EXPECT_TRUE(T->FieldByName("Id")->IsNull()) << Row;
    EXPECT_EQ(T->GetRec(), nullptr);
    T->InstantReadLeave();
  }
  EXPECT_EQ(Id(), 1);
}

TEST_F(TGridTable, TheInsertedRowIsARowOfItsOwn) {
  Fill(5);
  T->SetRecNo(3);  // grid row 2
  // The new record takes grid row 2, and the record with Id 3 moves down to row 3. Rows above it
  // keep their numbers.
  T->Insert();
  T->FieldByName("Id")->SetAsInteger(99);
  EXPECT_EQ(T->InstantReadRowCount(), 6);
  EXPECT_EQ(T->GetInstantReadCurRowNum(), 2);
  struct {
    Integer Row;
    Integer Id;
    Integer ViewRow;
  } Cases[] = {{1, 2, 1}, {2, 99, 2}, {3, 3, 3}, {5, 5, 5}};
  for (const auto& C : Cases) {
    T->InstantReadEnter(C.Row);
    EXPECT_EQ(Id(), C.Id) << C.Row;
    EXPECT_EQ(T->InstantReadViewRow(), C.ViewRow) << C.Row;
    T->InstantReadLeave();
  }
  EXPECT_EQ(T->ViewRecordIndexToViewRowNum(1), 1);
  // The third record of the view has index 2 but is drawn at row 3 while the inserted row stands
  // before it. Cancel removes the shift.
  EXPECT_EQ(T->ViewRecordIndexToViewRowNum(2), 3);
  T->Cancel();
  EXPECT_EQ(T->InstantReadRowCount(), 5);
  EXPECT_EQ(T->ViewRecordIndexToViewRowNum(2), 2);
}

TEST_F(TGridTable, LookupReadsViewRowsWhileARecordIsInserted) {
  Fill(3);
  // Three stored records now take grid rows 1 to 3. A lookup that walked rows 0 to 2 of the grid
  // would stop at N2 and miss N3.
  T->Insert();  // shown at grid row 0
  EXPECT_EQ(VarToStr(T->Lookup("Id", 1, "Name")), "N1");
  EXPECT_EQ(VarToStr(T->Lookup("Id", 3, "Name")), "N3");
  T->Cancel();
}

TEST_F(TGridTable, ExtraFiltersAreCopiedWhenAssigned) {
  Fill(4);
  TMemTableVx Other(nullptr);
  TMemTableFilterItemVx* Item = Other.ExtraFilters()->Add();
  Item->SetFilter("Id > 2");
  Item->SetActive(true);
  T->SetExtraFilters(Other.ExtraFilters());
  EXPECT_EQ(T->ExtraFilters()->Count(), 1);
  // The table holds an item of its own, so it does not depend on the life of Other, which ends
  // with this test body, before the table.
  EXPECT_NE(T->ExtraFilters()->Items(0), Item);
  EXPECT_EQ(T->RecordCount(), 2);
  // Emptying the list before copying from it would lose the filter here.
  T->SetExtraFilters(T->ExtraFilters());  // itself: nothing changes
  EXPECT_EQ(T->RecordCount(), 2);
}

TEST_F(TGridTable, TheRowBeingEditedShowsTheEdit) {
  Fill(3);
  T->SetRecNo(2);
  T->Edit();
  T->FieldByName("Name")->SetAsString("edited");
  // Row 1 is the record under edit, so reading it gives the value that is not yet posted; row 0
  // still comes from storage.
  T->InstantReadEnter(1);
  EXPECT_EQ(T->FieldByName("Name")->AsString(), "edited");
  T->InstantReadLeave();
  T->InstantReadEnter(0);
  EXPECT_EQ(T->FieldByName("Name")->AsString(), "N1");
  T->InstantReadLeave();
  T->Cancel();
}

TEST_F(TGridTable, ReceiversAreToldOfEveryViewChange) {
  TReceiver R;
  T->RegisterEventReceiver(&R);
  // A second registration of the same receiver adds nothing, otherwise each event would arrive
  // twice.
  T->RegisterEventReceiver(&R);
  EXPECT_EQ(T->EventReceiverCount(), 1);
  Fill(3);
  ASSERT_FALSE(R.Events.empty());
  EXPECT_EQ(R.Events.front(), "view -1 -1");  // opening
  R.Events.clear();
  T->SetRecNo(2);
  T->Edit();
  T->FieldByName("Qty")->SetAsInteger(5);
  T->Post();
  // Moving the cursor, editing and setting a value raise no view events; posting raises exactly
  // one.
  EXPECT_EQ(R.Events, (std::vector<String>{"changed 1 -1"}));
  R.Events.clear();
  T->Delete();
  EXPECT_EQ(R.Events, (std::vector<String>{"deleted 1 -1"}));
  T->UnregisterEventReceiver(&R);
  R.Events.clear();
  T->Last();
  T->Edit();
  T->FieldByName("Qty")->SetAsInteger(6);
  T->Post();
  EXPECT_TRUE(R.Events.empty());
}

TEST_F(TGridTable, ChangesWhileControlsAreDisabledArriveAsOne) {
  Fill(10);
  TReceiver R;
  T->RegisterEventReceiver(&R);
  // From here the events are held back. Ten posted changes are folded into a single one about the
  // whole view when the controls come back.
  T->DisableControls();
  for (Integer I = 1; I <= 10; ++I) {
    T->SetRecNo(I);
    T->Edit();
    T->FieldByName("Qty")->SetAsInteger(I);
    T->Post();
  }
  EXPECT_TRUE(R.Events.empty());
  T->EnableControls();
  EXPECT_EQ(R.Events, (std::vector<String>{"view -1 -1"}));
  // One change is kept as it was.
  R.Events.clear();
  T->MTDisableControls();
  T->SetRecNo(4);
  T->Edit();
  T->FieldByName("Qty")->SetAsInteger(40);
  T->Post();
  T->EnableControls();
  // With one change in the meantime, its own event is delivered: record 4 is row 3.
  EXPECT_EQ(R.Events, (std::vector<String>{"changed 3 -1"}));
  // MTEnableControls reports a complete change.
  R.Events.clear();
  T->MTDisableControls();
  // Nothing was changed here, and the event about the whole view still comes because it was asked
  // for.
  T->MTEnableControls(true);
  EXPECT_EQ(R.Events, (std::vector<String>{"view -1 -1"}));
}

TEST_F(TGridTable, InsertingShowsARowThatGoesAwayOnCancel) {
  Fill(5);
  TReceiver R;
  T->RegisterEventReceiver(&R);
  T->SetRecNo(3);
  T->Insert();
  EXPECT_EQ(R.Events, (std::vector<String>{"inserted 2 -1"}));
  R.Events.clear();
  T->Cancel();
  EXPECT_EQ(R.Events, (std::vector<String>{"deleted 2 -1"}));
  // A posted record comes back through the view's own insertion.
  R.Events.clear();
  T->Insert();
  T->FieldByName("Id")->SetAsInteger(50);
  T->Post();
  // Insert shows the pending row at 2. On posting, the stored record enters the view at row 3,
  // behind the pending row, which then goes away and lets it move up to row 2. Just the first two
  // events and the last are pinned down; others may stand between them.
  ASSERT_GE(R.Events.size(), 3u);
  EXPECT_EQ(R.Events[0], "inserted 2 -1");
  EXPECT_EQ(R.Events[1], "inserted 3 -1");
  EXPECT_EQ(R.Events.back(), "deleted 2 -1");
  EXPECT_EQ(T->InstantReadRowCount(), 6);
}

TEST_F(TGridTable, ARecordThatMovesInASortedViewIsReportedAsMoved) {
  Fill(3);
  T->SetSortOrder("Qty");
  TReceiver R;
  T->RegisterEventReceiver(&R);
  T->First();
  T->Edit();
  // The sorted quantities are 10, 20, 30. With 100 the first record goes to the end, so the move
  // from row 0 to row 2 is told first and the change is then reported at the new row. The cursor
  // follows the record.
  T->FieldByName("Qty")->SetAsInteger(100);
  T->Post();
  EXPECT_EQ(R.Events, (std::vector<String>{"moved 2 0", "changed 2 -1"}));
  EXPECT_EQ(Id(), 1);
  EXPECT_EQ(T->RecNo(), 3);
}

TEST_F(TGridTable, ReceiversInRegistrationOrderAndFreedOnesLeave) {
  std::vector<String> Log;
  auto A = std::make_unique<TReceiver>(&Log, "a");
  TReceiver B(&Log, "b");
  T->RegisterEventReceiver(A.get());
  T->RegisterEventReceiver(&B);
  Fill(2);
  // Filling also sends events; they are dropped so that the log holds one post alone.
  Log.clear();
  T->Edit();
  T->FieldByName("Qty")->SetAsInteger(1);
  T->Post();
  EXPECT_EQ(Log, (std::vector<String>{"a", "b"}));
  // The receiver is destroyed without having unregistered. The table must have dropped it, or the
  // next post would call a dead object.
  A.reset();
  EXPECT_EQ(T->EventReceiverCount(), 1);
  Log.clear();
  T->Edit();
  T->FieldByName("Qty")->SetAsInteger(2);
  T->Post();
  EXPECT_EQ(Log, (std::vector<String>{"b"}));
}

TEST_F(TGridTable, TheCurrentStoredRecord) {
  // On a closed table there is no current record to give, and that is an error and not a null
  // result.
  EXPECT_THROW(T->GetRec(), EDatabaseError);
  EXPECT_THROW(T->GetRecView(), EDatabaseError);
  Fill(4);
  T->SetRecNo(2);
  TMemoryRecordVx* Second = T->GetRec();
  ASSERT_NE(Second, nullptr);
  EXPECT_EQ(T->GetRecView()->Rec(), Second);
  T->Last();
  EXPECT_TRUE(T->SetToRec(Second));
  EXPECT_EQ(Id(), 2);
  T->SetFilter("Id <> 2");
  T->SetFiltered(true);
  T->Last();
  // The filter hides the record, so it can't be made current; the call says so and leaves the
  // cursor on the last one.
  EXPECT_FALSE(T->SetToRec(Second));
  EXPECT_EQ(Id(), 4);
}

// ---------------------------------------------------------------------------
// Range aggregation

struct TAggrCase {
  // Expected results are kept as text, with "null" for a Null. A count that was not asked for is
  // 0.
  const char* Field;
  TAggrFunctionsVx Funcs;
  const char* Sum;
  Integer Count;
  const char* Avg;
  const char* Min;
  const char* Max;
};

// Gives Null a text of its own, so that it can't be mistaken for an empty string.
String Shown(const Variant& V) { return VarIsNull(V) ? String("null") : VarToStr(V); }

TEST_F(TGridTable, RangeAggregationOverStoredValues) {
  T->Open();
  T->AppendRecord({1, "b", VarFromDateTime(2.0), 1});
  // Null in all fields but Id: it counts as a record but adds nothing to the sum, count or average
  // of a field.
  T->AppendRecord({2, Null(), Null(), Null()});
  T->AppendRecord({3, "a", VarFromDateTime(5.0), 3});
  const TAggrFunctionsVx All{agfSumVx, agfCountVx, agfAvg, agfMin, agfMax};
  // The table of cases keeps pointers into these two strings, so they have to outlive it.
  const String Earliest = VarToStr(VarFromDateTime(2.0)), Latest = VarToStr(VarFromDateTime(5.0));
  const TAggrCase Cases[] = {
      {"Qty", All, "4", 2, "2", "1", "3"},
      {"Born", All, "null", 2, "null", Earliest.c_str(), Latest.c_str()},
      {"Name", All, "null", 2, "null", "null", "null"},
      {"", {agfCountVx}, "null", 3, "null", "null", "null"},
      {"Missing", All, "null", 0, "null", "null", "null"},
      {"Qty", {agfSumVx}, "4", 0, "null", "null", "null"},
  };
  for (const TAggrCase& C : Cases) {
    TAggrResultArr R;
    // Two empty bookmarks mean the whole view. Qty holds 1, Null and 3: the sum is 4, the count 2
    // and the average 2. Without a field name the records are counted, which gives 3; an unknown
    // name gives the reset results and no error.
    T->GetAggregatedValuesForRange(TBookmark(), TBookmark(), C.Field, R, C.Funcs);
    EXPECT_EQ(Shown(R[agfSumVx]), C.Sum) << C.Field;
    EXPECT_EQ(R[agfCountVx].AsInteger(), C.Count) << C.Field;
    EXPECT_EQ(Shown(R[agfAvg]), C.Avg) << C.Field;
    EXPECT_EQ(Shown(R[agfMin]), C.Min) << C.Field;
    EXPECT_EQ(Shown(R[agfMax]), C.Max) << C.Field;
  }
  // Between two bookmarks only.
  T->SetRecNo(2);
  const TBookmark From = T->GetBookmark();
  T->SetRecNo(3);
  const TBookmark To = T->GetBookmark();
  TAggrResultArr R;
  // Both ends belong to the range. Record 2 has a Null quantity, so 3 and a count of 1 come from
  // record 3. With the ends swapped the range is empty.
  T->GetAggregatedValuesForRange(From, To, "Qty", R, All);
  EXPECT_EQ(Shown(R[agfSumVx]), "3");
  EXPECT_EQ(R[agfCountVx].AsInteger(), 1);
  T->GetAggregatedValuesForRange(To, From, "Qty", R, All);
  EXPECT_EQ(R[agfCountVx].AsInteger(), 0);
  EXPECT_TRUE(VarIsNull(R[agfSumVx]));
  // A bookmark of a deleted record gives the reset results.
  T->SetRecNo(1);
  const TBookmark Gone = T->GetBookmark();
  T->Delete();
  // R still comes from earlier calls, so the results have to be reset even when no range can be
  // found.
  T->GetAggregatedValuesForRange(Gone, TBookmark(), "Qty", R, All);
  EXPECT_EQ(R[agfCountVx].AsInteger(), 0);
  EXPECT_TRUE(VarIsNull(R[agfSumVx]));
  T->Close();
  T->GetAggregatedValuesForRange(TBookmark(), TBookmark(), "Qty", R, All);
  EXPECT_EQ(R[agfCountVx].AsInteger(), 0);
}

// ---------------------------------------------------------------------------
// Aggregate fields

TEST_F(TGridTable, AggregateFieldsShowTheViewsAggregates) {
  // Declared in the body, so the field goes away with it, ahead of the table it is attached to.
  TComponent Owner(nullptr);
  auto* Total = new TAggregateField(&Owner);
  Total->SetFieldName("Total");
  Total->SetExpression("SUM(Qty)");
  Total->SetActive(true);
  Total->SetDataSet(T.get());
  Fill(3);
  EXPECT_FALSE(T->AggregatesActive());
  EXPECT_TRUE(Total->IsNull());
  T->SetAggregatesActive(true);
  // The quantities are 10, 20 and 30: their sum is 60, and the maximum below is 30. While
  // aggregates are switched off the field is Null, not 0.
  EXPECT_EQ(Total->AsInteger(), 60);
  // A new definition is taken at once.
  Total->SetExpression("MAX(Qty)");
  EXPECT_EQ(Total->AsInteger(), 30);
  T->SetAggregatesActive(false);
  EXPECT_TRUE(VarIsNull(Total->AsVariant()));
  T->Close();
}

// ---------------------------------------------------------------------------
// Index definitions asked for by a provider

TEST_F(TGridTable, IndexDefinitionsSurviveAProvidersRequest) {
  T->IndexDefs()->Add("ById", "Id", {ixUnique});
  T->IndexDefs()->Add("ByName", "Name", {});
  Fill(2);
  // The caller gets a list of its own with the definitions that carry the asked option; the
  // table's list keeps both.
  std::unique_ptr<TIndexDefs> Unique = T->PSGetIndexDefs(TIndexOptions{ixUnique});
  ASSERT_EQ(Unique->Count(), 1);
  EXPECT_EQ(Unique->Items(0)->Name(), "ById");
  EXPECT_EQ(T->IndexDefs()->Count(), 2);
  // The next open still makes the unique index from them.
  T->Close();
  T->Open();
  T->Append();
  T->FieldByName("Id")->SetAsInteger(1);
  EXPECT_THROW(T->Post(), Exception);
  T->Cancel();
  EXPECT_EQ(T->RecordCount(), 2);
}

}  // namespace
}  // namespace vx
