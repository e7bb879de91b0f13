// TDataSource and TDataLink: the buffer window the grids and edits see, the
// order of their notifications, field links and master links.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/tests/DataSetTestSupport.h"

namespace vx {
namespace {

using dbtest::MakePeople;

// A link that records what it is told.
class TRecordingLink : public TDataLink {
 public:
  // A null ALog switches logging off and leaves the counters working. The link keeps the bare
  // pointer, so the vector must outlive it. ATag goes in front of each entry, which lets several
  // links share one log and still be told apart.
  explicit TRecordingLink(std::vector<std::string>* ALog = nullptr, std::string ATag = "") : Log(ALog), Tag(std::move(ATag)) {}
  std::vector<Integer> Scrolls;
  int Changes = 0, Actives = 0, EditingChanges = 0, Updates = 0, BrowseChecks = 0;
  std::vector<std::string>* Log;
  std::string Tag;

 protected:
  void Note(const char* What) {
    if (Log) Log->push_back(Tag + What);
  }
  void ActiveChanged() override {
    ++Actives;
    Note("Active");
  }
  void DataSetChanged() override {
    ++Changes;
    Note("Changed");
  }
  void DataSetScrolled(Integer Distance) override {
    Scrolls.push_back(Distance);
    Note("Scrolled");
  }
  void EditingChanged() override {
    ++EditingChanges;
    Note("Editing");
  }
  void UpdateData() override { ++Updates; }
  void CheckBrowseMode() override { ++BrowseChecks; }
};

// One move and what must hold after it. The steps of a table run on the same data set, so each
// starts where the one before it stopped and their order matters. Arg plays no part for First and
// Last.
struct Step {
  const char* Op;
  int Arg;
  Integer ActiveRecord;
  Integer RecordCount;
  Integer Scrolled;  // the distance reported, or -99 when no scroll event is expected
  int RecNo;
};

// A window of 10 over 100 records, scrolling one by one and by pages.
TEST(DataLink, BufferWindowOfTenOverOneHundredRecords) {
  auto DS = MakePeople(100);
  TDataSource Src(nullptr);
  Src.SetDataSet(DS.get());
  TRecordingLink Link;
  Link.SetBufferCount(10);
  Link.SetDataSource(&Src);
  DS->Open();
  EXPECT_EQ(DS->BufferCount(), 10);
  EXPECT_EQ(Link.ActiveRecord(), 0);
  EXPECT_EQ(Link.RecordCount(), 10);

  // The window starts on records 1 to 10. MoveBy 8 from row 1 reaches row 9 without shifting it,
  // so the distance is 0; the next MoveBy 1 shifts it by 1. MoveBy 25 from row 0 uses up 9 rows
  // inside the window and shifts it by the other 16. At record 1 the first MoveBy -1 still reports
  // a scroll of 0, the second reports nothing. First and Last report no distance at all.
  const Step Steps[] = {
      {"MoveBy", 1, 1, 10, 0, 2},     {"MoveBy", 8, 9, 10, 0, 10},    {"MoveBy", 1, 9, 10, 1, 11},
      {"MoveBy", 10, 9, 10, 10, 21},  {"MoveBy", -1, 8, 10, 0, 20},   {"MoveBy", -8, 0, 10, 0, 12},
      {"MoveBy", -1, 0, 10, -1, 11},  {"MoveBy", -10, 0, 10, -10, 1}, {"MoveBy", -1, 0, 10, 0, 1},
      {"MoveBy", -1, 0, 10, -99, 1},  {"MoveBy", 25, 9, 10, 16, 26},  {"Last", 0, 9, 10, -99, 100},
      {"MoveBy", 1, 9, 10, -99, 100},   {"MoveBy", -9, 0, 10, 0, 91},   {"MoveBy", -3, 0, 10, -3, 88},
      {"First", 0, 0, 10, -99, 1},
  };
  for (const Step& S : Steps) {
    // Cleared for each step, so the size checked below counts this move's events alone.
    Link.Scrolls.clear();
    if (std::string(S.Op) == "MoveBy")
      DS->MoveBy(S.Arg);
    else if (std::string(S.Op) == "Last")
      DS->Last();
    else
      DS->First();
    std::string What = std::string(S.Op) + " " + std::to_string(S.Arg) + " to " + std::to_string(S.RecNo);
    EXPECT_EQ(Link.ActiveRecord(), S.ActiveRecord) << What;
    EXPECT_EQ(Link.RecordCount(), S.RecordCount) << What;
    EXPECT_EQ(DS->RecNo(), S.RecNo) << What;
    if (S.Scrolled == -99) {
      EXPECT_TRUE(Link.Scrolls.empty()) << What;
    } else {
      // ASSERT leaves the test here, because the next line reads element 0.
      ASSERT_EQ(Link.Scrolls.size(), 1u) << What;
      EXPECT_EQ(Link.Scrolls[0], S.Scrolled) << What;
    }
  }
}

TEST(DataLink, RowsOfTheWindowCanBeReadThroughActiveRecord) {
  auto DS = MakePeople(30);
  TDataSource Src(nullptr);
  Src.SetDataSet(DS.get());
  TRecordingLink Link;
  Link.SetDataSource(&Src);
  DS->Open();
  // Set after Open, so the window has to grow while the data set is already active.
  Link.SetBufferCount(10);
  DS->MoveBy(14);  // record 15 at the bottom of the window
  ASSERT_EQ(Link.ActiveRecord(), 9);
  std::vector<int> Rows;
  // SetActiveRecord points field reads at another row of the window without moving the cursor.
  // Whoever does this must put the saved row back, or later reads would go on coming from the
  // wrong row. The move by 14 left rows 0 to 9 on records 6 to 15.
  Integer Saved = Link.ActiveRecord();
  for (Integer i = 0; i < Link.RecordCount(); ++i) {
    Link.SetActiveRecord(i);
    Rows.push_back(DS->FieldByName("Id")->AsInteger());
  }
  Link.SetActiveRecord(Saved);
  EXPECT_EQ(Rows, (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), 15);
}

// The data set buffers as many records as its largest link asks for, while a smaller link keeps
// its own offset into that buffer.
TEST(DataLink, SmallerLinksKeepTheirOwnWindow) {
  auto DS = MakePeople(50);
  TDataSource Src(nullptr);
  Src.SetDataSet(DS.get());
  TRecordingLink Grid, Small, Edit;
  Grid.SetBufferCount(10);
  Small.SetBufferCount(3);
  for (TRecordingLink* L : {&Grid, &Small, &Edit}) L->SetDataSource(&Src);
  DS->Open();
  EXPECT_EQ(DS->BufferCount(), 10);
  // From record 1 to 6. Grid has room, so its row becomes 5. Small ends at row 2, so it shifts by
  // 5 - 2 = 3 and shows records 4 to 6. Edit keeps the default window of one record and stays on
  // row 0.
  DS->MoveBy(5);
  EXPECT_EQ(Grid.ActiveRecord(), 5);
  EXPECT_EQ(Small.ActiveRecord(), 2);
  EXPECT_EQ(Small.RecordCount(), 3);
  ASSERT_EQ(Small.Scrolls.size(), 1u);
  EXPECT_EQ(Small.Scrolls[0], 3);
  EXPECT_EQ(Edit.ActiveRecord(), 0);
  EXPECT_EQ(Edit.RecordCount(), 1);
  // Shrinking the largest window keeps the active record inside it.
  Grid.SetBufferCount(4);
  EXPECT_EQ(DS->BufferCount(), 4);
  EXPECT_EQ(Grid.ActiveRecord(), 3);
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), 6);
  // Record 6 was already on Grid's last row, so the window shifts and the row stays at 3.
  DS->Next();
  EXPECT_EQ(Grid.ActiveRecord(), 3);
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), 7);
  // With both larger links gone, Edit's single record sets the buffer size. The current record
  // must survive that shrinking.
  Grid.SetDataSource(nullptr);
  Small.SetDataSource(nullptr);
  EXPECT_EQ(DS->BufferCount(), 1);
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), 7);
}

TEST(DataLink, ResyncCentresTheWindowOnABookmark) {
  auto DS = MakePeople(100);
  TDataSource Src(nullptr);
  Src.SetDataSet(DS.get());
  TRecordingLink Link;
  Link.SetBufferCount(9);
  Link.SetDataSource(&Src);
  DS->Open();
  DS->SetRecNo(50);
  TBookmark B = DS->Bookmark();
  DS->First();
  DS->GotoBookmark(B);
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), 50);
  EXPECT_EQ(Link.ActiveRecord(), 4);  // (9 - 1) / 2 records above it
  EXPECT_EQ(Link.RecordCount(), 9);
  // Centring would need four records below 99, and there is one. The window is filled from above
  // instead: it holds 92 to 100, which puts 99 on row 99 - 92 = 7.
  EXPECT_TRUE(DS->Locate("Id", Variant(99), {}));
  EXPECT_EQ(Link.ActiveRecord(), 7);  // only one record below it
}

TEST(DataLink, StateAndEditingNotifications) {
  auto DS = MakePeople(3);
  TDataSource Src(nullptr);
  std::vector<std::string> Log;
  // The handlers of the source write to the same log as the links, so the log shows the order
  // between them. The state is logged as its number: the expected logs have 1 after Open and Post,
  // 2 after Edit.
  Src.SetOnStateChange([&](TObject*) { Log.push_back("State" + std::to_string(Src.State())); });
  Src.SetOnDataChange([&](TObject*, TField* F) { Log.push_back(F ? "Data:" + F->FieldName() : "Data"); });
  Src.SetDataSet(DS.get());
  TRecordingLink Grid(&Log, "G."), Single(&Log, "S.");
  // A count above one makes Grid a multi-record link. It is attached before Single and is still
  // told after it.
  Grid.SetBufferCount(5);
  Grid.SetDataSource(&Src);
  Single.SetDataSource(&Src);
  DS->Open();
  // Single-record links hear first, then the multi-record ones.
  EXPECT_EQ(Log, (std::vector<std::string>{"S.Active", "G.Active", "State1", "Data"}));
  Log.clear();
  DS->Edit();
  EXPECT_EQ(Log, (std::vector<std::string>{"S.Editing", "G.Editing", "State2", "Data"}));
  EXPECT_TRUE(Grid.Editing());
  Log.clear();
  // A field change reaches OnDataChange with the field's name and calls none of the link methods
  // that write to the log.
  DS->FieldByName("Name")->SetAsString("Q");
  EXPECT_EQ(Log, (std::vector<std::string>{"Data:Name"}));
  Log.clear();
  // Before the record is stored the links are asked for pending input through UpdateData, which is
  // counted but not logged. The state change is then reported ahead of the changed data.
  DS->Post();
  EXPECT_EQ(Grid.Updates, 1);
  EXPECT_EQ(Log, (std::vector<std::string>{"S.Editing", "G.Editing", "State1", "S.Changed", "G.Changed", "Data"}));
  DS->Close();
  EXPECT_FALSE(Grid.Active());
  EXPECT_EQ(Src.State(), dsInactive);
}

// A source moved from one open data set to another: its links close on
// the first and open on the second, and their window follows the new one.
TEST(DataLink, SwitchingBetweenOpenDataSetsReopensTheLinks) {
  auto First = MakePeople(100);
  auto Second = MakePeople(20);
  First->Open();
  Second->Open();
  TDataSource Src(nullptr);
  Src.SetDataSet(First.get());
  std::vector<std::string> Log;
  TRecordingLink Grid(&Log, "G.");
  Grid.SetBufferCount(10);
  Grid.SetDataSource(&Src);
  // Moves the data set through the link and leaves the window on its last row, so a row carried
  // over to the second data set would show up as 9 instead of 0.
  Grid.MoveBy(50);
  ASSERT_EQ(Grid.ActiveRecord(), 9);
  Log.clear();
  Src.SetDataSet(Second.get());
  EXPECT_EQ(Log, (std::vector<std::string>{"G.Active", "G.Active"})) << "closed on the old, opened on the new";
  EXPECT_TRUE(Grid.Active());
  EXPECT_EQ(Grid.DataSet(), Second.get());
  EXPECT_EQ(Grid.ActiveRecord(), 0);
  EXPECT_EQ(Second->RecNo(), 1);
}

TEST(DataLink, AutoEditAndReadOnly) {
  auto DS = MakePeople(3);
  TDataSource Src(nullptr);
  Src.SetDataSet(DS.get());
  TRecordingLink Link;
  Link.SetDataSource(&Src);
  DS->Open();
  // Edit() has two separate gates, the link's read-only flag and the source's auto-edit. A closed
  // gate gives false, not an exception, and leaves the data set browsing.
  Link.SetReadOnly(true);
  EXPECT_FALSE(Link.Edit());
  EXPECT_EQ(DS->State(), dsBrowse);
  Link.SetReadOnly(false);
  Src.SetAutoEdit(false);
  EXPECT_FALSE(Link.Edit());
  Src.SetAutoEdit(true);
  EXPECT_TRUE(Link.Edit());
  EXPECT_EQ(DS->State(), dsEdit);
  DS->Cancel();
  // Disabling the source makes its links inactive while the data set itself stays open, so
  // enabling it again is enough to bring them back.
  Src.SetEnabled(false);
  EXPECT_FALSE(Link.Active());
  Src.SetEnabled(true);
  EXPECT_TRUE(Link.Active());
}

TEST(DataLink, FixedSourceAndCircularLinksAreRejected) {
  auto A = MakePeople(2);
  auto B = MakePeople(2);
  TDataSource SrcA(nullptr), SrcB(nullptr);
  SrcA.SetDataSet(A.get());
  SrcB.SetDataSet(B.get());
  // B is now a detail of A. Making A a detail of B would close the loop, and so would making A its
  // own master; both are refused and A stays without a master.
  B->SetMasterSource(&SrcA);
  try {
    A->SetMasterSource(&SrcB);
    FAIL();
  } catch (EDatabaseError& E) {
    EXPECT_EQ(E.Message(), "Circular datalinks are not allowed");
  }
  EXPECT_EQ(A->MasterSource(), nullptr);
  EXPECT_THROW(A->SetMasterSource(&SrcA), EDatabaseError);
  TRecordingLink Link;
  Link.SetDataSource(&SrcA);
  Link.SetDataSourceFixed(true);
  try {
    Link.SetDataSource(&SrcB);
    FAIL();
  } catch (EDatabaseError& E) {
    EXPECT_EQ(E.Message(), "DataSource cannot be changed");
  }
  EXPECT_EQ(Link.DataSource(), &SrcA);
}

TEST(DataLink, FreeNotificationsClearReferences) {
  auto DS = MakePeople(3);
  // On the heap, so that it can be destroyed before the link. The data set goes first and the
  // source drops its pointer; then the source goes and the link drops its own.
  auto* Src = new TDataSource(nullptr);
  Src->SetDataSet(DS.get());
  TRecordingLink Link;
  Link.SetDataSource(Src);
  DS->Open();
  EXPECT_TRUE(Link.Active());
  DS.reset();
  EXPECT_EQ(Src->DataSet(), nullptr);
  EXPECT_FALSE(Link.Active());
  delete Src;
  EXPECT_EQ(Link.DataSource(), nullptr);
}

TEST(FieldDataLink, FollowsItsField) {
  auto DS = MakePeople(3);
  TDataSource Src(nullptr);
  Src.SetDataSet(DS.get());
  TFieldDataLink Link;
  std::vector<String> Shown;
  String Typed;
  // The handler also has to cope with having no field, as when the data set is closed.
  Link.SetOnDataChange([&](TObject*) { Shown.push_back(Link.Field() ? Link.Field()->AsString() : "-"); });
  Link.SetOnUpdateData([&](TObject*) { Link.Field()->SetAsString(Typed); });
  Link.SetDataSource(&Src);
  Link.SetFieldName("Name");
  DS->Open();
  ASSERT_NE(Link.Field(), nullptr);
  DS->Next();
  DS->Edit();
  DS->FieldByName("Id")->SetAsInteger(20);  // another field: no data change for this link
  Shown.clear();
  Typed = "Typed";
  // Marks the link as holding input not yet stored. Post then asks for it, OnUpdateData writes
  // Typed into the field, and the stored record carries it.
  Link.Modified();
  DS->Post();
  EXPECT_EQ(DS->FieldByName("Name")->AsString(), "Typed");
  EXPECT_EQ(Shown.back(), "Typed");
  EXPECT_TRUE(Link.CanModify());
  DS->FieldByName("Name")->SetReadOnly(true);
  EXPECT_FALSE(Link.CanModify());
  EXPECT_FALSE(Link.Edit());
  DS->Close();
  EXPECT_EQ(Link.Field(), nullptr);
}

}  // namespace
}  // namespace vx
