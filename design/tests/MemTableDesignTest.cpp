// The in-memory table's design editors on the designer host with the
// design package loaded: the table's verbs and their enabling, the create
// and assign sub-menus of the table, the data source and the data-set
// driver (clicked in the designer's context menu), the candidate rule
// across modules, the create-driver and "MemTable Data" dialogs, the file
// commands through the platform's dialogs, and the property editors.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "DesignTestSupport.h"
#include "design/MTCreateDataDriver.h"
#include "design/MemTableDesignVx.h"
#include "design/MemTableEditVx.h"
#include "design/VexorDesignEditFavouriteComponents.h"
#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/access/DBTables.h"
#include "platform/db/DataLinks.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {
namespace {

// Lists one menu level in menu order and does not descend into sub-menus. Tests compare the whole
// vector, so a missing, extra or moved item fails; a separator shows up as the caption "-".
std::vector<String> Captions(TMenuItem* Item) {
  std::vector<String> R;
  for (Integer I = 0; I < Item->Count(); ++I) R.push_back(Item->Items(I)->Caption());
  return R;
}

// Copies a string list line by line in the list's own order, so the comparisons below also check
// sorting. S is dereferenced at once, which is why a list that may be null is asserted first.
std::vector<String> Lines(TStrings* S) {
  std::vector<String> R;
  for (Integer I = 0; I < S->Count(); ++I) R.push_back(S->Strings(I));
  return R;
}

// Each test gets a host with the design package loaded and one form module. Host comes from the
// base fixture; Module is the module whose components the helpers select.
class MemTableDesign : public DesignHostTest {
 protected:
  // The registry store is pointed at a removed directory before the package loads, so nothing
  // stored by an earlier run can reach the package or the menus. The base set-up comes first
  // because Host is used right after it.
  void SetUp() override {
    DesignHostTest::SetUp();
    std::filesystem::remove_all(Dir);
    SetRegistryStoreDirectory(Dir.string());
    Host->LoadPackage(DesignPackageName);
    Module = Host->NewModule(TForm::StaticClass());
  }
  // An answer still queued here means that an expected dialog never opened, so the test fails even
  // if its own checks passed. The counts are read before the base tear-down, while Host is still
  // in use. The store leaves Dir before Dir is deleted.
  void TearDown() override {
    EXPECT_EQ(Host->PendingModalAnswers(), 0u);
    EXPECT_EQ(HeadlessDialogResponder()->PendingAnswers(), 0u);
    DesignHostTest::TearDown();
    SetRegistryStoreDirectory("");
    std::filesystem::remove_all(Dir);
  }
  // The cast needs no check because the component is created from T's own class. The two zeros
  // after the position are the size arguments.
  template <class T>
  T* Create(TDesignModule* M, Integer Left = 0, Integer Top = 0) {
    return static_cast<T*>(M->CreateComponent(T::StaticClass(), nullptr, Left, Top, 0, 0));
  }
  // A table with an ID and a Name field definition.
  TMemTableVx* NewTable(TDesignModule* M, Integer Left = 0, Integer Top = 0) {
    // The definitions do not open the table: it stays inactive until CreateDataSet or the "Create
    // DataSet Struct" command. Tests that need records call Fill, which opens it.
    auto* T = Create<TMemTableVx>(M, Left, Top);
    T->FieldDefs()->Add("ID", ftInteger);
    T->FieldDefs()->Add("Name", ftString, 20);
    return T;
  }
  // The designer's context menu of C, as a right click on it shows it.
  std::unique_ptr<TPopupMenu> MenuOf(TComponent* C) {
    // The menu belongs to the selection, so C is selected first, and C has to live in Module. The
    // caller owns the result. Enabling is checked on a newly fetched menu after each change of
    // state. In a one-line Item(MenuOf(C).get(), ...)->Click() the temporary menu lives until the
    // whole statement ends, so the item stays valid during the click.
    Module->SelectComponent(C);
    return Module->GetSelectionContextMenu(TPoint(5, 5));
  }
  // Looks through the top level only, for an exact caption. ADD_FAILURE is used because the fatal
  // ASSERT macros cannot be used in a function that returns a value.
  static TMenuItem* Item(TPopupMenu* Menu, const String& Caption) {
    for (Integer I = 0; I < Menu->Items()->Count(); ++I)
      if (Menu->Items()->Items(I)->Caption() == Caption) return Menu->Items()->Items(I);
    ADD_FAILURE() << "no item " << Caption;
    return nullptr;
  }
  // The same search one level down. The caption must be given in full, including the class and any
  // mark: an assigned driver is listed as "Name: Class (assigned)", so "Name: Class" does not find
  // it.
  static TMenuItem* Sub(TMenuItem* Parent, const String& Caption) {
    for (Integer I = 0; I < Parent->Count(); ++I)
      if (Parent->Items(I)->Caption() == Caption) return Parent->Items(I);
    ADD_FAILURE() << "no sub-item " << Caption;
    return nullptr;
  }
  // Test name plus process id keeps tests running in parallel from sharing a store. The member
  // initialiser can ask for the current test because GoogleTest builds the fixture once that test
  // has been started.
  const std::filesystem::path Dir = std::filesystem::path(::testing::TempDir()) /
                                    (String("memtable-design-") +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                                     std::to_string(::getpid()));
  TDesignModule* Module = nullptr;
};

TEST_F(MemTableDesign, TableVerbsEnableByTheTablesStateAndTellTheDesigner) {
  TMemTableVx* T = NewTable(Module);
  auto Menu = MenuOf(T);
  // The order matters beyond the display: counted from 0, "Create DataDriver as" is 3 and "Assign
  // DataDriver by" is 4, the numbers passed to ExecuteVerb at the end of this test.
  EXPECT_EQ(Captions(Menu->Items()),
            (std::vector<String>{"Fields Editor...", "Fetch Params", "Assign Local Data...", "Create DataDriver as",
                                 "Assign DataDriver by", "Clear Data", "Create DataSet Struct", "Load from file...",
                                 "Save to file..."}));
  // The table is closed but has two field definitions: there is nothing to clear, yet enough to
  // create a structure from.
  EXPECT_FALSE(Item(Menu.get(), "Clear Data")->Enabled());
  EXPECT_TRUE(Item(Menu.get(), "Create DataSet Struct")->Enabled());
  // Creating components may already have counted as changes, so the count is taken just before the
  // click and only growth is required.
  Integer Changes = Module->ModifiedCount();
  Item(Menu.get(), "Create DataSet Struct")->Click();
  EXPECT_TRUE(T->Active());
  EXPECT_GT(Module->ModifiedCount(), Changes);

  // "Clear Data" on the active table closes it without field definitions;
  // "Create DataSet Struct" then needs persistent fields.
  Menu = MenuOf(T);
  EXPECT_TRUE(Item(Menu.get(), "Clear Data")->Enabled());
  EXPECT_FALSE(Item(Menu.get(), "Create DataSet Struct")->Enabled());
  Changes = Module->ModifiedCount();
  Item(Menu.get(), "Clear Data")->Click();
  EXPECT_FALSE(T->Active());
  // Losing the definitions is what disables "Create DataSet Struct" in the next menu: the table
  // then has neither definitions nor persistent fields.
  EXPECT_EQ(T->FieldDefs()->Count(), 0);
  EXPECT_GT(Module->ModifiedCount(), Changes);
  Menu = MenuOf(T);
  EXPECT_FALSE(Item(Menu.get(), "Clear Data")->Enabled());
  EXPECT_FALSE(Item(Menu.get(), "Create DataSet Struct")->Enabled());

  // This table has no field definitions; its structure comes from a persistent field alone. The
  // field is owned by the form root, so it is freed with the form and not by this test.
  TMemTableVx* WithField = Create<TMemTableVx>(Module);
  auto* F = new TIntegerField(Module->Root());
  F->SetFieldName("Qty");
  F->SetDataSet(WithField);
  WithField->CreateDataSet();
  Item(MenuOf(WithField).get(), "Clear Data")->Click();
  EXPECT_FALSE(WithField->Active());
  Menu = MenuOf(WithField);
  EXPECT_TRUE(Item(Menu.get(), "Create DataSet Struct")->Enabled()) << "a persistent field remains";

  // "Fetch Params" tells the designer; the sub-menu verbs do nothing as verbs.
  Changes = Module->ModifiedCount();
  Item(Menu.get(), "Fetch Params")->Click();
  // Exactly one notification is expected here, unlike the "greater than" checks above. The same
  // total is checked again after the two sub-menu verbs, which shows that they added none.
  EXPECT_EQ(Module->ModifiedCount(), Changes + 1);
  // The editor is built directly on the table and its designer, so the verbs run without a menu
  // item being clicked.
  TMemTableEditorVx Editor(WithField, Module);
  Editor.ExecuteVerb(3);
  Editor.ExecuteVerb(4);
  EXPECT_EQ(Module->ModifiedCount(), Changes + 1);
}

TEST_F(MemTableDesign, DriverSubMenusCreateAndAssignAndListOtherModulesByModuleName) {
  TMemTableVx* T = NewTable(Module);
  auto Menu = MenuOf(T);
  TMenuItem* CreateAs = Item(Menu.get(), "Create DataDriver as");
  const std::vector<String> Classes = Captions(CreateAs);
  // Only the presence of these two classes is checked, so further registered driver classes would
  // not break the test.
  EXPECT_NE(std::find(Classes.begin(), Classes.end(), "TDataSetDriverVx"), Classes.end());
  EXPECT_NE(std::find(Classes.begin(), Classes.end(), "TSQLDataDriverVx"), Classes.end());
  EXPECT_EQ(std::find(Classes.begin(), Classes.end(), "-"), Classes.end()) << "no separators";
  const Integer Changes = Module->ModifiedCount();
  Sub(CreateAs, "TDataSetDriverVx")->Click();
  ASSERT_NE(T->DataDriver(), nullptr);
  TDataDriverVx* Made = T->DataDriver();
  EXPECT_EQ(Made->ClassName(), "TDataSetDriverVx");
  // The new driver must belong to the table's own owner, so that it is part of the same form.
  EXPECT_EQ(Made->Owner(), T->Owner());
  EXPECT_GT(Module->ModifiedCount(), Changes);

  // A second driver here and one in another module.
  auto* Other = Create<TSQLDataDriverVx>(Module);
  TDesignModule* Module2 = Host->NewModule(TForm::StaticClass());
  auto* Far = Create<TDataSetDriverVx>(Module2);
  // The captions expected below are those seen from the first module: its own drivers appear under
  // their bare names, the other module's with the root name in front, as in "Form2.Driver: Class".
  Host->SetActiveModule(Module);
  Menu = MenuOf(T);
  TMenuItem* AssignBy = Item(Menu.get(), "Assign DataDriver by");
  // Drivers of the table's own module come first and the far one last. Only the driver in use
  // carries the "(assigned)" mark.
  EXPECT_EQ(Captions(AssignBy),
            (std::vector<String>{Made->Name() + ": TDataSetDriverVx (assigned)", Other->Name() + ": TSQLDataDriverVx",
                                 Module2->Root()->Name() + "." + Far->Name() + ": TDataSetDriverVx"}));
  Sub(AssignBy, Other->Name() + ": TSQLDataDriverVx")->Click();
  EXPECT_EQ(T->DataDriver(), Other);

  // The data-set driver's menus: the edited table never lists itself, a
  // table of another module is "Module.Name".
  TMemTableVx* FarTable = NewTable(Module2);
  // T was switched to the other driver above, so Made no longer serves it and T can appear here as
  // a possible provider.
  Menu = MenuOf(Made);
  EXPECT_EQ(Captions(Item(Menu.get(), "Assign ProviderDataSet by")),
            (std::vector<String>{T->Name() + ": TMemTableVx",
                                 Module2->Root()->Name() + "." + FarTable->Name() + ": TMemTableVx"}));
  TMenuItem* ProviderAs = Item(Menu.get(), "Create ProviderDataSet as");
  // Asserted before Items(0) is read, since an empty sub-menu has no first item.
  ASSERT_GT(ProviderAs->Count(), 0);
  EXPECT_EQ(ProviderAs->Items(0)->Caption(), "TMemTableVx") << "the table comes first";
  ProviderAs->Items(0)->Click();
  // Made is held by its base type; its class name was compared when it was created above, which
  // makes the cast valid.
  TDataSet* Provided = static_cast<TDataSetDriverVx*>(Made)->ProviderDataSet();
  ASSERT_NE(Provided, nullptr);
  EXPECT_EQ(Provided->ClassName(), "TMemTableVx");
  EXPECT_EQ(Provided->Owner(), Made->Owner());
}

TEST_F(MemTableDesign, CreateDataSetAsOffersTheFavouritesThatCanStillBeCreated) {
  auto* Source = Create<TDataSource>(Module);
  auto Menu = MenuOf(Source);
  EXPECT_EQ(Captions(Menu->Items()), (std::vector<String>{"Create DataSet as", "Assign DataSet by"}));
  // No stored favourites: the table, a separator and the favourites command.
  TMenuItem* CreateAs = Item(Menu.get(), "Create DataSet as");
  EXPECT_EQ(Captions(CreateAs), (std::vector<String>{"TMemTableVx", "-", "Change Favorite DataSets..."}));
  EXPECT_TRUE(CreateAs->Items(1)->IsLine());
  const Integer Changes = Module->ModifiedCount();
  CreateAs->Items(0)->Click();
  // Later steps rely on this data set: it is the one marked "(assigned)" once a second table
  // exists.
  ASSERT_NE(Source->DataSet(), nullptr);
  EXPECT_EQ(Source->DataSet()->ClassName(), "TMemTableVx");
  EXPECT_GT(Module->ModifiedCount(), Changes);

  // A favourite that no installed package registers is not offered.
  TStringList Favourites;
  Favourites.Add("TNoLongerInstalledVx");
  ASSERT_TRUE(SetFavouriteComponentList(TDataSet::StaticClass(), &Favourites));
  // The menu is fetched again after the list was stored. The result equals the one without
  // favourites, so the unknown class is dropped and leaves no gap or extra separator.
  EXPECT_EQ(Captions(Item(MenuOf(Source).get(), "Create DataSet as")),
            (std::vector<String>{"TMemTableVx", "-", "Change Favorite DataSets..."}));

  // The favourites dialog stores what is marked there.
  Host->QueueModalAnswer(TModalAnswer::For("Select favorite components").Press("Cancel"));
  Sub(Item(MenuOf(Source).get(), "Create DataSet as"), "Change Favorite DataSets...")->Click();
  EXPECT_EQ(Host->AnsweredForms().back(), "Select favorite components");

  // "Assign DataSet by": the data set in use is marked.
  TMemTableVx* Second = NewTable(Module);
  Menu = MenuOf(Source);
  TMenuItem* AssignBy = Item(Menu.get(), "Assign DataSet by");
  EXPECT_EQ(Captions(AssignBy), (std::vector<String>{Source->DataSet()->Name() + ": TMemTableVx (assigned)",
                                                     Second->Name() + ": TMemTableVx"}));
  // Index 1 is the second table, as the list above has just confirmed. Assigning replaces the data
  // set made by the first click.
  AssignBy->Items(1)->Click();
  EXPECT_EQ(Source->DataSet(), Second);
}

TEST_F(MemTableDesign, CreateDriverDialogNamesAndPlacesTheDriverAndBindsTheDataSet) {
  // The position matters: the driver is expected at 100 - 24 = 76 across and at the same height,
  // 50.
  TMemTableVx* T = NewTable(Module, 100, 50);
  T->SetName("T1");
  TMemTableVx* Query = NewTable(Module);
  Query->SetName("Query1");
  // Occupies the name the driver would otherwise get, "dd" plus the table name. The first driver
  // therefore becomes "ddT11", and the second, finding that taken too, "ddT12". Table T2 further
  // down meets no clash and gets plain "ddT2".
  Create<TDataSource>(Module)->SetName("ddT1");
  ASSERT_NE(DataDriversListItems(), nullptr);
  EXPECT_EQ(Lines(DataDriversListItems()), (std::vector<String>{"TDataSetDriverVx", "TSQLDataDriverVx"}));

  // The order of the cases counts. The second name depends on the first driver still being on the
  // form, and the checks after the loop expect the data-set driver to be the one finally bound.
  const struct {
    const char* DriverClass;
    const char* Name;
  } Cases[] = {{"TSQLDataDriverVx", "ddT11"}, {"TDataSetDriverVx", "ddT12"}};
  for (const auto& C : Cases) {
    // The answer is matched by the dialog's caption, the root name and the table name joined by a
    // dot. The checks run in the open dialog before a class is chosen and "Create" is pressed.
    Host->QueueModalAnswer(TModalAnswer::For(Module->Root()->Name() + ".T1")
                               .Do([](TCustomForm* F) {
                                 auto* Form = dynamic_cast<TfMTCreateDataDriver*>(F);
                                 ASSERT_NE(Form, nullptr);
                                 // The table itself is no candidate.
                                 EXPECT_EQ(Lines(Form->DataSetList()->Items()), (std::vector<String>{"Query1"}));
                                 // The first data set is preselected but no driver class is, so
                                 // each case chooses only the class and "Query1" remains the
                                 // source.
                                 EXPECT_EQ(Form->DataSetList()->ItemIndex(), 0);
                                 EXPECT_EQ(Form->DataDriversList()->ItemIndex(), -1);
                               })
                               .Choose(C.DriverClass)
                               .Press("Create"));
    ASSERT_TRUE(EditMTCreateDataDriver(T, Module)) << C.DriverClass;
    TDataDriverVx* D = T->DataDriver();
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(D->ClassName(), C.DriverClass);
    EXPECT_EQ(D->Name(), C.Name);
    EXPECT_EQ(Module->ComponentPosition(D), TPoint(76, 50)) << "24 pixels left of the table";
  }
  // The data-set driver reads the chosen data set; the SQL driver, over a
  // data set without an "SQL" property, was left with an empty select SQL.
  EXPECT_EQ(static_cast<TDataSetDriverVx*>(T->DataDriver())->ProviderDataSet(), Query);
  // The second case bound another driver to the table, but the first one still exists on the form
  // and is found by name.
  auto* SQLDriver = static_cast<TSQLDataDriverVx*>(Module->Root()->FindComponent("ddT11"));
  ASSERT_NE(SQLDriver, nullptr);
  EXPECT_EQ(SQLDriver->SelectSQL()->Text(), "");

  // A data set with an "SQL" property hands its text to a new SQL driver.
  auto* Sql = Create<TQuery>(Module);
  Sql->SetName("Sql1");
  Sql->SQL()->SetText("select * from Orders");
  TMemTableVx* T2 = NewTable(Module);
  T2->SetName("T2");
  // "Sql1" is chosen explicitly because the form now holds several candidate data sets and the
  // preselected one need not be this query.
  Host->QueueModalAnswer(TModalAnswer::For(Module->Root()->Name() + ".T2")
                             .Choose("Sql1")
                             .Choose("TSQLDataDriverVx")
                             .Press("Create"));
  ASSERT_TRUE(EditMTCreateDataDriver(T2, Module));
  auto* FromSql = dynamic_cast<TSQLDataDriverVx*>(T2->DataDriver());
  ASSERT_NE(FromSql, nullptr);
  EXPECT_EQ(FromSql->Name(), "ddT2");
  // A string list's text ends with a line break, so it is trimmed before the comparison.
  EXPECT_EQ(Trim(FromSql->SelectSQL()->Text()), "select * from Orders");

  // Without a chosen class "Create" makes nothing.
  const Integer Count = Module->Root()->ComponentCount();
  Host->QueueModalAnswer(TModalAnswer::For(Module->Root()->Name() + ".T1").Press("Create"));
  // The call still returns true, so the result alone does not tell whether a driver was made. The
  // component count shows that none was.
  EXPECT_TRUE(EditMTCreateDataDriver(T, Module));
  EXPECT_EQ(Module->Root()->ComponentCount(), Count);
}

// A source whose reading fails half-way.
void FailOnThirdRecord(TDataSet* D) {
  // The handler runs after each move to a record. Records 1 and 2 are read normally and the move
  // to record 3 raises EDatabaseError, so a copy breaks after it has already taken some rows.
  D->SetAfterScroll([](TDataSet* S) {
    if (S->RecNo() == 3) DatabaseError("Source broke");
  });
}

// Opens the table if needed and numbers the new rows on from those present: an empty table gets 1,
// 2, 3, and a table with three rows continues with 4.
void Fill(TMemTableVx* T, std::initializer_list<const char*> Names) {
  if (!T->Active()) T->CreateDataSet();
  Integer Id = T->RecordCount();
  for (const char* N : Names) T->AppendRecord({Variant(++Id), Variant(String(N))});
}

TEST_F(MemTableDesign, LocalDataCopiesTheChosenDataSetAndAFailingCopyKeepsTableAndDialog) {
  TMemTableVx* T = NewTable(Module);
  TMemTableVx* Good = NewTable(Module);
  Fill(Good, {"a", "b", "c"});
  TMemTableVx* Bad = NewTable(Module);
  Fill(Bad, {"x", "y", "z", "w"});
  // Installed after filling, so that the handler cannot fire while Fill is appending the third
  // row.
  FailOnThirdRecord(Bad);

  Bad->SetName("Zeta");
  Good->SetName("Alpha");
  const String Caption = Module->Root()->Name() + "." + T->Name();
  Host->QueueModalAnswer(TModalAnswer::For(Caption)
                             .Do([&](TCustomForm* F) {
                               auto* Form = dynamic_cast<TMemTableDataForm*>(F);
                               ASSERT_NE(Form, nullptr);
                               EXPECT_EQ(Lines(Form->DataSetList()->Items()), (std::vector<String>{"Alpha", "Zeta"}))
                                   << "sorted, the table itself left out";
                               EXPECT_TRUE(Form->OkButton()->Enabled());
                             })
                             .Choose(Good->Name())
                             .Press("OK"));
  const Integer Changes = Module->ModifiedCount();
  Item(MenuOf(T).get(), "Assign Local Data...")->Click();
  EXPECT_GT(Module->ModifiedCount(), Changes);
  ASSERT_TRUE(T->Active());
  EXPECT_EQ(T->RecordCount(), 3);

  bool Raised = false;
  Host->QueueModalAnswer(TModalAnswer::For(Caption)
                             .Choose(Bad->Name())
                             .Do([&](TCustomForm* F) {
                               // OK is clicked inside the callback instead of through Press, so
                               // that the exception can be caught here and ModalResult read while
                               // the dialog is still open. "Cancel" then ends it, and EditMemTable
                               // returns false.
                               try {
                                 dynamic_cast<TMemTableDataForm*>(F)->OkButton()->Click();
                               } catch (const EDatabaseError& E) {
                                 Raised = E.Message() == "Source broke";
                               }
                               EXPECT_EQ(F->ModalResult(), mrNone) << "the dialog stays open";
                             })
                             .Press("Cancel"));
  EXPECT_FALSE(EditMemTable(T, Module));
  EXPECT_TRUE(Raised);
  ASSERT_TRUE(T->Active());
  EXPECT_EQ(T->RecordCount(), 3);
  // The failed copy came from rows starting with "x", so an "a" in the first record shows that the
  // earlier data survived and not just the record count.
  T->First();
  EXPECT_EQ(T->FieldByName("Name")->AsString(), "a") << "the table keeps its records";

  // Without candidates the list and OK stay disabled.
  Host->CloseModule(Module);
  TDesignModule* Lone = Host->NewModule(TForm::StaticClass());
  TMemTableVx* Alone = NewTable(Lone);
  // The dialog is only constructed and never shown, so no modal answer is queued for it.
  TMemTableDataForm Empty(Alone, Lone);
  EXPECT_FALSE(Empty.OkButton()->Enabled());
  EXPECT_FALSE(Empty.DataSetList()->Enabled());
}

TEST_F(MemTableDesign, FileVerbsUseTheOpenAndSaveDialogsAndWriteTheTextForm) {
  TMemTableVx* T = NewTable(Module);
  Fill(T, {"one", "two"});
  const String File = (Dir / "table.dfm").string();
  // Set-up removed this directory, and saving needs it to exist. The call does nothing if it is
  // already there.
  std::filesystem::create_directories(Dir);
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::Custom([&](TCommonDialog* D) {
    auto* S = dynamic_cast<TSaveDialog*>(D);
    EXPECT_NE(S, nullptr);
    // The lambda returns a bool, so a fatal ASSERT cannot be used; the failed expectation is
    // followed by an explicit return before S is dereferenced.
    if (!S) return false;
    EXPECT_EQ(S->DefaultExt(), "dfm");
    EXPECT_NE(S->Filter().find("*.dfm"), String::npos);
    EXPECT_TRUE(S->Options().Contains(ofOverwritePrompt));
    S->SetFileName(File);
    return true;
  }));
  Item(MenuOf(T).get(), "Save to file...")->Click();
  std::ifstream In(File);
  std::stringstream Text;
  Text << In.rdbuf();
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test: "object " further inside the file would not satisfy it.
  EXPECT_EQ(Text.str().rfind("object ", 0), 0u) << "the text form";

  // This table has no field definitions of its own, so both its structure and its two records must
  // come from the file.
  TMemTableVx* Loaded = Create<TMemTableVx>(Module);
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::Custom([&](TCommonDialog* D) {
    auto* O = dynamic_cast<TOpenDialog*>(D);
    EXPECT_NE(O, nullptr);
    if (!O) return false;
    EXPECT_EQ(O->Title(), "Open File");
    EXPECT_EQ(O->DefaultExt(), "dfm");
    O->SetFileName(File);
    return true;
  }));
  const Integer Changes = Module->ModifiedCount();
  Item(MenuOf(Loaded).get(), "Load from file...")->Click();
  EXPECT_TRUE(Loaded->Active());
  EXPECT_EQ(Loaded->RecordCount(), 2);
  EXPECT_GT(Module->ModifiedCount(), Changes);
  // A cancelled dialog changes nothing.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::Cancel());
  Item(MenuOf(Loaded).get(), "Load from file...")->Click();
  EXPECT_EQ(Loaded->RecordCount(), 2);
}

TEST_F(MemTableDesign, PropertyEditorsOfServerTypeAndSQLCommands) {
  auto* Provider = Create<TSQLConnectionProviderVx>(Module);
  auto* Driver = Create<TSQLDataDriverVx>(Module);
  // Collects the design-time property editors of one object and keeps the one with the wanted
  // name. The result is null when the object has no such property, hence the checks before use.
  auto EditorOf = [&](TPersistent* O, const String& Name) {
    std::unique_ptr<IDesignerSelections> List = CreateSelectionList();
    List->Add(O);
    std::unique_ptr<TPropertyEditor> Found;
    GetComponentProperties(List.get(), tkProperties, Module, [&](std::unique_ptr<TPropertyEditor> E) {
      if (E && E->GetName() == Name) Found = std::move(E);
    });
    return Found;
  };
  auto ServerType = EditorOf(Provider, "ServerType");
  ASSERT_NE(ServerType, nullptr);
  EXPECT_EQ(ServerType->ClassName(), "TServerTypePropertyEditor");
  EXPECT_EQ(ServerType->GetAttributes(), (TPropertyAttributes{paValueList, paMultiSelect, paSortList}));
  std::vector<String> Values;
  ServerType->GetValues([&](const String& S) { Values.push_back(S); });
  // Compares the number of offered values with the provider class's own count, so the test does
  // not depend on which server types are registered.
  EXPECT_EQ(static_cast<Integer>(Values.size()), TConnectionProviderVx::GetServerTypesCount());

  auto Select = EditorOf(Driver, "SelectCommand");
  ASSERT_NE(Select, nullptr);
  EXPECT_EQ(Select->ClassName(), "TSQLCommandProperty");
  EXPECT_TRUE(Select->GetAttributes().Contains(paDialog));
  Host->QueueModalAnswer(TModalAnswer::For("String List Editor").Type("select * from T").Press("OK"));
  Select->Edit();
  // The edit goes in through "SelectCommand" and is read back through SelectSQL, so the two must
  // share the same text.
  EXPECT_EQ(Trim(Driver->SelectSQL()->Text()), "select * from T");

  // The link designer from either property: the table's DetailFields are
  // the index fields, its MasterFields the master's.
  TMemTableVx* Master = NewTable(Module);
  auto* MasterSource = Create<TDataSource>(Module);
  MasterSource->SetDataSet(Master);
  auto* Detail = Create<TMemTableVx>(Module);
  Detail->FieldDefs()->Add("OrderNo", ftInteger);
  Detail->FieldDefs()->Add("CustID", ftInteger);
  Detail->SetMasterSource(MasterSource);
  // Makes persistent fields from the definitions of both tables, which are never opened here. The
  // form root owns the fields.
  for (TMemTableVx* T : {Master, Detail})
    for (Integer I = 0; I < T->FieldDefs()->Count(); ++I) T->FieldDefs()->Items(I)->CreateField(Module->Root());
  auto Link = EditorOf(Detail, "DetailFields");
  ASSERT_NE(Link, nullptr);
  EXPECT_EQ(Link->ClassName(), "TMemTableFieldLinkProperty");
  // "CustID" is the detail side and "ID" the master side. "Add" joins the two into a link and "OK"
  // writes it, so one edit begun from DetailFields sets both properties.
  Host->QueueModalAnswer(
      TModalAnswer::For("Field Link Designer").Choose("CustID").Choose("ID").Press("Add").Press("OK"));
  Link->Edit();
  EXPECT_EQ(Detail->DetailFields(), "CustID");
  EXPECT_EQ(Detail->MasterFields(), "ID");
  EXPECT_EQ(EditorOf(Detail, "MasterFields")->ClassName(), "TMemTableFieldLinkProperty");
}

// Last: the SQL driver's verb opens the SQL data-driver edit window.
TEST_F(MemTableDesign, SQLDriverVerbOpensTheEditWindow) {
  auto* Driver = Create<TSQLDataDriverVx>(Module);
  auto Menu = MenuOf(Driver);
  EXPECT_EQ(Captions(Menu->Items()), (std::vector<String>{"UpdateSQL Editor..."}));
  Host->QueueModalAnswer(TModalAnswer::For("Edit - " + Driver->Name() + " (TSQLDataDriverVx)").Press("Cancel"));
  Menu->Items()->Items(0)->Click();
  // Asserted first because back() on an empty list is undefined. The caption then shows that the
  // click opened the window of this very driver.
  ASSERT_FALSE(Host->AnsweredForms().empty());
  EXPECT_EQ(Host->AnsweredForms().back(), "Edit - " + Driver->Name() + " (TSQLDataDriverVx)");
}

}  // namespace
}  // namespace vx
