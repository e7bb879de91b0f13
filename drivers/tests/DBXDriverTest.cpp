// The dbExpress driver on SQLite, PostgreSQL and Firebird ("INTERBASE"):
// round trips with the server's key, one transaction per apply through the
// provider's inline connection, the server operations by driver name, the
// inline connection's run-time rule and the features of the data sets.

#include <gtest/gtest.h>

#include "DriverPackagesTestSupport.h"
#include "drivers/DBXDataDriverVx.h"
#include "drivers/VexorDBX.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"

namespace vx {
namespace {

using drvtest::Raised;
using drvtest::SetText;
using test::Exec;
using test::Scalar;

// The driver calls Firebird INTERBASE, while the test settings know it as FIREBIRD; the other
// names are the same on both sides.
String EngineOf(const String& Driver) { return Driver == "INTERBASE" ? "FIREBIRD" : Driver; }

// Connection settings of the run's test database of the engine.
void Configure(TSQLConnection& C, const String& Driver) {
  C.SetDriverName(Driver);
  // Clearing first leaves the test's own settings as the sole content of Params, also when a
  // connection is configured again.
  C.Params()->Clear();
  const TEngineParams P = test::TestParams(EngineOf(Driver));
  for (const auto& [Name, Value] : P.Items()) C.Params()->Add(Name + "=" + Value);
}

// Table T with 1 "one" and 2 "two" (NAME unique), the key from the server:
// RETURNING on SQLite and PostgreSQL, generator G on Firebird.
class DBXEngines : public ::testing::TestWithParam<const char*> {
 protected:
  // Opened apart from the connection under test, so the checks read the database independently of
  // it.
  std::unique_ptr<TEngineConnection> C = test::TestConnection(EngineOf(GetParam()));
  bool Firebird() const { return String(GetParam()) == "INTERBASE"; }

  void SetUp() override {
    // SQLite and PostgreSQL get a key column that numbers itself. Firebird gets a plain one, as
    // its keys come from the generator.
    const String Key = Firebird() ? "ID INTEGER NOT NULL PRIMARY KEY" : test::ServerKeyDdl(GetParam());
    test::RecreateTable(C.get(), "T", Key + ", NAME VARCHAR(40) NOT NULL UNIQUE");
    if (Firebird()) {
      Exec(C.get(), "RECREATE SEQUENCE G");
      // The first generated key cannot collide with the rows 1 and 2 inserted below.
      Exec(C.get(), "ALTER SEQUENCE G RESTART WITH 10");
    }
    // The server numbers them 1 and 2 (Firebird's are written).
    Exec(C.get(), Firebird() ? "INSERT INTO T (ID, NAME) VALUES (1, 'one')" : "INSERT INTO T (NAME) VALUES ('one')");
    // The table is new, so a server that numbers its own rows gives this one the key 2, and the
    // tests can address it by that value.
    Exec(C.get(), Firebird() ? "INSERT INTO T (ID, NAME) VALUES (2, 'two')" : "INSERT INTO T (NAME) VALUES ('two')");
  }
  void Statements(TDBXDataDriverVx& Driver) {
    SetText(Driver.SelectSQL(), "SELECT ID, NAME FROM T");
    // OLD_ID is the key as read, NAME the value as edited, so the row is found by what the
    // database still holds.
    SetText(Driver.UpdateSQL(), "UPDATE T SET NAME = :NAME WHERE ID = :OLD_ID");
    SetText(Driver.DeleteSQL(), "DELETE FROM T WHERE ID = :OLD_ID");
    if (Firebird()) {
      SetText(Driver.InsertSQL(), "INSERT INTO T (ID, NAME) VALUES (:ID, :NAME)");
      // These parameters tell the Interbase operations which generator to ask and which field
      // takes the key.
      Driver.SpecParams()->SetText("GENERATOR=G\nGENERATOR_FIELD=ID");
    } else {
      // RETURNING makes the insert answer with a row, from which the new key reaches the record.
      SetText(Driver.InsertSQL(), "INSERT INTO T (NAME) VALUES (:NAME) RETURNING ID");
    }
  }
  Integer Count() { return Scalar(C.get(), "SELECT COUNT(*) FROM T").AsInteger(); }
};

TEST_P(DBXEngines, RoundTripOnTheApplicationsConnectionTakesTheServersKey) {
  TSQLConnection Connection(nullptr);
  Configure(Connection, GetParam());
  TDBXDataDriverVx Driver(nullptr);
  // The test does not open the connection itself; applying through the driver does so when needed.
  Driver.SetSQLConnection(&Connection);
  Statements(Driver);
  Integer Key = 0;
  const std::vector<String> Rows = drvtest::RoundTrip(&Driver, Key);
  EXPECT_GT(Key, 1) << "the server's key reached the record";
  EXPECT_EQ(Rows, (std::vector<String>{"1:uno", std::to_string(Key) + ":" + drvtest::SInjectionText}));
  // Read back through C, the text must be unchanged, quotes included, which shows it was not
  // altered on its way in.
  EXPECT_EQ(Scalar(C.get(), "SELECT NAME FROM T WHERE ID = " + std::to_string(Key)), Variant(drvtest::SInjectionText));
  // An apply must not leave a transaction open on a connection that belongs to the application.
  EXPECT_FALSE(Connection.InTransaction());
}

TEST_P(DBXEngines, TheInlineConnectionAppliesInOneTransactionWithValuesAsParameters) {
  // This becomes row 3, and its unique name is what a later change collides with.
  Exec(C.get(), Firebird() ? "INSERT INTO T (ID, NAME) VALUES (3, 'taken')" : "INSERT INTO T (NAME) VALUES ('taken')");
  TDBXConnectionProviderVx Provider(nullptr);
  // Through a provider the server type names the operations.
  if (Firebird()) Provider.SetServerType("Interbase");
  // The provider's own inline connection gets the settings; no outside connection is involved in
  // this test.
  Configure(*Provider.InlineConnection(), GetParam());
  // Without this flag the inline connection may not open at run time.
  Provider.InlineConnection()->SetUseAtRunTime(true);
  std::vector<String> Texts;
  std::vector<String> Values;
  // The handler stands in for the provider's execution. It records the final text and the
  // parameter values, then passes the command on, since otherwise nothing would run.
  Provider.SetOnExecuteCommand([&](TCustomSQLDataDriverVx* D, TCustomSQLCommandVx* Cmd, TDataSet*& Cursor,
                                   bool& FreeOnEof, bool& Processed) {
    Texts.push_back(Cmd->GetFinalCommandText()->Text());
    // A command may have no parameter list at all, so the pointer is checked first.
    if (TParams* P = Cmd->GetParams())
      for (Integer i = 0; i < P->Count(); ++i) Values.push_back(VarToStr(P->Items(i)->Value()));
    return Provider.DefaultExecuteCommand(D, Cmd, Cursor, FreeOnEof, Processed);
  });
  TDBXDataDriverVx Driver(nullptr);
  Driver.SetConnectionProvider(&Provider);
  Statements(Driver);
  drvtest::FailingThirdOfFive(&Driver, [&] { return Count(); });
  Integer Key = 0;
  // The round trip expects two rows, so the extra 'taken' row is kept out of the select.
  SetText(Driver.SelectSQL(), "SELECT ID, NAME FROM T WHERE NAME <> 'taken'");
  const std::vector<String> Rows = drvtest::RoundTrip(&Driver, Key);
  EXPECT_EQ(Rows, (std::vector<String>{"1:uno", std::to_string(Key) + ":" + drvtest::SInjectionText}));
  // Two checks belong together: the value appears in no statement text, and it does appear among
  // the parameters.
  for (const String& T : Texts) EXPECT_EQ(T.find("O'Brien"), String::npos) << T;
  EXPECT_NE(std::find(Values.begin(), Values.end(), drvtest::SInjectionText), Values.end());
  EXPECT_FALSE(Provider.InlineConnection()->InTransaction());
  // The row that caused the failure is still there once, so neither the rollback nor the round
  // trip touched it.
  EXPECT_EQ(Scalar(C.get(), "SELECT COUNT(*) FROM T WHERE NAME = 'taken'").AsInteger(), 1);
}

TEST_P(DBXEngines, DateTimesArriveAsTimeStamps) {
  test::RecreateTable(C.get(), "D", "ID INTEGER NOT NULL PRIMARY KEY, WHEN_AT TIMESTAMP");
  // A known text with distinct day and month lets the format check below catch a wrong conversion.
  Exec(C.get(), "INSERT INTO D (ID, WHEN_AT) VALUES (1, '2024-03-05 10:20:30')");
  TSQLConnection Connection(nullptr);
  Configure(Connection, GetParam());
  TDBXDataDriverVx Driver(nullptr);
  Driver.SetSQLConnection(&Connection);
  SetText(Driver.SelectSQL(), "SELECT ID, WHEN_AT FROM D");
  TMemTableVx T(nullptr);
  // Opening the table runs the select through the driver, after which the driver's reader data set
  // can be inspected.
  T.SetDataDriver(&Driver);
  T.Open();
  ASSERT_NE(Driver.ReaderDataSet(), nullptr);
  // The reader's field has the dbExpress time stamp type, while the memory table must still give
  // the same moment as a date-time.
  EXPECT_EQ(Driver.ReaderDataSet()->FieldByName("WHEN_AT")->DataType(), ftTimeStamp);
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", T.FieldByName("WHEN_AT")->AsDateTime()), "2024-03-05 10:20:30");
  T.Close();
  T.SetDataDriver(nullptr);
}

// These are driver names as given to SetDriverName; EngineOf translates the last one for the test
// settings.
INSTANTIATE_TEST_SUITE_P(Engines, DBXEngines, ::testing::Values("SQLITE", "PGSQL", "INTERBASE"));

// ---------------------------------------------------------------------------

TEST(DBXOperations, TheDriverNameChoosesTheServerOperations) {
  struct TCase {
    const char* Driver;
    const char* ServerType;  // "" for none
  };
  // Three spellings lead to Interbase, and an unknown or empty driver name gives no operations.
  // The type names are compared letter for letter, so Infromix has to match as it stands.
  const TCase Cases[] = {
      {"Oracle", "Oracle"},       {"DB2", "DB2"},           {"Informix", "Infromix"},
      {"Sybase", "Sybase"},       {"INTRBASE", "Interbase"}, {"Interbase", "Interbase"},
      {"INTERBASE", "Interbase"}, {"MSSQL", "MSSQL"},       {"SQLITE", ""},
      {"", ""},
  };
  TSQLConnection Connection(nullptr);
  TDBXDataDriverVx Driver(nullptr);
  EXPECT_EQ(Driver.InternalGetServerSpecOperations(), nullptr) << "no connection";
  Driver.SetSQLConnection(&Connection);
  // The same driver and connection serve all cases, so a changed driver name must replace the
  // operations, or drop them when SQLITE follows MSSQL.
  for (const TCase& Case : Cases) {
    Connection.SetDriverName(Case.Driver);
    TServerSpecOperationsVx* Ops = Driver.InternalGetServerSpecOperations();
    EXPECT_EQ(Ops ? Ops->ServerTypeNameOf() : String(), Case.ServerType) << Case.Driver;
  }
  Connection.SetDriverName("Oracle");
  TServerSpecOperationsVx* Oracle = Driver.InternalGetServerSpecOperations();
  EXPECT_EQ(Driver.InternalGetServerSpecOperations(), Oracle) << "kept while the name stays";
  // A name the access layer has no engine for raises at connect and leaves
  // the operations as they were.
  EXPECT_EQ(Raised([&] { Connection.Open(); }), "Unknown driver: Oracle");
  // The failed open must leave the connection closed, and the operations pointer below is still
  // the one chosen for Oracle.
  EXPECT_FALSE(Connection.Connected());
  EXPECT_EQ(Driver.InternalGetServerSpecOperations(), Oracle);
  TSQLConnection Db2(nullptr);
  Db2.SetDriverName("DB2");
  // Exchanging the connection has the same effect as changing the name: the operations are chosen
  // anew.
  Driver.SetSQLConnection(&Db2);
  ASSERT_NE(Driver.InternalGetServerSpecOperations(), nullptr);
  EXPECT_EQ(Driver.InternalGetServerSpecOperations()->ServerTypeNameOf(), "DB2");
}

// A driver whose commands record their final texts and parameter values
// instead of running: selects answer a row with the key 77, other
// statements one changed row.
class TRecordingDBXDriver : public TDBXDataDriverVx {
 public:
  // A virtual call made while the base is being constructed would not reach the override below, so
  // the commands are created here, when this class is in place.
  TRecordingDBXDriver() : TDBXDataDriverVx(nullptr) { CreateCommands(); }
  std::unique_ptr<TCustomSQLCommandVx> CreateCommand() override { return std::make_unique<TCommand>(this); }
  std::vector<String> Log;
  // Values of all executed statements go into one flat list in parameter order, without a mark for
  // the statement they belong to.
  std::vector<String> Values;

 protected:
  // No server, no transaction.
  bool ApplyTransactionStart() override { return false; }

 private:
  // Nothing is sent anywhere: Execute records the statement and makes up the answer a server would
  // give.
  class TCommand : public TDBXCommandVx {
   public:
    explicit TCommand(TRecordingDBXDriver* D) : TDBXCommandVx(D), FDriver(D) {}
    Integer Execute(TDataSet*& Cursor, bool& FreeOnEof) override {
      // The overridden Execute does not call the base version, so it has to mark the command as
      // executed itself.
      SetExecuted(true);
      const String Text = Trim(GetFinalCommandText()->Text());
      FDriver->Log.push_back(Text);
      for (Integer i = 0; i < Params()->Count(); ++i) FDriver->Values.push_back(VarToStr(Params()->Items(i)->Value()));
      // The test is for a leading SELECT in capitals, which the key statements have. Anything else
      // reports one changed row, as a successful insert would.
      if (Text.rfind("SELECT", 0) != 0) return 1;
      // A single-row cursor takes the place of the server's key query. With FreeOnEof set, whoever
      // reads it to the end frees it.
      Cursor = drvtest::IntegerRow({{"KEY", 77}});
      FreeOnEof = true;
      // A cursor comes with -1, as a select has no count of changed rows.
      return -1;
    }

   private:
    // Keeps the recording class's type, because Log and Values do not exist in the base driver.
    TRecordingDBXDriver* FDriver;
  };
};

// The servers without an engine here: the operations the driver name
// chooses give a new record its key, values going as parameters only.
TEST(DBXOperations, TheDriverNamesOperationsGiveNewRecordsTheirKeys) {
  struct TCase {
    const char* Driver;
    const char* SpecParams;
    const char* KeyStatement;
    // Oracle and Interbase fetch the key first and send it with the insert; MSSQL inserts first
    // and then asks which key was given.
    bool KeyBeforeInsert;
  };
  const TCase Cases[] = {
      {"Oracle", "SEQUENCE=S_T\nSEQUENCE_FIELD=ID", "SELECT S_T.NEXTVAL FROM dual", true},
      {"MSSQL", "AUTO_INCREMENT_FIELD=ID", "SELECT @@IDENTITY", false},
      {"Interbase", "GENERATOR=G_T\nGENERATOR_FIELD=ID", "SELECT GEN_ID(G_T, 1) FROM RDB$DATABASE", true},
  };
  const String Insert = "INSERT INTO T (ID, NAME) VALUES (:ID, :NAME)";
  for (const TCase& Case : Cases) {
    TSQLConnection Connection(nullptr);
    Connection.SetDriverName(Case.Driver);
    TRecordingDBXDriver Driver;
    Driver.SetSQLConnection(&Connection);
    Driver.SpecParams()->SetText(Case.SpecParams);
    SetText(Driver.InsertSQL(), Insert);
    TMemTableDataVx Store(nullptr);
    // The structure is built by hand because no select runs here that could supply it.
    Store.DataStruct()->BuildDataFieldForDef("ID", ftInteger, 0, 0);
    Store.DataStruct()->BuildDataFieldForDef("NAME", ftString, 40, 0);
    // Cached updates are on before the record is added, so it is kept as a pending insert for
    // ApplyUpdates.
    Store.RecordsList()->SetCachedUpdates(true);
    std::unique_ptr<TMemoryRecordVx> New = Store.RecordsList()->NewRecord();
    // ID stays unset, so a value found there later must come from the driver's operations.
    New->SetDataValues("NAME", dvvValueVx, drvtest::SInjectionText);
    // The move hands over ownership but leaves the record at its address, so R can still be read
    // after the apply.
    TMemoryRecordVx* R = New.get();
    Store.RecordsList()->AddRecord(std::move(New));
    EXPECT_EQ(Driver.ApplyUpdates(&Store), 1) << Case.Driver;
    // The made-up key 77 got from the cursor into the record, whether it was fetched before or
    // after the insert.
    EXPECT_EQ(R->GetDataValues("ID", dvvValueVx), Variant(77)) << Case.Driver;
    // The whole log is compared, so a missing, extra or misplaced statement fails. The insert
    // still shows :NAME in place of the value.
    const std::vector<String> Expected = Case.KeyBeforeInsert ? std::vector<String>{Case.KeyStatement, Insert}
                                                              : std::vector<String>{Insert, Case.KeyStatement};
    EXPECT_EQ(Driver.Log, Expected) << Case.Driver;
    EXPECT_NE(std::find(Driver.Values.begin(), Driver.Values.end(), drvtest::SInjectionText), Driver.Values.end());
  }
}

TEST(DBXInlineConnection, IsTheProvidersSubComponentNamedDesignConection) {
  // Two providers exist at once, which shows that the fixed name does not clash: each inline
  // connection has its own provider as owner.
  TDBXConnectionProviderVx A(nullptr), B(nullptr);
  for (TDBXConnectionProviderVx* P : {&A, &B}) {
    EXPECT_EQ(P->InlineConnection()->Name(), "DesignConection");
    EXPECT_EQ(P->InlineConnection()->Owner(), P);
    EXPECT_EQ(P->InlineConnection()->ConnectionProvider(), P);
    EXPECT_TRUE(P->InlineConnection()->ComponentStyle().Contains(csSubComponent));
  }
  // Freed by code, it leaves the provider on its SQLConnection.
  TSQLConnection Own(nullptr);
  // Gives the provider another connection to fall back on before the inline one is deleted.
  B.SetSQLConnection(&Own);
  delete B.InlineConnection();
  EXPECT_EQ(B.InlineConnection(), nullptr);
  EXPECT_EQ(B.CurrentTimeConnection(), &Own);
  // The flag belongs to the inline connection, so the provider answers false once that is gone,
  // without touching the freed object.
  EXPECT_FALSE(B.UseAtDesignTime());
}

// A provider as the form loader and the designer see it.
class TStreamedDBXProvider : public TDBXConnectionProviderVx {
 public:
  // Opens up the loading and designing steps so that a test can run them in the order a form
  // loader would.
  TStreamedDBXProvider() : TDBXConnectionProviderVx(nullptr) {}
  using TComponent::Loading;
  using TComponent::SetDesigning;
  using TDBXConnectionProviderVx::Loaded;
};

TEST(DBXInlineConnection, AtRunTimeItConnectsOnlyWithUseAtRunTime) {
  auto C = test::TestConnection("SQLITE");
  TStreamedDBXProvider Provider;
  TDBXInlineConnectionVx* Inline = Provider.InlineConnection();
  Configure(*Inline, "SQLITE");
  // At run time, connecting without the flag is refused with this message, and the connection
  // stays closed.
  EXPECT_EQ(Raised([&] { Inline->SetConnected(true); }), SDBXDesignConnectionAtRunTimeVx);
  EXPECT_FALSE(Inline->Connected());
  EXPECT_EQ(Provider.CurrentTimeConnection(), nullptr);
  // The value a form stored is left alone while the provider loads.
  Provider.Loading();
  // The same assignment that raised above is accepted silently during loading, so that a form with
  // a stored value can still be read.
  Inline->SetConnected(true);
  Provider.Loaded();
  // When loading ends, the stored value must not open the connection, as UseAtRunTime is still
  // off.
  EXPECT_FALSE(Inline->Connected());
  Inline->SetUseAtRunTime(true);
  Inline->SetConnected(true);
  EXPECT_TRUE(Inline->Connected());
  EXPECT_EQ(Provider.CurrentTimeConnection(), Inline);
  Inline->SetConnected(false);
  // Both flags are off for the next part, so what happens then depends on the designing state
  // alone.
  Inline->SetUseAtRunTime(false);
  Provider.SetDesigning(true);
  Inline->SetConnected(true);
  EXPECT_TRUE(Inline->Connected()) << "at design time";
  // Being connected and being the provider's current connection are separate matters: the designer
  // may open it, but commands use it once UseAtDesignTime is set.
  EXPECT_EQ(Provider.CurrentTimeConnection(), nullptr) << "UseAtDesignTime is off";
  Inline->SetUseAtDesignTime(true);
  EXPECT_TRUE(Provider.UseAtDesignTime());
  EXPECT_EQ(Provider.CurrentTimeConnection(), Inline);
  Inline->SetConnected(false);
}

TEST(DBXProvider, ConnectionAndProviderExcludeEachOtherAndFreedOnesAreDropped) {
  TDBXDataDriverVx Driver(nullptr);
  // Provider and connection are on the heap because the test deletes them while the driver is
  // still alive.
  auto* Provider = new TDBXConnectionProviderVx(nullptr);
  auto* Connection = new TSQLConnection(nullptr);
  Driver.SetSQLConnection(Connection);
  EXPECT_FALSE(Driver.HaveDataConnection()) << "a closed connection";
  // Setting a provider drops the driver's direct connection, so there is one source at a time.
  Driver.SetConnectionProvider(Provider);
  EXPECT_EQ(Driver.SQLConnection(), nullptr);
  Provider->SetSQLConnection(Connection);
  EXPECT_EQ(Provider->CurrentTimeConnection(), Connection);
  // The provider must forget a connection that is freed elsewhere, or its pointer would dangle;
  // the driver does the same for the provider below.
  delete Connection;
  EXPECT_EQ(Provider->SQLConnection(), nullptr);
  delete Provider;
  EXPECT_EQ(Driver.ConnectionProvider(), nullptr);
}

TEST(DBXProvider, NoPasswordInTheErrorOfAFailedConnect) {
  TSQLConnection Connection(nullptr);
  Configure(Connection, "PGSQL");
  // Everything but the database name is valid, so the failure comes from a connect that used the
  // real settings, password included.
  Connection.Params()->SetValues("Database", "vx_no_such_database");
  const String Error = Raised([&] { Connection.Open(); });
  // Checked first, because the search for the password would also succeed on "(no exception)".
  EXPECT_NE(Error, "(no exception)");
  EXPECT_EQ(Error.find(test::TestPassword()), String::npos) << Error;
}

// ---------------------------------------------------------------------------
// Features

TEST(DBXFeatures, RegisteredForQueriesAndDataSets) {
  // The lookup goes by class and needs no data set. A null result from the cast would mean that no
  // features, or none working on SQL text, are registered.
  auto* Q = dynamic_cast<TSQLDatasetFeaturesVx*>(GetDatasetFeaturesForDataSetClass(TSQLQuery::StaticClass()));
  ASSERT_NE(Q, nullptr);
  EXPECT_EQ(Q->ClassType(), TDBXSQLDatasetFeaturesVx::StaticClass());
  // The two classes keep their statement in different properties, and the features must name the
  // right one to edit.
  EXPECT_EQ(Q->SQLPropName(), "SQL");
  auto* D = dynamic_cast<TSQLDatasetFeaturesVx*>(GetDatasetFeaturesForDataSetClass(TSQLDataSet::StaticClass()));
  ASSERT_NE(D, nullptr);
  EXPECT_EQ(D->ClassType(), TDBXCommandTextDatasetFeaturesVx::StaticClass());
  EXPECT_EQ(D->SQLPropName(), "CommandText");
}

TEST(DBXFeatures, DatesTakeTheFormOfTheConnectionsServer) {
  const Variant D = EncodeDateTime(2024, 3, 5, 10, 20, 30, 0);
  struct TCase {
    const char* Driver;
    const char* Literal;
  };
  // The dashed form is the default, also for an empty driver name; MSSQL and Oracle are the two
  // exceptions.
  const TCase Cases[] = {
      {"SQLITE", "'2024-03-05 10:20:30'"},
      {"PGSQL", "'2024-03-05 10:20:30'"},
      {"INTERBASE", "'2024-03-05 10:20:30'"},
      {"", "'2024-03-05 10:20:30'"},
      {"MSSQL", "'20240305 10:20:30'"},
      {"Oracle", "TO_DATE('2024-03-05 10:20:30','YYYY-MM-DD HH24:MI:SS')"},
  };
  TSQLConnection Connection(nullptr);
  TSQLQuery Q(nullptr);
  // Without a connection there is no driver name to go by, which must give the default and not
  // fail.
  EXPECT_EQ(DBXDateValueToSQLString(&Q, D), "'2024-03-05 10:20:30'") << "no connection";
  Q.SetSQLConnection(&Connection);
  TDBXSQLDatasetFeaturesVx F;
  for (const TCase& Case : Cases) {
    // The connection stays closed throughout, so the driver name alone decides; servers without an
    // engine here can be covered too.
    Connection.SetDriverName(Case.Driver);
    EXPECT_EQ(F.DateTimeValueToFilterStrValue(foEqual, D, nullptr, nullptr, &Q, true), Case.Literal) << Case.Driver;
  }
}

TEST(DBXFeatures, AServerFilterOnAQueryBindsItsValues) {
  auto C = test::TestConnection("SQLITE");
  test::RecreateTable(C.get(), "F", "ID INTEGER PRIMARY KEY, NAME VARCHAR(40)");
  Exec(C.get(), "INSERT INTO F (ID, NAME) VALUES (1, 'one')");
  Exec(C.get(), "INSERT INTO F (ID, NAME) VALUES (2, 'two')");
  TSQLConnection Connection(nullptr);
  Configure(Connection, "SQLITE");
  TSQLQuery Q(nullptr);
  Q.SetSQLConnection(&Connection);
  // The filter replaces or joins the marked condition line, so that line must come before ORDER
  // BY.
  SetText(Q.SQL(), "SELECT ID, NAME FROM F WHERE\n/*FILTER*/ 1=1\nORDER BY ID");
  Q.Open();
  drvtest::TGridOnForm G(&Q);
  G.Grid->Columns()->SetState(csCustomized);
  G.Column("NAME")->STFilter()->SetExpressionStr("= 'two'");
  // ApplyFilter rewrites the statement and runs it again, so no reopening is needed before the
  // checks below.
  GetDatasetFeaturesForDataSet(&Q)->ApplyFilter(G.Grid, &Q, true);
  EXPECT_EQ(Q.SQL()->Text().find("two"), String::npos) << Q.SQL()->Text();
  ASSERT_NE(Q.Params()->FindParam("VX_FILTER_1"), nullptr) << Q.SQL()->Text();
  EXPECT_EQ(Q.RecordCount(), 1);
  // Row 2 is the one named 'two', so the bound value has selected the right record and not merely
  // one record.
  EXPECT_EQ(Q.FieldByName("ID")->AsInteger(), 2);
  Q.Close();
}

}  // namespace
}  // namespace vx
