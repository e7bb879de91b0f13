// The headless designer host: registries, packages, modules and their form
// designers, the notification bus, the tools services, the dialog seam and
// the side-owned components' hook.

#include "design/DesignerHost.h"

#include <algorithm>
#include <limits>

#include "dbctrls/DBCtrlsVx.h"
#include "design/DesignInspector.h"
#include "memtable/SideOwnedComponentsVx.h"
#include "planner/PlannerDataVx.h"
#include "planner/PlannersVx.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StoreFiles.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "toolctrls/MemoEditFormsVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

namespace {

// The %s places are filled in order, by EDesignError from its argument list or by Format, so a
// changed text must keep the number and order of its places.
constexpr const char* SNoHost = "No designer host is running";
constexpr const char* SHostRunning = "A designer host is already running";
constexpr const char* SPackageNotDefined = "Package %s is not defined";
constexpr const char* SNotAComponentClass = "%s is not a component class";
constexpr const char* SPositionOutOfRange = "Design position out of range";
constexpr const char* SNotInModule = "%s is not a component of the module";
constexpr const char* SModuleOpen = "A module named %s is already open";
constexpr const char* SModuleError = "%s: %s";
constexpr const char* SModalUnanswered = "Modal form \"%s\" met no answer";
// The first place takes the caption of the form that is showing, the second the caption the queued
// answer was made for.
constexpr const char* SModalOtherAnswer = "Modal form \"%s\" met the answer for \"%s\"";
constexpr const char* SModalStepFailed = "Modal form \"%s\": %s";
constexpr const char* SMessageUnanswered = "Message \"%s\" met no answer: %s";
constexpr const char* SDialogUnanswered = "Dialog \"%s\" met no answer";
constexpr const char* SNoButton = "no button \"%s\"";
constexpr const char* SNoRow = "no row \"%s\"";
constexpr const char* SNoEdit = "no edit to type into";
constexpr const char* SSideParentCaption = "Select SideOwner";

// Hands out the slot itself by reference, so the host's constructor and destructor can write it
// while TDesignerHost::Running only reads it. As a function-local static it is ready even when
// asked for during static start-up.
TDesignerHost*& RunningHost() {
  static TDesignerHost* Host = nullptr;
  return Host;
}

// For calls that make no sense without a host: the registration functions go through here and
// raise SNoHost. Calls that must tolerate a missing host ask TDesignerHost::Running instead and
// test for null.
TDesignerHost& Host() {
  TDesignerHost* H = TDesignerHost::Running();
  if (!H) throw EDesignError(SNoHost);
  return *H;
}

// Sets a protected component state through the class library's own
// setters (a member pointer named through a derived class).
struct TDesignStateAccess : TComponent {
  // Called on a fresh root before it is named or its stream is read, so that both happen in design
  // state.
  static void MarkDesigning(TComponent* C) {
    (C->*(&TDesignStateAccess::SetDesigning))(true, true);
    (C->*(&TDesignStateAccess::SetDesignInstance))(true);
  }
};

// How many steps up from AClass to Ancestor; -1 when AClass does not inherit from it.
Integer ClassDistance(TClass AClass, TClass Ancestor) {
  // Counts parent links: the class itself gives 0, its direct parent 1, the grandparent 2. A null
  // AClass or a null Ancestor gives -1, since the loop compares only classes that are there.
  // Callers therefore test for >= 0, not for non-zero.
  Integer D = 0;
  for (TClass C = AClass; C; C = C->ClassParent(), ++D)
    if (C == Ancestor) return D;
  return -1;
}

// Package definitions

std::vector<TDesignPackageInfo>& PackageDefinitions() {
  // The definitions belong to the process, not to a host: they can be made before a host runs and
  // stay when it ends.
  static std::vector<TDesignPackageInfo> List;
  return List;
}

// Looks a name up without regard to case and without defining the standard packages first. The
// pointer goes into the vector and holds only until a definition is added or removed.
TDesignPackageInfo* FindDefinition(const String& Name) {
  for (TDesignPackageInfo& P : PackageDefinitions())
    if (SameText(P.Name, Name)) return &P;
  return nullptr;
}

// A unit with start-up and shut-down steps but no Register step; LoadPackage skips the null one.
TDesignUnit RuntimeUnit(const char* Name, void (*Init)(), void (*Fini)()) {
  return TDesignUnit{Name, Init, nullptr, Fini};
}

// The runtime package's units that have start-up and shut-down steps, in
// the order of their dependencies; the steps count, so a host loading the
// package over a running library only adds to the counts.
struct TStandardPackages {
  // Runs inside the initialisation of the static in EnsureStandardPackages. DefineDesignPackage
  // must therefore not call EnsureStandardPackages itself, or the static would be entered again
  // while it is still being made.
  TStandardPackages() {
    DefineDesignPackage(TDesignPackageInfo{RuntimePackageName,
                                           {RuntimeUnit("ToolCtrlsVx", ToolCtrlsVxInitialization, ToolCtrlsVxFinalization),
                                            RuntimeUnit("MemoEditFormsVx", MemoEditFormsVxInitialization,
                                                        MemoEditFormsVxFinalization),
                                            RuntimeUnit("DBCtrlsVx", DBCtrlsVxInitialization, DBCtrlsVxFinalization),
                                            RuntimeUnit("PlannerDataVx", PlannerDataVxInitialization,
                                                        PlannerDataVxFinalization),
                                            RuntimeUnit("PlannersVx", PlannersVxInitialization, PlannersVxFinalization)},
                                           nullptr});
    DefineDesignPackage(TDesignPackageInfo{DesignPackageName, {}, DesignResourceModule()});
  }
};

// The local static makes the constructor run at the first call only, so later calls cost a check
// and do not overwrite definitions changed since.
void EnsureStandardPackages() { static TStandardPackages Once; }

// Walks every control under Parent, depth first.
void ForEachControl(TWinControl* Parent, const std::function<bool(TControl*)>& Visit, bool& Stop) {
  // Stop is shared by reference through the whole recursion: a match deep in the tree sets it, and
  // each enclosing loop ends at its next test. Parent itself is not visited.
  for (Integer I = 0; I < Parent->ControlCount() && !Stop; ++I) {
    TControl* C = Parent->Controls(I);
    if (Visit(C)) {
      Stop = true;
      return;
    }
    if (auto* W = dynamic_cast<TWinControl*>(C)) ForEachControl(W, Visit, Stop);
  }
}

// Gives the first control of type T, in depth-first order, that Match accepts, or null. A
// container is tested before its children, and siblings in their order in the parent.
template <class T>
T* FindControl(TCustomForm* Form, const std::function<bool(T*)>& Match) {
  T* Found = nullptr;
  bool Stop = false;
  ForEachControl(
      Form,
      [&](TControl* C) {
        auto* X = dynamic_cast<T*>(C);
        if (X && Match(X)) Found = X;
        return Found != nullptr;
      },
      Stop);
  return Found;
}

// Takes the accelerator mark out of a caption, so that "&Cancel" and "Cancel" compare equal in
// TModalAnswer::Press.
String Stripped(const String& Caption) { return StripHotkey(Caption); }

// Raises the list's error for an index outside 0..Count-1.
std::size_t CheckedIndex(Integer Index, Integer Count) {
  // With Count 3 the indexes 0, 1 and 2 pass, while -1 and 3 raise. With Count 0 each index
  // raises, so callers can subscript with the result directly.
  if (Index < 0 || Index >= Count) throw EListError("List index out of bounds (%d)", {Index});
  return static_cast<std::size_t>(Index);
}

// The editor of the entry registered for the nearest ancestor of AClass
// (AClass itself the nearest); of two for one class the later one.
template <class Entries>
auto NearestClassEntry(const Entries& List, TClass AClass) -> decltype(List.front().Editor) {
  // Stays default-constructed when no entry fits; callers test it as a condition to see whether
  // anything was found.
  decltype(List.front().Editor) Best;
  Integer BestDistance = std::numeric_limits<Integer>::max();
  for (const auto& E : List) {
    const Integer D = ClassDistance(AClass, E.ComponentClass);
    // The <= lets a later entry replace an earlier one at the same distance. For a class two steps
    // below A and one below B, the entry for B wins wherever it stands in the list; of two entries
    // for B, the one registered last wins.
    if (D >= 0 && D <= BestDistance) {
      BestDistance = D;
      Best = E.Editor;
    }
  }
  return Best;
}

}  // namespace

// ---------------------------------------------------------------------------
// Package definitions

void DefineDesignPackage(TDesignPackageInfo Info) {
  // A second definition under the same name, in any case, replaces the first in place and keeps
  // its position. Hosts that have already loaded the package are not touched, because LoadPackage
  // keeps its own copy.
  if (TDesignPackageInfo* P = FindDefinition(Info.Name)) {
    *P = std::move(Info);
    return;
  }
  PackageDefinitions().push_back(std::move(Info));
}

void UndefineDesignPackage(const String& Name) {
  // Removes the definition only; a package that is loaded stays loaded and still unloads from the
  // host's copy.
  std::erase_if(PackageDefinitions(), [&](const TDesignPackageInfo& P) { return SameText(P.Name, Name); });
}

// The outside entry to the definitions: it makes sure the standard packages are there before it
// looks. Null means the name is not defined.
const TDesignPackageInfo* FindDesignPackage(const String& Name) {
  EnsureStandardPackages();
  return FindDefinition(Name);
}

// Appends to the stored definition, so the unit starts after those already listed and stops before
// them. A package that is already loaded does not gain the unit until it is unloaded and loaded
// again.
void AddDesignPackageUnit(const String& PackageName, TDesignUnit Unit) {
  EnsureStandardPackages();
  TDesignPackageInfo* P = FindDefinition(PackageName);
  if (!P) throw EDesignError(SPackageNotDefined, {PackageName});
  P->Units.push_back(std::move(Unit));
}

TResourceModule* DesignResourceModule() {
  // One module object for the whole process, so the pointer kept in package definitions and in the
  // registries stays valid across hosts.
  static TResourceModule Module("vexor_design");
  return &Module;
}

// ---------------------------------------------------------------------------
// Registration calls

void RegisterComponents(const String& Page, std::initializer_list<TClass> ComponentClasses) {
  // The registration calls do not name their package: the registries tag each entry with the
  // current package, which LoadPackage sets around the units' steps. That tag is what lets
  // RemovePackage take the entries out again.
  Host().Registries().AddComponents(Page, std::vector<TClass>(ComponentClasses));
}

void RegisterComponents(const String& Page, const std::vector<TClass>& ComponentClasses) {
  Host().Registries().AddComponents(Page, ComponentClasses);
}

void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass ComponentEditor) {
  Host().Registries().AddComponentEditor(ComponentClass, ComponentEditor);
}

void RegisterPropertyEditor(PTypeInfo PropertyType, TClass ComponentClass, const String& PropertyName,
                            TPropertyEditorClass EditorClass) {
  Host().Registries().AddPropertyEditor(PropertyType, ComponentClass, PropertyName, EditorClass);
}

void RegisterSelectionEditor(TClass ComponentClass, TSelectionEditorClass SelectionEditor) {
  Host().Registries().AddSelectionEditor(ComponentClass, SelectionEditor);
}

void RegisterPropertyInCategory(const String& CategoryName, TClass ComponentClass, const String& PropertyName) {
  // The three overloads fill in different criteria and pass null or an empty name for the rest.
  // PropertyCategories reads a missing criterion as "matches everything".
  Host().Registries().AddPropertyCategory(CategoryName, nullptr, ComponentClass, PropertyName);
}

void RegisterPropertyInCategory(const String& CategoryName, PTypeInfo PropertyType) {
  Host().Registries().AddPropertyCategory(CategoryName, PropertyType, nullptr, String());
}

void RegisterPropertyInCategory(const String& CategoryName, PTypeInfo PropertyType, const String& PropertyName) {
  Host().Registries().AddPropertyCategory(CategoryName, PropertyType, nullptr, PropertyName);
}

void RegisterPropertiesInCategory(const String& CategoryName, TClass ComponentClass,
                                  std::initializer_list<const char*> PropertyNames) {
  for (const char* N : PropertyNames) RegisterPropertyInCategory(CategoryName, ComponentClass, N);
}

void RegisterPropertiesInCategory(const String& CategoryName, std::initializer_list<PTypeInfo> PropertyTypes) {
  for (PTypeInfo T : PropertyTypes) RegisterPropertyInCategory(CategoryName, T);
}

void UnlistPublishedProperty(TClass ComponentClass, const String& PropertyName) {
  Host().Registries().AddUnlistedProperty(ComponentClass, PropertyName);
}

void RegisterCustomModule(TClass ComponentBaseClass, TCustomModuleClass CustomModule) {
  Host().Registries().AddCustomModule(ComponentBaseClass, CustomModule);
}

void RegisterPackageWizard(std::unique_ptr<IOTAWizard> Wizard) { Host().Registries().AddWizard(std::move(Wizard)); }

void ForceDemandLoadState(TDemandLoadState State) { Host().Registries().SetDemandLoadState(State); }

// Design windows may come and go without a host; they then hear nothing.
void RegisterDesignNotification(IDesignNotification* DesignNotification) {
  // The list holds plain pointers and does not own them, so a listener has to unregister before it
  // is destroyed while the host runs.
  if (TDesignerHost* H = TDesignerHost::Running()) H->AddNotification(DesignNotification);
}

void UnregisterDesignNotification(IDesignNotification* DesignNotification) {
  if (TDesignerHost* H = TDesignerHost::Running()) H->RemoveNotification(DesignNotification);
}

// Climbs the owner chain to its top and asks which open module has that object as its root. A
// component whose topmost owner is not a module's root gives null, as does a null component or a
// missing host.
IDesigner* FindRootDesigner(TComponent* Component) {
  TDesignerHost* H = TDesignerHost::Running();
  if (!H || !Component) return nullptr;
  TComponent* Root = Component;
  while (Root->Owner()) Root = Root->Owner();
  return H->FindModuleOfRoot(Root);
}

// The host implements the services itself, so the result is null without a host and must not be
// kept beyond the host's life.
IOTAModuleServices* ModuleServices() { return TDesignerHost::Running(); }

IOTAPackageServices* PackageServices() { return TDesignerHost::Running(); }

// A project group decides at once, with its own active project, even when that is null. Without a
// group the answer is the single open project; with none or with two or more there is no way to
// choose, and the result is null.
IOTAProject* GetActiveProject() {
  IOTAModuleServices* S = ModuleServices();
  if (!S) return nullptr;
  IOTAProject* Only = nullptr;
  Integer Projects = 0;
  for (Integer I = 0; I < S->ModuleCount(); ++I) {
    IOTAModule* M = S->Modules(I);
    if (auto* G = dynamic_cast<IOTAProjectGroup*>(M)) return G->ActiveProject();
    if (auto* P = dynamic_cast<IOTAProject*>(M)) {
      Only = P;
      ++Projects;
    }
  }
  return Projects == 1 ? Only : nullptr;
}

// ---------------------------------------------------------------------------
// TDesignRegistries

TDesignRegistries::TDesignRegistries() = default;

TDesignRegistries::~TDesignRegistries() = default;

void TDesignRegistries::AddComponents(const String& Page, const std::vector<TClass>& ComponentClasses) {
  // The whole list is checked before anything is registered, so one bad class leaves the palette
  // and the streaming classes as they were.
  for (TClass C : ComponentClasses)
    if (!C || !C->InheritsFrom(TComponent::StaticClass()))
      throw EDesignError(SNotAComponentClass, {C ? C->ClassName() : String("nil")});
  for (TClass C : ComponentClasses) {
    // RegisterClass registers the ancestors too; each one it adds goes
    // again with the package.
    std::vector<TClass> Added;
    // Notes, before RegisterClass runs, which classes of the chain are not registered yet.
    // Afterwards there would be no telling which ones this package brought in, and unloading it
    // would also take classes that others registered earlier.
    for (TClass A = C; A && A->InheritsFrom(TPersistent::StaticClass()); A = A->ClassParent())
      if (GetClass(A->ClassName()) != A) Added.push_back(A);
    RegisterClass(C);
    for (TClass A : Added) FStreamingClasses.push_back({A, FCurrentPackage});
    FPalette.push_back(TPaletteEntry{Page, C, FCurrentPackage});
  }
}

void TDesignRegistries::AddComponentEditor(TClass ComponentClass, TComponentEditorClass Editor) {
  // Entries are appended and never replaced here; the order of the list matters, because the
  // lookups let the later of two equal matches win. Unloading the later package brings the earlier
  // editor back.
  FComponentEditors.push_back({ComponentClass, Editor, FCurrentPackage});
}

void TDesignRegistries::AddPropertyEditor(PTypeInfo PropertyType, TClass ComponentClass, const String& PropertyName,
                                          TPropertyEditorClass Editor) {
  FPropertyEditors.push_back({PropertyType, ComponentClass, PropertyName, Editor, FCurrentPackage});
}

void TDesignRegistries::AddSelectionEditor(TClass ComponentClass, TSelectionEditorClass Editor) {
  FSelectionEditors.push_back({ComponentClass, Editor, FCurrentPackage});
}

void TDesignRegistries::AddPropertyCategory(const String& Category, PTypeInfo PropertyType, TClass ComponentClass,
                                            const String& PropertyName) {
  FCategories.push_back({Category, PropertyType, ComponentClass, PropertyName, FCurrentPackage});
}

void TDesignRegistries::AddUnlistedProperty(TClass ComponentClass, const String& PropertyName) {
  FUnlisted.push_back({ComponentClass, PropertyName, FCurrentPackage});
}

void TDesignRegistries::AddCustomModule(TClass ComponentBaseClass, TCustomModuleClass CustomModule) {
  FCustomModules.push_back({ComponentBaseClass, CustomModule, FCurrentPackage});
}

void TDesignRegistries::AddWizard(std::unique_ptr<IOTAWizard> Wizard) {
  // The registries own the wizard from here and free it when its package is removed. A null wizard
  // is dropped, so Wizards never returns a null pointer.
  if (Wizard) FWizards.push_back({std::move(Wizard), FCurrentPackage});
}

void TDesignRegistries::SetDemandLoadState(TDemandLoadState State) { FDemandLoadStates[FCurrentPackage] = State; }

void TDesignRegistries::RemovePackage(const String& Package) {
  // One generic test serves the differing entry types, since each of them carries a Package field.
  auto Of = [&](const auto& E) { return SameText(E.Package, Package); };
  std::erase_if(FPalette, Of);
  std::erase_if(FComponentEditors, Of);
  std::erase_if(FPropertyEditors, Of);
  std::erase_if(FSelectionEditors, Of);
  std::erase_if(FCategories, Of);
  std::erase_if(FUnlisted, Of);
  std::erase_if(FCustomModules, Of);
  std::erase_if(FWizards, Of);
  // The streaming classes go in the reverse of the order in which they were recorded. They are
  // unregistered before the next statement erases the records, which are the only note of which
  // classes to take out.
  for (auto It = FStreamingClasses.rbegin(); It != FStreamingClasses.rend(); ++It)
    if (SameText(It->Package, Package)) UnRegisterClass(It->ComponentClass);
  std::erase_if(FStreamingClasses, Of);
  FDemandLoadStates.erase(Package);
  FResourceModules.erase(Package);
}

// Pages come in the order in which their first component was registered. Names are compared
// exactly here and in PageClasses, so two spellings that differ in case are two pages.
std::vector<String> TDesignRegistries::Pages() const {
  std::vector<String> Result;
  for (const TPaletteEntry& E : FPalette)
    if (std::none_of(Result.begin(), Result.end(), [&](const String& P) { return P == E.Page; }))
      Result.push_back(E.Page);
  return Result;
}

std::vector<TClass> TDesignRegistries::PageClasses(const String& Page) const {
  std::vector<TClass> Result;
  for (const TPaletteEntry& E : FPalette)
    if (E.Page == Page) Result.push_back(E.ComponentClass);
  return Result;
}

// Compares through the class's own ClassNameIs and returns the first match in palette order, or
// null when no loaded package lists the class.
TClass TDesignRegistries::FindPaletteClass(const String& ClassName) const {
  for (const TPaletteEntry& E : FPalette)
    if (E.ComponentClass->ClassNameIs(ClassName)) return E.ComponentClass;
  return nullptr;
}

std::vector<TClass> TDesignRegistries::PackageComponents(const String& Package) const {
  std::vector<TClass> Result;
  for (const TPaletteEntry& E : FPalette)
    if (SameText(E.Package, Package)) Result.push_back(E.ComponentClass);
  return Result;
}

String TDesignRegistries::PaletteBitmapName(TClass ComponentClass, bool Small) {
  // For a class TSample this gives "TSAMPLE", and "TSAMPLE16" for the small picture.
  // FindPaletteBitmap looks for exactly this resource name.
  return UpperCase(ComponentClass->ClassName()) + (Small ? "16" : "");
}

// Returns the module that holds the bitmap, not the bitmap; the caller loads it from there under
// PaletteBitmapName. Only the first palette entry of the class counts: when its package has no
// resource module, or the module lacks the bitmap, the result is null and no other entry is tried.
HMODULE TDesignRegistries::FindPaletteBitmap(TClass ComponentClass, bool Small) const {
  for (const TPaletteEntry& E : FPalette) {
    if (E.ComponentClass != ComponentClass) continue;
    auto It = FResourceModules.find(E.Package);
    if (It == FResourceModules.end() || !It->second) return nullptr;
    const String Name = PaletteBitmapName(ComponentClass, Small);
    return FindResource(It->second, TResourceId(Name), RT_BITMAP) ? It->second : nullptr;
  }
  return nullptr;
}

void TDesignRegistries::SetPackageResourceModule(const String& Package, HMODULE Module) {
  FResourceModules[Package] = Module;
}

TComponentEditorClass TDesignRegistries::FindComponentEditorClass(TClass ComponentClass) const {
  return NearestClassEntry(FComponentEditors, ComponentClass);
}

std::unique_ptr<TComponentEditor> TDesignRegistries::GetComponentEditor(TComponent* Component,
                                                                        IDesigner* Designer) const {
  // The nearest registered editor is created; a component whose class and ancestors have none gets
  // TDefaultEditor, so callers such as DoubleClick need no null test here.
  if (TComponentEditorClass C = FindComponentEditorClass(Component->ClassType())) return C.Create(Component, Designer);
  return std::make_unique<TDefaultEditor>(Component, Designer);
}

TPropertyEditorClass TDesignRegistries::FindPropertyEditorClass(PTypeInfo PropertyType, TClass ComponentClass,
                                                                const String& PropertyName) const {
  // Lower is more specific: (any name, class distance, type distance).
  struct TRank {
    // The fields are compared in this order and a later one counts only when the earlier ones tie.
    // An entry with a property name but no class, {0, NoClass, 0}, therefore beats one for the
    // exact class without a name, {1, 0, 0}.
    Integer AnyName, ClassDist, TypeDist;
    bool operator<=(const TRank& R) const {
      if (AnyName != R.AnyName) return AnyName < R.AnyName;
      if (ClassDist != R.ClassDist) return ClassDist < R.ClassDist;
      return TypeDist <= R.TypeDist;
    }
  };
  constexpr Integer NoClass = std::numeric_limits<Integer>::max();
  TPropertyEditorClass Best;
  // Worse than any entry can be, as AnyName is 0 or 1 for real ones, so the first entry that fits
  // always replaces it.
  TRank BestRank{2, NoClass, NoClass};
  for (const TPropertyEditorEntry& E : FPropertyEditors) {
    Integer TypeDist = -1;
    // The same type is distance 0. Only class types may also match through an ancestor: an editor
    // for a base class type serves a property of a derived type, at the number of steps between
    // them. Other kinds must match exactly.
    if (E.PropertyType == PropertyType)
      TypeDist = 0;
    else if (E.PropertyType && PropertyType && E.PropertyType->Kind == tkClass && PropertyType->Kind == tkClass)
      TypeDist = ClassDistance(PropertyType->TypeData.ClassType, E.PropertyType->TypeData.ClassType);
    if (TypeDist < 0) continue;
    // An entry without a component class fits each class but ranks behind those that name one. An
    // entry that does name a class is skipped when the property's class does not inherit from it
    // or is not given.
    Integer ClassDist = NoClass;
    if (E.ComponentClass) {
      ClassDist = ComponentClass ? ClassDistance(ComponentClass, E.ComponentClass) : -1;
      if (ClassDist < 0) continue;
    }
    if (!E.PropertyName.empty() && !SameText(E.PropertyName, PropertyName)) continue;
    const TRank Rank{E.PropertyName.empty() ? 1 : 0, ClassDist, TypeDist};
    // On equal rank the later registration wins, as in NearestClassEntry, so a package can
    // override an editor that an earlier one registered for the same target.
    if (Rank <= BestRank) {
      BestRank = Rank;
      Best = E.Editor;
    }
  }
  return Best;
}

// The choice when no editor is registered, made from the property's type alone. It works without a
// host too; GetComponentProperties uses it directly in that case.
TPropertyEditorClass DefaultPropertyEditorClass(PPropInfo PropInfo) {
  PTypeInfo T = PropInfo->PropType;
  if (!T) return TPropertyEditorClass::Of<TPropertyEditor>();
  switch (T->Kind) {
    case tkInteger:
      // The special integer types share the kind tkInteger, so they have to be picked out by their
      // type info or name before the plain integer editor is taken.
      if (T == TypeInfoTColor()) return TPropertyEditorClass::Of<TColorProperty>();
      if (T == TypeInfoTCursor()) return TPropertyEditorClass::Of<TCursorProperty>();
      if (T->Name == "TShortCut") return TPropertyEditorClass::Of<TShortCutProperty>();
      return TPropertyEditorClass::Of<TIntegerProperty>();
    case tkChar:
    case tkWChar:
      return TPropertyEditorClass::Of<TCharProperty>();
    case tkEnumeration:
      // Booleans are enumerations by kind, so this test must come before the general enumeration
      // editor.
      if (T == TypeInfo<bool>()) return TPropertyEditorClass::Of<TBoolProperty>();
      return TPropertyEditorClass::Of<TEnumProperty>();
    case tkFloat:
      return TPropertyEditorClass::Of<TFloatProperty>();
    case tkSet:
      return TPropertyEditorClass::Of<TSetProperty>();
    case tkInt64:
      return TPropertyEditorClass::Of<TInt64Property>();
    case tkVariant:
      return TPropertyEditorClass::Of<TVariantProperty>();
    case tkMethod:
      return TPropertyEditorClass::Of<TMethodProperty>();
    case tkClass: {
      // A class type whose class is not known gets the general class editor; the tests below would
      // otherwise call through a null class. They go through InheritsFrom, so derived classes get
      // the same editor as their base.
      TClass C = T->TypeData.ClassType;
      if (!C) return TPropertyEditorClass::Of<TClassProperty>();
      if (C->InheritsFrom(TComponent::StaticClass())) return TPropertyEditorClass::Of<TComponentProperty>();
      if (C->InheritsFrom(TFont::StaticClass())) return TPropertyEditorClass::Of<TFontProperty>();
      if (C->InheritsFrom(TStrings::StaticClass())) return TPropertyEditorClass::Of<TStringListProperty>();
      if (C->InheritsFrom(TPicture::StaticClass()) || C->InheritsFrom(TGraphic::StaticClass()))
        return TPropertyEditorClass::Of<TPictureProperty>();
      if (C->InheritsFrom(TCollection::StaticClass())) return TPropertyEditorClass::Of<TCollectionProperty>();
      return TPropertyEditorClass::Of<TClassProperty>();
    }
    default:
      // The string kinds are a set and not a single case label. The Name property of a component
      // gets an editor of its own; a string property called Name on any other class is edited as
      // plain text.
      if (tkStrings.Contains(T->Kind)) {
        if (SameText(PropInfo->Name, "Name") && PropInfo->ClassType &&
            PropInfo->ClassType->InheritsFrom(TComponent::StaticClass()))
          return TPropertyEditorClass::Of<TComponentNameProperty>();
        return TPropertyEditorClass::Of<TStringProperty>();
      }
      return TPropertyEditorClass::Of<TPropertyEditor>();
  }
}

TPropertyEditorClass TDesignRegistries::GetPropertyEditorClass(PPropInfo PropInfo, TClass ComponentClass) const {
  // Registered editors come first, and the built-in choice only fills the gap, so the result does
  // not depend on the packages covering each type.
  if (TPropertyEditorClass C = FindPropertyEditorClass(PropInfo->PropType, ComponentClass, PropInfo->Name)) return C;
  return DefaultPropertyEditorClass(PropInfo);
}

std::vector<TSelectionEditorClass> TDesignRegistries::GetSelectionEditorClasses(TClass ComponentClass) const {
  std::vector<TSelectionEditorClass> Result;
  // Unlike component editors, where the nearest one wins, the selection editors of the class and
  // of its ancestors apply together. An editor class registered at several levels is listed once.
  for (const auto& E : FSelectionEditors)
    if (ClassDistance(ComponentClass, E.ComponentClass) >= 0 &&
        std::find(Result.begin(), Result.end(), E.Editor) == Result.end())
      Result.push_back(E.Editor);
  return Result;
}

std::vector<String> TDesignRegistries::PropertyCategories(TClass ComponentClass, PPropInfo PropInfo) const {
  std::vector<String> Result;
  for (const TCategoryEntry& E : FCategories) {
    // Each criterion an entry leaves open matches any property; the ones it names must hold
    // together. A property can be in several categories, and each category is listed once, in the
    // order of registration.
    if (E.PropertyType && E.PropertyType != PropInfo->PropType) continue;
    if (E.ComponentClass && ClassDistance(ComponentClass, E.ComponentClass) < 0) continue;
    if (!E.PropertyName.empty() && !SameText(E.PropertyName, PropInfo->Name)) continue;
    if (std::find(Result.begin(), Result.end(), E.Category) == Result.end()) Result.push_back(E.Category);
  }
  return Result;
}

bool TDesignRegistries::IsPropertyUnlisted(TClass ComponentClass, const String& PropertyName) const {
  // An entry also covers the classes derived from the one it was registered for.
  return std::any_of(FUnlisted.begin(), FUnlisted.end(), [&](const TUnlistedEntry& E) {
    return SameText(E.PropertyName, PropertyName) && ClassDistance(ComponentClass, E.ComponentClass) >= 0;
  });
}

std::vector<TClass> TDesignRegistries::CustomModuleClasses() const {
  std::vector<TClass> Result;
  for (const auto& E : FCustomModules) Result.push_back(E.ComponentClass);
  return Result;
}

TCustomModuleClass TDesignRegistries::FindCustomModuleClass(TClass RootClass) const {
  return NearestClassEntry(FCustomModules, RootClass);
}

std::vector<IOTAWizard*> TDesignRegistries::Wizards() const {
  std::vector<IOTAWizard*> Result;
  for (const TWizardEntry& W : FWizards) Result.push_back(W.Wizard.get());
  return Result;
}

TDemandLoadState TDesignRegistries::DemandLoadState(const String& Package) const {
  auto It = FDemandLoadStates.find(Package);
  return It == FDemandLoadStates.end() ? dlDefault : It->second;
}

// ---------------------------------------------------------------------------
// The properties of a selection

void GetComponentProperties(const IDesignerSelections* Selection, TTypeKinds Filter, IDesigner* Designer,
                            const TGetPropProc& Proc) {
  // A property is offered only when each selected object has it with the same type and the same
  // editor class. The first object's property list sets the order, and Filter is applied to that
  // list alone.
  if (!Selection || Selection->Count() == 0) return;
  const TDesignerHost* H = TDesignerHost::Running();
  TPersistent* First = Selection->Items(0);
  const Integer Count = Selection->Count();
  for (PPropInfo P : GetPropList(First, Filter)) {
    // Keeps one property info per object, in the order of the selection, because objects of
    // different classes can each have their own info for a property of the same name.
    std::vector<PPropInfo> Infos{P};
    bool Shared = true;
    for (Integer I = 1; I < Count && Shared; ++I) {
      PPropInfo Q = GetPropInfo(Selection->Items(I), P->Name);
      Shared = Q && Q->PropType == P->PropType;
      if (Shared) Infos.push_back(Q);
    }
    if (!Shared) continue;
    TPropertyEditorClass EditorClass;
    for (Integer I = 0; I < Count && Shared; ++I) {
      TClass C = Selection->Items(I)->ClassType();
      // One object whose class unlists the property is enough to hide it for the whole selection.
      if (H && H->Registries().IsPropertyUnlisted(C, P->Name)) Shared = false;
      TPropertyEditorClass E = H ? H->Registries().GetPropertyEditorClass(Infos[static_cast<std::size_t>(I)], C)
                                 : DefaultPropertyEditorClass(Infos[static_cast<std::size_t>(I)]);
      // The first object's editor class is the measure for the others. Two classes may share a
      // property's name and type and still be registered with different editors; one editor could
      // not serve both, so the property is left out.
      if (I == 0)
        EditorClass = E;
      else if (!(E == EditorClass))
        Shared = false;
    }
    if (!Shared) continue;
    std::unique_ptr<TPropertyEditor> Editor = EditorClass.Create(Designer, Count);
    if (!Editor) continue;
    // The editor is told of each object before Initialize runs, and its attributes are asked only
    // after that, since an editor may work them out from the objects.
    for (Integer I = 0; I < Count; ++I) Editor->SetPropEntry(I, Selection->Items(I), Infos[static_cast<std::size_t>(I)]);
    Editor->Initialize();
    // With a single object the attribute does not matter. With several, an editor that does not
    // declare paMultiSelect is dropped here, after it was made.
    if (Count > 1 && !Editor->GetAttributes().Contains(paMultiSelect)) continue;
    Proc(std::move(Editor));
  }
}

// ---------------------------------------------------------------------------
// Design positions

LongInt MakeDesignInfo(Integer Left, Integer Top) {
  // Left goes into the low 16 bits and Top into the high 16. Casting to UInt16 first keeps a
  // negative Left from spreading its sign bits over Top: Left -1 and Top 2 give 0x0002FFFF. Values
  // outside -32768..32767 would lose their upper bits, so the callers in TDesignModule check the
  // range first.
  return static_cast<LongInt>(static_cast<UInt32>(static_cast<UInt16>(Left)) |
                              (static_cast<UInt32>(static_cast<UInt16>(Top)) << 16));
}

TPoint DesignInfoPosition(LongInt DesignInfo) {
  // The way back: each half passes through SmallInt to regain its sign, so 0x0002FFFF gives (-1,
  // 2) again.
  const auto Bits = static_cast<UInt32>(DesignInfo);
  return TPoint(static_cast<SmallInt>(static_cast<UInt16>(Bits & 0xFFFF)),
                static_cast<SmallInt>(static_cast<UInt16>(Bits >> 16)));
}

// ---------------------------------------------------------------------------
// TDesignModule

// Hears of selected components that are freed.
class TDesignModule::TWatcher : public TComponent {
 public:
  // Has no owner: the module holds it through a unique_ptr and is the one to free it.
  explicit TWatcher(TDesignModule* AModule) : TComponent(nullptr), FModule(AModule) {}

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // The item leaves the selection before anyone is told, so listeners never get a pointer to the
    // component that is going. Objects that are not components do not come through here.
    auto& S = FModule->FSelection;
    auto It = std::find(S.begin(), S.end(), static_cast<TPersistent*>(AComponent));
    if (It == S.end()) return;
    S.erase(It);
    // When the root itself goes, the module is going with it, so no selection change is announced.
    if (AComponent != FModule->FRoot) FModule->NotifySelection();
  }

 private:
  TDesignModule* FModule;
};

TDesignModule::TDesignModule(TDesignerHost* AHost, TComponent* ARoot, const String& ARootClassName)
    : FHost(AHost), FRoot(ARoot), FRootClassName(ARootClassName), FWatcher(std::make_unique<TWatcher>(this)) {
  // The module takes ownership of ARoot. The custom module is optional: without one registered for
  // the root's class or an ancestor, FCustomModule stays empty and the validation steps in
  // CreateComponent are skipped.
  if (TCustomModuleClass C = FHost->Registries().FindCustomModuleClass(FRoot->ClassType()))
    FCustomModule = C.Create(FRoot, this);
}

TDesignModule::~TDesignModule() {
  // The order matters. The free notifications are withdrawn first, so that freeing the root's
  // components does not call back into a module that is half gone. The custom module was made over
  // the root and goes before it, and the watcher outlives the components it was registered with.
  for (TPersistent* P : FSelection)
    if (auto* C = dynamic_cast<TComponent*>(P)) C->RemoveFreeNotification(FWatcher.get());
  FSelection.clear();
  FCustomModule.reset();
  delete FRoot;
  FWatcher.reset();
}

void TDesignModule::Modified() {
  // The count goes up before the listeners are told, so one that reads it already sees the new
  // value.
  ++FModifiedCount;
  FHost->NotifyItemsModified(this);
}

TComponent* TDesignModule::CreateComponent(TClass ComponentClass, TComponent* Owner, Integer Left, Integer Top,
                                           Integer Width, Integer Height) {
  // The checks come before anything is created, so a refused class or position leaves the module
  // unchanged.
  if (!ComponentClass || !ComponentClass->InheritsFrom(TComponent::StaticClass()) || !ComponentClass->CanCreate())
    throw EDesignError(SNotAComponentClass, {ComponentClass ? ComponentClass->ClassName() : String("nil")});
  if (FCustomModule && !FCustomModule->ValidateComponentClass(ComponentClass))
    throw EDesignError(SNotAComponentClass, {ComponentClass->ClassName()});
  // The limits are those of the 16-bit halves that MakeDesignInfo packs; they are applied to
  // controls as well, though these keep their position in their bounds.
  if (Left < -32768 || Left > 32767 || Top < -32768 || Top > 32767) throw EDesignError(SPositionOutOfRange);
  if (!Owner) Owner = FRoot;
  // Held by a unique_ptr until ValidateComponent has accepted it: an exception from naming,
  // placing or validating frees the component again. Listeners hear of it only after the release.
  std::unique_ptr<TComponent> C(static_cast<TComponent*>(ComponentClass->Create(Owner)));
  C->SetName(UniqueName(ComponentClass->ClassName()));
  if (auto* Control = dynamic_cast<TControl*>(C.get())) {
    // The owner becomes the visual parent when it can hold controls. The parent is set before the
    // bounds, and a width or height of 0 or less keeps the size the control was created with.
    if (auto* Parent = dynamic_cast<TWinControl*>(Owner)) Control->SetParent(Parent);
    Control->SetBounds(Left, Top, Width > 0 ? Width : Control->Width(), Height > 0 ? Height : Control->Height());
  } else {
    // Non-visual components have no bounds; their place on the designer is kept in DesignInfo and
    // read back by ComponentPosition.
    C->SetDesignInfo(MakeDesignInfo(Left, Top));
  }
  if (FCustomModule) FCustomModule->ValidateComponent(C.get());
  TComponent* Result = C.release();
  // Listeners hear of the new item first and of the modification second, once it has its name and
  // position.
  FHost->NotifyItemInserted(this, Result);
  Modified();
  return Result;
}

void TDesignModule::GetComponentNames(TClass ComponentClass, const TGetStrProc& Proc) {
  // Lists the named components of one root that inherit from the wanted class; a null class takes
  // all of them.
  auto List = [&](TDesignModule* M, const String& Prefix) {
    for (TComponent* C : M->FRoot->Components())
      if (!C->Name().empty() && (!ComponentClass || C->InheritsFrom(ComponentClass))) Proc(Prefix + C->Name());
  };
  // This module's components come first under their bare names. Those of the other open modules
  // follow with their root's name in front, as in "DataModule1.Source1", the form that
  // GetComponent takes apart again.
  List(this, String());
  for (Integer I = 0; I < FHost->DesignModuleCount(); ++I) {
    TDesignModule* M = FHost->DesignModules(I);
    if (M != this) List(M, M->FRoot->Name() + ".");
  }
}

TComponent* TDesignModule::GetComponent(const String& Name) {
  const std::size_t Dot = Name.find('.');
  // "DataModule1.Source1" looks for an open module whose root is DataModule1 and then for Source1
  // in it; a module that is not open gives null. A name without a dot is sought in this module,
  // and may also be that of the root.
  if (Dot != String::npos) {
    TDesignModule* M = FHost->FindModule(Name.substr(0, Dot));
    return M ? M->FRoot->FindComponent(Name.substr(Dot + 1)) : nullptr;
  }
  if (SameText(Name, FRoot->Name())) return FRoot;
  return FRoot->FindComponent(Name);
}

String TDesignModule::GetComponentName(TComponent* Component) {
  if (!Component) return String();
  TComponent* Owner = Component->Owner();
  // The prefix is added only for a component owned by the root of another open module. The root
  // itself, this module's own components and those with some other owner keep the bare name.
  if (Owner && Owner != FRoot && FHost->FindModuleOfRoot(Owner)) return Owner->Name() + "." + Component->Name();
  return Component->Name();
}

String TDesignModule::UniqueName(const String& BaseName) {
  // The class name without its leading T, then the first number that is free: TButton gives
  // Button1, or Button2 when Button1 is taken. The root's name is tested on its own, as
  // FindComponent is asked only about what the root owns.
  String Base = BaseName;
  if (Base.size() > 1 && (Base[0] == 'T' || Base[0] == 't')) Base.erase(0, 1);
  for (Integer N = 1;; ++N) {
    const String Name = Base + IntToStr(N);
    if (!FRoot->FindComponent(Name) && !SameText(Name, FRoot->Name())) return Name;
  }
}

void TDesignModule::NotifySelection() {
  // Sends a copy of the selection, so a listener that changes the selection meanwhile does not
  // alter the list that others are reading.
  std::unique_ptr<IDesignerSelections> List = CreateSelectionList();
  GetSelections(List.get());
  FHost->NotifySelectionChanged(this, List.get());
}

void TDesignModule::SelectComponent(TPersistent* Instance) {
  std::unique_ptr<IDesignerSelections> List = CreateSelectionList();
  // A null instance selects the root, not nothing; ClearSelection is the call for an empty
  // selection.
  List->Add(Instance ? Instance : FRoot);
  SetSelections(List.get());
}

void TDesignModule::GetSelections(IDesignerSelections* List) {
  List->Clear();
  for (TPersistent* P : FSelection) List->Add(P);
}

void TDesignModule::SetSelections(const IDesignerSelections* List) {
  // Duplicates are dropped and the order is kept; the first item matters, since
  // GetSelectionContextMenu works on it. A null List gives an empty selection.
  std::vector<TPersistent*> New;
  for (Integer I = 0; List && I < List->Count(); ++I)
    if (std::find(New.begin(), New.end(), List->Items(I)) == New.end()) New.push_back(List->Items(I));
  // Setting the same selection again tells nobody, so a listener that answers a change by setting
  // the same selection back does not start an endless round. The same items in another order do
  // count as a change.
  if (New == FSelection) return;
  // The watcher is taken off the old items before FSelection is replaced and put on the new ones
  // before listeners run, so a component that a listener frees is already watched. Only components
  // can be watched this way.
  for (TPersistent* P : FSelection)
    if (auto* C = dynamic_cast<TComponent*>(P)) C->RemoveFreeNotification(FWatcher.get());
  FSelection = std::move(New);
  for (TPersistent* P : FSelection)
    if (auto* C = dynamic_cast<TComponent*>(P)) C->FreeNotification(FWatcher.get());
  NotifySelection();
}

void TDesignModule::ClearSelection() { SetSelections(nullptr); }

bool TDesignModule::IsComponentLinkable(TComponent* Component) {
  return Component && (Component == FRoot || Component->Owner() == FRoot);
}

void TDesignModule::DeleteSelection() {
  std::vector<TComponent*> Gone;
  // Only components that the root owns directly are deleted; the root, collection items and
  // components with another owner stay. They are gathered first because ClearSelection empties the
  // list being read.
  for (TPersistent* P : FSelection)
    if (auto* C = dynamic_cast<TComponent*>(P); C && C != FRoot && C->Owner() == FRoot) Gone.push_back(C);
  if (Gone.empty()) return;
  // Clearing first gives the listeners one selection change in place of one per freed component
  // through the watcher.
  ClearSelection();
  for (TComponent* C : Gone) {
    // Freeing one may have freed another of the list with it (a side owner
    // takes its side-owned components along).
    const auto& Owned = FRoot->Components();
    if (std::find(Owned.begin(), Owned.end(), C) == Owned.end()) continue;
    // Told while the component still exists, so listeners can look at it and drop their
    // references; after the delete they could not.
    FHost->NotifyItemDeleted(this, C);
    delete C;
  }
  Modified();
}

std::unique_ptr<TPopupMenu> TDesignModule::GetSelectionContextMenu(const TPoint&) {
  auto Menu = std::make_unique<TPopupMenu>(nullptr);
  TComponent* C = FSelection.empty() ? nullptr : dynamic_cast<TComponent*>(FSelection.front());
  // The menu follows the first selected item only. With nothing selected, or when that item is not
  // a component, an empty menu is returned, not null.
  if (!C) return Menu;
  // Shared, because each menu item's click handler keeps the editor alive; it goes when the last
  // handler is freed, which may be long after this method has returned.
  std::shared_ptr<TComponentEditor> Editor = FHost->Registries().GetComponentEditor(C, this);
  const Integer Count = Editor->GetVerbCount();
  for (Integer I = 0; I < Count; ++I) {
    auto* Item = new TMenuItem(Menu.get());
    Item->SetCaption(Editor->GetVerb(I));
    Item->SetTag(I);
    // Separator lines get no handler. The verb's index is captured by value, so each item runs its
    // own verb.
    if (!Item->IsLine()) Item->SetOnClick([Editor, I](TObject*) { Editor->ExecuteVerb(I); });
    Menu->Items()->Add(Item);
    // Called last, so the editor can change the caption, the tag or the handler set above.
    Editor->PrepareItem(I, Item);
  }
  return Menu;
}

String TDesignModule::GetBaseRegKey() { return FHost->BaseRegKey(); }

void TDesignModule::GetProjectModules(const TGetModuleProc& Proc) {
  // Works only for projects of the host's own class; with no active project, or one of another
  // kind, Proc is not called.
  auto* P = dynamic_cast<TDesignProject*>(GetActiveProject());
  if (!P) return;
  for (const TDesignProject::TModuleEntry& E : P->ModuleEntries())
    Proc(E.FileName, E.UnitName, E.FormName, E.DesignClass, nullptr);
}

// Asks the class the root was really made as, so methods that only the designed class would
// declare are not found.
bool TDesignModule::MethodExists(const String& Name) { return MethodAddress(FRoot->ClassType(), Name) != nullptr; }

std::vector<IOTAProject*> TDesignModule::OwningProjects() {
  std::vector<IOTAProject*> Result;
  // A module that has not been saved has no file name to compare and belongs to no project.
  // Otherwise a project owns the module when one of its entries has exactly the same file name.
  if (FFileName.empty()) return Result;
  for (Integer I = 0; I < FHost->ModuleCount(); ++I)
    if (auto* P = dynamic_cast<TDesignProject*>(FHost->Modules(I)))
      if (std::any_of(P->ModuleEntries().begin(), P->ModuleEntries().end(),
                      [&](const TDesignProject::TModuleEntry& E) { return E.FileName == FFileName; }))
        Result.push_back(P);
  return Result;
}

Integer TDesignModule::OwnerCount() { return static_cast<Integer>(OwningProjects().size()); }

IOTAProject* TDesignModule::Owners(Integer Index) {
  const std::vector<IOTAProject*> Projects = OwningProjects();
  return Projects[CheckedIndex(Index, static_cast<Integer>(Projects.size()))];
}

bool TDesignModule::Save(bool, bool) {
  // There is no name to save under and nothing is asked for, so the result is false; SaveToFile
  // gives the module its name.
  if (FFileName.empty()) return false;
  SaveToFile(FFileName);
  return true;
}

void TDesignModule::RenameComponent(TComponent* Component, const String& NewName) {
  if (!IsComponentLinkable(Component)) throw EDesignError(SNotInModule, {Component ? Component->Name() : String()});
  // The same name is not a change and must not count as a modification. The comparison is exact,
  // so a change of case alone does go through.
  if (Component->Name() == NewName) return;
  Component->SetName(NewName);
  Modified();
}

void TDesignModule::SetComponentPosition(TComponent* Component, Integer Left, Integer Top) {
  if (!IsComponentLinkable(Component)) throw EDesignError(SNotInModule, {Component ? Component->Name() : String()});
  if (Left < -32768 || Left > 32767 || Top < -32768 || Top > 32767) throw EDesignError(SPositionOutOfRange);
  if (auto* Control = dynamic_cast<TControl*>(Component)) {
    // Only the position changes; the present size is passed back unchanged.
    Control->SetBounds(Left, Top, Control->Width(), Control->Height());
  } else {
    Component->SetDesignInfo(MakeDesignInfo(Left, Top));
  }
  Modified();
}

TPoint TDesignModule::ComponentPosition(TComponent* Component) const {
  // Reads from the place that SetComponentPosition writes: the bounds of a control, DesignInfo for
  // anything else. Component must not be null.
  if (auto* Control = dynamic_cast<TControl*>(Component)) return TPoint(Control->Left(), Control->Top());
  return DesignInfoPosition(Component->DesignInfo());
}

void TDesignModule::DoubleClick(TComponent* Component) {
  if (!IsComponentLinkable(Component)) throw EDesignError(SNotInModule, {Component ? Component->Name() : String()});
  // The editor is a temporary that is freed as soon as Edit returns.
  FHost->Registries().GetComponentEditor(Component, this)->Edit();
}

std::vector<String> TDesignModule::RequiredUnits() {
  std::vector<String> Units;
  auto Add = [&](const String& U) {
    if (std::none_of(Units.begin(), Units.end(), [&](const String& X) { return SameText(X, U); })) Units.push_back(U);
  };
  // Runs each selection editor class once, however many components share it. Unit names are
  // compared without regard to case, so two editors asking for the same unit give one entry.
  std::vector<TSelectionEditorClass> Done;
  for (TComponent* C : FRoot->Components())
    for (const TSelectionEditorClass& E : FHost->Registries().GetSelectionEditorClasses(C->ClassType())) {
      if (std::find(Done.begin(), Done.end(), E) != Done.end()) continue;
      Done.push_back(E);
      E.Create(this)->RequiresUnits(Add);
    }
  return Units;
}

namespace {

String BinaryToText(TMemoryStream& Bin) {
  // Writing left the stream at its end; without going back to the start the conversion would find
  // nothing to read.
  Bin.SetPosition(0);
  TStringStream Text;
  ObjectBinaryToText(&Bin, &Text);
  return Text.DataString();
}

}  // namespace

String TDesignModule::SaveToText() {
  TMemoryStream Bin;
  WriteComponent(Bin, FRoot);
  String Text = BinaryToText(Bin);
  // The root is made as the designed class's ancestor; the file names the
  // designed class: "object Form1: TForm" becomes "object Form1: TForm1".
  const std::size_t Colon = Text.find(": ");
  // In "object Form1: TForm" the colon is at 12 and the line ends at 19, so the 5 characters from
  // 14 on are replaced. Only the first line is touched. Without a colon or a line end, or without
  // a designed class name, the text stays as written.
  const std::size_t End = Text.find_first_of("\r\n", Colon);
  if (Colon != String::npos && End != String::npos && !FRootClassName.empty())
    Text.replace(Colon + 2, End - Colon - 2, FRootClassName);
  return Text;
}

String TDesignModule::ComponentText(TComponent* Component) {
  TMemoryStream Bin;
  WriteComponent(Bin, Component);
  // Unlike SaveToText, this keeps the class name the component really has, even when it is given
  // the root.
  return BinaryToText(Bin);
}

void TDesignModule::SaveToFile(const String& FileName) {
  // The whole text is made before the file is touched; the writer replaces
  // the file only once all of it is written.
  const String Text = SaveToText();
  WriteFileAtomically(FileName, [&](TStream* S) { S->WriteBuffer(Text.data(), static_cast<Int64>(Text.size())); });
  // Taken over only after the write has succeeded, so a failed save leaves the module with its
  // earlier name.
  FFileName = FileName;
}

// ---------------------------------------------------------------------------
// Projects

const TDesignProject::TModuleEntry& TDesignProject::Entry(Integer Index) const {
  // The single place where an entry's index is checked; the three name getters go through it and
  // raise the list error for a bad index.
  return FModules[CheckedIndex(Index, static_cast<Integer>(FModules.size()))];
}

String TDesignProject::GetModuleFileName(Integer Index) { return Entry(Index).FileName; }

String TDesignProject::GetModuleUnitName(Integer Index) { return Entry(Index).UnitName; }

String TDesignProject::GetModuleFormName(Integer Index) { return Entry(Index).FormName; }

IOTAProject* TDesignProjectGroup::Projects(Integer Index) { return FProjects[CheckedIndex(Index, ProjectCount())]; }

// ---------------------------------------------------------------------------
// TModalAnswer

TModalAnswer TModalAnswer::For(const String& Caption) {
  // An empty caption makes an answer that fits whichever form comes next; AnswerModalForm compares
  // only captions that are set.
  TModalAnswer A;
  A.FCaption = Caption;
  return A;
}

TModalAnswer& TModalAnswer::Press(const String& ButtonCaption) {
  // Nothing happens yet: the step is stored and runs when the form shows. The caption is captured
  // by value because the caller's string may be gone by then.
  return Do([ButtonCaption](TCustomForm* Form) {
    TButtonControl* B = FindControl<TButtonControl>(Form, [&](TButtonControl* X) {
      // Compared without accelerator marks and without regard to case, so "ok" presses a button
      // captioned "&OK".
      return SameText(Stripped(X->Caption()), Stripped(ButtonCaption));
    });
    // The exception ends the remaining steps; AnswerModalForm reports it and cancels the form.
    if (!B) throw EDesignError(SNoButton, {ButtonCaption});
    B->Click();
  });
}

TModalAnswer& TModalAnswer::Choose(const String& RowText) {
  return Do([RowText](TCustomForm* Form) {
    // List boxes are tried before combo boxes, and in each round the first control that contains
    // the row is taken, not merely the first on the form.
    if (auto* L = FindControl<TCustomListBox>(Form, [&](TCustomListBox* X) { return X->Items()->IndexOf(RowText) >= 0; })) {
      L->SetItemIndex(L->Items()->IndexOf(RowText));
      return;
    }
    if (auto* C = FindControl<TCustomComboBox>(Form, [&](TCustomComboBox* X) { return X->Items()->IndexOf(RowText) >= 0; })) {
      C->SetItemIndex(C->Items()->IndexOf(RowText));
      return;
    }
    throw EDesignError(SNoRow, {RowText});
  });
}

TModalAnswer& TModalAnswer::Type(const String& Text) {
  return Do([Text](TCustomForm* Form) {
    // The focused edit comes first, then the first edit on the form, then the first combo box. The
    // text replaces what the control holds.
    TCustomEdit* E = dynamic_cast<TCustomEdit*>(Form->ActiveControl());
    if (!E) E = FindControl<TCustomEdit>(Form, [](TCustomEdit*) { return true; });
    if (E) {
      E->SetText(Text);
      return;
    }
    if (auto* C = FindControl<TCustomComboBox>(Form, [](TCustomComboBox*) { return true; })) {
      C->SetText(Text);
      return;
    }
    throw EDesignError(SNoEdit);
  });
}

TModalAnswer& TModalAnswer::PickFile(const String& FileName) {
  return Do([FileName](TCustomForm* Form) {
    // Takes the first edit on the form wherever the focus is, unlike Type, and does not fall back
    // to a combo box.
    TCustomEdit* E = FindControl<TCustomEdit>(Form, [](TCustomEdit*) { return true; });
    if (!E) throw EDesignError(SNoEdit);
    E->SetText(FileName);
  });
}

TModalAnswer& TModalAnswer::Result(TModalResult Value) {
  // Ends the form without pressing a button, so no click handler runs.
  return Do([Value](TCustomForm* Form) { Form->SetModalResult(Value); });
}

TModalAnswer& TModalAnswer::Do(TStep Step) {
  // Steps run in the order they were added. Returning the object itself allows chains such as
  // For("Options").Choose("Row").Press("OK").
  FSteps.push_back(std::move(Step));
  return *this;
}

// ---------------------------------------------------------------------------
// The dialog seam

// Answers message and common dialogs from the headless responder's script;
// a dialog that meets an empty script is reported before it is cancelled.
class TDesignerHost::TDialogSeam : public TDialogResponder {
 public:
  explicit TDialogSeam(TDesignerHost* AHost) : FHost(AHost) {}

  TDialogAnswer AnswerDialog(TCommonDialog* Dialog, HWND ParentWnd) override {
    THeadlessDialogResponder* R = HeadlessDialogResponder();
    // Only an empty script is reported here. The call is forwarded either way, and the responder
    // decides the answer.
    if (R->PendingAnswers() == 0) {
      // The class name stands in for dialogs that have no title, so the report still says which
      // one came up.
      String Title = Dialog->ClassName();
      if (auto* Open = dynamic_cast<TOpenDialog*>(Dialog); Open && !Open->Title().empty()) Title = Open->Title();
      FHost->Unanswered(Format(SDialogUnanswered, {Title}));
    }
    return R->AnswerDialog(Dialog, ParentWnd);
  }

  TDialogAnswer AnswerMessage(const TMessageDialogRequest& Request) override {
    THeadlessDialogResponder* R = HeadlessDialogResponder();
    if (R->PendingAnswers() == 0) FHost->Unanswered(Format(SMessageUnanswered, {Request.Caption, Request.Msg}));
    return R->AnswerMessage(Request);
  }

 private:
  TDesignerHost* FHost;
};

// ---------------------------------------------------------------------------
// TDesignerHost

TDesignerHost* TDesignerHost::Running() { return RunningHost(); }

TDesignerHost::TDesignerHost() {
  // Checked before anything is installed, so a refused second host does not disturb the hooks of
  // the first.
  if (RunningHost()) throw EDesignError(SHostRunning);
  EnsureStandardPackages();
  RunningHost() = this;
  FDialogSeam = std::make_unique<TDialogSeam>(this);
  // The responder is owned by the dialog unit; the seam only forwards, so a
  // thin owner-less wrapper is installed and removed with the host.
  struct TForward : TDialogResponder {
    explicit TForward(TDialogSeam* S) : Seam(S) {}
    TDialogAnswer AnswerDialog(TCommonDialog* D, HWND W) override { return Seam->AnswerDialog(D, W); }
    TDialogAnswer AnswerMessage(const TMessageDialogRequest& R) override { return Seam->AnswerMessage(R); }
    TDialogSeam* Seam;
  };
  SetDialogResponder(std::make_unique<TForward>(FDialogSeam.get()));
  // The earlier idle handler is kept for two uses: OnIdle calls it first each time, and the
  // destructor puts it back.
  FSavedOnIdle = Application()->OnIdle();
  Application()->SetOnIdle([this](TObject* Sender, bool& Done) { OnIdle(Sender, Done); });
  SetSelectSideParentComponentProc(
      [this](TComponent* Component, TComponent*& SideParent, const String& Message) {
        SelectSideParent(Component, SideParent, Message);
      });
  // Object inspectors show properties through the registered editors.
  SetObjectInspectorHookVx(DesignInspectorHook());
}

TDesignerHost::~TDesignerHost() {
  // The hooks that call into this host go first. Modules are closed before packages are unloaded,
  // because their components and editors come from units that the unloading finalises. RunningHost
  // is cleared last, so units and listeners that ask for the host during the shut-down still find
  // it.
  SetObjectInspectorHookVx(nullptr);
  SetSelectSideParentComponentProc(nullptr);
  while (!FModules.empty()) CloseModule(FModules.back().get());
  while (!FPackages.empty()) UnloadAt(FPackages.size() - 1);
  Application()->SetOnIdle(FSavedOnIdle);
  SetDialogResponder(nullptr);
  // Only after the responder has been replaced, because the forwarding wrapper holds a plain
  // pointer to the seam.
  FDialogSeam.reset();
  FNotifications.clear();
  RunningHost() = nullptr;
}

// Packages

void TDesignerHost::StartUnit(const TDesignUnit& Unit) {
  // Counts per unit name, without regard to case, so a unit listed in two loaded packages is
  // initialised once. The count goes up only after Initialization has returned; a unit that raised
  // there counts as not started.
  Integer& N = FUnitStarts[UpperCase(Unit.Name)];
  if (N == 0 && Unit.Initialization) Unit.Initialization();
  ++N;
}

void TDesignerHost::StopUnit(const TDesignUnit& Unit) {
  auto It = FUnitStarts.find(UpperCase(Unit.Name));
  if (It == FUnitStarts.end()) return;
  // Finalization runs when the last package using the unit lets go of it. With two packages loaded
  // the count goes from 2 to 1 and nothing else happens. The record is erased first, so a later
  // load starts the unit anew.
  if (--It->second == 0) {
    FUnitStarts.erase(It);
    if (Unit.Finalization) Unit.Finalization();
  }
}

void TDesignerHost::LoadPackage(const String& Name) {
  if (IsPackageLoaded(Name)) return;
  const TDesignPackageInfo* P = FindDesignPackage(Name);
  if (!P) throw EDesignError(SPackageNotDefined, {Name});
  LoadPackage(*P);
}

void TDesignerHost::LoadPackage(const TDesignPackageInfo& Package) {
  if (IsPackageLoaded(Package.Name)) return;
  // Entered in the list before its units start, so a request for the same package from within its
  // own start-up finds it loaded and returns at once.
  FPackages.push_back(TLoadedPackage{Package, {}});
  const TDesignPackageInfo& Info = FPackages.back().Info;
  // Loading can nest, when a unit's step loads another package. The guard puts the outer package's
  // name back on success and on failure alike, so registrations that follow are tagged with the
  // right one.
  const String Saved = FRegistries.CurrentPackage();
  TScopeGuard RestorePackage([&] { FRegistries.SetCurrentPackage(Saved); });
  FRegistries.SetCurrentPackage(Info.Name);
  // Counts the units that came up fully, so that a failure stops exactly those.
  std::size_t Started = 0;
  try {
    for (const TDesignUnit& U : Info.Units) {
      StartUnit(U);
      ++Started;
    }
    if (Info.ResourceModule) {
      RegisterResourceModule(Info.ResourceModule);
      FRegistries.SetPackageResourceModule(Info.Name, Info.ResourceModule);
    }
    // A second pass: the Register steps run only when each unit of the package is initialised and
    // the resources are in place, so a step may rely on units listed after its own.
    for (const TDesignUnit& U : Info.Units)
      if (U.Register) U.Register();
  } catch (...) {
    // Undoes the load in reverse: registrations first, then the units from the last one started
    // back to the first. Info refers into the list's last element, so pop_back has to come after
    // its last use.
    FRegistries.RemovePackage(Info.Name);
    if (Info.ResourceModule) UnregisterResourceModule(Info.ResourceModule);
    for (std::size_t I = Started; I-- > 0;) StopUnit(Info.Units[I]);
    FPackages.pop_back();
    throw;
  }
}

void TDesignerHost::UnloadAt(std::size_t Index) {
  // A copy, not a reference: the units are stopped after the list entry that held them has been
  // erased.
  const TDesignPackageInfo Info = FPackages[Index].Info;
  // The registrations go before the units are finalised, so no entry is left that leads to the
  // classes of a unit already shut down.
  FRegistries.RemovePackage(Info.Name);
  if (Info.ResourceModule) UnregisterResourceModule(Info.ResourceModule);
  FPackages.erase(FPackages.begin() + static_cast<std::ptrdiff_t>(Index));
  for (std::size_t I = Info.Units.size(); I-- > 0;) StopUnit(Info.Units[I]);
}

void TDesignerHost::UnloadPackage(const String& Name) {
  // A name that is not loaded is ignored.
  for (std::size_t I = 0; I < FPackages.size(); ++I)
    if (SameText(FPackages[I].Info.Name, Name)) {
      UnloadAt(I);
      return;
    }
}

bool TDesignerHost::IsPackageLoaded(const String& Name) const {
  return std::any_of(FPackages.begin(), FPackages.end(),
                     [&](const TLoadedPackage& P) { return SameText(P.Info.Name, Name); });
}

std::vector<String> TDesignerHost::LoadedPackages() const {
  std::vector<String> Result;
  for (const TLoadedPackage& P : FPackages) Result.push_back(P.Info.Name);
  return Result;
}

// Modules

TDesignModule* TDesignerHost::AddModule(TComponent* Root, const String& RootClassName, const String& FileName) {
  // The module owns the root from here on. It has its file name and is the active module before
  // listeners hear that it opened.
  FModules.push_back(std::make_unique<TDesignModule>(this, Root, RootClassName));
  TDesignModule* M = FModules.back().get();
  M->SetModuleFileName(FileName);
  FActiveModule = M;
  NotifyDesignerOpened(M, false);
  return M;
}

TDesignModule* TDesignerHost::NewModule(TClass RootClass) {
  if (!RootClass || !RootClass->InheritsFrom(TComponent::StaticClass()) || !RootClass->CanCreate())
    throw EDesignError(SNotAComponentClass, {RootClass ? RootClass->ClassName() : String("nil")});
  String Base = RootClass->ClassName();
  if (Base.size() > 1 && Base[0] == 'T') Base.erase(0, 1);
  String Name;
  for (Integer N = 1;; ++N) {
    // TForm gives Form1, or Form2 while a module called Form1 is open. The designed class is then
    // named "TForm1", which SaveToText writes in place of the real class.
    Name = Base + IntToStr(N);
    if (!FindModule(Name)) break;
  }
  std::unique_ptr<TComponent> Root(static_cast<TComponent*>(RootClass->Create(nullptr)));
  TDesignStateAccess::MarkDesigning(Root.get());
  Root->SetName(Name);
  return AddModule(Root.release(), "T" + Name, String());
}

TDesignModule* TDesignerHost::OpenModule(const String& FileName, TClass Ancestor) {
  String Data;
  if (!ReadStoreFile(FileName, Data)) throw EDesignError(SModuleError, {FileName, String("File not found")});
  TMemoryStream In;
  In.WriteBuffer(Data.data(), static_cast<Int64>(Data.size()));
  In.SetPosition(0);
  // Binary files are turned into text first, so both formats take the same way through
  // OpenModuleFromText.
  if (TestStreamFormat(&In) == sofBinary) {
    TStringStream Text;
    try {
      ObjectBinaryToText(&In, &Text);
    } catch (const Exception& E) {
      throw EDesignError(SModuleError, {FileName, E.Message()});
    }
    return OpenModuleFromText(Text.DataString(), FileName, Ancestor);
  }
  return OpenModuleFromText(Data, FileName, Ancestor);
}

TClass TDesignerHost::RootAncestorClass(const String& ClassName) const {
  auto Usable = [](TClass C) { return C && C->InheritsFrom(TComponent::StaticClass()) && C->CanCreate(); };
  // The loop below takes trailing digits off, so that "TForm1" is also tried as "TForm". At least
  // one character is always left.
  String Bare = ClassName;
  while (Bare.size() > 1 && Bare.back() >= '0' && Bare.back() <= '9') Bare.pop_back();
  // The full name goes through each source before the shortened one, so a registered class whose
  // name really ends in a digit is found as itself. For each name the order is the three standard
  // roots, then custom modules, then the streaming classes.
  for (const String& Name : {ClassName, Bare}) {
    for (TClass C : {TForm::StaticClass(), TDataModule::StaticClass(), TFrame::StaticClass()})
      if (C->ClassNameIs(Name)) return C;
    for (TClass C : FRegistries.CustomModuleClasses())
      if (C->ClassNameIs(Name) && Usable(C)) return C;
    if (TClass C = GetClass(Name); Usable(C)) return C;
  }
  // An unknown class opens as a plain form, so this function never returns null.
  return TForm::StaticClass();
}

TDesignModule* TDesignerHost::OpenModuleFromText(const String& Text, const String& FileName, TClass Ancestor) {
  TMemoryStream Bin;
  String RootName, RootClassName;
  try {
    TStringStream In(Text);
    // Converts the whole text before the header is read; a syntax error anywhere is reported with
    // the file name before a root is created.
    ObjectTextToBinary(&In, &Bin);
    TStringStream Head(Text);
    TParser P(&Head);  // at "object", "inherited" or "inline"
    P.CheckToken(toSymbol);
    P.NextToken();
    RootName = P.TokenString();
    P.NextToken();
    // "object Form1: TForm1" has both a name and a class. Without the colon the single word is the
    // class, and the name stays empty.
    if (P.Token() == ':') {
      P.NextToken();
      RootClassName = P.TokenString();
    } else {
      RootClassName = RootName;
      RootName.clear();
    }
  } catch (const Exception& E) {
    throw EDesignError(SModuleError, {FileName, E.Message()});
  }
  // Names must be unique among open modules, as FindModule and dotted component names go by the
  // root's name. Roots without a name are not compared.
  if (!RootName.empty() && FindModule(RootName)) throw EDesignError(SModuleOpen, {RootName});
  TClass RootClass = Ancestor ? Ancestor : RootAncestorClass(RootClassName);
  std::unique_ptr<TComponent> Root(static_cast<TComponent*>(RootClass->Create(nullptr)));
  TDesignStateAccess::MarkDesigning(Root.get());
  try {
    Bin.SetPosition(0);
    ReadComponent(Bin, Root.get());
    // The name from the header is used only when reading the stream did not set one.
    if (Root->Name().empty()) Root->SetName(RootName);
  } catch (const Exception& E) {
    throw EDesignError(SModuleError, {FileName, E.Message()});
  }
  // The unique_ptr gives the root up only here; a failed read above frees it along with the
  // components it already owns.
  return AddModule(Root.release(), RootClassName, FileName);
}

void TDesignerHost::CloseModule(TDesignModule* Module) {
  auto It = std::find_if(FModules.begin(), FModules.end(), [&](const auto& M) { return M.get() == Module; });
  if (It == FModules.end()) return;
  // Listeners are told while the module is still whole and still in the list.
  NotifyDesignerClosed(Module, false);
  // Moved out so that the list and the active module are already right when the module is
  // destroyed, at the end of this function. Code that runs while its components are freed no
  // longer finds it among the open ones. The last module in the list becomes active, not the one
  // used before.
  std::unique_ptr<TDesignModule> Gone = std::move(*It);
  FModules.erase(It);
  if (FActiveModule == Module) FActiveModule = FModules.empty() ? nullptr : FModules.back().get();
}

TDesignModule* TDesignerHost::DesignModules(Integer Index) const {
  return FModules[CheckedIndex(Index, DesignModuleCount())].get();
}

TDesignModule* TDesignerHost::FindModule(const String& RootName) const {
  for (const auto& M : FModules)
    if (SameText(M->Root()->Name(), RootName)) return M.get();
  return nullptr;
}

TDesignModule* TDesignerHost::FindModuleOfRoot(TComponent* Root) const {
  for (const auto& M : FModules)
    if (Root && M->Root() == Root) return M.get();
  return nullptr;
}

// Notifications

void TDesignerHost::AddNotification(IDesignNotification* Notification) {
  // Null and repeated registrations are ignored, so each listener is told once per event, and one
  // removal is enough.
  if (Notification && std::find(FNotifications.begin(), FNotifications.end(), Notification) == FNotifications.end())
    FNotifications.push_back(Notification);
}

void TDesignerHost::RemoveNotification(IDesignNotification* Notification) { std::erase(FNotifications, Notification); }

namespace {

// Tells every notification registered when the call starts, in order; one
// that unregisters meanwhile is not told any more.
template <class F>
void TellAll(const std::vector<IDesignNotification*>& Live, F Tell) {
  // The loop runs over a copy because a listener may register or unregister while it is being
  // told. Live has to be a reference to the host's own list, or the test below would miss a
  // listener that has just gone and perhaps been destroyed.
  const std::vector<IDesignNotification*> Snapshot = Live;
  for (IDesignNotification* N : Snapshot)
    if (std::find(Live.begin(), Live.end(), N) != Live.end()) Tell(N);
}

}  // namespace

void TDesignerHost::NotifyItemDeleted(IDesigner* Designer, TPersistent* Item) {
  TellAll(FNotifications, [&](IDesignNotification* N) { N->ItemDeleted(Designer, Item); });
}

void TDesignerHost::NotifyItemInserted(IDesigner* Designer, TPersistent* Item) {
  TellAll(FNotifications, [&](IDesignNotification* N) { N->ItemInserted(Designer, Item); });
}

void TDesignerHost::NotifyItemsModified(IDesigner* Designer) {
  TellAll(FNotifications, [&](IDesignNotification* N) { N->ItemsModified(Designer); });
}

void TDesignerHost::NotifySelectionChanged(IDesigner* Designer, const IDesignerSelections* Selection) {
  TellAll(FNotifications, [&](IDesignNotification* N) { N->SelectionChanged(Designer, Selection); });
}

void TDesignerHost::NotifyDesignerOpened(IDesigner* Designer, bool Resurrecting) {
  TellAll(FNotifications, [&](IDesignNotification* N) { N->DesignerOpened(Designer, Resurrecting); });
}

void TDesignerHost::NotifyDesignerClosed(IDesigner* Designer, bool GoingDormant) {
  TellAll(FNotifications, [&](IDesignNotification* N) { N->DesignerClosed(Designer, GoingDormant); });
}

// Projects and module services

TDesignProject* TDesignerHost::AddProject(const String& FileName) {
  auto P = std::make_unique<TDesignProject>(FileName);
  TDesignProject* Result = P.get();
  // The host owns projects and groups together in one list; the returned pointer stays valid when
  // the list grows, as only the owning pointers move.
  FProjects.push_back(std::move(P));
  return Result;
}

TDesignProjectGroup* TDesignerHost::AddProjectGroup(const String& FileName) {
  auto G = std::make_unique<TDesignProjectGroup>(FileName);
  TDesignProjectGroup* Result = G.get();
  FProjects.push_back(std::move(G));
  return Result;
}

void TDesignerHost::GetNewModuleAndClassName(const String& Prefix, String& UnitIdent, String& ClassName,
                                             String& FileName) {
  const String UnitBase = Prefix.empty() ? String("Unit") : Prefix;
  // A number is taken when a form of that number is open or a module's file has that unit name.
  // The dot keeps "Unit1" from matching "Unit12.pas".
  auto Taken = [&](Integer N) {
    if (FindModule("Form" + IntToStr(N))) return true;
    for (const auto& M : FModules)
      if (!M->ModuleFileName().empty() && ExtractFileName(M->ModuleFileName()).rfind(UnitBase + IntToStr(N) + ".", 0) == 0)
        return true;
    return false;
  };
  // Goes on from the last number handed out, so two calls in a row differ even when no module was
  // made in between. With the last number 0, no prefix and Form1 open, the result is Unit2, Form2
  // and a file Unit2.pas in the module directory.
  Integer N = FLastNewModule + 1;
  while (Taken(N)) ++N;
  FLastNewModule = N;
  UnitIdent = UnitBase + IntToStr(N);
  ClassName = "Form" + IntToStr(N);
  FileName = IncludeTrailingPathDelimiter(FModuleDirectory) + UnitIdent + ".pas";
}

IOTAModule* TDesignerHost::CreateModule(IOTACreator* Creator) {
  // Only module creators are handled; any other creator gives null and changes nothing.
  auto* MC = dynamic_cast<IOTAModuleCreator*>(Creator);
  if (!MC) return nullptr;
  TCreatedModule Made;
  Made.FileName = MC->GetImplFileName();
  Made.FormName = MC->GetFormName();
  Made.AncestorName = MC->GetAncestorName();
  Made.Owner = Creator->GetOwner();
  // The file name without folder and extension, so "Unit2.pas" gives "Unit2".
  String UnitIdent = ChangeFileExt(ExtractFileName(Made.FileName), "");
  if (std::unique_ptr<IOTAFile> F = MC->NewFormFile(Made.FormName, Made.AncestorName)) Made.FormSource = F->GetSource();
  if (std::unique_ptr<IOTAFile> F = MC->NewImplSource(UnitIdent, Made.FormName, Made.AncestorName))
    Made.ImplSource = F->GetSource();
  TDesignModule* M = nullptr;
  // The ancestor the creator names ("CustomDropDownFormVx"), when it is a
  // class a root can be made as.
  TClass Ancestor = RootAncestorClass("T" + Made.AncestorName);
  // With form text from the creator the module is read from it. Without it an empty root is made
  // and then gets the creator's form name, if any, over the generated one.
  if (!Made.FormSource.empty()) {
    M = OpenModuleFromText(Made.FormSource, Made.FileName, Ancestor);
  } else {
    M = NewModule(Ancestor);
    if (!Made.FormName.empty()) M->Root()->SetName(Made.FormName);
    M->SetModuleFileName(Made.FileName);
  }
  // Entered in the project before Made is moved into FCreated, since its strings are empty or
  // unspecified after the move.
  if (auto* P = dynamic_cast<TDesignProject*>(Made.Owner))
    P->AddModule({Made.FileName, UnitIdent, Made.FormName, "T" + Made.FormName});
  FCreated.push_back(std::move(Made));
  MC->FormCreated(nullptr);
  return M;
}

Integer TDesignerHost::ModuleCount() { return static_cast<Integer>(FProjects.size() + FModules.size()); }

IOTAModule* TDesignerHost::Modules(Integer Index) {
  // Projects come first and design modules follow: with two projects, index 2 is the first design
  // module. Opening a project therefore shifts the indexes of the modules.
  const std::size_t I = CheckedIndex(Index, ModuleCount());
  if (I < FProjects.size()) return FProjects[I].get();
  return FModules[I - FProjects.size()].get();
}

bool TDesignerHost::SaveAll() {
  ++FSaveAllCount;
  return true;
}

// Package services

Integer TDesignerHost::GetPackageCount() { return static_cast<Integer>(FPackages.size()); }

String TDesignerHost::GetPackageName(Integer Index) { return FPackages[CheckedIndex(Index, GetPackageCount())].Info.Name; }

Integer TDesignerHost::GetComponentCount(Integer PkgIndex) {
  // An index outside the loaded packages raises in GetPackageName, so it never looks like a
  // package with no components.
  return static_cast<Integer>(FRegistries.PackageComponents(GetPackageName(PkgIndex)).size());
}

String TDesignerHost::GetComponentName(Integer PkgIndex, Integer CompIndex) {
  const std::vector<TClass> Classes = FRegistries.PackageComponents(GetPackageName(PkgIndex));
  return Classes[CheckedIndex(CompIndex, static_cast<Integer>(Classes.size()))]->ClassName();
}

// Modal forms

void TDesignerHost::QueueModalAnswer(TModalAnswer Answer) { FModalAnswers.push_back(std::move(Answer)); }

void TDesignerHost::Unanswered(const String& Message) {
  // Recorded before the callback runs, so the message is kept even if the callback raises.
  FUnanswered.push_back(Message);
  if (FOnUnanswered) FOnUnanswered(Message);
}

void TDesignerHost::AnswerModalForm(TCustomForm* Form) {
  const String Caption = Form->Caption();
  // A form nobody prepared for is cancelled; its modal loop would otherwise wait for ever, with no
  // user there to close it.
  if (FNextModalAnswer >= FModalAnswers.size()) {
    Unanswered(Format(SModalUnanswered, {Caption}));
    Form->SetModalResult(mrCancel);
    return;
  }
  // The answer is taken out of the queue before its steps run. A step may press a button that
  // opens another modal form, which comes back into this method and must find the next answer, not
  // this one.
  const TModalAnswer Answer = std::move(FModalAnswers[FNextModalAnswer++]);
  // Once the last answer is taken the list is emptied and the position starts again at 0, so
  // answers queued later, even by a step, are read from the front.
  if (FNextModalAnswer == FModalAnswers.size()) {
    FModalAnswers.clear();
    FNextModalAnswer = 0;
  }
  // An answer for another form is used up all the same, and the form is cancelled. The comparison
  // is exact, including case and accelerator marks.
  if (!Answer.Caption().empty() && Answer.Caption() != Caption) {
    Unanswered(Format(SModalOtherAnswer, {Caption, Answer.Caption()}));
    Form->SetModalResult(mrCancel);
    return;
  }
  // Recorded before the steps run, so a form whose step fails is listed here and among the
  // unanswered messages as well.
  FAnsweredForms.push_back(Caption);
  try {
    for (const TModalAnswer::TStep& Step : Answer.Steps()) Step(Form);
  } catch (const Exception& E) {
    Unanswered(Format(SModalStepFailed, {Caption, E.Message()}));
    Form->SetModalResult(mrCancel);
  }
}

void TDesignerHost::OnIdle(TObject* Sender, bool& Done) {
  // The application's own handler runs first, and also when no modal form is up.
  if (FSavedOnIdle) FSavedOnIdle(Sender, Done);
  if (Application()->ModalLevel() == 0) return;
  // The innermost modal form that shows and still waits for its result.
  TScreen* S = Screen();
  TCustomForm* Modal = nullptr;
  // The focused form is preferred because with nested modal forms it is the one in front. When it
  // is not modal, the first modal form in the screen's list is taken.
  if (TCustomForm* F = S->FocusedForm(); F && F->FormState().Contains(fsModal)) Modal = F;
  for (Integer I = 0; !Modal && I < S->CustomFormCount(); ++I)
    if (TCustomForm* F = S->CustomForms(I); F->FormState().Contains(fsModal)) Modal = F;
  // A form that already has a result is about to close. Answering it again would use up an answer
  // meant for the next form.
  if (!Modal || !Modal->Visible() || Modal->ModalResult() != mrNone) return;
  AnswerModalForm(Modal);
  // Something happened: the modal loop goes round again instead of waiting.
  Done = false;
}

// The side-owned components' hook

void TDesignerHost::SelectSideParent(TComponent* Component, TComponent*& SideParent, const String& Message) {
  TComponent* Owner = Component->Owner();
  // Candidates are looked for among the components with the same owner, so without an owner there
  // is nothing to offer and SideParent stays as it was.
  if (!Owner) return;
  std::vector<TComponent*> Candidates;
  for (TComponent* C : Owner->Components()) {
    if (C == Component) continue;
    auto* Side = Supports<ISideOwnerVx>(C);
    // A component is offered only if it supports ISideOwnerVx and accepts this class; the
    // component itself is left out above.
    if (Side && Side->CanSideOwnClass(Component->ClassType())) Candidates.push_back(C);
  }
  // The form is held by a unique_ptr and owns the label, the list and the buttons, so each way out
  // frees them together.
  std::unique_ptr<TForm> Form(new TForm(nullptr, 0));
  Form->SetCaption(SSideParentCaption);
  Form->SetBorderStyle(bsDialog);
  Form->SetBounds(0, 0, 420, 300);
  auto* Text = new TLabel(Form.get());
  Text->SetParent(Form.get());
  Text->SetBounds(8, 8, 400, 40);
  Text->SetCaption(Message);
  auto* List = new TListBox(Form.get());
  List->SetParent(Form.get());
  List->SetBounds(8, 52, 400, 180);
  // Rows are added in the order of Candidates, so a row's index is also the index of its component
  // below. Sorting the list would break that link.
  for (TComponent* C : Candidates) List->Items()->Add(C->Name());
  auto* Ok = new TButton(Form.get());
  Ok->SetParent(Form.get());
  Ok->SetBounds(248, 240, 75, 25);
  Ok->SetCaption("OK");
  Ok->SetDefault(true);
  Ok->SetModalResult(mrOk);
  auto* Cancel = new TButton(Form.get());
  Cancel->SetParent(Form.get());
  Cancel->SetBounds(332, 240, 75, 25);
  Cancel->SetCaption("Cancel");
  Cancel->SetCancel(true);
  Cancel->SetModalResult(mrCancel);
  // Being a modal form, it is answered from the queue through OnIdle like any other, for example
  // with Choose on a component's name and then Press("OK"). An unanswered one is cancelled and
  // leaves SideParent unchanged.
  if (Form->ShowModal() != mrOk) return;
  const Integer I = List->ItemIndex();
  // OK without a chosen row gives -1 and also leaves SideParent as it was.
  if (I >= 0 && I < static_cast<Integer>(Candidates.size())) SideParent = Candidates[static_cast<std::size_t>(I)];
}

}  // namespace vx
