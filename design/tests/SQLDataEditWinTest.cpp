// The "Edit SQLDataDriver" window opened on a designed SQL driver over the
// SQLite test database and answered through the host: the field-type
// names, the parameter table and its cell writers, Execute filling the
// result grid, OK and Cancel, "Load list", the unconnected database, the
// object tree with a node dropped on the memo, a design database freed
// while the window is open, and the layout kept in the settings store.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dbgrid/DBGridColumnsVx.h"
#include "dbgrid/DBGridVx.h"
#include "design/DBServicesVx.h"
#include "design/DesignConnListVx.h"
#include "design/DesignerHost.h"
#include "design/SQLDataEditWinVx.h"
#include "design/UpdateSQLEditVx.h"
#include "design/tests/DesignSQLiteEngine.h"
#include "design/tests/DesignTestSupport.h"
#include "memtable/DataDriverVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {
namespace {

using namespace sqlitetest;

// The list is ordered by the enumerators' ordinals, so an index into it doubles as a TFieldType. A
// type added to the enumeration needs its name at the same position, or each name after it
// converts to the wrong type; the count of 52 is asserted first so that the loop covers the whole
// range.
TEST(SQLDataEditTypes, NamesCountLetterCaseAndRoundTrip) {
  TStringList Names;
  GetDataTypeNames(&Names);
  ASSERT_EQ(Names.Count(), 52);
  for (Integer I = 0; I < Names.Count(); ++I) {
    EXPECT_EQ(GetDataTypeByName(Names.Strings(I)), static_cast<TFieldType>(I)) << Names.Strings(I);
    EXPECT_EQ(GetDataTypeName(static_cast<TFieldType>(I)), Names.Strings(I));
  }
  // Lookup by name is exact: another letter case, a leading space or a missing prefix gives
  // ftUnknown and raises no error.
  for (const char* Other : {"ftinteger", "FTINTEGER", " ftInteger", "Integer", ""})
    EXPECT_EQ(GetDataTypeByName(Other), ftUnknown) << Other;
  EXPECT_EQ(FieldTypeToVarType(ftInteger), varInteger);
  EXPECT_EQ(FieldTypeToVarType(ftDateTime), varDate);
}

// The table has the last word over the parameter list: a parameter whose name matches a row takes
// that row's type and value, one without a row is removed, and a row without a parameter gets a
// new one.
TEST(SQLDataEditParams, TheTableDecidesWhichParametersStayAndTheirTypesAndValues) {
  auto Table = CreateParamsTable(nullptr);
  // The names are chosen for their letter case: "A" matches a parameter exactly, "b" differs from
  // the existing "B" by case alone, and "c" has no counterpart.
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
  // This parameter starts as a string holding "old", so finding ftInteger and 5 afterwards proves
  // that both type and value were overwritten and not just the name kept.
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

// A design database over the SQLite file that answers a list of
// server-specific parameter keys (SpecParams).
class TListingDataBase : public TSQLiteDesignDataBase {
 public:
  using TSQLiteDesignDataBase::TSQLiteDesignDataBase;
  // The trailing line break is part of the answer. The "Load list" test expects the text to arrive
  // unchanged behind what the memo already held.
  String GetSpecParamsList() override { return "GENERATOR=G1\r\n"; }
};

// A design database that builds update commands with the update-SQL
// dialog and can build query plans.
class TBuildingDataBase : public TSQLiteDesignDataBase {
 public:
  using TSQLiteDesignDataBase::TSQLiteDesignDataBase;
  // The update dialog is a second modal form opened from within the edit window, so a test that
  // presses "Build updates" has to queue an answer for it as well. The dialog's result is passed
  // straight back to the window.
  bool BuildUpdates(TCustomSQLDataDriverVx* DataDriver) override { return EditDataDriverUpdateSQL(DataDriver); }
  bool CanBuildQueryPlan() override { return true; }
  // The plan goes into the same table that shows the rows of Execute. The table is therefore
  // closed and cut off from its data driver, and its old field definitions are dropped, before the
  // single "Step" column is created; otherwise the fields of the last query would mix with it.
  void BuildQueryPlan(TMemTableVx* PlanTable, TCustomSQLCommandVx* Command) override {
    PlanTable->Close();
    PlanTable->SetDataDriver(nullptr);
    PlanTable->FieldDefs()->Clear();
    PlanTable->FieldDefs()->Add("Step", ftString, 100);
    PlanTable->CreateDataSet();
    // Trim removes the line break that the text of a string list ends with, so the command "select
    // * from CUSTOMERS" becomes exactly "SCAN select * from CUSTOMERS".
    PlanTable->AppendRecord({"SCAN " + Trim(Command->CommandText()->Text())});
  }
};

// A design database that never connects.
class TDeadDataBase : public TDesignDataBaseVx {
 public:
  TDeadDataBase() : TDesignDataBaseVx(false, nullptr) {}
};

// Gives each test a data module with one SQL driver, a SQLite design database with its own select,
// and a private settings store. The tests queue their answers first and then call
// EditSQLDataDriverVx, which runs the queued steps while its window is open and returns once a
// button closes it.
class SQLDataEditWin : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    // A process that ended early can leave its folder behind, and process ids are reused, so old
    // contents are removed before the folder is made. The store is redirected before the package
    // loads and before a window opens, which keeps layouts from an ordinary store out of the
    // tests.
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
  // Both queues must be empty at the end. An answer left over means that a window or message the
  // test counted on did not appear, which the test body itself might not notice. The counts are
  // read before the base class tears the host down.
  void TearDown() override {
    EXPECT_EQ(Host->PendingModalAnswers(), 0u);
    EXPECT_EQ(HeadlessDialogResponder()->PendingAnswers(), 0u);
    DesignHostTest::TearDown();
    // The store setting is changed before the folder is deleted, so it does not go on naming a
    // folder that is gone.
    SetRegistryStoreDirectory("");
    std::filesystem::remove_all(StoreDir);
  }
  static void SetLines(TStrings* Lines, const String& Text) { Lines->SetText(Text); }
  // A form of another class records a failure and yields null. EXPECT is used because the ASSERT
  // macros return without a value and so cannot stand in a function that returns a pointer.
  static TSQLDataEditWin* Win(TCustomForm* F) {
    auto* W = dynamic_cast<TSQLDataEditWin*>(F);
    EXPECT_NE(W, nullptr);
    return W;
  }
  // This must be the same path the window uses for its layout. Tests read the saved values from
  // it, and one writes values there before the window opens.
  String LayoutKey() const { return Host->BaseRegKey() + "\\" + VexorRegKey + "\\" + SQLDataEditWinRegKey; }

  // One store per test process: ctest runs the cases side by side.
  const std::filesystem::path StoreDir =
      std::filesystem::temp_directory_path() / ("vx_sqldataeditwin_store_" + std::to_string(getpid()));
  // Module and Driver are borrowed pointers that the fixture does not free. DataBase is owned
  // here, and as a fixture member it outlives TearDown unless a test resets it earlier, even from
  // inside an open window.
  TDesignModule* Module = nullptr;
  TSQLDataDriverVx* Driver = nullptr;
  std::unique_ptr<TSQLiteDesignDataBase> DataBase;
};

TEST_F(SQLDataEditWin, ExecuteFillsTheResultGridAndCancelLeavesTheDriverButSavesTheLayout) {
  // The count is taken before the window opens, so the later comparison shows that a cancelled
  // edit does not mark the module as modified.
  const Integer Modified = Module->ModifiedCount();
  String Caption;
  // The steps run in the order they are chained, each Do receiving the open form and each Press
  // clicking the button with that caption. They must be queued before the call, because
  // EditSQLDataDriverVx does not return until the window has closed.
  Host->QueueModalAnswer(TModalAnswer()
                             .Do([&](TCustomForm* F) {
                               Caption = F->Caption();
                               EXPECT_EQ(Win(F)->SQLMemo()->Lines()->Strings(0),
                                         "select ID, NAME from CUSTOMERS order by ID");
                               // This width is looked for in the settings store after Cancel, and
                               // then on the next window, so it has to differ from the width the
                               // window opens with.
                               F->SetWidth(720);
                             })
                             .Press("&Execute")
                             .Do([&](TCustomForm* F) {
                               TMemTableVx* Result = Win(F)->ResultTable();
                               ASSERT_TRUE(Result->Active());
                               EXPECT_EQ(Result->RecordCount(), 3);
                               EXPECT_EQ(Result->FieldByName("NAME")->AsString(), "Ann");
                               EXPECT_EQ(Win(F)->ResultGrid()->Columns()->Count(), 2);
                               // These edits touch the select, the server-specific parameters and
                               // one command frame, after a successful Execute. None of them may
                               // reach Driver, since the window works on a design copy that Cancel
                               // throws away.
                               Win(F)->SQLMemo()->SetText("select * from ORDERS");
                               Win(F)->SpecParamsMemo()->SetText("GENERATOR=G9");
                               // The frame index picks the command: in these tests 0 shows the
                               // insert, 1 the update and 3 the command for reading one record
                               // again. Reordering the frames would break the checks on UpdateSQL
                               // and GetrecSQL.
                               Win(F)->Frame(1)->RichEdit1()->SetText("update ORDERS set AMOUNT = 0");
                             })
                             .Press("Cancel"));
  EXPECT_EQ(EditSQLDataDriverVx(Driver, nullptr), mrCancel);
  EXPECT_EQ(Caption, "Edit - SQLDataDriverVx1 (TSQLDataDriverVx)");
  EXPECT_EQ(Driver->SelectSQL()->Strings(0), "select ID, NAME from CUSTOMERS order by ID");
  EXPECT_EQ(Driver->SpecParams()->Count(), 0);
  EXPECT_EQ(Driver->UpdateSQL()->Count(), 0);
  EXPECT_EQ(Module->ModifiedCount(), Modified);
  TRegistry Reg;
  // Passing false opens the key without creating it, so success here shows that the window itself
  // wrote the key when it was cancelled.
  ASSERT_TRUE(Reg.OpenKey(LayoutKey(), false));
  EXPECT_EQ(Reg.ReadInteger("WinWidth"), 720);
  for (const char* Name : {"TopWinPos", "LeftWinPos", "WinHeight", "GridPanel.Height", "gridTreeDetail.Height"})
    EXPECT_TRUE(Reg.ValueExists(Name)) << Name;
  Reg.CloseKey();
  // The next window opens with the layout kept.
  Host->QueueModalAnswer(TModalAnswer().Do([](TCustomForm* F) { EXPECT_EQ(F->Width(), 720); }).Press("Cancel"));
  EditSQLDataDriverVx(Driver, nullptr);
}

TEST_F(SQLDataEditWin, LeavingTheMemoMarksItsCaretAndEnteringItRepaints) {
  SetLines(Driver->SelectSQL(), "select *\r\nfrom CUSTOMERS");
  Host->QueueModalAnswer(
      TModalAnswer()
          .Do([&](TCustomForm* F) {
            TMemo* Memo = Win(F)->SQLMemo();
            // The memo has to be on the active page before it can take the focus.
            Win(F)->PageControl()->SetActivePageIndex(0);
            Memo->SetFocus();
            // Caret positions count from zero, column first: (4, 1) is the second line, behind the
            // four letters of "from".
            Memo->SetCaretPos(TPoint(4, 1));
            Application()->ProcessMessages();
            // Under the caret of line 1, after "from": one character height per line.
            TControlCanvas Measure;
            Measure.SetControl(Memo);
            Measure.Font()->Assign(Memo->Font());
            // The bottom of line index 1 lies two text heights down, and the probe is two pixels
            // lower. With a text height of 13 the point is at y = 28, and x is the width of "from"
            // in the memo's own font.
            const TPoint At(Measure.TextWidth("from"), 2 * Measure.TextHeight("0") + 2);
            const TPoint OnScreen = Memo->ClientToScreen(At);
            // The colour is sampled while the memo has the focus and shows no mark. The last check
            // can then compare with the real background and need not assume its colour.
            const UInt32 Before = HeadlessBackend()->ScreenPixel(OnScreen.X, OnScreen.Y);
            // Moving the focus to another control is what makes the memo draw its mark. Messages
            // are processed before each pixel is read, because painting happens only when the
            // queue is worked off.
            Win(F)->ParamsGrid()->SetFocus();
            Application()->ProcessMessages();
            EXPECT_EQ(HeadlessBackend()->ScreenPixel(OnScreen.X, OnScreen.Y), 0xFF0000u);
            // It stays through a repaint of the memo.
            Memo->Invalidate();
            Application()->ProcessMessages();
            EXPECT_EQ(HeadlessBackend()->ScreenPixel(OnScreen.X, OnScreen.Y), 0xFF0000u);
            Memo->SetFocus();
            Application()->ProcessMessages();
            EXPECT_EQ(HeadlessBackend()->ScreenPixel(OnScreen.X, OnScreen.Y), Before);
          })
          .Press("Cancel"));
  EditSQLDataDriverVx(Driver, nullptr);
}

TEST_F(SQLDataEditWin, ADamagedSettingsStoreCostsTheLayoutAndNothingElse) {
  {
    // The file carries the name of the root key's store, so the registry code meets it when the
    // window looks up its layout. The enclosing block closes the stream, which puts the bytes on
    // disk before the window opens.
    std::ofstream Damaged(StoreDir / "HKEY_CURRENT_USER.reg", std::ios::binary);
    Damaged << "\x01\x02 not a store [[[";
  }
  Host->QueueModalAnswer(TModalAnswer()
                             .Do([](TCustomForm* F) { Win(F)->SQLMemo()->SetText("select * from ORDERS"); })
                             .Press("Ok"));
  // The damaged store must not get in the way of OK: the edited select still arrives in the
  // driver.
  EXPECT_EQ(EditSQLDataDriverVx(Driver, nullptr), mrOk);
  EXPECT_EQ(Driver->SelectSQL()->Strings(0), "select * from ORDERS");
}

TEST_F(SQLDataEditWin, LayoutValuesOutOfRangeAreLeftAside) {
  {
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey(LayoutKey(), true));
    // Good and bad values are mixed to show that each one is judged by itself. The width of -5 is
    // ignored and the form stays wider than 600, the height of 600 is taken, the panel stays lower
    // than the client area, and the left position of 2000000000 does not move the form out of
    // reach.
    Reg.WriteInteger("WinWidth", -5);
    Reg.WriteInteger("WinHeight", 600);
    Reg.WriteInteger("GridPanel.Height", 100000);
    Reg.WriteInteger("LeftWinPos", 2000000000);
    Reg.CloseKey();
  }
  Host->QueueModalAnswer(TModalAnswer()
                             .Do([](TCustomForm* F) {
                               EXPECT_GT(F->Width(), 600);
                               EXPECT_EQ(F->Height(), 600);
                               EXPECT_LT(Win(F)->GridPanel()->Height(), F->ClientHeight());
                               EXPECT_LT(F->Left(), 16384);
                             })
                             .Press("Cancel"));
  EditSQLDataDriverVx(Driver, nullptr);
}

TEST_F(SQLDataEditWin, TheParameterPanelHidesAndComesBackAndRefreshSchemaReadsTheTreeAgain) {
  // The database is connected before the window opens, so there is a schema for the object tree to
  // read.
  DataBase->SetConnected(true);
  Host->QueueModalAnswer(TModalAnswer()
                             .Do([&](TCustomForm* F) {
                               TPanel* Panel = Win(F)->ParamsPanel();
                               // The width is remembered because the second toggle has to restore
                               // the panel to exactly the size it had, not to some default.
                               const Integer Width = Panel->Width();
                               ASSERT_GT(Width, 0);
                               Win(F)->ToggleParamsPanelClick();
                               EXPECT_EQ(Panel->Width(), 0);
                               Win(F)->ToggleParamsPanelClick();
                               EXPECT_EQ(Panel->Width(), Width);
                               // The count is taken relative to this moment, as the tree may
                               // already have been built when the window opened. The row count of
                               // 2 then shows that a refresh replaces the old rows: appending to a
                               // filled tree would leave more.
                               const Integer Builds = DataBase->BuildObjectTreeCount();
                               Win(F)->RefreshSchemaClick();
                               EXPECT_EQ(DataBase->BuildObjectTreeCount(), Builds + 1);
                               EXPECT_EQ(Win(F)->TreeGrid()->DataSource()->DataSet()->RecordCount(), 2);
                             })
                             .Press("Cancel"));
  EditSQLDataDriverVx(Driver, nullptr);
}

TEST_F(SQLDataEditWin, OkCopiesTheEditsBackAndTellsTheDesigner) {
  const String LongSelect =
      "select ID, CUSTOMER_ID, AMOUNT, ID + 1 as NEXT_ID, AMOUNT * 2 as DOUBLE_AMOUNT, 'a quoted text with spaces "
      "that runs on' as NOTE from ORDERS";
  const Integer Modified = Module->ModifiedCount();
  Host->QueueModalAnswer(TModalAnswer()
                             .Do([&](TCustomForm* F) {
                               Win(F)->SQLMemo()->SetText(LongSelect);
                               Win(F)->SpecParamsMemo()->SetText("GENERATOR=G9");
                               // The first equals sign separates name and value, so "%Where%=1=1"
                               // gives the macro %Where% the value "1=1".
                               Win(F)->MacrosMemo()->SetText("%Where%=1=1");
                               Win(F)->Frame(3)->RichEdit1()->SetText("select * from ORDERS where ID = :OLD_ID");
                             })
                             .Press("Ok"));
  EXPECT_EQ(EditSQLDataDriverVx(Driver, nullptr), mrOk);
  // Long lines come back whole, not as the memo wraps them.
  ASSERT_EQ(Driver->SelectSQL()->Count(), 1);
  EXPECT_EQ(Driver->SelectSQL()->Strings(0), LongSelect);
  EXPECT_EQ(Driver->SpecParams()->Strings(0), "GENERATOR=G9");
  EXPECT_EQ(Driver->MacroVars()->Macros()->GetVarValue("%Where%"), "1=1");
  EXPECT_EQ(Driver->GetrecSQL()->Strings(0), "select * from ORDERS where ID = :OLD_ID");
  // Four separate edits reach the designer as a single modification, reported once by OK and not
  // per changed property.
  EXPECT_EQ(Module->ModifiedCount(), Modified + 1);
}

TEST_F(SQLDataEditWin, ParameterCellsConvertTheirTextsAndABadValueStaysInEdit) {
  SetLines(Driver->SelectSQL(), "select * from CUSTOMERS where ID = :P1");
  Host->QueueModalAnswer(
      TModalAnswer()
          .Do([&](TCustomForm* F) {
            TMemTableVx* Params = Win(F)->ParamsTable();
            // The window has already read the select of the driver when it opens, so :P1 has its
            // row without a refresh being asked for.
            ASSERT_EQ(Params->RecordCount(), 1);
            EXPECT_EQ(Params->FieldByName("ParName")->AsString(), "P1");
            TDBGridColumnsVx* Cols = Win(F)->ParamsGrid()->Columns();
            ASSERT_EQ(Cols->Count(), 3);
            // What the grid does when a cell's text is written.
            auto Write = [&](Integer Col, const String& Text) { Cols->Items(Col)->UpdateDataValues(Text, Variant(), true); };
            // The type is written before the value because it decides the conversion: under
            // ftInteger the text "2" is stored as an integer variant. The state is back to
            // dsBrowse after each good write, which means that the cell writer posts the row
            // itself.
            Write(1, "ftInteger");
            EXPECT_EQ(Params->State(), dsBrowse);
            EXPECT_EQ(Params->FieldByName("ParType")->AsString(), "ftInteger");
            Write(2, "2");
            EXPECT_EQ(Params->State(), dsBrowse);
            EXPECT_EQ(VarType(Params->FieldByName("ParVarValue")->AsVariant()), varInteger);
            EXPECT_EQ(Params->FieldByName("ParVarValue")->AsInteger(), 2);
            // "2x" cannot be cast to an integer, so the write throws before the field changes. The
            // row stays in dsEdit with the old value 2, and Cancel is needed to bring it back to
            // dsBrowse for the next write.
            EXPECT_THROW(Write(2, "2x"), EVariantTypeCastError);
            EXPECT_EQ(Params->State(), dsEdit);
            EXPECT_EQ(Params->FieldByName("ParVarValue")->AsInteger(), 2);
            Params->Cancel();
            Write(2, "");
            EXPECT_EQ(Params->State(), dsBrowse);
            EXPECT_TRUE(Params->FieldByName("ParVarValue")->IsNull());
            EXPECT_EQ(Params->FieldByName("ParValue")->AsString(), "");
            // The value is put back for the Execute that follows: bound to :P1, it selects the
            // customer with ID 2, whose name is Bob.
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

TEST_F(SQLDataEditWin, RefreshingParamsReadsTheMemoAndLeavingTheMacrosStoresThem) {
  Host->QueueModalAnswer(
      TModalAnswer()
          .Do([&](TCustomForm* F) {
            Win(F)->SQLMemo()->SetText("select * from ORDERS where CUSTOMER_ID = :CUST and AMOUNT > :MIN_AMOUNT");
            // Refreshing makes the parameter rows follow the text now in the memo, not the select
            // the driver came with. The names are listed in the order in which they occur in the
            // statement.
            Win(F)->RefreshParamsClick();
            std::vector<String> Names;
            TMemTableVx* Params = Win(F)->ParamsTable();
            for (Params->First(); !Params->Eof(); Params->Next()) Names.push_back(Params->FieldByName("ParName")->AsString());
            EXPECT_EQ(Names, (std::vector<String>{"CUST", "MIN_AMOUNT"}));
            // The macros go to the design copy when the memo is left after a change.
            Win(F)->PageControl()->SetActivePageIndex(5);
            TMemo* Macros = Win(F)->MacrosMemo();
            // The order matters here: the memo is entered, changed and then left, since leaving it
            // is what stores the text. Without the focus moving on to the other memo, the design
            // copy would not have the macro yet.
            Macros->SetFocus();
            Macros->SetText("%Cond%=AMOUNT > 0");
            Win(F)->SpecParamsMemo()->SetFocus();
            EXPECT_EQ(Win(F)->DesignDriver()->MacroVars()->Macros()->GetVarValue("%Cond%"), "AMOUNT > 0");
          })
          .Press("Cancel"));
  EditSQLDataDriverVx(Driver, nullptr);
  // The macro was stored in the design copy only, so after Cancel the real driver still has none.
  EXPECT_EQ(Driver->MacroVars()->Macros()->Count(), 0);
}

TEST_F(SQLDataEditWin, LoadListAddsALineBreakBeforeTheList) {
  // The memo already holds text, so the window asks whether to clear it first. Answering No keeps
  // "A=1", and the loaded list is added behind it.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbNo));
  String Text;
  Host->QueueModalAnswer(TModalAnswer()
                             .Do([&](TCustomForm* F) { Win(F)->SpecParamsMemo()->SetText("A=1"); })
                             .Press("Load list")
                             .Do([&](TCustomForm* F) { Text = Win(F)->SpecParamsMemo()->Text(); })
                             .Press("Cancel"));
  EditSQLDataDriverVx(Driver, nullptr);
  // The result is "A=1", the added line break, and then the list as the database returned it with
  // its own line break. Without the added one, the two entries would run together on one line.
  EXPECT_EQ(Text, "A=1\r\nGENERATOR=G1\r\n");
  const auto& Q = HeadlessDialogResponder()->Questions();
  ASSERT_EQ(Q.size(), 1u);
  EXPECT_EQ(Q[0].Text, "SpecString have data. Do you want to clear exisiting data before filling?");
  EXPECT_EQ(Q[0].DlgType, mtWarning);
}

TEST_F(SQLDataEditWin, ADatabaseThatDoesNotConnectIsReportedAndNothingRuns) {
  TDeadDataBase Dead;
  Driver->SetDesignDataBase(&Dead);
  // The message box is answered by its own responder, separate from the queue for forms. TearDown
  // checks that this answer was used.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
  Host->QueueModalAnswer(TModalAnswer()
                             .Press("&Execute")
                             .Do([](TCustomForm* F) { EXPECT_FALSE(Win(F)->ResultTable()->Active()); })
                             .Press("Cancel"));
  EditSQLDataDriverVx(Driver, nullptr);
  const auto& Q = HeadlessDialogResponder()->Questions();
  ASSERT_EQ(Q.size(), 1u);
  EXPECT_EQ(Q[0].Text, "Database is not connected.");
  // Dead is a local object and is destroyed at the end of this test, while the driver lives until
  // TearDown, so the driver has to let go of it here.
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
            // The loop above ended behind the last row. The steps that follow need CUSTOMERS as
            // the current node.
            Tree->First();
            // The rows show their pictures (the test database's nodes have picture 1, blue).
            {
              TDBGridVx* Grid = Win(F)->TreeGrid();
              Grid->Invalidate();
              Application()->ProcessMessages();
              // TopDataOffset skips the rows above the data, which makes this the first cell of
              // the first node. The scan below stops at the first blue pixel, so it does not
              // depend on where in the cell the picture is drawn.
              const TRect Cell = Grid->CellRect(0, Grid->TopDataOffset());
              bool Blue = false;
              for (Integer X = Cell.Left; X < Cell.Right && !Blue; ++X)
                for (Integer Y = Cell.Top; Y < Cell.Bottom && !Blue; ++Y) {
                  const TPoint P = Grid->ClientToScreen(TPoint(X, Y));
                  Blue = HeadlessBackend()->ScreenPixel(P.X, P.Y) == 0x0000FFu;
                }
              EXPECT_TRUE(Blue);
            }
            // A node without a drop handler cannot be dropped.
            EXPECT_FALSE(Win(F)->DropTreeNodeOnMemo(4, 4));
            // Each row keeps a reference to its tree node in the RefData field, so the node is
            // reached through the current row of the data set.
            auto* Node = dynamic_cast<TSQLTreeNode*>(static_cast<TRefObjectField*>(Tree->FieldByName("RefData"))->Value());
            ASSERT_NE(Node, nullptr);
            // For a drop, Sender is the control that receives it and Source the drag object that
            // carries the node. The handler belongs to the node, which lets each node decide what
            // it puts on the memo.
            Node->OnDragDrop = [](TObject* Sender, TObject* Source, Integer, Integer) {
              auto* Memo = dynamic_cast<TMemo*>(Sender);
              auto* Drag = dynamic_cast<TSQLTreeDragObjectEx*>(Source);
              if (Memo && Drag) Memo->Lines()->Add(Drag->SQLTreeNode->Name());
            };
            // The memo is emptied so that the dropped name is its first line.
            Win(F)->SQLMemo()->Clear();
            EXPECT_TRUE(Win(F)->DropTreeNodeOnMemo(4, 4));
            EXPECT_EQ(Win(F)->SQLMemo()->Lines()->Strings(0), "CUSTOMERS");
            // A node with a children table: the detail grid shows it with the
            // columns of the node's template.
            TCustomDBService Service(nullptr);
            auto* Template = new TSQLTreeNodeTemplate(&Service, "Columns");
            // The attributes come in groups of three: field name, title and width. This text asks
            // for COLUMN_NAME titled "Column" at 90 and COLUMN_TYPE titled "Type" at 60. The
            // table's third field, NOTE, is not named, so the grid shows two columns.
            Template->SetColumnAttributesStr("COLUMN_NAME,Column,90,COLUMN_TYPE,Type,60");
            auto Children = std::make_unique<TMemTableVx>(nullptr);
            for (const char* Name : {"COLUMN_NAME", "COLUMN_TYPE", "NOTE"}) Children->FieldDefs()->Add(Name, ftString, 30);
            Children->CreateDataSet();
            Children->AppendRecord({"ID", "INTEGER", "key"});
            Node->SetTable(Children.get());
            Node->SetNodesTemplate(Template);
            Node->SetNodesLoaded(true);
            // Leaving the row and coming back makes the window look at the node again. The
            // children were attached while CUSTOMERS was already current, and without this move
            // the detail grid would not have picked them up.
            Tree->Last();
            Tree->First();
            TDBGridVx* Detail = Win(F)->TreeDetailGrid();
            ASSERT_EQ(Detail->DataSource()->DataSet(), Children.get());
            ASSERT_EQ(Detail->Columns()->Count(), 2);
            auto* First = static_cast<TColumnVx*>(Detail->Columns()->Items(0));
            EXPECT_EQ(First->FieldName(), "COLUMN_NAME");
            EXPECT_EQ(First->Title()->Caption(), "Column");
            EXPECT_EQ(First->GetWidth(), 90);
            // Children and Service end with this step, while the window stays open until Cancel.
            // The grid is therefore detached first, and then the node gives up its table and
            // template, so nothing shown refers to freed objects.
            Win(F)->TreeDetailGrid()->DataSource()->SetDataSet(nullptr);
            Node->SetTable(nullptr);
            Node->SetNodesTemplate(nullptr);
            Node->OnDragDrop = nullptr;

            // Dragged with the mouse: pressed on the ORDERS row of the tree,
            // moved past the threshold and released over the memo.
            Tree->Last();
            auto* Orders = dynamic_cast<TSQLTreeNode*>(static_cast<TRefObjectField*>(Tree->FieldByName("RefData"))->Value());
            ASSERT_NE(Orders, nullptr);
            // The point (-1, -1) stands for no drop yet, as a position inside the memo has no
            // negative coordinates.
            TPoint DroppedAt(-1, -1);
            // The handler records the position only if the memo is the target and the drag object
            // carries this very node. It holds references to locals of this step, which is why it
            // is removed again at the end.
            Orders->OnDragDrop = [&](TObject* Sender, TObject* Source, Integer X, Integer Y) {
              auto* Drag = dynamic_cast<TSQLTreeDragObjectEx*>(Source);
              if (Sender == Win(F)->SQLMemo() && Drag && Drag->SQLTreeNode == Orders) DroppedAt = TPoint(X, Y);
            };
            // The cursor goes back to CUSTOMERS so that the press on the ORDERS row has to move
            // it. The check after MouseDown would prove nothing if ORDERS were already current.
            Tree->First();
            TDBGridVx* Grid = Win(F)->TreeGrid();
            // On the name, clear of the tree column's expand signs.
            const TRect Cell = Grid->CellRect(0, Grid->TopDataOffset() + 1);
            const TPoint Press = Grid->ClientToScreen(TPoint(Cell.Left + 60, Cell.Top + Cell.Height() / 2));
            const TPoint Over = Win(F)->SQLMemo()->ClientToScreen(TPoint(30, 12));
            THeadlessBackend* Headless = HeadlessBackend();
            Headless->MouseMove(Press);
            Application()->ProcessMessages();
            Headless->MouseDown(bmbLeft, Press);
            Application()->ProcessMessages();
            EXPECT_EQ(Tree->FieldByName("Name")->AsString(), "ORDERS");
            // A press alone does not start a drag. This move of 20 pixels passes the threshold
            // before the pointer travels to the memo, and messages are processed after each event
            // so that the window sees them one by one.
            Headless->MouseMove(TPoint(Press.X + 20, Press.Y));
            Application()->ProcessMessages();
            Headless->MouseMove(Over);
            Application()->ProcessMessages();
            Headless->MouseUp(bmbLeft, Over);
            Application()->ProcessMessages();
            // The handler receives client coordinates of the memo, so the screen point built from
            // (30, 12) comes back as (30, 12).
            EXPECT_EQ(DroppedAt, TPoint(30, 12));
            Orders->OnDragDrop = nullptr;
          })
          .Press("Cancel"));
  EditSQLDataDriverVx(Driver, nullptr);
}

// An interactor that counts the window's database changes.
class TCountingInteractor : public TDataDriverEditInteractorVx {
  VX_CLASS(TCountingInteractor, TDataDriverEditInteractorVx)
 public:
  TCountingInteractor() = default;
  void DesignDataBaseReassigned(TSQLDataEditWin*) const override { ++Reassigned; }
  // The counter is mutable because the overridden method is const and the interactor is registered
  // as a const object.
  mutable Integer Reassigned = 0;
};
VX_IMPLEMENT_CLASS(TCountingInteractor)

TEST_F(SQLDataEditWin, ChoosingTheConnectionTheDriverUsesChangesNothingAndAnotherOneIsTaken) {
  sqlitetest::DefineSQLiteTestPackage();
  Host->LoadPackage(SQLiteTestPackageName);
  // Both databases come from the engine of the loaded package and not from the fixture, so they
  // belong to what is withdrawn when the package is unloaded at the end.
  auto* Own = static_cast<TSQLiteDesignDataBase*>(
      SQLiteTestEngine()->CreateDesignDataBase(nullptr, nullptr, MakeTestDataBaseFile()));
  auto* Other = static_cast<TSQLiteDesignDataBase*>(
      SQLiteTestEngine()->CreateDesignDataBase(nullptr, nullptr, MakeTestDataBaseFile()));
  static const TCountingInteractor Interactor;
  // The interactor is static and keeps its count if the test is repeated in the same process, so
  // the count starts again from zero here.
  Interactor.Reassigned = 0;
  RegisterDataDriverEditInteractorVx(&Interactor, TSQLDataDriverVx::StaticClass());
  Driver->SetDesignDataBase(Own);
  SetLines(Driver->SelectSQL(), "select * from ORDERS");
  // The connection list, answered by choosing the row of a database.
  auto Choose = [](TDesignDataBaseVx* DDB) {
    // DDB is captured by value, since the step runs long after Choose has returned. The name is
    // read at that time, so it may still be set after this helper is defined.
    return TModalAnswer().Do([DDB](TCustomForm* F) {
      auto* List = dynamic_cast<TfDesignConnectionListVx*>(F);
      ASSERT_NE(List, nullptr);
      TMemTableVx* Rows = List->Table();
      // The loop breaks with the cursor on the wanted row, and SelectClick then takes the current
      // row as the choice.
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
                               Win(F)->EditConnectionClick();
                               EXPECT_EQ(Own->EditCount(), 1);
                               Win(F)->SelectConnectionClick();
                               // The first choice is the database already in use, so the
                               // interactor is not told and the window keeps it. Only the second
                               // choice, a different database, raises the count to 1.
                               EXPECT_EQ(Interactor.Reassigned, 0);
                               EXPECT_EQ(Win(F)->DesignDataBase(), Own);
                               Win(F)->SelectConnectionClick();
                               EXPECT_EQ(Interactor.Reassigned, 1);
                               Shown = Win(F)->DesignDataBase();
                             })
                             .Press("&Execute")
                             .Do([&](TCustomForm* F) { EXPECT_EQ(Win(F)->ResultTable()->RecordCount(), 2); })
                             .Press("Cancel"));
  // Answers are used in the order they were queued. The edit window takes the first, and the two
  // connection lists opened from inside it take these, first Own and then Other.
  Host->QueueModalAnswer(Choose(Own));
  Host->QueueModalAnswer(Choose(Other));
  EditSQLDataDriverVx(Driver, nullptr);
  UnregisterDataDriverEditInteractorVx(&Interactor);
  EXPECT_EQ(Shown, Other);
  // The database box acts on the real driver at once.
  EXPECT_EQ(Driver->GetDesignDataBase(), Other);
  // Unloading the package takes its databases away, and the driver must drop its reference and not
  // keep a dangling pointer.
  Host->UnloadPackage(SQLiteTestPackageName);
  EXPECT_EQ(Driver->GetDesignDataBase(), nullptr);
}

TEST_F(SQLDataEditWin, BuildUpdatesRunsTheUpdateDialogOnTheDesignCopyAndOkKeepsItsCommands) {
  TBuildingDataBase Building(false, DataBase->FileName());
  Driver->SetDesignDataBase(&Building);
  SetLines(Driver->SelectSQL(), "select * from CUSTOMERS");
  // Both flags start with the opposite of the expected result, so the checks at the end fail if
  // the step that sets them does not run.
  bool PlanVisible = false, CheckVisible = true;
  Host->QueueModalAnswer(TModalAnswer()
                             .Do([&](TCustomForm* F) {
                               PlanVisible = F->FindComponent("bQueryPlan") &&
                                             static_cast<TControl*>(F->FindComponent("bQueryPlan"))->Visible();
                               CheckVisible = static_cast<TControl*>(F->FindComponent("bCheck"))->Visible();
                             })
                             .Press("Query &plan")
                             .Do([](TCustomForm* F) {
                               TMemTableVx* Plan = Win(F)->ResultTable();
                               ASSERT_TRUE(Plan->Active());
                               EXPECT_EQ(Plan->FieldByName("Step")->AsString(), "SCAN select * from CUSTOMERS");
                             })
                             // Executing after a plan shows rows again.
                             .Press("&Execute")
                             .Do([](TCustomForm* F) {
                               // The plan left the table with just the "Step" column. Finding CITY
                               // among three rows shows that Execute rebuilt the fields and did
                               // not merely refill the table.
                               EXPECT_EQ(Win(F)->ResultTable()->RecordCount(), 3);
                               EXPECT_NE(Win(F)->ResultTable()->FindField("CITY"), nullptr);
                             })
                             .Press("Build updates")
                             .Do([](TCustomForm* F) {
                               // The frames show the generated commands.
                               EXPECT_EQ(Win(F)->Frame(1)->RichEdit1()->Lines()->Strings(0), "update CUSTOMERS");
                               EXPECT_EQ(Win(F)->Frame(0)->RichEdit1()->Lines()->Strings(0), "insert into CUSTOMERS");
                             })
                             .Press("Ok"));
  // This answer is for the update dialog, which opens while the edit window is still working
  // through its own steps, so it is queued second.
  Host->QueueModalAnswer(TModalAnswer()
                             .Press("Get &Table Fields")
                             .Do([](TCustomForm* F) {
                               auto* D = dynamic_cast<TUpdateSQLEditFormVx*>(F);
                               ASSERT_NE(D, nullptr);
                               // The selection is cleared first so that ID is the one key field
                               // the commands are generated with.
                               D->KeyFieldList()->ClearSelection();
                               D->KeyFieldList()->SetSelected(D->KeyFieldList()->Items()->IndexOf("ID"), true);
                             })
                             .Press("&Generate update commands")
                             .Press("&OK"));
  EXPECT_EQ(EditSQLDataDriverVx(Driver, nullptr), mrOk);
  EXPECT_TRUE(PlanVisible);
  EXPECT_FALSE(CheckVisible);
  ASSERT_GT(Driver->UpdateSQL()->Count(), 0);
  EXPECT_EQ(Driver->UpdateSQL()->Strings(0), "update CUSTOMERS");
  EXPECT_EQ(Driver->DeleteSQL()->Strings(0), "delete from CUSTOMERS");
  // Building is a local object, so the driver is detached before it is destroyed.
  Driver->SetDesignDataBase(nullptr);
}

TEST_F(SQLDataEditWin, ExecuteWithoutADatabaseAsksForOneAndRunsOnIt) {
  sqlitetest::DefineSQLiteTestPackage();
  Host->LoadPackage(SQLiteTestPackageName);
  // The driver is detached and the fixture's database freed, so Execute finds none and has to ask
  // for one.
  Driver->SetDesignDataBase(nullptr);
  DataBase.reset();
  TDesignDataBaseVx* Shown = nullptr;
  Host->QueueModalAnswer(TModalAnswer()
                             .Do([](TCustomForm* F) { EXPECT_EQ(Win(F)->DesignDataBase(), nullptr); })
                             .Press("&Execute")
                             .Do([&](TCustomForm* F) {
                               Shown = Win(F)->DesignDataBase();
                               ASSERT_TRUE(Win(F)->ResultTable()->Active());
                               EXPECT_EQ(Win(F)->ResultTable()->RecordCount(), 3);
                               // A public database: the box's buttons work.
                               EXPECT_TRUE(static_cast<TControl*>(F->FindComponent("DBNameEditSelect"))->Enabled());
                             })
                             .Press("Cancel"));
  // This answer is bound to the engine dialog by its caption. It picks the test engine, after
  // which Execute goes on with the new database and returns the three customers.
  Host->QueueModalAnswer(TModalAnswer::For("Select Engine and DB Service").Choose(SQLiteTestEngineName).Press("Ok"));
  EditSQLDataDriverVx(Driver, nullptr);
  ASSERT_NE(Shown, nullptr);
  // The new database went to the real driver at once, Cancel or not.
  EXPECT_EQ(Driver->GetDesignDataBase(), Shown);
  Host->UnloadPackage(SQLiteTestPackageName);
  EXPECT_EQ(Driver->GetDesignDataBase(), nullptr);
}

TEST_F(SQLDataEditWin, ADesignDatabaseFreedWhileTheWindowIsOpenIsForgotten) {
  Host->QueueModalAnswer(TModalAnswer()
                             .Do([&](TCustomForm* F) {
                               EXPECT_EQ(Win(F)->DesignDataBase(), DataBase.get());
                               EXPECT_FALSE(Win(F)->DBNameEdit()->Text().empty());
                               // The database is destroyed in the middle of the modal window. The
                               // window and the driver both have to forget it at once, since a
                               // kept pointer would be used by the next Execute.
                               DataBase.reset();
                               EXPECT_EQ(Win(F)->DesignDataBase(), nullptr);
                               EXPECT_EQ(Driver->GetDesignDataBase(), nullptr);
                               EXPECT_EQ(Win(F)->DBNameEdit()->Text(), "");
                             })
                             // Executing now asks for a database: the engine dialog, cancelled.
                             .Press("&Execute")
                             .Press("Cancel"));
  // Execute opens the engine dialog because no database is left, and this cancels that dialog. The
  // "Cancel" chained above closes the edit window itself.
  Host->QueueModalAnswer(TModalAnswer().Press("Cancel"));
  EXPECT_EQ(EditSQLDataDriverVx(Driver, nullptr), mrCancel);
}

}  // namespace
}  // namespace vx
