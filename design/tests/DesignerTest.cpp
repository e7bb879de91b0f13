// The form designer of a module: creating and naming components, design
// positions, selections, the context menu and double click, the
// notifications and the modification count, names across modules, and
// opening and saving the text form.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DesignTestSupport.h"
#include "memtable/MemTableVx.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/StoreFiles.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

// A data module kind that takes no TProbeOtherVx.
class TProbeModuleVx : public TCustomModule {
  VX_CLASS(TProbeModuleVx, TCustomModule)
 public:
  using TCustomModule::TCustomModule;
  // InheritsFrom holds for the class itself as well as its descendants, so a class derived from
  // TProbeOtherVx is turned away too, and any other class is accepted.
  bool ValidateComponentClass(TClass ComponentClass) override {
    return !ComponentClass->InheritsFrom(TProbeOtherVx::StaticClass());
  }
};
VX_IMPLEMENT_CLASS(TProbeModuleVx)

namespace {

// Binary mode keeps the CR LF pairs as stored, so two results can be compared byte for byte. A
// file that can't be opened yields an empty string rather than an error, so a caller should check
// the content before relying on an equality.
String ReadAll(const std::filesystem::path& P) {
  std::ifstream In(P, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

class Designer : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    // The directory carries the running test's name, so tests of this fixture don't see each
    // other's files. It is removed before it is made because a run that broke off may have left
    // one behind.
    Dir = std::filesystem::path(::testing::TempDir()) /
          ("designer-" + String(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override {
    DesignHostTest::TearDown();
    std::filesystem::remove_all(Dir);
  }
  std::filesystem::path Dir;
};

TEST_F(Designer, NewComponentsAreNamedAfterTheirClassAndDesigned) {
  TDesignModule* M = Host->NewModule(TForm::StaticClass());
  EXPECT_EQ(M->Root()->Name(), "Form1");
  EXPECT_EQ(M->RootClassName(), "TForm1");
  EXPECT_TRUE(M->Root()->ComponentState().Contains(csDesigning));
  TComponent* T1 = M->CreateComponent(TMemTableVx::StaticClass(), nullptr, 10, 20, 0, 0);
  TComponent* T2 = M->CreateComponent(TMemTableVx::StaticClass(), nullptr, 30, 40, 0, 0);
  EXPECT_EQ(T1->Name(), "MemTableVx1");
  EXPECT_EQ(T2->Name(), "MemTableVx2");
  EXPECT_EQ(T1->Owner(), M->Root());
  EXPECT_TRUE(T2->ComponentState().Contains(csDesigning));
  // A freed name is given again.
  delete T1;
  // MemTableVx2 still exists at this point, so the number is the lowest free one and not the count
  // of components plus one, which would give 2 again.
  EXPECT_EQ(M->CreateComponent(TMemTableVx::StaticClass(), nullptr, 0, 0, 0, 0)->Name(), "MemTableVx1");
  // A font is persistent but no component, so it can't be owned by the root. The request raises
  // instead of returning nullptr.
  EXPECT_THROW(M->CreateComponent(TFont::StaticClass(), nullptr, 0, 0, 0, 0), EDesignError);
}

TEST_F(Designer, AControlIsPlacedOnTheFormWithItsBounds) {
  TDesignModule* M = Host->NewModule(TForm::StaticClass());
  auto* B = dynamic_cast<TButton*>(M->CreateComponent(TButton::StaticClass(), nullptr, 16, 24, 90, 30));
  ASSERT_NE(B, nullptr);
  EXPECT_EQ(B->Name(), "Button1");
  EXPECT_EQ(B->Parent(), M->Root());
  // TRect holds edges, not a size: 16 + 90 = 106 on the right and 24 + 30 = 54 at the bottom.
  EXPECT_EQ(B->BoundsRect(), TRect(16, 24, 106, 54));
  EXPECT_EQ(B->DesignInfo(), 0) << "a control's position is its own";
  M->SetComponentPosition(B, -4, 8);
  EXPECT_EQ(M->ComponentPosition(B), TPoint(-4, 8));
  EXPECT_EQ(B->Width(), 90);
  const String Text = M->SaveToText();
  EXPECT_NE(Text.find("object Button1: TButton"), String::npos) << Text;
  // The module has to be closed before its text is opened again, since the host refuses a second
  // module with the name of an open one.
  Host->CloseModule(M);
  TDesignModule* Again = Host->OpenModuleFromText(Text, "Unit1.dfm");
  auto* Read = dynamic_cast<TButton*>(Again->GetComponent("Button1"));
  ASSERT_NE(Read, nullptr);
  // The move changed the origin and kept the size, so the edges read back are -4 + 90 = 86 and 8 +
  // 30 = 38.
  EXPECT_EQ(Read->BoundsRect(), TRect(-4, 8, 86, 38));
}

TEST_F(Designer, TheDesignPositionKeepsNegativeHalvesInTheFileToo) {
  // Both coordinates share one 32-bit DesignInfo, sixteen bits each. The cases take the two ends
  // of the range and small negatives on either side, where a sign carried from one half into the
  // other would show: a Left of -1 must not disturb a Top of 0.
  struct TCase {
    Integer Left, Top;
  } Cases[] = {{-5, -300}, {-32768, 32767}, {32767, -32768}, {0, -1}, {-1, 0}, {120, 48}};
  TDesignModule* M = Host->NewModule(TDataModule::StaticClass());
  std::vector<TComponent*> Made;
  for (const TCase& C : Cases) {
    TComponent* P = M->CreateComponent(TProbeBaseVx::StaticClass(), nullptr, C.Left, C.Top, 0, 0);
    EXPECT_EQ(M->ComponentPosition(P), TPoint(C.Left, C.Top));
    EXPECT_EQ(P->DesignInfo(), MakeDesignInfo(C.Left, C.Top));
    Made.push_back(P);
  }
  // Moving: the word's low half is Left, the high half Top.
  M->SetComponentPosition(Made[0], -2, 3);
  // In sixteen bits -2 is FFFE and 3 is 0003, so the word is 0003FFFE. The cast to unsigned lets
  // the bit pattern be compared directly.
  EXPECT_EQ(static_cast<UInt32>(Made[0]->DesignInfo()), 0x0003FFFEu);
  // The way back: the low half 0003 gives Left 3, and the high half FFFE has to be read as signed
  // to give Top -2 instead of 65534.
  EXPECT_EQ(DesignInfoPosition(static_cast<LongInt>(0xFFFE0003u)), TPoint(3, -2));
  // Puts the first component back where Cases[0] has it, because the loop after reopening compares
  // it with that entry.
  M->SetComponentPosition(Made[0], -5, -300);
  // Taken after the moves, as each of them counts as a modification. The refused move below must
  // leave both this count and the position as they were, so the range check has to come before any
  // change.
  const Integer Count = M->ModifiedCount();
  EXPECT_THROW(M->SetComponentPosition(Made[0], 40000, 0), EDesignError);
  EXPECT_EQ(M->ComponentPosition(Made[0]), TPoint(-5, -300));
  EXPECT_EQ(M->ModifiedCount(), Count);

  const String File = (Dir / "Unit1.dfm").string();
  M->SaveToFile(File);
  const String Text = ReadAll(File);
  EXPECT_NE(Text.find("object DataModule1: TDataModule1"), String::npos) << Text;
  EXPECT_NE(Text.find("Left = -32768"), String::npos) << Text;
  Host->CloseModule(M);
  TDesignModule* Again = Host->OpenModule(File);
  for (std::size_t I = 0; I < std::size(Cases); ++I) {
    // The index into Cases serves as the component index too. This relies on the file keeping the
    // components in the order they were created.
    TComponent* P = Again->Root()->Components(static_cast<Integer>(I));
    EXPECT_EQ(Again->ComponentPosition(P), TPoint(Cases[I].Left, Cases[I].Top)) << P->Name();
  }
}

TEST_F(Designer, ACustomModuleDecidesWhatItsRootTakes) {
  // The registration is for TDataModule alone, which is why the form created below has no custom
  // module and accepts the class that the data module refuses.
  LoadProbePackage([] { RegisterCustomModule(TDataModule::StaticClass(), TCustomModuleClass::Of<TProbeModuleVx>()); });
  TDesignModule* Data = Host->NewModule(TDataModule::StaticClass());
  TDesignModule* Form = Host->NewModule(TForm::StaticClass());
  ASSERT_NE(Data->CustomModule(), nullptr);
  EXPECT_EQ(Data->CustomModule()->Root(), Data->Root());
  EXPECT_EQ(Form->CustomModule(), nullptr);
  EXPECT_THROW(Data->CreateComponent(TProbeOtherVx::StaticClass(), nullptr, 0, 0, 0, 0), EDesignError);
  // The refusal comes before anything is made: no component is left under the root and the
  // modification count stays at zero.
  EXPECT_EQ(Data->Root()->ComponentCount(), 0);
  EXPECT_EQ(Data->ModifiedCount(), 0);
  EXPECT_NE(Form->CreateComponent(TProbeOtherVx::StaticClass(), nullptr, 0, 0, 0, 0), nullptr);
}

TEST_F(Designer, ABinaryFormFileOpensAsWell) {
  TDesignModule* M = Host->NewModule(TDataModule::StaticClass());
  M->CreateComponent(TProbeBaseVx::StaticClass(), nullptr, -7, 9, 0, 0);
  TMemoryStream Bin;
  // Writes the binary stream directly, past the module's own saving, which produces text. The file
  // still ends in .dfm, so the extension can't tell OpenModule which of the two forms it is
  // reading.
  WriteComponent(Bin, M->Root());
  const String File = (Dir / "Binary.dfm").string();
  Bin.SaveToFile(File);
  Host->CloseModule(M);
  TDesignModule* Again = Host->OpenModule(File);
  EXPECT_EQ(Again->Root()->Name(), "DataModule1");
  EXPECT_TRUE(Is<TDataModule>(Again->Root()));
  TComponent* P = Again->GetComponent("ProbeBaseVx1");
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(Again->ComponentPosition(P), TPoint(-7, 9));
  EXPECT_THROW(Host->OpenModule((Dir / "NoSuchFile.dfm").string()), EDesignError);
  // The designed class's ancestor by name, or as the caller says.
  EXPECT_EQ(Host->RootAncestorClass("TDataModule12"), TDataModule::StaticClass());
  EXPECT_EQ(Host->RootAncestorClass("TCustomerForm"), TForm::StaticClass());
  // The name TOrders says nothing about a data module, so the caller passes the ancestor. The root
  // is then built as a TDataModule while RootClassName keeps the name from the text.
  TDesignModule* AsData = Host->OpenModuleFromText("object Orders: TOrders\r\nend\r\n", "Orders.dfm",
                                                   TDataModule::StaticClass());
  EXPECT_TRUE(Is<TDataModule>(AsData->Root()));
  EXPECT_EQ(AsData->RootClassName(), "TOrders");
}

TEST_F(Designer, AStoredPositionBeyondSixteenBitsIsRefused) {
  // 70000 is a well-formed integer but lies above 32767, the largest value a signed half of
  // DesignInfo holds. Opening must fail as a whole instead of cutting the number down, and must
  // leave no module behind.
  const String Text =
      "object DataModule1: TDataModule\r\n"
      "  object ProbeBaseVx1: TProbeBaseVx\r\n"
      "    Left = 70000\r\n"
      "  end\r\n"
      "end\r\n";
  EXPECT_THROW(Host->OpenModuleFromText(Text, "Bad.dfm"), EDesignError);
  EXPECT_EQ(Host->DesignModuleCount(), 0);
}

TEST_F(Designer, DoubleClickRunsVerbZeroAndTheContextMenuListsTheVerbs) {
  // The editor is registered for the base class while the component below is a TProbeDerivedVx, so
  // the test also covers an editor found through an ancestor.
  LoadProbePackage([] { RegisterComponentEditor<TProbeEditorVx>(TProbeBaseVx::StaticClass()); });
  TDesignModule* M = Host->NewModule(TForm::StaticClass());
  TComponent* P = M->CreateComponent(TProbeDerivedVx::StaticClass(), nullptr, 0, 0, 0, 0);
  M->DoubleClick(P);
  EXPECT_EQ(TProbeEditorVx::Log(), (std::vector<String>{"ProbeDerivedVx1 Edit Items..."}));

  M->SelectComponent(P);
  // The menu is built for the current selection, so the component has to be selected first.
  std::unique_ptr<TPopupMenu> Menu = M->GetSelectionContextMenu(TPoint(5, 5));
  TMenuItem* Items = Menu->Items();
  ASSERT_EQ(Items->Count(), 4);
  EXPECT_EQ(Items->Items(0)->Caption(), "Edit Items...");
  EXPECT_TRUE(Items->Items(1)->IsLine());
  EXPECT_EQ(Items->Items(2)->Caption(), "Options");
  EXPECT_EQ(Items->Items(2)->Count(), 2) << "PrepareItem added the sub-items";
  EXPECT_EQ(Items->Items(2)->Items(1)->Caption(), "Second");
  EXPECT_FALSE(Items->Items(3)->Enabled());
  // Each top-level item's Tag is its verb index. The separator has a number too, so menu positions
  // and verb indexes stay equal.
  for (Integer I = 0; I < Items->Count(); ++I) EXPECT_EQ(Items->Items(I)->Tag(), I);
  // The log is static and outlives the editors, so the double click's entry must be dropped before
  // the clicks are checked.
  TProbeEditorVx::Log().clear();
  Items->Items(3)->Click();  // disabled: nothing runs
  Items->Items(2)->Items(0)->Click();
  Items->Items(0)->Click();
  EXPECT_EQ(TProbeEditorVx::Log(), (std::vector<String>{"sub First", "ProbeDerivedVx1 Edit Items..."}));

  // A component without an editor: no verbs, and a double click does nothing.
  TComponent* O = M->CreateComponent(TProbeOtherVx::StaticClass(), nullptr, 0, 0, 0, 0);
  M->SelectComponent(O);
  EXPECT_EQ(M->GetSelectionContextMenu(TPoint())->Items()->Count(), 0);
  TProbeEditorVx::Log().clear();
  M->DoubleClick(O);
  EXPECT_TRUE(TProbeEditorVx::Log().empty());
}

TEST_F(Designer, EachChangeIsModifiedOnceAndNotificationsComeInRegistrationOrder) {
  std::vector<String> Log;
  TNotificationRecorder A("A", &Log), B("B", &Log);
  // The recorders are locals registered by address, so each must be unregistered before this
  // function ends. They write to Log, which is declared ahead of them and therefore destroyed
  // after them.
  RegisterDesignNotification(&A);
  RegisterDesignNotification(&B);
  RegisterDesignNotification(&A);  // once only
  TDesignModule* M = Host->NewModule(TForm::StaticClass());
  TComponent* P = M->CreateComponent(TProbeBaseVx::StaticClass(), nullptr, 0, 0, 0, 0);
  TComponent* Q = M->CreateComponent(TProbeOtherVx::StaticClass(), nullptr, 0, 0, 0, 0);
  // One for each component created; making the module itself adds nothing.
  EXPECT_EQ(M->ModifiedCount(), 2);
  M->RenameComponent(P, "Probe");
  EXPECT_EQ(M->ModifiedCount(), 3);
  M->SetComponentPosition(P, 1, 2);
  EXPECT_EQ(M->ModifiedCount(), 4);

  // A value typed for two selected components is one change.
  std::unique_ptr<IDesignerSelections> S = CreateSelectionList();
  S->Add(P);
  S->Add(Q);
  M->SetSelections(S.get());
  // The callback receives one editor per property the two classes share and owns it. Setting
  // Caption through that single editor writes to both components but reports one modification, so
  // the count goes from 4 to 5.
  GetComponentProperties(S.get(), tkProperties, M, [&](std::unique_ptr<TPropertyEditor> E) {
    if (E->GetName() == "Caption") E->SetValue("Both");
  });
  EXPECT_EQ(M->ModifiedCount(), 5);
  EXPECT_EQ(static_cast<TProbeBaseVx*>(P)->Caption(), "Both");
  EXPECT_EQ(static_cast<TProbeOtherVx*>(Q)->Caption(), "Both");

  M->SelectComponent(Q);
  M->DeleteSelection();
  EXPECT_EQ(M->ModifiedCount(), 6);
  EXPECT_EQ(M->Root()->FindComponent("ProbeOtherVx1"), nullptr);
  // From here on A alone is told of events, which is why the last entries of the expected list
  // have no B beside them.
  UnregisterDesignNotification(&B);
  M->Modified();
  Host->CloseModule(M);
  // Done after CloseModule so that DesignerClosed is still recorded.
  UnregisterDesignNotification(&A);
  // The order matters as much as the content. A creation reports the insertion before the
  // modification. A deletion clears the selection first, then reports the item while it is still a
  // component with a readable name, since the recorder casts it and asks for Name.
  EXPECT_EQ(Log, (std::vector<String>{
                     "A DesignerOpened", "B DesignerOpened",
                     "A ItemInserted ProbeBaseVx1", "B ItemInserted ProbeBaseVx1",
                     "A ItemsModified", "B ItemsModified",
                     "A ItemInserted ProbeOtherVx1", "B ItemInserted ProbeOtherVx1",
                     "A ItemsModified", "B ItemsModified",
                     "A ItemsModified", "B ItemsModified",  // rename
                     "A ItemsModified", "B ItemsModified",  // position
                     "A SelectionChanged Probe", "B SelectionChanged Probe",
                     "A ItemsModified", "B ItemsModified",  // the value typed for both
                     "A SelectionChanged ProbeOtherVx1", "B SelectionChanged ProbeOtherVx1",
                     "A SelectionChanged", "B SelectionChanged",  // deleting clears the selection
                     "A ItemDeleted ProbeOtherVx1", "B ItemDeleted ProbeOtherVx1",
                     "A ItemsModified", "B ItemsModified",
                     "A ItemsModified",
                     "A DesignerClosed",
                 }));
}

TEST_F(Designer, ATakenOrInvalidNameIsRefusedWithThePlatformsText) {
  TDesignModule* M = Host->NewModule(TForm::StaticClass());
  TComponent* P = M->CreateComponent(TProbeBaseVx::StaticClass(), nullptr, 0, 0, 0, 0);
  M->CreateComponent(TProbeOtherVx::StaticClass(), nullptr, 0, 0, 0, 0);
  const Integer Count = M->ModifiedCount();
  struct TCase {
    const char* Name;
    const char* Message;
  } Cases[] = {
      {"ProbeOtherVx1", "A component named ProbeOtherVx1 already exists"},
      {"probeothervx1", "A component named probeothervx1 already exists"},
      {"1Probe", "'1Probe' is not a valid component name"},
      {"Probe Two", "'Probe Two' is not a valid component name"},
  };
  // Names are compared without regard to case, yet the message repeats the spelling that was
  // typed. After each refusal the old name must still stand, so every case starts from the same
  // state.
  for (const TCase& C : Cases) {
    try {
      M->RenameComponent(P, C.Name);
      ADD_FAILURE() << C.Name << " was taken";
    } catch (const EComponentError& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
    EXPECT_EQ(P->Name(), "ProbeBaseVx1");
  }
  EXPECT_EQ(M->ModifiedCount(), Count);
}

TEST_F(Designer, ComponentNamesReachOtherModulesAsModuleDotName) {
  TDesignModule* Form = Host->NewModule(TForm::StaticClass());
  TDesignModule* Data = Host->NewModule(TDataModule::StaticClass());
  Form->CreateComponent(TProbeBaseVx::StaticClass(), nullptr, 0, 0, 0, 0);
  Data->CreateComponent(TProbeDerivedVx::StaticClass(), nullptr, 0, 0, 0, 0);
  TComponent* Other = Data->CreateComponent(TProbeOtherVx::StaticClass(), nullptr, 0, 0, 0, 0);
  std::vector<String> Names;
  Form->GetComponentNames(TProbeBaseVx::StaticClass(), [&](const String& S) { Names.push_back(S); });
  // The asking module's own names come first and bare, the others with their module's name in
  // front. ProbeOtherVx1 is missing because its class doesn't descend from TProbeBaseVx.
  EXPECT_EQ(Names, (std::vector<String>{"ProbeBaseVx1", "DataModule1.ProbeDerivedVx1"}));
  EXPECT_EQ(Form->GetComponent("DataModule1.ProbeOtherVx1"), Other);
  EXPECT_EQ(Form->GetComponent("datamodule1.probeothervx1"), Other);
  EXPECT_EQ(Form->GetComponentName(Other), "DataModule1.ProbeOtherVx1");
  EXPECT_EQ(Data->GetComponentName(Other), "ProbeOtherVx1");
  EXPECT_EQ(Form->GetComponent("Nowhere.ProbeOtherVx1"), nullptr);
  // A bare name is looked up in the asking module alone, so a component of another module needs
  // the prefix.
  EXPECT_EQ(Form->GetComponent("ProbeOtherVx1"), nullptr);

  // A component property offers both and takes a name of the other module.
  TProbeBaseVx* P = static_cast<TProbeBaseVx*>(Form->GetComponent("ProbeBaseVx1"));
  std::unique_ptr<IDesignerSelections> S = CreateSelectionList();
  S->Add(P);
  GetComponentProperties(S.get(), tkProperties, Form, [&](std::unique_ptr<TPropertyEditor> E) {
    if (E->GetName() != "Link") return;
    std::vector<String> Values;
    E->GetValues([&](const String& V) { Values.push_back(V); });
    // Link is declared as a TComponent, so this list also holds ProbeOtherVx1, which the narrower
    // class filter above left out.
    EXPECT_EQ(Values, (std::vector<String>{"ProbeBaseVx1", "DataModule1.ProbeDerivedVx1", "DataModule1.ProbeOtherVx1"}));
    E->SetValue("DataModule1.ProbeOtherVx1");
    EXPECT_EQ(E->GetValue(), "DataModule1.ProbeOtherVx1");
    EXPECT_THROW(E->SetValue("NoSuchThing"), EDesignError);
  });
  // Checked after the failed SetValue, so it shows that an unknown name leaves the earlier link in
  // place. It would also fail if no Link property had been offered, since the callback would then
  // have done nothing.
  EXPECT_EQ(P->Link(), Other);
}

TEST_F(Designer, AModuleNamingAnUnknownClassOpensNothingAndSaysWhy) {
  // This module, Form1, stays open throughout. The count of 1 after each failure shows that
  // nothing was added and nothing open was lost, and its name is the one the last case collides
  // with.
  Host->NewModule(TForm::StaticClass());
  const String Text =
      "object Form7: TForm7\r\n"
      "  object Thing1: TNoSuchThingVx\r\n"
      "  end\r\n"
      "end\r\n";
  const String File = (Dir / "Unit7.dfm").string();
  SaveStoreFile(File, Text);
  try {
    Host->OpenModule(File);
    ADD_FAILURE() << "opened";
  } catch (const EDesignError& E) {
    EXPECT_NE(E.Message().find("Class TNoSuchThingVx not found"), String::npos) << E.Message();
    EXPECT_NE(E.Message().find(File), String::npos) << E.Message();
  }
  EXPECT_EQ(Host->DesignModuleCount(), 1);
  EXPECT_EQ(Host->FindModule("Form7"), nullptr);
  // Malformed text, a property without a value and no closing end, must surface as the same
  // exception type as an unknown class.
  EXPECT_THROW(Host->OpenModuleFromText("object Form8: TForm8\r\n  Left = \r\n", "Broken.dfm"), EDesignError);
  EXPECT_EQ(Host->DesignModuleCount(), 1);
  // A second module of an open module's name is refused too.
  try {
    Host->OpenModuleFromText("object Form1: TForm1\r\nend\r\n", "Copy.dfm");
    ADD_FAILURE() << "opened twice";
  } catch (const EDesignError& E) {
    EXPECT_EQ(E.Message(), "A module named Form1 is already open");
  }
  EXPECT_EQ(Host->DesignModuleCount(), 1);
}

TEST_F(Designer, AFailingSaveLeavesTheOldFileWhole) {
  TDesignModule* M = Host->NewModule(TForm::StaticClass());
  M->CreateComponent(TProbeBaseVx::StaticClass(), nullptr, 0, 0, 0, 0);
  const String File = (Dir / "Unit1.dfm").string();
  M->SaveToFile(File);
  const String Before = ReadAll(File);
  // Makes sure the first save really wrote the component; otherwise the comparison below could
  // pass on two empty strings.
  ASSERT_NE(Before.find("ProbeBaseVx1"), String::npos);
  // Streaming this component raises, so the next save fails while the form is being written and
  // not when the file is opened.
  M->CreateComponent(TProbeBrokenVx::StaticClass(), nullptr, 0, 0, 0, 0);
  EXPECT_ANY_THROW(M->SaveToFile(File));
  EXPECT_EQ(ReadAll(File), Before);
  EXPECT_ANY_THROW(M->SaveToFile((Dir / "missing" / "Unit1.dfm").string()));
  // Neither failure may change the module's file name, which stays that of the last save that
  // succeeded.
  EXPECT_EQ(M->ModuleFileName(), File);
  std::size_t Entries = 0;
  for ([[maybe_unused]] const auto& E : std::filesystem::directory_iterator(Dir)) ++Entries;
  // The single entry is Unit1.dfm. The count also shows that saving into "missing" didn't create
  // that directory.
  EXPECT_EQ(Entries, 1u) << "no temporary file is left";
}

TEST_F(Designer, EditorsFindTheirDesignerAndDesignWindowsCloseWithIt) {
  TDesignModule* M = Host->NewModule(TForm::StaticClass());
  TComponent* P = M->CreateComponent(TProbeBaseVx::StaticClass(), nullptr, 0, 0, 0, 0);
  EXPECT_EQ(FindRootDesigner(P), M);
  EXPECT_EQ(FindRootDesigner(M->Root()), M);
  // It has no owner, so there is no root above it through which a designer could be found.
  TProbeBaseVx Loose(nullptr);
  EXPECT_EQ(FindRootDesigner(&Loose), nullptr);

  // Copy puts the component's text form on the clipboard.
  TProbeEditorVx(P, M).Copy();
  EXPECT_NE(Clipboard()->AsText().find("object ProbeBaseVx1: TProbeBaseVx"), String::npos) << Clipboard()->AsText();

  TDesignWindow Window(nullptr);
  Window.SetDesigner(M);
  Window.Show();
  ASSERT_TRUE(Window.Visible());
  // Opening and closing an unrelated module checks that the window reacts to its own designer's
  // closing and not to just any.
  TDesignModule* Other = Host->NewModule(TDataModule::StaticClass());
  Host->CloseModule(Other);
  EXPECT_TRUE(Window.Visible()) << "another designer closed";
  Host->CloseModule(M);
  EXPECT_FALSE(Window.Visible());
  // The window must also let go of the module, as the pointer would otherwise outlive it.
  EXPECT_EQ(Window.Designer(), nullptr);
}

TEST_F(Designer, TheSelectionForgetsAComponentThatIsFreed) {
  std::vector<String> Log;
  TNotificationRecorder A("A", &Log);
  RegisterDesignNotification(&A);
  TDesignModule* M = Host->NewModule(TForm::StaticClass());
  TComponent* P = M->CreateComponent(TProbeBaseVx::StaticClass(), nullptr, 0, 0, 0, 0);
  M->SelectComponent(P);
  Log.clear();
  // Deleted directly, not through DeleteSelection, so the designer has to notice by itself or its
  // selection would hold a dangling pointer. The log then has a SelectionChanged without a name,
  // and no ItemDeleted or ItemsModified.
  delete P;
  EXPECT_TRUE(M->Selection().empty());
  EXPECT_EQ(Log, (std::vector<String>{"A SelectionChanged"}));
  // Selecting nullptr selects the root instead of emptying the selection.
  M->SelectComponent(nullptr);
  ASSERT_EQ(M->Selection().size(), 1u);
  EXPECT_EQ(M->Selection()[0], M->Root());
  // The module is still open here, so a later event could otherwise reach a recorder that no
  // longer exists.
  UnregisterDesignNotification(&A);
}

}  // namespace
}  // namespace vx
