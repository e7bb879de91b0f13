// The native-dialog responder on the headless backend: native dialogs that
// answer at once stand for a display's, so that what the components ask
// and how they take the answers back can be checked exactly.
#include <deque>
#include <filesystem>
#include <fstream>

#include "platform/backend/NativeDialogs.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx::test {
namespace {

// Replaces the native dialogs with fakes that log each request and hand back prepared answers. A
// dialog component's Execute, or MessageDlg, reaches TFakeDialogs through the headless backend;
// Begin records the request, takes the next answer of that kind and wraps it in a TFakeDialog. A
// test therefore queues its answers first, runs the dialog, then compares the logged request and
// the component's properties. With no answer queued the dialog counts as cancelled, which tests
// use when only the request matters. The fixture installs the fake before each test and detaches
// it afterwards.
template <typename TAnswer>
class TFakeDialog : public TNativeDialogOf<TAnswer> {
 public:
  // Done at once with Answer, or left up until cancelled.
  TFakeDialog(TAnswer Answer, bool Open, int* Cancels) : FCancels(Cancels) {
    // The base class depends on TAnswer, so its members are found only through this->.
    this->FAnswer = std::move(Answer);
    this->FDone = !Open;
  }
  // A dialog that is already done keeps its answer and isn't counted, so the counter shows only
  // dialogs that were still up. Otherwise the prepared answer is replaced by a default one, and
  // the caller can't receive a choice from a cancelled dialog.
  void Cancel() override {
    if (this->FDone) return;
    ++*FCancels;
    this->FAnswer = TAnswer();
    this->FDone = true;
  }

 private:
  // Points at the counter in TFakeDialogs, not owned. The dialog itself is handed to the caller
  // and may be destroyed before the test reads the count.
  int* FCancels;
};

// Records every request and answers from a queue per kind (empty: cancelled).
class TFakeDialogs : public TNativeDialogs {
 public:
  // Shared by all the Begin functions below. The request and parent are logged before anything
  // else, so a refused request is still visible to the test.
  template <typename TAnswer, typename TRequest>
  std::unique_ptr<TNativeDialogOf<TAnswer>> Begin(std::vector<TRequest>& Log, const TRequest& R,
                                                  std::deque<TAnswer>& Queue, void* Parent) {
    Log.push_back(R);
    Parents.push_back(Parent);
    // Null tells the caller that this backend has no such dialog. No answer is taken from the
    // queue in that case.
    if (Refuse) return nullptr;
    TAnswer A;
    if (!Queue.empty()) {
      // Copied before the pop, which destroys the front element.
      A = Queue.front();
      Queue.pop_front();
    }
    // With StayOpen set the answer has still left its queue, but the dialog is not done and only
    // Cancel finishes it.
    return std::make_unique<TFakeDialog<TAnswer>>(A, StayOpen, &Cancels);
  }
  // Like its siblings, it only pairs a log with a queue. TRequest and TAnswer are deduced from
  // that pair, so a new kind of dialog needs its own two containers and one such override.
  std::unique_ptr<TNativeFileDialog> BeginFile(const TNativeFileRequest& R, void* P) override {
    return Begin(FileAsked, R, FileAnswers, P);
  }
  std::unique_ptr<TNativeFontDialog> BeginFont(const TNativeFontRequest& R, void* P) override {
    return Begin(FontAsked, R, FontAnswers, P);
  }
  std::unique_ptr<TNativeColorDialog> BeginColor(const TNativeColorRequest& R, void* P) override {
    return Begin(ColorAsked, R, ColorAnswers, P);
  }
  std::unique_ptr<TNativePrintDialog> BeginPrint(const TNativePrintRequest& R, void* P) override {
    return Begin(PrintAsked, R, PrintAnswers, P);
  }
  std::unique_ptr<TNativePageSetupDialog> BeginPageSetup(const TNativePageSetupRequest& R, void* P) override {
    return Begin(PageAsked, R, PageAnswers, P);
  }
  std::unique_ptr<TNativeMessageDialog> BeginMessage(const TNativeMessageRequest& R, void* P) override {
    return Begin(MessageAsked, R, MessageAnswers, P);
  }
  // The fake keeps no list of the dialogs it hands out, so there is nothing to cancel here and
  // OpenCount stays 0 even with StayOpen. Cancelling goes through the dialog object itself.
  void CancelAll() override {}
  std::size_t OpenCount() const override { return 0; }

  // Requests stay in the order they were made. A reference to an element is valid only until the
  // next request of that kind, as push_back may move the vector, so tests take theirs after the
  // last Execute.
  std::vector<TNativeFileRequest> FileAsked;
  std::vector<TNativeFontRequest> FontAsked;
  std::vector<TNativeColorRequest> ColorAsked;
  std::vector<TNativePrintRequest> PrintAsked;
  std::vector<TNativePageSetupRequest> PageAsked;
  std::vector<TNativeMessageRequest> MessageAsked;
  // Each kind has its own queue, so the order in which a test fills different queues doesn't
  // matter; only the order within one does.
  std::deque<TNativeFileAnswer> FileAnswers;
  std::deque<TNativeFontAnswer> FontAnswers;
  std::deque<TNativeColorAnswer> ColorAnswers;
  std::deque<TNativePrintAnswer> PrintAnswers;
  std::deque<TNativePageSetupAnswer> PageAnswers;
  std::deque<TNativeMessageAnswer> MessageAnswers;
  // One list for all kinds, in the order of the calls.
  std::vector<void*> Parents;
  bool Refuse = false;
  bool StayOpen = false;
  // Counts dialogs cancelled while still up, not those that answered as cancelled.
  int Cancels = 0;
};

class DialogsNativeTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    // An installed responder would be used in place of the native one, so the tests start with
    // none.
    SetDialogResponder(nullptr);
    HeadlessDialogResponder()->Reset();
    Headless->SetNativeDialogs(&Fake);
    // The process id keeps test processes running at the same time out of each other's files.
    Dir = std::filesystem::temp_directory_path() / ("vx-dlgnative-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override {
    // The backend was given the address of a fixture member, so it has to let go before the
    // fixture is destroyed.
    Headless->SetNativeDialogs(nullptr);
    HeadlessDialogResponder()->Reset();
    std::error_code E;
    // The overload with an error code doesn't throw, so a failed removal can't cut the rest of the
    // tear-down short.
    std::filesystem::remove_all(Dir, E);
    TFormsTest::TearDown();
  }
  String Touch(const String& Name) const {
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before its path is returned.
    std::ofstream(Dir / Name) << "x";
    return (Dir / Name).string();
  }
  // An accepted answer. Filter counts from 0, unlike the component's FilterIndex, and -1 names no
  // filter. Confirmed means that the dialog itself has already asked about overwriting.
  static TNativeFileAnswer Chosen(std::vector<String> Names, Integer Filter = -1, bool Confirmed = false) {
    TNativeFileAnswer A;
    A.Accepted = true;
    A.FileNames = std::move(Names);
    A.FilterIndex = Filter;
    A.OverwriteConfirmed = Confirmed;
    return A;
  }
  // A button's id is the number of its TMsgDlgBtn value, the same numbering the request uses for
  // its buttons.
  static TNativeMessageAnswer Pressed(TMsgDlgBtn B) { return TNativeMessageAnswer{true, Integer(B)}; }

  TFakeDialogs Fake;
  std::filesystem::path Dir;
};

// A plain TEST, without the fixture, so no fake is installed and the choice falls to the headless
// responder.
TEST(DialogsNativeResponder, NoneOnTheHeadlessBackend) {
  SetDialogResponder(nullptr);
  EXPECT_EQ(NativeDialogResponder(), nullptr);
  EXPECT_EQ(DialogResponder(), HeadlessDialogResponder());
}

TEST_F(DialogsNativeTest, UsedOnlyWhenNoResponderIsInstalled) {
  ASSERT_NE(NativeDialogResponder(), nullptr);
  EXPECT_EQ(DialogResponder(), NativeDialogResponder());
  SetDialogResponder(std::make_unique<THeadlessDialogResponder>());
  TOpenDialog D(nullptr);
  // The new responder has no answers queued, so this is false without the fake being asked. The
  // same call below is also false, but there the fake's log grows, which tells the two routes
  // apart.
  EXPECT_FALSE(D.Execute());
  EXPECT_TRUE(Fake.FileAsked.empty());
  SetDialogResponder(nullptr);
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(Fake.FileAsked.size(), 1u);
}

TEST_F(DialogsNativeTest, ABackendWithoutThatDialogLeavesItToTheHeadlessResponder) {
  Fake.Refuse = true;
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ColorChoice(clRed));
  TColorDialog D(nullptr);
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.Color(), clRed);
  // Both logs hold one entry: the native side was asked first, refused, and the question went on
  // to the headless responder, whose queued red came back.
  EXPECT_EQ(Fake.ColorAsked.size(), 1u);
  EXPECT_EQ(HeadlessDialogResponder()->Questions().size(), 1u);
}

// --- files -------------------------------------------------------------------

struct TFileKindCase {
  const char* Name;
  // Builds the component inside the test body, after SetUp has run, and as the common base so that
  // one test serves all four kinds.
  std::function<std::unique_ptr<TOpenDialog>()> Make;
  bool Save;
  const char* DefaultTitle;
};

class DialogsNativeFileKinds : public DialogsNativeTest, public ::testing::WithParamInterface<TFileKindCase> {};

TEST_P(DialogsNativeFileKinds, OpenOrSaveWithTheirTitles) {
  auto D = GetParam().Make();
  // False because no answer is queued; the request is logged all the same.
  EXPECT_FALSE(D->Execute());
  ASSERT_EQ(Fake.FileAsked.size(), 1u);
  EXPECT_EQ(Fake.FileAsked[0].Save, GetParam().Save);
  EXPECT_EQ(Fake.FileAsked[0].Title, GetParam().DefaultTitle);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DialogsNativeFileKinds,
    ::testing::Values(
        TFileKindCase{"Open", [] { return std::make_unique<TOpenDialog>(nullptr); }, false, "Open"},
        TFileKindCase{"Save", [] { return std::unique_ptr<TOpenDialog>(new TSaveDialog(nullptr)); }, true, "Save As"},
        TFileKindCase{"OpenPicture", [] { return std::unique_ptr<TOpenDialog>(new TOpenPictureDialog(nullptr)); },
                      false, "Open"},
        TFileKindCase{"SavePicture", [] { return std::unique_ptr<TOpenDialog>(new TSavePictureDialog(nullptr)); },
                      true, "Save As"}),
    [](const ::testing::TestParamInfo<TFileKindCase>& I) { return String(I.param.Name); });

TEST_F(DialogsNativeTest, TheFileRequestComesFromTheProperties) {
  TOpenDialog D(nullptr);
  D.SetTitle("Pick one");
  // Three name and pattern pairs. The second has two patterns parted by a semicolon and a blank;
  // they arrive as separate entries without the blank.
  D.SetFilter("Text files (*.txt)|*.txt|Pictures|*.bmp; *.png|All|*.*");
  // Counted from 1, so 2 means Pictures, which the request holds at index 1.
  D.SetFilterIndex(2);
  D.SetInitialDir(Dir.string());
  D.SetFileName("start.txt");
  // The leading dot is dropped on the way: the request carries "txt".
  D.SetDefaultExt(".txt");
  D.SetOptions(TOpenOptions{ofAllowMultiSelect, ofFileMustExist, ofForceShowHidden, ofOverwritePrompt});
  // The result is ignored, since with an empty queue this only produces the request.
  D.Execute();
  ASSERT_EQ(Fake.FileAsked.size(), 1u);
  const TNativeFileRequest& R = Fake.FileAsked[0];
  EXPECT_EQ(R.Title, "Pick one");
  ASSERT_EQ(R.Filters.size(), 3u);
  EXPECT_EQ(R.Filters[1].Name, "Pictures");
  EXPECT_EQ(R.Filters[1].Patterns, (std::vector<String>{"*.bmp", "*.png"}));
  EXPECT_EQ(R.FilterIndex, 1);
  EXPECT_EQ(R.InitialFolder, Dir.string());
  EXPECT_EQ(R.FileName, "start.txt");
  EXPECT_EQ(R.DefaultExt, "txt");
  EXPECT_TRUE(R.MultiSelect);
  EXPECT_TRUE(R.MustExist);
  EXPECT_TRUE(R.ShowHidden);
  EXPECT_FALSE(R.OverwritePrompt);  // an open dialog overwrites nothing
}

struct TFilterIndexCase {
  // Counted from 1 as the component does, while Asked counts from 0 as the request does.
  Integer FilterIndex;
  Integer Asked;
};

class DialogsNativeFilterIndex : public DialogsNativeTest, public ::testing::WithParamInterface<TFilterIndexCase> {};

TEST_P(DialogsNativeFilterIndex, OutOfRangeIndexesShowTheNearestFilter) {
  TOpenDialog D(nullptr);
  D.SetFilter("A|*.a|B|*.b");
  D.SetFilterIndex(GetParam().FilterIndex);
  D.Execute();
  ASSERT_EQ(Fake.FileAsked.size(), 1u);
  EXPECT_EQ(Fake.FileAsked[0].FilterIndex, GetParam().Asked);
}

// With two filters the request may hold only 0 or 1. Index 2 becomes 1, 9 would be 8 and is held
// at 1, and 0 and -3 would be negative and are held at 0.
INSTANTIATE_TEST_SUITE_P(Indexes, DialogsNativeFilterIndex,
                         ::testing::Values(TFilterIndexCase{1, 0}, TFilterIndexCase{2, 1}, TFilterIndexCase{0, 0},
                                           TFilterIndexCase{-3, 0}, TFilterIndexCase{9, 1}));

TEST_F(DialogsNativeTest, TheChosenFilesAndFilterComeBack) {
  const String A = Touch("a.txt"), B = Touch("b.txt");
  TOpenDialog D(nullptr);
  D.SetFilter("A|*.a|Text|*.txt");
  // Adds to the current options instead of replacing them, so the defaults stay in force.
  D.SetOptions(D.Options() + TOpenOptions{ofAllowMultiSelect});
  // Filter 1 counts from 0 and comes back as FilterIndex 2. This is the only queued answer, so the
  // second Execute below finds the queue empty and is cancelled.
  Fake.FileAnswers.push_back(Chosen({A, B}, 1));
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.FileName(), A);
  ASSERT_EQ(D.Files()->Count(), 2);
  EXPECT_EQ(D.Files()->Strings(1), B);
  EXPECT_EQ(D.FilterIndex(), 2);
  // Cancelled: nothing changes.
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(D.FileName(), A);
}

TEST_F(DialogsNativeTest, AFileTheDialogRefusesIsAskedForAgain) {
  TOpenDialog D(nullptr);
  D.SetOptions(D.Options() + TOpenOptions{ofFileMustExist});
  const String Missing = (Dir / "missing.txt").string();
  const String There = Touch("there.txt");
  // The exchange runs in three steps: the missing file is chosen, the warning is answered with OK,
  // and a second file dialog gives the existing file. Without the second file answer that dialog
  // would count as cancelled.
  Fake.FileAnswers.push_back(Chosen({Missing}));
  Fake.MessageAnswers.push_back(Pressed(mbOK));
  Fake.FileAnswers.push_back(Chosen({There}));
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.FileName(), There);
  EXPECT_EQ(Fake.FileAsked.size(), 2u);
  ASSERT_EQ(Fake.MessageAsked.size(), 1u);
  EXPECT_EQ(Fake.MessageAsked[0].Text, Missing + "\nFile not found.\nCheck the file name and try again.");
  EXPECT_EQ(Fake.MessageAsked[0].Kind, nmkWarning);
}

struct TOverwriteCase {
  const char* Name;
  const char* Answered;  // in Dir
  bool Confirmed;
  // Whether the component puts its own question after the dialog has closed.
  bool AskedAgain;
};

class DialogsNativeOverwrite : public DialogsNativeTest, public ::testing::WithParamInterface<TOverwriteCase> {};

TEST_P(DialogsNativeOverwrite, TheComponentAsksOnlyWhatTheDialogDidNot) {
  // The file exists in every case, so what varies is only whether the dialog's confirmation covers
  // it.
  Touch("report.txt");
  TSaveDialog D(nullptr);
  // Turns the answer "report" into "report.txt". The dialog's confirmation was for the shorter
  // name and no longer counts, so the component has to ask about the final one.
  D.SetDefaultExt("txt");
  D.SetOptions(D.Options() + TOpenOptions{ofOverwritePrompt});
  Fake.FileAnswers.push_back(Chosen({(Dir / GetParam().Answered).string()}, -1, GetParam().Confirmed));
  // Queued in every case; where the dialog's own confirmation is enough it is simply left over.
  Fake.MessageAnswers.push_back(Pressed(mbYes));
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.FileName(), (Dir / "report.txt").string());
  EXPECT_EQ(Fake.MessageAsked.size(), GetParam().AskedAgain ? 1u : 0u);
  if (GetParam().AskedAgain) {
    EXPECT_EQ(Fake.MessageAsked[0].Text,
              (Dir / "report.txt").string() + " already exists.\nDo you want to replace it?");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogsNativeOverwrite,
    ::testing::Values(TOverwriteCase{"ConfirmedByTheDialog", "report.txt", true, false},
                      TOverwriteCase{"NotConfirmed", "report.txt", false, true},
                      // The dialog confirmed "report"; the extension made it another file.
                      TOverwriteCase{"ConfirmedForAnotherName", "report", true, true}),
    [](const ::testing::TestParamInfo<TOverwriteCase>& I) { return String(I.param.Name); });

TEST_F(DialogsNativeTest, TheDialogBelongsToItsParentForm) {
  TForm* F = MakeForm();
  F->Show();
  Drain();
  TOpenDialog D(nullptr);
  // The window handle given here reaches the backend as the untyped parent pointer.
  D.Execute(F->Handle());
  ASSERT_EQ(Fake.Parents.size(), 1u);
  EXPECT_EQ(Fake.Parents[0], static_cast<void*>(F->Handle()));
  // While it is up the other windows are disabled, as with ShowModal; after, enabled.
  EXPECT_TRUE(IsWindowEnabled(F->Handle()));
}

// Disabling the windows for the dialog takes the mouse from the one holding it.
TEST_F(DialogsNativeTest, TheDialogTakesTheMouseFromAWindowHoldingIt) {
  TForm* F = MakeForm();
  F->Show();
  Drain();
  SetCapture(F->Handle());
  // Checked first, because otherwise the last line would also hold if the capture had never been
  // taken.
  ASSERT_EQ(GetCapture(), F->Handle());
  TOpenDialog D(nullptr);
  D.Execute(F->Handle());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DialogsNativeTest, AnApplicationThatEndsCancelsTheDialog) {
  // The fake dialog never finishes by itself, so Execute can return only because the quit message
  // makes it cancel the dialog. The message is posted beforehand, as this thread is busy inside
  // Execute from then on.
  Fake.StayOpen = true;
  PostQuitMessage(0);
  TOpenDialog D(nullptr);
  D.SetFileName("kept.txt");
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(Fake.Cancels, 1);
  // A cancelled run leaves the name as it was set.
  EXPECT_EQ(D.FileName(), "kept.txt");
}

// --- fonts and colours ---------------------------------------------------------

TEST_F(DialogsNativeTest, FontRequestAndAnswer) {
  TFontDialog D(nullptr);
  D.Font()->SetName("DejaVu Serif");
  D.Font()->SetSize(11);
  D.Font()->SetStyle(TFontStyles{fsBold, fsStrikeOut});
  TNativeFontAnswer A;
  A.Accepted = true;
  // The size is fractional here but whole in the font: 13.6 comes back as 14, rounded and not cut
  // off. The true flags return as italic and strike-out, and they replace the bold set above.
  A.Font = {"DejaVu Sans", 13.6, false, true, false, true};
  Fake.FontAnswers.push_back(A);
  ASSERT_TRUE(D.Execute());
  ASSERT_EQ(Fake.FontAsked.size(), 1u);
  const TNativeFontRequest& R = Fake.FontAsked[0];
  EXPECT_EQ(R.Title, "Font");
  EXPECT_EQ(R.Font.Family, "DejaVu Serif");
  EXPECT_DOUBLE_EQ(R.Font.Size, 11);
  EXPECT_TRUE(R.Font.Bold);
  EXPECT_FALSE(R.Font.Italic);
  EXPECT_TRUE(R.Font.StrikeOut);
  EXPECT_EQ(D.Font()->Name(), "DejaVu Sans");
  EXPECT_EQ(D.Font()->Size(), 14);
  EXPECT_EQ(D.Font()->Style(), (TFontStyles{fsItalic, fsStrikeOut}));
}

TEST_F(DialogsNativeTest, AFontWithoutEffectsKeepsItsUnderline) {
  TFontDialog D(nullptr);
  D.SetOptions(TFontDialogOptions{});
  D.Font()->SetStyle(TFontStyles{fsUnderline});
  TNativeFontAnswer A;
  A.Accepted = true;
  A.Font = {"DejaVu Sans", 12, true, false, true, false};
  Fake.FontAnswers.push_back(A);
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.Font()->Style(), (TFontStyles{fsBold, fsUnderline}));
}

TEST_F(DialogsNativeTest, ColoursGoAsRgbAndComeBackAsTColor) {
  TColorDialog D(nullptr);
  // A TColor holds blue in its high byte and red in its low one, the request the reverse, so
  // 0x336699 is sent as 0x996633.
  D.SetColor(TColor(0x336699));  // blue 33, green 66, red 99
  D.SetOptions(TColorDialogOptions{cdFullOpen});
  // Custom colours are hex text in TColor order, so 112233 is sent as 0x332211. The entry that
  // isn't hex and the one without a value are left out of the request, yet all four lines remain
  // in the list.
  D.CustomColors()->Add("ColorA=112233");
  D.CustomColors()->Add("ColorB=nothex");
  D.CustomColors()->Add("ColorC");
  D.CustomColors()->Add("ColorD=FFFFFF");
  TNativeColorAnswer A;
  A.Accepted = true;
  // Red CC, green 33, blue 11; as a TColor that is 0x1133CC.
  A.Color = 0xCC3311;
  Fake.ColorAnswers.push_back(A);
  ASSERT_TRUE(D.Execute());
  const TNativeColorRequest& R = Fake.ColorAsked.at(0);
  EXPECT_EQ(R.Title, "Color");
  EXPECT_EQ(R.Color, 0x996633u);
  EXPECT_EQ(R.CustomColors, (std::vector<UInt32>{0x332211, 0xFFFFFF}));
  EXPECT_TRUE(R.ShowEditor);
  EXPECT_EQ(D.Color(), TColor(0x1133CC));
  EXPECT_EQ(D.CustomColors()->Count(), 4);  // kept
}

TEST_F(DialogsNativeTest, ASystemColourIsShownAsItLooks) {
  TColorDialog D(nullptr);
  D.SetColor(clBtnFace);
  D.Execute();
  // clBtnFace names a system colour and holds no red, green and blue of its own. It is resolved
  // first, then its red and blue bytes change places as for any other colour.
  const TColorRef C = ColorToRGB(clBtnFace);
  EXPECT_EQ(Fake.ColorAsked.at(0).Color, UInt32((C & 0xFF) << 16 | (C & 0xFF00) | ((C >> 16) & 0xFF)));
}

// --- printing ----------------------------------------------------------------

TEST_F(DialogsNativeTest, ThePrintRequestComesFromTheProperties) {
  TPrintDialog D(nullptr);
  D.SetOptions(TPrintDialogOptions{poPageNums, poSelection, poPrintToFile});
  // No copies makes no sense to a print dialog, so the request raises 0 to 1.
  D.SetCopies(0);
  D.SetCollate(true);
  D.SetMinPage(1);
  D.SetMaxPage(9);
  D.SetFromPage(3);
  D.SetToPage(4);
  // Sent as nprPages, with pages 3 to 4 inside the limits 1 to 9. The limits and the chosen pages
  // travel separately.
  D.SetPrintRange(prPageNums);
  D.SetPrintToFile(true);
  D.Execute();
  const TNativePrintRequest& R = Fake.PrintAsked.at(0);
  EXPECT_EQ(R.Title, "Print");
  EXPECT_EQ(R.Values.Copies, 1);
  EXPECT_TRUE(R.Values.Collate);
  EXPECT_EQ(R.Values.Range, nprPages);
  EXPECT_EQ(R.Values.FromPage, 3);
  EXPECT_EQ(R.Values.ToPage, 4);
  EXPECT_EQ(R.MinPage, 1);
  EXPECT_EQ(R.MaxPage, 9);
  EXPECT_TRUE(R.AllowSelection);
  EXPECT_TRUE(R.AllowPages);
  EXPECT_TRUE(R.AllowPrintToFile);
  EXPECT_TRUE(R.Values.PrintToFile);
  EXPECT_FALSE(R.SetupOnly);
}

struct TPrintRangeCase {
  const char* Name;
  TPrintDialogOptions Options;
  TNativePrintRange Range;
  // What the dialog answers; ExpectedToFile is what the component keeps of it after looking at its
  // options.
  bool ToFile;
  TPrintRange Expected;
  bool ExpectedToFile;
};

class DialogsNativePrintRanges : public DialogsNativeTest, public ::testing::WithParamInterface<TPrintRangeCase> {};

// The fake may answer with a choice the options never offered. The component then falls back to
// all pages, or to not printing to a file, while the number of copies is taken in every case.
TEST_P(DialogsNativePrintRanges, WhatTheOptionsDoNotAllowIsNotTaken) {
  const TPrintRangeCase& C = GetParam();
  TPrintDialog D(nullptr);
  D.SetOptions(C.Options);
  D.SetMinPage(1);
  D.SetMaxPage(20);
  TNativePrintAnswer A;
  A.Accepted = true;
  A.Values.Copies = 4;
  A.Values.Range = C.Range;
  A.Values.FromPage = 5;
  A.Values.ToPage = 7;
  A.Values.PrintToFile = C.ToFile;
  Fake.PrintAnswers.push_back(A);
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.Copies(), 4);
  EXPECT_EQ(D.PrintRange(), C.Expected);
  EXPECT_EQ(D.PrintToFile(), C.ExpectedToFile);
  // The page numbers are compared only where the page range itself was accepted.
  if (C.Expected == prPageNums) {
    EXPECT_EQ(D.FromPage(), 5);
    EXPECT_EQ(D.ToPage(), 7);
  }
}

// In FileDisabled both options are set and the disabling one wins. In PagesNotAllowed an answer of
// pages 5 to 7 ends as prAllPages.
INSTANTIATE_TEST_SUITE_P(
    Ranges, DialogsNativePrintRanges,
    ::testing::Values(
        TPrintRangeCase{"PagesAllowed", TPrintDialogOptions{poPageNums}, nprPages, false, prPageNums, false},
        TPrintRangeCase{"PagesNotAllowed", TPrintDialogOptions{}, nprPages, false, prAllPages, false},
        TPrintRangeCase{"SelectionAllowed", TPrintDialogOptions{poSelection}, nprSelection, false, prSelection, false},
        TPrintRangeCase{"SelectionNotAllowed", TPrintDialogOptions{}, nprSelection, false, prAllPages, false},
        TPrintRangeCase{"FileAllowed", TPrintDialogOptions{poPrintToFile}, nprAll, true, prAllPages, true},
        TPrintRangeCase{"FileDisabled", TPrintDialogOptions{poPrintToFile, poDisablePrintToFile}, nprAll, true,
                        prAllPages, false},
        TPrintRangeCase{"FileNotOffered", TPrintDialogOptions{}, nprAll, true, prAllPages, false}),
    [](const ::testing::TestParamInfo<TPrintRangeCase>& I) { return String(I.param.Name); });

TEST_F(DialogsNativeTest, PagesOutsideTheRangeAreRefusedWithAMessage) {
  TPrintDialog D(nullptr);
  D.SetOptions(TPrintDialogOptions{poPageNums});
  D.SetMinPage(1);
  D.SetMaxPage(5);
  TNativePrintAnswer A;
  A.Accepted = true;
  A.Values.Range = nprPages;
  // Page 4 lies within 1 to 5 but 8 does not, and one bad end is enough: the message appears and
  // the print dialog is asked for again. Nothing is queued for that second round, so it is
  // cancelled and Execute gives false.
  A.Values.FromPage = 4;
  A.Values.ToPage = 8;
  Fake.PrintAnswers.push_back(A);
  Fake.MessageAnswers.push_back(Pressed(mbOK));
  EXPECT_FALSE(D.Execute());  // the second print dialog is cancelled
  EXPECT_EQ(Fake.PrintAsked.size(), 2u);
  ASSERT_EQ(Fake.MessageAsked.size(), 1u);
  EXPECT_EQ(Fake.MessageAsked[0].Text, "This value is not within the page range.\nEnter a number between 1 and 5.");
}

TEST_F(DialogsNativeTest, PrinterSetupChoosesAPrinterOnly) {
  TPrinterSetupDialog D(nullptr);
  TNativePrintAnswer A;
  A.Accepted = true;
  Fake.PrintAnswers.push_back(A);
  // Takes the one queued answer; the next call finds none and is cancelled, so both results are
  // covered.
  EXPECT_TRUE(D.Execute());
  EXPECT_FALSE(D.Execute());
  const TNativePrintRequest& R = Fake.PrintAsked.at(0);
  EXPECT_EQ(R.Title, "Print Setup");
  EXPECT_TRUE(R.SetupOnly);
}

struct TPageUnitsCase {
  const char* Name;
  TPageMeasureUnits Units;
  // Whole numbers in hundredths of a millimetre or thousandths of an inch: 2000 is 20 mm, and 1000
  // in inches is 1 inch, or 25.4 mm. In the cases below pmDefault counts as millimetres, 1500
  // being 15 mm.
  Integer Margin, Width, Height;  // in the units
  double MarginMm, WidthMm, HeightMm;
};

class DialogsNativePageUnits : public DialogsNativeTest, public ::testing::WithParamInterface<TPageUnitsCase> {};

TEST_P(DialogsNativePageUnits, MarginsAndPaperGoInMillimetres) {
  const TPageUnitsCase& C = GetParam();
  TPageSetupDialog D(nullptr);
  D.SetUnits(C.Units);
  D.SetMarginLeft(C.Margin);
  D.SetMarginTop(C.Margin);
  D.SetMarginRight(C.Margin);
  D.SetMarginBottom(C.Margin);
  D.SetPageWidth(C.Width);
  D.SetPageHeight(C.Height);
  TNativePageSetupAnswer A;
  A.Accepted = true;
  // The left margin is doubled so that it can be told from the top one and from the value set
  // before. For inches, 50.8 mm must come back as 2000.
  A.Setup = {2 * C.MarginMm, C.MarginMm, C.MarginMm, C.MarginMm, C.WidthMm, C.HeightMm, false};
  Fake.PageAnswers.push_back(A);
  ASSERT_TRUE(D.Execute());
  const TNativePageSetupRequest& R = Fake.PageAsked.at(0);
  EXPECT_EQ(R.Title, "Page Setup");
  // Compared with a tolerance, since the units are converted in floating point.
  EXPECT_NEAR(R.Setup.MarginLeft, C.MarginMm, 0.01);
  EXPECT_NEAR(R.Setup.PaperWidth, C.WidthMm, 0.01);
  EXPECT_NEAR(R.Setup.PaperHeight, C.HeightMm, 0.01);
  // Orientation is not set anywhere in the test; it follows from the paper being wider than high,
  // as 29700 by 21000 is.
  EXPECT_EQ(R.Setup.Landscape, C.Width > C.Height);
  EXPECT_EQ(D.MarginLeft(), 2 * C.Margin);
  EXPECT_EQ(D.MarginTop(), C.Margin);
  EXPECT_EQ(D.PageWidth(), C.Width);
  EXPECT_EQ(D.PageHeight(), C.Height);
}

INSTANTIATE_TEST_SUITE_P(
    Units, DialogsNativePageUnits,
    ::testing::Values(TPageUnitsCase{"Millimetres", pmMillimeters, 2000, 21000, 29700, 20, 210, 297},
                      TPageUnitsCase{"Inches", pmInches, 1000, 8500, 11000, 25.4, 215.9, 279.4},
                      TPageUnitsCase{"Landscape", pmDefault, 1500, 29700, 21000, 15, 297, 210}),
    [](const ::testing::TestParamInfo<TPageUnitsCase>& I) { return String(I.param.Name); });

TEST_F(DialogsNativeTest, DisabledMarginsStayAsTheyAre) {
  TPageSetupDialog D(nullptr);
  D.SetOptions(TPageSetupDialogOptions{psoDisableMargins});
  TNativePageSetupAnswer A;
  A.Accepted = true;
  // The margins of 5 mm would be 500 in the component's units, but it keeps the 2500 it started
  // with. The paper size is not covered by the option and is taken: 216 mm becomes 21600.
  A.Setup = {5, 5, 5, 5, 216, 279, false};
  Fake.PageAnswers.push_back(A);
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.MarginLeft(), 2500);
  EXPECT_EQ(D.PageWidth(), 21600);
  EXPECT_EQ(D.PageHeight(), 27900);
}

// --- messages ----------------------------------------------------------------

TEST_F(DialogsNativeTest, TheMessageRequestHasTheButtonsInOrder) {
  Fake.MessageAnswers.push_back(Pressed(mbNo));
  // Help is added to the set to show a button that does not close the dialog. The default is No,
  // not the first button, so DefaultId can't match by accident.
  EXPECT_EQ(MessageDlg("Save it?", mtConfirmation, mbYesNoCancel + TMsgDlgButtons{mbHelp}, 0, mbNo), mrNo);
  const TNativeMessageRequest& R = Fake.MessageAsked.at(0);
  EXPECT_EQ(R.Title, "Confirm");
  EXPECT_EQ(R.Text, "Save it?");
  EXPECT_EQ(R.Kind, nmkQuestion);
  ASSERT_EQ(R.Buttons.size(), 4u);
  EXPECT_EQ(R.Buttons[0].Caption, "&Yes");
  EXPECT_EQ(R.Buttons[0].Id, Integer(mbYes));
  EXPECT_EQ(R.Buttons[2].Caption, "Cancel");
  EXPECT_TRUE(R.Buttons[2].Closes);
  EXPECT_EQ(R.Buttons[3].Id, Integer(mbHelp));
  EXPECT_FALSE(R.Buttons[3].Closes);
  EXPECT_EQ(R.DefaultId, Integer(mbNo));
  // The button that closing the dialog stands for, here the Cancel button.
  EXPECT_EQ(R.CancelId, Integer(mbCancel));
}

struct TMessageAnswerCase {
  const char* Name;
  TMsgDlgType Type;
  TMsgDlgButtons Buttons;
  // False means closed without pressing a button; Pressed then has no bearing on the result.
  bool Accepted;
  TMsgDlgBtn Pressed;
  TNativeMessageKind Kind;
  // The id of the button that stands for closing the dialog, or -1 where none of the buttons can.
  Integer CancelId;
  TModalResult Expected;
};

class DialogsNativeMessages : public DialogsNativeTest, public ::testing::WithParamInterface<TMessageAnswerCase> {};

TEST_P(DialogsNativeMessages, TheAnswerIsTheButtonsModalResult) {
  const TMessageAnswerCase& C = GetParam();
  Fake.MessageAnswers.push_back(TNativeMessageAnswer{C.Accepted, Integer(C.Pressed)});
  EXPECT_EQ(MessageDlg("Text", C.Type, C.Buttons, 0), C.Expected);
  const TNativeMessageRequest& R = Fake.MessageAsked.at(0);
  EXPECT_EQ(R.Kind, C.Kind);
  EXPECT_EQ(R.CancelId, C.CancelId);
}

// Without a Cancel button, No or a lone OK takes its part: closing the OK-only message gives mrOk.
// Abort, Retry and Ignore can't stand for it, so there the id is -1 and closing gives mrCancel.
INSTANTIATE_TEST_SUITE_P(
    Answers, DialogsNativeMessages,
    ::testing::Values(
        TMessageAnswerCase{"Yes", mtConfirmation, mbYesNo, true, mbYes, nmkQuestion, Integer(mbNo), mrYes},
        TMessageAnswerCase{"Retry", mtError, mbAbortRetryIgnore, true, mbRetry, nmkError, -1, mrRetry},
        // Closed without a button, no cancel button: as the close box.
        TMessageAnswerCase{"ClosedAbortIgnore", mtWarning, mbAbortIgnore, false, mbOK, nmkWarning, -1, mrCancel},
        TMessageAnswerCase{"ClosedOk", mtInformation, TMsgDlgButtons{mbOK}, false, mbOK, nmkInformation,
                           Integer(mbOK), mrOk},
        TMessageAnswerCase{"Custom", mtCustom, TMsgDlgButtons{mbOK}, true, mbOK, nmkNone, Integer(mbOK), mrOk}),
    [](const ::testing::TestParamInfo<TMessageAnswerCase>& I) { return String(I.param.Name); });

TEST_F(DialogsNativeTest, MessageBoxGoesThroughTheSameDialog) {
  Fake.MessageAnswers.push_back(Pressed(mbRetry));
  // The pressed button is Retry, but with this set of buttons the caller gets IDTRYAGAIN, the
  // Windows result for Try Again, and not IDRETRY.
  EXPECT_EQ(MessageBox("Try it", "Box", MB_CANCELTRYCONTINUE | MB_ICONHAND), IDTRYAGAIN);
  const TNativeMessageRequest& R = Fake.MessageAsked.at(0);
  EXPECT_EQ(R.Title, "Box");
  EXPECT_EQ(R.Kind, nmkError);
  EXPECT_EQ(R.Buttons.size(), 3u);
}

}  // namespace
}  // namespace vx::test
