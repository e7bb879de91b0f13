// The common dialogs and message dialogs over the headless responder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/win/MessageBox.h"

namespace vx {
namespace {

// Checks the dialog classes, MessageDlg, ShowMessage and MessageBox without a display, by
// scripting the user's replies. A test queues answers, runs a dialog, then reads the dialog's
// properties and the responder's log of questions. Dialogs and the messages they raise draw on one
// queue in order, so answers must be queued in the order the questions will come. An empty queue
// acts as a cancel. The responder is shared by the whole process, so each test starts by putting
// the headless one back and clearing it.
class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Passing null brings the headless responder back, so a replacement left in place by an
    // earlier test cannot answer here.
    SetDialogResponder(nullptr);
    R().Reset();
    // The process id keeps test processes that run side by side apart. Tests within one process
    // reuse the name, which works because TearDown removes the directory.
    Dir = std::filesystem::temp_directory_path() / ("vx-dialogs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override {
    R().Reset();
    std::error_code E;
    // The overload with an error code reports a failed removal through E instead of throwing, so
    // cleanup cannot fail the test.
    std::filesystem::remove_all(Dir, E);
  }
  static THeadlessDialogResponder& R() { return *HeadlessDialogResponder(); }
  static void Queue(TDialogAnswer A) { R().QueueAnswer(std::move(A)); }
  String Path(const String& Name) const { return (Dir / Name).string(); }
  String Touch(const String& Name) const {
    // The stream is a temporary that closes at the end of this statement, so the file is on disk
    // before its path is returned.
    std::ofstream(Path(Name)) << "x";
    return Path(Name);
  }
  std::filesystem::path Dir;
};

// ---------------------------------------------------------------------------
// Filters

TEST(DialogsFilter, ParsesDescriptionsAndMasks) {
  // Fields between bars alternate between description and masks, so six fields make three entries.
  // The second mask field holds two masks, and the blank after the semicolon must not end up in
  // "*.png".
  auto F = ParseFilter("Text files (*.txt)|*.txt|Pictures|*.bmp; *.png|All|*.*");
  // A fatal check, because the lines below index up to F[2].
  ASSERT_EQ(F.size(), 3u);
  EXPECT_EQ(F[0].Description, "Text files (*.txt)");
  EXPECT_EQ(F[0].Masks, std::vector<String>{"*.txt"});
  EXPECT_EQ(F[1].Masks, (std::vector<String>{"*.bmp", "*.png"}));
  EXPECT_EQ(F[2].Description, "All");
  EXPECT_EQ(F[2].Masks, std::vector<String>{"*.*"});
}

struct TFilterCase {
  const char* Filter;
  std::size_t Entries;
};

// Derives from the plain parameter base and not from DialogsTest, since parsing a filter asks no
// question and needs no responder.
class DialogsFilterEdges : public ::testing::TestWithParam<TFilterCase> {};

TEST_P(DialogsFilterEdges, CountEntries) {
  EXPECT_EQ(ParseFilter(GetParam().Filter).size(), GetParam().Entries) << GetParam().Filter;
}

// An entry needs a description and a bar after it. "Text" alone gives none, the unpaired "Odd" is
// dropped, and the closing bar after "*.b" starts no third entry. "Empty|" still counts as one,
// because its bar is there even though no mask follows.
INSTANTIATE_TEST_SUITE_P(Cases, DialogsFilterEdges,
                         ::testing::Values(TFilterCase{"", 0}, TFilterCase{"Text", 0}, TFilterCase{"Text|*.txt", 1},
                                           TFilterCase{"Text|*.txt|Odd", 1}, TFilterCase{"A|*.a|B|*.b|", 2},
                                           TFilterCase{"Empty|", 1}));

// A mask must cover the whole name, so "a.txt.bak" fails "*.txt", and letter case is ignored. A
// question mark stands for exactly one character, which is why "file12.dat" fails. "*.*" also
// takes a name with no dot.
TEST(DialogsFilter, MasksMatchLikeTheShell) {
  EXPECT_TRUE(MatchesFileMask("Report.TXT", "*.txt"));
  EXPECT_TRUE(MatchesFileMask("a.b.c", "*.c"));
  EXPECT_FALSE(MatchesFileMask("a.txt.bak", "*.txt"));
  EXPECT_TRUE(MatchesFileMask("file1.dat", "file?.dat"));
  EXPECT_FALSE(MatchesFileMask("file12.dat", "file?.dat"));
  EXPECT_TRUE(MatchesFileMask("noext", "*.*"));
}

// ---------------------------------------------------------------------------
// Open and save

TEST_F(DialogsTest, NoScriptMeansCancelAndLeavesTheDialogAlone) {
  TOpenDialog D(nullptr);
  D.SetFileName("keep.txt");
  // The handlers count their calls: a cancelled dialog still fires OnShow and OnClose once each.
  Integer Shows = 0, Closes = 0;
  D.SetOnShow([&](TObject*) { ++Shows; });
  D.SetOnClose([&](TObject*) { ++Closes; });
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(D.FileName(), "keep.txt");
  EXPECT_EQ(Shows, 1);
  EXPECT_EQ(Closes, 1);
  // The question is logged even though no answer was waiting for it.
  ASSERT_EQ(R().Questions().size(), 1u);
  EXPECT_EQ(R().Questions()[0].DialogClass, "TOpenDialog");
}

TEST_F(DialogsTest, ScriptedCancel) {
  TSaveDialog D(nullptr);
  Queue(TDialogAnswer::Cancel());
  EXPECT_FALSE(D.Execute());
  // A cancel that was queued is used up, unlike the cancel that an empty queue gives.
  EXPECT_EQ(R().PendingAnswers(), 0u);
}

TEST_F(DialogsTest, PendingAnswersCountsOnlyWhatIsNotTakenYet) {
  Queue(TDialogAnswer::Cancel());
  Queue(TDialogAnswer::Cancel());
  TSaveDialog D(nullptr);
  EXPECT_FALSE(D.Execute());
  // One Execute takes one answer here, so the count goes from 2 to 1 and then to 0.
  EXPECT_EQ(R().PendingAnswers(), 1u);
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(R().PendingAnswers(), 0u);
}

TEST_F(DialogsTest, AcceptWithAFileName) {
  TOpenDialog D(nullptr);
  D.SetTitle("Open table");
  D.SetFilter("Text files|*.txt|All|*.*");
  // The second argument is the filter index, counted from 1, so 2 picks the "All" entry.
  Queue(TDialogAnswer::File("/data/a.txt", 2));
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.FileName(), "/data/a.txt");
  // Files is filled for a single choice too, with the same name as FileName.
  ASSERT_EQ(D.Files()->Count(), 1);
  EXPECT_EQ(D.Files()->Strings(0), "/data/a.txt");
  EXPECT_EQ(D.FilterIndex(), 2);
  EXPECT_EQ(R().Questions().back().Title, "Open table");
}

// Different is the expected state of ofExtensionDifferent after the dialog closes. The dialog sets
// that flag itself, as a result for the caller to read.
struct TDefaultExtCase {
  const char* DefaultExt;
  const char* Chosen;
  const char* Result;
  bool Different;
};

// Takes the responder setup from DialogsTest and adds the parameter through WithParamInterface, as
// the other parameterised fixtures here that ask questions do.
class DialogsDefaultExt : public DialogsTest, public ::testing::WithParamInterface<TDefaultExtCase> {};

TEST_P(DialogsDefaultExt, IsAddedToANameWithoutExtension) {
  const TDefaultExtCase& C = GetParam();
  TSaveDialog D(nullptr);
  D.SetDefaultExt(C.DefaultExt);
  Queue(TDialogAnswer::File(C.Chosen));
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.FileName(), C.Result);
  EXPECT_EQ(D.Options().Contains(ofExtensionDifferent), C.Different);
}

// The extension may be given with or without its dot. "/t/out.CSV" counts as having the extension
// because case is ignored, while "/t/out.txt" is kept as chosen and only raises the flag. In
// "/t.d/out" the dot belongs to the directory, so ".csv" is still added.
INSTANTIATE_TEST_SUITE_P(Cases, DialogsDefaultExt,
                         ::testing::Values(TDefaultExtCase{"csv", "/t/out", "/t/out.csv", false},
                                           TDefaultExtCase{".csv", "/t/out", "/t/out.csv", false},
                                           TDefaultExtCase{"csv", "/t/out.CSV", "/t/out.CSV", false},
                                           TDefaultExtCase{"csv", "/t/out.txt", "/t/out.txt", true},
                                           TDefaultExtCase{"csv", "/t.d/out", "/t.d/out.csv", false},
                                           TDefaultExtCase{"", "/t/out", "/t/out", false}));

TEST_F(DialogsTest, RelativeNamesLieInInitialDir) {
  TOpenDialog D(nullptr);
  D.SetInitialDir(Dir.string());
  // A bare name is joined to InitialDir, so FileName comes back as a full path.
  Queue(TDialogAnswer::File("b.txt"));
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.FileName(), Path("b.txt"));
}

TEST_F(DialogsTest, FileMustExistRefusesAMissingFileAndAsksAgain) {
  TOpenDialog D(nullptr);
  D.SetOptions(D.Options() + ofFileMustExist);
  const String There = Touch("there.txt");
  Queue(TDialogAnswer::File(Path("missing.txt")));
  // The warning takes its own answer from the queue. Without this entry the next File answer would
  // go to the message instead of the reopened dialog.
  Queue(TDialogAnswer::ButtonPress(mbOK));  // the "file not found" message
  Queue(TDialogAnswer::File(There));
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.FileName(), There);
  // Three questions: the dialog, the warning, and the dialog again. Index 1 is therefore the
  // warning.
  ASSERT_EQ(R().Questions().size(), 3u);
  EXPECT_EQ(R().Questions()[1].DialogClass, "MessageDlg");
  EXPECT_EQ(R().Questions()[1].Text, Path("missing.txt") + "\nFile not found.\nCheck the file name and try again.");
  EXPECT_EQ(R().Questions()[1].Title, "Warning");
}

TEST_F(DialogsTest, FileMustExistWithTheScriptRunningOutCancels) {
  TOpenDialog D(nullptr);
  D.SetOptions(D.Options() + ofFileMustExist);
  // This one answer is refused, the warning then finds the queue empty, and so does the reopened
  // dialog, which ends as a cancel. The refused name must not reach FileName.
  Queue(TDialogAnswer::File(Path("missing.txt")));
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(D.FileName(), "");
}

TEST_F(DialogsTest, OverwritePromptOnSave) {
  TSaveDialog D(nullptr);
  D.SetOptions(D.Options() + ofOverwritePrompt);
  const String Old = Touch("old.txt");
  Queue(TDialogAnswer::File(Old));
  // No sends the user back to the dialog and does not cancel it, so a third answer is needed.
  // "new.txt" does not exist, so it passes without a prompt.
  Queue(TDialogAnswer::ButtonPress(mbNo));
  Queue(TDialogAnswer::File(Path("new.txt")));
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.FileName(), Path("new.txt"));
  EXPECT_EQ(R().Questions()[1].Text, Old + " already exists.\nDo you want to replace it?");
  EXPECT_EQ(R().Questions()[1].Buttons, mbYesNo);

  // The same dialog runs a second time, and Yes now accepts the existing file.
  Queue(TDialogAnswer::File(Old));
  Queue(TDialogAnswer::ButtonPress(mbYes));
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.FileName(), Old);
}

TEST_F(DialogsTest, OpenDialogDoesNotPromptToOverwrite) {
  TOpenDialog D(nullptr);
  D.SetOptions(D.Options() + ofOverwritePrompt);
  // The file exists and the option is set, yet the only question is the dialog itself: an open
  // dialog does not act on ofOverwritePrompt.
  Queue(TDialogAnswer::File(Touch("x.txt")));
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(R().Questions().size(), 1u);
}

TEST_F(DialogsTest, MultiSelect) {
  TOpenDialog D(nullptr);
  // Two names without ofAllowMultiSelect are a mistake in the script, so Execute raises; it does
  // not quietly take the first name.
  ExpectRaises<EDialogScriptError>(
      [&] {
        Queue(TDialogAnswer::Files({"/a", "/b"}));
        D.Execute();
      },
      "The scripted answer does not fit a TOpenDialog");
  // Clears the log and the queue, so the second half starts fresh with the same dialog.
  R().Reset();
  D.SetOptions(D.Options() + ofAllowMultiSelect);
  Queue(TDialogAnswer::Files({"/a", "/b"}));
  ASSERT_TRUE(D.Execute());
  // FileName is the first of the chosen names, while Files holds them all.
  EXPECT_EQ(D.FileName(), "/a");
  EXPECT_EQ(D.Files()->Count(), 2);
}

TEST_F(DialogsTest, OnCanCloseKeepsTheDialogOpenAndTheOldValues) {
  TOpenDialog D(nullptr);
  D.SetFileName("/start");
  Integer Asked = 0;
  D.SetOnCanClose([&](TObject*, bool& CanClose) {
    ++Asked;
    // Refuses the first time it is asked and agrees from the second time on.
    CanClose = static_cast<TOpenDialog*>(nullptr) == nullptr && Asked > 1;
  });
  Queue(TDialogAnswer::File("/first"));
  // After the refusal the dialog asks again, finds no answer and cancels, so FileName goes back to
  // "/start" and "/first" is lost. Asked keeps its count, which lets the next Execute close.
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(D.FileName(), "/start");
  Queue(TDialogAnswer::File("/second"));
  EXPECT_TRUE(D.Execute());
  EXPECT_EQ(D.FileName(), "/second");
}

// Answer is a function, so the answer is built inside the running test and not while the cases are
// being registered. Name becomes part of the test name, so it must be unique within the list and
// use only characters GoogleTest accepts.
struct TMisfitCase {
  const char* Name;
  std::function<TDialogAnswer()> Answer;
};

class DialogsMisfits : public DialogsTest, public ::testing::WithParamInterface<TMisfitCase> {};

TEST_P(DialogsMisfits, RaiseTheScriptError) {
  TOpenDialog D(nullptr);
  // Two entries, so a filter index of 3 is out of range.
  D.SetFilter("A|*.a|B|*.b");
  Queue(GetParam().Answer());
  ExpectRaises<EDialogScriptError>([&] { D.Execute(); }, "The scripted answer does not fit a TOpenDialog");
}

// The colour and the button are the wrong kind of answer for a file dialog. Accept means OK with
// the current values, which fails here because the dialog has no file name yet.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogsMisfits,
    ::testing::Values(TMisfitCase{"Colour", [] { return TDialogAnswer::ColorChoice(clRed); }},
                      TMisfitCase{"FilterIndex", [] { return TDialogAnswer::File("/x", 3); }},
                      TMisfitCase{"EmptyName", [] { return TDialogAnswer::File(""); }},
                      TMisfitCase{"AcceptWithoutName", [] { return TDialogAnswer::Accept(); }},
                      TMisfitCase{"Button", [] { return TDialogAnswer::ButtonPress(mbOK); }}),
    [](const ::testing::TestParamInfo<TMisfitCase>& I) { return I.param.Name; });

TEST_F(DialogsTest, PictureDialogsStartWithTheGraphicFilter) {
  TOpenPictureDialog O(nullptr);
  TSavePictureDialog S(nullptr);
  EXPECT_EQ(O.Filter(), GraphicFilter(TGraphic::StaticClass()));
  EXPECT_NE(O.Filter().find("*.bmp"), String::npos);
  S.SetOptions(S.Options() + ofOverwritePrompt);
  const String Old = Touch("p.bmp");
  Queue(TDialogAnswer::File(Old));
  // No answer for the overwrite question: the prompt is cancelled, so is the dialog.
  EXPECT_FALSE(S.Execute());
  // The prompt offers Yes and No, and with nothing queued it gives No, which reopens the dialog.
  // The second showing finds the queue empty too, and that is the cancel Execute reports.
  ASSERT_EQ(R().Questions().size(), 3u);  // the dialog, the prompt, the dialog again
  EXPECT_EQ(R().Questions()[1].DialogClass, "MessageDlg");
  EXPECT_EQ(R().Questions()[2].DialogClass, "TSavePictureDialog");
}

TEST_F(DialogsTest, CustomAnswerFillsTheDialog) {
  TOpenDialog D(nullptr);
  // The function receives the dialog and sets its values itself; returning true accepts. The cast
  // holds because the next dialog to take an answer is the TOpenDialog above.
  Queue(TDialogAnswer::Custom([](TCommonDialog* Dlg) {
    static_cast<TOpenDialog*>(Dlg)->SetFileName("/custom");
    return true;
  }));
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.FileName(), "/custom");
}

// ---------------------------------------------------------------------------
// Font, colour, print, page setup

TEST_F(DialogsTest, FontDialog) {
  TFontDialog D(nullptr);
  D.Font()->SetName("Tahoma");
  // The queue is empty, so this cancels and the font set above stays as it was.
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(D.Font()->Name(), "Tahoma");
  Queue(TDialogAnswer::Font("DejaVu Sans", 12, TFontStyles{fsBold, fsUnderline}, clNavy));
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.Font()->Name(), "DejaVu Sans");
  EXPECT_EQ(D.Font()->Size(), 12);
  EXPECT_EQ(D.Font()->Style(), (TFontStyles{fsBold, fsUnderline}));
  EXPECT_EQ(D.Font()->Color(), clNavy);
}

TEST_F(DialogsTest, FontDialogLimitsAndEffects) {
  TFontDialog D(nullptr);
  D.SetOptions(TFontDialogOptions{fdEffects, fdLimitSize});
  D.SetMinFontSize(8);
  D.SetMaxFontSize(20);
  // 40 points is above the limit of 20, so a message appears and takes the OK, and the dialog asks
  // again. 16 lies between 8 and 20 and is accepted.
  Queue(TDialogAnswer::Font("", 40));
  Queue(TDialogAnswer::ButtonPress(mbOK));
  Queue(TDialogAnswer::Font("", 16));
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.Font()->Size(), 16);
  EXPECT_EQ(R().Questions()[1].Text, "Size must be between 8 and 20 points.");
  D.SetOptions(TFontDialogOptions{});
  // Without fdEffects the dialog offers no colour, so an answer that carries one does not fit. The
  // size of 10 is within the limits and is not the cause.
  Queue(TDialogAnswer::Font("", 10, TFontStyles(), clRed));
  ExpectRaises<EDialogScriptError>([&] { D.Execute(); }, "The scripted answer does not fit a TFontDialog");
}

TEST_F(DialogsTest, ColorDialog) {
  TColorDialog D(nullptr);
  D.SetColor(clWhite);
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(D.Color(), clWhite);
  TDialogAnswer A = TDialogAnswer::ColorChoice(0x336699);
  // Custom colours are lines of text on the answer and must be set before it is queued, since
  // Queue takes its argument by value.
  A.CustomColors = {"ColorA=FFFFFF", "ColorB=000000"};
  Queue(A);
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.Color(), 0x336699);
  EXPECT_EQ(D.CustomColors()->Count(), 2);
  EXPECT_EQ(D.CustomColors()->Strings(0), "ColorA=FFFFFF");
  // clBtnFace is a system colour and not a plain colour value, so the dialog refuses it as an
  // answer.
  Queue(TDialogAnswer::ColorChoice(clBtnFace));
  ExpectRaises<EDialogScriptError>([&] { D.Execute(); }, "The scripted answer does not fit a TColorDialog");
}

TEST_F(DialogsTest, PrintDialog) {
  TPrintDialog D(nullptr);
  D.SetMinPage(1);
  D.SetMaxPage(9);
  D.SetOptions(TPrintDialogOptions{poPageNums});
  // Page 12 is past MaxPage 9, so the range message appears and takes the OK. The second answer,
  // pages 3 to 5, lies within 1 to 9.
  Queue(TDialogAnswer::Print(2, prPageNums, 3, 12));
  Queue(TDialogAnswer::ButtonPress(mbOK));
  Queue(TDialogAnswer::Print(2, prPageNums, 3, 5));
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.Copies(), 2);
  EXPECT_EQ(D.PrintRange(), prPageNums);
  EXPECT_EQ(D.FromPage(), 3);
  EXPECT_EQ(D.ToPage(), 5);
  EXPECT_EQ(R().Questions()[1].Text, "This value is not within the page range.\nEnter a number between 1 and 9.");
  // Options holds only poPageNums, so printing a selection is not on offer. This is an error in
  // the script and raises, unlike a page out of range, which the user could correct.
  Queue(TDialogAnswer::Print(1, prSelection));
  ExpectRaises<EDialogScriptError>([&] { D.Execute(); }, "The scripted answer does not fit a TPrintDialog");
  // OK with the values as they are.
  Queue(TDialogAnswer::Accept());
  EXPECT_TRUE(D.Execute());
  // Still 2, so the answer that raised, with its single copy, changed nothing. It was also taken
  // off the queue, or the Accept would not have been reached.
  EXPECT_EQ(D.Copies(), 2);
}

TEST_F(DialogsTest, PrinterSetupDialogAcceptsOrCancels) {
  TPrinterSetupDialog D(nullptr);
  EXPECT_FALSE(D.Execute());
  Queue(TDialogAnswer::Accept());
  EXPECT_TRUE(D.Execute());
}

TEST_F(DialogsTest, PageSetupDialog) {
  TPageSetupDialog D(nullptr);
  // Sizes are in hundredths of a millimetre: 21000 is 210 mm, the width of A4.
  EXPECT_EQ(D.PageWidth(), 21000);
  // A margin of -1 leaves the present value alone, so the bottom margin keeps its 2500.
  Queue(TDialogAnswer::PageSetup(1000, 1500, 2000, -1));
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.MarginLeft(), 1000);
  EXPECT_EQ(D.MarginTop(), 1500);
  EXPECT_EQ(D.MarginRight(), 2000);
  EXPECT_EQ(D.MarginBottom(), 2500);
  // Margins wider than the paper are refused with the dialog's message.
  Queue(TDialogAnswer::PageSetup(12000, -1, 12000, -1));
  // Left and right add up to 24000 on paper 21000 wide. The message and the reopened dialog both
  // find the queue empty, so the result is a cancel.
  EXPECT_FALSE(D.Execute());
  const auto& Q = R().Questions();
  ASSERT_GE(Q.size(), 2u);
  // The last question is the dialog shown again, so the message is the one before it.
  EXPECT_EQ(Q[Q.size() - 2].Text, "The margins overlap or they are off the paper.\nEnter a different margin.");
  EXPECT_EQ(D.MarginLeft(), 1000);
  D.SetOptions(D.Options() + psoMinMargins);
  D.SetMinMarginLeft(800);
  // 500 is below the minimum of 800 set above, so it is refused although it would fit the paper.
  // The minimum is given together with psoMinMargins.
  Queue(TDialogAnswer::PageSetup(500, -1, -1, -1));
  EXPECT_FALSE(D.Execute());
}

TEST_F(DialogsTest, PageSetupUnitsConvert) {
  TPageSetupDialog D(nullptr);
  D.SetUnits(pmMillimeters);
  EXPECT_EQ(D.MarginLeft(), 2500);
  D.SetUnits(pmInches);
  EXPECT_EQ(D.MarginLeft(), 984);   // 25 mm in thousandths of an inch
  // 210 mm is 8.2677 inches, and 8268 shows that the conversion rounds to nearest and does not cut
  // off.
  EXPECT_EQ(D.PageWidth(), 8268);
  D.SetUnits(pmMillimeters);
  // Each change of units converts the rounded value, so a round trip can drift: 984 thousandths of
  // an inch is 24.99 mm, which gives 2499 and not 2500.
  EXPECT_EQ(D.MarginLeft(), 2499);
}

// ---------------------------------------------------------------------------
// Streaming

TEST_F(DialogsTest, DialogsLiveInComponentStreams) {
  TSaveDialog D(nullptr);
  D.SetName("SaveDialog");
  D.SetFilter("Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT");
  D.SetDefaultExt("rtf");
  D.SetOptions(D.Options() + ofOverwritePrompt);
  TMemoryStream Bin;
  WriteComponent(Bin, &D);
  // Writing leaves the position at the end, so the stream is rewound before it is converted to
  // text, and again before the component is read back.
  Bin.SetPosition(0);
  TStringStream Text("");
  ObjectBinaryToText(&Bin, &Text);
  const String S = Text.DataString();
  EXPECT_NE(S.find("object SaveDialog: TSaveDialog"), String::npos) << S;
  EXPECT_NE(S.find("DefaultExt = 'rtf'"), String::npos) << S;
  // A set is written in the order of its elements, not the order they were added:
  // ofOverwritePrompt was added last but comes first.
  EXPECT_NE(S.find("Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]"), String::npos) << S;
  // FilterIndex was not touched, and a property at its default is left out of the stream.
  EXPECT_EQ(S.find("FilterIndex"), String::npos) << "a default is not stored";
  Bin.SetPosition(0);
  TSaveDialog Back(nullptr);
  ReadComponent(Bin, &Back);
  EXPECT_EQ(Back.Filter(), D.Filter());
  EXPECT_EQ(Back.DefaultExt(), "rtf");
  EXPECT_TRUE(Back.Options().Contains(ofOverwritePrompt));
}

// ---------------------------------------------------------------------------
// Message dialogs

struct TButtonSetCase {
  const char* Name;
  TMsgDlgButtons Buttons;
  TMsgDlgBtn Pressed;
  TModalResult Result;
};

class DialogsMessageButtons : public DialogsTest, public ::testing::WithParamInterface<TButtonSetCase> {};

TEST_P(DialogsMessageButtons, GiveTheButtonsResult) {
  Queue(TDialogAnswer::ButtonPress(GetParam().Pressed));
  EXPECT_EQ(MessageDlg("Go on?", mtConfirmation, GetParam().Buttons, 0), GetParam().Result);
  ASSERT_EQ(R().Questions().size(), 1u);
  // The log holds the exact set of buttons passed in, not just the one pressed.
  EXPECT_EQ(R().Questions()[0].Buttons, GetParam().Buttons);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, DialogsMessageButtons,
    ::testing::Values(TButtonSetCase{"YesNoYes", mbYesNo, mbYes, mrYes}, TButtonSetCase{"YesNoNo", mbYesNo, mbNo, mrNo},
                      TButtonSetCase{"OKCancelOK", mbOKCancel, mbOK, mrOk},
                      TButtonSetCase{"OKCancelCancel", mbOKCancel, mbCancel, mrCancel},
                      TButtonSetCase{"AbortRetryIgnore", mbAbortRetryIgnore, mbRetry, mrRetry},
                      TButtonSetCase{"Ignore", mbAbortIgnore, mbIgnore, mrIgnore},
                      TButtonSetCase{"YesToAll", mbYesAllNoAllCancel, mbYesToAll, mrYesToAll},
                      TButtonSetCase{"NoToAll", mbYesAllNoAllCancel, mbNoToAll, mrNoToAll},
                      TButtonSetCase{"All", TMsgDlgButtons{mbAll, mbCancel}, mbAll, mrAll},
                      TButtonSetCase{"Close", TMsgDlgButtons{mbClose}, mbClose, mrClose}),
    [](const ::testing::TestParamInfo<TButtonSetCase>& I) { return I.param.Name; });

struct TCancelCase {
  const char* Name;
  TMsgDlgButtons Buttons;
  TModalResult Result;
};

// Covers closing a message with nothing queued. Cancel is used if shown, a Yes/No message gives
// No, and a lone OK gives OK. Abort/Retry/Ignore gives mrCancel although it shows no Cancel
// button.
class DialogsMessageCancel : public DialogsTest, public ::testing::WithParamInterface<TCancelCase> {};

TEST_P(DialogsMessageCancel, WithoutScriptIsTheCancelButton) {
  EXPECT_EQ(MessageDlg("?", mtWarning, GetParam().Buttons, 0), GetParam().Result);
}

INSTANTIATE_TEST_SUITE_P(Sets, DialogsMessageCancel,
                         ::testing::Values(TCancelCase{"YesNoCancel", mbYesNoCancel, mrCancel},
                                           TCancelCase{"YesNo", mbYesNo, mrNo},
                                           TCancelCase{"OK", TMsgDlgButtons{mbOK}, mrOk},
                                           TCancelCase{"AbortRetryIgnore", mbAbortRetryIgnore, mrCancel}),
                         [](const ::testing::TestParamInfo<TCancelCase>& I) { return I.param.Name; });

// Accept stands for pressing the default button. That is Yes for Yes/No/Cancel and Abort for
// Abort/Retry/Ignore, unless the fifth argument names another, as mbNo does here.
TEST_F(DialogsTest, MessageDlgAcceptPressesTheDefaultButton) {
  Queue(TDialogAnswer::Accept());
  EXPECT_EQ(MessageDlg("?", mtConfirmation, mbYesNoCancel, 0), mrYes);
  Queue(TDialogAnswer::Accept());
  EXPECT_EQ(MessageDlg("?", mtConfirmation, mbYesNoCancel, 0, mbNo), mrNo);
  Queue(TDialogAnswer::Accept());
  EXPECT_EQ(MessageDlg("?", mtConfirmation, mbAbortRetryIgnore, 0), mrAbort);
}

TEST_F(DialogsTest, MessageDlgRefusesButtonsItDoesNotShow) {
  Queue(TDialogAnswer::ButtonPress(mbCancel));
  ExpectRaises<EDialogScriptError>([] { MessageDlg("?", mtConfirmation, mbYesNo, 0); },
                                   "The scripted answer does not fit a MessageDlg");
  // Help is shown here but still refused: its modal result is mrNone, so pressing it cannot end
  // the dialog.
  Queue(TDialogAnswer::ButtonPress(mbHelp));
  ExpectRaises<EDialogScriptError>([] { MessageDlg("?", mtInformation, TMsgDlgButtons{mbOK, mbHelp}, 0); },
                                   "The scripted answer does not fit a MessageDlg");
  // No answer is queued because the empty button set itself is the error, with its own exception
  // type.
  ExpectRaises<EInvalidOperation>([] { MessageDlg("?", mtInformation, TMsgDlgButtons(), 0); },
                                  "A message dialog needs at least one button");
}

TEST_F(DialogsTest, TitlesAndCaptions) {
  // These calls need no answers. Each returns at once and leaves its question in the log, where
  // the title chosen from the message type can be read.
  MessageDlg("w", mtWarning, TMsgDlgButtons{mbOK}, 0);
  MessageDlg("e", mtError, TMsgDlgButtons{mbOK}, 0);
  MessageDlg("i", mtInformation, TMsgDlgButtons{mbOK}, 0);
  MessageDlg("c", mtConfirmation, TMsgDlgButtons{mbOK}, 0);
  ASSERT_EQ(R().Questions().size(), 4u);
  EXPECT_EQ(R().Questions()[0].Title, "Warning");
  EXPECT_EQ(R().Questions()[1].Title, "Error");
  EXPECT_EQ(R().Questions()[2].Title, "Information");
  EXPECT_EQ(R().Questions()[3].Title, "Confirm");
  EXPECT_EQ(R().Questions()[1].DlgType, mtError);
  // The ampersand marks the letter used as the keyboard shortcut. It falls on a different letter
  // in "&No", "N&o to All" and "Yes to &All".
  const std::pair<TMsgDlgBtn, const char*> Captions[] = {
      {mbYes, "&Yes"},     {mbNo, "&No"},         {mbOK, "OK"},           {mbCancel, "Cancel"},
      {mbAbort, "&Abort"}, {mbRetry, "&Retry"},   {mbIgnore, "&Ignore"},  {mbAll, "&All"},
      {mbNoToAll, "N&o to All"}, {mbYesToAll, "Yes to &All"}, {mbHelp, "&Help"}, {mbClose, "&Close"}};
  for (auto& [B, Text] : Captions) EXPECT_EQ(ButtonCaption(B), Text);
  EXPECT_EQ(ModalResultOfButton(mbHelp), mrNone);
  EXPECT_EQ(DefaultMessageButton(mbYesNoCancel), mbYes);
  EXPECT_EQ(CancelMessageButton(mbYesNo), mbNo);
}

TEST_F(DialogsTest, ShowMessageAndFmt) {
  ShowMessage("Saved.");
  ShowMessageFmt("%d rows of %s", {3, String("Orders")});
  ASSERT_EQ(R().Questions().size(), 2u);
  EXPECT_EQ(R().Questions()[0].Text, "Saved.");
  EXPECT_EQ(R().Questions()[0].Buttons, TMsgDlgButtons{mbOK});
  // ShowMessage uses mtCustom, not mtInformation, and offers OK alone.
  EXPECT_EQ(R().Questions()[0].DlgType, mtCustom);
  EXPECT_EQ(R().Questions()[1].Text, "3 rows of Orders");
}

struct TBoxCase {
  const char* Name;
  UINT Flags;
  TDialogAnswer Answer;
  Integer Id;
};

class DialogsMessageBox : public DialogsTest, public ::testing::WithParamInterface<TBoxCase> {};

TEST_P(DialogsMessageBox, AnswersWithIds) {
  Queue(GetParam().Answer);
  EXPECT_EQ(MessageBox("Text", "Caption", GetParam().Flags), GetParam().Id);
  EXPECT_EQ(R().Questions().back().Title, "Caption");
}

// MB_DEFBUTTON2 moves the default to the second button, so Accept on Yes/No/Cancel gives IDNO. Try
// Again and Continue have no button value of their own: the script presses mbRetry and mbIgnore,
// and the flags turn those into IDTRYAGAIN and IDCONTINUE.
INSTANTIATE_TEST_SUITE_P(
    Flags, DialogsMessageBox,
    ::testing::Values(TBoxCase{"Ok", MB_OK, TDialogAnswer::Accept(), IDOK},
                      TBoxCase{"OkCancel", MB_OKCANCEL, TDialogAnswer::Cancel(), IDCANCEL},
                      TBoxCase{"YesNoNo", MB_YESNO | MB_ICONQUESTION, TDialogAnswer::ButtonPress(mbNo), IDNO},
                      TBoxCase{"DefaultSecond", MB_YESNOCANCEL | MB_DEFBUTTON2, TDialogAnswer::Accept(), IDNO},
                      TBoxCase{"Retry", MB_RETRYCANCEL, TDialogAnswer::ButtonPress(mbRetry), IDRETRY},
                      TBoxCase{"Abort", MB_ABORTRETRYIGNORE, TDialogAnswer::ButtonPress(mbAbort), IDABORT},
                      TBoxCase{"TryAgain", MB_CANCELTRYCONTINUE, TDialogAnswer::ButtonPress(mbRetry), IDTRYAGAIN},
                      TBoxCase{"Continue", MB_CANCELTRYCONTINUE, TDialogAnswer::ButtonPress(mbIgnore), IDCONTINUE}),
    [](const ::testing::TestParamInfo<TBoxCase>& I) { return I.param.Name; });

TEST_F(DialogsTest, MessageBoxIconsAreDialogTypes) {
  MessageBox("a", "b", MB_ICONHAND);
  MessageBox("a", "b", MB_ICONEXCLAMATION);
  MessageBox("a", "b", MB_ICONASTERISK);
  // With no icon flag the type is mtCustom.
  MessageBox("a", "b", 0);
  EXPECT_EQ(R().Questions()[0].DlgType, mtError);
  EXPECT_EQ(R().Questions()[1].DlgType, mtWarning);
  EXPECT_EQ(R().Questions()[2].DlgType, mtInformation);
  EXPECT_EQ(R().Questions()[3].DlgType, mtCustom);
}

TEST_F(DialogsTest, WindowLayerMessageBoxGoesThroughTheResponder) {
  Queue(TDialogAnswer::ButtonPress(mbYes));
  // This overload takes a window handle first, yet it uses the same queue and log as MessageDlg.
  EXPECT_EQ(MessageBox(nullptr, "Delete?", "Confirm", MB_YESNO), IDYES);
  EXPECT_EQ(R().Questions().back().Text, "Delete?");
}

// A responder of another kind, as a display backend installs one.
class TFixedResponder : public TDialogResponder {
 public:
  // Gives the same answer every time and keeps no queue or log, so a dialog it answers is never
  // cancelled for lack of a script.
  TDialogAnswer AnswerDialog(TCommonDialog*, HWND) override { return TDialogAnswer::File("/from/display"); }
  TDialogAnswer AnswerMessage(const TMessageDialogRequest&) override { return TDialogAnswer::ButtonPress(mbYes); }
};

TEST_F(DialogsTest, AnotherResponderTakesOver) {
  // The responder is handed over by unique_ptr, so the test holds no pointer to it afterwards.
  SetDialogResponder(std::make_unique<TFixedResponder>());
  TOpenDialog D(nullptr);
  EXPECT_TRUE(D.Execute());
  EXPECT_EQ(D.FileName(), "/from/display");
  EXPECT_EQ(MessageDlg("?", mtConfirmation, mbYesNo, 0), mrYes);
  // R still returns the headless responder, and its empty log proves that neither question reached
  // it.
  EXPECT_TRUE(R().Questions().empty());
  SetDialogResponder(nullptr);
  EXPECT_EQ(DialogResponder(), HeadlessDialogResponder());
}

}  // namespace
}  // namespace vx
