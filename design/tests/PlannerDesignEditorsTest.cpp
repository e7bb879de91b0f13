// The planner's design editors on the designer host: the control's verbs
// and switching the active view, the children design service that names,
// makes and moves the views, the data source's field map editor and the
// value lists of field-map items.

#include <gtest/gtest.h>

#include "DesignEditorsTestSupport.h"
#include "DesignTestSupport.h"
#include "design/ComponentChildrenDesignEditorsVx.h"
#include "design/DefaultItemsCollectionEditorsVx.h"
#include "design/PlannerDesignEditorsVx.h"
#include "memtable/MemTableVx.h"
#include "planner/PlannerDataVx.h"
#include "planner/PlannerTimelinesVx.h"
#include "planner/PlannerViewsVx.h"
#include "planner/PlannersVx.h"
#include "platform/db/Fields.h"

namespace vx {
namespace {

using namespace design_editors_test;

// A planner of the application's own.
class TDerivedPlannerVx : public TPlannerControlVx {
  // Gives the class its own class object, different from its parent's, which the test of the
  // service's lookup needs.
  VX_CLASS(TDerivedPlannerVx, TPlannerControlVx)
 public:
  using TPlannerControlVx::TPlannerControlVx;
};
VX_IMPLEMENT_CLASS(TDerivedPlannerVx)

class PlannerDesign : public PlannerDesignHostTest {
 protected:
  // Supplies the fixture's module. The helper's name is written in full because this member hides
  // it, and an unqualified call would find only the member. The caller owns the editor returned.
  std::unique_ptr<TPropertyEditor> EditorOf(TPersistent* Object, const String& Name) {
    return design_editors_test::EditorOf(Module, Object, Name);
  }
};

TEST_F(PlannerDesign, OneViewOffersOnlyTheListEditorAndNextAndPriorWrapAround) {
  TCustomPlannerViewVx* Day = AddView(TPlannerDayViewVx::StaticClass());
  EXPECT_EQ(Verbs(Module, Planner), std::vector<String>{"PlannerView list editor..."});
  TCustomPlannerViewVx* Week = AddView(TPlannerWeekViewVx::StaticClass());
  TCustomPlannerViewVx* Month = AddView(TPlannerMonthViewVx::StaticClass());
  EXPECT_EQ(Verbs(Module, Planner),
            (std::vector<String>{"PlannerView list editor...", "Next PlannerView", "Prior PlannerView"}));
  // The first view added became the active one and stayed so while the others were added.
  ASSERT_EQ(Planner->ActivePlannerView(), Day);
  const struct {
    const char* Verb;
    TCustomPlannerViewVx* From;
    TCustomPlannerViewVx* To;
  } Cases[] = {
      {"Next PlannerView", Day, Week},    {"Next PlannerView", Month, Day},   {"Prior PlannerView", Day, Month},
      {"Prior PlannerView", Week, Day},   {"Prior PlannerView", Month, Week},
  };
  for (const auto& C : Cases) {
    Planner->SetActivePlannerView(C.From);
    // Read after the starting view has been set, so the count covers the click alone, which must
    // mark the module modified exactly once.
    const Integer Changes = Module->ModifiedCount();
    ClickVerb(Module, Planner, C.Verb);
    // The views stand as Day 0, Week 1, Month 2. Next from Month wraps round to index 0, Day, and
    // Prior from Day wraps round to index 2, Month.
    EXPECT_EQ(Planner->ActivePlannerView(), C.To) << C.Verb << " from " << C.From->Name();
    EXPECT_EQ(Module->ModifiedCount(), Changes + 1);
  }
  // The order of the views, not the order they were made in, decides.
  Month->SetViewIndex(0);
  Planner->SetActivePlannerView(Month);
  ClickVerb(Module, Planner, "Next PlannerView");
  EXPECT_EQ(Planner->ActivePlannerView(), Day);
}

TEST_F(PlannerDesign, TheServiceNamesViewsByTheFirstFreeNumberAndMovesOnlyViewsThatCanMove) {
  // Fatal, because the service is dereferenced throughout the test.
  ASSERT_NE(Service(), nullptr);
  TClassList Classes;
  Service()->GetChildClasses(&Classes);
  std::vector<String> Names;
  for (Integer I = 0; I < Classes.Count(); ++I) Names.push_back(Classes.Items(I)->ClassName());
  EXPECT_EQ(Names, (std::vector<String>{"TPlannerDayViewVx", "TPlannerWeekViewVx", "TPlannerMonthViewVx",
                                        "TPlannerVertDayslineViewVx", "TPlannerVertHourslineViewVx",
                                        "TPlannerHorzDayslineViewVx", "TPlannerHorzHourslineViewVx",
                                        "TPlannerHorzYearViewVx"}));
  EXPECT_EQ(Service()->GetFormCaption(Planner), Planner->Name() + ".PlannerViews Editor");

  TCustomPlannerViewVx* Day1 = AddView(TPlannerDayViewVx::StaticClass());
  TCustomPlannerViewVx* Day2 = AddView(TPlannerDayViewVx::StaticClass());
  TCustomPlannerViewVx* Year = AddView(TPlannerHorzYearViewVx::StaticClass());
  // A name is the class name without its leading T plus a number, and each class counts for
  // itself: the year view gets 1 although two day views exist.
  EXPECT_EQ(Day1->Name(), "PlannerDayViewVx1");
  EXPECT_EQ(Day2->Name(), "PlannerDayViewVx2");
  EXPECT_EQ(Year->Name(), "PlannerHorzYearViewVx1");
  // The form owns the view while the planner shows it, so owner and planner control are different
  // objects.
  EXPECT_EQ(Day1->Owner(), Module->Root());
  EXPECT_EQ(Day1->PlannerControl(), Planner);
  // Frees number 1 while PlannerDayViewVx2 remains. The next day view takes the gap and doesn't go
  // on to 3.
  Delete(Day1);
  TCustomPlannerViewVx* Again = AddView(TPlannerDayViewVx::StaticClass());
  EXPECT_EQ(Again->Name(), "PlannerDayViewVx1");
  // A class that is no view is refused by the control and makes nothing.
  const Integer Views = Planner->PlannerViewCount();
  EXPECT_ANY_THROW(Service()->CreateChild(Planner, TMemTableVx::StaticClass()));
  EXPECT_EQ(Planner->PlannerViewCount(), Views);

  // Views: Day2, Year, Again.
  const struct {
    bool Up;
    TCustomPlannerViewVx* View;
    Integer Index;
    bool Modified;
  } Moves[] = {
      {true, Day2, 0, false}, {false, Again, 2, false}, {false, Day2, 1, true},
      {true, Day2, 0, true},  {true, Again, 1, true},
  };
  // The moves build on one another, so their order matters. The first two hit the ends and change
  // nothing. Then Day2 goes down to 1 and back up to 0, and Again goes from 2 to 1, which leaves
  // Day2, Again, Year.
  for (const auto& M : Moves) {
    const Integer Changes = Module->ModifiedCount();
    if (M.Up)
      Service()->MoveChildUp(Planner, M.View);
    else
      Service()->MoveChildDown(Planner, M.View);
    EXPECT_EQ(M.View->ViewIndex(), M.Index) << M.View->Name();
    // A move that can't be made must not mark the module modified, or the form would count as
    // changed for nothing.
    EXPECT_EQ(Module->ModifiedCount(), Changes + (M.Modified ? 1 : 0)) << M.View->Name();
  }
}

TEST_F(PlannerDesign, TheServiceBelongsToThePlannerClassOnlyAndLeavesWithThePackage) {
  EXPECT_NE(GetDesignServiceByClass(TPlannerControlVx::StaticClass()), nullptr);
  // The lookup takes the exact class: a descendant doesn't inherit the planner's service.
  EXPECT_EQ(GetDesignServiceByClass(TDerivedPlannerVx::StaticClass()), nullptr);
  EXPECT_EQ(GetDesignServiceByClass(TCustomPanel::StaticClass()), nullptr);
  Host->UnloadPackage(DesignPackageName);
  EXPECT_EQ(GetDesignServiceByClass(TPlannerControlVx::StaticClass()), nullptr);
  Host->LoadPackage(DesignPackageName);
  // Loading again registers the very object that the accessor returns, so the service works after
  // an unload too.
  EXPECT_EQ(GetDesignServiceByClass(TPlannerControlVx::StaticClass()),
            CompChildrenDesignServiceOf<TPlannersDesignServiceVx>());
}

TEST_F(PlannerDesign, TheFieldMapOpensInTheDefaultItemsEditorAndItsItemsOfferFieldsAndProperties) {
  auto* Source = static_cast<TPlannerDataSourceVx*>(
      Module->CreateComponent(TPlannerDataSourceVx::StaticClass(), nullptr, 0, 0, 0, 0));
  EXPECT_EQ(Verbs(Module, Source), std::vector<String>{"Edit ItemSourceParams.FieldsMap collection"});
  ClickVerb(Module, Source, "Edit ItemSourceParams.FieldsMap collection");
  auto Editors = OpenWindows<TDefaultItemsCollectionEditorVx>();
  // Fatal, because the first window is used right below.
  ASSERT_EQ(Editors.size(), 1u);
  EXPECT_EQ(Editors[0]->Collection(), Source->ItemSourceParams()->FieldsMap());
  EXPECT_EQ(Editors[0]->Component(), Source);
  EXPECT_EQ(Editors[0]->CollectionPropertyName(), "FieldsMap");

  TItemSourceFieldsMapItemVx* Item = Source->ItemSourceParams()->FieldsMap()->Add();
  auto PropertyName = EditorOf(Item, "PropertyName");
  ASSERT_NE(PropertyName, nullptr);
  EXPECT_EQ(PropertyName->ClassName(), "TFieldsMapItemPropertyNameProperty");
  // The names are compared in order, so the list must change with the item's properties.
  EXPECT_EQ(Values(PropertyName.get()), (std::vector<String>{"Title", "Body", "StartTime", "EndTime", "AllDay",
                                                             "ResourceID", "ItemID", "FillColor"}));
  auto FieldName = EditorOf(Item, "DataSetFieldName");
  ASSERT_NE(FieldName, nullptr);
  EXPECT_EQ(FieldName->ClassName(), "TFieldsMapItemDataSetFieldNameProperty");
  EXPECT_TRUE(FieldName->GetAttributes().Contains(paValueList));
  EXPECT_TRUE(FieldName->GetAttributes().Contains(paSortList));
  EXPECT_TRUE(Values(FieldName.get()).empty()) << "no data set, no names";
  auto* Table = static_cast<TMemTableVx*>(Module->CreateComponent(TMemTableVx::StaticClass(), nullptr, 0, 0, 0, 0));
  for (const char* Name : {"Subject", "Starts"}) {
    // The form's root owns the field, so the test doesn't delete it. The field gets its name
    // before it joins the table.
    auto* F = new TStringField(Module->Root());
    F->SetFieldName(Name);
    F->SetDataSet(Table);
  }
  Source->ItemSourceParams()->SetDataSet(Table);
  // The same editor was empty a moment ago, so it reads the names at each request and keeps none.
  // They come in field order, Subject before Starts, although the editor carries paSortList.
  EXPECT_EQ(Values(FieldName.get()), (std::vector<String>{"Subject", "Starts"}));
  // The value set through the editor must arrive in the item itself.
  FieldName->SetValue("Starts");
  EXPECT_EQ(Item->DataSetFieldName(), "Starts");
}

}  // namespace
}  // namespace vx
