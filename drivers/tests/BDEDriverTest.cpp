// The BDE driver over aliases of an alias file: SQLite files declared as
// "STANDARD", "SQL Server", "MSACCESS" and "ORACLE" databases, and an
// "INTRBASE" alias on the Firebird database. Round trips, the operations
// and server types the database types give, the provider's choices and the
// features of TQuery and TTable.

#include <gtest/gtest.h>

#include "DriverPackagesTestSupport.h"
#include "drivers/BDEDataDriverVx.h"
#include "drivers/VexorBDE.h"
#include "platform/access/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/TypInfo.h"

namespace vx {
namespace {

using drvtest::Raised;
using drvtest::SetText;
using test::Exec;
using test::Scalar;

// The four SQLite aliases share this one file, so a table made for one alias is seen through the
// others.
String SqliteFile() { return test::TempDir() + "/bde.sqlite"; }

std::unique_ptr<TEngineConnection> SqliteConnection() {
  TEngineParams P;
  P.SetValue("Database", SqliteFile());
  // Lets the first connection create the file instead of failing because it is missing.
  P.SetValue("FailIfMissing", "False");
  return AccessEngine("SQLITE")->Connect(P);
}

// The aliases, written once per process.
void DeclareAliases() {
  // A static local is initialised once, so later calls return at once and the aliases are not
  // added a second time to the shared session.
  static const bool Done = [] {
    Session()->SetConfigFile(test::TempDir() + "/bde-aliases.ini");
    SqliteConnection();  // creates the file the aliases name
    // The first name is the alias, the second the database type it claims.
    const std::pair<const char*, const char*> Sqlite[] = {
        {"VXSTD", "STANDARD"}, {"VXMSSQL", "SQL Server"}, {"VXACCESS", "MSACCESS"}, {"VXORACLE", "ORACLE"}};
    for (const auto& [Name, Type] : Sqlite) {
      TStringList L;
      L.Add("PATH=" + SqliteFile());
      L.Add(String("DATABASE TYPE=") + Type);
      L.Add(String("DESCRIPTION=") + Type + " over SQLite");
      // The alias driver is SQLITE for all four; DATABASE TYPE is what varies. That lets one
      // engine stand in for several servers wherever the code decides by type.
      Session()->AddAlias(Name, "SQLITE", &L);
    }
    const TEngineParams Fb = test::FirebirdTestParams();
    TStringList L;
    L.Add("PATH=" + Fb.Value("Database"));
    L.Add("DATABASE TYPE=INTRBASE");
    L.Add("USER NAME=" + Fb.Value("User_Name"));
    Session()->AddAlias("VXFB", "INTRBASE", &L);
    return true;
  }();
  (void)Done;
}

// Closes the temporary databases the aliases opened.
void CloseAliasDatabases() {
  // The session is shared by the tests, so a database left open here would carry over into the
  // next one. Aliases that were not opened are not found and are skipped.
  for (const char* Name : {"VXSTD", "VXMSSQL", "VXACCESS", "VXORACLE", "VXFB"})
    if (TDatabase* D = Session()->FindDatabase(Name)) Session()->CloseDatabase(D);
}

// Table T (1 "one", 2 "two", NAME unique) in the database of an alias.
class BDEAliases : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // The aliases must exist before a driver is given one of their names.
    DeclareAliases();
    // C is a connection apart from the one the driver opens through the alias. The checks made
    // through it therefore see what reached the database, not what the driver holds in memory.
    C = Firebird() ? test::TestConnection("FIREBIRD") : SqliteConnection();
    test::RecreateTable(C.get(), "T",
                        String(Firebird() ? "ID INTEGER NOT NULL PRIMARY KEY" : "ID INTEGER PRIMARY KEY") +
                            ", NAME VARCHAR(40) NOT NULL UNIQUE");
    if (Firebird()) {
      Exec(C.get(), "RECREATE SEQUENCE G");
      // Restarting at 10 keeps generated keys clear of the rows 1 and 2 written below.
      Exec(C.get(), "ALTER SEQUENCE G RESTART WITH 10");
    }
    Exec(C.get(), "INSERT INTO T (ID, NAME) VALUES (1, 'one')");
    Exec(C.get(), "INSERT INTO T (ID, NAME) VALUES (2, 'two')");
  }
  void TearDown() override { CloseAliasDatabases(); }
  // The parameter is a C string; wrapping it in String compares the text and not the pointers.
  bool Firebird() const { return String(GetParam()) == "VXFB"; }
  void Statements(TBDEDataDriverVx& Driver) {
    SetText(Driver.SelectSQL(), "SELECT ID, NAME FROM T");
    // OLD_ID stands for the key as it was read, so the row is still found if the key itself was
    // edited.
    SetText(Driver.UpdateSQL(), "UPDATE T SET NAME = :NAME WHERE ID = :OLD_ID");
    SetText(Driver.DeleteSQL(), "DELETE FROM T WHERE ID = :OLD_ID");
    if (Firebird()) {
      SetText(Driver.InsertSQL(), "INSERT INTO T (ID, NAME) VALUES (:ID, :NAME)");
      // Firebird's key comes from the server operations, which learn the generator and the field
      // to fill from these parameters. That is why the insert above names ID and the other one
      // does not.
      Driver.SpecParams()->SetText("GENERATOR=G\nGENERATOR_FIELD=ID");
    } else {
      // The key comes back as the statement's row: the framework's read-back.
      SetText(Driver.InsertSQL(), "INSERT INTO T (NAME) VALUES (:NAME) RETURNING ID");
    }
  }
  // Counts through C, outside any transaction the driver has open.
  Integer Count() { return Scalar(C.get(), "SELECT COUNT(*) FROM T").AsInteger(); }
  std::unique_ptr<TEngineConnection> C;
};

TEST_P(BDEAliases, RoundTripByAliasNameReadsTheServersKeyBack) {
  TBDEDataDriverVx Driver(nullptr);
  Driver.SetDatabaseName(GetParam());
  Statements(Driver);
  Integer Key = 0;
  const std::vector<String> Rows = drvtest::RoundTrip(&Driver, Key);
  // The bound is loose because the servers number differently: SQLite continues from the highest
  // key in the table, while Firebird's sequence was restarted at 10.
  EXPECT_GT(Key, 1);
  // Row 1 was renamed, row 2 is gone and the new row carries the server's key, so update, delete
  // and insert all took effect.
  EXPECT_EQ(Rows, (std::vector<String>{"1:uno", std::to_string(Key) + ":" + drvtest::SInjectionText}));
  EXPECT_EQ(Scalar(C.get(), "SELECT NAME FROM T WHERE ID = " + std::to_string(Key)), Variant(drvtest::SInjectionText));
}

TEST_P(BDEAliases, AFailingStatementTakesBackTheWholeApply) {
  // NAME is unique, so this row gives a later insert or update a value to collide with.
  Exec(C.get(), "INSERT INTO T (ID, NAME) VALUES (3, 'taken')");
  TBDEDataDriverVx Driver(nullptr);
  Driver.SetDatabaseName(GetParam());
  Statements(Driver);
  // The helper receives the count as a function because it has to ask the database again after the
  // failed apply.
  drvtest::FailingThirdOfFive(&Driver, [&] { return Count(); });
  // The same through a provider on a database component of the alias.
  TDatabase Database(nullptr);
  // The component gets a database name other than the alias name, so the two cannot be mistaken
  // for each other in the session.
  Database.SetDatabaseName(String("APP_") + GetParam());
  Database.SetAliasName(GetParam());
  TBDEConnectionProviderVx Provider(nullptr);
  Provider.SetDatabase(&Database);
  Driver.SetConnectionProvider(&Provider);
  // Setting the provider cleared the alias name given above, so the second run goes through the
  // component.
  EXPECT_EQ(Driver.DatabaseName(), "");
  drvtest::FailingThirdOfFive(&Driver, [&] { return Count(); });
  // The rollback must also end the transaction, or the next apply on the component would start
  // inside it.
  EXPECT_FALSE(Database.InTransaction());
}

INSTANTIATE_TEST_SUITE_P(Types, BDEAliases, ::testing::Values("VXSTD", "VXMSSQL", "VXACCESS", "VXORACLE", "VXFB"));

// ---------------------------------------------------------------------------

TEST(BDEDatabaseTypes, GiveTheDriversOperationsAndTheProvidersServerType) {
  DeclareAliases();
  // Driver and provider have separate columns because they differ for MSACCESS: the driver finds
  // no operations, the provider reports MSAccess.
  struct TCase {
    const char* Alias;
    const char* DbType;
    const char* DriverOperations;  // "" for none
    const char* ProviderType;
  };
  const TCase Cases[] = {
      {"VXSTD", "STANDARD", "", ""},
      {"VXMSSQL", "SQL Server", "MSSQL", "MSSQL"},
      {"VXACCESS", "MSACCESS", "", "MSAccess"},
      {"VXORACLE", "ORACLE", "Oracle", "Oracle"},
      {"VXFB", "INTRBASE", "Interbase", "Interbase"},
  };
  for (const TCase& Case : Cases) {
    TDBDescription Desc;
    ASSERT_TRUE(GetBDEDatabaseDescription(Case.Alias, Desc)) << Case.Alias;
    EXPECT_EQ(Desc.szDbType, Case.DbType);
    EXPECT_EQ(Desc.szName, Case.Alias);
    // A new driver per case keeps the operations chosen for one alias from showing up in the next.
    TBDEDataDriverVx Driver(nullptr);
    Driver.SetDatabaseName(Case.Alias);
    TServerSpecOperationsVx* Ops = Driver.InternalGetServerSpecOperations();
    // The operations may be null, which counts as the empty name of the table above.
    EXPECT_EQ(Ops ? Ops->ServerTypeNameOf() : String(), Case.DriverOperations) << Case.Alias;
    TDatabase Database(nullptr);
    Database.SetDatabaseName(String("APP_") + Case.Alias);
    Database.SetAliasName(Case.Alias);
    TBDEConnectionProviderVx Provider(nullptr);
    // Asked before a database is set, the provider has nothing to derive a type from and answers
    // with an empty name.
    EXPECT_EQ(Provider.ServerType(), "") << "no database";
    Provider.SetDatabase(&Database);
    EXPECT_EQ(Provider.ServerType(), Case.ProviderType) << Case.Alias;
    EXPECT_FALSE(IsStoredProp(&Provider, "ServerType")) << "a derived type is not stored";
    bool Processed = false;
    // The operations must agree with the ServerType text, as both are derived from the same
    // database.
    TServerSpecOperationsVx* Derived = Provider.GetServerSpecOperations(Processed);
    EXPECT_EQ(Derived ? Derived->ServerTypeNameOf() : String(), Case.ProviderType) << Case.Alias;
  }
  TDBDescription None;
  EXPECT_FALSE(GetBDEDatabaseDescription("VX_NO_SUCH_ALIAS", None));
  TBDEDataDriverVx Driver(nullptr);
  Driver.SetDatabaseName("VXORACLE");
  // The driver first gets real operations from a known alias, so the following lookup has
  // something to keep when the new name has no description.
  TServerSpecOperationsVx* Oracle = Driver.InternalGetServerSpecOperations();
  Driver.SetDatabaseName("VX_NO_SUCH_ALIAS");
  EXPECT_EQ(Driver.InternalGetServerSpecOperations(), Oracle) << "no description leaves them as they were";
}

TEST(BDEProvider, AnExplicitServerTypeIsStoredAndOverridesTheDerivedOne) {
  DeclareAliases();
  TDatabase Database(nullptr);
  Database.SetDatabaseName("APP_EXPLICIT");
  Database.SetAliasName("VXMSSQL");
  TBDEConnectionProviderVx Provider(nullptr);
  Provider.SetDatabase(&Database);
  // Oracle differs from the MSSQL this alias would give, so the value read back can only be the
  // explicit one.
  Provider.SetServerType("Oracle");
  EXPECT_EQ(Provider.ServerType(), "Oracle");
  EXPECT_TRUE(IsStoredProp(&Provider, "ServerType"));
  // Raised returns the exception's message, or "(no exception)" when nothing was thrown, so any
  // message passes here.
  EXPECT_NE(Raised([&] { Provider.SetServerType("NoSuchServer"); }), "(no exception)");
  EXPECT_EQ(Provider.ServerType(), "Oracle") << "an unknown name changes nothing";
  Provider.SetServerType("MSSQL");
  EXPECT_EQ(Provider.ServerType(), "MSSQL");
  EXPECT_TRUE(IsStoredProp(&Provider, "ServerType")) << "set explicitly, although the database gives the same";
  bool Processed = false;
  ASSERT_NE(Provider.GetServerSpecOperations(Processed), nullptr);
  EXPECT_EQ(Provider.GetServerSpecOperations(Processed)->ServerTypeNameOf(), "MSSQL");
  // An empty name is the way back: it drops the explicit type, and the property is no longer
  // stored.
  Provider.SetServerType("");
  EXPECT_FALSE(IsStoredProp(&Provider, "ServerType"));
  EXPECT_EQ(Provider.ServerType(), "MSSQL") << "derived again";
}

TEST(BDEDriver, AClosedDatabaseComponentIsNoDataConnection) {
  DeclareAliases();
  TDatabase Database(nullptr);
  Database.SetDatabaseName("APP_CLOSED");
  Database.SetAliasName("VXSTD");
  TBDEDataDriverVx Driver(nullptr);
  // With neither a name nor a provider there is nothing to connect to.
  EXPECT_FALSE(Driver.HaveDataConnection());
  // Naming the component is not enough while it is closed; the answer follows its Open and Close
  // below.
  Driver.SetDatabaseName("APP_CLOSED");
  EXPECT_FALSE(Driver.HaveDataConnection());
  Database.Open();
  EXPECT_TRUE(Driver.HaveDataConnection());
  Database.Close();
  EXPECT_FALSE(Driver.HaveDataConnection());
  // A provider clears the name; a name leaves the provider.
  TBDEConnectionProviderVx Provider(nullptr);
  Driver.SetConnectionProvider(&Provider);
  EXPECT_EQ(Driver.DatabaseName(), "");
  // Holding a provider counts as a connection even though this one has no database yet.
  EXPECT_TRUE(Driver.HaveDataConnection());
  Driver.SetDatabaseName("APP_CLOSED");
  EXPECT_EQ(Driver.ConnectionProvider(), &Provider);
  // The caller owns the copy. At this point the driver has both a name and a provider; the copy
  // takes over the provider and leaves the name empty.
  std::unique_ptr<TCustomSQLDataDriverVx> Copy(Driver.CreateDesignCopy());
  auto* BdeCopy = dynamic_cast<TBDEDataDriverVx*>(Copy.get());
  ASSERT_NE(BdeCopy, nullptr);
  EXPECT_EQ(BdeCopy->DatabaseName(), "");
  EXPECT_EQ(BdeCopy->ConnectionProvider(), &Provider);
  // No session was assigned to the driver, so it falls back to the shared one.
  EXPECT_EQ(Driver.DBSession(), Session());
}

TEST(BDEProvider, WithoutARunTimeConnectionAndNoDatabaseCommandsStayUnprocessed) {
  DeclareAliases();
  TBDEConnectionProviderVx Provider(nullptr);
  // The inline connection comes from the provider and is not freed here.
  TBDEInlineConnectionVx* Inline = Provider.InlineConnection();
  Inline->SetDatabaseName("APP_INLINE");
  Inline->SetAliasName("VXSTD");
  TBDEDataDriverVx Driver(nullptr);
  Driver.SetConnectionProvider(&Provider);
  SetText(Driver.SelectSQL(), "SELECT 1 AS ONE");
  TDataSet* Cursor = nullptr;
  bool FreeOnEof = false, Processed = false;
  Provider.DefaultExecuteCommand(&Driver, Driver.SelectCommand(), Cursor, FreeOnEof, Processed);
  EXPECT_FALSE(Processed) << "the inline database is not used without UseAtRunTime";
  EXPECT_FALSE(Inline->Connected());
  std::vector<String> Events;
  // The handlers are set after the unprocessed call and check their sender, so the list holds what
  // the next call causes.
  Provider.SetInlineConnectionBeforeConnect([&](TObject* S) { Events.push_back(S == Inline ? "before" : "?"); });
  Provider.SetInlineConnectionAfterConnect([&](TObject* S) { Events.push_back(S == Inline ? "after" : "?"); });
  // From here on the inline database may serve commands at run time, and the next command opens it
  // on demand.
  Inline->SetUseAtRunTime(true);
  Provider.DefaultExecuteCommand(&Driver, Driver.SelectCommand(), Cursor, FreeOnEof, Processed);
  ASSERT_TRUE(Processed);
  ASSERT_NE(Cursor, nullptr);
  EXPECT_EQ(Cursor->Fields()->Fields(0)->AsInteger(), 1);
  // Nothing reads this cursor to its end, so the test frees it itself.
  delete Cursor;
  // One connect gives exactly one pair of events, in this order.
  EXPECT_EQ(Events, (std::vector<String>{"before", "after"}));
  EXPECT_EQ(Provider.CurrentTimeDatabase(), Inline->DataBase());
  Inline->Close();
}

// At design time the inline database connects on demand; a failure goes to
// the application's exception handler, and the command stays unprocessed.
class TDesignedBDEProvider : public TBDEConnectionProviderVx {
 public:
  // The design-time state is set before any test code runs, so the provider behaves as in the
  // designer from its first command.
  TDesignedBDEProvider() : TBDEConnectionProviderVx(nullptr) { SetDesigning(true); }
};

TEST(BDEProvider, AtDesignTimeTheInlineDatabaseConnectsAndAFailureIsShownNotRaised) {
  DeclareAliases();
  TDesignedBDEProvider Provider;
  TBDEInlineConnectionVx* Inline = Provider.InlineConnection();
  Inline->SetUseAtDesignTime(true);
  Inline->SetDatabaseName("APP_DESIGN");
  // An alias that was not declared makes the connect fail on demand.
  Inline->SetAliasName("VX_NO_SUCH_ALIAS");
  TBDEDataDriverVx Driver(nullptr);
  Driver.SetConnectionProvider(&Provider);
  SetText(Driver.SelectSQL(), "SELECT 1 AS ONE");
  std::vector<String> Shown;
  const TExceptionEvent Old = Application()->OnException();
  // The handler captures the local Shown and checks that the provider is the sender. The old
  // handler is kept so that it can be put back.
  Application()->SetOnException([&](TObject* Sender, Exception* E) {
    Shown.push_back(Sender == &Provider ? E->Message() : "?");
  });
  TDataSet* Cursor = nullptr;
  bool FreeOnEof = false, Processed = false;
  // The failure must not leave the call as an exception; it arrives at the handler instead.
  EXPECT_NO_THROW(Provider.DefaultExecuteCommand(&Driver, Driver.SelectCommand(), Cursor, FreeOnEof, Processed));
  EXPECT_FALSE(Processed);
  EXPECT_EQ(Shown, (std::vector<String>{"Unknown database: VX_NO_SUCH_ALIAS"}));
  // Correcting the alias is enough: the next command tries to connect again and is processed.
  Inline->SetAliasName("VXSTD");
  Provider.DefaultExecuteCommand(&Driver, Driver.SelectCommand(), Cursor, FreeOnEof, Processed);
  // Restored ahead of the ASSERT below, which leaves the test at once when it fails and would
  // otherwise leave a handler pointing at a dead local.
  Application()->SetOnException(Old);
  EXPECT_TRUE(Processed);
  EXPECT_TRUE(Inline->Connected());
  ASSERT_NE(Cursor, nullptr);
  delete Cursor;
  Inline->Close();
}

// ---------------------------------------------------------------------------
// Features

TEST(BDEFeatures, DatesTakeTheFormOfTheQuerysDatabaseType) {
  DeclareAliases();
  // 5 March at 10:20:30 has different day and month numbers, so exchanging them would show in the
  // month-first Access form.
  const Variant D = EncodeDateTime(2024, 3, 5, 10, 20, 30, 0);
  struct TCase {
    const char* Alias;
    const char* Literal;
  };
  // The literal goes by the alias's declared type, although four of the aliases lead to the same
  // SQLite file. STANDARD and INTRBASE share the dashed form.
  const TCase Cases[] = {
      {"VXSTD", "'2024-03-05 10:20:30'"},
      {"VXMSSQL", "'20240305 10:20:30'"},
      {"VXACCESS", "#03/05/2024 10:20:30#"},
      {"VXORACLE", "TO_DATE('2024-03-05 10:20:30','YYYY-MM-DD HH24:MI:SS')"},
      {"VXFB", "'2024-03-05 10:20:30'"},
  };
  for (const TCase& Case : Cases) {
    TQuery Q(nullptr);
    Q.SetDatabaseName(Case.Alias);
    // Firebird has no SELECT without FROM, hence its one-row system table.
    SetText(Q.SQL(), Case.Alias == String("VXFB") ? "SELECT 1 AS ONE FROM RDB$DATABASE" : "SELECT 1 AS ONE");
    EXPECT_EQ(BDEDateValueToSQLString(&Q, D), Case.Literal) << Case.Alias;
  }
  // A table without a database name has no type to go by and gets the default form.
  TTable T(nullptr);
  EXPECT_EQ(BDEDateValueToSQLString(&T, D), "'2024-03-05 10:20:30'");
  CloseAliasDatabases();
}

TEST(BDEFeatures, ALocalGridFilterOnATableSetsFilterAndFiltered) {
  DeclareAliases();
  auto C = SqliteConnection();
  test::RecreateTable(C.get(), "F", "ID INTEGER PRIMARY KEY, NAME VARCHAR(40)");
  Exec(C.get(), "INSERT INTO F (ID, NAME) VALUES (1, 'one')");
  Exec(C.get(), "INSERT INTO F (ID, NAME) VALUES (2, 'O''Brien')");
  TTable T(nullptr);
  T.SetDatabaseName("VXSTD");
  T.SetTableName("F");
  T.Open();
  ASSERT_NE(GetDatasetFeaturesForDataSet(&T), nullptr);
  // A table has the general feature class, not one that edits SQL text, which is why the server
  // filter below fails.
  EXPECT_EQ(GetDatasetFeaturesForDataSet(&T)->ClassType(), TBDEDatasetFeaturesVx::StaticClass());
  {
    // The grid lives in a block of its own so that it is gone before the table closes.
    drvtest::TGridOnForm G(&T);
    G.Grid->Columns()->SetState(csCustomized);
    G.Grid->STFilter()->SetLocal(true);
    G.Column("NAME")->STFilter()->SetExpressionStr("= 'O''Brien'");
    GetDatasetFeaturesForDataSet(&T)->ApplyFilter(G.Grid, &T, true);
    EXPECT_TRUE(T.Filtered());
    // The quote stays doubled in Filter, since the text is parsed again as an expression there.
    EXPECT_NE(T.Filter().find("'O''Brien'"), String::npos) << T.Filter();
    // RecordCount respects the filter: of the two rows only O'Brien is left.
    EXPECT_EQ(T.RecordCount(), 1);
    // At the server a table has no SQL text to take the filter.
    G.Grid->STFilter()->SetLocal(false);
    EXPECT_NE(Raised([&] { GetDatasetFeaturesForDataSet(&T)->ApplyFilter(G.Grid, &T, true); }), "(no exception)");
  }
  T.Close();
  CloseAliasDatabases();
}

TEST(BDEFeatures, AServerFilterOnAQueryBindsItsValues) {
  DeclareAliases();
  auto C = SqliteConnection();
  test::RecreateTable(C.get(), "F", "ID INTEGER PRIMARY KEY, NAME VARCHAR(40)");
  Exec(C.get(), "INSERT INTO F (ID, NAME) VALUES (1, 'one')");
  Exec(C.get(), "INSERT INTO F (ID, NAME) VALUES (2, 'two')");
  TQuery Q(nullptr);
  Q.SetDatabaseName("VXSTD");
  // The marker shows where the filter goes, and 1=1 keeps the statement complete without one.
  SetText(Q.SQL(), "SELECT ID, NAME FROM F WHERE\n/*FILTER*/ 1=1\nORDER BY ID");
  Q.Open();
  {
    drvtest::TGridOnForm G(&Q);
    G.Grid->Columns()->SetState(csCustomized);
    G.Column("NAME")->STFilter()->SetExpressionStr("= 'two'");
    GetDatasetFeaturesForDataSet(&Q)->ApplyFilter(G.Grid, &Q, true);
    // The value must be missing from the text and present as a parameter; the name VX_FILTER_1
    // comes from the features.
    EXPECT_EQ(Q.SQL()->Text().find("two"), String::npos) << Q.SQL()->Text();
    ASSERT_NE(Q.Params()->FindParam("VX_FILTER_1"), nullptr) << Q.SQL()->Text();
    // One row shows that the parameter was really bound and the query reopened with it.
    EXPECT_EQ(Q.RecordCount(), 1);
  }
  Q.Close();
  CloseAliasDatabases();
}

}  // namespace
}  // namespace vx
