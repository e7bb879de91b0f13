// The "Edit SQLDataDriver" window opened on a designed SQL driver over the
// SQLite test database and answered through the host: the field-type
// names, the parameter table and its cell writers, Execute filling the
// result grid, OK and Cancel, "Load list", the unconnected database, the
// object tree with a node dropped on the memo, a design database freed
// while the window is open, and the layout kept in the settings store.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "dbgrid/DBGridColumnsVx.h"
#include "dbgrid/DBGridVx.h"
#include "design/DBServicesVx.h"
#include "design/DesignConnListVx.h"
#include "design/DesignerHost.h"
#include "design/SQLDataEditWinVx.h"
#include "design/tests/DesignSQLiteEngine.h"
#include "design/tests/DesignTestSupport.h"
#include "memtable/DataDriverVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {
namespace {

using namespace sqlitetest;

TEST(SQLDataEditTypes, NamesCountLetterCaseAndRoundTrip) {
  TStringList Names;
  GetDataTypeNames(&Names);
  ASSERT_EQ(Names.Count(), 52);
  for (Integer I = 0; I < Names.Count(); ++I) {
    EXPECT_EQ(GetDataTypeByName(Names.Strings(I)), static_cast<TFieldType>(I)) << Names.Strings(I);
    EXPECT_EQ(GetDataTypeName(static_cast<TFieldType>(I)), Names.Strings(I));
  }
  for (const char* Other : {"ftinteger", "FTINTEGER", " ftInteger", "Integer", ""})
    EXPECT_EQ(GetDataTypeByName(Other), ftUnknown) << Other;
  EXPECT_EQ(FieldTypeToVarType(ftInteger), varInteger);
  EXPECT_EQ(FieldTypeToVarType(ftDateTime), varDate);
}

TEST(SQLDataEditParams, TheTableDecidesWhichParametersStayAndTheirTypesAndValues) {
  auto Table = CreateParamsTable(nullptr);
  const std::tuple<const char*, const char*, Variant> Rows[] = {
      {"A", "ftInteger", Variant(5)}, {"c", "ftString", Variant("x")}, {"b", "ftFloat", Variant(1.5)}};
  for (const auto& [Name, Type, Value] : Rows) {
    Table->Append();
    Table->FieldByName("ParName")->SetAsString(Name);
    Table->FieldByName("ParType")->SetAsString(Type);
    Table->FieldByName("ParVarValue")->SetAsVariant(Value);
    Table->Post();
  }
  TParams Params(nullptr);
  Params.CreateParam(ftString, "A", ptInput)->SetValue(Variant("old"));
  Params.CreateParam(ftString, "B", ptInput);
  Params.CreateParam(ftString, "Gone", ptInput);
  AssignTableParToParams(Table.get(), &Params);
  // "B" and "Gone" name no row exactly; "b" and "c" are made for their rows.
  ASSERT_EQ(Params.Count(), 3);
  EXPECT_EQ(Params.Items(0)->Name(), "A");
  EXPECT_EQ(Params.Items(0)->DataType(), ftInteger);
  EXPECT_EQ(Params.Items(0)->Value().AsInteger(), 5);
  EXPECT_EQ(Params.Items(1)->Name(), "c");
  EXPECT_EQ(Params.Items(1)->Value().AsString(), "x");
  EXPECT_EQ(Params.Items(2)->Name(), "b");
  EXPECT_EQ(Params.Items(2)->DataType(), ftFloat);
}

// A design database over the SQLite file with a spec-parameter list.
class TListingDataBase : public TSQLiteDesignDataBase {
 public:
  using TSQLiteDesignDataBase::TSQLiteDesignDataBase;
  String GetSpecParamsList() override { return "GENERATOR=G1\r\n"; }
};

// A design database that never connects.
class TDeadDataBase : public TDesignDataBaseVx {
 public:
  TDeadDataBase() : TDesignDataBaseVx(false, nullptr) {}
};

class SQLDataEditWin : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    std::filesystem::remove_all(StoreDir);
    std::filesystem::create_directories(StoreDir);
    SetRegistryStoreDirectory(StoreDir.string());
    Host->LoadPackage(DesignPackageName);
    Module = Host->NewModule(TDataModule::StaticClass());
    Driver = static_cast<TSQLDataDriverVx*>(
        Module->CreateComponent(TSQLDataDriverVx::StaticClass(), Module->Root(), 0, 0, 0, 0));
    DataBase = std::make_unique<TListingDataBase>(false, MakeTestDataBaseFile());
    Driver->SetDesignDataBase(DataBase.get());
    SetLines(Driver->SelectSQL(), "select ID, NAME from CUSTOMERS order by ID");
  }
  void TearDown() override {
    EXPECT_EQ(Host->PendingModalAnswers(), 0u);
    EXPECT_EQ(HeadlessDialogResponder()->PendingAnswers(), 0u);
    DesignHostTest::TearDown();
    SetRegistryStoreDirectory("");
    std::filesystem::remove_all(StoreDir);
  }
  static void SetLines(TStrings* Lines, const String& Text) { Lines->SetText(Text); }
  static TSQLDataEditWin* Win(TCustomForm* F) {
    auto* W = dynamic_cast<TSQLDataEditWin*>(F);
    EXPECT_NE(W, nullptr);
    return W;
  }
  String LayoutKey() const { return Host->BaseRegKey() + "\\" + VexorRegKey + "\\" + SQLDataEditWinRegKey; }

  // One store per test: CTest runs the tests side by side.
  const std::filesystem::path StoreDir =
      std::filesystem::temp_directory_path() /
      (String("vx_sqldataeditwin_store-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
       std::to_string(::getpid()));
  TDesignModule* Module = nullptr;
  TSQLDataDriverVx* Driver = nullptr;
  std::unique_ptr<TSQLiteDesignDataBase> DataBase;
};

TEST_F(SQLDataEditWin, ExecuteFillsTheResultGridAndCancelLeavesTheDriverButSavesTheLayout) {
  const Integer Modified = Module->ModifiedCount();
  String Caption;
  Host->QueueModalAnswer(TModalAnswer()
                             .Do([&](TCustomForm* F) {
                               Caption = F->Caption();
                               EXPECT_EQ(Win(F)->SQLMemo()->Lines()->Strings(0),
                                         "select ID, NAME from CUSTOMERS order by ID");
                               F->SetWidth(720);
                             })
                             .Press("&Execute")
                             .Do([&](TCustomForm* F) {
                               TMemTableVx* Result = Win(F)->ResultTable();
                               ASSERT_TRUE(Result->Active());
                               EXPECT_EQ(Result->RecordCount(), 3);
                               EXPECT_EQ(Result->FieldByName("NAME")->AsString(), "Ann");
                               EXPECT_EQ(Win(F)->ResultGrid()->Columns()->Count(), 2);
                               Win(F)->SQLMemo()->SetText("select * from ORDERS");
                               Win(F)->SpecParamsMemo()->SetText("GENERATOR=G9");
                             })
                             .Press("Cancel"));
  EXPECT_EQ(EditSQLDataDriverVx(Driver, nullptr), mrCancel);
  EXPECT_EQ(Caption, "Edit - SQLDataDriverVx1 (TSQLDataDriverVx)");
  EXPECT_EQ(Driver->SelectSQL()->Strings(0), "select ID, NAME from CUSTOMERS order by ID");
  EXPECT_EQ(Driver->SpecParams()->Count(), 0);
  EXPECT_EQ(Module->ModifiedCount(), Modified);
  TRegistry Reg;
  ASSERT_TRUE(Reg.OpenKey(LayoutKey(), false));
  EXPECT_EQ(Reg.ReadInteger("WinWidth"), 720);
  for (const char* Name : {"TopWinPos", "LeftWinPos", "WinHeight", "GridPanel.Height", "gridTreeDetail.Height"})
    EXPECT_TRUE(Reg.ValueExists(Name)) << Name;
  Reg.CloseKey();
  // The next window opens with the layout kept.
  Host->QueueModalAnswer(TModalAnswer().Do([](TCustomForm* F) { EXPECT_EQ(F->Width(), 720); }).Press("Cancel"));
  EditSQLDataDriverVx(Driver, nullptr);
}

TEST_F(SQLDataEditWin, OkCopiesTheEditsBackAndTellsTheDesigner) {
  const Integer Modified = Module->ModifiedCount();
  Host->QueueModalAnswer(TModalAnswer()
                             .Do([&](TCustomForm* F) {
                               Win(F)->SQLMemo()->SetText("select * from ORDERS");
                               Win(F)->SpecParamsMemo()->SetText("GENERATOR=G9");
                               Win(F)->MacrosMemo()->SetText("%Where%=1=1");
                             })
                             .Press("Ok"));
  EXPECT_EQ(EditSQLDataDriverVx(Driver, nullptr), mrOk);
  EXPECT_EQ(Driver->SelectSQL()->Strings(0), "select * from ORDERS");
  EXPECT_EQ(Driver->SpecParams()->Strings(0), "GENERATOR=G9");
  EXPECT_EQ(Driver->MacroVars()->Macros()->GetVarValue("%Where%"), "1=1");
  EXPECT_EQ(Module->ModifiedCount(), Modified + 1);
}

TEST_F(SQLDataEditWin, ParameterCellsConvertTheirTextsAndABadValueStaysInEdit) {
  SetLines(Driver->SelectSQL(), "select * from CUSTOMERS where ID = :P1");
  Host->QueueModalAnswer(
      TModalAnswer()
          .Do([&](TCustomForm* F) {
            TMemTableVx* Params = Win(F)->ParamsTable();
            ASSERT_EQ(Params->RecordCount(), 1);
            EXPECT_EQ(Params->FieldByName("ParName")->AsString(), "P1");
            TDBGridColumnsVx* Cols = Win(F)->ParamsGrid()->Columns();
            ASSERT_EQ(Cols->Count(), 3);
            // What the grid does when a cell's text is written.
            auto Write = [&](Integer Col, const String& Text) { Cols->Items(Col)->UpdateDataValues(Text, Variant(), true); };
            Write(1, "ftInteger");
            EXPECT_EQ(Params->State(), dsBrowse);
            EXPECT_EQ(Params->FieldByName("ParType")->AsString(), "ftInteger");
            Write(2, "2");
            EXPECT_EQ(Params->State(), dsBrowse);
            EXPECT_EQ(VarType(Params->FieldByName("ParVarValue")->AsVariant()), varInteger);
            EXPECT_EQ(Params->FieldByName("ParVarValue")->AsInteger(), 2);
            EXPECT_THROW(Write(2, "2x"), EVariantTypeCastError);
            EXPECT_EQ(Params->State(), dsEdit);
            EXPECT_EQ(Params->FieldByName("ParVarValue")->AsInteger(), 2);
            Params->Cancel();
            Write(2, "");
            EXPECT_EQ(Params->State(), dsBrowse);
            EXPECT_TRUE(Params->FieldByName("ParVarValue")->IsNull());
            EXPECT_EQ(Params->FieldByName("ParValue")->AsString(), "");
            Write(2, "2");
          })
          // The value goes to the server as a bound parameter.
          .Press("&Execute")
          .Do([&](TCustomForm* F) {
            TMemTableVx* Result = Win(F)->ResultTable();
            ASSERT_TRUE(Result->Active());
            EXPECT_EQ(Result->RecordCount(), 1);
            EXPECT_EQ(Result->FieldByName("NAME")->AsString(), "Bob");
          })
          .Press("Cancel"));
  EditSQLDataDriverVx(Driver, nullptr);
}

TEST_F(SQLDataEditWin, LoadListAddsALineBreakBeforeTheList) {
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbNo));
  String Text;
  Host->QueueModalAnswer(TModalAnswer()
                             .Do([&](TCustomForm* F) { Win(F)->SpecParamsMemo()->SetText("A=1"); })
                             .Press("Load list")
                             .Do([&](TCustomForm* F) { Text = Win(F)->SpecParamsMemo()->Text(); })
                             .Press("Cancel"));
  EditSQLDataDriverVx(Driver, nullptr);
  EXPECT_EQ(Text, "A=1\r\nGENERATOR=G1\r\n");
  const auto& Q = HeadlessDialogResponder()->Questions();
  ASSERT_EQ(Q.size(), 1u);
  EXPECT_EQ(Q[0].Text, "SpecString have data. Do you want to clear exisiting data before filling?");
  EXPECT_EQ(Q[0].DlgType, mtWarning);
}

TEST_F(SQLDataEditWin, ADatabaseThatDoesNotConnectIsReportedAndNothingRuns) {
  TDeadDataBase Dead;
  Driver->SetDesignDataBase(&Dead);
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
  Host->QueueModalAnswer(TModalAnswer()
                             .Press("&Execute")
                             .Do([](TCustomForm* F) { EXPECT_FALSE(Win(F)->ResultTable()->Active()); })
                             .Press("Cancel"));
  EditSQLDataDriverVx(Driver, nullptr);
  const auto& Q = HeadlessDialogResponder()->Questions();
  ASSERT_EQ(Q.size(), 1u);
  EXPECT_EQ(Q[0].Text, "Database is not connected.");
  Driver->SetDesignDataBase(nullptr);
}

TEST_F(SQLDataEditWin, TheObjectTreeListsTheTablesAndANodeDropsItsTextOnTheMemo) {
  DataBase->SetConnected(true);
  Host->QueueModalAnswer(
      TModalAnswer()
          .Do([&](TCustomForm* F) {
            TDataSet* Tree = Win(F)->TreeGrid()->DataSource()->DataSet();
            ASSERT_NE(Tree, nullptr);
            std::vector<String> Names;
            for (Tree->First(); !Tree->Eof(); Tree->Next()) Names.push_back(Tree->FieldByName("Name")->AsString());
            EXPECT_EQ(Names, (std::vector<String>{"CUSTOMERS", "ORDERS"}));
            Tree->First();
            // A node without a drop handler cannot be dropped.
            EXPECT_FALSE(Win(F)->DropTreeNodeOnMemo(4, 4));
            auto* Node = dynamic_cast<TSQLTreeNode*>(static_cast<TRefObjectField*>(Tree->FieldByName("RefData"))->Value());
            ASSERT_NE(Node, nullptr);
            Node->OnDragDrop = [](TObject* Sender, TObject* Source, Integer, Integer) {
              auto* Memo = dynamic_cast<TMemo*>(Sender);
              auto* Drag = dynamic_cast<TSQLTreeDragObjectEx*>(Source);
              if (Memo && Drag) Memo->Lines()->Add(Drag->SQLTreeNode->Name());
            };
            Win(F)->SQLMemo()->Clear();
            EXPECT_TRUE(Win(F)->DropTreeNodeOnMemo(4, 4));
            EXPECT_EQ(Win(F)->SQLMemo()->Lines()->Strings(0), "CUSTOMERS");
            // A node with a children table: the detail grid shows it with the
            // columns of the node's template.
            TCustomDBService Service(nullptr);
            auto* Template = new TSQLTreeNodeTemplate(&Service, "Columns");
            Template->SetColumnAttributesStr("COLUMN_NAME,Column,90,COLUMN_TYPE,Type,60");
            auto Children = std::make_unique<TMemTableVx>(nullptr);
            for (const char* Name : {"COLUMN_NAME", "COLUMN_TYPE", "NOTE"}) Children->FieldDefs()->Add(Name, ftString, 30);
            Children->CreateDataSet();
            Children->AppendRecord({"ID", "INTEGER", "key"});
            Node->SetTable(Children.get());
            Node->SetNodesTemplate(Template);
            Node->SetNodesLoaded(true);
            Tree->Last();
            Tree->First();
            TDBGridVx* Detail = Win(F)->TreeDetailGrid();
            ASSERT_EQ(Detail->DataSource()->DataSet(), Children.get());
            ASSERT_EQ(Detail->Columns()->Count(), 2);
            auto* First = static_cast<TColumnVx*>(Detail->Columns()->Items(0));
            EXPECT_EQ(First->FieldName(), "COLUMN_NAME");
            EXPECT_EQ(First->Title()->Caption(), "Column");
            EXPECT_EQ(First->GetWidth(), 90);
            Win(F)->TreeDetailGrid()->DataSource()->SetDataSet(nullptr);
            Node->SetTable(nullptr);
            Node->SetNodesTemplate(nullptr);
          })
          .Press("Cancel"));
  EditSQLDataDriverVx(Driver, nullptr);
}

// A driver that counts how often its design database is set.
class TCountingDriver : public TSQLDataDriverVx {
  VX_CLASS(TCountingDriver, TSQLDataDriverVx)
 public:
  using TSQLDataDriverVx::TSQLDataDriverVx;
  void SetDesignDataBase(TComponent* Value) override {
    ++Sets;
    TSQLDataDriverVx::SetDesignDataBase(Value);
  }
  Integer Sets = 0;
};
VX_IMPLEMENT_CLASS(TCountingDriver)

TEST_F(SQLDataEditWin, ChoosingTheConnectionTheDriverUsesChangesNothingAndAnotherOneIsTaken) {
  sqlitetest::DefineSQLiteTestPackage();
  Host->LoadPackage(SQLiteTestPackageName);
  auto* Own = static_cast<TSQLiteDesignDataBase*>(
      SQLiteTestEngine()->CreateDesignDataBase(nullptr, nullptr, MakeTestDataBaseFile()));
  auto* Other = static_cast<TSQLiteDesignDataBase*>(
      SQLiteTestEngine()->CreateDesignDataBase(nullptr, nullptr, MakeTestDataBaseFile()));
  auto* Counting = new TCountingDriver(Module->Root());
  Counting->SetDesignDataBase(Own);
  SetLines(Counting->SelectSQL(), "select * from ORDERS");
  const Integer Sets = Counting->Sets;
  // The connection list, answered by choosing the row of a database.
  auto Choose = [](TDesignDataBaseVx* DDB) {
    return TModalAnswer().Do([DDB](TCustomForm* F) {
      auto* List = dynamic_cast<TfDesignConnectionListVx*>(F);
      ASSERT_NE(List, nullptr);
      TMemTableVx* Rows = List->Table();
      for (Rows->First(); !Rows->Eof(); Rows->Next())
        if (Rows->FieldByName("ConnectionName")->AsString() == DDB->DesignConnectionName()) break;
      List->SelectClick(nullptr);
    });
  };
  Own->SetDesignConnectionName("own");
  Other->SetDesignConnectionName("other");
  TDesignDataBaseVx* Shown = nullptr;
  Host->QueueModalAnswer(TModalAnswer()
                             .Do([&](TCustomForm* F) {
                               EXPECT_TRUE(Win(F)->DBNameEdit()->Text().find(Own->FileName()) != String::npos);
                               Win(F)->SelectConnectionClick();
                               EXPECT_EQ(Counting->Sets, Sets);
                               Win(F)->SelectConnectionClick();
                               Shown = Win(F)->DesignDataBase();
                             })
                             .Press("&Execute")
                             .Do([&](TCustomForm* F) { EXPECT_EQ(Win(F)->ResultTable()->RecordCount(), 2); })
                             .Press("Cancel"));
  Host->QueueModalAnswer(Choose(Own));
  Host->QueueModalAnswer(Choose(Other));
  EditSQLDataDriverVx(Counting, nullptr);
  EXPECT_EQ(Shown, Other);
  // The database box acts on the real driver at once.
  EXPECT_EQ(Counting->GetDesignDataBase(), Other);
  Host->UnloadPackage(SQLiteTestPackageName);
  EXPECT_EQ(Counting->GetDesignDataBase(), nullptr);
}

TEST_F(SQLDataEditWin, ADesignDatabaseFreedWhileTheWindowIsOpenIsForgotten) {
  Host->QueueModalAnswer(TModalAnswer()
                             .Do([&](TCustomForm* F) {
                               EXPECT_EQ(Win(F)->DesignDataBase(), DataBase.get());
                               EXPECT_FALSE(Win(F)->DBNameEdit()->Text().empty());
                               DataBase.reset();
                               EXPECT_EQ(Win(F)->DesignDataBase(), nullptr);
                               EXPECT_EQ(Driver->GetDesignDataBase(), nullptr);
                               EXPECT_EQ(Win(F)->DBNameEdit()->Text(), "");
                             })
                             // Executing now asks for a database: the engine dialog, cancelled.
                             .Press("&Execute")
                             .Press("Cancel"));
  Host->QueueModalAnswer(TModalAnswer().Press("Cancel"));
  EXPECT_EQ(EditSQLDataDriverVx(Driver, nullptr), mrCancel);
}

}  // namespace
}  // namespace vx
