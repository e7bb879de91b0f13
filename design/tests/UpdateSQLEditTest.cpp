// The update-SQL dialog and its tokenizer: table names read from select
// texts (aliases skipped, quoted names marked), fields read back from an
// update text, readers that stop quietly at any end of text, and the
// dialog opened on a designed SQL driver over the SQLite test database,
// answered through the host: generation with and without quoting, dotted
// table names, the get-record text of a select with its own clauses, and
// the messages of generating without fields and of OK with settings changed.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "design/DBServicesVx.h"
#include "design/DesignerHost.h"
#include "design/UpdateSQLEditVx.h"
#include "design/tests/DesignSQLiteEngine.h"
#include "design/tests/DesignTestSupport.h"
#include "memtable/DataDriverVx.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {
namespace {

using namespace sqlitetest;

// Copies the list into a vector, so a whole text is compared at once and a failure prints all of
// its lines.
std::vector<String> Lines(TStrings* List) {
  std::vector<String> R;
  for (Integer I = 0; I < List->Count(); ++I) R.push_back(List->Strings(I));
  return R;
}

// The quotes are stripped from the names, and the list remembers for each entry whether it had
// them. A dotted name stays one entry, and a text that is no select gives none.
TEST(SQLParser, SelectTablesSkipAliasesAndMarkQuotedNames) {
  struct Case {
    const char* Text;
    std::vector<String> Tables;
    std::vector<bool> Quoted;
  } Cases[] = {
      {"select a.ID, b.X from CUSTOMERS a, ORDERS b where a.ID = b.CUSTOMER_ID", {"CUSTOMERS", "ORDERS"}, {false, false}},
      {"SELECT * FROM \"My Table\" t", {"My Table"}, {true}},
      {"select * from main.CUSTOMERS", {"main.CUSTOMERS"}, {false}},
      {"select * from", {}, {}},
      {"update T set A = 1", {}, {}},
      {"select * from 'unterminated", {"unterminated"}, {true}},
  };
  for (const Case& C : Cases) {
    TSQLParser Parser(C.Text);
    TStringList List;
    // An entry from before has to disappear, so the reader must replace the list's content and not
    // add to it.
    List.Add("stale");
    Parser.GetSelectTableNames(&List);
    EXPECT_EQ(Lines(&List), C.Tables) << C.Text;
    // Bounded by both sizes, so a wrong number of tables is reported by the comparison above and
    // does not index past the expected flags.
    for (Integer I = 0; I < List.Count() && I < static_cast<Integer>(C.Quoted.size()); ++I)
      EXPECT_EQ(SQLTableNameQuoted(&List, I), C.Quoted[static_cast<std::size_t>(I)]) << C.Text;
  }
}

TEST(SQLParser, UpdateTextGivesItsTableSetFieldsAndWhereFields) {
  // The second condition stands in parentheses, which the reader of the where fields has to look
  // through.
  TSQLParser Parser("update CUSTOMERS\r\nset\r\n  NAME = :NAME,\r\n  CITY = :CITY\r\nwhere\r\n  ID = :OLD_ID and\r\n"
                    "  (K2 = :OLD_K2)");
  String Table;
  Parser.GetUpdateTableName(Table);
  EXPECT_EQ(Table, "CUSTOMERS");
  TStringList Fields;
  Parser.GetUpdateFields(&Fields);
  EXPECT_EQ(Lines(&Fields), (std::vector<String>{"NAME", "CITY"}));
  // The same list is used again, so NAME and CITY must be gone afterwards. The names come from the
  // left of each comparison: ID, not the parameter OLD_ID.
  Parser.GetWhereFields(&Fields);
  EXPECT_EQ(Lines(&Fields), (std::vector<String>{"ID", "K2"}));
  // Texts that break off anywhere keep what was found and never raise.
  for (const char* Broken : {"update", "update T set", "update T set A =", "update T set A = 1, B", "select",
                             "update T set A = :A where B = ", "\"", ""}) {
    // Each broken text goes through all five readers, including those meant for the other kind of
    // statement.
    TSQLParser P(Broken);
    String T;
    EXPECT_NO_THROW(P.GetUpdateTableName(T)) << Broken;
    EXPECT_NO_THROW(P.GetUpdateFields(&Fields)) << Broken;
    EXPECT_NO_THROW(P.GetWhereFields(&Fields)) << Broken;
    EXPECT_NO_THROW(P.GetSelectTableNames(&Fields)) << Broken;
    EXPECT_NO_THROW(P.HasOwnSelectClause()) << Broken;
  }
}

TEST(SQLParser, OwnClausesCountOnlyOutsideParenthesesAndQuotes) {
  // A clause word counts only at the outer level: the where of a subselect in parentheses and a
  // column named "where" in quotes do not. The word order needs its by; alone after the table it
  // changes nothing. An update text gives false in spite of its where.
  const std::pair<const char*, bool> Cases[] = {
      {"select * from T", false},
      {"select * from T where A = 1", true},
      {"select * from T\r\norder by A", true},
      {"select A, count(*) from T group by A", true},
      {"select A from T having count(*) > 1", true},
      {"select A from T union select A from U", true},
      {"select (select max(X) from U where U.K = 1) M from T", false},
      {"select \"where\" from T", false},
      {"select * from T t order", false},
      {"update T set A = 1 where B = 2", false},
  };
  for (auto [Text, Own] : Cases) EXPECT_EQ(TSQLParser(Text).HasOwnSelectClause(), Own) << Text;
}

// A driver on a data module with a design database of its own over the
// SQLite test file.
class UpdateSQLEdit : public DesignHostTest {
 protected:
  // The base class makes the host, so its SetUp has to run first. The package is loaded before the
  // driver is created.
  void SetUp() override {
    DesignHostTest::SetUp();
    Host->LoadPackage(DesignPackageName);
    Module = Host->NewModule(TDataModule::StaticClass());
    Driver = static_cast<TSQLDataDriverVx*>(
        Module->CreateComponent(TSQLDataDriverVx::StaticClass(), Module->Root(), 0, 0, 0, 0));
    DataBase = std::make_unique<TSQLiteDesignDataBase>(false, MakeTestDataBaseFile());
    // The driver gets a plain pointer; the fixture keeps the ownership.
    Driver->SetDesignDataBase(DataBase.get());
  }
  // The queues are checked before the base class tears down. An answer left over means that a
  // dialog or a question a test counted on never came up.
  void TearDown() override {
    EXPECT_EQ(Host->PendingModalAnswers(), 0u);
    EXPECT_EQ(HeadlessDialogResponder()->PendingAnswers(), 0u);
    DesignHostTest::TearDown();
  }
  // Replaces the whole select text of the driver. The list exists only for the duration of the
  // call.
  void SetSelect(const String& Text) {
    TStringList L;
    L.SetText(Text);
    Driver->SetSelectSQL(&L);
  }
  static TUpdateSQLEditFormVx* Dialog(TCustomForm* Form) {
    auto* D = dynamic_cast<TUpdateSQLEditFormVx*>(Form);
    EXPECT_NE(D, nullptr);
    return D;
  }
  // Sets the state of each row, so whatever was selected before and is not named gets deselected.
  // A name that is not in the list is passed over silently.
  static void Select(TListBox* List, std::vector<String> Names) {
    for (Integer I = 0; I < List->Count(); ++I) {
      bool S = false;
      for (const String& N : Names) S = S || N == List->Items()->Strings(I);
      List->SetSelected(I, S);
    }
  }

  TDesignModule* Module = nullptr;
  TSQLDataDriverVx* Driver = nullptr;
  // Lives until the fixture object itself is destroyed, which is after TearDown has finished with
  // the host and the driver.
  std::unique_ptr<TSQLiteDesignDataBase> DataBase;
};

TEST_F(UpdateSQLEdit, GeneratesFromTheTableFieldsAndOkHandsTheTextsToTheDriver) {
  SetSelect("select * from CUSTOMERS");
  // A driver with dynamic SQL gets the dynamic lists too.
  Driver->DynaSQLParams()->SetOptions(TDynaSQLOptionsVx{dsoDynamicSQLUpdateVx});
  // Filled in by a step that runs while the dialog is open and compared after it has closed, hence
  // captured by reference.
  String Caption;
  // The steps are queued before the dialog exists and run in this order once it is shown: the
  // fields are read, then selected, then the texts are generated and taken over.
  Host->QueueModalAnswer(TModalAnswer()
                             .Do([&](TCustomForm* F) {
                               Caption = F->Caption();
                               // One table and no update text: the lists wait for the fields.
                               EXPECT_EQ(Dialog(F)->KeyFieldList()->Count(), 0);
                             })
                             .Press("Get &Table Fields")
                             .Do([&](TCustomForm* F) {
                               // ID is chosen as key only, so it should turn up in the where parts
                               // and be missing from the set part and from the insert columns.
                               Select(Dialog(F)->KeyFieldList(), {"ID"});
                               Select(Dialog(F)->UpdateFieldList(), {"NAME", "CITY"});
                             })
                             .Press("&Generate update commands")
                             .Press("&OK"));
  // Does not return until the queued steps have closed the dialog; true stands for OK.
  ASSERT_TRUE(EditDataDriverUpdateSQL(Driver));
  EXPECT_EQ(Caption, "DataModule1.SQLDataDriverVx1 ()");
  // The set lines are joined by a comma at the end of each line but the last, so NAME carries one
  // and CITY does not.
  EXPECT_EQ(Lines(Driver->UpdateSQL()), (std::vector<String>{"update CUSTOMERS", "set", "  NAME = :NAME,",
                                                              "  CITY = :CITY", "where", "  ID = :OLD_ID"}));
  EXPECT_EQ(Lines(Driver->InsertSQL()),
            (std::vector<String>{"insert into CUSTOMERS", "  (NAME, CITY)", "values", "  (:NAME, :CITY)"}));
  EXPECT_EQ(Lines(Driver->DeleteSQL()), (std::vector<String>{"delete from CUSTOMERS", "where", "  ID = :OLD_ID"}));
  // The key lines follow a where line of their own.
  EXPECT_EQ(Lines(Driver->GetrecSQL()), (std::vector<String>{"select * from CUSTOMERS", "where", "  ID = :OLD_ID"}));
  // The dynamic lists are the selected names joined with commas, without the colons and OLD_
  // prefixes of the texts.
  EXPECT_EQ(Driver->DynaSQLParams()->UpdateFields(), "NAME,CITY");
  EXPECT_EQ(Driver->DynaSQLParams()->KeyFields(), "ID");
  EXPECT_EQ(Driver->DynaSQLParams()->UpdateTable(), "CUSTOMERS");
}

TEST_F(UpdateSQLEdit, QuotedTablesQuotedFieldsAndDottedNames) {
  // Each case gives the select text, the state of the quoting option and the whole update text
  // expected. With the option on, a parameter is quoted together with its prefix, as in :"OLD_ID",
  // and an undotted table name that was not quoted in the select text stays bare.
  struct Case {
    const char* Select;
    bool QuoteFields;
    std::vector<String> Update;
  } Cases[] = {
      // Quoted in the select text: quoted without the option.
      {"select * from \"CUSTOMERS\"", false,
       {"update \"CUSTOMERS\"", "set", "  NAME = :NAME", "where", "  ID = :OLD_ID"}},
      // The option: the table prefix, quoted fields, quoted OLD_ names.
      {"select * from CUSTOMERS", true,
       {"update CUSTOMERS", "set", "  CUSTOMERS.\"NAME\" = :\"NAME\"", "where", "  CUSTOMERS.\"ID\" = :\"OLD_ID\""}},
      // A dotted name: each part quoted on its own, in the prefix too.
      {"select * from main.CUSTOMERS", true,
       {"update \"main\".\"CUSTOMERS\"", "set", "  \"main\".\"CUSTOMERS\".\"NAME\" = :\"NAME\"", "where",
        "  \"main\".\"CUSTOMERS\".\"ID\" = :\"OLD_ID\""}},
  };
  for (const Case& C : Cases) {
    SetSelect(C.Select);
    Host->QueueModalAnswer(TModalAnswer()
                               .Do([&](TCustomForm* F) {
                                 TUpdateSQLEditFormVx* D = Dialog(F);
                                 // The fields as the table has them (a dotted name is not one SQLite
                                 // resolves through the field list).
                                 for (TListBox* L : {D->KeyFieldList(), D->UpdateFieldList()}) {
                                   // Both lists are filled by hand with the same two names, so all
                                   // three cases generate from equal fields and differ only in
                                   // their quoting.
                                   L->Items()->Clear();
                                   for (const char* N : {"ID", "NAME"}) L->Items()->Add(N);
                                 }
                                 Select(D->KeyFieldList(), {"ID"});
                                 Select(D->UpdateFieldList(), {"NAME"});
                                 D->QuoteFields()->SetChecked(C.QuoteFields);
                               })
                               .Press("&Generate update commands")
                               .Press("&OK"));
    ASSERT_TRUE(EditDataDriverUpdateSQL(Driver)) << C.Select;
    EXPECT_EQ(Lines(Driver->UpdateSQL()), C.Update) << C.Select;
    // The generated update text is taken off the driver again, so the next case does not open the
    // dialog with the result of this one.
    TStringList Empty;
    Driver->SetUpdateSQL(&Empty);
  }
}

TEST_F(UpdateSQLEdit, ListMenusAndBuildBoxesDecideWhatIsSelectedShownAndWritten) {
  SetSelect("select * from CUSTOMERS");
  // Written on one line, unlike anything the dialog generates, so a regenerated text could not be
  // mistaken for it.
  TStringList OldInsert;
  OldInsert.Add("insert into CUSTOMERS (NAME) values (:NAME)");
  Driver->SetInsertSQL(&OldInsert);
  Host->QueueModalAnswer(TModalAnswer()
                             .Press("Get &Table Fields")
                             .Do([&](TCustomForm* F) {
                               TUpdateSQLEditFormVx* D = Dialog(F);
                               TListBox* Keys = D->KeyFieldList();
                               // The CUSTOMERS table of the test database has three fields, and
                               // the counts below rely on that.
                               ASSERT_EQ(Keys->Count(), 3);
                               TMenuItem* Menu = Keys->PopupMenu()->Items();
                               ASSERT_EQ(Menu->Count(), 2);
                               EXPECT_EQ(Menu->Items(1)->Caption(), "&Clear All");
                               // Clearing comes before selecting all, so the count has to go to 0
                               // and back up to 3 and neither check can pass on the state left by
                               // the other.
                               Menu->Items(1)->Click();
                               EXPECT_EQ(Keys->SelCount(), 0);
                               Menu->Items(0)->Click();
                               EXPECT_EQ(Keys->SelCount(), 3);
                               // Changing the selection is enough to make the settings differ from
                               // the generated texts.
                               EXPECT_TRUE(D->SettingsChanged());
                               Select(Keys, {"ID"});
                               Select(D->UpdateFieldList(), {"CITY"});
                               auto* Insert = dynamic_cast<TCheckBox*>(F->FindComponent("BuildCheck1"));
                               ASSERT_NE(Insert, nullptr);
                               EXPECT_EQ(Insert->Caption(), "Build insert SQL");
                               // Unchecking the box hides the page of the insert text, and
                               // generating must then leave the text that is there alone.
                               Insert->SetChecked(false);
                               EXPECT_FALSE(dynamic_cast<TTabSheet*>(F->FindComponent("TabInsert"))->TabVisible());
                             })
                             .Press("&Generate update commands")
                             .Do([&](TCustomForm* F) {
                               // Generating brings the texts in line with the settings, so the OK
                               // that follows closes the dialog without asking anything.
                               EXPECT_FALSE(Dialog(F)->SettingsChanged());
                               // Generating moved on to the SQL page.
                               EXPECT_EQ(dynamic_cast<TPageControl*>(F->FindComponent("PageControl"))->ActivePageIndex(), 1);
                             })
                             .Press("&OK"));
  ASSERT_TRUE(EditDataDriverUpdateSQL(Driver));
  // The old insert text survives both the generation and OK, while the update text is written new.
  EXPECT_EQ(Lines(Driver->InsertSQL()), Lines(&OldInsert));
  EXPECT_EQ(Lines(Driver->UpdateSQL()),
            (std::vector<String>{"update CUSTOMERS", "set", "  CITY = :CITY", "where", "  ID = :OLD_ID"}));
}

// A design database whose DB service generates the update commands.
class TServiceDataBase : public TSQLiteDesignDataBase {
 public:
  using TSQLiteDesignDataBase::TSQLiteDesignDataBase;
  // Always offers its own service, so a driver on this database has its commands generated there
  // and not by the dialog.
  TCustomDBService* GetCustomDBService() override { return &Service; }
  TStrings* GetIncrementObjectsList() override { return &Generators; }
  // The service is tied to the database that holds it, and both live and end together.
  TCustomDBService Service{this};
  TStringList Generators;
};

TEST_F(UpdateSQLEdit, ASelectWithItsOwnWhereKeepsItsGetRecordTextWithOrWithoutADBService) {
  // The dialog's own generation quotes a table quoted in the select text; a
  // DB service gets the name as the table box lists it, without quotes.
  const std::pair<bool, const char*> Cases[] = {{false, "update \"CUSTOMERS\""}, {true, "update CUSTOMERS"}};
  // The quotes in the first line of the update text tell which of the two generators was at work.
  for (auto [UseService, UpdateLine] : Cases) {
    // A database of its own for each round, opened on the same test file as the fixture's.
    TServiceDataBase WithService(false, DataBase->FileName());
    WithService.Generators.Add("GEN_CUSTOMERS");
    // In the first round the driver stays on the fixture's database, so the generator name added
    // above must not show up in the dialog.
    if (UseService) Driver->SetDesignDataBase(&WithService);
    SetSelect("select * from \"CUSTOMERS\" where CITY = 'Oslo'");
    // This text has to be kept: with a where already in the select, key lines cannot simply be
    // appended under a second one.
    TStringList Old;
    Old.Add("select * from CUSTOMERS where ID = :OLD_ID");
    Driver->SetGetrecSQL(&Old);
    // Forgets the questions of the round before, so the count of one below holds for each round by
    // itself.
    HeadlessDialogResponder()->Reset();
    // Generating brings up a message about the get-record text, and this answer lets the steps go
    // on.
    HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
    // UseService is captured by a copy of its own, since C++17 does not let a lambda capture a
    // structured binding by plain reference.
    Host->QueueModalAnswer(TModalAnswer()
                               .Press("Get &Table Fields")
                               .Do([&, UseService = UseService](TCustomForm* F) {
                                 // Increment objects only where the database offers them.
                                 auto* Objects = dynamic_cast<TComboBox*>(F->FindComponent("cbIncrementObject"));
                                 ASSERT_NE(Objects, nullptr);
                                 EXPECT_EQ(Objects->Enabled(), UseService);
                                 EXPECT_EQ(Objects->Items()->Count(), UseService ? 1 : 0);
                                 Select(Dialog(F)->KeyFieldList(), {"ID"});
                                 Select(Dialog(F)->UpdateFieldList(), {"NAME"});
                               })
                               .Press("&Generate update commands")
                               .Press("&OK"));
    ASSERT_TRUE(EditDataDriverUpdateSQL(Driver)) << UseService;
    const std::vector<String> Update = Lines(Driver->UpdateSQL());
    // Checked first because lines up to index 3 are read below.
    ASSERT_GE(Update.size(), 4u);
    EXPECT_EQ(Update[0], UpdateLine);
    EXPECT_EQ(Update[2], "  NAME = :NAME");
    EXPECT_EQ(Update[3], "where");
    EXPECT_EQ(Lines(Driver->GetrecSQL()), Lines(&Old)) << UseService;
    const auto& Q = HeadlessDialogResponder()->Questions();
    ASSERT_EQ(Q.size(), 1u);
    EXPECT_EQ(Q[0].Text, SGetRecNotGeneratedText);
    // The driver goes back to the fixture's database before WithService is destroyed at the end of
    // the round; otherwise it would be left with a dangling pointer.
    Driver->SetDesignDataBase(DataBase.get());
  }
}

TEST_F(UpdateSQLEdit, GeneratingWithoutFieldsAndOkWithChangedSettingsSayWhatIsWrong) {
  SetSelect("select * from CUSTOMERS");
  TStringList Old;
  Old.Add("update CUSTOMERS set NAME = :NAME where ID = :OLD_ID");
  Driver->SetUpdateSQL(&Old);
  String Raised;
  // The answer No is meant for the question about settings that were changed but not generated,
  // and it keeps the dialog open.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbNo));
  Host->QueueModalAnswer(TModalAnswer()
                             .Do([&](TCustomForm* F) {
                               TUpdateSQLEditFormVx* D = Dialog(F);
                               // The update text names the listed table: it is shown, the lists
                               // stay empty until the fields are read.
                               EXPECT_EQ(D->UpdateTableName()->Text(), "CUSTOMERS");
                               EXPECT_EQ(D->UpdateFieldList()->Count(), 0);
                               // Generation is called directly and its exception caught inside the
                               // step, so the message can be compared later and the remaining
                               // steps still run.
                               try {
                                 D->GenerateSQL();
                               } catch (const Exception& E) {
                                 Raised = E.Message();
                               }
                             })
                             .Press("Get &Table Fields")
                             .Press("&OK")
                             // What the modal loop asks before it lets OK close.
                             .Do([&](TCustomForm* F) { EXPECT_FALSE(F->CloseQuery()); })
                             .Press("Cancel"));
  // The dialog ends by Cancel, so the result is false.
  EXPECT_FALSE(EditDataDriverUpdateSQL(Driver));
  EXPECT_EQ(Raised, SSQLGenSelectText);
  const auto& Q = HeadlessDialogResponder()->Questions();
  // One question in all: generating without fields raises an exception and does not ask through
  // the responder, and Cancel closes without asking.
  ASSERT_EQ(Q.size(), 1u);
  EXPECT_EQ(Q[0].Text, SSQLNotGeneratedText);
  // Nothing of what was done in the dialog may reach the driver after Cancel.
  EXPECT_EQ(Lines(Driver->UpdateSQL()), Lines(&Old));
}

}  // namespace
}  // namespace vx
