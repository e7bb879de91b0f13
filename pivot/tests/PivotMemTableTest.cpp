#include <gtest/gtest.h>

#include "pivot/PivotGridsVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"

namespace vx {
namespace {

// A pivot table with one integer column K filled from Keys.
void FillKeys(TPivotMemTableVx& T, const std::vector<Variant>& Keys) {
  T.FieldDefs()->Add("K", ftInteger);
  T.FieldDefs()->Add("N", ftInteger);
  T.CreateDataSet();
  Integer N = 0;
  for (const Variant& K : Keys) {
    T.Append();
    T.FieldByName("K")->SetValue(K);
    T.FieldByName("N")->SetValue(Variant(N++));
    T.Post();
  }
}

TEST(PivotMemTable, StoreAndRecordsListAreThePivotClasses) {
  TPivotMemTableVx T(nullptr);
  ASSERT_NE(T.PivotMemTableData(), nullptr);
  EXPECT_NE(dynamic_cast<TPivotRecordsListVx*>(T.MemTableData()->RecordsList()), nullptr);
}

TEST(PivotMemTable, SortByFieldsOrdersRecordsWithoutProgressEvent) {
  TPivotMemTableVx T(nullptr);
  FillKeys(T, {Variant(3), Variant(1), Null(), Variant(2)});
  T.SortByFields("K");
  std::vector<Variant> Got;
  for (T.First(); !T.Eof(); T.Next()) Got.push_back(T.FieldByName("K")->AsVariant());
  ASSERT_EQ(Got.size(), 4u);
  EXPECT_TRUE(VarIsNull(Got[0]));
  EXPECT_EQ(Got[1].AsInteger(), 1);
  EXPECT_EQ(Got[2].AsInteger(), 2);
  EXPECT_EQ(Got[3].AsInteger(), 3);
}

}  // namespace
}  // namespace vx
