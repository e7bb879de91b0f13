/*
 * Gives the planner control and its data source their design-time verbs, offers values for
 * field-map items and treats a planner's views as its editable children. A static object registers
 * the editors by class name and hands over steps that bind the children service to the planner
 * class and later remove it. The planner's first verb opens the children editor; the other two
 * change the active view. Stepping and moving both rest on the planner's own view order, read
 * through ViewIndex. The designer is told of a change only after a view was really switched or
 * moved.
 */
#include "design/PlannerDesignEditorsVx.h"

#include "design/DefaultItemsCollectionEditorsVx.h"
#include "design/VexorReg.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/StringList.h"
#include "planner/PlannerDataVx.h"
#include "planner/PlannerTimelinesVx.h"
#include "planner/PlannerViewsVx.h"
#include "planner/PlannersVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TPlannerVxEditor)
VX_IMPLEMENT_CLASS(TPlannerDataSourceEditorVx)
VX_IMPLEMENT_CLASS(TFieldsMapItemDataSetFieldNameProperty)
VX_IMPLEMENT_CLASS(TFieldsMapItemPropertyNameProperty)
VX_IMPLEMENT_CLASS(TPlannersDesignServiceVx)

namespace {

struct TPlannerDesignRegistrar {
  TPlannerDesignRegistrar() {
    RegisterVexorComponentEditor("TPlannerVxEditor", TComponentEditorClass::Of<TPlannerVxEditor>());
    RegisterVexorComponentEditor("TPlannerDataSourceEditorVx", TComponentEditorClass::Of<TPlannerDataSourceEditorVx>());
    RegisterVexorPropertyEditor("TFieldsMapItemDataSetFieldNameProperty",
                                TPropertyEditorClass::Of<TFieldsMapItemDataSetFieldNameProperty>());
    RegisterVexorPropertyEditor("TFieldsMapItemPropertyNameProperty",
                                TPropertyEditorClass::Of<TFieldsMapItemPropertyNameProperty>());
    // The service is not registered here: registering and removing are passed on as separate
    // steps. Both name the same service class, so the last step takes away what the first one
    // added.
    AddVexorUnitSteps("PlannerDesignEditorsVx",
                      {[] {
                         RegisterCompChildrenDesignService(TPlannerControlVx::StaticClass(),
                                                           CompChildrenDesignServiceOf<TPlannersDesignServiceVx>());
                       },
                       nullptr,
                       [] { UnregisterCompChildrenDesignService(CompChildrenDesignServiceOf<TPlannersDesignServiceVx>()); }});
  }
} PlannerDesignRegistrar;

// The view to activate from the active one, Step places on, wrapping around.
TCustomPlannerViewVx* SteppedView(TPlannerControlVx* Planner, Integer Step) {
  const Integer Count = Planner->PlannerViewCount();
  if (Count == 0) return nullptr;
  TCustomPlannerViewVx* Active = Planner->ActivePlannerView();
  // No active view counts as -1, which both directions below treat as being outside the list.
  const Integer Index = Active ? Active->ViewIndex() : -1;
  // With three views, stepping on from 2 gives 0, and from -1 also 0. Stepping back from 0 or -1
  // gives 2. A single view steps to itself, which ExecuteVerb checks for.
  if (Step > 0) return Planner->GetPlannerGrid(Index + 1 >= Count || Index < 0 ? 0 : Index + 1);
  return Planner->GetPlannerGrid(Index <= 0 ? Count - 1 : Index - 1);
}

void MarkModified(TComponent* Component) {
  // The children service has no designer of its own, so it is looked up from the component;
  // without one there is nothing to mark.
  if (IDesigner* D = FindRootDesigner(Component)) D->Modified();
}

}  // namespace

// ---------------------------------------------------------------------------
// The planner control

Integer TPlannerVxEditor::GetVerbCount() {
  auto* Planner = dynamic_cast<TPlannerControlVx*>(Component());
  // Stepping needs a second view to go to, so the verbs with index 1 and 2 are counted only from
  // two views on.
  return Planner && Planner->PlannerViewCount() >= 2 ? 3 : 1;
}

String TPlannerVxEditor::GetVerb(Integer Index) {
  switch (Index) {
    case 0:
      return "PlannerView list editor...";
    case 1:
      return "Next PlannerView";
    case 2:
      return "Prior PlannerView";
    default:
      return String();
  }
}

void TPlannerVxEditor::ExecuteVerb(Integer Index) {
  auto* Planner = dynamic_cast<TPlannerControlVx*>(Component());
  if (!Planner) return;
  if (Index == 0) {
    ShowComponentChildrenEditor(Designer(), Planner);
    return;
  }
  if (Index != 1 && Index != 2) return;
  TCustomPlannerViewVx* View = SteppedView(Planner, Index == 1 ? 1 : -1);
  // Returning when the view is already active keeps the form from being marked modified for
  // nothing.
  if (!View || View == Planner->ActivePlannerView()) return;
  Planner->SetActivePlannerView(View);
  if (Designer()) Designer()->Modified();
}

// ---------------------------------------------------------------------------
// The data source

Integer TPlannerDataSourceEditorVx::GetVerbCount() { return 1; }

String TPlannerDataSourceEditorVx::GetVerb(Integer Index) {
  return Index == 0 ? "Edit ItemSourceParams.FieldsMap collection" : String();
}

void TPlannerDataSourceEditorVx::ExecuteVerb(Integer Index) {
  auto* Source = dynamic_cast<TPlannerDataSourceVx*>(Component());
  // Tested from left to right, because each link of the chain may be null and the next test goes
  // through it.
  if (Index != 0 || !Source || !Source->ItemSourceParams() || !Source->ItemSourceParams()->FieldsMap()) return;
  ShowCollectionEditorClass(Designer(), TCollectionEditorClass::Of<TDefaultItemsCollectionEditorVx>(), Source,
                            Source->ItemSourceParams()->FieldsMap(), "FieldsMap", AllColOptions);
}

// ---------------------------------------------------------------------------
// Field-map items

TPropertyAttributes TFieldsMapItemDataSetFieldNameProperty::GetAttributes() {
  // The property-name editor inherits these attributes, so its fixed names are also offered as a
  // sorted list, whatever their order in the code.
  return TPropertyAttributes{paValueList, paMultiSelect, paSortList};
}

void TFieldsMapItemDataSetFieldNameProperty::GetValues(const TGetStrProc& Proc) {
  // With several items selected, the first one decides which data set supplies the names.
  auto* Item = dynamic_cast<TItemSourceFieldsMapItemVx*>(GetComponent(0));
  TItemSourceFieldsMapVx* Map = Item ? Item->FieldsMap() : nullptr;
  TDataSet* DataSet = Map && Map->SourceParams() ? Map->SourceParams()->DataSet() : nullptr;
  // A gap anywhere between the item and its data set ends in an empty list, not an error.
  if (!DataSet) return;
  TStringList Names;
  DataSet->GetFieldNames(&Names);
  for (Integer I = 0; I < Names.Count(); ++I) Proc(Names.Strings(I));
}

void TFieldsMapItemPropertyNameProperty::GetValues(const TGetStrProc& Proc) {
  for (const char* Name : {"Title", "Body", "StartTime", "EndTime", "AllDay", "ResourceID", "ItemID", "FillColor"})
    Proc(Name);
}

// ---------------------------------------------------------------------------
// The views as children

void TPlannersDesignServiceVx::GetChildClasses(TClassList* ClassList) const {
  for (TClass C : {TPlannerDayViewVx::StaticClass(), TPlannerWeekViewVx::StaticClass(),
                   TPlannerMonthViewVx::StaticClass(), TPlannerVertDayslineViewVx::StaticClass(),
                   TPlannerVertHourslineViewVx::StaticClass(), TPlannerHorzDayslineViewVx::StaticClass(),
                   TPlannerHorzHourslineViewVx::StaticClass(), TPlannerHorzYearViewVx::StaticClass()})
    ClassList->Add(C);
}

TComponent* TPlannersDesignServiceVx::CreateChild(TComponent* MasterComponent, TClass ChildClass) const {
  auto* Planner = dynamic_cast<TPlannerControlVx*>(MasterComponent);
  if (!Planner) return nullptr;
  // The view gets the planner's owner as its owner, so it stands beside the planner in the form
  // and its name must be unique there.
  TCustomPlannerViewVx* View = Planner->CreatePlannerGrid(ChildClass, Planner->Owner());
  const String Base = ChildClass->ClassName().substr(1);
  TComponent* Owner = View->Owner();
  // The first free number wins: with names ending in 1 and 3 taken, the new view gets 2. Without
  // an owner nothing can clash, and 1 is used at once.
  for (Integer N = 1;; ++N) {
    const String Name = Base + IntToStr(N);
    if (!Owner || !Owner->FindComponent(Name)) {
      View->SetName(Name);
      break;
    }
  }
  return View;
}

String TPlannersDesignServiceVx::GetFormCaption(TComponent* MasterComponent) const {
  return MasterComponent->Name() + ".PlannerViews Editor";
}

void TPlannersDesignServiceVx::MoveChildUp(TComponent*, TComponent* ChildComponent) const {
  auto* View = dynamic_cast<TCustomPlannerViewVx*>(ChildComponent);
  // The first view has nowhere to go, and leaving here also avoids a needless modified mark.
  if (!View || View->ViewIndex() <= 0) return;
  View->SetViewIndex(View->ViewIndex() - 1);
  MarkModified(View);
}

void TPlannersDesignServiceVx::MoveChildDown(TComponent* MasterComponent, TComponent* ChildComponent) const {
  auto* Planner = dynamic_cast<TPlannerControlVx*>(MasterComponent);
  auto* View = dynamic_cast<TCustomPlannerViewVx*>(ChildComponent);
  // The last index is the count less one: of three views, the one at 1 moves to 2 and the one at 2
  // stays.
  if (!Planner || !View || View->ViewIndex() < 0 || View->ViewIndex() >= Planner->PlannerViewCount() - 1) return;
  View->SetViewIndex(View->ViewIndex() + 1);
  MarkModified(View);
}

}  // namespace vx
