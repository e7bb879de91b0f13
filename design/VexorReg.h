#pragma once
// The registration of the library with the IDE: what the units of the
// design package DclVexor240 register when the host loads it (palette pages
// and classes, streaming classes, the control-framework group, component,
// property and selection editors, categories, hidden properties, the custom
// module and the wizard), the start-up and shut-down steps of those units,
// the list NiClasses and GetComponentNamesVx, which lists the component
// classes a user may create for a property.
//
// The registrations are kept as tables of rows that name classes and
// editors. A row registers when its unit's Register runs and everything it
// names exists: a class the runtime does not have, or an editor that no
// unit has added to the editor catalogue yet (RegisterVexorComponentEditor,
// RegisterVexorPropertyEditor), leaves the row waiting. Units that build an
// editor add it to the catalogue at their start-up (or with a static
// registrar), and their rows come alive.

#include <functional>
#include <vector>

#include "design/IdeInterfaces.h"
#include "platform/rtl/Lists.h"

namespace vx {

class TStrings;

// Steps a source adds to a unit of the design package.
struct TDesignUnitSteps {
  std::function<void()> Init;
  std::function<void()> Register;
  std::function<void()> Fini;
};

// The palette pages of the library.
inline constexpr const char* VexorControlsPage = "Vexor Controls";
inline constexpr const char* VexorComponentsPage = "Vexor Components";

// Component classes that packages add to the "create" menus of
// GetComponentNamesVx. Made by VexorReg's start-up and freed by its
// shut-down: nullptr while the design package is not loaded.
TClassList* NiClasses();

// Clears List and fills it with one line per component class that is
// BaseClass or inherits from it, the class name as text and the class as
// the line's object: first the classes of the installed packages, in
// package order and each package's order, looked up among the registered
// classes by name (with Separators a "-" line before the first class of
// every package after the first one enumerated); then, when Component is
// nullptr or is a side owner that accepts side parents for PropName, the
// matching classes of NiClasses in list order.
void GetComponentNamesVx(TStrings* List, TClass BaseClass, bool Separators, TComponent* Component,
                         const String& PropName);
// The class of line Index of a list GetComponentNamesVx filled (nullptr for "-").
TClass ComponentNamesClass(const TStrings* List, Integer Index);

// ---------------------------------------------------------------------------
// The editor catalogue: editors by the names the tables use. A name that
// two units declare (the vertical grid's TDBGridVxFieldProperty) is given
// with its unit, "DBVertGridsDesignEditorVx.TDBGridVxFieldProperty".

void RegisterVexorComponentEditor(const String& Name, TComponentEditorClass Editor);
void RegisterVexorPropertyEditor(const String& Name, TPropertyEditorClass Editor);
void UnregisterVexorEditor(const String& Name);
// Empty references when the catalogue has no editor of the name.
TComponentEditorClass FindVexorComponentEditor(const String& Name);
TPropertyEditorClass FindVexorPropertyEditor(const String& Name);

// ---------------------------------------------------------------------------
// The tables. Classes, types and editors are named as the library names
// them; "" for a class or property means any.

// Classes one unit puts on one page, in palette order.
struct TVexorPaletteRow {
  const char* Unit;
  const char* Page;
  std::vector<const char*> Classes;
};
// Classes registered for streaming only; FieldClass: also as field classes
// of the database framework.
struct TVexorStreamingRow {
  const char* Unit;
  const char* ClassName;
  bool FieldClass;
};
struct TVexorComponentEditorRow {
  const char* ClassName;
  const char* Editor;
};
struct TVexorPropertyEditorRow {
  const char* TypeName;
  const char* ClassName;
  std::vector<const char*> Properties;
  const char* Editor;
};
// A storable property: its editor, and its "Stored" companion hidden on
// the class and on AlsoHiddenOn.
struct TVexorStorableRow {
  std::vector<const char*> Classes;
  std::vector<const char*> Properties;
  const char* TypeName;
  const char* Editor;
  std::vector<const char*> AlsoHiddenOn;
};
struct TVexorHiddenRow {
  const char* Unit;
  const char* ClassName;
  std::vector<const char*> Properties;
};
struct TVexorSelectionEditorRow {
  std::vector<const char*> Classes;
  const char* Editor;
  std::vector<const char*> Units;
};
// Properties filed under a category: by type (ClassName empty) or by class
// and name.
struct TVexorCategoryRow {
  const char* Category;
  const char* ClassName;
  const char* TypeName;
  std::vector<const char*> Properties;
};

const std::vector<TVexorPaletteRow>& VexorPaletteRows();
const std::vector<TVexorStreamingRow>& VexorStreamingRows();
// Grouped with the control framework: shown for projects of the desktop
// class library only. A class's descendants belong to its group.
const std::vector<const char*>& VexorControlGroupClasses();
const std::vector<TVexorComponentEditorRow>& VexorComponentEditorRows();
const std::vector<TVexorPropertyEditorRow>& VexorPropertyEditorRows();
const std::vector<TVexorStorableRow>& VexorStorableRows();
const std::vector<TVexorHiddenRow>& VexorHiddenRows();
const std::vector<TVexorSelectionEditorRow>& VexorSelectionEditorRows();
const std::vector<TVexorCategoryRow>& VexorCategoryRows();
// The units of the design package in the order it lists them.
const std::vector<const char*>& VexorDesignUnits();
// The palette bitmaps the design library carries ("TDBGRIDVX"), each with
// its "16" partner unless it is one of the three without.
const std::vector<const char*>& VexorPaletteBitmapClasses();
bool VexorPaletteBitmapHasSmall(const String& ClassName);

// Adds steps to a unit of VexorDesignUnits (units that other sources of
// the design library fill): Init runs at the unit's start-up, Register
// after the unit's own rows, Fini at its shut-down before the unit's own
// (the steps added last first). Each may be empty. Raises EDesignError
// "Unit %s is not a unit of the design package" for another name. Answers
// an id for RemoveVexorUnitSteps.
Integer AddVexorUnitSteps(const String& Unit, TDesignUnitSteps Steps);
void RemoveVexorUnitSteps(Integer Id);

// A class of the library by name (also one the class registry does not
// list); nullptr when the runtime has no such class.
TClass FindVexorClass(const String& ClassName);

// Whether ClassName belongs to the control-framework group (itself or an
// ancestor is listed), while the package is loaded.
bool IsInControlFrameworkGroup(TClass ComponentClass);

// ---------------------------------------------------------------------------
// Selection editors

// The base of the package's selection editors: the base editor's units,
// then those of the editor's row of VexorSelectionEditorRows (found by the
// editor's class name).
class TVexorSelectionEditor : public TSelectionEditor {
  VX_CLASS(TVexorSelectionEditor, TSelectionEditor)
 public:
  using TSelectionEditor::TSelectionEditor;
  void RequiresUnits(const TGetStrProc& Proc) override;
};

// "PropFilerVx" for a property storage.
class TPropStorageVxSelectionEditor : public TVexorSelectionEditor {
  VX_CLASS(TPropStorageVxSelectionEditor, TVexorSelectionEditor)
 public:
  using TVexorSelectionEditor::TVexorSelectionEditor;
};

// "DBGridVx" for a lookup combo box.
class TTDBLookupComboboxVxSelectionEditor : public TVexorSelectionEditor {
  VX_CLASS(TTDBLookupComboboxVxSelectionEditor, TVexorSelectionEditor)
 public:
  using TVexorSelectionEditor::TVexorSelectionEditor;
};

// The grid's units, then the picture units of every data grid of the
// designed form: the unit of its background graphic's class, then those of
// its IncludeImageModules.
class TDBGridVxSelectionEditor : public TVexorSelectionEditor {
  VX_CLASS(TDBGridVxSelectionEditor, TVexorSelectionEditor)
 public:
  using TVexorSelectionEditor::TVexorSelectionEditor;
  void RequiresUnits(const TGetStrProc& Proc) override;
};

// "MemTableDataVx" and "Data.DB" for data drivers and tables.
class TDataDriverVxSelectionEditor : public TVexorSelectionEditor {
  VX_CLASS(TDataDriverVxSelectionEditor, TVexorSelectionEditor)
 public:
  using TVexorSelectionEditor::TVexorSelectionEditor;
};

// "DropDownFormVx" for a drop-down form.
class TCustomDropDownFormVxEditor : public TVexorSelectionEditor {
  VX_CLASS(TCustomDropDownFormVxEditor, TVexorSelectionEditor)
 public:
  using TVexorSelectionEditor::TVexorSelectionEditor;
};

// The picture units of the data grids of Root, in component order (a name
// may come more than once).
void GetDBGridVxPictureUnits(TComponent* Root, const TGetStrProc& Proc);


// ---------------------------------------------------------------------------
// Edit-control and value property editors

class TCustomImageList;

// "Edit buttons": the edit buttons of an edit, combo box, number or
// date-time edit in the collection editor.
class TDBEditVxEditor : public TComponentEditor {
  VX_CLASS(TDBEditVxEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  Integer GetVerbCount() override { return 1; }
  String GetVerb(Integer Index) override;
  void ExecuteVerb(Integer Index) override;
};

// "Edit lines": the memo's lines in the string list editor.
class TDBMemoVxEditor : public TComponentEditor {
  VX_CLASS(TDBMemoVxEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  Integer GetVerbCount() override { return 1; }
  String GetVerb(Integer Index) override;
  void ExecuteVerb(Integer Index) override;
};

// "Stored properties ...": the stored-properties dialog of a property storage.
class TPropStorageVxEditor : public TComponentEditor {
  VX_CLASS(TPropStorageVxEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  Integer GetVerbCount() override { return 1; }
  String GetVerb(Integer Index) override;
  void ExecuteVerb(Integer Index) override;
};

// An image index offered as the indexes of an image list, each drawn with
// its image. Descendants say which list serves the Index-th selected object.
class TCustomImageIndexPropertyEditor : public TIntegerProperty {
  VX_CLASS(TCustomImageIndexPropertyEditor, TIntegerProperty)
 public:
  using TIntegerProperty::TIntegerProperty;
  TPropertyAttributes GetAttributes() override { return {paValueList, paMultiSelect, paRevertable}; }
  // "0" to the image count - 1; nothing without a list.
  void GetValues(const TGetStrProc& Proc) override;
  void ListMeasureWidth(const String& Value, TCanvas* ACanvas, Integer& AWidth) override;
  void ListMeasureHeight(const String& Value, TCanvas* ACanvas, Integer& AHeight) override;
  void ListDrawValue(const String& Value, TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
  // nullptr here.
  virtual TCustomImageList* GetImageListAt(Integer Index);
};

// A column title's image: the title images of its grid.
class TDBGridColumnTitleImageIndexEditorVx : public TCustomImageIndexPropertyEditor {
  VX_CLASS(TDBGridColumnTitleImageIndexEditorVx, TCustomImageIndexPropertyEditor)
 public:
  using TCustomImageIndexPropertyEditor::TCustomImageIndexPropertyEditor;
  TCustomImageList* GetImageListAt(Integer Index) override;
};

// A row label's image: the label column's images of its vertical grid.
class TDBVertGridRowLabelImageIndexEditorVx : public TCustomImageIndexPropertyEditor {
  VX_CLASS(TDBVertGridRowLabelImageIndexEditorVx, TCustomImageIndexPropertyEditor)
 public:
  using TCustomImageIndexPropertyEditor::TCustomImageIndexPropertyEditor;
  TCustomImageList* GetImageListAt(Integer Index) override;
};

// An edit control's image: its own Images.
class TEditControlImageIndexEditorVx : public TCustomImageIndexPropertyEditor {
  VX_CLASS(TEditControlImageIndexEditorVx, TCustomImageIndexPropertyEditor)
 public:
  using TCustomImageIndexPropertyEditor::TCustomImageIndexPropertyEditor;
  TCustomImageList* GetImageListAt(Integer Index) override;
};

// An edit button's state image: the list of the edited state (HotIndex the
// hot images...), the normal images when that state has none.
class TEditButtonImageIndexEditorVx : public TCustomImageIndexPropertyEditor {
  VX_CLASS(TEditButtonImageIndexEditorVx, TCustomImageIndexPropertyEditor)
 public:
  using TCustomImageIndexPropertyEditor::TCustomImageIndexPropertyEditor;
  TCustomImageList* GetImageListAt(Integer Index) override;
};

// Value of a date-time edit: a date, a time or both after the edit's Kind,
// in the local formats; the empty text is Null. Text that does not read
// raises the conversion error and leaves the value.
class TVarDateProperty : public TPropertyEditor {
  VX_CLASS(TVarDateProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override { return {paMultiSelect, paRevertable}; }
  String GetValue() override;
  void SetValue(const String& Value) override;
};

// Value of a number edit: a floating-point number in the local format; the
// empty text is Null.
class TVarNumberProperty : public TPropertyEditor {
  VX_CLASS(TVarNumberProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override { return {paMultiSelect, paRevertable}; }
  String GetValue() override;
  void SetValue(const String& Value) override;
};

// StoredProps of a property storage: the stored-properties dialog.
class TPropertyNamesVxProperty : public TPropertyEditor {
  VX_CLASS(TPropertyNamesVxProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override { return {paDialog, paReadOnly}; }
  String GetValue() override;
  void Edit() override;
};

// Key of the registry storage manager: a root key by its identifier
// ("HKEY_CURRENT_USER"), any other key as a number. A number outside
// -2147483648..4294967295 raises EDesignError "Value must be between
// -2147483648 and 4294967295" (negative numbers are the 32-bit pattern).
class TRegistryKeyProperty : public TIntegerProperty {
  VX_CLASS(TRegistryKeyProperty, TIntegerProperty)
 public:
  using TIntegerProperty::TIntegerProperty;
  TPropertyAttributes GetAttributes() override { return {paValueList, paMultiSelect, paSortList}; }
  String GetValue() override;
  void GetValues(const TGetStrProc& Proc) override;
  void SetValue(const String& Value) override;
};

// A reference to a print service: its page setup dialog as the ellipsis.
class TBasePrintControlComponentPropertyVx : public TComponentProperty {
  VX_CLASS(TBasePrintControlComponentPropertyVx, TComponentProperty)
 public:
  using TComponentProperty::TComponentProperty;
  TPropertyAttributes GetAttributes() override;
  void Edit() override;
};

}  // namespace vx
