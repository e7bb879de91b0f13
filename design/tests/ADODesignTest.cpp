// The ADO design package on the headless host: connection strings as the
// provider editor parses and writes them, the provider editor's two modes,
// its data-link files and its test connection, the ADO design database
// over the ODBC driver for SQLite (matching, the builder's order, commands,
// readers, field lists), the package loaded and unloaded, and "Edit
// SQLDataDriver" on an ADO driver from no design database to OK.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <tuple>
#include <vector>

#include "AccessTestSupport.h"
#include "dbgrid/DBGridColumnsVx.h"
#include "dbgrid/DBGridVx.h"
#include "design/ADOConnectionProviderDesignEdit.h"
#include "design/ADODataDriverDesignVx.h"
#include "design/DesignConnListVx.h"
#include "design/DesignerHost.h"
#include "design/SQLDataEditWinVx.h"
#include "design/tests/DesignTestSupport.h"
#include "design/UpdateSQLEditVx.h"
#include "drivers/ADODataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/access/ADODB.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {
namespace {

// ---------------------------------------------------------------------------
// Connection strings

TEST(ADOConnectionStrings, ParseAndComposeKeepNamesQuotesAndValues) {
  // Composed is kept apart from Text because writing normalizes: empty segments go, and quotes are
  // put only around values that need them, in the kind that suits the value.
  struct TCase {
    const char* Text;
    TADOConnParams Params;
    const char* Composed;
  };
  // A doubled = belongs to the name, so A==B=x is the name A=B with the value x. In "b = c " the
  // blank after the = is dropped, while those ending the name and the value stay. A value with an
  // apostrophe is written in double quotes, one with double quotes in single quotes, and one with
  // both in single quotes with its apostrophe doubled. A segment without a name, as in =x;A=1,
  // leaves the whole string without parameters.
  const TCase Cases[] = {
      {"A==B=x", {{"A=B", "x"}}, "A==B=x"},
      {"Data Source=a;b = c ", {{"Data Source", "a"}, {"b ", "c "}}, "Data Source=a;b =c "},
      {"V=\"x;y\";W='it''s \"q\"'", {{"V", "x;y"}, {"W", "it's \"q\""}}, "V=\"x;y\";W='it''s \"q\"'"},
      {"V=\"say \"\"hi\"\"\"", {{"V", "say \"hi\""}}, "V='say \"hi\"'"},
      {"N=it's;M=a=b", {{"N", "it's"}, {"M", "a=b"}}, "N=\"it's\";M=\"a=b\""},
      {"P=x\"y'z", {{"P", "x\"y'z"}}, "P='x\"y''z'"},
      {"A=1;;  ;B=2", {{"A", "1"}, {"B", "2"}}, "A=1;B=2"},
      {"=x;A=1", {}, ""},
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(ParseADOConnectionString(C.Text), C.Params) << C.Text;
    EXPECT_EQ(ComposeADOConnectionString(C.Params), C.Composed) << C.Text;
    // What is written reads back as it was.
    EXPECT_EQ(ParseADOConnectionString(ComposeADOConnectionString(C.Params)), C.Params) << C.Text;
  }
}

TEST(ADOConnectionStrings, FileModeNeedsTheExactPrefixAndPasswordsAreMasked) {
  // The prefix counts only in capitals and at the very first character. A leading blank or a
  // parameter in front of it is enough to make the string an ordinary one.
  const std::pair<const char*, bool> Modes[] = {{"FILE NAME=a.udl", true},
                                                {"file name=a.udl", false},
                                                {" FILE NAME=a.udl", false},
                                                {"Provider=X;FILE NAME=a.udl", false}};
  for (const auto& [Text, File] : Modes) EXPECT_EQ(IsFileModeConnectionString(Text), File) << Text;
  const String Secret = test::TestPassword();
  // The name is recognized in any of these spellings and comes out as it was written; only the
  // value is replaced, and the parameters around it keep their places.
  for (const char* Key : {"PWD", "Password", "pwd", "PASSWORD"}) {
    const String Masked = MaskADOConnectionString("DSN=x;" + String(Key) + "=" + Secret + ";UID=u");
    EXPECT_EQ(Masked, "DSN=x;" + String(Key) + "=********;UID=u");
  }
  // The whole name has to match: PWDX merely begins with PWD, so its value stays readable.
  EXPECT_EQ(MaskADOConnectionString("DSN=x;PWDX=1"), "DSN=x;PWDX=1");
}

// ---------------------------------------------------------------------------
// The fixture: a host with the design package and the ADO design package,
// a registry store of its own and a module holding the ADO components.

String SQLiteString() { return test::TestParams("ODBC-SQLITE").Value("ConnectionString"); }

// SetUp leaves three customers in DADO_CUST, two of them in Oslo, and the row counts in the tests
// rest on that. Dialogs are answered from queues filled beforehand, and TearDown turns a leftover
// answer into a failure.
class ADODesign : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    // Dir's name carries the process id, which a later run can be given again, so anything an
    // earlier run left there is cleared first.
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    // The store is redirected before the packages load, so that settings they read or write while
    // loading stay in the test's own folder.
    SetRegistryStoreDirectory((Dir / "registry").string());
    Host->LoadPackage(DesignPackageName);
    Host->LoadPackage(ADODesignPackageName);
    Module = Host->NewModule(TDataModule::StaticClass());
    // The folder of this file name becomes the project folder, the value of %PROJECT_PATH% in the
    // editor. Tests that expect the macro depend on it being Dir.
    Module->SetModuleFileName((Dir / "Unit1.pas").string());
    auto C = test::TestConnection("ODBC-SQLITE");
    // The table is made anew for each test, because a test may change its rows: the command test
    // moves both Oslo customers to Pisa.
    test::RecreateTable(C.get(), "DADO_CUST", "ID INTEGER PRIMARY KEY, NAME VARCHAR(40), CITY VARCHAR(30)");
    test::Exec(C.get(), "INSERT INTO DADO_CUST VALUES (1, 'Ann', 'Oslo')");
    test::Exec(C.get(), "INSERT INTO DADO_CUST VALUES (2, 'Bob', 'Rome')");
    test::Exec(C.get(), "INSERT INTO DADO_CUST VALUES (3, 'Cid', 'Oslo')");
  }
  void TearDown() override {
    // An answer still queued means that a dialog or message the test counted on never appeared.
    // Both queues are looked at before the base class takes the host down.
    EXPECT_EQ(Host->PendingModalAnswers(), 0u);
    EXPECT_EQ(HeadlessDialogResponder()->PendingAnswers(), 0u);
    DesignHostTest::TearDown();
    SetRegistryStoreDirectory("");
    std::error_code E;
    // The overload with an error code reports a failed removal through E instead of throwing out
    // of TearDown.
    std::filesystem::remove_all(Dir, E);
  }
  template <class T>
  T* Create() {
    // The cast is unchecked and rests on the component being of the class handed in, which is T's
    // own.
    return static_cast<T*>(Module->CreateComponent(T::StaticClass(), Module->Root(), 0, 0, 0, 0));
  }
  static TFormADOConnProviderEdit* Editor(TCustomForm* F) {
    auto* E = dynamic_cast<TFormADOConnProviderEdit*>(F);
    // EXPECT_NE and not ASSERT_NE, because the ASSERT macros return without a value and this
    // function has to give one back.
    EXPECT_NE(E, nullptr);
    return E;
  }
  // The rows of the editor's parameter table as "name=shown value".
  static std::vector<String> ShownParams(TFormADOConnProviderEdit* E) {
    std::vector<String> R;
    TMemTableVx* T = E->mtConnParams();
    // DisplayText is the value as the grid shows it, so a password row reads as asterisks here
    // where AsString would give the real text. The walk moves the table's own cursor, which is why
    // it ends by going back to the first row.
    for (T->First(); !T->Eof(); T->Next())
      R.push_back(T->FieldByName("Name")->AsString() + "=" + T->FieldByName("Value")->DisplayText());
    T->First();
    return R;
  }
  static TModalAnswer Editing() { return TModalAnswer::For("ADOConnectionProviderDesignEdit"); }
  // The host's connection-string editor answered with Lines.
  static TModalAnswer ConnectionStringEditor(const String& Lines) {
    // Lines is captured by copy, because the answer runs when the dialog opens, long after this
    // function has returned.
    return TModalAnswer::For("DataLink ConnectionString")
        .Do([Lines](TCustomForm* F) {
          // The memo is found by its class among the form's components, so the test needs no
          // accessor for it. The text holds one parameter per line, unlike the connection string
          // with its semicolons.
          for (Integer I = 0; I < F->ComponentCount(); ++I)
            if (auto* M = dynamic_cast<TMemo*>(F->Components(I))) M->Lines()->SetText(Lines);
        })
        .Press("OK");
  }
  // Binary mode gives the bytes unchanged. A file that cannot be opened reads as an empty string,
  // so a test that looks for missing text must first make sure that the file exists.
  String FileText(const std::filesystem::path& P) {
    std::ifstream In(P, std::ios::binary);
    return String((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  }

  // The test's name and the process id keep tests that run side by side out of each other's files.
  // The initializer runs when the fixture is constructed, at which point googletest already has a
  // current test to name.
  const std::filesystem::path Dir =
      std::filesystem::path(::testing::TempDir()) /
      (String("ado-design-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
       std::to_string(::getpid()));
  TDesignModule* Module = nullptr;
};

// ---------------------------------------------------------------------------
// The provider editor

TEST_F(ADODesign, ProviderEditorOpensInTheModeOfTheStringAndSwitchesBetweenThem) {
  auto* P = Create<TADOConnectionProviderVx>();
  struct TCase {
    String Text;
    bool FileMode;
  };
  const TCase Cases[] = {
      {"FILE NAME=%PROJECT_PATH%/a.udl", true}, {"file name=a.udl", false}, {" FILE NAME=a.udl", false}};
  for (const TCase& C : Cases) {
    P->InlineConnection()->SetConnectionString(C.Text);
    // The editor is modal, so its answer must be queued before the call that opens it. The lambda
    // runs inside that call, within the same pass of the loop, which makes capturing C by
    // reference sound.
    Host->QueueModalAnswer(Editing()
                               .Do([&](TCustomForm* F) {
                                 EXPECT_EQ(Editor(F)->rbUseFile()->Checked(), C.FileMode) << C.Text;
                                 EXPECT_EQ(Editor(F)->rbUseMacros()->Checked(), !C.FileMode) << C.Text;
                                 TMemTableVx* M = Editor(F)->mtMacros();
                                 EXPECT_EQ(M->FieldByName("Name")->AsString(), "%PROJECT_PATH%");
                                 // The macro's value has no separator at its end; the strings that
                                 // use the macro bring their own.
                                 EXPECT_EQ(M->FieldByName("Value")->AsString(), Dir.string());
                               })
                               .Press("Cancel"));
    // Cancel answers false and must leave the string exactly as it was, including the leading
    // blank and the lower-case prefix of the odd cases.
    EXPECT_FALSE(EditFormADOConnProvider(P));
    EXPECT_EQ(P->InlineConnection()->ConnectionString(), C.Text);
  }
  // File mode puts the default file in; back in macro mode an unreadable
  // or empty file name leaves no parameters.
  P->InlineConnection()->SetConnectionString("DSN=x;UID=u");
  Host->QueueModalAnswer(
      Editing()
          .Do([&](TCustomForm* F) {
            TFormADOConnProviderEdit* E = Editor(F);
            EXPECT_EQ(ShownParams(E), (std::vector<String>{"DSN=x", "UID=u"}));
            E->rbUseFile()->SetChecked(true);
            E->rbUseFileClick(E->rbUseFile());
            EXPECT_EQ(ShownParams(E), (std::vector<String>{"FILE NAME=%PROJECT_PATH%/DesignConnectionParamsVx.Udl"}));
            E->rbUseMacros()->SetChecked(true);
            E->rbUseMacrosClick(E->rbUseMacros());
            // DSN and UID do not come back: file mode replaced the rows, and the way back fills
            // them from the named file, which does not exist in the fresh folder. Ok then stores
            // this empty list over the old string.
            EXPECT_TRUE(ShownParams(E).empty());
          })
          .Press("Ok"));
  EXPECT_TRUE(EditFormADOConnProvider(P));
  EXPECT_EQ(P->InlineConnection()->ConnectionString(), "");
}

TEST_F(ADODesign, CheckReplacePathToMacroAsksOncePerParameterUnderTheProjectFolder) {
  auto* P = Create<TADOConnectionProviderVx>();
  const String Path = Dir.string();
  // Two values begin with the project folder and a third only contains it further in. Questions
  // come in the order of the string, so the Yes falls on DATABASE and the No on LOG, while OTHER
  // is passed over without one.
  const String S = "DATABASE=" + Path + "/db.sqlite;LOG=" + Path + "/log;OTHER=/elsewhere" + Path;
  TFormADOConnProviderEdit E(nullptr);
  // Without a project folder nothing is asked.
  {
    TFormADOConnProviderEdit Lone(nullptr);
    EXPECT_EQ(Lone.CheckReplacePathToMacro(S), S);
  }
  P->InlineConnection()->SetConnectionString("DSN=x");
  Host->QueueModalAnswer(Editing()
                             .Do([&](TCustomForm* F) {
                               HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbYes));
                               HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbNo));
                               EXPECT_EQ(
                                   Editor(F)->CheckReplacePathToMacro(S),
                                   "DATABASE=%PROJECT_PATH%/db.sqlite;LOG=" + Path + "/log;OTHER=/elsewhere" + Path);
                             })
                             .Press("Cancel"));
  EditFormADOConnProvider(P);
  const auto& Q = HeadlessDialogResponder()->Questions();
  // Exactly two questions for three parameters that contain the path show that OTHER was not asked
  // about. ASSERT, because the lines after it index into the list.
  ASSERT_EQ(Q.size(), 2u);
  EXPECT_EQ(Q[0].Text, "Parameter \"DATABASE\" contains a string of \"" + Path +
                           "\" path\rDo you want to replace the path by the macro variable %PROJECT_PATH% ?");
  EXPECT_EQ(Q[1].Buttons, (TMsgDlgButtons{mbYes, mbNo}));
}

TEST_F(ADODesign, EditConnectionWritesTheDataLinkFileOnlyOnOkAndOnlyOverADataLinkFile) {
  auto* P = Create<TADOConnectionProviderVx>();
  const std::filesystem::path Udl = Dir / "DesignConnectionParamsVx.Udl";
  // An older string names the file with a backslash after the macro.
  P->InlineConnection()->SetConnectionString("FILE NAME=%PROJECT_PATH%\\DesignConnectionParamsVx.Udl");
  const String Secret = test::TestPassword();
  // One round needs two modal answers, queued in the order the dialogs open: first the provider
  // editor, then the connection-string editor that its Edit connection button brings up. Close is
  // the button that ends the provider editor once the inner dialog is done.
  auto EditAnswer = [&](const char* Close) {
    Host->QueueModalAnswer(Editing().Press("Edit connection").Press(Close));
    Host->QueueModalAnswer(
        ConnectionStringEditor(SQLiteString().substr(0, 0) + "DATABASE=" + Dir.string() + "/x.db\nPWD=" + Secret));
  };
  // Cancel writes nothing.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbNo));
  // The DATABASE value typed in lies under the project folder, so each round also raises the
  // question about the macro. That is why a message answer is queued before every call of
  // EditAnswer.
  EditAnswer("Cancel");
  EXPECT_FALSE(EditFormADOConnProvider(P));
  EXPECT_FALSE(std::filesystem::exists(Udl));
  // OK writes the file (without the password), the macro put in for the folder.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbYes));
  EditAnswer("Ok");
  EXPECT_TRUE(EditFormADOConnProvider(P));
  ASSERT_TRUE(std::filesystem::exists(Udl));
  // Yes to the question turned the folder into the macro before the file was written, and the PWD
  // line typed into the editor is not among what is read back.
  EXPECT_EQ(ReadDataLinkFile(Udl.string()), "DATABASE=%PROJECT_PATH%/x.db");
  EXPECT_EQ(FileText(Udl).find(Secret), String::npos);
  // In file mode the edited parameters go to the file. The provider's string still only names that
  // file and keeps the backslash it was written with.
  EXPECT_EQ(P->InlineConnection()->ConnectionString(), "FILE NAME=%PROJECT_PATH%\\DesignConnectionParamsVx.Udl");
  // Another kind of file at the path is refused and kept.
  P->InlineConnection()->SetConnectionString("FILE NAME=%PROJECT_PATH%/notes.txt");
  { std::ofstream(Dir / "notes.txt") << "my notes"; }
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbNo));
  EditAnswer("Ok");
  // A try block instead of EXPECT_THROW, because the message is compared too; ADD_FAILURE covers
  // the case that nothing is thrown at all.
  try {
    EditFormADOConnProvider(P);
    ADD_FAILURE() << "another file was overwritten";
  } catch (EDesignError& E) {
    EXPECT_EQ(E.Message(), (Dir / "notes.txt").string() + " is not a data-link file");
  }
  EXPECT_EQ(FileText(Dir / "notes.txt"), "my notes");
}

TEST_F(ADODesign, EditConnectionInMacroModeShowsNoPasswordAndKeepsIt) {
  auto* P = Create<TADOConnectionProviderVx>();
  const String Secret = test::TestPassword();
  P->InlineConnection()->SetConnectionString("DSN=old;UID=u;PWD=" + Secret);
  std::vector<String> Shown;
  // The Do step sits between the two presses, so Shown holds the rows as the connection-string
  // editor left them and before Ok closes the form.
  Host->QueueModalAnswer(
      Editing().Press("Edit connection").Do([&](TCustomForm* F) { Shown = ShownParams(Editor(F)); }).Press("Ok"));
  Host->QueueModalAnswer(TModalAnswer::For("DataLink ConnectionString")
                             .Do([&](TCustomForm* F) {
                               for (Integer I = 0; I < F->ComponentCount(); ++I)
                                 if (auto* M = dynamic_cast<TMemo*>(F->Components(I))) {
                                   // Both checks are needed: the first would also pass if the PWD
                                   // line were simply left out, and the second shows that it is
                                   // there with its value hidden.
                                   EXPECT_EQ(M->Lines()->Text().find(Secret), String::npos);
                                   EXPECT_NE(M->Lines()->Text().find("PWD=********"), String::npos);
                                   // Asterisks left in place mean that the password was not
                                   // touched. DSN changes from old to new here, while PWD must end
                                   // up as the stored password and not as eight asterisks.
                                   M->Lines()->SetText("DSN=new\nUID=u\nPWD=********");
                                 }
                             })
                             .Press("OK"));
  EXPECT_TRUE(EditFormADOConnProvider(P));
  EXPECT_EQ(Shown, (std::vector<String>{"DSN=new", "UID=u", "PWD=********"}));
  EXPECT_EQ(P->InlineConnection()->ConnectionString(), "DSN=new;UID=u;PWD=" + Secret);
}

TEST_F(ADODesign, TestConnectionUsesItsOwnConnectionAndPasswordsStayMasked) {
  auto* P = Create<TADOConnectionProviderVx>();
  const String Secret = test::TestPassword();
  P->InlineConnection()->SetConnectionString(SQLiteString() + ";PWD=" + Secret);
  // Opened beforehand so that the check after the dialog has something to show: had the connection
  // test borrowed this connection, opening and closing it would leave it closed.
  P->InlineConnection()->Connection()->Open();
  ASSERT_TRUE(P->InlineConnection()->Connected());
  // Meant for the message that reports the outcome of the connection test, not for the editor
  // itself, whose answers go through the host's own queue.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
  std::vector<String> Shown;
  Host->QueueModalAnswer(Editing()
                             .Do([&](TCustomForm* F) {
                               TFormADOConnProviderEdit* E = Editor(F);
                               Shown = ShownParams(E);
                               TMemTableVx* T = E->mtConnParams();
                               // Within a lambda a failed ASSERT leaves the lambda only and not
                               // the test, so the checks after the dialog still run. Locate also
                               // makes PWD the current row for the lines below.
                               ASSERT_TRUE(T->Locate("Name", Variant("PWD"), {}));
                               // Text is what a cell editor starts from, so it has to be masked
                               // just as DisplayText is; AsString further down still gives the
                               // real password.
                               EXPECT_EQ(T->FieldByName("Value")->Text(), "********");
                               // The mask typed back keeps the password; a new text replaces it.
                               TColumnVx* Value = E->DBGridVx2()->Columns()->Columns(1);
                               String Text = "********";
                               Variant V;
                               bool UseText = true, Handled = false;
                               // The column's handler is called directly with the text a user
                               // would have typed. Handled coming back true says that it dealt
                               // with the text itself, and the field still holds the password
                               // rather than the mask.
                               Value->OnUpdateData()(Value, Text, V, UseText, Handled);
                               EXPECT_TRUE(Handled);
                               EXPECT_EQ(T->FieldByName("Value")->AsString(), Secret);
                             })
                             .Press("Test connection")
                             .Press("Cancel"));
  EXPECT_FALSE(EditFormADOConnProvider(P));
  EXPECT_TRUE(P->InlineConnection()->Connected()) << "the inline connection was toggled";
  for (const String& S : Shown) EXPECT_EQ(S.find(Secret), String::npos) << S;
  // The loop before this would also pass if the password row were missing, so the masked row is
  // looked for by name.
  EXPECT_NE(std::find(Shown.begin(), Shown.end(), "PWD=********"), Shown.end());
  const auto& Q = HeadlessDialogResponder()->Questions();
  ASSERT_EQ(Q.size(), 1u);
  EXPECT_EQ(Q[0].Text, "Test connetion succeeded");
  // The component editor's verb runs the same dialog and tells the designer.
  std::unique_ptr<TComponentEditor> Ed = Host->Registries().GetComponentEditor(P, Module);
  ASSERT_EQ(Ed->GetVerbCount(), 1);
  EXPECT_EQ(Ed->GetVerb(0), "ConnectionProvider Editor ...");
  // Only the difference is tested, since creating components on the module may already have
  // counted as changes.
  const Integer Before = Module->ModifiedCount();
  Host->QueueModalAnswer(Editing().Press("Ok"));
  Ed->ExecuteVerb(0);
  EXPECT_EQ(Module->ModifiedCount(), Before + 1);
  // Ok on an untouched editor writes the string back with the real password, although the rows on
  // screen only ever showed the mask.
  EXPECT_EQ(P->InlineConnection()->ConnectionString(), SQLiteString() + ";PWD=" + Secret);
}

// ---------------------------------------------------------------------------
// The design database

TEST_F(ADODesign, TheBuilderMatchesByConnectionComponentOrExactStringAndKeepsTheDialogsOrder) {
  auto* App = Create<TADOConnection>();
  App->SetConnectionString(SQLiteString());
  auto* Driver = Create<TADODataDriverVx>();
  // ByString has to be made before ByComponent. For a driver without a connection component both
  // of them match the exact string, and the one earlier in the list must be taken.
  auto* ByString = new TADODesignDataBaseVx(true, nullptr);
  ByString->Connection()->SetConnectionString(SQLiteString());
  auto* ByComponent = new TADODesignDataBaseVx(true, nullptr);
  ByComponent->Connection()->SetConnectionString(SQLiteString());
  ByComponent->SetApplicationConnection(App);
  // A driver on a connection component matches only the design database
  // made from it; one without matches by the exact string.
  struct TCase {
    TADOConnection* Connection;
    String Text;
    bool MatchesString, MatchesComponent;
  };
  // With App set, the driver's text plays no part, whether empty or equal. Without it the string
  // decides, and the upper-cased text shows that letter case counts.
  const TCase Cases[] = {{App, "", false, true},
                         {App, SQLiteString(), false, true},
                         {nullptr, SQLiteString(), true, true},
                         {nullptr, UpperCase(SQLiteString()), false, false}};
  for (const TCase& C : Cases) {
    // The driver still holds the database of the previous pass; without this reset an old result
    // could be taken for a new one.
    Driver->SetDesignDataBase(nullptr);
    Driver->SetADOConnection(C.Connection);
    Driver->SetConnectionString(C.Text);
    EXPECT_EQ(ByString->DesignDataBaseConnetionEqual(Driver), C.MatchesString) << C.Text;
    EXPECT_EQ(ByComponent->DesignDataBaseConnetionEqual(Driver), C.MatchesComponent) << C.Text;
    // The first match in list order is taken; without one the connection
    // list is shown (cancelled here).
    const bool Any = C.MatchesString || C.MatchesComponent;
    // Only the last case opens the connection list. An answer queued for the others would never be
    // used and would fail the test in TearDown.
    if (!Any)
      Host->QueueModalAnswer(TModalAnswer::For("Active design connections").Do([](TCustomForm* F) {
        static_cast<TfDesignConnectionListVx*>(F)->tbCancel()->Click();
      }));
    ADODataDriverDesignDataBuilder(Driver);
    TDesignDataBaseVx* Expected = C.MatchesString ? ByString : C.MatchesComponent ? ByComponent : nullptr;
    EXPECT_EQ(Driver->GetDesignDataBase(), Expected) << C.Text;
  }
  // The application's connection going away ends the identity.
  Driver->SetDesignDataBase(nullptr);
  // The last case left the driver without a connection component, so what is tested here is that
  // ByComponent itself notices the deletion and does not keep a pointer to a freed object.
  delete App;
  EXPECT_EQ(ByComponent->ApplicationConnection(), nullptr);
  // With no design database at all the engine dialog comes first; cancelled,
  // the driver stays without one.
  UnregisterAccessEngine(ADOAccessEngineName);
  // Taking the engine out empties the list of design databases, as the next check confirms;
  // registering it again gives the dialog an engine to offer. ByString and ByComponent are not
  // used after this.
  RegisterADOAccessEngines();
  ASSERT_EQ(GetDesignDataBaseList()->Count(), 0);
  Host->QueueModalAnswer(TModalAnswer::For("Select Engine and DB Service")
                             .Do([](TCustomForm* F) {
                               auto* D = dynamic_cast<TfSelectFromList*>(F);
                               ASSERT_NE(D, nullptr);
                               EXPECT_EQ(D->cbEngine()->Text(), "ADO");
                               // The engine follows from the kind of driver, so the box shows ADO
                               // and cannot be changed.
                               EXPECT_FALSE(D->cbEngine()->Enabled());
                               EXPECT_EQ(D->eDataBaseName()->Text(), "DesingConnection1");
                             })
                             .Press("Cancel"));
  ADODataDriverDesignDataBuilder(Driver);
  EXPECT_EQ(Driver->GetDesignDataBase(), nullptr);
}

TEST_F(ADODesign, CommandsReadersAndFieldListsOnTheDesignConnection) {
  TADODesignDataBaseVx DB(false, nullptr);
  DB.Connection()->SetConnectionString(SQLiteString());
  // Driver and its command are gone when Run returns, while the cursor is read by the caller
  // afterwards, so the cursor must not depend on either.
  auto Run = [&](TSQLCommandTypeVx Type, const String& Text, std::unique_ptr<TDataSet>& Cursor) {
    TADODataDriverVx Driver(nullptr);
    TADOCommandVx* C = Driver.SelectCommand();
    C->SetCommandType(Type);
    C->GetCommandText()->SetText(Text);
    TDataSet* Out = nullptr;
    bool FreeOnEof = false;
    const Integer R = DB.Execute(C, Out, FreeOnEof);
    // FreeOnEof tells the receiver that the cursor is its own to free, and Cursor takes it over. A
    // command without rows leaves Out null, so the reset also clears the cursor of an earlier
    // call.
    EXPECT_TRUE(FreeOnEof);
    Cursor.reset(Out);
    return R;
  };
  std::unique_ptr<TDataSet> Cursor;
  // An update answers with the number of rows changed: Ann and Cid live in Oslo, hence 2. A select
  // or a table answers -1 and delivers its rows through the cursor instead.
  EXPECT_EQ(Run(cthUpdateQuery, "update DADO_CUST set CITY = 'Pisa' where CITY = 'Oslo'", Cursor), 2);
  EXPECT_EQ(Cursor, nullptr);
  EXPECT_EQ(Run(cthSelectQuery, "select NAME from DADO_CUST where CITY = 'Pisa' order by ID", Cursor), -1);
  ASSERT_NE(Cursor, nullptr);
  EXPECT_EQ(Cursor->RecordCount(), 2);
  EXPECT_EQ(Run(cthTable, "DADO_CUST", Cursor), -1);
  ASSERT_NE(Cursor, nullptr);
  EXPECT_EQ(Cursor->RecordCount(), 3);

  // Reader parameters come in name/value pairs; fewer than two elements make none.
  std::unique_ptr<TDataSet> R(
      DB.CreateReader("select NAME from DADO_CUST where ID = :ID", {Variant("ID"), Variant(2)}));
  EXPECT_EQ(R->FieldByName("NAME")->AsString(), "Bob");
  for (const TParamsArr& Short : {TParamsArr{}, TParamsArr{Variant("ID")}}) {
    std::unique_ptr<TADOQuery> Q(
        static_cast<TADOQuery*>(DB.CreateReader("select count(*) as N from DADO_CUST", Short)));
    EXPECT_EQ(Q->Parameters()->Count(), 0);
    EXPECT_EQ(Q->FieldByName("N")->AsInteger(), 3);
  }
  // The failure surfaces while the reader is being made, not at the first attempt to read from it.
  EXPECT_ANY_THROW(DB.CreateReader("select * from NO_SUCH_TABLE", {}));

  // GetFieldList fills a table that the caller has prepared, so the three columns are defined and
  // the data set created first. The result marks key fields with an asterisk, as in ID*, and its
  // order is that of the rows.
  auto Fields = [](TADODesignDataBaseVx& D, const String& Table, bool& Answer) {
    TMemTableVx T(nullptr);
    T.FieldDefs()->Add("FieldName", ftString, 100);
    T.FieldDefs()->Add("InKey", ftBoolean, 0);
    T.FieldDefs()->Add("FieldSize", ftInteger, 0);
    T.CreateDataSet();
    Answer = D.GetFieldList(Table, &T);
    std::vector<String> R;
    for (T.First(); !T.Eof(); T.Next())
      R.push_back(T.FieldByName("FieldName")->AsString() + (T.FieldByName("InKey")->AsBoolean() ? "*" : ""));
    return R;
  };
  bool Answer = false;
  EXPECT_EQ(Fields(DB, "DADO_CUST", Answer), (std::vector<String>{"ID*", "NAME", "CITY"}));
  EXPECT_TRUE(Answer);
  // A table that cannot be read says so with the engine's message.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
  EXPECT_TRUE(Fields(DB, "NO_SUCH_TABLE", Answer).empty());
  ASSERT_EQ(HeadlessDialogResponder()->Questions().size(), 1u);
  // Only the start is compared, because the rest of the message is the engine's own wording.
  EXPECT_TRUE(
      StartsStr("Cannot read the fields of table \"NO_SUCH_TABLE\": ", HeadlessDialogResponder()->Questions()[0].Text))
      << HeadlessDialogResponder()->Questions()[0].Text;
  // A provider's design database without a connection has none to read.
  auto* P = Create<TADOConnectionProviderVx>();
  // With its use at design time switched off, the provider's inline connection is not handed to
  // the design database, so GetConnection gives null and GetFieldList answers false after a
  // message.
  P->InlineConnection()->SetUseAtDesignTime(false);
  TADODesignDataBaseVx ForProvider(false, P);
  EXPECT_EQ(ForProvider.GetConnection(), nullptr);
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
  EXPECT_TRUE(Fields(ForProvider, "DADO_CUST", Answer).empty());
  EXPECT_FALSE(Answer);
  // The responder keeps the questions of the whole test, so the failed NO_SUCH_TABLE read is still
  // first in the list and this one is the last.
  EXPECT_EQ(HeadlessDialogResponder()->Questions().back().Text, "DataBase is not Connected.");
  // Its tree and SpecParams need a server type; the tree takes the ADO service anyway.
  String Reason;
  ForProvider.SetServerTypeAsServerSpecOperationsClass(TADODataDriverVx::StaticClass());
  EXPECT_EQ(ForProvider.SpecParamsServiceClass(), nullptr);
  EXPECT_FALSE(ForProvider.CanFormSpecParamsList(Reason));
  EXPECT_EQ(Reason, "Unable to form list of SpecParams. ConnectionProvider.ServerType is not assigned.");
  EXPECT_TRUE(ForProvider.CanBuildTreeDataSet(Reason));
  EXPECT_EQ(ForProvider.DBServiceClass(), DBServiceClassOf<TADOUniService>());
}

TEST_F(ADODesign, TheInteractorMovesTheParameterTableIntoTheCommandsADOParameters) {
  TADODataDriverVx Driver(nullptr);
  TADOCommandVx* Command = Driver.SelectCommand();
  Command->GetCommandText()->SetText("select * from DADO_CUST where ID = :ID and NAME = :NAME");
  // Setting the text is enough to create the parameters, one for each name in it. The later checks
  // need this starting point to show what was removed and what was added.
  ASSERT_EQ(Command->Parameters()->Count(), 2);
  auto Table = CreateParamsTable(nullptr);
  // The type goes into the table as the name of the field type and has to come out as the enum
  // value: the text ftInteger becomes ftInteger on the parameter.
  const std::tuple<const char*, const char*, Variant> Rows[] = {{"ID", "ftInteger", Variant(2)},
                                                                {"CITY", "ftString", Variant("Rome")}};
  for (const auto& [Name, Type, Value] : Rows) {
    Table->Append();
    Table->FieldByName("ParName")->SetAsString(Name);
    Table->FieldByName("ParType")->SetAsString(Type);
    Table->FieldByName("ParVarValue")->SetAsVariant(Value);
    Table->Post();
  }
  TStringList Text;
  Text.SetText("select * from DADO_CUST where ID = :ID and CITY = :CITY");
  TADODataDriverEditInteractorVx::Instance()->AssignEditDataToCommant(&Text, Table.get(), Command);
  // Both sides are read from string lists, which end each line with a break, so a comparison with
  // the plain literal would fail.
  EXPECT_EQ(Command->GetCommandText()->Text(), Text.Text());
  // NAME has no row and goes; CITY is made for its row; both take their
  // rows' types and values.
  TParameters* P = Command->Parameters();
  ASSERT_EQ(P->Count(), 2);
  // ID keeps its place at index 0 and its existing parameter, while CITY follows after it.
  EXPECT_EQ(P->Items(0)->Name(), "ID");
  EXPECT_EQ(P->Items(0)->DataType(), ftInteger);
  EXPECT_EQ(P->Items(0)->Value().AsInteger(), 2);
  EXPECT_EQ(P->Items(1)->Name(), "CITY");
  EXPECT_EQ(P->Items(1)->DataType(), ftString);
  EXPECT_EQ(P->Items(1)->Direction(), pdInput);
  EXPECT_EQ(P->Items(1)->Value().AsString(), "Rome");
}

TEST_F(ADODesign, UnloadingThePackageTakesEverythingItRegisteredAway) {
  // The checks before unloading mirror those after it: something must first be seen to be there
  // before its absence can prove that the package took it away.
  EXPECT_NE(GetAccessEngineByName("ADO"), nullptr);
  EXPECT_EQ(GetDBServiceByName("ADOUniService"), DBServiceClassOf<TADOUniService>());
  EXPECT_EQ(GetDriverEditInteractorForDataDriverVx(TADODataDriverVx::StaticClass()),
            TADODataDriverEditInteractorVx::Instance());
  EXPECT_TRUE(static_cast<bool>(GetDesignDataBuilderProcVx(TADODataDriverVx::StaticClass())));
  ASSERT_NE(ADOConnectionProviderDesignService(), nullptr);
  Integer Pairs = 0;
  // Each comparison adds 1 for an entry of the ADO engine and 0 for any other, so the sum counts
  // that engine's entries.
  for (Integer I = 0; I < GetDBServiceEngineList()->Count(); ++I)
    Pairs +=
        static_cast<TDBServiceItem*>(GetDBServiceEngineList()->Items(I))->AccessEngine == GetAccessEngineByName("ADO");
  EXPECT_EQ(Pairs, 5);
  auto* Driver = Create<TADODataDriverVx>();
  auto* Provider = Create<TADOConnectionProviderVx>();
  const std::vector<String> Before = Module->RequiredUnits();
  EXPECT_NE(std::find(Before.begin(), Before.end(), "Data.Win.ADODB"), Before.end());
  // The provider's design database comes from the package's service.
  auto* DB = dynamic_cast<TADODesignDataBaseVx*>(ADOConnectionProviderDesignService()->CreateDesignDataBase(Provider));
  ASSERT_NE(DB, nullptr);
  EXPECT_FALSE(DB->IsPublicDataBase());
  // What the service returns belongs to the caller, and this database is not a public one, so it
  // is deleted here.
  delete DB;
  auto* Public = new TADODesignDataBaseVx(true, nullptr);
  Public->Connection()->SetConnectionString(SQLiteString() + ";PWD=" + test::TestPassword());
  // The description masks the password, while the connection it is made from keeps the real one.
  EXPECT_EQ(Public->Description(), SQLiteString() + ";PWD=********");
  // The driver holds this database at the moment the package goes. Afterwards it has to answer
  // null and not a pointer to something that went with the package.
  Driver->SetDesignDataBase(Public);
  Host->UnloadPackage(ADODesignPackageName);
  EXPECT_EQ(GetAccessEngineByName("ADO"), nullptr);
  EXPECT_EQ(GetDBServiceByName("ADOUniService"), nullptr);
  // The same class now falls back to the general interactor, so a driver can still be edited
  // without the package.
  EXPECT_EQ(GetDriverEditInteractorForDataDriverVx(TADODataDriverVx::StaticClass()),
            TDataDriverEditInteractorVx::Instance());
  EXPECT_FALSE(static_cast<bool>(GetDesignDataBuilderProcVx(TADODataDriverVx::StaticClass())));
  EXPECT_EQ(ADOConnectionProviderDesignService(), nullptr);
  EXPECT_EQ(Driver->GetDesignDataBase(), nullptr);
  // The list itself may be gone after unloading, so it is asked for and tested in each pass before
  // its Count is read.
  for (Integer I = 0; GetDBServiceEngineList() && I < GetDBServiceEngineList()->Count(); ++I)
    EXPECT_NE(static_cast<TDBServiceItem*>(GetDBServiceEngineList()->Items(I))->DBService,
              DBServiceClassOf<TADOUniService>());
  // Driver and Provider are still on the module, so the unit disappears because the package that
  // named it is gone and not because its components are.
  const std::vector<String> After = Module->RequiredUnits();
  EXPECT_EQ(std::find(After.begin(), After.end(), "Data.Win.ADODB"), After.end());
  // Loading a second time shows that unloading left nothing behind that would stop the package
  // from registering again.
  Host->LoadPackage(ADODesignPackageName);
  EXPECT_NE(GetAccessEngineByName("ADO"), nullptr);
}

// ---------------------------------------------------------------------------
// "Edit SQLDataDriver" on an ADO driver

TEST_F(ADODesign, EditSQLDataDriverMakesTheDesignDatabaseRunsBuildsUpdatesAndOkCopiesThem) {
  auto* App = Create<TADOConnection>();
  App->SetConnectionString(SQLiteString());
  auto* Driver = Create<TADODataDriverVx>();
  // The driver works through a connection component, which ties the design database made for it to
  // App and lets a later driver find it again.
  Driver->SetADOConnection(App);
  Driver->SelectSQL()->SetText("select ID, NAME, CITY from DADO_CUST");
  std::vector<String> Roots;
  // Answers are queued in the order the dialogs open. This window comes first and stays open
  // throughout: its Execute step uses up the next two answers, and Build updates the last two, the
  // list dialog appearing while the commands are generated.
  Host->QueueModalAnswer(TModalAnswer::For("Edit - ADODataDriverVx1 (TADODataDriverVx)")
                             .Press("&Execute")
                             .Do([&](TCustomForm* F) {
                               auto* W = dynamic_cast<TSQLDataEditWin*>(F);
                               ASSERT_NE(W, nullptr);
                               EXPECT_EQ(W->ResultTable()->RecordCount(), 3);
                               EXPECT_EQ(W->ResultTable()->FieldByName("NAME")->AsString(), "Ann");
                               // The database was made after the window opened: the schema is refreshed.
                               W->RefreshSchemaClick();
                               TDataSet* Tree = W->TreeGrid()->DataSource()->DataSet();
                               ASSERT_NE(Tree, nullptr);
                               for (Tree->First(); !Tree->Eof(); Tree->Next())
                                 Roots.push_back(Tree->FieldByName("Name")->AsString());
                             })
                             .Press("Build updates")
                             .Press("Ok"));
  // No design database yet: Execute asks for one with the engine dialog,
  // then opens the connection-string editor over its own connection.
  Host->QueueModalAnswer(TModalAnswer::For("Select Engine and DB Service").Choose("ADOUniService").Press("Ok"));
  Host->QueueModalAnswer(TModalAnswer::For("DesignConnection ConnectionString").Press("OK"));
  // This answer names no dialog, so the cast inside is what shows that the update editor took it.
  Host->QueueModalAnswer(TModalAnswer()
                             .Press("Get &Table Fields")
                             .Do([](TCustomForm* F) {
                               auto* D = dynamic_cast<TUpdateSQLEditFormVx*>(F);
                               ASSERT_NE(D, nullptr);
                               // The two comparisons must agree for an item to be selected. In the
                               // key list that holds for ID alone, and in the update list for
                               // everything except ID, so NAME and CITY are updated and ID
                               // identifies the row.
                               for (TListBox* L : {D->KeyFieldList(), D->UpdateFieldList()})
                                 for (Integer I = 0; I < L->Items()->Count(); ++I)
                                   L->SetSelected(I, (L == D->KeyFieldList()) == (L->Items()->Strings(I) == "ID"));
                             })
                             .Press("&Generate update commands")
                             .Press("&OK"));
  // Generating asks which server type answers SpecParams questions (none here).
  Host->QueueModalAnswer(TModalAnswer::For("Select from list").Press("Cancel"));
  EXPECT_EQ(EditSQLDataDriverVx(Driver, nullptr), mrOk);
  auto* DB = dynamic_cast<TADODesignDataBaseVx*>(Driver->GetDesignDataBase());
  ASSERT_NE(DB, nullptr);
  EXPECT_EQ(DB->ApplicationConnection(), App);
  EXPECT_EQ(DB->DesignConnectionName(), "DesingConnection1");
  EXPECT_EQ(DB->DBServiceClass(), DBServiceClassOf<TADOUniService>());
  EXPECT_EQ(Roots, (std::vector<String>{"Tables", "Views", "Synonyms", "SystemTables", "Procedures"}));
  // The fields picked for updating form the set part. The key stands only in the where part, as
  // OLD_ID, so that the row is found by the key it had before the edit.
  EXPECT_EQ(Driver->UpdateSQL()->Text(),
            "update DADO_CUST\nset\n  NAME = :NAME,\n  CITY = :CITY\nwhere\n  ID = :OLD_ID\n");
  // The next driver on the same connection shares it without asking.
  auto* Second = Create<TADODataDriverVx>();
  Second->SetADOConnection(App);
  // No answers are queued for this call: the builder finds DB because its ApplicationConnection is
  // App, the component that Second uses as well.
  ADODataDriverDesignDataBuilder(Second);
  EXPECT_EQ(Second->GetDesignDataBase(), DB);
}

}  // namespace
}  // namespace vx
