#pragma once
// The design editors of the data-set text exporter and importer: the
// component editor whose verb opens the FieldsMap collection in the
// collection editor with "Add All Fields", and the property editor that
// offers the data set's field names for a field-map item.

#include "design/IdeInterfaces.h"

namespace vx {

// Verb 0 "Edit FieldsMap collection"; nothing for a component without a
// FieldsMap collection.
class TDataSetTextImpExpEditorVx : public TComponentEditor {
  VX_CLASS(TDataSetTextImpExpEditorVx, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  Integer GetVerbCount() override { return 1; }
  String GetVerb(Integer Index) override;
  void ExecuteVerb(Integer Index) override;
};

// DataSetFieldName and FileFieldName of a TFieldsMapItemVx: the field
// names of the data set of the exporter or importer the item's collection
// belongs to.
class TDataSetTextImpExpListFieldProperty : public TDBStringProperty {
  VX_CLASS(TDataSetTextImpExpListFieldProperty, TDBStringProperty)
 public:
  using TDBStringProperty::TDBStringProperty;
  // The data set whose fields are offered; nullptr when the item belongs
  // to no exporter or importer.
  virtual TDataSet* GetDataSet();
  void GetValueList(TStrings* List) override;
};

}  // namespace vx
