// The page setup dialog of the print services, scripted: what it shows,
// what accepting and cancelling write, the macro buttons, and the preview's
// setup button running it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "dbctrls/DBCtrlsVx.h"
#include "foundation/VexorLangConsts.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Input.h"
#include "platform/win/Locale.h"
#include "platform/win/MessageQueue.h"
#include "printing/BasePrintGridPageSetupDialogVx.h"
#include "printing/PrViewVx.h"
#include "printing/PrintUtilsVx.h"
#include "printing/tests/PrintServiceTestSupport.h"

namespace vx::test {
namespace {

// Plays a user in the modal page setup dialog and checks what reaches the print service. Showing
// the dialog blocks the caller, so each script is hung on the headless backend's idle event
// beforehand and acts once the dialog is visible. Closing it with OK or Cancel lets the call
// return, and the service's settings are compared afterwards. The idle hook, default locale,
// language texts and dialog responder are shared by the tests, so whatever is changed has to be
// put back.
constexpr LCID GermanLocale = 0x0407;

// Finds the dialog through the screen's list of forms, since the call that shows it does not hand
// it out. Hidden forms are passed over, and null means that the dialog is not up yet, in which
// case the idle hooks simply wait.
TfSpreadGridsPrintPageSetupDialogVx* OpenDialog() {
  for (Integer I = 0; I < Screen()->FormCount(); ++I)
    if (auto* D = dynamic_cast<TfSpreadGridsPrintPageSetupDialogVx*>(Screen()->Forms(I)))
      if (D->Visible()) return D;
  return nullptr;
}

String PlainText(TDBRichEditVx* Edit) { return TrimRight(Edit->Text()); }

class PageSetupDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    FSavedLocale = GetUserDefaultLCID();
  }
  void TearDown() override {
    // A hook refers to local variables of the test that set it, so none may stay behind.
    Headless->SetOnIdle(nullptr);
    SetUserDefaultLCID(FSavedLocale);
    SetPrintersInstalled(true);
  }
  // Runs the dialog on the service; Script acts on the shown dialog once
  // and ends it with the button it returns.
  bool Run(const std::function<TButton*(TfSpreadGridsPrintPageSetupDialogVx*)>& Script) {
    bool Done = false;
    Headless->SetOnIdle([&] {
      TfSpreadGridsPrintPageSetupDialogVx* D = OpenDialog();
      // Idle moments come before the dialog is shown, again and again while it is open, and once
      // more while it closes; the script must run in just one of them.
      if (Done || !D || D->ModalResult() != mrNone) return;
      // Set before the script runs, because the script may itself cause another idle moment.
      Done = true;
      // The button sets the modal result, which ends the blocking call below.
      Script(D)->Click();
    });
    const bool Result = ShowSpreadGridPageSetupDialog(&Service);
    Headless->SetOnIdle(nullptr);
    // Fails when the dialog never appeared, which would leave the script's own checks unexecuted.
    EXPECT_TRUE(Done);
    return Result;
  }
  THeadlessBackend* Headless = nullptr;
  TTestGridPrintService Service{nullptr};

 private:
  LCID FSavedLocale = 0;
};

TEST_F(PageSetupDialogTest, MetricMarginsShowRoundedAndAcceptingUnchangedKeepsThem) {
  SetUserDefaultLCID(GermanLocale);
  Double Shown[6] = {};
  // OK is pressed without touching a field. Writing the rounded 1.9 cm back would store 1.9 / 2.54
  // = 0.7480 inches, so an unchanged field must leave the stored margin alone.
  EXPECT_TRUE(Run([&](TfSpreadGridsPrintPageSetupDialogVx* D) {
    TDBNumberEditVx* Edits[6] = {D->neTopMargin, D->neBottomMargin, D->neLeftMargin,
                                 D->neRightMargin, D->neHeader,     D->neFooter};
    for (int I = 0; I < 6; ++I) Shown[I] = Edits[I]->Value().AsDouble();
    return D->bOk;
  }));
  // The stored margins are 1.905, 1.778 and 0.762 cm; the fields show them with one decimal.
  const Double Expected[6] = {1.9, 1.9, 1.8, 1.8, 0.8, 0.8};
  for (int I = 0; I < 6; ++I) EXPECT_NEAR(Shown[I], Expected[I], 1e-9) << I;
  const TPageMarginsVx* M = Service.PageMargins();
  EXPECT_EQ(M->Top().Raw(), 7500);
  EXPECT_EQ(M->Bottom().Raw(), 7500);
  EXPECT_EQ(M->Left().Raw(), 7000);
  EXPECT_EQ(M->Right().Raw(), 7000);
  EXPECT_EQ(M->Header().Raw(), 3000);
  EXPECT_EQ(M->Footer().Raw(), 3000);
}

TEST_F(PageSetupDialogTest, AcceptingWritesWhatWasChanged) {
  SetUserDefaultLCID(GermanLocale);
  Service.PageHeader()->SetLeftText("Left header");
  EXPECT_TRUE(Run([&](TfSpreadGridsPrintPageSetupDialogVx* D) {
    // The edit shows the text without its RTF codes.
    EXPECT_EQ(PlainText(D->reHeaderLeft), "Left header");
    D->rbLandscape->SetChecked(true);
    D->rbFit->SetChecked(true);
    D->neFitToTall->SetValue(Variant(3));
    D->neLeftMargin->SetValue(Variant(2.0));
    // An emptied edit has to be stored as an empty string, not as an RTF document without text.
    D->reHeaderLeft->Clear();
    // Set as plain text, but stored as RTF like the other header and footer texts.
    D->reFooterRight->SetText("Footer");
    return D->bOk;
  }));
  EXPECT_EQ(Service.Orientation(), poLandscape);
  EXPECT_EQ(Service.ScalingMode(), smFitToPagesVx);
  EXPECT_EQ(Service.FitToPagesTall(), 3);
  // 2.0 / 2.54 = 0.7874 inches.
  EXPECT_EQ(Service.PageMargins()->Left().Raw(), 7874);
  // Shown as 1.8 cm but not edited, so it keeps 7000; converting the shown value back would give
  // 7087.
  EXPECT_EQ(Service.PageMargins()->Right().Raw(), 7000);
  EXPECT_EQ(Service.PageHeader()->LeftText(), "");
  EXPECT_TRUE(StartsStr("{\\rtf", Service.PageFooter()->RightText()));
}

TEST_F(PageSetupDialogTest, CancelChangesNothing) {
  EXPECT_FALSE(Run([&](TfSpreadGridsPrintPageSetupDialogVx* D) {
    // One change of each kind, covering orientation, scale, margin and header, so that a setting
    // written before OK would be noticed.
    D->rbLandscape->SetChecked(true);
    D->neScale->SetValue(Variant(10));
    D->neTopMargin->SetValue(Variant(3.0));
    D->reHeaderCenter->SetText("changed");
    return D->bCancel;
  }));
  // The values a new service starts with.
  EXPECT_EQ(Service.Orientation(), poPortrait);
  EXPECT_EQ(Service.Scale(), 100);
  EXPECT_EQ(Service.PageMargins()->Top().Raw(), 7500);
  EXPECT_EQ(Service.PageHeader()->CenterText(), "");
}

TEST_F(PageSetupDialogTest, MacroButtonsInsertOnlyIntoAHeaderOrFooterEdit) {
  String MarginText, HeaderText;
  EXPECT_TRUE(Run([&](TfSpreadGridsPrintPageSetupDialogVx* D) {
    D->pcPageSetup->SetActivePage(D->tsMargins);
    // The focused control decides where a macro goes. With a number field focused the button must
    // do nothing, or the margin would no longer be a number.
    D->neLeftMargin->SetFocus();
    MarginText = D->neLeftMargin->Text();
    D->spInsertPageNo->Click();
    EXPECT_EQ(D->neLeftMargin->Text(), MarginText);
    D->pcPageSetup->SetActivePage(D->tsHeaderFooter);
    D->reFooterCenter->SetFocus();
    D->spInsertPageNo->Click();
    // Puts the caret behind the first macro, so that the second follows it instead of landing
    // before it or inside it.
    D->reFooterCenter->SetSelStart(Integer(D->reFooterCenter->Text().size()));
    D->spInsertPages->Click();
    HeaderText = PlainText(D->reFooterCenter);
    return D->bOk;
  }));
  EXPECT_EQ(HeaderText, "&[Page]&[Pages]");
  EXPECT_NE(Service.PageFooter()->CenterText(), "");
  // The click with the margin focused has left no trace in the stored value either.
  EXPECT_EQ(Service.PageMargins()->Left().Raw(), 7000);
}

TEST_F(PageSetupDialogTest, TheFontButtonFormatsTheSelectionOfTheFocusedEdit) {
  Service.PageHeader()->SetCenterText("Title");
  // Queued answers and recorded questions outlive a test, so they are cleared before and after.
  HeadlessDialogResponder()->Reset();
  EXPECT_TRUE(Run([&](TfSpreadGridsPrintPageSetupDialogVx* D) {
    D->pcPageSetup->SetActivePage(D->tsHeaderFooter);
    D->reHeaderCenter->SetFocus();
    // The font is applied to the selection, so the whole title has to be selected first.
    D->reHeaderCenter->SelectAll();
    // The answer is queued before the click, because the font dialog asks for it while the click
    // is still being handled.
    HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::Font("Courier New", 14, TFontStyles{fsBold}));
    D->spFont->Click();
    return D->bOk;
  }));
  HeadlessDialogResponder()->Reset();
  // A fresh edit reads the stored RTF, which shows that the format was saved and not merely
  // displayed.
  std::unique_ptr<TDBRichEditVx> Edit(CreateHiddenRichEditVx());
  Edit->SetRtfText(Service.PageHeader()->CenterText());
  // Places the caret inside the title, where the character attributes are those of the formatted
  // text.
  Edit->SetSelStart(1);
  EXPECT_EQ(Edit->SelAttributes()->Size(), 14);
  EXPECT_TRUE(Edit->SelAttributes()->Style().Contains(fsBold));
  // Formatting the characters must not cost the centre header its alignment.
  EXPECT_EQ(Edit->Paragraph()->Alignment(), taCenter);
}

TEST_F(PageSetupDialogTest, CaptionsAndHintsInEnglish) {
  EXPECT_FALSE(Run([&](TfSpreadGridsPrintPageSetupDialogVx* D) {
    EXPECT_EQ(D->Caption(), "Page setup");
    EXPECT_EQ(D->tsHeaderFooter->Caption(), "Header/Footer");
    EXPECT_EQ(D->spInsertLongDate->Caption(), "Dl");
    EXPECT_EQ(D->spInsertLongDate->Hint(), "Insert long date");
    EXPECT_EQ(D->lPerNormalSize->Caption(), "% normal size");
    EXPECT_EQ(D->Label3->Caption(), "Printer");
    EXPECT_EQ(D->lPaperSize->Caption(), "Paper size");
    // The fields stand next to captions whose width depends on the text, so positions are checked
    // relative to the neighbour.
    EXPECT_EQ(D->neScale->Left(), D->rdAdjust->Left() + D->rdAdjust->Width());
    EXPECT_EQ(D->lTall->Left(), D->neFitToTall->Left() + D->neFitToTall->Width() + 14);
    EXPECT_EQ(D->pcPageSetup->ActivePage(), D->tsPage);
    // The orientation pictures: an upright and a lying sheet, white inside
    // a black outline; a click on one checks its orientation.
    TBitmap* Portrait = D->Image1->Picture()->Bitmap();
    TBitmap* Landscape = D->Image2->Picture()->Bitmap();
    EXPECT_LT(Portrait->Width(), Portrait->Height());
    EXPECT_GT(Landscape->Width(), Landscape->Height());
    // x 0 at half height is on the outline; three pixels in from the left and from the bottom is
    // already inside the sheet.
    EXPECT_EQ(Portrait->Canvas()->Pixels(0, Portrait->Height() / 2), clBlack);
    EXPECT_EQ(Portrait->Canvas()->Pixels(3, Portrait->Height() - 3), clWhite);
    // Calls the handler directly, as a click on the picture would.
    D->Image2Click(D->Image2);
    EXPECT_TRUE(D->rbLandscape->Checked());
    D->Image1Click(D->Image1);
    EXPECT_TRUE(D->rbPortrait->Checked());
    return D->bCancel;
  }));
}

TEST_F(PageSetupDialogTest, ThePrinterAndPaperCaptionsFollowTheLanguage) {
  TVexorLanguageConsts* L = VexorLanguageConsts();
  // Copies of the current texts, taken before they are replaced and written back at the end; the
  // language object is shared by the process.
  const String Printer = L->PrintPageSetupDialog_Printer(), Paper = L->PrintPageSetupDialog_PaperSize();
  // Changed before the dialog is opened, so it has to pick the texts up when it is created or
  // shown.
  L->SetPrintPageSetupDialog_Printer("Drucker");
  L->SetPrintPageSetupDialog_PaperSize("Papierformat");
  EXPECT_FALSE(Run([&](TfSpreadGridsPrintPageSetupDialogVx* D) {
    EXPECT_EQ(D->Label3->Caption(), "Drucker");
    EXPECT_EQ(D->lPaperSize->Caption(), "Papierformat");
    return D->bCancel;
  }));
  L->SetPrintPageSetupDialog_Printer(Printer);
  L->SetPrintPageSetupDialog_PaperSize(Paper);
}

TEST_F(PageSetupDialogTest, ThePreviewsSetupButtonPreviewsAgainWithTheNewSettings) {
  SetPrintersInstalled(false);
  SetDataAreaSize(&Service, PrinterPreview(), 100, 100);
  Service.Widths = {60, 60, 60};
  Service.Heights = {10};
  Service.Preview();
  // Three columns of 60 on a width of 100 need a page each.
  EXPECT_EQ(Service.PageCount(), 3);
  TPrinterPreview* P = PrinterPreview();
  ASSERT_NE(P->Previewer(), nullptr);
  ASSERT_TRUE(P->Previewer()->OnPrinterSetupDialog());
  // The preview box remembers which service its setup button works on.
  EXPECT_EQ(P->Previewer()->PrinterSetupOwner(), &Service);
  bool Done = false;
  // Set before the event is called, because the call returns only after the dialog has closed.
  Headless->SetOnIdle([&] {
    TfSpreadGridsPrintPageSetupDialogVx* D = OpenDialog();
    if (Done || !D || D->ModalResult() != mrNone) return;
    Done = true;
    D->rbFit->SetChecked(true);
    D->bOk->Click();
  });
  // Runs the setup event directly. The service has to preview again within this call, as the new
  // page counts are read right after it.
  P->Previewer()->OnPrinterSetupDialog()(P->Previewer());
  Headless->SetOnIdle(nullptr);
  EXPECT_TRUE(Done);
  EXPECT_EQ(Service.ScalingMode(), smFitToPagesVx);
  // Fitted to one page wide, the 180 units go on a width of 100 at 55 %.
  EXPECT_EQ(Service.PageCount(), 1);
  // The box must hold the pages of the new run only, not those of the first run as well.
  EXPECT_EQ(P->Previewer()->PageCount(), 1);
}

TEST_F(PageSetupDialogTest, AnAssignedSetupEventTakesTheDialogsPlace) {
  SetPrintersInstalled(false);
  Service.Widths = {100};
  Service.Heights = {100};
  TObject* CalledWith = nullptr;
  // Assigned before the preview, so that the box gets the service's own event and not the built-in
  // dialog.
  Service.SetOnPrinterSetupDialog([&](TObject* Sender) { CalledWith = Sender; });
  Service.Preview();
  TPreviewBox* Box = PrinterPreview()->Previewer();
  bool Opened = false;
  // Closes the dialog should it open after all; the test then fails instead of blocking.
  Headless->SetOnIdle([&] {
    if (TfSpreadGridsPrintPageSetupDialogVx* D = OpenDialog()) {
      Opened = true;
      D->bCancel->Click();
    }
  });
  ASSERT_TRUE(Box->OnPrinterSetupDialog());
  Box->OnPrinterSetupDialog()(Box);
  Headless->SetOnIdle(nullptr);
  EXPECT_FALSE(Opened);
  // The handler receives the preview box as the sender, not the service.
  EXPECT_EQ(CalledWith, Box);
}

TEST_F(PageSetupDialogTest, AFreedServiceIsNoLongerThePreviewsSetupOwner) {
  SetPrintersInstalled(false);
  // A service of its own, so that the test can free it while the preview box lives on.
  auto Own = std::make_unique<TTestGridPrintService>(nullptr);
  Own->Widths = {100};
  Own->Heights = {100};
  Own->Preview();
  TPreviewBox* Box = PrinterPreview()->Previewer();
  ASSERT_EQ(Box->PrinterSetupOwner(), Own.get());
  Own.reset();
  // The pointer has to be cleared when the service goes; otherwise the next press of the setup
  // button would use freed memory.
  EXPECT_EQ(Box->PrinterSetupOwner(), nullptr);
  // The hook left in the box runs no dialog for the freed service.
  bool Opened = false;
  Headless->SetOnIdle([&] {
    if (TfSpreadGridsPrintPageSetupDialogVx* D = OpenDialog()) {
      Opened = true;
      D->bCancel->Click();
    }
  });
  // The event may be empty or still assigned; what counts is that calling it opens nothing.
  if (Box->OnPrinterSetupDialog()) Box->OnPrinterSetupDialog()(Box);
  Headless->SetOnIdle(nullptr);
  EXPECT_FALSE(Opened);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// Values out of range, typed and confirmed with the mouse: OK shows what
// the field takes, the dialog stays with that field's tab shown and the
// field focused, and once the user puts it right and confirms again the
// settings are written; nothing is written before.
struct TRangeCase {
  // Becomes part of the test's name, so it may hold letters, digits and underscores only.
  const char* Name;
  bool MarginsTab;
  // A pointer to a member, because the dialog does not exist yet when the cases are made; a step
  // applies it to the open dialog.
  TDBNumberEditVx* TfSpreadGridsPrintPageSetupDialogVx::*Edit;
  // May be empty, which leaves the field blank.
  const char* Typed;
  const char* Message;
  const char* Fixed;
};

class PageSetupDialogRangeTest : public PageSetupDialogTest, public ::testing::WithParamInterface<TRangeCase> {
 protected:
  static TPoint Middle(const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }
  // A point near the left edge at half height, in screen coordinates as the simulated mouse needs
  // them.
  static TPoint Inside(TControl* C) { return C->ClientToScreen(TPoint(8, C->Height() / 2)); }
  void ClickOn(TControl* C) { Headless->Click(bmbLeft, Inside(C)); }
  // Clears the edit from the keyboard and types Text into it.
  void Retype(TDBNumberEditVx* E, const String& Text) {
    ClickOn(E);
    // Goes behind the last character, so that the backspaces reach the whole text. Eight are
    // enough for the short values shown here; further ones in an empty field do nothing.
    Headless->KeyPress(VK_END);
    for (Integer I = 0; I < 8; ++I) Headless->KeyPress(VK_BACK);
    Headless->TypeText(Text);
  }
  // Runs the dialog and plays one step at each idle moment.
  bool RunSteps(const std::vector<std::function<void(TfSpreadGridsPrintPageSetupDialogVx*)>>& Steps) {
    std::size_t Next = 0;
    Headless->SetOnIdle([&] {
      TfSpreadGridsPrintPageSetupDialogVx* D = OpenDialog();
      // No step is played before the dialog is up or once a button has ended it.
      if (!D || Next >= Steps.size() || D->ModalResult() != mrNone) return;
      // The index moves on before the step runs, so an idle moment inside a step cannot start the
      // same step again. One step per idle moment lets the clicks and keys of one step take effect
      // before the next looks at the result.
      Steps[Next++](D);
    });
    const bool Result = ShowSpreadGridPageSetupDialog(&Service);
    Headless->SetOnIdle(nullptr);
    // A dialog that closed too early would leave steps, and their checks, unplayed.
    EXPECT_EQ(Next, Steps.size());
    return Result;
  }
};

TEST_P(PageSetupDialogRangeTest, AValueOutOfRangeIsRefusedWithItsRangeAndTheFocusOnIt) {
  const TRangeCase& C = GetParam();
  // The margins have to be in centimetres here: the limit of 50 and the corrected value of 10 are
  // meant in that unit.
  SetUserDefaultLCID(GermanLocale);
  HeadlessDialogResponder()->Reset();
  TDBNumberEditVx* Edit = nullptr;
  const bool Accepted = RunSteps({
      [&](TfSpreadGridsPrintPageSetupDialogVx* D) {
        // Kept for the later steps, which use the same field.
        Edit = D->*C.Edit;
        if (C.MarginsTab) {
          const TRect Tab = D->pcPageSetup->TabRect(D->tsMargins->PageIndex());
          Headless->Click(bmbLeft, D->pcPageSetup->ClientToScreen(Middle(Tab)));
        }
      },
      [&](TfSpreadGridsPrintPageSetupDialogVx* D) {
        // Checked in a step of its own, after the click on the tab has been handled. Without the
        // right tab the typing would go nowhere.
        ASSERT_EQ(D->pcPageSetup->ActivePage(), C.MarginsTab ? D->tsMargins : D->tsPage);
        Retype(Edit, C.Typed);
      },
      [&](TfSpreadGridsPrintPageSetupDialogVx* D) {
        // Away to the other tab, so that the refusal has to bring it back.
        const TRect Tab = D->pcPageSetup->TabRect(D->tsHeaderFooter->PageIndex());
        Headless->Click(bmbLeft, D->pcPageSetup->ClientToScreen(Middle(Tab)));
      },
      [&](TfSpreadGridsPrintPageSetupDialogVx* D) { ClickOn(D->bOk); },
      [&](TfSpreadGridsPrintPageSetupDialogVx* D) {
        const auto& Q = HeadlessDialogResponder()->Questions();
        // The refusal is recorded by the responder as one message; the value is not corrected
        // silently.
        ASSERT_EQ(Q.size(), 1u);
        EXPECT_EQ(Q[0].DialogClass, "MessageDlg");
        EXPECT_EQ(Q[0].Text, C.Message);
        EXPECT_TRUE(D->Visible());
        EXPECT_EQ(D->pcPageSetup->ActivePage(), C.MarginsTab ? D->tsMargins : D->tsPage);
        // The field is focused again although its tab was hidden when OK was pressed, so the
        // dialog must show the tab first.
        EXPECT_EQ(D->ActiveControl(), Edit);
        EXPECT_EQ(Service.Scale(), 100) << "nothing is applied";
        EXPECT_EQ(Service.FitToPagesWide(), 1);
        EXPECT_EQ(Service.PageMargins()->Left().Raw(), 7000);
        Retype(Edit, C.Fixed);
      },
      [&](TfSpreadGridsPrintPageSetupDialogVx* D) { ClickOn(D->bOk); },
  });
  EXPECT_TRUE(Accepted);
  // Still one question: the corrected value is accepted without another message.
  EXPECT_EQ(HeadlessDialogResponder()->Questions().size(), 1u);
  // The edited field carries its new value and the others keep their defaults, so a correction
  // that reached the wrong setting is noticed.
  EXPECT_EQ(Service.Scale(), C.Edit == &TfSpreadGridsPrintPageSetupDialogVx::neScale ? 250 : 100);
  EXPECT_EQ(Service.FitToPagesWide(), C.Edit == &TfSpreadGridsPrintPageSetupDialogVx::neFitToWide ? 2 : 1);
  if (C.Edit == &TfSpreadGridsPrintPageSetupDialogVx::neLeftMargin)
    EXPECT_EQ(Service.PageMargins()->Left().Raw(), 39370);  // 10 cm
  else
    EXPECT_EQ(Service.PageMargins()->Left().Raw(), 7000);
  HeadlessDialogResponder()->Reset();
}

using D = TfSpreadGridsPrintPageSetupDialogVx;
// Covers a value below the range, an empty field, zero pages and a margin above the limit. The
// empty scale is refused with the same message as 5, not read as some default. The corrected
// values 250, 2 and 10 are the ones the test expects in the service, so they have to be changed
// together.
INSTANTIATE_TEST_SUITE_P(
    Fields, PageSetupDialogRangeTest,
    ::testing::Values(TRangeCase{"ScaleBelow", false, &D::neScale, "5", "Scale must be between 10 and 400", "250"},
                      TRangeCase{"ScaleEmpty", false, &D::neScale, "", "Scale must be between 10 and 400", "250"},
                      TRangeCase{"PagesWideZero", false, &D::neFitToWide, "0",
                                 "Pages wide must be between 1 and 32767", "2"},
                      TRangeCase{"LeftMarginAbove", true, &D::neLeftMargin, "60",
                                 "Left margin must be between 0 and 50", "10"}),
    [](const ::testing::TestParamInfo<TRangeCase>& I) { return String(I.param.Name); });

}  // namespace
}  // namespace vx::test
