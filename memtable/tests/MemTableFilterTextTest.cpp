// The table's filter text taken away again: an empty or blank text while
// the table is filtered shows every record (it is no expression to parse),
// for the table's own filter and for an extra filter; a bad text still
// leaves the filter as it was.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "memtable/MemTableVx.h"
#include "memtable/tests/MemTableTestUtil.h"
#include "platform/db/Fields.h"

namespace vx {
namespace {

class MemTableFilterText : public ::testing::Test {
 protected:
  void SetUp() override {
    T = std::make_unique<TMemTableVx>(nullptr);
    mttest::AddIdNameAmount(T->MemTableData()->DataStruct());
    TRecordsListVx* L = T->MemTableData()->RecordsList();
    for (Integer I = 1; I <= 10; ++I) {
      auto R = L->NewRecord();
      R->SetDataValue(0, dvvValueVx, Variant(I));
      R->SetDataValue(1, dvvValueVx, Variant(String("n") + IntToStr(I)));
      R->SetDataValue(2, dvvValueVx, Variant(I * 1.5));
      L->FetchRecord(std::move(R));
    }
    T->Open();
  }
  Integer Count() {
    Integer N = 0;
    for (T->First(); !T->Eof(); T->Next()) ++N;
    return N;
  }
  std::unique_ptr<TMemTableVx> T;
};

TEST_F(MemTableFilterText, AnEmptyOrBlankTextTakesTheFilterAway) {
  for (const char* Away : {"", "   "}) {
    SCOPED_TRACE(String("'") + Away + "'");
    T->SetFilter("Id > 4");
    T->SetFiltered(true);
    ASSERT_EQ(Count(), 6);
    EXPECT_NO_THROW(T->SetFilter(Away));
    EXPECT_EQ(T->Filter(), Away);
    EXPECT_EQ(Count(), 10);
    T->SetFiltered(false);
  }
  // A bad text still changes nothing.
  T->SetFilter("Id > 4");
  T->SetFiltered(true);
  EXPECT_ANY_THROW(T->SetFilter("Id > > 4"));
  EXPECT_EQ(T->Filter(), "Id > 4");
  EXPECT_EQ(Count(), 6);
}

TEST_F(MemTableFilterText, ABlankExtraFilterTextPassesEveryRecord) {
  TMemTableFilterItemVx* X = T->ApplyExtraFilter("Id <= 3", nullptr);
  ASSERT_EQ(Count(), 3);
  EXPECT_NO_THROW(T->ResetExtraFilter(X, "  ", nullptr));
  EXPECT_EQ(Count(), 10);
}

}  // namespace
}  // namespace vx
