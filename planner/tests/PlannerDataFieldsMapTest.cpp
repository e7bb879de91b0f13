// Items read from a data set through the field map: the default mappings,
// the setters' rules while loading, a bad stored row, an application's item
// class with its own published properties, and an SQL query as the source.

#include <gtest/gtest.h>

#include <cstdio>

#include "AccessTestSupport.h"
#include "planner/tests/PlannerDataTestSupport.h"
#include "platform/access/SqlExpr.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

// An application's plan item with three more published properties.
class TRoomBookingItem : public TPlannerDataItemVx {
  VX_CLASS(TRoomBookingItem, TPlannerDataItemVx)
 public:
  explicit TRoomBookingItem(TPlannerDataSourceVx* ASource) : TPlannerDataItemVx(ASource) {}
  Integer Seats() const { return FSeats; }
  void SetSeats(Integer Value) { FSeats = Value; }
  const String& Room() const { return FRoom; }
  void SetRoom(const String& Value) { FRoom = Value; }
  Int64 Budget() const { return FBudget; }
  void SetBudget(Int64 Value) { FBudget = Value; }
  TComponent* Owner() const { return FOwner; }
  void SetOwner(TComponent* Value) { FOwner = Value; }

 private:
  Integer FSeats = 0;
  String FRoom;
  Int64 FBudget = 0;
  TComponent* FOwner = nullptr;
};
VX_IMPLEMENT_CLASS(TRoomBookingItem)
VX_PUBLISHED(TRoomBookingItem) {
  using C = TRoomBookingItem;
  Prop<Integer>("Seats", &C::Seats, &C::SetSeats);
  Prop<String>("Room", &C::Room, &C::SetRoom);
  Prop<Int64>("Budget", &C::Budget, &C::SetBudget);
  Prop("Owner", &C::Owner, &C::SetOwner);
}

namespace {

using plannertest::At;
using plannertest::MakeItemTable;

class PlannerFieldsMap : public ::testing::Test {
 protected:
  void Bind(TDataSet* DS) {
    Source.ItemSourceParams()->SetDataSet(DS);
    Map()->AddAllItems(false);
  }
  TItemSourceFieldsMapVx* Map() { return Source.ItemSourceParams()->FieldsMap(); }
  std::vector<String> Titles() {
    std::vector<String> R;
    for (Integer I = 0; I < Source.Count(); ++I) R.push_back(Source.Items(I)->Title());
    return R;
  }
  TPlannerDataSourceVx Source{nullptr};
};

TEST_F(PlannerFieldsMap, AddAllItemsNamesOnlyTheFieldsTheDataSetHas) {
  auto Table = MakeItemTable({"Title", "StartTime"});
  Bind(Table.get());
  const std::vector<std::pair<String, String>> Expected = {
      {"Title", "Title"}, {"Body", ""},       {"StartTime", "StartTime"}, {"EndTime", ""},
      {"AllDay", ""},     {"ResourceID", ""}, {"ItemID", ""},             {"FillColor", ""}};
  ASSERT_EQ(Map()->Count(), 8);
  for (Integer I = 0; I < 8; ++I) {
    EXPECT_EQ(Map()->Items(I)->PropertyName(), Expected[I].first);
    EXPECT_EQ(Map()->Items(I)->DataSetFieldName(), Expected[I].second);
  }
  Map()->AddAllItems(true);  // nothing is removed
  EXPECT_EQ(Map()->Count(), 16);
  // The design-time editor reaches it through the interface, which counts nothing.
  IDefaultItemsCollectionVx* Defaults = nullptr;
  EXPECT_EQ(Map()->QueryInterface(IDefaultItemsCollectionVx::IID, reinterpret_cast<void**>(&Defaults)), S_OK);
  ASSERT_NE(Defaults, nullptr);
  EXPECT_TRUE(Defaults->CanAddDefaultItems());
  EXPECT_EQ(Defaults->_AddRef(), -1);
  EXPECT_EQ(Defaults->_Release(), -1);
  void* None = nullptr;
  EXPECT_EQ(Map()->QueryInterface(ISimpleChangeNotificationVx::IID, &None), E_NOINTERFACE);
}

TEST_F(PlannerFieldsMap, EveryMappedFieldArrivesThroughTheSetters) {
  auto Table = MakeItemTable();
  Source.Resources()->Add()->SetResourceID(3);
  const TDateTime FineStart = At(9) + 0.4 / MSecsPerDay;
  Table->AppendRecord({"Review", "Quarterly", FineStart, At(11), true, 3, 501, Integer(clRed)});
  Table->AppendRecord({"Null end", Null(), At(12), Null(), Null(), Null(), Null(), Null()});
  Bind(Table.get());
  Source.LoadTimeItems();
  ASSERT_EQ(Source.Count(), 2);
  TPlannerDataItemVx* A = Source.Items(0);
  EXPECT_EQ(A->Title(), "Review");
  EXPECT_EQ(A->Body(), "Quarterly");
  EXPECT_EQ(A->StartTime(), At(9)) << "rounded to the millisecond";
  EXPECT_EQ(A->EndTime(), At(11));
  EXPECT_TRUE(A->AllDay());
  EXPECT_EQ(A->ResourceID(), Variant(3));
  EXPECT_EQ(A->Resource(), Source.Resources()->Items(0));
  EXPECT_EQ(A->ItemID(), Variant(501));
  EXPECT_EQ(A->GetFrameColor(), ChangeColorLuminance(clRed, 100));
  EXPECT_EQ(A->UpdateStatus(), usUnmodified);
  TPlannerDataItemVx* B = Source.Items(1);
  EXPECT_EQ(B->EndTime(), At(12)) << "a null end leaves the end where the start moved it";
  EXPECT_EQ(B->FillColor(), clDefault);
  EXPECT_TRUE(VarIsEmpty(B->ItemID()));
}

TEST_F(PlannerFieldsMap, ARowEndingBeforeItsStartStopsTheLoadOnThatRow) {
  auto Table = MakeItemTable();
  Table->AppendRecord({"First", "", At(9), At(10)});
  Table->AppendRecord({"Second", "", At(11), At(12)});
  Table->AppendRecord({"Broken", "", At(14), At(13)});
  Table->AppendRecord({"Never", "", At(15), At(16)});
  Bind(Table.get());
  for (bool ThroughPeriods : {false, true}) {
    SCOPED_TRACE(ThroughPeriods ? "period loading" : "LoadTimeItems");
    Source.ClearItems();
    try {
      if (ThroughPeriods) {
        Source.ResetAutoLoadProcess();
        Source.EnsureDataForPeriod(At(0), At(0, 1));
      } else {
        Source.LoadTimeItems();
      }
      FAIL() << "the broken row was taken";
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), "The EndTime is before the StartTime");
    }
    EXPECT_EQ(Table->FieldByName("Title")->AsString(), "Broken");
    EXPECT_EQ(Titles(), (std::vector<String>{"First", "Second"}));
    EXPECT_FALSE(Table->ControlsDisabled());
    EXPECT_EQ(Source.UpdateCount(), 0);
    if (ThroughPeriods) {
      EXPECT_FALSE(Source.AllItemsLoaded()) << "nothing is marked loaded that was not read";
      EXPECT_EQ(Source.LoadedStartDate(), 0);
      EXPECT_EQ(Source.LoadedFinishDate(), 0);
    }
  }
}

TEST_F(PlannerFieldsMap, RecordsTheApplicationRefusesAreSkipped) {
  auto Table = MakeItemTable();
  for (const char* T : {"keep", "skip", "keep too"}) Table->AppendRecord({T, "", At(9), At(10)});
  Bind(Table.get());
  Source.SetOnCheckLoadTimePlanRecord([](TPlannerDataSourceVx*, TDataSet* DS, bool& Load) {
    Load = DS->FieldByName("Title")->AsString() != "skip";
  });
  Source.LoadTimeItems();
  EXPECT_EQ(Titles(), (std::vector<String>{"keep", "keep too"}));
  Source.ResetAutoLoadProcess();
  Source.EnsureDataForPeriod(At(0), At(1));
  EXPECT_EQ(Titles(), (std::vector<String>{"keep", "keep too"}));
}

TEST_F(PlannerFieldsMap, AnApplicationsItemClassIsMadeAndFilledByPropertyKind) {
  Source.SetTimePlanItemClass(TRoomBookingItem::StaticClass());
  auto Table = std::make_unique<TMemTableVx>(nullptr);
  Table->FieldDefs()->Add("Subject", ftString, 40);
  Table->FieldDefs()->Add("Places", ftInteger);
  Table->FieldDefs()->Add("Where", ftString, 20);
  Table->FieldDefs()->Add("Cost", ftLargeint);
  Table->FieldDefs()->Add("Who", ftString, 20);
  Table->CreateDataSet();
  Table->AppendRecord({"Standup", 12, "Blue room", Int64(5000000000), Null()});
  Source.ItemSourceParams()->SetDataSet(Table.get());
  Map()->BuildItems(TRoomBookingItem::StaticClass());
  std::vector<String> Names;
  for (Integer I = 0; I < Map()->Count(); ++I) Names.push_back(Map()->Items(I)->PropertyName());
  EXPECT_EQ(Names, (std::vector<String>{"AllDay", "Body", "Budget", "EndTime", "FillColor", "ItemID", "Owner",
                                        "ReadOnly", "ResourceID", "Room", "Seats", "StartTime", "Title"}));
  Map()->Clear();
  const std::pair<const char*, const char*> Pairs[] = {
      {"Title", "Subject"}, {"Seats", "Places"}, {"Room", "Where"}, {"Budget", "Cost"}, {"Owner", "Who"}};
  for (auto [Prop, Field] : Pairs) {
    TItemSourceFieldsMapItemVx* M = Map()->Add();
    M->SetPropertyName(Prop);
    M->SetDataSetFieldName(Field);
  }
  Source.LoadTimeItems();
  ASSERT_EQ(Source.Count(), 1);
  auto* Item = dynamic_cast<TRoomBookingItem*>(Source.Items(0));
  ASSERT_NE(Item, nullptr) << "the source made its items through the class reference";
  EXPECT_EQ(Item->Title(), "Standup");
  EXPECT_EQ(Item->Seats(), 12);
  EXPECT_EQ(Item->Room(), "Blue room");
  EXPECT_EQ(Item->Budget(), Int64(5000000000));

  // A class property cannot be read from a field: the first row with a value says so.
  Table->AppendRecord({"Retro", 4, "Red room", 0, "Ann"});
  try {
    Source.LoadTimeItems();
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "TItemSourceFieldsMapItemVx.ReadValue: tkClass is not supported");
  }
  EXPECT_EQ(Source.Count(), 1);
  EXPECT_EQ(Table->FieldByName("Subject")->AsString(), "Retro");
}

TEST_F(PlannerFieldsMap, AReadValueHandlerCanTakeAMappingOver) {
  auto Table = MakeItemTable();
  Table->AppendRecord({"plain", "", At(9), At(10)});
  Bind(Table.get());
  Map()->Items(0)->SetOnReadValue(
      [this](TPlannerDataSourceVx* Sender, TItemSourceFieldsMapItemVx* M, TPlannerDataItemVx* Item, bool& Done) {
        EXPECT_EQ(Sender, &Source);
        Item->SetTitle("[" + M->Field()->AsString() + "]");
        Done = true;
      });
  Source.LoadTimeItems();
  EXPECT_EQ(Titles(), (std::vector<String>{"[plain]"}));
  // Copies of the map keep the pairs only.
  TPlannerDataSourceVx Copy(nullptr);
  Copy.SetItemSourceParams(Source.ItemSourceParams());
  EXPECT_EQ(Copy.ItemSourceParams()->DataSet(), Table.get());
  ASSERT_EQ(Copy.ItemSourceParams()->FieldsMap()->Count(), 8);
  EXPECT_EQ(Copy.ItemSourceParams()->FieldsMap()->Items(2)->DataSetFieldName(), "StartTime");
  EXPECT_FALSE(Copy.ItemSourceParams()->FieldsMap()->Items(0)->OnReadValue());
}

TEST_F(PlannerFieldsMap, TheMapIsStoredWithTheSourceAndReadBack) {
  Source.SetName("Plans");
  for (auto [Prop, Field] : {std::pair<const char*, const char*>{"Title", "SUBJECT"}, {"StartTime", "FROM_AT"}}) {
    TItemSourceFieldsMapItemVx* M = Map()->Add();
    M->SetPropertyName(Prop);
    M->SetDataSetFieldName(Field);
  }
  TMemoryStream Bin;
  WriteComponent(Bin, &Source);
  Bin.SetPosition(0);
  TMemoryStream Text;
  ObjectBinaryToText(&Bin, &Text);
  const String Form(static_cast<const char*>(Text.Memory()), static_cast<size_t>(Text.Size()));
  EXPECT_NE(Form.find("ItemSourceParams.FieldsMap = <"), String::npos) << Form;
  EXPECT_NE(Form.find("DataSetFieldName = 'FROM_AT'"), String::npos) << Form;

  TPlannerDataSourceVx Read(nullptr);
  Bin.SetPosition(0);
  ReadComponent(Bin, &Read);
  TItemSourceFieldsMapVx* M = Read.ItemSourceParams()->FieldsMap();
  ASSERT_EQ(M->Count(), 2);
  EXPECT_EQ(M->Items(1)->PropertyName(), "StartTime");
  EXPECT_EQ(M->Items(1)->DataSetFieldName(), "FROM_AT");
  EXPECT_EQ(M->SourceParams(), Read.ItemSourceParams());
}

// The same load over a query of an SQL server; times are stored as days.
class PlannerFieldsMapSQL : public ::testing::TestWithParam<const char*> {};

TEST_P(PlannerFieldsMapSQL, LoadsAQueryAndStopsOnItsBadRow) {
  auto C = test::TestConnection(GetParam());
  test::RecreateTable(C.get(), "PLAN_ITEMS",
                      "ID INTEGER PRIMARY KEY, TITLE VARCHAR(40), START_AT DOUBLE PRECISION, "
                      "END_AT DOUBLE PRECISION, ALL_DAY INTEGER");
  auto Row = [&](int Id, const char* Title, TDateTime S, TDateTime E) {
    char Sql[200];
    std::snprintf(Sql, sizeof Sql, "INSERT INTO PLAN_ITEMS VALUES (%d, '%s', %.17g, %.17g, %d)", Id, Title, S, E,
                  Id % 2);
    test::Exec(C.get(), Sql);
  };
  Row(1, "One", At(9), At(10));
  Row(2, "Two", At(10), At(12));
  Row(3, "Bad", At(14), At(13));

  TSQLConnection Conn(nullptr);
  Conn.SetDriverName(String(GetParam()) == "PGSQL" ? "PGSQL" : "SQLITE");
  const TEngineParams Params = test::TestParams(GetParam());
  for (const auto& [N, V] : Params.Items()) Conn.Params()->SetValues(N, V);
  TSQLQuery Q(nullptr);
  Q.SetSQLConnection(&Conn);
  Q.SQL()->SetText("SELECT ID, TITLE, START_AT, END_AT, ALL_DAY FROM PLAN_ITEMS ORDER BY ID");
  Q.Open();

  TPlannerDataSourceVx Source(nullptr);
  Source.ItemSourceParams()->SetDataSet(&Q);
  const std::pair<const char*, const char*> Pairs[] = {
      {"ItemID", "ID"}, {"Title", "TITLE"}, {"StartTime", "START_AT"}, {"EndTime", "END_AT"}, {"AllDay", "ALL_DAY"}};
  for (auto [Prop, Field] : Pairs) {
    TItemSourceFieldsMapItemVx* M = Source.ItemSourceParams()->FieldsMap()->Add();
    M->SetPropertyName(Prop);
    M->SetDataSetFieldName(Field);
  }
  try {
    Source.LoadTimeItems();
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "The EndTime is before the StartTime");
  }
  EXPECT_EQ(Q.FieldByName("ID")->AsInteger(), 3);
  ASSERT_EQ(Source.Count(), 2);
  EXPECT_EQ(Source.Items(1)->Title(), "Two");
  EXPECT_EQ(Source.Items(1)->StartTime(), At(10));
  EXPECT_EQ(Source.Items(1)->EndTime(), At(12));
  EXPECT_FALSE(Source.Items(1)->AllDay());
  EXPECT_TRUE(Source.Items(0)->AllDay());
  EXPECT_TRUE(Source.Items(0)->ItemID() == Variant(1));
  Q.Close();
}

INSTANTIATE_TEST_SUITE_P(Engines, PlannerFieldsMapSQL, ::testing::Values("SQLITE", "PGSQL"),
                         [](const auto& Info) { return String(Info.param); });

}  // namespace
}  // namespace vx
