// What the host answers in place of a user: modal forms from the queued
// answers, message and common dialogs from the dialog responder's script,
// and the side-owned components' question for a missing side parent.

#include <gtest/gtest.h>

#include "DesignTestSupport.h"
#include "memtable/SideOwnedComponentsVx.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {
namespace {

// A small dialog: a list, an edit and OK/Cancel.
struct TProbeDialog {
  std::unique_ptr<TForm> Form{new TForm(nullptr, 0)};
  TListBox* List;
  TEdit* Edit;
  explicit TProbeDialog(const String& Caption) {
    Form->SetCaption(Caption);
    Form->SetBounds(0, 0, 300, 200);
    List = new TListBox(Form.get());
    List->SetParent(Form.get());
    List->SetBounds(4, 4, 200, 100);
    for (const char* S : {"Alpha", "Beta", "Gamma"}) List->Items()->Add(S);
    Edit = new TEdit(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetBounds(4, 110, 200, 22);
    for (auto [Caption, Result] : {std::pair{"&OK", mrOk}, std::pair{"Cancel", mrCancel}}) {
      auto* B = new TButton(Form.get());
      B->SetParent(Form.get());
      B->SetBounds(Result == mrOk ? 120 : 200, 150, 70, 25);
      B->SetCaption(Caption);
      B->SetModalResult(Result);
    }
  }
};

class DesignHostSeam : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    // These tests look at the reports themselves.
    Host->SetOnUnanswered([this](const String& M) { Reports.push_back(M); });
  }
  std::vector<String> Reports;
};

TEST_F(DesignHostSeam, AQueuedAnswerChoosesTypesAndPresses) {
  TProbeDialog D("Probe Dialog");
  Host->QueueModalAnswer(TModalAnswer::For("Probe Dialog").Choose("Beta").Type("typed").Press("ok"));
  EXPECT_EQ(D.Form->ShowModal(), mrOk);
  EXPECT_EQ(D.List->ItemIndex(), 1);
  EXPECT_EQ(D.Edit->Text(), "typed");
  EXPECT_EQ(Host->AnsweredForms(), (std::vector<String>{"Probe Dialog"}));
  EXPECT_TRUE(Reports.empty());
  EXPECT_EQ(Host->PendingModalAnswers(), 0u);
}

TEST_F(DesignHostSeam, AModalFormWithoutAnAnswerFailsWithItsCaption) {
  TProbeDialog D("Nobody Answers");
  EXPECT_EQ(D.Form->ShowModal(), mrCancel);
  ASSERT_EQ(Reports.size(), 1u);
  EXPECT_EQ(Reports[0], "Modal form \"Nobody Answers\" met no answer");

  // An answer meant for another form does not answer this one.
  Host->QueueModalAnswer(TModalAnswer::For("Another Form").Press("OK"));
  EXPECT_EQ(D.Form->ShowModal(), mrCancel);
  ASSERT_EQ(Reports.size(), 2u);
  EXPECT_EQ(Reports[1], "Modal form \"Nobody Answers\" met the answer for \"Another Form\"");

  // A step that finds nothing to do fails too, naming the form.
  Host->QueueModalAnswer(TModalAnswer().Press("Apply"));
  EXPECT_EQ(D.Form->ShowModal(), mrCancel);
  ASSERT_EQ(Reports.size(), 3u);
  EXPECT_EQ(Reports[2], "Modal form \"Nobody Answers\": no button \"Apply\"");
}

TEST_F(DesignHostSeam, MessagesAreAnsweredFromTheScriptAndReportedWithout) {
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbYes));
  EXPECT_EQ(MessageDlg("Delete it?", mtConfirmation, mbYesNo, 0), mrYes);
  EXPECT_TRUE(Reports.empty());
  EXPECT_EQ(MessageDlg("Really?", mtConfirmation, mbYesNo, 0), mrNo);
  ASSERT_EQ(Reports.size(), 1u);
  EXPECT_EQ(Reports[0], "Message \"Confirm\" met no answer: Really?");
  TOpenDialog Open(nullptr);
  Open.SetTitle("Pick a module");
  EXPECT_FALSE(Open.Execute());
  ASSERT_EQ(Reports.size(), 2u);
  EXPECT_EQ(Reports[1], "Dialog \"Pick a module\" met no answer");
}

const char* const SideOwnedForm =
    "object Form1: TForm1\r\n"
    "  object DS1: TNiDataSourceVx\r\n"
    "  end\r\n"
    "  object DS2: TNiDataSourceVx\r\n"
    "  end\r\n"
    "  object Table1: TNiMemTableVx\r\n"
    "    SideParentName = 'Gone'\r\n"
    "  end\r\n"
    "end\r\n";

// At design time every side-owned component without a side parent asks;
// the data sources have none to choose from.
TEST_F(DesignHostSeam, AMissingSideParentIsAskedForAndTheChoiceBecomesIt) {
  String Shown;
  std::vector<String> Rows;
  for (int I = 0; I < 2; ++I) Host->QueueModalAnswer(TModalAnswer::For("Select SideOwner").Press("Cancel"));
  Host->QueueModalAnswer(TModalAnswer::For("Select SideOwner")
                             .Do([&](TCustomForm* F) {
                               for (TComponent* C : F->Components()) {
                                 if (auto* L = dynamic_cast<TLabel*>(C)) Shown = L->Caption();
                                 if (auto* B = dynamic_cast<TListBox*>(C))
                                   for (Integer I = 0; I < B->Items()->Count(); ++I) Rows.push_back(B->Items()->Strings(I));
                               }
                             })
                             .Choose("DS2")
                             .Press("OK"));
  TDesignModule* M = Host->OpenModuleFromText(SideOwnedForm, "Unit1.dfm");
  EXPECT_EQ(M->Root()->Name(), "Form1");
  EXPECT_EQ(M->RootClassName(), "TForm1");
  EXPECT_EQ(M->ModuleFileName(), "Unit1.dfm");
  auto* Table = dynamic_cast<TNiMemTableVx*>(M->Root()->FindComponent("Table1"));
  ASSERT_NE(Table, nullptr);
  EXPECT_EQ(Table->SideParent(), M->Root()->FindComponent("DS2"));
  EXPECT_EQ(Shown, SideParentMissingMessage(Table));
  EXPECT_EQ(Rows, (std::vector<String>{"DS1", "DS2"}));
  EXPECT_TRUE(Reports.empty());

  // Cancel leaves it without a side parent.
  Host->CloseModule(M);
  for (int I = 0; I < 2; ++I) Host->QueueModalAnswer(TModalAnswer().Press("Cancel"));
  Host->QueueModalAnswer(TModalAnswer().Choose("DS1").Press("Cancel"));
  M = Host->OpenModuleFromText(SideOwnedForm, "Unit1.dfm");
  EXPECT_EQ(dynamic_cast<TNiMemTableVx*>(M->Root()->FindComponent("Table1"))->SideParent(), nullptr);
  EXPECT_EQ(Host->AnsweredForms().size(), 6u);
}

// The data source owns the table from the side: deleting both at once
// frees each once, whichever takes the other along.
TEST_F(DesignHostSeam, DeletingASideOwnerWithItsSideOwnedComponentFreesEachOnce) {
  const char* const Text =
      "object Form1: TForm1\r\n"
      "  object DS1: TNiDataSourceVx\r\n"
      "    DataSet = Table1\r\n"
      "  end\r\n"
      "  object Table1: TNiMemTableVx\r\n"
      "    SideParentName = 'DS1'\r\n"
      "  end\r\n"
      "end\r\n";
  Host->QueueModalAnswer(TModalAnswer::For("Select SideOwner").Press("Cancel"));  // DS1 has none
  TDesignModule* M = Host->OpenModuleFromText(Text, "Unit1.dfm");
  auto* DS = dynamic_cast<TNiDataSourceVx*>(M->Root()->FindComponent("DS1"));
  auto* Table = dynamic_cast<TNiMemTableVx*>(M->Root()->FindComponent("Table1"));
  ASSERT_NE(DS, nullptr);
  ASSERT_NE(Table, nullptr);
  ASSERT_EQ(Table->SideParent(), DS);
  ASSERT_EQ(DS->DataSet(), Table);
  for (int I = 0; I < 3; ++I) HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbYes));
  std::unique_ptr<IDesignerSelections> S = CreateSelectionList();
  S->Add(DS);
  S->Add(Table);
  M->SetSelections(S.get());
  M->DeleteSelection();
  EXPECT_EQ(M->Root()->ComponentCount(), 0);
  EXPECT_TRUE(M->Selection().empty());
}

// A form being designed by hand, without a host.
class TDesignedFormVx : public TForm {
 public:
  TDesignedFormVx() : TForm(nullptr, 0) { SetDesigning(true); }
};

TEST_F(DesignHostSeam, WithoutTheHostNothingIsAsked) {
  EXPECT_TRUE(static_cast<bool>(SelectSideParentComponentProc()));
  Host.reset();
  EXPECT_FALSE(static_cast<bool>(SelectSideParentComponentProc()));
  // The same form at design time: no question, no modal form, no side parent.
  TStringStream Text(SideOwnedForm);
  TMemoryStream Bin;
  ObjectTextToBinary(&Text, &Bin);
  Bin.SetPosition(0);
  TDesignedFormVx Form;
  ReadComponent(Bin, &Form);
  auto* Table = dynamic_cast<TNiMemTableVx*>(Form.FindComponent("Table1"));
  ASSERT_NE(Table, nullptr);
  EXPECT_TRUE(Table->ComponentState().Contains(csDesigning));
  EXPECT_EQ(Table->SideParent(), nullptr);
  EXPECT_TRUE(HeadlessDialogResponder()->Questions().empty());
  EXPECT_EQ(TDesignerHost::Running(), nullptr);
  EXPECT_THROW(RegisterComponents("P", {TProbeBaseVx::StaticClass()}), EDesignError);
}

TEST_F(DesignHostSeam, OnlyOneHostRunsAtATime) {
  EXPECT_THROW(TDesignerHost Second, EDesignError);
  EXPECT_EQ(TDesignerHost::Running(), Host.get());
}

}  // namespace
}  // namespace vx
