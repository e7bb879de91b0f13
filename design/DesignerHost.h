#pragma once
// The headless designer host: the IDE that the design packages plug into
// (design/IdeInterfaces.h), running in one process without a window of its
// own. It keeps
//   - the design registries that the packages' Register procedures fill
//     (palette, component, property and selection editors, categories,
//     unlisted properties, custom modules, wizards);
//   - the packages, loaded and unloaded unit by unit;
//   - the open modules (forms and data modules) with their form designers,
//     kept in the text form of component streams;
//   - the notification bus of the design notifications;
//   - the tools services (modules, projects, packages, the base registry key);
//   - the seam through which tests answer modal forms and message dialogs;
//   - the side-owned components' design-time hook, while it runs.
//
// One host runs at a time; the registration calls of IdeInterfaces.h go to
// it (and raise EDesignError "No designer host is running" without one).
// Closing the host unloads its packages in reverse order and closes its
// modules.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "design/IdeInterfaces.h"
#include "platform/rtl/Resources.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

namespace vx {

class TDesignerHost;
class TDesignModule;

// ---------------------------------------------------------------------------
// Packages

// One unit of a package: its start-up and shut-down routines (each may be
// empty) and its Register procedure.
struct TDesignUnit {
  String Name;
  std::function<void()> Initialization;
  std::function<void()> Register;
  std::function<void()> Finalization;
};

// A named group of units, in the order the package lists them, and the
// resource module that holds its pictures (registered while it is loaded).
struct TDesignPackageInfo {
  String Name;
  std::vector<TDesignUnit> Units;
  TResourceModule* ResourceModule = nullptr;
};

// The design library's own package and the runtime package.
inline constexpr const char* DesignPackageName = "DclVexor240";
inline constexpr const char* RuntimePackageName = "Vexor240";

// The packages a host can load, by name (letter case ignored). The design
// library defines DesignPackageName and RuntimePackageName; a definition of
// a known name replaces it.
void DefineDesignPackage(TDesignPackageInfo Info);
void UndefineDesignPackage(const String& Name);
// nullptr when no package of the name is defined.
const TDesignPackageInfo* FindDesignPackage(const String& Name);
// Appends a unit to a defined package (units of the design library that
// register themselves at start-up). Raises EDesignError "Package %s is not
// defined" for an unknown package.
void AddDesignPackageUnit(const String& PackageName, TDesignUnit Unit);
// The resource module of the design library's pictures (palette bitmaps).
TResourceModule* DesignResourceModule();

// ---------------------------------------------------------------------------
// Registries

// A palette entry: the page, the class and the package that registered it.
struct TPaletteEntry {
  String Page;
  TClass ComponentClass = nullptr;
  String Package;
};

// What the packages registered, each entry tagged with its package, so that
// unloading a package takes exactly its entries away again.
class TDesignRegistries {
 public:
  TDesignRegistries();
  ~TDesignRegistries();
  TDesignRegistries(const TDesignRegistries&) = delete;
  TDesignRegistries& operator=(const TDesignRegistries&) = delete;

  // The package whose registrations are being made (empty: none).
  const String& CurrentPackage() const { return FCurrentPackage; }
  void SetCurrentPackage(const String& Value) { FCurrentPackage = Value; }

  // Registration (what the calls of IdeInterfaces.h do).
  void AddComponents(const String& Page, const std::vector<TClass>& ComponentClasses);
  void AddComponentEditor(TClass ComponentClass, TComponentEditorClass Editor);
  void AddPropertyEditor(PTypeInfo PropertyType, TClass ComponentClass, const String& PropertyName,
                         TPropertyEditorClass Editor);
  void AddSelectionEditor(TClass ComponentClass, TSelectionEditorClass Editor);
  void AddPropertyCategory(const String& Category, PTypeInfo PropertyType, TClass ComponentClass,
                           const String& PropertyName);
  void AddUnlistedProperty(TClass ComponentClass, const String& PropertyName);
  void AddCustomModule(TClass ComponentBaseClass, TCustomModuleClass CustomModule);
  void AddWizard(std::unique_ptr<IOTAWizard> Wizard);
  void SetDemandLoadState(TDemandLoadState State);
  // Takes every entry of the package away (its wizards are freed).
  void RemovePackage(const String& Package);

  // The palette pages in the order they were first used, and their classes.
  std::vector<String> Pages() const;
  std::vector<TClass> PageClasses(const String& Page) const;
  const std::vector<TPaletteEntry>& PaletteEntries() const { return FPalette; }
  // The class of a palette entry by name; nullptr when none is registered.
  TClass FindPaletteClass(const String& ClassName) const;
  // The component classes a package registered, in order.
  std::vector<TClass> PackageComponents(const String& Package) const;
  // The palette bitmap's resource name ("TDBGRIDVX", "TDBGRIDVX16") and the
  // resource module it is found in (nullptr: the package has none).
  static String PaletteBitmapName(TClass ComponentClass, bool Small);
  HMODULE FindPaletteBitmap(TClass ComponentClass, bool Small) const;
  void SetPackageResourceModule(const String& Package, HMODULE Module);

  // The component editor class of the nearest registered ancestor (the
  // later registration wins a tie); an empty reference when none.
  TComponentEditorClass FindComponentEditorClass(TClass ComponentClass) const;
  // The editor of Component: the registered one, else a TDefaultEditor.
  std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent* Component, IDesigner* Designer) const;
  // The most specific property editor registered for the property (see
  // RegisterPropertyEditor); an empty reference when none matches.
  TPropertyEditorClass FindPropertyEditorClass(PTypeInfo PropertyType, TClass ComponentClass,
                                               const String& PropertyName) const;
  // The registered editor, else the default editor of the type's kind
  // (TIntegerProperty, TEnumProperty, TClassProperty, …).
  TPropertyEditorClass GetPropertyEditorClass(PPropInfo PropInfo, TClass ComponentClass) const;
  // The selection editors of every registered class the component class is
  // or inherits from, in registration order.
  std::vector<TSelectionEditorClass> GetSelectionEditorClasses(TClass ComponentClass) const;
  // The categories a property is filed under, in registration order, each once.
  std::vector<String> PropertyCategories(TClass ComponentClass, PPropInfo PropInfo) const;
  bool IsPropertyUnlisted(TClass ComponentClass, const String& PropertyName) const;
  TCustomModuleClass FindCustomModuleClass(TClass RootClass) const;
  // The root classes that custom modules are registered for.
  std::vector<TClass> CustomModuleClasses() const;
  std::vector<IOTAWizard*> Wizards() const;
  // The state the package asked for with ForceDemandLoadState (dlDefault: none).
  TDemandLoadState DemandLoadState(const String& Package) const;

 private:
  template <class Ref>
  struct TClassEntry {
    TClass ComponentClass = nullptr;
    Ref Editor;
    String Package;
  };
  struct TPropertyEditorEntry {
    PTypeInfo PropertyType = nullptr;
    TClass ComponentClass = nullptr;
    String PropertyName;
    TPropertyEditorClass Editor;
    String Package;
  };
  struct TCategoryEntry {
    String Category;
    PTypeInfo PropertyType = nullptr;
    TClass ComponentClass = nullptr;
    String PropertyName;
    String Package;
  };
  struct TUnlistedEntry {
    TClass ComponentClass = nullptr;
    String PropertyName;
    String Package;
  };
  struct TWizardEntry {
    std::unique_ptr<IOTAWizard> Wizard;
    String Package;
  };

  String FCurrentPackage;
  std::vector<TPaletteEntry> FPalette;
  std::vector<TClassEntry<TComponentEditorClass>> FComponentEditors;
  std::vector<TPropertyEditorEntry> FPropertyEditors;
  std::vector<TClassEntry<TSelectionEditorClass>> FSelectionEditors;
  std::vector<TCategoryEntry> FCategories;
  std::vector<TUnlistedEntry> FUnlisted;
  std::vector<TClassEntry<TCustomModuleClass>> FCustomModules;
  std::vector<TWizardEntry> FWizards;
  // The classes RegisterComponents registered for streaming, to take away again.
  struct TStreamingEntry {
    TClass ComponentClass = nullptr;
    String Package;
  };
  std::vector<TStreamingEntry> FStreamingClasses;
  std::map<String, TDemandLoadState> FDemandLoadStates;
  std::map<String, HMODULE> FResourceModules;
};

// The editor of a property's type kind when none is registered:
// TIntegerProperty (TColorProperty, TCursorProperty, TShortCutProperty for
// those types), TCharProperty, TEnumProperty (TBoolProperty), TFloatProperty,
// TSetProperty, TInt64Property, TVariantProperty, TMethodProperty,
// TStringProperty (TComponentNameProperty for a component's Name), and for
// objects TComponentProperty, TFontProperty, TStringListProperty,
// TPictureProperty, TCollectionProperty or TClassProperty.
TPropertyEditorClass DefaultPropertyEditorClass(PPropInfo PropInfo);

// Every published property of the selection that each selected object has
// (same name and type), not unlisted, as one editor over all of them; with
// more than one object only editors with paMultiSelect. Properties of kinds
// outside Filter are left out. Proc gets the editors in property order.
void GetComponentProperties(const IDesignerSelections* Selection, TTypeKinds Filter, IDesigner* Designer,
                            const TGetPropProc& Proc);

// ---------------------------------------------------------------------------
// Modules

// One open module: its root (a form or data module being designed), the
// class name it designs ("TForm1"), its file and its form designer.
class TDesignModule : public IDesigner, public virtual IOTAModule, public TNotifierObject {
 public:
  TDesignModule(TDesignerHost* AHost, TComponent* ARoot, const String& ARootClassName);
  ~TDesignModule() override;
  TDesignModule(const TDesignModule&) = delete;
  TDesignModule& operator=(const TDesignModule&) = delete;

  TDesignerHost* Host() const { return FHost; }
  TComponent* Root() const { return FRoot; }
  // The class the module designs ("TForm1"); the root is made as its
  // ancestor and saved under this name.
  const String& RootClassName() const { return FRootClassName; }
  const String& ModuleFileName() const { return FFileName; }
  void SetModuleFileName(const String& Value) { FFileName = Value; }
  // How often the module changed.
  Integer ModifiedCount() const { return FModifiedCount; }
  TCustomModule* CustomModule() const { return FCustomModule.get(); }

  // IDesigner
  void Modified() override;
  TComponent* CreateComponent(TClass ComponentClass, TComponent* Owner, Integer Left, Integer Top, Integer Width,
                              Integer Height) override;
  void GetComponentNames(TClass ComponentClass, const TGetStrProc& Proc) override;
  TComponent* GetComponent(const String& Name) override;
  String GetComponentName(TComponent* Component) override;
  String UniqueName(const String& BaseName) override;
  void SelectComponent(TPersistent* Instance) override;
  void GetSelections(IDesignerSelections* List) override;
  void SetSelections(const IDesignerSelections* List) override;
  void ClearSelection() override;
  TComponent* GetRoot() override { return FRoot; }
  bool IsComponentLinkable(TComponent* Component) override;
  void DeleteSelection() override;
  std::unique_ptr<TPopupMenu> GetSelectionContextMenu(const TPoint& P) override;
  String GetBaseRegKey() override;
  void GetProjectModules(const TGetModuleProc& Proc) override;
  String GetModuleFileName() override { return FFileName; }
  bool MethodExists(const String& Name) override;

  // IOTAModule
  String FileName() override { return FFileName; }
  Integer OwnerCount() override;
  IOTAProject* Owners(Integer Index) override;
  bool Save(bool ChangeName, bool ForceSave) override;

  // The selection as the designer holds it.
  const std::vector<TPersistent*>& Selection() const { return FSelection; }

  // Renames a component of the module; refuses (EComponentError with the
  // platform's text) a name that is not an identifier or is taken, and
  // changes nothing then. One Modified.
  void RenameComponent(TComponent* Component, const String& NewName);
  // The design position: a control's Left and Top, a non-visual
  // component's design-info word (Left in the low, Top in the high signed
  // 16-bit half). Positions outside -32768..32767 raise EDesignError
  // "Design position out of range" and change nothing. One Modified.
  void SetComponentPosition(TComponent* Component, Integer Left, Integer Top);
  TPoint ComponentPosition(TComponent* Component) const;
  // A double click on a component: its editor's Edit (verb 0 by default).
  void DoubleClick(TComponent* Component);
  // The units the selection editors of the module's components name for
  // the form unit's uses list, each once, in the order named.
  std::vector<String> RequiredUnits();
  // The module in the text form of component streams.
  String SaveToText();
  // One component of the module in that text form (what Copy puts on the clipboard).
  String ComponentText(TComponent* Component);
  // Writes the text form to FileName through the atomic file writer: a
  // failing save leaves the old file whole. The module's file becomes FileName.
  void SaveToFile(const String& FileName);

 private:
  friend class TDesignerHost;
  void NotifySelection();
  // The projects that list the module's file.
  std::vector<IOTAProject*> OwningProjects();
  TDesignerHost* FHost;
  TComponent* FRoot;
  String FRootClassName;
  String FFileName;
  Integer FModifiedCount = 0;
  std::vector<TPersistent*> FSelection;
  std::unique_ptr<TCustomModule> FCustomModule;
  // Clears the selection of components that go.
  class TWatcher;
  std::unique_ptr<TWatcher> FWatcher;
};

// The design-info word of a position and back.
LongInt MakeDesignInfo(Integer Left, Integer Top);
TPoint DesignInfoPosition(LongInt DesignInfo);

// ---------------------------------------------------------------------------
// Projects

class TDesignProject : public virtual IOTAProject, public TNotifierObject {
 public:
  explicit TDesignProject(const String& AFileName) : FFileName(AFileName) {}
  String FileName() override { return FFileName; }
  Integer OwnerCount() override { return 0; }
  IOTAProject* Owners(Integer) override { return nullptr; }
  bool Save(bool, bool) override { return true; }
  Integer GetModuleCount() override { return static_cast<Integer>(FModules.size()); }
  String GetModuleFileName(Integer Index) override;
  String GetModuleUnitName(Integer Index) override;
  String GetModuleFormName(Integer Index) override;

  struct TModuleEntry {
    String FileName;
    String UnitName;
    String FormName;
    String DesignClass;
  };
  void AddModule(TModuleEntry Entry) { FModules.push_back(std::move(Entry)); }
  const std::vector<TModuleEntry>& ModuleEntries() const { return FModules; }

 private:
  const TModuleEntry& Entry(Integer Index) const;
  String FFileName;
  std::vector<TModuleEntry> FModules;
};

class TDesignProjectGroup : public virtual IOTAProjectGroup, public TNotifierObject {
 public:
  explicit TDesignProjectGroup(const String& AFileName) : FFileName(AFileName) {}
  String FileName() override { return FFileName; }
  Integer OwnerCount() override { return 0; }
  IOTAProject* Owners(Integer) override { return nullptr; }
  bool Save(bool, bool) override { return true; }
  IOTAProject* ActiveProject() override { return FActive; }
  Integer ProjectCount() override { return static_cast<Integer>(FProjects.size()); }
  IOTAProject* Projects(Integer Index) override;
  void AddProject(IOTAProject* Project) { FProjects.push_back(Project); }
  void SetActiveProject(IOTAProject* Project) { FActive = Project; }

 private:
  String FFileName;
  std::vector<IOTAProject*> FProjects;
  IOTAProject* FActive = nullptr;
};

// ---------------------------------------------------------------------------
// Answers to modal forms

// What a test answers a modal form with: steps applied in order once the
// form is shown. With a caption the answer is meant for the form of that
// caption only; another form meeting it fails as unanswered.
class TModalAnswer {
 public:
  using TStep = std::function<void(TCustomForm* Form)>;

  TModalAnswer() = default;
  // The answer for the form of this caption.
  static TModalAnswer For(const String& Caption);

  // Clicks the button whose caption is ButtonCaption ("&" ignored, letter
  // case ignored).
  TModalAnswer& Press(const String& ButtonCaption);
  // Chooses the row of the text in the first list box or combo box that
  // holds it.
  TModalAnswer& Choose(const String& RowText);
  // Types Text into the focused edit (else the first edit), replacing its text.
  TModalAnswer& Type(const String& Text);
  // Types a file name into the form's file name edit (its first edit).
  TModalAnswer& PickFile(const String& FileName);
  // Ends the form with a modal result.
  TModalAnswer& Result(TModalResult Value);
  // Anything else.
  TModalAnswer& Do(TStep Step);

  const String& Caption() const { return FCaption; }
  const std::vector<TStep>& Steps() const { return FSteps; }

 private:
  String FCaption;
  std::vector<TStep> FSteps;
};

// ---------------------------------------------------------------------------
// The host

class TDesignerHost : public IOTAModuleServices, public IOTAPackageServices {
 public:
  // Installs the host: the registration calls, the tools services, the
  // dialog seam and the side-owned components' hook go to it. Another
  // running host raises EDesignError "A designer host is already running".
  TDesignerHost();
  // Closes the modules, unloads the packages in reverse order and removes
  // what the constructor installed.
  ~TDesignerHost() override;
  TDesignerHost(const TDesignerHost&) = delete;
  TDesignerHost& operator=(const TDesignerHost&) = delete;

  TDesignRegistries& Registries() { return FRegistries; }
  const TDesignRegistries& Registries() const { return FRegistries; }

  // Packages: loading runs the units' start-up routines in order, then
  // their Register procedures in order, and registers the package's
  // resource module; unloading takes the package's registrations away, then
  // runs the shut-down routines in reverse order. A unit shared by loaded
  // packages starts once and shuts down with the last of them. Loading a
  // loaded package does nothing; an undefined one raises EDesignError
  // "Package %s is not defined". A start-up or Register that raises undoes
  // the load (what started shuts down again) and passes the error on.
  void LoadPackage(const String& Name);
  void LoadPackage(const TDesignPackageInfo& Package);
  void UnloadPackage(const String& Name);
  bool IsPackageLoaded(const String& Name) const;
  std::vector<String> LoadedPackages() const;

  // Modules.
  // A new module of RootClass (a form or data module class), named after the
  // class (TForm -> Form1) and designing the class "T" + name.
  TDesignModule* NewModule(TClass RootClass);
  // Opens the text (or binary) form in FileName. The root is made as
  // Ancestor, or without one as RootAncestorClass of the stream's class. A
  // component class that is not registered opens nothing and raises
  // EDesignError "<file>: Class <name> not found"; other stream errors
  // raise EDesignError "<file>: <message>". The open modules stay as they
  // were then.
  TDesignModule* OpenModule(const String& FileName) { return OpenModule(FileName, nullptr); }
  TDesignModule* OpenModule(const String& FileName, TClass Ancestor);
  TDesignModule* OpenModuleFromText(const String& Text, const String& FileName) {
    return OpenModuleFromText(Text, FileName, nullptr);
  }
  TDesignModule* OpenModuleFromText(const String& Text, const String& FileName, TClass Ancestor);
  // The class a root of the designed class ClassName is made as: TForm,
  // TDataModule, TFrame, a custom module's class or a registered class, of
  // that name or of that name without its trailing digits (the designed
  // class TDataModule1 is made as TDataModule); TForm when none is.
  TClass RootAncestorClass(const String& ClassName) const;
  void CloseModule(TDesignModule* Module);
  Integer DesignModuleCount() const { return static_cast<Integer>(FModules.size()); }
  TDesignModule* DesignModules(Integer Index) const;
  // The module whose root has this name (letter case ignored), nullptr if none.
  TDesignModule* FindModule(const String& RootName) const;
  TDesignModule* FindModuleOfRoot(TComponent* Root) const;
  // The module being worked on (the last opened or activated one).
  TDesignModule* ActiveModule() const { return FActiveModule; }
  void SetActiveModule(TDesignModule* Module) { FActiveModule = Module; }

  // Notifications, told in registration order.
  void AddNotification(IDesignNotification* Notification);
  void RemoveNotification(IDesignNotification* Notification);
  void NotifyItemDeleted(IDesigner* Designer, TPersistent* Item);
  void NotifyItemInserted(IDesigner* Designer, TPersistent* Item);
  void NotifyItemsModified(IDesigner* Designer);
  void NotifySelectionChanged(IDesigner* Designer, const IDesignerSelections* Selection);
  void NotifyDesignerOpened(IDesigner* Designer, bool Resurrecting);
  void NotifyDesignerClosed(IDesigner* Designer, bool GoingDormant);

  // Projects: the host's own modules (project files and project groups).
  TDesignProject* AddProject(const String& FileName);
  TDesignProjectGroup* AddProjectGroup(const String& FileName);
  // The IDE's base registry key, under HKEY_CURRENT_USER of the platform's
  // registry store ("Software\Vexor\DesignerHost" by default).
  const String& BaseRegKey() const { return FBaseRegKey; }
  void SetBaseRegKey(const String& Value) { FBaseRegKey = Value; }
  // How often SaveAll was asked for.
  Integer SaveAllCount() const { return FSaveAllCount; }

  // IOTAModuleServices: new names Unit<n>, Form<n>, "<dir>/Unit<n>.pas" with
  // n the first number no module or earlier answer uses.
  void GetNewModuleAndClassName(const String& Prefix, String& UnitIdent, String& ClassName,
                                String& FileName) override;
  // Makes a form module through a module creator: its root of the
  // creator's ancestor class (as a TForm), named GetFormName, with the
  // form file's text read in; adds it to the creator's owner project.
  IOTAModule* CreateModule(IOTACreator* Creator) override;
  Integer ModuleCount() override;
  IOTAModule* Modules(Integer Index) override;
  IOTAModule* CurrentModule() override { return FActiveModule; }
  bool SaveAll() override;
  // The directory new module files go to.
  const String& ModuleDirectory() const { return FModuleDirectory; }
  void SetModuleDirectory(const String& Value) { FModuleDirectory = Value; }
  // What CreateModule was given: the sources of the creator's files.
  struct TCreatedModule {
    String FileName;
    String FormName;
    String AncestorName;
    String FormSource;
    String ImplSource;
    IOTAModule* Owner = nullptr;
  };
  const std::vector<TCreatedModule>& CreatedModules() const { return FCreated; }

  // IOTAPackageServices: the loaded packages in load order, each with the
  // component classes it put on the palette.
  Integer GetPackageCount() override;
  String GetPackageName(Integer Index) override;
  Integer GetComponentCount(Integer PkgIndex) override;
  String GetComponentName(Integer PkgIndex, Integer CompIndex) override;

  // Answers for modal forms, taken in the order queued. A modal form (or
  // message dialog) that meets no answer is reported to OnUnanswered with
  // its caption ("Modal form \"<caption>\" met no answer") and cancelled.
  void QueueModalAnswer(TModalAnswer Answer);
  std::size_t PendingModalAnswers() const { return FModalAnswers.size() - FNextModalAnswer; }
  using TUnansweredEvent = std::function<void(const String& Message)>;
  const TUnansweredEvent& OnUnanswered() const { return FOnUnanswered; }
  void SetOnUnanswered(TUnansweredEvent Value) { FOnUnanswered = std::move(Value); }
  // Every such report, oldest first.
  const std::vector<String>& Unanswered() const { return FUnanswered; }
  // The captions of the modal forms answered so far, oldest first.
  const std::vector<String>& AnsweredForms() const { return FAnsweredForms; }

  // The running host, nullptr when none.
  static TDesignerHost* Running();

 private:
  struct TLoadedPackage {
    TDesignPackageInfo Info;
    std::vector<TClass> Components;
  };
  class TDialogSeam;
  friend class TDialogSeam;
  friend class TDesignModule;

  void StartUnit(const TDesignUnit& Unit);
  void StopUnit(const TDesignUnit& Unit);
  void UnloadAt(std::size_t Index);
  void Unanswered(const String& Message);
  void AnswerModalForm(TCustomForm* Form);
  void OnIdle(TObject* Sender, bool& Done);
  TDesignModule* AddModule(TComponent* Root, const String& RootClassName, const String& FileName);
  void SelectSideParent(TComponent* Component, TComponent*& SideParent, const String& Message);

  TDesignRegistries FRegistries;
  std::vector<TLoadedPackage> FPackages;
  std::map<String, Integer> FUnitStarts;
  std::vector<std::unique_ptr<TDesignModule>> FModules;
  TDesignModule* FActiveModule = nullptr;
  std::vector<IDesignNotification*> FNotifications;
  std::vector<std::unique_ptr<IOTAModule>> FProjects;
  String FBaseRegKey = "Software\\Vexor\\DesignerHost";
  String FModuleDirectory = ".";
  Integer FSaveAllCount = 0;
  Integer FLastNewModule = 0;
  std::vector<TCreatedModule> FCreated;
  std::vector<TModalAnswer> FModalAnswers;
  std::size_t FNextModalAnswer = 0;
  TUnansweredEvent FOnUnanswered;
  std::vector<String> FUnanswered;
  std::vector<String> FAnsweredForms;
  TIdleEvent FSavedOnIdle;
  std::unique_ptr<TDialogSeam> FDialogSeam;
};

}  // namespace vx
