// The children editor on the designer host, opened on a planner control
// from its verb: one window per designer and component, its list of views
// kept up to date by the designer's notifications, adding through the
// class dialog, deleting after the question, moving, and the registry of
// children design services with its exact class match.

#include <gtest/gtest.h>

#include "DesignEditorsTestSupport.h"
#include "DesignTestSupport.h"
#include "dbgrid/DBGridVx.h"
#include "design/ComponentChildrenDesignEditorsVx.h"
#include "design/PlannerDesignEditorsVx.h"
#include "memtable/MemTableVx.h"
#include "planner/PlannerViewsVx.h"
#include "planner/PlannersVx.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ComCtrls.h"

namespace vx {
namespace {

using namespace design_editors_test;

// A service whose window cannot be opened.
class TRefusingServiceVx : public TCompChildrenDesignServiceVx {
  VX_CLASS(TRefusingServiceVx, TCompChildrenDesignServiceVx)
 public:
  String GetFormCaption(TComponent*) const override { throw Exception("The children cannot be listed"); }
};
VX_IMPLEMENT_CLASS(TRefusingServiceVx)

class ChildrenEditor : public PlannerDesignHostTest {
 protected:
  void SetUp() override {
    PlannerDesignHostTest::SetUp();
    Day = AddView(TPlannerDayViewVx::StaticClass());
    Week = AddView(TPlannerWeekViewVx::StaticClass());
  }
  TCompChildrenEditor* OpenFromMenu() {
    ClickVerb(Module, Planner, "PlannerView list editor...");
    return CompChildrenEditors().empty() ? nullptr : CompChildrenEditors().back();
  }
  // The list as the grid shows it.
  static std::vector<String> Rows(TCompChildrenEditor* E) {
    std::vector<String> R;
    TMemTableVx* T = E->Table();
    const TBookmark Here = T->GetBookmark();
    T->DisableControls();
    for (T->First(); !T->Eof(); T->Next()) R.push_back(T->FieldByName("CompName")->AsString());
    T->GotoBookmark(Here);
    T->EnableControls();
    return R;
  }
  static TToolButton* Tool(TCompChildrenEditor* E, const char* Name) { return Part<TToolButton>(E, Name); }
  static TModalAnswer ChooseClass(const String& ClassName) {
    return TModalAnswer::For("Select Class").Do([ClassName](TCustomForm* F) {
      auto* Form = static_cast<TSelectImpExpClassForm*>(F);
      EXPECT_FALSE(Form->OkButton()->Enabled()) << "nothing chosen yet";
      ClickRow(Form->ClassList(), Form->ClassList()->Items()->IndexOf(ClassName));
      EXPECT_TRUE(Form->OkButton()->Enabled());
    }).Press("Ok");
  }

  TCustomPlannerViewVx* Day = nullptr;
  TCustomPlannerViewVx* Week = nullptr;
};

TEST_F(ChildrenEditor, OneWindowPerPlannerKeptUpToDateByTheDesigner) {
  TCompChildrenEditor* E = OpenFromMenu();
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->Caption(), "PlannerControlVx1.PlannerViews Editor");
  EXPECT_EQ(E->Width(), 303);
  EXPECT_EQ(E->Height(), 340);
  EXPECT_EQ(E->MasterComponent(), Planner);
  EXPECT_EQ(Rows(E), (std::vector<String>{"PlannerDayViewVx1: TPlannerDayViewVx", "PlannerWeekViewVx1: TPlannerWeekViewVx"}));
  EXPECT_EQ(E->ChilderList(), (std::vector<TComponent*>{Day, Week}));
  // Opening again brings the same window forward.
  EXPECT_EQ(OpenFromMenu(), E);
  EXPECT_EQ(CompChildrenEditors().size(), 1u);
  EXPECT_EQ(OpenWindows<TCompChildrenEditor>().size(), 1u);

  // Moving to a row selects its view in the designer.
  E->SetCurrentChild(Week);
  EXPECT_EQ(Module->Selection(), std::vector<TPersistent*>{Week});

  // Deleting an unrelated component leaves the list alone; deleting a view
  // from the form rebuilds it.
  TComponent* Table = Module->CreateComponent(TMemTableVx::StaticClass(), nullptr, 0, 0, 0, 0);
  const Integer Rebuilds = E->RebuildCount();
  Delete(Table);
  EXPECT_EQ(E->RebuildCount(), Rebuilds);
  Delete(Day);
  EXPECT_GT(E->RebuildCount(), Rebuilds);
  EXPECT_EQ(Rows(E), std::vector<String>{"PlannerWeekViewVx1: TPlannerWeekViewVx"});
  EXPECT_EQ(E->ChilderList(), std::vector<TComponent*>{Week});
  EXPECT_EQ(E->CurrentChild(), Week);

  // Deleting the planner closes the window.
  Delete(Planner);
  Application()->ProcessMessages();
  EXPECT_TRUE(CompChildrenEditors().empty());
  EXPECT_TRUE(OpenWindows<TCompChildrenEditor>().empty());
}

TEST_F(ChildrenEditor, TheDesignerClosingClosesTheWindowAndAnotherDesignerGetsItsOwn) {
  TCompChildrenEditor* E = ShowComponentChildrenEditor(Module, Planner);
  TDesignModule* Other = Host->NewModule(TForm::StaticClass());
  TCompChildrenEditor* OtherWindow = ShowComponentChildrenEditor(Other, Planner);
  EXPECT_NE(OtherWindow, E);
  EXPECT_EQ(CompChildrenEditors().size(), 2u);
  Host->CloseModule(Other);
  Application()->ProcessMessages();
  EXPECT_EQ(CompChildrenEditors(), std::vector<TCompChildrenEditor*>{E});
}

TEST_F(ChildrenEditor, AddDeleteAndMoveThroughTheToolBar) {
  TCompChildrenEditor* E = ShowComponentChildrenEditor(Module, Planner);
  const Integer Changes = Module->ModifiedCount();
  Host->QueueModalAnswer(ChooseClass("TPlannerMonthViewVx"));
  Tool(E, "AddButton")->Click();
  TSelectImpExpClassForm* Dialog = SelectImpExpClassForm();
  ASSERT_NE(Dialog, nullptr);
  EXPECT_EQ(Lines(Dialog->ClassList()->Items()).size(), 8u);
  EXPECT_EQ(Dialog->ClassList()->Items()->Strings(0), "TPlannerDayViewVx");
  ASSERT_EQ(Planner->PlannerViewCount(), 3);
  TCustomPlannerViewVx* Month = Planner->GetPlannerGrid(2);
  EXPECT_EQ(Month->Name(), "PlannerMonthViewVx1");
  EXPECT_EQ(E->CurrentChild(), Month);
  EXPECT_GT(Module->ModifiedCount(), Changes);
  // The dialog is made once; cancelling it adds nothing.
  Host->QueueModalAnswer(TModalAnswer::For("Select Class").Press("Cancel"));
  Tool(E, "AddButton")->Click();
  EXPECT_EQ(SelectImpExpClassForm(), Dialog);
  EXPECT_EQ(Planner->PlannerViewCount(), 3);

  // Move Up twice takes the month view to the top, and no further.
  for (Integer Expected : {1, 0, 0}) {
    Tool(E, "MoveUpButton")->Click();
    EXPECT_EQ(Month->ViewIndex(), Expected);
  }
  EXPECT_EQ(E->ChilderList(), (std::vector<TComponent*>{Month, Day, Week}));
  EXPECT_EQ(E->CurrentChild(), Month);
  Tool(E, "MoveDownButton")->Click();
  EXPECT_EQ(E->ChilderList(), (std::vector<TComponent*>{Day, Month, Week}));

  // Deleting asks first; Cancel keeps the view.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbCancel));
  Tool(E, "DelButton")->Click();
  EXPECT_EQ(Planner->PlannerViewCount(), 3);
  std::vector<String> Questions;
  Host->SetOnUnanswered([&](const String& M) { Questions.push_back(M); });
  Tool(E, "DelButton")->Click();
  Host->SetOnUnanswered([](const String& M) { ADD_FAILURE() << M; });
  EXPECT_EQ(Questions, std::vector<String>{"Message \"Confirm\" met no answer: Do you want to Delete PlannerMonthViewVx1"});
  EXPECT_EQ(Planner->PlannerViewCount(), 3);
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
  Tool(E, "DelButton")->Click();
  EXPECT_EQ(Planner->PlannerViewCount(), 2);
  EXPECT_EQ(Module->Root()->FindComponent("PlannerMonthViewVx1"), nullptr);
  EXPECT_EQ(E->ChilderList(), (std::vector<TComponent*>{Day, Week}));
  EXPECT_EQ(Rows(E).size(), 2u);
}

TEST_F(ChildrenEditor, ServicesMatchTheExactClassTheFirstKeyWinsAndAnOpeningErrorReachesTheHost) {
  TCompChildrenDesignServiceVxClass Base = CompChildrenDesignServiceOf<TCompChildrenDesignServiceVx>();
  TCompChildrenDesignServiceVxClass Refusing = CompChildrenDesignServiceOf<TRefusingServiceVx>();
  RegisterCompChildrenDesignService(TProbeBaseVx::StaticClass(), Base);
  RegisterCompChildrenDesignService(TProbeBaseVx::StaticClass(), Refusing);
  EXPECT_EQ(GetDesignServiceByClass(TProbeBaseVx::StaticClass()), Base);
  EXPECT_EQ(GetDesignServiceByClass(TProbeDerivedVx::StaticClass()), nullptr);
  // The base service: no classes, nothing made, its own caption.
  TComponent* Probe = Module->CreateComponent(TProbeBaseVx::StaticClass(), nullptr, 0, 0, 0, 0);
  TCompChildrenEditor* E = ShowComponentChildrenEditor(Module, Probe);
  EXPECT_EQ(E->Caption(), Probe->Name() + ".Childer Editor");
  EXPECT_TRUE(E->ChilderList().empty());
  Host->QueueModalAnswer(TModalAnswer::For("Select Class").Do([](TCustomForm* F) {
    EXPECT_EQ(static_cast<TSelectImpExpClassForm*>(F)->ClassList()->Items()->Count(), 0);
  }).Press("Ok"));
  E->AddChild();
  EXPECT_TRUE(E->ChilderList().empty());
  E->Close();
  Application()->ProcessMessages();
  UnregisterCompChildrenDesignService(Base);
  EXPECT_EQ(GetDesignServiceByClass(TProbeBaseVx::StaticClass()), Refusing);

  // A component without a service gets no window.
  TComponent* Other = Module->CreateComponent(TProbeOtherVx::StaticClass(), nullptr, 0, 0, 0, 0);
  EXPECT_THROW(ShowComponentChildrenEditor(Module, Other), EDesignError);
  EXPECT_TRUE(CompChildrenEditors().empty());

  // The planner's verb with a service that cannot list: the window goes
  // and the error reaches the host with its text.
  TCompChildrenDesignServiceVxClass Planners = CompChildrenDesignServiceOf<TPlannersDesignServiceVx>();
  UnregisterCompChildrenDesignService(Planners);
  RegisterCompChildrenDesignService(TPlannerControlVx::StaticClass(), Refusing);
  RegisterCompChildrenDesignService(TPlannerControlVx::StaticClass(), Planners);
  const Integer Forms = Screen()->FormCount();
  String Shown;
  Application()->SetOnException([&](TObject*, Exception* Error) { Shown = Error->Message(); });
  try {
    ClickVerb(Module, Planner, "PlannerView list editor...");
  } catch (...) {
    Application()->HandleException(nullptr);
  }
  Application()->SetOnException(nullptr);
  EXPECT_EQ(Shown, "The children cannot be listed");
  EXPECT_TRUE(CompChildrenEditors().empty());
  EXPECT_EQ(Screen()->FormCount(), Forms);
  UnregisterCompChildrenDesignService(Refusing);
  EXPECT_NE(OpenFromMenu(), nullptr);
}

}  // namespace
}  // namespace vx
