#pragma once
// Design-time editors of the vertical grid: its verb, the rows collection
// editor with "Add All Fields" and "Restore Defaults", and the property
// editors of the rows collection, a row's field name and its category.

#include "design/CollectionEditorCommandsVx.h"
#include "design/IdeInterfaces.h"

namespace vx {

class TCustomDBVertGridVx;

// "Columns Editor ...": the rows collection editor.
class TDBVertGridVxEditor : public TComponentEditor {
  VX_CLASS(TDBVertGridVxEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  void ExecuteVerb(Integer Index) override;
  String GetVerb(Integer Index) override;
  Integer GetVerbCount() override;
};

// The rows of a vertical grid. "Add All &Fields" makes default rows
// customized, or (asking "Delete existing columns?" when there are rows)
// appends a row per field; "&Restore Defaults" restores every row.
class TDBVertGridVxColumnsEditor : public TCollectionEditor {
  VX_CLASS(TDBVertGridVxColumnsEditor, TCollectionEditor)
 public:
  explicit TDBVertGridVxColumnsEditor(TComponent* AOwner);
  ~TDBVertGridVxColumnsEditor() override;

  void SetCollection(TCollection* ACollection, TComponent* AComponent, const String& APropertyName,
                     TColOptions AOptions) override;
  // While the grid's rows are customized.
  bool CanAdd(Integer Index) override;
  void UpdateListbox() override;

  TCustomDBVertGridVx* Grid() const;
  TAction* AddAllFieldsCmd() const { return FAddAllFields.Action; }
  TAction* RestoreDefaultsCmd() const { return FRestoreDefaults.Action; }
  void AddAllFields();
  void RestoreDefaults();

 private:
  bool CanAddAllFields() const;
  void UpdateActions();

  TCollectionEditorCommandVx FAddAllFields;
  TCollectionEditorCommandVx FRestoreDefaults;
};

// The unit's own editors of the names the data grid's design unit uses
// too; the package's table names them "DBVertGridsDesignEditorVx.<name>".
namespace DBVertGridsDesignEditorVx {

// Rows: opens the rows collection editor; the value is the type's name in
// parentheses.
class TDBGridVxColumnsProperty : public TCollectionProperty {
  VX_CLASS(TDBGridVxColumnsProperty, TCollectionProperty)
 public:
  using TCollectionProperty::TCollectionProperty;
  void Edit() override;
  String GetValue() override;
  TCollectionEditorClass GetEditorClass() override;
};

// FieldName of a field row: the field names of its grid's data set.
class TDBGridVxFieldProperty : public TStringProperty {
  VX_CLASS(TDBGridVxFieldProperty, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& Proc) override;
};

}  // namespace DBVertGridsDesignEditorVx

// CategoryName of a field row: the names of its grid's category properties.
class TDBVertGridVxRowCategoryProperty : public TStringProperty {
  VX_CLASS(TDBVertGridVxRowCategoryProperty, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& Proc) override;
};

}  // namespace vx
