// The InterBase Express driver over the embedded Firebird engine: round
// trips through a database of the application and through the provider's
// inline database, the generator key, one transaction per apply, the
// provider's choices and the features of the IBX data sets.

#include <gtest/gtest.h>

#include "DriverPackagesTestSupport.h"
#include "drivers/IBXDataDriverVx.h"
#include "drivers/VexorIBX.h"
#include "platform/access/IBDatabase.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/DateUtils.h"

namespace vx {
namespace {

using drvtest::Raised;
using drvtest::SetText;
using test::Exec;
using test::Scalar;

// Table T (ID from generator G, NAME unique) on the process's Firebird
// database, and a TIBDatabase of the application on it.
class IBXFirebird : public ::testing::Test {
 protected:
  // A second attachment, apart from Database. The fixture prepares its tables and checks its
  // results through it, so a change shows up here once the driver's side has committed it. Being
  // declared first, it is destroyed last.
  std::unique_ptr<TEngineConnection> C = test::TestConnection("FIREBIRD");
  TIBDatabase Database{nullptr};
  TIBTransaction Transaction{nullptr};

  void SetUp() override {
    test::RecreateTable(C.get(), "T", "ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40) NOT NULL UNIQUE");
    Exec(C.get(), "RECREATE SEQUENCE G");
    // The seeded keys 1 and 2 lie below the generator's range, so a generated key can't collide
    // with them and is easy to tell apart.
    Exec(C.get(), "ALTER SEQUENCE G RESTART WITH 10");
    Exec(C.get(), "INSERT INTO T (ID, NAME) VALUES (1, 'one')");
    Exec(C.get(), "INSERT INTO T (ID, NAME) VALUES (2, 'two')");
    OpenParams(Database);
    // Nothing is opened here: Database stays closed until a driver or a query first needs it.
    Database.SetDefaultTransaction(&Transaction);
  }
  // Sets parameters without connecting. The tests use it for the application's database and for a
  // provider's inline one, so both reach the same data.
  static void OpenParams(TIBDatabase& D) {
    const TEngineParams P = test::FirebirdTestParams();
    D.SetDatabaseName(P.Value("Database"));
    D.Params()->SetText("user_name=" + P.Value("User_Name"));
  }
  static void Statements(TIBXDataDriverVx& Driver) {
    SetText(Driver.SelectSQL(), "SELECT ID, NAME FROM T");
    // OLD_ID is the key as it was read and NAME the edited value: renaming record 1 runs as SET
    // NAME = 'uno' WHERE ID = 1.
    SetText(Driver.UpdateSQL(), "UPDATE T SET NAME = :NAME WHERE ID = :OLD_ID");
    SetText(Driver.DeleteSQL(), "DELETE FROM T WHERE ID = :OLD_ID");
    SetText(Driver.InsertSQL(), "INSERT INTO T (ID, NAME) VALUES (:ID, :NAME)");
    // Appended records leave ID null, but the column is NOT NULL, so the insert depends on the key
    // these two settings take from G.
    Driver.SpecParams()->SetText("GENERATOR=G\nGENERATOR_FIELD=ID");
  }
  // Counts through C, so rows of a transaction the driver has not committed are left out. Right
  // after SetUp the answer is 2.
  Integer Count() { return Scalar(C.get(), "SELECT COUNT(*) FROM T").AsInteger(); }
};

TEST_F(IBXFirebird, RoundTripOnTheApplicationsDatabaseTakesTheGeneratorsKey) {
  TIBXDataDriverVx Driver(nullptr);
  Driver.SetDatabase(&Database);
  Statements(Driver);
  Integer Key = 0;
  const std::vector<String> Rows = drvtest::RoundTrip(&Driver, Key);
  // GEN_ID with a step of 0 reads the generator without advancing it. It equals the new key
  // because the round trip inserts just one record.
  EXPECT_EQ(Key, Scalar(C.get(), "SELECT GEN_ID(G, 0) FROM RDB$DATABASE").AsInteger()) << "the generator's value";
  // Rules out the 0 and -1 that RoundTrip gives for a null key and for a record it did not find.
  EXPECT_GE(Key, 10);
  EXPECT_EQ(Rows, (std::vector<String>{"1:uno", std::to_string(Key) + ":" + drvtest::SInjectionText}));
  // Another attachment sees it: the apply committed.
  EXPECT_EQ(Scalar(C.get(), "SELECT NAME FROM T WHERE ID = " + std::to_string(Key)), Variant(drvtest::SInjectionText));
  EXPECT_FALSE(Database.InTransaction());
}

TEST_F(IBXFirebird, TheProvidersInlineDatabaseCommitsWhatItApplies) {
  TIBXConnectionProviderVx Provider(nullptr);
  OpenParams(*Provider.InlineConnection()->DataBase());
  // Without this switch the provider leaves commands unprocessed, even with the database
  // parameters filled in.
  Provider.InlineConnection()->SetUseAtRunTime(true);
  std::vector<String> Events;
  Provider.SetInlineConnectionBeforeConnect([&](TObject* S) {
    // A wrong sender is logged as "before?", so the comparison of Events below checks the sender
    // as well as the order.
    Events.push_back(S == Provider.InlineConnection() ? "before" : "before?");
  });
  Provider.SetInlineConnectionAfterConnect([&](TObject* S) {
    Events.push_back(S == Provider.InlineConnection() ? "after" : "after?");
  });
  TIBXDataDriverVx Driver(nullptr);
  Driver.SetConnectionProvider(&Provider);
  Statements(Driver);
  Integer Key = 0;
  const std::vector<String> Rows = drvtest::RoundTrip(&Driver, Key);
  EXPECT_EQ(Rows, (std::vector<String>{"1:uno", std::to_string(Key) + ":" + drvtest::SInjectionText}));
  EXPECT_GE(Key, 10);
  // One pair of events for reading, applying and reading again: the inline connection is opened
  // once and kept.
  EXPECT_EQ(Events, (std::vector<String>{"before", "after"}));
  EXPECT_FALSE(Provider.InlineConnection()->DataBase()->InTransaction());
  EXPECT_EQ(Count(), 2) << "seen from another attachment";
}

TEST_F(IBXFirebird, AFailingStatementTakesBackTheWholeApply) {
  // Takes the name that the third appended record will use. The table now holds 3 rows, and it
  // must hold 3 again after "a" and "b" went in and "taken" failed.
  Exec(C.get(), "INSERT INTO T (ID, NAME) VALUES (3, 'taken')");
  TIBXDataDriverVx Driver(nullptr);
  Driver.SetDatabase(&Database);
  Statements(Driver);
  drvtest::FailingThirdOfFive(&Driver, [&] { return Count(); });
  TIBXConnectionProviderVx Provider(nullptr);
  Provider.SetDatabase(&Database);
  // The second pass reuses the driver, now through the provider. Setting the provider drops the
  // driver's own database, which the next check confirms; otherwise the pass could repeat the
  // first route.
  Driver.SetConnectionProvider(&Provider);
  EXPECT_EQ(Driver.Database(), nullptr);
  drvtest::FailingThirdOfFive(&Driver, [&] { return Count(); });
}

TEST_F(IBXFirebird, WithoutARunTimeConnectionCommandsStayUnprocessed) {
  TIBXConnectionProviderVx Provider(nullptr);
  // The inline database has its parameters, but its use at run time is not switched on, so the
  // provider has no connection to offer.
  OpenParams(*Provider.InlineConnection()->DataBase());
  TIBXDataDriverVx Driver(nullptr);
  Driver.SetConnectionProvider(&Provider);
  SetText(Driver.SelectSQL(), "SELECT ID, NAME FROM T");
  TDataSet* Cursor = nullptr;
  bool FreeOnEof = false, Processed = false;
  Provider.DefaultExecuteCommand(&Driver, Driver.SelectCommand(), Cursor, FreeOnEof, Processed);
  EXPECT_FALSE(Processed);
  EXPECT_EQ(Cursor, nullptr);
  // The command then goes to the driver's own database, which is empty.
  EXPECT_THROW(Driver.SelectCommand()->Execute(Cursor, FreeOnEof), EDatabaseError);
  EXPECT_EQ(Cursor, nullptr);
  // With the application's database the provider runs it.
  Provider.SetDatabase(&Database);
  // Processed is passed by reference, so it is reset to make sure that a true value comes from
  // this call.
  Processed = false;
  Provider.DefaultExecuteCommand(&Driver, Driver.SelectCommand(), Cursor, FreeOnEof, Processed);
  ASSERT_TRUE(Processed);
  ASSERT_NE(Cursor, nullptr);
  EXPECT_TRUE(FreeOnEof);
  EXPECT_TRUE(Cursor->Active());
  // FreeOnEof came back true, which hands the cursor to the caller. It is freed here, before the
  // driver and the provider go out of scope.
  delete Cursor;
}

TEST_F(IBXFirebird, CommandKindsRunOnTheirComponents) {
  Exec(C.get(),
       "CREATE OR ALTER PROCEDURE TWICE (X INTEGER) RETURNS (Y INTEGER) AS BEGIN Y = X * 2; SUSPEND; END");
  TIBXDataDriverVx Driver(nullptr);
  Driver.SetDatabase(&Database);
  struct TCase {
    TSQLCommandTypeVx Type;
    const char* Text;
    bool Cursor;
    // What Execute answers: the number of rows changed for a statement, or -1 when it opens a
    // cursor. The update matches IDs 1 and 2, hence 2.
    Integer Result;
  };
  const TCase Cases[] = {
      {cthSelectQuery, "SELECT ID FROM T", true, -1},
      {cthUpdateQuery, "UPDATE T SET NAME = NAME WHERE ID > 0", false, 2},
      {cthTable, "T", true, -1},
  };
  for (const TCase& Case : Cases) {
    TIBXCommandVx* Cmd = Driver.GetrecCommand();
    SetText(Cmd->CommandText(), Case.Text);
    Cmd->SetCommandType(Case.Type);
    TDataSet* Cursor = nullptr;
    bool FreeOnEof = false;
    EXPECT_EQ(Cmd->Execute(Cursor, FreeOnEof), Case.Result) << Case.Text;
    EXPECT_EQ(Cursor != nullptr, Case.Cursor) << Case.Text;
    // The two go together: a command that opens a cursor also gives it away, and one without a
    // cursor leaves nothing to free.
    EXPECT_EQ(FreeOnEof, Case.Cursor) << Case.Text;
    EXPECT_TRUE(Cmd->Executed());
    if (FreeOnEof) delete Cursor;
  }
  TIBXCommandVx* Proc = Driver.GetrecCommand();
  SetText(Proc->CommandText(), "TWICE");
  Proc->SetCommandType(cthStoredProc);
  // Starts from an empty list, so that X and Y are the only parameters the procedure is called
  // with.
  Proc->Params()->Clear();
  Proc->Params()->CreateParam(ftInteger, "X", ptInput)->SetAsInteger(21);
  Proc->Params()->CreateParam(ftInteger, "Y", ptOutput);
  TDataSet* Cursor = nullptr;
  bool FreeOnEof = false;
  Proc->Execute(Cursor, FreeOnEof);
  // The procedure has a SUSPEND and could be selected from, yet as cthStoredProc it runs without a
  // cursor and answers through Y: 21 * 2 = 42.
  EXPECT_EQ(Cursor, nullptr);
  EXPECT_EQ(Proc->Params()->ParamByName("Y")->AsInteger(), 42) << "the output comes back into the command";
}

// ---------------------------------------------------------------------------

TEST(IBXProvider, ServerTypeIsAlwaysInterbase) {
  TIBXConnectionProviderVx Provider(nullptr);
  for (const char* Name : {"Oracle", "", "nonsense", "Interbase"}) {
    Provider.SetServerType(Name);
    EXPECT_EQ(Provider.ServerType(), "Interbase") << Name;
  }
  TIBXDataDriverVx Driver(nullptr);
  // Server operations are there even for a driver with neither a database nor a provider.
  ASSERT_NE(Driver.InternalGetServerSpecOperations(), nullptr);
  EXPECT_EQ(Driver.InternalGetServerSpecOperations()->ServerTypeNameOf(), "Interbase");
}

TEST(IBXProvider, DatabaseAndProviderExcludeEachOtherAndFreedOnesAreDropped) {
  TIBXDataDriverVx Driver(nullptr);
  auto* Provider = new TIBXConnectionProviderVx(nullptr);
  auto* Database = new TIBDatabase(nullptr);
  Driver.SetDatabase(Database);
  EXPECT_FALSE(Driver.HaveDataConnection()) << "a closed database";
  Driver.SetConnectionProvider(Provider);
  EXPECT_EQ(Driver.Database(), nullptr);
  // A provider counts as a data connection even while it has no database set, unlike the closed
  // database above.
  EXPECT_TRUE(Driver.HaveDataConnection());
  Provider->SetDatabase(Database);
  // The provider must hear of the deletion and clear its reference, or it would keep a dangling
  // pointer. The driver is held to the same rule when the provider is deleted next.
  delete Database;
  EXPECT_EQ(Provider->Database(), nullptr);
  delete Provider;
  EXPECT_EQ(Driver.ConnectionProvider(), nullptr);
  EXPECT_EQ(Driver.GetConnectionProvider(), nullptr);
  // A design copy of a driver on a database has no connection settings.
  TIBDatabase Own(nullptr);
  Driver.SetDatabase(&Own);
  // The caller owns the copy, so a smart pointer takes it.
  std::unique_ptr<TCustomSQLDataDriverVx> Bare(Driver.CreateDesignCopy());
  EXPECT_EQ(static_cast<TIBXDataDriverVx*>(Bare.get())->Database(), nullptr);
  EXPECT_EQ(static_cast<TIBXDataDriverVx*>(Bare.get())->ConnectionProvider(), nullptr);
  Driver.SetDatabase(nullptr);
  // A design copy takes the provider and the statements, not the database.
  TIBXConnectionProviderVx Shared(nullptr);
  Driver.SetConnectionProvider(&Shared);
  SetText(Driver.SelectSQL(), "SELECT 1 FROM RDB$DATABASE");
  std::unique_ptr<TCustomSQLDataDriverVx> Copy(Driver.CreateDesignCopy());
  auto* IbxCopy = dynamic_cast<TIBXDataDriverVx*>(Copy.get());
  ASSERT_NE(IbxCopy, nullptr);
  EXPECT_EQ(IbxCopy->ConnectionProvider(), &Shared);
  // Text ends each line with a line break, so it is trimmed before the comparison.
  EXPECT_EQ(Trim(IbxCopy->SelectSQL()->Text()), "SELECT 1 FROM RDB$DATABASE");
  EXPECT_NE(dynamic_cast<TIBXCommandVx*>(IbxCopy->SelectCommand()), nullptr);
}

// The design package's service gives the provider its design database; the
// unit's last shut-down clears the service, start-up registers the classes.
class TDesignServiceDouble : public TComponent, public IConnectionProviderDesignServiceVx {
 public:
  TDesignServiceDouble() : TComponent(nullptr) {}
  bool EditDesignData(TConnectionProviderVx*) override { return false; }
  void ResetSysVariablesValues(TStringList*) override {}
  String GetConnectionSettingsFilePath(TComponent*) override { return String(); }
  // A new component without an owner on each call. A result other than null is how the test below
  // sees that the service was asked.
  TComponent* CreateDesignDataBase(TComponent*) override { return new TComponent(nullptr); }
};

TEST(IBXUnit, StartUpAndShutDownAreCounted) {
  TDesignServiceDouble Service;
  // Answers the service set before, here none.
  EXPECT_EQ(SetIBXConnectionProviderDesignService(&Service), nullptr);
  {
    TIBXConnectionProviderVx Provider(nullptr);
    EXPECT_NE(Provider.GetDesignDataBase(), nullptr);
  }
  IBXDataDriverVxInitialization();
  // The count stands at 1 from the program's start: the extra start-up makes it 2, this call 1,
  // and the next one 0, which clears the service and unregisters the classes.
  IBXDataDriverVxFinalization();
  EXPECT_EQ(IBXConnectionProviderDesignService(), &Service) << "not the last shut-down";
  IBXDataDriverVxFinalization();
  EXPECT_EQ(IBXConnectionProviderDesignService(), nullptr);
  EXPECT_EQ(GetClass("TIBXDataDriverVx"), nullptr);
  // Registers the classes again for the tests that follow. The service stays cleared, so the
  // provider below gets no design database.
  IBXDataDriverVxInitialization();
  EXPECT_EQ(GetClass("TIBXDataDriverVx"), TIBXDataDriverVx::StaticClass());
  TIBXConnectionProviderVx Plain(nullptr);
  EXPECT_EQ(Plain.GetDesignDataBase(), nullptr);
}

// ---------------------------------------------------------------------------
// Features

TEST(IBXFeatures, RegisteredPerDataSetClassWithTheirSQLProperty) {
  struct TCase {
    TClass DataSetClass;
    TClass Features;
    const char* Property;
  };
  const TCase Cases[] = {
      {TIBQuery::StaticClass(), TIBSQLDatasetFeaturesVx::StaticClass(), "SQL"},
      {TIBDataSet::StaticClass(), TIBSelectSQLDatasetFeaturesVx::StaticClass(), "SelectSQL"},
      {TIBTable::StaticClass(), TIBSelectSQLDatasetFeaturesVx::StaticClass(), "SelectSQL"},
  };
  for (const TCase& Case : Cases) {
    auto* F = dynamic_cast<TSQLDatasetFeaturesVx*>(GetDatasetFeaturesForDataSetClass(Case.DataSetClass));
    ASSERT_NE(F, nullptr) << Case.Property;
    // Compares the exact class, so a features class derived from the expected one would not pass.
    EXPECT_EQ(F->ClassType(), Case.Features);
    EXPECT_EQ(F->SQLPropName(), Case.Property);
  }
  VexorIBXFinalization();
  EXPECT_NE(GetDatasetFeaturesForDataSetClass(TIBQuery::StaticClass()), nullptr) << "never removed";
  // Pairs with the shut-down above, leaving the unit started for later tests.
  VexorIBXInitialization();
}

TEST(IBXFeatures, DatesAreWrittenTheSameInEveryLocale) {
  // Day 5 and month 3 could each be read as the other, so a swapped order would show, as would
  // missing leading zeros.
  const Variant D = EncodeDateTime(2024, 3, 5, 10, 20, 30, 0);
  EXPECT_EQ(IBXDateValueToSQLString(nullptr, D), "'2024-03-05 10:20:30'");
  TIBSQLDatasetFeaturesVx F;
  EXPECT_EQ(F.DateTimeValueToFilterStrValue(foEqual, D, nullptr, nullptr, nullptr, true), "'2024-03-05 10:20:30'");
}

TEST_F(IBXFirebird, AServerFilterBindsItsValuesAsParameters) {
  TIBQuery Q(nullptr);
  Q.SetDatabase(&Database);
  // The comment marks where the filter's condition goes, and 1=1 keeps the WHERE clause valid
  // while there is no filter.
  SetText(Q.SQL(), "SELECT ID, NAME FROM T WHERE\n/*FILTER*/ 1=1\nORDER BY ID");
  Q.Open();
  // Declared after Q, so the form and its grid are freed while the query still exists.
  drvtest::TGridOnForm G(&Q);
  G.Grid->Columns()->SetState(csCustomized);
  // The expression reads = 'tw'';--' and its doubled quote stands for one, so the value to bind is
  // tw';-- as checked below.
  G.Column("NAME")->STFilter()->SetExpressionStr(String("= '") + "tw'';--" + "'");
  try {
    GetDatasetFeaturesForDataSet(&Q)->ApplyFilter(G.Grid, &Q, true);
  } catch (...) {
    // Records the SQL as it stood when applying failed, then lets the exception go on.
    ADD_FAILURE() << Q.SQL()->Text();
    throw;
  }
  EXPECT_EQ(Q.SQL()->Text().find("tw"), String::npos) << Q.SQL()->Text();
  ASSERT_NE(Q.Params()->FindParam("VX_FILTER_1"), nullptr) << Q.SQL()->Text();
  EXPECT_EQ(Q.Params()->ParamByName("VX_FILTER_1")->AsString(), "tw';--");
  EXPECT_TRUE(Q.Active());
  // The query was reopened and runs, but no record has that name.
  EXPECT_TRUE(Q.IsEmpty());
  G.Column("NAME")->STFilter()->SetExpressionStr("= 'two'");
  GetDatasetFeaturesForDataSet(&Q)->ApplyFilter(G.Grid, &Q, true);
  // The new filter replaces the earlier one. Were both conditions in force, "two" would not be
  // found either.
  EXPECT_EQ(Q.RecordCount(), 1);
  Q.Close();
}

}  // namespace
}  // namespace vx
