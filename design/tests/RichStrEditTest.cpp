// The rich-text property editor on the designer host: rich-text strings
// (an empty text stores nothing), the rich edit's lines replaced whole,
// the status bar, the ruler's marks and the ".rtf" rule of saving.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "DesignTestSupport.h"
#include "dbctrls/DBCtrlsVx.h"
#include "design/RichStrEditDlgVx.h"
#include "design/VexorReg.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "toolctrls/RichEditFormsVx.h"

namespace vx {
namespace {

// Tests either queue an answer for the modal dialog and start it through an editor, or build the
// dialog directly and call its methods.
class RichStrEdit : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    // A directory left by an earlier process with the same id could hold files that would bring up
    // the overwrite question.
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    Host->LoadPackage(DesignPackageName);
    // Caption is an ordinary string of the probe; the registration ties the rich-text editor to
    // that one property of that class. It has to be in place before EditorOf asks for the editors.
    LoadProbePackage([] {
      RegisterPropertyEditor<TRichEditStringPropertyVx>(TypeInfo<String>(), TProbeBaseVx::StaticClass(), "Caption");
    });
    Module = Host->NewModule(TForm::StaticClass());
    Thing = static_cast<TProbeBaseVx*>(Module->CreateComponent(TProbeBaseVx::StaticClass(), nullptr, 8, 8, 0, 0));
  }
  void TearDown() override {
    EXPECT_EQ(Host->PendingModalAnswers(), 0u);
    Host.reset();
    DesignHostTest::TearDown();
    std::filesystem::remove_all(Dir);
  }
  std::unique_ptr<TPropertyEditor> EditorOf(TPersistent* Object, const String& Name) {
    std::unique_ptr<IDesignerSelections> List = CreateSelectionList();
    List->Add(Object);
    std::unique_ptr<TPropertyEditor> Found;
    GetComponentProperties(List.get(), tkProperties, Module, [&](std::unique_ptr<TPropertyEditor> E) {
      if (E && E->GetName() == Name) Found = std::move(E);
    });
    return Found;
  }
  // Answers the next "Rich Editor" by giving its editor Text and pressing OK.
  void AnswerWithText(const String& Text, String* StatusAtStart = nullptr) {
    // The lambda runs later, when the dialog opens, so Text is captured by copy. StatusAtStart is
    // copied as a pointer: its target must still exist when the editor is run.
    Host->QueueModalAnswer(TModalAnswer::For("Rich Editor")
                               .Do([=](TCustomForm* F) {
                                 auto* D = static_cast<TRichStrEditDlgVx*>(F);
                                 if (StatusAtStart) *StatusAtStart = D->StatusBar()->Panels()->Items(0)->Text();
                                 D->Editor()->SetText(Text);
                               })
                               .Press("OK"));
  }

  // The process id keeps test processes that run at the same time out of each other's files.
  std::filesystem::path Dir =
      std::filesystem::temp_directory_path() / ("vx-rich-str-edit-" + std::to_string(getpid()));
  TDesignModule* Module = nullptr;
  TProbeBaseVx* Thing = nullptr;
};

TEST_F(RichStrEdit, AnEmptyTextStoresNothingAndShowsNoRichText) {
  auto E = EditorOf(Thing, "Caption");
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->GetAttributes(), (TPropertyAttributes{paDialog, paReadOnly}));
  EXPECT_EQ(E->GetValue(), "");
  String Status;
  AnswerWithText("Hello there", &Status);
  E->Edit();
  EXPECT_EQ(Status, "Line:   1   Col:   1");
  // The property holds the rich-text source, not the plain words; the property editor shows a
  // fixed label for it instead of the source.
  EXPECT_TRUE(IsRichEditRtfTextVx(Thing->Caption())) << Thing->Caption();
  EXPECT_NE(Thing->Caption().find("Hello there"), String::npos);
  EXPECT_EQ(E->GetValue(), "(RichText)");

  const Integer Before = Module->ModifiedCount();
  AnswerWithText("");
  E->Edit();
  EXPECT_EQ(Thing->Caption(), "");
  EXPECT_EQ(E->GetValue(), "");
  // Clearing the text stores an empty string rather than rich text without content, and it still
  // counts as one change.
  EXPECT_EQ(Module->ModifiedCount(), Before + 1);

  // Cancel keeps the value.
  Thing->SetCaption("");
  Host->QueueModalAnswer(TModalAnswer::For("Rich Editor").Do([](TCustomForm* F) {
    static_cast<TRichStrEditDlgVx*>(F)->Editor()->SetText("lost");
  }).Press("Cancel"));
  E->Edit();
  EXPECT_EQ(Thing->Caption(), "");
}

TEST_F(RichStrEdit, TheRichEditsLinesAreReplacedWhole) {
  auto* Edit = static_cast<TDBRichEditVx*>(Module->CreateComponent(TDBRichEditVx::StaticClass(), nullptr, 0, 0, 200, 100));
  Edit->Lines()->Clear();
  // Forty long lines against one short word: if the new text merely overwrote the beginning, the
  // old lines would still be found below. Index 39 is the last line, so reading it in the dialog
  // shows that the text was loaded to its end.
  for (Integer I = 0; I < 40; ++I) Edit->Lines()->Add("a long line of the old text " + IntToStr(I));
  std::unique_ptr<TComponentEditor> Verbs = std::make_unique<TDBRichEditVxEditor>(Edit, Module);
  ASSERT_EQ(Verbs->GetVerbCount(), 1);
  EXPECT_EQ(Verbs->GetVerb(0), "Edit lines");
  String Shown;
  const Integer Before = Module->ModifiedCount();
  Host->QueueModalAnswer(TModalAnswer::For("Rich Editor")
                             .Do([&](TCustomForm* F) {
                               auto* D = static_cast<TRichStrEditDlgVx*>(F);
                               Shown = D->Editor()->Lines()->Strings(39);
                               D->Editor()->SetText("short");
                             })
                             .Press("OK"));
  Verbs->ExecuteVerb(0);
  EXPECT_EQ(Shown, "a long line of the old text 39");
  EXPECT_EQ(Edit->Text(), "short");
  EXPECT_EQ(Edit->Lines()->Text().find("old text"), String::npos);
  EXPECT_EQ(Module->ModifiedCount(), Before + 1);

  // The Lines property's own editor does the same.
  auto E = EditorOf(Edit, "Lines");
  ASSERT_NE(E, nullptr);
  EXPECT_TRUE(E->GetAttributes().Contains(paDialog));
  EXPECT_FALSE(E->GetAttributes().Contains(paSubProperties));
  AnswerWithText("x");
  E->Edit();
  EXPECT_EQ(Edit->Text(), "x");
}

TEST_F(RichStrEdit, SavingAddsRtfUnlessTheNameHasItAndAsksBeforeOverwriting) {
  TRichStrEditDlgVx Dlg(nullptr);
  Dlg.Editor()->SetText("saved text");
  // A name that has the extension in another case stays as it is. A different extension is kept
  // and .rtf added behind it, so "notes.txt" becomes "notes.txt.rtf" and no "notes.txt" is
  // written.
  const struct {
    const char* Picked;
    const char* Written;
  } Cases[] = {{"notes.Rtf", "notes.Rtf"}, {"notes.txt", "notes.txt.rtf"}, {"plain", "plain.rtf"}};
  for (const auto& C : Cases) {
    EXPECT_EQ(TRichStrEditDlgVx::RtfFileName(C.Picked), C.Written);
    HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::File((Dir / C.Picked).string()));
    Dlg.FileSaveAs(nullptr);
    EXPECT_TRUE(std::filesystem::exists(Dir / C.Written)) << C.Written;
  }
  EXPECT_FALSE(std::filesystem::exists(Dir / "notes.txt"));
  // An existing file is kept unless the question is answered Yes.
  Dlg.Editor()->SetText("second");
  // Two answers are used up in order, the file name and then the overwrite question. The extension
  // is added before the check for an existing file, so picking "plain" asks about "plain.rtf".
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::File((Dir / "plain").string()));
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbNo));
  const auto Size = std::filesystem::file_size(Dir / "plain.rtf");
  Dlg.FileSave(nullptr);
  ASSERT_FALSE(HeadlessDialogResponder()->Questions().empty());
  EXPECT_EQ(HeadlessDialogResponder()->Questions().back().Text, "OK to overwrite " + (Dir / "plain.rtf").string());
  EXPECT_EQ(std::filesystem::file_size(Dir / "plain.rtf"), Size);
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::File((Dir / "plain").string()));
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbYes));
  Dlg.FileSave(nullptr);
  std::ifstream In(Dir / "plain.rtf");
  // The extra parentheses around the first iterator keep the line from being read as a function
  // declaration.
  const std::string Written((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  EXPECT_NE(Written.find("second"), std::string::npos);
  EXPECT_EQ(Dlg.StatusBar()->Panels()->Items(1)->Text(), "");
}

TEST_F(RichStrEdit, TheRulerMarksFollowTheParagraphAndSetItWhenDropped) {
  TRichStrEditDlgVx Dlg(nullptr);
  Dlg.Editor()->SetText("paragraph");
  Dlg.Editor()->SelectAll();
  Dlg.Editor()->Paragraph()->SetFirstIndent(30);
  Dlg.Editor()->Paragraph()->SetLeftIndent(15);
  Dlg.Editor()->Paragraph()->SetRightIndent(9);
  // Indents are in points and the ruler draws 4/3 pixels per point. The left indent counts from
  // the first one, so its mark stands at 30 + 15 = 45 points, 60 pixels. On the right 6 points are
  // added to the 9, giving 20 pixels from the edge before the last 6.
  Dlg.SelectionChange(nullptr);
  EXPECT_EQ(Dlg.FirstInd()->Left(), 40 + 2);             // trunc(30 x 4/3) + 2
  EXPECT_EQ(Dlg.LeftInd()->Left(), 60 + 2);              // trunc(45 x 4/3) + 2
  const Integer W = Dlg.Ruler()->ClientWidth();
  EXPECT_EQ(Dlg.RightInd()->Left(), W - 20 - 6);         // trunc(15 x 4/3) + 6
  EXPECT_EQ(Dlg.RulerLine()->Left(), 2);
  // Copy and Cut follow the selection; the status bar the cursor.
  EXPECT_TRUE(Dlg.ToolButton("CopyButton")->Enabled());
  Dlg.Editor()->SetSelStart(4);
  Dlg.Editor()->SetSelLength(0);
  Dlg.SelectionChange(nullptr);
  EXPECT_FALSE(Dlg.ToolButton("CopyButton")->Enabled());
  EXPECT_FALSE(Dlg.ToolButton("CutButton")->Enabled());
  // The selection start counts from 0 and the column from 1, so start 4 is column 5.
  EXPECT_EQ(Dlg.StatusBar()->Panels()->Items(0)->Text(), "Line:   1   Col:   5");
  // Marks are our own shapes, not characters of a symbol font.
  EXPECT_EQ(Dlg.FirstInd()->Kind(), rmkFirstIndentVx);
  EXPECT_EQ(Dlg.RightInd()->Kind(), rmkRightIndentVx);

  // A first-indent mark dropped 8 pixels further right.
  Dlg.FirstInd()->SetLeft(Dlg.FirstInd()->Left() + 8);
  Dlg.DropFirstInd();
  // Dropping reads the position back: the mark stands at 50, 6 come off, and 44 / (4/3) gives 33
  // points. Redrawing puts it at 33 x 4/3 + 2 = 46, not at the 50 where it was released.
  EXPECT_EQ(Dlg.Editor()->Paragraph()->FirstIndent(), Integer((42 + 8 - 6) / (4.0 / 3.0)));
  EXPECT_EQ(Dlg.FirstInd()->Left(), Integer(Dlg.Editor()->Paragraph()->FirstIndent() * 4.0 / 3.0) + 2);
}

}  // namespace
}  // namespace vx
