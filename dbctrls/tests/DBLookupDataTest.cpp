// The lookup data of a bar over reference data sets: own and field
// definitions, the cache and its refreshes, several key fields, duplicate
// keys, errors, and the in-memory table's reading and view events.

#include <gtest/gtest.h>

#include <memory>

#include "dbctrls/DBLookupUtilsVx.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DBTypes.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"

namespace vx::test {
namespace {

// The bar's side of the contract.
class TBarDouble : public TCollectionItem, public IDBLookupDataOwnerVx {
 public:
  // The item belongs to no collection. Tests set its public members directly, and the overrides
  // hand them to the lookup data as the grid, the source and the field.
  TBarDouble() : TCollectionItem(nullptr) {}
  TComponent* GetGrid() override { return Grid; }
  TDataSource* GetGridDataSource() override { return Source; }
  // Both field queries give the same field, so a test binds the bar by setting Field once.
  TField* GetStoredField() override { return Field; }
  TField* GetField() override { return Field; }
  void LookupStateChanged() override { ++StateChanges; }

  TComponent* Grid = nullptr;
  TDataSource* Source = nullptr;
  TField* Field = nullptr;
  int StateChanges = 0;
};

// The grid forwards the lookup data set's free notification.
class TGridDouble : public TComponent {
 public:
  TGridDouble() : TComponent(nullptr) {}
  TDBLookupDataVx* Lookup = nullptr;

 protected:
  // The inherited handling runs first, then the lookup data hears of the same component. Lookup is
  // not owned and may be null, because the grid double exists before the lookup data and outlives
  // it.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Lookup) Lookup->Notification(AComponent, Operation);
  }
};

class TCountingLookupData : public TDBLookupDataVx {
 public:
  using TDBLookupDataVx::TDBLookupDataVx;
  int ListChanges = 0;

 protected:
  // Counts the calls in place of the inherited handling, so a test can tell that a change of the
  // list arrived.
  void ListLinkDataChanged() override { ++ListChanges; }
};

// A reference data set that answers as an in-memory table: instant reading
// moves to the row, events are remembered.
class TMemTableDouble : public TRefDataSet, public IMemTableVx {
 public:
  // Methods that the lookup tests do not depend on give neutral answers such as 0, -1, false or
  // null. The ones that carry state are the instant reading and the event receiver.
  explicit TMemTableDouble(TComponent* AOwner) : TRefDataSet(AOwner) {}
  Integer FetchRecords(Integer) override { return 0; }
  Integer GetInstantReadCurRowNum() override { return ReadRow; }
  bool GetTreeNodeExpanded(Integer) override { return false; }
  bool GetTreeNodeExpanded() override { return false; }
  bool GetTreeNodeHasChields() override { return false; }
  Integer GetTreeNodeLevel() override { return 0; }
  Integer GetPrevVisibleTreeNodeLevel() override { return 0; }
  Integer GetNextVisibleTreeNodeLevel() override { return 0; }
  TObject* GetRecObject() override { return nullptr; }
  Integer InstantReadIndexOfBookmark(const TBookmark&) override { return -1; }
  Integer InstantReadRowCount() override { return RecordCount(); }
  Integer InstantReadViewRow() override { return ReadRow; }
  bool IsInOperatorSupported() override { return false; }
  bool MemTableIsTreeList() override { return false; }
  TObject* ApplyExtraFilter(const String&, TFilterRecordEvent) override { return nullptr; }
  bool ResetExtraFilter(TObject*, const String&, TFilterRecordEvent) override { return false; }
  bool RevokeExtraFilter(TObject*) override { return false; }
  bool ParentHasNextSibling(Integer) override { return false; }
  bool ParentHasPriorSibling(Integer) override { return false; }
  bool SetToRec(TObject*) override { return false; }
  Integer IMemTableSetTreeNodeExpanded(Integer, bool) override { return -1; }
  TInterfacePtr<IMemTableDataFieldValueListVx> GetFieldValueList(const String&) override { return {}; }
  bool MoveRecords(TBMListVx*, Integer, Integer, bool) override { return false; }
  String GetLikeWildcardForOneCharacter() override { return "_"; }
  String GetLikeWildcardForSeveralCharacters() override { return "%"; }
  bool BookmarkInVisibleView(const TBookmark&) override { return true; }
  void GetAggregatedValuesForRange(const TBookmark&, const TBookmark&, const String&, TAggrResultArr&,
                                   TAggrFunctionsVx) override {}
  void MTDisableControls() override {}
  void MTEnableControls(bool) override {}
  // Row numbers start at 0 and record numbers at 1, so row 1 moves to record 2. There is one saved
  // position, so each enter needs its leave before the next enter.
  void InstantReadEnter(Integer RowNum) override {
    SavedRecNo = RecNo();
    ReadRow = RowNum;
    SetRecNo(RowNum + 1);
  }
  // Restores the record that was current before the enter and counts the call, so a test can see
  // that the reading was closed.
  void InstantReadLeave() override {
    ++Leaves;
    ReadRow = -1;
    SetRecNo(SavedRecNo);
  }
  void RegisterEventReceiver(TPersistent* R) override { Receiver = R; }
  // Clears the receiver only if it is the one registered, so a late call for an earlier receiver
  // does not remove its successor.
  void UnregisterEventReceiver(TPersistent* R) override {
    if (Receiver == R) Receiver = nullptr;
  }
  void FilterAbort() override {}

  Integer ReadRow = -1;
  Integer SavedRecNo = 0;
  int Leaves = 0;
  TPersistent* Receiver = nullptr;
};

// Orders (ID, CITY code, country, and a lookup field CITYNAME defined by
// code and country) over Cities (Code, Country, City). City 1/DE is there
// twice: "Berlin" first, then "Bonn".
class LookupDataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cities comes first because the lookup field below takes it as its lookup data set.
    Cities = MakeCities<TRefDataSet>();
    Orders = new TMemTableDouble(&Owner);
    Orders->FieldDefs()->Add("ID", ftInteger);
    Orders->FieldDefs()->Add("CITY", ftInteger);
    Orders->FieldDefs()->Add("CTY", ftString, 2);
    // The three data fields are made from their definitions before Open, beside the lookup field,
    // which has no definition in the list.
    for (Integer I = 0; I < Orders->FieldDefs()->Count(); ++I) Orders->FieldDefs()->Items(I)->CreateField(&Owner);
    CityName = new TStringField(&Owner);
    CityName->SetFieldName("CITYNAME");
    CityName->SetFieldKind(fkLookup);
    CityName->SetKeyFields("CITY;CTY");
    CityName->SetLookupDataSet(Cities);
    CityName->SetLookupKeyFields("Code;Country");
    CityName->SetLookupResultField("City");
    CityName->SetDataSet(Orders);
    Orders->AddRecordValues({Variant(1), Variant(1), Variant("DE")});
    Orders->AddRecordValues({Variant(2), Variant(2), Variant("FR")});
    // No city has the key 9/DE, so record 3 is the one for a failed lookup.
    Orders->AddRecordValues({Variant(3), Variant(9), Variant("DE")});
    Orders->Open();
    Source = new TDataSource(&Owner);
    Source->SetDataSet(Orders);
    Bar.Grid = &Grid;
    Bar.Source = Source;
    Lookup = std::make_unique<TCountingLookupData>(&Bar);
    // From here on the grid passes free notifications to the lookup data, which is how it learns
    // that a data set is being destroyed.
    Grid.Lookup = Lookup.get();
  }
  void TearDown() override {
    // The grid's pointer is cleared before the object goes, so a notification during the clean-up
    // cannot reach a deleted lookup data.
    Grid.Lookup = nullptr;
    Lookup.reset();
  }

  // The type is a parameter so that the same rows can also come from the in-memory double. Codes 1
  // and 2 both occur twice: code 2 needs the country to tell Paris from Hamburg, while 1/DE stays
  // ambiguous and is settled by row order.
  template <class T>
  T* MakeCities() {
    auto* DS = new T(&Owner);
    DS->FieldDefs()->Add("Code", ftInteger);
    DS->FieldDefs()->Add("Country", ftString, 2);
    DS->FieldDefs()->Add("City", ftString, 20);
    DS->AddRecordValues({Variant(2), Variant("FR"), Variant("Paris")});
    DS->AddRecordValues({Variant(1), Variant("DE"), Variant("Berlin")});
    DS->AddRecordValues({Variant(2), Variant("DE"), Variant("Hamburg")});
    DS->AddRecordValues({Variant(1), Variant("DE"), Variant("Bonn")});
    DS->Open();
    return DS;
  }

  // Defines the lookup by the lookup data's own properties.
  void DefineOwn(const String& Keys = "CITY;CTY", const String& ListKeys = "Code;Country") {
    Lookup->SetLookupDataSet(Cities);
    Lookup->SetLookupKeyFieldNames(ListKeys);
    Lookup->SetLookupDisplayFieldName("City");
    Lookup->SetKeyFieldNames(Keys);
  }
  // Moves the Orders cursor as a side effect. The lookup reads its key from the current record,
  // and record numbers start at 1.
  String ValueAt(Integer RecNo) {
    Orders->SetRecNo(RecNo);
    return VarToStr(Lookup->GetLookupValue());
  }

  // Members are destroyed in reverse order, so Owner, declared first, goes last together with the
  // data sets and fields it owns.
  TComponent Owner{nullptr};
  TGridDouble Grid;
  TRefDataSet* Cities = nullptr;
  TMemTableDouble* Orders = nullptr;
  TStringField* CityName = nullptr;
  TDataSource* Source = nullptr;
  TBarDouble Bar;
  std::unique_ptr<TCountingLookupData> Lookup;
};

TEST_F(LookupDataFixture, SeveralKeyFieldsCompareAsArraysAndTheFirstDuplicateWins) {
  // The second pass runs without the cache and must give the same answers by searching the data
  // set.
  for (bool Cached : {true, false}) {
    SCOPED_TRACE(Cached);
    Lookup->SetLookupCache(Cached);
    DefineOwn();
    EXPECT_TRUE(Lookup->LookupActive());
    EXPECT_TRUE(Lookup->LookupIsSetUp());
    EXPECT_FALSE(Lookup->LookupInDataField());
    // The key is the array (1, "DE"), which matches both Berlin and Bonn; the earlier row gives
    // the value.
    EXPECT_EQ(ValueAt(1), "Berlin");
    EXPECT_EQ(ValueAt(2), "Paris");
    EXPECT_EQ(Lookup->LookupKeyFields().size(), 2u);
    // The cache holds a row per city record, the duplicate key included, hence 4 and not 3.
    EXPECT_EQ(Lookup->LookupListCache()->Count(), Cached ? 4 : 0);
  }
}

TEST_F(LookupDataFixture, MissingKeyIsNullWithoutTheCacheAndUnassignedWithIt) {
  DefineOwn();
  Orders->SetRecNo(3);
  // Unassigned and Null are different variant states, so code that tests for a missing value has
  // to know which mode is in use or check for both.
  EXPECT_TRUE(VarIsEmpty(Lookup->GetLookupValue()));
  Lookup->SetLookupCache(false);
  EXPECT_TRUE(VarIsNull(Lookup->GetLookupValue()));
}

TEST_F(LookupDataFixture, EmptyKeyFieldNamesLeaveTheLookupInactive) {
  DefineOwn("");
  EXPECT_FALSE(Lookup->LookupActive());
  EXPECT_FALSE(Lookup->LookupIsSetUp());
  EXPECT_TRUE(VarIsNull(Lookup->GetLookupValue()));
  // With no key fields there is none that could be null, so the answer is false although the
  // lookup value is Null.
  EXPECT_FALSE(Lookup->KeyFieldsIsNull());
}

TEST_F(LookupDataFixture, LookupFieldDefinesTheLookupAndRefusesOwnDefinitions) {
  Bar.Field = CityName;
  // Field is a plain member of the double, so its change raises no event; this call makes the
  // lookup data look at the bar's field again.
  Lookup->UpdateLookupState();
  ASSERT_TRUE(Lookup->LookupInDataField());
  EXPECT_TRUE(Lookup->LookupActive());
  // The definition belongs to the field here, so it is not written again with the lookup data.
  EXPECT_FALSE(Lookup->LookupDataIsStored());
  EXPECT_EQ(Lookup->KeyFieldNames(), "CITY;CTY");
  EXPECT_EQ(Lookup->LookupDataSet(), Cities);
  EXPECT_EQ(Lookup->LookupKeyFieldNames(), "Code;Country");
  EXPECT_EQ(Lookup->LookupDisplayFieldName(), "City");
  EXPECT_EQ(ValueAt(2), "Paris");

  // Each setter alone must be refused while the field defines the lookup.
  const std::function<void()> Setters[] = {
      [&] { Lookup->SetKeyFieldNames("ID"); },
      [&] { Lookup->SetLookupKeyFieldNames("Code"); },
      [&] { Lookup->SetLookupDisplayFieldName("Country"); },
      [&] { Lookup->SetLookupDataSet(nullptr); },
  };
  for (const auto& Set : Setters) {
    // A try block is used because the message is checked too; ADD_FAILURE catches a setter that
    // returns without raising.
    try {
      Set();
      ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& E) {
      EXPECT_EQ(E.Message(), SPropDefByLookup);
    }
  }
  // A refused setter must not have changed anything before it raised, so the old definition still
  // has to work.
  EXPECT_EQ(Lookup->LookupDataSet(), Cities);
  EXPECT_EQ(ValueAt(1), "Berlin");

  // Another lookup data takes over the field's definition.
  TBarDouble Other;
  Other.Grid = &Grid;
  Other.Source = Source;
  // Other has no lookup field, so Copy receives the names as its own definition. Other is declared
  // first and therefore outlives Copy, which refers to it.
  TDBLookupDataVx Copy(&Other);
  Copy.Assign(Lookup.get());
  EXPECT_EQ(Copy.KeyFieldNames(), "CITY;CTY");
  EXPECT_EQ(Copy.LookupDisplayFieldName(), "City");
  EXPECT_TRUE(Copy.LookupActive());

  // Binding another field switches back to the own definition.
  Bar.Field = Orders->FieldByName("ID");
  Lookup->UpdateLookupState();
  EXPECT_FALSE(Lookup->LookupInDataField());
  // Lookup was given no definition of its own in this test, so switching back leaves it inactive.
  EXPECT_FALSE(Lookup->LookupActive());
}

TEST_F(LookupDataFixture, ChangedLookupRecordsRefreshTheCache) {
  DefineOwn();
  // Reads once with the old name in the cache, so that a cache left as it was would show below.
  ASSERT_EQ(ValueAt(2), "Paris");
  int Before = Lookup->ListChanges;
  // Paris is the first row of Cities, so this is the record that ValueAt(2) finds.
  Cities->First();
  Cities->Edit();
  // Outside browse state the cache stays empty.
  Cities->FieldByName("City")->SetAsString("Lutetia");
  Cities->Post();
  EXPECT_EQ(ValueAt(2), "Lutetia");
  EXPECT_GT(Lookup->ListChanges, Before);
  Cities->Append();
  // Append leaves browse state and empties the cache. After Cancel the lookup works again without
  // being defined anew.
  EXPECT_EQ(Lookup->LookupListCache()->Count(), 0);
  Cities->Cancel();
  EXPECT_EQ(ValueAt(1), "Berlin");
}

TEST_F(LookupDataFixture, ClosingAndFreeingTheLookupDataSet) {
  DefineOwn();
  EXPECT_EQ(Lookup->LookupListCache()->Count(), 4);
  Cities->Close();
  EXPECT_EQ(Lookup->LookupListCache()->Count(), 0);
  EXPECT_FALSE(Lookup->LookupActive());
  Cities->Open();
  // Reopening fills the cache again from the kept definition.
  EXPECT_EQ(Lookup->LookupListCache()->Count(), 4);
  EXPECT_EQ(ValueAt(1), "Berlin");
  // The data set's destruction reaches Lookup through the grid double's Notification, and Lookup
  // drops its pointer there.
  delete Cities;
  Cities = nullptr;
  EXPECT_EQ(Lookup->LookupDataSet(), nullptr);
  EXPECT_FALSE(Lookup->LookupActive());
}

TEST_F(LookupDataFixture, UnknownFieldsAndCircularLinksRaise) {
  Lookup->SetLookupDataSet(Cities);
  Lookup->SetLookupDisplayFieldName("City");
  // The lookup data set is assigned first, so the names can be checked against its fields.
  EXPECT_THROW(Lookup->SetLookupKeyFieldNames("Nope"), EDatabaseError);
  Lookup->SetLookupKeyFieldNames("Code;Country");
  // One unknown name is enough to refuse the list, even though CITY exists.
  EXPECT_THROW(Lookup->SetKeyFieldNames("CITY;NOPE"), EDatabaseError);

  // A detail of the grid's own data source.
  auto* Detail = MakeCities<TRefDataSet>();
  // Detail follows the current order through Source. Used as the lookup of that same source it
  // would depend on the rows it is meant to serve, which is the circle that must raise.
  Detail->SetMasterSource(Source);
  Detail->SetMasterFields("CITY");
  Detail->SetDetailFields("Code");
  try {
    Lookup->SetLookupDataSet(Detail);
    ADD_FAILURE() << "no error";
  } catch (const EDatabaseError& E) {
    // Searches for the constant inside the message, which may hold more text around it.
    EXPECT_NE(E.Message().find(SCircularDataLink), String::npos);
  }
}

TEST_F(LookupDataFixture, InMemoryTableRowsAndViewEvents) {
  DefineOwn();
  Orders->SetRecNo(1);
  // Row 1 is record 2 with the key 2/FR, while the current record 1 would give Berlin.
  EXPECT_EQ(VarToStr(Lookup->GetMTLookupValue(1)), "Paris");
  // Reading another row must not move the user's record, and each enter must be matched by one
  // leave.
  EXPECT_EQ(Orders->RecNo(), 1);
  EXPECT_EQ(Orders->Leaves, 1);

  // A lookup data set that is an in-memory table gets the lookup data as receiver.
  auto* MTCities = MakeCities<TMemTableDouble>();
  Lookup->SetLookupDataSet(MTCities);
  // Both sides are compared as TPersistent pointers, the type under which the receiver was
  // registered.
  EXPECT_EQ(MTCities->Receiver, static_cast<TPersistent*>(Lookup.get()));
  int Changes = Bar.StateChanges;
  // The call goes through the interface, as a table would send it, and has to reach the bar as a
  // state change.
  static_cast<IMTEventReceiverVx*>(Lookup.get())->MTViewDataEvent(0, mtRowChangedVx, 0);
  EXPECT_GT(Bar.StateChanges, Changes);
  Lookup->SetLookupDataSet(Cities);
  // Changing the lookup data set takes the receiver away from the old table, which would otherwise
  // keep a pointer to it.
  EXPECT_EQ(MTCities->Receiver, nullptr);

  // Without an in-memory table behind the grid there is no other row to read.
  Bar.Source = nullptr;
  EXPECT_TRUE(VarIsEmpty(Lookup->GetMTLookupValue(0)));
}

TEST(LookupList, EqualKeysKeepTheirOrderAndTheFirstIsFound) {
  struct Case {
    std::vector<int> Keys;
    int Sought;
    String Expected;
  };
  // Each value is the position at which its key was added. Sorting 2, 1, 1, 2, 1, 3, 1 brings the
  // ones from positions 1, 2, 4 and 6 to the front in that order, so key 1 gives "1", and key 2
  // gives "0" from position 0. A key that is not there gives an empty text.
  const Case Cases[] = {
      {{1, 1, 1, 1, 1}, 1, "0"},
      {{2, 1, 1, 2, 1, 3, 1}, 1, "1"},
      {{2, 1, 1, 2, 1, 3, 1}, 2, "0"},
      {{5, 4, 3, 2, 1}, 3, "2"},
      {{5, 4, 3}, 7, ""},
  };
  for (const Case& C : Cases) {
    TLookupListVx List;
    for (std::size_t I = 0; I < C.Keys.size(); ++I) List.Add(Variant(C.Keys[I]), Variant(IntToStr(Integer(I))));
    // The entries are added in the order given, so they are sorted before a key is sought.
    List.SortData();
    EXPECT_EQ(VarToStr(List.ValueOfKey(Variant(C.Sought))), C.Expected);
    for (Integer I = 1; I < List.Count(); ++I)
      EXPECT_LE(List.Items(I - 1)->KeyValue.AsInteger(), List.Items(I)->KeyValue.AsInteger());
  }
  TLookupListVx Empty;
  Integer Index = -1;
  EXPECT_FALSE(Empty.FindKeyValueIndex(Variant(1), Index));
  // Index starts at -1 to show that the search sets it to 0 even when the list is empty and
  // nothing is found.
  EXPECT_EQ(Index, 0);
}

TEST(LookupList, IncomparableKeysRaise) {
  TLookupListVx List;
  // One entry is needed so that a comparison takes place at all; in an empty list the search just
  // returns false.
  List.Add(Variant(1), Variant("one"));
  Integer Index = 0;
  try {
    // A single value in the list cannot be ordered against an array of two, so the search raises
    // instead of reporting the key as missing.
    List.FindKeyValueIndex(VarArrayOf({Variant(1), Variant(2)}), Index);
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "TMTIndexVx.FindKeyValueIndex: values is not comparable.");
  }
}

}  // namespace
}  // namespace vx::test
