// The selection of a grid that reads an in-memory table's view: the grid
// rectangles of record and rectangle selections and the pixel box of a
// cell range come from the table's view rows, not from the data link's
// buffer.

#include <gtest/gtest.h>

#include <vector>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/tests/MemTableDoubleTestSupport.h"

namespace vx {
namespace {

// The table double that also knows its view rows' bookmarks: an instant
// read serves the bookmark of the row being read, and a bookmark finds its
// view row.
class TBookmarkedMemTable : public test::TMemTableDouble {
 public:
  using test::TMemTableDouble::TMemTableDouble;

  void RememberBookmarks() {
    RowBookmarks.clear();
    for (First(); !Eof(); Next()) RowBookmarks.push_back(Bookmark());
    First();
  }
  TBookmark GetBookmark() const override {
    if (!ReadStack.empty() && ReadStack.back() < static_cast<Integer>(RowBookmarks.size()))
      return RowBookmarks[static_cast<std::size_t>(ReadStack.back())];
    return test::TMemTableDouble::GetBookmark();
  }
  Integer InstantReadIndexOfBookmark(const TBookmark& B) override {
    for (std::size_t I = 0; I < RowBookmarks.size(); ++I)
      if (RowBookmarks[I] == B) return static_cast<Integer>(I);
    return -1;
  }

  std::vector<TBookmark> RowBookmarks;
};

// Counts the repaints of the whole grid the selection notice itself asks for.
class TSelectionViewGrid : public test::TMemTableTestGrid {
 public:
  using test::TMemTableTestGrid::TMemTableTestGrid;
  void SelectionChanged() override {
    Inside = true;
    test::TMemTableTestGrid::SelectionChanged();
    Inside = false;
  }
  void Invalidate() override {
    if (Inside) ++NoticeRepaints;
    test::TMemTableTestGrid::Invalidate();
  }
  bool Inside = false;
  Integer NoticeRepaints = 0;
};

class SelectionViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(HeadlessBackend(), nullptr);
    Form = new TForm(nullptr, 0);
    Form->SetBounds(100, 100, 500, 400);
    Table = new TBookmarkedMemTable(Form);
    Table->FieldDefs()->Add("CITY", ftString, 20);
    Table->FieldDefs()->Add("QTY", ftInteger);
    for (Integer I = 0; I < 6; ++I) Table->AddRow({Variant(String("C") + IntToStr(I)), Variant(I)});
    Table->Open();
    Table->RememberBookmarks();
    Source = new TDataSource(Form);
    Source->SetDataSet(Table);
    Form->Show();
    Grid = new TSelectionViewGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 400, 240);
    Grid->SetDataSource(Source);
    Grid->UseMemTable(true);
    ProcessPendingMessages();
    ASSERT_TRUE(Grid->ViewScroll());
  }
  void TearDown() override { test::FreeTestForm(Form); }

  // Moves the cursor to view row Row and selects that record.
  void SelectViewRow(Integer Row) {
    Table->GotoBookmark(Table->RowBookmarks[static_cast<std::size_t>(Row)]);
    Grid->SelectedRows()->SetCurrentRowSelected(true);
  }

  TForm* Form = nullptr;
  TBookmarkedMemTable* Table = nullptr;
  TDataSource* Source = nullptr;
  TSelectionViewGrid* Grid = nullptr;
};

TEST_F(SelectionViewTest, RecordSelectionCoversTheViewRowsThatAreSelected) {
  SelectViewRow(1);
  SelectViewRow(3);
  Table->First();
  const Integer Off = Grid->GetTopDataOffset();
  const Integer Enters = Table->Enters;
  EXPECT_EQ(Grid->Selection()->SelectionToGridRect(), (TGridRect{0, Off + 1, Grid->ColCount() - 1, Off + 3}));
  // Every row read was left again.
  EXPECT_GT(Table->Enters, Enters);
  EXPECT_EQ(Table->Enters, Table->Leaves);
  EXPECT_TRUE(Table->ReadStack.empty());
}

TEST_F(SelectionViewTest, RectangleSelectionFindsItsCornersInTheView) {
  TDBGridVxSelectionRect* R = Grid->Selection()->Rect();
  R->Select(0, Table->RowBookmarks[4], false);
  R->Select(1, Table->RowBookmarks[2], true);
  const Integer Off = Grid->GetTopDataOffset();
  EXPECT_EQ(Grid->Selection()->SelectionToGridRect(),
            (TGridRect{Grid->DataToRawColumn(0), Off + 2, Grid->DataToRawColumn(1), Off + 4}));
  // The pixel box of the same range is the grid's box of those cells.
  EXPECT_EQ(R->BoxRect(1, Table->RowBookmarks[4], 0, Table->RowBookmarks[2]),
            Grid->BoxRect(Grid->DataToRawColumn(0), Off + 2, Grid->DataToRawColumn(1), Off + 4));
}

TEST_F(SelectionViewTest, ACornerOutsideTheViewGivesNoRectangle) {
  TDBGridVxSelectionRect* R = Grid->Selection()->Rect();
  R->Select(0, Table->RowBookmarks[1], false);
  R->Select(1, Table->RowBookmarks[2], true);
  // A record the view does not hold any more.
  Table->RowBookmarks[2] = TBookmark{};
  EXPECT_EQ(Grid->Selection()->SelectionToGridRect(), (TGridRect{-1, -1, -1, -1}));
}

TEST_F(SelectionViewTest, ARecordSelectionRepaintsTheWholeGridOnlyWhileGroupingWorks) {
  for (bool Grouped : {false, true}) {
    Grid->DataGrouping()->SetActive(Grouped);
    Grid->NoticeRepaints = 0;
    SelectViewRow(Grouped ? 2 : 1);
    EXPECT_EQ(Grid->NoticeRepaints, Grouped ? 1 : 0) << Grouped;
  }
  // A rectangle selection keeps to its boxes.
  Grid->Selection()->Rect()->Select(0, Table->RowBookmarks[3], false);
  Grid->NoticeRepaints = 0;
  Grid->Selection()->Rect()->Select(1, Table->RowBookmarks[4], true);
  EXPECT_EQ(Grid->NoticeRepaints, 0);
}

// Groups A (open: view rows 0 and 2), B (closed: row 1), C (open: rows 4 and 3).
class GroupedSelectionViewTest : public SelectionViewTest {
 protected:
  void SetUp() override {
    SelectionViewTest::SetUp();
    Grid->DataGrouping()->SetActive(true);
    ASSERT_TRUE(Grid->DataGrouping()->IsGroupingWorks());
    // The groups below stand in for the ones grouping built.
    Grid->DataGrouping()->GroupDataTree()->Clear();
    Group({0, 2}, true);
    Group({1}, false);
    Group({4, 3}, true);
  }
  void Group(std::vector<Integer> ViewRows, bool Expanded) {
    TGridGroupDataTreeVx* Tree = Grid->DataGrouping()->GroupDataTree();
    auto* G = static_cast<TGroupDataTreeNodeVx*>(Tree->AddChild("", nullptr, nullptr));
    G->SetNodeType(dntDataGroupVx);
    // A group row reads the record that made it.
    G->SetDataSetRecordViewNo(ViewRows.front());
    for (Integer R : ViewRows) {
      auto* N = static_cast<TGroupDataTreeNodeVx*>(Tree->AddChild("", G, nullptr));
      N->SetNodeType(dntDataSetRecordVx);
      N->SetDataSetRecordViewNo(R);
    }
    G->SetExpanded(Expanded);
  }
  TRect BoxOfRows(Integer Top, Integer Bottom) {
    return Grid->Selection()->Rect()->BoxRect(0, Table->RowBookmarks[static_cast<std::size_t>(Top)], 1,
                                              Table->RowBookmarks[static_cast<std::size_t>(Bottom)]);
  }
  TRect GridBox(Integer TopShownRow, Integer BottomShownRow) {
    const Integer Off = Grid->GetTopDataOffset();
    return Grid->BoxRect(Grid->DataToRawColumn(0), Off + TopShownRow, Grid->DataToRawColumn(1),
                         Off + BottomShownRow);
  }
};

TEST_F(GroupedSelectionViewTest, TheBoxCoversTheRowsTheRecordsAreShownIn) {
  // Shown rows: A 0, view 0 -> 1, view 2 -> 2, B 3, C 4, view 4 -> 5, view 3 -> 6.
  EXPECT_EQ(BoxOfRows(0, 2), GridBox(1, 2));
  EXPECT_EQ(BoxOfRows(0, 3), GridBox(1, 6));
  // In the view order 3 comes before 4, on the screen after it.
  EXPECT_EQ(BoxOfRows(3, 4), GridBox(5, 6));
  // A record of a closed group is not shown: no box.
  EXPECT_EQ(BoxOfRows(1, 2), TRect());
}

}  // namespace
}  // namespace vx
