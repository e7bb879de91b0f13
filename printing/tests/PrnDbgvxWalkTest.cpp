// The walk over the print rows of the data grid's print component: records
// in the order the selection gives, then the footer rows.

#include <gtest/gtest.h>

#include "printing/PrnDbgvxInternal.h"
#include "printing/tests/PrnDbgvxTestSupport.h"

namespace vx::test {
namespace {

// A grid that reports data-grouping footers beside its own footer rows.
class TGroupFootersGrid : public TDBGridVx {
 public:
  explicit TGroupFootersGrid(TComponent* AOwner) : TDBGridVx(AOwner) {}
  Integer GroupFooterRows = 0;
  Integer GetFullFooterRowCount() override { return FooterRowCount() + GroupFooterRows; }
};

class PrnDbgvxWalkTest : public PrnDbgvxRunFixture {
 protected:
  // The rows the walk visits: record IDs, "F<n>" for footer row n. Stops
  // after a thousand rows, so a walk that never ends fails instead of hanging.
  std::vector<String> Walk() {
    TPrintDBGridVxRun Run(Printer, Preview.get());
    Run.DataSet = DS;
    DS->First();
    TPolyBookmark P;
    Run.InitPolyBookmark(P);
    std::vector<String> Rows;
    for (Integer Guard = 0; !P.Eof && Guard < 1000; ++Guard) {
      if (P.InDS) {
        Run.GotoPolyBookmark(P);
        Rows.push_back(DS->FieldByName("ID")->AsString());
      } else {
        Rows.push_back("F" + IntToStr(P.bmi));
      }
      Run.SetNextPolyBookmark(P);
    }
    return Rows;
  }
  void UseGroupFootersGrid(Integer GroupFooterRows) {
    delete Grid;
    auto* G = new TGroupFootersGrid(Form);
    G->SetParent(Form);
    G->SetBounds(10, 10, 400, 240);
    G->SetDataSource(Source);
    G->GroupFooterRows = GroupFooterRows;
    Grid = G;
    Printer->SetDBGridVx(Grid);
  }
};

using Rows = std::vector<String>;

TEST_F(PrnDbgvxWalkTest, WithoutSelectionEveryRecordThenTheFooterRows) {
  Fill(3);
  EXPECT_EQ(Walk(), (Rows{"1", "2", "3"}));
  Grid->SetFooterRowCount(2);
  EXPECT_EQ(Walk(), (Rows{"1", "2", "3", "F0", "F1"}));
}

TEST_F(PrnDbgvxWalkTest, AnEmptyDataSetGivesTheFooterRowsOrNothing) {
  Fill(0);
  TPrintDBGridVxRun Run(Printer, Preview.get());
  Run.DataSet = DS;
  TPolyBookmark P;
  Run.InitPolyBookmark(P);
  EXPECT_TRUE(P.Eof);
  EXPECT_FALSE(P.InDS);
  Grid->SetFooterRowCount(1);
  EXPECT_EQ(Walk(), (Rows{"F0"}));
}

TEST_F(PrnDbgvxWalkTest, ARectangleGivesItsRowsThenTheOwnFooterRows) {
  Fill(6);
  Grid->SetFooterRowCount(1);
  Grid->Selection()->Rect()->Select(0, BookmarkOf(2), false);
  Grid->Selection()->Rect()->Select(1, BookmarkOf(4), true);
  ASSERT_EQ(Grid->Selection()->SelectionType(), gstRectangle);
  EXPECT_EQ(Walk(), (Rows{"2", "3", "4", "F0"}));
}

TEST_F(PrnDbgvxWalkTest, ARecordSelectionGivesOnlyTheBookmarkedRecordsInTheListsOrder) {
  Fill(6);
  Grid->SetFooterRowCount(1);
  TBookmarkListVx* List = Grid->SelectedRows();
  List->AppendItem(BookmarkOf(5));
  List->AppendItem(BookmarkOf(2));
  List->AppendItem(BookmarkOf(4));
  ASSERT_EQ(Grid->Selection()->SelectionType(), gstRecordBookmarks);
  ASSERT_EQ(List->Count(), 3);
  // The data set's first record is not selected: the walk still starts at
  // the list's first item.
  EXPECT_EQ(Walk(), (Rows{"2", "4", "5", "F0"}));
  List->AppendItem(BookmarkOf(1));
  EXPECT_EQ(Walk(), (Rows{"1", "2", "4", "5", "F0"}));
}

TEST_F(PrnDbgvxWalkTest, ABookmarkTheDataSetCannotReachIsSkipped) {
  Fill(4);
  TBookmarkListVx* List = Grid->SelectedRows();
  List->AppendItem(BookmarkOf(1));
  List->AppendItem(BookmarkOf(3));
  List->AppendItem(BookmarkOf(4));
  ASSERT_EQ(List->Count(), 3);
  // Record 3 is filtered away: its bookmark stays in the list, unreachable.
  DS->SetFilter("ID <> 3");
  DS->SetFiltered(true);
  ASSERT_EQ(List->Count(), 3);
  const Rows Walked = Walk();
  ASSERT_LT(Walked.size(), 1000u) << "the walk did not end";
  EXPECT_EQ(Walked, (Rows{"1", "4"}));
}

TEST_F(PrnDbgvxWalkTest, WalksWithoutGroupingVisitOnlyTheGridsOwnFooterRows) {
  UseGroupFootersGrid(2);
  Fill(2);
  Grid->SetFooterRowCount(1);
  ASSERT_EQ(Grid->GetFullFooterRowCount(), 3);
  EXPECT_EQ(Walk(), (Rows{"1", "2", "F0"}));
  Grid->Selection()->Rect()->Select(0, BookmarkOf(1), false);
  Grid->Selection()->Rect()->Select(1, BookmarkOf(1), true);
  ASSERT_EQ(Grid->Selection()->SelectionType(), gstRectangle);
  EXPECT_EQ(Walk(), (Rows{"1", "F0"}));
}

}  // namespace
}  // namespace vx::test

// ---------------------------------------------------------------------------
// The grouping walk

#include "dbgrid/tests/GroupingTreeSupport.h"

namespace vx::test {
namespace {

class PrnDbgvxGroupingWalkTest : public GroupingTreeFixture {
 protected:
  void SetUp() override {
    GroupingTreeFixture::SetUp();
    Preview = std::make_unique<TPrinterPreview>();
  }
  void TearDown() override {
    Preview.reset();
    GroupingTreeFixture::TearDown();
  }
  // "G" group rows, "R" records, "S" group footers, "F<n>" footer rows.
  std::vector<String> Walk() {
    TPrintDBGridVx Printer(nullptr);
    Printer.SetDBGridVx(static_cast<TDBGridVx*>(Grid));
    TPrintDBGridVxRun Run(&Printer, Preview.get());
    Run.DataSet = Table;
    EXPECT_TRUE(Run.IsDataGroupingFullPass());
    TPolyBookmark P;
    Run.InitPolyBookmark(P);
    std::vector<String> Rows;
    for (Integer Guard = 0; !P.Eof && Guard < 1000; ++Guard) {
      Run.GotoPolyBookmark(P);
      if (!P.InDS) Rows.push_back("F" + IntToStr(P.bmi));
      else if (P.PrnRowType == prtGroupHeaderRowVx) Rows.push_back("G");
      else if (P.PrnRowType == prtGroupFooterVx) Rows.push_back("S");
      else Rows.push_back("R");
      Run.SetNextPolyBookmark(P);
    }
    Run.LeaveGroupRow();
    return Rows;
  }
  std::unique_ptr<TPrinterPreview> Preview;
};

TEST_F(PrnDbgvxGroupingWalkTest, TheGroupTreesRowsThenTheFooterRowsAndNoReadIsLeftOpen) {
  AddRecords({{"A", 1, 0}, {"B", 1, 0}, {"A", 1, 0}});
  MakeGrid();
  AddLevel("Dept");
  Groups->SetActive(true);
  ProcessPendingMessages();
  ASSERT_GT(Tree()->FlatVisibleCount(), 0);
  // Collapsed groups are one row each.
  EXPECT_EQ(Walk(), (Rows{"G", "G"}));
  ExpectNoInstantRead();
  Tree()->ExpandLevel(1);
  ProcessPendingMessages();
  EXPECT_EQ(Walk(), (Rows{"G", "R", "R", "G", "R"}));
  ExpectNoInstantRead();
  Grid->SetFooterRowCount(1);
  EXPECT_EQ(Walk(), (Rows{"G", "R", "R", "G", "R", "F0"}));
  ExpectNoInstantRead();

  // A whole run, optimal widths included, leaves no row entered either.
  TPrintDBGridVx Printer(nullptr);
  Printer.SetDBGridVx(static_cast<TDBGridVx*>(Grid));
  Printer.SetOptions({pghOptimalColWidths});
  Printer.PrintTo(Preview.get());
  EXPECT_EQ(Preview->RecordedPageCount(), 1);
  ExpectNoInstantRead();
}

}  // namespace
}  // namespace vx::test
