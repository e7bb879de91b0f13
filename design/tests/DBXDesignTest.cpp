// The dbExpress design package: the connection dialog over the registry
// files, the design database of dbExpress drivers and its builder, loaded
// and unloaded in the designer host.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "design/DBServicesVx.h"
#include "design/DBXDataDriverDesignVx.h"
#include "drivers/DBXDataDriverVx.h"
#include "design/DesignerHost.h"
#include "design/SQLConnEdVx.h"
#include "design/SQLDataEditWinVx.h"
#include "design/tests/DesignSQLiteEngine.h"
#include "design/tests/DesignTestSupport.h"
#include "AccessTestSupport.h"
#include "memtable/MemTableVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Dialogs.h"

namespace vx {
namespace {

// The value is distinctive, so finding it in a shown text can only mean that a password was
// displayed.
const char* const Secret = "s3cr3t-pw";

class DBXDesign : public DesignHostTest {
 protected:
  // The registry folder is set and both files are written before the packages load and any dialog
  // opens, so nothing reads the real settings of the machine. DataFile must be made first, because
  // the LiteA section contains its path.
  void SetUp() override {
    DesignHostTest::SetUp();
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
    SetDBXRegistryFolder(Folder.string());
    DataFile = sqlitetest::MakeTestDataBaseFile();
    Write("dbxconnections.ini", "[LiteA]\nDriverName=SQLITE\nDatabase=" + DataFile +
                                    "\n\n[FbB]\nDriverName=INTERBASE\nDatabase=fb.fdb\nUser_Name=sysdba\n");
    Write("dbxdrivers.ini",
          "[SQLITE]\nVendorLib=libsqlite3.so\nLibraryName=dbxsqlite.so\nGetDriverFunc=getSQLDriverSQLITE\n\n"
          "[INTERBASE]\nVendorLib=libfbclient.so\nLibraryName=dbxfb.so\nGetDriverFunc=getSQLDriverINTERBASE\n");
    Host->LoadPackage(DesignPackageName);
    Host->LoadPackage(DBXDesignPackageName);
    Module = Host->NewModule(TDataModule::StaticClass());
  }
  void TearDown() override {
    // An answer left over means that an expected dialog never opened, so each test also proves
    // that its dialogs came up. The check runs before the base class takes the host down.
    EXPECT_EQ(Host->PendingModalAnswers(), 0u);
    EXPECT_EQ(HeadlessDialogResponder()->PendingAnswers(), 0u);
    DesignHostTest::TearDown();
    // The override is cleared before the folder it points to is deleted.
    SetDBXRegistryFolder(String());
    std::filesystem::remove_all(Folder);
  }
  void Write(const char* Name, const String& Text) { std::ofstream(Folder / Name) << Text; }
  // Database is added first and Password second, so in the dialog's list the password is row 1.
  // The library settings are not filled in here; a test that needs them sets them itself.
  TSQLConnection* NewConnection(const String& Driver) {
    auto* C = static_cast<TSQLConnection*>(
        Module->CreateComponent(TSQLConnection::StaticClass(), Module->Root(), 0, 0, 0, 0));
    C->SetDriverName(Driver);
    C->Params()->Add("Database=" + DataFile);
    C->Params()->Add(String("Password=") + Secret);
    return C;
  }
  // C may be nullptr, which gives a driver without a connection.
  TDBXDataDriverVx* NewDriver(TSQLConnection* C) {
    auto* D = static_cast<TDBXDataDriverVx*>(
        Module->CreateComponent(TDBXDataDriverVx::StaticClass(), Module->Root(), 0, 0, 0, 0));
    D->SetSQLConnection(C);
    return D;
  }
  // A form of another class is recorded as a test failure and answered with nullptr.
  static TfEditDBXConn* Dlg(TCustomForm* F) {
    auto* D = dynamic_cast<TfEditDBXConn*>(F);
    EXPECT_NE(D, nullptr);
    return D;
  }
  // Every line the dialog shows.
  static String Shown(TfEditDBXConn* D) { return D->ValueListEditor1()->Items()->Text() + D->Caption(); }

  // The process id keeps test runs going on at the same time out of each other's files.
  const std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("vx_dbxdesign_" + std::to_string(getpid()));
  String DataFile;
  TDesignModule* Module = nullptr;
};

TEST_F(DBXDesign, TheDialogReadsTheRegistryFilesMasksPasswordsAndWritesBackOnlyOnOk) {
  {
    // The working connection's sample password is a setting, empty by default.
    TfEditDBXConn Fresh(nullptr);
    EXPECT_EQ(Fresh.SQLConnection1()->Params()->Values("Password"), "");
    EXPECT_EQ(Fresh.SQLConnection1()->DriverName(), "Interbase");
    // The names come from dbxconnections.ini in the order of its sections.
    EXPECT_EQ(Fresh.cbConnectionName()->Items()->Text(), "LiteA\nFbB\n");
    EXPECT_EQ(Fresh.cbDriverName()->Items()->IndexOf("SQLITE") >= 0, true);
    EXPECT_EQ(Fresh.cbDriverName()->Items()->IndexOf("INTERBASE") >= 0, true);
  }
  TSQLConnection* C = NewConnection("SQLITE");
  // This differs from the library in the driver file, so the checks below can tell a kept setting
  // from one that was read again.
  C->SetLibraryName("custom.so");
  // The answer must be queued before EditSQLConnection is called, since that call returns only
  // when the dialog has closed. The steps run in the order they are chained.
  Host->QueueModalAnswer(
      TModalAnswer()
          .Do([&](TCustomForm* F) {
            TfEditDBXConn* D = Dlg(F);
            EXPECT_EQ(F->Caption(), "Edit DBExpress Connection");
            EXPECT_EQ(D->cbLibraryName()->Text(), "custom.so");
            // The list shows a fixed mask in place of the value, while the parameter behind it
            // keeps the real one.
            EXPECT_EQ(D->ValueListEditor1()->Items()->Strings(1), "Password=********");
            EXPECT_EQ(Shown(D).find(Secret), String::npos);
            // A connection whose section names the current driver keeps the library settings.
            D->ChooseComboText(D->cbConnectionName(), "LiteA");
            EXPECT_EQ(D->SQLConnection1()->LibraryName(), "custom.so");
            EXPECT_EQ(D->SQLConnection1()->Params()->Values("Database"), DataFile);
            // Another driver's connection reads them from the driver file.
            D->ChooseComboText(D->cbConnectionName(), "FbB");
            EXPECT_EQ(D->SQLConnection1()->DriverName(), "INTERBASE");
            // FbB's own section names no library. Its DriverName leads to the INTERBASE section of
            // dbxdrivers.ini, and the library and vendor library are taken from there.
            EXPECT_EQ(D->cbLibraryName()->Text(), "dbxfb.so");
            EXPECT_EQ(D->SQLConnection1()->VendorLib(), "libfbclient.so");
            EXPECT_EQ(D->SQLConnection1()->Params()->Values("User_Name"), "sysdba");
            // Typing a password replaces it; the list still hides it.
            D->ChooseComboText(D->cbConnectionName(), "LiteA");
            // Adding to Params directly goes past the list, so RegetProperties has to rebuild it
            // before the new row can be edited. PWD is masked just like Password.
            D->SQLConnection1()->Params()->Add("PWD=x");
            D->RegetProperties();
            // Rows of the list and entries of Params share their index, so the parameter's
            // position serves as the row number.
            const Integer Row = D->SQLConnection1()->Params()->IndexOfName("PWD");
            D->ValueListEditor1SetEditText(Row, Secret);
            EXPECT_EQ(D->SQLConnection1()->Params()->Values("PWD"), Secret);
            EXPECT_EQ(D->ValueListEditor1()->Items()->Strings(Row), "PWD=********");
            // A row past the end raises an error instead of adding a parameter.
            EXPECT_THROW(D->ValueListEditor1SetEditText(99, "x"), EListError);
          })
          .Press("Test connection")
          .Press("Cancel"));
  // This answers the message that "Test connection" shows while the dialog is still open; by then
  // LiteA is selected again.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
  // Cancel answers false. The dialog works on a connection of its own, so all the choices made
  // above leave the component with its library name and without a connection name.
  EXPECT_FALSE(EditSQLConnection(C));
  ASSERT_FALSE(HeadlessDialogResponder()->Questions().empty());
  EXPECT_EQ(HeadlessDialogResponder()->Questions().back().Text, SDBXTestConnectionOkVx);
  EXPECT_EQ(C->LibraryName(), "custom.so");
  EXPECT_EQ(C->ConnectionName(), "");
  Host->QueueModalAnswer(TModalAnswer()
                             .Do([&](TCustomForm* F) { Dlg(F)->ChooseComboText(Dlg(F)->cbConnectionName(), "FbB"); })
                             .Press("Ok"));
  EXPECT_TRUE(EditSQLConnection(C));
  EXPECT_EQ(C->ConnectionName(), "FbB");
  EXPECT_EQ(C->DriverName(), "INTERBASE");
  // The function name stands only in the driver file, so Ok hands over the looked-up driver
  // settings along with the connection's.
  EXPECT_EQ(C->GetDriverFunc(), "getSQLDriverINTERBASE");
}

TEST_F(DBXDesign, DriversShareADesignDatabaseOnlyThroughTheirConnectionComponent) {
  TSQLConnection* C1 = NewConnection("SQLITE");
  // Same settings as C1 on purpose: only the component tells the two apart.
  TSQLConnection* C2 = NewConnection("SQLITE");
  TDBXDataDriverVx* D1 = NewDriver(C1);
  // The first driver: a new design database over a copy of its connection, and the dialog opens on it.
  Host->QueueModalAnswer(TModalAnswer()
                             .Do([&](TCustomForm* F) {
                               EXPECT_EQ(Dlg(F)->SQLConnection1()->DriverName(), "SQLITE");
                               EXPECT_EQ(Shown(Dlg(F)).find(Secret), String::npos);
                             })
                             .Press("Ok"));
  // The call opens the connection dialog and returns after it closes, so the answer is queued
  // above.
  auto* DB = dynamic_cast<TDBXDesignDataBaseVx*>(D1->ForceGetNewDesignDataBase());
  ASSERT_NE(DB, nullptr);
  EXPECT_EQ(DB->ApplicationConnection(), C1);
  // OK wrote the dialog's values back into the own connection (closed on the way).
  EXPECT_EQ(DB->OwnConnection()->DriverName(), "SQLITE");
  // The real password survives the round trip through the dialog, though the list showed only the
  // mask.
  EXPECT_EQ(DB->OwnConnection()->Params()->Values("Password"), Secret);
  EXPECT_EQ(DB->GetEngineName(), "DBX");
  // A driver on the same component takes it without asking.
  TDBXDataDriverVx* D3 = NewDriver(C1);
  // No modal answer is queued for this call, since the existing design database is handed out
  // without a dialog.
  EXPECT_EQ(D3->ForceGetNewDesignDataBase(), DB);
  // Equal settings on another component never match: the connection list is asked.
  TDBXDataDriverVx* D2 = NewDriver(C2);
  EXPECT_FALSE(DB->DesignDataBaseConnetionEqual(D2));
  Host->QueueModalAnswer(TModalAnswer().Do([](TCustomForm* F) { F->SetModalResult(mrCancel); }));
  // Cancelling the list leaves the driver without a design database. Cancelling the connection
  // dialog is different: there the new database stays, as the next test shows.
  EXPECT_EQ(D2->ForceGetNewDesignDataBase(), nullptr);
  // The design database runs the driver's command; its field list reads the key.
  D1->SelectSQL()->SetText("select ID, NAME from CUSTOMERS where ID > :ID order by ID");
  // The parameter already exists at this point, because setting the select text created it from
  // ":ID".
  D1->SelectCommand()->GetParams()->ParamByName("ID")->SetValue(Variant(1));
  TDataSet* Cursor = nullptr;
  bool FreeOnEof = false;
  // A command that returns rows answers -1 and hands its result over through Cursor. FreeOnEof
  // tells the caller that the cursor is his to free, hence the unique_ptr below.
  EXPECT_EQ(DB->Execute(D1->SelectCommand(), Cursor, FreeOnEof), -1);
  std::unique_ptr<TDataSet> Rows(Cursor);
  ASSERT_NE(Cursor, nullptr);
  EXPECT_TRUE(FreeOnEof);
  // With ID above 1 and the rows ordered by ID, Bob is the first one left.
  EXPECT_EQ(Rows->FieldByName("NAME")->AsString(), "Bob");
  TMemTableVx Fields(nullptr);
  // The caller supplies the table and its columns, and GetFieldList adds one row for each field of
  // the database table: three for CUSTOMERS, with ID marked as key.
  Fields.FieldDefs()->Add("FieldName", ftString, 40);
  Fields.FieldDefs()->Add("InKey", ftBoolean, 0);
  Fields.FieldDefs()->Add("FieldSize", ftInteger, 0);
  Fields.CreateDataSet();
  EXPECT_TRUE(DB->GetFieldList("CUSTOMERS", &Fields));
  ASSERT_EQ(Fields.RecordCount(), 3);
  Fields.First();
  EXPECT_EQ(Fields.FieldByName("FieldName")->AsString(), "ID");
  EXPECT_TRUE(Fields.FieldByName("InKey")->AsBoolean());
  // A table that cannot be read: the engine's reason, and the names read so far.
  Fields.EmptyTable();
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
  // The answer is still true when the table cannot be read; the failure shows only in the message
  // and the empty list. False is kept for the case without a connection, checked below.
  EXPECT_TRUE(DB->GetFieldList("NO_SUCH_TABLE", &Fields));
  // A result of 0 from rfind with start 0 means that the text begins with this prefix; the
  // engine's own reason follows and is not compared.
  EXPECT_EQ(HeadlessDialogResponder()->Questions().back().Text.rfind("Cannot read the fields of table \"NO_SUCH_TABLE\": ", 0), 0u);
  EXPECT_EQ(Fields.RecordCount(), 0);
  // Without a connection there is nothing to read.
  auto* Provider = static_cast<TDBXConnectionProviderVx*>(
      Module->CreateComponent(TDBXConnectionProviderVx::StaticClass(), Module->Root(), 0, 0, 0, 0));
  // This provider was never given a connection, so the database built on it has neither a link to
  // read through nor a server type.
  TDBXDesignDataBaseVx Bare(false, Provider);
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
  EXPECT_FALSE(Bare.GetFieldList("CUSTOMERS", &Fields));
  EXPECT_EQ(HeadlessDialogResponder()->Questions().back().Text, "DataBase is not Connected.");
  String Reason;
  EXPECT_FALSE(Bare.CanFormSpecParamsList(Reason));
  EXPECT_EQ(Reason, "Unable to form list of SpecParams. ConnectionProvider.ServerType is not assigned.");
  // Unloading the package frees its public design databases and takes its builder away.
  EXPECT_EQ(Host->Registries().PackageComponents(DBXDesignPackageName),
            (std::vector<TClass>{TDBXDataDriverVx::StaticClass(), TDBXConnectionProviderVx::StaticClass()}));
  EXPECT_TRUE(Host->Registries().IsPropertyUnlisted(TDBXInlineConnectionVx::StaticClass(), "KeepConnection"));
  // From here on DB points to a freed object. The checks after it go through the driver and the
  // registries only.
  Host->UnloadPackage(DBXDesignPackageName);
  EXPECT_TRUE(Host->Registries().PackageComponents(DBXDesignPackageName).empty());
  EXPECT_FALSE(Host->Registries().IsPropertyUnlisted(TDBXInlineConnectionVx::StaticClass(), "KeepConnection"));
  // The driver's link is cleared when its design database goes, so it does not keep a stale
  // pointer.
  EXPECT_EQ(D1->GetDesignDataBase(), nullptr);
  EXPECT_EQ(GetAccessEngineByName("DBX"), nullptr);
  EXPECT_FALSE(GetDesignDataBuilderProcVx(TDBXDataDriverVx::StaticClass()));
  EXPECT_EQ(DBXConnectionProviderDesignService(), nullptr);
}

TEST_F(DBXDesign, ADriverWithoutConnectionGetsAnEmptyDesignDatabaseAndTheTreeFollowsTheDriverName) {
  TDBXDataDriverVx* D = NewDriver(nullptr);
  // With no connection to copy, the dialog starts from an empty driver name and no parameters.
  Host->QueueModalAnswer(TModalAnswer()
                             .Do([&](TCustomForm* F) {
                               EXPECT_EQ(Dlg(F)->SQLConnection1()->DriverName(), "");
                               EXPECT_EQ(Dlg(F)->SQLConnection1()->Params()->Count(), 0);
                             })
                             .Press("Cancel"));
  // Cancel closes the dialog, yet the new design database stays with the driver.
  auto* DB = dynamic_cast<TDBXDesignDataBaseVx*>(D->ForceGetNewDesignDataBase());
  ASSERT_NE(DB, nullptr);
  EXPECT_EQ(DB->ApplicationConnection(), nullptr);
  // The list does not own its items, so the nodes are not freed with it.
  TObjectList List(false);
  DB->OwnConnection()->SetDriverName("SQLITE");
  // SQLITE has no object tree here: the answer is false, and the database was not even connected.
  EXPECT_FALSE(DB->BuildObjectTree(&List));
  DB->OwnConnection()->SetDriverName("Interbase");
  // The tree needs a live server, so the parameters of the Firebird test server are copied into
  // the database's own connection before it connects.
  const TEngineParams Firebird = test::FirebirdTestParams();
  for (const auto& [Name, Value] : Firebird.Items()) DB->OwnConnection()->Params()->SetValues(Name, Value);
  DB->SetConnected(true);
  EXPECT_EQ(DB->GetServerTypeName(), "INTERBASE");
  EXPECT_TRUE(DB->BuildObjectTree(&List));
  // The service class follows from the driver name, which was given as "Interbase" and is reported
  // as "INTERBASE".
  EXPECT_NE(dynamic_cast<TInterbaseDBService*>(DB->DBService()), nullptr);
  EXPECT_GT(List.Count(), 0);
}

TEST_F(DBXDesign, TheEditWindowRunsTheDriversSQLOnItsDesignDatabase) {
  TDBXDataDriverVx* D = NewDriver(NewConnection("SQLITE"));
  D->SelectSQL()->SetText("select ID, NAME from CUSTOMERS order by ID");
  // Answers are used in the order in which dialogs open. The edit window comes first; pressing
  // Execute opens the connection dialog on top of it, which takes the second answer, and then the
  // window's remaining steps go on.
  Host->QueueModalAnswer(TModalAnswer()
                             .Press("&Execute")
                             .Do([&](TCustomForm* F) {
                               auto* W = dynamic_cast<TSQLDataEditWin*>(F);
                               ASSERT_NE(W, nullptr);
                               EXPECT_EQ(W->ResultTable()->RecordCount(), 3);
                               // Changed after Execute and not run again, so the text found in the
                               // driver at the end can only have come from the memo through Ok.
                               W->SQLMemo()->SetText("select * from ORDERS");
                             })
                             .Press("Ok"));
  // Execute asks the builder for a design database: the connection dialog opens.
  Host->QueueModalAnswer(TModalAnswer().Press("Ok"));
  EXPECT_EQ(EditSQLDataDriverVx(D, nullptr), mrOk);
  EXPECT_EQ(D->SelectSQL()->Strings(0), "select * from ORDERS");
  // The design database made for Execute stays with the driver after the window has closed.
  EXPECT_NE(dynamic_cast<TDBXDesignDataBaseVx*>(D->GetDesignDataBase()), nullptr);
}

TEST_F(DBXDesign, AConnectionThatFailsToOpenIsReportedAndTheDialogStillOpens) {
  TSQLConnection* C = NewConnection("SQLITE");
  // The folder "missing" does not exist, and FailIfMissing forbids creating the file, so the
  // connection cannot open.
  C->Params()->SetValues("Database", (Folder / "missing" / "none.sqlite").string());
  C->Params()->SetValues("FailIfMissing", "True");
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
  // Set from inside the dialog, as proof that it came up after the error message.
  bool Opened = false;
  Host->QueueModalAnswer(TModalAnswer().Do([&](TCustomForm*) { Opened = true; }).Press("Cancel"));
  auto* DB = dynamic_cast<TDBXDesignDataBaseVx*>(NewDriver(C)->ForceGetNewDesignDataBase());
  // Neither the failed connection nor the Cancel takes the design database away; it is only left
  // unconnected.
  ASSERT_NE(DB, nullptr);
  EXPECT_TRUE(Opened);
  EXPECT_FALSE(DB->GetConnected());
  ASSERT_FALSE(HeadlessDialogResponder()->Questions().empty());
  // The message may quote the failed settings but must not contain the password.
  EXPECT_EQ(HeadlessDialogResponder()->Questions().back().Text.find(Secret), String::npos);
}

// The window over each server the dbExpress set reaches: Execute fills the
// result grid, "Build updates" writes the table's commands and OK hands them
// to the driver; the server's password shows nowhere.
TEST_F(DBXDesign, TheEditWindowBuildsUpdatesOnEveryServer) {
  // Engine selects the direct access used to prepare the table, Driver the dbExpress name given to
  // the component. They differ for Firebird, whose driver is called INTERBASE.
  struct TServer {
    const char* Engine;
    const char* Driver;
  };
  for (const TServer& S : {TServer{"SQLITE", "SQLITE"}, TServer{"PGSQL", "PGSQL"}, TServer{"FIREBIRD", "INTERBASE"}}) {
    // Adds the driver's name to each failure message of this round.
    SCOPED_TRACE(S.Driver);
    const TEngineParams P = test::TestParams(S.Engine);
    // A second connection beside the design code creates and fills the table, so the window has to
    // find committed data from outside. RecreateTable also clears away what a broken run may have
    // left.
    auto Raw = AccessEngine(S.Engine)->Connect(P);
    test::RecreateTable(Raw.get(), "DBXD_T", "ID integer not null primary key, NAME varchar(20)");
    test::Exec(Raw.get(), "insert into DBXD_T (ID, NAME) values (1, 'Ann')");
    test::Exec(Raw.get(), "insert into DBXD_T (ID, NAME) values (2, 'Bob')");
    auto* C = static_cast<TSQLConnection*>(
        Module->CreateComponent(TSQLConnection::StaticClass(), Module->Root(), 0, 0, 0, 0));
    C->SetDriverName(S.Driver);
    for (const auto& [Name, Value] : P.Items()) C->Params()->SetValues(Name, Value);
    TDBXDataDriverVx* D = NewDriver(C);
    D->SelectSQL()->SetText("select ID, NAME from DBXD_T");
    // Three dialogs open in this round, and their answers are queued in that order: the edit
    // window, the connection dialog raised by Execute, and the update command dialog raised by
    // "Build updates". The last two open while the first is still up.
    Host->QueueModalAnswer(TModalAnswer()
                               .Press("&Execute")
                               .Do([&](TCustomForm* F) {
                                 auto* W = dynamic_cast<TSQLDataEditWin*>(F);
                                 ASSERT_NE(W, nullptr);
                                 EXPECT_EQ(W->ResultTable()->RecordCount(), 2);
                               })
                               .Press("Build updates")
                               .Press("Ok"));
    Host->QueueModalAnswer(TModalAnswer()
                               .Do([&](TCustomForm* F) {
                                 const String Password = P.Value("Password");
                                 // An empty password is skipped, because searching for an empty
                                 // text succeeds at position 0 and would fail the check.
                                 if (!Password.empty()) {
                                   EXPECT_EQ(Shown(Dlg(F)).find(Password), String::npos);
                                 }
                               })
                               .Press("Ok"));
    Host->QueueModalAnswer(
        TModalAnswer().Press("Get &Table Fields").Press("&Generate update commands").Press("&OK"));
    EXPECT_EQ(EditSQLDataDriverVx(D, nullptr), mrOk);
    // Reading the first line also proves that Ok carried the generated commands from the window
    // into the driver.
    EXPECT_EQ(D->DeleteSQL()->Strings(0), "delete from DBXD_T");
    EXPECT_NE(D->InsertSQL()->Text().find("insert into DBXD_T"), String::npos);
    // The next server starts from an empty list of design databases.
    delete static_cast<TDesignDataBaseVx*>(D->GetDesignDataBase());
    // Dropped only after the design database has been deleted, through the same direct connection
    // that created the table.
    test::Exec(Raw.get(), "drop table DBXD_T");
  }
}

}  // namespace
}  // namespace vx
