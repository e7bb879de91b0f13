// The ADO connection provider: which connection it uses when, its inline
// connection (flags, macro, deferred connect, postponed tables), the
// design-time connect loop, transactions and single-record queries.

#include <gtest/gtest.h>

#include "ADOTestSupport.h"
#include "drivers/ADODataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/tests/FormTearDownSupport.h"

namespace vx {
namespace {

using adotest::Raised;
using adotest::Rows;
using adotest::SetText;
using test::Exec;
using test::Scalar;

// A provider whose streaming brackets a test can drive.
class TTestProvider : public TADOConnectionProviderVx {
 public:
  TTestProvider() : TADOConnectionProviderVx(nullptr) {}
  // Start and end of loading are separate calls, so that a test can set properties in between, as
  // a form reader does.
  void StartLoading() { Loading(); }
  void EndLoading() { Loaded(); }
  void Design(bool Value) { SetDesigning(Value); }
};

// A design service that counts what it is asked and, when it has one, hands
// the provider a connection string from its dialog.
class TFakeDesignService : public TNoRefCountObject, public IConnectionProviderDesignServiceVx {
 public:
  String Folder = "/designer/folder";
  String DialogString;
  Integer Dialogs = 0;
  bool EditDesignData(TConnectionProviderVx* P) override {
    // Counted before the answer is chosen, so a cancelled dialog shows in Dialogs too.
    ++Dialogs;
    // An empty DialogString plays the user who cancels; false tells the provider to stop asking.
    if (DialogString.empty()) return false;
    // The cast relies on this service being installed for ADO providers alone, as
    // TDesignServiceScope does.
    static_cast<TADOConnectionProviderVx*>(P)->InlineConnection()->SetConnectionString(DialogString);
    return true;
  }
  void ResetSysVariablesValues(TStringList*) override {}
  String GetConnectionSettingsFilePath(TComponent*) override { return Folder; }
  TComponent* CreateDesignDataBase(TComponent*) override { return new TComponent(nullptr); }
};

// Installs a design service for one test.
struct TDesignServiceScope {
  // The hook is global while the service is a local of the test, so it is cleared on leaving.
  // Declare the scope after the service: it is then destroyed first, and the hook never points to
  // a dead object.
  explicit TDesignServiceScope(IConnectionProviderDesignServiceVx* S) { SetADOConnectionProviderDesignService(S); }
  ~TDesignServiceScope() { SetADOConnectionProviderDesignService(nullptr); }
};

// The messages the application's exception handler received.
struct TExceptionLog {
  std::vector<String> Messages;
  TExceptionLog() {
    // The handler captures this, so the log has to stay where it was built, and its destructor
    // takes the handler off. Texts are kept instead of exception pointers, which need not outlive
    // the call.
    Application()->SetOnException([this](TObject*, Exception* E) { Messages.push_back(E->Message()); });
  }
  ~TExceptionLog() { Application()->SetOnException(nullptr); }
};

using adotest::SQLiteString;

TEST(ADOProviderFlags, DefaultsFollowTheSettingsUntilSet) {
  // Never opened in this test: the checks only compare its address.
  TADOConnection Conn(nullptr);
  // The four rows cover each combination of inline string and outside connection. Where both are
  // set, run time takes the outside connection and design time the inline one, hence false and
  // true in the third row.
  struct {
    const char* InlineString;
    bool WithConnection;
    bool RunTime, DesignTime;
  } Cases[] = {
      {"", false, false, false},
      {"DSN=x", false, true, true},
      {"DSN=x", true, false, true},
      {"", true, false, false},
  };
  for (const auto& Case : Cases) {
    TTestProvider P;
    P.InlineConnection()->SetConnectionString(Case.InlineString);
    if (Case.WithConnection) P.SetConnection(&Conn);
    TADOInlineConnectionVx* I = P.InlineConnection();
    SCOPED_TRACE(String(Case.InlineString) + (Case.WithConnection ? " with Connection" : ""));
    EXPECT_EQ(I->UseAtRunTime(), Case.RunTime);
    EXPECT_EQ(I->UseAtDesignTime(), Case.DesignTime);
    // With the flag off the outside connection is expected, and null where there is none. The
    // first row therefore expects null both at run time and at design time.
    EXPECT_EQ(P.CurrentTimeConnection(), Case.RunTime ? I->Connection() : (Case.WithConnection ? &Conn : nullptr));
    // The switch is made on the same provider, which shows that the connection is chosen at each
    // call and not remembered.
    P.Design(true);
    EXPECT_EQ(P.CurrentTimeConnection(), Case.DesignTime ? I->Connection() : (Case.WithConnection ? &Conn : nullptr));
    // A derived flag must not reach the form: once streamed it would load as a stored value and
    // stop following the settings.
    EXPECT_FALSE(IsStoredProp(I, "UseAtRunTime"));
    EXPECT_FALSE(IsStoredProp(I, "UseAtDesignTime"));
    EXPECT_FALSE(IsStoredProp(I, "UseAtRunTimeStored"));
  }
}

TEST(ADOProviderFlags, WritingAFlagStoresItAndClearingTheStoredFlagGoesBackToTheDefault) {
  TADOConnectionProviderVx P(nullptr);
  TADOInlineConnectionVx* I = P.InlineConnection();
  I->SetConnectionString("DSN=x");
  // An inline string alone makes the default true, so the false read back below can come only from
  // the stored value.
  I->SetUseAtRunTime(false);
  EXPECT_TRUE(I->UseAtRunTimeStored());
  EXPECT_FALSE(I->UseAtRunTime());
  EXPECT_TRUE(IsStoredProp(I, "UseAtRunTime"));
  // Writing the value it already has while stored changes nothing.
  I->SetUseAtRunTime(false);
  EXPECT_TRUE(I->UseAtRunTimeStored());
  // This drops the written false. The string is still "DSN=x", so the derived value is true.
  I->SetUseAtRunTimeStored(false);
  EXPECT_TRUE(I->UseAtRunTime()) << "the default again";
  EXPECT_FALSE(IsStoredProp(I, "UseAtRunTime"));
  // Switching the stored flag on takes the default as the value.
  I->SetUseAtDesignTimeStored(true);
  EXPECT_TRUE(I->UseAtDesignTime());
  // An empty string turns the derived defaults to false. The run-time flag, no longer stored,
  // follows; the stored design-time flag keeps its true.
  I->SetConnectionString("");
  EXPECT_TRUE(I->UseAtDesignTime()) << "stored: no longer derived";
  EXPECT_FALSE(I->UseAtRunTime());
}

TEST(ADOProviderFlags, TheProviderIsStoredOnlyWhenItIsNotTheDefault) {
  TADOConnectionProviderVx P(nullptr);
  TADOInlineConnectionVx* I = P.InlineConnection();
  // A connection string without a Provider part means the OLE DB provider for ODBC, as in ADO
  // itself.
  EXPECT_EQ(I->Provider(), "MSDASQL");
  EXPECT_FALSE(IsStoredProp(I, "Provider"));
  I->SetConnectionString("Provider=SQLOLEDB.1;DSN=x");
  EXPECT_TRUE(IsStoredProp(I, "Provider"));
  // The string names no timeouts, so these are the defaults in seconds, the same as ADO's own.
  EXPECT_EQ(I->CommandTimeout(), 30);
  EXPECT_EQ(I->ConnectionTimeout(), 15);
  EXPECT_FALSE(I->LoginPrompt());
}

// A provider over the SQLite test database through its inline connection.
class ADOProvider : public ::testing::Test {
 protected:
  void SetUp() override {
    // Direct reaches the test database without the provider under test, so data can be prepared
    // and checked independently of it.
    Direct.SetConnectionString(SQLiteString());
    Direct.Open();
    test::RecreateTable(Direct.Engine(), "W", "ID INTEGER PRIMARY KEY, WHO VARCHAR(20)");
    // The WHO text names the connection that leads to this row, so the answer of ReadW tells which
    // one was used.
    Exec(Direct.Engine(), "INSERT INTO W (ID, WHO) VALUES (1, 'inline')");
    Driver.SetConnectionProvider(&Provider);
  }
  void TearDown() override { Driver.SetConnectionProvider(nullptr); }
  std::vector<String> ReadW() {
    // A new store for each read keeps rows of an earlier read out of the result.
    TMemTableDataVx S(nullptr);
    adotest::Read(&Driver, &S, "SELECT WHO FROM W");
    return Rows(&S);
  }

  TADOConnection Direct{nullptr};
  TTestProvider Provider;
  TADODataDriverVx Driver{nullptr};
};

TEST_F(ADOProvider, AnInlineStringAloneServesDesignAndRunTime) {
  Provider.InlineConnection()->SetConnectionString(SQLiteString());
  // Postponed here means that the inline connection is the one to use but is not open yet; the
  // read below opens it and ends that state.
  EXPECT_TRUE(Provider.ConnectionIsPostponed());
  EXPECT_EQ(ReadW(), std::vector<String>{"inline"});
  EXPECT_TRUE(Provider.InlineConnection()->Connected()) << "connected on demand";
  EXPECT_FALSE(Provider.ConnectionIsPostponed());
  // Closed again, so that the design-time read has to connect by itself.
  Provider.InlineConnection()->Close();
  Provider.Design(true);
  EXPECT_EQ(ReadW(), std::vector<String>{"inline"});
}

TEST_F(ADOProvider, WithAConnectionRunTimeUsesTheConnection) {
  // Pg leads to a database on another engine, whose table W holds a different word. The word that
  // comes back shows which connection served the read.
  TADOConnection Pg(nullptr);
  Pg.SetConnectionString(adotest::ConnectionString("ODBC-PGSQL"));
  test::RecreateTable(Pg.CheckEngine(), "W", "ID INTEGER PRIMARY KEY, WHO VARCHAR(20)");
  Exec(Pg.Engine(), "INSERT INTO W (ID, WHO) VALUES (1, 'connection')");
  Provider.InlineConnection()->SetConnectionString(SQLiteString());
  Provider.SetConnection(&Pg);
  EXPECT_EQ(ReadW(), std::vector<String>{"connection"});
  // Nothing but the design state changes, and the same driver now reads the other database.
  Provider.Design(true);
  EXPECT_EQ(ReadW(), std::vector<String>{"inline"});
}

TEST_F(ADOProvider, ChangingTheInlineStringClosesTheConnection) {
  TADOInlineConnectionVx* I = Provider.InlineConnection();
  I->SetConnectionString(SQLiteString());
  I->Open();
  ASSERT_TRUE(I->Connected());
  I->SetConnectionString(SQLiteString());
  EXPECT_TRUE(I->Connected()) << "the same string changes nothing";
  // The added part serves to make the text differ, which is enough to close the connection.
  I->SetConnectionString(SQLiteString() + ";Timeout=1000");
  EXPECT_FALSE(I->Connected());
}

TEST_F(ADOProvider, TheProjectPathMacroNeedsTheDesigner) {
  TADOInlineConnectionVx* I = Provider.InlineConnection();
  I->SetConnectionString("DRIVER={SQLite3};DATABASE=%PROJECT_PATH%/x.sqlite;PWD=" + test::TestPassword());
  // Without a design service the macro has no folder to stand for, so Open raises this message and
  // the driver is not reached.
  const String Message = Raised([&] { I->Open(); });
  EXPECT_EQ(Message, SADOProjectPathOutsideDesignerVx);
  EXPECT_FALSE(I->Connected());
  // Outside the designer the macro is replaced by an empty path: "a", nothing and "b" give "ab",
  // while the lower-case form stays in the text.
  EXPECT_EQ(Provider.UnmacrosConnectionString("a%PROJECT_PATH%b%project_path%"), "ab%project_path%");
  TFakeDesignService Service;
  TDesignServiceScope Scope(&Service);
  EXPECT_EQ(Provider.Path(), "/designer/folder");
  // Both occurrences are replaced, not just the first.
  EXPECT_EQ(Provider.UnmacrosConnectionString("%PROJECT_PATH%/db;%PROJECT_PATH%"), "/designer/folder/db;/designer/folder");
  // The macro in another letter case is no macro.
  I->SetConnectionString(SQLiteString() + ";X=%project_path%");
  EXPECT_NO_THROW(I->Open());
}

TEST_F(ADOProvider, PostponedTablesOpenOnceInOrderWhenTheInlineConnectionConnects) {
  Provider.InlineConnection()->SetConnectionString(SQLiteString());
  SetText(Driver.SelectSQL(), "SELECT ID, WHO FROM W");
  TMemTableVx A(nullptr), B(nullptr);
  std::vector<String> Opened;
  A.SetDataDriver(&Driver);
  A.SetName("A");
  // Each table notes its name as it opens, which makes the order visible.
  A.SetAfterOpen([&](TDataSet*) { Opened.push_back("A"); });
  TADODataDriverVx Second(nullptr);
  // Two drivers share one provider, so the tables of both end up in the same list.
  Second.SetConnectionProvider(&Provider);
  SetText(Second.SelectSQL(), "SELECT WHO FROM W");
  B.SetDataDriver(&Second);
  B.SetAfterOpen([&](TDataSet*) { Opened.push_back("B"); });
  ASSERT_TRUE(Driver.ConnectionIsPostponed());
  // B goes in first and comes again after A. The list keeps the place of the first entry and drops
  // the repeat, so the count is 2 and the opening order is B, A.
  Driver.AddPostponedActivationDataSet(&B);
  Driver.AddPostponedActivationDataSet(&A);
  Driver.AddPostponedActivationDataSet(&B);
  EXPECT_EQ(Provider.InlineConnection()->PostponedCount(), 2);
  std::vector<String> AfterConnect;
  Provider.SetInlineConnectionAfterConnect([&](TObject* Sender) {
    // Sender has to be the inline connection object, not the TADOConnection inside it.
    AfterConnect.push_back(Sender == Provider.InlineConnection() ? "inline" : "other");
  });
  Provider.InlineConnection()->Open();
  EXPECT_EQ(Opened, (std::vector<String>{"B", "A"}));
  EXPECT_EQ(AfterConnect, std::vector<String>{"inline"});
  EXPECT_EQ(Provider.InlineConnection()->PostponedCount(), 0);
  EXPECT_EQ(A.RecordCount(), 1);
  EXPECT_EQ(B.FieldByName("WHO")->AsString(), "inline");
  // The tables let go of their drivers while everything still exists: Second is declared after B
  // and would otherwise be destroyed while B still pointed to it.
  A.SetDataDriver(nullptr);
  B.SetDataDriver(nullptr);
}

TEST_F(ADOProvider, AFreedPostponedTableLeavesTheList) {
  Provider.InlineConnection()->SetConnectionString(SQLiteString());
  // On the heap, so that the test can free it while it is still on the list.
  auto* T = new TMemTableVx(nullptr);
  Provider.AddPostponedActivationDataSet(T);
  EXPECT_EQ(Provider.InlineConnection()->PostponedCount(), 1);
  delete T;
  EXPECT_EQ(Provider.InlineConnection()->PostponedCount(), 0);
  // Opening works through the postponed tables, so a pointer left behind to the freed table would
  // be used here.
  EXPECT_NO_THROW(Provider.InlineConnection()->Open());
}

TEST_F(ADOProvider, AStoredOpenInlineConnectionOpensAfterTheFormLoaded) {
  Provider.Design(true);
  Provider.StartLoading();
  Provider.InlineConnection()->SetConnectionString(SQLiteString());
  // During loading the True is merely remembered, so the connection stays closed until the form is
  // complete.
  Provider.InlineConnection()->SetConnected(true);
  EXPECT_FALSE(Provider.InlineConnection()->Connected());
  Provider.EndLoading();
  EXPECT_FALSE(Provider.InlineConnection()->Connected()) << "deferred to the posted message";
  // Runs the message queue once in place of an application's main loop; the open happens in there.
  Application()->ProcessMessages();
  EXPECT_TRUE(Provider.InlineConnection()->Connected());
}

TEST_F(ADOProvider, SingleRecordQueriesAnswerAnArrayOrNothing) {
  Provider.InlineConnection()->SetConnectionString(SQLiteString());
  // The doubled quote is SQL's way to write one quote, so the stored name is O'Brien.
  Exec(Direct.Engine(), "INSERT INTO W (ID, WHO) VALUES (2, 'O''Brien')");
  // A query that finds no row gives an empty array, not an array of nulls.
  EXPECT_TRUE(Provider.ExecuteSQLGetRecordAsVarArray("SELECT ID, WHO FROM W WHERE ID < 0", {}).empty());
  // Parameters come as a flat list of name and value in turn. The value holds a single plain
  // quote, because a bound value needs no escaping.
  const std::vector<Variant> R =
      Provider.ExecuteSQLGetRecordAsVarArray("SELECT ID, WHO FROM W WHERE WHO = :WHO", {Variant("WHO"), Variant("O'Brien")});
  // A wrong size ends the test here, before the lines below index into R.
  ASSERT_EQ(R.size(), 2u);
  EXPECT_EQ(R[0].AsInteger(), 2);
  EXPECT_EQ(R[1].AsString(), "O'Brien");
  TStringList Names;
  Provider.GetDatabaseSchemaInfo()->GetFieldNames("W", &Names);
  EXPECT_EQ(Names.Count(), 2);
}

TEST_F(ADOProvider, TransactionsRunOnTheCurrentConnection) {
  Provider.InlineConnection()->SetConnectionString(SQLiteString());
  IConnectionTransactionsVx* T = &Provider;
  // No one has opened the inline connection yet: asking gives false without an error, and
  // StartTransaction connects on demand.
  EXPECT_FALSE(T->InTransaction());
  T->StartTransaction();
  EXPECT_TRUE(T->InTransaction());
  EXPECT_TRUE(Provider.InlineConnection()->Connection()->InTransaction());
  // The delete runs on the connection that holds the transaction; on Direct it would lie outside
  // and survive the rollback.
  Exec(Provider.InlineConnection()->Connection()->Engine(), "DELETE FROM W");
  T->Rollback();
  // Counted through the other connection, and the 1 is the row that SetUp inserted.
  EXPECT_EQ(Scalar(Direct.Engine(), "SELECT COUNT(*) FROM W").AsInteger(), 1);
  TADOConnectionProviderVx Empty(nullptr);
  EXPECT_FALSE(static_cast<IConnectionTransactionsVx*>(&Empty)->InTransaction());
  // A provider with no connection at all may be asked for its state, but starting a transaction
  // raises an error.
  EXPECT_THROW(static_cast<IConnectionTransactionsVx*>(&Empty)->StartTransaction(), EDatabaseError);
}

TEST_F(ADOProvider, DesignTimeConnectErrorsGoToTheApplicationWithoutThePassword) {
  Provider.Design(true);
  TExceptionLog Log;
  Provider.InlineConnection()->SetConnectionString("DRIVER={No Such Driver};UID=vx;PWD=" + test::TestPassword());
  TDataSet* Cursor = nullptr;
  bool FreeOnEof = false, Processed = false;
  // At design time the failed connect does not throw to the caller. It goes to the application's
  // handler, and Processed stays false.
  Provider.ExecuteCommand(&Driver, Driver.SelectCommand(), Cursor, FreeOnEof, Processed);
  EXPECT_FALSE(Processed);
  // Exactly one message: the failure is reported once. The check also protects the index below.
  ASSERT_EQ(Log.Messages.size(), 1u);
  EXPECT_EQ(Log.Messages[0].find(test::TestPassword()), String::npos) << Log.Messages[0];
  EXPECT_EQ(Cursor, nullptr);
}

TEST_F(ADOProvider, TheDesignTimeLoopAsksTheDialogUntilItConnectsOrIsCancelled) {
  Provider.Design(true);
  // With an empty string the derived flag would be false, so it is set by hand to make the inline
  // connection the current one.
  Provider.InlineConnection()->SetUseAtDesignTime(true);
  SetText(Driver.SelectSQL(), "SELECT WHO FROM W");
  TDataSet* Cursor = nullptr;
  bool FreeOnEof = false, Processed = false;
  // Without a design service the loop ends as if cancelled.
  Provider.ExecuteCommand(&Driver, Driver.SelectCommand(), Cursor, FreeOnEof, Processed);
  EXPECT_FALSE(Processed);
  TFakeDesignService Service;
  TDesignServiceScope Scope(&Service);
  // DialogString is still empty, so the one dialog counts as cancelled and the loop ends after a
  // single round.
  Provider.ExecuteCommand(&Driver, Driver.SelectCommand(), Cursor, FreeOnEof, Processed);
  EXPECT_FALSE(Processed);
  EXPECT_EQ(Service.Dialogs, 1);
  // From now on the dialog supplies a working string. The count goes from 1 to 2, so one more
  // round is enough to connect.
  Service.DialogString = SQLiteString();
  Provider.ExecuteCommand(&Driver, Driver.SelectCommand(), Cursor, FreeOnEof, Processed);
  EXPECT_TRUE(Processed);
  EXPECT_EQ(Service.Dialogs, 2);
  ASSERT_NE(Cursor, nullptr);
  // True leaves the cursor to the receiver to free, which the delete below does.
  EXPECT_TRUE(FreeOnEof);
  EXPECT_EQ(Cursor->FieldByName("WHO")->AsString(), "inline");
  delete Cursor;
}

TEST(ADOProviderStreaming, TheFormKeepsOnlyStoredFlagsAndNonDefaultSettings) {
  TMemoryStream S;
  {
    TADOConnectionProviderVx P(nullptr);
    P.SetName("Provider1");
    P.InlineConnection()->SetConnectionString("DSN=x");
    P.InlineConnection()->SetUseAtRunTime(false);
    P.InlineConnection()->SetCommandTimeout(45);
    WriteComponent(S, &P);
  }
  // Writing leaves the position at the end, so the stream is rewound before the conversion reads
  // it.
  S.SetPosition(0);
  TMemoryStream Text;
  ObjectBinaryToText(&S, &Text);
  // The length is passed along because the buffer need not end in a zero character.
  const String Form(static_cast<const char*>(Text.Memory()), static_cast<std::size_t>(Text.Size()));
  EXPECT_NE(Form.find("InlineConnection.UseAtRunTime = False"), String::npos) << Form;
  EXPECT_NE(Form.find("InlineConnection.CommandTimeout = 45"), String::npos) << Form;
  // "Stored" covers both stored flags at once. "Provider =" includes the equals sign because the
  // component's name and class also contain the word Provider.
  for (const char* Absent : {"UseAtDesignTime", "Stored", "Provider =", "ConnectionTimeout", "Path"})
    EXPECT_EQ(Form.find(Absent), String::npos) << Absent << "\n" << Form;
  S.SetPosition(0);
  TADOConnectionProviderVx Read(nullptr);
  ReadComponent(S, &Read);
  TADOInlineConnectionVx* I = Read.InlineConnection();
  EXPECT_EQ(I->ConnectionString(), "DSN=x");
  // The form holds just the value False; assigning it while reading is what marks the flag as
  // stored.
  EXPECT_TRUE(I->UseAtRunTimeStored());
  EXPECT_FALSE(I->UseAtRunTime());
  EXPECT_FALSE(I->UseAtDesignTimeStored());
  EXPECT_TRUE(I->UseAtDesignTime());
  EXPECT_EQ(I->CommandTimeout(), 45);
}

TEST(ADOProviderServerType, TheRegistryChoosesTheOperationsAndAnUnknownNameKeepsThem) {
  TADOConnectionProviderVx P(nullptr);
  EXPECT_EQ(P.ServerType(), "");
  // The lookup ignores letter case, and the name kept is the registered spelling.
  P.SetServerType("mssql");
  EXPECT_EQ(P.ServerType(), "MSSQL");
  EXPECT_NE(dynamic_cast<TMSSQLSpecOperationsVx*>(P.ServerSpecOperations()), nullptr);
  // An unknown name raises before anything is changed, so the earlier choice is still in force.
  EXPECT_THROW(P.SetServerType("No such server"), Exception);
  EXPECT_EQ(P.ServerType(), "MSSQL");
  P.SetServerType("MSAccess");
  EXPECT_NE(dynamic_cast<TMSAccessSpecOperationsVx*>(P.ServerSpecOperations()), nullptr);
}

TEST(ADOPasswords, NoMessageOfAFailedConnectShowsThePassword) {
  const String Secret = test::TestPassword();
  TADODataDriverVx Driver(nullptr);
  Driver.SetConnectionString("DRIVER={No Such Driver};UID=vx;PWD=" + Secret);
  TMemTableDataVx Store(nullptr);
  const String Read = Raised([&] { adotest::Read(&Driver, &Store, "SELECT 1"); });
  // Shows that an error really occurred; without it the search for the password would succeed on a
  // connect that raised nothing.
  EXPECT_NE(Read, "(no exception)");
  EXPECT_EQ(Read.find(Secret), String::npos) << Read;
  TADOConnectionProviderVx P(nullptr);
  P.InlineConnection()->SetConnectionString("DRIVER={No Such Driver};PWD=" + Secret);
  const String Open = Raised([&] { P.InlineConnection()->Open(); });
  EXPECT_NE(Open, "(no exception)");
  EXPECT_EQ(Open.find(Secret), String::npos) << Open;
}

TEST(ADOProviderDesignService, TheDesignDatabaseComesFromTheServiceAndTheHookIsClearedAtShutDown) {
  TFakeDesignService Service;
  SetADOConnectionProviderDesignService(&Service);
  {
    // The inner block ends the life of P and D before the unit is shut down below.
    TADOConnectionProviderVx P(nullptr);
    EXPECT_NE(P.GetDesignDataBase(), nullptr);
    TADODataDriverVx D(nullptr);
    D.SetConnectionProvider(&P);
    // The service builds a new component at each call, so equal pointers show that the provider
    // keeps its first one and the driver passes on the same.
    EXPECT_EQ(D.DesignDataBase(), P.GetDesignDataBase());
  }
  // A start-up and shut-down pair of its own leaves the unit running.
  ADODataDriverVxInitialization();
  ADODataDriverVxFinalization();
  EXPECT_EQ(ADOConnectionProviderDesignService(), &Service);
  // This call has no start-up of its own in the test. It takes the count to zero, so the shut-down
  // acts and clears both the hook and the class registration.
  ADODataDriverVxFinalization();
  EXPECT_EQ(ADOConnectionProviderDesignService(), nullptr);
  EXPECT_EQ(GetClass("TADODataDriverVx"), nullptr);
  // Restores the count, so that later tests and the shut-down at program end find the unit
  // running.
  ADODataDriverVxInitialization();
  EXPECT_NE(GetClass("TADODataDriverVx"), nullptr);
  // The new start-up does not bring the hook back, so this provider has neither a design database
  // nor a path.
  TADOConnectionProviderVx Without(nullptr);
  EXPECT_EQ(Without.GetDesignDataBase(), nullptr);
  EXPECT_EQ(Without.Path(), "");
}

}  // namespace
}  // namespace vx
