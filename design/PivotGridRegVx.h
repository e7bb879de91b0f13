#pragma once
// Design-time editors of the pivot data source: its verb and the pivot
// fields collection editor with "Add All Fields".

#include "design/CollectionEditorCommandsVx.h"
#include "design/IdeInterfaces.h"

namespace vx {

class TMenuItem;

// "PivotFields Editor ...".
class TPivotDataSourceVxEditor : public TComponentEditor {
  VX_CLASS(TPivotDataSourceVxEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  void ExecuteVerb(Integer Index) override;
  String GetVerb(Integer Index) override;
  Integer GetVerbCount() override;
};

// The pivot fields of a pivot data source. "Add All &Fields" rebuilds the
// fields from the data set: with fields already there it asks "Delete
// existing columns?" (Yes rebuilds, No appends, Cancel changes nothing);
// with none it rebuilds at once.
class TPivotGridPivotFieldsEditor : public TCollectionEditor {
  VX_CLASS(TPivotGridPivotFieldsEditor, TCollectionEditor)
 public:
  explicit TPivotGridPivotFieldsEditor(TComponent* AOwner);
  ~TPivotGridPivotFieldsEditor() override;

  void SetCollection(TCollection* ACollection, TComponent* AComponent, const String& APropertyName,
                     TColOptions AOptions) override;
  bool CanAdd(Integer Index) override;
  void UpdateListbox() override;

  TAction* AddAllFieldsCmd() const { return FAddAllFields.Action; }
  TMenuItem* RestoreDefaultsItem() const { return FRestoreDefaults; }
  void AddAllFields();

 private:
  bool CanAddAllFields();
  void UpdateActions();

  TCollectionEditorCommandVx FAddAllFields;
  TMenuItem* FRestoreDefaults = nullptr;
};

}  // namespace vx
