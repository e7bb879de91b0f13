// The in-memory table double that the grouping and filter tests stand on:
// if it reads the wrong row or ignores a filter, those tests prove nothing.

#include "dbgrid/tests/MemTableDoubleTestSupport.h"

namespace vx::test {
namespace {

using MemTableDoubleTest = MemTableGridFixture;

TEST_F(MemTableDoubleTest, InstantReadsNestAndReadTheRowWithoutMovingTheCursor) {
  TField* City = Table->FieldByName("CITY");
  Table->First();
  // View rows count from 0 in the order the fixture adds them, so row 3 is Oslo and row 1 is Rome,
  // while the cursor stays on Paris. Three different texts show which row each read was served
  // from.
  Table->InstantReadEnter(3);
  EXPECT_EQ(City->AsString(), "Oslo");
  Table->InstantReadEnter(1);
  EXPECT_EQ(City->AsString(), "Rome");
  EXPECT_EQ(Table->InstantReadViewRow(), 1);
  Table->InstantReadLeave();
  EXPECT_EQ(City->AsString(), "Oslo");
  Table->InstantReadLeave();
  // With the last read left, the stack is empty and the row number falls back to -1.
  EXPECT_EQ(Table->InstantReadViewRow(), -1);
  EXPECT_EQ(City->AsString(), "Paris");
  EXPECT_EQ(Table->RecNo(), 1);
}

TEST_F(MemTableDoubleTest, LeavingWithoutAnEnterRaisesAndRowsOutsideTheViewAreRefused) {
  try {
    Table->InstantReadLeave();
    FAIL() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "TCustomMemTableVx not in instant read mode.");
  }
  // Six rows make 0 to 5 the valid range, so 6 is the first row past the end. The range check
  // throws before the row is pushed, which is why no read is left open below.
  EXPECT_THROW(Table->InstantReadEnter(6), Exception);
  EXPECT_THROW(Table->InstantReadEnter(-1), Exception);
  EXPECT_EQ(Table->InstantReadViewRow(), -1);
}

TEST_F(MemTableDoubleTest, ValueListHonoursItsFilterAndPutsTheTableBack) {
  Table->MoveBy(4);
  const TBookmark Before = Table->Bookmark();
  TInterfacePtr<IMemTableDataFieldValueListVx> List = Table->GetFieldValueList("CITY");
  struct Case {
    const char* Filter;
    std::vector<String> Values;
  };
  // QTY is the row number times 10, so "QTY < 30" keeps Paris, Rome, Paris, and the sorted list
  // that ignores duplicates gives Paris, Rome. An empty text applies no filter.
  const Case Cases[] = {
      {"", {"Oslo", "Paris", "Rome"}},
      {"QTY >= 30", {"Oslo", "Paris", "Rome"}},
      {"QTY < 30", {"Paris", "Rome"}},
      {"CITY = 'Rome'", {"Rome"}},
      {"QTY > 1000", {}},
  };
  for (const Case& K : Cases) {
    // This only stores the text; GetValues does the walk and refills the same list, so the values
    // are copied out before the next case.
    List->SetFilter(K.Filter);
    TStrings* Values = List->GetValues();
    std::vector<String> Got;
    for (Integer I = 0; I < Values->Count(); ++I) Got.push_back(Values->Strings(I));
    EXPECT_EQ(Got, K.Values) << K.Filter;
    EXPECT_FALSE(Table->Filtered()) << K.Filter;
    EXPECT_EQ(Table->Filter(), "") << K.Filter;
    EXPECT_EQ(Table->CompareBookmarks(Table->Bookmark(), Before), 0) << K.Filter;
    EXPECT_FALSE(Table->ControlsDisabled()) << K.Filter;
  }
}

TEST_F(MemTableDoubleTest, ReceiversRegisterOnceAndHearViewEvents) {
  // The table keeps receivers as TPersistent and finds the event interface by dynamic_cast, hence
  // both bases.
  struct TReceiver : TComponent, IMTEventReceiverVx {
    TReceiver() : TComponent(nullptr) {}
    void MTViewDataEvent(Integer RowNum, TMTViewEventTypeVx Event, Integer OldRowNum) override {
      Heard.push_back({RowNum, Integer(Event), OldRowNum});
    }
    std::vector<std::array<Integer, 3>> Heard;
  } R;
  Table->RegisterEventReceiver(&R);
  Table->RegisterEventReceiver(&R);
  Table->SendViewEvent(2, mtRowChangedVx, -1);
  Table->UnregisterEventReceiver(&R);
  Table->SendViewEvent(3, mtRowDeletedVx, -1);
  // One entry proves both rules: a double registration would have recorded the first event twice,
  // and a failed unregistration would have added the second.
  ASSERT_EQ(R.Heard.size(), 1u);
  EXPECT_EQ(R.Heard[0], (std::array<Integer, 3>{2, Integer(mtRowChangedVx), -1}));
}

TEST_F(MemTableDoubleTest, GridDoubleTakesTheTablesInterface) {
  EXPECT_TRUE(Grid->MemTableSupport());
  EXPECT_EQ(Grid->MemTable(), static_cast<IMemTableVx*>(Table));
  Grid->UseMemTable(false);
  EXPECT_FALSE(Grid->MemTableSupport());
}

}  // namespace
}  // namespace vx::test
