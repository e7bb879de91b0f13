// Cached updates of an in-memory table applied through the SQL driver to
// real engines (SQLite, PostgreSQL, Firebird): the log goes in one
// transaction, each record in a savepoint of its own.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AccessTestSupport.h"
#include "SQLDriverTestSupport.h"
#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DBConsts.h"
#include "platform/rtl/StrUtils.h"

namespace vx {
namespace {

// Table T (ID key, NAME unique) with rows 1..5 named n1..n5 and row 6 named
// "taken", read into a table through an SQL driver with cached updates.
class MemTableSqlApply : public ::testing::TestWithParam<const char*> {
 protected:
  // The raw pointers run one way: the table uses the driver, the driver uses the provider, and the
  // provider uses the connection. Each must be set up before the next, and everything must be
  // ready before Open.
  void SetUp() override {
    C = test::TestConnection(GetParam());
    test::RecreateTable(C.get(), "T", "ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20) NOT NULL UNIQUE");
    for (int I = 1; I <= 6; ++I)
      test::Exec(C.get(), "INSERT INTO T (ID, NAME) VALUES (" + std::to_string(I) + ", '" +
                              (I == 6 ? String("taken") : "n" + std::to_string(I)) + "')");
    Provider = std::make_unique<sqltest::TAccessProviderVx>(C.get());
    D = std::make_unique<TSQLDataDriverVx>(nullptr);
    D->SetConnectionProvider(Provider.get());
    // Row 6 stays outside this select, so the table never holds the name "taken" itself. The clash
    // shows up only when the engine checks its UNIQUE constraint during the apply.
    D->SelectSQL()->SetText("SELECT ID, NAME FROM T WHERE ID <= 5 ORDER BY ID");
    D->UpdateSQL()->SetText("UPDATE T SET NAME = :NAME WHERE ID = :OLD_ID");
    T = std::make_unique<TMemTableVx>(nullptr);
    T->SetDataDriver(D.get());
    // Set before the edits below, so that each Post goes to the log and the database still holds
    // n1 to n5 when a test begins.
    T->SetCachedUpdates(true);
    T->SetFetchAllOnOpen(true);
    T->Open();
    // The third change takes a name another row has.
    for (int I = 1; I <= 5; ++I) {
      T->SetRecNo(I);
      T->Edit();
      T->FieldByName("NAME")->SetAsString(I == 3 ? String("taken") : "x" + std::to_string(I));
      T->Post();
    }
  }
  void TearDown() override {
    // Freed from the user to the used: each object holds a plain pointer to the next one. The
    // connection goes last, with the fixture's members.
    T.reset();
    D.reset();
    Provider.reset();
  }
  // Reads straight from the engine and not from the table, whose records show the edited names
  // whether or not they were applied.
  std::vector<String> StoredNames() {
    std::vector<String> R;
    for (int I = 1; I <= 5; ++I) R.push_back(VarToStr(test::Scalar(C.get(), "SELECT NAME FROM T WHERE ID = " + std::to_string(I))));
    return R;
  }
  // Moves the table's current record as a side effect; a test that then looks at a certain record
  // must go back to it first.
  TUpdateStatus Status(int RecNo) {
    T->SetRecNo(RecNo);
    return T->UpdateStatus();
  }

  std::unique_ptr<TEngineConnection> C;
  std::unique_ptr<sqltest::TAccessProviderVx> Provider;
  std::unique_ptr<TSQLDataDriverVx> D;
  std::unique_ptr<TMemTableVx> T;
};

TEST_P(MemTableSqlApply, AFailureWithoutAHandlerLeavesTheDatabaseAndEveryChange) {
  // -1 sets no limit on errors, so it is the missing handler that ends the run. Records 1 and 2
  // had already gone through when record 3 failed, and the rollback must take them back too.
  EXPECT_THROW(T->ApplyUpdates(-1), Exception);
  EXPECT_FALSE(C->InTransaction());
  EXPECT_EQ(StoredNames(), (std::vector<String>{"n1", "n2", "n3", "n4", "n5"}));
  for (int I = 1; I <= 5; ++I) EXPECT_EQ(Status(I), usModified) << I;
  EXPECT_TRUE(T->HasCachedChanges());
  // Nothing was merged: the same five go again once the cause is gone.
  test::Exec(C.get(), "UPDATE T SET NAME = 'free' WHERE ID = 6");
  // The result counts the records applied. Record 3 passes this time because row 6 has given up
  // the name.
  EXPECT_EQ(T->ApplyUpdates(-1), 5);
  EXPECT_EQ(StoredNames(), (std::vector<String>{"x1", "x2", "taken", "x4", "x5"}));
  EXPECT_FALSE(T->HasCachedChanges());
}

TEST_P(MemTableSqlApply, SkippingTheFailureCommitsTheOthers) {
  D->SetOnUpdateError([](TDataDriverVx*, TMemTableDataVx*, TMemoryRecordVx*, TUpdateErrorActionVx& A) {
    A = ueaCountinueSkip;
  });
  // Records 4 and 5 can follow only because the failure is undone back to a savepoint: PostgreSQL
  // refuses further statements in a transaction after an error until that is done.
  EXPECT_EQ(T->ApplyUpdates(-1), 4);
  EXPECT_FALSE(C->InTransaction());
  EXPECT_EQ(StoredNames(), (std::vector<String>{"x1", "x2", "n3", "x4", "x5"}));
  const TUpdateStatus Expected[] = {usUnmodified, usUnmodified, usModified, usUnmodified, usUnmodified};
  for (int I = 1; I <= 5; ++I) EXPECT_EQ(Status(I), Expected[I - 1]) << I;
  // The loop above left the table on record 5, while the error belongs to record 3.
  T->SetRecNo(3);
  ASSERT_NE(T->UpdateError(), nullptr);
  EXPECT_FALSE(T->UpdateError()->ExceptionObject()->Message().empty());
  EXPECT_TRUE(T->HasCachedChanges());
}

TEST_P(MemTableSqlApply, AbortCommitsWhatCameBefore) {
  D->SetOnUpdateError([](TDataDriverVx*, TMemTableDataVx*, TMemoryRecordVx*, TUpdateErrorActionVx& A) {
    A = ueaBreakAbortVx;
  });
  // Unlike a failure without a handler, an abort keeps the work done so far: 1 and 2 are
  // committed, 3 failed, and 4 and 5 are left in the log untried.
  EXPECT_EQ(T->ApplyUpdates(-1), 2);
  EXPECT_EQ(StoredNames(), (std::vector<String>{"x1", "x2", "n3", "n4", "n5"}));
  const TUpdateStatus Expected[] = {usUnmodified, usUnmodified, usModified, usModified, usModified};
  for (int I = 1; I <= 5; ++I) EXPECT_EQ(Status(I), Expected[I - 1]) << I;
}

TEST_P(MemTableSqlApply, InsideTheApplicationsTransactionOnlySavepointsAreUsed) {
  D->SetOnUpdateError([](TDataDriverVx*, TMemTableDataVx*, TMemoryRecordVx*, TUpdateErrorActionVx& A) {
    A = ueaCountinueSkip;
  });
  // The transaction is already open when the updates are applied, so ApplyUpdates must neither
  // commit it nor end it.
  C->StartTransaction();
  EXPECT_EQ(T->ApplyUpdates(-1), 4);
  ASSERT_TRUE(C->InTransaction());
  // The application decides: its rollback takes the four back.
  C->Rollback();
  EXPECT_EQ(StoredNames(), (std::vector<String>{"n1", "n2", "n3", "n4", "n5"}));
}

TEST_P(MemTableSqlApply, MaxErrorsStopsAfterTheFirstFailure) {
  D->SetOnUpdateError([](TDataDriverVx*, TMemTableDataVx*, TMemoryRecordVx*, TUpdateErrorActionVx& A) {
    A = ueaCountinueSkip;
  });
  // 0 allows no error at all: the handler asks to skip record 3, but the limit stops the run
  // there, with the two earlier records committed.
  EXPECT_EQ(T->ApplyUpdates(0), 2);
  EXPECT_EQ(StoredNames(), (std::vector<String>{"x1", "x2", "n3", "n4", "n5"}));
}

// Keys the server gives inserted records, read back through RETURNING.
TEST_P(MemTableSqlApply, ARollbackTakesBackTheKeysReadBack) {
  test::RecreateTable(C.get(), "U", test::ServerKeyDdl(GetParam()) + ", NAME VARCHAR(20) NOT NULL UNIQUE");
  test::Exec(C.get(), "INSERT INTO U (NAME) VALUES ('taken')");
  TSQLDataDriverVx UD(nullptr);
  UD.SetConnectionProvider(Provider.get());
  // The only stored row is filtered out, so the table opens empty and the three appended records
  // are all it holds.
  UD.SelectSQL()->SetText("SELECT ID, NAME FROM U WHERE NAME <> 'taken'");
  UD.InsertSQL()->SetText("INSERT INTO U (NAME) VALUES (:NAME) RETURNING ID");
  TMemTableVx U(nullptr);
  U.SetDataDriver(&UD);
  U.SetCachedUpdates(true);
  U.Open();
  // The server supplies the key, so the records have to be posted while their ID is still Null.
  U.FieldByName("ID")->SetRequired(false);
  U.AppendRecord({Null(), "a"});
  U.AppendRecord({Null(), "taken"});
  U.AppendRecord({Null(), "b"});
  // True stands for an ID that is still Null, so {false, true, false} means that the first and
  // third records got their keys.
  auto Ids = [&] {
    std::vector<bool> R;
    for (U.First(); !U.Eof(); U.Next()) R.push_back(U.FieldByName("ID")->IsNull());
    return R;
  };
  // "a" is inserted and receives its key before "taken" fails. The rollback removes that row, so
  // the key must become Null again in the record.
  EXPECT_THROW(U.ApplyUpdates(-1), Exception);
  EXPECT_EQ(test::Scalar(C.get(), "SELECT COUNT(*) FROM U").AsInteger(), 1);
  EXPECT_EQ(Ids(), (std::vector<bool>{true, true, true})) << "no key of a row that is not there";
  UD.SetOnUpdateError([](TDataDriverVx*, TMemTableDataVx*, TMemoryRecordVx*, TUpdateErrorActionVx& A) {
    A = ueaCountinueSkip;
  });
  EXPECT_EQ(U.ApplyUpdates(-1), 2);
  EXPECT_EQ(Ids(), (std::vector<bool>{false, true, false}));
  U.First();
  // Looks the row up by the key that was read back, which proves that the key belongs to this
  // record's row and is not just some number.
  EXPECT_EQ(test::Scalar(C.get(), "SELECT NAME FROM U WHERE ID = " + U.FieldByName("ID")->AsString()), Variant("a"));
  U.Close();
}

INSTANTIATE_TEST_SUITE_P(Engines, MemTableSqlApply, ::testing::Values("SQLITE", "PGSQL", "FIREBIRD"));

}  // namespace
}  // namespace vx
