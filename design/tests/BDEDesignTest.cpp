// The BDE design package: design databases named for the life of the
// package, shared by DatabaseName, their trees by database type and the
// query plan of Oracle databases, loaded and unloaded in the designer host.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "AccessTestSupport.h"
#include "design/BDEDataDriverDesignVx.h"
#include "drivers/BDEDataDriverVx.h"
#include "design/DesignerHost.h"
#include "design/SQLDataEditWinVx.h"
#include "design/tests/DesignSQLiteEngine.h"
#include "design/tests/DesignTestSupport.h"
#include "memtable/MemTableVx.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Dialogs.h"

namespace vx {
namespace {

// Gives each test a session with three aliases of its own. LITE and LITEORA open the same SQLite
// file, but LITEORA reports ORACLE as its database type; FBIB is an INTRBASE alias on the Firebird
// test database.
class BDEDesign : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
    DataFile = sqlitetest::MakeTestDataBaseFile();
    Firebird = test::FirebirdTestParams();
    // The stream is a temporary that is closed at the end of this statement, so the alias file is
    // complete before the session is pointed at it below.
    std::ofstream(Folder / "aliases.ini") << "[LITE]\nDRIVER=SQLITE\nPATH=" << DataFile
                                          << "\n\n[LITEORA]\nDRIVER=SQLITE\nDATABASE TYPE=ORACLE\nPATH=" << DataFile
                                          << "\n\n[FBIB]\nDRIVER=INTRBASE\nDATABASE TYPE=INTRBASE\nPATH="
                                          << Firebird.Value("Database") << "\nUSER NAME=" << Firebird.Value("User_Name")
                                          << "\n";
    // The session outlives the test, so its former configuration file is remembered here and put
    // back in TearDown.
    OldConfig = Session()->ConfigFile();
    Session()->SetConfigFile((Folder / "aliases.ini").string());
    Host->LoadPackage(DesignPackageName);
    Host->LoadPackage(BDEDesignPackageName);
    Module = Host->NewModule(TDataModule::StaticClass());
  }
  void TearDown() override {
    EXPECT_EQ(Host->PendingModalAnswers(), 0u);
    EXPECT_EQ(HeadlessDialogResponder()->PendingAnswers(), 0u);
    DesignHostTest::TearDown();
    // Restored after the host is torn down and before the folder goes, so the session does not
    // keep pointing at a deleted alias file.
    Session()->SetConfigFile(OldConfig);
    std::filesystem::remove_all(Folder);
  }
  // Places a driver on the test's module as the designer would. It has no design database yet;
  // Build or ForceGetNewDesignDataBase brings one.
  TBDEDataDriverVx* NewDriver(const String& DatabaseName) {
    auto* D = static_cast<TBDEDataDriverVx*>(
        Module->CreateComponent(TBDEDataDriverVx::StaticClass(), Module->Root(), 0, 0, 0, 0));
    D->SetDatabaseName(DatabaseName);
    return D;
  }
  // The database editor opens on the own database; Cancel keeps it as built.
  TBDEDesignDataBaseVx* Build(TBDEDataDriverVx* D) {
    // The answer has to be queued first, because the editor opens and closes inside
    // ForceGetNewDesignDataBase.
    Host->QueueModalAnswer(
        TModalAnswer().Do([](TCustomForm* F) { EXPECT_EQ(F->Caption(), "Database Editor"); }).Press("Cancel"));
    // Gives null when no design database was made or it is of another class, so callers assert on
    // the result before using it.
    return dynamic_cast<TBDEDesignDataBaseVx*>(D->ForceGetNewDesignDataBase());
  }

  const std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("vx_bdedesign_" + std::to_string(getpid()));
  String DataFile, OldConfig;
  TEngineParams Firebird;
  TDesignModule* Module = nullptr;
};

TEST_F(BDEDesign, DriversOfOneDatabaseNameShareADesignDatabaseNamedForTheLifeOfThePackage) {
  TBDEDataDriverVx* D1 = NewDriver("LITE");
  TBDEDesignDataBaseVx* DB = Build(D1);
  ASSERT_NE(DB, nullptr);
  EXPECT_EQ(DB->OwnDataBase()->DatabaseName(), "BDEDataDriverVxDataBaseName1");
  EXPECT_EQ(DB->OwnDataBase()->AliasName(), "LITE");
  EXPECT_EQ(DB->RuntimeDataBaseName(), "LITE");
  EXPECT_EQ(DB->GetEngineName(), "BDE");
  // The same name, without asking; another letter case is another database.
  EXPECT_EQ(NewDriver("LITE")->ForceGetNewDesignDataBase(), DB);
  // DatabaseName is compared with regard to case here, so "lite" does not match the database made
  // for "LITE".
  TBDEDataDriverVx* Lower = NewDriver("lite");
  EXPECT_FALSE(DB->DesignDataBaseConnetionEqual(Lower));
  Host->QueueModalAnswer(TModalAnswer::For("Active design connections").Do([](TCustomForm* F) {
    F->SetModalResult(mrCancel);
  }));
  // With another design database open, the host first offers the active connections. Cancelling
  // that form leaves the driver without one.
  EXPECT_EQ(Lower->ForceGetNewDesignDataBase(), nullptr);
  // It runs the driver's commands on the alias.
  D1->SelectSQL()->SetText("select NAME from CUSTOMERS where CITY = :CITY order by ID");
  D1->SelectCommand()->GetParams()->ParamByName("CITY")->SetValue(Variant("Oslo"));
  TDataSet* Cursor = nullptr;
  bool FreeOnEof = false;
  // A statement that returns rows gives -1 and hands them over through Cursor.
  EXPECT_EQ(DB->Execute(D1->SelectCommand(), Cursor, FreeOnEof), -1);
  // Takes ownership before the assertion below, so the dataset is freed on an early return too.
  std::unique_ptr<TDataSet> Rows(Cursor);
  ASSERT_NE(Cursor, nullptr);
  EXPECT_EQ(Rows->RecordCount(), 2);
  // A standard database has no tree and no service.
  TObjectList List(false);
  EXPECT_EQ(DB->GetServerTypeName(), "STANDARD");
  EXPECT_FALSE(DB->BuildObjectTree(&List));
  EXPECT_EQ(DB->GetCustomDBService(), nullptr);
  EXPECT_EQ(DB->GetSpecParamsList(), "");
  // A driver naming a database component: the copy uses up two numbers.
  Host->UnloadPackage(BDEDesignPackageName);
  // Unloading takes the design database away from the driver, so DB is not used from here on.
  EXPECT_EQ(D1->GetDesignDataBase(), nullptr);
  EXPECT_EQ(GetAccessEngineByName("BDE"), nullptr);
  Host->LoadPackage(BDEDesignPackageName);
  // An open database component, not an alias, now carries the name. The design copy takes over its
  // alias LITE, while RuntimeDataBaseName still gives the driver's APPDB.
  TDatabase App(nullptr);
  App.SetDatabaseName("APPDB");
  App.SetAliasName("LITE");
  App.Open();
  TBDEDesignDataBaseVx* Copy = Build(NewDriver("APPDB"));
  ASSERT_NE(Copy, nullptr);
  // Reloading the package started the numbering again. The copy used up 1 and 2 and kept 2, so the
  // next free name ends in 3; a count running on from the first database would have given higher
  // numbers.
  EXPECT_EQ(Copy->OwnDataBase()->DatabaseName(), "BDEDataDriverVxDataBaseName2");
  EXPECT_EQ(Copy->OwnDataBase()->AliasName(), "LITE");
  EXPECT_EQ(Copy->RuntimeDataBaseName(), "APPDB");
  EXPECT_EQ(NextDesignDatabaseName(), "BDEDataDriverVxDataBaseName3");
}

TEST_F(BDEDesign, AnInterBaseAliasReportsINTRBASEAndBuildsTheInterBaseTree) {
  TBDEDesignDataBaseVx* DB = Build(NewDriver("FBIB"));
  ASSERT_NE(DB, nullptr);
  // The alias file holds no password, so it is set on the own database before anything below
  // connects.
  if (!Firebird.Value("Password").empty()) DB->OwnDataBase()->Params()->SetValues("PASSWORD", Firebird.Value("Password"));
  EXPECT_EQ(DB->GetServerTypeName(), "INTRBASE");
  // No server service carries that name, so the universal service has none.
  TBDEUniService Uni(DB);
  // The universal service looks for a server service by type name and finds none for INTRBASE. The
  // design database still builds its tree, through TInterbaseDBService, as the checks below show.
  EXPECT_EQ(Uni.ServerService(), nullptr);
  EXPECT_EQ(Uni.CreateRootNodes(), nullptr);
  TObjectList List(false);
  EXPECT_TRUE(DB->BuildObjectTree(&List));
  EXPECT_GT(List.Count(), 0);
  EXPECT_NE(dynamic_cast<TInterbaseDBService*>(DB->GetCustomDBService()), nullptr);
  EXPECT_NE(DB->GetSpecParamsList(), "");
  // Disconnecting drops the service; it is made again on demand.
  DB->SetConnected(false);
  EXPECT_NE(DB->GetCustomDBService(), nullptr);
}

// Stands in for an Oracle server over SQLite: it records the statements and
// answers EXPLAIN PLAN by writing plan rows under the statement id given.
class TRecordingBDEDataBase : public TBDEDesignDataBaseVx {
 public:
  using TBDEDesignDataBaseVx::TBDEDesignDataBaseVx;
  // Records each statement before deciding what to do with it. An EXPLAIN PLAN is answered here,
  // since SQLite does not know this form; everything else, such as the closing delete, really runs
  // on the alias.
  Integer ExecuteSQL(const String& SQL, const TParamsArr& Params) override {
    Statements.push_back(SQL);
    // Params holds names and values in turn, so a statement with one parameter counts as 2.
    ParamCounts.push_back(static_cast<Integer>(Params.size()));
    const String Head = "EXPLAIN PLAN SET STATEMENT_ID = '";
    // True unless the text starts with Head, as the search is tried at position 0 alone.
    if (SQL.rfind(Head, 0) != 0) return TBDEDesignDataBaseVx::ExecuteSQL(SQL, Params);
    // Cuts out the text between the quote that ends Head and the next one: "... = 'VXPLAN1' FOR"
    // gives VXPLAN1. Quotes later in the explained statement do not matter.
    const String Id = SQL.substr(Head.size(), SQL.find('\'', Head.size()) - Head.size());
    // Writes a small tree: row 1 has a null parent and is the root, row 2 has parent 1.
    for (int Row = 1; Row <= 2; ++Row)
      TBDEDesignDataBaseVx::ExecuteSQL(
          "insert into PLAN_TABLE (STATEMENT_ID, ID, PARENT_ID, POSITION, OPERATION) values (:S, :I, :P, :O, 'SCAN')",
          {Variant("S"), Variant(Id), Variant("I"), Variant(Row), Variant("P"), Row == 1 ? Variant() : Variant(1),
           Variant("O"), Variant(Row)});
    return 0;
  }
  std::vector<String> Statements;
  std::vector<Integer> ParamCounts;
};

TEST_F(BDEDesign, EachQueryPlanReadsAndRemovesOnlyItsOwnRows) {
  {
    // The block closes this connection before the design databases open the same file.
    TEngineParams P;
    P.SetValue("Database", DataFile);
    auto Raw = AccessEngine("SQLITE")->Connect(P);
    test::Exec(Raw.get(), "CREATE TABLE PLAN_TABLE (STATEMENT_ID VARCHAR(30), ID INTEGER, PARENT_ID INTEGER, "
                          "POSITION INTEGER, OPERATION VARCHAR(30))");
    // A row of some earlier plan, with the same ID 1 as the first new row. It would turn up in the
    // result, or be deleted, if the plan were not limited to its own statement id.
    test::Exec(Raw.get(), "INSERT INTO PLAN_TABLE VALUES ('OLD', 1, NULL, 1, 'EARLIER')");
  }
  // Opens a new connection for each count, so it sees what has been committed to the file and not
  // the state of the design database's connection.
  auto Count = [&](const char* Where) {
    TEngineParams P;
    P.SetValue("Database", DataFile);
    auto Raw = AccessEngine("SQLITE")->Connect(P);
    return test::Scalar(Raw.get(), String("SELECT COUNT(*) FROM PLAN_TABLE WHERE ") + Where).AsInteger();
  };
  TBDEDataDriverVx* D = NewDriver("LITEORA");
  // The doubled quote checks that the statement reaches EXPLAIN PLAN unchanged.
  D->SelectSQL()->SetText("select * from CUSTOMERS where NAME = 'it''s'");
  // Both aliases lead to the same file; the database type alone decides whether a plan is made.
  for (const char* Alias : {"LITE", "LITEORA"}) {
    TRecordingBDEDataBase DB(false, nullptr);
    DB.OwnDataBase()->SetAliasName(Alias);
    TMemTableVx Plan(nullptr);
    DB.BuildQueryPlan(&Plan, D->SelectCommand());
    if (String(Alias) == "LITE") {
      // Not Oracle: nothing runs and the table stays as it was.
      EXPECT_TRUE(DB.Statements.empty());
      EXPECT_FALSE(Plan.Active());
      EXPECT_EQ(Count("1=1"), 1);
      continue;
    }
    // The explain and the delete go through ExecuteSQL. Reading the plan rows does not, so it is
    // not among the recorded statements.
    ASSERT_EQ(DB.Statements.size(), 2u);
    EXPECT_EQ(DB.Statements[0], "EXPLAIN PLAN SET STATEMENT_ID = 'VXPLAN1' FOR \rselect * from CUSTOMERS where NAME = 'it''s'\n");
    EXPECT_EQ(DB.Statements[1], "delete from PLAN_TABLE where STATEMENT_ID = :STATEMENT_ID");
    EXPECT_EQ(DB.ParamCounts[1], 2);
    ASSERT_TRUE(Plan.Active());
    EXPECT_EQ(Plan.RecordCount(), 2);
    EXPECT_EQ(Plan.TreeList()->KeyFieldName(), "ID");
    EXPECT_EQ(Plan.TreeList()->RefParentFieldName(), "PARENT_ID");
    EXPECT_TRUE(Plan.TreeList()->Active());
    // The plan rows are gone from the table although Plan still shows both: it holds its own copy
    // in memory.
    EXPECT_EQ(Count("STATEMENT_ID <> 'OLD'"), 0);
    EXPECT_EQ(Count("STATEMENT_ID = 'OLD'"), 1);
    // The next plan has the next id.
    DB.BuildQueryPlan(&Plan, D->SelectCommand());
    // Each plan records two statements, so the second plan's explain is at index 2.
    EXPECT_EQ(DB.Statements[2].rfind("EXPLAIN PLAN SET STATEMENT_ID = 'VXPLAN2' FOR \r", 0), 0u);
    // Still 2 and not 4: the new plan replaces the old rows in the table.
    EXPECT_EQ(Plan.RecordCount(), 2);
  }
}

// The window over a SQLite alias and an InterBase alias on Firebird: Execute
// fills the result grid, "Build updates" writes the table's commands and OK
// hands them to the driver.
TEST_F(BDEDesign, TheEditWindowBuildsUpdatesOverSQLiteAndInterBaseAliases) {
  auto Fb = AccessEngine("FIREBIRD")->Connect(Firebird);
  test::RecreateTable(Fb.get(), "BDED_T", "ID integer not null primary key, NAME varchar(20)");
  test::Exec(Fb.get(), "insert into BDED_T (ID, NAME) values (1, 'Ann')");
  struct TCase {
    const char* Alias;
    const char* Table;
    Integer Rows;
  };
  for (const TCase& C : {TCase{"LITE", "CUSTOMERS", 3}, TCase{"FBIB", "BDED_T", 1}}) {
    SCOPED_TRACE(C.Alias);
    TBDEDataDriverVx* D = NewDriver(C.Alias);
    D->SelectSQL()->SetText(String("select * from ") + C.Table);
    // EditSQLDataDriverVx returns only when its window closes, so the answers for all the dialogs
    // are queued beforehand. They are used in order: the edit window first, then Cancel for the
    // database editor, then the form that generates the update commands.
    Host->QueueModalAnswer(TModalAnswer()
                               .Press("&Execute")
                               .Do([&](TCustomForm* F) {
                                 auto* W = dynamic_cast<TSQLDataEditWin*>(F);
                                 // Inside a lambda a failed ASSERT leaves just the lambda, so the
                                 // remaining presses still close the window.
                                 ASSERT_NE(W, nullptr);
                                 EXPECT_EQ(W->ResultTable()->RecordCount(), C.Rows);
                               })
                               .Press("Build updates")
                               .Press("Ok"));
    Host->QueueModalAnswer(TModalAnswer().Press("Cancel"));
    Host->QueueModalAnswer(
        TModalAnswer().Press("Get &Table Fields").Press("&Generate update commands").Press("&OK"));
    EXPECT_EQ(EditSQLDataDriverVx(D, nullptr), mrOk);
    // Compares the first line alone; the condition that follows depends on the table's fields.
    EXPECT_EQ(D->DeleteSQL()->Strings(0), String("delete from ") + C.Table);
    EXPECT_NE(dynamic_cast<TBDEDesignDataBaseVx*>(D->GetDesignDataBase()), nullptr);
    // Frees the design database at the end of each pass, so the next alias starts with none open
    // and no connection of the window is left on BDED_T when it is dropped.
    delete static_cast<TDesignDataBaseVx*>(D->GetDesignDataBase());
  }
  test::Exec(Fb.get(), "drop table BDED_T");
}

TEST_F(BDEDesign, ThePackageRegistersItsEditorsAndUnloadingTakesThemAway) {
  EXPECT_EQ(Host->Registries().PackageComponents(BDEDesignPackageName),
            (std::vector<TClass>{TBDEDataDriverVx::StaticClass(), TBDEConnectionProviderVx::StaticClass()}));
  ASSERT_NE(GetDBServiceEngineList(), nullptr);
  // Searches the list afresh at each call, so the same check serves before and after the package
  // is unloaded.
  auto HasUniPair = [] {
    for (Integer I = 0; I < GetDBServiceEngineList()->Count(); ++I)
      if (static_cast<TDBServiceItem*>(GetDBServiceEngineList()->Items(I))->DBService ==
          DBServiceClassOf<TBDEUniService>())
        return true;
    return false;
  };
  EXPECT_TRUE(HasUniPair());
  // The driver's DatabaseName offers the session's databases.
  TDatabase App(nullptr);
  App.SetDatabaseName("APPDB");
  App.SetAliasName("LITE");
  App.Open();
  TBDEDataDriverVx* D = NewDriver("");
  std::unique_ptr<IDesignerSelections> Selection = CreateSelectionList();
  Selection->Add(D);
  std::vector<String> Values;
  // The callback owns each editor it is given, so those for other properties are freed as it
  // returns.
  GetComponentProperties(Selection.get(), tkProperties, Module, [&](std::unique_ptr<TPropertyEditor> E) {
    if (E->GetName() != "DatabaseName") return;
    EXPECT_NE(dynamic_cast<TDatabaseNameProperty*>(E.get()), nullptr);
    E->GetValues([&](const String& V) { Values.push_back(V); });
  });
  EXPECT_NE(std::find(Values.begin(), Values.end(), "APPDB"), Values.end());
  // The provider's verb only while its inline connection is used at design time.
  auto* Provider = static_cast<TBDEConnectionProviderVx*>(
      Module->CreateComponent(TBDEConnectionProviderVx::StaticClass(), Module->Root(), 0, 0, 0, 0));
  // The provider already has a design database without any dialog, unlike a driver, which gets one
  // through Build.
  EXPECT_NE(dynamic_cast<TBDEDesignDataBaseVx*>(Provider->GetDesignDataBase()), nullptr);
  std::unique_ptr<TComponentEditor> Editor = Host->Registries().GetComponentEditor(Provider, Module);
  EXPECT_EQ(Editor->GetVerbCount(), 0);
  // The same editor object is asked again afterwards: its verb count follows the provider's
  // current state and is not fixed when the editor is made.
  Provider->InlineConnection()->SetUseAtDesignTime(true);
  ASSERT_EQ(Editor->GetVerbCount(), 1);
  EXPECT_EQ(Editor->GetVerb(0), "Design-time Database Editor ...");
  Host->QueueModalAnswer(
      TModalAnswer().Do([](TCustomForm* F) { EXPECT_EQ(F->Caption(), "Database Editor"); }).Press("Cancel"));
  Editor->ExecuteVerb(0);
  // The component editor belongs to the package, so it is released before the package is unloaded.
  Editor.reset();
  Host->UnloadPackage(BDEDesignPackageName);
  EXPECT_TRUE(Host->Registries().PackageComponents(BDEDesignPackageName).empty());
  EXPECT_FALSE(HasUniPair());
  EXPECT_EQ(BDEConnectionProviderDesignService(), nullptr);
  EXPECT_FALSE(GetDesignDataBuilderProcVx(TBDEDataDriverVx::StaticClass()));
}

}  // namespace
}  // namespace vx
