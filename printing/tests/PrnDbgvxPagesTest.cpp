// Whole print runs of the data grid's print component, cell by cell and on
// paper: which rows and columns go on which page, the titles of every page,
// the rich text before the grid and the rows of an empty grid.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "platform/vcl/Forms.h"
#include "printing/PrntsVx.h"
#include "printing/tests/PrintServiceTestSupport.h"
#include "printing/tests/PrnDbgvxTestSupport.h"

namespace vx::test {
namespace {

// A printed data cell: page, column and record.
struct TPrinted {
  Integer Page;
  String Field;
  Integer Id;
};

class PrnDbgvxPagesTest : public PrnDbgvxRunFixture {
 protected:
  // Records every data cell printed (not measured) from now on.
  void RecordCells() {
    Printer->SetOnPrintDataCell([this](TPrintDBGridVx*, TVirtualPrinter* P, TColumnVx* Column, const TRect&,
                                       TPrintColCellParamsVx*& Params, bool&) {
      if (!Params->CalcInfoMode) Cells.push_back({P->PageNumber(), Column->FieldName(), DS->FieldByName("ID")->AsInteger()});
    });
  }
  // Rows of 1300 device pixels, four to a page, and the columns ID | NAME AMOUNT
  // on two column pages (see the run tests).
  void TwoColumnPages() {
    Grid->Columns()->Columns(0)->SetWidth(400);
    Grid->Columns()->Columns(1)->SetWidth(400);
    Grid->Columns()->Columns(2)->SetWidth(100);
    Grid->SetRowHeight(208);
  }
  std::set<Integer> Ids() const {
    std::set<Integer> S;
    for (const TPrinted& C : Cells) S.insert(C.Id);
    return S;
  }
  std::set<String> Fields() const {
    std::set<String> S;
    for (const TPrinted& C : Cells) S.insert(C.Field);
    return S;
  }
  Integer FirstCellPage() const { return Cells.empty() ? 0 : Cells.front().Page; }
  std::vector<TPrinted> Cells;
};

TEST_F(PrnDbgvxPagesTest, PagesGoBandByBandAndColumnPageByColumnPage) {
  Fill(12);
  TwoColumnPages();
  RecordCells();
  Printer->PrintTo(Preview.get());
  ASSERT_EQ(Preview->RecordedPageCount(), 6);
  std::map<Integer, Integer> PerPage;
  for (const TPrinted& C : Cells) {
    SCOPED_TRACE(C.Page);
    const Integer Band = (C.Page - 1) / 2;
    const bool LeftPage = C.Page % 2 == 1;
    EXPECT_GE(C.Id, 4 * Band + 1);
    EXPECT_LE(C.Id, 4 * Band + 4);
    if (LeftPage) EXPECT_EQ(C.Field, "ID"); else EXPECT_NE(C.Field, "ID");
    ++PerPage[C.Page];
  }
  EXPECT_EQ(PerPage, (std::map<Integer, Integer>{{1, 4}, {2, 8}, {3, 4}, {4, 8}, {5, 4}, {6, 8}}));
}

TEST_F(PrnDbgvxPagesTest, EveryPageCarriesTheTitlesOfItsColumns) {
  SetPrintersInstalled(true);
  Fill(12);
  TwoColumnPages();
  Printer->PrintTo(Preview.get());
  ASSERT_EQ(Preview->RecordedPageCount(), 6);
  ReplayToPdf();
  ASSERT_EQ(pdfcheck::PageCount(Pdf()), 6);
  for (Integer Page = 1; Page <= 6; ++Page) {
    SCOPED_TRACE(Page);
    const String Text = pdfcheck::Text(Pdf(), Page);
    const bool LeftPage = Page % 2 == 1;
    EXPECT_EQ(Text.find("ID") != String::npos, LeftPage) << Text;
    EXPECT_EQ(Text.find("NAME") != String::npos, !LeftPage) << Text;
    EXPECT_EQ(Text.find("AMOUNT") != String::npos, !LeftPage) << Text;
  }
}

TEST_F(PrnDbgvxPagesTest, SelectionsPrintOnlyTheirRowsAndColumns) {
  Fill(8);
  SetColumnWidths(80);
  RecordCells();
  // A rectangle: its rows, its visible columns.
  Grid->Selection()->Rect()->Select(0, BookmarkOf(3), false);
  Grid->Selection()->Rect()->Select(1, BookmarkOf(5), true);
  ASSERT_EQ(Grid->Selection()->SelectionType(), gstRectangle);
  Printer->PrintTo(Preview.get());
  EXPECT_EQ(Ids(), (std::set<Integer>{3, 4, 5}));
  EXPECT_EQ(Fields(), (std::set<String>{"ID", "NAME"}));

  // Bookmarked records only, in the list's order, with every visible column.
  Cells.clear();
  Grid->Selection()->Clear();
  Grid->SelectedRows()->AppendItem(BookmarkOf(7));
  Grid->SelectedRows()->AppendItem(BookmarkOf(2));
  ASSERT_EQ(Grid->Selection()->SelectionType(), gstRecordBookmarks);
  Printer->PrintTo(Preview.get());
  EXPECT_EQ(Ids(), (std::set<Integer>{2, 7}));
  EXPECT_EQ(Fields(), (std::set<String>{"ID", "NAME", "AMOUNT"}));
}

TEST_F(PrnDbgvxPagesTest, ABeforeGridTextThatLeavesNoRoomMovesTheGridToTheNextPage) {
  SetPrintersInstalled(true);
  Fill(3);
  RecordCells();
  // A title text of forty lines leaves the rows less room than a page.
  String Title;
  for (Integer I = 0; I < 40; ++I) Title += "T\n";
  Printer->Title()->SetText(Title);
  auto Before = [](Integer Lines) {
    String S;
    for (Integer I = 1; I <= Lines; ++I) S += "Line " + IntToStr(I) + "\n";
    return S;
  };
  Printer->BeforeGridText()->SetText(Before(5));
  Printer->PrintTo(Preview.get());
  EXPECT_EQ(Preview->RecordedPageCount(), 1);
  EXPECT_EQ(FirstCellPage(), 1);

  // Longer texts, until the grid leaves the first page.
  Integer Lines = 5;
  while (FirstCellPage() == 1 && Lines < 400) {
    Lines += 5;
    Cells.clear();
    Printer->BeforeGridText()->SetText(Before(Lines));
    Printer->PrintTo(Preview.get());
  }
  ASSERT_EQ(FirstCellPage(), 2);
  // The whole text is still on the first page: the grid went to the next
  // one because no row had room below the titles.
  ReplayToPdf();
  ASSERT_EQ(pdfcheck::PageCount(Pdf()), 2);
  EXPECT_NE(pdfcheck::Text(Pdf(), 1).find("Line " + IntToStr(Lines)), String::npos);
  EXPECT_EQ(pdfcheck::Text(Pdf(), 2).find("Line "), String::npos);
}

TEST_F(PrnDbgvxPagesTest, TheCountingPassBreaksALongTextLikeThePrintingPass) {
  SetPrintersInstalled(true);
  Fill(3);
  String Text;
  for (Integer I = 1; I <= 300; ++I) Text += "Dear %NAME%, line " + IntToStr(I) + "\n";
  Printer->BeforeGridText()->SetText(Text);
  Printer->SetSubstitutes({Variant("%name%"), Variant("Ann")});
  Printer->PageHeader()->CenterText()->SetText("&[Page] of &[Pages]");
  RecordCells();
  Printer->PrintTo(Preview.get());
  const Integer Pages = Preview->RecordedPageCount();
  ASSERT_GE(Pages, 3);
  // The grid comes below the text's end, on its last page.
  EXPECT_EQ(FirstCellPage(), Pages);
  ReplayToPdf();
  ASSERT_EQ(pdfcheck::PageCount(Pdf()), Pages);
  for (Integer Page = 1; Page <= Pages; ++Page)
    EXPECT_NE(pdfcheck::Text(Pdf(), Page).find(IntToStr(Page) + " of " + IntToStr(Pages)), String::npos) << Page;
  const String First = pdfcheck::Text(Pdf(), 1);
  EXPECT_NE(First.find("Dear Ann, line 1"), String::npos) << First;
  EXPECT_EQ(First.find("%NAME%"), String::npos);
  EXPECT_EQ(Printer->BeforeGridText()->Strings(0), "Dear %NAME%, line 1");
}

TEST_F(PrnDbgvxPagesTest, RowPanelBandsHaveNoColumnPages) {
  Fill(12);
  SetColumnWidths(400);
  Grid->SetRowHeight(208);
  Grid->GridRowPanel()->SetActive(true);
  ProcessPendingMessages();
  RecordCells();
  Printer->PrintTo(Preview.get());
  ASSERT_FALSE(Cells.empty());
  // Every record prints all its columns on one page, the pages in record order.
  std::map<Integer, std::set<Integer>> PagesOf;
  std::map<Integer, Integer> ColumnsOf;
  for (const TPrinted& C : Cells) {
    PagesOf[C.Id].insert(C.Page);
    ++ColumnsOf[C.Id];
  }
  EXPECT_EQ(PagesOf.size(), 12u);
  Integer Last = 0;
  for (const auto& [Id, Pages] : PagesOf) {
    SCOPED_TRACE(Id);
    ASSERT_EQ(Pages.size(), 1u);
    EXPECT_GE(*Pages.begin(), Last);
    Last = *Pages.begin();
    EXPECT_EQ(ColumnsOf[Id], 3);
  }
  EXPECT_EQ(Last, Preview->RecordedPageCount());
}

TEST_F(PrnDbgvxPagesTest, TheCountingPassMeasuresUnderTheHourglassAndDrawsNothing) {
  Fill(12);
  TwoColumnPages();
  Printer->PageFooter()->CenterText()->SetText("&[Page] / &[pages]");
  std::vector<TCursor> CountingCursors;
  Integer Counted = 0, Printed = 0;
  Printer->SetOnPrintDataCell([&](TPrintDBGridVx*, TVirtualPrinter*, TColumnVx*, const TRect&,
                                  TPrintColCellParamsVx*& Params, bool&) {
    if (Params->CalcInfoMode) {
      ++Counted;
      CountingCursors.push_back(Screen()->Cursor());
    } else {
      ++Printed;
    }
  });
  const TCursor Before = Screen()->Cursor();
  Printer->PrintTo(Preview.get());
  EXPECT_EQ(Preview->RecordedPageCount(), 6);
  // Every cell is met once while counting and once while printing.
  EXPECT_EQ(Counted, 36);
  EXPECT_EQ(Printed, 36);
  for (TCursor C : CountingCursors) EXPECT_EQ(C, crHourGlass);
  EXPECT_EQ(Screen()->Cursor(), Before);
}

// The horizontal lines met going down the page at X, in PDF pixels.
std::vector<Integer> LinesDown(const String& Pdf, Integer X, Integer Top, Integer Bottom) {
  const TPdfRegion R(Pdf, 1, 600, TRect(X, Top, X + 1, Bottom));
  EXPECT_TRUE(R.Valid());
  std::vector<Integer> Lines;
  bool In = false;
  for (Integer Y = Top; Y < Bottom; ++Y) {
    const bool Dark = R.Dark(X, Y);
    if (Dark && !In) Lines.push_back(Y);
    In = Dark;
  }
  return Lines;
}

TEST_F(PrnDbgvxPagesTest, AnEmptyGridPrintsItsTitlesAndOneEmptyRowOrItsFooterRows) {
  SetPrintersInstalled(true);
  Fill(0);
  SetColumnWidths(100);
  ASSERT_EQ(VirtualPrinter()->PixelsPerInchX(), 600);
  // 2 cm from the sheet's edges; a bit into the first column.
  const Integer Margin = Integer(Round(600 * 2 / 2.54));
  const Integer X = Margin + 300;
  Printer->Print();
  ASSERT_EQ(pdfcheck::PageCount(Pdf()), 1);
  const std::vector<Integer> Empty = LinesDown(Pdf(), X, Margin - 20, Margin + 1500);
  // The title's top and bottom, and the bottom of one empty row.
  ASSERT_EQ(Empty.size(), 3u);
  const Integer RowHeight = Empty[2] - Empty[1];
  EXPECT_GT(RowHeight, 20);

  Grid->SetFooterRowCount(2);
  Printer->Print();
  const std::vector<Integer> Footers = LinesDown(Pdf(), X, Margin - 20, Margin + 1500);
  // The title and two footer rows, no empty data row.
  ASSERT_EQ(Footers.size(), 4u);
  EXPECT_EQ(Footers[1], Empty[1]);
}

}  // namespace
}  // namespace vx::test
