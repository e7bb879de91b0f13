// The Form Components Manager on the designer host: opened from the
// manager's component editor, hiding and showing the icons of a form's
// non-visual components, remembering their positions in the manager,
// giving them back when the manager is deleted, keeping its bounds in the
// designer's registry branch, and an opening error that reaches the host.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "DesignTestSupport.h"
#include "dbgrid/DBGridParamsVx.h"
#include "dbgrid/DBGridVx.h"
#include "design/CompoMansDesignVx.h"
#include "foundation/CompoMansVx.h"
#include "grids/ObjectInspectorVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Headless.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"

namespace vx {
namespace {

std::vector<String> Lines(const TStrings* S) {
  std::vector<String> R;
  for (Integer I = 0; I < S->Count(); ++I) R.push_back(S->Strings(I));
  return R;
}

class CompoMansDesign : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    std::filesystem::remove_all(Dir);
    SetRegistryStoreDirectory(Dir.string());
    Host->LoadPackage(DesignPackageName);
    Module = Host->NewModule(TForm::StaticClass());
    Manager = static_cast<TCompoManVx*>(Module->CreateComponent(TCompoManVx::StaticClass(), nullptr, 8, 8, 0, 0));
    Table = Module->CreateComponent(TMemTableVx::StaticClass(), nullptr, 48, 16, 0, 0);
    Source = Module->CreateComponent(TDataSource::StaticClass(), nullptr, 96, 16, 0, 0);
    Table->SetName("Table1");
    Source->SetName("Source1");
  }
  void TearDown() override {
    Host.reset();
    Application()->ProcessMessages();
    DesignHostTest::TearDown();
    SetRegistryStoreDirectory("");
    std::filesystem::remove_all(Dir);
  }
  // The verb, clicked in the designer's context menu of the manager.
  TCompoListEditor* OpenFromMenu() {
    Module->SelectComponent(Manager);
    auto Menu = Module->GetSelectionContextMenu(TPoint(0, 0));
    EXPECT_EQ(Menu->Items()->Count(), 1);
    EXPECT_EQ(Menu->Items()->Items(0)->Caption(), "Component List editor...");
    Menu->Items()->Items(0)->Click();
    for (TCompoListEditor* E : CompoListEditors())
      if (E->CompoList() == Manager) return E;
    return nullptr;
  }
  // Makes Component's row the current one, as a click on it would.
  void Pick(TCompoListEditor* E, TComponent* Component) {
    ASSERT_TRUE(E->Table()->Locate("CompName", Variant(Component->Name()), TLocateOptions()));
  }
  TPoint Pos(TComponent* C) { return Module->ComponentPosition(C); }
  String PositionText(TCompoListEditor* E, TComponent* C) {
    Pick(E, C);
    return E->Table()->FieldByName("PositionStr")->AsString();
  }

  // One store per test: CTest runs the tests of a suite side by side.
  const std::filesystem::path Dir =
      std::filesystem::path(::testing::TempDir()) /
      (String("compomans-registry-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
       std::to_string(::getpid()));
  TDesignModule* Module = nullptr;
  TCompoManVx* Manager = nullptr;
  TComponent* Table = nullptr;
  TComponent* Source = nullptr;
};

TEST_F(CompoMansDesign, HidingRemembersThePositionShowingRestoresItAndDeletingTheManagerGivesItBack) {
  TCompoListEditor* E = OpenFromMenu();
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->Caption(), "Form Components Manager - CompoManVx1");
  EXPECT_EQ(OpenFromMenu(), E) << "one window per designer and manager";
  ASSERT_EQ(E->Listed(), (std::vector<TComponent*>{Source, Table}));
  EXPECT_EQ(PositionText(E, Table), "(48,16)");
  // The current row is the designer's selection.
  EXPECT_EQ(Module->Selection(), (std::vector<TPersistent*>{Table}));
  EXPECT_TRUE(E->HideButton()->Enabled());
  EXPECT_FALSE(E->ShowButton()->Enabled());

  const Integer Saves = Host->SaveAllCount(), Changes = Module->ModifiedCount();
  E->HideButton()->Click();
  EXPECT_EQ(Pos(Table), TPoint(0, -50));
  EXPECT_EQ(Lines(Manager->VisibleComponentListPos()), std::vector<String>{"Table1,48,16"});
  EXPECT_EQ(Host->SaveAllCount(), Saves + 1);
  EXPECT_GT(Module->ModifiedCount(), Changes);
  EXPECT_EQ(PositionText(E, Table), "(Hiden)");
  EXPECT_FALSE(E->HideButton()->Enabled());
  EXPECT_TRUE(E->ShowButton()->Enabled());
  // The line travels with the form.
  EXPECT_NE(Module->SaveToText().find("Table1,48,16"), String::npos);

  E->ShowButton()->Click();
  EXPECT_EQ(Pos(Table), TPoint(48, 16));
  EXPECT_EQ(Lines(Manager->VisibleComponentListPos()), std::vector<String>{"Table1,48,16"});

  // Hidden again and moved since: deleting the manager puts it back at 48,16
  // and closes the window.
  E->HideButton()->Click();
  Module->SetComponentPosition(Table, 200, 120);
  Module->SelectComponent(Manager);
  Module->DeleteSelection();
  EXPECT_EQ(Pos(Table), TPoint(48, 16));
  EXPECT_EQ(Pos(Source), TPoint(96, 16));
  Application()->ProcessMessages();
  EXPECT_TRUE(CompoListEditors().empty());
}

TEST_F(CompoMansDesign, HiddenByHandMixedSelectionsAndAPlaceForComponentsWithoutMemory) {
  Module->SetComponentPosition(Source, 0, -50);
  TCompoListEditor* E = ShowComponentListEditor(Module, Manager);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(PositionText(E, Source), "(Hiden)");
  // Both rows selected: one hidden, one shown, so both commands.
  TBookmarkListVx* Rows = E->Grid()->SelectedRows();
  for (TComponent* C : {Source, Table}) {
    Pick(E, C);
    Rows->SetCurrentRowSelected(true);
  }
  EXPECT_EQ(E->SelectedComponents(), (std::vector<TComponent*>{Source, Table}));
  {
    // Drawn: the selected rows highlighted, the current row of a
    // selection that leaves it out plain.
    Rows->Clear();
    Pick(E, Source);
    Rows->SetCurrentRowSelected(true);
    Pick(E, Table);
    E->Grid()->SetFocus();
    ProcessPendingMessages();
    TBitmap Shot;
    Shot.SetSize(E->Grid()->Width(), E->Grid()->Height());
    E->Grid()->PaintTo(Shot.Canvas(), 0, 0);
    const Integer Top = E->Grid()->GetTopDataOffset();
    auto Back = [&](Integer DataRow) {
      const TRect R = E->Grid()->CellRect(2, Top + DataRow);
      return ColorToRGB(Shot.Canvas()->Pixels(R.Right - 3, R.Top + 3));
    };
    EXPECT_EQ(Back(0), ColorToRGB(clHighlight)) << "Source, selected";
    EXPECT_EQ(Back(1), ColorToRGB(clWindow)) << "Table1, current but not selected";
    Pick(E, Source);
    Rows->SetCurrentRowSelected(false);
    Pick(E, Table);
    E->Grid()->PaintTo(Shot.Canvas(), 0, 0);
    EXPECT_NE(Back(1), ColorToRGB(clWindow)) << "without a multi-selection the current row shows";
    for (TComponent* C : {Source, Table}) {
      Pick(E, C);
      Rows->SetCurrentRowSelected(true);
    }
  }
  EXPECT_EQ(Module->Selection(), (std::vector<TPersistent*>{Source, Table}));
  EXPECT_TRUE(E->HideButton()->Enabled());
  EXPECT_TRUE(E->ShowButton()->Enabled());
  // Nothing remembered for Source: half the form's client size minus 12.
  auto* Form = static_cast<TForm*>(Module->Root());
  E->ShowButton()->Click();
  EXPECT_EQ(Pos(Source), TPoint(Form->ClientWidth() / 2 - 12, Form->ClientHeight() / 2 - 12));
  EXPECT_EQ(Pos(Table), TPoint(48, 16));
  EXPECT_TRUE(Manager->VisibleComponentListPos()->Count() == 0);
  // A right click on the grid shows the designer's menu of its selection.
  // The package's own editors of tables and data sources are nearer than
  // TComponent's: the probe takes their classes too.
  LoadProbePackage([] {
    for (TClass C : {TComponent::StaticClass(), TDataSource::StaticClass(), TCustomMemTableVx::StaticClass()})
      RegisterComponentEditor<TProbeEditorVx>(C);
  });
  Rows->Clear();
  SendMessage(E->Grid()->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(40, 40));
  SendMessage(E->Grid()->Handle(), WM_RBUTTONUP, 0, MAKELPARAM(40, 40));
  ASSERT_NE(E->ContextMenu(), nullptr);
  ASSERT_EQ(E->ContextMenu()->Items()->Count(), 4);
  EXPECT_EQ(E->ContextMenu()->Items()->Items(0)->Caption(), "Edit Items...");
  ASSERT_EQ(Module->Selection().size(), 1u);
  EXPECT_NE(Module->Selection()[0], Manager);
  // A component that goes leaves the list; one that comes joins it.
  TComponent* Late = Module->CreateComponent(TMemTableVx::StaticClass(), nullptr, 10, 10, 0, 0);
  Module->Modified();
  EXPECT_EQ(E->Listed().size(), 3u);
  Module->SelectComponent(Late);
  Module->DeleteSelection();
  EXPECT_EQ(E->Listed(), (std::vector<TComponent*>{Source, Table}));
}

TEST_F(CompoMansDesign, BoundsAreKeptUnderTheDesignersKeyAndPulledBackOntoTheWorkArea) {
  TCompoListEditor* E = ShowComponentListEditor(Module, Manager);
  E->SetBounds(30, 40, 300, 200);
  E->Close();
  Application()->ProcessMessages();
  ASSERT_TRUE(CompoListEditors().empty());
  {
    TRegistry R(KEY_READ);
    ASSERT_TRUE(R.OpenKeyReadOnly(Host->BaseRegKey() + "\\Property Editors\\Collection Editor\\TCompoManVx"));
    EXPECT_EQ(R.ReadString("Width"), "300");
    EXPECT_EQ(R.ReadString("Top"), "40");
  }
  E = ShowComponentListEditor(Module, Manager);
  EXPECT_EQ(E->BoundsRect(), TRect(30, 40, 330, 240));
  // F11 shows the object inspector right of the window for the current row.
  Pick(E, Table);
  E->Grid()->SetFocus();
  SendMessage(E->Grid()->Handle(), WM_KEYDOWN, VK_F11, 0);
  ASSERT_NE(ObjectInspectorForm(), nullptr);
  EXPECT_EQ(ObjectInspectorForm()->BoundsRect(), TRect(340, 40, 640, 240));
  ObjectInspectorForm()->Close();
  E->SetBounds(-1000, 5000, 300, 200);
  E->Close();
  Application()->ProcessMessages();
  E = ShowComponentListEditor(Module, Manager);
  const TRect Work = Screen()->WorkAreaRect();
  EXPECT_EQ(E->Left(), Work.Left - 150);
  EXPECT_EQ(E->Top(), Work.Bottom - 100);
  // Its designer closing closes it, and its bounds are written then too.
  E->SetBounds(50, 60, 300, 200);
  Host->CloseModule(Module);
  Application()->ProcessMessages();
  EXPECT_TRUE(CompoListEditors().empty());
  TRegistry R(KEY_READ);
  ASSERT_TRUE(R.OpenKeyReadOnly(Host->BaseRegKey() + "\\Property Editors\\Collection Editor\\TCompoManVx"));
  EXPECT_EQ(R.ReadString("Left"), "50");
}

TEST_F(CompoMansDesign, AnOpeningErrorFreesTheWindowAndReachesTheHostWithItsText) {
  Manager->VisibleComponentListPos()->Add("Table1,4x,16");
  Module->SelectComponent(Manager);
  auto Menu = Module->GetSelectionContextMenu(TPoint(0, 0));
  try {
    Menu->Items()->Items(0)->Click();
    ADD_FAILURE() << "the error was swallowed";
  } catch (const EConvertError& Error) {
    EXPECT_EQ(Error.Message(), "'4x' is not a valid integer value");
  }
  EXPECT_TRUE(CompoListEditors().empty());
  // Nothing changed on the form, and a mended line opens the window.
  EXPECT_EQ(Pos(Table), TPoint(48, 16));
  Manager->VisibleComponentListPos()->SetStrings(0, "Table1,48,16");
  EXPECT_NE(ShowComponentListEditor(Module, Manager), nullptr);
  EXPECT_EQ(Lines(CompoListEditors().front()->OldPosList()), std::vector<String>{"Table1=48,16"});
}

}  // namespace
}  // namespace vx
