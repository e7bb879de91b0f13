// The default property editors over the selection: values read and typed,
// refused input that changes nothing, sets and objects with their
// sub-properties, value lists, several instances and reverting.

#include <gtest/gtest.h>

#include "DesignTestSupport.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

// Three values, few enough to check the full value list and one sub-property per element of the
// set built on them.
enum TProbeShapeVx { psCircle, psSquare, psTriangle };
VX_ENUM_NAMES(TProbeShapeVx, psCircle, psSquare, psTriangle)
using TProbeShapesVx = TSet<TProbeShapeVx, 8>;
VX_SET_NAME(TProbeShapesVx)

class TShapedProbeVx : public TProbeBaseVx {
  // Adds an enumeration, a set and a floating-point property to the probe, kinds of value that the
  // table of typed texts needs beside the inherited Count, Color and Caption.
  VX_CLASS(TShapedProbeVx, TProbeBaseVx)
 public:
  explicit TShapedProbeVx(TComponent* AOwner) : TProbeBaseVx(AOwner) {}
  TProbeShapeVx Shape() const { return FShape; }
  void SetShape(TProbeShapeVx Value) { FShape = Value; }
  TProbeShapesVx Shapes() const { return FShapes; }
  void SetShapes(TProbeShapesVx Value) { FShapes = Value; }
  Double Ratio() const { return FRatio; }
  void SetRatio(Double Value) { FRatio = Value; }

 private:
  TProbeShapeVx FShape = psCircle;
  TProbeShapesVx FShapes;
  Double FRatio = 1.5;
};
VX_IMPLEMENT_CLASS(TShapedProbeVx)
VX_PUBLISHED(TShapedProbeVx) {
  // The default has to equal FShape's initial value: form streaming leaves out a property that
  // stands at its default, so a mismatch would change the value on reading back.
  Prop("Shape", &TShapedProbeVx::Shape, &TShapedProbeVx::SetShape).Default(psCircle);
  Prop("Shapes", &TShapedProbeVx::Shapes, &TShapedProbeVx::SetShapes);
  Prop("Ratio", &TShapedProbeVx::Ratio, &TShapedProbeVx::SetRatio);
}

namespace {

// A and B are two instances of one class, so that an editor can be made to span both of them.
class PropertyEditors : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    Module = Host->NewModule(TForm::StaticClass());
    A = static_cast<TShapedProbeVx*>(Module->CreateComponent(TShapedProbeVx::StaticClass(), nullptr, 0, 0, 0, 0));
    B = static_cast<TShapedProbeVx*>(Module->CreateComponent(TShapedProbeVx::StaticClass(), nullptr, 0, 0, 0, 0));
  }
  // The editor of Name over the objects.
  std::unique_ptr<TPropertyEditor> Editor(const String& Name, std::initializer_list<TPersistent*> Objects) {
    // The property editors of the selection are handed over by ownership; the one with the exact
    // name is moved out and the others die with the callback. Null comes back when no property has
    // that name, which one test uses as a result in itself.
    std::unique_ptr<IDesignerSelections> S = CreateSelectionList();
    for (TPersistent* P : Objects) S->Add(P);
    std::unique_ptr<TPropertyEditor> Found;
    GetComponentProperties(S.get(), tkProperties, Module, [&](std::unique_ptr<TPropertyEditor> E) {
      if (E->GetName() == Name) Found = std::move(E);
    });
    return Found;
  }
  static std::vector<String> Values(TPropertyEditor* E) {
    std::vector<String> V;
    E->GetValues([&](const String& S) { V.push_back(S); });
    return V;
  }
  TDesignModule* Module = nullptr;
  TShapedProbeVx* A = nullptr;
  TShapedProbeVx* B = nullptr;
};

TEST_F(PropertyEditors, TypedValuesReachTheComponentAndBadOnesChangeNothing) {
  // The rows run in order on the same component, so values carry over: Count goes to 42, then 7,
  // and the two refused texts leave it at 7, which the checks after the loop rely on.
  struct TCase {
    const char* Prop;
    const char* Typed;
    const char* Shown;  // nullptr: refused
  } Cases[] = {
      {"Count", "42", "42"},
      {"Count", " 7 ", "7"},
      {"Count", "seven", nullptr},
      {"Count", "99999999999", nullptr},
      {"Shape", "psTriangle", "psTriangle"},
      {"Shape", "PSSQUARE", "psSquare"},
      {"Shape", "psHexagon", nullptr},
      {"Shapes", "[psCircle,psTriangle]", "[psCircle,psTriangle]"},
      {"Ratio", "2.25", "2.25"},
      {"Ratio", "2,5x", nullptr},
      {"Color", "clRed", "clRed"},
      {"Color", "$00102030", "$00102030"},
      {"Color", "reddish", nullptr},
      {"Caption", "Hello", "Hello"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(String(C.Prop) + " = " + C.Typed);
    std::unique_ptr<TPropertyEditor> E = Editor(C.Prop, {A});
    ASSERT_NE(E, nullptr);
    const String Before = E->GetValue();
    // One accepted text marks the module as changed once; a refused one must not mark it at all.
    const Integer Count = Module->ModifiedCount();
    if (C.Shown) {
      E->SetValue(C.Typed);
      EXPECT_EQ(E->GetValue(), C.Shown);
      EXPECT_EQ(Module->ModifiedCount(), Count + 1);
    } else {
      EXPECT_ANY_THROW(E->SetValue(C.Typed));
      EXPECT_EQ(E->GetValue(), Before);
      EXPECT_EQ(Module->ModifiedCount(), Count);
    }
  }
  EXPECT_EQ(A->Count(), 7);
  EXPECT_EQ(A->Shape(), psSquare);
  EXPECT_EQ(A->Shapes(), (TProbeShapesVx{psCircle, psTriangle}));
}

TEST_F(PropertyEditors, ListsSetsAndObjectsOfferWhatTheyHold) {
  std::unique_ptr<TPropertyEditor> Shape = Editor("Shape", {A});
  EXPECT_TRUE(Shape->GetAttributes().Contains(paValueList));
  EXPECT_EQ(Values(Shape.get()), (std::vector<String>{"psCircle", "psSquare", "psTriangle"}));
  Shape->Edit();  // a double click steps to the next value
  EXPECT_EQ(A->Shape(), psSquare);

  std::unique_ptr<TPropertyEditor> Shapes = Editor("Shapes", {A});
  ASSERT_TRUE(Shapes->GetAttributes().Contains(paSubProperties));
  std::vector<std::unique_ptr<TPropertyEditor>> Elements;
  Shapes->GetProperties([&](std::unique_ptr<TPropertyEditor> E) { Elements.push_back(std::move(E)); });
  // One sub-editor per value of the enumeration, in order of declaration, so index 1 is psSquare.
  // Setting it to True puts that element into the set.
  ASSERT_EQ(Elements.size(), 3u);
  EXPECT_EQ(Elements[1]->GetName(), "psSquare");
  Elements[1]->SetValue("True");
  EXPECT_EQ(A->Shapes(), (TProbeShapesVx{psSquare}));
  // The parent editor reads the component afresh, so a change made through an element shows
  // without fetching a new editor.
  EXPECT_EQ(Shapes->GetValue(), "[psSquare]");
  EXPECT_THROW(Elements[1]->SetValue("Maybe"), EDesignError);

  std::unique_ptr<TPropertyEditor> Font = Editor("Font", {A});
  EXPECT_EQ(Font->GetValue(), "(TFont)");
  std::vector<String> Sub;
  std::unique_ptr<TPropertyEditor> Height;
  Font->GetProperties([&](std::unique_ptr<TPropertyEditor> E) {
    Sub.push_back(E->GetName());
    // The name is taken before the move, because E is empty afterwards. Height is kept beyond the
    // callback; the rest are dropped.
    if (E->GetName() == "Height") Height = std::move(E);
  });
  EXPECT_NE(std::find(Sub.begin(), Sub.end(), "Name"), Sub.end());
  ASSERT_NE(Height, nullptr);
  const Integer Count = Module->ModifiedCount();
  Height->SetValue("-17");
  EXPECT_EQ(A->Font()->Height(), -17);
  EXPECT_EQ(Module->ModifiedCount(), Count + 1) << "a sub-property's change is the module's";
}

TEST_F(PropertyEditors, SeveralInstancesShowOneValueOnlyWhenTheyAgreeAndTakeATypedOneAll) {
  A->SetCount(3);
  B->SetCount(4);
  std::unique_ptr<TPropertyEditor> Count = Editor("Count", {A, B});
  ASSERT_NE(Count, nullptr);
  EXPECT_EQ(Count->PropCount(), 2);
  EXPECT_FALSE(Count->AllEqual());
  // 3 and 4 differ, so the shown value is empty rather than that of the first object.
  EXPECT_EQ(Count->GetVisualValue(), "");
  Count->SetValue("9");
  EXPECT_TRUE(Count->AllEqual());
  // 9 + 9: the typed value went to both objects.
  EXPECT_EQ(A->Count() + B->Count(), 18);
  // Revert puts back what each had when the editor was made.
  Count->Revert();
  EXPECT_EQ(A->Count(), 3);
  EXPECT_EQ(B->Count(), 4);
  EXPECT_EQ(Editor("Name", {A, B}), nullptr) << "a name is no property of two components";
  EXPECT_NE(Editor("Name", {A}), nullptr);
}

}  // namespace
}  // namespace vx
