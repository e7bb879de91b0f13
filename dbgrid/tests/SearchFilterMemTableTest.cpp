// The search filter over an in-memory table: a key press waiting for the
// grid while the user types ends the table's filtering pass, so that typing
// is not held up by a long pass.

#include "dbgrid/tests/MemTableDoubleTestSupport.h"
#include "platform/win/MessageQueue.h"

namespace vx::test {
namespace {

using SearchFilterMemTableTest = MemTableGridFixture;

TEST_F(SearchFilterMemTableTest, AWaitingKeyPressAbortsTheFilteringPassOnlyWhileFilteringOnTyping) {
  TDBGridSearchPanelVx* Panel = Grid->SearchPanel();
  Grid->Columns()->RebuildColumns();
  for (bool OnTyping : {false, true}) {
    Panel->SetFilterOnTyping(OnTyping);
    Table->FilterAborts = 0;
    PostMessage(Grid->Handle(), WM_KEYDOWN, 'A', 0);
    Grid->SetSearchFilter("Rome");
    EXPECT_EQ(Table->FilterAborts > 0, OnTyping) << OnTyping;
    // An aborted pass lets every record through; otherwise only the matches.
    EXPECT_EQ(Table->RecordCount(), OnTyping ? 6 : 2) << OnTyping;
    Grid->ClearSearchFilter();
    MSG Msg{};
    while (PeekMessage(&Msg, Grid->Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
    }
  }
}

}  // namespace
}  // namespace vx::test
