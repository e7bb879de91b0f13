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
  EXPECT_NE(pdfcheck::Text(Pdf(), Pages).find("80200"), String::npos);
  EXPECT_NE(pdfcheck::Text(Pdf(), Pages).find(IntToStr(Pages) + "/" + IntToStr(Pages)), String::npos);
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

}  // namespace
}  // namespace vx::test
