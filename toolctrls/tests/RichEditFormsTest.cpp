// The rich-text editor popup: RTF detection and the two conversions, the
// parameter bag through the form, read-only runs, file names and the
// overwrite question, the ruler's arithmetic, the size handlers, dropped
// files, printing and the status bar.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "platform/rtl/tests/TestDir.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"
#include "toolctrls/tests/FormTestSupport.h"
#include "toolctrls/RichEditFormsVx.h"

namespace vx::test {
namespace {

// The tests drive one shared rich-text form, fetched through its global reference before each test
// and deleted after it. Text goes in through a parameter bag or straight into the editor, and most
// commands are run by calling the form's event handlers. Dialogs never wait for a user: answers
// are queued first, and the handler that opens the dialog consumes them. Results are then read
// from the editor, the status panels, the bag, or files in a test directory, which are read back
// as raw bytes.
String ReadFile(const String& Name) {
  std::ifstream In(Name, std::ios::binary);
  return String((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
}

class RichEditFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    // Answers and recorded questions are kept outside the fixture, so leftovers from an earlier
    // test could otherwise answer this one's dialogs.
    HeadlessDialogResponder()->Reset();
    Form = static_cast<TRichEditWinVx*>(TRichEditWinVx::GetGlobalRef());
    ASSERT_NE(Form, nullptr);
    ASSERT_NE(Form->Editor(), nullptr);
  }
  void TearDown() override {
    // An idle callback may refer to locals of a test body that has already ended, so it goes
    // before the deletion and the message run below can trigger it.
    Headless->SetOnIdle(nullptr);
    HeadlessDialogResponder()->Reset();
    delete RichEditWinVx();
    ProcessPendingMessages();
  }
  // Shows the form as a plain window (drop-down look), with Text in it.
  void ShowWith(const String& Text, bool ReadOnly = false) {
    TDynVarsVx Bag(nullptr);
    Bag.CreateDynVar("Body", Text);
    // The read-only state is set before the form takes in the bag, so it already holds when the
    // text is loaded.
    Form->SetReadOnly(ReadOnly);
    Form->CustomDropDownFormVxInitForm(Form, &Bag);
    // The qualified call runs the base class's Show directly, past any override in the form's own
    // class.
    Form->TCustomForm::Show();
    ProcessPendingMessages();
  }
  // Panel 1 holds the line and column, panel 2 the modified mark.
  String Panel(Integer I) const { return Form->StatusBar()->Panels()->Items(I)->Text(); }
  THeadlessBackend* Headless = nullptr;
  TRichEditWinVx* Form = nullptr;
  TTestDir Dir;
};

TEST_F(RichEditFormTest, RtfIsRecognisedByItsHeader) {
  // The header has to start at the very first character: one leading blank makes the whole text
  // plain, and it is then shown with its braces. An incomplete header is plain too, while both
  // spellings with a u count as RTF.
  const struct {
    const char* Text;
    bool Rtf;
    const char* Shown;
  } Cases[] = {
      {"plain words", false, "plain words"},
      {"{\\rtf1\\ansi Hello \\b world\\b0}", true, "Hello world"},
      {"{urtf1\\ansi Unicode}", true, "Unicode"},
      {"{\\urtf1\\ansi Also}", true, "Also"},
      {" {\\rtf1 leading blank}", false, " {\\rtf1 leading blank}"},
      {"{\\rt not quite", false, "{\\rt not quite"},
      {"", false, ""},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    EXPECT_EQ(IsRichEditRtfTextVx(C.Text), C.Rtf);
    SetRichEditTextAsRtfText(Form->Editor(), C.Text);
    // Trailing blanks and line ends are ignored, as a load may leave a paragraph end behind the
    // text.
    EXPECT_EQ(TrimRight(Form->Editor()->Text()), C.Shown);
  }
  // Broken RTF: the load error, and the text stays.
  SetRichEditTextAsRtfText(Form->Editor(), "kept");
  // The header is complete, so this text is taken for RTF and fails in the loader instead of being
  // shown as plain text.
  EXPECT_THROW(SetRichEditTextAsRtfText(Form->Editor(), "{\\rtf1 {unclosed"), EOutOfResources);
  EXPECT_EQ(Form->Editor()->Text(), "kept");
}

TEST_F(RichEditFormTest, APassThroughTheFormReturnsRtf) {
  Form->SetReadOnly(false);
  TDynVarsVx Bag(nullptr);
  Bag.CreateDynVar("Body", "just plain text");
  Form->SetInDynParams(&Bag);
  bool OkEnabled = false;
  // ShowModal returns only when the form closes, so the click has to come from inside its loop.
  // The callback waits until the form is visible and, once a modal result is set, does nothing
  // more, so OK is clicked once.
  Headless->SetOnIdle([&] {
    if (!Form->Visible() || Form->ModalResult() != mrNone) return;
    OkEnabled = Form->OKButton()->Enabled();
    Form->OKButton()->Click();
  });
  EXPECT_EQ(Form->ShowModal(), mrOk);
  EXPECT_TRUE(OkEnabled);
  TDynVarsVx* Out = nullptr;
  Form->GetOutDynParams(Out);
  // The form hands back the bag it was given, with the value replaced in place.
  ASSERT_EQ(Out, &Bag);
  const String Rtf = Bag.Items(0)->AsString();
  EXPECT_TRUE(StartsStr("{\\rtf", Rtf)) << Rtf;
  // And it reads back as the same text.
  SetRichEditTextAsRtfText(Form->Editor(), "x");
  // The editor was set to another text just before, so a match proves that this RTF was loaded and
  // isn't the old content.
  SetRichEditTextAsRtfText(Form->Editor(), Rtf);
  EXPECT_EQ(TrimRight(Form->Editor()->Text()), "just plain text");
  EXPECT_EQ(Form->PassParams(), pspFieldValueVx);
  // The bag is a local and the form lives on until TearDown, so the form has to let go of it here.
  Form->SetInDynParams(nullptr);
}

TEST_F(RichEditFormTest, ReadOnlyRefusesChangesButOpensFiles) {
  ShowWith("fixed text", true);
  EXPECT_FALSE(Form->OKButton()->Enabled());
  EXPECT_TRUE(Form->Editor()->ReadOnly());
  Form->Editor()->SetFocus();
  Form->Editor()->Perform(WM_CHAR, 'X', 0);
  EXPECT_EQ(Form->Editor()->Text(), "fixed text");
  // Formatting commands change nothing either.
  Form->Editor()->SelectAll();
  Form->Button("BoldButton")->SetDown(true);
  Form->BoldButtonClick(nullptr);
  EXPECT_FALSE(Form->Editor()->SelAttributes()->Style().Contains(fsBold));
  // Opening a file still loads it; the read-only box decides afterwards.
  Dir.Write("a.txt", "from the file");
  // Both passes load into a read-only editor: the form starts that way, and the first pass, with
  // the box ticked, leaves it so. The second pass makes it editable.
  for (const bool Box : {true, false}) {
    TDialogAnswer A = TDialogAnswer::File(Dir.File("a.txt"));
    A.ReadOnly = Box;
    HeadlessDialogResponder()->QueueAnswer(A);
    Form->FileOpen(nullptr);
    EXPECT_EQ(TrimRight(Form->Editor()->Text()), "from the file");
    EXPECT_EQ(Form->Editor()->ReadOnly(), Box);
    EXPECT_FALSE(Form->Editor()->Modified());
  }
}

TEST_F(RichEditFormTest, SavingAddsTheExtensionAndAsksBeforeOverwriting) {
  ShowWith("saved words");
  // The extension is added unless the name already ends in it, in either letter case. Another
  // ending is kept and extended, so a.b becomes a.b.rtf, and a bare rtf without a dot is a name,
  // not an extension.
  const struct {
    const char* Given;
    const char* Written;
  } Names[] = {{"notes", "notes.rtf"}, {"notes.RTF", "notes.RTF"}, {"x.rtf", "x.rtf"}, {"a.b", "a.b.rtf"}, {"rtf", "rtf.rtf"}};
  for (const auto& N : Names) {
    SCOPED_TRACE(N.Given);
    HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::File(Dir.File(N.Given)));
    Form->FileSave(nullptr);
    EXPECT_TRUE(std::filesystem::exists(Dir.File(N.Written)));
    EXPECT_TRUE(StartsStr("{\\rtf", ReadFile(Dir.File(N.Written))));
  }
  // An existing file: only Yes overwrites; No and Cancel keep the modified state.
  for (const TMsgDlgBtn Answer : {mbNo, mbCancel, mbYes}) {
    SCOPED_TRACE(Integer(Answer));
    Dir.Write("old.rtf", "old content");
    Form->Editor()->SetModified(true);
    // The change handler is called by hand to bring the status panel in line with the modified
    // flag just set.
    Form->RichEditChange(nullptr);
    HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::File(Dir.File("old.rtf")));
    // Answers are used in the order queued: first the file name, then the overwrite question it
    // leads to.
    HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(Answer));
    Form->FileSaveAs(nullptr);
    const bool Yes = Answer == mbYes;
    // The old content must survive exactly when the answer wasn't Yes.
    EXPECT_EQ(ReadFile(Dir.File("old.rtf")) == "old content", !Yes);
    EXPECT_EQ(Form->Editor()->Modified(), !Yes);
    EXPECT_EQ(Panel(2), Yes ? "" : "Modified");
  }
  const auto& Q = HeadlessDialogResponder()->Questions();
  ASSERT_FALSE(Q.empty());
  EXPECT_EQ(Q.back().Text, "OK to overwrite " + Dir.File("old.rtf"));
  EXPECT_EQ(Q.back().Buttons, (TMsgDlgButtons{mbYes, mbNo, mbCancel}));
}

TEST_F(RichEditFormTest, TheRulerMarkersSetTheIndents) {
  ShowWith("a paragraph");
  TParaAttributes* Para = Form->Editor()->Paragraph();
  // The left marker (10 wide) released at 38 with no first indent: 27 points.
  Para->SetFirstIndent(0);
  Form->LeftInd()->SetWidth(10);
  // The press starts the drag and sets an offset of 5; the release ends it and turns the marker's
  // place into points. Here that is (38 + 5 - 6) * 3/4 = 27.75, cut to 27.
  Form->RulerItemMouseDown(Form->LeftInd(), mbLeft, {}, 5, 5);
  EXPECT_TRUE(Form->Dragging());
  EXPECT_EQ(Form->DragOfs(), 5);
  Form->LeftInd()->SetLeft(38);
  Form->LeftIndMouseUp(Form->LeftInd(), mbLeft, {}, 5, 5);
  EXPECT_FALSE(Form->Dragging());
  EXPECT_EQ(Para->LeftIndent(), 27);
  // The markers follow the paragraph: first at Trunc(f * 4/3) + 2, left at Trunc((l + f) * 4/3) + 2.
  EXPECT_EQ(Form->FirstInd()->Left(), 2);
  // The way back gives the same place: 27 * 4/3 is 36, plus 2 is 38.
  EXPECT_EQ(Form->LeftInd()->Left(), 38);
  // The first-line marker sets the first indent and keeps the left marker's place.
  Form->RulerItemMouseDown(Form->FirstInd(), mbLeft, {}, 5, 4);
  Form->FirstInd()->SetLeft(14);
  Form->FirstIndMouseUp(Form->FirstInd(), mbLeft, {}, 5, 4);
  EXPECT_EQ(Para->FirstIndent(), 9);  // Trunc((14 + 5 - 6) * 3/4)
  // The left indent counts from the first one, so it gives up the 9 points the first indent
  // gained. The sum stays 27 and the left marker stays at 38.
  EXPECT_EQ(Para->LeftIndent(), 27 - 9);
  EXPECT_EQ(Form->FirstInd()->Left(), 14);
  // The right marker counts from the ruler's right edge.
  const Integer W = Form->Ruler()->ClientWidth();
  Form->RulerItemMouseDown(Form->RightInd(), mbLeft, {}, 5, 5);
  Form->RightInd()->SetLeft(W - 30);
  Form->RightIndMouseUp(Form->RightInd(), mbLeft, {}, 5, 5);
  // In whole numbers 33 * 3 / 4 is 24, less 12 leaves an indent of 12. The next check turns it
  // back: (12 + 6) * 4/3 is 24, plus 6 is 30, so the marker rests where it was released.
  EXPECT_EQ(Para->RightIndent(), Integer((30 + 5 - 2) * 3 / 4) - 12);
  EXPECT_EQ(Form->RightInd()->Left(), W - Integer((Para->RightIndent() + 6) * 4 / 3.0) - 6);
  // Dragging moves the marker by the mouse less half its width.
  Form->RulerItemMouseDown(Form->LeftInd(), mbLeft, {}, 5, 5);
  const Integer L = Form->LeftInd()->Left();
  // The mouse at 9 less the half width of 5 moves the marker by 4.
  Form->RulerItemMouseMove(Form->LeftInd(), {ssLeft}, 9, 5);
  EXPECT_EQ(Form->LeftInd()->Left(), L + 4);
  // The ruler line spans the ruler less its margins.
  Form->RulerResize(nullptr);
  EXPECT_EQ(Form->RulerLine()->Width(), W - 2 * Form->RulerLine()->Left());
}

TEST_F(RichEditFormTest, AFontSizeThatIsNoNumberChangesNothing) {
  ShowWith("sized");
  Form->Editor()->SelectAll();
  Form->FontSize()->SetText("14");
  Form->FontSizeChange(nullptr);
  EXPECT_EQ(Form->Editor()->SelAttributes()->Size(), 14);
  Form->FontSize()->SetText("big");
  // Both handlers fail while converting the text, before a size reaches the editor, so the
  // selection keeps its 14.
  EXPECT_THROW(Form->FontSizeChange(nullptr), EConvertError);
  EXPECT_THROW(Form->FontSizeOldChange(nullptr), EConvertError);
  EXPECT_EQ(Form->Editor()->SelAttributes()->Size(), 14);
}

TEST_F(RichEditFormTest, FormattingCommandsFollowTheButtons) {
  ShowWith("formatted");
  TRichEdit* E = Form->Editor();
  E->SelectAll();
  // The button's state is set before its handler runs: bold is applied with the button down and
  // removed with it up, and the underline stays as it was.
  Form->Button("BoldButton")->SetDown(true);
  Form->BoldButtonClick(nullptr);
  Form->Button("UnderlineButton")->SetDown(true);
  Form->UnderlineButtonClick(nullptr);
  EXPECT_EQ(E->SelAttributes()->Style(), (TFontStyles{fsBold, fsUnderline}));
  Form->Button("BoldButton")->SetDown(false);
  Form->BoldButtonClick(nullptr);
  EXPECT_EQ(E->SelAttributes()->Style(), TFontStyles{fsUnderline});
  const struct {
    const char* Button;
    TAlignment Alignment;
  } Aligns[] = {{"CenterAlign", taCenter}, {"RightAlign", taRightJustify}, {"LeftAlign", taLeftJustify}};
  for (const auto& A : Aligns) {
    // One handler serves all three alignments and tells them apart by the button passed as sender.
    Form->AlignButtonClick(Form->Button(A.Button));
    EXPECT_EQ(E->Paragraph()->Alignment(), A.Alignment) << A.Button;
  }
  Form->Button("BulletsButton")->SetDown(true);
  Form->BulletsButtonClick(nullptr);
  EXPECT_EQ(E->Paragraph()->Numbering(), nsBullet);
  // The controls follow the selection again.
  Form->Button("BoldButton")->SetDown(true);
  // Bold was pressed by hand although the selection isn't bold, so this call has to release it
  // again.
  Form->SelectionChange(nullptr);
  EXPECT_FALSE(Form->Button("BoldButton")->Down());
  EXPECT_TRUE(Form->Button("UnderlineButton")->Down());
  EXPECT_TRUE(Form->Button("BulletsButton")->Down());
  EXPECT_TRUE(Form->Button("LeftAlign")->Down());
}

TEST_F(RichEditFormTest, TheStatusBarShowsLineColumnAndModified) {
  ShowWith("first\rsecond line");
  TRichEdit* E = Form->Editor();
  // The first line takes five characters and its break one, so the second starts at offset 6.
  // Offset 9 is three characters further, and columns count from 1, which gives column 4.
  E->SetSelStart(9);
  E->SetSelLength(0);
  Form->UpdateCursorPos();
  EXPECT_EQ(Panel(1), "Line:   2   Col:   4");
  // Copying needs a selection, so the button is off at length 0 and on at length 2.
  EXPECT_FALSE(Form->Button("CopyButton")->Enabled());
  E->SetSelLength(2);
  Form->UpdateCursorPos();
  EXPECT_TRUE(Form->Button("CopyButton")->Enabled());
  EXPECT_TRUE(Form->Button("CutButton")->Enabled());
  Form->SetModified(true);
  EXPECT_EQ(Panel(2), "Modified");
  Form->SetModified(false);
  EXPECT_EQ(Panel(2), "");
}

TEST_F(RichEditFormTest, ADroppedFileOpens) {
  Dir.Write("dropped.txt", "dropped words");
  ShowWith("before");
  EXPECT_TRUE(GetWindowLong(Form->Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  Form->Editor()->SetModified(true);
  const TPoint P = Form->Editor()->ClientToScreen(TPoint(20, 20));
  // Two files are dropped but the first alone is opened; the second was never written. The
  // modified flag set above must be cleared by the load.
  Headless->DropFiles(P, {Dir.File("dropped.txt"), Dir.File("second.txt")});
  ProcessPendingMessages();
  EXPECT_EQ(TrimRight(Form->Editor()->Text()), "dropped words");
  EXPECT_FALSE(Form->Editor()->Modified());
}

TEST_F(RichEditFormTest, PrintingWritesAPdf) {
  const String Saved = PrinterOutputFileName();
  SetPrinterOutputFileName(Dir.File("printed.pdf"));
  ShowWith("printed words");
  // A cancelled print dialog prints nothing.
  Form->FilePrint(nullptr);
  EXPECT_FALSE(std::filesystem::exists(Dir.File("printed.pdf")));
  // No answer was queued for the first dialog, which therefore counted as cancelled. This one
  // confirms a single copy.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::Print(1));
  Form->FilePrint(nullptr);
  EXPECT_TRUE(StartsStr("%PDF", ReadFile(Dir.File("printed.pdf"))));
  // The output name is shared by the whole process, so the earlier one is put back.
  SetPrinterOutputFileName(Saved);
}

TEST_F(RichEditFormTest, OkCancelAndEscapeCloseTheDropDown) {
  const TFocusedHostForm Host;
  const std::function<void()> Closers[] = {
      [&] { Form->OKButton()->Click(); },
      [&] { Form->CancelButton()->Click(); },
      [&] {
        Word Key = 27;
        Form->EditorKeyDown(Form->Editor(), Key, {});
      },
  };
  // Only the first closer, the OK button, accepts; Cancel and the Escape key (27) both refuse.
  for (std::size_t I = 0; I < std::size(Closers); ++I) {
    SCOPED_TRACE(I);
    TDynVarsVx Bag(nullptr);
    Bag.CreateDynVar("Body", "in");
    bool Accepted = false, Called = false;
    Form->ExecuteNomodal(TRect(100, 100, 200, 121), nullptr, daLeft, &Bag, new TEditControlDropDownFormSysParams,
                         [&](TCustomForm*, bool Accept, TDynVarsVx*, TDropDownFormSysParams* S) {
                           Called = true;
                           Accepted = Accept;
                           // The parameters created for the call are handed to this callback,
                           // which has to free them.
                           delete S;
                         });
    ProcessPendingMessages();
    ASSERT_TRUE(Form->Visible());
    Closers[I]();
    ProcessPendingMessages();
    EXPECT_TRUE(Called);
    EXPECT_EQ(Accepted, I == 0);
    EXPECT_FALSE(Form->Visible());
    // On acceptance the bag's value is replaced with RTF. A refusal leaves the plain text that was
    // put in.
    EXPECT_EQ(StartsStr("{\\rtf", Bag.Items(0)->AsString()), I == 0);
  }
}

TEST_F(RichEditFormTest, TheUnitRegistersTheForm) {
  EXPECT_EQ(GetClass("TRichEditWinVx"), TRichEditWinVx::StaticClass());
  TDropDownFormGlobalRefProcVx Ref = nullptr;
  ASSERT_TRUE(FindDropDownFormClassVx(TRichEditWinVx::StaticClass(), Ref));
  // The registered function returns the same shared form the fixture holds, not a second one.
  EXPECT_EQ(Ref(), Form);
  EXPECT_EQ(Form->Owner(), Application());
  // The application owns the form, yet it must not become the main form.
  EXPECT_NE(Application()->MainForm(), static_cast<TForm*>(Form));
  // The form from its resource: fonts listed, the ruler's ticks, the status panels.
  EXPECT_GT(Form->FontName()->Items()->Count(), 0);
  EXPECT_EQ(Form->FontSize()->Items()->Count(), 16);
  EXPECT_EQ(Form->StatusBar()->Panels()->Count(), 4);
  EXPECT_EQ(Form->ClientWidth(), 771);
  EXPECT_EQ(Form->ToolbarImages()->Count(), 15);
  // A left edge of 2 is the marker's place for an indent of zero, and the width of 10 gives the
  // half width of 5 used when dragging.
  EXPECT_EQ(Form->FirstInd()->BoundsRect(), TRect(2, 2, 12, 11));
  EXPECT_EQ(Form->LeftInd()->Kind(), rmkLeftIndentVx);
}

}  // namespace
}  // namespace vx::test
