// The print run of the data grid's print component: bands of rows on
// column pages, the order of the pages, the rich texts around the grid and
// what a stopped or failed run leaves behind.

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Forms.h"
#include "platform/win/MessageQueue.h"
#include "printing/tests/PrnDbgvxTestSupport.h"

namespace vx::test {
namespace {

// Grid sizes that make pages of known shape on the 600 dpi sheet (a grid
// pixel is 6.25 device pixels there): rows of 1300 device pixels, four to a
// page whatever the titles take up to 900 pixels, and the columns ID | NAME
// AMOUNT on two column pages.
constexpr Integer TallRow = 208;

class PrnDbgvxRunTest : public PrnDbgvxRunFixture {
 protected:
  void TwoColumnPages() {
    Grid->Columns()->Columns(0)->SetWidth(400);
    Grid->Columns()->Columns(1)->SetWidth(400);
    Grid->Columns()->Columns(2)->SetWidth(100);
    Grid->SetRowHeight(TallRow);
  }
};

TEST_F(PrnDbgvxRunTest, BandsArePrintedOnEachOfTheirColumnPages) {
  struct TCase {
    const char* Name;
    Integer Records;
    Integer Pages;
  };
  const TCase Cases[] = {
      {"one band", 4, 2},
      {"three bands", 12, 6},
      {"a last band of one row", 9, 6},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Fill(C.Records);
    TwoColumnPages();
    Printer->PrintTo(Preview.get());
    EXPECT_EQ(Preview->RecordedPageCount(), C.Pages);
    EXPECT_FALSE(Preview->Printing());
  }
}

TEST_F(PrnDbgvxRunTest, AnEmptyDataSetPrintsOnePage) {
  Fill(0);
  Printer->PrintTo(Preview.get());
  EXPECT_EQ(Preview->RecordedPageCount(), 1);
  Grid->SetFooterRowCount(2);
  Printer->PrintTo(Preview.get());
  EXPECT_EQ(Preview->RecordedPageCount(), 1);
}

TEST_F(PrnDbgvxRunTest, ARunLeavesTheDataSetWhereItWas) {
  Fill(12);
  TwoColumnPages();
  DS->MoveBy(6);
  Integer Before = 0, After = 0;
  bool DisabledWhilePrinting = false;
  Printer->SetOnBeforePrint([&](TObject*) { ++Before; });
  Printer->SetOnAfterPrint([&](TObject*) {
    ++After;
    DisabledWhilePrinting = DS->ControlsDisabled();
  });
  Printer->PrintTo(Preview.get());
  EXPECT_EQ(Before, 1);
  EXPECT_EQ(After, 1);
  EXPECT_TRUE(DisabledWhilePrinting);
  EXPECT_FALSE(DS->ControlsDisabled());
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 7);
}

// A window whose message stops the preview, as the preview window's stop
// command would while the run processes pending messages.
class TStopper : public TForm {
 public:
  static constexpr UINT WM_STOP = WM_USER + 77;
  TStopper(TComponent* AOwner, TPrinterPreview* APreview) : TForm(AOwner, 0), FPreview(APreview) {}
  Integer Stops = 0;

 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_STOP) {
      ++Stops;
      FPreview->Abort();
      return;
    }
    TForm::WndProc(Message);
  }

 private:
  TPrinterPreview* FPreview;
};

TEST_F(PrnDbgvxRunTest, StoppingThePreviewEndsTheRunAtTheNextColumnPage) {
  Fill(12);
  TwoColumnPages();
  DS->MoveBy(2);
  auto* Stopper = new TStopper(Form, Preview.get());
  Stopper->HandleNeeded();
  bool AfterPrint = false;
  Printer->AfterGridText()->SetText("Signed: %WHO%");
  Printer->SetSubstitutes({Variant("%who%"), Variant("Ann")});
  Printer->SetOnBeforePrint([&](TObject*) { PostMessage(Stopper->Handle(), TStopper::WM_STOP, 0, 0); });
  Printer->SetOnAfterPrint([&](TObject*) { AfterPrint = true; });
  const TCursor Cursor = Screen()->Cursor();
  EXPECT_THROW(Printer->PrintTo(Preview.get()), EAbort);
  EXPECT_EQ(Stopper->Stops, 1);
  // The first column page was printed; the second one never began.
  EXPECT_EQ(Preview->RecordedPageCount(), 1);
  EXPECT_FALSE(Preview->Printing());
  EXPECT_TRUE(AfterPrint);
  EXPECT_FALSE(DS->ControlsDisabled());
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 3);
  EXPECT_EQ(Screen()->Cursor(), Cursor);
  // The substituted text is put back on this path too.
  EXPECT_EQ(Printer->AfterGridText()->Strings(0), "Signed: %WHO%");
}

TEST_F(PrnDbgvxRunTest, AFailingEventStillEndsTheRun) {
  Fill(3);
  bool AfterPrint = false;
  Printer->SetOnBeforePrint([](TObject*) { throw EInvalidOperation("before print failed"); });
  Printer->SetOnAfterPrint([&](TObject*) { AfterPrint = true; });
  EXPECT_THROW(Printer->PrintTo(Preview.get()), EInvalidOperation);
  EXPECT_TRUE(AfterPrint);
  EXPECT_FALSE(Preview->Printing());
  EXPECT_FALSE(DS->ControlsDisabled());
}

TEST_F(PrnDbgvxRunTest, ABeforeGridTextLongerThanAPageContinuesOnTheNext) {
  Fill(1);
  String Text;
  for (Integer I = 1; I <= 200; ++I) Text += "Line " + IntToStr(I) + "\n";
  Printer->BeforeGridText()->SetText(Text);
  Printer->PrintTo(Preview.get());
  const Integer WithText = Preview->RecordedPageCount();
  EXPECT_GE(WithText, 2);

  // Twice the text takes about twice the pages; the grid follows the text.
  Printer->BeforeGridText()->SetText(Text + Text);
  Printer->PrintTo(Preview.get());
  EXPECT_GE(Preview->RecordedPageCount(), 2 * WithText - 1);
  EXPECT_LE(Preview->RecordedPageCount(), 2 * WithText);
}

TEST_F(PrnDbgvxRunTest, SubstitutesAreReplacedForTheRunAndTheTextKeepsItsNames) {
  Fill(2);
  Printer->BeforeGridText()->SetText("Dear %NAME%, your %name% account");
  Printer->SetSubstitutes({Variant("%Name%"), Variant("Ann")});
  Integer Replaced = 0;
  Printer->SetOnAfterPrint([&](TObject*) {
    // Still substituted: the texts come back after this event.
    Replaced = Printer->BeforeGridText()->Strings(0) == "Dear Ann, your Ann account";
  });
  Printer->PrintTo(Preview.get());
  EXPECT_EQ(Replaced, 1);
  EXPECT_EQ(Printer->BeforeGridText()->Strings(0), "Dear %NAME%, your %name% account");
  EXPECT_EQ(Printer->AfterGridText()->Count(), 0);
}

}  // namespace
}  // namespace vx::test
