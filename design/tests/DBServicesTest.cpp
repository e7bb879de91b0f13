// The base DB service: the template file, the object tree over shared node
// tables, drops on the SQL memo and the generated update commands.

#include <gtest/gtest.h>

#include "design/DBServicesVx.h"
#include "design/tests/DBServicesTestSupport.h"
#include "design/tests/DesignTestSupport.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"

namespace vx {
namespace {

using namespace dbservices_test;

// ---------------------------------------------------------------------------
// The template file

class TemplateFile : public DesignHostTest {
 protected:
  // Built together with the fixture, so the private folder and registry store exist before SetUp
  // and the test body run. Its destructor runs after TearDown, clears both overrides and deletes
  // the folder.
  TemplateFileScope Files;
  THeadlessDialogResponder* Dialogs() { return HeadlessDialogResponder(); }
};

// A section starts after a line that is exactly "#" plus its name and runs to the next line
// starting with "#", whatever follows that sign. So "Srv.Hashed" is empty, because its very next
// line starts with "#", and the lone "#" ends "Srv.Bare" before "select after bare". Of two
// sections with the same name the first one answers.
TEST_F(TemplateFile, SectionsFollowTheGrammar) {
  // The text mixes LF and CR LF endings and ends without a line break. LoadText answers CR LF
  // after each line, the last one included, and keeps blank lines and indentation. Install writes
  // in binary mode, so these bytes reach the file unchanged.
  Files.Install(
      "#Srv.Spaced \n"
      "select spaced\n"
      "#Srv.Twice\n"
      "select first\r\n"
      "\r\n"
      "  from one\n"
      "#Srv.Twice\n"
      "select second\n"
      "#Srv.Hashed\n"
      "#not a header of this name\n"
      "select never\n"
      "#Srv.Bare\n"
      "select bare\n"
      "#\n"
      "select after bare\n"
      "#Srv.Last\n"
      "select last");
  TCustomDBService Service(nullptr);
  struct {
    const char* Section;
    const char* Text;
  } Cases[] = {
      {"Srv.Spaced", ""},  // the header has a trailing space: no such section
      {"Srv.Twice", "select first\r\n\r\n  from one\r\n"},
      {"Srv.Hashed", ""},
      {"Srv.Bare", "select bare\r\n"},
      {"Srv.Last", "select last\r\n"},
      {"srv.last", ""},  // letter case counts
      {"Srv.Missing", ""},
  };
  for (const auto& C : Cases) EXPECT_EQ(Service.LoadText(C.Section), C.Text) << C.Section;
  // The empty text of the unmatched section goes into the class as it is, and the lookup uses
  // another letter case than the registration.
  Service.AddSQLClass("Spaced", Service.LoadText("Srv.Spaced"));
  EXPECT_EQ(Service.SQLClassTextByName("SPACED"), "");
  // An unknown section in a file that exists is answered silently; only a missing file raises the
  // questions tested further down.
  EXPECT_TRUE(Dialogs()->Questions().empty());
}

TEST_F(TemplateFile, TheRegistryValueOverridesTheInstalledFileAndEveryCallReadsAnew) {
  // Both files hold a section of the same name with different text, so the answer itself tells
  // which file was read.
  Files.Install("#S.A\ninstalled\n");
  const String Other = (Files.Dir / "other.sql").string();
  // The stream is a temporary: it is flushed and closed at the end of the statement, before any
  // LoadText opens the file.
  std::ofstream(Other) << "#S.A\nfrom the registry\n";
  {
    // The inner scope ends the registry object before the service looks up the value.
    TRegistry R;
    ASSERT_TRUE(R.OpenKey(Host->BaseRegKey() + "\\" + VexorRegKey, true));
    R.WriteString("sql_text", Other);
  }
  TCustomDBService Service(nullptr);
  EXPECT_EQ(Service.LoadText("S.A"), "from the registry\r\n");
  // Same path and same service, only the content differs, so a text kept from the first call would
  // show up here as "from the registry".
  std::ofstream(Other) << "#S.A\nchanged\n";
  EXPECT_EQ(Service.LoadText("S.A"), "changed\r\n");
}

TEST_F(TemplateFile, AMissingFileAsksOnEverySectionAndAPickedFileIsKept) {
  // The folder "nowhere" is never created, so the default path cannot be opened.
  const String Missing = (Files.Dir / "nowhere" / "sql_text.sql").string();
  SetDefaultSqlTextFilePath(Missing);
  // Cancelled: each section asks again and answers empty.
  for (int I = 0; I < 2; ++I) {
    // Each failed load asks twice, first the message and then the file dialog, and answers are
    // used in the order they were queued. Two cancelled sections therefore leave four questions.
    Dialogs()->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
    Dialogs()->QueueAnswer(TDialogAnswer::Cancel());
  }
  TCustomDBService Service(nullptr);
  EXPECT_EQ(Service.LoadText("S.A"), "");
  EXPECT_EQ(Service.LoadText("S.B"), "");
  ASSERT_EQ(Dialogs()->Questions().size(), 4u);
  EXPECT_EQ(Dialogs()->Questions()[0].Text,
            "File sql_text.sql does not exists in path: " + Missing + "\n\rPlease specify new path.");
  EXPECT_EQ(Dialogs()->Questions()[1].DialogClass, "TOpenDialog");
  // Picked: written under the IDE's key and used from then on.
  const String Picked = (Files.Dir / "picked.sql").string();
  std::ofstream(Picked) << "#S.A\npicked\n";
  Dialogs()->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
  Dialogs()->QueueAnswer(TDialogAnswer::File(Picked));
  EXPECT_EQ(Service.LoadText("S.A"), "picked\r\n");
  EXPECT_EQ(Service.LoadText("S.A"), "picked\r\n");
  // The four questions of the cancelled loads plus two for the pick. The second load of "S.A" adds
  // none, because the picked file is found by then.
  EXPECT_EQ(Dialogs()->Questions().size(), 6u);
  TRegistry R;
  ASSERT_TRUE(R.OpenKeyReadOnly(Host->BaseRegKey() + "\\" + VexorRegKey));
  // This is the same key and value name that the override test writes by hand, so a picked file
  // later acts as such an override.
  EXPECT_EQ(R.ReadString("sql_text"), Picked);
}

// ---------------------------------------------------------------------------
// The object tree

// A server with tables and system tables sharing one node table, and
// columns under both.
class ObjectTree : public DesignHostTest {
 protected:
  // The service has to exist before Template is called, since each template is constructed on it.
  // Templates keep their creation order, which gives "Columns" the index 3 used by a later test.
  void SetUp() override {
    DesignHostTest::SetUp();
    S = std::make_unique<TScriptedService<TCustomDBService>>();
    S->AddSQLClass("Root", "select root");
    S->AddSQLClass("Tables", "select tables");
    S->AddSQLClass("SysTables", "select systables");
    S->AddSQLClass("Columns", "select columns");
    Root = Template("Server", "Root", "Items", "OBJ_NAME", "OBJ_NAME", "");
    // "Tables" and "SysTables" put their rows into the one node table "Objects"; only the filter
    // on kind tells their nodes apart.
    Tables = Template("Tables", "Tables", "Objects", "tabid", "name", "[kind] = 'T'");
    Template("SysTables", "SysTables", "Objects", "tabid", "name", "[kind] = 'S'");
    // The placeholder is filled from the row of the node being opened. For table A the filter
    // becomes [tabid] = 'A', and a quote inside the name is doubled.
    Template("Columns", "Columns", "Cols", "colno", "colname", "[tabid] = '%[name]'");
    // Drops on nodes of this template are passed on to the template's own editor drop; the
    // TableDrop tests reach it through the node's OnDragDrop.
    Tables->SetOnNodeDragDrop([this](TObject* Sender, TObject* Source, Integer X, Integer Y) {
      Tables->TableEditorDrop(Sender, Source, X, Y);
    });
    // TEMPLATE_NAME picks, row by row, the template that will load the children of that node, so
    // the two root rows lead to different classes. The "=int" suffix makes IMAGE_INDEX an integer
    // column.
    S->Script["select root"] = {{"OBJ_NAME", "TEMPLATE_NAME", "IMAGE_INDEX=int"},
                                {{"Tables", "Tables", "4"}, {"System", "SysTables", "5"}}};
    S->Script["select tables"] = {{"tabid", "name", "kind", "TEMPLATE_NAME"},
                                  {{"1", "A", "T", "Columns"}, {"2", "O'Brien", "T", "Columns"}, {"3", "C", "T", "Columns"}}};
    // No template is created under the name "-", so these rows end their branch.
    S->Script["select systables"] = {{"tabid", "name", "kind", "TEMPLATE_NAME"},
                                     {{"10", "S1", "S", "-"},
                                      {"11", "S2", "S", "-"},
                                      {"12", "S3", "S", "-"},
                                      {"13", "S4", "S", "-"},
                                      {"14", "S5", "S", "-"}}};
    // The rows of "O" belong to no listed table. They are there for O'Brien: a filter that broke
    // off at the quote would pick "o1" instead of "ob1" and "ob2". Row a1 is the one that leads to
    // record mode.
    S->Script["select columns"] = {{"tabid", "colno", "colname", "TEMPLATE_NAME"},
                                   {{"A", "1", "a1", "_RecordAsList"},
                                    {"A", "2", "a2", "-"},
                                    {"O", "1", "o1", "-"},
                                    {"O'Brien", "1", "ob1", "-"},
                                    {"O'Brien", "2", "ob2", "-"},
                                    {"C", "1", "c1", "-"}}};
  }
  // The service goes first, while the designer host it was made under is still up.
  void TearDown() override {
    S.reset();
    DesignHostTest::TearDown();
  }
  TSQLTreeNodeTemplate* Template(const String& Name, const String& SQLClass, const String& Table, const String& Id,
                                 const String& Caption, const String& Filter) {
    auto* T = new TSQLTreeNodeTemplate(S.get(), Name);
    T->SetNodesSQLClassName(SQLClass);
    T->SetNodesMemTableName(Table);
    T->SetObjIdFieldName(Id);
    T->SetInTreeTextFieldName(Caption);
    T->SetNodesFilter(Filter);
    return T;
  }
  std::unique_ptr<TScriptedService<TCustomDBService>> S;
  TSQLTreeNodeTemplate* Root = nullptr;
  TSQLTreeNodeTemplate* Tables = nullptr;
};

TEST_F(ObjectTree, RootLevelThenSharedTablesKeepEveryRowOfEveryClass) {
  auto RootNodes = S->CreateRootNodes();
  ASSERT_EQ(Names(*RootNodes), (std::vector<String>{"Tables", "System"}));
  auto* TablesNode = static_cast<TSQLTreeNode*>(RootNodes->Items(0));
  auto* SystemNode = static_cast<TSQLTreeNode*>(RootNodes->Items(1));
  EXPECT_EQ(TablesNode->ImageIndex(), 4);
  // The template comes from the TEMPLATE_NAME field of the root row and not from the caption; the
  // second root node is called "System" but uses "SysTables".
  EXPECT_EQ(TablesNode->NodesTemplate(), Tables);
  EXPECT_EQ(TablesNode->TableFilter(), "[kind] = 'T'");
  EXPECT_EQ(S->SQLRoot()->Count(), 2);

  EXPECT_EQ(Names(*S->CreateNodes(TablesNode)), (std::vector<String>{"A", "O'Brien", "C"}));
  // The second class goes into the same node table, which already holds
  // three rows: all five of its rows arrive.
  EXPECT_EQ(Names(*S->CreateNodes(SystemNode)), (std::vector<String>{"S1", "S2", "S3", "S4", "S5"}));
  TMemTableVx* Objects = S->GetMemTable("objects");
  // Loading a level can leave the table filtered to one class. With the filter cleared the count
  // covers both: 3 tables and 5 system tables make 8. The name "objects" also finds the table
  // created as "Objects".
  Objects->SetFilter(String());
  EXPECT_EQ(Objects->RecordCount(), 8);
}

TEST_F(ObjectTree, ColumnsAreReadOnceAndSelectedByTheQuotedTableName) {
  auto RootNodes = S->CreateRootNodes();
  TSQLTreeNode* TablesNode = static_cast<TSQLTreeNode*>(RootNodes->Items(0));
  // The returned list is not needed here; the new nodes are also reachable as children of
  // TablesNode, which is where Child looks for them.
  S->CreateNodes(TablesNode);
  TSQLTreeNode* OBrien = Child(TablesNode, "O'Brien");
  ASSERT_NE(OBrien, nullptr);
  EXPECT_EQ(OBrien->TableFilter(), "[tabid] = 'O''Brien'");
  EXPECT_EQ(Names(*S->CreateNodes(OBrien)), (std::vector<String>{"ob1", "ob2"}));
  EXPECT_EQ(Names(*S->CreateNodes(Child(TablesNode, "A"))), (std::vector<String>{"a1", "a2"}));
  EXPECT_EQ(Names(*S->CreateNodes(Child(TablesNode, "C"))), (std::vector<String>{"c1"}));
  // Three nodes were opened, yet the SQL ran once: the class is loaded whole, and each node then
  // takes its share through its own filter.
  EXPECT_EQ(S->Reads["select columns"], 1);
  EXPECT_EQ(S->Reads["select tables"], 1);
  // The node's table answers its own children.
  TMemTableVx* Cols = OBrien->GetTable();
  ASSERT_NE(Cols, nullptr);
  // The last level opened was that of C, so GetTable has to put O'Brien's filter back and return
  // to the first row; otherwise the count would be 1.
  EXPECT_EQ(Cols->RecordCount(), 2);
  EXPECT_EQ(Cols->FieldByName("colname")->AsString(), "ob1");
}

TEST_F(ObjectTree, RecordModeShowsTheNodesOwnRow) {
  // This name is reserved for record mode. Even a template registered under it is not found by
  // GetTemplate, in either letter case, while "columns" still finds "Columns".
  new TSQLTreeNodeTemplate(S.get(), "_RecordAsList");
  EXPECT_EQ(S->GetTemplate("_recordaslist"), nullptr);
  EXPECT_EQ(S->GetTemplate("_RecordAsList"), nullptr);
  EXPECT_EQ(S->GetTemplate("columns"), S->Templates(3));
  auto RootNodes = S->CreateRootNodes();
  TSQLTreeNode* TablesNode = static_cast<TSQLTreeNode*>(RootNodes->Items(0));
  S->CreateNodes(TablesNode);
  S->CreateNodes(Child(TablesNode, "A"));
  TSQLTreeNode* A1 = Child(Child(TablesNode, "A"), "a1");
  ASSERT_NE(A1, nullptr);
  // The mode follows from the TEMPLATE_NAME value of a1's row. There is no SQL to run for it, so
  // the node counts as loaded without a CreateNodes call.
  EXPECT_TRUE(A1->ParentRecordToTableMode());
  EXPECT_TRUE(A1->NodesLoaded());
  TMemTableVx* T = A1->GetTable();
  ASSERT_NE(T, nullptr);
  EXPECT_EQ(T, S->GetMemTable("_RecordAsList"));
  std::vector<String> Rows;
  for (T->First(); !T->Eof(); T->Next())
    Rows.push_back(T->FieldByName("Name")->AsString() + "=" + T->FieldByName("Value")->AsString());
  // The row is turned on its side: one Name and Value pair for each field, in field order, so four
  // columns give four rows.
  EXPECT_EQ(Rows, (std::vector<String>{"tabid=A", "colno=1", "colname=a1", "TEMPLATE_NAME=_RecordAsList"}));
  EXPECT_EQ(Child(Child(TablesNode, "A"), "a2")->ParentRecordToTableMode(), false);
}

TEST_F(ObjectTree, AClassWithoutReaderLeavesItsLevelEmptyAndCountsAsRead) {
  // Without a script entry CreateReader answers nullptr, which is how a class without a reader
  // looks to the service.
  S->Script.erase("select systables");
  auto RootNodes = S->CreateRootNodes();
  auto* SystemNode = static_cast<TSQLTreeNode*>(RootNodes->Items(1));
  EXPECT_EQ(S->CreateNodes(SystemNode)->Count(), 0);
  // The class is entered in the list of loaded ones although no row came.
  EXPECT_EQ(S->LoadedSQLClasses()->IndexOf("SysTables"), 0);
  S->Script.erase("select root");
  TScriptedService<TCustomDBService> Empty;
  EXPECT_EQ(Empty.CreateRootNodes()->Count(), 0);
}

TEST(LoadMemTable, AppendsEveryRowToATableThatHoldsRowsAlready) {
  TCustomDBService Service(nullptr);
  for (bool UseLoadFromDataSet : {false, true}) {
    std::unique_ptr<TMemTableVx> First(MakeRows({"name"}, {{"a"}, {"b"}, {"c"}}));
    std::unique_ptr<TMemTableVx> Second(MakeRows({"name"}, {{"d"}, {"e"}, {"f"}, {"g"}, {"h"}}));
    // Each way of copying gets a table of its own, so both rounds start from no rows and expect 3
    // + 5 = 8.
    TMemTableVx* Table = Service.GetMemTable(UseLoadFromDataSet ? "ByLoad" : "ByAssign");
    EXPECT_EQ(Service.LoadMemTable(Table, First.get(), UseLoadFromDataSet, false), 3);
    EXPECT_EQ(Service.LoadMemTable(Table, Second.get(), UseLoadFromDataSet, true), 5);
    EXPECT_EQ(Table->RecordCount(), 8) << UseLoadFromDataSet;
    // A table given as its own source answers 0 and adds nothing, instead of reading rows while
    // appending them.
    EXPECT_EQ(Service.LoadMemTable(Table, Table, UseLoadFromDataSet, true), 0);
  }
}

TEST_F(ObjectTree, ColumnAttributesAreTriples) {
  Tables->SetColumnAttributes("Name,\"Table name\",100,Description,Description,200,Trailing,Half");
  // The eight parts make two triples of field name, title and width; the leftover "Trailing,Half"
  // is dropped because a third triple would need nine.
  ASSERT_EQ(Tables->ColumnAttributes().size(), 2u);
  EXPECT_EQ(Tables->ColumnAttributes()[1].FieldName, "Description");
  EXPECT_EQ(Tables->ColumnAttributes()[1].Width, 200);
  EXPECT_EQ(Tables->ColumnAttributes()[0].Title, "Table name");
  Tables->SetColumnAttributes("colname,\"Column name\",100,,Domain,100");
  ASSERT_EQ(Tables->ColumnAttributes().size(), 2u);
  // The empty part between the two commas keeps its place. Were it skipped, "Domain" would slide
  // into the field name and the width would be lost.
  EXPECT_EQ(Tables->ColumnAttributes()[1].FieldName, "");
  EXPECT_EQ(Tables->ColumnAttributes()[1].Title, "Domain");
  EXPECT_THROW(Tables->SetColumnAttributes("Name,Title,wide"), EConvertError);
}

// Dropping a table node on the memo: the four-entry menu answered through a
// real popup, the text put at the character under the mouse.
class TableDrop : public ObjectTree {
 protected:
  // Two levels are loaded up front: the tables, to have node A, and A's columns, because the entry
  // that lists all fields writes them out as a1 and a2.
  void SetUp() override {
    ObjectTree::SetUp();
    RootNodes = S->CreateRootNodes();
    TablesNode = static_cast<TSQLTreeNode*>(RootNodes->Items(0));
    S->CreateNodes(TablesNode);
    A = Child(TablesNode, "A");
    S->CreateNodes(A);
    Drag.SQLTreeNode = A;
    Screen.Memo->SetText("0123456789");
  }
  // Drops on the memo at character 5, pressing Keys in the menu.
  void DropWith(std::vector<Word> Keys) {
    // EM_POSFROMCHAR packs x into the low word and y into the high word. The small offsets move
    // the point from the corner into the character's cell, so the hit test finds character 5.
    const LRESULT P = Screen.Memo->Perform(EM_POSFROMCHAR, 5, 0);
    const Integer X = LOWORD(static_cast<DWORD>(P)) + 1, Y = HIWORD(static_cast<DWORD>(P)) + 2;
    std::size_t Next = 0;
    // OnDragDrop does not return until the popup menu closes, so the keys must come from inside
    // its message loop, one at each idle call. The handler refers to locals of this function and
    // is therefore removed before it returns.
    HeadlessBackend()->SetOnIdle([&] {
      if (Next < Keys.size()) HeadlessBackend()->KeyPress(Keys[Next++]);
    });
    A->OnDragDrop(Screen.Memo, &Drag, X, Y);
    HeadlessBackend()->SetOnIdle(nullptr);
  }
  TMemoForm Screen;
  std::unique_ptr<TObjectList> RootNodes;
  TSQLTreeNode* TablesNode = nullptr;
  TSQLTreeNode* A = nullptr;
  TSQLTreeDragObjectEx Drag;
};

TEST_F(TableDrop, TheChosenEntryDropsItsText) {
  struct {
    std::vector<Word> Keys;
    Integer Selected;
    String Text;
  } Cases[] = {
      {{VK_DOWN, VK_RETURN}, 0, "01234\r\n  ,A56789"},
      {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, 2, "01234select *\r\nfrom\r\n  A56789"},
      {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, 3, "01234select\r\n  a1\r\n  ,a2\r\nfrom\r\n  A56789"},
      {{VK_ESCAPE}, -1, "0123456789"},
  };
  // The first VK_DOWN lands on entry 0, so three presses select entry 2. The text goes in before
  // character 5, between "01234" and "56789"; Escape leaves the memo alone and sets the index to
  // -1.
  for (const auto& C : Cases) {
    Screen.Memo->SetText("0123456789");
    DropWith(C.Keys);
    EXPECT_EQ(Tables->SelectedIndex(), C.Selected);
    EXPECT_EQ(Screen.Memo->Text(), C.Text) << C.Selected;
  }
}

TEST_F(TableDrop, MenuTextsNameTheNode) {
  const TServicePopupParams& P = Tables->TableNodeDropMenuParams();
  ASSERT_EQ(P.size(), 4u);
  EXPECT_EQ(P[0].OnGetMenuText(A), "\r\n  ,A");
  EXPECT_EQ(P[1].OnGetMenuText(A), "A");
  // The menu shows a placeholder for the field list, while the dropped text names the real
  // columns.
  EXPECT_EQ(P[3].OnGetMenuText(A), "select <All Fields> from A");
  // Not a memo or not a tree node's drag: nothing happens.
  TEdit* Edit = new TEdit(Screen.Form.get());
  // The target must be a memo and the source a tree drag object. Each call breaks one of the two
  // conditions, and the memo keeps its text.
  A->OnDragDrop(Edit, &Drag, 1, 1);
  TObject Other;
  A->OnDragDrop(Screen.Memo, &Other, 1, 1);
  EXPECT_EQ(Screen.Memo->Text(), "0123456789");
}

// ---------------------------------------------------------------------------
// Update SQL

class UpdateSQL : public ::testing::Test {
 protected:
  void SetUp() override {
    Params.TableName = "T";
    Params.KeyFields()->SetCommaText("ID,SUB");
    Params.UpdateFields()->SetCommaText("NAME,QTY");
    Params.SelectSQL()->SetText("select ID, SUB, NAME, QTY\r\nfrom T\r\n");
  }
  TCustomDBService Service{nullptr};
  TDesignUpdateParamsVx Params;
  TDesignUpdateInfoVx Info;
};

TEST_F(UpdateSQL, TheFourCommands) {
  EXPECT_TRUE(Service.GetUpdateSQLCommand(&Params, &Info));
  // Only the update fields are inserted. ID and SUB are key fields alone, so they appear in the
  // where clauses, as parameters with the OLD_ prefix, and not in the insert.
  EXPECT_EQ(Lines(Info.InsertSQL()), (std::vector<String>{"insert into T", "  (NAME, QTY)", "values", "  (:NAME, :QTY)"}));
  EXPECT_EQ(Lines(Info.UpdateSQL()), (std::vector<String>{"update T", "set", "  NAME = :NAME,", "  QTY = :QTY", "where",
                                                          "  ID = :OLD_ID and", "  SUB = :OLD_SUB"}));
  EXPECT_EQ(Lines(Info.DeleteSQL()),
            (std::vector<String>{"delete from T", "where", "  ID = :OLD_ID and", "  SUB = :OLD_SUB"}));
  // The key lines of the get-record text follow a "where" of their own.
  EXPECT_EQ(Lines(Info.GetRecSQL()), (std::vector<String>{"select ID, SUB, NAME, QTY", "from T", "where",
                                                          "  ID = :OLD_ID and", "  SUB = :OLD_SUB"}));
  EXPECT_EQ(Info.TableName, "T");
  EXPECT_EQ(Info.KeyFields()->CommaText(), "ID,SUB");
  EXPECT_EQ(Info.UpdateFields()->CommaText(), "NAME,QTY");
  EXPECT_EQ(Info.SpecParams()->Count(), 0);
}

TEST_F(UpdateSQL, LongListsBreakAfterSeventyCharactersEachOnItsOwnLength) {
  Params.UpdateFields()->Clear();
  for (int I = 1; I <= 9; ++I) Params.UpdateFields()->Add("FIELD_NUMBER_" + std::to_string(I));
  Service.GenInsertSQL(&Params, &Info);
  // The limit counts the three leading characters. Each column takes 16 with its comma and space,
  // so four make 67 and the fifth reaches 83, where the line breaks. The colon makes a parameter
  // 17, so four already make 71 and the second list breaks one name earlier.
  EXPECT_EQ(Lines(Info.InsertSQL()),
            (std::vector<String>{
                "insert into T",
                "  (FIELD_NUMBER_1, FIELD_NUMBER_2, FIELD_NUMBER_3, FIELD_NUMBER_4, FIELD_NUMBER_5, ",
                "   FIELD_NUMBER_6, FIELD_NUMBER_7, FIELD_NUMBER_8, FIELD_NUMBER_9)",
                "values",
                "  (:FIELD_NUMBER_1, :FIELD_NUMBER_2, :FIELD_NUMBER_3, :FIELD_NUMBER_4, ",
                "   :FIELD_NUMBER_5, :FIELD_NUMBER_6, :FIELD_NUMBER_7, :FIELD_NUMBER_8, ",
                "   :FIELD_NUMBER_9)",
            }));
}

TEST_F(UpdateSQL, WithoutKeyFieldsNothingIsGenerated) {
  // Old values are put in first, to show that the error comes before anything is written: even the
  // insert, which needs no key, stays empty.
  Info.UpdateSQL()->SetText("kept update\r\n");
  Info.TableName = "Old";
  Params.KeyFields()->Clear();
  try {
    Service.GetUpdateSQLCommand(&Params, &Info);
    FAIL() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "No key fields: update, delete and get-record SQL need a where clause");
  }
  EXPECT_EQ(Lines(Info.UpdateSQL()), (std::vector<String>{"kept update"}));
  EXPECT_EQ(Info.InsertSQL()->Count(), 0);
  EXPECT_EQ(Info.TableName, "Old");
}

// A where clause can only be appended to a select that has none of its own. Clauses count on any
// line of the outer select, but not inside parentheses, quotes or comments.
TEST_F(UpdateSQL, ASelectWithItsOwnClausesKeepsTheGetRecordText) {
  struct {
    const char* Select;
    bool Own;
  } Cases[] = {
      {"select * from T where ID > 0", true},
      {"select KIND, count(*) from T group by KIND", true},
      {"select * from T\r\norder by NAME", true},
      {"select * from T union select * from U", true},
      {"select KIND from T group by KIND having count(*) > 1", true},
      {"select * from (select * from T where ID > 0) X", false},
      {"select 'where' as W, \"order by\" from T -- where\r\n", false},
      {"select * from T /* group by */", false},
  };
  for (const auto& C : Cases) {
    Params.SelectSQL()->SetText(C.Select);
    // Set again in each round, because a select without own clauses replaces it with generated
    // text.
    Info.GetRecSQL()->SetText("kept\r\n");
    Service.GetUpdateSQLCommand(&Params, &Info);
    EXPECT_EQ(Info.GetRecSQL()->Strings(0) == "kept", C.Own) << C.Select;
    // The helper function has to give the same verdict as the generator for each text.
    EXPECT_EQ(SelectTextHasOwnClauses(Params.SelectSQL()), C.Own) << C.Select;
  }
}

}  // namespace
}  // namespace vx
