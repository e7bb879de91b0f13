// The ADO schema service over the ODBC drivers for SQLite and PostgreSQL:
// the root level, tables and their columns from the schema rowsets read
// once, the readers' added fields and object ids, same-named tables of two
// PostgreSQL schemas, unknown keys, and the server-type choice for
// SpecParams.

#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AccessTestSupport.h"
#include "design/ADODataDriverDesignVx.h"
#include "design/DBServicesVx.h"
#include "design/tests/DesignTestSupport.h"
#include "platform/access/ADODB.h"
#include "platform/db/Fields.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Dialogs.h"

namespace vx {
namespace {

// The process id goes into the schema names, so two runs at the same time on one PostgreSQL server
// do not drop each other's schemas.
String Suffix() { return std::to_string(::getpid()); }

// Runs the ADO service inside a designer host. A test first makes its tables on a plain
// connection, then calls Open, which fills DB and RootNames, and walks the tree from the service's
// SQLRoot with Child and Expand.
class ADOSchemaService : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    Host->LoadPackage(DesignPackageName);
    Host->LoadPackage(ADODesignPackageName);
  }
  void TearDown() override {
    // An answer still queued means that a dialog the test counted on never opened, so a missing
    // question fails the test as well.
    EXPECT_EQ(Host->PendingModalAnswers(), 0u);
    EXPECT_EQ(HeadlessDialogResponder()->PendingAnswers(), 0u);
    // The design database goes first, while the host and the packages loaded in SetUp are still
    // there.
    DB.reset();
    DesignHostTest::TearDown();
  }
  // A design database on the test database of Engine with the ADO service.
  TADOUniService* Open(const String& Engine) {
    const TEngineParams P = test::TestParams(Engine);
    String S = P.Value("ConnectionString");
    // Credentials are added only for an engine that has a user name: "DSN=x" with user u and
    // password p becomes "DSN=x;UID=u;PWD=p".
    if (P.Has("User_Name")) S += ";UID=" + P.Value("User_Name") + ";PWD=" + P.Value("Password");
    DB = std::make_unique<TADODesignDataBaseVx>(false, nullptr);
    DB->Connection()->SetConnectionString(S);
    // Must come before BuildObjectTree, and the unchecked cast at the end of Open relies on it:
    // the service behind the tree has to be a TADOUniService.
    DB->SetDBServiceClass(DBServiceClassOf<TADOUniService>());
    // The list does not own its items, so the root nodes outlive it. The loop below appends to
    // RootNames without clearing it, which suits one Open per test.
    TObjectList Roots(false);
    EXPECT_TRUE(DB->BuildObjectTree(&Roots));
    for (Integer I = 0; I < Roots.Count(); ++I) RootNames.push_back(static_cast<TSQLTreeNode*>(Roots.Items(I))->Name());
    return static_cast<TADOUniService*>(DB->TreeNodeMan());
  }
  // Matches names without regard to case among children that are already loaded. Skip goes down
  // only on a match, because && stops at a different name; with Skip 1 the first match is passed
  // over and the second returned. Too few matches give null.
  static TSQLTreeNode* Child(TSQLTreeNode* Parent, const String& Name, Integer Skip = 0) {
    for (Integer I = 0; I < Parent->Count(); ++I)
      if (SameText(Parent->Nodes(I)->Name(), Name) && Skip-- == 0) return Parent->Nodes(I);
    return nullptr;
  }
  // The children of Node (loaded on first call), as "name" or "name@id".
  static std::vector<String> Expand(TCustomDBService* S, TSQLTreeNode* Node, bool Ids = false) {
    // The flag is set here, after CreateNodes, so a second Expand of the same node lists its
    // children without calling the service again.
    if (!Node->NodesLoaded()) {
      S->CreateNodes(Node);
      Node->SetNodesLoaded(true);
    }
    std::vector<String> R;
    for (Integer I = 0; I < Node->Count(); ++I)
      R.push_back(LowerCase(Node->Nodes(I)->Name()) + (Ids ? "@" + LowerCase(Node->Nodes(I)->ObjId()) : ""));
    return R;
  }
  std::unique_ptr<TADODesignDataBaseVx> DB;
  std::vector<String> RootNames;
};

TEST_F(ADOSchemaService, RootTablesAndColumnsWithTheColumnsRowsetReadOnce) {
  auto C = test::TestConnection("ODBC-SQLITE");
  // The tables must exist before Open and the first Expand, since the schema rowsets are read a
  // single time and a later table would not show up.
  test::RecreateTable(C.get(), "DADO_A", "ID INTEGER PRIMARY KEY, NAME VARCHAR(20)");
  test::RecreateTable(C.get(), "DADO_B", "ID INTEGER PRIMARY KEY, AMOUNT NUMERIC(10,2), NOTE VARCHAR(10)");
  TADOUniService* S = Open("ODBC-SQLITE");
  ASSERT_NE(S, nullptr);
  // The five entries whatever the driver offers.
  EXPECT_EQ(RootNames, (std::vector<String>{"Tables", "Views", "Synonyms", "SystemTables", "Procedures"}));
  TSQLTreeNode* Tables = Child(S->SQLRoot(), "Tables");
  ASSERT_NE(Tables, nullptr);
  const std::vector<String> Names = Expand(S, Tables);
  // Looks for the two names instead of comparing the whole list, because the test database may
  // hold other tables.
  for (const char* T : {"dado_a", "dado_b"}) EXPECT_NE(std::find(Names.begin(), Names.end(), T), Names.end()) << T;
  EXPECT_EQ(Expand(S, Child(Tables, "DADO_A"), true), (std::vector<String>{"id@id.dado_a", "name@name.dado_a"}));
  EXPECT_EQ(Expand(S, Child(Tables, "DADO_B"), true),
            (std::vector<String>{"id@id.dado_b", "amount@amount.dado_b", "note@note.dado_b"}));
  // Two tables were expanded but the rowset was read once: the second table's columns came from
  // the rows already in memory.
  EXPECT_EQ(S->SchemaReads("TableColumns"), 1);
  EXPECT_EQ(S->SchemaReads("Tables"), 1);
  // The column rows carry the service's fields and the full table key.
  TMemTableVx* Columns = S->GetMemTable("TableColumns");
  for (const char* F : {"COLUMN_NAME", "DATA_TYPE", "IS_NULLABLE", "COLUMN_DEFAULT", "TEMPLATE_NAME",
                        "NODES_SQLCLASS_NAME", "LOCAL_FILTER", "IMAGE_INDEX", "ID", "TABLE_KEY"})
    EXPECT_NE(Columns->FindField(F), nullptr) << F;
  EXPECT_EQ(Columns->FieldByName("TEMPLATE_NAME")->AsString(), "ViewColumnsProps");
  // The detail columns the templates show.
  std::vector<String> Titles;
  // Field, title and width are joined into one string per column, so a single comparison also
  // checks their order.
  for (const TColumnAtribute& A : S->GetTemplate("TableColumns")->ColumnAttributes())
    Titles.push_back(A.FieldName + ":" + A.Title + ":" + std::to_string(A.Width));
  EXPECT_EQ(Titles, (std::vector<String>{"COLUMN_NAME:Column name:100", "DATA_TYPE:Type:50", "IS_NULLABLE:Can Null:20",
                                         "COLUMN_DEFAULT:Def. Value:50"}));
  EXPECT_EQ(S->GetTemplate("Procedures")->ColumnAttributes().size(), 6u);
  EXPECT_EQ(S->GetTemplate("ProcedureParameters")->ColumnAttributes().size(), 3u);
  // Unknown keys read nothing; the service has no drop menu of its own.
  EXPECT_EQ(S->CreateReader("tables", {}), nullptr);
  // A reader is asked for by key, not by SQL text, so even a valid statement gives null.
  EXPECT_EQ(S->CreateReader("select 1", {}), nullptr);
  EXPECT_EQ(S->ShowPopup(nullptr, TPoint{0, 0}, {}), -1);
  EXPECT_EQ(DB->GetCustomDBService(), S);
}

TEST_F(ADOSchemaService, SameNamedTablesOfTwoSchemasKeepTheirOwnColumns) {
  const String A = "dado_a_" + Suffix(), B = "dado_b_" + Suffix();
  auto C = test::TestConnection("ODBC-PGSQL");
  // Clears schemas left by an earlier run that had the same process id; CASCADE takes their tables
  // and functions along.
  for (const String& Schema : {A, B}) test::Exec(C.get(), "DROP SCHEMA IF EXISTS " + Schema + " CASCADE");
  test::Exec(C.get(), "CREATE SCHEMA " + A);
  test::Exec(C.get(), "CREATE SCHEMA " + B);
  test::Exec(C.get(), "CREATE TABLE " + A + ".dado_twin (a_one integer, a_two integer)");
  test::Exec(C.get(), "CREATE TABLE " + B + ".dado_twin (b_one integer)");
  test::Exec(C.get(), "CREATE FUNCTION " + A + ".dado_fn(p_in integer) RETURNS integer LANGUAGE sql AS 'SELECT p_in'");
  // Drops both schemas in its destructor, so they also go when a failed ASSERT leaves the test
  // early. It is declared after C and therefore destroyed before it, while the connection is still
  // open.
  struct TDrop {
    TEngineConnection* C;
    String A, B;
    ~TDrop() {
      for (const String& Schema : {A, B}) test::Exec(C, "DROP SCHEMA IF EXISTS " + Schema + " CASCADE");
    }
  } Drop{C.get(), A, B};
  TADOUniService* S = Open("ODBC-PGSQL");
  ASSERT_NE(S, nullptr);
  TSQLTreeNode* Tables = Child(S->SQLRoot(), "Tables");
  Expand(S, Tables);
  TSQLTreeNode* First = Child(Tables, "dado_twin", 0);
  TSQLTreeNode* Second = Child(Tables, "dado_twin", 1);
  ASSERT_NE(First, nullptr);
  ASSERT_NE(Second, nullptr);
  std::vector<std::vector<String>> Seen = {Expand(S, First, true), Expand(S, Second, true)};
  // Which twin comes first in the tree is not assumed. Sorting puts the list starting with a_one
  // ahead of the one starting with b_one.
  std::sort(Seen.begin(), Seen.end());
  // The ids carry the table name without its schema, so both lists end in ".dado_twin". Two
  // separate lists show that each node got the columns of its own schema and not all three.
  EXPECT_EQ(Seen, (std::vector<std::vector<String>>{{"a_one@a_one.dado_twin", "a_two@a_two.dado_twin"},
                                                    {"b_one@b_one.dado_twin"}}));
  EXPECT_EQ(S->SchemaReads("TableColumns"), 1);
  // Procedures and their parameters come from their rowsets too.
  TSQLTreeNode* Procedures = Child(S->SQLRoot(), "Procedures");
  Expand(S, Procedures);
  TSQLTreeNode* Fn = Child(Procedures, "dado_fn");
  ASSERT_NE(Fn, nullptr);
  const std::vector<String> Params = Expand(S, Fn, true);
  // Checks just the declared parameter; other rows the driver may report for the function are
  // allowed.
  EXPECT_NE(std::find(Params.begin(), Params.end(), "p_in@p_in.dado_fn"), Params.end()) << Params.size();
}

TEST_F(ADOSchemaService, SpecParamsComeFromTheServerTypeChosenOnce) {
  TADOUniService* S = Open("ODBC-SQLITE");
  ASSERT_NE(S, nullptr);
  // Cancelled: nothing, and the question comes again.
  Host->QueueModalAnswer(TModalAnswer().Press("Cancel"));
  // This call opens the server-type dialog and takes the answer queued above. A cancelled choice
  // leaves no service behind, which is why the next call can ask again.
  EXPECT_EQ(S->GetSpecParamsList(), "");
  EXPECT_EQ(S->SpecPraramsService(), nullptr);
  Host->QueueModalAnswer(TModalAnswer().Choose("MSSQL").Press("OK"));
  EXPECT_EQ(S->GetSpecParamsList(), "AUTO_INCREMENT_FIELD=");
  // No further answer is queued in this test, so the calls from here on have to manage without a
  // dialog.
  ASSERT_NE(S->SpecPraramsService(), nullptr);
  // Chosen once, kept.
  EXPECT_EQ(S->GetSpecParamsList(), "AUTO_INCREMENT_FIELD=");
  // A design database with a server type answers from it without asking.
  DB->SetServerTypeAsServerSpecOperationsClass(TOracleDBService::GetServerSpecOperationsClass());
  ASSERT_NE(DB->SpecParamsServiceClass(), nullptr);
  // The expected list comes from a temporary Oracle service instead of a literal, so the test
  // keeps holding when that service's list changes.
  EXPECT_EQ(
      DB->GetSpecParamsList(),
      std::unique_ptr<TCustomDBService>(DBServiceClassOf<TOracleDBService>()->Create(DB.get()))->GetSpecParamsList());
}

}  // namespace
}  // namespace vx
