// The design database: the base answers of every operation, the object-tree
// table and its lazy levels over the SQLite test database, the public list,
// and the test engine's readers and commands as the other design tests use
// them.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "design/DBServicesVx.h"
#include "design/DesignDataBaseVx.h"
#include "design/DesignerHost.h"
#include "design/tests/DesignSQLiteEngine.h"
#include "design/tests/DesignTestSupport.h"
#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/access/AccessEngine.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Forms.h"

namespace vx {
namespace design_database_test {

using sqlitetest::MakeTestDataBaseFile;
using sqlitetest::TSQLiteDesignDataBase;

// Children of a table node: its columns, read straight from the catalogue,
// counting the reads.
class TColumnsService : public TCustomDBService {
  VX_CLASS(TColumnsService, TCustomDBService)
 public:
  // The base class gets the same pointer, and FDB keeps it under its concrete type because
  // CreateNodes needs Connection(), which it calls through the test database class.
  explicit TColumnsService(TSQLiteDesignDataBase* ADB) : TCustomDBService(ADB), FDB(ADB) {}
  std::unique_ptr<TObjectList> CreateNodes(TSQLTreeNode* Parent) override {
    // Counted before the catalogue is asked, so a read that fails or finds no columns still
    // counts. The tests compare this number to prove that a level was loaded once or not at all.
    ++Reads;
    // The list is made non-owning because each node below is also attached to Parent. An owning
    // list would free nodes that the tree still refers to.
    auto List = std::make_unique<TObjectList>(false);
    for (const TEngineTableColumn& C : FDB->Connection()->TableColumns(Parent->Name())) {
      auto* Node = new TSQLTreeNode;
      Node->SetName(C.Column.Name);
      // An arbitrary value that differs from the 1 on the table nodes, so a test can tell that a
      // child's own image index reached its row.
      Node->SetImageIndex(7);
      Parent->AddChild(Node);
      List->Add(Node);
    }
    return List;
  }
  Integer Reads = 0;

 private:
  TSQLiteDesignDataBase* FDB;
};

// CUSTOMERS gets the columns template; ORDERS stays without one.
class TTemplatedDataBase : public TSQLiteDesignDataBase {
  VX_CLASS(TTemplatedDataBase, TSQLiteDesignDataBase)
 public:
  explicit TTemplatedDataBase(const String& File) : TSQLiteDesignDataBase(false, File) {
    // Service is a member with an initializer, so it is already constructed when this body runs
    // and its address can be handed to the template.
    Columns = new TSQLTreeNodeTemplate(&Service, "Columns");
  }
  bool BuildObjectTree(TObjectList* List) override {
    // The base call has to come first: it puts the table nodes into List, and the loop then looks
    // among them for the one that gets the template. An exception from it leaves before any
    // template is set.
    TSQLiteDesignDataBase::BuildObjectTree(List);
    for (Integer I = 0; I < List->Count(); ++I)
      if (auto* N = static_cast<TSQLTreeNode*>(List->Items(I)); N->Name() == "CUSTOMERS") N->SetNodesTemplate(Columns);
    return true;
  }
  TColumnsService Service{this};
  TSQLTreeNodeTemplate* Columns;
};

VX_IMPLEMENT_CLASS(TColumnsService)
VX_IMPLEMENT_CLASS(TTemplatedDataBase)

// The names of the tree table's rows as shown (collapsed levels hidden).
std::vector<String> Rows(TDataSet* T, const char* Field = "Name") {
  // Walking the table moves its current row and leaves it at the end. A test that reads fields
  // after calling this must first go back with First or Locate.
  std::vector<String> R;
  T->First();
  while (!T->Eof()) {
    R.push_back(T->FieldByName(Field)->AsString());
    T->Next();
  }
  return R;
}

// Fixture for tests that need the design package loaded and want to see which errors were shown to
// the user. Errors reported through the application's exception handler land in Shown, while those
// that escape a call are checked with EXPECT_THROW.
class DesignDataBase : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    Host->LoadPackage(DesignPackageName);
    Application()->SetOnException([this](TObject*, Exception* E) { Shown.push_back(E->Message()); });
  }
  void TearDown() override {
    // The handler captures this fixture, so it is removed before the fixture goes away. Left in
    // place, a later error would write into a destroyed Shown.
    Application()->SetOnException(nullptr);
    DesignHostTest::TearDown();
  }
  std::vector<String> Shown;
};

TEST_F(DesignDataBase, TheBaseAnswersThatNothingIsAvailable) {
  TDesignDataBaseVx DB(false, nullptr);
  TObjectList List(false);
  TDataSet* Cursor = nullptr;
  bool FreeOnEof = false;
  // A non-empty start value makes it visible if a call clears or overwrites the text; with an
  // empty one, clearing would go unnoticed.
  String Reason = "kept";
  EXPECT_FALSE(DB.GetConnected());
  // Asking the base to connect is accepted without an exception, yet the state stays disconnected.
  DB.SetConnected(true);
  EXPECT_FALSE(DB.Connected());
  EXPECT_FALSE(DB.BuildObjectTree(&List));
  EXPECT_EQ(List.Count(), 0);
  EXPECT_FALSE(DB.BuildUpdates(nullptr));
  EXPECT_FALSE(DB.CanBuildQueryPlan());
  EXPECT_FALSE(DB.CanCheckSQLText());
  EXPECT_EQ(DB.CreateDesignCopy(nullptr), nullptr);
  EXPECT_EQ(DB.CreateReader("select 1", {}), nullptr);
  EXPECT_FALSE(DB.DesignDataBaseConnetionEqual(nullptr));
  EXPECT_EQ(DB.Execute(nullptr, Cursor, FreeOnEof), 0);
  EXPECT_EQ(DB.Execute("select 1", cthSelectQuery, Null(), Cursor), 0);
  EXPECT_EQ(Cursor, nullptr);
  EXPECT_EQ(DB.GetEngineName(), "");
  EXPECT_EQ(DB.GetServerTypeName(), "");
  EXPECT_FALSE(DB.GetFieldList("T", nullptr));
  EXPECT_EQ(DB.GetSpecParamsList(), "");
  // Unlike its neighbours, which answer false, null, zero or empty, this operation has no base
  // answer and throws.
  EXPECT_THROW(DB.SupportCustomSQLDataDriver(), EAbstractError);
  EXPECT_EQ(DB.GetCustomDBService(), nullptr);
  EXPECT_EQ(DB.GetIncrementObjectsList(), nullptr);
  EXPECT_FALSE(DB.IsPublicDataBase());
  EXPECT_EQ(DB.Description(), "");
  // These two permissions default to true and leave Reason alone, so a tree can be asked for even
  // though BuildObjectTree answers false.
  EXPECT_TRUE(DB.CanBuildTreeDataSet(Reason));
  EXPECT_TRUE(DB.CanFormSpecParamsList(Reason));
  EXPECT_EQ(Reason, "kept");
  // The empty tree is built (the base connects to nothing and lists nothing).
  EXPECT_TRUE(DB.GetObjectTreeDataSet()->IsEmpty());
  EXPECT_TRUE(Shown.empty());

  TAccessEngineVx Engine;
  EXPECT_THROW(Engine.AccessEngineName(), EAbstractError);
  EXPECT_THROW(Engine.CreateDesignDataBase(nullptr, nullptr, "x"), EAbstractError);
}

TEST_F(DesignDataBase, TheTreeTableHasItsFieldsAndATreeView) {
  TDesignDataBaseVx DB(false, nullptr);
  TMemTableVx* T = DB.TreeDataSet();
  ASSERT_NE(T, nullptr);
  EXPECT_EQ(T->Name(), "mtDBTree");
  // Size 0 means that the size is not checked. Type ftUnknown means that the field is checked by
  // its class instead of its data type.
  struct TCase {
    const char* Name;
    TFieldType Type;
    Integer Size;
  };
  const TCase Fields[] = {{"Id", ftAutoInc, 0},          {"RefParent", ftInteger, 0},    {"Name", ftString, 500},
                          {"ChieldCount", ftInteger, 0}, {"Description", ftString, 500}, {"RefData", ftUnknown, 0},
                          {"ImageIndex", ftInteger, 0}};
  // The loop reads fields by position, so a wrong count must stop the test here. The order of the
  // fields is part of the check as well.
  ASSERT_EQ(T->Fields()->Count(), 7);
  for (Integer I = 0; I < 7; ++I) {
    const TCase& C = Fields[I];
    TField* F = T->Fields()->Fields(I);
    EXPECT_EQ(F->FieldName(), C.Name);
    if (C.Type == ftUnknown) {
      EXPECT_TRUE(Is<TRefObjectField>(F)) << C.Name;
    } else {
      EXPECT_EQ(F->DataType(), C.Type) << C.Name;
    }
    if (C.Size) {
      EXPECT_EQ(F->Size(), C.Size) << C.Name;
    }
  }
  EXPECT_TRUE(T->TreeList()->Active());
  EXPECT_EQ(T->TreeList()->KeyFieldName(), "Id");
  EXPECT_EQ(T->TreeList()->RefParentFieldName(), "RefParent");
  EXPECT_FALSE(T->TreeList()->DefaultNodeExpanded());
  // Nodes start collapsed but are assumed to have children, which gives a row its expand sign
  // before anything is known about its level. Lazy loading depends on that sign.
  EXPECT_TRUE(T->TreeList()->DefaultNodeHasChildren());
}

TEST_F(DesignDataBase, TheRootLevelIsReadOnceAndAgainAfterReset) {
  TSQLiteDesignDataBase DB(false, MakeTestDataBaseFile());
  // Constructing the database does not open it. The first request for the tree does.
  EXPECT_FALSE(DB.Connected());
  TDataSet* T = DB.GetObjectTreeDataSet();
  EXPECT_TRUE(DB.Connected());
  EXPECT_EQ(Rows(T), (std::vector<String>{"CUSTOMERS", "ORDERS"}));
  T->First();
  // A null parent marks a root row; child rows carry the Id of their parent row here.
  EXPECT_TRUE(T->FieldByName("RefParent")->IsNull());
  EXPECT_EQ(T->FieldByName("Description")->AsString(), "CUSTOMERS");
  // The count is 0 because the level has not been read yet, not because the table is known to have
  // no children. After expansion it holds the real number.
  EXPECT_EQ(T->FieldByName("ChieldCount")->AsInteger(), 0);
  EXPECT_EQ(T->FieldByName("ImageIndex")->AsInteger(), 1);
  // RefData links the row to its node object, which is how code holding only a row gets back to
  // the tree node.
  auto* Node = dynamic_cast<TSQLTreeNode*>(static_cast<TRefObjectField*>(T->FieldByName("RefData"))->Value());
  ASSERT_NE(Node, nullptr);
  EXPECT_EQ(Node->Name(), "CUSTOMERS");
  // The second request returns the same table without building again, so the build count stays at
  // 1.
  EXPECT_EQ(DB.GetObjectTreeDataSet(), T);
  EXPECT_EQ(DB.BuildObjectTreeCount(), 1);
  DB.ResetDesignInfo();
  // Reset empties the existing table at once but does not rebuild it. The next request does that
  // and raises the count from 1 to 2.
  EXPECT_TRUE(T->IsEmpty());
  EXPECT_EQ(Rows(DB.GetObjectTreeDataSet()).size(), 2u);
  EXPECT_EQ(DB.BuildObjectTreeCount(), 2);
}

TEST_F(DesignDataBase, ADatabaseErrorWhileBuildingIsShownOnceAndTheNextCallTriesAgain) {
  TSQLiteDesignDataBase DB(false, MakeTestDataBaseFile());
  // The hook throws inside the build, at a point where both table nodes are already in the list,
  // as the two rows below show.
  DB.OnBuildObjectTree = [] { throw EDatabaseError("The catalogue cannot be read"); };
  TDataSet* T = DB.GetObjectTreeDataSet();
  EXPECT_EQ(Shown, (std::vector<String>{"The catalogue cannot be read"}));
  // What the list held before the error stays: building goes on.
  EXPECT_EQ(Rows(T).size(), 2u);
  // Without the reset the tree could be answered from what is already there. Disconnecting as well
  // makes the next request start from the connection.
  DB.ResetDesignInfo();
  DB.OnBuildObjectTree = [] { throw EDatabaseError("Still unreadable"); };
  DB.SetConnected(false);
  T = DB.GetObjectTreeDataSet();
  EXPECT_EQ(Shown.size(), 2u);
  // The count covers attempts, including those that ended in an error: two failed builds give 2
  // and two shown messages.
  EXPECT_EQ(DB.BuildObjectTreeCount(), 2);
  // An error outside the class library's exceptions is not swallowed.
  TSQLiteDesignDataBase Other(false, MakeTestDataBaseFile());
  Other.OnBuildObjectTree = [] { throw std::runtime_error("not ours"); };
  EXPECT_THROW(Other.GetObjectTreeDataSet(), std::runtime_error);
}

TEST_F(DesignDataBase, AnErrorBeforeAnyNodeLeavesAnEmptyTreeAndTheNextCallBuilds) {
  // A database that cannot even connect: the file is missing.
  TSQLiteDesignDataBase DB(false, "/nonexistent/folder/none.sqlite");
  TDataSet* T = DB.GetObjectTreeDataSet();
  EXPECT_TRUE(T->IsEmpty());
  ASSERT_EQ(Shown.size(), 1u);
  // No reset is needed here. With no root node obtained, the level does not count as read, so this
  // call tries again and shows a second message.
  DB.GetObjectTreeDataSet();
  EXPECT_EQ(Shown.size(), 2u);
}

TEST_F(DesignDataBase, ExpandingReadsALevelOnceAndANodeWithoutTemplateLosesItsSign) {
  TTemplatedDataBase DB(MakeTestDataBaseFile());
  auto* T = static_cast<TMemTableVx*>(DB.GetObjectTreeDataSet());
  ASSERT_TRUE(T->Locate("Name", "CUSTOMERS", {}));
  EXPECT_TRUE(T->TreeNodeHasVisibleChildren());
  // Expanding makes the template's service read the columns. The three new rows appear directly
  // below CUSTOMERS and before ORDERS, giving five visible rows.
  T->SetTreeNodeExpanded(true);
  EXPECT_EQ(DB.Service.Reads, 1);
  EXPECT_EQ(Rows(T), (std::vector<String>{"CUSTOMERS", "ID", "NAME", "CITY", "ORDERS"}));
  ASSERT_TRUE(T->Locate("Name", "CUSTOMERS", {}));
  EXPECT_EQ(T->FieldByName("ChieldCount")->AsInteger(), 3);
  // Kept because the next Locate leaves this row, and the child's RefParent has to be compared
  // with it.
  const Integer CustomersId = T->FieldByName("Id")->AsInteger();
  ASSERT_TRUE(T->Locate("Name", "CITY", {}));
  EXPECT_EQ(T->FieldByName("RefParent")->AsInteger(), CustomersId);
  EXPECT_EQ(T->FieldByName("ImageIndex")->AsInteger(), 7);
  // Collapsed and expanded again: nothing is read.
  ASSERT_TRUE(T->Locate("Name", "CUSTOMERS", {}));
  T->SetTreeNodeExpanded(false);
  T->SetTreeNodeExpanded(true);
  EXPECT_EQ(DB.Service.Reads, 1);
  EXPECT_EQ(Rows(T).size(), 5u);

  // ORDERS has no template: nothing comes, its count is 0, its sign goes.
  ASSERT_TRUE(T->Locate("Name", "ORDERS", {}));
  // Before expansion ORDERS looks expandable just like CUSTOMERS; the missing template only shows
  // once the level is asked for.
  EXPECT_TRUE(T->TreeNodeHasVisibleChildren());
  T->SetTreeNodeExpanded(true);
  ASSERT_TRUE(T->Locate("Name", "ORDERS", {}));
  EXPECT_EQ(T->FieldByName("ChieldCount")->AsInteger(), 0);
  EXPECT_FALSE(T->TreeNodeHasVisibleChildren());
  EXPECT_EQ(Rows(T).size(), 5u);
  EXPECT_EQ(DB.Service.Reads, 1);
}

TEST_F(DesignDataBase, ARowExpandedFromAGridLoadsItsLevelWhereverTheCurrentRowIs) {
  TTemplatedDataBase DB(MakeTestDataBaseFile());
  auto* T = static_cast<TMemTableVx*>(DB.GetObjectTreeDataSet());
  // The current row is moved away from the one to be expanded, so a load that used the current row
  // by mistake would be caught.
  T->Last();
  ASSERT_EQ(T->FieldByName("Name")->AsString(), "ORDERS");
  // Row 0 (CUSTOMERS) as a grid's expand sign asks for it.
  T->IMemTableSetTreeNodeExpanded(0, true);
  EXPECT_EQ(DB.Service.Reads, 1);
  // Loading the level for row 0 inserts rows and updates the count there, yet the current row is
  // still ORDERS afterwards.
  EXPECT_EQ(T->FieldByName("Name")->AsString(), "ORDERS");
  EXPECT_EQ(Rows(T), (std::vector<String>{"CUSTOMERS", "ID", "NAME", "CITY", "ORDERS"}));
  ASSERT_TRUE(T->Locate("Name", "CUSTOMERS", {}));
  EXPECT_EQ(T->FieldByName("ChieldCount")->AsInteger(), 3);
}

TEST_F(DesignDataBase, PublicDatabasesListThemselvesAndEveryDatabaseLeavesWhenDestroyed) {
  TObjectList* List = GetDesignDataBaseList();
  // Counts are compared with this starting value, so databases already in the list do not disturb
  // the test.
  const Integer Before = List->Count();
  {
    TSQLiteDesignDataBase Private(false, MakeTestDataBaseFile());
    EXPECT_EQ(GetDesignDataBaseList()->Count(), Before);
  }
  EXPECT_EQ(GetDesignDataBaseList()->Count(), Before);
  // Created on the heap so that the test decides when it is destroyed and can look at the list
  // before and after.
  auto* Public = new TSQLiteDesignDataBase(true, MakeTestDataBaseFile());
  EXPECT_TRUE(Public->IsPublicDataBase());
  ASSERT_EQ(GetDesignDataBaseList()->Count(), Before + 1);
  EXPECT_EQ(GetDesignDataBaseList()->Last(), Public);
  delete Public;
  EXPECT_EQ(GetDesignDataBaseList()->Count(), Before);
  // Released, the list is made anew on the next call.
  new TSQLiteDesignDataBase(true, MakeTestDataBaseFile());
  ReleaseDesignDataBaseList();
  EXPECT_EQ(GetDesignDataBaseList()->Count(), 0);
}

TEST_F(DesignDataBase, TheSevenSettingsGoBetweenADesignCopyAndItsDriver) {
  TDesignDataBaseVx DB(false, nullptr);
  TSQLDataDriverVx Runtime(nullptr), Design(nullptr);
  Runtime.SelectSQL()->SetText("select * from T");
  Runtime.UpdateSQL()->SetText("update T set A = :A");
  Runtime.InsertSQL()->SetText("insert into T values (:A)");
  Runtime.DeleteSQL()->SetText("delete from T where ID = :OLD_ID");
  Runtime.GetrecSQL()->SetText("select * from T where ID = :OLD_ID");
  Runtime.SpecParams()->SetText("GENERATOR=G\n");
  Runtime.DynaSQLParams()->SetUpdateTable("T");
  // The design driver is the first argument in both directions; the method name decides which side
  // is overwritten. Here the runtime settings go to Design, and below the edited ones come back,
  // changing the update table from T to U.
  DB.AssignToDesignDataDriver(&Design, &Runtime);
  EXPECT_EQ(Design.SelectSQL()->Text(), Runtime.SelectSQL()->Text());
  EXPECT_EQ(Design.GetrecSQL()->Text(), Runtime.GetrecSQL()->Text());
  EXPECT_EQ(Design.SpecParams()->Text(), Runtime.SpecParams()->Text());
  EXPECT_EQ(Design.DynaSQLParams()->UpdateTable(), "T");
  Design.UpdateSQL()->SetText("update T set B = :B");
  Design.DynaSQLParams()->SetUpdateTable("U");
  DB.AssignFromDesignDataDriver(&Design, &Runtime);
  EXPECT_EQ(Runtime.UpdateSQL()->Text(), Design.UpdateSQL()->Text());
  EXPECT_EQ(Runtime.DynaSQLParams()->UpdateTable(), "U");
}

TEST_F(DesignDataBase, TheTestEngineReadsWithBoundValuesAndListsFields) {
  TSQLiteDesignDataBase DB(false, MakeTestDataBaseFile());
  struct TCase {
    Variant City;
    Integer Rows;
  };
  // A quote in a value is a value, not SQL.
  for (const TCase& C : {TCase{"Oslo", 2}, TCase{"Rome", 1}, TCase{"O'Brien", 0}}) {
    // The value is bound to :CITY rather than pasted into the text, so O'Brien gives zero rows
    // instead of a syntax error. The caller owns the returned reader.
    std::unique_ptr<TDataSet> R(DB.CreateReader("SELECT NAME FROM CUSTOMERS WHERE CITY = :CITY ORDER BY ID", {C.City}));
    ASSERT_NE(R, nullptr);
    EXPECT_EQ(R->RecordCount(), C.Rows) << C.City.AsString();
  }
  TDataSet* Cursor = nullptr;
  // Array values are bound in the order of the parameters: Bergen to :C and 2 to :ID. The result
  // is the number of changed rows.
  EXPECT_EQ(
      DB.Execute("UPDATE CUSTOMERS SET CITY = :C WHERE ID = :ID", cthUpdateQuery, VarArrayOf({"Bergen", 2}), Cursor),
      1);
  // A single parameter may be passed as a plain value instead of an array. Only customer 2 was
  // moved to Bergen, so the first row is Bob.
  DB.Execute("SELECT NAME FROM CUSTOMERS WHERE CITY = :C", cthSelectQuery, "Bergen", Cursor);
  std::unique_ptr<TDataSet> Owned(Cursor);
  ASSERT_NE(Cursor, nullptr);
  EXPECT_EQ(Cursor->FieldByName("NAME")->AsString(), "Bob");

  // The caller supplies the table that GetFieldList fills, with one row per column of the database
  // table. ID is the only key, and its size is 0 because it has no text length.
  TMemTableVx Fields(nullptr);
  Fields.FieldDefs()->Add("FieldName", ftString, 100);
  Fields.FieldDefs()->Add("InKey", ftBoolean);
  Fields.FieldDefs()->Add("FieldSize", ftInteger);
  Fields.CreateDataSet();
  ASSERT_TRUE(DB.GetFieldList("CUSTOMERS", &Fields));
  EXPECT_EQ(Rows(&Fields, "FieldName"), (std::vector<String>{"ID", "NAME", "CITY"}));
  EXPECT_EQ(Rows(&Fields, "InKey"), (std::vector<String>{"True", "False", "False"}));
  EXPECT_EQ(Rows(&Fields, "FieldSize"), (std::vector<String>{"0", "40", "30"}));
  // Emptied first, so that the final check proves the failed call added no rows. An unknown table
  // raises an error rather than answering false.
  Fields.EmptyTable();
  EXPECT_THROW(DB.GetFieldList("NO_SUCH_TABLE", &Fields), EDatabaseError);
  EXPECT_TRUE(Fields.IsEmpty());
}

}  // namespace design_database_test
}  // namespace vx
