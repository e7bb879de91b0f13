// The InterBase Express design package over embedded Firebird: design
// databases shared by database component, the InterBase service in every
// design database, and the "Edit SQLDataDriver" window running on one.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "AccessTestSupport.h"
#include "dbgrid/DBGridVx.h"
#include "design/IBXDataDriverDesignVx.h"
#include "drivers/IBXDataDriverVx.h"
#include "design/DesignerHost.h"
#include "design/SQLDataEditWinVx.h"
#include "design/UpdateSQLEditVx.h"
#include "design/tests/DBServicesTestSupport.h"
#include "design/tests/DesignTestSupport.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {
namespace {

// Raw is a plain engine connection beside the designer: it makes and removes the test table and
// generator, while the components under test connect to the same database by themselves.
class IBXDesign : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    Fb = test::FirebirdTestParams();
    Raw = AccessEngine("FIREBIRD")->Connect(Fb);
    // Clears what an aborted run may have left, since the create statements below would fail on
    // existing objects. It needs Raw, so the connection comes first.
    Drop();
    test::Exec(Raw.get(), "create table IBXD_CUST (ID integer not null primary key, NAME varchar(20))");
    test::Exec(Raw.get(), "insert into IBXD_CUST values (1, 'Ann')");
    test::Exec(Raw.get(), "insert into IBXD_CUST values (2, 'Bob')");
    test::Exec(Raw.get(), "create sequence IBXD_GEN");
    Host->LoadPackage(DesignPackageName);
    Host->LoadPackage(IBXDesignPackageName);
    Module = Host->NewModule(TDataModule::StaticClass());
  }
  // Drop comes last, because the components of the test read the table through connections of
  // their own.
  void TearDown() override {
    EXPECT_EQ(Host->PendingModalAnswers(), 0u);
    EXPECT_EQ(HeadlessDialogResponder()->PendingAnswers(), 0u);
    DesignHostTest::TearDown();
    Drop();
  }
  // Other tests of this program read the same catalogue: nothing of ours stays.
  void Drop() {
    // Each statement has its own try block, so a table that does not exist cannot keep the
    // sequence from being dropped. Failure is expected here, on a fresh database for instance.
    for (const char* Sql : {"drop table IBXD_CUST", "drop sequence IBXD_GEN"}) try {
        test::Exec(Raw.get(), Sql);
      } catch (const Exception&) {
      }
  }
  template <class T>
  T* New() {
    return static_cast<T*>(Module->CreateComponent(T::StaticClass(), Module->Root(), 0, 0, 0, 0));
  }
  // Each call makes a separate component on the same file, which the sharing test relies on. The
  // login prompt is off because no answer is queued for such a dialog.
  TIBDatabase* NewDatabase() {
    auto* D = New<TIBDatabase>();
    D->SetDatabaseName(Fb.Value("Database"));
    D->Params()->SetText("user_name=" + Fb.Value("User_Name"));
    D->SetLoginPrompt(false);
    return D;
  }
  TIBXDataDriverVx* NewDriver(TIBDatabase* D) {
    auto* Driver = New<TIBXDataDriverVx>();
    Driver->SetDatabase(D);
    return Driver;
  }
  // The InterBase database editor opens on the own database.
  TIBXDesignDataBaseVx* Build(TIBXDataDriverVx* Driver) {
    // The answer is tied to no caption, and the caption is checked inside it instead. Cancelling
    // the editor still leaves a design database, which is what the tests go on to use; a result of
    // another class comes back as null.
    Host->QueueModalAnswer(TModalAnswer()
                               .Do([](TCustomForm* F) { EXPECT_EQ(F->Caption(), "Database Component Editor"); })
                               .Press("Cancel"));
    return dynamic_cast<TIBXDesignDataBaseVx*>(Driver->ForceGetNewDesignDataBase());
  }

  TEngineParams Fb;
  std::unique_ptr<TEngineConnection> Raw;
  TDesignModule* Module = nullptr;
};

TEST_F(IBXDesign, DriversShareOnlyWithTheSameDatabaseComponentAndEveryDesignDatabaseHasTheService) {
  TIBDatabase* App = NewDatabase();
  App->SetSQLDialect(3);
  TIBXDataDriverVx* D1 = NewDriver(App);
  TIBXDesignDataBaseVx* DB = Build(D1);
  ASSERT_NE(DB, nullptr);
  EXPECT_EQ(DB->ApplicationDatabase(), App);
  // The own database is a second component that takes over the settings of App, so file and
  // parameters are compared by value.
  EXPECT_EQ(DB->OwnDatabase()->DatabaseName(), App->DatabaseName());
  EXPECT_EQ(DB->OwnDatabase()->Params()->Text(), App->Params()->Text());
  EXPECT_EQ(DB->GetEngineName(), "IBX");
  EXPECT_EQ(DB->ServerTypeName(), "INTERBASE");
  // No dialog answer is queued for this driver: sharing an existing design database must not open
  // the database editor again.
  EXPECT_EQ(NewDriver(App)->ForceGetNewDesignDataBase(), DB);
  // Another component on the same file is another connection.
  TIBXDataDriverVx* D2 = NewDriver(NewDatabase());
  EXPECT_FALSE(DB->DesignDataBaseConnetionEqual(D2));
  Host->QueueModalAnswer(TModalAnswer::For("Active design connections").Do([](TCustomForm* F) {
    F->SetModalResult(mrCancel);
  }));
  // With no connection to share, the list of active connections is offered, and cancelling it
  // leaves the driver without a design database.
  EXPECT_EQ(D2->ForceGetNewDesignDataBase(), nullptr);
  // Generators are the increment objects.
  DB->SetConnected(true);
  TStrings* Increments = DB->GetIncrementObjectsList();
  ASSERT_NE(Increments, nullptr);
  // Only the presence of the generator is checked, since the catalogue is shared with other tests
  // and may hold more.
  EXPECT_GE(Increments->IndexOf("IBXD_GEN"), 0);
  EXPECT_NE(DB->GetSpecParamsList(), "");
  // A provider's design database has them as well.
  auto* Provider = New<TIBXConnectionProviderVx>();
  Provider->SetDatabase(App);
  TIBXDesignDataBaseVx ForProvider(false, Provider);
  // A design database for a provider makes no copy: it has no own database and works on App
  // itself, which is why App is opened before the generators are read.
  EXPECT_EQ(ForProvider.OwnDatabase(), nullptr);
  EXPECT_EQ(ForProvider.GetDatabase(), App);
  EXPECT_NE(ForProvider.GetCustomDBService(), nullptr);
  EXPECT_EQ(ForProvider.GetSpecParamsList(), DB->GetSpecParamsList());
  App->Open();
  ASSERT_NE(ForProvider.GetIncrementObjectsList(), nullptr);
  EXPECT_GE(ForProvider.GetIncrementObjectsList()->IndexOf("IBXD_GEN"), 0);
  // The provider's verb only while its inline connection is used at design time.
  std::unique_ptr<TComponentEditor> Editor = Host->Registries().GetComponentEditor(Provider, Module);
  EXPECT_EQ(Editor->GetVerbCount(), 0);
  // The same editor object is asked again after the switch, so the verb count has to be worked out
  // at each call and not once at creation.
  Provider->InlineConnection()->SetUseAtDesignTime(true);
  ASSERT_EQ(Editor->GetVerbCount(), 1);
  EXPECT_EQ(Editor->GetVerb(0), "Design-time Database Editor ...");
  Host->QueueModalAnswer(TModalAnswer()
                             .Do([](TCustomForm* F) { EXPECT_EQ(F->Caption(), "Database Component Editor"); })
                             .Press("Cancel"));
  Editor->ExecuteVerb(0);
  // Released before the unload that follows, because the editor comes from a registration of that
  // very package.
  Editor.reset();
  // A driver without a database gets an empty one of its own.
  Host->UnloadPackage(IBXDesignPackageName);
  EXPECT_TRUE(Host->Registries().PackageComponents(IBXDesignPackageName).empty());
  EXPECT_EQ(IBXConnectionProviderDesignService(), nullptr);
  // Unloading takes the design database away from the driver as well, so DB must not be used from
  // here on.
  EXPECT_EQ(D1->GetDesignDataBase(), nullptr);
  EXPECT_FALSE(GetDesignDataBuilderProcVx(TIBXDataDriverVx::StaticClass()));
  Host->LoadPackage(IBXDesignPackageName);
  // Works only because the package was loaded again, which brings back the builder for this driver
  // class.
  TIBXDesignDataBaseVx* Empty = Build(NewDriver(nullptr));
  ASSERT_NE(Empty, nullptr);
  EXPECT_EQ(Empty->OwnDatabase()->DatabaseName(), "");
  EXPECT_EQ(Empty->ApplicationDatabase(), nullptr);
}

TEST_F(IBXDesign, TheEditWindowRunsTreesAndBuildsUpdatesOnTheDesignDatabase) {
  TIBXDataDriverVx* D = NewDriver(NewDatabase());
  TIBXDesignDataBaseVx* DB = Build(D);
  ASSERT_NE(DB, nullptr);
  D->SelectSQL()->SetText("select * from IBXD_CUST");
  // Connected, the window shows the tree as it opens.
  DB->SetConnected(true);
  // Two answers are queued before the window opens. This one serves the edit window, and the next
  // serves the dialog that "Build updates" opens from within it, so "Ok" is pressed only after the
  // nested dialog has closed.
  Host->QueueModalAnswer(
      TModalAnswer()
          .Press("&Execute")
          .Do([&](TCustomForm* F) {
            auto* W = dynamic_cast<TSQLDataEditWin*>(F);
            ASSERT_NE(W, nullptr);
            // Two records, the rows inserted in SetUp, prove that Execute ran on the design
            // database.
            EXPECT_EQ(W->ResultTable()->RecordCount(), 2);
            TDataSet* Tree = W->TreeGrid()->DataSource()->DataSet();
            ASSERT_NE(Tree, nullptr);
            std::vector<String> Roots;
            for (Tree->First(); !Tree->Eof(); Tree->Next()) Roots.push_back(Tree->FieldByName("Name")->AsString());
            EXPECT_EQ(Roots.front(), "Tables");
          })
          .Press("Build updates")
          .Press("Ok"));
  Host->QueueModalAnswer(TModalAnswer()
                             .Press("Get &Table Fields")
                             .Do([](TCustomForm* F) {
                               auto* Keys = dynamic_cast<TListBox*>(F->FindComponent("KeyFieldList"));
                               // ID is the table's primary key; choosing it as the key field gives
                               // the generated commands something to find a record by.
                               if (Keys) Keys->SetItemIndex(Keys->Items()->IndexOf("ID"));
                             })
                             .Press("&Generate update commands")
                             .Press("&OK"));
  // Returns the result of the outer window, after both queued answers have been used.
  EXPECT_EQ(EditSQLDataDriverVx(D, nullptr), mrOk);
  EXPECT_EQ(D->DeleteSQL()->Strings(0), "delete from IBXD_CUST");
  EXPECT_NE(D->InsertSQL()->Text().find("insert into IBXD_CUST"), String::npos);
  // The tree's Tables level lists the test table.
  TInterbaseDBService Service(DB);
  // The root nodes must exist before Child can look one up under SQLRoot.
  Service.CreateRootNodes();
  TSQLTreeNode* Tables = dbservices_test::Child(Service.SQLRoot(), "Tables");
  ASSERT_NE(Tables, nullptr);
  const std::vector<String> Names = dbservices_test::Names(*Service.CreateNodes(Tables));
  // Searched for and not compared as a whole list, as other tests may have tables in the same
  // database.
  EXPECT_NE(std::find(Names.begin(), Names.end(), "IBXD_CUST"), Names.end());
}

}  // namespace
}  // namespace vx
