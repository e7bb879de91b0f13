// The dialogs of the SQL data-driver design environment, driven as a
// developer does: the engine and DB-service dialog with the engine name
// typed, the connection list with its tool buttons, and the plain list
// dialog.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "design/DBServicesVx.h"
#include "design/DesignConnListVx.h"
#include "design/DesignDataBaseVx.h"
#include "design/DesignerHost.h"
#include "design/tests/DesignSQLiteEngine.h"
#include "design/tests/DesignTestSupport.h"
#include "memtable/DataDriverVx.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Actions.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Headless.h"
#include "platform/win/Input.h"

namespace vx {
namespace connlist_test {

using sqlitetest::MakeTestDataBaseFile;
using sqlitetest::SQLiteTestEngine;
using sqlitetest::SQLiteTestEngineName;
using sqlitetest::TSQLiteDesignDataBase;
using sqlitetest::TSQLiteTestAccessEngine;

// Two fixtures drive real dialogs and an SQL frame with simulated input, then check what the
// caller gets back. In the dialog tests the answer is queued on the host before the modal call,
// because the queued steps run while that call is open. Those steps write into locals of the test
// captured by reference, so the results are read after the call returns. The frame tests instead
// keep a form, a frame and a driver alive for the whole test and compare the grid, the parameter
// table and the driver's command with one another.
std::vector<String> Items(TComboBox* Box) {
  std::vector<String> R;
  for (Integer I = 0; I < Box->Items()->Count(); ++I) R.push_back(Box->Items()->Strings(I));
  return R;
}

// Replaces the engine box's text by typing.
void TypeEngine(TfSelectFromList* Dialog, const String& Text) {
  // Focus and a full selection come first, so that the typed text replaces the old name instead of
  // being added to it. The messages are then processed so that the service box has followed the
  // text before the caller reads it.
  Dialog->cbEngine()->SetFocus();
  Dialog->cbEngine()->SelectAll();
  HeadlessBackend()->TypeText(Text);
  ProcessPendingMessages();
}

// Fixture with two access engines: the one from the SQLite test package, which a test may pair
// with services, and "Bare", which stays without pairs.
class DesignConnList : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    Host->LoadPackage(DesignPackageName);
    // The package is defined first, since the next line loads it by name.
    sqlitetest::DefineSQLiteTestPackage();
    Host->LoadPackage(sqlitetest::SQLiteTestPackageName);
    // The assignment inside the argument keeps the pointer, so tests can check by identity that
    // this very engine was chosen.
    RegisterAccessEngine("Bare", Bare = new TSQLiteTestAccessEngine);
  }
  void TearDown() override {
    UnregisterAccessEngine("Bare");
    // An answer left in the queue means a dialog that the test counted on did not open. This is
    // checked before the base class tears down the host.
    EXPECT_EQ(Host->PendingModalAnswers(), 0u);
    DesignHostTest::TearDown();
  }
  // The order of registration matters: the service box lists Oracle before Interbase, and tests
  // rely on Oracle being the first item.
  void PairTestEngine() {
    RegisterDBServiceEngine(SQLiteTestEngine(), GetDBServiceByName("Oracle"));
    RegisterDBServiceEngine(SQLiteTestEngine(), GetDBServiceByName("Interbase"));
  }
  // Queues an answer for the engine dialog.
  void AnswerEngineDialog(std::function<void(TfSelectFromList*)> Steps) {
    // Steps is captured by value because the inner lambda is stored in the queue and runs after
    // this method has returned.
    Host->QueueModalAnswer(TModalAnswer::For("Select Engine and DB Service").Do([Steps](TCustomForm* Form) {
      auto* Dialog = dynamic_cast<TfSelectFromList*>(Form);
      // A failed ASSERT leaves just this lambda: Steps is skipped, the failure is recorded and the
      // test itself goes on.
      ASSERT_NE(Dialog, nullptr);
      Steps(Dialog);
    }));
  }
  // The same for the connection list. Its steps may open the engine dialog in turn, whose own
  // answer must then be in the queue as well.
  void AnswerList(std::function<void(TfDesignConnectionListVx*)> Steps) {
    Host->QueueModalAnswer(TModalAnswer::For("Active design connections").Do([Steps](TCustomForm* Form) {
      auto* List = dynamic_cast<TfDesignConnectionListVx*>(Form);
      ASSERT_NE(List, nullptr);
      Steps(List);
    }));
  }
  TSQLiteTestAccessEngine* Bare = nullptr;
};

TEST_F(DesignConnList, TheServiceBoxFollowsTheEngineNameTypedWithItsExactCase) {
  PairTestEngine();
  TSelectDBService Select;
  Select.DBName = "given.sqlite";
  // Holds the engine text with the services offered for it: one entry for the dialog as it opens
  // and five for the typed names, six in all.
  std::vector<std::pair<String, std::vector<String>>> Seen;
  AnswerEngineDialog([&](TfSelectFromList* D) {
    EXPECT_EQ(D->eDataBaseName()->Text(), "given.sqlite");
    EXPECT_EQ(D->cbEngine()->Text(), "BDE");
    // No engine is named "BDE": the pair list leaves the service box empty.
    Seen.emplace_back(D->cbEngine()->Text(), Items(D->cbDBService()));
    // The paired name is typed first and last. The second time shows that the box fills again
    // after being emptied, and it leaves a paired engine in place for OK.
    for (const char* Typed : {SQLiteTestEngineName, "sqlitetest", "NoSuchEngine", "Bare", SQLiteTestEngineName}) {
      TypeEngine(D, Typed);
      Seen.emplace_back(D->cbEngine()->Text(), Items(D->cbDBService()));
    }
    // The refilled box selects its first item by itself, so OK without touching it answers Oracle.
    EXPECT_EQ(D->cbDBService()->ItemIndex(), 0);
    D->bOk()->Click();
  });
  ASSERT_TRUE(GUISelectAccessEngine(&Select));
  const std::vector<String> Paired{"Oracle", "Interbase"};
  ASSERT_EQ(Seen.size(), 6u);
  EXPECT_TRUE(Seen[0].second.empty());
  EXPECT_EQ(Seen[1], (std::pair<String, std::vector<String>>{SQLiteTestEngineName, Paired}));
  EXPECT_TRUE(Seen[2].second.empty()) << "letter case counts";
  EXPECT_TRUE(Seen[3].second.empty());
  EXPECT_TRUE(Seen[4].second.empty()) << "an engine without pairs";
  EXPECT_EQ(Seen[5].second, Paired);
  // The typed name is an item of the engine box: its engine is chosen.
  EXPECT_EQ(Select.AccessEngine, SQLiteTestEngine());
  EXPECT_EQ(Select.DBServiceClass, GetDBServiceByName("Oracle"));
  EXPECT_EQ(Select.DBName, "given.sqlite");
}

TEST_F(DesignConnList, AnEngineWithoutPairsStillAnswersOkWithNoServiceAndCancelAnswersNo) {
  // Pairs must exist here; with no pair list the box would offer every service and the check for
  // an empty box would fail.
  PairTestEngine();
  TSelectDBService Select;
  AnswerEngineDialog([&](TfSelectFromList* D) {
    TypeEngine(D, "Bare");
    EXPECT_TRUE(Items(D->cbDBService()).empty());
    D->bOk()->Click();
  });
  ASSERT_TRUE(GUISelectAccessEngine(&Select));
  EXPECT_EQ(Select.AccessEngine, Bare);
  // Null is a valid outcome next to a true result, so a caller has to allow for an engine without
  // a service.
  EXPECT_EQ(Select.DBServiceClass, nullptr);

  Select.DBName = "kept";
  TModalResult Result = mrNone;
  // The first step changes the name so that there is something to discard. The last one reads the
  // modal result after the press, while the form still exists.
  Host->QueueModalAnswer(
      TModalAnswer::For("Select Engine and DB Service")
          .Do([&](TCustomForm* Form) { static_cast<TfSelectFromList*>(Form)->eDataBaseName()->SetText("typed"); })
          .Press("Cancel")
          .Do([&](TCustomForm* Form) { Result = Form->ModalResult(); }));
  EXPECT_FALSE(GUISelectAccessEngine(&Select));
  // Cancel ends this dialog with mrNo, not mrCancel.
  EXPECT_EQ(Result, mrNo);
  EXPECT_EQ(Select.DBName, "kept");
  // Still the engine from the first call: a cancelled dialog leaves the whole selection as it was.
  EXPECT_EQ(Select.AccessEngine, Bare);
}

TEST_F(DesignConnList, WithoutPairsEveryServiceIsOfferedAndTheChosenOneAnswers) {
  // The pair list exists only once a pair was registered or removed; the
  // plain service dialog never filters.
  TSelectDBService Select;
  AnswerEngineDialog([&](TfSelectFromList* D) {
    const std::vector<String> Services = Items(D->cbDBService());
    // Looks for known names rather than comparing the whole list, so further registered services
    // do not break the test.
    for (const char* Name : {"(Auto)", "Interbase", "Informix", "MSAccess", "Oracle", "MSSQL"})
      EXPECT_NE(std::find(Services.begin(), Services.end(), Name), Services.end()) << Name;
    D->cbEngine()->SetItemIndex(D->cbEngine()->Items()->IndexOf("Bare"));
    D->cbDBService()->SetItemIndex(D->cbDBService()->Items()->IndexOf("MSSQL"));
    D->bOk()->Click();
  });
  ASSERT_TRUE(GUISelectDBService(&Select));
  EXPECT_EQ(Select.AccessEngine, Bare);
  EXPECT_EQ(Select.DBServiceClass, GetDBServiceByName("MSSQL"));
}

TEST_F(DesignConnList, AnUnloadedEnginesPairsGoWithIt) {
  PairTestEngine();
  Host->UnloadPackage(sqlitetest::SQLiteTestPackageName);
  // Unloading empties the pair list but does not remove it. An existing empty list still filters,
  // so after the reload the service box is empty instead of offering every service.
  ASSERT_NE(GetDBServiceEngineList(), nullptr);
  EXPECT_EQ(GetDBServiceEngineList()->Count(), 0);
  Host->LoadPackage(sqlitetest::SQLiteTestPackageName);
  TSelectDBService Select;
  AnswerEngineDialog([&](TfSelectFromList* D) {
    TypeEngine(D, SQLiteTestEngineName);
    // Loading the package again brings back the engine but not its pairs.
    EXPECT_TRUE(Items(D->cbDBService()).empty());
    D->bOk()->Click();
  });
  EXPECT_TRUE(GUISelectAccessEngine(&Select));
  EXPECT_EQ(Select.AccessEngine, SQLiteTestEngine());
}

TEST_F(DesignConnList, TheListShowsEachPublicDatabaseAndDeletingTheLastDisablesItsButtons) {
  auto* A = new TSQLiteDesignDataBase(true, MakeTestDataBaseFile());
  A->SetDesignConnectionName("First");
  // One database is connected and the other is not told to connect; the Connected field is checked
  // on the first.
  A->SetConnected(true);
  auto* B = new TSQLiteDesignDataBase(true, MakeTestDataBaseFile());
  B->SetDesignConnectionName("Second");
  AnswerList([&](TfDesignConnectionListVx* L) {
    TMemTableVx* T = L->Table();
    ASSERT_EQ(T->RecordCount(), 2);
    // The buttons act on the current record, so the edit and the first delete below concern
    // "First".
    T->First();
    EXPECT_EQ(T->FieldByName("ConnectionName")->AsString(), "First");
    EXPECT_EQ(T->FieldByName("ConnectionName")->DisplayLabel(), "Connection Name");
    EXPECT_EQ(T->FieldByName("Engine")->AsString(), SQLiteTestEngineName);
    EXPECT_EQ(T->FieldByName("ServerType")->AsString(), "SQLite");
    EXPECT_TRUE(T->FieldByName("Connected")->AsBoolean());
    EXPECT_FALSE(T->FieldByName("RefObject")->Visible());
    L->tbEdit()->Click();
    EXPECT_EQ(A->EditCount(), 1);
    for (TToolButton* Btn : {L->tbSelect(), L->tbDelete(), L->tbEdit()}) EXPECT_TRUE(Btn->Enabled());
    L->tbDelete()->Click();
    EXPECT_EQ(GetDesignDataBaseList()->Count(), 1);
    // The table must have followed the deletion at once, leaving "Second" as the current record
    // for the next delete.
    ASSERT_EQ(T->RecordCount(), 1);
    EXPECT_EQ(T->FieldByName("ConnectionName")->AsString(), "Second");
    EXPECT_TRUE(L->tbSelect()->Enabled());
    L->tbDelete()->Click();
    EXPECT_EQ(GetDesignDataBaseList()->Count(), 0);
    EXPECT_EQ(T->RecordCount(), 0);
    for (TToolButton* Btn : {L->tbSelect(), L->tbDelete(), L->tbEdit()}) EXPECT_FALSE(Btn->Enabled());
    // New needs no current record, so it stays usable on an empty list.
    EXPECT_TRUE(L->tbNew()->Enabled());
    L->tbCancel()->Click();
  });
  // Leaving through Cancel answers null.
  EXPECT_EQ(SelectDesignConnectionListVx(GetDesignDataBaseList()), nullptr);
}

TEST_F(DesignConnList, ADatabaseMadeByNewIsListedOnlyWhenPublic) {
  TSQLiteDesignDataBase* Chosen = nullptr;
  const String File = MakeTestDataBaseFile();
  // Three dialogs are answered in this test: the list, and inside it the engine dialog once per
  // click on New. Both engine answers are queued below, before the list is opened.
  AnswerList([&](TfDesignConnectionListVx* L) {
    EXPECT_EQ(L->Table()->RecordCount(), 0);
    EXPECT_FALSE(L->tbSelect()->Enabled());
    L->tbNew()->Click();  // the engine dialog below
    ASSERT_EQ(L->Table()->RecordCount(), 1);
    EXPECT_TRUE(L->tbSelect()->Enabled());
    // From here on the engine makes databases that are not public. The second click therefore adds
    // one to the engine's Private list while the table stays at one record.
    SQLiteTestEngine()->SetMakePublic(false);
    L->tbNew()->Click();  // and again
    EXPECT_EQ(L->Table()->RecordCount(), 1);
    EXPECT_EQ(SQLiteTestEngine()->Private.size(), 1u);
    // Kept to compare with the answer; after both clicks the design list still starts with the
    // public database.
    Chosen = static_cast<TSQLiteDesignDataBase*>(GetDesignDataBaseList()->First());
    L->tbSelect()->Click();
  });
  for (int I = 0; I < 2; ++I)
    AnswerEngineDialog([&](TfSelectFromList* D) {
      TypeEngine(D, SQLiteTestEngineName);
      D->eDataBaseName()->SetText(File);
      D->bOk()->Click();
    });
  TDesignDataBaseVx* Answer = SelectDesignConnectionListVx(GetDesignDataBaseList());
  ASSERT_NE(Answer, nullptr);
  EXPECT_EQ(Answer, Chosen);
  // The file name typed in the engine dialog has reached the new database.
  EXPECT_EQ(Chosen->FileName(), File);
  EXPECT_EQ(SQLiteTestEngine()->LastDriver, nullptr);
}

TEST_F(DesignConnList, TheListDialogAnswersTheChosenIndexOrMinusOne) {
  struct TCase {
    std::vector<String> Lines;
    String Choose;
    bool Ok;
    Integer Answer;
  };
  // Covers an empty list, a choice confirmed with OK, OK without a choice, and a choice that is
  // cancelled. Choosing "b" from a, b, c answers 1, since indexes start at zero; choosing "a" and
  // pressing Cancel gives -1, not 0.
  const TCase Cases[] = {
      {{}, "", true, -1}, {{"a", "b", "c"}, "b", true, 1}, {{"a", "b"}, "", true, -1}, {{"a", "b"}, "a", false, -1}};
  for (const TCase& C : Cases) {
    TStringList Lines;
    for (const String& S : C.Lines) Lines.Add(S);
    TModalAnswer A = TModalAnswer::For("Dialog");
    // An empty Choose stands for picking nothing, so no choice step is added.
    if (!C.Choose.empty()) A.Choose(C.Choose);
    A.Press(C.Ok ? "OK" : "Cancel");
    Host->QueueModalAnswer(A);
    EXPECT_EQ(SelectFromList(&Lines), C.Answer) << C.Lines.size() << " " << C.Choose;
  }
  // The engine dialog's own list routine answers -1 whatever is chosen.
  PairTestEngine();
  AnswerEngineDialog([](TfSelectFromList* D) {
    TypeEngine(D, SQLiteTestEngineName);
    D->bOk()->Click();
  });
  EXPECT_EQ(SelectFromList(GetDBServiceEngineList()), -1);
}

}  // namespace connlist_test
}  // namespace vx

namespace vx {
namespace connlist_test {

// A frame on a form of its own, over a driver's select command.
class SQLEditFrame : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    Host->LoadPackage(DesignPackageName);
    Form = std::make_unique<TForm>(nullptr, 0);
    Form->SetBounds(0, 0, 700, 400);
    Frame = new TSQLEditFrame(Form.get());
    Frame->SetParent(Form.get());
    // Called by hand once the frame has its parent, before a command is given to it.
    Frame->Created();
    // The two names after colons become the two rows of the parameter table, ID first. The text is
    // set before the frame receives the command, so the frame starts with both.
    Driver.SelectSQL()->SetText("select * from CUSTOMERS where ID = :ID and CITY = :CITY");
    Frame->SetCommand(Driver.SelectCommand());
    Frame->AssignToDesignControls(Driver.SelectCommand());
    Form->Show();
    ProcessPendingMessages();
  }
  void TearDown() override {
    // Destroys the form, and with it the frame it owns, while Driver still exists. Left to the
    // destructor, Driver would go first, because members are destroyed in reverse order of
    // declaration.
    Form.reset();
    DesignHostTest::TearDown();
  }
  // Types Text into the grid cell of Field in the row of ParName Name.
  void TypeCell(const String& Name, const String& Field, const String& Text) {
    TDBGridVx* G = Frame->gridParams();
    // The grid shows this table, so locating the record also picks the row to edit. A failed
    // ASSERT leaves just this method, not the calling test.
    ASSERT_TRUE(Frame->mtParams()->Locate("ParName", Name, {}));
    G->SetFocus();
    // Finds the column by field name, so the helper does not depend on column order.
    for (Integer I = 0; I < G->Columns()->Count(); ++I)
      if (G->Columns()->Columns(I)->FieldName() == Field) G->SetSelectedIndex(I);
    G->ShowEditor();
    ProcessPendingMessages();
    HeadlessBackend()->KeyPress(VK_END);
    // Clears the old text from its end. Twenty presses are enough for the values used here, such
    // as the nine characters of "ftUnknown"; a longer value would need more.
    for (int I = 0; I < 20; ++I) HeadlessBackend()->KeyPress(VK_BACK);
    if (!Text.empty()) HeadlessBackend()->TypeText(Text);
    // Return commits the cell, also when nothing was typed, which is how a value is cleared.
    HeadlessBackend()->KeyPress(VK_RETURN);
    ProcessPendingMessages();
  }
  std::unique_ptr<TForm> Form;
  TSQLEditFrame* Frame = nullptr;
  TSQLDataDriverVx Driver{nullptr};
};

TEST_F(SQLEditFrame, TheFrameShowsTheCommandAndItsParametersWithTheirTypeNames) {
  ASSERT_EQ(Frame->RichEdit1()->Lines()->Count(), 1);
  EXPECT_EQ(Frame->RichEdit1()->Lines()->Strings(0), Driver.SelectSQL()->Strings(0));
  TMemTableVx* T = Frame->mtParams();
  EXPECT_EQ(T->RecordCount(), 2);
  T->First();
  EXPECT_EQ(T->FieldByName("ParName")->AsString(), "ID");
  EXPECT_EQ(T->FieldByName("ParType")->AsString(), "ftUnknown");
  EXPECT_TRUE(T->FieldByName("ParVarValue")->IsNull());
  TColumnVx* Types = Frame->gridParams()->Columns()->Columns(1);
  EXPECT_EQ(Types->Title()->Caption(), "Params|Type");
  EXPECT_EQ(Types->PickList()->Count(), 52);
  EXPECT_EQ(Types->PickList()->Strings(0), "ftUnknown");
  EXPECT_EQ(Types->DropDownRows(), 37);
  EXPECT_EQ(Frame->sbRefresh()->Hint(), "Refresh list of params");
  // Nothing is selected yet, so there is nothing to cut or copy, while paste needs no selection.
  EXPECT_FALSE(Frame->acCut()->Enabled());
  EXPECT_FALSE(Frame->acCopy()->Enabled());
  EXPECT_TRUE(Frame->acPaste()->Enabled());
  EXPECT_EQ(Frame->acSelectAll()->ShortCut(), ShortCut('A', TShiftState{ssCtrl}));
  // Selecting text enables cut and copy.
  Frame->RichEdit1()->SetFocus();
  Frame->acSelectAll()->Execute();
  // Lets the action states catch up with the new selection before they are checked.
  ProcessPendingMessages();
  EXPECT_TRUE(Frame->acCopy()->Enabled());
}

TEST_F(SQLEditFrame, TypedCellsGoThroughTheParameterRules) {
  // The type is set before the value, so that the typed "42" is stored as an integer variant and
  // not as text.
  TypeCell("ID", "ParType", "ftInteger");
  TMemTableVx* T = Frame->mtParams();
  // Located again by name, so the check does not depend on which row is current after Return.
  ASSERT_TRUE(T->Locate("ParName", "ID", {}));
  EXPECT_EQ(T->FieldByName("ParType")->AsString(), "ftInteger");
  TypeCell("ID", "ParValue", "42");
  ASSERT_TRUE(T->Locate("ParName", "ID", {}));
  EXPECT_EQ(T->FieldByName("ParVarValue")->Value().VType(), varInteger);
  EXPECT_EQ(T->FieldByName("ParVarValue")->AsInteger(), 42);
  TypeCell("ID", "ParValue", "");
  ASSERT_TRUE(T->Locate("ParName", "ID", {}));
  // An emptied cell gives null, not zero, even though the type is still ftInteger.
  EXPECT_TRUE(T->FieldByName("ParVarValue")->IsNull());
}

TEST_F(SQLEditFrame, RefreshRebuildsTheParametersFromTheTextAndThePanelHides) {
  Frame->RichEdit1()->Lines()->SetText("select * from ORDERS where CUSTOMER_ID = :CUST");
  Frame->sbRefresh()->Click();
  // Refresh writes the edited text back to the driver's command before the parameters are
  // compared: ID and CITY are gone and CUST is the single one left.
  EXPECT_EQ(Driver.SelectSQL()->Strings(0), "select * from ORDERS where CUSTOMER_ID = :CUST");
  ASSERT_EQ(Driver.SelectCommand()->GetParams()->Count(), 1);
  TMemTableVx* T = Frame->mtParams();
  ASSERT_EQ(T->RecordCount(), 1);
  EXPECT_EQ(T->FieldByName("ParName")->AsString(), "CUST");

  const Integer Width = Frame->Panel3()->Width();
  const Integer Memo = Frame->RichEdit1()->Width();
  EXPECT_EQ(Width, 205);
  Frame->sbHideParams()->Click();
  EXPECT_EQ(Frame->Panel3()->Width(), 0);
  // Hiding stores the old width here, so 205 moves from the panel to this field and the memo grows
  // by 205. Showing the panel again restores both widths and sets the field to -1, which marks
  // that nothing is stored.
  EXPECT_EQ(Frame->Panel3Width, Width);
  EXPECT_EQ(Frame->RichEdit1()->Width(), Memo + Width);
  Frame->sbHideParams()->Click();
  EXPECT_EQ(Frame->Panel3()->Width(), Width);
  EXPECT_EQ(Frame->Panel3Width, -1);
  EXPECT_EQ(Frame->RichEdit1()->Width(), Memo);
}

}  // namespace connlist_test
}  // namespace vx
