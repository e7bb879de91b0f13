// The drop-down form wizard on the designer host: its answers to the IDE,
// the two generated files, the project the new form goes to (the group's
// active project, else the only project, else none) and the form the host
// makes from them; the custom module of drop-down forms and the value list
// of a call's form class name.

#include <gtest/gtest.h>

#include "DesignTestSupport.h"
#include "design/VexorDesignForms.h"
#include "platform/rtl/StrUtils.h"
#include "toolctrls/DropDownFormVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {
namespace {

std::vector<String> SplitCrLf(const String& S) {
  std::vector<String> R;
  std::size_t From = 0;
  for (;;) {
    const std::size_t At = S.find("\r\n", From);
    R.push_back(S.substr(From, At == String::npos ? String::npos : At - From));
    if (At == String::npos) return R;
    From = At + 2;
  }
}

class DropDownWizard : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    Host->LoadPackage(DesignPackageName);
    for (IOTAWizard* W : Host->Registries().Wizards())
      if (W->GetIDString() == "Vexor.DropDownFormWizard") Wizard = dynamic_cast<TCustomDropDownFormVxWizard*>(W);
    ASSERT_NE(Wizard, nullptr);
  }
  void TearDown() override {
    Host.reset();
    Application()->ProcessMessages();
    DesignHostTest::TearDown();
  }
  // The class names the call parameters' DropDownFormClassName offers.
  std::vector<String> FormClassNames() {
    TDropDownFormCallParamsVx Params;
    TClass C = TDropDownFormCallParamsVx::StaticClass();
    PPropInfo P = GetPropInfo(C, "DropDownFormClassName");
    EXPECT_NE(P, nullptr);
    TPropertyEditorClass EditorClass = Host->Registries().GetPropertyEditorClass(P, C);
    EXPECT_EQ(EditorClass.ClassName(), "TProjectFormClassNames");
    auto Editor = EditorClass.Create(nullptr, 1);
    Editor->SetPropEntry(0, &Params, P);
    Editor->Initialize();
    std::vector<String> R;
    Editor->GetValues([&](const String& S) { R.push_back(S); });
    return R;
  }

  TCustomDropDownFormVxWizard* Wizard = nullptr;
};

TEST_F(DropDownWizard, AnswersTheIdeAsTabled) {
  IOTARepositoryWizard80* W = Wizard;
  const std::pair<String, String> Answers[] = {
      {W->GetIDString(), "Vexor.DropDownFormWizard"},
      {W->GetName(), "DropDown Form"},
      {W->GetAuthor(), "Vexor Team"},
      {W->GetComment(), "Creates a new DropDown Form."},
      {W->GetPage(), "Vexor Forms"},
      {W->GetGalleryCategory(), ""},
      {W->GetPersonality(), "Delphi.Personality"},
      {W->GetDesigner(), "dfm"},
      {Wizard->GetCreatorType(), "Form"},
      {Wizard->GetFileSystem(), ""},
      {Wizard->GetAncestorName(), "CustomDropDownFormVx"},
      {Wizard->GetIntfFileName(), ""},
  };
  for (const auto& [Got, Expected] : Answers) EXPECT_EQ(Got, Expected);
  EXPECT_EQ(W->GetState(), TWizardState{wsEnabled});
  EXPECT_EQ(W->GetGlyph(), 0u);
  EXPECT_FALSE(Wizard->GetExisting());
  EXPECT_TRUE(Wizard->GetUnnamed());
  EXPECT_FALSE(Wizard->GetMainForm());
  EXPECT_TRUE(Wizard->GetShowForm());
  EXPECT_TRUE(Wizard->GetShowSource());
  EXPECT_EQ(Wizard->GetOwner(), nullptr) << "a project only while it creates";
  EXPECT_EQ(Wizard->NewIntfSource("Unit1", "Form1", "CustomDropDownFormVx"), nullptr);
  // The drop-down forms are a custom module of their own.
  EXPECT_EQ(Host->Registries().FindCustomModuleClass(TCustomDropDownFormVx::StaticClass()).ClassName(),
            "TCustomModule");
  EXPECT_TRUE(Host->Registries().IsPropertyUnlisted(TCustomDropDownFormVx::StaticClass(), "FormStyle"));
}

TEST_F(DropDownWizard, TheTemplatesHaveTheirLinesJoinedByCrLfAndNoneAfterTheLast) {
  const std::vector<String> Unit = SplitCrLf(DropDownFormUnitTemplate());
  ASSERT_EQ(Unit.size(), 24u);
  EXPECT_EQ(Unit.front(), "unit %0:s;");
  EXPECT_EQ(Unit[9], "  T%1:s = class(TCustomDropDownFormVx)");
  EXPECT_EQ(Unit[17], "  %1:s: T%1:s;");
  EXPECT_EQ(Unit[21], "{$R *.dfm}");
  EXPECT_EQ(Unit.back(), "end.");
  EXPECT_EQ(DropDownFormFormTemplate(), "object %0:s: T%0:s\r\n    Caption = '%0:s'\r\nend");

  auto Form = Wizard->NewFormFile("DropDownForm7", "CustomDropDownFormVx");
  EXPECT_EQ(Form->GetSource(), "object DropDownForm7: TDropDownForm7\r\n    Caption = 'DropDownForm7'\r\nend");
  EXPECT_EQ(Form->GetAge(), -1);
  auto Source = Wizard->NewImplSource("Unit7", "DropDownForm7", "CustomDropDownFormVx");
  const std::vector<String> Lines = SplitCrLf(Source->GetSource());
  ASSERT_EQ(Lines.size(), 24u);
  EXPECT_EQ(Lines[0], "unit Unit7;");
  EXPECT_EQ(Lines[9], "  TDropDownForm7 = class(TCustomDropDownFormVx)");
  EXPECT_EQ(Lines[17], "  DropDownForm7: TDropDownForm7;");
  EXPECT_EQ(Source->GetAge(), -1);
}

TEST_F(DropDownWizard, TheFormGoesToTheGroupsActiveProjectElseTheOnlyProjectElseNowhere) {
  // No project: nothing.
  const Integer Modules = Host->DesignModuleCount();
  Wizard->Execute();
  EXPECT_TRUE(Host->CreatedModules().empty());
  // Two projects and no group: nothing either.
  TDesignProject* First = Host->AddProject("First.dproj");
  TDesignProject* Second = Host->AddProject("Second.dproj");
  Wizard->Execute();
  EXPECT_TRUE(Host->CreatedModules().empty());
  EXPECT_EQ(Host->DesignModuleCount(), Modules);
  EXPECT_TRUE(FormClassNames().empty()) << "no active project";

  // A group whose active project is the second.
  TDesignProjectGroup* Group = Host->AddProjectGroup("Group.groupproj");
  Group->AddProject(First);
  Group->AddProject(Second);
  Group->SetActiveProject(Second);
  Wizard->Execute();
  ASSERT_EQ(Host->CreatedModules().size(), 1u);
  const TDesignerHost::TCreatedModule& Made = Host->CreatedModules()[0];
  EXPECT_EQ(Made.Owner, Second);
  EXPECT_EQ(Wizard->GetOwner(), nullptr);
  EXPECT_TRUE(First->ModuleEntries().empty());
  ASSERT_EQ(Second->ModuleEntries().size(), 1u);
  // The names the host gave: Unit3 (the two attempts above took Unit1 and
  // Unit2), so TDropDownForm3.
  EXPECT_EQ(Made.FormName, "DropDownForm3");
  EXPECT_EQ(Made.AncestorName, "CustomDropDownFormVx");
  EXPECT_EQ(ExtractFileName(Made.FileName), "Unit3.pas");
  EXPECT_EQ(SplitCrLf(Made.ImplSource)[0], "unit Unit3;");
  TDesignModule* M = Host->FindModule("DropDownForm3");
  ASSERT_NE(M, nullptr);
  EXPECT_EQ(M->RootClassName(), "TDropDownForm3");
  auto* Root = dynamic_cast<TCustomDropDownFormVx*>(M->Root());
  ASSERT_NE(Root, nullptr);
  EXPECT_EQ(Root->Caption(), "DropDownForm3");
  Wizard->Execute();
  ASSERT_EQ(Host->CreatedModules().size(), 2u);
  EXPECT_EQ(Host->CreatedModules()[1].FormName, "DropDownForm4");

  // The project's form classes, in project order; a module without a form
  // adds nothing.
  Second->AddModule({"Helpers.pas", "Helpers", "", ""});
  EXPECT_EQ(FormClassNames(), (std::vector<String>{"TDropDownForm3", "TDropDownForm4"}));
  Group->SetActiveProject(First);
  EXPECT_TRUE(FormClassNames().empty());
}

}  // namespace
}  // namespace vx
