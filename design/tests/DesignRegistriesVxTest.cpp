// The registries of the SQL data-driver design environment with the design
// package and the SQLite test package loaded in the host: DB services,
// access engines and their pairs, public design databases, edit
// interactors, the design-data builder the runtime calls, and the folder
// of a connection provider's project.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "design/DBServicesVx.h"
#include "design/DesignConnListVx.h"
#include "design/DesignDataBaseVx.h"
#include "design/DesignerHost.h"
#include "design/SQLDataEditWinVx.h"
#include "design/tests/DesignSQLiteEngine.h"
#include "design/tests/DesignTestSupport.h"
#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/win/Headless.h"

namespace vx {
namespace registries_test {

using sqlitetest::MakeTestDataBaseFile;
using sqlitetest::TCountingDriver;
using sqlitetest::SQLiteTestEngine;
using sqlitetest::TSQLiteDesignDataBase;
using sqlitetest::TSQLiteTestAccessEngine;

// Fills the name slot of the records below. The tests find a service by the name given to
// RegisterDBService, not by this one.
String NoName() { return String(); }
// Operations classes no service of the package reports.
TServerSpecOperationsVxClass SybaseOps() { return TSybaseSpecOperationsVx::StaticClass(); }
// Differs from SybaseOps, so a lookup by this class has ServiceC as its single candidate among the
// three records.
TServerSpecOperationsVxClass BaseOps() { return TServerSpecOperationsVx::StaticClass(); }

// Service classes as the registry sees them: a class record each.
const TDBServiceClassVx ServiceA{TObject::StaticClass(), &NoName, &SybaseOps};
// Reports the same operations class as ServiceA on purpose: a lookup by SybaseOps then has two
// candidates and registration order must decide. The tests compare record addresses, so two
// records with equal content still count as different services.
const TDBServiceClassVx ServiceB{TObject::StaticClass(), &NoName, &SybaseOps};
const TDBServiceClassVx ServiceC{TObject::StaticClass(), &NoName, &BaseOps};

// A driver family below the SQL driver, and interactors for it.
class TDriverD : public TSQLDataDriverVx {
  VX_CLASS(TDriverD, TSQLDataDriverVx)
 public:
  using TSQLDataDriverVx::TSQLDataDriverVx;
};
// No test registers an interactor for this class itself, so whatever is found for it was
// registered for an ancestor.
class TDriverE : public TDriverD {
  VX_CLASS(TDriverE, TDriverD)
 public:
  using TDriverD::TDriverD;
};
class TInteractorD : public TDataDriverEditInteractorVx {
  VX_CLASS(TInteractorD, TDataDriverEditInteractorVx)
 public:
  TInteractorD() = default;
  // The registry is handed a bare pointer and the tests compare it, so there is one shared object
  // that lives until the process ends.
  static const TInteractorD* Instance() {
    static const TInteractorD Shared;
    return &Shared;
  }
};

VX_IMPLEMENT_CLASS(TDriverD)
VX_IMPLEMENT_CLASS(TDriverE)
VX_IMPLEMENT_CLASS(TInteractorD)

std::vector<String> Names(TStrings* List) {
  // Copies the names out, so the result keeps the state of this moment when the registry's list
  // changes later.
  std::vector<String> R;
  for (Integer I = 0; I < List->Count(); ++I) R.push_back(List->Strings(I));
  return R;
}

// Runs each test in a new designer host with both packages loaded. The order matters both ways:
// the base class creates the host before a package can be loaded, and destroys it only after this
// class has done its own checks.
class DesignRegistriesVx : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    Host->LoadPackage(DesignPackageName);
    // The definition is kept for the whole process and a repeated call returns at once; loading,
    // in contrast, has to happen again for each new host.
    sqlitetest::DefineSQLiteTestPackage();
    Host->LoadPackage(sqlitetest::SQLiteTestPackageName);
  }
  void TearDown() override {
    // Removes the names the tests register, so none is carried into the next test. A name that is
    // not registered is ignored, which lets the loop run after tests that used none of them.
    for (const char* N : {"Alpha", "Beta", "Gamma"}) UnregisterDBService(N);
    // An answer still queued means that a dialog the test counted on never opened. The base
    // TearDown frees the host, so this has to be asked first.
    EXPECT_EQ(Host->PendingModalAnswers(), 0u);
    DesignHostTest::TearDown();
  }
  // A public design database of the test engine on a fresh file.
  TSQLiteDesignDataBase* NewPublic() {
    // The cast holds because the test engine creates nothing but this class. The engine makes
    // public databases by default, so the result belongs to the public list and must not be
    // deleted by the test; it dies when an engine is unregistered. The test package has to be
    // loaded, or there is no engine to call.
    return static_cast<TSQLiteDesignDataBase*>(
        SQLiteTestEngine()->CreateDesignDataBase(nullptr, nullptr, MakeTestDataBaseFile()));
  }
};

TEST_F(DesignRegistriesVx, AServiceRegisteredAgainInAnotherCaseReplacesItsEntryAtTheEnd) {
  RegisterDBService("Alpha", &ServiceA);
  RegisterDBService("Beta", &ServiceB);
  // The list goes from Alpha, Beta to Beta, ALPHA: the old entry is taken out and the new one
  // appended with its own spelling, not changed in place.
  RegisterDBService("ALPHA", &ServiceC);
  const std::vector<String> All = Names(GetDBServiceList());
  ASSERT_GE(All.size(), 2u);
  // Counted from the end because the design package has already put its default services at the
  // front.
  EXPECT_EQ(All[All.size() - 2], "Beta");
  EXPECT_EQ(All.back(), "ALPHA");
  // SameText ignores case, so this would count both "Alpha" and "ALPHA" if the old entry had
  // survived.
  EXPECT_EQ(std::count_if(All.begin(), All.end(), [](const String& N) { return SameText(N, "alpha"); }), 1);
  EXPECT_EQ(GetDBServiceByName("alpha"), &ServiceC);
  EXPECT_EQ(GetDBServiceByName("Gamma"), nullptr);
  // A third spelling, to show that removal ignores case just as registration and lookup do.
  UnregisterDBService("aLpHa");
  EXPECT_EQ(GetDBServiceByName("Alpha"), nullptr);
  UnregisterDBService("Gamma");  // not registered: nothing happens
}

TEST_F(DesignRegistriesVx, OfTwoServicesWithOneOperationsClassTheEarlierRegisteredAnswers) {
  RegisterDBService("Alpha", &ServiceA);
  RegisterDBService("Beta", &ServiceB);
  RegisterDBService("Gamma", &ServiceC);
  // ServiceA and ServiceB both report this class; the search runs in registration order and stops
  // at the first.
  EXPECT_EQ(GetDBServiceByServerSpecOperationsClass(SybaseOps()), &ServiceA);
  EXPECT_EQ(GetDBServiceByServerSpecOperationsClass(BaseOps()), &ServiceC);
  EXPECT_EQ(GetDBServiceByServerSpecOperationsClass(TOracleSpecOperationsVx::StaticClass()),
            GetDBServiceByName("Oracle"));
  // Registered again, Alpha's latest registration is now the younger.
  RegisterDBService("Alpha", &ServiceA);
  // The order is now Beta, Gamma, Alpha, so ServiceB is the first to report the Sybase class.
  // Registering a service again therefore costs it its precedence.
  EXPECT_EQ(GetDBServiceByServerSpecOperationsClass(SybaseOps()), &ServiceB);
  EXPECT_EQ(GetServerSpecOperationsByDBServiceClass(&ServiceC), BaseOps());
  UnregisterDBService("Gamma");
  // The record still carries its BaseOps function, yet the answer is nullptr: the reverse lookup
  // goes by what is registered, not by what the record could report.
  EXPECT_EQ(GetServerSpecOperationsByDBServiceClass(&ServiceC), nullptr);
}

TEST_F(DesignRegistriesVx, NilClassesAndEnginesAreRefusedAndNothingIsRegistered) {
  // The default services are registered already, so the check below compares with this count
  // instead of with zero.
  const Integer Services = GetDBServiceList()->Count();
  // One refused call with the exact message it must raise. The message starts with the name of the
  // registering function, so a refusal by some other routine on the way would not pass.
  struct TCase {
    std::function<void()> Call;
    const char* Message;
  };
  const TCase Cases[] = {
      {[] { RegisterAccessEngine("Nil", nullptr); }, "RegisterAccessEngine: Engine is nil"},
      {[] { RegisterDBService("Nil", nullptr); }, "RegisterDBService: ServiceClass is nil"},
      {[] { RegisterDBServiceEngine(nullptr, &ServiceA); }, "RegisterDBServiceEngine: Engine is nil"},
      {[] { RegisterDBServiceEngine(SQLiteTestEngine(), nullptr); }, "RegisterDBServiceEngine: ServiceClass is nil"},
      {[] { RegisterDesignDataBaseClass("Nil", nullptr); }, "RegisterDesignDataBaseClass: DesignDataBaseClass is nil"},
      {[] { RegisterDataDriverEditInteractorVx(nullptr, TDriverD::StaticClass()); },
       "RegisterDataDriverEditInteractorVx: InteractorClass is nil"},
      {[] { RegisterDataDriverEditInteractorVx(TInteractorD::Instance(), nullptr); },
       "RegisterDataDriverEditInteractorVx: DataDriverClass is nil"},
  };
  for (const TCase& C : Cases) {
    try {
      C.Call();
      // Reached when the call returned without raising. The failure is recorded and the loop goes
      // on, so one accepted nil does not hide the others.
      ADD_FAILURE() << "accepted: " << C.Message;
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
  }
  EXPECT_EQ(GetAccessEngineByName("Nil"), nullptr);
  EXPECT_EQ(GetDBServiceList()->Count(), Services);
  EXPECT_EQ(GetDesignDataBaseClassByName("Nil"), nullptr);
  // The list itself may be nullptr, which counts as empty here just as a list without items does.
  if (TObjectList* Pairs = GetDBServiceEngineList()) {
    EXPECT_EQ(Pairs->Count(), 0);
  }
  // The lookups that once called into nil still answer.
  EXPECT_EQ(GetDBServiceByServerSpecOperationsClass(SybaseOps()), nullptr);
  // The refused registration for TDriverD must leave no trace, so the search from TDriverE still
  // ends at the base interactor.
  EXPECT_EQ(GetDriverEditInteractorForDataDriverVx(TDriverE::StaticClass()), TDataDriverEditInteractorVx::Instance());
}

TEST_F(DesignRegistriesVx, UnregisteringAnUnknownEngineStillDestroysEveryPublicDatabase) {
  TSQLiteDesignDataBase* A = NewPublic();
  TSQLiteDesignDataBase* B = NewPublic();
  // Not public, so the list below holds two databases although three exist.
  TSQLiteDesignDataBase Private(false, MakeTestDataBaseFile());
  ASSERT_EQ(GetDesignDataBaseList()->Count(), 2);
  EXPECT_EQ(GetDesignDataBaseList()->Items(0), A);
  TSQLDataDriverVx Driver(nullptr);
  // Gives the destruction of B a witness: the driver has to let go of it by itself.
  Driver.SetDesignDataBase(B);
  // No engine has this name, yet the public databases are destroyed all the same. A and B are
  // dangling pointers from here on and must not be used.
  UnregisterAccessEngine("NeverRegistered");
  EXPECT_EQ(GetDesignDataBaseList()->Count(), 0);
  EXPECT_EQ(Driver.GetDesignDataBase(), nullptr);
  // The engine that made the databases stays registered; just its public databases are gone.
  EXPECT_NE(GetAccessEngineByName(sqlitetest::SQLiteTestEngineName), nullptr);
}

TEST_F(DesignRegistriesVx, APairRegisteredTwiceIsOneItemAndUnregisteringTakesTheFirstOfItsClass) {
  TSQLiteTestAccessEngine* Engine = SQLiteTestEngine();
  // Registration hands the engine over to the registry, which frees it when it is replaced or
  // unregistered. The test therefore never deletes it.
  auto* Other = new TSQLiteTestAccessEngine;
  RegisterAccessEngine("OtherEngine", Other);
  TDBServiceItem* First = RegisterDBServiceEngine(Engine, &ServiceA);
  // A pair is known by engine and service class together, so the repeated call returns the
  // existing item and adds none.
  EXPECT_EQ(RegisterDBServiceEngine(Engine, &ServiceA), First);
  // Same service class but another engine, hence an item of its own.
  TDBServiceItem* Second = RegisterDBServiceEngine(Other, &ServiceA);
  RegisterDBServiceEngine(Engine, &ServiceB);
  TObjectList* Pairs = GetDBServiceEngineList();
  ASSERT_NE(Pairs, nullptr);
  EXPECT_EQ(Pairs->Count(), 3);
  // The pairs are (Engine, A), (Other, A), (Engine, B). Each call removes one pair, the first with
  // the given class, so Second moves to index 0 and the count drops from 3 to 2.
  UnregisterDBServiceEngine(&ServiceA);
  ASSERT_EQ(Pairs->Count(), 2);
  EXPECT_EQ(Pairs->Items(0), Second);
  UnregisterDBServiceEngine(&ServiceA);
  UnregisterDBServiceEngine(&ServiceB);
  EXPECT_EQ(Pairs->Count(), 0);
  // The same engine again under its name stays as it is; under another
  // name it is refused (it would be freed twice).
  RegisterDBServiceEngine(Other, &ServiceC);
  RegisterAccessEngine("OTHERENGINE", Other);
  EXPECT_EQ(GetAccessEngineByName("OtherEngine"), Other);
  // Had the repeated registration freed and replaced the engine, its pair would have gone too; a
  // count of 1 shows that it was left alone.
  EXPECT_EQ(Pairs->Count(), 1);
  try {
    RegisterAccessEngine("Alias", Other);
    ADD_FAILURE() << "registered twice";
  } catch (const Exception& E) {
    // The message gives the first spelling, so registering the same engine as "OTHERENGINE" did
    // not rename the entry.
    EXPECT_EQ(E.Message(), "RegisterAccessEngine: Engine is already registered as OtherEngine");
  }
  EXPECT_EQ(GetAccessEngineByName("Alias"), nullptr);
  // Re-registering an engine name frees the engine it replaces.
  RegisterAccessEngine("otherengine", new TSQLiteTestAccessEngine);
  // Other has been freed by now and just its address is compared. The new engine was allocated
  // while the old one still lived, so the two addresses cannot be equal.
  EXPECT_NE(GetAccessEngineByName("OtherEngine"), Other);
  EXPECT_EQ(Pairs->Count(), 0) << "the freed engine's pair went with it";
  UnregisterAccessEngine("OtherEngine");
  EXPECT_EQ(GetAccessEngineByName("OtherEngine"), nullptr);
}

TEST_F(DesignRegistriesVx, InteractorsGoByTheNearestRegisteredAncestor) {
  const TDataDriverEditInteractorVx* Base = TDataDriverEditInteractorVx::Instance();
  EXPECT_EQ(GetDriverEditInteractorForDataDriverVx(TDriverE::StaticClass()), Base);
  RegisterDataDriverEditInteractorVx(TInteractorD::Instance(), TDriverD::StaticClass());
  EXPECT_EQ(GetDriverEditInteractorForDataDriverVx(TDriverE::StaticClass()), TInteractorD::Instance());
  // The search goes from a class up to its ancestors, so a registration for TDriverD does not
  // reach the class above it.
  EXPECT_EQ(GetDriverEditInteractorForDataDriverVx(TSQLDataDriverVx::StaticClass()), Base);
  // The later of two registrations for one class wins.
  RegisterDataDriverEditInteractorVx(Base, TDriverD::StaticClass());
  EXPECT_EQ(GetDriverEditInteractorForDataDriverVx(TDriverE::StaticClass()), Base);
  UnregisterDataDriverEditInteractorVx(Base);  // the front pair: Base for D
  // The older pair for TDriverD was hidden, not replaced, and answers again once the newer one is
  // removed.
  EXPECT_EQ(GetDriverEditInteractorForDataDriverVx(TDriverE::StaticClass()), TInteractorD::Instance());
  UnregisterDataDriverEditInteractorVx(TInteractorD::Instance());
  // With both TDriverD pairs gone, the search climbs on to the registration made by the design
  // package. Unregistering Base above took away one pair and left that one in place.
  EXPECT_EQ(GetDriverEditInteractorForDataDriverVx(TDriverE::StaticClass()), Base);
  // A class with no registration on its way up gets nullptr; the base interactor is not a general
  // fallback.
  EXPECT_EQ(GetDriverEditInteractorForDataDriverVx(TMemTableVx::StaticClass()), nullptr);
  EXPECT_EQ(GetDriverEditInteractorForDataDriverVx(TDataDriverVx::StaticClass()), nullptr);
}

TEST_F(DesignRegistriesVx, TheBaseInteractorMovesTheEditorsTextAndParametersIntoACommand) {
  const TDataDriverEditInteractorVx* I = TDataDriverEditInteractorVx::Instance();
  TSQLiteDesignDataBase DB(false, MakeTestDataBaseFile());
  // The questions accept nullptr and answer no, so a caller may ask before a design database
  // exists.
  EXPECT_FALSE(I->CanBuildQueryPlan(nullptr));
  EXPECT_FALSE(I->CanCheckSQLText(nullptr));
  EXPECT_FALSE(I->CanBuildQueryPlan(&DB));
  TSQLDataDriverVx Driver(nullptr);
  TCustomSQLCommandVx* Command = Driver.SelectCommand();
  TStringList Text;
  Text.Add("select * from CUSTOMERS where CITY = :CITY");
  std::unique_ptr<TMemTableVx> Params = CreateParamsTable(nullptr);
  Params->Open();
  // One row for the single :CITY marker in the text. Its name and its value must both arrive in
  // the command's parameter.
  Params->AppendRecord({"CITY", "ftString", "Oslo", "Oslo"});
  I->AssignEditDataToCommant(&Text, Params.get(), Command);
  EXPECT_EQ(Command->CommandText()->Strings(0), Text.Strings(0));
  ASSERT_EQ(Command->GetParams()->Count(), 1);
  EXPECT_EQ(Command->GetParams()->Items(0)->Name(), "CITY");
  EXPECT_EQ(Command->GetParams()->Items(0)->Value().AsString(), "Oslo");
  // Refreshing rebuilds the list from the text.
  Command->CommandText()->SetText("select * from ORDERS where ID = :ID and AMOUNT > :A");
  // The text now names ID and A. A count of 2 shows that CITY was dropped, since keeping it would
  // give 3.
  I->RefreshParams(Command, nullptr);
  EXPECT_EQ(Command->GetParams()->Count(), 2);
}

TEST_F(DesignRegistriesVx, TheDefaultServicesAndDatabaseClassesRegisterByName) {
  for (const char* N : {"Interbase", "Informix", "MSAccess", "Oracle", "MSSQL"})
    EXPECT_NE(GetDBServiceByName(N), nullptr) << N;
  EXPECT_EQ(GetDBServiceByName("informix")->DBServiceName(), "Informix");
  // Two of the defaults are taken out first, so that finding them afterwards proves that
  // RegisterDefaultDBService put them back.
  UnregisterDBService("Interbase");
  UnregisterDBService("Informix");
  RegisterDefaultDBService();
  EXPECT_EQ(GetDBServiceByName("Interbase")->DBServiceName(), "Interbase");
  // New entries go to the end of the list, so Informix is the last one that
  // RegisterDefaultDBService adds.
  EXPECT_EQ(Names(GetDBServiceList()).back(), "Informix");
  // A service class makes its services over a design database.
  TSQLiteDesignDataBase DB(false, MakeTestDataBaseFile());
  // The test owns the service. It is declared after DB and so destroyed before it, which keeps the
  // database it points to alive for its whole life.
  std::unique_ptr<TCustomDBService> Service(DBServiceClassOf<TCustomDBService>()->Create(&DB));
  ASSERT_NE(Service, nullptr);
  EXPECT_EQ(Service->ClassType(), TCustomDBService::StaticClass());
  EXPECT_EQ(Service->DesignDB(), &DB);

  RegisterDesignDataBaseClass("Lite", TSQLiteDesignDataBase::StaticClass());
  // The second registration replaces the first, as the names differ in case alone; the lookup
  // below must give the later class.
  RegisterDesignDataBaseClass("LITE", TDesignDataBaseVx::StaticClass());
  EXPECT_EQ(GetDesignDataBaseClassByName("lite"), TDesignDataBaseVx::StaticClass());
  UnregisterDesignDataBaseClass("Lite");
  EXPECT_EQ(GetDesignDataBaseClassByName("Lite"), nullptr);
  // No modal answer is queued, so this has to return without a dialog; the host would report an
  // unanswered one as a failure.
  EXPECT_EQ(GUISelectDesignDataBaseClass(), nullptr);
}

TEST_F(DesignRegistriesVx, TheBuilderAsksForAnEngineOnlyWhileNoPublicDatabaseExists) {
  TCountingDriver Driver(nullptr);
  const String File = MakeTestDataBaseFile();
  // Answers are queued beforehand because the dialog opens and closes inside
  // ForceGetNewDesignDataBase; the test has no chance to act while it is up.
  Host->QueueModalAnswer(TModalAnswer::For("Select Engine and DB Service").Do([&](TCustomForm* Form) {
    auto* Dialog = dynamic_cast<TfSelectFromList*>(Form);
    // A failed ASSERT inside the lambda leaves just the lambda, so the test body has to check the
    // result for itself.
    ASSERT_NE(Dialog, nullptr);
    Dialog->cbEngine()->SetItemIndex(Dialog->cbEngine()->Items()->IndexOf(sqlitetest::SQLiteTestEngineName));
    // With a name typed in, the engine opens this file; with none it would make a new one and the
    // FileName check below would fail.
    Dialog->eDataBaseName()->SetText(File);
    Dialog->bOk()->Click();
  }));
  TComponent* Made = Driver.ForceGetNewDesignDataBase();
  ASSERT_NE(Made, nullptr);
  EXPECT_EQ(static_cast<TSQLiteDesignDataBase*>(Made)->FileName(), File);
  EXPECT_EQ(SQLiteTestEngine()->LastDriver, &Driver);
  EXPECT_EQ(GetDesignDataBaseList()->Count(), 1);
  // The new database reaches the driver through a single SetDesignDataBase call, so the builder
  // must not set it a second time.
  EXPECT_EQ(Driver.Sets, 1);

  // With a driver that has its database, nothing is asked and nothing changes.
  Driver.ForceGetNewDesignDataBase();
  EXPECT_EQ(Driver.Sets, 1);

  // Another driver meets the connection list; its row of the database is chosen.
  TCountingDriver Second(nullptr);
  Host->QueueModalAnswer(TModalAnswer::For("Active design connections").Do([&](TCustomForm* Form) {
    auto* List = dynamic_cast<TfDesignConnectionListVx*>(Form);
    ASSERT_NE(List, nullptr);
    EXPECT_EQ(List->Table()->RecordCount(), 1);
    // The table has one row, so the current record is the wanted database without moving the
    // cursor.
    List->tbSelect()->Click();
  }));
  // The same object as before: both drivers now share one public database, and no second one is
  // made.
  EXPECT_EQ(Second.ForceGetNewDesignDataBase(), Made);
  EXPECT_EQ(Second.Sets, 1);
  // Cancel on the list changes nothing.
  TCountingDriver Third(nullptr);
  Host->QueueModalAnswer(TModalAnswer::For("Active design connections").Do([](TCustomForm* Form) {
    static_cast<TfDesignConnectionListVx*>(Form)->tbCancel()->Click();
  }));
  // The third driver had no database to begin with, so Cancel leaves it with nullptr and its
  // setter is never called.
  EXPECT_EQ(Third.ForceGetNewDesignDataBase(), nullptr);
  EXPECT_EQ(Third.Sets, 0);
}

TEST_F(DesignRegistriesVx, UnloadingTheTestPackageDestroysTheSharedDatabasesAndNoDriverKeepsOne) {
  TSQLDataDriverVx Driver(nullptr);
  TSQLiteDesignDataBase* Shared = NewPublic();
  Driver.SetDesignDataBase(Shared);
  // Unloading runs the unit's finalization, which unregisters the engine; that destroys the public
  // databases, and the driver drops its reference. Shared must not be used after this line.
  Host->UnloadPackage(sqlitetest::SQLiteTestPackageName);
  EXPECT_EQ(Driver.GetDesignDataBase(), nullptr);
  EXPECT_EQ(GetDesignDataBaseList()->Count(), 0);
  EXPECT_EQ(GetAccessEngineByName(sqlitetest::SQLiteTestEngineName), nullptr);
  // Loaded again, it is there again.
  Host->LoadPackage(sqlitetest::SQLiteTestPackageName);
  // The package definition survives the unloading, so loading by name is enough; its
  // initialization creates a new engine object.
  EXPECT_NE(GetAccessEngineByName(sqlitetest::SQLiteTestEngineName), nullptr);
}

TEST_F(DesignRegistriesVx, TheDesignPackageTakesItsBuilderAndBaseInteractorWithIt) {
  EXPECT_TRUE(static_cast<bool>(GetDesignDataBuilderProcVx(TDriverE::StaticClass())));
  TSQLDataDriverVx Driver(nullptr);
  Driver.SetDesignDataBase(NewPublic());
  // The test package goes first, while the design package it registers with is still loaded. Its
  // finalization already destroys the driver's database.
  Host->UnloadPackage(sqlitetest::SQLiteTestPackageName);
  Host->UnloadPackage(DesignPackageName);
  EXPECT_FALSE(static_cast<bool>(GetDesignDataBuilderProcVx(TDriverE::StaticClass())));
  EXPECT_EQ(GetDriverEditInteractorForDataDriverVx(TDriverE::StaticClass()), nullptr);
  EXPECT_EQ(Driver.GetDesignDataBase(), nullptr);
  // Without a registered builder the driver has nobody to ask: it returns nullptr, and no dialog
  // opens.
  EXPECT_EQ(Driver.ForceGetNewDesignDataBase(), nullptr);
  Host->LoadPackage(DesignPackageName);
  EXPECT_EQ(GetDriverEditInteractorForDataDriverVx(TDriverE::StaticClass()), TDataDriverEditInteractorVx::Instance());
}

TEST_F(DesignRegistriesVx, ConnectionSettingsLiveInTheFolderOfTheProjectThatListsTheModule) {
  TConnectionProviderDesignSerivceVx Service;
  TDesignModule* Module = Host->NewModule(TForm::StaticClass());
  // Created inside the module, so the service can get from the component to its designer and on to
  // the module's file name.
  TComponent* Provider = Module->CreateComponent(TProbeBaseVx::StaticClass(), nullptr, 0, 0, 0, 0);
  Module->SetModuleFileName("/work/app/forms/Unit1.pas");
  // No project lists it: the module's own folder.
  EXPECT_EQ(Service.GetConnectionSettingsFilePath(Provider), "/work/app/forms");
  // A project listing it in another letter case is not its project.
  Host->AddProject("/work/other/Other.dproj")->AddModule({"/work/app/forms/UNIT1.pas", "Unit1", "Form1", "TForm"});
  // File names are compared with exact case, unlike the names in the registries. A match that
  // ignored case would give "/work/other" here.
  EXPECT_EQ(Service.GetConnectionSettingsFilePath(Provider), "/work/app/forms");
  Host->AddProject("/work/app/App.dproj")->AddModule({"/work/app/forms/Unit1.pas", "Unit1", "Form1", "TForm"});
  // The project file's folder takes over from the module's own, so the "forms" part disappears
  // from the result.
  EXPECT_EQ(Service.GetConnectionSettingsFilePath(Provider), "/work/app");
  // Without a designer there is no folder.
  TProbeBaseVx Loose(nullptr);
  // This component belongs to no module, so there is no file name to take a folder from.
  EXPECT_EQ(Service.GetConnectionSettingsFilePath(&Loose), "");
  EXPECT_EQ(Service.GetConnectionSettingsFilePath(nullptr), "");
}

}  // namespace registries_test
}  // namespace vx
