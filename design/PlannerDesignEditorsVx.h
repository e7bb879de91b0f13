#pragma once
// Design-time editors of the planner: the control's views (the children
// editor, switching the active view), the data source's field map and the
// property editors of field-map items, and the children design service
// that lists, makes and reorders the control's views.

#include "design/ComponentChildrenDesignEditorsVx.h"
#include "design/IdeInterfaces.h"

namespace vx {

// "PlannerView list editor...", and with two views or more also
// "Next PlannerView" and "Prior PlannerView" (both wrap around).
class TPlannerVxEditor : public TComponentEditor {
  VX_CLASS(TPlannerVxEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  void ExecuteVerb(Integer Index) override;
  String GetVerb(Integer Index) override;
  Integer GetVerbCount() override;
};

// "Edit ItemSourceParams.FieldsMap collection": the default-items
// collection editor on the item source's field map.
class TPlannerDataSourceEditorVx : public TComponentEditor {
  VX_CLASS(TPlannerDataSourceEditorVx, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  void ExecuteVerb(Integer Index) override;
  String GetVerb(Integer Index) override;
  Integer GetVerbCount() override;
};

// DataSetFieldName of a field-map item: the field names of the item
// source's data set.
class TFieldsMapItemDataSetFieldNameProperty : public TStringProperty {
  VX_CLASS(TFieldsMapItemDataSetFieldNameProperty, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& Proc) override;
};

// PropertyName of a field-map item: the planner item's mapped properties.
class TFieldsMapItemPropertyNameProperty : public TFieldsMapItemDataSetFieldNameProperty {
  VX_CLASS(TFieldsMapItemPropertyNameProperty, TFieldsMapItemDataSetFieldNameProperty)
 public:
  using TFieldsMapItemDataSetFieldNameProperty::TFieldsMapItemDataSetFieldNameProperty;
  void GetValues(const TGetStrProc& Proc) override;
};

// The children of a planner control are its views.
class TPlannersDesignServiceVx : public TCompChildrenDesignServiceVx {
  VX_CLASS(TPlannersDesignServiceVx, TCompChildrenDesignServiceVx)
 public:
  TPlannersDesignServiceVx() = default;
  // The eight view classes.
  void GetChildClasses(TClassList* ClassList) const override;
  // A view made by the control, named after its class without the first
  // letter and the first free number (PlannerDayViewVx1).
  TComponent* CreateChild(TComponent* MasterComponent, TClass ChildClass) const override;
  // "<name>.PlannerViews Editor".
  String GetFormCaption(TComponent* MasterComponent) const override;
  // One place in the views; the designer is marked modified only when the
  // view moved.
  void MoveChildUp(TComponent* MasterComponent, TComponent* ChildComponent) const override;
  void MoveChildDown(TComponent* MasterComponent, TComponent* ChildComponent) const override;
};

}  // namespace vx
