// Page headers, footers, their macros, the column titles and the title
// text in whole print runs of the data grid print component, read back
// from the PDF.

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "printing/tests/PrnDbgvxCellsTestSupport.h"

namespace vx::test {
namespace {

class PrnDbgvxTitlesRun : public PrnDbgvxFixture {
 protected:
  void MakeRows(Integer Count) {
    std::vector<std::vector<Variant>> Rows;
    for (Integer I = 1; I <= Count; ++I) Rows.push_back({Variant(I), Variant(String("Name") + IntToStr(I))});
    MakeTable({{"ID", ftInteger}, {"NAME", ftString, 20}}, Rows);
  }
  void Header(const String& Centre) { Prn->PageHeader()->CenterText()->SetText(Centre); }
  // Two columns under one parent title, each wider than half the page, so
  // that they print on two column pages.
  void ParentOverTwoPages(const String& Parent, const String& Left, const String& Right) {
    MakeRows(3);
    Grid->TitleParams()->SetMultiTitle(true);
    Col(0)->Title()->SetCaption(Parent + "|" + Left);
    Col(1)->Title()->SetCaption(Parent + "|" + Right);
    Col(0)->SetWidth(400);
    Col(1)->SetWidth(400);
    ProcessPendingMessages();
  }
};

TEST_F(PrnDbgvxTitlesRun, PageAndPagesMacrosPrintTheNumberAndTheCount) {
  MakeRows(400);
  const char* Spellings[] = {"Page &[Page] of &[Pages]", "Page &[page] of &[pages]", "Page &[PAGE] of &[PAGES]"};
  for (const char* S : Spellings) {
    SCOPED_TRACE(S);
    Header(S);
    PrintedText();
    const Integer Pages = PrintedPages();
    ASSERT_GE(Pages, 3);
    for (Integer P = 1; P <= Pages; ++P) {
      const String Expected = "Page " + IntToStr(P) + " of " + IntToStr(Pages);
      EXPECT_NE(pdfcheck::Text(Pdf(), P).find(Expected), String::npos) << "page " << P;
    }
  }
}

TEST_F(PrnDbgvxTitlesRun, AnEscapedMacroPrintsUnchanged) {
  MakeRows(3);
  Header("A &&[Page] B &[PAGE] C");
  const String Text = PrintedText(1);
  EXPECT_NE(Text.find("A &&[Page] B 1 C"), String::npos) << Text;
}

TEST_F(PrnDbgvxTitlesRun, DateAndTimeMacrosAndTheThreeTexts) {
  MakeRows(3);
  Prn->PageHeader()->LeftText()->SetText("L&[Date]");
  Prn->PageHeader()->RightText()->SetText("R&[ShortDate]");
  Prn->PageFooter()->CenterText()->SetText("F&[LongDate]");
  const String Today = DateToStr(Date());
  const String Text = PrintedText(1);
  EXPECT_NE(Text.find("L" + Today), String::npos) << Text;
  EXPECT_NE(Text.find("R" + Today), String::npos);
  EXPECT_NE(Text.find("F" + FormatDateTime(FormatSettings().LongDateFormat, Date())), String::npos);
}

TEST_F(PrnDbgvxTitlesRun, AHeaderOfSeveralLinesPrintsThemAllAboveTheGrid) {
  MakeRows(3);
  Header("First header line\nSecond header line");
  const String Text = PrintedText(1);
  const std::size_t First = Text.find("First header line"), Second = Text.find("Second header line"),
                    Titles = Text.find("NAME");
  ASSERT_NE(First, String::npos) << Text;
  ASSERT_NE(Second, String::npos) << Text;
  EXPECT_LT(First, Second);
  EXPECT_LT(Second, Titles);
}

TEST_F(PrnDbgvxTitlesRun, WithoutThePagesMacroTheCountIsOneAndFootersCountOnce) {
  MakeRows(400);
  Grid->SetFooterRowCount(1);
  Col(0)->Footer()->SetValueType(fvtSum);
  Prn->PageFooter()->CenterText()->SetText("Sheet &[Page]");
  PrintedText();
  const Integer Pages = PrintedPages();
  ASSERT_GE(Pages, 3);
  EXPECT_NE(pdfcheck::Text(Pdf(), Pages).find("Sheet " + IntToStr(Pages)), String::npos);
  // 1 + 2 + ... + 400, once, whether or not the pages were counted first.
  EXPECT_NE(pdfcheck::Text(Pdf(), Pages).find("80200"), String::npos);
  Header("&[Page]/&[Pages]");
  PrintedText();
  // The header takes room of its own: the count is read again.
  const Integer Counted = PrintedPages();
  EXPECT_NE(pdfcheck::Text(Pdf(), Counted).find("80200"), String::npos);
  EXPECT_NE(pdfcheck::Text(Pdf(), Counted).find(IntToStr(Counted) + "/" + IntToStr(Counted)), String::npos);
}

TEST_F(PrnDbgvxTitlesRun, ColumnTitlesRepeatOnEveryPage) {
  MakeRows(200);
  Col(0)->Title()->SetCaption("Identifier");
  Col(1)->Title()->SetCaption("Full name");
  PrintedText();
  const Integer Pages = PrintedPages();
  ASSERT_GE(Pages, 2);
  for (Integer P = 1; P <= Pages; ++P) {
    const String T = pdfcheck::Text(Pdf(), P);
    EXPECT_EQ(Occurrences(T, "Identifier"), 1) << "page " << P;
    EXPECT_EQ(Occurrences(T, "Full name"), 1) << "page " << P;
  }
}

TEST_F(PrnDbgvxTitlesRun, TheTitleTextPrintsAboveTheColumnTitles) {
  MakeRows(3);
  Prn->Title()->SetText("Quarterly report\nSecond line");
  const String Text = PrintedText(1);
  const std::size_t Report = Text.find("Quarterly report"), Second = Text.find("Second line"),
                    Column = Text.find("NAME");
  ASSERT_NE(Report, String::npos) << Text;
  ASSERT_NE(Second, String::npos);
  ASSERT_NE(Column, String::npos);
  EXPECT_LT(Report, Second);
  EXPECT_LT(Second, Column);
}

TEST_F(PrnDbgvxTitlesRun, AParentTitleOverTwoColumnPagesPrintsOnBoth) {
  ParentOverTwoPages("Both parts", "Left part", "Right part");
  ASSERT_TRUE(Grid->IsUseMultiTitle());
  PrintedText();
  ASSERT_EQ(PrintedPages(), 2);
  const String Left = pdfcheck::Text(Pdf(), 1), Right = pdfcheck::Text(Pdf(), 2);
  EXPECT_NE(Left.find("Left part"), String::npos) << Left;
  EXPECT_EQ(Left.find("Right part"), String::npos);
  EXPECT_NE(Right.find("Right part"), String::npos) << Right;
  // The parent's text is laid out over both columns: each page has it, cut
  // to the page's own part.
  EXPECT_NE(Left.find("Both"), String::npos) << Left;
  EXPECT_NE(Right.find("parts"), String::npos) << Right;
}

// The same on bitmap pages, where places can be looked at.
class PrnDbgvxTitlesOnBitmap : public PrnDbgvxTitlesRun {
 protected:
  static constexpr Integer M = TBitmapPagePrinter::Margin;
  // The horizontal lines crossing x = M + 2 of page P (left of any text),
  // from the top margin.
  std::vector<Integer> LinesAtLeft(TBitmapPagePrinter& Printer, std::size_t P = 0) {
    return TBitmapVirtualPrinter::LinesDown(Printer.Pages[P].get(), M + 2, M, 2000);
  }
};

TEST_F(PrnDbgvxTitlesOnBitmap, TheParentsTextIsCutWhereItsColumnPageEnds) {
  ParentOverTwoPages("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Left", "Right");
  TBitmapPagePrinter Printer;
  Prn->PrintTo(&Printer);
  ASSERT_EQ(Printer.Pages.size(), 2u);
  const Integer Width = Integer(Round((400 + 1) * 2.0));
  for (std::size_t P = 0; P < 2; ++P) {
    SCOPED_TRACE(P);
    const std::vector<Integer> Lines = LinesAtLeft(Printer, P);
    ASSERT_GE(Lines.size(), 3u);
    // The parent's row lies between the first two lines.
    const TRect ParentRow(M + 3, Lines[0] + 3, M + Width - 3, Lines[1] - 2);
    const auto [First, Last] = TBitmapVirtualPrinter::InkColumns(Printer.Pages[P].get(), ParentRow);
    ASSERT_GE(First, 0);
    // Centred over both columns: the left page shows the text's start up
    // to its right edge, the right page its end from its left edge.
    if (P == 0)
      EXPECT_GT(Last, M + Width - 20);
    else
      EXPECT_LT(First, M + 20);
  }
}

TEST_F(PrnDbgvxTitlesOnBitmap, AnEmptyTitleReservesNoHeight) {
  MakeRows(3);
  auto Lines = [&](const char* Title) {
    Prn->Title()->Clear();
    if (Title) Prn->Title()->Add(Title);
    TBitmapPagePrinter Printer;
    Prn->PrintTo(&Printer);
    std::vector<Integer> L = LinesAtLeft(Printer);
    L.resize(std::min<std::size_t>(L.size(), 4));
    return L;
  };
  const std::vector<Integer> None = Lines(nullptr), Empty = Lines(""), Report = Lines("Report");
  ASSERT_EQ(None.size(), 4u);
  EXPECT_EQ(None[0], M);
  EXPECT_EQ(Empty, None);
  ASSERT_EQ(Report.size(), 4u);
  // The box, then the column titles as high as before.
  EXPECT_EQ(Report[0], M);
  EXPECT_GT(Report[1], Report[0]);
  EXPECT_EQ(Report[2] - Report[1], None[1] - None[0]);
}

TEST_F(PrnDbgvxTitlesOnBitmap, ARightToLeftGridPrintsTheLeftHeaderTextAtTheRight) {
  MakeRows(3);
  Prn->PageHeader()->LeftText()->SetText("HeaderLeft");
  for (bool RightToLeft : {false, true}) {
    SCOPED_TRACE(RightToLeft);
    Grid->SetBiDiMode(RightToLeft ? bdRightToLeft : bdLeftToRight);
    TBitmapPagePrinter Printer;
    Prn->PrintTo(&Printer);
    // The header's text line at the top of the data area.
    const auto [First, Last] =
        TBitmapVirtualPrinter::InkColumns(Printer.Pages[0].get(), TRect(M, M, 1600 - M, M + 12));
    ASSERT_GE(First, 0);
    if (RightToLeft) {
      EXPECT_GT(First, 800);
      EXPECT_GT(Last, 1600 - M - 10);
    } else {
      EXPECT_LT(First, M + 10);
      EXPECT_LT(Last, 800);
    }
  }
}

TEST_F(PrnDbgvxTitlesOnBitmap, SeparatorLinesTakeTheirRoomWithoutText) {
  MakeRows(3);
  // At 192 pixels per inch a twentieth of an inch is 9 pixels, a thirtieth 6.
  const struct {
    const char* Name;
    TPageColontitleLineType Type;
    std::vector<Integer> Lines;  // the first ones below the top margin
  } Cases[] = {
      {"no line", pcltNon, {M}},
      {"single line", pcltSingleLine, {M, M + 9}},
      {"double line", pcltDoubleLine, {M, M + 6, M + 15}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Prn->PageHeader()->SetLineType(C.Type);
    TBitmapPagePrinter Printer;
    Prn->PrintTo(&Printer);
    std::vector<Integer> Lines = LinesAtLeft(Printer);
    ASSERT_GE(Lines.size(), C.Lines.size());
    Lines.resize(C.Lines.size());
    // The last one is the top of the column titles.
    EXPECT_EQ(Lines, C.Lines);
  }
}

TEST_F(PrnDbgvxTitlesOnBitmap, TitleLinesSetTheTitleHeight) {
  MakeRows(3);
  Col(1)->Title()->Font()->SetSize(14);
  Grid->TitleParams()->SetRowLines(2);
  Grid->TitleParams()->SetRowHeight(5);
  TBitmapPagePrinter Printer;
  Prn->PrintTo(&Printer);
  const std::vector<Integer> Lines = LinesAtLeft(Printer);
  ASSERT_GE(Lines.size(), 2u);
  // Two lines of the tallest title font and its leading, the row height
  // scaled by two, the text margin (4) and, with row lines, half of it (2).
  TCanvas* C = Printer.Bitmap.Canvas();
  C->Font()->Assign(Col(1)->Title()->Font());
  C->TextHeight("Wg");  // selects the font into the device context
  TEXTMETRIC TM{};
  GetTextMetrics(C->Handle(), &TM);
  ASSERT_TRUE(Grid->Options().Contains(dgRowLines));
  EXPECT_EQ(Lines[1] - Lines[0], 5 * 2 + 2 * TM.tmHeight + TM.tmExternalLeading + 4 + 2);
}

TEST_F(PrnDbgvxTitlesOnBitmap, AColumnWithATitleImagePrintsTheImageAndNoCaption) {
  MakeRows(3);
  Grid->SetTitleImages(SolidImageList(Form, clRed));
  Col(1)->Title()->SetCaption("Hidden caption");
  Col(1)->Title()->SetImageIndex(0);
  TBitmapPagePrinter Printer;
  Prn->PrintTo(&Printer);
  // The image, scaled by two, is higher than the title row: clipped to the cell.
  const std::vector<Integer> Lines = LinesAtLeft(Printer);
  ASSERT_GE(Lines.size(), 2u);
  TBitmap* Page = Printer.Pages[0].get();
  EXPECT_GT(Printer.CountColour(Page, clRed), 0);
  for (Integer Y = Lines[1] + 1; Y < Lines[1] + 40; ++Y)
    for (Integer X = M; X < 1600 - M; ++X) ASSERT_NE(TBitmapVirtualPrinter::PixelOf(Page, X, Y), 0x0000FFu);
  EXPECT_EQ(PrintedText(1).find("Hidden caption"), String::npos);
  Col(1)->Title()->SetImageIndex(-1);
  EXPECT_NE(PrintedText(1).find("Hidden caption"), String::npos);
}

TEST_F(PrnDbgvxTitlesOnBitmap, RowPanelTitlesAndCellsTakeThePanelPlaces) {
  MakeRows(2);
  Col(0)->Title()->SetCaption("Identifier");
  Col(1)->Title()->SetCaption("Full name");
  Grid->GridRowPanel()->SetActive(true);
  ProcessPendingMessages();
  const TColumnVxInRowPanelPlacement Id = Col(0)->RowPlacement(), Name = Col(1)->RowPlacement();
  const Integer Height = std::max(Id.Top + Id.Height, Name.Top + Name.Height);
  ASSERT_GT(Height, 0);
  ASSERT_GT(Name.Left, 0);
  const String Text = PrintedText(1);
  const std::size_t TitleA = Text.find("Identifier"), TitleB = Text.find("Full name"), Row1 = Text.find("Name1"),
                    Row2 = Text.find("Name2");
  ASSERT_NE(TitleA, String::npos) << Text;
  ASSERT_NE(TitleB, String::npos);
  ASSERT_NE(Row1, String::npos);
  ASSERT_NE(Row2, String::npos);
  EXPECT_LT(TitleB, Row1);
  EXPECT_LT(Row1, Row2);
  TBitmapPagePrinter Printer;
  Prn->PrintTo(&Printer);
  // The block's left edge: the title block as high as a master cell,
  // then one master cell per record, all scaled by two.
  const std::vector<Integer> Lines = LinesAtLeft(Printer);
  ASSERT_GE(Lines.size(), 4u);
  EXPECT_EQ(Lines[0], M);
  for (std::size_t I = 1; I < 4; ++I) EXPECT_EQ(Lines[I] - Lines[I - 1], Height * 2) << I;
  // The cells part where the second column's place begins.
  TBitmap* Page = Printer.Pages[0].get();
  for (std::size_t I = 1; I < 4; ++I) {
    const Integer Y = (Lines[I - 1] + Lines[I]) / 2;
    bool Parted = false;
    for (Integer X = M + Name.Left * 2 - 2; X <= M + Name.Left * 2 + 2; ++X)
      Parted = Parted || TBitmapVirtualPrinter::DarkIn(Page, X, Y);
    EXPECT_TRUE(Parted) << I;
  }
}

TEST_F(PrnDbgvxTitlesOnBitmap, AVerticalTitleIsPrintedUpwards) {
  MakeRows(1);
  Col(0)->Title()->SetCaption("Upwards");
  Grid->TitleParams()->SetRowLines(6);
  auto InkOfTitle = [&](TTextOrientationVx Orientation) {
    Col(0)->Title()->SetOrientation(Orientation);
    TBitmapPagePrinter Printer;
    Prn->PrintTo(&Printer);
    const std::vector<Integer> Lines = LinesAtLeft(Printer);
    EXPECT_GE(Lines.size(), 2u);
    TBitmap* Page = Printer.Pages[0].get();
    // The extent of the caption's ink inside the first title cell.
    Integer Left = 10000, Right = -1, Top = 10000, Bottom = -1;
    const Integer CellRight = M + Integer(Round((Col(0)->FullWidth() + 1) * 2.0));
    for (Integer Y = Lines[0] + 2; Lines.size() >= 2 && Y < Lines[1] - 1; ++Y)
      for (Integer X = M + 2; X < CellRight - 2; ++X)
        if (TBitmapVirtualPrinter::PixelOf(Page, X, Y) != 0xFFFFFF) {
          Left = std::min(Left, X);
          Right = std::max(Right, X);
          Top = std::min(Top, Y);
          Bottom = std::max(Bottom, Y);
        }
    return std::make_pair(Right - Left, Bottom - Top);
  };
  const auto [FlatW, FlatH] = InkOfTitle(tohHorizontal);
  const auto [UpW, UpH] = InkOfTitle(tohVertical);
  EXPECT_GT(FlatW, FlatH);
  EXPECT_GT(UpH, UpW);
}

}  // namespace
}  // namespace vx::test
