#pragma once
// The design editors of the data grid: the grid's component editor with its
// columns editor and the two sub-menus that create or assign the grid's data
// source, the columns and footer-items collection editors, the value-list
// editors of field, column and lookup names, and the lookup combo box's
// component editor.

#include <memory>

#include "design/DefaultItemsCollectionEditorsVx.h"
#include "design/IdeInterfaces.h"

namespace vx {

class TCustomDBAxisGridVx;
class TCustomDBGridVx;
class TDataSet;
class TDataSource;
class TGridAxisBarsVx;
class TMenuItem;
class TStringList;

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

}  // namespace vx
