// The five server services: their registration, update needs and drops;
// the shipped template file read by each service's templates; the InterBase
// service over a real Firebird database.

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "AccessTestSupport.h"
#include "design/DBServicesVx.h"
#include "design/tests/DBServicesTestSupport.h"
#include "design/tests/DesignTestSupport.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/win/Messages.h"

namespace vx {
namespace {

using namespace dbservices_test;

// The services read the template file installed with the design library.
class ServerServices : public DesignHostTest {
 protected:
  // As a fixture member this scope is built before SetUp and destroyed after TearDown, so it
  // covers the whole of each test, including services made in the test body.
  TemplateFileScope Files;
};

TEST_F(ServerServices, NamesClassesAndSpecParameters) {
  struct {
    TCustomDBServiceClass Class;
    const char* Name;
    TServerSpecOperationsVxClass SpecOps;
    const char* SpecList;
  } Cases[] = {
      {DBServiceClassOf<TInterbaseDBService>(), "Interbase", TInterbaseSpecOperationsVx::StaticClass(),
       "GENERATOR=\r\nGENERATOR_FIELD=\r\nAUTO_INCREMENT_FIELD="},
      {DBServiceClassOf<TInformixDBService>(), "Informix", TInfromixSpecOperationsVx::StaticClass(),
       "AUTO_INCREMENT_FIELD="},
      {DBServiceClassOf<TMSAccessDBService>(), "MSAccess", TMSAccessSpecOperationsVx::StaticClass(),
       "AUTO_INCREMENT_FIELD="},
      {DBServiceClassOf<TOracleDBService>(), "Oracle", TOracleSpecOperationsVx::StaticClass(),
       "SEQUENCE=\r\nSEQUENCE_FIELD=\r\nAUTO_INCREMENT_FIELD="},
      {DBServiceClassOf<TMSSQLDBService>(), "MSSQL", TMSSQLSpecOperationsVx::StaticClass(), "AUTO_INCREMENT_FIELD="},
  };
  // Registration has to come before the lookups by name in the loop; the lookup after
  // UnregisterServerDBServices shows that the entry is gone again.
  RegisterServerDBServices();
  for (const auto& C : Cases) {
    EXPECT_EQ(C.Class->DBServiceName(), C.Name);
    EXPECT_EQ(C.Class->ServerSpecOperationsClass(), C.SpecOps) << C.Name;
    // The name is looked up in lower case, so "interbase" must find the class that calls itself
    // "Interbase": matching ignores case.
    EXPECT_EQ(GetDBServiceByName(LowerCase(C.Name)), C.Class) << C.Name;
    std::unique_ptr<TCustomDBService> S(C.Class->Create(nullptr));
    ASSERT_NE(S, nullptr) << C.Name;
    EXPECT_EQ(S->ClassType(), C.Class->MetaClass);
    EXPECT_EQ(S->GetSpecParamsList(), C.SpecList);
    EXPECT_GT(S->TemplateCount(), 1) << C.Name;
    // Only InterBase lists increment objects (none without a design database).
    TStrings* Increments = S->GetIncrementObjectsList();
    // Comparing two booleans checks both directions at once: the InterBase service must return a
    // list, if only an empty one, and the other four must return null.
    EXPECT_EQ(Increments != nullptr, C.Class == DBServiceClassOf<TInterbaseDBService>()) << C.Name;
    if (Increments) {
      EXPECT_EQ(Increments->Count(), 0);
    }
  }
  UnregisterServerDBServices();
  EXPECT_EQ(GetDBServiceByName("Interbase"), nullptr);
}

// Each case gives an increment field, an increment object and the update fields, then the expected
// column and value lines and the spec parameters per server. The services get a null database,
// since building the command text needs no connection.
TEST_F(ServerServices, IncrementFieldsLeadBothInsertListsAndSpecParametersNameThem) {
  TInterbaseDBService IB(nullptr);
  TOracleDBService Ora(nullptr);
  TMSSQLDBService MS(nullptr);
  struct {
    const char* Field;
    const char* Object;
    const char* Updates;
    std::vector<String> Columns, Values, IBSpec, OraSpec, MSSpec;
  } Cases[] = {
      {"", "", "A,B", {"  (A, B)"}, {"  (:A, :B)"}, {}, {}, {}},
      {"F", "", "", {"  (F)"}, {"  (:F)"}, {"AUTO_INCREMENT_FIELD=F", "GENERATOR_FIELD=F"},
       {"AUTO_INCREMENT_FIELD=F", "SEQUENCE_FIELD=F"}, {"AUTO_INCREMENT_FIELD=F"}},
      {"F", "G", "A,B", {"  (F, A, B)"}, {"  (:F, :A, :B)"},
       {"AUTO_INCREMENT_FIELD=F", "GENERATOR_FIELD=F", "GENERATOR=G"},
       {"AUTO_INCREMENT_FIELD=F", "SEQUENCE_FIELD=F", "SEQUENCE=G"}, {"AUTO_INCREMENT_FIELD=F"}},
      // An object without a field: nothing leads, both lists still match.
      {"", "G", "A,B", {"  (A, B)"}, {"  (:A, :B)"}, {"GENERATOR=G"}, {"SEQUENCE=G"}, {}},
      // The increment field among the update fields is listed once.
      {"F", "G", "F,A", {"  (F, A)"}, {"  (:F, :A)"},
       {"AUTO_INCREMENT_FIELD=F", "GENERATOR_FIELD=F", "GENERATOR=G"},
       {"AUTO_INCREMENT_FIELD=F", "SEQUENCE_FIELD=F", "SEQUENCE=G"}, {"AUTO_INCREMENT_FIELD=F"}},
  };
  for (const auto& C : Cases) {
    TDesignUpdateParamsVx P;
    P.TableName = "T";
    P.IncremenField = C.Field;
    P.IncremenObject = C.Object;
    // The key field ID appears in none of the expected insert lists; only the increment field and
    // the update fields do.
    P.KeyFields()->SetCommaText("ID");
    P.UpdateFields()->SetCommaText(C.Updates);
    TDesignUpdateInfoVx Info;
    // One Info serves all three services in turn, so each call must replace the previous spec
    // parameters and not add to them. With field F alone, GENERATOR_FIELD=F left by InterBase must
    // be gone when Oracle's AUTO_INCREMENT_FIELD=F and SEQUENCE_FIELD=F are compared.
    IB.GetUpdateSQLCommand(&P, &Info);
    // The expected statement is put together line by line. For F, G and "A,B" it is "insert into
    // T", "  (F, A, B)", "values", "  (:F, :A, :B)", with the two-space indent being part of the
    // comparison.
    std::vector<String> Insert{"insert into T"};
    Insert.insert(Insert.end(), C.Columns.begin(), C.Columns.end());
    Insert.push_back("values");
    Insert.insert(Insert.end(), C.Values.begin(), C.Values.end());
    EXPECT_EQ(Lines(Info.InsertSQL()), Insert) << C.Field << "/" << C.Object;
    EXPECT_EQ(Lines(Info.SpecParams()), C.IBSpec);
    Ora.GetUpdateSQLCommand(&P, &Info);
    EXPECT_EQ(Lines(Info.SpecParams()), C.OraSpec);
    MS.GetUpdateSQLCommand(&P, &Info);
    EXPECT_EQ(Lines(Info.SpecParams()), C.MSSpec);
  }
}

// ---------------------------------------------------------------------------
// The shipped templates against a recording reader

// Answers, for any SQL, the columns its aliases name ("... as NAME"), one
// row per template of the service that the text names as a literal
// (TEMPLATE_NAME naming it) with "1" in every other column; records the
// texts read.
template <class Base>
class TRecordingService : public Base {
 public:
  // No design database is needed, because CreateReader below answers the reads itself.
  TRecordingService() : Base(nullptr) {}
  TDataSet* CreateReader(const String& SQL, const TParamsArr&) override {
    Read.push_back(SQL);
    // The lookahead rejects a word followed by a parenthesis, so the type in "cast(X as
    // varchar(20))" is not taken for a column. The \b before it keeps the match from backing off
    // to a shorter word such as "varcha", which would pass the lookahead.
    static const std::regex Alias(R"(\bas\s+([A-Za-z_][A-Za-z0-9_$]*)\b(?!\s*\())", std::regex::icase);
    std::vector<String> Columns;
    // The default-constructed iterator E marks the end. An alias repeated in the text, as in the
    // branches of a union, gives one column, at its first position.
    for (std::sregex_iterator I(SQL.begin(), SQL.end(), Alias), E; I != E; ++I)
      if (std::find(Columns.begin(), Columns.end(), (*I)[1].str()) == Columns.end()) Columns.push_back((*I)[1].str());
    std::vector<std::vector<String>> Rows;
    // The explicit this-> is required: Base is a template parameter, so an unqualified
    // TemplateCount or Templates would not be looked up in it.
    for (Integer T = 0; T < this->TemplateCount(); ++T) {
      const String Name = this->Templates(T)->Name();
      // The quotes are part of the search, so a template is matched by its whole name: 'Tables' is
      // not found inside 'SystemTables'. Either quote style counts as a literal.
      if (SQL.find("'" + Name + "'") == String::npos && SQL.find("\"" + Name + "\"") == String::npos) continue;
      std::vector<String> Row;
      // With columns OBJ_NAME and TEMPLATE_NAME, the template Tables yields the row "1", "Tables".
      // The template name is what ties the row to its template; the other values only have to be
      // present.
      for (const String& C : Columns) Row.push_back(SameText(C, "TEMPLATE_NAME") ? this->Templates(T)->Name() : "1");
      Rows.push_back(Row);
    }
    return MakeRows(Columns, Rows);
  }
  // Texts are kept in reading order with repeats, which lets the check below detect a class that
  // was read twice.
  std::vector<String> Read;
};

// Every template with an SQL class reads only columns its class answers:
// the id, caption and template columns, the columns of its detail grid and
// filter, and those the macros of its children's filters name.
template <class Service>
void CheckTemplatesAgainstTheirClasses(const std::set<String>& Unanswered = {}) {
  // A fresh service per call keeps the record of reads separate for each server. The function
  // returns void because the ASSERT macros leave it with a plain return; a fatal failure therefore
  // ends the check of this service only, and the caller goes on to the next.
  TRecordingService<Service> S;
  auto Root = S.CreateRootNodes();
  ASSERT_GT(Root->Count(), 0) << S.ClassName();
  std::set<String> Classes;
  // The root template's class was read for the root level.
  for (Integer I = 1; I < S.TemplateCount(); ++I) {
    // Templates without an SQL class read nothing of their own and are skipped.
    TSQLTreeNodeTemplate* T = S.Templates(I);
    if (T->NodesSQLClassName().empty()) continue;
    ASSERT_FALSE(S.SQLClassTextByName(T->NodesSQLClassName()).empty()) << T->Name();
    Classes.insert(T->NodesSQLClassName());
    TSQLTreeNode Parent;
    // A bare node outside the tree is enough: its template decides which children CreateNodes
    // makes, so each template is tried without first expanding the levels above it.
    Parent.SetNodesTemplate(T);
    std::unique_ptr<TObjectList> Nodes;
    ASSERT_NO_THROW(Nodes = S.CreateNodes(&Parent)) << S.ClassName() << " " << T->Name();
    TMemTableVx* Table = S.GetMemTable(T->NodesMemTableName());
    for (const TColumnAtribute& C : T->ColumnAttributes())
      if (!C.FieldName.empty() && !Unanswered.count(T->Name() + "." + C.FieldName)) {
        // Exceptions are written as template name, dot, field name, such as "Tables.Description",
        // so a column excused for one template is still demanded of the others.
        EXPECT_NE(Table->FindField(C.FieldName), nullptr) << T->Name() << " " << C.FieldName;
      }
    for (Integer N = 0; N < Parent.Count(); ++N)
      EXPECT_EQ(Parent.Nodes(N)->TableFilter().find("%["), String::npos) << T->Name() << " " << N;
    // A filter that still holds a "%[" macro has no value to compare with until a node expands it,
    // so only filters without macros are applied to the table directly.
    if (!T->NodesFilter().empty() && T->NodesFilter().find("%[") == String::npos) {
      EXPECT_NO_THROW(Table->SetFilter(T->NodesFilter())) << T->Name();
    }
    // The table is fetched from the service by name, so a later template naming the same table
    // would otherwise start with this filter still set.
    Table->SetFilter(String());
  }
  // Each class read at most once, no text empty.
  for (const String& Text : S.Read) EXPECT_FALSE(Text.empty());
  std::set<String> Distinct(S.Read.begin(), S.Read.end());
  // A text read twice makes the set smaller than the list: reads A, B, A give 2 against 3.
  EXPECT_EQ(Distinct.size(), S.Read.size()) << S.ClassName();
}

TEST_F(ServerServices, EveryTemplateReadsWhatItsClassAnswers) {
  CheckTemplatesAgainstTheirClasses<TInterbaseDBService>();
  CheckTemplatesAgainstTheirClasses<TInformixDBService>();
  CheckTemplatesAgainstTheirClasses<TOracleDBService>();
  CheckTemplatesAgainstTheirClasses<TMSSQLDBService>();
  // The built-in Access text has no description: its grid column stays empty.
  CheckTemplatesAgainstTheirClasses<TMSAccessDBService>({"Tables.Description"});
  EXPECT_TRUE(HeadlessDialogResponder()->Questions().empty()) << "the installed template file was found";
}

TEST_F(ServerServices, OnlyTemplateMenusAndInformixNodesDrag) {
  TInterbaseDBService IB(nullptr);
  TInformixDBService Inf(nullptr);
  TOracleDBService Ora(nullptr);
  TMSSQLDBService MS(nullptr);
  TMSAccessDBService Acc(nullptr);
  // Collects, in template order, the names of the templates that have a drop handler set.
  auto Dragging = [](TCustomDBService& S) {
    std::vector<String> Out;
    for (Integer I = 0; I < S.TemplateCount(); ++I)
      if (S.Templates(I)->OnNodeDragDrop()) Out.push_back(S.Templates(I)->Name());
    return Out;
  };
  EXPECT_EQ(Dragging(IB), (std::vector<String>{"Tables", "Views", "TableColumns", "Procedures", "Functions", "Generators"}));
  EXPECT_EQ(Dragging(Inf).size(), 10u);
  EXPECT_TRUE(Dragging(Ora).empty());
  EXPECT_TRUE(Dragging(MS).empty());
  EXPECT_TRUE(Dragging(Acc).empty());
}

TEST_F(ServerServices, InformixServerItemsKeepLongFiltersAndColumnsDropAtTheMouse) {
  TScriptedService<TInformixDBService> S;
  // 240 characters would be cut at the 50 of OBJ_NAME but fit the 250 expected of LOCAL_FILTER, so
  // the comparison of the whole text below shows that nothing was truncated.
  const String Long(240, 'f');
  // Answers are keyed by the SQL text of a class: first the column names, then the rows. The
  // TEMPLATE_NAME in a row selects the template of that node and so what its children are.
  S.Script[S.SQLClassTextByName("ServerItems")] = {
      {"OBJ_NAME", "TEMPLATE_NAME", "aowner", "NODES_SQLCLASS_NAME", "LOCAL_FILTER", "IMAGE_INDEX=int"},
      {{"Tables", "Tables", "user", "TableObjects", "x", "0"}, {"Views", "Views", "user", "TableObjects", Long, "1"}}};
  S.Script[S.SQLClassTextByName("TableObjects")] = {
      {"tabid", "name", "atype", "owner", "TypeName", "Description", "TEMPLATE_NAME", "LOCAL_FILTER"},
      {{"100", "orders", "T", "me", "Table", "", "TableColumns", "x"}}};
  S.Script[S.SQLClassTextByName("Columns")] = {{"tabid", "colno", "colname", "TEMPLATE_NAME"},
                                              {{"100", "1", "Order_ID", "Column"}}};
  auto Root = S.CreateRootNodes();
  TMTDataStructVx* Items = S.GetMemTable("ServerItems")->MemTableData()->DataStruct();
  EXPECT_EQ(Items->FieldByName("LOCAL_FILTER")->Size(), 250);
  EXPECT_EQ(Items->FieldByName("OBJ_NAME")->Size(), 50);
  TMemTableVx* ServerItems = S.GetMemTable("ServerItems");
  // The last row is Views, the one carrying the long filter.
  ServerItems->Last();
  EXPECT_EQ(ServerItems->FieldByName("LOCAL_FILTER")->AsString(), Long);

  auto* Tables = static_cast<TSQLTreeNode*>(Root->Items(0));
  // Levels must be created from the top down, since Child finds only nodes that exist. The
  // returned list is a temporary that ends with this statement; the nodes are reached through
  // their parent afterwards.
  ASSERT_EQ(Names(*S.CreateNodes(Tables)), std::vector<String>{"orders"});
  EXPECT_EQ(S.GetMemTable("TableObjects")->MemTableData()->DataStruct()->FieldByName("LOCAL_FILTER")->Size(), 255);
  TSQLTreeNode* Orders = Child(Tables, "orders");
  ASSERT_EQ(Names(*S.CreateNodes(Orders)), std::vector<String>{"Order_ID"});
  TSQLTreeNode* Column = Orders->Nodes(0);
  // The handler is called directly below, so a missing one has to stop the test here.
  ASSERT_TRUE(Column->OnDragDrop);
  EXPECT_TRUE(Column->PopupParams.empty());

  TMemoForm Screen;
  Screen.Memo->SetText("select a from orders");
  // Character 8 is the space after "select a". The message packs the position with x in the low
  // word and y in the high word; the small offsets added below move the point from the corner into
  // the character. The column is then inserted at index 8, between "a" and " from", and its name
  // Order_ID arrives in lower case.
  const LRESULT P = Screen.Memo->Perform(EM_POSFROMCHAR, 8, 0);
  TSQLTreeDragObjectEx Drag;
  Drag.SQLTreeNode = Column;
  Column->OnDragDrop(Screen.Memo, &Drag, LOWORD(static_cast<DWORD>(P)) + 1, HIWORD(static_cast<DWORD>(P)) + 2);
  EXPECT_EQ(Screen.Memo->Text(), "select a\r\n ,order_id from orders");
}

// ---------------------------------------------------------------------------
// InterBase over Firebird

// A design database over a Firebird connection.
class TFirebirdDesignDataBase : public TDesignDataBaseVx {
 public:
  // The connection is borrowed: the fixture owns it and deletes it after the last test of the
  // suite.
  explicit TFirebirdDesignDataBase(TEngineConnection* C) : TDesignDataBaseVx(false, nullptr), FConnection(C) {}
  TDataSet* CreateReader(const String& SQL, const TParamsArr&) override {
    ++Reads[SQL];
    // The unique_ptr frees the reader if setting the text or opening it throws; once it is open,
    // release hands it to the caller.
    auto Reader = std::make_unique<test::TTestDataSet>(FConnection, false);
    Reader->SetCommandText(SQL);
    Reader->Open();
    return Reader.release();
  }
  // Counts the reads per SQL text. Asking for a text that was never read gives 0, so the checks
  // for exactly 1 fail on a missing read as well as on a repeated one.
  std::map<String, Integer> Reads;

 private:
  TEngineConnection* FConnection;
};

class FirebirdCatalogue : public ServerServices {
 protected:
  static void SetUpTestSuite() {
    // The suite shares one connection, held as a raw pointer from here until TearDownTestSuite.
    C = test::TestConnection("FIREBIRD").release();
    // The view and the procedure go before ITEMS, because Firebird refuses to drop a table that
    // other objects depend on. On a new database each drop fails, and that error is ignored.
    for (const char* Drop : {"drop view V_ITEMS", "drop procedure P_TOTAL", "drop sequence G_ITEMS",
                             "drop table ITEMS", "drop table \"O'Brien\"", "drop table OTHER"})
      try {
        test::Exec(C, Drop);
      } catch (const Exception&) {
      }
    test::Exec(C, "create table ITEMS (ID integer not null primary key, NAME varchar(40), QTY integer)");
    // The apostrophe in the name tests the quoting: the tree must list this table and find its
    // columns although the name contains the character that ends an SQL string.
    test::Exec(C, "create table \"O'Brien\" (OB_ID integer, OB_NOTE varchar(20))");
    test::Exec(C, "create table OTHER (O_ID integer)");
    test::Exec(C, "create view V_ITEMS as select ID, NAME from ITEMS");
    test::Exec(C, "create sequence G_ITEMS");
    // One input and one output parameter, so the tree test can expect both K and TOTAL under the
    // procedure.
    test::Exec(C,
               "create procedure P_TOTAL (K integer) returns (TOTAL integer) as begin "
               "select sum(QTY) from ITEMS where ID = :K into :TOTAL; suspend; end");
  }
  static void TearDownTestSuite() {
    delete C;
    C = nullptr;
  }
  static TEngineConnection* C;
};
TEngineConnection* FirebirdCatalogue::C = nullptr;

TEST_F(FirebirdCatalogue, TheTreeListsTheDatabasesObjects) {
  TFirebirdDesignDataBase DB(C);
  // Declared after DB, the service is destroyed before the database it reads from.
  std::unique_ptr<TCustomDBService> S(DBServiceClassOf<TInterbaseDBService>()->Create(&DB));
  auto Root = S->CreateRootNodes();
  ASSERT_EQ(Names(*Root), (std::vector<String>{"Tables", "Views", "Procedures", "Functions", "Generators"}));
  // Expands one top-level node and returns its children's names. It relies on CreateRootNodes
  // having run, and the nodes it makes are used again further down.
  auto Level = [&](const String& Name) { return Names(*S->CreateNodes(Child(S->SQLRoot(), Name))); };
  EXPECT_EQ(Level("Tables"), (std::vector<String>{"ITEMS", "O'Brien", "OTHER"}));
  EXPECT_EQ(Level("Views"), (std::vector<String>{"V_ITEMS"}));
  EXPECT_EQ(Level("Procedures"), (std::vector<String>{"P_TOTAL"}));
  EXPECT_EQ(Level("Generators"), (std::vector<String>{"G_ITEMS"}));
  // Tables and Views have both been expanded by now, yet their common SQL class was read once: the
  // second level came from the rows already loaded.
  EXPECT_EQ(DB.Reads[S->SQLClassTextByName("Tables.Views")], 1);

  TSQLTreeNode* Tables = Child(S->SQLRoot(), "Tables");
  EXPECT_EQ(Names(*S->CreateNodes(Child(Tables, "ITEMS"))), (std::vector<String>{"ID", "NAME", "QTY"}));
  EXPECT_EQ(Names(*S->CreateNodes(Child(Tables, "O'Brien"))), (std::vector<String>{"OB_ID", "OB_NOTE"}));
  // Likewise one read of the columns serves both tables, and each node shows only its own.
  EXPECT_EQ(DB.Reads[S->SQLClassTextByName("TableColumns")], 1);
  TSQLTreeNode* Procedure = Child(S->SQLRoot(), "Procedures")->Nodes(0);
  EXPECT_EQ(Names(*S->CreateNodes(Procedure)), (std::vector<String>{"K", "TOTAL"}));

  TStrings* Generators = S->GetIncrementObjectsList();
  ASSERT_NE(Generators, nullptr);
  EXPECT_EQ(Lines(Generators), std::vector<String>{"G_ITEMS"});
  // A second call returns the same list object, so the callers here do not free it.
  EXPECT_EQ(S->GetIncrementObjectsList(), Generators);
}

}  // namespace
}  // namespace vx
