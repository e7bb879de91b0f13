#pragma once
// The design-time interfaces of the IDE that the design packages plug into:
// the registration calls a package's Register procedures make, the bases of
// component, property and selection editors, the form designer (IDesigner),
// the design notifications and the tools services (modules, projects,
// packages, repository wizards).
//
// The IDE here is the library's own headless designer host
// (design/DesignerHost.h): the registration calls fill its registries, and
// the editors run on its form designer. Editors are made by the host; an
// editor class is named by a TEditorClassRef (its class reference and how
// to make one), e.g. TPropertyEditorClass::Of<TColorProperty>().

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/rtl/Collection.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/Types.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"

namespace vx {

class TDataSet;
class TField;
class TPicture;
class TStrings;
class TPropertyEditor;
class TComponentEditor;
class TSelectionEditor;
class TCustomModule;
class TCollectionEditor;
class IDesigner;
class IDesignerSelections;
class IOTAWizard;
class IOTAModule;
class IOTAProject;

// Raised by the design-time calls for what the IDE refuses ("Class TFoo not
// found", a name that is taken...).
VX_DECLARE_EXCEPTION(EDesignError, Exception)

// Hands one string to whoever collects them (value lists, unit names).
using TGetStrProc = std::function<void(const String& S)>;
// Hands one property editor over; the receiver owns it.
using TGetPropProc = std::function<void(std::unique_ptr<TPropertyEditor> Prop)>;

// ---------------------------------------------------------------------------
// Editor classes

// A class reference of an editor family together with the way to make one
// (editors take constructor arguments, so their meta classes cannot make
// them). Two references are equal when they name the same class.
template <class Base, class... Args>
class TEditorClassRef {
 public:
  using TFactory = Base* (*)(Args...);

  TEditorClassRef() = default;
  TEditorClassRef(TClass AClass, TFactory AFactory) : FClass(AClass), FFactory(AFactory) {}
  template <class E>
  static TEditorClassRef Of() {
    return TEditorClassRef(E::StaticClass(), [](Args... A) -> Base* { return new E(A...); });
  }

  TClass ClassType() const { return FClass; }
  String ClassName() const { return FClass ? FClass->ClassName() : String(); }
  bool InheritsFrom(TClass AClass) const { return FClass && FClass->InheritsFrom(AClass); }
  // A new editor; nullptr for an empty reference.
  std::unique_ptr<Base> Create(Args... A) const {
    return std::unique_ptr<Base>(FFactory ? FFactory(A...) : nullptr);
  }
  explicit operator bool() const { return FClass != nullptr; }
  friend bool operator==(const TEditorClassRef& L, const TEditorClassRef& R) { return L.FClass == R.FClass; }

 private:
  TClass FClass = nullptr;
  TFactory FFactory = nullptr;
};

using TPropertyEditorClass = TEditorClassRef<TPropertyEditor, IDesigner*, Integer>;
using TComponentEditorClass = TEditorClassRef<TComponentEditor, TComponent*, IDesigner*>;
using TSelectionEditorClass = TEditorClassRef<TSelectionEditor, IDesigner*>;
using TCustomModuleClass = TEditorClassRef<TCustomModule, TComponent*, IDesigner*>;
using TCollectionEditorClass = TEditorClassRef<TCollectionEditor, TComponent*>;

// What the collection editor allows.
enum TColOption { coAdd, coDelete, coMove };
using TColOptions = TSet<TColOption, 8>;
inline const TColOptions AllColOptions{coAdd, coDelete, coMove};

// ---------------------------------------------------------------------------
// Registration

// The IDE's property categories that the library files properties under.
inline constexpr const char* sDatabaseCategoryName = "Database";
inline constexpr const char* sLocalizableCategoryName = "Localizable";
inline constexpr const char* sVisualCategoryName = "Visual";

enum TDemandLoadState { dlDefault, dlDisable, dlEnable };

// Puts the classes on the palette page Page, after what the page holds, in
// the order passed. Each class's palette bitmap is the bitmap resource named
// by its class name in capitals (the small one with "16" appended) in the
// resource modules of the loading package. Registers the classes for
// streaming too.
void RegisterComponents(const String& Page, std::initializer_list<TClass> ComponentClasses);
void RegisterComponents(const String& Page, const std::vector<TClass>& ComponentClasses);
// The component editor of ComponentClass and its descendants (the nearest
// registered ancestor's editor serves a class; the later one wins a tie).
void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass ComponentEditor);
template <class E>
void RegisterComponentEditor(TClass ComponentClass) {
  RegisterComponentEditor(ComponentClass, TComponentEditorClass::Of<E>());
}
// The editor of the properties of type PropertyType; with ComponentClass
// only on that class and its descendants, with PropertyName only for that
// property. The most specific registration wins: an exact name beats any
// name, a nearer class beats a farther one or none, a nearer type (for
// class types) beats a farther one, and the later registration wins a tie.
void RegisterPropertyEditor(PTypeInfo PropertyType, TClass ComponentClass, const String& PropertyName,
                            TPropertyEditorClass EditorClass);
template <class E>
void RegisterPropertyEditor(PTypeInfo PropertyType, TClass ComponentClass, const String& PropertyName) {
  RegisterPropertyEditor(PropertyType, ComponentClass, PropertyName, TPropertyEditorClass::Of<E>());
}
// The selection editor of ComponentClass and its descendants; every
// registered editor whose class matches a selected component takes part.
void RegisterSelectionEditor(TClass ComponentClass, TSelectionEditorClass SelectionEditor);
template <class E>
void RegisterSelectionEditor(TClass ComponentClass) {
  RegisterSelectionEditor(ComponentClass, TSelectionEditorClass::Of<E>());
}
// Files a property under a category: by class and name, by type, or by type
// and name (ComponentClass null: any class).
void RegisterPropertyInCategory(const String& CategoryName, TClass ComponentClass, const String& PropertyName);
void RegisterPropertyInCategory(const String& CategoryName, PTypeInfo PropertyType);
void RegisterPropertyInCategory(const String& CategoryName, PTypeInfo PropertyType, const String& PropertyName);
void RegisterPropertiesInCategory(const String& CategoryName, TClass ComponentClass,
                                  std::initializer_list<const char*> PropertyNames);
void RegisterPropertiesInCategory(const String& CategoryName, std::initializer_list<PTypeInfo> PropertyTypes);
// Hides the published property PropertyName of ComponentClass and its
// descendants from the object inspector.
void UnlistPublishedProperty(TClass ComponentClass, const String& PropertyName);
// Makes roots of ComponentBaseClass designable as modules of their own,
// handled by CustomModule.
void RegisterCustomModule(TClass ComponentBaseClass, TCustomModuleClass CustomModule);
// The IDE owns the wizard and frees it when the package unloads.
void RegisterPackageWizard(std::unique_ptr<IOTAWizard> Wizard);
// Records the demand-load state the package asks for.
void ForceDemandLoadState(TDemandLoadState State);

// ---------------------------------------------------------------------------
// Selections

// The list of persistent objects that a designer has selected, in order.
class IDesignerSelections {
 public:
  virtual ~IDesignerSelections() = default;
  // Adds Item (once) and answers its index.
  virtual Integer Add(TPersistent* Item) = 0;
  virtual Integer Count() const = 0;
  virtual TPersistent* Items(Integer Index) const = 0;
  virtual bool Equals(const IDesignerSelections* List) const = 0;
  virtual void Clear() = 0;
  virtual Integer IndexOf(TPersistent* Item) const = 0;
  virtual void Remove(TPersistent* Item) = 0;
};
// An empty selection list.
std::unique_ptr<IDesignerSelections> CreateSelectionList();

// ---------------------------------------------------------------------------
// The form designer

// Called for each module of a project: its file, unit and form names, the
// class it designs and its co-classes.
using TGetModuleProc = std::function<void(const String& FileName, const String& UnitName, const String& FormName,
                                          const String& DesignClass, TStrings* CoClasses)>;

// The designer of one module (a form or a data module): the module's root
// and its components, their names and selection.
class IDesigner {
 public:
  virtual ~IDesigner() = default;

  // The designed module changed: raises the modification count once and
  // tells the design notifications (ItemsModified).
  virtual void Modified() = 0;
  // A new component of ComponentClass owned by Owner (nullptr: the root),
  // named after its class, at the design position (Left, Top); the size is
  // set on controls when Width and Height are not 0. Tells ItemInserted.
  virtual TComponent* CreateComponent(TClass ComponentClass, TComponent* Owner, Integer Left, Integer Top,
                                      Integer Width, Integer Height) = 0;
  // The names of the components of every open module that are ComponentClass
  // or inherit from it: this module's by name, the others' as
  // "Module.Name".
  virtual void GetComponentNames(TClass ComponentClass, const TGetStrProc& Proc) = 0;
  // The component of a name, "Module.Name" for other modules; nullptr when none.
  virtual TComponent* GetComponent(const String& Name) = 0;
  // The name as GetComponentNames gives it.
  virtual String GetComponentName(TComponent* Component) = 0;
  // A name for a new component of the base name (TMemTableVx -> MemTableVx1).
  virtual String UniqueName(const String& BaseName) = 0;
  // Makes Instance the only selected object (nullptr: the root).
  virtual void SelectComponent(TPersistent* Instance) = 0;
  virtual void GetSelections(IDesignerSelections* List) = 0;
  virtual void SetSelections(const IDesignerSelections* List) = 0;
  virtual void ClearSelection() = 0;
  virtual TComponent* GetRoot() = 0;
  // The root and each component of the module: whether it is one of them.
  virtual bool IsComponentLinkable(TComponent* Component) = 0;
  // Deletes the selected components (not the root); tells ItemDeleted.
  virtual void DeleteSelection() = 0;
  // The context menu of the selection at screen point P: the verbs of the
  // component editor of the first selected component ("-" a separator),
  // prepared by PrepareItem. The caller owns the menu.
  virtual std::unique_ptr<TPopupMenu> GetSelectionContextMenu(const TPoint& P) = 0;
  // The IDE's base registry key (under HKEY_CURRENT_USER); the library
  // keeps its settings in its subkey VexorRegKey.
  virtual String GetBaseRegKey() = 0;
  // The modules of the active project, in project order.
  virtual void GetProjectModules(const TGetModuleProc& Proc) = 0;
  // The file the module is kept in (empty before it was saved).
  virtual String GetModuleFileName() = 0;
  // Whether published method Name exists on the root's class.
  virtual bool MethodExists(const String& Name) = 0;
};

// The designer of Component's root, nullptr when it is not being designed.
IDesigner* FindRootDesigner(TComponent* Component);
// The component Instance belongs to: itself, else the nearest component up
// its chain of owners (a collection item's collection's owner...); nullptr
// when there is none.
TComponent* FindOwningComponent(TPersistent* Instance);

// ---------------------------------------------------------------------------
// Design notifications

// Told by every designer of what happens to its module. Registered
// notifications are told in the order they were registered.
class IDesignNotification {
 public:
  virtual ~IDesignNotification() = default;
  virtual void ItemDeleted(IDesigner* ADesigner, TPersistent* AItem) = 0;
  virtual void ItemInserted(IDesigner* ADesigner, TPersistent* AItem) = 0;
  virtual void ItemsModified(IDesigner* ADesigner) = 0;
  virtual void SelectionChanged(IDesigner* ADesigner, const IDesignerSelections* ASelection) = 0;
  virtual void DesignerOpened(IDesigner* ADesigner, bool AResurrecting) = 0;
  virtual void DesignerClosed(IDesigner* ADesigner, bool AGoingDormant) = 0;
};
// The caller keeps the notification alive until it unregisters it.
// Registering one twice keeps the first registration.
void RegisterDesignNotification(IDesignNotification* DesignNotification);
void UnregisterDesignNotification(IDesignNotification* DesignNotification);

// ---------------------------------------------------------------------------
// Property editors

enum TPropertyAttribute {
  paValueList,
  paSubProperties,
  paDialog,
  paMultiSelect,
  paAutoUpdate,
  paSortList,
  paReadOnly,
  paRevertable,
  paFullWidthName,
  paVolatileSubProperties,
  paVCL,
  paNotNestable,
  paDisplayReadOnly,
  paCustomDropDown,
  paValueEditable
};
using TPropertyAttributes = TSet<TPropertyAttribute, 16>;

// Edits one published property of the selected objects (PropCount of them,
// all of which have the property). The host makes the editor, fills its
// instances with SetPropEntry and calls Initialize. The value is the first
// instance's; setting it sets every instance's and calls Modified.
class TPropertyEditor : public TObject {
  VX_CLASS(TPropertyEditor, TObject)
 public:
  TPropertyEditor(IDesigner* ADesigner, Integer APropCount);
  ~TPropertyEditor() override;

  // Called after the instances are set, before anything else.
  virtual void Initialize();
  // Called when the inspector's row becomes the current one.
  virtual void Activate();
  // Whether every instance has the same value (the base: only one instance).
  virtual bool AllEqual();
  // Whether typing completes from the value list.
  virtual bool AutoFill();
  // The ellipsis (paDialog) or a double click: the base steps through the
  // value list when it has one.
  virtual void Edit();
  virtual TPropertyAttributes GetAttributes();
  // How many characters the value may hold when typed; 0: no limit.
  virtual Integer GetEditLimit();
  virtual String GetName();
  // The sub-properties of a paSubProperties editor.
  virtual void GetProperties(const TGetPropProc& Proc);
  virtual String GetValue();
  // The value list of a paValueList editor, in its own order (the inspector
  // sorts it for paSortList).
  virtual void GetValues(const TGetStrProc& Proc);
  virtual void SetValue(const String& Value);
  virtual bool ValueAvailable();
  // Puts back the value each instance had when the editor was made
  // (paRevertable).
  virtual void Revert();
  // The text the inspector shows (the value unless an editor says otherwise).
  virtual String GetVisualValue();

  // Drawing of the value list's lines and of the inspector's row.
  virtual void ListMeasureWidth(const String& Value, TCanvas* ACanvas, Integer& AWidth);
  virtual void ListMeasureHeight(const String& Value, TCanvas* ACanvas, Integer& AHeight);
  virtual void ListDrawValue(const String& Value, TCanvas* ACanvas, const TRect& ARect, bool ASelected);
  virtual void PropDrawName(TCanvas* ACanvas, const TRect& ARect, bool ASelected);
  virtual void PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool ASelected);

  // The edited instances and property.
  TPersistent* GetComponent(Integer Index) const;
  Integer PropCount() const { return static_cast<Integer>(FPropList.size()); }
  PPropInfo GetPropInfo() const;
  PTypeInfo GetPropType() const;
  IDesigner* Designer() const { return FDesigner; }
  // Set by the host before Initialize.
  void SetPropEntry(Integer Index, TPersistent* AInstance, PPropInfo APropInfo);

  // Tells the designer that the module changed.
  void Modified();

  // Typed access to the first instance's value (…At: the instance Index)
  // and to every instance's.
  Extended GetFloatValue() const { return GetFloatValueAt(0); }
  Extended GetFloatValueAt(Integer Index) const;
  Int64 GetInt64Value() const { return GetInt64ValueAt(0); }
  Int64 GetInt64ValueAt(Integer Index) const;
  TMethod GetMethodValue() const { return GetMethodValueAt(0); }
  TMethod GetMethodValueAt(Integer Index) const;
  Int64 GetOrdValue() const { return GetOrdValueAt(0); }
  Int64 GetOrdValueAt(Integer Index) const;
  String GetStrValue() const { return GetStrValueAt(0); }
  String GetStrValueAt(Integer Index) const;
  Variant GetVarValue() const;
  Variant GetVarValueAt(Integer Index) const;
  TObject* GetObjectValue() const { return GetObjectValueAt(0); }
  TObject* GetObjectValueAt(Integer Index) const;
  void SetFloatValue(Extended Value);
  void SetInt64Value(Int64 Value);
  void SetMethodValue(const TMethod& Value);
  void SetOrdValue(Int64 Value);
  void SetStrValue(const String& Value);
  void SetVarValue(const Variant& Value);
  void SetObjectValue(TObject* Value);

 protected:
  // Runs Set on every instance, then Modified once.
  void SetEach(const std::function<void(TObject* Instance, PPropInfo PropInfo)>& Set);

 private:
  struct TInstProp {
    TPersistent* Instance = nullptr;
    PPropInfo PropInfo = nullptr;
  };
  const TInstProp& Entry(Integer Index) const;
  IDesigner* FDesigner;
  std::vector<TInstProp> FPropList;
  std::vector<Variant> FOriginalValues;
};

// The default editors of the type kinds.

class TOrdinalProperty : public TPropertyEditor {
  VX_CLASS(TOrdinalProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  bool AllEqual() override;
  Integer GetEditLimit() override;
};

class TIntegerProperty : public TOrdinalProperty {
  VX_CLASS(TIntegerProperty, TOrdinalProperty)
 public:
  using TOrdinalProperty::TOrdinalProperty;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  // A decimal or $hex number inside the type's range; EDesignError
  // "Value must be between %d and %d" outside it.
  void SetValue(const String& Value) override;
};

class TCharProperty : public TOrdinalProperty {
  VX_CLASS(TCharProperty, TOrdinalProperty)
 public:
  using TOrdinalProperty::TOrdinalProperty;
  String GetValue() override;
  void SetValue(const String& Value) override;
};

// An enumeration: its member names as the value list.
class TEnumProperty : public TOrdinalProperty {
  VX_CLASS(TEnumProperty, TOrdinalProperty)
 public:
  using TOrdinalProperty::TOrdinalProperty;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void GetValues(const TGetStrProc& Proc) override;
  // A member name (letter case ignored); EDesignError "Invalid property value" otherwise.
  void SetValue(const String& Value) override;
};

// Boolean: "False" and "True".
class TBoolProperty : public TEnumProperty {
  VX_CLASS(TBoolProperty, TEnumProperty)
 public:
  using TEnumProperty::TEnumProperty;
  String GetValue() override;
  void GetValues(const TGetStrProc& Proc) override;
  void SetValue(const String& Value) override;
};

class TInt64Property : public TPropertyEditor {
  VX_CLASS(TInt64Property, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  bool AllEqual() override;
  TPropertyAttributes GetAttributes() override;
  Integer GetEditLimit() override;
  String GetValue() override;
  void SetValue(const String& Value) override;
};

class TFloatProperty : public TPropertyEditor {
  VX_CLASS(TFloatProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  bool AllEqual() override;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void SetValue(const String& Value) override;
};

class TStringProperty : public TPropertyEditor {
  VX_CLASS(TStringProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  bool AllEqual() override;
  TPropertyAttributes GetAttributes() override;
  Integer GetEditLimit() override;
  String GetValue() override;
  void SetValue(const String& Value) override;
};

// A property of the instances of another editor (a sub-property): it
// edits what its parent edits, under its parent's designer.
class TNestedProperty : public TPropertyEditor {
  VX_CLASS(TNestedProperty, TPropertyEditor)
 public:
  explicit TNestedProperty(TPropertyEditor* Parent);
};

// One element of a set: "True" when the set holds it.
class TSetElementProperty : public TNestedProperty {
  VX_CLASS(TSetElementProperty, TNestedProperty)
 public:
  TSetElementProperty(TPropertyEditor* Parent, Integer AElement);
  bool AllEqual() override;
  TPropertyAttributes GetAttributes() override;
  String GetName() override;
  String GetValue() override;
  void GetValues(const TGetStrProc& Proc) override;
  void SetValue(const String& Value) override;

 private:
  Integer FElement;
};

// A set: "[a,b]", with one Boolean sub-property per element.
class TSetProperty : public TOrdinalProperty {
  VX_CLASS(TSetProperty, TOrdinalProperty)
 public:
  using TOrdinalProperty::TOrdinalProperty;
  TPropertyAttributes GetAttributes() override;
  void GetProperties(const TGetPropProc& Proc) override;
  String GetValue() override;
  void SetValue(const String& Value) override;
};

// An object property: its published properties as sub-properties, the
// class name in brackets as the value.
class TClassProperty : public TPropertyEditor {
  VX_CLASS(TClassProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  void GetProperties(const TGetPropProc& Proc) override;
  String GetValue() override;
};

// A reference to a component: the names of the components the designer
// offers for the property's class as the value list.
class TComponentProperty : public TPropertyEditor {
  VX_CLASS(TComponentProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  bool AllEqual() override;
  void Edit() override;
  TPropertyAttributes GetAttributes() override;
  Integer GetEditLimit() override;
  String GetValue() override;
  void GetValues(const TGetStrProc& Proc) override;
  // A name the designer knows, or empty for none; EDesignError "Invalid
  // property value" for any other name.
  void SetValue(const String& Value) override;
};

// The component's own name.
class TComponentNameProperty : public TStringProperty {
  VX_CLASS(TComponentNameProperty, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  Integer GetEditLimit() override;
};

// An event: the published method's name.
class TMethodProperty : public TPropertyEditor {
  VX_CLASS(TMethodProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  bool AllEqual() override;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void GetValues(const TGetStrProc& Proc) override;
  void SetValue(const String& Value) override;
};

// A Variant: its text.
class TVariantProperty : public TPropertyEditor {
  VX_CLASS(TVariantProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void SetValue(const String& Value) override;
};

// The stock editors of the IDE.

// TColor: the colour names as the value list (drawn with a swatch), the
// colour dialog as the ellipsis.
class TColorProperty : public TIntegerProperty {
  VX_CLASS(TColorProperty, TIntegerProperty)
 public:
  using TIntegerProperty::TIntegerProperty;
  void Edit() override;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void GetValues(const TGetStrProc& Proc) override;
  void SetValue(const String& Value) override;
  void ListMeasureWidth(const String& Value, TCanvas* ACanvas, Integer& AWidth) override;
  void ListDrawValue(const String& Value, TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
  void PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
};

// A font name: the screen's font names as a sorted value list.
class TFontNameProperty : public TStringProperty {
  VX_CLASS(TFontNameProperty, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& Proc) override;
};

// A TFont: its sub-properties and the font dialog as the ellipsis.
class TFontProperty : public TClassProperty {
  VX_CLASS(TFontProperty, TClassProperty)
 public:
  using TClassProperty::TClassProperty;
  void Edit() override;
  TPropertyAttributes GetAttributes() override;
};

// TShortCut: the shortcut texts ("Ctrl+A"...) as the value list.
class TShortCutProperty : public TOrdinalProperty {
  VX_CLASS(TShortCutProperty, TOrdinalProperty)
 public:
  using TOrdinalProperty::TOrdinalProperty;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void GetValues(const TGetStrProc& Proc) override;
  void SetValue(const String& Value) override;
};

// TCursor: the cursor names.
class TCursorProperty : public TIntegerProperty {
  VX_CLASS(TCursorProperty, TIntegerProperty)
 public:
  using TIntegerProperty::TIntegerProperty;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void GetValues(const TGetStrProc& Proc) override;
  void SetValue(const String& Value) override;
};

// TStrings: the string list editor dialog (TStringsEditDlg) as the ellipsis.
class TStringListProperty : public TClassProperty {
  VX_CLASS(TStringListProperty, TClassProperty)
 public:
  using TClassProperty::TClassProperty;
  void Edit() override;
  TPropertyAttributes GetAttributes() override;
};

// TPicture and TGraphic: the picture editor (TPictureEditor) as the ellipsis.
class TPictureProperty : public TClassProperty {
  VX_CLASS(TPictureProperty, TClassProperty)
 public:
  using TClassProperty::TClassProperty;
  void Edit() override;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void SetValue(const String& Value) override;
};

// A TCollection: the collection editor window as the ellipsis.
class TCollectionProperty : public TClassProperty {
  VX_CLASS(TCollectionProperty, TClassProperty)
 public:
  using TClassProperty::TClassProperty;
  void Edit() override;
  TPropertyAttributes GetAttributes() override;
  // The window class Edit opens (the base: TCollectionEditor) and what it allows.
  virtual TCollectionEditorClass GetEditorClass();
  virtual TColOptions GetColOptions();
};

// A field name of the data set that GetDataSet answers, as a sorted value list.
class TDBStringProperty : public TStringProperty {
  VX_CLASS(TDBStringProperty, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& Proc) override;
  // The names offered; the base: none.
  virtual void GetValueList(TStrings* List);
};

// The value list a derived editor fills (GetValueList), in its order.
class TValueListProperty : public TStringProperty {
  VX_CLASS(TValueListProperty, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& Proc) override;
  virtual void GetValueList(TStrings* List);
};

// The master/detail field-link property of a data set (MasterFields):
// the field link designer as the ellipsis. Derived editors supply the
// data set and the index field names the link designer edits.
class TFieldLinkProperty : public TStringProperty {
  VX_CLASS(TFieldLinkProperty, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
  void Edit() override;
  TPropertyAttributes GetAttributes() override;
  // The data set the link designer joins from (the base: the edited component).
  TDataSet* DataSet() const { return FDataSet; }
  virtual bool GetIndexBased() { return false; }
  virtual String GetIndexFieldNames();
  virtual String GetIndexName();
  virtual String GetMasterFields();
  virtual void SetIndexFieldNames(const String& Value);
  virtual void SetIndexName(const String& Value);
  virtual void SetMasterFields(const String& Value);
  virtual void GetFieldNamesForIndex(TStrings* List);

 protected:
  TDataSet* FDataSet = nullptr;
};

// ---------------------------------------------------------------------------
// Component editors

// The verbs of a component's context menu and its double click (verb 0).
class TComponentEditor : public TObject {
  VX_CLASS(TComponentEditor, TObject)
 public:
  TComponentEditor(TComponent* AComponent, IDesigner* ADesigner);
  ~TComponentEditor() override;

  // A double click: runs verb 0 when there is one.
  virtual void Edit();
  virtual void ExecuteVerb(Integer Index);
  // "-" is a separator.
  virtual String GetVerb(Integer Index);
  virtual Integer GetVerbCount();
  // Lets the editor change the menu item of verb Index (enable it, check it,
  // add sub-items) before the menu shows.
  virtual void PrepareItem(Integer Index, TMenuItem* AItem);
  // Copies the component to the clipboard as its text form.
  virtual void Copy();
  virtual bool IsInInlined();

  TComponent* Component() const { return FComponent; }
  TComponent* GetComponent() const { return FComponent; }
  IDesigner* Designer() const { return FDesigner; }
  IDesigner* GetDesigner() const { return FDesigner; }

 private:
  TComponent* FComponent;
  IDesigner* FDesigner;
};

// The editor of components without one: a double click does nothing but
// Edit still asks EditProperty for the editors of the component's events.
class TDefaultEditor : public TComponentEditor {
  VX_CLASS(TDefaultEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  void Edit() override;

 protected:
  virtual void EditProperty(TPropertyEditor* Prop, bool& Continue);
};

// ---------------------------------------------------------------------------
// Selection editors

// Offers verbs for a whole selection and names the units that the unit of
// a form holding such a component must use.
class TSelectionEditor : public TObject {
  VX_CLASS(TSelectionEditor, TObject)
 public:
  explicit TSelectionEditor(IDesigner* ADesigner);
  ~TSelectionEditor() override;

  virtual void ExecuteVerb(Integer Index, const IDesignerSelections* List);
  virtual String GetVerb(Integer Index);
  virtual Integer GetVerbCount();
  virtual void PrepareItem(Integer Index, TMenuItem* AItem);
  // The base names nothing.
  virtual void RequiresUnits(const TGetStrProc& Proc);

  IDesigner* Designer() const { return FDesigner; }

 private:
  IDesigner* FDesigner;
};

// ---------------------------------------------------------------------------
// Custom modules

enum TCustomModuleAttribute { cmaVirtualSize };
using TCustomModuleAttributes = TSet<TCustomModuleAttribute, 8>;

// How the designer handles a root of a registered custom module class.
class TCustomModule : public TObject {
  VX_CLASS(TCustomModule, TObject)
 public:
  TCustomModule(TComponent* ARoot, IDesigner* ADesigner);
  ~TCustomModule() override;

  virtual void ExecuteVerb(Integer Index);
  virtual String GetVerb(Integer Index);
  virtual Integer GetVerbCount();
  virtual TCustomModuleAttributes GetAttributes();
  // Raises to refuse a component on the module.
  virtual void ValidateComponent(TComponent* Component);
  virtual bool ValidateComponentClass(TClass ComponentClass);
  virtual bool Nestable();

  TComponent* Root() const { return FRoot; }
  IDesigner* Designer() const { return FDesigner; }

 private:
  TComponent* FRoot;
  IDesigner* FDesigner;
};

// ---------------------------------------------------------------------------
// Design windows and the stock editor windows

// What the IDE's Edit menu may do in the active design window, and the
// commands it hands the window (the IDE's edit actions).
enum TEditStateItem { esCanUndo, esCanRedo, esCanCut, esCanCopy, esCanPaste, esCanDelete, esCanSelectAll };
using TEditState = TSet<TEditStateItem, 8>;
enum TDesignEditAction { eaUndo, eaRedo, eaCut, eaCopy, eaPaste, eaDelete, eaSelectAll };

// A modeless window bound to a designer; it hears the design notifications
// for as long as it lives (registered on construction).
class TDesignWindow : public TForm, public IDesignNotification {
  VX_CLASS(TDesignWindow, TForm)
 public:
  explicit TDesignWindow(TComponent* AOwner);
  ~TDesignWindow() override;

  IDesigner* Designer() const { return FDesigner; }
  virtual void SetDesigner(IDesigner* Value) { FDesigner = Value; }

  void ItemDeleted(IDesigner* ADesigner, TPersistent* AItem) override;
  void ItemInserted(IDesigner* ADesigner, TPersistent* AItem) override;
  void ItemsModified(IDesigner* ADesigner) override;
  void SelectionChanged(IDesigner* ADesigner, const IDesignerSelections* ASelection) override;
  void DesignerOpened(IDesigner* ADesigner, bool AResurrecting) override;
  // The base closes the window when its own designer closes.
  void DesignerClosed(IDesigner* ADesigner, bool AGoingDormant) override;

  // Selects the objects on the designer (only when the window is bound).
  void SetSelection(const IDesignerSelections* List);
  // The Edit menu's state and commands while the window is active; the
  // base allows nothing and does nothing.
  virtual TEditState GetEditState();
  virtual void EditAction(TDesignEditAction Action);

 private:
  IDesigner* FDesigner = nullptr;
};

// The collection editor window: the items of a collection of a component,
// to add, delete, move and select for the object inspector. Derived editors
// add actions and hide commands.
class TCollectionEditor : public TDesignWindow {
  VX_CLASS(TCollectionEditor, TDesignWindow)
 public:
  explicit TCollectionEditor(TComponent* AOwner);
  ~TCollectionEditor() override;

  TCollection* Collection() const { return FCollection; }
  TComponent* Component() const { return FComponent; }
  const String& CollectionPropertyName() const { return FCollectionPropertyName; }
  TColOptions Options() const { return FOptions; }
  // Binds the window to the collection (and lists its items).
  virtual void SetCollection(TCollection* ACollection, TComponent* AComponent, const String& APropertyName,
                             TColOptions AOptions);
  // Whether an item may be added at Index.
  virtual bool CanAdd(Integer Index);
  // Lists the items again.
  virtual void UpdateListbox();

  void ItemDeleted(IDesigner* ADesigner, TPersistent* AItem) override;
  void ItemsModified(IDesigner* ADesigner) override;
  void SelectionChanged(IDesigner* ADesigner, const IDesignerSelections* ASelection) override;

  // The window's parts, made by the stock implementation.
  struct TParts;
  TParts* Parts() const { return FParts.get(); }

 private:
  TCollection* FCollection = nullptr;
  TComponent* FComponent = nullptr;
  String FCollectionPropertyName;
  TColOptions FOptions = AllColOptions;
  std::unique_ptr<TParts> FParts;
};
// Shows (or brings forward) the collection editor of ColClass for
// Collection of Component under PropertyName, bound to Designer.
TCollectionEditor* ShowCollectionEditorClass(IDesigner* ADesigner, TCollectionEditorClass ColClass,
                                             TComponent* AComponent, TCollection* ACollection,
                                             const String& PropertyName, TColOptions ColOptions = AllColOptions);
TCollectionEditor* ShowCollectionEditor(IDesigner* ADesigner, TComponent* AComponent, TCollection* ACollection,
                                        const String& PropertyName);

// The data-set designer that the fields editor installs on a data set while
// it is open: what the fields editor may offer.
class TDSDesigner : public TObject {
  VX_CLASS(TDSDesigner, TObject)
 public:
  explicit TDSDesigner(TDataSet* ADataSet);
  ~TDSDesigner() override;

  TDataSet* DataSet() const { return FDataSet; }
  virtual bool SupportsAggregates();
  virtual bool SupportsInternalCalc();
  // Before and after the fields editor changes the field definitions.
  virtual void BeginUpdateFieldDefs();
  virtual void EndUpdateFieldDefs();
  // The data set's fields changed.
  virtual void DataEvent(Integer Event, NativeInt Info);

 private:
  TDataSet* FDataSet;
};
using TDSDesignerClass = TEditorClassRef<TDSDesigner, TDataSet*>;

// The fields editor window of a data set: its persistent fields, to add,
// define, delete and select.
class TFieldsEditor : public TDesignWindow {
  VX_CLASS(TFieldsEditor, TDesignWindow)
 public:
  explicit TFieldsEditor(TComponent* AOwner);
  ~TFieldsEditor() override;

  TDataSet* DataSet() const { return FDataSet; }
  virtual void SetDataSet(TDataSet* Value);
  TDSDesigner* DSDesigner() const { return FDSDesigner.get(); }
  // The data-set designer class made when the data set is bound (the base: TDSDesigner).
  void SetDSDesignerClass(TDSDesignerClass Value) { FDSDesignerClass = Value; }
  TDSDesignerClass DSDesignerClass() const { return FDSDesignerClass; }
  // Lists the fields again.
  virtual void UpdateDisplay();

  void ItemDeleted(IDesigner* ADesigner, TPersistent* AItem) override;
  void ItemsModified(IDesigner* ADesigner) override;

  struct TParts;
  TParts* Parts() const { return FParts.get(); }

 protected:
  TDataSet* FDataSet = nullptr;
  std::unique_ptr<TDSDesigner> FDSDesigner;
  TDSDesignerClass FDSDesignerClass;

 private:
  std::unique_ptr<TParts> FParts;
};

// Opens the fields editor of DataSet (or brings its open one forward).
TFieldsEditor* ShowFieldsEditor(IDesigner* ADesigner, TDataSet* ADataSet, TDSDesignerClass DesignerClass);

// The string list editor dialog: a memo with the lines, OK and Cancel.
class TStringsEditDlg : public TForm {
  VX_CLASS(TStringsEditDlg, TForm)
 public:
  explicit TStringsEditDlg(TComponent* AOwner);
  ~TStringsEditDlg() override;

  TStrings* Lines() const;
  void SetLines(TStrings* Value);
  // Shows the dialog modally; the lines are taken over on OK.
  bool Execute(TStrings* Strings);

  struct TParts;
  TParts* Parts() const { return FParts.get(); }

 private:
  std::unique_ptr<TParts> FParts;
};

// The picture editor dialog: load, save and clear a picture.
class TPictureEditor : public TComponent {
  VX_CLASS(TPictureEditor, TComponent)
 public:
  explicit TPictureEditor(TComponent* AOwner);
  ~TPictureEditor() override;

  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(TPicture* Value);
  // The graphic class the dialog offers files for (nullptr: any).
  TClass GraphicClass() const { return FGraphicClass; }
  void SetGraphicClass(TClass Value) { FGraphicClass = Value; }
  // Shows the dialog modally; true on OK.
  bool Execute();

 private:
  std::unique_ptr<TPicture> FPicture;
  TClass FGraphicClass = nullptr;
};

// ---------------------------------------------------------------------------
// Tools services

enum TWizardStateItem { wsEnabled, wsChecked };
using TWizardState = TSet<TWizardStateItem, 8>;

class IOTAFormEditor;

// What every tools-service object may be told.
class IOTANotifier {
 public:
  virtual ~IOTANotifier() = default;
  virtual void AfterSave() = 0;
  virtual void BeforeSave() = 0;
  virtual void Destroyed() = 0;
  virtual void Modified() = 0;
};

// A notifier that does nothing, the base of the package's wizards.
class TNotifierObject : public virtual IOTANotifier {
 public:
  void AfterSave() override {}
  void BeforeSave() override {}
  void Destroyed() override {}
  void Modified() override {}
};

class IOTAWizard : public virtual IOTANotifier {
 public:
  virtual String GetIDString() = 0;
  virtual String GetName() = 0;
  virtual TWizardState GetState() = 0;
  virtual void Execute() = 0;
};

// A wizard of the IDE's gallery (object repository).
class IOTARepositoryWizard : public virtual IOTAWizard {
 public:
  virtual String GetAuthor() = 0;
  virtual String GetComment() = 0;
  virtual String GetPage() = 0;
  // An icon handle; 0: none.
  virtual NativeUInt GetGlyph() = 0;
};

class IOTARepositoryWizard80 : public virtual IOTARepositoryWizard {
 public:
  // Empty: no gallery category.
  virtual String GetGalleryCategory() = 0;
  virtual String GetPersonality() = 0;
  virtual String GetDesigner() = 0;
};

// Marks a repository wizard that creates forms.
class IOTAFormWizard : public virtual IOTARepositoryWizard {};

// The text of a file a creator makes.
class IOTAFile {
 public:
  virtual ~IOTAFile() = default;
  virtual String GetSource() = 0;
  // The file's date; -1: none.
  virtual TDateTime GetAge() = 0;
};

// A module of the IDE: a form or data module, a project or a project group.
class IOTAModule : public virtual IOTANotifier {
 public:
  virtual String FileName() = 0;
  // The module's owners (the projects it belongs to).
  virtual Integer OwnerCount() = 0;
  virtual IOTAProject* Owners(Integer Index) = 0;
  // Saves the module; false when that failed.
  virtual bool Save(bool ChangeName, bool ForceSave) = 0;
};

// A project: its modules in project order.
class IOTAProject : public virtual IOTAModule {
 public:
  virtual Integer GetModuleCount() = 0;
  // The file, unit and form names of module Index (FormName empty: no form).
  virtual String GetModuleFileName(Integer Index) = 0;
  virtual String GetModuleUnitName(Integer Index) = 0;
  virtual String GetModuleFormName(Integer Index) = 0;
};

class IOTAProjectGroup : public virtual IOTAModule {
 public:
  virtual IOTAProject* ActiveProject() = 0;
  virtual Integer ProjectCount() = 0;
  virtual IOTAProject* Projects(Integer Index) = 0;
};

// The form of a module being created.
class IOTAFormEditor {
 public:
  virtual ~IOTAFormEditor() = default;
  virtual TComponent* GetRootComponent() = 0;
};

// What a wizard gives CreateModule to say what to make.
class IOTACreator : public virtual IOTANotifier {
 public:
  // "Form", "Unit", "DataModule"...
  virtual String GetCreatorType() = 0;
  virtual bool GetExisting() = 0;
  virtual String GetFileSystem() = 0;
  virtual IOTAModule* GetOwner() = 0;
  virtual bool GetUnnamed() = 0;
};

class IOTAModuleCreator : public virtual IOTACreator {
 public:
  virtual String GetAncestorName() = 0;
  virtual String GetImplFileName() = 0;
  virtual String GetIntfFileName() = 0;
  virtual String GetFormName() = 0;
  virtual bool GetMainForm() = 0;
  virtual bool GetShowForm() = 0;
  virtual bool GetShowSource() = 0;
  // The caller owns the files; nullptr: none.
  virtual std::unique_ptr<IOTAFile> NewFormFile(const String& FormIdent, const String& AncestorIdent) = 0;
  virtual std::unique_ptr<IOTAFile> NewImplSource(const String& ModuleIdent, const String& FormIdent,
                                                  const String& AncestorIdent) = 0;
  virtual std::unique_ptr<IOTAFile> NewIntfSource(const String& ModuleIdent, const String& FormIdent,
                                                  const String& AncestorIdent) = 0;
  virtual void FormCreated(IOTAFormEditor* FormEditor) = 0;
};

// The IDE's modules: new names, creation through a creator, the open
// modules, saving all.
class IOTAModuleServices {
 public:
  virtual ~IOTAModuleServices() = default;
  virtual void GetNewModuleAndClassName(const String& Prefix, String& UnitIdent, String& ClassName,
                                        String& FileName) = 0;
  // The new module; nullptr when the creator's answers do not make one.
  virtual IOTAModule* CreateModule(IOTACreator* Creator) = 0;
  virtual Integer ModuleCount() = 0;
  virtual IOTAModule* Modules(Integer Index) = 0;
  virtual IOTAModule* CurrentModule() = 0;
  virtual bool SaveAll() = 0;
};

// The installed packages, in the IDE's order, and their component classes.
class IOTAPackageServices {
 public:
  virtual ~IOTAPackageServices() = default;
  virtual Integer GetPackageCount() = 0;
  virtual String GetPackageName(Integer Index) = 0;
  virtual Integer GetComponentCount(Integer PkgIndex) = 0;
  virtual String GetComponentName(Integer PkgIndex, Integer CompIndex) = 0;
};

// The services of the running host; nullptr while no host runs.
IOTAModuleServices* ModuleServices();
IOTAPackageServices* PackageServices();
// The active project: the active project of the first project group among
// the modules, else the only project module; nullptr when there is none or
// more than one.
IOTAProject* GetActiveProject();

}  // namespace vx
