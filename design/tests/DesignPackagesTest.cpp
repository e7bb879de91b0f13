// Packages: start-up, Register and shut-down order, shared units, a failing
// load undone, registries and class registrations as before after unloading,
// the package services and the design library's own packages.

#include <gtest/gtest.h>

#include "DesignTestSupport.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Resources.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// A class nothing registers for streaming but the package's palette.
class TPackagedProbeVx : public TComponent {
  VX_CLASS(TPackagedProbeVx, TComponent)
 public:
  explicit TPackagedProbeVx(TComponent* AOwner) : TComponent(AOwner) {}
};
VX_IMPLEMENT_CLASS(TPackagedProbeVx)

namespace {

// Kept at file scope because the units' closures write to it from inside the host, also when the
// host unloads packages on its own destruction.
std::vector<String> GLog;

// Builds a unit whose start, Register and stop steps each leave a line in GLog, so a test can
// compare the exact order of calls. Name and Register are captured by value, since the closures
// run long after this function has returned, the stop step as late as the unload.
TDesignUnit LoggedUnit(const String& Name, std::function<void()> Register = nullptr) {
  return TDesignUnit{Name, [Name] { GLog.push_back("start " + Name); },
                     [Name, Register] {
                       // Logged before the call, so a Register that throws still leaves its line,
                       // as "register Bad" does below.
                       GLog.push_back("register " + Name);
                       if (Register) Register();
                     },
                     [Name] { GLog.push_back("stop " + Name); }};
}

class DesignPackages : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    GLog.clear();
  }
};

// Everything the registries answer for the probe classes.
String Snapshot(const TDesignerHost& Host) {
  // Flattened to one string, so a single comparison before a load and after the unload covers
  // pages, editors, hidden properties, wizards and streaming classes together. Of the wizards only
  // the number is taken.
  const TDesignRegistries& R = Host.Registries();
  String S;
  for (const String& P : R.Pages()) S += "page " + P + ";";
  S += "editor " + R.FindComponentEditorClass(TProbeBaseVx::StaticClass()).ClassName() + ";";
  S += "prop " + R.FindPropertyEditorClass(TypeInfo<String>(), TProbeBaseVx::StaticClass(), "Caption").ClassName() + ";";
  S += "unlisted " + String(R.IsPropertyUnlisted(TProbeBaseVx::StaticClass(), "Other") ? "yes" : "no") + ";";
  S += "wizards " + IntToStr(static_cast<Integer>(R.Wizards().size())) + ";";
  S += "class " + String(GetClass("TPackagedProbeVx") ? "yes" : "no") + ";";
  return S;
}

class TProbeWizard : public TNotifierObject, public virtual IOTAWizard {
 public:
  String GetIDString() override { return "Probe.Wizard"; }
  String GetName() override { return "Probe"; }
  TWizardState GetState() override { return {wsEnabled}; }
  void Execute() override {}
};

TEST_F(DesignPackages, LoadingStartsThenRegistersAndUnloadingStopsInReverse) {
  const String Before = Snapshot(*Host);
  // Between them First and Second touch every part of Snapshot: page and streaming class,
  // component editor, property editor, unlisted property and wizard. Third registers nothing and
  // only takes part in the order.
  Host->LoadPackage(TDesignPackageInfo{
      "Probe",
      {LoggedUnit("First",
                  [] {
                    RegisterComponents("Probe", {TPackagedProbeVx::StaticClass()});
                    RegisterComponentEditor<TProbeEditorVx>(TProbeBaseVx::StaticClass());
                  }),
       LoggedUnit("Second",
                  [] {
                    RegisterPropertyEditor<TStringProperty>(TypeInfo<String>(), TProbeBaseVx::StaticClass(), "Caption");
                    UnlistPublishedProperty(TProbeBaseVx::StaticClass(), "Other");
                    RegisterPackageWizard(std::make_unique<TProbeWizard>());
                  }),
       LoggedUnit("Third")},
      nullptr});
  // All three units start before the first Register runs, so a Register may count on every unit of
  // its package having started.
  EXPECT_EQ(GLog, (std::vector<String>{"start First", "start Second", "start Third", "register First",
                                       "register Second", "register Third"}));
  EXPECT_NE(Snapshot(*Host), Before);
  EXPECT_EQ(GetClass("TPackagedProbeVx"), TPackagedProbeVx::StaticClass()) << "palette classes stream";
  Host->LoadPackage("probe");  // loaded already: nothing runs
  // Still the three starts and three registers; the package was recognised although its name came
  // in another case.
  EXPECT_EQ(GLog.size(), 6u);
  GLog.clear();
  Host->UnloadPackage("Probe");
  EXPECT_EQ(GLog, (std::vector<String>{"stop Third", "stop Second", "stop First"}));
  EXPECT_EQ(Snapshot(*Host), Before);
  EXPECT_FALSE(Host->IsPackageLoaded("Probe"));
}

TEST_F(DesignPackages, AUnitOfTwoPackagesStartsWithTheFirstAndStopsWithTheLast) {
  // "Shared" and "shared" name one unit, since unit names compare without case. It starts with
  // package One alone, but Register runs for both packages, each from its own record, hence
  // "register shared" without a "start shared".
  Host->LoadPackage(TDesignPackageInfo{"One", {LoggedUnit("Shared"), LoggedUnit("OwnOne")}, nullptr});
  Host->LoadPackage(TDesignPackageInfo{"Two", {LoggedUnit("shared"), LoggedUnit("OwnTwo")}, nullptr});
  EXPECT_EQ(GLog, (std::vector<String>{"start Shared", "start OwnOne", "register Shared", "register OwnOne",
                                       "start OwnTwo", "register shared", "register OwnTwo"}));
  GLog.clear();
  Host->UnloadPackage("One");
  // Two still uses the shared unit, so unloading One stops OwnOne only.
  EXPECT_EQ(GLog, (std::vector<String>{"stop OwnOne"}));
  GLog.clear();
  Host.reset();  // the host unloads what is left
  // The lower-case spelling tells that the stop step of Two's record ran, the last user's, and not
  // that of the record which started the unit.
  EXPECT_EQ(GLog, (std::vector<String>{"stop OwnTwo", "stop shared"}));
}

TEST_F(DesignPackages, AFailingRegisterUndoesTheWholeLoad) {
  const String Before = Snapshot(*Host);
  EXPECT_THROW(Host->LoadPackage(TDesignPackageInfo{
                   "Broken",
                   {LoggedUnit("Good", [] { RegisterComponents("Probe", {TPackagedProbeVx::StaticClass()}); }),
                    LoggedUnit("Bad", [] { throw EDesignError("the unit refuses"); })},
                   nullptr}),
               EDesignError);
  // Both units had started before Bad threw, so both are stopped in reverse order, the one whose
  // Register failed included. The page and class that Good had registered are gone as well, which
  // the Snapshot comparison below checks.
  EXPECT_EQ(GLog, (std::vector<String>{"start Good", "start Bad", "register Good", "register Bad", "stop Bad",
                                       "stop Good"}));
  EXPECT_FALSE(Host->IsPackageLoaded("Broken"));
  EXPECT_EQ(Snapshot(*Host), Before);
  EXPECT_THROW(Host->LoadPackage("NoSuchPackage"), EDesignError);
}

TEST_F(DesignPackages, PackageServicesListThePackagesAndTheirComponents) {
  Host->LoadPackage(TDesignPackageInfo{
      "Alpha", {TDesignUnit{"A", nullptr, [] { RegisterComponents("P", {TProbeBaseVx::StaticClass(), TProbeOtherVx::StaticClass()}); }, nullptr}},
      nullptr});
  // A package without units still takes an index, which puts Beta at 2.
  Host->LoadPackage(TDesignPackageInfo{"Empty", {}, nullptr});
  Host->LoadPackage(TDesignPackageInfo{
      "Beta", {TDesignUnit{"B", nullptr, [] { RegisterComponents("Q", {TProbeDerivedVx::StaticClass()}); }, nullptr}}, nullptr});
  IOTAPackageServices* S = PackageServices();
  ASSERT_EQ(S, Host.get());
  ASSERT_EQ(S->GetPackageCount(), 3);
  EXPECT_EQ(S->GetPackageName(0), "Alpha");
  EXPECT_EQ(S->GetPackageName(2), "Beta");
  EXPECT_EQ(S->GetComponentCount(0), 2);
  // Component indexes follow the class list given to RegisterComponents. Beta has one component,
  // so index 1 is out of range there and throws below.
  EXPECT_EQ(S->GetComponentName(0, 1), "TProbeOtherVx");
  EXPECT_EQ(S->GetComponentCount(1), 0);
  EXPECT_EQ(S->GetComponentName(2, 0), "TProbeDerivedVx");
  EXPECT_THROW(S->GetComponentName(2, 1), EListError);
}

TEST_F(DesignPackages, TheDesignPackageCarriesTheDesignLibrarysPictures) {
  const TDesignPackageInfo* Design = FindDesignPackage(DesignPackageName);
  ASSERT_NE(Design, nullptr);
  EXPECT_EQ(Design->ResourceModule, DesignResourceModule());
  const Byte Bitmap[] = {'B', 'M'};
  DesignResourceModule()->AddResource(RT_BITMAP, TResourceId("TDESIGNPROBEVX"), Bitmap, sizeof(Bitmap));
  // Being in the design library's module is not enough to be found: the module joins the lookup
  // when its package is loaded and leaves it on unloading.
  EXPECT_EQ(FindResourceModule(TResourceId("TDESIGNPROBEVX"), RT_BITMAP), nullptr);
  Host->LoadPackage(DesignPackageName);
  EXPECT_EQ(FindResourceModule(TResourceId("TDESIGNPROBEVX"), RT_BITMAP), DesignResourceModule());
  Host->UnloadPackage(DesignPackageName);
  EXPECT_EQ(FindResourceModule(TResourceId("TDESIGNPROBEVX"), RT_BITMAP), nullptr);
  // The module is the library's and not this test's, so the probe has to be taken out again.
  DesignResourceModule()->RemoveResource(RT_BITMAP, TResourceId("TDESIGNPROBEVX"));
}

std::vector<String> GToolSteps;

TEST_F(DesignPackages, TheRuntimePackageCountsTheLibrarysStartUpSteps) {
  ASSERT_NE(FindDesignPackage(RuntimePackageName), nullptr);
  // The library has started already: the package's start-up and shut-down
  // only count, the last shut-down is the library's own.
  GToolSteps.clear();
  // Traces the load and the unload only; left in place, the hook would go on writing to GToolSteps
  // afterwards.
  SetToolCtrlsVxStepTrace([](const char* Step) { GToolSteps.push_back(Step); });
  Host->LoadPackage(RuntimePackageName);
  Host->UnloadPackage(RuntimePackageName);
  SetToolCtrlsVxStepTrace(nullptr);
  EXPECT_TRUE(GToolSteps.empty());
}

}  // namespace
}  // namespace vx
