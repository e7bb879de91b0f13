// The setup dialog of the data grid's print component, scripted: what it
// shows, what confirming and cancelling write back, a bad margin, and the
// printer setup button.

#include <gtest/gtest.h>

#include <functional>

#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Messages.h"
#include "printing/PrnDbgvx.h"
#include "printing/PrnDgDlg.h"
#include "printing/PrViewVx.h"
#include "printing/tests/PrnDbgvxTestSupport.h"

namespace vx::test {
namespace {

// Runs the setup dialog modally without a user. Run() hangs a hook on the headless backend's idle
// event, and PrinterSetupDialog() then blocks until the hook has let a script act on the visible
// form and has clicked the button the script returns. Expectations inside a script see the
// controls as loaded from Component; those after Run() see what was written back. The hook is
// state of the backend and the installed printers are state of the platform, so both outlast a
// test and have to be put back.
class PrnDbgvxSetupDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
  }
  void TearDown() override {
    // Run() clears the hook itself only when the dialog returns normally. After an exception the
    // hook would still refer to locals of Run() that are gone.
    Headless->SetOnIdle(nullptr);
    SetPrintersInstalled(true);
  }
  // Runs the dialog on the component; Script acts on the shown dialog once
  // and ends it with the button it returns.
  bool Run(const std::function<TButton*(TfPrnDBGridVxSetupDialog*)>& Script) {
    bool Done = false;
    Headless->SetOnIdle([&] {
      TfPrnDBGridVxSetupDialog* D = fPrnDBGridVxSetupDialog();
      // Idle can come before the form exists, before it is shown, and again while it is closing
      // with its result already set. The script must run in none of these states.
      if (Done || !D || !D->Visible() || D->ModalResult() != mrNone) return;
      // Set before the script runs, so that an idle call during the script cannot start it a
      // second time.
      Done = true;
      Script(D)->Click();
    });
    const bool Result = Component.PrinterSetupDialog();
    Headless->SetOnIdle(nullptr);
    // Fails when the dialog came back without the script having run, which would leave the
    // script's own expectations unchecked.
    EXPECT_TRUE(Done);
    return Result;
  }
  THeadlessBackend* Headless = nullptr;
  TPrintDBGridVx Component{nullptr};
};

TEST_F(PrnDbgvxSetupDialogTest, ShowsTheComponentsValuesAndTextsAndConfirmingWritesThemBack) {
  Component.Page()->SetTopMargin(Currency::FromDouble(1.5));
  Component.Page()->SetLeftMargin(Currency::FromDouble(2.25));
  Component.SetPrintFontName("Arial");
  Component.SetOptions({pghFitGridToPageWidth, pghFitingByColWidths, pghColored});
  EXPECT_TRUE(Run([&](TfPrnDBGridVxSetupDialog* D) {
    EXPECT_EQ(D->Caption(), "Printer setup");
    EXPECT_EQ(D->cbFitWidthToPage->Caption(), "&Fits the width on one page");
    EXPECT_EQ(D->bOk->Caption(), "OK");
    // Compared as a number, so the way the box formats 1.5 does not matter.
    EXPECT_EQ(StrToFloat(D->seUpMargin->Text()), 1.5);
    EXPECT_EQ(StrToFloat(D->seLeftMargin->Text()), 2.25);
    // Not set above: 2 is the margin a new component starts with, which later tests also rely on.
    EXPECT_EQ(StrToFloat(D->seLowMargin->Text()), 2);
    EXPECT_EQ(D->ePrintFont->Text(), "Arial");
    EXPECT_TRUE(D->cbFitWidthToPage->Checked());
    EXPECT_TRUE(D->rgFitingType->Enabled());
    EXPECT_EQ(D->rgFitingType->ItemIndex(), 1);
    EXPECT_TRUE(D->cbColored->Checked());
    EXPECT_FALSE(D->cbAutoStretch->Checked());
    // Changes: margins rounded to four decimals, the other options.
    D->seRightMargin->SetText(FloatToStr(0.123456));
    D->cbAutoStretch->SetChecked(true);
    D->cbColored->SetChecked(false);
    D->rgFitingType->SetItemIndex(0);
    return D->bOk;
  }));
  // Currency counts in ten-thousandths: 0.123456 rounds to 0.1235, which is 1235 raw.
  EXPECT_EQ(Component.Page()->RightMargin(), Currency::FromRaw(1235));
  EXPECT_EQ(Component.Page()->TopMargin(), Currency::FromDouble(1.5));
  // Fitting to the page stays, item 0 of the group drops pghFitingByColWidths, and the two check
  // boxes swap colour for row stretching.
  EXPECT_EQ(Component.Options(), (TPrintDBGridVxOptions{pghFitGridToPageWidth, pghRowAutoStretch}));
  EXPECT_EQ(Component.PrintFontName(), "Arial");
}

TEST_F(PrnDbgvxSetupDialogTest, CancellingChangesNothing) {
  Component.SetPrintFontName("Arial");
  Component.SetOptions({pghColored});
  EXPECT_FALSE(Run([&](TfPrnDBGridVxSetupDialog* D) {
    D->seUpMargin->SetText("7");
    D->ePrintFont->SetText("Courier");
    D->cbColored->SetChecked(false);
    D->cbOptimalColWidths->SetChecked(true);
    return D->bCancel;
  }));
  EXPECT_EQ(Component.Page()->TopMargin(), Currency(2));
  EXPECT_EQ(Component.PrintFontName(), "Arial");
  EXPECT_EQ(Component.Options(), (TPrintDBGridVxOptions{pghColored}));
}

TEST_F(PrnDbgvxSetupDialogTest, AnEmptyFontNameClearsThePrintFont) {
  Component.SetPrintFontName("Arial");
  EXPECT_TRUE(Run([](TfPrnDBGridVxSetupDialog* D) {
    D->ePrintFont->SetText("");
    return D->bOk;
  }));
  EXPECT_EQ(Component.PrintFontName(), "");
}

TEST_F(PrnDbgvxSetupDialogTest, AMarginThatIsNoNumberChangesNoMargin) {
  // The error of the conversion passes out through Run(). All the boxes have to be converted
  // before the first margin is stored, or a 1 would replace one of the 2s checked below.
  EXPECT_THROW(Run([](TfPrnDBGridVxSetupDialog* D) {
                 D->seUpMargin->SetText("1");
                 D->seLowMargin->SetText("1");
                 D->seLeftMargin->SetText("wide");
                 D->seRightMargin->SetText("1");
                 return D->bOk;
               }),
               EConvertError);
  // The boxes before the bad one left their values too.
  EXPECT_EQ(Component.Page()->TopMargin(), Currency(2));
  EXPECT_EQ(Component.Page()->BottomMargin(), Currency(2));
  EXPECT_EQ(Component.Page()->LeftMargin(), Currency(2));
}

TEST_F(PrnDbgvxSetupDialogTest, ThePrinterSetupButtonNeedsAPrinter) {
  // Goes from no printer to a printer, so the button's state has to be worked out anew for each
  // showing of the dialog.
  for (bool Installed : {false, true}) {
    SCOPED_TRACE(Installed);
    SetPrintersInstalled(Installed);
    Run([&](TfPrnDBGridVxSetupDialog* D) {
      EXPECT_EQ(D->bPrinterSetupDialog->Enabled(), Installed);
      return D->bCancel;
    });
  }
}

TEST_F(PrnDbgvxSetupDialogTest, TheFittingChoiceFollowsTheFitBox) {
  EXPECT_TRUE(Run([](TfPrnDBGridVxSetupDialog* D) {
    EXPECT_FALSE(D->rgFitingType->Enabled());
    D->cbFitWidthToPage->SetChecked(true);
    D->cbFitWidthToPage->Click();
    // Compared with the box rather than with a fixed value, so it holds whether or not Click()
    // itself toggles the box.
    EXPECT_EQ(D->rgFitingType->Enabled(), D->cbFitWidthToPage->Checked());
    D->cbFitWidthToPage->SetChecked(false);
    D->cbFitWidthToPage->Click();
    EXPECT_EQ(D->rgFitingType->Enabled(), D->cbFitWidthToPage->Checked());
    // The choice still counts with the box unchecked.
    D->rgFitingType->SetItemIndex(1);
    return D->bOk;
  }));
  EXPECT_TRUE(Component.Options().Contains(pghFitingByColWidths));
  EXPECT_FALSE(Component.Options().Contains(pghFitGridToPageWidth));
}

TEST_F(PrnDbgvxSetupDialogTest, ARightToLeftFormMirrorsItsControlsOnceAndBack) {
  // A cancelled run is enough to get the form created; it can still be reached after it has
  // closed.
  Run([](TfPrnDBGridVxSetupDialog* D) { return D->bCancel; });
  TfPrnDBGridVxSetupDialog* D = fPrnDBGridVxSetupDialog();
  ASSERT_NE(D, nullptr);
  ASSERT_EQ(D->gbPrintFields->Left(), 8);
  D->SetBiDiMode(bdRightToLeft);
  EXPECT_TRUE(D->ChildrenRightToLeft);
  // Mirrored as client width - left - width, the group being 149 wide: in a client width of 400,
  // left 8 would become 243. Label5 is mirrored the same way inside the group, not the form.
  EXPECT_EQ(D->gbPrintFields->Left(), D->ClientWidth() - 8 - 149);
  EXPECT_EQ(D->Label5->Left(), D->gbPrintFields->ClientWidth() - 14 - D->Label5->Width());
  // A second change to the same side changes nothing.
  D->Perform(CM_BIDIMODECHANGED, 0, 0);
  // Mirroring twice gives the first place again (400 - 243 - 149 = 8), so a repeated pass would
  // show here as 8.
  EXPECT_EQ(D->gbPrintFields->Left(), D->ClientWidth() - 8 - 149);
  D->SetBiDiMode(bdLeftToRight);
  EXPECT_FALSE(D->ChildrenRightToLeft);
  EXPECT_EQ(D->gbPrintFields->Left(), 8);
  EXPECT_EQ(D->Label5->Left(), 14);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

using PrnDbgvxPreviewTest = PrnDbgvxRunFixture;

TEST_F(PrnDbgvxPreviewTest, ThePreviewsSetupCommandComesBackToTheComponent) {
  THeadlessBackend* Headless = HeadlessBackend();
  Fill(3);
  Printer->Preview();
  TPreviewBox* Box = PrinterPreview()->Previewer();
  ASSERT_NE(Box, nullptr);
  // Preview() shows the pages in the shared preview's box, not in the fixture's own recorder, and
  // registers the component there for the setup command.
  EXPECT_EQ(Box->PrinterSetupOwner(), Printer);
  EXPECT_EQ(Box->PageCount(), 1);
  ASSERT_TRUE(Box->OnPrinterSetupDialog());

  // Without an event of its own: the setup dialog, and after a confirmed
  // change the preview again.
  bool Shown = false;
  Headless->SetOnIdle([&] {
    TfPrnDBGridVxSetupDialog* D = fPrnDBGridVxSetupDialog();
    if (Shown || !D || !D->Visible() || D->ModalResult() != mrNone) return;
    Shown = true;
    D->cbColored->SetChecked(true);
    D->bOk->Click();
  });
  // Calls the hook directly, as the box's command would; it returns once the idle handler has
  // confirmed the dialog.
  Box->OnPrinterSetupDialog()(Box);
  Headless->SetOnIdle(nullptr);
  EXPECT_TRUE(Shown);
  EXPECT_TRUE(Printer->Options().Contains(pghColored));

  // An assigned event takes the dialog's place.
  TObject* CalledWith = nullptr;
  Printer->SetOnPrinterSetupDialog([&](TObject* Sender) { CalledWith = Sender; });
  Box->OnPrinterSetupDialog()(Box);
  // The sender passed on is the preview box, not the component.
  EXPECT_EQ(CalledWith, Box);

  // A freed component is no longer the owner, and the hook left behind does nothing.
  delete Printer;
  Printer = nullptr;
  EXPECT_EQ(Box->PrinterSetupOwner(), nullptr);
  // Still holds Box from the call before; cleared so that another call of the event would be
  // noticed.
  CalledWith = nullptr;
  // The box may have dropped its hook or kept one without effect; both are accepted.
  if (Box->OnPrinterSetupDialog()) Box->OnPrinterSetupDialog()(Box);
  EXPECT_EQ(CalledWith, nullptr);
}

}  // namespace
}  // namespace vx::test
