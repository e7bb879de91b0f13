#pragma once
// The design editors of the grids: the data grid's component editor with
// its columns editor and the two sub-menus that create or assign the grid's
// data source, the columns and footer-items collection editors, the
// value-list editors of field, column and lookup names, the lookup combo
// box's component editor; and the design controller the runtime grids call
// at design time, with the design panel of a designed grid's data chain.

#include <map>
#include <memory>
#include <vector>

#include "design/DefaultItemsCollectionEditorsVx.h"
#include "design/IdeInterfaces.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TAxisBarVx;
class TCustomDBAxisGridVx;
class TCustomDBGridVx;
class TDataSet;
class TDataSource;
class TGridAxisBarsVx;

// ---------------------------------------------------------------------------
// Grid editors

// Verbs "Columns Editor ...", "Create DataSource as" and "Assign DataSource
// by"; the last two are sub-menus that PrepareItem fills: the data-source
// classes a user may create (GetComponentNamesVx), and the data sources of
// the designer with the grid's own marked " (assigned)".
class TDBGridVxEditor : public TComponentEditor {
  VX_CLASS(TDBGridVxEditor, TComponentEditor)
 public:
  TDBGridVxEditor(TComponent* AComponent, IDesigner* ADesigner);
  ~TDBGridVxEditor() override;

  Integer GetVerbCount() override { return 3; }
  String GetVerb(Integer Index) override;
  void ExecuteVerb(Integer Index) override;
  void PrepareItem(Integer Index, TMenuItem* AItem) override;

  // The property the sub-menus set.
  const String& DDRPropName() const { return FDDRPropName; }

 private:
  TCustomDBGridVx* Grid() const;
  void FillCreateItems(TMenuItem* AItem);
  void FillAssignItems(TMenuItem* AItem);
  TStringList* DataSetList();
  TMenuItem* AddSubItem(const String& Caption, NativeInt Tag);

  // Held only while PrepareItem runs.
  TMenuItem* FMenuItem = nullptr;
  String FDDRPropName = "DataSource";
  std::unique_ptr<TStringList> FDataSetList;
};

// The collection editor of a grid's columns (the data grid's, a lookup
// drop-down's): Move Up and Move Down are not offered; "Add All &Fields"
// appends a column per field (customizing columns that still follow the
// fields), "&Restore Defaults" restores every column. Items are added only
// while the columns are customized.
class TDBGridVxColumnsEditor : public TDefaultItemsCollectionEditorVx {
  VX_CLASS(TDBGridVxColumnsEditor, TDefaultItemsCollectionEditorVx)
 public:
  explicit TDBGridVxColumnsEditor(TComponent* AOwner);
  bool CanAdd(Integer Index) override;

 protected:
  bool CanAddDefaultItems() override;
  void AddAllFields() override;
  void RestoreDefaults() override;

 private:
  TGridAxisBarsVx* Bars() const;
  TCustomDBAxisGridVx* Grid() const;
  // The layout-locked part of AddAllFields; false when the user cancelled.
  bool AppendFieldColumns(TGridAxisBarsVx* Columns);
};

// The collection editor of a group footer's column items: items are added
// only while the footer's grid has customized columns.
class TDBGridVxGroupFooterItemsEditor : public TCollectionEditor {
  VX_CLASS(TDBGridVxGroupFooterItemsEditor, TCollectionEditor)
 public:
  using TCollectionEditor::TCollectionEditor;
  bool CanAdd(Integer Index) override;
};

// Columns of a grid or a drop-down box: the columns editor as the ellipsis.
class TDBGridVxColumnsProperty : public TPropertyEditor {
  VX_CLASS(TDBGridVxColumnsProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override { return {paDialog, paReadOnly}; }
  // "(" the property type's name ")".
  String GetValue() override;
  void Edit() override;
};

// ColumnItems of a group footer: its collection editor, without adding,
// deleting or moving.
class TDBGridVxGroupFooterItemsProperty : public TPropertyEditor {
  VX_CLASS(TDBGridVxGroupFooterItemsProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override { return {paDialog, paReadOnly}; }
  String GetValue() override;
  void Edit() override;
};

// FieldName of a column (or of a column's footer): the field names of the
// grid's data set.
class TDBGridVxFieldProperty : public TValueListProperty {
  VX_CLASS(TDBGridVxFieldProperty, TValueListProperty)
 public:
  using TValueListProperty::TValueListProperty;
  TPropertyAttributes GetAttributes() override { return {paValueList, paMultiSelect, paSortList}; }
  void GetValueList(TStrings* List) override;

 protected:
  // The data set whose fields are offered, nullptr when there is none.
  TDataSet* GridDataSet();
};

// FieldName of a footer: the field names, then the names of the data set's
// aggregate fields.
class TDBGridVxFieldAggProperty : public TDBGridVxFieldProperty {
  VX_CLASS(TDBGridVxFieldAggProperty, TDBGridVxFieldProperty)
 public:
  using TDBGridVxFieldProperty::TDBGridVxFieldProperty;
  void GetValueList(TStrings* List) override;
};

// ColumnName of a grouping level: the names of the grid's columns.
class TDBGridVxGroupLelelColumnProperty : public TValueListProperty {
  VX_CLASS(TDBGridVxGroupLelelColumnProperty, TValueListProperty)
 public:
  using TValueListProperty::TValueListProperty;
  TPropertyAttributes GetAttributes() override { return {paValueList, paMultiSelect}; }
  void GetValueList(TStrings* List) override;
};

// KeyField and ListField of a column filter or a lookup combo box: the
// field names of GetDataSet, else of the data set of the data source the
// object's property GetDataSourcePropName holds.
class TListFieldProperty : public TValueListProperty {
  VX_CLASS(TListFieldProperty, TValueListProperty)
 public:
  using TValueListProperty::TValueListProperty;
  TPropertyAttributes GetAttributes() override { return {paValueList, paMultiSelect, paSortList}; }
  void GetValueList(TStrings* List) override;
  virtual TDataSet* GetDataSet() { return nullptr; }
  virtual String GetDataSourcePropName() { return "ListSource"; }
};

// DataField of a column filter: the field names of its grid's data set.
class TFilterDataFieldProperty : public TValueListProperty {
  VX_CLASS(TFilterDataFieldProperty, TValueListProperty)
 public:
  using TValueListProperty::TValueListProperty;
  TPropertyAttributes GetAttributes() override { return {paValueList, paMultiSelect, paSortList}; }
  void GetValueList(TStrings* List) override;
};

// KeyFieldNames of a bar's lookup data: the grid's field names, and the
// lookup link dialog as the ellipsis (it writes KeyFieldNames,
// LookupKeyFieldNames, LookupDisplayFieldName and LookupDataSet back, in
// that order).
class TLookupParamsKeyListFieldProperty : public TListFieldProperty {
  VX_CLASS(TLookupParamsKeyListFieldProperty, TListFieldProperty)
 public:
  using TListFieldProperty::TListFieldProperty;
  TPropertyAttributes GetAttributes() override { return {paValueList, paDialog, paMultiSelect, paSortList}; }
  // The grid's data set.
  TDataSet* GetDataSet() override;
  void Edit() override;

 protected:
  TCustomDBAxisGridVx* LookupGrid();
};

// LookupKeyFieldNames and LookupDisplayFieldName: the lookup data set's
// field names.
class TLookupParamsLookupFieldProperty : public TLookupParamsKeyListFieldProperty {
  VX_CLASS(TLookupParamsLookupFieldProperty, TLookupParamsKeyListFieldProperty)
 public:
  using TLookupParamsKeyListFieldProperty::TLookupParamsKeyListFieldProperty;
  TDataSet* GetDataSet() override;
};

// Verbs "DropDownBox.Columns Editor ..." and "Edit buttons" of the lookup
// combo box.
class TDBLookupComboboxVxEditor : public TComponentEditor {
  VX_CLASS(TDBLookupComboboxVxEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  Integer GetVerbCount() override { return 2; }
  String GetVerb(Integer Index) override;
  void ExecuteVerb(Integer Index) override;
};

// ---------------------------------------------------------------------------
// Grid design controller and design panel

// The remembered design position of a component of the form, streamed with
// the grid as its "DesignInfoCollection".
class TSaveComponentDesignInfoItemVx : public TCollectionItem {
  VX_CLASS(TSaveComponentDesignInfoItemVx, TCollectionItem)
 public:
  explicit TSaveComponentDesignInfoItemVx(TCollection* ACollection) : TCollectionItem(ACollection) {}
  Integer Left() const { return FLeft; }
  void SetLeft(Integer Value) { FLeft = Value; }
  Integer Top() const { return FTop; }
  void SetTop(Integer Value) { FTop = Value; }
  const String& ComponentName() const { return FComponentName; }
  void SetComponentName(const String& Value) { FComponentName = Value; }
  // Not stored: the component is shown in the grid's design panel.
  bool InGrid() const { return FInGrid; }
  void SetInGrid(bool Value) { FInGrid = Value; }

 private:
  Integer FLeft = 0;
  Integer FTop = 0;
  String FComponentName;
  bool FInGrid = false;
};

// What the design panel selects for a missing data source or data set.
class TNotAssignedPropertyVx : public TPersistent {
  VX_CLASS(TNotAssignedPropertyVx, TPersistent)
};

// The panel in a designed grid's bottom right corner: one 32-pixel slot per
// link of the grid's data chain on the grid's form (data source, data set,
// data driver, the driver's provider data set).
class TGridDesignPanelVx : public TCustomPanel {
  VX_CLASS(TGridDesignPanelVx, TCustomPanel)
 public:
  static constexpr Integer SlotWidth = 32;
  static constexpr Integer SlotCount = 4;
  static constexpr Integer IconSize = 28;
  static constexpr Byte IconAlpha = 102;

  static TGridDesignPanelVx* CreateForGrid(TCustomDBAxisGridVx* AGrid);
  ~TGridDesignPanelVx() override;

  TCustomDBAxisGridVx* Grid() const { return FGrid; }
  // Created on first use, owned by the panel.
  TPopupMenu* DropdownMenu();
  IDesigner* GetDesigner() const;
  void UpdateState();
  // Lists the named component in ComponentList (see the candidate rule).
  void CheckComponent(const String& Name);
  TStringList* ComponentList() const { return FComponentList.get(); }
  TNotAssignedPropertyVx* NotAssignedProperty() const { return FNotAssignedProperty.get(); }
  void MenuClick(TObject* Sender);
  // The component a slot shows, nullptr when the slot shows none (slot 0
  // without a data source shows the "none" picture and answers nullptr).
  TComponent* SlotComponent(Integer Slot) const;
  bool SlotShown(Integer Slot) const;
  // The slot whose click area holds (X, Y), -1 for none.
  static Integer SlotAt(Integer X, Integer Y, Integer ClientHeight);

 protected:
  explicit TGridDesignPanelVx(TCustomDBAxisGridVx* AGrid);
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void CMDesignHitTest(TMessage& Message) override;

 private:
  TPersistent* SlotObject(Integer Slot) const;
  TPersistent* SelectedObject() const;
  void DrawSelectionFrame(Integer X);
  void RestoreDesignPositions();
  void FillDataSourceMenu();
  void FillVerbMenu(TComponent* Component);

  TCustomDBAxisGridVx* FGrid;
  TPopupMenu* FDropdownMenu = nullptr;
  // The designer's context menu last shown: its chosen command runs after
  // the menu closed.
  std::unique_ptr<TPopupMenu> FContextMenu;
  std::unique_ptr<TStringList> FComponentList;
  std::unique_ptr<TNotAssignedPropertyVx> FNotAssignedProperty;
  bool FUpdating = false;
};

// Runs a verb of the IDE's component editor of a panel's component.
class TPanelMenuItem : public TMenuItem {
  VX_CLASS(TPanelMenuItem, TMenuItem)
 public:
  using TMenuItem::TMenuItem;
  std::shared_ptr<TComponentEditor> ComponentEditor;
  Integer VerbNo = 0;
};

// Sets a component property to a component (or to a new one of a class).
class TAssignComponentPropertyMenuItem : public TMenuItem {
  VX_CLASS(TAssignComponentPropertyMenuItem, TMenuItem)
 public:
  using TMenuItem::TMenuItem;
  void Click() override;
  TPersistent* Component = nullptr;
  TGridDesignPanelVx* DesignPanel = nullptr;
  IDesigner* LDesigner = nullptr;
  TComponent* Owner = nullptr;
  String PropName;
  TComponent* PropValue = nullptr;
  TClass PropValueClass = nullptr;
};

// Opens the favourite list dialog of a class.
class TFavoriteComponentListMenuItem : public TMenuItem {
  VX_CLASS(TFavoriteComponentListMenuItem, TMenuItem)
 public:
  using TMenuItem::TMenuItem;
  void Click() override;
  TClass FClass = nullptr;
};

// The one design controller of the package, in the runtime's global while
// the package is loaded.
class TDBGridVxDesignControler : public TDesignControlerVx, public IDesignNotification {
  VX_CLASS(TDBGridVxDesignControler, TDesignControlerVx)
 public:
  TDBGridVxDesignControler();
  ~TDBGridVxDesignControler() override;

  bool IsDesignHitTest(TPersistent* Control, Integer X, Integer Y, TShiftState AShift) override;
  bool ControlIsObjInspSelected(TPersistent* Control) override;
  TPersistent* GetObjInspSelectedControl(TPersistent* BaseControl) override;
  TCollectionItemClass GetDesignInfoItemClass() override;
  TBitmap* GetSelectComponentCornerImage() override;
  // Raises "TDBGridVxDesignControler.DesignMouseDown - Control is NOT
  // TCustomDBAxisGridVx" for a claimed press on another control.
  void DesignMouseDown(TPersistent* Control, Integer X, Integer Y, TShiftState AShift) override;
  void DrawDesignSelectedBorder(TCanvas* Canvas, const TRect& ARect) override;
  void RegisterChangeSelectedNotification(TPersistent* Control) override;
  void UnregisterChangeSelectedNotification(TPersistent* Control) override;
  // Updates the design panels; a designed grid whose window was already
  // shown (a change, not its loading or window creation) also marks its
  // form's designer modified.
  void KeyProperyModified(TControl* Control) override;
  void SelectComponent(TComponent* Component, TPersistent* Instance) override;

  bool IsObjectBelongToGrid(TPersistent* Grid, TPersistent* Object);
  void AdjustLookupParamsMenuClick(TObject* Sender);
  void ShowEditButtonsCollectionWindow(TObject* Sender);
  void ShowCellButtonsCollectionWindow(TObject* Sender);

  void ItemDeleted(IDesigner*, TPersistent*) override {}
  void ItemInserted(IDesigner*, TPersistent*) override {}
  void ItemsModified(IDesigner* ADesigner) override;
  void SelectionChanged(IDesigner* ADesigner, const IDesignerSelections* ASelection) override;
  void DesignerOpened(IDesigner*, bool) override {}
  void DesignerClosed(IDesigner*, bool) override {}

  const std::vector<TPersistent*>& GridList() const { return FGridList; }

 private:
  void UpdatePanels();
  void BuildBarMenu(TCustomDBAxisGridVx* Grid, TAxisBarVx* Bar);

  std::vector<TPersistent*> FGridList;
  std::vector<TPersistent*> FWindowed;
  std::unique_ptr<TBitmap> FCornerImage;
  std::vector<TPersistent*> FOldSelection;
};

// The package's controller while it is loaded, else nullptr.
TDBGridVxDesignControler* GridDesignControler();
// The 28 x 28 picture of a component class (nullptr: the "none" picture),
// cached by class name in capitals while the package is loaded.
TBitmap* GridDesignPicture(TClass ComponentClass);
// Its corner marks: four 8 x 8 stretched corner images, else 4 x 4 black squares.
void DrawDesignSelectionCorners(TCanvas* Canvas, const TRect& ARect, TBitmap* Corner);

}  // namespace vx
