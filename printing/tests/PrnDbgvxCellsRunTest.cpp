// Data cells and footers in whole print runs of the data grid print
// component: backgrounds, hidden duplicates, the run's own footer totals,
// the cell event, read back from the PDF or from a bitmap page.

#include <memory>

#include "printing/tests/PrnDbgvxCellsTestSupport.h"

namespace vx::test {
namespace {

class PrnDbgvxCellsRun : public PrnDbgvxFixture {
 protected:
  // Row 3 is 3, "Name3", 4.5. Columns 0, 1 and 2 are ID, NAME and AMOUNT, and since the amounts
  // are I * 1.5, four rows sum to 15.
  void MakeAmounts(Integer Count) {
    std::vector<std::vector<Variant>> Rows;
    for (Integer I = 1; I <= Count; ++I)
      Rows.push_back({Variant(I), Variant(String("Name") + IntToStr(I)), Variant(I * 1.5)});
    MakeTable({{"ID", ftInteger}, {"NAME", ftString, 20}, {"AMOUNT", ftFloat}}, Rows);
  }
  // A footer row with the given value type under AMOUNT.
  void AmountFooter(TFooterValueType Type) {
    // Needs the table from MakeAmounts, because column 2 must exist. Calling it again only changes
    // the value type, which the loop over footer types relies on.
    Grid->SetFooterRowCount(1);
    Col(2)->Footer()->SetValueType(Type);
  }
};

TEST_F(PrnDbgvxCellsRun, BackgroundsAreWhiteUnlessColouredOrSetByAnEvent) {
  MakeAmounts(3);
  AmountFooter(fvtCount);
  Col(1)->SetColor(clYellow);
  Col(2)->Footer()->SetColor(clLime);
  struct TCase {
    const char* Name;
    bool Colored;
    bool Event;
    bool Yellow, Lime, Aqua;
  };
  // The column and footer colours stay set in all three cases and must show only with pghColored.
  // The last case shows that a background from the event is printed without that option, while
  // yellow and lime still stay away.
  const TCase Cases[] = {
      {"plain", false, false, false, false, false},
      {"coloured", true, false, true, true, false},
      {"a cell event without colours", false, true, false, false, true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Options and event are both assigned anew for every case, an empty event included, because
    // the same grid serves all of them and would otherwise carry settings over.
    Prn->SetOptions(C.Colored ? TPrintDBGridVxOptions{pghColored} : TPrintDBGridVxOptions{});
    Grid->SetOnGetCellParams(C.Event ? TGetCellVxParamsEvent([](TObject*, TColumnVx* Column, TFont*, TColor& Background,
                                                                TGridDrawState) {
      if (Column->FieldName() == "ID") Background = clAqua;
    })
                                     : TGetCellVxParamsEvent());
    TBitmapPagePrinter Page;
    Prn->PrintTo(&Page);
    // Only the first page is searched for colours, so the run has to fit on one.
    ASSERT_EQ(Page.Pages.size(), 1u);
    TBitmap* B = Page.Pages[0].get();
    EXPECT_EQ(Page.CountColour(B, clYellow) > 0, C.Yellow);
    EXPECT_EQ(Page.CountColour(B, clLime) > 0, C.Lime);
    EXPECT_EQ(Page.CountColour(B, clAqua) > 0, C.Aqua);
  }
}

TEST_F(PrnDbgvxCellsRun, FooterTotalsCoverThePrintedRowsOnly) {
  MakeAmounts(4);
  const struct {
    const char* Name;
    TFooterValueType Type;
    bool SelectTwo;
    const char* Text;
  } Cases[] = {
      {"sum of every record", fvtSum, false, "15"},
      {"count of every record", fvtCount, false, "4"},
      {"sum of the selected records", fvtSum, true, "4.5"},
      {"count of the selected records", fvtCount, true, "2"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    AmountFooter(C.Type);
    // The grid is shared by the cases, so a selection left by an earlier one would narrow the rows
    // printed by the next.
    Grid->SelectedRows()->Clear();
    Grid->Selection()->Clear();
    if (C.SelectTwo) {
      Grid->SetOptions(Grid->Options() + dgMultiSelect);
      // Records 1 and 2: 1.5 + 3.
      DS->First();
      // Selection works on the current record, so the dataset is moved to each record before it is
      // marked.
      Grid->SelectedRows()->SetCurrentRowSelected(true);
      DS->Next();
      Grid->SelectedRows()->SetCurrentRowSelected(true);
      // Makes sure the grid really holds a selection of single records before the totals are
      // checked against it.
      ASSERT_EQ(Grid->Selection()->SelectionType(), gstRecordBookmarks);
    }
    const String Text = PrintedText();
    EXPECT_NE(Text.find(C.Text), String::npos) << Text;
    // The total alone would not show which rows were printed. Name2 must be there and Name3 must
    // not.
    if (C.SelectTwo) {
      EXPECT_NE(Text.find("Name2"), String::npos);
      EXPECT_EQ(Text.find("Name3"), String::npos);
    }
  }
}

TEST_F(PrnDbgvxCellsRun, AnAverageFooterPrintsTheGridsOwnText) {
  MakeAmounts(4);
  AmountFooter(fvtAvg);
  // The sum list is activated before the grid is asked for its footer value, which the next lines
  // pin to 15 / 4 = 3.75. None of the amounts 1.5, 3, 4.5 and 6 reads like that, so a match in the
  // print comes from the footer.
  Grid->SumList()->SetActive(true);
  const String Own = Grid->GetFooterValue(0, Col(2));
  ASSERT_EQ(Own, "3.75");
  EXPECT_NE(PrintedText().find("3.75"), String::npos);
}

// The totals leave the range of narrower types: 7000000001 does not fit 32 bits, 4000000005 does
// not fit a signed 32-bit integer and 300 does not fit a byte. The final 1 and 5 would also be
// lost in single precision. The short integers check that a negative sum keeps its sign.
TEST_F(PrnDbgvxCellsRun, LargeIntegerSumsAddExactly) {
  const struct {
    const char* Name;
    TFieldType Type;
    std::vector<Variant> Values;
    const char* Text;
  } Cases[] = {
      {"large integers", ftLargeint, {Variant(Int64(3000000000LL)), Variant(Int64(4000000001LL))}, "7000000001"},
      {"long words", ftLongWord, {Variant(2000000000), Variant(2000000005)}, "4000000005"},
      {"short integers", ftShortint, {Variant(-7), Variant(3)}, "-4"},
      {"bytes", ftByte, {Variant(200), Variant(100)}, "300"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Every case has another field type, so it starts from a new form instead of changing the
    // table under an existing grid.
    NewForm();
    std::vector<std::vector<Variant>> Rows;
    for (const Variant& V : C.Values) Rows.push_back({V});
    MakeTable({{"N", C.Type}}, Rows);
    Grid->SetFooterRowCount(1);
    Col(0)->Footer()->SetValueType(fvtSum);
    const String Text = PrintedText();
    EXPECT_NE(Text.find(C.Text), String::npos) << Text;
  }
}

// Integer cases sum 2 + 4 = 6, the others 1.5 + 3.0 = 4.5, and a count gives 2 for the two
// records. The "T=" marks the footer text so that it cannot be mixed up with a data cell: it comes
// from the format where a case has one, otherwise from the footer event.
TEST_F(PrnDbgvxCellsRun, FooterTotalsFollowTheFieldTypeAndTheFormats) {
  const struct {
    const char* Name;
    TFieldType Type;
    TFooterValueType ValueType;
    const char* FooterFormat;
    const char* FieldFormat;
    const char* Text;
  } Cases[] = {
      {"integer sum", ftInteger, fvtSum, "", "", "T=6"},
      {"integer sum, footer format", ftInteger, fvtSum, "T=0.00", "", "T=6.00"},
      {"integer sum, field format", ftInteger, fvtSum, "", "T=0.0", "T=6.0"},
      {"float sum", ftFloat, fvtSum, "", "", "T=4.5"},
      {"float sum, footer format", ftFloat, fvtSum, "T=0.000", "", "T=4.500"},
      {"currency sum", ftCurrency, fvtSum, "", "", "T=$4.50"},
      {"BCD sum", ftBCD, fvtSum, "", "", "T=4.5"},
      {"BCD sum, field format", ftBCD, fvtSum, "", "T=0.00", "T=4.50"},
      {"count", ftFloat, fvtCount, "", "", "T=2"},
      {"count, footer format", ftFloat, fvtCount, "T=0.0", "", "T=2.0"},
      {"date sums nothing", ftDate, fvtSum, "", "", ""},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    NewForm();
    const bool Whole = C.Type == ftInteger;
    MakeTable({{"V", C.Type}}, {{Whole ? Variant(2) : Variant(1.5)}, {Whole ? Variant(4) : Variant(3.0)}});
    // The cast gives null for the date field, which has no numeric display format, and the step is
    // then skipped.
    if (auto* N = dynamic_cast<TNumericField*>(DS->FieldByName("V"))) N->SetDisplayFormat(C.FieldFormat);
    Grid->SetFooterRowCount(1);
    TColumnFooterVx* Footer = Col(0)->Footer();
    Footer->SetValueType(C.ValueType);
    Footer->SetDisplayFormat(C.FooterFormat);
    // Without a format the footer shows its text after a marker of its own.
    if (!*C.FooterFormat && !*C.FieldFormat)
      Grid->SetOnGetFooterParams([](TObject*, Integer, Integer, TColumnVx*, TFont*, TColor&, TAlignment&,
                                    TGridDrawState, String& Text) {
        // An empty text stays empty. If the marker were added to it as well, the date case could
        // not tell a missing total from a printed one.
        if (!Text.empty()) Text = "T=" + Text;
      });
    const String Text = PrintedText();
    // An empty expected text means that no footer total may appear at all, so the marker itself
    // must be absent.
    if (*C.Text)
      EXPECT_NE(Text.find(C.Text), String::npos) << Text;
    else
      EXPECT_EQ(Text.find("T="), String::npos) << Text;
  }
}

// Currency ends a little above 922 trillion. Each value of 900 trillion fits by itself, but their
// sum of 1800 trillion does not, so the error arises while adding and not while reading a field.
TEST_F(PrnDbgvxCellsRun, ASumPastTheCurrencyRangeRaisesAndEndsTheRun) {
  MakeTable({{"N", ftLargeint}}, {{Variant(Int64(900000000000000LL))}, {Variant(Int64(900000000000000LL))}});
  Grid->SetFooterRowCount(1);
  Col(0)->Footer()->SetValueType(fvtSum);
  bool AfterPrint = false;
  Prn->SetOnAfterPrint([&](TObject*) { AfterPrint = true; });
  EXPECT_THROW(Prn->Print(), EOverflow);
  // The exception reaches the caller, yet the after-print event must have fired on the way out, so
  // handlers that clean up there can rely on it.
  EXPECT_TRUE(AfterPrint);
}

TEST_F(PrnDbgvxCellsRun, HiddenDuplicatesShowOnTheFirstRowOfEveryPage) {
  std::vector<std::vector<Variant>> Rows;
  // All 250 rows share one KIND and would show it only once if pages did not matter. The numbered
  // NAME keeps the rows distinguishable.
  for (Integer I = 1; I <= 250; ++I) Rows.push_back({Variant(String("Same")), Variant(String("Row") + IntToStr(I))});
  MakeTable({{"KIND", ftString, 20}, {"NAME", ftString, 20}}, Rows);
  Col(0)->SetHideDuplicates(true);
  const String All = PrintedText();
  const Integer Pages = PrintedPages();
  // With a single page the loop would prove nothing about page starts.
  ASSERT_GT(Pages, 1);
  for (Integer P = 1; P <= Pages; ++P) {
    SCOPED_TRACE(P);
    EXPECT_EQ(Occurrences(pdfcheck::Text(Pdf(), P), "Same"), 1);
  }
  // The last record is printed exactly once, so the run got to its end and repeated nothing there.
  EXPECT_EQ(Occurrences(All, "Row250"), 1);
}

TEST_F(PrnDbgvxCellsRun, HiddenDuplicatesShowOnTheFirstRowOfEveryColumnPage) {
  std::vector<std::vector<Variant>> Rows;
  for (Integer I = 1; I <= 250; ++I) Rows.push_back({Variant(String("Row") + IntToStr(I)), Variant(String("Same"))});
  MakeTable({{"NAME", ftString, 20}, {"KIND", ftString, 20}}, Rows);
  // Each column wider than half the page: two column pages per band.
  Col(0)->SetWidth(400);
  Col(1)->SetWidth(400);
  Col(1)->SetHideDuplicates(true);
  // Called for the print run only; the text is read page by page below.
  PrintedText();
  const Integer Pages = PrintedPages();
  // Two bands of two column pages are the least that shows the value returning on a later band.
  // The even count confirms that every left page has its right partner, which the odd and even
  // tests in the loop depend on.
  ASSERT_GE(Pages, 4);
  ASSERT_EQ(Pages % 2, 0);
  for (Integer P = 1; P <= Pages; ++P) {
    SCOPED_TRACE(P);
    const String T = pdfcheck::Text(Pdf(), P);
    // Left pages carry the names, right pages the kind once per band.
    EXPECT_EQ(Occurrences(T, "Same"), P % 2 == 0 ? 1 : 0);
    // Titles follow their columns: KIND stands on the even pages and NAME on the odd ones.
    EXPECT_EQ(Occurrences(T, "KIND"), P % 2 == 0 ? 1 : 0);
    EXPECT_EQ(Occurrences(T, "NAME"), P % 2 == 1 ? 1 : 0);
  }
}

TEST_F(PrnDbgvxCellsRun, HiddenDuplicatesHideTheirImagesToo) {
  MakeTable({{"KIND", ftInteger}}, {{Variant(0)}, {Variant(0)}, {Variant(0)}});
  Col(0)->SetImageList(SolidImageList(Form, clRed));
  ASSERT_EQ(Col(0)->GetBarType(), ctKeyImageList);
  // Counts the red pixels of the first page with duplicates shown or hidden, on the same grid and
  // with a new printer each time.
  auto RedPixels = [&](bool Hide) {
    Col(0)->SetHideDuplicates(Hide);
    TBitmapPagePrinter Printer;
    Prn->PrintTo(&Printer);
    return Printer.CountColour(Printer.Pages[0].get(), clRed);
  };
  const Integer Shown = RedPixels(false), Hidden = RedPixels(true);
  // Guards the comparison below, which would also hold if neither run printed an image.
  ASSERT_GT(Hidden, 0);
  // Three equal records show three images, or one when duplicates are hidden. The exact factor
  // also shows that the remaining image keeps its full size.
  EXPECT_EQ(Shown, 3 * Hidden);
}

TEST_F(PrnDbgvxCellsRun, AnImageTallerThanItsRowIsClippedToItsCellAlsoOnAScaledPage) {
  constexpr Integer M = TBitmapPagePrinter::Margin;
  MakeTable({{"KIND", ftInteger}, {"NAME", ftString, 20}}, {{Variant(0), Variant(String("a"))}});
  Col(0)->SetImageList(SolidImageList(Form, clRed));
  for (bool Scaled : {false, true}) {
    SCOPED_TRACE(Scaled);
    // Twice as wide as the page: scaled to half its size.
    Col(1)->SetWidth(Scaled ? 1300 : 100);
    Prn->SetOptions(Scaled ? TPrintDBGridVxOptions{pghFitGridToPageWidth} : TPrintDBGridVxOptions{});
    TBitmapPagePrinter Printer;
    Prn->PrintTo(&Printer);
    TBitmap* Page = Printer.Pages[0].get();
    const std::vector<Integer> Lines = TBitmapVirtualPrinter::LinesDown(Page, M + 2, M, 2000);
    ASSERT_GE(Lines.size(), 3u);
    // The data row lies between the second and the third line.
    Integer Inside = 0, Outside = 0;
    // Colours hold red in the lowest byte, so 0x0000FF is red. Each red pixel counts as inside
    // only if strictly between the two lines; one on a line already counts as outside.
    for (Integer Y = M; Y < 600; ++Y)
      for (Integer X = M; X < 1600 - M; ++X)
        if (TBitmapVirtualPrinter::PixelOf(Page, X, Y) == 0x0000FF) ++(Y > Lines[1] && Y < Lines[2] ? Inside : Outside);
    // An image that was not drawn at all would leave nothing outside either, so some red inside
    // the row is required.
    EXPECT_GT(Inside, 0);
    EXPECT_EQ(Outside, 0);
  }
}

// A value is compared with the row before it, not with all earlier ones. Of Alpha, Alpha, Beta,
// Alpha only the second is hidden, so Alpha appears twice.
TEST_F(PrnDbgvxCellsRun, HiddenDuplicatesShowAgainAfterAChange) {
  MakeTable({{"KIND", ftString, 20}},
            {{Variant(String("Alpha"))}, {Variant(String("Alpha"))}, {Variant(String("Beta"))}, {Variant(String("Alpha"))}});
  Col(0)->SetHideDuplicates(true);
  const String Text = PrintedText();
  EXPECT_EQ(Occurrences(Text, "Alpha"), 2);
  EXPECT_EQ(Occurrences(Text, "Beta"), 1);
}

TEST_F(PrnDbgvxCellsRun, TheCellEventCanPrintACellItself) {
  MakeAmounts(2);
  Integer Calls = 0;
  Prn->SetOnPrintDataCell([&](TPrintDBGridVx* Sender, TVirtualPrinter*, TColumnVx* Column, const TRect&,
                              TPrintColCellParamsVx*& Params, bool& Processed) {
    EXPECT_EQ(Sender, Prn);
    ++Calls;
    if (Column->FieldName() == "NAME") {
      Processed = true;
      return;
    }
    // Changing the text in the parameters without setting Processed leaves the drawing to the
    // component, which then prints the changed text.
    Params->SetText("X" + Params->Text());
  });
  const String Text = PrintedText();
  // Two records with three columns give six calls, which leaves none for the title cells.
  EXPECT_EQ(Calls, 6);
  // The handler claims the NAME cells but draws nothing, so their text must be missing from the
  // page.
  EXPECT_EQ(Text.find("Name1"), String::npos);
  EXPECT_NE(Text.find("X1"), String::npos);
  // "X3" can only come from the second amount, 2 * 1.5 = 3, as the ids are 1 and 2. The change
  // thus reaches a float column as well.
  EXPECT_NE(Text.find("X3"), String::npos);
}

}  // namespace
}  // namespace vx::test
