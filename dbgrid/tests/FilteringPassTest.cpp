// A filtering pass of the grid's search filter as the user meets it: the
// hourglass of a long pass (also when the pass fails) and the application's
// own record filter running under the grid's.

#include <gtest/gtest.h>

#include "dbgrid/tests/FilterSearchTestSupport.h"
#include "platform/db/DBTypes.h"
#include "platform/vcl/Controls.h"

namespace vx::test {
namespace {

class FilteringPassWait : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Grid->Columns()->RebuildColumns();
  }
  void TearDown() override {
    DS->SetOnFilterRecord(nullptr);
    Screen()->SetCursor(crDefault);
    DBGridFixture::TearDown();
  }
  // Elapsed time of the pass and the screen cursor, at each record read.
  struct TSeen {
    UInt64 Elapsed;
    bool Hourglass;
  };
};

TEST_F(FilteringPassWait, TheHourglassComesOnlyAfterASecondOfFiltering) {
  std::vector<TSeen> Seen;
  UInt64 Elapsed = 0;
  DS->SetOnFilterRecord([&](TDataSet*, bool&) {
    // Each record takes 100 ms: the hourglass decision is made before the
    // record, so it sees the time up to the record before.
    Seen.push_back({Elapsed, Screen()->Cursor() == crHourGlass});
    Headless->AdvanceClock(100);
    Elapsed += 100;
  });
  Screen()->SetCursor(crIBeam);
  Grid->SetSearchFilter("Name");
  ASSERT_GE(Seen.size(), 20u);
  for (const TSeen& S : Seen) EXPECT_FALSE(S.Elapsed <= 1000 && S.Hourglass) << S.Elapsed;
  bool Came = false;
  for (const TSeen& S : Seen)
    if (S.Elapsed >= 1200) Came = Came || S.Hourglass;
  EXPECT_TRUE(Came);
  EXPECT_EQ(Screen()->Cursor(), crIBeam) << "the pass ends with the cursor it found";
  EXPECT_FALSE(Grid->SearchFilteringInProgress());
}

TEST_F(FilteringPassWait, AFailingPassStopsTheHourglassAndTheNextPassStartsClean) {
  Integer Reads = 0;
  DS->SetOnFilterRecord([&](TDataSet*, bool&) {
    Headless->AdvanceClock(300);
    if (++Reads == 6) throw EDatabaseError("the record cannot be read");
  });
  Screen()->SetCursor(crIBeam);
  EXPECT_THROW(Grid->SetSearchFilter("Name"), EDatabaseError);
  EXPECT_EQ(Screen()->Cursor(), crIBeam);
  EXPECT_FALSE(Grid->SearchFilteringInProgress());
  // A quick pass afterwards shows no hourglass left over from the failed one.
  std::vector<bool> Hourglass;
  DS->SetOnFilterRecord([&](TDataSet*, bool&) { Hourglass.push_back(Screen()->Cursor() == crHourGlass); });
  Grid->ClearSearchFilter();
  Grid->SetSearchFilter("Name 1");
  ASSERT_FALSE(Hourglass.empty());
  for (bool H : Hourglass) EXPECT_FALSE(H);
  EXPECT_EQ(DS->RecordCount(), 12);
  EXPECT_EQ(Screen()->Cursor(), crIBeam);
  Grid->ClearSearchFilter();
}

// The application's own record filter under the grid's search filter: it
// runs once per record read, before the grid's part, and what it hides
// stays hidden.
TEST_F(FilteringPassWait, TheDataSetsOwnHandlerRunsOnceAndFirstForEachRecord) {
  struct TCall {
    char Who;  // 'H' the application's handler, 'S' the grid's cell test
    Integer Id;
  };
  std::vector<TCall> Calls;
  DS->SetOnFilterRecord([&](TDataSet* D, bool& Accept) {
    const Integer Id = D->FieldByName("ID")->AsInteger();
    Calls.push_back({'H', Id});
    Accept = Id % 2 == 0;
  });
  DS->SetFiltered(true);
  Grid->SearchPanel()->SetOnCheckCellHitSearch([&](TCustomDBGridVx* G, TColumnVx* Column, bool& Accept) {
    Calls.push_back({'S', DS->FieldByName("ID")->AsInteger()});
    G->DefaultCheckCellHitSearchPanelData(Column, Accept, G->SearchFilter());
  });
  Calls.clear();
  Grid->SetSearchFilter("Name 3");
  EXPECT_EQ(DS->RecordCount(), 5) << "30, 32, 34, 36 and 38";
  Integer LastHandled = 0;
  Integer Searched = 0;
  for (std::size_t I = 0; I < Calls.size(); ++I) {
    const TCall& C = Calls[I];
    if (C.Who == 'H') {
      EXPECT_FALSE(I > 0 && Calls[I - 1].Who == 'H' && Calls[I - 1].Id == C.Id) << "twice for " << C.Id;
      LastHandled = C.Id;
      continue;
    }
    ++Searched;
    EXPECT_EQ(C.Id, LastHandled) << "the grid's part before the application's handler";
  }
  EXPECT_GT(Searched, 0);
  Grid->ClearSearchFilter();
  Grid->SearchPanel()->SetOnCheckCellHitSearch(nullptr);
  EXPECT_EQ(DS->RecordCount(), 50);
}

}  // namespace
}  // namespace vx::test
