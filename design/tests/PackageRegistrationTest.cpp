// The design package's registration: every row of its tables, the rows
// whose editors exist registered on the host and the others waiting for
// their editor; the palette and its bitmaps; NiClasses and
// GetComponentNamesVx; the selection editors' unit names.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "DesignTestSupport.h"
#include "dbgrid/DBGridVx.h"
#include "design/ComponentChildrenDesignEditorsVx.h"
#include "design/VexorReg.h"
#include "foundation/PropStorageVx.h"
#include "memtable/MemTableVx.h"
#include "memtable/SideOwnedComponentsVx.h"
#include "pivot/PivotGridsVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Forms.h"
#include "planner/PlannersVx.h"
#include "toolctrls/DropDownFormVx.h"

namespace vx {

namespace {

// Editors other design units build; their rows wait until those units add
// them to the editor catalogue. A unit that adds one takes it off here and
// checks its rows. Every editor of the table is built now.
const std::set<String> AwaitedEditors;

// The set is empty, so this returns false for every name, and the checks that compare it with a
// missing editor demand that the catalogue knows each editor a row names. An entry added to the
// set would turn that demand round for its rows.
bool Awaited(const char* Editor) { return AwaitedEditors.count(Editor) != 0; }

// Base classes whose properties their descendants publish.
const std::map<String, const char*> PublishedOn = {
    {"TCustomDBDateTimeEditVx", "TDBDateTimeEditVx"}, {"TCustomDBNumberEditVx", "TDBNumberEditVx"},
    {"TCustomDBGridVx", "TDBGridVx"},                 {"TCustomDBRichEditVx", "TDBRichEditVx"},
    {"TCustomDBVertGridVx", "TDBVertGridVx"},         {"TCustomMemTableVx", "TMemTableVx"},
    {"TConnectionProviderVx", "TSQLConnectionProviderVx"}, {"TBasePrintServiceComponentVx", "TPivotGridPrintServiceVx"}};

// Properties the rows name that the runtime does not publish (yet): their
// rows stay waiting whatever the editor.
const std::set<String> NotPublished = {"TPrintDBGridVx.BeforeGridText",
                                       "TPrintDBGridVx.AfterGridText", "TGridSelectionDrawParamsVx.DrawFocusFrame",
                                       "TCustomDBVertGridVx.Rows"};

// The pivot print service is taken straight from its static class; the other substitutes go
// through the library's lookup by name.
TClass PublishedOnClass(const char* Name) {
  return SameText(Name, "TPivotGridPrintServiceVx") ? TPivotGridPrintServiceVx::StaticClass() : FindVexorClass(Name);
}

// A class listed in PublishedOn is judged by its substitute, so TCustomDBGridVx.Columns would be
// looked up on TDBGridVx. A class that isn't listed is looked up itself, and a null class counts
// as not publishing the property.
bool IsPublished(const char* ClassName, const char* Prop) {
  auto It = PublishedOn.find(ClassName);
  TClass C = It == PublishedOn.end() ? FindVexorClass(ClassName) : PublishedOnClass(It->second);
  return C && GetPropInfo(C, Prop);
}

// The check works both ways: an unlisted property must be published, and a listed one must not be.
// Publishing a listed property therefore fails here until its entry is removed. The key uses the
// class the row names, so the entry is TCustomDBVertGridVx.Rows although the lookup is made on
// TDBVertGridVx.
void ExpectPublished(const char* ClassName, const char* Prop) {
  const String Name = String(ClassName) + "." + Prop;
  EXPECT_EQ(IsPublished(ClassName, Prop), !NotPublished.count(Name)) << Name;
}

// Keeps the order of the input, so comparing the result checks order as well as content. Entries
// are dereferenced without a test, so the list must hold no null class.
std::vector<String> Names(const std::vector<TClass>& Classes) {
  std::vector<String> N;
  for (TClass C : Classes) N.push_back(C->ClassName());
  return N;
}

std::vector<String> Lines(const TStrings& L) {
  std::vector<String> V;
  for (Integer I = 0; I < L.Count(); ++I) V.push_back(L.Strings(I));
  return V;
}

// Each test starts with the design package loaded on the host. Tests that look at what unloading
// undoes call UnloadPackage themselves and then query the same registries again.
class PackageRegistration : public DesignHostTest {
 protected:
  // The base set-up comes first because the next line already works through Host.
  void SetUp() override {
    DesignHostTest::SetUp();
    Host->LoadPackage(DesignPackageName);
  }
  const TDesignRegistries& R() const { return Host->Registries(); }
  // A failed lookup is reported but doesn't stop the test, since gtest's fatal assertions can't be
  // used in a function that returns a value. Callers may go on with a null class after such a
  // failure.
  TClass Class(const char* Name) const {
    TClass C = FindVexorClass(Name);
    EXPECT_NE(C, nullptr) << Name;
    return C;
  }
};

}  // namespace

// Gathers the class names of all the tables into one list before looking them up, so a misspelt
// name is reported by itself here and not only as a side effect in the tests of the single tables.
TEST_F(PackageRegistration, EveryClassTheTablesNameExistsInTheLibrary) {
  std::vector<const char*> All;
  for (const auto& R : VexorPaletteRows()) All.insert(All.end(), R.Classes.begin(), R.Classes.end());
  for (const auto& R : VexorStreamingRows()) All.push_back(R.ClassName);
  for (const auto& R : VexorComponentEditorRows()) All.push_back(R.ClassName);
  for (const auto& R : VexorPropertyEditorRows()) All.push_back(R.ClassName);
  for (const auto& R : VexorStorableRows()) {
    All.insert(All.end(), R.Classes.begin(), R.Classes.end());
    All.insert(All.end(), R.AlsoHiddenOn.begin(), R.AlsoHiddenOn.end());
  }
  for (const auto& R : VexorHiddenRows()) All.push_back(R.ClassName);
  for (const auto& R : VexorSelectionEditorRows()) All.insert(All.end(), R.Classes.begin(), R.Classes.end());
  All.insert(All.end(), VexorControlGroupClasses().begin(), VexorControlGroupClasses().end());
  // A row may carry an empty class name when it isn't tied to a class, as the property editor test
  // also allows for. Such names are skipped, as there is nothing to look up.
  for (const char* Name : All)
    if (*Name) {
      EXPECT_NE(FindVexorClass(Name), nullptr) << Name;
    }
}

TEST_F(PackageRegistration, ThePalettePagesHoldTheClassesUnitByUnitInOrder) {
  // The vectors are compared whole, so the pages must come in this order, and a missing, extra or
  // moved class fails the checks below. Adding a component to the palette means adding it here at
  // its place.
  EXPECT_EQ(R().Pages(), (std::vector<String>{VexorComponentsPage, VexorControlsPage}));
  EXPECT_EQ(Names(R().PageClasses(VexorControlsPage)),
            (std::vector<String>{"TDBGridVx", "TDBEditVx", "TDBDateTimeEditVx", "TDBNumberEditVx", "TDBComboBoxVx",
                                 "TDBLookupComboboxVx", "TDBCheckBoxVx", "TDBMemoVx", "TDBImageVx", "TDBRadioGroupVx",
                                 "TDBRichEditVx", "TPlannerControlVx", "TPlannerCalendarPickerVx", "TPivotGridVx",
                                 "TPivotGridToolBoxVx", "TDBVertGridVx"}));
  EXPECT_EQ(Names(R().PageClasses(VexorComponentsPage)),
            (std::vector<String>{"TDataSetTextExporterVx", "TDataSetTextImporterVx", "TDBSumList", "TPropStorageVx",
                                 "TIniPropStorageManVx", "TRegPropStorageManVx", "TPrintDBGridVx", "TPreviewBox",
                                 "TMemTableVx", "TDataSetDriverVx", "TSQLDataDriverVx", "TSQLConnectionProviderVx",
                                 "TPlannerDataSourceVx", "TCompoManVx", "TPivotDataSourceVx"}));
  // The package services list the same classes.
  Integer Package = -1;
  // Package stays -1 when the name isn't found. The fatal assertion after the loop then ends the
  // test before the index is used.
  for (Integer I = 0; I < Host->GetPackageCount(); ++I)
    if (Host->GetPackageName(I) == DesignPackageName) Package = I;
  ASSERT_GE(Package, 0);
  // The count is the sum of both pages: 16 controls and 15 components make 31. It has to change
  // together with the two lists above.
  EXPECT_EQ(Host->GetComponentCount(Package), 31);
  // Index 0 is the first class of the components page, so the package services follow the page
  // order too.
  EXPECT_EQ(Host->GetComponentName(Package, 0), "TDataSetTextExporterVx");
}

TEST_F(PackageRegistration, EveryPaletteClassHasItsBitmapsInTheDesignLibrarysModule) {
  for (const TPaletteEntry& E : R().PaletteEntries()) {
    const String Big = TDesignRegistries::PaletteBitmapName(E.ComponentClass, false);
    // The name built from the class must be in the bitmap list, which ties that list to the
    // palette: a new palette class needs an entry there as well as the resource itself.
    EXPECT_NE(std::find_if(VexorPaletteBitmapClasses().begin(), VexorPaletteBitmapClasses().end(),
                           [&](const char* N) { return Big == N; }),
              VexorPaletteBitmapClasses().end())
        << Big;
    // The lookup returns the module that holds the bitmap, so this also proves that the picture
    // comes from the design library and not from another module. For the small size it gives null
    // when there is none.
    EXPECT_EQ(R().FindPaletteBitmap(E.ComponentClass, false), DesignResourceModule()) << Big;
    EXPECT_EQ(R().FindPaletteBitmap(E.ComponentClass, true) != nullptr, VexorPaletteBitmapHasSmall(Big)) << Big;
  }
  // The drivers' bitmaps are there for the driver design packages; three
  // classes have no small one.
  for (const char* Name : VexorPaletteBitmapClasses()) {
    HRSRC Big = FindResource(DesignResourceModule(), TResourceId(Name), RT_BITMAP);
    // Fatal, because the resource handle is used to load and read the data right after it.
    ASSERT_NE(Big, nullptr) << Name;
    const auto* Data = static_cast<const Byte*>(LockResource(LoadResource(DesignResourceModule(), Big)));
    // At least 26 bytes means offsets 0 to 25 exist, which covers the reads at 0, 1 and 18 below.
    ASSERT_GE(SizeofResource(DesignResourceModule(), Big), 26u);
    // The resource holds a whole bitmap file with its "BM" signature, not the bare bitmap that
    // Windows normally keeps under RT_BITMAP. In that layout the 14-byte file header and a 4-byte
    // size field put the width at offset 18.
    EXPECT_EQ(Data[0], 'B');
    EXPECT_EQ(Data[1], 'M');
    EXPECT_EQ(Data[18], 24) << Name << " is 24 pixels wide";
    // A small bitmap is stored under the big one's name with "16" appended. Whether it exists must
    // agree with VexorPaletteBitmapHasSmall, so resource and table have to be changed together.
    HRSRC Small = FindResource(DesignResourceModule(), TResourceId(String(Name) + "16"), RT_BITMAP);
    EXPECT_EQ(Small != nullptr, VexorPaletteBitmapHasSmall(Name)) << Name;
    if (Small) {
      const auto* S = static_cast<const Byte*>(LockResource(LoadResource(DesignResourceModule(), Small)));
      EXPECT_EQ(S[18], 16) << Name << "16 is 16 pixels wide";
    }
  }
  EXPECT_FALSE(VexorPaletteBitmapHasSmall("TDBVERTGRIDVX"));
}

TEST_F(PackageRegistration, ComponentEditorRowsRegisterWhenTheirEditorExists) {
  for (const auto& Row : VexorComponentEditorRows()) {
    TComponentEditorClass Editor = FindVexorComponentEditor(Row.Editor);
    // Both sides are booleans: an editor may be missing exactly when it is awaited. A missing
    // editor that isn't awaited fails, and so does an awaited one that has been built.
    EXPECT_EQ(!Editor, Awaited(Row.Editor)) << Row.Editor;
    if (!Editor) {
      // Writes the waiting row into the test report, so it is skipped visibly instead of silently.
      RecordProperty(String("awaiting ") + Row.Editor, Row.ClassName);
      continue;
    }
    // The lookup starts from the class and must end at this row's editor, so two rows can't give
    // the same class different editors.
    EXPECT_EQ(R().FindComponentEditorClass(Class(Row.ClassName)), Editor) << Row.ClassName;
  }
}

TEST_F(PackageRegistration, PropertyEditorRowsNamePublishedPropertiesAndRegisterTheirEditors) {
  for (const auto& Row : VexorPropertyEditorRows()) {
    // A row with an empty class name leaves C null, which is then passed on as "no class" to the
    // lookups.
    TClass C = *Row.ClassName ? Class(Row.ClassName) : nullptr;
    // Runs before the editor is looked up, so the property names are checked even for a row whose
    // editor is still awaited.
    for (const char* Prop : Row.Properties) ExpectPublished(Row.ClassName, Prop);
    TPropertyEditorClass Editor = FindVexorPropertyEditor(Row.Editor);
    EXPECT_EQ(!Editor, Awaited(Row.Editor)) << Row.Editor;
    if (!Editor) continue;
    for (const char* Prop : Row.Properties) {
      // Here the row's own class is asked, not its substitute from PublishedOn. A property that
      // only a descendant publishes gives null and is passed over, because without its type there
      // is nothing to look up.
      PPropInfo P = GetPropInfo(C, Prop);
      if (P) {
        EXPECT_EQ(R().FindPropertyEditorClass(P->PropType, C, Prop), Editor) << Row.ClassName << "." << Prop;
      }
    }
  }
  // A stock editor registered for a class and name wins over the editor of
  // the type alone.
  TClass Print = Class("TPrintDBGridVx");
  PPropInfo Font = GetPropInfo(Print, "PrintFontName");
  ASSERT_NE(Font, nullptr);
  EXPECT_EQ(R().GetPropertyEditorClass(Font, Print).ClassName(), "TFontNameProperty");
  // The same type and property name on TColumnVx find no editor, which shows that the registration
  // is bound to the class and doesn't reach other classes with a matching name.
  EXPECT_EQ(R().FindPropertyEditorClass(Font->PropType, Class("TColumnVx"), "PrintFontName").ClassName(), "");
}

TEST_F(PackageRegistration, StorablePropertiesHideTheirStoredCompanions) {
  for (const auto& Row : VexorStorableRows()) {
    EXPECT_EQ(!FindVexorPropertyEditor(Row.Editor), Awaited(Row.Editor)) << Row.Editor;
    // The companions are hidden on more classes than get the editor: the row's own classes plus
    // those in AlsoHiddenOn. The editor check below therefore loops over Row.Classes and the
    // hiding check over this longer list.
    std::vector<const char*> Hidden = Row.Classes;
    Hidden.insert(Hidden.end(), Row.AlsoHiddenOn.begin(), Row.AlsoHiddenOn.end());
    for (const char* Prop : Row.Properties) {
      for (const char* ClassName : Row.Classes) {
        ExpectPublished(ClassName, Prop);
        PPropInfo P = GetPropInfo(Class(ClassName), Prop);
        if (P) {
          EXPECT_EQ(R().FindPropertyEditorClass(P->PropType, Class(ClassName), Prop).ClassName(), Row.Editor)
              << ClassName << "." << Prop;
        }
      }
      // The companion's name is the property's name with "Stored" added, so DrawFocusFrame hides
      // DrawFocusFrameStored.
      for (const char* ClassName : Hidden)
        EXPECT_TRUE(R().IsPropertyUnlisted(Class(ClassName), String(Prop) + "Stored")) << ClassName << "." << Prop;
    }
  }
  // The counterpart: hiding is done class by class, so a class outside the row keeps the same name
  // listed.
  EXPECT_FALSE(R().IsPropertyUnlisted(Class("TDBGridColumnVx"), "DrawFocusFrameStored"));
}

TEST_F(PackageRegistration, HiddenPropertiesAreUnlistedUntilThePackageUnloads) {
  for (const auto& Row : VexorHiddenRows())
    for (const char* Prop : Row.Properties) EXPECT_TRUE(R().IsPropertyUnlisted(Class(Row.ClassName), Prop)) << Prop;
  // A planner view's descendants hide them too; other classes keep them.
  EXPECT_TRUE(R().IsPropertyUnlisted(Class("TPlannerMonthViewVx"), "Margins"));
  EXPECT_FALSE(R().IsPropertyUnlisted(Class("TDBGridVx"), "Left"));
  // Class() still finds its classes after this, as the library's lookup doesn't depend on the
  // package; only the hiding is taken back.
  Host->UnloadPackage(DesignPackageName);
  EXPECT_FALSE(R().IsPropertyUnlisted(Class("TCustomPlannerViewVx"), "Left"));
}

TEST_F(PackageRegistration, CategoriesFileTheColumnProperties) {
  // A missing property is reported as a failure and gives an empty list. Without that report a
  // misspelt name would pass in a case that expects no category, such as TColumnVx.Width.
  auto Categories = [&](const char* ClassName, const char* Prop) {
    TClass C = Class(ClassName);
    PPropInfo P = GetPropInfo(C, Prop);
    EXPECT_NE(P, nullptr) << ClassName << "." << Prop;
    return P ? R().PropertyCategories(C, P) : std::vector<String>();
  };
  const struct {
    const char* ClassName;
    const char* Prop;
    std::vector<String> Expected;
  } Cases[] = {
      {"TColumnVx", "FieldName", {"Database"}},     {"TColumnVx", "PickList", {"Localizable"}},
      {"TColumnVx", "KeyList", {"Localizable"}},    {"TColumnVx", "Title", {"Localizable"}},
      {"TColumnVx", "WordWrap", {"Visual"}},        {"TColumnVx", "Checkboxes", {"Visual"}},
      {"TColumnVx", "AlwaysShowEditButton", {"Visual"}},
      {"TDBGridVx", "Columns", {"Database"}},       {"TColumnVx", "Width", {}},
  };
  // The whole list is compared, so a property filed under a second category fails as well.
  for (const auto& C : Cases) EXPECT_EQ(Categories(C.ClassName, C.Prop), C.Expected) << C.ClassName << "." << C.Prop;
}

TEST_F(PackageRegistration, StreamingClassesAndTheControlGroupLastWhileLoaded) {
  // Fetches the registered field classes anew on each call, because the test asks both before and
  // after the package is unloaded and a list kept from the first time would be out of date.
  auto IsFieldClass = [](TClass C) {
    const std::vector<TFieldClass> Fields = RegisteredFieldClasses();
    return std::find(Fields.begin(), Fields.end(), C) != Fields.end();
  };
  for (const auto& Row : VexorStreamingRows()) {
    // GetClass asks the streaming registry while Class() asks the library, so equality means that
    // the row's class is registered and that no other class holds its name.
    EXPECT_EQ(GetClass(Row.ClassName), Class(Row.ClassName)) << Row.ClassName;
    EXPECT_EQ(IsFieldClass(Class(Row.ClassName)), Row.FieldClass) << Row.ClassName;
  }
  EXPECT_TRUE(IsInControlFrameworkGroup(Class("TRegPropStorageManVx")));
  EXPECT_TRUE(IsInControlFrameworkGroup(Class("TDBSumList")));
  EXPECT_FALSE(IsInControlFrameworkGroup(Class("TMemTableVx")));
  ASSERT_NE(NiClasses(), nullptr);
  Host->UnloadPackage(DesignPackageName);
  // The list of side classes exists only while the package is loaded, so code that uses it must
  // allow for null.
  EXPECT_EQ(NiClasses(), nullptr);
  EXPECT_FALSE(IsInControlFrameworkGroup(Class("TDBSumList")));
  for (const auto& Row : VexorStreamingRows()) EXPECT_FALSE(IsFieldClass(Class(Row.ClassName))) << Row.ClassName;
}

TEST_F(PackageRegistration, SelectionEditorsNameTheirUnits) {
  TDesignModule* M = Host->NewModule(TForm::StaticClass());
  // The units are expected in a fixed order, so the order in which the two components are made
  // matters to the comparison below.
  M->CreateComponent(TMemTableVx::StaticClass(), nullptr, 10, 10, 0, 0);
  M->CreateComponent(TPropStorageVx::StaticClass(), nullptr, 40, 10, 0, 0);
  EXPECT_EQ(M->RequiredUnits(), (std::vector<String>{"MemTableDataVx", "Data.DB", "PropFilerVx"}));
}

TEST_F(PackageRegistration, AGridWithABitmapBackgroundAddsOnlyTheFourFixedUnits) {
  TDesignModule* M = Host->NewModule(TForm::StaticClass());
  auto* Grid = static_cast<TDBGridVx*>(M->CreateComponent(TDBGridVx::StaticClass(), nullptr, 8, 8, 200, 100));
  // Giving the bitmap a size is enough for the picture to have a graphic, which the next line
  // confirms before the units are compared.
  Grid->BackgroundData()->Picture()->Bitmap()->SetSize(4, 4);
  ASSERT_TRUE(Grid->BackgroundData()->Picture()->Graphic());
  const std::vector<String> Fixed = {"DBGridVxGrouping", "ToolCtrlsVx", "DBGridVxToolCtrls", "DynVarsVx"};
  EXPECT_EQ(M->RequiredUnits(), Fixed);
  // The image modules add their units in their own order, and a second grid
  // repeats them (the uses list keeps each once).
  Grid->SetIncludeImageModules({iimPNGImageModuleVx, iimJpegImageModuleVx});
  M->CreateComponent(TDBGridVx::StaticClass(), nullptr, 8, 120, 200, 100);
  std::vector<String> Units;
  // Calls the selection editor directly with a collector that drops no duplicates. Six entries are
  // expected from the two grids, the four fixed units and two image units, so none may be reported
  // twice.
  TDBGridVxSelectionEditor(M).RequiresUnits([&](const String& U) { Units.push_back(U); });
  std::vector<String> Expected = Fixed;
  Expected.insert(Expected.end(), {"VexorJPegImage", "VexorPNGImage"});
  EXPECT_EQ(Units, Expected);
}

// Uses no fixture, since the fixture would load the package before the first snapshot could be
// taken.
TEST(PackageUnits, LoadingAndUnloadingLeavesTheClassRegistryAsBefore) {
  // Takes a snapshot of what the registry gives for each streaming and palette class. Names that
  // aren't registered stay in it as null, so a class left behind by the package shows up as a
  // difference.
  auto Registered = [] {
    std::vector<TClass> R;
    for (const auto& Row : VexorStreamingRows()) R.push_back(GetClass(Row.ClassName));
    for (const auto& Row : VexorPaletteRows())
      for (const char* Name : Row.Classes) R.push_back(GetClass(Name));
    return R;
  };
  const std::vector<TClass> Before = Registered();
  // The second round shows that a package can be loaded again after unloading and that nothing
  // piles up from one load to the next.
  for (Integer Round = 0; Round < 2; ++Round) {
    TDesignerHost Host;
    Host.LoadPackage(DesignPackageName);
    for (const auto& Row : VexorStreamingRows()) EXPECT_NE(GetClass(Row.ClassName), nullptr) << Row.ClassName;
    Host.UnloadPackage(DesignPackageName);
    // Compared while Host is still alive, so the cleaning up must come from UnloadPackage and not
    // from the host's destruction.
    EXPECT_EQ(Registered(), Before);
  }
}

TEST(PackageUnits, StepsAddedToAUnitRunWithItsStartUpRegisterAndShutDown) {
  std::vector<String> Log;
  // The steps run long after this call, so Tag is captured by value: the parameter refers to a
  // temporary that is gone by then. Log is captured by reference and must outlive the steps.
  auto Steps = [&](const String& Tag) {
    return TDesignUnitSteps{[&Log, Tag] { Log.push_back("init " + Tag); },
                            [&Log, Tag] {
                              // The suffix records whether the side class list already exists when
                              // the unit registers; the expected log requires that it does.
                              Log.push_back("register " + Tag + (NiClasses() ? " with NiClasses" : ""));
                            },
                            [&Log, Tag] { Log.push_back("fini " + Tag); }};
  };
  const Integer A = AddVexorUnitSteps("GridVxEd", Steps("a"));
  const Integer B = AddVexorUnitSteps("GridVxEd", Steps("b"));
  // The steps stay attached to the unit beyond this test, and they point to the local Log. The
  // guard takes them off on every way out, and being declared after Log it runs before Log is
  // destroyed.
  TScopeGuard Remove([&] {
    RemoveVexorUnitSteps(A);
    RemoveVexorUnitSteps(B);
  });
  EXPECT_THROW(AddVexorUnitSteps("NoSuchUnitVx", Steps("c")), EDesignError);
  {
    TDesignerHost Host;
    Host.LoadPackage(DesignPackageName);
    Host.UnloadPackage(DesignPackageName);
  }
  // Start-up and registration run in the order the steps were added, shutdown in reverse. All init
  // steps come before the first register step.
  EXPECT_EQ(Log, (std::vector<String>{"init a", "init b", "register a with NiClasses", "register b with NiClasses",
                                      "fini b", "fini a"}));
}

// ---------------------------------------------------------------------------
// GetComponentNamesVx

class ComponentNames : public DesignHostTest {
 protected:
  // Builds one package for each inner list, named Names1, Names2 and so on, whose only unit
  // registers those classes on the "Test" page. The lambda copies Classes, since the packages
  // outlive the argument.
  void LoadPackages(std::vector<std::vector<TClass>> Packages) {
    Integer N = 0;
    for (auto& Classes : Packages) {
      const String Name = "Names" + IntToStr(++N);
      Host->LoadPackage(TDesignPackageInfo{
          Name, {TDesignUnit{Name + "Reg", nullptr, [Classes] { RegisterComponents("Test", Classes); }, nullptr}},
          nullptr});
    }
  }
  // Starts with a stale line, so a result without it proves that the call clears the list first.
  // The loop then checks that each line's text belongs to the class stored with it, and that a
  // separator "-" has no class.
  std::vector<String> Names(TClass Base, bool Separators, TComponent* Component = nullptr,
                            const String& Prop = String()) {
    TStringList List;
    List.Add("stale");
    GetComponentNamesVx(&List, Base, Separators, Component, Prop);
    for (Integer I = 0; I < List.Count(); ++I)
      EXPECT_EQ(ComponentNamesClass(&List, I) ? ComponentNamesClass(&List, I)->ClassName() : String("-"),
                List.Strings(I));
    return Lines(List);
  }
};

TEST_F(ComponentNames, ABaseNoPackageRegistersWithNiClassesEmptyGivesNothing) {
  Host->LoadPackage(DesignPackageName);
  // With no side classes, the empty result below depends on the packages alone.
  ASSERT_EQ(NiClasses()->Count(), 0);
  EXPECT_EQ(Names(TProbeBaseVx::StaticClass(), true), std::vector<String>());
}

TEST_F(ComponentNames, SeparatorsGoBeforeEveryPackageAfterTheFirstThatAddsClasses) {
  // Traced for TProbeBaseVx: the first package gives two names and leaves out TMemTableVx, the
  // second has no match and adds no separator, and the third adds "-" and its name. A class
  // registered by two packages is listed twice.
  LoadPackages({{TProbeBaseVx::StaticClass(), TMemTableVx::StaticClass(), TProbeDerivedVx::StaticClass()},
                {TProbeOtherVx::StaticClass()},
                {TProbeDerivedVx::StaticClass()}});
  const struct {
    bool Separators;
    std::vector<String> Expected;
  } Cases[] = {
      {true, {"TProbeBaseVx", "TProbeDerivedVx", "-", "TProbeDerivedVx"}},
      {false, {"TProbeBaseVx", "TProbeDerivedVx", "TProbeDerivedVx"}},
  };
  for (const auto& C : Cases) EXPECT_EQ(Names(TProbeBaseVx::StaticClass(), C.Separators), C.Expected);
  // No match in the first package: the mark is set all the same.
  EXPECT_EQ(Names(TProbeOtherVx::StaticClass(), true), (std::vector<String>{"-", "TProbeOtherVx"}));
}

TEST_F(ComponentNames, NiClassesFollowForNoComponentOrASideOwnerThatTakesTheProperty) {
  Host->LoadPackage(DesignPackageName);
  // Only TNiMemTableVx may turn up in the results: the other two are there to show that side
  // classes are filtered by the base class like the packages' own.
  NiClasses()->Add(TNiMemTableVx::StaticClass());
  NiClasses()->Add(TProbeDerivedVx::StaticClass());
  NiClasses()->Add(TNiDataSourceVx::StaticClass());
  TDesignModule* M = Host->NewModule(TForm::StaticClass());
  TComponent* Source = M->CreateComponent(TNiDataSourceVx::StaticClass(), nullptr, 0, 0, 0, 0);
  TComponent* Plain = M->CreateComponent(TDataSource::StaticClass(), nullptr, 0, 40, 0, 0);
  // The base class is TDataSet in each case, so only the component and the property name decide.
  // Source takes the side classes for DataSet but not for DataDriver, and a plain data source
  // doesn't take them even for DataSet.
  const struct {
    TComponent* Component;
    const char* Prop;
    bool WithNiClasses;
  } Cases[] = {
      {nullptr, "", true},
      {Source, "DataSet", true},
      {Source, "DataDriver", false},
      {Plain, "DataSet", false},
  };
  for (const auto& C : Cases) {
    // The design package's table first, then the matching side classes.
    std::vector<String> Expected = {"TMemTableVx"};
    if (C.WithNiClasses) Expected.push_back("TNiMemTableVx");
    // Separators are on, yet none is expected before TNiMemTableVx: they divide packages and don't
    // mark off the side classes.
    EXPECT_EQ(Names(TDataSet::StaticClass(), true, C.Component, C.Prop), Expected) << C.Prop;
  }
}

TEST_F(PackageRegistration, TheFormModuleTheWizardAndThePlannersChildrenServiceComeAndGoWithThePackage) {
  // Reads the three registrations afresh at each call, so the same lambda serves before and after
  // unloading. The service is reduced to whether it exists.
  auto Present = [this] {
    std::vector<String> Wizards;
    for (IOTAWizard* W : R().Wizards()) Wizards.push_back(W->GetIDString());
    return std::make_tuple(Names(R().CustomModuleClasses()), Wizards,
                           GetDesignServiceByClass(TPlannerControlVx::StaticClass()) != nullptr);
  };
  EXPECT_EQ(Present(), std::make_tuple(std::vector<String>{"TCustomDropDownFormVx"},
                                       std::vector<String>{"Vexor.DropDownFormWizard"}, true));
  Host->UnloadPackage(DesignPackageName);
  EXPECT_EQ(Present(), std::make_tuple(std::vector<String>{}, std::vector<String>{}, false));
}

}  // namespace vx
