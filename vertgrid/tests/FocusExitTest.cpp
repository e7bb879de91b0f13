// Leaving the vertical grid with an inserted record.
#include <gtest/gtest.h>

#include "platform/db/Fields.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

// Runs one test body over a table of cases: it appends a record, fills a field if the case says
// so, lets the grid handle its exit and compares the data set's state with the expected one.
struct TExitCase {
  const char* Name;
  bool CancelOnExit;
  bool Touched;
  TDataSetState After;
};

const TExitCase ExitCases[] = {
    {"UntouchedInsertIsCancelled", true, false, dsBrowse},
    {"WithoutTheOptionTheInsertStays", false, false, dsInsert},
    {"AFilledInInsertStays", true, true, dsInsert},
};

class VertGridExitTest : public VertGridFixture, public ::testing::WithParamInterface<TExitCase> {};

TEST_P(VertGridExitTest, ExitHandlesTheInsertedRecord) {
  BindWithRows();
  SetOption(dgvhCancelOnExit, GetParam().CancelOnExit);
  DS->Append();
  if (GetParam().Touched) DS->FieldByName("NAME")->SetAsString("new");
  Grid->DoExit();
  EXPECT_EQ(DS->State(), GetParam().After);
  // A count of two, the fixture's own records, tells a cancelled insert from one that was posted.
  if (GetParam().After == dsBrowse) {
    EXPECT_EQ(DS->RecordCount(), 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, VertGridExitTest, ::testing::ValuesIn(ExitCases),
                         [](const auto& Info) { return String(Info.param.Name); });

}  // namespace
}  // namespace vx::test
