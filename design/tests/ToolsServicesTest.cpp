// The tools services: new module names, modules made by a creator, the
// active project, the modules of a project, SaveAll and the base registry key.

#include <gtest/gtest.h>

#include <filesystem>

#include "DesignTestSupport.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/StrUtils.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {
namespace {

// A module creator whose form file names its form.
class TProbeCreator : public TNotifierObject, public virtual IOTAModuleCreator {
 public:
  // The owner is kept as a plain pointer and has to outlive the creator. The ancestor defaults to
  // "Form"; the data module case passes its own.
  TProbeCreator(IOTAModule* AOwner, String AFormName, String AFileName, String AAncestor = "Form")
      : FOwner(AOwner), FFormName(std::move(AFormName)), FFileName(std::move(AFileName)), FAncestor(std::move(AAncestor)) {}
  String GetCreatorType() override { return "Form"; }
  bool GetExisting() override { return false; }
  String GetFileSystem() override { return String(); }
  IOTAModule* GetOwner() override { return FOwner; }
  bool GetUnnamed() override { return true; }
  String GetAncestorName() override { return FAncestor; }
  String GetImplFileName() override { return FFileName; }
  String GetIntfFileName() override { return String(); }
  String GetFormName() override { return FFormName; }
  bool GetMainForm() override { return false; }
  bool GetShowForm() override { return true; }
  bool GetShowSource() override { return true; }
  // Hands a fixed text to the host as a file's content.
  struct TText : IOTAFile {
    explicit TText(String S) : Source(std::move(S)) {}
    String GetSource() override { return Source; }
    TDateTime GetAge() override { return -1; }
    String Source;
  };
  // Builds the form text from the identifier it is given. "DropDownForm3" becomes "object
  // DropDownForm3: TDropDownForm3", a Caption line with the same name, and "end".
  std::unique_ptr<IOTAFile> NewFormFile(const String& FormIdent, const String&) override {
    // The caption is written only for the plain form ancestor, because a data module has no such
    // property to read it into.
    const String Caption = FAncestor == "Form" ? "    Caption = '" + FormIdent + "'\r\n" : String();
    return std::make_unique<TText>("object " + FormIdent + ": T" + FormIdent + "\r\n" + Caption + "end");
  }
  // Both identifiers are put into the text so that a test can read back what the host passed, as
  // in "unit Unit3; // DropDownForm3".
  std::unique_ptr<IOTAFile> NewImplSource(const String& ModuleIdent, const String& FormIdent,
                                          const String&) override {
    return std::make_unique<TText>("unit " + ModuleIdent + "; // " + FormIdent);
  }
  std::unique_ptr<IOTAFile> NewIntfSource(const String&, const String&, const String&) override { return nullptr; }
  // Counts the calls, so a test can tell one notification from none or several.
  void FormCreated(IOTAFormEditor*) override { ++Created; }
  Integer Created = 0;

 private:
  IOTAModule* FOwner;
  String FFormName, FFileName, FAncestor;
};

using ToolsServices = DesignHostTest;

TEST_F(ToolsServices, NewModuleNamesSkipWhatIsTaken) {
  IOTAModuleServices* S = ModuleServices();
  // The services interface is the host itself, so what is asked through one is seen through the
  // other.
  ASSERT_EQ(S, Host.get());
  Host->SetModuleDirectory("/project");
  Host->NewModule(TForm::StaticClass());  // Form1 is open
  String Unit, Class, File;
  // Unit1 and Form1 are in use, so the first free number is 2, and the unit, class and file name
  // all carry it.
  S->GetNewModuleAndClassName("", Unit, Class, File);
  EXPECT_EQ(Unit, "Unit2");
  EXPECT_EQ(Class, "Form2");
  EXPECT_EQ(File, "/project/Unit2.pas");
  // No module was made between the two calls, so only the earlier answer can have used up number
  // 2.
  S->GetNewModuleAndClassName("", Unit, Class, File);
  EXPECT_EQ(Unit, "Unit3") << "an answer given is not given again";
}

TEST_F(ToolsServices, ACreatorMakesAFormModuleInItsProject) {
  TDesignProject* P = Host->AddProject("/project/Project1.dpr");
  TProbeCreator Creator(P, "DropDownForm3", "/project/Unit3.pas");
  IOTAModule* Made = ModuleServices()->CreateModule(&Creator);
  auto* M = dynamic_cast<TDesignModule*>(Made);
  ASSERT_NE(M, nullptr);
  EXPECT_EQ(M->Root()->Name(), "DropDownForm3");
  EXPECT_EQ(M->RootClassName(), "TDropDownForm3");
  // The caption appears only in the text from NewFormFile, so this proves that the form was read
  // from it and not merely created and named.
  EXPECT_EQ(static_cast<TForm*>(M->Root())->Caption(), "DropDownForm3");
  EXPECT_EQ(Creator.Created, 1);
  ASSERT_EQ(P->GetModuleCount(), 1);
  EXPECT_EQ(P->GetModuleFormName(0), "DropDownForm3");
  // The unit name is the file name without its directory and extension.
  EXPECT_EQ(P->GetModuleUnitName(0), "Unit3");
  ASSERT_EQ(Host->CreatedModules().size(), 1u);
  EXPECT_EQ(Host->CreatedModules()[0].ImplSource, "unit Unit3; // DropDownForm3");
  // The module belongs to its project, and the project lists its modules.
  ASSERT_EQ(Made->OwnerCount(), 1);
  EXPECT_EQ(Made->Owners(0), P);
  std::vector<String> Files;
  M->GetProjectModules([&](const String& F, const String&, const String&, const String&, TStrings*) { Files.push_back(F); });
  EXPECT_EQ(Files, (std::vector<String>{"/project/Unit3.pas"}));
  EXPECT_TRUE(Is<TForm>(M->Root()));

  // The root is made as the ancestor the creator names.
  TProbeCreator Data(P, "Orders", "/project/Unit4.pas", "DataModule");
  // The second creator differs in its ancestor, so the root's class here follows from
  // GetAncestorName. Its form text has no Caption line.
  auto* D = dynamic_cast<TDesignModule*>(ModuleServices()->CreateModule(&Data));
  ASSERT_NE(D, nullptr);
  EXPECT_TRUE(Is<TDataModule>(D->Root()));
  EXPECT_EQ(P->GetModuleCount(), 2);
}

TEST_F(ToolsServices, TheActiveProjectIsTheGroupsOrTheOnlyOne) {
  // Without any project the answer is null, not an error.
  EXPECT_EQ(GetActiveProject(), nullptr);
  TDesignProject* First = Host->AddProject("/a/First.dpr");
  EXPECT_EQ(GetActiveProject(), First);
  TDesignProject* Second = Host->AddProject("/b/Second.dpr");
  EXPECT_EQ(GetActiveProject(), nullptr) << "two projects and no group";
  TDesignProjectGroup* Group = Host->AddProjectGroup("/Group.groupproj");
  Group->AddProject(First);
  Group->AddProject(Second);
  // The second project is made active on purpose: a host that simply returned the first one would
  // fail the next check.
  Group->SetActiveProject(Second);
  EXPECT_EQ(GetActiveProject(), Second);
  // Choosing the active project does not reorder the group.
  EXPECT_EQ(Group->Projects(0), First);
}

TEST_F(ToolsServices, SaveAllIsRecordedAndTheBaseKeyLivesInTheTestsStore) {
  EXPECT_TRUE(ModuleServices()->SaveAll());
  EXPECT_EQ(Host->SaveAllCount(), 1);
  const std::filesystem::path Dir = std::filesystem::path(::testing::TempDir()) / "designer-registry";
  // Clears what an earlier run may have left, so the value read back can only be the one written
  // below.
  std::filesystem::remove_all(Dir);
  // From here on the registry classes keep their keys in this directory, away from the user's real
  // settings.
  SetRegistryStoreDirectory(Dir.string());
  TDesignModule* M = Host->NewModule(TForm::StaticClass());
  {
    TRegistry R;
    // The second argument lets the key be created, which is needed because the store starts empty.
    ASSERT_TRUE(R.OpenKey(M->GetBaseRegKey() + "\\" + VexorRegKey, true));
    R.WriteString("sql_text", "/templates/sql_text.sql");
  }
  {
    // A second registry object reads the value after the first has been destroyed, so it has to
    // come from the store. The path is built from the host's base key, while the writer used the
    // module's: the two must agree.
    TRegistry R;
    ASSERT_TRUE(R.OpenKeyReadOnly(Host->BaseRegKey() + "\\" + VexorRegKey));
    EXPECT_EQ(R.ReadString("sql_text"), "/templates/sql_text.sql");
  }
  EXPECT_TRUE(std::filesystem::exists(Dir / "HKEY_CURRENT_USER.reg"));
  // The store is pointed away from the directory before the directory is deleted.
  SetRegistryStoreDirectory("");
  std::filesystem::remove_all(Dir);
}

}  // namespace
}  // namespace vx
