// The design registries: which editor serves a property or a component,
// the palette with its bitmaps, categories, hidden properties, selection
// editors' units, and the properties a selection shows.

#include <gtest/gtest.h>

#include "DesignTestSupport.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Graphics.h"

namespace vx {

// Property editors told apart by class only.
#define VX_TEST_EDITOR(Name)                      \
  class Name : public TStringProperty {           \
    VX_CLASS(Name, TStringProperty)               \
   public:                                        \
    using TStringProperty::TStringProperty;       \
  };
VX_TEST_EDITOR(TTypeEditorA)
VX_TEST_EDITOR(TTypeEditorB)
VX_TEST_EDITOR(TBaseCaptionEditor)
VX_TEST_EDITOR(TDerivedAnyEditor)
VX_TEST_EDITOR(TComponentCaptionEditor)
#undef VX_TEST_EDITOR
VX_IMPLEMENT_CLASS(TTypeEditorA)
VX_IMPLEMENT_CLASS(TTypeEditorB)
VX_IMPLEMENT_CLASS(TBaseCaptionEditor)
VX_IMPLEMENT_CLASS(TDerivedAnyEditor)
VX_IMPLEMENT_CLASS(TComponentCaptionEditor)

class TPersistentTypeEditor : public TClassProperty {
  VX_CLASS(TPersistentTypeEditor, TClassProperty)
 public:
  using TClassProperty::TClassProperty;
};
// Like the class above it derives from TClassProperty, because both are registered for object
// types, TFont* and TPersistent*.
class TFontTypeEditor : public TClassProperty {
  VX_CLASS(TFontTypeEditor, TClassProperty)
 public:
  using TClassProperty::TClassProperty;
};
VX_IMPLEMENT_CLASS(TPersistentTypeEditor)
VX_IMPLEMENT_CLASS(TFontTypeEditor)

class TBaseCompEditor : public TComponentEditor {
  VX_CLASS(TBaseCompEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
};
class TLaterBaseCompEditor : public TComponentEditor {
  VX_CLASS(TLaterBaseCompEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
};
VX_IMPLEMENT_CLASS(TBaseCompEditor)
VX_IMPLEMENT_CLASS(TLaterBaseCompEditor)

// Selection editors that name units; the second passes on the base's first.
class TUnitsEditorA : public TSelectionEditor {
  VX_CLASS(TUnitsEditorA, TSelectionEditor)
 public:
  using TSelectionEditor::TSelectionEditor;
  void RequiresUnits(const TGetStrProc& Proc) override {
    Proc("ProbeUnitA");
    Proc("Shared");
  }
};
class TUnitsEditorB : public TSelectionEditor {
  VX_CLASS(TUnitsEditorB, TSelectionEditor)
 public:
  using TSelectionEditor::TSelectionEditor;
  void RequiresUnits(const TGetStrProc& Proc) override {
    TSelectionEditor::RequiresUnits(Proc);
    // Differs from the Shared of TUnitsEditorA only in case, so the two have to count as one unit
    // in the form's list.
    Proc("shared");
    Proc("ProbeUnitB");
  }
};
VX_IMPLEMENT_CLASS(TUnitsEditorA)
VX_IMPLEMENT_CLASS(TUnitsEditorB)

namespace {

PTypeInfo StringType() { return TypeInfo<String>(); }

// Asks the registrations by class and name, always with the string type. No property information
// is read, so Prop is plain text here and may be spelled in another case.
String EditorFor(TDesignerHost& Host, TClass C, const String& Prop) {
  return Host.Registries().FindPropertyEditorClass(StringType(), C, Prop).ClassName();
}

using DesignRegistries = DesignHostTest;

TEST_F(DesignRegistries, TheMostSpecificPropertyEditorWinsAndTheLaterOneATie) {
  // The order of these registrations is part of the test. TTypeEditorA and TTypeEditorB have the
  // same scope, so the last one wins between them. TComponentCaptionEditor comes after
  // TBaseCaptionEditor but for a farther class, so it must still lose on TProbeBaseVx.Caption:
  // being later decides only between equals.
  LoadProbePackage([] {
    RegisterPropertyEditor<TTypeEditorA>(StringType(), nullptr, "");
    RegisterPropertyEditor<TBaseCaptionEditor>(StringType(), TProbeBaseVx::StaticClass(), "Caption");
    RegisterPropertyEditor<TDerivedAnyEditor>(StringType(), TProbeDerivedVx::StaticClass(), "");
    RegisterPropertyEditor<TComponentCaptionEditor>(StringType(), TComponent::StaticClass(), "Caption");
    RegisterPropertyEditor<TTypeEditorB>(StringType(), nullptr, "");
  });
  // Take TProbeDerivedVx.Caption, which all five registrations fit. The two that give the name go
  // first, TBaseCaptionEditor and TComponentCaptionEditor, and of these TProbeBaseVx is nearer
  // than TComponent. For TProbeDerivedVx.Other no named one fits, so TDerivedAnyEditor wins by its
  // class.
  struct TCase {
    TClass Class;
    const char* Prop;
    const char* Editor;
  } Cases[] = {
      // The type alone: of two registrations the later one.
      {TProbeOtherVx::StaticClass(), "Extra", "TTypeEditorB"},
      // Class and name beat the type alone, and a nearer class beats a farther one.
      {TProbeBaseVx::StaticClass(), "Caption", "TBaseCaptionEditor"},
      {TProbeOtherVx::StaticClass(), "Caption", "TComponentCaptionEditor"},
      // An exact name beats any name, even of a nearer class.
      {TProbeDerivedVx::StaticClass(), "Caption", "TBaseCaptionEditor"},
      // Without a name, a class beats no class.
      {TProbeDerivedVx::StaticClass(), "Other", "TDerivedAnyEditor"},
      {TProbeBaseVx::StaticClass(), "Other", "TTypeEditorB"},
      // Names compare without case.
      {TProbeBaseVx::StaticClass(), "caption", "TBaseCaptionEditor"},
  };
  for (const TCase& C : Cases) EXPECT_EQ(EditorFor(*Host, C.Class, C.Prop), C.Editor) << C.Class->ClassName() << "." << C.Prop;
  // The find looks at registrations only: none is for Integer, so the class reference comes back
  // empty. Falling back on the type kind is left to GetPropertyEditorClass.
  EXPECT_EQ(Host->Registries().FindPropertyEditorClass(TypeInfo<Integer>(), TProbeBaseVx::StaticClass(), "Count").ClassType(),
            nullptr);
}

TEST_F(DesignRegistries, AClassTypeEditorServesDescendantTypesTheNearerFirst) {
  LoadProbePackage([] {
    // The TPersistent editor is registered later and fits TFont* too; that it does not win there
    // shows that nearness of type counts before order.
    RegisterPropertyEditor<TFontTypeEditor>(TypeInfo<TFont*>(), nullptr, "");
    RegisterPropertyEditor<TPersistentTypeEditor>(TypeInfo<TPersistent*>(), nullptr, "");
  });
  EXPECT_EQ(Host->Registries().FindPropertyEditorClass(TypeInfo<TFont*>(), TProbeBaseVx::StaticClass(), "Font").ClassName(),
            "TFontTypeEditor");
  // TPicture has no editor of its own and gets the one for TPersistent. The name "P" has no
  // influence, as both registrations leave the property name open.
  EXPECT_EQ(Host->Registries().FindPropertyEditorClass(TypeInfo<TPicture*>(), TProbeBaseVx::StaticClass(), "P").ClassName(),
            "TPersistentTypeEditor");
}

TEST_F(DesignRegistries, WithoutARegistrationTheTypeKindChoosesTheEditor) {
  // This test registers nothing itself, so the answer comes from the property's type information.
  // The kind is not the whole of it: Color gets another editor than Count, and Name another than
  // Caption.
  struct TCase {
    TClass Class;
    const char* Prop;
    const char* Editor;
  } Cases[] = {
      {TProbeBaseVx::StaticClass(), "Caption", "TStringProperty"},
      {TProbeBaseVx::StaticClass(), "Name", "TComponentNameProperty"},
      {TProbeBaseVx::StaticClass(), "Count", "TIntegerProperty"},
      {TProbeBaseVx::StaticClass(), "Color", "TColorProperty"},
      {TProbeBaseVx::StaticClass(), "Font", "TFontProperty"},
      {TProbeBaseVx::StaticClass(), "Link", "TComponentProperty"},
      {TProbeDerivedVx::StaticClass(), "Active", "TBoolProperty"},
  };
  for (const TCase& C : Cases) {
    PPropInfo P = GetPropInfo(C.Class, C.Prop);
    ASSERT_NE(P, nullptr) << C.Prop;
    EXPECT_EQ(Host->Registries().GetPropertyEditorClass(P, C.Class).ClassName(), C.Editor) << C.Prop;
  }
}

TEST_F(DesignRegistries, TheNearestComponentEditorServesAClassTheLaterOneATie) {
  // TProbeDerivedVx has no editor of its own; the nearest class above it that has one is
  // TProbeBaseVx, so neither editor of TComponent serves it, not even the one registered last.
  // TProbeOtherVx has only those two to choose from, and the later wins.
  LoadProbePackage([] {
    RegisterComponentEditor<TBaseCompEditor>(TComponent::StaticClass());
    RegisterComponentEditor<TProbeEditorVx>(TProbeBaseVx::StaticClass());
    RegisterComponentEditor<TLaterBaseCompEditor>(TComponent::StaticClass());
  });
  const TDesignRegistries& R = Host->Registries();
  EXPECT_EQ(R.FindComponentEditorClass(TProbeDerivedVx::StaticClass()).ClassName(), "TProbeEditorVx");
  EXPECT_EQ(R.FindComponentEditorClass(TProbeOtherVx::StaticClass()).ClassName(), "TLaterBaseCompEditor");
  // A registration reaches descendants only: TPersistent lies above TComponent and gets nothing
  // from it.
  EXPECT_EQ(R.FindComponentEditorClass(TPersistent::StaticClass()).ClassType(), nullptr);
  TProbeOtherVx Plain(nullptr);
  // With the registrations gone GetComponentEditor still returns an editor, the default one, where
  // the find above gives an empty reference.
  Host->UnloadPackage("Probe");
  EXPECT_EQ(Host->Registries().GetComponentEditor(&Plain, nullptr)->ClassName(), "TDefaultEditor");
}

TEST_F(DesignRegistries, ThePaletteKeepsPagesAndClassesInOrderWithTheirBitmaps) {
  // The package is given a pointer to this local module, so it has to be unloaded before the test
  // returns and the module is destroyed.
  TResourceModule Pictures("probe pictures");
  const Byte Bitmap[] = {'B', 'M', 0, 0};
  // A palette bitmap goes by the upper-case class name, with 16 appended for the small one.
  // TProbeBaseVx gets both sizes, TProbeOtherVx only the large one and TProbeDerivedVx none. The
  // bytes are never decoded, only looked up.
  Pictures.AddResource(RT_BITMAP, TResourceId("TPROBEBASEVX"), Bitmap, sizeof(Bitmap));
  Pictures.AddResource(RT_BITMAP, TResourceId("TPROBEBASEVX16"), Bitmap, sizeof(Bitmap));
  Pictures.AddResource(RT_BITMAP, TResourceId("TPROBEOTHERVX"), Bitmap, sizeof(Bitmap));
  Host->LoadPackage(TDesignPackageInfo{"Probe",
                                       {TDesignUnit{"ProbeReg", nullptr,
                                                    [] {
                                                      RegisterComponents("Probe Components", {TProbeOtherVx::StaticClass(),
                                                                                              TProbeBaseVx::StaticClass()});
                                                      RegisterComponents("Probe Controls", {TProbeDerivedVx::StaticClass()});
                                                      // A page named a second time is extended, not added
                                                      // again: its classes become TProbeOtherVx,
                                                      // TProbeBaseVx, TProbeBrokenVx, while Pages keeps
                                                      // two entries in the order of first use.
                                                      RegisterComponents("Probe Components", {TProbeBrokenVx::StaticClass()});
                                                    },
                                                    nullptr}},
                                       &Pictures});
  const TDesignRegistries& R = Host->Registries();
  EXPECT_EQ(R.Pages(), (std::vector<String>{"Probe Components", "Probe Controls"}));
  EXPECT_EQ(R.PageClasses("Probe Components"),
            (std::vector<TClass>{TProbeOtherVx::StaticClass(), TProbeBaseVx::StaticClass(), TProbeBrokenVx::StaticClass()}));
  EXPECT_EQ(TDesignRegistries::PaletteBitmapName(TProbeBaseVx::StaticClass(), false), "TPROBEBASEVX");
  EXPECT_EQ(TDesignRegistries::PaletteBitmapName(TProbeBaseVx::StaticClass(), true), "TPROBEBASEVX16");
  EXPECT_EQ(R.FindPaletteBitmap(TProbeBaseVx::StaticClass(), false), &Pictures);
  EXPECT_EQ(R.FindPaletteBitmap(TProbeBaseVx::StaticClass(), true), &Pictures);
  // The large bitmap does not stand in for a missing small one, so a caller has to deal with null.
  EXPECT_EQ(R.FindPaletteBitmap(TProbeOtherVx::StaticClass(), true), nullptr) << "no small bitmap";
  EXPECT_EQ(R.FindPaletteBitmap(TProbeDerivedVx::StaticClass(), false), nullptr);
  // While the package is loaded its pictures are found by name.
  EXPECT_EQ(FindResourceModule(TResourceId("TPROBEOTHERVX"), RT_BITMAP), &Pictures);
  Host->UnloadPackage("Probe");
  EXPECT_EQ(FindResourceModule(TResourceId("TPROBEOTHERVX"), RT_BITMAP), nullptr);
  EXPECT_TRUE(Host->Registries().Pages().empty());
}

TEST_F(DesignRegistries, CategoriesHiddenPropertiesAndDemandLoadStateAreRecorded) {
  // A category can be given by class and name, by class and several names, by type and name, or by
  // type alone. Color of TProbeBaseVx is matched twice, by its class entry and by the one for
  // TColor, and still lists Visual once.
  LoadProbePackage([] {
    RegisterPropertyInCategory(sDatabaseCategoryName, TProbeBaseVx::StaticClass(), "Link");
    RegisterPropertiesInCategory(sVisualCategoryName, TProbeBaseVx::StaticClass(), {"Color", "Font"});
    RegisterPropertyInCategory(sLocalizableCategoryName, StringType(), "Caption");
    RegisterPropertyInCategory(sVisualCategoryName, TypeInfoTColor());
    UnlistPublishedProperty(TProbeBaseVx::StaticClass(), "Other");
    // Takes no package name: the state is recorded for the package whose Register is running, here
    // Probe.
    ForceDemandLoadState(dlDisable);
  });
  const TDesignRegistries& R = Host->Registries();
  auto Of = [&](TClass C, const char* P) { return R.PropertyCategories(C, GetPropInfo(C, P)); };
  EXPECT_EQ(Of(TProbeDerivedVx::StaticClass(), "Link"), (std::vector<String>{"Database"}));
  EXPECT_EQ(Of(TProbeBaseVx::StaticClass(), "Color"), (std::vector<String>{"Visual"}));
  EXPECT_EQ(Of(TProbeOtherVx::StaticClass(), "Caption"), (std::vector<String>{"Localizable"}));
  // Extra is not called Caption, so the string entry that asks for that name passes it by.
  EXPECT_TRUE(Of(TProbeOtherVx::StaticClass(), "Extra").empty());
  EXPECT_TRUE(R.IsPropertyUnlisted(TProbeDerivedVx::StaticClass(), "Other"));
  EXPECT_TRUE(R.IsPropertyUnlisted(TProbeBaseVx::StaticClass(), "other"));
  // Hiding holds for the named class and its descendants; a property of the same name on an
  // unrelated class stays listed.
  EXPECT_FALSE(R.IsPropertyUnlisted(TProbeOtherVx::StaticClass(), "Other"));
  EXPECT_EQ(R.DemandLoadState("Probe"), dlDisable);
}

TEST_F(DesignRegistries, ASelectionShowsOnlySharedListedPropertiesThatAllowSeveral) {
  LoadProbePackage([] { UnlistPublishedProperty(TProbeBaseVx::StaticClass(), "Other"); });
  TComponent Owner(nullptr);
  auto* A = new TProbeDerivedVx(&Owner);
  auto* B = new TProbeOtherVx(&Owner);
  auto Names = [&](std::initializer_list<TPersistent*> Items) {
    std::unique_ptr<IDesignerSelections> S = CreateSelectionList();
    for (TPersistent* P : Items) S->Add(P);
    std::vector<String> Result;
    // Each editor is handed over to the callback, which keeps the name and lets the editor go.
    GetComponentProperties(S.get(), tkProperties, nullptr,
                           [&](std::unique_ptr<TPropertyEditor> E) { Result.push_back(E->GetName()); });
    return Result;
  };
  // The names come in alphabetical order. Other is absent because it was unlisted for
  // TProbeBaseVx, and that covers the descendant too.
  EXPECT_EQ(Names({A}), (std::vector<String>{"Active", "Caption", "Color", "Count", "Font", "Link", "Name", "Tag"}));
  // The component name is no property of several components.
  EXPECT_EQ(Names({A, B}), (std::vector<String>{"Caption", "Count", "Tag"}));
}

TEST_F(DesignRegistries, SelectionEditorsNameTheUnitsOfTheFormOnce) {
  LoadProbePackage([] {
    RegisterSelectionEditor<TUnitsEditorA>(TProbeBaseVx::StaticClass());
    RegisterSelectionEditor<TUnitsEditorB>(TProbeDerivedVx::StaticClass());
  });
  TDesignModule* M = Host->NewModule(TDataModule::StaticClass());
  M->CreateComponent(TProbeOtherVx::StaticClass(), nullptr, 0, 0, 0, 0);
  EXPECT_TRUE(M->RequiredUnits().empty());
  M->CreateComponent(TProbeDerivedVx::StaticClass(), nullptr, 0, 0, 0, 0);
  M->CreateComponent(TProbeBaseVx::StaticClass(), nullptr, 0, 0, 0, 0);
  // Between them the editors name ProbeUnitA, Shared, shared and ProbeUnitB; case is ignored and
  // the spelling Shared stays, which leaves three. TProbeOtherVx, which has no selection editor,
  // adds nothing.
  EXPECT_EQ(M->RequiredUnits(), (std::vector<String>{"ProbeUnitA", "Shared", "ProbeUnitB"}));
}

}  // namespace
}  // namespace vx
